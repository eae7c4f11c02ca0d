// ACT-CALC.cpp -- write actions of the calculated points: a formula is edited token by token
// (delete, insert, placeholder, schedule pair, end marker), normalised, and its style derived from
// it; the unit and the style of a point stay in agreement (a new style writes its formula
// template); a calculated value is passed on to the output point the calculated point drives.
// Fix_calc_formula repairs a stored formula in place after the formula upgrade at start-up.
//
// Every action follows the write-action contract: it does nothing when the value did not change,
// checks before it writes, writes related parameters with local puts and ignores their results.
// The formula action works on a copy of the line and stores it only once the edit is accepted, so
// a refused edit leaves the formula as it was (the database puts the written token back).
#include <cstring>

#include "actions/ACT-INT.h"
#include "actions/ACTIONS.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int LAST_END_POS = 10;   // the end marker stands at positions 2..10
constexpr int LINE_REFS = 9;       // formula positions a line reference can name
constexpr uint8_t EMPTY = 0, DELETE = 0x3D, INSERT = 0x3E, PLACEHOLDER = 0x3F, END = 0x8C;
constexpr uint8_t SCHED_ON = 0x72, SCHED_OFF = 0x73, REFRIG = 0x79, DEWPOINT = 0x7A, WETBULB = 0x7B;
constexpr uint8_t MIN_OF = 124, MAX_OF = 126, CALC = 131, LOGIC = 133, OFF_IF = 144, ON_IF = 145;
constexpr uint8_t LINE_VALUE_IF = 151, LINE_A = 180, LINE_B = 200, OUTPUT_REF = 195;
constexpr uint8_t KIND_NONE = 0xFF;
// Result types of a line (unit tokens): on/off, a plain number, pressure, temperature, percent.
constexpr uint8_t RT_ONOFF = 2, RT_NUMBER = 4, RT_PSI = 5, RT_DEGF = 7, RT_PERCENT = 9;
constexpr int NODE_DIGITAL = 0, NODE_ANALOG = 2;
constexpr int STATUS_STARTUP = 2, RECEIVING_OUTPUT = 2;

// Re-entry guards: while set, the formula action or the style action returns at once.
uint8_t Formula_flag = 0, Style_flag = 0;

// Sets a guard for the lifetime of the object and puts the previous state back.
struct Guard {
    uint8_t& flag;
    uint8_t saved;
    explicit Guard(uint8_t& f) : flag(f), saved(f) { f = 1; }
    ~Guard() { flag = saved; }
};

// Kind of a unit token: 0 on/off, 2 a number, KIND_NONE for a code that is no unit.
uint8_t Unit_kind(int32_t unit) { return unit >= 2 && unit <= 29 ? Calc_token_kind(unit) : KIND_NONE; }
uint8_t Style_kind(int32_t style) {
    if (style >= 31 && style <= 36) return 0;
    if (style >= 41 && style <= 47) return 2;
    return KIND_NONE;
}
bool Receiving(int32_t style) { return style == 35 || style == 45; }

struct Token { uint8_t code; uint16_t ref; uint8_t b4, b5; };
struct Formula { uint8_t t[FORMULA_LINES][FORMULA_LINE_BYTES]; };

void Set_token(uint8_t* raw, const Token& t) {
    std::memset(raw, 0, FORMULA_LINE_BYTES);
    raw[0] = t.code;
    raw[2] = (uint8_t)(t.ref & 0xff);
    raw[3] = (uint8_t)(t.ref >> 8);
    raw[4] = t.b4;
    raw[5] = t.b5;
}

void Put_token(int p, int k, const Token& t) {
    uint8_t raw[FORMULA_LINE_BYTES];
    Set_token(raw, t);
    Db_puta(raw, DB_PN(cal_formula_line), p, k);
}

// The 13 stored tokens of point p, or nullptr for a point outside the table.
uint8_t* Formula_storage(int p) {
    const int pidx = Db_pidx(DB_PN(cal_formula_line));
    if (pidx < 0 || p < 1 || p > Db_dim_size(Parm_defs[pidx], 0) || Db_dim_size(Parm_defs[pidx], 1) != FORMULA_LINES)
        return nullptr;
    return Db_elem_storage(pidx, (p - 1) * FORMULA_LINES);
}

