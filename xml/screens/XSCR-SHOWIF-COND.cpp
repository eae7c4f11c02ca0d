// Show-if tests of a rack's condenser screens: style, fans (count, pairing, staging, two speeds,
// inverter), control sensor and method, targets with their hot-gas and heat-reclaim offsets, the
// high-pressure bypass and the fan setpoints, each in a variant for air-cooled and evaporative
// condensers. Every parameter is read for the context's rack.
#include "xml/screens/XSCR-READ.h"

using namespace scr_read;

namespace {
// The tests below treat style 0 as no condenser, 1 as air-cooled, 2 as evaporative and 3 as
// water-cooled.
int32_t style(Line_record* l) { return v(l, rfcd_cond_style); }
int32_t sensor(Line_record* l) { return v(l, rfcd_cntl_sensor_type); }
int32_t fan_style(Line_record* l) { return v(l, rfcd_fan_style); }
// The fans the per-fan rows count: pairs when the fans are paired.
int32_t fan_count(Line_record* l) {
  // The shift halves the count when fans are paired: 8 fans give 4 rows, while 8 unpaired fans
  // give 8.
  const int32_t n = v(l, rfcd_num_of_fans);
  return v(l, rfcd_air_paired_fans) != 0 ? n >> 1 : n;
}
}  // namespace

