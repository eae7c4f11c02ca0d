// IMG-STREAM.cpp -- the image byte stream: encoder and decoder, block by block.
//
// Stream layout: a 13-byte header, then one record per parameter (record byte, number, dimension
// sizes, element size, values with delta and run-length coding), then the bytes 0, 0.  All
// multi-byte numbers are big-endian.
//
// The decoder is fed untrusted bytes: every count, size and length it reads is checked against
// the data present and the record being read; anything malformed gives LDFMT.  A load works on
// the live image but keeps a copy of the database taken at the header; a failed or abandoned load
// puts that copy back, so the database is as it was before the load.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <tmmintrin.h>
#define IMG_BYTE_SHUFFLE 1
#endif

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "flash/FLASH.h"
#include "kernel/KERN-BYTES.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

uint8_t Db_reset_mark[NUM_PARMS];

#if defined(IMG_BYTE_SHUFFLE)
namespace {
// Whether the processor has the byte shuffle (SSSE3) the coder's and the decoder's vector loops
// are built on; before it is set, and without it, the plain loops do the work.
const bool have_byte_shuffle = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
}  // namespace
#endif

// ---------------------------------------------------------------------------------------------
// Attribute bits the stream selects by.  The dictionary of this build carries none of the bits
// 2, 5, 6 and 7, so they are derived here: every parameter that is kept across a start (not of
// category R) goes into backups (6), staged loads (5) and parameter files (2); quick-upload
// tracking (7) follows quik_prl.
// ---------------------------------------------------------------------------------------------
// The self-description travels only as the writer's parameter order (parm_count, parm_number)
// in backups; the current layout's rows are never replaced by a loaded image's.
static uint8_t Stream_attr(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    uint8_t a = d.attr_flags;
    if (d.pnum == 1000 || d.pnum == 1001 || (d.pnum >= 4780 && d.pnum <= 4787))
        return (uint8_t)((a & ~(AF_2 | AF_5 | AF_6 | AF_7)) | ((d.pnum == 1001 || d.pnum == 4780) ? AF_6 : 0));
    if (!(a & (AF_2 | AF_5 | AF_6 | AF_7)) && !(d.class_flags & CF_R)) a |= AF_2 | AF_5 | AF_6;
    return a;
}

uint8_t Db_stream_attr(int pidx) { return (pidx >= 0 && pidx < NUM_PARMS) ? Stream_attr(pidx) : 0; }

// ---------------------------------------------------------------------------------------------
// Undo copy of a load
//
// A load that fails or is abandoned puts the database back as it was when its header was read.
// At the header the image, the memory of the parameters kept outside it that the load may write,
// the image map and the reset marks are copied once; a failure copies them back, a load that
// succeeds drops the copy.  The load itself stores straight into the database.  Load mode 5
// writes only the image and the live storage of the heap-backed parameters, so its copy takes
// just those parts of Db_ram (see Restore_ram_ranges); the other modes reset every parameter and
// copy all of Db_ram.  Memory that nothing has written since the program started (the restore
// of WIN74.RAM at start) is all zero: it is not copied, a failure zeroes it again.  The copy's
// memory is mapped once and kept: fresh pages (and pages handed back to the kernel) cost a fault
// each on their next use, far more than the copy itself.
// ---------------------------------------------------------------------------------------------
namespace {
// A part of Db_ram, [from, to).
struct Ram_range {
    uint32_t from, to;
};

// The parts of Db_ram a restore may write, in address order, parts that touch joined: the live
// storage of the heap-backed parameters and of any other parameter kept outside the image but not
// of category R (the flash class, which this build has none of).
const std::vector<Ram_range>& Restore_ram_ranges() {
    static const std::vector<Ram_range> ranges = [] {
        std::vector<Ram_range> v;
        for (int i = 0; i < NUM_PARMS; i++) {
            const Parm_def& d = Parm_defs[i];
            if (Db_parm_in_image(d) || !((d.attr_flags & AF_m) || !(d.class_flags & CF_R))) continue;
            const uint64_t end = (uint64_t)d.storage + (uint64_t)Db_elem_count(d) * d.elem_size;
            const uint64_t to = std::min<uint64_t>(end, Db_ram_size);
            if (d.storage < to) v.push_back({d.storage, (uint32_t)to});
        }
        std::sort(v.begin(), v.end(), [](const Ram_range& a, const Ram_range& b) { return a.from < b.from; });
        std::vector<Ram_range> joined;
        for (const Ram_range& r : v) {
            if (!joined.empty() && r.from <= joined.back().to) joined.back().to = std::max(joined.back().to, r.to);
            else joined.push_back(r);
        }
        return joined;
    }();
    return ranges;
}

struct Undo {
    uint8_t* area = nullptr;   // sram, then the ranges of Db_ram one after the other
    const Ram_range* ranges = nullptr;   // the parts of Db_ram the load may write
    size_t nranges = 0;
    bool blank = false;        // the memory was never written: nothing copied
    uint8_t marks[NUM_PARMS];
    Db_image_map map;
    bool held = false;
};
Undo undo;
// All of Db_ram, for the load modes that reset every parameter.
const Ram_range whole_ram = {0, Db_ram_size};
// Set while a load writes into memory nothing had touched before it (the restore at the program's
// start): its stores then take whole ranges of pages at once (see Port_prefault).
bool load_into_fresh = false;
// The pages such a load took last, [fresh_from, fresh_to).  Records come mostly in the order of
// their storage, and small ones share pages: a page is asked for once, by the first record that
// reaches it.
uintptr_t fresh_from = 0, fresh_to = 0;
// Set once a restore took the pages of the whole image (sram) with its header.
bool image_taken = false;
// Pages of the live storage are asked for in aligned blocks of this size: a request costs the
// kernel about as much as three pages, and most records are far smaller than a page, so one
// request per record cost more than its pages.  A block takes a few pages no record writes (those
// of rows not in the file), about a tenth more than the records' own.
constexpr uintptr_t FRESH_BLOCK = 16 * 1024;

// Takes the pages of [p, p + n) at once (see Port_prefault), but for those taken already: by the
// records before, or with the image.
void Take_fresh_pages(uint8_t* p, uint64_t n) {
    uintptr_t from = reinterpret_cast<uintptr_t>(p);
    const uintptr_t end = from + n;
    const uintptr_t img = reinterpret_cast<uintptr_t>(sram), ram = reinterpret_cast<uintptr_t>(Db_ram);
    const uintptr_t ram_end = ram + Db_ram_size;
    if (image_taken && from >= img && end <= img + SRAM_SIZE) return;
    if (from >= fresh_from && from < fresh_to) from = fresh_to;
    if (end <= from) return;
    uintptr_t lo = from, hi = end;
    if (from >= ram && end <= ram_end) {
        // Whole blocks, inside the live storage.
        lo = std::max(from / FRESH_BLOCK * FRESH_BLOCK, ram);
        if (fresh_to > lo && fresh_to <= from) lo = fresh_to;   // not the pages just taken again
        hi = std::min((end + FRESH_BLOCK - 1) / FRESH_BLOCK * FRESH_BLOCK, ram_end);
    }
    Port_prefault(reinterpret_cast<void*>(lo), size_t(hi - lo));
    fresh_from = lo;
    fresh_to = hi;
}

void Undo_drop() {
    undo.held = false;
    Port_clear_touched_marks();
}

// Copies the database as it stands; restore: the load writes only the parts of Db_ram a restore
// writes (load mode 5), else any of it.  Without memory for the copy the load goes on without one
// (as a load without the copy always did).
void Undo_take(bool restore) {
    Undo_drop();
    const std::vector<Ram_range>& parts = Restore_ram_ranges();
    undo.ranges = restore ? parts.data() : &whole_ram;
    undo.nranges = restore ? parts.size() : 1;
    // Asked of the span from the first range to the end of the last at once: one question of the
    // kernel, not one per range (a page between two ranges that was touched costs only the copy).
    const uint32_t span_from = undo.nranges ? undo.ranges[0].from : 0;
    const uint32_t span_to = undo.nranges ? undo.ranges[undo.nranges - 1].to : 0;
    undo.blank = Port_memory_untouched(sram, SRAM_SIZE) &&
                 Port_memory_untouched(Db_ram + span_from, span_to - span_from);
    if (!undo.blank) {
        if (!undo.area) {
            void* m = ::mmap(nullptr, SRAM_SIZE + Db_ram_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (m == MAP_FAILED) return;
            undo.area = static_cast<uint8_t*>(m);
        }
        std::memcpy(undo.area, sram, SRAM_SIZE);
        uint8_t* to = undo.area + SRAM_SIZE;
        for (size_t k = 0; k < undo.nranges; k++) {
            const Ram_range& r = undo.ranges[k];
            std::memcpy(to, Db_ram + r.from, r.to - r.from);
            to += r.to - r.from;
        }
        // The copy read every byte the load may write: every page of them is in use, and the
        // load's questions about pages there (which long runs of zeros to write, which parts of
        // a heap parameter to compare) need not go to the kernel.
        Port_mark_touched(sram, SRAM_SIZE);
        for (size_t k = 0; k < undo.nranges; k++)
            Port_mark_touched(Db_ram + undo.ranges[k].from, undo.ranges[k].to - undo.ranges[k].from);
    }
    std::memcpy(undo.marks, Db_reset_mark, sizeof undo.marks);
    undo.map = dbparm;
    undo.held = true;
}

// Puts the database back as it was at the copy; the copy stays held.
void Undo_rewind() {
    if (undo.blank) {
        std::memset(sram, 0, SRAM_SIZE);
        for (size_t k = 0; k < undo.nranges; k++)
            std::memset(Db_ram + undo.ranges[k].from, 0, undo.ranges[k].to - undo.ranges[k].from);
    } else {
        std::memcpy(sram, undo.area, SRAM_SIZE);
        const uint8_t* from = undo.area + SRAM_SIZE;
        for (size_t k = 0; k < undo.nranges; k++) {
            const Ram_range& r = undo.ranges[k];
            std::memcpy(Db_ram + r.from, from, r.to - r.from);
            from += r.to - r.from;
        }
    }
    std::memcpy(Db_reset_mark, undo.marks, sizeof undo.marks);
    dbparm = undo.map;
}

void Undo_restore() {
    if (!undo.held) return;
    Undo_rewind();
    Undo_drop();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Encoder
// ---------------------------------------------------------------------------------------------
// The coder helpers work on any state with the stream context's coder fields (buf, pos, cur,
// pend, width): the context itself, or a local copy the value loop keeps in registers (a byte
// written through buf could otherwise alias every field and force it back to memory).
template <class S>
[[gnu::always_inline]] static inline void Out(S* c, uint8_t b) { c->buf[c->pos++] = b; }

// Writes a pending repeat count n with its three codes: `one` for a single repeat, one - 1 with a
// count byte, one - 2 with a 16-bit count, and one - 2 twice with a 32-bit count (most significant
// byte first); then clears the count.
// The codes go to b from pos on; the position after them.  Out of line and given the coder's
// fields by value: a value loop's local coder state, whose address no call takes, stays in
// registers.
[[gnu::noinline]] static intptr_t Count_codes(uint8_t* b, intptr_t pos, uint32_t n, uint8_t one) {
    const uint8_t byte_code = one - 1, word_code = one - 2;
    if (n == 1) {
        b[pos++] = one;
    } else if (n <= 255) {
        b[pos++] = byte_code;
        b[pos++] = (uint8_t)n;
    } else if (n <= 65535) {
        b[pos++] = word_code;
        b[pos++] = (uint8_t)(n >> 8);
        b[pos++] = (uint8_t)n;
    } else {
        b[pos++] = word_code;
        b[pos++] = word_code;
        for (int s = 24; s >= 0; s -= 8) b[pos++] = (uint8_t)(n >> s);
    }
    return pos;
}
template <class S>
[[gnu::always_inline]] static inline void Flush_count(S* c, uint32_t& n, uint8_t one) {
    if (!n) return;
    c->pos = (decltype(c->pos))Count_codes(c->buf, c->pos, n, one);
    n = 0;
}

// Repeats of the previous value (codes 126, 125, 124) and of the previous element (123, 122, 121).
// The short counts of a value run are written in line.
template <class S>
[[gnu::always_inline]] static inline void Flush_rep(S* c) {
    const uint32_t n = c->pend;
    if (n == 0) return;
    if (n == 1) {
        Out(c, 126);
    } else if (n <= 255) {
        Out(c, 125);
        Out(c, (uint8_t)n);
    } else {
        Flush_count(c, c->pend, 126);
        return;
    }
    c->pend = 0;
}
static void Flush_elem_rep(Db_stream_ctx* c) { Flush_count(c, c->pend_elem, 123); }

template <class S>
[[gnu::always_inline]] static inline void Put_width_value(S* c, uint32_t v, int w) {
    if (w != c->width) {
        Out(c, w == 4 ? 121 : w == 2 ? 122 : 123);
        c->width = w;
    }
    const uint8_t first = (uint8_t)(v >> (8 * (w - 1)));
    if (first >= 121 && first <= 127) Out(c, 127);
    for (int s = 8 * (w - 1); s >= 0; s -= 8) Out(c, (uint8_t)(v >> s));
}

template <class S>
[[gnu::always_inline]] static inline void Put_raw(S* c, uint32_t v) {
    if (v == c->cur) {
        c->pend++;
        return;
    }
    Flush_rep(c);
    c->cur = v;
    Put_width_value(c, v, v <= 255 ? 1 : v <= 65535 ? 2 : 4);
}

template <class S>
[[gnu::always_inline]] static inline void Put_num(S* c, int32_t v) {
    if ((uint32_t)v == c->cur) {
        c->pend++;
        return;
    }
    Flush_rep(c);
    const int32_t d = (int32_t)((uint32_t)v - c->cur);
    const int w = (d >= -128 && d <= 127) ? 1 : (d >= -32768 && d <= 32767) ? 2 : 4;
    const uint32_t mask = w == 4 ? 0xFFFFFFFFu : (1u << (8 * w)) - 1;
    Put_width_value(c, (uint32_t)d & mask, w);
    c->cur = (uint32_t)v;
}

// The coder fields of a context, held locally by a value loop.
struct Coder_regs {
    uint8_t* buf;
    intptr_t pos;   // of the machine's width: it indexes buf without a widening per byte
    uint32_t cur, pend;
    int32_t width;
    explicit Coder_regs(const Db_stream_ctx* c) : buf(c->buf), pos(c->pos), cur(c->cur), pend(c->pend), width(c->width) {}
    void Store(Db_stream_ctx* c) const {
        c->pos = (int32_t)pos;
        c->cur = cur;
        c->pend = pend;
        c->width = width;
    }
};

// The coders of a value that differs from the current one, for the value loops: the same bytes as
// Put_raw and Put_num, written without branches on the data (in a populated image values and runs
// of every length follow each other without a pattern).  Each writes a few bytes past its last
// (within the buffer's slack after the block length) and moves pos only over its own.
// The pending repeats of the current value, with the short counts in line.
[[gnu::always_inline]] static inline void Flush_rep_flat(Coder_regs& r) {
    const uint32_t n = r.pend;
    if (n > 255) [[unlikely]] {
        Flush_count(&r, r.pend, 126);
        return;
    }
    // Nothing pending writes its two bytes too, and moves pos over neither.
    uint8_t* const b = r.buf;
    b[r.pos] = n == 1 ? 126 : 125;
    b[r.pos + 1] = (uint8_t)n;
    r.pos += (int32_t)(n != 0) + (int32_t)(n > 1);
    r.pend = 0;
}
// A byte record's value u (0..255; the width is 1 already).
[[gnu::always_inline]] static inline void Put_byte_change(Coder_regs& r, uint32_t u) {
    Flush_rep_flat(r);
    uint8_t* const b = r.buf;
    const int32_t esc = (u - 121u) < 7u;
    b[r.pos] = 127;
    b[r.pos + esc] = (uint8_t)u;
    r.pos += 1 + esc;
    r.cur = u;
}
// A number record's value v, as its difference from the current one.
[[gnu::always_inline]] static inline void Put_num_change(Coder_regs& r, int32_t v) {
    Flush_rep_flat(r);
    const int32_t d = (int32_t)((uint32_t)v - r.cur);
    // The width by arithmetic on the two range tests: the widths of a populated image's
    // differences follow no pattern, and a branch on them is mispredicted about every other value.
    const uint32_t past_byte = ((uint32_t)d + 128u) > 255u, past_word = ((uint32_t)d + 32768u) > 65535u;
    const int w = (int)(1u + past_byte + 2u * past_word);
    uint8_t* const b = r.buf;
    intptr_t pos = r.pos;
    b[pos] = (uint8_t)(123u - past_byte - past_word);
    pos += w != r.width;
    r.width = w;
    const uint32_t x = (uint32_t)d << (32 - 8 * w);   // the value's w bytes on top, most significant first
    b[pos] = 127;
    pos += (x >> 24) - 121u < 7u;
    b[pos] = (uint8_t)(x >> 24);
    b[pos + 1] = (uint8_t)(x >> 16);
    b[pos + 2] = (uint8_t)(x >> 8);
    b[pos + 3] = (uint8_t)x;
    r.pos = pos + w;
    r.cur = (uint32_t)v;
}

static uint8_t Value_kind(int bkind) {
    switch (bkind) {
    case BK_BYTE: return 0;
    case BK_FLOAT: return 2;
    case BK_TEXT: case BK_ARRAY: return 3;
    default: return 1;
    }
}

// Whether a row carries values in the stream (heap rows without a block are carried from their
// live storage, which this build keeps for every heap-backed parameter).
static bool Row_has_values(const Db_row& r) {
    if ((r.is & IS_NOCOPY) && !(r.is & IS_HEAP)) return false;
    return true;
}

int Db_prepare_to_save(Db_stream_ctx* c, uint8_t* buf, int blen, int mode, const void* extra) {
    std::memset(c, 0, sizeof *c);
    c->state = -1;
    if (dbparm.cnt == 0) return DB;
    if (blen < 55) return BUFLEN;
    if (mode >= 1 && mode <= 5 && !dbparm.bNewDB) return DB;
    if (mode < 0 || mode > 5) return CRITER;
    c->buf = buf;
    c->blen = blen;
    c->limit = blen;
    c->mode = mode;
    c->ver_number = this_compile_ver.number ? this_compile_ver.number : DB_VERSION;
    c->ver_ext = this_compile_ver.ext ? this_compile_ver.ext : DB_VERSION_EXT;
    c->scheme = sram[HDR_SCHEME];
    int32_t count = 0;
    if (mode == 5) {
        c->item = static_cast<Db_stream_item*>(const_cast<void*>(extra));
        if (!c->item || !c->item->values) return CRITER;
    } else if (mode == 4) {
        const uint16_t* list = static_cast<const uint16_t*>(extra);
        if (!list || list[0] == 0 || list[0] == 0xFFFF) return LSTLEN;
        int prev = -1;
        for (int i = 1; i <= list[0]; i++) {
            if (Db_pidx(list[i]) < 0) return PNUM;
            if ((int)list[i] <= prev) return LSTORD;
            prev = list[i];
        }
        c->list = list;
        count = list[0];
    } else {
        if (mode == 0 && extra) {
            const Db_version* v = static_cast<const Db_version*>(extra);
            c->ver_number = v->number;
            c->ver_ext = v->ext;
        }
        if (mode == 3) c->threshold = extra ? *static_cast<const uint16_t*>(extra) : 0;
        const int quik_prl_pidx = Db_pidx(4791);
        for (int i = 0; i < NUM_PARMS; i++) {
            const Parm_def& d = Parm_defs[i];
            Db_row r;
            Db_current_row(i, &r);
            bool take = false;
            switch (mode) {
            case 0: case 1: take = (Stream_attr(i) & AF_6) && Row_has_values(r); break;
            case 2: take = Row_has_values(r); break;
            case 3: {
                int32_t stamp = quik_prl_pidx >= 0 ? Db_raw_get(quik_prl_pidx, i) : 0;
                take = (d.class_flags & CF_I) || ((Stream_attr(i) & AF_7) && stamp > c->threshold);
                break;
            }
            }
            c->sel[i] = take ? 0 : 2;
        }
        if (mode == 0) {
            for (int k = 0; k < dbparm.cnt; k++) {
                Db_row r;
                Db_map_row(k, &r);
                int p = Db_pidx(r.pnum);
                if (p < 0) p = Db_pidx(Db_moved_row_to(r.pnum));   // a retired number: saved as Next_candidate does
                if (p >= 0 && c->sel[p] == 0 && Row_has_values(r)) count++;
            }
        } else {
            for (int i = 0; i < NUM_PARMS; i++) count += c->sel[i] == 0;
        }
    }
    if (count > 0xFFFF) count = 0xFFFF;
    c->count = c->remaining = count;
    c->state = 13;
    return AOK;
}

// Describes the next record; false when no candidate is left.
static bool Next_candidate(Db_stream_ctx* c) {
    if (c->mode == 5) {
        const Db_stream_item* it = c->item;
        c->pidx = -1;
        c->rec_pnum = it->pnum;
        c->src = it->values;
        c->esize = it->kind >= 5 ? it->esize : 4;
        for (int k = 0; k < 3; k++) c->dim[k] = k < it->ndims && it->dim[k] ? it->dim[k] : 1;
        c->nelem = (int32_t)c->dim[0] * c->dim[1] * c->dim[2];
        c->ndims = c->dim[2] > 1 ? 3 : c->dim[1] > 1 ? 2 : c->dim[0] > 1 ? 1 : 0;
        c->kind = it->kind == 0 ? 0 : it->kind == 2 ? 2 : it->kind == 4 ? 1 : 3;
        c->bkind = it->kind == 5 ? BK_TEXT : it->kind == 6 ? BK_ARRAY : BK_INT;
        c->is_array = it->kind == 6;
        return true;
    }
    for (;;) {
        Db_row r;
        int pidx;
        if (c->mode == 4) {
            if (c->cand >= c->list[0]) return false;
            pidx = Db_pidx(c->list[1 + c->cand++]);
            Db_current_row(pidx, &r);
        } else if (c->mode == 0) {
            if (c->cand >= dbparm.cnt) return false;
            Db_map_row(c->cand++, &r);
            pidx = Db_pidx(r.pnum);
            // A stored row whose number was retired when its row moved: carried under the old
            // number, which the loader takes to the new one.
            if (pidx < 0) pidx = Db_pidx(Db_moved_row_to(r.pnum));
            if (pidx < 0 || c->sel[pidx] != 0 || !Row_has_values(r)) continue;
        } else {
            if (c->cand >= NUM_PARMS) return false;
            pidx = c->cand++;
            if (c->sel[pidx] != 0) continue;
            Db_current_row(pidx, &r);
        }
        const Parm_def& d = Parm_defs[pidx];
        c->pidx = pidx;
        c->rec_pnum = r.pnum;
        if ((r.is & (IS_NOTSTORED | IS_HEAP)) || dbparm.bNewDB) {
            // Live storage of the current definition.
            c->src = Db_storage(pidx);
            c->bkind = d.base_kind;
            c->esize = d.elem_size;
            for (int k = 0; k < 3; k++) c->dim[k] = (uint16_t)Db_dim_size(d, k);
        } else {
            c->src = sram + r.addr;
            c->bkind = r.is & 7;
            c->esize = r.esize;
            for (int k = 0; k < 3; k++) c->dim[k] = r.dim[k];
        }
        c->nelem = (int32_t)c->dim[0] * c->dim[1] * c->dim[2];
        c->ndims = c->dim[2] > 1 ? 3 : c->dim[1] > 1 ? 2 : c->dim[0] > 1 ? 1 : 0;
        c->kind = Value_kind(c->bkind);
        c->is_array = c->bkind == BK_ARRAY;
        return true;
    }
}

static void Write_record_head(Db_stream_ctx* c) {
    const int pnum = c->rec_pnum;
    const int diff = pnum - c->pnum;
    uint8_t nib = 0;
    if (c->ndims > 0) {
        uint16_t t[3] = {c->dim[0], (uint16_t)(c->ndims > 1 ? c->dim[1] : 0), (uint16_t)(c->ndims > 2 ? c->dim[2] : 0)};
        int k = 0;
        for (; k < c->ntuples; k++)
            if (std::memcmp(c->tuples[k], t, sizeof t) == 0) break;
        if (k < c->ntuples) {
            nib = (uint8_t)(4 + k);
            std::memmove(c->tuples[1], c->tuples[0], sizeof c->tuples[0] * k);
            std::memcpy(c->tuples[0], t, sizeof t);
            c->dim_written = 0;
        } else {
            nib = (uint8_t)c->ndims;
            const int keep = c->ntuples < STREAM_MAX_TUPLES ? c->ntuples : STREAM_MAX_TUPLES - 1;
            std::memmove(c->tuples[1], c->tuples[0], sizeof c->tuples[0] * keep);
            std::memcpy(c->tuples[0], t, sizeof t);
            c->ntuples = keep + 1;
            c->dim_written = c->ndims;
        }
    } else {
        c->dim_written = 0;
    }
    const uint8_t kb = (uint8_t)((c->kind << 4) | nib);
    if (diff == 1) {
        Out(c, 0x40 | kb);
    } else if (diff == 2) {
        Out(c, 0x80 | kb);
    } else if (diff >= 3 && diff <= 255) {
        Out(c, kb);
        Out(c, (uint8_t)diff);
    } else {
        Out(c, 0xC0 | kb);
        Out(c, (uint8_t)(pnum >> 8));
        Out(c, (uint8_t)pnum);
    }
    c->pnum = pnum;
    c->width = 1;
    c->dims_done = 0;
}

// The field description of a record parameter; nullptr for any other base kind, whose descriptor
// (an option list, say) is no record description.
static const Arr_desc* Record_fields(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    return d.base_kind == BK_ARRAY ? static_cast<const Arr_desc*>(d.descriptor) : nullptr;
}

// The element's bytes in stream form (zero-filled to 63): a text up to esize - 1 characters; an
// array with its fields turned big-endian.
static void Element_stream_form(Db_stream_ctx* c, uint8_t* out) {
    std::memset(out, 0, DB_MAX_ELEM_SIZE);
    const int es = c->esize;
    const uint8_t* p = c->src + (size_t)c->elem * es;
    if (c->mode == 5) {
        // Pass-through values are in stream form already.
        if (c->bkind == BK_TEXT) {
            for (int i = 0; i < es - 1 && p[i]; i++) out[i] = p[i];
        } else {
            std::memcpy(out, p, es);
        }
        return;
    }
    if (c->bkind == BK_TEXT) {
        for (int i = 0; i < es - 1 && p[i]; i++) out[i] = p[i];
    } else {
        std::memcpy(out, p, es);
        // A stored row may claim the record kind for a parameter defined otherwise: its bytes
        // then go as they stand.
        const Arr_desc* ad = Record_fields(c->pidx);
        if (ad && c->esize == Parm_defs[c->pidx].elem_size) Swap_arr_flds(out, ad, es);
    }
}

// First element at or after `from` whose stored bytes differ from those of element from - 1
// (elements of es bytes, n of them; ES the element size when known at compile time, else 0).
// Equal bytes are equal values, so the elements skipped are repeats of the value just written.
template <int ES>
static inline int32_t Run_end(const uint8_t* src, int es_rt, int32_t from, int32_t n) {
    const int es = ES ? ES : es_rt;
    if (from >= n) return from;
    const uint8_t* const p = src + (size_t)(from - 1) * es;
    // Most runs in a populated image end at once: the next element is looked at first.
    if (std::memcmp(p + es, p, ES ? ES : (size_t)es) != 0) return from;
    if (ES) {
        // Short runs (most of a populated image's) end within a few elements looked at one by one.
        for (int32_t k = from + 1; k < from + 8; k++)
            if (k >= n || std::memcmp(src + (size_t)k * ES, p, ES) != 0) return k;
    }
    // Every element of a slice equals element f - 1 exactly when the slice's bytes equal the
    // bytes one element before them.  Slices grow while they match (a default row is a few
    // compares); after one that fails they start small again, and the element loop below finds
    // the first differing element in a small slice that fails.
    int32_t f = ES ? from + 8 : from + 1;
    constexpr size_t SMALL = 64;
    size_t slice = SMALL;
    for (;;) {
        int32_t per = (int32_t)(slice / es);
        if (per < 1) per = 1;
        if (per > n - f) per = n - f;
        if (per <= 0) break;
        if (std::memcmp(src + (size_t)f * es, src + (size_t)(f - 1) * es, (size_t)per * es) == 0) {
            f += per;
            if (slice < 65536) slice *= 2;
        } else if (slice > SMALL) {
            slice = SMALL;
        } else {
            break;
        }
    }
    while (f < n && std::memcmp(src + (size_t)f * es, p, ES ? ES : (size_t)es) == 0) f++;
    return f;
}

#if defined(__SSE2__)
// Bit k * ES is set for each element k of the 16 bytes at p (elements of ES bytes) whose bytes
// differ from those of the element before it; the ES bytes before p are read.
template <int ES>
[[gnu::always_inline]] static inline uint32_t Change_bits(const uint8_t* p) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - ES));
    uint32_t m = ~(uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) & 0xFFFFu;
    if (ES == 2) m = (m | m >> 1) & 0x5555u;
    if (ES == 4) {
        m |= m >> 1;
        m |= m >> 2;
        m &= 0x1111u;
    }
    return m;
}
#endif

