// Conditions of the circuit and case screens: circuit lists and evaporator lists, temperature
// control, defrost and its termination, the options of the networked case controllers (valve,
// sensors, defrost, fans, lights) and of the controller being set up, door controllers, alarm
// lists of door controllers, leak detection, case lights, monitoring inputs, and the compressor
// step patterns and suction-group options of the same screens.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::V;
using mmi_field::Field_o;
// Reads as row 0 when no field is current, so the pattern arithmetic below can run without a null
// dereference.
int Field_row() { return global_v_fld ? global_v_fld->r : 0; }
using mmi_field::Screen_code;
using mmi_field::Next_page;
using mmi_field::Stop_paging;
}  // namespace

// Looks only at the method number. Temp_control_method_target tests the same value 2 but also
// wants a VQV valve, so the two may differ for one circuit.
uint8_t Show_reaction() { return V(rf16_temp_cntl_mthd) == 2; }
// Limits only KRZ valves; with any other valve the result is 1. A KRZ circuit with one discharge
// sensor and monitoring of B off gives 0, and either a second sensor or that monitoring turns it
// to 1.
uint8_t Display_second_sensor_data() {
  return !Is_KRZ() || V(rf16_disch_sensors) >= 2 || V(rf16_monitor_disc_b_enable) != 0;
}
// Same scheme as for the second sensor, except that the sensor count must be exactly 3 rather than
// at least 3.
uint8_t Display_third_sensor_data() {
  return !Is_KRZ() || V(rf16_disch_sensors) == 3 || V(rf16_monitor_disc_c_enable) != 0;
}
// Hands back the stored value cut to eight bits, not a strict 0 or 1, so callers should test it
// for nonzero. Show_auto_patterns is its exact opposite, and Pattern_count uses that to choose
// between the two pattern limits.
uint8_t Manual_patterns() { return uint8_t(V(refr_manual_patterns)); }
uint8_t Show_auto_patterns() { return !Manual_patterns(); }

namespace {
// ---- Circuits, evaporator lists, temperature control ---------------------------------------------
uint8_t Temp_control_method_target() { return V(rf16_temp_cntl_mthd) == 2 && Is_VQV(); }
// A solenoid qualifies whatever method number is stored, while a KRZ valve rules the method out
// even when the number is 1.
uint8_t Temp_control_method_cico() { return !Is_KRZ() && (V(rf16_temp_cntl_mthd) == 1 || Is_Solenoid()); }
// Circuits of type 0 are judged by their own enable setting. The other types are judged by the
// case controller's model, valve and method: a method of 2 without a VQV valve does not count by
// itself, and neither does method 0, unless the valve is a solenoid or a 164 with KRZ.
uint8_t Temp_control_method_not_none() {
  if (V(rfct_type) == 0) return V(rfct_temp_cntl_enabl) != 0;
  return (Case_controller_164() && Is_KRZ()) || Temp_control_method_target() || Temp_control_method_cico();
}
// An enable value of 2 still counts as temperature control in Temp_control_method_not_none but has
// no range, so it is taken out here.
uint8_t Need_temp_control_range() { return Temp_control_method_not_none() && V(rfct_temp_cntl_enabl) != 2; }
// Fields count from 1 and bdpt_list from 0, hence the minus 1: with a page index of 0, field 3
// reads entry 2. The first test drops fields past the end of the list, and the bounds on row keep
// the array access within entries 0 to 254.
uint8_t First_case_on_circuit() {
  if ((page_num - 1) * flds_per_page + Field_o() > bdpt_list_len) return 0;
  int row = Get_page_index() * flds_per_page + Field_o() - 1;
  return row >= 0 && row < 255 && bdpt_list[row].status == 1;
}
// Fields count from 0 here and a page is taken as ten entries, whatever flds_per_page says. Page
// index 2 and field 4 give entry 24, which shows once evap_num is at least 25.
uint8_t Number_of_evaporators() { return Get_page_index() * 10 + Field_o() < evap_num; }
// Besides answering for its field, this clears Next_page on the drive screen as soon as the
// current page reaches the last drive. With 8 drives and 8 fields per page, page 1 gives 8 > 7, so
// a page that is exactly full does not lead to an empty one. It never sets the flag again.
uint8_t Number_of_pack_drives() {
  int count = V(rfct_num_of_drives);
  if (Screen_code() == SCN_01_1200 && page_num * flds_per_page > count - 1) Next_page() = 0;
  return (page_num - 1) * flds_per_page + Field_o() <= count;
}
// There is no page offset, so a given field number gets the same answer on whatever page it
// stands.
uint8_t Circuits_in_suction_group() { return Field_o() <= V(rfct_num_of_circuits); }
uint8_t Temperature_control() { return uint8_t(V(rfct_temp_cntl_enabl)); }
uint8_t Temperature_control_multi_sensor() {
  return V(rfct_temp_cntl_enabl) != 0 && V(rfct_num_of_sensors_per_circ) > 1;
}
// Together with Temp_control_method_EEPR this splits the circuits that have a control method in
// two. With no method, both give 0.
uint8_t Temp_control_method_not_EEPR() { return Temp_control_method_not_none() && !ChkIfEeprCtrl(); }
uint8_t Temp_control_method_EEPR() { return Temp_control_method_not_none() && ChkIfEeprCtrl(); }
// Compares the phrase the number stands for, not the number itself, so the test still holds if the
// entry moves within the fixture list.
uint8_t Fixture_name_is_user_defined() {
  return Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, V(rfct_fixture_name_num)) == FPH_User_Def_;
}
uint8_t Have_evaps() { return V(rfct_num_of_circuits) > 0; }
// Takes the rack from the context and turns each position k on that rack into a group number
// through refr_sctn_grp_index. That number, not k, indexes the circuit counts. A rack without
// groups leaves the sum at 0.
uint8_t Have_evaps_on_rack() {
  int rk = cur_dim[DK_RK];
  int sum = 0;
  for (int k = 1, n = Db_getval(refr_num_of_sctn_grps_per_rack, rk); k <= n; ++k)
    sum += Db_getval(rfct_num_of_circuits, Db_getval(refr_sctn_grp_index, rk, k));
  return sum != 0;
}

