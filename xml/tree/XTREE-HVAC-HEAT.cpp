// The heating branch of an HVAC unit (AH[n].HT): for units of kind 6 the occupied and unoccupied
// heating setpoints and the stage count; for the others heat reclaim (offset or occupied and
// unoccupied setpoints, stages with delays, relay and proof input, night setback) and auxiliary
// heat (type, setpoint, offset or occupied and unoccupied setpoints, stages with delays and relay).
#include <cstring>
#include <initializer_list>

#include "Database/DB.h"
#include "xml/tree/XTREE-HVAC.h"

namespace {
using namespace xt_hvac;
// True when the unit's kind is one of those listed; an empty list gives false. kind() is asked
// anew for each entry, and the kinds may stand in any order.
bool kind_in(std::initializer_list<int> ks) {
  for (int k : ks)
    if (kind() == k) return true;
  return false;
}
// Gives the unit's number, or 0 when the context holds none in 1 to 25. Since 0 is never a valid
// unit, callers test the result as a condition before using it as a database index.
int unit() {
  int u = Xml_context.hvac_index;
  return u >= 1 && u <= 25 ? u : 0;
}
// The unit uses heat-reclaim proof inputs.
bool reclaim_proofs() {
  int u = unit();
  // The order of the three tests matters: the unit is checked before it is used as an index, and
  // the status is looked at after the read it describes. A failed read counts as no proof inputs,
  // whatever value came back.
  return u && Db_getval(hvac_use_heat_rclm_proofs, u) != 0 && Db_last_status == AOK;
}
// The unit's auxiliary heat is of type 2 (a gas valve with its own setpoint).
bool aux_type_2() {
  int u = unit();
  // An invalid unit or a failed read answers false, the same as any other type, so the auxiliary
  // setpoint then stays out.
  return u && Db_getval(hvht_aux_type, u) == 2 && Db_last_status == AOK;
}


// ---- Kind 6: heating setpoints and stage count ---------------------------------------------------
int kind_not_6_gate() { return kind() == 6 ? 0 : 69; }
constexpr Xt_leaf ht_occ_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_OCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf ht_uoc_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_UNOCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_node ht_occupied = Xt_with_gate(Xt_leafgroup("occupied", "OCC", ht_occ_leaves), kind_not_6_gate);
constexpr Xt_node ht_unoccupied = Xt_with_gate(Xt_leafgroup("unoccupied", "UOC", ht_uoc_leaves), kind_not_6_gate);
bool never() { return false; }
// The count only: no list, no members. Its total is read only (a write answers 69).
constexpr Xt_node ht_stages = [] {
  // The list is built with a null member, since there is no stage node to descend into for kind 6.
  // members_shown must therefore go on answering false.
  Xt_node n = Xt_with_gate(Xt_list("stages", "STGS", XI_HVAC_HEAT_STAGES_TOTAL, nullptr), kind_not_6_gate);
  n.shape = XN_LIST;
  n.members_shown = never;
  return n;
}();

// ---- Heat reclaim ------------------------------------------------------------------------------------
int htr_gate() { return kind_in({6, 2}) ? 69 : 0; }
// Lets kinds 0, 1 and 3 through, the same set htr_0_1_3 uses for listing the offset.
int htr_offset_gate() { return kind_in({2, 4, 5, 6, 7}) ? 69 : 0; }
// Also guards the occupied and unoccupied setpoints of auxiliary heat, so a change of kinds here
// alters both branches.
int htr_occ_gate() { return kind_in({4, 5}) ? 0 : 69; }
// Looser than the stage gate below: kinds 4 and 5 pass here for the stage total, but get 69 for a
// single stage.
int htr_stages_gate() { return kind() == 6 ? 69 : 0; }
int htr_stage_gate() { return kind_in({2, 4, 5, 6}) ? 69 : 0; }
int heat_nsb_gate() { return kind_in({4, 5, 6, 7}) ? 69 : 0; }
int nsb_entry() { return xt_hvac::nsb_entry(XI_HVAC_HEAT_NIGHTSETBACK_USE); }
// Kinds 4 to 6 give 69 whatever the use. For the others the use decides: kind 0 gives 42 with the
// setback unused and 0 with it in use.
int heat_schedules_gate() { return kind_in({4, 5, 6}) ? 69 : nsb_in_use() ? 0 : 42; }

constexpr Xt_leaf htr_offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_HEAT_HEAT_RECLAIM_OFFSET_SETPOINT)};
constexpr Xt_leaf htr_occ_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_HEAT_RECLAIM_OCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf htr_uoc_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_HEAT_RECLAIM_UNOCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
// The setpoint is the writable row of the stage. The status rows come from a shared macro, given
// the status item and the access for the list id.
constexpr Xt_leaf htr_stage_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_HEAT_RECLAIM_STAGE_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
    XT_STATUS_ROWS(XI_HVAC_HEAT_RECLAIM_STAGE_STATUS, XT_RL),
};
constexpr Xt_leaf htr_pre_leaves[] = {
    {"time", "tm", XI_HVAC_HEAT_HEAT_RECLAIM_STAGE_PRE_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf htr_post_leaves[] = {
    {"time", "tm", XI_HVAC_HEAT_HEAT_RECLAIM_STAGE_POST_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf htr_relay_leaves[] = {
    XT_STATUS_ROWS(XI_HVAC_HEAT_HEAT_RECLAIM_STAGE_HTR_RELAY_STATUS, XT_RL),
};
constexpr Xt_leaf htr_relay_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_HEAT_HEAT_RECLAIM_STAGE_HTR_RELAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XT_RW},
};
constexpr Xt_leaf htr_input_leaves[] = {
    XT_STATUS_ROWS(XI_HVAC_HEAT_HEAT_RECLAIM_STAGE_HTR_INPUT_STATUS, XT_RL),
};
constexpr Xt_leaf htr_input_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_HEAT_RECLAIM_HTR_INPUT_NAME, XT_TEXT, XF_ALWAYS, 1, XT_RW},
};
// The status rows hang on fill functions from the common header, which the cooling and dehumidify
// setbacks use as well, so the three setbacks show their status by the same rule.
constexpr Xt_leaf htr_nsb_leaves[] = {
    XT_USE_ROWS(XI_HVAC_HEAT_NIGHTSETBACK_USE, XT_RL),
    {"status", "status", XI_HVAC_HEAT_NIGHTSETBACK_STATUS, XT_INT, XF_DETAIL, 0, XT_R, nsb_status_fill},
    {"status_display", "s_d", XI_HVAC_HEAT_HEAT_RECLAIM_NIGHTSETBACK_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R,
     nsb_status_fill},
    {"status_list_id", "s_l_id", XI_HVAC_HEAT_HEAT_RECLAIM_NIGHTSETBACK_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL,
     nsb_status_list_fill},
};
constexpr Xt_leaf htr_nsb_offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_HEAT_HEAT_RECLAIM_NIGHTSETBACK_OFFSET_SETPOINT)};
// A nameless row for the schedule total, set on the list node after it is built, as in the other
// two setbacks.
constexpr Xt_leaf htr_schedules_leaves[] = {
    {nullptr, "tl", XI_HVAC_HEAT_NIGHTSETBACK_SCHEDULES_TOTAL, XT_INT, XF_ALWAYS, 0, XT_RW},
};
constexpr Xt_leaf htr_schedule_leaves[] = {XT_SCHEDULE_LEAVES(XI_HVAC_HEAT_HEAT_RECLAIM_NIGHTSETBACK_SCHEDULE_TYPE)};

