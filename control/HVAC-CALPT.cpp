// Calculated points: the token table shared with the formula editor, the evaluation of one
// formula (point inputs, constants, schedules, refrigerant and psychrometric functions, min /
// max / average, expressions and conditional results), the dependency order with loops refused,
// and the recalculation run of the I/O network task.
#include <cstring>

#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"
#include "control/HVAC-PRIV.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERN-TASK.h"

// ---- Token table -------------------------------------------------------------------------------
// One row per token 0..255. column: 1 operation, 3 operand A, 4 operand tokens, 9 result type,
// 10 style, 0 no token. src: point class 0 OI, 1 RO, 2 SI, 3 VO, 0xFF none. kind: unit of list
// UNITS 0..25, 100 numeric, 101 on/off. opclass: 0xFF operand, 0 numeric function or operator,
// 1 logic or comparison. next: next token of the same column (0 none). phrase: shown text (0:
// the editor names the line itself).
struct Calpt_token_row {
  uint8_t column, src, kind, opclass;
  uint16_t next, phrase;
};

namespace {
// Rows in use, as ranges: first, last, first unit kind (kinds rise with the token when step is
// 1), operator class. The column and the point class a token reads are the database's token class
// and token kind.
struct Token_range { uint8_t first, last, kind, step, opclass; };
constexpr Token_range kRanges[] = {
    {2, 2, 101, 0, 0xFF},      // "OI" on/off result
    {4, 24, 0, 1, 0xFF},       // "SI", "SI psi" ... numeric results, unit kinds 0..20
    {29, 29, 25, 0, 0xFF},     // "SI lx"
    {31, 36, 101, 0, 0xFF},  // styles of on/off points
    {41, 47, 100, 0, 0xFF},  // styles of numeric points
    {61, 63, 100, 0, 0},    // <Delete>, <Insert>, empty line
    {71, 71, 101, 0, 0},       // read a relay output
    {72, 72, 101, 0, 0},       // read an on/off input
    {73, 73, 100, 0, 0},       // read a variable output
    {74, 94, 0, 1, 0},         // read a sensor input of unit kind 0..20
    {99, 99, 25, 0, 0},
    {101, 105, 100, 0, 0},  // constants
    {107, 109, 100, 0, 0},
    {114, 115, 101, 0, 0},  // schedule (two lines)
    {121, 126, 100, 0, 0},  // refrigerant, dew point, wet bulb, min, max, avg
    {131, 131, 100, 0, 0},  // Calc
    {133, 133, 101, 0, 1},  // Logic
    {140, 140, 100, 0, 0},  // ruler
    {144, 145, 101, 0, 1},  // conditional Off / On
    {151, 159, 100, 0, 1},  // conditional line value
    {181, 189, 100, 0, 0xFF},  // operand A: line 1..9
    {195, 195, 101, 0, 0xFF},  // "True"
    {201, 209, 100, 0, 0xFF},  // operands: line 1..9
    {215, 215, 101, 0, 0xFF},  // "Off"
    {221, 222, 101, 0, 1},     // and, or
    {231, 232, 101, 0, 1},     // <, <=
    {234, 235, 101, 0, 1},     // =, no=
    {237, 238, 101, 0, 1},     // >=, >
    {245, 248, 100, 0, 0},     // + - * /
};

constexpr auto Build_tokens() {
  struct Table { Calpt_token_row r[256]; } t{};
  for (auto& row : t.r) row = {0, 0xFF, 0, 0xFF, 0, 0};
  for (const Token_range& g : kRanges)
    for (int k = g.first; k <= g.last; ++k)
      t.r[k] = {Calc_token_class(k), Calc_token_kind(k), uint8_t(g.kind + g.step * (k - g.first)), g.opclass, 0, 0};
  for (int k = 0; k < 256; ++k) {
    if (!t.r[k].column) continue;
    for (int j = k + 1; j < 256; ++j)
      if (t.r[j].column == t.r[k].column) {
        t.r[k].next = uint16_t(j);
        break;
      }
  }
  return t;
}
constexpr auto kTokens = Build_tokens();
}  // namespace

const Calpt_token_row* Calpt_token = kTokens.r;

