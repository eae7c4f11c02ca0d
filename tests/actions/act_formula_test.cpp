// Formula editing of the calculated points: the edits of one token (delete, insert, placeholder,
// schedule pair, end marker), refusals leaving the formula as it was, back-references of the
// refrigerant, dew point and wet bulb functions, the reset, the style derived from the formula,
// and the repair of a stored formula at start-up.
#include <vector>

#include "Database/DB-IMAGE.h"
#include "actions/ACTIONS.h"
#include "tests/Database/rw_fixture.h"

namespace {

// Token codes as the tests use them: Q is the placeholder, E the end marker, DEL and INS are edit
// commands that never stay in the formula, and R is the schedule, which takes the next position
// for its companion S.
constexpr int Q = 0x3F, E = 0x8C, DEL = 0x3D, INS = 0x3E, R = 0x72, S = 0x73;
constexpr int UNIT_ONOFF = 2, UNIT_DEGF = 7, P = 5;

// Each test starts from a cleared database. Formulas are planted directly in storage by Point,
// edited through Write, which goes through the database write and its action, and then read back
// from storage with Codes, Ref and Raw.
class Formula : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    // A point owns 13 consecutive tokens of 8 bytes, and p and k count from 1: point 5, token 2 is
    // element 4 * 13 + 1 = 53. In a token, byte 0 is the code, byte 1 the result type, bytes 2-3
    // the reference and byte 5 a second reference.
    static uint8_t* Raw(int p, int k) { return Db_elem_storage(Db_pidx(cal_formula_line), (p - 1) * 13 + k - 1); }
    // Point p with a unit and style stored as they stand and the formula given by its codes.
    static void Point(int p, int unit, int style, const std::vector<int>& codes) {
        // Db_raw_put counts from 0 and stores the value as it stands. Going through Db_putval
        // would run the style's write action, which puts a template over the formula.
        Db_raw_put(Db_pidx(cal_formula_units), p - 1, unit);
        Db_raw_put(Db_pidx(cal_formula_style), p - 1, style);
        for (int k = 1; k <= 13; k++) {
            // All eight bytes are cleared, so no result type or reference from an earlier case
            // survives in a reused point.
            std::memset(Raw(p, k), 0, 8);
            if (k <= (int)codes.size()) Raw(p, k)[0] = (uint8_t)codes[k - 1];
        }
    }
    // Trailing empty tokens are dropped so that lists of different lengths compare directly; a
    // zero between two codes stays visible.
    static std::vector<int> Codes(int p) {
        std::vector<int> c;
        for (int k = 1; k <= 13; k++) c.push_back(Raw(p, k)[0]);
        while (!c.empty() && c.back() == 0) c.pop_back();
        return c;
    }
    static int Write(int p, int k, int code, int ref = 0, int b5 = 0) {
        // The reference is signed and stored low byte first: -7 becomes 0xFFF9, that is the bytes
        // F9 FF.
        const uint16_t r = (uint16_t)(int16_t)ref;
        const uint8_t raw[8] = {(uint8_t)code, 0, (uint8_t)(r & 0xff), (uint8_t)(r >> 8), 0, (uint8_t)b5, 0, 0};
        return Db_puta(raw, cal_formula_line, p, k);
    }
    // The cast to int16_t brings the sign back, so F9 FF reads as -7 again.
    static int Ref(int p, int k) { return (int16_t)(uint16_t)(Raw(p, k)[2] | Raw(p, k)[3] << 8); }
};

// The generic number template: two sensors, a relay, a placeholder | the end | two targets.
const std::vector<int> kGeneric = {77, 77, 71, Q, E, Q, 151, 152};

