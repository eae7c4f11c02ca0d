// Value conversion of the read path and the store handlers' conversions and range checks.
#include <cmath>

#include "rw_fixture.h"

using RwCnvrt = DbTest;

// One row per (stored value, form): what the read gives and its result.
TEST_F(RwCnvrt, FloatClassReadsRoundHalfAwayFromZero) {
    struct Case { int16_t stored; int form; int32_t expect; int rc; } cases[] = {
        {215, 0, 22, AOK}, {215, 1, 22, AOK}, {215, 3, 22, AOK}, {215, 4, 22, AOK},
        {-215, 4, -22, AOK}, {214, 4, 21, AOK}, {25, 0, 3, AOK}, {-25, 4, -3, AOK},
        {-215, 0, 2, TYPE},   // the default 15 rounded (2) stands in for a value a byte cannot hold
        {-215, 3, -22, AOK},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(AOK, Db_puta(&c.stored, rfsg_plus_mult, 1));   // raw: the tenths as stored
        int32_t out = 0;
        int rc = Db_get(c.form, &out, rfsg_plus_mult, 1);
        int32_t v = c.form == 0 ? (uint8_t)out : c.form == 1 ? (uint16_t)out : c.form == 3 ? (int16_t)out : out;
        EXPECT_EQ(c.expect, v) << "stored " << c.stored << " form " << c.form;
        EXPECT_EQ(c.rc, rc) << "stored " << c.stored << " form " << c.form;
    }
    const int16_t s = 215;
    Db_puta(&s, rfsg_plus_mult, 1);
    float f = 0;
    EXPECT_EQ(AOK, Db_getf(&f, rfsg_plus_mult, 1));
    EXPECT_FLOAT_EQ(21.5f, f);
}

TEST_F(RwCnvrt, WordReadAsByteFitsOrTakesDefault) {
    EXPECT_EQ(AOK, Db_putval(200, rfsg_point_count, 2));
    uint8_t b = 0;
    EXPECT_EQ(AOK, Db_getb(&b, rfsg_point_count, 2));
    EXPECT_EQ(200, b);
    EXPECT_EQ(AOK, Db_putval(300, rfsg_point_count, 2));
    b = 99;
    EXPECT_EQ(TYPE, Db_getb(&b, rfsg_point_count, 2));
    EXPECT_EQ(0, b);   // the default 0 fits a byte
    // A signed word holding a negative value read as a word: out of 0..32767.
    EXPECT_EQ(AOK, Db_putval(-700, syst_utc_time_zone_offset));
    uint16_t w = 1;
    EXPECT_EQ(TYPE, Db_getw(&w, syst_utc_time_zone_offset));
    EXPECT_EQ(0, w);   // default -500 does not fit a word either
}

TEST_F(RwCnvrt, TextAndNumberMismatches) {
    int32_t i = 7;
    EXPECT_EQ(TYPE, Db_geti(&i, rfsg_name, 1));
    EXPECT_EQ(0, i);   // the text's default code
    char t[32] = "x";
    EXPECT_EQ(TYPE, Db_gets(t, rfsg_point_count, 1));
    EXPECT_STREQ("", t);
    const uint8_t b = 5;
    EXPECT_EQ(TYPE, Db_putb(&b, rfsg_name, 1));
    EXPECT_EQ(TYPE, Db_puts("12", rfsg_point_count, 1));
    EXPECT_EQ(0, Db_getval(rfsg_point_count, 1));
}

TEST_F(RwCnvrt, StoresRoundFloatsHalfAwayFromZero) {
    struct Case { double in; int pnum; int32_t stored; } cases[] = {
        {21.47, rfsg_plus_mult, 215}, {-0.04, rfsg_plus_mult, 0}, {-2.46, rfsg_plus_mult, -25},
        {7.5, rfsg_roc_accum_limit, 8}, {-7.5, syst_utc_time_zone_offset, -8},
        {2.5, syst_database_clear_date, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AOK, Db_call_at(c.pnum, 1, 1, 1, [&](auto... w) { return Db_putfval(c.in, c.pnum, w...); })) << c.in;
        EXPECT_EQ(c.stored, Stat(c.pnum)) << c.in;
    }
    // Whole numbers into the float class are stored times ten; 4-byte float storage keeps 32 bits.
    EXPECT_EQ(AOK, Db_putval(-3, rfsg_plus_mult, 1));
    EXPECT_EQ(-30, Stat(rfsg_plus_mult));
    EXPECT_EQ(AOK, Db_putfval(123456.7, dlim_max_emergency_load));
    EXPECT_EQ(1234567, Stat(dlim_max_emergency_load));
    EXPECT_FLOAT_EQ(123456.7f, Db_getfval(dlim_max_emergency_load));
}

TEST_F(RwCnvrt, HugeAndNotANumberFloatsAreRefused) {
    EXPECT_EQ(AOK, Db_putval(40, rfsg_roc_accum_limit, 1));
    EXPECT_EQ(VAL, Db_putfval(1e30, rfsg_roc_accum_limit, 1));
    EXPECT_EQ(VAL, Db_putfval(std::nan(""), rfsg_roc_accum_limit, 1));
    EXPECT_EQ(40, Db_getval(rfsg_roc_accum_limit, 1));
}

