// Schedules, global schedule plans, demand limiting and the history graph window: the values each
// action writes and the values it refuses.
#include <string>

#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

// Each test begins with an empty database and rebuilt point tables, then sets only the counts and
// usages it needs. Checks come in two kinds: the value other parameters take after a write, and
// the return code of the write, AOK when accepted and VAL when refused.
class ActSched : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    // A defrost plan with n staggered on times every `interval` minutes.
    static void Defrost_plan(int plan, int n, int interval) {
        // The usage has to come before the count: more than eight on times are refused for a plan
        // of another usage, so a call with n = 10 relies on usage 4 being in place.
        Db_putval(4, gsp_usage, plan);
        Db_putval(interval, gsp_def_stagger_interval, plan);
        Db_putval(1, gsp_def_auto_stagger, plan);
        Db_putval(n, gsp_sched_num, plan);
    }
    // Indexes start at 1, so b = 0 can mean that the parameter has one index only. The buffer
    // starts empty, and a read that stores nothing yields an empty string.
    static std::string Text(int pnum, int a, int b = 0) {
        char t[64] = "";
        if (b) Db_gets(t, pnum, a, b); else Db_gets(t, pnum, a);
        return t;
    }
};

TEST_F(ActSched, TypeTenRestoresTheWindowOtherTypesClearIt) {
    Db_putval(1, hvac_num_of_ahu);
    // Schedule 2 is the one under test; schedule 1 holds 1000 to show that the action stays within
    // its own schedule. The 1234 is lost for good: going back to type 10 gives the default, not
    // the earlier time.
    Db_putval(1234, hvcl_nsetbk_off_time, 1, 2);
    Db_putval(1000, hvcl_nsetbk_off_time, 1, 1);
    Db_putval(11, hvcl_nsetbk_sched_type, 1, 2);
    EXPECT_EQ(0, Db_getval(hvcl_nsetbk_off_time, 1, 2));
    Db_putval(10, hvcl_nsetbk_sched_type, 1, 2);
    EXPECT_EQ(700, Db_getval(hvcl_nsetbk_off_time, 1, 2));   // its default
    EXPECT_EQ(1000, Db_getval(hvcl_nsetbk_off_time, 1, 1));  // other schedules untouched
}

TEST_F(ActSched, DefrostPlansAreStaggeredOneAfterTheOther) {
    Db_putval(2, gsp_count);
    Defrost_plan(1, 4, 30);
    Defrost_plan(2, 4, 30);
    for (int j = 1; j <= 4; j++) {
        // Four on times split the day into steps of six hours, so plan 1 gets 0, 600, 1200 and
        // 1800 in hours and minutes. The interval separates plans, not the times within one: plan
        // 2 follows 30 minutes behind with 30, 630, 1230 and 1830.
        EXPECT_EQ((j - 1) * 600, Db_getval(gsp_sched_ontime, 1, j)) << j;
        EXPECT_EQ((j - 1) * 600 + 30, Db_getval(gsp_sched_ontime, 2, j)) << j;
    }
    // A time written by hand into a staggered plan is computed again.
    Db_putval(1111, gsp_sched_ontime, 1, 2);
    EXPECT_EQ(600, Db_getval(gsp_sched_ontime, 1, 2));
}

TEST_F(ActSched, MoreThanEightOnTimesOnlyForDefrostPlans) {
    Db_putval(1, gsp_count);
    Db_putval(1, gsp_usage, 1);
    // Nine is one above the limit of eight for this usage, so the write is refused rather than cut
    // to eight.
    EXPECT_EQ(VAL, Db_putval(9, gsp_sched_num, 1));
    Defrost_plan(1, 10, 15);
    EXPECT_EQ(10, Db_getval(gsp_sched_num, 1));
    // Back to case lights: stagger off, at most eight on times.
    Db_putval(1, gsp_usage, 1);
    EXPECT_EQ(0, Db_getval(gsp_def_auto_stagger, 1));
    // Leaving the defrost usage is not refused because of the ten on times; the count is cut from
    // 10 to 8 instead.
    EXPECT_EQ(8, Db_getval(gsp_sched_num, 1));
}

