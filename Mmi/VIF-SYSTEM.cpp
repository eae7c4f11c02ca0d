// Conditions of the site-wide and generic list screens: holiday rows, page tests, the network
// alarm log's four views, controller and point list rows, prepared cells, alarm relays and alarm
// actions, the operator's level, the history display's points, manual-override scopes and
// fields shown by their own parameter.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"

// Holds the show-or-hide conditions of the list screens: functions without arguments that answer
// nonzero or 0 and are reached by number through the table at the end. Each answer is worked out
// afresh from the database and from shared screen state such as page_num, flds_per_page,
// global_v_fld and cur_dim, so that state must be set for the current field before a condition is
// evaluated. Most conditions only read, but several paging ones also withdraw the page-down
// prompt, set the page total or set the next screen, so evaluating them changes how the screen
// pages. The network log, treated as a ring of 250 slots, is filtered by one shared view test.
constexpr int NET_LOG_SIZE = 250;

namespace {
using mmi_field::Clear_page_down;
using mmi_field::Field_o;


// Number of the list row across pages: with page index 2, 10 fields per page and Field_o() 3 it is
// 23.
int Row_item() { return Get_page_index() * flds_per_page + Field_o(); }
int Session_level() { return Db_getval(syst_auth_level, Conn()); }

// ---- Holidays and page tests ------------------------------------------------------------------------
uint8_t Number_of_holidays() {
  // Two holidays stand on a page, so page index 3 with Field_o() 2 gives i = 8, the last slot
  // asked for.
  int i = Get_page_index() * 2 + Field_o();
  return Get_page_index() < 4 && i >= 1 && Db_getval(syst_hol_config, i) != 0;
}
uint8_t Holidays_in_next_page() {
  int i = Get_page_index() * 2 + Field_o();
  // The upper bound is needed here because no page test limits i: page index 3 with Field_o() 3
  // gives 9, which ends the list without a database read.
  if (i >= 1 && i < 9 && Db_getval(syst_hol_config, i)) return 1;
  Clear_page_down();
  return 0;
}
uint8_t Not_first_page() { return !First_page(); }
uint8_t First_or_second_page() { return page_num < 3; }
uint8_t More_phone_numbers() { return page_num < 3; }
uint8_t More_ip_networks() { return page_num < 4; }

}  // namespace

// ---- Network alarm log ------------------------------------------------------------------------------
bool Net_alarm_in_view(int slot, int view) {
  // Slots count from 0 but the database index from 1, hence the + 1. The views are not a
  // partition: bits 15 passes views 2 and 3, while bits 6 passes neither of them, nor view 1, and
  // shows only in the unfiltered view.
  int bits = Db_getval(alog_network_data, slot + 1, 4);
  switch (view) {
    case 1: return !(bits & 2);
    case 2: return (bits & 2) && ((bits & 1) || !(bits & 4));
    case 3: return (bits & 2) && (bits & 4) && (bits & 8);
    default: return true;
  }
}
int Net_alarm_view_of_screen() {
  switch (Screen_code_of(current_screen.screen)) {
    case SCN_04_0402: return 1;
    case SCN_04_0403: return 2;
    case SCN_04_0404: return 3;
  }
  // Any other screen gets view 0, which accepts every entry.
  return 0;
}

// Returns the 0-based slot of the row-th matching entry, or -1 when the view holds fewer. The walk
// goes backwards and wraps: a stored index of 1 starts at slot 0 and continues at 249, and an
// index of 0 starts at 249. Rows below 1 never match, because matched is already 1 at the first
// hit.
int Net_alarm_slot(int row, int view) {
  int count = Db_getval(alog_network_count), matched = 0;
  int slot = Db_getval(alog_network_index) - 1;
  if (slot < 0) slot += NET_LOG_SIZE;
  for (int step = 0; step < count; ++step) {
    if (Net_alarm_in_view(slot, view) && ++matched == row) return slot;
    slot = slot == 0 ? NET_LOG_SIZE - 1 : slot - 1;
  }
  return -1;
}

