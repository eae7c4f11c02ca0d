// ACT-GENERIC.cpp -- write actions of the point-assignment parameters: when an assignment
// changes, the point it now holds is told what it serves (its digital or analog type), networked
// controllers get a back-reference to their object, and a removed generic controller releases its
// device file.
//
// Every action follows the write-action contract: it runs after the element was stored, sees the
// change state, the old and new value and the element's indexes in the request's Dimlist, writes
// related parameters with local puts (results ignored) and accepts (returns AOK).
#include "Database/DB.h"

namespace {

// Common opening: nothing to do for an unchanged element or a removed assignment.
inline bool Skip(const Db_store_req* r) { return r->changed == CHG_SAME || r->new_value == 0; }

// Writes attribute `attr` of the point held by the request's element: the assignment parameter's
// number selects the point through its own indexes (DIMLIST with the request's Dimlist; a
// parameter without dimensions consumes no further words).
inline void Put_point_attr(int attr, const Db_store_req* r, int32_t value) {
    // The request's own parameter number stands where a direct put has its indexes, so the value
    // lands on the point the assignment refers to, not on the assignment. This relies on the
    // element being stored already: the lookup then finds the new point. For an element changed
    // from 0 to 57, the attribute is written on point 57.
    Db_putval(value, attr, r->pnum, DIMLIST, r->dimlist);
}

// Family A: the digital point's type.
int Set_digi_type(Db_store_req* r, int32_t type) {
    // The guard must come before the put, because a removed assignment (new value 0) holds no
    // point to write to. The point that was held before is not touched, so it keeps the type it
    // was last given.
    if (Skip(r)) return AOK;
    // Only the digital attribute is written, and it is overwritten without looking at its present
    // value. If one point is assigned through two actions of this family, the type written last
    // stands.
    Put_point_attr(DB_PN(digi_value_type), r, type);
    return AOK;
}

// Family B: the analog point's type.
int Set_anlg_type(Db_store_req* r, int32_t type) {
    // The guard is the same as in the digital variant: re-storing the same point does not write
    // the type again, so a type altered elsewhere stays as it is until the assignment really
    // changes.
    if (Skip(r)) return AOK;
    // The digital and analog types are separate attributes with separate codes. Code 11 written
    // here is a humidity sensor, while 11 written by Set_digi_type is a "Voltage" input.
    Put_point_attr(DB_PN(anlg_value_type), r, type);
    return AOK;
}

// Family E: the common opening and nothing else.
int Accept(Db_store_req* r) {
    (void)Skip(r);
    // The outcome of Skip has no influence: changed, unchanged and removed assignments all get the
    // same answer, and nothing is written.
    return AOK;
}

// Family C: the networked controller's back-reference to its object (the Dimlist entry of kind).
int Set_octl_backref(Db_store_req* r, int attr, int kind) {
    // On removal nothing is written, so the controller that was held before keeps its
    // back-reference. Only the controller that is newly held is updated.
    if (Skip(r)) return AOK;
    // The value comes from the request's indexes, not from its old or new value: with kind DK_AH
    // and 3 in that Dimlist entry, the controller just assigned gets 3 in attr. The kind must
    // therefore be one that the assignment parameter is indexed by, otherwise the entry does not
    // describe the object.
    Put_point_attr(attr, r, r->dimlist[kind]);
    return AOK;
}

// Family D: a removed generic controller releases its device-file slot.
int Release_device_file(Db_store_req* r) {
    // Skip is not used here because it also returns for a new value of 0, which is the very case
    // this action exists for.
    if (r->changed == CHG_SAME) return AOK;
    // The assignment is already empty at this stage, so the controller can't be reached through
    // the request's parameter and is addressed by its old number instead. A change from 120 to 0
    // clears the file index of point 120. Changes from 0 to 135 or from 120 to 135 write nothing,
    // and the test for a positive old value keeps out elements that held no point.
    if (r->new_value == 0 && r->old_value > 0) Db_putval(0, DB_PN(octl_generic_file_idx), BPINDEX, r->old_value);
    return AOK;
}

// Energy-meter inputs: the point's type, then a fresh sample history of the meter.
int Emon_input(Db_store_req* r, int32_t type, bool pulse) {
    // An emptied input returns here too, so removing the assignment leaves the meter's sample
    // history and peak as they were. They are reset when a new point is assigned.
    if (Skip(r)) return AOK;
    Put_point_attr(DB_PN(anlg_value_type), r, type);
    // This parameter belongs to the meter, not to the input point, so it is addressed directly
    // with the request's Dimlist and not through r->pnum.
    Db_putval(65537, DB_PN(emon_last_sample), DIMLIST, r->dimlist);
    // Only the meter's index is taken from the Dimlist and ALL covers the remaining dimension, so
    // the whole history of this one meter is cleared and other meters keep theirs.
    Db_putval(0, DB_PN(emon_samples), r->dimlist[DK_EM], ALL);
    // The test sits after the resets so that a pulse meter of kind 6 still gets its type and an
    // empty history, and only the peak write is left out. For a non-pulse input the short-circuit
    // means the kind is not even read.
    if (pulse && Db_getval(DB_PN(emon_is_an_emon), DIMLIST, r->dimlist) == 6) return AOK;
    // The peak is an attribute of the meter's networked controller, not of the input point. The
    // put therefore goes through emon_addr, where Put_point_attr would go through the request's
    // own parameter.
    Db_putval(0, DB_PN(octl_emon_peak_kw), DB_PN(emon_addr), DIMLIST, r->dimlist);
    return AOK;
}

}  // namespace

