// Global command records and command words: the calculated-point formula restore, every alarm
// action set at once, and the words that clear the watchdog statistics and mark the networked
// points as not heard.
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

class ActGlcmd : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    static int Post(int32_t w0, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0) {
        uint8_t rec[32] = {0};
        const int32_t w[8] = {w0, w1, w2, w3, 0, 0, 0, 0};
        for (int k = 0; k < 8; k++)
            for (int b = 0; b < 4; b++) rec[4 * k + b] = (uint8_t)(((uint32_t)w[k] >> (8 * b)) & 0xff);
        return Db_puta(rec, dbsy_global_command);
    }
    static int32_t Stored_code() {
        uint8_t rec[32] = {0};
        Db_geta(rec, dbsy_global_command);
        return (int32_t)(rec[0] | rec[1] << 8 | rec[2] << 16 | (uint32_t)rec[3] << 24);
    }
};

TEST_F(ActGlcmd, FormulaRestoreChecksPointUnitAndStyle) {
    struct Case { int32_t p, unit, style; int result; };
    const Case cases[] = {{97, 4, 41, VAL}, {0, 4, 41, VAL}, {5, 3, 41, VAL}, {5, 4, 37, VAL}, {5, 31, 41, VAL}, {5, 4, 41, AOK}};
    for (const Case& c : cases) EXPECT_EQ(c.result, Post(21, c.p, c.unit, c.style)) << c.p << " " << c.unit << " " << c.style;
    EXPECT_EQ(4, Db_getval(cal_formula_units, 5));
    EXPECT_EQ(41, Db_getval(cal_formula_style, 5));
    EXPECT_EQ(-21, Stored_code());
}

// The restored line is normalised as an edited one: an empty line before the end marker becomes
// a placeholder, each line gets its result type, and the style follows the formula.
TEST_F(ActGlcmd, FormulaRestoreCopiesTheWorkLine) {
    const uint8_t relay[8] = {71, 0, 0, 0, 0, 0, 0, 0}, end[8] = {0x8C, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t on[8] = {145, 0, 195, 0, 0, 0, 0, 0};
    Db_puta(relay, cal_restore_line, 2);
    Db_puta(end, cal_restore_line, 3);
    Db_puta(on, cal_restore_line, 4);
    ASSERT_EQ(AOK, Post(21, 7, 2, 36));
    uint8_t got[8] = {0};
    Db_geta(got, cal_formula_line, 7, 1);
    EXPECT_EQ(0x3F, got[0]);
    Db_geta(got, cal_formula_line, 7, 2);
    EXPECT_EQ(71, got[0]);
    EXPECT_EQ(2, got[1]);
    Db_geta(got, cal_formula_line, 7, 4);
    EXPECT_EQ(0, std::memcmp(on + 2, got + 2, 6));
    EXPECT_EQ(31, Db_getval(cal_formula_style, 7));
}

TEST_F(ActGlcmd, AllAlarmActionsTakeTheCommonValue) {
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(3, acfg_all_actions);
    ASSERT_EQ(AOK, Post(41));
    EXPECT_EQ(3, Db_getval(acfg_action, 1));
    EXPECT_EQ(3, Db_getval(acfg_action, 500));
    EXPECT_EQ(3, Db_getval(alms_batt_low_action));
    EXPECT_EQ(3, Db_getval(almc_fire_action, 25));
    EXPECT_EQ(3, Db_getval(alma_sensor_fail_action, 1));  // every controller's action
    EXPECT_EQ(3, Db_getval(alma_sensor_fail_action, 2));
}

TEST_F(ActGlcmd, UnknownCodeIsRefused) {
    EXPECT_EQ(VAL, Post(7));
}

TEST_F(ActGlcmd, CommandWordsAreExact) {
    Db_putval(9, wtdg_reset_count);
    Db_puts("clearwatchdog", dbsy_simple_global_command);
    EXPECT_EQ(9, Db_getval(wtdg_reset_count));
    Db_puts("CLEARWATCHDOG", dbsy_simple_global_command);
    EXPECT_EQ(0, Db_getval(wtdg_reset_count));
    EXPECT_EQ(1, Db_getval(hist_reset_stats));
    char t[64] = "x";
    Db_gets(t, dbsy_simple_global_command);
    EXPECT_STREQ("", t);
}

TEST_F(ActGlcmd, NodeStatusesAreMarkedNotHeard) {
    // A calculated point without a node and a networked digital output module.
    const uint8_t calc[8] = {0, 0, 0, 0, 0, 0, 6, 0};
    const uint8_t rco[8] = {1, 20, 0, 1, 12, 3, 0, 0};
    Db_puta(calc, dbsy_point_list, 1);
    Db_puta(rco, dbsy_point_list, 2);
    Db_putval(1, dbsy_point_status_cal, 9);
    Db_puts("CLEARNODESTATUSES", dbsy_simple_global_command);
    EXPECT_EQ(2, Db_getval(dbsy_point_status_cal, 6));
    EXPECT_EQ(0, Db_getval(dbsy_point_status_cal, 9));
    EXPECT_EQ(2, Db_getval(dbsy_node_status_rco, 12, 3));
}

}  // namespace
