// Get functions of the screens of generic networked nodes (controllers described by an installed
// device description): the device grids with one row per device parameter, the read requests that
// keep their values fresh, the lines of the parameter lists, the alarm set-up lines, the node
// service lists (initialise, upload, copy) and the page indicators of the paged screens.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

// Turns node data and installed device descriptions into field texts, values and grid rows, and
// asks nodes for values that have grown old. A node number leads through File_of to a file number,
// and the file number less one is the slot in dev_slots; 0 stands for no node, file or parameter
// along the way. Parameter numbers count from 1 in lists, time stamps and requests but from 0 in
// the slot tables, so the conversions by one have to be kept. A grid is filled first and its
// requests are built from the finished rows. The group and view selections below steer what the
// detail grids list, with group 0 meaning that no group is chosen.
uint8_t group_selection = 0;
// 1 selects the settings view; the getters here treat other values as the measures view, except
// that the summary list tests for 0 in one place.
uint8_t view_vq2_rw = 0;
uint8_t read_write = 0;

namespace {
using mmi_field::Screen_code;
using mmi_field::Access;
using mmi_field::Node_ok;
using mmi_field::Context_node;
using mmi_valreg::R;
using mmi_valreg::Set_text;
void Set_phrase(unsigned phrase) { Set_text(Get_phrase(phrase)); }
// Going through uint32_t keeps a large second count positive, and the 64-bit result lets callers
// add an age limit without overflow.
int64_t Now() { return int64_t(uint32_t(Db_getval(syst_current_tot_sec))); }
// When the node's value of device parameter parm (1-based) was received (seconds); 0 never.
int64_t Stamp(int node, int parm) {
  // The stamps lie node after node, DEV_PARMS to a node: node 2, parameter 3 is at index DEV_PARMS
  // + 2. Arguments out of range give 0, which callers then see as a very old value.
  if (node < 1 || node > DEV_NODES || parm < 1 || parm > DEV_PARMS) return 0;
  return int64_t(uint32_t(Db_raw_get(Db_pidx(octl_generic_timestamp), (node - 1) * DEV_PARMS + parm - 1)));
}
// Returns 1 to DEV_SLOTS, or 0 for a bad node or file number. Callers test for 0 before they
// subtract one to index dev_slots.
int File_of(int node) {
  int f = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return f >= 1 && f <= DEV_SLOTS ? f : 0;
}

// Cuts leading blanks off the register's text.
void Trim_text() {
  char* t = R().text;
  size_t k = std::strspn(t, " ");
  // Source and target overlap, so this has to be memmove; the extra byte carries the terminator
  // along.
  if (k) std::memmove(t, t + k, std::strlen(t + k) + 1);
}

// The detail-grid view filter: the configuration view lists what is not status only, the status
// view what is not configuration only.
bool View_passes(int slot, int p) {
  // Access letters other than R and W, such as L, pass in both views.
  char a = Access(slot, p);
  return view_vq2_rw == 1 ? a != 'R' : a != 'W';
}

// The device parameter (1-based, 0 none) of a key value of an evaporator case 1..4.
int Case_status_parm(int slot, int ca) { return ca >= 1 && ca <= 4 ? dev_slots[slot].sp.case_status[ca - 1] : 0; }
// Returns 0 outside cases 1 to 4, a number that Append_stale_param drops, so callers need no check
// of their own.
int Case_temp_parm(int slot, int ca) { return ca >= 1 && ca <= 4 ? dev_slots[slot].sp.case_temp[ca - 1] : 0; }

// A read request to one node: {2, n, n parameter numbers high byte first}, at most 29 numbers.
struct Read_request {
  // Two header bytes and room for 30 numbers of two bytes each, 2 + 2 * 30 = 62. The appending
  // code checks count against 30 before it writes, which keeps it inside this array.
  uint8_t bytes[62];
  int count;
};
// Adds the number when its value is more than 10 seconds old; at exactly 10 it still counts as
// fresh. Number 300 is stored as bytes 1 and 44. Zero numbers, a zero node and a full request are
// passed over silently, so callers can append without testing first.
void Append_stale_param(Read_request& r, int node, int number) {
  if (number == 0 || node == 0 || r.count >= 30) return;
  if (Now() > Stamp(node, number) + 10) {
    r.bytes[2 + 2 * r.count] = uint8_t(number >> 8);
    r.bytes[3 + 2 * r.count] = uint8_t(number & 0xFF);
    ++r.count;
  }
}
// Fills in the header last, when the count is final, and sends just the used bytes: 5 numbers make
// 12. The node goes out counted from 0. The result tells the caller whether a reading message is
// due.
bool Send_read_request(Read_request& r, int node) {
  if (r.count == 0) return false;
  r.bytes[0] = 2;
  r.bytes[1] = uint8_t(r.count);
  Send_gn_message(r.bytes, 2 + 2 * r.count, 1, node - 1, 3);
  return true;
}
void Show_reading_message() {
  Show_message_fmt_phrase(MPH_Wait_reading_data_from_PCT_s, FPH_Generic);
  Set_message_timeout(3);
}

// Paces a requester: true on every 15th call, or at once after a page change.
bool Paced(int32_t& counter) {
  // The page-change flag is tested first, so a forced turn does not advance the counter. Both
  // requesters share the flag, and whichever runs first clears it for the other.
  if (!update_vq2_now && ++counter < 15) return false;
  counter = 0;
  update_vq2_now = 0;
  return true;
}
// The list grids and the detail grids count separately, so calls for one do not bring the other's
// turn forward.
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

// Works from the parameter index held in value[1] of the grid's rows, so the rows must be filled
// before the call. The configuration screens leave before the pacing and send no requests from
// here.
void Request_detail_grid_values(int addr_parm) {
  unsigned code = Screen_code();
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
    // p counts from 0 while the stamps and the request count from 1, hence p + 1 throughout. An
    // index outside the description's range is left out.
    if (p >= 0 && p < DEV_PARMS && Now() > Stamp(node, p + 1) + 10 && r.count < 30) {
      r.bytes[2 + 2 * r.count] = uint8_t((p + 1) >> 8);
      r.bytes[3 + 2 * r.count] = uint8_t((p + 1) & 0xFF);
      ++r.count;
    }
  }
  // The row values were added first, so with more than 30 stale values it is these key values that
  // have to wait for a later request.
  if (addr_parm == rfgn_pack) {
    for (int item : {0, 1, 2, 3, 4, 5}) Append_stale_param(r, node, Dev_pack_item_parm(slot, item));
    Append_stale_param(r, node, Dev_drive_status_parm(slot));
  } else {
    Append_key_values(r, node, slot, addr_parm, cur_dim[DK_SECT]);
  }
  if (Send_read_request(r, node)) Show_reading_message();
}

