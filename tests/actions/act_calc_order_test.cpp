// Evaluation order of the calculation nodes and its sets: references repaired, miscellaneous
// relays ordered around the calculated points they read or feed, dependency and recalculation
// sets, per-minute points, and the calculated points listed without a board point.
#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

constexpr int UNIT_ONOFF = 2, UNIT_DEGF = 7;

class CalcOrder : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    // Index n of kind `kind` allocated at board address addr, point `point`.
    static void Allocate(int kind, int n, int addr, int point) {
        Bdpt bp;
        Bdpt_from_addr(&bp, kind, addr, 0, point);
        Db_raw_put(Db_pidx(Bp_kind[kind].pnum[0]), n - 1, bp.num);
    }
    // Calculated point p in use with the unit, its formula emptied (units and formulas are stored
    // as they stand: the order is what is under test, not the editing rules).
    static void Point(int p, int unit) {
        Db_raw_put(Db_pidx(cal_formula_units), p - 1, unit);
        uint8_t zero[8] = {0};
        for (int k = 1; k <= 13; k++) Put_token(p, k, zero);
    }
    static void Put_token(int p, int k, const uint8_t raw[8]) {
        std::memcpy(Db_elem_storage(Db_pidx(cal_formula_line), (p - 1) * 13 + k - 1), raw, 8);
    }
    static void Token(int p, int k, int code, int ref) {
        const uint16_t r = (uint16_t)(int16_t)ref;
        const uint8_t raw[8] = {(uint8_t)code, 0, (uint8_t)(r & 0xff), (uint8_t)(r >> 8), 0, 0, 0, 0};
        Put_token(p, k, raw);
    }
    static int Ref(int p, int k) {
        const uint8_t* t = Db_elem_storage(Db_pidx(cal_formula_line), (p - 1) * 13 + k - 1);
        return (int16_t)(uint16_t)(t[2] | t[3] << 8);
    }
    // Position (1-based) of a node in the order, 0 when absent.
    static int Position(int node) {
        for (int k = 1; k <= 208; k++) {
            const int n = Db_getval(cal_depend_order, k);
            if (n == 0) return 0;
            if (n == node) return k;
        }
        return 0;
    }
    // Member test of a node set: member n (1-based) is bit 0x80000000 >> ((n - 1) % 32) of word
    // (n - 1) / 32 starting at element `first`.
    static bool Has(int pnum, int first, int n) {
        const uint32_t w = (uint32_t)Db_raw_get(Db_pidx(pnum), first + (n - 1) / 32);
        return (w >> (31 - (n - 1) % 32)) & 1;
    }
};

TEST_F(CalcOrder, CircularAndSelfReferencesAreCleared) {
    Point(1, UNIT_DEGF);
    Point(2, UNIT_DEGF);
    Point(3, UNIT_DEGF);
    Token(1, 1, 77, -2);     // 1 reads 2
    Token(2, 1, 77, -1);     // 2 reads 1: the second reference on the walk
    Token(3, 1, 77, -3);     // 3 reads itself
    Rebuild_bdpt_tables();
    EXPECT_EQ(-2, Ref(1, 1));
    EXPECT_EQ(0, Ref(2, 1));
    EXPECT_EQ(0, Ref(3, 1));
    EXPECT_EQ(1, Position(2));
    EXPECT_EQ(2, Position(1));
    EXPECT_EQ(3, Position(3));
    EXPECT_EQ(0, Db_getval(cal_depend_order, 4));
    // Every node of the order is pending.
    for (int n : {1, 2, 3}) EXPECT_TRUE(Has(dbsy_calc_pt_pending, 0, n)) << n;
    EXPECT_FALSE(Has(dbsy_calc_pt_pending, 0, 4));
    // Point 2 is read by point 1 (directly) on the walk from 1.
    EXPECT_TRUE(Has(cal_recalc_per_calpt, 1 * 7, 1));
    EXPECT_TRUE(Has(cal_depend_per_calpt, 1 * 7, 1));
}

