// The leak detector branch of the system tree (SYS.LKS): each detector's name, type, refrigerant,
// reading and full scale; its alarm relay and shunt-trip relays with their switching points and
// delays (detectors not of kind 1); its error detection and sixteen zones (kind 1).
#include "control/CONTROL.h"
#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Serves the leak detectors as a list whose members are partly built by hand, because some parts
// must come out in an order the tables alone do not give. Xnode_leak_detectors runs the list,
// detector_node runs one member, and detector_gate stores its type in leak_kind before
// detector_build or the kind 1 tests need it. Conditions come in pairs: a gate that answers 69 and
// a bool that keeps the part out when the parent is built. Detector and zone are selected by
// separate context fields, leak_index and point_index, so a zone can be addressed within its
// detector.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ, R_OWN = XA_READ | XA_ERR_ON_ELEMENT;

// Tests on the current detector (Xval_leak_gate).
int gate_of(int test) { return Xval_leak_gate(test) ? 0 : 69; }
// The gates turn a test into an answer, 0 to go on or 69 to refuse. Each shares its test with a
// bool further down, and the two must change together, or a part would be built that refuses a
// direct request, or the reverse.
int used_gate() { return gate_of(XLT_TYPE_1_OR_2); }
int not_type_1_gate() { return gate_of(XLT_TYPE_NOT_1); }
int alarm_relay_gate() { return gate_of(XLT_ALARM_RELAY_USED); }
int shunt_relay_gate() { return gate_of(XLT_SHUNT_RELAYS_USED); }
// Reads the kind from the context instead of asking Xval_leak_gate, so it is valid only after
// detector_gate has succeeded for this detector.
int kind_1_gate() { return Xml_context.leak_kind == 1 ? 0 : 69; }
// From here on come the bool forms, used as tests in the child tables.
bool used() { return Xval_leak_gate(XLT_TYPE_1_OR_2); }
bool not_type_1() { return Xval_leak_gate(XLT_TYPE_NOT_1); }
bool alarm_relay_used() { return Xval_leak_gate(XLT_ALARM_RELAY_USED); }
bool shunt_relay_used() { return Xval_leak_gate(XLT_SHUNT_RELAYS_USED); }
bool kind_1() { return Xml_context.leak_kind == 1; }


XT_LEAF_GROUP(full_scale, "full_scale", "F_S", used_gate,
              XT_SETPOINT_ROWS(XI_LEAK_FULL_SCALE_SETPOINT, XT_INT, XF_ALWAYS, R));
// The codes CI, CO, PRED and POSD occur under both relay groups. The parent decides which is
// meant, and each set has its own items and its own gate.
XT_LEAF_GROUP(alarm_cutin, "cutin", "CI", alarm_relay_gate,
              XT_SETPOINT_ROWS(XI_LEAK_ALARM_RELAY_CUTIN_SETPOINT, XT_INT, XF_ALWAYS, R));
XT_LEAF_GROUP(alarm_cutout, "cutout", "CO", alarm_relay_gate,
              XT_SETPOINT_ROWS(XI_LEAK_ALARM_RELAY_CUTOUT_SETPOINT, XT_INT, XF_ALWAYS, R));
XT_LEAF_GROUP(alarm_pre_delay, "pre_delay", "PRED", alarm_relay_gate,
              XT_TIME_ROWS(XI_LEAK_ALARM_RELAY_PRE_DELAY_TIME, R));
XT_LEAF_GROUP(alarm_post_delay, "post_delay", "POSD", alarm_relay_gate,
              XT_TIME_ROWS(XI_LEAK_ALARM_RELAY_POST_DELAY_TIME, R));
// The shunt-trip set mirrors the alarm relay's, but depends on XLT_SHUNT_RELAYS_USED, so one set
// can be present without the other.
XT_LEAF_GROUP(shunt_cutin, "cutin", "CI", shunt_relay_gate,
              XT_SETPOINT_ROWS(XI_LEAK_SHUNT_TRIP_RELAYS_CUTIN_SETPOINT, XT_INT, XF_ALWAYS, R));
XT_LEAF_GROUP(shunt_cutout, "cutout", "CO", shunt_relay_gate,
              XT_SETPOINT_ROWS(XI_LEAK_SHUNT_TRIP_RELAYS_CUTOUT_SETPOINT, XT_INT, XF_ALWAYS, R));
XT_LEAF_GROUP(shunt_pre_delay, "pre_delay", "PRED", shunt_relay_gate,
              XT_TIME_ROWS(XI_LEAK_SHUNT_TRIP_RELAYS_PRE_DELAY_TIME, R));
XT_LEAF_GROUP(shunt_post_delay, "post_delay", "POSD", shunt_relay_gate,
              XT_TIME_ROWS(XI_LEAK_SHUNT_TRIP_RELAYS_POST_DELAY_TIME, R));

