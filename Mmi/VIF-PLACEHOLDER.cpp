// Least of the conditions that the page and init functions of this build call by name, until the
// condition Parts that define them are built (their codes are bound here so that screens reach
// them too): heating, the energy meter tests, the closed back door and the supervisor level.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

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
    MMI_ROW(4992, Have_any_heating),
    MMI_ROW(5173, This_emon_for_demand_limiting), MMI_ROW(5179, This_emon_is_a_wnplus),
    MMI_ROW(5189, This_emon_is_generic),   MMI_ROW(5174, WNP_or_demand_limiting),
    MMI_ROW(5175, WNP_or_generic_or_demand_limiting),
    MMI_ROW(5069, Is_back_door_closed),    MMI_ROW(5035, Supervisor),
};
}  // namespace

// Conditions the energy-meter inits call by name.
uint8_t Emon_for_demand_limiting() { return This_emon_for_demand_limiting(); }
uint8_t Emon_is_a_wnplus() { return This_emon_is_a_wnplus(); }
uint8_t Emon_is_generic() { return This_emon_is_generic(); }
uint8_t Emon_wnp_or_demand_limiting() { return WNP_or_demand_limiting(); }
uint8_t Emon_wnp_generic_or_demand_limiting() { return WNP_or_generic_or_demand_limiting(); }

const Mmi_code_rows Vif_shared_rows = {rows, sizeof rows / sizeof rows[0]};
