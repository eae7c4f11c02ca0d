// The service terminal on a started controller: opened with the hidden sequence of the daily code
// printed by PASS74, driven by panel keys, its pages read back from the display's text dump; and
// the line printer's escapes on the terminal's screen.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "Database/DB.h"
#include "kernel/KERN-PHRASE.h"
#include "Mmi/MMI-INT.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"
#include "tests/kernel/task_start.h"
#include "tests/service/console_fixture.h"
#include "xml/XML.h"
#include "tests/test_paths.h"

namespace {

class Terminal : public Console_fixture {
 protected:
  void SetUp() override {
    Console_fixture::SetUp();
    Port_use_test_clock(5000000);
    Port_loop_init();
    lcd_model_setting = 4;
    // The terminal's codes derive from the site secret of the settings file.
    ASSERT_EQ(Profile_write_string("VQA82.INI", "Win 74", "ServiceCodeSecret", "term-test-secret"), 1);
    Login_reset_failures();
    Service_register_terminal();
    Start_stand_alone_740(0);
  }
  void TearDown() override {
    if (display_mode == 1) Run("CANCELALTMODE");
    Port_use_real_clock();
    Console_fixture::TearDown();
  }
  void Key(int k) {
    Send_key_to_mmi(uint8_t(k));
    Run_queue();
  }
  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) Key(k);
  }
  // The rows of the display as LCDDUMP prints them.
  std::vector<std::string> Dump() {
    EXPECT_TRUE(Run("LCDDUMP"));
    std::vector<std::string> rows;
    size_t at = 0;
    while (rows.size() < 24 && at < out.size()) {
      size_t end = out.find('\n', at);
      std::string row = out.substr(at, end - at);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      rows.push_back(row);
      at = end + 1;
    }
    rows.resize(24);
    return rows;
  }
  // Opens the terminal with today's code from PASS74 after the lead key.
  void Open() {
    ASSERT_TRUE(Run("PASS74"));
    ASSERT_EQ(out.size(), 6u) << out;
    Key(13);
    for (int i = 0; i < 5; ++i) Key(out[size_t(i)]);
    ASSERT_EQ(display_mode, 1);
    Key(15);  // home: the menu with its first entry selected
  }
  static int Attr(int row, int column) { return lcd_current->cells[row][column].attr; }
  // The lead key and the five digits of a code.
  void Code(int code) {
    Key(13);
    for (char c : Five(code)) Key(c);
  }
  static std::string Five(int code) {
    char t[8];
    std::snprintf(t, sizeof t, "%05d", code);
    return t;
  }
  // Menu "Clear..." with the cursor put on its entry `item` (0 "Output..." to 8), that entry chosen
  // and confirmed with "Yes".
  void Clear_entry(int item) {
    Key(15);
    Keys({25, 25, 25, 25});
    Term_pages[10].saved_cursor = uint8_t(item);
    Keys({21, 21, 24, 21});
  }
  // "Database...", confirmed, then the code typed and entered.
  void Clear_database_with(const std::string& code) {
    Clear_entry(3);
    for (char c : code) Key(c);
    Key(21);
  }
  // The panel's connection with a supervisor logged on (level 0 with its account word), or nobody
  // (level 0 as a fresh database holds it, no account).
  static void Panel_user(bool supervisor) {
    const int e = (this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1) - 1;
    Db_raw_put(Db_pidx(syst_auth_level), e, 0);
    Db_raw_put(Db_pidx(syst_auth_acct_level), e, supervisor ? 1 * 256 + 1 : 0);
  }
};

TEST_F(Terminal, DailyCodeOpensTheMenuAndEscapeAndHomeReturnToIt) {
  Open();
  EXPECT_EQ(back_door_open, 1);
  auto rows = Dump();
  const char* menu[] = {"Browse param...", "Browse screen...", "Watch...", "Character Set...", "Clear...",
                        "Reset unit...",   "Run Buffer",       "View Output", "Commands..."};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(rows[size_t(i)], menu[i]);
  EXPECT_EQ(Attr(0, 0), 18);  // the cursor's highlight
  Key(23);                     // up from the first entry wraps to the last
  EXPECT_EQ(Attr(8, 0), 18);
  EXPECT_EQ(Attr(0, 0), 0);
  Key(25);  // and down from the last back to the first
  EXPECT_EQ(Attr(0, 0), 18);

  // Reset unit: in run mode 74 only the two lines of the simulator, and F2 does nothing.
  Keys({25, 25, 25, 25, 25, 21});
  rows = Dump();
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[4], "Reset Unit is not applicable in Sim 740");
  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(rows[10], "Press ESC to Cancel");
  Key(2);
  EXPECT_EQ(Dump()[10], "Press ESC to Cancel");
  // Escape returns to the menu with its cursor kept; escape on the menu puts it on the first entry.
  Key(16);
  EXPECT_EQ(Attr(5, 0), 18);
  Key(16);
  EXPECT_EQ(Attr(0, 0), 18);
  EXPECT_EQ(display_mode, 1);  // escape never leaves alt mode

  // After a complete sequence the lead key alone switches back and forth.
  Key(13);
  EXPECT_EQ(display_mode, 0);
  Key(13);
  EXPECT_EQ(display_mode, 1);
  ASSERT_TRUE(Run("CANCELALTMODE"));
  EXPECT_EQ(display_mode, 0);
  EXPECT_EQ(back_door_open, 0);
}

