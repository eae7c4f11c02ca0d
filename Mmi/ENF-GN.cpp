// Init functions of the screens of generic networked nodes: the device grids (configuration and
// status views, paged by parameter group with the page bar), the parameter lists of one node with
// their read request, the group list, the initialise and upload node lists and the list of generic
// nodes on the network; with the device-grid operations they share (pages, group of a page, rows).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Database/DB.h"
#include "flash/FLASH.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// Kept by the page functions of the SNMP selection screen (EXF-PAGE.cpp).
extern uint8_t send_rescan_msg;
extern uint8_t cfg_snmps[162];

namespace {
using mmi_field::Screen_code;
using mmi_field::Access;
using mmi_field::Node_ok;
// Option list "Off", "On" of the on/off values of a device.

// The device slot (0..9, -1 none) of the device the grid screens show.
int Grid_slot() {
  unsigned code = Screen_code();
  int pnum = code == GN_SCREEN_VERIS_DETAIL ? int(emgn_addr) : int(Grid_address_parm());
  int node = Db_getval(pnum, DIMLIST, cur_dim);
  int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return f >= 1 && f <= DEV_SLOTS ? f - 1 : -1;
}
uint16_t Category(int slot, int word) { return uint16_t(Db_getval(octl_generic_category, slot + 1, word)); }
bool Whole_device_kind(int slot) { return Category(slot, 1) & (0x02 | 0x20 | 0x10); }
bool Sectioned(int slot) { return Category(slot, 2) & 0x01; }

// Groups of a slot whose attribute word has none of the mask bits.
int Count_device_groups(int slot, uint16_t mask) {
  int n = 0;
  for (int g = 1; g <= Dev_group_total(slot); ++g)
    if (!Dev_group_hidden(slot, g, mask)) ++n;
  return n;
}
int Nth_device_group(int slot, int n, uint16_t mask) {
  if (n < 1) return 0;
  for (int g = 1; g <= Dev_group_total(slot); ++g)
    if (!Dev_group_hidden(slot, g, mask) && --n == 0) return g;
  return 0;
}

// Pages of the page bar: the device's groups plus the summary page.
int Grid_pagebar_setup() {
  int slot = Grid_slot();
  if (slot < 0) return 0;
  if (!Whole_device_kind(slot) && Sectioned(slot) && Screen_code() != GN_SCREEN_EVAP_CONFIG)
    return Count_device_groups(slot, 4) + 1;
  return Count_device_groups(slot, 1) + 1;
}
void Select_grid_group_for_page(int page) {
  int slot = Grid_slot();
  if (slot < 0) return;
  if (cur_dim[DK_SECT] < 1 || cur_dim[DK_SECT] > 4) cur_dim[DK_SECT] = 1;
  if (Whole_device_kind(slot) || !Sectioned(slot)) {
    if (!Whole_device_kind(slot)) cur_dim[DK_SECT] = 1;
    group_selection = uint8_t(Nth_device_group(slot, page, 1));
    return;
  }
  const uint16_t section_bit = uint16_t(4 << (cur_dim[DK_SECT] - 1));
  group_selection = uint8_t(Nth_device_group(slot, page, Screen_code() == GN_SCREEN_EVAP_CONFIG ? 1 : section_bit));
}
void Pagebar_page_changed(int page) {
  if (Grid_rec* g = Get_cur_grid()) g->cursor_row = g->top_row = 0;
  Select_grid_group_for_page(page);
  update_vq2_now = 1;
  Raise_refresh(5);
}
int Pagebar_code_for_pages(int n) {
  if (n < 3) return 4;
  if (n <= 4) return 5;
  if (n == 5) return 6;
  if (n <= 7) return 7;
  if (n <= 9) return 8;
  if (n <= 12) return n - 1;
  return n <= 16 ? 12 : 13;
}
// Rows of the device grid: what the fill lists (the same view filter), so that the grid's end and
// its page count agree with the rows drawn.
int Count_grid_rows(int slot) {
  if (slot < 0) return 0;
  const Device_slot& s = dev_slots[slot];
  int n = 0;
  auto view_passes = [&](int p) { return view_vq2_rw == 1 ? Access(slot, p) != 'R' : Access(slot, p) != 'W'; };
  if (group_selection == 0) {
    int count = view_vq2_rw == 1 ? s.summ_set_count : s.summ_msr_count;
    const uint16_t* list = view_vq2_rw == 1 ? s.summ_set_list : s.summ_msr_list;
    if (count) {
      for (int k = 0; k < 48; ++k) {
        int p = list[k] - 1;
        if (p < 0 || p >= DEV_PARMS || Dev_parm_is_hidden(slot, p)) continue;
        char a = Access(slot, p);
        if (view_vq2_rw == 1 ? a == 'R' : (a == 'W' || a == 'L')) continue;
        ++n;
      }
      return n;
    }
  }
  const int parms = s.num_parm < DEV_PARMS ? s.num_parm : DEV_PARMS;
  for (int p = 0; p < parms; ++p) {
    if (Access(slot, p) == 'V' || Dev_parm_is_hidden(slot, p) || !view_passes(p)) continue;
    if (group_selection == 0 || s.group[p] == 16 || s.group[p] == group_selection) ++n;
  }
  return n;
}

uint8_t device_grid_view_state = 2;

void Setup_device_grid(int visible, void (*fill)()) {
  int pages = Grid_pagebar_setup();
  if (Mmi_pagebar.page >= pages) {
    Mmi_pagebar.page = 0;
    group_selection = 0;
  }
  Select_grid_group_for_page(Mmi_pagebar.page);
  Grid_rec* g = &Mmi_grids[1];
  Grid_init(g, 38, visible, 0, 2, Count_grid_rows(Grid_slot()), 0, 0, 9, 29, 0, 0, 1, fill);
  Grid_set_column(g, 0, 20, 1090);
  Grid_set_column(g, 1, 18, 3764);
  Pagebar_init(0, pages, Mmi_pagebar.page, Pagebar_code_for_pages(pages), 10, 0, 4, 27, Pagebar_page_changed);
}
void Fill_by_code(unsigned code) {
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
}
void Fill_evap() { Fill_by_code(GEF_Get_evap_detail_grid); }
void Fill_drive() { Fill_by_code(GEF_Get_drive_detail_grid); }
void Fill_pack() { Fill_by_code(GEF_Get_pack_detail_grid); }
void Fill_veris() { Fill_by_code(GEF_Get_veris_detail_grid); }

void Config_grid(int addr_parm, void (*fill)(), uint8_t loc) {
  view_vq2_rw = 1;
  grid_config_view = 1;
  for (int i = 1; i <= 600; ++i) Db_putval(0, list_enable, i);
  Db_putval(0, list_dim1);
  grid_loc = loc;
  Setup_device_grid(13, fill);
  Bdpt bp;
  Db_get_bdpt(&bp, addr_parm, DIMLIST, cur_dim);
  cur_dim[DK_BPIDX] = Db_getval(addr_parm, DIMLIST, cur_dim);
  if (unit_type == 82 && ask_upload && bp.kind != 255 && bp.addr && Db_getval(dbsy_node_status, 17, bp.addr) == 1 &&
      exited_generic_config) {
    exited_generic_config = 0;
    Message_box(-1, Retrieve_cfg_key, Get_phrase(MPH_Retrieve_configuration_Press_k), Get_phrase(FPH_Upload));
  }
  ask_upload = 1;
}
void Init_pack_config_grid() { Config_grid(rfgn_pack, Fill_pack, 6); }
void Init_evap_config_grid() {
  cur_dim[DK_CA] = 1;
  Config_grid(rfgn_addr, Fill_evap, 5);
}
void Init_drive_config_grid() { Config_grid(rfgn_drive, Fill_drive, 5); }

bool Operator_may_configure() {
  int l = Db_getval(syst_auth_level, Conn());
  return l >= 0 && l <= 3;
}
void Status_grid(int addr_parm, int visible, void (*fill)()) {
  grid_loc = 0;
  grid_config_view = 0;
  cur_dim[DK_BPIDX] = Db_getval(addr_parm, DIMLIST, cur_dim);
  if (!Operator_may_configure()) {
    view_vq2_rw = 0;
    visible += 2;
  }
  auto_nav_up = 1;
  Setup_device_grid(visible, fill);
}
void Init_pack_detail_grid() { Status_grid(rfgn_pack, 9, Fill_pack); }
void Init_drive_detail_grid() { Status_grid(rfgn_drive, 11, Fill_drive); }
void Init_evap_detail_grid() {
  bool may = Operator_may_configure();
  if (device_grid_view_state == 2) device_grid_view_state = may ? 1 : 0;
  if (!may && device_grid_view_state == 1) {
    Mmi_grids[1].cursor_row = Mmi_grids[1].top_row = 0;
    device_grid_view_state = 0;
  } else if (may && device_grid_view_state == 0) {
    Mmi_grids[1].cursor_row = Mmi_grids[1].top_row = 0;
    device_grid_view_state = 1;
  }
  Status_grid(rfgn_addr, Screen_code() == GN_SCREEN_EVAP_DETAIL_TALL ? 16 : 10, Fill_evap);
}
void Init_veris_detail_grid() {
  grid_loc = 0;
  cur_dim[DK_BPIDX] = Db_getval(emgn_addr, DIMLIST, cur_dim);
  Setup_device_grid(12, Fill_veris);
}

// ---- Parameter lists of one node ----------------------------------------------------------------
int Context_slot() {
  int f = cur_dim[DK_DFILE];
  return f >= 1 && f <= DEV_SLOTS ? f - 1 : -1;
}
int32_t read_poll_counter = 0;
int32_t meter_poll_counter = 0;

// Puts the slot's parameters that `keep` accepts into the parameter list (with their drop lists
// unless `drop_lists` is false).
template <typename Keep>
int Fill_param_list(int slot, Keep keep, bool drop_lists = true) {
  int k = 0;
  const int parms = dev_slots[slot].num_parm < DEV_PARMS ? dev_slots[slot].num_parm : DEV_PARMS;
  for (int i = 0; i < parms && k < 500; ++i) {
    if (Dev_parm_is_hidden(slot, i) || !keep(i)) continue;
    ++k;
    Gl_putval(i + 1, octl_generic_param_list, k);
    int l = dev_slots[slot].dyn_list[i];
    if (drop_lists && l && k <= DEV_PARMS) {
      Gl_putval(slot + 1, octl_generic_drop_list_file, k);
      Gl_putval(l, octl_generic_drop_list_idx, k);
    }
  }
  Gl_putval(k, octl_generic_num_param_list);
  return k;
}
bool In_context_group(int slot, int i) {
  int g = dev_slots[slot].group[i];
  return g == 16 || g == cur_dim[DK_GROUP];
}
// Asks generic node `node` for the values of list entries first..last (at most 30) and shows the
// waiting message; nothing is sent for an empty range.
void Send_list_request(int node, int first, int last, int priority) {
  int count = Db_getval(octl_generic_num_param_list);
  uint8_t msg[62] = {2, 0};
  int n = 0;
  for (int k = first; k <= last && k <= count && n < 30; ++k) {
    int p = Db_getval(octl_generic_param_list, k);
    msg[2 + 2 * n] = uint8_t(p >> 8);
    msg[3 + 2 * n] = uint8_t(p & 0xFF);
    ++n;
  }
  if (n == 0) return;
  msg[1] = uint8_t(n);
  if (Node_ok(node)) Send_gn_message(msg, 2 + 2 * n, 1, node - 1, priority);
  Show_message_fmt_phrase(MPH_Wait_reading_data_from_PCT_s, FPH_Generic);
}
// Asks the node for the values of the list entries of the page shown.
void Request_page_values(int first, int per_page) { Send_list_request(cur_dim[DK_OCTL], first, first + per_page - 1, 3); }
void Poll_list(int first, int per_page) {
  if (refresh_mode == 5 || read_poll_counter >= 15) {
    read_poll_counter = 0;
    Request_page_values(first, per_page);
  }
  if (read_poll_counter == 5) Show_message_phrase(FPH_BLANK);
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
  ++read_poll_counter;
}
void Select_node_from_context() {
  int node = Db_getval(rfgn_addr, DIMLIST, cur_dim);
  if (Node_ok(node)) {
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = Db_getval(octl_generic_file_idx, BPINDEX, node);
  }
}
void Init_generic_rd_param_list() {
  page_offset = 0;
  flds_per_page = 10;
  Select_node_from_context();
  int slot = Context_slot();
  if (slot < 0) return;
  if (first_entry_into_page || refresh_mode == 5) {
    int count =
        Fill_param_list(slot, [&](int i) { return Access(slot, i) == 'R' && In_context_group(slot, i); });
    if (page_num * 10 >= count) Mmi_screen_hdr.next_page = 0;
  }
  total_pages = Pages_of(Db_getval(octl_generic_num_param_list));
  Poll_list(Get_page_index() * 10 + 1, 10);
}
void Init_generic_wr_param_list() {
  page_offset = 0;
  flds_per_page = 14;
  ask_upload = 0;
  Select_node_from_context();
  int slot = Context_slot();
  if (slot < 0) return;
  int count = Fill_param_list(slot, [&](int i) { return Access(slot, i) == 'W' && In_context_group(slot, i); });
  if (page_num * 14 >= count) Mmi_screen_hdr.next_page = 0;
  total_pages = Pages_of(count);
  for (int i = 0; i < screen_var_count && i < MAX_VAR_FIELDS; ++i)
    if (screen_v_flds[i].p == octl_generic_bvar) screen_v_flds[i].phrase = LIS_OFF_ON;
}
void Init_generic_cfg_screen() {
  Select_node_from_context();
  int slot = Context_slot();
  int k = 0;
  for (int g = 1; slot >= 0 && g <= Dev_group_total(slot) && k < 16; ++g)
    if (!Dev_group_hidden(slot, g, 1)) Gl_putval(g, octl_generic_param_list, ++k);
  Gl_putval(k, octl_generic_num_param_list);
  if (unit_type == 82 && ask_upload && exited_generic_config) {
    int pnum = Screen_code() == GN_SCREEN_HVAC_GROUPS ? int(hvgn_addr) : int(rfgn_addr);
    Bdpt bp;
    Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim);
    if (bp.kind != 255 && bp.addr && Db_getval(dbsy_node_status, 17, bp.addr) == 1) {
      exited_generic_config = 0;
      Message_box(-1, Retrieve_cfg_key, Get_phrase(MPH_Retrieve_configuration_Press_k), Get_phrase(FPH_Upload));
    }
  }
  ask_upload = 1;
}
void Init_generic_alarm_config() {
  ask_upload = 0;
  int node = cur_dim[DK_OCTL] < 1 ? 1 : cur_dim[DK_OCTL];
  int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  if (f < 1 || f > DEV_SLOTS) return;
  cur_dim[DK_SECT] = 1;
  flds_per_page = 16;
  int count = dev_slots[f - 1].num_alarm;
  if (count > 500) count = 500;
  for (int i = 1; i <= count; ++i) Gl_putval(i, octl_generic_param_list, i);
  Gl_putval(count, octl_generic_num_param_list);
  total_pages = Pages_of(count);
}

