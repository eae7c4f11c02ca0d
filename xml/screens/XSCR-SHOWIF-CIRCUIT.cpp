// Show-if tests of the refrigeration circuit screens (circuit settings and status, circuit setup):
// temperature control and its sensors, defrost with its termination and fans, antisweat, doors,
// leak monitoring, shutdown schedules and run-time statistics. Each reads the circuit of the line's
// context through the database; a value that cannot be read counts as 0, so a test of a parameter
// the site does not have hides its rows.
#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {

// The parameter's element of the line's object (each dimension at the context's index); 0 when it
// cannot be read.
int32_t v(const Line_record* l, int pnum) {
  // A line without a context reads as 0, the same as a failed read, so the tests can call v
  // without a null check of their own. Tests of the form "equal to 0" therefore pass in that case:
  // Ct_fixture_type_none returns 1 for a line without a context.
  if (!l->context) return 0;
  const int32_t value = Db_getval(pnum, DIMLIST, l->context);
  // The status belongs to the read just made, so it has to be tested before another database call
  // is placed in between.
  return Db_last_status == AOK ? value : 0;
}
// A parameter at plain indexes; 0 when it cannot be read.
int32_t circuit_at(int pnum) {
  const int32_t value = Db_getval(pnum);
  return Db_last_status == AOK ? value : 0;
}
// Serves parameters whose index does not come from the context; Sg_drives_cover_row passes the
// line's width as this index.
int32_t circuit_at(int pnum, int i) {
  const int32_t value = Db_getval(pnum, i);
  return Db_last_status == AOK ? value : 0;
}
// The on/off value of the point a board-point parameter of the line's object designates can be
// read (the point is configured).
bool point_read(const Line_record* l, int bp_pnum) {
  if (!l->context) return false;
  uint8_t b = 0;
  // The value read into b is dropped and just the success of the read counts, so an input that is
  // configured but off still passes.
  return Db_cgetb(&b, digi_current_value, bp_pnum, DIMLIST, l->context) != 0;
}
}  // namespace