bool Read_formula(int p, Formula& f) {
    const uint8_t* s = Formula_storage(p);
    if (!s) return false;
    std::memcpy(f.t, s, sizeof f.t);
    return true;
}

// Stores the line; true when it differs from what was stored.
bool Store_formula(int p, const Formula& f) {
    uint8_t* s = Formula_storage(p);
    if (!s || std::memcmp(s, f.t, sizeof f.t) == 0) return false;
    std::memcpy(s, f.t, sizeof f.t);
    Db_pidx_count(DB_PN(cal_formula_line));
    return true;
}

int16_t Ref_of(const uint8_t* t) { return (int16_t)(uint16_t)(t[2] | t[3] << 8); }
void Set_ref(uint8_t* t, int v) {
    t[2] = (uint8_t)(v & 0xff);
    t[3] = (uint8_t)((v >> 8) & 0xff);
}

int End_pos(const Formula& f) {
    for (int i = 0; i < FORMULA_LINES; i++)
        if (f.t[i][0] == END) return i;
    return -1;
}

// Removes n tokens at position i (0-based); the tokens after it close the gap.
void Delete_at(Formula& f, int i, int n) {
    for (int j = i; j < FORMULA_LINES; j++) {
        if (j + n < FORMULA_LINES) std::memcpy(f.t[j], f.t[j + n], FORMULA_LINE_BYTES);
        else std::memset(f.t[j], 0, FORMULA_LINE_BYTES);
    }
}

// Inserts n tokens at position i: the tokens from i on move up into the next free (empty)
// positions.  False, with f unchanged, when fewer than n positions from i on are free.
bool Insert_at(Formula& f, int i, const uint8_t (*ins)[FORMULA_LINE_BYTES], int n) {
    uint8_t tail[FORMULA_LINES][FORMULA_LINE_BYTES];
    int kept = 0, freed = 0;
    for (int j = i; j < FORMULA_LINES; j++) {
        if (freed < n && f.t[j][0] == EMPTY) {
            freed++;
            continue;
        }
        std::memcpy(tail[kept++], f.t[j], FORMULA_LINE_BYTES);
    }
    if (freed < n) return false;
    for (int j = 0; j < n; j++) std::memcpy(f.t[i + j], ins[j], FORMULA_LINE_BYTES);
    for (int j = 0; j < kept; j++) std::memcpy(f.t[i + n + j], tail[j], FORMULA_LINE_BYTES);
    return true;
}

// The metric forms of a sensor operand or constant before the end marker become their base forms.
uint8_t Left_hand_form(uint8_t code) {
    switch (code) {
    case 0x4C: return 0x4B;
    case 0x4E: return 0x4D;
    case 0x63: return 0x5E;
    case 0x67: return 0x66;
    case 0x69: return 0x68;
    case 0x6D: return 0x6C;
    default: return code;
    }
}

bool Logic_operator(uint8_t t) { return t == 221 || t == 222 || (t >= 231 && t <= 238); }

// Result type of the line a reference names (1..9, before position i), 0 for none.
uint8_t Line_type(const Formula& f, int line, int i) {
    return line >= 1 && line <= LINE_REFS && line - 1 < i ? f.t[line - 1][1] : 0;
}

