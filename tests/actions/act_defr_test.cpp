// Defrost configuration actions: a circuit's defrosts spread over the day from its first start,
// the electric defrosts of a rack scheduled under the overlap limit, and the defrost points of
// circuits run by networked case controllers.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

namespace {

// Checks the side effects of writing defrost and case controller settings: a test writes one value
// with Db_putval and reads back the others it should have moved. State lives in the database,
// which SetUp clears before it gives rack 1 its first suction group, so the tests build on the
// same start. Order matters within a test, because a write can itself run a cascade: circuits are
// counted before they are typed, and starting values are set just before the write under test. Two
// derived fixtures add a standard circuit with case sensors and a case controller circuit away
// from index 1.
class ActDefr : public DbTest {
protected:
    // The clear and the table rebuild come before the group is added, since the group has to be
    // entered into the emptied database.
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
        Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);   // rack 1 with group 1
    }
    // n standard circuits with electric defrosts of `minutes`, `per_day` a day.
    static void Circuits(int n, int minutes, int per_day) {
        // The count comes first so that the circuits exist when their settings are written.
        Db_putval(n, rfct_num_of_circuits, 1);
        for (int c = 1; c <= n; c++) {
            Db_putval(0, rfct_type, 1, c);
            Db_putval(4, rfct_defr_type, 1, c);
            Db_putval(minutes, rfct_defr_interval, 1, c);
            // Written after the defrost type, because choosing a type puts a circuit that had no
            // defrosts at 1 a day; per_day then replaces that 1.
            Db_putval(per_day, rfct_defr_num_per_day, 1, c);
        }
    }
    // Reads the first n start times of circuit c in group 1. Starts are clock times written as
    // hours times 100 plus minutes, so 1400 is 14:00 and 30 is 00:30.
    static std::vector<int> Starts(int c, int n) {
        std::vector<int> v;
        for (int k = 1; k <= n; k++) v.push_back(Db_getval(rfct_defr_start_time, 1, c, k));
        return v;
    }
};

// Four defrosts a day lie 24 / 4 = 6 hours apart, so a first start of 200 gives 800, 1400 and
// 2000. Only a write to start 1 spreads; start 2 can then be moved alone.
TEST_F(ActDefr, FirstStartSpreadsTheDefrostsOverTheDay) {
    Circuits(1, 30, 4);
    ASSERT_EQ(AOK, Db_putval(200, rfct_defr_start_time, 1, 1, 1));
    EXPECT_EQ((std::vector<int>{200, 800, 1400, 2000}), Starts(1, 4));
    // A later start does not spread the others.
    Db_putval(900, rfct_defr_start_time, 1, 1, 2);
    EXPECT_EQ((std::vector<int>{200, 900, 1400, 2000}), Starts(1, 4));
}

// Twelve a day lie 2 hours apart, so from 0100 the last would start at 2300 and, at 150 minutes,
// end at 0130 the next day. The spread is then dropped as a whole.
TEST_F(ActDefr, SpreadEndingAfterMidnightWritesNothing) {
    Circuits(1, 150, 12);
    // A marker in the second start: 1000 is not what the spread would put there (300), so finding
    // it again proves that nothing was written.
    Db_putval(1000, rfct_defr_start_time, 1, 1, 2);
    Db_putval(100, rfct_defr_start_time, 1, 1, 1);
    EXPECT_EQ(1000, Db_getval(rfct_defr_start_time, 1, 1, 2));
    // One defrost a day: nothing but the first start.
    Circuits(1, 30, 1);
    // The marker from above is still in slot 2, although the circuit now has one defrost a day.
    Db_putval(1200, rfct_defr_start_time, 1, 1, 1);
    EXPECT_EQ(1000, Db_getval(rfct_defr_start_time, 1, 1, 2));
}

// Six one-hour defrosts are laid end to end from midnight, so circuit c starts at (c - 1) * 100:
// circuit 1 at 0000, circuit 6 at 0500. Error 0 means that all of them found a place.
TEST_F(ActDefr, AutomaticSchedulingPlacesElectricDefrostsOneAfterTheOther) {
    Circuits(6, 60, 1);
    Db_putval(1, rfct_defr_auto_sched_enable, 1);
    for (int c = 1; c <= 6; c++) EXPECT_EQ((c - 1) * 100, Db_getval(rfct_defr_start_time, 1, c, 1)) << c;
    EXPECT_EQ(0, Db_getval(rfct_defr_auto_error, 1, 1));
}

