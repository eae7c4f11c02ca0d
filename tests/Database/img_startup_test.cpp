// Image check and the start-up paths: keep, convert, clear, load, staged load, restore.
#include <unistd.h>

#include <fstream>

#include "Database/DB-STARTUP.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "tests/Database/img_fixture.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"

using namespace img_test;

int32_t Conv_board_point_number(int kind, int32_t n);

void Keep_task_execute_times();   // the start-up step after the history points are checked

namespace {

// Values every start sets: quick-upload counters, the upgrade counter, connection, log-on and alarm
// states, and the derived board-point tables.
bool Quick_tracking(int pnum) {
    static const char* const kSetAtStart[] = {"syst_74_cpu_type", "syst_uconn_info", "syst_auth_level",
                                              "syst_auth_acct_level", "syst_flags", "syst_software_time",
                                              "acfg_action_comp_state", "alog_unit_has_alarm", "syst_no_nodes",
                                              "hist_clear_time"};
    for (const char* n : kSetAtStart)
        if (pnum == Db_pnum_of_name(n)) return true;
    return pnum == 4790 || pnum == 4791 || pnum == dbsy_upgrade_counter || Derived(Db_pidx(pnum));
}

class ImgStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = Temp_dir("startup");
        std::strcpy(szDbPath, "./");
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        load_fname12[0] = 0;
        Db_load_state_file = &Load_state_file;
        ok_to_access_db = 0;
        db_is_initialized = 0;
        Db_clear(1, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Bootup() { return Hdr_text(HDR_BOOTUP_MSG); }
    std::string dir_;
};

// A load stamps the time it happened (seconds of the controller's clock) beside the file's date.
static void Expect_stamped_since(uint32_t before) {
    const uint32_t at = (uint32_t)Db_getval(syst_load_time);
    EXPECT_GE(at, before);
    EXPECT_LE(at, Clock_to_secs(nullptr));
}

TEST_F(ImgStartup, CheckOfAClearedImageFindsNothing) {
    Db_check_image();
    EXPECT_EQ(dbparm.cnt, NUM_PARMS);
    EXPECT_STREQ(dbparm.check_text, "");
    EXPECT_EQ(dbparm.bNewDB, 1);
}

TEST_F(ImgStartup, CheckFindings) {
    struct Case {
        const char* what;
        void (*spoil)();
        const char* text;
        bool usable;
    };
    static const Case cases[] = {
        {"version 1078", [] { Hdr_put32(HDR_VERSION, 1078); }, "bad version: 1078", false},
        {"cut-off clear", [] { Hdr_set_signature(SIG_CLEAR); }, "bad sram.signature: 90832470", false},
        {"header size", [] { Hdr_put32(HDR_SIZE_FIELD, 200); }, "bad hdr_size: 200", false},
        {"row 0 address", [] { Db_raw_put(Db_pidx(1000), 0, 260); }, "bad p1000 addr: 260", false},
        {"element type", [] { Db_raw_put(Db_pidx(4784), Db_pidx(1002), 7); }, "bad is: p1002 = 7", false},
        {"element size differs",
         [] { Db_raw_put(Db_pidx(4785), Db_pidx(1008), 2); }, "bad esize: p1008 = 2", false},
        {"dimension differs",
         [] { Db_raw_put(Db_pidx(4781), Db_pidx(9899), 2); }, "", false},
    };
    for (const Case& c : cases) {
        Db_clear(1, nullptr);
        c.spoil();
        Db_check_image();
        if (c.text[0]) EXPECT_STREQ(dbparm.check_text, c.text) << c.what;
        else EXPECT_STRNE(dbparm.check_text, "") << c.what;
        EXPECT_EQ(dbparm.cnt > 0, c.usable) << c.what << ": " << dbparm.check_text;
    }
}

// A heap-backed parameter's block in the stored image with the given first dimension.
static int Heap_block_with_dim1(int extra) {
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (!(d.attr_flags & AF_m) || d.ndims < 1) continue;
        const int d1 = Db_dim_size(d, 0) + extra;
        Db_raw_put(Db_pidx(1000), i, (int32_t)Db_static_end);
        Db_raw_put(Db_pidx(4781), i, d1);
        Db_raw_put(Db_pidx(4782), i, Db_dim_size(d, 1));
        Db_raw_put(Db_pidx(4783), i, Db_dim_size(d, 2));
        Db_raw_put(Db_pidx(4784), i, d.base_kind | IS_HEAP);
        return d.pnum;
    }
    return 0;
}