TEST_F(Terminal, ClearPageConfirmsAndChecksTheDatabaseCode) {
  Open();
  Keys({25, 25, 25, 25, 21});  // Clear...
  Keys({25, 25, 25, 21});      // Database...
  auto rows = Dump();
  EXPECT_EQ(rows[3], "      ->Database...");
  EXPECT_EQ(rows[12], "OK to Clear Database? No");
  Key(16);  // leaving drops the confirmation
  Keys({21, 21});
  EXPECT_EQ(Dump()[12], "OK to Clear Database? No");
  Key(21);  // "No": back to idle
  EXPECT_EQ(Dump()[12], "");
  Keys({21, 24});  // any arrow turns the answer
  EXPECT_EQ(Dump()[12], "OK to Clear Database? Yes");
  Key(21);
  EXPECT_EQ(Dump()[14], "Enter authorization code:     0");
  for (char c : std::string("12345")) Key(c);
  EXPECT_EQ(Dump()[14], "Enter authorization code: 12345");
  Key(21);
  EXPECT_EQ(Dump()[14], "NOT Cleared -- hit enter to continue...");
  Key(21);
  EXPECT_EQ(Dump()[14], "");
  // A confirmed entry other than the database runs when confirmed: Output... empties the View Output.
  Term_printf(0, 0, "%s", "event\n");
  Keys({23, 23, 23, 21, 24, 21});  // up to Output..., confirm "Yes"
  EXPECT_EQ(Dump()[14], "Cleared -- hit enter to continue...");
  EXPECT_EQ(alt_view_len, 0);
}

// The lead key alone opens the terminal again only under the log-on that typed the whole code:
// under another one (another web session's at the panel, the panel left when that session ends, a
// log-on changed) the lead key starts the whole code, and the log-on that types it has the
// shortcut from then on.
TEST_F(Terminal, LeadKeyAloneOpensOnlyUnderTheLogOnThatTypedTheCode) {
  const std::string daily = Five(Term_daily_code());
  auto code_asked_again = [&](const char* logon) {
    Key(13);
    EXPECT_EQ(display_mode, 0) << logon;
    for (char c : daily) Key(c);
    EXPECT_EQ(display_mode, 1) << logon;
    Key(13);
    EXPECT_EQ(display_mode, 0) << logon;
    Key(13);  // now this log-on's shortcut
    EXPECT_EQ(display_mode, 1) << logon;
    Key(13);
    ASSERT_EQ(display_mode, 0) << logon;
  };
  Open();
  Key(13);
  ASSERT_EQ(display_mode, 0);
  Key(13);  // the same log-on: the lead key alone
  EXPECT_EQ(display_mode, 1);
  Key(13);
  ASSERT_EQ(display_mode, 0);

  const int other = Mmi_panel_user_open(7);
  ASSERT_GT(other, 0);
  Mmi_panel_user_take(other);
  code_asked_again("another web session");
  Mmi_panel_user_close(other);
  code_asked_again("its session ended");
  Panel_user(true);
  code_asked_again("a supervisor logged on");
  Panel_user(false);
}

// The terminal open under one log-on takes no key of another: such a key closes it first and acts
// on the operator screens; the opener's keys work the terminal as before.
TEST_F(Terminal, AKeyOfAnotherLogOnClosesTheTerminal) {
  Open();
  ASSERT_EQ(display_mode, 1);
  Key('0');  // the opener's key: the terminal stays
  EXPECT_EQ(display_mode, 1);
  const int other = Mmi_panel_user_open(7);
  ASSERT_GT(other, 0);
  Mmi_panel_user_take(other);
  Key('0');
  EXPECT_EQ(display_mode, 0);
  EXPECT_EQ(back_door_open, 0);
  Key(13);  // and the lead key alone does not open it again for that session
  EXPECT_EQ(display_mode, 0);
  Mmi_panel_user_close(other);
}