// ---- Evaluation ----------------------------------------------------------------------------------
namespace {

struct Line {
  uint8_t op, type;
  int16_t a;
  uint8_t b[4];
};

// Line values and statuses of the last evaluation of each point.
int32_t g_value[CALC_POINTS + 1][FORMULA_LINES + 1];
uint8_t g_status[CALC_POINTS + 1][FORMULA_LINES + 1];

Line Read_formula_line(int n, int i) {
  uint8_t raw[8] = {};
  Db_geta(raw, cal_formula_line, n, i);
  Line l;
  l.op = raw[0];
  l.type = raw[1];
  l.a = int16_t(uint16_t(raw[2] | raw[3] << 8));
  std::memcpy(l.b, raw + 4, 4);
  return l;
}

int Severity(int s) {
  switch (s) {
    case 3: return 4;
    case 0: return 3;
    case 2: return 2;
    case 1: return 1;
    default: return 0;
  }
}
int Worst(int a, int b) { return Severity(b) > Severity(a) ? b : a; }

int32_t Round_tenths(float x) { return int32_t(x < 0 ? (x - 0.05f) * 10.0f : (x + 0.05f) * 10.0f); }
int32_t Div_round(int32_t x) { return x < 0 ? (x - 5) / 10 : (x + 5) / 10; }

struct Eval {
  int n;
  int32_t* v;
  uint8_t* st;
  Line line[FORMULA_LINES + 2];
  int overall;
  bool usable(int r) const { return r >= 1 && r <= 9 && st[r] < 3; }
  void error(int i, bool all) {
    st[i] = 3;
    if (all) overall = 3;
  }
  void merge(int i, int from) { st[i] = uint8_t(Worst(st[i], st[from])); }
};

// Source status of point a of class k (0 analog, 1 digital) from its information record.
int Source_status(int k, int a) {
  uint8_t rec[8] = {};
  Db_geta(rec, dbsy_point_info, k + 1, a);
  if (rec[6] && rec[3] == 2) return Db_getval(dbsy_point_status_rcv, k + 1, a);
  if (rec[6] && rec[4] == 0) return Db_getval(dbsy_point_status_cal, rec[6]);
  if (!rec[6]) return 0;
  if (rec[1] == 20) return Db_getval(dbsy_node_status_rco, rec[4], rec[5]);
  if (rec[1] == 21) return Db_getval(dbsy_node_status, 17, rec[4]);
  return Db_getval(dbsy_node_status, rec[0] + 1, rec[4]);
}

void Point_input(Eval& e, int i) {
  const Line& l = e.line[i];
  const int c = Calpt_token[l.op].src;
  if (l.a == 0 || l.a > 255 || l.a < -CALC_POINTS || c == 0xFF) {
    e.st[i] = 3;
    return;
  }
  if (l.a > 0) {
    const int k = (c == 2 || c == 3) ? 0 : 1;
    uint8_t rec[8] = {};
    Db_geta(rec, dbsy_point_info, k + 1, int(l.a));
    if (rec[0] != c) {
      e.st[i] = 3;
    } else {
      e.v[i] = k == 0 ? Round_tenths(Db_getfval(anlg_current_value, BPINDEX, int(l.a)))
                      : (Db_getval(digi_current_value, BPINDEX, int(l.a)) ? 10 : 0);
      e.st[i] = uint8_t(Source_status(k, l.a));
    }
  } else {
    const int m = -l.a;
    const int units = Db_getval(cal_formula_units, m);
    if (Calpt_token[units & 0xFF].src != c) {
      e.st[i] = 3;
    } else {
      e.v[i] = Db_getval(cal_point_value, m);
      e.st[i] = uint8_t(Db_getval(dbsy_point_status_cal, m));
    }
  }
  e.overall = Worst(e.overall, e.st[i]);
}

int32_t Combine(int op, int32_t a, int32_t b) {
  switch (op) {
    case 221: return (a && b) ? 10 : 0;
    case 222: return (a || b) ? 10 : 0;
    case 231: return a < b ? 10 : 0;
    case 232: return a <= b ? 10 : 0;
    case 234: return a == b ? 10 : 0;
    case 235: return a != b ? 10 : 0;
    case 237: return a >= b ? 10 : 0;
    case 238: return a > b ? 10 : 0;
    case 245: return a + b;
    case 246: return a - b;
    case 247: {
      const int64_t p = int64_t(a) * b;
      return int32_t(p < 0 ? (p - 5) / 10 : (p + 5) / 10);
    }
    case 248:
      if (b == 0) return a;
      return Div_round(int32_t(int64_t(a) * 100 / b));
    default: return a;
  }
}

bool Is_onoff_line(const Eval& e, int r) { return Calpt_token[e.line[r].type].kind == 101; }
}  // namespace

