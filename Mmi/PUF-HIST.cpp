// Put functions of the history screens: starting and suspending the collection, the data points
// the history display draws (the operator's own selection), its manual view, scrolling its time
// window and the window's end typed by the operator.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int SLOTS = 5;
constexpr unsigned SCN_HIST_STATS = 7744, SCN_HIST_TABLE = 7745, SCN_HIST_GRAPH = 7746;
constexpr unsigned SAVE_AND_FORCE = 6535;

int32_t Value() { return Mmi_value_register.value.integer; }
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
    Message_box(-1, Suspend_history_key, Get_phrase(4159), "");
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
    int slot = SLOTS;
    for (int s = 1; s <= SLOTS; ++s)
      if (Db_getval(hist_disp_dp, s, 1) == 0) {
        slot = s;
        break;
      }
    Gl_putval(dp, hist_disp_dp, slot, 1);
  } else {
    for (int s = 1; s <= SLOTS; ++s)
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
  int samples = Open_code() == SCN_HIST_TABLE ? 12 : Db_getval(hist_disp_graph_num_of_samples);
  int32_t step = code == 12 ? Display_step() : code == 13 ? samples / 2 * Display_step() : code == 14 ? samples * Display_step() : Hist_rate_step(code);
  if (step <= 0) return;
  int32_t start = Db_getval(hist_disp_start_time);
  Gl_putval(direction ? start + step : start - step, hist_disp_start_time);
  Raise_refresh(4);
}
void Scroll_history() { Scroll_history_step(global_v_fld ? global_v_fld->o : 0); }

void End_realtime_then_save_and_force() {
  End_realtime();
  if (Mmi_void_fn fn = Mmi_code_function(SAVE_AND_FORCE)) fn();
}

// The typed time ends the window; its start follows from the open view's length.
void Put_hist_display_end_time() {
  End_realtime();
  const int32_t end = Value();
  int32_t start = 0;
  switch (Open_code()) {
    case SCN_HIST_TABLE: start = end - 11 * Display_step(); break;
    case SCN_HIST_GRAPH: start = end - (Db_getval(hist_disp_graph_num_of_samples) - 1) * Display_step(); break;
    case SCN_HIST_STATS: start = end - 86400; break;
  }
  Gl_putval(start, hist_disp_start_time);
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
};
}  // namespace

const Mmi_code_rows Puf_hist_rows = {rows, sizeof rows / sizeof rows[0]};