// ---- Circuit defrost ----------------------------------------------------------------------------
int Term_type() { return V(rfct_defr_term_type); }
// Rejects types 0 and 2. The lower bound of 3 has no upper partner, so a type number added later
// passes without a change here.
uint8_t Defrost_air_elec_gas_or_time_off() {
  int t = V(rfct_defr_type);
  return t == 1 || t >= 3;
}
uint8_t Defrost_type_or_Box_door() { return Defrost_type() || Box_door_alarm_allowed(); }
uint8_t Hot_gas_defrost() { return V(rfct_defr_type) == 1; }
uint8_t Type_of_defrost_not_time_off() { return Defrost_type() && V(rfct_defr_type) != 2; }
// Leaves termination types 2 and 3 out; 0, 1, 4 and any higher number pass as long as
// Defrost_type() agrees.
uint8_t Termination_type_not_on_off_input() { return Defrost_type() && Term_type() != 2 && Term_type() != 3; }
// Holds for termination type 0 alone, as the next one holds for type 2 alone. Go by these numbers
// when choosing between the two.
uint8_t Defrost_not_SI_term() { return Defrost_type() && Term_type() == 0; }
uint8_t Defrost_not_OI_term() { return Defrost_type() && Term_type() == 2; }
// Tests the stored defrost type against 2 instead of asking Defrost_type() as its neighbours do,
// so the defrost type 0 passes too when the termination type is 0 or 2.
uint8_t Defrost_not_SI_or_OI_term() { return V(rfct_defr_type) != 2 && (Term_type() == 2 || Term_type() == 0); }
uint8_t Defrost_not_SI_or_gas_term() { return Defrost_type() && (Term_type() == 0 || Term_type() == 4); }
// Termination types 0, 2 and 4 pass; 1 and 3 do not. The multi variant below drops type 4 as well
// and wants more than one sensor on the circuit.
uint8_t Term_on_defrost_sensor_or_OI() {
  return Defrost_type() && (Term_type() == 0 || Term_type() == 2 || Term_type() == 4);
}
uint8_t Term_on_defrost_or_OI_multi() {
  return Defrost_type() && (Term_type() == 0 || Term_type() == 2) && V(rfct_num_of_sensors_per_circ) > 1;
}
uint8_t Term_on_hot_gas_return() { return Defrost_type() && Term_type() == 4; }
// Rules out types 3 and 4 and needs several sensors, since what it governs exists per case.
uint8_t Term_any_but_hot_gas() {
  return Defrost_type() && Term_type() != 3 && Term_type() != 4 && V(rfct_num_of_sensors_per_circ) > 1;
}
// Type 1 passes without further condition. The others left by Term_any_but_hot_gas, such as 0 and
// 2, also need the setting for one termination input per case.
uint8_t Term_any_but_hot_gas_need_multi() {
  return Term_any_but_hot_gas() && (Term_type() == 1 || V(rfct_term_input_each_case) != 0);
}
uint8_t Term_defrost_on_74case() { return Defrost_type() && Term_type() != 3; }
// Still defrosting only while the case's own termination output is off during a defrost.
uint8_t Defrost_Terminated() {
  // Without an output for each case there is nothing to read, so the case counts as terminated at
  // once.
  if (V(rfct_term_output_each_case) == 0) return 1;
  int s = V(rfct_algo_status);
  // Only algorithm states 3 and 4 count as a running defrost; in any other state the output is not
  // looked at.
  if (s != 3 && s != 4) return 1;
  // The value is looked up through rfct_defr_term with the whole context in cur_dim, so the
  // context must already name the circuit and case being shown.
  return Db_getval(digi_current_value, rfct_defr_term, DIMLIST, cur_dim) != 0;
}
uint8_t Defrost_Terminated_Not() { return !Defrost_Terminated(); }
// Fields count from 1: with 4 defrosts per day fields 1 to 4 show. Defrost type 0 hides them all,
// even if a number per day is still stored.
uint8_t Number_of_defrosts() { return V(rfct_defr_type) != 0 && Field_o() <= V(rfct_defr_num_per_day); }

