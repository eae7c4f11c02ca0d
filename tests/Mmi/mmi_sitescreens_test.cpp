// The panel's list and status screens as a user meets them on an empty site and on the configured
// site the browser walk loads (tests/browser/data/WALKSITE.S74: racks with circuits, an HVAC unit,
// lighting zones, a meter, history points): a list with no entries says that nothing is
// configured, a box that asks a question goes at the first Exit, the keypad test is left by two
// Exits in a row.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Database/WIN-STATE.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "tests/test_paths.h"

namespace {

class Mmi_site_screens : public Mmi_site_panel {
 protected:
  // Screen `code` opened from the main menu, the clock run on a little, its rows as text.
  static std::string Open(unsigned code) {
    Go_to_screen(code);
    Update_mmi_screen();
    Run_for(500);
    EXPECT_EQ(current_screen_moi, code);
    return Screen_text();
  }
  static std::string Row_of(const std::string& all, int row) {
    size_t at = 0;
    for (int r = 0; r < row && at != std::string::npos; ++r) at = all.find('\n', at) + 1;
    return all.substr(at, all.find('\n', at) - at);
  }
  // Screen `code` opened from the open screen, as a link opens it: the open one goes into the history.
  static void Open_from_here(unsigned code) {
    Open_linked_screen(code);
    Update_mmi_screen();
    Run_for(500);
    ASSERT_EQ(current_screen_moi, code);
  }
  // The index of the open screen's field whose put function is `put` (-1: none).
  static int Field_with_put(unsigned put) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == put) return i;
    return -1;
  }
};