// The number loop for one storage class and element size (BK < 0: any, read through the
// general element reader).  Returns the next element; stops early when the block is full.
template <int BK, int ES>
static int32_t Encode_stored(Coder_regs& regs, const uint8_t* src, int bk_rt, int es_rt, int32_t e, int32_t n,
                             int32_t blen) {
    // A local copy, kept in registers: the bytes written through buf could alias the caller's.
    Coder_regs r = regs;
    const int es = ES ? ES : es_rt;
    const int bk = BK >= 0 ? BK : bk_rt;
    const bool byte = bk == BK_BYTE;   // byte records carry raw values, the others differences
    while (e < n) {
        if (r.pos >= blen) break;
#if defined(__SSE2__)
        if constexpr (ES == 1 || ES == 2 || ES == 4) {
            // Up to sixty-four bytes at a time: the elements that differ from the one before them
            // are found at once, sixteen bytes per compare, and only they are coded; the others
            // add to the repeat count.  The value the coder holds is always that of the element
            // before (once past the first).  The loop over the changed elements ends where the
            // data says, which no predictor foresees: one pass over sixty-four bytes meets that end
            // a quarter as often as one over sixteen.
            constexpr int32_t per16 = 16 / ES;
            if (e > 0 && e + per16 <= n) {
                const uint8_t* const p = src + (size_t)e * ES;
                const int32_t groups = std::min<int32_t>(4, (n - e) / per16);
                const int32_t per = groups * per16;
                uint64_t m = Change_bits<ES>(p);
                for (int32_t g = 1; g < groups; g++) m |= (uint64_t)Change_bits<ES>(p + 16 * g) << (16 * g);
                int32_t k0 = 0;   // first element of the bytes compared not yet counted or coded
                bool full = false;
                while (m) {
                    const int32_t k = std::countr_zero(m) / ES;
                    r.pend += (uint32_t)(k - k0);
                    k0 = k;
                    if (r.pos >= blen) {
                        full = true;
                        break;
                    }
                    m &= m - 1;
                    const int32_t v = Db_load_elem(p + (size_t)k * ES, bk, ES);
                    if (!byte) Put_num_change(r, v);
                    else if (r.width == 1) Put_byte_change(r, (uint32_t)v & 0xFF);
                    else Put_raw(&r, (uint32_t)v & 0xFF);
                    k0 = k + 1;
                }
                if (full) {
                    e += k0;
                    break;
                }
                r.pend += (uint32_t)(per - k0);
                e += per;
                continue;
            }
        }
#endif
        const int32_t v = Db_load_elem(src + (size_t)e * es, bk, es);
        const uint32_t u = byte ? (uint32_t)v & 0xFF : (uint32_t)v;
        if (u == r.cur) {
            // Repeats of the current value: this element and every one after it with its bytes.
            const int32_t f = Run_end<ES>(src, es, e + 1, n);
            r.pend += (uint32_t)(f - e);
            e = f;
            continue;
        }
        if (byte) Put_raw(&r, u);
        else Put_num(&r, v);
        e++;
    }
    regs = r;
    return e;
}

// The vector loops below are used where the processor has them, unless this is cleared (the
// tests clear it to run the plain loops on the same data).
bool Img_save_vector_loops = true;

#if defined(IMG_BYTE_SHUFFLE)
#include <immintrin.h>

// Byte records, sixteen elements at a time, in two halves of eight.  Once the repeats before the
// first element of a half that changes are written, the codes of the rest of the eight depend
// only on which of them change, and on which of the values written need their escape: a table
// gives, for each pattern of changes, the byte shuffle that builds the codes from the eight
// values and the constants 126, 125, 2..7 (the repeat codes and the only counts eight elements
// can leave), the number of bytes and the repeats left pending at the end; a second table, for
// each pattern of code bytes that are values needing the escape, the shuffle that puts 127
// before each of them.  (Pattern 0, nothing changes, writes nothing.)
struct Byte_half_tables {
    uint8_t shuffle[256][16];
    uint8_t len[256], trail[256];
};
constexpr Byte_half_tables Make_byte_halves() {
    Byte_half_tables t{};
    for (int m = 0; m < 256; m++) {
        for (uint8_t& x : t.shuffle[m]) x = 0x80;
        if (!m) continue;
        int len = 0, run = 0, k = std::countr_zero((unsigned)m);
        for (; k < 8; k++) {
            if (!(m >> k & 1)) {
                run++;
                continue;
            }
            if (run == 1) t.shuffle[m][len++] = 8;                 // 126
            if (run >= 2) {
                t.shuffle[m][len++] = 9;                           // 125
                t.shuffle[m][len++] = (uint8_t)(8 + run);          // the count
            }
            t.shuffle[m][len++] = (uint8_t)k;
            run = 0;
        }
        t.len[m] = (uint8_t)len;
        t.trail[m] = (uint8_t)run;
    }
    return t;
}
alignas(64) constexpr Byte_half_tables Byte_halves = Make_byte_halves();

// Bit j of the index: code byte j (of at most eight) is a value that needs its escape.  The
// shuffle takes the escape from byte 15 of its source.
struct Byte_escape_tables {
    uint8_t shuffle[256][16];
    uint8_t added[256];
};
constexpr Byte_escape_tables Make_byte_escapes() {
    Byte_escape_tables t{};
    for (int x = 0; x < 256; x++) {
        int len = 0;
        for (int j = 0; j < 8; j++) {
            if (x >> j & 1) t.shuffle[x][len++] = 15;
            t.shuffle[x][len++] = (uint8_t)j;
        }
        for (; len < 16; len++) t.shuffle[x][len] = 0x80;
        t.added[x] = (uint8_t)std::popcount((unsigned)x);
    }
    return t;
}
alignas(64) constexpr Byte_escape_tables Byte_escapes = Make_byte_escapes();

// The codes of n pending repeats (n <= 255), as the two bytes to write and, above them, how many
// of them count: none, 126, or 125 and the count.
constexpr std::array<uint32_t, 256> Make_short_counts() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 1; n < 256; n++) t[n] = n == 1 ? (1u << 16 | 126u) : (2u << 16 | n << 8 | 125u);
    return t;
}
constexpr std::array<uint32_t, 256> Short_counts = Make_short_counts();

