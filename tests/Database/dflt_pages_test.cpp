// Setting the large parameters to their defaults: every element gets its default whatever the
// storage held before, and where the defaults are zero, storage pages nothing has touched stay
// untouched (they are zero already and take no memory).
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "port/PORT.h"

namespace {

constexpr uintptr_t PAGE = 4096;

size_t Bytes_of(int pidx) { return (size_t)Db_elem_count(Parm_defs[pidx]) * Parm_defs[pidx].elem_size; }

// Parameters of four pages and more: those whose zero defaults may leave pages untouched.
std::vector<int> Large_parameters() {
  std::vector<int> out;
  for (int i = 0; i < NUM_PARMS; i++)
    if (Parm_defs[i].elem_size > 0 && Bytes_of(i) >= 4 * PAGE) out.push_back(i);
  return out;
}

// The defaults of the parameter's elements, one after the other, as stored.
std::vector<uint8_t> Expected(int pidx) {
  const Parm_def& d = Parm_defs[pidx];
  const int es = d.elem_size, s1 = Db_dim_size(d, 1), s2 = Db_dim_size(d, 2);
  const bool is_text = d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY;
  std::vector<uint8_t> out(Bytes_of(pidx), 0);
  for (int32_t e = 0; e < Db_elem_count(d); e++) {
    const int32_t idx[3] = {e / (s1 * s2), (e / s2) % s1, e % s2};
    uint8_t* at = out.data() + (size_t)e * es;
    if (is_text) {
      uint8_t t[DB_REQ_TEXT] = {};
      Db_element_default(pidx, idx, t);
      std::memcpy(at, t, es);
    } else {
      Db_store_elem(at, d.base_kind, es, Db_element_default(pidx, idx, nullptr));
    }
  }
  return out;
}

// The whole pages of [p, p + n): [lo, hi).
struct Pages {
  uint8_t *lo, *hi;
};
Pages Whole_pages(uint8_t* p, size_t n) {
  uint8_t* lo = p + (PAGE - reinterpret_cast<uintptr_t>(p) % PAGE) % PAGE;
  uint8_t* hi = p + n - reinterpret_cast<uintptr_t>(p + n) % PAGE;
  return {lo, hi > lo ? hi : lo};
}

// Puts the parameter's storage back as it was, for the tests that run after.
struct Keep_storage {
  int pidx;
  std::vector<uint8_t> bytes;
  explicit Keep_storage(int i) : pidx(i), bytes(Db_storage(i), Db_storage(i) + Bytes_of(i)) {}
  ~Keep_storage() { std::memcpy(Db_storage(pidx), bytes.data(), bytes.size()); }
};

bool All_zero(const std::vector<uint8_t>& v) {
  for (uint8_t b : v)
    if (b) return false;
  return true;
}

TEST(DfltPages, EveryElementGetsItsDefaultOverOldBytes) {
  const std::vector<int> large = Large_parameters();
  ASSERT_FALSE(large.empty());
  for (int pidx : large) {
    SCOPED_TRACE(Db_parm_name(pidx));
    const Keep_storage keep(pidx);
    uint8_t* p = Db_storage(pidx);
    const size_t n = Bytes_of(pidx);
    std::memset(p, 0xA5, n);
    Db_default_pidx(pidx, 2);
    const std::vector<uint8_t> want = Expected(pidx);
    ASSERT_EQ(0, std::memcmp(p, want.data(), n));
  }
}

// The storage handed back to the kernel is as at start: zero and never touched. Only the first
// bytes (on a page the parameter may share) hold old bytes.
TEST(DfltPages, ZeroDefaultsLeaveUntouchedPagesUntouched) {
  int zero_parameters = 0;
  for (int pidx : Large_parameters()) {
    const std::vector<uint8_t> want = Expected(pidx);
    if (!All_zero(want)) continue;
    zero_parameters++;
    SCOPED_TRACE(Db_parm_name(pidx));
    const Keep_storage keep(pidx);
    uint8_t* p = Db_storage(pidx);
    const size_t n = Bytes_of(pidx);
    const Pages whole = Whole_pages(p, n);
    std::memset(p, 0xA5, n);
    ASSERT_EQ(0, ::madvise(whole.lo, size_t(whole.hi - whole.lo), MADV_DONTNEED));
    ASSERT_TRUE(Port_memory_untouched(whole.lo, size_t(whole.hi - whole.lo)));
    Db_default_pidx(pidx, 2);
    EXPECT_TRUE(Port_memory_untouched(whole.lo, size_t(whole.hi - whole.lo)));
    ASSERT_EQ(0, std::memcmp(p, want.data(), n));   // the old bytes outside the whole pages too
  }
  EXPECT_GT(zero_parameters, 0);
}

}  // namespace
