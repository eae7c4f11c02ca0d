// The generic get functions: the parameter readers most screens use (by the field's p, b and o
// and the selection context), the board-point list and cell readers, the formatted-string and
// decoration getters and the page-number getters.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/KERNEL.h"

// Answers for one field at a time: a getter takes its instructions from global_v_fld and leaves a
// value or text, its kind and often a lower limit in the register R(). Get_mmi_fld is the common
// root: the rounding, formatting and underlining getters call it first and then rework what it
// left, so the read has to come before their own step. The board-point and cell getters find their
// element through a list or a stored cell number instead. The custom border and line functions
// draw directly and leave the register alone.
char list_view_lines[LIST_VIEW_LINES][41] = {};

namespace {

using mmi_valreg::R;

// A number without a definition counts as an integer, so the readers take their integer branch
// instead of following a null definition.
int Base_kind(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  return d ? int(d->base_kind) : int(BK_INT);
}
int32_t Parm_min(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  return d ? d->min : 0;
}

// The stored float in the user's units into the register (value, kind MMI_FIXED, min by sign).
void Float_to_register(int pnum, float stored) {
  const Parm_def* d = Db_parm_def(pnum);
  int vtype = d ? int(d->value_type) : int(DT_FLOAT2);
  int32_t min = d ? d->min : 0;
  double v = stored;
  // With these three unit settings the stored number is already in display units, so both the
  // conversion and the shift of the minimum are skipped.
  bool native = Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 && Db_getval(syst_mmiunits_lite) == 20;
  if (!native) {
    // The minimum matters here for its sign alone. Taking off 320 allows for the 32-degree offset
    // in tenths: a minimum of 100 becomes -220, and the register gets -32768 instead of 0.
    if (vtype == DT_F2DEGF && Db_getval(syst_mmiunits_temp) == 4) min -= 320;
    v = Unit_cnvrt_out_f(v, vtype);
  }
  Mmi_set_fixed(R(), v);
  R().min = min < 0 ? -32768 : 0;
}

// Reads p at the element of a field: (b,) LDIMLIST, cur_dim, position, by the parameter's kind.
// The field's b selects the point of a board-point array only; any other parameter takes none.
void Read_field_parm(int p, int b, int pos) {
  int kind = Base_kind(p);
  const Parm_def* def = Db_parm_def(p);
  // Clearing b keeps it from being passed as an extra index, which would shift the indices behind
  // it.
  if (!def || def->bp_role != BPR_ARRAY) b = 0;
  if (kind == BK_FLOAT) {
    float f = 0;
    if (b) Db_getf(&f, p, b, LDIMLIST, cur_dim, pos);
    else Db_getf(&f, p, LDIMLIST, cur_dim, pos);
    Float_to_register(p, f);
  } else if (kind == BK_TEXT) {
    char text[DB_REQ_TEXT] = "";
    if (b) Db_gets(text, p, b, LDIMLIST, cur_dim, pos);
    else Db_gets(text, p, LDIMLIST, cur_dim, pos);
    Copy_text(R().text, text, MMI_TEXT_SIZE - 1);
    Mmi_set_kind(R(), MMI_TEXT);
  } else {
    int32_t v = 0;
    if (b) Db_geti(&v, p, b, LDIMLIST, cur_dim, pos);
    else Db_geti(&v, p, LDIMLIST, cur_dim, pos);
    Mmi_set_integer(R(), v);
    R().min = Parm_min(p) >= 0 ? 0 : MMI_NO_MIN;
  }
}

// Reads the whole record and then picks one member by the field's position, counted from 1:
// position 3 is flds[2]. A position outside the description gives integer 0 with minimum 0.
void Get_mmi_arr_fld() {
  Variable_field* f = global_v_fld;
  int pos = Field_position(f);
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  if (f->b) Db_geta(rec, f->p, f->b, DIMLIST, cur_dim);
  else Db_geta(rec, f->p, DIMLIST, cur_dim);
  const Arr_desc* d = Db_arr_fields(f->p);
  if (!d || pos < 1 || pos > d->nflds) {
    Mmi_set_integer(R(), 0), R().min = 0;
    return;
  }
  const Arr_fld& fld = d->flds[pos - 1];
  if (fld.bkind == BK_FLOAT) {
    Mmi_set_fixed(R(), Unit_cnvrt_out(Get_arr_fld_fval(rec, &fld), fld.vtype));
    R().min = -32768;
  } else if (fld.bkind == BK_TEXT) {
    Arr_fld_to_text(R().text, MMI_TEXT_SIZE, rec, &fld);
    Mmi_set_kind(R(), MMI_TEXT);
  } else {
    Mmi_set_integer(R(), Get_arr_fld_val(rec, &fld));
    R().min = fld.bkind == BK_BYTE || fld.bkind == BK_WORD ? 0 : MMI_NO_MIN;
  }
}

// Cuts the decimals toward zero, so 7.9 becomes 7 and -7.9 becomes -7. The kind is made integer
// whatever was read.
void Get_mmi_fld_int() {
  Get_mmi_fld();
  if (Mmi_is_fixed(R())) Mmi_set_whole(R(), static_cast<int32_t>(Mmi_number(R())));
  Mmi_set_kind(R(), MMI_INTEGER);
}

// Shows a positive fixed value as whole tenths: 3.27 plus 0.05 is 3.32, times ten 33.2, cut to 33.
void Get_mmi_fld_int10() {
  Get_mmi_fld();
  if (Mmi_is_fixed(R())) Mmi_set_whole(R(), static_cast<int32_t>((Mmi_number(R()) + 0.05) * 10));
  Mmi_set_kind(R(), MMI_INTEGER);
}

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. The limits are divided by ten with the
// same rounding, so -32768 becomes -3277, while the no-limit markers are kept out of the division.
void Get_float_as_int() {
  Get_mmi_fld();
  double v = Mmi_number(R());
  Mmi_set_integer(R(), static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5));
  auto tenths = [](int32_t l) { return l >= 0 ? (l + 5) / 10 : (l - 5) / 10; };
  const Parm_def* d = Db_parm_def(global_v_fld->p);
  int32_t min = R().min, max = d ? d->max : MMI_NO_MAX;
  if (min != MMI_NO_MIN) R().min = tenths(min);
  R().max = max == MMI_NO_MAX ? MMI_NO_MAX : tenths(max);
}

