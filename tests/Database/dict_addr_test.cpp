// Element addressing: every selector form, bounds, visiting order and the logical maps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"

namespace {

// Checks how an address, given as a parameter number plus selector words, becomes a series of
// element offsets. The tests parse an address from a variadic call or from a prepared word array,
// drain it with Db_addr_next, and compare the offsets with hand-worked ones. Every parse goes
// through this one shared work array. Where a selector is resolved through stored data (racks,
// suction groups, board points), the test first writes those cells with Db_raw_put, since the
// mapping is read from the database.
Db_word work[DB_WORK_WORDS];

// Parses a variadic address as the API entry functions do.
int Parse(Db_addr* a, int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    Db_argsrc src;
    // Passing the va_list by pointer lets the parser pull just as many arguments as the selectors
    // need; va_end must still run here, in the function that called va_start.
    Db_argsrc_init(&src, &ap, work);
    int rc = Db_addr_parse(a, pnum, &src);
    va_end(ap);
    return rc;
}

// Parses a prepared work area.
int Parse_prepared(Db_addr* a, int pnum, std::vector<Db_word> words) {
    // The copy has no length check, so a word list must not exceed DB_WORK_WORDS.
    std::copy(words.begin(), words.end(), work);
    Db_argsrc src;
    // With no va_list, the parser takes the words already lying in work, which is why the copy
    // comes first.
    Db_argsrc_init(&src, nullptr, work);
    return Db_addr_parse(a, pnum, &src);
}

// Draining moves the position kept inside the address, so the tests parse again before another
// Visit.
std::vector<int32_t> Visit(Db_addr* a) {
    std::vector<int32_t> out;
    int32_t e;
    while (Db_addr_next(a, &e)) out.push_back(e);
    return out;
}

int Pidx(int pnum) { return Db_pidx(pnum); }

}  // namespace

TEST(DictAddr, SgCtAllWithIndexVisitsOnePositionPerGroup) {
    Db_addr a;
    ASSERT_EQ(Parse(&a, rfct_subc_index, ALL, 5), AOK);
    EXPECT_EQ(a.count, 12);
    std::vector<int32_t> want;
    // Offsets are zero-based while indexes start at 1: index 5 is offset 4 within a group of 99,
    // so the second group (g = 1) gives 103.
    for (int g = 0; g < 12; g++) want.push_back(g * 99 + 4);
    EXPECT_EQ(Visit(&a), want);
    EXPECT_EQ(Db_elem_count(*Db_parm_def(rfct_subc_index)), 12 * 99);
}

TEST(DictAddr, RowMajorWithTheLastDimensionFastest) {
    Db_addr a;
    ASSERT_EQ(Parse(&a, rfct_subc_index, RANGE, 1, 2, RANGE, 98, 99), AOK);
    std::vector<int32_t> offsets, sg, ct;
    int32_t e, idx[3];
    while (Db_addr_next(&a, &e)) {
        offsets.push_back(e);
        // Reports the indexes of the element just returned by Db_addr_next, counted from 1. The
        // array needs room for three dimensions; the one this parameter lacks reads 0.
        Db_addr_indexes(&a, idx);
        sg.push_back(idx[0]);
        ct.push_back(idx[1]);
        EXPECT_EQ(idx[2], 0);
    }
    // Group 1 gives 97 and 98; group 2 starts 99 further on, giving 196 and 197.
    EXPECT_EQ(offsets, (std::vector<int32_t>{97, 98, 99 + 97, 99 + 98}));
    EXPECT_EQ(sg, (std::vector<int32_t>{1, 1, 2, 2}));
    EXPECT_EQ(ct, (std::vector<int32_t>{98, 99, 98, 99}));
}