// ---- Node lists ----------------------------------------------------------------------------------
void Node_service_list(int list_pnum, int count_pnum, bool for_init) {
  if (refresh_mode == 5 && page_num == 1)
    for (int i = 1; i <= DEV_NODES; ++i) Gl_putval(0, list_pnum, BPINDEX, i);
  ask_upload = 0;
  cur_dim[DK_SECT] = 1;
  flds_per_page = 13;
  Gl_putval(0, count_pnum, BPINDEX, 1);
  const bool preselect = Take_init_check_flag(for_init ? 1 : 0);
  int k = 0;
  for (int n = 1; n <= DEV_NODES; ++n) {
    Bdpt bp;
    Bdpt_decode(&bp, 16, n);
    if (bp.kind == 255 || bp.addr == 0 || Db_getval(octl_generic_file_idx, BPINDEX, n) == 0) continue;
    ++k;
    Gl_putval(n, list_mmi_bp2, k + 1);
    if (preselect && n == cur_dim[DK_OCTL]) Gl_putval(n, list_pnum, BPINDEX, k);
  }
  Gl_putval(k, list_count);
  Gl_putval(k << 8, count_pnum, BPINDEX, 1);
  for (int i = 1; i <= 600; ++i) Gl_putval(0, list_mmi_bp, i);
  // The list's entries 1..k are the nodes; entry 0 (element 1) holds their count.
  Gl_putval(k, list_mmi_bp, 1);
  for (int i = 1; i <= k; ++i) Gl_putval(Db_getval(list_mmi_bp2, i + 1), list_mmi_bp, i + 1);
  total_pages = Pages_of(k);
}
// The copy screens' target list: the nodes (and, from a standard circuit, the other standard
// circuits) the open node's settings can be copied to; the marks are cleared on a new opening.
void Init_copy_node_list() {
  unsigned open = Screen_code();
  bool first = refresh_mode == 5 && page_num == 1;
  ask_upload = 0;
  cur_dim[DK_SECT] = 1;
  flds_per_page = 13;
  int circuit = open == SCN_02_1244 || Get_screen_in_history(SCN_12_0502) ? 0 : cur_dim[DK_CT];
  Build_node_copy_list(first, mmi_cells[0], cur_dim[DK_OCTL], cur_dim[DK_SG], circuit);
  // The lines show the copy list's rows (nodes and circuits), not every generic node.
  bdpt_list_len = uint8_t(std::clamp(Db_getval(list_count), 0, 255));
  total_pages = Pages_of(Db_getval(list_count));
}
// The parameter groups a device's configuration lists: of its first 16 groups, those not hidden.
void Set_Generic_device() {
  int f = cur_dim[DK_DFILE];
  if (f < 1 || f > DEV_SLOTS) return;
  int k = 0;
  for (int g = 1; g <= Dev_group_total(f - 1) && g <= 16; ++g)
    if (!Dev_group_hidden(f - 1, g, 1)) Gl_putval(g, octl_generic_param_list, ++k);
  Gl_putval(k, octl_generic_num_param_list);
}
void Init_init_node_list() { Node_service_list(octl_init_list, octl_init_type_n_count, true); }
void Init_upload_node_list() { Node_service_list(octl_upload_list, octl_upload_type_n_count, false); }

