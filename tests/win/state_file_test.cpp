// State files and WIN74.RAM: names, save and load, the version gate, refused files.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <zlib.h>

#include "tests/Database/img_fixture.h"
#include "port/WIN-SERVICES.h"
#include "Database/DB-STARTUP.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "Database/WIN-STATE.h"

using namespace img_test;

namespace {

// Checks that the database survives a trip through a named .S74 state file or the WIN74.RAM image,
// and that unusable files are refused. Tests mostly follow one path: put known values into the
// live database, save, disturb either the memory or the file, load or restore, then compare with a
// copy taken earlier. The live database is global (sram, Db_ram and dbparm), so a simulated
// restart zeroes all three before Shell_state_startup restores the image and Db_startup checks it,
// in that order. The fixture points the profile folder at the test's own folder for the length of
// each test.
class StateFile : public Image_files_test {
  protected:
    StateFile() : Image_files_test("state") {}
    // The settings file a save writes ("Save and Load") goes into the test's folder.
    void SetUp() override {
        // The base set-up runs before dir_ is used, and TearDown undoes the two steps in reverse
        // order.
        Image_files_test::SetUp();
        Profile_set_folder(dir_.c_str());
    }
    void TearDown() override {
        Profile_set_folder(nullptr);
        Image_files_test::TearDown();
    }
    // Replaces the whole file: opening an ofstream this way truncates, so a shorter form leaves no
    // tail of a longer one.
    void Write(const std::string& name, const std::vector<uint8_t>& v) {
        std::ofstream f(dir_ + "/" + name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(v.data()), (std::streamsize)v.size());
    }
};

TEST(StateFileName, Rules) {
    struct Case { const char* in; const char* plain; const char* ext; };
    // Blanks, drive and backslash folders are dropped and the rest is put in upper case; a forward
    // slash stays part of the name. The stem may have eight characters: "abcdefgh" passes,
    // "abcdefghi" with nine gives an empty string. The longest result, eight characters plus
    // ".S74" and the terminator, fills the 13 bytes of out exactly.
    static const Case cases[] = {
        {"  c:\\dir\\Abc.s74 ", "ABC", "ABC.S74"},
        {"abcdefgh.S74", "ABCDEFGH", "ABCDEFGH.S74"},
        {"abcdefghi.S74", "", ""},
        {"abc.sav", "", ""},
        {"abc", "ABC", "ABC.S74"},
        {".S74", "", ""},
        {"dir/abc.S74", "DIR/ABC", "DIR/ABC.S74"},
        {"../up.S74", "", ""},
    };
    for (const Case& c : cases) {
        char out[13];
        EXPECT_STREQ(State_file_name(out, c.in, 0), c.plain) << c.in;
        EXPECT_STREQ(State_file_name(out, c.in, 1), c.ext) << c.in;
    }
}

TEST_F(StateFile, LayoutAndRoundTrip) {
    Populate(21);
    const Image_copy before = Take();
    ASSERT_EQ(Save_state_file("site.s74", "A description longer than thirty chars", 0), 1);
    const std::vector<uint8_t> f = Read("SITE.S74");
    ASSERT_GT(f.size(), 45u);
    // The description is cut to 30 characters, so its terminator is byte 30 and the database
    // stream starts at byte 31. The save mode is the stream's second byte, hence index 31 + 1
    // below.
    EXPECT_EQ(std::string((const char*)f.data()), "A description longer than thir");
    EXPECT_EQ(f[31 + 1], 2);   // save mode 2
    // Clearing first makes the comparison mean something: values equal to the copy can only have
    // come from the file.
    Db_clear(1, nullptr);
    ASSERT_EQ(Load_state_file("SITE.S74", nullptr, nullptr, 2), 1);
    EXPECT_EQ(First_difference(before, Take()), 0);
    EXPECT_STREQ(Hdr_text(HDR_LDFNAME), "SITE");
    EXPECT_STREQ(Last_state_file, "SITE");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/SITE.S74.tmp"));
}

TEST_F(StateFile, EmptyDescriptionLoadsBack) {
    ASSERT_EQ(Save_state_file("E.S74", "", 0), 1);
    // An empty description still takes its terminator, so the stream starts at byte 1.
    EXPECT_EQ(Read("E.S74")[0], 0);
    EXPECT_EQ(Load_state_file("E.S74", nullptr, nullptr, 2), 1);
}

TEST_F(StateFile, NamesOutsideTheRulesAreRefused) {
    for (const char* n : {"../x.S74", "x.txt", "abcdefghi.S74", "sub/../../x.S74"}) {
        EXPECT_EQ(Save_state_file(n, "d", 0), 0) << n;
        EXPECT_EQ(Load_state_file(n, nullptr, nullptr, 2), 0) << n;
    }
    // A refused name leaves nothing in the folder, not even a partly written file.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(StateFile, VersionGate) {
    ASSERT_EQ(Save_state_file("V.S74", "v", 0), 1);
    std::vector<uint8_t> f = Read("V.S74");
    // Rewrites the version number and then the check. The description "v" takes 2 bytes and the
    // number sits 4 bytes into the stream, so it occupies bytes 6 to 9, high byte first: 502249 is
    // stored as 00 07 A9 E9. The CRC covers everything before the check record and goes into that
    // record's bytes 4 to 7. Without the new CRC a refusal could come from the check and not from
    // the version.
    auto set_ext = [&](uint32_t ext) {
        for (int i = 0; i < 4; i++) f[2 + 4 + i] = (uint8_t)(ext >> (24 - 8 * i));
        // The file another release wrote carries its own check: sealed again.
        const size_t at = f.size() - STATE_CHECK_BYTES;
        const uLong crc = crc32(0L, f.data(), (uInt)at);
        for (int i = 0; i < 4; i++) f[at + 4 + i] = (uint8_t)(crc >> (24 - 8 * i));
        Write("V.S74", f);
    };
    uint8_t h16[16];
    Db_version ver{};
    // 502249 is the last number accepted and 502250 the first refused, so the pair pins the limit
    // from both sides.
    set_ext(502249);
    EXPECT_EQ(Load_state_file("V.S74", h16, &ver, 2), 1);
    EXPECT_STREQ(Loaded_version_text, "E02.249");
    set_ext(502250);
    EXPECT_EQ(Load_state_file("V.S74", h16, &ver, 2), 0);
    // The version is reported even when the load is refused, so a caller can tell the user which
    // release wrote the file.
    EXPECT_STREQ(ver.text, "E02.250");
}

TEST_F(StateFile, BadFilesAreRefusedAndTheDatabaseStays) {
    Db_raw_put(Db_pidx(1008), 0, 5);
    ASSERT_EQ(Save_state_file("G.S74", "good", 0), 1);
    const std::vector<uint8_t> good = Read("G.S74");
    // The file holds 5 and the live database 8, so a load that stored part of the file before
    // failing would show up as a difference from the copy.
    Db_raw_put(Db_pidx(1008), 0, 8);
    const Image_copy before = Take();
    // Three ways to be malformed: 40 bytes with no terminator where a description of at most 30
    // characters is expected, a description with no stream after it, and a good file that has lost
    // its last 700 bytes, the check record among them.
    std::vector<uint8_t> long_desc(40, 'x');
    Write("L.S74", long_desc);
    std::vector<uint8_t> only_desc = {'d', 0};
    Write("D.S74", only_desc);
    Write("T.S74", std::vector<uint8_t>(good.begin(), good.begin() + (long)good.size() - 700));
    for (const char* n : {"L.S74", "D.S74", "T.S74", "MISSING.S74"}) {
        EXPECT_EQ(Load_state_file(n, nullptr, nullptr, 2), 0) << n;
        EXPECT_EQ(First_difference(before, Take()), 0) << n;
    }
    EXPECT_EQ(State_load_failed, 1);
}

TEST_F(StateFile, RamImageSaveAndRestore) {
    Populate(31);
    Db_set_load_file("NAME", "desc");
    ASSERT_EQ(Save_ram_image(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/WIN74.RAM"));
    const Image_copy before = Take();
    Db_clear(1, nullptr);
    ASSERT_EQ(Restore_ram_image(), 1);
    // Category R values are not part of the restored image; everything else is.
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.class_flags & CF_R) continue;
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        // Rows kept in the image count their offset from the start of sram, while the copy's s
        // part begins after the header, so the header size is taken off. The other rows are
        // offsets into the r part as they stand.
        const uint8_t* was = Db_parm_in_image(d) ? before.s.data() + d.storage - SRAM_HDR_SIZE : before.r.data() + d.storage;
        ASSERT_EQ(std::memcmp(was, Db_storage(i), len), 0) << d.pnum;
    }
    // The load-file name set before the save does not come back with the image.
    EXPECT_STREQ(Hdr_text(HDR_LDFNAME), "");
    Db_check_image();
    // Db_check_image describes a layout difference in check_text; an empty text means the restored
    // image matches this build.
    EXPECT_STREQ(dbparm.check_text, "");
}

TEST_F(StateFile, ProgramRestartKeepsTheDatabase) {
    Db_raw_put(Db_pidx(1008), 0, 7);
    const int txt = Db_pidx(1007);
    std::strcpy((char*)Db_storage(txt) + 16, "Rack B oil");
    ASSERT_EQ(Save_ram_image(), 1);
    // A new run: memory starts empty, the shell restores WIN74.RAM, then the database starts.
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    std::memset(&dbparm, 0, sizeof dbparm);
    char line[] = "74 LOAD";
    // LOAD without a name after it selects no state file, so load_fname12 stays empty and the
    // values below come from WIN74.RAM alone.
    Shell_state_startup(line);
    EXPECT_STREQ(load_fname12, "");
    // A result of 0 means the image was used as it stands; an image that has to be converted gives
    // 1, as in RamImageOfAnotherLayoutIsConvertedAtStart.
    EXPECT_EQ(Db_startup(), 0);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 7);
    EXPECT_STREQ((const char*)Db_storage(txt) + 16, "Rack B oil");
    EXPECT_STREQ(Hdr_text(HDR_BOOTUP_MSG), "");
}