TEST(DictAddr, RangesAndIndexesAreCheckedAgainstTheDimension) {
    struct { int32_t w[3]; int rc; int count; } cases[] = {
        {{RANGE, 3, 3}, AOK, 1},  {{RANGE, 4, 3}, DIM, 0}, {{RANGE, 12, 13}, DIM, 0},
        {{RANGE, 0, 2}, DIM, 0},  {{ALL, 0, 0}, AOK, 12},  {{12, 0, 0}, AOK, 1},
        {{13, 0, 0}, DIM, 0},     {{0, 0, 0}, DIM, 0},     {{-1, 0, 0}, DIM, 0},
        {{DIMLIST - 1, 0, 0}, DIM, 0},   // a selector value outside its place is an index
    };
    for (auto& c : cases) {
        Db_addr a;
        // Three words are passed in every case, though a plain index or ALL uses just one; surplus
        // variadic arguments are harmless.
        EXPECT_EQ(Parse(&a, refr_rack_exists, c.w[0], c.w[1], c.w[2]), c.rc) << c.w[0] << "," << c.w[1];
        EXPECT_EQ(a.count, c.count);
        if (c.rc != AOK) { EXPECT_TRUE(Visit(&a).empty()); }
    }
}

TEST(DictAddr, FailedDimensionStillConsumesTheWholeAddress) {
    // same shape, good and bad: the same number of words
    Db_addr a;
    Db_argsrc src;
    va_list* none = nullptr;
    // Both lists take four words: three for the range and one for the index. The reversed range
    // 2..1 fails in the first dimension, yet the 7 must still be consumed so that whatever follows
    // an address is read from the same position.
    std::vector<Db_word> good = {RANGE, 1, 2, 7}, bad = {RANGE, 2, 1, 7};
    std::copy(good.begin(), good.end(), work);
    Db_argsrc_init(&src, none, work);
    EXPECT_EQ(Db_addr_parse(&a, rfct_subc_index, &src), AOK);
    int n_good = src.n;
    std::copy(bad.begin(), bad.end(), work);
    Db_argsrc_init(&src, none, work);
    EXPECT_EQ(Db_addr_parse(&a, rfct_subc_index, &src), DIM);
    EXPECT_EQ(src.n, n_good);
    EXPECT_EQ(n_good, 4);
}

TEST(DictAddr, UnknownParameterAndScalars) {
    Db_addr a;
    EXPECT_EQ(Parse(&a, 999, 1), PNUM);
    EXPECT_EQ(Parse(&a, 9900, 1), PNUM);
    int gap = 0;
    // Looks up an unassigned number inside the table's span instead of fixing one, so adding
    // parameters does not break the test.
    for (int p = 1000; p < 9899 && !gap; p++)
        if (Db_pidx(p) < 0) gap = p;
    EXPECT_EQ(Parse(&a, gap, 1), PNUM);
    // no dimensions: one element, no words consumed
    Db_argsrc src;
    Db_argsrc_init(&src, nullptr, work);
    ASSERT_EQ(Db_addr_parse(&a, syst_mmiunits_temp, &src), AOK);
    EXPECT_EQ(src.n, 0);
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{0});
}

TEST(DictAddr, DimensionListSelector) {
    Dimlist dl = {};
    // Entries are placed by dimension kind and count from 1: group 3, circuit 7 gives 2 * 99 + 6 =
    // 204. A zero entry is refused, not taken as "all".
    dl[DK_SG] = 3;
    dl[DK_CT] = 7;
    Db_addr a;
    ASSERT_EQ(Parse(&a, rfct_subc_index, DIMLIST, dl), AOK);
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{2 * 99 + 6});
    dl[DK_SG] = 0;
    EXPECT_EQ(Parse(&a, rfct_subc_index, DIMLIST, dl), DIM);
    dl[DK_SG] = 13;
    EXPECT_EQ(Parse(&a, rfct_subc_index, DIMLIST, dl), DIM);
    EXPECT_EQ(Parse(&a, rfct_subc_index, DIMLIST, (int32_t*)nullptr), DIM);
    // the prepared form gives the same element
    dl[DK_SG] = 3;
    // The pointer itself travels as a work word, so dl must stay alive until the parse is done.
    ASSERT_EQ(Parse_prepared(&a, rfct_subc_index, {DIMLIST, (Db_word)dl}), AOK);
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{2 * 99 + 6});
}

