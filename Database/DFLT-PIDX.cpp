// DFLT-PIDX.cpp -- setting parameters to their defaults, element by element, with the computed
// default functions where a definition names one.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "port/PORT.h"

static bool Pidx_has_default_fn(const Parm_def& d) {
    return d.default_fn != nullptr;
}

int32_t Db_element_default(int pidx, const int32_t idx[3], uint8_t* text) {
    const Parm_def& d = Parm_defs[pidx];
    const bool is_text = d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY;
    if (is_text && text) {
        std::memset(text, (uint8_t)d.dflt, d.elem_size);
        if (d.base_kind == BK_TEXT) text[d.elem_size - 1] = 0;
    }
    if (!Pidx_has_default_fn(d)) return d.dflt;
    Db_store_req r;
    std::memset(&r, 0, sizeof r);
    r.pnum = d.pnum;
    r.pidx = pidx;
    r.dims[0] = OP_Db_putdefault;
    r.dimlist = r.dims;
    for (int i = 0; i < d.ndims && i < 3; i++) r.dims[d.dim_kind[i]] = idx[i] + 1;
    r.new_value = d.dflt;
    r.new_text = r.new_area;
    if (is_text && text) std::memcpy(r.new_area, text, d.elem_size);
    d.default_fn(&r);
    if (is_text && text) {
        std::memcpy(text, r.new_area, d.elem_size);
        if (d.base_kind == BK_TEXT) text[d.elem_size - 1] = 0;
    }
    return r.new_value;
}

static void Fill_defaults(int pidx);

void Db_default_pidx(int pidx, int mode) {
    if (pidx < 0 || pidx >= NUM_PARMS) return;
    Db_lock();
    const int prl = Db_pidx(4791), prc = Db_pidx(4790);
    const bool tracking = mode == 1 && prl >= 0 && pidx < Db_elem_count(Parm_defs[prl]) && Db_raw_get(prl, pidx) != 0;
    std::vector<uint8_t> before;
    const Parm_def& d = Parm_defs[pidx];
    const size_t bytes = (size_t)Db_elem_count(d) * d.elem_size;
    if (tracking) before.assign(Db_storage(pidx), Db_storage(pidx) + bytes);
    Fill_defaults(pidx);
    if (tracking && std::memcmp(before.data(), Db_storage(pidx), bytes) != 0) {
        const int32_t c = Db_raw_get(prc, pidx);
        if (c != 65535) Db_raw_put(prc, pidx, c + 1);
    }
    if (mode != 2 && ok_to_access_db && dbparm.bNewDB && (d.attr_flags & AF_m)) Dbheap_free_block(pidx);
    Db_unlock();
}

void Db_default_pnum(int pnum) {
    const int pidx = Db_pidx(pnum);
    if (pidx >= 0) Db_default_pidx(pidx, 1);
}

// A database at its defaults is mostly zero, and storage nothing has written since the start is
// zero and takes no memory until it is touched (reading it counts too): zero defaults are stored
// only on the pages touched before, where the memory may hold something else.
static void Fill_defaults(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    uint8_t* p = Db_storage(pidx);
    const int32_t n = Db_elem_count(d);
    const int es = d.elem_size;
    if (n <= 0 || es <= 0) return;
    const bool is_text = d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY;
    const size_t bytes = (size_t)n * es;
    if (!Pidx_has_default_fn(d)) {
        const uint8_t fill = (uint8_t)d.dflt;
        uint8_t one[4] = {};
        if (!is_text) Db_store_elem(one, d.base_kind, es, d.dflt);
        const bool zero = is_text ? fill == 0 : Db_bytes_zero(one, std::min<size_t>(es, sizeof one));
        if (zero && bytes >= PORT_PAGE_QUERY_FROM) {
            Port_zero_memory(p, bytes);
        } else if (is_text) {
            for (int32_t e = 0; e < n; e++) {
                std::memset(p + (size_t)e * es, fill, es);
                if (d.base_kind == BK_TEXT) p[(size_t)e * es + es - 1] = 0;
            }
        } else if (es == 1) {
            std::memset(p, one[0], bytes);
        } else {
            for (int32_t e = 0; e < n; e++) std::memcpy(p + (size_t)e * es, one, std::min<size_t>(es, sizeof one));
        }
        return;
    }
    // The whole pages of the storage: when none was touched since the start they are all zero,
    // and a zero element wholly on them needs no store.
    constexpr uintptr_t PAGE = 4096;
    uint8_t* const lo = p + ((PAGE - reinterpret_cast<uintptr_t>(p) % PAGE) % PAGE);
    uint8_t* const hi = p + bytes - reinterpret_cast<uintptr_t>(p + bytes) % PAGE;
    const bool blank = bytes >= PORT_PAGE_QUERY_FROM && hi > lo && Port_memory_untouched(lo, size_t(hi - lo));
    // Element by element, in order: a default may depend on the elements before it.
    int32_t idx[3] = {0, 0, 0};
    const int s1 = Db_dim_size(d, 1), s2 = Db_dim_size(d, 2);
    for (int32_t e = 0; e < n; e++) {
        idx[0] = e / (s1 * s2);
        idx[1] = (e / s2) % s1;
        idx[2] = e % s2;
        uint8_t* at = p + (size_t)e * es;
        if (is_text) {
            uint8_t t[DB_REQ_TEXT];
            Db_element_default(pidx, idx, t);
            if (blank && at >= lo && at + es <= hi && Db_bytes_zero(t, es)) continue;
            std::memcpy(at, t, es);
        } else {
            const int32_t v = Db_element_default(pidx, idx, nullptr);
            if (blank && at >= lo && at + es <= hi && v == 0) continue;
            Db_store_elem(at, d.base_kind, es, v);
        }
    }
}

void Db_default_prefix(const char* prefix) {
    const size_t l = std::strlen(prefix);
    for (int i = 0; i < NUM_PARMS; i++)
        if (!(Parm_defs[i].class_flags & CF_H) && std::strncmp(Db_parm_name(i), prefix, l) == 0) Db_default_pidx(i, 1);
}
