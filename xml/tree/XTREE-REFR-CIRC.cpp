// The circuits of a suction group (CTS): the paged list, a circuit (CT[n]) with its values, and
// its offset, name, refrigeration run time and cycles, and anti-sweat (high, low, cycle, relay).
// The circuit decides which of its further sub-trees exist by its type.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/tree/XTREE-REFR.h"

namespace {
// Answers for the circuit list and for one circuit, partly from constant tables and partly in code
// of its own. Xnode_circuits stores the circuit number in Xml_context and passes control to
// Xnode_circuit, which calls enter_circuit and then walks into a child, reads or writes one value,
// or builds the element. Walking and building find their children in the same table,
// circuit_children. The gates and fill functions take the circuit type, device and anti-sweat use
// from Xml_context, so enter_circuit has to run before them.
int ctype() { return Xml_context.circuit_kind; }
int rtype() { return Xml_context.request_type; }
// Type -1, a generic circuit without a device, also passes this test, so circuit_build rules that
// type out before it asks.
bool controlled() { return ctype() != 0 && ctype() != 1 && ctype() != 6; }

// ---- Offset, name, run time and cycles ----------------------------------------------------------------
int circ_offset_gate() { return ctype() == 2 || ctype() == 4 ? 0 : 10; }
constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_CIRC_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_CIRC_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CIRC_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
// The gate answers 10, not 69, for circuit types other than 2 and 4.
constexpr Xt_node circuit_offset{.element = "offset", .code = "OFS", .shape = XN_LEAFGROUP,
                                 .leaves = offset_leaves, .nleaves = 3, .gate = circ_offset_gate};

// The fixture values: a circuit of a rack of its own control that is neither a subcooler nor a
// generic device.
bool fixture_shown() { return !Xr_system() && Xml_context.rack_kind == 0 && ctype() != 1 && ctype() != 6; }
// Three hooks with one condition, differing only in the form they give, so the fixture rows appear
// and vanish together.
uint8_t fixture_setpoint() { return fixture_shown() ? XF_SETPOINT : XF_ABSENT; }
uint8_t fixture_detail() { return fixture_shown() ? XF_DETAIL : XF_ABSENT; }
uint8_t fixture_always() { return fixture_shown() ? XF_ALWAYS : XF_ABSENT; }
// The user's own name: when the fixture name is one of the "User Def." entries of its list.
uint8_t user_def_fill() {
  // Leaves before the item is read, so circuits without fixture values cost no lookup.
  if (Xr_system() || ctype() == 1 || !fixture_shown()) return XF_ABSENT;
  int32_t f = 0;
  Xval_geti(XI_CIRC_FIXTURE_NAME, &f);
  // The stored number is a position in the list. Turning it into a phrase id lets one comparison
  // match whichever position holds that phrase.
  return Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, f) == 3748 ? XF_DETAIL : XF_ABSENT;
}
// In a system request the hooks make the other rows absent, so name_display is the only row that
// can remain.
constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_CIRCUIT_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 0, XR_RO},
    {"fixture_type", "f_t", XI_CIRC_NAME_FIXTURE_TYPE, XT_INT, XF_SETPOINT, 1, XR_RW, fixture_setpoint},
    {"fixture_type_display", "f_t_d", XI_CIRC_NAME_FIXTURE_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, fixture_detail},
    {"fixture_type_list_id", "f_t_l_id", XI_CIRC_NAME_FIXTURE_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO,
     fixture_always},
    {"fixture_name", "f_n", XI_CIRC_FIXTURE_NAME, XT_INT, XF_SETPOINT, 1, XR_RW, fixture_setpoint},
    {"fixture_name_display", "f_n_d", XI_CIRC_NAME_FIXTURE_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, fixture_detail},
    {"fixture_name_list_id", "f_n_l_id", XI_CIRC_NAME_FIXTURE_NAME_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO,
     fixture_always},
    {"user_def", "u_d", XI_CIRC_USER_DEF, XT_TEXT, XF_DETAIL, 1, XR_RW, user_def_fill},
};
constexpr Xt_node circuit_name = Xt_leafgroup("name", "NM", name_leaves);

