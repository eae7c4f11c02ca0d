// DB-PUT.cpp -- the write engine Db_put_core, the put families, board-point allocation and
// freeing, and the auto-only writes of I/O points.
#define DB_DEFINES_ENTRIES   // the entries are defined here: no call shims (DB.h)
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Database/DB-RW-INT.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERNEL.h"

// Every write reads the nesting depth: the initial-exec model reads it straight from the thread's
// block (the firmware is linked into the program, or into a library the program loads at start),
// not through a call for its address.
extern constinit thread_local int Db_action_depth __attribute__((tls_model("initial-exec")));

namespace {

// The caller's Dimlist when the address selected elements through one (its other entries carry
// the caller's context into the write request), else nullptr. Only words the address parser took
// count: a parameter without dimensions leaves the words after it unread, and the work area there
// holds nothing of this call.
const int32_t* Caller_dimlist(const Db_addr& a, const Db_argsrc& src) {
    const Db_word* work = src.work;
    int i = (a.bpsel == BPSEL_KIND || a.bpsel == BPSEL_HOLDER) ? 1 : 0;
    if (a.bpsel == BPSEL_INDEX || a.bpsel == BPSEL_LIST || a.bpsel == BPSEL_ILIST) return nullptr;
    if (src.ap && src.avail < i + 2) return nullptr;
    if (work[i] == DIMLIST || work[i] == LDIMLIST) return reinterpret_cast<const int32_t*>(work[i + 1]);
    return nullptr;
}

// The value given for element k examined as an unsigned number for the allocation markers:
// word, float (rounded toward zero) and integer forms qualify; byte, signed word, text and raw
// never do (-1).
int64_t Marker_value(int form, const void* buf, int32_t k) {
    const uint8_t* b = static_cast<const uint8_t*>(buf);
    switch (form) {
    case 1: { uint16_t x; std::memcpy(&x, b + 2 * k, 2); return x; }
    case 2: {
        float f;
        std::memcpy(&f, b + 4 * k, 4);
        if (!(f >= 0.0f && f < 4294967296.0f)) return -1;
        return (int64_t)(uint32_t)f;
    }
    case 4: { int32_t x; std::memcpy(&x, b + 4 * k, 4); return (uint32_t)x; }
    default: return -1;
    }
}

struct Backref_parms { int pnum, d1, d2, d3; };
const Backref_parms& Backrefs(int bp_class) {
    static const Backref_parms tab[3] = {
        {Db_pnum_of_name("boot_anlg_pnum"), Db_pnum_of_name("boot_anlg_dim1"), Db_pnum_of_name("boot_anlg_dim2"), Db_pnum_of_name("boot_anlg_dim3")},
        {Db_pnum_of_name("boot_digi_pnum"), Db_pnum_of_name("boot_digi_dim1"), Db_pnum_of_name("boot_digi_dim2"), Db_pnum_of_name("boot_digi_dim3")},
        {Db_pnum_of_name("boot_octl_pnum"), Db_pnum_of_name("boot_octl_dim1"), Db_pnum_of_name("boot_octl_dim2"), Db_pnum_of_name("boot_octl_dim3")},
    };
    return tab[bp_class <= 2 ? bp_class : 0];
}

// Allocates the lowest free board point of the parameter's class for one reference element.
int Bp_allocate(const Parm_def& d, Db_store_req* req, const uint8_t* elem, const int32_t idx1[3]) {
    if (Db_load_elem(elem, d.base_kind, d.elem_size) != 0) return AOK;   // already holds a point
    const int cls = d.bp_class;
    const int points = Bdpt_class_points(cls);
    const int ntype = DB_PN(dbsy_nclass_ntype);
    const int np = Db_pidx(ntype);
    const int row = np >= 0 ? Db_dim_size(Parm_defs[np], 1) : 255;   // entries per class
    int n = 0;
    for (int i = 1; i <= points && i <= row; i++) {
        if ((Db_peek(ntype, cls * row + i - 1) & 0xff) == 255) { n = i; break; }
    }
    if (n == 0) {
        const int ba = DB_PN(erro_bp_alloc);
        int32_t c = Db_peek(ba, 0);
        if (c / 10000 != cls) c = cls * 10000;
        Db_poke(ba, 0, c + 1);
        return BPALLO;
    }
    const int kind = d.bp_kind;
    const int list = kind <= 16 ? Bp_kind[kind].pnum[0] : -1;
    int rc = Db_putval(0, list, BPINDEX, n);
    if (rc != AOK) return rc;
    Db_poke(ntype, cls * row + n - 1, kind);   // taken: the next allocation looks further
    rc = Db_putval(n, d.pnum, DIMLIST, req->dims);
    const Backref_parms& br = Backrefs(cls);
    Db_poke(br.pnum, n - 1, d.pnum);
    Db_poke(br.d1, n - 1, idx1[0]);
    Db_poke(br.d2, n - 1, idx1[1]);
    Db_poke(br.d3, n - 1, idx1[2]);
    char label[32];
    Db_element_label(label, d.pnum, idx1[0], idx1[1], idx1[2]);
    Db_puts(label, Bp_kind[kind].pnum[1], BPINDEX, n);
    return rc;
}

// Frees the board point a reference element holds.
int Bp_free(const Parm_def& d, Db_store_req* req, const uint8_t* elem) {
    const int32_t n = Db_load_elem(elem, d.base_kind, d.elem_size);
    if (n == 0) return AOK;
    const int kind = d.bp_kind;
    const int list = kind <= 16 ? Bp_kind[kind].pnum[0] : -1;
    int rc = Db_putval(BP_FREE, list, BPINDEX, n);
    if (rc != AOK) return rc;
    const int ntype = DB_PN(dbsy_nclass_ntype);
    const int np = Db_pidx(ntype);
    const int row = np >= 0 ? Db_dim_size(Parm_defs[np], 1) : 255;
    if (n <= row) Db_poke(ntype, d.bp_class * row + n - 1, 255);   // free again
    rc = Db_putval(0, d.pnum, DIMLIST, req->dims);
    const Backref_parms& br = Backrefs(d.bp_class);
    Db_poke(br.pnum, n - 1, 0);
    Db_poke(br.d1, n - 1, 0);
    Db_poke(br.d2, n - 1, 0);
    Db_poke(br.d3, n - 1, 0);
    return rc;
}

// The request a write action is handed, before its value, texts and dimension entries are filled.
void Start_store_req(Db_store_req* req, int pidx, int pnum, int32_t changed) {
    req->pidx = pidx;
    req->changed = changed;
    req->unused = 0;
    req->language = (uint8_t)Db_language_of(Mmi_display_language);
    req->new_value = 0;
    req->old_value = 0;
    req->new_text = req->new_area;
    req->pnum = pnum;
    req->dimlist = req->dims;
}

}  // namespace