TEST_F(Formula, EditsOfOneToken) {
    struct Case { const char* what; std::vector<int> before; int k, code; std::vector<int> after; };
    // The schedule and its companion fill positions 1 and 2, so deleting position 1 has to close a
    // gap of two.
    const std::vector<int> sched = {R, S, Q, E, Q, 151};
    const Case cases[] = {
        {"delete closes the gap", kGeneric, 2, DEL, {77, 71, Q, E, Q, 151, 152}},
        {"insert moves the rest up", kGeneric, 2, INS, {77, Q, 77, 71, Q, E, Q, 151, 152}},
        {"insert before the end marker", kGeneric, 5, INS, {77, 77, 71, Q, Q, E, Q, 151, 152}},
        {"placeholder", kGeneric, 2, Q, {77, Q, 71, Q, E, Q, 151, 152}},
        {"schedule pair inserted", kGeneric, 3, R, {77, 77, R, S, 71, Q, E, Q, 151, 152}},
        {"deleting the schedule takes its companion", sched, 1, DEL, {Q, E, Q, 151}},
        {"empty line before the end marker becomes a placeholder", kGeneric, 2, 0, {77, Q, 71, Q, E, Q, 151, 152}},
        {"metric form becomes its base form", kGeneric, 1, 0x4E, {77, 77, 71, Q, E, Q, 151, 152}},
        {"metric constant becomes its base form", kGeneric, 4, 0x69, {77, 77, 71, 0x68, E, Q, 151, 152}},
        {"end marker moved back", kGeneric, 4, E, {77, 77, 71, E, Q, 151, 152}},
        {"target after the end marker", kGeneric, 6, 145, {77, 77, 71, Q, E, 145, 151, 152}},
        {"operand before the end marker", kGeneric, 4, 122, {77, 77, 71, 122, E, Q, 151, 152}},
    };
    for (const Case& c : cases) {
        // The formula is planted anew for each case, so no case builds on the edit before it.
        Point(P, UNIT_DEGF, 41, c.before);
        EXPECT_EQ(AOK, Write(P, c.k, c.code)) << c.what;
        EXPECT_EQ(c.after, Codes(P)) << c.what;
    }
}

TEST_F(Formula, RefusedEditsLeaveTheFormulaAsItWas) {
    struct Case { const char* what; std::vector<int> before; int k, code; };
    // All 13 positions are used but the end marker stands at 9. An insert would move it just to
    // 10, so it is the lack of room that this case tests.
    const std::vector<int> full = {77, 77, 77, 77, 77, 77, 77, Q, E, Q, 151, 152, 153};
    // The reverse of the list above: 11 positions are used, so there is room, but an insert would
    // push the end marker from 10 to 11.
    const std::vector<int> end_at_10 = {77, 77, 77, 77, 77, 77, 77, 77, 77, E, 151};
    const std::vector<int> sched = {R, S, Q, E, Q, 151};
    const Case cases[] = {
        {"insert into thirteen used positions", full, 1, INS},
        {"insert moving the end marker to 11", end_at_10, 1, INS},
        {"schedule pair moving the end marker past 10", {77, 77, 77, 77, 77, 77, 77, 77, E, 151}, 1, R},
        {"end marker at position 11", kGeneric, 11, E},
        {"end marker at position 1", kGeneric, 1, E},
        {"end marker moved across an operand", kGeneric, 2, E},
        {"end marker overwritten", kGeneric, 5, Q},
        {"end marker deleted", kGeneric, 5, DEL},
        {"companion written", kGeneric, 2, S},
        {"companion overwritten", sched, 2, 77},
        {"companion deleted", sched, 2, DEL},
        {"target before the end marker", kGeneric, 2, 144},
        {"operand after the end marker", kGeneric, 6, 77},
        {"schedule after the end marker", kGeneric, 6, R},
        {"unit code is no formula token", kGeneric, 2, UNIT_DEGF},
        {"operator is no line operation", kGeneric, 2, 245},
        {"code beyond the table", kGeneric, 2, 250},
    };
    for (const Case& c : cases) {
        Point(P, UNIT_DEGF, 41, c.before);
        // The next point's tokens follow directly in storage, so a shift running past token 13
        // would show up here.
        Point(P + 1, UNIT_DEGF, 41, kGeneric);
        uint8_t before[13 * 8];
        std::memcpy(before, Raw(P, 1), sizeof before);
        EXPECT_EQ(VAL, Write(P, c.k, c.code)) << c.what;
        // Comparing all 104 bytes also catches a changed result type or reference, which a
        // comparison of the codes would miss.
        EXPECT_EQ(0, std::memcmp(before, Raw(P, 1), sizeof before)) << c.what;
        EXPECT_EQ(41, Db_getval(cal_formula_style, P)) << c.what;
        EXPECT_EQ(kGeneric, Codes(P + 1)) << c.what;   // the neighbour untouched
    }
}