TEST_F(ImgStartup, HeapBlocksMayBeSmallerButNotLarger) {
    const int p = Heap_block_with_dim1(0);
    ASSERT_NE(p, 0);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
    Db_clear(1, nullptr);
    Heap_block_with_dim1(1);
    Db_check_image();
    const int d1 = Db_dim_size(Parm_defs[Db_pidx(p)], 0);
    EXPECT_EQ(std::string(dbparm.check_text),
              std::string("p") + std::to_string(p) + " dim1 " + std::to_string(d1 + 1) + "=>" + std::to_string(d1));
    EXPECT_GT(dbparm.cnt, 0);
}

TEST_F(ImgStartup, NoPriorImageIsCleared) {
    std::memset(sram, 0, SRAM_SIZE);
    comm_device_file_count = comm_web_file_count = 9;   // the start clears the file counters
    EXPECT_EQ(Db_startup(), 2);
    EXPECT_EQ(comm_device_file_count, 0);
    EXPECT_EQ(comm_web_file_count, 0);
    EXPECT_EQ(Bootup(), "DB cleared (no prior DB existed)");
    EXPECT_EQ(Hdr_signature(), SIG_NORMAL);
    EXPECT_EQ(ok_to_access_db, 1);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
}

TEST_F(ImgStartup, IdenticalImageIsKeptWithItsValues) {
    Populate(5);
    const Image_copy before = Take();
    Hdr_set_signature(SIG_NORMAL);
    EXPECT_EQ(Db_startup(), 0);
    // Category R values are reset at every start; everything else stays.
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if ((d.class_flags & CF_R) || Quick_tracking(d.pnum) || Self_desc(d.pnum)) continue;
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        const uint8_t* was = Db_parm_in_image(d) ? before.s.data() + d.storage - SRAM_HDR_SIZE : before.r.data() + d.storage;
        ASSERT_EQ(std::memcmp(was, Db_storage(i), len), 0) << d.pnum;
    }
}

TEST_F(ImgStartup, FixupReplacesValuesOutsideTheirLimits) {
    const int p = Db_pidx(1010);   // 0..12
    Db_raw_put(p, 2, 200);
    const int txt = Db_pidx(1007);
    std::memset(Db_storage(txt), 'A', Parm_defs[txt].elem_size);   // no terminator
    EXPECT_EQ(Db_startup(), 0);
    EXPECT_EQ(Db_raw_get(p, 2), Parm_defs[p].dflt);
    EXPECT_EQ(Db_storage(txt)[Parm_defs[txt].elem_size - 1], 0);
    EXPECT_EQ(Bootup(), "FIX n=2 pn1=1007 v1=-1");
}

// A character outside a text's or an array's limits is replaced by the fill where the check
// reads (a text up to its end, an array element but for its last byte); what it does not read is
// kept, and a parameter with nothing to mend is not counted.
TEST_F(ImgStartup, FixupMendsCharactersOutsideTheirLimits) {
    const int txt = Db_pidx(1007), arr = Db_pidx(5106), other = Db_pidx(1009);   // texts of 32..255, an array of 0..99 in 5 bytes
    ASSERT_EQ(Parm_defs[arr].base_kind, BK_ARRAY);
    ASSERT_EQ(Parm_defs[arr].elem_size, 5);
    uint8_t* t = Db_storage(txt);
    const int ts = Parm_defs[txt].elem_size;
    std::memcpy(t + ts, "AB\x05" "C", 5);     // element 1: a control character inside the text
    std::memcpy(t + 2 * ts, "AB\0\x05", 4);  // element 2: one after its end
    uint8_t* a = Db_storage(arr) + 3 * 5;
    a[1] = 150;
    a[4] = 150;
    std::memcpy(Db_storage(other), "X", 2);
    char summary[BOOTUP_MSG_LEN + 1] = {};
    Db_fixup(summary);
    EXPECT_EQ(std::string((const char*)t + ts), "AB");
    EXPECT_EQ(t[ts + 3], 'C');
    EXPECT_EQ(t[2 * ts + 3], 5);
    EXPECT_EQ(a[1], Parm_defs[arr].dflt);
    EXPECT_EQ(a[4], 150);
    EXPECT_EQ(std::string((const char*)Db_storage(other)), "X");
    EXPECT_EQ(std::string(summary).substr(0, 21), "FIX n=2 pn1=1007 v1=5");
}

