// ACT-BPADDR.cpp -- the write action of the board address numbers of the points (one parameter
// per board-point kind, indexed by point).  It refuses addresses that break the hardware rules,
// rebuilds the board-point tables after every accepted change, keeps the types of the 16-channel
// local I/O boards current and, when a point is created or deleted, resets everything the point
// owned: its attributes, its history data points, its alarm configuration and its alarms.
//
// Every check is made before anything is written, so a refused address leaves the database as it
// was (the write engine then puts the old address back).
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "Database/UTIL-DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int32_t ADDR_FREE = 65500;
constexpr int EK_RCO = 20, EK_CAL = 22;
constexpr int MAX_BOARDS = 162;
// First channels of the digital inputs and of the sensor inputs on a networked I/O module.
constexpr int RCO_FIRST_OI = 1, RCO_FIRST_SI = 17;

// Parameters reset to their defaults at a created or deleted point, per point class.
const char* const Anlg_defaults[] = {
    "anlg_value_before_lshd", "anlg_override_enable_in_lshd", "anlg_stat_avgtime_today", "anlg_stat_runtime_today",
    "anlg_stat_runtime_yesterday", "anlg_stat_total_runtime", "anlg_stat_avg_today", "anlg_stat_avg_yesterday",
    "anlg_auto_manual_cntl", "anlg_override_status", "anlg_override_value", "anlg_name", "anlg_current_value",
    "anlg_calibration", "anlg_value_type", "anlg_value_error", "anlg_raw_value", "anlg_count", "anlg_bcast",
    "anlg_count_backup", "anlg_max_steps", "anlg_step_rate", "anlg_step_hysteresis", "anlg_step_overdrive",
    "anlg_step_soft_land", "anlg_step_man_failsafe", "anlg_step_phase_current", "anlg_step_hold_current",
    "anlg_need_step_init", "anlg_alarm_count", "anlg_ao_predef_type", "anlg_ao_predef_value",
    "dbsy_anlg_si_bdpt_tag", "dbsy_anlg_vo_bdpt_tag", nullptr};
const char* const Digi_defaults[] = {
    "digi_value_before_lshd", "digi_override_enable_in_lshd", "digi_override_status", "digi_ignore_broadcast",
    "digi_name", "digi_current_value", "digi_stat_last_on_time", "digi_stat_last_off_time", "digi_stat_runtime_today",
    "digi_stat_runtime_yesterday", "digi_stat_total_runtime", "digi_stat_cyc_today", "digi_stat_cyc_yesterday",
    "digi_stat_maint_mins", "digi_value_type", "digi_maint_last_cleared_date", "digi_bcast", "digi_led_status",
    "digi_led_status_ready", "digi_alarm_count", "digi_rco_ro_override_status", "digi_zoz_ro_override_status",
    "digi_cmt_ro_override_status", "dbsy_digi_oi_bdpt_tag", "dbsy_digi_ro_bdpt_tag", nullptr};
const char* const Octl_defaults[] = {
    "emon_octl_to_emon", "hvcr_ah_num", "hvac_ct_ah_num", "hvac_ct_nvostatus", "hvac_ct_nvotemps",
    "hvac_ct_nvochanvals", "hvac_ct_nvocfgresp", "octl_rtc_current_value3", "octl_rtc_current_value2",
    "octl_rtc_current_value", "octl_rtc_ah_num", "octl_dc_status", "octl_dc_system_temps", "octl_dc_input_val1",
    "octl_dc_input_val2", "octl_dc_status_out", "octl_emon_acc_kwh_daily", "octl_emon_kwh_last_hour_stored",
    "octl_emon_kwh_last_hour_value", "octl_emon_acc_kwh_hourly", "octl_emon_hi_kwh", "octl_emon_lo_kwh",
    "octl_emon_kwh_mult", "octl_emon_acc_kwh", "octl_emon_cur_kw", "octl_emon_acc_kw", "octl_emon_peak_kw",
    "octl_emon_last_peak_kw_time", "octl_emon_last_acc_kwh_reset", "octl_emon_last_peak_kw_reset",
    "octl_kwd_drv_status_in", "octl_kwd_alarm_in", "octl_kwd_output_pct_in", "octl_kwd_output_hz_in",
    "octl_kwd_drv_current_in", "octl_kwd_warning_in", "octl_kwd_inv_on_old", "octl_kwd_reset", "octl_kwd_reset_old",
    "octl_kwd_run", "octl_bitz_status_in", "octl_bitz_comp_status", "octl_bitz_loader_1", "octl_bitz_loader_2",
    "octl_bitz_oil_valve", "octl_group_size", "octl_group_id", "octl_case_temp", "octl_target_temp",
    "octl_regulator_status", "octl_name", "octl_ready_to_skip_defr", "octl_valve_od", "octl_delta_case_temp",
    "octl_init_flag", "octl_shut_flag", "octl_an_vqc164", "octl_hist_data_request_needed", "octl_hist_data_received",
    "octl_init_status", "octl_init_time", "octl_upload_status", "octl_upload_time", "octl_hist_liq_temp",
    "octl_hist_gas_temp", "octl_hist_defrost_temp", "octl_hist_super_heat", "octl_hist_super_heat_ref",
    "octl_16_current_value", "octl_vqc164_ver", "octl_dm_update_value", "octl_dm_current_value", "octl_alarm_count",
    "octl_alarm_count2", "dbsy_octl_16_bdpt_tag", "dbsy_octl_rt_bdpt_tag", "dbsy_octl_em_bdpt_tag",
    "dbsy_octl_lp_bdpt_tag", "dbsy_octl_vl_bdpt_tag", "dbsy_octl_cm_bdpt_tag", "dbsy_octl_tq_bdpt_tag",
    "dbsy_octl_dm_bdpt_tag", "dbsy_octl_ct_bdpt_tag", "dbsy_octl_dc_bdpt_tag", "dbsy_octl_ch_bdpt_tag",
    "dbsy_octl_cr_bdpt_tag", "dbsy_octl_gn_bdpt_tag", nullptr};
