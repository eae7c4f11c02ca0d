// I/O point, networked node, rail heater and status-table actions: the override-active flag,
// released alarm configurations, point statistics and the communication alarms.
#include "Database/DB-IMAGE.h"
#include "actions/ACT-INT.h"
#include "alarms/ALARMS.h"
#include "tests/Database/rw_fixture.h"

namespace {

class ActIo : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    static int Flag() { return Db_getval(syst_flags) & 1; }
};

TEST_F(ActIo, OverrideFlagFollowsEveryOverriddenPoint) {
    Db_putval(2, digi_override_status, BPINDEX, 5);
    Db_putval(2, digi_override_status, BPINDEX, 9);
    EXPECT_EQ(1, Flag());
    Db_putval(0, digi_override_status, BPINDEX, 5);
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
    for (int k = 1; k <= 3; k++) Db_putval(10 + k, almm_anlg_alarm_index, 4, k);
    for (int c : {11, 12, 13}) Db_putval(1, acfg_enable, c + 1);
    Db_putval(3, anlg_alarm_count, BPINDEX, 4);
    Db_putval(1, anlg_alarm_count, BPINDEX, 4);
    EXPECT_EQ(11, Db_getval(almm_anlg_alarm_index, 4, 1));
    for (int k : {2, 3}) {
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
    EXPECT_EQ(2, Db_getval(digi_stat_cyc_today, BPINDEX, 7));
}

TEST_F(ActIo, NodeHistoryValueMarksTheAnswerAndTheHistoryStateClearsIt) {
    Db_putval(40, octl_hist_liq_temp, BPINDEX, 12);
    EXPECT_EQ(1, Db_getval(octl_hist_data_received, BPINDEX, 12));
    Db_putval(4, hist_state);
    EXPECT_EQ(0, Db_getval(octl_hist_data_received, BPINDEX, 12));
}

// The first relay starts at the stated settings (dew points 45.0 and 25.0, duties 0 and 100);
// each further relay copies its predecessor exactly.
TEST_F(ActIo, FirstRailRelaysStartFromTheDewpointMethodAndCopyTheirPredecessor) {
    Db_putval(1, rail_relay_count, 1);
    EXPECT_EQ(1, Db_getval(rail_dewpoint_method, 1));
    EXPECT_FLOAT_EQ(45.0f, Db_getfval(rail_dew_spoint, 1));
    EXPECT_FLOAT_EQ(25.0f, Db_getfval(rail_dew_spoint2, 1));
    EXPECT_EQ(0, Db_getval(rail_duty_cycle, 1));
    EXPECT_EQ(100, Db_getval(rail_duty_cycle2, 1));
    Db_putfval(47.5, rail_dew_spoint, 1);
    Db_putval(2, rail_relay_count, 1);
    EXPECT_FLOAT_EQ(47.5f, Db_getfval(rail_dew_spoint, 2));
    EXPECT_FLOAT_EQ(25.0f, Db_getfval(rail_dew_spoint2, 2));
    EXPECT_EQ(100, Db_getval(rail_duty_cycle2, 2));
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
    Db_putval(1, dbsy_point_status_cal, 3);
    EXPECT_EQ(1300, Db_getval(dbsy_last_msg_time_cal, 3));
}

// A case's alarm settings are kept with its sensor point: the write lands at the point the case
// references, and the reference rebuild puts it back into the case.
TEST_F(ActIo, CaseAlarmSettingsAreKeptWithTheSensorPointAndComeBackAtTheRebuild) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(3, rfct_num_of_circuits, 1);
    struct Case { int target, sensor, copy; bool per_case; int32_t value; } cases[] = {
        {almr_hi_case_temp, rfct_case_temp, boot_data_7161, true, 410},
        {almr_lo_case_temp, rfct_case_temp, boot_data_7162, true, 20},
        {almr_lo_case_dual, rfct_case_temp, boot_data_7173, true, 30},
        {almr_hi_case_dual, rfct_case_temp, boot_data_7174, true, 400},
        {almr_box_door_open, rfct_box_door, boot_data_7176, false, 15},
        {almr_box_door_position, rfct_door_position, boot_data_7177, false, 25},
    };
    // Circuit 2 has its sensors, circuit 3 none.
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_case_temp, 1, 2, 1));
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_box_door, 1, 2));
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_door_position, 1, 2));
    for (const Case& c : cases) {
        const int point = c.per_case ? Db_getval(c.sensor, 1, 2, 1) : Db_getval(c.sensor, 1, 2);
        ASSERT_GT(point, 0) << c.target;
        EXPECT_EQ(AOK, Db_putval(c.value, c.target, 1, 2, 1));
        EXPECT_EQ(c.value, Db_getval(c.copy, BPINDEX, point)) << c.target;
        // The copies of the other points keep "not configured".
        EXPECT_EQ(65535, Db_getval(c.copy, BPINDEX, point + 1)) << c.target;
        EXPECT_EQ(AOK, Db_putval(c.value + 1, c.target, 1, 3, 1));
        EXPECT_EQ(c.value, Db_getval(c.copy, BPINDEX, point)) << c.target;
        // Lost from the case, it comes back from the point.
        const Parm_def& d = Parm_defs[Db_pidx(c.target)];
        Db_raw_put(Db_pidx(c.target), (0 * Db_dim_size(d, 1) + 1) * Db_dim_size(d, 2), 7);
        Rebuild_bp_index(0);
        EXPECT_EQ(c.value, Db_getval(c.target, 1, 2, 1)) << c.target;
    }
    // A freed sensor point drops what was kept with it.
    const int point = Db_getval(rfct_case_temp, 1, 2, 1);
    ASSERT_EQ(AOK, Db_putval(BP_FREE, rfct_case_temp, 1, 2, 1));
    EXPECT_EQ(65535, Db_getval(boot_data_7161, BPINDEX, point));
    EXPECT_EQ(15, Db_getval(boot_data_7176, BPINDEX, Db_getval(rfct_box_door, 1, 2)));
}

