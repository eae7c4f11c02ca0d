// The dehumidify branch (AH[n].DEH) and the load-shed branch (AH[n].L_S) of an HVAC unit.
// Dehumidify: type, units, status and setpoint, offset or occupied/unoccupied setpoints, stages
// with delays, and night setback with offset and schedules, by the unit's kind and dehumidify
// type. Load shed: the unit's reference, shed level, power saved and delay after shedding.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Database/DB.h"
#include "xml/tree/XTREE-HVAC.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
using namespace xt_hvac;
bool kind_4_5() { return kind() == 4 || kind() == 5; }
// The type is taken from element_kind, which deh_entry fills, so the answer is meaningful only
// after the dehumidify node has been entered. Type 0 means the unit has no dehumidify.
bool has_deh() { return Xml_context.element_kind != 0; }
// The unit's stored dehumidify type.
bool deh_type(int t) {
  // Unlike has_deh, this goes to the database by unit number each time. Numbers outside 1 to 25
  // answer false before any read.
  int u = Xml_context.hvac_index;
  if (u < 1 || u > 25) return false;
  int32_t v = Db_getval(hvdh_type, u);
  // A failed read answers false for every type, so a caller cannot tell it from a type that
  // differs. The status test must stay directly behind the read.
  return Db_last_status == AOK && v == t;
}


// The dehumidify type is read into the context on every entry; so is the night setback's use.
int deh_gate() { return kind() == 6 || kind() == 7 ? 69 : 0; }
int deh_entry() {
  int32_t v = 0;
  int r = Xval_geti(XI_HVAC_DEH_TYPE, &v);
  // The context is changed only when the read succeeds. On failure the code is returned and
  // element_kind keeps its earlier value, so has_deh must not be relied on after a failed entry.
  if (r == 0) Xml_context.element_kind = v;
  return r;
}
// Offset and occupied setpoints exclude each other: with a dehumidify type set, kind 1 passes here
// and gets 69 from occ_gate, and kind 4 the reverse. Without a type both give 69.
int offset_gate() { return !kind_4_5() && has_deh() ? 0 : 69; }
int occ_gate() { return kind_4_5() && has_deh() ? 0 : 69; }
// The list depends on the type and not on the kind, while the single stage below depends on the
// kind. A unit of kind 4 with type 1 thus passes for the stage total and gets 69 for a stage.
int deh_stages_gate() { return deh_type(1) && has_deh() ? 0 : 69; }
int deh_stage_gate() { return kind_4_5() ? 69 : 0; }
int nsb_gate() { return !kind_4_5() && has_deh() ? 0 : 69; }
int nsb_entry() { return xt_hvac::nsb_entry(XI_HVAC_DEHUM_NIGHTSETBACK_USE); }
// No kind test is made here; nsb_gate on the enclosing node already refuses kinds 4 and 5.
int deh_schedules_gate() { return nsb_in_use() ? 0 : 42; }

// Units go with types 1 and 2, while the status and setpoint below go with type 2 alone. A fill
// function takes no argument, so each fill value needs a function of its own.
uint8_t deh_units_fill() { return (deh_type(1) || deh_type(2)) && has_deh() ? XF_DETAIL : XF_ABSENT; }
uint8_t type2_detail() { return deh_type(2) && has_deh() ? XF_DETAIL : XF_ABSENT; }
uint8_t type2_always() { return deh_type(2) && has_deh() ? XF_ALWAYS : XF_ABSENT; }
uint8_t type2_setpoint() { return deh_type(2) && has_deh() ? XF_SETPOINT : XF_ABSENT; }