TEST_F(ActSched, NodesFollowTheirPlansNewUsage) {
    Db_putval(2, gsp_count);
    Db_putval(1, gsp_usage, 2);
    Db_putval(2, octl_gsp_case_lites, BPINDEX, 5);
    Db_putval(2, octl_gsp_case_lites, BPINDEX, 6);
    Db_putval(1, octl_gsp_case_lites, BPINDEX, 7);
    // Nodes 5 and 6 hold plan 2 as their case light plan. The new usage must move that number to
    // octl_gsp_start_stop and leave 0 behind, while node 7, on plan 1, keeps its entry.
    Db_putval(3, gsp_usage, 2);
    for (int node : {5, 6}) {
        EXPECT_EQ(0, Db_getval(octl_gsp_case_lites, BPINDEX, node)) << node;
        EXPECT_EQ(2, Db_getval(octl_gsp_start_stop, BPINDEX, node)) << node;
    }
    EXPECT_EQ(1, Db_getval(octl_gsp_case_lites, BPINDEX, 7));
    EXPECT_EQ(0, Db_getval(octl_gsp_start_stop, BPINDEX, 7));
}

TEST_F(ActSched, SoftStartStepWithinTheModesStepCount) {
    Db_putval(3, dlim_normal_num_of_steps);
    Db_putval(4, dlim_emergency_num_of_steps);
    struct Case { int elem, step, result; };
    // Elements 1 and 2 are held to the normal count of 3, elements 3 and 4 to the emergency count
    // of 4. Step 4 is therefore refused at element 2 but accepted at element 3.
    for (const Case& c : {Case{1, 3, AOK}, Case{2, 4, VAL}, Case{3, 4, AOK}, Case{4, 5, VAL}}) {
        EXPECT_EQ(c.result, Db_putval(c.step, dlim_soft_start_step, c.elem)) << c.elem;
    }
    // A refused step must not be stored.
    EXPECT_EQ(0, Db_getval(dlim_soft_start_step, 4));
}

TEST_F(ActSched, DemandSwitchesFollowTheirEnables) {
    Db_putval(1, dlim_use_emon);
    Db_putval(1, dlim_coupling_switch_enable);
    EXPECT_NE(0, Db_getval(dlim_emergency_switch));
    EXPECT_NE(0, Db_getval(dlim_coupling_switch));
    // The coupling switch is not disabled directly: switching dlim_use_emon off has to clear its
    // enable and release both points.
    Db_putval(0, dlim_use_emon);
    EXPECT_EQ(0, Db_getval(dlim_coupling_switch_enable));
    EXPECT_EQ(0, Db_getval(dlim_coupling_switch));
    EXPECT_EQ(0, Db_getval(dlim_emergency_switch));
}

TEST_F(ActSched, HistoryGraphWindow) {
    Db_putval(3, hist_disp_display_rate);   // 60 seconds a sample
    Db_putval(1075, hist_disp_start_time);
    // The start is rounded down to a whole sample, not to the nearest: 1075 / 60 is 17.9, and 17 *
    // 60 = 1020.
    EXPECT_EQ(1020, Db_getval(hist_disp_start_time));
    Db_putval(35, hist_disp_graph_min);
    EXPECT_EQ(30, Db_getval(hist_disp_graph_min));
    EXPECT_EQ(40, Db_getval(hist_disp_graph_max));
    Db_putval(25, hist_disp_graph_max);
    // Limits are cut to tens, so 25 becomes 20. That is below the minimum of 30, which is pushed
    // to 10, one step under the new maximum.
    EXPECT_EQ(20, Db_getval(hist_disp_graph_max));
    EXPECT_EQ(10, Db_getval(hist_disp_graph_min));
    // The scroll rate must be above the display rate.
    EXPECT_EQ(VAL, Db_putval(3, hist_disp_scroll_rate));
    EXPECT_EQ(AOK, Db_putval(5, hist_disp_scroll_rate));
    // Fewer samples move the start later by the samples dropped.
    const int32_t start = Db_getval(hist_disp_start_time);
    Db_putval(Db_getval(hist_disp_graph_num_of_samples) - 2, hist_disp_graph_num_of_samples);
    // Two samples of 60 seconds are 120 seconds; the end of the window stays where it was.
    EXPECT_EQ(start + 120, Db_getval(hist_disp_start_time));
    // A display rate at or above the scroll rate pushes the scroll rate to the slowest.
    Db_putval(6, hist_disp_display_rate);
    EXPECT_EQ(14, Db_getval(hist_disp_scroll_rate));
}