const char* const* const Bdpt_class_defaults[3] = {Anlg_defaults, Digi_defaults, Octl_defaults};

// Time (total seconds) of the last alarm-system reset made for a deleted point: the log is reset
// at most once per second however many points go at once.
int32_t Last_alarm_reset = 0;

// Restores the default of a parameter at (a, b, c), passing as many indexes as it has dimensions.
void Default_at(int pnum, int a, int b, int c) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return;
    switch (d->ndims) {
    case 0: Db_setdefault(pnum); break;
    case 1: Db_setdefault(pnum, a); break;
    case 2: Db_setdefault(pnum, a, b); break;
    default: Db_setdefault(pnum, a, b, c); break;
    }
}

bool Is_broadcast_receiver(int bp_class, int n) {
    if (bp_class == BPC_DIGI) return Db_getval(DB_PN(digi_bcast), BPINDEX, n) == 2;
    if (bp_class == BPC_ANLG) return Db_getval(DB_PN(anlg_bcast), BPINDEX, n) == 2;
    return false;
}

// Points of one address class on one board (the count that forms boards).
int32_t Board_points(int ekind, int board) {
    if (ekind > 22 || board < 1) return 0;
    return Db_getval(DB_PN(dbsy_point_count), 2, ekind + 1, board);
}

// The checks; VAL when the new address may not be taken, else AOK.
int Check_new_address(int kind, int bp_class, int n, const Bdpt& oldb, const Bdpt& newb, int32_t old_num) {
    // A valid address not held by another point.
    if (newb.ekind == 255 || (newb.bpidx != 0 && newb.bpidx != n)) return VAL;
    // A digital or sensor input on a networked I/O module: the counterpart channel of the other
    // input kind must be free.
    if (newb.ekind == EK_RCO && (kind == 0 || kind == 2)) {
        const int shift = RCO_FIRST_SI - RCO_FIRST_OI;
        const int other = kind == 0 ? newb.point + shift : newb.point - shift;
        if (other >= 1 && other <= 28 && Db_getval(DB_PN(dbsy_rco_bp_index), newb.addr, newb.module, other) != 0)
            return VAL;
    }
    // No new board once the site has the most boards it may have, unless the point leaves a board
    // it alone occupies.
    if (Db_getval(DB_PN(dbsy_board_count_total)) >= MAX_BOARDS && newb.ekind != EK_CAL &&
        !Is_broadcast_receiver(bp_class, n) && Board_points(newb.ekind, newb.addr) == 0) {
        const bool leaves_own_board = old_num != 0 && oldb.ekind != 255 && oldb.ekind != EK_CAL &&
                                      Board_points(oldb.ekind, oldb.addr) <= 1;
        if (!leaves_own_board) return VAL;
    }
    // 16-channel local I/O boards: one addressing style per board, and a channel serves either
    // its digital input or its sensor input.
    if (Db_getval(DB_PN(ecio_legacy_iotype)) == 1 && newb.ekind == kind && kind <= 3 && (kind == 0 || kind == 2)) {
        const int32_t type = Db_getval(DB_PN(ecio_cfg16_chan_typ), newb.addr);
        if (type == 1 && newb.wide) return VAL;
        if (type >= 2 && type <= 4) {
            if (!newb.wide) return VAL;
            const int map = kind == 0 ? DB_PN(dbsy_anlg_si_bp_index) : DB_PN(dbsy_digi_oi_bp_index);
            if (Db_getval(map, newb.addr, newb.point) != 0) return VAL;
        }
    }
    return AOK;
}

