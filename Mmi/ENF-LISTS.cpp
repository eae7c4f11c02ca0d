// The init-function contract's shared list builders: items per page, the selection list of
// configured board points, the evaporator list of a rack.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

int Point_configured_in_copy(int pnum) { return Db_checkbp(pnum, DIMLIST, local_dim) != 0; }

int Build_configured_list(const int32_t* list, int start) {
  for (int k = 0; k < 230; ++k) local_dim[k] = cur_dim[k];
  int row = start;
  for (int i = 1; i <= list[0]; ++i)
    if (Point_configured_in_copy(list[i]) && row < 255) bdpt_list[row++] = Selection_entry{1, list[i], 0, 0, 0, 0, 0};
  bdpt_list_len = static_cast<uint8_t>(row);
  return row;
}

void Add_selection_entry(int pnum, int i1, int i2, int i3) {
  if (bdpt_list_len >= 255) return;
  bdpt_list[bdpt_list_len++] = Selection_entry{0, pnum, uint8_t(i1), uint8_t(i2), uint8_t(i3), 0, 0};
}

void Prepare_evaporator_list() {
  evap_num = 1;
  int rack = cur_dim[DK_RK];
  int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
  bool service = Screen_code_of(current_screen.screen) == unsigned(Find_screen_by_number(10905));
  for (int k = 1; k <= groups; ++k) {
    int sg = Db_getval(refr_sctn_grp_index, rack, k);
    int circuits = Db_getval(rfct_num_of_circuits, sg);
    for (int c = 1; c <= circuits; ++c) {
      int t = Db_getval(rfct_type, sg, c);
      int n = 0;
      switch (t) {
        case 0: n = Db_getval(rfct_num_of_sensors_per_circ, sg, c); break;
        case 1: n = 1; break;
        case 2: n = Db_getval(rf16_num_of_vqc161s_in_circ, sg, c); break;
        case 5: n = Db_getval(rfdc_num_of_dc_in_circ, sg, c); break;
        default: n = 0; break;  // type 6 asks the device library for its sections (not kept here)
      }
      (void)service;
      // The list keeps its end row: at most EVAP_LIST_ROWS - 2 evaporators are listed.
      for (int e = 1; e <= n && evap_num < EVAP_LIST_ROWS - 1; ++e)
        Evap_list[evap_num++] = Evap_list_entry{uint8_t(t), uint8_t(sg), uint8_t(c), uint8_t(t == 1 ? 0 : e), 0};
    }
  }
  Evap_list[evap_num] = Evap_list_entry{255, 0, 0, 0, 0};
  flds_per_page = 10;
  if ((page_num - page_offset) * 10 >= evap_num - 1) Mmi_screen_hdr.next_page = 0;
}

// ---- Calculated points --------------------------------------------------------------------------
namespace {
constexpr int CALC_PER_PAGE = 14;
constexpr int CELL_COLUMNS = 16, VIEW_TEXT_START = 123, VIEW_BYTES = 600;

// The configuration path (reached from the configuration menu, or not from the status menu).
bool Calc_config_path() { return Get_screen_in_history(SCN_11_0101) || !Get_screen_in_history(SCN_11_0201); }
}  // namespace

// The calculated points in use, 14 a page; from the status menu the screen is read-only.
void Init_calpt_main() {
  flds_per_page = CALC_PER_PAGE;
  if (Calc_config_path()) {
    int seen = 0;
    for (int i = 0; i < screen_var_count && i < MAX_VAR_FIELDS && seen < 2; ++i) {
      Variable_field& f = screen_v_flds[i];
      if (f.get != GEF_Get_view_string) continue;
      ++seen;
      if (f.o == 2) f.cond = VIF_no_func;
    }
  } else {
    edit_denied_phrase = 4;
  }
  int n = 0;
  for (int c = 1; c <= CALC_POINTS; ++c)
    if (Db_getval(cal_formula_units, c)) Gl_putval(c, list_mmi_bp, ++n + 1);
  Gl_putval(n, list_mmi_bp, 1);
  Gl_putval(n, list_count);
  bdpt_list_len = uint8_t(n);
  total_pages = Pages_of(n);
  if ((page_num - page_offset) * CALC_PER_PAGE >= n) Mmi_screen_hdr.next_page = 0;
  Keep_list_selection();
}

// The conversion factors of the custom sensors. From the status menu (not from the configuration
// menu) the screen is read-only: its title reads "Conversion Factors" in place of "Configure
// Conversion Factors", and the cursor stops on no field.
void Init_conv_factors() {
  if (Calc_config_path()) return;
  edit_denied_phrase = 4;
  bool retitled = false;
  for (int i = 0; i < screen_var_count && i < MAX_VAR_FIELDS; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (!retitled && f.phrase == FPH_Configure_Conversion_Factors) {
      f.phrase = FPH_Conversion_Factors;
      f.w = uint8_t(std::min<size_t>(std::strlen(Get_phrase(FPH_Conversion_Factors)), 40));
      retitled = true;
    }
    f.N = 0;
  }
}

