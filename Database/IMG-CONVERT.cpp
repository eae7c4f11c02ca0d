// IMG-CONVERT.cpp -- renumbering of per-parameter arrays after a load, conversion by version,
// the value fix-up of every start, and quick-upload tracking.
#include <cstdio>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-TASK.h"

static bool Class_has_letter(const Parm_def& d, const char* letters) {
    static const char kLetters[] = "RVHCPLIB";
    for (const char* l = letters; *l; l++) {
        const char* at = std::strchr(kLetters, *l);
        if (at && (d.class_flags & (1u << (at - kLetters)))) return true;
    }
    return false;
}

// Copies element k of a one-dimensional parameter over element j.
static void Copy_entry(int pidx, int j, int k) {
    const int es = Parm_defs[pidx].elem_size;
    uint8_t* p = Db_storage(pidx);
    std::memmove(p + (size_t)j * es, p + (size_t)k * es, es);
}

static void Default_entry(int pidx, int j) {
    const Parm_def& d = Parm_defs[pidx];
    int32_t idx[3] = {j, 0, 0};
    uint8_t* at = Db_storage(pidx) + (size_t)j * d.elem_size;
    if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) {
        uint8_t t[DB_REQ_TEXT];
        Db_element_default(pidx, idx, t);
        std::memcpy(at, t, d.elem_size);
    } else {
        Db_store_elem(at, d.base_kind, d.elem_size, Db_element_default(pidx, idx, nullptr));
    }
}

void Db_remap_param_arrays(const char* letters, int skip_parm) {
    const int p_num = Db_pidx(4780), p_cnt = Db_pidx(1001);
    const int size = Db_dim_size(Parm_defs[p_num], 0);
    int stored = Db_raw_get(p_cnt, 0);
    if (stored < 0) stored = 0;
    if (stored > size) stored = size;
    uint16_t old_num[3600];
    for (int k = 0; k < stored; k++) old_num[k] = (uint16_t)Db_raw_get(p_num, k);
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.ndims != 1 || d.dim_kind[0] != DK_PARAM || d.pnum == 4780) continue;
        if (!Class_has_letter(d, letters)) continue;
        if (skip_parm && std::strncmp(Db_parm_name(i), "parm_", 5) == 0) continue;
        const int n = Db_dim_size(d, 0);
        int j = 0, k = 0;
        while (j < NUM_PARMS && k < stored) {
            const int dn = Parm_defs[j].pnum, sn = old_num[k];
            if (dn == sn) {
                if (j < k && k < n) { Hdr_set_signature(SIG_CLEAR); Copy_entry(i, j, k); }
                j++, k++;
            } else if (dn > sn) {
                k++;
            } else {
                if (j < k && j < n) { Hdr_set_signature(SIG_CLEAR); Default_entry(i, j); }
                j++;
            }
        }
        j = NUM_PARMS - 1;
        k = stored - 1;
        while (j >= 0 && k >= 0) {
            const int dn = Parm_defs[j].pnum, sn = old_num[k];
            if (dn == sn) {
                if (j > k && j < n) { Hdr_set_signature(SIG_CLEAR); Copy_entry(i, j, k); }
                j--, k--;
            } else if (dn < sn) {
                k--;
            } else {
                if (j > k && j < n) { Hdr_set_signature(SIG_CLEAR); Default_entry(i, j); }
                j--;
            }
        }
        for (int e = NUM_PARMS; e < stored && e < n; e++) { Hdr_set_signature(SIG_CLEAR); Default_entry(i, e); }
    }
    if (Hdr_signature() == SIG_CLEAR) Hdr_set_signature(SIG_NORMAL);
    Db_write_self_description(true);
}

void Db_convert_by_version(Db_stream_ctx* c) {
    if (!c || c->error || c->mode == 3 || c->mode == 5) return;
    if (unit_type == 82 || c->mode == 4) return;
    Db_loaded_version = c->ver_number;
}

