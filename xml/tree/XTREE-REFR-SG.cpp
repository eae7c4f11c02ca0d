// A suction group of a rack (SG[n]): its own values, its name and settings (floating suction,
// maximum pressure float, capacity, deviation, last slope change, offset, safety cut-out), and the
// heads of its night setback, compressors, circuits and drives.
#include "xml/tree/XTREE-REFR.h"

namespace {
// The rack's gate has stored this kind before a group is reached. The group's node has no gate of
// its own and depends on it.
int kind() { return Xml_context.rack_kind; }
int type() { return Xml_context.request_type; }
// Slope and float are asked anew on each call for the current suction_index, so that index must be
// set before a fill, gate or predicate runs.
bool slope() { return Xval_sg_comp_slope(Xml_context.suction_index); }
bool float_on() { return Xcfg_sg_float_on(Xml_context.suction_index); }

// The group's own values: not for a networked pack; in read_system only for a typed request.
bool refr_sg_values_shown() { return kind() != 2 && (!Xr_system() || Xr_typed()); }
// Passes the given fill on only for request type 0. Since read_system shows values only to types 1
// and 2, leaves filled through here never appear in read_system.
uint8_t refr_sg_type0(uint8_t fill) { return refr_sg_values_shown() && type() == 0 ? fill : XF_ABSENT; }
uint8_t detail0() { return refr_sg_type0(XF_DETAIL); }
uint8_t setpoint0() { return refr_sg_type0(XF_SETPOINT); }
// The step delays are also left out when the group's compressors run by slope, the same condition
// that removes the deviation and last slope change nodes.
uint8_t delay0() { return slope() ? XF_ABSENT : refr_sg_type0(XF_DETAIL); }
// The unit is the one value of the group a typed request gets: with type 1 in read_system
// eng_units is shown, while value, setpoint and status are absent. With type 0 and no detail it is
// an empty element.
uint8_t refr_sg_units_fill() {
  if (!refr_sg_values_shown()) return XF_ABSENT;
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}

// The label itself needs request type 0, whereas its display text is also given to typed requests.
// Both are limited to racks of kind 0.
uint8_t refr_sg_label_fill() { return kind() == 0 && type() == 0 ? XF_SETPOINT : XF_ABSENT; }
uint8_t label_display_fill() {
  if (kind() != 0) return XF_ABSENT;
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}
uint8_t list_id_fill() { return kind() == 0 && !Xr_system() ? XF_ALWAYS : XF_ABSENT; }

// The gates refuse a node with 69 on the same condition the predicates below use to leave it out
// of the list. The predicates also test the rack kind and read_system; the gates of float and
// slope do not.
int refr_sg_float_gate() { return float_on() ? 0 : 69; }
int slope_gate() { return slope() ? 69 : 0; }
int cutout_gate() { return kind() == 2 ? 69 : 0; }

// Most of the group's settings hang on this one test, so in read_system, or on a rack of another
// kind, they disappear together.
bool settings() { return kind() == 0 && !Xr_system(); }
bool float_shown() { return settings() && float_on(); }
bool slope_shown() { return settings() && !slope(); }
bool drives_shown() { return kind() == 2; }

// The first two rows have no fill function, so the name is there for every rack kind; the three
// label rows narrow themselves to kind 0.
constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_SG_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 0, XR_RO},
    {"user_def", "u_d", XI_SG_NAME_USER_DEF, XT_TEXT, XF_SYSTEM, 1, XR_RW},
    {"label", "lbl", XI_SG_NAME_LABEL, XT_INT, XF_SETPOINT, 1, XR_RW, refr_sg_label_fill},
    {"label_display", "lbl_d", XI_SG_NAME_LABEL_DISPLAY, XT_TEXT, XF_ALWAYS, 0, XR_RO, label_display_fill},
    {"list_id", "lbl_l_id", XI_SG_NAME_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO, list_id_fill},
};
// XT_VALUE_ROWS supplies the value and unit rows, and the list id is added by hand. The nodes
// state the total of 4 as a plain number, which has to be kept in step with the table.
constexpr Xt_leaf float_leaves[] = {
    XT_VALUE_ROWS(XI_SG_SUCTION_FLOAT_VALUE),
    {"eng_units_list_id", "e_u_l_id", XI_SG_SUCTION_FLOAT_ENG_UNITS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST},
};
constexpr Xt_leaf max_float_leaves[] = {
    XT_VALUE_ROWS(XI_SG_MAX_PRESSURE_FLOAT_VALUE),
    {"eng_units_list_id", "e_u_l_id", XI_SG_MAX_PRESSURE_FLOAT_ENG_UNITS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST},
};
constexpr Xt_leaf capacity_leaves[] = {
    {"value", "val", XI_SG_SUCTION_CAPACITY_VALUE, XT_FLOAT, XF_DETAIL, 0, XR_RO},
    {"type", "type", XI_SG_CAPACITY_TYPE, XT_INT, XF_DETAIL, 0, XR_RO},
    {"type_display", "type_d", XI_SG_SUCTION_CAPACITY_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"type_list_id", "type_l_id", XI_SG_CAPACITY_TYPE_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST},
};
// The list id here is XF_ALWAYS, unlike the one of the capacity, which is XF_DETAIL_ONLY.
constexpr Xt_leaf deviation_leaves[] = {
    {"type", "type", XI_SG_DEVIATION_TYPE, XT_INT, XF_DETAIL, 0, XR_RO},
    {"type_display", "type_d", XI_SG_DEVIATION_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"type_list_id", "type_l_id", XI_SG_DEVIATION_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST},
};
constexpr Xt_leaf slope_leaves[] = {
    {"type", "type", XI_SG_LAST_SLOPE_CHANGE_TYPE, XT_INT, XF_DETAIL, 0, XR_RO},
    {"type_display", "type_d", XI_SG_LAST_SLOPE_CHANGE_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"type_list_id", "type_l_id", XI_SG_LAST_SLOPE_CHANGE_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST},
};
constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_SG_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_SG_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_SG_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf cutout_leaves[] = {
    {"setpoint", "set", XI_SG_SAFETY_CUTOUT_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW},
};