// The limit of 0 allows no overlap between electric defrosts. Circuit 1 is kept out of the
// scheduling and holds 0000 to 0100, so the 30-minute defrost of circuit 2 gets the first free
// time, 0100.
TEST_F(ActDefr, AutomaticDefrostWaitsForTheFixedOnesUnderTheLimit) {
    Circuits(2, 60, 1);
    Db_putval(30, rfct_defr_interval, 1, 2);
    Db_putval(0, rfct_defr_auto_sched_max, 1, 1);
    Db_putval(0, rfct_defr_auto_sched_on_circ, 1, 1);   // circuit 1 fixed at 0000 for an hour
    Db_putval(1, rfct_defr_auto_sched_enable, 1);
    EXPECT_EQ(0, Db_getval(rfct_defr_start_time, 1, 1, 1));
    EXPECT_EQ(100, Db_getval(rfct_defr_start_time, 1, 2, 1));
    EXPECT_EQ(0, Db_getval(rfct_defr_auto_error, 1, 1));
    // Two fixed defrosts overlapping with limit 0: reported on the rack's last group.
    Db_putval(0, rfct_defr_auto_sched_on_circ, 1, 2);
    // 0030 falls inside the hour of circuit 1. Neither circuit may be moved now, so the clash can
    // only be reported, as error 1.
    Db_putval(30, rfct_defr_start_time, 1, 2, 1);
    EXPECT_EQ(1, Db_getval(rfct_defr_auto_error, 1, 1));
}

TEST_F(ActDefr, CircuitThatNeverFitsIsGivenUp) {
    // Limit 0 and a fixed electric defrost covering the whole day leaves no room.
    Circuits(2, 180, 8);
    Db_putval(0, rfct_defr_auto_sched_max, 1, 1);
    Db_putval(0, rfct_defr_auto_sched_on_circ, 1, 1);
    Db_putval(0, rfct_defr_start_time, 1, 1, 1);
    Db_putval(1, rfct_defr_auto_sched_enable, 1);
    // The starts of circuit 2 stay at 0, and error 2 tells this case apart from the 1 given for
    // overlapping fixed defrosts.
    EXPECT_EQ((std::vector<int>{0, 0, 0}), Starts(2, 3));
    EXPECT_EQ(2, Db_getval(rfct_defr_auto_error, 1, 1));
}

// The same write of 2 is accepted first and refused later, so the refusal comes from the on-time
// setting and not from the value. A refused write returns VAL and leaves the stored 1 in place.
TEST_F(ActDefr, FanStartMethodRefusedWhileFansStartOnTime) {
    Circuits(1, 30, 1);
    EXPECT_EQ(AOK, Db_putval(2, rfct_defr_fan_start_method, 1, 1));
    Db_putval(1, rfct_defr_fan_start_method, 1, 1);
    Db_putval(1, rfct_defr_strt_fan_ontime, 1, 1);
    EXPECT_EQ(VAL, Db_putval(2, rfct_defr_fan_start_method, 1, 1));
    EXPECT_EQ(1, Db_getval(rfct_defr_fan_start_method, 1, 1));
}

// Each enable takes a valve point for the circuit, and a point value of 0 means none is assigned.
TEST_F(ActDefr, PumpOutAndEqualizeValvesFollowTheirEnables) {
    Circuits(1, 30, 1);
    Db_putval(1, rfct_pump_out_enabl, 1, 1);
    Db_putval(1, rfct_equalize_enabl, 1, 1);
    EXPECT_NE(0, Db_getval(rfct_pump_out_valve, 1, 1));
    EXPECT_NE(0, Db_getval(rfct_equalize_valve, 1, 1));
    // Set to 1 first so that the following 0 is a real switch-off, which clears the pump-out
    // enable and frees both valves.
    Db_putval(1, rfct_advanced_defrost, 1, 1);
    Db_putval(0, rfct_advanced_defrost, 1, 1);
    EXPECT_EQ(0, Db_getval(rfct_pump_out_enabl, 1, 1));
    EXPECT_EQ(0, Db_getval(rfct_pump_out_valve, 1, 1));
    EXPECT_EQ(0, Db_getval(rfct_equalize_valve, 1, 1));
}

