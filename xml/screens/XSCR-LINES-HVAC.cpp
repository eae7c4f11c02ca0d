// Lines of the HVAC unit's Fan, Cooling, Heating and Other tabs, one table for each way a unit is
// controlled (the tabs choose among them by the unit's control method). Each line reads and writes
// one element of the HVAC unit the request's context chose; the row layout is the one of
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

namespace {
// The lines the tabs of a unit begin with: the unit's name, its number of zone sensors and, while it
// has several, the zone sensor (or their minimum, maximum or average) that controls its cooling.
constexpr Menu_line unit_name_line = {FPH_Name, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value,
                                      EF_Line_put_value, 0, 0, 1, 0, Auth_hvac};
constexpr Menu_line zone_sensors_line = {FPH_P3366, 0, 6, 0, 0, hvac_num_zone_sensors, 0, 0, SI_NONE, LB_NONE,
                                         VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac};
constexpr Menu_line cooling_sensor_line = {FPH_Control_method,
                                           0,
                                           5,
                                           0,
                                           0,
                                           hvac_cool_cntl_method,
                                           0,
                                           0,
                                           SI_Hv_zone_sensors_several,
                                           LB_NONE,
                                           VF_Line_sensor_choice,
                                           EF_Line_put_value,
                                           IT_Choices_sensor,
                                           1,
                                           1,
                                           0,
                                           Auth_hvac};
}  // namespace

