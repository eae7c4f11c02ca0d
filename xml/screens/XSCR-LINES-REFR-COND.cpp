// Lines of the condenser screens of a rack: the settings of a condenser of any style (the Condenser
// tab of the refrigeration configuration and the screen of an air-cooled condenser), of an
// evaporative and of a water-cooled condenser, and the condenser's status. Each line reads and writes
// one element of the rack the request's context chose; the row layout is the one of
// XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
//
// The fan, inverter, staging, two-speed and bypass lines exist in two forms: the screen of any style
// carries the forms of the air-cooled and the evaporative condenser side by side, each guarded by its
// style, and the screen of the evaporative condenser carries the forms that hold for every style.
#include <array>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-LINES-REFR.h"

namespace {
using namespace scr_refr;
constexpr int Fans = 12, Averaged_inputs = 8, Split_levels = 3, Dump_schedules = 8;

// ---- Blocks both settings screens share -------------------------------------------------------------------
template <class L>
constexpr void fans(L& l, uint16_t monitor_show) {
  l.add(value(FPH_P3487, 4, 0, 0, rfcd_fan_style, SI_Cd_fan_lines_on, 0, 1));
  l.add(value(FPH_Control_Sensor, 4, 0, 0, rfcd_cntl_sensor_type, SI_Cd_fan_lines_on, 0, 1));
  l.add(value(FPH_Number_of_fans, 6, 0, 0, rfcd_num_of_fans, SI_Cd_fan_count_line_on, 0, 1));
  if (monitor_show == SI_Cd_fan_pairing_on) l.add(flag(FPH_P0231, rfcd_air_paired_fans, SI_Cd_fan_pairing_on, 1));
  // How the fans are monitored: the element is the rack's (the line's item only counts the fans).
  l.add({FPH_P3970, 0, 4, 0, LIS_FAN_MONITORING, rfcd_air_monitor_fans, 0,
         uint16_t(monitor_show == SI_Cd_fans_cover_row), monitor_show, LB_NONE, VF_Line_fetch_first_index,
         EF_Line_put_fan_monitoring, IT_NONE, 1, 1, 0, Auth_refrigeration});
  l.add(flag(FPH_P0232, rfcd_auto_rotate, SI_Cd_fan_rotation_on, 1));
}

// The inputs averaged into the condensing temperature: their number, each input's kind (labelled with
// its sensor's name) and the temperature above which an input is left out of the average.
template <class L>
constexpr void averaging(L& l, bool headed) {
  l.add(value(FPH_Avg_Cond_Temp, 6, 0, 0, rfcd_avg_cond_num, SI_Cd_averaged_sensor_on, 0, 1));
  l.add(heading(FPH_P3889, SI_Cd_avg_inputs_cover_row, 1, 1));
  for (uint16_t i = 1; i <= Averaged_inputs; ++i)
    l.add({FPH_Avg_Cond_Temp, 0, 6, 0, 0, rfcd_avg_cond_type, 0, i, SI_Cd_avg_inputs_cover_row, LB_Label_avg_condenser_sensor,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 2, 1, 0, Auth_refrigeration});
  l.add(value(FPH_P2511, 7, Unit_temp, 0, rfcd_avg_cond_exclude_temp, SI_Cd_avg_exclusion_on, 1));
  l.add(value(FPH_Sat_Cond_Temp, 7, Unit_temp, 0, rfcd_sat_cond_temp, SI_Cd_sensor_type_is_2, 0));
  if (headed) l.add(heading(FPH_Sat_Cond_Temp, SI_Cd_temp_control_on, 0));
  l.add(value(FPH_Formula_Minimum, 7, Unit_temp, 0, rfcd_min_sat_temp_sp, SI_Cd_temp_control_on, 1));
  l.add(value(FPH_Formula_Maximum, 7, Unit_temp, 0, rfcd_max_sat_temp_sp, SI_Cd_temp_control_on, 1));
  l.add(value(FPH_P2508, 7, Unit_temp_diff, 0, rfcd_design_temp_diffl_sp, SI_Cd_temp_control_on, 1));
  l.add(flag(FPH_P0249, rfcd_avg_cond_compare, SI_Cd_temp_control_on, 1));
  l.add(value(FPH_Formula_Wetbulb, 7, Unit_temp, 0, rfcd_wetbulb_temp, SI_Cd_avg_compare_set, 2));
}

// The multipliers of the neutral zone's pressure and delay steps, opened by the service door.
template <class L>
constexpr void multipliers(L& l) {
  l.add(heading(FPH_P3947, SI_Back_door_open, 1));
  l.add(heading(FPH_Pressure, SI_Back_door_open, 2));
  l.add(value(FPH_Plus_Zone, 6, 0, 0, rfcd_plus_mult, SI_Back_door_open, 3));
  l.add(value(FPH_Minus_Zone, 6, 0, 0, rfcd_minus_mult, SI_Back_door_open, 3));
  l.add(heading(FPH_Delay, SI_Back_door_open, 2));
  l.add(value(FPH_Plus_Zone, 6, Unit_seconds, 0, rfcd_plus_secs_mult, SI_Back_door_open, 3));
  l.add(value(FPH_Minus_Zone, 6, Unit_seconds, 0, rfcd_minus_secs_mult, SI_Back_door_open, 3));
}

// The control method and targets: neutral zone with its reaction times under method 2, the
// multipliers the service door opens (on the screen that carries the service settings), the
// inverter's kind, the target mode (neutral zone or rate of change) and the ramp of stages.
template <class L>
constexpr void control(L& l, uint16_t inverter_type_show_a, uint16_t inverter_type_show_b, bool service) {
  l.add(flag(FPH_Dropleg_Temp, rfcd_mntr_dleg_temp_sp, SI_Cd_dropleg_monitor_on, 0));
  l.add(value(FPH_Control_method, 4, 0, 0, rfcd_cntl_mthd, SI_Cd_method_line_on, 0, 1));
  l.add(value(FPH_Cond_Target_PSI, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, SI_Cd_target_psi_on, 1));
  l.add(value(FPH_Cond_Target_Temp, 7, Unit_temp, 0, rfcd_target_temp, SI_Cd_target_temp_on, 1));
  if (service) l.add(value(FPH_Cond_Target_PSI, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, SI_Cd_target_temp_on, 1));
  l.add(value(FPH_Neutral_Zone, 7, Unit_psi, 0, rfcd_neutral_zone_psi, SI_Cd_method_is_2, 1));
  l.add(heading(FPH_Reaction_Time, SI_Cd_method_is_2, 1));
  l.add(value(FPH_Plus_Zone, 6, Unit_seconds, 0, rfcd_plus_zone_secs, SI_Cd_method_is_2, 2));
  l.add(value(FPH_Minus_Zone, 6, Unit_seconds, 0, rfcd_minus_zone_secs, SI_Cd_method_is_2, 2));
  if (service) multipliers(l);
  l.add(flag(FPH_Fan_Inverter, rfcd_inv_cntl_type, inverter_type_show_a, 1));
  if (inverter_type_show_b) l.add(flag(FPH_Fan_Inverter, rfcd_inv_cntl_type, inverter_type_show_b, 1));
  // Target control type: stored 1 is item 1 ("Neutral Zone"), 3 item 2 ("Rate of change").
  for (uint16_t show : {SI_Cd_target_mode_line_on, SI_Cd_inverter_set})
    l.add({FPH_P3971, 0, 4, 0, LIS_COND_TARGET_MODE, rfcd_target_mode, 0, 0, show, LB_NONE, VF_Line_fetch_target_mode,
           EF_Line_put_target_mode, IT_NONE, 1, 1, 1, Auth_refrigeration});
  l.add(value(FPH_P2509, 6, 0, 0, rfcd_ramp_stages_below, SI_Cd_ramp_lines_on, 2));
  l.add(value(FPH_Range, 6, 0, 0, rfcd_ramp_stages_below_rng, SI_Cd_ramp_lines_on, 3));
}

// The fans' inverter: speeds, running proof and resets, under a heading where `headed`. The
// evaporative condenser's screen shows them without one: the heading would only repeat the label of
// the "Fan inverter" choice that opens them a few lines above.
template <class L>
constexpr void inverter(L& l, uint16_t show, bool headed = true) {
  if (headed) l.add(heading(FPH_Fan_Inverter, show, 0));
  l.add(value(FPH_Formula_Minimum, 6, Unit_percent, 0, rfcd_min_speed, show, 1));
  l.add(value(FPH_Formula_Maximum, 7, Unit_percent, 0, rfcd_max_speed, show, 1));
  l.add(value(FPH_RPM, 6, 0, 0, rfcd_rpm_at_max, show, 1));
  l.add(value(FPH_Hi_Invert_resets, 6, 0, 0, rfcd_max_times_to_reset, show, 1));
  l.add(value(FPH_Inv_Reset, 6, Unit_seconds, 0, rfcd_inv_reset_delay, show, 1));
  l.add(value(FPH_Inv_Proof, 6, Unit_seconds, 0, rfcd_inv_proof_delay, show, 1));
}

// The cut-in and cut-out of each fan stage while the fans have their own set points: a heading
// naming the unit the set points are in (pressure, or the drop-leg temperature when the control
// sensor is not a pressure), then a line per fan stage that reads and writes the set point of that
// kind.
template <class L>
constexpr void fan_stages(L& l) {
  l.add({FPH_P3960, 0, 0, 0, 0, rfcd_fan_ci_sp, 0, 1, SI_Cd_fan_setpoints_cover_row, LB_Label_fan_stage, VF_NONE, EF_NONE,
         IT_NONE, 0, 0, 0, Auth_refrigeration});
  for (uint16_t f = 1; f <= Fans; ++f)
    l.add({FPH_Stage_PCT_d, 0, 7, 0, 0, rfcd_fan_ci_sp, 0, f, SI_Cd_fan_setpoints_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_fan_cut_in, EF_Line_put_fan_cut_in, IT_NONE, 1, 1, 0, Auth_refrigeration});
  l.add({FPH_P3961, 0, 0, 0, 0, rfcd_fan_co_sp, 0, 1, SI_Cd_fan_setpoints_cover_row, LB_Label_fan_stage, VF_NONE, EF_NONE,
         IT_NONE, 0, 0, 0, Auth_refrigeration});
  for (uint16_t f = 1; f <= Fans; ++f)
    l.add({FPH_Stage_PCT_d, 0, 7, 0, 0, rfcd_fan_co_sp, 0, f, SI_Cd_fan_setpoints_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_fan_cut_out, EF_Line_put_fan_cut_out, IT_NONE, 1, 1, 0, Auth_refrigeration});
}

// One pair of set points of the first fan stage (stage `over`): the pressure pair or the drop-leg pair.
template <class L>
constexpr void pressure_pair(L& l, uint16_t show, uint8_t indent, uint16_t over = 1) {
  l.add(value(FPH_Cutin, 7, Unit_psi, 0, rfcd_fan_ci_sp, show, indent, 0, over));
  l.add(value(FPH_Cutout, 7, Unit_psi, 0, rfcd_fan_co_sp, show, indent, 0, over));
}
template <class L>
constexpr void dropleg_pair(L& l, uint16_t show, uint8_t indent, uint16_t over = 1) {
  l.add(value(FPH_Dropleg_Cutin_Temp, 7, Unit_temp, 0, rfcd_fan_ci_sp_dleg, show, indent, 0, over));
  l.add(value(FPH_Dropleg_Cutout_Temp, 7, Unit_temp, 0, rfcd_fan_co_sp_dleg, show, indent, 0, over));
}

// A two-speed fan: its motors, the delays of the speed changes, and the set points of the low speed
// (stage 1) and the high speed (stage 2).
template <class L>
constexpr void two_speed(L& l, uint16_t lines, uint16_t setpoints, uint16_t dropleg) {
  l.add(heading(FPH_P2515, lines, 0));
  l.add(value(FPH_P0254, 6, 0, 0, rfcd_evap_fan_motor_cnt, lines, 1));
  for (uint16_t speed = 1; speed <= 2; ++speed) {
    l.add(heading(speed == 1 ? FPH_Low_Speed : FPH_High_Speed, lines, 1));
    l.add(value(FPH_Delay, 6, Unit_seconds, 0, speed == 1 ? rfcd_evap_fan_to_lo_delay : rfcd_evap_fan_to_hi_delay, lines, 2));
    pressure_pair(l, setpoints, 2, speed);
    dropleg_pair(l, dropleg, 2, speed);
  }
}

// The discharge target's offsets while the master hot-gas valve is open and while heat reclaim runs,
// each under its heading or named by its switch.
template <class L>
constexpr void offsets(L& l, bool headed) {
  if (headed) l.add(heading(FPH_Hot_Gas, SI_Cd_hot_gas_offset_line_on, 0));
  l.add(flag(headed ? FPH_Enabled : FPH_Hot_Gas, rfcd_enable_hotgas_target, SI_Cd_hot_gas_offset_line_on, headed));
  l.add(value(FPH_Outside, 6, 0, 0, rfcd_hotgas_offset_amb_lock, SI_Cd_hot_gas_offset_set, 1));
  l.add(value(FPH_Offset, 6, Unit_temp_diff, 0, rfcd_hotgas_target_offset_t, SI_Cd_hot_gas_offset_temp, 1));
  l.add(value(FPH_Offset, 7, Unit_temp_diff, 0, rfcd_hotgas_target_offset, SI_Cd_hot_gas_offset_psi, 1));
  if (headed) l.add(heading(FPH_Heat_Reclaim, SI_Cd_reclaim_offset_line_on, 0));
  l.add(flag(headed ? FPH_Enabled : FPH_Heat_Reclaim, rfcd_enable_htrclm_target, SI_Cd_reclaim_offset_line_on, headed));
  l.add(value(FPH_Outside, 6, 0, 0, rfcd_htrclm_offset_amb_lock, SI_Cd_reclaim_offset_set, 1));
  l.add(value(FPH_Offset, 6, Unit_temp_diff, 0, rfcd_htrclm_target_offset_t, SI_Cd_reclaim_offset_temp, 1));
  l.add(value(FPH_Offset, 7, Unit_temp_diff, 0, rfcd_htrclm_target_offset, SI_Cd_reclaim_offset_psi, 1));
}

// The high-pressure bypass: cleared on a pressure with its delay, or switched on and off by pressure.
template <class L>
constexpr void bypass(L& l, uint16_t set, uint16_t none) {
  l.add(value(FPH_High_pressure_override, 7, Unit_psi, 0, rfcd_high_pressure_sp, set, 1));
  l.add(value(FPH_Delay, 7, Unit_psi, 0, rfcd_high_press_delay, set, 1));
  l.add(value(FPH_Bypass_On_Pressure, 7, Unit_psi, 0, rfcd_bypass_cutin_sp, none, 1));
  l.add(value(FPH_P2510, 7, Unit_psi, 0, rfcd_bypass_cutout_sp, none, 1));
}

// The evaporative condenser's water: pumps, louvers, sump, freeze protection and the dump valve with
// its schedules, and the bleed valve.
// The condenser's style, the first line of both settings screens (the client reloads: the style
// decides the lines shown).
constexpr Menu_line style_line = value(FPH_Style, 4, 0, LIS_CONDENSER_TYPE, rfcd_cond_style, SI_NONE, 0, 1);
// An evaporative condenser's inlet monitoring and own outside sensor.
template <class L>
constexpr void evaporative_inlet(L& l) {
  l.add(flag(FPH_Inlet_Temp, rfcd_monitor_inlet_temp_enable, SI_Cd_style_evaporative, 0));
  l.add(value(FPH_P0237, 7, Unit_temp, 0, rfcd_use_unique_outside_temp, SI_Cd_style_evaporative, 0));
}
// An evaporative condenser's pumps, louvers, sump, freeze protection, dump and bleed valves.
template <class L>
constexpr void evaporative_options(L& l) {
  l.add(value(FPH_P3875, 6, 0, 0, rfcd_evap_num_of_pumps, SI_Cd_style_evaporative, 0, 1));
  l.add(flag(FPH_P3489, rfcd_evap_louver_cntl_enabl, SI_Cd_style_evaporative, 0));
  l.add(flag(FPH_P3496, rfcd_evap_sump_enable, SI_Cd_style_evaporative, 0));
  l.add(flag(FPH_Freeze_Protection, rfcd_evap_freeze_protect, SI_Cd_style_evaporative, 0));
  l.add(flag(FPH_Cond_Dump_Vlv, rfcd_evap_dump_vlv_enabl, SI_Cd_style_evaporative, 0));
  l.add(flag(FPH_Bleed_valve, rfcd_enable_bleed, SI_Cd_style_evaporative, 0));
}
template <class L>
constexpr void evaporative_water(L& l) {
  l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfcd_evap_pump_ci_sp, SI_Cd_pump_setpoints_on, 1));
  l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfcd_evap_pump_co_sp, SI_Cd_pump_setpoints_on, 1));
  l.add(value(FPH_Dropleg_Cutin_Temp, 7, Unit_temp, 0, rfcd_evap_dleg_pump_ci_sp, SI_Cd_pump_dropleg_on, 1));
  l.add(value(FPH_Dropleg_Cutout_Temp, 7, Unit_temp, 0, rfcd_evap_dleg_pump_co_sp, SI_Cd_pump_dropleg_on, 1));
  l.add(flag(FPH_Daily, rfcd_evap_daily_rotation_enabl, SI_Cd_pump_rotation_on, 1));
  l.add(value(FPH_Louver_Cutin, 7, Unit_temp, 0, rfcd_evap_louver_ci_sp, SI_Cd_louver_setpoints_on, 1));
  l.add(value(FPH_Louver_Cutout, 7, Unit_temp, 0, rfcd_evap_louver_co_sp, SI_Cd_louver_setpoints_on, 1));
  l.add(value(FPH_Dropleg_Cutin_Temp, 7, Unit_temp, 0, rfcd_evap_dleg_louver_ci_sp, SI_Cd_louver_dropleg_on, 1));
  l.add(value(FPH_Dropleg_Cutout_Temp, 7, Unit_temp, 0, rfcd_evap_dleg_louver_co_sp, SI_Cd_louver_dropleg_on, 1));
  l.add(flag(FPH_Cond_Fill_Vlv, rfcd_evap_fill_vlv_enabl, SI_Cd_sump_set, 1));
  l.add(value(FPH_P3483, 7, Unit_temp, 0, rfcd_evap_sump_lvl_full_sp, SI_Cd_sump_set, 1));
  l.add(value(FPH_P3484, 7, Unit_temp, 0, rfcd_evap_sump_lvl_empty_sp, SI_Cd_sump_set, 1));
  l.add(value(FPH_P2513, 7, Unit_temp, 0, rfcd_evap_sump_lvl_topoff_sp, SI_Cd_sump_set, 1));
  l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfcd_evap_frzprot_ci_sp, SI_Cd_freeze_protect_set, 1));
  l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfcd_evap_frzprot_co_sp, SI_Cd_freeze_protect_set, 1));
  l.add(flag(FPH_Override, rfcd_evap_ovr_frzprot_hi_enabl, SI_Cd_pump_override_on, 1));
  l.add(flag(FPH_Freeze_Protection, rfcd_evap_dump_frzprot_enabl, SI_Cd_dump_on_freeze_line_on, 1));
  l.add(flag(FPH_Schedule, rfcd_evap_dump_vlv_sched_enabl, SI_Cd_dump_valve_set, 1));
  l.add(value(FPH_Num_of_schedules, 6, 0, 0, rfcd_evap_dump_vlv_num_scheds, SI_Cd_dump_schedules_set, 2, 1));
  l.add(heading(FPH_P3859, SI_Cd_dump_scheds_cover_row, 2, 1));
  for (uint16_t s = 1; s <= Dump_schedules; ++s) {
    l.add(value(FPH_Start, 9, 0, 0, rfcd_evap_dump_vlv_sched_start, SI_Cd_dump_scheds_cover_row, 3, 0, s));
    l.add(value(FPH_Stop, 9, 0, 0, rfcd_evap_dump_vlv_sched_stop, SI_Cd_dump_scheds_cover_row, 3, 0, s));
    l.add(value(FPH_Days, 11, 0, 0, rfcd_evap_dump_vlv_sched_days, SI_Cd_dump_scheds_cover_row, 3, 0, s, 7));
  }
  l.add(value(FPH_Delay, 6, Unit_minutes, 0, rfcd_bleed_delay_mins, SI_Cd_bleed_set, 1));
}