// The stored number is first turned into its phrase and the phrase is compared, so the test does
// not depend on the position of that entry in the list.
uint8_t Ct_fixture_name_user_defined(Line_record* l) {
  return Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, v(l, rfct_fixture_name_num)) == FPH_User_Def_;
}
uint8_t Ct_sensor_choice_on(Line_record* l) {
  return v(l, rfct_temp_cntl_enabl) != 0 && v(l, rfct_num_of_sensors_per_circ) > 1;
}
uint8_t Ct_temp_cntl_set(Line_record* l) {
  return v(l, rfct_temp_cntl_enabl) != 0;
}
uint8_t Ct_fixture_type_none(Line_record* l) {
  return v(l, rfct_fixture_type_num) == 0;
}
// The door enable has to be exactly 1; another non-zero value does not pass.
// Ct_fan_control_line_on uses this test to offer fan control on a circuit that has no defrost.
uint8_t Ct_door_shutdown_on(Line_record* l) {
  return v(l, rfct_fixture_type_num) == 0 && v(l, rfct_box_door_enable) == 1;
}
uint8_t Rf16_valve_type_is_2(Line_record* l) {
  return v(l, rf16_valve_type) == 2;
}
uint8_t Rf16_valve_type_is_1(Line_record* l) {
  return v(l, rf16_valve_type) == 1;
}
uint8_t Rf16_valve_type_is_0(Line_record* l) {
  return v(l, rf16_valve_type) == 0;
}
uint8_t Rf16_type_is_1(Line_record* l) {
  return v(l, rf16_type) == 1;
}
uint8_t Rf16_method_2_valve_1(Line_record* l) {
  return v(l, rf16_temp_cntl_mthd) == 2 && Rf16_valve_type_is_1(l);
}
// Valve type 2 is ruled out first, even under method 1. Of the rest, type 0 passes with whatever
// method, while type 1 needs method 1.
uint8_t Rf16_method_1_or_valve_0(Line_record* l) {
  return !Rf16_valve_type_is_2(l) && (v(l, rf16_temp_cntl_mthd) == 1 || Rf16_valve_type_is_0(l));
}
// Circuit type 0 goes by its own temperature control enable; other types go by the rf16
// parameters. There, valve type 0 passes outright, type 1 passes with method 1 or 2, and type 2
// passes with rf16_type 1. For example, valve type 1 with method 0 fails all three alternatives
// and hides the line.
uint8_t Ct_target_line_on(Line_record* l) {
  if (v(l, rfct_type) == 0) return v(l, rfct_temp_cntl_enabl) != 0;
  return (Rf16_type_is_1(l) && Rf16_valve_type_is_2(l)) || Rf16_method_2_valve_1(l) || Rf16_method_1_or_valve_0(l);
}
uint8_t Ct_range_line_on(Line_record* l) {
  return Ct_target_line_on(l) && v(l, rfct_temp_cntl_enabl) != 2;
}
// The relay line stands for a circuit that has defrost but no temperature control, so it excludes
// Ct_temp_cntl_set.
uint8_t Ct_circuit_relay_line_on(Line_record* l) {
  return v(l, rfct_defr_type) != 0 && v(l, rfct_temp_cntl_enabl) == 0;
}
uint8_t Ct_defr_type_set(Line_record* l) {
  return v(l, rfct_defr_type) != 0;
}
// Termination types 2 and 3 have no temperature line; types 0, 1 and 4 do.
uint8_t Ct_term_temp_line_on(Line_record* l) {
  const int32_t t = v(l, rfct_defr_term_type);
  return Ct_defr_type_set(l) && t != 2 && t != 3;
}
// Types 3 and 4 are excluded, and a choice per sensor has a meaning from two sensors up.
uint8_t Ct_term_relay_each_on(Line_record* l) {
  const int32_t t = v(l, rfct_defr_term_type);
  return Ct_defr_type_set(l) && t != 3 && t != 4 && v(l, rfct_num_of_sensors_per_circ) > 1;
}
uint8_t Ct_term_input_each_on(Line_record* l) {
  const int32_t t = v(l, rfct_defr_term_type);
  return Ct_defr_type_set(l) && (t == 0 || t == 2) && v(l, rfct_num_of_sensors_per_circ) > 1;
}
// Termination type 1 passes as soon as Ct_term_relay_each_on does. Types 0 and 2, which
// Ct_term_input_each_on also accepts, need the input-each-case setting as well.
uint8_t Ct_term_method_line_on(Line_record* l) {
  return Ct_term_relay_each_on(l) && (v(l, rfct_defr_term_type) == 1 || v(l, rfct_term_input_each_case) != 0);
}
uint8_t Ct_auto_sched_line_on(Line_record* l) {
  return v(l, rfct_defr_auto_sched_enable) != 0 && v(l, rfct_defr_type) != 0;
}
uint8_t Ct_defr_stats_on(Line_record* l) {
  return Ct_defr_type_set(l) && v(l, rfct_defr_type) != 2;
}
uint8_t Ct_min_defr_time_on(Line_record* l) {
  return v(l, rfct_min_defr_enable) != 0 && Ct_defr_stats_on(l);
}
uint8_t Ct_temp_cntl_is_2(Line_record* l) {
  return v(l, rfct_temp_cntl_enabl) == 2;
}
uint8_t Ct_eepr_defrost_on(Line_record* l) {
  return Ct_temp_cntl_is_2(l) && Ct_defr_type_set(l);
}
// The circuit type decides which of two enables counts; the other one is ignored even if it is
// set.
uint8_t Ct_antisweat_on(Line_record* l) {
  return v(l, rfct_type) != 0 ? v(l, rf16_antisw_cntl) != 0 : v(l, rfct_antisweat_enable) != 0;
}
uint8_t Ct_antisweat_analog_on(Line_record* l) {
  return Ct_antisweat_on(l) && v(l, rfct_antisweat_digi_anlg) != 0;
}
uint8_t Ct_antisweat_digital_on(Line_record* l) {
  return Ct_antisweat_on(l) && v(l, rfct_antisweat_digi_anlg) == 0;
}
uint8_t Ct_fan_control_line_on(Line_record* l) {
  return Ct_defr_type_set(l) || Ct_door_shutdown_on(l);
}
uint8_t Ct_fan_defr_on(Line_record* l) {
  return v(l, rfct_fan_control_enable) != 0 && Ct_defr_type_set(l);
}
// The fan tests build on each other: Ct_fan_defr_on is the base, this test and Ct_fans_off_in_defr
// split it by one setting, and the delay tests below combine the two. A change to the base reaches
// them all.
uint8_t Ct_fans_on_in_defr(Line_record* l) {
  return v(l, rfct_defr_fans_on_during_def) != 0 && Ct_fan_defr_on(l);
}
uint8_t Ct_fan_stop_temp_on(Line_record* l) {
  return v(l, rfct_defr_stop_fan_ontemp) != 0 && Ct_fans_on_in_defr(l);
}
uint8_t Ct_fans_off_in_defr(Line_record* l) {
  return Ct_fan_defr_on(l) && v(l, rfct_defr_fans_on_during_def) == 0;
}
// Fans that are off in defrost get the delay lines at once; fans that stay on get them when they
// are set to stop on temperature.
uint8_t Ct_fan_delay_line_on(Line_record* l) {
  return Ct_fans_off_in_defr(l) || (Ct_fans_on_in_defr(l) && Ct_fan_stop_temp_on(l));
}
uint8_t Ct_fan_delay_cntl_on(Line_record* l) {
  return Ct_fan_delay_line_on(l) && v(l, rfct_defr_fan_delay_cntl) != 0;
}
// Time and temperature starts share one parameter: non-zero shows the time row here, 0 shows the
// row of Ct_fan_start_temp_on.
uint8_t Ct_fan_delay_time_on(Line_record* l) {
  return v(l, rfct_defr_strt_fan_ontime) != 0 && Ct_fan_delay_cntl_on(l);
}
uint8_t Ct_fan_start_temp_on(Line_record* l) {
  return v(l, rfct_defr_strt_fan_ontime) == 0 && Ct_fan_delay_cntl_on(l);
}
// The line's over is the row's number: with 3 defrosts per day, rows 1 to 3 show and row 4 is
// hidden.
uint8_t Ct_defrosts_per_day_cover_row(Line_record* l) {
  return v(l, rfct_defr_type) != 0 && v(l, rfct_defr_num_per_day) >= l->over;
}
uint8_t Ct_defr_skip_enable_set(Line_record* l) {
  return v(l, rfct_defr_skip_enable) != 0;
}
uint8_t Ct_defr_skip_override_set(Line_record* l) {
  return v(l, rfct_defr_skip_override) != 0;
}
uint8_t Ct_dual_temp_set(Line_record* l) {
  return v(l, rfct_dual_temp_enable) != 0;
}
uint8_t Ct_shut_scheds_cover_row(Line_record* l) {
  return v(l, rfct_shut_num_of_scheds) >= l->over;
}
uint8_t Sg_float_on_circuit_temp(Line_record* l) {
  return v(l, rfsg_float_on_type) == 4;
}
// Needs temperature control to be off, so this test and Ct_sensor_choice_on cannot both choose a
// sensor row for the same circuit.
uint8_t Ct_mlc_target_on(Line_record* l) {
  return v(l, rfct_mlc_include_circuit) == 1 && v(l, rfct_temp_cntl_enabl) == 0;
}
uint8_t Ct_mlc_sensor_choice_on(Line_record* l) {
  return Ct_mlc_target_on(l) && v(l, rfct_num_of_sensors_per_circ) > 1;
}
uint8_t Leak_zone_type_is_1(Line_record* l) {
  // Index 0 means that the context names no leak zone; the zone type is then not considered and
  // the result is 0.
  const int32_t d = l->context ? l->context[DK_LEAK] : 0;
  return d != 0 && v(l, glob_leak_type) == 1;
}
// Monitoring on the circuit is enough unless its zone is of type 1; there the zone monitor has to
// be set too. A context without a leak zone counts as not type 1.
uint8_t Ct_leak_line_on(Line_record* l) {
  if (v(l, rfct_leak_monitor) == 0) return 0;
  return !Leak_zone_type_is_1(l) || v(l, rfct_leak_zone_monitor) != 0;
}
uint8_t Leak_none_configured(Line_record* l) {
  return v(l, glob_leak_number_of_detectors) == 0;
}
uint8_t Ct_leak_shutdown_on(Line_record* l) {
  return Ct_leak_line_on(l) && v(l, rfct_leak_shutdown) != 0;
}
uint8_t Ct_leak_horn_on(Line_record* l) {
  return Ct_leak_line_on(l) && v(l, rfct_leak_horn_enable) != 0;
}
uint8_t Ct_leak_strobe_on(Line_record* l) {
  return Ct_leak_line_on(l) && v(l, rfct_leak_strobe_enable) != 0;
}
uint8_t Ct_has_sensors(Line_record* l) {
  return v(l, rfct_num_of_sensors_per_circ) > 0;
}
// Type 0 is also what a failed read gives, so the defrost check is needed to keep this row off
// circuits without defrost.
uint8_t Ct_term_on_temp(Line_record* l) {
  return Ct_defr_type_set(l) && v(l, rfct_defr_term_type) == 0;
}
uint8_t Ct_term_on_digital(Line_record* l) {
  return Ct_defr_type_set(l) && v(l, rfct_defr_term_type) == 2;
}
uint8_t Ct_term_on_hot_gas_return(Line_record* l) {
  return Ct_defr_type_set(l) && v(l, rfct_defr_term_type) == 4;
}
uint8_t Ct_term_temp_or_return(Line_record* l) {
  const int32_t t = v(l, rfct_defr_term_type);
  return Ct_defr_type_set(l) && (t == 0 || t == 4);
}
uint8_t Ct_shutdown_input_assigned(Line_record* l) {
  return point_read(l, rfct_shutdown_circ);
}
uint8_t Ct_defr_type_is_1(Line_record* l) {
  return v(l, rfct_defr_type) == 1;
}
uint8_t Ct_door_monitor_set(Line_record* l) {
  return v(l, rfct_monitor_door_position) != 0;
}
// Together with Ct_eepr_stats_on this splits Ct_target_line_on by control value 2, so at most one
// of the two statistics groups shows.
uint8_t Ct_runtime_stats_on(Line_record* l) {
  return Ct_target_line_on(l) && !Ct_temp_cntl_is_2(l);
}
uint8_t Ct_eepr_stats_on(Line_record* l) {
  return Ct_target_line_on(l) && Ct_temp_cntl_is_2(l);
}
uint8_t Refr_racks_cover_row(Line_record* l) {
  return circuit_at(refr_num_of_racks) >= l->over;
}
// The dewpoint method is read without an index, so one setting serves all racks; the row number is
// compared with the rack count alone.
uint8_t Ct_dewpoint_from_humidity(Line_record* l) {
  return Refr_racks_cover_row(l) && circuit_at(rfct_dewpoint_method) == 1;
}
uint8_t Ct_dewpoint_from_sensor(Line_record* l) {
  return Refr_racks_cover_row(l) && circuit_at(rfct_dewpoint_method) == 2;
}
uint8_t Sg_drives_cover_row(Line_record* l) {
  return circuit_at(rfct_num_of_drives, l->width) >= l->over;
}