// Fan: the unit's name, its fan type and the fan lockout.
extern constexpr Menu_line Scr_lines_hvac_fan[] = {
    unit_name_line,
    {FPH_P3367, 0, 6, 0, 0, hvfn_fan_type, 0, 0, SI_Hv_method_is_0, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac},
    {FPH_P3367, 0, 6, 0, 0, hvfn_fan_type, 0, 0, SI_Hv_method_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac},
    // How the fan runs in and out of store hours matters to every fan type (the damper follows it
    // too); the fixed speed lines below stand only for a two-speed fan.
    {FPH_P3171, 0, 4, 0, LIS_FAN_CONTROL, hvfn_cntl_during_store_hrs, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac},
    {FPH_P3173, 0, 4, 0, LIS_FAN_CONTROL, hvfn_cntl_during_off_hrs, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac},
    {FPH_Fan_Lockout, 0, 4, 0, LIS_NO_YES, hvfn_lockout_enable, 0, 0, SI_Fn_lockout_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac},
    // A fan locked out (status 13) is released by this command.
    {FPH_Clear, 0, 0, 0, 0, hvac_fan_status, 0, 0, SI_Fn_lockout_clear_line_on, LB_NONE, VF_NONE, EF_Line_clear_fan_status, 0, 1, 1, 1, Auth_hvac},
    {FPH_Fan_Speed, 0, 6, 0, 0, hvfn_def_speed_dur_store_hrs, 0, 0, SI_Fn_store_hours_speed_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Fan_Speed, 0, 6, 0, 0, hvfn_def_speed_dur_off_hrs, 0, 0, SI_Fn_off_hours_speed_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Fan_Inverter, 0, 0, 0, 0, 0, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac},
    {FPH_Formula_Minimum, 0, 6, 5, 0, hvfn_inv_speed_min, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Formula_Maximum, 0, 6, 5, 0, hvfn_inv_speed_max, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_RPM, 0, 6, 0, 0, hvfn_rpm_at_max, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Hi_Invert_resets, 0, 6, 0, 0, hvfn_inv_max_resets, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Inv_Reset, 0, 6, 19, 0, hvfn_inv_reset_delay, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Inv_Proof, 0, 6, 19, 0, hvfn_inv_proof_delay, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_P3174, 0, 4, 0, LIS_NO_YES, hvfn_inv_use_pid, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Reaction_Time, 0, 6, 0, 0, hvfn_inv_react_time, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_P3175, 0, 6, 5, 0, hvfn_speed_control_increment, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_P3177, 0, 6, 5, 0, hvfn_speed_control_decrement, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {0, 0, 7, 3, 0, hvfn_cool_rampup_trgt_lat, 0, 0, SI_Fn_type_above_1, LB_Label_rampup, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {0, 0, 7, 3, 0, hvfn_heat_rampup_trgt_lat, 0, 0, SI_Fn_type_above_1, LB_Label_rampup, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {0, 0, 7, 3, 0, hvfn_dhum_rampup_trgt_lat, 0, 0, SI_Fn_type_above_1, LB_Label_rampup, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0235, 0, 0, 0, 0, 0, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac},
    {FPH_Cool, 0, 6, 5, 0, hvcl_fan_speed_min, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac},
    {FPH_Heat, 0, 6, 5, 0, hvht_fan_speed_min, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac},
    {FPH_Dehumidify, 0, 6, 5, 0, hvdh_fan_speed_min, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac},
    {FPH_P3181, 0, 6, 5, 0, hvdh_fan_speed_min_hr, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac},
    {FPH_Delay, 0, 6, 19, 0, hvfn_lockout_delay, 0, 0, SI_Fn_lockout_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Post_delay, 0, 6, 19, 0, hvfn_post_delay_interval, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac},
    {FPH_Delay, 0, 6, 0, 0, hvfn_motor_delay, 0, 0, SI_Fn_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_Phase_Loss, 0, 4, 0, LIS_NO_YES, hvac_mntr_phloss_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac},
    {FPH_Which_phase_loss_monitor, 0, 5, 0, 0, digi_name, hvac_mntr_phloss, 0, SI_Hv_phase_loss_set, LB_NONE, VF_Line_board_point_choice, EF_Line_put_point_choice, IT_Choices_board_point, 1, 1, 1, Auth_hvac},
    {FPH_Shutdown, 0, 4, 0, LIS_NO_YES, hvac_shtdwn_phloss_enabl, 0, 0, SI_Hv_phase_loss_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac},
    {FPH_P0202, 0, 6, 0, 0, hvac_num_retn_sensors, 0, 0, SI_Hv_method_not_2, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac},
    {FPH_Control_method, 0, 5, 0, 0, hvac_retn_cntl_method, 0, 0, SI_Hv_return_sensors_several, LB_NONE, VF_Line_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 0, 1, 0, Auth_hvac},
    {FPH_Control_method, 0, 5, 0, 0, hvac_supp_cntl_method, 0, 0, SI_Hv_supply_sensors_several, LB_NONE, VF_Line_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 0, 1, 0, Auth_hvac},
    {FPH_P0203, 0, 4, 0, LIS_NO_YES, hvfn_shtdwn_on_digi_input, 0, 0, SI_Hv_method_not_2, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac},
    {FPH_Shutdown_on_smoke_detect, 0, 4, 0, LIS_NO_YES, hvfn_shtdwn_on_smoke_detect, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac},
    {FPH_Shutdown_on_fire_alarm, 0, 4, 0, LIS_NO_YES, hvfn_shtdwn_on_fire_alarm, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac},
};
extern const uint16_t Scr_lines_hvac_fan_count = uint16_t(std::size(Scr_lines_hvac_fan));

namespace {
// Fan table B (units on control method 2): the lines of table A without those a method-2 unit never
// shows (its return sensors and the shutdown on the unit's digital input), with one fan type line.
struct Fan_b {
  Menu_line rows[std::size(Scr_lines_hvac_fan)] = {};
  size_t n = 0;
};
constexpr Fan_b fan_b_rows() {
  Fan_b b;
  for (const Menu_line& l : Scr_lines_hvac_fan) {
    if (l.show_if == SI_Hv_method_not_2 || l.show_if == SI_Hv_method_is_1) continue;
    Menu_line row = l;
    if (row.show_if == SI_Hv_method_is_0) row.show_if = SI_NONE;
    b.rows[b.n++] = row;
  }
  return b;
}
constexpr Fan_b fan_b = fan_b_rows();
}  // namespace
extern const Menu_line* const Scr_lines_hvac_fan_b = fan_b.rows;
extern const uint16_t Scr_lines_hvac_fan_b_count = uint16_t(fan_b.n);

// Cooling: stages, zone sensors, the sensor and method that control the stages, and their proofs.
constexpr auto hvac_cooling_rows = [](auto& add) {
  add(unit_name_line);
  add({FPH_Num_of_cooling_stages, 0, 6, 0, 0, hvcl_num_of_cool_stages, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add(zone_sensors_line);
  add({FPH_Control_Sensor, 0, 6, 0, 0, hvac_clht_sensor_use, 0, 0, SI_Cl_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add(cooling_sensor_line);
  add({FPH_P3497, 0, 4, 0, LIS_NO_YES, hvac_use_cool_proofs, 0, 0, SI_Cl_proof_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Fan_Speed, 0, 6, 0, 0, hvcl_fan_speed, 0, 0, SI_Cl_fan_speed_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  // The cooling stages' heading and the zone's dead band around their targets.
  add({FPH_Cooling, 0, 0, 0, 0, 0, 0, 0, SI_Cl_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, hvac_zone_deadband, 0, 0, SI_Cl_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P3207, 0, 6, 0, 0, hvcl_num_precond_coils, 0, 0, SI_Cl_outside_coils_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  // The outside-air coils (over: the coil): their dewpoint and leaving-air limits, the temperature
  // above which each is enabled and its delays (kept after the stages' own).
  add({FPH_P3777, 0, 4, 0, LIS_NO_YES, hvcl_precond_use_dewpt, 0, 1, SI_Cl_precond_coils_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P3778, 0, 7, 3, 0, hvcl_precond_lat_lolimit, 0, 1, SI_Cl_precond_coils_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  for (uint16_t coil = 1; coil <= 2; ++coil) {
    add({FPH_P3769, 0, 7, 3, 0, uint16_t(coil == 1 ? hvcl_precond1_enable_tmp : hvcl_precond2_enable_tmp), 0, coil, SI_Cl_precond_coils_cover_row, LB_Label_phrase_number, VF_Line_fetch_scaled_first_index, EF_Line_put_context_value, 0, 1, 1, 0, Auth_hvac});
    add({FPH_Pre_delay, 0, 6, 0, 0, hvcl_predelay_interval, 0, coil, SI_Cl_precond_delays_cover_row, LB_NONE, VF_Line_fetch_cool_stage_delay, EF_Line_put_stage_delay, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Post_delay, 0, 6, 0, 0, hvcl_postdelay_interval, 0, coil, SI_Cl_precond_delays_cover_row, LB_NONE, VF_Line_fetch_cool_stage_delay, EF_Line_put_stage_delay, 0, 2, 1, 0, Auth_hvac});
  }
  for (uint16_t i = 1; i <= 6; ++i) {
    add({FPH_Stage_PCT_d, 0, 0, 0, 0, 0, 0, i, SI_Cl_plain_stages_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
    add({FPH_Target, 0, 7, 3, 0, hvcl_target, 0, i, SI_Cl_plain_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Pre_delay, 0, 6, 0, 0, hvcl_predelay_interval, 0, i, SI_Cl_plain_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Post_delay, 0, 6, 0, 0, hvcl_postdelay_interval, 0, i, SI_Cl_plain_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
  add({FPH_Range, 0, 7, 15, 0, hvcl_target_deadband, 0, 0, SI_Cl_stages_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Freeze_Protection, 0, 4, 0, LIS_NO_YES, hvcl_frzprot_cntl_type, 0, 0, SI_Cl_stages_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Setpoint, 0, 7, 3, 0, hvcl_frzprot_sp, 0, 0, SI_Cl_freeze_setpoint_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Ambient_Lockout, 0, 4, 0, LIS_NO_YES, hvcl_amb_lockout_enable, 0, 0, SI_Cl_stages_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Outside, 0, 7, 3, 0, hvcl_amb_lockout_sp, 0, 0, SI_Cl_ambient_lockout_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, hvac_outside_deadband, 0, 0, SI_Cl_ambient_lockout_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Max_suction_lock, 0, 5, 0, 0, anlg_name, hvcl_max_suction_index, 0, SI_Cl_stages_present, LB_NONE, VF_Line_board_point_choice, EF_Line_put_point_choice, IT_Choices_board_point, 0, 1, 1, Auth_hvac});
  add({FPH_Setpoint, 0, 7, 1, 0, hvcl_max_suction_setpoint, 0, 0, SI_Cl_max_suction_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Night_Setback, 0, 4, 0, LIS_NO_YES, hvcl_nsetbk_enable, 0, 0, SI_Cl_stages_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Night_setback_offset, 0, 7, 15, 0, hvcl_nsetbk_offset, 0, 0, SI_Cl_setback_offset_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Num_of_schedules, 0, 6, 0, 0, hvcl_nsetbk_num_of_scheds, 0, 0, SI_Cl_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Override, 0, 4, 0, LIS_NO_YES, hvcl_nsetbk_override_enable, 0, 0, SI_Cl_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Duration, 0, 6, 17, 0, hvcl_nsetbk_override_dur, 0, 0, SI_Cl_setback_override_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Night_setback_schedules, 0, 0, 0, 0, 0, 0, 1, SI_Cl_setback_scheds_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
  for (uint16_t i = 1; i <= 8; ++i) {
    add({FPH_Type, 0, 6, 0, 0, hvcl_nsetbk_sched_type, 0, i, SI_Cl_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_hvac});
    add({FPH_On, Scr_time_of_day, 9, 0, 0, hvcl_nsetbk_on_time, 0, i, SI_Cl_setback_sched_10_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Off, Scr_time_of_day, 9, 0, 0, hvcl_nsetbk_off_time, 0, i, SI_Cl_setback_sched_10_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_On, 0, 10, 0, 0, hvcl_nsetbk_on_time, 0, i, SI_Cl_setback_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Off, 0, 10, 0, 0, hvcl_nsetbk_off_time, 0, i, SI_Cl_setback_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Days, 7, 11, 0, 0, hvcl_nsetbk_days, 0, i, SI_Cl_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Holidays, 8, 11, 0, 0, hvcl_nsetbk_hdays, 0, i, SI_Cl_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
};
constexpr auto hvac_cooling_lines = Scr_build_lines<decltype(hvac_cooling_rows)>();
extern const Menu_line* const Scr_lines_hvac_cooling = hvac_cooling_lines.data();
extern const uint16_t Scr_lines_hvac_cooling_count = uint16_t(std::size(hvac_cooling_lines));

namespace {
// A rooftop controller (control method 2) runs at most three cooling and three auxiliary heat stages
// (Line_put_stage_count refuses more) and no heat reclaim (its relays drive the fan, damper,
// dehumidification and the cooling and auxiliary heat stages only), and its night setback follows
// its own schedules (the unit's RTC schedules on the Other tab), so tables B leave out the stage rows
// after the third, the heat reclaim's count, stages, proofs and lockout, and the cooling and heating
// setback schedule count and schedules.
constexpr int Rooftop_stages = 3;
constexpr bool Rooftop_row(const Menu_line& l) {
  switch (l.show_if) {
    case SI_Cl_plain_stages_cover_row:
    case SI_Ht_aux_stages_cover_row:
    case SI_Ht_aux_target_covers_row:
      return l.over <= Rooftop_stages;
    case SI_Ht_reclaim_stages_cover_row:
    case SI_Ht_reclaim_proof_line_on:
    case SI_Ht_reclaim_lockout_line_on:
      return false;
    case SI_Cl_setback_scheds_cover_row:
    case SI_Cl_setback_sched_10_covers_row:
    case SI_Cl_setback_sched_11_covers_row:
    case SI_Ht_setback_scheds_cover_row:
    case SI_Ht_setback_sched_10_covers_row:
    case SI_Ht_setback_sched_11_covers_row:
      return false;
    default:
      return l.pnum != hvcl_nsetbk_num_of_scheds && l.pnum != hvht_nsetbk_num_of_scheds &&
             l.pnum != hvht_num_of_htrm_stages;
  }
}

// Cooling table B (units on control method 2, the rooftop controllers): the lines of table A without
// the outside-air coils, which only a method-0 unit has, and without the rows a rooftop controller
// never shows; the stage count is the controller's. The controller switches its own stages, so no
// relay of this controller proves them (no "Use proofs"), and its cooling range is the cooling
// target's dead band (the zone dead band is the range of its auxiliary heat, on the Heating tab).
struct Cooling_b {
  Menu_line rows[std::size(hvac_cooling_lines)] = {};
  size_t n = 0;
};
constexpr Cooling_b cooling_b_rows() {
  Cooling_b b;
  for (const Menu_line& l : hvac_cooling_lines) {
    if (l.show_if == SI_Cl_outside_coils_line_on || l.show_if == SI_Cl_precond_coils_cover_row ||
        l.show_if == SI_Cl_precond_delays_cover_row || l.show_if == SI_Cl_proof_line_on ||
        l.pnum == hvac_zone_deadband || !Rooftop_row(l))
      continue;
    Menu_line row = l;
    if (row.pnum == hvcl_num_of_cool_stages) row.put_fn = EF_Line_put_stage_count;
    b.rows[b.n++] = row;
  }
  return b;
}
constexpr Cooling_b cooling_b = cooling_b_rows();
}  // namespace
extern const Menu_line* const Scr_lines_hvac_cooling_b = cooling_b.rows;
extern const uint16_t Scr_lines_hvac_cooling_b_count = uint16_t(cooling_b.n);

// Heating: heat reclaim stages, auxiliary heat, the zone sensors that control them and the
// auxiliary heat proofs.
constexpr auto hvac_heating_rows = [](auto& add) {
  add(unit_name_line);
  add({FPH_P3368, 0, 6, 0, 0, hvht_num_of_htrm_stages, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_P3369, 0, 6, 0, 0, hvht_aux_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_P3380, 0, 6, 0, 0, hvht_num_of_aux_heat_stages, 0, 0, SI_Ht_aux_count_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_aux_heat_stages, 0, 1, 1, 1, Auth_hvac});
  // With a gas valve and stages the valve takes the first stage.
  add({FPH_Note_first_stage_is_for_gas_valve, 0, 0, 0, 0, 0, 0, 0, SI_Ht_aux_type_is_3, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
  add(zone_sensors_line);
  add({FPH_Control_method, 0, 5, 0, 0, hvac_heat_cntl_method, 0, 0, SI_Hv_zone_sensors_several, LB_NONE, VF_Line_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 1, 1, 0, Auth_hvac});
  add({FPH_P3497, 0, 4, 0, LIS_NO_YES, hvac_use_aux_heat_proofs, 0, 0, SI_Ht_aux_proof_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_P3497, 0, 4, 0, LIS_NO_YES, hvac_use_heat_rclm_proofs, 0, 0, SI_Ht_reclaim_proof_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  // The zone's dead band around the heat reclaim targets.
  add({FPH_Range, 0, 7, 15, 0, hvac_zone_deadband, 0, 0, SI_Ht_reclaim_proof_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Fan_Speed, 0, 6, 0, 0, hvht_fan_speed, 0, 0, SI_Ht_fan_speed_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  for (uint16_t i = 1; i <= 4; ++i) {
    add({FPH_Heat_Reclaim, 0, 0, 0, 0, 0, 0, i, SI_Ht_reclaim_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
    add({FPH_Stage_PCT_d, 0, 7, 3, 0, hvht_target, 0, i, SI_Ht_reclaim_stages_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Pre_delay, 0, 6, 0, 0, hvht_predelay_interval, 0, i, SI_Ht_reclaim_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Post_delay, 0, 6, 0, 0, hvht_postdelay_interval, 0, i, SI_Ht_reclaim_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
  for (uint16_t i = 1; i <= 5; ++i) {
    add({FPH_Aux_Heat, 0, 0, 0, 0, 0, 0, i, SI_Ht_aux_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
    add({FPH_Stage_PCT_d, 0, 7, 3, 0, hvht_aux_target, 0, i, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Pre_delay, 0, 6, 0, 0, hvht_aux_predelay_interval, 0, i, SI_Ht_aux_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Post_delay, 0, 6, 0, 0, hvht_aux_postdelay_interval, 0, i, SI_Ht_aux_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
  add({FPH_Gas_Valve, 0, 0, 0, 0, 0, 0, 0, SI_Ht_aux_type_above_1, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac});
  add({FPH_Control_Sensor, 0, 4, 0, LIS_GAS_CONTROL_FROM, hvht_ctrl_gas_from, 0, 0, SI_Ht_aux_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Formula_Minimum, 0, 6, 5, 0, hvht_gas_valve_min_open, 0, 0, SI_Ht_aux_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Formula_Maximum, 0, 6, 5, 0, hvht_gas_valve_max_open, 0, 0, SI_Ht_aux_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Target, 0, 7, 3, 0, hvht_gas_supply_target, 0, 0, SI_Ht_gas_from_supply, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P0178, 0, 7, 0, 0, hvht_gas_pi_kp, 0, 0, SI_Ht_gas_from_supply, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P0180, 0, 6, 0, 0, hvht_gas_pi_tn, 0, 0, SI_Ht_gas_from_supply, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P0178, 0, 7, 0, 0, hvht_gas_pi_kp_zone, 0, 0, SI_Ht_gas_from_zone, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P0180, 0, 6, 0, 0, hvht_gas_pi_tn_zone, 0, 0, SI_Ht_gas_from_zone, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P3206, 0, 6, 17, 0, hvht_fan_fail_lockout_dly, 0, 0, SI_Ht_gas_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Low_Fire, 0, 6, 5, 0, hvht_gas_valve_low_fire_pos, 0, 0, SI_Ht_aux_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Duration, 0, 6, 17, 0, hvht_gas_valve_low_fire_dur, 0, 0, SI_Ht_aux_type_above_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, hvac_zone_deadband, 0, 0, SI_Ht_aux_range_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Ambient_Lockout, 0, 4, 0, LIS_NO_YES, hvht_aux_amb_lockout, 0, 0, SI_Ht_heat_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Outside, 0, 7, 3, 0, hvht_aux_amb_lockout_sp, 0, 0, SI_Ht_aux_lockout_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Heat_Reclaim, 0, 7, 3, 0, hvht_ht_rec_amb_lockout_sp, 0, 0, SI_Ht_reclaim_lockout_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P2531, 0, 4, 0, LIS_NO_YES, hvac_high_supply_lockout, 0, 0, SI_Ht_heat_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_P3381, 0, 7, 3, 0, hvac_high_supply_setpoint, 0, 0, SI_Hv_high_supply_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, hvac_high_supply_deadband, 0, 0, SI_Hv_high_supply_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Night_Setback, 0, 4, 0, LIS_NO_YES, hvht_nsetbk_enable, 0, 0, SI_Ht_heat_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Night_setback_offset, 0, 7, 15, 0, hvht_nsetbk_offset, 0, 0, SI_Ht_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Num_of_schedules, 0, 6, 0, 0, hvht_nsetbk_num_of_scheds, 0, 0, SI_Ht_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Override, 0, 4, 0, LIS_NO_YES, hvht_nsetbk_override_enable, 0, 0, SI_Ht_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Duration, 0, 6, 17, 0, hvht_nsetbk_override_dur, 0, 0, SI_Ht_setback_override_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Lockout, 0, 4, 0, LIS_NO_YES, hvht_aux_nsetbk_lockout, 0, 0, SI_Ht_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Night_setback_schedules, 0, 0, 0, 0, 0, 0, 1, SI_Ht_setback_scheds_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
  for (uint16_t i = 1; i <= 8; ++i) {
    add({FPH_Type, 0, 6, 0, 0, hvht_nsetbk_sched_type, 0, i, SI_Ht_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_hvac});
    add({FPH_On, Scr_time_of_day, 9, 0, 0, hvht_nsetbk_on_time, 0, i, SI_Ht_setback_sched_10_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Off, Scr_time_of_day, 9, 0, 0, hvht_nsetbk_off_time, 0, i, SI_Ht_setback_sched_10_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_On, 0, 10, 0, 0, hvht_nsetbk_on_time, 0, i, SI_Ht_setback_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Off, 0, 10, 0, 0, hvht_nsetbk_off_time, 0, i, SI_Ht_setback_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Days, 7, 11, 0, 0, hvht_nsetbk_days, 0, i, SI_Ht_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Holidays, 8, 11, 0, 0, hvht_nsetbk_hdays, 0, i, SI_Ht_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
};
constexpr auto hvac_heating_lines = Scr_build_lines<decltype(hvac_heating_rows)>();
extern const Menu_line* const Scr_lines_hvac_heating = hvac_heating_lines.data();
extern const uint16_t Scr_lines_hvac_heating_count = uint16_t(std::size(hvac_heating_lines));

namespace {
// Heating table B (units on control method 2): the lines of table A that a rooftop controller shows
// followed by its own heating settings, its gas heat and its heating target differential (the
// fan-fail lockout of its gas heat is a line of table A). The controller runs its own auxiliary heat
// stages: it has no auxiliary heat type, so none of the gas valve's settings (nor the note on a gas
// valve's first stage), no proofs of relays of this controller, and no heating fan speed (that line
// stands only beside a heat type or reclaim stages); its stage count always shows, and the zone
// dead band is the range of its stages.
struct Heating_b {
  Menu_line rows[std::size(hvac_heating_lines) + 2] = {};
  size_t n = 0;
};
// The zone sensors that control the heating and their choice, which follow the unit's name while a
// rooftop controller has no reclaim stage count to head its heating.
constexpr bool Zone_sensor_row(const Menu_line& l) {
  return l.pnum == hvac_num_zone_sensors || l.show_if == SI_Hv_zone_sensors_several;
}
constexpr bool Rooftop_heating_row(const Menu_line& l) {
  switch (l.show_if) {
    case SI_Ht_aux_type_is_3: case SI_Ht_aux_proof_line_on: case SI_Ht_fan_speed_line_on:
    case SI_Ht_aux_type_above_1: case SI_Ht_gas_from_supply: case SI_Ht_gas_from_zone:
      return false;
    default: return l.pnum != hvht_aux_type && Rooftop_row(l);
  }
}
constexpr Heating_b heating_b_rows() {
  Heating_b b;
  // The name, then the zone sensor rows, then the others in their order.
  for (int pass = 0; pass < 3; ++pass) {
    for (const Menu_line& l : hvac_heating_lines) {
      if (!Rooftop_heating_row(l)) continue;
      const bool first = l.pnum == hvac_unit_name, zone = Zone_sensor_row(l);
      if ((pass == 0) != first || (pass == 1) != zone) continue;
      Menu_line row = l;
      // The controller's own stage count, stage targets, setback offset and ambient lockout.
      if (row.pnum == hvht_num_of_aux_heat_stages) row.put_fn = EF_Line_put_stage_count, row.show_if = SI_NONE;
      if (row.pnum == hvac_zone_deadband) row.show_if = SI_Ht_aux_stages_present;
      if (row.show_if == SI_Ht_aux_target_covers_row) row.show_if = SI_Ht_stage_target_line_on;
      if (row.pnum == hvht_nsetbk_offset) row.show_if = SI_Ht_setback_offset_on;
      if (row.pnum == hvht_aux_amb_lockout_sp) row.show_if = SI_Ht_aux_lockout_stage_on;
      b.rows[b.n++] = row;
    }
  }
  b.rows[b.n++] = {FPH_P3196, 0, 4, 0, LIS_NO_YES, hvht_use_gas, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value,
                   0, 0, 1, 1, Auth_hvac};
  b.rows[b.n++] = {FPH_Range, 0, 7, 15, 0, hvht_target_deadband, 0, 0, SI_Ht_heat_present, LB_NONE, VF_Line_fetch_value,
                   EF_Line_put_value, 0, 0, 1, 0, Auth_hvac};
  return b;
}
constexpr Heating_b heating_b = heating_b_rows();
}  // namespace
extern const Menu_line* const Scr_lines_hvac_heating_b = heating_b.rows;
extern const uint16_t Scr_lines_hvac_heating_b_count = uint16_t(heating_b.n);

// Other: dehumidification and the reclaim and auxiliary heat it may use (table A, the units
// controlled by methods 0 and 1; table B is built from it below).
namespace {
constexpr auto dehum_a_written = [](auto& add) {
  add(unit_name_line);
  add({FPH_Dehumidification, 0, 6, 0, 0, hvdh_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_dehumid_type, 0, 0, 1, 1, Auth_hvac});
  add({FPH_P3388, 0, 4, 0, LIS_NO_YES, hvdh_htrm_dur_dehum_enabl, 0, 0, SI_Dh_reclaim_heat_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Aux_Heat, 0, 4, 0, LIS_NO_YES, hvdh_aux_heat_dur_dehum_enabl, 0, 0, SI_Dh_aux_heat_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Ambient_Lockout, 0, 4, 0, LIS_NO_YES, hvdh_amb_lockout_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Night_Setback, 0, 4, 0, LIS_NO_YES, hvdh_nsetbk_enable, 0, 0, SI_Dh_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Control_method, 0, 6, 0, 0, hvdh_cntl_mthd, 0, 0, SI_Dh_control_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Control_Sensor, 0, 6, 0, 0, hvdh_sensor_use, 0, 0, SI_Dh_method_2_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Temperature, 0, 5, 0, 0, hvac_calc_dept_use_temp_sens, 0, 0, SI_Dh_temp_sensor_choice_on, LB_NONE, VF_Line_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 1, 1, 0, Auth_hvac});
  add({FPH_Humidity, 0, 5, 0, 0, hvac_calc_dept_use_humi_sens, 0, 0, SI_Dh_humidity_sensor_choice_on, LB_NONE, VF_Line_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 1, 1, 0, Auth_hvac});
  add({FPH_Control_Sensor, 0, 5, 0, 0, hvac_humi_cntl_method, 0, 0, SI_Dh_sensor_choice_on, LB_NONE, VF_Line_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 1, 1, 0, Auth_hvac});
  add({FPH_Dehumidification, 0, 0, 0, 0, 0, 0, 0, SI_Dh_heading_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 5, 0, hvdh_humid_target_deadband, 0, 0, SI_Dh_on_humidity, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, hvdh_dewpt_target_deadband, 0, 0, SI_Dh_on_dewpoint, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Target, 0, 7, 3, 0, hvdh_dewpt_target, 0, 1, SI_Dh_desiccant_dewpoint_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Target, 0, 7, 5, 0, hvdh_humid_target, 0, 1, SI_Dh_desiccant_humidity_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  for (uint16_t i = 1; i <= 6; ++i) {
    add({FPH_Stage_PCT_d, 0, 0, 0, 0, 0, 0, i, SI_Dh_stages_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
    add({FPH_Dewpoint, 0, 7, 3, 0, hvdh_dewpt_target, 0, i, SI_Dh_dewpoint_target_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Humidity, 0, 7, 5, 0, hvdh_humid_target, 0, i, SI_Dh_humidity_target_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Pre_delay, 0, 6, 0, 0, hvdh_predelay_interval, 0, i, SI_Dh_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Post_delay, 0, 6, 0, 0, hvdh_postdelay_interval, 0, i, SI_Dh_stages_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
  add({FPH_Cool, 0, 7, 3, 0, hvdh_cool_lolim_target, 0, 0, SI_Dh_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Fan_Speed, 0, 6, 0, 0, hvdh_fan_speed, 0, 0, SI_Dh_fan_speed_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_P0279, 0, 7, 5, 0, hvdh_mntr_outside_humidity, 0, 0, SI_Dh_outside_humidity_monitor_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  add({FPH_Dewpoint, 0, 7, 3, 0, hvdh_mntr_outside_dewpoint, 0, 0, SI_Dh_outside_dewpoint_monitor_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_hvac});
  // The reheat offsets stand with the line that lets dehumidification use that heat.
  add({FPH_Heat_Reclaim, 0, 4, 0, LIS_NO_YES, hvdh_offset_heat_rclm_en, 0, 0, SI_Dh_reclaim_heat_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Offset, 0, 6, 0, 0, hvdh_offset_heat_rclm, 0, 0, SI_Dh_reclaim_heat_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Aux_Heat, 0, 4, 0, LIS_NO_YES, hvdh_offset_aux_heat_rclm_en, 0, 0, SI_Dh_aux_heat_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Offset, 0, 6, 0, 0, hvdh_offset_aux_heat_rclm, 0, 0, SI_Dh_aux_heat_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Night_setback_offset, 0, 7, 5, 0, hvdh_humid_nsetbk_offset, 0, 0, SI_Dh_setback_humidity_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Night_setback_offset, 0, 7, 3, 0, hvdh_dewpt_nsetbk_offset, 0, 0, SI_Dh_setback_dewpoint_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Num_of_schedules, 0, 6, 0, 0, hvdh_nsetbk_num_of_scheds, 0, 0, SI_Dh_setback_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Override, 0, 4, 0, LIS_NO_YES, hvdh_nsetbk_override_enable, 0, 0, SI_Dh_setback_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Duration, 0, 6, 17, 0, hvdh_nsetbk_override_dur, 0, 0, SI_Dh_setback_override_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Night_setback_schedules, 0, 0, 0, 0, 0, 0, 1, SI_Dh_setback_scheds_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_hvac});
  for (uint16_t i = 1; i <= 8; ++i) {
    add({FPH_Type, 0, 6, 0, 0, hvdh_nsetbk_sched_type, 0, i, SI_Dh_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_hvac});
    add({FPH_On, Scr_time_of_day, 9, 0, 0, hvdh_nsetbk_on_time, 0, i, SI_Dh_setback_sched_10_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Off, Scr_time_of_day, 9, 0, 0, hvdh_nsetbk_off_time, 0, i, SI_Dh_setback_sched_10_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_On, 0, 10, 0, 0, hvdh_nsetbk_on_time, 0, i, SI_Dh_setback_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Off, 0, 10, 0, 0, hvdh_nsetbk_off_time, 0, i, SI_Dh_setback_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Days, 7, 11, 0, 0, hvdh_nsetbk_days, 0, i, SI_Dh_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
    add({FPH_Holidays, 8, 11, 0, 0, hvdh_nsetbk_hdays, 0, i, SI_Dh_setback_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  }
  // The outside-air damper: its control method, CO2 override, economizer, lockouts and night mode.
  add({FPH_Damper, 0, 4, 0, LIS_NO_YES, hvdm_damper_enabled, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Control_method, 0, 6, 0, 0, hvdm_cntl_mthd, 0, 0, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Pre_delay, 0, 6, 17, 0, hvdm_pre_delay, 0, 0, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Post_delay, 0, 6, 17, 0, hvdm_pst_delay, 0, 0, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_P0194, 0, 6, 0, 0, hvdm_co2_override, 0, 0, SI_Dm_co2_override_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_P0192, 0, 6, 0, 0, rtc_damper_ctrl_by, 0, 0, SI_Dm_controlled_by_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_damper_control, 0, 1, 1, 1, Auth_hvac});
  add({FPH_CO2_Amount, 0, 6, 6, 0, rtc_co2_target_amount, 0, 0, SI_Co2_override_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, rtc_co2_target_diff, 0, 0, SI_Co2_override_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Cool_3, 0, 6, 0, 0, rtc_dmpr_cool3_is_co2_out, 0, 0, SI_Dm_cool3_co2_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Formula_Minimum, 0, 6, 5, 0, hvdm_position_min, 0, 0, SI_Dm_position_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Formula_Maximum, 0, 6, 5, 0, hvdm_position_max, 0, 0, SI_Dm_position_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 6, 0, 0, rtc_co2_vo_range, 0, 0, SI_Dm_position_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Reaction_Time, Scr_time_of_day, 9, 0, 0, rtc_damper_react_time, 0, 0, SI_Dm_position_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Interval, 0, 6, 19, 0, rtc_damper_vo_algo_interval, 0, 0, SI_Dm_position_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Control_method, 0, 6, 0, 0, hvdm_econ_cntl_mthd, 0, 0, SI_Dm_econ_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_hvac});
  add({FPH_Delay, 0, 6, 17, 0, rtc_econ_cool_delay, 0, 0, SI_Dm_econ_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Humidity, 0, 7, 5, 0, hvdm_econ_hum_target, 0, 0, SI_Dm_econ_humidity_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 5, 0, hvdm_econ_hum_deadband, 0, 0, SI_Dm_econ_humidity_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Enthalpy, 0, 7, 0, 0, rtc_enthalpy_diff_setpoint, 0, 0, SI_Dm_econ_enthalpy_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  // Each ambient lockout is one bit of the unit's lockout byte.
  add({FPH_P3774, 0, 4, 0, LIS_NO_YES, hvdm_amb_lockout_enable, 0, 1, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_lockout_bit, EF_Line_put_lockout_bit, 0, 1, 1, 1, Auth_hvac});
  add({FPH_P3775, 0, 4, 0, LIS_NO_YES, hvdm_amb_lockout_enable, 0, 2, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_lockout_bit, EF_Line_put_lockout_bit, 0, 1, 1, 1, Auth_hvac});
  add({FPH_P3776, 0, 4, 0, LIS_NO_YES, hvdm_amb_lockout_enable, 0, 3, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_lockout_bit, EF_Line_put_lockout_bit, 0, 1, 1, 1, Auth_hvac});
  add({FPH_P0193, 0, 7, 3, 0, hvdm_econ_cntl_temp, 0, 0, SI_Dm_econ_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_below, 0, 7, 3, 0, hvdm_amb_lockout_sp, 0, 0, SI_Dm_econ_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, hvac_outside_deadband, 0, 0, SI_Dm_ambient_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_P0193, 0, 7, 5, 0, rtc_dmpr_hum_lock_sp_high, 0, 0, SI_Dm_humidity_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_below, 0, 7, 5, 0, rtc_dmpr_hum_lock_sp_low, 0, 0, SI_Dm_humidity_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_P0193, 0, 6, 3, 0, rtc_dmpr_dp_lock_sp_high, 0, 0, SI_Dm_dewpoint_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_below, 0, 6, 3, 0, rtc_dmpr_dp_lock_sp_low, 0, 0, SI_Dm_dewpoint_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_P0193, 0, 7, 3, 0, rtc_dmpr_co2_temp_lock_high, 0, 0, SI_Dm_co2_temp_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_below, 0, 7, 3, 0, rtc_dmpr_co2_temp_lock_low, 0, 0, SI_Dm_co2_temp_lockout_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Night, 0, 6, 0, 0, rtc_dmpr_use_night_mode, 0, 0, SI_Dm_night_mode_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  add({FPH_Override, 0, 7, 3, 0, rtc_dmpr_night_mode_temp_ovrd, 0, 0, SI_Dm_use_night_mode_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_hvac});
  add({FPH_If_below, 0, 6, 3, 0, rtc_dmpr_night_mode_on_below, 0, 0, SI_Dm_night_mode_temp_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 7, 15, 0, rtc_dmpr_night_mode_on_diff, 0, 0, SI_Dm_night_mode_temp_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_hvac});
  add({FPH_Schedule, 0, 6, 0, 0, rtc_dmpr_night_mode_sched, 0, 0, SI_Dm_night_mode_sched_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_hvac});
  add({FPH_Num_of_schedules, 0, 6, 0, 0, hvdm_num_of_scheds, 0, 0, SI_Dm_sched_count_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  // Adjusting the unit's targets from an input, and on humidity.
  add({FPH_P0195, 0, 4, 0, LIS_NO_YES, rtc_target_adjust_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_hvac});
  add({FPH_Input, 0, 6, 0, 0, rtc_target_adjust_input, 0, 0, SI_Rtc_target_adjust_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_target_adjust_input, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Range, 0, 6, 0, 0, rtc_target_adjust_range, 0, 0, SI_Rtc_target_adjust_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Offset, 0, 7, 15, 0, rtc_dyn_setpoint_offset, 0, 0, SI_Rtc_humidity_adjust_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
  add({FPH_Min_Humidity, 0, 7, 5, 0, rtc_low_humidity_setpoint, 0, 0, SI_Rtc_humidity_adjust_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_hvac});
};
constexpr auto dehum_a = Scr_build_lines<decltype(dehum_a_written)>();

// Table B, the units controlled by method 2: the rows of table A that such a unit can show (the
// dehumidification's control method under its method-2 test; not the sensor choices, outside
// monitors, setback schedules and the targets of stages after the first, which a method-2 unit never
// shows, nor the stages after its first: a rooftop controller dehumidifies with one stage; nor the
// reheat by heat reclaim, which it does not have), the damper delays under their own test, the
// damper schedule count under its method-2 test followed by the damper schedules, and the unit's RTC
// schedules. A schedule's row names it and holds its type; its on and off times show as times of
// day for type 10 and as offsets for type 11.
constexpr int Schedules = 8;
constexpr int Rooftop_dehum_stages = 1;
constexpr bool never_on_method_2(const Menu_line& l) {
  switch (l.show_if) {
    case SI_Dh_control_line_on: case SI_Dh_sensor_choice_on: case SI_Dh_temp_sensor_choice_on:
    case SI_Dh_humidity_sensor_choice_on: case SI_Dh_outside_humidity_monitor_on:
    case SI_Dh_outside_dewpoint_monitor_on: case SI_Dh_setback_lines_on: case SI_Dh_setback_override_on:
    case SI_Dh_setback_scheds_cover_row: case SI_Dh_setback_sched_10_covers_row: case SI_Dh_setback_sched_11_covers_row:
    case SI_Dh_reclaim_heat_line_on:
      return true;
    case SI_Dh_dewpoint_target_covers_row: case SI_Dh_humidity_target_covers_row: return l.over > 1;
    case SI_Dh_stages_cover_row: return l.over > Rooftop_dehum_stages;
    default: return false;
  }
}
struct Schedule_rows {
  uint16_t type, on, off, days, hdays, cover, at_10, at_11;
  uint8_t offset_token;  // token of the on and off times of a type-11 schedule
};
constexpr Schedule_rows damper_schedules{hvdm_sched_type, hvdm_sched_on_time, hvdm_sched_off_time, hvdm_sched_days,
                                         hvdm_sched_hdays, SI_Dm_scheds_cover_row, SI_Dm_sched_10_covers_row,
                                         SI_Dm_sched_11_covers_row, 9};
constexpr Schedule_rows rtc_schedules{rtc_sched_type, rtc_sched_ontime, rtc_sched_offtime, rtc_sched_days,
                                      rtc_sched_hdays, SI_Rtc_scheds_cover_row, SI_Rtc_sched_10_covers_row,
                                      SI_Rtc_sched_11_covers_row, 10};
constexpr size_t Schedule_lines = 7 * Schedules, Dehum_b_max = std::size(dehum_a) + 2 + 2 * Schedule_lines;

struct Dehum_b {
  Menu_line rows[Dehum_b_max] = {};
  size_t n = 0;
  constexpr void add(const Menu_line& l) { rows[n++] = l; }
  constexpr void add_schedules(const Schedule_rows& k, uint8_t indent) {
    for (uint16_t s = 1; s <= Schedules; ++s) {
      auto row = [&](int16_t phrase, uint8_t width, uint8_t token, uint16_t pnum, uint16_t show, uint16_t label,
                     uint8_t in, uint8_t refresh) {
        add({phrase, width, token, 0, 0, pnum, 0, s, show, label, VF_Line_fetch_value, EF_Line_put_value, 0, in, 1,
             refresh, Auth_hvac});
      };
      row(FPH_P0076, 0, 6, k.type, k.cover, LB_Label_phrase_number, indent, 1);
      row(FPH_On, Scr_time_of_day, 9, k.on, k.at_10, LB_NONE, uint8_t(indent + 1), 0);
      row(FPH_Off, Scr_time_of_day, 9, k.off, k.at_10, LB_NONE, uint8_t(indent + 1), 0);
      const uint8_t offset_width = k.offset_token == 9 ? Scr_time_of_day : 0;
      row(FPH_On, offset_width, k.offset_token, k.on, k.at_11, LB_NONE, uint8_t(indent + 1), 0);
      row(FPH_Off, offset_width, k.offset_token, k.off, k.at_11, LB_NONE, uint8_t(indent + 1), 0);
      row(FPH_Days, 7, 11, k.days, k.cover, LB_NONE, uint8_t(indent + 1), 0);
      row(FPH_Holidays, 8, 11, k.hdays, k.cover, LB_NONE, uint8_t(indent + 1), 0);
    }
  }
};
constexpr Dehum_b dehum_b_rows() {
  Dehum_b b;
  for (const Menu_line& l : dehum_a) {
    Menu_line row = l;
    // A method-2 unit chooses between humidity and dewpoint under its own test.
    if (row.pnum == hvdh_cntl_mthd) row.show_if = SI_Dh_method_2_line_on;
    else if (never_on_method_2(l)) continue;
    if (row.pnum == hvdm_pre_delay || row.pnum == hvdm_pst_delay) row.show_if = SI_Dm_delays_line_on;
    if (row.pnum == hvdm_num_of_scheds) row.show_if = SI_Dm_sched_count_alt_on;
    b.add(row);
    if (row.pnum == hvdm_num_of_scheds) b.add_schedules(damper_schedules, 2);
  }
  b.add({FPH_Schedules, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_hvac});
  b.add({FPH_Num_of_schedules, 0, 6, 0, 0, rtc_num_of_scheds, 0, 0, SI_Rtc_scheds_cover_row, LB_NONE, VF_Line_fetch_value,
         EF_Line_put_value, 0, 1, 1, 1, Auth_hvac});
  b.add_schedules(rtc_schedules, 1);
  return b;
}
constexpr Dehum_b dehum_b = dehum_b_rows();
static_assert(dehum_b.n > std::size(dehum_a) / 2 && dehum_b.n <= Dehum_b_max, "table B is built whole");
// Table A as stored: its rows with the damper schedules after their count, as in table B, so that a
// unit that shows the count reaches the schedules it counts.
constexpr Dehum_b dehum_a_rows() {
  Dehum_b a;
  for (const Menu_line& l : dehum_a) {
    a.add(l);
    if (l.pnum == hvdm_num_of_scheds) a.add_schedules(damper_schedules, 2);
  }
  return a;
}
constexpr Dehum_b dehum_a_table = dehum_a_rows();
static_assert(dehum_a_table.n == std::size(dehum_a) + Schedule_lines, "table A is built whole");
}  // namespace

extern const Menu_line* const Scr_lines_hvac_dehum = dehum_a_table.rows;
extern const uint16_t Scr_lines_hvac_dehum_count = uint16_t(dehum_a_table.n);
extern const Menu_line* const Scr_lines_hvac_dehum_b = dehum_b.rows;
extern const uint16_t Scr_lines_hvac_dehum_b_count = uint16_t(dehum_b.n);

// The two-line table of the control methods whose tabs show only the unit and its zone sensors.
extern const Menu_line Scr_lines_hvac_pair[] = {
    unit_name_line,
    zone_sensors_line,
};
extern const uint16_t Scr_lines_hvac_pair_count = uint16_t(std::size(Scr_lines_hvac_pair));

// The three-line table: the unit, its zone sensors and, while it has several, the zone sensor (or
// their minimum, maximum or average) that controls its cooling.
extern const Menu_line Scr_lines_hvac_triple[] = {
    unit_name_line,
    zone_sensors_line,
    cooling_sensor_line,
};
extern const uint16_t Scr_lines_hvac_triple_count = uint16_t(std::size(Scr_lines_hvac_triple));
