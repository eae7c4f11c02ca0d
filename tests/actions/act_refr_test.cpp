// Configuration actions of racks, suction groups, compressors and circuits: the values each
// action writes to its neighbours, refusals that leave everything as it was, and the cascades of
// the counts.
#include "Database/DB-IMAGE.h"
#include "tests/Database/rw_fixture.h"

extern uint8_t Back_door_open;

namespace {

class ActRefr : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    static int Groups_total() { return Db_getval(refr_num_of_sctn_groups); }
};

TEST_F(ActRefr, NewRackTakesTheLowestFreeGroupsAndIsSetUp) {
    // Groups 1, 2 and 4 are in use by rack 1.
    Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
    ASSERT_EQ(3, Groups_total());
    Db_putval(4, refr_sctn_grp_index, 1, 3);
    Db_putval(3, refr_num_of_sctn_grps_per_rack, 2);
    EXPECT_EQ(3, Db_getval(refr_sctn_grp_index, 2, 1));
    EXPECT_EQ(5, Db_getval(refr_sctn_grp_index, 2, 2));
    EXPECT_EQ(6, Db_getval(refr_sctn_grp_index, 2, 3));
    for (int g : {3, 5, 6}) EXPECT_EQ(g == 3 ? 0 : g == 5 ? 1 : 2, Db_getval(rfsg_sctn_grps_id, g)) << g;
    EXPECT_EQ(3, Db_getval(refr_refrigerant, 2));
    EXPECT_EQ(1, Db_getval(refr_pack_enable, 2));
    EXPECT_EQ(1, Db_getval(refr_rack_exists, 2));
    EXPECT_EQ(6, Groups_total());
    EXPECT_EQ(2, Db_getval(refr_num_of_racks));
}

TEST_F(ActRefr, GroupCountBeyondTwelveIsRefusedBeforeAnyWrite) {
    Db_putval(10, refr_num_of_sctn_grps_per_rack, 1);
    EXPECT_EQ(VAL, Db_putval(3, refr_num_of_sctn_grps_per_rack, 2));
    EXPECT_EQ(0, Db_getval(refr_num_of_sctn_grps_per_rack, 2));
    EXPECT_EQ(0, Db_getval(refr_rack_exists, 2));
    EXPECT_EQ(10, Groups_total());
}

TEST_F(ActRefr, RemovingGroupsClearsTheirPositions) {
    Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfsg_mntr_sctn_temp_enabl, 3);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    EXPECT_EQ(1, Db_getval(refr_num_of_sctn_grps_per_rack, 1));
    EXPECT_EQ(0, Db_getval(refr_sctn_grp_index, 1, 2));
    EXPECT_EQ(0, Db_getval(refr_sctn_grp_index, 1, 3));
    EXPECT_EQ(0, Db_getval(rfsg_mntr_sctn_temp_enabl, 3));
    EXPECT_EQ(0, Db_getval(rfsg_current_sctn_temp, 3));
    EXPECT_EQ(0, Db_getval(refr_pack_enable, 1));
    EXPECT_EQ(1, Groups_total());
    // Dissolving the rack.
    Db_putval(0, refr_num_of_sctn_grps_per_rack, 1);
    EXPECT_EQ(0, Db_getval(refr_rack_exists, 1));
    EXPECT_EQ(0, Db_getval(refr_num_of_racks));
}

TEST_F(ActRefr, RackTypeSingleRebuildsWithOneGroupKeepingCircuits) {
    Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(1, refr_type_of_rack, 1);
    EXPECT_EQ(1, Db_getval(refr_num_of_sctn_grps_per_rack, 1));
    EXPECT_EQ(1, Db_getval(refr_type_of_rack, 1));
    EXPECT_EQ(1, Db_getval(refr_sctn_grp_index, 1, 1));
    EXPECT_EQ(2, Db_getval(rfct_num_of_circuits, 1));
}

TEST_F(ActRefr, RackIdentifiers) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 2);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 5);
    ASSERT_EQ(AOK, Db_puts("1B", refr_racks_id, 5));
    struct Case { const char* id; int result; } cases[] = {{"1B", VAL}, {"b", VAL}, {"-A", VAL}, {"7C", AOK}, {"", VAL}};
    for (const Case& c : cases) EXPECT_EQ(c.result, Db_puts(c.id, refr_racks_id, 2)) << c.id;
    // The same text on a rack while only a rack that does not exist carries it.
    Db_putval(0, refr_num_of_sctn_grps_per_rack, 5);
    EXPECT_EQ(AOK, Db_puts("1B", refr_racks_id, 2));
    // An empty identifier on a rack without groups.
    EXPECT_EQ(AOK, Db_puts("", refr_racks_id, 7));
}

