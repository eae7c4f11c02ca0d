// The cooling branch of an HVAC unit (AH[n].COOL): offset or occupied/unoccupied setpoints, the
// cooling stages with their delays and relays, freeze protection, and night setback with its
// offset and schedules. Which parts exist follows the unit's kind.
#include "xml/tree/XTREE-HVAC.h"

namespace {
using namespace xt_hvac;
// Kind 7, like a negative kind, falls in neither this range nor the next, so a part tied to one of
// the two ranges is not built for it.
bool kinds_0_3() { return kind() >= 0 && kind() <= 3; }
bool kinds_4_6() { return kind() >= 4 && kind() <= 6; }

// The gates give 0 for the kinds a node serves and a nonzero code for the rest. Each name lists
// the kinds that are refused, except not_4_6_gate, which refuses all but 4 to 6.
int kind7_gate() { return kind() == 7 ? 69 : 0; }
int kinds_4_7_gate() { return kind() >= 4 && kind() <= 7 ? 69 : 0; }
int kinds_4_6_gate() { return kinds_4_6() ? 69 : 0; }
int not_4_6_gate() { return kinds_4_6() ? 0 : 69; }
// The kind is tested before the setback's use: kind 5 gives 69 whether or not the setback is used,
// while kind 1 gives 42 when it is not used and 0 when it is.
int schedules_gate() { return kinds_4_6() ? 69 : nsb_in_use() ? 0 : 42; }
// The night setback's use is read into the context on every entry.
int nsb_entry() { return xt_hvac::nsb_entry(XI_HVAC_COOL_NIGHTSETBACK_USE); }
// Freeze protection exists when the unit has a cooling stage (a failed read counts as none).
bool freeze_built() {
  int32_t n = 0;
  // The kind is tested first, so the stage total is not read for kinds 4 to 7. Xval_geti has to
  // succeed before n is trusted as a count.
  return kinds_0_3() && Xval_geti(XI_HVAC_COOL_STAGES_TOTAL, &n) == 0 && n > 0;
}
// The freeze-protection setpoint and its units are shown with detail for type 1 only.
bool freeze_type_1() {
  int32_t t = 0;
  // With detail off the type is not read at all, and the answer is the same as for another type or
  // a failed read.
  return Xml_context.detail != 0 && Xval_geti(XI_HVAC_COOL_FREEZE_PROTECTION_TYPE, &t) == 0 && t == 1;
}
// When the condition fails, the setpoint and units fall back to XF_EMPTY, whereas the list id
// below falls back to XF_ABSENT, so the three fills cannot be merged into one.
uint8_t freeze_set_fill() { return freeze_type_1() ? XF_SETPOINT : XF_EMPTY; }
uint8_t freeze_units_fill() { return freeze_type_1() ? XF_DETAIL : XF_EMPTY; }
uint8_t freeze_list_fill() { return freeze_type_1() ? XF_ALWAYS : XF_ABSENT; }

constexpr Xt_leaf offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_COOL_OFFSET_SETPOINT)};
constexpr Xt_leaf occupied_leaves[] = {
    {"setpoint", "set", XI_HVAC_COOL_OCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf unoccupied_leaves[] = {
    {"setpoint", "set", XI_HVAC_COOL_UNOCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
// The status row here carries the same fill and access as the setpoint, XF_SETPOINT and XT_RW; the
// text shown for it is a separate row with XT_R.
constexpr Xt_leaf stage_leaves[] = {
    {"setpoint", "set", XI_HVAC_COOL_STAGE_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
    {"status", "status", XI_HVAC_COOL_COOLING_STAGE_STATUS, XT_INT, XF_SETPOINT, 1, XT_RW},
    {"status_display", "s_d", XI_HVAC_COOL_STAGE_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
    {"status_list_id", "s_l_id", XI_HVAC_COOL_STAGE_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL},
};
constexpr Xt_leaf pre_delay_leaves[] = {
    {"time", "tm", XI_HVAC_COOL_STAGE_PRE_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf post_delay_leaves[] = {
    {"time", "tm", XI_HVAC_COOL_STAGE_POST_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf relay_leaves[] = {
    XT_STATUS_ROWS(XI_HVAC_COOL_COOLING_RELAY_STATUS, XT_RL),
};
constexpr Xt_leaf relay_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_COOL_STAGE_COOLING_RELAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XT_RW},
};
// The type rows have fixed fills. The setpoint and units rows also name a fill function, and each
// such function reads the type again when it is called, so a changed type takes effect without any
// stored state.
constexpr Xt_leaf freeze_leaves[] = {
    {"type", "type", XI_HVAC_COOL_FREEZE_PROTECTION_TYPE, XT_INT, XF_SETPOINT, 1, XT_RW},
    {"type_display", "type_d", XI_HVAC_COOL_FREEZE_PROTECTION_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
    {"type_list_id", "type_l_id", XI_HVAC_COOL_FREEZE_PROTECTION_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL},
    {"setpoint", "set", XI_HVAC_COOL_FREEZE_PROTECTION_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW, freeze_set_fill},
    {"eng_units", "e_u", XI_HVAC_COOL_FREEZE_PROTECTION_ENG_UNITS, XT_INT, XF_DETAIL, 0, XT_R, freeze_units_fill},
    {"eng_units_display", "e_u_d", XI_HVAC_COOL_FREEZE_PROTECTION_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R,
     freeze_units_fill},
    {"eng_units_list_id", "e_u_l_id", XI_HVAC_COOL_FREEZE_PROTECTION_ENG_UNITS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL,
     freeze_list_fill},
};
constexpr Xt_leaf nsb_leaves[] = {
    XT_USE_ROWS(XI_HVAC_COOL_NIGHTSETBACK_USE, XT_RL),
    {"status", "status", XI_HVAC_COOL_NIGHTSETBACK_STATUS, XT_INT, XF_DETAIL, 0, XT_R, nsb_status_fill},
    {"status_display", "s_d", XI_HVAC_COOL_NIGHTSETBACK_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R, nsb_status_fill},
    {"status_list_id", "s_l_id", XI_HVAC_COOL_NIGHTSETBACK_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL,
     nsb_status_list_fill},
};
constexpr Xt_leaf nsb_offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_COOL_NIGHTSETBACK_OFFSET_SETPOINT)};
// The row has no element name, only the code "tl". It is attached to the schedules node by hand
// further down, since the list builder is given the total's item but not this leaf.
constexpr Xt_leaf schedules_leaves[] = {
    {nullptr, "tl", XI_HVAC_COOL_NIGHTSETBACK_SCHEDULES_TOTAL, XT_INT, XF_ALWAYS, 0, XT_RW},
};
constexpr Xt_leaf schedule_leaves[] = {XT_SCHEDULE_LEAVES(XI_HVAC_COOL_NIGHTSETBACK_SCHEDULE_TYPE)};


// The gate refuses kinds 4 to 7, the counterpart of the kinds_0_3 predicate in cooling_children.
// Change the two together, or a part could be listed and yet refused when addressed.
constexpr Xt_node offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", offset_leaves), kinds_4_7_gate, XG_OWN, XN_GATE_FIRST);
constexpr Xt_node occupied = Xt_with_gate(Xt_leafgroup("occupied", "OCC", occupied_leaves), not_4_6_gate);
constexpr Xt_node unoccupied = Xt_with_gate(Xt_leafgroup("unoccupied", "UOC", unoccupied_leaves), not_4_6_gate);
constexpr Xt_node pre_delay = Xt_with_gate(Xt_leafgroup("pre_delay", "PRED", pre_delay_leaves), kind3_gate);
constexpr Xt_node post_delay = Xt_with_gate(Xt_leafgroup("post_delay", "POSD", post_delay_leaves), kind3_gate);
constexpr Xt_node relay_name = Xt_leafgroup("name", "NM", relay_name_leaves);
constexpr Xt_child relay_children[] = {{"NM", &relay_name}};
constexpr Xt_node relay = Xt_with_gate(Xt_group("cooling_relay", "COOL_RO", relay_leaves, relay_children), kind3_gate);
// Used as the predicate for the delays and the relay, whose nodes also carry kind3_gate.
bool not_kind3() { return kind() != 3; }
constexpr Xt_child stage_children[] = {
    {"PRED", &pre_delay, nullptr, XD_FULL, not_kind3},
    {"POSD", &post_delay, nullptr, XD_FULL, not_kind3},
    {"COOL_RO", &relay, nullptr, XD_FULL, not_kind3},
};
// The stage itself is refused for kinds 4 to 6, although the list around it is refused for kind 7
// alone. For kind 5 the stages node therefore gives its total but no members.
constexpr Xt_node stage = Xt_with_gate(Xt_member("stage", "STG", &Xml_context_rec::stage_index, stage_leaves, stage_children),
                                    kinds_4_6_gate, XG_OWN);
bool stages_listed() { return !kinds_4_6(); }
// The builder result is copied, adjusted and returned inside a lambda that runs at once. This
// keeps the node constexpr, so everything called in the lambda must be usable in a constant
// expression.
constexpr Xt_node stages = [] {
  Xt_node n = Xt_with_gate(Xt_list("stages", "STGS", XI_HVAC_COOL_STAGES_TOTAL, &stage), kind7_gate);
  n.members_shown = stages_listed;
  return n;
}();
// The gate looks at the kind alone. Whether the unit has a cooling stage is tested by freeze_built
// in the children table.
constexpr Xt_node freeze = Xt_with_gate(Xt_leafgroup("freeze_protection", "FRZ", freeze_leaves), kinds_4_7_gate, XG_OWN,
                                     XN_GATE_FIRST);
constexpr Xt_node nsb_offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", nsb_offset_leaves), nsb_offset_gate, XG_HOST,
                                         XN_GATE_FIRST);
constexpr Xt_node schedule = Xt_with_gate(
    [] {
      Xt_node n = Xt_leafgroup("schedule", "SCH", schedule_leaves);
      // A schedule's number is held in stage_index, the same context field the cooling stages use.
      // The context can hold one of the two at a time, so code working on a schedule must not
      // expect a stage number to survive.
      n.index = &Xml_context_rec::stage_index;
      return n;
    }(),
    schedule_gate, XG_HOST, XN_GATE_FIRST);
constexpr Xt_node schedules = [] {
  Xt_node n = Xt_with_gate(Xt_list("schedules", "SCHS", XI_HVAC_COOL_NIGHTSETBACK_SCHEDULES_TOTAL, &schedule),
                           schedules_gate, XG_HOST, XN_TOTAL_SETPOINT);
  // Leaves and their count are set as a pair; a second row in schedules_leaves would need nleaves
  // raised as well.
  n.leaves = schedules_leaves;
  n.nleaves = 1;
  return n;
}();
// Both the use and the kind are needed: kind 2 with the setback in use has the offset and
// schedules, kind 2 without it has neither.
bool nsb_children() { return nsb_in_use() && kinds_0_3(); }
constexpr Xt_child nsb_children_rows[] = {
    {"OFS", &nsb_offset, nullptr, XD_FULL, nsb_children},
    {"SCHS", &schedules, nullptr, XD_FULL, nsb_children},
};
constexpr Xt_node nightsetback = [] {
  Xt_node n = Xt_with_gate(Xt_group("nightsetback", "NSB", nsb_leaves, nsb_children_rows), kinds_4_7_gate, XG_OWN);
  // The entry function refreshes the setback's use, which the children's predicate and
  // schedules_gate then ask for through nsb_in_use. Without it they could answer from the use of
  // another unit or branch.
  n.entry = nsb_entry;
  return n;
}();

// A unit of kind 1 with two cooling stages has OFS, STGS, NSB and FRZ; with no stage FRZ drops
// out. A unit of kind 5 has STGS, OCC and UOC. For kind 7 every predicate is false.
constexpr Xt_child cooling_children[] = {
    {"OFS", &offset, nullptr, XD_FULL, kinds_0_3},
    {"STGS", &stages, nullptr, XD_FULL, [] { return kinds_0_3() || kinds_4_6(); }},
    {"NSB", &nightsetback, nullptr, XD_FULL, kinds_0_3},
    {"FRZ", &freeze, nullptr, XD_FULL, freeze_built},
    {"OCC", &occupied, nullptr, XD_FULL, kinds_4_6},
    {"UOC", &unoccupied, nullptr, XD_FULL, kinds_4_6},
};
constexpr Xt_node cooling{.element = "cooling",
                          .code = "COOL",
                          .children = cooling_children,
                          .nchildren = sizeof cooling_children / sizeof cooling_children[0],
                          .gate = kind7_gate,
                          .gate_lands = XG_OWN};
}  // namespace

bool Xnode_cooling(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&cooling, host, path, slots, depth);
}