TEST_F(CalcOrder, ReferencesThatCannotBeReadAreCleared) {
    Allocate(0, 5, 3, 2);    // on/off input 5
    Allocate(2, 6, 4, 1);    // sensor input 6
    Point(1, UNIT_DEGF);
    Point(2, UNIT_ONOFF);
    Rebuild_bdpt_tables();
    struct Case { int code, ref, kept; const char* what; } cases[] = {
        {72, 5, 5, "on/off operand on an on/off input"},
        {74, 5, 0, "sensor operand on an on/off input"},
        {74, 6, 6, "sensor operand on a sensor input"},
        {72, 6, 0, "on/off operand on an unallocated on/off index"},
        {77, -2, 0, "sensor operand on an on/off calculated point"},
        {72, -2, -2, "on/off operand on an on/off calculated point"},
        {77, -9, 0, "calculated point not in use"},
        {77, -97, 0, "no such calculated point"},
        {77, 300, 0, "beyond the board points"},
    };
    for (const Case& c : cases) {
        Token(1, 1, c.code, c.ref);
        Rebuild_bdpt_tables();
        EXPECT_EQ(c.kept, Ref(1, 1)) << c.what;
    }
}

TEST_F(CalcOrder, MiscRelayIsOrderedBetweenThePointsItReadsAndFeeds) {
    Allocate(0, 5, 3, 2);    // on/off input read by point 1
    Allocate(1, 9, 6, 1);    // relay output driven by misc relay 3
    Db_raw_put(Db_pidx(mis_ro), 2, 9);
    Db_raw_put(Db_pidx(mis_ro_oi_control_point), 2, -1);
    Point(1, UNIT_ONOFF);
    Token(1, 1, 72, 5);
    Point(2, UNIT_ONOFF);
    Token(2, 1, 71, 9);      // point 2 reads the relay output misc relay 3 drives
    Rebuild_bdpt_tables();
    uint8_t info[8] = {0};
    Db_geta(info, dbsy_point_info, 2, 9);   // digital class, index 9
    EXPECT_EQ(96 + 3, info[7]);
    EXPECT_GT(Position(99), Position(1));
    EXPECT_GT(Position(2), Position(99));
    EXPECT_GT(Position(1), 0);
    // Point 1 is read directly by misc relay 3, and depends on the walk from point 2 through it.
    EXPECT_TRUE(Has(cal_recalc_per_calpt, 0, 99));
    EXPECT_FALSE(Has(cal_recalc_per_calpt, 0, 2));
    EXPECT_TRUE(Has(cal_depend_per_calpt, 0, 99));
    EXPECT_TRUE(Has(cal_depend_per_calpt, 0, 2));
    // Board points: the input is read by point 1, the relay output by point 2.
    const int per_class = 255 * 7;
    EXPECT_TRUE(Has(cal_recalc_per_bpidx, 1 * per_class + 4 * 7, 1));
    EXPECT_TRUE(Has(cal_recalc_per_bpidx, 1 * per_class + 8 * 7, 2));
    EXPECT_FALSE(Has(cal_recalc_per_bpidx, 1 * per_class + 8 * 7, 1));
    // Point 1 reads a point of board 3 of kind 0 (no modules).
    EXPECT_TRUE(Has(cal_recalc_per_status_bd, (0 * 199 + 2) * 3, 1));
    EXPECT_FALSE(Has(cal_recalc_per_status_bd, (0 * 199 + 2) * 3, 2));
}

TEST_F(CalcOrder, MiscRelayComesAfterTheCalculatedPointItFollows) {
    Allocate(1, 9, 6, 1);
    Db_raw_put(Db_pidx(mis_ro), 0, 9);                        // misc relay 1 drives it
    Db_raw_put(Db_pidx(mis_ro_oi_control_point), 0, -40);      // follows calculated point 40
    Point(40, UNIT_ONOFF);
    Rebuild_bdpt_tables();
    EXPECT_EQ(1, Position(40));
    EXPECT_EQ(2, Position(97));
    // A control reference that does not resolve is written 0 through the write path.
    Db_raw_put(Db_pidx(mis_ro_oi_control_point), 0, -41);
    Rebuild_bdpt_tables();
    EXPECT_EQ(0, Db_getval(mis_ro_oi_control_point, 1));
    EXPECT_GT(Position(97), 0);
}