TEST_F(ActSched, LeakDetectorsGetNamesAndInputs) {
    Db_putval(1, glob_leak_number_of_detectors);
    // Only the first six characters are compared, so text after the number does not matter here.
    EXPECT_EQ("Leak 1", Text(glob_leak_name, 1).substr(0, 6));
    EXPECT_NE(0, Db_getval(glob_leak_detect, 1));
    EXPECT_EQ("Leak 1:Zone 3", Text(glob_zone_name, 1, 3));
    // Renaming the detector must rebuild its zone names up to zone 16, as they begin with its
    // name.
    Db_puts("Cooler", glob_leak_name, 1);
    EXPECT_EQ("Cooler:Zone 16", Text(glob_zone_name, 1, 16));
    // Type 1 detectors report zones and concentration instead of one input.
    Db_putval(1, glob_leak_type, 1);
    EXPECT_EQ(0, Db_getval(glob_leak_detect, 1));
    EXPECT_NE(0, Db_getval(glob_leak_yoko_zone, 1));
    EXPECT_NE(0, Db_getval(glob_leak_yoko_ppm, 1));
    // Each detector keeps its own settings.
    Db_putval(2, glob_leak_number_of_detectors);
    EXPECT_EQ("Leak 2", Text(glob_leak_name, 2).substr(0, 6));
    EXPECT_EQ("Cooler", Text(glob_leak_name, 1).substr(0, 6));
    EXPECT_EQ(0, Db_getval(glob_leak_type, 2));
    EXPECT_NE(0, Db_getval(glob_leak_detect, 2));
    // The new detector's input must not be a point that the first one already uses for its
    // concentration.
    EXPECT_NE(Db_getval(glob_leak_detect, 2), Db_getval(glob_leak_yoko_ppm, 1));
}

TEST_F(ActSched, ManualOverridesAreNamedAndGetInputs) {
    Db_putval(2, movr_number_of_overrides);
    EXPECT_EQ("Override 1", Text(movr_name, 1));
    EXPECT_EQ("Override 2", Text(movr_name, 2));
    EXPECT_EQ("", Text(movr_name, 3));
}

TEST_F(ActSched, ConnectionRecordsCountTheConfiguredUnits) {
    // Writing the connection records can change these globals, which outlive the test. They are
    // put back at the end; failed EXPECT checks do not leave the function, so the restore is still
    // reached.
    const uint8_t unit = this_74_addr, node = this_unit_addr, port = this_74_connport;
    // 0xFF marks a unit as not configured, so the count starts from none among these four.
    for (int u = 1; u <= 4; u++) Db_putval(0xFF, syst_uconn_info, u);
    Db_putval(3, syst_uconn_info, 1);
    Db_putval(21, syst_uconn_info, 3);
    EXPECT_EQ(2, Db_getval(syst_num_of_connected_units));
    Db_putval(7, syst_uconn_vals, 3, 1);
    // Removing unit 3 must also clear its stored values, so the 7 is gone when the record is used
    // again.
    Db_putval(0xFF, syst_uconn_info, 3);
    EXPECT_EQ(0, Db_getval(syst_uconn_vals, 3, 1));
    EXPECT_EQ(1, Db_getval(syst_num_of_connected_units));
    EXPECT_EQ(3, this_74_addr);
    this_74_addr = unit;
    this_unit_addr = node;
    this_74_connport = port;
}

}  // namespace
