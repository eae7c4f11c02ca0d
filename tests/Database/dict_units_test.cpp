// Units of measure, value-type conversions, record fields, element ranges and small services.
#include <gtest/gtest.h>

#include <cstring>

#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "Database/STDCNVRT.h"
#include "Database/DB-STARTUP.h"
#include "kernel/KERN-TASK.h"

namespace {
// Db_raw_put works on the parameter index, not the number, so the number goes through Db_pidx
// first; element 0 is the one written.
void Set_byte(int pnum, int v) { Db_raw_put(Db_pidx(pnum), 0, v); }
}

TEST(DictUnits, TemperatureAndPressureFollowTheUsersUnits) {
    // Code 4 shows temperatures in Celsius and code 2 shows pressures in units of 14.5 psi. The
    // calls below read these settings, so they must be written first.
    Set_byte(syst_mmiunits_temp, 4);
    Set_byte(syst_mmiunits_pres, 2);
    EXPECT_FLOAT_EQ(Unit_cnvrt_out(32.0f, DT_F2DEGF), 0.0f);
    EXPECT_FLOAT_EQ(Unit_cnvrt_out(14.5f, DT_F2PSI), 1.0f);
    EXPECT_FLOAT_EQ(Unit_cnvrt_in(100.0f, DT_F2DEGF), 212.0f);
    // A temperature difference is scaled without the 32 degree offset: 18 * 5/9 = 10. Treating it
    // as a reading would give (18 - 32) * 5/9, about -7.8.
    EXPECT_FLOAT_EQ(Unit_cnvrt_out(18.0f, DT_F2DEGFD), 10.0f);
    EXPECT_DOUBLE_EQ(Unit_cnvrt_in_f(1.0, DT_F2PSI), 14.5);
    EXPECT_EQ(Unit_cnvrt_out_i(2120, DT_F2DEGF), 1000);   // 212.0 F is 100.0 C
    EXPECT_EQ(Unit_cnvrt_out_i(145, DT_F2PSI), 10);
    // The integer form works in tenths and rounds to nearest: (-32 - 32) * 5/9 = -35.56, so -356.
    // Truncation would give -355.
    EXPECT_EQ(Unit_cnvrt_out_i(-320, DT_F2DEGF), -356);    // -32.0 F is -35.6 C
    EXPECT_EQ(Unit_cnvrt_in_i(1000, DT_F2DEGF), 2120);
    EXPECT_EQ(Unit_code_of_type(DT_F2DEGF), 4);
    // Codes 3 and 1 match the units the values are already held in, so they come back unchanged.
    Set_byte(syst_mmiunits_temp, 3);
    Set_byte(syst_mmiunits_pres, 1);
    EXPECT_FLOAT_EQ(Unit_cnvrt_out(32.0f, DT_F2DEGF), 32.0f);
    EXPECT_FLOAT_EQ(Unit_cnvrt_out(14.5f, DT_F2PSI), 14.5f);
    EXPECT_EQ(Unit_cnvrt_out_i(2120, DT_F2DEGF), 2120);
}

TEST(DictUnits, TypesWithoutConversionAndOutOfRangePassThrough) {
    Set_byte(syst_mmiunits_temp, 4);
    for (int vt : {52, 200, -1, (int)DT_FLOAT2, (int)DT_F2KW, (int)DT_BYTE}) {
        EXPECT_FLOAT_EQ(Unit_cnvrt_out(32.0f, vt), 32.0f) << vt;
        EXPECT_FLOAT_EQ(Unit_cnvrt_in(32.0f, vt), 32.0f) << vt;
        EXPECT_EQ(Unit_cnvrt_out_i(320, vt), 320) << vt;
    }
    EXPECT_EQ(Unit_code_of_type(52), 0);
    // A type may have a unit code and still convert to itself: DT_F2KW reports 9, yet the loop
    // above got its values back unchanged.
    EXPECT_EQ(Unit_code_of_type(DT_F2KW), 9);
    EXPECT_EQ(Unit_type_byte(DT_FLOAT2), 4);
    EXPECT_EQ(Unit_type_byte(DT_STRING), 1);
    EXPECT_EQ(Unit_type_byte(DT_SWORD), 2);
}

