// ADDR-PARSE.cpp -- element addressing: parsing address words into element positions, visiting
// the addressed elements, generic parameter numbers and the logical-to-physical maps.
//
// Every index is checked against its dimension before any element is touched: a bad index is the
// result code DIM, never an access outside the parameter's storage.
#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"

#include <cstring>

// ---------------------------------------------------------------------------------------------
// Address words
// ---------------------------------------------------------------------------------------------
Db_word Db_peek_word(Db_argsrc* s) {
    if (s->n >= DB_WORK_WORDS) return 0;
    if (s->ap && s->avail <= s->n) {
        s->work[s->n] = va_arg(*s->ap, int);
        s->avail = s->n + 1;
    }
    return s->work[s->n];
}

Db_word Db_next_word(Db_argsrc* s) {
    if (s->n >= DB_WORK_WORDS) return 0;   // beyond the work area: an address this long is invalid
    Db_word w = Db_peek_word(s);
    s->n++;
    return w;
}

void* Db_next_ptr(Db_argsrc* s) {
    if (s->n >= DB_WORK_WORDS) return nullptr;
    if (s->ap && s->avail <= s->n) {
        s->work[s->n] = (Db_word)va_arg(*s->ap, void*);
        s->avail = s->n + 1;
    }
    return (void*)s->work[s->n++];
}

// ---------------------------------------------------------------------------------------------
// Generic numbers and logical indexes
// ---------------------------------------------------------------------------------------------
int Db_resolve_generic(int pnum, int32_t k) {
    if (pnum < 0 || pnum > 4 || k < 0) return pnum;
    int kind;
    if (k <= 16) {
        kind = k;
    } else {
        int pidx = Db_pidx(k);
        if (pidx < 0) return pnum;
        kind = Parm_defs[pidx].bp_kind;
        if (kind > 16) return pnum;
    }
    int real = Bp_kind[kind].pnum[pnum];
    return real ? real : pnum;
}

static int Rack_count() { return Dim_kind[DK_RK].size; }
static int Sg_count() { return Dim_kind[DK_SG].size; }

int Rack_physical_index(int32_t l) {
    if (l < 1) return 0;
    int pidx = Db_pidx(refr_rack_exists);
    if (pidx < 0) return 0;
    int seen = 0;
    for (int r = 1; r <= Rack_count(); r++) {
        if (Db_raw_get(pidx, r - 1) != 0 && ++seen == l) return r;
    }
    return 0;
}

int Get_rack_sctn_grp(const int32_t* dimlist, int32_t l) {
    if (!dimlist) return 0;
    int rack = dimlist[DK_RK];
    int pidx = Db_pidx(refr_sctn_grp_index);
    if (pidx < 0 || rack < 1 || rack > Rack_count() || l < 1 || l > Sg_count()) return 0;
    return Db_raw_get(pidx, (rack - 1) * Sg_count() + (l - 1));
}

int Dim_logical_to_physical(int kind, const int32_t* dimlist, int32_t l) {
    if (kind == DK_RK) return Rack_physical_index(l);
    if (kind == DK_SG) return Get_rack_sctn_grp(dimlist, l);
    return l;
}

void Set_rack_of_sctn_grp(int32_t* dimlist) {
    if (!dimlist) return;
    int sg = dimlist[DK_SG];
    int pidx = Db_pidx(refr_sctn_grp_index);
    dimlist[DK_RK] = 0;
    if (sg < 1 || pidx < 0) return;   // "no suction group" matches no rack, not an empty slot
    for (int r = 1; r <= Rack_count(); r++)
        for (int p = 1; p <= Sg_count(); p++)
            if (Db_raw_get(pidx, (r - 1) * Sg_count() + (p - 1)) == sg) {
                dimlist[DK_RK] = r;
                return;
            }
}

void Set_sctn_grp_of_circuit(int32_t* dimlist) {
    if (!dimlist) return;
    int sc = dimlist[DK_SC];
    int pidx = Db_pidx(rfct_subc_index);
    int cts = Dim_kind[DK_CT].size;
    if (sc >= 1 && pidx >= 0) {
        for (int g = 1; g <= Sg_count(); g++)
            for (int c = 1; c <= cts; c++)
                if (Db_raw_get(pidx, (g - 1) * cts + (c - 1)) == sc) {
                    dimlist[DK_CT] = c;
                    dimlist[DK_SG] = g;
                    Set_rack_of_sctn_grp(dimlist);
                    return;
                }
    }
    dimlist[DK_CT] = 0;
    dimlist[DK_SG] = 0;
    dimlist[DK_RK] = 0;
}

