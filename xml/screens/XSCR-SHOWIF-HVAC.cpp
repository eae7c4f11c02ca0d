// Show-if tests of the HVAC unit screens: sensors and phase loss, the supply fan, cooling stages with
// outside-air coils, lockouts, freeze protection and night setback, heating by heat reclaim,
// auxiliary stages and gas valve, and the sensor status rows. Every parameter is read for the
// context's HVAC unit; schedules at the row's schedule (its over).
#include "xml/screens/XSCR-READ.h"

using namespace scr_read;

namespace {
int32_t method(Line_record* l) { return v(l, hvac_cntl_mthd); }
int32_t fan_type(Line_record* l) { return v(l, hvfn_fan_type); }
int32_t aux_type(Line_record* l) { return v(l, hvht_aux_type); }
int32_t cool_stages(Line_record* l) { return v(l, hvcl_num_of_cool_stages); }
int32_t aux_stages(Line_record* l) { return v(l, hvht_num_of_aux_heat_stages); }
int32_t reclaim_stages(Line_record* l) { return v(l, hvht_num_of_htrm_stages); }
// The board point of the row's cooling stage (its over, at least 1) in a per-stage point parameter
// is configured.
bool stage_point_set(const Line_record* l, int bp_pnum) {
  // Has to come before the copy below, which reads through the context pointer.
  if (!l->context) return false;
  Dimlist c;
  // Works on a copy because the stage index is about to be replaced; writing it into the line's
  // own context would change what later tests of the same line read.
  std::memcpy(c, l->context, sizeof c);
  // A row whose over is 0 stands for stage 1, so the index handed to the point check stays at
  // least 1.
  c[DK_CLS] = l->over > 0 ? l->over : 1;
  return Db_checkbp(bp_pnum, DIMLIST, c) != 0;
}
}  // namespace

