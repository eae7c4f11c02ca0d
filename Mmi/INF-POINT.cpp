// Init functions of the board-point list screens: the points of one kind, optionally narrowed to
// those tagged for the context's rack, HVAC unit, meter or another object, the networked-node
// lists, the lighting-panel list, the alarm relays and inputs, the invalid points, and the
// communication-status lists of nodes, modules and calculated points.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/NET-GATEWAY.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

uint8_t vqc16x_rtc_version_clear = 0;
uint8_t multi_node_init = 255;

namespace {


// The number the pattern's "%02d" takes.
enum Arg : uint8_t { NONE, RACK, UNIT, METER, FIXED_99 };
struct Point_list {
  uint16_t code;
  uint8_t kind;
  int8_t per_page;  // 0: the screen record pages
  Arg arg;
  const char* pattern;
  bool exhaust_fan;  // "EF" when opened from the exhaust-fan or condenser service menus
};
constexpr Point_list point_lists[] = {
    {8041, 0, 8, RACK, "RK00|RK%02d", true},      {8043, 1, 8, RACK, "RK00|RK%02d|AB", true},
    {8044, 2, 8, RACK, "RK00|RK%02d", true},      {8045, 3, 8, RACK, "RK00|RK%02d", true},
    {8042, 0, 2, FIXED_99, "RK00|RK%02d", false}, {8053, 0, 8, UNIT, "AH00|AH%02d", false},
    {8054, 1, 8, UNIT, "AH00|AH%02d|AB", false},  {8055, 2, 8, UNIT, "AH00|AH%02d", false},
    {8056, 3, 8, UNIT, "AH00|AH%02d", false},     {8057, 0, 0, NONE, "EM", false},
    {8058, 2, 0, METER, "EM00|EM%02d", false},    {8059, 0, 8, NONE, "LZ", false},
    {8060, 1, 8, NONE, "LZ|AB", false},           {8062, 3, 8, NONE, "LZ", false},
    {8150, 0, 16, NONE, "OV", false},             {8151, 2, 8, NONE, "LK", false},
    {8152, 0, 8, NONE, "LK", false},              {8153, 1, 8, NONE, "LK", false},
    {8154, 0, 12, NONE, "", false},               {8155, 1, 12, NONE, "", false},
    {8156, 2, 12, NONE, "", false},               {8157, 3, 12, NONE, "", false},
};

int Argument(Arg a) {
  switch (a) {
    case RACK: return cur_dim[DK_RK];
    case UNIT: return cur_dim[DK_AH];
    case METER: return cur_dim[DK_EM];
    case FIXED_99: return 99;
    default: return 0;
  }
}
int Count() { return Db_getval(list_mmi_bp, 1); }
void Drop_next_page_at(int count) {
  if ((page_num - page_offset) * flds_per_page >= count) Mmi_screen_hdr.next_page = 0;
}

void Run_point_list(const Point_list& l) {
  if (l.per_page) flds_per_page = l.per_page;
  bool ef = l.exhaust_fan && (Get_screen_in_history(SCN_01_1332) || Get_screen_in_history(SCN_01_1308));
  Build_point_list(l.kind, ef ? "EF" : l.pattern, Argument(l.arg), 1);
  bdpt_list_len = uint8_t(Count());
  if (l.pattern[0] == '\0') Gl_putval(l.kind, list_nodetype, 1);
}
// The inits of the lists above, each named as its display code.
// The nodes of the network that are I/O interface gateways, in node order: list_arg1 holds the
// count in element 0 and the nodes from element 1, list_arg2 the nodes from element 0 (the row a
// gateway selection reads back).
void Init_gateway_Grid() {
  int count = 0;
  int nodes = Db_getval(ndb_no_nodes, 1);
  for (int i = 0; i < nodes && i < 599; ++i) {
    char model[DB_REQ_TEXT] = "";
    Db_gets(model, ndb_generic_model_id, i + 1);
    if (!Gateway_model_type(model)) continue;
    ++count;
    Gl_putval(i, list_arg1, count + 1);
    Gl_putval(i, list_arg2, count);
  }
  Gl_putval(count, list_count);
  Gl_putval(count, list_arg1, 1);
}

void Init_refr_bdpt_OI() { Run_point_list(point_lists[0]); }
void Init_refr_bdpt_RO() { Run_point_list(point_lists[1]); }
void Init_refr_bdpt_SI() { Run_point_list(point_lists[2]); }
void Init_refr_bdpt_VO() { Run_point_list(point_lists[3]); }
void Init_refr_bdpt_OI_case_lights() { Run_point_list(point_lists[4]); }
void Init_hvac_bdpt_OI() { Run_point_list(point_lists[5]); }
void Init_hvac_bdpt_RO() { Run_point_list(point_lists[6]); }
void Init_hvac_bdpt_SI() { Run_point_list(point_lists[7]); }
void Init_hvac_bdpt_VO() { Run_point_list(point_lists[8]); }
void Init_dem_bdpt_OI() { Run_point_list(point_lists[9]); }
void Init_emon_bdpt_SI() { Run_point_list(point_lists[10]); }
void Init_lite_bdpt_OI() { Run_point_list(point_lists[11]); }
void Init_lite_bdpt_RO() { Run_point_list(point_lists[12]); }
void Init_lite_bdpt_VO() { Run_point_list(point_lists[13]); }
void Init_ovr_bdpt_OI() { Run_point_list(point_lists[14]); }
void Init_leak_bdpt_OI() { Run_point_list(point_lists[16]); }
void Init_leak_bdpt_RO() { Run_point_list(point_lists[17]); }
void Init_bdpt_OI() { Run_point_list(point_lists[18]); }
void Init_bdpt_RO() { Run_point_list(point_lists[19]); }
void Init_bdpt_SI() { Run_point_list(point_lists[20]); }
void Init_bdpt_VO() { Run_point_list(point_lists[21]); }

void Init_leak_bdpt_SI() {
  Run_point_list(point_lists[15]);
  if (!First_page() || yoko_msg) return;
  int n = Db_getval(glob_leak_number_of_detectors);
  for (int d = 1; d <= n && d <= 255; ++d)
    if (Db_getval(glob_leak_yoko_zone, d)) {
      yoko_msg = 1;
      Message_box(1, Msgbox_digit_key, Get_phrase(MPH_HGM_sensor_pairs_must_be_locat), "");
      return;
    }
}

// Sensor inputs of lighting: the zone sensors, then the shared photocells behind them.
void Init_lite_bdpt_SI() {
  flds_per_page = 8;
  uint8_t zones[256] = {}, cells[256] = {};
  Db_getbp(zones, 2, "LZ", 0);
  Db_getbp(cells, 2, "SF", 0);
  int n = 0;
  for (int i = 1; i <= zones[0] && n < 255; ++i) Gl_putval(zones[i], list_mmi_bp, ++n + 1);
  for (int i = 1; i <= cells[0] && n < 255; ++i) Gl_putval(cells[i], list_mmi_bp, ++n + 1);
  Gl_putval(n, list_mmi_bp, 1);
  Gl_putval(n, list_count);
  bdpt_list_len = uint8_t(n);
  Drop_next_page_at(n);
  Keep_list_selection();
}

// ---- Compressor-module and drive lists with their owners ------------------------------------------------
// Rows 1..n of the evaporator list hold, for each listed point, the suction group (or 24 + rack for a
// condenser drive, 36 + unit for an HVAC fan drive) and the compressor that use it; 0 for none.
void Clear_owners(int n) {
  for (int i = 1; i <= n && i < EVAP_LIST_ROWS; ++i) Evap_list[i] = Evap_list_entry{0, 0, 0, 0, 0};
}
void Set_owner(int row, int group, int comp) {
  if (row < 1 || row >= EVAP_LIST_ROWS) return;
  Evap_list[row].sg = uint8_t(group);
  Evap_list[row].evap = uint8_t(comp);
}
int Listed(int row) { return Db_getval(list_mmi_bp, row + 1); }
// The points of the kind tagged for the object, their owners cleared; answers the count.
int Owner_list(int kind, int per_page, const char* pattern, int argument) {
  flds_per_page = per_page;
  Build_point_list(kind, pattern, argument, 1);
  int n = Count();
  bdpt_list_len = uint8_t(n);
  Clear_owners(n);
  return n;
}

void Bitzer_list(int per_page) {
  int n = Owner_list(9, per_page, "RK00|RK%02d", cur_dim[DK_RK]);
  for (int i = 1; i <= n; ++i) {
    bool found = false;
    for (int j = 1; j <= 12 && !found; ++j)
      for (int k = 1; k <= 2 && !found; ++k)
        if (Db_getval(rfcp_bitz, j, k) == Listed(i)) Set_owner(i, j, k), found = true;
  }
}
void Init_refr_bdpt_CM_12() { Bitzer_list(12); }
void Init_refr_bdpt_CM_16() { Bitzer_list(16); }

void Init_refr_bdpt_VL_12() {
  int n = Owner_list(8, 12, "RK00|RK%02d", cur_dim[DK_RK]);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 12; ++j) {
      for (int k = 1; k <= 2; ++k)
        if (Db_getval(rfcp_kwd_comp, j, k) == Listed(i)) Set_owner(i, j, k);
      if (Db_getval(rfcd_kwd_cond, j) == Listed(i)) Set_owner(i, j + 24, 0);
    }
}