// ---- Case controllers of a circuit --------------------------------------------------------------
uint8_t Hot_gas_defrost_16x() { return uint8_t(V(rf16_defr_hot_gas)); }
uint8_t Multiple_evaps_and_defrost() { return V(rf16_num_of_vqc161s_in_circ) > 1 && Defrost_ctrl(); }
uint8_t Temp_control_method_target_or_KRZ() { return Is_KRZ() || V(rf16_temp_cntl_mthd) == 2; }
uint8_t Temp_control_method_165_delta() { return V(rf16_temp_cntl_mthd) == 0; }
uint8_t Temp_control_method_165_out_temp() { return V(rf16_temp_cntl_mthd) == 1; }
uint8_t Mop_control() { return uint8_t(V(rf16_mop_cntl)); }
uint8_t Coordinated_def_and_def_ctrl() { return V(rf16_defr_coord_defr_sp) != 0 && Defrost_ctrl(); }
uint8_t Number_of_defrosts_and_def_ctrl() { return Defrost_ctrl() && V(rf16_defr_num_per_day_sp) >= Field_o(); }
uint8_t Dont_stop_def_on_time_and_def_ctrl() { return Defrost_ctrl() && V(rf16_defr_stop_on_temp_cntl) == 0; }
// Base of the drip-down and start-on-temperature conditions: changing it changes Drip_down_control
// and Start_fan_on_temp too.
uint8_t Fans_off_during_def_and_def_ctrl() {
  return Defrost_ctrl_with_NO_case_temp() && Defrost_ctrl() && V(rf16_defr_fans_on_during) == 0;
}
uint8_t Fan_delay_control() {
  return Defrost_ctrl_with_NO_case_temp() && Defrost_ctrl() && V(rf16_defr_fan_delay_cntl) != 0;
}
// Depends on the fans being off during defrost, which Drip_down_delay does not check; that one
// looks at the drip-down setting instead.
uint8_t Drip_down_control() { return Defrost_ctrl_with_NO_case_temp() && Fans_off_during_def_and_def_ctrl(); }
uint8_t Drip_down_delay() {
  return Defrost_ctrl_with_NO_case_temp() && Defrost_ctrl() && V(rf16_defr_dripdown_cntl) != 0;
}
// Field 3 shows on every page up to index 4, however many schedules there are. The others are
// numbered across pages: with 4 fields per page and 5 schedules, page index 1 shows field 1 (entry
// 5) but not field 2 (entry 6). The cast keeps only the low byte of the count.
uint8_t Num_161_lite_scheds() {
  int page = Get_page_index();
  return page <= 4 && (Field_o() == 3 || page * flds_per_page + Field_o() <= uint8_t(V(rf16_lite_num_of_scheds)));
}
// The two termination conditions share out the same choice by model and valve: a 164 with VQV or
// solenoid comes here, while a 164 with KRZ, or a 161 with VQV or solenoid, goes to the second.
uint8_t Use_defrost_termination1() { return Case_controller_164() && (Is_VQV() || Is_Solenoid()); }
uint8_t Use_defrost_termination2() {
  return (Case_controller_164() && Is_KRZ()) || (Case_controller_161() && (Is_VQV() || Is_Solenoid()));
}
uint8_t At_least_two_disch_sensors() { return Case_controller_164() && V(rf16_disch_sensors) > 1; }
// Temp_control_method_cico can hold on method 1 alone, so the valve is checked again to leave out
// circuits with neither a VQV nor a solenoid.
uint8_t Use_VQC_cico() { return Temp_control_method_cico() && (Is_VQV() || Is_Solenoid()); }
uint8_t Number_of_disch_sensors() { return Is_KRZ() && V(rf16_disch_sensors) >= Field_o(); }
// Decides the fan start by time; Start_fan_on_temp negates it, so the two never hold together.
// Both can be 0: with the delay on, start by time off and the fans running during defrost, neither
// shows.
uint8_t Start_fan_on_time() { return Fan_delay_control() && V(rf16_defr_strt_fan_ontime) != 0; }
uint8_t Start_fan_on_temp() {
  return Defrost_ctrl_with_NO_case_temp() && Fans_off_during_def_and_def_ctrl() && Fan_delay_control() &&
         !Start_fan_on_time();
}
// Passes any nonzero model number, not just 1, so a further model would be included.
uint8_t Case_controller_not_161() { return V(rf16_type) != 0; }
uint8_t Monitor_discharge_B() { return uint8_t(V(rf16_monitor_disc_b_enable)); }
uint8_t Monitor_discharge_C() { return uint8_t(V(rf16_monitor_disc_c_enable)); }
// Needs the stop on time to be switched off first; the stored case temperature choice has no
// effect while Stop_def_on_time_no() is 0.
uint8_t Terminate_on_case_temp() {
  return Defrost_ctrl() && Stop_def_on_time_no() && V(rf16_defr_stop_on_case_temp) != 0;
}
uint8_t Termination_options_164() { return Terminate_on_case_temp() && At_least_two_disch_sensors(); }
uint8_t KRZ_and_hot_gas() { return Is_KRZ() && Hot_gas_defrost_16x(); }
uint8_t Defrost_and_KRZ() { return Defrost_ctrl() && Is_KRZ(); }
uint8_t Show_range_pm() { return !Case_controller_164() && (V(rf16_temp_cntl_mthd) == 1 || Is_Solenoid()); }
// On a 164 the method number alone decides, so a solenoid with method 0 gives 0. On the other
// models the same solenoid gives 1.
uint8_t Show_target() {
  if (Case_controller_164()) return V(rf16_temp_cntl_mthd) != 0;
  return V(rf16_temp_cntl_mthd) > 0 || Is_Solenoid();
}
uint8_t Show_targets_partner() { return Show_reaction() || Show_range_pm(); }
// The model of the networked controller chosen in the context, by its record's group and circuit.
int32_t Selected_octl_model() {
  // The context holds a node, not a circuit. The two boot records of that node give the group and
  // circuit under which rf16_type is stored, so DK_OCTL must be set before this is called.
  int node = cur_dim[DK_OCTL];
  return Db_getval(rf16_type, Db_getval(boot_octl_dim1, BPINDEX, node), Db_getval(boot_octl_dim2, BPINDEX, node));
}
// Accepts every model except 1, the exact opposite of Have_hist_vqc164, so one of the two
// histories is offered for whatever model is stored.
uint8_t Have_hist_vqc161() { return Selected_octl_model() != 1; }
uint8_t Have_hist_vqc164() { return Selected_octl_model() == 1; }
uint8_t Term_sensor_is_defrost() { return V(rf16_defr_term_sensor) == 3; }
uint8_t Term_sensor_is_NOT_defrost() { return V(rf16_defr_term_sensor) != 3; }
// Any positive name type is non-standard, while Alt_sensor_names wants exactly 1. A type of 2
// therefore satisfies this one only.
uint8_t Non_std_sensor_names() { return V(rf16_sensor_name_type) > 0; }
uint8_t Alt_sensor_names() { return V(rf16_sensor_name_type) == 1; }
// The field number serves as the value to match: with a stored terminate type of 2, field 2 holds
// and its neighbours do not.
uint8_t Is_Term_sensor() { return Case_controller_164() && !Is_KRZ() && V(rf16_defr_terminate_type) == Field_o(); }
uint8_t VQC164_with_VQV_or_Sole() { return Case_controller_164() && (Is_VQV() || Is_Solenoid()); }
uint8_t Valve_VQV_or_Solenoid() { return Is_VQV() || Is_Solenoid(); }
uint8_t Termination_based() { return Defrost_ctrl_with_case_temp() && At_least_two_disch_sensors(); }

