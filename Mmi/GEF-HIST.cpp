// Get functions of the history screens: the collection state, the lines of the data-point lists,
// the display screens (the chosen data points, the time of each sample row, the end of the shown
// window, the sample cells) and the statistics screen.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"

namespace {

using mmi_valreg::R;
using mmi_valreg::Set_int;
// Stored history values below MARKER_BELOW are markers, not measurements. NO_MATCH lies two below
// that limit on purpose, so a statistic without a display slot takes the same path through Marker
// as any stored marker.
constexpr int32_t NO_MATCH = -2000000002, MARKER_BELOW = -2000000000;

using mmi_field::Field_o;
// A null pointer gives an empty text, and the copy is limited to MMI_TEXT_SIZE - 1 characters, so
// callers may pass longer buffers.
void Set_text(const char* t) { Copy_text(R().text, t ? t : "", MMI_TEXT_SIZE - 1); }
// The range test must stay first: it keeps 0 and numbers beyond the table from being used as an
// index. A create time of 0 means the entry is not in use.
bool Valid_dp(int n) { return n >= 1 && n <= HIST_DATA_POINTS && Db_getval(hist_ldp_create_time, n) != 0; }
int32_t Row_step(int code) { return Hist_rate_step(code); }
int32_t Display_step() { return Row_step(Db_getval(hist_disp_display_rate)); }
// The data point of display slot 1..5 in the view in force (0 for a slot outside 1..5).
int Slot_dp(int slot) {
  if (slot < 1 || slot > HIST_DISPLAY_LINES) return 0;
  // The second index is the view plus one, so view 0 reads column 1 and view 1 reads column 2.
  return Db_getval(hist_disp_dp, slot, Db_getval(hist_disp_auto_view) + 1);
}
void Node_type_text(int n) {
  int type = Db_getval(hist_ldp_node_type, n);
  Set_text(type > 16 ? "--" : Get_list_phrase(LIS_NODE_KIND_ABRV, type));
}

// ---- Collection state and list lines ------------------------------------------------------------
void Get_hist_collection_state() {
  int state = Db_getval(hist_state);
  Set_text(Get_phrase(state == 4 ? FPH_Resume_History : state == 5 ? FPH_Suspend_History : FPH_Start_History));
}
// The list line of the field: k = page index x items per page + o (0 when o is 0 or the line is
// beyond the list).
int List_line() {
  int o = Field_o();
  // With 10 fields per page, page index 1 and o = 3, k is 13. A flds_per_page of 0 means the list
  // is not paged, and o is the line itself.
  int k = flds_per_page ? Get_page_index() * flds_per_page + o : o;
  if (o == 0 || k > Db_getval(list_count)) return 0;
  return k;
}
void Get_hist_sample_rate() {
  int k = List_line();
  int n = k ? Db_getval(list_ldp, k) : 0;
  Set_int(Valid_dp(n) ? Db_getval(hist_ldp_samp_rate, n) : 0);
}
void Get_hist_datapoint_num() {
  int k = List_line();
  Set_int(k ? Db_getval(list_ldp, k) : 0);
}
void Get_hist_datapoint_type() {
  int k = flds_per_page ? Get_page_index() * flds_per_page + Field_o() : Field_o();
  int n = Db_getval(list_ldp, k);
  Mmi_set_kind(R(), MMI_TEXT);
  if (Valid_dp(n)) Node_type_text(n);
}
void Get_hist_datapoint_units_label() {
  int k = List_line();
  Mmi_set_kind(R(), MMI_TEXT);
  if (k) Hist_dp_units_label(R().text, Db_getval(list_ldp, k));
}
void Get_hist_select_status() {
  int n = Db_getval(list_ldp, Get_page_index() * flds_per_page + Field_o());
  int selected = 0;
  // The test looks at column 1 whatever hist_disp_auto_view holds, unlike Slot_dp, which follows
  // the view. The check on n keeps an empty list line from matching an empty slot, as both hold 0.
  for (int s = 1; s <= HIST_DISPLAY_LINES; ++s)
    if (n && Db_getval(hist_disp_dp, s, 1) == n) selected = 1;
  Set_int(selected);
}
void Get_hist_num_of_node_datapoints() {
  int count = 0;
  // The field's o is a node type here, not a line or a slot.
  for (int n = 1; n <= HIST_DATA_POINTS; ++n)
    if (Valid_dp(n) && Db_getval(hist_ldp_node_type, n) == Field_o()) ++count;
  Set_int(count);
}
void Get_hist_num_of_total_datapoints() {
  int count = 0;
  for (int n = 1; n <= HIST_DATA_POINTS; ++n) count += Valid_dp(n);
  Set_int(count);
}

// ---- Display screens ----------------------------------------------------------------------------
void Get_hist_display_datapoint_name() {
  int n = Slot_dp(Field_o());
  Mmi_set_kind(R(), MMI_TEXT);
  // Slot_dp returns 0 for a slot out of range and Valid_dp rejects 0, so this one test covers a
  // bad slot, an empty slot and an unused data point.
  if (!Valid_dp(n)) {
    Set_text(Get_phrase(FPH_Not_configured));
    return;
  }
  uint8_t key[3];
  // The stored arguments count from 1 and the key from 0; each argument is cut to its low byte.
  for (int k = 0; k < 3; ++k) key[k] = uint8_t(Db_getval(hist_ldp_param_args, n, k + 1));
  char name[HIST_CELL_SIZE];
  Format_datapoint_name(name, Db_getval(hist_ldp_node_type, n), Db_getval(hist_ldp_param_num, n), key);
  Set_text(name);
}
void Get_hist_display_datapoint_type() {
  int n = Slot_dp(Field_o());
  Mmi_set_kind(R(), MMI_TEXT);
  if (Valid_dp(n)) Node_type_text(n);
}
void Get_hist_display_dp_sample_rate() {
  int n = Slot_dp(Field_o());
  Set_int(Valid_dp(n) ? Db_getval(hist_ldp_samp_rate, n) : 0);
}
void Get_hist_display_dp_units_label() {
  Mmi_set_kind(R(), MMI_TEXT);
  char label[HIST_CELL_SIZE] = "";
  int n = Slot_dp(Field_o());
  if (n >= 1 && n <= HIST_DATA_POINTS) Hist_dp_units_label(label, n);
  Set_text(label);
}
// The time of sample row o (255: the last row of the graph): seconds for short steps, the date
// for long ones.
void Get_hist_display_sample_time() {
  int r = Field_o() == 255 ? Db_getval(hist_disp_graph_num_of_samples) : Field_o();
  int32_t step = Display_step();
  // Row 1 is the start time itself, hence r - 1: with a step of 600 seconds, row 4 is start +
  // 1800.
  uint32_t t = uint32_t(Db_getval(hist_disp_start_time) + (r - 1) * step);
  Mmi_set_kind(R(), MMI_TEXT);
  Clock_rec rec{};
  // A time that cannot be converted leaves the field blank.
  if (Secs_to_clock(&rec, t) != 0) {
    R().text[0] = '\0';
    return;
  }
  // Steps of 5 and 30 seconds take layout 10, steps from 60 to 3600 take layout 8, and steps from
  // 10800 (three hours) up take layout 210.
  int layout = step < 60 ? 10 : step < 10800 ? 8 : 210;
  char out[FORMAT_DATE_TIME_MAX];
  Format_date_time(out, &rec, layout, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time) == 1);
  Set_text(out);
}
void Get_hist_display_end_time() {
  int32_t start = Db_getval(hist_disp_start_time), step = Display_step(), end = 0;
  unsigned code = Screen_code_of(current_screen.screen);
  // The end is the time of the last row, not one step past it. Eleven steps after the start is
  // what Get_hist_display_sample_time gives for row 12; with a 60 second step that is start + 660.
  // The graph screen does the same with its own sample count, the third screen spans one day, and
  // other screens keep 0.
  if (code == SCN_10_0501) end = start + 11 * step;
  else if (code == SCN_10_0502) end = start + (Db_getval(hist_disp_graph_num_of_samples) - 1) * step;
  else if (code == SCN_10_0100) end = start + 86400;
  Mmi_set_integer(R(), end);
  R().min = MMI_NO_MIN;
}
void Get_history_data() {
  char cell[HIST_CELL_SIZE];
  Format_hist_value_cell(cell, Field_o(), global_v_fld ? global_v_fld->b : 0, 1);
  Set_text(cell);
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Statistics ---------------------------------------------------------------------------------
// The display slot of the m-th analog (digital false) or on/off (true) data point, 0 none.
int Nth_slot(int m, bool on_off) {
  // Only valid points of the wanted class are counted. With analog points in slots 1 and 3 and an
  // on/off point in slot 2, m = 2 gives slot 3 for analog and 0 for on/off.
  for (int s = 1, seen = 0; s <= HIST_DISPLAY_LINES; ++s) {
    int n = Slot_dp(s);
    if (!Valid_dp(n)) continue;
    bool digital = Bdpt_kind_class(Db_getval(hist_ldp_node_type, n)) == 1;
    if (digital == on_off && ++seen == m) return s;
  }
  return 0;
}
int32_t Stat_value(int slot, int row) { return slot ? Db_getval(hist_disp_sample_buf, slot, row) : NO_MATCH; }
// True means the marker's text is already in the register and the caller must not format v as a
// number. The limit itself still counts as a number.
bool Marker(int32_t v) {
  if (v >= MARKER_BELOW) return false;
  char cell[HIST_CELL_SIZE];
  Set_text(Format_hist_marker_cell(cell, v));
  return true;
}
// Whole numbers of five characters at most ("99999" and "-9999" beyond).
void Integer_form(int32_t i) {
  char t[24];
  std::snprintf(t, sizeof t, "%5d", int(i));
  // The %5d form pads to five characters, so a longer text means the number does not fit: 123456
  // becomes 99999 and -12345 becomes -9999.
  Set_text(std::strlen(t) > 5 ? (i < -9999 ? "-9999" : "99999") : t);
}
void Hist_stats_analog_text(int row) {
  Mmi_set_kind(R(), MMI_TEXT);
  int slot = Nth_slot(Field_o(), false);
  int32_t v = Stat_value(slot, row);
  // This return must come before the reads below. It also ends the case of slot 0, so n is a valid
  // data point from here on.
  if (Marker(v)) return;
  int n = Slot_dp(slot);
  int pnum = Db_getval(hist_ldp_param_num, n), type = Db_getval(hist_ldp_param_type, n);
  double x = v;
  char t[32];
  int data_type = Db_getval(hist_ldp_data_type, n);
  // These two data types are stored in tenths: 725 stands for 72.5.
  if (data_type == 2 || data_type == 15) {
    x /= 10;
    // This parameter is divided by 1000 in all, so 950 shows as 0.950. A text longer than five
    // characters falls through to the general forms with x already scaled.
    if (pnum == emon_wnp_pfavg) {
      x /= 100;
      std::snprintf(t, sizeof t, "%5.3f", x);
      if (std::strlen(t) <= 5) {
        Set_text(t);
        return;
      }
    }
  }
  // Conversion has to follow the scaling, since it works on the real value, and come before the
  // rounding, so that i is in the displayed unit.
  if (type == 17 || type == 18 || type == 19) x = Unit_cnvrt_out_f(float(x), type);
  // The cast cuts toward zero, so half is added away from zero first: 2.5 gives 3 and -2.5 gives
  // -3.
  int32_t i = int32_t(x < 0 ? x - 0.5 : x + 0.5);
  // These points skip the form with one decimal and are shown as whole numbers.
  bool whole = pnum == glob_leak_zone_ppm ||
               (pnum == anlg_current_value && Db_getval(boot_anlg_pnum, BPINDEX, Db_getval(hist_ldp_param_args, n, 1)) == glob_leak_detect) ||
               (pnum == mis_si && type == 20);
  if (!whole) {
    // One decimal is kept while it fits in five characters. A stored 12345 in tenths is 1234.5,
    // which needs six, so Integer_form shows 1235 instead.
    std::snprintf(t, sizeof t, "%5.1f", x);
    if (std::strlen(t) <= 5) {
      Set_text(t);
      return;
    }
  }
  Integer_form(i);
}
void Get_hist_stats_min() { Hist_stats_analog_text(1); }
void Get_hist_stats_max() { Hist_stats_analog_text(2); }
void Get_hist_stats_avg() { Hist_stats_analog_text(3); }
void Dp_number(bool on_off) {
  int slot = Nth_slot(Field_o(), on_off);
  // If the second analog point sits in slot 3, field 2 shows DP 3; without a second analog point
  // it shows its own number, DP 2.
  std::snprintf(R().text, MMI_TEXT_SIZE, "DP %d", slot ? slot : Field_o());
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_hist_stats_analog_dpnum() { Dp_number(false); }
void Get_hist_stats_digital_dpnum() { Dp_number(true); }
int32_t On_off_stat(int row) {
  Mmi_set_kind(R(), MMI_TEXT);
  return Stat_value(Nth_slot(Field_o(), true), row);
}
void Get_hist_stats_on_time() {
  int32_t v = On_off_stat(1);
  // The value is split by 60 into two parts: 125 shows as 02:05.
  if (!Marker(v)) std::snprintf(R().text, MMI_TEXT_SIZE, "%02d:%02d", int(v / 60), int(v % 60));
}
void Get_hist_stats_on_percentage() {
  int32_t v = On_off_stat(2);
  if (Marker(v)) return;
  // The percentage is stored in tenths. 456 shows as 45.6%, while from 1000 on the decimal is
  // dropped, so 100% still takes five characters.
  if (v < 1000) std::snprintf(R().text, MMI_TEXT_SIZE, "%4.1f%%", v / 10.0);
  else std::snprintf(R().text, MMI_TEXT_SIZE, "%4u%%", unsigned(v / 10));
}
void Get_hist_stats_on_cycles() {
  int32_t v = On_off_stat(3);
  if (!Marker(v)) std::snprintf(R().text, MMI_TEXT_SIZE, "%5u", unsigned(v));
}
void Get_hist_stats_sample_rate() {
  // Here o is the display slot itself, not a count among analog or on/off points.
  int n = Slot_dp(Field_o());
  Set_int(Valid_dp(n) ? Db_getval(hist_ldp_samp_rate, n) : 0);
}

// The HVAC unit a networked controller of the list line serves (its unit-number parameter).
void Hist_unit_name(int unit_pnum) {
  const int k = List_line();
  Mmi_set_kind(R(), MMI_TEXT);
  // Clearing the text first makes a line beyond the list show blank.
  R().text[0] = '\0';
  if (!k) return;
  const int unit = Db_getval(unit_pnum, BPINDEX, Db_getval(list_arg1, k));
  char name[DB_REQ_TEXT] = "";
  if (unit >= 1) Db_gets(name, hvac_unit_name, unit);
  Set_text(name);
}
void Get_hist_rtc_unit_name() { Hist_unit_name(octl_rtc_ah_num); }
void Get_hist_carrier_unit_name() { Hist_unit_name(hvcr_ah_num); }
void Get_hist_ctech_unit_name() { Hist_unit_name(hvac_ct_ah_num); }
// The node address of the list line's networked point.
void Get_hist_node_addr() {
  const int k = List_line();
  // Zero is set first, so it stays as the result for a line beyond the list.
  Set_int(0);
  if (!k) return;
  Bdpt bp{};
  // The kind comes from entry 1 and holds for the whole list; only the argument is the line's own.
  Bdpt_decode(&bp, Db_getval(list_nodetype, 1), Db_getval(list_arg1, k));
  Set_int(bp.addr);
}
// The name of the list line's point, by the kind of the line or of the list.
void Get_hist_datapoint_name() {
  const int k = List_line();
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (!k) return;
  const unsigned screen = Screen_code_of(current_screen.screen);
  // One screen takes the kind from list_lkup per line and four take it from list_nodetype per
  // line; on the others entry 1 serves all lines. The range test relies on the four screen codes
  // being consecutive.
  const int kind = screen == SCN_09_0470 ? Db_getval(list_lkup, k)
                   : screen >= SCN_09_0900 && screen <= SCN_09_0903 ? Db_getval(list_nodetype, k)
                                                      : Db_getval(list_nodetype, 1);
  const uint8_t key[3] = {uint8_t(Db_getval(list_arg1, k)), uint8_t(Db_getval(list_arg2, k)), uint8_t(Db_getval(list_arg3, k))};
  char name[MMI_TEXT_SIZE * 2] = "";
  Format_datapoint_name(name, kind, Db_getval(list_pnum, k), key);
  Set_text(name);
}

// The codes are not in ascending order, so a lookup must not assume sorted rows.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6113, Get_hist_carrier_unit_name),     MMI_ROW(6114, Get_hist_rtc_unit_name),
    MMI_ROW(6115, Get_hist_ctech_unit_name),       MMI_ROW(6116, Get_hist_node_addr),
    MMI_ROW(6119, Get_hist_datapoint_name),
    MMI_ROW(6112, Get_hist_collection_state),      MMI_ROW(6117, Get_hist_sample_rate),
    MMI_ROW(6118, Get_hist_datapoint_num),         MMI_ROW(6120, Get_hist_datapoint_type),
    MMI_ROW(6121, Get_hist_datapoint_units_label), MMI_ROW(6122, Get_hist_select_status),
    MMI_ROW(6129, Get_hist_num_of_node_datapoints), MMI_ROW(6130, Get_hist_num_of_total_datapoints),
    MMI_ROW(6123, Get_hist_display_datapoint_name), MMI_ROW(6124, Get_hist_display_datapoint_type),
    MMI_ROW(6125, Get_hist_display_dp_sample_rate), MMI_ROW(6126, Get_hist_display_dp_units_label),
    MMI_ROW(6127, Get_hist_display_sample_time),   MMI_ROW(6128, Get_hist_display_end_time),
    MMI_ROW(6106, Get_history_data),               MMI_ROW(6131, Get_hist_stats_min),
    MMI_ROW(6132, Get_hist_stats_max),             MMI_ROW(6133, Get_hist_stats_avg),
    MMI_ROW(6134, Get_hist_stats_analog_dpnum),    MMI_ROW(6135, Get_hist_stats_digital_dpnum),
    MMI_ROW(6136, Get_hist_stats_on_time),         MMI_ROW(6137, Get_hist_stats_on_cycles),
    MMI_ROW(6138, Get_hist_stats_on_percentage),   MMI_ROW(6139, Get_hist_stats_sample_rate),
};
}  // namespace

const Mmi_code_rows Gef_hist_rows = {rows, sizeof rows / sizeof rows[0]};

int32_t Hist_rate_step(int code) {
  // Codes 1 to 11 rise from 5 seconds to a day, but code 12 is 900 seconds, so codes must not be
  // compared to tell which rate is slower. The bound of 12 below has to change with the table.
  static const int32_t steps[] = {-1, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, 86400, 900};
  return code >= 0 && code <= 12 ? steps[code] : -1;
}
