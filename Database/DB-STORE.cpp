// DB-STORE.cpp -- store handlers: one cell per (given value form, storage class).  Each cell
// converts the caller's value, checks the limits (the default always passes), stores, detects a
// change, runs the post-write function and the parameter's write action, and puts the old value
// back when the action refuses.
#include <cmath>
#include <cstring>

#include "Database/DB-RW-INT.h"
#include "kernel/KERNEL.h"

constinit thread_local int Db_action_depth = 0;

// ---- Test replacement of write actions ---------------------------------------------------------
namespace {
struct Action_override { int pidx; Write_action fn; };
Action_override action_overrides[8];
}  // namespace
int Db_action_override_count = 0;

Write_action Db_action_lookup(int pidx, Write_action dflt) {
    for (int i = 0; i < Db_action_override_count; i++)
        if (action_overrides[i].pidx == pidx) return action_overrides[i].fn;
    return dflt;
}

Write_action Db_set_write_action(int pidx, Write_action fn) {
    const Write_action old = Db_action_lookup(pidx, pidx >= 0 && pidx < NUM_PARMS ? Parm_defs[pidx].write_action : nullptr);
    for (int i = 0; i < Db_action_override_count; i++) {
        if (action_overrides[i].pidx != pidx) continue;
        action_overrides[i] = action_overrides[--Db_action_override_count];
        break;
    }
    if (fn && Db_action_override_count < 8) action_overrides[Db_action_override_count++] = {pidx, fn};
    return old;
}

void Db_register_actions(const Write_action* actions, int action_count, const Description_builder* builders,
                         int builder_count) {
    for (int i = 0; i < DB_WRITE_ACTION_COUNT; i++) Db_write_actions[i] = i < action_count ? actions[i] : nullptr;
    for (int i = 0; i < DB_DESC_BUILDER_COUNT; i++) Db_desc_builders[i] = i < builder_count ? builders[i] : nullptr;
}

namespace {

inline int32_t In_int(const void* buf, int form, int32_t k) {
    const uint8_t* b = static_cast<const uint8_t*>(buf);
    switch (form) {
    case 0: return b[k];
    case 1: { uint16_t x; std::memcpy(&x, b + 2 * k, 2); return x; }
    case 3: { int16_t x; std::memcpy(&x, b + 2 * k, 2); return x; }
    case 4: { int32_t x; std::memcpy(&x, b + 4 * k, 4); return x; }
    default: return 0;
    }
}

inline float In_float(const void* buf, int32_t k) {
    float f;
    std::memcpy(&f, static_cast<const uint8_t*>(buf) + 4 * k, 4);
    return f;
}

// The candidate of a float value scaled and rounded (x, before truncation), false when it is no
// 32-bit number: beyond the range, infinite or not a number. Such a value lies outside the limits
// of every parameter, those at the very ends of the 32-bit range too, so it is refused; it must
// not be brought into the range first, where it would pass as the limit itself.
inline bool Trunc_cand(double x, int32_t* cand) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return false;
    *cand = (int32_t)x;
    return true;
}

// Runs the write action of the element; a refusal restores the old bytes.
int Run_action(Db_store_work* w, uint8_t* p, const void* old_bytes, int nbytes, bool changed,
               const void* old_post_val) {
    Db_store_req* r = w->req;
    Db_action_depth++;
    int rc = w->action(r);
    Db_action_depth--;
    if (rc == 0) return AOK;
    std::memcpy(p, old_bytes, nbytes);
    if (changed && w->post) {
        w->post_val = old_post_val;
        (void)w->post(w);  // the old value had its room
    }
    return rc;
}

