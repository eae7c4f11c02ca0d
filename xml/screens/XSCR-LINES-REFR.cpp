// Lines of the suction group, compressor, heat reclaim and rail heat screens: the suction group's own
// settings (the Suction tab of the refrigeration configuration), its compressors with the pack's oil
// equipment, discharge safeties, inverter, step patterns, desuperheat, evaporator valve shutdown and
// external shutdown (the Compressors tab and the suction group's Settings), its status, the heat
// reclaim stages of the rack, and the rail heat controller with its relays. Each line reads and writes
// one element of the object the request's context chose; the row layout is the one of
// XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <array>
#include <iterator>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-LINES-REFR.h"

namespace {
using namespace scr_refr;
constexpr int Compressors = 2, Unloaders = 4, Reclaim_stages = 4, Rail_relays = 30, Status_compressors = 3;

// ---- The suction group's own settings (26) -------------------------------------------------------------
// Its name, the suction pressure it holds with its safety cutout, the floating suction target, the
// neutral zone, the suction temperature it monitors and its night setback.
constexpr Menu_line suction_lines[] = {
    value(FPH_Name, 0, 0, 0, rfsg_edited_name, SI_NONE, 0),
    value(FPH_Control_Sensor, 6, 0, 0, rfsg_cntl_sensor_type, SI_NONE, 0),
    value(FPH_Setpoint, 7, Unit_psi, 0, rfsg_target_psi, SI_NONE, 0),
    value(FPH_Cutout, 7, Unit_psi, 0, rfsg_psi_target_co_sp, SI_NONE, 0),
    value(FPH_Float_based_on, 4, 0, 0, rfsg_float_on_type, SI_NONE, 0, 1),
    // The point the float follows: its board point (types 1 and 3) or its address (type 2).
    {FPH_Float_based_on, 0, 6, 0, 0, rfsg_float_on_bdpt, 0, 0, SI_Sg_float_type_not_0_or_4, LB_Label_float_on_point,
     VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration},
    value(FPH_Temperature, 7, Unit_temp, 0, rfsg_temp_target, SI_Sg_float_type_not_0_or_4, 1),
    value(FPH_Range, 7, Unit_temp_diff, 0, rfsg_temp_range, SI_Sg_float_type_not_0_or_4, 1),
    value(FPH_Floating_Target, 7, Unit_temp, 0, rfsg_target_case_temp_sp, SI_Sg_float_type_not_0_or_4, 1),
    value(FPH_P3459, 7, Unit_psi, 0, rfsg_max_psi_variance, SI_Sg_float_on_set, 1),
    flag(FPH_P3460, rfsg_allow_negative_float, SI_Sg_float_on_set, 1),
    value(FPH_Delay, 6, Unit_minutes, 0, rfsg_post_defrost_delay, SI_Sg_float_type_1_2_or_4, 1),
    flag(FPH_Neutral_Zone, rfsg_use_neutral_zone, SI_NONE, 0),
    value(FPH_Range, 7, Unit_psi, 0, rfsg_neutral_zone_psi, SI_Sg_neutral_zone_line_on, 1),
    value(FPH_Plus_Zone, 6, Unit_seconds, 0, rfsg_plus_zone_secs, SI_Sg_neutral_zone_line_on, 1),
    value(FPH_Minus_Zone, 6, Unit_seconds, 0, rfsg_minus_zone_secs, SI_Sg_neutral_zone_line_on, 1),
    flag(FPH_P3313, rfsg_mntr_sctn_temp_enabl, SI_NONE, 0),
    value(FPH_P0273, 4, 0, LIS_NO_YES, rfsg_superheat_display, SI_Sg_suction_temp_monitored, 1),
    flag(FPH_Night_Setback, rfsg_night_setbk_enabl, SI_NONE, 0),
    value(FPH_Night_setback_offset, 7, Unit_temp_diff, 0, rfsg_sched_setbk_offset_sp, SI_Sg_night_setback_set, 1),
    value(FPH_On, 9, 0, 0, rfsg_sched_setbk_on_time, SI_Sg_night_setback_set, 1),
    value(FPH_Off, 9, 0, 0, rfsg_sched_setbk_off_time, SI_Sg_night_setback_set, 1),
    value(FPH_Days, 11, 0, 0, rfsg_sched_setbk_days, SI_Sg_night_setback_set, 1, 0, 0, 7),
    value(FPH_Holidays, 11, 0, 0, rfsg_sched_setbk_hdays, SI_Sg_night_setback_set, 1, 0, 0, 8),
    flag(FPH_P3461, rfsg_night_setbk_digi_enabl, SI_Sg_night_setback_set, 1),
    value(FPH_P3462, 7, Unit_temp_diff, 0, rfsg_digi_setbk_offset_sp, SI_Sg_digital_setback_on, 2),
};
static_assert(std::size(suction_lines) == 26, "the Suction tab has 26 lines");

// ---- The compressors of the suction group (94) ----------------------------------------------------------
constexpr auto compressor_lines() {
  Lines<94> l;
  l.add(value(FPH_P3314, 6, 0, 0, rfcp_num_of_comp, SI_NONE, 0, 1));
  l.add(value(FPH_Type, 4, 0, 0, rfcp_type, SI_NONE, 0, 1));
  l.add(value(FPH_P3315, 4, 0, LIS_COMPRESSOR_PROOF, rfcp_proof_type, SI_NONE, 0, 1));
  l.add(flag(FPH_P3948, rfcp_rotate_comp_enabl, SI_Cp_rotation_allowed, 0));
  l.add(flag(FPH_P3968, rfsg_low_side, SI_NONE, 0));
  // Step patterns chosen by hand, up to the largest pattern.
  l.add(flag(FPH_Manual_Patterns, refr_manual_patterns, SI_NONE, 0));
  l.add(value(FPH_P2520, 6, 0, 0, rfcp_max_pattern2, SI_Sg_manual_patterns_set, 1));
  // Oil monitoring of the compressors and the rack's oil pump, fan and heater.
  l.add(flag(FPH_P3316, rfcp_oil_mntr_enabl, SI_NONE, 0));
  l.add(value(FPH_P3478, 6, 0, 0, rfcp_oil_mntr_digi_inp_enabl, SI_Cp_oil_monitor_set, 1, 1));
  l.add(flag(FPH_Lockout, rfcp_lockout_on_oil_fail_enabl, SI_Cp_oil_lockout_line_on, 1));
  l.add(flag(FPH_Oil_Pump, rfcp_oil_pump_cntl_enabl, SI_NONE, 0));
  l.add(value(FPH_Oil_Pump_Cutin, 7, Unit_psi, 0, rfcp_oil_pump_ci_sp, SI_NONE, 1));
  l.add(value(FPH_Oil_Pump_Cutout, 7, Unit_psi, 0, rfcp_oil_pump_co_sp, SI_NONE, 1));
  l.add(flag(FPH_Oil_Fan, rfcp_oil_fan_cntl_enabl, SI_NONE, 0));
  l.add(value(FPH_Oil_Fan_Cutin, 7, Unit_temp, 0, rfcp_oil_fan_ci_sp, SI_NONE, 1));
  l.add(value(FPH_Oil_Fan_Cutout, 7, Unit_temp, 0, rfcp_oil_fan_co_sp, SI_NONE, 1));
  l.add(flag(FPH_Oil_Heater, rfcp_oil_htr_cntl_enabl, SI_NONE, 0));
  l.add(value(FPH_Oil_Heater_Cutin, 7, Unit_temp, 0, rfcp_oil_htr_ci_sp, SI_NONE, 1));
  l.add(value(FPH_Oil_Heater_Cutout, 7, Unit_temp, 0, rfcp_oil_htr_co_sp, SI_NONE, 1));
  // The rack's discharge pressure safety (not on the low side of a two-stage rack).
  l.add(flag(FPH_Discharge, rfcp_dsch_psi_sfty_enabl, SI_Sg_not_low_side, 0));
  l.add(value(FPH_Cutout, 7, Unit_psi, 0, rfcp_dsch_psi_co_sp, SI_Cp_disch_psi_cutout_on, 1));
  l.add(value(FPH_Cutin, 7, Unit_psi, 0, rfcp_dsch_psi_ci_sp, SI_Cp_disch_psi_cutout_on, 1));
  l.add(flag(FPH_Unloader, rfcp_unld_before_co_enabl, SI_Cp_unload_before_cutout_on, 1));
  l.add(value(FPH_Discharge_temp, 7, Unit_temp, 0, rfcp_mntr_indv_dsch_temp, SI_NONE, 0));
  // The inverter of the first compressor: its speeds, running proof and resets.
  l.add(heading(FPH_Fan_Inverter, SI_Cp_first_inverter_set, 0));
  l.add(value(FPH_Formula_Minimum, 7, Unit_percent, 0, rfcp_sctn_min_speed, SI_Cp_first_inverter_set, 1));
  l.add(value(FPH_Formula_Maximum, 7, Unit_percent, 0, rfcp_sctn_max_speed, SI_Cp_first_inverter_set, 1));
  l.add(value(FPH_Start, 6, Unit_percent, 0, rfcp_sctn_start_speed, SI_Cp_first_inverter_set, 1));
  l.add(value(FPH_RPM, 6, 0, 0, rfcp_rpm_at_max, SI_Cp_first_inverter_set, 1, 0, 1));
  l.add(value(FPH_Hi_Invert_resets, 6, 0, 0, rfcp_max_times_to_reset_inv, SI_Cp_first_inverter_set, 1));
  l.add(value(FPH_P0189, 6, Unit_seconds, 0, rfcp_inv_proof_delay, SI_Cp_first_inverter_set, 1, 0, 1));
  l.add(value(FPH_P0190, 6, Unit_seconds, 0, rfcp_inv_reset_delay, SI_Cp_first_inverter_set, 1, 0, 1));
  l.add(flag(FPH_P2521, rfsg_inv_rampup_enable, SI_NONE, 0));
  l.add(value(FPH_Range, 7, Unit_temp_diff, 0, rfsg_inv_rampup_diff, SI_NONE, 1));
  l.add(value(FPH_Delay, 6, Unit_minutes, 0, rfsg_inv_rampup_delay, SI_NONE, 1));
  l.add(flag(FPH_P1369, rfsg_min_running_time_enabl, SI_NONE, 0));
  l.add(value(FPH_Duration, 6, 0, 0, rfsg_min_running_time, SI_NONE, 1));
  l.add(value(FPH_P0065, 6, 0, 0, rfsg_total_cycle_time, SI_NONE, 1));
  // Desuperheat: controlled on one of its sensors, or only monitored on a single-stage rack.
  l.add(flag(FPH_Desuperheat, rfsg_control_despht, SI_NONE, 0));
  l.add(value(FPH_Sensor, 6, 0, 0, rfsg_despht_sensor, SI_Sg_desuperheat_control_set, 1));
  l.add(value(FPH_Setpoint, 7, Unit_temp, 0, rfsg_despht_sp, SI_Sg_desuperheat_control_set, 1));
  l.add(value(FPH_Range, 7, Unit_temp, 0, rfsg_despht_range_sp, SI_Sg_desuperheat_control_set, 1));
  l.add(value(FPH_Desuperheat, 7, Unit_temp, 0, rfsg_monitor_despht_temp, SI_Rk_single_stage, 0));
  // Closing the evaporator valves while the rack is shut down (when a circuit can close its valve).
  l.add(heading(FPH_P3854, SI_Sg_evap_valves_closable, 0));
  l.add(flag(FPH_P3855, rfsg_close_evaps_on_shutdown, SI_Sg_evap_valves_closable, 1));
  l.add(value(FPH_Setpoint, 7, Unit_temp, 0, rfsg_close_evaps_setpoint, SI_Sg_close_evaps_set, 2));
  l.add(value(FPH_Delay, 6, Unit_seconds, 0, rfsg_close_evaps_delay, SI_Sg_close_evaps_set, 2));
  l.add(value(FPH_Unit_Address, 6, 0, 0, rfsg_close_evaps_address, SI_Sg_close_evaps_set, 2));
  // Shutdown ordered by a suction group of another unit.
  l.add(flag(FPH_External_Shutdown, refr_pack_shutdown_external, SI_NONE, 0));
  l.add(value(FPH_Unit_Address, 6, 0, 0, refr_pack_shutdown_vq74_addr, SI_Sg_pack_shutdown_external_set, 1));
  l.add(value(FPH_Suction, 6, 0, 0, refr_pack_shutdown_vq74_sg, SI_Sg_pack_shutdown_external_set, 1));
  // Each compressor: its size (the heading of its lines), unloaders, proof relay, inverter, discharge
  // temperature stops, oil safety and low suction pressure cutout.
  l.add(heading(FPH_Compressors, SI_NONE, 0));
  for (uint16_t c = 1; c <= Compressors; ++c) {
    l.add({FPH_Compressor_X_size, 0, 7, 0, 0, rfcp_btus, 0, c, SI_Cp_count_covers_row, LB_Label_compressor,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
    l.add(value(FPH_Unloader, 6, 0, 0, rfcp_num_of_unld, SI_Cp_count_covers_row, 2, 1, c));
    for (uint16_t u = 1; u <= Unloaders; ++u)
      l.add({FPH_P3849, 0, 6, Unit_percent, 0, rfcp_unld_pct, c, u, SI_Cp_unloaders_cover_row,
             LB_Label_phrase_number, VF_Line_unloader_capacity, EF_Line_put_unloader_capacity, IT_NONE, 3, 1, 0, Auth_refrigeration});
    l.add(flag(FPH_P2516, rfcp_reset_bitz_enabl, SI_Cp_proof_by_relay_reset, 2, c));
    l.add(flag(FPH_Fan_Inverter, rfcp_inv_cntl_type, SI_Cp_inverter_line_on, 2, c));
    l.add(flag(FPH_P3483, rfcp_stop_on_hi_dsch_tmp_enabl, SI_Cp_discharge_temp_monitored, 2, c));
    l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfcp_dsch_temp_ci_sp, SI_Cp_high_disch_stop_on, 3, 0, c));
    l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfcp_dsch_temp_co_sp, SI_Cp_high_disch_stop_on, 3, 0, c));
    l.add(flag(FPH_P3484, rfcp_stop_on_lo_dsch, SI_Cp_discharge_temp_monitored, 2, c));
    l.add(value(FPH_Setpoint, 7, Unit_temp, 0, rfcp_stop_on_lo_dsch_sp, SI_Cp_low_disch_stop_on, 3, 0, c));
    l.add(value(FPH_Delay, 6, Unit_minutes, 0, rfcp_stop_on_lo_dsch_delay, SI_Cp_low_disch_stop_on, 3, 0, c));
    l.add(value(FPH_Lockout, 6, Unit_minutes, 0, rfcp_stop_on_lo_dsch_time, SI_Cp_low_disch_stop_on, 3, 0, c));
    l.add(value(FPH_Oil_Press, 7, Unit_psi, 0, rfcp_oil_diffl_sp, SI_Cp_oil_diff_line_on, 2, 0, c));
    l.add(value(FPH_Delay, 6, Unit_seconds, 0, rfcp_oil_psi_delay_interval, SI_Cp_oil_reset_lines_on, 2, 0, c));
    l.add(value(FPH_Interval, 6, Unit_minutes, 0, rfcp_oil_retest_interval, SI_Cp_oil_reset_lines_on, 2, 0, c));
    l.add(value(FPH_High_oil_resets, 6, 0, 0, rfcp_max_times_to_reset_oil, SI_Cp_oil_reset_lines_on, 2, 0, c));
    l.add(flag(FPH_Suction, rfcp_shut_lo_on_sctn_psi_enabl, SI_Cp_count_covers_row, 2, c));
    l.add(value(FPH_Cutout, 7, Unit_psi, 0, rfcp_shut_psi_sp, SI_Cp_count_covers_row, 3, 0, c));
  }
  return l;
}
constexpr auto compressors = compressor_lines();
static_assert(compressors.n == compressors.a.size(), "every compressor line is filled");