// The generic nodes of the network (subnet 18), by address; list_arg1 element 1 holds the count.
void Init_GN_Grid() {
  flds_per_page = 16;
  int nodes[600];
  int keys[600];
  int count = 0;
  int total = Db_getval(ndb_no_nodes, 1);
  for (int i = 0; i < total && i < 599; ++i) {
    if (Db_getval(ndb_subnet, i + 1) != 18) continue;
    nodes[count] = i;
    keys[count] = Db_getval(ndb_addr, i + 1);
    ++count;
  }
  for (int out = 0; out < count; ++out) {
    int best = 1000, at = -1;
    for (int j = 0; j < count; ++j)
      if (keys[j] < best) best = keys[j], at = j;
    if (at < 0) break;
    Gl_putval(nodes[at], list_arg1, out + 2);
    keys[at] = 1000;
  }
  Gl_putval(count, list_arg1, 1);
  Gl_putval(count, list_count);
  total_pages = Pages_of(count);
}

// ---- Device lists and networks of nodes ---------------------------------------------------------
// Element k (0 the count) of a count-prefixed list parameter (Db index k + 1).
void Put_list_element(int pnum, int k, int value) { Gl_putval(value, pnum, k + 1); }

// The I/O-module gateway chosen on the gateway grid (list_arg2 at row GW - 1) and its modules:
// one node per address, the first of the gateway with that address.
void Init_PI_devices_Grid() {
  Gl_putval(0, list_count);
  flds_per_page = 16;
  const int gw = Db_getval(list_arg2, cur_dim[DK_GW]);  // row GW - 1, Db index GW
  const int nodes = Db_getval(ndb_no_nodes, 1);
  int count = 0;
  for (int a = 1; a <= 199; ++a)
    for (int j = 0; j < nodes && j < DEV_NODES; ++j)
      if (Db_getval(ndb_addr, j + 1) == a && Db_getval(ndb_gateway, j + 1) == gw) {
        ++count;
        Put_list_element(list_arg1, count, j);
        Gl_putval(j, list_arg2, count);
        break;
      }
  Gl_putval(count, list_count);
  Put_list_element(list_arg1, 0, count);
}
// The I/O controllers on the network: every address 1..99 that reports remote-I/O points or that
// the node map knows on their subnet.
void Init_VQ2_Grid() {
  flds_per_page = 16;
  Gl_putval(0, list_count);
  if (unit_type == 74 && Db_getval(syst_74_cpu_type) == 0)
    for (int i = 1; i <= DEV_NODES; ++i) Gl_putval(0xFF, ndb_node_to_idx, i);
  int count = 0;
  for (int a = 1; a <= 99; ++a) {
    if (Db_getval(dbsy_point_count, 2, 20, a) == 0 && Db_getval(ndb_node_to_idx, a) == 0xFF) continue;
    ++count;
    Put_list_element(list_arg1, count, a);
  }
  Gl_putval(count, list_count);
}
// The modules of the I/O controller chosen (list_dim1): as many rows as it has modules configured
// or reporting points; asks the controller for its module data.
void Init_VQ2_Details() {
  const int a = Db_getval(list_dim1);
  uint8_t status[16] = {};
  if (a >= 1) Db_geta(status, dbsy_vq2_status, a);
  int count = status[10];
  for (int j = 1; j <= 9 && a >= 1; ++j)
    if (Db_getval(dbsy_point_count_mod, 2, j, a) && j > count) count = j;
  Gl_putval(count, list_count);
  if (a >= 1) Send_vq2_service_msg(3, a);
}
// The installed device-list entries whose category word has `bit` and whose show flag is set,
// numbered into the device choice list.
void Device_choices(uint16_t bit) {
  int k = 0;
  const int n = Db_getval(octl_generic_devlist_num);
  for (int i = 0; i < n && i < 1000; ++i)
    if ((Db_getval(octl_generic_devlist_category, i + 1, 1) & bit) && Db_getval(octl_generic_devlist_show, i + 1))
      Gl_putval(i, octl_generic_list_idx, BPINDEX, ++k);
  // Kept where the device-choice list reads them (the list's first element).
  Gl_putval(k, octl_generic_list_num, BPINDEX, 1);
  Gl_putval(0, octl_generic_list_type, BPINDEX, 1);
}
void Init_pack_config() {
  cur_dim[DK_SG] = Get_rack_sctn_grp(cur_dim, 1);
  int node = Db_getval(rfgn_pack, cur_dim[DK_SG]);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  total_pages = 1;
  Device_choices(0x02);
}
void Init_generic_list_for_hvac() { Device_choices(0x08); }
void Init_generic_list_for_meter() {
  int node = Db_getval(emgn_addr, DIMLIST, cur_dim);
  if (Db_getval(emon_is_an_emon, cur_dim[DK_EM]) != 5 || !Node_ok(node)) return;
  Device_choices(0x10);
  cur_dim[DK_DFILE] = Db_getval(octl_generic_file_idx, BPINDEX, node);
  cur_dim[DK_OCTL] = node;
}