// Enabling hot gas on the circuit assigns its defrost relay and the group's master valve, and sets
// the KRZ-during-defrost flag to 1.
TEST_F(ActDefr, HotGasOfACaseControllerCircuitNeedsRelayAndMasterValve) {
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(2, rfct_type, 1, 2);
    Db_putval(1, rf16_defr_hot_gas, 1, 2);
    EXPECT_NE(0, Db_getval(rfct_defr, 1, 2));
    EXPECT_NE(0, Db_getval(rfct_defr_mast_hot_gas_vlv, 1));
    EXPECT_EQ(1, Db_getval(rf16_krz_during_defrost, 1, 2));
    // Set by hand so that its return to 0 below shows the cascade reaching this rack setting as
    // well. Circuit 2 is the only one here using hot gas.
    Db_putval(1, rfcd_enable_hotgas_target, 1);
    // Coordinated defrost switched off takes the hot gas with it.
    Db_putval(10, rf16_defr_coord_defr_sp, 1, 2);
    Db_putval(0, rf16_defr_coord_defr_sp, 1, 2);
    EXPECT_EQ(0, Db_getval(rf16_defr_hot_gas, 1, 2));
    EXPECT_EQ(0, Db_getval(rfct_defr, 1, 2));
    EXPECT_EQ(0, Db_getval(rfct_defr_mast_hot_gas_vlv, 1));
    EXPECT_EQ(0, Db_getval(rfcd_enable_hotgas_target, 1));
}

// Two cascades: running the fans during defrost clears the dripdown control, and switching the
// defrost control off takes the defrost count from 10 to 0.
TEST_F(ActDefr, CaseControllerDefrostSettings) {
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(2, rfct_type, 1, 1);
    Db_putval(1, rf16_defr_cntl, 1, 1);
    ASSERT_EQ(AOK, Db_putval(10, rf16_defr_num_per_day_sp, 1, 1));
    Db_putval(1, rf16_defr_dripdown_cntl, 1, 1);
    Db_putval(1, rf16_defr_fans_on_during, 1, 1);
    EXPECT_EQ(0, Db_getval(rf16_defr_dripdown_cntl, 1, 1));
    Db_putval(0, rf16_defr_cntl, 1, 1);
    EXPECT_EQ(0, Db_getval(rf16_defr_num_per_day_sp, 1, 1));
}

// The circuit's delay is copied to the alarm entries whose node belongs to one of its units. Entry
// 7 carries the unit's node and entry 8 the next number, so only entry 7 may change.
TEST_F(ActDefr, AlarmDelayReachesTheAlarmEntriesOfTheCircuitsUnits) {
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(1, rfdc_num_of_dc_in_circ, 1, 1);
    const int node = Db_getval(rfdc_addr, 1, 1, 1);
    ASSERT_NE(0, node);
    Db_putval(13, acfg_node_type, 7);
    Db_putval(node, acfg_bpindex, 7);
    Db_putval(13, acfg_node_type, 8);
    Db_putval(node + 1, acfg_bpindex, 8);
    // Starts at 2 so that the 1 read below must have been written by the delay's action, together
    // with the count of 45.
    Db_putval(2, acfg_time_unit, 7);
    Db_putval(45, rfdc_alarm_delay, 1, 1);
    EXPECT_EQ(45, Db_getval(acfg_time_count, 7));
    EXPECT_EQ(1, Db_getval(acfg_time_unit, 7));
    EXPECT_EQ(0, Db_getval(acfg_time_count, 8));
}

// Defrost type and termination of a standard circuit with three case sensors.
class ActDefrTerm : public ActDefr {
protected:
    // The base SetUp has to run first, because it clears the database and would wipe the circuit
    // made here.
    void SetUp() override {
        ActDefr::SetUp();
        Db_putval(1, rfct_num_of_circuits, 1);
        Db_putval(0, rfct_type, 1, 1);
        Db_putval(3, rfct_num_of_sensors_per_circ, 1, 1);
    }
    // True when circuit 1 of group 1 has a point assigned to pnum; 0 stands for no point.
    static bool Has(int pnum) { return Db_getval(pnum, 1, 1) != 0; }
};

