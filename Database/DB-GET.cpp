// DB-GET.cpp -- the read engine Db_get_core and the get family.
#define DB_DEFINES_ENTRIES   // the entries are defined here: no call shims (DB.h)
#include <cstdio>
#include <cstring>

#include "Database/DB-RW-INT.h"
#include "kernel/KERNEL.h"

int Db_last_status = AOK;

namespace {

// Point-number lists of kinds 0..16 (4701..4717): reading them answers BPCNFG / BPALLO as a
// matter of course, so those answers are not counted as errors.
inline bool Is_point_number_list(int pnum) { return pnum >= 4701 && pnum <= 4717; }

// Kind of the point named through a map of kinds 20..22, or 255.
// The map's last index is the calculated point (kind 22) or the point's position on the module.
int Derived_kind(const Db_addr& a) {
    const int32_t last = a.ndims > 0 ? a.dim[a.ndims - 1].cur : 0;
    if (a.holder == 22) return Db_peek(DB_PN(dbsy_cal_node_type), last) & 0xff;
    return Bdpt_kind_of_position(last + 1);
}

// Converts n stored tenths of element size es, from p on, to floats at out.  The loops take
// whole elements with no call per element, so the compiler can convert several at once.
void Tenths_run(const uint8_t* p, int es, int32_t n, uint8_t* out) {
    if (es == 2) {
        for (int32_t j = 0; j < n; j++) {
            const int16_t v = (int16_t)(uint16_t)(p[2 * j] | (p[2 * j + 1] << 8));
            const float f = (float)v / 10.0f;
            std::memcpy(out + 4 * (size_t)j, &f, 4);
        }
    } else {
        for (int32_t j = 0; j < n; j++) {
            const float f = (float)Db_load_elem(p + (size_t)j * es, BK_FLOAT, es) / 10.0f;
            std::memcpy(out + 4 * (size_t)j, &f, 4);
        }
    }
}

// Floats of a stored-tenths parameter over the address's index ranges, in the order the
// address walks them (last index fastest): the conversion needs neither indexes nor defaults.
// Inner dimensions addressed whole join the one outside them into one run of adjacent
// elements (ALL x ALL is a single run).
void Floats_of_tenths(const Db_addr& a, const Parm_def& d, void* buf) {
    const uint8_t* const storage = Db_storage(a.pidx);
    const int es = d.elem_size;
    uint8_t* out = static_cast<uint8_t*>(buf);
    if (a.count <= 0) return;
    if (a.ndims == 0) {
        Tenths_run(storage, es, 1, out);
        return;
    }
    // Dimensions k+1.. are whole; a run covers dimension k's range with them.
    int k = a.ndims - 1;
    int32_t run = a.dim[k].hi - a.dim[k].lo + 1;
    while (k > 0 && a.dim[k].lo == 0 && a.dim[k].hi == a.dim[k].size - 1) {
        k--;
        run *= a.dim[k].hi - a.dim[k].lo + 1;
    }
    int32_t cur[3];
    for (int i = 0; i < k; i++) cur[i] = a.dim[i].lo;
    for (;;) {
        int32_t base = a.dim[k].lo * a.dim[k].stride;
        for (int i = 0; i < k; i++) base += cur[i] * a.dim[i].stride;
        Tenths_run(storage + (size_t)base * es, es, run, out);
        out += 4 * (size_t)run;
        int i = k - 1;
        for (; i >= 0; i--) {
            if (cur[i] < a.dim[i].hi) {
                cur[i]++;
                break;
            }
            cur[i] = a.dim[i].lo;
        }
        if (i < 0) return;
    }
}

}  // namespace