// The codes that open the terminal come from the site secret: the daily code and the two fixed
// codes (each tried on a fresh panel: after one opening the lead key alone switches).
class TerminalCode : public Terminal, public testing::WithParamInterface<int> {};
TEST_P(TerminalCode, OpensTheTerminal) {
  const int code = GetParam() == 0 ? Term_daily_code() : Term_fixed_code(GetParam());
  ASSERT_GE(code, 0);
  Code(code);
  EXPECT_EQ(display_mode, 1);
  EXPECT_EQ(back_door_open, 1);
}
INSTANTIATE_TEST_SUITE_P(DailyAndFixed, TerminalCode, testing::Values(0, 1, 2));

// The digits once built into the program open nothing, and without the secret no code exists.
TEST_F(Terminal, NoBuiltInCodeAndNoCodeWithoutTheSecret) {
  EXPECT_NE(Term_fixed_code(1), Term_fixed_code(2));
  for (const char* digits : {"987654", "456789"}) {
    for (char c : std::string(digits)) Key(c);
    Key(13);
    for (char c : std::string(digits).substr(1)) Key(c);
    EXPECT_EQ(display_mode, 0) << digits;
  }
  const int daily = Term_daily_code(), fixed1 = Term_fixed_code(1);
  ASSERT_EQ(Profile_write_string("VQA82.INI", "Win 74", "ServiceCodeSecret", ""), 1);
  EXPECT_EQ(Term_daily_code(), -1);
  EXPECT_EQ(Term_fixed_code(1), -1);
  Code(daily);
  Code(fixed1);
  EXPECT_EQ(display_mode, 0);
}

// Wrong entries of the codes count against the log-in limits: five wrong codes lock the panel out,
// and then even the right code does not open the terminal.
TEST_F(Terminal, WrongCodesLockThePanelOut) {
  const int daily = Term_daily_code();
  for (int i = 0; i < 5; ++i) {
    Code((daily + 1 + i) % 100000);
    ASSERT_EQ(display_mode, 0);
  }
  Code(daily);
  EXPECT_EQ(display_mode, 0);
  // The lock ends after its time; a right code clears the count.
  Port_use_test_clock(5000000 + 31000);
  Code(daily);
  EXPECT_EQ(display_mode, 1);
}

// The database is not cleared with a wrong clear code, wrong clear codes count against the limits
// (the sixth try is not even looked at, the right code included), and nothing is cleared.
TEST_F(Terminal, WrongClearCodesAreCountedAndClearNothing) {
  Db_putval(2, rfct_num_of_circuits, 1);
  Open();
  for (int i = 0; i < 5; ++i) {
    Clear_database_with("12345");
    ASSERT_EQ(Dump()[14], "NOT Cleared -- hit enter to continue...") << i;
    Key(21);
  }
  char right[8];
  std::snprintf(right, sizeof right, "%d", int(Db_clear_database_code()));
  Clear_database_with(right);
  EXPECT_EQ(Dump()[14], "NOT Cleared -- hit enter to continue...");
  EXPECT_EQ(display_mode, 1);  // no clear was requested (that leaves the terminal)
  Run_queue();
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 1), 2);
}

// Clearing the audit trail (and the watchdog data) needs a supervisor logged on: a connection at
// the supervisor's level that nobody logged on to is not one.
TEST_F(Terminal, AuditTrailClearNeedsALoggedOnSupervisor) {
  Panel_user(false);
  Open();
  for (int item : {7, 8}) {   // "Audit Trail...", "Watchdog Data..."
    Clear_entry(item);
    EXPECT_EQ(Dump()[12], "Not authorized (must be Supervisor)") << item;
    Key(21);
  }
  // A supervisor's log-on put in force meanwhile gives the open terminal no right: its next key
  // closes it. Opened under the supervisor's log-on, it clears.
  Panel_user(true);
  Key(21);
  EXPECT_EQ(display_mode, 0);
  Open();
  Clear_entry(7);
  EXPECT_EQ(Dump()[14], "Cleared -- hit enter to continue...");
}

// The hidden reset sequence (4 3 2 1, then the prefix key and 1) resets nothing without a
// supervisor logged on at the panel.
TEST_F(Terminal, HiddenResetSequenceNeedsALoggedOnSupervisor) {
  Panel_user(false);
  Db_putval(0, rese_last_reset_cause);
  Keys({4, 3, 2, 1, 127, 1});
  EXPECT_EQ(Db_getval(rese_last_reset_cause), 0);
  EXPECT_EQ(display_mode, 0);
}

