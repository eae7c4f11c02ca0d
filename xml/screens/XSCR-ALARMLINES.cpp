// Lines of the alarm definitions a point screen keeps in the work list (entry over), the alarm output
// channel lines (names and the action, delay, duration and stop columns), the test and suspend
// timers, and the clearing of the service messages.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

namespace {
constexpr int32_t Timer_idle = 1000000;  // the test and suspend timers' "not running"

void entry_value(Line_record* line, int pnum, int32_t min, int32_t max) {
  line->ival = get_or_0(Db_getval(pnum, int(line->over)));
  line->type = 256;
  line->min = min;
  line->max = max;
}
}  // namespace

// ---- Alarm definitions of the work list ----------------------------------------------------------------
void Line_list_enable(Line_record* line) { entry_value(line, list_enable, 0, 255); }

// The stored level code less the base of the point kind (the kind in the first entry's node type):
// the digital input's 9 and 10 and the relay's 6 and 7 read as the list's 0 and 1. An I/O point
// alarm's type is read from its kind code (73 plus the kind's base plus the type), the inverse of
// the type's put: the check codes the alarm configuration gives analog and count alarms (2 above,
// 1 below, 8 cycles) do not follow the bases.
void Line_list_level(Line_record* line) {
  static constexpr int32_t base[4] = {9, 6, 0, 2}, types[4] = {3, 3, 2, 2};
  constexpr int32_t First_point_alarm = 73;
  const int32_t kind = get_or_0(Db_getval(list_nodetype, 1));
  entry_value(line, list_level, 0, 255);
  if (kind < 0 || kind > 3) return;
  const int32_t from_code = get_or_0(Db_getval(list_lkup, int(line->over))) - First_point_alarm - base[kind];
  line->ival = from_code >= 0 && from_code < types[kind] ? from_code : line->ival - base[kind];
}

// The limit as stored (no display conversion); the parts-per-million limits and the lookups that hold
// whole numbers in tenths are edited as integers (the line's token becomes 6).
void Line_list_setpoint(Line_record* line) {
  const int e = line->over;
  const int point = get_or_0(Db_getval(list_bpindex, e));
  const int unit = point ? Db_get_units(nullptr, anlg_current_value, BPINDEX, point) : 0;
  const int32_t k = get_or_0(Db_getval(list_lkup, e));
  float x = Db_getfval(list_setpoint, e);
  if (Db_last_status != AOK) x = 0.0f;
  line->fval = x;
  const bool ppm = unit == 6;
  if (k == 126 || k == 179 || k == 180 || k == 182 || ((k == 73 || k == 74 || k == 254) && ppm)) {
    line->ival = int32_t((x + (x < 0 ? -0.05 : 0.05)) * 10);
    line->type = 256;
    line->min = 0;
    line->max = INT32_MAX;
    line->token = 6;
    return;
  }
  line->type = 512;
  line->min = -32768;
  line->max = 32767;
}

void Line_list_time_count(Line_record* line) { entry_value(line, list_time_count, 0, 65535); }
void Line_list_time_unit(Line_record* line) { entry_value(line, list_time_unit, 0, 2); }
void Line_list_cycles(Line_record* line) { entry_value(line, list_cycles, 0, 99); }
void Line_list_action(Line_record* line) { entry_value(line, list_action, 1, 8); }

// ---- Point alarm counts and the system test alarm -----------------------------------------------------
void Line_alarm_count(Line_record* line) {
  Line_fetch_worklist_point(line);
  line->min = 0;
  line->max = 3;
}
void Line_alarm_count_at_point(Line_record* line) {
  Line_fetch_context_point(line);
  line->min = 0;
  line->max = 3;
}
void Line_test_alarm_action(Line_record* line) {
  Line_fetch_value(line);
  line->min = 1;
  line->max = 8;
}

// The time to the next automatic test alarm (controller simulator only).
void Label_next_test_alarm(Line_record* line) {
  line->format_text[0] = '\0';
  const int32_t t = Db_getval(acfg_test_timer);
  if (unit_type != 74 || Db_last_status != AOK || t == Timer_idle) return;
  std::snprintf(line->format_text, sizeof line->format_text, "%s %02d:%02d:%02d", Get_phrase(FPH_Next_alarm), int(t / 3600),
                int(t % 3600 / 60), int(t % 60));
}

void Label_suspended(Line_record* line) {
  line->format_text[0] = '\0';
  const int32_t t = Db_getval(acfg_suspend_timer);
  if (Db_last_status != AOK || t == Timer_idle) return;
  std::snprintf(line->format_text, sizeof line->format_text, "%s %02d:%02d", Get_phrase(FPH_Suspended), int(t / 60), int(t % 60));
}


// ---- Alarm output channels ---------------------------------------------------------------------------

void Format_alarm_columns(Line_record* line) {
  char text[Xml_text_max];
  Alarm_columns_text(text, int(line->over));
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
  line->type = 0;
}


namespace {
void relay_letter(Line_record* line, int n) {
  Format_phrase(line->format_text, int(sizeof line->format_text), FPH_Relay_PCT_c, Mmi_display_language, int('A' + n - 1));
}
}  // namespace

void Label_context_relay_letter(Line_record* line) { relay_letter(line, line->context ? int(line->context[DK_AACMP]) : 0); }

void Label_action_use(Line_record* line) {
  char text[DB_REQ_TEXT] = "";
  if (Db_gets(text, acfg_action_use, int(line->over)) != AOK) text[0] = '\0';
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}
