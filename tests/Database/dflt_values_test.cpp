// Computed default values: each case sets one element to its default through the real
// Db_setdefault path (store handler -> default function) and reads it back.  Elements are filled
// with other bytes first, so an element the rule leaves alone must come back as the static default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"

#include "../kernel/phrase_test_util.h"

// Defined with the default functions (Database/DFLT-VALUES.cpp).
int Dflt_rule_pnums(int* out, int max);
int Db_default_password(char* out, int size);
const char* Pvcs_file_name(int row);
// Returns the length of the text written, which is cut to size - 1 characters and a NUL, or 0 for
// a row that has no text.
int Pvcs_revision_text(char* out, int size, int row, int run_mode);
void Default_val_4301(Db_store_req* req);

namespace {

// The marker is a number that no case may expect as a real default, because the number test
// replaces it with the dflt field of the parameter's definition.
constexpr int32_t STATIC = INT32_MIN;   // expected: the definition's static default

// The fixed clock of the tests: 2026-03-07 14:05:09.
Clock_rec Test_clock() {
    Clock_rec c{};
    c.second = 9; c.minute = 5; c.hour = 14; c.day = 7; c.month = 3; c.year = 26; c.century = 20;
    return c;
}

// Each test starts from zeroed database memory, run mode 74, display language 0, a fixed clock and
// an empty settings folder, so a default that depends on one of these gives the same result in any
// test order. Tests change the run mode and language freely, and TearDown puts them back for the
// suites that follow.
class DfltTest : public ::testing::Test {
protected:
    // mkdtemp replaces the six X characters in place, so this has to be a writable array. A new
    // fixture object per test brings the pattern back.
    char folder_[64] = "/tmp/dflt_values_XXXXXX";
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        unit_type = 74;
        Mmi_display_language = 0;
        Build_mmi_name_tables();
        Clock_rec c = Test_clock();
        Clock_set_host_override(Clock_to_secs(&c));
        // With an offset of 0 the program's clock equals the override exactly; an offset left by
        // another test would shift the dates and times expected below.
        Set_clock_offset_secs(0);
        ASSERT_NE(mkdtemp(folder_), nullptr);
        Profile_set_folder(folder_);   // no stray settings file
    }
    void TearDown() override {
        unit_type = 74;
        Mmi_display_language = 0;
        Clock_set_host_override(-1);
        // The settings code is taken off the folder before the folder is deleted.
        Profile_set_folder(nullptr);
        std::string cmd = std::string("rm -rf ") + folder_;
        (void)!std::system(cmd.c_str());
    }

    // Element offset of 1-based indexes (row-major).
    static int32_t Elem(int pnum, const std::vector<int>& idx) {
        // Takes one index per dimension of the parameter, as idx is read up to ndims. With sizes
        // 25 and 5, say, indexes 7 and 3 give 6 after the first step and 6 * 5 + 2 = 32 after the
        // second; a parameter without dimensions gives 0.
        const Parm_def& d = Parm_defs[Db_pidx(pnum)];
        int32_t off = 0;
        for (int k = 0; k < d.ndims; k++) off = off * Db_dim_size(d, k) + (idx[k] - 1);
        return off;
    }
    // Fills the element with 0x5A bytes, sets it to its default and returns its bytes.
    static std::vector<uint8_t> Default_bytes(int pnum, const std::vector<int>& idx) {
        const int pidx = Db_pidx(pnum);
        const Parm_def& d = Parm_defs[pidx];
        // Points into the live database storage, so the bytes written by Db_setdefault below can
        // be read through the same pointer.
        uint8_t* p = Db_elem_storage(pidx, Elem(pnum, idx));
        std::memset(p, 0x5A, d.elem_size);
        int rc = -1;
        // A parameter over board points takes the BPINDEX selector before its index. Such a call
        // passes two words for one index, which is why it cannot go through the switch on the
        // number of indexes.
        if (d.bp_role == BPR_ARRAY) rc = Db_setdefault(pnum, BPINDEX, idx[0]);   // an array over board points
        else switch (idx.size()) {
        // Db_setdefault reads as many address words as the parameter has dimensions, so the case's
        // index list must have exactly that length. The last branch expects three indexes.
        case 0: rc = Db_setdefault(pnum); break;
        case 1: rc = Db_setdefault(pnum, idx[0]); break;
        case 2: rc = Db_setdefault(pnum, idx[0], idx[1]); break;
        default: rc = Db_setdefault(pnum, idx[0], idx[1], idx[2]); break;
        }
        EXPECT_EQ(rc, AOK) << "pnum " << pnum;
        return std::vector<uint8_t>(p, p + d.elem_size);
    }
    static int32_t Default_number(int pnum, const std::vector<int>& idx) {
        // The bytes returned are not needed here; the call is made for its effect on the storage,
        // which is then read as the stored integer. A float therefore comes back in tenths, 0.6 as
        // 6.
        Default_bytes(pnum, idx);
        return Db_raw_get(Db_pidx(pnum), Elem(pnum, idx));
    }
    static std::string Default_text(int pnum, const std::vector<int>& idx) {
        // The text ends at the first NUL in the element. Since the element was filled with 0x5A
        // before, that NUL must come from the default itself, and an element without one would be
        // read past its end.
        std::vector<uint8_t> b = Default_bytes(pnum, idx);
        return std::string(reinterpret_cast<const char*>(b.data()));
    }
};

