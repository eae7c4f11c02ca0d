// Below a lighting zone (SYS.LTS.LT[n]): the dimmer with its output limits and night setback, the
// zone's on/off schedules, and its load shed.
#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Handles what hangs below one lighting zone through three separate entry points: the dimmer, the
// schedules and the load shed. Each runs its own table for the zone the caller has already
// selected in Xml_context. The dimmer's parts depend on its use value and on whether the zone has
// a skylight, both looked up when needed. The night setback's use is instead read once by its gate
// and kept in setback_kind for its children, so that gate must run first. Schedules are selected
// by stage_index.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ, R_OWN = XA_READ | XA_ERR_ON_ELEMENT;

// The zone must have been selected before a request gets here; skylight() passes this index on
// unchecked.
int zone() { return Xml_context.zone_index; }

// ---- Schedule leaves (the night setback's and the zone's) ---------------------------------------------
constexpr Xt_leaf nsb_schedule_leaves[] = {XT_SCHEDULE_LEAVES(XI_LIGHT_DIMMER_NSB_SCHEDULE_TYPE)};
// Same leaves as the night setback's schedule, counted from a different first item.
constexpr Xt_leaf zone_schedule_leaves[] = {XT_SCHEDULE_LEAVES(XI_LIGHT_SCHEDULE_TYPE)};

// ---- Dimmer limits --------------------------------------------------------------------------------------
XT_LEAF_GROUP(min_out_at, "min_out_at", "MNOAT", nullptr,
              XT_SETPOINT_ROWS(XI_LIGHT_DIMMER_MIN_OUT_AT_SETPOINT, XT_FLOAT, XF_ALWAYS, R_OWN));
// The limits are given no gate. What decides whether they are built is the test in
// dimmer_children.
XT_LEAF_GROUP(max_out_at, "max_out_at", "MXOAT", nullptr,
              XT_SETPOINT_ROWS(XI_LIGHT_DIMMER_MAX_OUT_AT_SETPOINT, XT_FLOAT, XF_ALWAYS, R_OWN));
XT_LEAF_GROUP(min_output, "min_output", "MNOT", nullptr,
              XT_SETPOINT_ROWS(XI_LIGHT_DIMMER_MIN_OUTPUT_SETPOINT, XT_INT, XF_ALWAYS, R_OWN));
// The code MXOT also occurs under the night setback, where it is a separate float setpoint; this
// one is an integer.
XT_LEAF_GROUP(max_output, "max_output", "MXOT", nullptr,
              XT_SETPOINT_ROWS(XI_LIGHT_MAX_OUTPUT_SETPOINT, XT_INT, XF_ALWAYS, R_OWN));

// ---- Night setback of the dimmer -------------------------------------------------------------------------
// Its use value is read on every entry and kept for the children (setback_kind).
int dimmer_nsb_gate() {
  // A failed read clears setback_kind, so a value left by another zone cannot make the children
  // look present, and the answer is 10 whatever the read returned. A use of 2 is stored as 2 and
  // the gate passes.
  int32_t use = 0;
  int r = Xval_geti(XI_LIGHT_DIMMER_NIGHTSETBACK_USE, &use);
  Xml_context.setback_kind = r == 0 ? use : 0;
  return r == 0 ? 0 : 10;
}
bool nsb_used() { return Xml_context.setback_kind != 0; }

constexpr Xt_leaf nsb_max_leaves[] = {
    {"setpoint", "set", XI_LIGHT_DIMMER_NSB_MAX_OUTPUT_SETPOINT, XT_FLOAT, XF_DETAIL, 0, R},
    {"eng_units", "e_u", XI_LIGHT_DIMMER_NSB_MAX_OUTPUT_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_LIGHT_DIMMER_NSB_MAX_OUTPUT_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"eng_units_list_id", "e_u_l_id", XI_LIGHT_DIMMER_NSB_MAX_OUTPUT_ENG_UNITS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R_OWN},
};
constexpr Xt_node nsb_max_output = Xt_leafgroup("max_output", "MXOT", nsb_max_leaves);
// Without night setback the maximum output answers 10 before anything else.
bool nsb_max_output_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  // Uses the setback_kind stored by dimmer_nsb_gate, so this test costs no further read.
  if (!nsb_used()) return Xt_error(h, 10);
  return Xt_run(&nsb_max_output, h, p, s, d);
}

