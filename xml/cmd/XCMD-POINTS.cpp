// I/O point actions: read_inputs, read_relays, read_sensors, read_var_outs (the configured points of
// one kind), read_input, read_relay, read_sensor, read_var_out (current values of named points),
// set_offset (a sensor's calibration offset) and read_alarm_relays.
#include <cstdio>
#include <cstring>

#include "Database/STDCNVRT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
constexpr int Point_rows = 255, Alarm_relays = 10;
// Both values mark a list row that holds no point; read_inputs skips them.
constexpr int32_t Empty_entry = 0, Free_entry = 65500;

// One row per point kind: the action ids of its list and value actions, its element name and its
// configured-point list.
struct Point_kind_row {
  int kind;
  int list_action, value_action;
  const char* element;
  int numbers;
};
// Digital kinds are 0 and 1, analog ones 2 and 3; the code below relies on that split by testing
// kind <= 1.
constexpr Point_kind_row kinds[4] = {
    {0, 157, 156, "input", dbsy_digi_oi_bdpt_num},
    {1, 159, 158, "relay", dbsy_digi_ro_bdpt_num},
    {2, 161, 160, "sensor", dbsy_anlg_si_bdpt_num},
    {3, 164, 163, "var_output", dbsy_anlg_vo_bdpt_num},
};
// List and value actions share a row: 160 and 161 both lead to sensor. Null for an action that is
// in no row, which the callers answer with 0.
const Point_kind_row* kind_of_action(int action) {
  for (const Point_kind_row& k : kinds)
    if (k.list_action == action || k.value_action == action) return &k;
  return nullptr;
}

// The unit code and value-type row of an analog point's current value.
int analog_units(int point, int* row) { return Pnum_units_code(row, anlg_current_value, BPINDEX, point); }
}  // namespace

int read_inputs(Xml_node* root, Xml_slots*, int action) {
  const Point_kind_row* k = kind_of_action(action);
  if (!k) return 0;
  const bool digital = k->kind <= 1;
  const int legacy_io = Db_getval(ecio_legacy_iotype);
  int count = 0;
  for (int p = 1; p <= Point_rows; p++) {
    const int32_t number = Db_getval(k->numbers, BPINDEX, p);
    // Db_last_status belongs to the read just above and must be tested before another database
    // call replaces it.
    if (Db_last_status != AOK || number == Empty_entry || number == Free_entry) continue;
    Bdpt bp;
    Bdpt_decode_num(&bp, k->kind, uint32_t(number));
    Bdpt_addr_text(&bp);
    char name[Xml_text_max] = "", units[Xml_text_max];
    Db_gets(name, digital ? digi_name : anlg_name, BPINDEX, p);
    int row = 0;
    Xr_list(units, LIS_UNITS, digital ? 0 : analog_units(p, &row));
    Xml_node* el = Xr_add_empty(root, k->element);
    if (!el || !Xml_add_children(el, 8, "host", 0, Xr_own_unit(), "legacy", 0, legacy_io == 1 && bp.ekind < 4 ? 1 : 0,
                                 "name", 2, Xr_utf8(name), "addr", 2, bp.text, "node", 0, int(bp.addr), "mod", 0,
                                 int(bp.module), "point", 0, int(bp.point), "units", 2, units))
      return 0;
    count++;
  }
  // Sent last because only rows that became elements count.
  return Xml_add_children(root, 1, "total_count", 0, count) != nullptr;
}

