// The site branch of the system tree (SYS.ST): the site's name and identification, the clock, the
// building's operating hours, the holidays, the daylight-saving rule and the generic schedules;
// alarm routing, networks and authorization hang below it too (their own files).
#include <cstdio>
#include <cstring>

#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;

// ---- Name and clock ---------------------------------------------------------------------------------
constexpr Xt_leaf site_name_leaves[] = {
    {"name_display", "n_d", XI_SITE_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 1, RW},
    {"id1", "i1", XI_SITE_NAME_ID1, XT_TEXT, XF_DETAIL, 1, RW},
    {"id2", "i2", XI_SITE_NAME_ID2, XT_TEXT, XF_DETAIL, 1, RW},
};
// The display name is valued in read_system even without `detail`, because of XF_SYSTEM; the two
// ids need `detail`.
constexpr Xt_node site_name = Xt_leafgroup("name", "NM", site_name_leaves);

constexpr Xt_leaf clock_leaves[] = {
    {"epoch", "e_p", XI_CLOCK_EPOCH, XT_INT, XF_DETAIL, 1, RW},
    {"utc_offset", "utc_o", XI_SITE_CLOCK_UTC_OFFSET, XT_INT, XF_DETAIL, 1, RW},
};
// Without `detail` both leaves come out empty, with their tag_id and rw only.
constexpr Xt_node clock = Xt_leafgroup("clock", "CLK", clock_leaves);