// The list grids of the pack and drive controllers (one row per controller with a device file).
void Set_list_grid(int rows, const std::initializer_list<std::pair<int, int>>& columns) {
  view_vq2_rw = 0;
  grid_loc = 4;
  Grid_rec* g = &Mmi_grids[0];
  Grid_init(g, 38, 14, 0, int(columns.size()), rows, 0, 0, 9, 1, 0, 0, 1, nullptr);
  int c = 0;
  for (const auto& col : columns) Grid_set_column(g, c++, col.first, col.second);
}
bool Node_has_file(int node) { return Node_ok(node) && Db_getval(octl_generic_file_idx, BPINDEX, node) != 0; }
void Init_pack_list_grid() {
  int rows = 0;
  for (int sg = 1; sg <= 12; ++sg)
    if (Node_has_file(Db_getval(rfgn_pack, sg))) ++rows;
  Set_list_grid(rows, {{3, 1766}, {12, 1090}, {6, 2748}, {7, 2750}, {10, 3445}});
}
void Init_drive_list_grid() {
  int rows = 0;
  for (int sg = 1; sg <= 12; ++sg)
    for (int d = 1; d <= 3; ++d)
      if (Node_has_file(Db_getval(rfgn_drive, sg, d))) ++rows;
  Set_list_grid(rows, {{3, 1766}, {12, 1090}, {6, 1752}, {7, 431}, {10, 3006}});
}