TEST(DictUnits, LightLevels) {
    // Light converts when the display code differs from the code the database was set up with.
    // From 20 to 25 the factor is about 10.764, and with equal codes the value passes through.
    Set_byte(lite_photo_database_def, 20);
    Set_byte(syst_mmiunits_lite, 25);
    EXPECT_NEAR(Unit_cnvrt_out(10.0f, DT_F2FC), 107.6391f, 1e-3);
    EXPECT_NEAR(Unit_cnvrt_in(107.6391f, DT_F2FC), 10.0f, 1e-3);
    // Tenths again: 100 is 10.0, which converts to 107.64 and is returned as 1076.
    EXPECT_EQ(Unit_cnvrt_out_i(100, DT_F2FC), 1076);
    Set_byte(syst_mmiunits_lite, 20);
    EXPECT_FLOAT_EQ(Unit_cnvrt_out(10.0f, DT_F2FC), 10.0f);
}

TEST(DictUnits, UnitsOfAnAnalogPointFollowItsValueType) {
    Set_byte(syst_mmiunits_temp, 4);
    int vt = -1;
    // Raw elements count from 0 and BPINDEX points from 1, so element 6 holds the value type of
    // point 7.
    Db_raw_put(Db_pidx(anlg_value_type), 6, 92);
    EXPECT_EQ(Db_get_units(&vt, anlg_current_value, BPINDEX, 7), 5);
    EXPECT_EQ(vt, DT_F2PCT);
    Db_raw_put(Db_pidx(anlg_value_type), 6, 1);   // a temperature sensor
    EXPECT_EQ(Db_get_units(&vt, anlg_current_value, BPINDEX, 7), 4);
    EXPECT_EQ(vt, DT_F2DEGF);
    // A calibration is an offset added to a reading, so the same sensor yields the difference type
    // here, and the 32 degrees must not enter its conversion.
    EXPECT_EQ(Db_get_units(&vt, anlg_calibration, BPINDEX, 7), 4);
    EXPECT_EQ(vt, DT_F2DEGFD);
    EXPECT_EQ(Db_get_units(&vt, 9950), 0);
    EXPECT_EQ(vt, DT_FLOAT2);
    EXPECT_EQ(Db_get_units(&vt, syst_mmiunits_temp), 0);
    EXPECT_EQ(vt, DT_BYTE);
}

TEST(DictUnits, FloatParametersAreSignedTenths) {
    const Parm_def* d = Db_parm_def(anlg_current_value);
    ASSERT_EQ(d->value_type, DT_FLOAT2);
    ASSERT_EQ(d->elem_size, 2);
    int pidx = Db_pidx(anlg_current_value);
    // The lowest 16-bit value shows that the sign survives storage: -32768 tenths is -3276.8, held
    // as 0x8000.
    Db_raw_put(pidx, 3, -32768);
    EXPECT_EQ(Db_raw_get(pidx, 3), -32768);
    EXPECT_FLOAT_EQ(Db_raw_get(pidx, 3) / 10.0f, -3276.8f);
    const uint8_t* p = Db_elem_storage(pidx, 3);
    EXPECT_EQ(p[0], 0x00);   // little-endian in the image
    EXPECT_EQ(p[1], 0x80);
}

TEST(DictRecord, TenthsFieldsRoundAwayFromZero) {
    Arr_fld f = {2, 2, DT_F2DEGF, 2, 0, 0, 0};
    uint8_t rec[8] = {};
    // Minus 25 tenths is 0xffe7, placed low byte first as e7 ff.
    rec[2] = (uint8_t)(-25 & 0xff);
    rec[3] = (uint8_t)((-25 >> 8) & 0xff);
    // The integer read drops the tenths by rounding, so -2.5 becomes -3, while the float read
    // keeps -2.5.
    EXPECT_EQ(Get_arr_fld_val(rec, &f), -3);
    EXPECT_FLOAT_EQ(Get_arr_fld_fval(rec, &f), -2.5f);
    // Writing rounds to the nearest tenth: 2.46 is 24.6 tenths, stored as 25.
    EXPECT_EQ(Put_arr_fld_fval(2.46f, rec, &f), AOK);
    EXPECT_EQ(rec[2] | rec[3] << 8, 25);
    EXPECT_EQ(Put_arr_fld_fval(-2.46f, rec, &f), AOK);
    EXPECT_EQ((int16_t)(rec[2] | rec[3] << 8), -25);
    // The integer write takes whole units and scales them, so 7 is stored as 70 tenths.
    EXPECT_EQ(Put_arr_fld_val(7, rec, &f), AOK);
    EXPECT_EQ(rec[2] | rec[3] << 8, 70);
    Arr_fld text = {4, 4, DT_STRING, 5, 0, 0, 0};
    // A text field refuses a numeric write with TYPE, but a numeric read just gives 0, with no
    // error to tell it from a real zero.
    EXPECT_EQ(Put_arr_fld_val(1, rec, &text), TYPE);
    EXPECT_EQ(Get_arr_fld_val(rec, &text), 0);
}