// A type gives a circuit without defrosts one a day but keeps a count already set: the 3 survives
// the change from type 4 to 2. Type 0 takes the count back to 0.
TEST_F(ActDefrTerm, NoDefrostClearsItsSettingsAndAnyDefrostRunsOnceADay) {
    Db_putval(4, rfct_defr_type, 1, 1);
    EXPECT_EQ(1, Db_getval(rfct_defr_num_per_day, 1, 1));
    Db_putval(3, rfct_defr_num_per_day, 1, 1);
    Db_putval(1, rfct_equalize_enabl, 1, 1);
    Db_putval(2, rfct_defr_type, 1, 1);                    // time off: no equalizing
    EXPECT_EQ(0, Db_getval(rfct_equalize_enabl, 1, 1));
    EXPECT_EQ(3, Db_getval(rfct_defr_num_per_day, 1, 1));
    // Moves the termination away from 3, so that reading 3 afterwards proves that type 0 wrote it.
    Db_putval(0, rfct_defr_term_type, 1, 1);
    Db_putval(1, rfct_advanced_defrost, 1, 1);
    Db_putval(0, rfct_defr_type, 1, 1);
    EXPECT_EQ(0, Db_getval(rfct_defr_num_per_day, 1, 1));
    EXPECT_EQ(0, Db_getval(rfct_advanced_defrost, 1, 1));
    EXPECT_EQ(3, Db_getval(rfct_defr_term_type, 1, 1));    // "None"
    EXPECT_FALSE(Has(rfct_anlg_defr_term));
}

// Each change of termination type frees the input of the old type before the test looks for the
// new one. The method follows along: 1 with a sensor, 0 with none.
TEST_F(ActDefrTerm, TerminationTypeMovesItsInputs) {
    Db_putval(4, rfct_defr_type, 1, 1);
    Db_putval(3, rfct_defr_term_type, 1, 1);
    Db_putval(0, rfct_defr_term_type, 1, 1);               // a defrost sensor for the circuit
    EXPECT_TRUE(Has(rfct_anlg_defr_term));
    EXPECT_EQ(1, Db_getval(rfct_defr_term_method, 1, 1));
    Db_putval(2, rfct_defr_term_type, 1, 1);               // an on/off input instead
    EXPECT_FALSE(Has(rfct_anlg_defr_term));
    EXPECT_TRUE(Has(rfct_digi_defr_term));
    Db_putval(3, rfct_defr_term_type, 1, 1);               // none
    EXPECT_FALSE(Has(rfct_digi_defr_term));
    EXPECT_EQ(0, Db_getval(rfct_defr_term_method, 1, 1));
    // Hot-gas return termination of a hot-gas defrost takes the group's return input.
    Db_putval(1, rfct_defr_type, 1, 1);
    // This input belongs to the group and not to the circuit, hence the single index; leaving type
    // 4 frees it again.
    Db_putval(4, rfct_defr_term_type, 1, 1);
    EXPECT_NE(0, Db_getval(rfsg_hot_gas_return, 1));
    Db_putval(1, rfct_defr_term_type, 1, 1);
    EXPECT_EQ(0, Db_getval(rfsg_hot_gas_return, 1));
}

// Type 0 accepts method 3 only with both an input and an output for each case, while type 1 needs
// the outputs alone: its row with in 0 and out 1 is accepted.
TEST_F(ActDefrTerm, MethodThreeNeedsInputsAndOutputsPerCase) {
    Db_putval(4, rfct_defr_type, 1, 1);
    struct Case { int type, in, out, rc; } cases[] = {
        {0, 1, 1, AOK}, {0, 1, 0, VAL}, {0, 0, 1, VAL}, {1, 0, 1, AOK}, {1, 1, 0, VAL},
    };
    for (const Case& c : cases) {
        Db_putval(c.type, rfct_defr_term_type, 1, 1);
        Db_putval(c.in, rfct_term_input_each_case, 1, 1);
        Db_putval(c.out, rfct_term_output_each_case, 1, 1);
        // Back to 0 before each try, so a refused write must still read 0 and an accepted one 3.
        Db_putval(0, rfct_defr_term_method, 1, 1);
        EXPECT_EQ(c.rc, Db_putval(3, rfct_defr_term_method, 1, 1)) << c.type << c.in << c.out;
        EXPECT_EQ(c.rc == AOK ? 3 : 0, Db_getval(rfct_defr_term_method, 1, 1));
    }
    // Dropping the outputs per case frees them and takes method 3 back to 0.
    Db_putval(1, rfct_term_input_each_case, 1, 1);
    Db_putval(1, rfct_term_output_each_case, 1, 1);
    ASSERT_EQ(AOK, Db_putval(3, rfct_defr_term_method, 1, 1));
    // Index 3 is the last of the circuit's three cases, so the outputs reach the full sensor
    // count.
    EXPECT_NE(0, Db_getval(rfct_defr_term, 1, 1, 3));
    Db_putval(0, rfct_term_output_each_case, 1, 1);
    EXPECT_EQ(0, Db_getval(rfct_defr_term_method, 1, 1));
    EXPECT_EQ(0, Db_getval(rfct_defr_term, 1, 1, 3));
}

