// Quick-upload tracking: which parameters are tracked, how a change is counted, and which of them
// a quick upload (save mode 3) carries for a unit's level.
#include "kernel/KERN-TASK.h"
#include "tests/Database/img_fixture.h"

using namespace img_test;

namespace {

class QuikTrack : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
        Quik_tracking_init();
    }
    // Records of a quick upload for the given level.
    int Records(uint16_t level) {
        Db_bytes b{};
        EXPECT_EQ(Db_save_stream(&b, 3, 528, &level), AOK);
        const int n = b.len >= 4 ? b.data[2] << 8 | b.data[3] : -1;
        Db_bytes_free(&b);
        return n;
    }
    int32_t Prl(int pnum) { return Db_raw_get(Db_pidx(quik_prl), Db_pidx(pnum)); }
    int32_t Prc(int pnum) { return Db_raw_get(Db_pidx(quik_prc), Db_pidx(pnum)); }
};

int First_of_class(uint8_t flag) {
    for (int i = 0; i < NUM_PARMS; i++)
        if (Parm_defs[i].class_flags & flag) return Parm_defs[i].pnum;
    return 0;
}

}  // namespace

TEST_F(QuikTrack, KeptSharedParametersAreTracked) {
    const int reset = First_of_class(CF_R);
    ASSERT_NE(reset, 0);
    struct Case { int pnum; bool tracked; } cases[] = {
        {refr_num_of_racks, true},          // a setting
        {rfsg_float_on_bdpt, true},         // a heap-backed setting
        {syst_param_monitor_level, false},  // local to this controller (class L)
        {quik_prl, false},                  // the tracking itself
        {parm_number, false},               // self-description
        {reset, false},                     // reset at every start (class R)
    };
    int tracked = 0;
    for (int i = 0; i < NUM_PARMS; i++) tracked += (Parm_defs[i].attr_flags & AF_7) != 0;
    for (const Case& c : cases) {
        EXPECT_EQ((Parm_defs[Db_pidx(c.pnum)].attr_flags & AF_7) != 0, c.tracked) << c.pnum;
        EXPECT_EQ(Prl(c.pnum), c.tracked ? 1 : 0) << c.pnum;   // stamped with the current level 1
    }
    // A unit that has seen nothing gets every tracked parameter; one at the current level none.
    EXPECT_EQ(Records(0), tracked);
    EXPECT_EQ(Records(1), 0);
    // A stamp above the unit's level: only that parameter goes.
    Db_raw_put(Db_pidx(quik_prl), Db_pidx(refr_num_of_racks), 2);
    EXPECT_EQ(Records(1), 1);
}

TEST_F(QuikTrack, ChangesOfTrackedParametersAreCounted) {
    ASSERT_EQ(unit_type, 74);
    const int32_t racks = Prc(refr_num_of_racks), level = Prc(syst_param_monitor_level);
    ASSERT_EQ(Db_putval(3, refr_num_of_racks), AOK);
    ASSERT_EQ(Db_putval(3, refr_num_of_racks), AOK);   // no change: not counted
    ASSERT_EQ(Db_putval(5, syst_param_monitor_level, 1), AOK);
    EXPECT_EQ(Prc(refr_num_of_racks), racks + 1);
    EXPECT_EQ(Prc(syst_param_monitor_level), level);
}

TEST_F(QuikTrack, LevelsBeyondOneByteKeepTheirStamps) {
    // A parameter first tracked at level 256: its stamp holds the whole level.
    Db_raw_put(Db_pidx(quik_prl), Db_pidx(refr_num_of_racks), 0);
    Db_raw_put(Db_pidx(quik_rl_74), 0, 256);
    Quik_tracking_init();
    EXPECT_EQ(Prl(refr_num_of_racks), 256);
    EXPECT_EQ(Records(255), 1);
    EXPECT_EQ(Records(256), 0);
    // Still watched: its changes are counted.
    const int32_t before = Prc(refr_num_of_racks);
    ASSERT_EQ(Db_putval(4, refr_num_of_racks), AOK);
    EXPECT_EQ(Prc(refr_num_of_racks), before + 1);
}
