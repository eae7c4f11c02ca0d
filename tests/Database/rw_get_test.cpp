// Read path: the get family, defaults on failure, single-value reads, ALL over 12 x 99 elements,
// board-point reads and the last status.
#include "rw_fixture.h"

using RwGet = DbTest;

// Keeps the address-word check quiet while it lives (for calls that pass extra words on purpose).
struct Words_check_quiet {
    void (*was)(const char*) = Db_address_words_report;
    Words_check_quiet() { Db_address_words_report = [](const char*) {}; }
    ~Words_check_quiet() { Db_address_words_report = was; }
};

TEST_F(RwGet, UnknownParameterGivesZeroAndPnum) {
    int gap = 0;
    for (int p = 1000; p <= 9899; p++)
        if (Db_pidx(p) < 0) { gap = p; break; }
    ASSERT_NE(0, gap);
    EXPECT_EQ(0, Db_getval(gap));
    EXPECT_EQ(PNUM, Db_last_status);
    EXPECT_EQ(0, Db_getval(999));
    EXPECT_EQ(PNUM, Db_last_status);
    int32_t v = 5;
    EXPECT_EQ(PNUM, Db_geti(&v, 12000));
    EXPECT_EQ(0, v);
}

TEST_F(RwGet, AddressFailureFillsTheDefault) {
    int32_t v = 0;
    EXPECT_EQ(DIM, Db_geti(&v, rfsg_plus_mult, 13));
    EXPECT_EQ(2, v);   // default 15 tenths, rounded
    float f = 0;
    EXPECT_EQ(DIM, Db_getf(&f, rfsg_plus_mult, 0));
    EXPECT_FLOAT_EQ(1.5f, f);
    EXPECT_FLOAT_EQ(1.5f, Db_getfval(rfsg_plus_mult, RANGE, 4, 3));
    EXPECT_EQ(DIM, Db_last_status);
    // A Dimlist without a current suction group.
    Dimlist dl = {};
    EXPECT_EQ(0, Db_getval(rfsg_point_count, DIMLIST, dl));
    EXPECT_EQ(DIM, Db_last_status);
    // A form outside 0..6 or a language above 14 leaves the buffer alone.
    v = 77;
    EXPECT_EQ(TYPE, Db_get(7, &v, rfsg_point_count, 1));
    EXPECT_EQ(77, v);
}

TEST_F(RwGet, AllAndRangesFillOneValuePerElement) {
    for (int g = 1; g <= 12; g++) Db_putfval(g + 0.5, rfsg_plus_mult, g);
    float f[12] = {};
    EXPECT_EQ(AOK, Db_getf(f, rfsg_plus_mult, ALL));
    for (int g = 0; g < 12; g++) EXPECT_FLOAT_EQ(g + 1.5f, f[g]);
    EXPECT_FLOAT_EQ(1.5f, Db_getfval(rfsg_plus_mult, ALL));   // single-value read: the first
    int32_t i3[3] = {};
    EXPECT_EQ(AOK, Db_geti(i3, rfsg_plus_mult, RANGE, 3, 5));
    EXPECT_EQ(4, i3[0]);   // 3.5 rounds to 4
    EXPECT_EQ(6, i3[2]);
    uint8_t one = 0;
    EXPECT_EQ(AOK, Db_getb(&one, rfsg_plus_mult, RANGE, 3, 3));
    EXPECT_EQ(4, one);
}