// Result type (byte 1) of the token at position i, from its code and, for functions and
// conditional values, from the lines it references; tokens without a result keep theirs.
uint8_t Result_type(const Formula& f, int i) {
    const uint8_t* t = f.t[i];
    const uint8_t c = t[0];
    if (c == 71 || c == 72 || c == SCHED_ON || c == SCHED_OFF || c == LOGIC || c == OFF_IF || c == ON_IF) return RT_ONOFF;
    if (c == 73) return RT_PERCENT;
    if ((c >= 74 && c <= 94) || c == 99) return (uint8_t)(c - 70);
    if (c == 101) return RT_NUMBER;
    if (c >= 102 && c <= 105) return (uint8_t)(c - 97);
    if (c == 107) return 10;
    if (c == 108) return RT_DEGF;
    if (c == 109) return 8;
    if (c == REFRIG) {
        const uint8_t from = Line_type(f, t[5] - LINE_B, i);
        return from == RT_DEGF ? RT_PSI : from == RT_PSI ? RT_DEGF : t[1];
    }
    if (c == DEWPOINT || c == WETBULB) return RT_DEGF;
    if (c >= LINE_VALUE_IF && c <= LINE_VALUE_IF + 8) {
        const uint8_t v = Line_type(f, c - LINE_VALUE_IF + 1, i);
        return v ? v : RT_NUMBER;
    }
    if ((c >= MIN_OF && c <= MAX_OF) || c == CALC) {
        uint8_t last_op = 0, type = 0;
        bool mixed = false;
        auto take = [&](int line) {
            const uint8_t v = Line_type(f, line, i);
            if (!v) return;
            if (type && v != type) mixed = true;
            type = v;
        };
        const int16_t a = Ref_of(t);
        if (a > LINE_A && a <= LINE_A + LINE_REFS) take(a - LINE_A);
        for (int b = 4; b < FORMULA_LINE_BYTES; b++) {
            if (t[b] > LINE_B && t[b] <= LINE_B + LINE_REFS) take(t[b] - LINE_B);
            else if (Calc_token_class(t[b]) == 4 && t[b] != 215) last_op = t[b];
        }
        if (c == CALC && Logic_operator(last_op)) return RT_ONOFF;
        return type && !mixed ? type : RT_NUMBER;
    }
    return t[1];
}

void Set_result_types(Formula& f) {
    for (int i = 0; i < FORMULA_LINES; i++)
        if (f.t[i][0] != EMPTY) f.t[i][1] = Result_type(f, i);
}

// Nearest earlier position (1..9) whose result type is one of a or b; 0 for none.
int Nearest(const Formula& f, int i, uint8_t a, uint8_t b) {
    for (int j = (i < LINE_REFS ? i : LINE_REFS) - 1; j >= 0; j--)
        if (f.t[j][0] != EMPTY && (f.t[j][1] == a || f.t[j][1] == b)) return j + 1;
    return 0;
}

// The refrigerant conversion reads the nearest pressure or temperature before it (operand B2); the
// dew point and wet bulb the nearest temperature (operand A) and relative humidity (operand B2).
void Set_back_refs(Formula& f, int i) {
    uint8_t* t = f.t[i];
    if (t[0] == REFRIG) {
        const int j = Nearest(f, i, RT_PSI, RT_DEGF);
        t[5] = (uint8_t)(j ? LINE_B + j : 0);
    } else if (t[0] == DEWPOINT || t[0] == WETBULB) {
        const int temp = Nearest(f, i, RT_DEGF, RT_DEGF), hum = Nearest(f, i, RT_PERCENT, RT_PERCENT);
        Set_ref(t, temp ? LINE_A + temp : 0);
        t[5] = (uint8_t)(hum ? LINE_B + hum : 0);
    }
}

// Empty positions before the end marker become placeholders, a second end marker is removed, a
// line without one gets it at position 2, and metric forms before it become their base forms.
void Normalise(Formula& f) {
    const int e = End_pos(f);
    for (int j = FORMULA_LINES - 1; j > e && e >= 0; j--)
        if (f.t[j][0] == END) Delete_at(f, j, 1);
    if (e < 0) {
        uint8_t end[1][FORMULA_LINE_BYTES] = {{END}};
        if (!Insert_at(f, 1, end, 1)) std::memcpy(f.t[1], end[0], FORMULA_LINE_BYTES);
    }
    const int end_at = End_pos(f);
    for (int j = 0; j < end_at; j++) {
        if (f.t[j][0] == EMPTY) f.t[j][0] = PLACEHOLDER;
        f.t[j][0] = Left_hand_form(f.t[j][0]);
    }
}

// The companion 's' of a schedule token at position i goes with it.
void Drop_companion(Formula& f, int i) {
    if (i + 1 < FORMULA_LINES && f.t[i + 1][0] == SCHED_OFF) Delete_at(f, i + 1, 1);
}