int run_time_gate() { return controlled() ? 0 : 69; }
// Needs one condition more than the run time. circuit_build tests the same condition before
// calling this child, so a build does not put error 69 into the circuit.
int cycle_gate() { return controlled() && Xcfg_circuit_ctrl_not_2() ? 0 : 69; }
constexpr Xt_leaf run_time_leaves[] = {
    {"today", "tdy", XI_CIRC_REFRIGERATION_RUN_TIME_TODAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"yesterday", "yest", XI_CIRC_REFRIGERATION_RUN_TIME_YESTERDAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"total_hours", "tl_hrs", XI_CIRC_TOTAL_HOURS, XT_INT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf cycle_leaves[] = {
    {"today", "tdy", XI_CIRC_REFRIGERATION_CYCLES_TODAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"yesterday", "yest", XI_CIRC_REFRIGERATION_CYCLES_YESTERDAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"last_on", "l_on", XI_CIRC_LAST_ON, XT_INT, XF_DETAIL, 0, XR_RO},
    {"last_off", "l_off", XI_CIRC_LAST_OFF, XT_INT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_node run_time{.element = "refrig_run_time", .code = "REF_R_T", .shape = XN_LEAFGROUP,
                           .leaves = run_time_leaves, .nleaves = 3, .gate = run_time_gate};
constexpr Xt_node cycle{.element = "refrig_cycle", .code = "REF_CYC", .shape = XN_LEAFGROUP,
                        .leaves = cycle_leaves, .nleaves = 4, .gate = cycle_gate};

// ---- Anti-sweat ----------------------------------------------------------------------------------------
// The anti-sweat node keeps its use (item 422) in element_kind for the nodes and items below it.
int antisweat_gate() {
  // Refuses before element_kind is touched, so a circuit without anti-sweat leaves the context as
  // it was.
  if (!controlled()) return 69;
  int32_t use = 0;
  // A failed read counts as not in use. The gate still answers 0, so the anti-sweat node itself
  // appears while its high, low, cycle and relay parts refuse with 69.
  if (Xval_geti(XI_CIRC_ANTI_SWEAT_USE, &use) != 0) use = 0;
  // The gates below test this field and do not read the item again, so those nodes must be reached
  // through the anti-sweat node.
  Xml_context.element_kind = use;
  return 0;
}
// A failed read gives 0, which is also the type that lets the relay through.
int antisweat_type() {
  int32_t t = 0;
  return Xval_geti(XI_CIRC_ANTI_SWEAT_TYPE, &t) == 0 ? t : 0;
}
int in_use_gate() { return Xml_context.element_kind != 0 ? 0 : 69; }
// Use 1 with type 0 gives 0 and the relay answers; use 1 with type 1 gives 69, as does use 0 with
// any type. The use is tested first, so the type is read only when it matters.
int relay_gate() { return Xml_context.element_kind != 0 && antisweat_type() == 0 ? 0 : 69; }
bool in_use() { return Xml_context.element_kind != 0; }
bool relay_shown() { return relay_gate() == 0; }
// Hides the time row alone; the run percentage and its units do not depend on this setting.
uint8_t cycle_time_fill() { return Xcfg_antisweat_cycle_shown() ? XF_SETPOINT : XF_ABSENT; }
// For a system request this and the next hook drop the display text and the list name, while the
// status row, which has no hook, is unaffected.
uint8_t not_system_detail() { return Xr_system() ? XF_ABSENT : XF_DETAIL; }
uint8_t not_system_detail_only() { return Xr_system() ? XF_ABSENT : XF_DETAIL_ONLY; }

constexpr Xt_leaf high_leaves[] = {
    {"setpoint", "set", XI_CIRC_ANTI_SWEAT_HIGH, XT_FLOAT, XF_SETPOINT, 1, XR_RW},
    {"eng_units", "e_u", XI_CIRC_ANTI_SWEAT_HIGH_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CIRC_ANTI_SWEAT_HIGH_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf low_leaves[] = {
    {"setpoint", "set", XI_CIRC_LOW_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW},
    {"eng_units", "e_u", XI_CIRC_ANTI_SWEAT_LOW_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CIRC_ANTI_SWEAT_LOW_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf as_cycle_leaves[] = {
    {"time", "tm", XI_CIRC_ANTI_SWEAT_CYCLE_TIME, XT_INT, XF_SETPOINT, 1, XR_RW, cycle_time_fill},
    {"run", "run", XI_CIRC_CYCLE_MINIMUM_RUN_PERCENTAGE, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"eng_units", "e_u", XI_CIRC_CYCLE_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_CIRC_CYCLE_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf relay_leaves[] = {
    {"status", "status", XI_RELAY_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"status_display", "s_d", XI_CIRC_ANTISWEAT_RELAY_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, not_system_detail},
    {"status_list_id", "s_l_id", XI_CIRC_ANTISWEAT_RELAY_STATUS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST,
     not_system_detail_only},
};
// Unlike the circuit's own name_display, which is read-only, the relay name can be written.
constexpr Xt_leaf relay_name_leaves[] = {
    {"name_display", "n_d", XI_CIRC_ANTI_SWEAT_RELAY_NAME, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};
constexpr Xt_node as_high{.element = "high", .code = "HI", .shape = XN_LEAFGROUP, .leaves = high_leaves,
                          .nleaves = 3, .gate = in_use_gate};
constexpr Xt_node as_low{.element = "low", .code = "LW", .shape = XN_LEAFGROUP, .leaves = low_leaves,
                         .nleaves = 3, .gate = in_use_gate};
constexpr Xt_node as_cycle{.element = "cycle", .code = "CCL", .shape = XN_LEAFGROUP, .leaves = as_cycle_leaves,
                           .nleaves = 4, .gate = in_use_gate};
// Carries the same gate as the relay node above it, so the name is refused under the same
// conditions as the relay.
constexpr Xt_node as_relay_name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP,
                                .leaves = relay_name_leaves, .nleaves = 1, .gate = relay_gate};
constexpr Xt_child as_relay_children[] = {{"NM", &as_relay_name, nullptr, XD_OWN}};
constexpr Xt_node as_relay{.element = "relay", .code = "RO", .leaves = relay_leaves, .nleaves = 3,
                           .children = as_relay_children, .nchildren = 1, .gate = relay_gate};

// The hand-written count of 6 in the node covers the rows XT_USE_ROWS supplies as well as the
// three written out, so it must follow a change to either.
constexpr Xt_leaf antisweat_leaves[] = {
    XT_USE_ROWS(XI_CIRC_ANTI_SWEAT_USE, XR_RO),
    // The anti-sweat type is read and written by its codes; no element shows it.
    {nullptr, "type", XI_CIRC_ANTI_SWEAT_TYPE, XT_INT, XF_ABSENT, 0, XR_RW},
    {nullptr, "type_d", XI_RACK_TYPE_DISPLAY, XT_TEXT, XF_ABSENT, 0, XR_RO},
    {nullptr, "type_l_id", XI_CIRC_ANTISWEAT_TYPE_L_ID, XT_TEXT, XF_ABSENT, 0, XR_RO},
};
constexpr Xt_child antisweat_children[] = {
    {"HI", &as_high, nullptr, XD_FULL_OR_SYSTEM, in_use},
    {"LW", &as_low, nullptr, XD_FULL_OR_SYSTEM, in_use},
    {"CCL", &as_cycle, nullptr, XD_FULL_OR_SYSTEM, in_use},
    {"RO", &as_relay, nullptr, XD_FULL_OR_SYSTEM, relay_shown},
};
constexpr Xt_node antisweat{.element = "antisweat",
                            .code = "A_S",
                            .leaves = antisweat_leaves,
                            .nleaves = 6,
                            .children = antisweat_children,
                            .nchildren = 4,
                            .gate = antisweat_gate};

// ---- Circuit ---------------------------------------------------------------------------------------------
// The forms of the circuit's values: status (valued with detail or for a typed request, empty for
// type 0), detail (valued with detail, empty for type 0), type 0 (only for type 0).
uint8_t status_form() {
  // Detail or a typed request is tested first, so type 0 gets the empty form only when neither
  // applies.
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return rtype() == 0 ? XF_EMPTY : XF_ABSENT;
}
// Differs from status_form for a typed request without detail: with a non-zero type the leaf is
// absent here, where status_form would give a value.
uint8_t detail_form() {
  if (Xr_detail()) return XF_ALWAYS;
  return rtype() == 0 ? XF_EMPTY : XF_ABSENT;
}
uint8_t circ_type0(uint8_t fill) { return rtype() == 0 ? fill : uint8_t(XF_ABSENT); }
// The tests run from cheap to costly: the item is read only for a generic circuit that has a
// device. A failed read, or any value but 1, counts as no.
bool multi_evap() {
  int32_t m = 0;
  return ctype() == 6 && Xml_context.case_device != 0 && Xval_geti(XI_CIRC_MULTI_EVAP, &m) == 0 && m == 1;
}
// enter_circuit sets case_device to 0 only for a generic circuit without a device, so this drops
// the status text in that case alone.
uint8_t circ_status_display_fill() { return Xml_context.case_device != 0 ? status_form() : uint8_t(XF_ABSENT); }
uint8_t circ_value_fill() { return multi_evap() ? status_form() : uint8_t(XF_ABSENT); }
// Type 0 here is a circuit type, while circ_type0 tests the request type; both must fit. Circuit
// type 2 in a request of type 0 gives XF_SETPOINT, and circuit type 5 gives XF_ABSENT.
uint8_t setpoint_fill() {
  return ctype() == 0 || ctype() == 2 || ctype() == 4 ? circ_type0(XF_SETPOINT) : uint8_t(XF_ABSENT);
}
uint8_t multi_fill() { return ctype() == 6 && Xml_context.case_device != 0 ? circ_type0(XF_DETAIL) : uint8_t(XF_ABSENT); }
uint8_t valves_fill() { return ctype() == 1 ? circ_type0(XF_DETAIL) : uint8_t(XF_ABSENT); }

// Row order matters to circuit_build: it writes row 0 by itself so that the list name can follow
// it, then loops from row 1. The last row has no element name; circuit_build writes stages_total
// itself because it needs the number afterwards.
constexpr Xt_leaf circuit_leaves[] = {
    {"type_display", "type_d", XI_CIRC_TYPE_DISPLAY, XT_TEXT, XF_ALWAYS, 0, XR_RO, detail_form},
    {"status_display", "s_d", XI_CIRC_STATUS_DISPLAY, XT_TEXT, XF_ALWAYS, 0, XR_RO, circ_status_display_fill},
    {"value", "val", XI_CIRC_VALUE, XT_FLOAT, XF_ALWAYS, 0, XR_RO, circ_value_fill},
    {"setpoint", "set", XI_CIRC_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, setpoint_fill},
    {"eng_units", "e_u", XI_CIRC_SETPOINT_UNITS, XT_INT, XF_ALWAYS, 0, XR_RO, status_form},
    {"eng_units_display", "e_u_d", XI_CIRC_ENG_UNITS_DISPLAY, XT_TEXT, XF_ALWAYS, 0, XR_RO, status_form},
    {"multi_evap", "m_e", XI_CIRC_MULTI_EVAP, XT_INT, XF_DETAIL, 0, XR_RO, multi_fill},
    {"multi_evap_display", "m_e_d", XI_CIRC_MULTI_EVAP_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, multi_fill},
    {"valves_total", "vlvs_t", XI_CIRC_VALVES_TOTAL, XT_INT, XF_DETAIL, 0, XR_RO, valves_fill},
    {nullptr, "stgs_t", XI_RACK_STAGES_TOTAL, XT_INT, XF_ABSENT, 0, XR_RO},
};
constexpr int leaf_count = sizeof circuit_leaves / sizeof circuit_leaves[0];

// Each row sets exactly one of node and fn. The callers test node and use fn when it is null, so a
// row with neither would call a null pointer.
struct Child {
  const char* code;
  const Xt_node* node;
  Xnode_handler fn;
};
// A new row makes a sub-tree reachable by path, but it joins a built circuit only once
// circuit_build calls its code.
constexpr Child circuit_children[] = {
    {"OFS", &circuit_offset, nullptr},  {"NM", &circuit_name, nullptr},  {"REF_R_T", &run_time, nullptr},
    {"REF_CYC", &cycle, nullptr},       {"A_S", &antisweat, nullptr},    {"DFS", nullptr, Xnode_defrosts},
    {"DLT", nullptr, Xnode_dual_temp},  {"RO", nullptr, Xnode_circuit_relay},
    {"FN_RO", nullptr, Xnode_circuit_fan_relay},
    {"CI", nullptr, Xnode_circuit_cutin}, {"CO", nullptr, Xnode_circuit_cutout},
    {"STG", nullptr, Xnode_circuit_stage}, {"CAS", nullptr, Xnode_cases},
};
// Gives null for an unknown code. Xnode_circuit turns that into 69, while call does not test it,
// so codes passed to call must stand in the table.
const Child* child_of(const char* code) {
  for (const Child& c : circuit_children)
    if (std::strcmp(c.code, code) == 0) return &c;
  return nullptr;
}
bool call(const char* code, Xml_node* host, const char* tag, Xml_slots* slots, int depth) {
  const Child* c = child_of(code);
  char p[Xt_path_size];
  // The child gets a private copy because path handling may rewrite its buffer, as Tag_path_split
  // does, and the same tag must still serve the next child.
  Copy_text(p, tag, int(sizeof p) - 1);
  return c->node ? Xt_run(c->node, host, p, slots, depth) : c->fn(host, p, slots, depth);
}

// Every entry of the circuit node starts here: the circuit's type, and for a generic circuit the
// device of its first case (without one the circuit shows as type -1).
int enter_circuit() {
  int32_t t = 0;
  int r = Xval_geti(XI_CIRC_TYPE, &t);
  // On failure the old circuit_kind stays in the context, so callers must stop on a non-zero
  // result.
  if (r != 0) return r;
  Xml_context.circuit_kind = t;
  if (t == 6) {
    // Xval_case_device takes no argument, so the first case has to be selected in the context
    // before the call.
    Xml_context.case_index = 1;
    Xml_context.case_device = Xval_case_device();
    if (Xml_context.case_device == 0) Xml_context.circuit_kind = -1;
  } else {
    // Other types need no device lookup; a non-zero value lets the shared case_device tests pass
    // for them.
    Xml_context.case_device = 1;
  }
  return 0;
}

// Answers first for the codes that circuit_build writes without a row of their own, then searches
// the leaf table, then gives 69.
bool circuit_read(Xml_node* host, const char* code) {
  char name[Xt_path_size];
  if (!std::strcmp(code, "type")) {
    // Wide enough for any 32-bit number: the longest, -2147483648, takes 12 characters with its
    // terminator.
    char v[16];
    std::snprintf(v, sizeof v, "%d", int(ctype()));
    return Xr_read_text(host, v);
  }
  if (!std::strcmp(code, "type_l_id")) return Xr_read_text(host, Xr_list_name(4380, name));
  if (!std::strcmp(code, "m_e_l_id"))
    return ctype() == 6 ? Xr_read_text(host, Xr_list_name(4369, name)) : Xt_error(host, 69);
  // Only the item and its type are used, not the row's fill function, so a value left out of a
  // built circuit can still be asked for by code. That is also how stgs_t is read.
  for (const Xt_leaf& l : circuit_leaves)
    if (!std::strcmp(code, l.code)) return Xt_read_item(host, l.item, l.type);
  return Xt_error(host, 69);
}

// Writes the circuit's own values first and then its children, in a fixed order. A false result
// from any step ends the build at once; values that merely do not apply are skipped.
bool circuit_build(Xml_node* host, const char* tag, Xml_slots* slots, int depth) {
  Xml_node* el = Xt_add_element(host, "circuit", tag);
  if (!el) return false;
  if (depth == 1) return true;
  // Stays 0 unless the stage count is read below, which keeps the stage list out for other
  // requests, for other circuit types and after a failed read.
  int stages = 0;
  char name[Xt_path_size];
  // A system request without a type skips the circuit's own values and goes straight to the
  // children.
  if (!Xr_system() || Xr_typed()) {
    // type: the circuit's type as the node took it (status form, never read)
    uint8_t f = status_form();
    char sub[Xt_path_size];
    Fit_format(sub, sizeof sub, "%s.type", tag);
    if (f != XF_ABSENT) {
      Xml_node* e = f == XF_ALWAYS ? Xml_add_children(el, 1, "type", 0, int(ctype()))
                                   : Xml_add_children(el, 1, "type", 3, 0);
      if (!e || !Xml_set_attrs(e, 2, "tag_id", 2, sub, "rw", 0, 0)) return Xr_fail();
    }
    // Row 0 is written apart from the loop so that list_id comes directly after the type's display
    // text.
    if (!Xt_build_leaf(el, tag, &circuit_leaves[0])) return false;
    if (rtype() == 0 && !Xr_text_leaf(el, tag, "list_id", "l_id", Xr_list_name(4380, name))) return false;
    for (int i = 1; i < leaf_count; i++) {
      if (!Xt_build_leaf(el, tag, &circuit_leaves[i])) return false;
      // The list name is not a table row, so it is attached when the loop passes m_e_d, under the
      // same hook as that row.
      if (!std::strcmp(circuit_leaves[i].code, "m_e_d") && multi_fill() != XF_ABSENT &&
          !Xr_text_leaf(el, tag, "multi_evap_list_id", "m_e_l_id", Xr_list_name(4369, name)))
        return false;
    }
    if (rtype() == 0 && ctype() == 1) {
      int32_t n = 0;
      int r = Xval_geti(XI_RACK_STAGES_TOTAL, &n);
      if (r != 0) {
        // The error is recorded inside the circuit element and the build goes on with stages still
        // 0; only a failure to record it stops the build.
        if (!Xt_error(el, r)) return false;
      } else {
        char sub2[Xt_path_size];
        Fit_format(sub2, sizeof sub2, "%s.stgs_t", tag);
        Xml_node* e = Xml_add_children(el, 1, "stages_total", 0, int(n));
        if (!e || !Xml_set_attrs(e, 2, "tag_id", 2, sub2, "rw", 0, 0)) return Xr_fail();
        // Kept for the stage list further down, so the item is read once.
        stages = n;
      }
    }
  }
  int sub = Xt_child_depth(XD_FULL_OR_SYSTEM, depth);
  // The name is built for every type, including -1, which gets no other child.
  if (!call("NM", el, tag, slots, sub)) return false;
  // A system request passes over all of these children and continues with the cases.
  if (!Xr_system() && ctype() != -1) {
    int t = ctype();
    // Repeats the condition of circ_offset_gate, so the build does not ask for a child that would
    // answer 10.
    if ((t == 2 || t == 4) && !call("OFS", el, tag, slots, sub)) return false;
    if (controlled()) {
      if (!call("REF_R_T", el, tag, slots, sub)) return false;
      if (Xcfg_circuit_ctrl_not_2() && !call("REF_CYC", el, tag, slots, sub)) return false;
      if (!call("A_S", el, tag, slots, sub) || !call("DFS", el, tag, slots, sub) || !call("DLT", el, tag, slots, sub))
        return false;
      if (Xcfg_circuit_relay_shown() && !call("RO", el, tag, slots, sub)) return false;
      if (Xcfg_circuit_fan_relay() && !call("FN_RO", el, tag, slots, sub)) return false;
    }
    // Type 5 also counts as controlled, so its cut-in and cut-out follow the run time, anti-sweat
    // and the other children above.
    if (t == 5 && (!call("CI", el, tag, slots, sub) || !call("CO", el, tag, slots, sub))) return false;
    // The test on stages avoids an empty list element. With 3 stages, STG is called for 1, 2 and
    // 3, each time under the list and not directly under the circuit.
    if (t == 1 && stages > 0) {
      Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
      if (!list) return Xr_fail();
      for (int i = 1; i <= stages; i++) {
        // Must be set before the call, since the tag passed on is the circuit's and does not carry
        // the stage number.
        Xml_context.stage_index = i;
        if (!call("STG", list, tag, slots, sub)) return false;
      }
    }
  }
  // Cases come last, and also for system requests. Type -1 has none, because no device was found
  // for it.
  if (ctype() != -1 && !call("CAS", el, tag, slots, sub)) return false;
  return true;
}
}  // namespace

// Loads the circuit's type before anything else, since walking, reading and building all depend on
// it; a failed load is reported on the host.
bool Xnode_circuit(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  int r = enter_circuit();
  if (r != 0) return Xt_error(host, r);
  if (Xml_request_mode != XT_BUILD && depth >= 2) {
    char code[Xt_path_size];
    int index = -1;
    if (!Xt_walk_split(code, path, &index, &depth, false)) return Xt_error(host, 69);
    // Stored for any child code, before the lookup, because the child's handler is not passed the
    // index.
    Xml_context.stage_index = index;
    const Child* c = child_of(code);
    if (!c) return Xt_error(host, 69);
    return c->node ? Xt_run(c->node, host, path, slots, depth) : c->fn(host, path, slots, depth);
  }
  if (Xml_request_mode == XT_READ) return circuit_read(host, path);
  // The setpoint is the only value written at this level; any other code gets 69. Writable values
  // deeper down are reached through the walk above.
  if (Xml_request_mode == XT_WRITE)
    return std::strcmp(path, "set") == 0 ? Xt_write_item(host, XI_CIRC_SETPOINT, XT_FLOAT) : Xt_error(host, 69);
  char tag[Xt_path_size];
  bool done;
  if (!Xr_head_tag(host, path, slots, tag, "CT", Xml_context.circuit_index, &done)) return false;
  // Here the head step has already completed the answer, so no element is built.
  if (done) return true;
  return circuit_build(host, tag, slots, depth);
}

// The circuits list pages when it is the located node of a read_branch; its count, lowered to the
// number of circuits, holds for the rest of the request.
bool Xnode_circuits(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (Xml_request_mode != XT_BUILD && depth >= 2) {
    char code[Xt_path_size];
    int index = -1;
    if (!Xt_walk_split(code, path, &index, &depth, false)) return Xt_error(host, 69);
    Xml_context.circuit_index = index;
    if (std::strcmp(code, "CT") == 0) {
      // A number outside the count is only marked in the context, and the request still goes on
      // into the circuit.
      if (!Xr_in_count(XI_SG_CIRCUITS_TOTAL, index)) Xml_context.absent_member = 1;
      return Xnode_circuit(host, path, slots, depth);
    }
    return Xt_error(host, 69);
  }
  char tag[Xt_path_size];
  bool located = false;
  switch (Xml_request_mode) {
    case XT_READ:
      // The total is the one value the list itself can be asked for.
      return std::strcmp(path, "tl") == 0 ? Xt_read_item(host, XI_SG_CIRCUITS_TOTAL, XT_INT) : Xt_error(host, 69);
    case XT_WRITE: return Xt_error(host, 69);
    case XT_LOCATE: {
      bool done = false;
      if (!Xt_locate(host, path, slots, tag, &done)) return false;
      if (done) return true;
      // Reached only when the located path ends at this list; a list built inside a larger branch
      // keeps false.
      located = true;
      break;
    }
    default: Xt_tag(tag, path, "CTS", -1);
  }
  Xml_node* el = Xt_add_element(host, "circuits", tag);
  if (!el) return false;
  if (depth == 1) return true;
  int sub = Xt_child_depth(XD_FULL_OR_SYSTEM, depth);
  // The circuit number must be in the context before Xnode_circuit runs, because enter_circuit
  // reads the type of whichever circuit is selected there.
  auto member = [&](Xml_node* list, char* p, int i) {
    Xml_context.circuit_index = i;
    return Xnode_circuit(list, p, slots, sub);
  };
  return Xr_paged_list(el, tag, 540, located, member);
}
