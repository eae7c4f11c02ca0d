// HEAP-DB.cpp -- the database heap: compact copies of heap-backed parameters in the image.
//
// A heap-backed parameter lives in ordinary memory (Db_ram); the image keeps the smallest leading
// corner of it that holds every element differing from the default, as one block between the
// header's dbheap and the image end.  The block's address and extent are the parameter's
// self-description row (parm_addr, parm_dim1..3, parm_is bit 7 = no block).  Changes of the heap
// layout go through the journal in the image header, so a reset in the middle of one is finished
// by the next image check.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

// Counters the engine tests read (calls of the post-write handler, last value handed to it).
int Dbheap_put_copy_calls = 0;
int32_t Dbheap_put_copy_last = 0;

namespace {
// Journal fields of the header (the whole layout, some fields unused here).
[[maybe_unused]] constexpr int J_OP = 76, J_STATE = 77, J_ROW = 78, J_INDEX = 80, J_DIMS = 82, J_ADDR = 88, J_DST = 92,
                               J_SRC = 96, J_RUN = 100, J_OUTER_N = 102, J_MIDDLE_N = 104, J_OUTER_GAP = 106,
                               J_MIDDLE_GAP = 108, J_NEXT_DST = 116, J_NEXT_SRC = 120, J_IDX_OUTER = 124,
                               J_IDX_MIDDLE = 126, J_IDX_INNER = 128, J_IDX_NEXT = 130;

// The definition indexes of a heap row's fields (see Dbheap_field).
constexpr int P_addr() { return Db_shape_pidx[parm_addr - DB_FIRST_PNUM]; }
constexpr int P_dim(int k) { return Db_shape_pidx[parm_dim1 + k - DB_FIRST_PNUM]; }
constexpr int P_is() { return Db_shape_pidx[parm_is - DB_FIRST_PNUM]; }

bool Heap_row(int pidx) {
    return pidx >= 0 && pidx < NUM_PARMS && (Parm_defs[pidx].attr_flags & AF_m) && !(Parm_defs[pidx].attr_flags & AF_E);
}

uint32_t Row_addr(int p) { return (uint32_t)Dbheap_field<parm_addr>(p); }
uint16_t Row_dim(int p, int k) {
    return (uint16_t)(k == 0 ? Dbheap_field<parm_dim1>(p) : k == 1 ? Dbheap_field<parm_dim2>(p) : Dbheap_field<parm_dim3>(p));
}
uint8_t Row_is(int p) { return (uint8_t)Dbheap_field<parm_is>(p); }
bool Has_block(int p) { return !(Row_is(p) & IS_NOCOPY) && Row_addr(p) != 0; }
uint32_t Block_size(int p) {
    return Has_block(p) ? (uint32_t)Parm_defs[p].elem_size * Row_dim(p, 0) * Row_dim(p, 1) * Row_dim(p, 2) : 0;
}
void Set_row(int p, uint32_t addr, const uint16_t dims[3], bool block) {
    Db_raw_put(P_addr(), p, (int32_t)addr);
    for (int k = 0; k < 3; k++) Db_raw_put(P_dim(k), p, block ? dims[k] : 1);
    const uint8_t is = Row_is(p);
    Db_raw_put(P_is(), p, block ? (is & ~IS_NOCOPY) : (is | IS_NOCOPY));
}

// Default bytes of element (i, j, k) of a definition.
void Default_bytes(int pidx, int i, int j, int k, uint8_t* out) {
    const Parm_def& d = Parm_defs[pidx];
    const int32_t idx[3] = {i, j, k};
    if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) {
        uint8_t t[DB_REQ_TEXT];
        Db_element_default(pidx, idx, t);
        std::memcpy(out, t, d.elem_size);
    } else {
        Db_store_elem(out, d.base_kind, d.elem_size, Db_element_default(pidx, idx, nullptr));
    }
}

void Journal_clear() { std::memset(sram + HDR_JOURNAL, 0, HDR_JOURNAL_LEN); }

// Set while a parameter's copy could not be posted for want of heap room: its live values are
// then newer than the block.
uint8_t copy_stale[NUM_PARMS];
// Bytes the last copy that found no room needed.
uint32_t last_unposted_size = 0;
}  // namespace

