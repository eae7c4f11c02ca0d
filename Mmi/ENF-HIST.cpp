// Init functions of the history screens: the list of the data points of one point kind that the
// display screens offer, and the retrieval of the samples that the table and graph show.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int LDP_SLOTS = 600;
constexpr unsigned SCN_HIST_TABLE = 7745, SCN_HIST_GRAPH = 7746;

// The point kind a display list shows, by the screen's number (0xFF the parameter list; 470 the
// lighting panels and channels); -1 for a screen of no kind.
int Display_list_kind(int number) {
  static const int map[][2] = {{436, 15}, {439, 16}, {453, 12}, {460, 1}, {461, 2}, {462, 0}, {463, 3}, {464, 4},
                               {465, 0xFF}, {466, 5}, {467, 6}, {468, 9}, {469, 8}, {471, 11}, {472, 10}, {473, 13}, {470, 7}};
  for (const auto& m : map)
    if (m[0] == number) return m[1];
  return -1;
}

void Init_hist_display_list() {
  Gl_putval(0, hist_disp_auto_view);
  flds_per_page = 6;
  Db_putval(0, list_count);
  int number = Mmi_screen_hdr.number;
  int kind = Display_list_kind(number);
  if (kind < 0) {
    Db_putval(0xFF, list_nodetype, 1);
    return;
  }
  Db_putval(kind, list_nodetype, 1);
  int used = Db_getval(hist_num_of_ldps), seen = 0, rows = 0;
  for (int j = 0; j < LDP_SLOTS && seen < used; ++j) {
    if (Db_getval(hist_ldp_create_time, j + 1) == 0) continue;
    ++seen;
    int type = Db_getval(hist_ldp_node_type, j + 1);
    bool match = number == 470 ? (type == 7 || type == 14) : type == kind;
    if (!match) continue;
    ++rows;
    Db_putval(Db_getval(hist_ldp_param_num, j + 1), list_pnum, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j + 1, 1), list_arg1, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j + 1, 2), list_arg2, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j + 1, 3), list_arg3, rows);
    Db_putval(j + 1, list_ldp, rows);
    Db_putval(0, list_odp, rows);
    if (number == 470) Db_putval(type, list_lkup, rows);
  }
  Db_putval(rows, list_count);
}

void Leave_history_display(int) { hist_disp_screen = 0; }
// The table and graph screens: their samples are (re)loaded, the view follows the newest samples
// while real-time sampling is on, and leaving the screen ends the retrieval.
void Retrieve_history_samples() {
  if (refresh_mode < 5) Set_message_timeout(0);
  unsigned code = Screen_code_of(current_screen.screen);
  hist_disp_screen = code == SCN_HIST_GRAPH ? HIST_SCREEN_GRAPH : code == SCN_HIST_TABLE ? HIST_SCREEN_TABLE : 0;
  Screen_refresh_callback = [](int) { Hist_display_refresh_tick(); };
  Screen_leave_callback = Leave_history_display;
  Hist_load_display_samples();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8182, Init_hist_display_list),
    MMI_ROW(8185, Retrieve_history_samples),
};
}  // namespace

const Mmi_code_rows Enf_hist_rows = {rows, sizeof rows / sizeof rows[0]};