// Draws one parameter as two cells, its name and its value with units. The value passes through
// the register, so whatever the register held before the call is lost.
void Set_detail_grid_row(Grid_rec* g, const Bdpt& bp, int addr_parm, int node, int p, int row, int slot) {
  Grid_set_row(g, row, 0, 1, row, 0, 0);
  Grid_set_cell(g, Dev_parm_text(slot, p), row, 0, 0, 0, 0, 0, 0);
  char a = Access(slot, p);
  // W and L parameters can be edited from the grid; the rest are display only.
  int editable = a == 'W' || a == 'L';
  // The mark waits for 120 seconds, while a request already goes out past 10, so on the requesting
  // screens a value is asked for again well before it is marked.
  int stale = Now() > Stamp(node, p + 1) + 120;
  int lost = 0;
  // Without a usable address, kind 255 or address 0, the link is not checked and lost stays 0.
  if (Db_getval(emgn_type, DIMLIST, cur_dim) != 2 && bp.kind != 255 && bp.addr)
    lost = Is_device_comm_lost(addr_parm, 0, 0, 0, bp.addr);
  int kind = 0;
  Get_device_param_value_text(uint8_t(node), slot, p, &kind);
  Trim_text();
  char text[GRID_TEXT_SIZE];
  Fit_format(text, sizeof text, "%s", R().text);
  // An empty value stays empty instead of showing a unit on its own. The size passed on is what
  // remains of the buffer, so long units are cut rather than written past the end.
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
  // The counters are references, so a second walk goes on where the first stopped, both in the
  // grid and in the scroll position. The count is held to DEV_PARMS to stay within the
  // description's tables.
  const int count = dev_slots[slot].num_parm < DEV_PARMS ? dev_slots[slot].num_parm : DEV_PARMS;
  for (int p = 0; p < count && row < g->visible && row < g->total; ++p) {
    if (Access(slot, p) == 'V' || Dev_parm_is_hidden(slot, p) || !keep(p)) continue;
    ++seen;
    // With top_row 3 the first three matching parameters are passed over and the fourth is drawn.
    // The left condition holds while top_row is at most total - visible; beyond that nothing is
    // skipped. Hidden and V parameters were dropped before seen was raised, so they do not use up
    // scroll steps.
    if (g->top_row < g->total - g->visible + 1 && g->top_row >= seen) {
      ++skipped;
      continue;
    }
    Set_detail_grid_row(g, bp, addr_parm, node, p, row, slot);
    Init_grid_dyn_list();
    ++row;
  }
}

