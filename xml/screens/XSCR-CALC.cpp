// Calculated points on the configuration screens: the formula token table, the lines of the point
// list and of a point's detail screen (units, style, every field of every formula line, the status
// lines), the choice lists that offer for each field only what fits the formula around it, the
// enter functions that create a point and edit its formula, and the two build hooks (the point list,
// and the detail screen's allowed-token flags, decoded formula and grid).
//
// The detail screen's work list: entry k * 16 + f for line k and field f holds the field's number in
// list_setpoint (raw 16-bit value), a time in list_sched_on, day flags in list_sched_days and the
// offset of its text in the text area list_view (list_cfgidx). list_enable entry t + 1 is the
// allowed flag of token t. The grid attributes (list_formula_show/_token/_wid/_edit) use the same
// entry numbers.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-EXT.h"
#include "control/CONTROL.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

// Returns out itself, so a call can stand directly as a printf argument. A token without a phrase,
// and one whose phrase lies in the line-reference range, give an empty text. The text of a
// reference depends on the formula, so reference_text and ref_label build it instead.
char* Calc_token_text(char* out, int size, int t) {
  const Calc_token& r = Calc_token_row(t);
  out[0] = 0;
  if (r.phrase == 0 || r.phrase >= CALC_LINE_REF_PHRASE) return out;
  if (r.phrase == FPH_BLANK) {  // the blank token shows as one blank
    std::snprintf(out, size_t(size), " ");
    return out;
  }
  // A row with unit_text set gets the unit's own phrase appended, with the row's cls as the index
  // into the unit list.
  if (r.unit_text) std::snprintf(out, size_t(size), "%s %s", Get_phrase(r.phrase), Get_list_phrase(LIS_UNITS, r.cls));
  else std::snprintf(out, size_t(size), "%s", Get_phrase(r.phrase));
  return out;
}

// ---- Shared helpers of the lines -------------------------------------------------------------------
namespace {
// Size in bytes of the text area. Grid::append refuses a text that would pass it and text_at stops
// reading there, so both sides must keep using this one number.
constexpr int VIEW_SIZE = 600;
// Token numbers, that is, row indexes of the token table. Several tests below are range tests (t >
// T_END, t < 64, T_MIN to T_AVG), so the numeric order of these values matters as well as their
// identity.
constexpr int T_BLANK = 63, T_INSERT = 62, T_SCHEDULE = 114, T_SCHEDULE_TO = 115, T_REFRIG = 121, T_DEWPOINT = 122,
              T_WETBULB = 123, T_MIN = 124, T_AVG = 126, T_CALC = 131, T_LOGIC = 133, T_END = 140, T_OFF_LINE = 144,
              T_TRUE = 195, T_OFF = 215, T_EQUAL = 234;
constexpr int UNITS_DIGITAL = 2;

int setting(int pnum) { return get_or_0(Db_getval(pnum)); }
// A line without a context gives 0, which valid_point refuses, so callers need no null test of
// their own.
int calpt_of(const Line_record* line) { return line->context ? int(line->context[DK_CALPT]) : 0; }
bool valid_point(int c) { return c >= 1 && c <= CALC_POINTS; }
int units_of(int c) { return valid_point(c) ? get_or_0(Db_getval(cal_formula_units, c)) : 0; }
int calc_entry(int k, int f) { return Calc_cell_entry(k, f); }
// The number of a cell, held as its raw 16-bit value (the list's float form holds tenths).
void put_cell_number(int e, int32_t v) { Scr_local_putfval(v / 10.0, list_setpoint, e); }
// Undoes put_cell_number. The stored float may lie slightly off the exact tenth, so half a unit is
// added away from zero before truncation: 12 is held as 1.2 and gives 12.5, cut to 12; -7 is held
// as -0.7 and gives -7.5, cut to -7. A failed read gives 0.
int32_t cell_number(int e) {
  const float x = Db_getfval(list_setpoint, e);
  if (Db_last_status != AOK) return 0;
  return int32_t(x >= 0 ? x * 10 + 0.5f : x * 10 - 0.5f);
}

// One stored formula line of 8 bytes: the function token, the unit class of its result, operand A
// as a signed 16-bit number with the low byte first, and four one-byte operands in raw[4] to
// raw[7]. Screen field f from 4 to 7 is raw[f]. Bytes FB FF in raw[2] and raw[3] make A equal to
// -5.
struct Formula_line {
  uint8_t raw[8];
  int token() const { return raw[0]; }
  int unit_class() const { return raw[1]; }
  int a() const { return int16_t(uint16_t(raw[2] | raw[3] << 8)); }
};
// An invalid point or line number and a failed read all give eight zero bytes. Callers therefore
// see token 0, an unused line, and need no error path.
Formula_line read_line(int c, int k) {
  Formula_line l{};
  if (valid_point(c) && k >= 1 && k <= FORMULA_LINES && Db_geta(l.raw, cal_formula_line, c, k) != AOK)
    std::memset(l.raw, 0, 8);
  return l;
}

// The flags are those left in list_enable by the last set_token_flags, with the changes
// function_choices makes for the line being edited. A token outside the table counts as not
// allowed, so computed numbers such as 180 + i can be passed unchecked.
bool allowed(int t) { return t >= 0 && t < Calc_token_count && Db_getval(list_enable, t + 1) != 0; }
void set_allowed(int t, int on) {
  if (t >= 0 && t < Calc_token_count) Scr_local_putval(on, list_enable, t + 1);
}

// The point p at position n of the point list (list_mmi_bp: count, then the points); 0 past it.
int listed_point(int n) {
  const int count = get_or_0(Db_getval(list_mmi_bp, 1));
  return n >= 1 && n <= count ? get_or_0(Db_getval(list_mmi_bp, n + 1)) : 0;
}
// A line with a positive `over` names a position in the point list. With 0 the point comes from
// the screen's context, so the same formatter and enter function serve the list and the detail
// screen.
int point_of_position(const Line_record* line) { return line->over > 0 ? listed_point(line->over) : calpt_of(line); }

// Bit `object` (1..224) of the point's dependants.
bool depends(int c, int object) {
  if (!valid_point(c) || object < 1 || object > 224) return false;
  // The mask holds 32 objects a word with the lowest number in the top bit. Object 40 is in word
  // (39 / 32) + 1 = 2 at shift 39 % 32 = 7, the bit 0x01000000.
  const uint32_t w = uint32_t(get_or_0(Db_getval(cal_depend_per_calpt, c, (object - 1) / 32 + 1)));
  return (w & (0x80000000u >> ((object - 1) % 32))) != 0;
}
bool has_dependants(int c) {
  // Seven words of 32 bits cover the objects 1 to 224 that depends() accepts.
  for (int w = 1; w <= 7; ++w)
    if (get_or_0(Db_getval(cal_depend_per_calpt, c, w))) return true;
  return false;
}

const char* unit_item(int i) { return Get_list_phrase(LIS_UNITS, i); }

// Tenths brought to whole units, halves away from zero.
int32_t whole(int32_t x) { return x >= 0 ? (x + 5) / 10 : (x - 5) / 10; }

// The item u of a sensor's unit in the user's units; -1 for none.
int shown_item(int u) {
  // Items 1, 3 and 20 are the stored units that have a user setting. Light level stays at item 20
  // when its setting is 5. Other items, and the -1 of sensor_item, pass through unchanged.
  if (u == 1) return setting(syst_mmiunits_pres);
  if (u == 3) return setting(syst_mmiunits_temp);
  if (u == 20 && setting(syst_mmiunits_lite) != 5) return setting(syst_mmiunits_lite);
  return u;
}
// The unit item of a sensor's configured type (types 1..74), -1 for none.
int sensor_item(int point) {
  const int v = get_or_0(Db_getval(anlg_value_type, BPINDEX, point));
  if (v < 1 || v >= 75) return -1;
  return Db_anlg_unit_of_value_type(v);
}

// ---- Text area of the detail screen ----
void text_at(char* out, int size, int offset) {
  // The offset counts from 0 while the elements of list_view count from 1, hence i + 1. Copying
  // ends at a zero byte, at the end of the area or when out is full, and a negative offset gives
  // an empty text.
  int n = 0;
  for (int i = offset; i >= 0 && i < VIEW_SIZE && n < size - 1; ++i) {
    const int ch = get_or_0(Db_getval(list_view, i + 1));
    if (ch == 0) break;
    out[n++] = char(ch);
  }
  out[n] = 0;
}
}  // namespace