bool Dbheap_copy_is_stale(int pidx) { return pidx >= 0 && pidx < NUM_PARMS && copy_stale[pidx]; }

// True when two elements of es bytes are equal: the common widths compare as one load each
// (a comparison of a known length compiles to loads, not a call).
static inline bool Same_element(const uint8_t* a, const uint8_t* b, int es) {
    switch (es) {
        case 1: return *a == *b;
        case 2: return std::memcmp(a, b, 2) == 0;
        case 4: return std::memcmp(a, b, 4) == 0;
        default: return std::memcmp(a, b, (size_t)es) == 0;
    }
}

// True when every element equals its default; ext receives the extent of the non-default
// elements (1-based, at least 1 each).  stored: the image's block; else the live storage.
bool Db_row_is_default(uint16_t ext[3], bool stored, int pidx) {
    ext[0] = ext[1] = ext[2] = 1;
    if (!dbparm.bNewDB || !Heap_row(pidx)) return false;
    const Parm_def& d = Parm_defs[pidx];
    const int es = d.elem_size;
    uint16_t n[3];
    const uint8_t* base;
    if (stored) {
        if (!Has_block(pidx)) return true;
        for (int k = 0; k < 3; k++) n[k] = Row_dim(pidx, k);
        base = sram + Row_addr(pidx);
        if ((uint64_t)Row_addr(pidx) + Block_size(pidx) > SRAM_SIZE) return true;
    } else {
        for (int k = 0; k < 3; k++) n[k] = (uint16_t)Db_dim_size(d, k);
        base = Db_storage(pidx);
    }
    const bool fn = d.default_fn != nullptr;
    uint8_t dflt[DB_MAX_ELEM_SIZE + 1];
    bool all = true;
    const uint8_t* p = base;
    if (fn) {
        for (int i = 0; i < n[0]; i++)
            for (int j = 0; j < n[1]; j++)
                for (int k = 0; k < n[2]; k++, p += es) {
                    Default_bytes(pidx, i, j, k, dflt);
                    if (Same_element(p, dflt, es)) continue;
                    all = false;
                    ext[0] = std::max<uint16_t>(ext[0], (uint16_t)(i + 1));
                    ext[1] = std::max<uint16_t>(ext[1], (uint16_t)(j + 1));
                    ext[2] = std::max<uint16_t>(ext[2], (uint16_t)(k + 1));
                }
        return all;
    }
    // One default for every element: the block is compared in slices against the default
    // repeated; only a slice that differs is searched element by element.
    Default_bytes(pidx, 0, 0, 0, dflt);
    constexpr size_t PATTERN = 512;
    static uint8_t pattern[PATTERN + DB_MAX_ELEM_SIZE];
    const size_t per = PATTERN / (size_t)es;   // whole elements of a slice
    // The slice of the call before serves again for the same default (most defaults are zero).
    static int pattern_es = 0;
    static uint8_t pattern_of[DB_MAX_ELEM_SIZE];
    if (es != pattern_es || std::memcmp(pattern_of, dflt, (size_t)es) != 0) {
        std::memcpy(pattern, dflt, (size_t)es);
        for (size_t have = (size_t)es; have < per * es; have *= 2)
            std::memcpy(pattern + have, pattern, std::min(have, per * es - have));
        pattern_es = es;
        std::memcpy(pattern_of, dflt, (size_t)es);
    }
    const size_t n12 = (size_t)n[1] * n[2], total = (size_t)n[0] * n12;
    auto differs = [&](size_t q) { return !Same_element(p + q * es, dflt, es); };
    // The ranges of elements searched.  In live storage whose default is zero, only the pages in
    // use can hold anything else: the others were never touched and hold zeros, and reading them
    // would cost a page fault each.  An element across the edge of a run of pages in use lies
    // partly on an untouched page: it differs from its default just when its bytes in the run
    // are not all zero, and is noted apart.
    // (Kept from call to call: a rebuild asks about every heap parameter in turn.)
    static std::vector<std::pair<size_t, size_t>> runs;
    static std::vector<size_t> edge_hits;
    runs.clear();
    edge_hits.clear();
    const bool zero = !stored && total * es >= PORT_PAGE_QUERY_FROM && Db_bytes_zero(dflt, (size_t)es);
    if (!zero || !Port_touched_runs(p, total * es, [&](size_t from, size_t to) {
            const size_t a = (from + es - 1) / es, b = to / es;
            if (a > b) {
                if (!Db_bytes_zero(p + from, to - from)) edge_hits.push_back(b);
                return;
            }
            if (from % es && !Db_bytes_zero(p + from, a * es - from)) edge_hits.push_back(a - 1);
            if (to % es && !Db_bytes_zero(p + b * es, to - b * es)) edge_hits.push_back(b);
            if (b > a) runs.push_back({a, b});
        })) {
        runs.assign(1, {0, total});
        edge_hits.clear();
    }
    // The last element that differs, found from the end slice by slice: it gives the first
    // extent (elements are in index order).
    size_t end = 0;
    for (size_t r = runs.size(); r-- > 0 && end == 0;) {
        const size_t lo = runs[r].first;
        size_t hi = runs[r].second;
        while (hi > lo) {
            const size_t m = std::min(per, hi - lo), from = hi - m;
            if (std::memcmp(p + from * es, pattern, m * es) == 0) {
                hi = from;
                continue;
            }
            while (hi > from && !differs(hi - 1)) hi--;
            break;
        }
        if (hi > lo) end = hi;
    }
    for (size_t q : edge_hits) end = std::max(end, q + 1);
    if (end == 0) return true;
    const size_t last = end - 1;
    ext[0] = (uint16_t)(last / n12 + 1);
    // The other two extents: the largest inner indexes of any element that differs, up to the
    // plane of the last.  In each plane the rows are tried from the last index down to the extent
    // found so far, and in each row the elements from its end down to the other extent found so
    // far: a row or a row's end that equals the default repeated is passed over whole, and once
    // both extents are whole nothing more is read.
    auto differs_in = [&](size_t a, size_t b) {   // an element of [a, b) in a run differs
        auto r = std::partition_point(runs.begin(), runs.end(), [a](const std::pair<size_t, size_t>& x) { return x.second <= a; });
        for (; r != runs.end() && r->first < b; ++r)
            for (size_t q = std::max(a, r->first), e = std::min(b, r->second); q < e;) {
                const size_t m = std::min(per, e - q);
                if (std::memcmp(p + q * es, pattern, m * es) != 0) return true;
                q += m;
            }
        return false;
    };
    uint16_t e1 = ext[1], e2 = ext[2];
    const size_t planes = last / n12 + 1;
    for (size_t i = 0; i < planes && (e1 < n[1] || e2 < n[2]); i++) {
        const size_t plane = i * n12;
        for (size_t j = n[1]; j-- > e1;)
            if (differs_in(plane + j * n[2], plane + (j + 1) * n[2])) {
                e1 = (uint16_t)(j + 1);
                break;
            }
        for (size_t j = 0; j < n[1] && e2 < n[2]; j++) {
            const size_t row = plane + j * n[2];
            if (!differs_in(row + e2, row + n[2])) continue;
            size_t k = n[2];
            while (k-- > e2 && !differs_in(row + k, row + k + 1)) {
            }
            e2 = (uint16_t)(k + 1);
        }
    }
    for (size_t q : edge_hits) {
        e1 = std::max<uint16_t>(e1, (uint16_t)(q / n[2] % n[1] + 1));
        e2 = std::max<uint16_t>(e2, (uint16_t)(q % n[2] + 1));
    }
    ext[1] = e1;
    ext[2] = e2;
    return false;
}