TEST_F(Terminal, ViewOutputScrollsItsBuffer) {
  Term_printf(-1, -1, "%s", "");
  for (int i = 1; i <= 30; ++i) Term_printf(0, 0, "line %02d of the view output buffer, long enough\n", i);
  Open();
  Keys({25, 25, 25, 25, 25, 25, 25, 21});
  auto rows = Dump();
  EXPECT_EQ(rows[0].substr(0, 11), "View Output");
  EXPECT_EQ(rows[1], std::string(40, '_'));
  EXPECT_EQ(rows[2], "line 01 of the view output buffer, long");
  EXPECT_EQ(rows[23], "line 22 of the view output buffer, long");
  Key(18);  // page down: row 23
  EXPECT_EQ(Dump()[2], "line 23 of the view output buffer, long");
  Keys({'5'});  // row 5
  EXPECT_EQ(Dump()[2], "line 05 of the view output buffer, long");
  Keys({24, 24, 24});  // to Col:, then two steps right
  EXPECT_EQ(Dump()[2], "ne 05 of the view output buffer, long en");
}

TEST_F(Terminal, LinePrinterEscapesAndClipping) {
  Open();
  Clear_cell_area(0, 0, 40, 24, 0);
  Term_line_printf(2, 5, "%s", "\aHab\ncd\a");
  for (int r : {2, 3})
    for (int c : {5, 6}) EXPECT_EQ(Attr(r, c), 18) << r << "," << c;
  EXPECT_EQ(Attr(2, 7), 0);
  Term_line_printf(5, 5, "%s", "\aHabc\nd\a");
  EXPECT_EQ(Attr(6, 7), 18);  // d padded to the run's width
  const std::string long_text(45, 'x');
  Term_line_printf(8, 0, "%s", long_text.c_str());
  Term_line_printf(9, 38, "%s", long_text.c_str());
  Term_line_printf(24, 0, "%s", "never");
  Term_line_printf(10, 0, "\a1%s\a", "run");
  EXPECT_EQ(Attr(10, 0), 19);
  char rows[24][41];
  Lcd_text_dump(rows);
  EXPECT_EQ(std::string(rows[8]), std::string(40, 'x'));
  EXPECT_EQ(std::string(rows[9]).substr(36), "  xx");
  char shown[32];
  EXPECT_EQ(Term_show_controls(shown, sizeof shown, "A\a\n", 3), 9);
  EXPECT_STREQ(shown, "A\aBa\a\aBn\a");
}

}  // namespace

// Browse param: a typed number shows its view; the index items exist where the parameter has that
// dimension; arrows, page keys and digits move the index within the count.
TEST_F(Terminal, BrowsePageTypesANumberAndMovesTheIndexes) {
  Open();
  Key(21);  // Browse param...
  for (char c : std::string("1128")) Key(c);
  auto rows = Dump();
  EXPECT_EQ(rows[0], "Browse BYTE  1128 (K)");
  EXPECT_EQ(rows[2], " rows: SG       1 of   12  Max:      255");
  EXPECT_EQ(rows[4], "rfsg_roc_accum_limit           - - -- --");
  EXPECT_EQ(rows[6].rfind(" 1: ", 0), 0u) << rows[6];
  EXPECT_EQ(Attr(0, 13), 18);  // the number is the cursor's item
  const struct {
    int key;
    int index;
  } steps[] = {{25, 1}, {24, 2}, {29, 3}, {22, 2}, {28, 1}, {22, 1}, {18, 12}, {24, 12}, {17, 1},
               {'1', 1}, {'2', 12}, {'5', 12}, {'0', 12}, {'3', 3}, {'5', 3}};
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(alt_browse_dim[DK_SG], s.index) << s.key;
  }
  rows = Dump();
  EXPECT_EQ(rows[2], " rows: SG       3 of   12  Max:      255");
  EXPECT_EQ(Attr(2, 16), 18);  // the row index is highlighted
  EXPECT_EQ(rows[6].rfind(" 3: ", 0), 0u) << rows[6];
  // Down from the last index item returns to the number; a parameter without dimensions has no
  // index item to go to.
  Key(25);
  EXPECT_EQ(Attr(0, 13), 18);
  for (char c : std::string("1001")) Key(c);
  Key(25);
  EXPECT_EQ(Attr(0, 13), 18);
  EXPECT_EQ(Dump()[0], "Browse WORD  1001 (KL)");
  // The watch page keeps its own indexes.
  EXPECT_EQ(alt_watch_dim[DK_SG], 1);
}

