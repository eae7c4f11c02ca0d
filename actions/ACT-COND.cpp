// ACT-COND.cpp -- write actions of the condenser configuration of a rack: style, fans, control
// sensor and method, inverter, averaging sensors and the drop-leg, bleed, inlet and outside
// inputs.  The condenser's target and fan set points in use are kept in the loggable-point table
// by one rule (Update_cond_target_odps) that every action applies, the style action included.
#include "actions/ACT-INT.h"
#include "control/CONTROL.h"
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {


// The writes here are addressed by the rack number found at DK_RK in the request's dimension list.
// The actions run after the new value is stored, so a helper that reads the rack back already sees
// it; the old value survives only in the request.
int Rack_cond(const Db_store_req* r) { return r->dimlist[DK_RK]; }
int32_t Cond_get(int pnum, int rk, int i = 1) { return Act_get(pnum, rk, i); }
void Cond_put(int32_t v, int pnum, int rk, int i = 1) { Act_put(v, pnum, rk, i); }
void Cond_point(bool on, int pnum, int rk, int i = 1) { Act_point(on, pnum, rk, i); }
void Points(bool on, int pnum, int rk, int first, int last) {
    for (int i = first; i <= last; i++) Act_point(on, pnum, rk, i);
}
// Covers tables with and without a slot dimension: with two or more dimensions a missing slot (i =
// 0) becomes slot 1, with one dimension i is dropped. A parameter that has no definition is
// skipped.
void Odp(bool insert, int pnum, int rk, int i = 0) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return;
    if (d->ndims >= 2) Odp_update(insert ? BP_ALLOCATE : BP_FREE, pnum, rk, i > 0 ? i : 1);
    else Odp_update(insert ? BP_ALLOCATE : BP_FREE, pnum, rk);
}
// Types 1 and 4 select the discharge-pressure target and the plain fan set points; the other types
// select the temperature target and the _dleg fan set points.
bool Pressure_type(int32_t t) { return t == 1 || t == 4; }

// Allocates or frees the cut-in and cut-out set points of fans first..last, from the pair of
// tables that suits the sensor type. An empty range such as 5..4 does nothing, which lets callers
// pass computed bounds without testing them.
void Fan_setpoints(bool insert, int rk, int32_t sensor_type, int first, int last) {
    const int ci = Pressure_type(sensor_type) ? DB_PN(rfcd_fan_ci_sp) : DB_PN(rfcd_fan_ci_sp_dleg);
    const int co = Pressure_type(sensor_type) ? DB_PN(rfcd_fan_co_sp) : DB_PN(rfcd_fan_co_sp_dleg);
    for (int f = first; f <= last && f <= REFR_FANS; f++) {
        Odp(insert, ci, rk, f);
        Odp(insert, co, rk, f);
    }
}

}  // namespace

// The condenser's target and fan set points in the loggable-point table: exactly those the
// sensor type and method in use need.  A negative type or method is read from the rack.
void Update_cond_target_odps(int rk, int32_t sensor_type, int32_t method) {
    // An action that is changing one of these settings can pass its new value and leave the other
    // negative. The rack's stored value is then used, so anything the caller puts for that setting
    // must be put before this call.
    if (sensor_type < 0) sensor_type = Cond_get(DB_PN(rfcd_cntl_sensor_type), rk);
    if (method < 0) method = Cond_get(DB_PN(rfcd_cntl_mthd), rk);
    // Both targets and both families of fan set points are freed first, whatever was in use, so no
    // entry of an earlier type or method stays behind. The literal types 1 and 0 in the two fan
    // calls are there just to reach the pressure and the _dleg tables in turn.
    Odp(false, DB_PN(rfcd_target_dsch_psi_sp), rk);
    Odp(false, DB_PN(rfcd_target_temp), rk);
    Fan_setpoints(false, rk, 1, 1, REFR_FANS);
    Fan_setpoints(false, rk, 0, 1, REFR_FANS);
    // Method 2 controls to a single target and method 1 to set points per fan. Another method
    // value, such as the 0 passed by the style action, ends with neither kind in the table.
    if (method == 2) {
        if (Pressure_type(sensor_type)) {
            Odp(true, DB_PN(rfcd_target_dsch_psi_sp), rk);
        } else {
            Odp(true, DB_PN(rfcd_target_temp), rk);
            // The first argument decides between allocating and freeing: types 2 and 3 get
            // rfcd_sat_cond_temp, while type 0 has it removed.
            Odp(sensor_type == 2 || sensor_type == 3, DB_PN(rfcd_sat_cond_temp), rk);
        }
    } else if (method == 1) {
        int k = Cond_get(DB_PN(rfcd_num_of_fans), rk);
        // Paired fans share one output and so one pair of set points: 6 paired fans need slots
        // 1..3, 6 single fans need 1..6.
        if (Cond_get(DB_PN(rfcd_air_paired_fans), rk)) k /= 2;
        Fan_setpoints(true, rk, sensor_type, 1, k);
    }
}

// The drop-leg temperature input has several independent users, so it is recomputed from all of
// them instead of being freed when one is switched off. A new user of the input has to be added to
// this condition, and its action has to call this function.
void Update_dleg_temp_point(int rk) {
    const bool on = Cond_get(DB_PN(rfcd_mntr_dleg_temp_sp), rk) || Cond_get(DB_PN(rfsu_cntl_enabl), rk) ||
                    Cond_get(DB_PN(rfcd_enable_vozovidiraz), rk) || Cond_get(DB_PN(rfcd_1st_stage_fan_enabl), rk) ||
                    (Cond_get(DB_PN(rfcd_cond_style), rk) != 0 && Cond_get(DB_PN(rfcd_cntl_sensor_type), rk) == 0);
    Cond_point(on, DB_PN(rfcd_dleg_temp), rk);
}

