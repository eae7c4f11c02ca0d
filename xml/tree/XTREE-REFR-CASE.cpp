// The cases of a circuit (CAS): each case (CA[n]) with its values, the identity of the controller
// that serves it, its name, suction float, user XML tags, schedules, monitors and offset, chosen
// by the circuit's type.
#include "xml/tree/XTREE-REFR.h"

namespace {
// Describes the cases of a circuit as constant tables, which Xnode_cases hands to the shared
// runner Xt_run. The root, cases, points to a_case, whose leaf rows and child rows lead on to the
// smaller groups. The short functions are hooks stored in those tables: fill functions choose the
// form of a leaf, gates answer 0 or error 69, and the shown functions say whether a child belongs.
// They take the circuit type and request type from Xml_context, so the circuit type must be set
// there first, as enter_circuit does for the circuit node.
constexpr Xr_owner Case_owner = {XI_CASE_XML_TAGS_XML_TAG_VALUE, XI_CASE_XML_TAGS_TOTAL,
                                 XI_CASE_XML_TAGS_XML_TAG_NAME_NAME_DISPLAY, XI_CASE_XML_TAGS_XML_TAG, true};
// Read afresh on each call, because the table hooks have no parameter to receive it. enter_circuit
// stores -1 for a generic circuit without a device, so a test for 6 then also implies that a
// device was found.
int ctype() { return Xml_context.circuit_kind; }
int type() { return Xml_context.request_type; }

// Request type 0 alone gets these leaves; a typed request of another type gets none, even with
// detail.
uint8_t type0_detail() { return type() == 0 ? XF_DETAIL : XF_ABSENT; }
// The order matters: detail or a typed request wins the value first, and type 0 falls back to the
// empty form only when neither holds.
uint8_t case_device_value() {
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}
// Stricter than case_device_value: a typed request without detail gets no value here, and the leaf
// is absent unless the request type is 0.
uint8_t version_value() {
  if (Xr_detail()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}
// Filters a form already chosen: cases of a type 0 circuit lose the leaf, other circuit types keep
// f unchanged.
uint8_t in_values(uint8_t f) { return ctype() != 0 ? f : XF_ABSENT; }
// Same filter, but only a generic circuit (type 6) keeps the form.
uint8_t in_device(uint8_t f) { return ctype() == 6 ? f : XF_ABSENT; }
// Hooks take no arguments, so each pairing of a filter with a form needs a function of its own.
uint8_t value_t0() { return in_values(type0_detail()); }
uint8_t value_dev() { return in_values(case_device_value()); }
uint8_t device_dev() { return in_device(case_device_value()); }
uint8_t device_ver() { return in_device(version_value()); }

// Depends on suction_index as well as on the circuit, so the suction group must be selected in the
// context before this runs.
int float_gate() { return Xcfg_sg_float_on(Xml_context.suction_index) ? 0 : 69; }
// Accepts types 0, -2 and 1, which is wider than offset_shown, where type 0 is left out.
int case_offset_gate() { return ctype() == 0 || ctype() == -2 || ctype() == 1 ? 0 : 69; }
int generic_gate() { return ctype() == 6 ? 0 : 69; }
// The flag comes as a function, so it is called only after the circuit type has proved to be 0.
// For type 6 the answer is 69 without asking the configuration.
int monitor_gate(bool (*flag)()) { return ctype() == 0 && flag() ? 0 : 69; }
int temp_gate() { return monitor_gate(Xcfg_case_monitor_temp); }
int defrost_gate() { return monitor_gate(Xcfg_case_monitor_defrost); }
int clean_gate() { return monitor_gate(Xcfg_case_monitor_clean); }
int digital_gate() { return monitor_gate(Xcfg_case_monitor_digital); }
bool not_system() { return !Xr_system(); }
// Built on the gate itself, so the child row and the gate cannot disagree about the float; the
// monitor functions below do the same.
bool float_shown() { return not_system() && float_gate() == 0; }
bool generic_shown() { return not_system() && ctype() == 6; }
bool temp_shown() { return not_system() && temp_gate() == 0; }
bool defrost_shown() { return not_system() && defrost_gate() == 0; }
bool clean_shown() { return not_system() && clean_gate() == 0; }
bool digital_shown() { return not_system() && digital_gate() == 0; }
bool offset_shown() { return not_system() && (ctype() == 1 || ctype() == -2); }

// This child is a function, not a node with a gate field, so it makes the type 6 test itself
// before handing over to the shared tag code.
bool case_tags(Xml_node* h, char* p, Xml_slots* s, int d) {
  if (ctype() != 6) return Xt_error(h, 69);
  return Xr_xml_tags(Case_owner, h, p, s, d);
}

constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_CASE_NAME_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 0, XR_RO, case_device_value},
};
constexpr Xt_leaf float_leaves[] = {
    {"percent_time", "per_tm", XI_CASE_SUCTION_FLOAT_PERCENT_TIME, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units", "e_u", XI_CASE_SUCTION_FLOAT_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CASE_SUCTION_FLOAT_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"eng_units_list_id", "e_u_l_id", XI_CASE_SUCTION_FLOAT_ENG_UNITS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST},
};
constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_CASE_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_CASE_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CASE_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
// The five schedule groups differ only in the item they read. Each needs its own named array
// because a leaf group refers to its rows by array.
#define ID_LEAF(name, item) constexpr Xt_leaf name[] = {{"id", "id", item, XT_INT, XF_DETAIL, 0, XR_RO}}
ID_LEAF(lighting_id, XI_CASE_SCHEDULES_CASE_LIGHTING_ID);
ID_LEAF(setback_id, XI_CASE_SCHEDULES_NIGHT_SETBACK_ID);
ID_LEAF(shutdown_id, XI_CASE_SCHEDULES_SHUTDOWN_ID);
ID_LEAF(defrost_id, XI_CASE_SCHEDULES_DEFROST_ID);
ID_LEAF(coord_id, XI_CASE_SCHEDULES_COORD_DEFROST_ID);
#undef ID_LEAF
constexpr Xt_leaf temp_leaves[] = {
    {"value", "val", XI_CASE_MONITOR_TEMP_VALUE, XT_FLOAT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CASE_MONITOR_TEMP_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"status", "status", XI_CASE_MONITOR_TEMP_STATUS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"status_display", "s_d", XI_CASE_MONITOR_TEMP_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf defrost_leaves[] = {{"status", "status", XI_CASE_MONITOR_DEFROST_STATUS, XT_INT, XF_DETAIL, 0, XR_RO},
                                      {"status_display", "s_d", XI_CASE_MONITOR_DEFROST_STATUS_DISPLAY, XT_TEXT,
                                       XF_DETAIL, 0, XR_RO}};
constexpr Xt_leaf clean_leaves[] = {{"status", "status", XI_CASE_MONITOR_CLEAN_STATUS, XT_INT, XF_DETAIL, 0, XR_RO},
                                    {"status_display", "s_d", XI_CASE_MONITOR_CLEAN_STATUS_DISPLAY, XT_TEXT, XF_DETAIL,
                                     0, XR_RO}};
constexpr Xt_leaf digital_leaves[] = {{"status", "status", XI_CASE_MONITOR_DIGITAL_STATUS, XT_INT, XF_DETAIL, 0, XR_RO},
                                      {"status_display", "s_d", XI_CASE_MONITOR_DIGITAL_STATUS_DISPLAY, XT_TEXT,
                                       XF_DETAIL, 0, XR_RO}};

constexpr Xt_node case_name = Xt_leafgroup("name", "NM", name_leaves);
// The leaf count is written by hand here and in the nodes below, so it must change together with
// the rows of its array (4 for float_leaves).
constexpr Xt_node case_float{.element = "suction_float", .code = "SGFLT", .shape = XN_LEAFGROUP,
                             .leaves = float_leaves, .nleaves = 4, .gate = float_gate};
constexpr Xt_node case_offset{.element = "offset", .code = "OFS", .shape = XN_LEAFGROUP,
                              .leaves = offset_leaves, .nleaves = 3, .gate = case_offset_gate};
constexpr Xt_node lighting = Xt_leafgroup("case_lighting", "C_L", lighting_id);
constexpr Xt_node setback = Xt_leafgroup("night_setback", "NSB", setback_id);
constexpr Xt_node shutdown = Xt_leafgroup("shutdown", "SHTD", shutdown_id);
constexpr Xt_node defrost = Xt_leafgroup("defrost", "DF", defrost_id);
constexpr Xt_node coord = Xt_leafgroup("coord_defrost", "C_D", coord_id);
constexpr Xt_child schedule_children[] = {
    {"C_L", &lighting}, {"NSB", &setback}, {"SHTD", &shutdown}, {"DF", &defrost}, {"C_D", &coord},
};
// The gate stands on the parent, and the five groups under it are declared without one.
constexpr Xt_node schedules{.element = "schedules", .code = "SCHS", .children = schedule_children,
                            .nchildren = 5, .gate = generic_gate};
// A monitor that the circuit does not have answers with an element of its own carrying 69.
constexpr Xt_node monitor_temp{.element = "monitor_temp", .code = "MT", .shape = XN_LEAFGROUP, .leaves = temp_leaves,
                               .nleaves = 4, .gate = temp_gate, .gate_lands = XG_OWN};
constexpr Xt_node monitor_defrost{.element = "monitor_defrost", .code = "MD", .shape = XN_LEAFGROUP,
                                  .leaves = defrost_leaves, .nleaves = 2, .gate = defrost_gate, .gate_lands = XG_OWN};
constexpr Xt_node monitor_clean{.element = "monitor_clean", .code = "MC", .shape = XN_LEAFGROUP,
                                .leaves = clean_leaves, .nleaves = 2, .gate = clean_gate, .gate_lands = XG_OWN};
constexpr Xt_node monitor_digital{.element = "monitor_digital", .code = "MI", .shape = XN_LEAFGROUP,
                                  .leaves = digital_leaves, .nleaves = 2, .gate = digital_gate, .gate_lands = XG_OWN};

// The hooks make rows differ within one request. For a typed request of non-zero type on a type 6
// circuit, value_t0 gives XF_ABSENT, so value is left out, while value_dev gives XF_ALWAYS, so
// eng_units appears. The last row has no element name and is reachable only by its code, man_s.
constexpr Xt_leaf case_leaves[] = {
    {"value", "val", XI_CASE_VALUE, XT_FLOAT, XF_DETAIL, 0, XR_RO, value_t0},
    {"eng_units", "e_u", XI_CASE_ENG_UNITS, XT_INT, XF_ALWAYS, 0, XR_RO, value_dev},
    {"eng_units_display", "e_u_d", XI_CASE_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, value_t0},
    {"status_display", "s_d", XI_CASE_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, value_t0},
    {"device_id", "d_i", XI_CASE_DEVICE_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO, device_dev},
    {"device_name", "d_n", XI_CASE_DEVICE_NAME, XT_TEXT, XF_ALWAYS, 0, XR_RO, device_dev},
    {"node_addr", "n_a", XI_CASE_NODE_ADDR, XT_INT, XF_ALWAYS, 0, XR_RO, device_dev},
    {"software_version", "s_v", XI_CASE_SOFTWARE_VERSION, XT_TEXT, XF_ALWAYS, 0, XR_RO, device_ver},
    {nullptr, "man_s", XI_CASE_MANUAL_STATUS, XT_INT, XF_ABSENT, 0, XR_RW},
};
// A row names either a node or a function; XMLS is the one row with a function. The name row has
// no shown test, so it does not depend on the circuit type, while the other rows do.
constexpr Xt_child case_children[] = {
    {"NM", &case_name, nullptr, XD_OWN},
    {"SGFLT", &case_float, nullptr, XD_OWN, float_shown},
    {"XMLS", nullptr, case_tags, XD_FULL, generic_shown},
    {"SCHS", &schedules, nullptr, XD_FULL, generic_shown},
    {"MT", &monitor_temp, nullptr, XD_FULL, temp_shown},
    {"MD", &monitor_defrost, nullptr, XD_FULL, defrost_shown},
    {"MC", &monitor_clean, nullptr, XD_FULL, clean_shown},
    {"MI", &monitor_digital, nullptr, XD_FULL, digital_shown},
    {"OFS", &case_offset, nullptr, XD_FULL, offset_shown},
};
// Both counts come from the array sizes, so a new leaf or child row is picked up without a change
// here.
constexpr Xt_node a_case{.element = "case",
                         .code = "CA",
                         .index = &Xml_context_rec::case_index,
                         .leaves = case_leaves,
                         .nleaves = sizeof case_leaves / sizeof case_leaves[0],
                         .children = case_children,
                         .nchildren = sizeof case_children / sizeof case_children[0],
                         .flags = XN_NARROW_DEPTH};
constexpr Xt_node cases = Xt_list("cases", "CAS", XI_CASES_TOTAL, &a_case);
}  // namespace

// The one name visible outside this unit; the CAS row of the circuit's child table calls it.
bool Xnode_cases(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&cases, h, p, s, d); }
