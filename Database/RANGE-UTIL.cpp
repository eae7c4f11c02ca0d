// RANGE-UTIL.cpp -- element ranges, index iteration and small database utilities.
#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

// The result is the element count times the element width, or 0 when the form is outside 0..6, the
// address does not parse, or form and parameter do not match: form 5 goes with text and only text,
// and a BK_ARRAY parameter needs form 6.
int Db_elem_range_src(int form, int pnum, Db_argsrc* src) {
    if (form < 0 || form > 6) return 0;
    Db_addr a;
    if (Db_addr_parse(&a, pnum, src) != AOK) return 0;
    const Parm_def& d = Parm_defs[a.pidx];
    bool text = d.base_kind == BK_TEXT, array = d.base_kind == BK_ARRAY;
    if ((form == 5) != text) return 0;
    if (array && form != 6) return 0;
    int width = form >= 5 ? d.elem_size : Db_form_width(form);
    return a.count * width;
}

int (Db_elem_range)(int form, int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    Db_word work[DB_WORK_WORDS];
    Db_argsrc src;
    Db_argsrc_init(&src, &ap, work);
    int n = Db_elem_range_src(form, pnum, &src);
    va_end(ap);
    return n;
}

int Db_dims_begin_src(int32_t lo[3], int32_t hi[3], int pnum, Db_argsrc* src) {
    for (int i = 0; i < 3; i++) lo[i] = hi[i] = 0;
    if (pnum <= 4) return 0;
    int pidx = Db_pidx(pnum);
    if (pidx < 0 || Parm_defs[pidx].bp_role == BPR_ARRAY) return 0;
    Db_addr a;
    if (Db_addr_parse(&a, pnum, src) != AOK) return 0;
    for (int i = 0; i < a.ndims; i++) {
        // Parsed bounds are 0-based, so 0..3 becomes 1..4. A low bound of 0 is thereby left to
        // mean an unused dimension, which Db_dims_next skips.
        lo[i] = a.dim[i].lo + 1;
        hi[i] = a.dim[i].hi + 1;
    }
    return a.count;
}

int (Db_dims_begin)(int32_t lo[3], int32_t hi[3], int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    Db_word work[DB_WORK_WORDS];
    Db_argsrc src;
    Db_argsrc_init(&src, &ap, work);
    int n = Db_dims_begin_src(lo, hi, pnum, &src);
    va_end(ap);
    return n;
}

// Steps like an odometer, last dimension fastest: with lo {1,1,0} and hi {2,3,0}, {1,3,0} is
// followed by {2,1,0}. After {2,3,0} it returns 0 and cur is back at lo.
int Db_dims_next(int32_t cur[3], const int32_t lo[3], const int32_t hi[3]) {
    for (int i = 2; i >= 0; i--) {
        if (lo[i] == 0) continue;
        if (cur[i] < hi[i]) {
            cur[i]++;
            return 1;
        }
        cur[i] = lo[i];
    }
    return 0;
}

int Db_dims_compare(const int32_t idx[3], const uint8_t b[3]) {
    for (int i = 0; i < 3; i++) {
        if (idx[i] < b[i]) return -1;
        if (idx[i] > b[i]) return 1;
    }
    return 0;
}

int Db_list_id_of_pnum(int pnum, int n) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d || !d->descriptor) return 0;
    const uint16_t* codes = (const uint16_t*)d->descriptor;
    if (d->value_type == DT_BLIST) return codes[0];
    if (d->value_type != DT_BLISTS) return 0;
    // A position below 2 picks the first code and one past the end picks the last: with codes 5,
    // 6, 7, 0, n = 3 and n = 9 both give 7.
    int i = n < 2 ? 0 : n - 1;
    int last = 0;
    while (codes[last + 1] != 0) last++;
    return codes[i > last ? last : i];
}

void Db_pidx_count(int pnum) {
    int pidx = Db_pidx(pnum);
    if (pidx < 0 || unit_type != 74) return;
    int prl = Db_pidx(quik_prl), prc = Db_pidx(quik_prc);
    if (prl < 0 || prc < 0 || pidx >= Db_elem_count(Parm_defs[prl]) || pidx >= Db_elem_count(Parm_defs[prc]))
        return;
    if (Db_raw_get(prl, pidx) == 0) return;
    int32_t c = Db_raw_get(prc, pidx);
    // The count stays at 65535 once it gets there.
    if (c != 65535) Db_raw_put(prc, pidx, c + 1);
}

int Bool_lock() { return 1; }
void Bool_unlock() {}

