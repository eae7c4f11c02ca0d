// Sublists of the refrigeration screens: the rack, suction group, compressor, circuit and
// condenser fan a line stands for become the selection context, and several lines choose the
// screen they lead to from that object's configuration.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

using mmi_field::F;
using mmi_field::V;
using mmi_field::Screen_code;
int Pos10() { return (page_num - 1) * 10 + F().o; }
int PosP() { return (page_num - 1) * flds_per_page + F().o; }
using mmi_field::PosI;
// The networked controller a board-point reference of the context names (0 none) and its device slot.
int Node_at(int pnum) {
  Bdpt bp;
  return Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) == AOK ? bp.bpidx : 0;
}
int Device_slot(int node) { return node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0; }
Grid_rec& Detail_grid() { return Mmi_grids[1]; }
Grid_rec& List_grid() { return Mmi_grids[0]; }
// Every variable field of the shown screen.
template <typename Fn>
void Each_field(Fn fn) {
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i) fn(screen_v_flds[i]);
}

void Set_rack() {
  int rack = Rack_physical_index(Get_page_index() * 5 + F().o);
  cur_dim[DK_RK] = rack;
  Gl_putval(rack, list_dim1);
  unsigned screen = Screen_code();
  if (screen == SCN_09_0102 || screen == SCN_01_0290) {
    cur_dim[DK_SG] = rack;
    cur_dim[DK_OCTL] = Db_getval(rfgn_pack, rack);
    if (screen == SCN_01_0290 && Db_getval(rfsg_ema_use_suct_float, rack) == 0) F().link = 0;
  }
}
void Set_suction_group() { cur_dim[DK_SG] = Get_rack_sctn_grp(cur_dim, F().o); }
// A line of the suction-group selection screen leads on to the screen its menu line remembered.
void Set_suction_and_screen() {
  Set_suction_group();
  F().link = pending_screen_moi;
}
// A menu line of a per-group screen passes through the selection screen when the rack has more
// than one suction group; with one, it selects that group and keeps its own link.
void Set_suction_screen() {
  if (V(refr_num_of_sctn_grps_per_rack) > 1) {
    if (F().link != SCN_01_1001) pending_screen_moi = F().link;
    F().link = SCN_01_1001;
    Raise_refresh(4);
  } else {
    cur_dim[DK_SG] = Get_rack_sctn_grp(cur_dim, 1);
  }
}
void Set_rack_via_cell() {
  int o = F().o;
  cur_dim[DK_RK] = o >= 0 && o < int(sizeof mmi_cells / sizeof mmi_cells[0]) ? mmi_cells[o] : 0;
  cur_dim[DK_SG] = Get_rack_sctn_grp(cur_dim, 1);
}
// The rack overview that fits the rack's condenser (none without a condenser).
void Link_rack_overview(int style) {
  if (style == 1) F().link = V(rfcd_air_paired_fans) ? SCN_01_0801 : SCN_01_0803;
  else if (style == 2) F().link = SCN_01_0802;
  else if (style == 3) F().link = SCN_01_0804;
  else if (style == 0) F().link = 0;
}
void Set_suction_and_overview() {
  Set_suction_group();
  Link_rack_overview(V(rfcd_cond_style));
}
void Set_overview_if_1_suction() {
  if (V(refr_num_of_sctn_grps_per_rack) != 1) return;
  cur_dim[DK_SG] = Get_rack_sctn_grp(cur_dim, 1);
  int style = V(rfcd_cond_style);
  if (style == 1) Link_rack_overview(1);
  else if (style == 2) F().link = V(rfcd_fan_style) == 1 ? SCN_01_0803 : SCN_01_0802;
  else if (style == 0) F().link = 0;
}
void Set_compressor() {
  cur_dim[DK_CP] = F().o;
  Raise_refresh(4);
  if (Screen_code() == SCN_01_0103 && V(rfcp_proof_type) != 3) F().link = 0;
}
// The circuit of the line (pages of ten) and the status screen of its kind.
void Set_circuit() {
  cur_dim[DK_CT] = Pos10();
  switch (V(rfct_type)) {
    case 0: F().link = SCN_01_1060; break;
    case 1: F().link = SCN_01_1028; break;
    case 2: F().link = V(rf16_type) == 2 ? SCN_01_1019 : SCN_01_1040; break;
    case 3: F().link = 0; break;
    case 4: F().link = SCN_01_1080; break;
    case 5: F().link = SCN_01_1090; break;
    case 6:
      if (Screen_code() == SCN_01_1201) {
        cur_dim[DK_CA] = 1;
        int node = V(rfgn_addr);
        cur_dim[DK_OCTL] = node;
        int slot = Device_slot(node);
        F().link = node && slot ? SCN_01_1203 : 0;
        Reset_grid_scroll(&Detail_grid());
        cur_dim[DK_DFILE] = slot;
      } else {
        F().link = SCN_01_1072;
      }
      break;
    default: F().link = 0; break;
  }
}
void Set_circuit_only() { cur_dim[DK_CT] = PosP(); }
void Set_circuit_and_reset_case() {
  cur_dim[DK_CT] = F().o;
  cur_dim[DK_CA] = 1;
  if (V(rfct_type) == 1) cur_dim[DK_SC] = V(rfct_subc_index);
  current_evaporator = uint8_t(F().o);
  Raise_refresh(4);
}
void Set_condenser_fan() {
  unsigned screen = Screen_code();
  if (screen == SCN_02_0703 || screen == SCN_02_0704) cur_dim[DK_SCCF] = F().o;
  else if (screen == SCN_01_1301 || screen == SCN_01_1302) cur_dim[DK_EF] = F().o;
  else cur_dim[DK_FN] = F().o;
}
void Unset_compressor() { cur_dim[DK_CP] = 0; }
void Set_condenser_fan_and_force() {
  cur_dim[DK_FN] = F().o;
  Raise_refresh(4);
}
void Set_dim2() { cur_dim[DK_2] = F().o; }
void Set_dim4() { cur_dim[DK_4] = F().o; }
void Set_dim2_and_dimFN() { cur_dim[DK_FN] = cur_dim[DK_2] = F().o; }

