// The miscellaneous-points branch of the system tree (SYS.MISC): calculated points, conversions,
// relays (XTREE-MISC-RELAY.cpp), sensors, digital inputs and variable outputs.
#include <cstring>

#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Builds the branch from constant tables, one list for each sort of point, which Xt_run follows
// from Xnode_misc. The lists share one field of the Xml_context, point_index, for the member in
// hand, so its meaning depends on the list being walked. Calculated points differ from the others:
// their list is scanned for slots in use, and each member passes through a function that first
// checks that the slot is configured. Relays are handed over to Xnode_misc_relays.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;


// Taking the table as an array reference lets the compiler work out N, so the row count reaches
// Xt_leafgroup without being written down. A plain pointer would lose it.
template <int N>
constexpr Xt_node name_group(const Xt_leaf (&leaves)[N]) { return Xt_leafgroup("name", "NM", leaves); }

// ---- Calculated points ---------------------------------------------------------------------------------
constexpr Xt_leaf calc_name_leaves[] = {{"name_display", "n_d", XI_CALC_NAME, XT_TEXT, XF_SYSTEM, 0, R}};
constexpr Xt_node calc_name = name_group(calc_name_leaves);
constexpr Xt_leaf calc_leaves[] = {
    {"value", "val", XI_CALC_VALUE, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"eng_units", "e_u", XI_CALC_ENG_UNITS, XT_INT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"eng_units_display", "e_u_d", XI_CALC_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"status_display", "s_d", XI_CALC_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
};
constexpr Xt_child calc_children[] = {{"NM", &calc_name, nullptr, XD_FULL_OR_SYSTEM}};
// The calcs list does not point to this node; it is reached through calc_node, which has already
// checked the slot.
constexpr Xt_node calc = Xt_member("calc", "CL", &Xml_context_rec::point_index, calc_leaves, calc_children);

// A slot without a formula reached by a path answers with a `calc` element that holds the
// requested tag path as a child element and carries 69.
bool calc_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  // Relies on point_index, which calcs names as its index field, having been set to the wanted
  // slot beforehand.
  if (!Xcfg_calc_configured(Xml_context.point_index)) {
    Xml_node* el = Xml_add_children(h, 1, "calc", 3, 0);
    // The path is taken from the tag_id slot of the request. If either node cannot be made, the
    // status becomes 7 and the walk fails.
    if (!el || !Xml_add_children(el, 1, "tag_id", 2, Xml_slot_text(s, Kw::tag_id))) {
      Xml_status = 7;
      return false;
    }
    // The answer depends on whether the error could be recorded, so an unconfigured slot does not
    // by itself make the walk fail.
    return Xt_error(el, 69);
  }
  return Xt_run(&calc, h, p, s, d);
}
// Uses the same test as calc_node, so a slot that the scan accepts is never answered with 69
// there.
bool calc_in_use() { return Xcfg_calc_configured(Xml_context.point_index); }
// Slots in use need not follow one another, so members are found by scanning up to the bound of 96
// with calc_in_use. With slots 1 and 5 in use the total is 2, and counting from 1 to 2 would miss
// slot 5. The member is a function instead of a node, so its code and index field have to be given
// here by hand.
constexpr Xt_node calcs = [] {
  Xt_node n = Xt_list("calcs", "CLS", XI_CALCS_TOTAL, nullptr);
  n.member_fn = calc_node;
  n.member_code = "CL";
  n.index = &Xml_context_rec::point_index;
  n.members = XM_SCANNED;
  n.bound = 96;
  n.in_use = calc_in_use;
  return n;
}();

// ---- Conversions ---------------------------------------------------------------------------------------
constexpr Xt_leaf conversion_name_leaves[] = {{"name_display", "n_d", XI_CONVERSION_NAME, XT_TEXT, XF_SYSTEM, 0, R}};
constexpr Xt_node conversion_name = name_group(conversion_name_leaves);
// The four limits of a conversion are read-only numbers without units of their own; the units are
// given once, on the conversion itself.
XT_LEAF_GROUP(min_input, "min_input", "MNIN", nullptr,
              {"setpoint", "set", XI_CONVERSION_MIN_INPUT_SETPOINT, XT_FLOAT, XF_DETAIL, 0, R});
XT_LEAF_GROUP(max_input, "max_input", "MXIN", nullptr,
              {"setpoint", "set", XI_CONVERSION_MAX_INPUT_SETPOINT, XT_FLOAT, XF_DETAIL, 0, R});
XT_LEAF_GROUP(min_output, "min_output", "MNOT", nullptr,
              {"setpoint", "set", XI_CONVERSION_MIN_OUTPUT_SETPOINT, XT_FLOAT, XF_DETAIL, 0, R});
XT_LEAF_GROUP(max_output, "max_output", "MXOT", nullptr,
              {"setpoint", "set", XI_CONVERSION_MAX_OUTPUT_SETPOINT, XT_FLOAT, XF_DETAIL, 0, R});
