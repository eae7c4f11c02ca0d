// Condenser control: air-cooled fan staging with delays and rotation, proof, high pressure, the
// split, the target method with the stage-and-speed controller, and the fan drive supervision.
#include "tests/control/refr_fixture.h"

namespace {

class CondTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Condenser_startup();
    Put(rfcd_cond_style, 1, 1);
    Put(rfcd_num_of_fans, 3, 1);
    Put(rfcd_air_paired_fans, 0, 1);
    Put(rfcd_cntl_sensor_type, 1, 1);
    Put(rfcd_cntl_mthd, 1, 1);
    const double ci[3] = {150, 160, 170}, co[3] = {135, 145, 155};
    for (int f = 1; f <= 3; ++f) {
      fan[f] = Point(rfcd_fan_outp, 1, f);
      Putf(rfcd_fan_ci_sp, ci[f - 1], 1, f);
      Putf(rfcd_fan_co_sp, co[f - 1], 1, f);
    }
    dsch = Point(rfcd_dsch_psi, 1);
    Putf(rfcd_high_pressure_sp, 275.0, 1);
    Put(rfcd_bypass_clear_method, 1, 1);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Condenser_stage();
    }
  }
  int Status(int f) { return Get(rfcd_fan_status, 1, f); }
  int fan[4] = {};
  int dsch = 0;
};

TEST_F(CondTest, FansStageOnCutInAndOffCutOut) {
  Set_anlg(dsch, 165.0);
  Step(2);
  EXPECT_EQ(1, Digi(fan[1]));
  EXPECT_EQ(1, Digi(fan[2]));
  EXPECT_EQ(0, Digi(fan[3]));
  EXPECT_EQ(3, Status(1));
  Set_anlg(dsch, 140.0);   // below cut-out 2 (145) and 3, above cut-out 1 (135)
  Step();
  EXPECT_EQ(1, Digi(fan[1]));
  EXPECT_EQ(0, Digi(fan[2]));
  EXPECT_EQ(0, Status(2));
}

TEST_F(CondTest, CutInDelayHoldsStage) {
  Put(rfcd_air_fan_predelay_interval, 10, 1);
  Set_anlg(dsch, 155.0);
  Step(5);
  EXPECT_EQ(0, Digi(fan[1]));
  Step(6);
  EXPECT_EQ(1, Digi(fan[1]));
}

TEST_F(CondTest, RotationStartShiftsFansToPositions) {
  Refr_cond[0].rotation_start = 3;
  Set_anlg(dsch, 155.0);   // only position 1 cuts in
  Step();
  EXPECT_EQ(1, Digi(fan[3]));
  EXPECT_EQ(0, Digi(fan[1]));
  EXPECT_EQ(0, Digi(fan[2]));
}

TEST_F(CondTest, AllFansStoppedRotatesOnceAndReportsSatisfied) {
  Put(rfcd_auto_rotate, 1, 1);
  Db_putval(40000, syst_current_day_sec);
  Set_anlg(dsch, 155.0);
  Step();
  EXPECT_EQ(1, Digi(fan[1]));
  Set_anlg(dsch, 100.0);
  Step();
  EXPECT_EQ(4, Get(rfcd_algo_status, 1));   // decreasing while the last fan goes off
  Step();
  EXPECT_EQ(1, Get(rfcd_algo_status, 1));
  EXPECT_EQ(2, Refr_cond[0].rotation_start);
  Step(3);
  EXPECT_EQ(2, Refr_cond[0].rotation_start);   // once per stop
  Set_anlg(dsch, 155.0);
  Step();
  EXPECT_EQ(1, Digi(fan[2]));
}

TEST_F(CondTest, DailyRotationSwitchesFirstFanOff) {
  Put(rfcd_auto_rotate, 1, 1);
  Db_putval(40000, syst_current_day_sec);
  Set_anlg(dsch, 165.0);
  Step();
  Db_putval(2, syst_current_day_sec);
  Step();
  EXPECT_EQ(2, Refr_cond[0].rotation_start);
  EXPECT_EQ(0, Digi(fan[1]));
  Step();
  EXPECT_EQ(2, Refr_cond[0].rotation_start);   // the counter only triggers at 1
}

TEST_F(CondTest, HighPressureAfterDelayForcesAllFansOn) {
  Put(rfcd_high_press_delay, 5, 1);
  Set_anlg(dsch, 280.0);
  Step(3);
  EXPECT_NE(6, Get(rfcd_algo_status, 1));
  Step(5);
  EXPECT_EQ(6, Get(rfcd_algo_status, 1));
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(1, Digi(fan[f])) << f;
  Set_anlg(dsch, 100.0);
  Step();
  EXPECT_NE(6, Get(rfcd_algo_status, 1));
}

TEST_F(CondTest, ProofMissingReportsNoResponseUnlessDriveBelowQuarterSpeed) {
  const int proof = Point(rfcd_fan_inp, 1, 1);
  Set_digi(proof, 0);
  Set_anlg(dsch, 155.0);
  Step(2);
  EXPECT_EQ(5, Status(1));
  Set_digi(proof, 1);
  Step();
  EXPECT_EQ(3, Status(1));
  Set_digi(proof, 0);
  Put(rfcd_inv_cntl_type, 2, 1);
  Putf(rfcd_inv_pct, 20.0, 1);
  Refr_set_rack(1);
  Refr.dims[DK_FN] = 1;
  Condenser_fan_on(1);
  EXPECT_EQ(3, Status(1));
}

