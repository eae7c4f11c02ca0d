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
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-LINES-REFR.h"

namespace {
using namespace scr_refr;
constexpr int16_t P_STYLE = 3474, P_FAN_STYLE = 3487, P_CONTROL_SENSOR = 832, P_NUMBER_OF_FANS = 2545,
                  P_PAIRED_FANS = 231, P_FAN_MONITORING = 3970, P_AUTO_ROTATE = 232, P_SPLIT_VALVE = 3395,
                  P_INLET_TEMP = 1816, P_OWN_OUTSIDE_TEMP = 237, P_INV_BYPASS = 1854, P_SPR_VALVE = 3394,
                  P_NUMBER_OF_PUMPS = 3875, P_LOUVER_CONTROL = 3489, P_SUMP_CONTROL = 3496, P_FREEZE_PROTECTION = 1555,
                  P_COND_DUMP_VLV = 738, P_BLEED_VALVE = 537, P_AVG_COND_TEMP = 514, P_AVG_INPUT = 3889,
                  P_EXCLUSION_TEMP = 2511, P_SAT_COND_TEMP = 3126, P_MINIMUM = 683, P_MAXIMUM = 684,
                  P_DESIGN_TEMP_DIFFERENCE = 2508, P_COMPARE_WITH = 249, P_WETBULB = 685, P_DEADBAND = 1181,
                  P_STAGING = 3419, P_DROPLEG_TEMP = 1218, P_CONTROL_METHOD = 829, P_COND_TARGET_PSI = 747,
                  P_COND_TARGET_TEMP = 748, P_NEUTRAL_ZONE = 2378, P_REACTION_TIME = 2988, P_PLUS_ZONE = 2828,
                  P_MINUS_ZONE = 2280, P_MULTIPLIERS = 3947, P_PRESSURE = 2915, P_DELAY = 1058,
                  P_FAN_INVERTER = 1444, P_TARGET_CONTROL_TYPE = 3971, P_RAMP_STAGES_BELOW = 2509, P_RANGE = 2976,
                  P_RPM = 3105, P_HI_INVERT_RESETS = 1647, P_INV_RESET = 1859, P_INV_PROOF = 1858, P_FAN_CUTIN = 3960,
                  P_FAN_CUTOUT = 3961, P_STAGE_N = 1224, P_CUTIN = 941, P_CUTOUT = 944, P_DROPLEG_CUTIN_TEMP = 1209,
                  P_DROPLEG_CUTOUT_TEMP = 1210, P_TWO_SPEED_FAN = 2515, P_FAN_MOTOR_COUNT = 254, P_LOW_SPEED = 2106,
                  P_HIGH_SPEED = 1687, P_HOT_GAS = 1704, P_ENABLED = 1341, P_OUTSIDE = 2712, P_OFFSET = 2609,
                  P_HEAT_RECLAIM = 1629, P_HIGH_PRESSURE_OVERRIDE = 1678, P_BYPASS_ON_PRESSURE = 570,
                  P_BYPASS_OFF_PRESSURE = 2510, P_SETPOINT = 3260, P_SPLIT_FAN = 3390, P_OVERRIDE = 2729,
                  P_BLEED_ON_SPLIT = 2512, P_SENSOR = 3231, P_TARGET = 3562, P_MIN_SAT_TEMP = 2498, P_MIN_SUBCOOL = 2501,
                  P_ELEVATION_OFFSET = 2502, P_DISCHARGE = 1156, P_WATER_PUMP = 3846, P_DAILY = 959,
                  P_PUMP_FLOW_CHECK_DELAY = 3080, P_LOUVER_CUTIN = 2060, P_LOUVER_CUTOUT = 2061, P_COND_FILL_VLV = 742,
                  P_HIGH_SETTING = 3483, P_LOW_SETTING = 3484, P_TOP_OFF_LEVEL = 2513, P_SCHEDULE = 3172,
                  P_NUM_OF_SCHEDULES = 2526, P_DUMP_VALVE_SCHEDULES = 3859, P_START = 3424, P_STOP = 3457, P_DAYS = 994,
                  P_WATER_COOLED_COND = 3838, P_LOW_WATER_TEMP = 2116, P_OUT_TEMP = 282, P_ALTERNATE = 408,
                  P_WC_H2O_FLOW = 3840, P_CT_FAN_INVERTER = 905, P_FAN = 1437, P_SUMP_TEMP = 3890,
                  P_AMBIENT_TEMP = 424, P_CT_SPRAY_PUMP = 908, P_OVERRIDE_DEADBAND = 2732;
constexpr int16_t P_STATUS_TARGET = 3562, P_DROP_LEG = 3944, P_INLET = 3945, P_SPLIT = 128;
constexpr uint16_t Condenser_style = 4403, Target_mode = 4400, Fan_monitoring = 4402;
constexpr int Fans = 12, Averaged_inputs = 8, Split_levels = 3, Dump_schedules = 8;

// ---- Blocks both settings screens share -------------------------------------------------------------------
template <class L>
constexpr void fans(L& l, uint16_t monitor_show) {
  l.add(value(P_FAN_STYLE, 4, 0, 0, rfcd_fan_style, SI_Cd_fan_lines_on, 0, 1));
  l.add(value(P_CONTROL_SENSOR, 4, 0, 0, rfcd_cntl_sensor_type, SI_Cd_fan_lines_on, 0, 1));
  l.add(value(P_NUMBER_OF_FANS, 6, 0, 0, rfcd_num_of_fans, SI_Cd_fan_count_line_on, 0, 1));
  if (monitor_show == SI_Cd_fan_pairing_on) l.add(flag(P_PAIRED_FANS, rfcd_air_paired_fans, SI_Cd_fan_pairing_on, 1));
  // How the fans are monitored: the element is the rack's (the line's item only counts the fans).
  l.add({P_FAN_MONITORING, 0, 4, 0, Fan_monitoring, rfcd_air_monitor_fans, 0, uint16_t(monitor_show == SI_Cd_fans_cover_row),
         monitor_show, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_fan_monitoring, IT_NONE, 1, 1, 0, Refr});
  l.add(flag(P_AUTO_ROTATE, rfcd_auto_rotate, SI_Cd_fan_rotation_on, 1));
}

// The inputs averaged into the condensing temperature: their number, each input's kind (labelled with
// its sensor's name) and the temperature above which an input is left out of the average.
template <class L>
constexpr void averaging(L& l, bool headed) {
  l.add(value(P_AVG_COND_TEMP, 6, 0, 0, rfcd_avg_cond_num, SI_Cd_averaged_sensor_on, 0, 1));
  l.add(heading(P_AVG_INPUT, SI_Cd_avg_inputs_cover_row, 1, 1));
  for (uint16_t i = 1; i <= Averaged_inputs; ++i)
    l.add({P_AVG_COND_TEMP, 0, 6, 0, 0, rfcd_avg_cond_type, 0, i, SI_Cd_avg_inputs_cover_row, LB_Label_avg_condenser_sensor,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 2, 1, 0, Refr});
  l.add(value(P_EXCLUSION_TEMP, 7, Unit_temp, 0, rfcd_avg_cond_exclude_temp, SI_Cd_avg_exclusion_on, 1));
  l.add(value(P_SAT_COND_TEMP, 7, Unit_temp, 0, rfcd_sat_cond_temp, SI_Cd_sensor_type_is_2, 0));
  if (headed) l.add(heading(P_SAT_COND_TEMP, SI_Cd_temp_control_on, 0));
  l.add(value(P_MINIMUM, 7, Unit_temp, 0, rfcd_min_sat_temp_sp, SI_Cd_temp_control_on, 1));
  l.add(value(P_MAXIMUM, 7, Unit_temp, 0, rfcd_max_sat_temp_sp, SI_Cd_temp_control_on, 1));
  l.add(value(P_DESIGN_TEMP_DIFFERENCE, 7, Unit_temp_diff, 0, rfcd_design_temp_diffl_sp, SI_Cd_temp_control_on, 1));
  l.add(flag(P_COMPARE_WITH, rfcd_avg_cond_compare, SI_Cd_temp_control_on, 1));
  l.add(value(P_WETBULB, 7, Unit_temp, 0, rfcd_wetbulb_temp, SI_Cd_avg_compare_set, 2));
}

// The multipliers of the neutral zone's pressure and delay steps, opened by the service door.
template <class L>
constexpr void multipliers(L& l) {
  l.add(heading(P_MULTIPLIERS, SI_Back_door_open, 1));
  l.add(heading(P_PRESSURE, SI_Back_door_open, 2));
  l.add(value(P_PLUS_ZONE, 6, 0, 0, rfcd_plus_mult, SI_Back_door_open, 3));
  l.add(value(P_MINUS_ZONE, 6, 0, 0, rfcd_minus_mult, SI_Back_door_open, 3));
  l.add(heading(P_DELAY, SI_Back_door_open, 2));
  l.add(value(P_PLUS_ZONE, 6, Unit_seconds, 0, rfcd_plus_secs_mult, SI_Back_door_open, 3));
  l.add(value(P_MINUS_ZONE, 6, Unit_seconds, 0, rfcd_minus_secs_mult, SI_Back_door_open, 3));
}

// The control method and targets: neutral zone with its reaction times under method 2, the
// multipliers the service door opens (on the screen that carries the service settings), the
// inverter's kind, the target mode (neutral zone or rate of change) and the ramp of stages.
template <class L>
constexpr void control(L& l, uint16_t inverter_type_show_a, uint16_t inverter_type_show_b, bool service) {
  l.add(flag(P_DROPLEG_TEMP, rfcd_mntr_dleg_temp_sp, SI_Cd_dropleg_monitor_on, 0));
  l.add(value(P_CONTROL_METHOD, 4, 0, 0, rfcd_cntl_mthd, SI_Cd_method_line_on, 0, 1));
  l.add(value(P_COND_TARGET_PSI, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, SI_Cd_target_psi_on, 1));
  l.add(value(P_COND_TARGET_TEMP, 7, Unit_temp, 0, rfcd_target_temp, SI_Cd_target_temp_on, 1));
  if (service) l.add(value(P_COND_TARGET_PSI, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, SI_Cd_target_temp_on, 1));
  l.add(value(P_NEUTRAL_ZONE, 7, Unit_psi, 0, rfcd_neutral_zone_psi, SI_Cd_method_is_2, 1));
  l.add(heading(P_REACTION_TIME, SI_Cd_method_is_2, 1));
  l.add(value(P_PLUS_ZONE, 6, Unit_seconds, 0, rfcd_plus_zone_secs, SI_Cd_method_is_2, 2));
  l.add(value(P_MINUS_ZONE, 6, Unit_seconds, 0, rfcd_minus_zone_secs, SI_Cd_method_is_2, 2));
  if (service) multipliers(l);
  l.add(flag(P_FAN_INVERTER, rfcd_inv_cntl_type, inverter_type_show_a, 1));
  if (inverter_type_show_b) l.add(flag(P_FAN_INVERTER, rfcd_inv_cntl_type, inverter_type_show_b, 1));
  // Target control type: stored 1 is item 1 ("Neutral Zone"), 3 item 2 ("Rate of change").
  for (uint16_t show : {SI_Cd_target_mode_line_on, SI_Cd_inverter_set})
    l.add({P_TARGET_CONTROL_TYPE, 0, 4, 0, Target_mode, rfcd_target_mode, 0, 0, show, LB_NONE, VF_Line_fetch_target_mode,
           EF_Line_put_target_mode, IT_NONE, 1, 1, 1, Refr});
  l.add(value(P_RAMP_STAGES_BELOW, 6, 0, 0, rfcd_ramp_stages_below, SI_Cd_ramp_lines_on, 2));
  l.add(value(P_RANGE, 6, 0, 0, rfcd_ramp_stages_below_rng, SI_Cd_ramp_lines_on, 3));
}

// The fans' inverter: speeds, running proof and resets, under a heading where `headed`. The
// evaporative condenser's screen shows them without one: the heading would only repeat the label of
// the "Fan inverter" choice that opens them a few lines above.
template <class L>
constexpr void inverter(L& l, uint16_t show, bool headed = true) {
  if (headed) l.add(heading(P_FAN_INVERTER, show, 0));
  l.add(value(P_MINIMUM, 6, Unit_percent, 0, rfcd_min_speed, show, 1));
  l.add(value(P_MAXIMUM, 7, Unit_percent, 0, rfcd_max_speed, show, 1));
  l.add(value(P_RPM, 6, 0, 0, rfcd_rpm_at_max, show, 1));
  l.add(value(P_HI_INVERT_RESETS, 6, 0, 0, rfcd_max_times_to_reset, show, 1));
  l.add(value(P_INV_RESET, 6, Unit_seconds, 0, rfcd_inv_reset_delay, show, 1));
  l.add(value(P_INV_PROOF, 6, Unit_seconds, 0, rfcd_inv_proof_delay, show, 1));
}

// The cut-in and cut-out of each fan stage while the fans have their own set points: a heading
// naming the unit the set points are in (pressure, or the drop-leg temperature when the control
// sensor is not a pressure), then a line per fan stage that reads and writes the set point of that
// kind.
template <class L>
constexpr void fan_stages(L& l) {
  l.add({P_FAN_CUTIN, 0, 0, 0, 0, rfcd_fan_ci_sp, 0, 1, SI_Cd_fan_setpoints_cover_row, LB_Label_fan_stage, VF_NONE, EF_NONE,
         IT_NONE, 0, 0, 0, Refr});
  for (uint16_t f = 1; f <= Fans; ++f)
    l.add({P_STAGE_N, 0, 7, 0, 0, rfcd_fan_ci_sp, 0, f, SI_Cd_fan_setpoints_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_fan_cut_in, EF_Line_put_fan_cut_in, IT_NONE, 1, 1, 0, Refr});
  l.add({P_FAN_CUTOUT, 0, 0, 0, 0, rfcd_fan_co_sp, 0, 1, SI_Cd_fan_setpoints_cover_row, LB_Label_fan_stage, VF_NONE, EF_NONE,
         IT_NONE, 0, 0, 0, Refr});
  for (uint16_t f = 1; f <= Fans; ++f)
    l.add({P_STAGE_N, 0, 7, 0, 0, rfcd_fan_co_sp, 0, f, SI_Cd_fan_setpoints_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_fan_cut_out, EF_Line_put_fan_cut_out, IT_NONE, 1, 1, 0, Refr});
}

// One pair of set points of the first fan stage (stage `over`): the pressure pair or the drop-leg pair.
template <class L>
constexpr void pressure_pair(L& l, uint16_t show, uint8_t indent, uint16_t over = 1) {
  l.add(value(P_CUTIN, 7, Unit_psi, 0, rfcd_fan_ci_sp, show, indent, 0, over));
  l.add(value(P_CUTOUT, 7, Unit_psi, 0, rfcd_fan_co_sp, show, indent, 0, over));
}
template <class L>
constexpr void dropleg_pair(L& l, uint16_t show, uint8_t indent, uint16_t over = 1) {
  l.add(value(P_DROPLEG_CUTIN_TEMP, 7, Unit_temp, 0, rfcd_fan_ci_sp_dleg, show, indent, 0, over));
  l.add(value(P_DROPLEG_CUTOUT_TEMP, 7, Unit_temp, 0, rfcd_fan_co_sp_dleg, show, indent, 0, over));
}

// A two-speed fan: its motors, the delays of the speed changes, and the set points of the low speed
// (stage 1) and the high speed (stage 2).
template <class L>
constexpr void two_speed(L& l, uint16_t lines, uint16_t setpoints, uint16_t dropleg) {
  l.add(heading(P_TWO_SPEED_FAN, lines, 0));
  l.add(value(P_FAN_MOTOR_COUNT, 6, 0, 0, rfcd_evap_fan_motor_cnt, lines, 1));
  for (uint16_t speed = 1; speed <= 2; ++speed) {
    l.add(heading(speed == 1 ? P_LOW_SPEED : P_HIGH_SPEED, lines, 1));
    l.add(value(P_DELAY, 6, Unit_seconds, 0, speed == 1 ? rfcd_evap_fan_to_lo_delay : rfcd_evap_fan_to_hi_delay, lines, 2));
    pressure_pair(l, setpoints, 2, speed);
    dropleg_pair(l, dropleg, 2, speed);
  }
}

// The discharge target's offsets while the master hot-gas valve is open and while heat reclaim runs,
// each under its heading or named by its switch.
template <class L>
constexpr void offsets(L& l, bool headed) {
  if (headed) l.add(heading(P_HOT_GAS, SI_Cd_hot_gas_offset_line_on, 0));
  l.add(flag(headed ? P_ENABLED : P_HOT_GAS, rfcd_enable_hotgas_target, SI_Cd_hot_gas_offset_line_on, headed));
  l.add(value(P_OUTSIDE, 6, 0, 0, rfcd_hotgas_offset_amb_lock, SI_Cd_hot_gas_offset_set, 1));
  l.add(value(P_OFFSET, 6, Unit_temp_diff, 0, rfcd_hotgas_target_offset_t, SI_Cd_hot_gas_offset_temp, 1));
  l.add(value(P_OFFSET, 7, Unit_temp_diff, 0, rfcd_hotgas_target_offset, SI_Cd_hot_gas_offset_psi, 1));
  if (headed) l.add(heading(P_HEAT_RECLAIM, SI_Cd_reclaim_offset_line_on, 0));
  l.add(flag(headed ? P_ENABLED : P_HEAT_RECLAIM, rfcd_enable_htrclm_target, SI_Cd_reclaim_offset_line_on, headed));
  l.add(value(P_OUTSIDE, 6, 0, 0, rfcd_htrclm_offset_amb_lock, SI_Cd_reclaim_offset_set, 1));
  l.add(value(P_OFFSET, 6, Unit_temp_diff, 0, rfcd_htrclm_target_offset_t, SI_Cd_reclaim_offset_temp, 1));
  l.add(value(P_OFFSET, 7, Unit_temp_diff, 0, rfcd_htrclm_target_offset, SI_Cd_reclaim_offset_psi, 1));
}

// The high-pressure bypass: cleared on a pressure with its delay, or switched on and off by pressure.
template <class L>
constexpr void bypass(L& l, uint16_t set, uint16_t none) {
  l.add(value(P_HIGH_PRESSURE_OVERRIDE, 7, Unit_psi, 0, rfcd_high_pressure_sp, set, 1));
  l.add(value(P_DELAY, 7, Unit_psi, 0, rfcd_high_press_delay, set, 1));
  l.add(value(P_BYPASS_ON_PRESSURE, 7, Unit_psi, 0, rfcd_bypass_cutin_sp, none, 1));
  l.add(value(P_BYPASS_OFF_PRESSURE, 7, Unit_psi, 0, rfcd_bypass_cutout_sp, none, 1));
}

// The evaporative condenser's water: pumps, louvers, sump, freeze protection and the dump valve with
// its schedules, and the bleed valve.
template <class L>
constexpr void evaporative_water(L& l) {
  l.add(value(P_CUTIN, 7, Unit_temp, 0, rfcd_evap_pump_ci_sp, SI_Cd_pump_setpoints_on, 1));
  l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfcd_evap_pump_co_sp, SI_Cd_pump_setpoints_on, 1));
  l.add(value(P_DROPLEG_CUTIN_TEMP, 7, Unit_temp, 0, rfcd_evap_dleg_pump_ci_sp, SI_Cd_pump_dropleg_on, 1));
  l.add(value(P_DROPLEG_CUTOUT_TEMP, 7, Unit_temp, 0, rfcd_evap_dleg_pump_co_sp, SI_Cd_pump_dropleg_on, 1));
  l.add(flag(P_DAILY, rfcd_evap_daily_rotation_enabl, SI_Cd_pump_rotation_on, 1));
  l.add(value(P_LOUVER_CUTIN, 7, Unit_temp, 0, rfcd_evap_louver_ci_sp, SI_Cd_louver_setpoints_on, 1));
  l.add(value(P_LOUVER_CUTOUT, 7, Unit_temp, 0, rfcd_evap_louver_co_sp, SI_Cd_louver_setpoints_on, 1));
  l.add(value(P_DROPLEG_CUTIN_TEMP, 7, Unit_temp, 0, rfcd_evap_dleg_louver_ci_sp, SI_Cd_louver_dropleg_on, 1));
  l.add(value(P_DROPLEG_CUTOUT_TEMP, 7, Unit_temp, 0, rfcd_evap_dleg_louver_co_sp, SI_Cd_louver_dropleg_on, 1));
  l.add(flag(P_COND_FILL_VLV, rfcd_evap_fill_vlv_enabl, SI_Cd_sump_set, 1));
  l.add(value(P_HIGH_SETTING, 7, Unit_temp, 0, rfcd_evap_sump_lvl_full_sp, SI_Cd_sump_set, 1));
  l.add(value(P_LOW_SETTING, 7, Unit_temp, 0, rfcd_evap_sump_lvl_empty_sp, SI_Cd_sump_set, 1));
  l.add(value(P_TOP_OFF_LEVEL, 7, Unit_temp, 0, rfcd_evap_sump_lvl_topoff_sp, SI_Cd_sump_set, 1));
  l.add(value(P_CUTIN, 7, Unit_temp, 0, rfcd_evap_frzprot_ci_sp, SI_Cd_freeze_protect_set, 1));
  l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfcd_evap_frzprot_co_sp, SI_Cd_freeze_protect_set, 1));
  l.add(flag(P_OVERRIDE, rfcd_evap_ovr_frzprot_hi_enabl, SI_Cd_pump_override_on, 1));
  l.add(flag(P_FREEZE_PROTECTION, rfcd_evap_dump_frzprot_enabl, SI_Cd_dump_on_freeze_line_on, 1));
  l.add(flag(P_SCHEDULE, rfcd_evap_dump_vlv_sched_enabl, SI_Cd_dump_valve_set, 1));
  l.add(value(P_NUM_OF_SCHEDULES, 6, 0, 0, rfcd_evap_dump_vlv_num_scheds, SI_Cd_dump_schedules_set, 2, 1));
  l.add(heading(P_DUMP_VALVE_SCHEDULES, SI_Cd_dump_scheds_cover_row, 2, 1));
  for (uint16_t s = 1; s <= Dump_schedules; ++s) {
    l.add(value(P_START, 9, 0, 0, rfcd_evap_dump_vlv_sched_start, SI_Cd_dump_scheds_cover_row, 3, 0, s));
    l.add(value(P_STOP, 9, 0, 0, rfcd_evap_dump_vlv_sched_stop, SI_Cd_dump_scheds_cover_row, 3, 0, s));
    l.add(value(P_DAYS, 11, 0, 0, rfcd_evap_dump_vlv_sched_days, SI_Cd_dump_scheds_cover_row, 3, 0, s, 7));
  }
  l.add(value(P_DELAY, 6, Unit_minutes, 0, rfcd_bleed_delay_mins, SI_Cd_bleed_set, 1));
}