// Applies the token tok written at position i (0-based) to the line, which holds the old token
// there.  VAL for a refused edit (f may then be partly changed: the caller drops it).
int Apply_edit(Formula& f, int i, const uint8_t* tok) {
    const uint8_t c = tok[0], old = f.t[i][0];
    const int e = End_pos(f);
    // A schedule keeps its two tokens together: the companion is only updated in place.
    if (old == SCHED_OFF) {
        if (c != SCHED_OFF || i == 0 || f.t[i - 1][0] != SCHED_ON) return VAL;
        std::memcpy(f.t[i], tok, FORMULA_LINE_BYTES);
        return AOK;
    }
    if (c == SCHED_OFF) return VAL;
    if (old == END && c != INSERT) return VAL;
    switch (c) {
    case EMPTY:
    case PLACEHOLDER:
        if (old == SCHED_ON) Drop_companion(f, i);
        std::memset(f.t[i], 0, FORMULA_LINE_BYTES);
        f.t[i][0] = c;
        return AOK;
    case DELETE:
        Delete_at(f, i, old == SCHED_ON && i + 1 < FORMULA_LINES && f.t[i + 1][0] == SCHED_OFF ? 2 : 1);
        return AOK;
    case INSERT: {
        const uint8_t q[1][FORMULA_LINE_BYTES] = {{PLACEHOLDER}};
        if (!Insert_at(f, i, q, 1)) return VAL;
        return End_pos(f) < LAST_END_POS ? AOK : VAL;
    }
    case SCHED_ON: {
        if (e >= 0 && i > e) return VAL;
        if (old == SCHED_ON) {   // a new time or day mask for the schedule in place
            std::memcpy(f.t[i], tok, FORMULA_LINE_BYTES);
            return AOK;
        }
        uint8_t pair[2][FORMULA_LINE_BYTES] = {};
        std::memcpy(pair[0], tok, FORMULA_LINE_BYTES);
        Set_token(pair[1], Token{SCHED_OFF, 0, 0, 0xFF});
        if (!Insert_at(f, i, pair, 2)) return VAL;
        return End_pos(f) < LAST_END_POS ? AOK : VAL;
    }
    case END: {
        if (i < 1 || i >= LAST_END_POS) return VAL;
        if (old == SCHED_ON) Drop_companion(f, i);
        std::memcpy(f.t[i], tok, FORMULA_LINE_BYTES);
        if (e >= 0 && e != i) Delete_at(f, e, 1);
        const int at = End_pos(f);
        if (at < 1 || at >= LAST_END_POS) return VAL;
        // Operations stay before the marker and targets after it.
        for (int j = 0; j < FORMULA_LINES; j++) {
            const uint8_t x = f.t[j][0];
            if (x == EMPTY || x == PLACEHOLDER || j == at) continue;
            if ((j < at && x > END) || (j > at && x < END)) return VAL;
        }
        return AOK;
    }
    default:
        if (Calc_token_class(c) != 1 || c == DELETE || c == INSERT) return VAL;
        if ((e < 0 || i < e) ? c > END : c < END) return VAL;
        if (old == SCHED_ON) Drop_companion(f, i);
        std::memcpy(f.t[i], tok, FORMULA_LINE_BYTES);
        return AOK;
    }
}

// Style of a formula as its tokens show it; receiving points keep theirs.
int32_t Derived_style(const Formula& f, int32_t unit, int32_t style) {
    const uint8_t kind = Unit_kind(unit);
    if (kind == KIND_NONE || Receiving(style)) return style;
    const int e = End_pos(f);
    const uint8_t* targets[FORMULA_LINES];
    int n = 0;
    for (int j = e + 1; e >= 0 && j < FORMULA_LINES; j++)
        if (f.t[j][0] != EMPTY && f.t[j][0] != PLACEHOLDER) targets[n++] = f.t[j];
    if (kind == 0) {
        for (int j = 0; j < e; j++)
            if (f.t[j][0] == SCHED_ON) return 34;
        if (n == 1 && targets[0][0] >= LINE_VALUE_IF && targets[0][0] < LINE_VALUE_IF + 9) return 36;
        if (n == 2 && targets[0][0] == ON_IF && targets[1][0] == OFF_IF) return 32;
        const int16_t a = n == 2 ? Ref_of(targets[1]) : 0;
        if (n == 2 && targets[0][0] == OFF_IF && targets[1][0] == ON_IF && a > LINE_A && a <= LINE_A + LINE_REFS) return 33;
        return 31;
    }
    for (int j = 0; j < e; j++)
        if (f.t[j][0] >= MIN_OF && f.t[j][0] <= MAX_OF) return 42 + (f.t[j][0] - MIN_OF);
    bool output = false;
    for (int j = 0; j < n; j++) output = output || Ref_of(targets[j]) == OUTPUT_REF;
    if (n == 0) return 41;
    if (!output) return 46;
    return n == 1 ? 47 : 41;
}