// View 1 on the Browse page: the peek items are reached from the number; a letter on the variable
// item selects the first name with that initial, the format item steps formats (marking the
// heading), the count items give the peek a shape, and the start address is typed in hexadecimal.
TEST_F(Terminal, BrowsePeekItemsChooseVariableFormatCountsAndAddress) {
  Open();
  Key(21);  // Browse param...
  for (char c : std::string("0001")) Key(c);
  ASSERT_EQ(alt_browse_pnum, 1);
  Key(23);  // up from the number: the variable
  ASSERT_EQ(altf, 9);
  Key('u');
  EXPECT_STREQ(Peek.heading, "unit_type");
  auto rows = Dump();
  EXPECT_EQ(rows[0], "Brow INT     0001 peek at memory");
  EXPECT_EQ(rows[4], "unit_type");
  EXPECT_EQ(rows[6], "         74");
  Key('q');  // no variable begins with q
  EXPECT_STREQ(Peek.heading, "unit_type");
  Key(23);  // up: the format
  ASSERT_EQ(altf, 8);
  Key(24);
  EXPECT_EQ(Peek.format, PF_POINTER);
  EXPECT_STREQ(Peek.heading, "*unit_type");
  Keys({23, 23, 23});  // up past the start address and the column count: the row count
  ASSERT_EQ(altf, 5);
  Key('3');
  EXPECT_EQ(Peek.count[1], 3);
  rows = Dump();
  EXPECT_EQ(rows[2], " rows: PKROW    1 of    3");
  // The start address: two below the row count.
  Keys({25, 25});
  ASSERT_EQ(altf, 7);
  const uint32_t was = Peek.start;
  for (char c : std::string("0a")) Key(c);  // typing overwrites from the first digit (a is A)
  EXPECT_TRUE(alt_ed);
  Key(20);  // the edit ends
  EXPECT_EQ(Peek.start, 0x0A000000u | (was & 0x00FFFFFFu)) << std::hex << Peek.start;
  EXPECT_STREQ(Peek.heading, "");  // a raw address has no name
  // Back to the number and to a parameter, as the next user finds the page.
  for (int i = 0; i < 10 && altf != 0; ++i) Key(23);
  ASSERT_EQ(altf, 0);
  for (char c : std::string("4941")) Key(c);
  EXPECT_EQ(alt_browse_pnum, 4941);
}

// The browse page's number steps through parameters, families (names sharing four characters) and
// views; its List page wraps at the ends.
TEST_F(Terminal, BrowsePagesStepByParameterFamilyAndView) {
  Open();
  Key(21);  // Browse param...
  for (char c : std::string("1128")) Key(c);
  ASSERT_EQ(alt_browse_pnum, 1128);
  const int p = Db_pidx(1128);
  auto family = [](int i) { return std::string(Db_parm_name(i)).substr(0, 4); };
  int end = p, start = p;
  while (end + 1 < NUM_PARMS && family(end + 1) == family(p)) ++end;
  while (start > 0 && family(start - 1) == family(p)) --start;
  ASSERT_GT(start, 0);
  int before = start - 1;  // the last definition of the previous family
  int before_start = before;
  while (before_start > 0 && family(before_start - 1) == family(before)) --before_start;
  const struct {
    int key;
    int32_t pnum;
  } steps[] = {
      {24, Parm_defs[p + 1].pnum},  {22, 1128}, {18, Parm_defs[end + 1].pnum}, {17, Parm_defs[end].pnum},
      {17, Parm_defs[before].pnum}, {29, Parm_defs[before + 1].pnum},          {28, Parm_defs[before].pnum},
  };
  for (const auto& st : steps) {
    Key(st.key);
    EXPECT_EQ(alt_browse_pnum, st.pnum) << st.key;
  }
  // Views: one by one, past the first view to the last parameter and past the last back to view 1.
  for (char c : std::string("0003")) Key(c);
  ASSERT_EQ(alt_browse_pnum, 3);
  const struct {
    int key;
    int32_t pnum;
  } views[] = {{24, 4}, {24, 5}, {24, 7}, {22, 5}, {22, 4}, {22, 3}, {22, 2}, {22, 1},
               {22, Parm_defs[NUM_PARMS - 1].pnum}, {24, 1}, {17, Parm_defs[NUM_PARMS - 1].pnum}, {18, 1},
               {18, 2}};
  for (const auto& st : views) {
    Key(st.key);
    EXPECT_EQ(alt_browse_pnum, st.pnum) << st.key;
  }
  // The List page: from the first parameter back wraps to the last, by family to the first
  // definition of the last family; the page keys go to a family's first definition.
  for (char c : std::string("1128")) Key(c);
  Key(21);  // the List page
  ASSERT_EQ(alts, 3);
  Key(17);
  EXPECT_EQ(alt_browse_pnum, Parm_defs[before_start].pnum);
  int last_start = NUM_PARMS - 1;
  while (last_start > 0 && family(last_start - 1) == family(NUM_PARMS - 1)) --last_start;
  for (char c : std::to_string(Parm_defs[0].pnum)) Key(c);
  Key(23);
  EXPECT_EQ(alt_browse_pnum, Parm_defs[NUM_PARMS - 1].pnum);
  Key(25);
  EXPECT_EQ(alt_browse_pnum, Parm_defs[0].pnum);
  Key(17);
  EXPECT_EQ(alt_browse_pnum, Parm_defs[last_start].pnum);
}