// "LOAD BAD" at start with a damaged BAD.S74 (empty, cut short, corrupted): the file is refused
// with a line naming it, and the image restored from WIN74.RAM stays whole.
std::string refused_diag;
TEST_F(StateFile, DamagedStateFileNamedAtStartIsRefusedAndTheImageStays) {
    Db_raw_put(Db_pidx(1008), 0, 7);
    const int txt = Db_pidx(1007);
    std::strcpy((char*)Db_storage(txt) + 16, "Rack B oil");
    ASSERT_EQ(Save_state_file("good.s74", "good", 0), 1);
    const std::vector<uint8_t> good = Read("GOOD.S74");
    ASSERT_EQ(Save_ram_image(), 1);
    std::vector<uint8_t> corrupted = good;
    // Exclusive-or with a non-zero value changes each of the 64 bytes, whatever they held, and
    // leaves the file size as it was.
    for (size_t i = good.size() / 3; i < good.size() / 3 + 64; i++) corrupted[i] ^= 0xA5;
    const std::vector<uint8_t> forms[] = {{}, std::vector<uint8_t>(good.begin(), good.begin() + (long)good.size() / 2),
                                          corrupted};
    // The sink is a plain function pointer, so the lambda can capture nothing; that is why the
    // text is gathered in a variable outside the test.
    Port_set_diag_sink([](const char* t) { refused_diag += t; });
    for (const auto& bad : forms) {
        Write("BAD.S74", bad);
        // Memory is wiped on every pass, so the 7 and the text read back cannot be left over from
        // the pass before.
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        std::memset(&dbparm, 0, sizeof dbparm);
        refused_diag.clear();
        char line[] = "LOAD BAD";
        Shell_state_startup(line);
        EXPECT_STREQ(load_fname12, "BAD.S74");
        EXPECT_EQ(Db_startup(), 0) << bad.size();
        EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 7) << bad.size();
        EXPECT_STREQ((const char*)Db_storage(txt) + 16, "Rack B oil") << bad.size();
        EXPECT_NE(refused_diag.find("State file BAD.S74 was not loaded"), std::string::npos) << refused_diag;
    }
    // The sink outlives the test unless it is reset, and later tests would go on adding to this
    // text.
    Port_set_diag_sink(nullptr);
}

