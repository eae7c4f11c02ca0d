// Configuration end to end: a rack, a circuit and an HVAC unit are configured only by writing
// their configuration parameters through the session console; the parameters their write
// actions set and the names of the points they allocate are read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/controller_process.h"

namespace {

class ConfigE2e : public E2eDirTest {};

// The point number in a GETVAL reply ("... = 7").
std::string Point_of(const std::string& reply) {
  const size_t eq = reply.rfind("= ");
  if (eq == std::string::npos) return "0";
  return std::to_string(std::atoi(reply.c_str() + eq + 2));
}

TEST_F(ConfigE2e, RackCircuitAndHvacUnitFromTheirCounts) {
  Controller c(dir);
  c.Send(
      "PUTVAL 1010 1 = 2\n"     // rack 1 gets two suction groups
      "PUTVAL 1201 1 = 1\n"     // one compressor in group 1
      "PUTVAL 1301 1 = 1\n"     // one circuit in group 1 ...
      "PUTVAL 1302 1 1 = 0\n"   // ... made a standard circuit
      "PUTVAL 3004 = 1\n"       // one HVAC unit
      "PUTVAL 3200 1 = 2\n"     // with two cooling stages
      "GETVAL 1008\n"           // refr_num_of_racks
      "GETVAL 1012 1\n"         // refr_rack_exists
      "GETVAL 1011 1 2\n"       // second group of the rack
      "GETVAL 1004 1\n"         // refrigerant
      "GETVAL 1126 2\n"         // identifier of group 2
      "GETVAL 1807 1 1\n"       // compressor output allocated
      "GETVAL 1303 1 1\n"       // case sensors of the standard circuit
      "GETVAL 1839 1 1 1\n"     // its case temperature input
      "GETS 1341 1 1\n"         // circuit name
      "GETVAL 2186 1\n"         // hvac_ahu_exists
      "GETVAL 3920 1 2\n"       // second cooling stage output
      "GETVAL 1002\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1002)")) << c.output;
  // The names of the allocated points, read through the points' own indexes.
  const std::string comp = Point_of(Console_reply(c.output, "GETVAL 1807 1 1"));
  const std::string stage = Point_of(Console_reply(c.output, "GETVAL 3920 1 2"));
  const std::string sensor = Point_of(Console_reply(c.output, "GETVAL 1839 1 1 1"));
  c.Send("GETS 4606 65532 " + comp + "\nGETS 4606 65532 " + stage + "\nGETS 4553 65532 " + sensor + "\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  EXPECT_NE(Console_reply(out, "GETVAL 1008").find("= 1"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 1012 1").find("= 1"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETVAL 1011 1 2").find("= 2"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETVAL 1004 1").find("= 3"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETVAL 1126 2").find("= 1"), std::string::npos);
  EXPECT_EQ(Console_reply(out, "GETVAL 1807 1 1").find("= 0"), std::string::npos) << Console_reply(out, "GETVAL 1807 1 1");
  EXPECT_NE(Console_reply(out, "GETVAL 1303 1 1").find("= 1"), std::string::npos);
  EXPECT_EQ(Console_reply(out, "GETVAL 1839 1 1 1").find("= 0"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETS 1341 1 1").find("Dev P1-01"), std::string::npos) << Console_reply(out, "GETS 1341 1 1");
  EXPECT_NE(Console_reply(out, "GETVAL 2186 1").find("= 1"), std::string::npos);
  EXPECT_EQ(Console_reply(out, "GETVAL 3920 1 2").find("= 0"), std::string::npos);
  // Point names: rack "A" (its position letter while it has no identifier), group "A".
  EXPECT_NE(Console_reply(out, "GETS 4606 65532 " + comp).find("Compressor AA1"), std::string::npos) << Console_reply(out, "GETS 4606 65532 " + comp);
  EXPECT_NE(Console_reply(out, "GETS 4606 65532 " + stage).find("Cool 1-2"), std::string::npos) << Console_reply(out, "GETS 4606 65532 " + stage);
  EXPECT_NE(Console_reply(out, "GETS 4553 65532 " + sensor).find("Temp 1-01"), std::string::npos) << Console_reply(out, "GETS 4553 65532 " + sensor);
}

// A circuit of networked case controllers and an HVAC unit's sensors, again only through console
// writes of configuration parameters: the controller model, valve, termination and count set
// their dependent settings and nodes; the unit's sensor counts allocate their points, named by
// unit and slot; a shed level switched off clears the unit's estimate; the dewpoint method asks
// for a dewpoint sensor.
TEST_F(ConfigE2e, CaseControllerCircuitAndHvacSensorsFromTheirSettings) {
  Controller c(dir);
  c.Send(
      "PUTVAL 1010 1 = 1\n"        // rack 1 with one suction group
      "PUTVAL 1301 1 = 2\n"        // two circuits
      "PUTVAL 1302 1 2 = 2\n"      // circuit 2 run by networked case controllers
      "PUTVAL 1444 1 2 = 2\n"      // model "VQC 165"
      "GETFVAL 1480 1 2\n"         // rf16_mop_sp
      "GETVAL 1411 1 2\n"          // rf16_defr_num_per_day_sp
      "PUTVAL 1444 1 2 = 1\n"      // model "VQC 164"
      "PUTVAL 1445 1 2 = 2\n"      // valve "KRZ"
      "PUTVAL 1437 1 2 = 1\n"      // termination type 1
      "PUTVAL 1401 1 2 = 3\n"      // three controllers
      "GETFVAL 1480 1 2\n"
      "GETVAL 1441 1 2\n"          // rf16_krz_valve
      "GETVAL 1490 1 2\n"          // rf16_solenoid_valve
      "GETVAL 1415 1 2\n"          // rf16_defr_stop_on_case_temp
      "GETVAL 1414 1 2\n"          // rf16_defr_stop_on_temp_cntl
      "GETVAL 1849 1 2 1\n"        // rf16_addr of the three cases
      "GETVAL 1849 1 2 2\n"
      "GETVAL 1849 1 2 3\n"
      "GETVAL 1849 1 2 4\n"
      "PUTVAL 3004 = 1\n"          // one HVAC unit
      "PUTVAL 3027 1 = 3\n"        // three zone sensors
      "PUTVAL 3074 1 = 2\n"        // shed level 2 ...
      "PUTFVAL 3075 1 = 12.5\n"    // ... with an estimate
      "PUTVAL 3074 1 = 0\n"        // shed level off
      "PUTVAL 1357 = 2\n"          // refrigeration dewpoint from a dewpoint sensor
      "GETVAL 3901 1 3\n"          // third zone sensor
      "GETVAL 3901 1 4\n"
      "GETFVAL 3075 1\n"           // hvac_shed_estimate
      "GETVAL 3070\n"              // hvac_num_dept_sensors (one for the site)
      "GETVAL 5044 1\n"            // glob_dewpoint_sensor, the first
      "GETVAL 3039\n");            // hvac_num_humi_sensors (kept: a unit exists)
  ASSERT_TRUE(c.Wait_for("Db_getval(3039")) << c.output;
  const std::string zone = Point_of(Console_reply(c.output, "GETVAL 3901 1 3"));
  const std::string first = Point_of(Console_reply(c.output, "GETVAL 1849 1 2 1"));
  c.Send("GETS 4553 65532 " + zone + "\nGETVAL 4449 65532 " + first + "\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  const auto reply = [&](const std::string& cmd) { return Console_reply(out, cmd); };
  // GETFVAL 1480 answers twice: 60 for the VQC 165, then 32 for the VQC 164.
  const size_t mop = out.find(">GETFVAL 1480 1 2\n");
  ASSERT_NE(mop, std::string::npos) << out;
  EXPECT_NE(out.substr(mop, out.find('>', mop + 1) - mop).find("= 60"), std::string::npos) << out;
  EXPECT_NE(reply("GETFVAL 1480 1 2").find("= 32"), std::string::npos) << reply("GETFVAL 1480 1 2");
  EXPECT_NE(reply("GETVAL 1411 1 2").find("= 2"), std::string::npos) << reply("GETVAL 1411 1 2");
  EXPECT_NE(reply("GETVAL 1441 1 2").find("= 1"), std::string::npos);
  EXPECT_NE(reply("GETVAL 1490 1 2").find("= 0"), std::string::npos);
  EXPECT_NE(reply("GETVAL 1415 1 2").find("= 1"), std::string::npos) << reply("GETVAL 1415 1 2");
  EXPECT_NE(reply("GETVAL 1414 1 2").find("= 0"), std::string::npos) << reply("GETVAL 1414 1 2");
  for (const char* k : {"1", "2", "3"})
    EXPECT_EQ(reply(std::string("GETVAL 1849 1 2 ") + k).find("= 0"), std::string::npos) << "case " << k;
  EXPECT_NE(reply("GETVAL 1849 1 2 4").find("= 0"), std::string::npos);
  EXPECT_NE(reply("GETVAL 4449 65532 " + first).find("= 3"), std::string::npos) << reply("GETVAL 4449 65532 " + first);
  EXPECT_EQ(reply("GETVAL 3901 1 3").find("= 0"), std::string::npos) << reply("GETVAL 3901 1 3");
  EXPECT_NE(reply("GETVAL 3901 1 4").find("= 0"), std::string::npos);
  EXPECT_NE(reply("GETS 4553 65532 " + zone).find("Zone Temp 1-3"), std::string::npos) << reply("GETS 4553 65532 " + zone);
  EXPECT_NE(reply("GETFVAL 3075 1").find("= 0"), std::string::npos) << reply("GETFVAL 3075 1");
  EXPECT_NE(reply("GETVAL 3070").find("= 1"), std::string::npos) << reply("GETVAL 3070");
  EXPECT_EQ(reply("GETVAL 5044 1").find("= 0"), std::string::npos) << reply("GETVAL 5044 1");
  EXPECT_NE(reply("GETVAL 3039").find("= 1"), std::string::npos) << reply("GETVAL 3039");
}

}  // namespace