// ---- The point list ----------------------------------------------------------------------------------
// The list line of point `over` (0: the column header), the same text the information command shows.
void Format_point_line(Line_record* line) {
  char text[Xml_text_max];
  Point_line_text(text, int(line->over));
  Copy_text(line->format_text, text, int(sizeof line->format_text) - 1);
}

// ---- Units and style lines ----------------------------------------------------------------------------
// Display form of a stored unit token: psi, degrees F and foot-candles follow the user's settings.
int Calc_units_display_token(int t) {
  // A unit token is its item in the unit list plus 4, so tokens 5, 7 and 24 are items 1, 3 and 20.
  // With a pressure setting of 2, stored token 5 is shown as token 6. Line_put_calc_units_style
  // turns the shown token back.
  if (t == 5) return setting(syst_mmiunits_pres) + 4;
  if (t == 7) return setting(syst_mmiunits_temp) + 4;
  if (t == 24 && setting(syst_mmiunits_lite) != 5) return setting(syst_mmiunits_lite) + 4;
  return t;
}

// ival keeps the token as stored, while format_text names the token as displayed. Fields other
// than units and style leave with the bare number and an empty text.
void Line_value_by_position(Line_record* line) {
  const int p = point_of_position(line);
  line->ival = valid_point(p) ? get_or_0(Db_getval(int(line->pnum), p)) : 0;
  line->type = 256;
  line->min = 0;
  line->format_text[0] = 0;
  const bool units = line->pnum == cal_formula_units;
  if (!units && line->pnum != cal_formula_style) return;
  const int t = units ? Calc_units_display_token(line->ival) : line->ival;
  const char* text;
  char buf[62];
  // Style 0 on a configured point means that no style is chosen and has a phrase of its own, so it
  // is tested before the table. The group test then keeps a stored number that is no unit or style
  // token from showing the text of an unrelated one.
  if (!units && t == 0 && units_of(p) != 0) text = Get_phrase(FPH_Clear_648);
  else if (t < 0 || t >= Calc_token_count || Calc_token_row(t).group != (units ? 9 : 10)) text = " ";
  else if (Calc_token_row(t).phrase == 0) text = Get_phrase(0);
  else text = Calc_token_text(buf, sizeof buf, t);
  Copy_text(line->format_text, text, int(sizeof line->format_text) - 1);
}

// ---- Field and status lines of the formula -------------------------------------------------------------
namespace {
// " %5.1f" and the unit, or a state text; the first character marks the state.
void result_text(char* out, int size, int s, int u, int t, int32_t x) {
  // s selects the form: 3 is an error, 4 to 6 are truth values, and -1 to 2 go on to the number
  // with its unit. Of the truth values, state 5 is the one without a star.
  if (s == 3) {
    std::snprintf(out, size_t(size), "?(%-.5s)", Get_phrase(FPH_Error));
    return;
  }
  if (s >= 4 && s <= 6) {
    std::snprintf(out, size_t(size), "%c(%-.5s)", s == 5 ? ' ' : '*', Get_phrase(x ? FPH_true : FPH_false));
    return;
  }
  if (s < -1 || s > 6) {
    std::snprintf(out, size_t(size), "?(%-.5s)", Get_phrase(FPH_Error));
    return;
  }
  // Unit class 0 means there is no result. It returns before the mark is set at the end, so the
  // field stays empty instead of showing a lone star.
  if (u == 0) {
    out[0] = 0;
    return;
  }
  if (u == UNITS_DIGITAL) {
    std::snprintf(out, size_t(size), "  %s", Get_phrase(x ? FPH_On : FPH_Off));
  } else {
    // Unit classes 4 to 29 are the unit items 0 to 25. Class 2 was handled above, and the
    // remaining classes have no item and show as an error.
    int i = u - 4;
    if (i < 0 || i > 25) {
      std::snprintf(out, size_t(size), "?(%-.5s)", Get_phrase(FPH_Error));
      return;
    }
    // Item and value must change together, or the number would carry the wrong unit. Class 7 is
    // converted with DT_F2DEGF, except on a line of function 108, which uses DT_F2DEGFD just as
    // class 8 does.
    if (u == 5) {
      i = setting(syst_mmiunits_pres);
      x = Unit_cnvrt_out_i(x, DT_F2PSI);
    } else if (u == 7) {
      i = setting(syst_mmiunits_temp);
      x = Unit_cnvrt_out_i(x, t == 108 ? DT_F2DEGFD : DT_F2DEGF);
    } else if (u == 8) {
      i = setting(syst_mmiunits_temp);
      x = Unit_cnvrt_out_i(x, DT_F2DEGFD);
    } else if (u == 24 && setting(syst_mmiunits_lite) != 5) {
      i = setting(syst_mmiunits_lite);
      x = Unit_cnvrt_out_i(x, DT_F2FC);
    }
    // x is in tenths except for item 6, which is printed as it stands. One decimal is kept while
    // the number fits five characters: 9999 prints as 999.9, but 10000 would need six and prints
    // as 1000.
    if (i == 6) std::snprintf(out, size_t(size), " %5d%-.3s", int(x), unit_item(i));
    else if (x > -1000 && x < 10000) std::snprintf(out, size_t(size), " %5.1f%-.3s", x / 10.0, unit_item(i));
    else std::snprintf(out, size_t(size), " %5d%-.3s", int(whole(x)), unit_item(i));
  }
  // The formats above begin with a blank so that the mark can overwrite it without moving the
  // number. State 1 keeps the blank.
  if (s == 0 || s == 2) out[0] = '*';
  else if (s == -1) out[0] = '?';
}
}  // namespace