// Board-point element checks shared by the read and write engines: the element offset of
// board-point index n, or a failure code.  kind_out: the kind whose point-number list applies.
int Db_bp_elem_check(const Db_addr& a, const Parm_def& d, int32_t n, int32_t* elem, int* kind_out) {
    const int size = Dim_kind[d.dim_kind[0]].size;
    if (n < 1 || n > size) return a.bpsel == BPSEL_KIND ? BPCNFG : BPALLO;
    int kind;
    if (a.bpsel == BPSEL_KIND) {
        kind = a.holder;
        if (a.holder >= 20 && a.holder <= 22) {
            kind = Derived_kind(a);
            if (kind != 255 && (Bdpt_kind_class(kind) != d.bp_class || (d.bp_kind != BPK_ANY && d.bp_kind != kind)))
                return BPPNUM;
        }
    } else if (a.bpsel == BPSEL_HOLDER) {
        kind = Parm_defs[a.via_pidx].bp_kind;
    } else {
        kind = d.bp_kind;
    }
    *kind_out = kind;
    *elem = Db_addr_bp_elem(&a, n);
    return AOK;
}

// Holder word recorded with a failure: the map's or the holder's parameter number, else the
// selector word itself (-1 for an ordinary parameter).
int Db_error_holder(const Db_addr& a) {
    if (a.bpsel == BPSEL_KIND) return a.via_pidx >= 0 ? Parm_defs[a.via_pidx].pnum : a.holder;
    if (a.bpsel == BPSEL_HOLDER) return a.holder;
    // A selector that named no usable map or holder: the word as given.
    if (a.bpsel == BPSEL_NONE && a.pidx >= 0 && Parm_defs[a.pidx].bp_role == BPR_ARRAY && a.holder >= 0 &&
        a.holder != BPINDEX && a.holder != BPLIST && a.holder != BPILIST)
        return a.holder;
    return -1;
}

// The 0-based indexes of the board-point array element at board point n: the point's row, then
// the current positions of the later dimensions.
void Bp_elem_indexes(const Db_addr& a, int32_t n, int32_t idx[3]) {
    idx[0] = n - 1;
    for (int i = 0; i < a.nsub && i < 2; i++) idx[i + 1] = a.sub[i].cur;
}

