// Special lists of the networked nodes: the nodes the network scan found and their state (All Nodes,
// Config Status), the download and upload selections, the duplicate addresses, the controllers
// found on the IP network (Snmp, Snmp Details), the empty list of other nodes, and the alarm level
// and action of a loss of communication per node (Alarms > I/O Comm). The node texts come from the
// node-list formatter of the history module.
#include <cstdio>
#include <algorithm>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Entries_max = 255;
constexpr int Kind_controllers = 16, Kind_subnet = 20, Kind_other_range = 21;
constexpr int Subnets = 99, Sub_addresses = 9, Addresses = 199, Points_per_kind = 99;
constexpr int Skipped_columns = 10;

// The node entries of a list, in the layout the node-list formatter reads: bytes 8..11 the number,
// the sub-address, the point and the kind.
struct Node_entries {
  uint8_t bytes[Entries_max * NODE_LIST_ENTRY_SIZE] = {};
  int count = 0;
};

void Append_node_entry(Node_entries* e, int number, int sub, int third, int kind) {
  if (e->count >= Entries_max) return;
  uint8_t* p = e->bytes + size_t(e->count) * NODE_LIST_ENTRY_SIZE;
  std::memset(p, 0, NODE_LIST_ENTRY_SIZE);
  p[8] = uint8_t(number);
  p[9] = uint8_t(sub);
  p[10] = uint8_t(third);
  p[11] = uint8_t(kind);
  ++e->count;
}

// A scan flag: the row of a point kind (1-based kind + 1) or of a subnet's sub-addresses.
bool scanned(int kind, int number) {
  const int32_t v = Db_getval(dbsy_point_count, 1, kind + 1, number);
  return Db_last_status == AOK && v != 0;
}
bool scanned_sub(int sub, int subnet) {
  const int32_t v = Db_getval(dbsy_point_count_mod, 1, sub, subnet);
  return Db_last_status == AOK && v != 0;
}

// A module position counts as installed on a board when the board reported points on it (the second
// plane of the module counts), as the panel's board screens count it.
bool installed_module(int module, int board) {
  const int32_t v = Db_getval(dbsy_point_count_mod, 2, module, board);
  return Db_last_status == AOK && v != 0;
}

// Mode 2 (and the config status): the modules of each subnet, the nodes of the other address range
// and every point of each kind the scan found; modes 1 and 3 the networked controllers only.
void Build_node_entries(Node_entries* e, int mode) {
  e->count = 0;
  if (mode == 2) {
    for (int s = 1; s <= Subnets; ++s) {
      if (!scanned(Kind_subnet, s)) continue;
      for (int b = 1; b <= Sub_addresses; ++b)
        if (scanned_sub(b, s)) Append_node_entry(e, s, b, 0, Kind_subnet);
    }
    for (int a = 1; a <= Addresses; ++a)
      if (scanned(Kind_other_range, a)) Append_node_entry(e, a, 10, 0, Kind_other_range);
  }
  for (int k = mode == 2 ? 0 : Kind_controllers; k <= Kind_controllers; ++k) {
    const int last = k == Kind_controllers ? Addresses : Points_per_kind;
    for (int p = 1; p <= last; ++p)
      if (scanned(k, p)) Append_node_entry(e, p, 0, 0, k);
  }
}

void add_line(Line_record* lines, int* i, const Menu_table* table, const char* label, const char* value, uint16_t put,
              uint16_t pnum, uint16_t bnum, uint16_t over, uint8_t refresh, uint8_t indent, int32_t* ctx) {
  Add_menu_line(lines, (*i)++, table, label, value, "", put, IT_NONE, 0, 0, 0, pnum, bnum, over, 0, refresh, 0, 0.0, 0,
                0, indent, ctx, 0, Auth_schedules);
}

