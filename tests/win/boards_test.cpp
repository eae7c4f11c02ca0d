// The simulated I/O boards and the case-controller view: rows bound to board channels and 16X
// points, the entry rules of bars, typed values and number fields, writes in the operator's
// units, pulse counts, on/off toggles, status lists and the settings each view keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "port/PORT-PROFILE.h"
#include "port/WIN-INI.h"
#include "tests/win/settings_folder_fixture.h"
#include "win/WIN-BOARDS.h"

namespace {

// Drives the simulated board views through their public calls and checks the result in three
// places: the database, the saved settings and the view's title or JSON. A test usually places
// points on board channels, opens a view on a board and module, then scrolls, types or toggles a
// row and reads the point back. The database images, the unit type and the view table are globals
// shared by the tests, so SetUp puts them back before each one. Points may also be placed after a
// view is open, since rows look up their point when asked.
class Boards : public Settings_folder_fixture {
 protected:
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
    unit_type = 74;
    // Opening is a toggle, so a view left open by an earlier test would be closed by the next
    // Open.
    for (Board_state& s : Board_views) s = Board_state{};
  }
  // Puts a point of the kind at board/module/channel as point index idx.
  static void Place(int kind, int idx, int board, int module, int channel) {
    Bdpt bp;
    Bdpt_from_addr(&bp, kind, board, module, channel);
    // The point list is written by zero-based element while callers count points from 1: point 5
    // goes into element 4.
    Db_poke(Bp_kind[kind].pnum[0], idx - 1, bp.num);
    const uint8_t was_new = dbparm.bNewDB;
    dbparm.bNewDB = 1;  // the address maps are rebuilt from the point lists
    Rebuild_bdpt_lists();
    dbparm.bNewDB = was_new;
  }
  // The settings are written first because the view takes its board and module from them as it
  // opens. Calling this again for a view that is already open closes it.
  static void Open(int view, int board, int module) {
    Profile_write_int(INI_FILE, Board_section(view), "board", board);
    Profile_write_int(INI_FILE, Board_section(view), "module", module);
    Board_toggle_view(view);
  }
  static float Si(int idx) { return Db_getfval(DB_PN(anlg_current_value), BPINDEX, idx); }
};

TEST_F(Boards, RowsBindToChannelsOfBoardOrModule) {
  // SI point 5 on board 3 channel 2; SI point 6 on module 2 of board 3, channel 18; OI point 7 on
  // module 2 channel 1; RO point 8 on module 2 channel 9.
  Place(2, 5, 3, 0, 2);
  Place(2, 6, 3, 2, 18);
  Place(0, 7, 3, 2, 1);
  Place(1, 8, 3, 2, 9);
  Open(BOARD_SI, 3, 0);
  EXPECT_EQ(3, Board_views[BOARD_SI].board);
  EXPECT_EQ(5, Board_row_point(BOARD_SI, 1));
  EXPECT_EQ(0, Board_row_point(BOARD_SI, 0));
  EXPECT_STREQ("SI - Board #3", Board_views[BOARD_SI].title);
  // Set directly, since another Open would close the view. Sensor rows on a module start at
  // channel 17, so channel 18 is row 1; on the board itself they start at channel 1, so channel 2
  // is row 1.
  Board_views[BOARD_SI].module = 2;
  EXPECT_EQ(6, Board_row_point(BOARD_SI, 1));   // channels 17..24
  Open(BOARD_OI, 3, 2);
  EXPECT_EQ(7, Board_row_point(BOARD_OI, 0));   // channels 1..8
  Open(BOARD_RO, 3, 2);
  EXPECT_EQ(8, Board_row_point(BOARD_RO, 0));   // channels 9..16
}

TEST_F(Boards, OpensOnBoardOneWhenTheRememberedBoardIsEmpty) {
  Open(BOARD_SI, 7, 3);
  EXPECT_EQ(1, Board_views[BOARD_SI].board);
  EXPECT_EQ(0, Board_views[BOARD_SI].module);
  EXPECT_EQ(7, Profile_get_int(INI_FILE, "SI8 Simulator", "board", 0));   // settings unchanged
  // The default passed is the opposite of the expected value, here and after the close, so a
  // missing entry fails the check.
  EXPECT_EQ(1, Ini_get_int("SimSIBoard", 0));
  Board_toggle_view(BOARD_SI);   // a second open command closes it
  EXPECT_EQ(0, Board_views[BOARD_SI].open);
  EXPECT_EQ(0, Ini_get_int("SimSIBoard", 1));
}