// ---- Alarm relay and shunt-trip relays ---------------------------------------------------------------------
constexpr Xt_leaf alarm_relay_leaves[] = {
    XT_USE_ROWS(XI_LEAK_ALARM_RELAY_USE, R),
};
// These tests are narrower than the group's own gate: a detector that is not of type 1 but has no
// alarm relay in use still has the group with its use leaves, only without these four parts.
constexpr Xt_child alarm_relay_children[] = {
    {"CI", &alarm_cutin, nullptr, XD_FULL, alarm_relay_used},
    {"CO", &alarm_cutout, nullptr, XD_FULL, alarm_relay_used},
    {"PRED", &alarm_pre_delay, nullptr, XD_FULL, alarm_relay_used},
    {"POSD", &alarm_post_delay, nullptr, XD_FULL, alarm_relay_used},
};
// Xt_group is given no gate here, so the lambda sets it on a copy and the finished row is still a
// compile-time constant.
constexpr Xt_node alarm_relay = [] {
  Xt_node n = Xt_group("alarm_relay", "ALM_R", alarm_relay_leaves, alarm_relay_children);
  n.gate = not_type_1_gate;
  return n;
}();

// The relays share one set of switching points and delays: no list, their number as `total`
// (valued always, with the limits of the count).
bool shunt_total(Xml_node* el, const char* tag, int) {
  return Xs_setpoint_leaf(el, tag, "total", "tl", XI_LEAK_SHUNT_TRIP_RELAYS_TOTAL);
}
// With no element name and XF_ABSENT the row adds nothing when the group is built, since
// shunt_total already writes the total; it is there for a request that names the code tl.
constexpr Xt_leaf shunt_leaves[] = {{nullptr, "tl", XI_LEAK_SHUNT_TRIP_RELAYS_TOTAL, XT_INT, XF_ABSENT, 0, R}};
constexpr Xt_child shunt_children[] = {
    {"CI", &shunt_cutin, nullptr, XD_FULL, shunt_relay_used},
    {"CO", &shunt_cutout, nullptr, XD_FULL, shunt_relay_used},
    {"PRED", &shunt_pre_delay, nullptr, XD_FULL, shunt_relay_used},
    {"POSD", &shunt_post_delay, nullptr, XD_FULL, shunt_relay_used},
};
constexpr Xt_node shunt_trip_relays = [] {
  Xt_node n = Xt_group("shunt_trip_relays", "S_T_R", shunt_leaves, shunt_children);
  n.gate = not_type_1_gate;
  // build_extra adds the total, which the leaf row leaves out of the build.
  n.build_extra = shunt_total;
  return n;
}();

// ---- Error detection and zones (kind 1) -----------------------------------------------------------------
constexpr Xt_leaf error_detection_leaves[] = {
    {"enable", "en", XI_LEAK_ERROR_DETECTION_ENABLE, XT_INT, XF_SETPOINT, 1, RW},
    {"eng_units_display", "e_u_d", XI_LEAK_ERROR_DETECTION_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"list_id", "e_u_l_id", XI_LEAK_ERROR_DETECTION_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
};
constexpr Xt_node error_detection = Xt_leafgroup("error_detection", "E_D", error_detection_leaves, kind_1_gate);

constexpr Xt_leaf zone_name_leaves[] = {{"name_display", "n_d", XI_LEAK_ZONE_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW}};
constexpr Xt_node zone_name = Xt_leafgroup("name", "NM", zone_name_leaves);
constexpr Xt_leaf zone_leaves[] = {
    {"enable", "en", XI_LEAK_ZONE_ENABLE, XT_INT, XF_SETPOINT, 1, RW},
    {"eng_units_display", "e_u_d", XI_LEAK_ZONE_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"list_id", "e_u_l_id", XI_LEAK_ZONE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
};
constexpr Xt_child zone_children[] = {{"NM", &zone_name, nullptr, XD_OWN}};
// The gate repeats the kind 1 test of the list above, so a single zone also answers 69 on a
// detector of another kind.
constexpr Xt_node zone = [] {
  Xt_node n = Xt_member("zone", "ZN", &Xml_context_rec::point_index, zone_leaves, zone_children);
  n.gate = kind_1_gate;
  n.flags = XN_NARROW_DEPTH;
  return n;
}();
// A zone shows its name group first, then its enable.
bool zone_build(const void*, Xml_node* host, const char* tag, int depth) {
  // A null element means it could not be added, and the build stops with false.
  Xml_node* el = Xt_add_element(host, zone.element, tag);
  if (!el) return false;
  // Depth 1 asks for the bare element, so neither name nor leaves are added.
  if (depth == 1) return true;
  if (!Xs_child(&zone_name, el, tag, depth)) return false;
  return Xs_leaves(&zone, el, tag);
}
bool zone_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_run(&zone, h, p, s, d, zone_build); }

// The list has no member node, so the member's function, code and index field are set by hand.
// Going through zone_node is what brings zone_build into use.
constexpr Xt_node zones_row = [] {
  Xt_node n = Xt_list("zones", "ZNS", 0, nullptr);
  n.member_fn = zone_node;
  n.member_code = "ZN";
  n.index = &Xml_context_rec::point_index;
  n.gate = kind_1_gate;
  return n;
}();
// The number of zones is the constant REFR_LEAK_ZONES and not a stored count, hence item 0 in the
// row and XS_NO_TOTAL here.
constexpr Xs_list zones{.node = &zones_row, .fixed = REFR_LEAK_ZONES, .total = XS_NO_TOTAL, .list_always = true,
                        .member_depth = XD_FULL};
bool zones_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_list_run(&zones, h, p, s, d); }

