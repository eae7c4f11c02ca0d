// The calculated point lists: the list of the points in use with the line that creates a new one,
// the whole definition of one point (units, style, description and every shown cell of every
// formula line, the cells of several kinds of line folded into one summary line) and the four tabs
// that each show the formula lines of one kind (schedule, logic, result, inputs).
//
// The cells come from the grid the detail screen's build hook lays out (Hook_formula_grid): a cell
// is shown when its list_formula_show entry is set, and takes its value kind, width and editability
// from list_formula_token, _wid and _edit. A cell's value is fetched and formatted at the line
// record it becomes, so a folded line reads the texts of the lines it replaces.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/XML-HANDLERS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

namespace {
constexpr int COLUMNS = 8;
constexpr uint32_t Auth_calc = 128;
constexpr int Op_blank = '?', Op_schedule = 'r', Op_schedule_to = 's', Op_refrig = 'y', Op_end = 140;
constexpr int Line_points_max = 400;

bool point_exists(int c) { return c >= 1 && c <= CALC_POINTS && get_or_0(Db_getval(cal_formula_units, c)) != 0; }
int cell_attr(int pnum, int j, int k) { return get_or_0(Db_getval(pnum, Calc_cell_entry(j, k))); }

struct Formula_row {
  uint8_t raw[8];
};
Formula_row formula_row(int c, int j) {
  Formula_row r{};
  if (Db_geta(r.raw, cal_formula_line, c, j) != AOK) std::memset(r.raw, 0, sizeof r.raw);
  return r;
}
// The first line that ends the used lines (operation 0 or the end line); FORMULA_LINES + 1 when none does.
int used_end(int c) {
  for (int j = 1; j <= FORMULA_LINES; ++j) {
    const int op = formula_row(c, j).raw[0];
    if (op == 0 || op == Op_end) return j;
  }
  return FORMULA_LINES + 1;
}

// The lines being written for one calculation.
struct Out {
  const Menu_table* table;
  int32_t* ctx;
  Line_record* lines;
  int n = 0;
  bool room() const { return n < Scr_lines_max; }
};

// A text with an empty value shown as " ".
const char* shown(const char* s) { return s && s[0] ? s : " "; }

// Prepares the record at the next position for cell (column k, line j) of formula line op: the cell's
// value is fetched and formatted; its text goes to value_text.
void prepare_cell(Out& o, int j, int k, int op, char* value_text, size_t size) {
  Line_record& r = o.lines[o.n];
  std::memset(&r, 0, sizeof r);
  r.bnum = uint16_t(k);
  r.over = uint16_t(j);
  r.pnum = cal_formula_line;
  r.context = o.ctx;
  r.width = uint8_t(cell_attr(list_formula_wid, j, k));
  const int token = cell_attr(list_formula_token, j, k);
  r.token = uint8_t(token == 0 ? 5 : token);
  if (r.token == 11) r.dom = op == Op_schedule ? FPH_SMTWRFA : FPH_P0042;
  Format_line_value_unit(&r);
  Format_line_value(&r);
  Copy_text(value_text, r.format_text, int(size) - 1);
}

// A cell line at the next position from its prepared record: editable with the formula put and
// choice functions when its grid entry allows editing and it is not the result column.
void Add_formula_cell_line(Out& o, int j, int k, const char* label, const char* value) {
  const Line_record prepared = o.lines[o.n];
  const bool editable = cell_attr(list_formula_edit, j, k) != 0 && k != COLUMNS;
  Add_menu_line(o.lines, o.n, o.table, label, value, "", editable ? EF_Line_put_formula_field : EF_NONE,
                IT_Choices_formula_field, prepared.dom, 0, prepared.token, cal_formula_line, uint16_t(k), uint16_t(j),
                editable ? 1 : 0, 1, prepared.ival, prepared.fval, prepared.min, prepared.max, k > 1 ? 1 : 0, o.ctx, 0,
                Auth_calc);
  o.lines[o.n].width = uint8_t(cell_attr(list_formula_wid, j, k));
  ++o.n;
}

// A plain line: label and value, nothing editable.
void add_plain_line(Out& o, int j, int k, const char* label, const char* value, uint8_t indent = 0) {
  const Line_record prepared = o.lines[o.n];
  Add_menu_line(o.lines, o.n, o.table, label, shown(value), "", EF_NONE, IT_NONE, 0, 0, prepared.token, 0,
                uint16_t(k), uint16_t(j), 0, 0, prepared.ival, prepared.fval, prepared.min, prepared.max, indent, o.ctx,
                0, Auth_calc);
  ++o.n;
}

// Appends a text to the value and the line text of a line (cut at their sizes).
template <size_t A, size_t B>
void append_both(char (&value)[A], char (&line_text)[B], const char* add) {
  size_t n = std::strlen(value);
  std::snprintf(value + n, A - n, "%s", add);
  n = std::strlen(line_text);
  std::snprintf(line_text + n, B - n, "%s", add);
}
// Appends " (text)" to the value and the line text of a line.
void append_paren(Line_record& l, const char* text) {
  char add[64];
  Fit_format(add, sizeof add, " (%s)", text);
  append_both(l.value, l.line_text, add);
}

// Replaces lines from..n-1 by one line of the given texts at indent 1 (a summary that is not edited).
void fold(Out& o, int from, const char* label, const char* value, uint16_t pnum) {
  const Line_record first = o.lines[from];
  o.n = from;
  Add_menu_line(o.lines, o.n, o.table, label, shown(value), "", EF_NONE, IT_NONE, 0, 0, 0, pnum, first.bnum, first.over,
                0, 0, 0, 0.0, 0, 0, 1, o.ctx, 0, Auth_calc);
  ++o.n;
}

// The value text of line i cut or padded to w characters; a run of blanks only shows underscores.
void cut(char* out, size_t size, const char* value, int w) {
  std::snprintf(out, size, "%-*.*s", w, w, value);
  bool blank = true;
  for (const char* p = out; *p; ++p)
    if (*p != ' ') blank = false;
  if (blank)
    for (char* p = out; *p; ++p) *p = '_';
}

const char* calclists_phrase(unsigned id) { return Get_phrase(id); }

// ---- The tab lists (586 to 589) ----
enum Tab { TAB_SCHEDULE, TAB_LOGIC, TAB_RESULT, TAB_INPUTS };

bool op_in(int op, int lo, int hi) { return op >= lo && op <= hi; }

int build_tab(Tab tab, const Menu_table* table, int32_t* ctx, Line_record* lines) {
  const int c = ctx ? int(ctx[DK_CALPT]) : 0;
  if (!point_exists(c)) return 0;
  Out o{table, ctx, lines};
  const int end = used_end(c);
  for (int j = 1; j <= FORMULA_LINES; ++j) {
    const Formula_row row = formula_row(c, j);
    const int op = row.raw[0];
    const int first = o.n;  // the first line this formula line wrote
    for (int k = 1; k <= COLUMNS && o.room(); ++k) {
      if (!cell_attr(list_formula_show, j, k)) continue;
      char value[64];
      prepare_cell(o, j, k, op, value, sizeof value);
      switch (tab) {
        case TAB_SCHEDULE:
          if (op == Op_schedule && k == 1) add_plain_line(o, j, k, calclists_phrase(FPH_Datapoint_type), value);
          else if (op == Op_schedule && k == 3) Add_formula_cell_line(o, j, k, calclists_phrase(FPH_From), value);
          else if (op == Op_schedule && k == 5) Add_formula_cell_line(o, j, k, calclists_phrase(FPH_Days), value);
          else if (op == Op_schedule_to && k == 3) Add_formula_cell_line(o, j, k, calclists_phrase(FPH_To), value);
          else if (op == Op_schedule_to && k == 5) {
            Add_formula_cell_line(o, j, k, calclists_phrase(FPH_Holidays), value);
            // The days line moves behind the "To" line: From, To, Days, Holidays.
            if (o.n >= 3) std::swap(o.lines[o.n - 3], o.lines[o.n - 2]);
          }
          break;
        case TAB_LOGIC:
          if (!op_in(op, 131, 133)) break;
          if (k == 1) add_plain_line(o, j, k, calclists_phrase(FPH_Datapoint_type), value);
          else if (k == COLUMNS) {
            if (o.n - 6 >= first) append_paren(o.lines[o.n - 6], value);
          } else Add_formula_cell_line(o, j, k, calclists_phrase(k % 2 ? FPH_Datapoint : FPH_Operator), value);
          break;
        case TAB_RESULT:
          if (op_in(op, 144, 159)) {
            if (k == COLUMNS) break;
            const unsigned label = k == 1 ? FPH_Type : k % 2 == 0 ? FPH_Operator : row.raw[2] == 195 ? FPH_Condition : FPH_Datapoint;
            Add_formula_cell_line(o, j, k, calclists_phrase(label), value);
          } else if (op == Op_blank && k == 1 && end < j) {
            Add_formula_cell_line(o, j, k, calclists_phrase(FPH_Type), value);
          }
          break;
        case TAB_INPUTS:
          if (!op_in(op, 124, 126) || k == COLUMNS) break;
          if (k == 1) add_plain_line(o, j, k, calclists_phrase(FPH_Datapoint_type), value);
          else Add_formula_cell_line(o, j, k, calclists_phrase(FPH_Input), value);
          break;
      }
    }
  }
  return o.n;
}

// ---- The definition of one calculation (585) ----
// The label of column k of formula line op; empty when the column takes the generic "op:%d".
unsigned column_label(int op, int k) {
  if (k == 1) return FPH_Datapoint_type;
  if (op_in(op, 'J', 'c') || op == 'H') return k == 3 ? FPH_Input : 0;
  if (op == 'G' || op == 'I') return k == 3 ? FPH_Output : 0;
  if (op_in(op, 'e', 'k')) return k == 3 ? FPH_Number : 0;
  if (op == 'l' || op == 'm') return k == 3 ? FPH_Value : 0;
  if (op_in(op, 124, 126)) return k == COLUMNS ? FPH_Value : FPH_Input;
  if (op == 'z' || op == '{') return k == 3 ? FPH_Temperature : k == 5 ? FPH_Humidity : 0;
  if (op_in(op, 131, 133)) return k % 2 ? FPH_Datapoint : FPH_Operator;
  if (op_in(op, 144, 159)) return k % 2 == 0 ? FPH_Operator : FPH_Datapoint;
  if (op == Op_refrig) return k == 3 ? FPH_Refrigerant : FPH_Input;
  return 0;
}

void add_labelled_cell(Out& o, int j, int k, int op, const char* value) {
  const unsigned id = column_label(op, k);
  char label[40];
  if (id) Copy_text(label, calclists_phrase(id), int(sizeof label) - 1);
  else std::snprintf(label, sizeof label, "op:%d", k);
  Add_formula_cell_line(o, j, k, label, value);
}

void definition_cell(Out& o, int c, int j, int k, const Formula_row& row, int end, int line_first, int prev_first,
                     const char* value) {
  const int op = row.raw[0];
  if (op == Op_schedule || op == Op_schedule_to) {
    if (op == Op_schedule && k == 1) add_plain_line(o, j, k, calclists_phrase(FPH_Datapoint_type), value);
    else if (k == 3) Add_formula_cell_line(o, j, k, calclists_phrase(op == Op_schedule ? FPH_From : FPH_To), value);
    else if (k == 5)
      Add_formula_cell_line(o, j, k, calclists_phrase(op == Op_schedule ? FPH_Days : FPH_Holidays), value);
    else if (k == COLUMNS && op == Op_schedule) Add_formula_cell_line(o, j, k, calclists_phrase(FPH_Value), value);
    // From, Days, Value of the 'r' line and To, Holidays of this one become one summary line.
    if (op == Op_schedule_to && k == 5 && o.n - 5 >= prev_first && prev_first >= 0) {
      const Line_record* l = o.lines + o.n - 5;
      char label[256], paren[64];
      std::snprintf(label, sizeof label, "%s -> %s %s  %s", l[0].value, l[3].value, l[1].value, l[4].value);
      std::snprintf(paren, sizeof paren, "(%s)", l[2].value);
      fold(o, o.n - 5, label, paren, cal_depend_order);
    }
    return;
  }
  if (op_in(op, 'J', 'c') || op == 'H' || op == 'G' || op == 'I' || op == 'z' || op == '{' || op == Op_refrig) {
    if (k != COLUMNS) {
      add_labelled_cell(o, j, k, op, value);
      return;
    }
    const int back = (op == 'z' || op == '{' || op == Op_refrig) ? 3 : 2;
    if (o.n - back >= line_first) append_paren(o.lines[o.n - back], value);
    return;
  }
  if (op_in(op, 'e', 'k') || op == 'l' || op == 'm') {
    if (k == 4 && o.n - 1 >= line_first) {
      Line_record& l = o.lines[o.n - 1];
      char add[64];
      Fit_format(add, sizeof add, " %s", value);
      append_both(l.value, l.line_text, add);
      return;
    }
    add_labelled_cell(o, j, k, op, value);
    return;
  }
  if (op_in(op, 124, 126) || op_in(op, 131, 133)) {
    if (k != COLUMNS || o.n - 5 < line_first) {
      add_labelled_cell(o, j, k, op, value);
      return;
    }
    const Line_record* l = o.lines + o.n - 5;
    char label[256], folded_value[64];
    std::snprintf(label, sizeof label, "%s %s %s %s %s", l[0].value, l[1].value, l[2].value, l[3].value, l[4].value);
    Fit_format(folded_value, sizeof folded_value, op_in(op, 124, 126) ? " (%s)" : "%s", value);
    fold(o, o.n - 5, label, folded_value, op_in(op, 124, 126) ? uint16_t(5411) : uint16_t(cal_formula_style));
    return;
  }
  if (op_in(op, 144, 159)) {
    if (k != COLUMNS) {
      add_labelled_cell(o, j, k, op, value);
      return;
    }
    char label[256], a[8], b[8], cc[8], d[8], e[8], f[8];
    if (row.raw[2] == 195) {
      if (o.n - 2 < line_first) return;
      const Line_record* l = o.lines + o.n - 2;
      cut(a, sizeof a, l[1].value, 4);
      std::snprintf(label, sizeof label, "%-4.4s                         %s", a, l[0].value);
      fold(o, o.n - 2, label, value, cal_formula_units);
      return;
    }
    if (o.n - 6 < line_first) return;
    const Line_record* l = o.lines + o.n - 6;
    cut(a, sizeof a, l[1].value, 4);
    cut(b, sizeof b, l[2].value, 3);
    cut(cc, sizeof cc, l[3].value, 4);
    cut(d, sizeof d, l[4].value, 3);
    cut(e, sizeof e, l[5].value, 4);
    cut(f, sizeof f, l[0].value, 4);
    std::snprintf(label, sizeof label, "%-4.4s %-3.3s %-4.4s %-3.3s %-4.4s       %s", a, b, cc, d, e, f);
    fold(o, o.n - 6, label, value, cal_formula_units);
    return;
  }
  if (op == Op_end) {
    if (k != 1) return;
    char label[256];
    std::snprintf(label, sizeof label, "****** %s ******", calclists_phrase(FPH_Press_to_insert_new_line));
    Add_menu_line(o.lines, o.n++, o.table, label, " ", "", EF_Line_insert_formula_line, IT_NONE, 0, 0, 0,
                  cal_formula_line, 1, uint16_t(j), 0, 1, 0, 0.0, 0, 0, 0, o.ctx, 0, Auth_calc);
    if (!o.room()) return;
    std::snprintf(label, sizeof label, "%s         %s", calclists_phrase(FPH_if_first_True_line),
                  calclists_phrase(FPH_Result));
    Add_menu_line(o.lines, o.n++, o.table, label, calclists_phrase(FPH_Value), "", EF_NONE, IT_NONE, 0, 0, 0, 0, 1,
                  uint16_t(j), 0, 0, 0, 0.0, 0, 0, 0, o.ctx, 0, Auth_calc);
    return;
  }
  // Any other operation: the cell as it stands.
  char label[40];
  if (k == 1)
    Copy_text(label, calclists_phrase(op == Op_blank && end < j ? FPH_New : FPH_Datapoint_type), int(sizeof label) - 1);
  else std::snprintf(label, sizeof label, "other %d %d", k, op);
  if (cell_attr(list_formula_edit, j, k) && k != 2 && k != COLUMNS) Add_formula_cell_line(o, j, k, shown(label), shown(value));
  else add_plain_line(o, j, k, shown(label), value, 1);
  (void)c;
}
}  // namespace