void Init_hvac_bdpt_VL_12() {
  int n = Owner_list(8, 12, "AH00|AH%02d", cur_dim[DK_AH]);
  for (int i = 1; i <= n; ++i)
    for (int u = 1; u <= 25; ++u)
      if (Db_getval(hvfn_inv_kwd, u) == Listed(i)) Set_owner(i, u + 36, 0);
}

// ---- Miscellaneous points ---------------------------------------------------------------------------------
// The list of one miscellaneous array (rows 1..count), or of the context's one element.
void Misc_array(int pnum, int count, int single_index) {
  int n = 0;
  auto add = [&](int index) {
    ++n;
    int point = Db_getval(pnum, index);
    Gl_putval(point, list_mmi_bp, n + 1);
    Gl_putval(point, list_bpindex, n);
    Gl_putval(index, list_arg1, n + 1);
  };
  if (single_index) add(single_index);
  else
    for (int i = 1; i <= count && n < 255; ++i) add(i);
  Gl_putval(n, list_mmi_bp, 1);
  Gl_putval(n, list_arg1, 1);
  Gl_putval(n, list_count);
  bdpt_list_len = uint8_t(n);
  Drop_next_page_at(n);
}

void Init_misc_points() {
  const Screen_record* r = current_screen.screen;
  if (!r || r->group != 11) return;
  flds_per_page = 8;
  const int per = r->number < 200 ? 8 : 10;
  switch (r->number) {
    case 102: case 202: case 311:
      flds_per_page = per;
      return Misc_array(mis_ro, Db_getval(mis_ro_count), 0);
    case 103: case 203: case 313:
      flds_per_page = per;
      return Misc_array(mis_si, Db_getval(mis_si_count), 0);
    case 104: case 204: case 312:
      flds_per_page = per;
      return Misc_array(mis_oi, Db_getval(mis_oi_count), 0);
    case 105: case 205:
      flds_per_page = per;
      return Misc_array(mis_vo, Db_getval(mis_vo_count), 0);
    case 107:
      flds_per_page = 0;
      return Misc_array(mis_ro, 1, cur_dim[DK_MISRO]);
    case 108:
      flds_per_page = 0;
      return Misc_array(mis_vo, 1, cur_dim[DK_MISVO]);
    case 210: Build_point_list(1, "MS|AB", 0, 1); break;
    case 211: Build_point_list(2, "MS", 0, 1); break;
    case 212: Build_point_list(0, "MS", 0, 1); break;
    case 213: Build_point_list(3, "MS", 0, 1); break;
    default: return;
  }
  bdpt_list_len = uint8_t(Count());
}