// ---- The case controller being set up -----------------------------------------------------------
uint8_t Number_of_161_defrosts() { return Field_o() <= uint8_t(V(wk16_def_sched)); }
// Mode 2 of an input pin is the box door and mode 1 the dual temperature input. A pin in another
// mode, 0 for instance, satisfies neither pair of conditions.
uint8_t Digital_input_1_box_door() { return V(wk16_input_pin_1_mode) == 2; }
uint8_t Digital_input_2_box_door() { return V(wk16_input_pin_2_mode) == 2; }
uint8_t Digital_input_1_dual_temp() { return V(wk16_input_pin_1_mode) == 1; }
uint8_t Digital_input_2_dual_temp() { return V(wk16_input_pin_2_mode) == 1; }
// Sensor o (0..3) of the controller: its manual flag.
int32_t Sensor_manual(int o) { return o >= 0 && o <= 3 ? V(wk16_s1_in_manual + o) : -1; }
// A flag of 1 counts as automatic and 0 as manual. Fields outside 0 to 3 get -1 from
// Sensor_manual, so they satisfy neither. The lookup adds the field number to wk16_s1_in_manual,
// so the identifiers of the four flags must stay consecutive.
uint8_t Is_sensor_in_auto() { return Sensor_manual(Field_o()) == 1; }
uint8_t Is_sensor_in_manual() { return Sensor_manual(Field_o()) == 0; }
uint8_t Is_defrost_sensor_in_auto() { return Term_sensor_is_defrost() && Sensor_manual(Field_o()) == 1; }
uint8_t Is_defrost_sensor_in_manual() { return Term_sensor_is_defrost() && Sensor_manual(Field_o()) == 0; }

// ---- Step patterns and suction groups -----------------------------------------------------------
int Pattern_count() { return Show_auto_patterns() ? V(rfcp_max_pattern) : V(rfcp_max_pattern2); }
// Pattern pages follow the compressors' pages: with 4 compressors the first is page 7. All step
// numbering below counts from here.
int First_pattern_page() { return V(rfcp_num_of_comp) + 3; }
// Two screen rows belong to one step and a page holds seven. On the first pattern page rows 7 and
// 8 both give (8 or 9) / 2 - 3 = 1, rows 19 and 20 give 7, and the next page starts at 8 on row 7.
// The integer division is what pairs the rows, so moving the fields on the screen means changing
// the constants too.
int Page_pattern_step() { return (page_num - First_pattern_page()) * 7 + (Field_row() + 1) / 2 - 3; }
uint8_t Number_of_steps() { return Page_pattern_step() <= Pattern_count(); }
// The strict comparison leaves out the last pattern, and the variant below takes it in again by
// subtracting 1. With 5 patterns this one holds for steps 1 to 4 and the other for 1 to 5.
uint8_t Number_of_compressors_and_steps() { return Number_of_compressors() && Page_pattern_step() < Pattern_count(); }
uint8_t Number_of_compressors_and_steps2() { return Number_of_compressors() && Page_pattern_step() - 1 < Pattern_count(); }
// The 8 is the first step of the following page counted from this one. On the first pattern page 7
// patterns still fit, and an eighth calls for another page. The answer goes through Stop_paging,
// so evaluating it bears on paging as well as on the field.
uint8_t More_steps() { return Stop_paging((page_num - First_pattern_page()) * 7 + 8 <= Pattern_count()); }
// A single-compressor group never holds here, so paging goes on and manual patterns are offered.
uint8_t Allow_manual_patterns() { return 1; }
// Fields count from 0 here: with 3 groups, fields 0, 1 and 2 show.
uint8_t Suction_group_count() { return Db_getval(refr_num_of_sctn_groups) > Field_o(); }
uint8_t Display_superheat() { return uint8_t(V(rfsg_superheat_display)); }
// One condition serves both rack and circuit screens, so the screen decides which override is
// read. A new rack screen has to be added to this list, or it will report the circuit's override
// instead of the rack's.
uint8_t Have_alarm_suspension() {
  unsigned screen = Screen_code();
  // The pointer is tested first so that Screen_code_of is not asked when no dialog is open. An
  // open dialog with the listed code counts as a rack screen whatever screen lies beneath it.
  bool rack = (dialog_screen && Screen_code_of(dialog_screen) == SCN_99_0101) || screen == SCN_01_0102 ||
              screen == SCN_01_0801 || screen == SCN_01_0802 || screen == SCN_01_0803 || screen == SCN_01_0901;
  return rack ? Db_getval(refr_rack_alarm_override, cur_dim[DK_RK]) > 0 : V(rfct_soft_alarm_override) > 0;
}
uint8_t Have_no_alarm_suspension() { return !Have_alarm_suspension(); }
// Read without a group number, so the choice between percentage and the other display is not made
// per group here.
uint8_t Show_capacity_as_percentage() { return uint8_t(Db_getval(rfsg_capacity_as_percentage)); }
uint8_t Show_capacity_as_percentage_not() { return Db_getval(rfsg_capacity_as_percentage) == 0; }
uint8_t Multi_suction_groups() { return Db_getval(refr_num_of_sctn_grps_per_rack, cur_dim[DK_RK]) > 1; }
uint8_t Pack_enabled() { return uint8_t(Db_getval(refr_pack_enable, cur_dim[DK_RK])); }
// A pack controller runs the suction group and its device description is loaded.
uint8_t Pack_configged() {
  // The generic file condition is evaluated only when the pack is enabled on the context's rack,
  // and it is reached by its condition code rather than by a direct call.
  return Pack_enabled() && Eval_cond_code(VIF_Valid_generic_file);
}
// With inverter control the neutral zone setting does not matter; without it, the counters show
// only while the neutral zone is off.
uint8_t Show_counters() { return V(refr_show_counters) != 0 && (Suction_inverter_ctrl() || V(rfsg_use_neutral_zone) == 0); }
// Both counts must be exactly 1: a single compressor in the group and a single group on the rack.
uint8_t Enable_min_cycle_time() {
  return V(rfcp_num_of_comp) == 1 && Db_getval(refr_num_of_sctn_grps_per_rack, cur_dim[DK_RK]) == 1;
}
uint8_t Total_cycle_time() { return uint8_t(V(rfsg_min_running_time_enabl)); }
uint8_t Is_Back_door_and_not_inverter() { return back_door_open && Suction_inverter_ctrl_not_this_SG(); }
uint8_t Is_Neutral_zone_and_not_inverter() { return V(rfsg_use_neutral_zone) != 0 && Suction_inverter_ctrl_not_this_SG(); }
// Allow_manual_patterns always yields 1, so at present the inverter test alone decides.
uint8_t Manual_patterns_and_not_inverter() { return Allow_manual_patterns() && Suction_inverter_ctrl_not_this_SG(); }

