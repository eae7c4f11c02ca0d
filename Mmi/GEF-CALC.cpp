// Get functions of the user-point status screen, the board-point name fields, and the calculated
// points' screens: the point list with value and status, the number offered for a new point, the
// texts of a point's units and style, the cells of the formula grid and of the list grid, and the
// title of the calculation screens.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/TEXT-FIT.h"

namespace {

constexpr int PREFIX_MIN_WIDTH = 22;         // fields this wide begin with the point's address
// A units code f is an index into the LIS_UNITS phrases plus UNIT_FIRST, so indexes 0 to 25 are
// codes 4 to 29. Code 2 stands apart for on/off values, and code 0 marks a calculated point or
// formula line with no units.
constexpr int UNIT_ONOFF = 2, UNIT_FIRST = 4, UNIT_LAST_INDEX = 25;
// The light unit, as a value of syst_mmiunits_lite, in which light values are shown without
// conversion.
constexpr int LIGHT_NATIVE = 5;
constexpr int OPERATOR_DELTA_TEMP = 108;
constexpr int STATUS_LINE = 14, GRID_VALUE_COLUMN = 8, GRID_COLUMNS = 16;

using mmi_valreg::R;
using mmi_valreg::Set_int;
using mmi_field::F;
bool Wide() { return F().w >= PREFIX_MIN_WIDTH; }

// "%-6.6s " of the point's address text, or seven blanks without a point or without an address
// (an allocated point not yet placed on a board); nothing on narrow fields.
void Address_prefix(char* out, int kind, int point) {
  // The caller must give at least 8 bytes: seven characters and the NUL.
  out[0] = '\0';
  if (!Wide()) return;
  Bdpt bp{};
  if (point) Bdpt_decode(&bp, kind, point);
  // The test for no point comes first, because bp is decoded only when there is one.
  if (!point || bp.ekind == 255 || bp.num == 0) {
    // A single blank printed at width 7, so that texts without an address line up with those that
    // have one.
    std::snprintf(out, 8, "%*c", 7, ' ');
    return;
  }
  Bdpt_addr_text(&bp);
  std::snprintf(out, 8, "%-6.6s ", bp.text);
}
// The prefix (or seven blanks), then text.
void Prefixed(int kind, int point, const char* text) {
  char prefix[8];
  Address_prefix(prefix, kind, point);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%s%s", prefix, text);
}

// ---- User points --------------------------------------------------------------------------------
enum User_type { UP_UNUSED, UP_OI, UP_RO, UP_SI, UP_VO, UP_DEWPOINT };

// Leaves both the point's index and its text in the value register. The slot's type decides how
// the index is read: for the dewpoint type it is a selector (1 global, 2 circuit), for the others
// a board-point index.
void Get_user_point_name() {
  int u = F().o;
  int t = Db_getval(mis_ucs_point_type, u);
  // An unused slot counts as having no point, whatever index is still stored for it.
  int i = t ? Db_getval(mis_ucs_bp_index, u) : 0;
  Set_int(i);
  if (!i) return Prefixed(0, 0, Get_phrase(FPH_Not_configured));
  if (t == UP_DEWPOINT) return Prefixed(0, 0, Get_phrase(i == 1 ? FPH_Global_Dewpoint : i == 2 ? FPH_Circuit_Dewpoint : FPH_Error_1373));
  // Board-point kinds: 0 and 1 are on/off points named in digi_name, 2 and 3 are analog points
  // named in anlg_name.
  int kind = t == UP_RO ? 1 : t == UP_SI ? 2 : t == UP_VO ? 3 : 0;
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, kind <= 1 ? digi_name : anlg_name, BPINDEX, i);
  Prefixed(kind, i, name);
  Mmi_set_whole(R(), i);
}

// A float in the user's unit, "%.1f" and the unit's text at once.
void Float_with_unit(int pnum, const int32_t* dims, int point) {
  int vtype = 0, unit;
  // Three ways to address the parameter: by a dimension list, by a board-point index, or with no
  // dimension at all. The value and its unit must be read with the same one.
  if (dims) {
    Get_mmi_float(pnum, DIMLIST, dims);
    unit = Db_get_units(&vtype, pnum, DIMLIST, dims) & 0xFF;
  } else if (point) {
    Get_mmi_float(pnum, BPINDEX, point);
    unit = Db_get_units(&vtype, pnum, BPINDEX, point) & 0xFF;
  } else {
    Get_mmi_float(pnum);
    unit = Db_get_units(&vtype, pnum) & 0xFF;
  }
  // The number is taken out of the register before its text and kind are replaced.
  double v = Mmi_number(R());
  std::snprintf(R().text, MMI_TEXT_SIZE, "%.1f%s", v, Get_list_phrase(LIS_UNITS, unit));
  Mmi_set_kind(R(), MMI_TEXT);
}

