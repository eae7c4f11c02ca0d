// Refrigeration at the operator panel end to end: a rack with two compressors and a circuit is
// configured through the session console and started; keys posted the way the panel page posts
// them log a supervisor on (authorization code 1, account 50), open the evaporator overview and
// the rack overview, choose the circuit, and start a manual defrost from its status screen. The
// circuit's defrost state is then seen on the 40 x 24 text dump (the circuit status, its defrost
// service page and the rack overview), in the database and over XML.
#include <cstdlib>
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

const char* const kOverviewTitle = "             Evap Overview  ";

class PanelRefrE2e : public PanelE2eTest {};

TEST_F(PanelRefrE2e, ManualDefrostFromTheCircuitStatusScreen) {
  Controller& c = Start_controller();
  c.Send(
      "FASTALGO\n"
      "PUTVAL 4924 = 1\n"          // syst_circ_algo_interval
      + Rack_lines() +
      "PUTVAL 1201 1 = 2\n"        // rfcp_num_of_comp: two compressors
      "PUTFVAL 1203 1 1 = 100\n"   // rfcp_btus
      "PUTFVAL 1203 1 2 = 200\n"
      "PUTVAL 1807 1 1 = 65535\n"  // rfcp_outp
      "PUTVAL 1807 1 2 = 65535\n"
      "PUTVAL 1301 1 = 1\n"        // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 0\n"      // rfct_type: a standard circuit
      "PUTVAL 1310 1 1 = 4\n"      // rfct_defr_type: electric
      "PUTVAL 1312 1 1 = 3\n"      // rfct_defr_term_type: none (the manual defrost runs its time)
      "PUTVAL 1329 1 1 = 30\n"     // rfct_manual_defr_interval
      "PUTVAL 1501 1 = 1\n"        // rfcd_cond_style: air cooled
      "PUTVAL 1502 1 = 2\n"        // rfcd_num_of_fans
      "STARTR\n"
      "GETVAL 1630 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1630,1)")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;

  // Log on, then the main menu's first line.
  ASSERT_NO_FATAL_FAILURE(Log_on_to_main_menu(c));
  Key(21);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kOverviewTitle})) << c.output;

  // The overview's rack line: the rack overview with the circuit's state.
  Keys({24, 24, 21});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" Circuits", "Thermostat Cut"})) << c.output;

  // The circuit line opens the circuit's status with the cursor on the manual defrost: open its
  // list, the next item ("Manual On") and Enter.
  Keys({21});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Manual Defrost: Auto"})) << c.output;
  Keys({20, 25, 21});
  ASSERT_TRUE(c.Poll_until("GETVAL 1330 1 1\n", {"Db_getval(1330,1,1) = 1(Manual On)"})) << c.output;
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Manual Defrost: Manual On", " State         : Manual Defrost"})) << c.output;
  ASSERT_TRUE(c.Poll_until("GETVAL 1327 1 1\n", {"Db_getval(1327,1,1) = 4"})) << c.output;
  std::string b =
      xml_body(port, "<cmd action=\"read_circuit\" compress=\"0\" rack_id=\"1\" suction_id=\"1\" circuit_id=\"1\"/>");
  EXPECT_NE(b.find("<status status_id=\"4\">Manual Defrost</status>"), std::string::npos) << b;

  // The circuit's defrost service page (the line below the defrost schedule, where the stored
  // manual defrost left the cursor) shows the running defrost and the manual request that
  // started it.
  Keys({25, 21});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" State              : Manual Defrost", " Manual Defrost     : Manual On"}))
      << c.output;

  // Back on the rack overview the circuit line shows the defrost too.
  Keys({16, 16});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {" Circuits", "Manual Defrost"})) << c.output;
}

}  // namespace