// ---------------------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------------------
static void Set_strides(Db_addr* a, const Parm_def& d) {
    a->ndims = d.ndims;
    int32_t stride = 1;
    for (int i = d.ndims - 1; i >= 0; i--) {
        a->dim[i].size = Dim_kind[d.dim_kind[i]].size;
        a->dim[i].stride = stride;
        stride *= a->dim[i].size;
    }
}

static bool Set_index(Db_dimpos* p, int32_t lo, int32_t hi) {
    p->lo = lo - 1;
    p->hi = hi - 1;
    return lo >= 1 && lo <= hi && hi <= p->size;
}

// One dimension's address starting with word w: RANGE lo hi, ALL, or a single index.
static bool Parse_index(Db_dimpos* p, Db_word w, Db_argsrc* src) {
    if (w == RANGE) {
        int32_t lo = (int32_t)Db_next_word(src);
        int32_t hi = (int32_t)Db_next_word(src);
        return Set_index(p, lo, hi);
    }
    if (w == ALL) return Set_index(p, 1, p->size);
    return Set_index(p, (int32_t)w, (int32_t)w);
}

// The dimension rules, for the definition `d` (the parameter, or a map or reference holder).
static int Parse_dims(Db_addr* a, const Parm_def& d, Db_argsrc* src) {
    Set_strides(a, d);
    if (d.ndims == 0) {
        a->count = 1;
        return AOK;
    }
    bool ok = true;
    Db_word w = Db_next_word(src);
    if (w == DIMLIST || w == LDIMLIST) {
        const int32_t* dl = (const int32_t*)Db_next_ptr(src);
        int32_t l = w == LDIMLIST ? (int32_t)Db_next_word(src) : 0;
        for (int i = 0; i < d.ndims; i++) {
            int kind = d.dim_kind[i];
            int32_t idx = dl ? dl[kind] : 0;
            if (w == LDIMLIST && i == d.ndims - 1 && l >= 1) idx = Dim_logical_to_physical(kind, dl, l);
            ok &= Set_index(&a->dim[i], idx, idx);
        }
    } else {
        for (int i = 0; i < d.ndims; i++) {
            if (i > 0) w = Db_next_word(src);
            ok &= Parse_index(&a->dim[i], w, src);
        }
    }
    if (!ok) return DIM;
    int32_t n = 1;
    for (int i = 0; i < d.ndims; i++) n *= a->dim[i].hi - a->dim[i].lo + 1;
    a->count = n;
    return AOK;
}

// The dimensions of a board-point array after its first (the board point): one word each, an
// index, RANGE lo hi or ALL, checked like any dimension.
static int Parse_sub_dims(Db_addr* a, const Parm_def& d, Db_argsrc* src) {
    a->nsub = d.ndims > 1 ? d.ndims - 1 : 0;
    if (a->nsub > 2) a->nsub = 2;
    int32_t stride = 1;
    for (int i = a->nsub - 1; i >= 0; i--) {
        a->sub[i].size = Dim_kind[d.dim_kind[i + 1]].size;
        a->sub[i].stride = stride;
        stride *= a->sub[i].size;
    }
    bool ok = true;
    for (int i = 0; i < a->nsub; i++) {
        ok &= Parse_index(&a->sub[i], Db_next_word(src), src);
        a->sub[i].cur = a->sub[i].lo;
    }
    return ok ? AOK : DIM;
}

// An address with nothing parsed yet: the parameter, no element, no board-point selection.
static void Db_addr_clear(Db_addr* a, int pnum) {
    a->pnum = pnum;
    a->pidx = -1;
    a->bpsel = BPSEL_NONE;
    a->holder = 0;
    a->via_pidx = -1;
    a->ndims = 0;
    a->count = 0;
    a->bplist = nullptr;
    a->bpilist = nullptr;
    a->k = 0;
    a->started = false;
    a->last_n = 0;
    a->nsub = 0;
    a->bpcount = 0;
    a->sub_live = false;
}

