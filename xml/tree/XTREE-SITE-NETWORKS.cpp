// Networks below the site (SYS.ST.NWS): seven networks, each with its type, formats, language,
// location, port or dial settings, its name and three schedules.
#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Builds a fixed list of networks and answers walks, reads and writes below it. Xnode_networks
// passes the list to the kit, which calls network_node for each member; network_build then adds
// the leaves, the name and the schedules. Three fields of Xml_context carry the position:
// network_index picks the network, sched_index the schedule, and element_kind keeps the type of
// the schedule last entered. Each must be set before the rows that depend on it run, so the order
// of index, gate and leaves matters.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;
constexpr int Networks = 7, Net_schedules = 3;

// Networks 1 to 3 dial out (dial command and baud rate); the others are network connections
// (network type and port).
bool dial() { return Xcfg_network_valid(Xml_context.network_index); }
// These four rules split the leaves by dial(), so a network shows one set or the other. When it is
// true, init and the baud leaves are filled while network type and port are left out; when false,
// the reverse. A new leaf for one kind needs the matching rule.
uint8_t lan_detail() { return dial() ? XF_ABSENT : XF_DETAIL; }
uint8_t lan_always() { return dial() ? XF_ABSENT : XF_ALWAYS; }
uint8_t dial_detail() { return dial() ? XF_DETAIL : XF_ABSENT; }
uint8_t dial_always() { return dial() ? XF_ALWAYS : XF_ABSENT; }

constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_NETWORK_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 1, RW}};
constexpr Xt_node network_name = Xt_leafgroup("name", "NM", name_leaves);

// ---- Schedules --------------------------------------------------------------------------------------
// The schedule's type is read on every entry and kept for the items below (element_kind); a type
// that cannot be read answers its own code.
int schedule_type() {
  int32_t t = 0;
  int r = Xval_geti(XI_NETWORKS_NETWORK_SCHEDULE_TYPE, &t);
  // Runs as a gate but also leaves the type behind for timed_detail. A failed read stores 0, so
  // the type of the schedule visited before cannot carry over.
  Xml_context.element_kind = r == 0 ? t : 0;
  return r;
}
// Valid only after the gate has run for the same schedule. With type 0 the times and setback days
// and holidays are left out and just the three type leaves remain; with type 1 all seven are
// filled.
uint8_t timed_detail() { return Xml_context.element_kind != 0 ? XF_DETAIL : XF_ABSENT; }
constexpr Xt_leaf schedule_leaves[] = {
    {"type", "type", XI_NETWORKS_NETWORK_SCHEDULE_TYPE, XT_INT, XF_DETAIL, 1, RW},
    {"type_display", "type_d", XI_NETWORK_SCHEDULE_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"type_list_id", "type_l_id", XI_NETWORK_SCHEDULE_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"start_time", "srt_t", XI_NETWORKS_NETWORK_SCHEDULE_START_TIME, XT_INT, XF_DETAIL, 1, RW, timed_detail},
    {"stop_time", "stp_t", XI_SITE_NETWORKS_STOP_TIME, XT_INT, XF_DETAIL, 1, RW, timed_detail},
    {"setback_days", "sb_d", XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_DAYS, XT_TEXT, XF_DETAIL, 1, RW, timed_detail},
    {"setback_holidays", "sb_h", XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS, XT_TEXT, XF_DETAIL, 1, RW,
     timed_detail},
};
constexpr Xt_node schedule = [] {
  Xt_node n = Xt_leafgroup("schedule", "SCH", schedule_leaves);
  n.index = &Xml_context_rec::sched_index;
  // The gate is needed for its side effect too: without it the leaves would be chosen by whatever
  // element_kind held before.
  n.gate = schedule_type;
  return n;
}();