constexpr Xt_node sg_name = Xt_leafgroup("name", "NM", name_leaves);
constexpr Xt_node sg_float{.element = "suction_float", .code = "SGFLT", .shape = XN_LEAFGROUP,
                           .leaves = float_leaves, .nleaves = 4, .gate = refr_sg_float_gate};
// Shares its gate with sg_float, as the maximum pressure float has a meaning only while floating
// suction is on.
constexpr Xt_node sg_max_float{.element = "max_pressure_float", .code = "MXPRFLT", .shape = XN_LEAFGROUP,
                               .leaves = max_float_leaves, .nleaves = 4, .gate = refr_sg_float_gate};
constexpr Xt_node sg_capacity = Xt_leafgroup("suction_capacity", "SGCAP", capacity_leaves);
constexpr Xt_node sg_deviation{.element = "deviation", .code = "DEV", .shape = XN_LEAFGROUP,
                               .leaves = deviation_leaves, .nleaves = 3, .gate = slope_gate};
constexpr Xt_node sg_slope{.element = "last_slope_change", .code = "L_S_CHG", .shape = XN_LEAFGROUP,
                           .leaves = slope_leaves, .nleaves = 3, .gate = slope_gate};
constexpr Xt_node sg_offset = Xt_leafgroup("offset", "OFS", offset_leaves);
// A networked pack has no safety cut-out: the node answers with an element of its own carrying 69.
constexpr Xt_node sg_cutout{.element = "safety_cutout", .code = "SAFC", .shape = XN_LEAFGROUP,
                            .leaves = cutout_leaves, .nleaves = 1, .gate = cutout_gate, .gate_lands = XG_OWN};

// Each row has a fill function, which can take the leaf out altogether. On a rack of kind 2 they
// all answer XF_ABSENT, so the group shows no values of its own there.
constexpr Xt_leaf suction_leaves[] = {
    {"value", "val", XI_SG_VALUE, XT_FLOAT, XF_DETAIL, 0, XR_RO, detail0},
    {"manual_status", "man_s", XI_SG_MANUAL_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW, setpoint0},
    {"setpoint", "set", XI_SG_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, setpoint0},
    {"eng_units", "e_u", XI_SG_ENG_UNITS, XT_INT, XF_ALWAYS, 0, XR_RO, refr_sg_units_fill},
    {"eng_units_display", "e_u_d", XI_SG_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, detail0},
    {"status_display", "s_d", XI_SG_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, detail0},
    {"step_up_delay", "step_up_dly", XI_SG_STEP_UP_DELAY, XT_INT, XF_DETAIL, 0, XR_RO, delay0},
    {"step_down_delay", "step_dn_dly", XI_SG_STEP_DOWN_DELAY, XT_INT, XF_DETAIL, 0, XR_RO, delay0},
};
// A group on a rack of kind 2 lists just NM, CTS and DRS. On kind 0 outside read_system, with
// float on and no slope, everything but DRS is listed; with slope, DEV and L_S_CHG go too. In
// read_system kind 0 keeps NM and CTS.
constexpr Xt_child suction_children[] = {
    {"NM", &sg_name, nullptr, XD_FULL_OR_SYSTEM},
    {"SGFLT", &sg_float, nullptr, XD_FULL_OR_SYSTEM, float_shown},
    {"MXPRFLT", &sg_max_float, nullptr, XD_FULL_OR_SYSTEM, float_shown},
    {"SGCAP", &sg_capacity, nullptr, XD_FULL_OR_SYSTEM, settings},
    {"DEV", &sg_deviation, nullptr, XD_FULL_OR_SYSTEM, slope_shown},
    {"L_S_CHG", &sg_slope, nullptr, XD_FULL_OR_SYSTEM, slope_shown},
    {"SAFC", &sg_cutout, nullptr, XD_FULL_OR_SYSTEM, settings},
    {"NSB", nullptr, Xnode_nightsetback, XD_FULL_OR_SYSTEM, settings},
    {"CPS", nullptr, Xnode_compressors, XD_FULL_OR_SYSTEM, settings},
    {"OFS", &sg_offset, nullptr, XD_FULL_OR_SYSTEM, settings},
    {"CTS", nullptr, Xnode_circuits, XD_FULL_OR_SYSTEM},
    {"DRS", nullptr, Xnode_drives, XD_FULL_OR_SYSTEM, drives_shown},
};
// The counts are taken from the tables, so a row added to either one is included without a change
// here.
constexpr Xt_node suction{.element = "suction",
                          .code = "SG",
                          .index = &Xml_context_rec::suction_index,
                          .leaves = suction_leaves,
                          .nleaves = sizeof suction_leaves / sizeof suction_leaves[0],
                          .children = suction_children,
                          .nchildren = sizeof suction_children / sizeof suction_children[0]};
}  // namespace

bool Xnode_suction(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&suction, h, p, s, d); }