// Blanks are dropped first and the digits then taken in pairs, so the grouping in the tables is
// free: "FF7F 00" gives the three bytes FF, 7F and 00. An odd digit at the end would be ignored.
std::vector<uint8_t> Hex(const char* s) {
    std::vector<uint8_t> out;
    std::string digits;
    for (; *s; s++)
        if (*s != ' ') digits += *s;
    for (size_t k = 0; k + 1 < digits.size(); k += 2) out.push_back((uint8_t)std::stoi(digits.substr(k, 2), nullptr, 16));
    return out;
}

struct Number_case {
    int pnum;
    std::vector<int> idx;
    int mode;            // run mode
    int32_t expect;      // stored value (tenths for floats), or STATIC
};

TEST_F(DfltTest, NumbersByIndexRunModeAndConstant) {
    const Number_case cases[] = {
        {1025, {1}, 74, 6},          {1025, {10}, 74, 24},        // inverter diff multiplier, tenths
        {1027, {7}, 74, 2},          {1027, {10}, 74, 6},         {1028, {1}, 74, 7},
        {1028, {6}, 74, 4},          {1029, {5}, 74, 3},          {1029, {10}, 74, 9},
        {1031, {4}, 74, 4},          {1031, {10}, 74, 12},
        {3362, {3, 1}, 74, 600},     {3362, {25, 2}, 74, 750},    {3362, {1, 4}, 74, 940},
        {3520, {1, 3}, 74, 580},     {3520, {7, 5}, 74, 700},     {3521, {2, 2}, 74, 800},
        {3521, {2, 4}, 74, 710},     {3522, {1, 3}, 74, 970},     {3522, {1, 5}, 74, 800},
        {4795, {}, 74, 74},          {4795, {}, 82, STATIC},
        {4801, {}, 74, 2},           {4802, {}, 74, 4},           {4803, {}, 74, 1},
        {4804, {}, 74, 3},           {4805, {}, 74, 0},           {4807, {}, 74, 1},
        {4806, {1}, 74, 0},          {4806, {2}, 74, STATIC},
        {4808, {1}, 74, 128},        {4808, {2}, 74, STATIC},
        {4827, {3, 1}, 74, 50},      {4827, {7, 1}, 74, 50},      {4827, {3, 2}, 74, STATIC},
        {4832, {}, 74, 5},           {4834, {}, 74, 100},         {4835, {}, 74, 10},
        {4836, {}, 74, 5},           {4838, {}, 74, 100},
        {4848, {2}, 74, 1},          {4848, {2}, 82, STATIC},
        {4865, {1}, 74, 5},          {4865, {4}, 74, STATIC},     // temperature vs pressure sensor
        {4866, {}, 74, 255},         {4866, {}, 82, 254},
        {4896, {8}, 74, 300},        {4896, {10}, 74, 0},         {4896, {17}, 74, 600},
        {4896, {1}, 74, 120},
        {4903, {1}, 74, 0},          {4903, {2}, 74, 2},          {4903, {23}, 74, 2},
        {4915, {1}, 74, 16777215},   {4915, {2}, 74, 4186108},    {4915, {3}, 74, 1888000},
        {4915, {4}, 74, STATIC},
        {5114, {}, 82, 0},           {5114, {}, 74, 1},
        {5616, {}, 74, STATIC},      {5674, {}, 74, 80},          {5679, {}, 82, 21},
        {7110, {11, 2}, 74, 1},      {7110, {10, 2}, 74, STATIC}, {7110, {11, 8}, 74, 1},
        {7111, {13}, 74, 1},         {7111, {19}, 74, 1},         {7111, {12}, 74, STATIC},
        {7111, {20}, 74, STATIC},
        {7113, {5}, 74, 0},          {7114, {5}, 74, 0},          {7115, {5}, 74, 0},
        {7131, {}, 74, 1},           {7631, {}, 74, 2},
    };
    for (const Number_case& c : cases) {
        // The run mode must be set before the default is computed, because the same element may
        // have another default in another mode: 4866 gives 255 in mode 74 and 254 in mode 82.
        unit_type = c.mode;
        const int32_t want = c.expect == STATIC ? Parm_defs[Db_pidx(c.pnum)].dflt : c.expect;
        EXPECT_EQ(Default_number(c.pnum, c.idx), want) << "pnum " << c.pnum << " mode " << c.mode;
    }
}

