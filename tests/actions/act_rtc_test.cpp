// Rooftop controller image, set-back, dehumidification and damper actions of an HVAC unit: the
// image the node download sends, the unit's points and the site's shared outside inputs.
#include <cstdint>

#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

// The fixture starts each test on a cleared database with its point tables rebuilt, so no test
// depends on values left by another. The tests write parameters with Db_putval and read others
// back with Db_getval: what they check is the side effect of a write, so the order of the writes
// within a test matters.
class ActRtc : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    // The count goes in first, then the same control method for units 1 to n; unit indexes start
    // at 1, not 0.
    static void Units(int n, int method) {
        Db_putval(n, hvac_num_of_ahu);
        for (int ah = 1; ah <= n; ah++) Db_putval(method, hvac_cntl_mthd, ah);
    }
    // Words 0 and 1 of the unit's schedule record.
    static void Record(int ah, uint16_t* on, uint16_t* second, uint8_t* days) {
        // Zeroed, so that bytes the read leaves alone come out as 0. The words are stored low byte
        // first: bytes 0x68 0x01 give 0x0168, which is 360. Byte 5 is not looked at.
        uint8_t rec[6] = {0};
        Db_geta(rec, rtc_init_sched, ah, 1);
        *on = (uint16_t)(rec[0] | rec[1] << 8);
        *second = (uint16_t)(rec[2] | rec[3] << 8);
        *days = rec[4];
    }
};

TEST_F(ActRtc, ScheduleRecordsArePackedForTheNode) {
    Units(1, 2);
    uint16_t on = 0, second = 0;
    uint8_t days = 0;
    // A daily window from 06:00 with off time 0 runs to midnight.
    Db_putval(10, rtc_sched_type, 1, 1);
    Db_putval(600, rtc_sched_ontime, 1, 1);
    Db_putval(0, rtc_sched_offtime, 1, 1);
    Record(1, &on, &second, &days);
    // Times are entered as hours * 100 + minutes but packed as minutes of the day: 600 is 06:00,
    // so 6 * 60 = 360.
    EXPECT_EQ(360, on);
    // For this type the second word is the length of the window, not its end: 1440 - 360 = 1080
    // minutes.
    EXPECT_EQ(1080, second);
    Db_putval(62, rtc_sched_days, 1, 1);
    Record(1, &on, &second, &days);
    EXPECT_EQ(62, days);
    // The other type carries both times a day later, the on time marked.
    Db_putval(11, rtc_sched_type, 1, 1);
    Db_putval(-30, rtc_sched_ontime, 1, 1);
    Db_putval(700, rtc_sched_offtime, 1, 1);
    Record(1, &on, &second, &days);
    // -30 minutes plus one day of 1440 is 1410; bit 15 is the mark on the on time.
    EXPECT_EQ((1410 | 0x8000), on);
    // Here the second word is the off time itself, not a length: 07:00 is 420 minutes, plus 1440
    // for the day added.
    EXPECT_EQ(420 + 1440, second);
}

TEST_F(ActRtc, TargetAdjustInputMovesBetweenInputsTwoAndFive) {
    Units(1, 2);
    // Read before the first change, because the test later expects these same types back.
    const int32_t def2 = Db_getval(rtc_si2_type_cfg, 1), def5 = Db_getval(rtc_si5_type_cfg, 1);
    Db_putval(1, rtc_target_adjust_enable, 1);
    EXPECT_NE(0, Db_getval(rtc_target_adjust_pot, 1));
    // Selection 1 gives up the separate point and sets sensor input 5 to type 11; selection 2
    // below does the same with input 2 and must hand input 5 its old type back.
    Db_putval(1, rtc_target_adjust_input, 1);
    EXPECT_EQ(0, Db_getval(rtc_target_adjust_pot, 1));
    EXPECT_EQ(11, Db_getval(rtc_si5_type_cfg, 1));
    Db_putval(2, rtc_target_adjust_input, 1);
    EXPECT_EQ(11, Db_getval(rtc_si2_type_cfg, 1));
    EXPECT_EQ(def5, Db_getval(rtc_si5_type_cfg, 1));
    // Disabling also resets the selection, and input 2 has to return to its old type with it.
    Db_putval(0, rtc_target_adjust_enable, 1);
    EXPECT_EQ(0, Db_getval(rtc_target_adjust_input, 1));
    EXPECT_EQ(def2, Db_getval(rtc_si2_type_cfg, 1));
}