// The first text of a row is the element name and the second the code used in a path. They need
// not resemble each other: list_id is reached as e_u_l_id.
constexpr Xt_leaf conversion_leaves[] = {
    {"eng_units", "e_u", XI_MISC_CONVERSION_ENG_UNITS, XT_INT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"eng_units_display", "e_u_d", XI_MISC_CONVERSION_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"list_id", "e_u_l_id", XI_MISC_CONVERSION_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, Xs_ns_always},
};
constexpr Xt_child conversion_children[] = {
    {"NM", &conversion_name, nullptr, XD_FULL_OR_SYSTEM},
    {"MNIN", &min_input, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"MXIN", &max_input, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"MNOT", &min_output, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"MXOT", &max_output, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
};
constexpr Xt_node conversion = Xt_member("conversion", "CV", &Xml_context_rec::point_index, conversion_leaves,
                                         conversion_children);
constexpr Xt_node conversions = Xt_list("conversions", "CVS", XI_MISC_CONVERSIONS_TOTAL, &conversion);

// ---- Sensors -------------------------------------------------------------------------------------------
constexpr Xt_leaf sensor_name_leaves[] = {
    {"name_display", "n_d", XI_MISC_SENSOR_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 1, RW},
};
// Unlike the other names in this file, a sensor's name can be written.
constexpr Xt_node sensor_name = name_group(sensor_name_leaves);
constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_MISC_SENSOR_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_MISC_SENSOR_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_MISC_SENSOR_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
// Only the setpoint can be written; its units are read-only and separate from the units of the
// sensor's value.
constexpr Xt_node sensor_offset = Xt_leafgroup("offset", "OFS", offset_leaves);
// The value is read-only, while manual_status can be written. The Xs_ns_ function in each row
// matches its fill constant, and the two should be changed together.
constexpr Xt_leaf sensor_leaves[] = {
    {"value", "val", XI_MISC_SENSOR_VALUE, XT_FLOAT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"eng_units", "e_u", XI_MISC_SENSOR_ENG_UNITS, XT_INT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"eng_units_display", "e_u_d", XI_MISC_SENSOR_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"manual_status", "man_s", XI_MISC_SENSOR_MANUAL_STATUS, XT_INT, XF_SETPOINT, 1, RW, Xs_ns_setpoint},
};
// A system listing shows just the name of each sensor; the offset is left out there.
constexpr Xt_child sensor_children[] = {
    {"NM", &sensor_name, nullptr, XD_FULL_OR_SYSTEM},
    {"OFS", &sensor_offset, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
};
constexpr Xt_node sensor = Xt_member("sensor", "SI", &Xml_context_rec::point_index, sensor_leaves, sensor_children);
constexpr Xt_node sensors = Xt_list("sensors", "SIS", XI_MISC_SENSORS_TOTAL, &sensor);

// ---- Digital inputs ------------------------------------------------------------------------------------
constexpr Xt_leaf input_name_leaves[] = {{"name_display", "n_d", XI_MISC_INPUT_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 0, R}};
constexpr Xt_node input_name = name_group(input_name_leaves);
// Nothing about a digital input can be written here, neither its status nor its name.
constexpr Xt_leaf input_leaves[] = {
    {"status", "status", XI_INPUT_STATUS, XT_INT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"status_display", "s_d", XI_MISC_INPUT_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"status_list_id", "s_l_id", XI_MISC_INPUT_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, Xs_ns_always},
};
constexpr Xt_child input_children[] = {{"NM", &input_name, nullptr, XD_FULL_OR_SYSTEM}};
// The code OI also names the control input group of a relay in XTREE-MISC-RELAY.cpp. Codes are
// told apart by their parent, so OIS.OI[2] and ROS.RO[2].OI do not clash.
constexpr Xt_node input = Xt_member("input", "OI", &Xml_context_rec::point_index, input_leaves, input_children);
constexpr Xt_node inputs = Xt_list("inputs", "OIS", XI_MISC_INPUTS_TOTAL, &input);

// ---- Variable outputs ----------------------------------------------------------------------------------
constexpr Xt_leaf var_out_name_leaves[] = {
    {"name_display", "n_d", XI_MISC_VAR_OUT_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 0, R},
};
constexpr Xt_node var_out_name = name_group(var_out_name_leaves);
// SI below a variable output is a group without an index, not a member of the SIS list.
XT_LEAF_GROUP(var_out_sensor, "sensor", "SI", nullptr, XT_VALUE_ROWS(XI_MISC_VAR_OUT_SENSOR_VALUE));
XT_LEAF_GROUP(var_out_output, "output", "OUT", nullptr, XT_VALUE_ROWS(XI_MISC_VAR_OUT_OUTPUT_VALUE));
// C++ has no arrays of length zero, so a node without values of its own gets this single row,
// which has no name, no access rights and is marked absent. Both var_out and misc use it.
constexpr Xt_leaf no_leaves[] = {{nullptr, "", 0, XT_INT, XF_ABSENT, 0, 0}};
constexpr Xt_child var_out_children[] = {
    {"NM", &var_out_name, nullptr, XD_FULL_OR_SYSTEM},
    {"SI", &var_out_sensor, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"OUT", &var_out_output, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
};
constexpr Xt_node var_out = Xt_member("var_out", "VO", &Xml_context_rec::point_index, no_leaves, var_out_children);
constexpr Xt_node var_outs = Xt_list("var_outs", "VOS", XI_MISC_VAR_OUTS_TOTAL, &var_out);

// ---- misc -------------------------------------------------------------------------------------------------
constexpr Xt_child misc_children[] = {
    {"CLS", &calcs, nullptr, XD_FULL_OR_SYSTEM},
    {"CVS", &conversions, nullptr, XD_FULL_OR_SYSTEM},
    {"ROS", nullptr, Xnode_misc_relays, XD_FULL_OR_SYSTEM},
    {"SIS", &sensors, nullptr, XD_FULL_OR_SYSTEM},
    {"OIS", &inputs, nullptr, XD_FULL_OR_SYSTEM},
    {"VOS", &var_outs, nullptr, XD_FULL_OR_SYSTEM},
};
// The branch has children only. Each of them is also offered in system listings, where the lists
// in turn keep little more than their members' names.
constexpr Xt_node misc = Xt_group("misc", "MISC", no_leaves, misc_children);
}  // namespace

// Single way into these tables, which are private to the file; the outcome of the walk is returned
// unchanged.
bool Xnode_misc(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&misc, host, path, slots, depth);
}
