// DB-RESULT.cpp -- parameter queries (Db_text), the error statistics kept in erro_* parameters,
// the one-line call trace, and the small element helpers of the engines.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB-RW-INT.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERNEL.h"

// Answers questions about parameter definitions, keeps the failure counters and formats calls for
// the debug output. Db_peek and Db_poke go straight to an element's storage, so the statistics and
// the monitor levels kept as parameters are reached without passing through the engines again.
// Db_text reads the definition and name tables, while Db_record_error turns a failed call into
// counts and a "latest error" record. Db_trace_call decides whether a call is shown, then rebuilds
// its address from the work words the engine parsed, in the same order, and adds the values from
// the caller's buffer.
int Db_current_language() { return Db_language_of(Mmi_display_language); }

// elem is a flat offset over all dimensions, not an index of one of them. An unknown number reads
// 0 as well, so the caller can't tell it from a stored 0.
int32_t Db_peek(int pnum, int32_t elem) {
    const int pidx = Db_pidx(pnum);
    if (pidx < 0 || elem < 0 || elem >= Db_elem_count(Parm_defs[pidx])) return 0;
    const Parm_def& d = Parm_defs[pidx];
    return Db_load_elem(Db_elem_storage(pidx, elem), d.base_kind, d.elem_size);
}

// The value is cut to the storage width without a check: 256 poked into a byte element is stored
// as 0.
void Db_poke(int pnum, int32_t elem, int32_t value) {
    const int pidx = Db_pidx(pnum);
    if (pidx < 0 || elem < 0 || elem >= Db_elem_count(Parm_defs[pidx])) return;
    const Parm_def& d = Parm_defs[pidx];
    Db_store_elem(Db_elem_storage(pidx, elem), d.base_kind, d.elem_size, value);
}

// ---- Parameter queries ------------------------------------------------------------------------

namespace {
// The lowest set bit wins: flags with bits 0 and 2 both set give 'R', not 'H'.
char Class_letter(const Parm_def& d) {
    static const char letters[5] = {'R', 'V', 'H', 'C', 'P'};
    for (int b = 0; b < 5; b++)
        if (d.class_flags & (1u << b)) return letters[b];
    return 'K';
}

// The order of the tests is the precedence. Class flags come before attribute flags, so a
// definition with CF_I and AF_E reports 'I'; AF_m only turns 'L' into 'l' when CF_L is set.
char Attr_letter(const Parm_def& d) {
    if (d.class_flags & CF_L) return (d.attr_flags & AF_m) ? 'l' : 'L';
    if (d.class_flags & CF_I) return 'I';
    if (d.class_flags & CF_B) return 'B';
    if (d.attr_flags & AF_E) return 'E';
    if (d.attr_flags & AF_F) return 'F';
    if (d.attr_flags & AF_S) return 'S';
    if (d.attr_flags & AF_m) return 'm';
    return ' ';
}

// Callers provide 40 bytes: longer text is cut to 39 characters and a NUL. A null out is allowed
// and leaves just the result code.
int Db_copy_query_text(char* out, const char* text, int rc) {
    if (out) std::snprintf(out, 40, "%s", text);
    return rc;
}
}  // namespace