TEST(DictAddr, LogicalSelectorCountsExistingRacks) {
    int rk = Pidx(refr_rack_exists);
    // Clears all twelve flags first, so that only racks 1 and 3 exist and logical rack 2 must skip
    // to physical rack 3, offset 2.
    for (int r = 0; r < 12; r++) Db_raw_put(rk, r, 0);
    Db_raw_put(rk, 0, 1);
    Db_raw_put(rk, 2, 1);
    Dimlist dl = {};
    dl[DK_RK] = 1;
    Db_addr a;
    ASSERT_EQ(Parse(&a, refr_rack_exists, LDIMLIST, dl, 2), AOK);
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{2});   // rack 3
    EXPECT_EQ(Parse(&a, refr_rack_exists, LDIMLIST, dl, 3), DIM);
    ASSERT_EQ(Parse(&a, refr_rack_exists, LDIMLIST, dl, 0), AOK);   // L < 1: the Dimlist entry
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{0});
    EXPECT_EQ(Rack_physical_index(1), 1);
    EXPECT_EQ(Rack_physical_index(2), 3);
    EXPECT_EQ(Rack_physical_index(3), 0);
}

TEST(DictAddr, LogicalSelectorTakesTheRacksSuctionGroupList) {
    int sgi = Pidx(refr_sctn_grp_index);
    // Each rack owns a row of 12 positions, so rack 2 starts at offset 12. Position 3 is not
    // written here, and the lookup of logical group 3 below counts on it being empty.
    Db_raw_put(sgi, 1 * 12 + 0, 4);   // rack 2: groups 4 and 9
    Db_raw_put(sgi, 1 * 12 + 1, 9);
    const Parm_def* d = nullptr;
    int sg_parm = 0;
    for (int i = 0; i < NUM_PARMS && !sg_parm; i++)   // any parameter over suction groups
        if (Parm_defs[i].ndims == 1 && Parm_defs[i].dim_kind[0] == DK_SG && Parm_defs[i].bp_role == BPR_NONE) {
            d = &Parm_defs[i];
            sg_parm = d->pnum;
        }
    ASSERT_NE(sg_parm, 0);
    Dimlist dl = {};
    dl[DK_RK] = 2;
    Db_addr a;
    ASSERT_EQ(Parse(&a, sg_parm, LDIMLIST, dl, 2), AOK);
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{8});   // group 9
    EXPECT_EQ(Parse(&a, sg_parm, LDIMLIST, dl, 3), DIM);   // empty position
    EXPECT_EQ(Get_rack_sctn_grp(dl, 1), 4);
    // context completion from the group and from the system-wide circuit
    Dimlist ctx = {};
    ctx[DK_SG] = 9;
    // Works backwards from the group to the rack whose list contains it. With group 0 the old rack
    // number must be cleared, not left standing.
    Set_rack_of_sctn_grp(ctx);
    EXPECT_EQ(ctx[DK_RK], 2);
    ctx[DK_SG] = 0;
    Set_rack_of_sctn_grp(ctx);
    EXPECT_EQ(ctx[DK_RK], 0);
    // Offset 8 * 99 + 4 = 796 holds system-wide circuit 3, so the search must return group 9,
    // circuit 5, and through that group rack 2. A circuit number found nowhere clears all three.
    Db_raw_put(Pidx(rfct_subc_index), (9 - 1) * 99 + (5 - 1), 3);
    ctx[DK_SC] = 3;
    Set_sctn_grp_of_circuit(ctx);
    EXPECT_EQ(ctx[DK_SG], 9);
    EXPECT_EQ(ctx[DK_CT], 5);
    EXPECT_EQ(ctx[DK_RK], 2);
    ctx[DK_SC] = 4;
    Set_sctn_grp_of_circuit(ctx);
    EXPECT_EQ(ctx[DK_SG], 0);
    EXPECT_EQ(ctx[DK_CT], 0);
    EXPECT_EQ(ctx[DK_RK], 0);
}