// Deletes what a deleted point owned: history data points, alarm configuration, alarms.
void Point_deleted(int kind, int n) {
    if (Db_getval(DB_PN(hist_num_of_ldps)) > 0) {
        for (int l = 1; l <= 600; l++) {
            if (Db_getval(DB_PN(hist_ldp_create_time), l) == 0) continue;
            if (Db_getval(DB_PN(hist_ldp_node_type), l) != kind) continue;
            if (Db_getval(DB_PN(hist_ldp_param_args), l, 1) != n) continue;
            Hist_delete_point(l);
        }
    }
    if (kind == 16) {
        Db_setdefault(DB_PN(octl_init_list), BPINDEX, n);
        Db_setdefault(DB_PN(octl_upload_list), BPINDEX, n);
    }
    for (int k = 1; k <= 500; k++) {
        if (Db_getval(DB_PN(acfg_node_type), k) != kind || Db_getval(DB_PN(acfg_bpindex), k) != n) continue;
        const int a = Db_getval(DB_PN(acfg_arg1), k), b = Db_getval(DB_PN(acfg_arg2), k), c = Db_getval(DB_PN(acfg_arg3), k);
        if (const Alarm_def_rec* def = Alarm_def_of(Db_getval(DB_PN(acfg_lookup), k))) {
            if (def->level_pnum) Default_at(def->level_pnum, a, b, c);
            if (def->status_pnum) Default_at(def->status_pnum, a, b, c);
        }
        for (int p : {DB_PN(acfg_enable), DB_PN(acfg_in_log), DB_PN(acfg_node_type), DB_PN(acfg_bpindex),
                      DB_PN(acfg_lookup), DB_PN(acfg_pend_start), DB_PN(acfg_trip_timer)})
            Db_setdefault(p, k);
    }
    // The point's own alarm settings (the rows of the family range held per networked controller).
    auto point_rows = [n](int first, int last) {
        for (int p = first; p <= last; p++) {
            const Parm_def* d = Db_parm_def(p);
            if (!d || d->ndims < 1 || d->dim_kind[0] != DK_OCTL) continue;
            Db_call_at(p, n, ALL, ALL, [&](auto... w) { return Db_setdefault(p, w...); });
        }
    };
    if (kind == 4) {
        point_rows(DB_PN(alma_lo_superheat), DB_PN(alma_lo_superheat) + 20);
    } else if (kind == 9) {
        point_rows(DB_PN(almb_dirty_filter), DB_PN(almb_dirty_filter) + 15);
    } else if (kind == 16) {
        Db_setdefault(DB_PN(almg_generic_vq2), n, ALL);
        Db_setdefault(DB_PN(almg_generic_vq2_stat), n, ALL);
    }
    const int32_t now = Db_getval(DB_PN(syst_current_tot_sec));
    if (Last_alarm_reset < now) {
        Alarm_reset_system(1);
        Last_alarm_reset = now;
    }
}

}  // namespace

// Recounts the 16-channel and 8-channel points of one local I/O board and stores its type.
void Zoz16_board_type_update(int board) {
    if (Db_getval(DB_PN(ecio_legacy_iotype)) != 1 || board < 1 || board > 95) return;
    int wide_oi = 0, wide_si = 0, narrow = 0;
    for (int ch = 1; ch <= 16; ch++) {
        for (int kind : {0, 2}) {
            const int map = kind == 0 ? DB_PN(dbsy_digi_oi_bp_index) : DB_PN(dbsy_anlg_si_bp_index);
            const int n = Db_getval(map, board, ch);
            if (n == 0) continue;
            Bdpt b;
            Bdpt_decode(&b, kind, n);
            if (b.num == 0 || b.ekind == 255) continue;
            if (!b.wide) narrow++;
            else if (kind == 0) wide_oi++;
            else wide_si++;
        }
    }
    int type = 0;
    if (narrow > 0) {
        type = 1;
        if (wide_oi > 0 || wide_si > 0) Debug_printf("ZOZ16 error: CHAN8=%d, OI16=%d, SI16=%d\n", narrow, wide_oi, wide_si);
    } else if (wide_si > 0 && wide_oi == 0) {
        type = 2;
    } else if (wide_oi > 0 && wide_si == 0) {
        type = 3;
    } else if (wide_oi > 0 && wide_si > 0) {
        type = 4;
    }
    if (type != Db_getval(DB_PN(ecio_cfg16_chan_typ), board)) Db_putval(type, DB_PN(ecio_cfg16_chan_typ), board);
    if (unit_type == 74 && type >= 2 && type <= 4) {
        Db_putval(Db_getval(DB_PN(ecio_cfg16_counter), 1) + 1, DB_PN(ecio_cfg16_counter), 1);
        Db_putval(Db_getval(DB_PN(ecio_cfg16_counters), 1, board) + 1, DB_PN(ecio_cfg16_counters), 1, board);
        Db_putval(Db_getval(DB_PN(syst_current_on_sec)), DB_PN(ecio_cfg16_on_sec));
    }
}