// ---- Detector ---------------------------------------------------------------------------------------------
// On entry the detector's type is read into leak_kind; its code answers when it cannot be read.
int detector_gate() {
  // The local keeps a failed read from changing leak_kind; the context then still holds its former
  // value while the error code is returned.
  int32_t kind = 0;
  int r = Xval_geti(XI_LEAK_TYPE, &kind);
  if (r == 0) Xml_context.leak_kind = kind;
  return r;
}
constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_LEAK_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW}};
constexpr Xt_node detector_name = Xt_leafgroup("name", "NM", name_leaves);
constexpr Xt_leaf detector_leaves[] = {
    {nullptr, "type", XI_LEAK_TYPE, XT_INT, XF_ABSENT, 1, RW},   // built first, valued always (below)
    {"type_display", "type_d", XI_LEAK_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"type_list_id", "type_l_id", XI_LEAK_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R_OWN},
    {"value", "val", XI_LEAK_VALUE, XT_INT, XF_DETAIL, 0, R},
    {"eng_units", "e_u", XI_LEAK_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_LEAK_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"eng_units_list_id", "e_u_l_id", XI_LEAK_ENG_UNITS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"refrig_type", "r_t", XI_LEAK_REFRIG_TYPE, XT_INT, XF_SETPOINT, 1, RW},
    {"refrig_type_display", "r_t_d", XI_LEAK_REFRIG_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"refrig_type_list_id", "r_t_l_id", XI_LEAK_REFRIG_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R_OWN},
};
// The name must stay the first row: detector_build writes it separately and starts the remaining
// children at index 1. Kind 1 passes the tests for error detection and zones, and the two relay
// groups are for detectors that are not of type 1.
constexpr Xt_child detector_children[] = {
    {"NM", &detector_name, nullptr, XD_OWN},
    {"F_S", &full_scale, nullptr, XD_FULL, used},
    {"ALM_R", &alarm_relay, nullptr, XD_FULL, not_type_1},
    {"S_T_R", &shunt_trip_relays, nullptr, XD_FULL, not_type_1},
    {"E_D", &error_detection, nullptr, XD_FULL, kind_1},
    {"ZNS", nullptr, zones_node, XD_FULL, kind_1},
};
// detector_gate has to be this row's gate, as kind_1 and kind_1_gate below it read the leak_kind
// it stores.
constexpr Xt_node detector = [] {
  Xt_node n = Xt_member("leak_detector", "LK", &Xml_context_rec::leak_index, detector_leaves, detector_children);
  n.gate = detector_gate;
  n.flags = XN_NARROW_DEPTH;
  return n;
}();

// The name group first (whole); read_system stops there. Then the type with its limits, the
// other leaves and the child elements that the detector's kind has.
bool detector_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, detector.element, tag);
  if (!el) return false;
  // Both early returns are successes: depth 1 leaves the element empty, and system scope ends
  // after the name.
  if (depth == 1) return true;
  if (!Xs_child(&detector_name, el, tag, depth)) return false;
  if (Xml_request_mode2 == XT_SYSTEM) return true;
  // Written by hand because the type's row in detector_leaves is XF_ABSENT; Xs_leaves then adds
  // the others without repeating it.
  if (!Xs_setpoint_leaf(el, tag, "type", "type", XI_LEAK_TYPE)) return false;
  if (!Xs_leaves(&detector, el, tag)) return false;
  // The final 1 skips the name row, which was already built above; starting at 0 would give the
  // detector two name groups.
  return Xs_children(&detector, el, tag, depth, 1);
}
bool detector_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_run(&detector, h, p, s, d, detector_build); }

// Set up like zones_row with a function as member, but the number of detectors is read from an
// item.
constexpr Xt_node detectors = [] {
  Xt_node n = Xt_list("leak_detectors", "LKS", XI_LEAK_DETECTORS_TOTAL, nullptr);
  n.member_fn = detector_node;
  n.member_code = "LK";
  n.index = &Xml_context_rec::leak_index;
  return n;
}();
}  // namespace

bool Xnode_leak_detectors(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&detectors, host, path, slots, depth);
}