// ---- One maintenance-hour layout for several outputs: the fields' output parameter follows the line
void Rewrite_b(uint16_t from, uint16_t to) {
  Each_field([&](Variable_field& f) {
    if (f.b == from) f.b = to;
  });
}
void Rewrite_above_1800(uint16_t to) {
  Each_field([&](Variable_field& f) {
    if (f.b > 1800) f.b = to;
  });
}
// Points the fields of one output kind (or of the other, moved to it) at output n; true when any matched.
bool Select_output(uint16_t other, uint16_t kind, int n) {
  bool any = false;
  Each_field([&](Variable_field& f) {
    if (f.b == other) f.b = kind;
    if (f.b == kind) {
      f.o = uint16_t(n);
      any = true;
    }
  });
  return any;
}
void Set_pump() {
  cur_dim[DK_PP] = F().o;
  Rewrite_b(rfcd_fan_outp, rfcd_evap_pump_outp);
}
void Select_pump(int n) {
  if (Select_output(rfcd_fan_outp, rfcd_evap_pump_outp, n)) cur_dim[DK_PP] = 1;
}
void Select_fan(int n) {
  if (Select_output(rfcd_evap_pump_outp, rfcd_fan_outp, n)) cur_dim[DK_FN] = 1;
}
void Set_pump1_bd_pt() { Select_pump(1); }
void Set_pump2_bd_pt() { Select_pump(2); }
void Set_fan_bd_pt1() { Select_fan(1); }
void Set_fan_bd_pt2() { Select_fan(2); }
void Set_oil_fan() {
  cur_dim[DK_CP] = 0;
  Rewrite_above_1800(rfcp_oil_fan);
}
void Set_oil_pump() {
  cur_dim[DK_CP] = 0;
  Rewrite_above_1800(rfcp_oil_pump);
}
void Set_compressor_with_oil_can() {
  Set_compressor();
  Rewrite_above_1800(rfcp_outp);
}
// The exhaust fans' maintenance hours share the air-cooled condenser's layout.
void Set_cond_fan() {
  if (Screen_code() == SCN_01_0312 && Get_screen_in_history(SCN_01_1308)) {
    cur_dim[DK_EF] = F().o;
    Each_field([](Variable_field& f) { f.b = rffn_fan_outp; });
  } else {
    cur_dim[DK_FN] = F().o;
    Rewrite_b(rfcd_evap_pump_outp, rfcd_fan_outp);
  }
}
void Set_wcc_pump() {
  cur_dim[DK_PP] = F().o;
  Raise_refresh(4);
}

