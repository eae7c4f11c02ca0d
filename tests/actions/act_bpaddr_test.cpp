// The write action of the board address numbers: refusals leave the address as it was, created
// and deleted points reset what they owned.
#include "tests/Database/rw_fixture.h"

namespace {

class ActBpaddr : public DbTest {
protected:
    // Address number of relay channel `point` of local board `board`.
    static int32_t Relay_addr(int board, int point) {
        Bdpt b;
        Bdpt_from_addr(&b, 1, board, 0, point);
        return b.num;
    }
    // Point n of the relay list, created the way allocation does it (free, then 0).
    static void Create_relay(int n) {
        Db_putval(BP_FREE, dbsy_digi_ro_bdpt_num, BPINDEX, n);
        ASSERT_EQ(AOK, Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, n));
    }
};

TEST_F(ActBpaddr, FreePointTakesAnAddressOnlyThroughAllocation) {
    Db_putval(BP_FREE, dbsy_digi_ro_bdpt_num, BPINDEX, 3);
    EXPECT_EQ(BPALLO, Db_putval(Relay_addr(5, 1), dbsy_digi_ro_bdpt_num, BPINDEX, 3));
    EXPECT_EQ(BP_FREE, Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, 3));
}

TEST_F(ActBpaddr, AddressHeldByAnotherPointIsRefused) {
    const int map = Db_pidx(dbsy_digi_ro_bp_index);
    const int32_t a = Relay_addr(5, 1);
    Create_relay(7);
    Create_relay(9);
    ASSERT_EQ(AOK, Db_putval(a, dbsy_digi_ro_bdpt_num, BPINDEX, 7));
    Db_storage(map)[(5 - 1) * 8 + 0] = 7;   // the address map names point 7 there
    EXPECT_EQ(VAL, Db_putval(a, dbsy_digi_ro_bdpt_num, BPINDEX, 9));
    EXPECT_EQ(0, Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, 9));
    // Point 7 itself may be written its own address again, and may move to a free one.
    EXPECT_EQ(AOK, Db_putval(a, dbsy_digi_ro_bdpt_num, BPINDEX, 7));
    EXPECT_EQ(AOK, Db_putval(Relay_addr(5, 2), dbsy_digi_ro_bdpt_num, BPINDEX, 7));
}

TEST_F(ActBpaddr, DeletedPointTakesItsAttributesAndAlarmConfiguration) {
    Create_relay(4);
    Db_putval(14, digi_value_type, BPINDEX, 4);
    // Alarm configuration entry 2 watches relay point 4, entry 3 another point.
    Db_putval(1, acfg_node_type, 2);
    Db_putval(4, acfg_bpindex, 2);
    Db_putval(1, acfg_enable, 2);
    Db_putval(1, acfg_node_type, 3);
    Db_putval(5, acfg_bpindex, 3);
    Db_putval(1, acfg_enable, 3);
    EXPECT_EQ(AOK, Db_putval(BP_FREE, dbsy_digi_ro_bdpt_num, BPINDEX, 4));
    EXPECT_EQ(Db_text(3, digi_value_type), Db_getval(digi_value_type, BPINDEX, 4));
    EXPECT_EQ(0, Db_getval(acfg_bpindex, 2));
    EXPECT_EQ(Db_text(3, acfg_enable), Db_getval(acfg_enable, 2));
    EXPECT_EQ(5, Db_getval(acfg_bpindex, 3));
    EXPECT_EQ(1, Db_getval(acfg_enable, 3));
}

TEST_F(ActBpaddr, SixteenChannelBoardRefusesAnEightChannelAddress) {
    Db_putval(1, ecio_legacy_iotype);
    Create_relay(2);   // a relay keeps any style
    Db_putval(BP_FREE, dbsy_digi_oi_bdpt_num, BPINDEX, 6);
    ASSERT_EQ(AOK, Db_putval(0, dbsy_digi_oi_bdpt_num, BPINDEX, 6));
    // Board 1 carries 16-channel digital inputs only (type 3): an 8-channel input is refused.
    Db_putval(3, ecio_cfg16_chan_typ, 1);
    const int32_t narrow = 1 * 100 + 29000 + 1;
    Bdpt b;
    Bdpt_decode_num(&b, 0, narrow);
    ASSERT_NE(255, b.ekind);
    ASSERT_FALSE(b.wide);
    EXPECT_EQ(VAL, Db_putval(narrow, dbsy_digi_oi_bdpt_num, BPINDEX, 6));
    EXPECT_EQ(0, Db_getval(dbsy_digi_oi_bdpt_num, BPINDEX, 6));
}

// With 16-channel addressing each board that takes sixteen-channel points counts its own changes;
// the first element of the site counter counts them all.
TEST_F(ActBpaddr, SixteenChannelBoardsCountTheirOwnChanges) {
    Db_putval(1, ecio_legacy_iotype);
    struct Case { int list, map, kind, n, board; } cases[] = {
        {dbsy_digi_oi_bdpt_num, dbsy_digi_oi_bp_index, 0, 6, 3},   // digital inputs only: type 3
        {dbsy_anlg_si_bdpt_num, dbsy_anlg_si_bp_index, 2, 4, 5},   // sensor inputs only: type 2
    };
    for (const Case& c : cases) {
        Db_putval(BP_FREE, c.list, BPINDEX, c.n);
        ASSERT_EQ(AOK, Db_putval(0, c.list, BPINDEX, c.n));
        Db_storage(Db_pidx(c.map))[(c.board - 1) * 16 + 8] = uint8_t(c.n);   // the board's channel 9
        Bdpt b;
        Bdpt_from_addr(&b, c.kind, c.board, 0, 9);   // channel 9: a sixteen-channel address
        ASSERT_EQ(AOK, Db_putval(int32_t(b.num), c.list, BPINDEX, c.n)) << c.board;
    }
    EXPECT_EQ(3, Db_getval(ecio_cfg16_chan_typ, 3));
    EXPECT_EQ(2, Db_getval(ecio_cfg16_chan_typ, 5));
    EXPECT_EQ(2, Db_getval(ecio_cfg16_counter, 1));
    EXPECT_EQ(1, Db_getval(ecio_cfg16_counters, 1, 3));
    EXPECT_EQ(1, Db_getval(ecio_cfg16_counters, 1, 5));
    EXPECT_EQ(0, Db_getval(ecio_cfg16_counters, 1, 4));
}

TEST_F(ActBpaddr, UnchangedOrForcedWritesKeepTheAllocationTable) {
    Create_relay(5);
    const int32_t a = Relay_addr(6, 3);
    ASSERT_EQ(AOK, Db_putval(a, dbsy_digi_ro_bdpt_num, BPINDEX, 5));
    EXPECT_EQ(AOK, Db_putval(a, dbsy_digi_ro_bdpt_num, BPINDEX, 5));
    EXPECT_EQ(AOK, Db_forceval(a, dbsy_digi_ro_bdpt_num, BPINDEX, 5));
    EXPECT_EQ(a, Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, 5));
    EXPECT_EQ(1, Db_getval(dbsy_nclass_ntype, 2, 5));   // digital class row: kind RO
}

}  // namespace
