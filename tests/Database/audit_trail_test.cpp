// The audit trail: records as the writer stores them, the ring's write action, the walk over the
// ring, the display lines of a record and the clearing command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {
class AuditTrail : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
    Load_phrases();
    Mmi_display_language = 0;
    this_uconn = 1;
    for (int l = 1; l <= 15; l++) Db_putval(l == 1, audt_lang_enabl, l);
    // 2024-03-05 14:07, connection 1 logged in as level row 2, account 7.
    Db_putval(2024, syst_current_year);
    Db_putval(3, syst_current_month);
    Db_putval(5, syst_current_day);
    Db_putval(1407, syst_current_time);
    // The panel's log-in, stored as the log-in action leaves it.
    Db_raw_put(Db_pidx(syst_auth_acct_level), 0, 3 * 256 + 7);
    Db_putval(1, syst_connect_origin, 1);
  }
  static std::vector<uint8_t> block(int n) {
    const uint8_t* p = Audit_block(n);
    return p ? std::vector<uint8_t>(p, p + AUDIT_BLOCK_BYTES) : std::vector<uint8_t>();
  }
  // The text bytes of the record at header block n, up to the block after it that is empty.
  static std::string text_of(int n) {
    std::string t;
    for (int b = n + 1; b <= AUDIT_BLOCK_COUNT; b++) {
      const uint8_t* p = Audit_block(b);
      if (p[0] == 0) break;
      t.append(reinterpret_cast<const char*>(p), AUDIT_BLOCK_BYTES);
    }
    while (!t.empty() && t.back() == 0) t.pop_back();
    return t;
  }
  // A record of the given lines (line n of language 0; nullptr leaves it unused) in mode 3.
  static void record(std::initializer_list<const char*> lines) {
    std::memset(Audit_lines, 0, sizeof Audit_lines);
    int n = 0;
    for (const char* l : lines) {
      if (l) std::snprintf(Audit_lines[0][n], sizeof Audit_lines[0][n], "%s", l);
      n++;
    }
    audit_mode = 3;
    Write_audit_record(Audit_panel_user());
  }
};

TEST_F(AuditTrail, NoticeRecordHoldsHeaderAndItsLinesPaddedWithZeros) {
  Audit_notice(FPH_PCT_s, "Clock Set", "12:00 to 12:05");
  EXPECT_EQ(block(1), (std::vector<uint8_t>{0, 0, 1, 24, 3, 5, 14, 7, 3, 7, 1}));
  EXPECT_EQ(text_of(1), "Clock Set\n12:00 to 12:05");
  EXPECT_EQ(Db_getval(audt_next_bnum), 5);  // header and three text blocks
  EXPECT_EQ(Db_getval(audu_final_anum, 1), 1);
  // The next record gets the next number.
  Audit_notice(FPH_PCT_s, "again", "");
  EXPECT_EQ(block(5)[2], 2);
}

// Each user connection has its own origin: a record of the panel's user carries the origin of the
// panel's own connection, not another connection's.
TEST_F(AuditTrail, PanelUsersRecordCarriesItsOwnConnectionsOrigin) {
  Db_raw_put(Db_pidx(syst_auth_acct_level), 2, 2 * 256 + 4);
  Db_putval(4, syst_connect_origin, 3);
  EXPECT_EQ(Db_getval(syst_connect_origin, 1), 1);
  this_uconn = 3;
  Audit_notice(FPH_PCT_s, "from connection 3", "");
  EXPECT_EQ(block(1)[8], 2);
  EXPECT_EQ(block(1)[9], 4);
  EXPECT_EQ(block(1)[10], 4);
  this_uconn = 1;
  const int at = Db_getval(audt_next_bnum);
  Audit_notice(FPH_PCT_s, "from connection 1", "");
  EXPECT_EQ(block(at)[9], 7);
  EXPECT_EQ(block(at)[10], 1);
}

TEST_F(AuditTrail, RemoteRequesterReplacesThePanelUserOnce) {
  Audit_notice_by(Audit_by{1, 68, ORIGIN_NETWORK}, FPH_PCT_s, "remote", "");
  EXPECT_EQ(block(1)[8], 1);
  EXPECT_EQ(block(1)[9], 68);
  EXPECT_EQ(block(1)[10], ORIGIN_NETWORK);
  const int next = Db_getval(audt_next_bnum);
  Audit_notice(FPH_PCT_s, "panel", "");
  EXPECT_EQ(block(next)[8], 3);
  EXPECT_EQ(block(next)[9], 7);
}