// The byte loop on processors with the byte shuffle.  The value the coder holds is always that of
// the element before (0 before the first), so the sixteen elements are compared with the same
// sixteen moved up by one and that value put first: the record's first element and its last
// partial sixteen (read through a copy) go the same way as the others.  Each sixteen starts at
// least 44 bytes below the block length and writes at most that many (per half a long repeat
// count and sixteen bytes); nearer the block's end the general loop takes over, which stops at it.
[[gnu::target("ssse3")]] static int32_t Encode_bytes_shuffled(Coder_regs& regs, const uint8_t* src, int32_t e,
                                                               int32_t n, int32_t blen) {
    constexpr intptr_t MOST = 2 * (6 + 16);
    // A byte record's values keep the width at 1; the general loop takes any other.
    if (regs.width != 1) return Encode_stored<BK_BYTE, 1>(regs, src, BK_BYTE, 1, e, n, blen);
    Coder_regs r = regs;
    const __m128i consts = _mm_setr_epi8(126, 125, 2, 3, 4, 5, 6, 7, 126, 125, 2, 3, 4, 5, 6, 7);
    const __m128i esc_byte = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 127);
    const __m128i zero = _mm_setzero_si128();
    while (e < n) {
        if (r.pos >= blen) break;
        const int32_t valid = std::min<int32_t>(16, n - e);
        if (r.pos + MOST > blen) {
            regs = r;
            const int32_t to = e + valid;
            e = Encode_stored<BK_BYTE, 1>(regs, src, BK_BYTE, 1, e, to, blen);
            r = regs;
            if (e < to) break;
            continue;
        }
        const uint8_t* const p = src + e;
        __m128i v;
        if (valid == 16) {
            v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        } else {
            alignas(16) uint8_t t[16] = {};
            std::memcpy(t, p, (size_t)valid);
            v = _mm_load_si128(reinterpret_cast<const __m128i*>(t));
        }
        const __m128i before = _mm_or_si128(_mm_slli_si128(v, 1), _mm_cvtsi32_si128((int)r.cur));
        const uint32_t m = ~(uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, before)) & ((1u << valid) - 1);
        e += valid;
        if (!m) {
            // A run: to its end at once.
            r.pend += (uint32_t)valid;
            const int32_t f = Run_end<1>(src, 1, e, n);
            r.pend += (uint32_t)(f - e);
            e = f;
            continue;
        }
        // 0xFF for each value that could be read as a code (121..127).
        const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8(121));
        const __m128i esc = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(6)), t);
        uint8_t* const b = r.buf;
        // A repeat count before the first change too long for the two-byte code is written here;
        // the count then goes on from minus the elements before the change, to reach 0 at it.
        if (const uint32_t first = (uint32_t)std::countr_zero(m); r.pend + first > 255) [[unlikely]] {
            r.pos = Count_codes(b, r.pos, r.pend + first, 126);
            r.pend = 0u - first;
        }
        for (int h = 0; h < 2; h++) {
            const uint32_t mh = m >> (8 * h) & 0xFF;
            // The repeats before the half's first change (all eight when none changes).
            const uint32_t lead = r.pend + (uint32_t)std::countr_zero(mh | 0x100);
            const uint32_t rc = Short_counts[mh ? lead : 0];
            const uint16_t rc_bytes = (uint16_t)rc;
            std::memcpy(b + r.pos, &rc_bytes, 2);
            r.pos += rc >> 16;
            const __m128i ctl = _mm_load_si128(reinterpret_cast<const __m128i*>(Byte_halves.shuffle[mh]));
            const __m128i vals = h ? _mm_unpackhi_epi64(v, consts) : _mm_unpacklo_epi64(v, consts);
            const __m128i codes = _mm_shuffle_epi8(vals, ctl);
            // Which code bytes are values needing the escape: the same shuffle of their marks.
            const __m128i escs = h ? _mm_unpackhi_epi64(esc, zero) : _mm_unpacklo_epi64(esc, zero);
            const uint32_t x = (uint32_t)_mm_movemask_epi8(_mm_shuffle_epi8(escs, ctl));
            const __m128i ins = _mm_load_si128(reinterpret_cast<const __m128i*>(Byte_escapes.shuffle[x]));
            const __m128i out = _mm_shuffle_epi8(_mm_or_si128(codes, esc_byte), ins);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(b + r.pos), out);
            r.pos += Byte_halves.len[mh] + Byte_escapes.added[x];
            r.pend = mh ? Byte_halves.trail[mh] : lead;
        }
        // Lanes past the record's end counted as repeats.
        r.pend -= (uint32_t)(16 - valid);
        r.cur = src[e - 1];
    }
    regs = r;
    return e;
}

// Number records of 2- and 4-byte elements, eight at a time, on processors with 256-bit integer
// vectors.  The codes of an element that differs from the one before it (the repeats pending
// before it, the width code when its difference's width is not that of the last difference
// written, the escape, the difference's bytes) follow from the element, the one before it, how
// many unchanged ones stand before it and the width of the last changed one before it: all in
// the data, none in the output written so far.  So the codes of the eight are built together,
// each as at most eight bytes and their count, and only the output position runs from one
// changed element to the next: one store and one add each.  (In a populated image values and
// widths follow no pattern: the loops of the plain coder mispredict on them, these do not branch
// on them.)
template <int BK, int ES>
[[gnu::target("avx2,bmi,bmi2"), gnu::always_inline]] static inline __m256i Load_eight(const uint8_t* p) {
    if constexpr (ES == 4) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    } else {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return BK == BK_WORD ? _mm256_cvtepu16_epi32(x) : _mm256_cvtepi16_epi32(x);
    }
}

// For each pattern of changes among eight elements, the last changed one before each (-1: none).
constexpr std::array<std::array<int8_t, 8>, 256> Make_changed_before() {
    std::array<std::array<int8_t, 8>, 256> t{};
    for (int m = 0; m < 256; m++) {
        int last = -1;
        for (int k = 0; k < 8; k++) {
            t[(size_t)m][(size_t)k] = (int8_t)last;
            if (m >> k & 1) last = k;
        }
    }
    return t;
}
alignas(64) constexpr std::array<std::array<int8_t, 8>, 256> Changed_before = Make_changed_before();

template <int BK, int ES>
[[gnu::target("avx2,bmi,bmi2")]] static int32_t Encode_numbers_wide(Coder_regs& regs, const uint8_t* src, int32_t e,
                                                                    int32_t n, int32_t blen) {
    // A group writes at most a long repeat count and eight times eight bytes.
    constexpr intptr_t MOST = 6 + 8 * 8;
    Coder_regs r = regs;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i up1 = _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6);
    const __m256i bswap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
                                           3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1);
    alignas(32) uint64_t tok[8];
    alignas(32) uint32_t len[8], wid[8];
    while (e < n) {
        if (r.pos >= blen) break;
        const int32_t valid = std::min<int32_t>(8, n - e);
        if (r.pos + MOST > blen) {
            // Near the block's end: the general loop, which stops at it.
            regs = r;
            const int32_t to = e + valid;
            e = Encode_stored<BK, ES>(regs, src, BK, ES, e, to, blen);
            r = regs;
            if (e < to) break;
            continue;
        }
        const uint8_t* const p = src + (size_t)e * ES;
        __m256i v;
        if (valid == 8) {
            v = Load_eight<BK, ES>(p);
        } else {
            alignas(32) uint8_t t[32] = {};
            std::memcpy(t, p, (size_t)valid * ES);
            v = Load_eight<BK, ES>(t);
        }
        // Each element's difference from the one before (the first: from the value held).
        const __m256i before =
            _mm256_blend_epi32(_mm256_permutevar8x32_epi32(v, up1), _mm256_set1_epi32((int)r.cur), 1);
        const __m256i d = _mm256_sub_epi32(v, before);
        const __m256i same = _mm256_cmpeq_epi32(d, zero);
        const uint32_t m = ~(uint32_t)_mm256_movemask_ps(_mm256_castsi256_ps(same)) & ((1u << valid) - 1);
        e += valid;
        if (!m) {
            r.pend += (uint32_t)valid;
            const int32_t f = Run_end<ES>(src, ES, e, n);
            r.pend += (uint32_t)(f - e);
            e = f;
            continue;
        }
        // The repeats before the first change count those pending; a count too long for the
        // two-byte code is written here, before the group's codes.
        const int32_t first = std::countr_zero(m);
        int32_t pending = (int32_t)r.pend;
        if (r.pend + (uint32_t)first > 255) {
            r.pos = Count_codes(r.buf, r.pos, r.pend + (uint32_t)first, 126);
            pending = -first;
        }
        // The last changed lane before each (-1: none, the repeats and the width before the
        // group's), and the repeats between.
        const __m256i prev =
            _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Changed_before[m].data())));
        const __m256i none = _mm256_cmpgt_epi32(zero, prev);
        const __m256i run = _mm256_add_epi32(_mm256_add_epi32(_mm256_sub_epi32(lane, prev), ones),
                                             _mm256_and_si256(none, _mm256_set1_epi32(pending)));
        // Width: fits1, fits2 are -1 where the difference fits a signed byte, word.
        const __m256i fits1 = _mm256_cmpeq_epi32(_mm256_srai_epi32(_mm256_slli_epi32(d, 24), 24), d);
        const __m256i fits2 = _mm256_cmpeq_epi32(_mm256_srai_epi32(_mm256_slli_epi32(d, 16), 16), d);
        const __m256i s = _mm256_add_epi32(fits1, _mm256_add_epi32(fits2, fits2));   // -3, -2, 0
        const __m256i w = _mm256_sub_epi32(s, _mm256_slli_epi32(ones, 2));             // 1, 2, 4
        const __m256i code =
            _mm256_add_epi32(_mm256_set1_epi32(121), _mm256_sub_epi32(zero, _mm256_add_epi32(fits1, fits2)));
        // The difference's w bytes on top, then in stream order from the lowest byte.
        const __m256i x = _mm256_sllv_epi32(d, _mm256_slli_epi32(_mm256_sub_epi32(zero, s), 3));
        const __m256i top = _mm256_sub_epi32(_mm256_srli_epi32(x, 24), _mm256_set1_epi32(121));
        const __m256i esc = _mm256_cmpeq_epi32(_mm256_min_epu32(top, _mm256_set1_epi32(6)), top);
        const __m256i val = _mm256_shuffle_epi8(x, bswap);
        // The width code where the width is not that of the last changed element before.
        const __m256i wprev =
            _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(w, prev), _mm256_set1_epi32(r.width), none);
        const __m256i wc = _mm256_xor_si256(_mm256_cmpeq_epi32(w, wprev), ones);
        // The codes before the value: the repeats (126; 125 and the count), the width code, 127.
        const __m256i run1 = _mm256_cmpgt_epi32(run, zero);
        const __m256i run2 = _mm256_cmpgt_epi32(run, _mm256_srli_epi32(ones, 31));
        const __m256i count = _mm256_and_si256(_mm256_slli_epi32(run, 8), run2);
        __m256i pre = _mm256_and_si256(_mm256_or_si256(_mm256_add_epi32(_mm256_set1_epi32(126), run2), count), run1);
        __m256i plen = _mm256_sub_epi32(zero, _mm256_add_epi32(run1, run2));
        pre = _mm256_or_si256(pre, _mm256_sllv_epi32(_mm256_and_si256(code, wc), _mm256_slli_epi32(plen, 3)));
        plen = _mm256_sub_epi32(plen, wc);
        pre = _mm256_or_si256(pre, _mm256_sllv_epi32(_mm256_srli_epi32(esc, 25), _mm256_slli_epi32(plen, 3)));
        plen = _mm256_sub_epi32(plen, esc);
        // The unchanged elements' codes have no length: every lane is stored, in order.
        __m256i lens = _mm256_andnot_si256(same, _mm256_add_epi32(plen, w));
        if (valid < 8) lens = _mm256_and_si256(lens, _mm256_cmpgt_epi32(_mm256_set1_epi32(valid), lane));
        _mm256_store_si256(reinterpret_cast<__m256i*>(len), lens);
        _mm256_store_si256(reinterpret_cast<__m256i*>(wid), w);
        // Each lane's codes as one 64-bit number, first byte lowest: the value above the plen bytes
        // before it.  The bytes before go on top of the lane's low half, the value into its high
        // half, and the whole moves down by what the bytes before leave empty.  (The unpacks
        // take lanes 0, 1, 4, 5, then 2, 3, 6, 7.)
        const __m256i room = _mm256_sub_epi32(_mm256_set1_epi32(32), _mm256_slli_epi32(plen, 3));
        const __m256i high = _mm256_sllv_epi32(pre, room);
        _mm256_store_si256(reinterpret_cast<__m256i*>(tok),
                           _mm256_srlv_epi64(_mm256_unpacklo_epi32(high, val), _mm256_unpacklo_epi32(room, zero)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(tok + 4),
                           _mm256_srlv_epi64(_mm256_unpackhi_epi32(high, val), _mm256_unpackhi_epi32(room, zero)));
        uint8_t* const b = r.buf;
        intptr_t pos = r.pos;
        constexpr int at[8] = {0, 1, 4, 5, 2, 3, 6, 7};
        for (int k = 0; k < 8; k++) {
            std::memcpy(b + pos, &tok[at[k]], 8);
            pos += len[k];
        }
        r.pos = pos;
        const int lastk = 31 - std::countl_zero(m);
        r.width = (int32_t)wid[lastk];
        r.pend = (uint32_t)(valid - 1 - lastk);
        r.cur = (uint32_t)Db_load_elem(src + (size_t)(e - 1) * ES, BK, ES);
    }
    regs = r;
    return e;
}

// (Before it is set, the plain loops do the work.)
const bool have_wide_numbers = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}();
#endif

// Encodes the values of a number record from c->elem on; false when the block filled first.
static bool Encode_numbers(Db_stream_ctx* c) {
    const int32_t n = c->nelem;
    int32_t e = c->elem;
    const int32_t blen = c->blen;
    Coder_regs r(c);
    if (c->mode == 5) {
        for (; e < n; e++) {
            if (r.pos >= blen) break;
            int32_t v;
            std::memcpy(&v, c->src + (size_t)e * 4, 4);
            if (c->kind == 0) Put_raw(&r, (uint32_t)v & 0xFF);
            else Put_num(&r, v);
        }
        r.Store(c);
        c->elem = e;
        return e >= n;
    }
    const uint8_t* const src = c->src;
    const int es = c->esize, bk = c->bkind;
    if (!src) {
        // Every element the definition's default.
        const int32_t dflt = Parm_defs[c->pidx < 0 ? 0 : c->pidx].dflt;
        const bool byte = c->kind == 0;
        const uint32_t u = byte ? (uint32_t)dflt & 0xFF : (uint32_t)dflt;
        if (e < n && r.pos < blen && u != r.cur) {
            if (byte) Put_raw(&r, u);
            else Put_num(&r, dflt);
            e++;
        }
        if (e < n && r.pos < blen) {
            r.pend += (uint32_t)(n - e);
            e = n;
        }
    } else if (bk == BK_BYTE && es == 1) {
#if defined(IMG_BYTE_SHUFFLE)
        if (have_byte_shuffle && Img_save_vector_loops) e = Encode_bytes_shuffled(r, src, e, n, blen);
        else
#endif
            e = Encode_stored<BK_BYTE, 1>(r, src, bk, es, e, n, blen);
    } else if ((bk == BK_WORD || bk == BK_SWORD || bk == BK_FLOAT) && es == 2) {
#if defined(IMG_BYTE_SHUFFLE)
        if (have_wide_numbers && Img_save_vector_loops) {
            e = bk == BK_WORD    ? Encode_numbers_wide<BK_WORD, 2>(r, src, e, n, blen)
                : bk == BK_SWORD ? Encode_numbers_wide<BK_SWORD, 2>(r, src, e, n, blen)
                                 : Encode_numbers_wide<BK_FLOAT, 2>(r, src, e, n, blen);
        } else
#endif
            e = bk == BK_WORD    ? Encode_stored<BK_WORD, 2>(r, src, bk, es, e, n, blen)
                : bk == BK_SWORD ? Encode_stored<BK_SWORD, 2>(r, src, bk, es, e, n, blen)
                                 : Encode_stored<BK_FLOAT, 2>(r, src, bk, es, e, n, blen);
    } else if ((bk == BK_INT || bk == BK_FLOAT) && es == 4) {
        // The same four bytes.
#if defined(IMG_BYTE_SHUFFLE)
        if (have_wide_numbers && Img_save_vector_loops) e = Encode_numbers_wide<BK_INT, 4>(r, src, e, n, blen);
        else
#endif
            e = Encode_stored<BK_INT, 4>(r, src, bk, es, e, n, blen);
    } else {
        e = Encode_stored<-1, 0>(r, src, bk, es, e, n, blen);
    }
    r.Store(c);
    c->elem = e;
    return e >= n;
}