// A water-cooled condenser: the water supply (owned by one rack), its control sensor and targets,
// the water temperatures, the pumps and the cooling tower's fan and spray (the spray's heading shown
// by `ambient_show`).
template <class L>
constexpr void water_cooled(L& l, uint16_t ambient_show) {
  l.add(flag(P_WATER_COOLED_COND, rfcd_wcc_ctrl_water_supply, SI_Cd_wcc_water_supply_line_on, 0));
  l.add(flag(P_CONTROL_SENSOR, rfcd_wcc_ctrl_snsr_type, SI_Cd_wcc_lines_on, 0));
  l.add(value(P_COND_TARGET_PSI, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, SI_Cd_wcc_pressure_control, 1));
  l.add(value(P_HIGH_PRESSURE_OVERRIDE, 7, Unit_psi, 0, rfcd_high_pressure_sp, SI_Cd_wcc_pressure_control, 1));
  l.add(value(P_RANGE, 7, Unit_psi, 0, rfcd_high_pressure_deadb, SI_Cd_wcc_pressure_control, 1));
  l.add(value(P_DISCHARGE, 7, Unit_temp, 0, rfcd_wcc_mntr_dsch_temp, SI_Cd_wcc_pressure_control, 1));
  l.add(value(P_COND_TARGET_TEMP, 7, Unit_temp, 0, rfcd_target_temp, SI_Cd_wcc_temp_control, 1));
  l.add(value(P_OVERRIDE, 7, Unit_temp, 0, rfcd_wcc_ovrd_temp, SI_Cd_wcc_temp_control, 1));
  l.add(value(P_OVERRIDE_DEADBAND, 7, Unit_temp, 0, rfcd_wcc_ovrd_temp_deadb, SI_Cd_wcc_temp_control, 1));
  l.add(value(P_LOW_WATER_TEMP, 7, Unit_temp, 0, rfcd_wcc_mntr_water_in_temp, SI_Cd_wcc_lines_on, 0));
  l.add(value(P_OUT_TEMP, 7, Unit_temp, 0, rfcd_wcc_mntr_water_out_temp, SI_Cd_wcc_lines_on, 0));
  l.add(flag(P_WATER_PUMP, rfcd_wcc_use_alt_pumps, SI_Cd_wcc_water_supply_set, 0));
  l.add(value(P_ALTERNATE, 6, Unit_hours, 0, rfcd_wcc_alt_pump_interval, SI_Cd_wcc_alt_pumps_set, 1));
  l.add(flag(P_WC_H2O_FLOW, rfcd_wcc_mntr_water_flow, SI_Cd_wcc_water_supply_set, 0));
  l.add(value(P_PUMP_FLOW_CHECK_DELAY, 6, Unit_seconds, 0, rfcd_wcc_pump_flow_chk_dly, SI_Cd_wcc_flow_monitor_set, 1));
  l.add(flag(P_CT_FAN_INVERTER, rfcd_wcc_ctrl_cooling_tower, SI_Cd_wcc_water_supply_set, 0));
  l.add(value(P_FAN, 6, 0, 0, rfcd_wcc_tower_fan_control, SI_Cd_wcc_tower_set, 1, 1));
  l.add(heading(P_SUMP_TEMP, SI_Cd_wcc_tower_set, 1));
  l.add(value(P_CUTIN, 7, Unit_temp, 0, rfcd_wcc_tower_fan_ci_sp, SI_Cd_wcc_tower_set, 2));
  l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfcd_wcc_tower_fan_co_sp, SI_Cd_wcc_tower_set, 2));
  l.add(value(P_MINIMUM, 6, Unit_percent, 0, rfcd_min_speed, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(P_MAXIMUM, 7, Unit_percent, 0, rfcd_max_speed, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(P_RPM, 6, 0, 0, rfcd_rpm_at_max, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(P_HI_INVERT_RESETS, 6, 0, 0, rfcd_max_times_to_reset, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(value(P_INV_RESET, 6, Unit_seconds, 0, rfcd_inv_reset_delay, SI_Cd_wcc_tower_inverter_on, 2));
  l.add(flag(P_CT_SPRAY_PUMP, rfcd_wcc_ctrl_tower_spray, SI_Cd_wcc_tower_set, 1));
  l.add(heading(P_AMBIENT_TEMP, ambient_show, 1));
  l.add(value(P_CUTIN, 7, Unit_temp, 0, rfcd_wcc_tower_spray_ci_sp, SI_Cd_wcc_spray_set, 2));
  l.add(value(P_CUTOUT, 7, Unit_temp, 0, rfcd_wcc_tower_spray_co_sp, SI_Cd_wcc_spray_set, 2));
}

// ---- A condenser of any style (249) ----------------------------------------------------------------------
constexpr auto condenser_lines() {
  Lines<249> l;
  l.add(value(P_STYLE, 4, 0, Condenser_style, rfcd_cond_style, SI_NONE, 0, 1));
  fans(l, SI_Cd_fan_pairing_on);
  // What the style opens: the split valve, inlet monitoring, an own outside sensor, the bypass and
  // the SPR valve of an air-cooled condenser; the pumps, louvers, sump, freeze protection, dump and
  // bleed valves of an evaporative one.
  l.add(flag(P_SPLIT_VALVE, rfcd_air_split_valve_enabl, SI_Cd_style_air_cooled, 0));
  l.add(flag(P_INLET_TEMP, rfcd_monitor_inlet_temp_enable, SI_Cd_style_air_cooled, 0));
  l.add(value(P_OWN_OUTSIDE_TEMP, 7, Unit_temp, 0, rfcd_use_unique_outside_temp, SI_Cd_style_air_cooled, 0));
  l.add(flag(P_INV_BYPASS, rfcd_bypass_clear_method, SI_Cd_style_air_cooled, 0));
  l.add(flag(P_SPR_VALVE, rfcd_enable_vozovidiraz, SI_Cd_style_air_cooled, 0));
  l.add(flag(P_INLET_TEMP, rfcd_monitor_inlet_temp_enable, SI_Cd_style_evaporative, 0));
  l.add(value(P_OWN_OUTSIDE_TEMP, 7, Unit_temp, 0, rfcd_use_unique_outside_temp, SI_Cd_style_evaporative, 0));
  l.add(value(P_NUMBER_OF_PUMPS, 6, 0, 0, rfcd_evap_num_of_pumps, SI_Cd_style_evaporative, 0, 1));
  l.add(flag(P_LOUVER_CONTROL, rfcd_evap_louver_cntl_enabl, SI_Cd_style_evaporative, 0));
  l.add(flag(P_SUMP_CONTROL, rfcd_evap_sump_enable, SI_Cd_style_evaporative, 0));
  l.add(flag(P_FREEZE_PROTECTION, rfcd_evap_freeze_protect, SI_Cd_style_evaporative, 0));
  l.add(flag(P_COND_DUMP_VLV, rfcd_evap_dump_vlv_enabl, SI_Cd_style_evaporative, 0));
  l.add(flag(P_BLEED_VALVE, rfcd_enable_bleed, SI_Cd_style_evaporative, 0));
  averaging(l, true);
  l.add(value(P_DEADBAND, 7, Unit_temp_diff, 0, rfcd_stage_deadband, SI_Cd_air_staging_on, 1));
  l.add(value(P_STAGING, 7, Unit_temp_diff, 0, rfcd_staging_diff, SI_Cd_air_staging_on, 1));
  l.add(value(P_DEADBAND, 7, Unit_temp_diff, 0, rfcd_stage_deadband, SI_Cd_evap_staging_on, 1));
  l.add(value(P_STAGING, 7, Unit_temp_diff, 0, rfcd_staging_diff, SI_Cd_evap_staging_on, 1));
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
  l.add(heading(P_INV_BYPASS, SI_NONE, 0));
  bypass(l, SI_Cd_air_bypass_set, SI_Cd_air_bypass_none);
  // The split condenser: one split point on ambient temperature or pressure, or the levels of a
  // multi-level split, and the pressure override.
  l.add(heading(P_SPLIT_VALVE, SI_Cd_split_valve_set, 0));
  l.add(flag(P_CONTROL_SENSOR, rfcd_split_sensor, SI_Cd_split_valve_set, 1));
  l.add(value(P_CONTROL_METHOD, 4, 0, 0, rfcd_split_method, SI_Cd_split_valve_set, 1, 1));
  l.add(value(P_SPLIT_FAN, 6, 0, 0, rfcd_air_split_drop_fans, SI_Cd_split_drop_fans_on, 1));
  l.add(value(P_OUTSIDE, 7, Unit_temp, 0, rfcd_air_split_on_amb_temp_sp, SI_Cd_split_ambient_on, 1));
  l.add(value(P_RANGE, 7, Unit_temp, 0, rfcd_air_split_amb_diffl_sp, SI_Cd_split_ambient_on, 1));
  l.add(value(P_SETPOINT, 7, Unit_psi, 0, rfcd_split_psi, SI_Cd_split_pressure_on, 1));
  l.add(value(P_RANGE, 7, Unit_psi, 0, rfcd_split_psi_deadband, SI_Cd_split_pressure_on, 1));
  for (uint16_t v = 1; v <= Split_levels; ++v)
    l.add({P_STAGE_N, 0, 7, Unit_temp, 0, rfcd_multi_split_temp, 0, v, SI_Cd_split_level_temp_covers_row,
           LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
  for (uint16_t v = 1; v <= Split_levels; ++v)
    l.add({P_STAGE_N, 0, 7, Unit_psi, 0, rfcd_multi_split_psi, 0, v, SI_Cd_split_level_psi_covers_row,
           LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 1, 1, 0, Refr});
  l.add(value(P_RANGE, 7, Unit_temp, 0, rfcd_air_split_amb_diffl_sp, SI_Cd_multi_split_ambient_on, 1));
  l.add(value(P_RANGE, 7, Unit_psi, 0, rfcd_split_psi_deadband, SI_Cd_multi_split_pressure_on, 1));
  l.add(flag(P_OVERRIDE, rfcd_air_split_psi_ovrd_enabl, SI_Cd_split_valve_set, 1));
  l.add(value(P_CUTIN, 7, Unit_psi, 0, rfcd_air_split_ci_sp, SI_Cd_split_override_on, 2));
  l.add(value(P_CUTOUT, 7, Unit_psi, 0, rfcd_air_split_co_sp, SI_Cd_split_override_on, 2));
  l.add(flag(P_BLEED_ON_SPLIT, rfcd_enable_bleed_split, SI_Cd_bleed_split_line_on, 1));
  // The SPR (subcooling) valve.
  l.add(value(P_SENSOR, 6, 0, 0, rfcd_spr_sensor_type, SI_Cd_vozovidiraz_set, 1, 1));
  l.add(value(P_TARGET, 6, 0, 0, rfcd_spr_target, SI_Cd_vozovidiraz_set, 1));
  l.add(value(P_DEADBAND, 7, Unit_temp_diff, 0, rfcd_spr_deadband, SI_Cd_vozovidiraz_set, 1));
  l.add(value(P_MIN_SAT_TEMP, 7, Unit_temp, 0, rfcd_min_sat_temp, SI_Cd_vozovidiraz_set, 1));
  l.add(value(P_MIN_SUBCOOL, 6, 0, 0, rfcd_min_subcool, SI_Cd_vozovidiraz_set, 1));
  l.add(value(P_ELEVATION_OFFSET, 7, Unit_temp_diff, 0, rfcd_elevation_offset, SI_Cd_vozovidiraz_set, 1));
  l.add(value(P_DISCHARGE, 6, 0, 0, rfcd_high_spr_discharge, SI_Cd_spr_discharge_on, 1));
  l.add(value(P_DROPLEG_TEMP, 6, 0, 0, rfcd_high_spr_discharge, SI_Cd_spr_dropleg_on, 1));
  evaporative_water(l);
  water_cooled(l, SI_Cd_wcc_tower_set);
  return l;
}
constexpr auto condenser = condenser_lines();
static_assert(condenser.n == condenser.a.size(), "every condenser line is filled");

// ---- An evaporative condenser (161) -----------------------------------------------------------------------
constexpr auto evaporative_lines() {
  Lines<161> l;
  l.add(value(P_STYLE, 4, 0, Condenser_style, rfcd_cond_style, SI_NONE, 0, 1));
  fans(l, SI_Cd_fans_cover_row);
  l.add(flag(P_INLET_TEMP, rfcd_monitor_inlet_temp_enable, SI_Cd_style_evaporative, 0));
  l.add(value(P_OWN_OUTSIDE_TEMP, 7, Unit_temp, 0, rfcd_use_unique_outside_temp, SI_Cd_style_evaporative, 0));
  averaging(l, false);
  l.add(value(P_DEADBAND, 7, Unit_temp_diff, 0, rfcd_stage_deadband, SI_Cd_staging_lines_on, 1));
  l.add(value(P_STAGING, 7, Unit_temp_diff, 0, rfcd_staging_diff, SI_Cd_staging_lines_on, 1));
  control(l, SI_Cd_method_is_2, 0, true);
  inverter(l, SI_Cd_inverter_lines_on, false);
  fan_stages(l);
  pressure_pair(l, SI_Cd_fan_setpoint_on, 0);
  dropleg_pair(l, SI_Cd_fan_dropleg_on, 0);
  two_speed(l, SI_Cd_two_speed_lines_on, SI_Cd_two_speed_setpoint, SI_Cd_two_speed_dropleg);
  offsets(l, false);
  bypass(l, SI_Cd_evap_bypass_set, SI_Cd_evap_bypass_none);
  l.add(value(P_NUMBER_OF_PUMPS, 6, 0, 0, rfcd_evap_num_of_pumps, SI_Cd_style_evaporative, 0, 1));
  l.add(flag(P_LOUVER_CONTROL, rfcd_evap_louver_cntl_enabl, SI_Cd_style_evaporative, 0));
  l.add(flag(P_SUMP_CONTROL, rfcd_evap_sump_enable, SI_Cd_style_evaporative, 0));
  l.add(flag(P_FREEZE_PROTECTION, rfcd_evap_freeze_protect, SI_Cd_style_evaporative, 0));
  l.add(flag(P_COND_DUMP_VLV, rfcd_evap_dump_vlv_enabl, SI_Cd_style_evaporative, 0));
  l.add(flag(P_BLEED_VALVE, rfcd_enable_bleed, SI_Cd_style_evaporative, 0));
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
  l.add(status(P_STYLE, 4, 0, 0, rfcd_cond_style, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(P_STATUS_TARGET, 7, Unit_psi, 0, rfcd_target_dsch_psi_sp, 0, SI_Cd_target_sensor_1_or_4, VF_Line_condenser_target));
  l.add(status(P_STATUS_TARGET, 7, Unit_temp, 0, rfcd_target_dsch_psi_sp, 0, SI_Cd_target_other_sensor, VF_Line_condenser_target));
  l.add(reading(P_DISCHARGE, rfcd_dsch_psi, SI_Cd_not_averaged));
  l.add(reading(P_DROP_LEG, rfcd_dleg_temp, SI_Cd_sensor_type_2_or_4));
  l.add(reading(P_DROP_LEG, rfcd_dleg_temp, SI_Cd_dropleg_status_on));
  l.add(reading(P_INLET, rfcd_inlet_temp, SI_Cd_inlet_monitor_set));
  l.add(status(P_SAT_COND_TEMP, 7, Unit_temp, 0, rfcd_sat_cond_temp, 0, SI_Cd_averaged_sensor_on, VF_Line_fetch_value));
  l.add(status(P_WETBULB, 7, Unit_temp, 0, rfcd_wetbulb_temp, 0, SI_Cd_avg_compare_set, VF_Line_fetch_value));
  l.add(status(P_SPLIT, 0, 0, 0, rfcd_split_method, 0, SI_Cd_split_valve_set, VF_Line_split_status));
  for (uint16_t i = 1; i <= Averaged_inputs; ++i)
    l.add(status(P_AVG_COND_TEMP, 0, 0, 0, rfcd_avg_cond_type, 0, SI_Cd_avg_inputs_cover_row, VF_Line_avg_condenser_sensor, 1,
                 i, LB_Label_avg_condenser_sensor));
  for (uint16_t f = 1; f <= Fans; ++f)
    l.add(status(P_FAN, 4, 0, 0, rfcd_fan_status, 0, SI_Cd_fan_status_cover_row, VF_Line_fetch_value, 1, f,
                 LB_Label_phrase_number));
  l.add(reading(P_SUMP_TEMP, rfcd_wcc_tower_sump_temp, SI_Cd_wcc_tower_set));
  l.add(reading(P_AMBIENT_TEMP, glob_outside_air_temp, SI_Cd_wcc_tower_set));
  l.add(reading(P_AMBIENT_TEMP, glob_outside_air_temp, SI_Cd_wcc_spray_set));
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
