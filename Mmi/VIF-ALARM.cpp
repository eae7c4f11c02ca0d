// Conditions of the list screens and the alarm screens: list rows within the list the init
// function built, alarm-log rows within the shown view (unacknowledged, acknowledged or cleared
// alarms), the detail screen's acknowledged and cleared states, the test alarm and suspension
// settings, and the rows of the transmit, modem and serial logs.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"

namespace {

// The 1-based list row of the field being drawn: with 10 fields per page, page index 2 and o 3
// give 2 * 10 + 3 = 23. Without pages flds_per_page is 0 and the row is o itself.
int Row_item() { return Get_page_index() * flds_per_page + mmi_field::Field_o(); }
void End_paging() { Mmi_screen_hdr.next_page = 0; }
// True when the row is at most count; otherwise paging ends after this page.
uint8_t Row_within(int count) {
  // A condition that goes through here also steers paging: the first row past the count clears
  // next_page. Conditions that compare Row_item with the count themselves leave paging as it is.
  if (Row_item() <= count) return 1;
  End_paging();
  return 0;
}
int List_count_now() { return Db_getval(list_count); }
int Row_enable() { return Db_getval(list_enable, Row_item()); }
// Level 1 is non-zero but does not count here, and neither does the marker 0xFF. Tests written as
// "not 0" or "at least 2" therefore accept levels that this one refuses.
bool Enabled_level(int level) { return level == 2 || level == 3 || level == 4; }
bool S5_action_used() { return Db_getval(acfg_use_s5_extra_action) != 0; }

uint8_t Row_in_list() { return Row_within(List_count_now()); }
// The row bound comes first, so list_enable is not read past the end of the list. Paging is left
// alone, unlike in Row_in_list.
uint8_t List_count_and_action_needed() { return Row_item() <= List_count_now() && Row_enable() >= 2; }
// Row_in_list runs first so that a row past the end still ends paging. A disabled row inside the
// list hides the field but leaves the next page reachable.
uint8_t List_enable() { return Row_in_list() && Row_enable() != 0; }
uint8_t List_cnt_and_alrm_enabled() { return Row_item() <= List_count_now() && Enabled_level(Row_enable()); }
// The opposite of List_cnt_and_alrm_enabled only for rows inside the list; past its end both
// answer 0, so neither form of the field shows.
uint8_t List_cnt_and_alrm_enabled_not() { return Row_item() <= List_count_now() && !Enabled_level(Row_enable()); }

}  // namespace

// Entry e is 1-based. An entry not yet acknowledged belongs to the default view even if both clear
// times are set. The cleared view needs the acknowledgement, the clear time and the clearing by
// hand together; an acknowledged alarm whose status is still non-zero stays in view 0xFE even
// after it was cleared by hand.
bool Alarm_in_view(int e, int view) {
  const bool acked = Db_getval(alog_acknowledge, e) != 0, by_hand = Db_getval(alog_secs_man_cleared, e) != 0;
  return view == 0xFF   ? acked && Db_getval(alog_secs_cleared, e) != 0 && by_hand
         : view == 0xFE ? acked && (Db_getval(alog_status, e) != 0 || !by_hand)
                        : !acked;
}
// Matches by suction group and circuit from the entry's two arguments; the context's case number
// is not compared, so the answer is the same for each case of the circuit.
bool Case_monitoring_alarm(int e) {
  const int lookup = Db_getval(alog_lookup, e);
  return (lookup == 38 || lookup == 39 || (lookup >= 172 && lookup <= 175)) && Db_getval(alog_arg1, e) == cur_dim[DK_SG] &&
         Db_getval(alog_arg2, e) == cur_dim[DK_CT];
}

// The entries of the alarm log in view `view` (list_dim1: 0xFF cleared, 0xFE acknowledged, else
// not acknowledged), newest first; entries of a deleted configuration are skipped when skip_deleted.
int Alarm_view_count(int view, bool skip_deleted) {
  // The walk starts at element alog_cursor itself and goes down, s being its 0-based slot. With
  // cursor 3 and count 5 the elements visited are 3, 2, 1, ALARM_LOG_SIZE and ALARM_LOG_SIZE - 1.
  int count = Db_getval(alog_count), counted = 0;
  int s = Db_getval(alog_cursor) - 1;
  // A cursor of 0 would give slot -1; it wraps to the last slot.
  if (s < 0) s += ALARM_LOG_SIZE;
  // The second bound keeps a count larger than the ring from visiting an entry twice.
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i, s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1) {
    int e = s + 1;
    if (skip_deleted) {
      // Only alarms whose definition has no status parameter are tested for a deleted
      // configuration; an entry without a definition is not skipped here and goes on to the view
      // test.
      const Alarm_def_rec* d = Alarm_def_of(Db_getval(alog_lookup, e));
      int cfg = Db_getval(alog_config_index, e);
      // The index in the log is 0-based while acfg_enable counts from 1, hence cfg + 1. The range
      // check precedes the read, so an index outside 0 to 499 is not looked up and the entry is
      // kept.
      if (d && d->status_pnum == 0 && cfg >= 0 && cfg < 500 && Db_getval(acfg_enable, cfg + 1) == 0xFF) continue;
    }
    if (Alarm_in_view(e, view)) ++counted;
  }
  return counted;
}

