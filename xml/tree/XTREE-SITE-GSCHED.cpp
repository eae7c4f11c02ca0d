// The details of one generic schedule (SYS.ST.G_S.GS[g]): its on/off schedule entries, its defrost
// times with the days and holidays they apply on, and its pre- and post-delay.
#include <cstring>

#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Serves four separate subtrees of the generic schedule that Xml_context.gsched_index selects, so
// that index, and gsched_kind for the defrost times, must be set before entry. The gates read the
// schedule's configuration: the stagger setting decides between on/off entries and defrost times,
// and another setting opens both delays. Entries and defrost times share sched_index as their
// member number. Three subtrees run straight on the engine, while the defrost list goes through
// the kit and checks writes of its times itself.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;

int gsched() { return Xml_context.gsched_index; }
int stagger_refused() { return Xcfg_gsched_stagger(gsched()) ? 69 : 0; }
// The exact reverse of stagger_refused, so a schedule offers either SCHS or DFS: with stagger on,
// SCHS answers 69 and DFS passes with 0; with it off, the other way round.
int stagger_needed() { return Xcfg_gsched_stagger(gsched()) ? 0 : 69; }
int control_1_needed() { return Xcfg_gsched_ctrl_1(gsched()) ? 0 : 69; }

// ---- On/off schedule entries -------------------------------------------------------------------------
constexpr Xt_leaf entry_leaves[] = {
    {"start_time", "srt_t", XI_GSCHED_SCHEDULE_START_TIME, XT_INT, XF_SETPOINT, 1, RW},
    {"stop_time", "stp_t", XI_GSCHED_SCHEDULE_STOP_TIME, XT_INT, XF_SETPOINT, 1, RW},
    {"days", "sb_d", XI_GSCHED_SCHEDULE_DAYS, XT_TEXT, XF_DETAIL, 1, RW},
    {"holidays", "sb_h", XI_GSCHED_SCHEDULE_HOLIDAYS, XT_TEXT, XF_DETAIL, 1, RW},
};
constexpr Xt_node entry = [] {
  Xt_node n = Xt_leafgroup("schedule", "SCH", entry_leaves);
  n.index = &Xml_context_rec::sched_index;
  return n;
}();
constexpr Xt_node schedules = [] {
  Xt_node n = Xt_list("schedules", "SCHS", XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_SCHEDULES_TOTAL, &entry);
  n.gate = stagger_refused;
  n.flags = XN_FULL_EVERY_SCOPE;
  return n;
}();

// ---- Defrost times ---------------------------------------------------------------------------------
// While the schedule staggers its defrosts by itself (automatic stagger on), a defrost time is not
// writable: its leaf carries rw 0 and a write answers 73.
bool auto_stagger() { return Xml_context.gsched_kind != 0; }
uint8_t time_writable() { return auto_stagger() ? XF_ABSENT : XF_SETPOINT; }
// Must stay the opposite of time_writable, or the element time would be filled twice or not at
// all. With gsched_kind 0 the writable row is filled and this one left out; with 1 it is the
// reverse.
uint8_t time_fixed() { return auto_stagger() ? XF_DETAIL : XF_ABSENT; }
constexpr Xt_leaf defrost_leaves[] = {
    {"time", "tm", XI_GSCHED_DEFROST_TIME, XT_INT, XF_SETPOINT, 1, RW, time_writable},
    {"time", "tm", XI_GSCHED_DEFROST_TIME, XT_INT, XF_DETAIL, 0, R, time_fixed},
};
constexpr Xt_node defrost = [] {
  Xt_node n = Xt_leafgroup("defrost", "DF", defrost_leaves);
  n.index = &Xml_context_rec::sched_index;
  n.flags = XN_WRITE_73;
  return n;
}();
bool defrost_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  // This has to come before Xt_run, because the leaf table still holds a writable row for tm. With
  // gsched_kind 1 a write ending at tm answers 73 here; reads, builds and other codes go on to the
  // engine.
  if (Xs_at_leaf(p, d, XT_WRITE, "tm") && auto_stagger()) return Xt_error(h, 73);
  return Xt_run(&defrost, h, p, s, d);
}

constexpr Xt_leaf defrosts_leaves[] = {
    {"days", "sb_d", XI_GSCHED_DEFROSTS_DAYS, XT_TEXT, XF_DETAIL, 1, RW},
    {"holidays", "sb_h", XI_GSCHED_DEFROSTS_HOLIDAYS, XT_TEXT, XF_DETAIL, 1, RW},
};
// Members go through defrost_node, so there is no member row to supply the index field and it must
// be set here; without it site_build_list would not number the members. The leaf count is kept by
// hand and must match defrosts_leaves.
constexpr Xt_node defrosts_row = [] {
  Xt_node n = Xt_list("defrosts", "DFS", XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_DEFROSTS_TOTAL, nullptr);
  n.member_fn = defrost_node;
  n.member_code = "DF";
  n.index = &Xml_context_rec::sched_index;
  n.leaves = defrosts_leaves;
  n.nleaves = 2;
  n.gate = stagger_needed;
  n.flags = XN_WRITE_73;
  return n;
}();
// Builds in the order total, days, holidays, list; a count of 0 drops just the list.
constexpr Xs_list defrosts{.node = &defrosts_row, .leaves_after_total = true, .member_depth = XD_FULL};

// ---- Delays ------------------------------------------------------------------------------------------
constexpr Xt_leaf pre_delay_leaves[] = {
    XT_TIME_ROWS(XI_GSCHED_PRE_DELAY_TIME, R),
};
constexpr Xt_leaf post_delay_leaves[] = {
    XT_TIME_ROWS(XI_GSCHED_POST_DELAY_TIME, R),
};
// The parameter accepts arrays of exactly four rows, so XT_TIME_ROWS must keep expanding to four
// or the calls below will not compile.
constexpr Xt_node gated_delay(const char* element, const char* code, const Xt_leaf (&leaves)[4]) {
  Xt_node n = Xt_leafgroup(element, code, leaves);
  n.gate = control_1_needed;
  return n;
}
constexpr Xt_node pre_delay = gated_delay("pre_delay", "PRED", pre_delay_leaves);
constexpr Xt_node post_delay = gated_delay("post_delay", "POSD", post_delay_leaves);
}  // namespace

bool Xnode_generic_schedule_schedules(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&schedules, host, path, slots, depth);
}
bool Xnode_generic_schedule_defrosts(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xs_list_run(&defrosts, host, path, slots, depth);
}
bool Xnode_generic_schedule_pre_delay(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&pre_delay, host, path, slots, depth);
}
bool Xnode_generic_schedule_post_delay(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&post_delay, host, path, slots, depth);
}
