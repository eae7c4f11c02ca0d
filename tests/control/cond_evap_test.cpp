// Evaporative condenser: louver and spray-pump hysteresis, freeze protection with the dump valve,
// the two-speed fan's motors and speed-change pause, the lead pump's proof failover and the sump
// fill valve.
#include "tests/control/refr_fixture.h"

namespace {

// Runs the evaporative condenser of rack 1 second by second and checks its outputs and status
// codes against sensor values set by hand. SetUp builds a common base of one fan, one pump and a
// louver, all working from discharge pressure, and each test adds the options it needs before
// stepping. State carries over from one step to the next, so the order of the readings within a
// test matters.
class EvapTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Condenser_startup();
    Put(rfcd_cond_style, 2, 1);
    Put(rfcd_fan_style, 0, 1);
    Put(rfcd_num_of_fans, 1, 1);
    Put(rfcd_cntl_sensor_type, 1, 1);
    Put(rfcd_cntl_mthd, 1, 1);
    Put(rfcd_bypass_clear_method, 1, 1);
    Putf(rfcd_high_pressure_sp, 275.0, 1);
    Putf(rfcd_fan_ci_sp, 160.0, 1, 1);
    Putf(rfcd_fan_co_sp, 150.0, 1, 1);
    fan[1] = Wired(rfcd_fan_outp, 1, 1);
    dsch = Wired(rfcd_dsch_psi, 1);
    Put(rfcd_evap_louver_cntl_enabl, 1, 1);
    louver = Wired(rfcd_evap_louver, 1);
    // The louver band of 105 to 115 lies wholly below the pump band of 120 to 140, so one pressure
    // can hold the louver open with the pump off.
    Putf(rfcd_evap_louver_ci_sp, 115.0, 1);
    Putf(rfcd_evap_louver_co_sp, 105.0, 1);
    Put(rfcd_evap_num_of_pumps, 1, 1);
    pump[1] = Wired(rfcd_evap_pump_outp, 1, 1);
    Putf(rfcd_evap_pump_ci_sp, 140.0, 1);
    Putf(rfcd_evap_pump_co_sp, 120.0, 1);
  }
  // One pass is one second: the clock moves first, then the timers, then the stage logic that
  // reads them. Delays in seconds can therefore be written as step counts.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Condenser_stage();
    }
  }
  int PumpStatus(int p = 1) { return Get(rfcd_evap_pump_status, 1, p); }
  int fan[3] = {}, pump[3] = {};
  int dsch = 0, louver = 0;
};

TEST_F(EvapTest, LouverAndPumpFollowTheirOwnBands) {
  // The rows depend on their order. 110 and 112 both lie inside the louver band, yet the louver is
  // on at 110, coming from 150, and off at 112, coming from 100.
  struct { double psi; int louver, pump; } rows[] = {
      {150.0, 1, 1},   // above both cut-ins
      {110.0, 1, 0},   // below the pump cut-out, inside the louver band
      {100.0, 0, 0},   // below the louver cut-out
      {112.0, 0, 0},   // inside the louver band, below the pump band: both keep their state
  };
  for (const auto& r : rows) {
    Set_anlg(dsch, r.psi);
    Step();
    EXPECT_EQ(r.louver, Digi(louver)) << r.psi;
    EXPECT_EQ(r.pump, Digi(pump[1])) << r.psi;
  }
  EXPECT_EQ(0, Get(rfcd_evap_louver_status, 1));
}

TEST_F(EvapTest, FreezeProtectionDumpsTheSumpAndStopsThePump) {
  const int outdoor = Point(glob_outside_air_temp, 0);
  Put(rfcd_evap_freeze_protect, 1, 1);
  Putf(rfcd_evap_frzprot_ci_sp, 32.0, 1);
  Putf(rfcd_evap_frzprot_co_sp, 30.0, 1);
  Put(rfcd_evap_dump_vlv_enabl, 1, 1);
  Put(rfcd_evap_dump_frzprot_enabl, 1, 1);
  const int dump = Wired(rfcd_evap_dump_vlv, 1);
  Set_anlg(dsch, 150.0);   // the pump is wanted
  Set_anlg(outdoor, 50.0);
  Step(2);
  EXPECT_EQ(1, Digi(pump[1]));
  EXPECT_EQ(0, Digi(dump));
  // 31 is below the cut-in of 32 but still above the cut-out of 30, so protection starts at the
  // upper limit. The pressure stays at 150, above the pump cut-in of 140, so only the freeze logic
  // can stop the pump.
  Set_anlg(outdoor, 31.0);
  Step();
  EXPECT_EQ(1, Digi(dump));
  EXPECT_EQ(0, Digi(pump[1]));
  EXPECT_EQ(7, PumpStatus());   // "Off-Freeze Protect"
  Set_anlg(outdoor, 40.0);
  Step();
  EXPECT_EQ(0, Digi(dump));
  EXPECT_EQ(1, Digi(pump[1]));
}