// The networked-node lists: every point of the kind; no page trimming, no remembered point.
void Networked_list(int kind) {
  flds_per_page = 12;
  uint8_t list[256] = {};
  Db_getbp(list, kind, nullptr);
  for (int i = 0; i <= list[0]; ++i) Gl_putval(list[i], list_mmi_bp, i + 1);
  Gl_putval(list[0], list_count);
  bdpt_list_len = list[0];
  Gl_putval(kind, list_nodetype, 1);
}
void Init_bdpt_16() { Networked_list(4); }
void Init_bdpt_TQC() { Networked_list(10); }
void Init_bdpt_RTC() { Networked_list(5); }
void Init_bdpt_EM() { Networked_list(6); }
void Init_bdpt_CM() { Networked_list(9); }
void Init_bdpt_VL() { Networked_list(8); }
void Init_bdpt_DM() { Networked_list(11); }
void Init_bdpt_DC() { Networked_list(13); }
void Init_bdpt_GN() { Networked_list(16); }

// The lighting panels of both families: LP rows, then CH rows with their channel number (6 none).
void Init_bdpt_LP() {
  flds_per_page = Screen_code_of(current_screen.screen) == SCN_08_0225 ? 12 : 10;
  uint8_t lp[256] = {}, ch[256] = {};
  Db_getbp(lp, 7, nullptr);
  Db_getbp(ch, 14, nullptr);
  int n = 0;
  for (int i = 1; i <= lp[0] && n < 255; ++i) {
    Gl_putval(lp[i], list_mmi_bp, ++n + 1);
    Gl_putval(n, list_arg1, n);
    Gl_putval(7, list_nodetype, n);
  }
  for (int i = 1; i <= ch[0] && n < 255; ++i) {
    Gl_putval(ch[i], list_mmi_bp, ++n + 1);
    Gl_putval(14, list_nodetype, n);
    Bdpt bp;
    Bdpt_decode(&bp, 14, ch[i]);
    int c = 1;
    while (c <= 5 && (!bp.num || Db_getval(lite_ch_addr, c) != ch[i])) ++c;
    if (c <= 5) cur_dim[DK_CH] = c;
    Gl_putval(c, list_arg1, n);
  }
  Gl_putval(n, list_mmi_bp, 1);
  Gl_putval(n, list_count);
  bdpt_list_len = uint8_t(n);
}

