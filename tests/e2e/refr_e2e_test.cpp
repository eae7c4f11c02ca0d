// The refrigeration task end to end: a rack of two suction groups with two compressors each is
// configured through the session console, started with STARTR, and the compressor statuses are
// read back with GETVAL once the suction groups have stepped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/controller_process.h"

namespace {

class RefrE2e : public E2eDirTest {};

TEST_F(RefrE2e, RackWithTwoGroupsRunsItsCompressors) {
  Controller c(dir);
  c.Send(
      "FASTALGO\n"
      + Rack_lines(2) +
      "PUTVAL 1011 1 2 = 2\n"
      "PUTVAL 1201 1 = 2\n"        // rfcp_num_of_comp
      "PUTVAL 1201 2 = 2\n"
      "PUTFVAL 1203 1 1 = 100\n"   // rfcp_btus
      "PUTFVAL 1203 1 2 = 200\n"
      "PUTFVAL 1203 2 1 = 100\n"
      "PUTFVAL 1203 2 2 = 200\n"
      "PUTVAL 1807 1 1 = 65535\n"  // rfcp_outp: allocate the compressor outputs
      "PUTVAL 1807 1 2 = 65535\n"
      "PUTVAL 1807 2 1 = 65535\n"
      "PUTVAL 1807 2 2 = 65535\n"
      "STARTR\n"
      "GETVAL 1122 1\n"
      "PUTVAL 1017 1 = 4\n"        // refr_rack_pattern1_index: group 1 both, group 2 the first
      "PUTVAL 1017 2 = 2\n");
  ASSERT_TRUE(c.Wait_for("Db_putval(1017,2) = 2")) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETVAL 1122 1").find("= 8(Start Up)"), std::string::npos) << c.output;
  // The groups step every second (FASTALGO); a start is verified at the next step.
  c.Poll_until("GETVAL 1257 1 1\nGETVAL 1257 1 2\nGETVAL 1257 2 1\nGETVAL 1122 2\n",
               {"Db_getval(1257,1,1) = 3(On)", "Db_getval(1257,1,2) = 3(On)", "Db_getval(1257,2,1) = 3(On)",
                "Db_getval(1122,2) = 0(Maintaining Capacity)"});
  c.Send(
      "GETVAL 1257 1 1\n"
      "GETVAL 1257 1 2\n"
      "GETVAL 1257 2 1\n"
      "GETVAL 1257 2 2\n"
      "GETVAL 1122 2\n"
      "GETFVAL 1154 1\n"
      "LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  EXPECT_NE(Console_reply(out, "GETVAL 1257 1 1").find("Db_getval(1257,1,1) = 3(On)"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 1257 1 2").find("Db_getval(1257,1,2) = 3(On)"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETVAL 1257 2 1").find("Db_getval(1257,2,1) = 3(On)"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETVAL 1257 2 2").find("Db_getval(1257,2,2) = 4(Off)"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETVAL 1122 2").find("= 0(Maintaining Capacity)"), std::string::npos);
  EXPECT_NE(Console_reply(out, "GETFVAL 1154 1").find("= 300.0"), std::string::npos);
}

}  // namespace
