// Conditions of the refrigeration plant: the condenser and circuit building blocks other
// conditions combine, suction groups, compressors and their oil, drives and modules, condensers
// and their pumps, heat reclaim and subcoolers, the circuit fans during defrost, neutral-zone and
// drive screens, condenser targets, and the case-controller options of circuits. Each reads the
// context's rack, suction group, compressor or circuit; a few set where page-down leads.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::V;
using mmi_field::Field_o;
using mmi_field::Screen_code;
using mmi_field::Next_page;
// The suction group at position k of the context's rack (0 when the slot is empty).
int Rack_group(int k) { return Db_getval(refr_sctn_grp_index, cur_dim[DK_RK], k); }
// The slots of a rack run from 1 to this count, which is the upper bound for loops that step
// through Rack_group.
int Rack_group_count() { return Db_getval(refr_num_of_sctn_grps_per_rack, cur_dim[DK_RK]); }
// A networked point parameter at the context names a point with an address.
bool Point_located(int pnum) {
  // bp is filled by the read, so the short circuit matters: bp.point is looked at only after AOK.
  // Point 0 counts as no address, so a parameter that reads correctly but was never assigned still
  // answers no.
  Bdpt bp;
  return Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) == AOK && bp.point != 0;
}
}  // namespace

// ---- Condenser building blocks ------------------------------------------------------------------
// Answers the style itself (non-zero: a condenser).
uint8_t Condenser_not_none() { return uint8_t(V(rfcd_cond_style)); }
// The style is one stored code, 1 air-cooled, 2 evaporative, 3 water-cooled and 0 for none, so at
// most one of these three tests holds at a time.
uint8_t Condenser_water_cooled() { return V(rfcd_cond_style) == 3; }
uint8_t Condenser_air_cooled() { return V(rfcd_cond_style) == 1; }
uint8_t Condenser_evaporative() { return V(rfcd_cond_style) == 2; }
// Having no condenser fails here as well as water cooling, so callers that build on this test need
// no separate check that a condenser exists.
uint8_t Condenser_but_not_WC() { return Condenser_not_none() && !Condenser_water_cooled(); }
// Across this group of tests the sensor codes are 0 drop leg, 1 and 4 discharge pressure, 2
// saturated condensing temperature and 3 the average. A new code would have to be placed in each
// of the tests that compare this parameter.
uint8_t Cond_ctrl_sens_sat_cond() { return V(rfcd_cntl_sensor_type) == 2; }
// Method 2 is control to a target, while method 1 is the cut-in/cut-out method tested in
// Ctrl_method_cutin_cutout. The style is checked first, so a method 2 still stored on a
// water-cooled condenser has no effect.
uint8_t Ctrl_method_target() { return Condenser_but_not_WC() && V(rfcd_cntl_mthd) == 2; }
// The pump count alone is not enough, because the parameter may still hold a number after the
// style was changed away from evaporative.
uint8_t Have_water_pumps() { return Condenser_evaporative() && V(rfcd_evap_num_of_pumps) > 0; }
// On the evaporative-condenser status page of an air-cooled condenser, page-down leads to the
// drive status only when the fans run on a networked drive.
uint8_t KWD_fan_control() {
  // Drive type 2 is the networked drive; other non-zero types are drives too, but do not count
  // here.
  bool kwd = V(rfcd_inv_cntl_type) == 2;
  // This writes to the page state while a condition is being evaluated, so calling the function or
  // skipping it changes where page-down goes on this one screen. Page 0 means there is no further
  // page.
  if (Condenser_air_cooled() && Screen_code() == SCN_01_0307) Next_page() = kwd ? SCN_01_0324 : 0;
  return kwd;
}
// Controlled on the average condensing temperature; on the main condenser status it also chooses
// the page that page-down opens.
uint8_t Condenser_by_average() {
  // Without a condenser, or with a water-cooled one, the function leaves before the page choice,
  // so Next_page keeps what it held.
  if (!Condenser_but_not_WC()) return 0;
  bool average = V(rfcd_cntl_sensor_type) == 3;
  // The choice is a priority list: average sensor, networked drive, pumps, then louvers. An
  // evaporative condenser with sensor 0, no networked drive and two pumps goes to SCN_01_0315 even
  // if louvers are enabled. The KWD_fan_control call cannot write Next_page itself here, since it
  // does so only on SCN_01_0307.
  if (Screen_code() == SCN_01_0301) {
    if (average) Next_page() = SCN_01_0307;
    else if (KWD_fan_control()) Next_page() = SCN_01_0324;
    else if (!Condenser_evaporative()) Next_page() = 0;
    else if (Have_water_pumps()) Next_page() = SCN_01_0315;
    else if (V(rfcd_evap_louver_cntl_enabl)) Next_page() = SCN_01_0322;
    else Next_page() = 0;
  }
  // The answer depends on the sensor alone, so the page above may have been set to a real screen
  // although this returns 0.
  return average;
}
// Condenser_by_average stands last and has a side effect on the main condenser status, so it runs
// there only if the method is target and the sensor is not code 2. What remains true is sensor 0,
// 1 or 4, each needing its own entered target.
uint8_t Target_needed() { return Ctrl_method_target() && !Cond_ctrl_sens_sat_cond() && !Condenser_by_average(); }
uint8_t Not_Vozovidiraz() { return V(rfcd_enable_vozovidiraz) == 0; }
uint8_t Evapcond_freeze_protect() { return uint8_t(V(rfcd_evap_freeze_protect)); }
// The interlock is offered only for a plain bank of fans: air-cooled, fan style 1, at least three
// fans, not paired, no drive and no auto rotation. Three single fans qualify; two do not, nor do
// six paired ones.
uint8_t Enable_first_stage_fan_interlock() {
  return Condenser_not_none() && V(rfcd_cond_style) == 1 && V(rfcd_fan_style) == 1 && V(rfcd_num_of_fans) >= 3 &&
         V(rfcd_air_paired_fans) == 0 && V(rfcd_inv_cntl_type) == 0 && V(rfcd_auto_rotate) == 0;
}
// The stored option is consulted only while the interlock is possible, so a setting left on from
// an earlier fan arrangement counts as off.
uint8_t First_stage_fan_on() {
  return Enable_first_stage_fan_interlock() ? uint8_t(V(rfcd_1st_stage_fan_enabl)) : 0;
}
// This is not the plain opposite of Condenser_control_dropleg: a water-cooled condenser with
// sensor code 0 fails here and passes there, and a rack without a condenser fails both.
uint8_t Control_sensor_not_dropleg() { return Condenser_but_not_WC() && V(rfcd_cntl_sensor_type) != 0; }