// The trailing XN_GATE_FIRST is given for the offset but not for the occupied and unoccupied nodes
// below, which take the builder's defaults for the last two arguments.
constexpr Xt_node htr_offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", htr_offset_leaves), htr_offset_gate, XG_OWN,
                                         XN_GATE_FIRST);
constexpr Xt_node htr_occupied = Xt_with_gate(Xt_leafgroup("occupied", "OCC", htr_occ_leaves), htr_occ_gate);
constexpr Xt_node htr_unoccupied = Xt_with_gate(Xt_leafgroup("unoccupied", "UOC", htr_uoc_leaves), htr_occ_gate);
constexpr Xt_node htr_pre = Xt_with_gate(Xt_leafgroup("pre_delay", "PRED", htr_pre_leaves), kind3_gate);
constexpr Xt_node htr_post = Xt_with_gate(Xt_leafgroup("post_delay", "POSD", htr_post_leaves), kind3_gate);
// Relay and input each need a name node of their own although both use the code NM, because the
// leaf beneath reads a different item.
constexpr Xt_node htr_relay_name = Xt_leafgroup("name", "NM", htr_relay_name_leaves);
constexpr Xt_node htr_input_name = Xt_leafgroup("name", "NM", htr_input_name_leaves);
constexpr Xt_child htr_relay_children[] = {{"NM", &htr_relay_name}};
constexpr Xt_child htr_input_children[] = {{"NM", &htr_input_name}};
constexpr Xt_node htr_relay = Xt_with_gate(Xt_group("htr_relay", "HTR_RO", htr_relay_leaves, htr_relay_children), kind3_gate);
constexpr Xt_node htr_input = Xt_with_gate(Xt_group("htr_input", "HTR_OI", htr_input_leaves, htr_input_children), kind3_gate);
bool not_kind3() { return kind() != 3; }
// A proof input needs more than the relay does: the unit must also be set to use proofs. The kind
// is tested first, which spares the database read for kind 3.
bool input_built() { return kind() != 3 && reclaim_proofs(); }
// A stage of a kind 0 unit has both delays and the relay, and the proof input if proofs are in
// use. For kind 3 all four are left out and only the stage's leaves remain.
constexpr Xt_child htr_stage_children[] = {
    {"PRED", &htr_pre, nullptr, XD_FULL, not_kind3},
    {"POSD", &htr_post, nullptr, XD_FULL, not_kind3},
    {"HTR_RO", &htr_relay, nullptr, XD_FULL, not_kind3},
    {"HTR_OI", &htr_input, nullptr, XD_FULL, input_built},
};
constexpr Xt_node htr_stage = Xt_with_gate(Xt_stage_member(Xt_group("stage", "STG", htr_stage_leaves, htr_stage_children)),
                                        htr_stage_gate, XG_OWN);
