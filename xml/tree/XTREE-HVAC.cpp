// The HVAC unit branch (AHS): the units with their type, value, manual status and status, the
// device identity of a networked unit, and below each unit its name, offset, fans, return and
// supply air with their sensors, the user XML tags of a networked unit, and the cooling, heating,
// dehumidify and load-shed branches (xml/tree/XTREE-HVAC-*.cpp).
#include <cstring>
#include <initializer_list>

#include "Database/DB.h"
#include "xml/tree/XTREE-HVAC.h"
#include "xml/tree/XTREE-REFR.h"

namespace {
// Describes one XML branch as constant tables that Xt_run walks, with small functions deciding
// gates, fills and presence. A request enters at Xnode_hvacs, goes through the list row to the
// unit row, and the unit's gate, unit_entry, stores the unit's kind in Xml_context. Many later
// decisions read that kind, so the gate has to run before the fill rules and child tests. Child
// rows lead either to another table here or to a function, some of them in the sibling branches. A
// gate returns 0 to pass or the error code to answer, such as 69.
constexpr uint8_t R = XA_READ, RW = XA_READ | XA_WRITE;

// Shorthand for the value unit_entry stored; until that gate has succeeded for the current unit,
// it says nothing about that unit.
int kind() { return Xml_context.hvac_kind; }
bool system_scope() { return Xml_request_mode2 == XT_SYSTEM; }
bool detail() { return Xml_context.detail != 0; }
// Request types 1 and 3 open the type and device leaves of a kind 7 unit even in system scope and
// without detail. Kind 7 with request_type 3 gives true; request_type 2, or kind 5, gives false.
bool type_asked() { return kind() == 7 && (Xml_context.request_type == 1 || Xml_context.request_type == 3); }

// The unit's kind is read first, in every mode; a failure lands on the host.
int unit_entry() {
  // The read goes into a local, so a failure leaves hvac_kind untouched and only the error code
  // goes back.
  int32_t k = 0;
  int r = Xval_geti(XI_HVAC_TYPE, &k);
  if (r == 0) Xml_context.hvac_kind = k;
  return r;
}

// Fill rules of the unit's own leaves (they depend on the kind, the scope and the request).
bool type_group() { return !system_scope() || type_asked(); }
// The tests run in order: system scope without type_asked drops the leaf, then detail or
// type_asked gives the value, and what remains gets the empty form. A kind 2 unit read without
// detail yields XF_EMPTY outside system scope and XF_ABSENT inside it.
uint8_t xtree_type_fill() { return !type_group() ? XF_ABSENT : (detail() || type_asked()) ? XF_ALWAYS : XF_EMPTY; }
uint8_t type_display_fill() { return type_group() ? XF_DETAIL : XF_ABSENT; }
uint8_t type_list_fill() { return type_group() ? XF_ALWAYS : XF_ABSENT; }
uint8_t not_system_detail() { return system_scope() ? XF_ABSENT : XF_DETAIL; }
// Kinds 3 to 7 have no manual status value. With detail outside system scope, kind 2 passes and
// kind 3 fails; the fills below then fall back to the empty form, or to no leaf for the list id.
bool manual_valued() { return detail() && !system_scope() && (kind() <= 2 || kind() > 7); }
// Has no XF_ABSENT case, unlike status_fill: in system scope the manual status keeps its empty
// form.
uint8_t manual_fill() { return manual_valued() ? XF_SETPOINT : XF_EMPTY; }
uint8_t manual_display_fill() { return manual_valued() ? XF_DETAIL : XF_EMPTY; }
uint8_t manual_list_fill() { return manual_valued() ? XF_ALWAYS : XF_ABSENT; }
// Kinds 6 and 7 have no status value. With detail outside system scope, status_fill returns
// XF_SETPOINT for kind 5 and XF_EMPTY for kind 6.
bool status_valued() { return kind() != 6 && kind() != 7 && detail() && !system_scope(); }
uint8_t status_fill() { return system_scope() ? XF_ABSENT : status_valued() ? XF_SETPOINT : XF_EMPTY; }
uint8_t status_list_fill() { return status_valued() ? XF_ALWAYS : XF_ABSENT; }
// Shared by the four device leaves, so they appear and vanish together. For kind 7 without detail
// outside system scope, request_type 0 gives the empty form, 1 or 3 the values, and 2 no leaf.
uint8_t xtree_device_fill() {
  if (kind() != 7 || (system_scope() && !type_asked())) return XF_ABSENT;
  if (detail() || type_asked()) return XF_ALWAYS;
  return Xml_context.request_type == 0 ? XF_EMPTY : XF_ABSENT;
}

// The last column names the function that picks the fill for the current request, because kind and
// scope are known only at run time. Only manual_status and status are writable.
constexpr Xt_leaf unit_leaves[] = {
    {"type", "type", XI_HVAC_TYPE, XT_INT, XF_DETAIL, 0, R, xtree_type_fill},
    {"type_display", "type_d", XI_HVAC_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, type_display_fill},
    {"type_list_id", "type_l_id", XI_HVAC_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R | XA_ERR_ON_ELEMENT, type_list_fill},
    {"value", "val", XI_HVAC_VALUE, XT_FLOAT, XF_DETAIL, 0, R, not_system_detail},
    {"manual_status", "man_s", XI_HVAC_MANUAL_STATUS, XT_INT, XF_SETPOINT, 1, RW, manual_fill},
    {"manual_status_display", "man_s_d", XI_HVAC_MANUAL_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, manual_display_fill},
    {"manual_status_list_id", "man_s_l_id", XI_HVAC_MANUAL_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0,
     R | XA_ERR_ON_ELEMENT, manual_list_fill},
    {"eng_units", "e_u", XI_HVAC_ENG_UNITS, XT_INT, XF_DETAIL, 0, R, not_system_detail},
    {"eng_units_display", "e_u_d", XI_HVAC_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, not_system_detail},
    {"status", "status", XI_HVAC_STATUS, XT_INT, XF_SETPOINT, 1, RW, status_fill},
    {"status_display", "s_d", XI_HVAC_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, not_system_detail},
    {"status_list_id", "s_l_id", XI_HVAC_UNIT_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R | XA_ERR_ON_ELEMENT,
     status_list_fill},
    {"device_id", "d_i", XI_HVAC_DEVICE_ID, XT_TEXT, XF_ALWAYS, 0, R, xtree_device_fill},
    {"device_name", "d_n", XI_HVAC_DEVICE_NAME, XT_TEXT, XF_ALWAYS, 0, R, xtree_device_fill},
    {"node_addr", "n_a", XI_HVAC_NODE_ADDR, XT_INT, XF_ALWAYS, 0, R, xtree_device_fill},
    {"software_version", "s_v", XI_HVAC_SOFTWARE_VERSION, XT_TEXT, XF_ALWAYS, 0, R, xtree_device_fill},
};

// Names (every one writable, always valued).
constexpr Xt_leaf unit_name_leaves[] = {{"name_display", "n_d", XI_HVAC_NAME_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW}};
constexpr Xt_leaf fan_relay_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_FAN_RELAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW},
};
constexpr Xt_leaf fan_input_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_FAN_INPUT_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW},
};
constexpr Xt_leaf ret_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_RETURN_AIR_RETURN_SENSOR_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW},
};
constexpr Xt_leaf sup_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_SUPPLY_AIR_SUPPLY_SENSOR_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW},
};

