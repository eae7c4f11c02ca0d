// Cells of one object in a reply: the value of a generic networked node's parameter, read or
// written by its XML tag or by its value number (cid * 65536 + vid).
//
// A node's parameters are known through the device description installed in its slot
// (octl_generic_file_idx of the node); a node without one has no parameters.
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
// The node's index 1..162 in the list of networked controllers and its slot index 0..9 with an
// installed description; false when it has none.
bool cells_node_slot(int node, int* slot) {
  if (node < 1 || node > DEV_NODES) return false;
  int s = Gn_slot_of(node - 1) - 1;
  if (s < 0 || !dev_slots[s].installed) return false;
  *slot = s;
  return true;
}
// Communication status of the node (0 off line, 1 on line, 2 starting, 3 error).
int node_status(int node) {
  int n = Gn_node_number(node - 1);
  return n > 0 ? Db_getval(dbsy_node_status, 17, n) : 0;
}
bool is_almstat(const char* tag) {
  return std::strncmp(tag, "almstat", 7) == 0 && tag[7] >= '1' && tag[7] <= '4' && tag[8] == '\0';
}
// Row 0..299 of the parameter with this XML tag, -1 when the slot has none.
int row_of_tag(int slot, const char* tag) {
  const Device_slot& s = dev_slots[slot];
  uint16_t n = s.xmltag_count > DEV_XML ? DEV_XML : s.xmltag_count;
  int pos = -1;
  int rpn = Find_sorted_name(reinterpret_cast<const uint8_t*>(s.xml), n, tag, &pos);
  return rpn >= 1 && rpn <= DEV_PARMS ? rpn - 1 : -1;
}
int xml_pos_of_tag(int slot, const char* tag) {
  const Device_slot& s = dev_slots[slot];
  uint16_t n = s.xmltag_count > DEV_XML ? DEV_XML : s.xmltag_count;
  int pos = -1;
  Find_sorted_name(reinterpret_cast<const uint8_t*>(s.xml), n, tag, &pos);
  return pos;
}
// Row of the parameter with this value number, -1 when the slot has none.
int row_of_number(int slot, uint32_t number) {
  const Device_slot& s = dev_slots[slot];
  uint16_t n = s.num_parm > DEV_PARMS ? DEV_PARMS : s.num_parm;
  int k = Find_sorted_u32(s.key, n, number);
  return k >= 1 ? s.key_index[k - 1] : -1;
}
std::string utf8(const char* text) {
  char t[Xml_text_max];
  std::snprintf(t, sizeof t, "%s", text);
  Xml_text_to_utf8(t);
  return t;
}
std::string phrase(int n) {
  char t[Xml_text_max];
  Xml_phrase_text(n, t, sizeof t);
  return t;
}

// "value" and its unit, "*" for a node off line when only valid values are wanted.
void long_with_units(char* out, const char* value, const char* units) {
  if (std::strcmp(value, phrase(FPH_NaN).c_str()) == 0) std::snprintf(out, Xval_text_size, "%s", value);
  else std::snprintf(out, Xval_text_size, "%s%s", value, units);
}

// The read of row `row` of node `node` (slot `slot`) once the parameter is known: display and name
// on the element, then the value by source.
bool read_row(Xml_node* el, char* out, int node, int slot, int row, const char* display, int source, int num_only,
              int range) {
  int status = node_status(node);
  char units[Xml_text_max], stat[Xml_text_max];
  Dev_parm_units_text(units, slot, row);
  int code = Dev_parm_units_code(slot, row);
  const char* key = Get_xml_unit_name(code);
  Xml_list_text(LIS_COMM_STATUS, status, stat, sizeof stat);
  if (!Xml_set_attrs(el, 4, "display", 2, utf8(display).c_str(), "name", 2, utf8(Dev_parm_text(slot, row)).c_str(),
                     "stat", 2, stat, "statcode", 0, status + 1))
    return false;
  bool offline_star = range && status != 1;
  char text[Xml_text_max], parval[Xml_text_max];
  if (source == 4) {
    static const char* const names[4] = {"value", "min", "max", "def"};
    int asked = 1;
    for (int src = 0; src < 4; ++src) {
      int st = 1;
      Dev_parm_value_text(text, node, slot, row, src, &st, num_only != 0, src == 0 && range);
      if (src == 0) asked = st;
      Dev_parm_value_short(parval, node, slot, row, src, src == 0 && range);
      char cell[Xval_text_size];
      long_with_units(cell, text, units);
      if (src == 0 && offline_star) {
        std::snprintf(cell, sizeof cell, "*");
        parval[0] = '\0';
      }
      Xml_node* c = Xml_add_children(el, 1, names[src], 2, cell);
      if (!c || !Xml_set_attrs(c, 3, "parval", 2, parval, "units", 2, key, "units_index", 0, code)) return false;
    }
    if (!asked && !Xml_set_attrs(el, 1, "pending", 2, "true")) return false;
    out[0] = '\0';
    return true;
  }
  int st = 1;
  Dev_parm_value_text(text, node, slot, row, source, &st, num_only != 0, range != 0);
  Dev_parm_value_short(parval, node, slot, row, source, range != 0);
  long_with_units(out, text, units);
  if (offline_star) {
    std::snprintf(out, Xval_text_size, "*");
    parval[0] = '\0';
  }
  if (!st && !Xml_set_attrs(el, 1, "pending", 2, "true")) return false;
  return Xml_set_attrs(el, 3, "parval", 2, parval, "units", 2, key, "units_index", 0, code) != 0;
}

