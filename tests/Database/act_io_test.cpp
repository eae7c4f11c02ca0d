// I/O point, networked node, rail heater and status-table actions: the override-active flag,
// released alarm configurations, point statistics and the communication alarms.
#include "Database/DB-IMAGE.h"
#include "alarms/ALARMS.h"
#include "rw_fixture.h"

namespace {

class ActIo : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    // Masks out bit 0, so the result is 0 or 1 whatever the other bits of syst_flags hold.
    static int Flag() { return Db_getval(syst_flags) & 1; }
};

TEST_F(ActIo, OverrideFlagFollowsEveryOverriddenPoint) {
    Db_putval(2, digi_override_status, BPINDEX, 5);
    Db_putval(2, digi_override_status, BPINDEX, 9);
    EXPECT_EQ(1, Flag());
    Db_putval(0, digi_override_status, BPINDEX, 5);
    // Point 9 is still overridden, so releasing point 5 alone must not clear the shared flag.
    EXPECT_EQ(1, Flag());
    Db_putval(0, digi_override_status, BPINDEX, 9);
    EXPECT_EQ(0, Flag());
    // A lighting zone forced on counts too.
    Db_putval(2, lite_zone_status, 3);
    EXPECT_EQ(1, Flag());
    Db_putval(1, lite_zone_status, 3);
    EXPECT_EQ(0, Flag());
}

TEST_F(ActIo, LoweredAlarmCountReleasesTheConfigurations) {
    // Slots 1 to 3 of point 4 receive the indexes 11, 12 and 13.
    for (int k = 1; k <= 3; k++) Db_putval(10 + k, almm_anlg_alarm_index, 4, k);
    // acfg_enable is addressed one above the stored index: index 11 belongs to entry 12.
    for (int c : {11, 12, 13}) Db_putval(1, acfg_enable, c + 1);
    Db_putval(3, anlg_alarm_count, BPINDEX, 4);
    // The count has to be raised to 3 first, so that this write is a reduction that drops slots 2
    // and 3.
    Db_putval(1, anlg_alarm_count, BPINDEX, 4);
    EXPECT_EQ(11, Db_getval(almm_anlg_alarm_index, 4, 1));
    for (int k : {2, 3}) {
        // 65535 marks an empty slot. For k = 2 the released index was 12, so entry 13 must read
        // 255.
        EXPECT_EQ(65535, Db_getval(almm_anlg_alarm_index, 4, k)) << k;
        EXPECT_EQ(255, Db_getval(acfg_enable, 10 + k + 1)) << k;
    }
    EXPECT_EQ(1, Db_getval(acfg_enable, 12));
    // A forced write of the same count releases nothing more.
    Db_forceval(1, anlg_alarm_count, BPINDEX, 4);
    EXPECT_EQ(11, Db_getval(almm_anlg_alarm_index, 4, 1));
}

TEST_F(ActIo, DigitalPointCountsItsSwitchingsOff) {
    Db_putval(1, digi_current_value, BPINDEX, 7);
    Db_putval(0, digi_current_value, BPINDEX, 7);
    Db_putval(1, digi_current_value, BPINDEX, 7);
    Db_putval(0, digi_current_value, BPINDEX, 7);
    // Only the two changes from 1 to 0 count; the changes to 1 add nothing.
    EXPECT_EQ(2, Db_getval(digi_stat_cyc_today, BPINDEX, 7));
}

TEST_F(ActIo, NodeHistoryValueMarksTheAnswerAndTheHistoryStateClearsIt) {
    Db_putval(40, octl_hist_liq_temp, BPINDEX, 12);
    EXPECT_EQ(1, Db_getval(octl_hist_data_received, BPINDEX, 12));
    Db_putval(4, hist_state);
    EXPECT_EQ(0, Db_getval(octl_hist_data_received, BPINDEX, 12));
}

TEST_F(ActIo, FirstRailRelaysStartFromTheDewpointMethodAndCopyTheirPredecessor) {
    Db_putval(1, rail_relay_count, 1);
    EXPECT_EQ(1, Db_getval(rail_dewpoint_method, 1));
    // Must be written before the count grows, because relay 2 takes its 7 from relay 1 at that
    // moment.
    Db_putval(7, rail_dew_spoint, 1);
    Db_putval(2, rail_relay_count, 1);
    EXPECT_EQ(7, Db_getval(rail_dew_spoint, 2));
}

TEST_F(ActIo, CalculatedPointStatusStampsTheLastMessage) {
    Db_putval(1234, syst_current_on_sec);
    Db_putval(7, cal_formula_units, 3);   // a number, received from another controller
    Db_putval(45, cal_formula_style, 3);
    Db_putval(2, dbsy_point_status_cal, 3);
    EXPECT_EQ(1234, Db_getval(dbsy_last_msg_time_cal, 3));
    // A received point going silent keeps the time of its last message.
    Db_putval(1300, syst_current_on_sec);
    Db_putval(0, dbsy_point_status_cal, 3);
    EXPECT_EQ(1234, Db_getval(dbsy_last_msg_time_cal, 3));
    // Leaving status 0 for 1 stamps the current time again.
    Db_putval(1, dbsy_point_status_cal, 3);
    EXPECT_EQ(1300, Db_getval(dbsy_last_msg_time_cal, 3));
}

}  // namespace
