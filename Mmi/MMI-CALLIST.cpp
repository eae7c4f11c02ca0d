// The formula lists of the calculated points. Every element of a formula line is a dynamic-list
// field; one generator offers, for the element under the cursor, only the choices that fit there:
// the grammar of the formula (a function needs enough value lines above it), the kind and unit of
// a source, the class of the operands (value or on/off) and the enable flags the screen's init
// functions set in list_enable (one byte per token code). Storing the choice, inserting and
// deleting lines and the calculation itself belong to the put functions and the control task.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-CALTOKENS.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

uint8_t cal_list_kind = 0;

namespace {

constexpr int TOKEN_BLANK = 63, TOKEN_SEPARATOR = 140, TOKEN_INSERT = 62, TOKEN_SCHEDULE = 114;
constexpr int TOKEN_REFRIG = 121, TOKEN_DEWPOINT = 122, TOKEN_WETBULB = 123, TOKEN_CALC = 131;
constexpr int OPERAND_A_LINE = 180, OPERAND_LINE = 200, OPERAND_TRUE = 195, OPERAND_OFF = 215, OPERATOR_EQUAL = 234;

// List kinds: what the items are and how they are drawn.
enum : uint8_t {
  KIND_POINTS = 1,   // 0, board points, calculated points as -1 - j
  KIND_CODES = 2,    // token codes
  KIND_CALPTS = 3,   // calculated points 1..96
  KIND_REFRIG = 4,   // refrigerant indexes
  KIND_REFRIG_LINES = 5,
  KIND_DEWPOINT_LINES = 6,
  KIND_WETBULB_LINES = 7,
  KIND_EMPTY = 8,
};

}  // namespace

