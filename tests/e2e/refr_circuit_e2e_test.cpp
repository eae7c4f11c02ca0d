// Circuits and condenser end to end: a rack with a standard circuit and an air-cooled condenser
// is configured through the session console, started with STARTR, driven through a defrost by
// its defrost monitor input, and the circuit and condenser states are read back with GETVAL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/controller_process.h"

namespace {

class RefrCircuitE2e : public E2eDirTest {};

TEST_F(RefrCircuitE2e, CircuitDefrostsAndReturnsWhileCondenserIsConfigured) {
  Controller c(dir);
  c.Send(
      "FASTALGO\n"
      "PUTVAL 4924 = 1\n"          // syst_circ_algo_interval
      + Rack_lines() +
      "PUTVAL 1201 1 = 1\n"        // rfcp_num_of_comp
      "PUTFVAL 1203 1 1 = 100\n"   // rfcp_btus
      "PUTVAL 1807 1 1 = 65535\n"  // rfcp_outp
      "PUTVAL 1301 1 = 1\n"        // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 0\n"      // rfct_type: standard circuit
      "PUTVAL 1312 1 1 = 3\n"      // rfct_defr_term_type: none
      "PUTVAL 1753 1 1 = 1\n"      // rfct_mon_defr_oi_enab
      "PUTVAL 7200 1 1 = 1\n"      // almr_defrost_delay: one minute of drip
      "PUTVAL 1754 1 1 = 65535\n"  // rfct_mon_defr_oi: allocate the monitor input
      "PUTVAL 1501 1 = 1\n"        // rfcd_cond_style: air cooled
      "PUTVAL 1502 1 = 2\n"        // rfcd_num_of_fans
      "PUTVAL 1850 1 1 = 65535\n"  // rfcd_fan_outp
      "PUTVAL 1850 1 2 = 65535\n"
      "GETVAL 1754 1 1\n"
      "STARTR\n"
      "GETVAL 1630 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1630,1)")) << c.output;
  const int n = Console_value(Console_reply(c.output, "GETVAL 1754 1 1"));
  ASSERT_GT(n, 0) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETVAL 1630 1").find("= 0(Start Up)"), std::string::npos) << c.output;
  const std::string point = std::to_string(n);
  c.Send("PUTVAL 4701 BPINDEX " + point + " = 301\n"   // dbsy_digi_oi_bdpt_num: give the input an address
         "PUTVAL 4607 BPINDEX " + point + " = 1\n");   // digi_current_value: the monitor input is on
  c.Poll_until("GETVAL 1327 1 1\n", {"Db_getval(1327,1,1) = 3(Defrosting)"});
  c.Send("GETVAL 1327 1 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1327,1,1)")) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETVAL 1327 1 1").find("= 3(Defrosting)"), std::string::npos)
      << c.output;
  c.Send("PUTVAL 4607 BPINDEX " + point + " = 0\n");
  c.Poll_until("GETVAL 1327 1 1\n", {"Db_getval(1327,1,1) = 2(Drip Down)"});
  c.Send(
      "GETVAL 1327 1 1\n"
      "GETVAL 1330 1 1\n"
      "LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  EXPECT_NE(Console_reply(out, "GETVAL 1327 1 1").find("= 2(Drip Down)"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 1330 1 1").find("= 0(Auto)"), std::string::npos) << out;
}

}  // namespace
