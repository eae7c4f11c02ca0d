// Put functions of the history screens: starting and suspending the collection, logging a listed
// point, the automatic configuration and the clearing, the data points the history display draws
// (the operator's own selection and the automatic one), its manual view, scrolling its time
// window, the window's end typed by the operator, and the indexes that list screens keep.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {


int32_t Value() { return Mmi_whole(mmi_valreg::R()); }
unsigned Open_code() { return Screen_code_of(current_screen.screen); }
int32_t Display_step() { return Hist_rate_step(Db_getval(hist_disp_display_rate)); }
void End_realtime() {
  if (Db_getval(hist_disp_sampling_realtime)) Gl_putval(0, hist_disp_sampling_realtime);
}

// ---- Collection ---------------------------------------------------------------------------------
uint8_t Suspend_history_key(int key) {
  if (key != '1' && key != '2') return 0;
  if (key == '1') {
    Show_notice(211, Get_phrase(FPH_History), Get_phrase(FPH_Suspend_History));
    Gl_putval(4, hist_state);
    Raise_refresh(4);
  }
  audit_mode = 0;
  erase_messagebox = 1;
  return 0;
}
// Collecting: asks before suspending. Otherwise the collection starts or resumes at once.
void Put_hist_collection_state() {
  const int state = Db_getval(hist_state);
  audit_mode = 0;
  if (state == 5) {
    Message_box(-1, Suspend_history_key, Get_phrase(MPH_Please_confirm_request_to), "");
    return;
  }
  Show_notice(211, Get_phrase(FPH_History), Get_phrase(state == 3 ? FPH_Start_History : FPH_Resume_History));
  Gl_putval(5, hist_state);
  Raise_refresh(4);
}

// ---- Display selection --------------------------------------------------------------------------
// Value 1 adds the listed point to the operator's selection (the first empty slot, else slot 5);
// other values take it out.
void Config_hist_display_datapoint() {
  const Variable_field* f = global_v_fld;
  int n = f ? (flds_per_page ? Get_page_index() * flds_per_page : 0) + f->o : 0;
  int dp = n >= 1 ? Db_getval(list_ldp, n) : 0;
  if (dp == 0) return;
  if (Value() == 1) {
    int slot = HIST_DISPLAY_LINES;
    for (int s = 1; s <= HIST_DISPLAY_LINES; ++s)
      if (Db_getval(hist_disp_dp, s, 1) == 0) {
        slot = s;
        break;
      }
    Gl_putval(dp, hist_disp_dp, slot, 1);
  } else {
    for (int s = 1; s <= HIST_DISPLAY_LINES; ++s)
      if (Db_getval(hist_disp_dp, s, 1) == dp) Gl_putval(0, hist_disp_dp, s, 1);
  }
}
void Clear_hist_display_datapoints() {
  Gl_putval(0, hist_disp_dp, ALL, 1);
  Raise_refresh(4);
}
void Set_hist_display_manual_view() { Gl_putval(0, hist_disp_auto_view); }

// ---- Time window --------------------------------------------------------------------------------
// Moves the window's start one scroll step forwards (direction non-zero) or backwards.
void Scroll_history_step(int direction) {
  End_realtime();
  int code = Db_getval(hist_disp_scroll_rate);
  int samples = Open_code() == SCN_10_0501 ? 12 : Db_getval(hist_disp_graph_num_of_samples);
  int32_t step = code == 12 ? Display_step() : code == 13 ? samples / 2 * Display_step() : code == 14 ? samples * Display_step() : Hist_rate_step(code);
  if (step <= 0) return;
  int32_t start = Db_getval(hist_disp_start_time);
  Gl_putval(direction ? start + step : start - step, hist_disp_start_time);
  Raise_refresh(4);
}
void Scroll_history() { Scroll_history_step(global_v_fld ? global_v_fld->o : 0); }