// Same approach for the drop-leg pressure input: it stays while rfcd_spr_sensor_type is nonzero,
// or while a rack with a condenser style other than 0 controls by sensor type 2 or 4.
void Update_dleg_psi_point(int rk) {
    const int32_t t = Cond_get(DB_PN(rfcd_cntl_sensor_type), rk);
    const bool on = Cond_get(DB_PN(rfcd_spr_sensor_type), rk) != 0 || (Cond_get(DB_PN(rfcd_cond_style), rk) != 0 && (t == 4 || t == 2));
    Cond_point(on, DB_PN(rfcd_dleg_psi), rk);
}

namespace {

// Rebuilds the fan proof inputs from nothing, so callers need not know the previous layout.
// Monitor mode 0 gives one input per fan, mode 1 one per output, and other modes none: with 6
// paired fans that is 6, 3 or 0 inputs.
void Fan_inputs(int rk, int32_t monitor, int n, bool paired) {
    Points(false, DB_PN(rfcd_fan_inp), rk, 1, REFR_FANS);
    // Tested after the clearing above, so a rack whose fan count drops to 0 still loses its
    // inputs.
    if (n == 0) return;
    if (monitor == 0) Points(true, DB_PN(rfcd_fan_inp), rk, 1, n);
    else if (monitor == 1) Points(true, DB_PN(rfcd_fan_inp), rk, 1, paired ? n / 2 : n);
}

// Undoes the settings and points that belong to the style being left. It needs the old style from
// the request, because the stored style is already the new one. Style 0 and unknown values have
// nothing to undo here.
void Leave_style(int rk, int32_t old_style) {
    switch (old_style) {
    case 1:
        for (int p : {DB_PN(rfcd_num_of_fans), DB_PN(rfcd_air_paired_fans), DB_PN(rfcd_mntr_dleg_temp_sp), DB_PN(rfcd_air_split_valve_enabl),
                      DB_PN(rfcd_monitor_inlet_temp_enable), DB_PN(rfcd_enable_vozovidiraz), DB_PN(rfcd_1st_stage_fan_enabl)})
            Cond_put(0, p, rk);
        Cond_point(false, DB_PN(rfcd_split_fan), rk);
        Cond_point(false, DB_PN(rfcd_split_vlv), rk);
        Points(false, DB_PN(rfcd_split_fan_multi), rk, 1, 3);
        Points(false, DB_PN(rfcd_split_vlv_multi), rk, 1, 3);
        Points(false, DB_PN(rfcd_avg_cond_temp), rk, 1, 8);
        Points(false, DB_PN(rfcd_avg_cond_pres), rk, 1, 8);
        Cond_point(false, DB_PN(rfcd_inv_run), rk);
        break;
    case 2:
        for (int p : {DB_PN(rfcd_air_paired_fans), DB_PN(rfcd_evap_louver_cntl_enabl), DB_PN(rfcd_evap_num_of_pumps),
                      DB_PN(rfcd_evap_dump_vlv_enabl), DB_PN(rfcd_evap_fill_vlv_enabl), DB_PN(rfcd_evap_sump_lvl_type),
                      DB_PN(rfcd_evap_water_flow_mntr), DB_PN(rfcd_evap_sump_enable), DB_PN(rfcd_num_of_fans)})
            Cond_put(0, p, rk);
        for (int p : {DB_PN(rfcd_inv_run), DB_PN(rfcd_evap_louver), DB_PN(rfcd_digi_evap_flow), DB_PN(rfcd_anlg_evap_flow),
                      DB_PN(rfcd_digi_evap_sump_lvl), DB_PN(rfcd_anlg_evap_sump_lvl)})
            Cond_point(false, p, rk);
        Points(false, DB_PN(rfcd_avg_cond_temp), rk, 1, 8);
        Points(false, DB_PN(rfcd_avg_cond_pres), rk, 1, 8);
        Points(false, DB_PN(rfcd_evap_pump_outp), rk, 1, 2);
        Points(false, DB_PN(rfcd_evap_pump_inp), rk, 1, 2);
        // The louver and pump set points sit in the loggable-point table, so they are released
        // through Odp and not with the points above.
        for (int p : {DB_PN(rfcd_evap_louver_ci_sp), DB_PN(rfcd_evap_louver_co_sp), DB_PN(rfcd_evap_pump_ci_sp), DB_PN(rfcd_evap_pump_co_sp)})
            Odp(false, p, rk);
        break;
    case 3:
        // These go back to their defaults and not to 0. The two targets are shared with the other
        // styles, so a value tuned for water-cooled control does not carry over.
        for (int p : {DB_PN(rfcd_wcc_ctrl_snsr_type), DB_PN(rfcd_target_dsch_psi_sp), DB_PN(rfcd_target_temp),
                      DB_PN(rfcd_wcc_ctrl_water_supply), DB_PN(rfcd_wcc_ctrl_cooling_tower)})
            Db_setdefault(p, rk);
        Cond_point(false, DB_PN(rfcd_wcc_temp_valve), rk);
        break;
    default: break;
    }
}

}  // namespace