TEST_F(Boards, ScrollPositions) {
  // Positions are held within 0..6000: a page left from 50 stops at 0, and a thumb at 7000 gives
  // 6000. With the pulse flag a page is 10 steps, so 1000 becomes 1010.
  struct Case { int pos, req, thumb, pulse, want; } cases[] = {
      {1000, BS_THUMB, 1234, 0, 1234}, {50, BS_PAGE_LEFT, 0, 0, 0}, {5950, BS_PAGE_RIGHT, 0, 0, 6000},
      {1000, BS_PAGE_RIGHT, 0, 1, 1010}, {1000, BS_LINE_LEFT, 0, 0, 999}, {10, BS_HOME, 0, 0, 0},
      {10, BS_END, 0, 0, 6000}, {10, BS_THUMB, 7000, 0, 6000}};
  for (const Case& c : cases) EXPECT_EQ(c.want, Board_scroll_position(c.pos, c.req, c.thumb, c.pulse)) << c.pos << " " << c.req;
}

TEST_F(Boards, TypedValues) {
  // A key that would take the value out of range resets the text to "0" instead of being ignored.
  // -1000 is the lowest value accepted: "-100" then 0 is kept, but "-100" then 1 would be -1001
  // and gives 0.
  struct Case { const char* before; int key; const char* after; int value; } cases[] = {
      {"", BK_DIGIT0 + 4, "4", 4},           {"4", BK_DIGIT0 + 5, "45", 45},
      {"45", BK_DIGIT0 + 6, "456", 456},     {"456", BK_DIGIT0 + 7, "4567", 4567},
      {"4567", BK_DIGIT0 + 8, "0", 0},       {"250", BK_MINUS, "-250", -250},
      {"-250", BK_PLUS, "250", 250},         {"123", BK_ESC, "0", 0},
      {"-100", BK_DIGIT0, "-1000", -1000},   {"-100", BK_DIGIT0 + 1, "0", 0},
      {"-99", BK_DIGIT0 + 9, "-999", -999}};
  for (const Case& c : cases) {
    // The key edits the text in place, so each case needs a writable copy of its literal.
    char text[8];
    std::strcpy(text, c.before);
    EXPECT_EQ(c.value, Board_type_key(text, c.key)) << c.before;
    EXPECT_STREQ(c.after, text) << c.before;
  }
}

TEST_F(Boards, NumberFieldKeys) {
  // Moving past either end wraps to the other end rather than stopping there: page up from 5 gives
  // 199, page down from 195 gives 1. Enter takes the typed text only if it is a number within the
  // limits; "200" and "x" both leave 5.
  struct Case { int n, key; const char* typed; int lo, hi, want; } cases[] = {
      {199, BK_DOWN, "", 1, 199, 1},    {5, BK_PGUP, "", 1, 199, 199},  {1, BK_UP, "", 1, 199, 199},
      {195, BK_PGDN, "", 1, 199, 1},    {5, BK_SPACE, "", 1, 199, 6},   {5, BK_HOME, "", 1, 199, 1},
      {5, BK_END, "", 1, 199, 199},     {5, BK_ENTER, "42", 1, 199, 42}, {5, BK_ENTER, "200", 1, 199, 5},
      {5, BK_ENTER, "x", 1, 199, 5},    {11, BK_DOWN, "", 0, 11, 0},    {0, BK_UP, "", 0, 11, 11},
      {5, BK_LEFT, "", 1, 199, 5}};
  for (const Case& c : cases) EXPECT_EQ(c.want, Board_field_key(c.n, c.key, c.typed, c.lo, c.hi)) << c.n << " " << c.key;
}