// Shows On or Off for digital points and a number with its unit for analog points and dewpoints. A
// slot without a point shows one blank, and a dewpoint index other than 1 or 2 leaves the text
// empty.
void Get_user_point_value() {
  int u = F().o;
  int t = Db_getval(mis_ucs_point_type, u);
  int i = t ? Db_getval(mis_ucs_bp_index, u) : 0;
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (!i) {
    Copy_text(R().text, " ", 1);
    return;
  }
  if (t == UP_OI || t == UP_RO) {
    Copy_text(R().text, Get_phrase(Db_getval(digi_current_value, BPINDEX, i) ? FPH_On : FPH_Off), MMI_TEXT_SIZE - 1);
  } else if (t == UP_SI || t == UP_VO) {
    Float_with_unit(anlg_current_value, nullptr, i);
  } else if (t == UP_DEWPOINT && i == 1) {
    Float_with_unit(glob_calculated_dewpoint, nullptr, 0);
  } else if (t == UP_DEWPOINT && i == 2) {
    // The circuit is the one selected in cur_dim; the slot number plays no part in it.
    Float_with_unit(rfct_inside_dewpoint, cur_dim, 0);
  }
}

// ---- Board-point name fields ----------------------------------------------------------------------
void Get_existing_board_name() {
  // The field's b is the parameter that holds the point's index, and p is the parameter that holds
  // its name.
  int b = F().b, p = F().p;
  // The generic value has a further dimension, taken from the list for this line. It must be in
  // cur_dim before the index is read below, and it stays set there afterwards.
  if (b == octl_generic_value) cur_dim[DK_GPARM] = Db_getval(octl_generic_param_list, F().o);
  int i = Db_getval(b, DIMLIST, cur_dim);
  Set_int(i);
  if (!i) return Prefixed(0, 0, Get_phrase(FPH_Not_configured));
  bool on_off;
  // Parameter numbers are compared by order: above octl_generic_value only gsp_oi_bpidx is an
  // on/off point, at it the name parameter decides, and below it only the two listed here are.
  if (b > octl_generic_value) on_off = b == gsp_oi_bpidx;
  else if (b == octl_generic_value) on_off = p == digi_name;
  else on_off = b == rfct_alarm_override_oi_bpidx || b == hvac_mntr_phloss;
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, p, BPINDEX, i);
  Prefixed(on_off ? 0 : 2, i, name);
  Mmi_set_whole(R(), i);
}

// ---- Calculated points ---------------------------------------------------------------------------------
// The point a list line shows (entry o of this page), or the context's point for o = 0.
int Selected_point() {
  if (!F().o) return cur_dim[DK_CALPT];
  // The position counts from 1 and the points start at element 2 of list_mmi_bp, so position 3
  // reads element 4. A position outside the list gives 0, which the callers' range checks treat as
  // no point.
  int k = Field_position(global_v_fld);
  return k >= 1 && k <= bdpt_list_len ? Db_getval(list_mmi_bp, k + 1) : 0;
}
int32_t On_off_phrase(int32_t v) { return v ? 2642 : 2584; }

// A value v in tenths of unit index u (f - 4) in the user's unit: the converted tenths, and u
// becomes the unit shown. delta_temp converts as a temperature difference.
int32_t Display_tenths(int32_t v, int* u, bool delta_temp) {
  if (*u == UNIT_PRESSURE) {
    *u = Db_getval(syst_mmiunits_pres);
    return Unit_cnvrt_out_i(v, DT_F2PSI);
  }
  if (*u == UNIT_TEMPERATURE || *u == UNIT_TEMPERATURE + 1) {
    // This must be settled before *u is overwritten, since the unit index after UNIT_TEMPERATURE
    // is itself a temperature difference. Both end up with the user's one temperature unit.
    bool delta = delta_temp || *u == UNIT_TEMPERATURE + 1;
    *u = Db_getval(syst_mmiunits_temp);
    return Unit_cnvrt_out_i(v, delta ? DT_F2DEGFD : DT_F2DEGF);
  }
  if (*u == UNIT_LIGHT && Db_getval(syst_mmiunits_lite) != LIGHT_NATIVE) {
    *u = Db_getval(syst_mmiunits_lite);
    return Unit_cnvrt_out_i(v, DT_F2FC);
  }
  return v;
}
// Tenths to a whole number, half away from zero.
int32_t Whole(int32_t v) { return v >= 0 ? (v + 5) / 10 : (v - 5) / 10; }