namespace {

// Besides answering for its row, this sets the page total of the screen, and it walks the log
// again for each field that asks.
uint8_t Alarm_count() {
  int n = Alarm_view_count(Db_getval(list_dim1), true);
  // Rounds up: 23 entries at 10 per page give 2 + 1 = 3 pages, 20 give 2, none give 0. The guard
  // avoids a division by zero on screens without pages.
  if (flds_per_page) total_pages = n / flds_per_page + (n % flds_per_page ? 1 : 0);
  return Row_within(n);
}
// The acknowledged view counts nothing here.
uint8_t Alarm_count_more_than_2() {
  // True from two entries on, despite the name. The view test comes first and saves the walk
  // through the log.
  const int view = Db_getval(list_dim1);
  return view != 0xFE && Alarm_view_count(view, true) >= 2;
}
// Needs view 0 exactly, although Alarm_in_view treats any value other than 0xFF and 0xFE as
// unacknowledged. In another view Alarm_count does not run, so total_pages and paging are not
// touched from here.
uint8_t Active_alarm_count() { return Db_getval(list_dim1) == 0 && Alarm_count(); }
uint8_t Acked_alarm_count() { return Db_getval(list_dim1) == 0xFE && Alarm_count(); }
uint8_t Alarm_tx_count() { return Row_within(Db_getval(almi_count)); }
// Element 1 of comi_count is the modem log, element 2 the serial log; both end paging at their own
// count.
uint8_t Modem_log_count() { return Row_within(Db_getval(comi_count, 1)); }
uint8_t RS232_log_count() { return Row_within(Db_getval(comi_count, 2)); }

// The detail screens: the entry alog_alarm_detail. A field with o shows the acknowledged form (and,
// on the list of unacknowledged alarms, leaves the screen once the alarm is acknowledged); a field
// with o 0 the unacknowledged form.
int Alarm_detail_entry() { return Db_getval(alog_alarm_detail) + 1; }
// The stored detail number is a 0-based slot, so Alarm_detail_entry adds 1 to reach the log
// element. The field's o selects which of two opposite answers is given, and a null field is taken
// as o 0.
uint8_t Alarm_acknowledged() {
  bool acked = Db_getval(alog_acknowledge, Alarm_detail_entry()) != 0;
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 0) return !acked;
  if (!acked) return 0;
  int view = Db_getval(list_dim1);
  // Evaluating the condition has an effect: once acknowledged, the alarm no longer belongs to the
  // default view, so the detail screen is asked to close. In views 0xFE and 0xFF an acknowledged
  // alarm is expected and the screen stays.
  if (view != 0xFE && view != 0xFF) Db_putval(1, syst_exit_screen);
  return 1;
}
// Goes by the clearing by hand, whereas Alarm_disappeared goes by the alarm's own clear time.
uint8_t Alarm_cleared() {
  if (Db_getval(alog_secs_man_cleared, Alarm_detail_entry()) == 0) return 0;
  // Only the acknowledged view is left on clearing; in the other views the detail screen stays
  // open and the field simply shows.
  if (Db_getval(list_dim1) == 0xFE) Db_putval(1, syst_exit_screen);
  return 1;
}
uint8_t Alarm_disappeared() { return Db_getval(alog_secs_cleared, Alarm_detail_entry()) != 0; }
uint8_t Alarm_clearing() { return 0; }
// Any non-zero level counts as selected, while Alarm_test_enabled wants 2 to 4. Level 1 is thus
// selected and not enabled at the same time.
uint8_t Alarm_test_selected() { return Db_getval(alms_test_alarm) != 0; }
uint8_t Alarm_test_enabled() { return Enabled_level(Db_getval(alms_test_alarm)); }
uint8_t Alarm_test_not_enabled() { return !Alarm_test_enabled(); }
uint8_t Alarm_suspension_selected() { return Db_getval(acfg_suspend) != 0; }
uint8_t Alrm_has_S5_action() { return S5_action_used(); }
uint8_t Alrm_has_S5_action_not() { return !S5_action_used(); }

