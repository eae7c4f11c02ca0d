// A new user's first hour at the panel, end to end with keys and clicks posted the way the panel
// page posts them: a successful log-on is confirmed on the message line; a target the database
// refuses as out of range is reported there and the stored value stays; the page's close ends an
// edit it left open, so the stored value shows again and Enter cannot write the typed one over a
// newer value; a click on a menu word selects its menu item as a click on its icon does, in the
// desktop style only (the panel's display modes take no clicks); the
// relay-output board of a new site, whose relays have no address yet, says how to give one; the
// Lighting screen of a site without zones labels each of its values.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/panel_e2e.h"
#include "tests/test_paths.h"

namespace {
using namespace e2e_http;

constexpr int kEnter = 21;
const char* const kMainMenu = "               Main Menu";

class PanelFirstHourE2e : public PanelE2eTest {
 protected:
  // A rack with one standard circuit held at 30.0 °F, the panel logged on, the circuits of the
  // evaporator overview open with the cursor on the first circuit's target.
  Controller& Start_on_the_target() {
    Controller& c = Start_controller();
    c.Send("PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\nPUTFVAL 1306 1 1 = 30\nGETVAL 1301 1\n");
    EXPECT_TRUE(c.Wait_for("Db_getval(1301,1)")) << c.output;
    EXPECT_TRUE(wait_for_server(port));
    EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
    Log_on_to_main_menu(c);
    Keys({kEnter});
    EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Evap Overview"})) << c.output;
    Keys({kEnter});
    EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "30.0"})) << c.output;
    return c;
  }
};

TEST_F(PanelFirstHourE2e, ALogOnIsConfirmed) {
  Controller& c = Start_controller();
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  Key(2);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Authorization"})) << c.output;
  Keys({'1', kEnter, '5', '0', kEnter});
  // The popup closes a tenth of a second after the log-on; the confirmation stays on the main
  // menu's message line for a while after it.
  ASSERT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 257"})) << c.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  const std::string shown = Console_reply(c.output, "LCDDUMP");
  EXPECT_NE(shown.find("Access accepted"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Account:"), std::string::npos) << shown;
  EXPECT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 257"})) << c.output;
}

TEST_F(PanelFirstHourE2e, ARefusedTargetIsReportedAndTheStoredValueStays) {
  Controller& c = Start_on_the_target();
  // 9 9 9 9 fills the five-character field as 999.9, beyond the target's limits.
  Keys({'9', '9', '9', '9'});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"999.9"})) << c.output;
  Keys({kEnter});
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Error: Out of the configured range.", "30.0"})) << c.output;
  EXPECT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"Db_getfval(1306,1,1) = 30.0"})) << c.output;
  // A value within the limits is stored without a message.
  Keys({'2', '9', '5', kEnter});
  EXPECT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"Db_getfval(1306,1,1) = 29.5"})) << c.output;
}

TEST_F(PanelFirstHourE2e, TheClosedPageEndsItsEdit) {
  Controller& c = Start_on_the_target();
  Keys({'2', '8'});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" 2.8"})) << c.output;
  // The page closes; the edit ends and the target shows the stored value, and a newer value
  // written at the console shows too.
  page_exchange(port, "POST", "/panel/close");
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "30.0"})) << c.output;
  c.Send("PUTFVAL 1306 1 1 = 31\n");
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "31.0"})) << c.output;
  // Enter on the next page starts nothing and writes nothing.
  Keys({kEnter});
  EXPECT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"Db_getfval(1306,1,1) = 31.0"})) << c.output;
}

TEST_F(PanelFirstHourE2e, AMenuWordIsClickedLikeItsIcon) {
  lcd_style = 0;  // clicks are keys of the desktop style
  Controller& c = Start_controller();
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  const auto click = [&](int row, int col) {
    page_exchange(port, "POST", "/panel/key", "click=left&row=" + std::to_string(row) + "&col=" + std::to_string(col));
  };
  // The word "History" of the main menu (row 13, from column 24): the first click moves the
  // cursor to its item, the second opens it, as two clicks on the icon do.
  click(13, 27);
  click(13, 27);
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"                History", "Display Points"})) << c.output;
  // Below a word, where no item stands, a click does nothing.
  Keys({16});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  click(14, 27);
  click(14, 27);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
}

// The panel's display modes have no pointer: a click is answered "ignored" and moves nothing, so
// Enter opens the item the cursor stood on before, not History.
TEST_F(PanelFirstHourE2e, ThePanelModesTakeNoClicks) {
  Controller& c = Start_controller();  // the 640 x 480 panel (LCDstyle 4)
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  for (const char* button : {"left", "right", "left"}) {
    const std::string r = page_exchange(port, "POST", "/panel/key", std::string("click=") + button + "&row=13&col=27");
    EXPECT_EQ(r.substr(r.find("\r\n\r\n") + 4), "ignored\n") << r;
  }
  // Refrigeration, the item the cursor starts on, opens (a site without racks: its configuration).
  Keys({kEnter});
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Pack Configuration"})) << c.output;
}