TEST_F(RwCnvrt, RangeCheckAcceptsDefaultOutsideLimits) {
    EXPECT_EQ(AOK, Db_putval(255, acfg_node_type, 1));    // default 255, limits 0..16
    EXPECT_EQ(255, Db_getval(acfg_node_type, 1));
    EXPECT_EQ(AOK, Db_putval(16, acfg_node_type, 1));
    EXPECT_EQ(VAL, Db_putval(17, acfg_node_type, 1));
    EXPECT_EQ(16, Db_getval(acfg_node_type, 1));
}

TEST_F(RwCnvrt, RangeCheckComparesTheValueAsGiven) {
    // Values that equal the default only in their stored low bytes are out of range.
    struct Case { int pnum; int32_t kept, bad; } cases[] = {
        {refr_num_of_sctn_groups, 5, 256},     // byte 0..12, default 0
        {refr_num_of_sctn_groups, 5, -256},
        {syst_max_buff_fail_alarm, 300, 5000 + 65536},  // word, default 5000
    };
    for (const Case& c : cases) {
        ASSERT_EQ(AOK, Db_putval(c.kept, c.pnum)) << c.pnum;
        EXPECT_EQ(VAL, Db_putval(c.bad, c.pnum)) << c.pnum << " " << c.bad;
        EXPECT_EQ(c.kept, Db_getval(c.pnum)) << c.pnum;
    }
    // byte 0..16 per configuration slot, default 255
    ASSERT_EQ(AOK, Db_putval(16, acfg_node_type, 1));
    EXPECT_EQ(VAL, Db_putval(511, acfg_node_type, 1));
    EXPECT_EQ(16, Db_getval(acfg_node_type, 1));
    ASSERT_EQ(AOK, Db_putval(40, rfsg_roc_accum_limit, 3));   // byte per group, default 2
    EXPECT_EQ(VAL, Db_putval(2 + 256, rfsg_roc_accum_limit, 3));
    EXPECT_EQ(40, Db_getval(rfsg_roc_accum_limit, 3));
    // A word per rack, 10..900 with default 120: 120 + 65536 is refused too.
    ASSERT_EQ(AOK, Db_putval(300, rfcd_plus_zone_secs, 1));
    EXPECT_EQ(VAL, Db_putval(120 + 65536, rfcd_plus_zone_secs, 1));
    EXPECT_EQ(300, Db_getval(rfcd_plus_zone_secs, 1));
    EXPECT_EQ(AOK, Db_putval(120, rfcd_plus_zone_secs, 1));
}

TEST_F(RwCnvrt, TextStoreTrimsTrailingBlanksAndChecksCharacters) {
    EXPECT_EQ(AOK, Db_puts("Low temp   ", rfsg_name, 2));
    char t[32];
    EXPECT_EQ(AOK, Db_gets(t, rfsg_name, 2));
    EXPECT_STREQ("Low temp", t);
    EXPECT_EQ(AOK, Db_puts(" ", rfsg_name, 2));
    Db_gets(t, rfsg_name, 2);
    EXPECT_STREQ(" ", t);
    EXPECT_EQ(AOK, Db_puts("    ", rfsg_name, 2));
    Db_gets(t, rfsg_name, 2);
    EXPECT_STREQ("", t);
    EXPECT_EQ(AOK, Db_puts("Rack A", rfsg_name, 2));
    EXPECT_EQ(VAL, Db_puts("bad\tname", rfsg_name, 2));   // a tab is below the minimum code 32
    Db_gets(t, rfsg_name, 2);
    EXPECT_STREQ("Rack A", t);
    // Longer than the element: cut to 15 characters and terminated.
    EXPECT_EQ(AOK, Db_puts("ABCDEFGHIJKLMNOPQRST", rfsg_name, 2));
    Db_gets(t, rfsg_name, 2);
    EXPECT_STREQ("ABCDEFGHIJKLMNO", t);
}

TEST_F(RwCnvrt, EmptyNameReadsGeneratedNameAndEqualNameIsNotStored) {
    char t[32];
    EXPECT_EQ(AOK, Db_gets(t, anlg_name, BPINDEX, 4));
    EXPECT_STREQ("?", t);   // no owner recorded: "?"
    EXPECT_EQ(AOK, Db_puts("?", anlg_name, BPINDEX, 4));
    const int pidx = Db_pidx(anlg_name);
    EXPECT_EQ(0, Db_storage(pidx)[3 * Parm_defs[pidx].elem_size]);   // stored empty
    EXPECT_EQ(AOK, Db_puts("Case 1", anlg_name, BPINDEX, 4));
    Db_gets(t, anlg_name, BPINDEX, 4);
    EXPECT_STREQ("Case 1", t);
}

TEST_F(RwCnvrt, XmlUnitNames) {
    EXPECT_STREQ("defcd", Get_xml_unit_name(16));  // Celsius difference: the keyword peers match byte for byte
    EXPECT_STREQ("psi", Get_xml_unit_name(1));
    EXPECT_STREQ("lx", Get_xml_unit_name(25));
    EXPECT_STREQ("", Get_xml_unit_name(26));
    EXPECT_STREQ("", Get_xml_unit_name(-1));
}