// Chooses among three sources: the description's summary list when no group is selected and the
// list has entries, the whole description when it has none, and otherwise the parameters of the
// selected group. Without a grid, a file or a valid node it returns before it draws.
void Fill_device_detail_grid(int addr_parm) {
  Grid_rec* g = Get_cur_grid();
  int file = Selected_device_file();
  if (!g || !file) return;
  int slot = file - 1;
  Bdpt bp;
  Db_get_bdpt(&bp, addr_parm, DIMLIST, cur_dim);
  int node = Db_getval(addr_parm, DIMLIST, cur_dim);
  if (!Node_ok(node)) return;
  // Notes which node is on show and when, as a pair: the time belongs to the node written just
  // before it.
  Gl_putval(node, octl_generic_refresh_bpidx2);
  Gl_putval(Db_getval(syst_current_tot_sec), octl_generic_refresh_time2);
  const Device_slot& s = dev_slots[slot];
  int row = 0, seen = 0, skipped = 0;
  const int count = view_vq2_rw == 1 ? s.summ_set_count : s.summ_msr_count;
  const uint16_t* list = view_vq2_rw == 1 ? s.summ_set_list : s.summ_msr_list;
  if (group_selection == 0 && count != 0) {
    int to_skip = g->top_row;
    // Goes through the 48 list places rather than the first count ones; an empty place holds 0,
    // becomes -1 and is skipped, so gaps in the list do no harm.
    for (int k = 0; k < 48 && row < g->visible && row < g->total; ++k) {
      int p = list[k] - 1;
      if (p < 0 || p >= DEV_PARMS || Dev_parm_is_hidden(slot, p)) continue;
      char a = Access(slot, p);
      // Stricter than View_passes: the measures view leaves out L parameters here as well as W
      // ones.
      if (view_vq2_rw == 1 ? a == 'R' : (a == 'W' || a == 'L')) continue;
      if (view_vq2_rw == 0 && Is_case_ctrl_first_slot(slot) && Node_line_enabled(p, node)) continue;
      // Scrolling is counted after the filters, so a step moves by one visible entry and not by
      // one list place.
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
    // The parameters of group 16 come ahead of the selected group's. The shared row, seen and
    // skipped make the two walks scroll as one list.
    Walk_parms(g, bp, addr_parm, node, slot, row, seen, skipped,
               [&](int p) { return dev_slots[slot].group[p] == 16 && View_passes(slot, p); });
    Walk_parms(g, bp, addr_parm, node, slot, row, seen, skipped,
               [&](int p) { return dev_slots[slot].group[p] == group_selection && View_passes(slot, p); });
  }
  // Has to follow the drawing, since the request is built from the parameter indices in the rows.
  Request_detail_grid_values(addr_parm);
  // Parameters scrolled off the top no longer count toward the end. With 20 in total, 3 skipped
  // and 8 drawn, the limit is 17 and the row set next is row 8.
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
  const char* mn = Get_phrase(FPH_Min);
  const char* mx = Get_phrase(FPH_Max);
  char text[96] = "";
  char t = char(s.vq2type[p]);
  bool listed = s.dyn_list[p] != 0;
  // strchr also finds the terminating zero of its string, so the test for t != 0 keeps an unset
  // type from passing as an integer.
  bool integer_letter = std::strchr("CDILSW", t) != nullptr && t != 0;
  // Types with plain whole limits are printed as stored; the other numeric types go through the
  // device's formatting so that the limits read like the value. A type in neither group leaves the
  // text empty, and an empty message is shown.
  if (t == 'B' || (integer_letter && listed)) {
    std::snprintf(text, sizeof text, "%s:%d%s  %s:%d%s", mn, int(s.min[p]), units, mx, int(s.max[p]), units);
  } else if (t == 'F' || integer_letter) {
    char lo[MMI_TEXT_SIZE] = "", hi[MMI_TEXT_SIZE] = "";
    int w = 0;
    Dev_format_value(s.min[p], slot, p, 2, lo, &w);
    Dev_format_value(s.max[p], slot, p, 2, hi, &w);
    // Dev_format_value may pad on the left, so the blanks are stepped over to keep the limit next
    // to its colon.
    const char* l = lo + std::strspn(lo, " ");
    const char* h = hi + std::strspn(hi, " ");
    std::snprintf(text, sizeof text, "%s:%s%s  %s:%s%s", mn, l, units, mx, h, units);
  }
  Show_message(text);
  Set_message_timeout(5);
}

// Shows the value under the cursor and turns the field into one for that parameter: its type,
// parameter, element and width are overwritten. This works because a single field serves the whole
// grid, wherever the cursor stands.
void Get_grid_value() {
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  grid_process_keys = 1;
  const Grid_row_rec* row = nullptr;
  // The rows array holds just the window: cursor row 12 with top row 5 is rows[7]. Outside it p
  // becomes -1 and the field shows "err".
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
  // The value text is held aside while the range line is built and then put back, so it does not
  // matter what Show_param_range leaves in the register.
  char text[MMI_TEXT_SIZE];
  Fit_format(text, sizeof text, "%s", R().text);
  Show_param_range(file - 1, p);
  std::snprintf(R().text, sizeof R().text, "%s", text);
  Trim_text();
  if (Variable_field* f = global_v_fld) {
    f->t = uint8_t(kind);
    f->p = octl_generic_value;
    // The element counts from 1, so parameter index 4 becomes element 5.
    f->o = uint16_t(p + 1);
    // A scroll bar takes one column from the field. A width outside 1 to 40 is ignored and the
    // field keeps its own.
    int w = g->width - (g->scrollbar ? 1 : 0);
    if (w > 0 && w <= 40) f->w = uint8_t(w);
  }
}

void Get_group_name() {
  // With no group chosen the heading is a general phrase that depends on whether the screen is
  // about packs, drives or something else.
  if (group_selection == 0) {
    unsigned code = Screen_code();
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
  // Without always_paged the field's own position rule applies; with it the page is added in every
  // case. With 10 fields to a page, o 3 on page index 2 is position 23. Positions past the list or
  // past 500 give 0.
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
  // Folds a missing field, a position past the list and a bad entry into 0, so the getters need a
  // single test.
  int pos = List_position(false);
  int p = pos ? Db_getval(octl_generic_param_list, pos) : 0;
  return p >= 1 && p <= DEV_PARMS ? p : 0;
}
// Prefixes "*" to a value older than a minute (the text without its leading blanks).
void Stale_mark(int node, int p) {
  // The blanks are cut even when the value is fresh, so text shifts left in both cases. A value
  // never received has stamp 0 and gets the mark too.
  Trim_text();
  if (Now() > Stamp(node, p) + 60) {
    char t[MMI_TEXT_SIZE];
    Fit_format(t, sizeof t, "*%s", R().text);
    Set_text(t);
  }
}
// On these two screens the getters leave the age mark off the value.
bool Is_plain_list_screen() {
  unsigned c = Screen_code();
  return c == GN_SCREEN_WR_PARAM_LIST || c == GN_SCREEN_WR_PARAM_LIST_HVAC;
}

// The file's category decides which address parameter leads to the node: bit 0x08 first, then
// 0x10, and the case controllers otherwise. A chosen evaporator takes precedence over the
// selection context there. A context without a valid file, parameter or node shows an empty text.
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
  Mmi_set_kind(R(), MMI_TEXT);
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
// The group a field names: group o on a line of a group list (o 1..16), the context's group on a
// heading (o 0); a line past the description's groups stays empty.
void Get_generic_grp_name() {
  int file = Context_file();
  if (!file) return Set_text("not cfg");
  const int o = global_v_fld ? global_v_fld->o : 0;
  if (o >= 1) return Set_text(o <= 16 && o <= Dev_group_total(file - 1) ? Dev_group_text(file - 1, o - 1) : "");
  int g = cur_dim[DK_GROUP];
  // A context group outside 1 to 16 falls back to the first group, so a heading does not stay
  // empty for that reason.
  Set_text(Dev_group_text(file - 1, g >= 1 && g <= 16 ? g - 1 : 0));
}
// On this list the entries are group numbers, not parameters, which is why they are read directly
// and tested against 16 instead of going through List_parm.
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
void Show_param_list_fld() {
  const Variable_field* f = global_v_fld;
  // These parameters hold no value to show, so the read is skipped and the kind and open limits
  // are set by hand. Callers put the real value in afterwards, so this has to run first.
  if (f && (f->p == 0 || f->p == octl_generic_bvar || f->p == octl_generic_ivar)) {
    Mmi_set_kind(R(), MMI_INTEGER);
    R().min = 0;
    R().max = MMI_NO_MAX;
    return;
  }
  Get_mmi_fld();
}

// The node of the list getters' values: the context's node.
int32_t List_value(int p) { return Context_node() ? Gn_value(Context_node() - 1, p - 1) : 0; }

// The field's kind is set up first, so a line without a parameter or node still leaves a typed
// register. The value then replaces whatever that step read.
void Get_generic_ivalue() {
  Show_param_list_fld();
  int p = List_parm();
  if (!p || !Context_node()) return;
  int file = Context_file();
  int u = file ? dev_slots[file - 1].unit[p - 1] : 0;
  int32_t v = List_value(p);
  int type = 0;
  // A conversion is chosen just when the user's unit setting differs from the device's unit; type
  // stays 0 otherwise and the raw number is shown. Both codes of a pair use the same conversion.
  if ((u == 3 || u == 4) && Db_getval(syst_mmiunits_temp) == 4) type = Unit_type_of_code(3);
  else if ((u == 1 || u == 2) && Db_getval(syst_mmiunits_pres) == 2) type = Unit_type_of_code(1);
  else if ((u == 15 || u == 16) && Db_getval(syst_mmiunits_temp) == 4) type = Unit_type_of_code(15);
  if (type) {
    // Converts in tenths and rounds halves away from zero: a result of 45 tenths gives 5, and -45
    // gives -5. Converting the whole number directly would lose that digit.
    int32_t c = Unit_cnvrt_out_i(10 * v, type);
    v = c >= 0 ? (c + 5) / 10 : (c - 5) / 10;
  }
  Mmi_set_whole(R(), v);
  // The editor takes what the device takes (the list parameter's own limits are a byte's).
  R().min = MMI_NO_MIN;
  R().max = MMI_NO_MAX;
}
void Get_generic_fvalue() {
  Show_param_list_fld();
  int p = List_parm(), file = Context_file();
  if (!p || !file || !Context_node()) return;
  // The device's decimals and limits come with its value text; the value is the display value.
  Get_device_param_value_text(uint8_t(Context_node()), file - 1, p - 1);
  // Comes after the value text, which sets the decimals and limits, so that the number stored here
  // is the one that stays.
  Mmi_set_real(R(), Dev_raw_to_display(List_value(p), file - 1, p - 1, 2));
  // When the value text did not leave a fixed kind, one is set so that the number keeps its
  // decimals.
  if (!Mmi_is_fixed(R())) Mmi_set_kind(R(), Mmi_fixed_kind(1));
}
// Shows the drop-list entry that matches the node's value, and keeps the entry's index as the
// register's number beside the text. A value without an entry reads "erx".
void Get_generic_lvalue() {
  Show_param_list_fld();
  Mmi_set_kind(R(), MMI_INTEGER);
  int pos = List_position(false);
  int p = List_parm(), node = Context_node();
  if (!p || !node) return;
  // File and list numbers are stored counting from 1, so a stored 0 turns into -1 here.
  int f = Db_getval(octl_generic_drop_list_file, pos) - 1;
  int l = Db_getval(octl_generic_drop_list_idx, pos) - 1;
  int item = Dev_list_find_value(f, l, p - 1, node - 1);
  Mmi_set_whole(R(), item);
  Set_text(item == DEV_LIST_NOT_FOUND ? "erx" : Dev_list_text(f, l, item));
  int file = Context_file();
  // L and V parameters are not marked as old, and neither are values on the plain list screens.
  char a = file ? Access(file - 1, p - 1) : 0;
  if (!Is_plain_list_screen() && a != 'L' && a != 'V') Stale_mark(node, p);
}
void Get_generic_bvalue() {
  Show_param_list_fld();
  int p = List_parm();
  if (p && Context_node()) Mmi_set_whole(R(), List_value(p));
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
  // Skips the first four characters and keeps up to four: "ABCD0123" shows "0123". An id of four
  // characters or fewer leaves the text empty.
  if (n > 4) Fit_format(t, sizeof t, "%s", id + 4);
  Set_text(t);
}
void Get_file_in_use() {
  Mmi_set_kind(R(), MMI_INTEGER);
  int f = Field_file();
  Mmi_set_whole(R(), 0);
  // The result starts at 0 and one matching node is enough to raise it to 1. With no valid file
  // the loop does not run.
  for (int n = 1; f && n <= DEV_NODES; ++n)
    if (Db_getval(octl_generic_file_idx, BPINDEX, n) == f) Mmi_set_whole(R(), 1);
}
void Get_value_of_one() { Mmi_set_whole(R(), 1); }
void Get_measures_or_settings() { Set_phrase(view_vq2_rw == 1 ? FPH_Settings : FPH_Measures); }
void Get_Generic_name() {
  // The line's position is the case number within the selected circuit, so just positions 1 to 4
  // have a node to name.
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
  Mmi_set_kind(R(), MMI_INTEGER);
  // The slot counts from 0 and the database element from 1. A line without a watched alarm has
  // slot -1 and shows level 0.
  int i = Gn_alarm_slot_of_selection();
  Mmi_set_whole(R(), i >= 0 ? Db_getval(almg_generic_vq2, Context_node(), i + 1) : 0);
  // This build shows the level on the short enable list (0 "Disabled", 1 "Log Only", 2 "Enabled",
  // 3 "<Delete>"): the levels that raise an alarm (2 to 4) all read "Enabled" there, rather than
  // "<Delete>" or nothing for the two above it.
  if (global_v_fld && global_v_fld->phrase == LIS_ALARM_LINE_ENABLE && Mmi_whole(R()) > 2)
    Mmi_set_whole(R(), 2);
}
void Get_gn_alrm_action() {
  Mmi_set_kind(R(), MMI_INTEGER);
  int i = Gn_alarm_slot_of_selection();
  int level = i >= 0 ? Db_getval(almg_generic_vq2, Context_node(), i + 1) : 0;
  Mmi_set_whole(R(), i >= 0 ? Db_getval(almg_gn_action, Context_node(), i + 1) : 0);
  if (level != 2 && level != 3 && level != 4 && global_v_fld) global_v_fld->N = 0;
}
void Get_alarm_hide() {
  int pos = List_position(true);
  int a = pos ? Db_getval(octl_generic_param_list, pos) : 0;
  bool watched = false;
  // Stops at the first match. An empty list line gives a = 0 and is not searched, since it would
  // otherwise match an unused place in the alarm list.
  for (int i = 1; a && i <= 150 && !watched; ++i) watched = Db_getval(octl_generic_alarm_list, Context_node(), i) == a;
  Set_text(watched ? Get_phrase(FPH_X) : " ");
}
void Get_device_hide() {
  int pos = global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0;
  Set_text(pos >= 1 && Db_getval(octl_generic_devlist_show, pos) ? Get_phrase(FPH_X) : " ");
}
void Get_read_write_val() { Mmi_set_integer(R(), read_write); }

// ---- Service lists (initialise, upload, copy) ----------------------------------------------------
int Service_position() { return global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0; }
// Field o 0 is the heading, whose mark comes from list_dim1. On the other lines the position
// itself serves as the node number.
void Check_mark(int pnum) {
  int o = global_v_fld ? global_v_fld->o : 0;
  int pos = Service_position();
  bool on = o == 0 ? Db_getval(list_dim1) != 0 : pos >= 1 && pos <= DEV_NODES && Db_getval(pnum, BPINDEX, pos) != 0;
  Set_text(on ? Get_phrase(FPH_X) : " ");
}
// A copy-list row's mark is kept beside its node: row r at element r + 1, where the list's marking
// puts and the copy itself take it.
void Get_generic_copy_check() {
  const int o = global_v_fld ? global_v_fld->o : 0;
  const int row = Service_position();
  // Row 1 reads element 2 and row 599 element 600, which is why the row has to stay below 600.
  const bool on = o == 0 ? Db_getval(list_dim1) != 0 : row >= 1 && row < 600 && Db_getval(list_enable, row + 1) != 0;
  Set_text(on ? Get_phrase(FPH_X) : " ");
}
void Get_generic_init_check() { Check_mark(octl_init_list); }
void Get_generic_upload_check() { Check_mark(octl_upload_list); }
void Transfer_time(int time_parm, int status_parm) {
  int node = Db_getval(list_mmi_bp, Service_position() + 1);
  if (!Node_ok(node)) return Set_text("");  // a line past the list
  uint32_t t = uint32_t(Db_getval(time_parm, BPINDEX, node));
  if (t == 0) return Set_phrase(FPH_Unknown);
  if (!Db_getval(status_parm, BPINDEX, node)) return Set_phrase(FPH_Fail);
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
void Get_pagedown_indicator() { Page_text(FPH_Quoted_PG_DN_for_more); }
void Get_pagedown_indicator2() { Page_text(FPH_Quoted_PG_DN); }
// Shows the indicator on the last page of several. On the other pages, and on a single page, the
// field's width is set to 0 and its text emptied.
void Pageup(unsigned phrase) {
  if (total_pages > 1 && page_num == total_pages) return Page_text(phrase);
  if (global_v_fld) global_v_fld->w = 0;
  Set_text("");
}
void Get_pageup_indicator() { Pageup(Screen_code() == GN_SCREEN_ALARM_LOG ? FPH_Quoted_PG_UP_for_prev : FPH_Quoted_PG_UP_for_previous); }
void Get_pageup_indicator2() { Pageup(FPH_Quoted_PG_UP); }

// ---- One fact of the pack or drive node of the context -------------------------------------------
void Description_or_name(int node, int pnum) {
  // The description is tried first. If it is empty, the node is looked up again through pnum and
  // its name is used, so pnum must be the parameter that led to this node.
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
  if (!Node_ok(node)) return Set_phrase(FPH_Error_1373);
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 6) return Description_or_name(node, rfgn_pack);
  // Field o is the item number itself, except that item 0 is replaced by 14 when the node has an
  // overview value set. The pack list grid follows the same rule.
  int item = o == 0 && Db_getval(octl_status_overview_val, BPINDEX, node, 1) ? 14 : o;
  Get_device_item_text(R().text, node, item, 0);
}
void Get_drive_info() {
  int node = Db_getval(rfgn_drive, DIMLIST, cur_dim);
  if (!Node_ok(node)) return Set_phrase(FPH_Error_1373);
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 81) return Description_or_name(node, rfgn_drive);
  Get_device_item_text(R().text, node, o, 0);
}

// ---- One case controller as a line ----------------------------------------------------------------
void Get_evap() {
  unsigned code = Screen_code();
  int pnum = rfgn_addr, a = cur_dim[DK_SG], b = cur_dim[DK_CT], c = 1;
  if (code == GN_SCREEN_PACK_DETAIL) pnum = rfgn_pack, b = c = 1;
  else if (code == GN_SCREEN_DRIVE_DETAIL) pnum = rfgn_drive, b = cur_dim[DK_RFDRV], c = 1;
  int node = Db_getval(pnum, a, b, c);
  // Starts with the circuit's first case. When bit 0 of the file's second category entry is clear,
  // the address is read again for the selected case; when it is set, the first address stands for
  // the selected case as well.
  if (pnum == rfgn_addr && File_of(node) && !(Db_getval(octl_generic_category, File_of(node), 2) & 1)) {
    c = cur_dim[DK_CA];
    node = Db_getval(pnum, a, b, c);
  }
  Mmi_set_kind(R(), MMI_INTEGER);
  Mmi_set_whole(R(), Device_grid_ordinal(node));
  int file = File_of(node);
  if (!file) return Set_phrase(FPH_Not_configured);
  Bdpt bp;
  Db_get_bdpt(&bp, pnum, a, b, c);
  Bdpt_addr_text(&bp);
  char name[40] = "";
  Db_gets(name, octl_generic_device_name, file);
  Fit_format(R().text, sizeof R().text, "%s - %s", bp.text, name);
}

// ---- Pack and drive list grids ---------------------------------------------------------------------
// Right-aligned in `width` characters (a longer text is kept whole).
void Right(char* out, size_t size, const char* text, int width) { std::snprintf(out, size, "%*s", width, text); }
// A width of 0 leaves the text unpadded; any other right-aligns it so the column's numbers line
// up.
void Item_cell(Grid_rec* g, int row, int column, int node, int item, int width, int marked = 0) {
  char item_text[MMI_TEXT_SIZE] = "", cell[GRID_TEXT_SIZE] = "";
  Get_device_item_text(item_text, node, item, 0);
  if (width) Right(cell, sizeof cell, item_text, width);
  else Fit_format(cell, sizeof cell, "%s", item_text);
  Grid_set_cell(g, cell, row, column, 0, 0, 0, marked, 0);
}
// Starts grid row `row` of a node: its ids, the communication mark and the address text.
void Node_row_head(Grid_rec* g, int row, int pnum, int sg, int drive) {
  // Request_grid_row_values reads these three indices back to find the row's node. It skips a row
  // whose third index is 0, which is why 1 is stored even though a pack or drive has no case.
  Grid_set_cell_limits(g, row, 0, sg, drive, 1);
  int lost = pnum == rfgn_drive ? Is_device_comm_lost(rfgn_drive, sg, drive, 0, 0) : Is_device_comm_lost(rfgn_pack, sg, 0, 0, 0);
  Grid_set_row(g, row, 0, 1, row, lost, 0);
  Grid_set_row_flag(g, row, 0);
  Grid_set_row_value(g, row, 0);
  Bdpt bp{};
  if (pnum == rfgn_drive) Db_get_bdpt(&bp, rfgn_drive, sg, drive);
  else Db_get_bdpt(&bp, rfgn_pack, sg);
  Bdpt_addr_text(&bp);
  Grid_set_cell(g, bp.text, row, 0, 0, 0, 0, 0, 0);
}
void Get_drive_list_grid() {
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  const int sort = Db_getval(dbsy_bp_sort);
  int row = 0;
  for (int i = 0; i < g->visible; ++i) {
    int position = g->top_row + i;
    if (position > g->total) break;
    int sg = 0, drive = 0;
    // A position without an entry is passed over without using a grid row, so row can lag behind i
    // and the grid shows no gaps.
    if (!Find_drive_list_entry(position, &sg, &drive, sort)) continue;
    if (row >= GRID_MAX_ROWS) break;
    Node_row_head(g, row, rfgn_drive, sg, drive);
    int node = Db_getval(rfgn_drive, sg, drive);
    char name[40] = "";
    if (Node_ok(node)) Db_gets(name, octl_name, BPINDEX, node);
    Grid_set_cell(g, name, row, 1, 0, 0, 0, 0, 0);
    Item_cell(g, row, 2, node, 73, 6);
    Item_cell(g, row, 3, node, 72, 7);
    Item_cell(g, row, 4, node, 71, 10);
    ++row;
  }
  // Follows the loop because the requests are built from the indices stored in the rows.
  Request_grid_row_values(rfgn_drive);
  Grid_attach(g, global_v_fld);
}
void Get_pack_list_grid() {
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  const int sort = Db_getval(dbsy_bp_sort);
  int row = 0;
  for (int i = 0; i < g->visible; ++i) {
    int position = g->top_row + i;
    if (position > g->total) break;
    int sg = 0;
    if (!Find_pack_list_entry(position, &sg, sort)) continue;
    if (row >= GRID_MAX_ROWS) break;
    Node_row_head(g, row, rfgn_pack, sg, 1);
    int node = Db_getval(rfgn_pack, sg);
    char description[40] = "";
    if (Node_ok(node)) Db_gets(description, octl_description, BPINDEX, node, 1);
    Grid_set_cell(g, description, row, 1, 0, 0, 0, 0, 0);
    bool overview = Node_ok(node) && Db_getval(octl_status_overview_val, BPINDEX, node, 1);
    Item_cell(g, row, 2, node, overview ? 14 : 0, 5);
    Item_cell(g, row, 3, node, 1, 6);
    // The status is stale when the node's suction-status value is older than a minute (always
    // without a device file).
    int file = File_of(node);
    // Starts as stale, so a node without a device file is marked without a lookup. An unknown
    // suction-status parameter has stamp 0 and ends up marked as well.
    bool stale = true;
    if (file) {
      int p = Dev_pack_item_parm(file - 1, 5);
      stale = Now() > Stamp(node, p) + 60;
    }
    Item_cell(g, row, 4, node, 5, 0, stale);
    ++row;
  }
  Request_grid_row_values(rfgn_pack);
  Grid_attach(g, global_v_fld);
}

// ---- The device behind a field or the selection ---------------------------------------------------
// The name of the first assigned input of a circuit on the controller's own inputs ("" none).
void Own_input_name(char* out, int sg, int ct) {
  out[0] = '\0';
  // The order sets the preference: the case temperature input wins, then the first assigned of the
  // three digital inputs.
  if (Db_checkbp(rfct_case_temp, sg, ct, 1)) {
    Db_gets(out, anlg_name, rfct_case_temp, sg, ct, 1);
    return;
  }
  for (int p : {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi})
    if (Db_checkbp(p, sg, ct)) {
      Db_gets(out, digi_name, p, sg, ct);
      return;
    }
}
void Description_else_name(char* out, int node) {
  out[0] = '\0';
  Db_gets(out, octl_description, BPINDEX, node, 1);
  if (!out[0]) Db_gets(out, octl_name, BPINDEX, node);
}
// The open screen is tested first, then the screens passed on the way here, and the case
// controller of the context is what remains. The order matters: with several of these screens in
// the history, the first match decides which address parameter is read.
void Get_vq2_device_name() {
  char t[40] = "";
  const unsigned open = Screen_code();
  const int sg = cur_dim[DK_SG];
  if (open == SCN_01_1201 || open == SCN_01_1211) {
    int e = (global_v_fld ? global_v_fld->o : 0) + Get_page_index() * flds_per_page;
    // A circuit of type 0 is named after the controller's own input, so a missing node is no error
    // for it.
    if (open == SCN_01_1201 && Db_getval(rfct_type, sg, e) == 0) {
      Own_input_name(t, sg, e);
      return Set_text(t);
    }
    int node = open == SCN_01_1201 ? Db_getval(rfgn_addr, sg, e, 1) : Db_getval(rfgn_drive, sg, e);
    if (!Node_ok(node)) return Set_phrase(FPH_Error_1373);
    Description_else_name(t, node);
    return Set_text(t);
  }
  auto node_at = [](int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); };
  if (Get_screen_in_history(GN_SCREEN_HVAC_GROUPS) || Get_screen_in_history(SCN_02_1070) ||
      Get_screen_in_history(GN_SCREEN_METER_GENERIC) || Get_screen_in_history(GN_SCREEN_VERIS_DETAIL)) {
    bool hvac = Get_screen_in_history(GN_SCREEN_HVAC_GROUPS) || Get_screen_in_history(SCN_02_1070);
    int node = node_at(hvac ? hvgn_addr : emgn_addr);
    if (!Node_ok(node)) return Set_phrase(FPH_Error_1373);
    Bdpt_device_name(t, 16, node);
    return Set_text(t);
  }
  if (Get_screen_in_history(SCN_01_0287) || Get_screen_in_history(GN_SCREEN_PACK_CONFIG)) {
    int node = node_at(rfgn_pack);
    if (!Node_ok(node)) return Set_phrase(FPH_Error_1373);
    Db_gets(t, octl_description, BPINDEX, node, 1);
    return Set_text(t);
  }
  if (Get_screen_in_history(SCN_01_0284) || Get_screen_in_history(GN_SCREEN_DRIVE_CONFIG)) {
    int node = node_at(rfgn_drive);
    if (!Node_ok(node)) return Set_phrase(FPH_Error_1373);
    Db_gets(t, octl_name, BPINDEX, node);
    return Set_text(t);
  }
  int node = node_at(rfgn_addr);
  if (!Node_ok(node)) {
    // The same split as on the list screen: without a node, a circuit of a type other than 0 shows
    // the error, while type 0 falls back to its own inputs.
    if (Db_getval(rfct_type, sg, cur_dim[DK_CT]) != 0) return Set_phrase(FPH_Error_1373);
    Own_input_name(t, sg, cur_dim[DK_CT]);
    return Set_text(t);
  }
  if (!File_of(node)) return Set_phrase(FPH_Error_1373);
  Bdpt_device_name(t, 16, node);
  if (!t[0]) Db_gets(t, octl_name, BPINDEX, node);
  Set_text(t);
}

