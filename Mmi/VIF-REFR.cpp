// Conditions of the refrigeration screens: compressor and oil options of a suction group,
// desuperheat and two-stage control, anti-sweat and defrost options of a circuit, and the
// condenser's style, control sensor, control method, fans, inverter, split valves and
// evaporative-condenser options. Each reads the context's rack, suction group or circuit.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// Cut-in/cut-out fan control of a condenser (also read by the condenser page functions).
uint8_t Ctrl_method_cutin_cutout() {
  // Method 1 is cut-in/cut-out and method 2 is the target method. A water-cooled condenser is not
  // excluded here, unlike in Ctrl_method_target.
  return Condenser_not_none() && Db_getval(rfcd_cntl_mthd, DIMLIST, cur_dim) == 1;
}

// The condenser controls to its saturated condensing temperature or to the average.
uint8_t Cond_ctrl_sens_sat_cond_or_avg() {
  // Water cooling gives 0 whatever sensor is stored. Tests below that negate this function
  // therefore come out true for a water-cooled condenser, and rely on their other conditions to
  // narrow the answer.
  if (Condenser_water_cooled()) return 0;
  int s = Db_getval(rfcd_cntl_sensor_type, DIMLIST, cur_dim);
  return s == 2 || s == 3;
}
uint8_t Split_condenser() { return Condenser_not_none() && Db_getval(rfcd_air_split_valve_enabl, DIMLIST, cur_dim) != 0; }

uint8_t Low_stage() {
  // With single-stage control there is no low group to tell apart, so each group passes.
  if (!Two_stage_control()) return 1;
  int rk = cur_dim[DK_RK];
  int first = Db_getval(refr_sctn_grp_index, rk, 1);
  // Finds the low group among the first two slots of the rack: slot 1 if its group is flagged low,
  // otherwise slot 2. The check for at least 1 keeps an empty slot from being used as a group
  // number.
  int low = first >= 1 && Db_getval(rfsg_low_side, first) ? first : Db_getval(refr_sctn_grp_index, rk, 2);
  // The answer is 1 for a group that is not the low one. With group 3 in slot 1 unflagged and
  // group 4 in slot 2, low becomes 4, so group 3 answers 1 and group 4 answers 0.
  return cur_dim[DK_SG] != low;
}

namespace {

using mmi_field::V;
using mmi_field::Field_o;
using mmi_field::Screen_code;
using mmi_field::Stop_paging;
}  // namespace

// Read by name by the plant, circuit and getter functions of other files.
uint8_t Suction_inverter_ctrl() { return V(rfcp_inv_cntl_type) != 0; }
uint8_t Suction_inverter_ctrl_this_SG() {
  int sg = cur_dim[DK_SG];
  int n = V(rfcp_num_of_comp);
  // Any compressor with a drive, whatever its number, settles the answer for the group. A group
  // without compressors skips the loop and answers 0.
  for (int c = 1; c <= n; ++c)
    if (Db_getval(rfcp_inv_cntl_type, sg, c)) return 1;
  return 0;
}
uint8_t Suction_inverter_ctrl_not_this_SG() { return !Suction_inverter_ctrl_this_SG(); }
uint8_t Suction_oil_mon() { return V(rfcp_oil_mntr_enabl) != 0; }
// The oil input code is 0 for an analog sensor, 1 for a digital input and 2 for an oil module. It
// has a meaning only while oil monitoring is enabled, so each of these tests checks that first.
uint8_t Suction_analog_oil_mon() { return Suction_oil_mon() && V(rfcp_oil_mntr_digi_inp_enabl) == 0; }
uint8_t Monitor_discharge_temp() { return V(rfcp_mntr_indv_dsch_temp) != 0; }
uint8_t Night_setback() { return V(rfsg_night_setbk_enabl) != 0; }
uint8_t Oil_control() { return Suction_oil_mon(); }
uint8_t Oil_Copeland() { return Suction_oil_mon() && V(rfcp_oil_mntr_digi_inp_enabl) == 2; }
uint8_t Oil_separator_heater_ctrl() { return uint8_t(V(rfcp_oil_htr_cntl_enabl)); }
uint8_t Discharge_pressure_safety() { return uint8_t(V(rfcp_dsch_psi_sfty_enabl)); }
uint8_t Number_of_compressors() { return Field_o() <= V(rfcp_num_of_comp); }
uint8_t Lockout_comp_on_oil_fail() { return V(rfcp_lockout_on_oil_fail_enabl) != 0; }
uint8_t Two_stage_control() { return V(refr_two_stage_cntl_enabl) != 0; }
uint8_t Is_this_low_side() { return uint8_t(V(rfsg_low_side)); }
uint8_t Antisweat_control_enabled() {
  // Circuit type 0 keeps the anti-sweat option among its own settings; any other type takes it
  // from the case controller's parameters. Reading the wrong one would show a setting that the
  // circuit does not use.
  return uint8_t(V(rfct_type) == 0 ? V(rfct_antisweat_enable) : V(rf16_antisw_cntl));
}
uint8_t ChkIfEeprCtrl() { return V(rfct_temp_cntl_enabl) == 2; }
// Termination type 0 ends defrost on time, 1 on case temperature and 2 on defrost temperature, so
// any non-zero value means that time is not the criterion.
uint8_t Stop_def_on_time_no() { return V(rf16_defr_terminate_type) != 0; }
uint8_t Defrost_ctrl() { return uint8_t(V(rf16_defr_cntl)); }
uint8_t Defrost_ctrl_with_case_temp() { return V(rf16_defr_terminate_type) == 1; }
// As a plain opposite, this holds for termination on time as well as on defrost temperature.
uint8_t Defrost_ctrl_with_NO_case_temp() { return !Defrost_ctrl_with_case_temp(); }
uint8_t Cond_ctrl_sens_disch_psi() {
  int s = V(rfcd_cntl_sensor_type);
  return s == 4 || s == 1;
}
uint8_t Dump_valve() { return uint8_t(V(rfcd_evap_dump_vlv_enabl)); }

