// The panel in a technician's first hour, on a started controller: a value changed at the console
// reaches the open screen at the next one-second tick, the rack overview's compressor icons follow
// the compressors, the circuits screen shows rows for existing circuits only, and the menu and
// exit keys follow the navigation rules.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/icodata.h"
#include "service/SERVICE.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "win/WIN-DEV.h"

namespace {

constexpr uint8_t ENTER = 21, MENU = 15, EXIT = 16, DOWN = 25;
constexpr unsigned CIRCUITS = 7151, RACK_OVERVIEW = 7218, AUTHORIZATION = 7584, ALARM_LOG = 7556,
                   REFRIGERATION_MENU = 7103, SUCTION_STATUS = 7105;

class Mmi_first_hour : public Mmi_running_panel {
 protected:
  static std::string Row(int r) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[r];
  }
  static void Console(const char* line) {
    ASSERT_TRUE(Run_command_text(BOX_SESSION, line)) << line;
    Run_queue();
  }
  static void Open(unsigned code) {
    Go_to_screen(code);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, code);
  }
  // Rack 1 with one suction group, two compressors with relay outputs and `circuits` circuits of
  // type 0 with targets 35.0, 36.0, ...
  static void Rack(int circuits) {
    Db_putval(3, syst_mmiunits_temp);  // temperatures in °F, as stored
    Console("PUTVAL 1008 = 1");
    Console("PUTVAL 1012 1 = 1");
    Console("PUTVAL 1010 1 = 1");
    Console("PUTVAL 1011 1 1 = 1");
    Console("PUTVAL 1201 1 = 2");
    Console("PUTVAL 1807 1 1 = 65535");
    Console("PUTVAL 1807 1 2 = 65535");
    Db_putval(circuits, rfct_num_of_circuits, 1);
    for (int c = 1; c <= circuits; ++c) {
      Db_putval(0, rfct_type, 1, c);
      Db_putfval(34.0f + float(c), rfct_target_temp, 1, c);
    }
    for (int32_t& d : cur_dim) d = 1;
  }
};

// The circuits screen shows a console change of the target at the next one-second tick.
TEST_F(Mmi_first_hour, ConsoleChangeOfAShownValueReachesThePanelWithinASecond) {
  Rack(1);
  Open(CIRCUITS);
  ASSERT_NE(Row(6).find("35.0"), std::string::npos) << Row(6);
  Console("PUTFVAL 1306 1 1 = 33");
  Run_for(1100);
  EXPECT_NE(Row(6).find("33.0"), std::string::npos) << Row(6);
}

// A running compressor's icon turns with the seconds (frame = second modulo its frame count); a
// compressor that is off stands still on its first frame. Reopening the screen shows the same.
TEST_F(Mmi_first_hour, RackOverviewTurnsTheRunningCompressorsIcon) {
  Rack(1);
  const int out1 = Db_getval(rfcp_outp, 1, 1), out2 = Db_getval(rfcp_outp, 1, 2);
  ASSERT_GT(out1, 0);
  ASSERT_GT(out2, 0);
  Db_putval(1, digi_current_value, BPINDEX, out1);  // compressor 1's relay is on
  Db_putval(0, digi_current_value, BPINDEX, out2);
  const Icon_rec* icon = Get_icon_record(7004);  // the compressor
  ASSERT_NE(icon, nullptr);
  ASSERT_GE(icon->frames, 2);
  for (int reopen = 0; reopen < 2; ++reopen) {
    Open(RACK_OVERVIEW);
    for (int second = 0; second < 4; ++second) {
      Db_putval(second, syst_current_min_sec);
      Raise_refresh(2);
      Update_mmi_screen();
      const unsigned running = lcd_current->cells[6][14].code, idle = lcd_current->cells[6][17].code;
      EXPECT_EQ(running, icon->base + unsigned(second % icon->frames)) << "second " << second;
      EXPECT_EQ(idle, icon->base) << "second " << second;
    }
  }
}