int Db_save_next(Db_stream_ctx* c) {
    if (c->state < 10 || c->state > 14) return CRITER;
    // Bytes written past the block length by the last item move to the buffer's start.
    if (c->pos >= c->blen) {
        const int extra = c->pos - c->blen;
        std::memmove(c->buf, c->buf + c->blen, extra);
        c->pos = extra;
    }
    for (;;) {
        switch (c->state) {
        case 13: {
            c->pnum = 999;
            c->ntuples = 0;
            c->cur = 0;
            if (c->mode == 5) {
                std::memcpy(c->buf, c->item->values, STREAM_HDR_LEN);
                c->pos = STREAM_HDR_LEN;
                c->state = 11;
                return 99;
            }
            Clock_rec clk;
            Get_clock(&clk);
            Out(c, c->scheme);
            Out(c, (uint8_t)c->mode);
            Out(c, (uint8_t)(c->count >> 8));
            Out(c, (uint8_t)c->count);
            for (int s = 24; s >= 0; s -= 8) Out(c, (uint8_t)((uint32_t)c->ver_ext >> s));
            Out(c, clk.month);
            Out(c, clk.day);
            Out(c, (uint8_t)(clk.year % 100));
            Out(c, clk.hour);
            Out(c, clk.minute);
            c->state = 11;
            break;
        }
        case 11:
            if (c->pos >= c->blen) return 0;
            if (c->remaining <= 0 || !Next_candidate(c)) {
                Out(c, 0);
                Out(c, 0);
                c->state = 14;
                break;
            }
            Write_record_head(c);
            c->state = 12;
            break;
        case 12: {
            const int hdr_vals = c->dim_written + (c->kind == 3 ? (c->is_array ? 2 : 1) : 0);
            while (c->dims_done < hdr_vals) {
                if (c->pos >= c->blen) return 0;
                const int i = c->dims_done++;
                uint32_t v;
                if (i < c->dim_written) v = c->dim[c->dim_written - 1 - i];
                else if (c->is_array && i == c->dim_written) v = 0;
                else v = c->esize;
                Put_raw(c, v);
            }
            if (c->pos >= c->blen) return 0;
            Flush_rep(c);
            c->width = 1;
            c->cur = 0;
            c->elem = 0;
            c->sub = -1;
            c->state = 10;
            break;
        }
        case 10:
            if (c->kind != 3) {
                if (!Encode_numbers(c)) return 0;
                if (c->pos >= c->blen) return 0;
                Flush_rep(c);
            } else {
                if (c->elem == 0 && c->sub < 0) {
                    // A row whose elements all have the bytes of its first (an empty text list,
                    // say) is its first element and one repeat count: found by one compare.
                    const size_t es = c->esize;
                    c->rest_repeat = c->mode != 5 && c->src && c->nelem > 1 &&
                                     std::memcmp(c->src + es, c->src, (size_t)(c->nelem - 1) * es) == 0;
                }
                while (c->elem < c->nelem) {
                    if (c->pos >= c->blen) return 0;
                    if (c->sub < 0 && c->elem > 0 && c->rest_repeat) {
                        c->pend_elem += (uint32_t)(c->nelem - c->elem);
                        c->elem = c->nelem;
                        break;
                    }
                    if (c->sub < 0) {
                        Element_stream_form(c, c->elem_buf);
                        if (std::memcmp(c->elem_buf, c->prev, DB_MAX_ELEM_SIZE) == 0) {
                            c->pend_elem++;
                            c->elem++;
                            continue;
                        }
                        Flush_elem_rep(c);
                        std::memcpy(c->prev, c->elem_buf, DB_MAX_ELEM_SIZE);
                        c->sub = 0;
                        continue;
                    }
                    const int maxc = c->is_array ? c->esize : c->esize - 1;
                    const bool more = c->sub < maxc && (c->is_array || c->elem_buf[c->sub] != 0);
                    if (more) {
                        Put_raw(c, c->elem_buf[c->sub++]);
                        continue;
                    }
                    Flush_rep(c);
                    if (!c->is_array && c->sub < maxc) Out(c, 0);
                    c->sub = -1;
                    c->elem++;
                }
                if (c->pos >= c->blen) return 0;
                Flush_elem_rep(c);
            }
            c->remaining--;
            c->count_written++;
            c->state = 11;
            if (c->mode == 5) return 99;
            break;
        case 14:
            if (c->pos >= c->blen) return 0;
            c->mark = c->pos;
            c->state = 15;
            return 1;
        default:
            return CRITER;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Decoder
// ---------------------------------------------------------------------------------------------
namespace {
constexpr int R_OK = 0, R_CARRY = 1, R_ERR = 2;
constexpr int32_t MAX_STREAM_ELEMS = (int32_t)SRAM_SIZE;

// The token readers work on the context itself or on a local copy of its reader fields (buf,
// pos, avail, blen, limit, nelem, cur, pend, width) that a value loop keeps in registers.
template <class S>
bool Final_block(const S* c) { return c->avail < c->blen; }

// At a token boundary: R_CARRY when the rest of a full block must be carried over.
template <class S>
int Boundary(S* c) {
    if (!Final_block(c) && c->pos >= c->limit) return R_CARRY;
    return R_OK;
}

// One byte of the stream, or -1 past the data present.
template <class S>
int Byte(S* c) {
    if (c->pos >= c->avail) return -1;
    return c->buf[c->pos++];
}

// Reads `w` bytes big-endian; false past the data.
template <class S>
bool Bytes(S* c, int w, uint32_t* v) {
    uint32_t x = 0;
    for (int i = 0; i < w; i++) {
        int b = Byte(c);
        if (b < 0) return false;
        x = (x << 8) | (uint32_t)b;
    }
    *v = x;
    return true;
}

// The repeat count after 124 (or the element-repeat count after 121): two bytes, or under the
// large-count rule four bytes beginning at the second of them.
template <class S>
bool Long_count(S* c, uint32_t* n) {
    const int save = c->pos;
    uint32_t two;
    if (!Bytes(c, 2, &two)) return false;
    if (two == 31744 && c->nelem > 65535) {
        const int after = c->pos;
        c->pos = save + 1;
        uint32_t four;
        if (Bytes(c, 4, &four) && four > 65535 && four <= (uint32_t)c->nelem) {
            *n = four;
            return true;
        }
        c->pos = after;
    }
    *n = two;
    return true;
}

// Value width after each width code (121: 4, 122: 2, 123: 1); 0 for every other byte.
constexpr struct Width_codes {
    uint8_t w[256];
    constexpr Width_codes() : w{} {
        w[121] = 4;
        w[122] = 2;
        w[123] = 1;
    }
} kWidthCode;

// Next value of a value sequence: raw (diff false) or difference-coded.  `room` bounds the repeat
// count a token may announce (values still expected).
template <class S>
int Next_value(S* c, bool diff, uint32_t room, uint32_t* out) {
    if (c->pend > 0) {
        c->pend--;
        *out = c->cur;
        return R_OK;
    }
    if (Boundary(c) == R_CARRY) return R_CARRY;
    if (c->avail - c->pos >= 16) {
        // Fast path with the bytes of any value token present: width codes, a one-byte repeat
        // count and values are read without a check per byte; a long count goes the slow way.
        const uint8_t* const start = c->buf + c->pos;
        const uint8_t* q = start;
        int width = c->width;
        for (int guard = 0; guard < 4; guard++) {
            uint32_t b = *q++;
            if (b >= 121 && b <= 123) {
                width = b == 121 ? 4 : b == 122 ? 2 : 1;
                continue;
            }
            if (b == 124) break;
            if (b == 125 || b == 126) {
                const uint32_t n = b == 126 ? 1 : *q++;
                if (n == 0 || n > room) return R_ERR;
                c->width = width;
                c->pos += (int)(q - start);
                c->pend = n - 1;
                *out = c->cur;
                return R_OK;
            }
            if (b == 127) b = *q++;
            uint32_t v = b;
            for (int i = 1; i < width; i++) v = (v << 8) | *q++;
            if (diff) {
                const int32_t d = width == 1 ? (int8_t)v : width == 2 ? (int16_t)v : (int32_t)v;
                c->cur = c->cur + (uint32_t)d;
            } else {
                c->cur = v;
            }
            c->width = width;
            c->pos += (int)(q - start);
            *out = c->cur;
            return R_OK;
        }
        // A long count, or more width codes than a token has: decoded byte by byte below.
    }
    for (int guard = 0; guard < 4; guard++) {
        int b = Byte(c);
        if (b < 0) return R_ERR;
        uint32_t n = 0;
        switch (b) {
        case 121: c->width = 4; continue;
        case 122: c->width = 2; continue;
        case 123: c->width = 1; continue;
        case 124: if (!Long_count(c, &n)) return R_ERR; break;
        case 125: { int x = Byte(c); if (x < 0) return R_ERR; n = (uint32_t)x; break; }
        case 126: n = 1; break;
        case 127: b = Byte(c); if (b < 0) return R_ERR; [[fallthrough]];
        default: {
            uint32_t v = (uint32_t)b;
            for (int i = 1; i < c->width; i++) {
                int x = Byte(c);
                if (x < 0) return R_ERR;
                v = (v << 8) | (uint32_t)x;
            }
            if (diff) {
                int32_t d = c->width == 1 ? (int8_t)v : c->width == 2 ? (int16_t)v : (int32_t)v;
                c->cur = c->cur + (uint32_t)d;
            } else {
                c->cur = v;
            }
            *out = c->cur;
            return R_OK;
        }
        }
        // A repeat of the current value.
        if (n == 0 || n > room) return R_ERR;
        c->pend = n - 1;
        *out = c->cur;
        return R_OK;
    }
    return R_ERR;
}

// A token's first byte that starts a value of the width in force, not escaped.
[[gnu::always_inline]] inline bool Plain_value_token(uint32_t b) { return b - 121u >= 7u; }

// The value at q, its width bytes the most significant first: the current value plus that
// difference (diff), or the value itself.  Reads four bytes.
[[gnu::always_inline]] inline uint32_t Plain_value(const uint8_t* q, int32_t width, uint32_t cur, bool diff) {
    const uint32_t x = ((uint32_t)q[0] << 24) | ((uint32_t)q[1] << 16) | ((uint32_t)q[2] << 8) | q[3];
    const int sh = 32 - 8 * width;
    const uint32_t raw = x >> sh;
    return diff ? cur + (uint32_t)((int32_t)(raw << sh) >> sh) : raw;
}

// One token at pos with at least 16 bytes present, read for the tight value loops: an optional
// width code (read on its own), a value (escaped or not), or a repeat count of one byte (125) or
// none (126).  Updates pos, width and cur, and returns the elements the token gives (0 for a width
// code); -1 leaves all as it was, for a token the careful reader takes (a long count, width codes
// in a row, a count of 0 or above room).  Every kind of token goes through the same instructions
// (selects rather than branches): in a populated image values, repeats and width codes follow
// each other without a pattern.
[[gnu::always_inline]] inline int32_t Flat_token(const uint8_t* buf, int32_t& pos, int32_t& width, uint32_t& cur,
                                                 bool diff, int32_t room) {
    const uint32_t b = buf[pos], next = buf[pos + 1];
    const uint32_t code = b - 121u;
    const bool wcode = code < 3u, esc = code == 6u, value = code >= 7u || esc;
    const bool one = b == 126, count = b == 125;
    if (b == 124 || (wcode && next - 121u < 3u) || (count && (next == 0 || next > (uint32_t)room))) return -1;
    const uint32_t v = Plain_value(buf + pos + esc, width, cur, diff);
    cur = value ? v : cur;
    pos += value ? (int32_t)esc + width : count ? 2 : 1;
    width = wcode ? kWidthCode.w[b] : width;
    return (int32_t)(value | one) + (count ? (int32_t)next : 0);
}

// Passes over the values of a record whose values are dropped, from element elem, token by token
// while the tokens start before `whole`.  Only the width, the element count and the current value
// are kept (the next record's sizes may repeat the last value).  Stops at the record's end or
// before any token it does not read (a long count, a run of width codes, a count out of range):
// the careful reader takes that one.
template <class S>
int32_t Skip_values(S* c, bool diff, int32_t elem, int32_t nelem, int32_t whole) {
    const uint8_t* const buf = c->buf;
    int32_t pos = c->pos, width = c->width;
    uint32_t cur = c->cur;
    while (elem < nelem && pos < whole) {
        const int32_t n = Flat_token(buf, pos, width, cur, diff, nelem - elem);
        if (n < 0) break;
        elem += n;
    }
    c->pos = pos;
    c->width = width;
    c->cur = cur;
    return elem;
}

// Token lengths and element counts for passing over a dropped record without its values, by
// the value width in force (index 0: one byte, 1: two, 2: four) and the token's first byte, in one
// word: bits 0-7 the token's bytes (a count byte included), 8-15 the elements it gives, 16-23 a
// mask taking the elements from the byte after it instead (125), bit 24 a width code or a long
// count, which are taken apart from the others.
constexpr uint32_t PASS_ODD = 1u << 24;
constexpr struct Pass_tokens {
    uint32_t t[3][256];
    constexpr Pass_tokens() : t{} {
        constexpr uint32_t widths[3] = {1, 2, 4};
        for (int k = 0; k < 3; k++) {
            const uint32_t w = widths[k];
            for (int b = 0; b < 256; b++) t[k][b] = w | 1u << 8;
            for (int b = 121; b <= 124; b++) t[k][b] = 1 | PASS_ODD;
            t[k][125] = 2 | 0xFFu << 16;
            t[k][126] = 1 | 1u << 8;
            t[k][127] = (w + 1) | 1u << 8;
        }
    }
} kPassTokens;

#if defined(__SSE2__)
// Where the one-byte-wide tokens of the 64 bytes at p start, the first of them starting at p:
// *starts the bytes that start a token, *counts those of them that are a repeat count (125, its
// count in the byte after it), *len the bytes they take (64, or 63 when the last byte starts a
// token of two).  False when a token among them is not of the kinds this takes: a width code or a
// long count where a token starts.
// With one-byte values every token is one byte, or two for a count (125) or an escape (127).  In a
// row of such bytes (whose first starts a token, as the byte before it is a one-byte token or the
// second byte of one of two) every other byte is the second byte of a token; the rows are found
// with carries, as in a search for escaped characters.
// Chunk64_starts gives the same starts whatever they hold, and *odd_out those of them that are a
// width code or a long count.
[[gnu::always_inline]] inline void Chunk64_starts(const uint8_t* p, uint64_t* starts_out, uint64_t* counts_out, uint64_t* odd_out,
                                                  int32_t* len) {
    uint64_t two = 0, cnt = 0, odd = 0;
    for (int k = 0; k < 4; k++) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i is125 = _mm_cmpeq_epi8(v, _mm_set1_epi8(125));
        const __m128i is127 = _mm_cmpeq_epi8(v, _mm_set1_epi8(127));
        // 121..124: (v - 121) as unsigned below 4.
        const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8(121));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(3)), t);
        two |= (uint64_t)(uint32_t)_mm_movemask_epi8(_mm_or_si128(is125, is127)) << (16 * k);
        cnt |= (uint64_t)(uint32_t)_mm_movemask_epi8(is125) << (16 * k);
        odd |= (uint64_t)(uint32_t)_mm_movemask_epi8(low) << (16 * k);
    }
    constexpr uint64_t EVEN = 0x5555555555555555ull, ODD = ~EVEN;
    const uint64_t row_starts = two & ~(two << 1);
    const uint64_t even_carries = two + (row_starts & EVEN), odd_carries = two + (row_starts & ODD);
    // Second bytes inside the rows, and right after a row of odd length.
    const uint64_t even_rows = two & ~even_carries, odd_rows = two & ~odd_carries;
    const uint64_t after_odd = (even_carries & ~two & ODD) | (odd_carries & ~two & EVEN);
    const uint64_t second = (even_rows & ODD) | (odd_rows & EVEN) | after_odd;
    uint64_t starts = ~second;
    // A token of two starting at the last byte is left to the next chunk.
    const bool cut = (starts & two) >> 63;
    if (cut) starts &= ~(1ull << 63);
    *len = cut ? 63 : 64;
    *starts_out = starts;
    *counts_out = starts & cnt;
    *odd_out = starts & odd;
}
[[gnu::always_inline]] inline bool Chunk64_tokens(const uint8_t* p, uint64_t* starts_out, uint64_t* counts_out, int32_t* len) {
    uint64_t odd;
    Chunk64_starts(p, starts_out, counts_out, &odd, len);
    return odd == 0;
}

// The set bits of x, counted in the register: the build does not assume the processor's own
// count instruction, and the library's count is a call.
[[gnu::always_inline]] inline int32_t Count_bits(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return (int32_t)((x * 0x0101010101010101ull) >> 56);
}

// Elements the tokens of a chunk give (see Chunk64_tokens), -1 when one of its counts is 0.
[[gnu::always_inline]] inline int32_t Chunk64_elements(const uint8_t* p, uint64_t starts, uint64_t counts) {
    int32_t n = Count_bits(starts & ~counts);
    for (uint64_t m = counts << 1; m; m &= m - 1) {
        const uint8_t x = p[std::countr_zero(m)];
        if (x == 0) return -1;
        n += x;
    }
    return n;
}

// Elements given by the one-byte-wide tokens of the 64 bytes at p (see Chunk64_tokens), -1 when a
// token among them is not of the kinds taken there or is a count of 0.
[[gnu::always_inline]] inline int32_t Pass_chunk64(const uint8_t* p, int32_t* len) {
    uint64_t starts, counts;
    if (!Chunk64_tokens(p, &starts, &counts, len)) return -1;
    return Chunk64_elements(p, starts, counts);
}
#endif