// Each packed number form: one element past the limits as the last of a long parameter is found
// and replaced, an element at the lower limit among the others is kept.
TEST_F(ImgStartup, FixupFindsTheLastElementOutsideItsLimitsInEveryWidth) {
    struct Form { int kind, size; int64_t type_max; } forms[] = {
        {BK_BYTE, 1, 255}, {BK_WORD, 2, 65535}, {BK_SWORD, 2, 32767}, {BK_FLOAT, 2, 32767}, {BK_INT, 4, INT32_MAX}};
    int tested = 0;
    for (const Form& f : forms) {
        int pidx = -1;
        for (int i = 0; i < NUM_PARMS && pidx < 0; i++) {
            const Parm_def& d = Parm_defs[i];
            if (d.base_kind == f.kind && d.elem_size == f.size && !(d.class_flags & CF_R) && !(d.attr_flags & AF_m) &&
                Db_elem_count(d) >= 64 && d.max < f.type_max && d.min < d.max && d.dflt >= d.min && d.dflt <= d.max)
                pidx = i;
        }
        if (pidx < 0) continue;
        const Parm_def& d = Parm_defs[pidx];
        const int32_t n = Db_elem_count(d);
        Db_raw_put(pidx, n - 1, d.max + 1);
        Db_raw_put(pidx, n / 2, d.min);
        char summary[BOOTUP_MSG_LEN + 1] = {};
        Db_fixup(summary);
        const int32_t fixed = Db_raw_get(pidx, n - 1);
        EXPECT_TRUE(fixed >= d.min && fixed <= d.max) << d.pnum << " " << fixed;
        EXPECT_EQ(Db_raw_get(pidx, n / 2), d.min) << d.pnum;
        EXPECT_EQ(std::string(summary).substr(0, 6), "FIX n=") << d.pnum;
        tested++;
    }
    EXPECT_EQ(tested, 5);
}

// The output state of each alarm action is saved per action and put back by the start-up, with
// the relay point the action drives.
TEST_F(ImgStartup, AlarmActionOutputsComeBackInTheStateTheyWereLeftIn) {
    ASSERT_EQ(AOK, Db_putval(1, acfg_action_comp_state, 3));
    ASSERT_EQ(AOK, Db_putval(1, acfg_action_comp_state, 12));   // a local output
    EXPECT_EQ(1, Db_getval(acfg_action_comp_state_save, 3));
    EXPECT_EQ(1, Db_getval(acfg_action_comp_state_save, 12));
    EXPECT_EQ(0, Db_getval(acfg_action_comp_state_save, 4));
    // Action 4 was on when the controller stopped; it drives digital point 7.
    Db_raw_put(Db_pidx(acfg_action_comp_state_save), 3, 1);
    Db_raw_put(Db_pidx(glob_alarm_relay), 3, 7);
    EXPECT_EQ(Db_startup(), 0);
    EXPECT_EQ(1, Db_getval(acfg_action_comp_state, 3));
    EXPECT_EQ(1, Db_getval(acfg_action_comp_state, 4));
    EXPECT_EQ(0, Db_getval(acfg_action_comp_state, 5));
    EXPECT_EQ(1, Db_getval(digi_current_value, BPINDEX, 7));
}

// Nobody is logged on at any connection after a start of the controller, its own panel's
// connection included (a new database's 0 there held every networked unit's log-on off as "Other
// user authorized").
TEST_F(ImgStartup, NobodyIsLoggedOnAfterAStart) {
    for (int u = 1; u <= 4; u++) Db_raw_put(Db_pidx(syst_auth_level), u - 1, 0);
    Db_raw_put(Db_pidx(syst_auth_acct_level), 0, 257);
    EXPECT_EQ(Db_startup(), 0);
    for (int u = 1; u <= 4; u++) EXPECT_EQ(7, Db_getval(syst_auth_level, u)) << u;
    EXPECT_EQ(0, Db_getval(syst_auth_acct_level, 1));
}