// A water-cooled condenser: the water supply (owned by one rack), its control sensor and targets,
// the water temperatures, the pumps and the cooling tower's fan and spray (the spray's heading shown
// by `ambient_show`).
template <class L>
constexpr void water_cooled(L& l, uint16_t ambient_show) {
  l.add(flag(FPH_Water_Cooled_Cond, rfcd_wcc_ctrl_water_supply, SI_Cd_wcc_water_supply_line_on, 0));
  l.add(flag(FPH_Control_Sensor, rfcd_wcc_ctrl_snsr_type, SI_Cd_wcc_lines_on, 0));
  l.add(value(FPH_Cond_Target_PSI, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, SI_Cd_wcc_pressure_control, 1));
  l.add(value(FPH_High_pressure_override, 7, Unit_psi, 0, rfcd_high_pressure_sp, SI_Cd_wcc_pressure_control, 1));
  l.add(value(FPH_Range, 7, Unit_psi, 0, rfcd_high_pressure_deadb, SI_Cd_wcc_pressure_control, 1));
  l.add(value(FPH_Discharge, 7, Unit_temp, 0, rfcd_wcc_mntr_dsch_temp, SI_Cd_wcc_pressure_control, 1));
  l.add(value(FPH_Cond_Target_Temp, 7, Unit_temp, 0, rfcd_target_temp, SI_Cd_wcc_temp_control, 1));
  l.add(value(FPH_Override, 7, Unit_temp, 0, rfcd_wcc_ovrd_temp, SI_Cd_wcc_temp_control, 1));
  l.add(value(FPH_Override_deadband, 7, Unit_temp, 0, rfcd_wcc_ovrd_temp_deadb, SI_Cd_wcc_temp_control, 1));
  l.add(value(FPH_Low_water_temp, 7, Unit_temp, 0, rfcd_wcc_mntr_water_in_temp, SI_Cd_wcc_lines_on, 0));
  l.add(value(FPH_P0282, 7, Unit_temp, 0, rfcd_wcc_mntr_water_out_temp, SI_Cd_wcc_lines_on, 0));
  l.add(flag(FPH_Water_Pump, rfcd_wcc_use_alt_pumps, SI_Cd_wcc_water_supply_set, 0));
  l.add(value(FPH_Alternate, 6, Unit_hours, 0, rfcd_wcc_alt_pump_interval, SI_Cd_wcc_alt_pumps_set, 1));
  l.add(flag(FPH_WC_H2O_Flow, rfcd_wcc_mntr_water_flow, SI_Cd_wcc_water_supply_set, 0));
  l.add(value(FPH_Pump_flow_check_delay, 6, Unit_seconds, 0, rfcd_wcc_pump_flow_chk_dly, SI_Cd_wcc_flow_monitor_set, 1));
  l.add(flag(FPH_CT_Fan_Inverter, rfcd_wcc_ctrl_cooling_tower, SI_Cd_wcc_water_supply_set, 0));
  l.add(value(FPH_Fan, 6, 0, 0, rfcd_wcc_tower_fan_control, SI_Cd_wcc_tower_set, 1, 1));
  l.add(heading(FPH_P3890, SI_Cd_wcc_tower_set, 1));
  l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfcd_wcc_tower_fan_ci_sp, SI_Cd_wcc_tower_set, 2));
  l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfcd_wcc_tower_fan_co_sp, SI_Cd_wcc_tower_set, 2));
  l.add(value(FPH_Formula_Minimum, 6, Unit_percent, 0, rfcd_min_speed, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(FPH_Formula_Maximum, 7, Unit_percent, 0, rfcd_max_speed, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(FPH_RPM, 6, 0, 0, rfcd_rpm_at_max, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(FPH_Hi_Invert_resets, 6, 0, 0, rfcd_max_times_to_reset, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(FPH_Inv_Reset, 6, Unit_seconds, 0, rfcd_inv_reset_delay, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(flag(FPH_CT_Spray_pump, rfcd_wcc_ctrl_tower_spray, SI_Cd_wcc_tower_set, 1));
  l.add(heading(FPH_Ambient_Temp, ambient_show, 1));
  l.add(value(FPH_Cutin, 7, Unit_temp, 0, rfcd_wcc_tower_spray_ci_sp, SI_Cd_wcc_spray_set, 2));
  l.add(value(FPH_Cutout, 7, Unit_temp, 0, rfcd_wcc_tower_spray_co_sp, SI_Cd_wcc_spray_set, 2));
}

// ---- A condenser of any style (249) ----------------------------------------------------------------------
constexpr auto condenser_lines() {
  Lines<249> l;
  l.add(style_line);
  fans(l, SI_Cd_fan_pairing_on);
  // What the style opens: the split valve, inlet monitoring, an own outside sensor, the bypass and
  // the SPR valve of an air-cooled condenser; the pumps, louvers, sump, freeze protection, dump and
  // bleed valves of an evaporative one.
  l.add(flag(FPH_Split_Valve, rfcd_air_split_valve_enabl, SI_Cd_style_air_cooled, 0));
  l.add(flag(FPH_Inlet_Temp, rfcd_monitor_inlet_temp_enable, SI_Cd_style_air_cooled, 0));
  l.add(value(FPH_P0237, 7, Unit_temp, 0, rfcd_use_unique_outside_temp, SI_Cd_style_air_cooled, 0));
  l.add(flag(FPH_Inv_Bypass, rfcd_bypass_clear_method, SI_Cd_style_air_cooled, 0));
  l.add(flag(FPH_SPR_valve, rfcd_enable_vozovidiraz, SI_Cd_style_air_cooled, 0));
  evaporative_inlet(l);
  evaporative_options(l);
  averaging(l, true);
  l.add(value(FPH_P1181, 7, Unit_temp_diff, 0, rfcd_stage_deadband, SI_Cd_air_staging_on, 1));
  l.add(value(FPH_Staging, 7, Unit_temp_diff, 0, rfcd_staging_diff, SI_Cd_air_staging_on, 1));
  l.add(value(FPH_P1181, 7, Unit_temp_diff, 0, rfcd_stage_deadband, SI_Cd_evap_staging_on, 1));
  l.add(value(FPH_Staging, 7, Unit_temp_diff, 0, rfcd_staging_diff, SI_Cd_evap_staging_on, 1));
  control(l, SI_Cd_air_inverter_line_on, SI_Cd_evap_inverter_line_on, false);
  inverter(l, SI_Cd_air_inverter_lines_on);
  inverter(l, SI_Cd_evap_inverter_lines_on);
  fan_stages(l);
  // The first stage's set points of a single fan (air-cooled) or of the fans of an evaporative
  // condenser.
  pressure_pair(l, SI_Cd_air_single_setpoint_on, 0);
  dropleg_pair(l, SI_Cd_air_single_dropleg_on, 0);
  pressure_pair(l, SI_Cd_evap_fan_setpoint_on, 0);
  dropleg_pair(l, SI_Cd_evap_fan_dropleg_on, 0);
  two_speed(l, SI_Cd_air_two_speed_on, SI_Cd_air_two_speed_setpoint_on, SI_Cd_air_two_speed_dropleg_on);
  two_speed(l, SI_Cd_evap_two_speed_on, SI_Cd_evap_two_speed_setpoint_on, SI_Cd_evap_two_speed_dropleg_on);
  offsets(l, true);
  // The bypass of the air-cooled condenser, whose style alone offers the bypass clearing (the line
  // under the style above): the pressure override and its delay while the bypass clears on pressure,
  // else the bypass pressures. The evaporative condenser has its own screen with its own form.
  l.add(heading(FPH_Inv_Bypass, SI_NONE, 0));
  bypass(l, SI_Cd_air_bypass_set, SI_Cd_air_bypass_none);
  // The split condenser: one split point on ambient temperature or pressure, or the levels of a
  // multi-level split, and the pressure override.
  l.add(heading(FPH_Split_Valve, SI_Cd_split_valve_set, 0));
  l.add(flag(FPH_Control_Sensor, rfcd_split_sensor, SI_Cd_split_valve_set, 1));
  l.add(value(FPH_Control_method, 4, 0, 0, rfcd_split_method, SI_Cd_split_valve_set, 1, 1));
  l.add(value(FPH_Split_Fan, 6, 0, 0, rfcd_air_split_drop_fans, SI_Cd_split_drop_fans_on, 1));
  l.add(value(FPH_Outside, 7, Unit_temp, 0, rfcd_air_split_on_amb_temp_sp, SI_Cd_split_ambient_on, 1));
  l.add(value(FPH_Range, 7, Unit_temp, 0, rfcd_air_split_amb_diffl_sp, SI_Cd_split_ambient_on, 1));
  l.add(value(FPH_Setpoint, 7, Unit_psi, 0, rfcd_split_psi, SI_Cd_split_pressure_on, 1));
  l.add(value(FPH_Range, 7, Unit_psi, 0, rfcd_split_psi_deadband, SI_Cd_split_pressure_on, 1));
  for (uint16_t v = 1; v <= Split_levels; ++v)
    l.add({FPH_Stage_PCT_d, 0, 7, Unit_temp, 0, rfcd_multi_split_temp, 0, v, SI_Cd_split_level_temp_covers_row,
           LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
  for (uint16_t v = 1; v <= Split_levels; ++v)
    l.add({FPH_Stage_PCT_d, 0, 7, Unit_psi, 0, rfcd_multi_split_psi, 0, v, SI_Cd_split_level_psi_covers_row,
           LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Auth_refrigeration});
  l.add(value(FPH_Range, 7, Unit_temp, 0, rfcd_air_split_amb_diffl_sp, SI_Cd_multi_split_ambient_on, 1));
  l.add(value(FPH_Range, 7, Unit_psi, 0, rfcd_split_psi_deadband, SI_Cd_multi_split_pressure_on, 1));
  l.add(flag(FPH_Override, rfcd_air_split_psi_ovrd_enabl, SI_Cd_split_valve_set, 1));
  l.add(value(FPH_Cutin, 7, Unit_psi, 0, rfcd_air_split_ci_sp, SI_Cd_split_override_on, 2));
  l.add(value(FPH_Cutout, 7, Unit_psi, 0, rfcd_air_split_co_sp, SI_Cd_split_override_on, 2));
  l.add(flag(FPH_P2512, rfcd_enable_bleed_split, SI_Cd_bleed_split_line_on, 1));
  // The SPR (subcooling) valve.
  l.add(value(FPH_Sensor, 6, 0, 0, rfcd_spr_sensor_type, SI_Cd_vozovidiraz_set, 1, 1));
  l.add(value(FPH_Target, 6, 0, 0, rfcd_spr_target, SI_Cd_vozovidiraz_set, 1));
  l.add(value(FPH_P1181, 7, Unit_temp_diff, 0, rfcd_spr_deadband, SI_Cd_vozovidiraz_set, 1));
  l.add(value(FPH_P2498, 7, Unit_temp, 0, rfcd_min_sat_temp, SI_Cd_vozovidiraz_set, 1));
  l.add(value(FPH_P2501, 6, 0, 0, rfcd_min_subcool, SI_Cd_vozovidiraz_set, 1));
  l.add(value(FPH_P2502, 7, Unit_temp_diff, 0, rfcd_elevation_offset, SI_Cd_vozovidiraz_set, 1));
  l.add(value(FPH_Discharge, 6, 0, 0, rfcd_high_spr_discharge, SI_Cd_spr_discharge_on, 1));
  l.add(value(FPH_Dropleg_Temp, 6, 0, 0, rfcd_high_spr_discharge, SI_Cd_spr_dropleg_on, 1));
  evaporative_water(l);
  water_cooled(l, SI_Cd_wcc_tower_set);
  return l;
}
constexpr auto condenser = condenser_lines();
static_assert(condenser.n == condenser.a.size(), "every condenser line is filled");

// ---- An evaporative condenser (161) -----------------------------------------------------------------------
constexpr auto evaporative_lines() {
  Lines<161> l;
  l.add(style_line);
  fans(l, SI_Cd_fans_cover_row);
  evaporative_inlet(l);
  averaging(l, false);
  l.add(value(FPH_P1181, 7, Unit_temp_diff, 0, rfcd_stage_deadband, SI_Cd_staging_lines_on, 1));
  l.add(value(FPH_Staging, 7, Unit_temp_diff, 0, rfcd_staging_diff, SI_Cd_staging_lines_on, 1));
  control(l, SI_Cd_method_is_2, 0, true);
  inverter(l, SI_Cd_inverter_lines_on, false);
  fan_stages(l);
  pressure_pair(l, SI_Cd_fan_setpoint_on, 0);
  dropleg_pair(l, SI_Cd_fan_dropleg_on, 0);
  two_speed(l, SI_Cd_two_speed_lines_on, SI_Cd_two_speed_setpoint, SI_Cd_two_speed_dropleg);
  offsets(l, false);
  bypass(l, SI_Cd_evap_bypass_set, SI_Cd_evap_bypass_none);
  evaporative_options(l);
  evaporative_water(l);
  return l;
}
constexpr auto evaporative = evaporative_lines();
static_assert(evaporative.n == evaporative.a.size(), "every evaporative condenser line is filled");

// ---- A water-cooled condenser (29) ------------------------------------------------------------------------
constexpr auto water_lines() {
  Lines<29> l;
  water_cooled(l, SI_Cd_wcc_spray_set);
  return l;
}
constexpr auto water = water_lines();
static_assert(water.n == water.a.size(), "every water-cooled condenser line is filled");

// ---- The condenser's status (33) --------------------------------------------------------------------------
// The style, the discharge target in the unit of the control sensor (with its hot-gas or reclaim
// offset), the discharge, drop-leg, inlet and averaged sensors, the saturated condensing and wet-bulb
// temperatures, the split state, each fan stage's state and the cooling tower's sump and ambient
// temperatures.
constexpr auto status_lines() {
  Lines<33> l;
  l.add(status(FPH_Style, 4, 0, 0, rfcd_cond_style, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(FPH_Target, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, 0, SI_Cd_target_sensor_1_or_4, VF_Line_condenser_target));
  l.add(status(FPH_Target, 7, Unit_temp, 0, rfcd_target_dsch_psi_sp, 0, SI_Cd_target_other_sensor, VF_Line_condenser_target));
  l.add(reading(FPH_Discharge, rfcd_dsch_psi, SI_Cd_not_averaged));
  l.add(reading(FPH_P3944, rfcd_dleg_temp, SI_Cd_sensor_type_2_or_4));
  l.add(reading(FPH_P3944, rfcd_dleg_temp, SI_Cd_dropleg_status_on));
  l.add(reading(FPH_P3945, rfcd_inlet_temp, SI_Cd_inlet_monitor_set));
  l.add(status(FPH_Sat_Cond_Temp, 7, Unit_temp, 0, rfcd_sat_cond_temp, 0, SI_Cd_averaged_sensor_on, VF_Line_fetch_value));
  l.add(status(FPH_Formula_Wetbulb, 7, Unit_temp, 0, rfcd_wetbulb_temp, 0, SI_Cd_avg_compare_set, VF_Line_fetch_value));
  l.add(status(FPH_P0128, 0, 0, 0, rfcd_split_method, 0, SI_Cd_split_valve_set, VF_Line_split_status));
  for (uint16_t i = 1; i <= Averaged_inputs; ++i)
    l.add(status(FPH_Avg_Cond_Temp, 0, 0, 0, rfcd_avg_cond_type, 0, SI_Cd_avg_inputs_cover_row, VF_Line_avg_condenser_sensor, 1,
                 i, LB_Label_avg_condenser_sensor));
  for (uint16_t f = 1; f <= Fans; ++f)
    l.add(status(FPH_Fan, 4, 0, 0, rfcd_fan_status, 0, SI_Cd_fan_status_cover_row, VF_Line_fetch_value, 1, f,
                 LB_Label_phrase_number));
  l.add(reading(FPH_P3890, rfcd_wcc_tower_sump_temp, SI_Cd_wcc_tower_set));
  l.add(reading(FPH_Ambient_Temp, glob_outside_air_temp, SI_Cd_wcc_tower_set));
  l.add(reading(FPH_Ambient_Temp, glob_outside_air_temp, SI_Cd_wcc_spray_set));
  return l;
}
constexpr auto cond_status = status_lines();
static_assert(cond_status.n == cond_status.a.size(), "every condenser status line is filled");
}  // namespace

extern const Menu_line* const Scr_lines_condenser = condenser.a.data();
extern const uint16_t Scr_lines_condenser_count = uint16_t(condenser.n);
extern const Menu_line* const Scr_lines_cond_evap = evaporative.a.data();
extern const uint16_t Scr_lines_cond_evap_count = uint16_t(evaporative.n);
extern const Menu_line* const Scr_lines_cond_water = water.a.data();
extern const uint16_t Scr_lines_cond_water_count = uint16_t(water.n);
extern const Menu_line* const Scr_lines_cond_status = cond_status.a.data();
extern const uint16_t Scr_lines_cond_status_count = uint16_t(cond_status.n);