void Display_calpt_info() {
  if (!F().o) {
    // The heading for o = 0. Its value column starts one character later and is one narrower than
    // in the lines below, so the status starts at the same place in both.
    std::snprintf(R().text, MMI_TEXT_SIZE, "%-5.5s %-17.17s  %-7.7s %.7s", Get_phrase(FPH_Point), Get_phrase(FPH_Description),
                  Get_phrase(FPH_Value), Get_phrase(FPH_Status));
    return;
  }
  int c = Selected_point();
  // A point number out of range reads as units 0 and so shows "---", just like a point without
  // units.
  int f = c >= 1 && c <= CALC_POINTS ? Db_getval(cal_formula_units, c) : 0;
  int32_t v = c >= 1 && c <= CALC_POINTS ? Db_getval(cal_point_value, c) : 0;
  char value[MMI_TEXT_SIZE];
  int u = f - UNIT_FIRST;
  if (f == UNIT_ONOFF) {
    std::snprintf(value, sizeof value, "   %s", Get_phrase(On_off_phrase(v)));
  } else if (u < 0 || u > UNIT_LAST_INDEX) {
    std::snprintf(value, sizeof value, "   ---");
  } else {
    v = Display_tenths(v, &u, false);
    const char* unit = Get_list_phrase(LIS_UNITS, u);
    // Values in ppm are printed as they are; the others are tenths.
    if (u == UNIT_PPM) std::snprintf(value, sizeof value, "%5d%-3.3s", int(v), unit);
    else if (v <= -1000) std::snprintf(value, sizeof value, "%5d%-3.3s", int(Whole(v)), unit);
    else std::snprintf(value, sizeof value, "%5.1f%-3.3s", v / 10.0, unit);
  }
  char label[CALC_LABEL_SIZE];
  Format_calc_label(label, c, 1);
  // The label carries the number in its first five characters and the name from byte 6. The length
  // check keeps the pointer inside a short label.
  const char* name = std::strlen(label) > 6 ? label + 6 : "";
  if (*name == ' ') ++name;
  std::snprintf(R().text, MMI_TEXT_SIZE, "%-5.5s %-17.17s %-8.8s %.7s", label, name, value,
                Get_list_phrase(LIS_COMM_STATUS, Db_getval(dbsy_point_status_cal, c)));
  Mmi_set_kind(R(), MMI_TEXT);
}

// Puts the raw value of the field's parameter in the register. Only the units and style parameters
// get a text as well; other parameters keep an empty one.
void Get_calpt_val() {
  int c = Selected_point(), p = F().p;
  int32_t v = c >= 1 && c <= CALC_POINTS ? Db_getval(p, c) : 0;
  Set_int(v);
  R().text[0] = '\0';
  if (p != cal_formula_units && p != cal_formula_style) return;
  if (p == cal_formula_units) {
    // Codes 5, 7 and 24 stand for pressure, temperature and light in whatever unit the user chose.
    // The chosen index becomes a code again by adding 4, so index 3 gives code 7.
    if (v == 5) v = Db_getval(syst_mmiunits_pres) + UNIT_FIRST;
    else if (v == 7) v = Db_getval(syst_mmiunits_temp) + UNIT_FIRST;
    else if (v == 24 && Db_getval(syst_mmiunits_lite) != LIGHT_NATIVE) v = Db_getval(syst_mmiunits_lite) + UNIT_FIRST;
    Mmi_set_whole(R(), v);  // the code of the unit shown, as the editor takes it back
  }
  // The token class the code must belong to before its text is used: 9 for units, 10 for styles.
  int want = p == cal_formula_units ? 9 : 10;
  // Style 0 has a phrase of its own only on a point that has units; otherwise it goes through the
  // class test like other codes.
  if (p == cal_formula_style && v == 0 && c >= 1 && c <= CALC_POINTS && Db_getval(cal_formula_units, c)) {
    Copy_text(R().text, Get_phrase(FPH_Clear_648), MMI_TEXT_SIZE - 1);
  } else if (v >= 0 && v <= 248 && Calc_token_class(v) == want) {
    Calc_code_text(R().text, v);
  } else {
    Copy_text(R().text, Get_phrase(FPH_BLANK), MMI_TEXT_SIZE - 1);
  }
  Mmi_set_kind(R(), MMI_TEXT);
}