TEST_F(RwGet, AllOverSuctionGroupsAndCircuits) {
    // 12 x 99 elements, the circuit varying fastest.
    for (int g = 1; g <= 12; g++)
        for (int c = 1; c <= 99; c++) ASSERT_EQ(AOK, Db_putfval((g * 100 + c) / 10.0, rfct_current_target_temp, g, c));
    static float f[12 * 99];
    EXPECT_EQ(AOK, Db_getf(f, rfct_current_target_temp, ALL, ALL));
    for (int g = 1; g <= 12; g++)
        for (int c = 1; c <= 99; c++) ASSERT_FLOAT_EQ((g * 100 + c) / 10.0f, f[(g - 1) * 99 + c - 1]);
    // ALL, 5: position 5 of every group, in group order.
    float col[12];
    EXPECT_EQ(AOK, Db_getf(col, rfct_current_target_temp, ALL, 5));
    for (int g = 0; g < 12; g++) EXPECT_FLOAT_EQ(((g + 1) * 100 + 5) / 10.0f, col[g]);
    // Ranges of both: groups 2-3, circuits 98-99, the circuit varying fastest.
    float box[4] = {};
    EXPECT_EQ(AOK, Db_getf(box, rfct_current_target_temp, RANGE, 2, 3, RANGE, 98, 99));
    EXPECT_FLOAT_EQ(29.8f, box[0]);
    EXPECT_FLOAT_EQ(29.9f, box[1]);
    EXPECT_FLOAT_EQ(39.8f, box[2]);
    EXPECT_FLOAT_EQ(39.9f, box[3]);
    Dimlist dl = {};
    dl[DK_SG] = 3;
    dl[DK_CT] = 7;
    EXPECT_EQ(31, Db_getval(rfct_current_target_temp, DIMLIST, dl));   // 30.7 rounded
}

TEST_F(RwGet, TextInLanguageWrapsToDisplayLanguage) {
    Db_puts("Freezer", rfsg_name, 1);
    char t[32] = "";
    EXPECT_EQ(AOK, Db_gets_in_lang(t, 14, rfsg_name, 1));
    EXPECT_STREQ("Freezer", t);
    t[0] = 0;
    EXPECT_EQ(AOK, Db_gets_in_lang(t, 15, rfsg_name, 1));   // 16 does not fit the nibble: wraps
    EXPECT_STREQ("Freezer", t);
}

TEST_F(RwGet, ConfiguredReadOfUnaddressedPointIsAnAnswerNotAnError) {
    // Analog point 7 allocated to kind SI (point number 0 = no address), referenced by the map.
    Db_putval(0, dbsy_anlg_si_bdpt_num, BPINDEX, 7);
    const int map = Db_pidx(dbsy_anlg_si_bp_index);
    Db_storage(map)[0] = 7;   // address 1, point 1 -> index 7
    const int32_t total = Stat(erro_total_count);
    float f = 3;
    EXPECT_EQ(0, Db_cgetf(&f, anlg_current_value, 2, 1, 1));
    EXPECT_EQ(BPCNFG, Db_last_status);
    EXPECT_EQ(total, Stat(erro_total_count));
    EXPECT_EQ(7, Db_agetf(&f, anlg_current_value, 2, 1, 1));   // allocated: answers the index
    // Unallocated point through BPINDEX: BPALLO, still no error recorded.
    Db_putval(BP_NOT_ALLOCATED, dbsy_anlg_si_bdpt_num, BPINDEX, 9);
    int32_t v;
    EXPECT_EQ(0, Db_ageti(&v, anlg_current_value, BPINDEX, 9));
    EXPECT_EQ(BPALLO, Db_last_status);
    EXPECT_EQ(total, Stat(erro_total_count));
    // A board-point array of kind "any" through BPINDEX names no point-number list: BPALLO.
    EXPECT_EQ(0, Db_ageti(&v, anlg_current_value, BPINDEX, 7));
    EXPECT_EQ(BPALLO, Db_last_status);
}