// ---- Model, valve, termination and count of case controllers ------------------------------------

class ActRf16 : public ActDefr {
protected:
    // Group 3 and circuit 7 are used so that an action mixing up group and circuit, or falling
    // back to index 1, writes to the wrong cell and fails the test.
    void SetUp() override {
        ActDefr::SetUp();
        Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
        Db_putval(7, rfct_num_of_circuits, 3);
        Db_putval(2, rfct_type, 3, 7);
    }
};

// Walks the count through 1, 3, 1 and 0, checking that each controller in the count has a node and
// the ones beyond it have none. The door input stays while at least one controller is left.
TEST_F(ActRf16, ControllerCountMovesTheNodesAndGroupsTheControllers) {
    Db_putval(1, rfct_monitor_door_position, 3, 7);
    ASSERT_EQ(1, Db_getval(rf16_num_of_vqc161s_in_circ, 3, 7));   // set by the circuit type
    const int32_t first = Db_getval(rf16_addr, 3, 7, 1);
    ASSERT_NE(0, first);
    // Set before the count grows, to show that 15 survives the step to three controllers and is
    // cleared only on the way down to one.
    Db_putval(15, rf16_defr_coord_defr_sp, 3, 7);
    Db_putval(1, rf16_monitor_disc_b_enable, 3, 7);
    ASSERT_EQ(AOK, Db_putval(3, rf16_num_of_vqc161s_in_circ, 3, 7));
    int32_t nodes[3];
    for (int k = 1; k <= 3; k++) {
        nodes[k - 1] = Db_getval(rf16_addr, 3, 7, k);
        ASSERT_NE(0, nodes[k - 1]) << "case " << k;
    }
    EXPECT_EQ(0, Db_getval(rf16_addr, 3, 7, 4));
    EXPECT_EQ(0, Db_getval(rf16_monitor_disc_b_enable, 3, 7));   // back to its default
    EXPECT_EQ(15, Db_getval(rf16_defr_coord_defr_sp, 3, 7));     // kept with three controllers
    EXPECT_NE(0, Db_getval(rfct_door_position, 3, 7));
    // Every controller of the circuit is told the group: its size, the first case's node, and
    // to initialise again.
    for (int32_t n : nodes) {
        EXPECT_EQ(3, Db_getval(octl_group_size, BPINDEX, n)) << n;
        EXPECT_EQ(nodes[0], Db_getval(octl_group_id, BPINDEX, n)) << n;
        EXPECT_EQ(1, Db_getval(octl_init_flag, BPINDEX, n)) << n;
    }
    // Down to one controller: coordinated defrost needs two.
    ASSERT_EQ(AOK, Db_putval(1, rf16_num_of_vqc161s_in_circ, 3, 7));
    EXPECT_NE(0, Db_getval(rf16_addr, 3, 7, 1));
    EXPECT_EQ(0, Db_getval(rf16_addr, 3, 7, 2));
    EXPECT_EQ(0, Db_getval(rf16_addr, 3, 7, 3));
    EXPECT_EQ(0, Db_getval(rf16_defr_coord_defr_sp, 3, 7));
    // None: the door input goes too.
    ASSERT_EQ(AOK, Db_putval(0, rf16_num_of_vqc161s_in_circ, 3, 7));
    EXPECT_EQ(0, Db_getval(rf16_addr, 3, 7, 1));
    EXPECT_EQ(0, Db_getval(rfct_door_position, 3, 7));
    // Five is above the accepted range: the write is refused and the count stays 0.
    EXPECT_EQ(VAL, Db_putval(5, rf16_num_of_vqc161s_in_circ, 3, 7));
    EXPECT_EQ(0, Db_getval(rf16_num_of_vqc161s_in_circ, 3, 7));
}