// ---- The suction group's status (22) --------------------------------------------------------------------
// Its control state, suction pressure and temperatures with the floating target and its offset,
// capacity, the state of its compressors (each with the oil lockout release while it is locked out
// on oil) and its current draw, oil, discharge and desuperheat readings.
constexpr auto suction_status_lines() {
  Lines<22> l;
  l.add(status(FPH_Name, 0, 0, 0, rfsg_edited_name, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(FPH_Status, 4, 0, 0, rfsg_algo_sctn_status, 0, SI_NONE, VF_Line_suction_algorithm_status));
  l.add(reading(FPH_Suction, rfsg_sctn_psi, SI_Point_bnum_assigned));
  l.add(status(FPH_P0023, 7, Unit_temp, 0, anlg_current_value, rfsg_current_sctn_temp, SI_NONE, VF_Line_suction_actual_temp));
  l.add(status(FPH_Target, 7, Unit_temp, 0, rfsg_target_psi, 0, SI_NONE, VF_Line_suction_target_temp));
  l.add(status(FPH_Floating_Target, 7, Unit_psi, 0, rfsg_algo_reference, 0, SI_Sg_float_on_set, VF_Line_fetch_value));
  l.add(status(FPH_Offset, 7, Unit_psi, 0, rfsg_algo_psi_adj, 0, SI_Sg_float_on_set, VF_Line_fetch_value, 1));
  l.add(status(FPH_P0024, 7, 0, 0, rfsg_current_capacity, 0, SI_NONE, VF_Line_suction_capacity));
  // The status line selects its compressor in the context; the release and the current draw below it
  // are that compressor's.
  for (uint16_t c = 1; c <= Status_compressors; ++c) {
    l.add({FPH_P3851, 0, 4, 0, 0, rfcp_status, 1, c, SI_Cp_count_covers_row, LB_Label_compressor,
           VF_Line_compressor_status, EF_NONE, IT_NONE, 0, 0, 0, 0});
    l.add({FPH_P3850, 0, 0, 0, 0, 0, 0, c, SI_Cp_oil_reset_line_on, LB_NONE, VF_NONE, EF_Line_reset_oil_lockout,
           IT_NONE, 1, 1, 1, Auth_refrigeration});
  }
  l.add(reading(FPH_P3943, rfcp_ct, SI_Cp_proof_by_current));
  l.add(status(FPH_P0130, 0, 0, 0, rfcp_oil_psi, 0, SI_Cp_oil_pressure_line_on, VF_Line_oil_pressure));
  l.add(status(FPH_Discharge, 7, Unit_psi, 0, anlg_current_value, rfcd_dsch_psi, SI_Rk_discharge_line_on,
               VF_Line_discharge_pressure));
  l.add(status(FPH_P3946, 7, Unit_temp, 0, anlg_current_value, rfsg_despht_temp, SI_Sg_desuperheat_line_on,
               VF_Line_desuperheat_temp));
  l.add(status(FPH_Desuperheat, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, rfsg_despht_relay,
               SI_Sg_desuperheat_control_set, VF_Line_relay_operation));
  l.add(status(FPH_P0273, 7, Unit_temp_diff, 0, rfsg_superheat, 0, SI_Sg_superheat_display_set, VF_Line_fetch_value));
  l.add(status(FPH_Night_Setback, 4, 0, LIS_NO_YES, rfsg_night_setbk_active, 0, SI_Sg_night_setback_set,
               VF_Line_fetch_value));
  l.add(status(FPH_P3461, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, rfsg_digi_night_setbk,
               SI_Sg_digital_setback_on, VF_Line_relay_operation));
  return l;
}
constexpr auto suction_status = suction_status_lines();
static_assert(suction_status.n == suction_status.a.size(), "every status line is filled");

// ---- Heat reclaim of the rack (51) ----------------------------------------------------------------------
// Stage 1 stands while reclaim is on; the further stages while the rack has that many. A stage of type
// 4 follows an HVAC unit's reclaim stage, one of type 5 switches on its own cut-in and cut-out. The
// flush cycle and the safeties are those of the first stage.
constexpr auto reclaim_lines() {
  Lines<51> l;
  l.add(flag(FPH_Heat_Reclaim, rfhr_cntl_enabl, SI_NONE, 0));
  l.add(value(FPH_P3368, 6, 0, 0, rfhr_num_of_stages, SI_Hr_control_set, 1, 1));
  for (uint16_t s = 1; s <= Reclaim_stages; ++s) {
    l.add(heading(FPH_Stage_PCT_d, s == 1 ? SI_Hr_control_set : SI_Hr_stages_cover_row, 1, s, LB_Label_phrase_number));
    l.add(value(FPH_Type, 6, 0, 0, rfhr_type, s == 1 ? SI_Hr_control_set : SI_Hr_stages_cover_row, 2, 1, s));
    l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfhr_ci_sp, SI_Hr_stage_setpoints_on, 3, 0, s));
    l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfhr_co_sp, SI_Hr_stage_setpoints_on, 3, 0, s));
    l.add(flag(FPH_HVAC, rfhr_use_htrm_status, SI_Hr_stage_hvac_link_on, 3, s));
    l.add(value(FPH_Unit_Address, 6, 0, 0, rfhr_use_htrm_status_addr, SI_Hr_stage_hvac_status_on, 4, 0, s));
    l.add(value(FPH_Unit, 6, 0, 0, rfhr_use_htrm_status_unit, SI_Hr_stage_hvac_status_on, 4, 0, s));
    l.add(value(FPH_Stage, 6, 0, 0, rfhr_use_htrm_status_stge, SI_Hr_stage_hvac_status_on, 4, 0, s));
  }
  l.add(heading(FPH_HR_flush, SI_Hr_control_set, 1));
  l.add(flag(FPH_Enabled, rfhr_flush_cyc_enabl, SI_Hr_control_set, 2, 1));
  l.add(value(FPH_Start_time, 9, 0, 0, rfhr_flush_start_time, SI_Hr_flush_set, 3, 0, 1));
  l.add(value(FPH_Duration, 6, 0, 0, rfhr_flush_duration, SI_Hr_flush_set, 3, 0, 1));
  l.add(heading(FPH_Shutdown, SI_Hr_control_set, 1));
  l.add(flag(FPH_P3485, rfhr_shut_lo_dsch_psi_enabl, SI_Hr_control_set, 2, 1));
  l.add(value(FPH_Cutout, 7, Unit_psi, 0, rfhr_shut_psi_sp, SI_Hr_low_head_line_on, 3, 0, 1));
  l.add(value(FPH_Cutin, 7, Unit_psi, 0, rfhr_shut_psi_sp_cutin, SI_Hr_low_head_line_on, 3, 0, 1));
  l.add(flag(FPH_P3486, rfhr_shut_hi_dsch_psi_enabl, SI_Hr_control_set, 2, 1));
  l.add(value(FPH_Cutout, 7, Unit_psi, 0, rfhr_shut_hi_psi_sp_cutout, SI_Hr_high_head_line_on, 3, 0, 1));
  l.add(value(FPH_Cutin, 7, Unit_psi, 0, rfhr_shut_hi_psi_sp_cutin, SI_Hr_high_head_line_on, 3, 0, 1));
  l.add(flag(FPH_Low_liquid_level, rfhr_shut_low_liq_lvl_enabl, SI_Hr_control_set, 2, 1));
  l.add(heading(FPH_Liquid_Level, SI_Hr_level_type_line_on, 3));
  l.add(value(FPH_Level, 6, 0, 0, rfsu_mntr_liq_lvl_type, SI_Hr_level_type_line_on, 4, 1));
  l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfhr_liq_lvl_sp, SI_Hr_level_setpoints_on, 4, 0, 1));
  l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfhr_liq_lvl_sp_cutin, SI_Hr_level_setpoints_on, 4, 0, 1));
  l.add(value(FPH_Min_off, 9, 0, 0, rfhr_min_off_time, SI_Hr_min_off_line_on, 2, 0, 1));
  return l;
}
constexpr auto reclaim = reclaim_lines();
static_assert(reclaim.n == reclaim.a.size(), "every heat reclaim line is filled");