TEST_F(CondTest, RackWithoutStageTableHoldsInsteadOfUsingAnotherRacksTable) {
  // Rack 2: saturated condensing temperature with the cut-in/out method has no stage table.
  Put(refr_num_of_racks, 2);
  Put(refr_rack_exists, 1, 2);
  Put(rfcd_cond_style, 1, 2);
  Put(rfcd_num_of_fans, 1, 2);
  Put(rfcd_cntl_sensor_type, 2, 2);
  Put(rfcd_cntl_mthd, 1, 2);
  const int other = Point(rfcd_fan_outp, 2, 1);
  Set_digi(other, 1);
  Set_anlg(dsch, 100.0);   // rack 1's table says: every fan off
  Step(3);
  EXPECT_EQ(0, Digi(fan[1]));
  EXPECT_EQ(1, Digi(other));
  Set_digi(other, 0);
  Set_anlg(dsch, 200.0);   // rack 1's table says: every fan on
  Step(3);
  EXPECT_EQ(0, Digi(other));
}

TEST_F(CondTest, SplitOnPressureWithDifferential) {
  Put(rfcd_air_split_valve_enabl, 1, 1);
  Put(rfcd_split_method, 0, 1);
  Put(rfcd_split_sensor, 1, 1);
  Putf(rfcd_split_psi, 50.0, 1);
  Putf(rfcd_split_psi_deadband, 10.0, 1);
  const int vlv = Point(rfcd_split_vlv, 1);
  struct Row { double psi; int on; } rows[] = {{49.0, 1}, {56.0, 1}, {60.5, 0}, {55.0, 0}, {50.0, 1}};
  for (const Row& r : rows) {
    Set_anlg(dsch, r.psi);
    Step();
    EXPECT_EQ(r.on, Digi(vlv)) << r.psi;
  }
}

TEST_F(CondTest, SplitPressureOverrideLatchesUntilCutIn) {
  Put(rfcd_air_split_valve_enabl, 1, 1);
  Put(rfcd_split_sensor, 1, 1);
  Put(rfcd_air_split_psi_ovrd_enabl, 1, 1);   // after the sensor: choosing it clears the override
  Putf(rfcd_split_psi, 300.0, 1);   // the split wants to be on at every pressure below
  Putf(rfcd_split_psi_deadband, 10.0, 1);
  const int vlv = Point(rfcd_split_vlv, 1);
  Set_anlg(dsch, 190.0);
  Step();
  EXPECT_EQ(1, Digi(vlv));
  Set_anlg(dsch, 280.0);   // above the override cut-out 275
  Step();
  EXPECT_EQ(0, Digi(vlv));
  Set_anlg(dsch, 210.0);
  Step();
  EXPECT_EQ(0, Digi(vlv));
  Set_anlg(dsch, 200.0);   // at the cut-in: released latch, split back on next step
  Step(2);
  EXPECT_EQ(1, Digi(vlv));
}

TEST_F(CondTest, TargetMethodUnreadablePressureSwitchesStagesOff) {
  Put(rfcd_cntl_mthd, 2, 1);
  Put(rfcd_target_mode, 1, 1);
  Set_anlg(dsch, 250.0);
  Putf(rfcd_target_dsch_psi_sp, 150.0, 1);
  Step(120);
  EXPECT_GT(Refr_cond[0].stage.stages_on, 0);
  EXPECT_EQ(1, Digi(fan[1]));
  Db_putval(0, Bp_kind[2].pnum[0], BPINDEX, dsch);   // the sensor loses its address
  Step(2);
  EXPECT_EQ(0, Refr_cond[0].stage.stages_on);
  EXPECT_EQ(0, Digi(fan[1]));
}

TEST_F(CondTest, WetBulbTargetReadsTheOutsideHumiditySensor) {
  Put(rfcd_cntl_sensor_type, 2, 1);
  Put(rfcd_cntl_mthd, 2, 1);
  Put(rfcd_avg_cond_compare, 1, 1);
  Put(rfcd_use_unique_outside_temp, 0, 1);
  Set_anlg(Point(glob_outside_air_temp, 0), 80.0);
  const int rh = Point(hvdh_outside_humidity, 1);
  Set_anlg(rh, 100.0);
  Step();
  EXPECT_NEAR(80.0, Getf(rfcd_wetbulb_temp, 1), 0.2);   // saturated air: wet bulb = dry bulb
  Set_anlg(rh, 20.0);
  Step();
  EXPECT_LT(Getf(rfcd_wetbulb_temp, 1), 60.0);
  EXPECT_GT(Getf(rfcd_wetbulb_temp, 1), 50.0);
}

