// Every cell of the two 7 x 7 tables: which (storage class, form) pairs convert and which refuse.
#include "rw_fixture.h"

namespace {
// One parameter per storage class 0..6, element 1 of each (first index 1 where it has one).
const int class_pnum[7] = {rfsg_roc_accum_limit, rfsg_point_count, rfsg_plus_mult,
                           syst_utc_time_zone_offset, syst_database_clear_date, rfsg_name, lite_cutler_breaker_timing};
// Element 1 of a class's parameter (a parameter without dimensions takes no index).
template <class F> auto At1(int pnum, F call) { return Db_call_at(pnum, 1, 1, 1, call); }
}  // namespace

using RwCells = DbTest;

TEST_F(RwCells, ParametersHaveTheirClasses) {
    for (int c = 0; c < 7; c++) EXPECT_EQ(c, Parm_defs[Db_pidx(class_pnum[c])].base_kind) << c;
}

TEST_F(RwCells, GetTableResults) {
    // Expected result per [class][form] for a small stored value (5, or "AB" / record bytes).
    const int expect[7][7] = {
        {AOK, AOK, AOK, AOK, AOK, TYPE, AOK},      // byte
        {AOK, AOK, AOK, AOK, AOK, TYPE, AOK},      // word
        {AOK, AOK, AOK, AOK, AOK, TYPE, AOK},      // float
        {AOK, AOK, AOK, AOK, AOK, TYPE, AOK},      // signed word
        {AOK, AOK, AOK, AOK, AOK, TYPE, AOK},      // integer
        {TYPE, TYPE, TYPE, TYPE, TYPE, AOK, AOK},  // text: numbers get the default
        {TYPE, TYPE, TYPE, TYPE, TYPE, AOK, AOK},  // array: numbers get the default
    };
    for (int c = 0; c < 5; c++) ASSERT_EQ(AOK, At1(class_pnum[c], [&](auto... w) { return Db_putval(5, class_pnum[c], w...); })) << c;
    ASSERT_EQ(AOK, Db_puts("AB", rfsg_name, 1));
    const uint8_t rec[6] = {'A', 'B', 0, 0, 1, 2};
    ASSERT_EQ(AOK, Db_puta(rec, lite_cutler_breaker_timing, 1));
    for (int c = 0; c < 7; c++)
        for (int f = 0; f < 7; f++) {
            alignas(8) uint8_t out[64] = {};
            EXPECT_EQ(expect[c][f], At1(class_pnum[c], [&](auto... w) { return Db_get(f, out, class_pnum[c], w...); })) << "class " << c << " form " << f;
            if (expect[c][f] == AOK && f <= 4) {
                int32_t v = f == 0 ? out[0] : f == 1 ? *reinterpret_cast<uint16_t*>(out)
                          : f == 2 ? (int32_t)*reinterpret_cast<float*>(out)
                          : f == 3 ? *reinterpret_cast<int16_t*>(out) : *reinterpret_cast<int32_t*>(out);
                EXPECT_EQ(5, v) << "class " << c << " form " << f;
            }
        }
    char t[32];
    Db_get(5, t, lite_cutler_breaker_timing, 1);
    EXPECT_STREQ("AB", t);   // record bytes up to the first NUL as text
}

TEST_F(RwCells, StoreTableResults) {
    // Expected result per [form][class]: numbers never go into texts or records and back.
    for (int f = 0; f < 7; f++)
        for (int c = 0; c < 7; c++) {
            alignas(8) uint8_t in[64] = {};
            switch (f) {
            case 0: in[0] = 3; break;
            case 1: { uint16_t x = 3; std::memcpy(in, &x, 2); break; }
            case 2: { float x = 3; std::memcpy(in, &x, 4); break; }
            case 3: { int16_t x = 3; std::memcpy(in, &x, 2); break; }
            case 4: { int32_t x = 3; std::memcpy(in, &x, 4); break; }
            case 5: std::memcpy(in, "CD", 3); break;
            case 6: in[0] = c == 2 ? 30 : (c >= 5 ? 'E' : 3); break;   // raw: the stored form
            }
            const bool numeric_form = f <= 4, numeric_class = c <= 4;
            const int expect = (f == 6 || numeric_form == numeric_class) ? AOK : TYPE;
            EXPECT_EQ(expect, At1(class_pnum[c], [&](auto... w) { return Db_put(f, in, class_pnum[c], w...); })) << "form " << f << " class " << c;
            if (expect == AOK && numeric_class) { EXPECT_EQ(3, At1(class_pnum[c], [&](auto... w) { return Db_getval(class_pnum[c], w...); })) << "form " << f << " class " << c; }
        }
}