TEST_F(Boards, BoardFieldWritesItsSettingAndTitle) {
  Place(2, 1, 1, 0, 1);
  Open(BOARD_SI, 1, 0);
  // Field 0 is the board and field 1 the module. Up from 1 wraps to 199, which is accepted
  // although no point is on that board; only opening falls back to board 1. The result is 0 when
  // the key changes nothing, as with Esc below.
  EXPECT_EQ(1, Board_set_number(BOARD_SI, 0, BK_UP, ""));
  EXPECT_EQ(199, Board_views[BOARD_SI].board);
  EXPECT_STREQ("SI - Board #199", Board_views[BOARD_SI].title);
  EXPECT_EQ(199, Profile_get_int(INI_FILE, "SI8 Simulator", "board", 0));
  EXPECT_EQ(0, Board_set_number(BOARD_SI, 0, BK_ESC, ""));
  EXPECT_EQ(1, Board_set_number(BOARD_SI, 1, BK_END, ""));
  EXPECT_EQ(11, Profile_get_int(INI_FILE, "SI8 Simulator", "module", 0));
  EXPECT_STREQ("SI - Board #199", Board_views[BOARD_SI].title);   // the module leaves the title
}

TEST_F(Boards, SensorWritesInTheOperatorsUnits) {
  Place(2, 1, 1, 0, 1);
  Db_puts("Case 1", DB_PN(anlg_name), BPINDEX, 1);
  Open(BOARD_SI, 1, 0);
  // Position 1000 stands for zero and each step for a tenth: 1234 - 1000 = 234, or 23.4. Position
  // 0 is therefore -100.0.
  EXPECT_EQ(1, Board_row_scroll(BOARD_SI, 0, BS_THUMB, 1234));
  EXPECT_NEAR(23.4, Si(1), 1e-4);
  EXPECT_STREQ("SI - Case 1 (23.4)", Board_views[BOARD_SI].title);
  Board_row_scroll(BOARD_SI, 0, BS_THUMB, 0);
  EXPECT_NEAR(-100.0, Si(1), 1e-4);
  // The bar left "-1000" as the typed text; Tab clears it, then 4, 5, 6 give 45.6.
  Board_row_key(BOARD_SI, 0, BK_TAB);
  // Each digit writes the point at once, passing through 0.4 and 4.5 before 45.6.
  for (int d : {4, 5, 6}) Board_row_key(BOARD_SI, 0, BK_DIGIT0 + d);
  EXPECT_NEAR(45.6, Si(1), 1e-4);
  EXPECT_EQ(456, Read_si_value_tenths(1));
  Board_row_key(BOARD_SI, 0, BK_MINUS);
  EXPECT_NEAR(-45.6, Si(1), 1e-4);
  EXPECT_EQ("-45.6", Si_value_text(-456, 0, ""));
  EXPECT_EQ("456", Si_value_text(456, 1, "psi"));
  // A row without a point writes nothing and shows "<empty>".
  EXPECT_NE(std::string::npos, Board_view_json(BOARD_SI).find("\"name\":\"<empty>\""));
  Board_row_scroll(BOARD_SI, 1, BS_THUMB, 3000);
  // The bar stays at 1000, its zero position, because the move to 3000 was dropped.
  EXPECT_EQ(1000, Board_views[BOARD_SI].pos[1]);
}

TEST_F(Boards, TemperatureInDegreesCelsiusIsConvertedBothWays) {
  Place(2, 1, 1, 0, 1);
  int temp = 1;   // the first analog value type that is a temperature
  while (temp < 94 && Db_anlg_unit_of_value_type(temp) != 3) temp++;
  // The search also stops at 94 without a match, so this separates a found type from an exhausted
  // search.
  ASSERT_EQ(3, Db_anlg_unit_of_value_type(temp));
  Db_putval(temp, DB_PN(anlg_value_type), BPINDEX, 1);
  Db_putval(4, DB_PN(syst_mmiunits_temp));             // the operator reads degrees Celsius
  Open(BOARD_SI, 1, 0);
  Board_row_scroll(BOARD_SI, 0, BS_THUMB, 1000);        // 0.0 degC
  // The database keeps Fahrenheit: 0.0 degC is stored as 0 * 9 / 5 + 32 = 32, and reading it for
  // the operator converts back to 0 tenths.
  EXPECT_NEAR(32.0, Si(1), 0.05);
  EXPECT_EQ(0, Read_si_value_tenths(1));
}

