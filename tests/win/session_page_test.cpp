// The session page's output pane and menus: running the pane's lines (the caret's line, a
// selection of two lines, output at the bottom or below the command), the pane's limit, the menu
// tables' texts and help lines in the current language, and the Monitor menu's commands.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT-PROFILE.h"
#include "port/WIN-INI.h"
#include "port/WIN-SESSION.h"
#include "win/WIN-MENUS.h"
#include "win/WIN-SESSION-PAGE.h"

namespace {

class SessionPane : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool loaded = (Load_phrases(), true);
    (void)loaded;
    dir_ = (std::filesystem::temp_directory_path() / ("sessionpane-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
    Profile_set_folder(dir_.c_str());
    Ini_records[INI_PRINTF_SCRN].value = 1;
    Ini_records[INI_PRINTF_FILE].value = 0;
    Session_pane_start();
    Session_pane_clear();
    Mmi_display_language = 0;
  }
  void TearDown() override {
    Session_set_pane_sink(nullptr);
    Profile_set_folder(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(SessionPane, CaretLineRunsAndOutputGoesToTheEnd) {
  Session_printf("VARS\nold output\n");
  // The caret inside "VARS" runs that line; the command's output follows the old text.
  EXPECT_EQ(Session_pane_run(2, 2, false), 1);
  const std::string text = Session_pane_text();
  EXPECT_EQ(text.rfind("VARS\nold output\n", 0), 0u) << text;
  EXPECT_NE(text.find("unit_type          = "), std::string::npos) << text;
  // An empty line runs nothing.
  Session_pane_clear();
  Session_printf("\n\n");
  EXPECT_EQ(Session_pane_run(1, 1, false), -2);
}

TEST_F(SessionPane, TwoSelectedLinesRunBothAtTheBottom) {
  Session_printf("VARS\nCMDBUF\ntail");
  const std::string before = Session_pane_text();
  EXPECT_EQ(Session_pane_run(0, 11, false), 1);
  const std::string text = Session_pane_text();
  // The old text stays, a line break ends its last line, then the output of both commands.
  ASSERT_EQ(text.rfind(before + "\n", 0), 0u) << text;
  const size_t vars = text.find("unit_type", before.size()), buf = text.find("Command Buffer", before.size());
  EXPECT_NE(vars, std::string::npos);
  EXPECT_NE(buf, std::string::npos);
  EXPECT_LT(vars, buf);
}

TEST_F(SessionPane, OutputHereDeletesWhatFollowsTheCommand) {
  Session_printf("CMDBUF\nstale 1\nstale 2\n");
  const unsigned gen = Session_pane_generation();
  EXPECT_EQ(Session_pane_run(3, 3, true), 1);
  const std::string text = Session_pane_text();
  EXPECT_EQ(text.rfind("CMDBUF\nCommand Buffer", 0), 0u) << text;
  EXPECT_EQ(text.find("stale"), std::string::npos);
  EXPECT_NE(Session_pane_generation(), gen);
}

TEST_F(SessionPane, TooLargeCommandTextRunsNothing) {
  const std::string big(10000, 'x');
  Session_printf("%s", big.substr(0, 4000).c_str());
  Session_printf("%s", big.substr(0, 4000).c_str());
  Session_printf("%s", big.substr(0, 2000).c_str());
  ASSERT_EQ(Session_pane_text().size(), 10000u);
  EXPECT_EQ(Session_pane_run(0, 10000, false), -1);
  // Only the message box's text follows.
  EXPECT_EQ(Session_pane_text().substr(10000), "Sim 740 (SESSION): Input Command(s) are Too Large\n");
}

TEST_F(SessionPane, FullPaneDropsOutputUntilCleared) {
  const std::string chunk(4000, 'a');
  while (!Session_pane_suppressed()) Session_printf("%s", chunk.c_str());
  EXPECT_LE(Session_pane_text().size(), SESSION_PANE_LIMIT);
  const size_t size = Session_pane_text().size();
  Session_printf("more\n");
  EXPECT_EQ(Session_pane_text().size(), size);
  Session_pane_delete_to_end(10);
  EXPECT_FALSE(Session_pane_suppressed());
  Session_printf("more\n");
  EXPECT_EQ(Session_pane_text(), "aaaaaaaaaamore\n");
  // Esc deletes the text of the caret's line.
  Session_printf("two\nthree\n");
  Session_pane_delete_line(17);
  EXPECT_EQ(Session_pane_text(), "aaaaaaaaaamore\n\nthree\n");
  // CLS empties the pane as the Clear All Text item does.
  Session_clear();
  EXPECT_EQ(Session_pane_text(), "");
}

// The pane shows text in the display's code page and text that already is UTF-8 (the display dump
// of LCDDUMP) alike, as UTF-8; its limit and the page's positions count characters.
TEST_F(SessionPane, TextsShowAsUtf8AndCountAsCharacters) {
  Session_printf("A 0.0\xB0" "F\r\n");      // the code page's degree sign, a CR LF line end
  Session_printf("B 0.0\xC2\xB0" "F\n");    // already UTF-8
  EXPECT_EQ(Session_pane_text(), "A 0.0\xC2\xB0" "F\nB 0.0\xC2\xB0" "F\n");
  // Position 9 is the second line's first character (eight before it, the degree sign one).
  Session_pane_delete_line(9);
  EXPECT_EQ(Session_pane_text(), "A 0.0\xC2\xB0" "F\n\n");
  Session_pane_delete_to_end(6);
  EXPECT_EQ(Session_pane_text(), "A 0.0\xC2\xB0");
  // 32,767 characters fit although their UTF-8 takes twice as many bytes; one more is dropped.
  Session_pane_clear();
  const std::string degrees(4000, '\xB0');
  for (int i = 0; i < 8; i++) Session_printf("%s", degrees.c_str());
  Session_printf("%s", degrees.substr(0, SESSION_PANE_LIMIT - 32000).c_str());
  EXPECT_FALSE(Session_pane_suppressed());
  EXPECT_EQ(Session_pane_text().size(), 2 * SESSION_PANE_LIMIT);
  Session_printf("x");
  EXPECT_TRUE(Session_pane_suppressed());
}

TEST_F(SessionPane, MenusCarryCaptionsHelpLinesAndChecks) {
  unit_type = 74;
  EXPECT_EQ(Menu_text(ID_Clear_All_Text), "&Clear All Text");
  EXPECT_EQ(Menu_help(ID_Clear_All_Text), "Erase all Session Window text");
  EXPECT_EQ(Menu_text(ID_Close_), "&Close\t Alt+F4");
  EXPECT_EQ(Menu_help(ID_Close_), "Close the window");
  EXPECT_EQ(Menu_help(ID_Restore), "");
  // Another language without its own help line shows the English one.
  Mmi_display_language = 3;
  EXPECT_EQ(Menu_help(ID_Monitor_Reads), "Monitor Db_get and Gl_get");
  Mmi_display_language = 0;
  const std::string json = Menus_json(MENU_SESSION, Session_menu_checked);
  EXPECT_NE(json.find("\"caption\":\"&Merge to phrases.new\""), std::string::npos);
  // Load Brix (the screen tool's link) does nothing here: the page greys it, and only it.
  const std::string greyed = Menus_json(MENU_SESSION, Session_menu_checked, Session_menu_item_works);
  const size_t brix = greyed.find("{\"code\":" + std::to_string(ID_Load_Brix) + ",");
  ASSERT_NE(brix, std::string::npos);
  EXPECT_EQ(greyed.find("\"works\":false"), greyed.find('}', brix) - std::strlen("\"works\":false")) << greyed;
  EXPECT_EQ(greyed.find("\"works\":false", greyed.find('}', brix)), std::string::npos) << greyed;
  unit_type = 82;
  EXPECT_EQ(Menus_json(MENU_SESSION, Session_menu_checked).find("Merge to phrases.new"), std::string::npos);
  EXPECT_FALSE(Menu_item_exists(MENU_SESSION, ID_Merge_to_phrases_new));
  EXPECT_TRUE(Menu_item_exists(MENU_DISPLAY, ID_Load_Files));
  EXPECT_FALSE(Menu_item_exists(MENU_DISPLAY, ID_Refrig_Task));
  unit_type = 74;
  EXPECT_FALSE(Menu_item_exists(MENU_DISPLAY, ID_Load_Files));

  // The Monitor menu: one level item carries the mark; a trace item flips its record.
  EXPECT_TRUE(Session_menu_checked(ID_Stop_Database_Monitor));
  EXPECT_EQ(Session_menu_command(ID_Level_100___Most_DB_I_O___Errors, 0, 0), 1);
  EXPECT_TRUE(Session_menu_checked(ID_Level_100___Most_DB_I_O___Errors));
  EXPECT_FALSE(Session_menu_checked(ID_Stop_Database_Monitor));
  EXPECT_TRUE(Debug_skip_count(100));
  EXPECT_FALSE(Debug_skip_count(500));
  Session_menu_command(ID_Stop_Database_Monitor, 0, 0);
  const int32_t reads = Ini_records[INI_MON_READS].value;
  Session_menu_command(ID_Monitor_Reads, 0, 0);
  EXPECT_EQ(Ini_records[INI_MON_READS].value, reads ? 0 : 1);
  EXPECT_EQ(Ini_get_int("MonReads", -1), reads ? 0 : 1);
  Session_menu_command(ID_Monitor_Reads, 0, 0);
  EXPECT_EQ(Ini_records[INI_MON_READS].value, reads);
}
}  // namespace

// The display window's items that run here: a board item opens and closes its view and carries
// the mark while it is open; an item of another run mode does nothing; Save Database without
// "SaveRam" is the page's (the state-file page), not run here.
TEST_F(SessionPane, DisplayMenuItemsActAndCarryMarks) {
  unit_type = 74;
  EXPECT_FALSE(Display_menu_checked(ID_SI_Board));
  EXPECT_EQ(Display_menu_command(ID_SI_Board), 1);
  EXPECT_TRUE(Display_menu_checked(ID_SI_Board));
  EXPECT_NE(Menus_json(MENU_DISPLAY, Display_menu_checked)
                .find("\"caption\":\"&SI Board\",\"help\":\"Toggle SI Board simulation window\",\"checked\":true"),
            std::string::npos);
  EXPECT_EQ(Display_menu_command(ID_SI_Board), 1);
  EXPECT_FALSE(Display_menu_checked(ID_SI_Board));
  Ini_put_int("SaveRam", 0);
  EXPECT_EQ(Display_menu_command(ID_Save_Database), 0);
  unit_type = 82;
  EXPECT_EQ(Display_menu_command(ID_Refrig_Task), 0);
  EXPECT_FALSE(Display_menu_checked(ID_Refrig_Task));
  unit_type = 74;
}