// Fans: a unit of kind 0 or 1 with one fan relay and one fan input.
bool fan_input() {
  // The range is checked before the index reaches the database: unit 0 or 26 counts as having no
  // fan, and nothing is read.
  int u = Xml_context.hvac_index;
  if (u < 1 || u > 25) return false;
  // Db_last_status reflects the latest database call, so it is tested right after this one. A
  // failed read counts as no fan, and so does a fan type of 1.
  int32_t t = Db_getval(hvfn_fan_type, u);
  return Db_last_status == AOK && t != 1;
}
// The kind is tested first, so units of other kinds answer 69 without a database read.
int fan_gate() { return (kind() == 0 || kind() == 1) && fan_input() ? 0 : 69; }
// Leaves out the kind, which fan_gate tests on the enclosing fan node.
int fan_name_gate() { return fan_input() ? 0 : 69; }
bool fans_built() { return kind() <= 2 && fan_input(); }

constexpr Xt_leaf fan_relay_leaves[] = {XT_STATUS_ROWS(XI_HVAC_FAN_RELAY_STATUS, R | XA_ERR_ON_ELEMENT)};
constexpr Xt_leaf fan_input_leaves[] = {XT_STATUS_ROWS(XI_HVAC_FAN_INPUT_STATUS, R | XA_ERR_ON_ELEMENT)};

