// Generic networked nodes at the operator panel end to end: a device description from the
// program's library is installed into slot 1 for a case controller at network address 20 that
// serves the only case of a circuit; keys posted the way the panel page posts them log a
// supervisor on, open the node's configuration grid and its settings list, switch one setting and
// start the configuration download of the marked nodes (which fails: nothing answers at that
// address), each step checked on the 40 x 24 text dump.
#include <cstdlib>
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

class PanelNodeE2e : public PanelStyleE2eTest {};

constexpr int ENTER = 21, BACK = 16, RIGHT = 24, DOWN = 25, EDIT = 20;

TEST_P(PanelNodeE2e, SettingChangedAndConfigurationDownloadStarted) {
  Controller& c = Start_controller();
  c.Send(
      Rack_lines() +
      "PUTVAL 1301 1 = 1\n"           // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 6\n"         // rfct_type: run by a generic node
      "PUTVAL 4280 1 1 1 = 65535\n"   // rfgn_addr: the case's generic node point (list index 2)
      "PUTVAL 4717 65532 2 = 20\n"    // dbsy_octl_gn_bdpt_num of point 2: network address 20
      "PUTS 4201 1 = VQEV100_010x\n"  // octl_generic_device_id of slot 1
      "PUTS 4203 1 = VQEV100.edf\n"   // octl_generic_filename of slot 1
      "PUTS 4202 1 = VQ-EV100\n"      // octl_generic_device_name of slot 1
      "PUTVAL 4204 1 1 = 1\n"         // octl_generic_category of slot 1: an evaporator controller
      "PUTVAL 4200 65532 2 = 1\n"     // octl_generic_file_idx of point 2: slot 1 (installs it)
      "GETVAL 4220 65532 2 1\n");       // octl_generic_value: "Case temp" takes its default
  ASSERT_TRUE(c.Wait_for("Db_getval(4220,BPINDEX,2,1) = 350")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;

  // Log on; the panel is back on the main menu.
  ASSERT_NO_FATAL_FAILURE(Log_on_to_main_menu(c));

  // Main menu -> I/O network -> Generic Nodes.
  Keys({DOWN, DOWN, RIGHT, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Generic Nodes", "Modem"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Generic Nodes", "Parameter Groups"})) << c.output;

  // Choose the node from the list of case controllers: its status grid opens.
  Keys({EDIT, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Device Status", " 20 - VQ-EV100", "Case temp", "Measures"})) << c.output;
  Keys({BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Generic Nodes", "Modem"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" 20 - VQ-EV100", "Parameter Groups"})) << c.output;

  // The node's device grid: its settings with their values.
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Injection on", "Cut in", "28.0"})) << c.output;

  // Its parameter groups, then the settings of the second one (Setpoints).
  Keys({BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Initialize Nodes"})) << c.output;
  Keys({DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Status", "Setpoints"})) << c.output;
  Keys({DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" Defrost start        Off", "Cut out"})) << c.output;

  // The cursor is on the first setting: open its list, the next item ("On"), Enter.
  Keys({EDIT, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" Defrost start        On"})) << c.output;

  // Back to the node menu, the initialise list with this node marked, and the download.
  Keys({BACK, BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Initialize Nodes"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Initialize Selected", " X Device P1-01       Unknown"})) << c.output;
  for (int i = 0; i < 14; i++) Keys({DOWN});
  Keys({ENTER});
  // The download runs: no controller answers at address 20 on the simulated network, so the
  // node's line ends with the failed download in place of "Unknown".
  ASSERT_TRUE(c.Poll_until("GETVAL 4875\n", {"Db_getval(4875) = 1"})) << c.output;
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" X Device P1-01       Fail"})) << c.output;
}

// The desktop style (the settings default) and the panel's 640 x 480 frame.
INSTANTIATE_TEST_SUITE_P(Styles, PanelNodeE2e, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "Style" + std::to_string(i.param); });

}  // namespace
