// Conditions of the list screens and the alarm screens: list rows within the list the init
// function built, alarm-log rows within the shown view (unacknowledged, acknowledged or cleared
// alarms), the detail screen's acknowledged and cleared states, the test alarm and suspension
// settings, and the rows of the transmit, modem and serial logs.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"

namespace {

int Row() { return Get_page_index() * flds_per_page + (global_v_fld ? global_v_fld->o : 0); }
void End_paging() { Mmi_screen_hdr.next_page = 0; }
// True when the row is at most count; otherwise paging ends after this page.
uint8_t Row_within(int count) {
  if (Row() <= count) return 1;
  End_paging();
  return 0;
}
int List_count_now() { return Db_getval(list_count); }
int Row_enable() { return Db_getval(list_enable, Row()); }
bool Enabled_level(int level) { return level == 2 || level == 3 || level == 4; }
bool S5() { return Db_getval(acfg_use_s5_extra_action) != 0; }

uint8_t List_count() { return Row_within(List_count_now()); }
uint8_t List_count_and_action_needed() { return Row() <= List_count_now() && Row_enable() >= 2; }
uint8_t List_enable() { return List_count() && Row_enable() != 0; }
uint8_t List_cnt_and_alrm_enabled() { return Row() <= List_count_now() && Enabled_level(Row_enable()); }
uint8_t List_cnt_and_alrm_enabled_not() { return Row() <= List_count_now() && !Enabled_level(Row_enable()); }

}  // namespace

// The entries of the alarm log in view `view` (list_dim1: 0xFF cleared, 0xFE acknowledged, else
// not acknowledged), newest first; entries of a deleted configuration are skipped when skip_deleted.
int Alarm_view_count(int view, bool skip_deleted) {
  int count = Db_getval(alog_count), counted = 0;
  int s = Db_getval(alog_cursor) - 1;
  if (s < 0) s += ALARM_LOG_SIZE;
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i, s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1) {
    int e = s + 1;
    if (skip_deleted) {
      const Alarm_def_rec* d = Alarm_def_of(Db_getval(alog_lookup, e));
      int cfg = Db_getval(alog_config_index, e);
      if (d && d->status_pnum == 0 && cfg >= 0 && cfg < 500 && Db_getval(acfg_enable, cfg + 1) == 0xFF) continue;
    }
    bool acked = Db_getval(alog_acknowledge, e) != 0;
    bool cleared = Db_getval(alog_secs_cleared, e) != 0, by_hand = Db_getval(alog_secs_man_cleared, e) != 0;
    bool in_view = view == 0xFF   ? acked && cleared && by_hand
                   : view == 0xFE ? acked && (Db_getval(alog_status, e) != 0 || !by_hand)
                                  : !acked;
    if (in_view) ++counted;
  }
  return counted;
}

namespace {

uint8_t Alarm_count() {
  int n = Alarm_view_count(Db_getval(list_dim1), true);
  if (flds_per_page) total_pages = n / flds_per_page + (n % flds_per_page ? 1 : 0);
  return Row_within(n);
}
uint8_t Alarm_count_more_than_2() { return Alarm_view_count(Db_getval(list_dim1), true) >= 2; }
uint8_t Active_alarm_count() { return Db_getval(list_dim1) == 0 && Alarm_count(); }
uint8_t Acked_alarm_count() { return Db_getval(list_dim1) == 0xFE && Alarm_count(); }
uint8_t Alarm_tx_count() { return Row_within(Db_getval(almi_count)); }
uint8_t Modem_log_count() { return Row_within(Db_getval(comi_count, 1)); }
uint8_t RS232_log_count() { return Row_within(Db_getval(comi_count, 2)); }

// The detail screens: the entry alog_alarm_detail. A field with o shows the acknowledged form (and,
// on the list of unacknowledged alarms, leaves the screen once the alarm is acknowledged); a field
// with o 0 the unacknowledged form.
int Detail_entry() { return Db_getval(alog_alarm_detail) + 1; }
uint8_t Alarm_acknowledged() {
  bool acked = Db_getval(alog_acknowledge, Detail_entry()) != 0;
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 0) return !acked;
  if (!acked) return 0;
  int view = Db_getval(list_dim1);
  if (view != 0xFE && view != 0xFF) Db_putval(1, syst_exit_screen);
  return 1;
}
uint8_t Alarm_cleared() {
  if (Db_getval(alog_secs_man_cleared, Detail_entry()) == 0) return 0;
  if (Db_getval(list_dim1) == 0xFE) Db_putval(1, syst_exit_screen);
  return 1;
}
uint8_t Alarm_disappeared() { return Db_getval(alog_secs_cleared, Detail_entry()) != 0; }
uint8_t Alarm_clearing() { return 0; }
uint8_t Alarm_test_selected() { return Db_getval(alms_test_alarm) != 0; }
uint8_t Alarm_test_enabled() { return Enabled_level(Db_getval(alms_test_alarm)); }
uint8_t Alarm_test_not_enabled() { return !Alarm_test_enabled(); }
uint8_t Alarm_suspension_selected() { return Db_getval(acfg_suspend) != 0; }
uint8_t Alrm_has_S5_action() { return S5(); }
uint8_t Alrm_has_S5_action_not() { return !S5(); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(5120, List_count),               MMI_ROW(5121, List_count_and_action_needed),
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

const Mmi_code_rows Vif_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