TEST_F(Formula, FunctionsReferToTheNearestLinesTheyNeed) {
    // Line 1 a temperature, line 2 a pressure, line 3 a humidity: the dew point reads 1 and 3.
    Point(P, UNIT_DEGF, 41, {77, 75, 79, Q, E, Q, 154});
    ASSERT_EQ(AOK, Write(P, 4, 0x7A));
    // The edit also fills in the result types of the lines before it, which Point had left at
    // zero.
    EXPECT_EQ(7, Raw(P, 1)[1]);
    EXPECT_EQ(9, Raw(P, 3)[1]);
    EXPECT_EQ(180 + 1, Ref(P, 4));
    EXPECT_EQ(200 + 3, Raw(P, 4)[5]);
    EXPECT_EQ(7, Raw(P, 4)[1]);
    // The refrigerant conversion of a pressure gives a temperature, of a temperature a pressure;
    // it reads the nearest of them.
    Point(P, UNIT_DEGF, 41, {77, 75, 79, Q, E, Q, 152});
    ASSERT_EQ(AOK, Write(P, 4, 0x79, 3));
    EXPECT_EQ(200 + 2, Raw(P, 4)[5]);
    EXPECT_EQ(3, Ref(P, 4));
    EXPECT_EQ(7, Raw(P, 4)[1]);
    Point(P, UNIT_DEGF, 41, {75, Q, E, Q, 152});
    ASSERT_EQ(AOK, Write(P, 2, 0x79, 3));
    EXPECT_EQ(200 + 1, Raw(P, 2)[5]);
    EXPECT_EQ(3, Ref(P, 2));
    EXPECT_EQ(7, Raw(P, 2)[1]);
    Point(P, UNIT_DEGF, 41, {77, Q, E, Q, 152});
    ASSERT_EQ(AOK, Write(P, 2, 0x79, 3));
    // Result type 5 is a pressure and 7 a temperature, so the conversion has turned the other way.
    EXPECT_EQ(5, Raw(P, 2)[1]);
    // Without a humidity line the wet bulb has no humidity reference.
    Point(P, UNIT_DEGF, 41, {77, Q, E, Q, 152});
    ASSERT_EQ(AOK, Write(P, 2, 0x7B));
    EXPECT_EQ(181, Ref(P, 2));
    EXPECT_EQ(0, Raw(P, 2)[5]);
}