// The disc monitoring settings are kept with the node serving the circuit's first case and come
// back from it at the reference rebuild.
TEST_F(ActRf16, DiscMonitoringIsKeptWithTheCaseNode) {
    const int32_t node = Db_getval(rf16_addr, 3, 7, 1);
    ASSERT_GT(node, 0);
    const struct { int setting, copy; } rows[] = {{rf16_monitor_disc_b_enable, boot_data_1455},
                                                  {rf16_monitor_disc_c_enable, boot_data_1456}};
    for (const auto& r : rows) {
        ASSERT_EQ(AOK, Db_putval(1, r.setting, 3, 7));
        EXPECT_EQ(1, Db_getval(r.copy, BPINDEX, node)) << r.setting;
        // Looks at a node other than the circuit's own, to show that the copy went to that one
        // node only.
        EXPECT_EQ(0, Db_getval(r.copy, BPINDEX, node == 1 ? 2 : 1)) << r.setting;
        // Lost from the circuit, it comes back from the node.
        const Parm_def& d = Parm_defs[Db_pidx(r.setting)];
        // The flat index counts from 0, one row per group: group 3 is 2 full rows on and circuit 7
        // is 6 cells further. The node's copy must stay at 1 through this write, or the rebuild
        // would have nothing to bring back.
        Db_raw_put(Db_pidx(r.setting), 2 * Db_dim_size(d, 1) + 6, 0);
        Rebuild_bp_index(0);
        EXPECT_EQ(1, Db_getval(r.setting, 3, 7)) << r.setting;
    }
}

// Model 2 sets the MOP target to 60 and model 1 to 32. Model 3 is refused and leaves the stored 1.
TEST_F(ActRf16, ModelSetsTheMopTargetAndTheDefrostCount) {
    ASSERT_EQ(AOK, Db_putval(2, rf16_type, 3, 7));
    EXPECT_FLOAT_EQ(60.0f, Db_getfval(rf16_mop_sp, 3, 7));
    EXPECT_EQ(2, Db_getval(rf16_defr_num_per_day_sp, 3, 7));
    ASSERT_EQ(AOK, Db_putval(1, rf16_type, 3, 7));
    EXPECT_FLOAT_EQ(32.0f, Db_getfval(rf16_mop_sp, 3, 7));
    EXPECT_EQ(2, Db_getval(rf16_defr_num_per_day_sp, 3, 7));   // left as it was
    EXPECT_EQ(VAL, Db_putval(3, rf16_type, 3, 7));
    EXPECT_EQ(1, Db_getval(rf16_type, 3, 7));
}

TEST_F(ActRf16, ValveTypeSetsItsValveSettings) {
    // The numbers after the valve are the values expected afterwards. A setting starts at 2, 4, 5
    // or 3 for method, intelligent defrost, MOP control and name type, so a row repeating that
    // number means it was not touched.
    struct Case { int valve; int mthd, intel, sol, krz, mop_cntl, name_type; } cases[] = {
        {2, 1, 0, 0, 1, 0, 0},    // KRZ
        {0, 1, 0, 1, 0, 5, 3},    // solenoid: MOP control and sensor names untouched
        {1, 2, 4, 0, 0, 5, 3},    // VQV: control method and intelligent defrost untouched
    };
    for (const Case& c : cases) {
        Db_putval(2, rf16_temp_cntl_mthd, 3, 7);
        Db_putval(4, rf16_defr_intel_cntl, 3, 7);
        Db_putval(5, rf16_mop_cntl, 3, 7);
        Db_putval(3, rf16_sensor_name_type, 3, 7);
        Db_putval(3, rf16_disch_sensors, 3, 7);
        Db_putval(c.valve == 1 ? 0 : 1, rf16_valve_type, 3, 7);   // a change each time
        // The switch to the other valve type has run its own cascade, so the starting values are
        // written again before the write being tested.
        Db_putval(2, rf16_temp_cntl_mthd, 3, 7);
        Db_putval(4, rf16_defr_intel_cntl, 3, 7);
        Db_putval(5, rf16_mop_cntl, 3, 7);
        Db_putval(3, rf16_sensor_name_type, 3, 7);
        Db_putval(3, rf16_disch_sensors, 3, 7);
        ASSERT_EQ(AOK, Db_putval(c.valve, rf16_valve_type, 3, 7));
        EXPECT_EQ(c.mthd, Db_getval(rf16_temp_cntl_mthd, 3, 7)) << c.valve;
        EXPECT_EQ(c.intel, Db_getval(rf16_defr_intel_cntl, 3, 7)) << c.valve;
        EXPECT_EQ(c.sol, Db_getval(rf16_solenoid_valve, 3, 7)) << c.valve;
        EXPECT_EQ(c.krz, Db_getval(rf16_krz_valve, 3, 7)) << c.valve;
        // Falls from 3 to 1 for every valve type, which is why it has no column in the table.
        EXPECT_EQ(1, Db_getval(rf16_disch_sensors, 3, 7)) << c.valve;
        EXPECT_EQ(c.mop_cntl, Db_getval(rf16_mop_cntl, 3, 7)) << c.valve;
        EXPECT_EQ(c.name_type, Db_getval(rf16_sensor_name_type, 3, 7)) << c.valve;
    }
    EXPECT_EQ(VAL, Db_putval(3, rf16_valve_type, 3, 7));
    // Still 1 from the last row of the table, since the refused 3 is not stored.
    EXPECT_EQ(1, Db_getval(rf16_valve_type, 3, 7));
}

