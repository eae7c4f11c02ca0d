// The alarms branch (ALMS): the alarm table, one `alarm` member per row in use (fixed system alarms
// first, then the configured rows), each with its `name` and `delay`. Values are the alarm items
// of the catalogue; the list pages from the request's index and count.
#include "alarms/ALARMS.h"
#include "xml/tree/XTREE.h"

namespace {

// Both tests must pass for the cycle count to show. The kind is asked first, so the setpoint test
// is not run for an alarm whose kind fails, and either failure makes the leaf absent.
uint8_t cycles_fill() {
  return Xval_alarm_setpoint_kind() && Xcfg_alarm_has_setpoint() ? XF_DETAIL : XF_ABSENT;
}
// The value has a test of its own and does not look at the outcome of cycles_fill.
uint8_t value_fill() { return Xcfg_alarm_float_setpoint() ? XF_DETAIL : XF_ABSENT; }
// A gate answers 0 to admit its node and an error number to refuse it. This one asks the same
// question as xtree_alarm_in_use, so a row that the list leaves out is also refused, with 65, when
// it is addressed by itself.
int alarm_gate() { return Xcfg_alarm_in_range() ? 0 : 65; }
bool xtree_alarm_in_use() { return Xcfg_alarm_in_range(); }

constexpr uint8_t RW = XA_READ | XA_WRITE, RO = XA_READ | XA_NOT_WRITABLE;

constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_ALARM_NAME, XT_TEXT, XF_DETAIL, 0, RO},
};
constexpr Xt_leaf delay_leaves[] = {
    {"time", "tm", XI_ALARM_DELAY_TIME, XT_INT, XF_DETAIL, 1, RW},
    {"time_units", "t_u", XI_ALARM_DELAY_TIME_UNITS, XT_INT, XF_DETAIL, 1, RW},
    {"time_units_display", "t_u_d", XI_ALARM_DELAY_TIME_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, RO},
    {"time_units_list_id", "t_u_l_id", XI_ALARM_DELAY_TIME_UNITS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, RO},
};
// Rows are filled by position. Only cycles and value end with a fill function, because their
// presence depends on the alarm's setpoint; the others have a fixed fill.
constexpr Xt_leaf alarm_leaves[] = {
    {"ref_tag_id", "ref_tg", XI_ALARM_REF_TAG_ID, XT_TEXT, XF_DETAIL, 0, RO},
    {"alarm_action", "a_a", XI_ALARM_ALARM_ACTION, XT_INT, XF_DETAIL, 1, RW},
    {"alarm_action_display", "a_a_d", XI_ALARM_ACTION_DISPLAY, XT_TEXT, XF_DETAIL, 0, RO},
    {"alarm_action_list_id", "a_a_l_id", XI_ALARM_ACTION_LIST_ID, XT_TEXT, XF_ALWAYS, 0, RO},
    {"action", "action", XI_ALARM_ACTION, XT_INT, XF_DETAIL, 1, RW},
    {"alarm_level", "a_l", XI_ALARM_LEVEL, XT_INT, XF_DETAIL, 1, RW},
    {"alarm_level_display", "a_l_d", XI_ALARM_LEVEL_DISPLAY, XT_TEXT, XF_DETAIL, 0, RO},
    {"alarm_level_list_id", "a_l_l_id", XI_ALARM_LEVEL_LIST_ID, XT_TEXT, XF_ALWAYS, 0, RO},
    {"cycles", "cyc", XI_ALARM_CYCLES, XT_INT, XF_DETAIL, 1, RW, cycles_fill},
    {"value", "val", XI_ALARM_VALUE, XT_FLOAT, XF_DETAIL, 1, RW, value_fill},
    {"eng_units", "e_u", XI_ALARM_ENG_UNITS, XT_INT, XF_DETAIL, 0, RO},
    {"eng_units_display", "e_u_d", XI_ALARM_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, RO},
    {"from", "from_t", XI_ALARM_FROM, XT_INT, XF_DETAIL, 1, RW},
    {"to", "to_t", XI_ALARM_TO, XT_INT, XF_DETAIL, 1, RW},
    {"days", "sb_d", XI_ALARM_DAYS, XT_TEXT, XF_DETAIL, 1, RW},
};

// Spelled out field by field because it sets flags. The leaf count is typed by hand, so it has to
// change with name_leaves.
constexpr Xt_node alarm_name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP,
                             .leaves = name_leaves, .nleaves = 1, .flags = XN_WRITE_73};
constexpr Xt_node alarm_delay = Xt_leafgroup("delay", "DLY", delay_leaves);
constexpr Xt_child alarm_children[] = {{"NM", &alarm_name}, {"DLY", &alarm_delay}};

// The index is a pointer to a member, so the row being handled is held in the shared request
// context and not in this constant node.
constexpr Xt_node alarm{.element = "alarm",
                        .code = "ALM",
                        .shape = XN_OBJECT,
                        .index = &Xml_context_rec::alarm_index,
                        .leaves = alarm_leaves,
                        .nleaves = sizeof alarm_leaves / sizeof alarm_leaves[0],
                        .children = alarm_children,
                        .nchildren = 2,
                        .gate = alarm_gate,
                        .gate_lands = XG_OWN};

// The in_use test takes no row argument, so it judges whichever alarm is current when it is
// called.
constexpr Xt_node alarms{.element = "alarms",
                         .code = "ALMS",
                         .shape = XN_LIST,
                         .flags = XN_TOTAL_ONLY_IN_SYSTEM | XN_FULL_EVERY_SCOPE | XN_WRITE_73,
                         .count_item = XI_ALARMS_TOTAL,
                         .member = &alarm,
                         .members = XM_PAGED,
                         .bound = ALARM_CFG_SLOTS,
                         .in_use = xtree_alarm_in_use};
}  // namespace

bool Xnode_alarms(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&alarms, host, path, slots, depth);
}
