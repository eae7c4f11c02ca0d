// Keys while a message box is open, through the running operator task: a box with a key callback
// answers first and the key goes on only when the callback hands it back (0 = used up); a box
// without a callback lets every key through to the screen under it.
#include <unistd.h>

#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "tests/kernel/task_start.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr unsigned MAIN = 7092, EVAP_OVERVIEW = 7167, CIRCUITS = 7151;

class Mmi_msgbox_test : public Mmi_running_panel {
 protected:
  void SetUp() override {
    Mmi_running_panel::SetUp();
    Close_box();
  }
  void TearDown() override {
    Close_box();
    Mmi_running_panel::TearDown();
  }
  static void Close_box() {
    Message_box(0, nullptr, "", "");
    Update_mmi_screen();
  }
  // One rack with one suction group and one standard circuit whose target is 35.0; the circuits
  // screen opened from the evaporator overview (the main menu's refrigeration line) with the
  // cursor on that target.
  static void Open_circuits() {
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(0, rfct_type, 1, 1);
    Db_putfval(35.0f, rfct_target_temp, 1, 1);
    Key(21);
    Key(21);
  }
  static float Target() { return Db_getfval(rfct_target_temp, 1, 1); }
  // Shown and not asked to close.
  static bool Box_open() { return draw_messagebox && !erase_messagebox; }
  static bool Screen_shows(const char* text) {
    char rows[24][41];
    Lcd_text_dump(rows);
    for (const auto& row : rows)
      if (std::string(row).find(text) != std::string::npos) return true;
    return false;
  }
};

// Escape answering a box: the box closes and the screen stays; with no callback the escape goes
// on and leaves the screen.
TEST_F(Mmi_msgbox_test, EscapeThatAnswersTheBoxStaysOnTheScreen) {
  struct Case {
    const char* what;
    uint8_t (*callback)(int);
    unsigned screen_after;
    bool box_open_after;
  } cases[] = {
      {"exit-key box: escape closes it", Msgbox_exit_key, EVAP_OVERVIEW, false},
      {"any-key box: escape closes it", Msgbox_close_key, EVAP_OVERVIEW, false},
      {"digit box: escape closes it too", Msgbox_digit_key, EVAP_OVERVIEW, false},
      {"no callback: escape leaves the screen", nullptr, MAIN, false},
  };
  Db_putval(1, refr_num_of_racks);
  for (const Case& c : cases) {
    Close_box();
    Key(16);  // home first: each case starts from the main menu
    Key(21);
    ASSERT_EQ(current_screen_moi, EVAP_OVERVIEW) << c.what;
    Message_box(-1, c.callback, "Printing", "");
    Key(16);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.screen_after) << c.what;
    EXPECT_EQ(Box_open(), c.box_open_after) << c.what;
  }
}

// A digit answering a box is not typed into the field under it; with no callback it starts the
// field's editor.
TEST_F(Mmi_msgbox_test, DigitThatAnswersTheBoxLeavesTheFieldAlone) {
  Open_circuits();
  ASSERT_EQ(current_screen_moi, CIRCUITS);
  ASSERT_NE(global_v_fld, nullptr);
  ASSERT_EQ(global_v_fld->E, 1) << "the cursor on the first circuit's target";
  Message_box(-1, Msgbox_digit_key, "1 = Yes  2 = No", "");
  Key('2');
  EXPECT_FALSE(Box_open());
  EXPECT_EQ(edit_mode, 0) << "the answer must not start the editor";
  EXPECT_EQ(current_screen_moi, CIRCUITS);
  // A box without a callback: the digit reaches the field; Enter stores it.
  Message_box(-1, nullptr, "Note", "");
  Key('2');
  EXPECT_NE(edit_mode, 0);
  Key('8');
  Key('5');
  Key(21);
  EXPECT_NE(Target(), 35.0f);
  Update_mmi_screen();
  EXPECT_TRUE(Screen_shows("28.5"));
}

// The questions that put functions ask: neither an answer nor another key reaches the field under
// the box; the box stays until answered or left with Exit, which does nothing else.
TEST_F(Mmi_msgbox_test, QuestionsOfPutFunctionsUseUpEveryKey) {
  Open_circuits();
  ASSERT_EQ(current_screen_moi, CIRCUITS);
  Variable_field* const target = global_v_fld;
  ASSERT_NE(target, nullptr);
  static const unsigned puts[] = {
      6833,  // clear the authorization codes
      6982,  // set every alarm's actions
      6822,  // cold reset of a node's controller
      6920,  // a node's settings back to their defaults
      6934,  // every alarm of a node watched
      6933,  // no alarm of a node watched
      6943,  // configuration file read or written
      6885,  // settings copied to a list
      6893,  // the rack's suction groups removed
  };
  for (unsigned code : puts) {
    Close_box();
    global_v_fld = target;
    Run_put_code(code);
    ASSERT_EQ(draw_messagebox, 1) << code;
    ASSERT_NE(msgbox_key_callback, nullptr) << code;
    for (uint8_t k : {uint8_t('7'), uint8_t(1), uint8_t(16)}) {
      if (k != 16) {
        EXPECT_EQ(msgbox_key_callback(k), 0) << code << " key " << int(k);
      }
      Key(k);
      EXPECT_EQ(edit_mode, 0) << code << " key " << int(k);
      EXPECT_EQ(dialog_screen, nullptr) << code << " key " << int(k);
      EXPECT_EQ(current_screen_moi, CIRCUITS) << code << " key " << int(k);
      EXPECT_EQ(Box_open(), k != 16) << code << " key " << int(k);
    }
    EXPECT_FLOAT_EQ(Target(), 35.0f) << code;
    // The answer itself is used up too.
    Close_box();
    global_v_fld = target;
    Run_put_code(code);
    EXPECT_EQ(msgbox_key_callback('2'), 0) << code;
    EXPECT_FALSE(Box_open()) << code;
  }
}

}  // namespace
