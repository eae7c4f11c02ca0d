// Alarm routing below the site (SYS.ST.RTG): seven routing items, each with its send-clear and
// stop settings, its name, eight action sets and a delay; a write to the routing element itself
// sends a test alarm.
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;
constexpr int Routing_items = 7, Action_sets = 8;

constexpr Xt_leaf item_name_leaves[] = {
    {"name_display", "n_d", XI_ROUTING_ITEM_NAME_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node item_name = Xt_leafgroup("name", "NM", item_name_leaves);

constexpr Xt_leaf action_set_leaves[] = {
    {"action", "action", XI_ROUTING_ITEM_ACTION_SET_ACTION, XT_INT, XF_DETAIL, 1, RW},
    {"action_display", "a_d", XI_ROUTING_ITEM_ACTION_SET_ACTION_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"action_list_id", "a_l_id", XI_ROUTING_ITEM_ACTION_SET_ACTION_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
};
constexpr Xt_node action_set = [] {
  Xt_node n = Xt_leafgroup("action_set", "AS", action_set_leaves);
  n.index = &Xml_context_rec::routing_index;
  return n;
}();

constexpr Xt_leaf delay_leaves[] = {
    {"time", "tm", XI_ROUTING_ITEM_DELAY_TIME, XT_INT, XF_DETAIL, 1, RW},
    {"time_units", "t_u", XI_ROUTING_ITEM_DELAY_TIME_UNITS, XT_INT, XF_DETAIL, 1, RW},
    {"time_units_display", "t_u_d", XI_ROUTING_ITEM_DELAY_TIME_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"time_units_list_id", "t_u_l_id", XI_ROUTING_ITEM_DELAY_TIME_UNITS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
};
constexpr Xt_node delay = Xt_leafgroup("delay", "DLY", delay_leaves);

constexpr Xt_leaf item_leaves[] = {
    {"send_clear", "s_c", XI_ROUTING_ITEM_SEND_CLEAR, XT_INT, XF_DETAIL, 1, RW},
    {"send_clear_display", "s_c_d", XI_ROUTING_ITEM_SEND_CLEAR_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"send_clear_list_id", "s_c_l_id", XI_ROUTING_ITEM_SEND_CLEAR_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"stop", "stop", XI_ROUTING_ITEM_STOP, XT_INT, XF_DETAIL, 1, RW},
    {"stop_display", "st_d", XI_ROUTING_ITEM_STOP_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"stop_list_id", "st_l_id", XI_ROUTING_ITEM_STOP_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
};
constexpr Xt_child item_children[] = {{"NM", &item_name}, {"AS", &action_set}, {"DLY", &delay}};
constexpr Xt_node item = Xt_member("item", "ITM", &Xml_context_rec::sched_index, item_leaves, item_children);

// The item's leaves, its name, the eight action sets and the delay.
bool item_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, item.element, tag);
  if (!el) return false;
  if (depth == 1) return true;
  if (!Xs_leaves(&item, el, tag)) return false;
  int d = Xt_child_depth(XD_FULL, depth);
  if (!Xs_child(&item_name, el, tag, d)) return false;
  for (int j = 1; j <= Action_sets; j++) {
    Xml_context.routing_index = j;
    if (!Xs_child(&action_set, el, tag, d)) return false;
  }
  return Xs_child(&delay, el, tag, d);
}

// A walk below an item stores the index of the next component (AS[j]; -1 for NM and DLY) as the
// current action set.
bool item_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  return Xs_run(&item, h, p, s, d, item_build, nullptr, &Xml_context_rec::routing_index);
}

constexpr Xt_leaf routing_leaves[] = {{nullptr, "s_test_alm", XI_ROUTING_S_TEST_ALM, XT_INT, XF_ABSENT, 0, XA_WRITE}};
constexpr Xt_node routing_row = [] {
  Xt_node n = Xt_list("routing", "RTG", 0, nullptr);
  n.member_fn = item_node;
  n.member_code = "ITM";
  n.index = &Xml_context_rec::sched_index;
  n.leaves = routing_leaves;
  n.nleaves = 1;
  return n;
}();
constexpr Xs_list routing{.node = &routing_row, .fixed = Routing_items, .total = XS_NO_TOTAL, .end_in_system = true};
}  // namespace

bool Xnode_routing(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xs_list_run(&routing, host, path, slots, depth);
}