// ---- More list rows ------------------------------------------------------------------------------
int32_t Ctx(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
uint8_t List_count_day_type() { return Ctx(rfct_mlc_time_length) == 2; }
uint8_t List_count_30day_type() { return Ctx(rfct_mlc_time_length) == 3; }
// The fallback of the three: any time length other than 2 and 3 counts as hours, so exactly one of
// the three conditions holds.
uint8_t List_count_hour_type() { return !List_count_day_type() && !List_count_30day_type(); }
uint8_t Not_scanning() { return Db_getval(syst_io_network_status) == 0xFF; }
uint8_t List_not_scanning() { return Row_item() <= List_count_now() && Not_scanning(); }
// Counts the configured entries by scanning all 500 on each evaluation; 0 and 0xFF are left out.
// The entries need not be contiguous, since only their number is compared with the row.
uint8_t Alarm_cfg_count() {
  int n = 0;
  for (int i = 1; i <= 500; ++i) {
    const int level = Db_getval(acfg_enable, i);
    if (level != 0xFF && level != 0) ++n;
  }
  return Row_within(n);
}
// The same test as List_count_and_action_needed under another code; level 1 is enabled but needs
// no action.
uint8_t Alarm_list_item_need_action() { return Row_enable() >= 2 && Row_item() <= List_count_now(); }
uint8_t Alarm_list_item_action_has_S5() { return Alarm_list_item_need_action() && S5_action_used(); }
uint8_t Alarm_list_item_action_not_S5() { return Alarm_list_item_need_action() && !S5_action_used(); }
uint8_t List_cnt_and_S5_action() { return Row_item() <= List_count_now() && S5_action_used() && Row_enable() >= 2; }
uint8_t List_cnt_and_not_S5_action() { return Row_item() <= List_count_now() && !S5_action_used() && Row_enable() >= 2; }
// The action of a networked controller's alarm shows while that alarm is set to act.
uint8_t List_bp_fld_direct_action_needed() {
  const int p = global_v_fld ? global_v_fld->p : 0;
  // Only the eight consecutive action parameters starting at alma_lo_superheat_action are handled;
  // the check keeps the arithmetic below within that block.
  if (p < alma_lo_superheat_action || p > alma_lo_superheat_action + 7) return 0;
  // The alarm parameters lie two numbers apart, the action parameters one. The action at offset 3
  // therefore belongs to alma_lo_superheat + 6. This relies on the numbering of both blocks, so
  // renumbering either one breaks the pairing.
  return Db_getval(alma_lo_superheat + 2 * (p - alma_lo_superheat_action), Db_getval(list_bpindex, 1)) >= 2;
}

// ---- Alarms of the definition table -------------------------------------------------------------
const Alarm_def_rec* Row_alarm() { return Alarm_def_of(Db_getval(list_lkup, Row_item())); }
// A row without a definition reports kind 2, which both the cycle and the float condition refuse,
// so neither field shows for an unknown alarm.
int Setting_kind() {
  const Alarm_def_rec* d = Row_alarm();
  return d ? d->kind : 2;
}
bool Row_in_use() { return Row_enable() != 0 && Row_item() <= List_count_now(); }
// A missing definition counts as not a trip. Callers that need the definition itself must test the
// pointer separately.
bool Not_trip() {
  const Alarm_def_rec* d = Row_alarm();
  return !d || d->trip_word != 1;
}
// Point kind 12 with setting kind 2 is refused before the row is looked at. A row with no
// definition passes as long as it is in use.
uint8_t Alarm_list_item_disabled() {
  const Alarm_def_rec* d = Row_alarm();
  if (d && d->point_kind == 12 && d->kind == 2) return 0;
  return Row_in_use() && Not_trip();
}
// With kinds 1 and 2 refused, kind 0 passes here and kind 1 passes in the float condition below,
// so the two cannot both show on one row.
uint8_t Alarm_list_item_disabled_or_cycle() { return Row_in_use() && Setting_kind() != 1 && Setting_kind() != 2; }
uint8_t Alarm_list_item_disabled_or_float() { return Row_in_use() && Setting_kind() != 0 && Setting_kind() != 2; }
// Cannot hold together with Alarm_list_item_disabled_or_digi: this one takes point kinds 0 and 1
// with a setting kind other than 1, and that one takes setting kind 1 or point kinds that
// Analog_alarm accepts, 0 and 1 not among them.
uint8_t Alarm_list_item_disabled_or_anlg() {
  const Alarm_def_rec* d = Row_alarm();
  return Row_in_use() && Not_trip() && d && (d->point_kind == 0 || d->point_kind == 1) && d->kind != 1;
}
// d must not be null; the caller checks it first. The alarm number n matters only for point kinds
// 6 and 16, where one number each is excepted. Point kinds 12 and 5 qualify only with setting kind
// 0.
bool Analog_alarm(int n, const Alarm_def_rec* d) {
  switch (d->point_kind) {
    case 2:
    case 3: return true;
    case 6: return n != 224;
    case 16: return d->cls == 27 && n != 244;
    case 12:
    case 5: return d->kind == 0;
    default: return false;
  }
}
uint8_t Alarm_list_item_disabled_or_digi() {
  const Alarm_def_rec* d = Row_alarm();
  return Row_in_use() && Not_trip() && d && (d->kind == 1 || Analog_alarm(Db_getval(list_lkup, Row_item()), d));
}
uint8_t Alarm_list_rtc_time_required() {
  const int n = Db_getval(list_lkup, Row_item());
  // The excluded numbers are not one run: 114 and 115, for example, lie between excluded ones and
  // still ask for a time.
  const bool no_time = (n >= 86 && n <= 93) || (n >= 110 && n <= 113) || n == 116 || n == 117 || n == 164;
  return Row_in_use() && !no_time;
}

// ---- One point's alarms --------------------------------------------------------------------------
int Misc_kind() { return Db_getval(list_nodetype, 1); }
int Misc_point() { return Db_getval(list_bpindex, 1); }
// Kinds 0 and 2 are each the first of a pair; Misc_slot_count treats 0 and 1 alike, and 2 and 3
// alike, but this condition does not.
uint8_t Alarm_misc_cfg_OI_or_SI() { return Misc_kind() == 0 || Misc_kind() == 2; }
uint8_t Alarm_misc_cfg_OI_or_SI_and_S5() { return Alarm_misc_cfg_OI_or_SI() && S5_action_used(); }
uint8_t Alarm_misc_cfg_OI_or_SI_not_S5() { return Alarm_misc_cfg_OI_or_SI() && !S5_action_used(); }
// The sensor-failure level is a plain per-point parameter (not a board-point array): it is read at
// the point's index itself.
int Sensor_fail_level() { return Db_getval(almm_anlg_sensor_fail, Misc_point()); }
// Has no upper bound, whereas the enabled conditions below accept only levels 2 to 4.
uint8_t Alarm_sensor_fail_action() { return Sensor_fail_level() >= 2; }
uint8_t Alarm_sensor_fail_action_has_S5() { return Alarm_sensor_fail_action() && S5_action_used(); }
uint8_t Alarm_sensor_fail_action_not_S5() { return Alarm_sensor_fail_action() && !S5_action_used(); }
uint8_t Alarm_misc_snsr_fail_enab_S5() { return Enabled_level(Sensor_fail_level()) && S5_action_used(); }
uint8_t Alarm_misc_snsr_fail_enab_not_S5() { return Enabled_level(Sensor_fail_level()) && !S5_action_used(); }

// ---- Test alarm and monitoring ------------------------------------------------------------------
uint8_t Alarm_rfct_override_enabled() { return Ctx(rfct_alarm_override_enabled) != 0; }
uint8_t Alarm_test_need_action() { return Db_getval(alms_test_alarm) > 1; }
uint8_t Alarm_test_need_action_has_S5() { return Alarm_test_need_action() && S5_action_used(); }
uint8_t Alarm_test_need_action_not_S5() { return Alarm_test_need_action() && !S5_action_used(); }
// The floating-suction condition is evaluated through its code and gates the level, so the action
// stays hidden on a circuit or group where that condition fails, whatever level is stored.
uint8_t EMA_no_float_need_action() { return Eval_cond_code(VIF_EMA_floating_suction) && Ctx(almr_mlc_no_float) > 1; }
uint8_t EMA_no_float_need_action_has_S5() { return EMA_no_float_need_action() && S5_action_used(); }
uint8_t EMA_no_float_need_action_not_S5() { return EMA_no_float_need_action() && !S5_action_used(); }
uint8_t Alarm_test_day_select() { return Db_getval(alms_test_alarm) != 0 && Db_getval(acfg_test_select_rate) == 1; }
uint8_t Alarm_test_hourly_select() { return Db_getval(alms_test_alarm) != 0 && Db_getval(acfg_test_select_rate) == 2; }
// This and the next condition split the hourly choice by the development-code condition: with a
// test alarm set and rate 2, exactly one of them holds.
uint8_t Alarm_test_repeat_released() { return !Eval_cond_code(VIF_Is_development_code) && Alarm_test_hourly_select(); }
uint8_t Alarm_test_repeat_not_released() { return Eval_cond_code(VIF_Is_development_code) && Alarm_test_hourly_select(); }
uint8_t Mon_high_alrm_ok_to_cancel_inh() {
  const int state = Ctx(rfct_mon_pt_alrm_inhibit);
  // State 0 has no inhibit to cancel, and state 4 cannot be cancelled. Mon_high_alrm_ok_to_inhibit
  // wants state 0, so in state 4 neither command is offered.
  return state != 0 && state != 4;
}
uint8_t Alarm_Logger_Enabled() { return Db_getval(acfg_logger) != 0; }
// The monitoring alarms of the context's case in the shown view.
uint8_t Alarm_count_mntr() {
  // The same backward walk through the ring as in Alarm_view_count, but entries of deleted
  // configurations are counted too and total_pages is not set.
  const int count = Db_getval(alog_count), view = Db_getval(list_dim1);
  int s = Db_getval(alog_cursor) - 1, n = 0;
  if (s < 0) s += ALARM_LOG_SIZE;
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i, s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1) {
    if (Case_monitoring_alarm(s + 1) && Alarm_in_view(s + 1, view)) ++n;
  }
  return Row_within(n);
}