// Changes the condenser style in a fixed order: clear the averaging and outside-sensor options,
// undo the old style, set up the new one, then derive targets and drop-leg inputs from the result.
// The old style must be undone first because styles share parameters and points, for example
// rfcd_inv_run; undoing it later could free what the new style has just allocated.
int Act_rfcd_cond_style(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    Cond_put(0, DB_PN(rfcd_avg_cond_num), rk);
    Cond_put(0, DB_PN(rfcd_avg_cond_compare), rk);
    Cond_put(0, DB_PN(rfcd_use_unique_outside_temp), rk);
    Leave_style(rk, r->old_value);
    switch (r->new_value) {
    case 0:
        Act_force(0, DB_PN(rfcd_inv_cntl_type), rk);
        // Sensor type 1 is a pressure type and is not one that asks for a drop-leg input, which
        // gives a rack without a condenser style a neutral setting.
        Cond_put(1, DB_PN(rfcd_cntl_sensor_type), rk);
        for (int p : {DB_PN(rfcd_enable_hotgas_target), DB_PN(rfcd_enable_htrclm_target), DB_PN(rfcd_spr_sensor_type)}) Cond_put(0, p, rk);
        break;
    case 1:
        Cond_put(2, DB_PN(rfcd_cntl_mthd), rk);
        Cond_put(0, DB_PN(rfcd_inv_cntl_type), rk);
        Act_force(1, DB_PN(rfcd_fan_style), rk);
        if (Cond_get(DB_PN(rfcd_air_split_valve_enabl), rk)) {
            Cond_put(0, DB_PN(rfcd_split_method), rk);
            Cond_point(true, DB_PN(rfcd_split_fan), rk);
            Cond_point(true, DB_PN(rfcd_split_vlv), rk);
        }
        if (Cond_get(DB_PN(rfcd_inv_cntl_type), rk)) Cond_point(true, DB_PN(rfcd_inv_run), rk);
        break;
    case 2:
        Cond_put(2, DB_PN(rfcd_cntl_mthd), rk);
        Cond_put(0, DB_PN(rfcd_inv_cntl_type), rk);
        Act_force(0, DB_PN(rfcd_fan_style), rk);
        Cond_put(0, DB_PN(rfcd_air_paired_fans), rk);
        Act_force(1, DB_PN(rfcd_evap_louver_cntl_enabl), rk);
        Cond_put(2, DB_PN(rfcd_evap_num_of_pumps), rk);
        for (int p : {DB_PN(rfcd_evap_dump_vlv_enabl), DB_PN(rfcd_evap_fill_vlv_enabl), DB_PN(rfcd_evap_sump_lvl_type), DB_PN(rfcd_evap_water_flow_mntr)})
            Act_force(0, p, rk);
        Act_force(1, DB_PN(rfcd_evap_sump_enable), rk);
        if (Cond_get(DB_PN(rfcd_inv_cntl_type), rk) == 0) {
            Cond_point(true, DB_PN(rfcd_fan_outp), rk, 1);
            if (Cond_get(DB_PN(rfcd_air_monitor_fans), rk) == 0) Cond_point(true, DB_PN(rfcd_fan_inp), rk, 1);
        } else {
            Cond_point(true, DB_PN(rfcd_inv_run), rk);
        }
        Cond_point(true, DB_PN(rfcd_evap_louver), rk);
        break;
    case 3:
        Cond_point(true, DB_PN(rfcd_wcc_temp_valve), rk);
        break;
    default: break;
    }
    // The targets follow the one rule of the sensor-type, method and fan-style actions, so the
    // set points in the table never depend on which of the settings changed last.
    if (r->new_value == 3) {
        // Style 3 picks its target by its own sensor setting and not by the method: 0 means
        // discharge pressure, other values temperature. Both are freed first so that exactly one
        // remains. Act_rfcd_wcc_ctrl_snsr_type keeps the same pairing when that setting changes
        // later.
        Odp(false, DB_PN(rfcd_target_dsch_psi_sp), rk);
        Odp(false, DB_PN(rfcd_target_temp), rk);
        Odp(true, Cond_get(DB_PN(rfcd_wcc_ctrl_snsr_type), rk) == 0 ? DB_PN(rfcd_target_dsch_psi_sp) : DB_PN(rfcd_target_temp), rk);
    } else if (r->new_value == 1 || r->new_value == 2) {
        Update_cond_target_odps(rk, -1, -1);
    } else {
        // Method 0 matches neither branch of the rule, so this call just frees the targets and fan
        // set points.
        Update_cond_target_odps(rk, -1, 0);
    }
    // These two read the condenser style and the sensor type, and the cases above may have written
    // the sensor type, so they come after the switch.
    Update_dleg_temp_point(rk);
    Update_dleg_psi_point(rk);
    return AOK;
}

// Fits outputs, inputs and set points to a new fan count. Outputs and set points are adjusted only
// by the difference between old and new, so the slots that stay in use are not freed and allocated
// again; the inputs are rebuilt in full.
int Act_rfcd_num_of_fans(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const int old_n = r->old_value, new_n = r->new_value;
    // An odd number of fans cannot be split into pairs. Pairing has to be dropped before it is
    // read on the next line, or the counts below would be halved.
    if (new_n % 2 == 1) Act_force(0, DB_PN(rfcd_air_paired_fans), rk);
    const bool paired = Cond_get(DB_PN(rfcd_air_paired_fans), rk) != 0 && Cond_get(DB_PN(rfcd_cond_style), rk) != 2;
    // From here on o and n count outputs, not fans. With pairing, going from 4 to 8 fans gives o =
    // 2 and n = 4, so outputs 3..4 are allocated; going back frees 3..4. When both are equal the
    // range n + 1..o is empty and nothing happens.
    const int o = paired ? old_n / 2 : old_n, n = paired ? new_n / 2 : new_n;
    if (n > o) Points(true, DB_PN(rfcd_fan_outp), rk, o + 1, n);
    else Points(false, DB_PN(rfcd_fan_outp), rk, n + 1, o);
    Fan_inputs(rk, Cond_get(DB_PN(rfcd_air_monitor_fans), rk), new_n, paired);
    // Under method 2 the rack runs on a target, so the set points per fan are left alone.
    if (Cond_get(DB_PN(rfcd_cntl_mthd), rk) != 2) {
        const int32_t t = Cond_get(DB_PN(rfcd_cntl_sensor_type), rk);
        if (n > o) Fan_setpoints(true, rk, t, o + 1, n);
        else Fan_setpoints(false, rk, t, n + 1, o);
    }
    // Rotation needs at least two outputs to alternate between, which takes 4 fans when paired and
    // 2 otherwise. Shrinking a paired rack from 6 to 2 fans leaves one output, so rotation is
    // switched off.
    if (new_n < old_n && Cond_get(DB_PN(rfcd_auto_rotate), rk) && new_n < (paired ? 4 : 2)) Cond_put(0, DB_PN(rfcd_auto_rotate), rk);
    return AOK;
}