// ---- Network -----------------------------------------------------------------------------------------
constexpr Xt_leaf network_leaves[] = {
    {"network_type", "nw_t", XI_NETWORK_NETWORK_TYPE, XT_INT, XF_DETAIL, 1, RW, lan_detail},
    {"network_type_display", "nw_t_d", XI_NETWORK_NETWORK_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, lan_detail},
    {"network_type_list_id", "nw_t_l_id", XI_NETWORK_NETWORK_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, lan_always},
    {"date_type", "dt_t", XI_NETWORK_DATE_TYPE, XT_INT, XF_DETAIL, 1, RW},
    {"date_type_display", "dt_t_d", XI_NETWORK_DATE_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"date_type_list_id", "dt_t_l_id", XI_NETWORK_DATE_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"time_type", "tm_t", XI_NETWORK_TIME_TYPE, XT_INT, XF_DETAIL, 1, RW},
    {"time_type_display", "tm_t_d", XI_NETWORK_TIME_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"time_type_list_id", "tm_t_l_id", XI_NETWORK_TIME_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"language", "lang", XI_NETWORK_LANGUAGE, XT_INT, XF_DETAIL, 1, RW},
    {"language_display", "lang_d", XI_NETWORK_LANGUAGE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"language_list_id", "lang_l_id", XI_NETWORK_LANGUAGE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"location", "loc", XI_NETWORK_LOCATION, XT_TEXT, XF_DETAIL, 1, RW},
    {"port", "port", XI_NETWORK_PORT, XT_INT, XF_DETAIL, 1, RW, lan_detail},
    {"init", "init", XI_NETWORKS_NETWORK_INIT, XT_TEXT, XF_DETAIL, 0, R, dial_detail},
    {"baud", "bd", XI_NETWORKS_NETWORK_BAUD, XT_INT, XF_DETAIL, 0, R, dial_detail},
    {"baud_display", "bd_d", XI_NETWORK_BAUD_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, dial_detail},
    {"baud_list_id", "bd_l_id", XI_NETWORK_BAUD_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, dial_always},
};
constexpr Xt_child network_children[] = {{"NM", &network_name}, {"SCH", &schedule}};
constexpr Xt_node network = Xt_member("network", "NW", &Xml_context_rec::network_index, network_leaves,
                                      network_children);

bool network_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, network.element, tag);
  if (!el) return false;
  // Depth 1 asks for the bare element with its tag, so no item is read.
  if (depth == 1) return true;
  if (!Xs_leaves(&network, el, tag)) return false;
  int d = Xt_child_depth(XD_FULL, depth);
  if (!Xs_child(&network_name, el, tag, d)) return false;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) {
    Xml_status = 7;
    return false;
  }
  for (int i = 1; i <= Net_schedules; i++) {
    // Set before the call, because the schedule's gate reads the type for the current index, and
    // its tag carries the same number.
    Xml_context.sched_index = i;
    if (!Xs_child(&schedule, list, tag, d)) return false;
  }
  return true;
}

// A walk below a network stores the index of the next component (SCH[i]; -1 for NM) as the
// current schedule.
bool network_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  // For NW[2].SCH[3].type this node stores 3 in sched_index and then calls the schedule row. The
  // context pointer is null because network_build does not use one.
  return Xs_run(&network, h, p, s, d, network_build, nullptr, &Xml_context_rec::sched_index);
}

// The members run through network_node, so the index field has to be on this row. The count item
// is not read in a build, as the list below has a fixed length.
constexpr Xt_node networks_row = [] {
  Xt_node n = Xt_list("networks", "NWS", XI_NETWORKS, nullptr);
  n.member_fn = network_node;
  n.member_code = "NW";
  n.index = &Xml_context_rec::network_index;
  return n;
}();
// A build makes seven members and no total, yet a write of tl is still taken and goes to item
// 8070. In read_system the element stands alone, since the list has neither total nor leaves
// before the early end. The initializers must keep the order in which Xs_list declares its fields,
// or C++ rejects them.
constexpr Xs_list networks{.node = &networks_row, .fixed = Networks, .total = XS_NO_TOTAL,
                           .end_in_system = true, .member_depth = XD_FULL, .write_total = 8070};
}  // namespace

bool Xnode_networks(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xs_list_run(&networks, host, path, slots, depth);
}