TEST_F(DfltTest, WholeParameterDefaultsEveryElement) {
    // Defaulting with ALL runs the function once per element.
    ASSERT_EQ(Db_setdefault(1030, ALL), AOK);
    // Raw offsets count from 0 and indexes from 1. The expected values fall from 12 for element 1
    // to 3 for element 10, so a function that ran once and filled all the elements alike would
    // fail.
    for (int i = 1; i <= 10; i++) EXPECT_EQ(Db_raw_get(Db_pidx(1030), i - 1), 13 - i) << i;
    ASSERT_EQ(Db_setdefault(3520, ALL, ALL), AOK);
    EXPECT_EQ(Db_raw_get(Db_pidx(3520), Elem(3520, {25, 3})), 580);
}

TEST_F(DfltTest, LanguageEnableFollowsDisplayLanguage) {
    // Languages count from 0 and elements from 1, so display language 3 switches on element 4.
    // Element 1, language 0, is on as well.
    Mmi_display_language = 3;
    for (int pnum : {4814, 5117}) {
        ASSERT_EQ(Db_setdefault(pnum, ALL), AOK);
        for (int i = 1; i <= 15; i++)
            EXPECT_EQ(Db_raw_get(Db_pidx(pnum), i - 1), (i == 1 || i == 4) ? 1 : 0) << pnum << " " << i;
    }
}

TEST_F(DfltTest, WatchedParametersFollowAttributeBit7InRunMode74Only) {
    const int pidx = Db_pidx(4791);
    // The storage is filled with 9, neither of the two expected values, so an element that the
    // default skips shows up.
    std::memset(Db_storage(pidx), 9, (size_t)Db_elem_count(Parm_defs[pidx]) * Parm_defs[pidx].elem_size);
    ASSERT_EQ(Db_setdefault(4791, ALL), AOK);
    for (int i = 0; i < Db_elem_count(Parm_defs[pidx]); i++) {
        // Element i belongs to the definition at position i of Parm_defs. The parameter may have
        // more elements than there are definitions; the bound is tested first so the table is not
        // read past its end, and those elements are expected to be 0.
        const bool watched = i < NUM_PARMS && (Parm_defs[i].attr_flags & AF_7);
        ASSERT_EQ(Db_raw_get(pidx, i), watched ? 1 : 0) << i;
    }
    unit_type = 82;
    // The storage still holds the ones from the mode 74 pass, so this also shows that mode 82
    // clears them.
    ASSERT_EQ(Db_setdefault(4791, ALL), AOK);
    for (int i = 0; i < NUM_PARMS; i++) ASSERT_EQ(Db_raw_get(pidx, i), 0) << i;
}

struct Text_case {
    int pnum;
    std::vector<int> idx;
    int mode;
    const char* expect;
};

