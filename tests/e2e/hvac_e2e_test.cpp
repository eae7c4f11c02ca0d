// The HVAC task end to end: one unit with two cooling and two heat-reclaim stages is configured
// through the session console, started with STARTH, its space temperature input is driven, and
// the stage statuses, relay outputs and unit status are read back with GETVAL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/controller_process.h"

namespace {

class HvacE2e : public E2eDirTest {};

TEST_F(HvacE2e, UnitWithTwoCoolingAndTwoHeatingStages) {
  Controller c(dir);
  c.Send(
      "PUTVAL 4923 = 1\n"            // syst_hvac_algo_interval: a cycle every second
      "PUTVAL 3004 = 1\n"            // hvac_num_of_ahu
      "PUTVAL 2186 1 = 1\n"          // hvac_ahu_exists
      "PUTVAL 3005 1 = 1\n"          // hvac_cntl_mthd: RTU
      "PUTVAL 3102 1 = 0\n"          // fan continuous in store hours
      "PUTVAL 3103 1 = 0\n"          // and after hours
      "PUTVAL 3910 1 = 65535\n"      // hvfn_outp: allocate the fan relay
      "PUTVAL 3027 1 = 1\n"          // hvac_num_zone_sensors
      "PUTVAL 3901 1 1 = 65535\n"    // hvac_zone_temp: allocate the space sensor
      "PUTVAL 3200 1 = 2\n"          // hvcl_num_of_cool_stages
      "PUTVAL 3920 1 1 = 65535\n"    // hvcl_cool_stages_outp
      "PUTVAL 3920 1 2 = 65535\n"
      "PUTFVAL 3205 1 1 = 74\n"      // hvcl_target
      "PUTFVAL 3205 1 2 = 76\n"
      "PUTVAL 3203 1 1 = 0\n"        // hvcl_predelay_interval
      "PUTVAL 3203 1 2 = 0\n"
      "PUTVAL 3204 1 1 = 0\n"        // hvcl_postdelay_interval
      "PUTVAL 3204 1 2 = 0\n"
      "PUTVAL 3401 1 = 2\n"          // hvht_num_of_htrm_stages
      "PUTVAL 3960 1 1 = 65535\n"    // hvht_htrm_stages
      "PUTVAL 3960 1 2 = 65535\n"
      "PUTFVAL 3415 1 1 = 68\n"      // hvht_target
      "PUTFVAL 3415 1 2 = 66\n"
      "PUTVAL 3416 1 1 = 0\n"        // hvht_predelay_interval
      "PUTVAL 3416 1 2 = 0\n"
      "PUTVAL 3417 1 1 = 0\n"        // hvht_postdelay_interval
      "PUTVAL 3417 1 2 = 0\n"
      "GETVAL 3960 1 2\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(3960,1,2)")) << c.output;
  // Board-point values are addressed through the unit's reference parameters.
  c.Send("PUTVAL 4703 3901 1 1 = 301\n"   // give the sensor and the fan relay an address
         "PUTVAL 4702 3910 1 = 301\n"
         "PUTFVAL 4554 3901 1 1 = 80\n"    // anlg_current_value: warm space
         "STARTH\n");
  c.Poll_until("GETVAL 3022 1 2\nGETVAL 3020 1\n",
               {"Db_getval(3022,1,2) = 5(On)", "Db_getval(3020,1) = 5(Maint. Capacity-Cool)"});
  c.Send("GETVAL 3022 1 1\n"
         "GETVAL 3022 1 2\n"
         "GETVAL 4607 3920 1 1\n"
         "GETVAL 4607 3920 1 2\n"
         "GETVAL 3020 1\n"
         "PUTFVAL 4554 3901 1 1 = 60\n");  // cold space
  c.Poll_until("GETVAL 3023 1 2\nGETVAL 3020 1\n",
               {"Db_getval(3023,1,2) = 7(On)", "Db_getval(3020,1) = 8(Maint. Capacity-Heat)"});
  c.Send("GETVAL 3022 1 1\n"
         "GETVAL 3023 1 1\n"
         "GETVAL 3023 1 2\n"
         "GETVAL 4607 3960 1 1\n"
         "GETVAL 4607 3960 1 2\n"
         "GETVAL 4607 3920 1 1\n"
         "GETVAL 3020 1\n"
         "LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  // Warm: both cooling stages on, the unit maintaining cooling capacity.
  const size_t warm = out.find(">GETVAL 3022 1 1\n");
  ASSERT_NE(warm, std::string::npos) << out;
  const std::string w = out.substr(warm, out.find("PUTFVAL 4554 3901 1 1 = 60", warm) - warm);
  EXPECT_NE(w.find("Db_getval(3022,1,1) = 5(On)"), std::string::npos) << w;
  EXPECT_NE(w.find("Db_getval(3022,1,2) = 5(On)"), std::string::npos) << w;
  EXPECT_EQ(1, Console_value(Console_reply(w, "GETVAL 4607 3920 1 1"))) << w;
  EXPECT_EQ(1, Console_value(Console_reply(w, "GETVAL 4607 3920 1 2"))) << w;
  EXPECT_NE(w.find("Db_getval(3020,1) = 5(Maint. Capacity-Cool)"), std::string::npos) << w;
  // Cold: cooling off, both heat-reclaim stages on, the unit maintaining heating capacity.
  EXPECT_NE(Console_reply(out, "GETVAL 3022 1 1").find("= 8(Off)"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 3023 1 1").find("= 7(On)"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 3023 1 2").find("= 7(On)"), std::string::npos) << out;
  EXPECT_EQ(1, Console_value(Console_reply(out, "GETVAL 4607 3960 1 1")));
  EXPECT_EQ(1, Console_value(Console_reply(out, "GETVAL 4607 3960 1 2")));
  EXPECT_EQ(0, Console_value(Console_reply(out, "GETVAL 4607 3920 1 1")));
  EXPECT_NE(Console_reply(out, "GETVAL 3020 1").find("= 8(Maint. Capacity-Heat)"), std::string::npos) << out;
}

}  // namespace
