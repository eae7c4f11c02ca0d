// Machine-room exhaust fans: the room average with its exclusion band, fast recovery on the
// racks' drop-leg pressure, the staging through the controller, and the drive supervision.
#include "tests/control/refr_fixture.h"

namespace {

class ExhaTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Condenser_startup();
    Put(rffn_exhaust_fan_enabl, 1, 1, 1);
    Put(rffn_num_of_fans, 3, 1, 1);
    for (int f = 1; f <= 3; ++f) fan[f] = Wired(rffn_fan_outp, f);
    Put(rffn_exh_rm_sensors, 3, 1, 1);
    for (int i = 1; i <= 3; ++i) room[i] = Wired(rffn_exha_rm_temp, i);
    Putf(rffn_avg_exclude_temp, 10.0, 1, 1);
    Putf(rffn_design_temp_diffl_sp, 15.0, 1, 1);
    Putf(rffn_min_td_temp_sp, 60.0, 1, 1);
    Putf(rffn_max_td_temp_sp, 117.0, 1, 1);
    Put(rffn_target_mode, 1, 1, 1);
    Putf(rffn_neutral_zone_temp, 2.0, 1, 1);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Exhaust_fan_step();
    }
  }
  int fan[4] = {}, room[4] = {};
};

TEST_F(ExhaTest, RoomAverageLeavesOutTheColdSensor) {
  const double temps[3] = {80.0, 78.0, 66.0};
  for (int i = 1; i <= 3; ++i) Set_anlg(room[i], temps[i - 1]);
  Step();
  EXPECT_NEAR(79.0, Getf(rffn_exh_rm_avg_temp), 0.05);
  EXPECT_EQ(0, Get(rffn_avg_exha_exclude, 1));
  EXPECT_EQ(0, Get(rffn_avg_exha_exclude, 2));
  EXPECT_EQ(1, Get(rffn_avg_exha_exclude, 3));
  EXPECT_NEAR(75.0, Getf(rffn_target_temp), 0.05);   // no outdoor sensor: floor + 15
}

TEST_F(ExhaTest, NoRoomSensorStopsEveryStage) {
  Set_anlg(room[1], 95.0);
  Set_anlg(room[2], 95.0);
  Set_anlg(room[3], 95.0);
  Step(400);
  EXPECT_EQ(1, Digi(fan[1]));
  Put(rffn_exh_rm_sensors, 0, 1, 1);
  Step();
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(0, Digi(fan[f])) << f;
}

TEST_F(ExhaTest, FastRecoveryRunsEveryFanAndIsUndoneWithoutDropLegSensor) {
  Put(rffn_fast_recovery_enabl, 1, 1, 1);
  Putf(rffn_fast_recovery_psi_sp, 275.0, 1, 1);
  const int dleg = Wired(rfcd_dleg_temp, 1);
  for (int i = 1; i <= 3; ++i) Set_anlg(room[i], 50.0);   // the room alone wants no fan
  const int r = Get(refr_refrigerant, 1);
  Set_anlg(dleg, Refrig_pres_to_temp(r, 280.0f));
  Step();
  EXPECT_EQ(1, Get(rffn_ctrl_mode));
  EXPECT_EQ(3, Get(rffn_algo_status));
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(1, Digi(fan[f])) << f;
  Set_anlg(dleg, Refrig_pres_to_temp(r, 200.0f));
  Step(2);
  EXPECT_EQ(0, Get(rffn_ctrl_mode));
  Db_putval(BP_FREE, rfcd_dleg_temp, 1);
  Step();
  EXPECT_EQ(0, Get(rffn_fast_recovery_enabl));
}

TEST_F(ExhaTest, DriveFaultInputWithoutAddressResetsThenBypasses) {
  Put(rffn_inv_cntl_type, 1, 1, 1);
  Put(rffn_max_times_to_reset, 1, 1, 1);
  Put(rffn_inv_reset_delay, 5, 1, 1);
  // Allocated to the drive but never given an address: no reading, counted as a fault.
  if (!Get(rffn_inv_fault)) { ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rffn_inv_fault)); }
  Set_anlg(room[1], 95.0);
  Step();
  EXPECT_EQ(2, Get(rffn_inv_status));   // resetting
  Step(7);
  EXPECT_EQ(3, Get(rffn_inv_status));   // resets used up: "Bypass On Fault"
  EXPECT_EQ(1, Get(rffn_inv_bypass_stat));
  Put(rffn_inv_bypass_stat, 2, 1, 1);   // the operator clears the bypass
  Step();
  EXPECT_EQ(0, Get(rffn_inv_bypass_stat));
  EXPECT_EQ(0, Get(rffn_num_of_resets));
}

}  // namespace
