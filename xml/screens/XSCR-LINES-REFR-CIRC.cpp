// Lines of the circuit screens: the circuit's settings (the Setup tab of the refrigeration
// configuration's circuits and the evaporator's Settings) and its status. Each line reads and writes
// one element of the circuit the request's context chose (its suction group and circuit); the row
// layout is the one of XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <array>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-LINES-REFR.h"

namespace {
using namespace scr_refr;
constexpr int Defrosts = 12, Shutdown_schedules = 3;

// A choice among the circuit's sensors (or their minimum, maximum or average).
constexpr Menu_line sensor(int16_t label, uint16_t pnum, uint16_t show, uint16_t value_fn, uint8_t indent) {
  return {label, 0, 5, 0, 0, pnum, 0, 0, show, LB_NONE, value_fn, EF_Line_put_value, IT_Choices_sensor, indent, 1, 0, Auth_refrigeration};
}
// A leak limit of the circuit.
constexpr Menu_line leak_limit(int16_t label, uint16_t pnum, uint16_t show) {
  return value(label, 7, 0, 0, pnum, show, 2, 0, 0, 0, EF_Line_put_leak_limit);
}

// ---- The circuit's settings (111) -------------------------------------------------------------------------
constexpr auto circuit_lines() {
  Lines<111> l;
  l.add(value(FPH_Fixture_Name, 4, 0, LIS_CASE_FIXTURE_NAME, rfct_fixture_name_num, SI_NONE, 0, 1));
  l.add(value(FPH_Name, 0, 0, 0, rfct_edited_name, SI_Ct_fixture_name_user_defined, 0));
  l.add(value(FPH_Type, 4, 0, 0, rfct_type, SI_NONE, 0));
  l.add(value(FPH_P3620, 6, 0, 0, rfct_num_of_sensors_per_circ, SI_NONE, 0, 1));
  l.add(value(FPH_Fixture_Type, 4, 0, LIS_FIXTURE_TYPE, rfct_fixture_type_num, SI_NONE, 0, 1));
  l.add(flag(FPH_Box_Door, rfct_box_door_enable, SI_Ct_fixture_type_none, 0));
  l.add(yes_no(FPH_Box_Door_Shutdown, rfct_box_door_shutdown, SI_Ct_door_shutdown_on, 1));
  // Temperature control: the target and range, the sensor that controls, the EEPR valve's loop, and
  // the alternate target while the dual-temperature input is on.
  l.add(value(FPH_P3321, 4, 0, 0, rfct_temp_cntl_enabl, SI_NONE, 0, 1));
  l.add(value(FPH_Circuit_Target_Temp, 7, Unit_temp, 0, rfct_target_temp, SI_Ct_target_line_on, 0));
  l.add(value(FPH_Range, 7, Unit_temp_diff, 0, rfct_temp_range, SI_Ct_range_line_on, 0));
  l.add(sensor(FPH_Control_method, rfct_temp_cntl_method, SI_Ct_sensor_choice_on, VF_Line_temp_control_sensor, 0));
  l.add(heading(FPH_P0177, SI_Ct_eepr_stats_on, 1));
  l.add(value(FPH_P0178, 7, 0, 0, rfct_eepr_p_gain, SI_Ct_eepr_stats_on, 2));
  l.add(value(FPH_P0179, 7, 0, 0, rfct_eepr_d_gain, SI_Ct_eepr_stats_on, 2));
  l.add(value(FPH_P0180, 6, 0, 0, rfct_eepr_intgr_period, SI_Ct_eepr_stats_on, 2));
  l.add(value(FPH_P0188, 7, 0, 0, rfct_eepr_d_persist, SI_Ct_eepr_stats_on, 2));
  l.add(flag(FPH_Dual_Temp, rfct_dual_temp_enable, SI_Ct_temp_cntl_set, 0));
  l.add(value(FPH_Alternate_Target, 7, Unit_temp, 0, rfct_alt_target_temp, SI_Ct_dual_temp_set, 1));
  l.add(value(FPH_Alternate_Range, 7, Unit_temp_diff, 0, rfct_alt_temp_range, SI_Ct_dual_temp_set, 1));
  l.add(yes_no(FPH_P3267, rfct_dual_temp_ro_needed, SI_Ct_dual_temp_set, 1));
  // The termination temperature and the defrost length used while the alternate temperature is active.
  l.add(value(FPH_P3227, 7, Unit_temp, 0, rfct_alt_defr_temp_term_sp, SI_Ct_dual_temp_set, 1));
  l.add(value(FPH_P3228, 6, Unit_minutes, 0, rfct_alt_defr_interval, SI_Ct_dual_temp_set, 1));
  // The suction group floats on the most loaded circuit: whether this circuit counts, the loop's gain
  // and integral period, and the target and sensor of a circuit that counts without a temperature
  // control of its own.
  l.add(flag(FPH_Floating_Target, rfct_mlc_include_circuit, SI_Sg_float_on_circuit_temp, 0));
  l.add(value(FPH_P0178, 7, 0, 0, rfct_mlc_kp, SI_Sg_float_on_circuit_temp, 1));
  l.add(value(FPH_P0180, 6, Unit_seconds, 0, rfct_mlc_tn, SI_Sg_float_on_circuit_temp, 1));
  l.add(value(FPH_Circuit_Target_Temp, 7, Unit_temp, 0, rfct_target_temp, SI_Ct_mlc_target_on, 1));
  l.add(sensor(FPH_Control_method, rfct_temp_cntl_method, SI_Ct_mlc_sensor_choice_on, VF_Line_temp_control_sensor, 1));
  // Defrost: the type, the start times and length, skipping a defrost, the termination and the
  // valves of an advanced defrost.
  l.add(value(FPH_Defrost_type, 4, 0, 0, rfct_defr_type, SI_NONE, 0, 1));
  l.add(yes_no(FPH_Relay, rfct_generate_circuit_relay, SI_Ct_circuit_relay_line_on, 1));
  l.add(value(FPH_Defrosts_per_day, 6, 0, 0, rfct_defr_num_per_day, SI_Ct_defrosts_per_day_cover_row, 1, 1));
  l.add(value(FPH_Duration, 6, Unit_minutes, 0, rfct_defr_interval, SI_Ct_defrosts_per_day_cover_row, 1, 0, 1));
  for (uint16_t d = 1; d <= Defrosts; ++d)
    l.add({FPH_Defrost_PCT_d, Scr_time_of_day, 9, 0, 0, rfct_defr_start_time, 0, d, SI_Ct_defrosts_per_day_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 2, 1, 0, Auth_refrigeration});
  // Skipping a scheduled defrost that comes too soon after the last one: the least time between two
  // defrosts, and the dew point above which no defrost is skipped.
  l.add(flag(FPH_P3225, rfct_defr_skip_enable, SI_Ct_defr_type_set, 1));
  l.add(value(FPH_Min_off, 6, Unit_hours, 0, rfct_defr_min_time_between, SI_Ct_defr_type_set, 2));
  l.add(flag(FPH_Override, rfct_defr_skip_override, SI_Ct_defr_type_set, 2));
  l.add(value(FPH_Dewpoint, 7, Unit_temp, 0, rfct_defr_skip_override_sp, SI_Ct_defr_type_set, 3));
  l.add(value(FPH_Termination, 4, 0, 0, rfct_defr_term_type, SI_Ct_defr_type_set, 1, 1));
  l.add(value(FPH_Termination_temperature, 7, Unit_temp, 0, rfct_defr_temp_term_sp, SI_Ct_term_temp_line_on, 2));
  l.add(flag(FPH_Relay, rfct_term_output_each_case, SI_Ct_term_relay_each_on, 2));
  l.add(flag(FPH_Input, rfct_term_input_each_case, SI_Ct_term_input_each_on, 2));
  l.add(sensor(FPH_Control_method, rfct_defr_term_method, SI_Ct_term_method_line_on, VF_Line_defrost_termination_sensor, 2));
  l.add(value(FPH_Drip_down_delay, 6, 0, 0, rfct_defr_dripdown_interval, SI_Ct_defr_type_set, 1));
  // The advanced defrost: switching it off also switches off the pump-out and the equalizing.
  l.add(flag(FPH_P1498, rfct_advanced_defrost, SI_Ct_defr_type_set, 1));
  l.add(yes_no(FPH_P3262, rfct_pump_out_enabl, SI_Ct_defr_type_set, 1));
  l.add(value(FPH_Pump_Out, 6, 0, 0, rfct_defr_pump_out_interval, SI_Ct_defr_type_set, 1));
  l.add(yes_no(FPH_P3264, rfct_equalize_enabl, SI_Ct_defr_type_set, 1));
  l.add(value(FPH_Equalize, 6, 0, 0, rfct_defr_equalize_interval, SI_Ct_defr_type_set, 1));
  l.add(value(FPH_Use_min_defrost_time, 4, 0, 0, rfct_min_defr_enable, SI_Ct_defr_type_set, 1, 1));
  l.add(value(FPH_Duration, 6, 0, 0, rfct_min_defr_time, SI_Ct_min_defr_time_on, 2));
  l.add(yes_no(FPH_Schedule, rfct_defr_auto_sched_on_circ, SI_Ct_auto_sched_line_on, 1));
  l.add(yes_no(FPH_EEPR, rfct_eepr_in_defrost, SI_Ct_eepr_defrost_on, 1));
  // The fans: controlled while the circuit defrosts or its door is open; on or off during defrost,
  // stopped on a temperature, restarted after a delay or on a temperature.
  l.add(flag(FPH_P3480, rfct_fan_control_enable, SI_Ct_fan_control_line_on, 0));
  l.add(flag(FPH_P3481, rfct_defr_fans_on_during_def, SI_Ct_fan_defr_on, 1));
  l.add(flag(FPH_Stop, rfct_defr_stop_fan_ontemp, SI_Ct_fans_on_in_defr, 2));
  l.add(value(FPH_Temperature, 7, Unit_temp, 0, rfct_defr_fan_stop_temp_sp, SI_Ct_fan_stop_temp_on, 3));
  l.add(flag(FPH_Delay, rfct_defr_fan_delay_cntl, SI_Ct_fan_delay_line_on, 2));
  l.add(flag(FPH_Start, rfct_defr_strt_fan_ontime, SI_Ct_fan_delay_cntl_on, 3));
  l.add(value(FPH_Duration, 6, Unit_seconds, 0, rfct_defr_fan_delay_time_sp, SI_Ct_fan_delay_time_on, 4));
  l.add(value(FPH_Temperature, 7, Unit_temp, 0, rfct_defr_fan_start_temp_sp, SI_Ct_fan_start_temp_on, 4));
  // Which of the defrost sensors the fan start temperature is compared with.
  l.add(sensor(FPH_Sensor, rfct_defr_fan_start_method, SI_Ct_fan_start_temp_on, VF_Line_sensor_choice, 4));
  l.add(value(FPH_Fan_start_timeout, 6, 0, 0, rfct_fan_start_safe_time, SI_Ct_fan_defr_on, 2));
  // Antisweat heaters: digital (cycled between two dew points) or analog (a share between two).
  l.add(flag(FPH_Antisweat, rfct_antisweat_enable, SI_NONE, 0));
  l.add(flag(FPH_Analog, rfct_antisweat_digi_anlg, SI_Ct_antisweat_on, 1));
  l.add(yes_no(FPH_Defrost, rfct_antisw_cntl_during_defr, SI_Ct_antisweat_on, 1));
  l.add({FPH_Dewpoint, 0, 7, Unit_temp, 0, glob_calculated_dewpoint, 0, 0, SI_Ct_antisweat_on, LB_NONE, VF_Line_fetch_value,
         EF_NONE, IT_NONE, 1, 0, 0, Auth_refrigeration});
  l.add(value(FPH_P3483, 7, Unit_temp, 0, rfct_high_as_setting, SI_Ct_antisweat_digital_on, 1));
  l.add(value(FPH_P3484, 7, Unit_temp, 0, rfct_low_as_setting, SI_Ct_antisweat_digital_on, 1));
  l.add(value(FPH_Antisweat_cycle_time, 6, Unit_seconds, 0, rfct_antisweat_cycle, SI_Ct_antisweat_digital_on, 1));
  l.add(value(FPH_Formula_Maximum, 7, Unit_temp, 0, rfct_high_as_setting_anlg, SI_Ct_antisweat_analog_on, 1));
  l.add(value(FPH_Formula_Minimum, 7, Unit_temp, 0, rfct_low_as_setting_anlg, SI_Ct_antisweat_analog_on, 1));
  l.add(value(FPH_Minimum_run_percentage, 7, Unit_percent, 0, rfct_min_antisweat_percent, SI_Ct_antisweat_analog_on, 1));
  // Shutdown schedules: their number (at most the schedules the screen holds, its width), then each
  // schedule's start and stop, weekdays and holidays.
  l.add(heading(FPH_Shutdown, SI_NONE, 0));
  Menu_line count = value(FPH_P2793, 6, 0, 0, rfct_shut_num_of_scheds, SI_NONE, 1, 1, 0, Shutdown_schedules);
  count.value_fn = VF_Line_fetch_max_width;
  l.add(count);
  for (uint16_t s = 1; s <= Shutdown_schedules; ++s) {
    l.add({FPH_P0037, Scr_time_of_day, 9, 0, 0, rfct_shut_on_time, 0, s, SI_Ct_shut_scheds_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 2, 1, 0, Auth_refrigeration});
    l.add(value(FPH_Off, 9, 0, 0, rfct_shut_off_time, SI_Ct_shut_scheds_cover_row, 3, 0, s));
    l.add(value(FPH_Days, 11, 0, 0, rfct_shut_days, SI_Ct_shut_scheds_cover_row, 3, 0, s, 7));
    l.add(value(FPH_Holidays, 11, 0, 0, rfct_shut_hdays, SI_Ct_shut_scheds_cover_row, 3, 0, s, 8));
  }
  l.add(value(FPH_P0203, 6, 0, 0, rfct_shutdown_oi_type, SI_NONE, 1));
  // Whether the circuit's alarm override input holds off its alarms.
  l.add(value(FPH_P3230, 4, 0, LIS_NO_YES, rfct_alarm_override_enabled, SI_NONE, 0));
  // Leak monitoring: the detector (its zone on a zoned detector) and, while monitored, the shutdown,
  // horn and strobe with their limits; without detectors a note says they must be configured first.
  l.add({FPH_Leak_Detector, 0, 5, 0, 0, rfct_leak_monitor, 0, 0, SI_NONE, LB_NONE, VF_Line_leak_monitor,
         EF_Line_put_leak_monitor, IT_Choices_sensor, 0, 1, 1, Auth_refrigeration});
  l.add(heading(FPH_P3852, SI_Leak_none_configured, 1));
  l.add(heading(FPH_P3853, SI_Leak_none_configured, 1));
  l.add(value(FPH_Zone, 6, 0, 0, rfct_leak_zone_monitor, SI_Leak_zone_type_is_1, 1, 1, 0, 0, EF_Line_put_leak_zone));
  l.add(flag(FPH_Shutdown, rfct_leak_shutdown, SI_Ct_leak_line_on, 1));
  l.add(leak_limit(FPH_Cutin, rfct_leak_shutd_cutin, SI_Ct_leak_shutdown_on));
  l.add(leak_limit(FPH_Cutout, rfct_leak_shutd_cutout, SI_Ct_leak_shutdown_on));
  l.add(flag(FPH_Horn, rfct_leak_horn_enable, SI_Ct_leak_line_on, 1));
  l.add(leak_limit(FPH_Cutin, rfct_leak_horn_cutin, SI_Ct_leak_horn_on));
  l.add(leak_limit(FPH_Cutout, rfct_leak_horn_cutout, SI_Ct_leak_horn_on));
  l.add(flag(FPH_Strobe, rfct_leak_strobe_enable, SI_Ct_leak_line_on, 1));
  l.add(leak_limit(FPH_Cutin, rfct_leak_strobe_cutin, SI_Ct_leak_strobe_on));
  l.add(leak_limit(FPH_Cutout, rfct_leak_strobe_cutout, SI_Ct_leak_strobe_on));
  return l;
}
constexpr auto circuit = circuit_lines();
static_assert(circuit.n == circuit.a.size(), "every circuit line is filled");

// ---- The circuit's status (42) ----------------------------------------------------------------------------
// Its control state and target (the alternate one while dual temperature is on), its sensors and
// inputs, the state of its outputs (each marked while overridden), and the run and cycle statistics
// of its temperature-control and defrost relays.
// The state of the circuit's output or input that parameter `point` designates (marked while
// overridden).
constexpr Menu_line output(int16_t label, uint16_t point, uint16_t show) {
  return status(label, 4, 0, LIS_L4336, digi_current_value, point, show, VF_Line_fetch_override_state, 1);
}
// The statistics of the relay that parameter `relay` designates for the circuit.
template <class L>
constexpr void statistics(L& l, uint16_t relay, uint16_t show) {
  l.add(status(FPH_Today, 0, 0, 0, digi_stat_runtime_today, relay, show, VF_Line_fetch_hh_mm, 1));
  l.add(status(FPH_P3963, 0, 0, 0, digi_stat_runtime_yesterday, relay, show, VF_Line_fetch_hh_mm, 1));
  l.add(status(FPH_P3962, 6, Unit_hours, 0, digi_stat_total_runtime, relay, show, VF_Line_fetch_hours, 1));
  l.add(status(relay == rfct_defr ? FPH_P3857 : FPH_P3858, 0, 0, 0, 0, 0, show, VF_NONE));
  l.add(status(FPH_Today, 6, 0, 0, digi_stat_cyc_today, relay, show, VF_Line_fetch_value, 1));
  l.add(status(FPH_P3963, 6, 0, 0, digi_stat_cyc_yesterday, relay, show, VF_Line_fetch_value, 1));
  l.add(status(FPH_P3964, 9, 0, 0, digi_stat_last_on_time, relay, show, VF_Line_fetch_value, 1));
  l.add(status(FPH_P3965, 9, 0, 0, digi_stat_last_off_time, relay, show, VF_Line_fetch_value, 1));
}
constexpr auto status_lines() {
  Lines<42> l;
  l.add(status(FPH_Name, 0, 0, 0, rfct_edited_name, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(FPH_Status, 4, 0, 0, rfct_algo_status, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(FPH_Target, 7, Unit_temp, 0, rfct_target_temp, 0, SI_Ct_temp_cntl_set, VF_Line_fetch_dual_target));
  l.add(status(FPH_Range_2978, 7, Unit_temp_diff, 0, rfct_temp_range, 0, SI_Ct_range_line_on, VF_Line_fetch_dual_range));
  l.add(status(FPH_Temperature, 7, Unit_temp, 0, rfct_temp_cntl_value, 0, SI_Ct_sensor_choice_on, VF_Line_fetch_value));
  l.add(status(FPH_Termination_temperature, 7, Unit_temp, 0, rfct_defr_temp_term_sp, 0, SI_Ct_term_temp_or_return,
               VF_Line_fetch_value));
  l.add(status(FPH_Door, 0, 0, 0, rfct_door_position, 0, SI_Ct_door_monitor_set, VF_Line_door_position));
  l.add(status(FPH_Dewpoint, 7, Unit_temp, 0, glob_calculated_dewpoint, 0, SI_Ct_antisweat_on, VF_Line_fetch_value));
  l.add(status(FPH_Leak, 0, 0, 0, rfct_leak_monitor, 0, SI_Ct_leak_line_on, VF_Line_leak_ppm));
  // The case temperature line is named after its sensor.
  l.add(status(FPH_Case_Temp, 0, 0, 0, anlg_current_value, rfct_case_temp, SI_Ct_has_sensors, VF_Line_point_value, 1, 0,
               LB_Label_point_name));
  l.add(reading(FPH_Defrost_Temp, rfct_anlg_defr_term, SI_Ct_term_on_temp, 1));
  l.add(reading(FPH_Hot_gas_return, rfsg_hot_gas_return, SI_Ct_term_on_hot_gas_return, 1));
  l.add(reading(FPH_Antisweat, rfct_anlg_antisweat, SI_Ct_antisweat_analog_on, 1));
  l.add(reading(FPH_EEPR, rfct_temp_cntl_vo, SI_Ct_temp_cntl_is_2, 1));
  l.add(output(FPH_Termination, rfct_digi_defr_term, SI_Ct_term_on_digital));
  l.add(output(FPH_Door, rfct_box_door, SI_Ct_door_shutdown_on));
  l.add(output(FPH_Shutdown, rfct_shutdown_circ, SI_Ct_shutdown_input_assigned));
  l.add(output(FPH_Dual_Temp, rfct_dual_temp, SI_Point_bnum_assigned));
  l.add(output(FPH_P3321, rfct_temp_cntl, SI_Ct_temp_cntl_set));
  l.add(output(FPH_Defrost, rfct_defr, SI_Ct_defr_type_set));
  l.add(output(FPH_Gas_Valve, rfct_defr, SI_Ct_defr_type_is_1));
  l.add(output(FPH_Fan, rfct_fan_cntl, SI_Ct_fan_defr_on));
  l.add(output(FPH_Antisweat, rfct_antisweat, SI_Ct_antisweat_digital_on));
  l.add(output(FPH_Pump_Out, rfct_pump_out_valve, SI_Point_bnum_assigned));
  l.add(output(FPH_Equalize, rfct_equalize_valve, SI_Point_bnum_assigned));
  statistics(l, rfct_temp_cntl, SI_Ct_runtime_stats_on);
  l.add(status(FPH_P3856, 0, 0, 0, 0, 0, SI_Ct_defr_stats_on, VF_NONE));
  statistics(l, rfct_defr, SI_Ct_defr_stats_on);
  return l;
}
constexpr auto evap_status = status_lines();
static_assert(evap_status.n == evap_status.a.size(), "every circuit status line is filled");
}  // namespace

extern const Menu_line* const Scr_lines_circuit = circuit.a.data();
extern const uint16_t Scr_lines_circuit_count = uint16_t(circuit.n);
extern const Menu_line* const Scr_lines_evap_status = evap_status.a.data();
extern const uint16_t Scr_lines_evap_status_count = uint16_t(evap_status.n);