#if defined(IMG_BYTE_SHUFFLE)
// Passing over numbers of one width (two or four bytes) sixteen bytes at a time.  For each byte of
// the window: where the token that would start there ends (J: a byte of the window, or bit 7 and
// the byte of the next window) and the elements the tokens from there to the window's end give
// (E, up to 255: a larger sum reads 255), found by doubling the steps four times, with no walk of
// the tokens and no branch on their kinds.  A width code, a long count or a count of 0 ends the
// chain where it stands (a step to itself giving no element): the careful reader takes those.
struct Pass_window {
    __m128i J, E;
};
template <int WIDTH>
[[gnu::target("ssse3")]] inline void Pass_window_steps(const uint8_t* p, Pass_window* o) {
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i t = _mm_sub_epi8(b, _mm_set1_epi8(121));
    const __m128i codes = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(3)), t);   // 121..124
    const __m128i is125 = _mm_cmpeq_epi8(b, _mm_set1_epi8(125));
    const __m128i is126 = _mm_cmpeq_epi8(b, _mm_set1_epi8(126));
    const __m128i is127 = _mm_cmpeq_epi8(b, _mm_set1_epi8(127));
    const __m128i stop = _mm_or_si128(codes, _mm_and_si128(is125, _mm_cmpeq_epi8(next, zero)));
    // A value WIDTH bytes (one more escaped), a count two, one repeat one.
    __m128i len = _mm_add_epi8(_mm_set1_epi8(WIDTH), _mm_and_si128(is127, one));
    len = _mm_or_si128(_mm_andnot_si128(is126, len), _mm_and_si128(is126, one));
    len = _mm_or_si128(_mm_andnot_si128(is125, len), _mm_and_si128(is125, _mm_set1_epi8(2)));
    const __m128i end = _mm_add_epi8(lane, len);
    const __m128i in_next = _mm_sub_epi8(end, _mm_set1_epi8(16));
    const __m128i past = _mm_cmpgt_epi8(in_next, _mm_set1_epi8(-1));
    __m128i J = _mm_or_si128(_mm_andnot_si128(past, end), _mm_and_si128(past, _mm_or_si128(in_next, _mm_set1_epi8(-128))));
    J = _mm_or_si128(_mm_andnot_si128(stop, J), _mm_and_si128(stop, lane));
    __m128i E = _mm_andnot_si128(stop, _mm_or_si128(_mm_and_si128(is125, next), _mm_andnot_si128(is125, one)));
    for (int r = 0; r < 4; r++) {
        // A step into the next window looks up nothing (the shuffle gives 0 for bit 7) and stays.
        E = _mm_adds_epu8(E, _mm_shuffle_epi8(E, J));
        J = _mm_or_si128(_mm_shuffle_epi8(J, J), _mm_and_si128(J, _mm_cmplt_epi8(J, zero)));
    }
    o->J = J;
    o->E = E;
}
// Passes over numbers of one width from *pos (a token's start) window by window, while each
// window's 32 bytes lie before `whole` and the record goes on past the window's tokens.  Returns
// the elements passed over with *pos at the next token; *at_code tells whether it stopped at a
// token of a kind the windows do not take (else the windows are of no more use in this record).
template <int WIDTH>
[[gnu::target("ssse3")]] int32_t Pass_windows(const uint8_t* buf, int32_t* pos, int32_t elem, int32_t nelem, int32_t whole, bool* at_code) {
    *at_code = false;
    int32_t base = *pos;
    uint32_t x = 0;   // the first token's byte in the window
    Pass_window o;
    while (base + 32 <= whole) {
        Pass_window_steps<WIDTH>(buf + base, &o);
        const __m128i at = _mm_set1_epi8((char)x);
        const uint32_t j = (uint32_t)_mm_cvtsi128_si32(_mm_shuffle_epi8(o.J, at)) & 0xFF;
        const uint32_t e = (uint32_t)_mm_cvtsi128_si32(_mm_shuffle_epi8(o.E, at)) & 0xFF;
        if (e == 255 || (int32_t)e >= nelem - elem) break;
        elem += (int32_t)e;
        if (j < 0x80) {
            *pos = base + (int32_t)j;
            *at_code = true;
            return elem;
        }
        base += 16;
        x = j & 0x7F;
        *pos = base + (int32_t)x;
    }
    return elem;
}
#endif

// Passes over the values of a dropped record from its first element, finding only where each
// token ends and how many elements it gives: the value the record ends with is not worked out.
// Tokens are taken while they start before `whole` (every byte present).  Returns nelem with pos
// after the record; any other value when it stopped short (the data goes on in the next block, or
// a token the careful reader must judge: width codes in a row, a long count under the large-count
// rule, a count of 0 or past the record's end), and then pos is where the record's values begin.
template <class S>
int32_t Pass_over_values(S* c, int32_t nelem, int32_t whole) {
    const uint8_t* const buf = c->buf;
    int32_t pos = c->pos, wk = 0, elem = 0;
#if defined(IMG_BYTE_SHUFFLE)
    bool windows = have_byte_shuffle;   // until they stop short of a token they do not take
#endif
    while (elem < nelem && pos < whole) {
#if defined(__SSE2__)
        if (wk == 0 && pos + 64 <= whole) {
            // Sixty-four bytes of one-byte tokens at a time, while the record goes on past them.
            int32_t len;
            const int32_t n = Pass_chunk64(buf + pos, &len);
            if (n >= 0 && n < nelem - elem) {
                elem += n;
                pos += len;
                continue;
            }
        }
#endif
#if defined(IMG_BYTE_SHUFFLE)
        if (wk != 0 && windows) {
            // Numbers of two or four bytes, sixteen bytes at a time, while the record goes on.
            elem = wk == 2 ? Pass_windows<4>(buf, &pos, elem, nelem, whole, &windows)
                           : Pass_windows<2>(buf, &pos, elem, nelem, whole, &windows);
            if (pos >= whole) break;
        }
#endif
        const uint32_t b = buf[pos], next = buf[pos + 1];
        const uint32_t tk = kPassTokens.t[wk][b];
        if (tk & PASS_ODD) [[unlikely]] {
            if (b == 124) {
                const uint32_t n = next << 8 | buf[pos + 2];
                if (n == 0 || n > (uint32_t)(nelem - elem) || (n == 31744 && nelem > 65535)) return -1;
                elem += (int32_t)n;
                pos += 3;
                continue;
            }
            // A width code, then a token that is none.
            if (next - 121u < 3u) return -1;
            wk = b == 121 ? 2 : b == 122 ? 1 : 0;
            pos++;
            continue;
        }
        // The same instructions for every other token (no branch on its kind).
        const uint32_t n = (tk >> 8 & 0xFF) | (next & tk >> 16);
        if (n - 1u >= (uint32_t)(nelem - elem)) return -1;
        elem += (int32_t)n;
        pos += (int32_t)(tk & 0xFF);
    }
    if (elem < nelem) return -1;
    c->pos = pos;
    return elem;
}

// After a record passed over without its values: false when the next record's header certainly
// does not repeat the value that record ended with (no sizes or element size to read, or the
// first of them is a value), true when it may or the bytes are not all here to tell.  Pos is at the
// next record's first byte, `whole` as for the token loops.
inline bool Next_header_may_repeat(const uint8_t* buf, int32_t pos, int32_t whole) {
    if (pos >= whole) return true;
    const uint32_t rb = buf[pos], how = rb >> 6;
    if (rb == 0 && buf[pos + 1] == 0) return false;   // the end of the stream
    const uint32_t nib = rb & 15, kind = (rb >> 4) & 3;
    const int need = (nib >= 1 && nib <= 3 ? (int)nib : 0) + (kind == 3 ? 1 : 0);
    if (!need) return false;
    int32_t q = pos + (how == 0 ? 2 : how == 3 ? 3 : 1);
    for (int k = 0; k < 3 && buf[q] - 121u < 3u; k++) q++;
    return buf[q] - 124u < 3u;
}

// The reader fields of a context, held locally by the number loop.
struct Reader_regs {
    const uint8_t* buf;
    int32_t pos, avail, blen, limit, nelem;
    uint32_t cur, pend;
    int32_t width;
    explicit Reader_regs(const Db_stream_ctx* c)
        : buf(c->buf), pos(c->pos), avail(c->avail), blen(c->blen), limit(c->limit), nelem(c->nelem), cur(c->cur),
          pend(c->pend), width(c->width) {}
    void Store(Db_stream_ctx* c) const {
        c->pos = (int32_t)pos;
        c->cur = cur;
        c->pend = pend;
        c->width = width;
    }
};

void Odometer(const Db_stream_ctx* c, int32_t e, int32_t idx[3]) {
    // Stream element e -> indexes along the stream's dimensions (sizes as written).
    const int32_t s1 = c->ndims > 1 ? c->dim[1] : 1, s2 = c->ndims > 2 ? c->dim[2] : 1;
    idx[0] = e / (s1 * s2);
    idx[1] = (e / s2) % s1;
    idx[2] = e % s2;
}

// Target element offset for stream element e, or -1 when it falls outside the target's sizes.
// idx receives the element's indexes when the record is placed by index, else idx[0] = -1 (the
// indexes are worked out only when a default function needs them).
int32_t Target_offset(const Db_stream_ctx* c, int32_t e, const uint16_t tdim[3], int32_t idx[3]) {
    if (!c->mismatch) {
        idx[0] = -1;
        return e;
    }
    Odometer(c, e, idx);
    for (int k = 0; k < 3; k++)
        if (idx[k] >= tdim[k]) return -1;
    return (idx[0] * tdim[1] + idx[1]) * tdim[2] + idx[2];
}

const int32_t* Indexes(const Db_stream_ctx* c, const int32_t idx[3], int32_t out[3]) {
    if (idx[0] >= 0) return idx;
    Odometer(c, c->elem, out);
    return out;
}

bool In_range(const Parm_def& d, int32_t v) {
    if (v == d.dflt) return true;
    if (d.base_kind <= BK_INT) {
        // The default passes also in its stored width (a word default of -1 reads 65535).
        uint8_t b[4];
        Db_store_elem(b, d.base_kind, d.elem_size, d.dflt);
        if (v == Db_load_elem(b, d.base_kind, d.elem_size)) return true;
    }
    return v >= d.min && v <= d.max;
}

// Stores a number element with conversion and range check.
void Store_number(Db_stream_ctx* c, const Parm_def& d, int pidx, uint8_t* at, const int32_t idx[3], int32_t v) {
    int32_t ix[3];
    const int bk = d.base_kind;
    if (bk == BK_TEXT || bk == BK_ARRAY) {
        uint8_t t[DB_REQ_TEXT];
        Db_element_default(pidx, Indexes(c, idx, ix), t);
        std::memcpy(at, t, d.elem_size);
        Db_reset_mark[pidx] = 1;
        return;
    }
    if (c->kind == 2 && bk != BK_FLOAT) v = Db_round_tenths(v);
    else if (c->kind != 2 && bk == BK_FLOAT) v = (int32_t)((uint32_t)v * 10u);
    if (!In_range(d, v)) {
        v = Db_element_default(pidx, Indexes(c, idx, ix), nullptr);
        Db_reset_mark[pidx] = 1;
    }
    Db_store_elem(at, bk, d.elem_size, v);
}

// Stores a text or array element (stream form in c->elem_buf) with the character check.
void Store_bytes(Db_stream_ctx* c, const Parm_def& d, int pidx, uint8_t* at, const int32_t idx[3]) {
    int32_t ix[3];
    const int es = d.elem_size;
    const uint8_t fill = (uint8_t)d.dflt;
    auto ok = [&](uint8_t ch) { return ch == fill || ((int32_t)ch >= d.min && (int32_t)ch <= d.max); };
    if (d.base_kind == BK_TEXT) {
        int i = 0;
        for (; i < es - 1 && i < c->esize && c->elem_buf[i]; i++) {
            uint8_t ch = c->elem_buf[i];
            if (!ok(ch)) {
                ch = fill;
                Db_reset_mark[pidx] = 1;
            }
            at[i] = ch;
        }
        std::memset(at + i, 0, es - i);
    } else if (d.base_kind == BK_ARRAY) {
        const int n = es < c->esize ? es : c->esize;
        for (int i = 0; i < n; i++) {
            uint8_t ch = c->elem_buf[i];
            if (!ok(ch)) {
                ch = fill;
                Db_reset_mark[pidx] = 1;
            }
            at[i] = ch;
        }
        if (n < es) std::memset(at + n, fill, es - n);
        const Arr_desc* ad = static_cast<const Arr_desc*>(d.descriptor);
        if (ad) Swap_arr_flds(at, ad, es);
    } else {
        // A text into a number: the default.
        Db_store_elem(at, d.base_kind, es, Db_element_default(pidx, Indexes(c, idx, ix), nullptr));
        Db_reset_mark[pidx] = 1;
    }
}

// Raw store of load mode 5 (values as they come).
void Store_raw(Db_stream_ctx* c, uint8_t* at, int bkind, int es, int32_t v, int arr_pidx) {
    if (c->kind != 3) {
        if (bkind == BK_TEXT || bkind == BK_ARRAY) return;
        Db_store_elem(at, bkind, es, v);
        return;
    }
    if (bkind == BK_TEXT) {
        int i = 0;
        for (; i < es - 1 && i < c->esize && c->elem_buf[i]; i++) at[i] = c->elem_buf[i];
        std::memset(at + i, 0, es - i);
    } else if (bkind == BK_ARRAY) {
        const int n = es < c->esize ? es : c->esize;
        std::memcpy(at, c->elem_buf, n);
        if (n < es) std::memset(at + n, 0, es - n);
        const Arr_desc* ad = arr_pidx >= 0 ? Record_fields(arr_pidx) : nullptr;
        if (ad && Parm_defs[arr_pidx].elem_size == es) Swap_arr_flds(at, ad, es);
    }
}

// Bytes a number store of this storage class writes (0: none, a text or an array).
int Stored_width(int bkind, int es) {
    switch (bkind) {
    case BK_BYTE: return 1;
    case BK_WORD: case BK_SWORD: return 2;
    case BK_FLOAT: return es == 4 ? 4 : 2;
    case BK_INT: return 4;
    default: return 0;
    }
}

bool Self_description(int pnum) { return pnum == 1000 || pnum == 1001 || (pnum >= 4780 && pnum <= 4787); }
// One bit per self-description parameter (1000, 1001, 4780 .. 4787).
uint16_t Self_description_bit(int pnum) {
    return pnum == 1000 ? 1 : pnum == 1001 ? 2 : (pnum >= 4780 && pnum <= 4787) ? (uint16_t)(4u << (pnum - 4780)) : 0;
}
constexpr uint16_t SELF_DESCRIPTION_ALL = 0x3FF;

// Where the values of the current record go.
struct Target {
    uint8_t* base;     // nullptr: dropped
    int bkind, esize;
    uint16_t dim[3];
    int pidx;          // definition (checked store) or -1
    bool raw;
    uint32_t limit;    // bytes available from base
    bool item;         // values go to the pass-through item in stream form
    uint8_t* base2;    // load mode 5: a heap parameter's stored block, or nullptr
    int bkind2, esize2;
    uint16_t dim2[3];
    int width2;        // bytes a number store into the block writes (0: none)
    bool same2;        // the block has the record's sizes: stream element e is block element e
    bool run2;         // same2, and a number fills its element: runs are copied into the block
};

// The raw store of a number: its w low bytes, least significant first.
[[gnu::always_inline]] inline void Put_number(uint8_t* at, uint32_t v, int w) {
    const uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    std::memcpy(at, b, (size_t)w);
}

// Copies the element at `at` (es bytes) into the run elements after it.  A long run of zero
// elements is written only on the pages already in use: a page never touched since the start
// reads as zero, and writing it would cost its fault and clearing.
void Fill_repeats(uint8_t* at, int es, int32_t run) {
    if (run <= 0) return;
    if ((size_t)run * es >= PORT_PAGE_QUERY_FROM && Db_bytes_zero(at, (size_t)es)) {
        Port_zero_memory(at + es, (size_t)run * es);
        return;
    }
    if (es == 1) {
        std::memset(at + 1, at[0], (size_t)run);
        return;
    }
    // The elements written so far are copied after themselves, doubling each time.
    const size_t total = (size_t)(run + 1) * es;
    for (size_t have = (size_t)es; have < total;) {
        const size_t n = std::min(have, total - have);
        std::memcpy(at + have, at, n);
        have += n;
    }
}

// Stores the number v (W bytes, low byte first) into the run elements after `at`: short runs
// (the usual ones in a populated image) one element at a time, longer ones by copying.
template <int W>
[[gnu::always_inline]] inline void Fill_number(uint8_t* at, uint32_t v, int32_t run) {
    if (run <= 8) {
        for (int32_t k = 1; k <= run; k++) Put_number(at + (size_t)k * W, v, W);
        return;
    }
    Fill_repeats(at, W, run);
}

// Stores the number v (W bytes, low byte first) into eight elements from `at` (on a host that
// keeps numbers low byte first).
template <int W>
[[gnu::always_inline]] inline void Put_eight(uint8_t* at, uint32_t v) {
#if defined(__SSE2__)
    if constexpr (W == 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_set1_epi16((short)v));
        return;
    } else if constexpr (W == 4) {
        const __m128i x = _mm_set1_epi32((int)v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), x);
        return;
    }
#endif
    const uint64_t pattern = W == 1 ? (uint64_t)(v & 0xFF) * 0x0101010101010101ull
                           : W == 2 ? (uint64_t)(v & 0xFFFF) * 0x0001000100010001ull
                                    : (uint64_t)v * 0x0000000100000001ull;
    for (int k = 0; k < W; k++) std::memcpy(at + 8 * k, &pattern, 8);
}

#if defined(__SSE2__)
// Stores the differences of the one-byte-wide tokens of a chunk (see Chunk64_tokens) from element
// elem, W bytes each, as Store_values does; every element up to 8 past the chunk's last must
// exist.  Each token's place comes from the chunk's mask of token starts, not from the token before
// it, so the tokens are read independently of each other.  Returns the next element.  (Raw values
// go through Store_raw_chunk64, which needs no walk of the tokens at all.)
template <int W>
[[gnu::always_inline]] inline int32_t Store_diff_chunk64(const uint8_t* p, uint64_t starts, int32_t elem, uint32_t& cur, uint8_t* at) {
    for (uint64_t m = starts; m; m &= m - 1) {
        const int s = std::countr_zero(m);
        const uint32_t b = p[s], next = p[s + 1];
        // The token's kind decides by masks, not branches: in a populated image values and
        // repeats follow each other without a pattern.
        const uint32_t count = 0u - (uint32_t)(b == 125), escape = 0u - (uint32_t)(b == 127);
        const uint32_t value = ~(count | (0u - (uint32_t)(b == 126)));
        const uint32_t raw = b ^ ((b ^ next) & escape);
        const uint32_t v = cur + (uint32_t)(int32_t)(int8_t)raw;
        cur = (v & value) | (cur & ~value);
        const int32_t n = (int32_t)(1 + ((next - 1) & count));
        uint8_t* const e = at + (size_t)elem * W;
        Put_eight<W>(e, cur);
        if (n > 8) [[unlikely]] Fill_repeats(e, W, n - 1);
        elem += n;
    }
    return elem;
}