// An image whose heap-backed values need more room than the heap has (written into the live
// storage directly, as no write does): the restore keeps every value, and the start-up says so
// in one line and collects the heap at most once (the fix-up's own collection).
std::string start_diag;
TEST_F(StateFile, OverfullHeapImageStartsWithOneMessageAndNoRepeatedCollection) {
    Populate(29);
    ASSERT_EQ(Save_ram_image(), 1);
    const Image_copy before = Take();
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    std::memset(&dbparm, 0, sizeof dbparm);
    start_diag.clear();
    Port_set_diag_sink([](const char* t) { start_diag += t; });
    char line[] = "74";
    Shell_state_startup(line);
    // Compared before Db_startup runs, so the result speaks for the restore alone and not for the
    // fix-up. Derived rows are left out of the comparison.
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (!(d.attr_flags & AF_m) || Derived(i)) continue;
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        ASSERT_EQ(std::memcmp(before.r.data() + d.storage, Db_storage(i), len), 0) << d.pnum;
    }
    const int path = Db_startup();
    Port_set_diag_sink(nullptr);
    EXPECT_EQ(path, 0);
    // Counts occurrences by searching again from one character past each hit, which ends when find
    // returns npos.
    auto count = [](const std::string& what) {
        int n = 0;
        for (size_t at = start_diag.find(what); at != std::string::npos; at = start_diag.find(what, at + 1)) n++;
        return n;
    };
    EXPECT_EQ(count("DB Heap FULL!"), 1) << start_diag;
    EXPECT_LE(count("Begin Dbheap_garbage_collect"), 1) << start_diag;
    EXPECT_EQ(count("FIX p="), 0) << start_diag;
}

