// Sublists of the menu lines that lead from an object's screens to its history graph: they choose
// up to five logged points of the object (case, rack part, HVAC unit, lighting zone, networked
// controller) for the history display's lines, reset its start time and automatic view, and keep
// the current screen on the screen stack; one more chooses the display's set-up screen from the
// kind of history last chosen.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"

namespace {

constexpr int DISPLAY_LINES = 5, MAX_POINTS = 600, ANY_KIND = 0xFF;

using mmi_field::F;

// The point kinds of a history group: the range lo..hi and up to two more kinds.
struct Kinds {
  int lo, hi, extra1, extra2;
  bool Has(int kind) const { return kind == ANY_KIND || (kind >= lo && kind <= hi) || kind == extra1 || kind == extra2; }
};
// The object test of a group: 1 when point index n (0-based) is one of the object's points of
// the pass (1 or 2).
using Object_test = bool (*)(int n, int pass, int group);

// Lines of the display filled so far, plus one.
int Take_points(int group, const Kinds& kinds, Object_test test, bool second_pass) {
  Gl_putval(0, hist_disp_auto_view);
  Gl_putval(0, hist_disp_dp, ALL, 1);
  const int used = Db_getval(hist_num_of_ldps);
  int line = 1;
  for (int pass = 1; pass <= (second_pass ? 2 : 1); ++pass)
    for (int i = 1; i <= MAX_POINTS && line <= DISPLAY_LINES && line <= used; ++i) {
      if (!Db_getval(hist_ldp_create_time, i) || !kinds.Has(Db_getval(hist_ldp_node_type, i))) continue;
      if (!test(i - 1, pass, group)) continue;
      Gl_putval(i, hist_disp_dp, line, 1);
      ++line;
    }
  return line;
}

void Show_points(int group, const Kinds& kinds, Object_test test, bool second_pass) {
  int line = Take_points(group, kinds, test, second_pass);
  if (line > 1)
    for (int l = line; l <= DISPLAY_LINES; ++l) Gl_putval(0, hist_disp_dp, l, 1);
  special_push_stack = 1;
  Db_putval(0, hist_disp_start_time);
}

bool Context_case_point(int n, int pass, int g) {
  return Is_case_history_point(n, pass, g, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA], cur_dim[DK_SC]);
}
bool Context_rack_point(int n, int pass, int g) {
  return Is_rack_history_point(n, pass, g, cur_dim[DK_RK], cur_dim[DK_SG], cur_dim[DK_CP]);
}
bool Context_hvac_point(int n, int pass, int g) { return Is_hvac_history_point(n, pass, g, cur_dim[DK_AH]); }
bool Context_lite_point(int n, int pass, int g) { return Is_lite_history_point(n, pass, g, cur_dim[DK_LZ]); }

void Setup_case_history() {
  const int g = F().o;
  Kinds k{};
  if (g == 1 || g == 2) k = {0, 3, -1, -1};
  else if (g == 4 || g == 10 || g == 11 || g == 13 || g == 16) k = {g, g, -1, -1};
  else return;
  Show_points(g, k, Context_case_point, g != 11);
}

void Setup_rack_history() {
  const int g = Get_screen_in_history(SCN_01_1308) ? 35 : F().o;
  if (g < 30 || g > 35) return;
  Db_putval(g, list_level, 1);
  Show_points(g, {0, 3, g == 31 ? 9 : 253, -1}, Context_rack_point, true);
}

void Setup_hvac_history() {
  const int g = F().o;
  Kinds k{0, 3, 253, -1};
  if (g == 51) k.extra1 = 5;
  else if (g == 52) k.extra1 = 12;
  else if (g == 53) k.extra1 = 15;
  else if (g == 54) k.extra1 = 16;
  else if (g < 41 || g > 45) return;
  Db_putval(g, list_level, 1);
  Show_points(g, k, Context_hvac_point, g != 51 && g != 52 && g != 54);
}

void Setup_lite_history() {
  if (F().o != 61) return;
  Db_putval(61, list_level, 1);
  Show_points(61, {0, 3, 7, 14}, Context_lite_point, true);
}

// The networked controller of the context that group 71..74 logs (case, pack, drive, meter).
int32_t generic_controller;
bool Context_generic_point(int n, int, int) {
  return Db_getval(hist_ldp_node_type, n + 1) == 16 && Db_getval(hist_ldp_param_args, n + 1, 1) == generic_controller;
}
void Setup_generic_history() {
  static const int holders[4] = {rfgn_addr, rfgn_pack, rfgn_drive, emgn_addr};
  const int g = F().o;
  if (g < 71 || g > 74) return;
  generic_controller = Db_getval(holders[g - 71], DIMLIST, cur_dim);
  Db_putval(g, list_level, 1);
  Show_points(g, {16, 16, -1, -1}, Context_generic_point, false);
}

// The display set-up screen of the kind of history chosen last.
void Set_history_select_screen() {
  const int g = Db_getval(list_level, 1);
  F().link = g < 30 ? SCN_09_0900 : g < 40 ? SCN_09_0901 : g < 60 ? SCN_09_0902 : g < 70 ? SCN_09_0903 : SCN_09_0904;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(7952, Setup_case_history),    MMI_ROW(7953, Setup_rack_history),
    MMI_ROW(7954, Setup_hvac_history),    MMI_ROW(7955, Setup_lite_history),
    MMI_ROW(7956, Setup_generic_history), MMI_ROW(7958, Set_history_select_screen),
};
}  // namespace

const Mmi_code_rows Arf_hist_rows = {rows, sizeof rows / sizeof rows[0]};