// Releases and allocates again the input points of a generic controller, so that they follow the
// controller's new address.
void Gn_realloc_points(int n) {
    if (n < 1 || n > 162) return;
    const int slots[2][2] = {{DB_PN(octl_generic_si_bdpt), DB_PN(octl_generic_si_bdpt_alloc)},
                             {DB_PN(octl_generic_oi_bdpt), DB_PN(octl_generic_oi_bdpt_alloc)}};
    // Each of the 16 input slots of both kinds: the allocation word written to 0 and back frees the
    // slot's point and allocates it again through the allocation word's action.
    for (const auto& s : slots) {
        for (int ch = 1; ch <= 16; ch++) {
            if (Db_getval(s[0], n, ch) == 0) continue;
            const int32_t saved = Db_getval(s[1], n, ch);
            Db_putval(0, s[1], n, ch);
            Db_putval(saved, s[1], n, ch);
        }
    }
}

// Write action of the board address numbers of every point kind.
int Bdpt_num_action(Db_store_req* r) {
    // Unchanged and forced writes change no address; the allocation table still follows the list.
    if (r->changed != CHG_CHANGED) return Act_dbsy_bdpt_num(r);
    const int32_t old_num = r->old_value, new_num = r->new_value;
    if (old_num == ADDR_FREE && new_num != 0) return BPALLO;
    const Parm_def& d = Parm_defs[r->pidx];
    const int kind = d.bp_kind, bp_class = d.bp_class;
    if (kind > 16 || bp_class > BPC_OCTL || d.ndims < 1) return AOK;
    const int n = r->dimlist[d.dim_kind[0]];
    Bdpt oldb, newb;
    Bdpt_invalid(&oldb);
    Bdpt_invalid(&newb);
    if (old_num != 0 && old_num != ADDR_FREE) Bdpt_decode_num(&oldb, kind, (uint32_t)old_num);
    if (new_num != 0 && new_num != ADDR_FREE) {
        Bdpt_decode_num(&newb, kind, (uint32_t)new_num);
        const int rc = Check_new_address(kind, bp_class, n, oldb, newb, old_num);
        if (rc != AOK) return rc;
    }
    // Accepted: the allocation table follows the list, then the derived tables.
    Act_dbsy_bdpt_num(r);
    Rebuild_bdpt_tables();
    if (Db_getval(DB_PN(ecio_legacy_iotype)) == 1) {
        if (oldb.ekind <= 3) Zoz16_board_type_update(oldb.addr);
        if (newb.ekind <= 3) Zoz16_board_type_update(newb.addr);
    }
    if (old_num != ADDR_FREE && new_num != ADDR_FREE) {
        if (oldb.ekind == EK_CAL) Db_putval(2, DB_PN(dbsy_point_status_cal), oldb.point);
        if (newb.ekind == EK_CAL) {
            Db_forceval(Db_getval(DB_PN(cal_point_value), newb.point), DB_PN(cal_point_value), newb.point);
            Db_putval(2, DB_PN(dbsy_point_status_cal), newb.point);
        }
        if (Is_broadcast_receiver(bp_class, n)) Db_putval(2, DB_PN(dbsy_point_status_rcv), bp_class + 1, n);
        if (kind == 16 && oldb.addr != newb.addr) Gn_realloc_points(n);
        return AOK;
    }
    // A point is created (it was free) or deleted (it is free now).
    for (const char* const* p = Bdpt_class_defaults[bp_class]; *p; p++) {
        const int pnum = Db_pnum_of_name(*p);
        if (pnum > 0) Db_call_at(pnum, n, ALL, ALL, [&](auto... w) { return Db_setdefault(pnum, w...); });
    }
    // The start-up copies of settings kept with the points of this class.
    for (int pnum = DB_PN(boot_data_7161); pnum <= DB_PN(boot_data_1456); pnum++) {
        const Parm_def* d = Db_parm_def(pnum);
        if (d && d->bp_role == BPR_ARRAY && d->bp_class == bp_class)
            Db_call_at(pnum, n, ALL, ALL, [&](auto... w) { return Db_setdefault(pnum, w...); });
    }
    if (new_num == ADDR_FREE) Point_deleted(kind, n);
    return AOK;
}

int Act_bdpt_num(Db_store_req* r) { return Bdpt_num_action(r); }