// The arguments after number must match the query exactly: an int for 12 and 13, a pointer for 14
// to 16 and 18 to 20, an int and then a char pointer for 17. Failure is -1, which queries 1 to 3
// can also return as a genuine limit or default.
int Db_text(int query, int number, ...) {
    va_list ap;
    va_start(ap, number);
    int rc = -1;
    // Only queries 1 to 17 take a parameter number; for 18 to 20 number indexes the operation or
    // result table and must not be looked up here.
    const int pidx = (query >= 1 && query <= 17) ? Db_pidx(number) : -1;
    const Parm_def* d = pidx >= 0 ? &Parm_defs[pidx] : nullptr;
    switch (query) {
    case 1: if (d) rc = d->min; break;
    case 2: if (d) rc = d->max; break;
    case 3: if (d) rc = d->dflt; break;
    case 4: if (d) rc = Class_letter(*d); break;
    case 5: if (d) rc = Attr_letter(*d); break;
    case 6: if (d) rc = d->value_type; break;
    case 7: if (d) rc = d->base_kind; break;
    case 8: if (d) rc = d->bp_role; break;
    case 9: if (d) rc = d->bp_kind; break;
    case 10: if (d) rc = d->elem_size; break;
    case 11: if (d) rc = d->ndims; break;
    case 12:
    case 13: {
        const int dim = va_arg(ap, int);
        // Dimensions 1 to 3 are valid questions even when the definition has fewer: with ndims 1,
        // dimension 2 gives size 0 and kind 0, while dimension 4 gives -1.
        if (d && dim >= 1 && dim <= 3) {
            const int kind = dim <= d->ndims ? d->dim_kind[dim - 1] : 0;
            rc = query == 12 ? (dim <= d->ndims ? (int)Dim_kind[kind].size : 0) : kind;
        }
        break;
    }
    case 14: {
        char* out = va_arg(ap, char*);
        // The failure path still writes a text, so a caller that ignores the result has something
        // printable.
        rc = d ? Db_copy_query_text(out, Db_parm_name(pidx), 0) : Db_copy_query_text(out, "?????", -1);
        break;
    }
    case 15: {
        const void** out = va_arg(ap, const void**);
        if (out) *out = d ? d->descriptor : nullptr;
        rc = d ? 0 : -1;
        break;
    }
    case 16: {
        uint8_t** out = va_arg(ap, uint8_t**);
        // This hands out the live storage; writes through the pointer bypass limits, change
        // detection and write actions.
        if (out) *out = d ? Db_storage(pidx) : nullptr;
        rc = d ? 0 : -1;
        break;
    }
    case 17: {
        const int dim = va_arg(ap, int);
        char* out = va_arg(ap, char*);
        if (d && dim >= 1 && dim <= 3) rc = Db_copy_query_text(out, Dim_kind[dim <= d->ndims ? d->dim_kind[dim - 1] : 0].name, 0);
        else rc = Db_copy_query_text(out, "?????", -1);
        break;
    }
    case 18: {
        char* out = va_arg(ap, char*);
        rc = (number >= 0 && number < NUM_DB_OPS) ? Db_copy_query_text(out, Db_op[number].name, 0) : Db_copy_query_text(out, "Db_????", -1);
        break;
    }
    case 19: {
        char* out = va_arg(ap, char*);
        rc = (number >= 0 && number < NUM_DB_OPS) ? Db_copy_query_text(out, Db_op[number].code, 0) : Db_copy_query_text(out, "????", -1);
        break;
    }
    case 20: {
        char* out = va_arg(ap, char*);
        rc = (number >= 0 && number < NUM_DB_RESULTS) ? Db_copy_query_text(out, Db_result_name[number], 0) : Db_copy_query_text(out, "??????", -1);
        break;
    }
    default: break;
    }
    va_end(ap);
    return rc;
}

// ---- Error statistics -------------------------------------------------------------------------

namespace {
// Stops at 255 because a byte counter would wrap to 0 on the next increment and lose the history.
void Bump_saturating(int pnum, int32_t elem) {
    const int32_t c = Db_peek(pnum, elem);
    if (c < 255) Db_poke(pnum, elem, c + 1);
}
void Bump(int pnum) { Db_poke(pnum, 0, Db_peek(pnum, 0) + 1); }
}  // namespace