// ---- More list-line getters -------------------------------------------------------------------------
void Get_generic_value_name() { Get_generic_text(); }
// Characters 1 to 4 of the device id of the file (its maker's code; the version getter shows 5 to 8).
void Get_generic_id() {
  int f = Field_file();
  if (!f) return Set_text(" ");
  char id[16] = "";
  Db_gets(id, octl_generic_device_id, f);
  char t[5] = "";
  std::snprintf(t, sizeof t, "%.4s", id);
  Set_text(t);
}
void Get_generic_device() {
  const unsigned open = Screen_code();
  int kind = open == GN_SCREEN_HVAC_DEVICE        ? 1
             : open == SCN_01_1200         ? 2
             : open == SCN_01_1201       ? 3
             : open == GN_SCREEN_METER_GENERIC    ? 4
             : open == SCN_01_1211         ? 5
                                                  : 0;
  int position = global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0;
  char t[MMI_TEXT_SIZE] = "";
  // The call fills the text and returns the number that belongs to it; the number is stored after
  // the text so that the register ends up as an integer.
  int value = Find_generic_device_in_list(t, kind, position);
  Set_text(t);
  Mmi_set_integer(R(), value);
}
// The level and action of the alarm the alarm-log detail shows: from the alarm's own parameters,
// or from its configuration slot when it has none.
void Alarm_detail_value(bool action) {
  Mmi_set_kind(R(), MMI_INTEGER);
  // The detail index counts from 0 and the log's elements from 1. An entry without a definition
  // leaves just the integer kind set.
  int i = Db_getval(alog_alarm_detail);
  const Alarm_def_rec* d = Alarm_def_of(Db_getval(alog_lookup, i + 1));
  if (!d) return;
  int a1 = Db_getval(alog_arg1, i + 1), a2 = Db_getval(alog_arg2, i + 1), a3 = Db_getval(alog_arg3, i + 1);
  if (action && d->action_pnum) {
    Mmi_set_whole(R(), Alarm_parm_get(d->action_pnum, a1, a2, a3));
    return;
  }
  int32_t enable = Alarm_parm_get(d->level_pnum, a1, a2, a3);
  if (!action && d->status_pnum) {
    // The level is in the low 16 bits: 0x00020003 gives 3.
    Mmi_set_whole(R(), enable & 0xFFFF);
    return;
  }
  // Here enable is not a level but a configuration slot counted from 0, so slot 4 is read from
  // element 5.
  Mmi_set_whole(R(), Db_getval(action ? acfg_action : acfg_enable, enable + 1));
}
void Get_alrm_details_setup() { Alarm_detail_value(false); }
void Get_alrm_details_action() { Alarm_detail_value(true); }

