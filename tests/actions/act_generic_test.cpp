// Write actions of the point-assignment parameters and the shared action routines.
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "actions/ACTIONS.h"
#include "devices/DEVICES.h"
#include "tests/Database/rw_fixture.h"

using ActGeneric = DbTest;

TEST_F(ActGeneric, AssigningADigitalInputSetsItsType) {
    EXPECT_EQ(AOK, Db_putval(7, rfcp_inv_proof, 1, 2));
    EXPECT_EQ(11, Db_getval(digi_value_type, BPINDEX, 7));
    // Removing the assignment leaves the point's type alone.
    EXPECT_EQ(AOK, Db_putval(0, rfcp_inv_proof, 1, 2));
    EXPECT_EQ(11, Db_getval(digi_value_type, BPINDEX, 7));
    // An unchanged write does nothing, even when the type was changed by hand meanwhile ...
    Db_putval(7, rfcp_inv_proof, 1, 2);
    Db_putval(3, digi_value_type, BPINDEX, 7);
    Db_putval(7, rfcp_inv_proof, 1, 2);
    EXPECT_EQ(3, Db_getval(digi_value_type, BPINDEX, 7));
    // ... and a forced write sets it again.
    Db_forceval(7, rfcp_inv_proof, 1, 2);
    EXPECT_EQ(11, Db_getval(digi_value_type, BPINDEX, 7));
}

TEST_F(ActGeneric, RelaysAndSensors) {
    Db_putval(9, rfct_defr, 2, 3);
    EXPECT_EQ(14, Db_getval(digi_value_type, BPINDEX, 9));   // "N-Closed"
    Db_putval(12, rfct_case_temp, 2, 3, 1);
    EXPECT_EQ(1, Db_getval(anlg_value_type, BPINDEX, 12));   // temperature sensor
}

TEST_F(ActGeneric, LeakDetectorTypeFollowsTheDetector) {
    struct Case { int leak_type; int sensor; } cases[] = {{3, 42}, {0, 25}, {2, 26}};
    for (const Case& c : cases) {
        Db_putval(c.leak_type, glob_leak_type, 1);
        Db_putval(0, glob_leak_detect, 1);
        Db_putval(4, glob_leak_detect, 1);
        EXPECT_EQ(c.sensor, Db_getval(anlg_value_type, BPINDEX, 4)) << c.leak_type;
    }
}

TEST_F(ActGeneric, RemovedGenericControllerReleasesItsDeviceFile) {
    // Node 5 uses device slot 3 (stored directly: choosing a slot loads its description).
    Db_raw_put(Db_pidx(octl_generic_file_idx), 4, 3);
    Db_putval(5, rfgn_pack, 2);   // assigning does nothing to the slot
    EXPECT_EQ(3, Db_getval(octl_generic_file_idx, BPINDEX, 5));
    Db_putval(0, rfgn_pack, 2);
    EXPECT_EQ(0, Db_getval(octl_generic_file_idx, BPINDEX, 5));

}

TEST_F(ActGeneric, SharedRoutines) {
    EXPECT_EQ(1, Is_blank_text(""));
    EXPECT_EQ(1, Is_blank_text("   "));
    EXPECT_EQ(0, Is_blank_text(" a "));
    // A circuit of type 6 whose generic controller has no defrost schedule: nothing.
    Db_putval(6, rfct_type, 1, 1);
    int32_t kind = 9, per_day = 9, minutes = 9, start = 9;
    Circuit_defrost_times(0, 0, &kind, &per_day, &minutes, &start);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(0, per_day);
    // A standard circuit.
    Db_putval(0, rfct_type, 1, 2);
    Db_putval(2, rfct_defr_type, 1, 2);
    Db_putval(4, rfct_defr_num_per_day, 1, 2);
    Circuit_defrost_times(0, 1, &kind, &per_day, &minutes, &start);
    EXPECT_EQ(2, kind);
    EXPECT_EQ(4, per_day);
    EXPECT_EQ(rfct_defr_start_time, start);
}