// ---- Circuit kinds, door controllers, generic controllers --------------------------------------
uint8_t Q165_suction_bdpt() { return uint8_t(V(rf16_use_suction_pressure)); }
uint8_t Q165_discharge_bdpt() { return uint8_t(V(rf16_use_discharge_pressure)); }
// Passes its answer through Stop_paging, as does the product sensor condition below, so neither
// should be evaluated merely to learn the value.
uint8_t More_16x_alarms() { return Stop_paging(Monitor_door_position()); }
uint8_t Show_VQC16x_product_sensor() { return Stop_paging(V(rf16_show_product_temp) != 0); }
// The include setting must be exactly 1; other nonzero values do not count. No_temp_cntl_and_float
// applies the same rule.
uint8_t Injection_and_float() { return V(rf16_temp_cntl_mthd) == 0 && V(rfct_mlc_include_circuit) == 1; }
// Control types 2 and 3 are both EEPR, 0 is the expansion valve, and 1 is the value the NotSoln
// conditions exclude.
uint8_t DcuCtrlIsEepr() { return V(rfdc_control_type) == 2 || V(rfdc_control_type) == 3; }
uint8_t DcuCtrlIsEev() { return V(rfdc_control_type) == 0; }
// Values 1 and 2 of the auxiliary setting mean dual temperature and 3 dual case. DcuModeIsDual
// joins them, so 0 is not dual.
uint8_t DcuModeIsDualTemp() { return V(rfdc_aux_refr_control) == 1 || V(rfdc_aux_refr_control) == 2; }
uint8_t DcuModeIsDualCase() { return V(rfdc_aux_refr_control) == 3; }
uint8_t DcuModeIsDual() { return DcuModeIsDualCase() || DcuModeIsDualTemp(); }
// Sensors are numbered from 1 in the database and fields from 0, so field 0 asks for sensor 1. A
// channel of 0 means none is assigned.
uint8_t DcuSnsrHasChan() { return Db_getval(rfdc_sensor_channel, cur_dim[DK_SG], cur_dim[DK_CT], Field_o() + 1) != 0; }
uint8_t DcuModeIsDualCaseAndSnsrHasChan() { return DcuModeIsDualCase() && DcuSnsrHasChan(); }
uint8_t DcuModeIsDualCaseAndNotSoln() { return DcuModeIsDualCase() && V(rfdc_control_type) != 1; }
uint8_t DcuOutptIsNotSoln() { return V(rfdc_control_type) != 1; }
// Some circuit of the group runs an electronic expansion valve on a networked controller.
uint8_t Is_16x_Or_Dcu_And_Eev() {
  // Looks at every circuit of the context's group, not just the current one, and stops at the
  // first match. A group without circuits gives 0.
  int sg = cur_dim[DK_SG];
  for (int i = 1, n = V(rfct_num_of_circuits); i <= n; ++i) {
    // Each kind of controller keeps its valve choice in a different place, so the circuit's type
    // decides which record is read. Types other than 2, 5 and 6 are passed over.
    switch (Db_getval(rfct_type, sg, i)) {
      case 2:
        if (Db_getval(rf16_valve_type, sg, i) == 1) return 1;
        break;
      case 5:
        // The same test as DcuCtrlIsEev, but read for circuit i instead of the context's circuit.
        if (Db_getval(rfdc_control_type, sg, i) == 0) return 1;
        break;
      case 6: {
        Bdpt bp;
        // The order matters: bp has no initial value, so its index may be read only after the call
        // returns AOK, and it must be nonzero before it is used to find the generic file index,
        // which has to be 1 or more.
        if (Db_get_bdpt(&bp, rfgn_addr, sg, i, 1) == AOK && bp.bpidx != 0 &&
            Db_getval(octl_generic_file_idx, BPINDEX, bp.bpidx) >= 1)
          return 1;
        break;
      }
      default: break;
    }
  }
  return 0;
}

// ---- Alarm lists of door controllers ------------------------------------------------------------
bool Dcu_alarm(int o, int32_t least) {
  // The order is that of the fields: 1 high temperature, 2 low temperature, 3 evaporator, 4 door.
  // The bounds check below guards this table, so a fifth alarm needs both changed.
  static constexpr int alarm[] = {almu_case_hi_temp, almu_case_lo_temp, almu_evap, almu_door};
  if (o < 1 || o > 4) return false;
  // The first list entry names the controller for all four fields, while list_enable is read per
  // field.
  int node = Db_getval(list_bpindex, 1);
  // The enable value is a level: 1 satisfies only the first of the two conditions below, 2
  // satisfies both. An alarm setting of 65535 drops the field whatever the level.
  return Db_getval(list_enable, o) >= least && Db_getval(alarm[o - 1], node) != 65535;
}
uint8_t Alarm_DCU_enabled() { return Dcu_alarm(Field_o(), 1); }
uint8_t Alarm_DCU_enabled_and_action() { return Dcu_alarm(Field_o(), 2); }