int Db_put_core(int op, int form, const void* buf, int pnum, va_list* ap, Db_word* work) {
    if (Db_action_depth > DB_MAX_ACTION_DEPTH) {
        Debug_printf("ERROR: write actions nested deeper than %d: %s(%d) refused\n", DB_MAX_ACTION_DEPTH,
                     Db_op[op].name, pnum);
        Db_last_status = DB;
        return DB;
    }
    Db_argsrc src;
    Db_argsrc_start(&src, ap, work);
    Db_addr a;
    // One element through a plain address is parsed in one go (see Db_get_core).
    int32_t first = 0;
    bool one = ap && Db_addr_one(&a, pnum, &src, &first) == AOK;
    int result = AOK;
    if (!one) {
        src.n = 0;
        result = Db_addr_parse(&a, pnum, &src);
    }
    // The trace and the actions' prepared words may read the words the address left unread.
    if (result != AOK || Db_write_trace) Db_clear_unread(src);
    const Parm_def* d = a.pidx >= 0 ? &Parm_defs[a.pidx] : nullptr;
    int32_t fail_idx[3] = {0, 0, 0};
    int alloc_state = 0;   // 1 allocated, 2 freed (for the trace)
    if (result == AOK && (form < 0 || form > 6)) result = TYPE;
    if (result == AOK) {
        const uint32_t f1 = Db_op[op].flags1;
        const bool global = f1 & OPF_GLOBAL;
        const bool networked = f1 & OPF_NETWORKED;
        const bool single = f1 & OPF_SINGLE;
        const bool bp_array = d->bp_role == BPR_ARRAY;
        const bool refs = d->bp_role == BPR_REFS;
        const Write_action action =
            Db_action_override_count ? Db_action_lookup(a.pidx, d->write_action) : d->write_action;
        const bool has_action = action != nullptr;
        const bool watched = Db_watched(a.pidx);

        Db_store_req req;
        Start_store_req(&req, a.pidx, a.pnum, op == OP_Db_forceval ? CHG_FORCED : CHG_SAME);
        if (has_action || refs) {
            const int32_t* cd = Caller_dimlist(a, src);
            if (cd) Db_copy_dimlist(req.dims, cd);
            else Db_zero_dimlist(req.dims);
            req.dims[0] = op;
        }

        int32_t idx0[3] = {0, 0, 0};
        Db_store_work w;
        Db_cell_work_init(&w, a.pidx, d, idx0, op, req.language);
        w.buf = buf;
        w.min = d->min;
        w.max = d->max;
        w.req = &req;
        w.post = (d->attr_flags & AF_m) ? Dbheap_put_copy : (d->attr_flags & AF_F) ? Fmem_put_journal : nullptr;
        w.post_val = nullptr;
        w.change_detect = has_action || global || w.post != nullptr || watched;
        w.global = global;
        w.has_action = has_action;
        w.bp_elem = bp_array;
        w.action = action;
        const Db_store_cell cell = Db_store_hndlr[form][d->base_kind];
        bool any_changed = false;
        int32_t e = first;
        while (one || Db_addr_next(&a, &e)) {
            one = false;
            int rc;
            int32_t n = 0;
            w.changed = 0;
            if (req.changed != CHG_FORCED) req.changed = CHG_SAME;
            if (bp_array) {
                int kind;
                int32_t off;
                n = e;
                rc = Db_bp_elem_check(a, *d, e, &off, &kind);
                if (rc == AOK) {
                    Bp_elem_indexes(a, n, idx0);
                    w.offset = off;
                    if (has_action)
                        for (int i = 0; i < d->ndims && i < 3; i++) req.dims[d->dim_kind[i]] = idx0[i] + 1;
                    rc = cell(&w);
                }
            } else {
                for (int i = 0; i < a.ndims; i++) idx0[i] = a.dim[i].cur;
                w.offset = e;
                if (has_action || refs)
                    for (int i = 0; i < d->ndims; i++) req.dims[d->dim_kind[i]] = idx0[i] + 1;
                const int64_t mv = refs ? Marker_value(form, buf, w.k) : -1;
                if (mv == BP_ALLOCATE || mv == BP_FREE) {
                    if (global) {
                        rc = GLPUT;
                    } else {
                        if (alloc_state == 0 && Db_write_trace)
                            Db_trace_call(0, form, a.pidx, AOK, op, buf, pnum, work,
                                          mv == BP_ALLOCATE ? " (begin ALLOC)" : " (begin FREE)");
                        int32_t idx1[3] = {0, 0, 0};
                        for (int i = 0; i < d->ndims; i++) idx1[i] = idx0[i] + 1;
                        const uint8_t* ep = w.storage + (size_t)e * d->elem_size;
                        rc = mv == BP_ALLOCATE ? Bp_allocate(*d, &req, ep, idx1) : Bp_free(*d, &req, ep);
                        alloc_state = mv == BP_ALLOCATE ? 1 : 2;
                    }
                } else {
                    rc = cell(&w);
                }
            }
            if (w.changed) any_changed = true;
            if (rc == AOK && global && ((req.changed == CHG_CHANGED && !(d->class_flags & CF_L)) || networked)) {
                int32_t wds[4] = {0, 0, 0, 0};
                int nw;
                if (!bp_array) {
                    nw = a.ndims;
                    for (int i = 0; i < nw; i++) wds[i] = a.dim[i].cur + 1;
                } else {
                    // The selector (the kind or holder and its indexes, or BPINDEX and the
                    // point), then the element's indexes in the array's later dimensions.
                    if (a.bpsel == BPSEL_KIND || a.bpsel == BPSEL_HOLDER) {
                        nw = a.ndims + 1;
                        wds[0] = a.holder;
                        for (int i = 0; i < a.ndims && i < 3; i++) wds[i + 1] = a.dim[i].cur + 1;
                    } else {
                        nw = 2;
                        wds[0] = BPINDEX;
                        wds[1] = n;
                    }
                    for (int i = 0; i < a.nsub && nw < 4; i++) wds[nw++] = a.sub[i].cur + 1;
                }
                const void* vp = (d->base_kind == BK_TEXT || d->base_kind == BK_ARRAY)
                                     ? static_cast<const void*>(req.new_area)
                                     : static_cast<const void*>(&req.new_value);
                if (Db_global_put_hook) Db_global_put_hook(vp, a.pidx, nw, wds[0], wds[1], wds[2], wds[3]);
            }
            if (rc != AOK && result == AOK) {
                result = rc;
                Db_addr_indexes(&a, fail_idx);
            }
            if (!single) w.k++;
        }
        if (any_changed && watched && unit_type == 74) {
            const int prc = DB_PN(quik_prc);
            const int32_t c = Db_peek(prc, a.pidx);
            if (c != 65535) Db_poke(prc, a.pidx, c + 1);
        }
    }
    Db_last_status = result;
    if (result != AOK) Db_record_error(a.pidx >= 0 ? a.pnum : pnum, a.pidx, Db_error_holder(a), result, op, fail_idx);
    if (Db_write_trace && (result != AOK || a.pidx < 0 || Db_monitored(a.pidx)))
        Db_trace_call(0, form, a.pidx, result, op, buf, pnum, work,
                      alloc_state == 1 ? " (end ALLOC)" : alloc_state == 2 ? " (end FREE)" : nullptr);
    return result;
}