// Fields 1 to 7 show what Hook_formula_grid stored in the work list, so that hook has to run
// first. Field 8 is the result column and asks for the status and value at the time of formatting.
// Lines from 14 on in that column are the title and the value of the point itself.
void Format_line_value_unit(Line_record* line) {
  const int k = int(line->over), f = int(line->bnum), c = calpt_of(line);
  char* out = line->format_text;
  const size_t size = sizeof line->format_text;
  out[0] = 0;
  if (f != 8) {
    const int e = calc_entry(k, f);
    char text[51] = "";
    if (k >= 1 && k <= FORMULA_LINES && f >= 1 && f < 8)
      text_at(text, int(sizeof text), get_or_0(Db_getval(list_cfgidx, e)));
    line->type = 0;
    // Chooses which work list holds the cell and how it is shown. decode_line gives its cells 0
    // for text, 6 for a whole number, 7 for tenths, 9 for a time and 11 for day flags, so a new
    // format has to be added in both places.
    switch (line->token) {
      case 0:
        Copy_text(out, text, int(size) - 1);
        break;
      case 5:
        line->ival = cell_number(e);
        line->min = INT32_MIN;
        line->max = INT32_MAX;
        Copy_text(out, text, int(size) - 1);
        break;
      case 6:
        line->ival = cell_number(e);
        line->type = 256;
        line->min = INT32_MIN;
        line->max = INT32_MAX;
        break;
      // The cell holds tenths: 125 is handed out as 12.5.
      case 7:
        line->fval = cell_number(e) / 10.0;
        line->type = 512;
        line->min = -32768;
        line->max = 32767;
        break;
      case 9:
        line->ival = get_or_0(Db_getval(list_sched_on, e));
        line->type = 256;
        line->min = INT32_MIN;
        line->max = INT32_MAX;
        break;
      case 11:
        line->ival = get_or_0(Db_getval(list_sched_days, e));
        line->type = 256;
        line->min = INT32_MIN;
        line->max = INT32_MAX;
        break;
      default:
        std::snprintf(out, size, "%s", Get_phrase(0));
        break;
    }
    return;
  }
  line->type = 0;
  const int status = valid_point(c) ? get_or_0(Db_getval(dbsy_point_status_cal, c)) : 0;
  // This title line also explains the mark that result_text puts before the value, so both must
  // use the same sign for a state. It comes before the test for a valid point, and without one the
  // status is 0 and the offline form appears.
  if (k == 14) {
    const char* title = Get_phrase(FPH_Current_Value);
    if (status == 0) std::snprintf(out, size, "%s (%c = %s)", title, '*', Get_phrase(FPH_Offline));
    else if (status == 2) std::snprintf(out, size, "%s (%c = %s)", title, '*', Get_phrase(FPH_Startup));
    else if (status == 3) std::snprintf(out, size, "%s (%c = %s)", title, '?', Get_phrase(FPH_Error_1373));
    else std::snprintf(out, size, "%s", title);
    return;
  }
  if (!valid_point(c)) return;
  int s, u, t;
  int32_t x;
  if (k > 14) {
    // Status 3 becomes -1 so that result_text still prints the last value, marked with '?'. Passed
    // on as 3, it would replace the value with the error text.
    s = status == 3 ? -1 : status;
    u = units_of(c);
    t = 0;
    x = get_or_0(Db_getval(cal_point_value, c));
  } else if (k >= 1) {
    const Formula_line l = read_line(c, k);
    s = Calpt_line_status(c, k);
    u = l.unit_class();
    t = l.token();
    x = Calpt_line_value(c, k);
  } else {
    return;
  }
  result_text(out, int(size), s, u, t, x);
}