TEST_F(Boards, PulseCountPoint) {
  Place(2, 1, 1, 0, 1);
  Db_putval(DB_PN(emon_pulse_input), DB_PN(boot_anlg_pnum), BPINDEX, 1);
  Db_putval(1, DB_PN(boot_anlg_dim1), BPINDEX, 1);
  Db_putval(6, DB_PN(emon_is_an_emon), 1);
  Db_putval(10, DB_PN(emon_cnsm_units_per_pulse), 1);
  // Without the links set above, the point would be scaled in tenths and the checks below would
  // test the wrong path.
  ASSERT_EQ(1, Is_pulse_count_point(1));
  Open(BOARD_SI, 1, 0);
  // A pulse point's bar counts whole units, not tenths: 1100 - 1000 = 100 units, and at 10 units
  // per pulse that is a count of 10.
  Board_row_scroll(BOARD_SI, 0, BS_THUMB, 1100);   // value 100
  EXPECT_EQ(10, Db_getval(DB_PN(anlg_count), BPINDEX, 1));
  EXPECT_NEAR(10.0, Si(1), 1e-4);                   // 100 units / 10
  EXPECT_EQ(1090, Board_scroll_position(1100, BS_PAGE_LEFT, 0, 1));
}

TEST_F(Boards, OnOffChannelsToggle) {
  Place(0, 2, 4, 0, 3);
  Db_puts("Door", DB_PN(digi_name), BPINDEX, 2);
  Open(BOARD_OI, 4, 0);
  // Reads the database on each call, so every check sees the effect of the latest toggle.
  auto state = [] { return Db_getval(DB_PN(digi_current_value), BPINDEX, 2); };
  EXPECT_EQ(0, state());
  // Rows count from 0, so channel 3 is row 2. The call returns the new state.
  EXPECT_EQ(1, Board_toggle_channel(BOARD_OI, 2));
  EXPECT_EQ(1, state());
  EXPECT_EQ(std::string("OI - Door (") + Get_phrase(2642) + ")", Board_views[BOARD_OI].title);
  Board_toggle_channel(BOARD_OI, 2);
  EXPECT_EQ(0, state());
  EXPECT_EQ(0, Board_toggle_channel(BOARD_OI, 0));   // no point: stays off, writes nothing
  EXPECT_NE(std::string::npos, Board_view_json(BOARD_OI).find(std::string("\"text\":\"") + Get_phrase(2584) + "\""));
}

TEST_F(Boards, CaseControllers) {
  Open(BOARD_16X, 0, 0);
  std::string empty = Board_view_json(BOARD_16X);
  EXPECT_NE(std::string::npos, empty.find("\"name\":\"<empty>\",\"text\":\"0.0\""));
  EXPECT_NE(std::string::npos, empty.find(std::string("\"statuses\":[\"") + Get_list_phrase(4324, 0) + "\""));
  EXPECT_EQ(0, Board_set_status(3, 4));   // no point: nothing written
  // 16X points 2 and 4 at addresses 2 and 4.
  for (int n : {2, 4}) Place(4, n, n, 0, 0);
  // Row 3 shows the point at address 4, so address 3, which has no point, leaves row 2 empty
  // instead of moving the later rows up.
  ASSERT_EQ(4, Board_row_point(BOARD_16X, 3));
  Board_row_scroll(BOARD_16X, 3, BS_THUMB, 950);
  uint8_t raw[2];
  Db_geta(raw, DB_PN(octl_case_temp), BPINDEX, 4);
  int16_t t;
  // The temperature is a signed 16-bit count of tenths, fetched as raw bytes and copied into an
  // aligned integer: 950 - 1000 = -50, shown as -5.0.
  std::memcpy(&t, raw, 2);
  EXPECT_EQ(-50, t);
  EXPECT_NE(std::string::npos, Board_view_json(BOARD_16X).find("\"text\":\"-5.0\""));
  EXPECT_EQ(1, Board_set_status(1, 4));
  EXPECT_EQ(4, Db_getval(DB_PN(octl_regulator_status), BPINDEX, 2));
  EXPECT_NE(std::string::npos, Board_view_json(BOARD_16X).find("\"status\":4"));
}

}  // namespace
