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

}  // namespace