void End_realtime_then_save_and_force() {
  End_realtime();
  if (Mmi_void_fn fn = Mmi_code_function(PUF_Save_and_force)) fn();
}

// The typed time ends the window; its start follows from the open view's length.
void Put_hist_display_end_time() {
  End_realtime();
  const int32_t end = Value();
  int32_t start = 0;
  switch (Open_code()) {
    case SCN_10_0501: start = end - 11 * Display_step(); break;
    case SCN_10_0502: start = end - (Db_getval(hist_disp_graph_num_of_samples) - 1) * Display_step(); break;
    case SCN_10_0100: start = end - 86400; break;
  }
  Gl_putval(start, hist_disp_start_time);
  Raise_refresh(4);
}

// ---- Logging a listed point ----------------------------------------------------------------------
// The typed sample interval code logs the list's point at that interval (0 stops logging it).
void Put_hist_datapoint_info() {
  const int n = global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0;
  Clock_rec now{};
  Win_read_clock(&now);
  if (Hist_set_list_entry_rate(n, Value(), int32_t(Clock_to_secs(&now))) < 0) {
    audit_mode = 0;
    return;
  }
  Raise_refresh(4);
  reget_audit_val = 0;
}

// ---- Automatic configuration and clearing --------------------------------------------------------
// Their confirmation state in the screen's cells: pending, done, the chosen kind.
int32_t& Pending() { return mmi_cells[0]; }
int32_t& Done() { return mmi_cells[1]; }
int32_t& Autocfg_kind() { return mmi_cells[2]; }
void Command_result(int posted) { Show_message_phrase(posted ? FPH_Operation_Successful : MPH_Operation_Failed); }

void Check_hist_autocfg() {
  const Phrase_list* l = Get_list_record(LIS_HIST_AUTOCFG_RATE);
  const int first = l ? l->first : 0, count = l ? l->count : 0;
  int32_t v = Value();
  Pending() = v > first && v < first + count;
  if (!Pending()) Mmi_set_whole(Mmi_value_register, first), v = first;
  Done() = 0;
  Autocfg_kind() = v;
  Raise_refresh(4);
}
void Do_hist_autocfg_if_yes() {
  if (Value() == 0 || Done()) return;
  Done() = 1;
  Show_message_phrase(FPH_Auto_Configure_In_Process);
  Clock_rec now{};
  Win_read_clock(&now);
  Command_result(Hist_cmd_autoconfig(int(Autocfg_kind()), int32_t(Clock_to_secs(&now))));
  Raise_refresh(4);
}
void Check_hist_clear() {
  Autocfg_kind() = Value();
  Pending() = Value() != 0;
  Done() = 0;
  Raise_refresh(4);
}
void Do_hist_clear_if_yes() {
  if (Value() == 0 || Done()) return;
  Done() = 1;
  if (Db_getval(hist_state) == 5) Gl_putval(4, hist_state);
  Command_result(Hist_cmd_clear(Autocfg_kind() == 1));
  Raise_refresh(4);
}