TEST(DictAddr, GenericNumberThroughTheKindsAddressMap) {
    // address 5, point 3 of the SI map holds board point 17
    int map = Pidx(dbsy_anlg_si_bp_index);
    // Offset 4 * 16 + 2 = 66 of the map.
    Db_raw_put(map, (5 - 1) * 16 + (3 - 1), 17);
    Db_addr a;
    ASSERT_EQ(Parse(&a, 2, 2, 5, 3), AOK);
    EXPECT_EQ(a.pnum, anlg_current_value);
    EXPECT_EQ(a.bpsel, BPSEL_KIND);
    // For board points a visit yields the point number, not an offset; Db_addr_bp_elem turns 17
    // into element 16 and answers -1 outside 1..255.
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{17});
    EXPECT_EQ(Db_addr_bp_elem(&a, 17), 16);
    EXPECT_EQ(Db_addr_bp_elem(&a, 0), -1);
    EXPECT_EQ(Db_addr_bp_elem(&a, 256), -1);
    EXPECT_EQ(Parse(&a, 2, 2, 100, 3), DIM);   // address beyond the map
    EXPECT_EQ(Parse(&a, 2, -1), PNUM);          // unresolved generic number
    EXPECT_EQ(Db_resolve_generic(0, 16), dbsy_octl_gn_bdpt_num);
    EXPECT_EQ(Db_resolve_generic(4, 0), dbsy_digi_oi_bp_index);
}

TEST(DictAddr, GenericNumberThroughAReferenceHolder) {
    int h = Pidx(rfct_defr);
    // Offset 99 + 3 = 102 holds the reference to point 7. The holder's class decides what generic
    // number 2 means: here it resolves to the digital value, in the previous test to the analog
    // one.
    Db_raw_put(h, (2 - 1) * 99 + (4 - 1), 7);
    Db_addr a;
    ASSERT_EQ(Parse(&a, 2, rfct_defr, 2, 4), AOK);
    EXPECT_EQ(a.pnum, digi_current_value);
    EXPECT_EQ(a.bpsel, BPSEL_HOLDER);
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{7});
    // a holder of another class, or a parameter that holds no references, is refused
    EXPECT_EQ(Parse(&a, anlg_current_value, rfct_defr, 2, 4), BPPNUM);
    EXPECT_EQ(Parse(&a, anlg_current_value, refr_rack_exists, 1), BPPNUM);
    EXPECT_EQ(Parse(&a, anlg_current_value, 9999, 1), BPPNUM);
}

TEST(DictAddr, BoardPointIndexRangeAndLists) {
    Db_addr a;
    ASSERT_EQ(Parse(&a, digi_current_value, BPINDEX, RANGE, 3, 5), AOK);
    EXPECT_EQ(Visit(&a), (std::vector<int32_t>{3, 4, 5}));
    ASSERT_EQ(Parse(&a, digi_current_value, BPINDEX, ALL), AOK);
    EXPECT_EQ(a.count, 255);
    EXPECT_EQ(Parse(&a, digi_current_value, BPINDEX, RANGE, 0, 5), DIM);
    EXPECT_EQ(Parse(&a, digi_current_value, BPINDEX, RANGE, 200, 256), DIM);
    ASSERT_EQ(Parse(&a, digi_current_value, BPINDEX, 300), AOK);   // refused element by element
    EXPECT_EQ(Visit(&a), std::vector<int32_t>{300});
    EXPECT_EQ(Db_addr_bp_elem(&a, 300), -1);

    // The first byte is the count; the three points after it are visited in list order, unsorted.
    const uint8_t list[] = {3, 9, 1, 40};
    ASSERT_EQ(Parse(&a, digi_current_value, BPLIST, list), AOK);
    EXPECT_EQ(Visit(&a), (std::vector<int32_t>{9, 1, 40}));
    EXPECT_EQ(Parse(&a, digi_current_value, BPLIST, (uint8_t*)nullptr), DIM);

    // from an argument list the last index given is visited first
    ASSERT_EQ(Parse(&a, digi_current_value, BPILIST, 3, 3, 7, 9), AOK);
    // The first 3 is the count and the second is a point number.
    EXPECT_EQ(Visit(&a), (std::vector<int32_t>{9, 7, 3}));
    // a prepared work area is used in its own order
    ASSERT_EQ(Parse_prepared(&a, digi_current_value, {BPILIST, 3, 3, 7, 9}), AOK);
    EXPECT_EQ(Visit(&a), (std::vector<int32_t>{3, 7, 9}));
    EXPECT_EQ(Parse_prepared(&a, digi_current_value, {BPILIST, -1}), DIM);
    // The selector and the count take two words of the work area themselves, so a count of
    // DB_WORK_WORDS cannot fit.
    EXPECT_EQ(Parse_prepared(&a, digi_current_value, {BPILIST, DB_WORK_WORDS}), DIM);
}