TEST_F(StateFile, RamImageOfAnotherLayoutIsConvertedAtStart) {
    // WIN74.RAM written by a build in which W was a signed word.
    const int w = Find_word_tenths_pair();
    ASSERT_NE(w, 0);
    Db_raw_put(Db_pidx(w), 0, 1234);
    Db_raw_put(Db_pidx(1008), 0, 7);
    // Parameter 4784 holds the kind of each row as the image describes it, indexed by row.
    // Changing the entry for w before the save makes the file look like one from a build with
    // another layout.
    Db_raw_put(Db_pidx(4784), Db_pidx(w), BK_SWORD);
    ASSERT_EQ(Save_ram_image(), 1);
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    std::memset(&dbparm, 0, sizeof dbparm);
    ASSERT_EQ(Restore_ram_image(), 1);
    // The message gives the stored kind first and this build's kind second.
    EXPECT_EQ(std::string(dbparm.check_text), std::string("p") + std::to_string(w) + " dtype 3=>1");
    EXPECT_EQ(Db_startup(), 1);
    // 1234 has the same value as a signed and as an unsigned word, so the conversion must keep it
    // exactly.
    EXPECT_EQ(Db_raw_get(Db_pidx(w), 0), 1234);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 7);
    Db_check_image();
    EXPECT_STREQ(dbparm.check_text, "");
}

// A WIN74.RAM of another layout is restored as it was stored: heap blocks included (no rebuild
// follows from the live values before the start-up converts).
TEST_F(StateFile, RamImageOfAnotherLayoutKeepsItsHeapBlocks) {
    Populate(17);
    const int w = Find_word_tenths_pair();
    ASSERT_NE(w, 0);
    Db_raw_put(Db_pidx(4784), Db_pidx(w), BK_SWORD);
    ASSERT_EQ(Save_ram_image(), 1);
    struct Block { uint16_t pnum; std::vector<uint8_t> bytes; };
    std::vector<Block> blocks;
    Db_check_image();
    for (int k = 0; k < dbparm.cnt; k++) {
        Db_row r;
        // Keeps heap rows that have an address and are not marked IS_NOCOPY. The size is the
        // element size times all three dimensions, so 2-byte elements in 3 by 4 by 1 take 24
        // bytes; a block that would run past the end of sram is skipped before it is read.
        if (!Db_map_row(k, &r) || !(r.is & IS_HEAP) || (r.is & IS_NOCOPY) || !r.addr) continue;
        const size_t n = (size_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2];
        if (r.addr + n > SRAM_SIZE) continue;
        blocks.push_back({r.pnum, {sram + r.addr, sram + r.addr + n}});
    }
    // Guards against an empty pass: with no blocks collected the comparison loop below would check
    // nothing and succeed.
    ASSERT_GT(blocks.size(), 10u);
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    std::memset(&dbparm, 0, sizeof dbparm);
    ASSERT_EQ(Restore_ram_image(), 1);
    for (const Block& b : blocks) {
        Db_row r;
        // The row is looked up again by parameter number, and the address used is the one the map
        // gives after the restore, not the one seen before it.
        ASSERT_TRUE(Db_map_row(Db_row_of_pnum(b.pnum), &r)) << b.pnum;
        EXPECT_EQ(std::memcmp(sram + r.addr, b.bytes.data(), b.bytes.size()), 0) << b.pnum;
    }
}