// ---- A generic node's own inputs ------------------------------------------------------------------
constexpr int SCREEN_NO_SI = 802, SCREEN_NO_OI = 803, SCREEN_NO_EVAP_EXT = 1207, SCREEN_NO_PACK_EXT = 1208,
              SCREEN_NO_DRIVE_EXT = 1213;
int Open_number() { return current_screen.screen ? current_screen.screen->number : 0; }
// The address text of input n (1..16) of generic node `node`: boards 10 and 11, eight points each.
void Node_input_addr(char* out, size_t size, int node, int n) {
  Bdpt gn{};
  Bdpt_decode(&gn, 16, node);
  Bdpt bp{};
  // Input 11 becomes board 11, point 3; input 8 is still board 10, point 8.
  Bdpt_from_addr(&bp, 21, gn.addr, n > 8 ? 11 : 10, n > 8 ? n - 8 : n);
  Bdpt_addr_text(&bp);
  std::snprintf(out, size, "%s", bp.text);
}
// The plain read comes first to set up the field, then the text and number are replaced. The open
// screen's number decides where the assigned parameter is looked up, and an unassigned input gets
// a phrase instead of an address.
void Get_generic_bdpt() {
  Get_mmi_fld();
  const Variable_field* f = global_v_fld;
  if (!f) return;
  const int n = Field_position(f);
  const int node = cur_dim[DK_OCTL];
  if (!Node_ok(node)) return;
  char addr[24] = "";
  Node_input_addr(addr, sizeof addr, node, n);
  int p = 0, k = 0;
  const bool meter = Get_screen_in_history(GN_SCREEN_METER_GENERIC);
  switch (Open_number()) {
    case SCREEN_NO_SI:
      if (n < 1 || n > 16) return;
      p = Db_getval(octl_generic_si_bdpt_alloc, node, n);
      // On the meter screens the result is the parameter's place in the list, not its number, so
      // the list is searched for it. k stays 0 when it is not there.
      if (meter)
        for (int i = 0; i < 500 && !k && p; ++i)
          if (Db_getval(octl_generic_param_list, i + 1) == p) k = i + 1;
      break;
    case SCREEN_NO_OI:
      if (n < 1 || n > 16) return;
      p = Db_getval(octl_generic_oi_bdpt_alloc, node, n);
      break;
    case SCREEN_NO_EVAP_EXT: {
      bool multi = Eval_cond_code(VIF_Is_multi_evap_controller) != 0;
      p = Db_getval(octl_status_overview_val, BPINDEX, node, multi ? f->o : 1);
      break;
    }
    case SCREEN_NO_PACK_EXT:
    case SCREEN_NO_DRIVE_EXT: p = Db_getval(octl_status_overview_val, BPINDEX, node, 1); break;
    default: p = 0;
  }
  const int slot = cur_dim[DK_DFILE] - 1;
  const bool overview = f->p == octl_status_overview_val;
  if (p == 0 || slot < 0 || slot >= DEV_SLOTS) {
    Set_phrase(overview ? FPH_Default : FPH_Not_configured);
  } else if (overview) {
    Set_text(Dev_parm_text(slot, p - 1));
  } else {
    // Fills 20 columns: 6 for the address, a blank and up to 13 of the parameter's name.
    std::snprintf(R().text, sizeof R().text, "%-6.6s %.13s", addr, Dev_parm_text(slot, p - 1));
  }
  Mmi_set_integer(R(), meter ? k : p);
}
void Get_monitor_generic_bdpt() {
  Get_mmi_fld();
  const Variable_field* f = global_v_fld;
  if (!f) return;
  const int n = Field_position(f);
  if (n < 1 || n > 4) return;
  const bool si = n == 1;
  Bdpt bp{};
  Bdpt_decode(&bp, si ? 2 : 0, Db_getval(list_mmi_bp, n + 1));
  // SI points are numbered from 17 and the second board adds 8: SI point 19 on board 11 gives slot
  // 11, as does OI point 3 on that board.
  int slot = (si ? bp.point - 16 : bp.point) + (bp.module == 11 ? 8 : 0);
  Bdpt gn{};
  Bdpt_from_index(&gn, 16, bp.addr);
  // Index 255 means that no node has this address; it becomes 0 so that Node_ok turns it down.
  int node = gn.bpidx == 255 ? 0 : gn.bpidx;
  int file = Node_ok(node) ? File_of(node) : 0;
  int p = Node_ok(node) && slot >= 1 && slot <= 16
              ? Db_getval(si ? octl_monitor_si_bdpt_alloc : octl_monitor_oi_bdpt_alloc, BPINDEX, node, slot)
              : 0;
  if (p == 0 || !file) {
    Set_phrase(FPH_Not_configured);
  } else {
    Bdpt in{};
    Bdpt_from_addr(&in, 21, bp.addr, bp.module, bp.point);
    Bdpt_addr_text(&in);
    std::snprintf(R().text, sizeof R().text, "%-6.6s %.13s", in.text, Dev_parm_text(file - 1, p - 1));
  }
  Mmi_set_integer(R(), p);
}
// The point index of input o of the node on the SI (802) or OI (803) screen; 0 none.
int Node_input_point(int o, bool* si) {
  *si = Open_number() == SCREEN_NO_SI;
  int node = cur_dim[DK_OCTL];
  if (!Node_ok(node) || o < 1 || o > 16) return 0;
  return Db_getval(*si ? octl_generic_si_bdpt : octl_generic_oi_bdpt, node, o);
}
void Get_gn_bp_fld() {
  Mmi_set_kind(R(), MMI_INTEGER);
  int number = Open_number();
  if (number != SCREEN_NO_SI && number != SCREEN_NO_OI) return;
  bool si = false;
  int idx = Node_input_point(global_v_fld ? global_v_fld->o : 0, &si);
  Mmi_set_whole(R(), idx ? Db_getval(si ? dbsy_anlg_si_bdpt_num : dbsy_digi_oi_bdpt_num, BPINDEX, idx) : 0);
}
void Get_gn_bp_type() {
  Mmi_set_kind(R(), MMI_INTEGER);
  int number = Open_number();
  if (number != SCREEN_NO_SI && number != SCREEN_NO_OI) return;
  bool si = false;
  int idx = Node_input_point(global_v_fld ? Field_position(global_v_fld) : 0, &si);
  if (!idx) return;
  if (!si) {
    Mmi_set_whole(R(), Db_getval(digi_value_type, BPINDEX, idx));
    return;
  }
  // Turns the analog value type into the position of the matching entry in the type list; a type
  // without an entry shows as 0. Digital types are used as they are.
  switch (Db_getval(anlg_value_type, BPINDEX, idx)) {
    case 1: Mmi_set_whole(R(), 1); break;
    case 6: Mmi_set_whole(R(), 2); break;
    case 25: Mmi_set_whole(R(), 3); break;
    case 29: Mmi_set_whole(R(), 4); break;
    case 43: Mmi_set_whole(R(), 5); break;
    case 49: Mmi_set_whole(R(), 6); break;
    case 23: Mmi_set_whole(R(), 7); break;
    default: Mmi_set_whole(R(), 0);
  }
}
// The point of list position p of the combined point lists: the SI points of list_mmi_bp first,
// then the OI points of list_bpindex. 0 past both lists.
int Fid_point(bool* si) {
  int p = global_v_fld ? Field_position(global_v_fld) : 0;
  int n = Db_getval(list_mmi_bp, 1), m = Db_getval(list_bpindex, 1);
  *si = true;
  // With 3 SI and 2 OI points, position 3 reads element 4 of the first list, position 4 reads
  // element 2 of the second, and position 6 gives 0.
  if (p < 1 || p > n + m) return 0;
  if (p > n) {
    *si = false;
    return Db_getval(list_bpindex, p - n + 1);
  }
  return Db_getval(list_mmi_bp, p + 1);
}
void Get_bp_name_fid() {
  bool si = true;
  int idx = Fid_point(&si);
  char t[40] = "";
  if (idx) Db_gets(t, si ? anlg_name : digi_name, BPINDEX, idx);
  Set_text(t);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_bp_pt_fid() {
  Mmi_set_kind(R(), MMI_INTEGER);
  bool si = true;
  int idx = Fid_point(&si);
  R().min = 0;
  Mmi_set_whole(R(), idx ? Db_getval(si ? dbsy_anlg_si_bdpt_num : dbsy_digi_oi_bdpt_num, BPINDEX, idx) : 0);
}
void Get_bp_type_fid() {
  bool si = true;
  int idx = Fid_point(&si);
  if (!idx) return Set_text("");
  Bdpt bp{};
  Bdpt_decode_num(&bp, si ? 2 : 0, uint32_t(Db_getval(si ? dbsy_anlg_si_bdpt_num : dbsy_digi_oi_bdpt_num, BPINDEX, idx)));
  // Kinds above 16 have no abbreviation in the list and show as empty.
  Set_text(bp.kind <= 16 ? Get_list_phrase(LIS_NODE_KIND_ABRV, bp.kind) : "");
  Mmi_set_kind(R(), MMI_TEXT);
}
// The name of the node in the context when some object uses it as its networked controller.
void Get_generic_device_name() {
  const int node = cur_dim[DK_OCTL];
  char t[40] = "";
  if (Node_ok(node)) {
    Bdpt bp{};
    // Reads one object's address into the shared bp and compares its node. The searches stop at
    // the first match, so afterwards bp still describes the object that was found.
    auto match = [&](int pnum, int a, int b, int c, int dims) {
      int rc = dims == 1 ? Db_get_bdpt(&bp, pnum, a) : dims == 2 ? Db_get_bdpt(&bp, pnum, a, b) : Db_get_bdpt(&bp, pnum, a, b, c);
      return rc == AOK && bp.bpidx == node;
    };
    bool found = false;
    for (int sg = 1; sg <= 12 && !found; ++sg) found = match(rfgn_pack, sg, 0, 0, 1);
    for (int sg = 1; sg <= 12 && !found; ++sg)
      for (int d = 1; d <= 3 && !found; ++d) found = match(rfgn_drive, sg, d, 0, 2);
    for (int ah = 1; ah <= 25 && !found; ++ah) found = match(hvgn_addr, ah, 0, 0, 1);
    for (int em = 1; em <= 80 && !found; ++em) found = match(emgn_addr, em, 0, 0, 1);
    // The case addresses come last because they are by far the longest search, up to 12 * 99 * 4 =
    // 4752 reads.
    for (int sg = 1; sg <= 12 && !found; ++sg)
      for (int ct = 1; ct <= 99 && !found; ++ct)
        for (int ca = 1; ca <= 4 && !found; ++ca) found = match(rfgn_addr, sg, ct, ca, 3);
    if (found && bp.addr) Db_gets(t, octl_name, BPINDEX, node);
  }
  Set_text(t);
}

// ---- Generic schedules -----------------------------------------------------------------------------
int Always_paged_position() { return global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0; }
void Get_generic_sched_check() {
  const int g = cur_dim[DK_GSP];
  // The schedule's usage decides which node parameter holds the link. A usage without one has
  // nothing to mark, not even in the heading.
  const int pnum = Gsp_node_link_parm(Db_getval(gsp_usage, g));
  if (!pnum) return Set_text(" ");
  if (global_v_fld && global_v_fld->o == 0) return Set_text(Db_getval(list_dim1) ? Get_phrase(FPH_X) : " ");
  int position = Always_paged_position();
  int node = position >= 1 && position < 600 ? Db_getval(list_mmi_bp, position + 1) : 0;
  // A node is checked when its link holds this schedule's number, so the mark reflects the stored
  // link and not a list of marks.
  Set_text(Node_ok(node) && Db_getval(pnum, BPINDEX, node) == g ? Get_phrase(FPH_X) : " ");
}
void Get_GSP_name() {
  int position = Always_paged_position();
  char t[40] = "";
  if (position >= 1) Db_gets(t, gsp_name, position);
  if (t[0]) return Set_text(t);
  // A schedule without a name is shown by its number, such as position 3 giving the schedule
  // phrase and 3.
  std::snprintf(R().text, sizeof R().text, "%s %d", Get_phrase(FPH_Schedule), position);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_GSP_Timestamp() {
  const Variable_field* f = global_v_fld;
  // For a field with any other parameter the register is left as it was.
  if (!f || (f->p != gsp_shtdn_on_time && f->p != gsp_shtdn_off_time)) return;
  char t[40] = "";
  Db_gets(t, f->p, DIMLIST, cur_dim);
  if (t[0]) Set_text(t);
  else Set_phrase(FPH_Not_Sent);
}
void Get_GSP_status() {
  int position = Always_paged_position();
  if (position < 1 || !Db_getval(gsp_confirmed, position)) return Set_phrase(FPH_Disabled);
  int usage = Db_getval(gsp_usage, position);
  // For these two usages the line shows the start time in place of the active state.
  if (usage == 4 || usage == 5) {
    char t[40] = "";
    Db_gets(t, gsp_def_starttime, position);
    if (t[0]) return Set_text(t);
    return Set_phrase(FPH_Not_Sent);
  }
  Set_text(Get_list_phrase(LIS_FALSE_TRUE_DISABLED, Db_getval(gsp_active, position, 1)));
}

// A getter above can be reached from outside this namespace just through its row here, so the
// number and the function have to stay paired.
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
    MMI_ROW(6386, Get_drive_list_grid),      MMI_ROW(6387, Get_pack_list_grid),
    MMI_ROW(6401, Get_vq2_device_name),      MMI_ROW(6368, Get_generic_value_name),
    MMI_ROW(6377, Get_generic_id),           MMI_ROW(6378, Get_generic_device),
    MMI_ROW(6463, Get_alrm_details_setup),   MMI_ROW(6461, Get_alrm_details_action),
    MMI_ROW(6456, Get_generic_bdpt),         MMI_ROW(6478, Get_monitor_generic_bdpt),
    MMI_ROW(6457, Get_gn_bp_fld),            MMI_ROW(6458, Get_gn_bp_type),
    MMI_ROW(6504, Get_bp_name_fid),          MMI_ROW(6505, Get_bp_pt_fid),
    MMI_ROW(6506, Get_bp_type_fid),          MMI_ROW(6462, Get_generic_device_name),
    MMI_ROW(6403, Get_generic_sched_check),  MMI_ROW(6406, Get_GSP_name),
    MMI_ROW(6519, Get_GSP_Timestamp),        MMI_ROW(6438, Get_GSP_status),
};
}  // namespace