// ---- Status lists and point lists of one device -----------------------------------------------------
int32_t stat_poll_counter = 0;
int32_t hvac_poll_counter = 0;
// Puts parameter numbers (1-based; 0 entries skipped) into the parameter list, with the drop list
// of a listed parameter when `drop_lists`; answers the count.
int Put_param_numbers(int slot, const uint16_t* numbers, int n, bool drop_lists, int k) {
  for (int i = 0; i < n && k < 500; ++i) {
    int p = numbers[i];
    if (p < 1 || p > DEV_PARMS) continue;
    Gl_putval(p, octl_generic_param_list, ++k);
    int l = dev_slots[slot].dyn_list[p - 1];
    if (drop_lists && l) {
      Gl_putval(slot + 1, octl_generic_drop_list_file, k);
      Gl_putval(l, octl_generic_drop_list_idx, k);
    }
  }
  return k;
}
// Sends a read request for parameter numbers (at most 30) to the node and shows the waiting text.
void Send_numbers(int node, const uint16_t* numbers, int n) {
  uint8_t msg[62] = {2, 0};
  int m = 0;
  for (int i = 0; i < n && m < 30; ++i) {
    if (!numbers[i]) continue;
    msg[2 + 2 * m] = uint8_t(numbers[i] >> 8);
    msg[3 + 2 * m] = uint8_t(numbers[i] & 0xFF);
    ++m;
  }
  if (!m || !Node_ok(node)) return;
  msg[1] = uint8_t(m);
  Send_gn_message_default(msg, 2 + 2 * m, 1, node - 1);
  Show_message_fmt_phrase(MPH_Wait_reading_data_from_PCT_s, FPH_Generic);
}
// Counts the poll passes: a request on a new opening or on the 15th pass, the message line blanked
// on the 5th, and the redraw callback that keeps the pass running.
template <typename Send>
void Poll_pass(int32_t& counter, Send send) {
  if (refresh_mode == 5 || counter >= 15) {
    counter = 0;
    send();
  }
  if (counter == 5) Show_message_phrase(FPH_BLANK);
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
  ++counter;
}
void Init_gn_stat_list() {
  if (current_evaporator >= EVAP_LIST_ROWS) return;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  int node = Db_getval(rfgn_addr, e.sg, e.ct, e.evap);
  if (!Node_ok(node)) return;
  int f = Db_getval(octl_generic_file_idx, BPINDEX, node);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = f;
  if (f < 1 || f > DEV_SLOTS) return;
  Select_comm_node(42, 1);
  const int slot = f - 1;
  const Dev_special& sp = dev_slots[slot].sp;
  if (refresh_mode >= 4) {
    const uint16_t singles[6] = {sp.status_nsb, sp.status_fan, sp.status_ash, sp.status_light, sp.status_door,
                                 dev_slots[slot].main_switch};
    int k = Put_param_numbers(slot, sp.case_status, 4, true, 0);
    k = Put_param_numbers(slot, sp.case_temp, 4, false, k);
    k = Put_param_numbers(slot, singles, 6, false, k);
    Gl_putval(k, octl_generic_num_param_list);
  }
  Poll_pass(stat_poll_counter, [&] {
    int from = 0;
    int sections = Get_num_evap_sections(e.sg - 1, e.ct - 1, &from);
    if (sections < 1) sections = 1;
    if (sections > 4) sections = 4;
    uint16_t numbers[16];
    int n = 0;
    for (int s = 0; s < sections; ++s) {
      numbers[n++] = sp.case_status[s];
      numbers[n++] = sp.case_temp[s];
    }
    for (uint16_t p : {sp.status_nsb, sp.status_fan, sp.status_ash, sp.status_light, sp.status_door})
      if (n < 16) numbers[n++] = p;
    Send_numbers(node, numbers, n);
  });
}
void Init_generic_hvac_list() {
  page_offset = 0;
  flds_per_page = 1;
  int node = Db_getval(hvgn_addr, DIMLIST, cur_dim);
  cur_dim[DK_OCTL] = node;
  int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  if (f < 1 || f > DEV_SLOTS) return;
  const uint16_t* view = dev_slots[f - 1].sp.shared;
  uint16_t list[40];
  int n = 0;
  for (uint16_t p : {view[0], view[1], view[2], uint16_t(84), view[3], uint16_t(86), uint16_t(92), uint16_t(93),
                     uint16_t(89), uint16_t(90), uint16_t(91), uint16_t(88), uint16_t(95), uint16_t(94)})
    list[n++] = p;
  for (int i = 0; i < 5; ++i) list[n++] = uint16_t(79 + i);
  const bool dt = Is_distech_DT000Axx_slot(f) != 0;
  for (int i = 0; i < 6; ++i) list[n++] = uint16_t((dt ? 40 : 12) + i);
  if (dt) list[n++] = 96, list[n++] = 97;
  int k = 0;
  for (int i = 0; i < n; ++i) Gl_putval(list[i], octl_generic_param_list, ++k);
  Gl_putval(k, octl_generic_num_param_list);
  Poll_pass(hvac_poll_counter, [&] { Send_numbers(node, list, n); });
}
// A point list of the device (cur_dim DFILE) into the parameter list, `per_page` a page.
void Point_list(int per_page, const uint16_t* points, int count) {
  flds_per_page = uint8_t(per_page);
  int slot = Context_slot();
  if (slot < 0) {
    Mmi_screen_hdr.next_page = 0;
    Gl_putval(0, octl_generic_num_param_list);
    return;
  }
  int k = 0;
  for (int i = 0; i < count; ++i) Gl_putval(points[i], octl_generic_param_list, ++k);
  Gl_putval(k, octl_generic_num_param_list);
  total_pages = Pages_of(k);
}
void Init_generic_si_bdpt_list() {
  int slot = Context_slot();
  if (slot >= 0 && Get_screen_in_history(GN_SCREEN_METER_GENERIC)) {
    flds_per_page = 4;
    int k = 0;
    for (int p = 0; p < DEV_PARMS; ++p) {
      int t = dev_slots[slot].input[p];
      if (t == 9 || t == 7 || t == 8) Gl_putval(p + 1, octl_generic_param_list, ++k);
    }
    Gl_putval(k, octl_generic_num_param_list);
    total_pages = Pages_of(k);
  } else {
    Point_list(4, slot >= 0 ? dev_slots[slot].si_bdpt : nullptr, slot >= 0 ? dev_slots[slot].si_count : 0);
  }
  if (Get_page_index() == 3) Mmi_screen_hdr.next_page = 0;
}
void Init_generic_oi_bdpt_list() {
  int slot = Context_slot();
  Point_list(4, slot >= 0 ? dev_slots[slot].oi_bdpt : nullptr, slot >= 0 ? dev_slots[slot].oi_count : 0);
  if (Get_page_index() == 3) Mmi_screen_hdr.next_page = 0;
}
void Init_generic_ro_bdpt_list() {
  int slot = Context_slot();
  Point_list(5, slot >= 0 ? dev_slots[slot].ro_bdpt : nullptr, slot >= 0 ? dev_slots[slot].ro_count : 0);
}
void Init_generic_vo_bdpt_list() {
  int slot = Context_slot();
  Point_list(5, slot >= 0 ? dev_slots[slot].vo_bdpt : nullptr, slot >= 0 ? dev_slots[slot].vo_count : 0);
}
void Init_generic_file_screen() {}
void Set_Generic_filenames() {}

