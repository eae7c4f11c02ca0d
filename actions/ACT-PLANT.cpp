// ACT-PLANT.cpp -- write actions of the smaller refrigeration plant items: the machine-room
// exhaust fans, the receiver and the heat-reclaim stages of a rack and the valves of the liquid
// subcoolers; and the count-change routines several families share.
//
// Every action follows the write-action contract: it does nothing when the value did not change,
// writes related parameters with local puts and ignores their results.
#include "actions/ACT-INT.h"
#include "control/CONTROL.h"
#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

// ---- Count changes -------------------------------------------------------------------------------

int32_t Count_direction_marker(const Db_store_req* r) { return r->new_value < r->old_value ? BP_FREE : BP_ALLOCATE; }
int Count_range_first(const Db_store_req* r) {
    if (r->new_value > r->old_value) return (int)r->old_value + 1;
    if (r->new_value < r->old_value) return (int)r->new_value + 1;
    return (int)r->new_value;
}
int Count_range_last(const Db_store_req* r) { return (int)(r->new_value > r->old_value ? r->new_value : r->old_value); }

namespace {

constexpr int MAX_STAGES = 4;

int32_t Plant_at(const Db_store_req* r, int pnum) { return Db_getval(pnum, DIMLIST, r->dimlist); }
void Set(const Db_store_req* r, int pnum, int32_t v) { Db_putval(v, pnum, DIMLIST, r->dimlist); }
int Rk(const Db_store_req* r) { return r->dimlist[DK_RK]; }

// The site exhaust fans' points of one kind (per fan, or per room sensor): 1..n allocated, the
// others freed.
void Plant_fan_points(int pnum, int n) {
    const Parm_def* d = Db_parm_def(pnum);
    const int count = d && d->ndims > 0 ? Db_dim_size(*d, 0) : REFR_FANS;
    for (int i = 1; i <= count; i++) Act_point(false, pnum, i);
    for (int i = 1; i <= n && i <= count; i++) Act_point(true, pnum, i);
}

constexpr const char* Inverter_points[6] = {"rffn_inv_reset", "rffn_inv_bypass", "rffn_inv_run",
                                            "rffn_inv_proof", "rffn_inv_fault", "rffn_inv"};

// Screens that show the exhaust fans' control mode.
bool Exhaust_fan_screen_shown() {
    if (!current_screen.screen) return false;
    for (unsigned code : {7353u, 7364u}) {
        const Screen_record* s = Get_screen_record(code);
        if (s && s == current_screen.screen) return true;
    }
    return false;
}

}  // namespace

// ---- Exhaust fans --------------------------------------------------------------------------------

int Act_rffn_air_monitor_fans(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Plant_fan_points(DB_PN(rffn_fan_inp), r->new_value ? Plant_at(r, DB_PN(rffn_num_of_fans)) : 0);
    return AOK;
}

// Rotation positions of the fan groups that rotate their lead fan (slot 14: the exhaust fans);
// the control task advances them.
uint8_t Fan_rotation_pos[16];

// With rotation off the exhaust fans start again from the first fan.
int Act_rffn_auto_rotate(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Fan_rotation_pos[14] = 1;
    return AOK;
}

int Act_rffn_exh_rm_sensors(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Plant_fan_points(DB_PN(rffn_exha_rm_temp), (int)r->new_value);
    return AOK;
}

int Act_rffn_target_mode(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 1) Set(r, DB_PN(rffn_inv_cntl_type), 0);
    return AOK;
}

int Act_rffn_inv_cntl_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const bool on = r->new_value == 1;
    if (r->new_value != 0 && !on) return AOK;
    for (const char* n : Inverter_points) Db_putval(on ? BP_ALLOCATE : BP_FREE, Db_pnum_of_name(n));
    if (!on && Plant_at(r, DB_PN(rffn_target_mode)) == 2) Set(r, DB_PN(rffn_target_mode), 3);
    return AOK;
}

// Fan outputs over the changed range; the proof inputs follow the monitoring setting for fans
// 1..new; rotation needs two fans.
int Act_rffn_num_of_fans(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int o = (int)r->old_value, n = (int)r->new_value;
    if (n > o)
        for (int i = o + 1; i <= n && i <= REFR_FANS; i++) Act_point(true, DB_PN(rffn_fan_outp), i);
    else
        for (int i = n + 1; i <= o && i <= REFR_FANS; i++) Act_point(false, DB_PN(rffn_fan_outp), i);
    Plant_fan_points(DB_PN(rffn_fan_inp), Plant_at(r, DB_PN(rffn_air_monitor_fans)) ? n : 0);
    if (n < o && n < 2 && Plant_at(r, DB_PN(rffn_auto_rotate))) Set(r, DB_PN(rffn_auto_rotate), 0);
    return AOK;
}