// The object a node serves, for the audit line: the circuit of a case controller, the HVAC unit of
// an HVAC controller, else the node's own name.
void cells_object_text(char* out, int node, int slot) {
  int category = Db_getval(octl_generic_category, slot + 1, 1);
  char t[DB_REQ_TEXT] = "";
  if (category & 1) {
    for (int g = 1; g <= 12 && !t[0]; ++g)
      for (int c = 1; c <= 48 && !t[0]; ++c)
        for (int i = 1; i <= 4 && !t[0]; ++i)
          if (Db_getval(rfgn_addr, g, c, i) == node) Xml_circuit_name(t, g, c, i, false);
  }
  if (!t[0] && (category & 8)) {
    for (int u = 1; u <= 25 && !t[0]; ++u)
      if (Db_getval(hvgn_addr, u) == node) Db_gets(t, hvac_unit_name, u);
  }
  if (!t[0]) Db_gets(t, octl_name, BPINDEX, node);
  std::snprintf(out, Xml_text_max, "%s", t);
  Xml_text_to_utf8(out);
}

bool offline_reply(Xml_node* el) {
  std::string p = phrase(FPH_Alarm);
  return Xml_set_attrs(el, 5, "display", 2, p.c_str(), "name", 2, p.c_str(), "error", 0, 63, "error_text", 2,
                       Xml_error_message(63), "online", 2, phrase(FPH_P1436).c_str()) != 0;
}

// The write of row `row` once the node is known to be on line.
bool write_row(Xml_node* el, char* out, int node, int slot, int row, const char* display, const char* value) {
  char object[Xml_text_max], old_text[Xml_text_max], units[Xml_text_max];
  cells_object_text(object, node, slot);
  Dev_parm_value_text(old_text, node, slot, row, 0, nullptr, false, false);
  Dev_parm_units_text(units, slot, row);
  if (dev_slots[slot].rws[row] != 'W') return false;
  if (!Xml_set_attrs(el, 3, "display", 2, utf8(display).c_str(), "name", 2, utf8(Dev_parm_text(slot, row)).c_str(),
                     "online", 2, phrase(FPH_P3664).c_str()))
    return false;
  if (!Dev_parm_parse(out, node, slot, row, value)) return false;
  if (!Xml_set_attrs(el, 1, "error", 0, 0)) return false;
  char line[600];
  Fit_format(line, sizeof line, "%s %s %s%s %s %s%s", utf8(display).c_str(), phrase(FPH_From).c_str(), old_text,
             units, phrase(FPH_To).c_str(), out, units);
  Xml_audit_write(line, object, Xml_session_word >> 8, Xml_session_word & 0xff);
  return true;
}
}  // namespace

bool Alarm_status_kind(char* out, const char* word, const Bdpt* bp) {
  if (!is_almstat(word)) return false;
  int field = 21 + (word[7] - '1');
  std::snprintf(out + std::strlen(out), Xval_text_size - std::strlen(out), "%d", Bdpt_device_status(bp, field, 0));
  return true;
}

bool Xval_read_node(Xml_node* el, char* out, const Bdpt* bp, const char* tag, int source, int num_only, int range) {
  out[0] = '\0';
  int slot;
  int node = bp->bpidx;
  if (!cells_node_slot(node, &slot)) return false;
  if (is_almstat(tag)) {
    Alarm_status_kind(out, tag, bp);
    std::string p = phrase(FPH_Alarm);
    return Xml_set_attrs(el, 3, "display", 2, p.c_str(), "name", 2, p.c_str(), "online", 0,
                         node_status(node) == 1 ? 1 : 0) != 0;
  }
  int row = row_of_tag(slot, tag);
  if (row < 0) return false;
  return read_row(el, out, node, slot, row, Dev_xmlname_text(slot, xml_pos_of_tag(slot, tag)), source, num_only,
                  range);
}

bool Xval_read_point(Xml_node* el, char* out, int node_addr, uint32_t value_number, int source, int num_only,
                     int range) {
  out[0] = '\0';
  Bdpt bp;
  Bdpt_from_index(&bp, 16, node_addr);
  int slot;
  int node = bp.bpidx;
  if (!cells_node_slot(node, &slot)) return false;
  int row = row_of_number(slot, value_number);
  if (row < 0) return false;
  return read_row(el, out, node, slot, row, Dev_parm_text(slot, row), source, num_only, range);
}

bool Xval_write_node(Xml_node* el, char* out, const Bdpt* bp, const char* tag, const char* value) {
  out[0] = '\0';
  int slot;
  int node = bp->bpidx;
  if (!cells_node_slot(node, &slot)) return false;
  if (is_almstat(tag)) {
    std::string p = phrase(FPH_Alarm);
    return Xml_set_attrs(el, 5, "display", 2, p.c_str(), "name", 2, p.c_str(), "error", 0, 63, "error_text", 2,
                         Xml_error_message(63), "online", 2, phrase(node_status(node) == 1 ? FPH_P3664 : FPH_P1436).c_str()) != 0;
  }
  if (bp->num == 0 || node_status(node) != 1) return offline_reply(el);
  int row = row_of_tag(slot, tag);
  if (row < 0) return false;
  return write_row(el, out, node, slot, row, Dev_xmlname_text(slot, xml_pos_of_tag(slot, tag)), value);
}

bool Xval_write_point(Xml_node* el, char* out, const Bdpt* bp, uint32_t value_number, const char* value) {
  out[0] = '\0';
  int slot;
  int node = bp->bpidx;
  if (!cells_node_slot(node, &slot)) return false;
  if (bp->num == 0 || node_status(node) != 1) return offline_reply(el);
  int row = row_of_number(slot, value_number);
  if (row < 0) return false;
  return write_row(el, out, node, slot, row, Dev_parm_text(slot, row), value);
}