// The node text of entry j (or the head for j -1), without the type column in the selection lists.
const char* node_text(char* out, const Node_entries& e, int j, bool selection) {
  out[0] = '\0';
  Format_node_list_line(out, e.bytes, e.count, 1, 0, 71, j < 0 ? 0 : 1, j < 0 ? 0 : j, 0);
  if (!selection) return out;
  return std::strlen(out) > size_t(Skipped_columns) ? out + Skipped_columns : "";
}

// Modes 3 (upload), 1 (download) and 2 (all nodes).
int Build_node_transfer_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int mode) {
  Scr_putval(mode, syst_init_stat_display);
  Node_entries e;
  Build_node_entries(&e, mode);
  const bool selection = mode != 2;
  const int list = mode == 3 ? octl_upload_list : octl_init_list;
  int i = 0;
  if (selection) {
    add_line(lines, &i, table,
             Get_phrase(mode == 3 ? FPH_Press_to_upload_from_selection : FPH_Press_to_download_to_selection), "",
             mode == 3 ? EF_Line_upload_selection : EF_Line_init_selection, 0, 0, 0, 1, 0, ctx);
    const uint16_t fill = mode == 3 ? EF_Line_fill_upload_list : EF_Line_fill_init_list;
    add_line(lines, &i, table, Get_phrase(FPH_Press_to_select_all), "", fill, 0, 0, 0, 1, 2, ctx);
    add_line(lines, &i, table, Get_phrase(FPH_Press_to_deselect_all), "", fill, 0, 0, 1, 1, 2, ctx);
    add_line(lines, &i, table, " ", "", EF_NONE, 0, 0, 0, 0, 0, ctx);
  }
  if (e.count == 0) return i;
  char text[HIST_LINE_SIZE];
  add_line(lines, &i, table, node_text(text, e, -1, selection), selection ? Get_phrase(FPH_Select) : "", EF_NONE, 0, 0,
           0, 0, 0, ctx);
  for (int j = 0; j < e.count && i < Scr_lines_written_max; ++j) {
    const char* label = node_text(text, e, j, selection);
    if (!selection) {
      add_line(lines, &i, table, label, "", EF_NONE, dbsy_node_status, 0, uint16_t(j), 1, 0, ctx);
      continue;
    }
    const int32_t held = Db_getval(list, BPINDEX, j + 1);
    const bool chosen = Db_last_status == AOK && held != 0;
    const uint16_t toggle = mode == 3 ? EF_Line_toggle_upload_entry : EF_Line_toggle_init_entry;
    add_line(lines, &i, table, label, Get_phrase(chosen ? FPH_Selected : FPH_Not_selected_2495), toggle,
             dbsy_node_status, e.bytes[size_t(j) * NODE_LIST_ENTRY_SIZE + 8], uint16_t(j), 1, 0, ctx);
  }
  return i;
}

// The controllers the IP rescan found, while the I/O network is idle.
int found_controllers() {
  if (Db_getval(syst_io_network_status) != 255) return 0;
  const int32_t n = Db_getval(smgt_rscn_tot_nodes);
  if (Db_last_status != AOK || n <= 0) return 0;
  return n > RESCAN_FOUND_MAX ? RESCAN_FOUND_MAX : n;
}

struct Found {
  int address;
  char ip[24];
  bool selected;
  bool confirmed;
};
Found found_controller(int i) {
  Found f{};
  f.address = Db_getval(smgt_tqc_lon_address, i + 1) & 0xFF;
  f.selected = Db_getval(smgt_tqc_select_node, i + 1) != 0;
  const uint32_t ip = uint32_t(Db_getval(smgt_tqc_detected_ip, i + 1, 1));
  f.confirmed = Db_getval(smgt_tqc_detected_ip, i + 1, 2) != 0;
  if (ip == 0) {
    Copy_text(f.ip, Get_phrase(FPH_Not_found), sizeof f.ip - 1);
  } else {
    Format_ip_addr(&ip, f.ip);
    if (f.selected && !f.confirmed) std::strncat(f.ip, " (?)", sizeof f.ip - std::strlen(f.ip) - 1);
  }
  return f;
}
const char* selected_text(bool selected) { return Get_phrase(selected ? FPH_Selected : FPH_Not_selected_2495); }
}  // namespace