// Each sensor input's type reaches the unit's image; an input taken out of use reads 0 there.
TEST_F(ActRtc, EverySensorInputTypeReachesTheImage) {
    Units(2, 2);
    const int types[8] = {rtc_si1_type_cfg, rtc_si2_type_cfg, rtc_si3_type_cfg, rtc_si4_type_cfg,
                          rtc_si5_type_cfg, rtc_si6_type_cfg, rtc_si7_type_cfg, rtc_si8_type_cfg};
    const int copies[8] = {rtc_init_si1_type_cfg, rtc_init_si2_type_cfg, rtc_init_si3_type_cfg,
                           rtc_init_si4_type_cfg, rtc_init_si5_type_cfg, rtc_init_si6_type_cfg,
                           rtc_init_si7_type_cfg, rtc_init_si8_type_cfg};
    for (int i = 0; i < 8; i++) {
        // Types 20 to 27 differ for each input, so a type copied to the wrong input would show.
        // Only unit 2 is written; unit 1 must keep reading 0.
        Db_putval(20 + i, types[i], 2);
        EXPECT_EQ(20 + i, Db_getval(copies[i], 2)) << "input " << i + 1;
        EXPECT_EQ(0, Db_getval(copies[i], 1)) << "input " << i + 1;
    }
    // Taking input 4 out of use clears its copy; putting it back restores the type.
    Db_putval(1, rtc_si_config, 2, 4);
    Db_putval(0, rtc_si_config, 2, 4);
    EXPECT_EQ(0, Db_getval(rtc_init_si4_type_cfg, 2));
    Db_putval(1, rtc_si_config, 2, 4);
    // 23 is 20 + 3, written by the loop for input 4. It is not written again, so the type
    // parameter must have survived while its copy was cleared.
    EXPECT_EQ(23, Db_getval(rtc_init_si4_type_cfg, 2));
}

TEST_F(ActRtc, SetbackEnableMirrorsTheOffsetIntoTheImage) {
    Units(1, 2);
    // The offset is written while set-back is not yet enabled, so the enable itself has to copy
    // the 8. Later, with set-back on, the change to 6 must go through without another enable.
    Db_putval(8, hvcl_nsetbk_offset, 1);
    Db_putval(1, hvcl_nsetbk_enable, 1);
    EXPECT_EQ(1, Db_getval(hvcl_nsetbk_num_of_scheds, 1));
    EXPECT_EQ(8, Db_getval(rtc_init_cool_nsetbk_offset, 1));
    Db_putval(6, hvcl_nsetbk_offset, 1);
    EXPECT_EQ(6, Db_getval(rtc_init_cool_nsetbk_offset, 1));
    Db_putval(0, hvcl_nsetbk_enable, 1);
    EXPECT_EQ(0, Db_getval(hvcl_nsetbk_num_of_scheds, 1));
    EXPECT_EQ(0, Db_getval(rtc_init_cool_nsetbk_offset, 1));
}

TEST_F(ActRtc, OutsideDewpointStaysWhileAnyUnitMonitorsIt) {
    Units(2, 1);
    Db_putval(1, hvdh_mntr_outside_dewpoint, 1);
    Db_putval(1, hvdh_mntr_outside_dewpoint, 2);
    ASSERT_NE(0, Db_getval(hvdh_outside_dewpoint, 1));
    // Unit 2 still monitors the dew point, so the shared point at index 1 must stay; only the last
    // unit to stop releases it.
    Db_putval(0, hvdh_mntr_outside_dewpoint, 1);
    EXPECT_NE(0, Db_getval(hvdh_outside_dewpoint, 1));
    Db_putval(0, hvdh_mntr_outside_dewpoint, 2);
    EXPECT_EQ(0, Db_getval(hvdh_outside_dewpoint, 1));
}