// ---- Defrost, temperature control and auto-scheduling -------------------------------------------
uint8_t VQC74_defrost_skip() { return uint8_t(V(rfct_defr_skip_enable)); }
uint8_t VQC74_defrost_skip_override() { return uint8_t(V(rfct_defr_skip_override)); }
uint8_t Have_case_sensors() { return V(rfct_num_of_sensors_per_circ) > 0; }
// A defrost type alone is not enough; the circuit must also have temperature control or a relay of
// its own.
uint8_t Advanced_defrost_setup() {
  return V(rfct_defr_type) != 0 && (V(rfct_temp_cntl_enabl) != 0 || V(rfct_generate_circuit_relay) != 0);
}
uint8_t No_temp_cntl_and_float() { return V(rfct_temp_cntl_enabl) == 0 && V(rfct_mlc_include_circuit) == 1; }
uint8_t No_temp_cntl_and_float_multi_sensor() { return No_temp_cntl_and_float() && V(rfct_num_of_sensors_per_circ) > 1; }
// The flag belongs to the suction group. The three conditions after it add the check that fits
// each kind of circuit: the defrost type, the case controller's defrost control, or the number of
// defrosts of a door controller.
bool Auto_sched_sg() { return Db_getval(rfct_defr_auto_sched_enable, cur_dim[DK_SG]) != 0; }
uint8_t Auto_scheduling() { return Auto_sched_sg() && V(rfct_defr_type) != 0; }
uint8_t Auto_scheduling_VQC16x() { return Auto_sched_sg() && V(rf16_defr_cntl) != 0; }
uint8_t Auto_scheduling_DCU() { return Auto_sched_sg() && V(rfdm_num_of_defr) != 0; }
uint8_t Auto_scheduling_sg() { return Db_getval(rfct_defr_auto_sched_enable, cur_dim[DK_SG]) > 0; }
uint8_t Electric_defrost() { return V(rfct_defr_type) == 4; }
// Three levels must agree: the circuit's type is 4, its group schedules automatically, and the
// circuit has its own flag set.
uint8_t Electric_defrost_and_auto_sched() {
  return Electric_defrost() && Auto_scheduling() && V(rfct_defr_auto_sched_on_circ) != 0;
}
// Values 1 and 3 count but 2 does not, whereas Have_alarm_suspension accepts any positive value of
// the same setting.
uint8_t Circuit_alarm_override() { return V(rfct_soft_alarm_override) == 1 || V(rfct_soft_alarm_override) == 3; }
uint8_t Equalise_defrost() { return V(rfct_defr_type) == 1 || V(rfct_defr_type) == 4; }
// Holds for every defrost type, unlike Equalise_defrost, which is limited to types 1 and 4.
uint8_t Pump_out_defrost() { return 1; }
uint8_t Equalise_timer() { return uint8_t(V(rfct_equalize_enabl)); }
uint8_t Pump_out_timer() { return uint8_t(V(rfct_pump_out_enabl)); }

// ---- Leaks, shutdown input, case lights, monitoring ---------------------------------------------
uint8_t Leak_is_yokogawa() {
  int d = cur_dim[DK_LEAK];
  // Device 0 means none is selected, so it is ruled out before the type is looked up.
  return d != 0 && Db_getval(glob_leak_type, d) == 1;
}
// For a leak device of type 1 the circuit's zone must be monitored as well; for others the
// circuit's own setting is enough. Shutdown, horn and strobe all build on this, so they drop out
// together when monitoring is off.
uint8_t Circuit_leak_monitor() {
  return V(rfct_leak_monitor) != 0 && (!Leak_is_yokogawa() || V(rfct_leak_zone_monitor) != 0);
}
uint8_t Circuit_leak_shutdown() { return Circuit_leak_monitor() && V(rfct_leak_shutdown) != 0; }
uint8_t Circuit_leak_horn() { return Circuit_leak_monitor() && V(rfct_leak_horn_enable) != 0; }
uint8_t Circuit_leak_strobe() { return Circuit_leak_monitor() && V(rfct_leak_strobe_enable) != 0; }
uint8_t Have_circuit_shutdown_OI() {
  // Starts at 0, and the result also requires the read to succeed, so an input that cannot be read
  // counts as no shutdown.
  uint8_t on = 0;
  return Db_cgetb(&on, digi_current_value, rfct_shutdown_circ, DIMLIST, cur_dim) && on != 0;
}
// Case lights of networked case controllers; without one the override switch is turned off.
uint8_t Have_16x_case_lights() {
  // Rack numbers may have gaps, so the loop walks 1 to 12 and counts the racks that exist. With
  // racks 1 and 5 present the count is 2, and the walk ends after rack 5 instead of stopping at
  // number 2.
  int racks = Db_getval(refr_num_of_racks), seen = 0;
  for (int rk = 1; rk <= 12 && seen < racks; ++rk) {
    if (!Db_getval(refr_rack_exists, rk)) continue;
    ++seen;
    for (int k = 1, n = Db_getval(refr_num_of_sctn_grps_per_rack, rk); k <= n; ++k) {
      int g = Db_getval(refr_sctn_grp_index, rk, k);
      for (int c = 1, m = Db_getval(rfct_num_of_circuits, g); c <= m; ++c) {
        int model = Db_getval(rf16_type, g, c);
        // Model 0 is a valid match, so the model alone cannot tell a case controller from other
        // circuits; the circuit type must be 2 as well.
        if (Db_getval(rfct_type, g, c) == 2 && (model == 0 || model == 1)) return 1;
      }
    }
  }
  // Reached only when the whole search found nothing. Evaluating this condition can therefore
  // change the database; the switch is read first so that nothing is written when it is already
  // off.
  if (Db_getval(refr_case_lights_ovr_switch)) Gl_putval(0, refr_case_lights_ovr_switch);
  return 0;
}
uint8_t Override_case_lights() { return uint8_t(Db_getval(refr_case_lights_ovr_switch)); }
// The override switch is one for the site; whether it is timed is set per rack (the context's).
uint8_t Override_case_lights_timeout() {
  return Db_getval(refr_case_lights_ovr_switch) != 0 && V(refr_case_lights_timed) != 0;
}
uint8_t Mon_temp_enabled() { return V(rfct_num_of_sensors_per_circ) != 0; }
uint8_t Mon_defr_oi_enabled() { return uint8_t(V(rfct_mon_defr_oi_enab)); }
// A high temperature alarm setting of 65535 hides the field even with the input enabled;
// Clean_oi_and_alarm follows the same rule.
uint8_t Mon_defr_oi_and_alarm() { return V(almr_hi_case_temp) != 65535 && V(rfct_mon_defr_oi_enab) != 0; }
uint8_t Clean_oi_enabled() { return uint8_t(V(rfct_clean_oi_enab)); }
uint8_t Digital_oi_enabled() { return uint8_t(V(rfct_digital_oi_enab)); }
uint8_t Clean_oi_and_alarm() { return V(almr_hi_case_temp) != 65535 && V(rfct_clean_oi_enab) != 0; }
// Any one of the three is enough. The clean input is not among them, so a circuit with only that
// enabled gives 0.
uint8_t Mon_alarm_point_enabled() { return Mon_temp_enabled() || Mon_defr_oi_enabled() || Digital_oi_enabled(); }
uint8_t Mon_temp_and_defr_oi_enabled() { return Mon_temp_enabled() && Mon_defr_oi_enabled(); }
uint8_t Mon_temp_and_clean_oi_enab() { return Mon_temp_enabled() && Clean_oi_enabled(); }