void Heap_usage_update(int pidx, uint32_t addr, int d1, int d2, int d3) {
    if (!dbparm.bNewDB || !Heap_row(pidx)) return;
    const uint32_t old_addr = Has_block(pidx) ? Row_addr(pidx) : 0;
    const uint32_t old_size = Block_size(pidx);
    if (addr) {
        const uint32_t size = (uint32_t)Parm_defs[pidx].elem_size * d1 * d2 * d3;
        dbparm.free_tot = dbparm.free_tot + old_size >= size ? dbparm.free_tot + old_size - size : 0;
        if (addr + size > dbparm.free_addr) {
            dbparm.free_addr = std::min(addr + size, dbparm.heap_end);
            dbparm.free_size = dbparm.heap_end - dbparm.free_addr;
        }
    } else if (old_addr) {
        dbparm.free_tot += old_size;
        if (old_addr + old_size == dbparm.free_addr) {
            dbparm.free_addr = old_addr;
            dbparm.free_size += old_size;
        }
    }
}

// Copies with the journal's cursors; a step interrupted by a reset is repeated, never lost.
static void Journal_copy() {
    const uint32_t run = Hdr_get16(J_RUN), outer_n = Hdr_get16(J_OUTER_N), middle_n = Hdr_get16(J_MIDDLE_N);
    const uint32_t outer_gap = Hdr_get16(J_OUTER_GAP), middle_gap = Hdr_get16(J_MIDDLE_GAP);
    // A step cut off by a reset (state 1) is simply done again from the committed cursors: the
    // copy of one byte is idempotent, as the destination never lies past the source.
    uint32_t o = Hdr_get16(J_IDX_OUTER), m = Hdr_get16(J_IDX_MIDDLE), b = Hdr_get16(J_IDX_INNER);
    while (o < outer_n && run > 0) {
        uint32_t dst = Hdr_get32(J_DST), src = Hdr_get32(J_SRC);
        if (dst >= SRAM_SIZE || src >= SRAM_SIZE) break;
        // Next cursors and indexes.
        uint32_t ndst = dst + 1, nsrc = src + 1, nb = b + 1, nm = m, no = o;
        if (nb == run) {
            nb = 0;
            nsrc += middle_gap;
            if (++nm == middle_n) {
                nm = 0;
                nsrc += outer_gap;
                ++no;
            }
        }
        Hdr_put32(J_NEXT_DST, ndst);
        Hdr_put32(J_NEXT_SRC, nsrc);
        Hdr_put16(J_IDX_NEXT, (uint16_t)nb);
        sram[J_STATE] = 1;
        sram[dst] = sram[src];
        Hdr_put32(J_DST, ndst);
        Hdr_put32(J_SRC, nsrc);
        Hdr_put16(J_IDX_INNER, (uint16_t)nb);
        Hdr_put16(J_IDX_MIDDLE, (uint16_t)nm);
        Hdr_put16(J_IDX_OUTER, (uint16_t)no);
        sram[J_STATE] = 0;
        o = no, m = nm, b = nb;
    }
}