// ---- Shared by the grids of this file and the list grids of the other device screens ------------
unsigned Grid_address_parm() {
  // Screens that are neither pack nor drive fall through to the case controllers' parameter, so
  // the result is not proof that such a controller is on show.
  unsigned code = Screen_code_of(current_screen.screen);
  if (code == GN_SCREEN_PACK_CONFIG || code == GN_SCREEN_PACK_DETAIL) return rfgn_pack;
  if (code == GN_SCREEN_DRIVE_CONFIG || code == GN_SCREEN_DRIVE_DETAIL) return rfgn_drive;
  return rfgn_addr;
}

int Selected_device_file() {
  unsigned pnum = Grid_address_parm();
  // The Veris screen would otherwise get the case controllers' parameter from the fallback above
  // and look up the wrong node.
  if (pnum == rfgn_addr && Screen_code_of(current_screen.screen) == GN_SCREEN_VERIS_DETAIL) pnum = emgn_addr;
  return File_of(Db_getval(int(pnum), DIMLIST, cur_dim));
}

void Request_grid_row_values(int addr_parm) {
  // The turn is taken before the grid is looked up, so a call without a grid uses it up too.
  if (!Paced(row_request_counter)) return;
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  bool sent = false;
  for (int i = 0; i < g->visible && i < g->total && i < GRID_MAX_ROWS; ++i) {
    int a = g->rows[i].limits[0][0], b = g->rows[i].limits[1][0], c = g->rows[i].limits[2][0];
    int node = Db_getval(addr_parm, a, b, c);
    int file = File_of(node);
    // Index 0 marks a row without an object. Rows without a valid node or description are passed
    // over, since there is nothing to ask for.
    if (!Node_ok(node) || !file || c == 0) continue;
    int slot = file - 1;
    Read_request r{};
    if (addr_parm == rfgn_pack) {
      for (int item : {0, 1, 5}) Append_stale_param(r, node, Dev_pack_item_parm(slot, item));
      Append_stale_param(r, node, Dev_drive_status_parm(slot));
    } else {
      Append_key_values(r, node, slot, addr_parm, c);
    }
    // The send stands on the left of the || on purpose: with sent first, the short circuit would
    // stop the requests after the first node.
    sent = Send_read_request(r, node) || sent;
  }
  if (sent) Show_reading_message();
}