// ---- Entry functions -------------------------------------------------------------------------

#define DB_PUT_FORM(NAME, OP)                                      \
    int NAME(int form, const void* buf, int pnum, ...) {           \
        Db_word work[DB_WORK_WORDS];                               \
        va_list ap;                                                \
        va_start(ap, pnum);                                        \
        int rc = Db_put_core(OP, form, buf, pnum, &ap, work);      \
        va_end(ap);                                                \
        return rc;                                                 \
    }
#define DB_PUT_ENTRY(NAME, OP, FORM, T)                            \
    int NAME(const T* buf, int pnum, ...) {                        \
        Db_word work[DB_WORK_WORDS];                               \
        va_list ap;                                                \
        va_start(ap, pnum);                                        \
        int rc = Db_put_core(OP, FORM, buf, pnum, &ap, work);      \
        va_end(ap);                                                \
        return rc;                                                 \
    }
#define DB_PUT_VAL(NAME, OP)                                       \
    int NAME(int32_t value, int pnum, ...) {                       \
        Db_word work[DB_WORK_WORDS];                               \
        va_list ap;                                                \
        va_start(ap, pnum);                                        \
        int rc = Db_put_core(OP, 4, &value, pnum, &ap, work);      \
        va_end(ap);                                                \
        return rc;                                                 \
    }
void (*Db_global_put_hook)(const void* value, int pidx, int n, int32_t w1, int32_t w2, int32_t w3,
                           int32_t w4) = nullptr;