// What each termination type sets, by model and valve; -1: left at the marker value 9.
TEST_F(ActRf16, TerminationFollowsModelAndValve) {
    // For example, model 1 with valve 2 and termination 4 clears the case temperature, temperature
    // control and product display settings but leaves the sensor at 9.
    struct Case { int model, valve, term; int case_temp, temp_cntl, sensor, show; } cases[] = {
        {1, 2, 0, 0, 1, -1, -1},  {1, 2, 1, 1, 0, -1, -1}, {1, 2, 4, 0, 0, -1, 0},
        {0, 1, 0, -1, 1, 0, -1},  {1, 1, 1, -1, 0, 2, -1}, {0, 1, 2, -1, 0, 3, 0},
        {1, 1, 3, -1, 0, 0, -1},  {0, 1, 4, -1, 0, 1, -1},
        {1, 0, 0, -1, 1, 0, -1},  {0, 0, 1, -1, 0, 2, -1}, {1, 0, 2, -1, 0, 3, 0},
        {1, 0, 3, -1, -1, -1, -1},   // solenoid: types 3 and 4 change nothing
        {0, 2, 1, -1, -1, -1, -1},   // KRZ on a VQC 161: no rule
        {2, 1, 1, -1, -1, -1, -1},   // VQC 165: no rule
    };
    for (const Case& c : cases) {
        Db_putval(c.model, rf16_type, 3, 7);
        Db_putval(c.valve, rf16_valve_type, 3, 7);
        // Starts from a different type so that the write below is a change. The markers follow it,
        // because this write can set the same four settings itself.
        Db_putval(c.term == 0 ? 1 : 0, rf16_defr_terminate_type, 3, 7);
        for (int p : {rf16_defr_stop_on_case_temp, rf16_defr_stop_on_temp_cntl, rf16_defr_term_sensor, rf16_show_product_temp})
            Db_putval(9, p, 3, 7);
        ASSERT_EQ(AOK, Db_putval(c.term, rf16_defr_terminate_type, 3, 7));
        // Turns a table entry into the expected reading: -1 becomes the marker 9, other values
        // stay as they are.
        const auto want = [](int v) { return v < 0 ? 9 : v; };
        const std::string at = std::to_string(c.model) + "/" + std::to_string(c.valve) + "/" + std::to_string(c.term);
        EXPECT_EQ(want(c.case_temp), Db_getval(rf16_defr_stop_on_case_temp, 3, 7)) << at;
        EXPECT_EQ(want(c.temp_cntl), Db_getval(rf16_defr_stop_on_temp_cntl, 3, 7)) << at;
        EXPECT_EQ(want(c.sensor), Db_getval(rf16_defr_term_sensor, 3, 7)) << at;
        EXPECT_EQ(want(c.show), Db_getval(rf16_show_product_temp, 3, 7)) << at;
    }
}

}  // namespace