// The alarm slot 0..149 of the node's watched alarm on the field's line, -1 none.
int Gn_alarm_slot_of_selection() {
  const Variable_field* f = global_v_fld;
  if (!f) return -1;
  int pos = f->o + Get_page_index() * flds_per_page;
  // Bounds the position before the list is read, by the list's own count and by 500.
  if (pos < 1 || pos > Db_getval(octl_generic_num_param_list) || pos > 500) return -1;
  int a = Db_getval(octl_generic_param_list, pos);
  int node = cur_dim[DK_OCTL];
  // A node out of range ends the loop before its first read. The result counts from 0, so callers
  // add 1 to reach the database element and must test for -1 first.
  for (int i = 0; i < 150 && node >= 1 && node <= DEV_NODES; ++i)
    if (Db_getval(octl_generic_alarm_list, node, i + 1) == a) return i;
  return -1;
}

// Counts, from 0, the nodes up to this one whose file has bit 0 or 1 set in its first category
// entry. If nodes 2, 5 and 7 qualify, node 5 gives 1. With none up to that node, or for node 0,
// the result is -1.
int Device_grid_ordinal(int node) {
  int n = -1;
  for (int m = 1; m <= node && m <= DEV_NODES; ++m) {
    int f = File_of(m);
    if (f && (Db_getval(octl_generic_category, f, 1) & 3)) ++n;
  }
  return n;
}

const Mmi_code_rows Gef_gn_rows = {rows, sizeof rows / sizeof rows[0]};