// ---- Condenser screens chosen by the condenser's kind -------------------------------------------
bool Exhaust_service() { return Get_screen_in_history(SCN_01_1308) != 0; }
void Set_condenser_status_screen() {
  uint16_t link = 0;
  if (Exhaust_service()) link = SCN_01_1301;
  else if (Condenser_water_cooled()) link = SCN_01_0317;
  else if (Condenser_air_cooled() && V(rfcd_fan_style) == 2) link = SCN_01_0313;
  else if (Cond_multi_fan()) link = SCN_01_0301;
  else if (Condenser_evaporative()) link = SCN_01_0313;
  else if (Condenser_air_cooled()) link = SCN_01_0301;
  F().link = link;
}
void Set_condenser_settings_screen() {
  if (Exhaust_service())
    F().link = SCN_01_1303;
  else if (Ctrl_method_target())
    F().link = Condenser_evaporative() ? SCN_01_0320 : SCN_01_0303;
  else if (Condenser_evaporative())
    F().link = Cond_multi_fan() ? SCN_01_0326 : SCN_01_0319;
  else
    F().link = V(rfcd_fan_style) == 2 ? SCN_01_0319 : SCN_01_0304;
}
void Set_condenser_maint_screen() {
  if (Cond_multi_fan())
    F().link = SCN_01_0312;
  else if (Condenser_evaporative())
    F().link = SCN_01_0316;
  else if (Condenser_water_cooled())
    F().link = SCN_01_0329;
  else
    F().link = SCN_01_0312;
}
void Check_have_heat_reclaim() {
  if (V(rfhr_cntl_enabl) == 0) F().link = 0;
}