DB_PUT_FORM(Db_put, OP_Db_put)
DB_PUT_ENTRY(Db_putb, OP_Db_putb, 0, uint8_t)
DB_PUT_ENTRY(Db_putw, OP_Db_putw, 1, uint16_t)
DB_PUT_ENTRY(Db_putf, OP_Db_putf, 2, float)
DB_PUT_ENTRY(Db_putt, OP_Db_putt, 3, int16_t)
DB_PUT_ENTRY(Db_puti, OP_Db_puti, 4, int32_t)
DB_PUT_ENTRY(Db_puts, OP_Db_puts, 5, char)
DB_PUT_ENTRY(Db_puta, OP_Db_puta, 6, void)
namespace {
// The full write of one whole number (anything Db_put_direct does not serve).
__attribute__((noinline)) int Put_full(int op, int32_t value, int pnum, va_list* ap) {
    Db_word work[DB_WORK_WORDS];
    return Db_put_core(op, 4, &value, pnum, ap, work);
}
int Put_words(int op, int32_t value, int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    const int rc = Put_full(op, value, pnum, &ap);
    va_end(ap);
    return rc;
}
// The full write with the two words of the typed entries (see Get_two_words).
int Put_two_words(int op, int32_t value, int pnum, int32_t word, const int32_t* dl) {
    if (dl || word == DIMLIST || word == LDIMLIST) return Put_words(op, value, pnum, word, dl);
    return Put_words(op, value, pnum, word, 0);
}

// 1 for each definition whose one-element writes may take Db_put_heap_copied (see
// Db_heap_put_shape).
struct Heap_put_table {
    uint8_t rows[NUM_PARMS];
};
constexpr Heap_put_table Make_heap_put_table() {
    Heap_put_table t{};
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) t.rows[pidx] = Db_heap_put_shape(pidx);
    return t;
}
constexpr Heap_put_table heap_put = Make_heap_put_table();

// The element that the n words at w name as one plain 1-based index per dimension.
inline Db_row_elem Plain_elem(const Db_direct_rec& r, int n, const int32_t* w) {
    Db_row_elem e{nullptr, {0, 0, 0}};
    if (n != r.ndims) return e;
    uint32_t off = 0;
    for (int i = 0; i < n; i++) {
        const uint32_t idx = (uint32_t)w[i] - 1u;   // 0, negatives and selectors fail
        if (idx >= r.size[i]) return e;
        e.idx[i] = idx;
        off = off * r.size[i] + idx;
    }
    e.p = r.base + (size_t)off * r.width;
    return e;
}

// The row of pidx when its writes may take Db_put_heap_copied (filled: the tables are set), else
// nullptr.
inline const Db_direct_rec* Heap_put_row(int pidx) {
    if (pidx < 0 || !heap_put.rows[pidx]) return nullptr;
    const Db_direct_rec& r = Db_direct[pidx];
    return r.load != DIRECT_NONE ? &r : nullptr;
}
// The direct write of pidx (its row r, see Heap_put_row) through its first two address words
// (DIMLIST and a Dimlist), cand_of(r, &cand) giving the value's stored form; false when the write
// must take the engine (nothing was done).
template <typename Cand>
inline bool Heap_put_dl(int op, int pidx, const Db_direct_rec& r, int32_t word, const int32_t* dl, Cand cand_of) {
    int32_t cand;
    return cand_of(r, &cand) && Db_put_heap_copied(op, cand, pidx, r, Db_dimlist_elem(r, word, dl),
                                                   [&] { Db_direct_queue(pidx, cand, dl); });
}
// The stored form of a whole-number and of a float value, for Heap_put_dl.
inline auto Whole_cand(int32_t value) {
    return [value](const Db_direct_rec& r, int32_t* cand) {
        return Db_direct_cand(r, value, cand);
    };
}
inline auto Float_cand(double value) {
    return [value](const Db_direct_rec& r, int32_t* cand) { return Db_direct_fcand(r, value, cand); };
}
}  // namespace

void Db_direct_queue(int pidx, int32_t value, const int32_t* dl) {
    const Db_direct_rec& r = Db_direct[pidx];
    int32_t wds[4] = {0, 0, 0, 0};
    for (int i = 0; i < r.ndims; i++) wds[i] = dl[r.slot[i]];
    if (Db_global_put_hook) Db_global_put_hook(&value, pidx, r.ndims, wds[0], wds[1], wds[2], wds[3]);
}

int Db_putval_full(int op, int32_t value, int pnum, int32_t word, const int32_t* dimlist) {
    const int pidx = Db_row_pidx(pnum);
    if (const Db_direct_rec* r = Heap_put_row(pidx); r && Heap_put_dl(op, pidx, *r, word, dimlist, Whole_cand(value)))
        return AOK;
    return Put_two_words(op, value, pnum, word, dimlist);
}

void Db_direct_queue_words(int pidx, int32_t value, int n, const int32_t* w) {
    int32_t wds[4] = {0, 0, 0, 0};
    for (int i = 0; i < n && i < 4; i++) wds[i] = w[i];
    if (Db_global_put_hook) Db_global_put_hook(&value, pidx, n, wds[0], wds[1], wds[2], wds[3]);
}

