// Heat reclaim (flush window, pressure shutdowns with their minimum off time, water heater), the
// receiver valve, and the subcooling regulator with its bleed valve.
#include "tests/control/refr_fixture.h"

namespace {

// Checks heat reclaim, the receiver valve and the subcooling regulator on rack 1 by setting sensor
// values, stepping the control one second at a time and reading the outputs. SetUp gives the rack
// one reclaim stage of type 5, which the water-heater tests use with a water sensor of their own.
// Step serves reclaim and the receiver; the subcooling test has its own loop because it calls a
// different control routine.
class ReclTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Condenser_startup();
    Put(rfcd_cond_style, 1, 1);
    Put(rfcd_cntl_sensor_type, 1, 1);
    dsch = Wired(rfcd_dsch_psi, 1);
    Put(rfhr_cntl_enabl, 1, 1);
    Put(rfhr_num_of_stages, 1, 1);
    out = Wired(rfhr_outp, 1, 1);
    Put(rfhr_type, 5, 1, 1);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      // The rack is selected before each control call, which takes no rack argument of its own.
      Refr_set_rack(1);
      Heat_reclaim_receiver_step();
    }
  }
  int Status() { return Get(rfhr_algo_status, 1, 1); }
  int dsch = 0, out = 0;
};

TEST_F(ReclTest, DayWindowCrossesMidnight) {
  // Times are minutes of the day, with the start included and the end excluded. When the end is
  // smaller than the start the window wraps: 1430 to 20 is 23:50 to 00:20, so 1435 and 5 are
  // inside while 20 and 1420 are outside.
  struct { int start, end, now; bool open; } rows[] = {
      {1430, 20, 1435, true}, {1430, 20, 5, true}, {1430, 20, 20, false},
      {1430, 20, 1420, false}, {600, 630, 600, true}, {600, 630, 630, false},
  };
  for (const auto& r : rows) {
    Db_putval(r.now, syst_current_day_min);
    EXPECT_EQ(r.open, In_day_window(r.start, r.end)) << r.start << " " << r.now;
  }
}

TEST_F(ReclTest, FlushRunsInItsWindowUntilTheStageHasCycled) {
  Put(rfhr_flush_cyc_enabl, 1, 1, 1);
  // The start is HHMM and the duration is in minutes: 23:50 plus 30 ends at 00:20. Minute 5 is
  // therefore inside the window and minute 25 outside it.
  Put(rfhr_flush_start_time, 2350, 1, 1);
  Put(rfhr_flush_duration, 30, 1, 1);
  const int water = Wired(rfhr_water_temp, 1, 1);
  Set_anlg(water, 150.0);   // the heater itself is satisfied
  Db_putval(5, syst_current_day_min);
  Step(2);
  EXPECT_EQ(4, Status());   // "System Flush"
  EXPECT_EQ(1, Digi(out));
  Db_putval(25, syst_current_day_min);
  Step();
  EXPECT_NE(4, Status());
}

TEST_F(ReclTest, LowDischargeShutdownReleasesAboveCutInAfterMinimumOff) {
  Put(rfhr_shut_lo_dsch_psi_enabl, 1, 1, 1);
  Putf(rfhr_shut_psi_sp, 100.0, 1, 1);
  Putf(rfhr_shut_psi_sp_cutin, 150.0, 1, 1);
  Put(rfhr_min_off_time, 10, 1, 1);
  const int water = Wired(rfhr_water_temp, 1, 1);
  Putf(rfhr_ci_sp, 120.0, 1, 1);
  Putf(rfhr_co_sp, 140.0, 1, 1);
  // 100 is below the cut-in of 120 in every row, so the output can only drop because of the
  // pressure shutdown.
  Set_anlg(water, 100.0);   // wants heat
  Set_anlg(dsch, 200.0);
  Step();
  EXPECT_EQ(1, Digi(out));
  // Shutdown starts below 100 psi and needs more than 150 to release, so 120 keeps it. The third
  // row ends five steps after the shutdown began and the fourth fifteen, either side of the
  // minimum off time of 10.
  struct { double psi; int steps; int status; int output; } rows[] = {
      {90.0, 1, 5, 0},    // shut down, output off
      {120.0, 1, 5, 0},   // between the limits: stays shut down
      {160.0, 3, 5, 0},   // released by pressure, but the minimum off time still runs
      {160.0, 10, 0, 1},  // released: control runs again, the heater is on ("On")
  };
  for (const auto& r : rows) {
    Set_anlg(dsch, r.psi);
    Step(r.steps);
    EXPECT_EQ(r.status, Status()) << r.psi;
    EXPECT_EQ(r.output, Digi(out)) << r.psi;
  }
}

