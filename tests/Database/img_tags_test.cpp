// Tables derived from the board-point configuration: references, tags, address maps and counts.
#include "tests/Database/img_fixture.h"

using namespace img_test;

namespace {

int Pidx(const char* name) { return Db_pidx(Db_pnum_of_name(name)); }

class Tags : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
    }
    // Allocates index n of kind `kind` at the given address and point.
    uint16_t Allocate(int kind, int n, int addr, int point) {
        Bdpt bp;
        Bdpt_from_addr(&bp, kind, addr, 0, point);
        Db_raw_put(Db_pidx(Bp_kind[kind].pnum[0]), n - 1, bp.num);
        return bp.num;
    }
};

TEST_F(Tags, ReferencesAndTagsFollowTheBackReferences) {
    const int owner = Db_pnum_of_name("rfct_case_temp");
    ASSERT_GT(owner, 0);
    // Analog input (kind 2) index 5 is referenced by rfct_case_temp[2][3].
    Allocate(2, 5, 3, 4);
    Db_raw_put(Pidx("boot_anlg_pnum"), 4, owner);
    Db_raw_put(Pidx("boot_anlg_dim1"), 4, 2);
    Db_raw_put(Pidx("boot_anlg_dim2"), 4, 3);
    // Index 6 is allocated without an address and referenced by nobody: freed.
    Db_raw_put(Db_pidx(Bp_kind[2].pnum[0]), 5, 0);
    Rebuild_bp_index(1);
    const Parm_def& d = Parm_defs[Db_pidx(owner)];
    // A back-reference without the case names the circuit's first case.
    EXPECT_EQ(Db_raw_get(Db_pidx(owner), (1 * Db_dim_size(d, 1) + 2) * Db_dim_size(d, 2)), 5);
    char want[32];
    Db_element_label(want, owner, 2, 3, 0);
    EXPECT_STRNE(want, "");
    const int tag = Db_pidx(Bp_kind[2].pnum[1]);
    EXPECT_STREQ((const char*)Db_storage(tag) + 4 * Parm_defs[tag].elem_size, want);
    EXPECT_EQ(Db_raw_get(Db_pidx(Bp_kind[2].pnum[0]), 5), BP_NOT_ALLOCATED);
}

// Element labels: the tag code and index of each dimension, the suction group with its rack.
TEST_F(Tags, ElementLabels) {
    Db_raw_put(Pidx("refr_sctn_grp_index"), 1, 2);   // rack 1's second group is group 2
    struct Case { const char* name; int i1, i2, i3; const char* want; };
    const Case cases[] = {
        {"hvac_cntl_mthd", 3, 0, 0, "AH03"},
        {"rfct_type", 2, 5, 0, "RK01SG02CT05"},
        {"rfct_case_temp", 2, 5, 3, "RK01SG02CT05CA03"},
        {"refr_num_of_racks", 1, 0, 0, ""},          // no dimension
        {"syst_io_countdown", 2, 0, 0, ""},          // first kind without a tag code
    };
    for (const Case& c : cases) {
        char text[32] = "x";
        Db_element_label(text, Db_pnum_of_name(c.name), c.i1, c.i2, c.i3);
        EXPECT_STREQ(text, c.want) << c.name;
    }
}

TEST_F(Tags, ListsMapsAndCounts) {
    Allocate(0, 7, 3, 2);     // digital input board 3, point 2
    Allocate(0, 8, 3, 5);     // same board
    Allocate(1, 9, 4, 1);     // relay output board 4, broadcast only
    Db_raw_put(Pidx("digi_bcast"), 8, 2);
    Rebuild_bdpt_lists();
    const int map = Db_pidx(Bp_kind[0].pnum[4]);
    const int p = Bp_kind[0].per_addr;
    EXPECT_EQ(Db_raw_get(map, (3 - 1) * p + 2 - 1), 7);
    EXPECT_EQ(Db_raw_get(map, (3 - 1) * p + 5 - 1), 8);
    const int boards = Pidx("dbsy_board_count");
    EXPECT_EQ(Db_raw_get(boards, 0), 1);
    EXPECT_EQ(Db_raw_get(boards, 1), 1);    // a relay output with broadcast 2 still forms a board
    EXPECT_EQ(Db_raw_get(Pidx("dbsy_board_count_total"), 0), 2);
    const int mods = Pidx("dbsy_module_list");
    EXPECT_EQ(Db_raw_get(mods, 0), 0);
    EXPECT_EQ(Db_raw_get(mods, 1), 3);
    const int info = Pidx("dbsy_point_info");
    const uint8_t* I = Db_storage(info) + ((size_t)1 * 255 + 6) * 8;   // digital class, index 7
    EXPECT_EQ(I[0], 0);
    EXPECT_EQ(I[2], 7);
    EXPECT_EQ(I[4], 3);
    EXPECT_EQ(I[6], 2);
    const uint8_t* L = Db_storage(Pidx("dbsy_point_list"));
    EXPECT_EQ(std::memcmp(L, I, 8), 0);
    EXPECT_EQ(Db_raw_get(Pidx("dbsy_nclass_ntype"), 1 * Db_dim_size(Parm_defs[Pidx("dbsy_nclass_ntype")], 1) + 6), 0);
}