// The name of the controller of the row: the row's list position (o on the first page) picks the
// controller, so a later page names its own controllers.
void Get_mmi_fld_name() {
  Variable_field* f = global_v_fld;
  // The low seven bits plus one number the controller: 0x85 & 0x7F is 5, so the name comes from
  // element 6.
  int n = (Db_getval(syst_address_of_vqc74, Field_position(f)) & 0x7F) + 1;
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, f->p, n);
  Copy_text(R().text, text, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}

// Element 1 of the list holds the count and the points follow, so field position 1 reads element
// 2. A position past the count gives an empty text or a zero of the parameter's own kind, so the
// rows below a short list keep the right type.
void Bp_field(int list_pnum) {
  Variable_field* f = global_v_fld;
  int pos = Field_position(f);
  int count = Db_getval(list_pnum, 1);
  int kind = Base_kind(f->p);
  if (pos > count) {
    if (kind == BK_FLOAT) Mmi_set_fixed(R(), 0.0), R().min = Parm_min(f->p) < 0 ? -32768 : 0;
    else if (kind == BK_TEXT) R().text[0] = '\0', Mmi_set_kind(R(), MMI_TEXT);
    else Mmi_set_integer(R(), 0), R().min = Parm_min(f->p) < 0 ? MMI_NO_MIN : 0;
    return;
  }
  int point = Db_getval(list_pnum, pos + 1);
  if (kind == BK_FLOAT) {
    Float_to_register(f->p, Db_call_at(f->p, point, 1, 1, [&](auto... w) { return Db_getfval(f->p, w...); }));
  } else if (kind == BK_TEXT) {
    char text[DB_REQ_TEXT] = "";
    Db_call_at(f->p, point, 1, 1, [&](auto... w) { return Db_gets(text, f->p, w...); });
    Copy_text(R().text, text, MMI_TEXT_SIZE - 1);
    Mmi_set_kind(R(), MMI_TEXT);
  } else {
    Mmi_set_whole(R(), Db_call_at(f->p, point, 1, 1, [&](auto... w) { return Db_getval(f->p, w...); }));
    Mmi_set_kind(R(), MMI_INTEGER);
    R().min = Parm_min(f->p) >= 0 ? 0 : MMI_NO_MIN;
  }
}
void Get_bp_fld() { Bp_field(list_mmi_bp); }
void Get_bp_fld2() { Bp_field(list_mmi_bp2); }

void Get_mmi_cell() {
  int o = global_v_fld->o;
  Mmi_set_integer(R(), o < 76 ? mmi_cells[o] : 0);
  R().min = MMI_NO_MIN;
}