void Db_record_error(int pnum, int pidx, int holder, int code, int op, const int32_t idx[3]) {
    // Holder values up to 22 are board-point kinds, not parameter numbers, so they are not looked
    // up.
    const int holder_pidx = holder > 22 ? Db_pidx(holder) : -1;
    const bool other_holder = holder >= 0 && holder != pnum;
    int32_t latest;
    // Without a definition there is no per-parameter counter to charge, so this case must be
    // settled before pidx is used as an element.
    if (code == PNUM || pidx < 0) {
        Bump(DB_PN(erro_bad_pnum_count));
        latest = pnum;
    } else if (code == BPPNUM || (holder > 22 && holder_pidx < 0)) {
        Bump(DB_PN(erro_bad_pnum_count));
        // Packs both numbers into one value: parameter 4701 with holder 350 gives 47010350.
        // Dividing by 10000 separates them again while the holder lies in 0..9999.
        latest = pnum * 10000 + holder;
    } else {
        const int counter = (op >= 0 && op < NUM_DB_OPS && (Db_op[op].flags1 & OPF_READ)) ? DB_PN(erro_read_count)
                                                                                        : DB_PN(erro_write_count);
        // The counter tables hold one element per definition, hence pidx as the element. An
        // operation outside the table is counted as a write.
        Bump_saturating(counter, pidx);
        // A holder that is the parameter itself was excluded above, so one failure is not counted
        // twice on the same entry.
        if (other_holder && holder_pidx >= 0) Bump_saturating(counter, holder_pidx);
        latest = other_holder ? pnum * 10000 + holder : pnum;
    }
    Bump(DB_PN(erro_total_count));
    Db_poke(DB_PN(erro_latest_pnum), 0, latest);
    Db_poke(DB_PN(erro_latest_fnc), 0, op);
    Db_poke(DB_PN(erro_latest_result_code), 0, code);
    const int dims = DB_PN(erro_latest_dimensions);
    // Missing indexes are written as 0, otherwise those of an earlier error would remain beside
    // the new one.
    for (int i = 0; i < 3; i++) Db_poke(dims, i, idx ? idx[i] : 0);
}

// ---- Secrets ----------------------------------------------------------------------------------

bool Db_parm_is_secret(int pidx) {
    if (pidx < 0 || pidx >= NUM_PARMS) return false;
    // The decision rests on the name alone and is case-sensitive, so a new parameter has its
    // values masked in the trace only if its name fits one of these patterns.
    const char* n = Db_parm_name(pidx);
    const size_t len = std::strlen(n);
    // Passwords and access codes: "..._pass", "...password...", "..._auth_codes".
    if (len >= 5 && std::strcmp(n + len - 5, "_pass") == 0) return true;
    if (std::strstr(n, "password") || std::strstr(n, "passwd")) return true;
    if (std::strstr(n, "auth_codes")) return true;
    return false;
}

// ---- Call trace -------------------------------------------------------------------------------

namespace {
// Bounded appender.
struct Line {
    char t[1024];
    int n = 0;
    void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        // n stays at or below 1023, the place of the terminating NUL; once the line is full,
        // further text is dropped.
        if (n >= (int)sizeof t - 1) return;
        va_list ap;
        va_start(ap, fmt);
        int w = std::vsnprintf(t + n, sizeof t - n, fmt, ap);
        va_end(ap);
        // vsnprintf returns the length it wanted, not what it wrote. With 1000 characters present
        // and 100 more wanted, n must become 1023, not 1100.
        if (w > 0) n = std::min(n + w, (int)sizeof t - 1);
    }
};

// Appends the address of one parameter's dimensions from the work words at *pos; returns the
// number of elements it covers.
// Dimensions `first` onwards (a board-point array's dimensions after the point take no Dimlist).
int32_t Add_dims(Line& l, const Parm_def& d, const Db_word* work, int* pos, int first = 0) {
    int32_t count = 1;
    if (d.ndims <= first) return 1;
    const Db_word w0 = work[*pos];
    if (first == 0 && (w0 == DIMLIST || w0 == LDIMLIST)) {
        const int32_t* dl = reinterpret_cast<const int32_t*>(work[*pos + 1]);
        *pos += w0 == DIMLIST ? 2 : 3;
        // A Dimlist is indexed by dimension kind, not by position in the definition, and it names
        // a single element. A null list prints zeros.
        for (int i = 0; i < d.ndims; i++) l.add(",%d", dl ? dl[d.dim_kind[i]] : 0);
        if (w0 == LDIMLIST) l.add("(L%d)", (int)work[*pos - 1]);
        return 1;
    }
    // RANGE takes three words, anything else one, and the counts multiply: RANGE(2,4) followed by
    // ALL over a dimension of 8 gives 3 * 8 = 24.
    for (int i = first; i < d.ndims; i++) {
        const Db_word w = work[(*pos)++];
        if (w == RANGE) {
            const int lo = (int)work[(*pos)++], hi = (int)work[(*pos)++];
            l.add(",RANGE(%d,%d)", lo, hi);
            count *= (hi >= lo) ? hi - lo + 1 : 1;
        } else if (w == ALL) {
            l.add(",ALL");
            count *= Dim_kind[d.dim_kind[i]].size;
        } else {
            l.add(",%d", (int)w);
        }
    }
    return count;
}