// Takes the row by value and returns the changed copy, which lets a gate be added while the table
// stays a compile-time constant.
constexpr Xt_node named(Xt_node n, int (*gate)()) {
  n.gate = gate;
  return n;
}
constexpr Xt_node fan_relay_name = named(Xt_leafgroup("name", "NM", fan_relay_name_leaves), fan_name_gate);
constexpr Xt_node fan_input_name = named(Xt_leafgroup("name", "NM", fan_input_name_leaves), fan_name_gate);
constexpr Xt_child fan_relay_children[] = {{"NM", &fan_relay_name}};
constexpr Xt_child fan_input_children[] = {{"NM", &fan_input_name}};
constexpr Xt_node fan_relay = named(Xt_group("fan_relay", "FN_RO", fan_relay_leaves, fan_relay_children), fan_gate);
constexpr Xt_node fan_input_node = named(Xt_group("fan_input", "FN_OI", fan_input_leaves, fan_input_children), fan_gate);

// Offsets: the unit's, and each sensor's (with its units list id, only with detail).
constexpr Xt_leaf unit_offset_leaves[] = {
    {"setpoint", "set", XI_HVAC_UNIT_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, RW},
    {"eng_units", "e_u", XI_HVAC_UNIT_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_HVAC_UNIT_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_leaf ret_offset_leaves[] = {
    XT_SETPOINT_ROWS(XI_HVAC_RETURN_AIR_RETURN_SENSOR_OFFSET_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, R | XA_ERR_ON_ELEMENT),
};
constexpr Xt_leaf sup_offset_leaves[] = {
    XT_SETPOINT_ROWS(XI_HVAC_SUPPLY_AIR_SUPPLY_SENSOR_OFFSET_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, R | XA_ERR_ON_ELEMENT),
};
constexpr Xt_node unit_offset = Xt_leafgroup("offset", "OFS", unit_offset_leaves);
constexpr Xt_node ret_offset = Xt_leafgroup("offset", "OFS", ret_offset_leaves);
constexpr Xt_node sup_offset = Xt_leafgroup("offset", "OFS", sup_offset_leaves);

// Return and supply air, their sensor lists and sensors.
#define AIR_LEAVES(b) XT_VALUE_ROWS(b), XT_UNITS_LIST_ROW(b, XF_ALWAYS, R | XA_ERR_ON_ELEMENT)
// The manual status items are found by counting from the sensor's value item, so the item numbers
// must stay consecutive and in this order. With a base of 100 the three rows would use 104, 105
// and 106.
#define SENSOR_LEAVES(b)                                                               \
  AIR_LEAVES(b),                                                                       \
  {"manual_status", "man_s", (b) + 4, XT_INT, XF_SETPOINT, 1, RW},                     \
  {"manual_status_display", "man_s_d", (b) + 5, XT_TEXT, XF_DETAIL, 0, R},             \
  {"manual_status_list_id", "man_s_l_id", (b) + 6, XT_TEXT, XF_ALWAYS, 0, R | XA_ERR_ON_ELEMENT}
constexpr Xt_leaf ret_air_leaves[] = {AIR_LEAVES(XI_HVAC_RETURN_AIR_VALUE)};
constexpr Xt_leaf sup_air_leaves[] = {AIR_LEAVES(XI_HVAC_SUPPLY_AIR_VALUE)};
constexpr Xt_leaf ret_sensor_leaves[] = {SENSOR_LEAVES(XI_HVAC_RETURN_AIR_RETURN_SENSOR_VALUE)};
constexpr Xt_leaf sup_sensor_leaves[] = {SENSOR_LEAVES(XI_HVAC_SUPPLY_AIR_SUPPLY_SENSOR_VALUE)};
#undef SENSOR_LEAVES
#undef AIR_LEAVES

// Kinds 4, 5 and 6 answer 69. Kind 7 passes here, but unit_children does not build return or
// supply air for it.
int sensor_list_gate() { return kind() >= 4 && kind() <= 6 ? 69 : 0; }
// Stricter than the list gate by one kind: a kind 2 unit passes the list and is stopped at the
// single sensor.
int sensor_gate() { return kind() == 2 || (kind() >= 4 && kind() <= 6) ? 69 : 0; }

constexpr Xt_node ret_name = Xt_leafgroup("name", "NM", ret_name_leaves);
constexpr Xt_node sup_name = Xt_leafgroup("name", "NM", sup_name_leaves);
constexpr Xt_child ret_sensor_children[] = {{"NM", &ret_name}, {"OFS", &ret_offset}};
constexpr Xt_child sup_sensor_children[] = {{"NM", &sup_name}, {"OFS", &sup_offset}};
// XG_OWN places the answer of a closed gate on the sensor's own element instead of the host, so
// the error stays with the sensor it concerns.
constexpr Xt_node sensor(Xt_node n) {
  n.gate = sensor_gate;
  n.gate_lands = XG_OWN;
  return n;
}
// The pointer to member names the context field that holds the selected sensor. Return and supply
// sensors use different fields, so selecting one leaves the other alone.
constexpr Xt_node ret_sensor = sensor(Xt_member("return_sensor", "RET_SI", &Xml_context_rec::return_sensor_index,
                                                ret_sensor_leaves, ret_sensor_children));
constexpr Xt_node sup_sensor = sensor(Xt_member("supply_sensor", "SUP_SI", &Xml_context_rec::supply_sensor_index,
                                                sup_sensor_leaves, sup_sensor_children));
constexpr Xt_node sensor_list(Xt_node n) {
  n.gate = sensor_list_gate;
  return n;
}
constexpr Xt_node ret_sensors =
    sensor_list(Xt_list("return_sensors", "RET_SIS", XI_HVAC_RETURN_SENSORS_TOTAL, &ret_sensor));
constexpr Xt_node sup_sensors =
    sensor_list(Xt_list("supply_sensors", "SUP_SIS", XI_HVAC_SUPPLY_SENSORS_TOTAL, &sup_sensor));
constexpr Xt_child ret_air_children[] = {{"RET_SIS", &ret_sensors}};
constexpr Xt_child sup_air_children[] = {{"SUP_SIS", &sup_sensors}};
constexpr Xt_node return_air = Xt_group("return_air", "RA", ret_air_leaves, ret_air_children);
constexpr Xt_node supply_air = Xt_group("supply_air", "SA", sup_air_leaves, sup_air_children);

// User XML tags of a networked unit (kind 7), by index or by name: the tag algorithm of the other
// networked owners with the unit's items.
constexpr Xr_owner Hvac_owner = {XI_HVAC_XML_TAG_VALUE, XI_HVAC_XML_TAGS_TOTAL, XI_HVAC_XML_TAG_NAME_NAME_DISPLAY,
                                 XI_HVAC_XML_TAG_VALUE_RW, false};
// Refuses other kinds itself, before the shared tag code is given the path, and does not rely on
// the unit_networked test in the child row.
bool xml_tags(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (kind() != 7) return Xt_error(host, 69);
  return Xr_xml_tags(Hvac_owner, host, path, slots, depth);
}

// The unit.
bool unit_not_networked() { return kind() != 7; }
bool unit_networked() { return kind() == 7; }
bool has_offset() { return kind() <= 2; }
bool has_dehumidify() { return kind() != 6 && kind() != 7; }
int load_shed_gate() { return Xt_front_end_view() ? 0 : 15; }
constexpr Xt_node unit_name = Xt_leafgroup("name", "NM", unit_name_leaves);
// Each row has either a node or a function, then the test that decides whether the current unit
// has that part. A kind 7 unit passes only for its name, its XML tags and, in a front end view,
// load shed; a kind 6 unit gets air, cooling and heating but no offset, fans or dehumidify. The
// name is the one row without XC_NOT_SYSTEM.
constexpr Xt_child unit_children[] = {
    {"NM", &unit_name, nullptr, XD_FULL_OR_SYSTEM},
    {"XMLS", nullptr, xml_tags, XD_FULL, unit_networked, XC_NOT_SYSTEM},
    {"OFS", &unit_offset, nullptr, XD_FULL, has_offset, XC_NOT_SYSTEM},
    {"FN_RO", &fan_relay, nullptr, XD_FULL, fans_built, XC_NOT_SYSTEM},
    {"FN_OI", &fan_input_node, nullptr, XD_FULL, fans_built, XC_NOT_SYSTEM},
    {"RA", &return_air, nullptr, XD_FULL, unit_not_networked, XC_NOT_SYSTEM},
    {"SA", &supply_air, nullptr, XD_FULL, unit_not_networked, XC_NOT_SYSTEM},
    {"COOL", nullptr, Xnode_cooling, XD_FULL, unit_not_networked, XC_NOT_SYSTEM},
    {"HT", nullptr, Xnode_heating, XD_FULL, unit_not_networked, XC_NOT_SYSTEM},
    {"DEH", nullptr, Xnode_dehumidify, XD_FULL, has_dehumidify, XC_NOT_SYSTEM},
    {"L_S", nullptr, Xnode_hvac_load_shed, XD_FULL, Xt_front_end_view, XC_NOT_SYSTEM},
};
// With unit_entry as the gate, the kind is in place before the leaves and children below ask for
// it. Both counts come from the arrays, so a new row needs no further change here.
constexpr Xt_node unit{.element = "hvac",
                       .code = "AH",
                       .shape = XN_OBJECT,
                       .index = &Xml_context_rec::hvac_index,
                       .leaves = unit_leaves,
                       .nleaves = sizeof unit_leaves / sizeof unit_leaves[0],
                       .children = unit_children,
                       .nchildren = sizeof unit_children / sizeof unit_children[0],
                       .gate = unit_entry,
                       .flags = XN_NARROW_DEPTH};
constexpr Xt_node units = Xt_list("hvacs", "AHS", XI_HVACS_TOTAL, &unit);
}  // namespace

// Returning true with *handled untouched means the hook has nothing to say, so the caller must set
// *handled beforehand. The setback's use must already be in setback_kind: with 0, reading "s_d"
// answers 42; with 1, it is left to the caller.
bool Xt_hvac_setback_status_hook(Xml_node* host, const char* code, bool* handled) {
  if (Xml_request_mode != XT_READ || Xml_context.setback_kind != 0) return true;
  for (const char* c : {"status", "s_d", "s_l_id"})
    if (std::strcmp(code, c) == 0) {
      *handled = true;
      // *handled is set before the error is written, so the caller can tell this answer from a
      // code the hook passed over.
      return Xt_error(host, 42);
    }
  return true;
}

bool Xnode_hvacs(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&units, host, path, slots, depth);
}

// The unit's load shed: only for a logged-in front end; others are refused with 15.
bool Xnode_hvac_load_shed(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  // Tested before Xt_run, so the refusal lands on the host and the load-shed table is never
  // entered.
  if (load_shed_gate() != 0) return Xt_error(host, 15);
  return Xt_run(&Xt_hvac_load_shed, host, path, slots, depth);
}