// A cell packs up to three indices in groups of three decimal digits, the first one lowest:
// 2005003 gives 3, 5 and 2, and 5003 gives 3 and 5. A value up to 1000 is a single index. The
// field's b, when set, goes in front, and unused places are filled with 1.
void Get_mmi_fld_via_cell() {
  Variable_field* f = global_v_fld;
  int32_t cell = f->o < 76 ? mmi_cells[f->o] : 0;
  int32_t i1 = cell > 1000 ? cell % 1000 : cell;
  int32_t i2 = cell > 1000 ? (cell / 1000) % 1000 : 0;
  int32_t i3 = cell / 1000 > 1000 ? cell / 1000000 : 0;
  // Matters when the quotient is exactly 1000, where the remainder above gave 0: cell 1000007
  // yields i2 = 1000.
  if (cell / 1000 <= 1000 && cell > 1000) i2 = cell / 1000;
  int kind = Base_kind(f->p);
  int32_t idx[4];
  int n = 0;
  if (f->b) idx[n++] = f->b;
  idx[n++] = i1;
  if (i2) idx[n++] = i2;
  if (i3) idx[n++] = i3;
  while (n < 4) idx[n++] = 1;
  // The words the parameter's address takes; the padding beyond them is not passed.
  const std::initializer_list<int32_t> words = {idx[0], idx[1], idx[2], idx[3]};
  if (kind == BK_FLOAT) {
    float v = 0;
    Db_call_words(f->p, words, [&](auto... w) { return Db_getf(&v, f->p, w...); });
    Float_to_register(f->p, v);
  } else if (kind == BK_TEXT) {
    char text[DB_REQ_TEXT] = "";
    Db_call_words(f->p, words, [&](auto... w) { return Db_gets(text, f->p, w...); });
    Copy_text(R().text, text, MMI_TEXT_SIZE - 1);
    Mmi_set_kind(R(), MMI_TEXT);
  } else {
    int32_t v = 0;
    Db_call_words(f->p, words, [&](auto... w) { return Db_geti(&v, f->p, w...); });
    Mmi_set_integer(R(), v);
    R().min = Parm_min(f->p) >= 0 ? 0 : MMI_NO_MIN;
  }
}

// The field's phrase as a printf format over what the reader left.
void Format_register() {
  const char* fmt = Get_phrase(global_v_fld->phrase);
  char out[MMI_TEXT_SIZE];
  // The register's kind decides which argument the phrase receives, a whole number, a number with
  // decimals or a string, so the phrase's conversion has to match it. Any other kind leaves the
  // register as it was.
  uint32_t kind = Mmi_kind_class(Mmi_kind(R()));
  if (kind == MMI_INTEGER) {
    Format_phrase(out, sizeof out, global_v_fld->phrase, Mmi_display_language, Mmi_whole(R()));
  } else if (kind == MMI_FIXED) {
    Format_phrase(out, sizeof out, global_v_fld->phrase, Mmi_display_language, Mmi_number(R()));
  } else if (kind == MMI_TEXT) {
    char aside[53];
    Copy_text(aside, R().text, 52);
    Format_phrase(out, sizeof out, global_v_fld->phrase, Mmi_display_language, static_cast<const char*>(aside));
  } else {
    return;
  }
  (void)fmt;
  Copy_text(R().text, out, MMI_TEXT_SIZE - 1);
}
void Get_formatted_string() {
  Get_mmi_fld();
  Format_register();
}
void Get_formatted_string_via_cell() {
  Get_mmi_fld_via_cell();
  Format_register();
}

void Underline_string() {
  if (global_v_fld->phrase) Copy_text(R().text, Get_phrase(global_v_fld->phrase), MMI_TEXT_SIZE - 1);
  text_artwork = 1;
}
void Underline_mmi_fld() {
  Get_mmi_fld();
  text_artwork = 1;
}
void Underover_mmi_fld() {
  Get_mmi_fld();
  text_artwork = 2;
}

int Line_colour(const Variable_field* f) {
  bool in_popup = dialog_screen && Field_index(f) >= popup_first_var;
  return f->g == 0 && in_popup ? 15 : f->g;
}

// Takes p as the width and b as the height in cells. A p above 100 also moves the box one column
// right: 120 is 20 wide from c + 1. A box of zero size, or one reaching past the screen, is not
// drawn.
void Custom_border() {
  Variable_field* f = global_v_fld;
  int w = f->p, h = f->b, c = f->c;
  if (w > 100) w -= 100, c += 1;
  if (!w || !h || c + w > LCD_COLS || f->r + h > LCD_ROWS) return;
  Draw_box(c, f->r, w, h, 1, Line_colour(f), 0);
}