TEST_F(ReclTest, WaterHeaterFollowsItsBand) {
  const int water = Wired(rfhr_water_temp, 1, 1);
  Putf(rfhr_ci_sp, 120.0, 1, 1);
  Putf(rfhr_co_sp, 140.0, 1, 1);
  // 139 and 125 both lie between 120 and 140 and keep the previous state: on after 119, off after
  // 141.
  struct { double temp; int output; } rows[] = {{119.0, 1}, {139.0, 1}, {141.0, 0}, {125.0, 0}};
  for (const auto& r : rows) {
    Set_anlg(water, r.temp);
    Step();
    EXPECT_EQ(r.output, Digi(out)) << r.temp;
  }
}

TEST_F(ReclTest, ReceiverValveOpensOnColdDropLeg) {
  Put(rfsu_cntl_enabl, 1, 1);
  Putf(rfsu_cntl_ci_sp, 60.0, 1);
  Putf(rfsu_cntl_co_sp, 65.0, 1);
  const int dleg = Wired(rfcd_dleg_temp, 1);
  const int valve = Wired(rfsu_outp, 1);
  // Both limits count as open when the valve is already open: it opens at 60.0, still holds at
  // 65.0 and closes at 65.1. 62 is then back inside the band and does not reopen it.
  struct { double temp; int valve; } rows[] = {{60.0, 1}, {63.0, 1}, {65.0, 1}, {65.1, 0}, {62.0, 0}};
  for (const auto& r : rows) {
    Set_anlg(dleg, r.temp);
    Step();
    EXPECT_EQ(r.valve, Digi(valve)) << r.temp;
  }
}

TEST_F(ReclTest, SubcoolingRegulatorOpensAndBleedFollowsAfterDelay) {
  Put(rfcd_num_of_fans, 1, 1);
  const int fan = Wired(rfcd_fan_outp, 1, 1);
  Put(rfcd_enable_vozovidiraz, 1, 1);
  Put(rfcd_spr_sensor_type, 0, 1);
  Put(rfcd_elevation_offset, 30, 1);
  Putf(rfcd_spr_target, 15.0, 1);
  Putf(rfcd_spr_deadband, 0.1, 1);
  Putf(rfcd_min_sat_temp, 60.0, 1);
  Putf(rfcd_min_subcool, 5.0, 1);
  Put(rfcd_enable_bleed, 1, 1);
  Put(rfcd_bleed_delay_mins, 5, 1);
  Put(rfcd_cntl_mthd, 1, 1);
  Putf(rfcd_fan_ci_sp, 180.0, 1, 1);
  Putf(rfcd_high_spr_discharge, 50.0, 1);   // forced open above 230 psi
  dsch = Wired(rfcd_dsch_psi, 1);   // the regulator's write action frees the discharge point
  const int spr = Wired(rfcd_spr_valve, 1);
  const int bleed = Wired(rfcd_bleed_valve, 1);
  const int dleg = Wired(rfcd_dleg_temp, 1);
  // The expected subcooling is taken from saturation at 185 psi, 15 below the discharge pressure
  // of 200. A drop leg 20 degrees colder than that must read as 20 degrees of subcooling.
  const float tsat = Refrig_pres_to_temp(Get(refr_refrigerant, 1), 200.0f - 15.0f);
  Set_anlg(dsch, 200.0);
  Set_anlg(dleg, tsat - 20.0f);
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Refr_set_rack(1);
      Condenser_subcool_control();
    }
  };
  run(2);
  EXPECT_EQ(0, Digi(spr));   // the fan is still available to start
  // This loop does not run the fan staging, so the fan is switched on by hand. With it running,
  // the same temperatures now open the regulator.
  Set_digi(fan, 1);
  run(2);
  EXPECT_EQ(1, Digi(spr));
  EXPECT_NEAR(20.0, Getf(rfcd_subcool_temp, 1), 0.2);
  // The bleed delay of 5 minutes is 300 steps. About 292 have passed here, and the next 15 go
  // beyond it.
  run(290);
  EXPECT_EQ(0, Digi(bleed));
  run(15);
  EXPECT_EQ(1, Digi(bleed));
  Set_anlg(dleg, tsat - 10.0f);   // subcooling below the band
  run(1);
  EXPECT_EQ(0, Digi(spr));
  // The bleed valve closes in the same step as the regulator, with no delay of its own.
  EXPECT_EQ(0, Digi(bleed));
  Set_anlg(dsch, 240.0);   // above fan 1's cut-in plus the margin: forced open
  // Subcooling is again 10 degrees, now against 225 psi. That value closed the regulator a step
  // ago, so only the discharge pressure above 180 plus 50 can open it.
  Set_anlg(dleg, Refrig_pres_to_temp(Get(refr_refrigerant, 1), 225.0f) - 10.0f);
  run(1);
  EXPECT_EQ(1, Digi(spr));
}

}  // namespace