namespace {
// Answers one point element of a value action; false when an attribute cannot be set.
bool point_value(Xml_node* el, Xml_slots* slots, int kind, bool num_only, bool valid_only) {
  static const uint16_t own[] = {3, Kw::node, Kw::mod, Kw::point};
  const bool read = Xr_read_attrs(el, slots, own);
  Bdpt bp;
  // All three address parts must be given. A missing part or a failed read is turned into an
  // invalid point, so it ends in the same error 2 as an address without a point.
  if (read && Xml_slot_set(slots, Kw::node) && Xml_slot_set(slots, Kw::mod) && Xml_slot_set(slots, Kw::point))
    Xr_request_point(&bp, slots, kind);
  else
    Bdpt_invalid(&bp);
  if (bp.bpidx == 0) {
    Xml_set_text(el, "");
    return Xml_set_element_error(el, 2) != 0;
  }
  const int p = bp.bpidx;
  char name[Xml_text_max] = "", text[Xml_text_max], parval[Xml_text_max], unit_text[Xml_text_max];
  int code = 0;
  if (kind <= 1) {
    Db_gets(name, digi_name, BPINDEX, p);
    const int v = Db_getval(digi_current_value, BPINDEX, p);
    // num_only sends the stored number; otherwise any nonzero value reads as list item 1.
    if (num_only) std::snprintf(text, sizeof text, "%d", v);
    else Xr_list(text, LIS_OFF_ON, v != 0);
    std::snprintf(parval, sizeof parval, "%s", text);
  } else {
    Db_gets(name, anlg_name, BPINDEX, p);
    int row = 0;
    code = analog_units(p, &row);
    Xr_list(unit_text, LIS_UNITS, code);
    if (kind == 2) {
      char offset[32];
      std::snprintf(offset, sizeof offset, "%.2f", double(Db_getfval(anlg_calibration, BPINDEX, p)));
      if (!Xml_set_attrs(el, 1, "offset", 2, offset)) return false;
    }
    const float v = Db_getfval(anlg_current_value, BPINDEX, p);
    // This type is shown at ten times the stored number and without unit conversion: 45.2 becomes
    // 452.
    if (row == DT_F2PPM) {
      std::snprintf(parval, sizeof parval, "%3.0f", double(v) * 10);
      std::snprintf(text, sizeof text, "%3.0f %.150s", double(v) * 10, unit_text);
    } else if (valid_only && row == DT_F2DEGF && (v <= -50.0f || v >= 248.0f)) {
      std::snprintf(text, sizeof text, "NaN");
      parval[0] = '\0';
    } else {
      uint32_t raw;
      std::memcpy(&raw, &v, sizeof raw);
      const double c = Convert_by_value_type(raw, row, Xml_unit_system);
      std::snprintf(parval, sizeof parval, "%3.1f", c);
      std::snprintf(text, sizeof text, "%3.1f %.150s", c, unit_text);
    }
  }
  if (valid_only) {
    // Runs after the formatting so that it replaces any text, NaN included, when the status is
    // other than 1; parval is emptied so that no number remains beside the asterisk.
    char status[HIST_CELL_SIZE];
    if (Format_online_status(status, kind, p) != 1) {
      std::snprintf(text, sizeof text, "*");
      parval[0] = '\0';
    }
  }
  return Xml_set_attrs(el, 3, "parval", 2, parval, "units", 2, Get_xml_unit_name(code), "units_index", 0, code) &&
         Xml_set_text_copy(el, text) && Xml_set_attrs(el, 1, "name", 2, Xr_utf8(name));
}
}  // namespace

int read_input(Xml_node* root, Xml_slots* slots, int action) {
  const Point_kind_row* k = kind_of_action(action);
  if (!k) return 0;
  const int count = Xml_count_same_name(root, k->element);
  if (count == 0) return 0;
  // Both flags are taken before the loop because point_value reads each element's attributes into
  // the same slots.
  const bool num_only = Xml_slot_long(slots, Kw::num_only) != 0;
  const bool valid_only = Xml_slot_long(slots, Kw::valid_only) != 0;
  Xml_node* el = Xml_path(root, k->element, -1, "");
  // Steps from the first matching element through its siblings, count times at most, so the
  // elements of this name must stand next to each other.
  for (int n = 0; n < count && el; n++, el = el->next)
    if (!point_value(el, slots, k->kind, num_only, valid_only)) return fail(7);
  return 1;
}