// ---- The token table (Mmi/MMI-CALTOKENS.h) -------------------------------------------------------------
namespace {

// Rows first..last: value class rising by cls_step per token; unit_text: the unit item's name follows
// the phrase ("SI psi", "Number Bar").
struct Token_run {
  uint8_t first, last, group, kind, cls, cls_step, arity, unit_text;
  uint16_t phrase, phrase_step;
};
constexpr Token_run token_runs[] = {
    {0, 0, 0, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, FPH_BLANK, 0},
    {2, 2, 9, 0, 101, 0, CALC_NONE, 0, FPH_OI, 0},            // OI
    {4, 4, 9, 2, 0, 0, CALC_NONE, 0, FPH_SI, 0},              // SI
    {5, 18, 9, 2, 1, 1, CALC_NONE, 1, FPH_SI, 0},             // SI psi .. SI pH
    {19, 23, 9, 2, 15, 1, CALC_NONE, 0, 0, 0},              // no text, not offered
    {24, 24, 9, 2, 20, 0, CALC_NONE, 1, FPH_SI, 0},           // SI fc
    {29, 29, 9, 2, 25, 0, CALC_NONE, 1, FPH_SI, 0},           // SI lx
    {31, 31, 10, 0, 101, 0, CALC_NONE, 0, FPH_Generic, 0},         // Generic
    {32, 32, 10, 0, 101, 0, CALC_NONE, 0, FPH_Cut_In_Out, 0},          // Cut In/Out
    {33, 33, 10, 0, 101, 0, CALC_NONE, 0, FPH_Formula_Latch, 0},          // Latch
    {34, 34, 10, 0, 101, 0, CALC_NONE, 0, FPH_Schedule, 0},         // Schedule
    {35, 35, 10, 0, 101, 0, CALC_NONE, 0, FPH_Receive, 0},         // Receive
    {36, 36, 10, 0, 101, 0, CALC_NONE, 0, FPH_Formula_Clone, 0},          // Clone
    {41, 41, 10, 2, 100, 0, CALC_NONE, 0, FPH_Generic, 0},         // Generic
    {42, 43, 10, 2, 100, 0, CALC_NONE, 0, FPH_Formula_Minimum, 1},          // Minimum, Maximum
    {44, 44, 10, 2, 100, 0, CALC_NONE, 0, FPH_Average, 0},          // Average
    {45, 45, 10, 2, 100, 0, CALC_NONE, 0, FPH_Receive, 0},         // Receive
    {46, 46, 10, 2, 100, 0, CALC_NONE, 0, FPH_Formula_Latch, 0},          // Latch
    {47, 47, 10, 2, 100, 0, CALC_NONE, 0, FPH_Formula_Clone, 0},          // Clone
    {61, 61, 1, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, FPH_Delete_1067, 0},      // <Delete>
    {62, 62, 1, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, FPH_Insert, 0},      // <Insert>
    {63, 63, 1, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, FPH_BLANK, 0}, // a blank line
    {71, 71, 1, 1, 101, 0, CALC_NONE, 0, FPH_RO, 0},          // RO
    {72, 72, 1, 0, 101, 0, CALC_NONE, 0, FPH_OI, 0},          // OI
    {73, 73, 1, 3, 5, 0, CALC_NONE, 0, FPH_VO, 0},            // VO
    {74, 74, 1, 2, 0, 0, CALC_NONE, 0, FPH_SI, 0},            // SI
    {75, 88, 1, 2, 1, 1, CALC_NONE, 1, FPH_SI, 0},            // SI psi .. SI pH
    {89, 93, 1, 2, 15, 1, CALC_NONE, 0, 0, 0},              // no text
    {94, 94, 1, 2, 20, 0, CALC_NONE, 1, FPH_SI, 0},           // SI fc
    {95, 98, 1, 2, 21, 1, CALC_NONE, 0, 0, 0},              // no text
    {99, 99, 1, 2, 25, 0, CALC_NONE, 1, FPH_SI, 0},           // SI lx
    {101, 101, 1, CALC_NONE, 0, 0, CALC_NONE, 0, FPH_Number, 0},       // Number
    {102, 105, 1, CALC_NONE, 1, 1, CALC_NONE, 1, FPH_Number, 0},       // Number psi, Bar, degrees F, degrees C
    {107, 107, 1, CALC_NONE, 6, 0, CALC_NONE, 1, FPH_Number, 0},       // Number ppm
    {108, 109, 1, CALC_NONE, 3, 1, CALC_NONE, 1, FPH_Formula_Delta, 0},        // Delta degrees F, C
    {114, 114, 1, CALC_NONE, 101, 0, CALC_NONE, 0, FPH_Schedule, 0},     // Schedule
    {115, 115, 1, CALC_NONE, 101, 0, CALC_NONE, 0, 0, 0},        // the schedule's second line
    {121, 121, 1, CALC_NONE, 100, 0, 0, 0, FPH_Refrig, 0},        // Refrig
    {122, 122, 1, CALC_NONE, 3, 0, 0, 0, FPH_Dewpoint, 0},          // Dewpoint
    {123, 123, 1, CALC_NONE, 3, 0, 0, 0, FPH_Formula_Wetbulb, 0},           // Wetbulb
    {124, 124, 1, CALC_NONE, 100, 0, 0, 0, FPH_Min, 0},        // Min
    {125, 125, 1, CALC_NONE, 100, 0, 0, 0, FPH_Max, 0},        // Max
    {126, 126, 1, CALC_NONE, 100, 0, 0, 0, FPH_Formula_Avg, 0},         // Avg
    {131, 131, 1, CALC_NONE, 100, 0, 0, 0, FPH_Calc, 0},         // Calc
    {133, 133, 1, CALC_NONE, 101, 0, 1, 0, FPH_P1485, 0},        // Logic
    {140, 140, 1, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, FPH_LINE, 0},// the end line
    {144, 144, 1, CALC_NONE, 101, 0, 1, 0, FPH_Off, 0},        // Off
    {145, 145, 1, CALC_NONE, 101, 0, 1, 0, FPH_On, 0},        // On
    {151, 159, 1, CALC_NONE, CALC_NONE, 0, 1, 0, CALC_LINE_REF_PHRASE, 1},
    {181, 189, 3, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, CALC_LINE_REF_PHRASE, 1},
    {195, 195, 3, CALC_NONE, 101, 0, CALC_NONE, 0, FPH_True, 0},     // True
    {201, 209, 4, CALC_NONE, CALC_NONE, 0, CALC_NONE, 0, CALC_LINE_REF_PHRASE, 1},
    {215, 215, 4, CALC_NONE, 101, 0, CALC_NONE, 0, FPH_Off, 0},     // Off
    {221, 222, 4, CALC_NONE, 101, 0, 1, 0, FPH_Formula_and, 1},         // and, or
    {231, 232, 4, CALC_NONE, 100, 0, 1, 0, FPH_Formula_less, 1},         // <, <=
    {234, 234, 4, CALC_NONE, 101, 0, 1, 0, FPH_Formula_equal, 0},         // =
    {235, 235, 4, CALC_NONE, 101, 0, 1, 0, FPH_Formula_not_equal, 0},         // no=
    {237, 237, 4, CALC_NONE, 100, 0, 1, 0, FPH_Formula_greater_or_equal, 0},         // >=
    {238, 238, 4, CALC_NONE, 100, 0, 1, 0, FPH_Formula_greater, 0},         // >
    {245, 245, 4, CALC_NONE, 100, 0, 0, 0, FPH_Formula_plus, 0},         // +
    {246, 246, 4, CALC_NONE, 100, 0, 0, 0, FPH_P3038, 0},        // -
    {247, 248, 4, CALC_NONE, 100, 0, 0, 0, FPH_Formula_times, 1},         // *, /
};

// Offering order of each offered group.
constexpr uint8_t order_functions[] = {61,  62,  63,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,
                                       82,  83,  84,  85,  86,  87,  88,  94,  99,  101, 102, 103, 104, 105,
                                       107, 108, 109, 122, 123, 121, 114, 124, 125, 126, 131, 133, 144, 145};
constexpr uint8_t order_operators[] = {221, 222, 231, 232, 234, 235, 237, 238, 245, 246, 247, 248};
constexpr uint8_t order_units[] = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 29};
constexpr uint8_t order_styles[] = {31, 36, 34, 32, 33, 35, 41, 47, 42, 43, 44, 46, 45};