int Db_get_core(int op, int flags, void* buf, int pnum, va_list* ap, Db_word* work) {
    int form, lang;
    if (flags & 0xf0) {
        lang = ((flags >> 4) & 0xf) - 1;
        form = flags & 0xf;
    } else {
        lang = Db_current_language();
        form = flags;
    }
    const uint32_t f2 = Db_op[op].flags2;
    Db_argsrc src;
    Db_argsrc_start(&src, ap, work);
    Db_addr a;
    // One element through a plain address is parsed in one go and visited at once; anything else
    // is parsed again from the first word by the general parser.
    int32_t first = 0;
    bool one = ap && Db_addr_one(&a, pnum, &src, &first) == AOK;
    int result = AOK;
    if (!one) {
        src.n = 0;
        result = Db_addr_parse(&a, pnum, &src);
        if (result != AOK) Db_clear_unread(src);
    }
    const Parm_def* d = a.pidx >= 0 ? &Parm_defs[a.pidx] : nullptr;
    int32_t fail_idx[3] = {0, 0, 0};
    int bpidx = 0;

    if (result == AOK && (form < 0 || form > 6 || lang > 14 || lang < 0)) {
        result = TYPE;
    } else if (result != AOK) {
        Db_fill_default(result == PNUM ? nullptr : d, form, buf, 0);
    } else if (d->bp_role != BPR_ARRAY && a.bpsel == BPSEL_NONE && form == 2 && d->base_kind == BK_FLOAT &&
               !(Db_op[op].flags1 & OPF_SINGLE)) {
        Floats_of_tenths(a, *d, buf);
    } else {
        const bool bp_array = d->bp_role == BPR_ARRAY;
        const Db_get_cell cell = Db_get_cnvrt[d->base_kind][form];
        int32_t idx0[3] = {0, 0, 0};
        Db_get_work w;
        Db_cell_work_init(&w, a.pidx, d, idx0, op, lang);
        w.buf = buf;
        w.hook = nullptr;
        w.has_hook = 0;
        const bool single = Db_op[op].flags1 & OPF_SINGLE;
        int32_t e = first;
        while (one || Db_addr_next(&a, &e)) {
            one = false;
            int rc;
            if (!bp_array) {
                for (int i = 0; i < a.ndims; i++) idx0[i] = a.dim[i].cur;
                w.offset = e;
                rc = cell(&w);
            } else {
                int kind = 255;
                int32_t off;
                rc = Db_bp_elem_check(a, *d, e, &off, &kind);
                if (rc == AOK && (f2 & OPF2_ALLOCATED)) {
                    int32_t num = (kind >= 0 && kind <= 16) ? Db_peek_pidx(Db_row_pidx(Bp_kind[kind].pnum[0]), e - 1)
                                                            : BP_NOT_ALLOCATED;
                    if (num == BP_NOT_ALLOCATED) rc = BPALLO;
                    else if ((f2 & OPF2_CONFIGURED) && num == 0) rc = BPCNFG;
                }
                if (rc == AOK) {
                    bpidx = e;
                    Bp_elem_indexes(a, e, idx0);
                    w.offset = off;
                    rc = cell(&w);
                } else {
                    Db_fill_default(d, form, buf, w.k);
                }
            }
            if (rc != AOK && result == AOK) {
                result = rc;
                Db_addr_indexes(&a, fail_idx);
            }
            if (single) break;
            w.k++;
        }
    }
    Db_last_status = result;
    if (result != AOK) {
        // BPCNFG and BPALLO are ordinary answers of the allocated and configured reads and of
        // reads of the point-number lists.
        const bool quiet = (result == BPALLO || result == BPCNFG) &&
                           ((f2 & OPF2_ALLOCATED) || Is_point_number_list(a.pnum));
        if (!quiet) Db_record_error(a.pidx >= 0 ? a.pnum : pnum, a.pidx, Db_error_holder(a), result, op, fail_idx);
    }
    // Only failures and monitored parameters can print: skip the trace call otherwise.
    if (Db_read_trace && (result != AOK || a.pidx < 0 || Db_monitored(a.pidx))) {
        Db_clear_unread(src);
        if (f2 & OPF2_ALLOCATED) {
            // A failed read names board point 0: only a read that found its point formats one
            // (the call below prints for few of the reads it is handed).
            char suffix[32] = " (bpidx = 0)";
            if (result == AOK) std::snprintf(suffix, sizeof suffix, " (bpidx = %d)", bpidx);
            Db_trace_call(0, form, a.pidx, result, op, buf, pnum, work, suffix);
        } else {
            Db_trace_call(0, form, a.pidx, result, op, buf, pnum, work, nullptr);
        }
    }
    if (f2 & OPF2_ALLOCATED) return result == AOK ? bpidx : 0;
    return result;
}

// ---- Entry functions -------------------------------------------------------------------------

#define DB_GET_ENTRY(NAME, OP, FORM, T)                            \
    int NAME(T* buf, int pnum, ...) {                              \
        Db_word work[DB_WORK_WORDS];                               \
        va_list ap;                                                \
        va_start(ap, pnum);                                        \
        int rc = Db_get_core(OP, FORM, buf, pnum, &ap, work);      \
        va_end(ap);                                                \
        return rc;                                                 \
    }

int Db_get(int form, void* buf, int pnum, ...) {
    Db_word work[DB_WORK_WORDS];
    va_list ap;
    va_start(ap, pnum);
    // A form outside 0..15 must not be taken for a language nibble.
    int rc = Db_get_core(OP_Db_get, (form >= 0 && form <= 15) ? form : 15, buf, pnum, &ap, work);
    va_end(ap);
    return rc;
}
DB_GET_ENTRY(Db_getb, OP_Db_getb, 0, uint8_t)
DB_GET_ENTRY(Db_getw, OP_Db_getw, 1, uint16_t)
DB_GET_ENTRY(Db_getf, OP_Db_getf, 2, float)
DB_GET_ENTRY(Db_gett, OP_Db_gett, 3, int16_t)
DB_GET_ENTRY(Db_geti, OP_Db_geti, 4, int32_t)
DB_GET_ENTRY(Db_gets, OP_Db_gets, 5, char)
DB_GET_ENTRY(Db_geta, OP_Db_geta, 6, void)
DB_GET_ENTRY(Db_agetb_va, OP_Db_agetb, 0, uint8_t)
DB_GET_ENTRY(Db_agetf_va, OP_Db_agetf, 2, float)
DB_GET_ENTRY(Db_ageti_va, OP_Db_ageti, 4, int32_t)
DB_GET_ENTRY(Db_cgetb_va, OP_Db_cgetb, 0, uint8_t)
DB_GET_ENTRY(Db_cgetf_va, OP_Db_cgetf, 2, float)
DB_GET_ENTRY(Db_cgeti_va, OP_Db_cgeti, 4, int32_t)