void Db_journal_finish() {
    Db_lock();
    const int op = sram[J_OP];
    const int p = (int16_t)Hdr_get16(J_ROW);
    uint16_t dims[3] = {Hdr_get16(J_DIMS), Hdr_get16(J_DIMS + 2), Hdr_get16(J_DIMS + 4)};
    const uint32_t a = Hdr_get32(J_ADDR);
    if ((op == 1 || op == 3) && Heap_row(p)) {
        if (op == 3) Journal_copy();
        if (a) {
            Heap_usage_update(p, a, dims[0], dims[1], dims[2]);
            Set_row(p, a, dims, true);
        } else if (Has_block(p)) {
            Heap_usage_update(p, 0, 1, 1, 1);
            Set_row(p, 0, dims, false);
        }
    }
    Journal_clear();
    Db_unlock();
}

static void Journal_set_block(int p, uint32_t addr, const uint16_t ext[3]) {
    // A block released or moved elsewhere leaves a hole.
    if (Has_block(p) && addr != Row_addr(p)) dbparm.heap_compact = 0;
    Journal_clear();
    Hdr_put16(J_ROW, (uint16_t)p);
    for (int k = 0; k < 3; k++) Hdr_put16(J_DIMS + 2 * k, ext[k]);
    Hdr_put32(J_ADDR, addr);
    sram[J_OP] = 1;
    Db_journal_finish();
}

void Dbheap_free_block(int pidx) {
    if (!dbparm.bNewDB || !Heap_row(pidx) || !Has_block(pidx)) return;
    const uint16_t one[3] = {1, 1, 1};
    Journal_set_block(pidx, 0, one);
}