TEST_F(DfltTest, TextsFromPhrasesAndTables) {
    // Elements of one parameter can draw on several phrases, each with its own count: in 7116
    // element 10 is relay letter J, element 13 is phone 13 - 12 = 1 and element 16 is network 16 -
    // 15 = 1. In 5011 the network connections start at element 4.
    const Text_case cases[] = {
        {1108, {5}, 74, "Suction"},
        {1541, {2, 3}, 74, "Level 3"},
        {4796, {1}, 74, "ZZ222222"},          {4796, {1}, 82, "ZZ000000"},
        {4796, {2}, 74, ""},
        {4901, {1}, 74, "Supervisor"},        {4901, {2}, 74, "Name"},
        {4901, {23}, 74, "Name"},
        {4902, {1}, 74, "93817"},             {4902, {2}, 74, ""},
        {4914, {1}, 74, "Supervisor"},        {4914, {2}, 74, "Service"},
        {4914, {3}, 74, "Daily User"},        {4914, {4}, 74, "Custom"},
        {4914, {7}, 74, "Custom"},
        {5008, {1}, 74, "AT&FEQV1X4&C1&D2S0=1\\Q0\\J0\\N7%B16"},
        {5008, {2}, 74, "AT&FEQV1X4&C1&D2S0=1&K0&Q0"}, {5008, {3}, 74, "AT&FEQV1X4&C1&D2S0=1&K0&Q0"},
        {5008, {4}, 74, "AT"},                {5008, {6}, 74, "AT"},
        {5008, {7}, 74, "AT&FEQV1X4&C1&D2S0=1&K0W0&W0&W1"}, {5008, {8}, 74, "AT&FEQV1X4&C1&D2S0=1&K0W0&W0&W1"},
        {5008, {9}, 74, "AT&FEQV1X4&M4&K0&A0&B1&W0&W1"},
        {5008, {10}, 74, "AT&FEQV1X4&C1&D2S0=1&K0W0\\N3"}, {5008, {12}, 74, "AT&FEQV1X4&C1&D2S0=1&K0W0\\N3"},
        {5008, {11}, 74, "ATE0Q0V1S0=001"},
        {5011, {1}, 74, "Phone 1"},           {5011, {3}, 74, "Phone 3"},
        {5011, {4}, 74, "Network Conn 1"},    {5011, {5}, 74, "Network Conn 2"},
        {5011, {8}, 74, "Network Conn 5"},
        {5021, {6}, 74, "AT"},
        {5562, {10}, 74, "Conv 10"},
        {7116, {1}, 74, "Relay A"},           {7116, {10}, 74, "Relay J"},
        {7116, {11}, 74, "Front LED"},        {7116, {12}, 74, "Buzzer"},
        {7116, {13}, 74, "Phone 1"},          {7116, {15}, 74, "Phone 3"},
        {7116, {16}, 74, "Network 1"},        {7116, {19}, 74, "Network 4"},
        {7116, {20}, 74, "Printer"},          {7116, {21}, 74, "Int. relay"},
        {5623, {}, 74, ""},                   {5626, {}, 82, ""},
    };
    for (const Text_case& c : cases) {
        unit_type = c.mode;
        EXPECT_EQ(Default_text(c.pnum, c.idx), c.expect) << "pnum " << c.pnum << " mode " << c.mode;
    }
}

TEST_F(DfltTest, PhrasesInTheDisplayLanguageCheckedAndCut) {
    auto eng = Numbered_entries("e");
    auto spa = Numbered_entries("s");
    eng[3490] = "Suction";     spa[3490] = "Aspiracion";
    eng[1982] = "Level";       spa[1982] = "Nivel";
    eng[3033] = "Relay %c";    spa[3033] = "Rele %s";      // a translation that does not fit its argument
    eng[2810] = "Phone %d";    spa[2810] = "Telefono %d";
    eng[2370] = "Name";        spa[2370] = "Nombre de usuario de la central sin asignar";   // longer than the field
    Test_archive a({{"eng.lng", Lng_file("eng", eng)}, {"spa.lng", Lng_file("spa", spa)}});
    a.Load();
    // Language 1 is the Spanish file of the archive loaded above.
    Mmi_display_language = 1;
    EXPECT_EQ(Default_text(1108, {1}), "Aspiracion");
    EXPECT_EQ(Default_text(1541, {1, 2}), "Nivel 2");
    EXPECT_EQ(Default_text(7116, {2}), "Relay B");      // the English format is used instead
    EXPECT_EQ(Default_text(7116, {14}), "Telefono 2");
    EXPECT_EQ(Default_text(4901, {3}), "Nombre de usuario de la centr");   // 29 characters and the NUL
    // The language is looked up whenever a default is computed, so going back to 0 gives the
    // English phrase without loading the archive again.
    Mmi_display_language = 0;
    EXPECT_EQ(Default_text(1108, {1}), "Suction");
}