// A value cell of the formula grid: status s (-1..2), units code f, operator code op, value v.
void Formula_value_cell(int s, int f, int op, int32_t v) {
  char* t = R().text;
  t[0] = '\0';
  int u = f - UNIT_FIRST;
  if (f == 0) return;
  if (f == UNIT_ONOFF) {
    // The leading blank of each format is the place of the status mark set at the end, so it must
    // stay.
    std::snprintf(t, MMI_TEXT_SIZE, "   %s", Get_phrase(On_off_phrase(v)));
  } else if (u < 0 || u > UNIT_LAST_INDEX) {
    // Returns early because this text already carries its own question mark.
    std::snprintf(t, MMI_TEXT_SIZE, "?(%.5s)", Get_phrase(FPH_Error));
    return;
  } else {
    v = Display_tenths(v, &u, op == OPERATOR_DELTA_TEMP);
    const char* unit = Get_list_phrase(LIS_UNITS, u);
    // Unlike the point list, large positive values are rounded too: 12345 tenths would need six
    // characters as 1234.5 and shows as 1235.
    if (u == UNIT_PPM) std::snprintf(t, MMI_TEXT_SIZE, " %5d%.3s", int(v), unit);
    else if (v <= -1000 || v >= 10000) std::snprintf(t, MMI_TEXT_SIZE, " %5d%.3s", int(Whole(v)), unit);
    else std::snprintf(t, MMI_TEXT_SIZE, " %5.1f%.3s", v / 10.0, unit);
  }
  // Status 1 leaves the blank, 0 and 2 put a star, and -1 puts a question mark.
  if (s == 0 || s == 2) t[0] = '*';
  else if (s != 1) t[0] = '?';
}

void Formula_cell() {
  int c = cur_dim[DK_CALPT], l = F().o;
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (c < 1 || c > CALC_POINTS) return;
  // Formula lines have a status of their own; other lines take that of the whole point.
  int s = l >= 1 && l <= FORMULA_LINES ? Calpt_line_status(c, l) : Db_getval(dbsy_point_status_cal, c);
  if (l == STATUS_LINE) {
    if (s == 1) {
      Copy_text(R().text, Get_phrase(FPH_Current_Value), MMI_TEXT_SIZE - 1);
      return;
    }
    // The same marks as in the value cells, here explained by a phrase.
    char mark = s == 0 || s == 2 ? '*' : '?';
    unsigned why = s == 0 ? 2605 : s == 2 ? 3438 : 1373;
    std::snprintf(R().text, MMI_TEXT_SIZE, "%s (%c = %s)", Get_phrase(FPH_Current_Value), mark, Get_phrase(why));
    return;
  }
  // The true/false form below exists for formula lines only, so on a result line such a status
  // becomes -1 and the value appears with a question mark.
  if (l > STATUS_LINE && s >= 3) s = -1;
  if (s >= -1 && s <= 2) {
    if (l >= 1 && l <= FORMULA_LINES) {
      // Byte 0 of the line's record is the operator code and byte 1 the units code. The buffer
      // starts zeroed, and units 0 make an empty cell.
      uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
      Db_geta(rec, cal_formula_line, c, l);
      Formula_value_cell(s, rec[1], rec[0], Calpt_line_value(c, l));
    } else {
      Formula_value_cell(s, Db_getval(cal_formula_units, c), 0, Db_getval(cal_point_value, c));
    }
  } else if (s >= 4 && s <= 6) {
    int32_t v = l >= 1 && l <= FORMULA_LINES ? Calpt_line_value(c, l) : 0;
    // States 4 to 6 show a logical result: 5 unmarked, 4 and 6 with a star.
    std::snprintf(R().text, MMI_TEXT_SIZE, "%c(%.5s)", s == 5 ? ' ' : '*', Get_phrase(v ? FPH_true : FPH_False));
  } else {
    std::snprintf(R().text, MMI_TEXT_SIZE, "?(%.5s)", Get_phrase(FPH_Error));
  }
}