namespace {
// The requests the board-point writes below hand their actions: one per nesting depth of writes
// (Db_action_depth, which these writes refuse above DB_MAX_ACTION_DEPTH) and thread, made once
// with the Dimlist clear and the pointers (Dimlist, text) and the unused word set. A write fills
// the parameter, the change, the values, the language, the operation (entry 0) and the element's
// indexes. The entries of the indexes stay until the next write at that depth, which clears them
// first when its array's dimensions are of other kinds: every action finds its operation and its
// own indexes and zeros elsewhere, as in the engine's request, without clearing the whole list
// (920 bytes) for every write. A nested write takes the next depth's request, so the request of the
// action it runs in stays as it was. The actions of board-point arrays read the request and write
// no entry of its Dimlist nor its pointers (an entry they wrote would stay for the next write at
// this depth).
struct Bp_request {
    Db_store_req req;
    uint32_t slots;   // the Dimlist entries of the indexes it holds: Bp_slots of their row (0: none)
};
struct Bp_requests {
    Bp_request at[DB_MAX_ACTION_DEPTH + 1] = {};
};
// This thread's, made at its first such write. Every such write reads it: the initial-exec model
// reads it straight from the thread's block, as the depth above.
thread_local Bp_request* bp_requests __attribute__((tls_model("initial-exec")));
thread_local bool bp_requests_ended;      // the thread's end freed them
// Frees a thread's requests when it ends. A write made after that (from an exit handler) gets
// requests that stay until the process ends: the writes read the plain pointer only.
struct Bp_requests_owner {
    std::unique_ptr<Bp_requests> held;
    ~Bp_requests_owner() {
        bp_requests = nullptr;
        bp_requests_ended = true;
    }
};
__attribute__((noinline)) Bp_request* Bp_requests_make(int depth) {
    static thread_local Bp_requests_owner owner;
    Bp_requests* const made = new Bp_requests();
    for (Bp_request& b : made->at) {
        b.req.dimlist = b.req.dims;
        b.req.new_text = b.req.new_area;
    }
    if (!bp_requests_ended) owner.held.reset(made);
    bp_requests = made->at;
    return &bp_requests[depth];
}
inline Bp_request* Bp_request_at(int depth) {
    Bp_request* const b = bp_requests;
    if (!b) [[unlikely]]
        return Bp_requests_make(depth);
    return &b[depth];
}

// The Dimlist entries (dimension kinds) of a filled row's indexes and their count, one word: the
// kinds in bytes 0..2 (0 past the row's dimensions), the count in byte 3.
static_assert(offsetof(Db_direct_rec, ndims) == offsetof(Db_direct_rec, slot) + 3);
inline uint32_t Bp_slots(const Db_direct_rec& r) {
    uint32_t s;
    std::memcpy(&s, r.slot, 4);
    return s;
}
inline int Bp_slot(uint32_t slots, int i) { return (int)((slots >> (8 * i)) & 0xff); }

// 1 + the dimensions of each definition whose one-element writes through BPINDEX
// Put_bp_with_action below may make: a board-point array without a post-write copy or journal
// (attribute m or F) and with its limits in order; 0 for any other. From the generated shapes
// (the same facts as Parm_defs), so that one test of the word count sorts the calls.
struct Bp_put_table {
    uint8_t words[NUM_PARMS];
};
constexpr Bp_put_table Make_bp_put_table() {
    Bp_put_table t{};
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) {
        const Db_put_shape s = Db_put_shape_of(pidx);
        t.words[pidx] = s.role == BPR_ARRAY && s.ndims >= 1 && !s.post && !s.crossed ? (uint8_t)(1 + s.ndims) : 0;
    }
    return t;
}
constexpr Bp_put_table bp_put = Make_bp_put_table();

// What a board-point write below needs after its action besides its status (bits): the write
// is always followed up (a watched change, to be counted, or a networked put, always queued), a
// change the action leaves is queued (a global put of a definition not kept local), the change
// is counted.
constexpr unsigned AFTER_ALWAYS = 1, AFTER_IF_CHANGED = 2, AFTER_WATCHED = 4;

// Whether a change of the definition is counted, once its entry of the direct table is set (out
// of line: few writes change their value, and fewer definitions are watched).
__attribute__((noinline)) bool Bp_watched(int pidx) { return Db_per_parm_byte(DB_PN(quik_prl), pidx) != 0; }

// What a board-point write below does after its action when more than storing was asked: puts
// the old value back when the action refused, queues the write for the other controllers, counts
// the change of a watched definition and records a refusal. Out of line: the unchanged and the
// local writes do none of it.
__attribute__((noinline)) int Put_bp_after(int op, int form, const void* buf, int pidx, int n, const int32_t* w,
                                           int32_t old, int32_t new_value, int32_t req_changed, unsigned after,
                                           int result) {
    const Db_direct_rec& r = Db_direct[pidx];
    const Parm_def& d = Parm_defs[pidx];
    if (result != AOK) (void)Db_direct_swap(r.load, Db_bp_elem_at(r, w[1], w + 2), old);
    const uint32_t f1 = Db_op[op].flags1;
    if (result == AOK && (f1 & OPF_GLOBAL) &&
        ((req_changed == CHG_CHANGED && !(d.class_flags & CF_L)) || (f1 & OPF_NETWORKED))) {
        int32_t wds[4] = {BPINDEX, w[1], 0, 0};
        int nw = 2;
        for (int i = 1; i < d.ndims && nw < 4; i++) wds[nw++] = w[1 + i];
        if (Db_global_put_hook) Db_global_put_hook(&new_value, pidx, nw, wds[0], wds[1], wds[2], wds[3]);
    }
    if ((after & AFTER_WATCHED) && unit_type == 74) {
        const int prc = DB_PN(quik_prc);
        const int32_t c = Db_peek(prc, pidx);
        if (c != 65535) Db_poke(prc, pidx, c + 1);
    }
    Db_last_status = result;
    if (result != AOK) {
        const int32_t fail_idx[3] = {w[1], d.ndims > 1 ? w[2] : 0, d.ndims > 2 ? w[3] : 0};
        Db_record_error(d.pnum, pidx, -1, result, op, fail_idx);
        if (Db_write_trace) {
            Db_word work[DB_WORK_WORDS];
            for (int i = 0; i < DB_WORK_CLEAR; i++) work[i] = i < n ? w[i] : 0;
            Db_trace_call(0, form, pidx, result, op, buf, d.pnum, work, nullptr);
        }
    }
    return result;
}