TEST_F(ActRtc, RackComparingWetBulbKeepsOutsideHumidity) {
    Units(1, 1);
    // This gives the humidity point a second user besides the unit. The only unit then stops
    // monitoring, and the point must still be there.
    Db_putval(1, rfcd_avg_cond_compare, 3);
    Db_putval(1, hvdh_mntr_outside_humidity, 1);
    Db_putval(0, hvdh_mntr_outside_humidity, 1);
    EXPECT_NE(0, Db_getval(hvdh_outside_humidity, 1));
}

TEST_F(ActRtc, DisablingTheDamperClearsItsOptionsAndFreesBothOutputs) {
    Units(1, 0);
    Db_putval(1, hvdm_damper_enabled, 1);
    EXPECT_NE(0, Db_getval(hvdm_outside_damper, 1));
    Db_putval(1, rtc_damper_ctrl_by, 1);   // analog output instead of the relay
    EXPECT_EQ(0, Db_getval(hvdm_outside_damper, 1));
    EXPECT_NE(0, Db_getval(hvdm_outside_damper_vo, 1));
    // With the analog output selected, the proof gets its point in hvdm_outside_damper_vo_proof.
    Db_putval(1, hvdm_damper_proofs, 1);
    EXPECT_NE(0, Db_getval(hvdm_outside_damper_vo_proof, 1));
    Db_putval(1, hvdm_damper_co2_cntl_enabl, 1);
    Db_putval(0, hvdm_damper_enabled, 1);
    // Clearing rtc_damper_ctrl_by selects the relay again, yet hvdm_outside_damper must stay 0:
    // resetting the options must not take a new relay point.
    for (int p : {rtc_damper_ctrl_by, hvdm_damper_proofs, hvdm_damper_co2_cntl_enabl, hvdm_damper_econ_cntl_enabl,
                  hvdm_outside_damper, hvdm_outside_damper_vo})
        EXPECT_EQ(0, Db_getval(p, 1)) << p;
}

// Switching the CO2 override off drops the CO2 temperature lockout (bit value 8) and keeps the
// unit's other lockouts.
TEST_F(ActRtc, Co2OverrideOffDropsOnlyTheCo2Lockout) {
    Units(1, 0);
    Db_putval(1, hvdm_cntl_mthd, 1);
    ASSERT_EQ(AOK, Db_putval(1, hvdm_co2_override, 1));
    // All four bits make 15; dropping bit 8 must leave 7. The asserts stop the test at a refused
    // write, before the final check could mislead.
    ASSERT_EQ(AOK, Db_putval(1 | 2 | 4 | 8, hvdm_amb_lockout_enable, 1));
    ASSERT_EQ(AOK, Db_putval(0, hvdm_co2_override, 1));
    EXPECT_EQ(1 | 2 | 4, Db_getval(hvdm_amb_lockout_enable, 1));
}

TEST_F(ActRtc, DehumidifierTypeTwoTakesItsPoints) {
    Units(1, 1);
    Db_putval(0, hvdh_cntl_mthd, 1);
    Db_putval(2, hvdh_type, 1);
    for (int p : {hvdh_outp, hvdh_desiccant_fault, hvdh_compressor_fault}) EXPECT_NE(0, Db_getval(p, 1)) << p;
    Db_putval(1, hvdh_type, 1);
    for (int p : {hvdh_outp, hvdh_desiccant_fault, hvdh_compressor_fault}) EXPECT_EQ(0, Db_getval(p, 1)) << p;
}

}  // namespace