// The configuration files (".cfx") of the directory listing made for the device of the context
// (its "<CFG_DEVICE_ID>" begins with the slot's device id), moved to the front of the listing.
void List_cfg_files_for_device() {
  get_dir_info(Screen_code() == SCN_09_0355);
  const int slot = Context_slot();
  const int conn = this_uconn;
  const int n = Db_getval(octl_dir_result_num, conn);
  if (slot < 0) return;
  const char* id = dev_slots[slot].device_id;
  const size_t id_len = std::strlen(id);
  int kept = 0;
  for (int i = 1; i <= n && i <= 400; ++i) {
    char name[32] = "";
    Db_gets(name, octl_dir_result, i, conn);
    // Only plain names from the listing are opened (never a path that leaves the directory).
    if (!std::strstr(name, ".cfx") || std::strchr(name, '/') || std::strchr(name, '\\') || std::strstr(name, ".."))
      continue;
    char path[160];
    std::snprintf(path, sizeof path, "%s%s", Device_dir(), name);
    char head[101] = "";
    Fs_handle h = Fs_open(path, FS_O_RDONLY);
    if (h < 0) continue;
    int got = Fs_read(h, head, 100);
    Fs_close(h);
    head[got > 0 ? got : 0] = '\0';
    const char* tag = std::strstr(head, "<CFG_DEVICE_ID>");
    if (!tag) continue;
    tag += std::strlen("<CFG_DEVICE_ID>");
    while (*tag == ' ' || *tag == '=') ++tag;
    if (id_len == 0 || std::strncmp(tag, id, id_len) != 0) continue;
    Gl_puts(name, octl_dir_result, ++kept, conn);
  }
  Gl_putval(kept, octl_dir_result_num, conn);
}
void Init_rw_config() {
  ask_upload = 0;
  cur_dim[DK_SECT] = 1;
  List_cfg_files_for_device();
}