// ---- Circuit and case-controller building blocks ------------------------------------------------
uint8_t Defrost_type() { return V(rfct_defr_type) > 0; }
// Rows of the circuit list counted from the page number; on the pack configuration the paging
// stops once the page reaches the last circuit.
uint8_t Number_of_circuits() {
  int count = V(rfct_num_of_circuits);
  // With 10 rows a page and 21 circuits, page 2 compares 20 > 20 and paging goes on; with 20
  // circuits it compares 20 > 19 and stops, so no blank third page opens.
  if (Screen_code() == SCN_01_1200 && page_num * flds_per_page > count - 1) Next_page() = 0;
  // Rows count from 1 and page_num from 1. With 10 rows a page, row 5 of page 3 is circuit 25,
  // which is shown if there are at least 25 circuits.
  return (page_num - 1) * flds_per_page + Field_o() <= count;
}
// The valve type is one code, 0 solenoid, 1 VQV and 2 KRZ, so these three tests exclude each
// other.
uint8_t Is_Solenoid() { return V(rf16_valve_type) == 0; }
uint8_t Is_VQV() { return V(rf16_valve_type) == 1; }
uint8_t Is_KRZ() { return V(rf16_valve_type) == 2; }
// Controller type 0 stands for the 161 and type 1 for the 164. Zero is therefore a real choice
// here, not a sign that no controller is set.
uint8_t Case_controller_161() { return V(rf16_type) == 0; }
uint8_t Case_controller_164() { return V(rf16_type) == 1; }
uint8_t First_page() { return page_num == 1; }