// Calls the default function of a definition (Db_putdefault only) with a default request holding
// the parameter, the definition, the element's indexes and the candidate; returns the value the
// function left.  text: the candidate text area (DB_REQ_TEXT bytes), or nullptr for numbers.
int32_t Call_default_fn(Db_store_work* w, int32_t cand, char* text) {
    const Parm_def* d = w->def;
    Db_store_req dr;
    dr.pnum = d->pnum;
    dr.pidx = w->pidx;
    std::memset(dr.dims, 0, sizeof dr.dims);
    dr.dims[0] = w->op;
    dr.dimlist = dr.dims;
    if (d->ndims == 1) {
        dr.dims[d->dim_kind[0]] = (d->bp_role == BPR_ARRAY ? w->offset : w->idx[0]) + 1;
    } else {
        for (int i = 0; i < d->ndims && i < 3; i++) dr.dims[d->dim_kind[i]] = w->idx[i] + 1;
    }
    dr.changed = 0;
    dr.unused = 0;
    dr.language = (uint8_t)w->lang;
    dr.new_value = cand;
    dr.old_value = 0;
    dr.new_text = dr.new_area;
    if (text) std::memcpy(dr.new_area, text, DB_REQ_TEXT);
    d->default_fn(&dr);
    if (text) std::memcpy(text, dr.new_area, DB_REQ_TEXT);
    return dr.new_value;
}

inline bool Has_default_fn(const Parm_def* d) {
    return d->default_fn != nullptr;
}

// Numeric store of a candidate into class C.
template <int C>
int Store_number(Db_store_work* w, int32_t cand, bool diagonal) {
    const Parm_def* d = w->def;
    const int es = d->elem_size;
    // The value is checked as given: the default always passes (every default fits its storage,
    // so Db_putdefault hands it unchanged), anything else must lie within the limits.  A value
    // that only equals the default in its low bytes (256 for a byte whose default is 0) is refused.
    if (cand != w->dflt && (cand < w->min || cand > w->max)) return VAL;
    if (diagonal && w->op == OP_Db_putdefault && Has_default_fn(d)) {
        int32_t v = Call_default_fn(w, cand, nullptr);
        if constexpr (C == BK_BYTE) cand = (uint8_t)v;
        else if constexpr (C == BK_WORD) cand = (uint16_t)v;
        else if constexpr (C == BK_SWORD) cand = (int16_t)v;
        else cand = v;
    }
    uint8_t* p = w->storage + (size_t)w->offset * es;
    Db_store_req* r = w->req;
    uint8_t old_bytes[4];
    std::memcpy(old_bytes, p, C == BK_BYTE ? 1 : (C == BK_WORD || C == BK_SWORD) ? 2 : (C == BK_FLOAT ? es : 4));
    const int32_t old = Db_load_elem(p, C, es);
    r->old_value = old;
    Db_store_elem(p, C, es, cand);
    if (!w->change_detect) return AOK;
    const bool changed = cand != old;
    w->changed = changed;
    r->new_value = cand;
    if (changed && w->post) {
        w->post_val = &r->new_value;
        const int rc = w->post(w);
        if (rc != AOK) {
            std::memcpy(p, old_bytes, C == BK_BYTE ? 1 : (C == BK_WORD || C == BK_SWORD) ? 2 : (C == BK_FLOAT ? es : 4));
            return rc;
        }
    }
    if (r->changed != CHG_FORCED) r->changed = changed ? CHG_CHANGED : CHG_SAME;
    if (!w->has_action) return AOK;
    const int nb = C == BK_BYTE ? 1 : (C == BK_WORD || C == BK_SWORD) ? 2 : (C == BK_FLOAT ? es : 4);
    return Run_action(w, p, old_bytes, nb, changed, &r->old_value);
}

template <int F, int C>
int Store_cell(Db_store_work* w) {
    if constexpr (C == BK_TEXT || C == BK_ARRAY) {
        return TYPE;   // numbers never go into texts or records
    } else if constexpr (F == 2) {
        const double x = (double)In_float(w->buf, w->k);
        if (std::isnan(x)) return VAL;
        int32_t cand;
        const double scaled = C == BK_FLOAT ? (x >= 0 ? x + 0.05 : x - 0.05) * 10.0 : (x >= 0 ? x + 0.5 : x - 0.5);
        if (!Trunc_cand(scaled, &cand)) return VAL;
        return Store_number<C>(w, cand, C == BK_FLOAT);
    } else {
        int32_t cand = In_int(w->buf, F, w->k);
        if constexpr (C == BK_FLOAT) {
            // Value x 10; a value whose tenths are no 32-bit number is outside every limit.
            const int64_t c10 = (int64_t)cand * 10;
            if (c10 > INT32_MAX || c10 < INT32_MIN) return VAL;
            cand = (int32_t)c10;
        }
        return Store_number<C>(w, cand, F == C);
    }
}