uint8_t Cd_style_evaporative(Line_record* l) { return style(l) == 2; }
uint8_t Cd_style_air_cooled(Line_record* l) { return style(l) == 1; }
uint8_t Cd_style_water_cooled(Line_record* l) { return style(l) == 3; }
uint8_t Cd_style_set(Line_record* l) { return style(l) != 0; }
// The base of the fan and target tests: a style is set and it is not water-cooled. Tests that call
// it need no style check of their own.
uint8_t Cd_fan_lines_on(Line_record* l) { return Cd_style_set(l) && !Cd_style_water_cooled(l); }
uint8_t Cd_fan_count_line_on(Line_record* l) { return Cd_fan_lines_on(l) && fan_style(l) == 1; }
uint8_t Cd_fan_style_not_1(Line_record* l) { return fan_style(l) != 1; }
uint8_t Cd_fan_pairing_on(Line_record* l) {
  const int32_t n = v(l, rfcd_num_of_fans);
  // The remainder test passes for even counts: 4 fans give 5 % 2 = 1, 3 fans give 4 % 2 = 0. Zero
  // would pass it as well, hence the separate check for no fans.
  return Cd_style_air_cooled(l) && n != 0 && (n + 1) % 2 == 1 && fan_style(l) != 2;
}
uint8_t Cd_fan_rotation_on(Line_record* l) {
  const int32_t n = v(l, rfcd_num_of_fans);
  // Rotation needs two units to alternate. Paired fans run as one unit per two fans, so the limit
  // on the raw count is 4 instead of 2.
  return v(l, rfcd_air_paired_fans) == 0 ? n >= 2 : n >= 4;
}
uint8_t Cd_pump_rotation_on(Line_record* l) { return Cd_style_evaporative(l) && v(l, rfcd_evap_num_of_pumps) > 1; }
// Counts single fans even when they are paired, unlike Cd_fan_status_cover_row, which counts
// pairs. With 6 paired fans this covers rows 1 to 6 and the other covers rows 1 to 3.
uint8_t Cd_fans_cover_row(Line_record* l) {
  return !Cd_style_water_cooled(l) && v(l, rfcd_num_of_fans) >= l->over;
}
uint8_t Cd_averaged_sensor_on(Line_record* l) { return Cd_fan_lines_on(l) && sensor(l) == 3; }
uint8_t Cd_sensor_type_is_2(Line_record* l) { return sensor(l) == 2; }
// Sensor types 2 and 3 count as temperature control. A water-cooled rack gives 0 here whatever its
// sensor, which matters to the tests that negate this one.
uint8_t Cd_temp_control_on(Line_record* l) {
  const int32_t s = sensor(l);
  return !Cd_style_water_cooled(l) && (s == 2 || s == 3);
}
uint8_t Cd_dropleg_monitor_on(Line_record* l) { return Cd_fan_lines_on(l) && sensor(l) != 0; }
// Leaves sensor types 0, 1 and 4 upward, since 2 and 3 are removed by the two negated tests.
uint8_t Cd_pressure_fan_lines_on(Line_record* l) {
  return Cd_fan_lines_on(l) && !Cd_sensor_type_is_2(l) && !Cd_averaged_sensor_on(l);
}
uint8_t Cd_method_line_on(Line_record* l) { return Cd_pressure_fan_lines_on(l) && fan_style(l) != 2; }
// Includes the fan-line check, so method 2 on a water-cooled rack gives 0. Cd_method_is_1 asks
// just for a style and does accept water-cooled racks.
uint8_t Cd_method_is_2(Line_record* l) { return Cd_fan_lines_on(l) && v(l, rfcd_cntl_mthd) == 2; }
uint8_t Cntl_sensor_type_1_or_4(Line_record* l) {
  const int32_t s = sensor(l);
  return s == 1 || s == 4;
}
// This test and Cd_target_sensor_1_or_4 split method 2 between them, so exactly one of the two
// target rows shows while the method applies.
uint8_t Cd_target_other_sensor(Line_record* l) { return Cd_method_is_2(l) && !Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_target_sensor_1_or_4(Line_record* l) { return Cd_method_is_2(l) && Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_method_is_1(Line_record* l) { return Cd_style_set(l) && v(l, rfcd_cntl_mthd) == 1; }
// Inverter type 0 shows the target mode; any other type passes Cd_inverter_set instead, so the two
// are not on together.
uint8_t Cd_target_mode_line_on(Line_record* l) {
  return Cd_fan_lines_on(l) && Cd_method_is_2(l) && v(l, rfcd_inv_cntl_type) == 0;
}
uint8_t Cd_inverter_set(Line_record* l) {
  return Cd_fan_lines_on(l) && Cd_method_is_2(l) && v(l, rfcd_inv_cntl_type) != 0;
}
uint8_t Cd_ramp_lines_on(Line_record* l) { return Cd_fan_lines_on(l) && v(l, rfcd_target_mode) == 2; }
uint8_t Cd_sensor_type_is_0(Line_record* l) { return sensor(l) == 0; }
// With sensor types 2 and 3 taken out, the two tests below divide what is left: type 0 gets a
// temperature target, and types such as 1 and 4 get a pressure target.
uint8_t Cd_method_2_plain_sensor(Line_record* l) {
  return Cd_method_is_2(l) && !Cd_sensor_type_is_2(l) && !Cd_averaged_sensor_on(l);
}
uint8_t Cd_target_temp_on(Line_record* l) { return Cd_method_2_plain_sensor(l) && Cd_sensor_type_is_0(l); }
uint8_t Cd_target_psi_on(Line_record* l) { return Cd_method_2_plain_sensor(l) && !Cd_sensor_type_is_0(l); }
// Whether the offset is offered depends on a valve's point parameter; whether it is in use is a
// separate setting, read by Cd_hot_gas_offset_set.
uint8_t Cd_hot_gas_offset_line_on(Line_record* l) {
  return Cd_fan_lines_on(l) && point_indexed(l, rfct_defr_mast_hot_gas_vlv);
}
uint8_t Cd_hot_gas_offset_set(Line_record* l) { return Cd_fan_lines_on(l) && v(l, rfcd_enable_hotgas_target) != 0; }
// Sensor types 0, 2 and 3 take the offset as a temperature. Cd_hot_gas_offset_psi takes 1 and
// everything from 4 up, so a sensor type from 0 up falls in exactly one of the two.
uint8_t Cd_hot_gas_offset_temp(Line_record* l) { return Cd_hot_gas_offset_set(l) && one_of(sensor(l), {0, 2, 3}); }
uint8_t Cd_hot_gas_offset_psi(Line_record* l) {
  const int32_t s = sensor(l);
  return Cd_hot_gas_offset_set(l) && (s == 1 || s >= 4);
}
uint8_t Cd_reclaim_offset_line_on(Line_record* l) { return Cd_fan_lines_on(l) && v(l, rfhr_cntl_enabl) != 0; }
uint8_t Cd_reclaim_offset_set(Line_record* l) { return Cd_fan_lines_on(l) && v(l, rfcd_enable_htrclm_target) != 0; }
// Divides the sensor types as the hot-gas offset does. A new sensor type has to be placed in both
// pairs of tests, or the two offsets would show in different units.
uint8_t Cd_reclaim_offset_temp(Line_record* l) { return Cd_reclaim_offset_set(l) && one_of(sensor(l), {0, 2, 3}); }
uint8_t Cd_reclaim_offset_psi(Line_record* l) {
  const int32_t s = sensor(l);
  return Cd_reclaim_offset_set(l) && (s == 1 || s >= 4);
}
uint8_t Cd_bypass_clear_set(Line_record* l) { return v(l, rfcd_bypass_clear_method) != 0; }
uint8_t Cd_bypass_clear_none(Line_record* l) { return !Cd_bypass_clear_set(l); }
// The exact opposite of Cd_air_bypass_none, so one of the two rows shows at a time. The
// evaporative pair works the same way.
uint8_t Cd_air_bypass_set(Line_record* l) { return Cd_bypass_clear_set(l) && Cd_style_air_cooled(l); }
// A style's bypass pressures show while the bypass does not clear on pressure, or the condenser is of
// another style.
uint8_t Cd_air_bypass_none(Line_record* l) { return Cd_bypass_clear_none(l) || !Cd_style_air_cooled(l); }
uint8_t Cd_evap_bypass_set(Line_record* l) { return Cd_bypass_clear_set(l) && Cd_style_evaporative(l); }
uint8_t Cd_evap_bypass_none(Line_record* l) { return Cd_bypass_clear_none(l) || !Cd_style_evaporative(l); }
// Rows go by fan_count, so with 8 paired fans setpoints show for rows 1 to 4. Method 1 and fan
// style 1 are both required.
uint8_t Cd_fan_setpoints_cover_row(Line_record* l) {
  return Cd_method_is_1(l) && fan_style(l) == 1 && fan_count(l) >= l->over;
}
uint8_t Cd_method_2_mode_1(Line_record* l) { return v(l, rfcd_cntl_mthd) == 2 && v(l, rfcd_target_mode) == 1; }
// Covers each target mode except 1. The fan-line check comes in through Cd_method_is_2, as
// Cd_method_2_mode_1 does not make it.
uint8_t Cd_method_2_other_mode(Line_record* l) { return Cd_method_is_2(l) && !Cd_method_2_mode_1(l); }
uint8_t Cd_two_speed_lines_on(Line_record* l) {
  return !Cd_inverter_set(l) && Cd_method_is_1(l) && fan_style(l) == 2;
}
uint8_t Cd_staging_lines_on(Line_record* l) { return Cd_temp_control_on(l) && Cd_method_is_1(l) && fan_style(l) == 2; }
// The base of the tests for method 1 without temperature control. Since Cd_temp_control_on is 0
// for water-cooled racks, such a rack passes here with any sensor type; the callers that need one
// style add it themselves.
uint8_t Cd_pressure_method_1(Line_record* l) { return !Cd_temp_control_on(l) && Cd_method_is_1(l); }
// Shares Cd_pressure_method_1 with Cd_fan_setpoint_on: sensor types 1 and 4 get the setpoint row,
// the others get the drop-leg row.
uint8_t Cd_fan_dropleg_on(Line_record* l) { return Cd_pressure_method_1(l) && !Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_fan_setpoint_on(Line_record* l) { return Cd_pressure_method_1(l) && Cntl_sensor_type_1_or_4(l); }
// Fan style 0 is the single-fan case and style 2 the two-speed case. Each is then split by sensor
// type in the same way as the plain fan rows above.
uint8_t Cd_single_fan_pressure(Line_record* l) { return Cd_pressure_method_1(l) && fan_style(l) == 0; }
uint8_t Cd_single_fan_dropleg(Line_record* l) { return Cd_single_fan_pressure(l) && !Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_single_fan_setpoint(Line_record* l) { return Cd_single_fan_pressure(l) && Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_two_speed_pressure(Line_record* l) { return Cd_pressure_method_1(l) && fan_style(l) == 2; }
uint8_t Cd_two_speed_dropleg(Line_record* l) { return Cd_two_speed_pressure(l) && !Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_two_speed_setpoint(Line_record* l) { return Cd_two_speed_pressure(l) && Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_fan_status_cover_row(Line_record* l) { return fan_count(l) >= l->over; }
uint8_t Cd_not_averaged(Line_record* l) { return !Cd_averaged_sensor_on(l); }
uint8_t Cd_avg_compare_set(Line_record* l) { return v(l, rfcd_avg_cond_compare) != 0; }
uint8_t Cd_sensor_type_2_or_4(Line_record* l) {
  const int32_t s = sensor(l);
  return s == 2 || s == 4;
}
// Subcooler control shows the drop leg even on a rack with no condenser style; the monitoring
// setting counts just with a style.
uint8_t Cd_dropleg_shown(Line_record* l) {
  return Su_control_set(l) || (Cd_style_set(l) && v(l, rfcd_mntr_dleg_temp_sp) != 0);
}
// Sensor type 0 shows the status without the monitoring setting, which fits Cd_dropleg_monitor_on:
// that test does not offer the setting for type 0.
uint8_t Cd_dropleg_status_on(Line_record* l) {
  return Cd_style_set(l) && (Cd_dropleg_shown(l) || sensor(l) == 0);
}
uint8_t Cd_inlet_monitor_set(Line_record* l) { return v(l, rfcd_monitor_inlet_temp_enable) != 0; }
uint8_t Cd_evap_inverter_line_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_method_is_2(l); }
uint8_t Cd_air_inverter_lines_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_inverter_set(l); }
// Goes by the target mode and not by the inverter type, so it can pass with inverter type 0, where
// Cd_air_inverter_lines_on does not.
uint8_t Cd_air_inverter_line_on(Line_record* l) {
  return Cd_style_air_cooled(l) && Cd_method_is_2(l) && !Cd_method_2_mode_1(l);
}
// From here on, shared tests are narrowed to one condenser style. The air-cooled and evaporative
// variants exclude each other, so a change to a shared test affects both sets of rows.
uint8_t Cd_air_two_speed_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_two_speed_lines_on(l); }
uint8_t Cd_evap_two_speed_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_two_speed_lines_on(l); }
uint8_t Cd_air_staging_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_staging_lines_on(l); }
uint8_t Cd_evap_staging_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_staging_lines_on(l); }
uint8_t Cd_evap_fan_setpoint_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_fan_setpoint_on(l); }
uint8_t Cd_evap_fan_dropleg_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_fan_dropleg_on(l); }
uint8_t Cd_air_single_dropleg_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_single_fan_dropleg(l); }
uint8_t Cd_air_single_setpoint_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_single_fan_setpoint(l); }
uint8_t Cd_air_two_speed_dropleg_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_two_speed_dropleg(l); }
uint8_t Cd_evap_two_speed_dropleg_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_two_speed_dropleg(l); }
uint8_t Cd_air_two_speed_setpoint_on(Line_record* l) { return Cd_style_air_cooled(l) && Cd_two_speed_setpoint(l); }
uint8_t Cd_evap_two_speed_setpoint_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_two_speed_setpoint(l); }
// Accepts each style that is set, water-cooled included, whereas Cd_inverter_set also requires the
// fan lines and so leaves water-cooled racks out.
uint8_t Cd_inverter_lines_on(Line_record* l) {
  return Cd_style_set(l) && v(l, rfcd_cntl_mthd) == 2 && v(l, rfcd_inv_cntl_type) != 0;
}
uint8_t Cd_evap_inverter_lines_on(Line_record* l) { return Cd_style_evaporative(l) && Cd_inverter_lines_on(l); }

