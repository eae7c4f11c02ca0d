// The records networked controllers send, as the dictionary keeps them: one record per networked
// point with the size and the items its controller sends, and an image written while such a record
// was kept as one byte per point still loads.
#include "tests/Database/img_fixture.h"

#include <vector>

#include "Database/DB-PNUMS.h"
#include "Database/DB.h"

using namespace img_test;

namespace {

class DictRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
    }
};

struct Item {
    int offset, len, vtype;
};
struct Record_case {
    int pnum, size;
    std::vector<Item> items;
};

// Signed words in tenths are temperatures (or, for fan and damper speed and enthalpy, plain
// tenths); superheat is a temperature difference; versions are unsigned words in hundredths.
const Record_case records[] = {
    {octl_rtc_current_value3, 9,   // heat targets 1..3, dew point, fan lockout
     {{0, 2, DT_F2DEGF}, {2, 2, DT_F2DEGF}, {4, 2, DT_F2DEGF}, {6, 2, DT_F2DEGF}, {8, 1, DT_BYTE}}},
    {octl_rtc_current_value2, 22,   // fan and damper speed, CO2, on-board temperature, hardware and
                                    // software version, in and out enthalpy, cool targets 1..3
     {{0, 2, DT_FLOAT2}, {2, 2, DT_FLOAT2}, {4, 2, DT_SWORD}, {6, 2, DT_F2DEGF}, {8, 2, DT_WORD}, {10, 2, DT_WORD},
      {12, 2, DT_FLOAT2}, {14, 2, DT_FLOAT2}, {16, 2, DT_F2DEGF}, {18, 2, DT_F2DEGF}, {20, 2, DT_F2DEGF}}},
    {octl_16_current_value, 18,   // case, target, defrost temperature, regulator state, ready to skip
                                  // defrost, valve opening, gas, liquid, superheat and its reference
     {{0, 2, DT_F2DEGF}, {2, 2, DT_F2DEGF}, {4, 2, DT_F2DEGF}, {6, 1, DT_BYTE}, {7, 1, DT_BYTE}, {8, 1, DT_BYTE},
      {10, 2, DT_F2DEGF}, {12, 2, DT_F2DEGF}, {14, 2, DT_F2DEGFD}, {16, 2, DT_F2DEGFD}}},
    {octl_dm_current_value, 53,   // version, digital status, valve and anti-sweat cycles, defrost
                                  // synchronisation, case status, nine temperatures (the sixth a
                                  // superheat), last defrost time, alarm status, last defrost length
     {{0, 1, DT_BYTE}, {1, 1, DT_BYTE}, {3, 1, DT_BYTE}, {4, 1, DT_BYTE}, {5, 1, DT_BYTE}, {6, 2, DT_WORD},
      {8, 2, DT_F2DEGF}, {10, 2, DT_F2DEGF}, {12, 2, DT_F2DEGF}, {14, 2, DT_F2DEGF}, {16, 2, DT_F2DEGF},
      {18, 2, DT_F2DEGFD}, {20, 2, DT_F2DEGF}, {22, 2, DT_F2DEGF}, {24, 2, DT_F2DEGF}, {26, 2, DT_WORD},
      {28, 2, DT_WORD}, {30, 1, DT_BYTE}}},
};

TEST_F(DictRecords, NodeValueRecordsHaveTheItemsTheirControllersSend) {
    for (const Record_case& r : records) {
        SCOPED_TRACE(r.pnum);
        const Parm_def* d = Db_parm_def(r.pnum);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->value_type, DT_ARRAY);
        EXPECT_EQ(d->base_kind, BK_ARRAY);
        EXPECT_EQ(d->elem_size, r.size);
        ASSERT_EQ(d->ndims, 1);
        EXPECT_EQ(d->dim_kind[0], DK_OCTL);
        EXPECT_EQ(Db_elem_count(*d), 162);
        const Arr_desc* a = Db_arr_fields(r.pnum);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->nflds, (int)r.items.size());
        for (size_t i = 0; i < r.items.size(); i++) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(a->flds[i].offset, r.items[i].offset);
            EXPECT_EQ(a->flds[i].len, r.items[i].len);
            EXPECT_EQ(a->flds[i].vtype, r.items[i].vtype);
        }
        // The whole record travels per point: each item of the last controller reads back what
        // was sent in its own bytes (low byte first), the last byte included.
        uint8_t rec[DB_MAX_ELEM_SIZE] = {}, back[DB_MAX_ELEM_SIZE + 1] = {};
        for (int i = 0; i < r.size; i++) rec[i] = uint8_t(0xA0 + i);
        ASSERT_EQ(Db_puta(rec, r.pnum, BPINDEX, 162), AOK);
        ASSERT_EQ(Db_geta(back, r.pnum, BPINDEX, 162), AOK);
        EXPECT_EQ(std::memcmp(rec, back, r.size), 0);
        EXPECT_EQ(back[r.size], 0);
        for (size_t i = 0; i < r.items.size(); i++) {
            const Item& it = r.items[i];
            int32_t raw = it.len == 1 ? back[it.offset] : back[it.offset] | back[it.offset + 1] << 8;
            if (it.len == 2 && it.vtype != DT_WORD) raw = int16_t(raw);
            const float want = it.vtype >= DT_FLOAT2 && it.vtype <= DT_F2DEGFD ? raw / 10.0f : float(raw);
            EXPECT_FLOAT_EQ(Get_arr_fld_fval(back, &a->flds[i]), want) << "item " << i + 1;
        }
        Db_geta(back, r.pnum, BPINDEX, 161);
        EXPECT_EQ(back[0], 0) << "another controller's record";
    }
}