// Serves the auxiliary stages as well as these, so for kinds 4 and 5 both lists give a total
// without members.
bool htr_stages_listed() { return !kind_in({4, 5}); }
// The list is adjusted in a lambda run at once, keeping the node constexpr so that htr_children
// can take its address in a constant table.
constexpr Xt_node htr_stages = [] {
  Xt_node n = Xt_with_gate(Xt_list("stages", "STGS", XI_HVAC_HEAT_RECLAIM_STAGES_TOTAL, &htr_stage), htr_stages_gate);
  n.members_shown = htr_stages_listed;
  // Adds to the flags from the builders instead of replacing them.
  n.flags |= XN_FULL_EVERY_SCOPE;
  return n;
}();
constexpr Xt_node htr_nsb_offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", htr_nsb_offset_leaves), nsb_offset_gate,
                                             XG_HOST, XN_GATE_FIRST);
// The gate is added around the finished stage member, so the schedule keeps the index handling
// that Xt_stage_member gives it.
constexpr Xt_node htr_schedule = Xt_with_gate(Xt_stage_member(Xt_leafgroup("schedule", "SCH", htr_schedule_leaves)), schedule_gate,
                                           XG_OWN, XN_GATE_FIRST);
constexpr Xt_node htr_schedules = [] {
  Xt_node n = Xt_with_gate(Xt_list("schedules", "SCHS", XI_HVAC_HEAT_NIGHTSETBACK_SCHEDULES_TOTAL, &htr_schedule),
                           heat_schedules_gate, XG_HOST, XN_TOTAL_SETPOINT);
  n.leaves = htr_schedules_leaves;
  // Must match the number of rows in htr_schedules_leaves.
  n.nleaves = 1;
  return n;
}();
// Repeats the kind test next to the use, so that a setback addressed on an unsuitable kind would
// not have children even if the use were set.
bool heat_nsb_children() { return nsb_in_use() && kind() >= 0 && kind() <= 3; }
constexpr Xt_child htr_nsb_children[] = {
    {"OFS", &htr_nsb_offset, nullptr, XD_FULL, heat_nsb_children},
    {"SCHS", &htr_schedules, nullptr, XD_FULL, heat_nsb_children},
};
constexpr Xt_node htr_nsb = [] {
  Xt_node n = Xt_with_gate(Xt_group("nightsetback", "NSB", htr_nsb_leaves, htr_nsb_children), heat_nsb_gate, XG_OWN);
  // Refreshes the use from the heat item on entry. The three setback branches each name their own
  // item, so a use left by cooling or dehumidify is replaced before the children are considered.
  n.entry = nsb_entry;
  n.leaf_hook = Xt_hvac_setback_status_hook;
  return n;
}();
// The three predicates fit together: the stages are built for the union of the two sets, the
// offset and setback for 0, 1 and 3, and the occupied pair for 4 and 5.
bool htr_0_1_3() { return kind_in({0, 1, 3}); }
bool htr_4_5() { return kind_in({4, 5}); }
bool htr_stages_built() { return kind_in({0, 1, 3, 4, 5}); }
// A unit of kind 1 has OFS, STGS and NSB, and one of kind 4 has STGS, OCC and UOC. For kinds 2, 6
// and 7 no row applies.
constexpr Xt_child htr_children[] = {
    {"OFS", &htr_offset, nullptr, XD_FULL, htr_0_1_3},
    {"STGS", &htr_stages, nullptr, XD_FULL, htr_stages_built},
    {"NSB", &htr_nsb, nullptr, XD_FULL, htr_0_1_3},
    {"OCC", &htr_occupied, nullptr, XD_FULL, htr_4_5},
    {"UOC", &htr_unoccupied, nullptr, XD_FULL, htr_4_5},
};
// The children count is a plain 5 and not derived from the table. A row added to htr_children has
// to be counted here too, or it will be left out.
constexpr Xt_node heat_reclaim{.element = "heat_reclaim", .code = "HTR", .children = htr_children,
                               .nchildren = 5, .gate = htr_gate, .gate_lands = XG_OWN};