// What the README says of the keys, as the panel does it: a number fills from the right with its
// decimals fixed; F1 to F4 do nothing on Evap Overview, whose bottom labels are menu items; a menu
// item replaces the screen it stands on, so Exit from Evap Overview's Rack returns to the Main
// Menu, while Exit from History > Rack returns to History.
TEST_F(PanelFirstHourE2e, TheKeysDoWhatTheReadmeSays) {
  {
    // The README's words, its line breaks and indents read as single blanks.
    std::ifstream f(std::string(SOURCE_ROOT) + "/README.md");
    std::string readme;
    for (std::string word; f >> word;) readme += word + " ";
    for (const char* said : {"3 2 in a field of one decimal gives 3.2", "F1, F3 and F4 do nothing there",
                             "Exit from Rack of Evap Overview returns to the Main Menu, while History > Rack returns to History",
                             "A click on a menu item's icon or word selects it; Enter, or a second click on the selected item, opens it",
                             "the panel's display modes take no clicks"})
      EXPECT_NE(readme.find(said), std::string::npos) << said;
  }
  lcd_style = 0;
  Controller& c = Start_on_the_target();
  Keys({'3', '2', kEnter});
  EXPECT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"Db_getfval(1306,1,1) = 3.2"})) << c.output;
  const auto click = [&](int row, int col) {
    page_exchange(port, "POST", "/panel/key", "click=left&row=" + std::to_string(row) + "&col=" + std::to_string(col));
  };
  Keys({16});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  Keys({kEnter});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Evap Overview"})) << c.output;
  const size_t before = c.output.size();
  Keys({1, 3, 4});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Evap Overview", "Service"})) << c.output;
  EXPECT_EQ(c.output.find("Press Exit to go back", before), std::string::npos) << c.output;
  click(22, 25);  // Rack
  click(22, 25);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"                  Rack"})) << c.output;
  Keys({16});
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  click(13, 27);  // History, then its Rack
  click(13, 27);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"                History", "Display Points"})) << c.output;
  click(12, 24);
  click(12, 24);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"                History", "Time"})) << c.output;
  Keys({16});
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"                History", "Display Points"})) << c.output;
}

TEST_F(PanelFirstHourE2e, NewRelayOutputsSayHowToGiveThemAnAddress) {
  Controller& c = Start_controller();
  ASSERT_TRUE(wait_for_server(port));
  const auto board = [&] {
    const std::string r = page_exchange(port, "POST", "/shell/boards", "view=ro");
    return r.substr(r.find("\r\n\r\n") + 4);
  };
  c.Send("ROBOARD\n");
  ASSERT_TRUE(c.Wait_for("RO - Board #1")) << c.output;
  EXPECT_EQ(board().find("\"hint\""), std::string::npos) << board();
  // The first site's two compressor relays, allocated without an address.
  c.Send("PUTVAL 1010 1 = 1\nPUTVAL 1201 1 = 2\nPUTVAL 1807 1 1 = 65535\nPUTVAL 1807 1 2 = 65535\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 1807 1 2\n", {"Db_getval(1807,1,2) = 2"})) << c.output;
  std::string b = board();
  EXPECT_NE(b.find("\"hint\":\"Points without an address stand on no board."), std::string::npos) << b;
  EXPECT_NE(b.find("PUTVAL 4701 (input), 4702 (relay)\\u000aor 4703 (sensor), the point's parameter and indexes = 301"),
            std::string::npos)
      << b;
  // As the hint says: the first relay gets board 1, point 1 and shows there; the second too, and
  // the hint is gone.
  c.Send("PUTVAL 4702 1807 1 1 = 301\nPUTVAL 4702 1807 1 2 = 302\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 4702 1807 1 2\n", {"= 302"})) << c.output;
  b = board();
  EXPECT_NE(b.find("\"name\":\"Compressor AA1\""), std::string::npos) << b;
  EXPECT_EQ(b.find("\"hint\""), std::string::npos) << b;
}

TEST_F(PanelFirstHourE2e, TheLightingScreenLabelsItsValues) {
  lcd_style = 0;
  Controller& c = Start_controller();
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kMainMenu})) << c.output;
  const auto click = [&](int row, int col) {
    page_exchange(port, "POST", "/panel/key", "click=left&row=" + std::to_string(row) + "&col=" + std::to_string(col));
  };
  click(7, 6);  // Lighting: a site without zones opens its light panel's breaker
  click(7, 6);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"                Lighting", "Bus Length"})) << c.output;
  const std::string shown = Console_reply(c.output, "LCDDUMP");
  for (const char* row : {" Bus Length           0", " Breaker Type         0", " Breaker              1", " Not configured"})
    EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
  for (const char* bare : {"\n Value ", "\n Type ", "\n Relay "}) EXPECT_EQ(shown.find(bare), std::string::npos) << bare << "\n" << shown;
}

}  // namespace