TEST_F(DfltTest, RevisionTextsByRunMode) {
    char want[64];
    for (int row : {1, 18}) {
        // An empty file name would make the comparisons below meaningless, so the row must have
        // one.
        ASSERT_STRNE(Pvcs_file_name(row), "");
        unit_type = 74;
        Pvcs_revision_text(want, (int)sizeof want, row, 74);
        EXPECT_EQ(Default_text(4800, {row}), want);
        EXPECT_EQ(want[0], ' ');
        EXPECT_NE(want[1], '?');
        unit_type = 82;
        const std::string t = Default_text(4800, {row});
        EXPECT_EQ(t.substr(0, 17), " ?               ");
        // In mode 82 a 17-character prefix takes the place of the single leading blank of mode 74,
        // hence the comparison from the second character of the mode 74 text.
        EXPECT_EQ(t.substr(17), std::string(want + 1));
    }
    // The number ends at a blank or '$' and fits the 33-byte element with the run-mode-82 prefix.
    Pvcs_revision_text(want, (int)sizeof want, 1, 82);
    EXPECT_STREQ(want, " ?               1.41");
    // A buffer of 6 holds 5 characters and the NUL, and the return value is the length after the
    // cut, not the length the full text would have.
    EXPECT_EQ(Pvcs_revision_text(want, 6, 1, 82), 5);   // cut to the buffer
    EXPECT_STREQ(want, " ?   ");
    EXPECT_EQ(Pvcs_revision_text(want, (int)sizeof want, 19, 74), 0);
}

TEST_F(DfltTest, DefaultPasswordComesFromTheSettingsFile) {
    ASSERT_EQ(Profile_write_string(INI_FILE, INI_WIN74, "DefaultPassword", "24680"), 1);
    EXPECT_EQ(Default_text(4902, {1}), "24680");
    // The setting applies to the first element; the others stay empty.
    EXPECT_EQ(Default_text(4902, {5}), "");
    // A value that does not fit a password field is not used.
    for (const char* bad : {"", "1234567890123456"}) {
        ASSERT_EQ(Profile_write_string(INI_FILE, INI_WIN74, "DefaultPassword", bad), 1);
        char pw[16];
        Db_default_password(pw, (int)sizeof pw);
        EXPECT_STREQ(pw, "93817") << "setting \"" << bad << "\"";
    }
}

TEST_F(DfltTest, ServiceCodesComeFromTheSettingsFile) {
    EXPECT_EQ(Db_clear_database_code(), 47083);
    EXPECT_EQ(Db_commands_page_code(), 83729);
    // The codes were read once before the settings existed, so the new value can only appear if
    // the settings file is consulted again on each call.
    ASSERT_EQ(Profile_write_string(INI_FILE, INI_WIN74, "ClearDatabaseCode", "12345"), 1);
    ASSERT_EQ(Profile_write_string(INI_FILE, INI_WIN74, "CommandsPageCode", "12"), 1);
    EXPECT_EQ(Db_clear_database_code(), 12345);
    EXPECT_EQ(Db_commands_page_code(), 83729);  // no five-digit code: the default stays
}

struct Record_case {
    int pnum;
    std::vector<int> idx;
    int mode;
    const char* bytes;   // hex, blanks ignored
};

TEST_F(DfltTest, RecordLayouts) {
    // Words are stored low byte first, so FF7F is 0x7FFF, or 32767.
    const Record_case cases[] = {
        {1041, {4}, 74, "FF7F FF7F FF7F FF7F FF7F FF7F"},
        {3504, {9}, 74, "FF7F FF7F FF7F FF7F FF7F 0000 FF7F FF7F FF7F 00"},
        {3506, {162}, 74, "FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F 00"},
        {4070, {3}, 74, "00 03 E8 19 19 3C"},
        {4301, {1}, 74, "0000000000 0000000000 0000000000 0000000000 40 00"},
        {4301, {1}, 82, "0000000000 0000000000 0000000000 0000000000 D0 00"},
        {4310, {2}, 74, "FF7F FF7F FF7F FF7F FF7F FF7F 0000 0000 0000 00000000 0000 000000 7F7F7F"},
        {4311, {2}, 74, "FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F 7F7F"},
        {4312, {2}, 74, "FF7F FF7F FF7F FF7F FF7F FF7F 00000000 0000000000000000"},
        {4313, {2}, 74, "FF7F FF7F FF7F FF7F FF7F FF7F FF7F FF7F 020202020202"},
        {4314, {2}, 74, "0000 FF7F FF7F 00 01 000000000000"},
        {4692, {2}, 74, "FF00 FF7F FF7F FF7F 0000000000000000 0000 0000 0000"},
        {4693, {2}, 74, "0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000000000000000000000000000000000000000"},   // 53 bytes
        {5401, {1, 1}, 74, "3F 00000000000000"},
        {5401, {1, 2}, 74, "8C 00000000000000"},
        {5401, {7, 3}, 74, "3F 00000000000000"},
        {5401, {7, 4}, 74, "00 00000000000000"},
    };
    for (const Record_case& c : cases) {
        unit_type = c.mode;
        // Comparing the vectors also compares their lengths, so each string has to spell out the
        // whole element, trailing zeros included.
        EXPECT_EQ(Default_bytes(c.pnum, c.idx), Hex(c.bytes)) << "pnum " << c.pnum << " mode " << c.mode;
    }
}