// ---- Circuits, evaporators and their controllers ------------------------------------------------
// A line of the temperature-guarantee list names the circuit and case of the list row it shows
// (line 1 of the first page is row 1, the summary line).
void Set_circuit_for_GTE() {
  int row = PosP();
  if (row < 1 || row > 600) return;
  cur_dim[DK_CT] = Db_getval(list_circ, row);
  cur_dim[DK_CA] = Db_getval(list_case, row);
}
void Set_evaporator_number() {
  int n = Pos10();
  if (n < 1 || n >= EVAP_LIST_ROWS) return;
  current_evaporator = uint8_t(n);
  const Evap_list_entry& e = Evap_list[n];
  cur_dim[DK_SG] = e.sg;
  cur_dim[DK_CT] = e.ct;
  if (e.type == 1) cur_dim[DK_SC] = V(rfct_subc_index);
  else cur_dim[DK_CA] = e.evap;
  // A networked case controller's node becomes the context's controller: its history values and
  // the conditions on its model read it.
  if (e.type == 2) cur_dim[DK_OCTL] = Db_checkbp(rf16_addr, e.sg, e.ct, e.evap);
}
// The case names of the circuit's fixture kind (box, multi deck, single deck, reach-in, service,
// miscellaneous).
void Set_fixture_list() {
  static constexpr uint16_t lists[] = {4443, 4444, 4445, 4446, 4447, 4448};
  int kind = V(rfct_fixture_type_num);
  if (kind >= 0 && kind < 6) F().phrase = lists[kind];
}
// A compressor's controller on the compressor-controller list.
void Set_Bitzer_unit() {
  int p = PosP();
  if (p < 0 || p + 1 > 600 || p >= EVAP_LIST_ROWS) return;
  cur_dim[DK_OCTL] = Db_getval(list_mmi_bp, p + 1);
  cur_dim[DK_SG] = Evap_list[p].sg;
  cur_dim[DK_CP] = Evap_list[p].evap;
  if (F().phrase == FPH_Locate) audit_mode = 2;
}
void Set_drive() {
  cur_dim[DK_RFDRV] = Pos10();
  int node = V(rfgn_drive);
  cur_dim[DK_OCTL] = node;
  int slot = Device_slot(node);
  F().link = node && slot ? SCN_01_1212 : 0;
  Reset_grid_scroll(&Detail_grid());
  cur_dim[DK_DFILE] = slot;
}
void Set_pack_dfile() {
  Reset_grid_scroll(&Detail_grid());
  int node = V(rfgn_pack);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = Device_slot(node);
}
void Set_generic_case() {
  if (Db_getval(syst_use_ema_screens)) F().link = SCN_01_1203;
  cur_dim[DK_CA] = PosI();
  int node = Node_at(rfgn_addr);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = Device_slot(node);
  cur_dim[DK_SECT] = 1;
}
void Reset_grid() {
  Reset_grid_scroll(&List_grid());
  Reset_grid_scroll(&Detail_grid());
}
void Set_multi_evap_section() {
  cur_dim[DK_SECT] = F().o;
  multi_evap_func = 0;
  update_vq2_now = 1;
  Reset_grid();
}
void Set_multi_evap_common_funcs() {
  multi_evap_func = uint8_t(F().o);
  update_vq2_now = 1;
  Reset_grid();
}
// A rack without circuits (the sum over its groups taken as a byte) leads nowhere.
void Check_have_evaps() {
  int sum = 0;
  int groups = Db_getval(refr_num_of_sctn_groups);
  for (int n = 1; n <= groups; ++n) {
    int sg = Get_rack_sctn_grp(cur_dim, n);
    if (sg >= 1) sum += Db_getval(rfct_num_of_circuits, sg);
  }
  if (uint8_t(sum) == 0) F().link = 0;
}
void Check_have_compressors() {
  if (V(rfcp_num_of_comp) == 0) F().link = 0;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(7849, Set_dim2),
    MMI_ROW(7850, Set_dim4),
    MMI_ROW(7851, Set_dim2_and_dimFN),
    MMI_ROW(7852, Set_rack),
    MMI_ROW(7853, Set_rack_via_cell),
    MMI_ROW(7855, Set_suction_and_screen),
    MMI_ROW(7854, Set_suction_group),
    MMI_ROW(7856, Set_suction_and_overview),
    MMI_ROW(7857, Set_overview_if_1_suction),
    MMI_ROW(7858, Set_compressor),
    MMI_ROW(7859, Set_circuit),
    MMI_ROW(7860, Set_drive),
    MMI_ROW(7861, Set_circuit_only),
    MMI_ROW(7862, Set_circuit_for_GTE),
    MMI_ROW(7868, Set_circuit_and_reset_case),
    MMI_ROW(7870, Set_evaporator_number),
    MMI_ROW(7871, Set_condenser_fan),
    MMI_ROW(7872, Set_condenser_fan_and_force),
    MMI_ROW(7875, Set_pump),
    MMI_ROW(7876, Set_pump1_bd_pt),
    MMI_ROW(7877, Set_pump2_bd_pt),
    MMI_ROW(7878, Set_fan_bd_pt1),
    MMI_ROW(7879, Set_fan_bd_pt2),
    MMI_ROW(7880, Set_oil_fan),
    MMI_ROW(7881, Set_oil_pump),
    MMI_ROW(7882, Set_compressor_with_oil_can),
    MMI_ROW(7883, Unset_compressor),
    MMI_ROW(7884, Set_fixture_list),
    MMI_ROW(7916, Set_Bitzer_unit),
    MMI_ROW(7925, Set_condenser_status_screen),
    MMI_ROW(7926, Set_condenser_settings_screen),
    MMI_ROW(7927, Set_condenser_maint_screen),
    MMI_ROW(7928, Set_cond_fan),
    MMI_ROW(7933, Set_suction_screen),
    MMI_ROW(7934, Check_have_evaps),
    MMI_ROW(7935, Check_have_compressors),
    MMI_ROW(7936, Check_have_heat_reclaim),
    MMI_ROW(7967, Set_generic_case),
    MMI_ROW(7970, Set_multi_evap_section),
    MMI_ROW(7971, Set_multi_evap_common_funcs),
    MMI_ROW(7977, Set_pack_dfile),
    MMI_ROW(7978, Reset_grid),
    MMI_ROW(7979, Set_wcc_pump),
};
}  // namespace

// The view of a multi-section evaporator's device grid: 0 one section, 1 and 2 the common functions.
uint8_t multi_evap_func = 0;

const Mmi_code_rows Arf_refr_rows = {rows, sizeof rows / sizeof rows[0]};
