// Exhaust fans, receiver, heat reclaim and subcooler valves: the points each configuration
// allocates and frees, and the settings reset with them.
#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

// Fixture that starts each test from a cleared database with rebuilt point tables and one suction
// group on rack 1, the rack the heat reclaim and receiver tests configure.
class ActPlant : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
        Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    }
    // A point parameter reads 0 while no point is allocated to it, so nonzero is taken as "has a
    // point".
    static bool Has(int pnum, int a, int b) { return Db_getval(pnum, a, b) != 0; }
    static bool Has(int pnum, int a) { return Db_getval(pnum, a) != 0; }
};

TEST_F(ActPlant, HeatReclaimEnabledWithoutStagesGetsOneWaterHeaterStage) {
    // Only the enable is written; the stage count, type 5 and the points checked below must all
    // come from its action.
    ASSERT_EQ(AOK, Db_putval(1, rfhr_cntl_enabl, 1));
    EXPECT_EQ(1, Db_getval(rfhr_num_of_stages, 1));
    EXPECT_EQ(5, Db_getval(rfhr_type, 1, 1));
    EXPECT_TRUE(Has(rfhr_outp, 1, 1));
    EXPECT_TRUE(Has(rfhr_water_temp, 1, 1));
    EXPECT_FALSE(Has(rfhr_global_inp, 1, 1));
    EXPECT_FALSE(Has(rfhr_outp, 1, 2));
    // Another stage type takes the on/off input instead of the water temperature.
    Db_putval(6, rfhr_type, 1, 1);
    EXPECT_TRUE(Has(rfhr_global_inp, 1, 1));
    EXPECT_FALSE(Has(rfhr_water_temp, 1, 1));
}

TEST_F(ActPlant, FewerHeatReclaimStagesResetTypesAndFreePoints) {
    Db_putval(1, rfhr_cntl_enabl, 1);
    Db_putval(3, rfhr_num_of_stages, 1);
    // Type 4 differs from the reset value 5, so the check after the reduction can tell a reset
    // stage from an untouched one.
    Db_putval(4, rfhr_type, 1, 2);
    Db_putval(4, rfhr_type, 1, 3);
    for (int s : {1, 2, 3}) EXPECT_TRUE(Has(rfhr_outp, 1, s)) << s;
    EXPECT_TRUE(Has(rfhr_global_inp, 1, 3));
    Db_putval(1, rfhr_num_of_stages, 1);
    for (int s : {2, 3}) {
        EXPECT_EQ(5, Db_getval(rfhr_type, 1, s)) << s;
        EXPECT_FALSE(Has(rfhr_outp, 1, s)) << s;
        EXPECT_FALSE(Has(rfhr_global_inp, 1, s)) << s;
        EXPECT_FALSE(Has(rfhr_water_temp, 1, s)) << s;
    }
    EXPECT_TRUE(Has(rfhr_outp, 1, 1));
    // Set to 1 first, so that the 0 read after disabling heat reclaim shows a reset rather than a
    // value that was never set.
    Db_putval(1, rfcd_enable_htrclm_target, 1);
    Db_putval(0, rfhr_cntl_enabl, 1);
    EXPECT_FALSE(Has(rfhr_outp, 1, 1));
    EXPECT_EQ(0, Db_getval(rfcd_enable_htrclm_target, 1));
}

TEST_F(ActPlant, ReceiverLevelInputFollowsItsType) {
    struct Case { int type; bool anlg, digi; };
    // Types 2 and 0 come up twice: going 0 to 1 must free the analog input while allocating the
    // digital one, and going 1 to 2 must free the digital one with nothing in its place.
    for (const Case& c : {Case{2, false, false}, Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{0, true, false}}) {
        Db_putval(c.type, rfsu_mntr_liq_lvl_type, 1);
        EXPECT_EQ(c.anlg, Db_getval(rfsu_liq_lvl_anlg_inp, 1) != 0) << c.type;
        EXPECT_EQ(c.digi, Db_getval(rfsu_liq_lvl_digi_inp, 1) != 0) << c.type;
    }
    Db_putval(1, rfsu_receiver_enabl, 1);
    Db_putval(1, rfsu_cntl_enabl, 1);
    EXPECT_NE(0, Db_getval(rfsu_outp, 1));
    // Only the receiver is switched off here; its control enable and output must follow without a
    // write of their own.
    Db_putval(0, rfsu_receiver_enabl, 1);
    EXPECT_EQ(0, Db_getval(rfsu_cntl_enabl, 1));
    EXPECT_EQ(0, Db_getval(rfsu_outp, 1));
}

TEST_F(ActPlant, ExhaustFanInverterPointsAndRoomSensors) {
    Db_putval(1, rffn_target_mode);
    Db_putval(2, rffn_target_mode);
    Db_putval(1, rffn_inv_cntl_type);
    EXPECT_NE(0, Db_getval(rffn_inv));
    EXPECT_NE(0, Db_getval(rffn_inv_bypass));
    Db_putval(0, rffn_inv_cntl_type);
    EXPECT_EQ(0, Db_getval(rffn_inv));
    EXPECT_EQ(0, Db_getval(rffn_inv_fault));
    // The last mode written was 2, so the 3 comes from the action of the inverter type going to 0.
    EXPECT_EQ(3, Db_getval(rffn_target_mode));
    Db_putval(3, rffn_exh_rm_sensors);
    // With three sensors, index 4 must stay without a point.
    for (int i = 1; i <= 4; i++) EXPECT_EQ(i <= 3, Has(rffn_exha_rm_temp, i)) << i;
    Db_putval(1, rffn_exh_rm_sensors);
    EXPECT_FALSE(Has(rffn_exha_rm_temp, 2));
}

}  // namespace