// Exhaust fans on: one fan with one room sensor and the outside air input; off: everything of the
// fans back to none, the outside air input kept while racks or HVAC units use it.
int Act_rffn_exhaust_fan_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const bool on = r->new_value != 0;
    if (on) {
        Set(r, DB_PN(rffn_num_of_fans), 1);
        Set(r, DB_PN(rffn_air_monitor_fans), 0);
        Set(r, DB_PN(rffn_auto_rotate), 0);
        Set(r, DB_PN(rffn_exh_rm_sensors), 1);
        Set(r, DB_PN(rffn_inv_cntl_type), 0);
        Set(r, DB_PN(rffn_fast_recovery_enabl), 0);
        Db_putval(BP_ALLOCATE, DB_PN(glob_outside_air_temp));
    } else {
        for (int p : {DB_PN(rffn_num_of_fans), DB_PN(rffn_air_monitor_fans), DB_PN(rffn_auto_rotate), DB_PN(rffn_exh_rm_sensors),
                      DB_PN(rffn_inv_cntl_type), DB_PN(rffn_fast_recovery_enabl)})
            Set(r, p, 0);
        if (Db_getval(DB_PN(refr_num_of_racks)) == 0 && Db_getval(DB_PN(hvac_num_of_ahu)) == 0)
            Db_putval(BP_FREE, DB_PN(glob_outside_air_temp));
    }
    for (int p : {DB_PN(rffn_exh_rm_avg_temp), DB_PN(rffn_target_temp)})
        Odp_update(on ? BP_ALLOCATE : BP_FREE, p, DIMLIST, r->dimlist);
    return AOK;
}

int Act_rffn_clear_inv_bypass(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Db_putval(0, DB_PN(digi_override_status), DB_PN(rffn_inv_bypass));
    Set(r, DB_PN(rffn_inv_bypass_stat), 2);
    return AOK;
}

int Act_rffn_fast_recovery_enabl(Db_store_req*) { return AOK; }

int Act_rffn_ctrl_mode(Db_store_req* r) {
    if (r->changed != CHG_SAME && Exhaust_fan_screen_shown()) current_screen.update = 4;
    return AOK;
}

// ---- Receiver ----------------------------------------------------------------------------------

int Act_rfsu_receiver_enabl(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Db_putval(0, DB_PN(rfsu_cntl_enabl), Rk(r));
    return AOK;
}

int Act_rfsu_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Update_dleg_temp_point(Rk(r));
    Act_point(r->new_value != 0, DB_PN(rfsu_outp), Rk(r));
    return AOK;
}

int Act_rfsu_mntr_liq_lvl_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rk(r);
    // Free first, so that a point moving between the two kinds is never held twice.
    if (r->new_value != 0) Act_point(false, DB_PN(rfsu_liq_lvl_anlg_inp), rk);
    if (r->new_value != 1) Act_point(false, DB_PN(rfsu_liq_lvl_digi_inp), rk);
    if (r->new_value == 0) Act_point(true, DB_PN(rfsu_liq_lvl_anlg_inp), rk);
    if (r->new_value == 1) Act_point(true, DB_PN(rfsu_liq_lvl_digi_inp), rk);
    return AOK;
}

// ---- Heat reclaim ------------------------------------------------------------------------------

void Update_heat_reclaim_points(int rk) {
    int n = 0;
    if (Db_getval(DB_PN(rfhr_cntl_enabl), rk) != 0) {
        n = Db_getval(DB_PN(rfhr_num_of_stages), rk);
        if (n == 0) {
            // The stage count's own action runs this rule again.
            Db_putval(1, DB_PN(rfhr_num_of_stages), rk);
            return;
        }
        for (int i = 1; i <= n && i <= MAX_STAGES; i++) {
            Act_point(true, DB_PN(rfhr_outp), rk, i);
            const bool water = Db_getval(DB_PN(rfhr_type), rk, i) == 5;
            Act_point(!water, DB_PN(rfhr_global_inp), rk, i);
            Act_point(water, DB_PN(rfhr_water_temp), rk, i);
        }
    }
    for (int i = n + 1; i <= MAX_STAGES; i++)
        for (int p : {DB_PN(rfhr_outp), DB_PN(rfhr_global_inp), DB_PN(rfhr_water_temp)}) Act_point(false, p, rk, i);
}

int Act_rfhr_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rk(r);
    if (r->new_value == 0) {
        Db_putval(0, DB_PN(rfhr_flush_cyc_enabl), rk, ALL);
        Db_putval(0, DB_PN(rfcd_enable_htrclm_target), rk);
    }
    Update_heat_reclaim_points(rk);
    return AOK;
}

int Act_rfhr_num_of_stages(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rk(r);
    const int first = Count_range_first(r), last = Count_range_last(r);
    if (first >= 1 && first <= last) Db_putval(5, DB_PN(rfhr_type), rk, RANGE, first, last);
    Update_heat_reclaim_points(rk);
    return AOK;
}

int Act_rfhr_type(Db_store_req* r) {
    if (r->changed != CHG_SAME) Update_heat_reclaim_points(Rk(r));
    return AOK;
}

// ---- Subcooler valves ----------------------------------------------------------------------------

int Act_rfsc_num_of_valves(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // The table holds one output per subcooler: it is allocated while the subcooler has a valve.
    const int g = r->dimlist[DK_SG];
    const int s = r->dimlist[Parm_defs[r->pidx].dim_kind[1]];
    if ((r->old_value == 0) != (r->new_value == 0)) Act_point(r->new_value != 0, DB_PN(rfsc_outp), g, s);
    return AOK;
}
