// ACT-CALC.cpp -- write actions of the calculated points: the unit and the style of a point stay
// in agreement (a new style writes its formula template), and a calculated value is passed on to
// the output point the calculated point drives.
//
// Every action follows the write-action contract: it does nothing when the value did not change,
// checks before it writes, writes related parameters with local puts and ignores their results.
#include <cstring>

#include "Database/ACT-INT.h"
#include "Database/DB-RW-INT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int FORMULA_TOKENS = 13, TOKEN_BYTES = 8;
constexpr uint8_t PLACEHOLDER = 0x3F, END = 0x8C, KIND_NONE = 0xFF;
constexpr int NODE_DIGITAL = 0, NODE_ANALOG = 2;

uint8_t Style_flag = 0;

// Kind of a unit token: 0 on/off, 2 a number, KIND_NONE for a code that is no unit.
uint8_t Unit_kind(int32_t unit) { return unit >= 2 && unit <= 29 ? Calc_token_kind(unit) : KIND_NONE; }
uint8_t Style_kind(int32_t style) {
    if (style >= 31 && style <= 36) return 0;
    if (style >= 41 && style <= 47) return 2;
    return KIND_NONE;
}

struct Token { uint8_t code; uint16_t ref; uint8_t b4, b5; };

void Put_token(int p, int k, const Token& t) {
    uint8_t raw[TOKEN_BYTES] = {0};
    raw[0] = t.code;
    raw[2] = (uint8_t)(t.ref & 0xff);
    raw[3] = (uint8_t)(t.ref >> 8);
    raw[4] = t.b4;
    raw[5] = t.b5;
    Db_puta(raw, DB_PN(cal_formula_line), p, k);
}

void Clear_formula(int p) {
    for (int k = 1; k <= FORMULA_TOKENS; k++) Put_token(p, k, Token{0, 0, 0, 0});
}

// The template of a style, token by token; false for a style without one.
bool Style_template(int32_t style, int32_t unit, Token* t, int* n) {
    const uint8_t u = (uint8_t)((unit - 4 >= 0 && unit - 4 <= 25) ? 74 + (unit - 4) : 77);
    const Token q{PLACEHOLDER, 0, 0, 0}, end{END, 0, 0, 0};
    switch (style) {
    case 31: { const Token s[] = {{71, 0, 0, 0}, q, end, {144, 181, 0, 0}, q, {145, 195, 0, 0}}; *n = 6; std::memcpy(t, s, sizeof s); return true; }
    case 32: {
        const Token s[] = {{77, 0, 0, 0}, {104, 800, 0, 0}, {104, 700, 0, 0}, q, end, {145, 181, 0xEE, 0xCA}, {144, 181, 0xE7, 0xCB}, q};
        *n = 8; std::memcpy(t, s, sizeof s); return true;
    }
    case 33: { const Token s[] = {{72, 0, 0, 0}, {71, 0, 0, 0}, q, end, {144, 181, 0xEA, 0xD7}, {145, 182, 0, 0}, q}; *n = 7; std::memcpy(t, s, sizeof s); return true; }
    case 34: { const Token s[] = {{0x72, 0, 0, 0x7F}, {0x73, 0, 0, 0xFF}, q, end, q, {151, 195, 0, 0}}; *n = 6; std::memcpy(t, s, sizeof s); return true; }
    case 36: { const Token s[] = {{71, 0, 0, 0}, q, end, q, {151, 195, 0, 0}}; *n = 5; std::memcpy(t, s, sizeof s); return true; }
    case 41: { const Token s[] = {{u, 0, 0, 0}, {u, 0, 0, 0}, {71, 0, 0, 0}, q, end, q, {151, 183, 0, 0}, {152, 195, 0, 0}}; *n = 8; std::memcpy(t, s, sizeof s); return true; }
    case 42:
    case 43:
    case 44: {
        const Token s[] = {{u, 0, 0, 0}, {u, 0, 0, 0}, {(uint8_t)(style + 82), 181, 0xCA, 0}, q, end, q, {153, 195, 0, 0}};
        *n = 7; std::memcpy(t, s, sizeof s); return true;
    }
    case 46: { const Token s[] = {{u, 0, 0, 0}, {71, 0, 0, 0}, q, end, q, {151, 182, 0, 0}}; *n = 6; std::memcpy(t, s, sizeof s); return true; }
    case 47: { const Token s[] = {{u, 0, 0, 0}, q, end, q, {151, 195, 0, 0}}; *n = 5; std::memcpy(t, s, sizeof s); return true; }
    default: return false;
    }
}

}  // namespace