int Db_gets_in_lang(char* buf, int lang, int pnum, ...) {
    Db_word work[DB_WORK_WORDS];
    va_list ap;
    va_start(ap, pnum);
    // Operation 6 with the language in the high nibble; a language whose increment does not fit
    // four bits wraps to 0 (the current display language).
    int rc = Db_get_core(OP_Db_gets, (((lang + 1) * 16) + 5) & 0xff, buf, pnum, &ap, work);
    va_end(ap);
    return rc;
}

// ---- Direct element access -------------------------------------------------------------------

namespace {
// A per-definition table that flags every definition (two bytes an entry, enough for the watch
// table): every direct call that looks at it goes the full path.
struct Every_parm {
    uint8_t b[2 * NUM_PARMS];
    constexpr Every_parm() : b{} {
        for (uint8_t& x : b) x = 1;
    }
};
constexpr Every_parm every_parm{};
}  // namespace

Db_direct_rec Db_direct[NUM_PARMS];
// Until the rows are filled at start every direct call goes the full path: a call that names its
// parameter by a constant has its row where it is compiled, and meets these tables first.
Db_direct_tables Db_tabs = {every_parm.b, every_parm.b, nullptr, -1, DIRECT_NONE, &unit_type, nullptr};

namespace {
// A per-definition table of `width` bytes an entry (1: plain bytes, 2: words) when it is stored
// that way, else a table that flags every definition.
const uint8_t* Per_parm_table(int pnum, int width) {
    const int tp = Db_pidx(pnum);
    if (tp >= 0) {
        const Parm_def& t = Parm_defs[tp];
        if (t.base_kind == (width == 1 ? BK_BYTE : BK_WORD) && t.elem_size == width && Db_elem_count(t) >= NUM_PARMS)
            return Db_storage(tp);
    }
    return every_parm.b;
}

// Fills the direct rows from the dictionary's shapes (its tables and the storage areas are fixed;
// a definition with a read hook is read through it, never directly).
int Fill_direct() {
    for (int pidx = 0; pidx < NUM_PARMS; pidx++)
        Db_direct[pidx] = Parm_defs[pidx].read_hook ? Db_direct_rec{} : Db_shape_row(pidx);
    Db_tabs.monitor = Per_parm_table(DB_PN(syst_param_monitor_level), 1);
    Db_tabs.watch = Per_parm_table(DB_PN(quik_prl), 2);
    // The change counters only where they are stored as plain words, one per definition.
    const uint8_t* const changes = Per_parm_table(DB_PN(quik_prc), 2);
    const int cp = Db_pidx(DB_PN(quik_prc));
    Db_tabs.changes = cp >= 0 && changes == Db_storage(cp) ? Db_storage(cp) : nullptr;
    // The point-number lists the allocated reads look at, where they are stored as plain words.
    for (int kind = 0; kind <= 16; kind++) {
        const int lp = Db_pidx(Bp_kind[kind].pnum[0]);
        if (lp < 0) continue;
        const Parm_def& l = Parm_defs[lp];
        if (l.base_kind != BK_WORD || l.elem_size != 2 || Db_elem_count(l) > 65535) continue;
        Db_tabs.point_list[kind] = Db_storage(lp);
        Db_tabs.point_entries[kind] = (uint16_t)Db_elem_count(l);
    }
    const int units = Db_direct_pidx(DB_PN(syst_num_of_connected_units));
    if (units >= 0 && Db_direct[units].ndims == 0) {
        Db_tabs.units = Db_direct[units].base;
        Db_tabs.units_pidx = units;
        Db_tabs.units_load = Db_direct[units].load;
    }
    return 0;
}
const int direct_filled = Fill_direct();

// The full read of one value (anything the direct path does not serve).
__attribute__((noinline)) void Get_one(int op, int form, void* v, int pnum, va_list* ap) {
    Db_word work[DB_WORK_WORDS];
    Db_get_core(op, form, v, pnum, ap, work);
}
void Get_words(int op, int form, void* v, int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    Get_one(op, form, v, pnum, &ap);
    va_end(ap);
}
// The full read with the two words of the typed entries.  A null pointer in place of the
// Dimlist after any other word came from a plain zero word, and goes on as one.
void Get_two_words(int op, int form, void* v, int pnum, int32_t word, const int32_t* dl) {
    if (dl || word == DIMLIST || word == LDIMLIST) Get_words(op, form, v, pnum, word, dl);
    else Get_words(op, form, v, pnum, word, 0);
}

}  // namespace