TEST_F(ActRefr, RefrigerantSetsTheMaximumCondensingTemperature) {
    struct Case { int refrigerant; double degf; } cases[] = {{0, 155}, {3, 117}, {9, 146}, {20, 104}, {32, 110}, {1, 100}};
    for (const Case& c : cases) {
        Db_putval(c.refrigerant, refr_refrigerant, 1);
        EXPECT_DOUBLE_EQ(c.degf, Db_getfval(rfcd_max_sat_temp_sp, 1)) << c.refrigerant;
    }
}

TEST_F(ActRefr, CapacityStepsOfAGroup) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(2, rfcp_num_of_comp, 1);
    Db_putfval(12.5, rfcp_btus, 1, 1);
    Db_putval(1, rfcp_num_of_unld, 1, 1);   // one unloader gets half of 100 / 2
    Db_putval(33, rfcp_unld_pct, 1, 1, 1);
    Db_putfval(15, rfcp_btus, 1, 2);
    EXPECT_EQ(3, Db_getval(rfsg_point_count, 1));
    EXPECT_NEAR(8.4, Db_getfval(rfsg_point_capacity, 1, 1), 1e-4);
    EXPECT_NEAR(4.1, Db_getfval(rfsg_point_capacity, 1, 2), 1e-4);
    EXPECT_NEAR(15.0, Db_getfval(rfsg_point_capacity, 1, 3), 1e-4);
    EXPECT_NEAR(27.5, Db_getfval(rfsg_total_capacity, 1), 1e-4);
    EXPECT_EQ(100, Db_getval(refr_rebuild_patterns));
}

// Unloaders that together claim more than their compressor leave its base step empty rather than
// negative (a step the table refuses).
TEST_F(ActRefr, OverclaimingUnloadersLeaveAnEmptyBaseStep) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfcp_num_of_comp, 1);
    Db_putfval(10, rfcp_btus, 1, 1);
    Db_putval(2, rfcp_num_of_unld, 1, 1);
    Db_putval(60, rfcp_unld_pct, 1, 1, 1);
    const int32_t errors = Stat(erro_total_count);
    ASSERT_EQ(AOK, Db_putval(60, rfcp_unld_pct, 1, 1, 2));
    EXPECT_EQ(errors, Stat(erro_total_count));
    EXPECT_NEAR(0.0, Db_getfval(rfsg_point_capacity, 1, 1), 1e-4);
    EXPECT_NEAR(6.0, Db_getfval(rfsg_point_capacity, 1, 2), 1e-4);
    EXPECT_NEAR(6.0, Db_getfval(rfsg_point_capacity, 1, 3), 1e-4);
}

// The group's total is the sum of its compressors, which can exceed what one compressor holds.
TEST_F(ActRefr, GroupTotalHoldsTheLargestCompressorsTogether) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(2, rfcp_num_of_comp, 1);
    ASSERT_EQ(AOK, Db_putfval(8000000.0, rfcp_btus, 1, 1));
    const int32_t errors = Stat(erro_total_count);
    ASSERT_EQ(AOK, Db_putfval(8000000.0, rfcp_btus, 1, 2));
    EXPECT_EQ(errors, Stat(erro_total_count));
    EXPECT_EQ(160000000, Stat(rfsg_total_capacity));   // 16,000,000.0 in tenths
}

TEST_F(ActRefr, TuningNeedsTheBackDoorOpen) {
    // A sensitivity row and the suction group's accumulator bound.
    for (const int pnum : {refr_accum_large_adj, rfsg_roc_accum_max}) {
        Back_door_open = 0;
        const int32_t was = Db_getval(pnum, 1);
        EXPECT_EQ(VAL, Db_putval(9, pnum, 1)) << pnum;
        EXPECT_EQ(was, Db_getval(pnum, 1)) << pnum;
        Back_door_open = 1;
        EXPECT_EQ(AOK, Db_putval(9, pnum, 1)) << pnum;
        EXPECT_EQ(9, Db_getval(pnum, 1)) << pnum;
        Back_door_open = 0;
    }
}

TEST_F(ActRefr, NewCircuitsAreGenericAndNamed) {
    Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(2, rfct_num_of_circuits, 2);
    Db_putval(4, rfct_num_of_circuits, 2);
    for (int c : {3, 4}) {
        EXPECT_EQ(6, Db_getval(rfct_type, 2, c));
        EXPECT_EQ(1, Db_getval(rfgn_num_of_gn_in_circ, 2, c));
        char name[40] = "";
        Db_gets(name, rfct_edited_name, 2, c);
        EXPECT_EQ(std::string("Dev P2-0") + char('0' + c), name);
    }
}