// The ten alarm relays or alarm inputs.
void Alarm_points(int pnum) {
  for (int i = 1; i <= 10; ++i) {
    int p = Db_getval(pnum, i);
    Gl_putval(p, list_mmi_bp, i + 1);
    Gl_putval(p, list_bpindex, i);
  }
  Gl_putval(10, list_mmi_bp, 1);
  Gl_putval(10, list_count);
}
void Init_alrm_bdpt_RO() { Alarm_points(glob_alarm_relay); }
void Init_alrm_bdpt_OI() { Alarm_points(glob_oab_enable_oi); }

void Init_invalid_points() {
  flds_per_page = 14;
  int n = Count() + Db_getval(list_bpindex, 1);
  bdpt_list_len = uint8_t(n > 255 ? 255 : n);
  Gl_putval(n, list_count);
  Drop_next_page_at(n);
}

// The networked nodes that share an address and type with another one, 12 a page.
void Init_IO_Duplicates() {
  Run_init_code(ENF_Init_overview);  // a networked unit's own controller reports its nodes
  int n = 0;
  Find_shared_address_nodes(Dup_node_table(), &n);
  numDupes = uint8_t(n < 0 ? 0 : n > NODE_LIST_MAX ? NODE_LIST_MAX : n);
  flds_per_page = 12;
  Drop_next_page_at(n - 1);
}

// ---- Communication status lists ----------------------------------------------------------------------
void Add_entry(int type, int a, int b, int c) {
  if (bdpt_list_len >= 255) return;
  bdpt_list[bdpt_list_len++] = Selection_entry{0, 0, uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(type), 0};
}
int Expected(int type, int node) { return Db_getval(dbsy_point_count, 1, type + 1, node); }
int Max_points(int kind) { return kind == 16 ? 199 : 99; }

// Which entries a walk keeps: 0 all, 1 on line only, 2 off line only.
int walk_filter = 0;
bool Keep(bool online) { return walk_filter == 0 || (walk_filter == 1) == online; }

void Walk_rco() {
  for (int n = 1; n <= 99; ++n) {
    if (!Expected(20, n)) continue;
    for (int m = 1; m <= 9; ++m)
      if (Db_getval(dbsy_point_count_mod, 1, m, n) && Keep(Db_getval(dbsy_node_status_rco, n, m) != 0)) Add_entry(20, n, m, 0);
  }
}
// The I/O controllers keep their state in the last node-type row of the node states (they have no
// board-point kind of their own).
void Walk_ctl() {
  for (int n = 1; n <= 199; ++n)
    if (Expected(21, n) && Keep(Db_getval(dbsy_node_status, 17, n) != 0)) Add_entry(21, n, 10, 0);
}
void Walk_calc() {
  for (int c = 1; c <= 96; ++c) {
    int t = Db_getval(dbsy_cal_node_type, c);
    if (t != 255 && Keep(Db_getval(dbsy_point_status_cal, c) != 0)) Add_entry(t, 0, 0, c);
  }
}
void Walk_kind(int k) {
  for (int n = 1; n <= Max_points(k); ++n)
    if (Expected(k, n) && Keep(Db_getval(dbsy_node_status, k + 1, n) != 0)) Add_entry(k, n, 0, 0);
  if (k == 7) Walk_kind(14);
}

}  // namespace