// The three type rows have no fill function and so do not depend on the type stored. For type 1
// the units rows join them; for type 2 the units, status and setpoint rows all do.
constexpr Xt_leaf deh_leaves[] = {
    {"type", "type", XI_HVAC_DEH_TYPE, XT_INT, XF_DETAIL, 0, XT_R},
    {"type_display", "type_d", XI_HVAC_DEH_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
    {"type_list_id", "type_l_id", XI_HVAC_DEH_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_R},
    {"eng_units", "e_u", XI_HVAC_DEH_ENG_UNITS, XT_INT, XF_DETAIL, 0, XT_R, deh_units_fill},
    {"eng_units_display", "e_u_d", XI_HVAC_DEH_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R, deh_units_fill},
    {"status", "status", XI_HVAC_DEH_STATUS, XT_INT, XF_DETAIL, 0, XT_R, type2_detail},
    {"status_display", "s_d", XI_HVAC_DEH_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R, type2_detail},
    {"status_list_id", "s_l_id", XI_HVAC_DEH_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL, type2_always},
    {"setpoint", "set", XI_HVAC_DEH_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW, type2_setpoint},
};
constexpr Xt_leaf offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_OFFSET_SETPOINT)};
constexpr Xt_leaf occ_leaves[] = {{"setpoint", "set", XI_HVAC_DEH_OCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW}};
constexpr Xt_leaf uoc_leaves[] = {
    {"setpoint", "set", XI_HVAC_DEH_UNOCCUPIED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
};
// Only the setpoint of a stage can be written; its status rows are for reading, unlike the cooling
// stage's status, which carries XT_RW.
constexpr Xt_leaf stage_leaves[] = {
    {"setpoint", "set", XI_HVAC_DEH_STAGE_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_RW},
    {"status", "status", XI_HVAC_DEH_STAGE_STATUS, XT_INT, XF_DETAIL, 0, XT_R},
    {"status_display", "s_d", XI_HVAC_DEH_STAGE_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
    {"status_list_id", "s_l_id", XI_HVAC_DEH_STAGE_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL},
};
constexpr Xt_leaf pre_leaves[] = {{"time", "tm", XI_HVAC_DEH_STAGE_PRE_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW}};
constexpr Xt_leaf post_leaves[] = {{"time", "tm", XI_HVAC_DEH_STAGE_POST_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW}};
constexpr Xt_leaf nsb_leaves[] = {
    XT_USE_ROWS(XI_HVAC_DEHUM_NIGHTSETBACK_USE, XT_RL),
    {"status", "status", XI_HVAC_DEH_NIGHTSETBACK_STATUS, XT_INT, XF_DETAIL, 0, XT_R, nsb_status_fill},
    {"status_display", "s_d", XI_HVAC_DEH_NIGHTSETBACK_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R, nsb_status_fill},
    {"status_list_id", "s_l_id", XI_HVAC_DEH_NIGHTSETBACK_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XT_RL,
     nsb_status_list_fill},
};
constexpr Xt_leaf nsb_offset_leaves[] = {XT_OFFSET_LEAVES(XI_HVAC_NIGHTSETBACK_OFFSET_SETPOINT)};
constexpr Xt_leaf schedules_leaves[] = {
    {nullptr, "tl", XI_HVAC_DEH_NIGHTSETBACK_SCHEDULES_TOTAL, XT_INT, XF_ALWAYS, 0, XT_RW},
};
constexpr Xt_leaf schedule_leaves[] = {XT_SCHEDULE_LEAVES(XI_HVAC_DEH_NIGHTSETBACK_SCHEDULE_TYPE)};

// Gate and children table use the same two conditions, the kind and has_deh, here through
// offset_gate and there through offset_built.
constexpr Xt_node offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", offset_leaves), offset_gate, XG_OWN, XN_GATE_FIRST);
constexpr Xt_node occupied = Xt_with_gate(Xt_leafgroup("occupied", "OCC", occ_leaves), occ_gate);
constexpr Xt_node unoccupied = Xt_with_gate(Xt_leafgroup("unoccupied", "UOC", uoc_leaves), occ_gate);
constexpr Xt_node pre_delay = Xt_with_gate(Xt_leafgroup("pre_delay", "PRED", pre_leaves), kind3_gate);
constexpr Xt_node post_delay = Xt_with_gate(Xt_leafgroup("post_delay", "POSD", post_leaves), kind3_gate);
// Leaves the delays out for kind 3, the kind named by the gate on both delay nodes.
bool not_kind3() { return kind() != 3; }
constexpr Xt_child stage_children[] = {
    {"PRED", &pre_delay, nullptr, XD_FULL, not_kind3},
    {"POSD", &post_delay, nullptr, XD_FULL, not_kind3},
};
constexpr Xt_node stage = Xt_with_gate(Xt_stage_member(Xt_group("stage", "STG", stage_leaves, stage_children)), deh_stage_gate, XG_OWN);
// For kinds 4 and 5 the members are left out while the list node stays, in step with
// deh_stage_gate.
bool stages_listed() { return !kind_4_5(); }
constexpr Xt_node stages = [] {
  Xt_node n = Xt_with_gate(Xt_list("stages", "STGS", XI_HVAC_STAGES_TOTAL, &stage), deh_stages_gate);
  n.members_shown = stages_listed;
  // The flag is added to those the builders have already set; a plain assignment would drop them.
  n.flags |= XN_FULL_EVERY_SCOPE;
  return n;
}();
constexpr Xt_node nsb_offset = Xt_with_gate(Xt_leafgroup("offset", "OFS", nsb_offset_leaves), nsb_offset_gate, XG_HOST,
                                         XN_GATE_FIRST);
// No gate is added here, unlike the cooling schedule. The test of the setback's use sits on the
// list below, in deh_schedules_gate.
constexpr Xt_node schedule = Xt_stage_member(Xt_leafgroup("schedule", "SCH", schedule_leaves));
// The leaf table holds the total under the code "tl" and is attached after the list is built,
// together with its count of one.
constexpr Xt_node schedules = [] {
  Xt_node n = Xt_with_gate(Xt_list("schedules", "SCHS", XI_HVAC_DEH_NIGHTSETBACK_SCHEDULES_TOTAL, &schedule),
                           deh_schedules_gate, XG_HOST, XN_TOTAL_SETPOINT | XN_FULL_EVERY_SCOPE);
  n.leaves = schedules_leaves;
  n.nleaves = 1;
  return n;
}();
// The predicate asks for the use alone. The kind needs no test here because offset_built and
// nsb_gate keep the whole setback from kinds 4 and 5.
constexpr Xt_child nsb_children[] = {
    {"OFS", &nsb_offset, nullptr, XD_FULL, nsb_in_use},
    {"SCHS", &schedules, nullptr, XD_FULL, nsb_in_use},
};
// Entering the node refreshes the setback's use before the children's predicates need it. The hook
// for the status leaf is shared with the heat-reclaim setback through the common header.
constexpr Xt_node nightsetback = [] {
  Xt_node n = Xt_with_gate(Xt_group("nightsetback", "NSB", nsb_leaves, nsb_children), nsb_gate, XG_OWN);
  n.entry = nsb_entry;
  n.leaf_hook = Xt_hvac_setback_status_hook;
  return n;
}();

// Asks has_deh first, so the second test, which for stages is a database read, is skipped when
// there is no dehumidify. The lambdas passed in capture nothing, as they must to become plain
// function pointers.
bool deh_children(bool (*also)()) { return has_deh() && also(); }
bool offset_built() { return deh_children([] { return !kind_4_5(); }); }
bool occ_built() { return deh_children(kind_4_5); }
bool stages_built() { return deh_children([] { return deh_type(1); }); }
// A unit of kind 1 with type 1 has OFS, STGS and NSB; with type 2 it has OFS and NSB. Kind 4 with
// type 1 has OCC, UOC and STGS. With type 0 no row applies.
constexpr Xt_child deh_children_rows[] = {
    {"OCC", &occupied, nullptr, XD_FULL, occ_built},
    {"UOC", &unoccupied, nullptr, XD_FULL, occ_built},
    {"OFS", &offset, nullptr, XD_FULL, offset_built},
    {"STGS", &stages, nullptr, XD_FULL, stages_built},
    {"NSB", &nightsetback, nullptr, XD_FULL, offset_built},
};
// deh_entry is attached here because the fills, gates and predicates of the whole branch lean on
// the element_kind it stores.
constexpr Xt_node dehumidify = [] {
  Xt_node n = Xt_with_gate(Xt_group("dehumidify", "DEH", deh_leaves, deh_children_rows), deh_gate, XG_OWN);
  n.entry = deh_entry;
  return n;
}();

// ---- Load shed ----------------------------------------------------------------------------------
// The shed level is shown empty (rw 1) for kinds without load shedding of their own.
uint8_t level_fill() { return kind() >= 3 && kind() <= 6 ? XF_EMPTY : XF_SETPOINT; }
// Only the shed level varies with the kind: for kinds 3 to 6 its fill is XF_EMPTY, and for others,
// such as 2 or 7, XF_SETPOINT.
constexpr Xt_leaf load_shed_leaves[] = {
    {"ref_tag_id", "ref_tg", XI_HVAC_LOAD_SHED_REF_TAG_ID, XT_TEXT, XF_DETAIL, 0, XT_R},
    {"shed_level", "s_l", XI_HVAC_LOAD_SHED_SHED_LEVEL, XT_INT, XF_SETPOINT, 1, XT_RW, level_fill},
};
// The power saved is written as the whole kW of the set text ("2.5" writes 2).
constexpr Xt_leaf ips_leaves[] = {
    {"setpoint", "set", XI_HVAC_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XT_R},
    {"eng_units", "e_u", XI_HVAC_LOAD_SHED_IDEAL_POWER_SAVED_ENG_UNITS, XT_INT, XF_DETAIL, 0, XT_R},
    {"eng_units_display", "e_u_d", XI_HVAC_LOAD_SHED_IDEAL_POWER_SAVED_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
};
bool ips_hook(Xml_node* host, const char* code, bool* handled) {
  // Returning true with handled untouched leaves the leaf to the ordinary path. That covers every
  // read and every code other than "set", so the units rows are not affected by the hook.
  if (Xml_request_mode != XT_WRITE || std::strcmp(code, "set") != 0) return true;
  *handled = true;
  // handled is set before the write is tried, so a failed write is reported through the return
  // value and is not tried again by the ordinary path.
  return Xs_write_whole_float(host, XI_HVAC_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT);
}
constexpr Xt_leaf post_delay_leaves[] = {
    {"time", "tm", XI_HVAC_LOAD_SHED_POST_DELAY_TIME, XT_INT, XF_SETPOINT, 1, XT_RW},
    {"eng_units", "e_u", XI_HVAC_LOAD_SHED_POST_DELAY_ENG_UNITS, XT_INT, XF_DETAIL, 0, XT_R},
    {"eng_units_display", "e_u_d", XI_HVAC_LOAD_SHED_POST_DELAY_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XT_R},
};
// The hook is what takes writes of the setpoint, whose own row carries XT_R. Removing it would
// leave that row without its whole-number write.
constexpr Xt_node ideal_power_saved = [] {
  Xt_node n = Xt_leafgroup("ideal_power_saved", "I_P_S", ips_leaves);
  n.leaf_hook = ips_hook;
  return n;
}();
constexpr Xt_node shed_post_delay = Xt_leafgroup("post_delay", "POSD", post_delay_leaves);
// The rows give just a code and a node. The remaining members are value-initialised, so neither
// child has a predicate and both apply to every kind.
constexpr Xt_child load_shed_children[] = {{"I_P_S", &ideal_power_saved}, {"POSD", &shed_post_delay}};
}  // namespace

// Stands outside the unnamed namespace so that another node table can point at it. A const object
// at namespace scope has internal linkage unless an extern declaration comes first, so the
// header's declaration must stay visible here. The tables it refers to have static storage and
// outlive any request.
const Xt_node Xt_hvac_load_shed = Xt_group("load_shed", "L_S", load_shed_leaves, load_shed_children);

// Load shed has no entry function of its own here; this one serves the dehumidify tree alone.
bool Xnode_dehumidify(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&dehumidify, host, path, slots, depth);
}