int Db_addr_parse(Db_addr* a, int pnum, Db_argsrc* src) {
    Db_addr_clear(a, pnum);
    if (pnum >= 0 && pnum <= 4) {
        a->pnum = pnum = Db_resolve_generic(pnum, (int32_t)Db_peek_word(src));
    }
    int pidx = Db_pidx(pnum);
    a->pidx = pidx;
    if (pidx < 0) return PNUM;
    const Parm_def& d = Parm_defs[pidx];
    if (d.bp_role != BPR_ARRAY) {
        int rc = Parse_dims(a, d, src);
        if (rc != AOK) a->count = 0;
        return rc;
    }

    // Board-point arrays: the first word selects the board points.
    int32_t e = (int32_t)Db_next_word(src);
    a->holder = e;
    int32_t size0 = d.ndims ? Dim_kind[d.dim_kind[0]].size : 1;
    int rc = AOK;
    if (e >= 0 && e < NUM_BP_KINDS) {
        int mp = Db_pidx(Bp_kind[e].pnum[4]);
        if (mp < 0) return BPPNUM;
        a->bpsel = BPSEL_KIND;
        a->via_pidx = mp;
        rc = Parse_dims(a, Parm_defs[mp], src);
    } else if (e == BPINDEX) {
        a->bpsel = BPSEL_INDEX;
        Db_word w = Db_next_word(src);
        int32_t lo, hi;
        if (w == RANGE) {
            lo = (int32_t)Db_next_word(src);
            hi = (int32_t)Db_next_word(src);
            if (lo < 1 || lo > hi || hi > size0) rc = DIM;
        } else if (w == ALL) {
            lo = 1;
            hi = size0;
        } else {
            lo = hi = (int32_t)w;   // a single index is checked element by element
        }
        a->dim[0].lo = lo;
        a->dim[0].hi = hi;
        a->bpcount = a->count = rc == AOK ? hi - lo + 1 : 0;
    } else if (e == BPLIST) {
        a->bpsel = BPSEL_LIST;
        a->bplist = (const uint8_t*)Db_next_ptr(src);
        if (!a->bplist) rc = DIM;
        else a->bpcount = a->count = a->bplist[0];
    } else if (e == BPILIST) {
        a->bpsel = BPSEL_ILIST;
        int32_t n = (int32_t)Db_next_word(src);
        int start = src->n;
        if (n < 0 || start + n > DB_WORK_WORDS) return DIM;
        if (src->ap) {
            // From an argument list the indexes are stored in reverse: the last one given is
            // visited first.
            for (int i = 0; i < n; i++) {
                Db_word w = src->avail > src->n ? src->work[src->n] : (Db_word)va_arg(*src->ap, int);
                src->work[start + n - 1 - i] = w;
                src->n++;
                src->avail = src->n;
            }
        } else {
            src->n += n;
        }
        a->bpilist = src->work + start;
        a->bpcount = a->count = n;
    } else {
        int hp = Db_pidx(e);
        if (hp < 0) return BPPNUM;
        const Parm_def& h = Parm_defs[hp];
        if (h.bp_role != BPR_REFS || h.bp_class != d.bp_class ||
            (d.bp_kind != BPK_ANY && h.bp_kind != d.bp_kind))
            return BPPNUM;
        a->bpsel = BPSEL_HOLDER;
        a->via_pidx = hp;
        rc = Parse_dims(a, h, src);
    }
    // The array's later dimensions follow the selector's words; they are parsed even after a
    // failed selector so the words consumed depend only on the shape.
    const int sub_rc = Parse_sub_dims(a, d, src);
    if (rc == AOK) rc = sub_rc;
    if (rc == AOK) {
        for (int i = 0; i < a->nsub; i++) a->count *= a->sub[i].hi - a->sub[i].lo + 1;
    } else {
        a->count = 0;
    }
    return rc;
}