void Build_comm_status_list(int kind) {
  flds_per_page = 8;
  bdpt_list_len = 0;
  walk_filter = 0;
  if (kind == 20) Walk_rco();
  else if (kind == 21) Walk_ctl();
  else if (kind == 22) Walk_calc();
  else Walk_kind(kind);
}

namespace {

// ---- Received points whose source does not answer ---------------------------------------------------
constexpr int NO_VALUE_ARRIVES = 2;

bool Counts_differ(int type, int node) {
  int expected = Db_getval(dbsy_point_count, 1, type + 1, node);
  return expected && expected != Db_getval(dbsy_point_count, 2, type + 1, node);
}
bool Module_counts_differ(int module, int node) {
  int expected = Db_getval(dbsy_point_count_mod, 1, module, node);
  return expected && expected != Db_getval(dbsy_point_count_mod, 2, module, node);
}
int Receive_state(bool analog, int point) { return Db_getval(analog ? anlg_bcast : digi_bcast, BPINDEX, point); }

// The channels of a remote I/O node's modules (type 20, modules 1..9) or of a controller's
// (type 21, modules 10 and 11) whose point receives nothing.
void Silent_channels(int type, int nodes, int first_module, int last_module, int index_pnum) {
  for (int n = 1; n <= nodes; ++n) {
    if (!Counts_differ(type, n)) continue;
    for (int m = first_module; m <= last_module; ++m) {
      if (!Module_counts_differ(m, n)) continue;
      for (int c = 1; c <= 28; ++c) {
        int p = Db_getval(index_pnum, n, type == 20 ? m : m - 9, c);  // a controller's modules 10, 11 are 1, 2
        if (!p) continue;
        Bdpt bp;
        Bdpt_from_addr(&bp, type, n, m, c);
        if (Receive_state(bp.kind == 2, p) == NO_VALUE_ARRIVES) Add_entry(type, bp.addr, bp.module, bp.point);
      }
    }
  }
}

// The points of the local boards of one type (0 on/off, 1 relay, 2 sensor) that receive nothing.
void Silent_board_points(int type, int index_pnum, int boards) {
  int per_board = Bp_kind[type].per_addr;
  for (int b = 1; b <= boards; ++b) {
    if (!Counts_differ(type, b)) continue;
    for (int i = 1; i <= per_board; ++i) {
      int p = Db_getval(index_pnum, b, i);
      if (p && Receive_state(type == 2, p) == NO_VALUE_ARRIVES) Add_entry(type, b, 0, i);
    }
  }
}

void Init_receive_point_comm_status() {
  flds_per_page = 8;
  bdpt_list_len = 0;
  walk_filter = 0;
  Silent_channels(20, 99, 1, 9, dbsy_rco_bp_index);
  Silent_channels(21, 199, 10, 11, dbsy_ctl_bp_index);
  int legacy = Db_getval(ecio_legacy_iotype);
  int boards = legacy == 0 || legacy == 2 ? 99 : 95;
  Silent_board_points(1, dbsy_digi_ro_bp_index, boards);
  Silent_board_points(2, dbsy_anlg_si_bp_index, boards);
  Silent_board_points(0, dbsy_digi_oi_bp_index, boards);
  for (int c = 1; c <= 96; ++c) {
    int t = Db_getval(dbsy_cal_node_type, c), p = Db_getval(dbsy_cal_bp_index, c);
    if (t != 255 && p && Receive_state(t == 2, p) == NO_VALUE_ARRIVES) Add_entry(t, 0, 0, c);
  }
}

void Init_RCO_comm_status() { Build_comm_status_list(20); }
void Init_cal_comm_status() { Build_comm_status_list(22); }
void Init_RO_comm_status() { Build_comm_status_list(1); }
void Init_OI_comm_status() { Build_comm_status_list(0); }
void Init_SI_comm_status() { Build_comm_status_list(2); }
void Init_VO_comm_status() { Build_comm_status_list(3); }
void Init_16_comm_status() { Build_comm_status_list(4); }
void Init_TQ_comm_status() { Build_comm_status_list(10); }
void Init_DM_comm_status() { Build_comm_status_list(11); }
void Init_DC_comm_status() { Build_comm_status_list(13); }
void Init_RT_comm_status() { Build_comm_status_list(5); }
void Init_CM_comm_status() { Build_comm_status_list(9); }
void Init_VL_comm_status() { Build_comm_status_list(8); }
void Init_SQD_comm_status() { Build_comm_status_list(7); }
void Init_EM_comm_status() { Build_comm_status_list(6); }
void Init_CR_comm_status() { Build_comm_status_list(15); }
void Init_GN_comm_status() { Build_comm_status_list(16); }

constexpr uint8_t VERSION_FIELD = 164;

// A configured controller of kind k whose version text is empty, known and on line; its node.
int Versionless_node(int k, int i) {
  if (!Db_getval(dbsy_point_count, 1, k + 1, i)) return 0;
  Bdpt bp;
  Bdpt_decode(&bp, k, i);
  if (bp.kind == 255 || !bp.bpidx) return 0;
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, octl_vqc16x_rtc_version, BPINDEX, int(bp.bpidx));
  if (text[0]) return 0;
  if (Db_getval(ndb_node_to_idx, bp.addr) == 255 || !Db_getval(dbsy_node_status, k + 1, bp.addr)) return 0;
  return bp.bpidx;
}