TEST_F(ActRefr, SixthSubcoolerIsRefusedLeavingTheCircuitAsItWas) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(0, rfct_type, 1, 1);
    ASSERT_EQ(AOK, Db_putval(1, rfct_type, 1, 1));
    EXPECT_EQ(1, Db_getval(rfct_subc_index, 1, 1));
    EXPECT_EQ(1, Db_getval(rfsc_num_of_valves, 1, 1));
    EXPECT_EQ(1, Db_getval(rfsc_num_of_subc, 1, 1));
    // Subcooler numbers all taken: circuit 2 cannot become a subcooler circuit.
    Db_putval(5, rfsc_num_of_subc, 1, 1);
    Db_putval(0, rfct_type, 1, 2);
    Db_putval(1, rfct_box_door_enable, 1, 2);
    EXPECT_EQ(VAL, Db_putval(1, rfct_type, 1, 2));
    EXPECT_EQ(0, Db_getval(rfct_type, 1, 2));
    EXPECT_EQ(1, Db_getval(rfct_box_door_enable, 1, 2));
    // Back to a plain circuit: the subcooler of circuit 1 is freed.
    Db_putval(2, rfsc_num_of_subc, 1, 1);
    Db_putval(0, rfct_type, 1, 1);
    EXPECT_EQ(0, Db_getval(rfct_subc_index, 1, 1));
    EXPECT_EQ(1, Db_getval(rfsc_num_of_subc, 1, 1));
}

TEST_F(ActRefr, CaseSensorsAndFixtures) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(0, rfct_type, 1, 1);
    Db_putval(4, rfct_num_of_sensors_per_circ, 1, 1);
    for (int k = 1; k <= 4; k++) EXPECT_NE(0, Db_getval(rfct_case_temp, 1, 1, k)) << k;
    Db_putval(1, rfct_term_input_each_case, 1, 1);
    Db_putval(1, rfct_num_of_sensors_per_circ, 1, 1);
    for (int k = 2; k <= 4; k++) EXPECT_EQ(0, Db_getval(rfct_case_temp, 1, 1, k)) << k;
    EXPECT_EQ(0, Db_getval(rfct_term_input_each_case, 1, 1));
    // Reach-in fixtures: the name follows into the range, a name outside it is refused.
    Db_putval(0, rfct_fixture_name_num, 1, 1);
    Db_putval(3, rfct_fixture_type_num, 1, 1);
    EXPECT_EQ(44, Db_getval(rfct_fixture_name_num, 1, 1));
    EXPECT_EQ(VAL, Db_putval(45, rfct_fixture_name_num, 1, 1));
    EXPECT_EQ(44, Db_getval(rfct_fixture_name_num, 1, 1));
}

TEST_F(ActRefr, CondenserStyleAndFans) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(1, rfcd_air_split_valve_enabl, 1);
    Db_putval(4, rfcd_num_of_fans, 1);
    // An odd fan count turns pairing off; the outputs are allocated per fan.
    Db_putval(1, rfcd_air_paired_fans, 1);
    Db_putval(5, rfcd_num_of_fans, 1);
    EXPECT_EQ(0, Db_getval(rfcd_air_paired_fans, 1));
    for (int f = 1; f <= 5; f++) EXPECT_NE(0, Db_getval(rfcd_fan_outp, 1, f)) << f;
    // Air-cooled to evaporative: no split or fan points left but fan 1, the louver and two pumps.
    Db_putval(2, rfcd_cond_style, 1);
    EXPECT_EQ(0, Db_getval(rfcd_split_fan, 1));
    EXPECT_EQ(0, Db_getval(rfcd_inv_run, 1));
    EXPECT_NE(0, Db_getval(rfcd_fan_outp, 1, 1));
    EXPECT_NE(0, Db_getval(rfcd_evap_louver, 1));
    EXPECT_EQ(2, Db_getval(rfcd_evap_num_of_pumps, 1));
    EXPECT_EQ(1, Db_getval(rfcd_evap_sump_enable, 1));
}

}  // namespace

namespace {
// A cleared database has no low-side group: no rack runs two-stage control, so every group reads 0
// (the low-side rule pairs the groups of a two-stage rack only).
TEST_F(ActRefr, ClearedDatabaseHasNoLowSideGroup) {
    for (int g = 1; g <= 12; g++) EXPECT_EQ(0, Db_getval(rfsg_low_side, g)) << g;
    Db_putval(1, refr_num_of_racks);
    Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
    for (int g = 1; g <= 12; g++) EXPECT_EQ(0, Db_getval(rfsg_low_side, g)) << g;
}
}  // namespace