// The lanes of x moved up by N, the top N lanes of prev below them.
template <int N>
[[gnu::always_inline]] inline __m128i Lanes_before(__m128i x, __m128i prev) {
    return _mm_or_si128(_mm_slli_si128(x, N), _mm_srli_si128(prev, 16 - N));
}

// Bit k of m as byte k of the result, all ones where it is set (16 bits).
[[gnu::always_inline]] inline __m128i Bits_to_bytes16(uint32_t m) {
    __m128i r = _mm_cvtsi32_si128((int)m);
    r = _mm_unpacklo_epi8(r, r);
    r = _mm_unpacklo_epi16(r, r);
    r = _mm_unpacklo_epi32(r, r);   // byte 0 of m in bytes 0-7, byte 1 in bytes 8-15
    const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    return _mm_cmpeq_epi8(_mm_and_si128(r, bit), bit);
}

// Stores the raw values of one-byte-wide tokens of a chunk (`starts`, those of the first `len`
// bytes, see Chunk64_starts) from element *elem_io, W bytes each, as Store_values does, and gives
// the bytes whose tokens it stored.  A repeat takes the value of the token before it, which starts
// one or two bytes before it (a token of one byte, or a count or an escaped value of two), so every
// token's value and element count are worked out for all 64 bytes at once, and the stores need
// neither a walk of the tokens nor a branch on their kinds.  It stops before a count of 0, a repeat
// that follows a repeat (the other loops take those), and a token whose elements and eight more do
// not lie before stop (*more then false: the record ends within a few elements).
template <int W>
[[gnu::always_inline]] inline int32_t Store_raw_chunk64(const uint8_t* p, uint64_t starts, int32_t len, int32_t* elem_io, int32_t stop,
                                                        uint32_t& cur, uint8_t* at, bool* more) {
    alignas(16) uint8_t value[64], count[64];
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    __m128i prev_v = _mm_set1_epi8((char)cur), prev_start = _mm_set1_epi8(-1), prev_isval = _mm_set1_epi8(-1);
    __m128i sum = zero;
    uint64_t bad = 0, big = 0;   // big: tokens of more than eight elements
    for (int k = 0; k < 4; k++) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
        const __m128i is125 = _mm_cmpeq_epi8(b, _mm_set1_epi8(125));
        const __m128i is127 = _mm_cmpeq_epi8(b, _mm_set1_epi8(127));
        const __m128i repeat = _mm_or_si128(is125, _mm_cmpeq_epi8(b, _mm_set1_epi8(126)));
        const __m128i start = Bits_to_bytes16((uint32_t)(starts >> (16 * k)) & 0xFFFF);
        const __m128i v = _mm_or_si128(_mm_and_si128(is127, next), _mm_andnot_si128(is127, b));
        const __m128i isval = _mm_andnot_si128(repeat, _mm_set1_epi8(-1));
        const __m128i n = _mm_or_si128(_mm_and_si128(is125, next), _mm_andnot_si128(is125, one));
        // The token before a byte starts one byte before it, or two when that byte starts none.
        const __m128i start1 = Lanes_before<1>(start, prev_start);
        const __m128i v1 = Lanes_before<1>(v, prev_v), v2 = Lanes_before<2>(v, prev_v);
        const __m128i isval1 = Lanes_before<1>(isval, prev_isval), isval2 = Lanes_before<2>(isval, prev_isval);
        const __m128i before = _mm_or_si128(_mm_and_si128(start1, v1), _mm_andnot_si128(start1, v2));
        const __m128i before_isval = _mm_or_si128(_mm_and_si128(start1, isval1), _mm_andnot_si128(start1, isval2));
        _mm_store_si128(reinterpret_cast<__m128i*>(value + 16 * k), _mm_or_si128(_mm_and_si128(isval, v), _mm_andnot_si128(isval, before)));
        _mm_store_si128(reinterpret_cast<__m128i*>(count + 16 * k), n);
        const __m128i bad16 = _mm_or_si128(_mm_andnot_si128(before_isval, repeat), _mm_and_si128(is125, _mm_cmpeq_epi8(next, zero)));
        bad |= (uint64_t)(uint32_t)_mm_movemask_epi8(bad16) << (16 * k);
        const __m128i n_at_starts = _mm_and_si128(n, start);
        sum = _mm_add_epi64(sum, _mm_sad_epu8(n_at_starts, zero));
        big |= (uint64_t)(uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(n_at_starts, _mm_set1_epi8(9)), n_at_starts)) << (16 * k);
        prev_v = v;
        prev_start = start;
        prev_isval = isval;
    }
    int32_t total = _mm_cvtsi128_si32(sum) + _mm_cvtsi128_si32(_mm_srli_si128(sum, 8));
    bad &= starts;
    if (bad) {
        // The tokens before the first the chunk does not take.
        const int f = std::countr_zero(bad);
        const uint64_t after = ~0ull << f;
        for (uint64_t m = starts & after; m; m &= m - 1) total -= count[std::countr_zero(m)];
        starts &= ~after;
        len = f;
    }
    if (!starts) return 0;
    int32_t elem = *elem_io;
    uint8_t* e = at + (size_t)elem * W;
    int32_t taken = len;
    if (total + 8 <= stop - elem) {
        if (!(big & starts)) {
            for (uint64_t m = starts; m; m &= m - 1) {
                const int s = std::countr_zero(m);
                Put_eight<W>(e, value[s]);
                e += (size_t)count[s] * W;
            }
        } else {
            for (uint64_t m = starts; m; m &= m - 1) {
                const int s = std::countr_zero(m);
                Put_eight<W>(e, value[s]);
                const int32_t n = count[s];
                if (n > 8) Fill_repeats(e, W, n - 1);
                e += (size_t)n * W;
            }
        }
        elem += total;
    } else {
        // The record ends in the chunk or soon after: its tokens up to the last eight elements.
        uint64_t done = 0;
        for (uint64_t m = starts; m; m &= m - 1) {
            const int s = std::countr_zero(m);
            const int32_t n = count[s];
            if (n + 8 > stop - elem) {
                taken = s;
                *more = false;
                break;
            }
            Put_eight<W>(e, value[s]);
            if (n > 8) Fill_repeats(e, W, n - 1);
            e += (size_t)n * W;
            elem += n;
            done |= m & (0 - m);
        }
        starts = done;
        if (!starts) return 0;
    }
    cur = value[63 - std::countl_zero(starts)];
    *elem_io = elem;
    return taken;
}
#endif

// Elements a record must have left for Store_values to try a chunk of 64 bytes.
constexpr int32_t CHUNK_MIN_ELEMENTS = 16;

// Decodes and stores the values of a record from element elem into `at` (and, when not null, the
// heap block `at2` of the same sizes), raw numbers of W bytes that fill their elements, token by
// token while the tokens start before `whole` and stay below element `stop`.  Stores exactly as
// the general loop does (runs compared and filled at once).  Returns the next element; stops
// before any token it does not read, which the general loop then takes.
template <int W, class S>
int32_t Store_values(S* c, bool diff, int32_t elem, int32_t stop, int32_t whole, uint8_t* at, uint8_t* at2) {
    const uint8_t* const buf = c->buf;
    int32_t pos = c->pos, width = c->width;
    uint32_t cur = c->cur;
    uint8_t scratch[4] = {};   // where a width code "stores" (outside the image, never saved)
    if constexpr (W >= 2 && std::endian::native == std::endian::little) {
        if (diff && !at2) {
            // Differences of two- and four-byte numbers (whose widths change often, so chunks
            // of one-byte tokens seldom come): nothing in the loop but the token and its stores,
            // while eight elements from each token's first exist.
            while (elem <= stop - 8 && pos < whole) {
                if (Plain_value_token(buf[pos])) [[likely]] {
                    // A plain value of the width in force: the next token starts `width` bytes on
                    // whatever this one holds, so the loads of the tokens after it need not wait
                    // for this one's first byte.
                    cur = Plain_value(buf + pos, width, cur, true);
                    Put_eight<W>(at + (size_t)elem * W, cur);
                    elem++;
                    pos += width;
                    continue;
                }
                const int32_t n = Flat_token(buf, pos, width, cur, true, stop - elem);
                if (n < 0) break;
                uint8_t* const e = at + (size_t)elem * W;
                Put_eight<W>(e, cur);
                if (n > 8) [[unlikely]] Fill_repeats(e, W, n - 1);
                elem += n;
            }
        }
    }
#if defined(__SSE2__)
    int32_t chunk_from = pos;   // chunks are tried again from here (after one that was not taken)
#endif
    while (elem < stop && pos < whole) {
#if defined(__SSE2__)
        // (A record with a few elements left goes token by token: a chunk stores nothing in a
        // record's last eight elements, and working one out costs more than those tokens.)
        if (std::endian::native == std::endian::little && width == 1 && !at2 && pos >= chunk_from && pos + 64 <= whole &&
            stop - elem >= CHUNK_MIN_ELEMENTS) {
            // Sixty-four bytes of one-byte-wide tokens at a time: raw values up to a token of a
            // kind the chunk does not take or the last eight elements; differences when all of
            // them are of the kinds the chunk takes and their elements (and eight more) lie
            // before `stop`.
            uint64_t starts, counts, odd;
            int32_t len;
            const uint8_t* const p = buf + pos;
            Chunk64_starts(p, &starts, &counts, &odd, &len);
            if (!diff) {
                // Raw values (byte records): the tokens before the first the chunk does not take.
                int32_t upto = len;
                uint64_t st = starts;
                if (odd) {
                    upto = std::countr_zero(odd);
                    st &= (1ull << upto) - 1;
                }
                bool more = true;
                const int32_t got = upto ? Store_raw_chunk64<W>(p, st, upto, &elem, stop, cur, at, &more) : 0;
                pos += got;
                // Once the record's end is near no chunk will do; otherwise the token where this one
                // stopped goes the other way first.
                chunk_from = !more ? INT32_MAX : got < len ? pos + 1 : pos;
                if (got) continue;
            } else {
                if (!odd) {
                    const int32_t total = Chunk64_elements(p, starts, counts);
                    if (total >= 0 && total + 8 <= stop - elem) {
                        elem = Store_diff_chunk64<W>(p, starts, elem, cur, at);
                        pos += len;
                        continue;
                    }
                }
                chunk_from = pos + 64;
            }
        }
#endif
        if (W >= 2 && Plain_value_token(buf[pos])) [[likely]] {
            // A plain value: the next token starts `width` bytes on (see the loop above).  (Byte
            // records, whose values mostly go in chunks, gain nothing from it here.)
            cur = Plain_value(buf + pos, width, cur, diff);
            if (std::endian::native == std::endian::little && elem + 8 <= stop) {
                Put_eight<W>(at + (size_t)elem * W, cur);
                if (at2) Put_eight<W>(at2 + (size_t)elem * W, cur);
            } else {
                Put_number(at + (size_t)elem * W, cur, W);
                if (at2) Put_number(at2 + (size_t)elem * W, cur, W);
            }
            elem++;
            pos += width;
            continue;
        }
        const int32_t n = Flat_token(buf, pos, width, cur, diff, stop - elem);
        if (n < 0) break;
        if (std::endian::native == std::endian::little && elem + 8 <= stop) {
            // Eight elements from this token's first take its value, whatever the token gives
            // (none for a width code): the elements past its last are stored again by the tokens
            // that follow, and stores of a fixed size need no branch on the token's count.
            Put_eight<W>(at + (size_t)elem * W, cur);
            if (n > 8) Fill_repeats(at + (size_t)elem * W, W, n - 1);
            if (at2) {
                Put_eight<W>(at2 + (size_t)elem * W, cur);
                if (n > 8) Fill_repeats(at2 + (size_t)elem * W, W, n - 1);
            }
            elem += n;
            continue;
        }
        // The first element of the token, then its repeats.
        uint8_t* const e1 = n ? at + (size_t)elem * W : scratch;
        Put_number(e1, cur, W);
        if (n > 1) Fill_number<W>(e1, cur, n - 1);
        if (at2) {
            uint8_t* const e2 = n ? at2 + (size_t)elem * W : scratch;
            Put_number(e2, cur, W);
            if (n > 1) Fill_number<W>(e2, cur, n - 1);
        }
        elem += n;
    }
    c->pos = pos;
    c->width = width;
    c->cur = cur;
    return elem;
}

// Offset of stream element e placed by index into sizes dim; -1 outside.
int32_t Offset_by_index(const Db_stream_ctx* c, int32_t e, const uint16_t dim[3]) {
    int32_t idx[3];
    Odometer(c, e, idx);
    for (int k = 0; k < 3; k++)
        if (idx[k] >= dim[k]) return -1;
    return (idx[0] * dim[1] + idx[1]) * dim[2] + idx[2];
}

// Self-description values of the first pass of load mode 5, by definition index.
std::vector<uint8_t>& Self_scratch(int pidx) {
    static std::vector<uint8_t> scratch[10];
    static const int kNum[10] = {1000, 1001, 4780, 4781, 4782, 4783, 4784, 4785, 4786, 4787};
    for (int k = 0; k < 10; k++)
        if (Parm_defs[pidx].pnum == kNum[k]) return scratch[k];
    return scratch[0];
}

// Places the gathered self-description where the writer's address table puts it: the address
// table at the storage start, every other table at its row's address.  False when the
// description is unusable.
bool Place_self_description() {
    const std::vector<uint8_t>& addr = Self_scratch(Db_pidx(1000));
    const std::vector<uint8_t>& cnt = Self_scratch(Db_pidx(1001));
    const std::vector<uint8_t>& num = Self_scratch(Db_pidx(4780));
    if (addr.size() < 8 || cnt.size() < 2 || num.size() < 2) return false;
    const int rows = cnt[0] | (cnt[1] << 8);
    int P = -1;
    for (int k = 0; k < rows && (size_t)(2 * k + 1) < num.size(); k++)
        if ((num[2 * k] | (num[2 * k + 1] << 8)) == 4780) { P = k; break; }
    if (P < 0 || (size_t)(4 * (P + 8)) > addr.size()) return false;
    auto place = [&](uint32_t at, const std::vector<uint8_t>& v, size_t n) {
        if (n > v.size()) n = v.size();
        if (at < SRAM_HDR_SIZE || (uint64_t)at + n > SRAM_SIZE) return false;
        std::memcpy(sram + at, v.data(), n);
        return true;
    };
    if (!place(SRAM_HDR_SIZE, addr, addr.size())) return false;
    if (!place(Le32(addr.data() + 4), cnt, 2)) return false;
    static const int kWidth[8] = {2, 2, 2, 2, 1, 1, 0, 0};
    for (int k = 0; k < 8; k++) {
        const std::vector<uint8_t>& v = Self_scratch(Db_pidx(4780 + k));
        const size_t n = kWidth[k] ? (size_t)rows * kWidth[k] : v.size();
        if (!place(Le32(addr.data() + 4 * (P + k)), v, n)) return false;
    }
    Hdr_put16(HDR_PARM_PIDX, (uint16_t)P);
    return true;
}

