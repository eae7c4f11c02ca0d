// Values of generic networked device parameters in XML replies: the long and short value texts,
// the unit code and unit text in the request's unit system, and the parsing, checking, storing and
// sending of a value a request writes. The parameter's type letter, unit class, dynamic list and
// raw limits come from the device slot of the node's description; the node's last known raw values
// are octl_generic_value (node 1..162, parameter 1..300).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
bool slot_ok(int slot) { return slot >= 0 && slot < DEV_SLOTS; }
bool row_ok(int row) { return row >= 0 && row < DEV_PARMS; }

char type_letter(int slot, int row) { return char(dev_slots[slot].vq2type[row]); }
bool is_integer_letter(char t) { return t && std::strchr("CDILSW", t) != nullptr; }
bool is_temperature(int slot, int row) {
  uint8_t u = dev_slots[slot].unit[row];
  return u == 3 || u == 4;
}
// 1-based number of the parameter's dynamic list, 0 none.
int dyn_list(int slot, int row) { return dev_slots[slot].dyn_list[row]; }

// The raw value of a source: 0 the node's current value, 1 minimum, 2 maximum, 3 default.
int32_t source_value(int node, int slot, int row, int source) {
  switch (source) {
    case 1: return dev_slots[slot].min[row];
    case 2: return dev_slots[slot].max[row];
    case 3: return Dev_parm_default(slot, row);
    default: return Gn_value(node - 1, row);
  }
}
// Raw values are compared with the slot's raw limits (both in the parameter's stored scale).
bool outside_limits(int32_t raw, int slot, int row) {
  return raw < dev_slots[slot].min[row] || raw > dev_slots[slot].max[row];
}

// The item text of a listed value, or "erx" and false when the value is not in the list.
bool list_value_text(char* out, int slot, int row, int32_t value) {
  int list = dyn_list(slot, row) - 1;
  int item = Dev_group_index(slot, list, value);
  if (item == DEV_LIST_NOT_FOUND) {
    std::snprintf(out, Xml_text_max, "erx");
    return false;
  }
  std::snprintf(out, Xml_text_max, "%s", Dev_list_text(slot, list, item));
  Xml_text_to_utf8(out);
  return true;
}
}  // namespace

int Dev_group_index(int slot, int list, int32_t value) {
  if (!slot_ok(slot) || list < 0 || list >= DEV_LISTS) return DEV_LIST_NOT_FOUND;
  const Dev_list& l = dev_slots[slot].dev.list[list];
  int n = l.count > DEV_LIST_ITEMS ? DEV_LIST_ITEMS : l.count;
  for (int i = 0; i < n; ++i)
    if (uint8_t(l.value[i] & 0xFF) == uint8_t(value & 0xFF)) return i;
  return DEV_LIST_NOT_FOUND;
}

int Dev_parm_units_code(int slot, int row) {
  if (!slot_ok(slot) || !row_ok(row) || type_letter(slot, row) == 'B') return 0;
  int u = dev_slots[slot].unit[row];
  int sys = Xml_unit_system;
  switch (u) {
    case 1: case 2: return sys == 0 ? 1 : sys == 1 ? 2 : Db_getval(syst_mmiunits_pres);
    // Temperature differences of a device are shown with the temperature units.
    case 3: case 4: case 15: case 16: return sys == 0 ? 3 : sys == 1 ? 4 : Db_getval(syst_mmiunits_temp);
    case 20: case 25: return sys == 0 ? 20 : sys == 1 ? 25 : Db_getval(syst_mmiunits_lite);
    default: return u;
  }
}

void Dev_parm_units_text(char* out, int slot, int row) {
  out[0] = '\0';
  if (!slot_ok(slot) || !row_ok(row) || type_letter(slot, row) == 'B') return;
  Xml_list_text(LIS_UNITS, Dev_parm_units_code(slot, row), out, Xml_text_max);
}

