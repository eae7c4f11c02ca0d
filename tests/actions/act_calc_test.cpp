// Calculated points: unit and style kept in agreement, the style's formula template, and the
// calculated value passed on to the output the point drives.
#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

class ActCalc : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    static int Token(int p, int k) {
        uint8_t raw[8] = {0};
        Db_geta(raw, cal_formula_line, p, k);
        return raw[0];
    }
};

TEST_F(ActCalc, UnitOfTheOtherKindGivesItsFirstStyleAndTemplate) {
    ASSERT_EQ(AOK, Db_putval(7, cal_formula_units, 4));   // a temperature: a number
    EXPECT_EQ(41, Db_getval(cal_formula_style, 4));
    // Template of style 41: the unit's sensor operand twice, a relay, a placeholder, the end.
    EXPECT_EQ(77, Token(4, 1));
    EXPECT_EQ(77, Token(4, 2));
    EXPECT_EQ(71, Token(4, 3));
    EXPECT_EQ(0x3F, Token(4, 4));
    EXPECT_EQ(0x8C, Token(4, 5));
    EXPECT_EQ(0, Token(4, 9));
}

TEST_F(ActCalc, StyleMustFitTheUnitsKind) {
    Db_putval(7, cal_formula_units, 4);
    EXPECT_EQ(VAL, Db_putval(31, cal_formula_style, 4));   // an on/off style for a number
    EXPECT_EQ(41, Db_getval(cal_formula_style, 4));
    EXPECT_EQ(VAL, Db_putval(40, cal_formula_style, 4));   // no such style
    EXPECT_EQ(AOK, Db_putval(45, cal_formula_style, 4));   // receiving: the formula is reset
    EXPECT_EQ(0x3F, Token(4, 1));
    EXPECT_EQ(0x8C, Token(4, 2));
}

TEST_F(ActCalc, UnitIsFixedWhileThePointDrivesAnOutput) {
    Db_putval(9, dbsy_cal_bp_index, 4);
    EXPECT_EQ(VAL, Db_putval(7, cal_formula_units, 4));
    EXPECT_EQ(VAL, Db_putval(3, cal_formula_units, 5));    // no unit token
}

TEST_F(ActCalc, ValueReachesTheAnalogOutputUnlessOverridden) {
    Db_putval(9, dbsy_cal_bp_index, 4);
    Db_putval(2, dbsy_cal_node_type, 4);
    Db_putval(55, cal_point_value, 4);
    EXPECT_EQ(55, Db_getval(anlg_current_value, BPINDEX, 9));
    Db_putval(2, anlg_override_status, BPINDEX, 9);
    Db_putval(60, cal_point_value, 4);
    EXPECT_EQ(55, Db_getval(anlg_current_value, BPINDEX, 9));
}

}  // namespace
