// Conditions of the condenser and exhaust-fan screens: split condensers, evaporative condensers
// with their pumps, louvers, sump and freeze protection, averaged condenser sensors, the
// receiver, water-cooled condensers with their cooling tower, and the exhaust fans; two of them
// choose where the page-down key leads through the evaporative-condenser and exhaust-fan pages.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// A condenser (not water-cooled) with one fan per section (also read by the condenser sublists).
uint8_t Cond_multi_fan() { return Condenser_but_not_WC() && Db_getval(rfcd_fan_style, DIMLIST, cur_dim) == 1; }

namespace {

using mmi_field::V;
using mmi_field::Field_o;
using mmi_field::Screen_code;
using mmi_field::Next_page;

// Switched on just by the value 1; any other stored value reads as off.
uint8_t Split_pressure_override() { return Split_condenser() && V(rfcd_air_split_psi_ovrd_enabl) == 1 && Condenser_not_none(); }
// Sensor setting 0 selects ambient and every other value falls to the psi conditions, so for a
// split condenser of a given valve method exactly one of each amb/psi pair holds.
bool Split_by_ambient() { return V(rfcd_split_sensor) == 0; }
uint8_t Split_multivalve() { return Split_condenser() && V(rfcd_split_method) != 0; }

uint8_t Split_ambient() { return Split_condenser() && Split_by_ambient(); }
uint8_t Split_ambient_and_psi_override() { return Split_pressure_override() && Split_by_ambient(); }
uint8_t Split_condenser_1_valve_amb() { return Split_condenser() && V(rfcd_split_method) == 0 && Split_by_ambient(); }
uint8_t Split_condenser_1_valve_psi() { return Split_condenser() && V(rfcd_split_method) == 0 && !Split_by_ambient(); }
// A split method of m gives m + 1 valve lines. Method 1 shows fields 1 and 2, method 2 shows
// fields 1 to 3, and method 0 is already refused by Split_multivalve.
bool Split_valve_row() { return Split_multivalve() && Field_o() <= V(rfcd_split_method) + 1; }
uint8_t Split_valve_via_override_amb() { return Split_valve_row() && Split_by_ambient(); }
uint8_t Split_valve_via_override_psi() { return Split_valve_row() && !Split_by_ambient(); }
uint8_t Split_condenser_multivalve_amb() { return Split_multivalve() && Split_by_ambient(); }
uint8_t Split_condenser_multivalve_psi() { return Split_multivalve() && !Split_by_ambient(); }
// Hands back the stored setting itself, so a true answer need not be 1.
uint8_t Sump_enabled() { return uint8_t(V(rfcd_evap_sump_enable)); }
uint8_t Evapcond_freeze_protect_and_dump() { return V(rfcd_evap_freeze_protect) != 0 && V(rfcd_evap_dump_vlv_enabl) != 0; }

// The evaporative-condenser status pages and where page-down leads from each.
uint8_t Pumps_or_louvers_next() {
  // Pumps are tried before louvers. When both are configured, the louver page is reached from the
  // last pump page instead. With neither, the next page is cleared and the result is 0.
  if (V(rfcd_evap_num_of_pumps)) Next_page() = SCN_01_0315;
  else if (V(rfcd_evap_louver_cntl_enabl)) Next_page() = SCN_01_0322;
  else return Next_page() = 0, 0;
  return 1;
}
// Works through a side effect: it stores the next page and returns 1 where the chain goes on, or
// stores 0 and returns 0 where it ends. The longest way is 0313, 0307, 0324, 0314, 0315, 0322, and
// each case skips the pages the configuration does not need.
uint8_t Evap_cond_status_page_down() {
  // An evaporative condenser with fan style 1 bypasses page 0314, so the cases below must tell it
  // apart from other condensers of that fan style.
  bool multi_evap = V(rfcd_fan_style) == 1 && Condenser_evaporative();
  switch (Screen_code()) {
    case SCN_01_0313:
      // The first match wins. Sensor type 3 leads to 0307 even when the inverter type is 2, and
      // 0307 then repeats the inverter test so that 0324 still gets its turn.
      Next_page() = V(rfcd_cntl_sensor_type) == 3 ? SCN_01_0307
                    : V(rfcd_inv_cntl_type) == 2  ? SCN_01_0324
                                                  : SCN_01_0314;
      return 1;
    case SCN_01_0307:
      // The inverter test must stay ahead of the air-cooled one: an air-cooled condenser with
      // inverter type 2 still goes to 0324, and ends its chain here otherwise.
      if (V(rfcd_inv_cntl_type) == 2) Next_page() = SCN_01_0324;
      else if (Condenser_air_cooled()) return Next_page() = 0, 0;
      else if (multi_evap) return Pumps_or_louvers_next();
      else Next_page() = SCN_01_0314;
      return 1;
    case SCN_01_0324:
      // multi_evap implies fan style 1, so it has to be tested first; in the other order the next
      // test would end the chain for it.
      if (multi_evap) Next_page() = SCN_01_0315;
      else if (V(rfcd_fan_style) == 1) return Next_page() = 0, 0;
      else Next_page() = SCN_01_0314;
      return 1;
    case SCN_01_0314:
      // The page follows itself while the fan dimension is 1. On fan 2 the test fails and the
      // chain moves on to pumps or louvers. The dimension is read here but not advanced.
      if (cur_dim[DK_FN] == 1 && V(rfcd_fan_style) == 2) {
        Next_page() = SCN_01_0314;  // the second fan's page
        return 1;
      }
      return Pumps_or_louvers_next();
    case SCN_01_0315: {
      int pumps = V(rfcd_evap_num_of_pumps);
      // With 3 pumps, pages 1 and 2 lead back to this screen and page 3 falls through. The test
      // for more than one pump keeps a single-pump condenser from repeating the page when the pump
      // dimension is 0.
      if (pumps > 1 && cur_dim[DK_PP] < pumps) {
        Next_page() = SCN_01_0315;
        return 1;
      }
      // Reached from the last pump page, so louvers follow once the pumps are done.
      if (V(rfcd_evap_louver_cntl_enabl)) {
        Next_page() = SCN_01_0322;
        return 1;
      }
      // The comma expression clears the next page and yields 0 as the result.
      return Next_page() = 0, 0;
    }
    // Page 0322 also lands here: the answer is 1 and the next page keeps whatever value it had.
    default:
      return 1;
  }
}

uint8_t Condenser_not_average() { return !Condenser_by_average(); }
uint8_t Cond_and_not_sat_dich_or_avg() {
  return Condenser_but_not_WC() && !Cond_ctrl_sens_sat_cond() && !Condenser_by_average();
}
uint8_t Cond_show_control_method() { return Cond_and_not_sat_dich_or_avg() && V(rfcd_fan_style) != 2; }
// One line per sensor: with 3 sensors, fields 1 to 3 show and field 4 does not.
uint8_t Number_of_cond_avg() { return V(rfcd_avg_cond_num) >= Field_o(); }
uint8_t Cond_avg_sensor_excluded() {
  return Db_getval(rfcd_avg_cond_exclude, cur_dim[DK_RK], Field_o()) != 0 && Number_of_cond_avg();
}
uint8_t Backdoor_and_cond_by_avg() { return back_door_open && Condenser_by_average(); }
uint8_t Wetbulb_used() { return uint8_t(V(rfcd_avg_cond_compare)); }
uint8_t Cond_not_multi_fan() { return V(rfcd_fan_style) != 1; }
// Either receiver control or level monitoring is enough. A monitoring type of 2 is the one value
// that does not count as monitoring.
uint8_t Receiver_enabled() { return V(rfsu_cntl_enabl) != 0 || V(rfsu_mntr_liq_lvl_type) != 2; }
uint8_t Ctrl_method_cutin_cutout_not_evap() {
  return Condenser_not_none() && V(rfcd_cond_style) != 2 && V(rfcd_cntl_mthd) == 1;
}
uint8_t Evap_cond_2_speed_fan() {
  return Condenser_not_none() && V(rfcd_cond_style) == 2 && V(rfcd_fan_style) == 2 && Cond_ctrl_sens_sat_cond_or_avg();
}
// Fan style 1 always fails. Style 2 fails just when the control sensor test holds, and any other
// style passes whatever the sensor.
uint8_t Cond_not_multi_fan_or_2_speed_sat() {
  return V(rfcd_fan_style) != 1 && !(Cond_ctrl_sens_sat_cond_or_avg() && V(rfcd_fan_style) == 2);
}
// Looks at the sensor and fan style alone; unlike Evap_cond_2_speed_fan it does not check that a
// condenser is present or evaporative.
uint8_t Evap_fan_2_speed_not_sat() { return !Cond_ctrl_sens_sat_cond_or_avg() && V(rfcd_fan_style) == 2; }
uint8_t Is_unique_condenser_outside_temp() { return V(rfcd_use_unique_outside_temp) != 0; }
uint8_t Condenser_but_not_WC_and_FI() {
  return Condenser_not_none() && !Condenser_water_cooled() && !First_stage_fan_on();
}
uint8_t Ctrl_method_target_but_not_FI() { return Condenser_not_none() && Ctrl_method_target() && !First_stage_fan_on(); }
uint8_t Bypass_clear_manual() { return V(rfcd_bypass_clear_method) != 0; }
uint8_t Bypass_clear_auto() { return !Bypass_clear_manual(); }

// ---- Water-cooled condensers -------------------------------------------------------------------
uint8_t WCC_this_rk_ctrls_wtr() { return V(rfcd_wcc_ctrl_water_supply) != 0; }
// True on the rack that controls the water supply, and on every rack while none does.
uint8_t WCC_this_rk_ctrls_wtr_or_none() {
  // The context's own rack is settled first, so the scan below runs just for a rack that does not
  // control the water.
  if (WCC_this_rk_ctrls_wtr()) return 1;
  // If rack 3 controls the supply, rack 3 has already answered 1, while rack 5 finds the flag at
  // rack 3 and answers 0.
  for (int rack = 1; rack <= 12; ++rack)
    if (Db_getval(rfcd_wcc_ctrl_water_supply, rack)) return 0;
  return 1;
}
uint8_t WCC_uses_alt_pumps() { return V(rfcd_wcc_use_alt_pumps) != 0; }
uint8_t WCC_pump_switch() {
  int s = V(rfcd_wcc_pump_switch_state);
  return s == 2 || s == 3;
}
uint8_t WCC_ctrl_snsr_is_pres() { return V(rfcd_wcc_ctrl_snsr_type) == 0; }
// Type 0 is pressure and everything else counts as temperature, so exactly one of the two
// conditions holds.
uint8_t WCC_ctrl_snsr_is_temp() { return !WCC_ctrl_snsr_is_pres(); }
uint8_t WCC_mntr_cond_disch_temp() { return V(rfcd_wcc_mntr_dsch_temp) != 0; }
uint8_t WCC_mntr_water_flow() { return V(rfcd_wcc_mntr_water_flow) != 0; }
uint8_t WCC_mntr_water_flow_not() { return V(rfcd_wcc_mntr_water_flow) == 0; }
uint8_t WCC_mntr_water_in_temp() { return V(rfcd_wcc_mntr_water_in_temp) != 0; }
uint8_t WCC_mntr_water_out_temp() { return V(rfcd_wcc_mntr_water_out_temp) != 0; }
uint8_t WCC_ctrl_cooling_tower() { return V(rfcd_wcc_ctrl_cooling_tower) != 0; }
uint8_t WCC_ctrl_tower_spray() { return V(rfcd_wcc_ctrl_tower_spray) != 0; }
uint8_t WCC_tower_fan_spd_fixed() { return V(rfcd_wcc_tower_fan_control) == 0; }
uint8_t WCC_ctrl_tower_and_fan_fixed() { return WCC_ctrl_cooling_tower() && WCC_tower_fan_spd_fixed(); }
uint8_t WCC_tower_fan_spd_var() { return !WCC_tower_fan_spd_fixed(); }
// This and WCC_ctrl_tower_and_fan_fixed are both false when the tower is not controlled; otherwise
// exactly one is true.
uint8_t WCC_ctrl_tower_and_fan_var() { return WCC_ctrl_cooling_tower() && WCC_tower_fan_spd_var(); }

// ---- Exhaust fans -------------------------------------------------------------------------------
uint8_t Fast_recovery_enable() { return V(rffn_fast_recovery_enabl) != 0; }
uint8_t Auto_rotate_exhaust_fans_ok() { return V(rffn_num_of_fans) >= 2; }
uint8_t ExhFan_inverter_ctrl() { return uint8_t(V(rffn_inv_cntl_type)); }
uint8_t ExhFan_target_ctrl_not_inv() { return V(rffn_inv_cntl_type) == 0; }
uint8_t ExhFan_Ramp_together() { return V(rffn_target_mode) == 2; }
uint8_t Exhaust_fan_enable() { return V(rffn_exhaust_fan_enabl) != 0; }
// Judged from the screens passed through, not from a setting: either of the two screens in the
// history makes it false.
uint8_t Have_exhaust_fan() { return !Get_screen_in_history(SCN_01_1332) && !Get_screen_in_history(SCN_01_1308); }
uint8_t TD_Ctrl_mode() { return V(rffn_ctrl_mode) == 0; }
uint8_t Fast_Recovery_mode() { return Fast_recovery_enable() && V(rffn_ctrl_mode) == 1; }
// Also true when fast recovery is disabled, whatever the control mode.
uint8_t Not_Fast_Recovery_mode() { return !Fast_Recovery_mode(); }
// Averaged room sensors lead from the main status page to the sensor page, which ends the chain.
uint8_t Exhaust_fan_by_average() {
  int n = V(rffn_exh_rm_sensors);
  unsigned screen = Screen_code();
  if (screen == SCN_01_1301) {
    // Page and answer are set together, so a count of 0 also removes a page left from before.
    Next_page() = n > 0 ? SCN_01_1304 : 0;
    return n > 0;
  }
  // Returns 0 here even when sensors are configured, so on this screen the answer does not tell
  // whether averaging is used.
  if (screen == SCN_01_1304) return Next_page() = 0, 0;
  return n > 0;
}
// The order matters: with the back door closed, the second call is skipped and the next page stays
// untouched.
uint8_t Backdoor_and_ExhaFan_by_avg() { return back_door_open && Exhaust_fan_by_average(); }
uint8_t Number_of_exha_avg() { return V(rffn_exh_rm_sensors) >= Field_o(); }
uint8_t Exha_avg_sensor_excluded() {
  return Db_getval(rffn_avg_exha_exclude, Field_o()) != 0 && Number_of_exha_avg();
}

// Each row ties a numeric code to its function. Functions without a row, such as Split_multivalve
// and Pumps_or_louvers_next, serve the others as helpers.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4959, WCC_this_rk_ctrls_wtr), MMI_ROW(4960, WCC_this_rk_ctrls_wtr_or_none),
    MMI_ROW(4961, WCC_uses_alt_pumps), MMI_ROW(4962, WCC_pump_switch), MMI_ROW(4963, WCC_ctrl_snsr_is_temp),
    MMI_ROW(4964, WCC_ctrl_snsr_is_pres), MMI_ROW(4965, WCC_mntr_cond_disch_temp), MMI_ROW(4966, WCC_mntr_water_flow),
    MMI_ROW(4967, WCC_mntr_water_flow_not), MMI_ROW(4968, WCC_mntr_water_in_temp), MMI_ROW(4969, WCC_mntr_water_out_temp),
    MMI_ROW(4973, Split_pressure_override), MMI_ROW(5027, Cond_and_not_sat_dich_or_avg),
    MMI_ROW(5509, Split_ambient), MMI_ROW(5510, Split_ambient_and_psi_override),
    MMI_ROW(5511, Split_condenser_1_valve_amb), MMI_ROW(5512, Split_condenser_1_valve_psi),
    MMI_ROW(5513, Split_valve_via_override_amb), MMI_ROW(5514, Split_valve_via_override_psi),
    MMI_ROW(5515, Split_condenser_multivalve_amb), MMI_ROW(5516, Split_condenser_multivalve_psi),
    MMI_ROW(5526, Sump_enabled), MMI_ROW(5528, Evapcond_freeze_protect_and_dump),
    MMI_ROW(5574, Evap_cond_status_page_down), MMI_ROW(5576, Condenser_not_average), MMI_ROW(5577, Number_of_cond_avg),
    MMI_ROW(5578, Cond_avg_sensor_excluded), MMI_ROW(5579, Cond_show_control_method),
    MMI_ROW(5580, Backdoor_and_cond_by_avg), MMI_ROW(5581, Wetbulb_used), MMI_ROW(5582, Cond_multi_fan),
    MMI_ROW(5589, Receiver_enabled), MMI_ROW(5592, Cond_not_multi_fan), MMI_ROW(5627, Ctrl_method_cutin_cutout_not_evap),
    MMI_ROW(5628, Evap_cond_2_speed_fan), MMI_ROW(5629, Cond_not_multi_fan_or_2_speed_sat),
    MMI_ROW(5630, Evap_fan_2_speed_not_sat), MMI_ROW(5724, WCC_ctrl_cooling_tower), MMI_ROW(5725, WCC_ctrl_tower_spray),
    MMI_ROW(5726, WCC_tower_fan_spd_fixed), MMI_ROW(5727, WCC_ctrl_tower_and_fan_fixed),
    MMI_ROW(5728, WCC_tower_fan_spd_var), MMI_ROW(5729, WCC_ctrl_tower_and_fan_var),
    MMI_ROW(5862, Is_unique_condenser_outside_temp), MMI_ROW(5890, Condenser_but_not_WC_and_FI),
    MMI_ROW(5891, Fast_recovery_enable), MMI_ROW(5892, Auto_rotate_exhaust_fans_ok), MMI_ROW(5893, ExhFan_inverter_ctrl),
    MMI_ROW(5894, ExhFan_target_ctrl_not_inv), MMI_ROW(5895, ExhFan_Ramp_together), MMI_ROW(5896, Exhaust_fan_enable),
    MMI_ROW(5897, Have_exhaust_fan), MMI_ROW(5898, TD_Ctrl_mode), MMI_ROW(5899, Fast_Recovery_mode),
    MMI_ROW(5900, Not_Fast_Recovery_mode), MMI_ROW(5901, Exhaust_fan_by_average),
    MMI_ROW(5902, Backdoor_and_ExhaFan_by_avg), MMI_ROW(5903, Number_of_exha_avg),
    MMI_ROW(5904, Exha_avg_sensor_excluded), MMI_ROW(5908, Ctrl_method_target_but_not_FI),
    MMI_ROW(5918, Bypass_clear_manual), MMI_ROW(5919, Bypass_clear_auto),
};
}  // namespace

// The count is worked out from the array, so a new row needs no change here.
const Mmi_code_rows Vif_cond_rows = {rows, sizeof rows / sizeof rows[0]};