// One element of an ordinary number parameter through a Dimlist (or without dimensions) is read
// straight from storage unless the read would be traced; everything else takes the full path.
// VALUE turns the stored element into the result.  (The typed entries are inline in DB.h.)
#define DB_GET_VAL_DIRECT(NAME, T, OP, FORM, VALUE)                              \
    T NAME##_va(int pnum, ...) {                                                 \
        va_list ap;                                                              \
        va_start(ap, pnum);                                                      \
        const int pidx = Db_direct_pidx(pnum);                                   \
        if (pidx >= 0) {                                                         \
            int32_t word;                                                        \
            const int32_t* dl;                                                   \
            Db_direct_words(Db_direct[pidx], ap, &word, &dl);                    \
            if (const uint8_t* p = Db_read_direct(pidx, word, dl)) {             \
                va_end(ap);                                                      \
                Db_last_status = AOK;                                            \
                return VALUE(Db_direct[pidx], p);                                \
            }                                                                    \
        }                                                                        \
        va_end(ap);                                                              \
        T v = 0;                                                                 \
        va_start(ap, pnum);                                                      \
        Get_one(OP, FORM, &v, pnum, &ap);                                        \
        va_end(ap);                                                              \
        return v;                                                                \
    }                                                                            \
    T NAME##_full(int pnum, int32_t word, const int32_t* dimlist) {              \
        T v = 0;                                                                 \
        Get_two_words(OP, FORM, &v, pnum, word, dimlist);                        \
        return v;                                                                \
    }

DB_GET_VAL_DIRECT(Db_getval, int32_t, OP_Db_getval, 4, Db_direct_whole)
DB_GET_VAL_DIRECT(Db_getfval, float, OP_Db_getfval, 2, Db_direct_fractional)

namespace {
int Get_words_rc(int op, int form, void* v, int pnum, ...) {
    Db_word work[DB_WORK_WORDS];
    va_list ap;
    va_start(ap, pnum);
    const int rc = Db_get_core(op, form, v, pnum, &ap, work);
    va_end(ap);
    return rc;
}
}  // namespace

int Db_get_words(int op, int form, void* buf, int pnum, int n, const int32_t* w) {
    return Db_pass_words(n, w, [&](auto... a) { return Get_words_rc(op, form, buf, pnum, a...); });
}

int32_t Db_getval_words(int pnum, int n, const int32_t* w) {
    int32_t v = 0;
    Db_pass_words(n, w, [&](auto... a) { Get_words(OP_Db_getval, 4, &v, pnum, a...); });
    return v;
}
float Db_getfval_words(int pnum, int n, const int32_t* w) {
    float v = 0;
    Db_pass_words(n, w, [&](auto... a) { Get_words(OP_Db_getfval, 2, &v, pnum, a...); });
    return v;
}