// ---- The alarm slots of one point (its kind and index in the list's first row) ------------------
int Misc_slot_count() {
  // Kinds 0 and 1 use the digital count, 2 and 3 the analog one. Kind 4 has two counts, chosen by
  // the screen shown. Another kind has no slots and gives 0.
  const int kind = Misc_kind(), j = Misc_point();
  if (kind == 0 || kind == 1) return Db_getval(digi_alarm_count, BPINDEX, j);
  if (kind == 2 || kind == 3) return Db_getval(anlg_alarm_count, BPINDEX, j);
  if (kind == 4)
    return Db_getval(Screen_code_of(current_screen.screen) == SCN_04_1108 ? octl_alarm_count : octl_alarm_count2,
                     BPINDEX, j);
  return 0;
}
using mmi_field::Field_o;
uint8_t Alarm_misc_cfg_count() { return Misc_kind() <= 4 && Misc_slot_count() >= Field_o(); }
uint8_t Alarm_misc_cfg_count_and_alloc() {
  const int kind = Misc_kind(), i = Field_o();  // row i (0-based o - 1) is element o
  if (kind > 4) return 0;
  // The choice of holder must follow the kinds and the screen test of Misc_slot_count; otherwise
  // the slot would be counted in one array and looked up in another.
  const int holder = kind <= 1   ? almm_digi_alarm_index
                     : kind <= 3 ? almm_anlg_alarm_index
                     : Screen_code_of(current_screen.screen) == SCN_04_1108 ? almm_octl_alarm_index
                                                                                   : almm_octl_alarm_index2;
  // The holders are indexed by point and slot; the point index is their first index as it stands.
  const int index = Db_getval(holder, Db_getval(list_bpindex, i), Db_getval(list_arg2, i));
  // A slot shows when it lies within the point's count, its row is enabled and its holder has an
  // entry; 65535 marks a slot without one.
  return Alarm_misc_cfg_count() && Db_getval(list_enable, i) != 0 && index != 65535;
}
uint8_t Alarm_misc_cfg_count_and_enab() { return Misc_kind() <= 4 && Alarm_misc_cfg_count() && Enabled_level(Db_getval(list_enable, Field_o())); }
uint8_t Alarm_misc_cfg_cnt_enab_and_S5() { return Alarm_misc_cfg_count_and_enab() && S5_action_used(); }
uint8_t Alarm_misc_cfg_cnt_enab_not_S5() { return Alarm_misc_cfg_count_and_enab() && !S5_action_used(); }
uint8_t Alarm_misc_cfg_show_cycles() {
  const Alarm_def_rec* d = Alarm_def_of(Db_getval(list_lkup, Row_item()));
  // The definition is tested first, so a row whose alarm is unknown or not of setting kind 1 ends
  // here without reading the slot holders.
  return d && d->kind == 1 && Alarm_misc_cfg_count_and_alloc();
}