namespace {
bool Expression(Eval& e, int i) {
  const Line& l = e.line[i];
  int64_t value = 0;
  bool have = false, onoff = false;
  int op = 0;
  if (l.a == 195) {
    e.v[i] = 10;
    e.st[i] = 1;
    return true;
  }
  if (l.a >= 181 && l.a <= 189) {
    const int r = l.a - 180;
    if (!e.usable(r)) {
      e.st[i] = 3;
      return false;
    }
    value = e.v[r];
    e.st[i] = e.st[r];
    have = true;
    onoff = Is_onoff_line(e, r);
  } else if (l.a != 0) {
    e.st[i] = 3;
    return false;
  }
  bool expect_operand = !have;
  for (int k = 0; k < 4; ++k) {
    const int t = l.b[k];
    if (!t) continue;
    const bool is_operand = (t >= 201 && t <= 209) || t == 215;
    const bool is_operator = Calpt_token[t].column == 4 && !is_operand && t != 0;
    if (expect_operand) {
      if (!is_operand) {
        e.st[i] = 3;
        return false;
      }
      int32_t x = 0;
      if (t == 215) {
        x = 0;
      } else {
        const int r = t - 200;
        if (!e.usable(r)) {
          e.st[i] = 3;
          return false;
        }
        x = e.v[r];
        e.merge(i, r);
      }
      if (!op && !have) {
        value = x;
        onoff = t == 215 || (t != 215 && Is_onoff_line(e, t - 200));
      } else {
        value = Combine(op, int32_t(value), x);
        onoff = Calpt_token[op].opclass == 1;
      }
      have = true;
      expect_operand = false;
    } else {
      if (!is_operator) {
        e.st[i] = 3;
        return false;
      }
      op = t;
      expect_operand = true;
    }
  }
  if (!have || (expect_operand && op) || value < -32768 || value > 32767) {
    e.st[i] = 3;
    return onoff;
  }
  e.v[i] = int32_t(value);
  if (e.st[i] == 5) e.st[i] = 1;
  return onoff;
}
}  // namespace

uint8_t Calpt_schedule_line(const uint8_t* line_raw, const uint8_t* next_raw) {
  const int bits = Db_getval(syst_current_bit_day);
  if (((bits & 0xff) & line_raw[5]) == 0 && (((bits >> 8) & 0xff) & next_raw[5]) == 0) return 0;
  const int on = int16_t(uint16_t(line_raw[2] | line_raw[3] << 8));
  const int off = int16_t(uint16_t(next_raw[2] | next_raw[3] << 8));
  const int now = Db_getval(syst_current_time);
  if (on < off) return (on <= now && now < off) ? 10 : 0;
  return (now >= on || now < off) ? 10 : 0;
}

void Calpt_calculate(int n) {
  if (n > CALC_POINTS && n <= CALC_POINTS + 64) return Misc_relay_calculate(n - CALC_POINTS);
  if (n > CALC_POINTS + 64 && n <= CALC_POINTS + 64 + 48) return Misc_vo_calculate(n - CALC_POINTS - 64);
  if (n <= 0 || n > CALC_POINTS) return;
  const int style = Db_getval(cal_formula_style, n);
  if (style == 35 || style == 45) return;
  Eval e;
  e.n = n;
  e.v = g_value[n];
  e.st = g_status[n];
  e.overall = 1;
  for (int i = 1; i <= FORMULA_LINES; ++i) {
    e.v[i] = 0;
    e.st[i] = 5;
    e.line[i] = Read_formula_line(n, i);
  }
  e.line[FORMULA_LINES + 1] = Line{};
  bool have_result = false, conditional = false;
  int32_t result = 0;
  for (int i = 1; i <= FORMULA_LINES; ++i) {
    const Line& l = e.line[i];
    const int op = l.op;
    if (op == 0) break;
    if (op == 63 || op == 115 || op == 140) continue;
    if (op < 100) {
      Point_input(e, i);
    } else if (op <= 109) {
      e.v[i] = l.a;
      e.st[i] = 1;
    } else if (op == 114) {
      uint8_t raw[8] = {}, next[8] = {};
      Db_geta(raw, cal_formula_line, n, i);
      if (i < FORMULA_LINES) Db_geta(next, cal_formula_line, n, i + 1);
      e.st[i] = 1;
      e.v[i] = Calpt_schedule_line(raw, next);
    } else if (op == 121) {
      const int r = l.b[1] - 200;
      if (l.a < 0 || l.a > 40 || !e.usable(r)) {
        e.error(i, true);
        continue;
      }
      e.st[i] = 1;
      float x;
      if (l.type == 5) {
        x = Refrig_temp_to_pres(l.a, float(e.v[r]) / 10.0f);
      } else if (l.type == 7) {
        x = Refrig_pres_to_temp(l.a, float(e.v[r]) / 10.0f);
      } else {
        e.error(i, true);
        continue;
      }
      e.v[i] = Round_tenths(x);
      e.merge(i, r);
    } else if (op == 122 || op == 123) {
      const int rt = l.a - 180, rh = l.b[1] - 200;
      if (!e.usable(rt) || !e.usable(rh)) {
        e.error(i, true);
        continue;
      }
      e.st[i] = 1;
      const float t = float(e.v[rt]) / 10.0f, h = float(e.v[rh]) / 10.0f;
      e.v[i] = Round_tenths(op == 122 ? Dewpoint_f(t, h) : Wet_bulb_f(t, h));
      e.merge(i, rt);
      e.merge(i, rh);
    } else if (op >= 124 && op <= 126) {
      e.st[i] = 1;
      int refs[5], count = 0;
      bool bad = false;
      if (l.a) {
        if (l.a >= 181 && l.a <= 189 && e.usable(l.a - 180)) refs[count++] = l.a - 180;
        else bad = true;
      }
      for (int k = 0; k < 4 && !bad; ++k) {
        if (!l.b[k]) continue;
        if (l.b[k] >= 201 && l.b[k] <= 209 && e.usable(l.b[k] - 200)) refs[count++] = l.b[k] - 200;
        else bad = true;
      }
      if (bad || count == 0) {
        e.error(i, true);
        continue;
      }
      int32_t lo = e.v[refs[0]], hi = lo;
      int64_t sum = 0;
      for (int k = 0; k < count; ++k) {
        const int32_t x = e.v[refs[k]];
        lo = x < lo ? x : lo;
        hi = x > hi ? x : hi;
        sum += x;
        e.merge(i, refs[k]);
      }
      e.v[i] = op == 124 ? lo : op == 125 ? hi : Div_round(int32_t(sum * 10 / count));
    } else if (op == 131 || op == 133) {
      const bool onoff = Expression(e, i);
      if (op == 133 && !onoff) e.st[i] = 3;
    } else if (op == 144 || op == 145 || (op >= 151 && op <= 159)) {
      int named = 0;
      if (op >= 151) {
        named = op - 150;
        if (!e.usable(named)) {
          e.error(i, true);
          continue;
        }
      }
      if (named) e.v[i] = 10;
      if (!Expression(e, i)) e.st[i] = 3;
      if (e.st[i] == 3) {
        e.overall = 3;
        continue;
      }
      e.overall = Worst(e.overall, e.st[i]);
      conditional = true;
      if (e.v[i] != 0 && !have_result) {
        e.v[i] = op == 144 ? 0 : op == 145 ? 10 : e.v[named];
        result = e.v[i];
        have_result = true;
      } else {
        e.st[i] = uint8_t(e.st[i] + 4);
      }
      continue;
    } else {
      e.error(i, true);
      continue;
    }
    e.overall = Worst(e.overall, e.st[i]);
  }
  if (unit_type != 74) return;
  if (have_result)
    Gl_putval(result, cal_point_value, n);
  else if (!conditional)
    e.overall = 3;
  Gl_putval(e.overall, dbsy_point_status_cal, n);
}