int Build_upload_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return Build_node_transfer_list(t, ctx, lines, 3);
}
int Build_download_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return Build_node_transfer_list(t, ctx, lines, 1);
}
int Build_all_nodes_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return Build_node_transfer_list(t, ctx, lines, 2);
}

// Type 527: the all-nodes entries with their communication state.
int Build_config_status_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  Scr_putval(0, syst_init_stat_display);
  Node_entries e;
  Build_node_entries(&e, 2);
  if (e.count == 0) return 0;
  int i = 0;
  char text[HIST_LINE_SIZE];
  add_line(lines, &i, table, node_text(text, e, -1, false), "", EF_NONE, 0, 0, 0, 0, 0, ctx);
  for (int j = 0; j < e.count && i < Scr_lines_written_max; ++j)
    add_line(lines, &i, table, node_text(text, e, j, false), "", EF_NONE, dbsy_node_status, 0, uint16_t(j), 1, 0, ctx);
  return i;
}

// Type 531: the nodes that share an address with another node.
int Build_duplicate_nodes_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  static Node_list_entry found[NODE_LIST_MAX];
  int count = 0;
  Find_shared_address_nodes(found, &count);
  if (count == 0) return 0;
  int i = 0;
  char head[80];
  std::snprintf(head, sizeof head, "%-5.5s %-8.8s %-5.5s%-12.12s %-7.7s", Get_phrase(FPH_Type), Get_phrase(FPH_Subnet),
                Get_phrase(FPH_Node), Get_phrase(FPH_Last_Message), Get_phrase(FPH_Active));
  add_line(lines, &i, table, head, "", EF_NONE, 0, 0, 0, 0, 0, ctx);
  for (int j = 0; j < count && i < Scr_lines_written_max; ++j) {
    const Node_list_entry& n = found[j];
    Dup_node_entry d{};
    d.subnet = n.kind;
    d.address = n.addr;
    d.type = char(n.board_type);
    d.flag = n.flag;
    std::memcpy(d.name, n.name, sizeof d.name - 1);
    char text[64];
    Format_duplicate_node_line(text, d);
    add_line(lines, &i, table, text, "", EF_NONE, 0, 0, uint16_t(j), 0, 0, ctx);
  }
  return i;
}

// Type 535: other nodes are not listed.
int Build_other_nodes_scan_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int) { return 0; }

// Type 621: the controllers the IP rescan found, with the selection commands.
int Build_snmp_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int n = found_controllers();
  if (n == 0) return 0;
  int i = 0;
  add_line(lines, &i, table, Get_phrase(FPH_Make_a_selection), "", EF_NONE, 0, 0, 0, 1, 0, ctx);
  add_line(lines, &i, table, Get_phrase(FPH_Press_to_select_all), "", EF_Line_select_all_controllers, 0, 0, 0, 1, 2, ctx);
  add_line(lines, &i, table, Get_phrase(FPH_Press_to_deselect_all), "", EF_Line_select_all_controllers, 0, 0, 1, 1, 2, ctx);
  add_line(lines, &i, table, Get_phrase(FPH_Sort_address), "", EF_Line_sort_controllers, 0, 0, 0, 1, 0, ctx);
  add_line(lines, &i, table, " ", "", EF_NONE, 0, 0, 0, 0, 0, ctx);
  char text[80];
  std::snprintf(text, sizeof text, "%-4.4s     %-16.16s          %-10.10s", Get_phrase(FPH_Addr),
                Get_phrase(FPH_IP_Address), Get_phrase(FPH_Select));
  add_line(lines, &i, table, text, "", EF_NONE, 0, 0, 0, 0, 0, ctx);
  for (int k = 0; k < n && i < Scr_lines_max; ++k) {
    const Found f = found_controller(k);
    std::snprintf(text, sizeof text, "%3d      %-16.16s          %-10.10s", f.address, f.ip, selected_text(f.selected));
    add_line(lines, &i, table, text, " ", EF_Line_toggle_controller, 0, 0, uint16_t(k), 1, 0, ctx);
  }
  return i;
}

