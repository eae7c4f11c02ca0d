// The relays of the miscellaneous-points branch (SYS.MISC.ROS): each relay's status, name, the
// states of its control input, output and delay, its four timing settings, and its load shed
// (offered to front ends only).
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Describes each relay as constant tables that Xt_run follows from Xnode_misc_relays, with the
// number of the current relay held in the shared Xml_context. One value leaves the table route: a
// write to the ideal power saved setpoint goes through its own function. The load shed is guarded
// twice by the same front-end test, once in the relay's child table and once in its own gate.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;


constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_MISC_RELAY_NAME, XT_TEXT, XF_SYSTEM, 1, RW}};
constexpr Xt_node relay_name = Xt_leafgroup("name", "NM", name_leaves);

// This group and the two after it offer one read-only display text each, all with the code s_d;
// the group code in the path tells them apart.
XT_LEAF_GROUP(relay_input, "input", "OI", nullptr,
              {"status_display", "s_d", XI_RELAY_INPUT_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R});
XT_LEAF_GROUP(relay_output, "output", "OUT", nullptr,
              {"status_display", "s_d", XI_RELAY_OUTPUT_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R});
XT_LEAF_GROUP(relay_delay, "delay", "DLY", nullptr,
              {"status_display", "s_d", XI_RELAY_DELAY_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R});

// In each timing group the time row and the units rows are given the same value id. Change both
// together, or a time would be shown with the units of another setting.
XT_LEAF_GROUP(min_off, "min_off", "MNOF", nullptr,
              XT_TIME_ROW(XI_MISC_RELAY_MIN_OFF_TIME), XT_UNITS_ROWS(XI_MISC_RELAY_MIN_OFF_TIME));
XT_LEAF_GROUP(pre_delay, "pre_delay", "PRED", nullptr,
              XT_TIME_ROW(XI_MISC_RELAY_PRE_DELAY_TIME), XT_UNITS_ROWS(XI_MISC_RELAY_PRE_DELAY_TIME));
XT_LEAF_GROUP(min_on, "min_on", "MNON", nullptr,
              XT_TIME_ROW(XI_MISC_RELAY_MIN_ON_TIME), XT_UNITS_ROWS(XI_MISC_RELAY_MIN_ON_TIME));
XT_LEAF_GROUP(post_delay, "post_delay", "POSD", nullptr,
              XT_TIME_ROW(XI_MISC_RELAY_POST_DELAY_TIME), XT_UNITS_ROWS(XI_MISC_RELAY_POST_DELAY_TIME));
// Shares the code POSD with the relay's own post_delay but has its own value. Only the load shed's
// child table may point to it.
XT_LEAF_GROUP(shed_post_delay, "post_delay", "POSD", nullptr,
              XT_TIME_ROW(XI_RELAY_LOAD_SHED_POST_DELAY_TIME), XT_UNITS_ROWS(XI_RELAY_LOAD_SHED_POST_DELAY_TIME));

// ---- Load shed ------------------------------------------------------------------------------------------
constexpr Xt_leaf ips_leaves[] = {
    {"setpoint", "set", XI_RELAY_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, RW},
    {"eng_units", "e_u", XI_MISC_RELAY_LOAD_SHED_IDEAL_POWER_SAVED_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_MISC_RELAY_LOAD_SHED_IDEAL_POWER_SAVED_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0,
     R},
};
constexpr Xt_node ideal_power_saved = Xt_leafgroup("ideal_power_saved", "I_P_S", ips_leaves);
// A write aimed at the set leaf goes to Xs_write_whole_float instead of the table; reads and other
// paths take the normal walk.
bool ideal_power_saved_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  if (Xs_at_leaf(p, d, XT_WRITE, "set")) return Xs_write_whole_float(h, XI_RELAY_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT);
  return Xt_run(&ideal_power_saved, h, p, s, d);
}
constexpr Xt_leaf load_shed_leaves[] = {
    {"ref_tag_id", "ref_tg", XI_RELAY_LOAD_SHED_REF_TAG_ID, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"shed_level", "s_l", XI_RELAY_LOAD_SHED_SHED_LEVEL, XT_INT, XF_SETPOINT, 1, RW, Xs_ns_setpoint},
};
// I_P_S is linked through its function. Linking the ideal_power_saved node directly would bypass
// the special handling of writes.
constexpr Xt_child load_shed_children[] = {
    {"I_P_S", nullptr, ideal_power_saved_node, XD_FULL_OR_SYSTEM},
    {"POSD", &shed_post_delay, nullptr, XD_FULL_OR_SYSTEM},
};
int load_shed_gate() { return Xt_front_end_view() ? 0 : 15; }
// A viewer that is not a front end gets 15 from the gate. The flag limits the gate to walks by
// path, while for listings relay_children holds the same test as a presence test.
constexpr Xt_node load_shed = [] {
  Xt_node n = Xt_group("load_shed", "L_S", load_shed_leaves, load_shed_children);
  n.gate = load_shed_gate;
  n.flags = XN_GATE_WALK_ONLY;
  return n;
}();

// ---- Relay --------------------------------------------------------------------------------------------------
constexpr Xt_leaf relay_leaves[] = {
    {"status", "status", XI_MISC_RELAY_STATUS, XT_INT, XF_SETPOINT, 1, RW, Xs_ns_setpoint},
    {"status_display", "s_d", XI_MISC_RELAY_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"status_list_id", "s_l_id", XI_MISC_RELAY_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, Xs_ns_always},
};
// System listings keep only the name of each relay, as the other children carry XC_NOT_SYSTEM.
constexpr Xt_child relay_children[] = {
    {"NM", &relay_name, nullptr, XD_FULL_OR_SYSTEM},
    {"OI", &relay_input, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"OUT", &relay_output, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"DLY", &relay_delay, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"MNOF", &min_off, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"PRED", &pre_delay, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"MNON", &min_on, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"POSD", &post_delay, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"L_S", &load_shed, nullptr, XD_FULL_OR_SYSTEM, Xt_front_end_view, XC_NOT_SYSTEM},
};
// The relay number goes into point_index, a field that the other miscellaneous points use too, so
// it holds one point at a time, whatever its sort.
constexpr Xt_node relay = Xt_member("relay", "RO", &Xml_context_rec::point_index, relay_leaves, relay_children);
constexpr Xt_node relays = Xt_list("relays", "ROS", XI_MISC_RELAYS_TOTAL, &relay);
}  // namespace

// The ROS entry of the table in XTREE-MISC.cpp links to this function, since the tables here are
// private to the file.
bool Xnode_misc_relays(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&relays, host, path, slots, depth);
}