// ---- Choice lists ------------------------------------------------------------------------------------
namespace {
// Tells Choices_formula_field how to turn the chosen values into texts, because the same number
// can be a token, a refrigerant or a point depending on the field. STYLE_EMPTY also makes it add a
// single entry 0.
enum Text_style { STYLE_TOKEN, STYLE_UNIT_REF, STYLE_POINT, STYLE_NEW_POINT, STYLE_REFRIG, STYLE_EMPTY };

// Entries beyond Scr_choices_max are dropped without notice, which keeps the later copy into the
// item's arrays within bounds. Values are signed because calculated points are offered as negative
// numbers.
struct Choices {
  int16_t values[Scr_choices_max];
  int n = 0;
  void add(int v) {
    if (n < Scr_choices_max) values[n++] = int16_t(v);
  }
};

// Lines 1..k-1 up to the first end line: calls fn(i, line) for each.
template <typename Fn>
int scan_lines_above(int c, int k, Fn fn) {
  int i = 1;
  for (; i < k && i <= FORMULA_LINES; ++i) {
    const Formula_line l = read_line(c, i);
    if (l.token() == T_END) break;
    fn(i, l);
  }
  return i;
}

// The class the token table gives the function. It is not unit_class(), which is the byte stored
// in the line itself.
int line_class(const Formula_line& l) { return Calc_token_row(l.token()).cls; }

// "SI3" for a reference to line 3 whose function is "SI ...": the function's text cut to three
// characters and the line, a blank in the third place dropped.
void reference_text(char* out, int size, int c, int t) {
  out[0] = 0;
  const int phrase = Calc_token_row(t).phrase;
  if (phrase < CALC_LINE_REF_PHRASE || phrase > CALC_LINE_REF_PHRASE + 8) return;
  const int r = phrase - (CALC_LINE_REF_PHRASE - 1);
  const int ft = read_line(c, r).token();
  if (ft >= Calc_token_count || Calc_token_row(ft).phrase == 0) return;
  char name[62];
  Calc_token_text(name, sizeof name, ft);
  char text[32];
  std::snprintf(text, sizeof text, "%-3.3s%d", name, r);
  // A name cut to "SI " first gives "SI 3". The move copies the tail with its terminating zero one
  // place to the left, which makes "SI3".
  if (text[2] == ' ') std::memmove(text + 2, text + 3, std::strlen(text + 3) + 1);
  Copy_text(out, text, size - 1);
}

// Entry 0 has no name of its own here: it removes the units of a configured point or clears its
// style, and the text says which. Line references have to be caught before Calc_token_text, which
// would return an empty text for them.
void token_style_text(char* out, int size, const Line_record* line, int c, int v) {
  if (v == 0 && line->pnum == cal_formula_units && units_of(c) != 0) {
    Copy_text(out, Get_phrase(FPH_Delete_1067), size - 1);
  } else if (v == 0 && line->pnum == cal_formula_style) {
    Copy_text(out, Get_phrase(FPH_Clear_648), size - 1);
  } else if (v >= 0 && v < Calc_token_count && Calc_token_row(v).phrase >= CALC_LINE_REF_PHRASE) {
    reference_text(out, size, c, v);
  } else {
    Calc_token_text(out, size, v);
  }
}

// The reference text preceded by the referenced line's display unit: "psi: SI3 " / " °F: SI3 ".
void unit_ref_text(char* out, int size, const Line_record* line, int c, int v) {
  char ref[62];
  token_style_text(ref, sizeof ref, line, c, v);
  out[0] = 0;
  if (!ref[0] || v < 201 || v > 209) return;
  const int uc = read_line(c, v - 200).unit_class();
  char unit[MMI_TEXT_SIZE] = "";
  char head[MMI_TEXT_SIZE + 2];
  if (uc == 5) std::snprintf(head, sizeof head, "%s", Get_unit_text(unit, 1));
  else if (uc == 7) std::snprintf(head, sizeof head, " %s", Get_unit_text(unit, 3));
  else return;
  std::snprintf(out, size_t(size), "%-3.3s: %-4.4s", head, ref);
}

// Text of a point reference of a point-source line: a point's address and name, a calculated
// point's label, or the unit prefix and "Not configured" for none.
void point_ref_text(char* out, int size, int t, int v) {
  // The sign of v tells the sources apart: 0 is none, -5 is calculated point 5, and a positive
  // number is a board point. Operand A is stored in this same form.
  if (v == 0) {
    char prefix[MMI_TEXT_SIZE + 2] = "";
    if (t >= 75 && t <= 99) {
      char unit[MMI_TEXT_SIZE];
      std::snprintf(prefix, sizeof prefix, "%s:", Get_unit_text(unit, t - 74));
    }
    std::snprintf(out, size_t(size), "%-7.7s%-14.14s", prefix, Get_phrase(FPH_Not_configured));
    return;
  }
  if (v < 0) {
    char label[CALC_LABEL_SIZE] = "";
    if (-v <= CALC_POINTS) Format_calc_label(label, -v, 0);
    else std::snprintf(label, sizeof label, "%s", Get_phrase(0));
    Copy_text(out, label, size - 1);
    return;
  }
  const int kind = Calc_token_row(t).kind;
  Bdpt bp{};
  Bdpt_decode(&bp, kind, v);
  Bdpt_addr_text(&bp);
  char name[64] = "";
  Db_gets(name, kind >= 2 ? anlg_name : digi_name, BPINDEX, v);
  std::snprintf(out, size_t(size), "%-6.6s %s", bp.text, name);
}

// The owner of board point p of a kind (the object it belongs to, 0 none).
int point_owner(int kind, int p) {
  // The point information is kept in two groups, 1 for kinds 2 and up and 2 for the lower kinds.
  // Byte 7 of the record is the owner.
  uint8_t info[8] = {};
  Db_geta(info, dbsy_point_info, kind >= 2 ? 1 : 2, p);
  return info[7];
}

// Point sources offered to operand A of a point-source line t of point c.
void point_choices(Choices& ch, int c, int t) {
  // Entry 0 is offered in every case, so an operand can be emptied even when no source fits or the
  // token has no kind.
  const int kind = Calc_token_row(t).kind;
  ch.add(0);
  if (kind == CALC_NONE) return;
  uint8_t list[260] = {};
  if (Db_getbp(list, kind, nullptr) == AOK)
    for (int i = 1; i <= list[0]; ++i) {
      const int p = list[i];
      // Function tokens 75 and up are 74 plus a unit item, so token 77 takes the sensors whose
      // item is 3.
      if (kind == 2 && sensor_item(p) != t - 74) continue;
      const int owner = point_owner(kind, p);
      // Leaves out points that c itself owns and points owned by something that depends on c.
      // Using one of them would make the formula feed on its own result.
      if (owner == c || (owner != 0 && depends(c, owner))) continue;
      ch.add(p);
    }
  if (t == 71 || t == 73) return;
  // Calculated points are matched by unit class: function 72 takes digital ones, and function 77
  // takes class (77 - 74) + 4 = 7. The dependants of c are left out here too, and the rest are
  // entered as negative numbers.
  const int wanted_units = t == 72 ? UNITS_DIGITAL : (t - 74) + 4;
  for (int j = 1; j <= CALC_POINTS; ++j)
    if (j != c && !depends(c, j) && units_of(j) == wanted_units) ch.add(-j);
}

void function_choices(Choices& ch, int c, int k, const Formula_line& L) {
  if (L.token() == T_END) {
    bool room = false;
    for (int i = k + 1; i <= FORMULA_LINES && !room; ++i) room = read_line(c, i).token() < 64;
    if (k < 10 && room) ch.add(T_INSERT);
    return;
  }
  // Counts what the lines above k can supply: n_f lines with a function, n_n of those with a
  // numeric class (below 101), n_pt of the numeric ones in unit class 5 or 7, n_t in class 7 and
  // n_h in class 9.
  int n_f = 0, n_n = 0, n_pt = 0, n_t = 0, n_h = 0;
  const int stop = scan_lines_above(c, k, [&](int, const Formula_line& l) {
    if (l.token() <= 63) return;
    ++n_f;
    if (l.unit_class() == 7) ++n_t;
    if (l.unit_class() == 9) ++n_h;
    if (line_class(l) >= 101) return;
    ++n_n;
    if (l.unit_class() == 5 || l.unit_class() == 7) ++n_pt;
  });
  // These two flags depend on the edited line, so each call writes them anew before the offers are
  // read from them. A line that already is a schedule keeps that choice even when there is no room
  // for another.
  set_allowed(T_INSERT, 0);
  set_allowed(T_SCHEDULE, L.token() == T_SCHEDULE);
  // e is the first end line from stop on, and g is the first line after k whose token is under 64,
  // a free place.
  int e = 0, g = 0;
  for (int i = stop; i <= FORMULA_LINES; ++i) {
    const int t = read_line(c, i).token();
    if (!e && t == T_END) e = i;
    if (!g && i > k && t < 64) g = i;
  }
  // Insertion needs both an end line and a free place. It is refused when the end line is already
  // at 10 or beyond, lies after k, and the free place lies behind it.
  if (e && g && (e < 10 || e < k || g <= e)) {
    set_allowed(T_SCHEDULE, 1);
    set_allowed(T_INSERT, L.token() > 63);
  }
  if (stop >= k) {
    for (int t = Calc_token_first(1); t && t < T_END; t = Calc_token_row(t).next) {
      if (!allowed(t)) continue;
      // These tests hide functions whose operands could not be filled from the lines above: the
      // refrigerant function needs a line of class 5 or 7, dewpoint and wet bulb need one of class
      // 7 and one of class 9, logic needs two lines with a function, and the other functions from
      // 121 on need two numeric lines.
      if (t == T_REFRIG && n_pt == 0) continue;
      if ((t == T_DEWPOINT || t == T_WETBULB) && (n_t == 0 || n_h == 0)) continue;
      if (t == T_LOGIC && n_f <= 1) continue;
      if (t >= 121 && t != T_REFRIG && t != T_DEWPOINT && t != T_WETBULB && t != T_LOGIC && n_n <= 1) continue;
      ch.add(t);
    }
    return;
  }
  for (int t = Calc_token_first(1); t; t = Calc_token_row(t).next)
    if ((t < 64 || t > T_END) && allowed(t)) ch.add(t);
  for (int t = 151; t <= 159; ++t)
    if (allowed(t)) ch.add(t);
}

// Every line after k is blank, or the blank run after k ends at an unused line.
bool only_blanks_after(int c, int k) {
  for (int i = k + 1; i <= FORMULA_LINES; ++i) {
    const int t = read_line(c, i).token();
    if (t == T_BLANK) continue;
    return t == 0;
  }
  return true;
}

Text_style operand_a_choices(Choices& ch, int c, int k, const Formula_line& L) {
  const int t = L.token();
  if (t < 100) {
    point_choices(ch, c, t);
    return STYLE_POINT;
  }
  // The value is an index into the refrigerant list and not a token. operand_a_value accepts the
  // same range of 0 to 40.
  if (t == T_REFRIG) {
    for (int v = 0; v <= 40; ++v) ch.add(v);
    return STYLE_REFRIG;
  }
  ch.add(0);
  if (t == T_DEWPOINT || t == T_WETBULB) {
    scan_lines_above(c, k, [&](int i, const Formula_line& l) {
      if (l.unit_class() == 7 && allowed(180 + i)) ch.add(180 + i);
    });
    return STYLE_TOKEN;
  }
  // Operand A may refer to any line above that Calc_class_admits accepts for w. Functions of arity
  // 0 ask for the value class.
  const int w = Calc_token_row(t).arity != 0 ? CALC_NONE : CALC_CLASS_VALUE;
  scan_lines_above(c, k, [&](int i, const Formula_line& l) {
    if (allowed(180 + i) && Calc_class_admits(w, line_class(l))) ch.add(180 + i);
  });
  // The constant true is offered in the result part alone, and just when nothing but blanks
  // follows before an unused line or the last line.
  if (w > 100 && t > T_END && only_blanks_after(c, k)) ch.add(T_TRUE);
  return STYLE_TOKEN;
}

Text_style operand_choices(Choices& ch, int c, int k, int f, const Formula_line& L) {
  const int t = L.token();
  ch.add(0);
  if (t == T_REFRIG || t == T_DEWPOINT || t == T_WETBULB) {
    scan_lines_above(c, k, [&](int i, const Formula_line& l) {
      const int uc = l.unit_class();
      // The refrigerant function accepts class 5 or 7 here. The other two accept class 9, their
      // class 7 operand being A.
      const bool fits = t == T_REFRIG ? (uc == 5 || uc == 7) : uc == 9;
      if (fits && allowed(200 + i)) ch.add(200 + i);
    });
    return t == T_REFRIG ? STYLE_UNIT_REF : STYLE_TOKEN;
  }
  int w = CALC_NONE;
  if (Calc_token_row(t).arity == 0) w = CALC_CLASS_VALUE;
  else if (L.a() >= 181 && L.a() <= 189) w = line_class(read_line(c, L.a() - 180));
  // Fields 6 and 7 follow the first operator. When that operator has arity 1, they are matched
  // against class 101 in place of a numeric class.
  if (w < 101 && f > 5 && Calc_token_row(L.raw[4]).arity == 1) w = 101;
  const bool aggregate = t >= T_MIN && t <= T_AVG;
  // Fields 4 and 6 hold operators and 5 and 7 hold operands, except in the functions from T_MIN to
  // T_AVG, where all four are operands. T_CALC asks for operators of arity 0, otherwise field 6
  // asks for arity 1 and field 4 takes either.
  if ((f == 4 || f == 6) && !aggregate) {
    const int a = t == T_CALC ? 0 : f == 4 ? -1 : 1;
    for (int op = Calc_token_first(4); op; op = Calc_token_row(op).next)
      if (allowed(op) && Calc_class_admits(w, Calc_token_row(op).cls) && (a < 0 || Calc_token_row(op).arity == a))
        ch.add(op);
    return STYLE_TOKEN;
  }
  scan_lines_above(c, k, [&](int i, const Formula_line& l) {
    if (allowed(200 + i) && Calc_class_admits(w, line_class(l))) ch.add(200 + i);
  });
  // raw[f - 1] is the operator just before this operand. The constant off is offered after the
  // equal token.
  if (w > 100 && L.raw[f - 1] == T_EQUAL) ch.add(T_OFF);
  return STYLE_TOKEN;
}
}  // namespace