// Choosing a device slot for a generic controller loads the slot's description at once: the node
// takes the description's parameter defaults and its alarm list; a slot whose description cannot
// be read is cleared and the choice refused.
TEST_F(ActGeneric, ChoosingADeviceSlotLoadsItsDescriptionAtOnce) {
    for (int s = 0; s < DEV_SLOTS; s++) Clear_device_slot(s);
    std::memset(dev_slot_in_use, 0, sizeof dev_slot_in_use);
    Db_puts("VQCC750_010x", octl_generic_device_id, 1);
    Db_puts("VQCC750.edf", octl_generic_filename, 1);
    ASSERT_EQ(AOK, Db_putval(1, octl_generic_file_idx, BPINDEX, 5));
    EXPECT_EQ(1, Db_getval(octl_generic_file_idx, BPINDEX, 5));
    ASSERT_EQ(1, dev_slots[0].installed);
    const int alarms = dev_slots[0].num_alarm;
    ASSERT_GT(alarms, 0);
    ASSERT_GT(dev_slots[0].num_parm, 2);
    for (int row = 1; row <= dev_slots[0].num_parm; row++)
        EXPECT_EQ(Dev_parm_default(0, row - 1), Gn_value(4, row - 1)) << row;
    EXPECT_EQ(350, Gn_value(4, 0));   // "Case temp" 35.0
    EXPECT_EQ(1, Gn_value(4, 1));     // "Main switch" on
    for (int i = 1; i <= alarms; i++) {
        EXPECT_EQ(i, Db_getval(octl_generic_alarm_list, 5, i)) << i;
        EXPECT_EQ(2, Db_getval(almg_generic_vq2, 5, i)) << i;
        EXPECT_EQ(1, Db_getval(almg_gn_action, 5, i)) << i;
    }
    EXPECT_EQ(0, Db_getval(octl_generic_alarm_list, 5, alarms + 1));
    char text[24] = "";
    Db_gets(text, octl_generic_userfile, 1);
    EXPECT_STREQ("none", text);

    // A description that cannot be read: the slot is cleared and the node keeps no slot.
    Db_puts("MISSING_010x", octl_generic_device_id, 2);
    Db_puts("missing.edf", octl_generic_filename, 2);
    EXPECT_NE(AOK, Db_putval(2, octl_generic_file_idx, BPINDEX, 6));
    EXPECT_EQ(0, Db_getval(octl_generic_file_idx, BPINDEX, 6));
    EXPECT_EQ(0, dev_slots[1].installed);
    Db_gets(text, octl_generic_filename, 2);
    EXPECT_STREQ("nofile", text);
    Db_gets(text, octl_generic_device_id, 2);
    EXPECT_STREQ("none", text);
}

// A generic node with a network address carries its inputs at that address: board 10 for inputs
// 1-8, 11 for 9-16, on the board's channel; a point already there gives its place up.
TEST_F(ActGeneric, GenericInputsSitAtTheNodesNetworkAddress) {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
    const int node = Db_getval(emgn_addr, 1);
    ASSERT_GT(node, 0);
    ASSERT_EQ(AOK, Db_putval(20, dbsy_octl_gn_bdpt_num, BPINDEX, node));
    // A sensor point sitting where input 3 of the node belongs.
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emon_pulse_input, 1));
    const int other = Db_getval(emon_pulse_input, 1);
    ASSERT_GT(other, 0);
    Bdpt place;
    Bdpt_from_addr(&place, 2, 20, 10, Bdpt_board_channel(2, 3));
    ASSERT_EQ(AOK, Db_putval(place.num, dbsy_anlg_si_bdpt_num, BPINDEX, other));
    struct Case {
        int alloc_pnum, point_pnum, num_pnum, kind, input, board;
    };
    const Case cases[] = {
        {octl_generic_si_bdpt_alloc, octl_generic_si_bdpt, dbsy_anlg_si_bdpt_num, 2, 3, 10},
        {octl_generic_si_bdpt_alloc, octl_generic_si_bdpt, dbsy_anlg_si_bdpt_num, 2, 12, 11},
        {octl_generic_oi_bdpt_alloc, octl_generic_oi_bdpt, dbsy_digi_oi_bdpt_num, 0, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ASSERT_EQ(AOK, Db_putval(7, c.alloc_pnum, node, c.input));
        const int point = Db_getval(c.point_pnum, node, c.input);
        ASSERT_GT(point, 0);
        Bdpt at;
        Bdpt_decode_num(&at, c.kind, (uint32_t)Db_getval(c.num_pnum, BPINDEX, point));
        EXPECT_EQ(at.addr, 20);
        EXPECT_EQ(at.module, c.board);
        EXPECT_EQ(at.point, Bdpt_board_channel(c.kind == 2 ? 2 : 0, c.input));
    }
    EXPECT_EQ(0, Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, other));   // it gave the place up

    // Taking the node's device slot away frees its inputs and clears the node's own address.
    Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 3);
    ASSERT_EQ(AOK, Db_putval(0, octl_generic_file_idx, BPINDEX, node));
    for (const Case& c : cases) {
        EXPECT_EQ(0, Db_getval(c.point_pnum, node, c.input)) << c.input;
        EXPECT_EQ(0, Db_getval(c.alloc_pnum, node, c.input)) << c.input;
    }
    EXPECT_EQ(0, Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, node));
}