// With one circuit the circuits screen shows one row; the cursor cannot go below it.
TEST_F(Mmi_first_hour, CircuitsScreenShowsRowsOfExistingCircuitsOnly) {
  Rack(1);
  Db_putval(1, syst_enter_nav);
  Open(CIRCUITS);
  EXPECT_NE(Row(6).find("35.0"), std::string::npos) << Row(6);
  EXPECT_EQ(Row(7), std::string(40, ' ')) << Row(7);
  EXPECT_EQ(Row(8), std::string(40, ' ')) << Row(8);
  const int target = current_location;
  Key(DOWN);
  EXPECT_EQ(current_location, target);
  // Enter on the target with the enter-moves-on setting: the cursor stays on the only row.
  Key(ENTER);
  Run_for(500);
  EXPECT_EQ(current_location, target);
  // With three circuits the rows follow at the next tick.
  Db_putval(3, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 2);
  Db_putval(0, rfct_type, 1, 3);
  Db_putfval(36.0f, rfct_target_temp, 1, 2);
  Db_putfval(37.0f, rfct_target_temp, 1, 3);
  Run_for(1100);
  EXPECT_NE(Row(8).find("37.0"), std::string::npos) << Row(8);
  // Rows that were hidden take the cursor once the screen is opened again.
  Open(CIRCUITS);
  Key(DOWN);
  EXPECT_NE(current_location, target);
}

// Enter on an editable field with the enter-moves-on setting moves the cursor on a moment later;
// Exit or Menu pressed in that moment leaves that screen, and the screen they open keeps its cursor.
TEST_F(Mmi_first_hour, ExitOrMenuRightAfterEnterDoesNotMoveTheNextScreensCursor) {
  Rack(3);
  Db_putval(1, syst_enter_nav);
  for (uint8_t key : {EXIT, MENU}) {
    Open(REFRIGERATION_MENU);
    Open_linked_screen(CIRCUITS);  // from the menu, which the history keeps
    Update_mmi_screen();
    Key(ENTER);
    Key(key);
    ASSERT_NE(current_screen_moi, CIRCUITS) << int(key);
    const unsigned screen = current_screen_moi;
    const int cursor = current_location;
    Run_for(500);
    EXPECT_EQ(current_screen_moi, screen) << int(key);
    EXPECT_EQ(current_location, cursor) << int(key);
  }
}

// Menu goes home from a menu item, or on a screen without menu items; on the Authorization and
// alarm log screens, whose cursor starts on a line that is no menu item, it stays until the cursor
// is on one. Exit steps back one screen.
TEST_F(Mmi_first_hour, MenuAndExitFollowTheNavigationRules) {
  Open(AUTHORIZATION);
  ASSERT_NE(screen_v_flds[current_location].t, FT_ME);
  Key(MENU);
  EXPECT_EQ(current_screen_moi, AUTHORIZATION);
  goto_location = 3;  // the audit trail's icon, a menu item
  Go_to_clicked_field();
  Update_mmi_screen();
  ASSERT_EQ(screen_v_flds[current_location].t, FT_ME);
  Key(MENU);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
  // The main menu's authorization line keeps the main menu in the history: Exit returns to it.
  Key(DOWN), Key(DOWN), Key(DOWN), Key(DOWN), Key(DOWN);
  Key(ENTER);
  ASSERT_EQ(current_screen_moi, AUTHORIZATION);
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
  // The refrigeration menu's suction line is a menu item that replaces the menu; its circuits line
  // asks for the menu to stay in the history.
  Rack(1);
  struct Case {
    int field;
    unsigned opens, exit_to;
  } cases[] = {{0, SUCTION_STATUS, MAIN_MENU}, {1, CIRCUITS, REFRIGERATION_MENU}};
  for (const Case& c : cases) {
    Reset_screen_stack();
    Update_mmi_screen();
    Key(ENTER);  // main menu: refrigeration, the evaporator overview pushes the main menu
    Go_to_screen(REFRIGERATION_MENU);
    Update_mmi_screen();
    goto_location = uint8_t(c.field);
    Go_to_clicked_field();
    Key(ENTER);
    ASSERT_EQ(current_screen_moi, c.opens) << c.field;
    Key(EXIT);
    EXPECT_EQ(current_screen_moi, c.exit_to) << c.field;
  }
  // The alarm log: Menu with the cursor off the menu items stays.
  Reset_screen_stack();
  Update_mmi_screen();
  Console("ALARMS 72 0 0 0 1");
  Open(ALARM_LOG);
  goto_location = 30;  // the cleared alarms' icon
  Go_to_clicked_field();
  Update_mmi_screen();
  ASSERT_EQ(screen_v_flds[current_location].t, FT_ME);
  Key(MENU);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
}

}  // namespace
