// Put functions of the calculated-point detail screen: a point's units and display style, and the
// cells of its formula lines, each entry checked against the token classes of the formula
// language before the whole line is written back.
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"

namespace {

constexpr int LINE_BYTES = 8;

using mmi_valreg::R;
double Committed_real() { return Mmi_number(R()); }
// Tenths of a value: 0.05 added away from zero, then ten times that truncated.
int32_t Tenths(double v) { return int32_t((v + (v < 0 ? -0.05 : 0.05)) * 10); }

void Put_calpt_val() {
  Variable_field* f = global_v_fld;
  if (f->p != cal_formula_units && f->p != cal_formula_style) {
    Save_and_force();
    return;
  }
  int point = cur_dim[DK_CALPT];
  if (f->o) {
    int n = Field_position(f);
    point = n >= 1 && n <= Db_getval(list_mmi_bp, 1) ? Db_getval(list_mmi_bp, n + 1) : 0;
  }
  int32_t v = Mmi_whole(R());
  if (f->p == cal_formula_units) v = v == 6 ? 5 : v == 8 ? 7 : v == 29 ? 24 : v;
  // Units take unit tokens, styles style tokens.
  bool ok = v == 0 || (v >= 1 && v <= 248 && Calc_token_class(v) == (f->p == cal_formula_units ? 9 : 10));
  if (!ok) return;
  Gl_putval(v, f->p, point);
  Raise_refresh(4);
}

// The operand of token t from the committed value; false when the value is refused.
bool Operand_of(int t, int32_t* out) {
  int32_t c = Mmi_whole(R());
  if (t >= 71 && t <= 99) {
    *out = c;
    return true;
  }
  if (t >= 101 && t <= 107) {
    if (t == 107) {
      *out = c < 0 ? 0 : c > 32767 ? 32767 : c;
      return true;
    }
    double v = Committed_real();
    if (t == 102) v = Unit_cnvrt_in_f(v, DT_F2PSI);
    else if (t == 104) v = Unit_cnvrt_in_f(v, DT_F2DEGF);
    *out = Tenths(v);
    return true;
  }
  if (t == 108) {
    *out = Tenths(Unit_cnvrt_in_f(Committed_real(), DT_F2DEGFD));
    return true;
  }
  *out = c;
  if (t == 114 || t == 115) return c >= 0 && c <= 2359;
  if (t == 121) return c >= 0 && c <= 40;
  return c == 0 || (c >= 1 && c <= 248 && Calc_token_class(c) == 3);
}

bool Operand_byte_ok(int t, int32_t c) {
  if (t == 114 || t == 115) return c >= 0 && c < 256;
  if (t == 121) return c == 0 || (c >= 201 && c <= 209);
  return c == 0 || (c >= 1 && c <= 248 && Calc_token_class(c) == 4);
}

void Put_calpt_cell() {
  Variable_field* f = global_v_fld;
  int point = cur_dim[DK_CALPT], line = f->o, column = f->b;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  if (Db_geta(rec, cal_formula_line, point, line) != AOK) return;
  uint8_t before[LINE_BYTES];
  std::memcpy(before, rec, LINE_BYTES);
  int t = rec[0];
  int32_t c = Mmi_whole(R());
  if (column == 1) {
    static const int map[][2] = {{76, 75}, {78, 77}, {99, 94}, {103, 102}, {105, 104}, {109, 108}};
    for (const auto& m : map)
      if (c == m[0]) c = m[1];
    if (c != t && c >= 0 && c <= 248 && Calc_token_class(c) == 1) rec[0] = uint8_t(c);
  } else if (column == 3) {
    int32_t op = 0;
    // The operand word sits at bytes 2 and 3, least significant byte first.
    int32_t stored = int16_t(rec[2] | rec[3] << 8);
    if (Operand_of(t, &op) && op != stored) rec[2] = uint8_t(op & 0xFF), rec[3] = uint8_t((op >> 8) & 0xFF);
  } else if (column >= 4 && column <= 7) {
    int k = column - 4;
    if (c != rec[4 + k] && Operand_byte_ok(t, c)) rec[4 + k] = uint8_t(c);
  }
  if (std::memcmp(before, rec, LINE_BYTES) != 0) Gl_puta(rec, cal_formula_line, point, line);
}

constexpr Mmi_code_row rows[] = {MMI_ROW(6652, Put_calpt_val), MMI_ROW(6653, Put_calpt_cell)};

}  // namespace

const Mmi_code_rows Puf_calc_rows = {rows, sizeof rows / sizeof rows[0]};