// ---- Rail heat controller (125) -------------------------------------------------------------------------
// Adaptive control or a number of relays, the dew point method and the relays' cycle; then for each
// relay the two points of its duty-cycle line: at and above the upper dew point the relay runs its
// upper duty cycle, at and below the lower dew point its lower one (each relay's lines name it).
constexpr auto rail_lines() {
  Lines<125> l;
  l.add(flag(FPH_P0062, rail_use_adaptive, SI_NONE, 0));
  l.add(value(FPH_P3416, 6, 0, 0, rail_relay_count, SI_Rail_adaptive_clear, 0, 1));
  l.add(value(FPH_P0063, 6, 0, 0, rail_dewpoint_method, SI_Rail_dewpoint_line_on, 0, 1));
  l.add(flag(FPH_P0064, rail_use_hvac_hum, SI_Rail_hvac_humidity_line_on, 1));
  l.add(value(FPH_P0065, 6, Unit_minutes, 0, rail_cycle_time, SI_Rail_relays_present, 0));
  for (uint16_t r = 1; r <= Rail_relays; ++r) {
    l.add({FPH_P0066, 0, 7, Unit_temp, 0, rail_dew_spoint, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_dewpoint_above,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
    l.add({FPH_P0069, 0, 6, Unit_percent, 0, rail_duty_cycle2, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_duty_above,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
    l.add({FPH_P0068, 0, 7, Unit_temp, 0, rail_dew_spoint2, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_dewpoint_below,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
    l.add({FPH_P0067, 0, 6, Unit_percent, 0, rail_duty_cycle, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_duty_below,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
  }
  return l;
}
constexpr auto rail = rail_lines();
static_assert(rail.n == rail.a.size(), "every rail heat line is filled");
// ---- The extended configuration of a networked pack controller (3) -------------------------------------
// The device parameter the node's overview shows (choice 0 the description's default), the user file
// of its description, and the command that sets its settings back to the description's defaults. A
// networked drive's or HVAC controller's extended configuration is the first of these lines alone.
constexpr Menu_line pack_ext_cfg_lines[] = {
    {FPH_P0191, 0, 5, 0, 0, octl_status_overview_val, 1, 0, SI_NONE, LB_NONE, VF_Line_overview_value_choice,
     EF_Line_put_overview_value, IT_Choices_device_parameters, 0, 1, 1, 0},
    {FPH_User_file, 0, 5, 0, 0, octl_generic_ivar, 0, 0, SI_NONE, LB_NONE, VF_Line_slot_user_file, EF_Line_put_slot_user_file,
     IT_User_file_choices, 0, 1, 1, Auth_users},
    {FPH_Load_factory_settings, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_load_factory_settings, IT_NONE, 0, 1,
     1, Auth_refrigeration | Auth_confirm},
};
}  // namespace

extern const Menu_line* const Scr_lines_pack_ext_cfg = pack_ext_cfg_lines;
extern const uint16_t Scr_lines_pack_ext_cfg_count = uint16_t(std::size(pack_ext_cfg_lines));
extern const Menu_line* const Scr_lines_suction = suction_lines;
extern const uint16_t Scr_lines_suction_count = uint16_t(std::size(suction_lines));
extern const Menu_line* const Scr_lines_compressor = compressors.a.data();
extern const uint16_t Scr_lines_compressor_count = uint16_t(compressors.n);
extern const Menu_line* const Scr_lines_sg_status = suction_status.a.data();
extern const uint16_t Scr_lines_sg_status_count = uint16_t(suction_status.n);
extern const Menu_line* const Scr_lines_heat_reclaim = reclaim.a.data();
extern const uint16_t Scr_lines_heat_reclaim_count = uint16_t(reclaim.n);
extern const Menu_line* const Scr_lines_rail = rail.a.data();
extern const uint16_t Scr_lines_rail_count = uint16_t(rail.n);