TEST(DictRecord, MaskedFieldChangesOnlyItsBits) {
    // The last two values are the shift, 4, and the mask, 0x00f0. Writing 5 puts 0x50 under the
    // mask, so the word 0xff0f becomes 0xff5f.
    Arr_fld f = {0, 2, DT_WORD, 1, 0, 4, 0x00f0};
    uint8_t rec[2] = {0x0f, 0xff};
    EXPECT_EQ(Put_arr_fld_val(5, rec, &f), AOK);
    EXPECT_EQ(rec[0], 0x5f);
    EXPECT_EQ(rec[1], 0xff);
    EXPECT_EQ(Get_arr_fld_val(rec, &f), 5);
    EXPECT_EQ(Put_arr_fld_val(0x1ff, rec, &f), AOK);   // bits outside the mask are not touched
    EXPECT_EQ(rec[0], 0xff);
    EXPECT_EQ(rec[1], 0xff);
}

TEST(DictRecord, SwapStopsBeforeAFieldTheLengthDoesNotCover) {
    const Arr_fld flds[] = {{0, 1, DT_BYTE, 0, 0, 0, 0}, {1, 2, DT_WORD, 1, 0, 0, 0}, {3, 4, DT_INT, 4, 0, 0, 0}};
    Arr_desc d = {flds, 3};
    uint8_t rec[7] = {1, 2, 3, 4, 5, 6, 7};
    // Five bytes cover the byte and the word, but the long spans bytes 3 to 6. It is left whole
    // rather than half swapped, and the result is still AOK.
    EXPECT_EQ(Swap_arr_flds(rec, &d, 5), AOK);   // ends inside the long
    EXPECT_EQ(rec[0], 1);
    EXPECT_EQ(rec[1], 3);
    EXPECT_EQ(rec[2], 2);
    EXPECT_EQ(rec[3], 4);
    EXPECT_EQ(rec[6], 7);
    // Swapping is its own inverse, so this second pass restores the word while reversing the long
    // for the first time.
    EXPECT_EQ(Swap_arr_flds(rec, &d, 7), AOK);
    EXPECT_EQ(rec[3], 7);
    EXPECT_EQ(rec[6], 4);
    EXPECT_EQ(Swap_arr_flds(rec, nullptr, 7), TYPE);
    // the dictionary's records have descriptors
    const Arr_desc* dew = Db_arr_fields(refr_suct_dewpt);
    ASSERT_NE(dew, nullptr);
    EXPECT_EQ(dew->nflds, 6);
    EXPECT_EQ(dew->flds[5].offset, 10);
    // A null result covers both a parameter without a record layout and an unknown number, so
    // callers must check before using the descriptor.
    EXPECT_EQ(Db_arr_fields(refr_rack_exists), nullptr);
    EXPECT_EQ(Db_arr_fields(999), nullptr);
}

TEST(DictRecord, TextFieldCopiesAreBounded) {
    Arr_fld f = {1, 4, DT_STRING, 5, 0, 0, 0};
    uint8_t rec[6] = {0, 'a', 'b', 'c', 'd', 'z'};
    char buf[8];
    // The field's four bytes have no terminator, so its last byte is given up for one and "abcd"
    // reads as "abc".
    Arr_fld_to_text(buf, sizeof buf, rec, &f);
    EXPECT_STREQ(buf, "abc");
    // The write keeps the same rule: three characters and a zero fill the four bytes, and the
    // neighbour at offset 5 stays as it was.
    Arr_text_to_fld(rec, &f, "wxyz-long");
    EXPECT_EQ(std::memcmp(rec + 1, "wxy\0", 4), 0);
    EXPECT_EQ(rec[5], 'z');
}