int Act_rfcd_air_paired_fans(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const int n = Cond_get(DB_PN(rfcd_num_of_fans), rk);
    if (n == 0) return AOK;
    // At least 1, so that output 1 is still freed when the count is a single fan and n / 2 gives
    // 0.
    const int h = n / 2 > 0 ? n / 2 : 1;
    // The outputs of the old layout are freed before those of the new one are allocated. With 6
    // fans, turning pairing on frees 1..6 and allocates 1..3; turning it off frees 1..3 and
    // allocates 1..6.
    Points(false, DB_PN(rfcd_fan_outp), rk, 1, r->old_value ? h : n);
    if (r->new_value) {
        Points(true, DB_PN(rfcd_fan_outp), rk, 1, n / 2);
        // Fewer than 4 fans make fewer than two pairs, the same limit as in the fan count action.
        if (n < 4 && Cond_get(DB_PN(rfcd_auto_rotate), rk)) Cond_put(0, DB_PN(rfcd_auto_rotate), rk);
    } else {
        Cond_put(0, DB_PN(rfcd_air_split_valve_enabl), rk);
        Points(true, DB_PN(rfcd_fan_outp), rk, 1, n);
        // Monitoring per pair makes no sense without pairs, so mode 1 falls back to one input per
        // fan. This must come before Fan_inputs below, which is given the mode read back from the
        // rack.
        if (Cond_get(DB_PN(rfcd_air_monitor_fans), rk) == 1) Cond_put(0, DB_PN(rfcd_air_monitor_fans), rk);
    }
    Fan_inputs(rk, Cond_get(DB_PN(rfcd_air_monitor_fans), rk), n, r->new_value != 0);
    return AOK;
}

int Act_rfcd_air_monitor_fans(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // Pairing is passed as true because it matters only for mode 1, which stands for one input per
    // pair: mode 1 with 8 fans gives inputs 1..4.
    Fan_inputs(rk, r->new_value, Cond_get(DB_PN(rfcd_num_of_fans), rk), true);
    return AOK;
}

// Applies what a new sensor type implies for averaging, control method and hot-gas target, then
// rebuilds the targets. The two drop-leg helpers read the new type from the rack, where it is
// already stored.
int Act_rfcd_cntl_sensor_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const int32_t t = r->new_value;
    Cond_point(false, DB_PN(rfcd_dsch_psi), rk);
    Update_dleg_temp_point(rk);
    Update_dleg_psi_point(rk);
    // Type 3 works on two averaged pressure sensors, so it sets the count to 2 and allocates
    // inputs 1..2. Any other type switches averaging off and frees the inputs of all 8 slots in
    // both kinds.
    if (t == 3) {
        Cond_put(0, DB_PN(rfcd_avg_cond_compare), rk);
        Cond_put(2, DB_PN(rfcd_avg_cond_num), rk);
        Points(true, DB_PN(rfcd_avg_cond_pres), rk, 1, 2);
    } else {
        Cond_put(0, DB_PN(rfcd_avg_cond_compare), rk);
        Cond_put(0, DB_PN(rfcd_avg_cond_num), rk);
        Points(false, DB_PN(rfcd_avg_cond_temp), rk, 1, 8);
        Points(false, DB_PN(rfcd_avg_cond_pres), rk, 1, 8);
    }
    // Fan style 2 is tied to method 1 and takes precedence; otherwise types 2 and 3 require method
    // 2. For the remaining types the method stays as it was.
    if (Cond_get(DB_PN(rfcd_fan_style), rk) == 2) Cond_put(1, DB_PN(rfcd_cntl_mthd), rk);
    else if (t == 2 || t == 3) Cond_put(2, DB_PN(rfcd_cntl_mthd), rk);
    // The hot-gas target option is kept only with a pressure type.
    if (!Pressure_type(t)) Cond_put(0, DB_PN(rfcd_enable_hotgas_target), rk);
    // Must follow the method puts above: the -1 makes the rule read the method back, and an
    // earlier call would build the table for the previous method.
    Update_cond_target_odps(rk, t, -1);
    return AOK;
}

int Act_rfcd_cntl_mthd(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // The inverter control type and the other target modes belong to method 2. Any other method
    // clears the inverter type and sets target mode 3, the same fallback used when the inverter is
    // removed.
    if (r->new_value != 2) {
        Cond_put(0, DB_PN(rfcd_inv_cntl_type), rk);
        Cond_put(3, DB_PN(rfcd_target_mode), rk);
    }
    Update_cond_target_odps(rk, -1, r->new_value);
    return AOK;
}