// With the buffer statistics on, the start keeps each task's last entry time and restarts its
// entry count; with them off both stay.
TEST_F(ImgStartup, TaskEntryTimesAreKeptWhenBufferStatisticsAreOn) {
    const int times = Db_pidx(info_task_execute_time), last = Db_pidx(info_task_last_execute_time);
    ASSERT_EQ(Db_elem_count(Parm_defs[last]), 103);
    const int started = ok_to_access_db;
    ok_to_access_db = 1;
    for (int on : {0, 1}) {
        Db_raw_put(Db_pidx(syst_bufstats_enable_pc), 0, on);
        Db_raw_put(times, 2 * 102, 9);             // the last task row: 9 calls
        Db_raw_put(times, 2 * 102 + 1, 31235959);  // last called day 31, 23:59:59
        Db_raw_put(last, 102, 0);
        Keep_task_execute_times();
        EXPECT_EQ(Db_raw_get(last, 102), on ? 31235959 : 0) << on;
        EXPECT_EQ(Db_raw_get(times, 2 * 102), on ? 0 : 9) << on;
        EXPECT_EQ(Db_raw_get(times, 2 * 102 + 1), 31235959) << on;
    }
    ok_to_access_db = started;
}

TEST_F(ImgStartup, PreviousStartTextSurvivesOneStart) {
    std::memset(sram, 0, SRAM_SIZE);
    Db_startup();
    EXPECT_EQ(Bootup(), "DB cleared (no prior DB existed)");
    Hdr_set_signature(SIG_CLEAR);
    Db_startup();
    EXPECT_EQ(std::string(Hdr_text(HDR_PREV_BOOTUP_MSG)), "DB cleared (no prior DB existed)");
    Db_startup();
    EXPECT_EQ(std::string(Hdr_text(HDR_PREV_BOOTUP_MSG)), "DB cleared (signature = CORRUPT)");
    EXPECT_EQ(Bootup(), "");
}

TEST_F(ImgStartup, VersionGate) {
    Hdr_put32(HDR_VERSION, 2249);
    Hdr_put32(HDR_VER_EXT, 502249);
    EXPECT_EQ(Db_startup(), 0);
    Hdr_put32(HDR_VERSION, 2250);
    Hdr_put32(HDR_VER_EXT, 502250);
    EXPECT_EQ(Db_startup(), 2);
    EXPECT_EQ(Bootup(), "DB cleared (Up E02.250=>E02.244)");
    EXPECT_EQ(Hdr_get32(HDR_VERSION), (uint32_t)DB_VERSION);
}

TEST_F(ImgStartup, CutOffClearIsCleared) {
    Hdr_set_signature(SIG_CLEAR);
    EXPECT_EQ(Db_startup(), 2);
    EXPECT_EQ(Bootup(), "DB cleared (signature = CORRUPT)");
}

TEST_F(ImgStartup, ConversionFromAnOlderLayoutKeepsTheValues) {
    // An image of an older release in which W was stored as a signed word.
    Populate(9);
    const int w = Find_word_tenths_pair();
    ASSERT_NE(w, 0);
    const int p = Db_pidx(w);
    for (int e = 0; e < Db_elem_count(Parm_defs[p]); e++) Db_raw_put(p, e, 1234);
    const Image_copy before = Take();
    Db_raw_put(Db_pidx(4784), p, BK_SWORD);
    Hdr_put32(HDR_VERSION, 2200);
    Hdr_put32(HDR_VER_EXT, 502200);
    Db_check_image();
    EXPECT_EQ(std::string(dbparm.check_text), std::string("p") + std::to_string(w) + " dtype 3=>1");
    EXPECT_EQ(Db_startup(), 1);
    EXPECT_EQ(Bootup().rfind("DB Upgrade from E02.200, ", 0), 0u) << Bootup();
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/latest.b74"));
    EXPECT_EQ(Db_raw_get(p, 0), 1234);
    EXPECT_EQ(Hdr_get32(HDR_VERSION), (uint32_t)DB_VERSION);
    EXPECT_EQ(Db_loaded_version, 2200);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
    // Every value kept across starts is as it was.
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if ((d.class_flags & CF_R) || Self_desc(d.pnum) || Quick_tracking(d.pnum)) continue;
        if (d.pnum == Db_pnum_of_name("syst_bufstats_enable_real_74")) {
            EXPECT_EQ(Db_raw_get(i, 0), 1);   // set for databases of 2240 and older
            continue;
        }
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        const uint8_t* was = Db_parm_in_image(d) ? before.s.data() + d.storage - SRAM_HDR_SIZE : before.r.data() + d.storage;
        ASSERT_EQ(std::memcmp(was, Db_storage(i), len), 0) << d.pnum;
    }
}

