// Database heap: posting, trimming to the non-default corner, garbage collection with holes, the
// journal finishing a cut-off move, and the write path keeping the copy current.
#include "tests/Database/img_fixture.h"

#include "port/PORT.h"

#include <sys/mman.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace img_test;

namespace {

// A heap-backed number parameter with two dimensions of at least 3 and 2 elements.
int Find_heap_table() {
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if ((d.attr_flags & AF_m) && d.ndims == 2 && d.base_kind <= BK_INT && d.base_kind != BK_BYTE &&
            Db_dim_size(d, 0) >= 3 && Db_dim_size(d, 1) >= 2 && !d.default_fn && d.max > d.dflt + 5)
            return i;
    }
    return -1;
}

int Find_other_heap(int not_this) {
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (i != not_this && (d.attr_flags & AF_m) && d.base_kind <= BK_INT && !d.default_fn && d.max > d.dflt + 5)
            return i;
    }
    return -1;
}

Db_row Row(int pidx) {
    Db_row r;
    Db_map_row(pidx, &r);
    return r;
}

int32_t Element(int pidx, int i, int j) {
    return Db_raw_get(pidx, i * Db_dim_size(Parm_defs[pidx], 1) + j);
}
void Set(int pidx, int i, int j, int32_t v) { Db_raw_put(pidx, i * Db_dim_size(Parm_defs[pidx], 1) + j, v); }

class Heap : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
        t_ = Find_heap_table();
        ASSERT_GE(t_, 0);
        v_ = Parm_defs[t_].dflt + 3;
    }
    int t_;
    int32_t v_;
};

TEST_F(Heap, BlockHoldsTheNonDefaultCorner) {
    Set(t_, 2, 1, v_);
    Dbheap_post(t_);
    const Db_row r = Row(t_);
    EXPECT_FALSE(r.is & IS_NOCOPY);
    EXPECT_EQ(r.dim[0], 3);
    EXPECT_EQ(r.dim[1], 2);
    EXPECT_EQ(r.dim[2], 1);
    EXPECT_EQ(r.addr, Db_static_end);
    // Restoring from the block gives the live values back.
    Set(t_, 2, 1, Parm_defs[t_].dflt);
    Dbheap_restore_param(t_, t_);
    EXPECT_EQ(Element(t_, 2, 1), v_);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
}

// The live values come back from blocks of every shape a post leaves: the whole width of the
// table, part of it, one element; every other element keeps its default.
TEST_F(Heap, RestoreFromBlocksOfEveryShape) {
    const Parm_def& d = Parm_defs[t_];
    const int n0 = Db_dim_size(d, 0), n1 = Db_dim_size(d, 1);
    const struct { int i, j; } corners[] = {{0, 0}, {2, 1}, {n0 - 1, n1 - 1}, {1, n1 - 1}, {n0 - 1, 0}};
    for (const auto& c : corners) {
        Db_default_pidx(t_, 1);
        Set(t_, 0, 0, v_ - 1);
        Set(t_, c.i, c.j, v_);
        Dbheap_post(t_);
        const Db_row r = Row(t_);
        ASSERT_EQ(r.dim[0], c.i + 1);
        ASSERT_EQ(r.dim[1], c.j + 1);
        // Live values that are neither the block's nor the defaults: every one is replaced.
        for (int i = 0; i < n0; i++)
            for (int j = 0; j < n1; j++) Set(t_, i, j, v_ - 2);
        Dbheap_restore_param(t_, t_);
        for (int i = 0; i < n0; i++)
            for (int j = 0; j < n1; j++) {
                const int32_t want = (i == c.i && j == c.j) ? v_ : (i == 0 && j == 0) ? v_ - 1 : d.dflt;
                ASSERT_EQ(Element(t_, i, j), want) << c.i << "," << c.j << " at " << i << "," << j;
            }
    }
}