struct Token_table {
  Calc_token rows[Calc_token_count];
};
template <size_t N>
constexpr void chain(Token_table& t, const uint8_t (&order)[N]) {
  for (size_t i = 0; i + 1 < N; ++i) t.rows[order[i]].next = order[i + 1];
}
constexpr Token_table make_token_table() {
  Token_table t{};
  for (Calc_token& r : t.rows) r = Calc_token{0, CALC_NONE, CALC_NONE, CALC_NONE, 0, 0, 0};
  for (const Token_run& run : token_runs)
    for (int id = run.first; id <= run.last; ++id) {
      const int k = id - run.first;
      t.rows[id] = Calc_token{run.group,
                              run.kind,
                              uint8_t(run.cls == CALC_NONE ? CALC_NONE : run.cls + run.cls_step * k),
                              run.arity,
                              0,
                              run.unit_text,
                              uint16_t(run.phrase ? run.phrase + run.phrase_step * k : 0)};
    }
  chain(t, order_functions);
  chain(t, order_operators);
  chain(t, order_units);
  chain(t, order_styles);
  return t;
}
constexpr Token_table token_table = make_token_table();
static_assert(token_table.rows[248].phrase == FPH_Formula_divide && token_table.rows[109].cls == 4 &&
              token_table.rows[45].next == 0);
}  // namespace

const Calc_token& Calc_token_row(int t) {
  static constexpr Calc_token none{0, CALC_NONE, CALC_NONE, CALC_NONE, 0, 0, 0};
  return t >= 0 && t < Calc_token_count ? token_table.rows[t] : none;
}

int Calc_token_first(int group) {
  switch (group) {
    case 1: return 61;
    case 4: return 221;
    case 9: return 2;
    case 10: return 31;
    default: return 0;
  }
}

bool Calc_class_admits(int wanted, int cls) {
  return wanted == CALC_NONE || cls == wanted || (wanted < 101 && cls < 101);
}

