// Show-if tests of the configuration screens: the general tests (service back door, constants,
// holidays, daylight saving, weather, generic schedules), the alarm routing tests, and the misc
// point and device slot helpers the tests share.
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// The parameter's element of the line's object (each dimension at the context's index); 0 when it
// cannot be read.
int32_t showif_at_context(const Line_record* line, int pnum) {
  // A missing context and a failed read both come back as 0, so callers can't tell them from a
  // stored 0. Tests for 0 or for "not 1" therefore pass on a failed read, while tests for a
  // non-zero value fail.
  if (!line->context) return 0;
  int32_t v = Db_getval(pnum, DIMLIST, line->context);
  return Db_last_status == AOK ? v : 0;
}
int32_t at_index(int pnum, int i) {
  int32_t v = Db_getval(pnum, i);
  return Db_last_status == AOK ? v : 0;
}
int32_t context_index(const Line_record* line, int kind) { return line->context ? line->context[kind] : 0; }
}  // namespace

uint8_t Back_door_open(Line_record*) { return Mmi_back_door_is_open(); }
uint8_t Back_door_closed(Line_record*) { return !Mmi_back_door_is_open(); }
uint8_t Never_shown(Line_record*) { return 0; }
uint8_t Always_shown(Line_record*) { return 1; }
// The holiday is picked by the row number in the line's over, so this test works without a
// context.
uint8_t Holiday_configured_at_row(Line_record* line) { return at_index(syst_hol_config, line->over) != 0; }
uint8_t Dst_enabled(Line_record* line) { return showif_at_context(line, syst_dst_enable) != 0; }
uint8_t Weather_time_positive(Line_record* line) { return showif_at_context(line, wthr_time) > 0; }

// Generic schedules: the context's schedule point.
uint8_t Gsp_usage_4_or_5(Line_record* line) {
  // An unreadable usage becomes 0 and so counts as "other" in Gsp_usage_other.
  int32_t u = showif_at_context(line, gsp_usage);
  return u == 4 || u == 5;
}
uint8_t Gsp_usage_other(Line_record* line) { return !Gsp_usage_4_or_5(line); }
uint8_t Gsp_not_digital(Line_record* line) { return showif_at_context(line, gsp_sched_ctrl) != 1; }
// With a schedule count of 3, rows 1 to 3 show and row 4 is hidden; an unreadable count hides
// every row from 1 up.
uint8_t Gsp_scheds_cover_row(Line_record* line) { return showif_at_context(line, gsp_sched_num) >= line->over; }
// At most one of this line and the defrost count line shows, because their usage tests are
// complements; with control 1 both are hidden.
uint8_t Gsp_sched_count_line_on(Line_record* line) { return Gsp_usage_other(line) && Gsp_not_digital(line); }
uint8_t Gsp_defrost_count_line_on(Line_record* line) { return Gsp_usage_4_or_5(line) && Gsp_not_digital(line); }
uint8_t Gsp_defrost_times_cover_row(Line_record* line) {
  return Gsp_scheds_cover_row(line) && Gsp_usage_4_or_5(line) && Gsp_not_digital(line);
}
uint8_t Gsp_digital_delays_on(Line_record* line) {
  return showif_at_context(line, gsp_sched_ctrl) == 1 && showif_at_context(line, gsp_usage) == 3;
}
uint8_t Gsp_sched_times_cover_row(Line_record* line) {
  return Gsp_scheds_cover_row(line) && Gsp_usage_other(line) && Gsp_not_digital(line);
}
uint8_t Gsp_stagger_interval_on(Line_record* line) {
  return Gsp_usage_4_or_5(line) && showif_at_context(line, gsp_def_auto_stagger) != 0;
}
uint8_t Gsp_control_set(Line_record* line) { return showif_at_context(line, gsp_sched_ctrl) != 0; }
uint8_t Gsp_calculate_line_on(Line_record* line) {
  // Within usages 4 and 5 this takes the opposite stagger case to Gsp_stagger_interval_on, so the
  // two never show together.
  return Gsp_scheds_cover_row(line) && Gsp_usage_4_or_5(line) && showif_at_context(line, gsp_def_auto_stagger) == 0;
}

// Alarm routing: the output channel the context names (AACMP).
uint8_t Alm_action_use_line_on(Line_record* line) {
  int32_t c = context_index(line, DK_AACMP);
  // Channel 19 passes both this test and Alm_send_cleared_line_on; 13 to 18 and 20 pass only the
  // latter. Without a context the channel is 0, which passes here.
  return c < 13 || c == 19;
}
uint8_t Alm_send_cleared_line_on(Line_record* line) {
  int32_t c = context_index(line, DK_AACMP);
  return c >= 13 && c <= 20;
}
uint8_t Alm_action_duration_on(Line_record* line) {
  int32_t stop = showif_at_context(line, acfg_action_stop);
  return stop == 0 || stop == 3;
}

uint8_t Misc_point_number(Line_record* line) {
  struct Kind {
    int dim, pnum, size;
  };
  // The context's type indexes this table directly, so the row order must match types 0 to 3; size
  // is the highest valid index of each kind.
  static constexpr Kind kinds[4] = {{DK_MISOI, mis_oi, 64}, {DK_MISRO, mis_ro, 64}, {DK_MISSI, mis_si, 64},
                                    {DK_MISVO, mis_vo, 48}};
  int32_t type = context_index(line, DK_NTYPE);
  if (type < 0 || type > 3) return 0;
  const Kind& k = kinds[type];
  int32_t index = context_index(line, k.dim);
  // Indexes start at 1, so a 0 in the context yields no point.
  if (index < 1 || index > k.size) return 0;
  return uint8_t(at_index(k.pnum, index));
}

int Node_device_slot(int node) {
  if (node < 1 || node > 162) return -1;
  int32_t v = Db_getval(octl_generic_file_idx, BPINDEX, node);
  if (Db_last_status != AOK || v == 0) return -1;
  // The database stores the slot plus one, with 0 for none: a stored 5 gives slot 4.
  // Line_assign_schedule_nodes skips negative results and adds the one back.
  return int(v - 1);
}