// Type 622: the found controllers with whether their details are shown; a confirmed selected
// controller opens its details.
int Build_snmp_details_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int n = found_controllers();
  if (n == 0) return 0;
  int i = 0;
  char text[80];
  std::snprintf(text, sizeof text, "%-4.4s    %-12.12s    %-10.10s    %-13.13s", Get_phrase(FPH_Addr),
                Get_phrase(FPH_IP_Address), Get_phrase(FPH_Select), Get_phrase(FPH_P3277));
  add_line(lines, &i, table, text, "", EF_NONE, 0, 0, 0, 0, 0, ctx);
  for (int k = 0; k < n && i < Scr_lines_max; ++k) {
    Scr_putval(k, list_cfgidx, k + 1);
    const Found f = found_controller(k);
    std::snprintf(text, sizeof text, "%3d     %-12.12s    %-10.10s       %-5.5s", f.address, f.ip,
                  selected_text(f.selected), Get_phrase(f.selected ? FPH_Yes : FPH_No));
    const uint16_t pnum = f.selected && f.confirmed ? uint16_t(smgt_tqc_lon_address) : 0;
    add_line(lines, &i, table, text, " ", EF_NONE, pnum, 0, 0, 0, 0, ctx);
  }
  return i;
}

// ---- Controllers and I/O boards of the scan ---------------------------------------------------------
namespace {
constexpr int Subnet_scanned = 18;   // subnet of the controllers the scan lists
constexpr int Boards = 99, Modules = 9, Unread = 0xFF;
constexpr int Id_chars = 13;         // characters of a description identifier compared

// Raw bytes of an element (zero-filled beyond what the element holds).
void raw(uint8_t* buf, int size, int pnum, int index) {
  std::memset(buf, 0, size_t(size));
  Db_geta(buf, pnum, index);
}
}  // namespace

