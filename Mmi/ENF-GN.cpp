// Init functions of the screens of generic networked nodes: the device grids (configuration and
// status views, paged by parameter group with the page bar), the parameter lists of one node with
// their read request, the group list, the initialise and upload node lists and the list of generic
// nodes on the network; with the device-grid operations they share (pages, group of a page, rows).
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {

bool Node_ok(int node) { return node >= 1 && node <= DEV_NODES; }
unsigned Open_code() { return Screen_code_of(current_screen.screen); }
// Option list "Off", "On" of the on/off values of a device.
constexpr uint16_t LIST_OFF_ON = 4335;
// The parameter's access letter: 'R' status only, 'W' configuration only, 'L' both, 'V' never listed.
char Access(int slot, int p) { return slot >= 0 && slot < DEV_SLOTS && p >= 0 && p < DEV_PARMS ? char(dev_slots[slot].rws[p]) : 0; }

// The device slot (0..9, -1 none) of the device the grid screens show.
int Grid_slot() {
  unsigned code = Open_code();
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
  if (!Whole_device_kind(slot) && Sectioned(slot) && Open_code() != GN_SCREEN_EVAP_CONFIG)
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
  group_selection = uint8_t(Nth_device_group(slot, page, Open_code() == GN_SCREEN_EVAP_CONFIG ? 1 : section_bit));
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
constexpr unsigned GET_EVAP_DETAIL_GRID = 6384, GET_DRIVE_DETAIL_GRID = 6385, GET_PACK_DETAIL_GRID = 6388,
                   GET_VERIS_DETAIL_GRID = 6520;
void Fill_evap() { Fill_by_code(GET_EVAP_DETAIL_GRID); }
void Fill_drive() { Fill_by_code(GET_DRIVE_DETAIL_GRID); }
void Fill_pack() { Fill_by_code(GET_PACK_DETAIL_GRID); }
void Fill_veris() { Fill_by_code(GET_VERIS_DETAIL_GRID); }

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
    Message_box(-1, Retrieve_cfg_key, Get_phrase(4172), Get_phrase(3713));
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
  Status_grid(rfgn_addr, Open_code() == GN_SCREEN_EVAP_DETAIL_TALL ? 16 : 10, Fill_evap);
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

// Puts the slot's parameters that `keep` accepts into the parameter list (with their drop lists).
template <typename Keep>
int Fill_param_list(int slot, Keep keep) {
  int k = 0;
  const int parms = dev_slots[slot].num_parm < DEV_PARMS ? dev_slots[slot].num_parm : DEV_PARMS;
  for (int i = 0; i < parms && k < 500; ++i) {
    if (Dev_parm_is_hidden(slot, i) || !keep(i)) continue;
    ++k;
    Gl_putval(i + 1, octl_generic_param_list, k);
    int l = dev_slots[slot].dyn_list[i];
    if (l && k <= DEV_PARMS) {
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
  Show_message_fmt_phrase(4071, 1594);
}
// Asks the node for the values of the list entries of the page shown.
void Request_page_values(int first, int per_page) { Send_list_request(cur_dim[DK_OCTL], first, first + per_page - 1, 3); }
void Poll_list(int first, int per_page) {
  if (refresh_mode == 5 || read_poll_counter >= 15) {
    read_poll_counter = 0;
    Request_page_values(first, per_page);
  }
  if (read_poll_counter == 5) Show_message_phrase(4);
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
    if (screen_v_flds[i].p == octl_generic_bvar) screen_v_flds[i].phrase = LIST_OFF_ON;
}
void Init_generic_cfg_screen() {
  Select_node_from_context();
  int slot = Context_slot();
  int k = 0;
  for (int g = 1; slot >= 0 && g <= Dev_group_total(slot) && k < 16; ++g)
    if (!Dev_group_hidden(slot, g, 1)) Gl_putval(g, octl_generic_param_list, ++k);
  Gl_putval(k, octl_generic_num_param_list);
  if (unit_type == 82 && ask_upload && exited_generic_config) {
    int pnum = Open_code() == GN_SCREEN_HVAC_GROUPS ? int(hvgn_addr) : int(rfgn_addr);
    Bdpt bp;
    Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim);
    if (bp.kind != 255 && bp.addr && Db_getval(dbsy_node_status, 17, bp.addr) == 1) {
      exited_generic_config = 0;
      Message_box(-1, Retrieve_cfg_key, Get_phrase(4172), Get_phrase(3713));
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
  unsigned open = Open_code();
  bool first = refresh_mode == 5 && page_num == 1;
  ask_upload = 0;
  cur_dim[DK_SECT] = 1;
  flds_per_page = 13;
  int circuit = open == 7482 || Get_screen_in_history(7787) ? 0 : cur_dim[DK_CT];
  Build_node_copy_list(first, mmi_cells[0], cur_dim[DK_OCTL], cur_dim[DK_SG], circuit);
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
  int total = Db_getval(ndb_no_nodes);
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

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8273, Init_pack_config_grid),   MMI_ROW(8274, Init_evap_config_grid),
    MMI_ROW(8275, Init_drive_config_grid),  MMI_ROW(8262, Init_pack_detail_grid),
    MMI_ROW(8263, Init_drive_detail_grid),  MMI_ROW(8259, Init_evap_detail_grid),
    MMI_ROW(8323, Init_veris_detail_grid),  MMI_ROW(8281, Init_grid_dyn_list),
    MMI_ROW(8249, Init_generic_rd_param_list), MMI_ROW(8253, Init_generic_wr_param_list),
    MMI_ROW(8251, Init_generic_cfg_screen), MMI_ROW(8276, Init_generic_alarm_config),
    MMI_ROW(8265, Init_init_node_list),     MMI_ROW(8266, Init_upload_node_list),
    MMI_ROW(8264, Init_copy_node_list),     MMI_ROW(8248, Set_Generic_device),
    MMI_ROW(8238, Init_GN_Grid),
};
}  // namespace

void Request_gn_param_list(int node) { Send_list_request(node, 1, 30, 2); }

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
    Show_message_phrase(4024);
  } else if (key == '1' && Node_ok(node)) {
    Gn_start_upload(node - 1);
    char name[40] = "";
    Db_gets(name, octl_description, BPINDEX, node, 1);
    if (!name[0]) Db_gets(name, octl_name, BPINDEX, node);
    Show_notice(211, name[0] ? name : "name error", Get_phrase(3715));
  } else if (key == '2' && Node_ok(node)) {
    Gn_request_status_read(node);
  }
  erase_messagebox = 1;
  audit_mode = 0;
  return 0;
}

int Grid_pages() { return Grid_pagebar_setup(); }

const Mmi_code_rows Enf_gn_rows = {rows, sizeof rows / sizeof rows[0]};
