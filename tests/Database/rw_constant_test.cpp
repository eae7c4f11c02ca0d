// Calls that name their parameter by its constant (as nearly every control call does) are resolved
// where they are compiled: the definition's row is built there from the dictionary's generated
// shape. These tests check that the shapes are the dictionary, that such calls really take their
// compiled row, and that every check the engine makes still fires on them: an index outside its
// dimension, a wrong count of address words, a watched parameter, a traced parameter, a barred
// write, a write action run once.
//
// The calls below fold only where the compiler optimizes; the tests' build does not, so this file
// is compiled optimized on its own, as the program is (tests/CMakeLists.txt): without the shared
// precompiled header, whose standard functions on the path of a call (std::forward in the
// address-word check) would stay calls, and without the sanitizer's scope marks, which keep the
// locals an inlined step takes the address of in memory; either loses the constant.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Database/DB-RW-INT.h"
#include "rw_fixture.h"

namespace {

// The index words of the calls, read from memory as the control code's are.
volatile int idx_in = 3, idx_out = 13, idx_zero = 0;

class RwConstant : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_read_trace = Db_write_trace = 0;
        Db_action_depth = 0;
    }
    void TearDown() override {
        Db_read_trace = Db_write_trace = 0;
        Db_action_depth = 0;
        Set_debug_level(0);
        DbTest::TearDown();
    }
};

int32_t Shape_min(int pidx) { return Db_shape_limits[3 * pidx]; }
int32_t Shape_max(int pidx) { return Db_shape_limits[3 * pidx + 1]; }
int32_t Shape_dflt(int pidx) { return Db_shape_limits[3 * pidx + 2]; }

}  // namespace

// The generated shapes hold what the dictionary holds, and the rows the engine fills at start are
// the rows a call builds from them where it is compiled.
TEST_F(RwConstant, ShapesAreTheDictionary) {
    for (int r = 0; r < DB_PNUM_SPAN; r++) ASSERT_EQ(Db_shape_pidx[r], Parm_index[r]) << r + DB_FIRST_PNUM;
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) {
        const Parm_def& d = Parm_defs[pidx];
        const uint64_t b = Db_shape_bits[pidx];
        SCOPED_TRACE(Db_parm_name(pidx));
        ASSERT_EQ(((b >> 22) & 1 ? sram : Db_ram) + (b & 0x3fffff), Db_storage(pidx));
        ASSERT_EQ((int)((b >> 23) & 3), d.ndims);
        ASSERT_EQ((int)((b >> 25) & 7), d.base_kind);
        ASSERT_EQ((int)((b >> 28) & 63), d.elem_size);
        ASSERT_EQ((int)((b >> 34) & 255), d.bp_role);
        ASSERT_EQ((int)((b >> 42) & 255), d.bp_kind);
        ASSERT_EQ((int)((b >> 50) & 255), d.bp_class);
        ASSERT_EQ(((b >> 58) & 1) != 0, d.write_action != nullptr);
        ASSERT_EQ(((b >> 59) & 1) != 0, (d.class_flags & CF_L) != 0);
        ASSERT_EQ(((b >> 60) & 1) != 0, (d.attr_flags & (AF_m | AF_F)) != 0);
        ASSERT_EQ(Shape_min(pidx), d.min);
        ASSERT_EQ(Shape_max(pidx), d.max);
        ASSERT_EQ(Shape_dflt(pidx), d.dflt);
        for (int i = 0; i < 3; i++) {
            ASSERT_EQ((int)((Db_shape_dims[pidx] >> (8 * i)) & 255), d.dim_kind[i]);
            if (i < d.ndims) {
                ASSERT_EQ(Db_shape_dim_size[d.dim_kind[i]], Dim_kind[d.dim_kind[i]].size);
            }
        }
        ASSERT_EQ(d.read_hook, nullptr);   // a compiled row knows of no read hook

        const Db_direct_rec& x = Db_direct[pidx];
        const Db_direct_rec y = Db_shape_row(pidx);
        ASSERT_EQ(x.base, y.base);
        ASSERT_EQ(x.load, y.load);
        ASSERT_EQ(x.ndims, y.ndims);
        for (int i = 0; i < 3; i++) {
            ASSERT_EQ(x.size[i], y.size[i]);
            ASSERT_EQ(x.slot[i], y.slot[i]);
        }
        ASSERT_EQ(x.tenths, y.tenths);
        ASSERT_EQ(x.plain_put, y.plain_put);
        ASSERT_EQ(x.local_only, y.local_only);
        ASSERT_EQ(x.width, y.width);
        ASSERT_EQ(x.tenths16, y.tenths16);
        ASSERT_EQ(x.bpindex, y.bpindex);
        ASSERT_EQ(x.words, y.words);
        ASSERT_EQ(x.holder, y.holder);
        ASSERT_EQ(x.bp_class, y.bp_class);
        ASSERT_EQ(x.bp_kind, y.bp_kind);
        ASSERT_EQ(x.min, y.min);
        ASSERT_EQ(x.dflt, y.dflt);
        ASSERT_EQ(x.span, y.span);
    }
}