// ---- A case's alarms -----------------------------------------------------------------------------
// The case alarm of line o is configured (level above `least`); line 17 asks only whether any of
// the temperature alarms has a configuration entry.
bool Reference_enabled(int pnum, int least) {
  // The parameter holds a 0-based configuration index, so index 41 is read at acfg_enable element
  // 42. 65535 means no entry. With least 0 a level of 1 passes; with least 1 it takes 2 or more.
  const int index = Ctx(pnum);
  return index != 65535 && index >= 0 && index < 500 && Db_getval(acfg_enable, index + 1) > least;
}
uint8_t Case_alarm_enabled(int least) {
  const bool subcooler = Db_getval(list_type, 1) == 1;
  switch (Field_o()) {
    case 1: return Reference_enabled(subcooler ? almr_lo_subcool_temp : almr_lo_case_temp, least);
    case 2: return Reference_enabled(subcooler ? almr_hi_subcool_temp : almr_hi_case_temp, least);
    case 3: return Reference_enabled(almr_lo_case_dual, least);
    case 4: return Reference_enabled(almr_hi_case_dual, least);
    case 5: return Reference_enabled(almr_box_door_open, least);
    case 6: return Reference_enabled(almr_box_door_position, least);
    case 7: return Reference_enabled(almr_mon_defr, least);
    case 8: return Reference_enabled(almr_mon_oi, least);
    case 9:
      for (int p : {almr_hi_case_temp, almr_lo_case_temp, almr_hi_case_dual, almr_lo_case_dual, almr_mon_defr, almr_mon_oi})
        if (Reference_enabled(p, least)) return 1;
      return 0;
    case 17:
      // Having a configuration entry says nothing about its level, so the action variant, which
      // passes least 1, gets no answer from this line.
      if (least) return 0;
      for (int p : {almr_hi_case_temp, almr_lo_case_temp, almr_hi_case_dual, almr_lo_case_dual})
        if (Ctx(p) != 65535) return 1;
      return 0;
    default: return 0;
  }
}
uint8_t Alarm_74_case_enabled() { return Case_alarm_enabled(0); }
uint8_t Alarm_74_case_enabled_and_action() { return Case_alarm_enabled(1); }
// The circuit must pass the defrost-type condition as well, and the list type must be 0, which
// rules out the subcooler type 1.
uint8_t Alarm_74_case_enabled_not_subcool() { return Alarm_74_case_enabled() && Eval_cond_code(VIF_Defrost_type) && Db_getval(list_type, 1) == 0; }
uint8_t Alarm_74_case_enabled_dual_temp() { return Alarm_74_case_enabled() && Ctx(rfct_dual_temp_enable) != 0; }
uint8_t Alarm_vqc16_case_enabled() {
  // On this screen a circuit without such controllers shows none of the lines, whatever the list
  // rows hold.
  if (Screen_code_of(current_screen.screen) == SCN_01_1050 && Ctx(rf16_num_of_vqc161s_in_circ) == 0) return 0;
  const int node = Db_getval(list_bpindex, 1);
  switch (Field_o()) {
    case 1: return Db_getval(list_enable, 1) != 0 && Db_getval(alma_lo_case_temp, node) != 65535;
    case 2: return Db_getval(list_enable, 2) != 0 && Db_getval(alma_hi_case_temp, node) != 65535;
    case 11: return Db_getval(list_enable, 11) != 0 && Ctx(almr_box_door_position) != 65535;
    default: return 0;
  }
}