// Each fan style brings its own starting fan count: 1 for style 0, 6 for style 1 and 2 for style
// 2. Style 2 also fixes method 1 and drops pairing.
int Act_rfcd_fan_style(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const int32_t t = Cond_get(DB_PN(rfcd_cntl_sensor_type), rk);
    if (r->new_value == 2) {
        Cond_put(1, DB_PN(rfcd_cntl_mthd), rk);
        Cond_put(2, DB_PN(rfcd_num_of_fans), rk);
        Cond_put(0, DB_PN(rfcd_air_paired_fans), rk);
    } else if (t == 2 || t == 3) {
        Cond_put(2, DB_PN(rfcd_cntl_mthd), rk);
    }
    if (r->new_value == 0) Cond_put(1, DB_PN(rfcd_num_of_fans), rk);
    if (r->new_value == 1) Cond_put(6, DB_PN(rfcd_num_of_fans), rk);
    if (r->new_value != 1) Cond_put(0, DB_PN(rfcd_1st_stage_fan_enabl), rk);
    // Comes last because under method 1 the rule reads the fan count and pairing written above.
    // Fan style 2, for instance, ends with set points for fans 1..2.
    Update_cond_target_odps(rk, -1, -1);
    return AOK;
}

// Allocates the inverter points for the chosen control type. Type 0 has none, type 1 has the six
// points in vo, and type 2 has rfcd_kwd_cond with just bypass and run. Each case also frees what
// the other types use, so any change between them works without looking at the old value.
int Act_rfcd_inv_cntl_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const int vo[] = {DB_PN(rfcd_inv_reset), DB_PN(rfcd_inv_bypass), DB_PN(rfcd_inv_run), DB_PN(rfcd_inv_proof),
                      DB_PN(rfcd_inv_fault), DB_PN(rfcd_inv)};
    switch (r->new_value) {
    case 0:
        Cond_point(false, DB_PN(rfcd_kwd_cond), rk);
        for (int p : vo) Cond_point(false, p, rk);
        // Target mode 2 is not kept once there is no inverter control, so it changes to 3; other
        // modes are left as they are.
        if (Cond_get(DB_PN(rfcd_target_mode), rk) == 2) Cond_put(3, DB_PN(rfcd_target_mode), rk);
        break;
    case 1:
        Cond_point(false, DB_PN(rfcd_kwd_cond), rk);
        for (int p : vo) Cond_point(true, p, rk);
        break;
    case 2:
        for (int p : {DB_PN(rfcd_kwd_cond), DB_PN(rfcd_inv_bypass), DB_PN(rfcd_inv_run)}) Cond_point(true, p, rk);
        for (int p : {DB_PN(rfcd_inv_reset), DB_PN(rfcd_inv_proof), DB_PN(rfcd_inv_fault), DB_PN(rfcd_inv)}) Cond_point(false, p, rk);
        break;
    default: break;
    }
    return AOK;
}

int Act_rfcd_target_mode(Db_store_req* r) {
    // The reverse of the dependency in the inverter action: choosing target mode 1 drops the
    // inverter control type.
    if (r->changed != CHG_SAME && r->new_value == 1) Cond_put(0, DB_PN(rfcd_inv_cntl_type), Rack_cond(r));
    return AOK;
}

int Act_rfcd_mntr_dleg_temp_sp(Db_store_req* r) {
    if (r->changed != CHG_SAME) Update_dleg_temp_point(Rack_cond(r));
    return AOK;
}
int Act_rfcd_spr_sensor_type(Db_store_req* r) {
    if (r->changed != CHG_SAME) Update_dleg_psi_point(Rack_cond(r));
    return AOK;
}

int Act_rfcd_1st_stage_fan_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    Update_dleg_temp_point(rk);
    // Switching the option on moves the rack to sensor type 2 and target mode 1. Switching it off
    // sets type 1 and mode 2; it does not bring back what was selected before.
    Cond_put(r->new_value ? 2 : 1, DB_PN(rfcd_cntl_sensor_type), rk);
    Cond_put(r->new_value ? 1 : 2, DB_PN(rfcd_target_mode), rk);
    return AOK;
}

int Act_rfcd_enable_vozovidiraz(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    Cond_point(false, DB_PN(rfcd_dsch_psi), rk);
    Update_dleg_temp_point(rk);
    Update_dleg_psi_point(rk);
    // Switching on allocates rfcd_spr_valve and clears the bleed split option. Switching off frees
    // the valve and clears the options that depend on it, among them rfcd_spr_sensor_type, which
    // also counts as a user of the drop-leg pressure input.
    if (r->new_value) {
        Cond_put(0, DB_PN(rfcd_enable_bleed_split), rk);
        Cond_point(true, DB_PN(rfcd_spr_valve), rk);
    } else {
        Cond_point(false, DB_PN(rfcd_spr_valve), rk);
        Cond_put(0, DB_PN(rfcd_enable_bleed), rk);
        Cond_put(0, DB_PN(rfcd_spr_sensor_type), rk);
    }
    return AOK;
}

int Act_rfcd_enable_bleed(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_bleed_valve), Rack_cond(r));
    return AOK;
}
// Both bleed options drive the same rfcd_bleed_valve point, each from its own new value.
int Act_rfcd_enable_bleed_split(Db_store_req* r) { return Act_rfcd_enable_bleed(r); }

int Act_rfcd_auto_rotate(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    if (r->new_value)
        Cond_put(0, DB_PN(rfcd_1st_stage_fan_enabl), rk);
    else if (rk >= 1 && rk <= 12)
        Fan_rotation_pos[rk] = 1;
    return AOK;
}

