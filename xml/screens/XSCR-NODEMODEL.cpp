// Networked node lines of the configuration screens: which model runs a rack, drive, circuit, HVAC
// unit or energy meter (its position in the model choice list and its text), the model choice list
// itself, the names of the objects with a node's mismatch mark, and the live values a node reports.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

namespace {
constexpr int Model_choices_max = 800;
constexpr int Device_files = 10;

// Per object class (the node-model classes): the fixed kinds before the device models, their count
// and the category bit a device model must have.
struct Model_class {
  const char* fixed[7];
  int count;
  uint16_t category;
};
constexpr Model_class classes[5] = {
    {{"None", "VQ-I/O"}, 2, 0x01},
    {{"VQ-I/O", "No compressor"}, 2, 0x02},
    {{"AHU", "RTU", "RTC", "SC4", "CT-65", "CT-1024", "Carrier"}, 7, 0x08},
    {{"Pulse", "WN Plus/MB"}, 2, 0x10},
    {{"None"}, 1, 0x20},
};

void nodemodel_put(Line_record* line, const char* text) {
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}
void set_ctx(Line_record* line, int kind, int index) {
  if (line->context) line->context[kind] = index;
}

// Device-list entry j (1-based) is offered for class cls; with_scan: the scanned condition applies.
bool offered(int j, int cls, bool with_scan) {
  const int32_t cat = get_or_0(Db_getval(octl_generic_devlist_category, j, 1));
  const int32_t excluded = get_or_0(Db_getval(octl_generic_devlist_category, j, 2)) & 1;
  if (cls != NODE_MODEL_DRIVE && excluded) return false;
  if ((cat & classes[cls].category) == 0 || get_or_0(Db_getval(octl_generic_devlist_show, j)) == 0) return false;
  return !with_scan || get_or_0(Db_getval(syst_show_scanned_list)) == 0 || get_or_0(Db_getval(octl_generic_devlist_scanned, BPINDEX, j)) != 0;
}
int devlist_count() {
  const int n = get_or_0(Db_getval(octl_generic_devlist_num));
  return n < Model_choices_max ? n : Model_choices_max;
}

// Position of node's description among the class's offered models (after the fixed kinds); 0 when
// the node has no description or the list does not hold it. A model the scan has not found is looked
// for in a second pass over the list without the scan condition, the count going on from the first.
int32_t model_position(int cls, int node) {
  const int f = node >= 1 && node <= 162 ? get_or_0(Db_getval(octl_generic_file_idx, BPINDEX, node)) : 0;
  if (f < 1 || f > Device_files) return 0;
  char id[DB_REQ_TEXT] = "";
  if (Db_gets(id, octl_generic_device_id, f) != AOK) return 0;
  int counter = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 1; j <= devlist_count(); ++j) {
      if (!offered(j, cls, pass == 0)) continue;
      char entry[DB_REQ_TEXT] = "";
      if (Db_gets(entry, octl_generic_devlist_id, j) == AOK && std::strcmp(entry, id) == 0)
        return counter + classes[cls].count;
      ++counter;
    }
  }
  return 0;
}

// The model line of an object: position (ival) and text; the node is 0 for a fixed kind.
void model_line(Line_record* line, int cls, int a, int b, int32_t fixed, int node) {
  line->ival = node ? model_position(cls, node) : fixed;
  char text[Xml_text_max];
  nodemodel_put(line, Node_model_text(text, cls, a, b));
  line->type = 256;
}

// Appends the mismatch mark when node n reports a mismatch with its description.
void mismatch_mark(char* text, int size, int node) {
  if (node == 0 || text[0] == '\0' || get_or_0(Db_getval(octl_generic_mismatch, BPINDEX, node)) == 0) return;
  const size_t len = std::strlen(text);
  std::snprintf(text + len, size_t(size) - len, " *%s*", Get_phrase(FPH_Mismatch));
}
}  // namespace

// ---- Model lines ------------------------------------------------------------------------------------
void Format_node_value_line(Line_record* line) {
  const int rack = line->over;
  set_ctx(line, DK_RK, rack);
  set_ctx(line, DK_SG, rack);
  const int32_t type = get_or_0(Db_getval(refr_type_of_rack, rack));
  model_line(line, NODE_MODEL_RACK, rack, 0, type, type == 2 ? get_or_0(Db_getval(rfgn_pack, rack)) : 0);
}

void Format_node_state_line(Line_record* line) {
  set_ctx(line, DK_RK, line->width);
  set_ctx(line, DK_RFDRV, line->over);
  const int node = get_or_0(Db_getval(rfgn_drive, int(line->width), int(line->over)));
  model_line(line, NODE_MODEL_DRIVE, line->width, line->over, 0, node);
}

void Format_node_status_line(Line_record* line) {
  set_ctx(line, DK_RK, line->width);
  set_ctx(line, DK_SG, line->width);
  set_ctx(line, DK_CT, line->over);
  const bool local = get_or_0(Db_getval(rfct_type, int(line->width), int(line->over))) == 0;
  const int node = local ? 0 : get_or_0(Db_getval(rfgn_addr, int(line->width), int(line->over), 1));
  model_line(line, NODE_MODEL_CIRCUIT, line->width, line->over, 1, node);
}

