// Small init functions: page-down filters by the configuration of the screen's object, one
// context index taken from the database, list sizes and page counts, and flags reset on entry.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// Parameterless functions, bound to number codes by the table at the end, that adjust shared
// screen state instead of returning a result. They typically read the configuration of the object
// selected in cur_dim, then change the page-down target, the page size and count, or another index
// of cur_dim. List contents come from shared builders, and a value set after a builder call is
// meant to override what the builder left. Of the step flags, stepParmChngd is also used by the
// exit functions in EXF-PAGE.cpp, which report the change and clear it.
uint8_t enabStepCnfg = 0;
uint8_t stepParmChngd = 0;
uint8_t ask_upload = 0;

namespace {

using mmi_field::Clear_page_down;

// The stored brand counts from 0 and the context index from 1, so a stored 0 selects index 1.
void Set_modem_brand() { cur_dim[DK_MB] = Db_getval(comm_modem_brand) + 1; }
void Set_if_dem_lim() {
  if (!Emon_for_demand_limiting()) Clear_page_down();
}
void Set_if_dem_lim_or_wnp() {
  if (!Emon_wnp_or_demand_limiting()) Clear_page_down();
}
// A generic meter's settings: its settable parameters on the page, which keeps its own page-down.
void Set_if_dem_lim_or_generic() {
  if (!Emon_for_demand_limiting()) Clear_page_down();
  if (!Emon_is_generic()) return;
  // The target is saved after the test above, so a page-down just cancelled stays cancelled
  // whatever the list builder does to it.
  const uint16_t next = Mmi_screen_hdr.next_page;
  Init_generic_wr_meter_param_list();
  Mmi_screen_hdr.next_page = next;
  flds_per_page = 0;
}
void Set_if_dem_lim_or_wnp_or_generic() {
  if (!Emon_wnp_generic_or_demand_limiting()) Clear_page_down();
  else if (Emon_is_generic()) {
    Init_generic_wr_meter_param_list();
    // Must follow the builder, so that this target is the one that stands.
    Mmi_screen_hdr.next_page = SCN_12_0509;
  }
}
void Set_if_not_wnp() {
  if (!Emon_is_a_wnplus()) Clear_page_down();
}
void Set_if_not_wnp_or_generic() {
  // A generic meter keeps its page-down here, but the target is not saved around the builder, so a
  // change made there would stand.
  if (!Emon_is_a_wnplus() && !Emon_is_generic()) Clear_page_down();
  if (Emon_is_generic()) Init_generic_rd_meter_param_list();
}
void Set_if_generic() {
  if (!Emon_is_generic()) return;
  Init_generic_rd_meter_param_list();
  flds_per_page = 0;
}
void Set_pgdn_to_neutral_zone_cfg() {
  int sg = cur_dim[DK_SG];
  int n = Db_getval(rfcp_num_of_comp, DIMLIST, cur_dim);
  // One compressor with a nonzero type is enough to cancel page-down; with no compressors the
  // target stays as it was.
  for (int c = 1; c <= n; ++c)
    if (Db_getval(rfcp_inv_cntl_type, sg, c)) {
      Clear_page_down();
      return;
    }
}
void Init_condenser_NZ_screen() {
  // Other control methods keep the target already in the screen header.
  if (Db_getval(rfcd_cntl_mthd, DIMLIST, cur_dim) == 1) Mmi_screen_hdr.next_page = 7255;
}
void Init_evap_cond_NZ_screen() {
  if (Db_getval(rfcd_cntl_mthd, DIMLIST, cur_dim) == 1) Mmi_screen_hdr.next_page = 7243;
}
void Init_cond_NZ_screen() {
  if (Condenser_evaporative()) Mmi_screen_hdr.next_page = 7243;
}
void VADE_More_light_sched() {}
void Adjust_Dimmer_Output_Row() {
  // Only without relays do the row 9 fields from column 20 onward move up to row 8; fields further
  // left stay put.
  if (Db_getval(lite_num_of_relays, cur_dim[DK_LZ]) != 0) return;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].r == 9 && screen_v_flds[i].c >= 20) screen_v_flds[i].r = 8;
}
void Check_allow_manual_defrost() {
  if (Db_getval(syst_allow_unauth_man_defr)) {
    // A nonzero edit_denied_phrase goes with a read-only screen, as in Init_calpt_main, so it is
    // cleared together with the access level.
    Mmi_screen_hdr.access = 0;
    edit_denied_phrase = 0;
  }
}
void init_leak() { cur_dim[DK_LEAK] = Db_getval(rfct_leak_monitor, DIMLIST, cur_dim); }
void InitStepFlags() {
  // Dropping an old change mark on entry keeps ChkForStepParmChng from reporting a change made in
  // an earlier visit.
  enabStepCnfg = 1;
  stepParmChngd = 0;
}
void Init_Step_AoPredef_Flags() {
  if (VO_is_stepper_module()) InitStepFlags();
}
// The e-mail channel of network connection PN (connections 4 to 7 are channels 1 to 4); the
// recipient table is indexed by the channel through kind 4, as on the channel chooser.
void Set_ALMNT() {
  // Connection 5 gives channel 2; the next line copies the result, so the order matters.
  cur_dim[DK_ALMNT] = cur_dim[DK_PN] - 3;
  cur_dim[DK_4] = cur_dim[DK_ALMNT];
}
void Init_holidays() {
  flds_per_page = 3;
  int sum = 0;
  // The page count rests on the sum of the eight settings, not on the number of nonzero ones.
  for (int i = 1; i <= 8; ++i) sum += Db_getval(syst_hol_config, i);
  total_pages = Pages_of(sum);
}
void Init_rail_heat_settings() {
  flds_per_page = 5;
  total_pages = Pages_of(Db_getval(rail_relay_count, 1));
}
void Init_rail_heat_status() {
  flds_per_page = 15;
  total_pages = Pages_of(Db_getval(rail_relay_count, 1));
}
void Init_energy_config() {
  flds_per_page = Screen_code_of(current_screen.screen) == SCN_12_0501 ? 15 : 16;
  total_pages = Pages_of(Db_getval(emon_num_of_meters));
}
void Init_ext_cfg() { ask_upload = 0; }
void Init_alarm_sched_scrn() {
  // Page-down survives on page 0 only.
  if (page_num != 0) Clear_page_down();
}
void Init_alrm_action_scrn() { Db_putval(0, acfg_action_show_what); }  // stored directly, no global put
void Init_alarm_action() {}
void Clear_dir_count() {
  // Clears the count of the present connection and also that of index 1; when Conn() is 1 both
  // writes hit the same element.
  Gl_putval(0, octl_dir_result_num, Conn());
  Gl_putval(0, octl_dir_result_num, 1);
}
void Set_no_nav_up() { auto_nav_up = 0; }
void Init_bdpt_CT() { Networked_kind_list(12); }
void Init_bdpt_CR() { Networked_kind_list(15); }
void Init_MLC_screen() {
  flds_per_page = 15;
  Build_mlc_list(cur_dim[DK_SG]);
}
// The rail-heat inputs and relays: the points tagged "RL".
void Init_rail_heat_config() {
  flds_per_page = 2;
  Build_point_list(2, "RL", 0, 1);
}
void Init_rail_heat_relays() {
  flds_per_page = 15;
  Build_point_list(1, "RL", 0, 1);
  // Uses the list length, so it has to come after the list is built.
  total_pages = Pages_of(bdpt_list_len);
}
// One row per network node of unknown board type: its position in the node table.
void Init_unknown_node_id() {
  page_offset = 0;
  flds_per_page = 1;
  // Positions are stored from 0 while database elements and rows count from 1: if elements 1 and 3
  // hold 0xFF, rows 1 and 2 receive 0 and 2 and list_count becomes 2. Rows stop at 600.
  int nodes = Db_getval(ndb_no_nodes, 1), rows = 0;
  for (int i = 0; i < nodes && rows < 600; ++i)
    if (Db_getval(ndb_board_type, i + 1) == 0xFF) Gl_putval(i, list_arg1, ++rows);
  Gl_putval(rows, list_count);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8204, Set_modem_brand),          MMI_ROW(8205, Set_if_dem_lim),
    MMI_ROW(8206, Set_if_dem_lim_or_generic), MMI_ROW(8211, Set_if_generic),
    MMI_ROW(8207, Set_if_dem_lim_or_wnp),    MMI_ROW(8208, Set_if_dem_lim_or_wnp_or_generic),
    MMI_ROW(8209, Set_if_not_wnp),           MMI_ROW(8210, Set_if_not_wnp_or_generic),
    MMI_ROW(8216, Set_pgdn_to_neutral_zone_cfg), MMI_ROW(8217, Init_condenser_NZ_screen),
    MMI_ROW(8218, Init_cond_NZ_screen),      MMI_ROW(8219, Init_evap_cond_NZ_screen),
    MMI_ROW(8220, VADE_More_light_sched),    MMI_ROW(8226, Adjust_Dimmer_Output_Row),
    MMI_ROW(8242, Check_allow_manual_defrost), MMI_ROW(8243, init_leak),
    MMI_ROW(8244, InitStepFlags),            MMI_ROW(8245, Init_Step_AoPredef_Flags),
    MMI_ROW(8247, Set_ALMNT),                MMI_ROW(8270, Init_holidays),
    MMI_ROW(8287, Init_rail_heat_settings),  MMI_ROW(8288, Init_rail_heat_status),
    MMI_ROW(8289, Init_energy_config),       MMI_ROW(8309, Init_ext_cfg),
    MMI_ROW(8312, Init_alarm_sched_scrn),    MMI_ROW(8313, Init_alrm_action_scrn),
    MMI_ROW(8316, Init_alarm_action),
    MMI_ROW(8319, Clear_dir_count),          MMI_ROW(8320, Set_no_nav_up),
    MMI_ROW(8223, Init_bdpt_CT),             MMI_ROW(8224, Init_bdpt_CR),
    MMI_ROW(8225, Init_MLC_screen),          MMI_ROW(8285, Init_rail_heat_config),
    MMI_ROW(8286, Init_rail_heat_relays),    MMI_ROW(8310, Init_unknown_node_id),
};
}  // namespace

// The count is taken from the array, so a new row needs no second edit.
const Mmi_code_rows Enf_small_rows = {rows, sizeof rows / sizeof rows[0]};