int Act_rfcd_use_unique_outside_temp(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_unique_outside_temp), Rack_cond(r));
    return AOK;
}
int Act_rfcd_monitor_inlet_temp_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_inlet_temp), Rack_cond(r));
    return AOK;
}

// A new sensor count starts the averaging inputs afresh: both kinds are freed in all 8 slots, then
// sensors 1..n are set to type 0, pressure, and get pressure inputs. A count of 3 leaves pressure
// inputs 1..3 and no temperature inputs, so sensors that read temperature have to be set to type 1
// again.
int Act_rfcd_avg_cond_num(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    Points(false, DB_PN(rfcd_avg_cond_temp), rk, 1, 8);
    Points(false, DB_PN(rfcd_avg_cond_pres), rk, 1, 8);
    for (int i = 1; i <= r->new_value && i <= 8; i++) Cond_put(0, DB_PN(rfcd_avg_cond_type), rk, i);
    Points(true, DB_PN(rfcd_avg_cond_pres), rk, 1, r->new_value);
    return AOK;
}

int Act_rfcd_evap_louver_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const bool on = r->new_value != 0;
    Cond_point(on, DB_PN(rfcd_evap_louver), rk);
    Odp(on, DB_PN(rfcd_evap_louver_ci_sp), rk);
    Odp(on, DB_PN(rfcd_evap_louver_co_sp), rk);
    return AOK;
}

// Outputs and proof inputs change only by the difference: going from 2 pumps to 1 frees slot 2 of
// both and leaves slot 1 untouched. The cut-in and cut-out set points are not per pump and stay as
// long as there is at least one.
int Act_rfcd_evap_num_of_pumps(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const int o = r->old_value, n = r->new_value;
    for (int p : {DB_PN(rfcd_evap_pump_outp), DB_PN(rfcd_evap_pump_inp)}) {
        if (n > o) Points(true, p, rk, o + 1, n);
        else Points(false, p, rk, n + 1, o);
    }
    Odp(n != 0, DB_PN(rfcd_evap_pump_ci_sp), rk);
    Odp(n != 0, DB_PN(rfcd_evap_pump_co_sp), rk);
    return AOK;
}

// ---- Split valves, inverter bypass ---------------------------------------------------------------

namespace {
// A point of slot i of a rack; a table without the slot dimension holds slot 1 only.
void Slot_point(bool on, int pnum, int rk, int i) {
    const Parm_def* d = Db_parm_def(pnum);
    if (d && (i == 1 || d->ndims >= 2)) Act_point(on, pnum, rk, i);
}
void Multi_split_points(bool on, int rk, int last) {
    for (int i = 1; i <= last; i++) {
        Slot_point(on, DB_PN(rfcd_split_fan_multi), rk, i);
        Slot_point(on, DB_PN(rfcd_split_vlv_multi), rk, i);
    }
}
}  // namespace

int Act_rfcd_air_split_valve_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // Switching off returns the split method to 0 and frees both the single points and multi-valve
    // slots 1..3, since either layout may have been in use. Switching on allocates the single fan
    // and valve, and does so only for condenser style 1.
    if (r->new_value == 0) {
        Cond_put(0, DB_PN(rfcd_split_method), rk);
        Cond_point(false, DB_PN(rfcd_split_fan), rk);
        Cond_point(false, DB_PN(rfcd_split_vlv), rk);
        Multi_split_points(false, rk, 3);
    } else if (Cond_get(DB_PN(rfcd_cond_style), rk) == 1) {
        Cond_point(true, DB_PN(rfcd_split_fan), rk);
        Cond_point(true, DB_PN(rfcd_split_vlv), rk);
    }
    return AOK;
}

int Act_rfcd_split_sensor(Db_store_req* r) {
    // A nonzero split sensor rules out the split pressure override, so the override is cleared.
    if (r->changed != CHG_SAME && r->new_value) Cond_put(0, DB_PN(rfcd_air_split_psi_ovrd_enabl), Rack_cond(r));
    return AOK;
}

int Act_rfcd_clear_inv_bypass(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // The override status is kept per point, hence the index by the parameter number of
    // rfcd_inv_bypass together with the rack. Any change of the setting triggers this, whichever
    // value was written.
    Db_putval(0, DB_PN(digi_override_status), DB_PN(rfcd_inv_bypass), rk);
    Cond_put(2, DB_PN(rfcd_inv_bypass_stat), rk);
    return AOK;
}

// ---- Evaporative condenser -----------------------------------------------------------------------

namespace {
// Chooses the sump level input: digital for type 1, analog for type 0, and neither unless the rack
// has style 2 with its fill valve enabled. Both points are written each time, so a change of type
// frees the input of the old one.
void Sump_level_points(int rk) {
    const bool fill = Cond_get(DB_PN(rfcd_cond_style), rk) == 2 && Cond_get(DB_PN(rfcd_evap_fill_vlv_enabl), rk) != 0;
    const int32_t t = Cond_get(DB_PN(rfcd_evap_sump_lvl_type), rk);
    Cond_point(fill && t == 1, DB_PN(rfcd_digi_evap_sump_lvl), rk);
    Cond_point(fill && t == 0, DB_PN(rfcd_anlg_evap_sump_lvl), rk);
}
}  // namespace

int Act_rfcd_evap_dump_vlv_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    Cond_point(r->new_value != 0, DB_PN(rfcd_evap_dump_vlv), rk);
    // The schedule and freeze protection of the dump valve cannot work without the valve, so they
    // are cleared along with it.
    if (r->new_value == 0) {
        Cond_put(0, DB_PN(rfcd_evap_dump_vlv_sched_enabl), rk);
        Cond_put(0, DB_PN(rfcd_evap_dump_frzprot_enabl), rk);
    }
    return AOK;
}