// Type 532: the scanned controllers by address, each with the installed description it matches.
int Build_controller_scan_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int32_t nodes = Db_getval(ndb_no_nodes, 1);
  if (Db_last_status != AOK || nodes < 0) nodes = 0;
  if (nodes > NODE_LIST_MAX) nodes = NODE_LIST_MAX;
  int order[NODE_LIST_MAX];
  int n = 0;
  for (int k = 1; k <= nodes; ++k)
    if (Db_getval(ndb_subnet, k) == Subnet_scanned) order[n++] = k;
  if (n == 0) return 0;
  // Smallest address first, equal addresses in table order.
  for (int a = 1; a < n; ++a)
    for (int b = a; b > 0 && Db_getval(ndb_addr, order[b]) < Db_getval(ndb_addr, order[b - 1]); --b)
      std::swap(order[b], order[b - 1]);
  int i = 0;
  char text[96];
  std::snprintf(text, sizeof text, "%-4.4s %-8.8s  %-16.16s  %s", Get_phrase(FPH_Addr), Get_phrase(FPH_Device),
                Get_phrase(FPH_Model), Get_phrase(FPH_SW_Version));
  add_line(lines, &i, table, text, " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  const int devices = std::min<int>(std::max<int>(Db_getval(octl_generic_devlist_num), 0), 1000);
  for (int j = 0; j < n && i < Scr_lines_written_max; ++j) {
    const int k = order[j];
    const int addr = Db_getval(ndb_addr, k);
    uint8_t id[17], ver[17];
    raw(id, 16, ndb_generic_model_id, k);
    raw(ver, 16, ndb_generic_model_version, k);
    char model[9] = "", version[9] = "", key[40];
    std::snprintf(model, sizeof model, "%.8s", reinterpret_cast<const char*>(id));
    std::snprintf(version, sizeof version, "%.4s", reinterpret_cast<const char*>(ver));
    std::snprintf(key, sizeof key, "%s_%s", model, version);
    // A node with a point record must also agree with its slot's description file.
    const int slot = Node_device_slot(addr);
    char slot_file[DB_MAX_ELEM_SIZE + 1] = "";
    if (slot >= 0) Db_gets(slot_file, octl_generic_filename, slot + 1);
    const char* device = Get_phrase(FPH_Uncfg);
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    for (int e = 1; e <= devices; ++e) {
      char devid[DB_MAX_ELEM_SIZE + 1] = "";
      Db_gets(devid, octl_generic_devlist_id, e);
      if (std::strncmp(devid, key, Id_chars) != 0) continue;
      if (slot >= 0) {
        char file[DB_MAX_ELEM_SIZE + 1] = "";
        Db_gets(file, octl_generic_devlist_filename, e);
        if (std::strcmp(file, slot_file) != 0) continue;
      }
      Db_gets(name, octl_generic_devlist_name, e);
      device = name;
      break;
    }
    char shown[8];
    std::snprintf(shown, sizeof shown, "%.2s.%.2s", version, std::strlen(version) > 2 ? version + 2 : "");
    std::snprintf(text, sizeof text, "%3d  %-8.8s  %-16.16s  %s", addr, model, device, shown);
    add_line(lines, &i, table, text, " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  }
  return i;
}

// Type 534: the I/O boards the scan found or the node table knows, with the state of each module.
int Build_io_board_scan_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = 0;
  char text[96];
  for (int b = 1; b <= Boards && i < Scr_lines_written_max; ++b) {
    const int32_t idx = Db_getval(ndb_node_to_idx, b);
    if (!scanned(Kind_subnet, b) && (Db_last_status != AOK || idx == 255)) continue;
    if (i == 0) {
      std::snprintf(text, sizeof text, "%-4.4s %-11.11s  1  2  3  4  5  6  7  8  9", Get_phrase(FPH_Addr),
                    Get_phrase(FPH_Cfg_Ins));
      add_line(lines, &i, table, text, " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
    }
    uint8_t rec[12];
    raw(rec, sizeof rec, dbsy_vq2_status, b);
    int installed = 0;
    for (int m = 1; m <= Modules; ++m)
      if (installed_module(m, b)) ++installed;
    const int configured = rec[10];
    const int columns = std::min(std::max(installed, configured), Modules);
    int len = std::snprintf(text, sizeof text, "%3d  %3d/%-3d     ", b, installed, configured);
    const unsigned bits = unsigned(rec[0]) | unsigned(rec[1]) << 8;
    for (int c = 0; c < columns && len < int(sizeof text) - 4; ++c)
      len += std::snprintf(text + len, sizeof text - size_t(len), " %s",
                           rec[11] == Unread ? "**" : Get_phrase((bits >> c) & 1 ? FPH_OK : FPH_P1370));
    add_line(lines, &i, table, text, " ", EF_NONE, dbsy_vq2_status, uint16_t(b), 0, 0, 0, ctx);
  }
  return i;
}

// The text of option list code for value v; the number itself where the list has no text for it.
void list_text(char* out, size_t size, unsigned code, int v) {
  if (Get_list_phrase_id(code, v) != 0) std::snprintf(out, size, "%s", Get_list_phrase(code, v));
  else std::snprintf(out, size, "%d", v);
}

// Type 533: the communication board of the context's ADRS entry (its module counts, state, state
// command and error) and one line per module position from the board line formatter.
int Build_io_module_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int b = ctx ? int(ctx[DK_ADRS]) : 0;
  if (b < 1 || b > Boards) return 0;
  uint8_t rec[12];
  raw(rec, sizeof rec, dbsy_vq2_status, b);
  int installed = 0;
  for (int m = 1; m <= Modules; ++m)
    if (installed_module(m, b)) ++installed;
  const int configured = rec[10];
  int i = 0;
  char text[120], counts[40], state[64], command[64], error[64];
  std::snprintf(text, sizeof text, "%-4.4s %-7.7s %-13.13s %-16.16s %s", Get_phrase(FPH_Addr), Get_phrase(FPH_Cfg_Ins),
                Get_phrase(FPH_State), Get_phrase(FPH_State_Command), Get_phrase(FPH_Error_1373));
  add_line(lines, &i, table, text, " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  std::snprintf(counts, sizeof counts, "%3d   %d   %d ", b, installed, configured);
  list_text(state, sizeof state, LIS_L4610, rec[6]);
  list_text(command, sizeof command, LIS_L4611, rec[7]);
  list_text(error, sizeof error, LIS_L4612, rec[8]);
  std::snprintf(text, sizeof text, "%-12.12s %-13.13s %-16.16s %s", counts, state, command, error);
  add_line(lines, &i, table, text, " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  add_line(lines, &i, table, " ", " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  add_line(lines, &i, table, Get_phrase(FPH_I_O_Modules), " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  std::snprintf(text, sizeof text, "# %-4.4s  %-7.7s  %-3.3s  %-6.6s  +12V  +5v  %s", Get_phrase(FPH_Type),
                Get_phrase(FPH_Cfg_Ins), Get_phrase(FPH_P1371), Get_phrase(FPH_Supply_Air), Get_phrase(FPH_P3573));
  add_line(lines, &i, table, text, " ", EF_NONE, 0, 0, 0, 0, 0, ctx);
  const int modules = std::max(installed, configured);
  for (int m = 1; m <= modules && i < Scr_lines_max; ++m) {
    char line[HIST_LINE_SIZE] = "";
    Format_io_board_line(line, b, m, modules, 1);
    add_line(lines, &i, table, line, " ", EF_NONE, 0, 0, uint16_t(m), 0, 0, ctx);
  }
  return i;
}

// Type 612: the suction optimization of the context's rack and suction group: the period shown, the
// controlling case, the suction adjustment and each entry of the group's circuit list (filled by the
// table's build hook) with its share of the period.
int Build_optimization_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (!ctx) return 0;
  const int rk = int(ctx[DK_RK]), sg = int(ctx[DK_SG]);
  auto value_of = [](int32_t v) { return Db_last_status == AOK ? v : 0; };
  const int rack_type = value_of(Db_getval(refr_type_of_rack, rk));
  if (rack_type == 0 && value_of(Db_getval(rfsg_float_on_type, sg)) == 0) return 0;
  if (rack_type == 2 && value_of(Db_getval(rfsg_ema_use_suct_float, sg)) == 0) return 0;
  int i = 0;
  // The period is kept per circuit; without a circuit in the context the first circuit's is shown.
  const uint16_t over = ctx[DK_CT] ? 0 : 1;
  const int32_t view = value_of(Db_getval(rfct_mlc_time_length, LDIMLIST, ctx, int(over)));
  Add_menu_line(lines, i++, table, Get_phrase(FPH_View), Get_list_phrase(LIS_MLC_VIEW, view), "", EF_Line_put_value,
                IT_NONE, LIS_MLC_VIEW, 0, 4, rfct_mlc_time_length, 0, over, 1, 1, view, 0.0, 0, 255, 0, ctx, 0,
                Auth_refrigeration);
  char text[HIST_LINE_SIZE] = "";
  int status_value = 0;
  Format_gte_name_status(text, rk, sg, &status_value);
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Status), text, "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0,
                status_value, 0.0, 0, 0, 0, ctx, 0, Auth_refrigeration);
  double adjust;
  uint8_t unit_kind;
  if (rack_type != 0) {
    adjust = Db_getfval(rfsg_algo_kelvin_adj, sg);
    if (Db_last_status != AOK) adjust = 0;
    if (value_of(Db_getval(syst_mmiunits_temp)) != 3) adjust = adjust * 5 / 9;
    adjust += adjust < 0 ? -0.0005 : 0.0005;
    unit_kind = 15;
  } else {
    adjust = Db_getfval(rfsg_algo_psi_adj, sg);
    if (Db_last_status != AOK) adjust = 0;
    if (value_of(Db_getval(syst_mmiunits_pres)) != 1) adjust /= 14.5;
    unit_kind = 1;
  }
  char shown_adjust[32];
  std::snprintf(shown_adjust, sizeof shown_adjust, "%0.1f", adjust);
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Adjust_suction_by), shown_adjust, "", EF_NONE, IT_NONE, 0, 0, 7, 0,
                0, 0, 0, 0, 0, adjust, -32768, 32767, 0, ctx, unit_kind, Auth_refrigeration);
  const int entries = value_of(Db_getval(list_count));
  const int32_t mlc_circuit = value_of(Db_getval(rfct_mlc_circuit, sg)), mlc_case = value_of(Db_getval(rfct_mlc_case, sg));
  for (int p = 0; p < entries && i < Scr_lines_written_max; ++p) {
    const bool controlling = value_of(Db_getval(list_circ, p + 1)) == mlc_circuit &&
                             value_of(Db_getval(list_case, p + 1)) == mlc_case;
    char name[HIST_LINE_SIZE] = "", label[HIST_LINE_SIZE + 4], value[2 * HIST_LINE_SIZE + 4], bar[HIST_LINE_SIZE] = "";
    int name_value = 0;
    Format_circuit_or_case_name(name, rk, sg, p, &name_value);
    std::snprintf(label, sizeof label, "%s%s", controlling ? ">" : " ", name);
    Format_gte_value(value, sg, p);
    if (Format_gte_bar(bar, rk, sg, p) == 0 && bar[0]) {
      const size_t n = std::strlen(value);
      std::snprintf(value + n, sizeof value - n, "  %s", bar);
    }
    Add_menu_line(lines, i++, table, label, value, "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, uint16_t(p), 0, 0, 0, 0.0, 0, 0,
                  0, ctx, 0, Auth_refrigeration);
  }
  return i;
}