// ---- Node lists of the service screens ----------------------------------------------------------------
void Init_GSP_node_list() {
  flds_per_page = 12;
  const int usage = Db_getval(gsp_usage, cur_dim[DK_GSP]);
  if (usage < 1 || usage > 5) {
    Build_point_list(16, "", 0, 0);
  } else if (usage == 2) {
    Build_point_list(16, "RK|SG|AH", 0, 0);
  } else {
    uint8_t list[256] = {};
    Db_getbp(list, 16, "RK|SG", 0);
    int k = 0;
    for (int i = 1; i <= list[0]; ++i) {
      int node = list[i];
      int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
      if (f < 1 || f > DEV_SLOTS || (Db_getval(octl_generic_category, f, 1) & 0x02)) continue;
      Gl_putval(node, list_mmi_bp, ++k + 1);
      Gl_putval(0, list_type, k);
    }
    Gl_putval(k, list_mmi_bp, 1);
    Gl_putval(k, list_count);
    bdpt_list_len = uint8_t(k);
  }
  total_pages = Pages_of(Db_getval(list_count));
}
void Init_sched_detail() {
  if (Screen_code() == SCN_14_0102) Db_putval(0, list_dim1);
  Init_GSP_node_list();
}
void Init_GSP_list() {
  flds_per_page = 15;
  total_pages = Pages_of(Db_getval(gsp_count));
}
void Init_rscn_SNMP_node_list() {
  flds_per_page = 15;
  const int n = Db_getval(smgt_rscn_tot_nodes);
  Gl_putval(n, list_count);
  Gl_putval(n, list_mmi_bp, 1);
  total_pages = Pages_of(n);
  if (first_entry_into_page != 1) return;
  std::memset(cfg_snmps, 0xFF, sizeof cfg_snmps);
  int k = 0;
  for (int i = 1; i <= 162; ++i) {
    int a = Db_getval(smgt_cfged_node_addr, i);
    if (a != 0xFF) cfg_snmps[k++] = uint8_t(a);
  }
}
void snmp_tqc_upload_nonpnu() {
  uint32_t a = uint32_t(Db_getval(smgt_tqc_detected_ip, Db_getval(smgt_tqc_show_idx), 1));
  if (!a) return;
  uint32_t codes[64];
  int count = 0;
  Snmp_code_list(codes, &count);
  Snmp_send_codes(codes, count, 201, int(a));
  Raise_refresh(4);
}
void Rescan_doit() {
  if (!send_rescan_msg) return;
  send_rescan_msg = 0;
  if (Screen_code_of(previous_screen) == SCN_08_0509) Open_popup(Get_screen_record(SCN_99_0206), 0);
}
// The I/O-module gateways found (rebuilt every 11 passes); a new opening marks those configured.
int32_t gateway_rebuild_counter = 0;
void Init_pi200_select_node() {
  const bool anew = refresh_mode == 5;
  if (anew) gateway_rebuild_counter = 0;
  if (gateway_rebuild_counter == 0) {
    int rows = 0;
    for (int g = 0; g < 16; ++g) {
      uint8_t id[6];
      bool any = false;
      for (int b = 0; b < 6; ++b) any |= (id[b] = uint8_t(Db_getval(rscn_ip_gw_list_neuron_id, g + 1, b + 1))) != 0;
      if (!any) continue;
      Gl_putval(g, list_arg1, rows + 1);
      if (anew) {
        bool configured = false;
        for (int u = 1; u <= 4 && !configured; ++u) {
          bool same = true;
          for (int b = 0; b < 6 && same; ++b) same = Db_getval(rscn_ip_neuron_id, u, b + 1) == id[b];
          configured = same;
        }
        Gl_putval(configured ? 1 : 0, list_arg2, rows + 1);
      }
      ++rows;
    }
    Gl_putval(rows, list_count);
  }
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
  if (++gateway_rebuild_counter > 10) gateway_rebuild_counter = 0;
}