// ---- Operating hours: seven days ----------------------------------------------------------------------
constexpr Xt_leaf day_name_leaves[] = {
    {"name_display", "n_d", XI_OPER_HOURS_DAY_NAME_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
// The name of a day can only be read, while its two times below can also be written.
constexpr Xt_node day_name = Xt_leafgroup("name", "NM", day_name_leaves);
constexpr Xt_leaf day_leaves[] = {
    {"from", "from_t", XI_SITE_OPER_HOURS_DAY_FROM, XT_INT, XF_DETAIL, 1, RW},
    {"to", "to_t", XI_SITE_OPER_HOURS_DAY_TO, XT_INT, XF_DETAIL, 1, RW},
};
constexpr Xt_child day_children[] = {{"NM", &day_name}};
// The member's index field is day_index: the component DY[3] selects day 3 through it, and the
// getters of the day's items depend on that field being set first.
constexpr Xt_node day = Xt_member("day", "DY", &Xml_context_rec::day_index, day_leaves, day_children);
// The 0 means that no catalogue item counts the days; their number comes from `fixed` in
// oper_hours below.
constexpr Xt_node oper_hours_row = Xt_list("oper_hours", "OHS", 0, &day);
constexpr Xs_list oper_hours{.node = &oper_hours_row, .fixed = 7, .total = XS_NO_TOTAL, .list_always = true};

// ---- Holidays ---------------------------------------------------------------------------------------
constexpr Xt_leaf holiday_name_leaves[] = {
    {"name_display", "n_d", XI_SITE_HOLIDAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, RW},
};
// XF_ALWAYS shows the holiday's name even in a list read without `detail`, unlike the names of the
// days.
constexpr Xt_node holiday_name = Xt_leafgroup("name", "NM", holiday_name_leaves);
constexpr Xt_leaf start_leaves[] = {
    {"month", "mth", XI_SITE_HOLIDAY_START_MONTH, XT_INT, XF_DETAIL, 1, RW},
    {"month_display", "mth_d", XI_SITE_HOLIDAY_START_MONTH_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"month_list_id", "mth_l_id", XI_SITE_HOLIDAY_START_MONTH_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"day", "day", XI_SITE_HOLIDAY_START_DAY, XT_INT, XF_DETAIL, 1, RW},
    {"time", "tm", XI_SITE_HOLIDAY_START_TIME, XT_INT, XF_DETAIL, 1, RW},
};
constexpr Xt_leaf end_leaves[] = {
    {"month", "mth", XI_SITE_HOLIDAY_END_MONTH, XT_INT, XF_DETAIL, 1, RW},
    {"month_display", "mth_d", XI_SITE_HOLIDAY_END_MONTH_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"month_list_id", "mth_l_id", XI_SITE_HOLIDAY_END_MONTH_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"day", "day", XI_SITE_HOLIDAY_END_DAY, XT_INT, XF_DETAIL, 1, RW},
    {"time", "tm", XI_SITE_HOLIDAY_END_TIME, XT_INT, XF_DETAIL, 1, RW},
};
// Start and end use the same leaf codes (mth, day, tm). They do not clash, because the walk has
// already chosen SRT or ED before a leaf code is looked up; only the catalogue items differ.
constexpr Xt_node holiday_start = Xt_leafgroup("start", "SRT", start_leaves);
constexpr Xt_node holiday_end = Xt_leafgroup("end", "ED", end_leaves);
// Xt_group and Xt_member take their leaves as an array reference and C++ has no arrays of length
// zero, so a node without leaves needs one row. XF_ABSENT keeps it out of every build, and access
// 0 lets it be neither read nor written.
constexpr Xt_leaf no_leaves[] = {{nullptr, "", 0, XT_INT, XF_ABSENT, 0, 0}};
// The name has to come first: in read_system the build of the node ends at the first XC_NOT_SYSTEM
// row, so a child placed after SRT would be missing there as well.
constexpr Xt_child holiday_children[] = {
    {"NM", &holiday_name, nullptr, XD_FULL_OR_SYSTEM},
    {"SRT", &holiday_start, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"ED", &holiday_end, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
};
constexpr Xt_node holiday = Xt_member("holiday", "HL", &Xml_context_rec::holiday_index, no_leaves, holiday_children);
// Unlike the operating hours, this list has a count item, from which its total is read.
constexpr Xt_node holidays_row = Xt_list("holidays", "HLS", XI_HOLIDAYS_TOTAL, &holiday);
constexpr Xs_list holidays{.node = &holidays_row, .total = XS_TOTAL_RW, .total_error_leaf = true, .write_total = 10};

// ---- Daylight saving ----------------------------------------------------------------------------------
constexpr Xt_leaf spring_leaves[] = {
    {"month", "mth", XI_SITE_DAYLIGHT_SAVINGS_SPRING_MONTH, XT_INT, XF_DETAIL, 1, RW},
    {"month_display", "mth_d", XI_SITE_DAYLIGHT_SAVINGS_SPRING_MONTH_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"month_list_id", "mth_l_id", XI_SITE_DAYLIGHT_SAVINGS_SPRING_MONTH_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"week", "wk", XI_SITE_DAYLIGHT_SAVINGS_SPRING_WEEK, XT_INT, XF_DETAIL, 1, RW},
    {"week_display", "w_d", XI_SITE_DAYLIGHT_SAVINGS_SPRING_WEEK_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"week_list_id", "w_l_id", XI_SITE_DAYLIGHT_SAVINGS_SPRING_WEEK_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"day", "day", XI_SITE_DAYLIGHT_SAVINGS_SPRING_DAY, XT_INT, XF_DETAIL, 1, RW},
    {"day_display", "d_d", XI_SITE_DAYLIGHT_SAVINGS_SPRING_DAY_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"day_list_id", "d_l_id", XI_SITE_DAYLIGHT_SAVINGS_SPRING_DAY_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"time", "tm", XI_SITE_DAYLIGHT_SAVINGS_SPRING_TIME, XT_INT, XF_DETAIL, 1, RW},
};
constexpr Xt_leaf fall_leaves[] = {
    {"month", "mth", XI_SITE_DAYLIGHT_SAVINGS_FALL_MONTH, XT_INT, XF_DETAIL, 1, RW},
    {"month_display", "mth_d", XI_SITE_DAYLIGHT_SAVINGS_FALL_MONTH_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"month_list_id", "mth_l_id", XI_SITE_DAYLIGHT_SAVINGS_FALL_MONTH_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"week", "wk", XI_SITE_DAYLIGHT_SAVINGS_FALL_WEEK, XT_INT, XF_DETAIL, 1, RW},
    {"week_display", "w_d", XI_SITE_DAYLIGHT_SAVINGS_FALL_WEEK_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"week_list_id", "w_l_id", XI_SITE_DAYLIGHT_SAVINGS_FALL_WEEK_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"day", "day", XI_SITE_DAYLIGHT_SAVINGS_FALL_DAY, XT_INT, XF_DETAIL, 1, RW},
    {"day_display", "d_d", XI_SITE_DAYLIGHT_SAVINGS_FALL_DAY_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"day_list_id", "d_l_id", XI_SITE_DAYLIGHT_SAVINGS_FALL_DAY_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"time", "tm", XI_SITE_DAYLIGHT_SAVINGS_FALL_TIME, XT_INT, XF_DETAIL, 1, RW},
};
// As with the holiday's start and end, spring and fall share their codes and differ in their
// items, so a row added to one table usually needs its twin in the other.
constexpr Xt_node spring = Xt_leafgroup("spring", "SPR", spring_leaves);
constexpr Xt_node fall = Xt_leafgroup("fall", "FL", fall_leaves);
// The status is writable, but `active` is read only, and a write to it answers 69. In read_system
// the status display is the one row here that XF_SYSTEM values without `detail`.
constexpr Xt_leaf dst_leaves[] = {
    {"status", "status", XI_SITE_DAYLIGHT_SAVINGS_STATUS, XT_INT, XF_DETAIL, 1, RW},
    {"status_display", "s_d", XI_SITE_DAYLIGHT_SAVINGS_STATUS_DISPLAY, XT_TEXT, XF_SYSTEM, 0, R},
    {"status_list_id", "s_l_id", XI_SITE_DAYLIGHT_SAVINGS_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"active", "atv", XI_DAYLIGHT_SAVINGS_ACTIVE, XT_INT, XF_DETAIL, 0, R},
};
// XC_NOT_SYSTEM keeps both rule groups out of read_system even when `full` is set; a walk to SPR
// or FL still reaches them.
constexpr Xt_child dst_children[] = {
    {"SPR", &spring, nullptr, XD_FULL, nullptr, XC_NOT_SYSTEM},
    {"FL", &fall, nullptr, XD_FULL, nullptr, XC_NOT_SYSTEM},
};
constexpr Xt_node daylight_savings = Xt_group("daylight_savings", "DL", dst_leaves, dst_children);

// ---- Generic schedules --------------------------------------------------------------------------------
int xtree_gsched() { return Xml_context.gsched_index; }
// Like the other fill functions below, this is asked at build time and judges the schedule in
// gsched_index, so the index must be set before the leaves are built.
uint8_t input_fill() { return Xcfg_gsched_used(xtree_gsched()) ? XF_DETAIL : XF_ABSENT; }
// A leaf's fill_fn takes no argument, so the three wrappers below each fix one rule. For a
// schedule that is not of a stagger type all three give XF_ABSENT, and the leaves are left out
// instead of being shown empty.
uint8_t stagger_fill(uint8_t fill) { return Xcfg_gsched_stagger(xtree_gsched()) ? fill : uint8_t(XF_ABSENT); }
uint8_t stagger_setpoint() { return stagger_fill(XF_SETPOINT); }
uint8_t stagger_detail() { return stagger_fill(XF_DETAIL); }
uint8_t stagger_always() { return stagger_fill(XF_ALWAYS); }
// Follows the same pattern as stagger_fill, but asks Xcfg_gsched_has_num, a narrower condition
// than the stagger type alone.
uint8_t interval_fill(uint8_t fill) { return Xcfg_gsched_has_num(xtree_gsched()) ? fill : uint8_t(XF_ABSENT); }
uint8_t interval_setpoint() { return interval_fill(XF_SETPOINT); }
uint8_t interval_detail() { return interval_fill(XF_DETAIL); }
uint8_t interval_always() { return interval_fill(XF_ALWAYS); }
// These three serve as `when` conditions of the child rows. They decide only what a build adds; a
// walk reaches the children whatever they answer.
bool not_stagger() { return Xcfg_gsched_not_stagger(xtree_gsched()); }
bool stagger() { return Xcfg_gsched_stagger(xtree_gsched()); }
bool control_1() { return Xcfg_gsched_ctrl_1(xtree_gsched()); }

// The automatic-stagger setting of the schedule in hand, for the defrost times below it. It is
// taken afresh whenever the schedule's node is entered (walk, read, write or build, with or
// without detail), so a defrost write never depends on what an earlier request left there.
int refresh_stagger() {
  // The setting is read only for a stagger type, since && stops before Xval_geti otherwise. A
  // stagger schedule whose setting is 1 leaves 1 in gsched_kind; another type, or a getter that
  // fails, leaves 0, so a value from the previous schedule cannot remain.
  int32_t v = 0;
  Xml_context.gsched_kind =
      Xcfg_gsched_stagger(xtree_gsched()) && Xval_geti(XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_STAGGER, &v) == 0 ? v : 0;
  // The function is hooked in as a gate for its side effect, and 0 means an open gate; any other
  // value would refuse the schedule.
  return 0;
}

constexpr Xt_leaf gs_name_leaves[] = {
    {"name_display", "n_d", XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_NAME_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 1, RW},
};
constexpr Xt_node gs_name = Xt_leafgroup("name", "NM", gs_name_leaves);
// XT_USE_ROWS expands to three rows over the given item and the two after it, so those items must
// stay consecutive in the catalogue. Where a row ends with a function, that function decides the
// fill and the constant in the fill column is not used; keep the two in step all the same.
constexpr Xt_leaf gs_leaves[] = {
    {"status_display", "s_d", XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    XT_USE_ROWS(XI_SITE_GENERIC_SCHEDULE_USE, R),
    {"type", "type", XI_SITE_GENERIC_SCHEDULE_TYPE, XT_INT, XF_SETPOINT, 1, RW},
    {"type_display", "type_d", XI_SITE_GENERIC_SCHEDULE_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"type_list_id", "type_l_id", XI_SITE_GENERIC_SCHEDULE_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"control", "ctl", XI_SITE_GENERIC_SCHEDULE_CONTROL, XT_INT, XF_SETPOINT, 1, RW},
    {"control_display", "ctl_d", XI_SITE_GENERIC_SCHEDULE_CONTROL_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"control_list_id", "ctl_l_id", XI_SITE_GENERIC_SCHEDULE_CONTROL_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"input_display", "i_d", XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_INPUT_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, input_fill},
    {"stagger", "sgr", XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_STAGGER, XT_INT, XF_SETPOINT, 1, RW, stagger_setpoint},
    {"stagger_display", "sgr_d", XI_SITE_GENERIC_SCHEDULE_STAGGER_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, stagger_detail},
    {"stagger_list_id", "sgr_l_id", XI_SITE_GENERIC_SCHEDULE_STAGGER_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, stagger_always},
    {"interval", "int", XI_SITE_GENERIC_SCHEDULE_INTERVAL, XT_INT, XF_SETPOINT, 1, RW, interval_setpoint},
    {"interval_units", "int_u", XI_SITE_GENERIC_SCHEDULE_INTERVAL_UNITS, XT_INT, XF_DETAIL, 0, R, interval_detail},
    {"interval_units_display", "int_u_d", XI_SITE_GENERIC_SCHEDULE_INTERVAL_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R,
     interval_detail},
    {"interval_units_list_id", "int_u_l_id", XI_SITE_GENERIC_SCHEDULE_INTERVAL_UNITS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R,
     interval_always},
};
// NM stays at index 0: gs_build adds the name itself and passes 1, the index of the row after it,
// to Xs_children. The `when` conditions let a build show the schedules or the defrosts according
// to the type of the schedule.
constexpr Xt_child gs_children[] = {
    {"NM", &gs_name, nullptr, XD_OWN},
    {"SCHS", nullptr, Xnode_generic_schedule_schedules, XD_FULL, not_stagger},
    {"DFS", nullptr, Xnode_generic_schedule_defrosts, XD_FULL, stagger},
    {"PRED", nullptr, Xnode_generic_schedule_pre_delay, XD_FULL, control_1},
    {"POSD", nullptr, Xnode_generic_schedule_post_delay, XD_FULL, control_1},
};
// Xt_member has no parameter for a gate, so the lambda sets it on the finished row, still at
// compile time. With no gate flags set, the gate is asked in builds and in walks.
constexpr Xt_node gs_row = [] {
  Xt_node n = Xt_member("generic_schedule", "GS", &Xml_context_rec::gsched_index, gs_leaves, gs_children);
  n.gate = refresh_stagger;
  return n;
}();

// A generic schedule holds its name group even when built with its tag_id only; read_system
// shows it with the name group alone.
bool gs_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, gs_row.element, tag);
  if (!el) return false;
  // The name comes before the two early returns below, so both the short form and read_system
  // contain it. It gets the schedule's own depth, as its XD_OWN row says.
  if (!Xs_child(&gs_name, el, tag, depth)) return false;
  // In read_system this ends the element even at depth 0, so the leaves and children below are for
  // the other requests.
  if (Xml_request_mode2 == XT_SYSTEM || depth == 1) return true;
  if (!Xs_leaves(&gs_row, el, tag)) return false;
  return Xs_children(&gs_row, el, tag, depth, 1);
}

// The stagger and interval values exist only for a schedule of a stagger type (the interval only
// with automatic stagger on); a read or write of them for another schedule answers 10.
bool gs_value_absent(const char* code) {
  // Codes are compared whole: "sgr_d" on a schedule of another type gives true, while "type"
  // matches neither table and gives false, leaving the answer to the leaf rows.
  static const char* const Stagger[] = {"sgr", "sgr_d", "sgr_l_id"};
  static const char* const Interval[] = {"int", "int_u", "int_u_d", "int_u_l_id"};
  for (const char* c : Stagger)
    if (std::strcmp(code, c) == 0) return !Xcfg_gsched_stagger(xtree_gsched());
  for (const char* c : Interval)
    if (std::strcmp(code, c) == 0) return !Xcfg_gsched_has_num(xtree_gsched());
  return false;
}

bool generic_schedule(Xml_node* h, char* p, Xml_slots* s, int d) {
  // Only reads and writes at the end of the path are tested; at depth 2 or more p still holds
  // further components, and locating is left to the engine. The test has to come before Xs_run,
  // whose leaf rows would otherwise serve the item without asking for the schedule's type.
  if ((Xml_request_mode == XT_READ || Xml_request_mode == XT_WRITE) && d < 2 && gs_value_absent(p)) {
    // The refusal returns without reaching the node's gate, so the setting is refreshed here to
    // keep gsched_kind in line with the schedule just entered.
    refresh_stagger();
    return Xt_error(h, 10);
  }
  // gs_build is passed so that a build uses the special form above, with its name group at every
  // depth.
  return Xs_run(&gs_row, h, p, s, d, gs_build);
}

// The member is a function, so there is no member node from which to take a code and an index
// field; both are given here and must agree with gs_row.
constexpr Xt_node gsched_list_row = [] {
  Xt_node n = Xt_list("generic_schedules", "G_S", XI_GENERIC_SCHEDULES_TOTAL, nullptr);
  n.member_fn = generic_schedule;
  n.member_code = "GS";
  n.index = &Xml_context_rec::gsched_index;
  return n;
}();
constexpr Xs_list generic_schedules{.node = &gsched_list_row, .total_error_leaf = true, .list_always = true};

// A child row holds either an Xt_node or a plain handler function, and an Xs_list is neither, so
// each list gets a small function that binds it.
bool oper_hours_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_list_run(&oper_hours, h, p, s, d); }
bool holidays_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_list_run(&holidays, h, p, s, d); }
bool generic_schedules_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  return Xs_list_run(&generic_schedules, h, p, s, d);
}