void Dbheap_garbage_collect() {
    if (!dbparm.bNewDB) return;
    Debug_printf("Begin Dbheap_garbage_collect...\n");
    Db_lock();
    std::vector<int> rows;
    for (int p = 1; p < NUM_PARMS; p++)
        if (Heap_row(p) && Has_block(p)) rows.push_back(p);
    std::sort(rows.begin(), rows.end(), [](int x, int y) { return Row_addr(x) < Row_addr(y); });
    const uint32_t dbheap = Hdr_get32(HDR_DBHEAP);
    uint32_t C = dbheap;
    for (int p : rows) {
        uint16_t ext[3];
        if (Db_row_is_default(ext, true, p)) {
            Journal_set_block(p, 0, ext);
            continue;
        }
        const int es = Parm_defs[p].elem_size;
        const uint16_t s[3] = {Row_dim(p, 0), Row_dim(p, 1), Row_dim(p, 2)};
        const uint32_t trimmed = (uint32_t)es * ext[0] * ext[1] * ext[2];
        if (Row_addr(p) == C && trimmed == Block_size(p)) {
            C += trimmed;
            continue;
        }
        // Move the trimmed corner to C: runs of the innermost extent.
        Journal_clear();
        Hdr_put16(J_ROW, (uint16_t)p);
        for (int k = 0; k < 3; k++) Hdr_put16(J_DIMS + 2 * k, ext[k]);
        Hdr_put32(J_ADDR, C);
        Hdr_put32(J_DST, C);
        Hdr_put32(J_SRC, Row_addr(p));
        Hdr_put16(J_RUN, (uint16_t)(ext[2] * es));
        Hdr_put16(J_MIDDLE_N, ext[1]);
        Hdr_put16(J_OUTER_N, ext[0]);
        Hdr_put16(J_MIDDLE_GAP, (uint16_t)((s[2] - ext[2]) * es));
        Hdr_put16(J_OUTER_GAP, (uint16_t)((s[1] - ext[1]) * s[2] * es));
        sram[J_OP] = 3;
        Db_journal_finish();
        C += trimmed;
    }
    dbparm.free_addr = C;
    dbparm.free_size = dbparm.heap_end > C ? dbparm.heap_end - C : 0;
    dbparm.free_tot = dbparm.free_size;
    dbparm.heap_compact = 1;
    Db_unlock();
    Debug_printf(" ...End Dbheap_garbage_collect()\n");
}

int Dbheap_post(int pidx, bool quiet) {
    if (!dbparm.bNewDB || !Heap_row(pidx)) return 1;
    Db_lock();
    uint16_t ext[3];
    if (Db_row_is_default(ext, false, pidx)) {
        if (Has_block(pidx)) Journal_set_block(pidx, 0, ext);
        copy_stale[pidx] = 0;
        Db_unlock();
        return 1;
    }
    const Parm_def& d = Parm_defs[pidx];
    const int es = d.elem_size;
    const bool in_place = Has_block(pidx) && Row_dim(pidx, 0) == ext[0] && Row_dim(pidx, 1) == ext[1] &&
                          Row_dim(pidx, 2) == ext[2];
    const uint32_t size = (uint32_t)es * ext[0] * ext[1] * ext[2];
    if (!in_place && dbparm.free_size < size) {
        // A compact heap has neither holes nor untrimmed blocks: a collection would gain nothing.
        if (!dbparm.heap_compact) Dbheap_garbage_collect();
        if (dbparm.free_size < size) {
            copy_stale[pidx] = 1;
            last_unposted_size = size;
            Db_unlock();
            if (!quiet) Debug_printf("DB Heap FULL!  Could not post %d (size=%d)\n", d.pnum, (int)size);
            return 0;
        }
    }
    const uint32_t dest = in_place ? Row_addr(pidx) : dbparm.free_addr;
    const int D1 = Db_dim_size(d, 1), D2 = Db_dim_size(d, 2);
    const uint8_t* live = Db_storage(pidx);
    uint8_t* out = sram + dest;
    // Elements that lie side by side in both the live array and the block are copied together:
    // the whole corner when its inner extents are the live ones, each of its planes when the
    // innermost is, else each innermost run.
    const size_t run = (size_t)ext[2] * es;
    if (ext[2] == D2 && ext[1] == D1) {
        std::memcpy(out, live, (size_t)ext[0] * D1 * run);
    } else if (ext[2] == D2) {
        for (int i = 0; i < ext[0]; i++) {
            std::memcpy(out, live + (size_t)i * D1 * run, (size_t)ext[1] * run);
            out += (size_t)ext[1] * run;
        }
    } else {
        for (int i = 0; i < ext[0]; i++)
            for (int j = 0; j < ext[1]; j++) {
                std::memcpy(out, live + ((size_t)(i * D1 + j) * D2) * es, run);
                out += run;
            }
    }
    if (!in_place) Journal_set_block(pidx, dest, ext);
    copy_stale[pidx] = 0;
    Db_unlock();
    return 1;
}