int Calpt_line_value(int n, int line) { return g_value[n][line]; }
int Calpt_line_status(int n, int line) { return g_status[n][line]; }

void Calpt_run_due() {
  const uint32_t now = uint32_t(Db_getval(syst_current_tot_sec));
  uint32_t pending[7];
  for (int w = 0; w < 7; ++w) pending[w] = uint32_t(Db_getval(dbsy_calc_pt_pending, w + 1));
  // Relays whose pending switch is due are marked (their bits stay set from then on).
  const uint32_t next_end = uint32_t(Db_getval(mis_ro_next_end_of_delay));
  if (next_end != 0 && next_end <= now) {
    bool marked = false;
    for (int r = Db_getval(mis_ro_count); r >= 1; --r) {
      const uint32_t end = uint32_t(Db_getval(mis_ro_end_of_delay, r));
      if (end == 0 || end > now) continue;
      const int k = CALC_POINTS + r - 1, byte = k / 8;
      pending[byte / 4] |= 1u << ((3 - byte % 4) * 8 + 7 - k % 8);
      marked = true;
    }
    if (marked)
      for (int w = 3; w < 7; ++w) Db_putval(int32_t(pending[w]), dbsy_calc_pt_pending, w + 1);
  }
  const int32_t minute = int32_t(now / 60);
  if (minute != Db_getval(cal_last_sched_minute)) {
    for (int w = 0; w < 3; ++w) pending[w] |= uint32_t(Db_getval(cal_recalc_per_minute, w + 1));
    Db_putval(minute, cal_last_sched_minute);
  }
  bool any = false;
  for (uint32_t w : pending) any = any || w;
  if (!any) return;
  auto bit = [&](int item) {
    const int k = item - 1;
    const int byte = k / 8, bitpos = 7 - k % 8;
    // Bytes of the array in order: word w holds bytes 4w..4w+3, most significant first.
    const uint32_t word = pending[byte / 4];
    const int shift = (3 - byte % 4) * 8 + bitpos;
    return (word >> shift) & 1;
  };
  for (int k = 1; k <= 208; ++k) {
    const int item = Db_getval(cal_depend_order, k);
    if (item == 0) break;
    if (bit(item)) Calpt_calculate(item);
  }
  for (int w = 0; w < 3; ++w) Db_putval(0, dbsy_calc_pt_pending, w + 1);
}