TEST_F(RwGet, BoardPointSelectors) {
    for (int n = 1; n <= 10; n++) Db_putval(n * 10, anlg_current_value, BPINDEX, n);
    // BPILIST from an argument list is visited in reverse: 9, 7, 3.
    float f[3];
    EXPECT_EQ(AOK, Db_getf(f, anlg_current_value, BPILIST, 3, 3, 7, 9));
    EXPECT_FLOAT_EQ(90.0f, f[0]);
    EXPECT_FLOAT_EQ(70.0f, f[1]);
    EXPECT_FLOAT_EQ(30.0f, f[2]);
    const uint8_t list[] = {2, 5, 1};
    EXPECT_EQ(AOK, Db_getf(f, anlg_current_value, BPLIST, list));
    EXPECT_FLOAT_EQ(50.0f, f[0]);
    EXPECT_FLOAT_EQ(10.0f, f[1]);
    // A reference holder names the point: rfct_case_temp of group 1 circuit 2 case 1 holds point 4.
    const uint8_t four = 4;
    Db_putb(&four, rfct_case_temp, 1, 2, 1);
    EXPECT_FLOAT_EQ(40.0f, Db_getfval(anlg_current_value, rfct_case_temp, 1, 2, 1));
    // A holder of another class is refused.
    EXPECT_EQ(0, Db_getval(anlg_current_value, rfct_defr, 1, 2));
    EXPECT_EQ(BPPNUM, Db_last_status);
    // Index 0 or too large through a kind map: BPCNFG; through BPINDEX: BPALLO.
    EXPECT_EQ(0, Db_getval(anlg_current_value, 2, 1, 2));
    EXPECT_EQ(BPCNFG, Db_last_status);
    EXPECT_EQ(0, Db_getval(anlg_current_value, BPINDEX, 0));
    EXPECT_EQ(BPALLO, Db_last_status);
    // Through the module map (kind 20) the position decides the point's kind: position 17 is an
    // analog input, so a digital array refuses it.
    Db_storage(Db_pidx(dbsy_rco_bp_index))[16] = 5;   // address 1, module 1, position 17
    EXPECT_FLOAT_EQ(50.0f, Db_getfval(anlg_current_value, 20, 1, 1, 17));
    EXPECT_EQ(0, Db_getval(digi_current_value, 20, 1, 1, 17));
    EXPECT_EQ(BPPNUM, Db_last_status);
    // Generic number 2 with kind SI reads the class's current value through the SI map.
    Db_storage(Db_pidx(dbsy_anlg_si_bp_index))[1] = 6;   // address 1, point 2
    EXPECT_FLOAT_EQ(60.0f, Db_getfval(2, 2, 1, 2));
}

TEST_F(RwGet, ZeroAndNullWordsAfterTheFirstKeepTheirMeaning) {
    // A literal 0 as the third address word is an index word (here one outside its dimension),
    // and DIMLIST with a null Dimlist names no element: reads and writes fail with DIM alike.
    const int zero = 0;
    Db_putval(7, rfct_current_target_temp, 3, 1);
    EXPECT_EQ(Db_getval(rfct_current_target_temp, 3, zero), Db_getval(rfct_current_target_temp, 3, 0));
    EXPECT_EQ(DIM, Db_last_status);
    EXPECT_EQ(DIM, Db_putval(5, rfct_current_target_temp, 3, 0));
    EXPECT_EQ(DIM, Gl_putval(5, rfct_current_target_temp, 3, 0));
    EXPECT_EQ(0.0f, Db_getfval(rfct_current_target_temp, DIMLIST, nullptr));
    EXPECT_EQ(DIM, Db_last_status);
    EXPECT_EQ(DIM, Gl_putval(5, rfct_current_target_temp, DIMLIST, nullptr));
    EXPECT_EQ(7, Db_getval(rfct_current_target_temp, 3, 1));
}