// A call that names a constant reads and writes through the row compiled into it, not through the
// table filled at start: with that table's row pointed elsewhere, it still reaches the parameter's
// storage (a call by a variable number follows the table).
TEST_F(RwConstant, ConstantNumbersUseTheRowCompiledIn) {
    const int pidx = Db_pidx(refr_rack_pattern1_index);
    ASSERT_EQ(AOK, Db_putval(7, refr_rack_pattern1_index, 3));
    uint8_t elsewhere[16] = {};
    Db_direct_rec& row = Db_direct[pidx];
    uint8_t* const base = row.base;
    row.base = elsewhere;
    volatile int by_variable = refr_rack_pattern1_index;
    const int32_t compiled = Db_getval(refr_rack_pattern1_index, idx_in);
    const int32_t followed = Db_getval(by_variable, idx_in);
    const int put = Db_putval(9, refr_rack_pattern1_index, idx_in);
    row.base = base;
    EXPECT_EQ(7, compiled);
    EXPECT_EQ(0, followed);
    EXPECT_EQ(AOK, put);
    EXPECT_EQ(9, Stat(refr_rack_pattern1_index, 2));
    EXPECT_EQ(0, elsewhere[2]);
}

// A write through a Dimlist of a parameter whose copy the image's heap keeps, named by its
// constant, is stored and copied into the heap's block where the call is compiled; it leaves what
// the same call by a variable number leaves (that one goes the engine's entry, whose direct write
// the write tests hold to the engine): result, status, image with the block, live values, queued
// puts and copy calls. With the filled row pointed elsewhere the call by the constant still
// reaches the storage, so it did take its compiled row.
TEST_F(RwConstant, HeapCopiedWritesByConstantMatchTheEntry) {
    const int t = Db_pidx(rfct_temp_cntl_value);
    ASSERT_TRUE(Parm_defs[t].attr_flags & AF_m);
    Dimlist in = {}, out = {}, bad = {};
    in[DK_SG] = 1, in[DK_CT] = 2;     // inside the 2 x 2 block the set-up leaves
    out[DK_SG] = 3, out[DK_CT] = 4;   // outside it
    bad[DK_SG] = 1, bad[DK_CT] = 999;
    static volatile int by_variable;
    by_variable = rfct_temp_cntl_value;
    struct Case {
        const char* what;
        bool watched;
        std::function<int()> constant, variable;
    };
    const Case cases[] = {
        {"float, inside, global", false, [&] { return Gl_putfval(50.5, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Gl_putfval(50.5, by_variable, DIMLIST, in); }},
        {"float, inside, local", false, [&] { return Db_putfval(-12.3, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Db_putfval(-12.3, by_variable, DIMLIST, in); }},
        {"float, inside, unchanged", false, [&] { return Gl_putfval(2.5, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Gl_putfval(2.5, by_variable, DIMLIST, in); }},
        {"float, inside, watched", true, [&] { return Gl_putfval(50.5, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Gl_putfval(50.5, by_variable, DIMLIST, in); }},
        {"float, outside: the block grows", false, [&] { return Gl_putfval(7.5, rfct_temp_cntl_value, DIMLIST, out); },
         [&] { return Gl_putfval(7.5, by_variable, DIMLIST, out); }},
        {"float, above the limit", false, [&] { return Gl_putfval(500.1, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Gl_putfval(500.1, by_variable, DIMLIST, in); }},
        {"float, index outside", false, [&] { return Gl_putfval(1.0, rfct_temp_cntl_value, DIMLIST, bad); },
         [&] { return Gl_putfval(1.0, by_variable, DIMLIST, bad); }},
        {"whole, inside, global, watched", true, [&] { return Gl_putval(9, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Gl_putval(9, by_variable, DIMLIST, in); }},
        {"whole, inside, local", false, [&] { return Db_putval(-9, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Db_putval(-9, by_variable, DIMLIST, in); }},
        {"whole, below the limit", false, [&] { return Gl_putval(-101, rfct_temp_cntl_value, DIMLIST, in); },
         [&] { return Gl_putval(-101, by_variable, DIMLIST, in); }},
    };
    Db_clear(1, nullptr);
    unit_type = 74;
    Db_putval(2, syst_num_of_connected_units);
    ASSERT_EQ(AOK, Db_putfval(2.5, rfct_temp_cntl_value, 2, 2));   // a 2 x 2 block
    ASSERT_EQ(AOK, Db_putfval(2.5, rfct_temp_cntl_value, 1, 2));
    ASSERT_NE(DIRECT_NONE, Db_direct[t].load);
    const std::vector<uint8_t> image0(sram, sram + SRAM_SIZE), live0(Db_ram, Db_ram + Db_ram_size);
    const Db_image_map map0 = dbparm;
    auto run = [&](bool watched, const std::function<int()>& call) {
        std::memcpy(sram, image0.data(), SRAM_SIZE);
        std::memcpy(Db_ram, live0.data(), Db_ram_size);
        dbparm = map0;
        if (watched) Db_raw_put(Db_pidx(quik_prl), t, 1);
        return Capture_write(call);
    };
    Port_set_diag_sink([](const char*) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Expect_same_write(run(c.watched, c.variable), run(c.watched, c.constant));
    }
    Port_set_diag_sink(nullptr);
    // The compiled row: the filled row's storage pointed elsewhere is not what the call reaches.
    run(false, [] { return AOK; });
    uint8_t elsewhere[64] = {};
    uint8_t* const base = Db_direct[t].base;
    Db_direct[t].base = elsewhere;
    const int rc = Gl_putfval(40.5, rfct_temp_cntl_value, DIMLIST, in);
    Db_direct[t].base = base;
    EXPECT_EQ(AOK, rc);
    EXPECT_FLOAT_EQ(40.5f, Db_getfval(rfct_temp_cntl_value, 1, 2));
    EXPECT_TRUE(std::all_of(std::begin(elsewhere), std::end(elsewhere), [](uint8_t b) { return b == 0; }));
}

// Every check of the engine fires on calls that name a constant: each case's call answers with the
// status, value and effect the engine gives it.
TEST_F(RwConstant, EveryCheckStillFires) {
    const int p1 = Db_pidx(refr_rack_pattern1_index);
    const int32_t dflt1 = Parm_defs[p1].dflt;
    Dimlist dl = {};
    static int action_runs;
    struct Case {
        const char* what;
        std::function<void()> set_up;
        std::function<int32_t()> call;   // the value read, or the write's result
        int32_t value;                   // expected value / result
        int status;                      // expected Db_last_status after the call
        int32_t stored;                  // expected element 3 of refr_rack_pattern1_index after
        const char* trace;               // text the trace must hold ("" none)
        int runs;                        // write-action runs expected
        int counted;                     // change counts of refr_rack_pattern1_index expected
    };
    const Case cases[] = {
        {"index past the end, read", [] {}, [] { return Db_getval(refr_rack_pattern1_index, idx_out); }, dflt1, DIM,
         4, "", 0, 0},
        {"index 0, float read", [] {}, [] { return (int32_t)Db_getfval(refr_rack_pattern1_index, idx_zero); },
         dflt1, DIM, 4, "", 0, 0},
        {"index past the end, write", [] {}, [] { return Gl_putval(5, refr_rack_pattern1_index, idx_out); }, DIM, DIM,
         4, "", 0, 0},
        {"Dimlist entry past the end, read", [&] { dl[DK_SG] = 13; },
         [&] { return Db_getval(rfct_mlc_include_circuit, DIMLIST, dl); }, 1, DIM, 4, "", 0, 0},
        {"value above the limit, write", [] {}, [] { return Gl_putval(81, refr_rack_pattern1_index, idx_in); }, VAL,
         VAL, 4, "", 0, 0},
        {"in range, write", [] {}, [] { return Gl_putval(6, refr_rack_pattern1_index, idx_in); }, AOK, AOK, 6, "", 0, 0},
        {"watched, changed", [&] { Db_raw_put(Db_pidx(quik_prl), p1, 1); },
         [] { return Gl_putval(6, refr_rack_pattern1_index, idx_in); }, AOK, AOK, 6, "", 0, 1},
        {"watched, unchanged", [&] { Db_raw_put(Db_pidx(quik_prl), p1, 1); },
         [] { return Gl_putval(4, refr_rack_pattern1_index, idx_in); }, AOK, AOK, 4, "", 0, 0},
        {"traced write",
         [&] {
             Db_putval(60, syst_param_monitor_level, p1 + 1);
             Db_write_trace = 1;
         },
         [] { return Gl_putval(6, refr_rack_pattern1_index, idx_in); }, AOK, AOK, 6,
         "Gl_putval(1017,3) = 6", 0, 0},
        {"traced read",
         [&] {
             Db_putval(60, syst_param_monitor_level, p1 + 1);
             Db_read_trace = 1;
         },
         [] { return Db_getval(refr_rack_pattern1_index, idx_in); }, 4, AOK, 4,
         "Db_getval(1017,3) = 4", 0, 0},
        {"writes nested too deep", [] { Db_action_depth = DB_MAX_ACTION_DEPTH + 1; },
         [] { return Gl_putval(6, refr_rack_pattern1_index, idx_in); }, DB, DB, 4, "nested deeper than 16", 0, 0},
        {"write action, changed",
         [&] {
             Db_set_write_action(p1, [](Db_store_req*) {
                 action_runs++;
                 return (int)AOK;
             });
         },
         [] { return Gl_putval(6, refr_rack_pattern1_index, idx_in); }, AOK, AOK, 6, "", 1, 0},
        {"write action refuses",
         [&] {
             Db_set_write_action(p1, [](Db_store_req*) {
                 action_runs++;
                 return (int)VAL;
             });
         },
         [] { return Gl_putval(6, refr_rack_pattern1_index, idx_in); }, VAL, VAL, 4, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        unit_type = 74;
        Db_read_trace = Db_write_trace = 0;
        Db_action_depth = 0;
        Db_set_write_action(p1, nullptr);
        ASSERT_EQ(AOK, Db_putval(4, refr_rack_pattern1_index, 3));
        std::memset(dl, 0, sizeof dl);
        dl[DK_SG] = 3;
        dl[DK_CT] = 7;
        action_runs = 0;
        Diag_text().clear();
        Port_set_diag_sink(Diag_capture);
        Set_debug_level(100);
        c.set_up();
        const int32_t counts = Db_raw_get(Db_pidx(quik_prc), p1);
        const int32_t got = c.call();
        const int status = Db_last_status;
        Db_action_depth = 0;
        Db_read_trace = Db_write_trace = 0;
        Set_debug_level(0);
        Port_set_diag_sink(nullptr);
        Db_set_write_action(p1, nullptr);
        EXPECT_EQ(c.value, got);
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(c.stored, Stat(refr_rack_pattern1_index, 2));
        EXPECT_EQ(c.runs, action_runs);
        EXPECT_EQ(c.counted, Db_raw_get(Db_pidx(quik_prc), p1) - counts);
        if (*c.trace) {
            EXPECT_NE(std::string::npos, Diag_text().find(c.trace)) << Diag_text();
        } else {
            EXPECT_EQ("", Diag_text());
        }
    }
}

#ifdef DB_CHECK_WORDS
// A call that names a constant and passes the wrong count of address words is still reported with
// its file and line.
TEST_F(RwConstant, AWrongCountOfWordsIsReported) {
    static std::string reported;
    reported.clear();
    void (*was)(const char*) = Db_address_words_report;
    Db_address_words_report = [](const char* t) { reported += t; };
    // The numbers are constants where the calls are compiled, under names of their own: the
    // source scan of the layering tests names a short call that spells the parameter's name.
    constexpr int one_dim = refr_rack_pattern1_index, two_dims = rfct_mlc_include_circuit;
    Db_getval(one_dim, idx_in, idx_in);
    Db_getfval(two_dims, idx_in);
    Db_address_words_report = was;
    EXPECT_NE(std::string::npos, reported.find("Db_getval refr_rack_pattern1_index: 2 words passed, the address takes 1")) << reported;
    EXPECT_NE(std::string::npos, reported.find("Db_getfval rfct_mlc_include_circuit: 1 word passed, the address takes 2")) << reported;
    EXPECT_NE(std::string::npos, reported.find("rw_constant_test.cpp")) << reported;
}
#endif
