// Logging on at the panel with its keys, on a started controller: the popup asks for the
// authorization code first and the account code second, starts empty each time it opens, never
// logs on with one code alone, says while a level row's code is the fresh database's; the
// Authorization screen shows the level in force.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr uint8_t F2 = 2, ENTER = 21, DOWN = 25, EXIT = 16;
constexpr unsigned AUTH_DIALOG = 7823, AUTHORIZATION = 7584;
const char* const DEFAULT_NOTICE = "Default code 1, account 50 in use!";

class Mmi_panel_logon : public Mmi_running_panel {
 protected:
  void SetUp() override {
    Mmi_running_panel::SetUp();
    Gl_putval(7, syst_auth_level, 1);  // nobody logged on at the panel
  }
  static int Level() { return Db_getval(syst_auth_level, 1); }
  static void Type(const char* digits) {
    for (const char* d = digits; *d; ++d) Key(uint8_t(*d));
  }
  static void Open_popup_by_key() {
    Key(F2);
    ASSERT_EQ(Screen_code_of(dialog_screen), AUTH_DIALOG);
  }
  // Closes the popup (or lets an accepted log-on close it) and lets the keyboard rest run out.
  static void Leave_popup() {
    if (dialog_screen) Key(EXIT);
    Run_for(2000);
    ASSERT_EQ(dialog_screen, nullptr);
  }
};

TEST_F(Mmi_panel_logon, OneCodeAloneNeverLogsOn) {
  ASSERT_EQ(Level(), 7);
  // Code first, account second: the supervisor of a fresh database.
  Open_popup_by_key();
  Type("1");
  Key(ENTER);
  EXPECT_EQ(Level(), 7);
  Type("50");
  Key(ENTER);
  EXPECT_EQ(Level(), 0);
  Leave_popup();
  // A log-off that does not pass through the Authorization screen.
  Gl_putval(7, syst_auth_level, 1);
  ASSERT_EQ(Level(), 7);
  struct Case {
    const char* what;
    bool to_account_field;
    const char* digits;
  } cases[] = {{"the account alone", true, "50"}, {"the code alone", false, "1"}, {"the account alone again", true, "50"}};
  for (const Case& c : cases) {
    Open_popup_by_key();
    if (c.to_account_field) Key(DOWN);
    Type(c.digits);
    Key(ENTER);
    EXPECT_EQ(Level(), 7) << c.what;
    Leave_popup();
  }
  // A wrong pair, then the account alone: the code of the wrong pair is not kept either.
  Open_popup_by_key();
  Type("1");
  Key(ENTER);
  Type("49");
  Key(ENTER);
  EXPECT_EQ(Level(), 7);
  Key(DOWN);
  Type("50");
  Key(ENTER);
  EXPECT_EQ(Level(), 7);
  Leave_popup();
}

// A user who types fast: the log-on keys all wait in the panel's key queue before the task takes
// the first (no redraw, no timer between them). The log-on is taken and the popup goes as after a
// slow typist's. The keyboard is then held for a second, as after every log-on: a key in that
// second is dropped; after it, keys sent back to back open a main menu item and Exit comes back.
TEST_F(Mmi_panel_logon, KeysTypedBackToBackLogOn) {
  constexpr unsigned STORE_INFO = 7586;
  ASSERT_EQ(Level(), 7);
  ASSERT_EQ(current_screen_moi, MAIN_MENU);
  for (uint8_t k : {F2, uint8_t('1'), ENTER, uint8_t('5'), uint8_t('0'), ENTER}) ASSERT_TRUE(Send_key_to_mmi(k));
  Run_queue();
  EXPECT_EQ(Level(), 0);
  Run_for(300);  // the accepted popup closes a tenth of a second later
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Screen_text().find("Password:"), std::string::npos) << Screen_text();
  ASSERT_EQ(current_screen_moi, MAIN_MENU);
  const int first = current_location;
  Key(DOWN);
  EXPECT_EQ(current_location, first);
  Run_for(1000);
  for (uint8_t k : {DOWN, DOWN, ENTER}) ASSERT_TRUE(Send_key_to_mmi(k));
  Run_queue();
  EXPECT_EQ(current_screen_moi, STORE_INFO);
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
  EXPECT_EQ(Level(), 0);
}

// While any level row still has the fresh database's code and account, not only the supervisor's.
TEST_F(Mmi_panel_logon, PopupSaysWhileALevelRowsCodeIsTheDefault) {
  Open_popup_by_key();
  EXPECT_NE(Screen_text().find(DEFAULT_NOTICE), std::string::npos) << Screen_text();
  EXPECT_NE(Screen_text().find("Configuration > Authorization"), std::string::npos) << Screen_text();
  Leave_popup();
  Db_putval(4711, syst_auth_codes, 1);
  Open_popup_by_key();
  EXPECT_NE(Screen_text().find(DEFAULT_NOTICE), std::string::npos) << Screen_text();
  Leave_popup();
  for (int row = 2; row <= 7; row++) Db_putval(4711 + row, syst_auth_codes, row);
  Open_popup_by_key();
  EXPECT_EQ(Screen_text().find(DEFAULT_NOTICE), std::string::npos) << Screen_text();
  EXPECT_EQ(Screen_text().find('?'), std::string::npos) << Screen_text();
  Leave_popup();
}

TEST_F(Mmi_panel_logon, AuthorizationScreenShowsTheLevelInForce) {
  Go_to_screen(AUTHORIZATION);
  Update_mmi_screen();
  auto level_shown = [] {
    char rows[24][41];
    Lcd_text_dump(rows);
    return std::string(rows[6]).substr(20, 2);
  };
  EXPECT_EQ(level_shown(), "7 ");
  Gl_putval(0, syst_auth_cs_user);
  ASSERT_EQ(Gl_putval(1 * 256 + 1, syst_auth_acct_level, 1), AOK);
  Raise_refresh(4);
  Update_mmi_screen();
  EXPECT_EQ(level_shown(), "0 ");
}

}  // namespace