// A write of one element of a board-point array that has a write action, named by BPINDEX, the
// point and one plain index per later dimension (the caller found bp_put.words[pidx] == n and
// w[0] == BPINDEX): stored, handed to the action, put back when the action refuses, queued for
// the other controllers and counted for a watched definition as the engine does it for that
// address, without reading the words again. cand: the value in stored form; form and buf: the
// value as the caller gave it (the trace of a refusal shows it). False when the write must take
// the engine (nothing was done); else *rc holds the result.
__attribute__((always_inline)) inline bool Put_bp_with_action(int op, int form, const void* buf, int32_t cand,
                                                              int pnum, int pidx, int n, const int32_t* w, int* rc) {
    // The row's address kept in a register: the compiler otherwise computes it again for each
    // field it reads.
    const Db_direct_rec* rp = &Db_direct[pidx];
    asm("" : "+r"(rp));
    const Db_direct_rec& r = *rp;
    // One test for the rare cases: a test replacement of an action, a monitored definition (its
    // writes are traced while the trace is on).
    const uint8_t monitored = Db_tabs.monitor[pidx];
    Write_action action = Parm_defs[pidx].write_action;
    if ((Db_action_override_count | monitored) != 0) [[unlikely]] {
        if (monitored && Db_write_trace) return false;
        if (Db_action_override_count) action = Db_action_lookup(pidx, action);
    }
    const int depth = Db_action_depth;
    if (!action || depth > DB_MAX_ACTION_DEPTH) return false;
    // The element: the point, then the later indexes (n - 1 dimensions, the row's). A row that is
    // not filled (before start, or a definition not served directly) has no element.
    const int nd = n - 1;
    uint32_t off = (uint32_t)w[1] - 1u;   // 1-based; 0 and negatives wrap
    if (off >= r.size[0]) return false;
    for (int i = 1; i < nd; i++) {
        const uint32_t idx = (uint32_t)w[1 + i] - 1u;
        if (idx >= r.size[i]) return false;
        off = off * r.size[i] + idx;
    }
    if (cand != r.dflt && (uint32_t)cand - (uint32_t)r.min > r.span) return false;
    // Everything the write reads from the row, before the store (which the compiler takes to
    // reach the row as well).
    uint8_t* const p = r.base + (size_t)off * r.width;
    const uint8_t load = r.load;
    const bool local_only = r.local_only;
    const uint32_t slots = Bp_slots(r);

    const int32_t old = Db_direct_swap(load, p, cand);
    Bp_request* const b = Bp_request_at(depth);
    Db_store_req* const req = &b->req;
    if (b->slots != slots) {
        // The entries of the last write at this depth, of other kinds, go.
        const uint32_t last = b->slots;
        for (int i = 0; i < Bp_slot(last, 3); i++) req->dims[Bp_slot(last, i)] = 0;
        b->slots = slots;
    }
    req->dims[0] = op;
    for (int i = 0; i < nd; i++) req->dims[Bp_slot(slots, i)] = w[1 + i];
    req->pnum = pnum;
    req->pidx = pidx;
    req->language = (uint8_t)Db_language_of(Mmi_display_language);
    req->new_value = cand;
    req->old_value = old;
    const bool changed = cand != old;
    req->changed = changed ? CHG_CHANGED : CHG_SAME;
    const uint32_t f1 = Db_op[op].flags1;
    unsigned after = 0;
    if (f1 & OPF_GLOBAL) after = (local_only ? 0 : AFTER_IF_CHANGED) | ((f1 & OPF_NETWORKED) ? AFTER_ALWAYS : 0);
    // Only a change is counted: the watch tables are read for changes alone.
    if (changed && (!Db_tabs.watch || Db_watched_direct(pidx)) && Bp_watched(pidx))
        after |= AFTER_ALWAYS | AFTER_WATCHED;
    Db_action_depth = depth + 1;
    const int result = action(req);
    Db_action_depth = depth;
    if (result != AOK || (after & AFTER_ALWAYS) || ((after & AFTER_IF_CHANGED) && req->changed == CHG_CHANGED))
        [[unlikely]] {
        *rc = Put_bp_after(op, form, buf, pidx, n, w, old, req->new_value, req->changed, after, result);
        return true;
    }
    Db_last_status = AOK;
    *rc = AOK;
    return true;
}

// The full write of the typed index forms (anything Put_bp_with_action does not make).
__attribute__((noinline)) int Putval_words_full(int op, int32_t value, int pnum, int n, const int32_t* w) {
    return Db_pass_words(n, w, [&](auto... a) { return Put_words(op, value, pnum, a...); });
}
}  // namespace