void Resolve_target(Db_stream_ctx* c, Target* t) {
    std::memset(t, 0, sizeof *t);
    t->pidx = -1;
    // A row that moved since the image was written is loaded at its new number (mode 5 restores
    // an image in its own layout).
    const int pnum = c->mode == 5 ? c->rec_pnum : Db_moved_record_target(c->rec_pnum, c->kind, c->esize, c->ndims, c->dim);
    const int pidx = pnum > 0 && pnum <= 0xFFFF ? Db_pidx(pnum) : -1;
    if (pidx < 0 || c->sel[pidx] != 0) {
        c->count--;
        c->pnum = 0;
        return;
    }
    c->pnum = pnum;
    c->pidx = pidx;
    const Parm_def& d = Parm_defs[pidx];
    if (c->item) {
        Db_stream_item* it = c->item;
        const int width = c->kind == 3 ? c->esize : 4;
        if ((int64_t)c->nelem * width > it->capacity) {
            c->error = BUFLEN;
            return;
        }
        it->pnum = (uint16_t)pnum;
        it->kind = c->kind == 0 ? 0 : c->kind == 2 ? 2 : c->kind == 1 ? 4 : c->is_array ? 6 : 5;
        it->esize = (uint8_t)width;
        it->ndims = (uint8_t)c->ndims;
        for (int k = 0; k < 3; k++) it->dim[k] = k < c->ndims ? c->dim[k] : 0;
        t->item = true;
        t->base = it->values;
        t->esize = width;
        t->limit = (uint32_t)it->capacity;
        for (int k = 0; k < 3; k++) t->dim[k] = c->dim[k];
        c->mismatch = 0;
        return;
    }
    auto from_def = [&]() {
        t->base = (Db_parm_in_image(d) ? sram : Db_ram) + d.storage;
        t->bkind = d.base_kind;
        t->esize = d.elem_size;
        // (The sizes of the definition's dimensions, 1 past its last.)
        uint32_t n = 1;
        for (int k = 0; k < 3; k++) {
            t->dim[k] = k < d.ndims ? Dim_kind[d.dim_kind[k]].size : 1;
            n *= t->dim[k];
        }
        t->limit = n * d.elem_size;
    };
    if (c->mode == 5) {
        t->raw = true;
        if (!c->second_pass && Self_description(pnum)) {
            // First pass: the self-description is gathered aside and placed at the end of the
            // pass where the writer's own address table puts it.
            from_def();
            std::vector<uint8_t>& sc = Self_scratch(pidx);
            sc.assign(t->limit, 0);
            t->base = sc.data();
            if (c->spec) c->count--;   // counted as the second pass counts it: not loaded
        } else if (!c->second_pass) {
            // Stored ahead into the current layout (see First_pass_stores_ahead): where the second
            // pass stores when the image check finds the current layout.
            if (d.class_flags & CF_R) {
                c->count--;
                return;
            }
            from_def();
        } else {
            // (In the current layout the rows are the definitions.)
            const int row = dbparm.bNewDB ? pidx : Db_row_of_pnum(pnum);
            Db_row r;
            if (row < 0 || !Db_map_row(row, &r) || (r.is & IS_NOTSTORED)) {
                c->count--;
                return;
            }
            if (dbparm.bNewDB && !(r.is & IS_HEAP)) {
                from_def();
            } else if (r.is & IS_HEAP) {
                // Heap-backed: into the live storage when the definition still fits, and into the
                // stored block (by index, inside its extent) of an image laid out otherwise (in the
                // current layout the load ends by building every block from the live values).
                const uint32_t bsize = (uint32_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2];
                if (!dbparm.bNewDB && !(r.is & IS_NOCOPY) && r.addr && (uint64_t)r.addr + bsize <= SRAM_SIZE) {
                    t->base2 = sram + r.addr;
                    t->bkind2 = r.is & 7;
                    t->esize2 = r.esize;
                    for (int k = 0; k < 3; k++) t->dim2[k] = r.dim[k];
                    t->width2 = Stored_width(t->bkind2, t->esize2);
                    t->same2 = t->dim2[0] == c->dim[0] && t->dim2[1] == c->dim[1] && t->dim2[2] == c->dim[2];
                    t->run2 = t->same2 && t->width2 > 0 && t->width2 == t->esize2;
                }
                if ((d.attr_flags & AF_m) && d.elem_size == r.esize && d.base_kind == (r.is & 7)) {
                    from_def();
                } else if (!t->base2) {
                    c->count--;
                    return;
                }
            } else if ((r.is & (IS_NOTSTORED | IS_NOCOPY)) || r.addr == 0) {
                c->count--;
                return;
            } else {
                t->base = sram + r.addr;
                t->bkind = r.is & 7;
                t->esize = r.esize;
                for (int k = 0; k < 3; k++) t->dim[k] = r.dim[k];
                t->limit = (uint32_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2];
                if ((uint64_t)r.addr + t->limit > SRAM_SIZE) {
                    c->count--;
                    t->base = nullptr;
                    return;
                }
            }
        }
    } else {
        if (c->kind != Value_kind(d.base_kind) && Db_meaning_follows_kind(pnum)) {
            c->count--;   // stored in its older kind: the row keeps its default
            c->pnum = 0;
            return;
        }
        from_def();
        t->pidx = pidx;
    }
    const uint16_t s[3] = {c->ndims > 0 ? c->dim[0] : (uint16_t)1, c->ndims > 1 ? c->dim[1] : (uint16_t)1,
                           c->ndims > 2 ? c->dim[2] : (uint16_t)1};
    int tnd = t->dim[2] > 1 ? 3 : t->dim[1] > 1 ? 2 : t->dim[0] > 1 ? 1 : 0;
    if (!t->raw) tnd = d.ndims;
    c->mismatch = (tnd != c->ndims) || s[0] != t->dim[0] || s[1] != t->dim[1] || s[2] != t->dim[2];
    // The older shape of a row that lost its leading index: its first row, element by element.
    if (c->mismatch && !t->raw && !t->item && Db_record_keeps_first_row(pnum, c->ndims)) c->mismatch = 0;
    if (c->mode != 5) {
        if (c->mode == 4) {
            if (c->mismatch) Db_default_pidx(pidx, 0);
            Db_reset_mark[pidx] = 1;
        } else {
            const int form = c->kind == 0 ? 0 : c->kind == 2 ? 2 : c->kind == 1 ? 4 : c->is_array ? 6 : 5;
            if (!c->mismatch && form == d.base_kind) Db_reset_mark[pidx] = 0;
        }
    }
}

int Fail(Db_stream_ctx* c) {
    c->error = LDFMT;
    Undo_restore();
    return LDFMT;
}

// What a load does with each parameter's record: 0 loads it, 1 keeps the value (and skips the
// reset), 2 drops it.  For load modes 0..4 it follows from the dictionary alone: worked out once,
// at the first load of one of them.
const uint8_t* Acceptance_table(int mode) {
    static const std::vector<uint8_t> tables = [] {
        std::vector<uint8_t> t((size_t)5 * NUM_PARMS);
        for (int i = 0; i < NUM_PARMS; i++) {
            const Parm_def& d = Parm_defs[i];
            const uint8_t a = Stream_attr(i);
            uint8_t* const row = t.data() + i;
            row[0 * NUM_PARMS] = (a & AF_6) ? 0 : 2;
            row[1 * NUM_PARMS] = (a & AF_5) ? 0 : (d.class_flags & CF_H) ? 1 : 2;
            row[2 * NUM_PARMS] = (d.pnum == 1000 || (d.pnum >= 4781 && d.pnum <= 4787)) ? 2 : 0;
            row[3 * NUM_PARMS] = (a & AF_7) ? 0 : 2;
            row[4 * NUM_PARMS] = (a & AF_2) ? 0 : 2;
        }
        return t;
    }();
    return tables.data() + (size_t)mode * NUM_PARMS;
}

void Set_acceptance(Db_stream_ctx* c) {
    static_assert(sizeof c->sel == NUM_PARMS);
    if (c->mode != 5) {
        std::memcpy(c->sel, Acceptance_table(c->mode), NUM_PARMS);
        return;
    }
    // Load mode 5: the first pass loads the self-description (and, storing ahead, every record),
    // the second pass everything else.
    const bool first = !c->second_pass;
    std::memset(c->sel, c->spec || !first ? 0 : 2, sizeof c->sel);
    if (c->spec) return;
    static const int kSelf[] = {1000, 1001, 4780, 4781, 4782, 4783, 4784, 4785, 4786, 4787};
    for (const int pnum : kSelf) {
        const int pidx = Db_pidx(pnum);
        if (pidx >= 0) c->sel[pidx] = first ? 0 : 2;
    }
}

int Read_header(Db_stream_ctx* c) {
    if (c->avail - c->pos < STREAM_HDR_LEN) return Fail(c);
    uint8_t* h = c->buf + c->pos;
    std::memcpy(c->hdr, h, STREAM_HDR_LEN);
    c->pos += STREAM_HDR_LEN;
    const uint32_t ext = ((uint32_t)h[4] << 24) | ((uint32_t)h[5] << 16) | ((uint32_t)h[6] << 8) | h[7];
    if (h[1] >= 6 || ext > 999999) return LDFMT;
    Db_version v;
    Decode_version_number(&v, -1, (int32_t)ext);
    if (v.number < 0 || v.number > 99999) return LDFMT;
    if (h[8] < 1 || h[8] > 12 || h[9] < 1 || h[9] > 31 || h[10] >= 100 || h[11] >= 24 || h[12] > 59)
        return LDFMT;
    c->ver_number = v.number;
    c->ver_ext = (int32_t)ext;
    c->scheme = h[0];
    c->count = (h[2] << 8) | h[3];
    return AOK;
}

bool Second_pass_map(Db_stream_ctx* c);

// Restore of an image written by this build (load mode 5).  Its layout is almost always the
// current one, and then the second pass stores every record where the current definitions keep
// it.  So the first pass stores the records before the end of the self-description there at
// once, and the second pass, once the image check has confirmed the current layout, goes on
// where the first pass stopped instead of reading those records again.  When the check finds
// another layout, the second pass puts the database back and reads the whole stream.
bool First_pass_stores_ahead(const Db_stream_ctx* c) {
    return undo.held && c->ver_number == DB_VERSION && c->ver_ext == DB_VERSION_EXT && c->scheme == 0;
}

// Where the first pass stopped after storing ahead, and the coder state there.
struct Ahead {
    bool valid = false;
    int64_t off;                  // stream offset of the next record
    uint8_t hdr[STREAM_HDR_LEN];  // the stream's header, to know the second pass reads the same
    int32_t count, rec_pnum;
    uint32_t cur;
    uint16_t tuples[STREAM_MAX_TUPLES][3];
    int32_t ntuples;
    uint8_t prev[DB_MAX_ELEM_SIZE];
};
Ahead ahead;

void Keep_ahead(const Db_stream_ctx* c) {
    ahead.valid = true;
    ahead.off = c->block_off + c->pos;
    std::memcpy(ahead.hdr, c->hdr, STREAM_HDR_LEN);
    ahead.count = c->count;
    ahead.rec_pnum = c->rec_pnum;
    ahead.cur = c->cur;
    std::memcpy(ahead.tuples, c->tuples, sizeof ahead.tuples);
    ahead.ntuples = c->ntuples;
    std::memcpy(ahead.prev, c->prev, sizeof ahead.prev);
}

// False when a second pass of load mode 5 finds no usable image map.
bool Header_actions(Db_stream_ctx* c) {
    load_into_fresh = false;
    if (c->item) {
        // Pass-through: nothing in the database changes.
        Set_acceptance(c);
        c->ntuples = 0;
        c->pend = c->pend_elem = 0;
        c->cur = 0;
        std::memset(c->prev, 0, sizeof c->prev);
        c->pnum = c->rec_pnum = 999;
        if (c->item->capacity >= STREAM_HDR_LEN) std::memcpy(c->item->values, c->hdr, STREAM_HDR_LEN);
        return true;
    }
    // A load takes its copy of the database here; the second pass of load mode 5 keeps the copy
    // of its first pass.
    if (!(c->mode == 5 && c->second_pass) || !undo.held) Undo_take(c->mode == 5);
    load_into_fresh = undo.held && undo.blank;
    fresh_from = fresh_to = 0;
    if (!(c->mode == 5 && c->second_pass)) image_taken = false;
    bool resume = false;
    if (c->mode == 5 && c->second_pass) {
        if (!Second_pass_map(c)) return false;
        if (ahead.valid) {
            ahead.valid = false;
            resume = dbparm.bNewDB && std::memcmp(ahead.hdr, c->hdr, STREAM_HDR_LEN) == 0;
            if (!resume) {
                // The first pass stored ahead, but the image is laid out otherwise (or this is
                // another stream): the database goes back and gets what a first pass that stores
                // nothing ahead leaves, then the second pass reads everything.
                Undo_rewind();
                Db_header_init(c, 1);
                std::memset(&dbparm, 0, sizeof dbparm);
                if (!Place_self_description() || !Second_pass_map(c)) return false;
            }
        }
    }
    if (c->mode == 0 || c->mode == 2 || c->mode == 1) Db_header_init(c, 1);
    if (c->mode == 5 && !c->second_pass) {
        // A restore into untouched memory writes the image through (header, row table, the
        // heap's blocks): its pages are taken at once rather than one fault at a time.
        if (load_into_fresh) {
            Port_prefault(sram, SRAM_SIZE);
            image_taken = true;
        }
        Db_header_init(c, 1);
        std::memset(&dbparm, 0, sizeof dbparm);
        ahead.valid = false;
        c->spec = First_pass_stores_ahead(c);
    }
    Set_acceptance(c);
    if (c->mode == 4) std::memset(Db_reset_mark, 0, sizeof Db_reset_mark);
    if (c->mode <= 3 && unit_type != 82) {
        for (int i = 0; i < NUM_PARMS; i++) {
            if (c->sel[i] == 1) continue;
            Db_default_pidx(i, 2);
            Db_reset_mark[i] = 1;
        }
    }
    c->ntuples = 0;
    c->pend = c->pend_elem = 0;
    c->cur = 0;
    std::memset(c->prev, 0, sizeof c->prev);
    c->pnum = 999;
    c->rec_pnum = 999;
    if (resume) {
        // The second pass goes on where the first stopped, in the coder state it left.
        c->skip_to = ahead.off;
        c->count = ahead.count;
        c->rec_pnum = ahead.rec_pnum;
        c->cur = ahead.cur;
        c->ntuples = ahead.ntuples;
        std::memcpy(c->tuples, ahead.tuples, sizeof c->tuples);
        std::memcpy(c->prev, ahead.prev, sizeof c->prev);
    }
    return true;
}

// Second pass of load mode 5: the image map from the self-description just restored.
bool Second_pass_map(Db_stream_ctx* c) {
    (void)c;
    Hdr_put32(HDR_SIZE_FIELD, SRAM_HDR_SIZE);
    Hdr_put32(HDR_IMAGE_SIZE, SRAM_SIZE);
    Hdr_set_signature(SIG_NORMAL);
    Db_check_image();
    return dbparm.cnt > 0;
}

void End_of_stream(Db_stream_ctx* c) {
    if (c->mode != 3 && c->mode != 5) Db_renumber_moved_rows();
    if (c->mode == 0) Db_remap_param_arrays("RV", 1);
    else if (c->mode == 2) Db_remap_param_arrays("", 1);
    if ((c->mode == 0 || c->mode == 4) && unit_type != 82) {
        const int prl = Db_pidx(4791), prc = Db_pidx(4790);
        if (prl >= 0 && prc >= 0)
            for (int i = 0; i < NUM_PARMS && i < Db_elem_count(Parm_defs[prl]); i++)
                if (Db_reset_mark[i] && Db_raw_get(prl, i) != 0 && Db_raw_get(prc, i) != 65535)
                    Db_raw_put(prc, i, Db_raw_get(prc, i) + 1);
    }
    if (c->mode <= 2 || c->mode == 4) {
        if (!ok_to_access_db) Db_map_current();
        // Heap copies from the live values just loaded.
        if (c->mode == 4 && ok_to_access_db) {
            Dbheap_post_marked(Db_reset_mark);
        } else {
            Dbheap_rebuild_all();
        }
    }
    if (c->mode == 5 && dbparm.bNewDB) Dbheap_rebuild_all();
    Db_convert_by_version(c);
}
}  // namespace

int Db_prepare_to_load(Db_stream_ctx* c, uint8_t* data, int blen, int mode, const void* extra) {
    std::memset(c, 0, sizeof *c);
    c->state = -1;
    if (blen < 55) return BUFLEN;
    if (mode < 0 || mode > 5) return CRITER;
    c->buf = data;
    c->blen = blen;
    c->avail = blen;
    c->limit = blen - STREAM_CARRY;
    c->mode = mode;
    c->second_pass = (mode == 5 && extra) ? 1 : 0;
    if (mode != 5 && extra) c->item = static_cast<Db_stream_item*>(const_cast<void*>(extra));
    if (!c->second_pass && !c->item) {
        // A copy (and a first pass's place) left by an unfinished earlier load is void.
        Undo_drop();
        ahead.valid = false;
    }
    Db_moved_rows_begin();
    c->state = 13;
    return AOK;
}

void Db_load_abort(Db_stream_ctx* c) {
    (void)c;
    Undo_restore();
}

int Db_load_end(Db_stream_ctx* c) {
    if (c->state != 16) return CRITER;
    End_of_stream(c);
    Undo_drop();
    c->state = 15;
    return 1;
}

