// The read-only alarm lists of the alarms screens: the alarm log filtered by state (active,
// cleared, acknowledged), the state of every configured alarm and the information log. The texts
// come from the alarm subsystem; these builders only lay them into line records.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"

namespace {
constexpr int Info_entries = 100;  // the information log's ring

// The text of a directly written line into its line text and, since the list reply carries the
// name and not the line text, into its name as well (both cut to their fields).
void set_line_text(Line_record* r, const char* text) {
  Copy_text(r->line_text, text, int(sizeof r->line_text) - 1);
  Copy_text(r->name, text, int(sizeof r->name) - 1);
}
}  // namespace

int Count_configured_alarms() {
  int n = 0;
  for (int s = 1; s <= ALARM_CFG_SLOTS; ++s) {
    const int32_t en = Db_getval(acfg_enable, s);
    if (Db_last_status == AOK && en != 0 && en != 255) ++n;
  }
  return n;
}

// Types 500 (unacknowledged), 501 (acknowledged, cleared and reset) and 507 (acknowledged and
// still active or not reset): one line per log entry of the state, newest first.
int Build_alarm_log_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int mode = table->count == 501 ? 255 : table->count == 507 ? 254 : 0;
  const int n = Count_alarm_log_entries(mode);
  Line_record r;
  std::memset(&r, 0, sizeof r);
  r.context = ctx;
  int i = 0;
  for (int k = 0; k < n && i < Scr_lines_max; ++k) {
    char text[160] = "";
    r.ival = Alarm_log_line(text, k + 1, 15, -1, uint8_t(mode), 0, 0);
    set_line_text(&r, text);
    r.eda = 1;
    lines[i++] = r;
  }
  return i;
}

// Type 508: two lines per configured alarm (name and state, then the state's detail), newest
// configured first.
int Build_alarm_status_list(const Menu_table*, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int n = Count_configured_alarms();
  Line_record r;
  std::memset(&r, 0, sizeof r);
  r.context = ctx;
  int i = 0;
  for (int k = 0; k < n && i < Scr_lines_max - 2; ++k) {
    char part1[100], part2[100], part3[100];
    Alarm_state_text(part1, k, 1);
    Alarm_state_text(part2, k, 2);
    Alarm_state_text(part3, k, 3);
    std::snprintf(r.name, sizeof r.name, "%-40.40s", part1);
    Copy_text(r.value, part2, int(sizeof r.value) - 1);
    Fit_format(r.line_text, sizeof r.line_text, "%-40.40s %s", part1, part2);
    lines[i++] = r;
    Fit_format(r.name, sizeof r.name, " %s", part3);
    r.value[0] = '\0';
    Fit_format(r.line_text, sizeof r.line_text, " %s", part3);
    lines[i++] = r;
  }
  return i;
}

// Type 504: the information log from the oldest entry held to the newest.
int Build_alarm_info_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int n = Db_getval(alog_info_count);
  if (Db_last_status != AOK || n < 0) n = 0;
  if (n > Info_entries) n = Info_entries;
  int e = Db_getval(alog_info_cursor) - n;
  if (e < 1) e += Info_entries;
  int i = 0;
  for (int k = 0; k < n && i < Scr_lines_max - 4; ++k) {
    char text[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(text, alog_info, e);
    Add_menu_line(lines, i++, table, text, "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, uint16_t(k + 1), 0, 1, 0, 0, 0.0, 0, 0,
                  0, ctx, 0, Auth_alarms);
    e = e >= Info_entries ? 1 : e + 1;
  }
  return i;
}