// LISTSCREEN lists every screen once from the screen browser's screen, wrapping to the first.
TEST_F(Terminal, ScreenListStartsAtTheBrowsedScreenAndWraps) {
  const struct {
    int32_t key;
    const char* first;
    const char* last;
  } rows[] = {{1, "00-0001 Main Menu                 R0 GEN", nullptr},
              {10001, "01-0001 Refrigeration Menu        R0 GEN", "00-0101                           R0 GEN"},
              {5, "00-0005 ", nullptr},
              {7, "00-0010 ", "00-0006 "}};  // no screen 00-0007: from the next one
  for (const auto& r : rows) {
    alt_browse_snum = r.key;
    ASSERT_TRUE(Run("LISTSCREEN"));
    ASSERT_EQ(out.rfind("\nVQC74 Screens - ", 0), 0u) << out.substr(0, 80);
    std::vector<std::string> lines;
    for (size_t at = out.find('\n', 1) + 1; at < out.size();) {
      const size_t end = out.find('\n', at);
      if (end == std::string::npos) break;
      lines.push_back(out.substr(at, end - at));
      at = end + 1;
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(r.first, 0), 0u) << lines[0];
    int screens = 0;
    for (const std::string& l : lines) screens += l.size() > 8 && l[2] == '-' ? 1 : 0;
    EXPECT_EQ(screens, SCREEN_COUNT) << r.key;
    if (r.last) { EXPECT_EQ(lines[size_t(screens - 1)].rfind(r.last, 0), 0u) << lines[size_t(screens - 1)]; }
  }
  alt_browse_snum = 1;
}

// The screen browser through panel keys: the layout of a screen with its key line, a typed key, the
// list page with the start screen's heading, and stepping by screen and by group, wrapping.
TEST_F(Terminal, ScreenBrowserPagesStepThroughScreensAndGroups) {
  alt_browse_snum = 1;
  Open();
  Keys({25, 21});  // Browse screen...
  auto rows = Dump();
  EXPECT_EQ(rows[0], "00-0001G Main Menu");
  EXPECT_EQ(Attr(0, 0), 18);  // the key is the cursor's item
  EXPECT_NE(rows[4].find("Refrigeration"), std::string::npos) << rows[4];
  for (char c : std::string("010")) Key(c);
  EXPECT_EQ(Dump()[0], "01-0");  // the digits typed so far
  for (char c : std::string("001")) Key(c);
  EXPECT_EQ(alt_browse_snum, 10001);
  EXPECT_EQ(Dump()[0].rfind("01-0001G Refrigeration Menu", 0), 0u);
  // Down moves the cursor to the first field; up from it back to the key.
  Key(25);
  EXPECT_NE(Attr(0, 0), 18);
  Key(23);
  EXPECT_EQ(Attr(0, 0), 18);

  Key(21);  // the list page
  rows = Dump();
  EXPECT_EQ(rows[0], "01-0001 F:" + rows[0].substr(10));
  EXPECT_EQ(rows[1].rfind("En: ", 0), 0u);
  EXPECT_EQ(rows[2].rfind("Ex: ", 0), 0u);
  EXPECT_EQ(rows[4].rfind("01-0001 Refrigeration Menu", 0), 0u);
  EXPECT_EQ(rows[23].substr(0, 2), "01");
  const struct {
    int key;
    int32_t screen;
  } steps[] = {{24, 10002}, {25, 10101}, {22, 10002}, {23, 10001}, {23, 101}, {17, 0}, {18, 1}, {22, 0}, {24, 1}};
  for (const auto& s : steps) {
    Key(s.key);
    // 0: from the first group back to the last group, from the first screen to the last.
    if (s.screen) EXPECT_EQ(alt_browse_snum, s.screen) << s.key;
    else EXPECT_GT(alt_browse_snum, 900000) << s.key;
  }
  Key(21);  // back to the layout page
  EXPECT_EQ(Dump()[0].rfind("00-0001G Main Menu", 0), 0u);
  alt_browse_snum = 1;
}