void Quik_tracking_init() {
    const int prl = Db_pidx(4791), prc = Db_pidx(4790), rl = Db_pidx(4792);
    if (prl < 0 || prc < 0) return;
    const int32_t level = rl >= 0 ? Db_raw_get(rl, 0) : 0;
    const int n = Db_elem_count(Parm_defs[prl]);
    for (int i = 0; i < NUM_PARMS && i < n; i++) {
        if (Parm_defs[i].attr_flags & AF_7) {
            if (Db_raw_get(prl, i) == 0) {
                Db_raw_put(prl, i, level);
                Db_raw_put(prc, i, 1);
            }
        } else if (Db_raw_get(prl, i) != 0) {
            Db_raw_put(prl, i, 0);
            Db_raw_put(prc, i, 0);
        }
    }
}

// The default passes also in its stored width (a word default of -1 reads 65535).
static bool Number_ok(const Parm_def& d, int32_t v) {
    uint8_t b[4];
    Db_store_elem(b, d.base_kind, d.elem_size, d.dflt);
    return v == d.dflt || v == Db_load_elem(b, d.base_kind, d.elem_size) || (v >= d.min && v <= d.max);
}

void Db_fixup(char* summary) {
    Db_lock();
    Dbheap_garbage_collect();
    int fixed = 0, first_p = 0;
    int32_t first_v = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.class_flags & CF_R) {
            Db_default_pidx(i, 2);
            continue;
        }
        // Heap class: the live values are kept (every load and restore of this program fills
        // them, and a block that did not fit the heap would lose them); the block is posted
        // again below when a value is fixed.
        const int32_t n = Db_elem_count(d);
        const int es = d.elem_size;
        uint8_t* p = Db_storage(i);
        int errs = 0;
        for (int32_t e = 0; e < n; e++) {
            uint8_t* at = p + (size_t)e * es;
            int32_t bad = 0;
            bool wrong = false, no_nul = false;
            if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) {
                for (int k = 0; k < es - 1; k++) {
                    if (d.base_kind == BK_TEXT && at[k] == 0) break;
                    if (!Number_ok(d, at[k])) { bad = at[k]; at[k] = (uint8_t)d.dflt; wrong = true; }
                }
                if (d.base_kind == BK_TEXT && at[es - 1] != 0) { at[es - 1] = 0; wrong = no_nul = true; bad = -1; }
            } else {
                const int32_t v = Db_load_elem(at, d.base_kind, es);
                if (!Number_ok(d, v)) {
                    bad = v;
                    int32_t idx[3] = {0, 0, 0};
                    const int s1 = Db_dim_size(d, 1), s2 = Db_dim_size(d, 2);
                    idx[0] = e / (s1 * s2); idx[1] = (e / s2) % s1; idx[2] = e % s2;
                    Db_store_elem(at, d.base_kind, es, Db_element_default(i, idx, nullptr));
                    wrong = true;
                }
            }
            if (!wrong) continue;
            if (++errs <= 10) Debug_printf(no_nul ? "FIX p=%d v=%d(no \\0)\n" : "FIX p=%d v=%d\n", d.pnum, bad);
            if (!fixed && errs == 1) { first_p = d.pnum; first_v = bad; }
        }
        if (errs > 10) Debug_printf("FIX p=%d errcount=%d\n", d.pnum, errs);
        if (errs) fixed++;
        if (errs && (d.attr_flags & AF_m)) Dbheap_post(i);
    }
    Db_unlock();
    if (fixed && summary) {
        char text[64];
        std::snprintf(text, sizeof text, "FIX n=%d pn1=%d v1=%d", fixed, first_p, (int)first_v);
        std::memset(summary, 0, BOOTUP_MSG_LEN + 1);
        std::strncpy(summary, text, BOOTUP_MSG_LEN);
        Debug_printf("%s\n", text);
    }
}