INSTANTIATE_TEST_SUITE_P(Site, Mmi_site_screens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Configured" : "Empty"; });

// A list with no entries, and a status screen whose object shows nothing, says on its first line
// that nothing is configured; a list with entries shows them and not that line.
TEST_P(Mmi_site_screens, ListsWithoutEntriesSayNothingIsConfigured) {
  const bool site = GetParam();
  struct Case {
    unsigned code;
    const char* name;
    const char* configured_row;  // the first entry's row on the configured site ("": nothing there either)
    int row = 4;                 // the row of the first entry
  } cases[] = {
      {7582, "Alarm Status", ""},
      {7790, "Meter Status", "Meter 1"},
      {7494, "Lighting Zones", "Zone"},
      {7568, "Evaporators", "Temp 1-01"},
      {7326, "Exhaust Fan Sensors", ""},
      {7291, "a generic node's Status", ""},
      // Lists under headings of their own: the line stands where the first node would.
      {7318, "Initialize Nodes", "", 6},
      {7319, "Upload Nodes", "", 6},
      {7151, "Circuits", "Meat Box A1", 6},
      {7704, "history points of a point kind", "", 5},
  };
  for (const Case& c : cases) {
    for (int32_t& d : cur_dim) d = 1;
    std::string all = Open(c.code);
    if (site && c.configured_row[0]) {
      EXPECT_NE(Row_of(all, c.row).find(c.configured_row), std::string::npos) << c.name << "\n" << all;
      EXPECT_EQ(all.find("Not configured"), std::string::npos) << c.name << "\n" << all;
      continue;
    }
    EXPECT_EQ(Row_of(all, c.row).substr(0, 15), " Not configured") << c.name << "\n" << all;
    // The redraw passes that follow keep the one line.
    Run_for(2500);
    all = Screen_text();
    EXPECT_EQ(all.find("Not configured"), all.rfind("Not configured")) << c.name << "\n" << all;
  }
}

// The door controller's inputs and service pages name every row of values: the inputs by their
// channel, the outputs and overrides by the function they drive, the sensor slots by number. No
// row shows numbers without a word, and Exit goes back.
TEST_P(Mmi_site_screens, DoorControllerRowsNameTheirChannel) {
  constexpr unsigned DCU_INPUTS = 7637, DCU_SERVICE = 7641;
  struct Row {
    unsigned code;
    int row;
    const char* left;
    const char* right;
  } rows[] = {
      {DCU_INPUTS, 4, "Input 1 ", "Input 9 "},   {DCU_INPUTS, 11, "Input 8 ", "Input 16"},
      {DCU_INPUTS, 12, "Input 17", "Input 18"},  {DCU_INPUTS, 15, "Function 0", "Function 4"},
      {DCU_INPUTS, 17, "Function 2", "Function 6"}, {DCU_INPUTS, 18, "Function 3", ""},
      {DCU_SERVICE, 4, "Function 0", "Sensor 1 "}, {DCU_SERVICE, 11, "Function 7", "Sensor 8 "},
      {DCU_SERVICE, 12, "", "Sensor 9 "},         {DCU_SERVICE, 21, "", "Sensor 18"},
  };
  for (unsigned code : {DCU_INPUTS, DCU_SERVICE}) {
    for (int32_t& d : cur_dim) d = 1;
    Open(MAIN_MENU);
    Open_from_here(code);
    const std::string all = Screen_text();
    for (const Row& r : rows) {
      if (r.code != code) continue;
      const std::string row = Row_of(all, r.row);
      EXPECT_NE(row.find(r.left), std::string::npos) << code << " row " << r.row << "\n" << all;
      EXPECT_NE(row.find(r.right), std::string::npos) << code << " row " << r.row << "\n" << all;
    }
    for (int i = 3; i < 23; ++i) {
      const std::string row = Row_of(all, i);
      bool digit = false, letter = false;
      for (char ch : row) digit = digit || (ch >= '0' && ch <= '9'), letter = letter || std::isalpha(uint8_t(ch));
      EXPECT_TRUE(!digit || letter) << code << " row " << i << "\n" << all;
    }
    Key(16);
    EXPECT_EQ(current_screen_moi, MAIN_MENU) << code;
  }
}

// The boxes of the system status that ask before they act (every configured alarm's action,
// clearing the authorization codes) go at the first Exit, with nothing done, and the screen
// stays; the next Exit leaves the screen.
TEST_P(Mmi_site_screens, ExitClosesTheSystemStatusBoxesAtOnce) {
  constexpr unsigned SYSTEM_STATUS = 7596, CLEAR_AUTH_CODES = 6833, SET_ALARM_ACTIONS = 6982;
  Db_putval(4321, syst_auth_codes, 3);
  for (unsigned put : {SET_ALARM_ACTIONS, CLEAR_AUTH_CODES}) {
    Open(MAIN_MENU);
    Open_from_here(SYSTEM_STATUS);
    const int field = Field_with_put(put);
    ASSERT_GE(field, 0) << put;
    Set_cursor_field(field);
    Key(21);
    ASSERT_EQ(draw_messagebox, 1) << put;
    EXPECT_NE(Screen_text().find("Press key 2 to CANCEL"), std::string::npos) << put << "\n" << Screen_text();
    Key(16);
    EXPECT_EQ(draw_messagebox, 0) << put;
    EXPECT_EQ(Screen_text().find("Press key 2 to CANCEL"), std::string::npos) << put << "\n" << Screen_text();
    EXPECT_EQ(current_screen_moi, SYSTEM_STATUS) << put;
    EXPECT_EQ(Db_getval(syst_auth_codes, 3), 4321) << put;
    Key(16);
    EXPECT_EQ(current_screen_moi, MAIN_MENU) << put;
  }
}

// The keypad test records every key, Exit and Menu too; two Exits in a row leave it for the screen
// it was opened from, and a key between two Exits starts the count again.
TEST_P(Mmi_site_screens, TwoExitsInARowLeaveTheKeypadTest) {
  constexpr unsigned INFORMATION = 7615, KEYPAD_TEST = 7618;
  Open(MAIN_MENU);
  Open_from_here(INFORMATION);
  Open_from_here(KEYPAD_TEST);
  ASSERT_EQ(test_process_keys, 1);
  for (uint8_t k : {uint8_t(15), uint8_t(16), uint8_t('5'), uint8_t(16)}) {
    Key(k);
    EXPECT_EQ(current_screen_moi, KEYPAD_TEST) << int(k);
    EXPECT_EQ(test_keys[k], 1) << int(k);
  }
  Key(16);
  EXPECT_EQ(current_screen_moi, INFORMATION);
}

// Page Down on the main menu opens its second page once: another Page Down there opens no further
// copy, Page Up and Exit come back to the first page.
TEST_P(Mmi_site_screens, MainMenuPagesWithoutCopies) {
  constexpr unsigned MAIN_MENU_2 = 7097;
  Open(MAIN_MENU);
  const int depth = scr_depth;
  Key(18);
  ASSERT_EQ(current_screen_moi, MAIN_MENU_2);
  EXPECT_EQ(page_num, 2);
  Key(18);
  EXPECT_EQ(current_screen_moi, MAIN_MENU_2);
  EXPECT_EQ(scr_depth, depth + 1);
  Key(17);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
  EXPECT_EQ(scr_depth, depth);
  Key(18);
  Key(16);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
  EXPECT_EQ(page_num, 1);
}

// A menu of items on rows next to each other (the I/O Network) shows every item's picture in its
// own row; moving the cursor down selects the next item and Enter opens it.
TEST_P(Mmi_site_screens, StackedMenuItemsShowEveryPicture) {
  constexpr unsigned IO_NETWORK = 7623;
  Open(MAIN_MENU);
  Open_from_here(IO_NETWORK);
  int pictures = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    Variable_field& f = screen_v_flds[i];
    global_v_fld = &f;
    const Icon_rec* icon = f.t == FT_ME ? Get_icon_record(f.phrase) : nullptr;
    if (!icon || icon->height != 2 || !Eval_cond_code(f.cond)) continue;
    ++pictures;
    const Screen_cell& cell = lcd_current->cells[f.r][f.c];
    EXPECT_TRUE(cell.code >= icon->base && cell.code < icon->base + icon->frames) << "row " << int(f.r);
    EXPECT_EQ(cell.icon_row, ICON_ROW_SQUEEZED) << "row " << int(f.r);
  }
  EXPECT_GE(pictures, 11);
  const int first = current_location;
  Key(25);
  ASSERT_NE(current_location, first);
  EXPECT_EQ(screen_v_flds[current_location].r, screen_v_flds[first].r + 1);
  Key(21);
  const unsigned opened = current_screen_moi;
  EXPECT_NE(opened, IO_NETWORK);
  Key(16);
  EXPECT_NE(current_screen_moi, opened);
}

// The case controller's status shows its temperatures with the user's unit.
TEST_P(Mmi_site_screens, CaseControllerTemperaturesCarryTheirUnit) {
  constexpr unsigned CASE_STATUS = 7123;
  Db_putval(2, rfct_type, 1, 1);
  Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, 1);
  Db_putval(1, rf16_type, 1, 1);
  for (int32_t& d : cur_dim) d = 1;
  const std::string all = Open(CASE_STATUS);
  const std::string unit = Db_getval(syst_mmiunits_temp) == 4 ? "\xB0" "C" : "\xB0" "F";
  int lines = 0;
  for (int r = 4; r <= 8; ++r) {
    const std::string row = Row_of(all, r);
    if (row.size() < 10 || row[9] != ':') continue;
    ++lines;
    EXPECT_NE(row.find(unit, 10), std::string::npos) << r << ": " << row << "\n" << all;
  }
  EXPECT_GT(lines, 0) << all;
}

}  // namespace