TEST_F(Heap, AllDefaultFreesTheBlock) {
    Set(t_, 0, 0, v_);
    Dbheap_post(t_);
    ASSERT_FALSE(Row(t_).is & IS_NOCOPY);
    Set(t_, 0, 0, Parm_defs[t_].dflt);
    Dbheap_post(t_);
    const Db_row r = Row(t_);
    EXPECT_TRUE(r.is & IS_NOCOPY);
    EXPECT_EQ(r.addr, 0u);
    EXPECT_EQ(dbparm.free_addr, Db_static_end);
}

TEST_F(Heap, FullHeapIsCompactedBeforeAPost) {
    const int o = Find_other_heap(t_);
    ASSERT_GE(o, 0);
    Set(t_, 0, 0, v_);
    Dbheap_post(t_);                       // block 1 at dbheap
    Db_raw_put(o, 0, Parm_defs[o].dflt + 2);
    Dbheap_post(o);                        // block 2 after it
    Set(t_, 0, 0, Parm_defs[t_].dflt);
    Dbheap_post(t_);                       // block 1 freed: a hole before block 2
    // Nearly full: the next post needs the hole.
    dbparm.free_addr = dbparm.heap_end - 1;
    dbparm.free_size = 1;
    Set(t_, 2, 1, v_);
    Dbheap_post(t_);
    EXPECT_FALSE(Row(t_).is & IS_NOCOPY);
    EXPECT_EQ(Row(o).addr, Db_static_end);   // moved down into the hole
    Set(t_, 2, 1, 0);
    Db_raw_put(o, 0, 0);
    Dbheap_restore_param(t_, t_);
    Dbheap_restore_param(o, o);
    EXPECT_EQ(Element(t_, 2, 1), v_);
    EXPECT_EQ(Db_raw_get(o, 0), Parm_defs[o].dflt + 2);
}

TEST_F(Heap, CutOffMoveIsFinishedByTheNextCheck) {
    const int o = Find_other_heap(t_);
    Set(t_, 0, 0, v_);
    Dbheap_post(t_);
    Set(t_, 2, 1, v_ + 1);                // grows: a new block after the old one
    Dbheap_post(t_);
    Db_raw_put(o, 0, Parm_defs[o].dflt + 2);
    Dbheap_post(o);
    const Db_row before = Row(o);
    ASSERT_GT(before.addr, Db_static_end);
    // A garbage collection moving o to the heap's start, cut off after two bytes.
    Set(t_, 0, 0, Parm_defs[t_].dflt);
    Set(t_, 2, 1, Parm_defs[t_].dflt);
    Dbheap_post(t_);
    const uint32_t size = (uint32_t)before.esize * before.dim[0] * before.dim[1] * before.dim[2];
    std::memset(sram + HDR_JOURNAL, 0, HDR_JOURNAL_LEN);
    Hdr_put16(78, (uint16_t)o);
    for (int k = 0; k < 3; k++) Hdr_put16(82 + 2 * k, before.dim[k]);
    Hdr_put32(88, Db_static_end);
    Hdr_put16(100, (uint16_t)size);
    Hdr_put16(102, 1);
    Hdr_put16(104, 1);
    sram[Db_static_end] = sram[before.addr];
    sram[Db_static_end + 1] = sram[before.addr + 1];
    Hdr_put32(92, Db_static_end + 2);
    Hdr_put32(96, before.addr + 2);
    Hdr_put16(128, 2);
    sram[77] = 1;   // the third byte's step was under way
    sram[76] = 3;
    Db_check_image();
    EXPECT_EQ(sram[76], 0);
    EXPECT_EQ(Row(o).addr, Db_static_end);
    Db_raw_put(o, 0, 0);
    Dbheap_restore_param(o, o);
    EXPECT_EQ(Db_raw_get(o, 0), Parm_defs[o].dflt + 2);
}