TEST_F(AuditTrail, BlankRunsOfTableLinesAreCodedAndHeaderLinesCollapsed) {
  record({"Title", "a            b", nullptr, "x                              y", "p            q"});
  // Lines 0, 1, 3 and 4 are in use; line 1's run becomes one blank; line 3's 30 blanks are a run of
  // 25 and one of 5; line 4's twelve blanks one byte 142.
  EXPECT_EQ(text_of(1), std::string("Title\na b\nx\x9b\x87y\np\x8eq"));
}

TEST_F(AuditTrail, TableLinesLoseTheirCommonIndentation) {
  record({"T", nullptr, nullptr, "    abc", "      de"});
  EXPECT_EQ(text_of(1), std::string("T\nabc\n\x84" "de"));
}

TEST_F(AuditTrail, TextOfElevenBytesTakesOneBlockAndTwelveTwo) {
  record({"abcdefghijk"});
  EXPECT_EQ(Db_getval(audt_next_bnum), 3);
  record({"abcdefghijkl"});
  EXPECT_EQ(Db_getval(audt_next_bnum), 6);
}

TEST_F(AuditTrail, LanguageMarkersFollowTheLanguageBefore) {
  std::memset(Audit_lines, 0, sizeof Audit_lines);
  std::strcpy(Audit_lines[0][0], "en");
  std::strcpy(Audit_lines[4][0], "zh");
  std::strcpy(Audit_lines[6][0], "fr");
  std::strcpy(Audit_lines[8][0], "ru");
  audit_mode = 3;
  Write_audit_record(Audit_panel_user());
  // Chinese after English: 160 + 4; French after Chinese (two-byte): 220 + 6; Russian: 160 + 8.
  EXPECT_EQ(text_of(1), std::string("en\xa4zh\xe2" "fr\xa8ru"));
}

TEST_F(AuditTrail, RingWrapsAndTheWriteActionKeepsItsCounters) {
  Db_putval(2999, audt_next_bnum);
  Db_putval(2999, audt_view_bnum);
  Db_putval(1, audt_view_top);
  record({"abcdefghijk"});  // header at 2999, text at 3000
  EXPECT_EQ(Db_getval(audt_next_bnum), 1);
  EXPECT_EQ(Db_getval(audt_is_wrapped), 1);
  EXPECT_EQ(Db_getval(audt_view_bnum), 0);  // the remembered block was overwritten
  EXPECT_EQ(Db_getval(audt_view_top), 0);
  EXPECT_EQ(Audit_newest(), 2999);
  EXPECT_EQ(Audit_next(3000), 0);  // block 1 after the newest record is the empty one
}

TEST_F(AuditTrail, WalkOverTheRing) {
  EXPECT_EQ(Audit_newest(), 0);
  EXPECT_EQ(Audit_oldest(), 1);
  EXPECT_EQ(Audit_next(1), 0);
  record({"one"});
  record({"two"});
  record({"three"});
  EXPECT_EQ(Audit_oldest(), 1);
  EXPECT_EQ(Audit_newest(), 5);
  EXPECT_EQ(Audit_next(1), 3);
  EXPECT_EQ(Audit_prev(5), 3);
  EXPECT_EQ(Audit_prev(1), 0);
  EXPECT_EQ(Audit_find(2), 3);
  EXPECT_EQ(Audit_find(0), 0);
  EXPECT_EQ(Audit_find(9), 0);
  EXPECT_EQ(Audit_record_lines(1), 3);
  EXPECT_EQ(Audit_entry_user(Audit_block(2)), 0);  // a text block
  Db_putval(1, audt_view_top);
  EXPECT_EQ(Audit_first_shown(), 5);
  Db_putval(3, audt_view_bnum);
  EXPECT_EQ(Audit_first_shown(), 3);
  int cursor = 1;
  EXPECT_EQ(Audit_page_forward(&cursor), 9);
  EXPECT_EQ(cursor, 5);
}