// Takes p as the length in cells and b as the pixel offset inside the row. Adding 100 to b asks
// for a second line one pixel higher, so 103 draws at offsets 3 and 2.
void Custom_horizontal_line() {
  Variable_field* f = global_v_fld;
  int len = f->p, off = f->b;
  bool twice = off >= 100;
  if (twice) off -= 100;
  if (!len || f->c + len > LCD_COLS || off >= 10) return;
  int y = f->r * CELL_H + off;
  Graph_line l{f->c * CELL_W, y, len * CELL_W, 0, nullptr, Line_colour(f), 1, nullptr};
  Draw_graph_lines(&l);
  if (twice && y > 0) {
    Graph_line l2{f->c * CELL_W, y - 1, len * CELL_W, 0, nullptr, Line_colour(f), 1, nullptr};
    Draw_graph_lines(&l2);
  }
}

// Swaps the roles of the horizontal line: b is the length in rows and p the pixel offset, where
// 105 draws at offsets 5 and 4.
void Custom_vertical_line() {
  Variable_field* f = global_v_fld;
  int len = f->b, off = f->p;
  bool twice = off >= 100;
  if (twice) off -= 100;
  if (!len || f->r + len > LCD_ROWS || off >= 8) return;
  int x = f->c * CELL_W + off;
  Graph_line l{x, f->r * CELL_H, 0, len * CELL_H, nullptr, Line_colour(f), 1, nullptr};
  Draw_graph_lines(&l);
  if (twice && x > 0) {
    Graph_line l2{x - 1, f->r * CELL_H, 0, len * CELL_H, nullptr, Line_colour(f), 1, nullptr};
    Draw_graph_lines(&l2);
  }
}

void Get_one_of_two_in_page() {
  Mmi_set_integer(R(), 2 * page_num - 1);
  R().min = 0;
}
void Get_two_of_two_in_page() {
  Mmi_set_integer(R(), 2 * page_num);
  R().min = 0;
}
void Get_override_int() { Mmi_set_whole(R(), global_v_fld->o); }
void Get_override_num() {
  Format_phrase(R().text, MMI_TEXT_SIZE, global_v_fld->phrase, Mmi_display_language, int(global_v_fld->o));
}
void Get_acct_level_number() {
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d", global_v_fld->o + Get_page_index() * flds_per_page);
}
void Get_list_view() {
  int o = global_v_fld->o;
  // A line past the buffer leaves the register untouched instead of reading beyond the array.
  if (o >= LIST_VIEW_LINES) return;
  Copy_text(R().text, list_view_lines[o], 40);
}

// The getters above are private to this namespace, so a row here is what makes one reachable by
// its code number.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(5929, Get_mmi_fld),           MMI_ROW(5930, Get_mmi_arr_fld),
    MMI_ROW(5950, Get_mmi_fld_int),       MMI_ROW(5951, Get_mmi_fld_int10),
    MMI_ROW(5954, Get_float_as_int),      MMI_ROW(6514, Get_mmi_fld_name),
    MMI_ROW(5952, Get_bp_fld),            MMI_ROW(5953, Get_bp_fld2),
    MMI_ROW(5985, Get_mmi_cell),          MMI_ROW(5986, Get_mmi_fld_via_cell),
    MMI_ROW(5962, Get_formatted_string),  MMI_ROW(5987, Get_formatted_string_via_cell),
    MMI_ROW(5947, Underline_string),      MMI_ROW(5948, Underline_mmi_fld),
    MMI_ROW(5949, Underover_mmi_fld),     MMI_ROW(5955, Custom_border),
    MMI_ROW(5956, Custom_horizontal_line), MMI_ROW(5957, Custom_vertical_line),
    MMI_ROW(5963, Get_one_of_two_in_page), MMI_ROW(5964, Get_two_of_two_in_page),
    MMI_ROW(5965, Get_override_int),      MMI_ROW(5945, Get_override_num),
    MMI_ROW(5944, Get_acct_level_number), MMI_ROW(5946, Get_list_view),
};

}  // namespace

// Does nothing without a current field. A record parameter goes to the reader that picks one
// member, since it has no single value to show.
void Get_mmi_fld() {
  Variable_field* f = global_v_fld;
  if (!f) return;
  if (Base_kind(f->p) == BK_ARRAY) {
    Get_mmi_arr_fld();
    return;
  }
  Read_field_parm(f->p, f->b, Field_position(f));
}

// The parentheses round the name keep a function-like macro of the same name from expanding here.
// f starts at 0, so a read that stores nothing shows as 0.
void (Get_mmi_float)(int pnum, ...) {
  Db_word work[DB_WORK_WORDS];
  va_list ap;
  va_start(ap, pnum);
  float f = 0;
  Db_get_core(OP_Db_getf, 2, &f, pnum, &ap, work);
  va_end(ap);
  Float_to_register(pnum, f);
}

const Mmi_code_rows Gef_generic_rows = {rows, sizeof rows / sizeof rows[0]};