// The message box shown while printing goes once the printout has ended.
uint8_t Clear_print_messagebox() {
  // The printing_alarms flag makes this happen once per printout; without it a later, unrelated
  // message box would be erased on each evaluation while nothing prints. The result is 1 in both
  // cases, so a field under this condition stays visible.
  if (printing_alarms && Db_getval(comm_start_printing) == 0) {
    erase_messagebox = 1;
    printing_alarms = 0;
  }
  return 1;
}
// The clean-up stands on the left so that it runs on every controller; as it returns 1, the logger
// condition alone decides the answer.
uint8_t Clear_print_messagebox_logger() { return Clear_print_messagebox() && Eval_cond_code(VIF_Is_logger); }

// The high-temperature monitoring alarm of a case can be inhibited while nothing else holds it.
uint8_t Mon_high_alrm_ok_to_inhibit() {
  // Alarm_74_case_enabled reads the field's own o, so the field using this condition must carry
  // the line number of the alarm meant. The search for an active alarm 38 comes last and runs only
  // when the cheaper tests have passed.
  return Ctx(rfct_clean_oi_active) == 0 && Ctx(rfct_mon_pt_alrm_inhibit) == 0 && Ctx(rfct_algo_status) == 0 &&
         Alarm_74_case_enabled() && !Alarm_log_find_active(38, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA]);
}
// A controller found by the network scan that is selected and has an address.
uint8_t Snmp_list_node_config_enable() {
  const int r = Row_item();
  // One element of the detected address, the second, stands for the whole: if it is 0 the
  // controller counts as having no address.
  return r <= List_count_now() && Db_getval(smgt_tqc_select_node, r) != 0 && Db_getval(smgt_tqc_detected_ip, r, 2) != 0;
}