// Every stepper setting of an analog output tells the operator interface's list screens to read
// the settings again; an unchanged value does not.
TEST_F(ActIo, StepperSettingsMarkTheStepParametersChanged) {
    for (int pnum : {anlg_max_steps, anlg_step_rate, anlg_step_hysteresis, anlg_step_overdrive, anlg_step_soft_land,
                     anlg_step_man_failsafe, anlg_step_phase_current, anlg_step_hold_current}) {
        const int32_t v = Db_getval(pnum, BPINDEX, 3);
        Step_parm_changed_flag = 0;
        Db_putval(v, pnum, BPINDEX, 3);
        EXPECT_EQ(0, Step_parm_changed_flag) << pnum;
        if (Db_putval(v + 1, pnum, BPINDEX, 3) != AOK) {
            ASSERT_EQ(AOK, Db_putval(v - 1, pnum, BPINDEX, 3)) << pnum;
        }
        EXPECT_EQ(1, Step_parm_changed_flag) << pnum;
    }
    Ao_predef_changed_flag = 0;
    Db_putval(Db_getval(anlg_ao_predef_value, BPINDEX, 3) == 1 ? 2 : 1, anlg_ao_predef_value, BPINDEX, 3);
    EXPECT_EQ(1, Ao_predef_changed_flag);
}

// Each of the node's history values marks the node as answered.
TEST_F(ActIo, EveryNodeHistoryValueMarksTheAnswer) {
    for (int pnum : {octl_hist_liq_temp, octl_hist_gas_temp, octl_hist_defrost_temp, octl_hist_super_heat,
                     octl_hist_super_heat_ref}) {
        Db_putval(0, octl_hist_data_received, BPINDEX, 12);
        Db_putval(Db_getval(pnum, BPINDEX, 12), pnum, BPINDEX, 12);   // every write, changed or not
        EXPECT_EQ(1, Db_getval(octl_hist_data_received, BPINDEX, 12)) << pnum;
    }
}

// The override state of an analog output recalculates that output on every write.
TEST_F(ActIo, OutputOverrideStateRecalculatesItsOutput) {
    const int32_t saved = unit_type;
    unit_type = 74;
    for (int w = 1; w <= 7; w++) Db_putval(0, dbsy_calc_pt_pending, w);
    Db_putval(Db_getval(mis_vo_digi_override_state, 4), mis_vo_digi_override_state, 4);
    const int node = 160 + 4;   // analog outputs follow the 96 calculated points and 64 relays
    const uint32_t w = (uint32_t)Db_getval(dbsy_calc_pt_pending, 1 + (node - 1) / 32);
    EXPECT_TRUE((w >> (31 - (node - 1) % 32)) & 1);
    unit_type = saved;
}

}  // namespace