// Type 584: the "New Calc" line while a point is free, the column head, one line per listed point.
int Build_calculation_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  Out o{table, ctx, lines};
  int free_point = 0;
  for (int j = 1; j <= CALC_POINTS && !free_point; ++j)
    if (!point_exists(j)) free_point = j;
  if (free_point) {
    char value[16];
    std::snprintf(value, sizeof value, "%s-%02d", calclists_phrase(FPH_Ca), free_point);
    Add_menu_line(lines, o.n++, table, calclists_phrase(FPH_New_Calc), value, "", EF_Line_new_calc_point,
                  IT_Choices_formula_field, 0, 0, 5, 0, 0, uint16_t(free_point), 1, 17, free_point, 0.0, 0, 255, 0, ctx,
                  0, Auth_calc);
  }
  Line_record head{};
  head.over = 0;
  Format_point_line(&head);
  Add_menu_line(lines, o.n++, table, head.format_text, " ", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0,
                0, ctx, 0, Auth_calc);
  const int count = get_or_0(Db_getval(list_mmi_bp, 1));
  for (int e = 1; e <= count && o.n < Line_points_max; ++e) {
    const int c = get_or_0(Db_getval(list_mmi_bp, e + 1));
    Line_record point{};
    point.over = uint16_t(c);
    Format_point_line(&point);
    Add_menu_line(lines, o.n++, table, point.format_text, " ", "", EF_NONE, IT_NONE, 0, 0, 0, cal_formula_desc,
                  uint16_t(c), uint16_t(e), 0, 0, 0, 0.0, 0, 0, 0, ctx, 0, Auth_calc);
  }
  return o.n;
}