// Forms 0, 1, 3 and 4 leave their integer in v for the common print at the end; the others print
// themselves and return. Values are copied with memcpy because the buffer need not be aligned.
void Add_value(Line& l, const Parm_def& d, int form, const void* buf, int k) {
    const uint8_t* b = static_cast<const uint8_t*>(buf);
    int32_t v = 0;
    switch (form) {
    case 0: v = b[k]; break;
    case 1: { uint16_t x; std::memcpy(&x, b + 2 * k, 2); v = x; break; }
    case 3: { int16_t x; std::memcpy(&x, b + 2 * k, 2); v = x; break; }
    case 4: std::memcpy(&v, b + 4 * k, 4); break;
    case 2: {
        float f;
        std::memcpy(&f, b + 4 * k, 4);
        l.add(" %0.1f", (double)f);
        return;
    }
    case 5: {
        const char* s = reinterpret_cast<const char*>(b + (size_t)k * d.elem_size);
        // The length is bounded by the element size because the text may fill it without a NUL.
        l.add(" %.*s\\0", (int)strnlen(s, d.elem_size), s);
        return;
    }
    case 6: {
        const int width = Db_value_width(&d, 6);
        const uint8_t* p = b + (size_t)k * width;
        if (d.base_kind == BK_TEXT) {
            l.add(" %.*s\\0", (int)strnlen(reinterpret_cast<const char*>(p), d.elem_size), reinterpret_cast<const char*>(p));
        } else if (d.base_kind == BK_ARRAY) {
            const Arr_desc* ad = static_cast<const Arr_desc*>(d.descriptor);
            if (ad && ad->flds) {
                for (int f = 0; f < ad->nflds; f++) {
                    const Arr_fld& fl = ad->flds[f];
                    int32_t fv = 0;
                    // Fields are stored low byte first, so assembly starts at the highest byte: 34
                    // 12 (hex) becomes 0x1234, printed as 4660.
                    for (int i = fl.len - 1; i >= 0 && i < 4; i--) fv = (fv << 8) | p[fl.offset + i];
                    l.add(f == 0 ? " %d" : ",%d", (int)fv);
                }
            } else {
                for (int i = 0; i < d.elem_size && i < 16; i++) l.add(i == 0 ? " %02x" : "%02x", p[i]);
            }
        } else {
            v = Db_load_elem(p, d.base_kind, d.elem_size);
            // Raw floats are held as tenths, so a stored 235 prints as 23.5.
            if (d.base_kind == BK_FLOAT) { l.add(" %0.1f", v / 10.0); return; }
            l.add(" %d", (int)v);
        }
        return;
    }
    default: return;
    }
    l.add(" %d", (int)v);
    if ((d.value_type == DT_BLIST || d.value_type == DT_BLISTS) && d.descriptor) {
        const uint16_t code = static_cast<const uint16_t*>(d.descriptor)[0];
        if (code) l.add("(%s)", Get_list_phrase(code, v));
    }
}
}  // namespace