void Dbheap_restore_param(int pidx, int row) {
    if (!Heap_row(pidx)) return;
    Db_lock();
    Db_default_pidx(pidx, 2);
    Db_row r;
    const Parm_def& d = Parm_defs[pidx];
    if (row >= 0 && Db_map_row(row, &r) && (r.is & 7) == d.base_kind && r.esize == d.elem_size && r.addr &&
        !(r.is & (IS_NOCOPY | IS_NOTSTORED | IS_FLASH))) {
        const int es = d.elem_size;
        const int D[3] = {Db_dim_size(d, 0), Db_dim_size(d, 1), Db_dim_size(d, 2)};
        const uint64_t size = (uint64_t)es * r.dim[0] * r.dim[1] * r.dim[2];
        if (r.is & IS_EACHROW) {
            // Row by row through the row pointers (dimension 2 elements each); rows without a
            // block stay default.
            uint8_t* live = Db_storage(pidx);
            for (int i = 0; i < r.dim[0] && i < D[0]; i++) {
                if ((uint64_t)r.addr + 4u * (i + 1) > SRAM_SIZE) break;
                const uint32_t ptr = (uint32_t)sram[r.addr + 4 * i] | ((uint32_t)sram[r.addr + 4 * i + 1] << 8) |
                                     ((uint32_t)sram[r.addr + 4 * i + 2] << 16) | ((uint32_t)sram[r.addr + 4 * i + 3] << 24);
                if (!ptr || (uint64_t)ptr + (uint64_t)es * r.dim[1] > SRAM_SIZE) continue;
                const int n = std::min<int>(r.dim[1], D[1] * D[2]);
                std::memcpy(live + (size_t)i * D[1] * D[2] * es, sram + ptr, (size_t)n * es);
            }
        } else if (r.addr + size <= SRAM_SIZE) {
            // Elements that lie side by side in both the block and the live array are copied
            // together: the whole block when its inner sizes are the live ones, each of its rows
            // when the innermost is, else each innermost run.
            uint8_t* live = Db_storage(pidx);
            const uint8_t* block = sram + r.addr;
            const int n0 = std::min<int>(r.dim[0], D[0]), n1 = std::min<int>(r.dim[1], D[1]), n2 = std::min<int>(r.dim[2], D[2]);
            if (r.dim[2] == D[2] && r.dim[1] == D[1]) {
                if (n0 > 0) std::memcpy(live, block, (size_t)n0 * D[1] * D[2] * es);
            } else if (r.dim[2] == D[2]) {
                for (int i = 0; i < n0; i++)
                    std::memcpy(live + (size_t)i * D[1] * D[2] * es, block + (size_t)i * r.dim[1] * r.dim[2] * es,
                                (size_t)n1 * D[2] * es);
            } else {
                for (int i = 0; i < n0; i++)
                    for (int j = 0; j < n1; j++)
                        std::memcpy(live + ((size_t)(i * D[1] + j) * D[2]) * es,
                                    block + ((size_t)(i * r.dim[1] + j) * r.dim[2]) * es, (size_t)n2 * es);
            }
        }
    }
    Db_unlock();
}

// Posts a copy as part of a bulk post; one left out for want of room is counted with its bytes.
static void Post_counted(int p, int* n, uint64_t* bytes) {
    if (Dbheap_post(p, true)) return;
    (*n)++;
    *bytes += last_unposted_size;
}

