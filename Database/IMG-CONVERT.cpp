// IMG-CONVERT.cpp -- renumbering of per-parameter arrays after a load, conversion by version,
// the value fix-up of every start, and quick-upload tracking.
#include <cstdio>
#include <bit>
#include <cstring>
#include <initializer_list>

#include <algorithm>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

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
int (*Db_alarm_class_hook)(int n) = nullptr;
void (*Db_formula_fixup_hook)(int p) = nullptr;

namespace {

// Element e of a parameter through the typed write path (limits and write actions apply).
void Put_elem(int pidx, int32_t e, int32_t v) {
    const Parm_def& d = Parm_defs[pidx];
    const int s1 = Db_dim_size(d, 1), s2 = Db_dim_size(d, 2);
    const int i1 = (int)(e / (s1 * s2)) + 1, i2 = (int)((e / s2) % s1) + 1, i3 = (int)(e % s2) + 1;
    Db_call_at(d.pnum, i1, i2, i3, [&](auto... w) { return Db_putval(v, d.pnum, w...); });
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
    Db_call_at(pnum, ALL, ALL, ALL, [&](auto... w) { return Db_setdefault(pnum, w...); });
}
// Elements from 1-based index `from` of the first dimension on set to default.
void Default_from(const char* name, int from) {
    const int pnum = Db_pnum_of_name(name);
    const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
    if (pidx < 0) return;
    for (int i = from; i <= Db_dim_size(Parm_defs[pidx], 0); i++)
        Db_call_at(pnum, i, ALL, ALL, [&](auto... w) { return Db_setdefault(pnum, w...); });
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

bool Db_meaning_follows_kind(int pnum) {
    // The pre-conditioning coils' enable temperatures and leaving-air limit were once stored as a
    // flag and a byte, their dew-point check as a temperature; a suction group's pressure alarms
    // name their alarm configuration slots where a rack's pressure limits once stood.
    static constexpr const char* kRows[] = {"hvcl_precond1_enable_tmp", "hvcl_precond2_enable_tmp",
                                            "hvcl_precond_lat_lolimit", "hvcl_precond_use_dewpt",
                                            "almr_hi_suction_psi",      "almr_lo_suction_psi"};
    const int pidx = Db_pidx(pnum);
    if (pidx < 0) return false;
    for (const char* n : kRows)
        if (std::strcmp(Db_parm_name(pidx), n) == 0) return true;
    return false;
}

int32_t Db_named_elem(const char* name, int32_t e, int32_t fail) {
    const int pnum = Db_pnum_of_name(name);
    const int p = pnum > 0 ? Db_pidx(pnum) : -1;
    if (p < 0 || e < 0 || e >= Db_elem_count(Parm_defs[p]) || Parm_defs[p].base_kind > BK_INT) return fail;
    return Db_raw_get(p, e);
}

// ---------------------------------------------------------------------------------------------
// Rules of the conversion that need more than one parameter
// ---------------------------------------------------------------------------------------------
namespace {

int Pidx_of_name(const char* name) {
    const int pnum = Db_pnum_of_name(name);
    return pnum > 0 ? Db_pidx(pnum) : -1;
}
int32_t Elem(const char* name, int32_t e, int32_t fail = 0) { return Db_named_elem(name, e, fail); }
void Put_named_elem(const char* name, int32_t e, int32_t v) {
    const int p = Pidx_of_name(name);
    if (p >= 0 && e >= 0 && e < Db_elem_count(Parm_defs[p]) && Parm_defs[p].base_kind <= BK_INT) Put_elem(p, e, v);
}

// Value type of the analog point that the reference holder names (element e), 0 for none.
int32_t Named_point_value_type(const char* holder, int32_t e) {
    const int32_t n = Elem(holder, e);
    return n >= 1 && n <= 255 ? Elem("anlg_value_type", n - 1) : 0;
}

// Alarm routes of the releases before 2080: a 9-byte record per alarm group.  Each of the first
// eight bytes that is set selects channel (byte number + 13) for the action; the ninth names a
// channel itself.
void Conv_alarm_routes(const uint8_t rec[9], int action) {
    const int sel = Pidx_of_name("acfg_action_sel");
    if (sel < 0) return;
    const int channels = Db_dim_size(Parm_defs[sel], 0), actions = Db_dim_size(Parm_defs[sel], 1);
    auto select = [&](int channel) {
        if (channel >= 1 && channel <= channels && action >= 1 && action <= actions)
            Put_elem(sel, (int32_t)(channel - 1) * actions + (action - 1), 1);
    };
    for (int i = 1; i <= 8; i++)
        if (rec[i - 1]) select(i + 13);
    if (rec[8]) select(rec[8]);
}

// Alarm settings (count 1 x count 2 elements each) whose value 3 becomes 4.
void Conv_replace_value(const char* name) {
    Each(name, [](int32_t o, int32_t* v) { if (o != 3) return false; *v = 4; return true; });
}

// Action of an alarm setting by the class byte of the alarm its lookup names.
int Action_of_alarm_class(int cls) {
    switch (cls) {
    case 0: case 1: case 2: case 9: case 20: case 22: case 26: return 4;
    case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 16: case 23: case 28: return 3;
    case 11: case 15: case 21: case 25: return 5;
    case 13: case 24: case 27: return 6;
    case 17: return 2;
    default: return 1;
    }
}

void Rules_before_2040() {
    for (const char* n : {"hvht_gas_supply_target", "hvht_ctrl_gas_from", "hvht_gas_pi_kp", "hvht_gas_pi_tn",
                          "hvht_gas_pi_kp_zone", "hvht_gas_pi_tn_zone"})
        To_default(n);
    // Values in volts became percent of the sensor range: x 20 for 0-5 V types, x 10 for 0-10 V.
    auto scale = [](const char* name, const char* holder) {
        int32_t e = 0;
        Each(name, [&](int32_t o, int32_t* v) {
            const int32_t type = Named_point_value_type(holder, e++);
            if (type == 93) *v = o * 20;
            else if (type == 91) *v = o * 10;
            else return false;
            return true;
        });
    };
    scale("hvac_smart_coil_adj", "hvac_bypass_damper");
    scale("mis_vo_digi_override_vdc", "mis_vo");
}

void Rule_before_2041() {
    const int list = Pidx_of_name("octl_generic_alarm_list");
    const int bdpt = Pidx_of_name("dbsy_octl_gn_bdpt_num");
    if (list < 0 || bdpt < 0) return;
    const Parm_def& d = Parm_defs[list];
    const int nodes = std::min(162, Db_dim_size(d, 0));
    const int entries = std::min<int>(150, Db_elem_count(d) / Db_dim_size(d, 0));
    for (int node = 1; node <= nodes; node++) {
        if (node > Db_elem_count(Parm_defs[bdpt]) || Db_raw_get(bdpt, node - 1) == 65500) continue;
        for (int u = 1; u <= entries; u++) Put_elem(list, (int32_t)(node - 1) * (Db_elem_count(d) / Db_dim_size(d, 0)) + (u - 1), u);
    }
}

void Rules_before_2080() {
    Above_add("refr_refrigerant", 28, 1);
    Above_add("glob_leak_refrig_type", 28, 1);
    // Condensers run on saturated condensing temperature need a drop-leg pressure sensor now.
    const int sensor = Pidx_of_name("rfcd_cntl_sensor_type");
    bool told = false;
    for (int rk = 0; sensor >= 0 && rk < Db_elem_count(Parm_defs[sensor]); rk++) {
        if (Db_raw_get(sensor, rk) != 2) continue;
        Db_putval(0xFFFF, Db_pnum_of_name("rfcd_dleg_psi"), rk + 1);
        if (!told) {
            told = true;
            char text[512];
            Format_phrase(text, sizeof text, MPH_P4153, Mmi_display_language);
            Db_startup_prompt(-1, 1, "%s", text);
        }
    }
    Set_all("acfg_action_repeat_dly", 15);
    static const char* const kRoutes[8] = {"acfg_route_syst_pre2080", "acfg_route_rack_pre2080", "acfg_route_rpsi_pre2080",
                                           "acfg_route_case_pre2080", "acfg_route_hvac_pre2080", "acfg_route_misc_pre2080",
                                           "acfg_route_burg_pre2080", "acfg_route_fire_pre2080"};
    for (int a = 0; a < 8; a++) {
        const int p = Pidx_of_name(kRoutes[a]);
        if (p < 0) continue;
        uint8_t rec[9] = {};
        const int32_t len = std::min<int32_t>(9, Db_elem_count(Parm_defs[p]) * Parm_defs[p].elem_size);
        std::memcpy(rec, Db_storage(p), (size_t)len);
        Conv_alarm_routes(rec, a + 1);
    }
    Replace("acfg_enable", 3, 4);
    static const char* const kSettings[] = {
        "almb_dirty_filter", "almb_motor_overload", "almb_oil_flow", "almb_oil_level", "almb_discharge_temp",
        "almb_phase_fail", "almb_rotation_fail", "almb_run_proof", "alma_lo_superheat", "alma_def_exceed",
        "alma_fan_timeout", "alma_drip_pan_clog", "alma_box_door_open", "alma_power_fail", "alma_hardware_fail",
        "alma_sensor_fail", "almh_carrier", "almc_no_airflow", "almc_phase_loss", "almc_inv_fault", "almc_fire",
        "almc_smoke", "alml_zone", "alml_zone_dimr_flt", "almg_generic_vq2", "almm_anlg_sensor_fail",
        "alms_io_comm_error", "alms_rco_comm_error", "alms_rcv_comm_error", "alms_cal_comm_error", "alms_file_fail",
        "alms_host_comm_error", "alms_io_network_fail", "alms_modem_fail", "alms_no_dialtone", "alms_test_alarm",
        "alms_battery_low", "alms_host_cnt_error", "alms_flash_fail", "alms_ntp_fail", "alms_db_cleared"};
    for (const char* n : kSettings) Conv_replace_value(n);
    if (Elem("acfg_oab_retrip_enable_pre2080", 0)) {
        for (int i = 0; i < 10; i++) Put_named_elem("acfg_action_stop", i, 4);
        const int32_t unit = Elem("acfg_oab_retrip_unit_pre2080", 0) == 2 ? 60 : 1;
        Set_all("acfg_action_repeat_dly", std::min<int32_t>(998, Elem("acfg_oab_retrip_count_pre2080", 0) * unit));
    }
    const int action = Pidx_of_name("acfg_action"), lookup = Pidx_of_name("acfg_lookup");
    if (action >= 0 && lookup >= 0) {
        const int32_t n = std::min(Db_elem_count(Parm_defs[action]), Db_elem_count(Parm_defs[lookup]));
        for (int32_t e = 0; e < n; e++) {
            const int cls = Db_alarm_class_hook ? Db_alarm_class_hook(Db_raw_get(lookup, e)) : -1;
            if (cls < 0) continue;
            const int32_t v = Action_of_alarm_class(cls);
            if (Db_raw_get(action, e) != v) Put_elem(action, e, v);
        }
    }
    Shift("anlg_value_type", 44, 90, 2);
}

// Language 7 withdrawn: its users go to English, the audit trail's texts are recoded, and at
// most four languages besides English stay enabled.
void Withdraw_language_7() {
    const int audit = Pidx_of_name("audt_lang_enabl");
    auto audit_get = [&](int l) { return Elem("audt_lang_enabl", l); };
    if (audit >= 0 && Db_elem_count(Parm_defs[audit]) > 6) {
        Put_elem(audit, 6, audit_get(4));
        Put_elem(audit, 4, 0);
    }
    if (sram[HDR_LANGUAGE] == 7 || Mmi_display_language == 7) {
        sram[HDR_LANGUAGE] = 0;
        Mmi_display_language = 0;
        Replace("comm_alarm_language", 7, 0);
        for (int i = 0; i < 21; i++)
            if (Elem("syst_auth_cs_lang", i, -1) == 7) Put_named_elem("syst_auth_cs_lang", i, 0);
        if (audit >= 0 && Db_elem_count(Parm_defs[audit]) > 7) Put_elem(audit, 7, 0);
    }
    // Audit trail entries of 11 bytes: control characters of the old code page are recoded.
    const int blocks = Pidx_of_name("audt_blocks");
    if (blocks >= 0) {
        uint8_t* p = Db_storage(blocks);
        const int32_t n = std::min<int32_t>(3000, Db_elem_count(Parm_defs[blocks]) * Parm_defs[blocks].elem_size / 11);
        int empty = 0;
        for (int32_t e = 0; e < n; e++) {
            uint8_t* entry = p + (size_t)e * 11;
            if (entry[0] == 0 && ++empty == 2) break;
            if (entry[0] == 0xFF) {
                entry[0] = 0;
                continue;
            }
            for (int k = 0; k < 11; k++) {
                uint8_t& b = entry[k];
                if (b >= 32 || b == 0 || b == 26) continue;
                b = b == 1 ? 10 : b == 27 ? 165 : b == 28 ? 166 : b == 29 ? 163 : b == 30 ? 162 : b == 31 ? 161 : (uint8_t)(b + 130);
            }
        }
        if (Parm_defs[blocks].attr_flags & AF_m) Dbheap_post(blocks);   // the image keeps the recoded trail
    }
    // The enabled set: English, the current language, then the languages in use in the order
    // alarm channels, audit trail, users.
    const int current = sram[HDR_LANGUAGE] < 15 ? sram[HDR_LANGUAGE] : 0;
    bool on[15] = {}, marked[15] = {};
    on[0] = true;
    on[current] = true;
    int count = current != 0 ? 1 : 0;
    auto add = [&](int32_t l) {
        if (l <= 0 || l >= 15 || on[l]) return;
        if (count >= 4) marked[l] = true;
        on[l] = true;
        count++;
    };
    for (int i = 0; i < 8; i++) add(Elem("comm_alarm_language", i, -1));
    for (int l = 0; l < 15; l++)
        if (audit_get(l)) add(l);
    for (int i = 0; i < 21; i++) add(Elem("syst_auth_cs_lang", i, -1));
    if (count > 4)
        for (int l = 0; l < 15; l++)
            if (marked[l]) on[l] = false;
    for (int l = 0; l < 15; l++) Put_named_elem("syst_lang_enabl", l, on[l] ? 1 : 0);
    if (count > 4) {
        char text[512];
        Format_phrase(text, sizeof text, MPH_P4202, Mmi_display_language, 5, count + 1);
        Db_startup_prompt(-1, 9, "%s", text);
    }
}

}  // namespace

// Formula tokens of the calculated points renumbered by formula version (once per run).
void Calc_formula_upgrade() {
    static bool done = false;
    const int ver = Pidx_of_name("cal_formula_version"), line = Pidx_of_name("cal_formula_line");
    const int units = Pidx_of_name("cal_formula_units");
    if (done || ver < 0 || line < 0 || units < 0) return;
    const int32_t version = Db_raw_get(ver, 0);
    if (version > 3) return;
    done = true;
    const Parm_def& d = Parm_defs[line];
    const int points = std::min(96, Db_dim_size(d, 0)), tokens = std::min(13, Db_dim_size(d, 1));
    for (int p = 0; p < points; p++) {
        if (p >= Db_elem_count(Parm_defs[units]) || Db_raw_get(units, p) == 0) continue;
        for (int t = 0; t < tokens; t++) {
            uint8_t& code = Db_storage(line)[((size_t)p * Db_dim_size(d, 1) + t) * d.elem_size];
            if (version < 3 && code >= 94 && code <= 98) code = (uint8_t)(code + 7);
            if (version < 4 && Db_loaded_version < 2050 && (code == 107 || code == 108)) code = (uint8_t)(code + 1);
        }
    }
    Rebuild_bdpt_tables();
    for (int p = 0; p < points; p++)
        if (p < Db_elem_count(Parm_defs[units]) && Db_raw_get(units, p) != 0 && Db_formula_fixup_hook)
            Db_formula_fixup_hook(p + 1);
    Db_pidx_count(d.pnum);
    for (int32_t e = 0; e < Db_elem_count(Parm_defs[ver]); e++) Db_raw_put(ver, e, 4);
}

// A networked unit keeps the module names of the loaded revision rows and puts this build's
// revision texts beside them; a row that changed is marked '*' in its first byte.  The first byte
// of a row is its mark position (a blank or '*'); when the text after it in row 1 begins with
// '?', the rows already are a unit's texts and stay as they are.
void Db_mark_module_revisions() {
    const int pnum = Db_pnum_of_name("syst_pvcs_revision");
    const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
    if (pidx < 0 || Parm_defs[pidx].base_kind != BK_TEXT) return;
    const int rows = std::min(18, Db_dim_size(Parm_defs[pidx], 0));
    char stored[DB_REQ_TEXT] = "";
    if (Db_gets(stored, pnum, 1) != AOK || (stored[0] && stored[1] == '?')) return;
    for (int row = 1; row <= rows; row++) {
        if (Db_gets(stored, pnum, row) != AOK) continue;
        const size_t name = std::strcspn(stored, " ");
        char own[DB_REQ_TEXT], text[DB_REQ_TEXT];
        Pvcs_revision_text(own, (int)sizeof own, row, 82);
        Fit_format(text, sizeof text, "%.*s%s", (int)name, stored, own);
        text[Parm_defs[pidx].elem_size - 1] = 0;
        if (std::strcmp(text, stored) != 0) text[0] = '*';
        Db_puts(text, pnum, row);
    }
}

void Db_convert_by_version(Db_stream_ctx* c) {
    if (!c || c->error || c->mode == 3 || c->mode == 5) return;
    if (unit_type == 82) {
        Db_mark_module_revisions();
        return;
    }
    if (c->mode == 4) return;
    const int32_t V = c->ver_number;
    Db_loaded_version = V;
    if (c->mode == 1) Update_dst_flag();
    const int uc = Db_pidx(5146);
    const int32_t counter = uc >= 0 ? Db_raw_get(uc, 0) : 6;
    if (V <= 2020 && counter < 1) {
        for (int kind = 0; kind <= 16; kind++) {
            const int list = Db_pidx(Bp_kind[kind].pnum[0]);
            if (list < 0) continue;
            for (int32_t e = 0; e < Db_elem_count(Parm_defs[list]); e++)
                Db_raw_put(list, e, Conv_board_point_number(kind, Db_raw_get(list, e)));
        }
        auto by_kind = [](const char* name, int kind) {
            Each(name, [kind](int32_t o, int32_t* v) { *v = Conv_board_point_number(kind, o); return true; });
        };
        int32_t group = 0;
        Each("rfsg_float_on_bdpt", [&](int32_t o, int32_t* v) {
            *v = Conv_board_point_number(Elem("rfsg_float_on_type", group++) == 2 ? 4 : 2, o);
            return true;
        });
        by_kind("rf16_suction_bdpt", 2);
        by_kind("rf16_discharge_bdpt", 2);
        by_kind("rtc_si_recv_bdpt_config", 2);
        by_kind("rtc_oi_recv_bdpt_config", 0);
        by_kind("hvcr_si_recv_bdpt_config", 2);
        by_kind("hvcr_oi_recv_bdpt_config", 0);
    }
    Rebuild_bp_index(0);
    Calc_formula_upgrade();
    Rebuild_bdpt_tables();
    // The rooftop units' sensor types as configured become the types their controllers start with.
    for (int s = 1; s <= 8; s++) {
        char from[32], to[32];
        std::snprintf(from, sizeof from, "rtc_si%d_type_cfg", s);
        std::snprintf(to, sizeof to, "rtc_init_si%d_type_cfg", s);
        for (int u = 0; u < 25; u++) {
            const int32_t v = Elem(from, u, -1);
            if (v >= 0 && Elem(to, u, -1) != v) Put_named_elem(to, u, v);
        }
    }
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
        // A circuit's leak zone stays only when its detector monitors that zone.
        const int zones = Pidx_of_name("glob_leak_monitor_zone");
        int32_t circuit = 0;
        Each("rfct_leak_zone_monitor", [&](int32_t o, int32_t* v) {
            const int32_t monitor = Elem("rfct_leak_monitor", circuit++);
            if (!o || !monitor || zones < 0) return false;
            const int per = Db_dim_size(Parm_defs[zones], 1);
            if (o > per || Elem("glob_leak_monitor_zone", (monitor - 1) * per + (o - 1)) != 0) return false;
            *v = 0;
            return true;
        });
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
    if (V < 2040) Rules_before_2040();
    if (V < 2041) Rule_before_2041();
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
    if (V < 2080) Rules_before_2080();
    if (V < 2082) Shift("anlg_value_type", 46, 55, 1);
    if (V < 2100) Shift("anlg_value_type", 47, 56, 2);
    if (V < 2102) Shift("anlg_value_type", 49, 58, 1);
    if (V < 2121) for (const char* n : {"almr_leak_warn", "almr_leak_ppm", "almr_yoko_error", "almr_yoko_ppm"}) Set_all(n, 65535);
    if (V <= 2140 && counter < 4) Withdraw_language_7();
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

// The first element of a number parameter whose stored value Number_ok refuses, or n: the values
// of a restored image are nearly always in order, so they are scanned at the width they are kept
// in (on a host that keeps numbers low byte first) before any element is looked at one by one.
template <class T>
static int32_t First_bad(const uint8_t* p, int32_t n, int es, int32_t dflt, int32_t sd, int32_t lo, int32_t hi) {
    if (es == (int)sizeof(T) && n > 0) {
        // Packed elements: their least and greatest value first, a loop without an exit that the
        // compiler does many elements a step; both within the limits, every element is.
        T least, most;
        std::memcpy(&least, p, sizeof least);
        most = least;
        for (int32_t e = 1; e < n; e++) {
            T t;
            std::memcpy(&t, p + (size_t)e * sizeof t, sizeof t);
            least = t < least ? t : least;
            most = t > most ? t : most;
        }
        if ((int32_t)least >= lo && (int32_t)most <= hi) return n;
    }
    for (int32_t e = 0; e < n; e++, p += es) {
        T t;
        std::memcpy(&t, p, sizeof t);
        const int32_t v = (int32_t)t;
        if (v != dflt && v != sd && (v < lo || v > hi)) return e;
    }
    return n;
}
static int32_t First_bad_number(const Parm_def& d, const uint8_t* p, int32_t n, int32_t sd) {
    if (std::endian::native != std::endian::little) return 0;
    const int es = d.elem_size;
    switch (d.base_kind) {
    case BK_BYTE: return First_bad<uint8_t>(p, n, es, d.dflt, sd, d.min, d.max);
    case BK_WORD: return es >= 2 ? First_bad<uint16_t>(p, n, es, d.dflt, sd, d.min, d.max) : 0;
    case BK_SWORD: return es >= 2 ? First_bad<int16_t>(p, n, es, d.dflt, sd, d.min, d.max) : 0;
    case BK_FLOAT:
        if (es == 4) return First_bad<int32_t>(p, n, es, d.dflt, sd, d.min, d.max);
        return es >= 2 ? First_bad<int16_t>(p, n, es, d.dflt, sd, d.min, d.max) : 0;
    case BK_INT: return es >= 4 ? First_bad<int32_t>(p, n, es, d.dflt, sd, d.min, d.max) : 0;
    default: return 0;
    }
}

// True when the character check of a text or array parameter has nothing to mend in its n
// bytes at p: every byte is the fill or within the limits (a text's NUL, which ends it, too), and
// every text element ends in a NUL.  The scan takes every byte, also those the check passes over
// (a text's bytes after its end, an array element's last byte), in a loop without an exit that
// the compiler does many bytes a step; a parameter it finds a byte in goes through the check.
static bool Bytes_clean(const Parm_def& d, const uint8_t* p, int32_t n) {
    const int es = d.elem_size;
    const bool text = d.base_kind == BK_TEXT;
    if (text)
        for (int32_t e = 0; e < n; e++)
            if (p[(size_t)e * es + es - 1] != 0) return false;
    const int32_t lo = std::max<int32_t>(d.min, 0), hi = std::min<int32_t>(d.max, 255);
    if (lo <= (text ? 1 : 0) && hi >= 255) return true;
    const uint8_t fill = (uint8_t)d.dflt, nul = text ? 0 : fill;
    // Within the limits: lo8 .. lo8 + span; limits that take no byte leave the fill alone.
    uint8_t lo8 = (uint8_t)lo, span = (uint8_t)(hi - lo);
    if (lo > hi) lo8 = fill, span = 0;
    const size_t bytes = (size_t)n * es;
    uint8_t bad = 0;
    for (size_t i = 0; i < bytes; i++) {
        const uint8_t ch = p[i];
        const uint8_t in = (uint8_t)(ch - lo8) <= span;
        bad |= (uint8_t)((ch != fill) & (ch != nul) & !in);
    }
    return bad == 0;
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
        // Heap class: the live values come from the stored block; with no block they are the
        // defaults and there is nothing to check.  A copy that could not be posted for want of
        // heap room is posted again instead, and when there is still no room the live values
        // (newer than the block) are kept rather than lost; the failed post that left the copy
        // behind has said so already.
        if (d.attr_flags & AF_m) {
            if (Dbheap_copy_is_stale(i)) {
                Dbheap_post(i, true);
            } else {
                Dbheap_restore_param(i, i);
                Db_row r;
                if (!Db_map_row(i, &r) || (r.is & IS_NOCOPY) || r.addr == 0) continue;
            }
        }
        const int32_t n = Db_elem_count(d);
        const int es = d.elem_size;
        uint8_t* p = Db_storage(i);
        int errs = 0;
        const int32_t sd = Stored_default(d);
        const bool text = d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY;
        for (int32_t e = text ? (Bytes_clean(d, p, n) ? n : 0) : First_bad_number(d, p, n, sd); e < n; e++) {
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
        Copy_text_pad(summary, text, BOOTUP_MSG_LEN);
        Debug_printf("%s\n", text);
    }
}