// ---------------------------------------------------------------------------------------------
// One element
// ---------------------------------------------------------------------------------------------
// The dimensions of definition d (the parameter, or a map or holder) from the words at src when
// they name one element inside every dimension: DIMLIST and a Dimlist, or one plain index per
// dimension. The positions are set as Parse_dims sets them, already visited; *off receives the
// element's offset. False for any other address (RANGE, ALL, LDIMLIST, an index outside its
// dimension, no Dimlist): the caller parses the words again from the start.
static bool One_dims(Db_addr* a, const Parm_def& d, Db_argsrc* src, int32_t* off) {
    const int nd = d.ndims;
    a->ndims = nd;
    *off = 0;
    if (nd == 0) return true;
    int32_t idx[3];
    Db_word w = Db_next_word(src);
    if (w == DIMLIST) {
        const int32_t* dl = (const int32_t*)Db_next_ptr(src);
        if (!dl) return false;
        for (int i = 0; i < nd; i++) idx[i] = dl[d.dim_kind[i]];
    } else {
        for (int i = 0; i < nd; i++) {
            if (i > 0) w = Db_next_word(src);
            if (w == RANGE || w == ALL || (i == 0 && w == LDIMLIST)) return false;
            idx[i] = (int32_t)w;
        }
    }
    int32_t stride = 1, o = 0;
    for (int i = nd - 1; i >= 0; i--) {
        const int32_t size = Dim_kind[d.dim_kind[i]].size;
        const uint32_t x = (uint32_t)idx[i] - 1u;   // 1-based; 0, negatives and selectors fail
        if (x >= (uint32_t)size) return false;
        Db_dimpos& p = a->dim[i];
        p.lo = p.hi = p.cur = (int32_t)x;
        p.stride = stride;
        p.size = size;
        o += (int32_t)x * stride;
        stride *= size;
    }
    *off = o;
    return true;
}

// Stored value of element `off` of definition pidx (a map or holder: byte, word or integer).
static int32_t Raw_at(int pidx, int32_t off) {
    const Parm_def& d = Parm_defs[pidx];
    const uint8_t* p = (Db_parm_in_image(d) ? sram : Db_ram) + d.storage + (size_t)off * d.elem_size;
    switch (d.base_kind) {
    case BK_BYTE: return p[0];
    case BK_WORD: return (int32_t)(uint16_t)(p[0] | p[1] << 8);
    default: return Db_raw_get(pidx, off);
    }
}

int Db_addr_one(Db_addr* a, int pnum, Db_argsrc* src, int32_t* elem) {
    Db_addr_clear(a, pnum);
    const unsigned r = (unsigned)(pnum - DB_FIRST_PNUM);   // generic numbers 0..4 lie below
    if (r >= (unsigned)DB_PNUM_SPAN) return -1;
    const int pidx = Parm_index[r];
    if (pidx < 0) return -1;
    a->pidx = pidx;
    const Parm_def& d = Parm_defs[pidx];
    if (d.bp_role != BPR_ARRAY) {
        int32_t off;
        if (!One_dims(a, d, src, &off)) return -1;
        a->count = 1;
        a->started = true;
        *elem = off;
        return AOK;
    }
    // Board-point arrays: BPINDEX and one point, a kind below 20 (its address map) or a reference
    // holder of the array's class and kind, with one element of the map or holder.
    const int32_t e = (int32_t)Db_next_word(src);
    a->holder = e;
    int32_t n;
    if (e == BPINDEX) {
        const Db_word w = Db_next_word(src);
        if (w == RANGE || w == ALL) return -1;
        a->bpsel = BPSEL_INDEX;
        n = (int32_t)w;   // checked element by element, as a single index always is
        a->dim[0].lo = a->dim[0].hi = n;
        a->bpcount = 1;
        a->k = 1;
        a->started = true;
    } else {
        int via;
        if (e >= 0 && e < 20) {
            via = Db_pidx(Bp_kind[e].pnum[4]);
            if (via < 0) return -1;
            a->bpsel = BPSEL_KIND;
        } else {
            const unsigned hr = (unsigned)(e - DB_FIRST_PNUM);
            if (hr >= (unsigned)DB_PNUM_SPAN) return -1;
            via = Parm_index[hr];
            if (via < 0) return -1;
            const Parm_def& h = Parm_defs[via];
            if (h.bp_role != BPR_REFS || h.bp_class != d.bp_class || (d.bp_kind != BPK_ANY && h.bp_kind != d.bp_kind))
                return -1;
            a->bpsel = BPSEL_HOLDER;
        }
        int32_t off;
        if (!One_dims(a, Parm_defs[via], src, &off)) return -1;
        a->via_pidx = via;
        a->started = true;
        n = Raw_at(via, off);
    }
    a->last_n = n;
    // The array's later dimensions: one plain index each, inside it.
    const int nsub = d.ndims > 1 ? (d.ndims - 1 > 2 ? 2 : d.ndims - 1) : 0;
    a->nsub = nsub;
    int32_t stride = 1;
    int32_t x[2] = {0, 0};
    for (int i = 0; i < nsub; i++) {
        const Db_word w = Db_next_word(src);
        x[i] = (int32_t)w - 1;
    }
    for (int i = nsub - 1; i >= 0; i--) {
        const int32_t size = Dim_kind[d.dim_kind[i + 1]].size;
        if ((uint32_t)x[i] >= (uint32_t)size) return -1;
        Db_dimpos& p = a->sub[i];
        p.lo = p.hi = p.cur = x[i];
        p.stride = stride;
        p.size = size;
        stride *= size;
    }
    a->count = 1;
    a->sub_live = true;
    *elem = n;
    return AOK;
}