namespace {
// This function and the pump test below are listed in the table under a text name without the _on
// ending, so a search for the listed name does not find the function.
uint8_t Oil_fan_control_on() { return uint8_t(V(rfcp_oil_fan_cntl_enabl)); }
uint8_t Oil_pump_control_on() { return uint8_t(V(rfcp_oil_pump_cntl_enabl)); }

// ---- Suction groups and compressors ------------------------------------------------------------
uint8_t Suction_inverter_ctrl_fault() { return V(rfcp_inv_cntl_type) != 0 && V(rfcp_inv_bypass_stat) == 1; }
uint8_t Suction_digital_oil_mon() { return Suction_oil_mon() && V(rfcp_oil_mntr_digi_inp_enabl) == 1; }
uint8_t Monitor_suction_temp() { return V(rfsg_mntr_sctn_temp_enabl) != 0; }
uint8_t Reciprocating_compressor() { return V(rfcp_type) == 0; }
uint8_t Screw_compressor() { return V(rfcp_type) == 1; }
uint8_t Screw_compressor_on_rack() {
  int rk = cur_dim[DK_RK];
  int n = Db_getval(refr_num_of_sctn_grps_per_rack, rk);
  for (int i = 1; i <= n; ++i) {
    int sg = Db_getval(refr_sctn_grp_index, rk, i);
    // Empty slots give a number below 1 and are passed over before the group is used as an index.
    // The first screw compressor found returns at once, without going through Stop_paging.
    if (sg >= 1 && Db_getval(rfcp_type, sg) == 1) return 1;
  }
  return Stop_paging(0);
}
uint8_t Screw_oil_control() {
  return V(rfcp_oil_pump_cntl_enabl) || V(rfcp_oil_fan_cntl_enabl) || V(rfcp_oil_htr_cntl_enabl);
}
uint8_t Inverter_control() { return V(rfcp_inv_cntl_type) != 0; }
uint8_t Oil_but_not_Copeland() { return Suction_oil_mon() && V(rfcp_oil_mntr_digi_inp_enabl) != 2; }
// The adaptive suction of a group is its floating suction: on while a float source is chosen.
// (The parameter number this condition was once given is no parameter of the dictionary.)
uint8_t Adaptive_suction_control() { return V(rfsg_float_on_type) != 0; }
uint8_t Disch_press_safety_not_low_stage() { return V(rfcp_dsch_psi_sfty_enabl) && Low_stage(); }
uint8_t Number_of_unloaders() { return Field_o() <= V(rfcp_num_of_unld); }
uint8_t Have_compressors() { return V(rfcp_num_of_comp) > 0; }
// This list has a fixed five racks a page and an index from 0, so row 3 at index 1 is rack 8. It
// does not follow flds_per_page as the single-compressor list below does.
uint8_t Number_of_racks() { return Stop_paging(Get_page_index() * 5 + Field_o() <= Db_getval(refr_num_of_racks)); }
// The limit is twelve racks: with 11 configured another can be added, with 12 it cannot.
uint8_t Less_than_max_racks() { return Db_getval(refr_num_of_racks) < 12; }
uint8_t Number_of_suction_groups_in_rack() { return Field_o() <= V(refr_num_of_sctn_grps_per_rack); }
// The same field number is held against both counts. Number_of_circuits can clear the page-down
// target on SCN_01_1200, and that happens only for fields within the number of suction groups.
uint8_t Number_of_scn_grps_in_rack_n_cases() { return Number_of_suction_groups_in_rack() && Number_of_circuits(); }
uint8_t Number_of_single_comps() {
  return Stop_paging((page_num - 1) * flds_per_page + Field_o() <= Db_getval(refr_num_of_racks));
}
uint8_t Surge_control() { return uint8_t(V(rfsu_cntl_enabl)); }
uint8_t Dropleg_target_needed() { return Target_needed() && V(rfcd_cntl_sensor_type) == 0; }
// Target_needed has already ruled out sensor codes 2 and 3, so a non-zero code here can only mean
// a discharge pressure sensor such as 1 or 4, and the two target lines never show together.
uint8_t Discharge_target_needed() { return Target_needed() && V(rfcd_cntl_sensor_type) != 0; }
// The flags are joined bit by bit, so both must have the same bit set: 1 and 1 give 1, but 2 and 1
// would give 0. This relies on both parameters being stored as 0 or 1.
uint8_t Digi_Night_setback() { return uint8_t(V(rfsg_night_setbk_enabl) & V(rfsg_night_setbk_digi_enabl)); }
uint8_t Two_stage_control_disabled() { return V(refr_two_stage_cntl_enabl) == 0; }
uint8_t Monitor_desuperheat_temp() { return V(rfsg_monitor_despht_temp) != 0; }
uint8_t Despht_control_on() { return V(rfsg_control_despht) != 0; }
uint8_t Desuperheat_control_disabled() { return V(rfsg_control_despht) == 0; }
uint8_t Desuperheat_control_or_monitor() { return V(rfsg_control_despht) || V(rfsg_monitor_despht_temp); }
uint8_t Is_this_low_side_and_suct_temp() { return uint8_t(V(rfsg_low_side) & V(rfsg_mntr_sctn_temp_enabl)); }

// ---- Circuits ---------------------------------------------------------------------------------
uint8_t Antisweat_analog_control_enabled() { return Antisweat_control_enabled() && V(rfct_antisweat_digi_anlg) != 0; }
uint8_t Antisweat_digital_control_enabled() { return Antisweat_control_enabled() && V(rfct_antisweat_digi_anlg) == 0; }
uint8_t ChkIfNotEeprCtrl() { return !ChkIfEeprCtrl(); }
uint8_t ChkIfEeprCtrlAndDefr() { return ChkIfEeprCtrl() && Defrost_type(); }
uint8_t EeprCtrlAndBackDoor() { return ChkIfEeprCtrl() && back_door_open; }
uint8_t Dual_temp_ctrl() { return uint8_t(V(rfct_dual_temp_enable)); }
uint8_t Dual_Term_type_not_on_off_input() {
  // The termination question comes up only with defrost and dual temperature both in use, so
  // without either the line stays hidden whatever termination type is stored.
  if (!Defrost_type() || !Dual_temp_ctrl()) return 0;
  int term = V(rfct_defr_term_type);
  // Types 2 and 3 are the on/off inputs, which have no temperature to enter for a second setting.
  return term != 2 && term != 3;
}
uint8_t Intelligent_def_ctrl() { return V(rf16_defr_intel_cntl) && Defrost_ctrl(); }
uint8_t Defrost_ctrl_but_NO_temp_ctrl() { return V(rfct_defr_type) != 0 && V(rfct_temp_cntl_enabl) == 0; }
uint8_t Defrost_ctrl_on_VQC161() { return V(rf16_defr_cntl) && Case_controller_161(); }
uint8_t Defrost_ctrl_with_time() { return V(rf16_defr_terminate_type) == 0; }
uint8_t Defrost_ctrl_with_NO_time() { return V(rf16_defr_terminate_type) != 0; }
uint8_t Defrost_none_or_not_term_defr_164() {
  // Holds only for the 164 controller. With defrost control on and termination type 2 it answers
  // 0; switching defrost off makes it 1 again, even with type 2 still stored.
  return Case_controller_164() && (!Defrost_ctrl() || V(rf16_defr_terminate_type) != 2);
}
// With 4 rows a page, row 3 at page index 1 is schedule 7, shown when at least seven are
// configured.
uint8_t Number_of_shutdown_scheds() { return Get_page_index() * flds_per_page + Field_o() <= V(rfct_shut_num_of_scheds); }
uint8_t Need_intelligent_def() { return V(rf16_defr_terminate_type) != 0 && Is_VQV(); }
uint8_t Defrost_ctrl_with_defrost_temp() { return V(rf16_defr_terminate_type) == 2 || V(rf16_show_product_temp); }

// ---- Condensers and exhaust fans ----------------------------------------------------------------

uint8_t Condenser_inverter_ctrl() {
  // The same condition serves two kinds of fans: on SCN_01_1301 it reads the separate rffn fans,
  // elsewhere the condenser's. The drive type itself is returned, so a networked drive answers 2
  // and not 1.
  return uint8_t(Screen_code() == SCN_01_1301 ? V(rffn_inv_cntl_type) : V(rfcd_inv_cntl_type));
}
uint8_t Condenser_inverter_ctrl_fault() {
  if (Screen_code() == SCN_01_1301) return V(rffn_inv_cntl_type) != 0 && V(rffn_inv_bypass_stat) == 1;
  if (V(rfcd_inv_cntl_type) == 0) return 0;
  // With clear method 0, drive status 5 hides the fault even while the bypass state is still 1, so
  // this line has to come before the bypass check. With any other clear method the bypass state
  // alone decides.
  if (V(rfcd_bypass_clear_method) == 0 && V(rfcd_inv_status) == 5) return 0;
  return V(rfcd_inv_bypass_stat) == 1;
}
uint8_t Cond_ctrl_sens_drop_temp() { return V(rfcd_cntl_sensor_type) == 0; }
// Covers sensor codes 0, 1 and 4. The remaining known codes, 2 and 3, are those of
// Cond_ctrl_sens_sat_cond_or_avg.
uint8_t Cond_ctrl_psi_or_dropleg() { return Cond_ctrl_sens_disch_psi() || Cond_ctrl_sens_drop_temp(); }
uint8_t Cond_show_fan_CI_CO() { return V(rfcd_fan_style) == 2 && Cond_ctrl_psi_or_dropleg(); }
// Being the plain opposite, this holds for single-speed fans with any sensor and for two-speed
// fans on the saturated or average temperature.
uint8_t Cond_show_fan_sngl_target() { return !Cond_show_fan_CI_CO(); }
uint8_t Ctrl_sens_sat_cond_and_not_1stFan() { return Cond_ctrl_sens_sat_cond() && !First_stage_fan_on(); }
uint8_t Split_and_not_Vozovidiraz() { return Split_condenser() && Not_Vozovidiraz(); }
uint8_t Split_condenser_1_valve() { return Condenser_not_none() && Split_condenser() && V(rfcd_split_method) == 0; }
uint8_t Split_condenser_multivalve() { return Condenser_not_none() && Split_condenser() && V(rfcd_split_method) != 0; }
uint8_t Split_valve_via_override() {
  // The split method is one less than the number of valves: method 2 shows rows 1 to 3. Method 0,
  // the single valve, was already turned away by Split_condenser_multivalve.
  return Split_condenser_multivalve() && Field_o() <= V(rfcd_split_method) + 1;
}
uint8_t Number_of_condensers() {
  unsigned screen = Screen_code();
  int o = Field_o();
  // On the HVAC screens the rows are fans but the stored number counts condensers, so the number
  // cannot be compared with the row directly.
  if (screen == SCN_02_0703 || screen == SCN_02_0704) {
    // Six fans for one condenser, eight for two; no count set shows no row.
    int count = V(hvac_num_cond_fans);
    return (count == 1 && o <= 6) || (count == 2 && o <= 8);
  }
  // These screens list the separate rffn fans. SCN_01_0312 is shared, and only SCN_01_1308 in the
  // history tells that it was opened for them; otherwise it falls through to the condenser's own
  // fans.
  if (screen == SCN_01_1301 || screen == SCN_01_1302 ||
      (screen == SCN_01_0312 && Get_screen_in_history(SCN_01_1308)))
    return o <= V(rffn_num_of_fans);
  int fans = V(rfcd_num_of_fans);
  // Paired fans share one row, so eight fans give four rows. The division drops a remainder: seven
  // paired fans give three.
  if (V(rfcd_air_paired_fans)) fans /= 2;
  return o <= fans;
}
uint8_t Number_of_cond_fans() { return !Condenser_water_cooled() && Field_o() <= V(rfcd_num_of_fans); }
uint8_t Auto_rotate_fans_ok() {
  int fans = V(rfcd_num_of_fans);
  // Rotation needs at least two units to swap between. A pair counts as one unit, so paired fans
  // need four where single fans need two.
  return V(rfcd_air_paired_fans) ? fans >= 4 : fans >= 2;
}
// Surge control is enough by itself, with or without a condenser; the condenser's own monitoring
// option counts only if there is one.
uint8_t Monitor_dropleg_temp() { return Surge_control() || (Condenser_not_none() && V(rfcd_mntr_dleg_temp_sp)); }
uint8_t Fan_inverter_ctrl() {
  if (Screen_code() == SCN_01_1303) return uint8_t(V(rffn_inv_cntl_type));
  // The drive is used only with target control, so under another method a stored drive type
  // answers 0. Otherwise the type itself is returned. Air_fan_inverter_ctrl is the variant for
  // air-cooled condensers only.
  return Condenser_but_not_WC() && Ctrl_method_target() ? uint8_t(V(rfcd_inv_cntl_type)) : 0;
}
uint8_t Fan_not_inverter_ctrl() { return !Fan_inverter_ctrl(); }
// Three control forms are excluded so that only staged fans on a target remain: a drive,
// first-stage fan interlock and any method other than target.
uint8_t Fan_target_ctrl_not_inv() {
  return Condenser_but_not_WC() && Ctrl_method_target() && !First_stage_fan_on() && V(rfcd_inv_cntl_type) == 0;
}
uint8_t Ctrl_method_target_and_inverter() {
  return Condenser_not_none() && V(rfcd_cntl_mthd) == 2 && V(rfcd_inv_cntl_type) != 0;
}
uint8_t Louvre_control_enabled() { return uint8_t(V(rfcd_evap_louver_cntl_enabl)); }
uint8_t Dump_on_schedule() { return uint8_t(V(rfcd_evap_dump_vlv_sched_enabl)); }
uint8_t Fill_valve() { return uint8_t(V(rfcd_evap_fill_vlv_enabl)); }
uint8_t Sump_level_on_off_input() { return uint8_t(V(rfcd_evap_sump_lvl_type)); }
uint8_t Evaporative_dump_and_dump_on_sched() { return Condenser_evaporative() && Dump_valve() && Dump_on_schedule(); }
uint8_t Drop_leg_involved() {
  if (!Condenser_not_none()) return 0;
  // Any one use of the drop leg is enough: monitoring, control on sensor 0, or the first-stage fan
  // option. That option is read directly here, without the fan arrangement checks of
  // First_stage_fan_on.
  return Monitor_dropleg_temp() || V(rfcd_cntl_sensor_type) == 0 || V(rfcd_1st_stage_fan_enabl) == 1;
}
uint8_t Drop_leg_pressure() {
  int s = V(rfcd_cntl_sensor_type);
  return s == 4 || s == 2;
}
uint8_t Fan_status_OK() {
  return Condenser_not_none() && Ctrl_method_target() && V(rfcd_inv_cntl_type) != 0 && V(rfcd_inv_status) == 1;
}
// Not the opposite of Fan_status_OK: both need a drive under target control, so without one
// neither line is shown. With one, status 1 shows the first and any other status this one.
uint8_t Fan_status_not_OK() {
  return Condenser_not_none() && Ctrl_method_target() && V(rfcd_inv_cntl_type) != 0 && V(rfcd_inv_status) != 1;
}
uint8_t Evap_fan_2_speed() { return !Fan_inverter_ctrl() && Ctrl_method_cutin_cutout() && V(rfcd_fan_style) == 2; }
// Two-speed fans under cut-in/cut-out show either their own cut-in and cut-out values or
// differences, depending on the sensor. This takes the first case and Cond_show_2_speed_diff the
// second, so the two never hold together.
uint8_t Cond_show_2_speed_CICO() {
  return !Cond_ctrl_sens_sat_cond_or_avg() && Ctrl_method_cutin_cutout() && V(rfcd_fan_style) == 2;
}
uint8_t Cond_show_2_speed_diff() {
  return Cond_ctrl_sens_sat_cond_or_avg() && Ctrl_method_cutin_cutout() && V(rfcd_fan_style) == 2;
}
// Covers both fan kinds: whenever it holds, exactly one of Cond_show_2_speed_CICO and
// Cond_show_CICO_not_2_speed holds too, decided by fan style 2.
uint8_t Cond_show_CICO() { return !Cond_ctrl_sens_sat_cond_or_avg() && Ctrl_method_cutin_cutout(); }
uint8_t Cond_show_CICO_not_2_speed() {
  return !Cond_ctrl_sens_sat_cond_or_avg() && Ctrl_method_cutin_cutout() && V(rfcd_fan_style) != 2;
}

// Ties condition codes to functions. MMI_ROW takes the function alone, while Code_row also gives
// the text name and is used for the three functions whose own name differs from the listed one.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4665, Antisweat_control_enabled), MMI_ROW(4666, Antisweat_analog_control_enabled),
    MMI_ROW(4667, Antisweat_digital_control_enabled), MMI_ROW(4668, Condenser_inverter_ctrl),
    MMI_ROW(4669, Condenser_inverter_ctrl_fault), MMI_ROW(4670, ChkIfEeprCtrl), MMI_ROW(4671, ChkIfNotEeprCtrl),
    MMI_ROW(4672, ChkIfEeprCtrlAndDefr), MMI_ROW(4673, EeprCtrlAndBackDoor), MMI_ROW(4675, Dual_temp_ctrl),
    MMI_ROW(4676, Dual_Term_type_not_on_off_input), MMI_ROW(4677, Suction_inverter_ctrl),
    MMI_ROW(4678, Suction_inverter_ctrl_fault), MMI_ROW(4679, Suction_inverter_ctrl_this_SG),
    MMI_ROW(4680, Suction_inverter_ctrl_not_this_SG), MMI_ROW(4681, Suction_analog_oil_mon),
    MMI_ROW(4682, Suction_digital_oil_mon), MMI_ROW(4683, Suction_oil_mon), MMI_ROW(4684, Monitor_discharge_temp),
    MMI_ROW(4685, Monitor_suction_temp), MMI_ROW(4686, Cond_ctrl_psi_or_dropleg), MMI_ROW(4688, Cond_ctrl_sens_disch_psi),
    MMI_ROW(4689, Cond_ctrl_sens_drop_temp), MMI_ROW(4690, Cond_ctrl_sens_sat_cond_or_avg),
    MMI_ROW(4691, Cond_show_fan_CI_CO), MMI_ROW(4692, Cond_show_fan_sngl_target),
    MMI_ROW(4693, Ctrl_sens_sat_cond_and_not_1stFan), MMI_ROW(4694, Night_setback),
    MMI_ROW(4711, Reciprocating_compressor), MMI_ROW(4712, Screw_compressor), MMI_ROW(4713, Screw_compressor_on_rack),
    MMI_ROW(4714, Screw_oil_control), MMI_ROW(4715, Inverter_control), MMI_ROW(4716, Oil_control),
    MMI_ROW(4717, Oil_Copeland), MMI_ROW(4718, Oil_but_not_Copeland), Code_row(4719, Oil_fan_control_on, "Oil_fan_control"),
    Code_row(4720, Oil_pump_control_on, "Oil_pump_control"), MMI_ROW(4721, Oil_separator_heater_ctrl), MMI_ROW(4722, Adaptive_suction_control),
    MMI_ROW(4723, Discharge_pressure_safety), MMI_ROW(4724, Disch_press_safety_not_low_stage),
    MMI_ROW(4725, Number_of_unloaders), MMI_ROW(4726, Have_compressors), MMI_ROW(4727, Number_of_compressors),
    MMI_ROW(4728, Number_of_racks), MMI_ROW(4729, Less_than_max_racks), MMI_ROW(4730, Number_of_suction_groups_in_rack),
    MMI_ROW(4731, Number_of_scn_grps_in_rack_n_cases), MMI_ROW(4732, Lockout_comp_on_oil_fail),
    MMI_ROW(4733, Stop_def_on_time_no), MMI_ROW(4734, Intelligent_def_ctrl), MMI_ROW(4735, Defrost_ctrl),
    MMI_ROW(4736, Defrost_ctrl_but_NO_temp_ctrl), MMI_ROW(4737, Defrost_ctrl_on_VQC161),
    MMI_ROW(4738, Defrost_ctrl_with_case_temp), MMI_ROW(4739, Defrost_ctrl_with_NO_case_temp),
    MMI_ROW(4740, Defrost_ctrl_with_time), MMI_ROW(4741, Defrost_ctrl_with_NO_time),
    MMI_ROW(4742, Defrost_none_or_not_term_defr_164), MMI_ROW(4743, Split_condenser),
    MMI_ROW(4744, Split_and_not_Vozovidiraz), MMI_ROW(4745, Split_condenser_1_valve),
    MMI_ROW(4746, Split_condenser_multivalve), MMI_ROW(4747, Split_valve_via_override),
    MMI_ROW(4748, Number_of_condensers), MMI_ROW(4749, Number_of_cond_fans), MMI_ROW(4750, Auto_rotate_fans_ok),
    MMI_ROW(4751, Monitor_dropleg_temp), MMI_ROW(4752, Fan_inverter_ctrl), MMI_ROW(4753, Fan_not_inverter_ctrl),
    MMI_ROW(4754, Fan_target_ctrl_not_inv), MMI_ROW(4755, Ctrl_method_cutin_cutout),
    MMI_ROW(4757, Ctrl_method_target_and_inverter), MMI_ROW(4758, Louvre_control_enabled), MMI_ROW(4759, Dump_valve),
    MMI_ROW(4760, Dump_on_schedule), MMI_ROW(4761, Fill_valve), MMI_ROW(4762, Sump_level_on_off_input),
    MMI_ROW(4765, Evaporative_dump_and_dump_on_sched), MMI_ROW(4767, Number_of_single_comps),
    MMI_ROW(4792, Surge_control), MMI_ROW(4819, Drop_leg_involved), MMI_ROW(4820, Drop_leg_pressure),
    MMI_ROW(4971, Dropleg_target_needed), MMI_ROW(4972, Discharge_target_needed), MMI_ROW(4989, Number_of_shutdown_scheds),
    MMI_ROW(4990, Digi_Night_setback), MMI_ROW(5017, Fan_status_OK), MMI_ROW(5018, Fan_status_not_OK),
    MMI_ROW(5037, Two_stage_control_disabled), MMI_ROW(5038, Two_stage_control), MMI_ROW(5039, Low_stage),
    MMI_ROW(5040, Monitor_desuperheat_temp), Code_row(5041, Despht_control_on, "Desuperheat_control"),
    MMI_ROW(5042, Desuperheat_control_disabled), MMI_ROW(5043, Desuperheat_control_or_monitor),
    MMI_ROW(5044, Is_this_low_side), MMI_ROW(5045, Is_this_low_side_and_suct_temp), MMI_ROW(5371, Need_intelligent_def),
    MMI_ROW(5372, Defrost_ctrl_with_defrost_temp), MMI_ROW(5573, Evap_fan_2_speed), MMI_ROW(5583, Cond_show_2_speed_CICO),
    MMI_ROW(5584, Cond_show_2_speed_diff), MMI_ROW(5586, Cond_show_CICO), MMI_ROW(5587, Cond_show_CICO_not_2_speed),
};
}  // namespace

// The length follows from the array, so rows can be added or removed above without touching this
// line.
const Mmi_code_rows Vif_refr_rows = {rows, sizeof rows / sizeof rows[0]};