// Row 1 of the evaporator list takes the first (group, circuit, evaporator) case controller `node`
// serves; false when none.
bool Find_case_controller(int node) {
  for (int sg = 1; sg <= 12; ++sg)
    for (int c = 1; c <= 99; ++c)
      for (int e = 1; e <= 4; ++e) {
        Bdpt bp;
        if (Db_get_bdpt(&bp, rf16_addr, sg, c, e) != AOK || bp.bpidx != node) continue;
        Evap_list[1].sg = uint8_t(sg), Evap_list[1].ct = uint8_t(c), Evap_list[1].evap = uint8_t(e);
        return true;
      }
  return false;
}

// Asks the case and rooftop controllers whose version text is still empty for it.
void Request_missing_versions() {
  for (int i = 1; i <= 99; ++i) {
    int node = Versionless_node(4, i);
    if (!node) continue;
    if (!Find_case_controller(node)) continue;
    current_evaporator = 1;
    const uint8_t code = VERSION_FIELD;
    Request_case_ctrl_data(&code, 1);
    Node_request.refresh_ticks = 10;
  }
  for (int i = 1; i <= 99; ++i) {
    int node = Versionless_node(5, i);
    if (!node) continue;
    for (int u = 1; u <= 25; ++u) {
      Bdpt bp;
      if (Db_get_bdpt(&bp, rtc_addr, u) != AOK || bp.bpidx != node) continue;
      cur_dim[DK_AH] = u;
      const uint16_t code = VERSION_FIELD;
      Request_node_data(5, &code, 1);
      Node_request.refresh_ticks = 10;
      break;
    }
  }
}

