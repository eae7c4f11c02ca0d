// Least of the conditions that the page and init functions of this build call by name, until the
// condition Parts that define them are built (their codes are bound here so that screens reach
// them too): condenser style and control method, the first page, the rooftop-controller kind and its filter alarm, the analog output's stepper module, the
// energy meter tests, the back door and the supervisor level, and the condenser, circuit and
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
// The first page of a paged screen; a rooftop-controller unit; the filter alarm on total time.
uint8_t First_page() { return page_num == 1; }
uint8_t RTC_config() { return Db_getval(hvac_cntl_mthd, DIMLIST, cur_dim) == 2; }
uint8_t RTC_filter_elapse_enabled() { return Db_getval(rtc_filter_almstpt_total, DIMLIST, cur_dim) != 0; }
uint8_t VO_is_stepper_module() {
  int entry = Db_getval(list_dim1);
  int point = Db_getval(list_mmi_bp, entry);
  return Db_getval(anlg_value_type, BPINDEX, point) == 94;
}

namespace {
uint8_t Is_back_door_open() { return back_door_open; }
uint8_t Is_back_door_closed() { return back_door_open == 0; }
uint8_t Supervisor() { return Db_getval(syst_auth_level, Conn()) == 0; }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(4652, Condenser_water_cooled), MMI_ROW(4763, Condenser_air_cooled),
    MMI_ROW(4764, Condenser_evaporative),
    MMI_ROW(5575, Condenser_by_average),   MMI_ROW(4917, First_page),
    MMI_ROW(5621, VO_is_stepper_module),
    MMI_ROW(5068, Is_back_door_open),      MMI_ROW(5069, Is_back_door_closed),
    MMI_ROW(5035, Supervisor),             MMI_ROW(4650, Condenser_not_none),
    MMI_ROW(4651, Condenser_but_not_WC),   MMI_ROW(4687, Cond_ctrl_sens_sat_cond),
    MMI_ROW(4756, Ctrl_method_target),     MMI_ROW(5025, Target_needed),
    MMI_ROW(5391, Not_Vozovidiraz),        MMI_ROW(5888, Enable_first_stage_fan_interlock),
    MMI_ROW(5889, First_stage_fan_on),     MMI_ROW(5228, RTC_config),
    MMI_ROW(5485, RTC_filter_elapse_enabled), MMI_ROW(4806, Defrost_type),
    MMI_ROW(4920, Number_of_circuits),     MMI_ROW(4982, Is_VQV),
    MMI_ROW(5028, Case_controller_161),    MMI_ROW(5030, Case_controller_164),
};
}  // namespace

const Mmi_code_rows Vif_shared_rows = {rows, sizeof rows / sizeof rows[0]};
