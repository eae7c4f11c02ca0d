// Sublists of the refrigeration screens: the rack, suction group, compressor, circuit and
// condenser fan a line stands for become the selection context, and several lines choose the
// screen they lead to from that object's configuration.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

Variable_field& F() { return *global_v_fld; }
int32_t V(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
unsigned Screen_code() { return Screen_code_of(current_screen.screen); }
int Pos10() { return (page_num - 1) * 10 + F().o; }
int PosP() { return (page_num - 1) * flds_per_page + F().o; }

// Screens the lines lead to.
constexpr uint16_t RACK_OVERVIEW_PAIRED = 7216, RACK_OVERVIEW_EVAP = 7217, RACK_OVERVIEW = 7218,
                   RACK_OVERVIEW_WATER = 7219;
constexpr unsigned PACK_CONFIG_SCREEN = 7675, SUCT_OPTIMIZATION_MENU = 7175, SUCT_STATUS2_SCREEN = 7107,
                   PACK_CIRCUITS_CONFIG = 7314;
constexpr unsigned HVAC_COND_SCREEN = 7379, HVAC_COND2_SCREEN = 7380, EXHAUST_STATUS_SCREEN = 7326,
                   EXHAUST_STATUS2_SCREEN = 7327;

void Set_rack() {
  int rack = Rack_physical_index(Get_page_index() * 5 + F().o);
  cur_dim[DK_RK] = rack;
  Gl_putval(rack, list_dim1);
  unsigned screen = Screen_code();
  if (screen == PACK_CONFIG_SCREEN || screen == SUCT_OPTIMIZATION_MENU) {
    cur_dim[DK_SG] = rack;
    cur_dim[DK_OCTL] = Db_getval(rfgn_pack, rack);
    if (screen == SUCT_OPTIMIZATION_MENU && Db_getval(rfsg_ema_use_suct_float, rack) == 0) F().link = 0;
  }
}
void Set_suction_group() { cur_dim[DK_SG] = Get_rack_sctn_grp(cur_dim, F().o); }
// The rack overview that fits the rack's condenser (none without a condenser).
void Link_rack_overview(int style) {
  if (style == 1) F().link = V(rfcd_air_paired_fans) ? RACK_OVERVIEW_PAIRED : RACK_OVERVIEW;
  else if (style == 2) F().link = RACK_OVERVIEW_EVAP;
  else if (style == 3) F().link = RACK_OVERVIEW_WATER;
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
  else if (style == 2) F().link = V(rfcd_fan_style) == 1 ? RACK_OVERVIEW : RACK_OVERVIEW_EVAP;
  else if (style == 0) F().link = 0;
}
void Set_compressor() {
  cur_dim[DK_CP] = F().o;
  Raise_refresh(4);
  if (Screen_code() == SUCT_STATUS2_SCREEN && V(rfcp_proof_type) != 3) F().link = 0;
}
// The circuit of the line (pages of ten) and the status screen of its kind.
void Set_circuit() {
  cur_dim[DK_CT] = Pos10();
  switch (V(rfct_type)) {
    case 0: F().link = 7281; break;
    case 1: F().link = 7251; break;
    case 2: F().link = V(rf16_type) == 2 ? 7242 : 7263; break;
    case 3: F().link = 0; break;
    case 4: F().link = 7292; break;
    case 5: F().link = 7299; break;
    case 6:
      if (Screen_code() == PACK_CIRCUITS_CONFIG) {
        cur_dim[DK_CA] = 1;
        int node = V(rfgn_addr);
        cur_dim[DK_OCTL] = node;
        int slot = node ? Db_getval(octl_generic_file_idx, node) : 0;
        F().link = node && slot ? 7316 : 0;
        cur_dim[DK_DFILE] = slot;
      } else {
        F().link = 7285;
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
  if (screen == HVAC_COND_SCREEN || screen == HVAC_COND2_SCREEN) cur_dim[DK_SCCF] = F().o;
  else if (screen == EXHAUST_STATUS_SCREEN || screen == EXHAUST_STATUS2_SCREEN) cur_dim[DK_EF] = F().o;
  else cur_dim[DK_FN] = F().o;
}
void Unset_compressor() { cur_dim[DK_CP] = 0; }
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
    MMI_ROW(7852, Set_rack),
    MMI_ROW(7854, Set_suction_group),
    MMI_ROW(7856, Set_suction_and_overview),
    MMI_ROW(7857, Set_overview_if_1_suction),
    MMI_ROW(7858, Set_compressor),
    MMI_ROW(7859, Set_circuit),
    MMI_ROW(7861, Set_circuit_only),
    MMI_ROW(7868, Set_circuit_and_reset_case),
    MMI_ROW(7871, Set_condenser_fan),
    MMI_ROW(7883, Unset_compressor),
    MMI_ROW(7934, Check_have_evaps),
    MMI_ROW(7935, Check_have_compressors),
};
}  // namespace

const Mmi_code_rows Arf_refr_rows = {rows, sizeof rows / sizeof rows[0]};