// ---- Auxiliary heat ---------------------------------------------------------------------------------
int aux_gate() { return kind() == 6 ? 69 : 0; }
// Refuses the kinds outside aux_0_3, so for 0 to 3 the offset is both listed and reachable.
int aux_offset_gate() { return kind_in({4, 5, 6, 7}) ? 69 : 0; }
// Gives the same answers as the offset gate today, but guards the single stage, so the kinds
// allowed a stage can change without touching the offset.
int aux_stage_gate() { return kind_in({4, 5, 6, 7}) ? 69 : 0; }
// The type rows exist for kinds 0 and 1 alone. A unit of kind 3 has auxiliary stages and an
// offset, yet no type shown.
uint8_t aux_type_fill() { return kind_in({0, 1}) ? XF_DETAIL : XF_ABSENT; }
uint8_t aux_type_list_fill() { return kind_in({0, 1}) ? XF_ALWAYS : XF_ABSENT; }
// The kind is tested first, so the stored type is read from the database for kinds 0 and 1 only.
// For kind 1, type 2 gives the setpoint and any other type leaves it absent.
uint8_t aux_set_fill() { return kind_in({0, 1}) && aux_type_2() ? XF_SETPOINT : XF_ABSENT; }
// Four rows, counted by hand in the aux_heat node; keep the two in step.
constexpr Xt_leaf aux_leaves[] = {
    {"type", "type", XI_HVAC_HEAT_AUX_HEAT_TYPE, XT_INT, XF_DETAIL, 0, XT_R, aux_type_fill},
    {"type_display", "type_d", XI_HVAC_HEAT_AUX_HEAT_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R, aux_type_fill},
    {"type_list_id", "type_l_id", XI_HVAC_HEAT_AUX_HEAT_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL, aux_type_list_fill},
    {"setpoint", "set", XI_HVAC_HEAT_AUX_HEAT_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW, aux_set_fill},
};
constexpr Xt_leaf aux_offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_HEAT_AUX_HEAT_OFFSET_SETPOINT)};
constexpr Xt_leaf aux_occ_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_AUX_HEAT_OCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf aux_uoc_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_AUX_HEAT_UNOCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
// The status is writable here but filled as detail, which sets it apart from the reclaim stage's
// macro rows and from the read-only dehumidify stage status.
constexpr Xt_leaf aux_stage_leaves[] = {
    {"setpoint", "set", XI_HVAC_HEAT_AUX_HEAT_STAGE_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
    {"status", "status", XI_HVAC_AUX_HEAT_STAGE_STATUS, XT_INT, XF_DETAIL, 0, XT_RW},
    {"status_display", "s_d", XI_HVAC_HEAT_AUX_HEAT_STAGE_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
    {"status_list_id", "s_l_id", XI_HVAC_HEAT_AUX_HEAT_STAGE_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL},
};
constexpr Xt_leaf aux_pre_leaves[] = {
    {"time", "tm", XI_HVAC_HEAT_AUX_HEAT_STAGE_PRE_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf aux_post_leaves[] = {
    {"time", "tm", XI_HVAC_HEAT_AUX_HEAT_STAGE_POST_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
};
constexpr Xt_leaf aux_relay_leaves[] = {
    XT_STATUS_ROWS(XI_HVAC_HEAT_AUXH_RELAY_STATUS, XT_RL),
};
constexpr Xt_leaf aux_relay_name_leaves[] = {
    {"name_display", "n_d", XI_HVAC_HEAT_STAGE_AUXH_RELAY_NAME_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XT_RW},
};

// The node names repeat those under heat reclaim, OFS, OCC and UOC. They do not clash, since each
// set hangs from its own parent and reads its own items.
constexpr Xt_node aux_offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", aux_offset_leaves), aux_offset_gate, XG_OWN,
                                         XN_GATE_FIRST);
// Borrows the reclaim gate because the same kinds, 4 and 5, use occupied and unoccupied setpoints
// in both branches.
constexpr Xt_node aux_occupied = Xt_with_gate(Xt_leafgroup("occupied", "OCC", aux_occ_leaves), htr_occ_gate);
constexpr Xt_node aux_unoccupied = Xt_with_gate(Xt_leafgroup("unoccupied", "UOC", aux_uoc_leaves), htr_occ_gate);
constexpr Xt_node aux_pre = Xt_with_gate(Xt_leafgroup("pre_delay", "PRED", aux_pre_leaves), kind3_gate);
constexpr Xt_node aux_post = Xt_with_gate(Xt_leafgroup("post_delay", "POSD", aux_post_leaves), kind3_gate);
constexpr Xt_node aux_relay_name = Xt_leafgroup("name", "NM", aux_relay_name_leaves);
constexpr Xt_child aux_relay_children[] = {{"NM", &aux_relay_name}};
constexpr Xt_node aux_relay = Xt_with_gate(Xt_group("auxh_relay", "AUXH_RO", aux_relay_leaves, aux_relay_children), kind3_gate);
// The same conditions as for a reclaim stage, less the proof input, which auxiliary heat does not
// have.
constexpr Xt_child aux_stage_children[] = {
    {"PRED", &aux_pre, nullptr, XD_FULL, not_kind3},
    {"POSD", &aux_post, nullptr, XD_FULL, not_kind3},
    {"AUXH_RO", &aux_relay, nullptr, XD_FULL, not_kind3},
};
// The stage group is made into a stage member first and gated last.
constexpr Xt_node aux_stage = Xt_with_gate(Xt_stage_member(Xt_group("stage", "STG", aux_stage_leaves, aux_stage_children)),
                                        aux_stage_gate, XG_OWN);
// The list shares aux_gate with the branch itself, so it is refused for kind 6 alone, while a
// single stage is refused for 4 to 7. Kind 5 can thus read how many stages there are but not open
// one.
constexpr Xt_node aux_stages = [] {
  Xt_node n = Xt_with_gate(Xt_list("stages", "STGS", XI_HVAC_AUX_HEAT_STAGES_TOTAL, &aux_stage), aux_gate);
  n.members_shown = htr_stages_listed;
  n.flags |= XN_FULL_EVERY_SCOPE;
  return n;
}();
bool aux_0_3() { return kind() >= 0 && kind() <= 3; }
// One range wider than aux_0_3 because kinds 4 and 5 still give the stage total.
bool aux_stages_built() { return kind() >= 0 && kind() <= 5; }
// A unit of kind 2 has OFS and STGS, and one of kind 5 has STGS, OCC and UOC.
constexpr Xt_child aux_children[] = {
    {"OFS", &aux_offset, nullptr, XD_FULL, aux_0_3},
    {"STGS", &aux_stages, nullptr, XD_FULL, aux_stages_built},
    {"OCC", &aux_occupied, nullptr, XD_FULL, htr_4_5},
    {"UOC", &aux_unoccupied, nullptr, XD_FULL, htr_4_5},
};
// Both counts are literals, 4 leaves and 4 children, and must be raised by hand when a row is
// added to either table.
constexpr Xt_node aux_heat{.element = "aux_heat", .code = "AUXH", .leaves = aux_leaves, .nleaves = 4,
                           .children = aux_children, .nchildren = 4, .gate = aux_gate, .gate_lands = XG_OWN};

// ---- Heating ------------------------------------------------------------------------------------
int heating_gate() { return kind() == 7 ? 69 : 0; }
bool kind6() { return kind() == 6; }
// Leaves out the two kinds that htr_gate refuses, 2 and 6, so that reclaim is not listed where it
// would answer 69.
bool reclaim_built() { return kind() != 6 && kind() != 2; }
bool aux_built() { return kind() != 6; }
// Kind 6 has OCC, UOC and STGS directly under heating and neither of the two heat branches. Kind 2
// has AUXH alone, and kinds 0, 1, 3, 4 and 5 have HTR and AUXH. The last two predicates also hold
// for kind 7, which heating_gate refuses for the whole branch.
constexpr Xt_child heating_children[] = {
    {"OCC", &ht_occupied, nullptr, XD_FULL, kind6},
    {"UOC", &ht_unoccupied, nullptr, XD_FULL, kind6},
    {"STGS", &ht_stages, nullptr, XD_FULL, kind6},
    {"HTR", &heat_reclaim, nullptr, XD_FULL, reclaim_built},
    {"AUXH", &aux_heat, nullptr, XD_FULL, aux_built},
};
// The count of 5 has to follow heating_children. The node has no leaves of its own, so everything
// it gives comes from its children.
constexpr Xt_node heating{.element = "heating", .code = "HT", .children = heating_children, .nchildren = 5,
                          .gate = heating_gate};
}  // namespace

// Hands the heating tree to the common runner, passing the caller's path, slots and depth through
// unchanged and returning its result as it is.
bool Xnode_heating(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&heating, host, path, slots, depth);
}