TEST_F(AuditTrail, PageHoldsWholeRecordsOfAtMost18Lines) {
  std::memset(Audit_lines, 0, sizeof Audit_lines);
  // A record of 20 display lines: its text has 18 lines (7 lines of one language, one language
  // switch adds rows too).
  for (int l : {0, 1, 2}) {
    for (int n = 0; n < 7; n++) std::snprintf(Audit_lines[l][n], 41, "L%d line %d", l, n);
  }
  audit_mode = 3;
  Write_audit_record(Audit_panel_user());
  ASSERT_GE(Audit_record_lines(1), 20);
  int cursor = 1;
  EXPECT_EQ(Audit_page_forward(&cursor), 18);
  EXPECT_EQ(cursor, 1);
}

TEST_F(AuditTrail, RecordLinesShowHeadingTextAndSeparator) {
  Audit_notice(FPH_PCT_s, "Clock Set", "12:00 to 12:05");
  ASSERT_EQ(Format_audit_line(1, 0), 4);
  EXPECT_EQ(std::string(Audit_view_rows[0]).substr(0, 12), "00001       ");
  EXPECT_NE(std::string(Audit_view_rows[0]).find("Keypad"), std::string::npos);
  EXPECT_EQ(std::string(Audit_view_rows[0]).substr(std::strlen(Audit_view_rows[0]) - 4), "3-07");
  EXPECT_STREQ(Audit_view_rows[1], "Clock Set");
  EXPECT_STREQ(Audit_view_rows[2], "12:00 to 12:05");
  EXPECT_STREQ(Audit_view_rows[3], std::string(40, '_').c_str());
  EXPECT_EQ(Format_audit_line(2, 0), 0);   // a text block is no record
  EXPECT_EQ(Format_audit_line(1, 17), 0);  // no row left
  EXPECT_EQ(Format_audit_line(1, 14), 0);  // the record does not fit
}

TEST_F(AuditTrail, RecordLinesOfARecordWithoutTextAndInAnotherLanguage) {
  const uint8_t bare[AUDIT_BLOCK_BYTES] = {0, 0, 9, 24, 1, 2, 3, 4, 1, 1, 4};
  Db_puta(bare, audt_blocks, 1);
  EXPECT_EQ(Format_audit_line(1, 0), 2);
  // Display language 3 with only language-0 text: the language-0 text is shown.
  record({"only english"});  // header at block 2
  Mmi_display_language = 3;
  ASSERT_EQ(Format_audit_line(2, 0), 3);
  EXPECT_STREQ(Audit_view_rows[1], "only english");
  // With a text in language 3 that one is shown; a long row is cut at 40 columns.
  std::memset(Audit_lines, 0, sizeof Audit_lines);
  std::strcpy(Audit_lines[0][0], "english");
  std::memset(Audit_lines[3][0], 'g', 40);
  audit_mode = 3;
  Write_audit_record(Audit_panel_user());
  ASSERT_EQ(Format_audit_line(Audit_newest(), 0), 3);
  EXPECT_EQ(std::string(Audit_view_rows[1]), std::string(40, 'g'));
  Mmi_display_language = 0;
}

TEST_F(AuditTrail, ClearCommandEmptiesTheRingAndStartsWithTheLastLogIn) {
  record({"one"});
  record({"two"});
  const uint8_t when[5] = {24, 2, 1, 9, 30};
  Db_puta(when, audu_ymdhm_auth, 1);
  Db_putval(257, audu_level, 1);
  Db_putval(4, audu_origin, 1);
  Db_putval(1, audt_lang_enabl, 4);
  Db_puts("CLEARAUDITTRAIL", dbsy_simple_global_command);
  EXPECT_EQ(block(1), (std::vector<uint8_t>{0, 0, 1, 24, 2, 1, 9, 30, 1, 1, 4}));
  EXPECT_EQ(Audit_next(1), 0);
  EXPECT_EQ(Db_getval(audt_next_bnum), 2);
  EXPECT_EQ(Db_getval(audt_lang_enabl, 4), 1);
  EXPECT_EQ(Db_getval(audu_first_anum, 1), 1);
}

// Clearing the trail draws the audit-trail screen again when it is shown, and no other screen.
TEST_F(AuditTrail, ClearCommandRedrawsTheShownAuditTrailScreen) {
  const Current_screen before = current_screen;
  for (unsigned code : {7585u, 7092u}) {
    current_screen.screen = Get_screen_record(code);
    current_screen.update = 0;
    record({"one"});
    Db_puts("CLEARAUDITTRAIL", dbsy_simple_global_command);
    EXPECT_EQ(current_screen.update, code == 7585u ? 4 : 0) << code;
  }
  current_screen = before;
}
}  // namespace