constexpr Xt_node nsb_schedule = Xt_leafgroup("schedule", "SCH", nsb_schedule_leaves);
// Without night setback the schedule answers with a `schedule` element carrying only 42.
bool nsb_schedule_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  if (!nsb_used()) return Xt_error_element(h, "schedule", 42);
  return Xt_run(&nsb_schedule, h, p, s, d);
}

constexpr Xt_leaf nsb_leaves[] = {
    XT_USE_ROWS(XI_LIGHT_DIMMER_NIGHTSETBACK_USE, R),
};
// Both children are functions because each has its own answer when the setback is off, 10 or 42.
// The nsb_used test keeps them out of a build in that case, so those answers are for requests that
// name the child.
constexpr Xt_child nsb_children[] = {
    {"MXOT", nullptr, nsb_max_output_node, XD_FULL_OR_SYSTEM, nsb_used},
    {"SCH", nullptr, nsb_schedule_node, XD_FULL_OR_SYSTEM, nsb_used},
};
constexpr Xt_node nightsetback = [] {
  Xt_node n = Xt_group("nightsetback", "NSB", nsb_leaves, nsb_children);
  n.gate = dimmer_nsb_gate;
  return n;
}();

// ---- Dimmer ----------------------------------------------------------------------------------------------
bool dimmer_used() {
  // A failed read counts as not used, so an error here hides the dependent parts and is not
  // reported.
  int32_t u = 0;
  return Xval_geti(XI_LIGHT_DIMMER_USE, &u) == 0 && u > 0;
}
bool skylight() { return Xcfg_zone_skylight(zone()); }
// The skylight is looked up only when the dimmer is in use.
bool dimmer_follows_light() { return dimmer_used() && skylight(); }
// The fixed setpoint and the light limits exclude each other. With use 1 and a skylight the
// setpoint is absent and the MNOAT, MXOAT and NSB parts are present; with use 1 and no skylight it
// is the other way round; with use 0 none of them appear.
uint8_t dimmer_target_fill() {
  int32_t u = 0;
  return Xval_geti(XI_LIGHT_DIMMER_USE, &u) == 0 && u != 0 && !skylight() ? XF_SETPOINT : XF_ABSENT;
}
// The three units rows have no element name and are XF_ABSENT, so they add nothing to a built
// dimmer and exist only for requests by code. The setpoint is the only writable row spelled out
// here.
constexpr Xt_leaf dimmer_leaves[] = {
    {"value", "val", XI_LIGHT_DIMMER_VALUE, XT_INT, XF_DETAIL, 0, R},
    XT_USE_ROWS(XI_LIGHT_DIMMER_USE, R_OWN),
    {"setpoint", "set", XI_LIGHT_DIMMER_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, RW, dimmer_target_fill},
    {nullptr, "e_u", XI_LIGHT_DIMMER_ENG_UNITS, XT_INT, XF_ABSENT, 0, R},
    {nullptr, "e_u_d", XI_LIGHT_DIMMER_ENG_UNITS_DISPLAY, XT_TEXT, XF_ABSENT, 0, R},
    {nullptr, "e_u_l_id", XI_LIGHT_DIMMER_ENG_UNITS_LIST_ID, XT_TEXT, XF_ABSENT, 0, R},
};
// The output limits need only a dimmer in use, while the light limits and the night setback also
// need the skylight.
constexpr Xt_child dimmer_children[] = {
    {"MNOAT", &min_out_at, nullptr, XD_FULL, dimmer_follows_light, XC_NOT_SYSTEM},
    {"MXOAT", &max_out_at, nullptr, XD_FULL, dimmer_follows_light, XC_NOT_SYSTEM},
    {"NSB", &nightsetback, nullptr, XD_FULL, dimmer_follows_light, XC_NOT_SYSTEM},
    {"MNOT", &min_output, nullptr, XD_FULL, dimmer_used, XC_NOT_SYSTEM},
    {"MXOT", &max_output, nullptr, XD_FULL, dimmer_used, XC_NOT_SYSTEM},
};
constexpr Xt_node dimmer = Xt_group("dimmer", "DMMR", dimmer_leaves, dimmer_children);