// ---- Split condenser, evaporative options, water-cooled condenser, subcooler, heat reclaim ----------

namespace {
int32_t split_method(Line_record* l) { return v(l, rfcd_split_method); }
int32_t split_sensor(Line_record* l) { return v(l, rfcd_split_sensor); }
}  // namespace

uint8_t Cd_split_valve_set(Line_record* l) { return Cd_style_set(l) && v(l, rfcd_air_split_valve_enabl) != 0; }
// Split method 0 leads to this test and any other method to Cd_multi_split_on. Both then divide by
// the split sensor: 0 for ambient, non-zero for pressure.
uint8_t Cd_split_drop_fans_on(Line_record* l) { return Cd_split_valve_set(l) && split_method(l) == 0; }
uint8_t Cd_split_ambient_on(Line_record* l) { return Cd_split_drop_fans_on(l) && split_sensor(l) == 0; }
uint8_t Cd_split_pressure_on(Line_record* l) { return Cd_split_drop_fans_on(l) && split_sensor(l) != 0; }
uint8_t Cd_multi_split_on(Line_record* l) { return Cd_split_valve_set(l) && split_method(l) != 0; }
// Levels 1 to the split method + 1.
uint8_t Cd_split_level_temp_covers_row(Line_record* l) {
  // Split method 2 gives levels 1 to 3. Method 0 would still give one level by this sum, but
  // Cd_multi_split_on has already ruled it out.
  return Cd_multi_split_on(l) && split_method(l) + 1 >= l->over && split_sensor(l) == 0;
}
uint8_t Cd_split_level_psi_covers_row(Line_record* l) {
  return Cd_multi_split_on(l) && split_method(l) + 1 >= l->over && split_sensor(l) != 0;
}
uint8_t Cd_multi_split_ambient_on(Line_record* l) { return Cd_multi_split_on(l) && split_sensor(l) == 0; }
uint8_t Cd_multi_split_pressure_on(Line_record* l) { return Cd_multi_split_on(l) && split_sensor(l) != 0; }
uint8_t Cd_split_override_on(Line_record* l) {
  return Cd_split_valve_set(l) && v(l, rfcd_air_split_psi_ovrd_enabl) == 1;
}
// On an evaporative condenser this is the counterpart of sensor types 1 and 4. The louver and pump
// rows use the pair to show either drop-leg values or setpoints.
uint8_t Cd_evap_dropleg_control(Line_record* l) { return Cd_style_evaporative(l) && !Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_louver_control_set(Line_record* l) {
  return Cd_style_evaporative(l) && v(l, rfcd_evap_louver_cntl_enabl) != 0;
}
uint8_t Cd_louver_setpoints_on(Line_record* l) { return Cd_louver_control_set(l) && Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_louver_dropleg_on(Line_record* l) { return Cd_louver_control_set(l) && Cd_evap_dropleg_control(l); }
uint8_t Cd_pumps_present(Line_record* l) { return Cd_style_evaporative(l) && v(l, rfcd_evap_num_of_pumps) > 0; }
uint8_t Cd_pump_dropleg_on(Line_record* l) { return Cd_pumps_present(l) && Cd_evap_dropleg_control(l); }
uint8_t Cd_pump_setpoints_on(Line_record* l) { return Cd_pumps_present(l) && Cntl_sensor_type_1_or_4(l); }
uint8_t Cd_sump_set(Line_record* l) { return Cd_style_evaporative(l) && v(l, rfcd_evap_sump_enable) != 0; }
uint8_t Cd_freeze_protect_set(Line_record* l) {
  return Cd_style_evaporative(l) && v(l, rfcd_evap_freeze_protect) != 0;
}
uint8_t Cd_dump_valve_set(Line_record* l) { return v(l, rfcd_evap_dump_vlv_enabl) != 0; }
uint8_t Cd_dump_on_freeze_line_on(Line_record* l) {
  return v(l, rfcd_evap_freeze_protect) != 0 && Cd_dump_valve_set(l);
}
uint8_t Cd_dump_schedules_set(Line_record* l) { return v(l, rfcd_evap_dump_vlv_sched_enabl) != 0; }
// The override shows when freeze protection is on but does not dump the water, that is, when the
// dump-on-freeze setting is 0.
uint8_t Cd_pump_override_on(Line_record* l) {
  return v(l, rfcd_evap_dump_frzprot_enabl) == 0 && Cd_freeze_protect_set(l);
}
uint8_t Cd_dump_scheds_cover_row(Line_record* l) {
  return Cd_dump_schedules_set(l) && v(l, rfcd_evap_dump_vlv_num_scheds) >= l->over;
}
uint8_t Cd_avg_inputs_cover_row(Line_record* l) { return v(l, rfcd_avg_cond_num) >= l->over; }
uint8_t Cd_avg_exclusion_on(Line_record* l) { return Back_door_open(l) && Cd_averaged_sensor_on(l); }
uint8_t Cd_wcc_lines_on(Line_record* l) { return style(l) == 3; }
uint8_t Cd_wcc_pressure_control(Line_record* l) { return Cd_wcc_lines_on(l) && v(l, rfcd_wcc_ctrl_snsr_type) == 0; }
// Every control sensor type other than 0 counts as temperature, so a water-cooled rack shows
// exactly one of the two groups.
uint8_t Cd_wcc_temp_control(Line_record* l) { return Cd_wcc_lines_on(l) && !Cd_wcc_pressure_control(l); }
uint8_t Cd_wcc_water_supply_set(Line_record* l) {
  return Cd_wcc_lines_on(l) && v(l, rfcd_wcc_ctrl_water_supply) != 0;
}
// One rack owns the water supply: the row shows on it, or on every water-cooled rack while none does.
uint8_t Cd_wcc_water_supply_line_on(Line_record* l) {
  if (!Cd_wcc_lines_on(l)) return 0;
  // The owner has to return before the scan, since the scan would find the owner's own setting and
  // hide the row on the very rack where it can be cleared.
  if (Cd_wcc_water_supply_set(l)) return 1;
  // Racks are numbered from 1 to 12. If racks 2 and 5 are water-cooled and neither owns the
  // supply, both show the row; once rack 2 takes it, the scan for rack 5 stops at 2 and hides the
  // row there.
  for (int r = 1; r <= 12; ++r)
    if (at(rfcd_wcc_ctrl_water_supply, r) != 0) return 0;
  return 1;
}
uint8_t Cd_wcc_tower_set(Line_record* l) { return Cd_wcc_lines_on(l) && v(l, rfcd_wcc_ctrl_cooling_tower) != 0; }
uint8_t Cd_wcc_alt_pumps_set(Line_record* l) { return Cd_wcc_lines_on(l) && v(l, rfcd_wcc_use_alt_pumps) != 0; }
uint8_t Cd_wcc_flow_monitor_set(Line_record* l) {
  return Cd_wcc_lines_on(l) && v(l, rfcd_wcc_mntr_water_flow) != 0;
}
uint8_t Cd_wcc_tower_fan_plain(Line_record* l) {
  return Cd_wcc_tower_set(l) && v(l, rfcd_wcc_tower_fan_control) == 0;
}
// Any fan control value other than 0 counts as an inverter, the opposite of Cd_wcc_tower_fan_plain
// under the same tower setting.
uint8_t Cd_wcc_tower_inverter_on(Line_record* l) { return Cd_wcc_tower_set(l) && !Cd_wcc_tower_fan_plain(l); }
uint8_t Cd_wcc_spray_set(Line_record* l) { return Cd_wcc_tower_set(l) && v(l, rfcd_wcc_ctrl_tower_spray) != 0; }
uint8_t Su_receiver_set(Line_record* l) { return v(l, rfsu_receiver_enabl) != 0; }
uint8_t Su_control_set(Line_record* l) { return v(l, rfsu_cntl_enabl) != 0; }
uint8_t Hr_control_set(Line_record* l) { return v(l, rfhr_cntl_enabl) != 0; }
uint8_t Hr_two_stages(Line_record* l) { return Hr_control_set(l) && v(l, rfhr_num_of_stages) == 2; }
uint8_t Hr_stages_cover_row(Line_record* l) { return Hr_control_set(l) && v(l, rfhr_num_of_stages) >= l->over; }
// The type is read for the stage in the row's over. Type 4 shows the link row, while type 5 shows
// setpoints in the test below.
uint8_t Hr_stage_hvac_link_on(Line_record* l) { return Hr_control_set(l) && v_last(l, rfhr_type, l->over) == 4; }
// Stage 1 needs only the reclaim; later stages need the stage count to reach them.
uint8_t Hr_stage_setpoints_on(Line_record* l) {
  // With a stage count of 0, row 1 still passes on the control setting, and row 2 fails because 0
  // is less than 2.
  const bool stage_on = l->over == 1 ? Hr_control_set(l) : Hr_stages_cover_row(l);
  return stage_on && v_last(l, rfhr_type, l->over) == 5;
}
uint8_t Hr_stage_hvac_status_on(Line_record* l) {
  return Hr_stage_hvac_link_on(l) && v_last(l, rfhr_use_htrm_status, l->over) != 0;
}
// The cutout tests that follow read their own setting without asking whether reclaim control is
// on; the line tests further down add that check.
uint8_t Hr_flush_set(Line_record* l) { return v(l, rfhr_flush_cyc_enabl) != 0; }
uint8_t Hr_low_head_cutout_set(Line_record* l) { return v(l, rfhr_shut_lo_dsch_psi_enabl) != 0; }
uint8_t Hr_high_head_cutout_set(Line_record* l) { return v(l, rfhr_shut_hi_dsch_psi_enabl) != 0; }
uint8_t Hr_low_level_cutout_set(Line_record* l) { return v(l, rfhr_shut_low_liq_lvl_enabl) != 0; }
uint8_t Hr_low_head_line_on(Line_record* l) { return Hr_control_set(l) && Hr_low_head_cutout_set(l); }
uint8_t Hr_high_head_line_on(Line_record* l) { return Hr_control_set(l) && Hr_high_head_cutout_set(l); }
uint8_t Hr_level_type_line_on(Line_record* l) { return Hr_control_set(l) && Hr_low_level_cutout_set(l); }
uint8_t Hr_head_cutout_set(Line_record* l) { return Hr_low_head_cutout_set(l) || Hr_high_head_cutout_set(l); }
uint8_t Hr_level_setpoints_on(Line_record* l) {
  return Hr_level_type_line_on(l) && v(l, rfsu_mntr_liq_lvl_type) == 0;
}
// Combines the three cutouts, low head, high head and low level, so that the minimum off time
// shows as soon as one of them can stop the reclaim.
uint8_t Hr_any_cutout_set(Line_record* l) { return Hr_head_cutout_set(l) || Hr_low_level_cutout_set(l); }
uint8_t Hr_min_off_line_on(Line_record* l) { return Hr_control_set(l) && Hr_any_cutout_set(l); }
uint8_t Cd_avg_input_excluded(Line_record* l) {
  // The count check hides exclusions stored beyond the present number of inputs: with 3 inputs, a
  // flag kept for input 5 does not show.
  return v_last(l, rfcd_avg_cond_exclude, l->over) != 0 && Cd_avg_inputs_cover_row(l);
}
uint8_t Cd_vozovidiraz_set(Line_record* l) { return v(l, rfcd_enable_vozovidiraz) != 0; }
uint8_t Cd_bleed_set(Line_record* l) { return v(l, rfcd_enable_bleed) != 0; }
// The split row needs the split valve and gives way once vozovidiraz is enabled.
uint8_t Cd_bleed_split_line_on(Line_record* l) { return Cd_split_valve_set(l) && !Cd_vozovidiraz_set(l); }
// With vozovidiraz enabled, the sensor type picks one row: non-zero shows the drop leg, 0 shows
// the discharge row of the next test.
uint8_t Cd_spr_dropleg_on(Line_record* l) { return Cd_vozovidiraz_set(l) && v(l, rfcd_spr_sensor_type) != 0; }
uint8_t Cd_spr_discharge_on(Line_record* l) { return Cd_vozovidiraz_set(l) && v(l, rfcd_spr_sensor_type) == 0; }