// Needs the work words after those parsed to be cleared, since an address that failed early is
// still read to its full shape here. force inverts the decision rather than just enabling it: a
// line that would have been printed is then suppressed.
void Db_trace_call(int force, int form, int pidx, int result, int op, const void* buf, int pnum,
                   const Db_word* work, const char* suffix) {
    if (op < 0 || op >= NUM_DB_OPS) return;
    const char* opname = Db_op[op].name;
    if (pidx < 0) {
        bool print = Debug_skip_count(50);
        if (force) print = !print;
        if (print) Debug_printf("ERROR(BAD_PNUM): %s(%d..)\n", opname, pnum);
        return;
    }
    const Parm_def& d = Parm_defs[pidx];
    // "Not allocated" and "not configured" are ordinary answers for these operations and
    // parameters, so they don't count as failures.
    const bool exempt = (result == BPALLO || result == BPCNFG) &&
                        ((Db_op[op].flags2 & OPF2_ALLOCATED) || (d.pnum >= 4701 && d.pnum <= 4717));
    const bool failed = result != AOK && !exempt;
    const int level = Db_peek(DB_PN(syst_param_monitor_level), pidx);
    // Failures are considered even at monitor level 0; a successful call needs a level other than
    // 0.
    bool print = (failed && Debug_skip_count(50)) || (level != 0 && Debug_skip_count(level));
    if (force) print = !print;
    if (!print) return;

    Line l;
    if (failed) l.add("ERROR(%s): ", result < NUM_DB_RESULTS ? Db_result_name[result] : "?");
    l.add("%-32.32s %s(%d", Db_parm_name(pidx), opname, pnum);
    int pos = 0;
    int32_t count = 1;
    if (d.bp_role == BPR_ARRAY && work) {
        const Db_word e = work[pos++];
        if (e >= 0 && e <= 22) {
            l.add(",%s", Bp_kind[e].name);
            // The words after a kind address an element of that kind's own parameter, so its
            // dimensions are used, not those of d.
            const int mp = Db_pidx(Bp_kind[e].pnum[4]);
            if (mp >= 0) count = Add_dims(l, Parm_defs[mp], work, &pos);
        } else if (e == BPINDEX) {
            l.add(",BPINDEX");
            const Db_word w = work[pos++];
            if (w == RANGE) {
                const int lo = (int)work[pos], hi = (int)work[pos + 1];
                pos += 2;
                l.add(",RANGE(%d,%d)", lo, hi);
                count = hi >= lo ? hi - lo + 1 : 1;
            } else if (w == ALL) {
                l.add(",ALL");
                count = Dim_kind[d.dim_kind[0]].size;
            } else {
                l.add(",%d", (int)w);
            }
        } else if (e == BPLIST || e == BPILIST) {
            int n;
            if (e == BPLIST) {
                // BPLIST passes a pointer to bytes, the count first, whereas BPILIST has the count
                // and the points in the work words themselves.
                const uint8_t* lst = reinterpret_cast<const uint8_t*>(work[pos]);
                n = lst ? lst[0] : 0;
                l.add(",BPLIST,{%d", n);
                for (int i = 0; i < n && i < 10; i++) l.add(",%d", lst[1 + i]);
            } else {
                n = (int)work[pos];
                l.add(",BPILIST,{%d", n);
                for (int i = 0; i < n && i < 10; i++) l.add(",%d", (int)work[pos + 1 + i]);
                // Skips the points, and the increment below skips the count: for 3 points pos
                // moves 4 words. The bound keeps a bad count from carrying pos far outside the
                // work area.
                if (n > 0 && n < DB_WORK_WORDS) pos += n;
            }
            pos++;
            if (n > 10) l.add("...");
            l.add("}");
            count = n;
        } else {
            l.add(",%d", (int)e);
            const int hp = Db_pidx((int)e);
            if (hp >= 0) count = Add_dims(l, Parm_defs[hp], work, &pos);
        }
        // Starts at dimension 1 because the point already stands for dimension 0. The margin of 8
        // words leaves room for later dimensions, which can take three words each.
        if (pos < DB_WORK_WORDS - 8) count *= Add_dims(l, d, work, &pos, 1);
    } else if (work) {
        count = Add_dims(l, d, work, &pos);
    }
    l.add(") =");
    if (result == BPALLO) {
        l.add(" NOT ALLOCATED");
    } else if (result == BPCNFG) {
        l.add(" NOT CONFIGURED");
    } else if (buf && result != PNUM && result != BPPNUM) {
        // These cases have just one value slot in the buffer, whatever the address covers.
        if ((Db_op[op].flags1 & OPF_SINGLE) || result == DIM) count = 1;
        if (count > 10) count = 10;
        if (count < 1) count = 1;
        if (Db_parm_is_secret(pidx)) {
            l.add(" ****");
        } else {
            for (int k = 0; k < count; k++) Add_value(l, d, form, buf, k);
        }
    }
    if (suffix) l.add("%s", suffix);
    l.add("\n");
    // The line goes through "%s" because stored texts in it may contain percent signs.
    Debug_printf("%s", l.t);
}