namespace {
// ---- The token codes --------------------------------------------------------------------------------
// cls: the unit of a value (0..99), 100 a value, 101 on/off, CALC_NONE. flag: 1 comparison or logic, 0
// arithmetic or a value function, CALC_NONE. The text is the phrase, followed by the unit's name where
// `with_unit` is set ("SI psi", "Number Bar").
struct Token_info {
  uint8_t cls, flag;
  uint16_t phrase;
  bool with_unit;
};
Token_info Token(int code) {
  const Calc_token& r = Calc_token_row(code);
  return {r.cls, r.arity, r.phrase, r.unit_text != 0};
}

// The codes of an offered group in their order, walked by the table's next column.
struct Offered {
  int group;
  struct Step {
    int code;
    int operator*() const { return code; }
    Step& operator++() { return code = Calc_token_row(code).next, *this; }
    bool operator!=(const Step& o) const { return code != o.code; }
  };
  Step begin() const { return {Calc_token_first(group)}; }
  Step end() const { return {0}; }
};
constexpr Offered line_chain{1}, operator_chain{4}, unit_chain{9}, style_chain{10};

// The text of a code: its phrase, with the unit's name after it for the unit tokens.
void Token_text(char* out, int code) {
  Token_info t = Token(code);
  out[0] = '\0';
  if (!t.phrase) return;
  if (t.with_unit) std::snprintf(out, 41, "%s %s", Get_phrase(t.phrase), Get_list_phrase(LIS_UNITS, t.cls));
  else Copy_text(out, Get_phrase(t.phrase), 40);
}

// ---- The formula ---------------------------------------------------------------------------------------
struct Formula_line {
  uint8_t token, type;
  int16_t a;
  uint8_t element[8];  // element b (4..7) in element[b]
};

int calpt = 0;  // the calculated point of the list being built

Formula_line Formula_line_at(int n) {
  uint8_t raw[8] = {};
  Formula_line l{};
  if (n < 1 || n > FORMULA_LINES || calpt < 1 || calpt > CALC_POINTS || Db_geta(raw, cal_formula_line, calpt, n) != AOK) return l;
  l.token = raw[0];
  l.type = raw[1];
  l.a = int16_t(uint16_t(raw[2] | raw[3] << 8));
  for (int b = 4; b < 8; ++b) l.element[b] = raw[b];
  return l;
}

bool List_code_enabled(int code) { return code >= 0 && Db_getval(list_enable, code + 1) != 0; }
void Set_enabled(int code, int on) { Db_putval(on, list_enable, code + 1); }

// Whether node `node` (a calculated point 1..96) depends on the list's calculated point.
bool Depends_on_calpt(int node) {
  if (node < 1 || node > 224) return false;
  uint32_t word = static_cast<uint32_t>(Db_getval(cal_depend_per_calpt, calpt, (node - 1) / 32 + 1));
  return (word & (0x80000000u >> ((node - 1) % 32))) != 0;
}
bool Has_dependants() {
  for (int w = 1; w <= 7; ++w)
    if (Db_getval(cal_depend_per_calpt, calpt, w)) return true;
  return false;
}

// The lines above n that may be referenced: 1..n-1, ending before a separator. Answers the line
// the scan stopped at (the separator, or n).
int Lines_above(int n, int* lines, int* count) {
  *count = 0;
  int k = 1;
  for (; k < n && k <= FORMULA_LINES; ++k) {
    if (Formula_line_at(k).token == TOKEN_SEPARATOR) break;
    lines[(*count)++] = k;
  }
  return k;
}

// A reference's class matches the wanted one: any for CALC_NONE, else equal, or both values.
bool Class_matches(int wanted, int cls) {
  return wanted == CALC_NONE || wanted == cls || (wanted <= 100 && cls <= 100);
}

void Add_item(int value) {
  if (dynlist_count < DYNLIST_MAX_ITEMS) dynlist_items[dynlist_count++] = value;
}

// ---- Build ------------------------------------------------------------------------------------------------
void Build_token_list(int n) {
  Mmi_set_whole(Mmi_edit_register, Mmi_whole(Mmi_edit_register) ? Mmi_whole(Mmi_edit_register) : TOKEN_BLANK);
  int own = Formula_line_at(n).token;
  if (own == TOKEN_SEPARATOR) {
    bool room_below = false;
    for (int k = n + 1; k <= FORMULA_LINES && !room_below; ++k) room_below = Formula_line_at(k).token <= TOKEN_BLANK;
    if (n <= 9 && room_below) Add_item(TOKEN_INSERT);
    return;
  }
  int lines[FORMULA_LINES], count = 0;
  int stop = Lines_above(n, lines, &count);
  bool separator_above = stop < n;
  int non_blank = 0, values = 0, pressure_or_temp = 0, temp = 0, percent = 0;
  for (int i = 0; i < count; ++i) {
    Formula_line l = Formula_line_at(lines[i]);
    if (l.token <= TOKEN_BLANK) continue;
    ++non_blank;
    if (Token(l.token).cls > 100) continue;
    ++values;
    pressure_or_temp += l.type == 5 || l.type == 7;
    temp += l.type == 7;
    percent += l.type == 9;
  }
  Set_enabled(TOKEN_INSERT, 0);
  Set_enabled(TOKEN_SCHEDULE, own == TOKEN_SCHEDULE);
  int separator = 0, free_below = 0;
  for (int k = stop; k <= FORMULA_LINES; ++k) {
    int t = Formula_line_at(k).token;
    if (!separator && t == TOKEN_SEPARATOR) separator = k;
    if (!free_below && k > n && t <= TOKEN_BLANK) free_below = k;
  }
  if (separator && free_below && (separator <= 9 || n > separator || free_below < separator)) {
    Set_enabled(TOKEN_SCHEDULE, 1);
    if (own > TOKEN_BLANK) Set_enabled(TOKEN_INSERT, 1);
  }
  if (!separator_above) {
    for (int code : line_chain) {
      if (code > 139) break;
      if (!List_code_enabled(code)) continue;
      bool offered = code < TOKEN_REFRIG                                  ? true
                     : code == TOKEN_REFRIG                               ? pressure_or_temp >= 1
                     : code == TOKEN_DEWPOINT || code == TOKEN_WETBULB    ? temp >= 1 && percent >= 1
                     : code == 133                                        ? non_blank >= 2
                                                                          : values >= 2;
      if (offered) Add_item(code);
    }
  } else {
    for (int code : line_chain)
      if ((code <= TOKEN_BLANK || code > TOKEN_SEPARATOR) && List_code_enabled(code)) Add_item(code);
    for (int code = 151; code <= 159; ++code)
      if (List_code_enabled(code)) Add_item(code);
  }
}

// The references (base + k) to the enabled lines above n that `take` accepts.
template <typename Take>
void Add_line_references(int n, int base, Take take) {
  int lines[FORMULA_LINES], count = 0;
  Lines_above(n, lines, &count);
  for (int i = 0; i < count; ++i) {
    int k = lines[i];
    if (k <= 9 && List_code_enabled(base + k) && take(Formula_line_at(k))) Add_item(base + k);
  }
}

int source_kind = CALC_NONE;  // the board-point kind of a source list, for the rows

void Build_source_list(int t) {
  Add_item(0);
  source_kind = Calc_token_kind(t);
  if (source_kind > 3) return;
  uint8_t points[256] = {};
  Db_getbp(points, source_kind, nullptr);
  int table = source_kind == 2 || source_kind == 3 ? 0 : 1;
  for (int i = 1; i <= points[0]; ++i) {
    int p = points[i];
    if (source_kind == 2) {
      int x = Db_getval(anlg_value_type, BPINDEX, p);
      if (x < 1 || x > 74 || Db_anlg_unit_of_value_type(x) != t - 74) continue;
    }
    int source = Point_source(table, p);
    if (source == calpt || (source >= 1 && source <= CALC_POINTS && Depends_on_calpt(source))) continue;
    Add_item(p);
  }
  int wanted = t >= 74 ? 4 + (t - 74) : t == 72 ? 2 : -1;
  if (wanted < 0) return;
  for (int j = 0; j < CALC_POINTS; ++j)
    if (j + 1 != calpt && !Depends_on_calpt(j + 1) && Db_getval(cal_formula_units, j + 1) == wanted) Add_item(-1 - j);
}

void Build_operand_a_list(int n, int t) {
  if (t <= 99) {
    cal_list_kind = KIND_POINTS;
    Build_source_list(t);
    return;
  }
  if (t == TOKEN_REFRIG) {
    cal_list_kind = KIND_REFRIG;
    for (int r = 0; r <= 40; ++r) Add_item(r);
    return;
  }
  Add_item(0);
  if (t == TOKEN_DEWPOINT || t == TOKEN_WETBULB) {
    cal_list_kind = t == TOKEN_DEWPOINT ? KIND_DEWPOINT_LINES : KIND_WETBULB_LINES;
    Add_line_references(n, OPERAND_A_LINE, [](const Formula_line& l) { return l.type == 7; });
    return;
  }
  int wanted = Token(t).flag != 0 ? CALC_NONE : 100;
  Add_line_references(n, OPERAND_A_LINE, [&](const Formula_line& l) { return Class_matches(wanted, Token(l.token).cls); });
  if (wanted == CALC_NONE && t > TOKEN_SEPARATOR) {
    int first = TOKEN_BLANK;
    for (int k = n + 1; k <= FORMULA_LINES && first == TOKEN_BLANK; ++k) first = Formula_line_at(k).token;
    if (first == TOKEN_BLANK || first == 0) Add_item(OPERAND_TRUE);
  }
}

void Build_operand_list(int n, int b, const Formula_line& line) {
  Add_item(0);
  int t = line.token;
  if (t == TOKEN_REFRIG) {
    cal_list_kind = KIND_REFRIG_LINES;
    Add_line_references(n, OPERAND_LINE, [](const Formula_line& l) { return l.type == 5 || l.type == 7; });
    return;
  }
  if (t == TOKEN_DEWPOINT || t == TOKEN_WETBULB) {
    cal_list_kind = t == TOKEN_DEWPOINT ? KIND_DEWPOINT_LINES : KIND_WETBULB_LINES;
    Add_line_references(n, OPERAND_LINE, [](const Formula_line& l) { return l.type == 9; });
    return;
  }
  int wanted = Token(t).flag == 0                                        ? 100
               : line.a > OPERAND_A_LINE && line.a <= OPERAND_A_LINE + 9 ? Token(Formula_line_at(line.a - OPERAND_A_LINE).token).cls
                                                                         : CALC_NONE;
  if ((b == 6 || b == 7) && wanted <= 100 && Token(line.element[4]).flag == 1) wanted = 101;
  bool min_max_avg = t == 124 || t == 125 || t == 126;
  if ((b == 4 || b == 6) && !min_max_avg) {
    for (int code : operator_chain) {
      Token_info op = Token(code);
      bool flag_ok = t == TOKEN_CALC ? op.flag == 0 : b == 4 || op.flag == 1;
      if (List_code_enabled(code) && Class_matches(wanted, op.cls) && flag_ok) Add_item(code);
    }
    return;
  }
  Add_line_references(n, OPERAND_LINE, [&](const Formula_line& l) { return Class_matches(wanted, Token(l.token).cls); });
  if (wanted > 100 && line.element[b - 1] == OPERATOR_EQUAL) Add_item(OPERAND_OFF);
}

void Build(const Variable_field* f) {
  dynlist_count = 0;
  dynlist_index = 0;
  dynlist_width = f->w;
  cal_list_kind = KIND_CODES;
  source_kind = CALC_NONE;
  calpt = cur_dim[DK_CALPT];
  if (calpt < 1 || calpt > CALC_POINTS) {
    cal_list_kind = KIND_EMPTY;
    Add_item(0);
    return;
  }
  int n = f->o, b = f->b;
  if (f->p == cal_formula_line && n >= 1 && n <= FORMULA_LINES) {
    if (b == 1) {
      dynlist_width = 10;
      Build_token_list(n);
    } else if (b == 2) {
      cal_list_kind = KIND_EMPTY;
      Add_item(0);
    } else if (b == 3) {
      Build_operand_a_list(n, Formula_line_at(n).token);
    } else if (b >= 4 && b <= 7) {
      Build_operand_list(n, b, Formula_line_at(n));
    } else {
      cal_list_kind = KIND_EMPTY;
      Add_item(0);
    }
  } else if (f->p == cal_formula_units) {
    if (Db_getval(dbsy_cal_bp_index, calpt) || Has_dependants()) return;
    Add_item(0);
    for (int code : unit_chain)
      if (List_code_enabled(code)) Add_item(code);
  } else if (f->p == cal_formula_style) {
    if (List_code_enabled(0)) Add_item(0);
    bool digital = Db_getval(cal_formula_units, calpt) == 2;
    for (int code : style_chain)
      if (List_code_enabled(code) && (digital ? code < 41 : code >= 41)) Add_item(code);
  } else if (f->p == 0) {
    cal_list_kind = KIND_CALPTS;
    for (int j = 1; j <= CALC_POINTS; ++j)
      if (Db_getval(cal_formula_units, j) == 0) Add_item(j);
  } else {
    cal_list_kind = KIND_EMPTY;
    Add_item(0);
  }
  for (int i = 0; i < dynlist_count; ++i)
    if (dynlist_items[i] == Mmi_whole(Mmi_edit_register)) {
      dynlist_index = i;
      break;
    }
}

// ---- Rows ------------------------------------------------------------------------------------------------
// Item 0 of a point or reference list: the unit of an SI source and "Not configured".
void Not_configured_text(char* out, const Variable_field* f) {
  int t = Formula_line_at(f->o).token;
  char unit[MMI_TEXT_SIZE] = "";
  if (f->p == cal_formula_line && t >= 75 && t <= 99) {
    Get_unit_text(unit, t - 74);
    std::snprintf(unit + std::strlen(unit), sizeof unit - std::strlen(unit), ":");
  }
  std::snprintf(out, 41, "%-7.7s%-14.14s", unit, Get_phrase(FPH_Not_configured));
}

// A reference to line k: the first three characters of that line's token text and k ("RO3").
void Line_reference_text(char* out, int k) {
  out[0] = '\0';
  Token_info t = Token(Formula_line_at(k).token);
  if (!t.phrase || t.phrase >= CALC_LINE_REF_PHRASE) return;
  char name[41];
  Token_text(name, Formula_line_at(k).token);
  std::snprintf(out, 41, "%-3.3s%d", name, k);
  if (out[2] == ' ') std::memmove(out + 2, out + 3, std::strlen(out + 3) + 1);
}

void Code_text(char* out, int code, const Variable_field* f) {
  out[0] = '\0';
  if (code == 0 && f->p == cal_formula_units && Db_getval(cal_formula_units, calpt)) {
    Copy_text(out, Get_phrase(FPH_Delete_1067), 40);
    return;
  }
  if (code == 0 && f->p == cal_formula_style) {
    Copy_text(out, Get_phrase(FPH_Clear_648), 40);
    return;
  }
  Token_info t = Token(code);
  if (t.phrase >= CALC_LINE_REF_PHRASE && t.phrase <= CALC_LINE_REF_PHRASE + 8) {
    int k = t.phrase - CALC_LINE_REF_PHRASE + 1;
    char reference[41];
    Line_reference_text(reference, k);
    if (cal_list_kind != KIND_REFRIG_LINES) {
      Copy_text(out, reference, 40);
      return;
    }
    // The refrigerant's pressure or temperature line with its unit in front.
    char unit[MMI_TEXT_SIZE] = "", shown[8] = "";
    int type = Formula_line_at(k).type;
    if (type == 5) Get_unit_text(unit, 1);
    else if (type == 7) std::snprintf(shown, sizeof shown, " %s", Get_unit_text(unit, 3));
    std::snprintf(out, 41, "%-3.3s: %-4.4s", type == 7 ? shown : unit, reference);
    return;
  }
  Token_text(out, code);
}

void Row_text(int item, char* out, const Variable_field* f) {
  int v = dynlist_items[item];
  out[0] = '\0';
  switch (cal_list_kind) {
    case KIND_POINTS: {
      if (v == 0) {
        Not_configured_text(out, f);
      } else if (v > 0 && source_kind <= 16) {
        Bdpt bp;
        Bdpt_decode(&bp, source_kind, v);
        Bdpt_addr_text(&bp);
        char name[MMI_TEXT_SIZE] = "";
        Db_gets(name, Bp_kind[source_kind].pnum[3], BPINDEX, v);
        Fit_format(out, 41, "%-6.6s %s", bp.text, name);
      } else if (v < 0) {
        char label[CALC_LABEL_SIZE];
        Copy_text(out, Format_calc_label(label, -v, 0), 40);
      }
      break;
    }
    case KIND_CODES:
    case KIND_REFRIG_LINES:
    case KIND_DEWPOINT_LINES:
    case KIND_WETBULB_LINES:
      if (v == 0 && cal_list_kind != KIND_CODES) break;
      Code_text(out, v, f);
      break;
    case KIND_CALPTS: std::snprintf(out, 41, "%-2.2s-%02d", Get_phrase(FPH_Ca), v); break;
    case KIND_REFRIG: Copy_text(out, Get_list_phrase(LIS_REFRIGERANT, v), 40); break;
    default: break;
  }
}

void Render(const Variable_field* f) {
  if (dynlist_index >= 0 && dynlist_index < dynlist_count)
    Mmi_set_whole(Mmi_edit_register, dynlist_items[dynlist_index]);
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    char text[41] = "";
    int item = Popup_list.row_items[i];
    if (item >= 0 && item < dynlist_count) Row_text(item, text, f);
    Copy_text_pad(Popup_list.row_texts[i], text, Popup_list.width < 40 ? Popup_list.width : 40);
  }
  int sel = Popup_list.selected_row;
  if (sel >= 0 && sel < POPUP_ROWS) Copy_text(Mmi_edit_register.text, Popup_list.row_texts[sel], MMI_TEXT_SIZE - 1);
}

