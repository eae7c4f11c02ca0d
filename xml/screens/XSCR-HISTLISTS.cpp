// The history lists of the configuration screens: per entry of the history point list (filled in the
// list parameters before the build) whether and how fast it is logged, and which logged points the
// history graph shows; the breakers of a lighting panel with the zone relay each switches.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"

namespace {
constexpr uint32_t Auth_history = 262144;
constexpr int Graph_slots = 5;

int32_t read(int pnum, int i) {
  const int32_t value = Db_getval(pnum, i);
  return Db_last_status == AOK ? value : 0;
}
int32_t read(int pnum) {
  const int32_t value = Db_getval(pnum);
  return Db_last_status == AOK ? value : 0;
}
int list_entries() {
  const int32_t n = read(list_count);
  return n < 0 ? 0 : n > HIST_DATA_POINTS ? HIST_DATA_POINTS : int(n);
}
// The sample rate of entry j: its data point's, Off when it has none or the point no longer exists.
int32_t entry_rate(int j) {
  const int32_t d = read(list_ldp, j);
  if (d < 1 || d > HIST_DATA_POINTS || read(hist_ldp_create_time, d) == 0) return 0;
  return read(hist_ldp_samp_rate, d);
}
// The data-point name of entry j for a node kind.
void entry_name(char* out, int kind, int j) {
  const uint8_t key[3] = {uint8_t(read(list_arg1, j)), uint8_t(read(list_arg2, j)), uint8_t(read(list_arg3, j))};
  Format_datapoint_name(out, kind, int(read(list_pnum, j)), key);
}
int rate_last() {
  const Phrase_list* rates = Get_list_record(LIS_HIST_SAMPLE_RATE);
  return rates ? rates->first + rates->count - 1 : 7;
}
// One rate line of entry j.
void add_rate_line(Line_record* lines, int i, const Menu_table* table, int32_t* ctx, const char* name, int j) {
  const int32_t rate = entry_rate(j);
  Add_menu_line(lines, i, table, name, Get_list_phrase(LIS_HIST_SAMPLE_RATE, rate), "", EF_Line_put_history_rate, IT_NONE,
                LIS_HIST_SAMPLE_RATE, 0, 4, uint16_t(read(list_pnum, j)), 0, uint16_t(j), 1, 0, rate, 0.0, 0, rate_last(), 0,
                ctx, 0, Auth_history);
}
}  // namespace

// Board points with their sample rates: the point's name (arg: digi_name or anlg_name).
int Build_history_points_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t arg, int, int) {
  Hook_history_work_list(ctx);
  const int n = list_entries();
  int i = 0;
  for (int j = 1; j <= n && i < Scr_lines_max; ++j) {
    // The name of the board point of entry j of the point list.
    Line_record point{};
    point.pnum = uint16_t(arg);
    point.over = uint16_t(j);
    point.context = ctx;
    Line_fetch_point_list_entry(&point);
    add_rate_line(lines, i++, table, ctx, point.format_text, j);
  }
  return i;
}

// Values of controllers and other objects with their sample rates.
int Build_history_device_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  Hook_history_work_list(ctx);
  const int n = list_entries();
  const int kind = int(read(list_nodetype, 1));
  int i = 0;
  for (int j = 1; j <= n && i < Scr_lines_max; ++j) {
    char name[32] = "";
    entry_name(name, kind, j);
    add_rate_line(lines, i++, table, ctx, name, j);
  }
  return i;
}

// Logged points with "Yes" where the history graph's view in use shows them.
int Build_history_select_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  Hook_history_point_list(ctx);
  const int n = list_entries();
  const int list_kind = int(read(list_nodetype, 1));
  const int view = int(read(hist_disp_auto_view)) + 1;
  int i = 0;
  for (int j = 1; j <= n && i < Scr_lines_max; ++j) {
    const int32_t lookup = read(list_lkup, j);
    char name[32] = "", units[32] = "", label[80];
    entry_name(name, lookup != 0 ? int(lookup) : list_kind, j);
    const int32_t d = read(list_ldp, j);
    if (d >= 1 && d <= HIST_DATA_POINTS) Hist_dp_units_label(units, int(d));
    std::snprintf(label, sizeof label, "%-25.25s %-4.4s %s", name, units, Get_list_phrase(LIS_HIST_SAMPLE_RATE, entry_rate(j)));
    int selected = 0;
    for (int s = 1; s <= Graph_slots && d != 0; ++s)
      if (Db_getval(hist_disp_dp, s, view) == d && Db_last_status == AOK) selected = 1;
    Add_menu_line(lines, i++, table, label, Get_list_phrase(LIS_NO_YES, selected), "", EF_Line_toggle_display_point,
                  IT_NONE, LIS_NO_YES, 0, 4, uint16_t(read(list_pnum, j)), 0, uint16_t(j), 1, 0, selected, 0.0, 0, 1,
                  0, ctx, 0, 0);
  }
  return i;
}

// Logs entry `over` at the chosen rate, or stops logging it (rate 0): a data point of another rate is
// deleted first; the same rate posts nothing.
void Line_put_history_rate(Line_record* line) {
  if (line->over > list_entries()) return;
  Clock_rec now{};
  Win_read_clock(&now);
  Hist_set_list_entry_rate(line->over, int(line->ival), int32_t(Clock_to_secs(&now)));
}

// The 42 breakers of the lighting panel (LP) or channel panel of the context, each with the zone
// relay it switches.
int Build_breaker_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  constexpr int Breakers = 42;
  const uint16_t pnum = ctx && ctx[DK_LP] != 0 ? uint16_t(lite_powerlink_zone) : uint16_t(lite_cutler_zone);
  int i = 0;
  for (int b = 1; b <= Breakers && i < Scr_lines_max; ++b) {
    char name[64];
    Format_phrase(name, int(sizeof name), FPH_Breaker, Mmi_display_language, b);
    Line_record probe{};
    probe.pnum = pnum;
    probe.over = uint16_t(b);
    probe.context = ctx;
    Format_lite_zone_points(&probe);
    Add_menu_line(lines, i, table, name, probe.value, "", EF_Line_put_zone_relay, IT_Choices_zone_points, 0, 0, 5,
                  pnum, 0, uint16_t(b), 1, 0, 0, 0.0, 0, 11, 0, ctx, 0, Auth_lighting);
    lines[i++].type = 256;
  }
  return i;
}