int Db_putval_words(int op, int32_t value, int pnum, int n, const int32_t* w) {
    // w holds n + 1 words: its first is there to read when n is 0.
    if (w[0] == BPINDEX) {
        const int pidx = Db_row_pidx(pnum);
        int rc;
        int32_t cand;
        if (pidx >= 0 && bp_put.words[pidx] == n && Db_direct_cand(Db_direct[pidx], value, &cand) &&
            Put_bp_with_action(op, 4, &value, cand, pnum, pidx, n, w, &rc))
            return rc;
    } else if (const int pidx = Db_row_pidx(pnum); const Db_direct_rec* r = Heap_put_row(pidx)) {
        int32_t cand;
        if (Db_direct_cand(*r, value, &cand) && Db_put_heap_copied(op, cand, pidx, *r, Plain_elem(*r, n, w),
                               [&] { Db_direct_queue_words(pidx, cand, n, w); }))
            return AOK;
    }
    return Putval_words_full(op, value, pnum, n, w);
}

namespace {
__attribute__((noinline)) int Putf_full(int op, double value, int pnum, va_list* ap) {
    Db_word work[DB_WORK_WORDS];
    float f = (float)value;
    return Db_put_core(op, 2, &f, pnum, ap, work);
}
int Putf_words(int op, double value, int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    const int rc = Putf_full(op, value, pnum, &ap);
    va_end(ap);
    return rc;
}
__attribute__((noinline)) int Putfval_words_full(int op, double value, int pnum, int n, const int32_t* w) {
    return Db_pass_words(n, w, [&](auto... a) { return Putf_words(op, value, pnum, a...); });
}
// The full float write with the two words of the typed entries (see Put_two_words).
int Putf_two_words(int op, double value, int pnum, int32_t word, const int32_t* dl) {
    if (dl || word == DIMLIST || word == LDIMLIST) return Putf_words(op, value, pnum, word, dl);
    return Putf_words(op, value, pnum, word, 0);
}
}  // namespace

int Db_putfval_full(int op, double value, int pnum, int32_t word, const int32_t* dimlist) {
    const int pidx = Db_row_pidx(pnum);
    if (const Db_direct_rec* r = Heap_put_row(pidx); r && Heap_put_dl(op, pidx, *r, word, dimlist, Float_cand(value)))
        return AOK;
    return Putf_two_words(op, value, pnum, word, dimlist);
}

int Db_putfval_words(int op, double value, int pnum, int n, const int32_t* w) {
    if (w[0] == BPINDEX) {
        const int pidx = Db_row_pidx(pnum);
        const float f = (float)value;
        int32_t cand;
        int rc;
        if (pidx >= 0 && bp_put.words[pidx] == n && Db_direct_fcand(Db_direct[pidx], value, &cand) &&
            Put_bp_with_action(op, 2, &f, cand, pnum, pidx, n, w, &rc))
            return rc;
    } else if (const int pidx = Db_row_pidx(pnum); const Db_direct_rec* r = Heap_put_row(pidx)) {
        int32_t cand;
        if (Db_direct_fcand(*r, value, &cand) &&
            Db_put_heap_copied(op, cand, pidx, *r, Plain_elem(*r, n, w),
                               [&] { Db_direct_queue_words(pidx, cand, n, w); }))
            return AOK;
    }
    return Putfval_words_full(op, value, pnum, n, w);
}

// Whole-number writes: one element through a Dimlist (or without dimensions) is stored directly
// when nothing else has to run (see Db_put_direct) or when the only other work is the copy the
// image's heap keeps (see Db_put_heap_copied); everything else takes the full path.  (The
// typed entries are inline in DB.h.)
#define DB_PUT_VAL_DIRECT(NAME, OP)                                                   \
    int NAME##_va(int32_t value, int pnum, ...) {                                     \
        va_list ap;                                                                   \
        va_start(ap, pnum);                                                           \
        const int pidx = Db_put_pidx(pnum);                                           \
        bool done = false;                                                            \
        if (pidx >= 0) {                                                              \
            int32_t word;                                                             \
            const int32_t* dl;                                                        \
            Db_direct_words(Db_direct[pidx], ap, &word, &dl);                         \
            done = Db_put_direct(OP, value, pidx, word, dl);                          \
        } else if (const int hp = Db_row_pidx(pnum);                                  \
                   const Db_direct_rec* r = Heap_put_row(hp)) {                       \
            int32_t word;                                                             \
            const int32_t* dl;                                                        \
            Db_direct_words(*r, ap, &word, &dl);                                      \
            done = Heap_put_dl(OP, hp, *r, word, dl, Whole_cand(value));              \
        }                                                                             \
        va_end(ap);                                                                   \
        if (done) return AOK;                                                         \
        va_start(ap, pnum);                                                           \
        const int rc = Put_full(OP, value, pnum, &ap);                                \
        va_end(ap);                                                                   \
        return rc;                                                                    \
    }