TEST_F(Heap, WritesKeepTheCopyCurrent) {
    const Parm_def& d = Parm_defs[t_];
    ASSERT_EQ(Db_putval(v_, d.pnum, 2, 1), AOK);
    EXPECT_EQ(Row(t_).dim[0], 2);
    ASSERT_EQ(Db_putval(v_ + 1, d.pnum, 1, 1), AOK);   // inside the block: written in place
    ASSERT_EQ(Db_putval(v_ + 2, d.pnum, 3, 2), AOK);   // outside: posted again, larger
    EXPECT_EQ(Row(t_).dim[0], 3);
    EXPECT_EQ(Row(t_).dim[1], 2);
    Set(t_, 0, 0, 0);
    Set(t_, 1, 0, 0);
    Set(t_, 2, 1, 0);
    Dbheap_restore_param(t_, t_);
    EXPECT_EQ(Db_getval(d.pnum, 1, 1), v_ + 1);
    EXPECT_EQ(Db_getval(d.pnum, 2, 1), v_);
    EXPECT_EQ(Db_getval(d.pnum, 3, 2), v_ + 2);
}

TEST_F(Heap, DefaultPrefixResetsTheQuickUploadValues) {
    const int prc = Db_pidx(4790);
    Db_raw_put(prc, 5, 7);
    Db_default_prefix("quik_");
    EXPECT_EQ(Db_raw_get(prc, 5), Parm_defs[prc].dflt);
}

}  // namespace