TEST_F(Tags, BroadcastOnlyInputCountsInPlaneZeroOnly) {
    Allocate(0, 7, 3, 2);
    Db_raw_put(Pidx("digi_bcast"), 6, 2);
    Rebuild_bdpt_lists();
    const int count = Pidx("dbsy_point_count");
    const Parm_def& d = Parm_defs[count];
    const int s1 = Db_dim_size(d, 1), s2 = Db_dim_size(d, 2);
    EXPECT_EQ(Db_raw_get(count, (0 * s1 + 0) * s2 + 2), 1);
    EXPECT_EQ(Db_raw_get(count, (1 * s1 + 0) * s2 + 2), 0);
    EXPECT_EQ(Db_raw_get(Pidx("dbsy_board_count"), 0), 0);
}

TEST_F(Tags, NothingChangesWithoutTheCurrentLayout) {
    Allocate(0, 7, 3, 2);
    const Image_copy before = Take();
    dbparm.bNewDB = 0;
    Rebuild_bdpt_tables();
    EXPECT_EQ(First_difference(before, Take()), 0);
}

// A relay or variable output driven from an output line carries the first such line in its
// point information (relay lines from 97, variable lines from 161); a point no line names has 0.
TEST_F(Tags, OutputLinesInThePointInformation) {
    Allocate(1, 9, 4, 1);     // relay output, digital index 9
    Allocate(1, 10, 4, 2);    // relay output no line drives
    Allocate(3, 4, 5, 1);     // variable output, analog index 4
    const int ro = Pidx("mis_ro"), vo = Pidx("mis_vo");
    Db_raw_put(ro, 9, 9);     // line 10
    Db_raw_put(ro, 19, 9);    // line 20: the first line counts
    Db_raw_put(ro, 63, 300);  // a line naming no point
    Db_raw_put(vo, 47, 4);    // line 48, the last
    Rebuild_bdpt_lists();
    const uint8_t* info = Db_storage(Pidx("dbsy_point_info"));
    struct Case { int cls, n, want; };
    for (const Case& c : {Case{1, 9, 96 + 10}, Case{1, 10, 0}, Case{0, 4, 160 + 48}})
        EXPECT_EQ(info[((size_t)c.cls * 255 + c.n - 1) * 8 + 7], c.want) << c.cls << " " << c.n;
}

// The settings kept with a special owner's point go back to the owner's targets at its indexes.
TEST_F(Tags, SpecialOwnersSettingsReturnToTheirTargets) {
    const int owner = Db_pnum_of_name("rfct_case_temp"), target = Db_pnum_of_name("almr_hi_case_temp");
    ASSERT_GT(owner, 0);
    ASSERT_GT(target, 0);
    Allocate(2, 5, 3, 4);
    Db_raw_put(Pidx("boot_anlg_pnum"), 4, owner);
    Db_raw_put(Pidx("boot_anlg_dim1"), 4, 2);
    Db_raw_put(Pidx("boot_anlg_dim2"), 4, 3);
    Db_raw_put(Pidx("boot_data_7161"), 4, 123);
    Db_raw_put(Pidx("boot_data_7161"), 5, 77);   // point 6 belongs to nobody: nothing moves
    Rebuild_bp_index(0);
    const Parm_def& d = Parm_defs[Db_pidx(target)];
    int32_t e = 1 * Db_dim_size(d, 1) + 2;        // [2][3], the first case where it has cases
    if (d.ndims >= 3) e *= Db_dim_size(d, 2);
    EXPECT_EQ(Db_raw_get(Db_pidx(target), e), 123);
    int others = 0;
    for (int32_t k = 0; k < Db_elem_count(d); k++)
        if (k != e && Db_raw_get(Db_pidx(target), k) == 77) others++;
    EXPECT_EQ(others, 0);
}

}  // namespace