// ---- Zone schedules ----------------------------------------------------------------------------------------
int schedule_gate() {
  // The call on the left of || runs first and fills n, so the comparison uses the current total.
  // With 3 schedules, index 3 passes and index 4 answers 10, as does a failed read.
  int32_t n = 0;
  return Xval_geti(XI_LIGHT_SCHEDULES_TOTAL, &n) != 0 || Xml_context.stage_index > n ? 10 : 0;
}
constexpr Xt_node zone_schedule = [] {
  Xt_node n = Xt_leafgroup("schedule", "SCH", zone_schedule_leaves);
  // Schedules have no index field of their own here; stage_index holds the selected one, and
  // schedule_gate checks that same field.
  n.index = &Xml_context_rec::stage_index;
  n.gate = schedule_gate;
  return n;
}();
constexpr Xt_node schedules_row = Xt_list("schedules", "SCHS", XI_LIGHT_SCHEDULES_TOTAL, &zone_schedule);
// Wraps the plain list row with settings Xt_run does not take, which is why Xnode_light_schedules
// calls Xs_list_run.
constexpr Xs_list schedules{.node = &schedules_row, .total = XS_TOTAL_SETPOINT, .member_depth = XD_FULL,
                            .write_total = 992};

// ---- Load shed ----------------------------------------------------------------------------------------------
int load_shed_gate() { return Xt_front_end_view() ? 0 : 15; }

constexpr Xt_leaf ips_leaves[] = {
    {"setpoint", "set", XI_LIGHT_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, RW},
    {"eng_units", "e_u", XI_LIGHT_LOAD_SHED_IDEAL_POWER_SAVED_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_LIGHT_LOAD_SHED_IDEAL_POWER_SAVED_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node ideal_power_saved = Xt_leafgroup("ideal_power_saved", "I_P_S", ips_leaves);
bool ideal_power_saved_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  // Only a write aimed at the setpoint is diverted to Xs_write_whole_float; reads and all other
  // requests take the ordinary table route.
  if (Xs_at_leaf(p, d, XT_WRITE, "set")) return Xs_write_whole_float(h, XI_LIGHT_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT);
  return Xt_run(&ideal_power_saved, h, p, s, d);
}
constexpr Xt_leaf shed_delay_leaves[] = {
    {"time", "tm", XI_LIGHT_LOAD_SHED_POST_DELAY_TIME, XT_INT, XF_SETPOINT, 1, RW},
    {"eng_units", "e_u", XI_LIGHT_LOAD_SHED_POST_DELAY_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_LIGHT_LOAD_SHED_POST_DELAY_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node shed_post_delay = Xt_leafgroup("post_delay", "POSD", shed_delay_leaves);
constexpr Xt_leaf load_shed_leaves[] = {
    {"ref_tag_id", "ref_tg", XI_LIGHT_LOAD_SHED_REF_TAG_ID, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"shed_level", "s_l", XI_LIGHT_LOAD_SHED_SHED_LEVEL, XT_INT, XF_SETPOINT, 1, RW, Xs_ns_setpoint},
};
// I_P_S goes through its function and not straight to its node, otherwise the special write above
// would be bypassed. Neither row has a test, since the group's gate already decides.
constexpr Xt_child load_shed_children[] = {
    {"I_P_S", nullptr, ideal_power_saved_node, XD_FULL, nullptr, XC_NOT_SYSTEM},
    {"POSD", &shed_post_delay, nullptr, XD_FULL, nullptr, XC_NOT_SYSTEM},
};
// Outside a front end view the gate answers 15 for the whole group.
constexpr Xt_node load_shed = [] {
  Xt_node n = Xt_group("load_shed", "L_S", load_shed_leaves, load_shed_children);
  n.gate = load_shed_gate;
  return n;
}();
}  // namespace

bool Xnode_dimmer(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&dimmer, host, path, slots, depth);
}
bool Xnode_light_schedules(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xs_list_run(&schedules, host, path, slots, depth);
}
bool Xnode_light_load_shed(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&load_shed, host, path, slots, depth);
}