// ---- Automatic display selection -----------------------------------------------------------------
// The configured data points (1..600, at most hist_num_of_ldps of them) logged at `rate`, from
// point `from` onwards (step 1) or backwards (step -1); at most `max` into out.
int Points_at_rate(int rate, int from, int step, int* out, int max) {
  const int used = Db_getval(hist_num_of_ldps);
  int found = 0, seen = 0;
  for (int i = from; i >= 1 && i <= 600 && found < max && seen < used; i += step) {
    if (!Db_getval(hist_ldp_create_time, i)) continue;
    ++seen;
    if (Db_getval(hist_ldp_samp_rate, i) == rate) out[found++] = i;
  }
  return found;
}
void Fill_auto_slots(const int* points, int found) {
  for (int s = 1; s <= HIST_DISPLAY_LINES; ++s)
    if (s <= found) Gl_putval(points[s - 1], hist_disp_dp, s, 2);
    else if (found) Gl_putval(0, hist_disp_dp, s, 2);
}
void Set_hist_display_auto_view() {
  Gl_putval(1, hist_disp_auto_view);
  int points[HIST_DISPLAY_LINES];
  const int found = Points_at_rate(Db_getval(list_nodetype, 1), 1, 1, points, HIST_DISPLAY_LINES);
  bool manual_empty = true;
  for (int s = 1; s <= HIST_DISPLAY_LINES; ++s)
    if (Db_getval(hist_disp_dp, s, 1)) manual_empty = false;
  Fill_auto_slots(points, found);
  if (manual_empty)
    for (int s = 1; s <= found; ++s) Gl_putval(points[s - 1], hist_disp_dp, s, 1);
}
void Set_hist_display_auto_next() {
  int last = 0;
  for (int s = 1; s <= HIST_DISPLAY_LINES; ++s)
    if (Db_getval(hist_disp_dp, s, 2)) last = Db_getval(hist_disp_dp, s, 2);
  const int rate = last ? Db_getval(hist_ldp_samp_rate, last) : 1;
  int points[HIST_DISPLAY_LINES];
  Fill_auto_slots(points, Points_at_rate(rate, last + 1, 1, points, HIST_DISPLAY_LINES));
  Raise_refresh(4);
}
void Set_hist_display_auto_prev() {
  const int first = Db_getval(hist_disp_dp, 1, 2);
  const int rate = first ? Db_getval(hist_ldp_samp_rate, first) : 1;
  int points[HIST_DISPLAY_LINES];
  const int found = Points_at_rate(rate, first ? first - 1 : 600, -1, points, HIST_DISPLAY_LINES);
  for (int k = 0; k < found; ++k) Gl_putval(points[k], hist_disp_dp, HIST_DISPLAY_LINES - k, 2);
  Raise_refresh(4);
}

// ---- Indexes of list screens ---------------------------------------------------------------------
void Save_index() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  if (f->b == octl_generic_value) cur_dim[DK_GPARM] = Db_getval(octl_generic_param_list, f->o);
  Gl_putval(Value(), f->b, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Save_user_index() {
  if (global_v_fld) Gl_putval(Value(), mis_ucs_bp_index, int(global_v_fld->o));
  Raise_refresh(4);
}
// The zone of a lighting panel's or channel panel's circuit.
void Save_lite_index() {
  if (!global_v_fld) return;
  const bool panel = Db_getval(list_nodetype, 1) == 7;
  const int circuit = (page_num - 1) * flds_per_page + global_v_fld->o;
  Gl_putval(Value(), panel ? lite_powerlink_zone : lite_cutler_zone, panel ? cur_dim[DK_LP] : cur_dim[DK_CH], circuit);
  Raise_refresh(4);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6634, Put_hist_collection_state),
    MMI_ROW(6643, Config_hist_display_datapoint),
    MMI_ROW(6644, Clear_hist_display_datapoints),
    MMI_ROW(6645, Set_hist_display_manual_view),
    MMI_ROW(6649, Scroll_history),
    MMI_ROW(6658, End_realtime_then_save_and_force),
    MMI_ROW(6659, Put_hist_display_end_time),
    MMI_ROW(6635, Put_hist_datapoint_info),
    MMI_ROW(6636, Check_hist_autocfg),
    MMI_ROW(6637, Do_hist_autocfg_if_yes),
    MMI_ROW(6638, Check_hist_clear),
    MMI_ROW(6639, Do_hist_clear_if_yes),
    MMI_ROW(6646, Set_hist_display_auto_view),
    MMI_ROW(6647, Set_hist_display_auto_next),
    MMI_ROW(6648, Set_hist_display_auto_prev),
    MMI_ROW(6650, Save_index),
    MMI_ROW(6651, Save_user_index),
    MMI_ROW(6657, Save_lite_index),
};
}  // namespace

const Mmi_code_rows Puf_hist_rows = {rows, sizeof rows / sizeof rows[0]};