// A rooftop controller's software version 1.18 and an on-board temperature of -12.5 read back
// as such from its second record.
TEST_F(DictRecords, RooftopVersionAndTemperatureItems) {
    uint8_t rec[22] = {};
    rec[6] = uint8_t(-125 & 0xFF), rec[7] = uint8_t((-125 >> 8) & 0xFF);
    rec[8] = 205, rec[9] = 0;   // hardware 2.05
    rec[10] = 118, rec[11] = 0;  // software 1.18
    ASSERT_EQ(Db_puta(rec, octl_rtc_current_value2, BPINDEX, 7), AOK);
    uint8_t back[DB_MAX_ELEM_SIZE + 1] = {};
    ASSERT_EQ(Db_geta(back, octl_rtc_current_value2, BPINDEX, 7), AOK);
    const Arr_desc* a = Db_arr_fields(octl_rtc_current_value2);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(Get_arr_fld_fval(back, &a->flds[3]), -12.5f);
    EXPECT_EQ(Get_arr_fld_val(back, &a->flds[4]), 205);
    EXPECT_EQ(Get_arr_fld_val(back, &a->flds[5]), 118);
}

// A rooftop controller's current values as its 29 fields: relay outputs 1..8 (bits of byte 21),
// three humidity-like and five temperature inputs, on/off inputs 1..4 (bits of byte 20), the unit
// status (high nibble of byte 20) and the fan and stage states, two nibbles a byte in 16..19.
TEST_F(DictRecords, RooftopCurrentValuesHaveTheirTwentyNineFields) {
    const Arr_desc* a = Db_arr_fields(octl_rtc_current_value);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->nflds, 29);
    uint8_t rec[22] = {};
    rec[21] = 0x08;                                       // relay 4 on
    rec[2] = uint8_t(455 & 0xFF), rec[3] = uint8_t(455 >> 8);   // input 2: 45.5
    rec[6] = uint8_t(685 & 0xFF), rec[7] = uint8_t(685 >> 8);   // zone 1: 68.5
    rec[14] = uint8_t(-20 & 0xFF), rec[15] = 0xFF;        // return air: -2.0
    rec[20] = 0x42;                                       // unit status 4, on/off input 2 on
    rec[16] = 0x21;                                       // fan state 2, cooling stage 1 state 1
    rec[19] = 0x0C;                                       // last nibble 12
    ASSERT_EQ(Db_puta(rec, octl_rtc_current_value, BPINDEX, 9), AOK);
    uint8_t back[DB_MAX_ELEM_SIZE + 1] = {};
    ASSERT_EQ(Db_geta(back, octl_rtc_current_value, BPINDEX, 9), AOK);
    // Field number and the value it reads (every other field reads 0).
    const float want[29 + 1] = {0, 0, 0, 0, 1, 0, 0, 0, 0,              // relays 1..8
                                0, 45.5f, 0, 68.5f, 0, 0, 0, -2.0f,    // inputs 9..16
                                0, 1, 0, 0, 4,                          // on/off inputs, unit status
                                2, 1, 0, 0, 0, 0, 0, 12};               // states 22..29
    for (int n = 1; n <= 29; n++) EXPECT_FLOAT_EQ(Get_arr_fld_fval(back, &a->flds[n - 1]), want[n]) << n;
    EXPECT_EQ(a->flds[11].vtype, DT_F2DEGF);
}

// An image of a release that kept the rooftop and case controllers' values as one byte per point:
// it loads, the parameters around them keep their values, and the records start empty.
TEST_F(DictRecords, ImageWithOneBytePerControllerLoads) {
    const uint16_t list[] = {1, 1008};
    Db_bytes b{};
    ASSERT_EQ(Db_save_stream(&b, 4, 528, list), AOK);
    std::vector<uint8_t> s(b.data, b.data + STREAM_HDR_LEN);
    Db_bytes_free(&b);
    const std::vector<uint8_t> body = {
        0x00, 0x09, 0x07,                                     // 1008: 7
        0xC1, 0x10, 0xCB, 0xA2, 0x03, 0x7D, 0xA1,             // 4299: 162 bytes of 3
        0x41, 0xA2, 0x05, 0x7D, 0xA1,                         // 4300: 162 bytes of 5
        0xC1, 0x12, 0x52, 0xA2, 0x06, 0x7D, 0xA1,             // 4690: 162 bytes of 6
        0x00, 0x00};
    s.insert(s.end(), body.begin(), body.end());
    s[2] = 0, s[3] = 4;
    uint8_t old[22];
    std::memset(old, 0x55, sizeof old);
    for (int pnum : {octl_rtc_current_value3, octl_rtc_current_value2, octl_16_current_value})
        ASSERT_EQ(Db_puta(old, pnum, BPINDEX, 9), AOK);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 4, 528, false, nullptr), 1);
    EXPECT_EQ(Db_getval(refr_num_of_racks), 7);
    for (int pnum : {octl_rtc_current_value3, octl_rtc_current_value2, octl_16_current_value}) {
        SCOPED_TRACE(pnum);
        for (int node : {1, 9, 162}) {
            uint8_t rec[DB_MAX_ELEM_SIZE] = {};
            rec[0] = 0xEE;
            ASSERT_EQ(Db_geta(rec, pnum, BPINDEX, node), AOK);
            for (int i = 0; i < Db_parm_def(pnum)->elem_size; i++) EXPECT_EQ(rec[i], 0) << node << " byte " << i;
        }
    }
}

}  // namespace