// The parameter list of a power meter (the node of emgn_addr): its readable parameters, polled,
// beside the meter's device grid.
int32_t meter_list_counter = 0;
void Init_H8035_list() {
  int node = Db_getval(emgn_addr, DIMLIST, cur_dim);
  int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  flds_per_page = 14;
  ask_upload = 0;
  if (f >= 1 && f <= DEV_SLOTS) {
    const int slot = f - 1;
    int count = Fill_param_list(slot, [&](int i) { return Access(slot, i) == 'R'; });
    total_pages = Pages_of(count);
    Poll_pass(meter_list_counter, [&] { Request_gn_param_list(node); });
  }
  Init_veris_detail_grid();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8273, Init_pack_config_grid),   MMI_ROW(8274, Init_evap_config_grid),
    MMI_ROW(8275, Init_drive_config_grid),  MMI_ROW(8262, Init_pack_detail_grid),
    MMI_ROW(8263, Init_drive_detail_grid),  MMI_ROW(8259, Init_evap_detail_grid),
    MMI_ROW(8323, Init_veris_detail_grid),  MMI_ROW(8281, Init_grid_dyn_list),
    MMI_ROW(8249, Init_generic_rd_param_list), MMI_ROW(8253, Init_generic_wr_param_list),
    MMI_ROW(8250, Init_generic_rd_meter_param_list), MMI_ROW(8254, Init_generic_wr_meter_param_list),
    MMI_ROW(8251, Init_generic_cfg_screen), MMI_ROW(8276, Init_generic_alarm_config),
    MMI_ROW(8265, Init_init_node_list),     MMI_ROW(8266, Init_upload_node_list),
    MMI_ROW(8264, Init_copy_node_list),     MMI_ROW(8248, Set_Generic_device),
    MMI_ROW(8238, Init_GN_Grid),
    MMI_ROW(8315, Init_PI_devices_Grid),    MMI_ROW(8239, Init_VQ2_Grid),
    MMI_ROW(8240, Init_VQ2_Details),        MMI_ROW(8272, Init_pack_config),
    MMI_ROW(8261, Init_pack_list_grid),     MMI_ROW(8260, Init_drive_list_grid),
    MMI_ROW(8069, Init_generic_list_for_hvac), MMI_ROW(8070, Init_generic_list_for_meter),
    MMI_ROW(8278, Init_gn_stat_list),       MMI_ROW(8290, Init_generic_hvac_list),
    MMI_ROW(8294, Init_generic_si_bdpt_list), MMI_ROW(8295, Init_generic_oi_bdpt_list),
    MMI_ROW(8296, Init_generic_ro_bdpt_list), MMI_ROW(8297, Init_generic_vo_bdpt_list),
    MMI_ROW(8252, Init_generic_file_screen), MMI_ROW(8257, Set_Generic_filenames),
    MMI_ROW(8308, Init_rw_config),          MMI_ROW(8267, Init_GSP_node_list),
    MMI_ROW(8271, Init_sched_detail),       MMI_ROW(8268, Init_GSP_list),
    MMI_ROW(8269, Init_rscn_SNMP_node_list), MMI_ROW(8280, snmp_tqc_upload_nonpnu),
    MMI_ROW(8284, Rescan_doit),             MMI_ROW(8311, Init_pi200_select_node),
    MMI_ROW(8322, Init_H8035_list),
};
}  // namespace

void Request_gn_param_list(int node) { Send_list_request(node, 1, 30, 2); }

// The meter parameter lists: the device and node the meter screens chose (cur_dim DFILE, OCTL).
void Init_generic_rd_meter_param_list() {
  int slot = Context_slot();
  if (slot < 0 || !(first_entry_into_page || refresh_mode == 5)) return;
  Fill_param_list(slot, [&](int i) { return Access(slot, i) == 'R' && In_context_group(slot, i); }, false);
}
void Init_generic_wr_meter_param_list() {
  flds_per_page = 14;
  int slot = Context_slot();
  if (slot < 0) return;
  int count = Fill_param_list(slot, [&](int i) { return Access(slot, i) == 'W' && In_context_group(slot, i); });
  if (page_num * 14 >= count) Mmi_screen_hdr.next_page = 0;
  total_pages = Pages_of(count);
  if (refresh_mode == 5 || meter_poll_counter >= 15) {
    meter_poll_counter = 0;
    Request_gn_param_list(cur_dim[DK_OCTL]);
  }
  if (meter_poll_counter == 3) Show_message_phrase(FPH_BLANK);
  ++meter_poll_counter;
}

// The drop list of the grid row under the cursor: the context's device file and the parameter's
// dynamic list, for the grid's list editor.
void Init_grid_dyn_list() {
  Grid_rec* g = Get_cur_grid();
  int f = cur_dim[DK_DFILE];
  if (!g || f < 1 || f > DEV_SLOTS) return;
  int r = g->cursor_row - g->top_row;
  if (r < 0 || r >= GRID_MAX_ROWS) return;
  int p = g->rows[r].value[1];
  if (p < 0 || p >= DEV_PARMS) return;
  Gl_putval(f, octl_generic_drop_list_file, p + 1);
  Gl_putval(dev_slots[f - 1].dyn_list[p], octl_generic_drop_list_idx, p + 1);
}

// Key of the "Retrieve configuration?" box: 1 uploads the node's settings, 2 reads its status.
uint8_t Retrieve_cfg_key(int key) {
  if (key != '1' && key != '2') return 0;
  int node = cur_dim[DK_OCTL];
  if (Node_request.busy) {
    Show_message_phrase(MPH_Operation_Failed);
  } else if (key == '1' && Node_ok(node)) {
    Gn_start_upload(node - 1);
    char name[40] = "";
    Db_gets(name, octl_description, BPINDEX, node, 1);
    if (!name[0]) Db_gets(name, octl_name, BPINDEX, node);
    Show_notice(211, name[0] ? name : "name error", Get_phrase(FPH_Upload_settings_from_Device_to));
  } else if (key == '2' && Node_ok(node)) {
    Gn_request_status_read(node);
  }
  erase_messagebox = 1;
  audit_mode = 0;
  return 0;
}

int Grid_pages() { return Grid_pagebar_setup(); }

const Mmi_code_rows Enf_gn_rows = {rows, sizeof rows / sizeof rows[0]};
