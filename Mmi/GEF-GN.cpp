// Get functions of the screens of generic networked nodes (controllers described by an installed
// device description): the device grids with one row per device parameter, the read requests that
// keep their values fresh, the lines of the parameter lists, the alarm set-up lines, the node
// service lists (initialise, upload, copy) and the page indicators of the paged screens.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"

uint8_t group_selection = 0;
uint8_t view_vq2_rw = 0;
uint8_t read_write = 0;

namespace {

using mmi_valreg::R;
using mmi_valreg::Set_text;
void Set_phrase(unsigned phrase) { Set_text(Get_phrase(phrase)); }
unsigned Open_code() { return Screen_code_of(current_screen.screen); }
int64_t Now() { return int64_t(uint32_t(Db_getval(syst_current_tot_sec))); }
// When the node's value of device parameter parm (1-based) was received (seconds); 0 never.
int64_t Stamp(int node, int parm) {
  if (node < 1 || node > DEV_NODES || parm < 1 || parm > DEV_PARMS) return 0;
  return int64_t(uint32_t(Db_raw_get(Db_pidx(octl_generic_timestamp), (node - 1) * DEV_PARMS + parm - 1)));
}
bool Node_ok(int node) { return node >= 1 && node <= DEV_NODES; }
int File_of(int node) {
  int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return f >= 1 && f <= DEV_SLOTS ? f : 0;
}
// The parameter's access letter: 'R' status only, 'W' configuration only, 'L' both, 'V' never listed.
char Access(int slot, int p) { return slot >= 0 && slot < DEV_SLOTS && p >= 0 && p < DEV_PARMS ? char(dev_slots[slot].rws[p]) : 0; }

// Cuts leading blanks off the register's text.
void Trim_text() {
  char* t = R().text;
  size_t k = std::strspn(t, " ");
  if (k) std::memmove(t, t + k, std::strlen(t + k) + 1);
}

// The detail-grid view filter: the configuration view lists what is not status only, the status
// view what is not configuration only.
bool View_passes(int slot, int p) {
  char a = Access(slot, p);
  return view_vq2_rw == 1 ? a != 'R' : a != 'W';
}

// The device parameter (1-based, 0 none) of a key value of an evaporator case 1..4.
int Case_status_parm(int slot, int ca) { return ca >= 1 && ca <= 4 ? dev_slots[slot].sp.case_status[ca - 1] : 0; }
int Case_temp_parm(int slot, int ca) { return ca >= 1 && ca <= 4 ? dev_slots[slot].sp.case_temp[ca - 1] : 0; }

// A read request to one node: {2, n, n parameter numbers high byte first}, at most 29 numbers.
struct Read_request {
  uint8_t bytes[62];
  int count;
};
void Append_stale_param(Read_request& r, int node, int number) {
  if (number == 0 || node == 0 || r.count >= 30) return;
  if (Now() > Stamp(node, number) + 10) {
    r.bytes[2 + 2 * r.count] = uint8_t(number >> 8);
    r.bytes[3 + 2 * r.count] = uint8_t(number & 0xFF);
    ++r.count;
  }
}
bool Send_read_request(Read_request& r, int node) {
  if (r.count == 0) return false;
  r.bytes[0] = 2;
  r.bytes[1] = uint8_t(r.count);
  Send_gn_message(r.bytes, 2 + 2 * r.count, 1, node - 1, 3);
  return true;
}
void Show_reading_message() {
  Show_message_fmt_phrase(4071, 1594);
  Set_message_timeout(3);
}

// Paces a requester: true on every 15th call, or at once after a page change.
bool Paced(int32_t& counter) {
  if (!update_vq2_now && ++counter < 15) return false;
  counter = 0;
  update_vq2_now = 0;
  return true;
}
int32_t row_request_counter = 0;
int32_t detail_request_counter = 0;

// The key values of a device that a grid keeps fresh beside its rows.
void Append_key_values(Read_request& r, int node, int slot, int addr_parm, int ca) {
  if (addr_parm == rfgn_addr) {
    Append_stale_param(r, node, Case_status_parm(slot, ca));
    Append_stale_param(r, node, Case_temp_parm(slot, ca));
  } else if (addr_parm == rfgn_drive) {
    Append_stale_param(r, node, Dev_drive_status_parm(slot));
    Append_stale_param(r, node, Dev_pack_item_parm(slot, 73));
    Append_stale_param(r, node, Dev_pack_item_parm(slot, 72));
  }
}

void Request_detail_grid_values(int addr_parm) {
  unsigned code = Open_code();
  if (code == GN_SCREEN_PACK_CONFIG || code == GN_SCREEN_DRIVE_CONFIG || code == GN_SCREEN_EVAP_CONFIG) return;
  if (!Paced(detail_request_counter)) return;
  Grid_rec* g = Get_cur_grid();
  int file = Selected_device_file();
  int node = Db_getval(addr_parm, DIMLIST, cur_dim);
  if (!g || !file || !Node_ok(node)) return;
  int slot = file - 1;
  Read_request r{};
  for (int j = 0; j < g->visible && j < g->total && j < GRID_MAX_ROWS; ++j) {
    int p = g->rows[j].value[1];
    if (p >= 0 && p < DEV_PARMS && Now() > Stamp(node, p + 1) + 10 && r.count < 30) {
      r.bytes[2 + 2 * r.count] = uint8_t((p + 1) >> 8);
      r.bytes[3 + 2 * r.count] = uint8_t((p + 1) & 0xFF);
      ++r.count;
    }
  }
  if (addr_parm == rfgn_pack) {
    for (int item : {0, 1, 2, 3, 4, 5}) Append_stale_param(r, node, Dev_pack_item_parm(slot, item));
    Append_stale_param(r, node, Dev_drive_status_parm(slot));
  } else {
    Append_key_values(r, node, slot, addr_parm, cur_dim[DK_SECT]);
  }
  if (Send_read_request(r, node)) Show_reading_message();
}

void Set_detail_grid_row(Grid_rec* g, const Bdpt& bp, int addr_parm, int node, int p, int row, int slot) {
  Grid_set_row(g, row, 0, 1, row, 0, 0);
  Grid_set_cell(g, Dev_parm_text(slot, p), row, 0, 0, 0, 0, 0, 0);
  char a = Access(slot, p);
  int editable = a == 'W' || a == 'L';
  int stale = Now() > Stamp(node, p + 1) + 120;
  int lost = 0;
  if (Db_getval(emgn_type, DIMLIST, cur_dim) != 2 && bp.kind != 255 && bp.addr)
    lost = Is_device_comm_lost(addr_parm, 0, 0, 0, bp.addr);
  int kind = 0;
  Get_device_param_value_text(uint8_t(node), slot, p, &kind);
  Trim_text();
  char text[GRID_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%s", R().text);
  if (text[0]) {
    char units[MMI_TEXT_SIZE] = "";
    Dev_value_units_text(units, slot, p);
    size_t n = std::strlen(text);
    std::snprintf(text + n, sizeof text - n, " %s", units);
  }
  Grid_set_cell(g, text, row, 1, editable, kind, p, stale, lost);
}

// Walks the description's parameters that pass `keep`, drawing those inside the window.
template <typename Keep>
void Walk_parms(Grid_rec* g, const Bdpt& bp, int addr_parm, int node, int slot, int& row, int& seen, int& skipped,
                Keep keep) {
  const int count = dev_slots[slot].num_parm < DEV_PARMS ? dev_slots[slot].num_parm : DEV_PARMS;
  for (int p = 0; p < count && row < g->visible && row < g->total; ++p) {
    if (Access(slot, p) == 'V' || Dev_parm_is_hidden(slot, p) || !keep(p)) continue;
    ++seen;
    if (g->top_row < g->total - g->visible + 1 && g->top_row >= seen) {
      ++skipped;
      continue;
    }
    Set_detail_grid_row(g, bp, addr_parm, node, p, row, slot);
    Init_grid_dyn_list();
    ++row;
  }
}

void Fill_device_detail_grid(int addr_parm) {
  Grid_rec* g = Get_cur_grid();
  int file = Selected_device_file();
  if (!g || !file) return;
  int slot = file - 1;
  Bdpt bp;
  Db_get_bdpt(&bp, addr_parm, DIMLIST, cur_dim);
  int node = Db_getval(addr_parm, DIMLIST, cur_dim);
  if (!Node_ok(node)) return;
  Gl_putval(node, octl_generic_refresh_bpidx2);
  Gl_putval(Db_getval(syst_current_tot_sec), octl_generic_refresh_time2);
  const Device_slot& s = dev_slots[slot];
  int row = 0, seen = 0, skipped = 0;
  const int count = view_vq2_rw == 1 ? s.summ_set_count : s.summ_msr_count;
  const uint16_t* list = view_vq2_rw == 1 ? s.summ_set_list : s.summ_msr_list;
  if (group_selection == 0 && count != 0) {
    int to_skip = g->top_row;
    for (int k = 0; k < 48 && row < g->visible && row < g->total; ++k) {
      int p = list[k] - 1;
      if (p < 0 || p >= DEV_PARMS || Dev_parm_is_hidden(slot, p)) continue;
      char a = Access(slot, p);
      if (view_vq2_rw == 1 ? a == 'R' : (a == 'W' || a == 'L')) continue;
      if (view_vq2_rw == 0 && Is_case_ctrl_first_slot(slot) && Node_line_enabled(p, node)) continue;
      if (to_skip > 0) {
        --to_skip;
        continue;
      }
      Set_detail_grid_row(g, bp, addr_parm, node, p, row, slot);
      Init_grid_dyn_list();
      ++row;
    }
  } else if (group_selection == 0) {
    Walk_parms(g, bp, addr_parm, node, slot, row, seen, skipped, [&](int p) { return View_passes(slot, p); });
  } else {
    Walk_parms(g, bp, addr_parm, node, slot, row, seen, skipped,
               [&](int p) { return dev_slots[slot].group[p] == 16 && View_passes(slot, p); });
    Walk_parms(g, bp, addr_parm, node, slot, row, seen, skipped,
               [&](int p) { return dev_slots[slot].group[p] == group_selection && View_passes(slot, p); });
  }
  Request_detail_grid_values(addr_parm);
  int end = g->total - skipped;
  Grid_set_row(g, row < end ? row : end, 0, 1, 0, 0, 1);
  Grid_attach(g, global_v_fld);
}

void Get_evap_detail_grid() { Fill_device_detail_grid(rfgn_addr); }
void Get_drive_detail_grid() { Fill_device_detail_grid(rfgn_drive); }
void Get_veris_detail_grid() { Fill_device_detail_grid(emgn_addr); }
void Get_pack_detail_grid() { Fill_device_detail_grid(rfgn_pack); }

// The range of a device parameter on the message line for 5 seconds.
void Show_param_range(int slot, int p) {
  char units[MMI_TEXT_SIZE] = "";
  Dev_value_units_text(units, slot, p);
  const Device_slot& s = dev_slots[slot];
  const char* mn = Get_phrase(2241);
  const char* mx = Get_phrase(2167);
  char text[96] = "";
  char t = char(s.vq2type[p]);
  bool listed = s.dyn_list[p] != 0;
  bool integer_letter = std::strchr("CDILSW", t) != nullptr && t != 0;
  if (t == 'B' || (integer_letter && listed)) {
    std::snprintf(text, sizeof text, "%s:%d%s  %s:%d%s", mn, int(s.min[p]), units, mx, int(s.max[p]), units);
  } else if (t == 'F' || integer_letter) {
    char lo[MMI_TEXT_SIZE] = "", hi[MMI_TEXT_SIZE] = "";
    int w = 0;
    Dev_format_value(s.min[p], slot, p, 2, lo, &w);
    Dev_format_value(s.max[p], slot, p, 2, hi, &w);
    const char* l = lo + std::strspn(lo, " ");
    const char* h = hi + std::strspn(hi, " ");
    std::snprintf(text, sizeof text, "%s:%s%s  %s:%s%s", mn, l, units, mx, h, units);
  }
  Show_message(text);
  Set_message_timeout(5);
}

void Get_grid_value() {
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  grid_process_keys = 1;
  const Grid_row_rec* row = nullptr;
  int r = g->cursor_row - g->top_row;
  if (r >= 0 && r < GRID_MAX_ROWS) row = &g->rows[r];
  int p = row ? row->value[1] : -1;
  int node = Db_getval(Grid_address_parm(), DIMLIST, cur_dim);
  int file = File_of(node);
  if (!file || p < 0 || p >= DEV_PARMS) {
    Set_text("err");
    return;
  }
  int kind = 0;
  Get_device_param_value_text(uint8_t(node), file - 1, p, &kind);
  char text[MMI_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%s", R().text);
  Show_param_range(file - 1, p);
  std::snprintf(R().text, sizeof R().text, "%s", text);
  Trim_text();
  if (Variable_field* f = global_v_fld) {
    f->t = uint8_t(kind);
    f->p = octl_generic_value;
    f->o = uint16_t(p + 1);
    int w = g->width - (g->scrollbar ? 1 : 0);
    if (w > 0 && w <= 40) f->w = uint8_t(w);
  }
}

void Get_group_name() {
  if (group_selection == 0) {
    unsigned code = Open_code();
    unsigned phrase = 1393;
    if (code == GN_SCREEN_PACK_CONFIG || code == GN_SCREEN_PACK_DETAIL) phrase = 2758;
    else if (code == GN_SCREEN_DRIVE_CONFIG || code == GN_SCREEN_DRIVE_DETAIL) phrase = 1208;
    Set_phrase(phrase);
    return;
  }
  int file = Selected_device_file();
  if (!file) {
    Set_text("not cfg");
    return;
  }
  Set_text(Dev_group_text(file - 1, group_selection - 1));
}

// ---- Parameter lists of one node (cur_dim OCTL, file cur_dim DFILE) ------------------------------
int List_count() { return Db_getval(octl_generic_num_param_list); }
// Position of the field in the list (paged as the list getters are); 0 when outside the list.
int List_position(bool always_paged) {
  const Variable_field* f = global_v_fld;
  if (!f) return 0;
  int pos = always_paged ? f->o + Get_page_index() * flds_per_page : Field_position(f);
  return pos >= 1 && pos <= List_count() && pos <= 500 ? pos : 0;
}
int Context_file() {
  int f = cur_dim[DK_DFILE];
  return f >= 1 && f <= DEV_SLOTS ? f : 0;
}
// The list entry p (1-based device parameter) at the field's position, 0 when invalid.
int List_parm() {
  int pos = List_position(false);
  int p = pos ? Db_getval(octl_generic_param_list, pos) : 0;
  return p >= 1 && p <= DEV_PARMS ? p : 0;
}
int Context_node() {
  int n = cur_dim[DK_OCTL];
  return Node_ok(n) ? n : 0;
}
// Prefixes "*" to a value older than a minute (the text without its leading blanks).
void Stale_mark(int node, int p) {
  Trim_text();
  if (Now() > Stamp(node, p) + 60) {
    char t[MMI_TEXT_SIZE];
    std::snprintf(t, sizeof t, "*%s", R().text);
    Set_text(t);
  }
}
bool Is_plain_list_screen() {
  unsigned c = Open_code();
  return c == GN_SCREEN_WR_PARAM_LIST || c == GN_SCREEN_WR_PARAM_LIST_HVAC;
}

void Get_generic_value() {
  int file = Context_file(), p = List_parm();
  if (!file || !p) return Set_text("");
  int slot = file - 1;
  int kind = dev_slots[slot].category;
  int node;
  if (kind & 0x08) node = Db_getval(hvgn_addr, DIMLIST, cur_dim);
  else if (kind & 0x10) node = Db_getval(emgn_addr, DIMLIST, cur_dim);
  else if (current_evaporator >= 1 && current_evaporator < EVAP_LIST_ROWS) {
    const Evap_list_entry& e = Evap_list[current_evaporator];
    node = Db_getval(rfgn_addr, e.sg, e.ct, e.evap);
  } else {
    node = Db_getval(rfgn_addr, DIMLIST, cur_dim);
  }
  if (!Node_ok(node)) return Set_text("");
  Get_device_param_value_text(uint8_t(node), slot, p - 1);
  R().flags = 0;
  if (!Is_plain_list_screen()) Stale_mark(node, p);
}
void Get_generic_text() {
  int file = Context_file(), p = List_parm();
  Set_text(file && p ? Dev_parm_text(file - 1, p - 1) : "");
}
void Get_generic_value_units() {
  int file = Context_file(), p = List_parm();
  char units[MMI_TEXT_SIZE] = "";
  if (file && p) Dev_value_units_text(units, file - 1, p - 1);
  Set_text(units);
}
void Get_generic_grp_name() {
  int file = Context_file();
  if (!file) return Set_text("not cfg");
  int g = cur_dim[DK_GROUP];
  Set_text(Dev_group_text(file - 1, g >= 1 && g <= 16 ? g - 1 : 0));
}
void Get_generic_group_name() {
  int file = Context_file();
  if (!file) return Set_text("not cfg");
  int pos = List_position(false);
  int g = pos ? Db_getval(octl_generic_param_list, pos) : 0;
  Set_text(g >= 1 && g <= 16 ? Dev_group_text(file - 1, g - 1) : "");
}

// The kind and limits of a list line's value field: its parameter's, except for the per-node
// marker parameters octl_generic_bvar and octl_generic_ivar, which name only the field's kind
// (an integer).
void Get_list_fld() {
  const Variable_field* f = global_v_fld;
  if (f && (f->p == 0 || f->p == octl_generic_bvar || f->p == octl_generic_ivar)) {
    R().flags = 0x100;
    R().min = 0;
    R().max = MMI_NO_MAX;
    return;
  }
  Get_mmi_fld();
}

// The node of the list getters' values: the context's node.
int32_t List_value(int p) { return Context_node() ? Gn_value(Context_node() - 1, p - 1) : 0; }

void Get_generic_ivalue() {
  Get_list_fld();
  int p = List_parm();
  if (!p || !Context_node()) return;
  int file = Context_file();
  int u = file ? dev_slots[file - 1].unit[p - 1] : 0;
  int32_t v = List_value(p);
  int type = 0;
  if ((u == 3 || u == 4) && Db_getval(syst_mmiunits_temp) == 4) type = Unit_type_of_code(3);
  else if ((u == 1 || u == 2) && Db_getval(syst_mmiunits_pres) == 2) type = Unit_type_of_code(1);
  else if ((u == 15 || u == 16) && Db_getval(syst_mmiunits_temp) == 4) type = Unit_type_of_code(15);
  if (type) {
    int32_t c = Unit_cnvrt_out_i(10 * v, type);
    v = c >= 0 ? (c + 5) / 10 : (c - 5) / 10;
  }
  R().value.integer = v;
  // The editor takes what the device takes (the list parameter's own limits are a byte's).
  R().min = MMI_NO_MIN;
  R().max = MMI_NO_MAX;
}
void Get_generic_fvalue() {
  Get_list_fld();
  int p = List_parm(), file = Context_file();
  if (!p || !file || !Context_node()) return;
  // The device's decimals and limits come with its value text; the value is the display value.
  Get_device_param_value_text(uint8_t(Context_node()), file - 1, p - 1);
  R().value.real = Dev_raw_to_display(List_value(p), file - 1, p - 1, 2);
  if (R().flags >> 8 != 2) R().flags = 0x201;
}
void Get_generic_lvalue() {
  Get_list_fld();
  R().flags = 0x100;
  int pos = List_position(false);
  int p = List_parm(), node = Context_node();
  if (!p || !node) return;
  int f = Db_getval(octl_generic_drop_list_file, pos) - 1;
  int l = Db_getval(octl_generic_drop_list_idx, pos) - 1;
  int item = Dev_list_find_value(f, l, p - 1, node - 1);
  R().value.integer = item;
  Set_text(item == DEV_LIST_NOT_FOUND ? "erx" : Dev_list_text(f, l, item));
  int file = Context_file();
  char a = file ? Access(file - 1, p - 1) : 0;
  if (!Is_plain_list_screen() && a != 'L' && a != 'V') Stale_mark(node, p);
}
void Get_generic_bvalue() {
  Get_list_fld();
  int p = List_parm();
  if (p && Context_node()) R().value.integer = List_value(p);
}
// The file of the field (o, else the context's); 0 outside 1..10.
int Field_file() {
  int f = global_v_fld && global_v_fld->o ? global_v_fld->o : cur_dim[DK_DFILE];
  return f >= 1 && f <= DEV_SLOTS ? f : 0;
}
void Get_generic_version() {
  int f = Field_file();
  if (!f) return Set_text(" ");
  char id[16] = "";
  Db_gets(id, octl_generic_device_id, f);
  size_t n = std::strlen(id);
  char t[5] = "";
  if (n > 4) std::snprintf(t, sizeof t, "%s", id + 4);
  Set_text(t);
}
void Get_file_in_use() {
  R().flags = 0x100;
  int f = Field_file();
  R().value.integer = 0;
  for (int n = 1; f && n <= DEV_NODES; ++n)
    if (Db_getval(octl_generic_file_idx, BPINDEX, n) == f) R().value.integer = 1;
}
void Get_value_of_one() { R().value.integer = 1; }
void Get_measures_or_settings() { Set_phrase(view_vq2_rw == 1 ? 3263 : 2221); }
void Get_Generic_name() {
  int pos = global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0;
  int node = pos >= 1 && pos <= 4 ? Db_getval(rfgn_addr, cur_dim[DK_SG], cur_dim[DK_CT], pos) : 0;
  char name[40] = "";
  if (Node_ok(node)) Db_gets(name, octl_name, BPINDEX, node);
  Set_text(name);
}
void Get_generic_evap_name() {
  int node = Db_getval(rfgn_addr, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA]);
  char name[40] = "";
  if (Node_ok(node)) Db_gets(name, octl_name, BPINDEX, node);
  Set_text(name);
}

void Get_gn_alrm_setup() {
  R().flags = 0x100;
  int i = Gn_alarm_slot_of_selection();
  R().value.integer = i >= 0 ? Db_getval(almg_generic_vq2, Context_node(), i + 1) : 0;
}
void Get_gn_alrm_action() {
  R().flags = 0x100;
  int i = Gn_alarm_slot_of_selection();
  int level = i >= 0 ? Db_getval(almg_generic_vq2, Context_node(), i + 1) : 0;
  R().value.integer = i >= 0 ? Db_getval(almg_gn_action, Context_node(), i + 1) : 0;
  if (level != 2 && level != 3 && level != 4 && global_v_fld) global_v_fld->N = 0;
}
void Get_alarm_hide() {
  int pos = List_position(true);
  int a = pos ? Db_getval(octl_generic_param_list, pos) : 0;
  bool watched = false;
  for (int i = 1; a && i <= 150 && !watched; ++i) watched = Db_getval(octl_generic_alarm_list, Context_node(), i) == a;
  Set_text(watched ? Get_phrase(226) : " ");
}
void Get_device_hide() {
  int pos = global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0;
  Set_text(pos >= 1 && Db_getval(octl_generic_devlist_show, pos) ? Get_phrase(226) : " ");
}
void Get_read_write_val() { R().value.integer = read_write; R().flags = 0x100; }

// ---- Service lists (initialise, upload, copy) ----------------------------------------------------
int Service_position() { return global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0; }
void Check_mark(int pnum) {
  int o = global_v_fld ? global_v_fld->o : 0;
  int pos = Service_position();
  bool on = o == 0 ? Db_getval(list_dim1) != 0 : pos >= 1 && pos <= DEV_NODES && Db_getval(pnum, BPINDEX, pos) != 0;
  Set_text(on ? Get_phrase(226) : " ");
}
void Get_generic_copy_check() { Check_mark(list_enable); }
void Get_generic_init_check() { Check_mark(octl_init_list); }
void Get_generic_upload_check() { Check_mark(octl_upload_list); }
void Transfer_time(int time_parm, int status_parm) {
  int node = Db_getval(list_mmi_bp, Service_position() + 1);
  if (!Node_ok(node)) return Set_text("");  // a line past the list
  uint32_t t = uint32_t(Db_getval(time_parm, BPINDEX, node));
  if (t == 0) return Set_phrase(3692);
  if (!Db_getval(status_parm, BPINDEX, node)) return Set_phrase(1429);
  Clock_rec c{};
  Secs_to_clock(&c, t);
  char when[FORMAT_DATE_TIME_MAX] = "";
  Format_date_time(when, &c, 15, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  std::snprintf(R().text, sizeof R().text, "%-15.15s", when);
}
void Get_GN_upload_time() { Transfer_time(octl_upload_time, octl_upload_status); }
void Get_GN_init_time() { Transfer_time(octl_init_time, octl_init_status); }

// ---- Page indicators -----------------------------------------------------------------------------
// "page/pages": an empty list still shows as its one page, never as page 1 of 0.
void Page_text(unsigned phrase) {
  int total = total_pages < page_num ? page_num : total_pages;
  std::snprintf(R().text, sizeof R().text, "%s %d/%d", Get_phrase(phrase), int(page_num), total);
}
void Get_pagedown_indicator() { Page_text(2788); }
void Get_pagedown_indicator2() { Page_text(2787); }
void Pageup(unsigned phrase) {
  if (total_pages > 1 && page_num == total_pages) return Page_text(phrase);
  if (global_v_fld) global_v_fld->w = 0;
  Set_text("");
}
void Get_pageup_indicator() { Pageup(Open_code() == GN_SCREEN_ALARM_LOG ? 2790 : 2791); }
void Get_pageup_indicator2() { Pageup(2789); }

// ---- One fact of the pack or drive node of the context -------------------------------------------
void Description_or_name(int node, int pnum) {
  char t[40] = "";
  Db_gets(t, octl_description, BPINDEX, node, 1);
  if (!t[0]) {
    int n = Db_getval(pnum, DIMLIST, cur_dim);
    if (Node_ok(n)) Db_gets(t, octl_name, BPINDEX, n);
  }
  Set_text(t);
}
void Get_pack_info() {
  int node = Db_getval(rfgn_pack, DIMLIST, cur_dim);
  if (!Node_ok(node)) return Set_phrase(1373);
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 6) return Description_or_name(node, rfgn_pack);
  int item = o == 0 && Db_getval(octl_status_overview_val, BPINDEX, node, 1) ? 14 : o;
  Get_device_item_text(R().text, node, item, 0);
}
void Get_drive_info() {
  int node = Db_getval(rfgn_drive, DIMLIST, cur_dim);
  if (!Node_ok(node)) return Set_phrase(1373);
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 81) return Description_or_name(node, rfgn_drive);
  Get_device_item_text(R().text, node, o, 0);
}

// ---- One case controller as a line ----------------------------------------------------------------
void Get_evap() {
  unsigned code = Open_code();
  int pnum = rfgn_addr, a = cur_dim[DK_SG], b = cur_dim[DK_CT], c = 1;
  if (code == GN_SCREEN_PACK_DETAIL) pnum = rfgn_pack, b = c = 1;
  else if (code == GN_SCREEN_DRIVE_DETAIL) pnum = rfgn_drive, b = cur_dim[DK_RFDRV], c = 1;
  int node = Db_getval(pnum, a, b, c);
  if (pnum == rfgn_addr && File_of(node) && !(Db_getval(octl_generic_category, File_of(node), 2) & 1)) {
    c = cur_dim[DK_CA];
    node = Db_getval(pnum, a, b, c);
  }
  R().flags = 0x100;
  R().value.integer = Device_grid_ordinal(node);
  int file = File_of(node);
  if (!file) return Set_phrase(2489);
  Bdpt bp;
  Db_get_bdpt(&bp, pnum, a, b, c);
  Bdpt_addr_text(&bp);
  char name[40] = "";
  Db_gets(name, octl_generic_device_name, file);
  std::snprintf(R().text, sizeof R().text, "%s - %s", bp.text, name);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6384, Get_evap_detail_grid),     MMI_ROW(6385, Get_drive_detail_grid),
    MMI_ROW(6520, Get_veris_detail_grid),    MMI_ROW(6388, Get_pack_detail_grid),
    MMI_ROW(6392, Get_grid_value),           MMI_ROW(6395, Get_group_name),
    MMI_ROW(6366, Get_generic_value),        MMI_ROW(6467, Get_generic_text),
    MMI_ROW(6367, Get_generic_value_units),  MMI_ROW(6369, Get_generic_grp_name),
    MMI_ROW(6370, Get_generic_group_name),   MMI_ROW(6371, Get_generic_ivalue),
    MMI_ROW(6372, Get_generic_fvalue),       MMI_ROW(6373, Get_generic_lvalue),
    MMI_ROW(6374, Get_generic_bvalue),       MMI_ROW(6376, Get_generic_version),
    MMI_ROW(6379, Get_file_in_use),          MMI_ROW(6380, Get_value_of_one),
    MMI_ROW(6396, Get_measures_or_settings), MMI_ROW(6381, Get_Generic_name),
    MMI_ROW(6382, Get_generic_evap_name),    MMI_ROW(6437, Get_gn_alrm_setup),
    MMI_ROW(6459, Get_gn_alrm_action),       MMI_ROW(6453, Get_alarm_hide),
    MMI_ROW(6450, Get_device_hide),          MMI_ROW(6464, Get_read_write_val),
    MMI_ROW(6402, Get_generic_copy_check),   MMI_ROW(6404, Get_generic_init_check),
    MMI_ROW(6405, Get_generic_upload_check), MMI_ROW(6454, Get_GN_upload_time),
    MMI_ROW(6455, Get_GN_init_time),         MMI_ROW(6407, Get_pagedown_indicator),
    MMI_ROW(6409, Get_pagedown_indicator2),  MMI_ROW(6408, Get_pageup_indicator),
    MMI_ROW(6410, Get_pageup_indicator2),    MMI_ROW(6391, Get_pack_info),
    MMI_ROW(6390, Get_drive_info),           MMI_ROW(6397, Get_evap),
};
}  // namespace

