// HVAC and lighting at the operator panel end to end: an HVAC unit with two cooling stages and a
// lighting zone are configured through the session console and started; keys posted the way the
// panel page posts them log a supervisor on, open the unit's cooling status from the HVAC unit
// list (both stages running on a warm space), the unit's rooftop service menu and relay outputs,
// the unit's own relay-output service list, then the lighting zone's status, where the zone is
// put into "Manual On". The stage and zone states are read on the 40 x 24 text dump and the
// override is read back from the database.
#include <cstdlib>
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

class PanelHvacE2e : public PanelE2eTest {};

constexpr int ENTER = 21, BACK = 16, LEFT = 22, RIGHT = 24, DOWN = 25, EDIT = 20;

TEST_F(PanelHvacE2e, CoolingStagesAndAZoneOverrideOnTheScreens) {
  Controller& c = Start_controller();
  c.Send(
      "FASTALGO\n"
      "PUTVAL 4923 = 1\n"          // syst_hvac_algo_interval
      "PUTVAL 3004 = 1\n"          // hvac_num_of_ahu
      "PUTVAL 2186 1 = 1\n"        // hvac_ahu_exists
      "PUTVAL 3005 1 = 1\n"        // hvac_cntl_mthd: RTU
      "PUTVAL 3102 1 = 0\n"        // fan continuous in store hours
      "PUTVAL 3103 1 = 0\n"        // and after hours
      "PUTVAL 3910 1 = 65535\n"    // hvfn_outp
      "PUTVAL 3027 1 = 1\n"        // hvac_num_zone_sensors
      "PUTVAL 3901 1 1 = 65535\n"  // hvac_zone_temp
      "PUTVAL 3200 1 = 2\n"        // hvcl_num_of_cool_stages
      "PUTVAL 3920 1 1 = 65535\n"  // hvcl_cool_stages_outp
      "PUTVAL 3920 1 2 = 65535\n"
      "PUTFVAL 3205 1 1 = 74\n"    // hvcl_target
      "PUTFVAL 3205 1 2 = 76\n"
      "PUTVAL 3203 1 1 = 0\n"      // no pre- and post-delays
      "PUTVAL 3203 1 2 = 0\n"
      "PUTVAL 3204 1 1 = 0\n"
      "PUTVAL 3204 1 2 = 0\n"
      "PUTVAL 4921 = 1\n"          // syst_lite_algo_interval
      "PUTVAL 4004 = 1\n"          // lite_num_of_zones
      "PUTVAL 4005 1 = 1\n"        // lite_zone_type: the controller's own relays
      "PUTVAL 4006 1 = 1\n"        // lite_num_of_relays
      "PUTVAL 4013 1 = 0\n"        // lite_photo_type: none
      "PUTVAL 4007 1 = 0\n"        // lite_num_of_scheds: none, so the zone stays off
      "PUTVAL 4101 1 1 = 65535\n"  // lite_zone_relays
      "GETVAL 4101 1 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(4101,1,1)")) << c.output;
  c.Send("PUTVAL 4703 3901 1 1 = 301\n"  // the space sensor and the fan relay get an address
         "PUTVAL 4702 3910 1 = 301\n"
         "PUTFVAL 4554 3901 1 1 = 80\n"  // a warm space
         "STARTH\nSTARTL\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 3022 1 2\n", {"Db_getval(3022,1,2) = 5(On)"})) << c.output;
  ASSERT_TRUE(c.Poll_until("GETVAL 4023 1\n", {"Db_getval(4023,1) = 1(Off)"})) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;

  // Log on; the panel is back on the main menu.
  ASSERT_NO_FATAL_FAILURE(Log_on_to_main_menu(c));

  // Main menu -> HVAC -> Units: the unit's line; its menu; its cooling status.
  Keys({RIGHT, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC", "Units"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC Units", "RTU"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC Unit", "Configuration"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Cooling Status", "Stage 1  On", "Stage 2  On", " 74.0", " 76.0"})) << c.output;
  EXPECT_EQ(std::string::npos, c.output.find("Stage 3")) << c.output;

  // The unit menu's last line opens the rooftop-unit service menu; its first line the relay
  // outputs, each with its letter and its automatic or manual state.
  Keys({BACK, BACK, BACK, BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
  Keys({RIGHT, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC", "Units"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC Units", "RTU"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC Unit", "Configuration"})) << c.output;
  // (The RTC line is offered to a networked rooftop controller only: this unit skips it.)
  Keys({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Clear Fan Lockout", "Reset Filter Timer", "Initialize Unit"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Relay A", "Relay H", "Reset All to Auto"})) << c.output;

  // The unit menu's relay-outputs line lists the unit's configured outputs one a line: the fan's
  // relay, the only output with an address, with its automatic state.
  for (int i = 0; i < 8 && !c.Poll_until("LCDDUMP\n", {"               Main Menu"}, 1); i++) Keys({BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
  Keys({RIGHT, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC", "Units"})) << c.output;
  Keys({DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC Units", "RTU"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"HVAC Unit", "Relay Outputs", "Sensor Inputs"})) << c.output;
  Keys({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Relay Outputs        Status", "Auto-On"})) << c.output;

  // Back to the main menu, then Lighting -> Status: the zone list, the zone's status.
  for (int i = 0; i < 8 && !c.Poll_until("LCDDUMP\n", {"               Main Menu"}, 1); i++) Keys({BACK});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
  Keys({LEFT, DOWN, ENTER});  // the menu keeps its cursor on HVAC
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Lighting"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Lighting Zones", "Zone 1      ------ Off"})) << c.output;
  Keys({ENTER});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Light Zone Status", "Status        : Off"})) << c.output;

  // The status field's list: the item after "Off" is "Manual On"; Enter stores it.
  Keys({EDIT, DOWN, ENTER});
  ASSERT_TRUE(c.Poll_until("GETVAL 4023 1\n", {"Db_getval(4023,1) = 2(Manual On)"})) << c.output;
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Status        : Manual On"})) << c.output;
  ASSERT_TRUE(c.Poll_until("GETVAL 4607 4101 1 1\n", {"Db_getval(4607,4101,1) = 1"})) << c.output;
}

}  // namespace