// The unit count is read without the context, so the line is not used and the result is the same
// for each row.
uint8_t Hv_units_present(Line_record*) { return at(hvac_num_of_ahu) != 0; }
uint8_t Hv_units_cover_row(Line_record* l) { return at(hvac_num_of_ahu) >= l->over; }
uint8_t Fn_type_is_1(Line_record* l) { return fan_type(l) == 1; }
uint8_t Fn_type_above_1(Line_record* l) { return fan_type(l) > 1; }
// The speed row shows when the control setting for store hours is 0, and just for fan type 1; the
// off-hours test works alike with its own setting.
uint8_t Fn_store_hours_speed_on(Line_record* l) { return Fn_type_is_1(l) && v(l, hvfn_cntl_during_store_hrs) == 0; }
uint8_t Fn_off_hours_speed_on(Line_record* l) { return Fn_type_is_1(l) && v(l, hvfn_cntl_during_off_hrs) == 0; }
uint8_t Hv_phase_loss_set(Line_record* l) { return v(l, hvac_mntr_phloss_enabl) != 0; }
uint8_t Hv_return_sensors_several(Line_record* l) { return v(l, hvac_num_retn_sensors) > 1; }
uint8_t Hv_supply_sensors_several(Line_record* l) { return v(l, hvac_num_supp_sensors) > 1; }
uint8_t Fn_type_2_or_3(Line_record* l) {
  const int32_t t = fan_type(l);
  return t == 2 || t == 3;
}
// The exact opposite of fan types 2 and 3, so types 0 and 1 keep the lockout line.
uint8_t Fn_lockout_line_on(Line_record* l) { return !Fn_type_2_or_3(l); }
uint8_t Hv_zone_sensors_several(Line_record* l) { return v(l, hvac_num_zone_sensors) > 1; }
uint8_t Cl_outside_coils_line_on(Line_record* l) { return method(l) == 0 && cool_stages(l) >= l->over; }
uint8_t Cl_precond_coils_cover_row(Line_record* l) { return v(l, hvcl_num_precond_coils) >= l->over; }
uint8_t Cl_precond_delays_cover_row(Line_record* l) { return v(l, hvcl_num_precond_coils) >= l->over; }
// Control method 3 always shows four cooling stages once there are any.
uint8_t Cl_stages_cover_row(Line_record* l) {
  int32_t n = cool_stages(l);
  // Has to be tested before the count is replaced below, or a method 3 unit without cooling would
  // show four stages.
  if (n == 0) return 0;
  // A method 3 unit with 2 stages therefore covers rows 1 to 4, while another method with 2 stages
  // covers rows 1 and 2.
  if (method(l) == 3) n = 4;
  return n >= l->over;
}
uint8_t Cl_plain_stages_cover_row(Line_record* l) {
  // Rows count the stages left after the preconditioning coils: 5 stages less 2 coils cover rows 1
  // to 3. The cast keeps the comparison signed, so 2 stages less 3 coils give -1 and cover no row.
  return cool_stages(l) - v(l, hvcl_num_precond_coils) >= int32_t(l->over);
}
uint8_t Cl_proof_line_on(Line_record* l) { return cool_stages(l) != 0; }
uint8_t Cl_stages_present(Line_record* l) { return cool_stages(l) != 0; }
uint8_t Cl_fan_speed_line_on(Line_record* l) { return Fn_type_is_1(l) && Cl_stages_present(l); }
uint8_t Cl_max_suction_line_on(Line_record* l) { return Cl_stages_present(l) && v(l, hvcl_max_suction_index) != 0; }
uint8_t Cl_ambient_lockout_set(Line_record* l) { return Cl_stages_present(l) && v(l, hvcl_amb_lockout_enable) != 0; }
uint8_t Cl_freeze_setpoint_on(Line_record* l) {
  if (!Cl_stages_cover_row(l)) return 0;
  // Under method 3 four rows pass the stage check whatever the real count, so each row also needs
  // a configured coil point for its own stage.
  if (method(l) == 3 && !stage_point_set(l, hvcl_coil_temp)) return 0;
  return v(l, hvcl_frzprot_cntl_type) == 1;
}
uint8_t Cl_setback_set(Line_record* l) { return Cl_stages_present(l) && v(l, hvcl_nsetbk_enable) > 0; }
// The override needs night setback itself to be on too, so an override setting left over from
// earlier does not show by itself.
uint8_t Cl_setback_override_on(Line_record* l) {
  return Cl_stages_present(l) && v(l, hvcl_nsetbk_enable) != 0 && v(l, hvcl_nsetbk_override_enable) != 0;
}
uint8_t Cl_setback_scheds_cover_row(Line_record* l) { return v(l, hvcl_nsetbk_num_of_scheds) >= l->over; }
// A schedule row comes in two forms, for schedule types 10 and 11. The type is read for the
// schedule in the row's over, so at most one form shows; a schedule of another type shows neither.
uint8_t Cl_setback_sched_10_covers_row(Line_record* l) {
  return v_last(l, hvcl_nsetbk_sched_type, l->over) == 10 && Cl_setback_scheds_cover_row(l);
}
uint8_t Cl_setback_sched_11_covers_row(Line_record* l) {
  return v_last(l, hvcl_nsetbk_sched_type, l->over) == 11 && Cl_setback_scheds_cover_row(l);
}
// Tests the schedule type and count alone; Ht_setback_scheds_cover_row also requires that the unit
// has heating.
uint8_t Ht_setback_sched_10_covers_row(Line_record* l) {
  return v_last(l, hvht_nsetbk_sched_type, l->over) == 10 && v(l, hvht_nsetbk_num_of_scheds) >= l->over;
}
uint8_t Ht_setback_sched_11_covers_row(Line_record* l) {
  return v_last(l, hvht_nsetbk_sched_type, l->over) == 11 && v(l, hvht_nsetbk_num_of_scheds) >= l->over;
}
uint8_t Ht_reclaim_proof_line_on(Line_record* l) { return reclaim_stages(l) != 0; }
uint8_t Ht_aux_proof_line_on(Line_record* l) { return aux_stages(l) != 0; }
uint8_t Ht_aux_type_is_1(Line_record* l) { return aux_type(l) == 1; }
uint8_t Ht_aux_type_is_2(Line_record* l) { return aux_type(l) == 2; }
uint8_t Ht_aux_type_is_3(Line_record* l) { return aux_type(l) == 3; }
uint8_t Ht_aux_count_line_on(Line_record* l) { return Ht_aux_type_is_1(l) || Ht_aux_type_is_3(l); }
uint8_t Ht_reclaim_stages_cover_row(Line_record* l) {
  const int32_t n = reclaim_stages(l);
  // The check for 0 matters for a row whose over is 0: without it, 0 >= 0 would pass on a unit
  // that has no stages.
  return n != 0 && n >= l->over;
}
uint8_t Ht_aux_stages_cover_row(Line_record* l) {
  const int32_t n = aux_stages(l);
  return n != 0 && n >= l->over;
}
// Type 3 counts both here and in Ht_aux_count_line_on, so it has a gas valve as well as a stage
// count. Type 1 has stages without the valve, and type 2 has the valve without the count line.
uint8_t Ht_gas_valve_on(Line_record* l) { return Ht_aux_type_is_2(l) || Ht_aux_type_is_3(l); }
uint8_t Ht_aux_target_covers_row(Line_record* l) { return Ht_aux_stages_cover_row(l) && !Ht_gas_valve_on(l); }
// A controller's stage target lines (over: the stage) stand for the stages it has.
uint8_t Ht_stage_target_line_on(Line_record* l) {
  // Methods 0 and 1 go by the auxiliary heat type and ignore the row's stage, method 7 shows no
  // targets, and the remaining methods go by the stage count.
  switch (method(l)) {
    case 0:
    case 1: return aux_type(l) != 0;
    case 7: return 0;
    default: return Ht_aux_stages_cover_row(l);
  }
}
// Type 1 needs one stage, type 3 needs two: with a single stage, type 3 hides the range line.
uint8_t Ht_aux_range_line_on(Line_record* l) {
  return (Ht_aux_type_is_1(l) && aux_stages(l) != 0) || (Ht_aux_type_is_3(l) && aux_stages(l) > 1);
}
uint8_t Ht_aux_1_stages_cover_row(Line_record* l) { return Ht_aux_type_is_1(l) && Ht_aux_stages_cover_row(l); }
uint8_t Ht_aux_type_above_1(Line_record* l) { return aux_type(l) > 1; }
// A gas source of 0 shows the supply row and 1 the zone row; with another value neither shows.
uint8_t Ht_gas_from_supply(Line_record* l) { return Ht_gas_valve_on(l) && v(l, hvht_ctrl_gas_from) == 0; }
uint8_t Ht_gas_from_zone(Line_record* l) { return Ht_gas_valve_on(l) && v(l, hvht_ctrl_gas_from) == 1; }
// Control methods 4 and 5 have no heating; others by their auxiliary heat or their stages.
// A rooftop controller (method 2) has no auxiliary heat type of its own (its heating table has no
// such line, and a type kept from the unit's earlier method stays stored): its heating is there by
// its stage counts alone.
uint8_t Ht_heat_present(Line_record* l) {
  const int32_t m = method(l);
  if (m == 4 || m == 5) return 0;
  // For the methods that use the type, a non-zero type is enough even with no stages. Method 3
  // skips this as method 2 does: a method 2 unit with stored type 1 and no stages goes on to the
  // counts and gives 0.
  if (m != 3 && m != 2 && aux_type(l) != 0) return 1;
  return aux_stages(l) != 0 || reclaim_stages(l) != 0;
}
// The base of the two lockout lines below, one for reclaim stages and one for auxiliary heat. A
// unit with both kinds of heating shows both lines.
uint8_t Ht_aux_ambient_lockout_set(Line_record* l) { return Ht_heat_present(l) && v(l, hvht_aux_amb_lockout) != 0; }
uint8_t Ht_reclaim_lockout_line_on(Line_record* l) { return Ht_aux_ambient_lockout_set(l) && reclaim_stages(l) != 0; }
uint8_t Ht_aux_lockout_line_on(Line_record* l) { return Ht_aux_ambient_lockout_set(l) && aux_type(l) != 0; }
uint8_t Hv_high_supply_lockout_on(Line_record* l) {
  return Ht_heat_present(l) && v(l, hvac_high_supply_lockout) != 0;
}
uint8_t Ht_any_heat(Line_record* l) { return Ht_aux_type_is_2(l) || Ht_aux_type_is_1(l) || reclaim_stages(l) != 0; }
uint8_t Ht_fan_speed_line_on(Line_record* l) { return Ht_any_heat(l) && Fn_type_is_1(l); }
uint8_t Ht_setback_set(Line_record* l) { return Ht_heat_present(l) && v(l, hvht_nsetbk_enable) > 0; }
uint8_t Ht_setback_override_on(Line_record* l) {
  return Ht_heat_present(l) && v(l, hvht_nsetbk_enable) != 0 && v(l, hvht_nsetbk_override_enable) != 0;
}
uint8_t Ht_setback_scheds_cover_row(Line_record* l) {
  return Ht_heat_present(l) && v(l, hvht_nsetbk_num_of_scheds) >= l->over;
}
uint8_t Ht_reclaim_dehum_stage(Line_record* l) {
  return Ht_reclaim_stages_cover_row(l) && v(l, hvdh_htrm_dur_dehum_enabl) != 0;
}
// The clear line shows while the fan status is 13 and the lockout is still enabled, so it goes
// away when the status changes.
uint8_t Fn_lockout_clear_line_on(Line_record* l) {
  return v(l, hvfn_lockout_enable) != 0 && v(l, hvac_fan_status) == 13;
}
uint8_t Hv_bypass_damper_set(Line_record* l) { return v(l, hvac_bypass_damper) != 0; }
uint8_t Hv_return_sensor_assigned(Line_record* l) { return point_set(l, hvac_return_air_snsr); }
uint8_t Hv_supply_sensor_assigned(Line_record* l) { return point_set(l, hvac_supply_air_snsr); }
uint8_t Glob_inside_humidity_assigned(Line_record* l) { return point_set(l, glob_inside_humidity); }
uint8_t Glob_outside_temp_assigned(Line_record* l) { return point_set(l, glob_outside_air_temp); }
uint8_t Dh_outside_humidity_line_on(Line_record* l) {
  return v(l, hvdh_mntr_outside_humidity) != 0 && point_set(l, glob_outside_air_temp);
}
uint8_t Cl_stages_unless_method_3(Line_record* l) { return method(l) != 3 && Cl_stages_cover_row(l); }
// The status row of a sensor: the board-point parameter numbered by the row's bnum, at the context's
// object (logical indexes) and the row's over as its last index, holds a configured point.
uint8_t Point_bnum_assigned(Line_record* l) {
  // A row with bnum 0 names no parameter, so there is no point to look up; the context has to be
  // there for its indexes.
  if (!l->context || l->bnum == 0) return 0;
  return Db_checkbp(int(l->bnum), LDIMLIST, l->context, int(l->over)) != 0;
}
// With a single zone sensor the numbered rows stay hidden even if the point is configured.
uint8_t Hv_zone_point_assigned(Line_record* l) {
  return v(l, hvac_num_zone_sensors) > 1 && Point_bnum_assigned(l);
}
uint8_t Hv_method_is_0(Line_record* l) { return method(l) == 0; }
uint8_t Hv_method_is_1(Line_record* l) { return method(l) == 1; }
// Looks at the whole site, not the line's unit. It stops at the first unit with method 2; with no
// units the loop does not run and the result is 0.
uint8_t Hv_some_unit_method_2(Line_record*) {
  const int32_t n = at(hvac_num_of_ahu);
  for (int u = 1; u <= n; ++u)
    if (at(hvac_cntl_mthd, u) == 2) return 1;
  return 0;
}
uint8_t Cl_ambient_lockout_line_on(Line_record* l) { return Cl_stages_cover_row(l) && Cl_ambient_lockout_set(l); }
uint8_t Cl_setback_line_on(Line_record* l) { return Cl_setback_set(l) && Cl_stages_present(l); }
uint8_t Cl_setback_offset_on(Line_record* l) { return Cl_setback_set(l) && Cl_stages_present(l); }
uint8_t Ht_gas_set(Line_record* l) { return v(l, hvht_use_gas) != 0; }
uint8_t Ht_aux_stages_present(Line_record* l) { return aux_stages(l) != 0; }
// A unit heated by reclaim alone can pass Ht_setback_set, but it shows no offset because it has no
// auxiliary stages.
uint8_t Ht_setback_offset_on(Line_record* l) { return Ht_setback_set(l) && Ht_aux_stages_present(l); }
uint8_t Ht_aux_lockout_stage_on(Line_record* l) { return Ht_aux_stages_cover_row(l) && Ht_aux_ambient_lockout_set(l); }