// Status of a point after its formula changed, and the tables that depend on formulas.
void Formula_changed(int p) {
    Db_putval(Db_getval(DB_PN(cal_formula_units), p) != 0 ? STATUS_STARTUP : 0, DB_PN(dbsy_point_status_cal), p);
    Rebuild_bdpt_tables();
}

// Normalises the line, sets back-references of the token placed at `placed` (-1 none) and the
// lines' result types, stores it, then derives and stores the style.
void Finish_formula(int p, Formula& f, int placed) {
    Normalise(f);
    Set_result_types(f);
    if (placed >= 0) {
        Set_back_refs(f, placed);
        Set_result_types(f);
    }
    Store_formula(p, f);
    const int32_t style = Db_getval(DB_PN(cal_formula_style), p);
    const int32_t derived = Derived_style(f, Db_getval(DB_PN(cal_formula_units), p), style);
    if (derived != style) {
        Guard g(Style_flag);
        Db_putval(derived, DB_PN(cal_formula_style), p);
    }
    Formula_changed(p);
}

// Stores a style code without its action (0 lies outside the writable range: a point without a
// unit has no style).
void Store_style(int p, int32_t style) {
    const int pidx = Db_pidx(DB_PN(cal_formula_style));
    if (pidx >= 0 && p >= 1 && p <= Db_elem_count(Parm_defs[pidx])) Db_raw_put(pidx, p - 1, style);
}

// The formula back to its defaults; the point becomes a receiving point of its unit's kind (no
// style without a unit).
void Reset_formula(int p) {
    {
        Guard g(Formula_flag);
        for (int k = 1; k <= FORMULA_LINES; k++) Db_setdefault(DB_PN(cal_formula_line), p, k);
    }
    const uint8_t kind = Unit_kind(Db_getval(DB_PN(cal_formula_units), p));
    const int32_t style = kind == 2 ? 45 : kind == 0 ? 35 : 0;
    if (style == 0) {
        Store_style(p, 0);
    } else if (Db_getval(DB_PN(cal_formula_style), p) != style) {
        Guard g(Style_flag);
        Db_putval(style, DB_PN(cal_formula_style), p);
    }
    Formula_changed(p);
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
    case 34: { const Token s[] = {{SCHED_ON, 0, 0, 0x7F}, {SCHED_OFF, 0, 0, 0xFF}, q, end, q, {151, 195, 0, 0}}; *n = 6; std::memcpy(t, s, sizeof s); return true; }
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

// The output the point drives receives values from another controller (its broadcast state).
bool Output_receiving(int p, int32_t out) {
    const bool analog = Db_getval(DB_PN(dbsy_cal_node_type), p) == NODE_ANALOG;
    return Db_getval(analog ? DB_PN(anlg_bcast) : DB_PN(digi_bcast), BPINDEX, (int)out) == RECEIVING_OUTPUT;
}

}  // namespace

void Calc_formula_write(int p, const uint8_t (*line)[8]) {
    {
        Guard g(Formula_flag);
        for (int k = 1; k <= FORMULA_LINES; k++) Db_puta(line[k - 1], DB_PN(cal_formula_line), p, k);
    }
    // As a forced write of token 1: the formula action normalises the line, with the style
    // action held off.
    Guard g(Style_flag);
    Formula f;
    if (Read_formula(p, f)) Finish_formula(p, f, -1);
}

