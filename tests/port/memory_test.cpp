// Whether memory was ever touched, asked of the kernel page by page.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "port/PORT.h"
#include "port/PORT-MEM.h"

namespace {

TEST(PortMemory, UntouchedUntilWrittenOrRead) {
  const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
  const size_t n = 8 * page;
  auto* m = static_cast<uint8_t*>(::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(m, MAP_FAILED);
  EXPECT_TRUE(Port_memory_untouched(m, n));
  EXPECT_TRUE(Port_memory_untouched(m, 0));
  m[2 * page + 5] = 1;
  EXPECT_FALSE(Port_memory_untouched(m, n));
  EXPECT_FALSE(Port_memory_untouched(m + 2 * page + 100, 1));   // any byte of a touched page
  EXPECT_TRUE(Port_memory_untouched(m, 2 * page));               // the pages before it
  EXPECT_TRUE(Port_memory_untouched(m + 3 * page, 5 * page));    // and after it
  // A range that only ends in the touched page.
  EXPECT_FALSE(Port_memory_untouched(m + page, page + 1));
  // Handed back to the kernel, the page is untouched (zero) again.
  ASSERT_EQ(::madvise(m, n, MADV_DONTNEED), 0);
  EXPECT_TRUE(Port_memory_untouched(m, n));
  // A read maps the page as well.
  volatile uint8_t v = m[7 * page];
  (void)v;
  EXPECT_FALSE(Port_memory_untouched(m + 7 * page, page));
  ::munmap(m, n);
}

// Zeroing writes only the pages that hold something, and only inside the range.
TEST(PortMemory, ZeroingLeavesUntouchedPagesAlone) {
  const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
  const size_t n = 8 * page;
  auto* m = static_cast<uint8_t*>(::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(m, MAP_FAILED);
  m[50] = 1;              // page 0, before the range
  m[150] = 2;             // page 0, inside
  m[2 * page + 5] = 3;
  m[5 * page] = 4;
  m[6 * page + 20] = 5;   // page 6, after the range
  Port_zero_memory(m + 100, 6 * page + 10 - 100);
  EXPECT_EQ(m[50], 1);
  EXPECT_EQ(m[150], 0);
  EXPECT_EQ(m[2 * page + 5], 0);
  EXPECT_EQ(m[5 * page], 0);
  EXPECT_EQ(m[6 * page + 20], 5);
  EXPECT_TRUE(Port_memory_untouched(m + page, page));
  EXPECT_TRUE(Port_memory_untouched(m + 3 * page, 2 * page));
  EXPECT_TRUE(Port_memory_untouched(m + 7 * page, page));
  ::munmap(m, n);
}

// Memory marked as touched is taken as touched throughout, without the kernel, by the thread that
// marked it: its pages, untouched in truth, are zeroed, listed as one run and not untouched; an
// area only partly inside the mark, another thread and the cleared marks ask the kernel again.
TEST(PortMemory, MarkedMemoryCountsAsTouched) {
  const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
  const size_t n = 8 * page;
  auto* m = static_cast<uint8_t*>(::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(m, MAP_FAILED);
  auto runs = [](const void* p, size_t len) {
    std::vector<std::pair<size_t, size_t>> v;
    EXPECT_TRUE(Port_touched_runs(p, len, [&](size_t from, size_t to) { v.push_back({from, to}); }));
    return v;
  };
  m[page] = 1;
  Port_mark_touched(m + page, 4 * page);
  EXPECT_FALSE(Port_memory_untouched(m + 2 * page, page));
  EXPECT_EQ(runs(m + 2 * page, 2 * page + 7), (std::vector<std::pair<size_t, size_t>>{{0, 2 * page + 7}}));
  // Partly outside the mark: the kernel's answer (page 1 touched, the rest not).
  EXPECT_TRUE(Port_memory_untouched(m + 4 * page, 2 * page));
  EXPECT_EQ(runs(m, 3 * page), (std::vector<std::pair<size_t, size_t>>{{page, 2 * page}}));
  bool other_untouched = false;
  std::thread([&] { other_untouched = Port_memory_untouched(m + 2 * page, page); }).join();
  EXPECT_TRUE(other_untouched);
  // Zeroing inside the mark writes every page.
  Port_zero_memory(m + 2 * page, 2 * page);
  Port_clear_touched_marks();
  EXPECT_FALSE(Port_memory_untouched(m + 2 * page, page));
  EXPECT_FALSE(Port_memory_untouched(m + 3 * page, page));
  EXPECT_TRUE(Port_memory_untouched(m + 4 * page, 4 * page));
  EXPECT_TRUE(std::all_of(m + 2 * page, m + 4 * page, [](uint8_t b) { return b == 0; }));
  ::munmap(m, n);
}

// Read-only data of the program, four pages of known bytes.
constexpr std::array<uint8_t, 4 * 4096> Known_bytes() {
  std::array<uint8_t, 4 * 4096> a{};
  for (size_t i = 0; i < a.size(); i++) a[i] = uint8_t(i * 7 + 3);
  return a;
}
alignas(4096) constexpr std::array<uint8_t, 4 * 4096> known = Known_bytes();
// Written at run time: lives in the program's writable segment.
uint8_t written_at_run_time[3 * 4096];

// The start-up's pages of code and read-only data leave the program's memory and come back from
// the file unchanged when read again; what the program wrote stays as written.
TEST(PortMemory, StartupPagesReleasedComeBackFromTheFile) {
  const volatile uint8_t* k = known.data();
  unsigned before = 0;
  for (size_t i = 0; i < known.size(); i++) before += k[i];
  std::memset(written_at_run_time, 0x5a, sizeof written_at_run_time);
  const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
  EXPECT_FALSE(Port_memory_untouched(known.data() + page, page));
  EXPECT_GT(Port_release_startup_pages(), known.size());
  // Gone from memory (the page in the middle of the table: no code shares it) ...
  EXPECT_TRUE(Port_memory_untouched(known.data() + page, page));
  // ... and read back as it was.
  unsigned after = 0;
  for (size_t i = 0; i < known.size(); i++) after += k[i];
  EXPECT_EQ(after, before);
  for (size_t i = 0; i < known.size(); i += 997) EXPECT_EQ(known[i], uint8_t(i * 7 + 3)) << i;
  // The writable segment is left alone.
  for (size_t i = 0; i < sizeof written_at_run_time; i += 501) EXPECT_EQ(written_at_run_time[i], 0x5a) << i;
  EXPECT_FALSE(Port_memory_untouched(written_at_run_time + page, page));
}

}  // namespace