// ---------------------------------------------------------------------------------------------
// Visiting
// ---------------------------------------------------------------------------------------------
static bool Odometer_next(Db_addr* a, int32_t* offset) {
    if (!a->started) {
        a->started = true;
        if (a->count <= 0) return false;
        for (int i = 0; i < a->ndims; i++) a->dim[i].cur = a->dim[i].lo;
    } else {
        int i = a->ndims - 1;
        for (; i >= 0; i--) {
            if (a->dim[i].cur < a->dim[i].hi) {
                a->dim[i].cur++;
                break;
            }
            a->dim[i].cur = a->dim[i].lo;
        }
        if (i < 0) return false;
    }
    int32_t off = 0;
    for (int i = 0; i < a->ndims; i++) off += a->dim[i].cur * a->dim[i].stride;
    *offset = off;
    return true;
}

// The next board point the selector names.
static bool Bp_next(Db_addr* a, int32_t* elem) {
    if (a->bpsel == BPSEL_KIND || a->bpsel == BPSEL_HOLDER) {
        int32_t off;
        if (!Odometer_next(a, &off)) return false;
        a->last_n = Db_raw_get(a->via_pidx, off);
        *elem = a->last_n;
        return true;
    }
    if (a->k >= a->bpcount) return false;
    int32_t n;
    if (a->bpsel == BPSEL_INDEX) n = a->dim[0].lo + a->k;
    else if (a->bpsel == BPSEL_LIST) n = a->bplist[1 + a->k];
    else n = (int32_t)a->bpilist[a->k];
    a->k++;
    a->started = true;
    a->last_n = n;
    *elem = n;
    return true;
}

bool Db_addr_next(Db_addr* a, int32_t* elem) {
    if (a->bpsel == BPSEL_NONE) return Odometer_next(a, elem);
    if (a->count <= 0) return false;
    // Within a board point its later dimensions advance first, the last fastest.
    if (a->sub_live) {
        for (int i = a->nsub - 1; i >= 0; i--) {
            if (a->sub[i].cur < a->sub[i].hi) {
                a->sub[i].cur++;
                *elem = a->last_n;
                return true;
            }
            a->sub[i].cur = a->sub[i].lo;
        }
    }
    if (!Bp_next(a, elem)) return false;
    for (int i = 0; i < a->nsub; i++) a->sub[i].cur = a->sub[i].lo;
    a->sub_live = true;
    return true;
}

int32_t Db_addr_bp_elem(const Db_addr* a, int32_t n) {
    if (a->pidx < 0) return -1;
    const Parm_def& d = Parm_defs[a->pidx];
    int32_t size0 = d.ndims ? Dim_kind[d.dim_kind[0]].size : 1;
    if (n < 1 || n > size0) return -1;
    int32_t row = 1;   // elements of one board point: the later dimensions
    for (int i = 1; i < d.ndims; i++) row *= Dim_kind[d.dim_kind[i]].size;
    int32_t off = (n - 1) * row;
    for (int i = 0; i < a->nsub; i++) off += a->sub[i].cur * a->sub[i].stride;
    return off;
}

void Db_addr_indexes(const Db_addr* a, int32_t idx[3]) {
    idx[0] = idx[1] = idx[2] = 0;
    int i = 0;
    if (a->bpsel == BPSEL_NONE || a->bpsel == BPSEL_KIND || a->bpsel == BPSEL_HOLDER) {
        for (; i < a->ndims && i < 3; i++) idx[i] = a->started ? a->dim[i].cur + 1 : a->dim[i].lo + 1;
    } else {
        idx[i++] = a->last_n;
    }
    if (a->bpsel == BPSEL_NONE) return;
    for (int j = 0; j < a->nsub && i < 3; j++, i++) idx[i] = a->sub[j].cur + 1;
}