// One line for all the copies a bulk post left out.
static void Report_left_out(int n, uint64_t bytes) {
    if (!n) return;
    const uint32_t dbheap = Hdr_get32(HDR_DBHEAP);
    Debug_printf("DB Heap FULL!  %d parameters (%llu bytes) do not fit in the heap (%u bytes): their values are "
                 "kept without a copy in the image\n",
                 n, (unsigned long long)bytes, dbparm.heap_end > dbheap ? dbparm.heap_end - dbheap : 0);
}

// Every heap parameter's block rebuilt from its live values, in a fresh heap.  Each block goes
// where the last one ended and holds exactly its non-default corner, so the heap stays compact
// throughout and a copy that does not fit needs no collection.
int Dbheap_rebuild_all() {
    if (!dbparm.bNewDB) return 0;
    Db_lock();
    const uint16_t one[3] = {1, 1, 1};
    for (int p = 0; p < NUM_PARMS; p++)
        if (Heap_row(p)) Set_row(p, 0, one, false);
    const uint32_t dbheap = Hdr_get32(HDR_DBHEAP);
    dbparm.free_addr = dbheap;
    dbparm.free_size = dbparm.heap_end > dbheap ? dbparm.heap_end - dbheap : 0;
    dbparm.free_tot = dbparm.free_size;
    dbparm.heap_compact = 1;
    int left_out = 0;
    uint64_t left_bytes = 0;
    for (int p = 0; p < NUM_PARMS; p++)
        if (Heap_row(p)) Post_counted(p, &left_out, &left_bytes);
    Db_unlock();
    Report_left_out(left_out, left_bytes);
    return left_out;
}

int Dbheap_post_marked(const uint8_t* marks) {
    if (!dbparm.bNewDB) return 0;
    Db_lock();
    int left_out = 0;
    uint64_t left_bytes = 0;
    for (int p = 0; p < NUM_PARMS; p++)
        if (marks[p] && Heap_row(p)) Post_counted(p, &left_out, &left_bytes);
    Db_unlock();
    Report_left_out(left_out, left_bytes);
    return left_out;
}

// Live values of every heap parameter from the image's blocks.
void Dbheap_restore_all() {
    for (int p = 0; p < NUM_PARMS; p++)
        if (Heap_row(p)) Dbheap_restore_param(p, Db_row_of_pnum(Parm_defs[p].pnum));
}

// Post-write handler of heap-backed parameters: the element's bytes go into the block when it
// lies inside the block's extent; otherwise the parameter is posted again (unless the element is
// at its default and outside the block, which leaves the block as it is).
int Dbheap_put_copy(Db_store_work* w) {
    Dbheap_put_copy_calls++;
    if (w && w->post_val && w->def && w->def->base_kind <= BK_INT) {
        Dbheap_put_copy_last = *static_cast<const int32_t*>(w->post_val);
    }
    if (!w || !dbparm.bNewDB || !Heap_row(w->pidx) || !w->storage) return AOK;
    const int pidx = w->pidx;
    const Parm_def& d = Parm_defs[pidx];
    const int es = d.elem_size;
    const int D1 = Db_dim_size(d, 1), D2 = Db_dim_size(d, 2);
    const int i = w->offset / (D1 * D2), j = (w->offset / D2) % D1, k = w->offset % D2;
    if (Has_block(pidx) && i < Row_dim(pidx, 0) && j < Row_dim(pidx, 1) && k < Row_dim(pidx, 2)) {
        const uint32_t at = Row_addr(pidx) + ((uint32_t)(i * Row_dim(pidx, 1) + j) * Row_dim(pidx, 2) + k) * es;
        if (at + es <= SRAM_SIZE) std::memcpy(sram + at, w->storage + (size_t)w->offset * es, es);
        // The block may now hold defaults at its edge that a collection would trim.
        dbparm.heap_compact = 0;
        return AOK;
    }
    uint8_t dflt[DB_MAX_ELEM_SIZE + 1];
    Default_bytes(pidx, i, j, k, dflt);
    if (std::memcmp(w->storage + (size_t)w->offset * es, dflt, es) == 0) return AOK;
    // No room for the grown copy: the write is refused, so the value is never kept only in the
    // live storage where the next start would lose it.
    return Dbheap_post(pidx) ? AOK : DB;
}

// Flash-class parameters do not exist in this build: their journal has nothing to record.
int Fmem_put_journal(Db_store_work* w) {
    (void)w;
    return AOK;
}
