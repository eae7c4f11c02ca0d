// A pack controller run by a generic node, end to end at the operator panel: the site has a pack
// node at network address 30 with no device description; keys posted the way the panel page posts
// them log a supervisor on, install the library's pack description for the node, find the node in
// the pack controller list, open its configuration grid, change one setting in it and start the
// configuration download, each step checked on the 40 x 24 text dump.
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

class PanelGnE2e : public PanelStyleE2eTest {};

constexpr int ENTER = 21, BACK = 16, LEFT = 22, RIGHT = 24, UP = 23, DOWN = 25, EDIT = 20;

TEST_P(PanelGnE2e, DescriptionInstalledGridShownAndDownloadStarted) {
  Controller& c = Start_controller();
  c.Send(
      Rack_lines() +
      "PUTVAL 4283 1 = 65535\n"    // rfgn_pack: the group's pack node point (list index 1)
      "PUTVAL 4717 65532 1 = 30\n" // dbsy_octl_gn_bdpt_num of point 1: network address 30
      "GETVAL 4717 65532 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(4717,BPINDEX,1) = 30")) << c.output;
  // The library's descriptions are all offered (octl_generic_devlist_show of its 18 entries).
  std::string show;
  for (int i = 1; i <= 18; ++i) show += "PUTVAL 4238 " + std::to_string(i) + " = 1\n";
  c.Send(show + "GETVAL 4238 18\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(4238,18) = 1")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;

  // Log on; the panel is back on the main menu.
  ASSERT_NO_FATAL_FAILURE(Log_on_to_main_menu(c));

  // Main menu -> I/O network -> Generic Nodes -> Pack.
  Keys({DOWN, DOWN, RIGHT, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Generic Nodes", "Modem"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Pack Controllers", "Parameter Groups"})) << c.output;
  Keys({DOWN, RIGHT, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Device", "None"})) << c.output;

  // Install the library's pack controller description for the node: the list offers the
  // descriptions of pack controllers after "None".
  Keys({EDIT});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"            FC-318-010x", "            VQ-PC300-010x"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("GETVAL 4200 65532 1\n", {"Db_getval(4200,BPINDEX,1) = 1"})) << c.output;
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" Device     VQ-PC300-010x"})) << c.output;

  // The pack controller list shows the node at address 30.
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"            Pack Controllers", "  30Pack 1 "})) << c.output;
  Keys({BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Device Grid", "VQ-PC300-010x"})) << c.output;

  // Its configuration grid, then the download of the node's whole configuration.
  Keys({UP, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Device Grid", "Settings", " Pack value 5        30.0 psi"})) << c.output;
  // Change one setting from the panel: the edit key opens the edit box of the first setting under
  // the cell cursor; the typed value is written to the node and shown in the grid.
  Keys({EDIT});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Value", "Max:500.0psi"})) << c.output;
  Keys({'3', '5', '0', ENTER});  // fixed point: the digits fill the tenths
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" Pack value 5        35.0 psi"})) << c.output;
  Keys({BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Device Grid", " Pack value 5        35.0 psi", " Pack value 13       30.0 psi"}))
      << c.output;
  // Back to the node menu: the initialise list has the pack node marked; Initialize Selected
  // starts the download of its configuration.
  Keys({BACK, BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Initialize Nodes", "Pack Controllers"})) << c.output;
  Keys({LEFT, UP, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Initialize Selected", " X Pack 1"})) << c.output;
  for (int i = 0; i < 14; i++) Keys({DOWN});
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("GETVAL 4875\n", {"Db_getval(4875) = 1"})) << c.output;
}

// The desktop style (the settings default) and the panel's 640 x 480 frame.
INSTANTIATE_TEST_SUITE_P(Styles, PanelGnE2e, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "Style" + std::to_string(i.param); });

}  // namespace