namespace {
// ---- Suction groups, compressors and subcoolers -------------------------------------------------
uint8_t Number_of_NSB_schedules() {
  // This arithmetic takes the page index as counting from 0, unlike page_num, which counts from 1.
  // With 4 rows a page, row 2 at index 1 is schedule 6. Indexes above 4 show nothing, whatever the
  // schedule count.
  int page = Get_page_index();
  return Night_setback() && page <= 4 && page * flds_per_page + Field_o() <= V(rfsg_num_of_setbk_scheds);
}
uint8_t Monitor_phase_loss() { return uint8_t(V(refr_mntr_phloss_enabl)); }
uint8_t Inverter_ctrl_and_page_1() { return Suction_inverter_ctrl() && page_num == 1; }
uint8_t Lockout_comp_on_oil_and_oil_ctrl() { return Lockout_comp_on_oil_fail() && Oil_control(); }
// The first two tests read the same parameter, so the answer really turns on the safety being
// enabled and on Low_stage, which holds for each group when two-stage control is off.
uint8_t Disch_pres_safety_and_monitor() {
  return V(rfcp_dsch_psi_sfty_enabl) != 0 && Discharge_pressure_safety() && Low_stage();
}
// Stopping on temperature needs the individual discharge temperatures to be monitored, so the stop
// option alone does not show its lines. The low-temperature test below follows the same rule.
uint8_t Monitor_and_stop_discharge_temp() { return V(rfcp_stop_on_hi_dsch_tmp_enabl) != 0 && Monitor_discharge_temp(); }
uint8_t Monitor_and_stop_discharge_temp_low() { return V(rfcp_stop_on_lo_dsch) != 0 && Monitor_discharge_temp(); }
uint8_t Anymore_oil_pages() {
  // Page 1 asks whether fan or heater lines are still to come, page 2 only about the heater, and
  // later pages nothing. The fan test is local to the refrigeration conditions, so it is evaluated
  // by its condition code instead of being called by name.
  uint8_t more = page_num == 1 ? Eval_cond_code(VIF_Oil_fan_control) || Oil_separator_heater_ctrl()
                 : page_num == 2 ? Oil_separator_heater_ctrl()
                                 : 0;
  // Only the negative answer touches the page: when more lines follow, the page-down target
  // already set stays in force.
  if (!more) Next_page() = 0;
  return more;
}
// The float source is one code: 0 off, 1 and 3 for this test, 2 for the 16x controllers and 4 for
// all cases. Adding a source means going through each of the float tests below.
uint8_t Float_suction_on_74() { return V(rfsg_float_on_type) == 1 || V(rfsg_float_on_type) == 3; }
uint8_t Float_suction_on_16x() { return V(rfsg_float_on_type) == 2; }
uint8_t Floating_suction() { return V(rfsg_float_on_type) != 0; }
uint8_t EMA_floating_suction() { return V(rfsg_ema_use_suct_float) != 0; }
uint8_t Floating_suction_and_not_EMA() { return Floating_suction() && false; }
uint8_t Floating_suction_on_all_cases() { return V(rfsg_float_on_type) == 4; }
// This one answers for the whole rack and not for the context's suction group: it goes through the
// rack's slots and stops at the first group whose float source is 4.
uint8_t Floating_suction_on_all_cases_any() {
  for (int k = 1, n = Rack_group_count(); k <= n; ++k)
    if (Db_getval(rfsg_float_on_type, Rack_group(k)) == 4) return 1;
  return 0;
}
uint8_t Floating_suction_but_not_all_cases() { return V(rfsg_float_on_type) != 0 && V(rfsg_float_on_type) != 4; }
// Sources 1, 2 and 4 count as having a case; source 3 does not, although Float_suction_on_74
// accepts it together with source 1.
uint8_t Floating_suction_with_case() {
  int t = V(rfsg_float_on_type);
  return t == 2 || t == 1 || t == 4;
}
// The oil input code must be 0, the analog sensor. Codes 1, a digital input, and 2, an oil module,
// fail even when lockout on oil failure is enabled.
uint8_t Lock_comp_on_oil_and_oil_ctrl_sens() {
  return Lockout_comp_on_oil_fail() && Oil_control() && V(rfcp_oil_mntr_digi_inp_enabl) == 0;
}
// The sensor path needs the lockout option, but the oil module path does not: monitoring with
// input code 2 is enough by itself.
uint8_t Lock_comp_on_oil_or_Copeland() { return Lock_comp_on_oil_and_oil_ctrl_sens() || Oil_Copeland(); }
uint8_t Any_unloaders_in_SG() {
  // The gate makes this different from At_least_one_unloader, which looks at the same compressors
  // but ignores the discharge pressure safety and the stage.
  if (!Disch_pres_safety_and_monitor()) return 0;
  int sg = cur_dim[DK_SG];
  uint8_t sum = 0;
  for (int c = 1, n = V(rfcp_num_of_comp); c <= n; ++c) sum = uint8_t(sum + Db_getval(rfcp_num_of_unld, sg, c));
  return sum != 0;
}
// The field's own number is the valve number, so with two valves fields 1 and 2 are shown and
// field 3 is hidden.
uint8_t Number_of_subcooling_valves() { return Field_o() <= V(rfsc_num_of_valves); }
uint8_t Have_subcooling_valves() { return V(rfsc_num_of_valves) != 0; }
// The compressors of the group are all alike: no drive, the same capacity and unloaders.
uint8_t Even_rack() {
  int sg = cur_dim[DK_SG], n = V(rfcp_num_of_comp);
  // One compressor has nothing to be compared with, so a group of one, like an empty group, is not
  // called even.
  if (n < 2) return 0;
  // Any drive, of whatever type, makes the group uneven, since a driven compressor does not have
  // one fixed capacity.
  for (int c = 1; c <= n; ++c)
    if (Db_getval(rfcp_inv_cntl_type, sg, c)) return 0;
  // Compressor 1 is the reference for the others. Capacities are compared exactly and without
  // tolerance, so 50000 and 50001 already make the group uneven.
  float first = Db_getfval(rfcp_btus, sg, 1);
  int unloaders = Db_getval(rfcp_num_of_unld, sg, 1);
  // Starting at 2 avoids comparing the reference with itself. Both capacity and unloader count
  // must match, so two compressors of the same size with 1 and 2 unloaders are not even.
  for (int c = 2; c <= n; ++c)
    if (!(Db_getfval(rfcp_btus, sg, c) == first) || Db_getval(rfcp_num_of_unld, sg, c) != unloaders) return 0;
  return 1;
}
// The setting counts only in a group flagged as the low side; on any other group the stored option
// is ignored. The temperature variant below works the same way.
uint8_t Shutdown_2stage_high_suct_psi() { return V(rfcp_shut_lo_on_sctn_psi_enabl) != 0 && Is_this_low_side(); }
uint8_t Shutdown_2stage_high_suct_temp() { return V(rfcp_shut_lo_on_sctn_tmp_enabl) != 0 && Is_this_low_side(); }
// The loop stops at the first compressor with an unloader. A group with no compressors never
// enters it and answers 0.
uint8_t At_least_one_unloader() {
  int sg = cur_dim[DK_SG];
  for (int c = 1, n = V(rfcp_num_of_comp); c <= n; ++c)
    if (Db_getval(rfcp_num_of_unld, sg, c)) return 1;
  return 0;
}

// ---- Condensers ---------------------------------------------------------------------------------
uint8_t Number_of_dump_valve_schedules() {
  // Paging works as for the set-back schedules: index from 0, at most five pages, and a row shown
  // while its running number is within the count. With 4 rows a page, row 1 at index 2 is schedule
  // 9.
  int page = Get_page_index();
  return page <= 4 && V(rfcd_evap_dump_vlv_sched_enabl) != 0 &&
         page * flds_per_page + Field_o() <= V(rfcd_evap_dump_vlv_num_scheds);
}
uint8_t Number_of_water_pumps() {
  // SCN_01_0312 serves two purposes. When SCN_01_1308 is in the screen history, its rows stand for
  // the fans counted by Number_of_condensers, so pump rows must stay hidden there.
  if (Screen_code() == SCN_01_0312 && Get_screen_in_history(SCN_01_1308)) return 0;
  return Condenser_evaporative() && Field_o() <= V(rfcd_evap_num_of_pumps);
}
uint8_t Have_multiple_water_pumps() { return Condenser_evaporative() && V(rfcd_evap_num_of_pumps) > 1; }
// True for a condenser that has freeze protection but does not dump its water for it; with
// protection off altogether the answer is 0.
uint8_t Dont_dump_on_freeze_protect() { return V(rfcd_evap_dump_frzprot_enabl) == 0 && Evapcond_freeze_protect(); }
// Everything except sensor codes 1 and 4 is treated as a temperature, and the condenser style is
// not checked. For codes 0 to 4 it agrees with Sensor_is_temp further down.
uint8_t Cond_sensor_is_temp() { return !Cond_ctrl_sens_disch_psi(); }
uint8_t Condenser_not_done() {
  // Only the air-cooled condenser with unpaired fans is singled out for 0. Paired air-cooled fans
  // fall through and answer style 1, an evaporative condenser answers 2, and no condenser answers
  // 0.
  if (Condenser_air_cooled() && V(rfcd_air_paired_fans) == 0) return 0;
  return Condenser_not_none();
}
uint8_t Even_fans() {
  int fans = V(rfcd_num_of_fans);
  // Zero has to be excluded by name because 0 % 2 is also 0. Four fans pass and five do not; fan
  // style 2, the two-speed fans, never passes.
  return Condenser_air_cooled() && fans != 0 && fans % 2 == 0 && V(rfcd_fan_style) != 2;
}
uint8_t Paired_condenser() { return Condenser_air_cooled() && V(rfcd_air_paired_fans) != 0; }
uint8_t Condenser_control_dropleg() { return Condenser_not_none() && V(rfcd_cntl_sensor_type) == 0; }
// Like Control_sensor_not_dropleg this rules out no condenser and water cooling, but the sensor it
// excludes is code 2, so drop-leg control passes.
uint8_t Cond_and_not_sat_dich() { return Condenser_but_not_WC() && !Cond_ctrl_sens_sat_cond(); }
// Either the compressors' safety or a condenser controlled on something other than the drop leg is
// enough to show the discharge pressure lines.
uint8_t Display_discharge_pressure_safety() {
  return Discharge_pressure_safety() || (Condenser_not_none() && Control_sensor_not_dropleg());
}
uint8_t Air_fan_inverter_ctrl() {
  // On this screen the drive belongs to the separate fans of the rffn parameters, so neither the
  // condenser style nor its control method may influence the answer.
  if (Screen_code() == SCN_01_1303) return uint8_t(V(rffn_inv_cntl_type));
  return Condenser_air_cooled() && Ctrl_method_target() && uint8_t(V(rfcd_inv_cntl_type)) != 0;
}
uint8_t Dump_valve_or_pump_frz_protect() { return V(rfcd_evap_ovr_frzprot_hi_enabl) != 0 || Dump_valve(); }
// With drop leg and average both excluded, sensor codes 1, 2 and 4 remain.
uint8_t Cond_cntl_not_dropleg_or_avg() { return Control_sensor_not_dropleg() && V(rfcd_cntl_sensor_type) != 3; }
// On the main condenser status an evaporative condenser with neither pumps nor louvers has no
// further page.
uint8_t Condenser_by_average_or_evap_or_KWD() {
  // This test has to come before the chain below, because Condenser_by_average rewrites Next_page
  // on this same screen; returning first leaves the page-down target alone.
  if (Screen_code() == SCN_01_0301 && Condenser_evaporative() && !Have_water_pumps() &&
      V(rfcd_evap_louver_cntl_enabl) == 0)
    return 0;
  // The first test that holds ends the chain. KWD_fan_control, with its own page choice on
  // SCN_01_0307, is therefore reached only if the sensor is not the average and the condenser is
  // not evaporative.
  return Condenser_by_average() || Condenser_evaporative() || KWD_fan_control();
}
uint8_t Control_sensor_not_dropleg_1stFan() { return Control_sensor_not_dropleg() && !First_stage_fan_on(); }
// Used by no screen; what it should count is not settled, so it shows nothing.
uint8_t Number_of_bitzers() { return 0; }

// ---- Heat reclaim -------------------------------------------------------------------------------
int32_t Stage_value(int pnum) { return Db_getval(pnum, cur_dim[DK_RK], Field_o()); }
uint8_t Heat_reclaim_enabled() { return uint8_t(V(rfhr_cntl_enabl)); }
uint8_t Heat_reclaim_and_cond_enabled() { return Condenser_but_not_WC() && V(rfhr_cntl_enabl) != 0; }
// The field number is the stage number: field 1 needs at least one stage and field 2 needs two, so
// with one stage configured the second field disappears.
uint8_t Two_stage_heat_reclaim() { return V(rfhr_cntl_enabl) != 0 && V(rfhr_num_of_stages) >= Field_o(); }
// The type is read per stage, at the rack and the field's number, so two fields on one screen can
// give different answers. Type 4 is HVAC reclaim and type 5 is hot water.
uint8_t Heat_reclaim_type_HVAC() { return V(rfhr_cntl_enabl) != 0 && Stage_value(rfhr_type) == 4; }
uint8_t Heat_reclaim_type_HVAC_and_network() {
  return Heat_reclaim_type_HVAC() && Stage_value(rfhr_use_htrm_status) != 0;
}
uint8_t Heat_reclaim_type_hotwater() {
  // Field 1 needs only reclaim to be on, while later fields also need the stage count to reach
  // them. With one stage configured, a type 5 still stored for stage 2 is ignored.
  bool on = Field_o() == 1 ? Heat_reclaim_enabled() : Two_stage_heat_reclaim();
  return on && Stage_value(rfhr_type) == 5;
}
uint8_t Lockout_on_low_head_pressure() { return uint8_t(V(rfhr_shut_lo_dsch_psi_enabl)); }
uint8_t Lockout_on_hi_head_pressure() { return uint8_t(V(rfhr_shut_hi_dsch_psi_enabl)); }
uint8_t Lockout_on_liquid_level() { return uint8_t(V(rfhr_shut_low_liq_lvl_enabl)); }
uint8_t Lockouts_for_heat_reclaim() {
  return Lockout_on_low_head_pressure() || Lockout_on_hi_head_pressure() || Lockout_on_liquid_level();
}
uint8_t Lockout_on_hi_or_low_head_pressure() { return Lockout_on_low_head_pressure() || Lockout_on_hi_head_pressure(); }
// The lockout options keep their stored values while reclaim is switched off, so these variants
// ask for both and hide the lockout lines of an unused reclaim.
uint8_t Lockout_on_hi_and_reclaim_on() { return Heat_reclaim_enabled() && Lockout_on_hi_head_pressure(); }
uint8_t Lockout_on_low_and_reclaim_on() { return Heat_reclaim_enabled() && Lockout_on_low_head_pressure(); }
uint8_t Lockout_on_liq_and_reclaim_on() { return Heat_reclaim_enabled() && Lockout_on_liquid_level(); }
uint8_t Lockout_and_reclaim_enab() { return Heat_reclaim_enabled() && Lockouts_for_heat_reclaim(); }
uint8_t Heat_reclaim_in_min_off() {
  // The timer is read once, so both comparisons see the same value even if it runs on meanwhile.
  // Both 0 and 0xFFFF mean that no minimum off time is running; 1 to 0xFFFE mean it is.
  uint16_t t = Heat_reclaim_min_off_timer(cur_dim[DK_RK]);
  return t != 0 && t != 0xFFFF;
}
uint8_t Lockout_liq_sens_and_reclaim_on() {
  // Level type 0 is required here, which is narrower than Have_a_liquid_level_sensor, where any
  // type but 2 is accepted.
  return Heat_reclaim_enabled() && Lockout_on_liquid_level() && V(rfsu_mntr_liq_lvl_type) == 0;
}
uint8_t Flush_cycle_enabled() { return uint8_t(V(rfhr_flush_cyc_enabl)); }

// ---- Compressor modules and drives --------------------------------------------------------------
uint8_t Allow_if_bitzer_on_rack() {
  for (int k = 1, n = Rack_group_count(); k <= n; ++k)
    if (Db_getval(rfcp_proof_type, Rack_group(k)) == 3) return 1;
  return 0;
}
// The configuration lines need only the proof type and page 1, not a located module, so they are
// available before an address has been entered. Allow_if_bitzer requires the address as well.
uint8_t Allow_if_bitzer_conf() { return First_page() && V(rfcp_proof_type) == 3; }
uint8_t Allow_if_bitzer() { return Point_located(rfcp_bitz) && V(rfcp_proof_type) == 3; }
// As the exact opposite of the test above, this also holds when proof type 3 is chosen but its
// module has no address yet.
uint8_t Allow_if_no_bitzer() { return !Allow_if_bitzer(); }
// Drive kinds: 0 compressor, 1 condenser fans, 2 HVAC fan.
bool Kwd_kind(int kind) {
  // The code for a networked drive differs by equipment: 2 for compressors and condenser fans, but
  // 3 in the HVAC fan type. Any kind outside 0 to 2 answers no, and Allow_if_kwd_located relies on
  // that.
  switch (kind) {
    case 0: return V(rfcp_inv_cntl_type) == 2;
    case 1: return V(rfcd_inv_cntl_type) == 2;
    case 2: return V(hvfn_fan_type) == 3;
    default: return false;
  }
}
bool Allow_if_kwd_located(int kind) {
  // The array is in the order of the drive kinds. Kwd_kind is evaluated before the index is used
  // and rejects kinds outside 0 to 2, so swapping the two operands would allow a read past the
  // array.
  static constexpr int drive[] = {rfcp_kwd_comp, rfcd_kwd_cond, hvfn_inv_kwd};
  return Kwd_kind(kind) && Point_located(drive[kind]);
}
// The field number is passed on directly as the drive kind: field 0 asks about the compressor
// drive, field 1 the condenser fans and field 2 the HVAC fan, while field 3 answers 0.
uint8_t Allow_if_kwd() { return Kwd_kind(Field_o()); }
uint8_t Allow_if_kwd_located_comp() { return Allow_if_kwd_located(0); }
uint8_t Allow_if_kwd_located_cond() { return Allow_if_kwd_located(1); }
uint8_t Allow_if_kwd_located_hvac() { return Allow_if_kwd_located(2); }
// These three opposites do not tell why a drive is absent: they hold both when another drive type
// is chosen and when the networked drive has no address.
uint8_t Allow_if_no_kwd_located_comp() { return !Allow_if_kwd_located(0); }
uint8_t Allow_if_no_kwd_located_cond() { return !Allow_if_kwd_located(1); }
uint8_t Allow_if_no_kwd_located_hvac() { return !Allow_if_kwd_located(2); }

// ---- Circuit fans during defrost ----------------------------------------------------------------
uint8_t Circuit_fan_control() { return V(rfct_fan_control_enable) != 0 && Defrost_type(); }
uint8_t Circuit_fans_on_during_defrost() { return Circuit_fan_control() && V(rfct_defr_fans_on_during_def) != 0; }
uint8_t Circuit_fans_off_during_defrost() { return Circuit_fan_control() && V(rfct_defr_fans_on_during_def) == 0; }
uint8_t Circuit_stop_fan_on_hi_temp() { return Circuit_fans_on_during_defrost() && V(rfct_defr_stop_fan_ontemp) != 0; }
// A delay before restarting makes sense only if the fans stop at some point: either they are off
// for the whole defrost, or they run and are stopped on high temperature.
uint8_t Circuit_fan_ask_delay_control() {
  return Circuit_fans_off_during_defrost() || (Circuit_fans_on_during_defrost() && Circuit_stop_fan_on_hi_temp());
}
uint8_t Circuit_fan_delay_control() { return Circuit_fan_ask_delay_control() && V(rfct_defr_fan_delay_cntl) != 0; }
// With the delay in use, exactly one of this and the next test holds: a non-zero option starts the
// fans on time, and zero starts them on temperature.
uint8_t Circuit_start_fan_on_time() { return Circuit_fan_delay_control() && V(rfct_defr_strt_fan_ontime) != 0; }
uint8_t Circuit_start_fan_on_temp() { return Circuit_fan_delay_control() && V(rfct_defr_strt_fan_ontime) == 0; }
uint8_t Start_fan_on_sensors() {
  // The choice of sensors matters only for a start on temperature with more than one sensor. With
  // fans off during defrost, the delay on, the time option 0 and two sensors, this passes and the
  // termination settings below decide; with one sensor it returns 0.
  if (!Circuit_fan_delay_control() || V(rfct_defr_strt_fan_ontime) != 0 || V(rfct_num_of_sensors_per_circ) <= 1)
    return 0;
  return V(rfct_defr_term_type) != 0 || V(rfct_term_input_each_case) != 0;
}

// ---- Receivers, subcoolers, suction groups, drives ----------------------------------------------
uint8_t Have_a_liquid_level_sensor() { return Db_getval(rfsu_mntr_liq_lvl_type, cur_dim[DK_RK]) != 2; }
uint8_t KWD_suction_control() { return V(rfcp_inv_cntl_type) == 2; }
uint8_t Number_of_subcooler_stages() {
  // Only a subcooler with exactly two valves shows rows by its stage count, for example rows 1 to
  // 3 with three stages. Any other valve count shows row 1 alone.
  if (V(rfsc_num_of_valves) == 2) return V(rfsc_num_of_stages) >= Field_o();
  return Field_o() == 1;
}
uint8_t Use_ct_as_compressor_proof() { return Db_getval(rfcp_proof_type, cur_dim[DK_SG]) == 2; }
// The warning word of the networked drive a drive parameter names at the context.
bool Drive_warning(int drive_pnum) {
  Bdpt bp;
  // Index 0 means that no drive is assigned. It must be rejected before the next line uses bpidx
  // to address the warning input.
  if (Db_get_bdpt(&bp, drive_pnum, DIMLIST, cur_dim) != AOK || bp.bpidx == 0) return false;
  return Db_getval(octl_kwd_warning_in, BPINDEX, bp.bpidx) != 0;
}
// The second test keeps a drive address that is still stored from raising a warning after the
// condenser was set to another drive type.
uint8_t Any_KWD_warnings_cond() { return Drive_warning(rfcd_kwd_cond) && Allow_if_kwd_located_cond(); }
uint8_t Any_KWD_warnings_hvac() { return Drive_warning(hvfn_inv_kwd) && Allow_if_kwd_located_hvac(); }
uint8_t Monitor_inlet_temp() { return uint8_t(V(rfcd_monitor_inlet_temp_enable)); }
uint8_t Use_min_defrost_time() { return uint8_t(V(rfct_min_defr_enable)); }
// The dew point method is read without any index, so one setting serves all circuits: 1 calculates
// the dew point and 2 takes it from a sensor.
uint8_t Use_calc_dewpt_in_refrigeration() { return Db_getval(rfct_dewpoint_method) == 1; }
uint8_t Use_dewpt_sensr_in_refrigeration() { return Db_getval(rfct_dewpoint_method) == 2; }
uint8_t Is_Neutral_Zone_Enabled() { return V(rfsg_use_neutral_zone) != 0; }
// A drive takes precedence over the neutral zone: with a drive chosen this answers yes even if the
// neutral-zone option is set, so it is not the plain opposite of the test above.
uint8_t Is_Neutral_Zone_not_Enabled() { return Suction_inverter_ctrl() || !Is_Neutral_Zone_Enabled(); }
uint8_t Is_not_Neutral_Zone_and_unloaders() {
  // Both halves need an unloader, so this amounts to Is_Neutral_Zone_not_Enabled together with
  // At_least_one_unloader.
  return (Suction_inverter_ctrl() && At_least_one_unloader()) || (!Is_Neutral_Zone_Enabled() && At_least_one_unloader());
}
uint8_t Is_not_Neutral_Zone_and_inverter() { return Suction_inverter_ctrl(); }
uint8_t Is_Back_Door_and_Neutral_Zone() {
  // Here the drive check goes through each compressor of the group, whereas
  // Is_Neutral_Zone_not_Enabled reads the drive type once at the context.
  return back_door_open && Is_Neutral_Zone_Enabled() && !Suction_inverter_ctrl_this_SG();
}
uint8_t Is_Back_Door_not_Neutral_Zone() { return back_door_open && !Is_Neutral_Zone_Enabled(); }
uint8_t Close_EEV_valves() { return V(rfsg_close_evaps_on_shutdown) != 0; }
uint8_t VQC16X_Mainswitch_Shutdown() { return V(wk16_mainswitch_shutdown) != 0; }
uint8_t VQC16X_Mainswitch_NOT_Shutdown() { return !VQC16X_Mainswitch_Shutdown(); }
uint8_t NOT_164_with_KRZ() { return !(Case_controller_164() && Is_KRZ()); }
// Only the 164 combined with a KRZ valve passes. The test before it is the exact opposite, so it
// also holds for a 161 with a KRZ valve.
uint8_t VQC164_with_KRZ() { return Case_controller_164() && Is_KRZ(); }
uint8_t Is_NOT_KRZ() { return !Is_KRZ(); }

// ---- Condenser targets and options --------------------------------------------------------------
int32_t Rack_value(int pnum) { return Db_getval(pnum, cur_dim[DK_RK]); }
// The target mode has a meaning only under method 2: mode 1 is the neutral zone, and mode 2 is
// tested by Ramp_together.
uint8_t Condenser_NZ_control() { return V(rfcd_cntl_mthd) == 2 && V(rfcd_target_mode) == 1; }
uint8_t Ctrl_method_target_not_NZ() { return Ctrl_method_target() && !Condenser_NZ_control(); }
uint8_t Ramp_together() { return Condenser_but_not_WC() && Rack_value(rfcd_target_mode) == 2; }
uint8_t Vozovidiraz() { return uint8_t(Rack_value(rfcd_enable_vozovidiraz)); }
// Sensor type 0 selects discharge control, and any other value the drop leg, so with the option on
// exactly one of these two tests holds.
uint8_t Vozovidiraz_spr_discharge_control() { return Vozovidiraz() && V(rfcd_spr_sensor_type) == 0; }
uint8_t Vozovidiraz_spr_dropleg_control() { return Vozovidiraz() && V(rfcd_spr_sensor_type) != 0; }
uint8_t Bleed() { return uint8_t(Rack_value(rfcd_enable_bleed)); }
uint8_t Config_condenser_hot_gas() {
  Bdpt bp;
  // The valve's point is looked up by rack, and index 0 means it was never assigned. The condenser
  // check comes first, so without a suitable condenser the lookup is not made at all.
  return Condenser_but_not_WC() && Db_get_bdpt(&bp, rfct_defr_mast_hot_gas_vlv, cur_dim[DK_RK]) == AOK && bp.bpidx != 0;
}
uint8_t Config_condenser_hot_gas_target() { return Condenser_but_not_WC() && Rack_value(rfcd_enable_hotgas_target) != 0; }
// Splits the target lines by unit. Codes 0, 2 and 3 are temperatures and anything else, such as 1
// and 4, is shown as a pressure, so each _tmp and _psi pair below shows exactly one line when its
// target is enabled.
bool Sensor_is_temp() {
  int s = V(rfcd_cntl_sensor_type);
  return s == 0 || s == 2 || s == 3;
}
uint8_t Config_condenser_hot_gas_target_tmp() { return Config_condenser_hot_gas_target() && Sensor_is_temp(); }
uint8_t Config_condenser_hot_gas_target_psi() { return Config_condenser_hot_gas_target() && !Sensor_is_temp(); }
uint8_t Config_condenser_hr_target() { return Condenser_but_not_WC() && Rack_value(rfcd_enable_htrclm_target) != 0; }
uint8_t Config_condenser_hr_target_tmp() { return Config_condenser_hr_target() && Sensor_is_temp(); }
uint8_t Config_condenser_hr_target_psi() { return Config_condenser_hr_target() && !Sensor_is_temp(); }
uint8_t Air_cool_and_hot_gas() { return Condenser_air_cooled() && Config_condenser_hot_gas(); }
// A compressor locked off on oil; a Copeland oil module reports its own failure on a networked unit.
uint8_t Comp_oil_failure() {
  // Both conditions are needed to suppress the status check: a group without the oil module on
  // this unit type, or with it on another unit type, still reports status 12.
  if (Oil_Copeland() && unit_type == 82) return 0;
  return V(rfcp_status) == 12;
}
// Antisweat_control_enabled already chooses between the circuit's own setting and the
// controller's; the second test narrows the line to one controller type.
uint8_t Antisweat_and_vqc161() { return Antisweat_control_enabled() && Case_controller_161(); }
uint8_t Antisweat_and_vqc164() { return Antisweat_control_enabled() && Case_controller_164(); }
uint8_t Box_circuit() { return V(rfct_fixture_type_num) == 0; }
uint8_t Number_of_dm_defrosts() { return Field_o() <= V(rfdm_num_of_defr); }

// Conditions that only name another test: the page-down prompt of the set-back schedules, the
// reclaim lockout's liquid sensor and the sensitivity tables repeat a test above; the drive
// warnings of a compressor, single-compressor racks, the lights of evaporator controllers and the
// settings of the evaporator controllers of this kind are never offered (their lines stay hidden).
uint8_t Setback_schedules_in_next_page() { return Number_of_NSB_schedules(); }
uint8_t Heat_reclaim_on_and_liq_sensor() { return Lockout_liq_sens_and_reclaim_on(); }
uint8_t Any_KWD_warnings_comp() { return 0; }
uint8_t Show_Sensitivity_Tables() { return Is_Neutral_Zone_not_Enabled(); }
uint8_t Is_Single_Comp() { return 0; }
uint8_t Isnt_Single_Comp() { return 1; }
uint8_t VADE_Num_of_lights() { return 0; }
uint8_t Degree_Master_control_enabled() { return 0; }
uint8_t Degree_Master_control_cycle() { return 0; }
uint8_t Degree_Master_control_not_cycle() { return 0; }
uint8_t Degree_Master_control_EEV() { return 0; }
uint8_t Degree_Master_valve_pulse() { return 0; }
uint8_t Degree_Master_valve_stepper() { return 0; }
uint8_t Degree_Master_valve_solenoid() { return 0; }
uint8_t Degree_Master_fan_control_cycle() { return 0; }
uint8_t Degree_Master_defrost_enabled() { return 0; }
uint8_t Degree_Master_defrost_by_temp() { return 0; }
uint8_t Degree_Master_defrost_liquid() { return 0; }
uint8_t Degree_Master_door_enabled() { return 0; }
uint8_t Degree_Master_dual_mode_medium() { return 0; }
uint8_t Multiple_dm_in_circuit() { return 0; }

// Ties each condition code to its function. The numbers do not run in ascending order, since 4806
// follows 5889, and a function must be declared above this point to be listed.
// Box_door_alarm_allowed and Monitor_door_position are defined below, outside the unnamed
// namespace, so they depend on an earlier declaration.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4650, Condenser_not_none), MMI_ROW(4651, Condenser_but_not_WC), MMI_ROW(4652, Condenser_water_cooled),
    MMI_ROW(4687, Cond_ctrl_sens_sat_cond), MMI_ROW(4756, Ctrl_method_target), MMI_ROW(4763, Condenser_air_cooled),
    MMI_ROW(4764, Condenser_evaporative), MMI_ROW(4871, Have_water_pumps), MMI_ROW(5025, Target_needed),
    MMI_ROW(5222, KWD_fan_control), MMI_ROW(5391, Not_Vozovidiraz), MMI_ROW(5527, Evapcond_freeze_protect),
    MMI_ROW(5575, Condenser_by_average), MMI_ROW(5888, Enable_first_stage_fan_interlock),
    MMI_ROW(5889, First_stage_fan_on), MMI_ROW(4806, Defrost_type), MMI_ROW(4920, Number_of_circuits),
    MMI_ROW(4982, Is_VQV), MMI_ROW(4984, Is_KRZ), MMI_ROW(5028, Case_controller_161),
    MMI_ROW(5030, Case_controller_164), MMI_ROW(4917, First_page),
    // Suction groups, compressors, subcoolers.
    MMI_ROW(4695, Number_of_NSB_schedules), MMI_ROW(4708, Setback_schedules_in_next_page), MMI_ROW(4905, Monitor_phase_loss),
    MMI_ROW(4912, Inverter_ctrl_and_page_1), MMI_ROW(4913, Lockout_comp_on_oil_and_oil_ctrl),
    MMI_ROW(4914, Disch_pres_safety_and_monitor), MMI_ROW(4915, Monitor_and_stop_discharge_temp),
    MMI_ROW(4916, Monitor_and_stop_discharge_temp_low), MMI_ROW(4979, Anymore_oil_pages),
    MMI_ROW(4995, Float_suction_on_74), MMI_ROW(4996, Float_suction_on_16x), MMI_ROW(4997, Floating_suction),
    MMI_ROW(4998, EMA_floating_suction), MMI_ROW(4999, Floating_suction_and_not_EMA),
    MMI_ROW(5000, Floating_suction_on_all_cases), MMI_ROW(5001, Floating_suction_on_all_cases_any),
    MMI_ROW(5002, Floating_suction_but_not_all_cases), MMI_ROW(5003, Floating_suction_with_case),
    MMI_ROW(5004, Lock_comp_on_oil_and_oil_ctrl_sens), MMI_ROW(5005, Lock_comp_on_oil_or_Copeland),
    MMI_ROW(5015, Any_unloaders_in_SG), MMI_ROW(5021, Number_of_subcooling_valves),
    MMI_ROW(5022, Have_subcooling_valves), MMI_ROW(5061, Even_rack), MMI_ROW(5066, Shutdown_2stage_high_suct_psi),
    MMI_ROW(5067, Shutdown_2stage_high_suct_temp), MMI_ROW(5070, At_least_one_unloader),
    // Condensers.
    MMI_ROW(4854, Number_of_dump_valve_schedules), MMI_ROW(4870, Number_of_water_pumps),
    MMI_ROW(4872, Have_multiple_water_pumps), MMI_ROW(4970, Control_sensor_not_dropleg),
    MMI_ROW(4974, Dont_dump_on_freeze_protect), MMI_ROW(4975, Cond_sensor_is_temp), MMI_ROW(4976, Condenser_not_done),
    MMI_ROW(4980, Even_fans), MMI_ROW(5019, Paired_condenser), MMI_ROW(5020, Condenser_control_dropleg),
    MMI_ROW(5026, Cond_and_not_sat_dich), MMI_ROW(5031, Display_discharge_pressure_safety),
    MMI_ROW(5073, Air_fan_inverter_ctrl), MMI_ROW(5077, Dump_valve_or_pump_frz_protect),
    MMI_ROW(5585, Cond_cntl_not_dropleg_or_avg), MMI_ROW(5588, Condenser_by_average_or_evap_or_KWD),
    MMI_ROW(5909, Control_sensor_not_dropleg_1stFan), MMI_ROW(4766, Number_of_bitzers),
    // Heat reclaim.
    MMI_ROW(4781, Heat_reclaim_enabled), MMI_ROW(4782, Heat_reclaim_and_cond_enabled),
    MMI_ROW(4783, Two_stage_heat_reclaim), MMI_ROW(4784, Heat_reclaim_type_HVAC),
    MMI_ROW(4785, Heat_reclaim_type_HVAC_and_network), MMI_ROW(4786, Heat_reclaim_type_hotwater),
    MMI_ROW(4787, Lockout_on_low_head_pressure), MMI_ROW(4788, Lockout_on_hi_head_pressure),
    MMI_ROW(4789, Lockout_on_liquid_level), MMI_ROW(4790, Lockouts_for_heat_reclaim),
    MMI_ROW(4791, Lockout_on_hi_or_low_head_pressure), MMI_ROW(4906, Lockout_on_hi_and_reclaim_on),
    MMI_ROW(4907, Lockout_on_low_and_reclaim_on), MMI_ROW(4908, Lockout_on_liq_and_reclaim_on),
    MMI_ROW(4909, Lockout_and_reclaim_enab), MMI_ROW(4910, Heat_reclaim_in_min_off),
    MMI_ROW(4911, Heat_reclaim_on_and_liq_sensor), MMI_ROW(5016, Lockout_liq_sens_and_reclaim_on),
    MMI_ROW(5078, Flush_cycle_enabled),
    // Compressor modules and drives.
    MMI_ROW(5100, Allow_if_bitzer_on_rack), MMI_ROW(5101, Allow_if_bitzer_conf), MMI_ROW(5102, Allow_if_bitzer),
    MMI_ROW(5103, Allow_if_no_bitzer), MMI_ROW(5104, Allow_if_kwd), MMI_ROW(5105, Allow_if_kwd_located_comp),
    MMI_ROW(5106, Allow_if_kwd_located_cond), MMI_ROW(5107, Allow_if_kwd_located_hvac),
    MMI_ROW(5108, Allow_if_no_kwd_located_comp), MMI_ROW(5109, Allow_if_no_kwd_located_cond),
    MMI_ROW(5110, Allow_if_no_kwd_located_hvac),
    // Circuit fans, receivers, subcoolers, neutral zone, drives, condenser targets, case controllers.
    MMI_ROW(5208, Circuit_fan_control), MMI_ROW(5209, Circuit_fans_on_during_defrost),
    MMI_ROW(5210, Circuit_fans_off_during_defrost), MMI_ROW(5211, Circuit_stop_fan_on_hi_temp),
    MMI_ROW(5212, Circuit_fan_ask_delay_control), MMI_ROW(5213, Circuit_fan_delay_control),
    MMI_ROW(5214, Circuit_start_fan_on_time), MMI_ROW(5215, Circuit_start_fan_on_temp),
    MMI_ROW(5216, Start_fan_on_sensors), MMI_ROW(5207, Have_a_liquid_level_sensor),
    MMI_ROW(5221, KWD_suction_control), MMI_ROW(5199, Number_of_subcooler_stages),
    MMI_ROW(5201, Use_ct_as_compressor_proof), MMI_ROW(5223, Any_KWD_warnings_comp), MMI_ROW(5224, Any_KWD_warnings_cond),
    MMI_ROW(5225, Any_KWD_warnings_hvac), MMI_ROW(5200, Monitor_inlet_temp), MMI_ROW(5323, Use_min_defrost_time),
    MMI_ROW(5350, Use_calc_dewpt_in_refrigeration), MMI_ROW(5351, Use_dewpt_sensr_in_refrigeration),
    MMI_ROW(5355, Is_Neutral_Zone_Enabled), MMI_ROW(5356, Is_Neutral_Zone_not_Enabled),
    MMI_ROW(5357, Is_not_Neutral_Zone_and_unloaders), MMI_ROW(5358, Is_not_Neutral_Zone_and_inverter),
    MMI_ROW(5359, Is_Back_Door_and_Neutral_Zone), MMI_ROW(5360, Is_Back_Door_not_Neutral_Zone),
    MMI_ROW(5884, Show_Sensitivity_Tables), MMI_ROW(5364, Close_EEV_valves),
    MMI_ROW(5365, VQC16X_Mainswitch_Shutdown), MMI_ROW(5366, VQC16X_Mainswitch_NOT_Shutdown),
    MMI_ROW(5367, NOT_164_with_KRZ), MMI_ROW(5368, VQC164_with_KRZ), MMI_ROW(5374, Is_NOT_KRZ),
    MMI_ROW(5376, Condenser_NZ_control), MMI_ROW(5377, Ctrl_method_target_not_NZ), MMI_ROW(5384, Ramp_together),
    MMI_ROW(5388, Vozovidiraz), MMI_ROW(5389, Vozovidiraz_spr_discharge_control),
    MMI_ROW(5390, Vozovidiraz_spr_dropleg_control), MMI_ROW(5392, Bleed), MMI_ROW(5396, Config_condenser_hot_gas),
    MMI_ROW(5397, Config_condenser_hot_gas_target), MMI_ROW(5398, Config_condenser_hot_gas_target_tmp),
    MMI_ROW(5399, Config_condenser_hot_gas_target_psi), MMI_ROW(5393, Config_condenser_hr_target),
    MMI_ROW(5394, Config_condenser_hr_target_tmp), MMI_ROW(5395, Config_condenser_hr_target_psi),
    MMI_ROW(5400, Air_cool_and_hot_gas), MMI_ROW(5401, Comp_oil_failure), MMI_ROW(5402, Antisweat_and_vqc161),
    MMI_ROW(5403, Antisweat_and_vqc164), MMI_ROW(5404, Box_circuit), MMI_ROW(5405, Box_door_alarm_allowed),
    MMI_ROW(5406, Is_Single_Comp), MMI_ROW(5407, Isnt_Single_Comp), MMI_ROW(5426, Monitor_door_position),
    MMI_ROW(5409, VADE_Num_of_lights), MMI_ROW(5429, Degree_Master_control_enabled), MMI_ROW(5430, Degree_Master_control_cycle), MMI_ROW(5431, Degree_Master_control_not_cycle), MMI_ROW(5432, Degree_Master_control_EEV),
    MMI_ROW(5433, Degree_Master_valve_pulse), MMI_ROW(5434, Degree_Master_valve_stepper), MMI_ROW(5435, Degree_Master_valve_solenoid), MMI_ROW(5436, Degree_Master_fan_control_cycle), MMI_ROW(5437, Degree_Master_defrost_enabled),
    MMI_ROW(5438, Degree_Master_defrost_by_temp), MMI_ROW(5439, Degree_Master_defrost_liquid), MMI_ROW(5440, Degree_Master_door_enabled), MMI_ROW(5441, Degree_Master_dual_mode_medium), MMI_ROW(5442, Multiple_dm_in_circuit),
    MMI_ROW(5443, Number_of_dm_defrosts),
};
}  // namespace

// Called by name by the circuit conditions.
uint8_t Box_door_alarm_allowed() { return V(rfct_fixture_type_num) == 0 && V(rfct_box_door_enable) == 1; }
// Unlike the door alarm above, which needs fixture type 0 and an enable value of exactly 1, this
// accepts any circuit and any non-zero setting.
uint8_t Monitor_door_position() { return V(rfct_monitor_door_position) != 0; }

// The table is private to this source, so it is handed out as a pointer and a length. The length
// is computed from the array, so a new row needs no other change here.
const Mmi_code_rows Vif_plant_rows = {rows, sizeof rows / sizeof rows[0]};