// Ties each condition code to its function. The rows are grouped by subject and not sorted by code
// (4805 comes after 5591), so a search must not rely on order. A function added above has no
// effect as a condition until it has a row here; Is_Solenoid has one although it is defined
// elsewhere.
constexpr Mmi_code_row rows[] = {
    // Circuits, evaporator lists, temperature control.
    MMI_ROW(4674, Need_temp_control_range), MMI_ROW(4801, First_case_on_circuit),
    MMI_ROW(4803, Number_of_evaporators), MMI_ROW(4921, Number_of_pack_drives),
    MMI_ROW(4922, Circuits_in_suction_group), MMI_ROW(4923, Temperature_control),
    MMI_ROW(4924, Temperature_control_multi_sensor), MMI_ROW(5058, Temp_control_method_not_none),
    MMI_ROW(5059, Temp_control_method_not_EEPR), MMI_ROW(5060, Temp_control_method_EEPR),
    MMI_ROW(5115, Fixture_name_is_user_defined), MMI_ROW(5590, Have_evaps), MMI_ROW(5591, Have_evaps_on_rack),
    // Circuit defrost.
    MMI_ROW(4805, Defrost_air_elec_gas_or_time_off), MMI_ROW(4807, Defrost_type_or_Box_door),
    MMI_ROW(4808, Hot_gas_defrost), MMI_ROW(4926, Type_of_defrost_not_time_off),
    MMI_ROW(4927, Termination_type_not_on_off_input), MMI_ROW(4928, Defrost_not_SI_term),
    MMI_ROW(4929, Defrost_not_OI_term), MMI_ROW(4930, Defrost_not_SI_or_OI_term),
    MMI_ROW(4931, Defrost_not_SI_or_gas_term), MMI_ROW(4932, Term_on_defrost_sensor_or_OI),
    MMI_ROW(4933, Term_on_defrost_or_OI_multi), MMI_ROW(4934, Term_on_hot_gas_return),
    MMI_ROW(4935, Term_any_but_hot_gas), MMI_ROW(4936, Term_any_but_hot_gas_need_multi),
    MMI_ROW(4937, Term_defrost_on_74case), MMI_ROW(4938, Defrost_Terminated), MMI_ROW(4939, Defrost_Terminated_Not),
    MMI_ROW(4940, Number_of_defrosts),
    // Case controllers of a circuit.
    MMI_ROW(4925, Multiple_evaps_and_defrost), MMI_ROW(4942, Temp_control_method_target),
    MMI_ROW(4943, Temp_control_method_target_or_KRZ), MMI_ROW(4944, Temp_control_method_cico),
    MMI_ROW(4945, Temp_control_method_165_delta), MMI_ROW(4946, Temp_control_method_165_out_temp),
    MMI_ROW(4947, Mop_control), MMI_ROW(4948, Coordinated_def_and_def_ctrl),
    MMI_ROW(4949, Number_of_defrosts_and_def_ctrl), MMI_ROW(4950, Dont_stop_def_on_time_and_def_ctrl),
    MMI_ROW(4951, Fans_off_during_def_and_def_ctrl), MMI_ROW(4952, Fan_delay_control),
    MMI_ROW(4953, Drip_down_control), MMI_ROW(4954, Drip_down_delay), MMI_ROW(4981, Num_161_lite_scheds),
    MMI_ROW(4983, Is_Solenoid), MMI_ROW(4985, Use_defrost_termination1), MMI_ROW(4986, Use_defrost_termination2),
    MMI_ROW(4987, At_least_two_disch_sensors), MMI_ROW(4988, Use_VQC_cico), MMI_ROW(4994, Number_of_disch_sensors),
    MMI_ROW(5023, Start_fan_on_time), MMI_ROW(5024, Start_fan_on_temp), MMI_ROW(5029, Case_controller_not_161),
    MMI_ROW(5050, Monitor_discharge_B), MMI_ROW(5051, Monitor_discharge_C), MMI_ROW(5052, Terminate_on_case_temp),
    MMI_ROW(5053, Termination_options_164), MMI_ROW(5054, KRZ_and_hot_gas), MMI_ROW(5055, Defrost_and_KRZ),
    MMI_ROW(5056, Display_second_sensor_data), MMI_ROW(5057, Display_third_sensor_data),
    MMI_ROW(5062, Show_reaction), MMI_ROW(5063, Show_range_pm), MMI_ROW(5064, Show_target),
    MMI_ROW(5065, Show_targets_partner), MMI_ROW(5075, Have_hist_vqc161), MMI_ROW(5076, Have_hist_vqc164),
    MMI_ROW(5083, Term_sensor_is_defrost), MMI_ROW(5084, Term_sensor_is_NOT_defrost),
    MMI_ROW(5086, Non_std_sensor_names), MMI_ROW(5087, Alt_sensor_names), MMI_ROW(5093, Is_Term_sensor),
    MMI_ROW(5369, VQC164_with_VQV_or_Sole), MMI_ROW(5370, Valve_VQV_or_Solenoid), MMI_ROW(5373, Termination_based),
    // The case controller being set up.
    MMI_ROW(4941, Number_of_161_defrosts), MMI_ROW(5046, Digital_input_1_box_door),
    MMI_ROW(5047, Digital_input_2_box_door), MMI_ROW(5048, Digital_input_1_dual_temp),
    MMI_ROW(5049, Digital_input_2_dual_temp), MMI_ROW(5089, Is_sensor_in_auto), MMI_ROW(5090, Is_sensor_in_manual),
    MMI_ROW(5091, Is_defrost_sensor_in_auto), MMI_ROW(5092, Is_defrost_sensor_in_manual),
    // Step patterns and suction groups.
    MMI_ROW(5501, Manual_patterns), MMI_ROW(5500, Show_auto_patterns), MMI_ROW(5502, Number_of_steps),
    MMI_ROW(5503, Number_of_compressors_and_steps), MMI_ROW(5504, Number_of_compressors_and_steps2),
    MMI_ROW(5505, More_steps), MMI_ROW(5508, Allow_manual_patterns), MMI_ROW(5517, Suction_group_count),
    MMI_ROW(5521, Display_superheat), MMI_ROW(5531, Have_alarm_suspension), MMI_ROW(5532, Have_no_alarm_suspension),
    MMI_ROW(5558, Show_capacity_as_percentage), MMI_ROW(5559, Show_capacity_as_percentage_not),
    MMI_ROW(5676, Multi_suction_groups), MMI_ROW(5704, Pack_enabled), MMI_ROW(5705, Pack_configged), MMI_ROW(5869, Show_counters),
    MMI_ROW(5886, Enable_min_cycle_time), MMI_ROW(5887, Total_cycle_time),
    MMI_ROW(5905, Is_Back_door_and_not_inverter), MMI_ROW(5906, Is_Neutral_zone_and_not_inverter),
    MMI_ROW(5907, Manual_patterns_and_not_inverter),
    // Circuit kinds, door controllers, generic controllers, alarm lists.
    MMI_ROW(5489, Q165_suction_bdpt), MMI_ROW(5490, Q165_discharge_bdpt), MMI_ROW(5491, More_16x_alarms),
    MMI_ROW(5543, Show_VQC16x_product_sensor), MMI_ROW(5566, Injection_and_float), MMI_ROW(5601, DcuCtrlIsEepr),
    MMI_ROW(5602, DcuCtrlIsEev), MMI_ROW(5603, DcuModeIsDual), MMI_ROW(5604, DcuModeIsDualCase),
    MMI_ROW(5605, DcuModeIsDualCaseAndSnsrHasChan), MMI_ROW(5606, DcuModeIsDualCaseAndNotSoln),
    MMI_ROW(5607, DcuModeIsDualTemp), MMI_ROW(5608, DcuOutptIsNotSoln), MMI_ROW(5609, DcuSnsrHasChan),
    MMI_ROW(5610, Is_16x_Or_Dcu_And_Eev), MMI_ROW(5529, Alarm_DCU_enabled),
    MMI_ROW(5836, Alarm_DCU_enabled_and_action),
    // Defrost, auto-scheduling, leaks, case lights, monitoring.
    MMI_ROW(5506, VQC74_defrost_skip), MMI_ROW(5507, VQC74_defrost_skip_override), MMI_ROW(5524, Have_case_sensors),
    MMI_ROW(5567, Advanced_defrost_setup), MMI_ROW(5568, No_temp_cntl_and_float),
    MMI_ROW(5569, No_temp_cntl_and_float_multi_sensor), MMI_ROW(5595, Auto_scheduling),
    MMI_ROW(5596, Auto_scheduling_VQC16x), MMI_ROW(5597, Auto_scheduling_DCU), MMI_ROW(5598, Auto_scheduling_sg),
    MMI_ROW(5599, Electric_defrost), MMI_ROW(5600, Electric_defrost_and_auto_sched),
    MMI_ROW(5613, Circuit_alarm_override), MMI_ROW(5871, Equalise_defrost), MMI_ROW(5872, Pump_out_defrost),
    MMI_ROW(5873, Equalise_timer), MMI_ROW(5874, Pump_out_timer), MMI_ROW(5535, Circuit_leak_monitor),
    MMI_ROW(5536, Circuit_leak_shutdown), MMI_ROW(5537, Circuit_leak_horn), MMI_ROW(5538, Circuit_leak_strobe),
    MMI_ROW(5544, Have_circuit_shutdown_OI), MMI_ROW(5540, Have_16x_case_lights),
    MMI_ROW(5541, Override_case_lights), MMI_ROW(5542, Override_case_lights_timeout),
    MMI_ROW(5787, Mon_temp_enabled), MMI_ROW(5788, Mon_defr_oi_enabled), MMI_ROW(5789, Mon_defr_oi_and_alarm),
    MMI_ROW(5790, Clean_oi_enabled), MMI_ROW(5791, Digital_oi_enabled), MMI_ROW(5792, Clean_oi_and_alarm),
    MMI_ROW(5801, Mon_alarm_point_enabled), MMI_ROW(5827, Mon_temp_and_defr_oi_enabled),
    MMI_ROW(5828, Mon_temp_and_clean_oi_enab),
};
}  // namespace

// The count is computed from the array, so adding a row needs no other change. A const at
// namespace scope is local to its file in C++ unless an extern declaration is in view, so that
// declaration must stay included for other files to link to this table.
const Mmi_code_rows Vif_case_rows = {rows, sizeof rows / sizeof rows[0]};