namespace {

// Compares with the whole log, not a view. Net_alarm_row uses it as a cheap first test, since a
// view cannot hold more rows than the log, and so skips the walk.
uint8_t Have_a_network_alarm() { return Row_item() <= Db_getval(alog_network_count); }
// The row-th entry of the view, walking from the newest.
uint8_t Net_alarm_row(int view) { return Have_a_network_alarm() && Net_alarm_slot(Row_item(), view) >= 0; }
uint8_t Have_an_active_network_alarm() { return Net_alarm_row(1); }
uint8_t Have_an_acknowleged_network_alarm() { return Net_alarm_row(2); }
uint8_t Have_a_cleared_network_alarm() { return Net_alarm_row(3); }
// The page prompts of the four views (screens 4-401 .. 4-404); the page-up prompt shows exactly
// when the page-down prompt does not.
uint8_t Have_more_network_alarm_pages() {
  int view = Net_alarm_view_of_screen();
  int held = Db_getval(alog_network_count), count = 0;
  // Order does not matter for a count, so this runs over slots 0 to held - 1 instead of following
  // the ring; it relies on a partly filled log occupying the lowest slots.
  for (int s = 0; s < held; ++s) count += Net_alarm_in_view(s, view);
  // Rounds up: 23 entries at 10 per page make 3 pages. The test guards the division against a
  // screen with no fields per page.
  if (flds_per_page) total_pages = count / flds_per_page + (count % flds_per_page ? 1 : 0);
  uint8_t more = page_num * flds_per_page < count;
  // Must come before the inversion below. Afterwards, more would mean the opposite for the page-up
  // prompt, and page-down would be withdrawn on the pages that still have a successor.
  if (!more) Clear_page_down();
  if (global_v_fld && global_v_fld->phrase == FPH_Quoted_PG_UP) more = !more;
  return more;
}

// ---- Controller and point lists, prepared cells -----------------------------------------------------
uint8_t Have_an_vqc74() { return (page_num - 1) * flds_per_page + Field_o() <= Db_getval(syst_num_of_vqc74s); }
uint8_t Have_more_vqc74s() {
  uint8_t more = page_num * flds_per_page < Db_getval(syst_num_of_vqc74s);
  // Written both ways at each evaluation, so a next screen left from an earlier page does not
  // survive on the last one.
  Mmi_screen_hdr.next_page = more ? SCN_08_0101 : 0;
  return more;
}
uint8_t Have_more_service_pages() {
  if (page_num * flds_per_page < bdpt_list_len) return 1;
  Clear_page_down();
  return 0;
}
// Indexes outside 0 to 75 read as 0, so Cell_is_zero answers yes for them.
int32_t Cell(int o) { return o >= 0 && o < 76 ? mmi_cells[o] : 0; }
uint8_t Cell_has_data() { return Cell(Field_o()) != 0; }
uint8_t Cell_is_zero() { return Cell(Field_o()) == 0; }
// Only the low byte counts: a cell holding 256 is not ready.
uint8_t Ready_for_are_you_sure() { return (mmi_cells[0] & 0xFF) != 0; }

// ---- Alarm relays and alarm actions -----------------------------------------------------------------
uint8_t Is_master() { return this_74_addr == 0; }
uint8_t Is_master_and_no_logger() { return this_74_addr == 0 && Db_getval(acfg_logger) == 0; }
// Asks whether any alarm action uses the channel, wherever its relay is carried. The "this_74"
// tests below ask instead whether this controller holds the relay's point, which it gives up when
// the relay moves to another controller.
uint8_t Alrm_rly_used() { return Alarm_action_channel_count(Field_o()) != 0; }
uint8_t Alrm_rly_not_used() { return !Alrm_rly_used(); }
uint8_t Alrm_rly_used_this_74() { return Db_getval(glob_alarm_relay, Field_o()) != 0; }
uint8_t Alrm_rly_not_used_this_74() { return !Alrm_rly_used_this_74(); }
uint8_t Alrm_rly_used_this_74_and_enabler() { return Alrm_rly_used_this_74() && Db_getval(glob_oab_enable_oi_needed, Field_o()) != 0; }
// Not the opposite of the condition above: a relay without a point here but with its enable flag
// set fails both.
uint8_t Alrm_rly_enabler_not_used_this_74() { return Db_getval(glob_oab_enable_oi_needed, Field_o()) == 0; }
uint8_t Alrm_action_has_repeat() {
  for (int a = 1; a <= 21; ++a) {
    int stop = Db_getval(acfg_action_stop, a);
    if (stop == 3 || stop == 4) return 1;
  }
  return 0;
}
uint8_t Alrm_action_has_phone_net_print() {
  // Channels 13 to 15 are the phones, 16 to 19 the network connections and 20 the printer.
  for (int a = 13; a <= 20; ++a)
    if (Alarm_action_channel_count(a)) return 1;
  return 0;
}
uint8_t Any_alrm_rly_used_this_74() {
  for (int r = 1; r <= 10; ++r)
    if (Db_getval(glob_alarm_relay, r)) return 1;
  return 0;
}
uint8_t Any_alrm_rly_enable_used_this_74() {
  for (int r = 1; r <= 10; ++r)
    if (Db_getval(glob_oab_enable_oi_needed, r)) return 1;
  return 0;
}

// ---- Users and history ------------------------------------------------------------------------------
uint8_t Is_tradeshow_code() { return 0; }
uint8_t Have_hist_configured() { return Db_getval(hist_num_of_ldps) > 0; }
uint8_t Have_hist_and_supervisor() { return Have_hist_configured() && Session_level() == 0; }
// Level 0 alone passes the supervisor test above; this one accepts 0 to 3 and refuses negative
// levels.
uint8_t Supervisor_plus() { return Session_level() >= 0 && Session_level() <= 3; }
uint8_t Auto_history_display() { return Get_screen_in_history(SCN_10_0001) && Db_getval(hist_disp_auto_view) != 0; }
// Analog (kinds above 1) or digital display points of the view shown.
int Hist_display_points(bool digital) {
  int view = Db_getval(hist_disp_auto_view) + 1, n = 0;
  for (int s = 1; s <= 5; ++s) {
    int d = Db_getval(hist_disp_dp, s, view);
    // An empty slot holds 0, and history points are numbered 1 to 600; skipping the rest keeps the
    // type lookup in range.
    if (d == 0 || d > 600) continue;
    // Adds 1 when the point's kind matches the one asked for. With three analog and two digital
    // points, the analog condition holds for Field_o() up to 3 and the digital one up to 2.
    n += (Db_getval(hist_ldp_node_type, d) <= 1) == digital;
  }
  return n;
}
uint8_t Num_hist_display_analog() { return Field_o() <= Hist_display_points(false); }
uint8_t Num_hist_display_digital() { return Field_o() <= Hist_display_points(true); }
uint8_t Database_loaded_from_VQA_82() { return Db_getval(syst_load_time) != 0; }

// ---- Manual overrides and fields shown by their own parameter ---------------------------------------
int Override_type() { return Db_getval(movr_type, DIMLIST, cur_dim); }
uint8_t Zones_included_in_override() { return Override_type() == 0 || Override_type() == 2; }
uint8_t Zones_included_but_not_all() { return Zones_included_in_override() && !Db_getval(movr_all_zones_enable, DIMLIST, cur_dim); }
uint8_t Units_included_in_override() { return Override_type() == 1 || Override_type() == 2; }
uint8_t Units_included_but_not_all() { return Units_included_in_override() && !Db_getval(movr_all_units_enable, DIMLIST, cur_dim); }
uint8_t Single_digit() {
  const Variable_field* f = global_v_fld;
  return f && Db_getval(f->p, int(f->b), int(f->o)) < 10;
}
uint8_t Allow_by_param_num() {
  const Variable_field* f = global_v_fld;
  return f && Db_getval(f->p, DIMLIST, cur_dim) > 0;
}
// Also holds when there is no current field, because it negates the 0 given for that case.
uint8_t Allow_by_param_num_not() { return !Allow_by_param_num(); }
uint8_t Allow_by_param_num_via_list_bpidx() {
  const Variable_field* f = global_v_fld;
  // The parameter's value at the first listed point acts as a row count: a value of 4 shows the
  // fields with Field_o() up to 4.
  return f && Db_getval(f->p, BPINDEX, Db_getval(list_bpindex, 1)) >= Field_o();
}

// The meter of the context is a configured generic node, on the desktop program.
uint8_t Is_windows_and_generic() { return Eval_cond_code(VIF_Is_windows) && Eval_cond_code(VIF_This_emon_is_gn_and_cfg); }
// Rows of the duplicate-address node list, twelve a page.
uint8_t Number_of_duplicates() { return Get_page_index() * 12 + (global_v_fld ? global_v_fld->o : 0) <= numDupes; }
// A listed point whose communication alarm is set to act (level above 1), with or without the S5
// extra action offered site-wide.
bool Bdpt_alarm_acts() { return Eval_cond_code(VIF_Have_a_bdpt) && Bdpt_action_of_selection() > 1; }
uint8_t Have_a_bdpt_and_S5_action() { return Bdpt_alarm_acts() && Db_getval(acfg_use_s5_extra_action) != 0; }
// Both variants need an acting alarm, so for a point whose action level is 1 or less neither is
// shown.
uint8_t Have_a_bdpt_and_S5_action_not() { return Bdpt_alarm_acts() && Db_getval(acfg_use_s5_extra_action) == 0; }

// A condition can be found by number only if it has a row here. The codes are not in ascending
// order.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4709, Number_of_holidays),
    MMI_ROW(4710, Holidays_in_next_page),
    MMI_ROW(4918, Not_first_page),
    MMI_ROW(4919, First_or_second_page),
    MMI_ROW(4977, More_phone_numbers),
    MMI_ROW(4978, More_ip_networks),
    MMI_ROW(4793, Have_a_network_alarm),
    MMI_ROW(4794, Have_an_acknowleged_network_alarm),
    MMI_ROW(4795, Have_a_cleared_network_alarm),
    MMI_ROW(4796, Have_an_active_network_alarm),
    MMI_ROW(4797, Have_more_network_alarm_pages),
    MMI_ROW(4799, Have_an_vqc74),
    MMI_ROW(4800, Have_more_vqc74s),
    MMI_ROW(4802, Have_more_service_pages),
    MMI_ROW(4809, Cell_has_data),
    MMI_ROW(4810, Cell_is_zero),
    MMI_ROW(5074, Ready_for_are_you_sure),
    MMI_ROW(5011, Is_master),
    MMI_ROW(5012, Is_master_and_no_logger),
    MMI_ROW(5776, Alrm_rly_used),
    MMI_ROW(5777, Alrm_rly_not_used),
    MMI_ROW(5778, Alrm_rly_not_used_this_74),
    MMI_ROW(5779, Alrm_rly_used_this_74),
    MMI_ROW(5780, Alrm_rly_used_this_74_and_enabler),
    MMI_ROW(5781, Alrm_rly_enabler_not_used_this_74),
    MMI_ROW(5782, Alrm_action_has_repeat),
    MMI_ROW(5785, Alrm_action_has_phone_net_print),
    MMI_ROW(5795, Any_alrm_rly_used_this_74),
    MMI_ROW(5796, Any_alrm_rly_enable_used_this_74),
    MMI_ROW(5014, Is_tradeshow_code),
    MMI_ROW(5033, Have_hist_configured),
    MMI_ROW(5034, Have_hist_and_supervisor),
    MMI_ROW(5036, Supervisor_plus),
    MMI_ROW(5072, Auto_history_display),
    MMI_ROW(5079, Num_hist_display_analog),
    MMI_ROW(5080, Num_hist_display_digital),
    MMI_ROW(5088, Database_loaded_from_VQA_82),
    MMI_ROW(5071, Single_digit),
    MMI_ROW(5096, Zones_included_in_override),
    MMI_ROW(5097, Zones_included_but_not_all),
    MMI_ROW(5098, Units_included_in_override),
    MMI_ROW(5099, Units_included_but_not_all),
    MMI_ROW(5111, Allow_by_param_num),
    MMI_ROW(5112, Allow_by_param_num_not),
    MMI_ROW(5113, Allow_by_param_num_via_list_bpidx),
    MMI_ROW(5013, Is_windows_and_generic),
    MMI_ROW(4804, Number_of_duplicates),
    MMI_ROW(5814, Have_a_bdpt_and_S5_action),
    MMI_ROW(5815, Have_a_bdpt_and_S5_action_not),
};
}  // namespace

// The count is taken from the array, so a new row needs no second edit.
const Mmi_code_rows Vif_system_rows = {rows, sizeof rows / sizeof rows[0]};