TEST_F(ImgStartup, OlderValuesAreConvertedByVersion) {
    // A state file written by release 2070: refrigerant codes above 28 moved up twice, the
    // monitored-defrost inputs did not exist yet.
    const int refr = Db_pidx(1004), mon = Db_pidx(Db_pnum_of_name("rfct_mon_defr_oi_enab"));
    Db_raw_put(refr, 0, 30);
    Db_raw_put(refr, 1, 20);
    Db_raw_put(mon, 0, 1);
    Db_bytes b{};
    Db_version old{};
    old.number = 2070;
    old.ext = 502070;
    ASSERT_EQ(Db_save_stream(&b, 0, 528, &old), AOK);
    ASSERT_EQ(Db_load_stream(b.data, b.len, 0, 528, false, nullptr), 1);
    Db_bytes_free(&b);
    EXPECT_EQ(Db_raw_get(refr, 0), 32);
    EXPECT_EQ(Db_raw_get(refr, 1), 20);
    EXPECT_EQ(Db_raw_get(mon, 0), 0);
    EXPECT_EQ(Db_loaded_version, 2070);
}

TEST(ConvBoardPointNumber, Rules) {
    struct Case { int kind; int32_t in, out; };
    static const Case cases[] = {
        {0, 0, 0}, {0, 65500, 65500}, {2, 10000, 65500}, {0, 305, 703}, {0, 309, 0}, {3, 303, 0},
        {4, 1200, 12}, {2, 11234, 0}, {2, 17234, 0}, {0, 17234, 7423}, {0, 40305, 37003}, {0, 50001, 65001}, {0, 60000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Conv_board_point_number(c.kind, c.in), c.out) << c.kind << " " << c.in;
}

TEST_F(ImgStartup, NamedStateFileIsLoaded) {
    const uint32_t before = Clock_to_secs(nullptr);
    Db_raw_put(Db_pidx(1008), 0, 7);
    ASSERT_EQ(Save_state_file("site1.s74", "first site", 0), 1);
    Db_raw_put(Db_pidx(1008), 0, 3);
    std::strcpy(load_fname12, "SITE1.S74");
    EXPECT_EQ(Db_startup(), 3);
    EXPECT_EQ(Bootup(), "DB Loaded (SITE1.S74)");
    Expect_stamped_since(before);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 7);
    EXPECT_STREQ(Hdr_text(HDR_LDFNAME), "SITE1");
    EXPECT_STREQ(Hdr_text(HDR_LDFDESC), "first site");
    EXPECT_STREQ(load_fname12, "");
    // The file's date as a text "mm/dd/yy hh:mm AM".
    char date[32] = "";
    Db_gets(date, syst_load_file_date);
    ASSERT_EQ(std::strlen(date), 17u) << date;
    EXPECT_TRUE(date[2] == '/' && date[5] == '/' && date[11] == ':' && (date[15] == 'A' || date[15] == 'P') &&
                date[16] == 'M') << date;
}

// A named file that is missing is refused: the start keeps the image it has.
TEST_F(ImgStartup, MissingStateFileIsRefusedAndTheImageKept) {
    Db_startup();   // a first start makes an image
    Db_raw_put(Db_pidx(1008), 0, 4);
    std::strcpy(load_fname12, "NOFILE.S74");
    EXPECT_EQ(Db_startup(), 0);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 4);
    EXPECT_STREQ(load_fname12, "");
}

