// Lines of the status, manual operation and overview screens stored line by line: the live values of an
// HVAC unit, lighting zone and energy meter (read-only; a sensor or
// output line shows the live value or operation of the point its parameter designates), the manual
// commands of networked case, pack and HVAC controllers (press lines whose item names the command),
// the I/O network overview and the history display points. The row layout is the one of
// XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <iterator>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"


// HVAC unit status: the unit the context chose, its mode, fan, temperatures, cooling, heating and
// dehumidification stages and their setback state.
constexpr auto hvac_status_rows = [](auto& add) {
  add({FPH_Name, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Status, 0, 4, 0, 0, hvac_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Fan, 0, 4, 0, LIS_HVAC_FAN_STATUS, hvac_fan_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fan_status, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Damper, 0, 0, 0, 0, hvac_bypass_damper, 0, 0, SI_Hv_bypass_damper_set, LB_NONE, VF_Line_damper_volts, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Manager_Override, 0, 4, 0, LIS_NO_YES, hvac_manager_override, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Shed_level, 0, 6, 0, 0, hvac_shed_level, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  // The first zone sensor's reading while the unit has several, then the unit's temperatures and
  // humidity, each under its own label.
  add({FPH_Zone_Temp, 0, 0, 0, 0, anlg_current_value, hvac_zone_temp, 1, SI_Hv_zone_point_assigned, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Return_Air, 0, 7, 3, 0, hvac_calc_retn_temp, 0, 0, SI_Hv_return_sensor_assigned, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Supply_Air, 0, 7, 3, 0, hvac_calc_supp_temp, 0, 0, SI_Hv_supply_sensor_assigned, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Calc__Cool_Temp, 0, 7, 3, 0, hvac_calc_cool_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Calc__Heat_Temp, 0, 7, 3, 0, hvac_calc_heat_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Humidity, 0, 7, 5, 0, hvac_calc_humidity, 0, 0, SI_Dh_on_humidity, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Dewpoint, 0, 7, 3, 0, hvdh_calculated_dewpoint, 0, 0, SI_Dh_on_dewpoint, LB_NONE, VF_Line_dewpoint, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Outside_Temp, 0, 0, 0, 0, anlg_current_value, glob_outside_air_temp, 0, SI_Glob_outside_temp_assigned, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Outside_Humidity, 0, 0, 0, 0, anlg_current_value, hvdh_outside_humidity, 0, SI_Dh_outside_humidity_line_on, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0});
  // Each heading stands with the first stage below it.
  add({FPH_Cool, 0, 0, 0, 0, 0, 0, 1, SI_Cl_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0034, 0, 0, 0, 0, hvcl_nsetbk_active, 0, 1, SI_Cl_setback_set, LB_NONE, VF_Line_setback_status, EF_NONE, 0, 1, 0, 0, 0});
  for (uint16_t i = 1; i <= 6; ++i) {
    add({FPH_Stage_PCT_d, 0, 0, 0, 0, hvcl_target, 0, i, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0});
  }
  add({FPH_Heat, 0, 0, 0, 0, 0, 0, 0, SI_Ht_heat_present, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0034, 0, 0, 0, 0, hvht_nsetbk_active, 0, 0, SI_Ht_setback_set, LB_NONE, VF_Line_setback_status, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Heat_Reclaim, 0, 0, 0, 0, 0, 0, 1, SI_Ht_reclaim_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  for (uint16_t i = 1; i <= 4; ++i) {
    add({FPH_Stage_PCT_d, 0, 4, 0, 0, hvac_heat_status, 0, i, SI_Ht_reclaim_stages_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_NONE, 0, 2, 0, 0, 0});
  }
  // The auxiliary heat heading stands with its first stage.
  add({FPH_Aux_Heat, 0, 0, 0, 0, 0, 0, 1, SI_Ht_aux_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Gas_Valve, 0, 0, 0, 0, hvht_aux_target, 0, 1, SI_Ht_gas_valve_on, LB_NONE, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0});
  for (uint16_t i = 1; i <= 5; ++i) {
    add({FPH_Stage_PCT_d, 0, 0, 0, 0, hvht_aux_target, 0, i, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0});
  }
  add({FPH_Dehumidify, 0, 0, 0, 0, 0, 0, 0, SI_Dh_present, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0034, 0, 0, 0, 0, hvdh_nsetbk_active, 0, 2, SI_Dh_setback_set, LB_NONE, VF_Line_setback_status, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Dehum_stage, 0, 4, 0, 0, hvac_dehum_status, 0, 1, SI_Dh_present, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P0196, 0, 6, 0, 0, hvdh_offset_heat_rclm, 0, 0, SI_Dh_reclaim_offset_active, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P0197, 0, 6, 0, 0, hvdh_offset_aux_heat_rclm, 0, 0, SI_Dh_aux_offset_active, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Damper, 0, 4, 0, 0, hvac_damper_status, 0, 0, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
};
constexpr auto hvac_status_lines = Scr_build_lines<decltype(hvac_status_rows)>();
extern const Menu_line* const Scr_lines_hvac_status = hvac_status_lines.data();
extern const uint16_t Scr_lines_hvac_status_count = uint16_t(std::size(hvac_status_lines));

// Lighting zone status: the zone the context chose, its state, the delay running, the photocell's
// light level and the state of its relays and override inputs.
constexpr auto zone_status_rows = [](auto& add) {
  add({FPH_Zone_name, 0, 0, 0, 0, lite_zone_edited_name, 0, 0, SI_Lz_name_user_defined, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Zone_State, 0, 4, 0, 0, lite_zone_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Delay, 0, 0, 0, 0, lite_delay_time_left, 0, 0, SI_Lz_delay_left_set, LB_NONE, VF_Line_zone_delay_kind, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Timeout_after, 0, 0, 0, 0, lite_timed_on_stop, 0, 0, SI_Lz_timeout_line_on, LB_NONE, VF_Line_zone_timeout, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0129, 0, 0, 0, 0, lite_photo_type, 0, 0, SI_Lz_photo_type_set, LB_NONE, VF_Line_photocell, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Photo_In, 0, 0, 0, 0, anlg_current_value, lite_inside_photo, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P2324, 0, 6, 5, 0, lite_dimmer, 0, 0, SI_Lz_dimmer_enabled, LB_NONE, VF_Line_fetch_dimmer_output, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P2325, 0, 6, 5, 0, lite_dimmer_feedbk, 0, 0, SI_Lz_dimmer_enabled, LB_NONE, VF_Line_fetch_dimmer_feedback, EF_NONE, 0, 1, 0, 0, 0});
  // Each of the zone's relays: the operation of the point it designates.
  add({FPH_P3893, 0, 0, 0, 0, 0, 0, 0, SI_Lz_relay_zone, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  for (uint16_t i = 1; i <= 6; ++i) {
    add({FPH_Relay_PCT_c, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, lite_zone_relays, i, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0});
  }
  // A zone of control points: the state of each of its first three points.
  add({FPH_Control_Points, 0, 0, 0, 0, 0, 0, 0, SI_Lz_control_points_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  for (uint16_t i = 1; i <= 3; ++i) {
    add({FPH_P3657, 0, 6, 0, 0, lite_control_point, 0, i, SI_Lz_control_points_on, LB_Label_phrase_number, VF_Line_fetch_zone_point_state, EF_NONE, 0, 1, 0, 0, 0});
  }
  // The schedule period that ended last and the one that comes next.
  add({0, 0, 0, 0, 0, 0, 0, 0, SI_Lz_relays_present, LB_Label_schedule_previous, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({0, 0, 0, 0, 0, 0, 0, 0, SI_Lz_relays_present, LB_Label_schedule_next, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Override_Switch, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, lite_switch_override, 0, SI_Lz_override_switch_set, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Burglar_Override, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, lite_burglar_override, 0, SI_Lz_burglar_override_set, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Fire_Override, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, lite_fire_override, 0, SI_Point_bnum_assigned, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Shutdown_Input, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_current_value, lite_shutdown_input, 0, SI_Lz_shutdown_input_set, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Today, 0, 0, 0, 0, lite_zstat_runtime_today, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_hh_mm, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Operating_Hours, 0, 6, 18, 0, lite_zstat_total_runtime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_hours, EF_NONE, 0, 0, 0, 0, 0});
};
constexpr auto zone_status_lines = Scr_build_lines<decltype(zone_status_rows)>();
extern const Menu_line* const Scr_lines_zone_status = zone_status_lines.data();
extern const uint16_t Scr_lines_zone_status_count = uint16_t(std::size(zone_status_lines));

// Energy meter status: the meter the context chose, its power readings, its consumption totals by
// period and the demand-limit switches of the site.
constexpr auto meter_status_rows = [](auto& add) {
  add({FPH_Type, 0, 4, 0, 0, emon_is_an_emon, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  // A meter read through its own node (every kind but the networked meter): the node's name and
  // the readings it keeps, read at the node the meter's address parameter holds.
  add({FPH_Name, 0, 0, 0, 0, octl_name, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({MPH_P4246, 0, 7, Unit_kwh, 0, octl_emon_acc_kwh, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({MPH_P4247, 0, 7, Unit_kw, 0, octl_emon_cur_kw, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({MPH_P4248, 0, 7, Unit_kw, 0, octl_emon_peak_kw, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  // When the node's peak occurred and when its peak and its consumption were last reset, each only
  // once it has happened.
  add({FPH_P2490, 17, 9, 0, 0, octl_emon_last_peak_kw_time, emon_addr, 0, SI_Line_value_positive_at_bnum, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P2493, 17, 9, 0, 0, octl_emon_last_peak_kw_reset, emon_addr, 0, SI_Line_value_positive_at_bnum, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0039, 17, 9, 0, 0, octl_emon_last_acc_kwh_reset, emon_addr, 0, SI_Line_value_positive_at_bnum, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0029, 0, 0, 0, 0, emon_wnp_total_pwr, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_total_power, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0030, 0, 0, 0, 0, emon_wnp_reactive_pwr, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_total_reactive_power, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0031, 0, 0, 0, 0, emon_wnp_pfavg, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_average_power_factor, EF_NONE, 0, 0, 0, 0, 0});
  for (uint16_t i = 1; i <= 3; ++i) {
    add({FPH_Voltage, 0, 6, 7, 0, emon_wnp_phase_voltage, 0, i, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  }
  for (uint16_t i = 1; i <= 3; ++i) {
    add({FPH_Current, 0, 6, 8, 0, emon_wnp_phase_current, 0, i, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  }
  // A networked meter (kind 5): its node's name and readings (device parameters over - 1), the
  // totals, then the volts and amps of each phase (no users) or user (bnum; only the users it has).
  add({FPH_Name, 0, 0, 0, 0, octl_name, emgn_addr, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({MPH_P4246, 0, 7, 0, 0, emgn_addr, 0, 1, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0});
  add({MPH_P4247, 0, 7, 0, 0, emgn_addr, 0, 2, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0});
  add({MPH_P4248, 0, 7, 0, 0, emgn_addr, 0, 3, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0029, 0, 7, 0, 0, emgn_addr, 1, 4, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0030, 0, 7, 0, 0, emgn_addr, 1, 5, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0031, 0, 0, 0, 0, emgn_addr, 1, 1, SI_Em_user_values_on, LB_NONE, VF_Line_meter_power_factor, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P3649, 0, 7, 0, 0, emgn_addr, 1, 6, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0});
  for (uint16_t u = 1; u <= 3; ++u) {
    constexpr int16_t phase_heads[] = {FPH_P3652, FPH_P3653, FPH_P3654};
    add({phase_heads[u - 1], 0, 0, 0, 0, 0, 0, u, SI_Em_kind_5_no_users, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
    add({FPH_P3648, 0, 0, 0, 0, 0, 0, u, SI_Em_users_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
    add({FPH_P3650, 0, 7, 0, 0, emgn_addr, u, uint16_t(6 + u), SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0});
    add({FPH_P3651, 0, 7, 0, 0, emgn_addr, u, uint16_t(9 + u), SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0});
  }
  add({FPH_P3436, 0, 4, 0, 0, emon_cnsm_units_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_kWh, 0, 6, 0, 0, emon_total_consumption, 0, 1, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P0039, 17, 9, 0, 0, emon_cnsm_reset_time, 0, 0, SI_NONE, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Hourly, 0, 6, 0, 0, emon_cnsm_hourly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Today, 0, 6, 0, 0, emon_cnsm_daily_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Weekly, 0, 6, 0, 0, emon_cnsm_weekly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Monthly, 0, 6, 0, 0, emon_cnsm_monthly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Yearly, 0, 6, 0, 0, emon_cnsm_yearly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Last_hour, 0, 6, 0, 0, emon_cnsm_last_hour_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Last_day, 0, 6, 0, 0, emon_cnsm_last_day_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Last_week, 0, 6, 0, 0, emon_cnsm_last_week_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Last_month, 0, 6, 0, 0, emon_cnsm_last_month_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Last_year, 0, 6, 0, 0, emon_cnsm_last_year_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Demand_Limit, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Average, 0, 7, 9, 0, dlim_average, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Load_is_PCT_d_PCT_PCT_of_maximum, 0, 0, 0, 0, dlim_pct_of_load, 0, 0, SI_NONE, LB_Label_with_value, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_State, 0, 6, 0, 0, dlim_current_step, 0, 1, SI_NONE, LB_NONE, VF_Line_fetch_demand_step, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P0032, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, dlim_emergency_switch, 0, 0, SI_NONE, LB_NONE, VF_Line_switch_state, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Coupling_Switch, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, dlim_coupling_switch, 0, 0, SI_Dl_coupling_on, LB_NONE, VF_Line_switch_state, EF_NONE, 0, 1, 0, 0, 0});
};
constexpr auto meter_status_lines = Scr_build_lines<decltype(meter_status_rows)>();
extern const Menu_line* const Scr_lines_meter_status = meter_status_lines.data();
extern const uint16_t Scr_lines_meter_status_count = uint16_t(std::size(meter_status_lines));

namespace {
// The heading of a networked controller's main switch, over its On and Off commands.
constexpr Menu_line main_switch_head = {
    FPH_Main_Switch,   0, 0, 0, 0, 0, 0, 0, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0,
    Auth_refrigeration};
}  // namespace

// Manual operation of a networked case controller: main switch, defrost, cleaning, lights, night
// setback and shutdown of the case the context chose, each shown while its controller supports it.
extern const Menu_line Scr_lines_case_manual[] = {
    main_switch_head,
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_case_main_switch, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_case_main_switch, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_Defrost, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_defrost, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_refrigeration},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_defrost, LB_NONE, VF_NONE, EF_Line_case_defrost, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_defrost_stop, LB_NONE, VF_NONE, EF_Line_case_defrost, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_Cleaning, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_cleaning, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_refrigeration},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_cleaning, LB_NONE, VF_NONE, EF_Line_case_cleaning, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_cleaning, LB_NONE, VF_NONE, EF_Line_case_cleaning, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_Lighting, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_light, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_refrigeration},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_light, LB_NONE, VF_NONE, EF_Line_case_lights, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_light, LB_NONE, VF_NONE, EF_Line_case_lights, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0017, 0, 0, 0, 0, 0, 0, 3, SI_Node_supports_light, LB_NONE, VF_NONE, EF_Line_case_lights, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_Night_Setback, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_refrigeration},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_case_night_setback, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_case_night_setback, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0017, 0, 0, 0, 0, 0, 0, 3, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_case_night_setback, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_Shutdown, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_refrigeration},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_Line_case_shutdown, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_Line_case_shutdown, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0017, 0, 0, 0, 0, 0, 0, 3, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_Line_case_shutdown, 0, 1, 1, 0, Auth_refrigeration},
};
extern const uint16_t Scr_lines_case_manual_count = uint16_t(std::size(Scr_lines_case_manual));

// Manual operation of a networked pack controller: its main switch.
extern const Menu_line Scr_lines_pack_manual[] = {
    main_switch_head,
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_pack_main_switch, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_pack_main_switch, 0, 1, 1, 0, Auth_refrigeration},
};
extern const uint16_t Scr_lines_pack_manual_count = uint16_t(std::size(Scr_lines_pack_manual));

// Manual operation of a networked HVAC controller: its mode, fan and night setback.
extern const Menu_line Scr_lines_hvac_manual[] = {
    {FPH_P0018, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac},
    {FPH_P0017, 0, 0, 0, 0, 0, 0, 1, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0019, 0, 0, 0, 0, 0, 0, 2, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0020, 0, 0, 0, 0, 0, 0, 3, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 4, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, Auth_hvac},
    {FPH_Fan, 0, 0, 0, 0, 0, 0, 0, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac},
    {FPH_P0017, 0, 0, 0, 0, 0, 0, 1, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_Line_hvac_fan, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0021, 0, 0, 0, 0, 0, 0, 2, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_Line_hvac_fan, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 3, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_Line_hvac_fan, 0, 1, 1, 0, Auth_hvac},
    {FPH_Night_Setback, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac},
    {FPH_P0015, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_hvac_night_setback, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0016, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_hvac_night_setback, 0, 1, 1, 0, Auth_hvac},
};
extern const uint16_t Scr_lines_hvac_manual_count = uint16_t(std::size(Scr_lines_hvac_manual));

// Network node overview: the I/O network scan state, then per board kind the boards configured and
// the nodes the last scan found (item = the kind's count element).
namespace {
// How long board type `type` may stay silent before its nodes count as lost (60 seconds at least).
constexpr Menu_line comm_timeout(int16_t phrase, uint16_t type) {
  return {phrase, 0, 6, Unit_seconds, 0, syst_comm_timeout_std, 0, type, SI_NONE, LB_NONE, VF_Line_fetch_scaled,
          EF_Line_put_comm_timeout, 0, 1, 1, 0, 0};
}
// Whether a complete rescan covers channel `n` (1 LonWorks, 2 SNMP, 3 Modbus, 4 VI-100/200); the
// client reloads, since the channels open the range and slave lines below.
constexpr Menu_line rescan_channel(int16_t phrase, uint16_t n) {
  return {phrase, 0, 4, 0, LIS_NO_YES, rscn_channel_select, 0, n, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value,
          0, 0, 1, 1, 0};
}
}  // namespace
extern const Menu_line Scr_lines_node_overview[] = {
    {0, 0, 0, 0, 0, syst_io_network_status, 0, 0, SI_NONE, LB_Label_io_scan_status, VF_Line_io_scan_status, EF_NONE, 0, 0, 0, 0, 0},
    {FPH_P0025, 0, 0, 0, 0, dbsy_board_count, 0, 1, SI_NONE, LB_NONE, VF_Line_board_count_header, EF_NONE, 0, 0, 0, 0, 0},
    {FPH_OI8_Board, 0, 0, 0, 0, dbsy_board_count, 0, 1, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_RO8_Board, 0, 0, 0, 0, dbsy_board_count, 0, 2, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_SI8_Board, 0, 0, 0, 0, dbsy_board_count, 0, 3, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_VO2_Board, 0, 0, 0, 0, dbsy_board_count, 0, 4, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_VQC_16x, 0, 0, 0, 0, dbsy_board_count, 0, 5, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_RTC_Controls, 0, 0, 0, 0, dbsy_board_count, 0, 6, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Utility_Meter, 0, 0, 0, 0, dbsy_board_count, 0, 7, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Square_D, 0, 0, 0, 0, dbsy_board_count, 0, 8, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_KWD, 0, 0, 0, 0, dbsy_board_count, 0, 9, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Bitzer, 0, 0, 0, 0, dbsy_board_count, 0, 10, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_TQC, 0, 0, 0, 0, dbsy_board_count, 0, 11, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Zirava_Zavuru, 0, 0, 0, 0, dbsy_board_count, 0, 12, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_VurivIVID, 0, 0, 0, 0, dbsy_board_count, 0, 13, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_DCU, 0, 0, 0, 0, dbsy_board_count, 0, 14, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Cutler_Siemens, 0, 0, 0, 0, dbsy_board_count, 0, 15, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Carrier, 0, 0, 0, 0, dbsy_board_count, 0, 16, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Generic, 0, 0, 0, 0, dbsy_board_count, 0, 17, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P3611, 0, 0, 0, 0, dbsy_board_count, 0, 21, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_Calculations, 0, 0, 0, 0, dbsy_board_count, 0, 23, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    // The communication time-out of each board type of the summary, under a heading that tells them
    // from the counts above. The Cutler-Siemens meters share the Square D meters' time-out, which
    // that line writes for both, so they have no line of their own.
    {FPH_P0503, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    comm_timeout(FPH_OI8_Board, 1), comm_timeout(FPH_RO8_Board, 2), comm_timeout(FPH_SI8_Board, 3),
    comm_timeout(FPH_VO2_Board, 4), comm_timeout(FPH_VQC_16x, 5), comm_timeout(FPH_RTC_Controls, 6),
    comm_timeout(FPH_Utility_Meter, 7), comm_timeout(FPH_Square_D, 8), comm_timeout(FPH_KWD, 9), comm_timeout(FPH_Bitzer, 10),
    comm_timeout(FPH_TQC, 11), comm_timeout(FPH_Zirava_Zavuru, 12), comm_timeout(FPH_VurivIVID, 13), comm_timeout(FPH_DCU, 14),
    comm_timeout(FPH_Carrier, 16), comm_timeout(FPH_Generic, 17),
    // The rescan: the channels it covers, the SNMP range while the SNMP channel is selected, the slave
    // mode while the Modbus channel is, and the line that starts a complete rescan of the selected
    // channels.
    rescan_channel(FPH_P0825, 1), rescan_channel(FPH_P0826, 2), rescan_channel(FPH_Channel_MODBUS_RS485, 3),
    rescan_channel(FPH_P0827, 4),
    {FPH_P0198, 0, 4, 0, LIS_RESCAN_RANGE_TYPE, rscn_snmp_rang_type, 0, 0, SI_Rscn_channel_2_is_1, LB_NONE, VF_Line_rescan_range_type, EF_Line_put_value, 0, 0, 1, 1, 0},
    {FPH_P0823, 0, 6, 0, 0, rscn_ip_addr_low, 0, 0, SI_Rscn_subnet_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_Low, 0, 6, 0, 0, rscn_ip_addr_low, 0, 0, SI_Rscn_range_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_High, 0, 6, 0, 0, rscn_ip_addr_hi, 0, 0, SI_Rscn_range_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_P0201, 0, 6, 0, 0, rscn_num_ip_polls, 0, 0, SI_Rscn_channel_2_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_P0199, 0, 4, 0, LIS_NO_YES, mbus_tqc_or_tqcslv, 0, 0, SI_Rscn_channel_3_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_slave_mode, 0, 0, 1, 0, 0},
    {FPH_P0200, 0, 0, 0, 0, 0, 0, 1, SI_NONE, LB_NONE, VF_NONE, EF_Line_rescan_network, 0, 0, 1, 0, 0},
    // The controller's own test runs, never offered.
    {FPH_P2352, 0, 4, 0, LIS_NO_YES, syst_do_mqx_tests, 0, 0, SI_Never_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_node_overview_count = uint16_t(std::size(Scr_lines_node_overview));

// The history display: the data points of the display view shown (five slots), the view, the step
// between its rows and the line that empties it.
constexpr auto hist_selected_rows = [](auto& add) {
  for (uint16_t i = 1; i <= 5; ++i) {
    add({FPH_Datapoint, 0, 0, 0, 0, hist_disp_dp, 0, i, SI_NONE, LB_NONE, VF_Line_history_point_name, EF_NONE, 0, 0, 0, 0, 0});
  }
  add({FPH_Display, 0, 4, 0, LIS_NO_YES, hist_disp_auto_view, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P1421, 0, 4, 0, LIS_SCROLL_RATE, hist_disp_display_rate, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_Clear, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_clear_display_points, 0, 0, 1, 0, 0});
};
constexpr auto hist_selected_lines = Scr_build_lines<decltype(hist_selected_rows)>();
extern const Menu_line* const Scr_lines_hist_selected = hist_selected_lines.data();
extern const uint16_t Scr_lines_hist_selected_count = uint16_t(std::size(hist_selected_lines));

// The weather report: ten lines whose labels are the report's texts (Label_weather). The first asks
// for a report while none has come; the other nine show only once one has.
namespace {
constexpr Menu_line weather(uint16_t n) {
  return {0, 0, 0, 0, 0, wthr_text, 0, n, n == 1 ? uint16_t(SI_NONE) : uint16_t(SI_Weather_time_positive),
          LB_Label_weather, VF_NONE, EF_NONE, 0, 0, 0, 0, 0};
}
}  // namespace
extern const Menu_line Scr_lines_info[] = {weather(1), weather(2), weather(3), weather(4), weather(5),
                                           weather(6), weather(7), weather(8), weather(9), weather(10)};
extern const uint16_t Scr_lines_info_count = uint16_t(std::size(Scr_lines_info));

// A networked TQC controller (the one the Snmp list opened): its addresses, versions and what it
// reports of its heap, network pages and flash writes. The element of each row names what it shows.
extern const Menu_line Scr_lines_tqc[] = {
    {FPH_TQC_Controls, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {FPH_P0131, 0, 0, 0, 0, smgt_tqc_nonpnu_rsv, 0, 1, SI_NONE, LB_NONE, VF_Line_tqc_ip_address, EF_NONE, 0, 1, 0, 0, 0},
    // The host name is renamed through its line.
    {FPH_P0132, 0, 0, 0, 0, smgt_tqc_nonpnu_str, 0, 2, SI_NONE, LB_NONE, VF_Line_tqc_host_name, EF_Line_put_controller_host_name, 0, 1, 1, 1, 0},
    {FPH_P0133, 0, 0, 0, 0, smgt_tqc_nonpnu_str, 0, 3, SI_NONE, LB_NONE, VF_Line_tqc_mac_address, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0134, 0, 6, 0, 0, smgt_tqc_lon_address, 0, 0, SI_NONE, LB_NONE, VF_Line_tqc_lon_address, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0135, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 1, SI_NONE, LB_NONE, VF_Line_tqc_major_version, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0136, 0, 0, 0, 0, smgt_tqc_nonpnu_str, 0, 1, SI_NONE, LB_NONE, VF_Line_tqc_minor_version, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0137, 0, 6, 0, 0, smgt_tqc_nonpnu_rsv, 0, 4, SI_NONE, LB_NONE, VF_Line_tqc_order_head, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0138, 0, 6, 0, 0, smgt_tqc_nonpnu_rsv, 0, 2, SI_NONE, LB_NONE, VF_Line_tqc_order_tail, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0139, 0, 6, 0, 0, smgt_tqc_nonpnu_rsv, 0, 3, SI_NONE, LB_NONE, VF_Line_tqc_software_version, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0140, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 7, SI_NONE, LB_NONE, VF_Line_tqc_heap_total, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0141, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 8, SI_NONE, LB_NONE, VF_Line_tqc_heap_free, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0142, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 11, SI_NONE, LB_NONE, VF_Line_tqc_heap_low_water, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0143, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 9, SI_NONE, LB_NONE, VF_Line_tqc_netpages_free, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0144, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 10, SI_NONE, LB_NONE, VF_Line_tqc_netpages_low_water, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_P0145, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 2, SI_NONE, LB_NONE, VF_Line_tqc_flash_writes, EF_NONE, 0, 1, 0, 0, 0},
    {FPH_BLANK, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {FPH_P3655, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_refresh_controller, 0, 0, 1, 1, 0},
};
extern const uint16_t Scr_lines_tqc_count = uint16_t(std::size(Scr_lines_tqc));
