// Least of the conditions that the page and init functions of this build call by name, until the
// condition Parts that define them are built (their codes are bound here so that screens reach
// them too): condenser style and control method, heating, the
// energy meter tests, the closed back door and the supervisor level, and the condenser, circuit and
// case-controller tests the refrigeration conditions combine.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

uint8_t Condenser_water_cooled() { return Db_getval(rfcd_cond_style, DIMLIST, cur_dim) == 3; }
uint8_t Condenser_air_cooled() { return Db_getval(rfcd_cond_style, DIMLIST, cur_dim) == 1; }
uint8_t Condenser_evaporative() { return Db_getval(rfcd_cond_style, DIMLIST, cur_dim) == 2; }
uint8_t Condenser_by_average() {
  int32_t style = Db_getval(rfcd_cond_style, DIMLIST, cur_dim);
  return style != 0 && style != 3 && Db_getval(rfcd_cntl_sensor_type, DIMLIST, cur_dim) == 3;
}
uint8_t Condenser_not_none() { return uint8_t(Db_getval(rfcd_cond_style, DIMLIST, cur_dim)); }
uint8_t Condenser_but_not_WC() { return Condenser_not_none() && !Condenser_water_cooled(); }
uint8_t Cond_ctrl_sens_sat_cond() { return Db_getval(rfcd_cntl_sensor_type, DIMLIST, cur_dim) == 2; }
uint8_t Ctrl_method_target() { return Condenser_but_not_WC() && Db_getval(rfcd_cntl_mthd, DIMLIST, cur_dim) == 2; }
uint8_t Target_needed() { return Ctrl_method_target() && !Cond_ctrl_sens_sat_cond() && !Condenser_by_average(); }
uint8_t Not_Vozovidiraz() { return Db_getval(rfcd_enable_vozovidiraz, DIMLIST, cur_dim) == 0; }
uint8_t Enable_first_stage_fan_interlock() {
  auto v = [](int p) { return Db_getval(p, DIMLIST, cur_dim); };
  return Condenser_not_none() && v(rfcd_cond_style) == 1 && v(rfcd_fan_style) == 1 && v(rfcd_num_of_fans) >= 3 &&
         v(rfcd_air_paired_fans) == 0 && v(rfcd_inv_cntl_type) == 0 && v(rfcd_auto_rotate) == 0;
}
uint8_t First_stage_fan_on() {
  return Enable_first_stage_fan_interlock() ? uint8_t(Db_getval(rfcd_1st_stage_fan_enabl, DIMLIST, cur_dim)) : 0;
}
uint8_t Defrost_type() { return Db_getval(rfct_defr_type, DIMLIST, cur_dim) > 0; }
uint8_t Number_of_circuits() {
  int o = global_v_fld ? global_v_fld->o : 0;
  int count = Db_getval(rfct_num_of_circuits, DIMLIST, cur_dim);
  if (Screen_code_of(current_screen.screen) == 7313 && page_num * flds_per_page > count - 1) Mmi_screen_hdr.next_page = 0;
  return (page_num - 1) * flds_per_page + o <= count;
}
uint8_t Is_VQV() { return Db_getval(rf16_valve_type, DIMLIST, cur_dim) == 1; }
uint8_t Case_controller_161() { return Db_getval(rf16_type, DIMLIST, cur_dim) == 0; }
uint8_t Case_controller_164() { return Db_getval(rf16_type, DIMLIST, cur_dim) == 1; }
uint8_t Have_any_heating() {
  int32_t kind = Db_getval(hvac_cntl_mthd, DIMLIST, cur_dim);
  if (kind == 4 || kind == 5) return 0;
  bool stages = Db_getval(hvht_num_of_aux_heat_stages, DIMLIST, cur_dim) || Db_getval(hvht_num_of_htrm_stages, DIMLIST, cur_dim);
  if (kind == 3) return stages;
  return stages || Db_getval(hvht_aux_type, DIMLIST, cur_dim);
}

namespace {
uint8_t This_emon_for_demand_limiting() { return Db_getval(dlim_use_emon) == cur_dim[DK_EM]; }
uint8_t This_emon_is_a_wnplus() { return Db_getval(emon_is_an_emon, DIMLIST, cur_dim) == 3; }
uint8_t This_emon_is_generic() { return Db_getval(emon_is_an_emon, DIMLIST, cur_dim) == 5; }
uint8_t WNP_or_demand_limiting() { return This_emon_for_demand_limiting() || This_emon_is_a_wnplus(); }
uint8_t WNP_or_generic_or_demand_limiting() { return WNP_or_demand_limiting() || This_emon_is_generic(); }
uint8_t Is_back_door_closed() { return back_door_open == 0; }
uint8_t Supervisor() { return Db_getval(syst_auth_level, Conn()) == 0; }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(4652, Condenser_water_cooled), MMI_ROW(4763, Condenser_air_cooled),
    MMI_ROW(4764, Condenser_evaporative),
    MMI_ROW(5575, Condenser_by_average),   MMI_ROW(4992, Have_any_heating),
    MMI_ROW(5173, This_emon_for_demand_limiting),
    MMI_ROW(5179, This_emon_is_a_wnplus),  MMI_ROW(5189, This_emon_is_generic),
    MMI_ROW(5174, WNP_or_demand_limiting), MMI_ROW(5175, WNP_or_generic_or_demand_limiting),
    MMI_ROW(5069, Is_back_door_closed),
    MMI_ROW(5035, Supervisor),             MMI_ROW(4650, Condenser_not_none),
    MMI_ROW(4651, Condenser_but_not_WC),   MMI_ROW(4687, Cond_ctrl_sens_sat_cond),
    MMI_ROW(4756, Ctrl_method_target),     MMI_ROW(5025, Target_needed),
    MMI_ROW(5391, Not_Vozovidiraz),        MMI_ROW(5888, Enable_first_stage_fan_interlock),
    MMI_ROW(5889, First_stage_fan_on),     MMI_ROW(4806, Defrost_type),
    MMI_ROW(4920, Number_of_circuits),     MMI_ROW(4982, Is_VQV),
    MMI_ROW(5028, Case_controller_161),    MMI_ROW(5030, Case_controller_164),
};
}  // namespace

// Conditions the energy-meter inits call by name.
uint8_t Emon_for_demand_limiting() { return This_emon_for_demand_limiting(); }
uint8_t Emon_is_a_wnplus() { return This_emon_is_a_wnplus(); }
uint8_t Emon_is_generic() { return This_emon_is_generic(); }
uint8_t Emon_wnp_or_demand_limiting() { return WNP_or_demand_limiting(); }
uint8_t Emon_wnp_generic_or_demand_limiting() { return WNP_or_generic_or_demand_limiting(); }

const Mmi_code_rows Vif_shared_rows = {rows, sizeof rows / sizeof rows[0]};
