// Binding an object of the store to a networked controller's device model: the controller type
// lines of circuits, HVAC units, meters, racks and drives. Each prepares the candidate list of the
// device list (the entries of its class the choice positions after the fixed kinds stand for),
// clears the node's mismatch mark, asks the device library to install the description and bind the
// node, and reports a failure.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

namespace {
constexpr int Notice_node_config = 5;
constexpr int Kind_hvac = 1, Kind_pack = 2, Kind_circuit = 3, Kind_meter = 4, Kind_drive = 5;

struct Bind_rule {
  Scr_line_fn current;  // the line's value formatter: the position the object shows now
  int kind;
  uint16_t category_bit;
  bool test_excluded;  // bit 0 of the second category word leaves an entry out
  int list_type;
  int rack_flag, hvac_flag, meter_flag;
};

// The device-list entries (0-based) that a line of the rule's class may choose, in list order (the
// list's elements are held as the first node's: the device library reads them there).
void candidate_list(const Bind_rule& r) {
  Scr_putval(r.list_type, octl_generic_list_type, BPINDEX, 1);
  const int n = get_or_0(Db_getval(octl_generic_devlist_num));
  const bool scanned_only = get_or_0(Db_getval(syst_show_scanned_list)) != 0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1;
    const int first = get_or_0(Db_getval(octl_generic_devlist_category, j, 1));
    const int second = get_or_0(Db_getval(octl_generic_devlist_category, j, 2));
    if ((first & r.category_bit) == 0 || (r.test_excluded && (second & 1))) continue;
    if (!get_or_0(Db_getval(octl_generic_devlist_show, j))) continue;
    if (scanned_only && !Get_enum_byte(j)) continue;
    Scr_putval(i, octl_generic_list_idx, BPINDEX, ++k);
  }
  Scr_putval(k, octl_generic_list_num, BPINDEX, 1);
}

void clear_mismatch(int node) {
  if (node > 0) Scr_putval(0, octl_generic_mismatch, BPINDEX, node);
}

// The outcome of the device library's binding: notice 5, and a message for a failure.
void Line_report_node_config(Line_record* line, int result) {
  Line_set_result(line, result);
  if (result == 0) {
    Line_set_notice(line, Notice_node_config, "");
    return;
  }
  const uint16_t phrase = result == 2 ? MPH_Error_Unable_to_process_file : result == 3 ? MPH_Error_Limit_of_installed_files : MPH_Unknown_error;
  Line_set_notice(line, Notice_node_config, Get_phrase_in_lang(phrase, Xml_language));
}

// Choosing the model the object already has changes nothing.
bool unchanged(const Line_record* line, const Bind_rule& r) {
  Dimlist scratch_ctx{};
  if (line->context) std::memcpy(scratch_ctx, line->context, sizeof scratch_ctx);
  Line_record scratch{};
  scratch.over = line->over;
  scratch.width = line->width;
  scratch.context = scratch_ctx;
  r.current(&scratch);
  return scratch.ival == line->ival;
}

void bind(Line_record* line, const Bind_rule& r, Dimlist& dims) {
  if (unchanged(line, r)) return;
  candidate_list(r);
  const int result =
      Config_rooftop_make(r.kind, int(line->over), line->ival, dims, r.rack_flag, r.hvac_flag, r.meter_flag);
  Line_report_node_config(line, result);
}
}  // namespace

// Circuit `over` of suction group `width`.
void Line_bind_circuit_node(Line_record* line) {
  const int group = line->width, circuit = line->over;
  clear_mismatch(get_or_0(Db_getval(rfgn_addr, group, circuit, 1)));
  Dimlist dims{};
  dims[DK_RK] = group;
  dims[DK_SG] = group;
  dims[DK_CT] = circuit;
  bind(line, {Format_node_status_line, Kind_circuit, 0x01, true, 1, 0, 0, 0}, dims);
}

void Line_bind_hvac_node(Line_record* line) {
  Dimlist dims{};
  dims[DK_AH] = line->over;
  bind(line, {Format_ahu_status_line, Kind_hvac, 0x08, true, 0, 0, 1, 0}, dims);
}

void Line_bind_meter_node(Line_record* line) {
  Dimlist dims{};
  dims[DK_EM] = line->over;
  bind(line, {Format_node_point_line, Kind_meter, 0x10, true, 1, 0, 0, 1}, dims);
}

void Line_bind_pack_node(Line_record* line) {
  const int rack = line->over;
  clear_mismatch(get_or_0(Db_getval(rfgn_pack, rack)));
  Dimlist dims{};
  dims[DK_RK] = rack;
  dims[DK_SG] = rack;
  bind(line, {Format_node_value_line, Kind_pack, 0x02, true, 1, 1, 0, 0}, dims);
}

// Drive position `over` of suction group `width`.
void Line_bind_drive_node(Line_record* line) {
  const int group = line->width, position = line->over;
  clear_mismatch(get_or_0(Db_getval(rfgn_drive, group, position)));
  Dimlist dims{};
  dims[DK_RK] = group;
  dims[DK_SG] = group;
  dims[DK_RFDRV] = position;
  bind(line, {Format_node_state_line, Kind_drive, 0x20, false, 0, 0, 0, 0}, dims);
}