// The log entries of one networked controller (the pack's, the meter's or the case's, by the
// screens the operator came through), newest first, into the list; the row is within them.
uint8_t Alarm_count_VQ2() {
  // The screen history decides whose log is meant, the pack taking precedence over the meter, and
  // the case's controller being the fallback.
  const bool pack = Get_screen_in_history(7171);
  const int holder = pack ? rfgn_pack : Get_screen_in_history(7798) ? emgn_addr : rfgn_addr;
  Bdpt bp{};
  Db_get_bdpt(&bp, holder, DIMLIST, cur_dim);
  // The context now points to this controller and stays so after the condition returns; later
  // reads through cur_dim use it.
  cur_dim[DK_OCTL] = bp.bpidx;
  // The list starts empty so that a log without a match leaves 0, which No_alarm_in_view reads on
  // its controller screens.
  Db_putval(0, list_count);
  const int count = Db_getval(alog_count), view = Db_getval(list_dim1);
  int s = Db_getval(alog_cursor) - 1, rows = 0;
  if (s < 0) s += ALARM_LOG_SIZE;
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i, s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1) {
    const int e = s + 1, lookup = Db_getval(alog_lookup, e), a1 = Db_getval(alog_arg1, e);
    // Alarm 69 is matched by the controller's address and only with first argument 17, alarm 206
    // by its board-point index. Alarms 250 and 251 name no controller in this test and are listed
    // for each one.
    bool mine = (lookup == 69 && a1 == 17 && Db_getval(alog_arg2, e) == bp.addr) || (lookup == 206 && a1 == bp.bpidx) ||
                lookup == 250 || lookup == 251;
    // Alarm 246 carries an index of rfgn_pack instead of a controller. It belongs here when that
    // element resolves to the same board point, so indexes sharing one pack all list it.
    if (!mine && pack && lookup == 246) {
      Bdpt group_pack{};
      Db_get_bdpt(&group_pack, rfgn_pack, a1);
      mine = group_pack.bpidx == bp.bpidx;
    }
    if (!mine || !Alarm_in_view(e, view)) continue;
    // The list keeps the 0-based slot s, not the element e; a reader has to add 1 to reach the log
    // entry.
    Db_putval(s, list_pnum, ++rows);
    Db_putval(rows, list_count);
  }
  // The list is rebuilt for each row that asks; the answer for the row comes only after the full
  // walk.
  return Row_within(rows);
}

// True while the shown log has nothing to list, so that the screen says so: a networked
// controller's or a circuit's monitoring log by the list its entry fields built, the transmit log
// by its count, the alarm log by the entries of the shown view.
uint8_t No_alarm_in_view() {
  // Screens not named here fall through to the alarm log. Deleted configurations are skipped there
  // as in Alarm_count, so the empty notice and the rows agree.
  switch (Screen_code_of(current_screen.screen)) {
    case SCN_04_1003: case SCN_04_1009: return Db_getval(list_count) == 0;
    case SCN_04_1002: return Db_getval(almi_count) == 0;
  }
  return Alarm_view_count(Db_getval(list_dim1), true) == 0;
}