// ---- Dehumidification, dampers and RTC schedules ----------------------------------------------------
namespace {
int32_t dh_method(Line_record* l) { return v(l, hvdh_cntl_mthd); }
int32_t dm_method(Line_record* l) { return v(l, hvdm_cntl_mthd); }
}  // namespace

uint8_t Dh_setback_sched_10_covers_row(Line_record* l) {
  return v_last(l, hvdh_nsetbk_sched_type, l->over) == 10 && v(l, hvdh_nsetbk_num_of_scheds) >= l->over;
}
uint8_t Dh_setback_sched_11_covers_row(Line_record* l) {
  return v_last(l, hvdh_nsetbk_sched_type, l->over) == 11 && v(l, hvdh_nsetbk_num_of_scheds) >= l->over;
}
uint8_t Dh_type_is_1(Line_record* l) { return v(l, hvdh_type) == 1; }
uint8_t Dh_type_is_2(Line_record* l) { return v(l, hvdh_type) == 2; }
// Reclaim heat during dehumidifying takes three things: dehumidifier type 1, at least one reclaim
// stage and the setting that allows it. The offset tests below build on this one, and
// Dh_aux_in_dehum does the same for auxiliary stages.
uint8_t Dh_reclaim_in_dehum(Line_record* l) {
  return Dh_type_is_1(l) && reclaim_stages(l) != 0 && v(l, hvdh_htrm_dur_dehum_enabl) != 0;
}
uint8_t Dh_reclaim_offset_on(Line_record* l) { return Dh_reclaim_in_dehum(l) && v(l, hvdh_offset_heat_rclm_en) != 0; }
uint8_t Dh_aux_in_dehum(Line_record* l) {
  return Dh_type_is_1(l) && v(l, hvdh_aux_heat_dur_dehum_enabl) != 0 && aux_stages(l) != 0;
}
uint8_t Dh_aux_offset_on(Line_record* l) { return Dh_aux_in_dehum(l) && v(l, hvdh_offset_aux_heat_rclm_en) != 0; }
// The offsets show while the unit dehumidifies (status 11) with a non-zero offset.
uint8_t Dh_reclaim_offset_active(Line_record* l) {
  // The first test comes from the settings and the status from the running unit, so the row comes
  // and goes as the status reaches and leaves 11.
  return Dh_reclaim_offset_on(l) && f(l, hvdh_offset_heat_rclm) != 0.0f && v(l, hvac_status) == 11;
}
uint8_t Dh_aux_offset_active(Line_record* l) {
  return Dh_aux_offset_on(l) && f(l, hvdh_offset_aux_heat_rclm) != 0.0f && v(l, hvac_status) == 11;
}
// Method 3 can qualify by its own dehumidification stage count; every method qualifies by
// dehumidifier type 1 or 2. A method 3 unit with no such stages and type 0 has none.
uint8_t Dh_present(Line_record* l) {
  return (method(l) == 3 && v(l, hvdh_num_stages) != 0) || Dh_type_is_1(l) || Dh_type_is_2(l);
}
// Auxiliary heat type 2 shows the line without a stage count, while other types need stages up to
// the row's number.
uint8_t Dh_aux_heat_line_on(Line_record* l) {
  return Dh_present(l) && (Ht_aux_stages_cover_row(l) || aux_type(l) == 2);
}
uint8_t Dh_reclaim_heat_line_on(Line_record* l) { return Dh_present(l) && Ht_reclaim_stages_cover_row(l); }
uint8_t Hv_method_not_2(Line_record* l) { return method(l) != 2; }
uint8_t Hv_method_is_2(Line_record* l) { return method(l) == 2; }
// This test and Dh_method_2_line_on share the same condition on dehumidification and differ by
// method 2, so one of the two lines shows when it is present.
uint8_t Dh_control_line_on(Line_record* l) { return Hv_method_not_2(l) && Dh_present(l); }
uint8_t Dh_method_2_line_on(Line_record* l) { return Hv_method_is_2(l) && Dh_present(l); }
uint8_t Dh_sensor_choice_on(Line_record* l) {
  bool several;
  // Method 0 chooses among humidity sensors and method 2 among dewpoint sensors. Method 1 is left
  // to the two tests below, as it can offer both a zone and a humidity choice.
  switch (dh_method(l)) {
    case 0: several = v(l, hvac_num_humi_sensors) > 1; break;
    case 2: several = v(l, hvac_num_dept_sensors) > 1; break;
    // Returns directly, so the flag is not read on a path where no case has set it.
    default: return 0;
  }
  return several && Dh_control_line_on(l);
}
uint8_t Dh_temp_sensor_choice_on(Line_record* l) {
  return dh_method(l) == 1 && v(l, hvac_num_zone_sensors) > 1 && Dh_control_line_on(l);
}
uint8_t Dh_humidity_sensor_choice_on(Line_record* l) {
  return dh_method(l) == 1 && v(l, hvac_num_humi_sensors) > 1 && Dh_control_line_on(l);
}
uint8_t Dh_on_humidity(Line_record* l) { return dh_method(l) == 0 && Dh_present(l); }
// Each method other than 0 counts as dewpoint control, so a new method lands here unless
// Dh_on_humidity is changed as well.
uint8_t Dh_on_dewpoint(Line_record* l) { return dh_method(l) != 0 && Dh_present(l); }
uint8_t Dh_desiccant_dewpoint_on(Line_record* l) { return Dh_type_is_2(l) && Dh_on_dewpoint(l); }
uint8_t Dh_desiccant_humidity_on(Line_record* l) { return Dh_type_is_2(l) && Dh_on_humidity(l); }
uint8_t Dh_stages_cover_row(Line_record* l) {
  // Type 2 is left out because it has its own two target rows above. The raw cooling stage count
  // is used, not the four rows that Cl_stages_cover_row gives to method 3.
  return !Dh_type_is_2(l) && v(l, hvdh_type) != 0 && cool_stages(l) >= l->over;
}
// Control method 2 shows the target of the first stage only.
uint8_t Dh_dewpoint_target_covers_row(Line_record* l) {
  // Stops the later rows before the stage check: with 3 cooling stages, method 2 passes row 1 and
  // hides rows 2 and 3, while another method can show all three. The humidity test below has the
  // same stop and has to stay in step.
  if (method(l) == 2 && l->over > 1) return 0;
  return Dh_stages_cover_row(l) && Dh_on_dewpoint(l);
}
uint8_t Dh_humidity_target_covers_row(Line_record* l) {
  if (method(l) == 2 && l->over > 1) return 0;
  return Dh_stages_cover_row(l) && Dh_on_humidity(l);
}
// Method 3 hides the humidity monitor and method 4 the dewpoint monitor, so each of them shows
// just the other line; the remaining methods show both.
uint8_t Dh_outside_humidity_monitor_on(Line_record* l) { return Dh_control_line_on(l) && dh_method(l) != 3; }
uint8_t Dh_outside_dewpoint_monitor_on(Line_record* l) { return Dh_control_line_on(l) && dh_method(l) != 4; }
uint8_t Dh_setback_set(Line_record* l) { return v(l, hvdh_nsetbk_enable) != 0 && Dh_present(l); }
uint8_t Dh_setback_humidity_on(Line_record* l) { return Dh_setback_set(l) && Dh_on_humidity(l); }
uint8_t Dh_setback_dewpoint_on(Line_record* l) { return Dh_setback_set(l) && Dh_on_dewpoint(l); }
// Dewpoint control shows the heading even without setback; humidity control shows it when setback
// is on.
uint8_t Dh_heading_on(Line_record* l) { return Dh_setback_set(l) || Dh_on_dewpoint(l); }
uint8_t Dh_fan_speed_line_on(Line_record* l) { return Dh_type_is_1(l) && fan_type(l) == 1; }
uint8_t Dh_setback_lines_on(Line_record* l) {
  return !Hv_method_is_2(l) && v(l, hvdh_nsetbk_enable) != 0 && Dh_present(l);
}
uint8_t Dh_setback_scheds_cover_row(Line_record* l) { return v(l, hvdh_nsetbk_num_of_scheds) >= l->over; }
uint8_t Dh_setback_override_on(Line_record* l) {
  return !Hv_method_is_2(l) && v(l, hvdh_nsetbk_enable) != 0 && v(l, hvdh_nsetbk_override_enable) != 0;
}
uint8_t Dm_damper_enabled(Line_record* l) { return v(l, hvdm_damper_enabled) != 0; }
uint8_t Dm_ambient_lockout_on(Line_record* l) { return v(l, hvdm_amb_lockout_enable) != 0 && Dm_damper_enabled(l); }
uint8_t Dm_scheds_cover_row(Line_record* l) { return Dm_damper_enabled(l) && v(l, hvdm_num_of_scheds) >= l->over; }
uint8_t Dm_sched_10_covers_row(Line_record* l) {
  return Dm_scheds_cover_row(l) && v_last(l, hvdm_sched_type, l->over) == 10;
}
uint8_t Dm_sched_11_covers_row(Line_record* l) {
  return Dm_scheds_cover_row(l) && v_last(l, hvdm_sched_type, l->over) == 11;
}
uint8_t Rtc_target_adjust_set(Line_record* l) { return v(l, rtc_target_adjust_enable) != 0; }
// Control method 3 passes by itself; under another method the override has to be set.
// Dm_position_lines_on and Co2_override_line_on rest on this test.
uint8_t Dm_controlled_by_line_on(Line_record* l) {
  return Dm_damper_enabled(l) && (dm_method(l) == 3 || v(l, hvdm_co2_override) != 0);
}
uint8_t Co2_override_line_on(Line_record* l) { return Dm_controlled_by_line_on(l); }
uint8_t Rtc_humidity_adjust_set(Line_record* l) { return v(l, rtc_adjust_on_humidity) != 0; }
uint8_t Dm_method_is_1(Line_record* l) { return Dm_damper_enabled(l) && dm_method(l) == 1; }
uint8_t Dm_co2_override_clear(Line_record* l) { return v(l, hvdm_co2_override) == 0; }
uint8_t Dm_co2_override_set(Line_record* l) { return v(l, hvdm_co2_override) != 0; }
uint8_t Dm_night_mode_line_on(Line_record* l) { return Dm_damper_enabled(l) && aux_stages(l) < 3; }
uint8_t Dm_sched_count_line_on(Line_record* l) {
  // Method 1 already implies an enabled damper, so the negated night mode test comes down to the
  // stage count: 3 or more auxiliary stages pass, 2 do not.
  return Dm_method_is_1(l) && Dm_co2_override_clear(l) && !Dm_night_mode_line_on(l);
}
// The lockout bits of an enabled damper (low byte), 0 otherwise.
static uint8_t Dm_lockout_bits(Line_record* l) {
  // One parameter holds several lockouts as bits. A value of 5 has bits 1 and 4 set, which turns
  // on Dm_econ_lockout_on and Dm_dewpoint_lockout_on; Dm_ambient_lockout_on passes on any non-zero
  // value.
  return Dm_damper_enabled(l) ? uint8_t(v(l, hvdm_amb_lockout_enable) & 0xFF) : 0;
}
uint8_t Dm_econ_lockout_on(Line_record* l) { return (Dm_lockout_bits(l) & 1) != 0; }
uint8_t Dm_humidity_lockout_on(Line_record* l) { return (Dm_lockout_bits(l) & 2) != 0; }
uint8_t Dm_dewpoint_lockout_on(Line_record* l) { return (Dm_lockout_bits(l) & 4) != 0; }
uint8_t Dm_co2_temp_lockout_on(Line_record* l) { return (Dm_lockout_bits(l) & 8) != 0; }
// Passes with up to 2 cooling stages; a third stage hides the line.
uint8_t Dm_cool3_co2_line_on(Line_record* l) { return Dm_co2_override_set(l) && cool_stages(l) < 3; }
uint8_t Dm_delays_line_on(Line_record* l) { return Hv_method_is_2(l) && Dm_damper_enabled(l); }
uint8_t Dm_position_lines_on(Line_record* l) {
  return Dm_controlled_by_line_on(l) && v(l, rtc_damper_ctrl_by) == 1;
}
// Method 3 is left out because it already passes Dm_controlled_by_line_on without the override.
uint8_t Dm_co2_override_line_on(Line_record* l) { return Dm_damper_enabled(l) && dm_method(l) != 3; }
uint8_t Dm_use_night_mode_set(Line_record* l) { return v(l, rtc_dmpr_use_night_mode) != 0; }
uint8_t Dm_night_mode_temp_on(Line_record* l) {
  return Dm_use_night_mode_set(l) && v(l, rtc_dmpr_night_mode_temp_ovrd) != 0;
}
// Method 1 is left out here, so under that method the schedule rows come from
// Dm_sched_count_alt_on, which accepts it outright.
uint8_t Dm_night_mode_sched_on(Line_record* l) { return !Dm_method_is_1(l) && Dm_use_night_mode_set(l); }
// The economizer is control method 2 of an enabled damper. Its own method then picks one row: 1
// for enthalpy, 0 for humidity, and no row for other values.
uint8_t Dm_econ_on(Line_record* l) { return Dm_damper_enabled(l) && dm_method(l) == 2; }
uint8_t Dm_econ_enthalpy_on(Line_record* l) { return Dm_econ_on(l) && v(l, hvdm_econ_cntl_mthd) == 1; }
uint8_t Dm_econ_humidity_on(Line_record* l) { return Dm_econ_on(l) && v(l, hvdm_econ_cntl_mthd) == 0; }
uint8_t Dm_sched_count_alt_on(Line_record* l) { return Dm_method_is_1(l) || v(l, rtc_dmpr_night_mode_sched) == 0; }
uint8_t Rtc_scheds_cover_row(Line_record* l) { return v(l, rtc_num_of_scheds) >= l->over; }
// Checks both the type and the count, so a schedule still stored beyond the present count stays
// hidden: with 2 schedules, a type 10 entry in row 3 does not show.
uint8_t Rtc_sched_10_covers_row(Line_record* l) {
  return v_last(l, rtc_sched_type, l->over) == 10 && Rtc_scheds_cover_row(l);
}
uint8_t Rtc_sched_11_covers_row(Line_record* l) {
  return v_last(l, rtc_sched_type, l->over) == 11 && Rtc_scheds_cover_row(l);
}
