// The defrosts of a circuit (DFS): the defrost settings, the defrost run time and cycles, the
// emergency termination, the termination input with its name, and one defrost (DF[n]) per
// scheduled defrost with its start time.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/TEXT-FIT.h"
#include "xml/tree/XTREE-REFR.h"

namespace {
int ctype() { return Xml_context.circuit_kind; }
int defr_cycle_gate() { return Xcfg_defrost_cycle_shown() ? 0 : 69; }
int emergency_gate() { return Xcfg_emergency_term_shown() ? 0 : 69; }
// The termination input belongs to the circuit only if the emergency termination is shown too and
// the inputs are not kept per case. If each case has its own input, this is false and T_OI gives
// 69.
bool input_shown() { return Xcfg_emergency_term_shown() && Xcfg_term_input_shown() && !Xcfg_term_input_each_case(); }
int input_gate() { return input_shown() ? 0 : 69; }
// A type that cannot be read counts as no type, the same as 0 or a negative value. The emergency
// duration and the longest manual defrost then drop out of a build.
bool defrost_typed() {
  int32_t t = 0;
  return Xval_geti(XI_CIRC_DEF_TYPE, &t) == 0 && t > 0;
}
uint8_t not_system_detail() { return Xr_system() ? XF_ABSENT : XF_DETAIL; }
uint8_t not_system_detail_only() { return Xr_system() ? XF_ABSENT : XF_DETAIL_ONLY; }
uint8_t typed_setpoint() { return defrost_typed() ? XF_SETPOINT : XF_ABSENT; }
// Kinds 2 and 5 show no defrost type. The three functions below apply this one rule to the number,
// its text and its list, so the three rows appear or vanish together.
uint8_t kind_not_2_5(uint8_t f) { return ctype() != 2 && ctype() != 5 ? f : XF_ABSENT; }
uint8_t type_setpoint() { return kind_not_2_5(XF_SETPOINT); }
uint8_t type_detail() { return kind_not_2_5(XF_DETAIL); }
uint8_t type_list() { return kind_not_2_5(XF_ALWAYS); }
// This is narrower than the rule for the type: kind 5 still shows the drip-down delay although it
// shows no defrost type, while kind 2 shows neither.
uint8_t drip_fill() { return ctype() != 2 ? XF_SETPOINT : XF_ABSENT; }
uint8_t term_fill() { return Xcfg_defrost_term_shown() ? XF_SETPOINT : XF_ABSENT; }
uint8_t min_fill() { return Xcfg_defrost_shown() ? XF_SETPOINT : XF_ABSENT; }

constexpr Xt_leaf run_time_leaves[] = {
    {"today", "tdy", XI_DEFROST_RUN_TIME_TODAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"yesterday", "yest", XI_DEFROST_RUN_TIME_YESTERDAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"total_hours", "tl_hrs", XI_DEFR_TOTAL_HOURS, XT_INT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf cycle_leaves[] = {
    {"today", "tdy", XI_DEFROST_CYCLES_TODAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"yesterday", "yest", XI_DEFROST_CYCLES_YESTERDAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"last_on", "l_on", XI_DEFR_LAST_ON, XT_INT, XF_DETAIL, 0, XR_RO},
    {"last_off", "l_off", XI_DEFR_LAST_OFF, XT_INT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf emergency_leaves[] = {
    XT_USE_ROWS(XI_DEFR_EMERGENCY_TERMINATION_USE, XR_LIST),
    {"duration", "dur", XI_DEFR_EMERGENCY_DURATION, XT_INT, XF_SETPOINT, 1, XR_RW, typed_setpoint},
};
constexpr Xt_leaf input_leaves[] = {
    {"status", "status", XI_DEFR_INPUT_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"status_display", "s_d", XI_DEFR_TERM_INPUT_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, not_system_detail},
    {"status_list_id", "s_l_id", XI_DEFR_TERM_INPUT_STATUS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST,
     not_system_detail_only},
};
constexpr Xt_leaf input_name_leaves[] = {
    {"name_display", "n_d", XI_DEFR_TERMINATION_INPUT_NAME, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};
constexpr Xt_leaf defrost_leaves[] = {{"time", "tm", XI_DEFROST_TIME, XT_INT, XF_SETPOINT, 1, XR_RW}};

constexpr Xt_node run_time{.element = "defrost_run_time", .code = "DEF_R_T", .shape = XN_LEAFGROUP,
                           .leaves = run_time_leaves, .nleaves = 3, .gate = defr_cycle_gate};
constexpr Xt_node cycle{.element = "defrost_cycle", .code = "DEF_CYC", .shape = XN_LEAFGROUP,
                        .leaves = cycle_leaves, .nleaves = 4, .gate = defr_cycle_gate};
// Four leaves are the rows of XT_USE_ROWS plus the duration, so the count depends on what that
// macro expands to.
constexpr Xt_node emergency{.element = "emergency_term_defrost", .code = "E_T_DEF", .shape = XN_LEAFGROUP,
                            .leaves = emergency_leaves, .nleaves = 4, .gate = emergency_gate};
constexpr Xt_node input_name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP,
                             .leaves = input_name_leaves, .nleaves = 1, .gate = input_gate};
constexpr Xt_child input_children[] = {{"NM", &input_name, nullptr, XD_OWN}};
// The input and its name use the same gate, so the name cannot be reached on a circuit whose input
// is not shown.
constexpr Xt_node input{.element = "term_input", .code = "T_OI", .leaves = input_leaves, .nleaves = 3,
                        .children = input_children, .nchildren = 1, .gate = input_gate};
// The start time is the one value of a defrost. It belongs to the defrost numbered by
// defrost_index, which must be set before this node runs.
constexpr Xt_node defrost{.element = "defrost", .code = "DF", .shape = XN_LEAFGROUP,
                          .index = &Xml_context_rec::defrost_index, .leaves = defrost_leaves, .nleaves = 1};

// The defrosts element's own values (after its total) and the codes it answers.
constexpr Xt_leaf defrosts_leaves[] = {
    {"def_type", "def_t", XI_CIRC_DEF_TYPE, XT_INT, XF_SETPOINT, 1, XR_RW, type_setpoint},
    {"def_type_display", "def_t_d", XI_DEFR_DEF_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, type_detail},
    {"def_type_list_id", "def_t_l_id", XI_DEFR_DEF_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST, type_list},
    {"def_drip_down_delay", "def_d_d_d", XI_DEFR_DEF_DRIP_DOWN_DELAY, XT_INT, XF_SETPOINT, 1, XR_RW, drip_fill},
    XT_STATUS_ROWS(XI_DEFROST_STATUS, XR_LIST),
    {"def_duration", "def_d", XI_DEFR_DEF_DURATION, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"def_term_type", "def_t_t", XI_DEFR_DEF_TERM_TYPE, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"def_term_type_display", "def_t_t_d", XI_DEFR_DEF_TERM_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"def_term_type_list_id", "def_t_t_l_id", XI_DEFR_DEF_TERM_TYPE_LIST_ID, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"def_term_setpoint", "def_t_s", XI_DEFR_DEF_TERM_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, term_fill},
    {"min_def_time", "m_d_t", XI_DEFR_MIN_DEF_TIME, XT_INT, XF_SETPOINT, 1, XR_RW, min_fill},
    {"max_manual_def_time", "max_m_d_tm", XI_DEFR_MAX_MANUAL_DEF_TIME, XT_INT, XF_SETPOINT, 1, XR_RW, typed_setpoint},
    {nullptr, "m_d_u", XI_DEFR_MIN_DEF_USE, XT_INT, XF_ABSENT, 0, XR_RW},
    {nullptr, "m_d_u_d", XI_DEFR_MIN_DEF_USE_DISPLAY, XT_TEXT, XF_ABSENT, 0, XR_RO},
    {nullptr, "m_d_u_l_id", XI_DEFR_MIN_DEF_USE_LIST_ID, XT_TEXT, XF_ABSENT, 0, XR_RO},
};
// The count includes the last three rows, which have no element name and a fill of XF_ABSENT. They
// are in the table so that defr_answer finds their codes, not to add elements to a build.
constexpr int leaf_count = sizeof defrosts_leaves / sizeof defrosts_leaves[0];

// Answers a read or write of one value directly under DFS. Fill functions play no part in this
// loop: a row is judged by its code, item, type and access.
bool defr_answer(Xml_node* host, const char* code) {
  bool write = Xml_request_mode == XT_WRITE;
  // The total is not a row of the table, because the build makes it by hand, so its code is
  // handled first. Unlike the total of compressors it can be written, which changes the number of
  // defrosts per day.
  if (!std::strcmp(code, "tl"))
    return write ? Xt_write_item(host, XI_CIRC_DEFROSTS_PER_DAY, XT_INT)
                 : Xt_read_item(host, XI_CIRC_DEFROSTS_PER_DAY, XT_INT);
  for (const Xt_leaf& l : defrosts_leaves) {
    if (std::strcmp(code, l.code) != 0) continue;
    if (!write) return Xt_read_item(host, l.item, l.type);
    // The access bits decide on writing. "m_d_u" has XR_RW and is written, while "m_d_u_d" is
    // read-only and gives 69.
    return (l.access & XA_WRITE) ? Xt_write_item(host, l.item, l.type) : Xt_error(host, 69);
  }
  return Xt_error(host, 69);
}

// Runs a node on a private copy of the tag. Xt_run takes a writable path, so without the copy one
// sub-element could change the tag that the next one starts from.
bool run(const Xt_node* n, Xml_node* host, const char* tag, Xml_slots* slots, int depth) {
  char p[Xt_path_size];
  Copy_text(p, tag, int(sizeof p) - 1);
  return Xt_run(n, host, p, slots, depth);
}
}  // namespace

bool Xnode_defrosts(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  // The same three kinds that have no dual temperature have no defrosts either. The test comes
  // first, so it covers reads, writes and builds alike.
  if (ctype() == 0 || ctype() == 1 || ctype() == 6) return Xt_error(host, 69);
  int32_t count = 0;
  if (Xval_geti(XI_CIRC_DEFROSTS_PER_DAY, &count) != 0) count = 0;
  // The count is read and shared before the request is split by mode, because both the range test
  // for DF[n] and the build depend on it.
  Xml_context.defrost_count = count;
  if (Xml_request_mode != XT_BUILD && depth >= 2) {
    char code[Xt_path_size];
    int index = -1;
    if (!Xt_walk_split(code, path, &index, &depth, false)) return Xt_error(host, 69);
    Xml_context.defrost_index = index;
    // Picks the table by code; null means an unknown code and becomes 69 below. The gates of the
    // chosen node still apply, so a known code can be refused as well.
    const Xt_node* n = !std::strcmp(code, "DEF_R_T") ? &run_time
                       : !std::strcmp(code, "DEF_CYC") ? &cycle
                       : !std::strcmp(code, "E_T_DEF") ? &emergency
                       : !std::strcmp(code, "T_OI")    ? &input
                       : !std::strcmp(code, "DF")      ? &defrost
                                                       : nullptr;
    // A defrost outside 1 to count is marked as absent, but its node still runs. With 4 defrosts a
    // day, DF[0] and DF[5] set the mark, DF[4] does not. The other codes carry no member number,
    // so they are not tested.
    if (n == &defrost && (index < 1 || index > count)) Xml_context.absent_member = 1;
    return n ? Xt_run(n, host, path, slots, depth) : Xt_error(host, 69);
  }
  if (Xml_request_mode == XT_READ || Xml_request_mode == XT_WRITE) return defr_answer(host, path);
  char tag[Xt_path_size];
  bool done;
  if (!Xr_head_tag(host, path, slots, tag, "DFS", -1, &done)) return false;
  if (done) return true;
  Xml_node* el = Xt_add_element(host, "defrosts", tag);
  if (!el) return false;
  if (depth == 1) return true;
  // The total is the count as read (0 when it cannot be read), with the limits of its item.
  char sub[Xt_path_size];
  Xt_tag(sub, tag, "tl", -1);
  Xml_node* tot = Xml_add_children(el, 1, "total", 0, int(count));
  if (!tot || !Xval_add_int_setpoint(tot, XI_CIRC_DEFROSTS_PER_DAY, sub)) return Xr_fail();
  // With no defrosts the element holds its total and nothing else. The compressors element
  // differs: it shows its settings even when it has no members.
  if (count < 1) return true;
  for (int i = 0; i < leaf_count; i++)
    if (!Xt_build_leaf(el, tag, &defrosts_leaves[i])) return false;
  // One depth is worked out for all sub-elements, so the settings and the members of the list are
  // cut off at the same level.
  int d = Xt_child_depth(XD_FULL_OR_SYSTEM, depth);
  // System requests get the values and the start times but not these sub-elements. The conditions
  // repeat those of the gates, so a part that is not configured is left out instead of answered
  // with 69.
  if (!Xr_system()) {
    if (Xcfg_defrost_cycle_shown() && (!run(&run_time, el, tag, slots, d) || !run(&cycle, el, tag, slots, d))) return false;
    if (Xcfg_emergency_term_shown() && !run(&emergency, el, tag, slots, d)) return false;
    if (input_shown() && !run(&input, el, tag, slots, d)) return false;
  }
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) return Xr_fail();
  // For kind 4 the list stops after DF[1], so with a count of 4 the total says 4 and the list has
  // one member. A read of DF[3] still passes the range test above.
  for (int i = 1; i <= count; i++) {
    Xml_context.defrost_index = i;
    if (!run(&defrost, list, tag, slots, d)) return false;
    if (ctype() == 4) break;   // one start time serves every defrost of this kind
  }
  return true;
}