// ---- Family A: digital point type ------------------------------------------------------------

// "Voltage" inputs (11)
int Act_rfct_mon_defr_oi(Db_store_req* r) { return Set_digi_type(r, 11); }
// A worked case for the whole family: an element going from 0 to 57 sets the digital type of point
// 57 to 11, storing 57 again does nothing, and clearing the element leaves point 57 at 11.
int Act_rfct_clean_oi(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfct_mon_digi_oi(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_refr_case_lights_on(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_refr_case_lights_off(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcp_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcp_inv_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcp_inv_fault(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcp_oil_mntr(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfct_box_door(Db_store_req* r) { return Set_digi_type(r, 11); }
// The relay counterpart, Act_rfct_dual_temp_ro, writes 13 to the same attribute, so the input and
// the relay need different points to keep both types.
int Act_rfct_dual_temp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfct_digi_defr_term(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_fan_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_inv_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_inv_fault(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfct_shutdown_circ(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_evap_pump_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_digi_evap_sump_lvl(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_digi_evap_flow(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfsu_liq_lvl_digi_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfhr_global_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfrk_phloss(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfsg_phloss(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_wcc_tower_spray_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_wcc_pump_ctrl_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_wcc_tower_fan_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfcd_wcc_water_flow(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfrk_digi_shutdown(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rfsg_digi_night_setbk(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rffn_fan_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rffn_inv_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_rffn_inv_fault(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_dlim_coupling_switch(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_dlim_emergency_switch(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvac_mntr_smoke(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvac_mntr_phloss_real_point(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvac_mntr_fire(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvac_nsetbk_override(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvac_mntr_digi_input(Db_store_req* r) { return Set_digi_type(r, 11); }
// Proof, fault and status inputs differ only in the parameter they are attached to. The request
// carries that parameter's number, which is why one shared body can serve them all.
int Act_hvfn_inv_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvfn_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvfn_inv_fault(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvcl_cool_stages_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvcl_frzprot_stat(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvfn_lo_speed_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvfn_hi_speed_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvht_htrm_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvdh_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvdh_desiccant_fault(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvdh_compressor_fault(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvht_aux_heat_inp(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_lite_switch_override(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_lite_burglar_override(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_lite_fire_override(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_lite_shutdown_input(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_lite_zone_share_shtdwn_input(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_glob_leak_sys_error(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_glob_oab_enable_oi(Db_store_req* r) { return Set_digi_type(r, 11); }
int Act_hvdm_outside_damper_proof(Db_store_req* r) { return Set_digi_type(r, 11); }
// Normally open relays (13)
int Act_rfct_leak_horn_relay(Db_store_req* r) { return Set_digi_type(r, 13); }
// The code says how the relay is wired: 13 here and 14 in the next group go to the same attribute,
// so moving an action between the groups changes the type its points receive.
int Act_rfct_leak_strobe_relay(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rfcd_spr_valve(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rfcd_bleed_valve(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rfct_pump_out_valve(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rfct_equalize_valve(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rfct_dual_temp_ro(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_hvac_cond_out(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_hvfn_lo_speed(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_hvfn_hi_speed(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_glob_leak_alarm_relay(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_glob_leak_shunt_relay(Db_store_req* r) { return Set_digi_type(r, 13); }
// Normally closed relays (14)
int Act_rfsg_despht_relay(Db_store_req* r) { return Set_digi_type(r, 14); }
// Changing a code in this list does not reach points that are already assigned. They keep the
// stored type until their assignment changes, because an unchanged element is skipped.
int Act_rfcp_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_unld(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_inv_reset(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_inv_bypass(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_oil_pump(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_oil_fan(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_oil_htr(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_oil_reset(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfct_defr_term(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfct_temp_cntl(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfct_fan_cntl(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfct_defr(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfct_antisweat(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfct_defr_mast_hot_gas_vlv(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_fan_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_inv_reset(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_inv_bypass(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_split_fan(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_split_vlv(Db_store_req* r) { return Set_digi_type(r, 14); }
// The multi variant needs no code of its own: the Dimlist is passed on whole, and the parameter
// takes as many indexes from it as it has dimensions.
int Act_rfcd_split_fan_multi(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_split_vlv_multi(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_evap_louver(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_evap_pump_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_evap_dump_vlv(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_evap_fill_vlv(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfsc_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfsu_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfhr_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_inv_run(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_wcc_tower_fan(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_wcc_tower_spray(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcd_wcc_pump_ctrl(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rffn_fan_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rffn_inv_reset(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rffn_inv_bypass(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rffn_inv_run(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvfn_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvfn_inv_bypass(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvfn_inv_reset(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvfn_inv_run(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvcl_cool_stages_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvht_htrm_stages(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvht_aux_heat_stages(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvdh_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvdh_staging_outp(Db_store_req* r) { return Set_digi_type(r, 14); }
// The outside damper is served by several actions with different types: this relay gets digital
// 14, its proof input digital 11, the variable output analog 91 and that output's proof analog 29.
int Act_hvdm_outside_damper(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_hvht_gas_valve(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_lite_zone_relays(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_rfcp_bitzer_reset(Db_store_req* r) { return Set_digi_type(r, 14); }
// ---- Family B: analog point type -------------------------------------------------------------

// Temperature sensors (1)
int Act_rfsg_despht_in(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfsg_despht_out(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfsg_despht_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfsg_hot_gas_return(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcp_dsch_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcp_oil_fan_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcp_oil_sump_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfct_case_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
// The analog termination sensor sets the analog type to 1, whereas Act_rfct_digi_defr_term sets
// the digital type to 11. The two write different attributes and cannot overwrite each other.
int Act_rfct_anlg_defr_term(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_inlet_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_dleg_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_unique_outside_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_cond_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_avg_cond_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfsc_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfsg_current_sctn_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfhr_water_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfct_dry_bulb_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_wcc_tower_sump_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_wcc_water_in_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rfcd_wcc_water_out_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rffn_exha_rm_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_rtc_target_adjust_pot(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvac_discharge_air_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvac_entering_air_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvac_return_air_snsr(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvac_supply_air_snsr(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvac_zone_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvcl_coil_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvcl_liq_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_hvdm_mixed_air_snsr(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_glob_outside_air_temp(Db_store_req* r) { return Set_anlg_type(r, 1); }
// Pressure transducers and the other sensors
int Act_rfsg_sctn_psi(Db_store_req* r) { return Set_anlg_type(r, 5); }
int Act_rfcp_oil_psi(Db_store_req* r) { return Set_anlg_type(r, 5); }
// Discharge-side pressures get 6, while the suction and oil pressures above get 5. The code has to
// match the transducer group and not merely the fact that a pressure is measured.
int Act_rfcd_dsch_psi(Db_store_req* r) { return Set_anlg_type(r, 6); }
int Act_rfcd_dleg_psi(Db_store_req* r) { return Set_anlg_type(r, 6); }
int Act_rfcd_avg_cond_pres(Db_store_req* r) { return Set_anlg_type(r, 6); }
int Act_hvdh_outside_dewpoint(Db_store_req* r) { return Set_anlg_type(r, 9); }
int Act_glob_dewpoint_sensor(Db_store_req* r) { return Set_anlg_type(r, 9); }
int Act_rfcd_anlg_evap_sump_lvl(Db_store_req* r) { return Set_anlg_type(r, 10); }
int Act_rfcd_anlg_evap_flow(Db_store_req* r) { return Set_anlg_type(r, 10); }
int Act_hvac_discharge_air_hum(Db_store_req* r) { return Set_anlg_type(r, 11); }
int Act_hvac_entering_air_hum(Db_store_req* r) { return Set_anlg_type(r, 11); }
int Act_glob_inside_humidity(Db_store_req* r) { return Set_anlg_type(r, 11); }
int Act_hvdh_outside_humidity(Db_store_req* r) { return Set_anlg_type(r, 12); }
// The three photo sensor places have their own codes: 13 outside, 14 inside or shared, and 15
// skylight. Here 13 and 14 are analog codes and have nothing to do with the relay codes of the
// digital family.
int Act_lite_outside_photo(Db_store_req* r) { return Set_anlg_type(r, 13); }
int Act_lite_shared_photo(Db_store_req* r) { return Set_anlg_type(r, 14); }
int Act_lite_inside_photo(Db_store_req* r) { return Set_anlg_type(r, 14); }
int Act_lite_skylight_photo(Db_store_req* r) { return Set_anlg_type(r, 15); }
int Act_glob_leak_yoko_zone(Db_store_req* r) { return Set_anlg_type(r, 16); }
int Act_glob_leak_yoko_ppm(Db_store_req* r) { return Set_anlg_type(r, 17); }
int Act_rfcp_ct(Db_store_req* r) { return Set_anlg_type(r, 23); }
int Act_rfsu_liq_lvl_anlg_inp(Db_store_req* r) { return Set_anlg_type(r, 27); }
int Act_rfct_door_position(Db_store_req* r) { return Set_anlg_type(r, 27); }
int Act_hvac_outside_damper(Db_store_req* r) { return Set_anlg_type(r, 29); }
int Act_hvdm_outside_damper_vo_proof(Db_store_req* r) { return Set_anlg_type(r, 29); }
int Act_lite_dimmer_feedbk(Db_store_req* r) { return Set_anlg_type(r, 29); }
// The vessel pressure has a code of its own, 44, and shares neither 5 nor 6 with the other
// pressure inputs.
int Act_rfsu_vessel_psi(Db_store_req* r) { return Set_anlg_type(r, 44); }
int Act_hvdm_inside_co2(Db_store_req* r) { return Set_anlg_type(r, 64); }
int Act_hvdm_outside_co2(Db_store_req* r) { return Set_anlg_type(r, 64); }
// Outputs
int Act_rfcd_inv(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_rfcp_inv_speed(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_rfct_anlg_antisweat(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_rfcd_wcc_temp_valve(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_hvac_bypass_damper(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_hvfn_inv_speed(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_hvdm_outside_damper_vo(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_hvht_gas_valve_vo(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_lite_dimmer(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_rffn_inv(Db_store_req* r) { return Set_anlg_type(r, 91); }
// This is the one output in the group that gets 94 and not 91, so it can't be folded in with the
// others.
int Act_rfct_temp_cntl_vo(Db_store_req* r) { return Set_anlg_type(r, 94); }
// Leak detector: the sensor type follows the detector's type.
int Act_glob_leak_detect(Db_store_req* r) {
    // The guard is repeated here, ahead of the read, because the type has to be looked up before
    // anything can be written; an unchanged or removed detector costs no database access.
    if (Skip(r)) return AOK;
    // The detector's type is read with the same Dimlist as the assignment, so both must be indexed
    // alike. It is read only when the assignment changes: a later change of the detector's type
    // does not pass through this action.
    const int32_t t = Db_getval(DB_PN(glob_leak_type), DIMLIST, r->dimlist);
    // Type 2 gives 26 and type 3 gives 42. Every other value, including 0, falls back to 25, so a
    // detector type added later gets 25 until it has a case here.
    Put_point_attr(DB_PN(anlg_value_type), r, t == 2 ? 26 : t == 3 ? 42 : 25);
    return AOK;
}

// With pulse false, the peak is cleared whatever kind the meter is.
int Act_emon_zoz_kw_input(Db_store_req* r) { return Emon_input(r, 43, false); }
// With pulse true, a meter whose emon_is_an_emon reads 6 keeps its controller's peak value.
int Act_emon_pulse_input(Db_store_req* r) { return Emon_input(r, 24, true); }

// ---- Family C: back-references of networked controllers --------------------------------------
int Act_hvcr_addr(Db_store_req* r) { return Set_octl_backref(r, DB_PN(hvcr_ah_num), DK_AH); }
// The object kind is the same as for Act_hvcr_addr but the attribute differs, since each
// controller type keeps the number of its object in its own parameter.
int Act_hvac_ct_addr(Db_store_req* r) { return Set_octl_backref(r, DB_PN(hvac_ct_ah_num), DK_AH); }
// Act_emgn_addr writes this same attribute for generic controllers, so a change to how the
// back-reference is stored has to be made in both.
int Act_emon_addr(Db_store_req* r) { return Set_octl_backref(r, DB_PN(emon_octl_to_emon), DK_EM); }

// ---- Family D: device files of generic controllers -------------------------------------------
int Act_rfgn_addr(Db_store_req* r) { return Release_device_file(r); }
int Act_rfgn_pack(Db_store_req* r) { return Release_device_file(r); }
int Act_hvgn_addr(Db_store_req* r) { return Release_device_file(r); }
int Act_rfgn_drive(Db_store_req* r) { return Release_device_file(r); }
// Combines families C and D: an assigned controller learns its meter, a removed one gives up its
// device file. For meter 2, a change from 0 to 140 writes 2 to the back-reference of point 140,
// and a change from 140 to 0 clears the file index of point 140.
int Act_emgn_addr(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // Removal has to be split off before the back-reference call, because Set_octl_backref returns
    // without doing anything for a new value of 0 and the device file would stay allocated.
    if (r->new_value == 0) return Release_device_file(r);
    return Set_octl_backref(r, DB_PN(emon_octl_to_emon), DK_EM);
}

// ---- Family E: accepted without side effect --------------------------------------------------
// Lighting panels, breaker panels, compressor and drive controllers, case controllers: the
// assignment itself is all there is.
int Act_accept_assignment(Db_store_req* r) { return Accept(r); }
// ---- Single actions --------------------------------------------------------------------------
// A changed communication type removes the address of the meter's networked controller (its own
// point-number action then runs).
int Act_emon_wnp_comm_type(Db_store_req* r) {
    // Skip would be wrong here: the new value is a communication type and not a point, so a change
    // to 0 has to remove the address like any other change.
    if (r->changed == CHG_SAME) return AOK;
    // The put goes through emon_addr to the controller it holds, so the address is checked first
    // and a meter without a controller is left alone.
    if (Db_getval(DB_PN(emon_addr), DIMLIST, r->dimlist) != 0) Db_putval(0, 0, DB_PN(emon_addr), DIMLIST, r->dimlist);
    return AOK;
}

// Switching a circuit between single and multiple evaporators releases its generic controllers
// and allocates one anew.
int Act_rfgn_is_multi_evap(Db_store_req* r) {
    // Only the change matters, not its direction. The new value is not examined, because 0 is a
    // legitimate setting of this switch and must trigger the same rebuild.
    if (r->changed == CHG_SAME) return AOK;
    // Despite its name, cnt holds the parameter number of the count and not the count itself.
    const int cnt = DB_PN(rfgn_num_of_gn_in_circ);
    // The 0 must be written before the 1. With a count of 1 already stored, writing 1 alone would
    // be no change, and an action that opens with a CHG_SAME test, as those here do, would ignore
    // it. Passing through 0 turns 1 into 0 and then 1, and a count of 3 into 0 and then 1.
    Db_putval(0, cnt, DIMLIST, r->dimlist);
    Db_putval(1, cnt, DIMLIST, r->dimlist);
    return AOK;
}

// ---- Site inputs and outputs: the point's type -------------------------------------------------

int Act_mis_oi(Db_store_req* r) { return Set_digi_type(r, 11); }
// Site relays get the normally closed code 14, while the alarm and rail heat relays below get the
// normally open code 13.
int Act_mis_ro(Db_store_req* r) { return Set_digi_type(r, 14); }
int Act_mis_si(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_mis_vo(Db_store_req* r) { return Set_anlg_type(r, 91); }
int Act_movr_oi_index(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_glob_alarm_relay(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rail_heat_relay(Db_store_req* r) { return Set_digi_type(r, 13); }
int Act_rail_dewpoint(Db_store_req* r) { return Set_anlg_type(r, 9); }
int Act_rail_humidity(Db_store_req* r) { return Set_anlg_type(r, 11); }
int Act_rail_temperature(Db_store_req* r) { return Set_anlg_type(r, 1); }
// The generic controller's sensor input gets the temperature code 1 whatever is connected to it;
// the controller's own configuration is not consulted.
int Act_octl_generic_si_bdpt(Db_store_req* r) { return Set_anlg_type(r, 1); }
int Act_octl_generic_oi_bdpt(Db_store_req* r) { return Set_digi_type(r, 11); }

// Networked thermostats, rooftop controllers and energy meters: the object is held by the
// object's own address parameter; these back-references keep nothing else in step.
int Act_hvac_ct_ah_num(Db_store_req* r) { return Accept(r); }
int Act_hvcr_ah_num(Db_store_req* r) { return Accept(r); }
// Act_emon_addr and Act_emgn_addr fill this parameter through Set_octl_backref. Accepting without
// a write keeps the flow one-way, from address to back-reference; writing the address from here
// would make the two parameters drive each other.
int Act_emon_octl_to_emon(Db_store_req* r) { return Accept(r); }
