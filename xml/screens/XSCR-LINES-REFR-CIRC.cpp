// Lines of the circuit screens: the circuit's settings (the Setup tab of the refrigeration
// configuration's circuits and the evaporator's Settings) and its status. Each line reads and writes
// one element of the circuit the request's context chose (its suction group and circuit); the row
// layout is the one of XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <array>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-LINES-REFR.h"

namespace {
using namespace scr_refr;
constexpr int16_t P_ADVANCED_DEFROST = 1498, P_ALARM_OVERRIDE = 3230, P_ALTERNATE_DURATION = 3228,
                  P_ALTERNATE_RANGE = 418, P_ALTERNATE_TARGET = 419, P_ALTERNATE_TERMINATION = 3227, P_ANALOG = 433,
                  P_ANTISWEAT = 432, P_ANTISWEAT_CYCLE_TIME = 3959, P_BOX_DOOR = 544, P_BOX_DOOR_SHUTDOWN = 546,
                  P_CIRCUIT_TARGET_TEMP = 642, P_CONTROL_METHOD = 829, P_CUTIN = 941, P_CUTOUT = 944, P_DAYS = 994,
                  P_DEFROST = 1016, P_DEFROSTS_PER_DAY = 1043, P_DEFROST_N = 1021, P_DEFROST_TYPE = 1041,
                  P_DELAY = 1058, P_DEWPOINT = 1117, P_DRIP_DOWN_DELAY = 1202, P_DUAL_TEMP = 1219,
                  P_DUAL_TEMP_RELAY = 3267, P_DURATION = 1238, P_D_GAIN = 179, P_D_PERSISTENCE = 188, P_EEPR = 1253,
                  P_EEPR_PID = 177, P_EQUALIZE = 1360, P_EQUALIZE_VALVE = 3264, P_FANS_ON_DURING_DEFROST = 3481,
                  P_FAN_CONTROL = 3480, P_FAN_START_TIMEOUT = 1466, P_FIXTURE_NAME = 3973, P_FIXTURE_TYPE = 3974,
                  P_FLOATING_TARGET = 1533, P_HIGH_SETTING = 3483, P_HOLIDAYS = 1702, P_HORN = 1703, P_INPUT = 1819,
                  P_INTEGRAL_PERIOD = 180, P_LEAK_DETECTOR = 1974, P_LOW_SETTING = 3484, P_MAXIMUM = 684,
                  P_MINIMUM = 683, P_MINIMUM_RUN_PERCENTAGE = 3954, P_MIN_OFF = 2252, P_NAME = 2370, P_OFF = 2584,
                  P_OVERRIDE = 2729, P_PUMP_OUT = 2944, P_PUMP_OUT_VALVE = 3262, P_P_GAIN = 178, P_RANGE = 2976,
                  P_RELAY = 3032, P_SCHEDULE = 3172, P_SENSOR = 3231, P_SHUTDOWN = 3288,
                  P_SHUTDOWN_ON_DIGITAL_INPUT = 203, P_SKIP_DEFROST = 3225, P_START = 3424, P_STOP = 3457,
                  P_STROBE = 3471, P_TEMPERATURE = 3581, P_TEMPERATURE_CONTROL = 3321, P_TERMINATION = 3958,
                  P_TERMINATION_TEMPERATURE = 3956, P_TYPE = 3673, P_USE_MIN_DEFROST_TIME = 3737, P_ZONE = 3900,
                  P_SENSORS = 3620, P_NUMBER_OF_SCHEDULES = 2793, P_SCHED_N = 37, P_LEAK_NOT_CONFIGURED = 3852,
                  P_LEAK_TO_ENABLE = 3853;
constexpr int16_t P_STATUS = 3445, P_TARGET = 3562, P_RANGE_PLUS_MINUS = 2978, P_DOOR = 1166, P_LEAK = 1970,
                  P_CASE_TEMP = 616, P_DEFROST_TEMP = 1033, P_HOT_GAS_RETURN = 1718, P_GAS_VALVE = 1584, P_FAN = 1437,
                  P_TODAY = 3637, P_YESTERDAY = 3963, P_TOTAL_HRS = 3962, P_LAST_ON = 3964, P_LAST_OFF = 3965, P_REFRIG_CYCLES = 3858,
                  P_DEFROST_RUN_TIMES = 3856, P_DEFROST_CYCLES = 3857;
constexpr uint16_t Fixture_names = 4449, Fixture_types = 4407, Override_states = 4336;
constexpr int Defrosts = 12, Shutdown_schedules = 3;

// A choice among the circuit's sensors (or their minimum, maximum or average).
constexpr Menu_line sensor(int16_t label, uint16_t pnum, uint16_t show, uint16_t value_fn, uint8_t indent) {
  return {label, 0, 5, 0, 0, pnum, 0, 0, show, LB_NONE, value_fn, EF_Line_put_value, IT_Choices_sensor, indent, 1, 0, Refr};
}
// A leak limit of the circuit.
constexpr Menu_line leak_limit(int16_t label, uint16_t pnum, uint16_t show) {
  return value(label, 7, 0, 0, pnum, show, 2, 0, 0, 0, EF_Line_put_leak_limit);
}

// ---- The circuit's settings (111) -------------------------------------------------------------------------
constexpr auto circuit_lines() {
  Lines<111> l;
  l.add(value(P_FIXTURE_NAME, 4, 0, Fixture_names, rfct_fixture_name_num, SI_NONE, 0, 1));
  l.add(value(P_NAME, 0, 0, 0, rfct_edited_name, SI_Ct_fixture_name_user_defined, 0));
  l.add(value(P_TYPE, 4, 0, 0, rfct_type, SI_NONE, 0));
  l.add(value(P_SENSORS, 6, 0, 0, rfct_num_of_sensors_per_circ, SI_NONE, 0, 1));
  l.add(value(P_FIXTURE_TYPE, 4, 0, Fixture_types, rfct_fixture_type_num, SI_NONE, 0, 1));
  l.add(flag(P_BOX_DOOR, rfct_box_door_enable, SI_Ct_fixture_type_none, 0));
  l.add(yes_no(P_BOX_DOOR_SHUTDOWN, rfct_box_door_shutdown, SI_Ct_door_shutdown_on, 1));
  // Temperature control: the target and range, the sensor that controls, the EEPR valve's loop, and
  // the alternate target while the dual-temperature input is on.
  l.add(value(P_TEMPERATURE_CONTROL, 4, 0, 0, rfct_temp_cntl_enabl, SI_NONE, 0, 1));
  l.add(value(P_CIRCUIT_TARGET_TEMP, 7, Unit_temp, 0, rfct_target_temp, SI_Ct_target_line_on, 0));
  l.add(value(P_RANGE, 7, Unit_temp_diff, 0, rfct_temp_range, SI_Ct_range_line_on, 0));
  l.add(sensor(P_CONTROL_METHOD, rfct_temp_cntl_method, SI_Ct_sensor_choice_on, VF_Line_temp_control_sensor, 0));
  l.add(heading(P_EEPR_PID, SI_Ct_eepr_stats_on, 1));
  l.add(value(P_P_GAIN, 7, 0, 0, rfct_eepr_p_gain, SI_Ct_eepr_stats_on, 2));
  l.add(value(P_D_GAIN, 7, 0, 0, rfct_eepr_d_gain, SI_Ct_eepr_stats_on, 2));
  l.add(value(P_INTEGRAL_PERIOD, 6, 0, 0, rfct_eepr_intgr_period, SI_Ct_eepr_stats_on, 2));
  l.add(value(P_D_PERSISTENCE, 7, 0, 0, rfct_eepr_d_persist, SI_Ct_eepr_stats_on, 2));
  l.add(flag(P_DUAL_TEMP, rfct_dual_temp_enable, SI_Ct_temp_cntl_set, 0));
  l.add(value(P_ALTERNATE_TARGET, 7, Unit_temp, 0, rfct_alt_target_temp, SI_Ct_dual_temp_set, 1));
  l.add(value(P_ALTERNATE_RANGE, 7, Unit_temp_diff, 0, rfct_alt_temp_range, SI_Ct_dual_temp_set, 1));
  l.add(yes_no(P_DUAL_TEMP_RELAY, rfct_dual_temp_ro_needed, SI_Ct_dual_temp_set, 1));
  // The termination temperature and the defrost length used while the alternate temperature is active.
  l.add(value(P_ALTERNATE_TERMINATION, 7, Unit_temp, 0, rfct_alt_defr_temp_term_sp, SI_Ct_dual_temp_set, 1));
  l.add(value(P_ALTERNATE_DURATION, 6, Unit_minutes, 0, rfct_alt_defr_interval, SI_Ct_dual_temp_set, 1));
  // The suction group floats on the most loaded circuit: whether this circuit counts, the loop's gain
  // and integral period, and the target and sensor of a circuit that counts without a temperature
  // control of its own.
  l.add(flag(P_FLOATING_TARGET, rfct_mlc_include_circuit, SI_Sg_float_on_circuit_temp, 0));
  l.add(value(P_P_GAIN, 7, 0, 0, rfct_mlc_kp, SI_Sg_float_on_circuit_temp, 1));
  l.add(value(P_INTEGRAL_PERIOD, 6, Unit_seconds, 0, rfct_mlc_tn, SI_Sg_float_on_circuit_temp, 1));
  l.add(value(P_CIRCUIT_TARGET_TEMP, 7, Unit_temp, 0, rfct_target_temp, SI_Ct_mlc_target_on, 1));
  l.add(sensor(P_CONTROL_METHOD, rfct_temp_cntl_method, SI_Ct_mlc_sensor_choice_on, VF_Line_temp_control_sensor, 1));
  // Defrost: the type, the start times and length, skipping a defrost, the termination and the
  // valves of an advanced defrost.
  l.add(value(P_DEFROST_TYPE, 4, 0, 0, rfct_defr_type, SI_NONE, 0, 1));
  l.add(yes_no(P_RELAY, rfct_generate_circuit_relay, SI_Ct_circuit_relay_line_on, 1));
  l.add(value(P_DEFROSTS_PER_DAY, 6, 0, 0, rfct_defr_num_per_day, SI_Ct_defrosts_per_day_cover_row, 1, 1));
  l.add(value(P_DURATION, 6, Unit_minutes, 0, rfct_defr_interval, SI_Ct_defrosts_per_day_cover_row, 1, 0, 1));
  for (uint16_t d = 1; d <= Defrosts; ++d)
    l.add({P_DEFROST_N, Scr_time_of_day, 9, 0, 0, rfct_defr_start_time, 0, d, SI_Ct_defrosts_per_day_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 2, 1, 0, Refr});
  // Skipping a scheduled defrost that comes too soon after the last one: the least time between two
  // defrosts, and the dew point above which no defrost is skipped.
  l.add(flag(P_SKIP_DEFROST, rfct_defr_skip_enable, SI_Ct_defr_type_set, 1));
  l.add(value(P_MIN_OFF, 6, Unit_hours, 0, rfct_defr_min_time_between, SI_Ct_defr_type_set, 2));
  l.add(flag(P_OVERRIDE, rfct_defr_skip_override, SI_Ct_defr_type_set, 2));
  l.add(value(P_DEWPOINT, 7, Unit_temp, 0, rfct_defr_skip_override_sp, SI_Ct_defr_type_set, 3));
  l.add(value(P_TERMINATION, 4, 0, 0, rfct_defr_term_type, SI_Ct_defr_type_set, 1, 1));
  l.add(value(P_TERMINATION_TEMPERATURE, 7, Unit_temp, 0, rfct_defr_temp_term_sp, SI_Ct_term_temp_line_on, 2));
  l.add(flag(P_RELAY, rfct_term_output_each_case, SI_Ct_term_relay_each_on, 2));
  l.add(flag(P_INPUT, rfct_term_input_each_case, SI_Ct_term_input_each_on, 2));
  l.add(sensor(P_CONTROL_METHOD, rfct_defr_term_method, SI_Ct_term_method_line_on, VF_Line_defrost_termination_sensor, 2));
  l.add(value(P_DRIP_DOWN_DELAY, 6, 0, 0, rfct_defr_dripdown_interval, SI_Ct_defr_type_set, 1));
  // The advanced defrost: switching it off also switches off the pump-out and the equalizing.
  l.add(flag(P_ADVANCED_DEFROST, rfct_advanced_defrost, SI_Ct_defr_type_set, 1));
  l.add(yes_no(P_PUMP_OUT_VALVE, rfct_pump_out_enabl, SI_Ct_defr_type_set, 1));
  l.add(value(P_PUMP_OUT, 6, 0, 0, rfct_defr_pump_out_interval, SI_Ct_defr_type_set, 1));
  l.add(yes_no(P_EQUALIZE_VALVE, rfct_equalize_enabl, SI_Ct_defr_type_set, 1));
  l.add(value(P_EQUALIZE, 6, 0, 0, rfct_defr_equalize_interval, SI_Ct_defr_type_set, 1));
  l.add(value(P_USE_MIN_DEFROST_TIME, 4, 0, 0, rfct_min_defr_enable, SI_Ct_defr_type_set, 1, 1));
  l.add(value(P_DURATION, 6, 0, 0, rfct_min_defr_time, SI_Ct_min_defr_time_on, 2));
  l.add(yes_no(P_SCHEDULE, rfct_defr_auto_sched_on_circ, SI_Ct_auto_sched_line_on, 1));
  l.add(yes_no(P_EEPR, rfct_eepr_in_defrost, SI_Ct_eepr_defrost_on, 1));
  // The fans: controlled while the circuit defrosts or its door is open; on or off during defrost,
  // stopped on a temperature, restarted after a delay or on a temperature.
  l.add(flag(P_FAN_CONTROL, rfct_fan_control_enable, SI_Ct_fan_control_line_on, 0));
  l.add(flag(P_FANS_ON_DURING_DEFROST, rfct_defr_fans_on_during_def, SI_Ct_fan_defr_on, 1));
  l.add(flag(P_STOP, rfct_defr_stop_fan_ontemp, SI_Ct_fans_on_in_defr, 2));
  l.add(value(P_TEMPERATURE, 7, Unit_temp, 0, rfct_defr_fan_stop_temp_sp, SI_Ct_fan_stop_temp_on, 3));
  l.add(flag(P_DELAY, rfct_defr_fan_delay_cntl, SI_Ct_fan_delay_line_on, 2));
  l.add(flag(P_START, rfct_defr_strt_fan_ontime, SI_Ct_fan_delay_cntl_on, 3));
  l.add(value(P_DURATION, 6, Unit_seconds, 0, rfct_defr_fan_delay_time_sp, SI_Ct_fan_delay_time_on, 4));
  l.add(value(P_TEMPERATURE, 7, Unit_temp, 0, rfct_defr_fan_start_temp_sp, SI_Ct_fan_start_temp_on, 4));
  // Which of the defrost sensors the fan start temperature is compared with.
  l.add(sensor(P_SENSOR, rfct_defr_fan_start_method, SI_Ct_fan_start_temp_on, VF_Line_sensor_choice, 4));
  l.add(value(P_FAN_START_TIMEOUT, 6, 0, 0, rfct_fan_start_safe_time, SI_Ct_fan_defr_on, 2));
  // Antisweat heaters: digital (cycled between two dew points) or analog (a share between two).
  l.add(flag(P_ANTISWEAT, rfct_antisweat_enable, SI_NONE, 0));
  l.add(flag(P_ANALOG, rfct_antisweat_digi_anlg, SI_Ct_antisweat_on, 1));
  l.add(yes_no(P_DEFROST, rfct_antisw_cntl_during_defr, SI_Ct_antisweat_on, 1));
  l.add({P_DEWPOINT, 0, 7, Unit_temp, 0, glob_calculated_dewpoint, 0, 0, SI_Ct_antisweat_on, LB_NONE, VF_Line_fetch_value,
         EF_NONE, IT_NONE, 1, 0, 0, Refr});
  l.add(value(P_HIGH_SETTING, 7, Unit_temp, 0, rfct_high_as_setting, SI_Ct_antisweat_digital_on, 1));
  l.add(value(P_LOW_SETTING, 7, Unit_temp, 0, rfct_low_as_setting, SI_Ct_antisweat_digital_on, 1));
  l.add(value(P_ANTISWEAT_CYCLE_TIME, 6, Unit_seconds, 0, rfct_antisweat_cycle, SI_Ct_antisweat_digital_on, 1));
  l.add(value(P_MAXIMUM, 7, Unit_temp, 0, rfct_high_as_setting_anlg, SI_Ct_antisweat_analog_on, 1));
  l.add(value(P_MINIMUM, 7, Unit_temp, 0, rfct_low_as_setting_anlg, SI_Ct_antisweat_analog_on, 1));
  l.add(value(P_MINIMUM_RUN_PERCENTAGE, 7, Unit_percent, 0, rfct_min_antisweat_percent, SI_Ct_antisweat_analog_on, 1));
  // Shutdown schedules: their number (at most the schedules the screen holds, its width), then each
  // schedule's start and stop, weekdays and holidays.
  l.add(heading(P_SHUTDOWN, SI_NONE, 0));
  Menu_line count = value(P_NUMBER_OF_SCHEDULES, 6, 0, 0, rfct_shut_num_of_scheds, SI_NONE, 1, 1, 0, Shutdown_schedules);
  count.value_fn = VF_Line_fetch_max_width;
  l.add(count);
  for (uint16_t s = 1; s <= Shutdown_schedules; ++s) {
    l.add({P_SCHED_N, Scr_time_of_day, 9, 0, 0, rfct_shut_on_time, 0, s, SI_Ct_shut_scheds_cover_row, LB_Label_phrase_number,
           VF_Line_fetch_value, EF_Line_put_value, IT_NONE, 2, 1, 0, Refr});
    l.add(value(P_OFF, 9, 0, 0, rfct_shut_off_time, SI_Ct_shut_scheds_cover_row, 3, 0, s));
    l.add(value(P_DAYS, 11, 0, 0, rfct_shut_days, SI_Ct_shut_scheds_cover_row, 3, 0, s, 7));
    l.add(value(P_HOLIDAYS, 11, 0, 0, rfct_shut_hdays, SI_Ct_shut_scheds_cover_row, 3, 0, s, 8));
  }
  l.add(value(P_SHUTDOWN_ON_DIGITAL_INPUT, 6, 0, 0, rfct_shutdown_oi_type, SI_NONE, 1));
  // Whether the circuit's alarm override input holds off its alarms.
  l.add(value(P_ALARM_OVERRIDE, 4, 0, No_yes, rfct_alarm_override_enabled, SI_NONE, 0));
  // Leak monitoring: the detector (its zone on a zoned detector) and, while monitored, the shutdown,
  // horn and strobe with their limits; without detectors a note says they must be configured first.
  l.add({P_LEAK_DETECTOR, 0, 5, 0, 0, rfct_leak_monitor, 0, 0, SI_NONE, LB_NONE, VF_Line_leak_monitor,
         EF_Line_put_leak_monitor, IT_Choices_sensor, 0, 1, 1, Refr});
  l.add(heading(P_LEAK_NOT_CONFIGURED, SI_Leak_none_configured, 1));
  l.add(heading(P_LEAK_TO_ENABLE, SI_Leak_none_configured, 1));
  l.add(value(P_ZONE, 6, 0, 0, rfct_leak_zone_monitor, SI_Leak_zone_type_is_1, 1, 1, 0, 0, EF_Line_put_leak_zone));
  l.add(flag(P_SHUTDOWN, rfct_leak_shutdown, SI_Ct_leak_line_on, 1));
  l.add(leak_limit(P_CUTIN, rfct_leak_shutd_cutin, SI_Ct_leak_shutdown_on));
  l.add(leak_limit(P_CUTOUT, rfct_leak_shutd_cutout, SI_Ct_leak_shutdown_on));
  l.add(flag(P_HORN, rfct_leak_horn_enable, SI_Ct_leak_line_on, 1));
  l.add(leak_limit(P_CUTIN, rfct_leak_horn_cutin, SI_Ct_leak_horn_on));
  l.add(leak_limit(P_CUTOUT, rfct_leak_horn_cutout, SI_Ct_leak_horn_on));
  l.add(flag(P_STROBE, rfct_leak_strobe_enable, SI_Ct_leak_line_on, 1));
  l.add(leak_limit(P_CUTIN, rfct_leak_strobe_cutin, SI_Ct_leak_strobe_on));
  l.add(leak_limit(P_CUTOUT, rfct_leak_strobe_cutout, SI_Ct_leak_strobe_on));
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
  return status(label, 4, 0, Override_states, digi_current_value, point, show, VF_Line_fetch_override_state, 1);
}
// The statistics of the relay that parameter `relay` designates for the circuit.
template <class L>
constexpr void statistics(L& l, uint16_t relay, uint16_t show) {
  l.add(status(P_TODAY, 0, 0, 0, digi_stat_runtime_today, relay, show, VF_Line_fetch_hh_mm, 1));
  l.add(status(P_YESTERDAY, 0, 0, 0, digi_stat_runtime_yesterday, relay, show, VF_Line_fetch_hh_mm, 1));
  l.add(status(P_TOTAL_HRS, 6, Unit_hours, 0, digi_stat_total_runtime, relay, show, VF_Line_fetch_hours, 1));
  l.add(status(relay == rfct_defr ? P_DEFROST_CYCLES : P_REFRIG_CYCLES, 0, 0, 0, 0, 0, show, VF_NONE));
  l.add(status(P_TODAY, 6, 0, 0, digi_stat_cyc_today, relay, show, VF_Line_fetch_value, 1));
  l.add(status(P_YESTERDAY, 6, 0, 0, digi_stat_cyc_yesterday, relay, show, VF_Line_fetch_value, 1));
  l.add(status(P_LAST_ON, 9, 0, 0, digi_stat_last_on_time, relay, show, VF_Line_fetch_value, 1));
  l.add(status(P_LAST_OFF, 9, 0, 0, digi_stat_last_off_time, relay, show, VF_Line_fetch_value, 1));
}
constexpr auto status_lines() {
  Lines<42> l;
  l.add(status(P_NAME, 0, 0, 0, rfct_edited_name, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(P_STATUS, 4, 0, 0, rfct_algo_status, 0, SI_NONE, VF_Line_fetch_value));
  l.add(status(P_TARGET, 7, Unit_temp, 0, rfct_target_temp, 0, SI_Ct_temp_cntl_set, VF_Line_fetch_dual_target));
  l.add(status(P_RANGE_PLUS_MINUS, 7, Unit_temp_diff, 0, rfct_temp_range, 0, SI_Ct_range_line_on, VF_Line_fetch_dual_range));
  l.add(status(P_TEMPERATURE, 7, Unit_temp, 0, rfct_temp_cntl_value, 0, SI_Ct_sensor_choice_on, VF_Line_fetch_value));
  l.add(status(P_TERMINATION_TEMPERATURE, 7, Unit_temp, 0, rfct_defr_temp_term_sp, 0, SI_Ct_term_temp_or_return,
               VF_Line_fetch_value));
  l.add(status(P_DOOR, 0, 0, 0, rfct_door_position, 0, SI_Ct_door_monitor_set, VF_Line_door_position));
  l.add(status(P_DEWPOINT, 7, Unit_temp, 0, glob_calculated_dewpoint, 0, SI_Ct_antisweat_on, VF_Line_fetch_value));
  l.add(status(P_LEAK, 0, 0, 0, rfct_leak_monitor, 0, SI_Ct_leak_line_on, VF_Line_leak_ppm));
  // The case temperature line is named after its sensor.
  l.add(status(P_CASE_TEMP, 0, 0, 0, anlg_current_value, rfct_case_temp, SI_Ct_has_sensors, VF_Line_point_value, 1, 0,
               LB_Label_point_name));
  l.add(reading(P_DEFROST_TEMP, rfct_anlg_defr_term, SI_Ct_term_on_temp, 1));
  l.add(reading(P_HOT_GAS_RETURN, rfsg_hot_gas_return, SI_Ct_term_on_hot_gas_return, 1));
  l.add(reading(P_ANTISWEAT, rfct_anlg_antisweat, SI_Ct_antisweat_analog_on, 1));
  l.add(reading(P_EEPR, rfct_temp_cntl_vo, SI_Ct_temp_cntl_is_2, 1));
  l.add(output(P_TERMINATION, rfct_digi_defr_term, SI_Ct_term_on_digital));
  l.add(output(P_DOOR, rfct_box_door, SI_Ct_door_shutdown_on));
  l.add(output(P_SHUTDOWN, rfct_shutdown_circ, SI_Ct_shutdown_input_assigned));
  l.add(output(P_DUAL_TEMP, rfct_dual_temp, SI_Point_bnum_assigned));
  l.add(output(P_TEMPERATURE_CONTROL, rfct_temp_cntl, SI_Ct_temp_cntl_set));
  l.add(output(P_DEFROST, rfct_defr, SI_Ct_defr_type_set));
  l.add(output(P_GAS_VALVE, rfct_defr, SI_Ct_defr_type_is_1));
  l.add(output(P_FAN, rfct_fan_cntl, SI_Ct_fan_defr_on));
  l.add(output(P_ANTISWEAT, rfct_antisweat, SI_Ct_antisweat_digital_on));
  l.add(output(P_PUMP_OUT, rfct_pump_out_valve, SI_Point_bnum_assigned));
  l.add(output(P_EQUALIZE, rfct_equalize_valve, SI_Point_bnum_assigned));
  statistics(l, rfct_temp_cntl, SI_Ct_runtime_stats_on);
  l.add(status(P_DEFROST_RUN_TIMES, 0, 0, 0, 0, 0, SI_Ct_defr_stats_on, VF_NONE));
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