int Db_load_next(Db_stream_ctx* c) {
    if (c->error) return c->error;
    if (c->state < 10 || c->state > 13) return CRITER;
    if (c->state == 13) {
        if (Read_header(c) != AOK) {
            if (c->mode == 5 && c->second_pass) return Fail(c);
            c->error = LDFMT;
            return LDFMT;
        }
        if (!Header_actions(c)) return Fail(c);
        c->state = 11;
        if (c->item) return 99;
    }
    static Target t;   // the record being loaded (one stream at a time)
    if (c->skip_to) {
        // A second pass going on where the first stopped: the bytes before that are passed over.
        const int64_t at = c->skip_to - c->block_off;
        if (at >= c->avail) {
            if (Final_block(c)) return Fail(c);
            c->pos = c->blen;
            goto carry;
        }
        c->pos = (int32_t)at;
        c->skip_to = 0;
    }
    for (;;) {
        switch (c->state) {
        case 11: {
            if (Boundary(c) == R_CARRY) goto carry;
            int rb = Byte(c);
            if (rb < 0) return Fail(c);
            int pnum;
            const int how = rb >> 6;
            if (how == 0) {
                int d = Byte(c);
                if (d < 0) return Fail(c);
                if (rb == 0 && d == 0) {
                    c->mark = c->pos;
                    if (c->item) {
                        c->state = 15;
                        return 1;
                    }
                    if (c->mode == 5 && !c->second_pass) {
                        // First pass: the self-description goes in place; the second pass follows.
                        if (!Place_self_description()) return Fail(c);
                        c->state = 15;
                        return 1;
                    }
                    if (c->hold_end) {
                        c->state = 16;   // the closing steps wait for Db_load_end
                        return 1;
                    }
                    End_of_stream(c);
                    Undo_drop();
                    c->state = 15;
                    return 1;
                }
                pnum = c->rec_pnum + d;
            } else if (how == 1) {
                pnum = c->rec_pnum + 1;
            } else if (how == 2) {
                pnum = c->rec_pnum + 2;
            } else {
                uint32_t n;
                if (!Bytes(c, 2, &n)) return Fail(c);
                pnum = (int)n;
            }
            // The previous number of the next record is this record's own number.
            c->rec_pnum = pnum;
            c->kind = (uint8_t)((rb >> 4) & 3);
            const int nib = rb & 15;
            if (nib >= 4) {
                const int k = nib - 4;
                if (k >= c->ntuples) return Fail(c);
                uint16_t t3[3];
                std::memcpy(t3, c->tuples[k], sizeof t3);
                std::memmove(c->tuples[1], c->tuples[0], sizeof c->tuples[0] * k);
                std::memcpy(c->tuples[0], t3, sizeof t3);
                c->dim[0] = t3[0];
                c->dim[1] = t3[1] ? t3[1] : 1;
                c->dim[2] = t3[2] ? t3[2] : 1;
                c->ndims = t3[2] ? 3 : t3[1] ? 2 : 1;
                c->dim_written = 0;
            } else {
                c->ndims = nib;
                c->dim_written = nib;
                c->dim[0] = c->dim[1] = c->dim[2] = 1;
            }
            c->is_array = 0;
            c->esize = c->kind == 0 ? 1 : 4;
            c->width = 1;
            c->dims_done = 0;
            c->state = 12;
            break;
        }
        case 12: {
            for (;;) {
                const int need = c->dim_written + (c->kind == 3 ? (c->is_array ? 2 : 1) : 0);
                if (c->dims_done >= need) break;
                uint32_t v;
                int r = Next_value(c, false, (uint32_t)(need - c->dims_done), &v);
                if (r == R_CARRY) goto carry;
                if (r == R_ERR) return Fail(c);
                const int i = c->dims_done++;
                if (i < c->dim_written) {
                    if (v < 1 || v > 65535) return Fail(c);
                    c->dim[c->dim_written - 1 - i] = (uint16_t)v;
                } else if (i == c->dim_written && !c->is_array && v < 2) {
                    c->is_array = 1;   // array mark; the element size follows
                } else {
                    if (v > DB_MAX_ELEM_SIZE || v < (c->is_array ? 1u : 2u)) return Fail(c);
                    c->esize = (uint8_t)v;
                }
            }
            if (c->pend) return Fail(c);
            if (c->dim_written > 0) {
                // Explicit sizes join the recent tuples at the front.
                uint16_t t3[3] = {c->dim[0], (uint16_t)(c->ndims > 1 ? c->dim[1] : 0), (uint16_t)(c->ndims > 2 ? c->dim[2] : 0)};
                const int keep = c->ntuples < STREAM_MAX_TUPLES ? c->ntuples : STREAM_MAX_TUPLES - 1;
                std::memmove(c->tuples[1], c->tuples[0], sizeof c->tuples[0] * keep);
                std::memcpy(c->tuples[0], t3, sizeof t3);
                c->ntuples = keep + 1;
            }
            const int64_t n = (int64_t)c->dim[0] * c->dim[1] * c->dim[2];
            if (n > MAX_STREAM_ELEMS) return Fail(c);
            c->nelem = (int32_t)n;
            Resolve_target(c, &t);
            if (c->error) return c->error;
            // A record of numbers stores into every element of its storage: in untouched memory,
            // its pages are taken at once, not one page fault after the other.
            if (load_into_fresh && t.base && !t.item && c->kind != 3 && t.bkind <= BK_INT)
                Take_fresh_pages(t.base, std::min<uint64_t>(t.limit, (uint64_t)c->nelem * t.esize));
            c->width = 1;
            c->cur = 0;
            c->elem = 0;
            c->sub = -1;
            c->state = 10;
            break;
        }
        case 10: {
            const bool store = t.base != nullptr;   // else (and without base2) read and dropped
            if (c->kind != 3) {
                // Numbers: the reader fields stay in registers through the loop.
                Reader_regs rr(c);
                const bool diff = c->kind != 0;
                const int32_t nelem = c->nelem;
                int32_t elem = c->elem;
                const bool drop = !store && !t.base2;
                // Raw numbers that fill their elements, placed as they come (and in a heap block
                // of the same sizes): the tight loop up to the last element that fits.
                int fast_w = 0;
                int32_t fast_stop = 0;
                if (store && t.raw && !t.item && !c->mismatch && t.bkind <= BK_INT &&
                    Stored_width(t.bkind, t.esize) == t.esize && (!t.base2 || (t.run2 && t.esize2 == t.esize))) {
                    fast_w = t.esize;
                    fast_stop = std::min<int64_t>(nelem, t.limit / (uint32_t)t.esize);
                }
                // Tokens starting before this have every byte present (and need no carry).
                const int32_t whole = Final_block(&rr) ? rr.avail - 15 : std::min(rr.limit, rr.avail - 15);
                if (drop && elem == 0 && rr.pend == 0) {
                    // A record passed over whole: only its end is looked for.  Its last value is
                    // worked out (token by token, as below) only when the next record's header may
                    // repeat it.
                    const int32_t start = rr.pos;
                    if (Pass_over_values(&rr, nelem, whole) == nelem && !Next_header_may_repeat(rr.buf, rr.pos, whole)) {
                        elem = nelem;
                        rr.width = 1;
                        rr.cur = 0;
                    } else {
                        rr.pos = start;
                    }
                }
                while (elem < nelem) {
                    int32_t idx[3];
                    uint32_t v;
                    if (drop && rr.pend == 0) {
                        elem = Skip_values(&rr, diff, elem, nelem, whole);
                        if (elem >= nelem) break;
                    } else if (fast_w && rr.pend == 0 && elem < fast_stop) {
                        uint8_t* const at2 = t.base2 ? t.base2 : nullptr;
                        elem = fast_w == 1   ? Store_values<1>(&rr, diff, elem, fast_stop, whole, t.base, at2)
                               : fast_w == 2 ? Store_values<2>(&rr, diff, elem, fast_stop, whole, t.base, at2)
                                             : Store_values<4>(&rr, diff, elem, fast_stop, whole, t.base, at2);
                        if (elem >= nelem) break;
                    }
                    const int r = Next_value(&rr, diff, (uint32_t)(nelem - elem), &v);
                    if (r != R_OK) {
                        rr.Store(c);
                        c->elem = elem;
                        if (r == R_CARRY) goto carry;
                        return Fail(c);
                    }
                    if (store) {
                        const int32_t off = Target_offset(c, elem, t.dim, idx);
                        if (off >= 0 && (uint32_t)(off + 1) * t.esize <= t.limit) {
                            uint8_t* at = t.base + (size_t)off * t.esize;
                            if (t.item) {
                                std::memcpy(at, &v, 4);
                            } else if (t.raw) {
                                // Raw store of load mode 5: a number into a text or array is dropped.
                                const int w = Stored_width(t.bkind, t.esize);
                                if (w) {
                                    uint8_t b[4];
                                    Db_store_elem(b, t.bkind, t.esize, (int32_t)v);
                                    std::memcpy(at, b, (size_t)w);
                                }
                            } else {
                                c->elem = elem;
                                Store_number(c, Parm_defs[t.pidx], t.pidx, at, idx, (int32_t)v);
                            }
                            // A run of repeats of a value that stores as it is: copied at once.
                            if (rr.pend > 0 && !c->mismatch && !t.item && (!t.base2 || t.run2) &&
                                (t.raw ? t.bkind <= BK_INT : Parm_defs[t.pidx].base_kind <= BK_INT)) {
                                bool same = true;   // every repeat stores the same bytes
                                if (!t.raw) {
                                    const Parm_def& d = Parm_defs[t.pidx];
                                    int32_t cv = (int32_t)v;
                                    if (c->kind == 2 && d.base_kind != BK_FLOAT) cv = Db_round_tenths(cv);
                                    else if (c->kind != 2 && d.base_kind == BK_FLOAT) cv = (int32_t)((uint32_t)cv * 10u);
                                    same = In_range(d, cv);
                                }
                                if (same) {
                                    int32_t run = (int32_t)rr.pend;
                                    const int32_t room = (int32_t)(t.limit / t.esize) - off - 1;
                                    if (run > nelem - elem - 1) run = nelem - elem - 1;
                                    if (run > room) run = room;
                                    if (run > 0) {
                                        Fill_repeats(at, t.esize, run);
                                        if (t.base2) {
                                            // The block takes the same run (its elements are the record's).
                                            uint8_t* const at2 = t.base2 + (size_t)elem * t.esize2;
                                            Put_number(at2, v, t.width2);
                                            Fill_repeats(at2, t.esize2, run);
                                        }
                                        rr.pend -= (uint32_t)run;
                                        elem += run;
                                    }
                                }
                            }
                        }
                    }
                    if (t.base2) {
                        const int32_t off2 = t.same2 ? elem : Offset_by_index(c, elem, t.dim2);
                        if (off2 >= 0 && t.width2) {
                            uint8_t* const at2 = t.base2 + (size_t)off2 * t.esize2;
                            Put_number(at2, v, t.width2);
                            if (!store && rr.pend > 0 && t.run2) {
                                // Only the block takes the values: a run is copied at once.
                                int32_t run = (int32_t)rr.pend;
                                if (run > nelem - elem - 1) run = nelem - elem - 1;
                                if (run > 0) {
                                    Fill_repeats(at2, t.esize2, run);
                                    rr.pend -= (uint32_t)run;
                                    elem += run;
                                }
                            }
                        }
                    } else if (!store && rr.pend > 0) {
                        // A record read and dropped: a run of repeats is passed over at once.
                        int32_t run = (int32_t)rr.pend;
                        if (run > nelem - elem - 1) run = nelem - elem - 1;
                        if (run > 0) {
                            rr.pend -= (uint32_t)run;
                            elem += run;
                        }
                    }
                    elem++;
                }
                rr.Store(c);
                c->elem = elem;
            }
            while (c->elem < c->nelem) {
                int32_t idx[3];
                // Text or array element.
                if (c->sub < 0) {
                    if (c->pend_elem > 0) {
                        c->pend_elem--;
                        std::memcpy(c->elem_buf, c->prev, DB_MAX_ELEM_SIZE);
                    } else {
                        if (Boundary(c) == R_CARRY) goto carry;
                        const int at0 = c->pos;
                        int b = Byte(c);
                        if (b < 0) return Fail(c);
                        uint32_t n = 0;
                        if (b == 121) {
                            if (!Long_count(c, &n)) return Fail(c);
                        } else if (b == 122) {
                            int x = Byte(c);
                            if (x < 0) return Fail(c);
                            n = (uint32_t)x;
                        } else if (b == 123) {
                            n = 1;
                        } else {
                            c->pos = at0;
                            c->sub = 0;
                            std::memset(c->elem_buf, 0, DB_MAX_ELEM_SIZE);
                            continue;
                        }
                        if (n == 0 || n > (uint32_t)(c->nelem - c->elem)) return Fail(c);
                        c->pend_elem = n - 1;
                        std::memcpy(c->elem_buf, c->prev, DB_MAX_ELEM_SIZE);
                    }
                } else {
                    const int maxc = c->is_array ? c->esize : c->esize - 1;
                    bool done = c->sub >= maxc;
                    while (!done) {
                        if (c->pend > 0) {
                            c->pend--;
                            c->elem_buf[c->sub++] = (uint8_t)c->cur;
                        } else {
                            if (Boundary(c) == R_CARRY) goto carry;
                            int b = Byte(c);
                            if (b < 0) return Fail(c);
                            uint32_t n = 0;
                            if (b == 0 && !c->is_array) { done = true; break; }
                            if (b >= 121 && b <= 123) return Fail(c);
                            if (b == 124) { if (!Long_count(c, &n)) return Fail(c); }
                            else if (b == 125) { int x = Byte(c); if (x < 0) return Fail(c); n = (uint32_t)x; }
                            else if (b == 126) n = 1;
                            else {
                                if (b == 127) { b = Byte(c); if (b < 0) return Fail(c); }
                                c->cur = (uint32_t)b;
                                c->elem_buf[c->sub++] = (uint8_t)b;
                                done = c->sub >= maxc;
                                continue;
                            }
                            if (n == 0 || n > (uint32_t)(maxc - c->sub)) return Fail(c);
                            if (!c->is_array && c->cur == 0) return Fail(c);
                            c->pend = n;
                            continue;
                        }
                        done = c->sub >= maxc;
                    }
                    if (c->pend) return Fail(c);
                    std::memcpy(c->prev, c->elem_buf, DB_MAX_ELEM_SIZE);
                }
                if (store) {
                    const int32_t off = Target_offset(c, c->elem, t.dim, idx);
                    if (off >= 0 && (uint32_t)(off + 1) * t.esize <= t.limit) {
                        uint8_t* at = t.base + (size_t)off * t.esize;
                        if (t.item) std::memcpy(at, c->elem_buf, t.esize);
                        else if (t.raw) Store_raw(c, at, t.bkind, t.esize, 0, c->pidx);
                        else Store_bytes(c, Parm_defs[t.pidx], t.pidx, at, idx);
                        if (t.raw && !t.item && !t.base2 && !c->mismatch && c->pend_elem > 0 &&
                            (t.bkind == BK_TEXT || t.bkind == BK_ARRAY)) {
                            // Repeats of this element store its bytes again: copied at once.
                            int32_t run = (int32_t)c->pend_elem;
                            run = std::min(run, c->nelem - c->elem - 1);
                            run = std::min(run, (int32_t)(t.limit / t.esize) - off - 1);
                            if (run > 0) {
                                Fill_repeats(at, t.esize, run);
                                c->pend_elem -= (uint32_t)run;
                                c->elem += run;
                            }
                        }
                    }
                } else if (!t.base2 && c->pend_elem > 0) {
                    // A record read and dropped: its element repeats are passed over at once.
                    const int32_t run = std::min((int32_t)c->pend_elem, c->nelem - c->elem - 1);
                    c->pend_elem -= (uint32_t)run;
                    c->elem += run;
                }
                if (t.base2) {
                    const int32_t off2 = Offset_by_index(c, c->elem, t.dim2);
                    if (off2 >= 0) Store_raw(c, t.base2 + (size_t)off2 * t.esize2, t.bkind2, t.esize2, 0, c->pidx);
                }
                c->sub = -1;
                c->elem++;
            }
            if (c->pend || c->pend_elem) return Fail(c);
            c->remaining++;
            c->state = 11;
            if (c->item && t.item) return 99;
            if (c->mode == 5 && !c->second_pass && t.base) {
                // First pass: once the ten self-description records are in, the rest of the stream
                // is the second pass's to read (and check).
                c->self_seen |= Self_description_bit(c->rec_pnum);
                if (c->self_seen == SELF_DESCRIPTION_ALL) {
                    c->mark = c->pos;
                    if (!Place_self_description()) return Fail(c);
                    if (c->spec) Keep_ahead(c);
                    c->state = 15;
                    return 1;
                }
            }
            break;
        }
        default:
            return CRITER;
        }
    }
carry:
    if (c->pos < c->blen) {
        const int n = c->blen - c->pos;
        std::memmove(c->buf - n, c->buf + c->pos, n);
        c->pos = -n;
    } else {
        c->pos -= c->blen;
    }
    c->block_off += c->blen;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Filtering a saved stream through the current dictionary
// ---------------------------------------------------------------------------------------------
int Db_load_file(intptr_t file, uint8_t* out, int32_t* len, int mode) {
    static Db_stream_ctx in, outc;
    static uint8_t area[STREAM_CARRY + 1000];
    uint8_t* chunk = area + STREAM_CARRY;
    int32_t max_item = STREAM_HDR_LEN;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        const int32_t b = Db_elem_count(d) * (d.elem_size > 4 ? d.elem_size : 4);
        if (b > max_item) max_item = b;
    }
    std::vector<uint8_t> values((size_t)max_item);
    Db_stream_item item{};
    item.values = values.data();
    item.capacity = max_item;
    const int32_t given = *len;
    *len = 0;
    if (given - 15 < 55) return BUFLEN;
    Db_lock();
    int err = 0;
    int r = Db_prepare_to_load(&in, chunk, 1000, mode, &item);
    if (!r) r = Db_prepare_to_save(&outc, out, given - 15, 5, &item);
    if (r) err = r;
    outc.remaining = 10000;
    bool done = false;
    while (!err && !done) {
        const int n = Fs_read(file, chunk, 1000);
        in.avail = n > 0 ? n : 0;
        for (;;) {
            r = Db_load_next(&in);
            if (r == 99) {
                const int e = Db_save_next(&outc);
                if (e != 99) {
                    err = e == 0 ? BUFLEN : LDFMT;
                    break;
                }
                continue;
            }
            if (r == 1) {
                outc.remaining = 0;
                const int e = Db_save_next(&outc);
                if (e != 1) err = e == 0 ? BUFLEN : LDFMT;
                done = true;
            } else if (r != 0 || in.avail < 1000) {
                err = r ? r : LDFMT;
            }
            break;
        }
    }
    Db_unlock();
    if (err) return err;
    const int32_t written = outc.count_written;
    out[2] = (uint8_t)(written >> 8);
    out[3] = (uint8_t)written;
    *len = outc.mark;
    return AOK;
}

// ---------------------------------------------------------------------------------------------
// Whole-buffer conveniences
// ---------------------------------------------------------------------------------------------
void Db_bytes_free(Db_bytes* b) {
    delete[] b->data;
    b->data = nullptr;
    b->len = b->cap = 0;
}

static void Bytes_append(Db_bytes* b, const uint8_t* p, int n) {
    if (b->len + n > b->cap) {
        int cap = b->cap ? b->cap * 2 : 65536;
        while (cap < b->len + n) cap *= 2;
        uint8_t* d = new uint8_t[cap];
        if (b->len) std::memcpy(d, b->data, b->len);
        delete[] b->data;
        b->data = d;
        b->cap = cap;
    }
    std::memcpy(b->data + b->len, p, n);
    b->len += n;
}

int Db_save_stream(Db_bytes* out, int mode, int blen, const void* extra) {
    static Db_stream_ctx c;
    std::vector<uint8_t> buf((size_t)blen + STREAM_SLACK);
    int r = Db_prepare_to_save(&c, buf.data(), blen, mode, extra);
    if (r) return r;
    for (;;) {
        r = Db_save_next(&c);
        if (r == 0) {
            Bytes_append(out, buf.data(), blen);
        } else if (r == 1) {
            Bytes_append(out, buf.data(), c.mark);
            return AOK;
        } else {
            return r;
        }
    }
}

int Db_load_stream(const uint8_t* data, int32_t len, int mode, int blen, bool second_pass,
                   int32_t* loaded) {
    static Db_stream_ctx c;
    std::vector<uint8_t> area((size_t)blen + STREAM_CARRY);
    uint8_t* block = area.data() + STREAM_CARRY;
    int r = Db_prepare_to_load(&c, block, blen, mode, second_pass ? &c : nullptr);
    if (r) return r;
    int32_t at = 0;
    for (;;) {
        const int32_t n = len - at < blen ? len - at : blen;
        if (n > 0) std::memcpy(block, data + at, n);
        at += n;
        c.avail = n;
        r = Db_load_next(&c);
        if (r != 0) break;
        if (n < blen) {
            // The data ended before the stream did.
            Db_load_abort(&c);
            r = LDFMT;
            break;
        }
    }
    if (loaded) *loaded = c.count;
    return r;
}