// Type 585: units, style, description and every formula cell of the context's calculation, then
// its current value.
int Build_calc_table_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int c = ctx ? int(ctx[DK_CALPT]) : 0;
  if (c < 1 || c > CALC_POINTS) return 0;
  Out o{table, ctx, lines};
  auto token_line = [&](unsigned label, uint16_t pnum) {
    Line_record r{};
    r.pnum = pnum;
    r.context = ctx;
    Line_value_by_position(&r);
    Add_menu_line(lines, o.n++, table, calclists_phrase(label), shown(r.format_text), "", EF_Line_put_calc_units_style,
                  IT_Choices_formula_field, 0, 0, 5, pnum, 0, 0, 1, 1, r.ival, 0.0, 0, 255, 0, ctx, 0, Auth_calc);
  };
  token_line(FPH_Units, cal_formula_units);
  if (!point_exists(c)) return o.n;
  token_line(FPH_Style, cal_formula_style);
  char desc[DB_MAX_ELEM_SIZE + 1] = "";
  if (Db_gets(desc, cal_formula_desc, c) != AOK) desc[0] = 0;
  Add_menu_line(lines, o.n++, table, calclists_phrase(FPH_Description), desc, "", EF_Line_put_value_at, IT_NONE, 0, 0,
                0, cal_formula_desc, uint16_t(c), 0, 1, 1, 0, 0.0, 0, 0, 0, ctx, 0, Auth_calc);
  const int end = used_end(c);
  int prev_first = -1;
  for (int j = 1; j <= FORMULA_LINES; ++j) {
    const Formula_row row = formula_row(c, j);
    const int line_first = o.n;
    for (int k = 1; k <= COLUMNS && o.room(); ++k) {
      if (!cell_attr(list_formula_show, j, k)) continue;
      char value[64];
      prepare_cell(o, j, k, row.raw[0], value, sizeof value);
      definition_cell(o, c, j, k, row, end, line_first, prev_first, value);
    }
    if (o.n > line_first) prev_first = line_first;
  }
  if (o.room()) {
    Line_record title{}, value{};
    title.pnum = value.pnum = cal_formula_line;
    title.bnum = value.bnum = COLUMNS;
    title.over = 14;
    value.over = 15;
    title.context = value.context = ctx;
    Format_line_value_unit(&title);
    Format_line_value_unit(&value);
    Add_menu_line(lines, o.n++, table, shown(title.format_text), shown(value.format_text), "", EF_NONE, IT_NONE, 0, 0,
                  0, cal_formula_line, COLUMNS, 14, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0, Auth_calc);
  }
  return o.n;
}

// Types 586 to 589: the formula lines of one kind of the context's calculation.
int Build_calc_schedule_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return build_tab(TAB_SCHEDULE, table, ctx, lines);
}
int Build_calc_logic_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return build_tab(TAB_LOGIC, table, ctx, lines);
}
int Build_calc_result_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return build_tab(TAB_RESULT, table, ctx, lines);
}
int Build_calc_input_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return build_tab(TAB_INPUTS, table, ctx, lines);
}