// Character check of a text or record: each of the first es - 1 characters up to the NUL must be
// the default code or lie within min..max.  stop_at_nul false: every byte of the range is checked.
bool Chars_ok(const Db_store_work* w, const uint8_t* s, int es, bool stop_at_nul) {
    for (int i = 0; i < es - 1; i++) {
        if (stop_at_nul && s[i] == 0) break;
        int32_t c = s[i];
        if (c == w->dflt) continue;
        if (c < w->min || c > w->max) return false;
    }
    return true;
}

// Common tail of the text and record cells: store the new area, detect the change, run the
// post-write function and the action.
int Finish_bytes(Db_store_work* w, uint8_t* p, int es, bool as_text) {
    Db_store_req* r = w->req;
    std::memcpy(p, r->new_area, es);
    if (!w->change_detect) return AOK;
    const bool changed = as_text ? std::strncmp(r->old_text, r->new_area, es) != 0
                                 : std::memcmp(r->old_text, r->new_area, es) != 0;
    w->changed = changed;
    if (changed && w->post) {
        w->post_val = r->new_area;
        const int rc = w->post(w);
        if (rc != AOK) {
            std::memcpy(p, r->old_text, es);
            return rc;
        }
    }
    if (r->changed != CHG_FORCED) r->changed = changed ? CHG_CHANGED : CHG_SAME;
    if (!w->has_action) return AOK;
    return Run_action(w, p, r->old_text, es, changed, r->old_text);
}

// Text form into the text class.
int Text_store(Db_store_work* w) {
    const Parm_def* d = w->def;
    const int es = d->elem_size;
    Db_store_req* r = w->req;
    const char* given = static_cast<const char*>(w->buf) + (size_t)w->k * es;
    // Work on a copy: the caller's text may be read-only.
    char t[DB_REQ_TEXT];
    int n = 0;
    while (n < es - 1 && given[n]) { t[n] = given[n]; n++; }
    t[n] = 0;
    if (n > 1) {
        while (n > 0 && t[n - 1] == ' ') t[--n] = 0;
    }
    if (!Chars_ok(w, reinterpret_cast<const uint8_t*>(t), es, true)) return VAL;
    uint8_t* p = w->storage + (size_t)w->offset * es;
    std::memcpy(r->old_text, p, es);
    if (t[0] && d->value_type == DT_NAME) {
        char gen[DB_REQ_TEXT];
        Db_generated_name(d, w->offset, w->idx, w->lang, gen, 15);
        if (std::strcmp(gen, t) == 0) t[0] = 0;
    }
    std::memset(r->new_area, 0, sizeof r->new_area);
    std::strncpy(r->new_area, t, es - 1);
    r->new_text = r->new_area;
    if (w->op == OP_Db_putdefault && Has_default_fn(d)) {
        Call_default_fn(w, w->dflt, r->new_area);
        r->new_area[es - 1] = 0;
    }
    return Finish_bytes(w, p, es, true);
}

// Text form into a record.
int Text_into_array(Db_store_work* w) {
    const int es = w->def->elem_size;
    Db_store_req* r = w->req;
    const char* given = static_cast<const char*>(w->buf) + (size_t)w->k * es;
    int n = 0;
    while (n < es - 1 && given[n]) n++;
    if ((w->min > 0 || w->max < 255) && !Chars_ok(w, reinterpret_cast<const uint8_t*>(given), n + 1, true))
        return VAL;
    uint8_t* p = w->storage + (size_t)w->offset * es;
    std::memcpy(r->old_text, p, es);
    std::memset(r->new_area, 0, sizeof r->new_area);
    std::memcpy(r->new_area, given, n);
    r->new_text = r->new_area;
    return Finish_bytes(w, p, es, false);
}