namespace {
std::string heap_diag;

// A write whose copy would need heap room that is not there is refused: the live value stays as it
// was, so the image and the live storage never disagree, and the debug output says why.
TEST_F(Heap, WriteWithoutHeapRoomIsRefusedAndLosesNothing) {
    const Parm_def& d = Parm_defs[t_];
    ASSERT_EQ(Db_putval(v_, d.pnum, 1, 1), AOK);   // a block of one element
    const Db_row r = Row(t_);
    ASSERT_EQ(r.dim[0] * r.dim[1] * r.dim[2], 1);
    // The heap ends right after that block: growing it finds no room, even after compaction.
    dbparm.heap_end = r.addr + r.esize;
    dbparm.free_addr = dbparm.heap_end;
    dbparm.free_size = 0;
    heap_diag.clear();
    Port_set_diag_sink([](const char* t) { heap_diag += t; });
    EXPECT_EQ(Db_putval(v_ + 1, d.pnum, 3, 2), DB);
    Port_set_diag_sink(nullptr);
    EXPECT_NE(heap_diag.find("DB Heap FULL!  Could not post " + std::to_string(d.pnum)), std::string::npos) << heap_diag;
    EXPECT_EQ(Db_getval(d.pnum, 3, 2), Db_getval(d.pnum, 2, 2));   // still the default
    EXPECT_EQ(Db_getval(d.pnum, 1, 1), v_);
    // A write inside the block needs no room.
    EXPECT_EQ(Db_putval(v_ + 2, d.pnum, 1, 1), AOK);
    // The copy in the image holds exactly what the live storage holds.
    Set(t_, 0, 0, 0);
    Dbheap_restore_param(t_, t_);
    EXPECT_EQ(Db_getval(d.pnum, 1, 1), v_ + 2);
    EXPECT_EQ(Db_getval(d.pnum, 3, 2), Db_getval(d.pnum, 2, 2));
}
TEST_F(Heap, FixupKeepsLiveValuesWhoseCopyFoundNoRoom) {
    const Parm_def& d = Parm_defs[t_];
    ASSERT_EQ(Db_putval(v_, d.pnum, 1, 1), AOK);   // a block of one element
    const Db_row r = Row(t_);
    dbparm.heap_end = r.addr + r.esize;
    dbparm.free_addr = dbparm.heap_end;
    dbparm.free_size = 0;
    // A load put a value outside the block into the live storage; its copy finds no room.
    Set(t_, 2, 1, v_ + 1);
    EXPECT_EQ(Dbheap_post(t_), 0);
    Db_fixup(nullptr);
    EXPECT_EQ(Element(t_, 2, 1), v_ + 1);
    EXPECT_EQ(Db_getval(d.pnum, 1, 1), v_);
    // With room the next fix-up writes the copy, and the one after takes the values from it.
    dbparm.heap_end = SRAM_SIZE;
    Db_fixup(nullptr);
    EXPECT_FALSE(Dbheap_copy_is_stale(t_));
    Set(t_, 2, 1, Parm_defs[t_].dflt);
    Db_fixup(nullptr);
    EXPECT_EQ(Element(t_, 2, 1), v_ + 1);
}

// The block is the corner up to the last non-default element along each dimension, wherever the
// non-default elements lie.
TEST_F(Heap, BlockExtentFollowsTheLastNonDefaultElementOfEachDimension) {
    const int d0 = Db_dim_size(Parm_defs[t_], 0), d1 = Db_dim_size(Parm_defs[t_], 1);
    struct Case {
        std::vector<std::pair<int, int>> set;
        int dim0, dim1;
    };
    const Case cases[] = {
        {{{0, 0}}, 1, 1},
        {{{d0 - 1, 0}}, d0, 1},
        {{{0, d1 - 1}}, 1, d1},
        {{{1, 0}, {0, 1}}, 2, 2},
        {{{d0 - 1, d1 - 1}}, d0, d1},
        {{{2, 0}, {2, 1}, {1, 1}}, 3, 2},
    };
    for (const Case& c : cases) {
        Db_clear(1, nullptr);
        for (auto [i, j] : c.set) Set(t_, i, j, v_);
        Dbheap_post(t_);
        const Db_row r = Row(t_);
        ASSERT_FALSE(r.is & IS_NOCOPY);
        EXPECT_EQ(r.dim[0], c.dim0) << c.set.size();
        EXPECT_EQ(r.dim[1], c.dim1) << c.set.size();
        uint16_t ext[3];
        EXPECT_FALSE(Db_row_is_default(ext, true, t_));
        EXPECT_EQ(ext[0], c.dim0);
        EXPECT_EQ(ext[1], c.dim1);
    }
}

// A rebuild into a heap too small for every copy leaves the blocks packed from the heap start,
// each exactly its non-default corner, so a collection afterwards changes nothing; and the heap
// still collects its holes after the rebuild.
TEST_F(Heap, RebuildIntoAFullHeapLeavesNothingToCollect) {
    std::vector<int> rows;
    for (int p = 0; p < NUM_PARMS && rows.size() < 40; p++) {
        const Parm_def& d = Parm_defs[p];
        if (!(d.attr_flags & AF_m) || (d.attr_flags & AF_E) || d.base_kind > BK_INT || d.default_fn ||
            d.max <= d.dflt + 2)
            continue;
        const int32_t n = Db_elem_count(d);
        Db_raw_put(p, n / 2, d.dflt + 1);
        Db_raw_put(p, n - 1 - n / 3, d.dflt + 2);
        rows.push_back(p);
    }
    ASSERT_GE(rows.size(), 10u);
    const uint32_t dbheap = Hdr_get32(HDR_DBHEAP);
    Dbheap_rebuild_all();
    const uint32_t needed = dbparm.free_addr - dbheap;
    dbparm.heap_end = dbheap + needed / 2;
    heap_diag.clear();
    Port_set_diag_sink([](const char* t) { heap_diag += t; });
    Dbheap_rebuild_all();
    Port_set_diag_sink(nullptr);
    // One line says how many copies found no room; a fresh heap packed in one pass is never
    // collected.
    const size_t full = heap_diag.find("DB Heap FULL!  ");
    ASSERT_NE(full, std::string::npos) << heap_diag;
    EXPECT_EQ(heap_diag.find("DB Heap FULL!", full + 1), std::string::npos) << heap_diag;
    EXPECT_EQ(heap_diag.find("Dbheap_garbage_collect"), std::string::npos) << heap_diag;
    int stale = 0;
    std::vector<std::pair<uint32_t, uint32_t>> blocks;
    for (int p : rows) {
        const Db_row r = Row(p);
        uint16_t ext[3];
        if (Dbheap_copy_is_stale(p)) {
            stale++;
            EXPECT_TRUE(r.is & IS_NOCOPY);
            continue;
        }
        ASSERT_FALSE(r.is & IS_NOCOPY) << Parm_defs[p].pnum;
        Db_row_is_default(ext, false, p);
        EXPECT_EQ(r.dim[0], ext[0]);
        EXPECT_EQ(r.dim[1], ext[1]);
        EXPECT_EQ(r.dim[2], ext[2]);
        blocks.push_back({r.addr, (uint32_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2]});
    }
    EXPECT_GT(stale, 0);
    const std::string said = "DB Heap FULL!  " + std::to_string(stale) + " parameters (";
    EXPECT_EQ(heap_diag.compare(full, said.size(), said), 0) << heap_diag;
    std::sort(blocks.begin(), blocks.end());
    uint32_t at = dbheap;
    for (auto [addr, size] : blocks) {
        EXPECT_EQ(addr, at);
        at = addr + size;
    }
    EXPECT_EQ(dbparm.free_addr, at);
    const std::vector<uint8_t> before(sram, sram + SRAM_SIZE);
    const uint32_t free_size = dbparm.free_size, free_tot = dbparm.free_tot;
    Dbheap_garbage_collect();
    EXPECT_TRUE(std::memcmp(before.data(), sram, SRAM_SIZE) == 0);
    EXPECT_EQ(dbparm.free_addr, at);
    EXPECT_EQ(dbparm.free_size, free_size);
    EXPECT_EQ(dbparm.free_tot, free_tot);
    // The first block freed leaves a hole that a collection closes.
    const int first = [&] {
        for (int p : rows)
            if (!Dbheap_copy_is_stale(p) && Row(p).addr == dbheap) return p;
        return -1;
    }();
    ASSERT_GE(first, 0);
    Db_default_pidx(first, 2);
    Dbheap_post(first);
    ASSERT_TRUE(Row(first).is & IS_NOCOPY);
    Dbheap_garbage_collect();
    EXPECT_LT(dbparm.free_addr, at);
    for (int p : rows)
        if (!(Row(p).is & IS_NOCOPY)) { EXPECT_GE(Row(p).addr, dbheap); }
    bool at_start = false;
    for (int p : rows) at_start |= !(Row(p).is & IS_NOCOPY) && Row(p).addr == dbheap;
    EXPECT_TRUE(at_start);
}
}  // namespace