// Fills item with the values and texts that fit the field and replaces the line's value with its
// position in them. The offers rest on the flags of list_enable, so the detail screen's build hook
// must have run for the same point.
void Choices_formula_field(Line_record* line, Phrase_list_item* item) {
  // The buffer is static and shared by all calls, so the count is reset each time and two calls
  // must not overlap.
  static Choices ch;
  ch.n = 0;
  const int c = calpt_of(line), k = int(line->over), f = int(line->bnum);
  Text_style style = STYLE_EMPTY;
  if (line->pnum == cal_formula_units) {
    style = STYLE_TOKEN;
    // Units can be changed while the point is bound to no board point and nothing depends on it.
    // Otherwise the list stays without entries, because the style is already set and the single 0
    // is not added.
    if (valid_point(c) && get_or_0(Db_getval(dbsy_cal_bp_index, c)) == 0 && !has_dependants(c)) {
      ch.add(0);
      for (int t = Calc_token_first(9); t; t = Calc_token_row(t).next)
        if (allowed(t)) ch.add(t);
    }
  } else if (line->pnum == 0) {
    // A line with no parameter number is the one that creates a point. It offers the numbers whose
    // units are 0, which marks a point as unused.
    style = STYLE_NEW_POINT;
    for (int j = 1; j <= CALC_POINTS; ++j)
      if (units_of(j) == 0) ch.add(j);
  } else if (line->pnum == cal_formula_style) {
    style = STYLE_TOKEN;
    if (allowed(0)) ch.add(0);
    // Style tokens up to 40 belong to digital points and those above to the other units.
    const bool digital = units_of(c) == UNITS_DIGITAL;
    for (int t = Calc_token_first(10); t; t = Calc_token_row(t).next)
      if (allowed(t) && (digital ? t <= 40 : t > 40)) ch.add(t);
  } else if (line->pnum == cal_formula_line && valid_point(c) && k >= 1 && k <= FORMULA_LINES &&
             (f == 1 || (f >= 3 && f <= 7))) {
    const Formula_line L = read_line(c, k);
    if (f == 1) {
      // An unused line has token 0. It is looked up as the blank token so that the list can open
      // on that entry.
      if (line->ival == 0) line->ival = T_BLANK;
      style = STYLE_TOKEN;
      function_choices(ch, c, k, L);
    } else if (f == 3) {
      style = operand_a_choices(ch, c, k, L);
    } else {
      style = operand_choices(ch, c, k, f, L);
    }
  }
  if (style == STYLE_EMPTY) ch.add(0);
  const int t = line->pnum == cal_formula_line ? read_line(c, k).token() : 0;
  for (int i = 0; i < ch.n; ++i) {
    char* text = item->texts[i];
    const int size = int(sizeof item->texts[i]);
    const int v = ch.values[i];
    text[0] = 0;
    switch (style) {
      case STYLE_TOKEN: token_style_text(text, size, line, c, v); break;
      case STYLE_UNIT_REF: v == 0 ? void(text[0] = 0) : unit_ref_text(text, size, line, c, v); break;
      case STYLE_POINT: point_ref_text(text, size, t, v); break;
      case STYLE_NEW_POINT: std::snprintf(text, size_t(size), "%-2.2s-%02d", Get_phrase(FPH_Ca), v); break;
      case STYLE_REFRIG: Copy_text(text, Get_list_phrase(LIS_REFRIGERANT, v), size - 1); break;
      case STYLE_EMPTY: break;
    }
    item->values[i] = ch.values[i];
  }
  // ival goes in as a value and comes out as a position. A value that is not offered falls back to
  // position 0.
  int position = 0;
  for (int i = 0; i < ch.n; ++i)
    if (ch.values[i] == line->ival) {
      position = i;
      break;
    }
  line->ival = position;
  item->count = uint16_t(ch.n);
  item->first = 0;
  item->mapped = 1;
}

// ---- Enter functions ------------------------------------------------------------------------------------
void Line_new_calc_point(Line_record* line) {
  // Storing non-zero units is what makes a point exist, and a new one starts as digital. The
  // number is tested again because it may have been taken since the list was shown; in that case
  // nothing is written.
  const int j = line->ival;
  if (line->over == 0 || !valid_point(j) || units_of(j) != 0) return;
  Line_set_result(line, Scr_putval(UNITS_DIGITAL, cal_formula_units, j));
}

void Line_put_calc_units_style(Line_record* line) {
  const bool units = line->pnum == cal_formula_units;
  if (!units && line->pnum != cal_formula_style) {
    Line_put_value(line);
    return;
  }
  const int p = point_of_position(line);
  if (!valid_point(p)) return;
  int t = line->ival;
  // The store keeps one token for each quantity, so the display forms 6, 8 and 29 go back to 5, 7
  // and 24. This reverses Calc_units_display_token, and the two have to change together.
  if (units) t = t == 6 ? 5 : t == 8 ? 7 : t == 29 ? 24 : t;
  // Token 0 passes, as it deletes the units or clears the style. Any other number must belong to
  // the group of the field being written.
  if (t != 0 && (t < 1 || t >= Calc_token_count || Calc_token_row(t).group != (units ? 9 : 10))) return;
  Line_set_result(line, Scr_putval(t, int(line->pnum), p));
}