int Act_rfcd_evap_fill_vlv_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Sump_level_points(Rack_cond(r));
    Cond_point(r->new_value != 0, DB_PN(rfcd_evap_fill_vlv), Rack_cond(r));
    return AOK;
}

int Act_rfcd_evap_sump_lvl_type(Db_store_req* r) {
    if (r->changed != CHG_SAME) Sump_level_points(Rack_cond(r));
    return AOK;
}

int Act_rfcd_evap_water_flow_mntr(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_digi_evap_flow), Rack_cond(r));
    return AOK;
}

int Act_rfcd_evap_sump_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    if (r->new_value) {
        // One input is allocated according to the level type: analog for 0, digital for anything
        // else. Switching the sump off frees both, so the type need not be known there, and also
        // turns off the fill valve that relies on the level.
        const bool anlg = Cond_get(DB_PN(rfcd_evap_sump_lvl_type), rk) == 0;
        Cond_point(true, anlg ? DB_PN(rfcd_anlg_evap_sump_lvl) : DB_PN(rfcd_digi_evap_sump_lvl), rk);
    } else {
        Cond_put(0, DB_PN(rfcd_evap_fill_vlv_enabl), rk);
        Cond_point(false, DB_PN(rfcd_anlg_evap_sump_lvl), rk);
        Cond_point(false, DB_PN(rfcd_digi_evap_sump_lvl), rk);
    }
    return AOK;
}

int Act_rfcd_evap_freeze_protect(Db_store_req* r) {
    // Nothing to do when freeze protection is switched on; switching it off clears the two options
    // that build on it.
    if (r->changed == CHG_SAME || r->new_value) return AOK;
    Cond_put(0, DB_PN(rfcd_evap_ovr_frzprot_hi_enabl), Rack_cond(r));
    Cond_put(0, DB_PN(rfcd_evap_dump_frzprot_enabl), Rack_cond(r));
    return AOK;
}

// The motor count is read by the condenser control only.
int Act_rfcd_evap_fan_motor_cnt(Db_store_req*) { return AOK; }

// ---- Water-cooled condenser ----------------------------------------------------------------------

int Act_rfcd_wcc_ctrl_water_supply(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // Without a controlled water supply the alternate pump, flow monitoring and cooling tower have
    // no use, so they are cleared and the alternation interval returns to its default. Switching
    // on sets none of them and allocates just pump 1 and its proof.
    if (r->new_value == 0) {
        Cond_put(0, DB_PN(rfcd_wcc_use_alt_pumps), rk);
        Db_setdefault(DB_PN(rfcd_wcc_alt_pump_interval), rk);
        Cond_put(0, DB_PN(rfcd_wcc_mntr_water_flow), rk);
        Cond_put(0, DB_PN(rfcd_wcc_ctrl_cooling_tower), rk);
    }
    Slot_point(r->new_value != 0, DB_PN(rfcd_wcc_pump_ctrl), rk, 1);
    Slot_point(r->new_value != 0, DB_PN(rfcd_wcc_pump_ctrl_proof), rk, 1);
    return AOK;
}

// Slot 2 of the pump points is the alternate pump, slot 1 being handled by the water supply
// action. Its status is cleared on both enabling and disabling, provided the status table has a
// slot dimension.
int Act_rfcd_wcc_use_alt_pumps(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    Slot_point(r->new_value != 0, DB_PN(rfcd_wcc_pump_ctrl), rk, 2);
    Slot_point(r->new_value != 0, DB_PN(rfcd_wcc_pump_ctrl_proof), rk, 2);
    const Parm_def* d = Db_parm_def(DB_PN(rfcd_evap_pump_status));
    if (d && d->ndims >= 2) Cond_put(0, DB_PN(rfcd_evap_pump_status), rk, 2);
    return AOK;
}

int Act_rfcd_wcc_mntr_water_in_temp(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_wcc_water_in_temp), Rack_cond(r));
    return AOK;
}
int Act_rfcd_wcc_mntr_water_out_temp(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_wcc_water_out_temp), Rack_cond(r));
    return AOK;
}
int Act_rfcd_wcc_mntr_water_flow(Db_store_req* r) {
    if (r->changed != CHG_SAME) Cond_point(r->new_value != 0, DB_PN(rfcd_wcc_water_flow), Rack_cond(r));
    return AOK;
}

int Act_rfcd_wcc_mntr_dsch_temp(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // rfcd_cond_temp is also the control sensor when rfcd_wcc_ctrl_snsr_type is 1. Ending the
    // monitoring then leaves the point allocated, because freeing it would take the input away
    // from the control.
    if (r->new_value)
        Cond_point(true, DB_PN(rfcd_cond_temp), rk);
    else if (Cond_get(DB_PN(rfcd_wcc_ctrl_snsr_type), rk) != 1)
        Cond_point(false, DB_PN(rfcd_cond_temp), rk);
    return AOK;
}