// Ties each condition code to its function; screens and Eval_cond_code refer to the code, so a
// changed number detaches its users. The rows are not in ascending order of code. Row_in_list is
// entered with the name List_count spelled out, since that differs from the function's own name.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(5129, Alarm_count_VQ2),
    MMI_ROW(5915, No_alarm_in_view),
    MMI_ROW(5797, Mon_high_alrm_ok_to_inhibit),
    MMI_ROW(5127, Snmp_list_node_config_enable),
    MMI_ROW(5139, Alarm_misc_cfg_count),
    MMI_ROW(5140, Alarm_misc_cfg_count_and_alloc),
    MMI_ROW(5786, Alarm_misc_cfg_count_and_enab),
    MMI_ROW(5818, Alarm_misc_cfg_cnt_enab_and_S5),
    MMI_ROW(5819, Alarm_misc_cfg_cnt_enab_not_S5),
    MMI_ROW(5141, Alarm_misc_cfg_show_cycles),
    MMI_ROW(5143, Alarm_74_case_enabled),
    MMI_ROW(5837, Alarm_74_case_enabled_and_action),
    MMI_ROW(5144, Alarm_74_case_enabled_not_subcool),
    MMI_ROW(5145, Alarm_74_case_enabled_dual_temp),
    MMI_ROW(5146, Alarm_vqc16_case_enabled),
    MMI_ROW(5424, Clear_print_messagebox),
    MMI_ROW(5425, Clear_print_messagebox_logger),
    MMI_ROW(5117, List_count_day_type),
    MMI_ROW(5118, List_count_30day_type),
    MMI_ROW(5119, List_count_hour_type),
    MMI_ROW(5125, Not_scanning),
    MMI_ROW(5126, List_not_scanning),
    MMI_ROW(5132, Alarm_cfg_count),
    MMI_ROW(5807, Alarm_list_item_need_action),
    MMI_ROW(5805, Alarm_list_item_action_has_S5),
    MMI_ROW(5806, Alarm_list_item_action_not_S5),
    MMI_ROW(5803, List_cnt_and_S5_action),
    MMI_ROW(5804, List_cnt_and_not_S5_action),
    MMI_ROW(5835, List_bp_fld_direct_action_needed),
    MMI_ROW(5133, Alarm_list_item_disabled),
    MMI_ROW(5134, Alarm_list_item_disabled_or_cycle),
    MMI_ROW(5135, Alarm_list_item_disabled_or_float),
    MMI_ROW(5136, Alarm_list_item_disabled_or_digi),
    MMI_ROW(5137, Alarm_list_item_disabled_or_anlg),
    MMI_ROW(5307, Alarm_list_rtc_time_required),
    MMI_ROW(5138, Alarm_misc_cfg_OI_or_SI),
    MMI_ROW(5820, Alarm_misc_cfg_OI_or_SI_and_S5),
    MMI_ROW(5821, Alarm_misc_cfg_OI_or_SI_not_S5),
    MMI_ROW(5822, Alarm_sensor_fail_action),
    MMI_ROW(5823, Alarm_sensor_fail_action_has_S5),
    MMI_ROW(5824, Alarm_sensor_fail_action_not_S5),
    MMI_ROW(5793, Alarm_misc_snsr_fail_enab_S5),
    MMI_ROW(5794, Alarm_misc_snsr_fail_enab_not_S5),
    MMI_ROW(5142, Alarm_rfct_override_enabled),
    MMI_ROW(5153, Alarm_test_need_action),
    MMI_ROW(5154, Alarm_test_need_action_has_S5),
    MMI_ROW(5155, Alarm_test_need_action_not_S5),
    MMI_ROW(5853, EMA_no_float_need_action),
    MMI_ROW(5854, EMA_no_float_need_action_has_S5),
    MMI_ROW(5855, EMA_no_float_need_action_not_S5),
    MMI_ROW(5151, Alarm_test_day_select),
    MMI_ROW(5152, Alarm_test_hourly_select),
    MMI_ROW(5866, Alarm_test_repeat_released),
    MMI_ROW(5867, Alarm_test_repeat_not_released),
    MMI_ROW(5798, Mon_high_alrm_ok_to_cancel_inh),
    MMI_ROW(5408, Alarm_Logger_Enabled),
    MMI_ROW(5850, Alarm_count_mntr),
    Code_row(5120, Row_in_list, "List_count"), MMI_ROW(5121, List_count_and_action_needed),
    MMI_ROW(5122, List_enable),              MMI_ROW(5123, List_cnt_and_alrm_enabled),
    MMI_ROW(5124, List_cnt_and_alrm_enabled_not), MMI_ROW(5128, Alarm_count),
    MMI_ROW(5130, Alarm_count_more_than_2),  MMI_ROW(5825, Active_alarm_count),
    MMI_ROW(5851, Acked_alarm_count),        MMI_ROW(5131, Alarm_tx_count),
    MMI_ROW(5317, Modem_log_count),          MMI_ROW(5318, RS232_log_count),
    MMI_ROW(5147, Alarm_acknowledged),       MMI_ROW(5157, Alarm_cleared),
    MMI_ROW(5158, Alarm_disappeared),        MMI_ROW(5802, Alarm_clearing),
    MMI_ROW(5148, Alarm_test_selected),      MMI_ROW(5149, Alarm_test_enabled),
    MMI_ROW(5150, Alarm_test_not_enabled),   MMI_ROW(5156, Alarm_suspension_selected),
    MMI_ROW(5812, Alrm_has_S5_action),       MMI_ROW(5813, Alrm_has_S5_action_not),
};
}  // namespace

// The row count is computed from the array, so a new condition needs only its row in the table
// above.
const Mmi_code_rows Vif_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