void Format_ahu_status_line(Line_record* line) {
  const int unit = line->over;
  set_ctx(line, DK_AH, unit);
  if (unit < 1 || unit > 25) {
    nodemodel_put(line, "err ah");
    return;
  }
  const int32_t method = get_or_0(Db_getval(hvac_cntl_mthd, unit));
  model_line(line, NODE_MODEL_HVAC, unit, 0, method, method == 7 ? get_or_0(Db_getval(hvgn_addr, unit)) : 0);
}

void Format_node_point_line(Line_record* line) {
  const int meter = line->over;
  set_ctx(line, DK_EM, meter);
  const int32_t t = get_or_0(Db_getval(emon_is_an_emon, meter));
  model_line(line, NODE_MODEL_METER, meter, 0, t - 2, t == 5 ? get_or_0(Db_getval(emgn_addr, meter)) : 0);
}

// ---- Object names -----------------------------------------------------------------------------------
void Format_hvac_unit_name(Line_record* line) {
  char text[DB_REQ_TEXT] = "";
  if (Db_gets(text, hvac_unit_name, int(line->over)) != AOK) text[0] = '\0';
  nodemodel_put(line, text);
  line->type = 0;
}

void Line_lighting_zone_name(Line_record* line) {
  const int zone = line->over;
  const int32_t item = get_or_0(Db_getval(lite_zone_name_type, zone));
  const char* text = Get_list_phrase(LIS_LIGHTING_ZONE, item);
  char edited[DB_REQ_TEXT] = "";
  if (std::strcmp(text, Get_phrase(FPH_User_Def_)) == 0) {
    if (Db_gets(edited, lite_zone_edited_name, zone) != AOK) edited[0] = '\0';
    text = edited;
  }
  nodemodel_put(line, text);
  line->type = 0;
}

void Format_circuit_type_line(Line_record* line) {
  char text[Xml_text_max];
  Circuit_name_text(text, line->width, line->over, 1, false);
  if (get_or_0(Db_getval(rfct_type, int(line->width), int(line->over))) == 6)
    mismatch_mark(text, sizeof text, get_or_0(Db_getval(rfgn_addr, int(line->width), int(line->over), 1)));
  nodemodel_put(line, text);
  line->type = 0;
}

void Line_drive_name(Line_record* line) {
  char text[Xml_text_max];
  Drive_name_text(text, line->width, line->over);
  mismatch_mark(text, sizeof text, get_or_0(Db_getval(rfgn_drive, int(line->width), int(line->over))));
  nodemodel_put(line, text);
  line->type = 0;
}

void Line_suction_group_type(Line_record* line) {
  char description[Xml_text_max], text[Xml_text_max];
  std::snprintf(text, sizeof text, "#%d %s (%s)", int(line->over), Get_phrase(FPH_Type),
                Sg_description_text(description, line->over));
  mismatch_mark(text, sizeof text, get_or_0(Db_getval(rfgn_pack, int(line->over))));
  nodemodel_put(line, text);
  line->type = 0;
}

// ---- The model choice list --------------------------------------------------------------------------
char* Format_device_type_name(char* out, int j) {
  char name[DB_REQ_TEXT] = "", info[DB_REQ_TEXT] = "";
  if (Db_gets(name, octl_generic_devlist_name, j) != AOK) name[0] = '\0';
  if (Db_gets(info, octl_generic_devlist_info, j) != AOK) info[0] = '\0';
  std::snprintf(out, Xml_text_max, "%s %s", name, info);
  return out;
}

int Get_enum_byte(int j) { return get_or_0(Db_getval(octl_generic_devlist_scanned, BPINDEX, j)); }

// The fixed kinds of the line's class (pnum), then every offered device model.
void Choices_node_model(Line_record* line, Phrase_list_item* item) {
  const int cls = line->pnum <= NODE_MODEL_DRIVE ? int(line->pnum) : NODE_MODEL_CIRCUIT;
  const int max = Scr_choices_max < Model_choices_max ? Scr_choices_max : Model_choices_max;
  int n = 0;
  auto add = [&](const char* text) {
    if (n >= max) return;
    Copy_text(item->texts[n], text, int(sizeof item->texts[n]) - 1);
    ++n;
  };
  for (int k = 0; k < classes[cls].count; ++k) add(classes[cls].fixed[k]);
  for (int j = 1; j <= devlist_count() && n < max; ++j) {
    if (!offered(j, cls, true)) continue;
    char text[Xml_text_max];
    add(Format_device_type_name(text, j));
  }
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 0;
}