TEST(DictRange, ElementRangesAndIndexIteration) {
    // a one-dimensional integer parameter of n elements
    int intp = 0, n = 0;
    // The parameter is picked by its properties instead of a fixed number; intp staying 0 means
    // none was found.
    for (int i = 0; i < NUM_PARMS && !intp; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.base_kind == BK_INT && d.ndims == 1 && d.bp_role == BPR_NONE) {
            intp = d.pnum;
            n = Dim_kind[d.dim_kind[0]].size;
        }
    }
    ASSERT_NE(intp, 0);
    ASSERT_GE(n, 4);
    // A first argument of 4 suits an integer parameter and gives the size in bytes, 4 for each
    // element. The 5 on the next line does not match and gives 0.
    EXPECT_EQ(Db_elem_range(4, intp, ALL), 4 * n);
    EXPECT_EQ(Db_elem_range(5, intp, ALL), 0);
    // With 0 as first argument the result is a count of elements: 2 to 4 inclusive is 3.
    EXPECT_EQ(Db_elem_range(0, intp, RANGE, 2, 4), 3);
    EXPECT_EQ(Db_elem_range(4, intp, n + 1), 0);
    EXPECT_EQ(Db_elem_range(4, 999), 0);
    EXPECT_EQ(Db_elem_range(2, digi_current_value, BPINDEX, RANGE, 1, 10), 40);
    EXPECT_EQ(Db_elem_range(5, syst_store_name), 16);

    int32_t lo[3], hi[3];
    // Three values times 99 gives 297 combinations. The unused third dimension has both bounds at
    // 0.
    EXPECT_EQ(Db_dims_begin(lo, hi, rfct_subc_index, RANGE, 2, 4, ALL), 297);
    EXPECT_EQ(lo[0], 2); EXPECT_EQ(lo[1], 1); EXPECT_EQ(lo[2], 0);
    EXPECT_EQ(hi[0], 4); EXPECT_EQ(hi[1], 99); EXPECT_EQ(hi[2], 0);
    int32_t cur[3] = {lo[0], lo[1], lo[2]};
    EXPECT_EQ(Db_dims_next(cur, lo, hi), 1);
    EXPECT_EQ(cur[0], 2); EXPECT_EQ(cur[1], 2); EXPECT_EQ(cur[2], 0);
    // Starts at 2 because the initial position and the step just taken are already visited.
    int visited = 2;
    while (Db_dims_next(cur, lo, hi)) visited++;
    EXPECT_EQ(visited, 297);
    // The step that returns 0 also wraps the position back to the lower bounds, so it no longer
    // holds the last combination.
    EXPECT_EQ(cur[0], 2); EXPECT_EQ(cur[1], 1);
    EXPECT_EQ(Db_dims_begin(lo, hi, 2, 2, 1, 1), 0);                    // generic number
    EXPECT_EQ(Db_dims_begin(lo, hi, digi_current_value, BPINDEX, 1), 0); // board-point array
    EXPECT_EQ(Db_dims_begin(lo, hi, syst_mmiunits_temp), 1);
    const int32_t t[3] = {2, 5, 0};
    const uint8_t b1[3] = {2, 5, 0}, b2[3] = {2, 6, 0}, b3[3] = {1, 9, 9};
    // The first differing index decides: 5 against 6 gives -1, and 2 against 1 gives 1 whatever
    // the later 9s say.
    EXPECT_EQ(Db_dims_compare(t, b1), 0);
    EXPECT_EQ(Db_dims_compare(t, b2), -1);
    EXPECT_EQ(Db_dims_compare(t, b3), 1);
    EXPECT_EQ(Db_list_id_of_pnum(refr_rack_exists, 1), 0);
    EXPECT_EQ(Db_list_id_of_pnum(hvac_demand_limit_unit, 1), 4331);
    EXPECT_EQ(Db_list_id_of_pnum(lite_zone_status, 5), 4345);
    EXPECT_EQ(Db_list_id_of_pnum(999, 1), 0);
}

TEST(DictServices, UnitNameJoinsStoreAndUnit) {
    auto set_name = [](int pnum, const char* s) {
        uint8_t* p = Db_storage(Db_pidx(pnum));
        // Clearing all 16 bytes keeps the tail of a longer earlier name out of a shorter one.
        std::memset(p, 0, 16);
        std::memcpy(p, s, std::strlen(s));
    };
    char buf[64];
    Msg_db_started = true;
    this_74_addr = 3;
    // An empty name is replaced by its default. L counts both names plus the two characters of ",
    // ": 15 + 15 + 2 = 32 loses the separator, 15 + 14 + 2 = 31 keeps a single space, and shorter
    // totals keep both characters.
    struct { const char* store; const char* unit; const char* want; } cases[] = {
        {"Store 12", "Rack room", "Store 12, Rack room"},
        {"", "", "Win 740, Unit 3"},
        {"Store 12", "", "Store 12, Unit 3"},
        {"", "Rack room", "Win 740, Rack room"},
        {"ABCDEFGHIJKLMNO", "abcdefghijklmno", "ABCDEFGHIJKLMNOabcdefghijklmno"},   // L = 32
        {"ABCDEFGHIJKLMNO", "abcdefghijklmn", "ABCDEFGHIJKLMNO abcdefghijklmn"},    // L = 31
    };
    for (auto& c : cases) {
        set_name(syst_store_name, c.store);
        set_name(syst_vqc74_name, c.unit);
        Get_unit_name(buf, sizeof buf);
        EXPECT_STREQ(buf, c.want);
    }
    // The last case's names are still stored, but with the flag down they are ignored and the
    // defaults are used.
    Msg_db_started = false;
    Get_unit_name(buf, sizeof buf);
    EXPECT_STREQ(buf, "Win 740, Unit 3");
    // Eight bytes hold seven characters and the terminator, so the text is cut after "Win 740".
    Get_unit_name(buf, 8);
    EXPECT_STREQ(buf, "Win 740");
    EXPECT_EQ(Db_lock(), 1);
    Db_unlock();
}