// ---- Communication alarms per node ---------------------------------------------------------------------
namespace {
constexpr int Calc_nodes = 96, Kind_outputs = 3, Kind_meters = 6;

// Where a node's level and action are kept, and the indexes of the node's element.
struct Comm_alarm {
  uint16_t level_pnum, action_pnum;
  uint16_t bnum, over;
};

void comm_alarm_head(Line_record* lines, int* i, const Menu_table* table, int32_t* ctx) {
  char head[80];
  std::snprintf(head, sizeof head, "   %-4.4s   %-7.7s %-21.21s %s", Get_phrase(FPH_Type), Get_phrase(FPH_Address),
                Get_phrase(FPH_Status), Get_phrase(FPH_Alarm));
  Add_menu_line(lines, (*i)++, table, head, " ", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0,
                Auth_schedules);
}

// The level line of a node and, from Normal up, its action line.
void comm_alarm_lines(Line_record* lines, int* i, const Menu_table* table, int32_t* ctx, const char* label,
                      const Comm_alarm& a) {
  const int32_t level = Db_call_words(a.level_pnum, {a.bnum, a.over}, [&](auto... w_) { return Db_getval(a.level_pnum, w_...); });
  Add_menu_line(lines, (*i)++, table, label, Get_list_phrase(LIS_ALARM_ACTION2_EMA, level), "", EF_Line_put_value_at, IT_NONE,
                LIS_ALARM_ACTION2_EMA, 0, 4, a.level_pnum, a.bnum, a.over, 1, 1, level, 0.0, 0, 255, 0, ctx, 0, Auth_alarms);
  if (level <= 1 || *i >= Scr_lines_max) return;
  char action_label[64], value[16];
  std::snprintf(action_label, sizeof action_label, "    %s", Get_phrase(FPH_Action));
  const int32_t action = Db_call_words(a.action_pnum, {a.bnum, a.over}, [&](auto... w_) { return Db_getval(a.action_pnum, w_...); });
  std::snprintf(value, sizeof value, "%d", int(action));
  Add_menu_line(lines, (*i)++, table, action_label, value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 6, a.action_pnum,
                a.bnum, a.over, 1, 0, action, 0.0, 1, 8, 1, ctx, 0, Auth_alarms);
}

// The entries of a node kind (their list texts) with their level and action lines from line i on.
int Build_comm_alarm_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int i, int kind, bool head) {
  Scr_putval(0, syst_init_stat_display);
  Node_entries e;
  e.count = 0;
  const int last = kind == Kind_controllers ? Addresses : Points_per_kind;
  for (int p = 1; p <= last; ++p)
    if (scanned(kind, p)) Append_node_entry(&e, p, 0, 0, kind);
  if (e.count > 0 && head) comm_alarm_head(lines, &i, table, ctx);
  char text[HIST_LINE_SIZE];
  for (int j = 0; j < e.count && i < Scr_lines_written_max; ++j)
    comm_alarm_lines(lines, &i, table, ctx, node_text(text, e, j, false),
                     {alms_io_comm_error, alms_io_comm_fail_action, uint16_t(kind + 1), e.bytes[size_t(j) * NODE_LIST_ENTRY_SIZE + 8]});
  return i;
}
}  // namespace