TEST_F(CalcOrder, SeveralControlReferencesRepairedInOneRebuild) {
    // Misc relays 1 to 4 drive relay outputs 9 to 12 and follow calculated points 40 to 43; the
    // references of relays 2 and 4 name points not in use. One rebuild writes both 0 and leaves
    // the tables a rebuild of the repaired site leaves.
    const int refs[4] = {-40, -44, -42, -45};
    auto site = [&](bool repaired) {
        for (int r = 0; r < 4; r++) {
            Allocate(1, 9 + r, 6 + r, 1);
            Db_raw_put(Db_pidx(mis_ro), r, 9 + r);
            Db_raw_put(Db_pidx(mis_ro_oi_control_point), r, repaired && (r == 1 || r == 3) ? 0 : refs[r]);
        }
        for (int p = 40; p <= 43; p++) Point(p, UNIT_ONOFF);
        Token(41, 1, 71, 10);   // point 41 reads the output relay 2 drives
    };
    auto tables = [] {
        std::string t;
        for (int pnum : {DB_PN(cal_depend_order), DB_PN(dbsy_calc_pt_pending), DB_PN(cal_depend_per_calpt),
                         DB_PN(cal_recalc_per_calpt), DB_PN(cal_depend_per_bpidx), DB_PN(cal_recalc_per_bpidx)}) {
            const int pidx = Db_pidx(pnum);
            t.append(reinterpret_cast<const char*>(Db_storage(pidx)),
                     size_t(Db_elem_count(Parm_defs[pidx])) * Parm_defs[pidx].elem_size);
        }
        return t;
    };
    site(true);
    Rebuild_bdpt_tables();
    const std::string want = tables();
    ASSERT_GT(Position(97), 0);
    Db_clear(1, nullptr);
    site(false);
    Rebuild_bdpt_tables();
    for (int r = 1; r <= 4; r++) EXPECT_EQ(r == 2 || r == 4 ? 0 : refs[r - 1], Db_getval(mis_ro_oi_control_point, r)) << r;
    EXPECT_TRUE(tables() == want);
}

TEST_F(CalcOrder, ScheduleTokenMakesThePointPerMinute) {
    Point(5, UNIT_ONOFF);
    Token(5, 1, 114, 800);
    Token(5, 2, 140, 0);
    Token(5, 3, 114, 0);     // after the end marker: not scanned
    Point(6, UNIT_ONOFF);
    Token(6, 1, 140, 0);
    Token(6, 2, 114, 0);
    Rebuild_bdpt_tables();
    EXPECT_TRUE(Has(cal_recalc_per_minute, 0, 5));
    EXPECT_FALSE(Has(cal_recalc_per_minute, 0, 6));
}

TEST_F(CalcOrder, CalculatedPointsWithoutBoardPointEnterTheList) {
    Point(7, UNIT_DEGF);
    Point(8, UNIT_ONOFF);
    Db_raw_put(Db_pidx(cal_formula_style), 7, '#');
    Rebuild_bdpt_tables();
    EXPECT_EQ(2, Db_getval(dbsy_cal_node_type, 7));
    EXPECT_EQ(0, Db_getval(dbsy_cal_node_type, 8));
    EXPECT_EQ(255, Db_getval(dbsy_cal_node_type, 9));
    EXPECT_EQ(2, Db_getval(dbsy_board_count, 23));
    uint8_t first[8] = {0}, second[8] = {0};
    Db_geta(first, dbsy_point_list, 1);
    Db_geta(second, dbsy_point_list, 2);
    const uint8_t want7[8] = {2, 22, 0, 0, 0, 0, 7, 7}, want8[8] = {0, 22, 0, 2, 0, 0, 8, 8};
    EXPECT_EQ(0, std::memcmp(first, want7, 8));
    EXPECT_EQ(0, std::memcmp(second, want8, 8));
}

TEST_F(CalcOrder, NewValueMakesItsReadersPending) {
    Point(1, UNIT_DEGF);
    Point(2, UNIT_DEGF);
    Token(2, 1, 77, -1);
    Rebuild_bdpt_tables();
    for (int w = 1; w <= 7; w++) Db_putval(0, dbsy_calc_pt_pending, w);
    Db_putval(55, cal_point_value, 1);
    EXPECT_TRUE(Has(dbsy_calc_pt_pending, 0, 2));
    EXPECT_FALSE(Has(dbsy_calc_pt_pending, 0, 1));
}

}  // namespace