// Repeated text and record elements are restored over whatever the rows held: every element of
// a repeat, the last one included.
TEST_F(StateFile, RepeatedTextAndRecordElementsAreRestored) {
    int rows[2] = {-1, -1};   // a text row and a record row kept in the image, several elements each
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        const int k = d.base_kind == BK_TEXT ? 0 : d.base_kind == BK_ARRAY ? 1 : -1;
        // Takes the first row of each sort that fits. Four elements make a real repeat, and 3
        // bytes leave room for the two marker bytes and a zero, which ends the string in a text
        // row.
        if (k < 0 || rows[k] >= 0 || (d.class_flags & CF_R) || (d.attr_flags & AF_m) || Self_desc(d.pnum) ||
            Derived(i) || Db_elem_count(d) < 4 || d.elem_size < 3)
            continue;
        rows[k] = i;
    }
    ASSERT_GE(rows[0], 0);
    ASSERT_GE(rows[1], 0);
    // Gives every element of the row the same bytes: a, b, then zeros.
    auto fill = [](int i, uint8_t a, uint8_t b) {
        const Parm_def& d = Parm_defs[i];
        for (int32_t e = 0; e < Db_elem_count(d); e++) {
            uint8_t* at = Db_storage(i) + (size_t)e * d.elem_size;
            std::memset(at, 0, d.elem_size);
            at[0] = a;
            at[1] = b;
        }
    };
    for (int i : rows) fill(i, 'A', 'B');
    ASSERT_EQ(Save_ram_image(), 1);
    std::vector<std::vector<uint8_t>> want;
    for (int i : rows) want.emplace_back(Db_storage(i), Db_storage(i) + (size_t)Db_elem_count(Parm_defs[i]) * Parm_defs[i].elem_size);
    // Memory is overwritten and not cleared, so an element the restore misses still reads "ZY" and
    // fails the comparison.
    for (int i : rows) fill(i, 'Z', 'Y');
    ASSERT_EQ(Restore_ram_image(), 1);
    for (int k = 0; k < 2; k++)
        EXPECT_EQ(std::memcmp(Db_storage(rows[k]), want[k].data(), want[k].size()), 0) << Parm_defs[rows[k]].pnum;
}

TEST_F(StateFile, DamagedRamImageLeavesTheDatabase) {
    ASSERT_EQ(Save_ram_image(), 1);
    std::vector<uint8_t> f = Read("WIN74.RAM");
    f.resize(f.size() - 300);
    Write("WIN74.RAM", f);
    // Changed after the save, so the live database is no longer simply what was saved when the
    // shortened file is refused.
    Db_raw_put(Db_pidx(1008), 0, 8);
    const Image_copy before = Take();
    EXPECT_EQ(Restore_ram_image(), 0);
    EXPECT_EQ(First_difference(before, Take()), 0);
}

