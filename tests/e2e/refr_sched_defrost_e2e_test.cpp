// Scheduled defrost end to end: the controller started in this process gets a rack with a
// standard circuit and an air-cooled condenser through the session console; the simulated clock
// runs through the circuit's defrost start time, and the circuit's states are read back as the
// clock passes the start, the termination temperature and the drip time. Standard circuits
// defrost by their schedule only in builds with the schedule switch on, so the test turns that
// switch on (this build defrosts them by the monitor input, see refr_circuit_e2e_test).
#include <gtest/gtest.h>

#include <string>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "tests/e2e/sim_clock.h"

namespace {

class RefrSchedE2e : public InProcessE2e {
 protected:
  void TearDown() override {
    Refr_build = Refr_build_default;
    InProcessE2e::TearDown();
  }
};

int State() { return Db_getval(rfct_algo_status, 1, 1); }
constexpr int CUT_IN = 0, DRIP = 2, DEFROSTING = 3;

TEST_F(RefrSchedE2e, CircuitDefrostsAtItsStartTimeAndReturnsAfterTheDrip) {
  Refr_build.case_defrost_by_schedule = true;
  Start_stand_alone_740();
  Site_clock(5, 58);
  ASSERT_TRUE(Console(
      "PUTVAL 4924 = 1\n"          // syst_circ_algo_interval: a circuit pass every second
      "PUTVAL 1008 = 1\n"          // refr_num_of_racks
      "PUTVAL 1010 1 = 1\n"        // refr_num_of_sctn_grps_per_rack
      "PUTVAL 1201 1 = 1\n"        // rfcp_num_of_comp
      "PUTVAL 1301 1 = 1\n"        // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 0\n"      // rfct_type: standard circuit (one case sensor)
      "PUTVAL 1310 1 1 = 4\n"      // rfct_defr_type: electric
      "PUTVAL 1312 1 1 = 1\n"      // rfct_defr_term_type: on the case temperature
      "PUTFVAL 1313 1 1 = 50\n"    // rfct_defr_temp_term_sp
      "PUTVAL 1314 1 1 = 1\n"      // rfct_defr_num_per_day
      "PUTVAL 1315 1 1 = 30\n"     // rfct_defr_interval
      "PUTVAL 1316 1 1 1 = 600\n"  // rfct_defr_start_time: 06:00
      "PUTVAL 7200 1 1 = 1\n"      // almr_defrost_delay: one minute of drip
      "PUTVAL 1501 1 = 1\n"        // rfcd_cond_style: air cooled
      "PUTVAL 1502 1 = 2\n"       // rfcd_num_of_fans
      "PUTVAL 1850 1 1 = 65535\n"  // rfcd_fan_outp: allocate both fan relays
      "PUTVAL 1850 1 2 = 65535\n"));
  ASSERT_EQ(600, Db_getval(rfct_defr_start_time, 1, 1, 1));
  ASSERT_NE(0, Db_getval(rfcd_fan_outp, 1, 1));
  ASSERT_NE(0, Db_getval(rfcd_fan_outp, 1, 2));
  // The case sensor gets an address and reads 35.0, below the termination temperature.
  const std::string sensor = std::to_string(Db_getval(rfct_case_temp, 1, 1, 1));
  ASSERT_NE("0", sensor);
  ASSERT_TRUE(Console("PUTVAL 4703 BPINDEX " + sensor + " = 101\n"   // dbsy_anlg_si_bdpt_num
                      "PUTFVAL 4554 BPINDEX " + sensor + " = 35\n"   // anlg_current_value
                      "STARTR\n"));

  // Before 06:00 the circuit refrigerates.
  Run_loop_ms(90 * 1000);   // to 05:59:30
  EXPECT_EQ(CUT_IN, State());
  EXPECT_EQ(559, Db_getval(syst_current_time));
  // Through 06:00 the window opens: one defrost starts.
  Run_loop_ms(60 * 1000);   // to 06:00:30
  EXPECT_EQ(600, Db_getval(syst_current_time));
  EXPECT_EQ(DEFROSTING, State());
  // It goes on while the case is below the termination temperature ...
  Run_loop_ms(5 * 60 * 1000);
  EXPECT_EQ(DEFROSTING, State());
  // ... and ends in the drip when the case is warm; after the drip the circuit cuts in again,
  // and no second defrost starts inside the same window.
  ASSERT_TRUE(Console("PUTFVAL 4554 BPINDEX " + sensor + " = 55\n"));
  Run_loop_ms(5 * 1000);
  EXPECT_EQ(DRIP, State());
  ASSERT_TRUE(Console("PUTFVAL 4554 BPINDEX " + sensor + " = 35\n"));
  Run_loop_ms(70 * 1000);
  EXPECT_EQ(CUT_IN, State());
  Run_loop_ms(10 * 60 * 1000);   // to about 06:18, still inside the 30-minute window
  EXPECT_EQ(CUT_IN, State());
}

}  // namespace
