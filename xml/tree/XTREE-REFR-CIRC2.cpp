// The parts of a circuit besides its defrosts and cases: dual temperature with its offset, the
// circuit's relay and fan relay with their names, its cut-in and cut-out, and the stages of a
// subcooler with their cut-in and cut-out.
#include "xml/tree/XTREE-REFR.h"

namespace {
// The circuit kind is read from the shared context at each call, so circuit_kind must be set
// before a node here runs. The gates below single out kinds 0, 1 and 6 (no dual temperature), 1
// (subcooler stages) and 5 (door control unit cut-in and cut-out).
int ctype() { return Xml_context.circuit_kind; }

// The dual-temperature node keeps its use (item 478) in element_kind for its offset.
int dual_gate() {
  // These kinds are refused before the use is read, so element_kind keeps whatever value it had
  // before.
  if (ctype() == 0 || ctype() == 1 || ctype() == 6) return 69;
  int32_t use = 0;
  // A use that cannot be read counts as 0, not in use. The dual-temperature node still passes, but
  // its offset is then refused.
  if (Xval_geti(XI_CIRC_DUAL_TEMP_USE, &use) != 0) use = 0;
  // This must be stored before the offset is reached: dual_offset_gate and dual_in_use look only
  // at element_kind and never read the item again. With a use of 2 the offset passes; with 0 its
  // gate gives 10.
  Xml_context.element_kind = use;
  return 0;
}
// The refusal is 10, not the 69 given for a wrong circuit kind: the kind does have a dual
// temperature, but its use is 0. The answer holds only after dual_gate has run for the same
// circuit.
int dual_offset_gate() { return Xml_context.element_kind != 0 ? 0 : 10; }
bool dual_in_use() { return Xml_context.element_kind != 0; }
// The relay and its name share this gate, so a request straight to the name is refused with the
// same 10 as one to the relay.
int circ2_relay_gate() { return Xcfg_circuit_relay_shown() ? 0 : 10; }
int circ2_fan_gate() { return Xcfg_circuit_fan_relay() ? 0 : 10; }
int door_unit_gate() { return ctype() == 5 ? 0 : 69; }
int subcooler_gate() { return ctype() == 1 ? 0 : 69; }
// Status text is dropped when Xr_system() holds, and otherwise gets the same fill as the fixed
// column of its row. Keep the two in step when changing a row.
uint8_t not_system_detail() { return Xr_system() ? XF_ABSENT : XF_DETAIL; }
uint8_t not_system_detail_only() { return Xr_system() ? XF_ABSENT : XF_DETAIL_ONLY; }

constexpr Xt_leaf dual_offset_leaves[] = {
    {"setpoint", "set", XI_CIRC_DUAL_TEMP_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_CIRC_DUAL_TEMP_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CIRC_DUAL_TEMP_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
// nleaves is a hand-written count here and in the other nodes of this table set. A row added to a
// leaf array is not covered until its node's count is raised too.
constexpr Xt_node dual_offset{.element = "offset", .code = "OFS", .shape = XN_LEAFGROUP,
                              .leaves = dual_offset_leaves, .nleaves = 3, .gate = dual_offset_gate};
constexpr Xt_leaf dual_leaves[] = {
    {"use", "u", XI_CIRC_DUAL_TEMP_USE, XT_INT, XF_DETAIL, 0, XR_RO},
    {"use_display", "u_dis", XI_CIRC_DUAL_TEMP_USE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"use_list_id", "u_l_id", XI_CIRC_DUAL_TEMP_USE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST},
    {"setpoint", "set", XI_CIRC_DUAL_TEMP_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW},
};
// The child's condition tests the same element_kind as dual_offset_gate. If one changes, the other
// must follow, or a whole dual temperature and a direct request for its offset would disagree.
constexpr Xt_child dual_children[] = {{"OFS", &dual_offset, nullptr, XD_FULL_OR_SYSTEM, dual_in_use}};
constexpr Xt_node dual{.element = "dual_temp", .code = "DLT", .leaves = dual_leaves, .nleaves = 4,
                       .children = dual_children, .nchildren = 1, .gate = dual_gate};

// The circuit's relay and its fan relay: one shape with two item sets.
constexpr Xt_leaf relay_leaves[] = {
    {"status", "status", XI_CIRC_RELAY_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"status_display", "s_d", XI_CIRC_RELAY_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, not_system_detail},
    {"status_list_id", "s_l_id", XI_CIRC_RELAY_STATUS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST,
     not_system_detail_only},
};
constexpr Xt_leaf relay_name_leaves[] = {
    {"name_display", "n_d", XI_CIRC_RELAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};
constexpr Xt_node relay_name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP,
                             .leaves = relay_name_leaves, .nleaves = 1, .gate = circ2_relay_gate};
constexpr Xt_child relay_children[] = {{"NM", &relay_name, nullptr, XD_OWN}};
// The number and the name are kept apart: the status rows belong to the relay itself, while the
// writable name sits in a child element NM.
constexpr Xt_node relay{.element = "relay", .code = "RO", .leaves = relay_leaves, .nleaves = 3,
                        .children = relay_children, .nchildren = 1, .gate = circ2_relay_gate};

constexpr Xt_leaf fan_leaves[] = {
    {"status", "status", XI_CIRC_FAN_RELAY_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"status_display", "s_d", XI_CIRC_FAN_RELAY_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, not_system_detail},
    {"status_list_id", "s_l_id", XI_CIRC_FAN_RELAY_STATUS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST,
     not_system_detail_only},
};
constexpr Xt_leaf fan_name_leaves[] = {
    {"name_display", "n_d", XI_CIRC_FAN_RELAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};
constexpr Xt_node fan_name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP,
                           .leaves = fan_name_leaves, .nleaves = 1, .gate = circ2_fan_gate};
constexpr Xt_child fan_children[] = {{"NM", &fan_name, nullptr, XD_OWN}};
// This repeats the relay's layout with the fan relay's items and its own gate, so one relay can be
// shown without the other.
constexpr Xt_node fan_relay{.element = "fan_relay", .code = "FN_RO", .leaves = fan_leaves, .nleaves = 3,
                            .children = fan_children, .nchildren = 1, .gate = circ2_fan_gate};

// Cut-in and cut-out of a door control unit circuit; elsewhere an element of their own with 69.
constexpr Xt_leaf cutin_leaves[] = {{"setpoint", "set", XI_CIRC_CUTIN_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW}};
constexpr Xt_leaf cutout_leaves[] = {{"setpoint", "set", XI_CIRC_CUTOUT_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW}};
constexpr Xt_node cutin{.element = "cutin", .code = "CI", .shape = XN_LEAFGROUP, .leaves = cutin_leaves,
                        .nleaves = 1, .gate = door_unit_gate, .gate_lands = XG_OWN};
constexpr Xt_node cutout{.element = "cutout", .code = "CO", .shape = XN_LEAFGROUP, .leaves = cutout_leaves,
                         .nleaves = 1, .gate = door_unit_gate, .gate_lands = XG_OWN};

// A subcooler's stage (STG[n]) and its cut-in and cut-out.
constexpr Xt_leaf stage_cutin_leaves[] = {{"setpoint", "set", XI_CIRC2_STAGE_CUTIN, XT_FLOAT, XF_SETPOINT, 1, XR_RW}};
constexpr Xt_leaf stage_cutout_leaves[] = {{"setpoint", "set", XI_CIRC2_CUTOUT, XT_FLOAT, XF_SETPOINT, 1, XR_RW}};
// The stage cut-in and cut-out repeat their parent's gate, so a path that goes straight to CI or
// CO on a circuit of another kind gets 69 as well.
constexpr Xt_node stage_cutin{.element = "cutin", .code = "CI", .shape = XN_LEAFGROUP, .leaves = stage_cutin_leaves,
                              .nleaves = 1, .gate = subcooler_gate, .gate_lands = XG_OWN};
constexpr Xt_node stage_cutout{.element = "cutout", .code = "CO", .shape = XN_LEAFGROUP,
                               .leaves = stage_cutout_leaves, .nleaves = 1, .gate = subcooler_gate,
                               .gate_lands = XG_OWN};
constexpr Xt_child stage_children[] = {
    {"CI", &stage_cutin, nullptr, XD_FULL_OR_SYSTEM},
    {"CO", &stage_cutout, nullptr, XD_FULL_OR_SYSTEM},
};
// The stage has no values of its own, only its two children. Which stage is meant comes from
// stage_index in the context, named here by a member pointer, so one constant table serves every
// stage number.
constexpr Xt_node stage{.element = "stage", .code = "STG", .index = &Xml_context_rec::stage_index,
                        .children = stage_children, .nchildren = 2, .gate = subcooler_gate};
}  // namespace

// The entry points differ only in the table they hand to Xt_run. The tables are constant; what
// varies by circuit comes from Xml_context and the configuration when a gate or fill function is
// called.
bool Xnode_dual_temp(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&dual, h, p, s, d); }
bool Xnode_circuit_relay(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&relay, h, p, s, d); }
bool Xnode_circuit_fan_relay(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&fan_relay, h, p, s, d); }
// Cut-in and cut-out of a door control unit are entered separately, whereas those of a subcooler
// are reached as children of its stage.
bool Xnode_circuit_cutin(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&cutin, h, p, s, d); }
bool Xnode_circuit_cutout(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&cutout, h, p, s, d); }
bool Xnode_circuit_stage(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&stage, h, p, s, d); }
