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
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-LINES-REFR.h"

namespace {
using namespace scr_refr;
constexpr int16_t P_NAME = 2370, P_CONTROL_SENSOR = 832, P_SETPOINT = 3260, P_CUTOUT = 944, P_CUTIN = 941,
                  P_FLOAT_BASED_ON = 1526, P_TEMPERATURE = 3581, P_RANGE = 2976, P_FLOATING_TARGET = 1533,
                  P_MAX_PSI_VARIANCE = 3459, P_ALLOW_NEGATIVE_FLOAT = 3460, P_DELAY = 1058, P_NEUTRAL_ZONE = 2378,
                  P_PLUS_ZONE = 2828, P_MINUS_ZONE = 2280, P_MONITOR_SUCTION_TEMP = 3313, P_SUPERHEAT = 273,
                  P_NIGHT_SETBACK = 2393, P_NIGHT_SETBACK_OFFSET = 2395, P_ON = 2642, P_OFF = 2584, P_DAYS = 994,
                  P_HOLIDAYS = 1702, P_DIGITAL_SETBACK = 3461, P_DIGITAL_SETBACK_OFFSET = 3462;
constexpr int16_t P_NUMBER_OF_COMPRESSORS = 3314, P_TYPE = 3673, P_COMPRESSOR_PROOF = 3315, P_AUTO_ROTATION = 3948,
                  P_MANUAL_PATTERNS = 1295, P_MAX_PATTERN = 2520, P_OIL_MONITORING = 3316, P_OIL_MONITOR_INPUT = 3478,
                  P_LOCKOUT = 2059, P_OIL_PUMP = 2622, P_OIL_PUMP_CUTIN = 2623, P_OIL_PUMP_CUTOUT = 2624, P_OIL_FAN = 2615,
                  P_OIL_FAN_CUTIN = 2616, P_OIL_FAN_CUTOUT = 2617, P_OIL_HEATER = 2618, P_OIL_HEATER_CUTIN = 2619,
                  P_OIL_HEATER_CUTOUT = 2620, P_DISCHARGE = 1156, P_UNLOADER = 3693, P_DISCHARGE_TEMP = 1157,
                  P_FAN_INVERTER = 1444, P_MINIMUM = 683, P_MAXIMUM = 684, P_RPM = 3105, P_HI_INVERT_RESETS = 1647,
                  P_PROOF_DELAY = 189, P_RESET_DELAY = 190, P_START = 3424, P_INVERTER_RAMP_UP = 2521,
                  P_MIN_RUN_TIME = 1369, P_DURATION = 1238, P_CYCLE_TIME = 65, P_DESUPERHEAT = 1095, P_SENSOR = 3231,
                  P_CLOSE_EEV_VALVES = 3854, P_DURING_RACK_SHUTDOWN = 3855, P_UNIT_ADDRESS = 3686,
                  P_EXTERNAL_SHUTDOWN = 1416, P_SUCTION = 3490, P_LOW_SIDE = 3968, P_COMPRESSORS = 3978,
                  P_COMPRESSOR_X_SIZE = 169, P_UNLOADER_N_CAPACITY = 3849, P_RESET_BY_RELAY = 2516,
                  P_HIGH_SETTING = 3483, P_LOW_SETTING = 3484, P_OIL_PRESS = 2621, P_INTERVAL = 1853,
                  P_HIGH_OIL_RESETS = 1667;
constexpr int16_t P_STATUS = 3445, P_TARGET = 3562, P_OFFSET = 2609, P_ACTUAL = 23, P_CAPACITY = 24, P_COMPRESSOR_X_STATUS = 3851,
                  P_RESET_OIL_LOCKOUT = 3850, P_CURR_DRAW = 3943, P_OIL_PRESSURE = 130, P_DESUPERHT = 3946;
constexpr int16_t P_HEAT_RECLAIM = 1629, P_HEAT_RECLAIM_STAGES = 3368, P_STAGE_N = 1224, P_HR_FLUSH = 1727,
                  P_ENABLED = 1341, P_START_TIME = 3434, P_SHUTDOWN = 3288, P_LOW_HEAD_CUTOUT = 3485,
                  P_HIGH_HEAD_CUTOUT = 3486, P_MIN_OFF = 2252, P_HVAC = 1741, P_UNIT = 3685, P_STAGE = 165,
                  P_LIQUID_LEVEL = 2013, P_LOW_LIQUID_LEVEL = 2089, P_LEVEL = 1982;
constexpr int16_t P_USE_ADAPTIVE = 62, P_DEWPOINT_METHOD = 63, P_USE_HVAC_HUMIDITY = 64, P_NUMBER_OF_RELAYS = 3416,
                  P_DEWPOINT_1 = 66, P_DUTY_1 = 67, P_DEWPOINT_2 = 68, P_DUTY_2 = 69;
constexpr uint16_t Compressor_proof = 4316, Relay_states = 4338;
constexpr int Compressors = 2, Unloaders = 4, Reclaim_stages = 4, Rail_relays = 30, Status_compressors = 3;

// ---- The suction group's own settings (26) -------------------------------------------------------------
// Its name, the suction pressure it holds with its safety cutout, the floating suction target, the
// neutral zone, the suction temperature it monitors and its night setback.
constexpr Menu_line suction_lines[] = {
    value(P_NAME, 0, 0, 0, rfsg_edited_name, SI_NONE, 0),
    value(P_CONTROL_SENSOR, 6, 0, 0, rfsg_cntl_sensor_type, SI_NONE, 0),
    value(P_SETPOINT, 7, Unit_psi, 0, rfsg_target_psi, SI_NONE, 0),
    value(P_CUTOUT, 7, Unit_psi, 0, rfsg_psi_target_co_sp, SI_NONE, 0),
    value(P_FLOAT_BASED_ON, 4, 0, 0, rfsg_float_on_type, SI_NONE, 0, 1),
    // The point the float follows: its board point (types 1 and 3) or its address (type 2).
    {P_FLOAT_BASED_ON, 0, 6, 0, 0, rfsg_float_on_bdpt, 0, 0, SI_Sg_float_type_not_0_or_4, LB_Label_float_on_point,
     VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr},
    value(P_TEMPERATURE, 7, Unit_temp, 0, rfsg_temp_target, SI_Sg_float_type_not_0_or_4, 1),
    value(P_RANGE, 7, Unit_temp_diff, 0, rfsg_temp_range, SI_Sg_float_type_not_0_or_4, 1),
    value(P_FLOATING_TARGET, 7, Unit_temp, 0, rfsg_target_case_temp_sp, SI_Sg_float_type_not_0_or_4, 1),
    value(P_MAX_PSI_VARIANCE, 7, Unit_psi, 0, rfsg_max_psi_variance, SI_Sg_float_on_set, 1),
    flag(P_ALLOW_NEGATIVE_FLOAT, rfsg_allow_negative_float, SI_Sg_float_on_set, 1),
    value(P_DELAY, 6, Unit_minutes, 0, rfsg_post_defrost_delay, SI_Sg_float_type_1_2_or_4, 1),
    flag(P_NEUTRAL_ZONE, rfsg_use_neutral_zone, SI_NONE, 0),
    value(P_RANGE, 7, Unit_psi, 0, rfsg_neutral_zone_psi, SI_Sg_neutral_zone_line_on, 1),
    value(P_PLUS_ZONE, 6, Unit_seconds, 0, rfsg_plus_zone_secs, SI_Sg_neutral_zone_line_on, 1),
    value(P_MINUS_ZONE, 6, Unit_seconds, 0, rfsg_minus_zone_secs, SI_Sg_neutral_zone_line_on, 1),
    flag(P_MONITOR_SUCTION_TEMP, rfsg_mntr_sctn_temp_enabl, SI_NONE, 0),
    value(P_SUPERHEAT, 4, 0, No_yes, rfsg_superheat_display, SI_Sg_suction_temp_monitored, 1),
    flag(P_NIGHT_SETBACK, rfsg_night_setbk_enabl, SI_NONE, 0),
    value(P_NIGHT_SETBACK_OFFSET, 7, Unit_temp_diff, 0, rfsg_sched_setbk_offset_sp, SI_Sg_night_setback_set, 1),
    value(P_ON, 9, 0, 0, rfsg_sched_setbk_on_time, SI_Sg_night_setback_set, 1),
    value(P_OFF, 9, 0, 0, rfsg_sched_setbk_off_time, SI_Sg_night_setback_set, 1),
    value(P_DAYS, 11, 0, 0, rfsg_sched_setbk_days, SI_Sg_night_setback_set, 1, 0, 0, 7),
    value(P_HOLIDAYS, 11, 0, 0, rfsg_sched_setbk_hdays, SI_Sg_night_setback_set, 1, 0, 0, 8),
    flag(P_DIGITAL_SETBACK, rfsg_night_setbk_digi_enabl, SI_Sg_night_setback_set, 1),
    value(P_DIGITAL_SETBACK_OFFSET, 7, Unit_temp_diff, 0, rfsg_digi_setbk_offset_sp, SI_Sg_digital_setback_on, 2),
};
static_assert(std::size(suction_lines) == 26, "the Suction tab has 26 lines");

// ---- The compressors of the suction group (94) ----------------------------------------------------------
constexpr auto compressor_lines() {
  Lines<94> l;
  l.add(value(P_NUMBER_OF_COMPRESSORS, 6, 0, 0, rfcp_num_of_comp, SI_NONE, 0, 1));
  l.add(value(P_TYPE, 4, 0, 0, rfcp_type, SI_NONE, 0, 1));
  l.add(value(P_COMPRESSOR_PROOF, 4, 0, Compressor_proof, rfcp_proof_type, SI_NONE, 0, 1));
  l.add(flag(P_AUTO_ROTATION, rfcp_rotate_comp_enabl, SI_Cp_rotation_allowed, 0));
  l.add(flag(P_LOW_SIDE, rfsg_low_side, SI_NONE, 0));
  // Step patterns chosen by hand, up to the largest pattern.
  l.add(flag(P_MANUAL_PATTERNS, refr_manual_patterns, SI_NONE, 0));
  l.add(value(P_MAX_PATTERN, 6, 0, 0, rfcp_max_pattern2, SI_Sg_manual_patterns_set, 1));
  // Oil monitoring of the compressors and the rack's oil pump, fan and heater.
  l.add(flag(P_OIL_MONITORING, rfcp_oil_mntr_enabl, SI_NONE, 0));
  l.add(value(P_OIL_MONITOR_INPUT, 6, 0, 0, rfcp_oil_mntr_digi_inp_enabl, SI_Cp_oil_monitor_set, 1, 1));
  l.add(flag(P_LOCKOUT, rfcp_lockout_on_oil_fail_enabl, SI_Cp_oil_lockout_line_on, 1));
  l.add(flag(P_OIL_PUMP, rfcp_oil_pump_cntl_enabl, SI_NONE, 0));
  l.add(value(P_OIL_PUMP_CUTIN, 7, Unit_psi, 0, rfcp_oil_pump_ci_sp, SI_NONE, 1));
  l.add(value(P_OIL_PUMP_CUTOUT, 7, Unit_psi, 0, rfcp_oil_pump_co_sp, SI_NONE, 1));
  l.add(flag(P_OIL_FAN, rfcp_oil_fan_cntl_enabl, SI_NONE, 0));
  l.add(value(P_OIL_FAN_CUTIN, 7, Unit_temp, 0, rfcp_oil_fan_ci_sp, SI_NONE, 1));
  l.add(value(P_OIL_FAN_CUTOUT, 7, Unit_temp, 0, rfcp_oil_fan_co_sp, SI_NONE, 1));
  l.add(flag(P_OIL_HEATER, rfcp_oil_htr_cntl_enabl, SI_NONE, 0));
  l.add(value(P_OIL_HEATER_CUTIN, 7, Unit_temp, 0, rfcp_oil_htr_ci_sp, SI_NONE, 1));
  l.add(value(P_OIL_HEATER_CUTOUT, 7, Unit_temp, 0, rfcp_oil_htr_co_sp, SI_NONE, 1));
  // The rack's discharge pressure safety (not on the low side of a two-stage rack).
  l.add(flag(P_DISCHARGE, rfcp_dsch_psi_sfty_enabl, SI_Sg_not_low_side, 0));
  l.add(value(P_CUTOUT, 7, Unit_psi, 0, rfcp_dsch_psi_co_sp, SI_Cp_disch_psi_cutout_on, 1));
  l.add(value(P_CUTIN, 7, Unit_psi, 0, rfcp_dsch_psi_ci_sp, SI_Cp_disch_psi_cutout_on, 1));
  l.add(flag(P_UNLOADER, rfcp_unld_before_co_enabl, SI_Cp_unload_before_cutout_on, 1));
  l.add(value(P_DISCHARGE_TEMP, 7, Unit_temp, 0, rfcp_mntr_indv_dsch_temp, SI_NONE, 0));
  // The inverter of the first compressor: its speeds, running proof and resets.
  l.add(heading(P_FAN_INVERTER, SI_Cp_first_inverter_set, 0));
  l.add(value(P_MINIMUM, 7, Unit_percent, 0, rfcp_sctn_min_speed, SI_Cp_first_inverter_set, 1));
  l.add(value(P_MAXIMUM, 7, Unit_percent, 0, rfcp_sctn_max_speed, SI_Cp_first_inverter_set, 1));
  l.add(value(P_START, 6, Unit_percent, 0, rfcp_sctn_start_speed, SI_Cp_first_inverter_set, 1));
  l.add(value(P_RPM, 6, 0, 0, rfcp_rpm_at_max, SI_Cp_first_inverter_set, 1, 0, 1));
  l.add(value(P_HI_INVERT_RESETS, 6, 0, 0, rfcp_max_times_to_reset_inv, SI_Cp_first_inverter_set, 1));
  l.add(value(P_PROOF_DELAY, 6, Unit_seconds, 0, rfcp_inv_proof_delay, SI_Cp_first_inverter_set, 1, 0, 1));
  l.add(value(P_RESET_DELAY, 6, Unit_seconds, 0, rfcp_inv_reset_delay, SI_Cp_first_inverter_set, 1, 0, 1));
  l.add(flag(P_INVERTER_RAMP_UP, rfsg_inv_rampup_enable, SI_NONE, 0));
  l.add(value(P_RANGE, 7, Unit_temp_diff, 0, rfsg_inv_rampup_diff, SI_NONE, 1));
  l.add(value(P_DELAY, 6, Unit_minutes, 0, rfsg_inv_rampup_delay, SI_NONE, 1));
  l.add(flag(P_MIN_RUN_TIME, rfsg_min_running_time_enabl, SI_NONE, 0));
  l.add(value(P_DURATION, 6, 0, 0, rfsg_min_running_time, SI_NONE, 1));
  l.add(value(P_CYCLE_TIME, 6, 0, 0, rfsg_total_cycle_time, SI_NONE, 1));
  // Desuperheat: controlled on one of its sensors, or only monitored on a single-stage rack.
  l.add(flag(P_DESUPERHEAT, rfsg_control_despht, SI_NONE, 0));
  l.add(value(P_SENSOR, 6, 0, 0, rfsg_despht_sensor, SI_Sg_desuperheat_control_set, 1));
  l.add(value(P_SETPOINT, 7, Unit_temp, 0, rfsg_despht_sp, SI_Sg_desuperheat_control_set, 1));
  l.add(value(P_RANGE, 7, Unit_temp, 0, rfsg_despht_range_sp, SI_Sg_desuperheat_control_set, 1));
  l.add(value(P_DESUPERHEAT, 7, Unit_temp, 0, rfsg_monitor_despht_temp, SI_Rk_single_stage, 0));
  // Closing the evaporator valves while the rack is shut down (when a circuit can close its valve).
  l.add(heading(P_CLOSE_EEV_VALVES, SI_Sg_evap_valves_closable, 0));
  l.add(flag(P_DURING_RACK_SHUTDOWN, rfsg_close_evaps_on_shutdown, SI_Sg_evap_valves_closable, 1));
  l.add(value(P_SETPOINT, 7, Unit_temp, 0, rfsg_close_evaps_setpoint, SI_Sg_close_evaps_set, 2));
  l.add(value(P_DELAY, 6, Unit_seconds, 0, rfsg_close_evaps_delay, SI_Sg_close_evaps_set, 2));
  l.add(value(P_UNIT_ADDRESS, 6, 0, 0, rfsg_close_evaps_address, SI_Sg_close_evaps_set, 2));
  // Shutdown ordered by a suction group of another unit.
  l.add(flag(P_EXTERNAL_SHUTDOWN, refr_pack_shutdown_external, SI_NONE, 0));
  l.add(value(P_UNIT_ADDRESS, 6, 0, 0, refr_pack_shutdown_vq74_addr, SI_Sg_pack_shutdown_external_set, 1));
  l.add(value(P_SUCTION, 6, 0, 0, refr_pack_shutdown_vq74_sg, SI_Sg_pack_shutdown_external_set, 1));
  // Each compressor: its size (the heading of its lines), unloaders, proof relay, inverter, discharge
  // temperature stops, oil safety and low suction pressure cutout.
  l.add(heading(P_COMPRESSORS, SI_NONE, 0));
  for (uint16_t c = 1; c <= Compressors; ++c) {
    l.add({P_COMPRESSOR_X_SIZE, 0, 7, 0, 0, rfcp_btus, 0, c, SI_Cp_count_covers_row, LB_Label_compressor,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
    l.add(value(P_UNLOADER, 6, 0, 0, rfcp_num_of_unld, SI_Cp_count_covers_row, 2, 1, c));
    for (uint16_t u = 1; u <= Unloaders; ++u)
      l.add({P_UNLOADER_N_CAPACITY, 0, 6, Unit_percent, 0, rfcp_unld_pct, c, u, SI_Cp_unloaders_cover_row,
             LB_Label_phrase_number, VF_Line_unloader_capacity, EF_Line_put_unloader_capacity, IT_NONE, 3, 1, 0, Refr});
    l.add(flag(P_RESET_BY_RELAY, rfcp_reset_bitz_enabl, SI_Cp_proof_by_relay_reset, 2, c));
    l.add(flag(P_FAN_INVERTER, rfcp_inv_cntl_type, SI_Cp_inverter_line_on, 2, c));
    l.add(flag(P_HIGH_SETTING, rfcp_stop_on_hi_dsch_tmp_enabl, SI_Cp_discharge_temp_monitored, 2, c));
    l.add(value(P_CUTIN, 7, Unit_temp, 0, rfcp_dsch_temp_ci_sp, SI_Cp_high_disch_stop_on, 3, 0, c));
    l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfcp_dsch_temp_co_sp, SI_Cp_high_disch_stop_on, 3, 0, c));
    l.add(flag(P_LOW_SETTING, rfcp_stop_on_lo_dsch, SI_Cp_discharge_temp_monitored, 2, c));
    l.add(value(P_SETPOINT, 7, Unit_temp, 0, rfcp_stop_on_lo_dsch_sp, SI_Cp_low_disch_stop_on, 3, 0, c));
    l.add(value(P_DELAY, 6, Unit_minutes, 0, rfcp_stop_on_lo_dsch_delay, SI_Cp_low_disch_stop_on, 3, 0, c));
    l.add(value(P_LOCKOUT, 6, Unit_minutes, 0, rfcp_stop_on_lo_dsch_time, SI_Cp_low_disch_stop_on, 3, 0, c));
    l.add(value(P_OIL_PRESS, 7, Unit_psi, 0, rfcp_oil_diffl_sp, SI_Cp_oil_diff_line_on, 2, 0, c));
    l.add(value(P_DELAY, 6, Unit_seconds, 0, rfcp_oil_psi_delay_interval, SI_Cp_oil_reset_lines_on, 2, 0, c));
    l.add(value(P_INTERVAL, 6, Unit_minutes, 0, rfcp_oil_retest_interval, SI_Cp_oil_reset_lines_on, 2, 0, c));
    l.add(value(P_HIGH_OIL_RESETS, 6, 0, 0, rfcp_max_times_to_reset_oil, SI_Cp_oil_reset_lines_on, 2, 0, c));
    l.add(flag(P_SUCTION, rfcp_shut_lo_on_sctn_psi_enabl, SI_Cp_count_covers_row, 2, c));
    l.add(value(P_CUTOUT, 7, Unit_psi, 0, rfcp_shut_psi_sp, SI_Cp_count_covers_row, 3, 0, c));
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
  l.add(status(P_NAME, 0, 0, 0, rfsg_edited_name, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(P_STATUS, 4, 0, 0, rfsg_algo_sctn_status, 0, SI_NONE, VF_Line_suction_algorithm_status));
  l.add(reading(P_SUCTION, rfsg_sctn_psi, SI_Point_bnum_assigned));
  l.add(status(P_ACTUAL, 7, Unit_temp, 0, anlg_current_value, rfsg_current_sctn_temp, SI_NONE, VF_Line_suction_actual_temp));
  l.add(status(P_TARGET, 7, Unit_temp, 0, rfsg_target_psi, 0, SI_NONE, VF_Line_suction_target_temp));
  l.add(status(P_FLOATING_TARGET, 7, Unit_psi, 0, rfsg_algo_reference, 0, SI_Sg_float_on_set, VF_Line_fetch_value));
  l.add(status(P_OFFSET, 7, Unit_psi, 0, rfsg_algo_psi_adj, 0, SI_Sg_float_on_set, VF_Line_fetch_value, 1));
  l.add(status(P_CAPACITY, 7, 0, 0, rfsg_current_capacity, 0, SI_NONE, VF_Line_suction_capacity));
  // The status line selects its compressor in the context; the release and the current draw below it
  // are that compressor's.
  for (uint16_t c = 1; c <= Status_compressors; ++c) {
    l.add({P_COMPRESSOR_X_STATUS, 0, 4, 0, 0, rfcp_status, 1, c, SI_Cp_count_covers_row, LB_Label_compressor,
           VF_Line_compressor_status, EF_NONE, IT_NONE, 0, 0, 0, 0});
    l.add({P_RESET_OIL_LOCKOUT, 0, 0, 0, 0, 0, 0, c, SI_Cp_oil_reset_line_on, LB_NONE, VF_NONE, EF_Line_reset_oil_lockout,
           IT_NONE, 1, 1, 1, Refr});
  }
  l.add(reading(P_CURR_DRAW, rfcp_ct, SI_Cp_proof_by_current));
  l.add(status(P_OIL_PRESSURE, 0, 0, 0, rfcp_oil_psi, 0, SI_Cp_oil_pressure_line_on, VF_Line_oil_pressure));
  l.add(status(P_DISCHARGE, 7, Unit_psi, 0, anlg_current_value, rfcd_dsch_psi, SI_Rk_discharge_line_on,
               VF_Line_discharge_pressure));
  l.add(status(P_DESUPERHT, 7, Unit_temp, 0, anlg_current_value, rfsg_despht_temp, SI_Sg_desuperheat_line_on,
               VF_Line_desuperheat_temp));
  l.add(status(P_DESUPERHEAT, 4, 0, Relay_states, digi_current_value, rfsg_despht_relay, SI_Sg_desuperheat_control_set,
               VF_Line_relay_operation));
  l.add(status(P_SUPERHEAT, 7, Unit_temp_diff, 0, rfsg_superheat, 0, SI_Sg_superheat_display_set, VF_Line_fetch_value));
  l.add(status(P_NIGHT_SETBACK, 4, 0, No_yes, rfsg_night_setbk_active, 0, SI_Sg_night_setback_set, VF_Line_fetch_value));
  l.add(status(P_DIGITAL_SETBACK, 4, 0, Relay_states, digi_current_value, rfsg_digi_night_setbk, SI_Sg_digital_setback_on,
               VF_Line_relay_operation));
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
  l.add(flag(P_HEAT_RECLAIM, rfhr_cntl_enabl, SI_NONE, 0));
  l.add(value(P_HEAT_RECLAIM_STAGES, 6, 0, 0, rfhr_num_of_stages, SI_Hr_control_set, 1, 1));
  for (uint16_t s = 1; s <= Reclaim_stages; ++s) {
    l.add(heading(P_STAGE_N, s == 1 ? SI_Hr_control_set : SI_Hr_stages_cover_row, 1, s, LB_Label_phrase_number));
    l.add(value(P_TYPE, 6, 0, 0, rfhr_type, s == 1 ? SI_Hr_control_set : SI_Hr_stages_cover_row, 2, 1, s));
    l.add(value(P_CUTIN, 7, Unit_temp, 0, rfhr_ci_sp, SI_Hr_stage_setpoints_on, 3, 0, s));
    l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfhr_co_sp, SI_Hr_stage_setpoints_on, 3, 0, s));
    l.add(flag(P_HVAC, rfhr_use_htrm_status, SI_Hr_stage_hvac_link_on, 3, s));
    l.add(value(P_UNIT_ADDRESS, 6, 0, 0, rfhr_use_htrm_status_addr, SI_Hr_stage_hvac_status_on, 4, 0, s));
    l.add(value(P_UNIT, 6, 0, 0, rfhr_use_htrm_status_unit, SI_Hr_stage_hvac_status_on, 4, 0, s));
    l.add(value(P_STAGE, 6, 0, 0, rfhr_use_htrm_status_stge, SI_Hr_stage_hvac_status_on, 4, 0, s));
  }
  l.add(heading(P_HR_FLUSH, SI_Hr_control_set, 1));
  l.add(flag(P_ENABLED, rfhr_flush_cyc_enabl, SI_Hr_control_set, 2, 1));
  l.add(value(P_START_TIME, 9, 0, 0, rfhr_flush_start_time, SI_Hr_flush_set, 3, 0, 1));
  l.add(value(P_DURATION, 6, 0, 0, rfhr_flush_duration, SI_Hr_flush_set, 3, 0, 1));
  l.add(heading(P_SHUTDOWN, SI_Hr_control_set, 1));
  l.add(flag(P_LOW_HEAD_CUTOUT, rfhr_shut_lo_dsch_psi_enabl, SI_Hr_control_set, 2, 1));
  l.add(value(P_CUTOUT, 7, Unit_psi, 0, rfhr_shut_psi_sp, SI_Hr_low_head_line_on, 3, 0, 1));
  l.add(value(P_CUTIN, 7, Unit_psi, 0, rfhr_shut_psi_sp_cutin, SI_Hr_low_head_line_on, 3, 0, 1));
  l.add(flag(P_HIGH_HEAD_CUTOUT, rfhr_shut_hi_dsch_psi_enabl, SI_Hr_control_set, 2, 1));
  l.add(value(P_CUTOUT, 7, Unit_psi, 0, rfhr_shut_hi_psi_sp_cutout, SI_Hr_high_head_line_on, 3, 0, 1));
  l.add(value(P_CUTIN, 7, Unit_psi, 0, rfhr_shut_hi_psi_sp_cutin, SI_Hr_high_head_line_on, 3, 0, 1));
  l.add(flag(P_LOW_LIQUID_LEVEL, rfhr_shut_low_liq_lvl_enabl, SI_Hr_control_set, 2, 1));
  l.add(heading(P_LIQUID_LEVEL, SI_Hr_level_type_line_on, 3));
  l.add(value(P_LEVEL, 6, 0, 0, rfsu_mntr_liq_lvl_type, SI_Hr_level_type_line_on, 4, 1));
  l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfhr_liq_lvl_sp, SI_Hr_level_setpoints_on, 4, 0, 1));
  l.add(value(P_CUTIN, 7, Unit_temp, 0, rfhr_liq_lvl_sp_cutin, SI_Hr_level_setpoints_on, 4, 0, 1));
  l.add(value(P_MIN_OFF, 9, 0, 0, rfhr_min_off_time, SI_Hr_min_off_line_on, 2, 0, 1));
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
  l.add(flag(P_USE_ADAPTIVE, rail_use_adaptive, SI_NONE, 0));
  l.add(value(P_NUMBER_OF_RELAYS, 6, 0, 0, rail_relay_count, SI_Rail_adaptive_clear, 0, 1));
  l.add(value(P_DEWPOINT_METHOD, 6, 0, 0, rail_dewpoint_method, SI_Rail_dewpoint_line_on, 0, 1));
  l.add(flag(P_USE_HVAC_HUMIDITY, rail_use_hvac_hum, SI_Rail_hvac_humidity_line_on, 1));
  l.add(value(P_CYCLE_TIME, 6, Unit_minutes, 0, rail_cycle_time, SI_Rail_relays_present, 0));
  for (uint16_t r = 1; r <= Rail_relays; ++r) {
    l.add({P_DEWPOINT_1, 0, 7, Unit_temp, 0, rail_dew_spoint, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_dewpoint_above,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
    l.add({P_DUTY_2, 0, 6, Unit_percent, 0, rail_duty_cycle2, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_duty_above,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
    l.add({P_DEWPOINT_2, 0, 7, Unit_temp, 0, rail_dew_spoint2, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_dewpoint_below,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
    l.add({P_DUTY_1, 0, 6, Unit_percent, 0, rail_duty_cycle, 0, r, SI_Rail_relays_cover_row, LB_Label_rail_duty_below,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
  }
  return l;
}
constexpr auto rail = rail_lines();
static_assert(rail.n == rail.a.size(), "every rail heat line is filled");
// ---- The extended configuration of a networked pack controller (3) -------------------------------------
// The device parameter the node's overview shows (choice 0 the description's default), the user file
// of its description, and the command that sets its settings back to the description's defaults.
constexpr int16_t P_OVERVIEW_VALUE = 191, P_USER_FILE = 3750, P_LOAD_FACTORY_SETTINGS = 2032;
constexpr uint32_t Confirm = 0x80000000u;  // authorization bit: the client confirms a change first
constexpr Menu_line pack_ext_cfg_lines[] = {
    {P_OVERVIEW_VALUE, 0, 5, 0, 0, octl_status_overview_val, 1, 0, SI_NONE, LB_NONE, VF_Line_overview_value_choice,
     EF_Line_put_overview_value, IT_Choices_device_parameters, 0, 1, 1, 0},
    {P_USER_FILE, 0, 5, 0, 0, octl_generic_ivar, 0, 0, SI_NONE, LB_NONE, VF_Line_slot_user_file, EF_Line_put_slot_user_file,
     IT_User_file_choices, 0, 1, 1, 0x2},
    {P_LOAD_FACTORY_SETTINGS, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_load_factory_settings, IT_NONE, 0, 1,
     1, Refr | Confirm},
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