// Raw bytes into the text class.
int Raw_into_text(Db_store_work* w) {
    const int es = w->def->elem_size;
    Db_store_req* r = w->req;
    const uint8_t* given = static_cast<const uint8_t*>(w->buf) + (size_t)w->k * es;
    if (!Chars_ok(w, given, es, true)) return VAL;
    int n = 0;
    while (n < es - 1 && given[n]) n++;
    uint8_t* p = w->storage + (size_t)w->offset * es;
    std::memcpy(r->old_text, p, es);
    std::memset(r->new_area, 0, sizeof r->new_area);
    std::memcpy(r->new_area, given, n);
    r->new_text = r->new_area;
    return Finish_bytes(w, p, es, false);
}

// Raw bytes into a record.
int Raw_into_array(Db_store_work* w) {
    const Parm_def* d = w->def;
    const int es = d->elem_size;
    Db_store_req* r = w->req;
    const uint8_t* given = static_cast<const uint8_t*>(w->buf) + (size_t)w->k * es;
    if ((w->min > 0 || w->max < 255) && !Chars_ok(w, given, es, false)) return VAL;
    uint8_t* p = w->storage + (size_t)w->offset * es;
    std::memcpy(r->old_text, p, es);
    std::memset(r->new_area, 0, sizeof r->new_area);
    std::memcpy(r->new_area, given, es);
    r->new_text = r->new_area;
    if (w->op == OP_Db_putdefault && Has_default_fn(d)) Call_default_fn(w, w->dflt, r->new_area);
    return Finish_bytes(w, p, es, false);
}

// Raw number into a numeric class: the caller's bytes in the storage width, not scaled.
template <int C>
int Raw_number(Db_store_work* w) {
    const int es = w->def->elem_size;
    const uint8_t* b = static_cast<const uint8_t*>(w->buf);
    int32_t cand;
    if constexpr (C == BK_BYTE) {
        cand = b[w->k];
    } else if constexpr (C == BK_WORD || C == BK_SWORD) {
        const uint8_t* q = b + 2 * (size_t)w->k;
        cand = C == BK_WORD ? (int32_t)(uint16_t)(q[0] | (q[1] << 8)) : (int32_t)(int16_t)(q[0] | (q[1] << 8));
    } else if constexpr (C == BK_FLOAT) {
        cand = Db_load_elem(b + (size_t)w->k * es, BK_FLOAT, es);
    } else {
        cand = Db_load_elem(b + 4 * (size_t)w->k, BK_INT, 4);
    }
    return Store_number<C>(w, cand, false);
}

int Type_refused(Db_store_work*) { return TYPE; }

template <int F>
constexpr Db_store_cell Num_row[7] = {Store_cell<F, 0>, Store_cell<F, 1>, Store_cell<F, 2>, Store_cell<F, 3>,
                                      Store_cell<F, 4>, Store_cell<F, 5>, Store_cell<F, 6>};

}  // namespace

// Rows: given form; columns: storage class.
const Db_store_cell Db_store_hndlr[7][7] = {
    {Num_row<0>[0], Num_row<0>[1], Num_row<0>[2], Num_row<0>[3], Num_row<0>[4], Type_refused, Type_refused},
    {Num_row<1>[0], Num_row<1>[1], Num_row<1>[2], Num_row<1>[3], Num_row<1>[4], Type_refused, Type_refused},
    {Num_row<2>[0], Num_row<2>[1], Num_row<2>[2], Num_row<2>[3], Num_row<2>[4], Type_refused, Type_refused},
    {Num_row<3>[0], Num_row<3>[1], Num_row<3>[2], Num_row<3>[3], Num_row<3>[4], Type_refused, Type_refused},
    {Num_row<4>[0], Num_row<4>[1], Num_row<4>[2], Num_row<4>[3], Num_row<4>[4], Type_refused, Type_refused},
    {Type_refused, Type_refused, Type_refused, Type_refused, Type_refused, Text_store, Text_into_array},
    {Raw_number<0>, Raw_number<1>, Raw_number<2>, Raw_number<3>, Raw_number<4>, Raw_into_text, Raw_into_array},
};