// SAVESCREEN writes a screen back in the line format after the head of its source: the program's
// own source of a screen comes back line for line.
TEST_F(Terminal, SavescreenWritesTheSourceBackAfterItsHead) {
  std::ifstream src(std::string(SOURCE_ROOT) + "/data/mmi/00-0001.scr");
  std::stringstream original;
  original << src.rdbuf();
  ASSERT_FALSE(original.str().empty());
  ASSERT_EQ(mkdir("mmi", 0755), 0);
  std::ofstream("mmi/00-0001.scr") << original.str();
  // Text of a file without CRs; `loose`: blank runs as one blank and no trailing blanks (the
  // hand-written sources separate the display codes by one blank).
  auto read = [](const std::string& text_or_name, bool is_name, bool loose) {
    std::string t = text_or_name;
    if (is_name) {
      std::ifstream f(text_or_name);
      std::stringstream s;
      s << f.rdbuf();
      t = s.str();
    }
    t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    if (!loose) return t;
    std::string o;
    for (char c : t) {
      if (c == ' ' && !o.empty() && o.back() == ' ') continue;
      if (c == '\n' && !o.empty() && o.back() == ' ') o.pop_back();
      o += c;
    }
    return o;
  };
  ASSERT_TRUE(Run("SAVESCREEN 00-0001 .bak \"tester\""));
  EXPECT_EQ(out, "Saved /mmi/00-0001.bak\n");
  std::string expected = original.str();
  expected.replace(expected.find("Generated by hand"), 17, "Generated by tester");
  const std::string saved = read("mmi/00-0001.bak", true, false);
  EXPECT_EQ(read(saved, false, true), read(expected, false, true));
  EXPECT_NE(saved.find("\n/*** Generated by tester *************************************************/\n\n"
                       "f00-0001.000 r=01 c=00 w=40 j=C g=N  FPH_Main_Menu\n"),
            std::string::npos);
  EXPECT_NE(saved.find("\nv00-0001.000 r=04 c=01 w=02 j=L g=N t=ME +E +N p=0000 b=0000 o=0000 "
                       "d=255,255,001,002  ICO_RACK  PUF_Check_4_no_refrig  ARF_Special_screen_push  SCN_01_0001\n"),
            std::string::npos);
  EXPECT_NE(saved.find("\n\ns00-0001.000 f=014 v=012 -U a=G \"Main Menu\"  SCN_00_0006  ENF_Init_main_menu  KEF_Keypress_main_menu_0001\n"),
            std::string::npos);
  // Without a generated-by text the old one is kept; the default extension is tmp.
  ASSERT_TRUE(Run("SAVESCREEN 00-0001"));
  EXPECT_EQ(read(read("mmi/00-0001.tmp", true, false), false, true), read(original.str(), false, true));

  const struct {
    const char* command;
    const char* output;
  } rows[] = {{"SAVESCREEN 77-0001", "ERROR: Invalid screen name: 77-0001\n"},
              {"SAVESCREEN 00-0002", "ERROR trying to write: /mmi/00-0002.tmp\n"},  // no source to keep
              {"SAVESCREEN 0-0001", ""},                                             // syntax
              {"SAVESCREEN 00-0001 .long", ""},
              {"SAVESCREEN 00-0001 x!", ""}};
  for (const auto& r : rows) {
    EXPECT_FALSE(Run(r.command)) << r.command;
    if (r.output[0]) EXPECT_EQ(out, r.output) << r.command;
    else EXPECT_TRUE(Has("Syntax:  SAVESCREEN  [nn-nnnn | ALL]  [.ext]  [\"gen_by\"]")) << out;
  }
}