int set_offset(Xml_node* root, Xml_slots* slots) {
  // The user check comes before anything else: when it fails, no attribute is read and nothing is
  // stored.
  if (!Xml_request_user(root, slots, XML_USER_RECORDED, XML_ROW_WRITER)) return 0;
  static const uint16_t own[] = {5, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::value};
  if (!Xr_read_attrs(root, slots, own)) return 0;
  // own[0] is the key count, so this loop covers exactly the five keys; any one missing ends the
  // action before a lookup.
  for (int i = 1; i <= own[0]; i++)
    if (!Xml_slot_set(slots, own[i])) return 0;
  Bdpt bp;
  Xr_request_point(&bp, slots, 2);
  if (Xml_slot_long(slots, Kw::nodetype) != 2 || bp.bpidx == 0) return Xml_set_attrs(root, 1, "error", 2, "23") != 0;
  const int p = bp.bpidx;
  char name[Xml_text_max] = "";
  Db_gets(name, anlg_name, BPINDEX, p);
  int row = 0;
  const int code = Pnum_units_code(&row, anlg_current_value, BPINDEX, p);
  // Read before Gl_putfval overwrites it; the audit line needs the old value.
  const float old_offset = Db_getfval(anlg_calibration, BPINDEX, p);
  double requested = 0;
  if (!Xval_parse_float(Xml_slot_text(slots, Kw::value), &requested)) return 0;
  // The offset arrives in the unit the reply shows the sensor in (code) and is stored in the base
  // unit. It is a difference: only the scale is converted, never an origin.
  double base = requested;
  // With code 4 an offset of 2 is stored as 3.6, with no 32 added; with code 2 an offset of 1 is
  // stored as 14.5. Under codes not listed here the number is stored unchanged.
  if (code == 4) base = requested * 9.0 / 5.0;
  else if (code == 25) base = Lux_to_fc(float(requested));
  else if (code == 2) base = requested * 14.5;
  // An offset the sensor cannot take is refused as a value: nothing is stored.
  if (Gl_putfval(base, anlg_calibration, BPINDEX, p) != AOK) return fail(11);
  // The audit line in the controller's own display language.
  char offset[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[4 * Xml_text_max];
  std::snprintf(offset, sizeof offset, "%s", Get_phrase(FPH_Offset));
  std::snprintf(from, sizeof from, "%s", Get_phrase(FPH_From));
  std::snprintf(to, sizeof to, "%s", Get_phrase(FPH_To));
  const char* unit = Get_xml_unit_name(code);
  std::snprintf(line, sizeof line, "%s %s %5.1f%s %s %5.1f%s", offset, from, double(old_offset), unit, to, requested, unit);
  // Reached only after the store succeeded, so a refused offset leaves no audit line. The session
  // word is split into the part above the low byte and the low byte itself: 0x0305 passes 3 and 5.
  Xml_audit_write(line, name, Xml_session_word >> 8, Xml_session_word & 0xff);
  return Xml_set_attrs(root, 1, "error", 2, "0") != 0;
}

int read_alarm_relays(Xml_node* root, Xml_slots*) {
  int count = 0;
  // A first pass counts, because count is sent as the first child; a relay entry of 0 is skipped
  // in both passes.
  for (int r = 1; r <= Alarm_relays; r++)
    if (Db_getval(glob_alarm_relay, r) != 0) count++;
  if (!Xml_add_children(root, 1, "count", 0, count)) return 0;
  for (int r = 1; r <= Alarm_relays && count; r++) {
    // relay serves twice: decoded as kind 1 it gives the address, and as a board point index it
    // gives the current value.
    const int relay = Db_getval(glob_alarm_relay, r);
    if (relay == 0) continue;
    char name[Xml_text_max] = "";
    Db_gets(name, acfg_action_use, r);
    Bdpt bp;
    Bdpt_decode(&bp, 1, relay);
    Bdpt_addr_text(&bp);
    Xml_node* a = Xr_add_empty(root, "alarm_relay");
    if (!a || !Xml_add_children(a, 3, "host", 0, int(Db_getval(acfg_rly_740_addr, r)), "name", 2, Xr_utf8(name), "number",
                                0, r))
      return 0;
    Xml_node* out = Xr_add_empty(a, "relay_output");
    if (!out || !Xml_add_children(out, 6, "addr", 2, bp.text, "nodetype", 0, 1, "node", 0, int(bp.addr), "mod", 0,
                                  int(bp.module), "point", 0, int(bp.point), "value", 0,
                                  int(Db_getval(digi_current_value, BPINDEX, relay))))
      return 0;
    const int input = Db_getval(glob_oab_enable_oi, r);
    // The enable input is optional: it must be both needed and configured. The alarm relay and its
    // output are already in the reply at this point, so continue only leaves out enable_input.
    if (!Db_getval(glob_oab_enable_oi_needed, r) || input == 0) continue;
    Bdpt in;
    Bdpt_decode(&in, 0, input);
    Bdpt_addr_text(&in);
    Xml_node* e = Xr_add_empty(a, "enable_input");
    if (!e || !Xml_add_children(e, 6, "addr", 2, in.text, "nodetype", 0, 0, "node", 0, int(in.addr), "mod", 0,
                                int(in.module), "point", 0, int(in.point), "value", 0,
                                int(Db_getval(digi_current_value, BPINDEX, input))))
      return 0;
  }
  return 1;
}