TEST(DictServices, VersionNumbersDecodeToFamilyAndText) {
    Db_version v;
    // With -1 for the extended number, the decoder supplies DB_VERSION_EXT itself.
    Decode_version_number(&v, DB_VERSION, -1);
    EXPECT_STREQ(v.text, "E02.244");
    EXPECT_EQ(v.number, 2244);
    EXPECT_EQ(v.ext, DB_VERSION_EXT);
    EXPECT_EQ(v.current, 1);
    // In a six-digit ext the first digit picks the family and the rest is the version: 712345
    // gives G and 12.345. Three-digit values print as 000.nnn. Where ext is 0 or 5, ver supplies
    // the digits and dim the letter. In these rows current is 1 exactly where the letter is E,
    // even for 01.500.
    struct { int32_t ver, ext; int dim; const char* text; char letter; int current; } cases[] = {
        {2244, 502244, -1, "E02.244", 'E', 1},
        {-1, 712345, -1, "G12.345", 'G', 0},
        {-1, 302100, -1, "L02.100", 'L', 0},
        {-1, 635, -1, "000.635", 'S', 0},
        {-1, 665, -1, "000.665", 'L', 0},
        {-1, 612, -1, "000.612", 'R', 0},
        {1500, 0, 15, "M01.500", 'M', 0},
        {1500, 0, 4, "E01.500", 'E', 1},
        {1500, 0, -1, "R01.500", 'R', 0},
        {2100, 5, 24, "S02.100", 'S', 0},
    };
    for (auto& c : cases) {
        Decode_version_number(&v, c.ver, c.ext, c.dim);
        EXPECT_STREQ(v.text, c.text) << c.ver << "/" << c.ext;
        EXPECT_EQ(v.letter, c.letter) << c.ver << "/" << c.ext;
        EXPECT_EQ(v.current, c.current) << c.ver << "/" << c.ext;
    }
}

TEST(DictServices, VersionBannerShowsVersionAndBuildTime) {
    // The banner must be built before this_compile_ver and Version_banner are read.
    Build_version_banner();
    EXPECT_STREQ(this_compile_ver.text, "E02.244");
    const char* b = Version_banner();
    EXPECT_EQ(std::strncmp(b, "E02.244 ", 8), 0) << b;
    EXPECT_LE(std::strlen(b), 40u);
    EXPECT_GT(Db_build_time, 1700000000u);   // a build after 2023
}

TEST(DictRange, WatchedParametersCountAccessesInRunMode74) {
    // Both quik arrays are indexed by parameter index: quik_prl flags what is watched and quik_prc
    // holds the counts.
    int prl = Db_pidx(quik_prl), prc = Db_pidx(quik_prc), p = Db_pidx(refr_rack_exists);
    unit_type = 74;
    Db_pidx_count(refr_rack_exists);
    EXPECT_EQ(Db_raw_get(prc, p), 0);   // not watched
    Db_raw_put(prl, p, 1);
    Db_pidx_count(refr_rack_exists);
    Db_pidx_count(refr_rack_exists);
    EXPECT_EQ(Db_raw_get(prc, p), 2);
    // This is the top of a 16-bit counter; one more count would wrap to 0 and make a busy
    // parameter look unused.
    Db_raw_put(prc, p, 65535);
    Db_pidx_count(refr_rack_exists);
    EXPECT_EQ(Db_raw_get(prc, p), 65535);   // saturated
    Db_raw_put(prc, p, 0);
    unit_type = 82;
    Db_pidx_count(refr_rack_exists);
    EXPECT_EQ(Db_raw_get(prc, p), 0);
    // Back to 74, so that the unit type is not what stops the unknown number below.
    unit_type = 74;
    Db_pidx_count(999);   // unknown numbers are ignored
}