// Swaps the control between pressure (0) and temperature (1). The new sensor's input and target
// are allocated, the other pair is freed, and the unused target returns to its default. Any other
// value changes nothing.
int Act_rfcd_wcc_ctrl_snsr_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    if (r->new_value == 0) {
        Cond_point(true, DB_PN(rfcd_dsch_psi), rk);
        Cond_point(false, DB_PN(rfcd_cond_temp), rk);
        Db_setdefault(DB_PN(rfcd_target_temp), rk);
        Odp(false, DB_PN(rfcd_target_temp), rk);
        Odp(true, DB_PN(rfcd_target_dsch_psi_sp), rk);
    } else if (r->new_value == 1) {
        Cond_point(true, DB_PN(rfcd_cond_temp), rk);
        Cond_point(false, DB_PN(rfcd_dsch_psi), rk);
        Cond_put(0, DB_PN(rfcd_wcc_mntr_dsch_temp), rk);
        Db_setdefault(DB_PN(rfcd_target_dsch_psi_sp), rk);
        Odp(false, DB_PN(rfcd_target_dsch_psi_sp), rk);
        Odp(true, DB_PN(rfcd_target_temp), rk);
    }
    return AOK;
}

int Act_rfcd_wcc_ctrl_cooling_tower(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    const bool on = r->new_value != 0;
    if (!on) {
        Db_setdefault(DB_PN(rfcd_wcc_tower_fan_control), rk);
        Cond_put(0, DB_PN(rfcd_wcc_ctrl_tower_spray), rk);
    }
    // Comes after the resets above so that the three tower points end up freed when the tower is
    // switched off, whatever resetting the fan control did to the fan points.
    for (int p : {DB_PN(rfcd_wcc_tower_sump_temp), DB_PN(rfcd_wcc_tower_fan), DB_PN(rfcd_wcc_tower_fan_proof)}) Cond_point(on, p, rk);
    return AOK;
}

int Act_rfcd_wcc_tower_fan_control(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    // The tower fan runs either from its own output with a proof, or through the inverter. Value 0
    // frees the inverter points and allocates the fan pair; other values free the fan pair and
    // select inverter control type 1 for value 1, or type 2 for the rest.
    if (r->new_value == 0) {
        for (int p : {DB_PN(rfcd_kwd_cond), DB_PN(rfcd_inv), DB_PN(rfcd_inv_reset), DB_PN(rfcd_inv_bypass), DB_PN(rfcd_inv_run),
                      DB_PN(rfcd_inv_proof), DB_PN(rfcd_inv_fault)})
            Cond_point(false, p, rk);
        Cond_point(true, DB_PN(rfcd_wcc_tower_fan), rk);
        Cond_point(true, DB_PN(rfcd_wcc_tower_fan_proof), rk);
    } else {
        Cond_point(false, DB_PN(rfcd_wcc_tower_fan), rk);
        Cond_point(false, DB_PN(rfcd_wcc_tower_fan_proof), rk);
        Cond_put(r->new_value == 1 ? 1 : 2, DB_PN(rfcd_inv_cntl_type), rk);
    }
    return AOK;
}

int Act_rfcd_wcc_ctrl_tower_spray(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Cond_point(r->new_value != 0, DB_PN(rfcd_wcc_tower_spray), Rack_cond(r));
    Cond_point(r->new_value != 0, DB_PN(rfcd_wcc_tower_spray_proof), Rack_cond(r));
    return AOK;
}

// ---- Split method, averaging sensor type -----------------------------------------------------------

// The single split valve and fan for method 0, the multi-valve points 1..2 or 1..3 for the others.
// Leaving method 0 gives the multi-valve split set points their starting values.
int Act_rfcd_split_method(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Rack_cond(r);
    if (r->new_value == 0) {
        Multi_split_points(false, rk, 3);
        Cond_point(true, DB_PN(rfcd_split_fan), rk);
        Cond_point(true, DB_PN(rfcd_split_vlv), rk);
        return AOK;
    }
    Cond_put(0, DB_PN(rfcd_air_split_drop_fans), rk);
    Cond_point(false, DB_PN(rfcd_split_fan), rk);
    Cond_point(false, DB_PN(rfcd_split_vlv), rk);
    // Slots 1..3 are freed before the new set is allocated, so going from method 3 to a two-valve
    // method does not leave slot 3 behind.
    Multi_split_points(false, rk, 3);
    Multi_split_points(true, rk, r->new_value == 3 ? 3 : 2);
    // Starting values are written only when coming from method 0; a change between multi-valve
    // methods keeps the set points already in the rack. The split sensor decides which family is
    // filled: 52, 42, 32 with a differential of 4 for sensor 0, otherwise 80, 60, 40 with a
    // deadband of 10.
    if (r->old_value == 0) {
        if (Cond_get(DB_PN(rfcd_split_sensor), rk) == 0) {
            const double temps[3] = {52.0, 42.0, 32.0};
            for (int i = 1; i <= 3; i++) Db_putfval(temps[i - 1], DB_PN(rfcd_multi_split_temp), rk, i);
            Db_putfval(4.0, DB_PN(rfcd_air_split_amb_diffl_sp), rk);
        } else {
            const double psi[3] = {80.0, 60.0, 40.0};
            for (int i = 1; i <= 3; i++) Db_putfval(psi[i - 1], DB_PN(rfcd_multi_split_psi), rk, i);
            Db_putfval(10.0, DB_PN(rfcd_split_psi_deadband), rk);
        }
    }
    return AOK;
}

// An averaging sensor reads temperature (1) or pressure (0): its input of that kind is allocated
// and the other freed.
int Act_rfcd_avg_cond_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // The sensor number comes from the written element, so this touches one slot and leaves the
    // other averaging sensors as they are.
    const int rk = Rack_cond(r), i = r->dimlist[DK_CNDAV];
    const bool temp = r->new_value == 1;
    Cond_point(temp, DB_PN(rfcd_avg_cond_temp), rk, i);
    Cond_point(!temp, DB_PN(rfcd_avg_cond_pres), rk, i);
    return AOK;
}