TEST_F(Formula, EmptyFirstTokenResetsFormulaAndStyle) {
    struct Case { int unit, style, status; };
    const Case cases[] = {{UNIT_DEGF, 45, 2}, {UNIT_ONOFF, 35, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        Point(P, c.unit, c.unit == UNIT_ONOFF ? 31 : 41, kGeneric);
        // Status 1 is neither of the expected results, so both the 2 of a point in use and the 0
        // of one without a unit prove that the reset wrote it.
        Db_raw_put(Db_pidx(dbsy_point_status_cal), P - 1, 1);
        // An empty token at position 1 resets the whole formula, while at a later position before
        // the end marker it just becomes a placeholder.
        ASSERT_EQ(AOK, Write(P, 1, 0)) << c.unit;
        EXPECT_EQ((std::vector<int>{Q, E, Q}), Codes(P)) << c.unit;
        EXPECT_EQ(c.style, Stat(cal_formula_style, P - 1)) << c.unit;
        EXPECT_EQ(c.status, Db_getval(dbsy_point_status_cal, P)) << c.unit;
    }
}

TEST_F(Formula, ReceivingPointTakesOnlyTheReset) {
    // Style 45 is the receiving style of a numeric point, as 35 is for an on/off point.
    Point(P, UNIT_DEGF, 45, {Q, E, Q});
    EXPECT_EQ(VAL, Write(P, 1, 77));
    EXPECT_EQ(VAL, Write(P, 2, INS));
    EXPECT_EQ((std::vector<int>{Q, E, Q}), Codes(P));
    EXPECT_EQ(AOK, Write(P, 1, 0));
    EXPECT_EQ(45, Db_getval(cal_formula_style, P));
}

// Every style with a template writes it, and the style derived from the template is that style.
TEST_F(Formula, StyleTemplatesDeriveTheirOwnStyle) {
    for (int style : {32, 33, 34, 36, 31}) {
        // The starting style always differs from the one written, so that the write is a real
        // change; 31 therefore starts from 36.
        Point(P, UNIT_ONOFF, style == 31 ? 36 : 31, {Q, E, Q});
        EXPECT_EQ(AOK, Db_putval(style, cal_formula_style, P)) << style;
        EXPECT_EQ(style, Db_getval(cal_formula_style, P)) << style;
        // The end marker's position tells the templates apart: 5 for style 32, 4 for 33 and 34,
        // and 3 for 36 and 31.
        EXPECT_EQ(E, Raw(P, style == 32 ? 5 : style == 33 || style == 34 ? 4 : 3)[0]) << style;
    }
    for (int style : {42, 43, 44, 46, 47, 41}) {
        Point(P, UNIT_DEGF, style == 41 ? 47 : 41, {Q, E, Q});
        EXPECT_EQ(AOK, Db_putval(style, cal_formula_style, P)) << style;
        EXPECT_EQ(style, Db_getval(cal_formula_style, P)) << style;
        EXPECT_EQ(77, Raw(P, 1)[0]) << style;
        EXPECT_EQ(7, Raw(P, 1)[1]) << style;   // the line's result type is set
    }
}

TEST_F(Formula, EditChangesTheDerivedStyle) {
    Point(P, UNIT_ONOFF, 31, {71, Q, E, 144, Q, 145});
    ASSERT_EQ(AOK, Write(P, 2, R));
    EXPECT_EQ(34, Db_getval(cal_formula_style, P));
    Point(P, UNIT_DEGF, 41, kGeneric);
    ASSERT_EQ(AOK, Write(P, 3, 125, 181));
    EXPECT_EQ(43, Db_getval(cal_formula_style, P));
}

// A new reference is in the calculation order at once, and the point starts over as "startup".
TEST_F(Formula, EditRebuildsTheCalculationOrderAndStatus) {
    Point(7, UNIT_DEGF, 41, kGeneric);
    Point(P, UNIT_DEGF, 41, kGeneric);
    // The points were planted without their write actions, so the tables are brought up to date by
    // hand before the edit.
    Rebuild_bdpt_tables();
    Db_raw_put(Db_pidx(dbsy_point_status_cal), P - 1, 1);
    // A negative reference names a calculated point: -7 is point 7.
    ASSERT_EQ(AOK, Write(P, 1, 77, -7));
    EXPECT_EQ(-7, Ref(P, 1));
    EXPECT_EQ(2, Db_getval(dbsy_point_status_cal, P));
    int first = 0, second = 0;
    for (int k = 1; k <= 208 && !second; k++) {
        const int n = Db_getval(cal_depend_order, k);
        if (n == 0) break;
        // Takes the first two entries that are either point. Point 7 must come before point 5
        // although its number is higher, because point 5 now reads it; a zero entry ends the list.
        if (n == 7 || n == P) (first ? second : first) = n;
    }
    EXPECT_EQ(7, first);
    EXPECT_EQ(P, second);
}

TEST_F(Formula, ReceivingStyleFollowsTheOutputsBroadcastState) {
    Point(P, UNIT_ONOFF, 31, {71, Q, E, 144, Q, 145});
    // Ties the calculated point to board point 9, whose broadcast setting then decides which
    // styles are accepted.
    Db_raw_put(Db_pidx(dbsy_cal_bp_index), P - 1, 9);
    Db_raw_put(Db_pidx(dbsy_cal_node_type), P - 1, 0);
    EXPECT_EQ(VAL, Db_putval(35, cal_formula_style, P));
    Db_putval(2, digi_bcast, BPINDEX, 9);
    // With the broadcast setting at 2 the answers are reversed: a calculating style is refused and
    // the receiving style 35, refused before, is taken.
    EXPECT_EQ(VAL, Db_putval(36, cal_formula_style, P));
    EXPECT_EQ(AOK, Db_putval(35, cal_formula_style, P));
    EXPECT_EQ((std::vector<int>{Q, E, Q}), Codes(P));
}

TEST_F(Formula, FixClearsWhatCannotBeReadAndSetsResultTypes) {
    Point(7, UNIT_DEGF, 41, kGeneric);   // a calculated point that can be read as a sensor
    Point(P, UNIT_DEGF, 41, {77, 77, 77, 250, 201, 77, E, Q, 151});
    Db_raw_put(Db_pidx(cal_formula_units), 8 - 1, UNIT_ONOFF);   // point 8: on/off
    Raw(P, 1)[2] = (uint8_t)-7, Raw(P, 1)[3] = 0xff;   // -7: kept
    // A positive reference names a board point, a negative one a calculated point.
    Raw(P, 2)[2] = 9;                                  // board point 9, not allocated
    Raw(P, 3)[2] = (uint8_t)-8, Raw(P, 3)[3] = 0xff;   // -8: a point of the other kind
    Raw(P, 6)[2] = (uint8_t)-9, Raw(P, 6)[3] = 0xff;   // -9: not in use
    Fix_calc_formula(P);
    // Unreadable codes turn into placeholders, but a line with a bad reference keeps its code and
    // loses just the reference, which becomes 0.
    EXPECT_EQ((std::vector<int>{77, 77, 77, Q, Q, 77, E, Q, 151}), Codes(P));
    EXPECT_EQ(-7, Ref(P, 1));
    EXPECT_EQ(0, Ref(P, 2));
    EXPECT_EQ(0, Ref(P, 3));
    EXPECT_EQ(0, Ref(P, 6));
    EXPECT_EQ(7, Raw(P, 2)[1]);
}

TEST_F(Formula, StartUpRepairsAFormulaWhoseReferencedPointVanished) {
    Point(7, UNIT_DEGF, 41, kGeneric);
    Point(P, UNIT_DEGF, 41, {77, 255, Q, E, Q, 151});
    // Set after Point, which clears the reference bytes.
    Raw(P, 1)[2] = (uint8_t)-7, Raw(P, 1)[3] = 0xff;
    Db_raw_put(Db_pidx(cal_formula_units), 7 - 1, 0);   // point 7 is no longer in use
    // Version 3 makes the stored formulas older than the version 4 that the upgrade leaves behind.
    Db_raw_put(Db_pidx(cal_formula_version), 0, 3);
    Calc_formula_upgrade();
    EXPECT_EQ(0, Ref(P, 1));
    EXPECT_EQ((std::vector<int>{77, Q, Q, E, Q, 151}), Codes(P));
    EXPECT_EQ(7, Raw(P, 1)[1]);
    EXPECT_EQ(4, Db_getval(cal_formula_version));
}

}  // namespace