// A FIFO under the image's name is not opened (the open would wait for a writer for ever): the
// start-up goes on without the image. Run in a child bounded by an alarm.
TEST_F(StateFile, FifoNamedLikeTheRamImageDoesNotBlock) {
    ASSERT_EQ(::mkfifo((dir_ + "/WIN74.RAM").c_str(), 0600), 0);
    pid_t pid = ::fork();
    // The child reports through its exit code, 0 when the restore was refused. _exit leaves
    // without running the exit handlers and buffer flushes inherited from the test program. If the
    // open blocks, SIGALRM ends the child after 5 seconds, so it did not exit normally and
    // WIFEXITED below is false.
    if (pid == 0) {
        ::alarm(5);
        ::_exit(Restore_ram_image() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "blocked in open";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Temporary files of our own names left by a kill are removed at start; other files stay.
TEST_F(StateFile, StaleTemporaryFilesAreRemoved) {
    Profile_set_folder(dir_.c_str());
    const char* stale[] = {"WIN74.RAM.~tmp", "SITE.S74.~tmp", "OCTL-RC.3.tmp", "VQA82.INI.tmp"};
    // The ending alone does not condemn a file: notes.tmp stays because its stem is not one of the
    // program's own, and the finished files stay beside their temporaries.
    const char* kept[] = {"WIN74.RAM", "notes.tmp", "SITE.S74"};
    for (const char* n : stale) Write(n, {1});
    for (const char* n : kept) Write(n, {1});
    Remove_stale_temp_files();
    Profile_set_folder(nullptr);
    for (const char* n : stale) EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + n)) << n;
    for (const char* n : kept) EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + n)) << n;
}

TEST_F(StateFile, QuickUploadNames) {
    const int fname = Db_pidx(Db_pnum_of_name("quik_s74_fname8"));
    const int hw = Db_pidx(Db_pnum_of_name("quik_74_neuron_id"));
    // A name that is not found gives a negative index, which must not reach Db_storage.
    ASSERT_GE(fname, 0);
    ASSERT_GE(hw, 0);
    std::strcpy((char*)Db_storage(fname), "SITE");
    std::memcpy(Db_storage(hw), "\x01\x02\x03\x04", 4);
    uint8_t me[16];
    Get_node_identity(me);
    std::vector<uint8_t> other(me, me + 16);
    other[12] ^= 0x55;                             // another controller's hardware id
    Write("SITE.S74", std::vector<uint8_t>{'x', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    { auto f = Read("SITE.S74"); std::memcpy(f.data() + f.size() - 16, other.data(), 16); Write("SITE.S74", f); }
    Write("ZZ-00001.S74", std::vector<uint8_t>(20, 0));
    Write("ZZ-00002.S74", std::vector<uint8_t>(20, 0));
    char load[13], save[13], del[13];
    // SITE is taken by another controller's file, and neither numbered file carries this
    // controller's identity, so nothing is loaded and the save goes to the next free number, 3.
    EXPECT_EQ(Choose_quick_upload_names(load, save, del), 0);
    EXPECT_STREQ(load, "");
    EXPECT_STREQ(save, "ZZ-00003");
    EXPECT_STREQ(del, "");
    // A numbered file carrying this controller's identity is loaded and gives way to the
    // configured name only when that one is free.
    std::vector<uint8_t> mine(4, 0);
    mine.insert(mine.end(), me, me + 16);
    // Four bytes precede the identity, so index 4 is its first byte. The call below returns this
    // 7, and the file still counts as this controller's although that byte was changed.
    mine[4] = 7;   // revision word 7
    Write("ZZ-00002.S74", mine);
    EXPECT_EQ(Choose_quick_upload_names(load, save, del), 7);
    EXPECT_STREQ(load, "ZZ-00002");
    EXPECT_STREQ(save, "ZZ-00002");
    EXPECT_STREQ(del, "");
}

TEST(StateFileArg, CommandLineWords) {
    struct Case { const char* line; const char* name; const char* rest; };
    // The words taken are overwritten with blanks in place, so the rest keeps its position: "LOAD
    // x.s74;" becomes 11 blanks before STARTR. A bare name counts if it has the extension, and
    // LOAD counts only as the first word. A name that is too long gives no file but is blanked all
    // the same.
    static const Case cases[] = {
        {"LOAD x.s74;STARTR", "X.S74", "           STARTR"},
        {"mydata.S74", "MYDATA.S74", "          "},
        {"load  site ", "SITE.S74", "           "},
        {"STARTR;LOAD x", "", "STARTR;LOAD x"},
        {"LOAD averyverylongname.s74", "", "                          "},
    };
    for (const Case& c : cases) {
        char line[64], out[13];
        // Copied into a writable buffer because the call changes the line itself.
        std::strcpy(line, c.line);
        Take_state_file_arg(line, out);
        EXPECT_STREQ(out, c.name) << c.line;
        EXPECT_STREQ(line, c.rest) << c.line;
    }
}

}  // namespace