// ---- The head -----------------------------------------------------------------------------------------
bool xtree_logged_in() { return Xml_session_word != 0; }
// The rows stand in build order. In read_system only NM and G_S keep the site's own depth without
// `full`; the XD_FULL rows shrink to an element with its tag_id. The login condition on AUT
// affects builds alone: a walk still calls Xnode_authorize without a session.
constexpr Xt_child site_children[] = {
    {"NM", &site_name, nullptr, XD_FULL_OR_SYSTEM},
    {"CLK", &clock, nullptr, XD_FULL},
    {"OHS", nullptr, oper_hours_node, XD_FULL},
    {"HLS", nullptr, holidays_node, XD_FULL},
    {"DL", &daylight_savings, nullptr, XD_FULL},
    {"G_S", nullptr, generic_schedules_node, XD_FULL_OR_SYSTEM},
    {"RTG", nullptr, Xnode_routing, XD_FULL},
    {"NWS", nullptr, Xnode_networks, XD_FULL},
    {"AUT", nullptr, Xnode_authorize, XD_FULL, xtree_logged_in},
};
// The site has no values of its own, so it borrows the placeholder row made for the holidays.
constexpr Xt_node site = Xt_group("site", "ST", no_leaves, site_children);
}  // namespace

bool Xnode_site(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  // Everything below SYS.ST enters here; the engine cuts the next component from path in place, so
  // the caller's buffer is changed by a walk.
  return Xt_run(&site, host, path, slots, depth);
}