// The view text that starts at byte `offset` of the list's text area, at most width characters.
void View_text(int offset, int width) {
  char text[MMI_TEXT_SIZE] = "";
  int n = 0;
  // The offset counts from 0 and the elements of list_view from 1. A negative offset, or one at or
  // beyond 600, gives an empty text.
  for (int i = offset; i >= 0 && i < 600 && n < width && n < MMI_TEXT_SIZE - 1; ++i) {
    char ch = char(Db_getval(list_view, i + 1));
    if (!ch) break;
    text[n++] = ch;
  }
  text[n] = '\0';
  Copy_text_pad(R().text, text, width < MMI_TEXT_SIZE - 1 ? width : MMI_TEXT_SIZE - 1);
}

void List_cell() {
  // The lists hold the grid row by row, 16 elements to a row: o = 2 and b = 3 give element 35.
  int k = F().o * GRID_COLUMNS + F().b;
  R().text[0] = '\0';
  auto whole = [](int32_t v) {
    Mmi_set_integer(R(), v);
    // Lowered to the smallest 32-bit value, so that no negative number lies below the minimum.
    R().min = int32_t(0x80000000);
  };
  switch (F().t) {
    case FT_ST:
      View_text(Db_getval(list_cfgidx, k), F().w);
      Mmi_set_kind(R(), MMI_TEXT);
      break;
    case FT_DY:
      // This type keeps the number in the register along with the text from the view.
      Mmi_set_whole(R(), int32_t(Db_getfval(list_setpoint, k)));
      View_text(Db_getval(list_cfgidx, k), F().w);
      Mmi_set_kind(R(), MMI_TEXT);
      break;
    case FT_IN: whole(int32_t(Db_getfval(list_setpoint, k))); break;
    case FT_FL:
      // The list holds tenths here: 235 becomes 23.5. The integer type above takes the same list
      // unscaled.
      Mmi_set_fixed(R(), Db_getfval(list_setpoint, k) / 10.0);
      R().min = -32768;
      break;
    case FT_TI: whole(Db_getval(list_sched_on, k)); break;
    case FT_ON: whole(Db_getval(list_sched_days, k)); break;
    default:
      Copy_text(R().text, Get_phrase(FPH_BLANK), MMI_TEXT_SIZE - 1);
      Mmi_set_kind(R(), MMI_TEXT);
  }
}

// Only the value column is worked out from the formula; the other columns come from the prepared
// lists.
void Get_calpt_cell() {
  if (F().b == GRID_VALUE_COLUMN) Formula_cell();
  else List_cell();
}

void Get_new_calpt_num() {
  // Units code 0 marks a free point, and the loop stops at the first one. With all points in use n
  // stays 0, and the text ends in "-00".
  int n = 0;
  for (int c = 1; c <= CALC_POINTS && !n; ++c)
    if (!Db_getval(cal_formula_units, c)) n = c;
  Set_int(n);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%-2.2s-%02d", Get_phrase(FPH_Ca), n);
}

void Get_view_string() {
  // This value of edit_denied_phrase selects the status titles, which fill field 1 and the others.
  // The configuration title fills field 1 only and leaves the others empty.
  bool status_view = edit_denied_phrase == 4;
  int o = F().o;
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (Screen_code_of(current_screen.screen) == SCN_11_0501) {
    if (status_view) Copy_text(R().text, Get_phrase(o == 1 ? FPH_Calculations : FPH_Status), MMI_TEXT_SIZE - 1);
    else if (o == 1) std::snprintf(R().text, MMI_TEXT_SIZE, "%s %s", Get_phrase(FPH_Configure), Get_phrase(FPH_Calculations));
    return;
  }
  char label[CALC_LABEL_SIZE];
  Format_calc_label(label, cur_dim[DK_CALPT], 1);
  if (status_view) Copy_text(R().text, o == 1 ? label : Get_phrase(FPH_Status), MMI_TEXT_SIZE - 1);
  else if (o == 1) Fit_format(R().text, MMI_TEXT_SIZE, "%s %s", Get_phrase(FPH_Configure), label);
}

// Ties each field code to its get function. The functions are local to this file, so they are
// reached from outside through this table.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6140, Get_user_point_name), MMI_ROW(6141, Get_user_point_value), MMI_ROW(6142, Get_existing_board_name),
    MMI_ROW(6143, Get_new_calpt_num),   MMI_ROW(6144, Display_calpt_info),   MMI_ROW(6145, Get_calpt_val),
    MMI_ROW(6146, Get_calpt_cell),      MMI_ROW(6147, Get_view_string),
};

}  // namespace

const Mmi_code_rows Gef_calc_rows = {rows, sizeof rows / sizeof rows[0]};
