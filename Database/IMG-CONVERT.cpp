// IMG-CONVERT.cpp -- renumbering of per-parameter arrays after a load, conversion by version,
// the value fix-up of every start, and quick-upload tracking.
#include <cstdio>
#include <cstring>
#include <initializer_list>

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

// ---------------------------------------------------------------------------------------------
// Conversion by version: values whose meaning or encoding changed between releases
// ---------------------------------------------------------------------------------------------
namespace {

// Element e of a parameter through the typed write path (limits and write actions apply).
void Put_elem(int pidx, int32_t e, int32_t v) {
    const Parm_def& d = Parm_defs[pidx];
    if (d.bp_role == BPR_ARRAY) {
        Db_putval(v, d.pnum, BPINDEX, (int)e + 1);
        return;
    }
    const int s1 = Db_dim_size(d, 1), s2 = Db_dim_size(d, 2);
    Db_putval(v, d.pnum, (int)(e / (s1 * s2)) + 1, (int)((e / s2) % s1) + 1, (int)(e % s2) + 1);
}

// Rewrites every element for which the rule gives a new value (stored units).
template <class F>
void Each(const char* name, F rule) {
    const int pnum = Db_pnum_of_name(name);
    const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
    if (pidx < 0 || Parm_defs[pidx].base_kind > BK_INT) return;
    const int32_t n = Db_elem_count(Parm_defs[pidx]);
    for (int32_t e = 0; e < n; e++) {
        const int32_t old = Db_raw_get(pidx, e);
        int32_t v = old;
        if (rule(old, &v) && v != old) Put_elem(pidx, e, v);
    }
}

void Shift(const char* name, int lo, int hi, int add) {
    Each(name, [&](int32_t o, int32_t* v) { if (o < lo || o > hi) return false; *v = o + add; return true; });
}
void Replace(const char* name, int from, int to) {
    Each(name, [&](int32_t o, int32_t* v) { if (o != from) return false; *v = to; return true; });
}
void Set_all(const char* name, int32_t value) {
    Each(name, [&](int32_t, int32_t* v) { *v = value; return true; });
}
void Above_add(const char* name, int above, int add) {
    Each(name, [&](int32_t o, int32_t* v) { if (o <= above) return false; *v = o + add; return true; });
}
void Raise_below(const char* name, int below, int to) {
    Each(name, [&](int32_t o, int32_t* v) { if (o >= below) return false; *v = to; return true; });
}
void Cap_above(const char* name, int above, int to) {
    Each(name, [&](int32_t o, int32_t* v) { if (o <= above) return false; *v = to; return true; });
}
void To_default(const char* name) {
    const int pnum = Db_pnum_of_name(name);
    const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
    if (pidx < 0) return;
    if (Parm_defs[pidx].bp_role == BPR_ARRAY) Db_setdefault(pnum, BPINDEX, ALL);
    else Db_setdefault(pnum, ALL, ALL, ALL);
}
// Elements from 1-based index `from` of the first dimension on set to default.
void Default_from(const char* name, int from) {
    const int pnum = Db_pnum_of_name(name);
    const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
    if (pidx < 0) return;
    for (int i = from; i <= Db_dim_size(Parm_defs[pidx], 0); i++) Db_setdefault(pnum, i, ALL, ALL);
}

// Analog value types by old type 0..63 (tables of the releases before 2000, 2010 and 2030).
constexpr uint8_t kValueType[3][64] = {
    {0, 4, 5, 6, 13, 14, 15, 1, 9, 34, 36, 33, 2, 3, 10, 11, 12, 40, 27, 28, 30, 31, 32, 16,
     17, 18, 19, 20, 21, 22, 23, 29, 25, 26, 24, 7, 8, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
     0, 0, 0, 61, 62, 63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 4, 5, 6, 13, 14, 1, 9, 34, 36, 33, 2, 3, 10, 12, 40, 27, 28, 30, 31, 32, 16, 17, 18,
     19, 20, 21, 22, 23, 29, 25, 26, 24, 7, 8, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 0, 0,
     0, 0, 0, 61, 62, 63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 4, 5, 6, 13, 14, 1, 9, 34, 36, 33, 2, 3, 10, 12, 40, 27, 28, 30, 31, 32, 16, 17, 18,
     19, 20, 21, 22, 23, 29, 25, 26, 24, 7, 8, 42, 15, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 0,
     0, 0, 0, 61, 62, 63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

// Old board-point number n of a kind in the current encoding.
int32_t Conv_board_point_number(int kind, int32_t n) {
    if (n == 0 || n == 65500) return n;
    if (n == 10000) return 65500;
    if (kind >= 4) {
        if (kind <= 16 && Bp_kind[kind].bp_class == BPC_OCTL && n < 10000) return n / 100;
        return 0;
    }
    if (n < 10000) {
        const int b = n / 100, p = n % 100;
        if (b && p && p <= (kind == 3 ? 2 : 8)) return p * 100 + b + 200;
        return 0;
    }
    if (n < 40000) {
        const int a = (n / 10) % 100, b = n % 10, c = n / 1000 - 10;
        if (a && b && c && c <= 28 && kind == (c - 1) / 8) return c * 1000 + b * 100 + a;
        return 0;
    }
    if (n < 50000) {
        const int a = (n - 40000) / 100, b = n % 100;
        if (a && b && b <= 28 && kind == (b - 1) / 8) return b * 1000 + a + 32000;
        return 0;
    }
    if (n >= 50001 && n <= 50096) return n + 15000;
    return 0;
}

void Db_convert_by_version(Db_stream_ctx* c) {
    if (!c || c->error || c->mode == 3 || c->mode == 5) return;
    if (unit_type == 82 || c->mode == 4) return;
    const int32_t V = c->ver_number;
    Db_loaded_version = V;
    const int uc = Db_pidx(5146);
    const int32_t counter = uc >= 0 ? Db_raw_get(uc, 0) : 6;
    if (V <= 2020 && counter < 1) {
        for (int kind = 0; kind <= 16; kind++) {
            const int list = Db_pidx(Bp_kind[kind].pnum[0]);
            if (list < 0) continue;
            for (int32_t e = 0; e < Db_elem_count(Parm_defs[list]); e++)
                Db_raw_put(list, e, Conv_board_point_number(kind, Db_raw_get(list, e)));
        }
        Each("rf16_suction_bdpt", [](int32_t o, int32_t* v) { *v = Conv_board_point_number(2, o); return true; });
        Each("rf16_discharge_bdpt", [](int32_t o, int32_t* v) { *v = Conv_board_point_number(2, o); return true; });
    }
    Rebuild_bp_index(0);
    Rebuild_bdpt_tables();
    if (V < 2000) Replace("mis_conv_dbunits", 15, 20);
    if (V >= 2000 && V < 2010) {
        Each("rfct_eepr_intgr_period", [](int32_t o, int32_t* v) {
            if (o != 250) return false;
            *v = Parm_defs[Db_pidx(Db_pnum_of_name("rfct_eepr_intgr_period"))].dflt;
            return true;
        });
        To_default("rfsg_temp_mod_interval");
        To_default("rfct_mlc_kp");
        for (const char* n : {"rfcd_inv_proof_delay", "rfsc_comp_proof_delay", "hvfn_inv_proof_delay"}) Raise_below(n, 5, 5);
        Cap_above("rfct_leak_monitor", 16, 16);
        const int photo = Db_pidx(Db_pnum_of_name("lite_photo_type"));
        int32_t zone = 0;
        Each("lite_cntl_mthd", [&](int32_t o, int32_t* v) {
            const int32_t z = zone++;
            if (o <= 2) return false;
            *v = (photo >= 0 && z < Db_elem_count(Parm_defs[photo]) && Db_raw_get(photo, z) == 2) ? 1 : o - 3;
            return true;
        });
    }
    if (V < 2030) {
        const int t = V < 2000 ? 0 : V < 2010 ? 1 : 2;
        Each("anlg_value_type", [t](int32_t o, int32_t* v) {
            if (o < 0 || o > 63) return false;
            *v = kValueType[t][o];
            return true;
        });
    }
    if (V <= 2030 && counter < 3) Set_all("hist_clear_time", 0);
    if (V < 2034) {
        Shift("anlg_value_type", 62, 63, 1);
        Shift("anlg_value_type", 43, 52, 1);
    }
    if (V >= 2040 && V < 2042) Replace("rfcd_cond_style", 3, 0);
    if (V < 2074) for (const char* n : {"rfct_mon_defr_oi_enab", "rfct_mon_defr_oi", "rfct_digital_oi_enab"}) Set_all(n, 0);
    if (V < 2076) for (const char* n : {"rfct_clean_oi_enab", "rfct_clean_oi", "rfct_digital_oi_enab"}) Set_all(n, 0);
    {
        const int32_t ahu = Db_getval(Db_pnum_of_name("hvac_num_of_ahu"));
        if (ahu < 25)
            for (const char* n : {"hvac_smart_coil_adj", "hvht_gas_valve_min_open", "hvht_gas_valve_low_fire_pos",
                                  "hvht_gas_valve_low_fire_dur"})
                Default_from(n, ahu + 1);
        const int32_t zones = Db_getval(Db_pnum_of_name("lite_num_of_zones"));
        if (zones < 25) Default_from("lite_cntl_mthd", zones + 1);
    }
    if (V < 2080) {
        Above_add("refr_refrigerant", 28, 1);
        Above_add("glob_leak_refrig_type", 28, 1);
        Set_all("acfg_action_repeat_dly", 15);
        Replace("acfg_enable", 3, 4);
        Shift("anlg_value_type", 44, 90, 2);
    }
    if (V < 2082) Shift("anlg_value_type", 46, 55, 1);
    if (V < 2100) Shift("anlg_value_type", 47, 56, 2);
    if (V < 2102) Shift("anlg_value_type", 49, 58, 1);
    if (V < 2121) for (const char* n : {"almr_leak_warn", "almr_leak_ppm", "almr_yoko_error", "almr_yoko_ppm"}) Set_all(n, 65535);
    if (V <= 2141 && counter < 5) {
        Shift("anlg_value_type", 61, 64, 30);
        Shift("anlg_value_type", 50, 59, 14);
    }
    if (V < 2151) {
        // The networked-controller kind whose default timeout is 600 s gets at least that.
        const int p = Db_pidx(Db_pnum_of_name("syst_comm_timeout_std"));
        if (p >= 0 && Db_elem_count(Parm_defs[p]) >= 17 && Db_raw_get(p, 16) < 600) Put_elem(p, 16, 600);
    }
    if (V < 2161)
        for (const char* n : {"syst_report_lite", "syst_report_audit_trail", "syst_report_alarms",
                              "syst_report_controller_db", "syst_report_schedules", "syst_report_scanned_devices",
                              "syst_check_deadlock_history", "syst_check_deadlock_xml"})
            To_default(n);
    if (V <= 2170 && counter < 6) {
        Shift("anlg_value_type", 64, 73, 1);
        Above_add("refr_refrigerant", 23, 1);
        Above_add("glob_leak_refrig_type", 23, 1);
    }
    if (V <= 2180) {
        // Light-level units follow the photocell display type (of the first zone).
        const int32_t type = Db_raw_get(Db_pidx(Db_pnum_of_name("lite_photo_display_type")), 0);
        Set_all("syst_mmiunits_lite", type == 0 ? 5 : type == 1 ? 20 : 25);
        Set_all("lite_photo_database_def", type == 0 ? 5 : 20);
    }
    if (V <= 2240) Set_all("syst_bufstats_enable_real_74", 1);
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
static int32_t Stored_default(const Parm_def& d) {
    if (d.base_kind > BK_INT) return d.dflt;
    uint8_t b[4];
    Db_store_elem(b, d.base_kind, d.elem_size, d.dflt);
    return Db_load_elem(b, d.base_kind, d.elem_size);
}
static bool Number_ok(const Parm_def& d, int32_t v, int32_t stored_dflt) {
    return v == d.dflt || v == stored_dflt || (v >= d.min && v <= d.max);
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
        const int32_t sd = Stored_default(d);
        for (int32_t e = 0; e < n; e++) {
            uint8_t* at = p + (size_t)e * es;
            int32_t bad = 0;
            bool wrong = false, no_nul = false;
            if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) {
                for (int k = 0; k < es - 1; k++) {
                    if (d.base_kind == BK_TEXT && at[k] == 0) break;
                    if (!Number_ok(d, at[k], d.dflt)) { bad = at[k]; at[k] = (uint8_t)d.dflt; wrong = true; }
                }
                if (d.base_kind == BK_TEXT && at[es - 1] != 0) { at[es - 1] = 0; wrong = no_nul = true; bad = -1; }
            } else {
                const int32_t v = Db_load_elem(at, d.base_kind, es);
                if (!Number_ok(d, v, sd)) {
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