// ---- Values a node reports ---------------------------------------------------------------------------
// The code of a node's main value of kind 0..3 (a DT0012 description shifts them by 28).
int Get_kind_value_type(int kind, int slot) {
  static constexpr int codes[4] = {12, 14, 15, 17};
  if (kind < 0 || kind > 3) return 0;
  return codes[kind] + (Is_distech_DT0012xx_slot(slot) ? 28 : 0);
}

void Line_meter_power_factor(Line_record* line) {
  const int k = get_or_0(Db_getval(octl_generic_param_list, int(line->over)));
  const int node = line->context ? get_or_0(Db_getval(emgn_addr, int(line->context[DK_EM]))) : 0;
  line->fval = node ? get_or_0(Db_getval(octl_generic_value, BPINDEX, node, k)) / 1000.0 : 0.0;
  std::snprintf(line->format_text, sizeof line->format_text, "%0.3f", line->fval);
}

namespace {
void nodemodel_node_value(Line_record* line, int* slot, int* k) {
  const int node = line->context ? int(line->context[DK_OCTL]) : 0;
  *slot = Node_device_slot(node);
  *k = Get_kind_value_type(line->over, *slot + 1);
  const int32_t raw = node ? get_or_0(Db_getval(octl_generic_value, BPINDEX, node, *k)) : 0;
  line->fval = *slot >= 0 && *k > 0 ? Dev_raw_to_display(raw, *slot, *k - 1, 2) : 0.0;
  line->type = 512;
}
}  // namespace

void Line_node_value(Line_record* line) {
  int slot, k;
  nodemodel_node_value(line, &slot, &k);
}

void Line_node_value_text(Line_record* line) {
  int slot, k;
  nodemodel_node_value(line, &slot, &k);
  char units[Xml_text_max] = "";
  if (slot >= 0 && k > 0) Dev_value_units_text(units, slot, k - 1);
  Fit_format(line->format_text, sizeof line->format_text, "%0.1f %s", line->fval, units);
  line->type = 0;
}

// ---- Parameter values of a meter's node --------------------------------------------------------------------
namespace {
// The value of parameter p (0..299) of the node the line's parameter holds for the context's meter,
// by the line's token (4 list, 6 integer, 7 real; 5 only for a point reference line). False when the
// meter has no node, the node no device file, or the token shows no node value.
bool meter_node_value(Line_record* line, int p, bool point_ref) {
  if (p < 0 || p > 299 || !line->context) return false;
  const int n = get_or_0(Db_getval(int(line->pnum), int(line->context[DK_EM])));
  if (n < 1 || n > 162) return false;
  const int slot = get_or_0(Db_getval(octl_generic_file_idx, BPINDEX, n)) - 1;
  if (slot < 0) return false;
  if (point_ref ? line->token != 5 : (line->token != 4 && line->token != 6 && line->token != 7)) return false;
  char text[Xml_text_max] = "";
  int kind = 0, format = 0;
  int32_t raw = 0;
  float fval = 0.0f;
  Dev_parm_value_text_mmi(text, n, slot, p, 0, &kind, &raw, &fval, false, &format);
  Copy_text(line->format_text, text, int(sizeof line->format_text) - 1);
  if (line->token == 7) {
    line->fval = fval;
    line->type = uint16_t(format);
  } else {
    line->ival = raw;
    if (line->token == 6) line->type = 256;
  }
  if (point_ref) line->dom = uint16_t(slot);
  return true;
}
void append_unit(Line_record* line, const char* unit) {
  const size_t len = std::strlen(line->format_text);
  std::snprintf(line->format_text + len, sizeof line->format_text - len, " %s", unit);
}
}  // namespace

void Line_meter_parameter(Line_record* line) { meter_node_value(line, int(line->bnum), false); }

void Line_meter_parameter_scaled(Line_record* line) {
  meter_node_value(line, int(line->bnum), false);
  const int k = line->unit_kind;
  const char* unit;
  if (k == 0) return;
  if (k == 1 && get_or_0(Db_getval(syst_mmiunits_pres)) != 1) unit = Get_list_phrase(LIS_UNITS, 2);
  else if ((k == 3 || k == 15) && get_or_0(Db_getval(syst_mmiunits_temp)) != 3) unit = Get_list_phrase(LIS_UNITS, 4);
  else if (k == 20) unit = Get_list_phrase(LIS_UNITS, get_or_0(Db_getval(syst_mmiunits_lite)));
  else {
    Copy_text(line->units, Get_list_phrase(LIS_UNITS, k), int(sizeof line->units) - 1);
    append_unit(line, line->units);
    return;
  }
  Copy_text(line->units, unit, int(sizeof line->units) - 1);
}

void Line_meter_value(Line_record* line) {
  if (!meter_node_value(line, int(line->over) - 1, false)) return;
  static const char* const suffix[7] = {"", "kWh", "kW", "kW", "kW", "kVAR", "Hz"};
  if (line->pnum == emgn_addr && line->over >= 1 && line->over <= 6 && line->token == 7)
    append_unit(line, suffix[line->over]);
}

void Format_point_ref_line(Line_record* line) { meter_node_value(line, int(line->bnum), true); }