TEST_F(EvapTest, TwoSpeedFanWithTwoMotorsPausesBeforeHighSpeed) {
  Put(rfcd_fan_style, 2, 1);
  Put(rfcd_num_of_fans, 2, 1);
  Put(rfcd_evap_fan_motor_cnt, 2, 1);
  Put(rfcd_evap_fan_to_hi_delay, 10, 1);
  Put(rfcd_cntl_sensor_type, 2, 1);   // saturated condensing temperature: positions from the target
  Putf(rfcd_stage_deadband, 4.0, 1);
  Putf(rfcd_staging_diff, 10.0, 1);
  // Equal minimum and maximum pin the target at 90. The deadband of 4 gives 2 degrees either side,
  // and the staging difference of 10 moves the same band up for high speed.
  Putf(rfcd_min_sat_temp_sp, 90.0, 1);
  Putf(rfcd_max_sat_temp_sp, 90.0, 1);   // target 90: low 92/88, high 102/98
  fan[1] = Get(rfcd_fan_outp, 1, 1);
  fan[2] = Wired(rfcd_fan_outp, 1, 2);
  const int dleg = Wired(rfcd_dleg_psi, 1);
  const int r = Get(refr_refrigerant, 1);
  // The drop-leg point is a pressure, so the wanted condensing temperature is converted first. 95
  // is above the low cut-in of 92 but below the high cut-in of 102.
  Set_anlg(dleg, Refrig_temp_to_pres(r, 95.0f));   // low speed only
  Step();
  EXPECT_EQ(1, Digi(fan[1]));
  EXPECT_EQ(0, Digi(fan[2]));
  Set_anlg(dleg, Refrig_temp_to_pres(r, 105.0f));   // high speed wanted: both off for the pause
  // Nine steps stay inside the 10-second pause; the three that follow carry the test past its end.
  Step(9);
  EXPECT_EQ(0, Digi(fan[1]));
  EXPECT_EQ(0, Digi(fan[2]));
  Step(3);
  EXPECT_EQ(0, Digi(fan[1]));   // two motors: never together
  EXPECT_EQ(1, Digi(fan[2]));
  EXPECT_EQ(3, Get(rfcd_fan_status, 1, 2));
}

TEST_F(EvapTest, PumpWithoutProofFailsOverToTheOtherPump) {
  Put(rfcd_evap_num_of_pumps, 2, 1);
  // With daily rotation off, only the missing proof can change the lead pump.
  Put(rfcd_evap_daily_rotation_enabl, 0, 1);
  pump[2] = Wired(rfcd_evap_pump_outp, 1, 2);
  int proof[3];
  for (int p = 1; p <= 2; ++p) {
    proof[p] = Wired(rfcd_evap_pump_inp, 1, p);
    Set_digi(proof[p], 0);
  }
  Db_putval(40000, syst_current_day_sec);
  Set_anlg(dsch, 150.0);
  Step(2);
  EXPECT_EQ(1, Digi(pump[1]));
  EXPECT_EQ(4, PumpStatus(1));   // verifying
  // This makes 300 steps in all, still verifying; the next three cross the limit.
  Step(298);
  EXPECT_EQ(4, PumpStatus(1));
  Step(3);
  EXPECT_EQ(0, Digi(pump[1]));   // no proof after 300 s: the failed pump is switched off
  Step();
  EXPECT_EQ(1, Digi(pump[2]));
  // Proof is given only after pump 2 is running, so its status has to go from unproven to 3.
  Set_digi(proof[2], 1);
  Step(2);
  EXPECT_EQ(3, PumpStatus(2));
}

TEST_F(EvapTest, OnlyPumpWithoutProofReportsNoResponseAndStaysLead) {
  const int proof = Wired(rfcd_evap_pump_inp, 1, 1);
  Set_digi(proof, 0);
  Set_anlg(dsch, 150.0);
  Step(301);
  EXPECT_EQ(4, PumpStatus());
  Step(2);
  EXPECT_EQ(5, PumpStatus());   // "On-No Response"
  // With no second pump to take over, the pump keeps running without proof instead of being
  // switched off.
  EXPECT_EQ(1, Digi(pump[1]));
  Step(5);
  EXPECT_EQ(5, PumpStatus());
  Set_digi(proof, 1);
  // The no-response state is not latched: one step with proof clears it.
  Step();
  EXPECT_EQ(3, PumpStatus());
}

TEST_F(EvapTest, FillValveTopsOffUpToFullAndLowSumpStopsThePump) {
  Put(rfcd_evap_fill_vlv_enabl, 1, 1);
  const int fill = Wired(rfcd_evap_fill_vlv, 1);
  const int level = Wired(rfcd_anlg_evap_sump_lvl, 1);
  Putf(rfcd_evap_sump_lvl_empty_sp, 20.0, 1);
  Putf(rfcd_evap_sump_lvl_topoff_sp, 50.0, 1);
  Putf(rfcd_evap_sump_lvl_full_sp, 90.0, 1);
  Set_anlg(dsch, 150.0);
  // Filling starts below 50 and holds until 90 is passed, so 80 still fills after 45. At 15, under
  // the empty limit of 20, the valve fills while the pump reports 10, although 150 psi still calls
  // for it.
  struct { double level; int fill, pump_status; } rows[] = {
      {60.0, 0, 4}, {45.0, 1, 3}, {80.0, 1, 3}, {92.0, 0, 3}, {15.0, 1, 10},
  };
  for (const auto& r : rows) {
    Set_anlg(level, r.level);
    Step();
    EXPECT_EQ(r.fill, Digi(fill)) << r.level;
    EXPECT_EQ(r.pump_status, PumpStatus()) << r.level;
  }
}

}  // namespace