// A point's unit: a code that is no unit, or any unit while the point drives an output, is
// refused; a unit of the other kind (on/off or number) gives the point that kind's first style.
int Act_cal_formula_units(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int p = Act_index(r, 0);
    if (r->new_value != 0 && Unit_kind(r->new_value) == KIND_NONE) return VAL;
    if (Db_getval(DB_PN(dbsy_cal_bp_index), p) != 0) return VAL;
    if (Unit_kind(r->old_value) == Unit_kind(r->new_value)) return AOK;
    if (r->new_value == 0) {
        Put_token(p, 1, Token{0, 0, 0, 0});
        Db_setdefault(DB_PN(cal_formula_desc), p);
    } else {
        Db_putval(r->new_value == 2 ? 31 : 41, DB_PN(cal_formula_style), p);
    }
    return AOK;
}

// A point's style: it must fit the unit's kind; a style with a template writes it as the formula,
// the receiving styles (and 0) empty the formula.
int Act_cal_formula_style(Db_store_req* r) {
    if (r->changed == CHG_SAME || Style_flag) return AOK;
    const int p = Act_index(r, 0);
    const int32_t unit = Db_getval(DB_PN(cal_formula_units), p), style = r->new_value;
    if (unit != 0 && Style_kind(style) != Unit_kind(unit)) return VAL;
    if (unit == 0 && style != 0) return VAL;
    Token t[FORMULA_TOKENS];
    int n = 0;
    const bool receiving = style == 0 || style == 35 || style == 45;
    if (!receiving && !Style_template(style, unit, t, &n)) return VAL;
    if (receiving) {
        Put_token(p, 1, Token{0, 0, 0, 0});
        Db_setdefault(DB_PN(cal_point_value), p);
        return AOK;
    }
    Style_flag = 1;
    Clear_formula(p);
    for (int k = 0; k < n; k++) Put_token(p, k + 1, t[k]);
    Style_flag = 0;
    return AOK;
}

// A new calculated value is stamped, makes the nodes that read the point pending, and is passed
// on to the output the point drives (not while the
// output is overridden, nor to a digital output that ignores the value it receives).
int Act_cal_point_value(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int p = Act_index(r, 0);
    Db_putval(Db_getval(DB_PN(syst_current_tot_sec)), DB_PN(cal_last_change), p);
    if (unit_type == 74) Calc_pending_merge(DB_PN(cal_recalc_per_calpt), p);
    const int32_t out = Db_getval(DB_PN(dbsy_cal_bp_index), p);
    if (out == 0) return AOK;
    const int32_t type = Db_getval(DB_PN(dbsy_cal_node_type), p);
    if (type == NODE_ANALOG) {
        const int32_t ovr = Db_getval(DB_PN(anlg_override_status), BPINDEX, (int)out);
        if (ovr == 2 || ovr == 5) return AOK;
        Gl_putfval(r->new_value + Db_getfval(DB_PN(anlg_calibration), BPINDEX, (int)out), DB_PN(anlg_current_value), BPINDEX, (int)out);
    } else if (type == NODE_DIGITAL) {
        const int32_t ovr = Db_getval(DB_PN(digi_override_status), BPINDEX, (int)out);
        if (ovr == 2 || ovr == 5) return AOK;
        if (Db_getval(DB_PN(digi_bcast), BPINDEX, (int)out) == 2 && Db_getval(DB_PN(digi_ignore_broadcast), BPINDEX, (int)out)) return AOK;
        Gl_putval(r->new_value != 0 ? 1 : 0, DB_PN(digi_current_value), BPINDEX, (int)out);
    }
    return AOK;
}