namespace {
// Heap-backed parameters without a default function whose defaults are zero and whose storage
// spans at least four pages: one whose elements lie across page edges, one of three dimensions.
std::vector<int> Large_zero_heap_rows() {
    int across = -1, three = -1;
    for (int p = 0; p < NUM_PARMS; p++) {
        const Parm_def& d = Parm_defs[p];
        if (!(d.attr_flags & AF_m) || (d.attr_flags & AF_E) || d.default_fn) continue;
        const size_t bytes = (size_t)Db_elem_count(d) * d.elem_size;
        if (bytes < 4 * 4096 || !Db_bytes_zero(Db_storage(p), bytes)) continue;
        if (across < 0 && 4096 % d.elem_size != 0) across = p;
        if (three < 0 && d.ndims == 3 && Db_dim_size(d, 1) > 1 && Db_dim_size(d, 2) > 1) three = p;
    }
    return {across, three};
}
}  // namespace

// The extent of live values found without reading pages nobody touched, which hold zeros: the
// pages the search did not need stay untouched, and an element across the edge of a page in use
// counts by its bytes on that page.
TEST_F(Heap, LiveExtentSkipsUntouchedPagesAndCountsElementsAcrossTheirEdges) {
    constexpr uintptr_t PAGE = 4096;
    for (int pidx : Large_zero_heap_rows()) {
        ASSERT_GE(pidx, 0);
        const Parm_def& d = Parm_defs[pidx];
        SCOPED_TRACE(Db_parm_name(pidx));
        const size_t es = (size_t)d.elem_size, n = (size_t)Db_elem_count(d);
        const size_t n1 = (size_t)Db_dim_size(d, 1), n2 = (size_t)Db_dim_size(d, 2);
        uint8_t* const s = Db_storage(pidx);
        uint8_t* const lo = s + (PAGE - reinterpret_cast<uintptr_t>(s) % PAGE) % PAGE;   // first whole page
        // Elements by place: the one across the edge of the first whole page's end, the one
        // across the second whole page's end, one inside the third whole page.
        const size_t edge1 = (size_t)(lo + PAGE - s) / es, edge2 = (size_t)(lo + 2 * PAGE - s) / es;
        const size_t inside = (size_t)(lo + 2 * PAGE + PAGE / 2 - s) / es;
        struct Case {
            const char* what;
            std::vector<size_t> set;
            bool only_first_byte;   // only the element's first byte is written
        };
        const Case cases[] = {
            {"nothing set", {}, false},
            {"first byte of the element across a page in use and an untouched one", {edge1}, true},
            {"the element before the one across that edge", {edge1 - 1}, false},
            {"an element inside a page after untouched ones", {inside}, false},
            {"elements on both sides of an untouched page", {edge1, inside}, true},
            {"the element across the second edge, wholly", {edge2}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::memset(s, 0, n * es);
            ASSERT_EQ(0, ::madvise(lo, 4 * PAGE, MADV_DONTNEED));
            uint16_t want[3] = {1, 1, 1};
            for (size_t q : c.set) {
                std::memset(s + q * es, 0x5A, c.only_first_byte ? 1 : es);
                want[0] = std::max<uint16_t>(want[0], (uint16_t)(q / (n1 * n2) + 1));
                want[1] = std::max<uint16_t>(want[1], (uint16_t)(q / n2 % n1 + 1));
                want[2] = std::max<uint16_t>(want[2], (uint16_t)(q % n2 + 1));
            }
            // Pages nothing was written on, as they were before the search.
            std::vector<bool> untouched(4);
            for (int k = 0; k < 4; k++) untouched[k] = Port_memory_untouched(lo + k * PAGE, PAGE);
            uint16_t ext[3];
            EXPECT_EQ(Db_row_is_default(ext, false, pidx), c.set.empty());
            EXPECT_EQ(ext[0], want[0]);
            EXPECT_EQ(ext[1], want[1]);
            EXPECT_EQ(ext[2], want[2]);
            for (int k = 0; k < 4; k++)
                EXPECT_EQ(Port_memory_untouched(lo + k * PAGE, PAGE), untouched[k]) << "page " << k;
        }
        std::memset(s, 0, n * es);
    }
}

// A post copies the non-default corner of a table of three dimensions into its block, whatever its
// shape: whole planes (the inner extents the table's own), whole rows of some planes, parts of rows;
// the live values come back from the block as they were.
TEST_F(Heap, PostOfEveryCornerShapeRestores) {
    const int pidx = Large_zero_heap_rows()[1];
    ASSERT_GE(pidx, 0);
    const Parm_def& d = Parm_defs[pidx];
    SCOPED_TRACE(Db_parm_name(pidx));
    const size_t es = (size_t)d.elem_size, n = (size_t)Db_elem_count(d);
    const size_t n1 = (size_t)Db_dim_size(d, 1), n2 = (size_t)Db_dim_size(d, 2);
    ASSERT_GE(Db_dim_size(d, 0), 3);
    uint8_t* const s = Db_storage(pidx);
    auto at = [&](size_t i, size_t j, size_t k) { return (i * n1 + j) * n2 + k; };
    struct Case {
        const char* what;
        std::vector<size_t> set;
        uint16_t ext[3];
    };
    const Case cases[] = {
        {"whole planes", {at(0, 0, 1), at(1, n1 - 1, n2 - 1)}, {2, (uint16_t)n1, (uint16_t)n2}},
        {"whole rows", {at(0, 0, n2 - 1), at(2, n1 - 2, 0)}, {3, (uint16_t)(n1 - 1), (uint16_t)n2}},
        {"parts of rows", {at(0, 1, n2 - 2), at(2, 0, 0)}, {3, 2, (uint16_t)(n2 - 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(s, 0, n * es);
        for (size_t q : c.set)
            for (size_t b = 0; b < es; b++) s[q * es + b] = (uint8_t)(0x21 + q + b);
        const std::vector<uint8_t> live(s, s + n * es);
        ASSERT_EQ(Dbheap_post(pidx), 1);
        const Db_row r = Row(pidx);
        EXPECT_EQ(r.dim[0], c.ext[0]);
        EXPECT_EQ(r.dim[1], c.ext[1]);
        EXPECT_EQ(r.dim[2], c.ext[2]);
        std::memset(s, 0x5A, n * es);
        Dbheap_restore_param(pidx, pidx);
        EXPECT_EQ(std::memcmp(s, live.data(), n * es), 0);
    }
    std::memset(s, 0, n * es);
    Dbheap_post(pidx);
}

// The extents of live values are the largest indexes of any element set, looked at one by one
// here: elements that make the inner extents whole only in a later row or plane than the first,
// single elements at the corners, and sets at random; each with the storage's pages all in use
// and with a page in its middle handed back to the kernel, so that rows are split between pages
// in use and a page nobody touched.
TEST_F(Heap, LiveExtentsAreTheLargestIndexesOfAnyElementSet) {
    constexpr uintptr_t PAGE = 4096;
    const int pidx = Large_zero_heap_rows()[1];
    ASSERT_GE(pidx, 0);
    const Parm_def& d = Parm_defs[pidx];
    SCOPED_TRACE(Db_parm_name(pidx));
    const size_t es = (size_t)d.elem_size, n = (size_t)Db_elem_count(d);
    const size_t n0 = (size_t)Db_dim_size(d, 0), n1 = (size_t)Db_dim_size(d, 1), n2 = (size_t)Db_dim_size(d, 2);
    ASSERT_GE(n0, 2u);
    uint8_t* const s = Db_storage(pidx);
    auto at = [&](size_t i, size_t j, size_t k) {
        return (std::min(i, n0 - 1) * n1 + std::min(j, n1 - 1)) * n2 + std::min(k, n2 - 1);
    };
    std::vector<std::vector<size_t>> sets = {
        {},
        {at(0, 0, 0)},
        {at(0, n1 - 1, 0)},
        {at(0, 0, n2 - 1)},
        {at(n0 - 1, 0, 0)},
        {at(0, 1, 1), at(n0 - 1, n1 - 1, 0)},
        {at(1, 2, 0), at(0, 0, 1), at(2, 0, n2 - 2)},
        {at(0, n1 - 2, n2 - 2), at(1, n1 - 1, 1), at(1, 0, n2 - 1)},
    };
    std::mt19937 random(74);
    for (int r = 0; r < 8; r++) {
        std::vector<size_t> set;
        for (int m = 0; m < 1 + 3 * r; m++) set.push_back(random() % n);
        sets.push_back(set);
    }
    uint8_t* const middle = s + (n * es / 2 + PAGE - reinterpret_cast<uintptr_t>(s + n * es / 2) % PAGE);
    for (bool hole : {false, true})
        for (const std::vector<size_t>& set : sets) {
            SCOPED_TRACE(testing::Message() << (hole ? "with a page handed back, " : "") << set.size() << " set");
            std::memset(s, 0, n * es);
            if (hole) {
                ASSERT_EQ(0, ::madvise(middle, PAGE, MADV_DONTNEED));
            }
            uint16_t want[3] = {1, 1, 1};
            for (size_t q : set) {
                std::memset(s + q * es, 0x5A, es);
                want[0] = std::max<uint16_t>(want[0], (uint16_t)(q / (n1 * n2) + 1));
                want[1] = std::max<uint16_t>(want[1], (uint16_t)(q / n2 % n1 + 1));
                want[2] = std::max<uint16_t>(want[2], (uint16_t)(q % n2 + 1));
            }
            uint16_t ext[3];
            EXPECT_EQ(Db_row_is_default(ext, false, pidx), set.empty());
            EXPECT_EQ(ext[0], want[0]);
            EXPECT_EQ(ext[1], want[1]);
            EXPECT_EQ(ext[2], want[2]);
        }
    std::memset(s, 0, n * es);
}