// Float writes: one element through a Dimlist (or without dimensions) of a parameter whose copy
// the image's heap keeps is stored and copied directly (see Db_put_heap_copied; the typed entries
// in DB.h store the others directly); everything else takes the full path.
#define DB_PUT_FVAL_HEAP(NAME, OP)                                                    \
    int NAME##_va(double value, int pnum, ...) {                                      \
        va_list ap;                                                                   \
        va_start(ap, pnum);                                                           \
        const int pidx = Db_row_pidx(pnum);                                           \
        bool done = false;                                                            \
        if (const Db_direct_rec* r = Heap_put_row(pidx)) {                            \
            int32_t word;                                                             \
            const int32_t* dl;                                                        \
            Db_direct_words(*r, ap, &word, &dl);                                      \
            done = Heap_put_dl(OP, pidx, *r, word, dl, Float_cand(value));            \
        }                                                                             \
        va_end(ap);                                                                   \
        if (done) return AOK;                                                         \
        va_start(ap, pnum);                                                           \
        const int rc = Putf_full(OP, value, pnum, &ap);                               \
        va_end(ap);                                                                   \
        return rc;                                                                    \
    }

DB_PUT_VAL_DIRECT(Db_putval, OP_Db_putval)
DB_PUT_FVAL_HEAP(Db_putfval, OP_Db_putfval)
DB_PUT_VAL(Db_forceval, OP_Db_forceval)
DB_PUT_FORM(Gl_hbput, OP_Gl_hbput)
DB_PUT_FORM(Gl_put, OP_Gl_put)
DB_PUT_ENTRY(Gl_putb, OP_Gl_putb, 0, uint8_t)
DB_PUT_ENTRY(Gl_putw, OP_Gl_putw, 1, uint16_t)
DB_PUT_ENTRY(Gl_putf, OP_Gl_putf, 2, float)
DB_PUT_ENTRY(Gl_putt, OP_Gl_putt, 3, int16_t)
DB_PUT_ENTRY(Gl_puti, OP_Gl_puti, 4, int32_t)
DB_PUT_ENTRY(Gl_puts, OP_Gl_puts, 5, char)
DB_PUT_ENTRY(Gl_puta, OP_Gl_puta, 6, void)
DB_PUT_VAL_DIRECT(Gl_putval, OP_Gl_putval)
DB_PUT_FVAL_HEAP(Gl_putfval, OP_Gl_putfval)
DB_PUT_ENTRY(Db74_puta, OP_Db74_puta, 6, void)

int Db_putdefault(int* form, void* buf, int pnum, va_list* ap, Db_word* work) {
    // The first address word may turn a generic number into a real one.
    const int pidx = Db_pidx(pnum > 4 ? pnum : -1);
    const Parm_def* d = pidx >= 0 ? &Parm_defs[pidx] : nullptr;
    if (!d && pnum >= 0 && pnum <= 4 && ap) {
        va_list cp;
        va_copy(cp, *ap);
        const int real = Db_resolve_generic(pnum, va_arg(cp, int));
        va_end(cp);
        const int rp = Db_pidx(real);
        if (rp >= 0) d = &Parm_defs[rp];
    }
    if (!d) {
        *form = 4;
        int32_t zero = 0;
        std::memcpy(buf, &zero, 4);
    } else {
        *form = d->base_kind;
        Db_fill_default(d, d->base_kind, buf, 0);
        if (d->base_kind == BK_FLOAT) {
            float f = (float)d->dflt / 10.0f;
            std::memcpy(buf, &f, 4);
        } else if (d->base_kind == BK_WORD || d->base_kind == BK_SWORD) {
            int16_t x = (int16_t)d->dflt;
            std::memcpy(buf, &x, 2);
        } else if (d->base_kind == BK_BYTE) {
            static_cast<uint8_t*>(buf)[0] = (uint8_t)d->dflt;
        }
    }
    return Db_put_core(OP_Db_putdefault, *form, buf, pnum, ap, work);
}

int Db_setdefault(int pnum, ...) {
    Db_word work[DB_WORK_WORDS];
    alignas(8) uint8_t buf[DB_REQ_TEXT];
    int form;
    va_list ap;
    va_start(ap, pnum);
    int rc = Db_putdefault(&form, buf, pnum, &ap, work);
    va_end(ap);
    return rc;
}

// ---- Auto-only writes of I/O points ----------------------------------------------------------

namespace {
// Reads the override status at the caller's address (the work area keeps the address) and
// writes the value with the prepared address unless the status is one of `skip`.
void Put_if_status(int status_pnum, int target_pnum, int op, int form, const void* value, va_list* ap,
                   bool skip_2) {
    Db_word work[DB_WORK_WORDS];
    uint8_t status = 0;
    Db_get_core(OP_Db_getb, 0, &status, status_pnum, ap, work);
    if ((skip_2 && status == 2) || status == 4 || status == 5) return;
    Db_put_core(op, form, value, target_pnum, nullptr, work);
}
}  // namespace

void Gl_putf_anlg_if_auto(double value, ...) {
    const float f = (float)value;
    va_list ap;
    va_start(ap, value);
    Put_if_status(DB_PN(anlg_override_status), DB_PN(anlg_current_value), OP_Gl_putf, 2, &f, &ap, true);
    va_end(ap);
}

void Gl_putb_digi_if_auto(int value, ...) {
    const uint8_t b = (uint8_t)value;
    va_list ap;
    va_start(ap, value);
    Put_if_status(DB_PN(digi_override_status), DB_PN(digi_current_value), OP_Gl_putb, 0, &b, &ap, true);
    va_end(ap);
}

void Gl_putb_digi_override(int value, ...) {
    const uint8_t b = (uint8_t)value;
    va_list ap;
    va_start(ap, value);
    const int st = DB_PN(digi_override_status);
    Put_if_status(st, st, OP_Gl_putb, 0, &b, &ap, false);
    va_end(ap);
}