TEST_F(CondTest, DriveResetsThreeTimesThenBypassesOnFault) {
  Put(rfcd_cntl_mthd, 2, 1);
  Put(rfcd_inv_cntl_type, 1, 1);
  Put(rfcd_max_times_to_reset, 3, 1);
  Put(rfcd_inv_reset_delay, 300, 1);
  // The drive type allocates every drive point; this drive wires only its fault input and bypass.
  for (int p : {rfcd_inv_run, rfcd_inv_proof, rfcd_inv_reset, rfcd_inv}) Put(p, BP_FREE, 1);
  const int fault = Point(rfcd_inv_fault, 1);
  const int bypass = Point(rfcd_inv_bypass, 1);
  Set_anlg(dsch, 200.0);
  Putf(rfcd_target_dsch_psi_sp, 150.0, 1);
  Step();
  for (int trip = 1; trip <= 3; ++trip) {
    Set_digi(fault, 1);
    Step();
    EXPECT_EQ(2, Get(rfcd_inv_status, 1)) << trip;
    EXPECT_EQ(1, Digi(bypass));
    Set_digi(fault, 0);
    Step(301);
    EXPECT_NE(2, Get(rfcd_inv_status, 1)) << trip;   // the reset has ended
    EXPECT_EQ(0, Digi(bypass));
  }
  EXPECT_EQ(3, Get(rfcd_num_of_resets, 1));
  Set_digi(fault, 1);
  Step();
  EXPECT_EQ(3, Get(rfcd_inv_status, 1));
  EXPECT_EQ(1, Get(rfcd_inv_bypass_stat, 1));
  EXPECT_EQ(1, Digi(bypass));
}

TEST_F(CondTest, DriveFaultInputWithoutAddressIsNotTakenAsHealthy) {
  Put(rfcd_cntl_mthd, 2, 1);
  Put(rfcd_inv_cntl_type, 1, 1);
  Put(rfcd_max_times_to_reset, 3, 1);
  for (int p : {rfcd_inv_run, rfcd_inv_proof, rfcd_inv_reset, rfcd_inv, rfcd_inv_fault}) Put(p, BP_FREE, 1);
  Set_anlg(dsch, 200.0);
  Putf(rfcd_target_dsch_psi_sp, 150.0, 1);
  Step();
  EXPECT_NE(2, Get(rfcd_inv_status, 1));   // no fault input at all: not watched
  Put(rfcd_inv_fault, BP_ALLOCATE, 1);      // allocated, never given an address
  Step();
  EXPECT_EQ(2, Get(rfcd_inv_status, 1));
}

TEST_F(CondTest, NetworkedDriveResetsThroughItsNodeAndCountsOfflineNodeAsFault) {
  Put(rfcd_cntl_mthd, 2, 1);
  Put(rfcd_inv_cntl_type, 2, 1);
  Put(rfcd_max_times_to_reset, 1, 1);
  Put(rfcd_inv_reset_delay, 300, 1);
  for (int p : {rfcd_inv_run, rfcd_inv_proof, rfcd_inv_reset, rfcd_inv, rfcd_inv_fault})
    if (Get(p, 1) > 0) Put(p, BP_FREE, 1);
  const int bypass = Wired(rfcd_inv_bypass, 1);
  const int drive = Wired(rfcd_kwd_cond, 1);
  Set_anlg(dsch, 200.0);
  Putf(rfcd_target_dsch_psi_sp, 150.0, 1);
  Put(octl_kwd_drv_status_in, 4, BPINDEX, drive);   // running, not tripped
  Put(syst_io_network_status, 0xFF);
  Put(dbsy_node_status, 1, 9, 25);   // the drive node of rack 1 is online
  Step(3);
  EXPECT_NE(2, Get(rfcd_inv_status, 1));
  EXPECT_EQ(Get(rfcd_inv_run_stat, 1), Get(octl_kwd_run, BPINDEX, drive));   // the run command goes to the node
  Put(octl_kwd_drv_status_in, 5, BPINDEX, drive);   // tripped
  Step();
  EXPECT_EQ(2, Get(rfcd_inv_status, 1));
  EXPECT_EQ(1, Get(octl_kwd_reset, BPINDEX, drive));
  EXPECT_EQ(1, Digi(bypass));
  Put(octl_kwd_drv_status_in, 4, BPINDEX, drive);
  Step(301);
  EXPECT_EQ(0, Get(octl_kwd_reset, BPINDEX, drive));
  EXPECT_EQ(0, Digi(bypass));
  EXPECT_NE(2, Get(rfcd_inv_status, 1));   // the reset has ended
  // The I/O network reports the drive's node off line: a fault, and with the one reset used up
  // the drive is bypassed.
  Put(dbsy_node_status, 0, 9, 25);
  Step();
  EXPECT_EQ(3, Get(rfcd_inv_status, 1));
  EXPECT_EQ(1, Digi(bypass));
}

TEST_F(CondTest, StageSwitchOffLeavesCondenserAlone) {
  Start_task();
  Set_anlg(dsch, 200.0);
  Refr_build.condenser_stage = false;
  Pass(5);
  EXPECT_EQ(0, Digi(fan[1]));
  Refr_build.condenser_stage = true;
  Pass(5);
  EXPECT_EQ(1, Digi(fan[1]));
}

}  // namespace