// A formula token written at position k: an empty token at position 1 resets the formula; any
// other write is an edit of the line (refused for a receiving point).
int Act_cal_formula_line(Db_store_req* r) {
    if (Formula_flag) return AOK;
    const int p = Act_index(r, 0), k = Act_index(r, 1);
    const uint8_t* tok = reinterpret_cast<const uint8_t*>(r->new_area);
    const uint8_t* old = reinterpret_cast<const uint8_t*>(r->old_text);
    if (k == 1 && tok[0] == EMPTY) {
        Reset_formula(p);
        return AOK;
    }
    if (r->changed == CHG_SAME) return AOK;
    if (Receiving(Db_getval(DB_PN(cal_formula_style), p))) return VAL;
    Formula f;
    if (k < 1 || k > FORMULA_LINES || !Read_formula(p, f)) return VAL;
    std::memcpy(f.t[k - 1], old, FORMULA_LINE_BYTES);
    const bool edit = std::memcmp(tok, old, FORMULA_LINE_BYTES) != 0;
    if (edit && Apply_edit(f, k - 1, tok) != AOK) return VAL;
    Guard g(Formula_flag);
    Finish_formula(p, f, edit ? k - 1 : -1);
    return AOK;
}

void Fix_calc_formula(int p) {
    Formula f;
    if (!Read_formula(p, f)) return;
    for (int i = 0; i < FORMULA_LINES; i++) {
        uint8_t* t = f.t[i];
        if (t[0] <= PLACEHOLDER || t[0] == END) continue;
        if (Calc_token_class(t[0]) != 1) {   // also every code above the table
            std::memset(t, 0, FORMULA_LINE_BYTES);
            continue;
        }
        const int16_t ref = Ref_of(t);
        const uint8_t kind = Calc_token_kind(t[0]);
        if (t[0] < 100 && kind != KIND_NONE && ref != 0 && !Calc_ref_readable(kind, ref)) Set_ref(t, 0);
    }
    // A cleared line before the end marker would end the evaluation there: it becomes a placeholder.
    Normalise(f);
    Set_result_types(f);
    Store_formula(p, f);
}

void Fix_octl_points(int p) { Fix_calc_formula(p); }

// A point's unit: a code that is no unit, or any unit while the point drives an output, is
// refused; a unit of the other kind (on/off or number) gives the point that kind's first style.
int Act_cal_formula_units(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int p = Act_index(r, 0);
    if (r->new_value != 0 && Unit_kind(r->new_value) == KIND_NONE) return VAL;
    if (Db_getval(DB_PN(dbsy_cal_bp_index), p) != 0) return VAL;
    if (Unit_kind(r->old_value) == Unit_kind(r->new_value)) return AOK;
    if (r->new_value == 0) {
        Put_token(p, 1, Token{EMPTY, 0, 0, 0});
        Db_setdefault(DB_PN(cal_formula_desc), p);
    } else {
        Db_putval(r->new_value == 2 ? 31 : 41, DB_PN(cal_formula_style), p);
    }
    return AOK;
}

// A point's style: it must fit the unit's kind and, for a point driving an output, the output's
// broadcast state (only an output receiving values takes a receiving style).  A style with a
// template writes it as the formula; the receiving styles (and 0) reset the formula.
int Act_cal_formula_style(Db_store_req* r) {
    if (r->changed == CHG_SAME || Style_flag) return AOK;
    const int p = Act_index(r, 0);
    const int32_t unit = Db_getval(DB_PN(cal_formula_units), p), style = r->new_value;
    if (unit != 0) {
        if (Style_kind(style) != Unit_kind(unit)) return VAL;
        const int32_t out = Db_getval(DB_PN(dbsy_cal_bp_index), p);
        if (out != 0 && Receiving(style) != Output_receiving(p, out)) return VAL;
    } else if (style != 0) {
        return VAL;
    }
    if (style == 0 || Receiving(style)) {
        Put_token(p, 1, Token{EMPTY, 0, 0, 0});
        Db_setdefault(DB_PN(cal_point_value), p);
        return AOK;
    }
    Token t[FORMULA_LINES];
    int n = 0;
    if (!Style_template(style, unit, t, &n)) return VAL;
    uint8_t line[FORMULA_LINES][FORMULA_LINE_BYTES] = {};
    for (int k = 0; k < n; k++) Set_token(line[k], t[k]);
    Guard g(Style_flag);
    Calc_formula_write(p, line);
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