// The overall status screen, narrowed by the display filter.
void Init_comm_offline() {
  flds_per_page = 15;
  bdpt_list_len = 0;
  int f = Db_getval(syst_node_stat_display);
  walk_filter = f == 1 || f == 2 ? f : 0;
  if (f <= 2) {
    Walk_rco();
    Walk_ctl();
    for (int k = 0; k <= 16; ++k)
      if (k != 14) Walk_kind(k);
    Walk_calc();
  } else if (f == 3) {
    Walk_rco();
  } else if (f == 4) {
    Walk_ctl();
  } else if (f == 5) {
    Walk_calc();
  } else if (f >= 6 && f <= 22) {
    Walk_kind(f - 6);
  }
  walk_filter = 0;
  if (vqc16x_rtc_version_clear) {
    for (int i = 1; i <= 162; ++i) Gl_puts("", octl_vqc16x_rtc_version, BPINDEX, i);
    vqc16x_rtc_version_clear = 0;
  }
  if (Db_getval(syst_init_stat_display) == 2) Request_missing_versions();
  // A node initialisation asked for from the status screen starts once it is open.
  if (multi_node_init == 5) {
    Gl_putval(1, wkrt_clear_eeprom, ALL);
    Node_init_step(5, 253);
    multi_node_init = 255;
    return;
  }
  multi_node_init = 255;
  if (unit_type == 74) return;
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.get == GEF_Get_node_comm_status && f.o) f.p = Db_getval(syst_init_stat_display) == 2 ? 999 : 0;
  }
  // The node table of this controller's unit, once a opening.
  if (Screen_is_new_opening()) {
    static const uint16_t codes[] = {5213, 5214, 5215, 5243};
    Request_controller_data(codes, 4, this_74_addr, 180);
  }
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8041, Init_refr_bdpt_OI),  MMI_ROW(8043, Init_refr_bdpt_RO),  MMI_ROW(8044, Init_refr_bdpt_SI),
    MMI_ROW(8045, Init_refr_bdpt_VO),  MMI_ROW(8042, Init_refr_bdpt_OI_case_lights),  MMI_ROW(8053, Init_hvac_bdpt_OI),
    MMI_ROW(8054, Init_hvac_bdpt_RO),  MMI_ROW(8055, Init_hvac_bdpt_SI),  MMI_ROW(8056, Init_hvac_bdpt_VO),
    MMI_ROW(8057, Init_dem_bdpt_OI),  MMI_ROW(8058, Init_emon_bdpt_SI), MMI_ROW(8059, Init_lite_bdpt_OI),
    MMI_ROW(8060, Init_lite_bdpt_RO), MMI_ROW(8062, Init_lite_bdpt_VO), MMI_ROW(8150, Init_ovr_bdpt_OI),
    MMI_ROW(8151, Init_leak_bdpt_SI), MMI_ROW(8152, Init_leak_bdpt_OI), MMI_ROW(8153, Init_leak_bdpt_RO),
    MMI_ROW(8154, Init_bdpt_OI), MMI_ROW(8155, Init_bdpt_RO), MMI_ROW(8156, Init_bdpt_SI),
    MMI_ROW(8157, Init_bdpt_VO), MMI_ROW(8061, Init_lite_bdpt_SI),
    MMI_ROW(8158, Init_bdpt_16),    MMI_ROW(8159, Init_bdpt_TQC),   MMI_ROW(8160, Init_bdpt_RTC),
    MMI_ROW(8161, Init_bdpt_EM),    MMI_ROW(8162, Init_bdpt_CM),    MMI_ROW(8164, Init_bdpt_VL),
    MMI_ROW(8165, Init_bdpt_DM),    MMI_ROW(8166, Init_bdpt_DC),    MMI_ROW(8255, Init_bdpt_GN),
    MMI_ROW(8163, Init_bdpt_LP),    MMI_ROW(8063, Init_alrm_bdpt_RO), MMI_ROW(8064, Init_alrm_bdpt_OI),
    MMI_ROW(8167, Init_IO_Duplicates),   MMI_ROW(8146, Init_invalid_points),  MMI_ROW(8145, Init_misc_points),
    MMI_ROW(8046, Init_refr_bdpt_CM_12), MMI_ROW(8047, Init_refr_bdpt_CM_16), MMI_ROW(8048, Init_refr_bdpt_VL_12),
    MMI_ROW(8049, Init_hvac_bdpt_VL_12),
    MMI_ROW(8074, Init_RCO_comm_status), MMI_ROW(8075, Init_cal_comm_status), MMI_ROW(8076, Init_RO_comm_status),
    MMI_ROW(8077, Init_OI_comm_status),  MMI_ROW(8078, Init_SI_comm_status),  MMI_ROW(8079, Init_VO_comm_status),
    MMI_ROW(8080, Init_16_comm_status),  MMI_ROW(8081, Init_TQ_comm_status),  MMI_ROW(8082, Init_DM_comm_status),
    MMI_ROW(8083, Init_DC_comm_status),  MMI_ROW(8084, Init_RT_comm_status),  MMI_ROW(8085, Init_CM_comm_status),
    MMI_ROW(8086, Init_VL_comm_status),  MMI_ROW(8087, Init_SQD_comm_status), MMI_ROW(8088, Init_EM_comm_status),
    MMI_ROW(8089, Init_CR_comm_status),  MMI_ROW(8256, Init_GN_comm_status),  MMI_ROW(8073, Init_comm_offline),
    MMI_ROW(8228, Init_receive_point_comm_status), MMI_ROW(8314, Init_gateway_Grid),
};

}  // namespace

const Mmi_code_rows Inf_point_rows = {rows, sizeof rows / sizeof rows[0]};
