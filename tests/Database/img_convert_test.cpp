// Start-up conversion of images written by older releases: fixture images of each layout and
// version are built here, started, and their values checked after the conversion.
#include <algorithm>
#include <functional>
#include <map>

#include "Database/DB-STARTUP.h"
#include "alarms/ALARMS.h"
#include "kernel/KERN-TASK.h"
#include "tests/Database/img_fixture.h"

using namespace img_test;

namespace {

int P(const char* name) {
    const int pnum = Db_pnum_of_name(name);
    EXPECT_GT(pnum, 0) << name;
    return pnum;
}
int Pidx(const char* name) { return Db_pidx(P(name)); }
void Set(const char* name, int32_t e, int32_t v) { Db_raw_put(Pidx(name), e, v); }
int32_t Get(const char* name, int32_t e = 0) { return Db_raw_get(Pidx(name), e); }

// One row of a fixture image: the parameter's current definition, unless overridden.
struct Fixture_row {
    int pnum;
    uint16_t dim[3];
    uint8_t kind, esize;
    bool heap;   // new layout only: a heap row whose block holds every element
};

// Builds an image as an older release wrote it, from the live values of the listed parameters:
// before 2080 offsets from the storage start (-1 for no storage) and the base kind alone in
// parm_is; from 2080 absolute offsets, the row-pointer array and the flash cache, and heap rows
// with their blocks after the static area.
class Old_image {
  public:
    Old_image(int32_t version, int32_t ext) : version_(version), ext_(ext) {
        for (int p : {1000, 1001, 4780, 4781, 4782, 4783, 4784, 4785, 9899}) Add(p);
        if (!Old()) {
            Add(4786);
            Add(4787);
        }
    }
    bool Old() const { return version_ < OLD_FORMAT_BEFORE; }
    void Add(int pnum, bool heap = false, int dim1 = 0) {
        const Parm_def& d = Parm_defs[Db_pidx(pnum)];
        Fixture_row r{pnum, {}, d.base_kind, d.elem_size, heap};
        for (int k = 0; k < 3; k++) r.dim[k] = (uint16_t)Db_dim_size(d, k);
        if (dim1) r.dim[0] = (uint16_t)dim1;
        rows_[pnum] = r;
    }
    void Add(const char* name, bool heap = false, int dim1 = 0) { Add(P(name), heap, dim1); }
    // Sets one live value and lists its parameter in the image.
    void Put(const char* name, int32_t e, int32_t v, bool heap = false) {
        Set(name, e, v);
        Add(name, heap);
    }

    // Lists a row in the shape an older release gave it (base kind, element size and, when not 0,
    // the size of its second dimension) with its elements' bytes from the first on; the rest of
    // the row is 0.
    void Put_old(const char* name, uint8_t kind, uint8_t esize, std::vector<uint8_t> bytes, uint16_t dim2 = 0,
                 uint16_t dim1 = 0, uint16_t dim3 = 0) {
        Add(name);
        Fixture_row& r = rows_[P(name)];
        r.kind = kind;
        r.esize = esize;
        if (dim2) r.dim[1] = dim2;
        if (dim1) r.dim[0] = dim1;
        if (dim3) r.dim[2] = dim3;
        raw_[r.pnum] = std::move(bytes);
    }

    // Lists a row at a number this build retired (its row moved to another number), with the
    // shape the older release gave it and its elements' bytes from the first on.
    void Put_retired(int pnum, uint8_t kind, uint8_t esize, std::vector<uint8_t> bytes, uint16_t dim1 = 1,
                     uint16_t dim2 = 1, uint16_t dim3 = 1) {
        rows_[pnum] = Fixture_row{pnum, {dim1, dim2, dim3}, kind, esize, false};
        raw_[pnum] = std::move(bytes);
    }