// A file refused at a restart of the running database (LOAD typed at the console) leaves that
// database as it was, its runtime values too (the history's working pages live there): not a
// database at all, a file cut short (its check record gone with its end), random bytes. At the
// program's start, before anything ran, the same refusal takes the keep path, which starts the
// runtime values from their defaults.
TEST_F(ImgStartup, FileRefusedAtARestartKeepsTheRunningValues) {
    Db_raw_put(Db_pidx(1008), 0, 7);
    ASSERT_EQ(Save_state_file("good.s74", "good", 0), 1);
    std::string good;
    {
        std::ifstream in(dir_ + "/GOOD.S74", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(good.size(), 1000u);
    std::string noise(20000, 0);
    uint32_t x = 2463534242u;
    for (char& ch : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        ch = (char)x;
    }
    const char text[] = "hello\0this is not a database\n";
    const std::string forms[] = {std::string(text, sizeof text - 1), good.substr(0, good.size() / 2), noise};
    const int page = Db_pidx(9031);   // hist_dram_page: a runtime value
    for (const std::string& form : forms) {
        for (const bool running : {true, false}) {
            SCOPED_TRACE(std::to_string(form.size()) + (running ? " running" : " at start"));
            Db_startup();
            db_is_initialized = running;
            Db_raw_put(Db_pidx(1008), 0, 4);
            Db_raw_put(page, 3, 0x5A);
            std::ofstream(dir_ + "/BAD.S74", std::ios::binary | std::ios::trunc)
                .write(form.data(), (std::streamsize)form.size());
            std::strcpy(load_fname12, "BAD.S74");
            EXPECT_EQ(Db_startup(), 0);
            EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 4);
            EXPECT_EQ(Db_raw_get(page, 3), running ? 0x5A : 0);
            EXPECT_STREQ(load_fname12, "");
        }
    }
}

// Writes a staging file: description, NUL, two spare bytes (the second selects the mode), then
// the mode-1 stream.
static void Write_staged(const std::string& path, const char* desc) {
    Db_bytes b{};
    ASSERT_EQ(Db_save_stream(&b, 1, 528, nullptr), AOK);
    std::ofstream f(path, std::ios::binary);
    f.write(desc, (std::streamsize)std::strlen(desc) + 1);
    f.write(reinterpret_cast<const char*>(b.data), b.len);
    Db_bytes_free(&b);
}

TEST_F(ImgStartup, StagedDatabaseIsLoadedAfterABackup) {
    const uint32_t before = Clock_to_secs(nullptr);
    Db_raw_put(Db_pidx(1008), 0, 9);
    Write_staged(dir_ + "/latest.l74", "staged");
    Db_raw_put(Db_pidx(1008), 0, 2);
    Db_signature_reset();
    EXPECT_EQ(Db_startup(), 3);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 9);
    EXPECT_EQ(Hdr_signature(), SIG_NORMAL);
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/latest.b74"));
    EXPECT_EQ(Bootup().rfind("DB Loaded (", 0), 0u) << Bootup();
    Expect_stamped_since(before);
}

TEST_F(ImgStartup, StagedFileWithLongDescriptionLeavesTheImage) {
    Db_raw_put(Db_pidx(1008), 0, 2);
    Write_staged(dir_ + "/latest.l74", "0123456789012345678901234567890");   // 31 characters
    Db_signature_reset();
    EXPECT_EQ(Db_startup(), 3);
    EXPECT_EQ(Bootup(), "Load DB aborted (err=15)");
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 2);
}

TEST_F(ImgStartup, BrokenStagedLoadRestoresTheBackup) {
    const uint32_t before = Clock_to_secs(nullptr);
    Db_raw_put(Db_pidx(1008), 0, 4);
    {
        std::ofstream f(dir_ + "/latest.l74", std::ios::binary);
        const char junk[] = "bad\0\x01\x01\x00\x01\x02\x03";
        f.write(junk, sizeof junk);
    }
    Db_signature_reset();
    EXPECT_EQ(Db_startup(), 4);
    EXPECT_EQ(Bootup().rfind("DB Restored from Backup", 0), 0u) << Bootup();
    Expect_stamped_since(before);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 4);
}

TEST_F(ImgStartup, CutOffReloadIsRestoredOrCleared) {
    Db_raw_put(Db_pidx(1008), 0, 6);
    Db_bytes b{};
    ASSERT_EQ(Db_save_stream(&b, 1, 528, nullptr), AOK);
    {
        std::ofstream f(dir_ + "/latest.b74", std::ios::binary);
        f.write("unit", 5);
        f.write(reinterpret_cast<const char*>(b.data), b.len);
    }
    Db_bytes_free(&b);
    // Cut off before the header was rewritten: restored from the backup.
    Db_raw_put(Db_pidx(1008), 0, 1);
    Hdr_set_signature(SIG_RELOAD);
    Hdr_put32(HDR_VERSION, 1002200);
    EXPECT_EQ(Db_startup(), 4);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 6);
    // Cut off after it was rewritten: cleared.
    Hdr_set_signature(SIG_RELOAD);
    Hdr_put32(HDR_VERSION, DB_VERSION);
    EXPECT_EQ(Db_startup(), 2);
    EXPECT_EQ(Bootup(), "DB cleared (Load/Upgrade failed)");
}

TEST_F(ImgStartup, NetworkedUnitAlwaysStartsCleared) {
    Db_raw_put(Db_pidx(1008), 0, 6);
    const int32_t keep = unit_type;
    unit_type = 82;
    EXPECT_EQ(Db_startup(), 0);
    unit_type = keep;
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), Parm_defs[Db_pidx(1008)].dflt);
}

}  // namespace