// Type 610: the networked controllers.
int Build_controller_comm_alarm_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return Build_comm_alarm_list(t, ctx, lines, 0, Kind_controllers, true);
}

// Type 611: the variable-output nodes, then the energy meters (with their own head only when no
// output line was written).
int Build_other_comm_alarm_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int i = Build_comm_alarm_list(t, ctx, lines, 0, Kind_outputs, true);
  return Build_comm_alarm_list(t, ctx, lines, i, Kind_meters, i == 0);
}

// Type 608: the calculation nodes in use.
int Build_calc_comm_alarm_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  Scr_putval(0, syst_init_stat_display);
  Node_entries e;
  for (int c = 1; c <= Calc_nodes; ++c) {
    const int32_t type = Db_getval(dbsy_cal_node_type, c);
    if (Db_last_status == AOK && type != 255) Append_node_entry(&e, 0, 0, c, type);
  }
  if (e.count == 0) return 0;
  int i = 0;
  comm_alarm_head(lines, &i, table, ctx);
  char text[HIST_LINE_SIZE];
  for (int j = 0; j < e.count && i < Scr_lines_written_max; ++j) {
    const uint16_t c = e.bytes[size_t(j) * NODE_LIST_ENTRY_SIZE + 10];
    comm_alarm_lines(lines, &i, table, ctx, node_text(text, e, j, false),
                     {alms_cal_comm_error, alms_cal_comm_fail_action, c, 0});
  }
  return i;
}

// Type 609: the communication modules found on each subnet.
int Build_cm_comm_alarm_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  Scr_putval(0, syst_init_stat_display);
  Node_entries e;
  for (int s = 1; s <= Subnets; ++s) {
    if (!scanned(Kind_subnet, s)) continue;
    for (int b = 1; b <= Sub_addresses; ++b)
      if (scanned_sub(b, s)) Append_node_entry(&e, s, b, 0, Kind_subnet);
  }
  if (e.count == 0) return 0;
  int i = 0;
  comm_alarm_head(lines, &i, table, ctx);
  char text[HIST_LINE_SIZE];
  for (int j = 0; j < e.count && i < Scr_lines_written_max; ++j) {
    const uint8_t* p = e.bytes + size_t(j) * NODE_LIST_ENTRY_SIZE + 8;
    comm_alarm_lines(lines, &i, table, ctx, node_text(text, e, j, false),
                     {alms_rco_comm_error, alms_rco_comm_fail_action, p[0], p[1]});
  }
  return i;
}
