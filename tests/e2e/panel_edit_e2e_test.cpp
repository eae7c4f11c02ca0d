// Editing on the operator panel end to end: keys posted to the running controller the way the
// panel page posts them log an operator on (default users: account 50 with authorization code 1
// is a supervisor), open the circuits from the evaporator overview, change a circuit's target
// temperature with the numeric editor and commit it; the console reads the stored value back.
// A click on another field moves the cursor there. Then back along the chain of screens with exit
// and home with the menu key.
#include <cstdlib>
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

// The evaporator overview's centred title: the main menu's refrigeration line opens it.
const char* const kOverviewTitle = "             Evap Overview  ";

class PanelEditE2e : public PanelE2eTest {
 protected:
  void Click(const char* button, int row, int col) {
    page_exchange(port, "POST", "/panel/key", std::string("click=") + button + "&row=" + std::to_string(row) + "&col=" + std::to_string(col));
  }
};

TEST_F(PanelEditE2e, LogOnOpenACircuitAndChangeItsSetpoint) {
  lcd_style = 0;  // the test clicks on the display: clicks are keys of the desktop style
  Controller& c = Start_controller();
  c.Send(
      "PUTVAL 1010 1 = 1\n"       // refr_num_of_sctn_grps_per_rack: the rack and its group
      "PUTVAL 1301 1 = 1\n"       // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 0\n"     // rfct_type: a standard circuit
      "PUTFVAL 1306 1 1 = 35\n"   // rfct_target_temp
      "GETVAL 1301 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1301,1)")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;

  // Log on, then the main menu's first line.
  ASSERT_NO_FATAL_FAILURE(Log_on_to_main_menu(c));
  Key(21);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kOverviewTitle})) << c.output;
  Keys({21});  // the circuits, the overview's first line
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "35.0"})) << c.output;

  // The numeric editor on the first circuit's target: 2, 8, 5 shows 28.5; Enter stores it.
  Keys({'2', '8', '5'});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"28.5"})) << c.output;
  Keys({21});
  ASSERT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"28.5"})) << c.output;

  // Escape during an edit discards it.
  Keys({'4', '0', 16});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "28.5"})) << c.output;
  ASSERT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"28.5"})) << c.output;

  // A click on the second circuit's target moves the cursor there (the page posts the cell).
  c.Send("PUTVAL 1301 1 = 2\nPUTVAL 1302 1 2 = 0\nPUTFVAL 1306 1 2 = 30\n");
  Keys({16, 21, 21});  // the screen again, with two circuits
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "30.0"})) << c.output;
  Click("left", 7, 28);
  Keys({'1', '9', '0', 21});
  ASSERT_TRUE(c.Poll_until("GETFVAL 1306 1 2\n", {"19.0"})) << c.output;
  ASSERT_TRUE(c.Poll_until("GETFVAL 1306 1 1\n", {"28.5"})) << c.output;

  // Back along the chain of screens: the overview's lines are menu items, so exit returns to the
  // main menu (its refrigeration line under the cursor); forward again, and the menu key goes
  // home at once.
  Keys({16});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
  Keys({21});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kOverviewTitle})) << c.output;
  Keys({21});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "28.5"})) << c.output;
  Keys({16});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
  Keys({21, 21});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Target", "28.5"})) << c.output;
  Keys({15});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
}

}  // namespace