// ---- Shared by the grids of this file and the list grids of the other device screens ------------
unsigned Grid_address_parm() {
  unsigned code = Screen_code_of(current_screen.screen);
  if (code == GN_SCREEN_PACK_CONFIG || code == GN_SCREEN_PACK_DETAIL) return rfgn_pack;
  if (code == GN_SCREEN_DRIVE_CONFIG || code == GN_SCREEN_DRIVE_DETAIL) return rfgn_drive;
  return rfgn_addr;
}

int Selected_device_file() {
  unsigned pnum = Grid_address_parm();
  if (pnum == rfgn_addr && Screen_code_of(current_screen.screen) == GN_SCREEN_VERIS_DETAIL) pnum = emgn_addr;
  return File_of(Db_getval(int(pnum), DIMLIST, cur_dim));
}

void Request_grid_row_values(int addr_parm) {
  if (!Paced(row_request_counter)) return;
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  bool sent = false;
  for (int i = 0; i < g->visible && i < g->total && i < GRID_MAX_ROWS; ++i) {
    int a = g->rows[i].limits[0][0], b = g->rows[i].limits[1][0], c = g->rows[i].limits[2][0];
    int node = Db_getval(addr_parm, a, b, c);
    int file = File_of(node);
    if (!Node_ok(node) || !file || c == 0) continue;
    int slot = file - 1;
    Read_request r{};
    if (addr_parm == rfgn_pack) {
      for (int item : {0, 1, 5}) Append_stale_param(r, node, Dev_pack_item_parm(slot, item));
      Append_stale_param(r, node, Dev_drive_status_parm(slot));
    } else {
      Append_key_values(r, node, slot, addr_parm, c);
    }
    sent = Send_read_request(r, node) || sent;
  }
  if (sent) Show_reading_message();
}

// The alarm slot 0..149 of the node's watched alarm on the field's line, -1 none.
int Gn_alarm_slot_of_selection() {
  const Variable_field* f = global_v_fld;
  if (!f) return -1;
  int pos = f->o + Get_page_index() * flds_per_page;
  if (pos < 1 || pos > Db_getval(octl_generic_num_param_list) || pos > 500) return -1;
  int a = Db_getval(octl_generic_param_list, pos);
  int node = cur_dim[DK_OCTL];
  for (int i = 0; i < 150 && node >= 1 && node <= DEV_NODES; ++i)
    if (Db_getval(octl_generic_alarm_list, node, i + 1) == a) return i;
  return -1;
}

int Device_grid_ordinal(int node) {
  int n = -1;
  for (int m = 1; m <= node && m <= DEV_NODES; ++m) {
    int f = File_of(m);
    if (f && (Db_getval(octl_generic_category, f, 1) & 3)) ++n;
  }
  return n;
}

const Mmi_code_rows Gef_gn_rows = {rows, sizeof rows / sizeof rows[0]};