namespace {
// x in tenths, to the nearest tenth with halves away from zero.
int32_t tenths(double x) { return x >= 0 ? int32_t((x + 0.05) * 10) : int32_t((x - 0.05) * 10); }

// The new operand A of a line of function t; false when v does not fit.
bool operand_a_value(const Line_record* line, int t, int32_t* a) {
  // The function t decides what was entered. Functions 101 to 106 and 108 read fval and store
  // tenths, the others read ival as a count, time, list index, point or reference. The result is
  // limited to the signed 16-bit range because the line keeps it in two bytes.
  const int32_t v = line->ival;
  if (t >= 101 && t <= 107) {
    if (t == 107) {
      *a = v < 0 ? 0 : v > 32767 ? 32767 : v;
      return true;
    }
    // The entry is in the user's units and the store keeps psi and degrees F, so it is converted
    // before the tenths are taken. The other constants have no unit setting.
    const double x = t == 102 ? Unit_cnvrt_in_f(line->fval, DT_F2PSI)
                     : t == 104 ? Unit_cnvrt_in_f(line->fval, DT_F2DEGF)
                                : line->fval;
    *a = tenths(x);
  } else if (t == 108) {
    *a = tenths(Unit_cnvrt_in_f(line->fval, DT_F2DEGFD));
  } else if (t == T_SCHEDULE || t == T_SCHEDULE_TO) {
    if (v < 0 || v > 2359) return false;
    *a = v;
  } else if (t == T_REFRIG) {
    if (v < 0 || v > 40) return false;
    *a = v;
  } else if (t >= 71 && t <= 99) {
    *a = v;
  } else {
    // What is left must be 0 or a token of group 3, the group of operand A.
    if (v != 0 && (v < 0 || v >= Calc_token_count || Calc_token_row(v).group != 3)) return false;
    *a = v;
  }
  *a = *a < -32768 ? -32768 : *a > 32767 ? 32767 : *a;
  return true;
}
}  // namespace

// Changes one field in a copy of the line and writes all 8 bytes back, so the other fields keep
// their values. A refused value returns before the write and sets no result on the line.
void Line_put_formula_field(Line_record* line) {
  const int c = calpt_of(line), k = int(line->over), f = int(line->bnum);
  if (!valid_point(c) || k < 1 || k > FORMULA_LINES) return;
  Formula_line L = read_line(c, k);
  const Formula_line old = L;
  const int t = L.token();
  int32_t v = line->ival;
  if (f == 1) {
    // Brings the functions shown in the user's units back to their stored tokens. It is the
    // reverse of display_function_token, so a pair added there is needed here too.
    switch (v) {
      case 76: v = 75; break;
      case 78: v = 77; break;
      case 99: v = 94; break;
      case 103: v = 102; break;
      case 105: v = 104; break;
      case 109: v = 108; break;
      default: break;
    }
    if (v < 0 || v >= Calc_token_count || Calc_token_row(v).group != 1) return;
    L.raw[0] = uint8_t(v);
  } else if (f == 3) {
    int32_t a = 0;
    if (!operand_a_value(line, t, &a)) return;
    // Low byte first, as Formula_line::a() reads it: -5 is FFFB in hexadecimal and is stored as
    // FB, FF.
    L.raw[2] = uint8_t(a & 0xFF);
    L.raw[3] = uint8_t((a >> 8) & 0xFF);
  } else if (f >= 4 && f <= 7) {
    bool ok;
    if (t == T_SCHEDULE || t == T_SCHEDULE_TO) ok = v >= 0 && v <= 255;
    else if (t == T_REFRIG) ok = v == 0 || (v >= 201 && v <= 209);
    else ok = v == 0 || (v > 0 && v < Calc_token_count && Calc_token_row(v).group == 4);
    if (!ok) return;
    L.raw[f] = uint8_t(v);
  } else {
    return;
  }
  // An unchanged line is not written again, and no result is set for it.
  if (std::memcmp(L.raw, old.raw, 8) == 0) return;
  Line_set_result(line, Scr_puta(L.raw, cal_formula_line, c, k));
}

void Line_insert_formula_line(Line_record* line) {
  const int c = calpt_of(line), k = int(line->over);
  if (!valid_point(c) || k < 1 || k > FORMULA_LINES) return;
  Formula_line L = read_line(c, k);
  if (L.raw[0] == T_INSERT) return;
  // Just the token byte is replaced by the insert mark, and the line's operands are written back
  // as they were. A line that already carries the mark is left alone.
  L.raw[0] = T_INSERT;
  Line_set_result(line, Scr_puta(L.raw, cal_formula_line, c, k));
}

// ---- Build hooks --------------------------------------------------------------------------------------
uint8_t Calc_list_count = 0;

void Hook_calc_point_list(int32_t* /*context*/) {
  // The first element is the count, so the points start at element 2. With points 2 and 5
  // configured, elements 1 to 3 become 2, 2, 5. Older entries behind them may remain, since
  // listed_point does not read past the count.
  int n = 0;
  for (int j = 1; j <= CALC_POINTS; ++j)
    if (units_of(j) != 0) Scr_local_putval(j, list_mmi_bp, ++n + 1);
  Scr_local_putval(n, list_mmi_bp, 1);
  Calc_list_count = uint8_t(n);
}

namespace {
// The allowed-token flags of point c.
void set_token_flags(int c) {
  // Everything starts as allowed and the steps below take tokens away, so this loop must come
  // first. Flags of the point shown before are overwritten with it.
  for (int t = 0; t < Calc_token_count; ++t) set_allowed(t, 1);
  const int pres = setting(syst_mmiunits_pres), temp = setting(syst_mmiunits_temp), lite = setting(syst_mmiunits_lite);
  // The unit tokens of the other display system are not offered.
  static constexpr int bar_tokens[] = {6, 103}, psi_tokens[] = {5, 102};
  static constexpr int celsius_tokens[] = {8, 105, 109}, fahrenheit_tokens[] = {7, 104, 108};
  // The settings choose which list to switch off: a pressure setting of 1 removes tokens 6 and
  // 103, any other removes 5 and 102. Temperature works the same way with setting 3.
  for (int t : pres == 1 ? bar_tokens : psi_tokens) set_allowed(t, 0);
  for (int t : temp == 3 ? celsius_tokens : fahrenheit_tokens) set_allowed(t, 0);
  if (lite == 20 || lite == 5) set_allowed(29, 0);
  if (lite == 25 || lite == 5) set_allowed(24, 0);
  const int units = units_of(c);
  // A point without units has no formula yet, so the unit and style tokens are settled and the
  // rest needs no look at its lines.
  if (units == 0) return;

  const int bp = get_or_0(Db_getval(dbsy_cal_bp_index, c));
  if (bp != 0) {
    const bool analog = get_or_0(Db_getval(dbsy_cal_node_type, c)) == 2;
    // A bound point whose broadcast setting is 2 takes its value from elsewhere, so 35 and 45 are
    // the styles left to it and clearing the style is barred. Any other bound point loses exactly
    // those two.
    const bool receives = get_or_0(Db_getval(analog ? anlg_bcast : digi_bcast, BPINDEX, bp)) == 2;
    if (receives) {
      set_allowed(0, 0);
      for (int t = Calc_token_first(10); t; t = Calc_token_row(t).next)
        if (t != 35 && t != 45) set_allowed(t, 0);
    } else {
      set_allowed(35, 0);
      set_allowed(45, 0);
    }
  }

  // The point-source functions are all switched off and come back below when a source for them
  // exists, so that none is offered with an empty list.
  for (int t = 71; t <= 99; ++t) set_allowed(t, 0);
  // Indexed by board point kind. Kind 2 has no fixed token, because its function depends on the
  // unit of each sensor.
  static constexpr int kind_token[4] = {72, 71, 0, 73};
  for (int kind = 0; kind <= 3; ++kind) {
    uint8_t list[260] = {};
    if (Db_getbp(list, kind, nullptr) != AOK) continue;
    for (int i = 1; i <= list[0]; ++i) {
      if (kind != 2) {
        set_allowed(kind_token[kind], 1);
        continue;
      }
      const int u = sensor_item(list[i]);
      if (u < 0) continue;
      // The flag goes to the token in the user's units: a sensor of item 1 with a pressure setting
      // of 2 allows token 76 and not 75.
      const int shown = shown_item(u);
      if (shown >= 0 && shown <= 25) set_allowed(74 + shown, 1);
    }
  }
  for (int j = 1; j <= CALC_POINTS; ++j) {
    // A point cannot be its own source, so its units must not switch on a function for it.
    if (j == c) continue;
    const int u = units_of(j);
    if (u == UNITS_DIGITAL) set_allowed(72, 1);
    else if (u >= 4 && u <= 29) {
      const int shown = shown_item(u - 4);
      if (shown >= 0 && shown <= 25) set_allowed(74 + shown, 1);
    }
  }

  const bool digital = units == UNITS_DIGITAL;
  bool ended = false;
  // Line i can be referred to by three tokens: 150 + i as a result function, 180 + i as operand A
  // and 200 + i as a later operand. Nine lines have such tokens.
  for (int i = 1; i <= 9; ++i) {
    const int t = read_line(c, i).token();
    if (t == T_END) ended = true;
    // The end line and what follows, blank or unused lines, and the second line of a schedule have
    // no value to refer to, so all three references go.
    if (ended || t <= 63 || t == T_SCHEDULE_TO) {
      set_allowed(150 + i, 0);
      set_allowed(180 + i, 0);
      set_allowed(200 + i, 0);
      continue;
    }
    // The result function must match the kind of the point, digital or not. A mismatch removes
    // just 150 + i, and the line can still serve as an operand.
    const bool digital_result = t == 71 || t == 72 || t == T_SCHEDULE || t == T_LOGIC;
    if (digital_result != digital) set_allowed(150 + i, 0);
  }
  if (!digital) {
    set_allowed(T_OFF_LINE, 0);
    set_allowed(T_OFF_LINE + 1, 0);
  }
}

// The decoded formula: the text area, the work-list values and the grid attributes.
struct Grid {
  // Offset of the first free byte in the text area. The arrays below leave row and column 0
  // unused, so they can be indexed with the screen's line and field numbers.
  int view_end = 0;
  char labels[FORMULA_LINES + 1][32] = {};
  uint8_t show[FORMULA_LINES + 1][9] = {}, token[FORMULA_LINES + 1][9] = {}, wid[FORMULA_LINES + 1][9] = {},
      edit[FORMULA_LINES + 1][9] = {};