// The cells of the context's calculated point's formula lines: each cell's text (an offset into
// the list's text area), value, time and flag byte at 16 x line + column.
// ---- Undo and redo of the detail screen's point -------------------------------------------------
// The ring's slots hold the point's definition: its formula lines, units, style and description.
namespace {
constexpr int UNDO_SLOTS = 50;
struct Calpt_snap {
  uint8_t lines[FORMULA_LINES][8];
  int32_t units, style;
  char desc[40];
};
Calpt_snap calpt_snaps[UNDO_SLOTS];
int calpt_snap_point = 0;
void Calpt_take(Calpt_snap& s, int point) {
  std::memset(&s, 0, sizeof s);
  for (int l = 1; l <= FORMULA_LINES; ++l) {
    uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
    if (Db_geta(rec, cal_formula_line, point, l) == AOK) std::memcpy(s.lines[l - 1], rec, 8);
  }
  s.units = Db_getval(cal_formula_units, point);
  s.style = Db_getval(cal_formula_style, point);
  Db_gets(s.desc, cal_formula_desc, point);
}
bool Same_calpt(const Calpt_snap& a, const Calpt_snap& b) {
  return std::memcmp(a.lines, b.lines, sizeof a.lines) == 0 && a.units == b.units && a.style == b.style &&
         std::strcmp(a.desc, b.desc) == 0;
}
int Undo_slot() { return Undo_ring.current >= 0 && Undo_ring.current < UNDO_SLOTS ? Undo_ring.current : 0; }
void Calpt_save() { Calpt_take(calpt_snaps[Undo_slot()], calpt_snap_point); }
void Calpt_restore() {
  const Calpt_snap& s = calpt_snaps[Undo_slot()];
  const int point = calpt_snap_point;
  for (int l = 1; l <= FORMULA_LINES; ++l) Gl_puta(s.lines[l - 1], cal_formula_line, point, l);
  Gl_putval(s.units, cal_formula_units, point);
  Gl_putval(s.style, cal_formula_style, point);
  Gl_puts(s.desc, cal_formula_desc, point);
}
// On entering the screen for a point the ring starts afresh from its present definition; later
// passes take a snapshot after each change and carry out a requested step.
void Calpt_undo_step(int point) {
  if (point < 1 || point > CALC_POINTS || !Calc_config_path()) return;
  if (!Undo_ring.save || calpt_snap_point != point || first_entry_into_page == 1) {
    Undo_ring = Undo_ring_rec{};
    Undo_ring.size = UNDO_SLOTS;
    Undo_ring.save = Calpt_save;
    Undo_ring.restore = Calpt_restore;
    calpt_snap_point = point;
    Calpt_save();
    return;
  }
  Calpt_snap now;
  Calpt_take(now, point);
  if (Undo_ring.request != 0 || !Same_calpt(now, calpt_snaps[Undo_slot()])) Calpt_poll();
}
}  // namespace

void Init_calpt_detail() {
  const int point = cur_dim[DK_CALPT];
  Calpt_undo_step(point);
  int at = VIEW_TEXT_START;
  Db_putval('?', list_view, 1);
  Db_putval(0, list_view, 2);
  // Puts a text into the text area; answers its offset (1, the empty text, when it does not fit).
  auto add_text = [&](const char* t) {
    int n = int(std::strlen(t));
    if (n == 0 || at + n + 1 > VIEW_BYTES) return 1;
    int start = at;
    for (int i = 0; i < n; ++i) Db_putval(uint8_t(t[i]), list_view, at++ + 1);
    Db_putval(0, list_view, at++ + 1);
    return start;
  };
  auto cell = [&](int s, int c, const char* text, int32_t value) {
    int k = s * CELL_COLUMNS + c;
    Db_putval(add_text(text), list_cfgidx, k);
    Db_putfval(value, list_setpoint, k);
    Db_putval(value >= 0 && value <= 2359 ? value : 0, list_sched_on, k);
    Db_putval(value & 0xFF, list_sched_days, k);
  };
  for (int s = 1; s <= FORMULA_LINES; ++s) {
    uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
    if (point < 1 || point > CALC_POINTS || Db_geta(rec, cal_formula_line, point, s) != AOK)
      std::memset(rec, 0, sizeof rec);
    const int t = rec[0];
    char text[MMI_TEXT_SIZE] = "";
    Calc_code_text(text, t);
    cell(s, 1, t ? text : "", t);
    std::snprintf(text, sizeof text, "%d", s);
    cell(s, 2, text, s);
    const int32_t operand = int16_t(rec[2] | rec[3] << 8);
    text[0] = '\0';
    if (operand >= 1 && operand <= 248 && Calc_token_class(operand) == 3) Calc_code_text(text, operand);
    cell(s, 3, text, operand);
    for (int b = 0; b < 4; ++b) {
      text[0] = '\0';
      int v = rec[4 + b];
      if (v >= 1 && v <= 248 && Calc_token_class(v) == 4) Calc_code_text(text, v);
      cell(s, 4 + b, text, v);
    }
  }
}

namespace {
template <int N>
void Set_per_page() {
  flds_per_page = N;
}
constexpr Mmi_code_row rows[] = {
    MMI_ROW(8001, Prepare_evaporator_list), Code_row(8003, Set_per_page<2>, "Set_per_page_to_2"),  Code_row(8004, Set_per_page<3>, "Set_per_page_to_3"),
    Code_row(8005, Set_per_page<4>, "Set_per_page_to_4"),         Code_row(8006, Set_per_page<5>, "Set_per_page_to_5"),  Code_row(8007, Set_per_page<6>, "Set_per_page_to_6"),
    Code_row(8008, Set_per_page<7>, "Set_per_page_to_7"),         Code_row(8009, Set_per_page<8>, "Set_per_page_to_8"),  Code_row(8010, Set_per_page<9>, "Set_per_page_to_9"),
    Code_row(8011, Set_per_page<10>, "Set_per_page_to_10"),        Code_row(8012, Set_per_page<12>, "Set_per_page_to_12"), Code_row(8013, Set_per_page<15>, "Set_per_page_to_15"),
    Code_row(8014, Set_per_page<16>, "Set_per_page_to_16"),
    MMI_ROW(8147, Init_calpt_main),         MMI_ROW(8149, Init_conv_factors),         MMI_ROW(8148, Init_calpt_detail),
};
}  // namespace

const Mmi_code_rows Enf_list_rows = {rows, sizeof rows / sizeof rows[0]};