bool Dev_parm_value_text(char* out, int node, int slot, int row, int source, int* status, bool numeric,
                         bool range) {
  if (!slot_ok(slot) || !row_ok(row) || node < 0 || node > DEV_NODES || (node == 0 && source == 0)) {
    std::snprintf(out, Xml_text_max, "Err");
    return false;
  }
  int st = 1;
  int32_t raw = source_value(node, slot, row, source);
  if (source == 0) st = Request_point_value_now(Gn_node_number(node - 1), row + 1, node);
  if (status) *status = st;
  char t = type_letter(slot, row);
  if (t == 'B' || is_integer_letter(t)) {
    if (t == 'B' && source == 0) raw = raw != 0;
    if (numeric && (t == 'B' || dyn_list(slot, row))) {
      std::snprintf(out, Xml_text_max, "%d", int(raw));
      return true;
    }
    if (dyn_list(slot, row)) return list_value_text(out, slot, row, raw);
    if (t == 'B') {
      Xml_list_text(LIS_OFF_ON, raw != 0, out, Xml_text_max);
      return true;
    }
    if (range && source == 0 && is_temperature(slot, row) && outside_limits(raw, slot, row)) {
      Xml_phrase_text(FPH_NaN, out, Xml_text_max);
      return false;
    }
    char text[64];
    int width = 8;
    Dev_format_value(raw, slot, row, Xml_unit_system, text, &width);
    std::snprintf(out, Xml_text_max, "%s", text);
    return true;
  }
  if (t == 'F') {
    bool nan = range && source == 0 && is_temperature(slot, row) && outside_limits(raw, slot, row);
    char text[64];
    int width = 8;
    Dev_format_value(raw, slot, row, Xml_unit_system, text, &width);
    if (nan || width < 0) Xml_phrase_text(FPH_NaN, out, Xml_text_max);
    else std::snprintf(out, Xml_text_max, "%s", text);
    return true;
  }
  std::snprintf(out, Xml_text_max, "Data Type Error");
  return true;
}

bool Dev_parm_value_short(char* out, int node, int slot, int row, int source, bool range) {
  out[0] = '\0';
  if (!slot_ok(slot) || !row_ok(row) || node < 0 || node > DEV_NODES || (node == 0 && source == 0)) return false;
  int32_t raw = source_value(node, slot, row, source);
  char t = type_letter(slot, row);
  if (t == 'B') {
    if (source == 0) raw = raw != 0;
    std::snprintf(out, Xml_text_max, "%d", int(raw));
  } else if (is_integer_letter(t) && dyn_list(slot, row)) {
    std::snprintf(out, Xml_text_max, "%d", int(raw));
  } else if (is_integer_letter(t) || t == 'F') {
    if (range && source == 0 && is_temperature(slot, row) && outside_limits(raw, slot, row)) return true;
    double d = Dev_format_value(raw, slot, row, Xml_unit_system, nullptr, nullptr);
    std::snprintf(out, Xml_text_max, "%3.1f", d);
  }
  return true;
}

bool Dev_parm_parse(char* out, int node, int slot, int row, const char* text) {
  auto refuse = [&] {
    std::snprintf(out, Xml_text_max, "Data Access Err");
    return false;
  };
  if (!slot_ok(slot) || !row_ok(row) || node <= 0 || node > DEV_NODES) return refuse();
  char t = type_letter(slot, row);
  // The text must be a whole number of the value's kind; anything else is refused.
  int32_t raw;
  double real;
  if (t == 'B' || is_integer_letter(t)) {
    if (!Xval_parse_int(text, &raw)) return refuse();
    if (t != 'B' && !dyn_list(slot, row)) raw = Dev_display_int_to_raw(raw, slot, row, Xml_unit_system);
  } else if (t == 'F') {
    if (!Xval_parse_float(text, &real)) return refuse();
    raw = Dev_display_to_raw(real, slot, row, Xml_unit_system);
  } else {
    return refuse();
  }
  if (raw == DEV_INVALID || raw < dev_slots[slot].min[row] || raw > dev_slots[slot].max[row]) return refuse();
  // The node's value element is reached directly: the database's point selection addresses only
  // a node's first value.
  Gn_set_value(node - 1, row, raw);
  Gn_write_param_default(node - 1, row, slot, raw);
  return Dev_parm_value_text(out, node, slot, row, 0, nullptr, false, false);
}