  void put_byte(int offset, int ch) { Scr_local_putval(ch, list_view, offset + 1); }
  // Appends a text to the text area; its offset, or 0 ("?") when it does not fit.
  int append(const char* text) {
    const int len = int(std::strlen(text));
    // The terminating zero needs a byte too. With view_end at 2, "SI3" takes offsets 2 to 4 with
    // its zero at 5, and the next text starts at 6.
    if (view_end + len + 1 > VIEW_SIZE) return 0;
    const int at = view_end;
    for (int i = 0; i < len; ++i) put_byte(at + i, uint8_t(text[i]));
    put_byte(at + len, 0);
    view_end += len + 1;
    return at;
  }
  void text(int k, int f, const char* t) { Scr_local_putval(append(t), list_cfgidx, calc_entry(k, f)); }
  // Sets how a cell looks and not what it holds; value() and text() fill that in. A later call for
  // the same cell replaces all four attributes.
  void field(int k, int f, bool shown, int tok, int width, bool editable) {
    show[k][f] = shown;
    token[k][f] = uint8_t(tok);
    wid[k][f] = uint8_t(width);
    edit[k][f] = editable;
  }
  void value(int k, int f, int32_t v) { put_cell_number(calc_entry(k, f), v); }
};

// The label of the line a reference points at, when the reference's token is allowed; "?" else.
const char* ref_label(const Grid& g, int ref, int base) {
  const int r = ref - base;
  if (r < 1 || r > 9 || !allowed(ref)) return Get_phrase(0);
  return g.labels[r];
}

// Stored functions keep one token for each quantity, and this gives the one in the user's units.
// The result is for display: the tests in decode_line go by the stored token.
int display_function_token(int t) {
  const int pres = setting(syst_mmiunits_pres), temp = setting(syst_mmiunits_temp), lite = setting(syst_mmiunits_lite);
  if (pres == 2 && t == 75) return 76;
  if (temp == 4 && t == 77) return 78;
  if (lite == 25 && t == 94) return 99;
  if (pres == 2 && t == 102) return 103;
  if (temp == 4 && t == 104) return 105;
  if (temp == 4 && t == 108) return 109;
  return t;
}

// Sets the cells, work-list values and texts of one line. The first branch that fits wins, and the
// later range tests count on T_MIN to T_AVG and T_END having been taken out before them. Lines
// must be decoded from 1 upward, as references read the labels of earlier ones.
void decode_line(Grid& g, int c, int k, const Formula_line& L) {
  const int t = L.token(), td = display_function_token(t);
  char name[62], text[64];
  Calc_token_text(name, sizeof name, td);
  g.field(k, 1, true, 0, 6, true);
  // The displayed token is stored, so that the choice list, which offers tokens in the user's
  // units, finds the current entry.
  g.value(k, 1, td);
  char* label = g.labels[k];
  const size_t lsize = sizeof g.labels[k];
  label[0] = 0;
  bool result = true;
  auto field_text = [&](int f, const char* s) { g.text(k, f, s); };
  // An editable cell four characters wide with its raw value. Callers that need another width set
  // it afterwards, since this call would overwrite it.
  auto operand = [&](int f, int v) {
    g.field(k, f, true, 0, 4, true);
    g.value(k, f, v);
  };
  if (t == T_BLANK) {
    result = false;
  } else if (t == T_SCHEDULE || t == T_SCHEDULE_TO) {
    // A schedule takes two lines, from and to, laid out alike. The second cannot be given another
    // function and has neither label nor result column, because the pair counts as one line with
    // the first.
    const bool to = t == T_SCHEDULE_TO;
    if (to) g.field(k, 1, true, 0, 6, false);
    else std::snprintf(label, lsize, "%-3.3s%d", name, k);
    std::snprintf(text, sizeof text, "%-4.4s:", Get_phrase(to ? FPH_To : FPH_From));
    g.field(k, 2, false, 0, 5, false);
    field_text(2, text);
    g.field(k, 3, true, 9, 7, true);
    Scr_local_putval(L.a(), list_sched_on, calc_entry(k, 3));
    std::snprintf(text, sizeof text, "%-3.3s:", Get_phrase(to ? FPH_Holidays : FPH_Day));
    g.field(k, 4, false, 0, 4, false);
    field_text(4, text);
    g.field(k, 5, true, 11, to ? 8 : 7, true);
    Scr_local_putval(L.raw[5], list_sched_days, calc_entry(k, 5));
    result = !to;
  } else if (t == T_REFRIG) {
    std::snprintf(label, lsize, "%-3.3s%d", name, k);
    std::snprintf(text, sizeof text, "%-6.6s:", Get_phrase(FPH_Refrig));
    g.field(k, 2, false, 0, 7, false);
    field_text(2, text);
    operand(3, L.a());
    g.wid[k][3] = 5;
    std::snprintf(text, sizeof text, "%-5.5s", Get_list_phrase(LIS_REFRIGERANT, L.a()));
    field_text(3, text);
    operand(5, L.raw[5]);
    g.wid[k][5] = 9;
    text[0] = 0;
    const int ref = L.raw[5];
    // A reference whose token is not allowed leaves the text empty, as does a line whose class is
    // neither 5 nor 7. The same unit prefix appears in the choice list through unit_ref_text.
    if (ref >= 201 && ref <= 209 && allowed(ref)) {
      const int uc = read_line(c, ref - 200).unit_class();
      char unit[MMI_TEXT_SIZE];
      if (uc == 5 || uc == 7)
        std::snprintf(text, sizeof text, "%3.3s: %-4.4s", Get_unit_text(unit, uc == 5 ? 1 : 3), g.labels[ref - 200]);
    }
    field_text(5, text);
  } else if (t == T_DEWPOINT || t == T_WETBULB) {
    std::snprintf(label, lsize, "%-3.3s%d", name, k);
    char unit[MMI_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%2.2s:", Get_unit_text(unit, 3));
    g.field(k, 2, false, 0, 3, false);
    field_text(2, text);
    operand(3, L.a());
    field_text(3, ref_label(g, L.a(), 180));
    std::snprintf(text, sizeof text, "%% %-8.8s:", Get_phrase(FPH_Humidity));
    g.field(k, 4, false, 0, 11, false);
    field_text(4, text);
    operand(5, L.raw[5]);
    field_text(5, ref_label(g, L.raw[5], 200));
  } else if (t >= T_MIN && t <= T_AVG) {
    std::snprintf(label, lsize, "%-3.3s%d", name, k);
    operand(3, L.a());
    // An unused operand of these functions is left empty. ref_label would show "?" for 0, as if a
    // reference were broken.
    field_text(3, L.a() == 0 ? "" : ref_label(g, L.a(), 180));
    for (int f = 4; f <= 7; ++f) {
      operand(f, L.raw[f]);
      field_text(f, L.raw[f] == 0 ? "" : ref_label(g, L.raw[f], 200));
    }
  } else if (t == T_END) {
    Copy_text(label, Get_phrase(FPH_LINE), int(lsize) - 1);
    // field() was called for this cell at the top with width 6, so the wider separator text is set
    // over it here.
    g.wid[k][1] = 40;
    result = false;
  } else if (t >= T_CALC) {
    if (t == T_OFF_LINE || t == T_OFF_LINE + 1) std::snprintf(label, lsize, "%-4.4s", name);
    else if (t >= 151 && t <= 159) Copy_text(label, g.labels[t - 150], int(lsize) - 1);
    else std::snprintf(label, lsize, "%-3.3s%d", name, k);
    const int a = L.a();
    operand(3, a);
    // Operand A is either a constant with a phrase of its own, such as the token for true, or a
    // reference counted from 180. A value that is neither shows as "?".
    if (a >= 0 && a < Calc_token_count && Calc_token_row(a).phrase && Calc_token_row(a).phrase < CALC_LINE_REF_PHRASE) {
      char at[62];
      std::snprintf(text, sizeof text, "%-4.4s", Calc_token_text(at, sizeof at, a));
      field_text(3, text);
    } else {
      field_text(3, ref_label(g, a, 180));
    }
    // With the constant true there is nothing to compare, so fields 4 to 7 stay hidden.
    if (a != T_TRUE)
      for (int f = 4; f <= 7; ++f) {
        const int b = L.raw[f];
        operand(f, b);
        if (b >= 201 && b <= 209) {
          field_text(f, ref_label(g, b, 200));
        } else {
          char bt[62];
          std::snprintf(text, sizeof text, "%-4.4s", Calc_token_text(bt, sizeof bt, b));
          field_text(f, text);
        }
      }
  } else if (t >= 101 && t <= 108) {
    std::snprintf(label, lsize, "%-3.3s%d", name, k);
    const int type = t == 102 ? DT_F2PSI : t == 104 ? DT_F2DEGF : t == 108 ? DT_F2DEGFD : -1;
    // Function 107 is a whole number and uses format 6. The other constants are tenths in format
    // 7, converted to the user's units just below.
    g.field(k, 3, true, t == 107 ? 6 : 7, 6, true);
    g.value(k, 3, type < 0 ? L.a() : Unit_cnvrt_out_i(L.a(), type));
    // The class comes from the displayed token, so the unit agrees with the converted number.
    // Classes above 25 are no unit items and leave the cell empty.
    const int cls = Calc_token_row(td).cls;
    g.field(k, 4, true, 0, 3, false);
    field_text(4, cls <= 25 ? unit_item(cls) : "");
    // A constant already shows its value in field 3, so it gets no result column.
    result = false;
  } else if (t >= 109) {
    Copy_text(label, Get_phrase(0), int(lsize) - 1);
    result = false;
  } else {
    std::snprintf(label, lsize, "%-2.2s%d", name, k);
    const int a = L.a();
    // A wide cell, because the text is the address and name of a board point or the label of a
    // calculated one. Its value keeps the sign that tells the two apart.
    g.field(k, 3, true, 0, 24, true);
    g.value(k, 3, a);
    point_ref_text(text, sizeof text, t, a);
    field_text(3, text);
  }
  // The text of field 1 comes last because each branch above builds its own label. The same label
  // stays in g.labels for the lines that refer to this one.
  field_text(1, label);
  if (result) g.field(k, 8, true, 0, 8, false);
}
}  // namespace

// Prepares all that the detail screen reads. The allowed flags come first, since the decoding
// looks them up for each reference; then the text area is reset, the lines are decoded, and the
// attributes are copied out. An invalid point leaves the lists untouched.
void Hook_formula_grid(int32_t* context) {
  const int c = context ? int(context[DK_CALPT]) : 0;
  if (!valid_point(c)) return;
  set_token_flags(c);
  // Static, so it keeps the previous build's contents until the next line clears them. Without
  // that, labels of another point could show up in references.
  static Grid g;
  g = Grid{};
  // Offset 0 holds "?", offset 1 the empty text.
  g.put_byte(0, '?');
  g.put_byte(1, 0);
  g.put_byte(2, 0);
  // The first text appended overwrites offset 2. Offsets 0 and 1 must stay as set here, because a
  // failed append returns 0 and unused cells point at 1.
  g.view_end = 2;
  for (int k = 1; k <= FORMULA_LINES; ++k)
    for (int f = 1; f <= 8; ++f) {
      g.field(k, f, false, 0, 0, true);
      Scr_local_putval(1, list_cfgidx, calc_entry(k, f));
    }
  if (units_of(c) != 0) {
    Calpt_calculate(c);
    const int style = get_or_0(Db_getval(cal_formula_style, c));
    // Styles 35 and 45 are the ones set_token_flags leaves to a point that receives its value, and
    // their formula is not shown.
    if (style != 35 && style != 45)
      for (int k = 1; k <= FORMULA_LINES; ++k) {
        const Formula_line L = read_line(c, k);
        // The first unused line ends the formula, and anything stored behind it is not decoded.
        if (L.token() == 0) break;
        decode_line(g, c, k, L);
      }
  }
  // All cells are written, hidden ones included, so that nothing of an earlier build stays
  // visible.
  for (int k = 1; k <= FORMULA_LINES; ++k)
    for (int f = 1; f <= 8; ++f) {
      Scr_local_putval(g.show[k][f], list_formula_show, calc_entry(k, f));
      Scr_local_putval(g.token[k][f], list_formula_token, calc_entry(k, f));
      Scr_local_putval(g.wid[k][f], list_formula_wid, calc_entry(k, f));
      Scr_local_putval(g.edit[k][f], list_formula_edit, calc_entry(k, f));
    }
}