    // Writes the image into sram and forgets every live value.
    void Install() {
        std::vector<Fixture_row> rows;
        for (auto& [p, r] : rows_) rows.push_back(r);
        const int cnt = (int)rows.size();
        int P4780 = 0;
        for (int k = 0; k < cnt; k++)
            if (rows[k].pnum == 4780) P4780 = k;
        for (auto& r : rows)
            if (r.pnum == 1000 || (r.pnum >= 4780 && r.pnum <= 4785)) r.dim[0] = (uint16_t)cnt;
        std::vector<uint8_t> img(SRAM_SIZE, 0);
        std::vector<uint32_t> at(cnt, 0);
        uint32_t next = SRAM_HDR_SIZE;
        for (int k = 0; k < cnt; k++) {
            if (rows[k].heap) continue;
            at[k] = next;
            next += Size(rows[k]);
        }
        const uint32_t heap = next;
        for (int k = 0; k < cnt; k++) {
            if (!rows[k].heap) continue;
            at[k] = next;
            next += Size(rows[k]);
        }
        // Values: the live values of the current definition, leading elements first.
        for (int k = 0; k < cnt; k++) {
            const int pidx = Db_pidx(rows[k].pnum);
            const uint32_t n = pidx < 0 ? 0 : std::min<uint32_t>(Size(rows[k]), (uint32_t)Db_elem_count(Parm_defs[pidx]) * Parm_defs[pidx].elem_size);
            if (n) std::memcpy(img.data() + at[k], Db_storage(pidx), n);
            const auto raw = raw_.find(rows[k].pnum);
            if (raw != raw_.end()) {
                std::memset(img.data() + at[k], 0, Size(rows[k]));
                std::memcpy(img.data() + at[k], raw->second.data(), std::min<size_t>(raw->second.size(), Size(rows[k])));
            }
        }
        auto put32 = [&](uint32_t off, uint32_t v) { for (int i = 0; i < 4; i++) img[off + i] = (uint8_t)(v >> (8 * i)); };
        auto put16 = [&](uint32_t off, uint16_t v) { img[off] = (uint8_t)v; img[off + 1] = (uint8_t)(v >> 8); };
        auto addr_of = [&](int pnum) {
            for (int k = 0; k < cnt; k++)
                if (rows[k].pnum == pnum) return at[k];
            return 0u;
        };
        for (int k = 0; k < cnt; k++) {
            const Fixture_row& r = rows[k];
            put32(addr_of(1000) + 4 * k, Old() ? at[k] - SRAM_HDR_SIZE : at[k]);
            put16(addr_of(4780) + 2 * k, (uint16_t)r.pnum);
            for (int d = 0; d < 3; d++) put16(addr_of(4781 + d) + 2 * k, r.dim[d]);
            img[addr_of(4784) + k] = (uint8_t)(r.kind | (r.heap ? IS_HEAP : 0));
            img[addr_of(4785) + k] = r.esize;
        }
        put16(addr_of(1001), (uint16_t)cnt);
        put32(HDR_SIGNATURE, SIG_NORMAL);
        put32(HDR_VERSION, (uint32_t)version_);
        put32(HDR_VER_EXT, (uint32_t)ext_);
        put16(HDR_PARM_PIDX, (uint16_t)P4780);
        put32(HDR_SIZE_FIELD, SRAM_HDR_SIZE);
        put32(HDR_IMAGE_SIZE, SRAM_SIZE);
        put32(HDR_FLASH_DB, heap);
        put32(HDR_DBHEAP, heap);
        std::memcpy(sram, img.data(), SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
    }

  private:
    static uint32_t Size(const Fixture_row& r) { return (uint32_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2]; }
    int32_t version_, ext_;
    std::map<int, Fixture_row> rows_;
    std::map<int, std::vector<uint8_t>> raw_;
};

class ImgConvert : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = Temp_dir("convert");
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        load_fname12[0] = 0;
        ok_to_access_db = 0;
        db_is_initialized = 0;
        Db_clear(1, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

// Settings every fixture carries: all air handlers in use, and a value no rule touches.
void Common(Old_image& img) {
    img.Put("hvac_num_of_ahu", 0, 25);
    img.Put("refr_num_of_sctn_groups", 0, 7);
}

struct Version_case {
    int32_t version, ext;
    std::function<void(Old_image&)> setup;
    std::function<void()> check;
};

// An alarm number whose definition has the given class byte, or -1.
int Alarm_of_class(int cls) {
    for (int n = 1; n < NUM_ALARMS; n++) {
        uint8_t row[20];
        if (Alarm_def_bytes(n, row) == 0 && row[3] == cls) return n;
    }
    return -1;
}

}  // namespace

TEST_F(ImgConvert, OlderImagesConvertWithTheirValues) {
    const int relay_alarm = Alarm_of_class(17);   // action 2
    ASSERT_GT(relay_alarm, 0);
    const std::vector<Version_case> cases = {
        // Before 2000, family told by the four racks of refr_refrigerant; board-point numbers of
        // the old encoding; refrigerant codes above 28 moved up twice.
        {1999, 0,
         [](Old_image& img) {
             Set("refr_refrigerant", 0, 30);
             Set("refr_refrigerant", 1, 20);
             img.Add("refr_refrigerant", false, 4);
             Set("rtc_si_recv_bdpt_config", 0, 1203);   // board 12, point 3
             img.Put("rtc_si_recv_bdpt_config", 1, 309);    // point 9 does not exist
             img.Put("mis_conv_dbunits", 0, 15);
             // Board-point numbers above 255 need the 16-bit rows: the float-on sensor of group 3
             // is networked (float type 2), of group 1 an analog input; the last circuit's case
             // controllers have a suction pressure point.
             Set("rfsg_float_on_type", 2, 2);
             img.Add("rfsg_float_on_type");
             Set("rfsg_float_on_bdpt", 0, 1203);
             img.Put("rfsg_float_on_bdpt", 2, 1203);
             img.Put("rf16_suction_bdpt", 12 * 99 - 1, 1203);
         },
         [] {
             EXPECT_EQ(Get("rfsg_float_on_bdpt", 0), 512);
             EXPECT_EQ(Get("rfsg_float_on_bdpt", 2), 12);
             EXPECT_EQ(Get("rf16_suction_bdpt", 12 * 99 - 1), 512);
             EXPECT_EQ(Get("refr_refrigerant", 0), 32);
             EXPECT_EQ(Get("refr_refrigerant", 1), 20);
             EXPECT_EQ(Get("rtc_si_recv_bdpt_config", 0), 512);
             EXPECT_EQ(Get("rtc_si_recv_bdpt_config", 1), 0);
             EXPECT_EQ(Get("mis_conv_dbunits", 0), 20);
         }},
        // 2000 to 2009: leak monitors above 16 capped, the integration period of 250 back to
        // its default.
        {2005, 0,
         [](Old_image& img) {
             img.Add("refr_refrigerant", false, 4);
             Set("rfct_leak_monitor", 0, 20);
             img.Put("rfct_leak_monitor", 1, 9);
             Set("rfct_eepr_intgr_period", 0, 250);
             img.Put("rfct_eepr_intgr_period", 1, 90);
         },
         [] {
             EXPECT_EQ(Get("rfct_leak_monitor", 0), 16);
             EXPECT_EQ(Get("rfct_leak_monitor", 1), 9);
             EXPECT_EQ(Get("rfct_eepr_intgr_period", 0), 60);
             EXPECT_EQ(Get("rfct_eepr_intgr_period", 1), 90);
         }},
        // 2035: the rules before 2040 and 2074 apply; board points are not renumbered.
        {2035, 502035,
         [](Old_image& img) {
             img.Put("hvht_gas_pi_kp", 0, 77);
             img.Put("hvht_gas_supply_target", 2, 5);
             img.Put("rfct_mon_defr_oi_enab", 0, 1);
             img.Put("rtc_si_recv_bdpt_config", 0, 1203);
             // Node 160 is a generic networked point, node 161 is not: only the first gets its
             // alarm list numbered 1..150.
             Set("dbsy_octl_gn_bdpt_num", 160 - 1, 4);
             img.Put("dbsy_octl_gn_bdpt_num", 161 - 1, 65500);
             img.Add("octl_generic_alarm_list");
         },
         [] {
             EXPECT_EQ(Get("octl_generic_alarm_list", (160 - 1) * 150 + 0), 1);
             EXPECT_EQ(Get("octl_generic_alarm_list", (160 - 1) * 150 + 149), 150);
             EXPECT_EQ(Get("octl_generic_alarm_list", (161 - 1) * 150 + 149), 0);
             EXPECT_EQ(Get("hvht_gas_pi_kp", 0), 100);          // 10.0
             EXPECT_EQ(Get("hvht_gas_supply_target", 2), 1200);  // 120.0
             EXPECT_EQ(Get("rfct_mon_defr_oi_enab", 0), 0);
             EXPECT_EQ(Get("rtc_si_recv_bdpt_config", 0), 1203);
         }},
        // 2041: condenser style 3 retired; cleaning inputs did not exist.
        {2041, 502041,
         [](Old_image& img) {
             Set("rfcd_cond_style", 0, 3);
             img.Put("rfcd_cond_style", 1, 2);
             img.Put("rfct_clean_oi_enab", 3, 1);
         },
         [] {
             EXPECT_EQ(Get("rfcd_cond_style", 0), 0);
             EXPECT_EQ(Get("rfcd_cond_style", 1), 2);
             EXPECT_EQ(Get("rfct_clean_oi_enab", 3), 0);
         }},
        // 2079, the last of the old layout: alarm routes become actions, level 3 becomes 4, the
        // retrip settings become the repeat delay, every alarm setting gets its class's action.
        {2079, 502079,
         [relay_alarm](Old_image& img) {
             const int rack = Pidx("acfg_route_rack_pre2080");
             uint8_t* rec = Db_storage(rack);
             std::memset(rec, 0, 9);
             rec[0] = 1;   // channel 14
             rec[8] = 5;   // channel 5
             img.Add("acfg_route_rack_pre2080");
             img.Put("acfg_enable", 0, 3);
             img.Put("almb_dirty_filter", 0, 3);
             img.Put("almb_dirty_filter", 161, 3);                // the last networked point
             img.Put("alma_fan_timeout", 100, 3);
             img.Put("almg_generic_vq2", 162 * 150 - 1, 3);       // the last node's last slot
             img.Put("alms_io_comm_error", 17 * 199 - 1, 3);      // node type 17, address 199
             img.Put("alms_rcv_comm_error", 255 + 7, 3);          // second class, point 8
             img.Put("alms_file_fail", 11, 3);
             img.Put("glob_leak_refrig_type", 49, 30);            // detector 50
             Set("acfg_oab_retrip_enable_pre2080", 0, 1);
             Set("acfg_oab_retrip_count_pre2080", 0, 5);
             Set("acfg_oab_retrip_unit_pre2080", 0, 2);
             for (const char* n : {"acfg_oab_retrip_enable_pre2080", "acfg_oab_retrip_count_pre2080",
                                   "acfg_oab_retrip_unit_pre2080"})
                 img.Add(n);
             img.Put("acfg_lookup", 0, relay_alarm);
             img.Put("rfcd_cntl_sensor_type", 1, 2);   // rack 2 on saturated condensing temperature
         },
         [] {
             const int sel = Pidx("acfg_action_sel");
             const int acts = Db_dim_size(Parm_defs[sel], 1);
             EXPECT_EQ(Db_raw_get(sel, 13 * acts + 1), 1);   // channel 14, action 2
             EXPECT_EQ(Db_raw_get(sel, 4 * acts + 1), 1);    // channel 5, action 2
             EXPECT_EQ(Db_raw_get(sel, 13 * acts + 0), 0);
             EXPECT_EQ(Get("acfg_enable", 0), 4);
             EXPECT_EQ(Get("almb_dirty_filter", 0), 4);
             EXPECT_EQ(Get("almb_dirty_filter", 161), 4);
             EXPECT_EQ(Get("alma_fan_timeout", 100), 4);
             EXPECT_EQ(Get("almg_generic_vq2", 162 * 150 - 1), 4);
             EXPECT_EQ(Get("alms_io_comm_error", 17 * 199 - 1), 4);
             EXPECT_EQ(Get("alms_rcv_comm_error", 255 + 7), 4);
             EXPECT_EQ(Get("alms_file_fail", 11), 4);
             EXPECT_EQ(Get("glob_leak_refrig_type", 49), 32);     // above 28, then above 23
             EXPECT_EQ(Get("acfg_action_repeat_dly", 0), 300);
             EXPECT_EQ(Get("acfg_action_stop", 0), 4);
             EXPECT_EQ(Get("acfg_action", 0), 2);
             // Its drop-leg pressure sensor is allocated; rack 1 gets none.
             EXPECT_NE(Get("rfcd_dleg_psi", 1), 0);
             EXPECT_EQ(Get("rfcd_dleg_psi", 0), 0);
         }},
        // 2080, the first of the current layout, with a heap-backed row in the heap: language 7
        // withdrawn, at most four languages besides English stay enabled.
        {2080, 502080,
         [](Old_image& img) {
             img.Put("rtc_oi_recv_bdpt_config", 5, 4321, true);
             img.Put("audt_lang_enabl", 4, 1);
             const int langs[] = {1, 2, 3, 5, 8};
             for (int i = 0; i < 5; i++) img.Put("comm_alarm_language", i, langs[i]);
         },
         [] {
             EXPECT_EQ(Get("rtc_oi_recv_bdpt_config", 5), 4321);
             EXPECT_EQ(Get("audt_lang_enabl", 6), 1);
             EXPECT_EQ(Get("audt_lang_enabl", 4), 0);
             for (int l : {0, 1, 2, 3, 5}) EXPECT_EQ(Get("syst_lang_enabl", l), 1) << l;
             for (int l : {4, 6, 8}) EXPECT_EQ(Get("syst_lang_enabl", l), 0) << l;
         }},
        // 2100: language withdrawal reaches the first 21 users' languages and the audit trail's
        // entries up to the second that begins with 0.
        {2100, 502100,
         [](Old_image& img) {
             img.Put("comm_alarm_language", 0, 1);
             img.Put("syst_auth_cs_lang", 20, 6);   // user 21 counts
             img.Put("syst_auth_cs_lang", 21, 9);   // user 22 does not
             uint8_t* a = Db_storage(Pidx("audt_blocks"));
             for (int e = 0; e <= 2000; e++) {
                 a[e * 11] = 'A';
                 a[e * 11 + 1] = 1;   // old line feed
             }
             a[0] = 0xFF;             // a free entry
             a[2001 * 11 + 1] = 27;   // first entry beginning with 0: recoded
             a[2002 * 11 + 1] = 27;   // second: the walk stops before it
             img.Add("audt_blocks");
         },
         [] {
             EXPECT_EQ(Get("syst_lang_enabl", 6), 1);
             EXPECT_EQ(Get("syst_lang_enabl", 9), 0);
             const uint8_t* a = Db_storage(Pidx("audt_blocks"));
             EXPECT_EQ(a[0], 0);      // a free entry is cleared, its bytes stay
             EXPECT_EQ(a[1], 1);
             EXPECT_EQ(a[11 + 1], 10);
             EXPECT_EQ(a[2000 * 11 + 1], 10);
             EXPECT_EQ(a[2001 * 11 + 1], 165);
             EXPECT_EQ(a[2002 * 11 + 1], 27);
         }},
        // 2170: refrigerant codes above 23 moved up once; light units by the display type.
        {2170, 502170,
         [](Old_image& img) {
             img.Put("refr_refrigerant", 0, 25);
             img.Put("lite_photo_display_type", 0, 1);
         },
         [] {
             EXPECT_EQ(Get("refr_refrigerant", 0), 26);
             EXPECT_EQ(Get("syst_mmiunits_lite", 0), 20);
             EXPECT_EQ(Get("lite_photo_database_def", 0), 20);
         }},
        // 2240: only the buffer statistics switch.
        {2240, 502240, [](Old_image& img) { Set("refr_refrigerant", 0, 25); img.Add("refr_refrigerant"); },
         [] {
             EXPECT_EQ(Get("refr_refrigerant", 0), 25);
             EXPECT_EQ(Get("syst_bufstats_enable_real_74", 0), 1);
         }},
    };
    for (const Version_case& c : cases) {
        SCOPED_TRACE(c.version);
        Db_clear(1, nullptr);
        Old_image img(c.version, c.ext);
        Common(img);
        c.setup(img);
        img.Install();
        Db_check_image();
        EXPECT_GT(dbparm.cnt, 0) << dbparm.check_text;
        EXPECT_STRNE(dbparm.check_text, "");
        EXPECT_EQ(dbparm.old_format, c.version < OLD_FORMAT_BEFORE ? 1 : 0);
        ASSERT_EQ(Db_startup(), 1) << Hdr_text(HDR_BOOTUP_MSG);
        EXPECT_EQ(std::string(Hdr_text(HDR_BOOTUP_MSG)).rfind("DB Upgrade from E0", 0), 0u) << Hdr_text(HDR_BOOTUP_MSG);
        EXPECT_EQ(Db_loaded_version, c.version);
        EXPECT_EQ(Get("refr_num_of_sctn_groups"), 7);
        EXPECT_EQ(Get("hvac_num_of_ahu"), 25);
        c.check();
        // The converted image is in the current layout.
        Db_check_image();
        EXPECT_STREQ(dbparm.check_text, "");
    }
}

TEST_F(ImgConvert, OldLayoutFindings) {
    struct Case {
        const char* what;
        void (*spoil)();
        const char* text;
    };
    static const Case cases[] = {
        {"row 0 offset", [] { Hdr_put32(SRAM_HDR_SIZE, 4); }, "bad p1000 offset: 4"},
        {"row 1 offset", [] { Hdr_put32(SRAM_HDR_SIZE + 4, 20000); }, "bad p1001 offset: 20000"},
        {"row count", [] { sram[Hdr_get32(SRAM_HDR_SIZE + 4) + SRAM_HDR_SIZE] = 3; }, "bad parm_count: 3"},
    };
    for (const Case& c : cases) {
        Db_clear(1, nullptr);
        Old_image img(2050, 502050);
        img.Install();
        Db_check_image();
        ASSERT_GT(dbparm.cnt, 0) << dbparm.check_text;
        c.spoil();
        Db_check_image();
        EXPECT_STREQ(dbparm.check_text, c.text) << c.what;
        EXPECT_EQ(dbparm.cnt, 0) << c.what;
    }
}

TEST_F(ImgConvert, FlashCacheScanFindsTheEntries) {
    // Three entries: plain (4 + 3 bytes), with the extra word (4 + 2 + 4), plain (4 + 0); then 0.
    const uint32_t start = Db_parm_def(4787)->storage;
    auto head = [&](uint32_t at, uint32_t len, uint32_t kind, uint32_t off) {
        Hdr_put32((int)at, off | ((len | (kind << 6)) << 24));
    };
    head(start, 3, 0, 10);
    head(start + 7, 2, 1, 20);
    head(start + 17, 0, 0, 30);
    Db_map_current();
    EXPECT_EQ(dbparm.dbfcache[FC_START], start);
    EXPECT_EQ(dbparm.dbfcache[FC_LAST], start + 17);
    EXPECT_EQ(dbparm.dbfcache[FC_FREE], start + 21);
    EXPECT_EQ(dbparm.dbfcache[FC_END], start + FCACHE_SIZE);
    EXPECT_EQ(dbparm.dbfcache[FC_THIRD], start + 4 * (FCACHE_SIZE / 12));
    // A cache written by a build whose cache is smaller than 1000 bytes is unusable.
    Db_raw_put(Db_pidx(4781), Db_pidx(4787), 900);
    Db_check_image();
    EXPECT_EQ(std::string(dbparm.check_text).rfind("bad dbfcache.end: ", 0), 0u) << dbparm.check_text;
    EXPECT_EQ(dbparm.cnt, 0);
}

TEST_F(ImgConvert, FixupRestoresHeapValuesFromTheImage) {
    // The image's block is what the next start sees: a live value that never reached it is not
    // kept.
    const int p = Pidx("rtc_si_recv_bdpt_config");
    Db_putval(777, P("rtc_si_recv_bdpt_config"), 1, 1);
    Db_raw_put(p, 1, 555);   // live only
    Hdr_set_signature(SIG_NORMAL);
    EXPECT_EQ(Db_startup(), 0);
    EXPECT_EQ(Db_raw_get(p, 0), 777);
    EXPECT_EQ(Db_raw_get(p, 1), 0);
}

// A networked unit loading a database keeps each stored module name, writes its own revision
// texts and marks the rows that changed; rows already in a unit's form stay as they are, and the
// controller (run mode 74) leaves the rows alone.
TEST_F(ImgConvert, NetworkedUnitMarksChangedModuleRevisions) {
    const int pnum = P("syst_pvcs_revision");
    char own[3][64];
    for (int r = 0; r < 3; r++) Pvcs_revision_text(own[r], (int)sizeof own[r], r + 1, 82);
    struct Row { const char* stored; std::string want; } rows[] = {
        {" 1.41", std::string("*") + (own[0] + 1)},                    // the controller's text
        {"MSGBUF 9.99", std::string("*SGBUF") + own[1]},               // name kept, row marked
        {"X ?               1.9", std::string("X") + own[2]},           // already this text
    };
    ASSERT_STREQ(own[2], " ?               1.9");
    Db_stream_ctx ctx{};
    ctx.mode = 0;
    ctx.ver_number = 9999;   // no rule of an older version applies
    for (int r = 0; r < 3; r++) ASSERT_EQ(Db_puts(rows[r].stored, pnum, r + 1), AOK);
    Db_convert_by_version(&ctx);   // run mode 74: nothing
    char t[64];
    Db_gets(t, pnum, 1);
    EXPECT_STREQ(t, " 1.41");
    const int32_t mode = unit_type;
    unit_type = 82;
    Db_convert_by_version(&ctx);
    for (int r = 0; r < 3; r++) {
        Db_gets(t, pnum, r + 1);
        EXPECT_EQ(std::string(t), rows[r].want) << r + 1;
    }
    // Loading again changes nothing: row 1 now shows a unit's text.
    Db_puts("Y 1.0", pnum, 2);
    Db_convert_by_version(&ctx);
    Db_gets(t, pnum, 2);
    EXPECT_STREQ(t, "Y 1.0");
    unit_type = mode;
}

// Rows whose kind, shape or range changed load from an image of the older shape: a reaction time
// stored as a 16-bit word keeps its value as a byte, a group's one sample becomes the first of its
// 360, and values the setting no longer accepts (a reaction time of 1200, 30 defrosts a day) come
// back as the setting's default.
TEST_F(ImgConvert, ReshapedRowsLoadFromTheOlderShape) {
    Old_image img(2240, 502240);
    Common(img);
    img.Put_old("hvfn_inv_react_time", BK_WORD, 2, {8, 0, 0xb0, 0x04});   // units 1 and 2: 8, 1200
    img.Put_old("hvfn_inv_use_pid", BK_BYTE, 1, {0, 1});
    img.Put_old("hvdm_amb_lockout_enable", BK_BYTE, 1, {1, 0});
    img.Put_old("rfdm_num_of_defr", BK_BYTE, 1, {4, 30});
    img.Put_old("rfsg_nz_sample", BK_BYTE, 1, {5, 7}, 1);   // one byte per group
    // Compressor reaction times stored as times of day per compressor: a group keeps its first
    // compressor's; 8 keeps, 1200 is no table row.
    img.Put_old("rfcp_react_time", BK_WORD, 2, {8, 0, 9, 0, 0xb0, 0x04}, 2);
    // Settings once kept per circuit and now kept once for the site: the first circuit's value.
    const uint16_t groups = 12, circuits = 99;
    img.Put_old("rfct_mlc_kp", BK_FLOAT, 2, {12, 0, 3, 0}, circuits, groups);
    img.Put_old("rfct_mlc_tn", BK_WORD, 2, {0x58, 0x02, 9, 0}, circuits, groups);
    img.Put_old("rfct_humi_calc_method", BK_BYTE, 1, {1, 4}, circuits, groups);
    img.Put_old("rfct_dept_sensor_to_use", BK_BYTE, 1, {0, 5}, circuits, groups);
    // The pre-conditioning coils' rows of the older kinds (flags, a byte, a temperature) mean
    // something else now: each takes its default.
    img.Put_old("hvcl_precond1_enable_tmp", BK_BYTE, 1, {1, 1});
    img.Put_old("hvcl_precond_lat_lolimit", BK_BYTE, 1, {35, 0});
    img.Put_old("hvcl_precond_use_dewpt", BK_FLOAT, 2, {0xe8, 0x03});
    // The auxiliary heat's setback schedules once had one type per unit; type 0 is no schedule type.
    img.Put_old("hvht_aux_nsetbk_sched_type", BK_BYTE, 1, {11, 0}, 1);
    img.Put_old("hvdm_sched_type", BK_BYTE, 1, {0, 11});
    // A rack's suction pressure limits (0.0 and 12.0 psi) name no alarm configuration slot.
    img.Put_old("almr_hi_suction_psi", BK_FLOAT, 2, {0, 0, 120, 0});
    // A rooftop unit's mode bytes widen to words; a single value (the communication log's count,
    // the board type) becomes the first of its row; a door controller's channel type per circuit
    // becomes that of its first channel.
    img.Put_old("wkrt_mode_params1", BK_BYTE, 1, {0x0f, 0x03});
    img.Put_old("comi_count", BK_WORD, 2, {5, 0}, 1, 1);
    img.Put_old("ecio_cfg16_chan_typ", BK_BYTE, 1, {3}, 1, 1);
    img.Put_old("rfdc_sensor_type", BK_BYTE, 1, {2, 4}, 0, 0, 1);
    // Rows that were single values become lists (the dew-point sensors, the language errors, the
    // 16-channel counters) and keep their value as the first element; per-circuit copies of the
    // store's humidity and dew point, and the groups' offsets of the most loaded case, become one
    // site value, the first's (a byte of whole degrees becomes tenths).
    img.Put_old("glob_dewpoint_sensor", BK_BYTE, 1, {7}, 0, 1);
    img.Put_old("syst_lang_error", BK_BYTE, 1, {3}, 0, 1);
    img.Put_old("ecio_cfg16_counter", BK_WORD, 2, {5, 0}, 0, 1);
    img.Put_old("ecio_cfg16_counters", BK_BYTE, 1, {4}, 1, 1);
    img.Put_old("rfct_inside_dewpoint", BK_FLOAT, 2, {0x5e, 0x01, 9, 0}, circuits, groups);
    img.Put_old("rfsg_mlc_target_offst", BK_BYTE, 1, {3, 7}, 1);
    // Breaker states once kept per lighting zone.
    img.Put_old("lite_powerlink_state_actual", BK_BYTE, 1, {1, 0}, 1, 25);
    // A networked controller's schedule type 0 is no type: it loads as a standard schedule.
    img.Put_old("hvac_ct_sched_type", BK_BYTE, 1, {0, 11});
    // Rows that stood inside the case controllers' value block: the display's idle time-out (a
    // word where a one-byte spare stands now) and the self-test switch.
    img.Put_old("syst_spare_6105", BK_WORD, 2, {0x84, 0x03});
    img.Put_old("syst_display_idle_timeout", BK_BYTE, 1, {0});
    img.Put_old("syst_spare_6222", BK_BYTE, 1, {1});
    img.Install();
    ASSERT_EQ(Db_startup(), 1) << Hdr_text(HDR_BOOTUP_MSG);
    EXPECT_EQ(Get("hvac_num_of_ahu"), 25);
    EXPECT_NEAR(Db_getfval(P("hvcl_precond1_enable_tmp"), 1), 50.0, 0.01);
    EXPECT_NEAR(Db_getfval(P("hvcl_precond_lat_lolimit"), 1), 40.0, 0.01);
    EXPECT_EQ(Db_getval(P("hvcl_precond_use_dewpt"), 1), 0);
    EXPECT_EQ(Db_getval(P("hvht_aux_nsetbk_sched_type"), 1, 1), 11);
    EXPECT_EQ(Db_getval(P("hvht_aux_nsetbk_sched_type"), 2, 1), 10);
    EXPECT_EQ(Db_getval(P("hvdm_sched_type"), 1, 1), 10);
    EXPECT_EQ(Db_getval(P("hvdm_sched_type"), 1, 2), 11);
    EXPECT_EQ(Db_getval(P("almr_hi_suction_psi"), 1), 0xffff);
    EXPECT_EQ(Db_getval(P("almr_hi_suction_psi"), 2), 0xffff);
    EXPECT_EQ(Db_getval(P("hvfn_inv_react_time"), 1), 8);
    EXPECT_EQ(Db_getval(P("hvfn_inv_react_time"), 2), 5);
    EXPECT_EQ(Db_getval(P("hvfn_inv_use_pid"), 1), 0);
    EXPECT_EQ(Db_getval(P("hvfn_inv_use_pid"), 2), 1);
    EXPECT_EQ(Db_getval(P("hvdm_amb_lockout_enable"), 1), 1);
    EXPECT_EQ(Get("rfdm_num_of_defr", 0), 4);
    EXPECT_EQ(Get("rfdm_num_of_defr", 1), 0);
    // A group's single sample becomes its first of 360.
    EXPECT_NEAR(Db_getfval(P("rfsg_nz_sample"), 2, 1), 7.0, 0.01);
    EXPECT_NEAR(Db_getfval(P("rfsg_nz_sample"), 2, 2), 0.0, 0.01);
    EXPECT_EQ(Db_getval(P("rfcp_react_time"), 1), 8);
    EXPECT_EQ(Db_getval(P("rfcp_react_time"), 2), 5);
    EXPECT_NEAR(Db_getfval(P("rfct_mlc_kp")), 1.2, 0.01);
    EXPECT_EQ(Db_getval(P("rfct_mlc_tn")), 600);
    EXPECT_EQ(Db_getval(P("rfct_humi_calc_method")), 1);
    EXPECT_EQ(Db_getval(P("rfct_dept_sensor_to_use")), 0);
    EXPECT_EQ(Db_getval(P("wkrt_mode_params1"), 1), 0x0f);
    EXPECT_EQ(Db_getval(P("wkrt_mode_params1"), 2), 0x03);
    EXPECT_EQ(Db_getval(P("comi_count"), 1), 5);
    EXPECT_EQ(Db_getval(P("comi_count"), 2), 0);
    EXPECT_EQ(Db_getval(P("ecio_cfg16_chan_typ"), 1), 3);
    EXPECT_EQ(Db_getval(P("ecio_cfg16_chan_typ"), 2), 0);
    EXPECT_EQ(Db_getval(P("rfdc_sensor_type"), 1, 1, 1), 2);
    EXPECT_EQ(Db_getval(P("rfdc_sensor_type"), 1, 2, 1), 4);
    EXPECT_EQ(Db_getval(P("rfdc_sensor_type"), 1, 1, 2), 0);
    EXPECT_EQ(Db_getval(P("glob_dewpoint_sensor"), 1), 7);
    EXPECT_EQ(Db_getval(P("glob_dewpoint_sensor"), 2), 0);
    EXPECT_EQ(Db_getval(P("syst_lang_error"), 1), 3);
    EXPECT_EQ(Db_getval(P("syst_lang_error"), 2), 0);
    EXPECT_EQ(Db_getval(P("ecio_cfg16_counter"), 1), 5);
    EXPECT_EQ(Db_getval(P("ecio_cfg16_counters"), 1, 1), 4);
    EXPECT_EQ(Db_getval(P("ecio_cfg16_counters"), 1, 2), 0);
    EXPECT_NEAR(Db_getfval(P("rfct_inside_dewpoint")), 35.0, 0.01);
    EXPECT_NEAR(Db_getfval(P("rfsg_mlc_target_offst")), 3.0, 0.01);
    EXPECT_EQ(Db_getval(P("lite_powerlink_state_actual"), 1, 1), 1);
    EXPECT_EQ(Db_getval(P("lite_powerlink_state_actual"), 2, 1), 0);
    EXPECT_EQ(Db_getval(P("hvac_ct_sched_type"), 1, 1, 1), 10);
    EXPECT_EQ(Db_getval(P("hvac_ct_sched_type"), 1, 1, 2), 11);
    // The time-out's word at its old number is the time-out; the spare that stood at its new
    // number held nothing.
    EXPECT_EQ(Db_getval(P("syst_display_idle_timeout")), 900);
    EXPECT_EQ(Db_getval(P("syst_spare_6105")), 0);
    EXPECT_EQ(Db_getval(P("syst_do_test")), 0);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
}

// Rows that stood in the rooftop controllers' value block moved out; their numbers there are
// retired. An image written before the move carries their values at the old numbers: a
// conversion at start (the backup taken from the old layout, then loaded) and a state file of
// that layout bring them to the new numbers. A one-byte spare of the current layout at the time-
// out's old number is a spare's value and stays there.
TEST_F(ImgConvert, RowsThatLeftAValueBlockLoadAtTheirNewNumbers) {
    auto build = [](Old_image& img) {
        Common(img);
        // lite_cutler_state_actual: panel x breaker bytes; hvac_ct_flush_duration and
        // rtc_damper_vo_algo_interval: seconds per unit.
        img.Put_retired(2335, BK_BYTE, 1, {77, 0, 5}, 5, 42);
        img.Put_retired(2641, BK_WORD, 2, {0x2c, 0x01, 0x58, 0x02}, 25);
        img.Put_retired(2329, BK_WORD, 2, {30, 0}, 25);
        img.Put_retired(2316, BK_FLOAT, 2, {0x8a, 0x02}, 25);   // 65.0
        img.Put_old("syst_spare_6105", BK_BYTE, 1, {7});
        img.Put_old("syst_display_idle_timeout", BK_WORD, 2, {0x2c, 0x01});
    };
    auto check = [](const char* how) {
        EXPECT_EQ(Db_getval(P("lite_cutler_state_actual"), 1, 1), 77) << how;
        EXPECT_EQ(Db_getval(P("lite_cutler_state_actual"), 1, 3), 5) << how;
        EXPECT_EQ(Db_getval(P("hvac_ct_flush_duration"), 1), 300) << how;
        EXPECT_EQ(Db_getval(P("hvac_ct_flush_duration"), 2), 600) << how;
        EXPECT_EQ(Db_getval(P("rtc_damper_vo_algo_interval"), 1), 30) << how;
        EXPECT_NEAR(Db_getfval(P("hvac_calc_dewpoint_setpoint"), 1), 65.0, 0.01) << how;
        EXPECT_EQ(Db_getval(P("syst_display_idle_timeout")), 300) << how;
        EXPECT_EQ(Db_getval(P("syst_spare_6105")), 7) << how;
    };
    {
        Old_image img(2244, 502244);
        build(img);
        img.Install();
        ASSERT_EQ(Db_startup(), 1) << Hdr_text(HDR_BOOTUP_MSG);
        check("conversion at start");
        Db_check_image();
        EXPECT_STREQ(dbparm.check_text, "");
    }
    {
        // The same layout as a state file: the records as the older release wrote them.
        Old_image img(2244, 502244);
        build(img);
        img.Install();
        Db_check_image();
        Db_bytes b{};
        ASSERT_EQ(Db_save_stream(&b, 0, 528, nullptr), AOK);
        Db_clear(1, nullptr);
        ASSERT_EQ(Db_getval(P("hvac_ct_flush_duration"), 1), 0);
        ASSERT_EQ(Db_load_stream(b.data, b.len, 2, 528, false, nullptr), 1);
        Db_bytes_free(&b);
        check("state file");
    }
}

// Rows that became the site's: the counts of the humidity and dew-point sensors and of the
// phase-loss monitors were kept per unit (the first unit's is the site's), the exhaust fans per rack
// and fan (the first rack's row is the site's fans, its first element the site's setting).
TEST_F(ImgConvert, SiteRowsLoadFromTheirPerUnitAndPerRackShape) {
    Old_image img(2244, 502244);
    Common(img);
    const uint16_t units = 25, racks = 12, fans = 12;
    img.Put_old("hvac_num_humi_sensors", BK_BYTE, 1, {4, 9}, 0, units);
    img.Put_old("hvac_num_dept_sensors", BK_BYTE, 1, {2, 7}, 0, units);
    img.Put_old("hvac_num_phase_loss_monitors", BK_BYTE, 1, {3, 1}, 0, units);
    std::vector<uint8_t> status(racks * fans, 0), count(racks * fans, 0), exclude(racks * fans, 0);
    status[0] = 3, status[1] = 5, status[11] = 2, status[fans] = 7;   // rack 2's first fan: 7
    count[0] = 3, count[fans] = 9;
    exclude[0] = 1, exclude[2] = 1, exclude[fans + 1] = 1;
    img.Put_old("rffn_fan_status", BK_BYTE, 1, status, fans, racks);
    img.Put_old("rffn_num_of_fans", BK_BYTE, 1, count, fans, racks);
    img.Put_old("rffn_avg_exha_exclude", BK_BYTE, 1, exclude, fans, racks);
    // Board points the old rows own: digital point 1 is the second exhaust fan of rack 1, point 2
    // the first fan of rack 2 (a rack the fans no longer have); analog point 3 the outside-air
    // damper of unit 3, owned under the damper's number before it left the rooftop value block.
    std::vector<uint8_t> digi_owner(2 * 255, 0), digi_1(255, 0), digi_2(255, 0);
    digi_owner[0] = uint8_t(rffn_fan_outp), digi_owner[1] = uint8_t(rffn_fan_outp >> 8);
    digi_owner[2] = uint8_t(rffn_fan_outp), digi_owner[3] = uint8_t(rffn_fan_outp >> 8);
    digi_1[0] = 1, digi_2[0] = 2, digi_1[1] = 2, digi_2[1] = 1;
    img.Put_old("boot_digi_pnum", BK_WORD, 2, digi_owner);
    img.Put_old("boot_digi_dim1", BK_BYTE, 1, digi_1);
    img.Put_old("boot_digi_dim2", BK_BYTE, 1, digi_2);
    std::vector<uint8_t> anlg_owner(2 * 255, 0), anlg_1(255, 0);
    anlg_owner[4] = uint8_t(2580 & 0xff), anlg_owner[5] = uint8_t(2580 >> 8);
    anlg_1[2] = 3;
    img.Put_old("boot_anlg_pnum", BK_WORD, 2, anlg_owner);
    img.Put_old("boot_anlg_dim1", BK_BYTE, 1, anlg_1);
    img.Install();
    ASSERT_EQ(Db_startup(), 1) << Hdr_text(HDR_BOOTUP_MSG);
    EXPECT_EQ(Db_getval(P("hvac_num_humi_sensors")), 4);
    EXPECT_EQ(Db_getval(P("hvac_num_dept_sensors")), 2);
    EXPECT_EQ(Db_getval(P("hvac_num_phase_loss_monitors")), 3);
    EXPECT_EQ(Db_getval(P("rffn_num_of_fans")), 3);
    EXPECT_EQ(Db_getval(P("rffn_fan_status"), 1), 3);
    EXPECT_EQ(Db_getval(P("rffn_fan_status"), 2), 5);
    EXPECT_EQ(Db_getval(P("rffn_fan_status"), 12), 2);
    EXPECT_EQ(Db_getval(P("rffn_avg_exha_exclude"), 1), 1);
    EXPECT_EQ(Db_getval(P("rffn_avg_exha_exclude"), 2), 0);
    EXPECT_EQ(Db_getval(P("rffn_avg_exha_exclude"), 3), 1);
    EXPECT_EQ(Db_getval(P("boot_digi_pnum"), BPINDEX, 1), rffn_fan_outp);
    EXPECT_EQ(Db_getval(P("boot_digi_dim1"), BPINDEX, 1), 2);
    EXPECT_EQ(Db_getval(P("boot_digi_dim2"), BPINDEX, 1), 0);
    EXPECT_EQ(Db_getval(P("rffn_fan_outp"), 2), 1);
    EXPECT_EQ(Db_getval(P("rffn_fan_outp"), 1), 0);
    EXPECT_EQ(Db_getval(P("boot_digi_pnum"), BPINDEX, 2), 0);
    EXPECT_EQ(Db_getval(P("boot_anlg_pnum"), BPINDEX, 3), hvac_outside_damper);
    EXPECT_EQ(Db_getval(P("hvac_outside_damper"), 3), 3);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
}

// The origin of the change being recorded was one byte; it is one per user connection now. An older
// image's byte was the panel's own connection's: it loads into the first element, and the other
// connections take the default (1, the keypad, on the controller).
TEST_F(ImgConvert, ConnectionOriginOfAnOlderImageIsTheFirstConnections) {
    Old_image img(2240, 502240);
    Common(img);
    img.Put_old("syst_connect_origin", BK_BYTE, 1, {3}, 0, 1);
    img.Install();
    ASSERT_EQ(Db_startup(), 1) << Hdr_text(HDR_BOOTUP_MSG);
    EXPECT_EQ(Db_getval(P("syst_connect_origin"), 1), 3);
    for (int u = 2; u <= 4; u++) EXPECT_EQ(Db_getval(P("syst_connect_origin"), u), 1) << u;
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
}