TEST_F(DfltTest, RunModeByteKeepsTheLowNibbleOfTheCandidate) {
    // octl_rtc_current_value byte 20 becomes (byte AND 0x0F) OR 0x40 in run mode 74, OR 0xD0 in
    // run mode 82; the engine hands the static fill, so call the function with other bytes too.
    for (int mode : {74, 82}) {
        unit_type = mode;
        Db_store_req r{};
        r.pnum = 4301;
        r.pidx = Db_pidx(4301);
        // The request is built by hand here, so its pointers must be aimed at its own arrays: the
        // default function finds the indexes through dimlist and the candidate bytes through
        // new_text.
        r.dimlist = r.dims;
        r.dims[DK_OCTL] = 7;
        r.new_text = r.new_area;
        // The fill covers the whole area and not just the element, so a write beyond byte 21 is
        // noticed. For byte 20 the low nibble of 0x3C is 0x0C, which gives 0x4C with 0x40 and 0xDC
        // with 0xD0.
        std::memset(r.new_area, 0x3C, sizeof r.new_area);
        Default_val_4301(&r);
        for (int k = 0; k < 22; k++)
            EXPECT_EQ((uint8_t)r.new_area[k], k == 20 ? (mode == 74 ? 0x4C : 0xDC) : 0x3C) << mode << " " << k;
        EXPECT_EQ((uint8_t)r.new_area[22], 0x3C);   // nothing beyond the 22-byte element
    }
}

TEST_F(DfltTest, ClockBasedDefaults) {
    Clock_rec c = Test_clock();
    // The raw value comes back signed, while the clock's seconds are compared as unsigned.
    EXPECT_EQ((uint32_t)Default_number(4793, {}), Clock_to_secs(&c));
    // Dates are stored as month * 10000 + day * 100 + two-digit year: 30000 + 700 + 26. Times
    // follow the same pattern with hour, minute and second.
    EXPECT_EQ(Default_number(4811, {}), 30726);    // 03/07/26
    EXPECT_EQ(Default_number(4981, {}), 30726);
    EXPECT_EQ(Default_number(4971, {1}), 0);       // element 1 keeps its static default
    EXPECT_EQ(Default_number(4971, {2}), 30726);
    EXPECT_EQ(Default_number(4971, {3}), 140509);  // 14:05:09
}

TEST_F(DfltTest, EveryNamedDefaultFunctionIsBuilt) {
    // Each definition that names a default function is bound to it (the generator refuses a name
    // that no module defines).
    int named = 0;
    for (int i = 0; i < NUM_PARMS; i++) named += Parm_defs[i].default_fn != nullptr;
    // The exact count has to be changed along with the definitions whenever one gains or loses its
    // default function, and so does the count of rule rows below.
    EXPECT_EQ(named, 92);
    // Every parameter with a rule row names a default function, and the rows fit their parameter.
    int pnums[128];
    const int n = Dflt_rule_pnums(pnums, 128);
    // Stops the test before the loop could read past the array, should the number of rows outgrow
    // it.
    ASSERT_LE(n, 128);
    EXPECT_EQ(n, 84);
    for (int k = 0; k < n; k++) {
        const Parm_def* d = Db_parm_def(pnums[k]);
        ASSERT_NE(d, nullptr) << pnums[k];
        EXPECT_NE(d->default_fn, nullptr) << pnums[k];
    }
}

}  // namespace