// The quick answers: 0 and Delete choose the empty item, 1 and Insert "<Insert>"; chosen on a
// closed list, the choice is committed at once.
void Quick_answer(int key, const Variable_field* f) {
  bool empty_key = key == 48 || key == 176;
  int chosen = -1;
  switch (cal_list_kind) {
    case KIND_POINTS:
    case KIND_REFRIG_LINES:
    case KIND_DEWPOINT_LINES:
    case KIND_WETBULB_LINES:
      if (empty_key && dynlist_count > 0) chosen = 0;
      break;
    case KIND_CODES: {
      const uint16_t* set = empty_key ? null_choice_phrases : insert_phrases;
      for (int i = 0; i < dynlist_count && chosen < 0; ++i)
        if (Phrase_in_set(set, Token(dynlist_items[i]).phrase)) chosen = i;
      break;
    }
    default: break;
  }
  if (chosen < 0) return;
  dynlist_index = chosen;
  if (edit_mode) return;
  int v = dynlist_items[chosen];
  Mmi_set_whole(Mmi_edit_register, v);
  char text[41];
  if (v == 0 && cal_list_kind != KIND_CODES) Not_configured_text(text, f);
  else Token_text(text, v);
  Format_field_text(Mmi_edit_register.text, text, 0, f->w);
  key_pressed = 21;
}

}  // namespace

// A line mark names a line of the context's point by its reference ("RO3"), as the choice lists
// show it; other codes by their text.
void Calc_code_text(char* out, int code) {
  Token_info t = Token(code);
  if (t.phrase >= CALC_LINE_REF_PHRASE && t.phrase <= CALC_LINE_REF_PHRASE + 8) {
    calpt = cur_dim[DK_CALPT];
    Line_reference_text(out, int(t.phrase - CALC_LINE_REF_PHRASE) + 1);
    return;
  }
  Token_text(out, code);
}

void Dynlist_cal_gen(int command) {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  if (command == -2) {
    Build(f);
  } else if (command == -3) {
    calpt = cur_dim[DK_CALPT];
    Render(f);
  } else if (command == 48 || command == 176 || command == 49 || command == 177) {
    calpt = cur_dim[DK_CALPT];
    Quick_answer(command, f);
  }
}

namespace {
void Dynlist_cal() { dynlist_func = Dynlist_cal_gen; }
constexpr Mmi_code_row rows[] = {
    MMI_ROW(7946, Dynlist_cal),
};
}  // namespace

const Mmi_code_rows Cal_list_rows = {rows, sizeof rows / sizeof rows[0]};