// SAVEPEG writes the same head and then the screen's fields as a table of 24 rows: a row holding
// only a fixed text gets "0" in every other column, rows without fields are left out.
TEST_F(Terminal, SavepegWritesTheFieldTableAfterTheHead) {
  std::ifstream src(std::string(SOURCE_ROOT) + "/data/mmi/00-0001.scr");
  std::stringstream original;
  original << src.rdbuf();
  ASSERT_EQ(mkdir("mmi", 0755), 0);
  std::ofstream("mmi/00-0001.scr") << original.str();
  ASSERT_TRUE(Run("SAVEPEG 00-0001 .peg \"tester\""));
  EXPECT_EQ(out, "Saved /mmi/00-0001.peg\n");
  std::ifstream f("mmi/00-0001.peg");
  std::stringstream saved;
  saved << f.rdbuf();
  std::string t = saved.str();
  t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
  const std::string head = original.str().substr(0, original.str().find("/*** Generated by "));
  EXPECT_EQ(t.rfind(head + "/*** Generated by tester *************************************************/\n\n\n", 0), 0u)
      << t;
  EXPECT_NE(t.find("\n {phrase                                       ,wid ,token          ,units           ,"),
            std::string::npos) << t;
  EXPECT_NE(t.find("\n {FPH_Main_Menu                                ,0   ,0              ,0               ,0"),
            std::string::npos) << t;
  int rows = 0;
  for (size_t at = t.find("\n {"); at != std::string::npos; at = t.find("\n {", at + 1)) ++rows;
  EXPECT_GE(rows, 2);
  EXPECT_LE(rows, 25);
  EXPECT_EQ(t.find("ICO_"), std::string::npos) << t;  // menu icons are not in the table

  // Display-code names by range.
  char name[48];
  const Screen_record* first = Get_screen_record(SCREEN_CODE_FIRST);
  ASSERT_NE(first, nullptr);
  char first_name[48];
  std::snprintf(first_name, sizeof first_name, "SCN_%02d_%04d", first->group, first->number);
  const struct {
    unsigned code;
    bool lower;
    std::string expected;
  } codes[] = {{0, false, ""},
               {8399, false, "?"},
               {SCREEN_CODE_FIRST, false, first_name},
               {1, false, std::string("FPH_") + Mmi_code_name(1)},
               {4312, false, std::string("LIS_") + Mmi_code_name(4312)},
               {7847, false, std::string("TFN_") + Mmi_code_name(7847)},
               {8398, false, std::string("EXF_") + Mmi_code_name(8398)}};
  for (const auto& c : codes) EXPECT_EQ(Peg_code_name(name, c.code, c.lower), c.expected) << c.code;
  std::string lowered = std::string("TFN_Edit_") + Mmi_code_name(7847);
  lowered[9] = char(std::tolower(static_cast<unsigned char>(lowered[9])));
  EXPECT_EQ(Peg_code_name(name, 7847, true), lowered);
  EXPECT_FALSE(Run("SAVEPEG 0-0001"));
  EXPECT_TRUE(Has("Syntax:  SAVEPEG  [nn-nnnn | ALL]  [.ext]  [\"gen_by\"]")) << out;
}

// The watch option "Parameter..." puts the watched parameter's line on the operator screens' status
// row, from the watch page's own indexes.
TEST_F(Terminal, WatchedParameterShowsOnTheStatusRow) {
  alt_watch_pnum = rfsg_roc_accum_limit;
  alt_watch_dim[DK_SG] = 12;
  Open();
  Keys({25, 25, 21, 23});  // Watch..., up from Off to Parameter...
  ASSERT_EQ(alt_watch_option, 4);
  Key(13);  // the operator screens
  ASSERT_EQ(display_mode, 0);
  Raise_refresh(1);
  Run_queue();
  bool found = false;
  for (const std::string& row : Dump()) found = found || row.rfind("1128[12]=", 0) == 0;
  EXPECT_TRUE(found);
  alt_watch_dim[DK_SG] = 1;
  alt_watch_pnum = 4941;
}

// The parameter definitions view (Browse 8) lists its rows after SAVERAM as before it, as the
// console's BROW 8 does.
TEST_F(Terminal, ParameterDefinitionsViewListsItsRowsAfterSaveRam) {
  Open();
  Key(21);  // Browse param...
  for (char c : std::string("0008")) Key(c);
  auto rows = Dump();
  // The rows, each cut at the screen's 40 columns: the first definition's row under the rule.
  const std::string first = rows[6];
  char want[16];
  std::snprintf(want, sizeof want, "%4d:", 1);
  EXPECT_EQ(first.rfind(want, 0), 0u) << first;
  EXPECT_EQ(first.size(), 40u) << first;
  ASSERT_TRUE(Run("SAVERAM"));
  rows = Dump();
  EXPECT_EQ(rows[6], first);
}