TEST_F(RwGet, DimlistReadsMatchTheSameReadByIndexes) {
    // Every ordinary number parameter with dimensions, at its first and last element and just
    // outside: the Dimlist read gives the value and status of the read by explicit indexes.
    int checked = 0;
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.bp_role == BPR_ARRAY || d.ndims == 0 || d.base_kind > BK_INT) continue;
        const int n = Db_elem_count(d);
        Db_raw_put(pidx, n - 1, d.base_kind == BK_BYTE ? 201 : -1234);
        // First element, last element, every index one past its end, then the last dimension
        // alone one past its end and at 0 (the others at their last index).
        for (int where : {0, 1, 2, 3, 4}) {
            Dimlist dl = {};
            int32_t ix[3] = {1, 1, 1};
            for (int i = 0; i < d.ndims; i++) {
                const int size = Dim_kind[d.dim_kind[i]].size;
                ix[i] = where == 0 ? 1 : where == 1 ? size : where == 2 ? size + 1 : size;
                if (i == d.ndims - 1 && where >= 3) ix[i] = where == 3 ? size + 1 : 0;
                dl[d.dim_kind[i]] = ix[i];
            }
            const int32_t by_index = Db_call_at(d.pnum, ix[0], ix[1], ix[2], [&](auto... w) { return Db_getval(d.pnum, w...); });
            const int status = Db_last_status;
            EXPECT_EQ(by_index, Db_getval(d.pnum, DIMLIST, dl)) << d.pnum;
            EXPECT_EQ(status, Db_last_status) << d.pnum;
            const float f_by_index = Db_call_at(d.pnum, ix[0], ix[1], ix[2], [&](auto... w) { return Db_getfval(d.pnum, w...); });
            const int f_status = Db_last_status;
            EXPECT_EQ(f_by_index, Db_getfval(d.pnum, DIMLIST, dl)) << d.pnum;
            EXPECT_EQ(f_status, Db_last_status) << d.pnum;
            checked++;
        }
    }
    EXPECT_GT(checked, 300);
    // Without dimensions: the one value, whatever words follow.
    int scalars = 0;
    for (int pidx = 0; pidx < NUM_PARMS && scalars < 50; pidx++) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.bp_role == BPR_ARRAY || d.ndims != 0 || d.base_kind > BK_INT) continue;
        Db_raw_put(pidx, 0, d.base_kind == BK_BYTE ? 77 : -77);
        const int32_t raw = Db_raw_get(pidx, 0);
        const int32_t want = d.base_kind != BK_FLOAT ? raw : raw >= 0 ? (raw + 5) / 10 : (raw - 5) / 10;
        EXPECT_EQ(want, Db_getval(d.pnum)) << d.pnum;
        EXPECT_EQ(AOK, Db_last_status);
        EXPECT_EQ(d.base_kind == BK_FLOAT ? (float)raw / 10.0f : (float)raw, Db_getfval(d.pnum)) << d.pnum;
        EXPECT_EQ(AOK, Db_last_status);
        {
            // The engine reads no word after a parameter without dimensions (a call that passes
            // some is named by the address-word check of the tests' build, which stays quiet here).
            const Words_check_quiet quiet;
            EXPECT_EQ(want, Db_getval(d.pnum, 5, 6)) << d.pnum;
        }
        scalars++;
    }
    EXPECT_EQ(scalars, 50);
}

TEST_F(RwGet, FloatReadsOverRangesMatchTheElementReads) {
    // Every stored-tenths parameter with dimensions, each dimension addressed whole, by a part
    // range or by one index: the float read over the address gives, in order, what reading each
    // element by its indexes gives.  Whole inner dimensions are read as one run, so a wrong start
    // or length of a run shows here.
    enum Shape { WHOLE, PART, ONE };
    int checked = 0, three = 0;
    static float got[12 * 99 * 16];
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.bp_role == BPR_ARRAY || d.ndims == 0 || d.base_kind != BK_FLOAT) continue;
        const int n = Db_elem_count(d);
        if (n > (int)(sizeof got / sizeof got[0])) continue;
        for (int e = 0; e < n; e++) Db_raw_put(pidx, e, (e * 37) % 2001 - 1000);
        int size[3] = {1, 1, 1};
        for (int i = 0; i < d.ndims; i++) size[i] = Dim_kind[d.dim_kind[i]].size;
        int combos = 1;
        for (int i = 0; i < d.ndims; i++) combos *= 3;
        for (int c = 0; c < combos; c++) {
            int32_t words[9] = {};
            int nw = 0, lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
            for (int i = 0, cc = c; i < d.ndims; i++, cc /= 3) {
                const Shape s = (Shape)(cc % 3);
                if (s == WHOLE) {
                    words[nw++] = ALL;
                    lo[i] = 1, hi[i] = size[i];
                } else if (s == PART) {
                    lo[i] = size[i] > 1 ? 2 : 1, hi[i] = size[i] > 2 ? size[i] - 1 : size[i];
                    words[nw++] = RANGE, words[nw++] = lo[i], words[nw++] = hi[i];
                } else {
                    words[nw++] = lo[i] = hi[i] = size[i];
                }
            }
            ASSERT_EQ(AOK, Db_call_words(d.pnum, {words[0], words[1], words[2], words[3], words[4], words[5], words[6],
                                                  words[7], words[8]},
                                         [&](auto... w) { return Db_getf(got, d.pnum, w...); }))
                << d.pnum;
            int k = 0;
            for (int a = lo[0]; a <= hi[0]; a++)
                for (int b = lo[1]; b <= hi[1]; b++)
                    for (int x = lo[2]; x <= hi[2]; x++, k++)
                        ASSERT_EQ(Db_call_at(d.pnum, a, b, x, [&](auto... w) { return Db_getfval(d.pnum, w...); }), got[k]) << d.pnum << " shape " << c << " at " << k;
            checked++;
        }
        three += d.ndims == 3;
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(three, 0);
}
