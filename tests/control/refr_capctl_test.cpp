// Capacity control and the site-values and rack auxiliary stages, with their build switches off
// (this build) and turned on.
#include "tests/control/refr_fixture.h"

namespace {

class RefrCapctl : public RefrTest {
 protected:
  void Group_with_pressure(double psi) {
    Configure_rack(1, 2);
    sctn = Point(rfsg_sctn_psi, 1);
    Putf(rfsg_target_psi, 20, 1);
    Putf(rfsg_psi_target_co_sp, 2, 1);
    Start_task();
    Set_anlg(sctn, psi);
  }
  int sctn = 0;
};

TEST_F(RefrCapctl, SwitchedOffThePressureNeverMovesTheStepIndex) {
  ASSERT_FALSE(Refr_build_default.capacity_control);
  Group_with_pressure(60);
  Pass(600);
  EXPECT_EQ(1, Get(refr_rack_pattern1_index, 1));
}

TEST_F(RefrCapctl, NeutralZoneStepsUpAfterTheFastZoneTime) {
  Refr_build.capacity_control = true;
  Group_with_pressure(60);   // far above the reference: zone +2, 120 x 0.4 = 48 seconds
  Pass(45);
  EXPECT_EQ(1, Get(refr_rack_pattern1_index, 1));
  Pass(5);
  EXPECT_EQ(2, Get(refr_rack_pattern1_index, 1));
  EXPECT_EQ(2, Get(rfsg_nz_zone, 1));
  Pass(50);
  EXPECT_EQ(3, Get(refr_rack_pattern1_index, 1));
  Set_anlg(sctn, 2.5);   // far below: steps down again
  Pass(200);
  EXPECT_EQ(1, Get(refr_rack_pattern1_index, 1));
}

TEST_F(RefrCapctl, NeutralZoneRecordCountsAndSaturates) {
  Configure_rack(1, 1);
  Refr_set_group(1);
  Nz_group_reset();
  Nz_group_rec r = Refr.nz_group[0];
  EXPECT_EQ(25, r.up_index);
  EXPECT_EQ(1, r.result_index);
  r.enabled = 1;
  r.period = 200;
  r.setpoint = 250;
  r.index = 2;
  r.up_index = 3;
  r.down_index = 1;
  // zone +1 (half width 1) with a falling trend: only the down count grows, no step up
  r.trend = 400;
  for (int i = 0; i < 300; ++i) {
    r.actual = 251.5f;
    Nz_group_step(&r);
  }
  EXPECT_EQ(1, r.zone);
  EXPECT_EQ(0, r.up_count);
  EXPECT_EQ(32000, r.down_count);
  EXPECT_EQ(1, r.result_index);
}

TEST_F(RefrCapctl, SensitivityMethodStepsWhenTheCountdownRunsOut) {
  Refr_build.capacity_control = true;
  Configure_rack(1, 2);
  sctn = Point(rfsg_sctn_psi, 1);
  Put(rfsg_use_neutral_zone, 0, 1);
  Putf(rfsg_target_psi, 20, 1);
  Start_task();
  Set_anlg(sctn, 35);
  int first_up = 0;
  for (int i = 0; i < 400 && !first_up; ++i) {
    Pass(1);
    if (Get(refr_rack_pattern1_index, 1) > 1) first_up = i;
  }
  EXPECT_GT(first_up, 0);
  EXPECT_EQ(1, Get(rfsg_algo_sctn_status, 1)) << "Increasing Capacity";
  EXPECT_GT(Get(rfsg_adjusted_accum, 1), 0);
  // Below the reference at index 1 the accumulator never goes negative.
  Put(refr_rack_pattern1_index, 1, 1);
  Set_anlg(sctn, 10);
  Pass(50);
  EXPECT_GE(Get(rfsg_adjusted_accum, 1), 0);
}

TEST_F(RefrCapctl, NeutralZoneCursorWraps) {
  Refr_build.capacity_control = true;
  Group_with_pressure(23);   // 3 psi above the target
  Put(rfsg_nz_cursor, 360, 1);
  Pass(5);
  EXPECT_EQ(1, Get(rfsg_nz_cursor, 1));
  // The step keeps its distance from the reference pressure at the cursor (the last of the 360
  // samples the graph shows); the position it moved on to and the other groups hold none yet.
  const double last = Db_getfval(rfsg_nz_sample, 1, 360), first = Db_getfval(rfsg_nz_sample, 1, 1);
  EXPECT_EQ(AOK, Db_last_status);
  EXPECT_NEAR(3.0, last, 0.05);
  EXPECT_EQ(0.0, first);
  EXPECT_EQ(0.0, Db_getfval(rfsg_nz_sample, 1, 100));
  EXPECT_EQ(0.0, Db_getfval(rfsg_nz_sample, 2, 360));
}

TEST_F(RefrCapctl, CopeOilLocksACompressorAfter120Periods) {
  Configure_rack(1, 1);
  Put(rfcp_oil_mntr_enabl, 1, 1);
  Put(rfcp_oil_mntr_digi_inp_enabl, 2, 1);
  Put(rfcp_cope_oil_enabled, 1, 1, 1);
  const int oil = Point(rfcp_oil_mntr, 1, 1);
  Start_task();
  Step_to(1, 2);
  ASSERT_EQ(1, Digi(outp[1][1]));
  Set_digi(oil, 1);
  Pass(200);
  EXPECT_EQ(0, Get(rfcp_cope_oil_timeout, 1, 1)) << "stage switched off in this build";
  Refr_build.site_values_stage = true;
  Pass(120);   // the first pass loads the stage's one-second timer
  EXPECT_EQ(238, Get(rfcp_cope_oil_timeout, 1, 1));
  EXPECT_EQ(1, Digi(outp[1][1]));
  Pass(1);
  EXPECT_EQ(1, Get(rfcp_cope_oil_shutdown, 1, 1));
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(3, Override(outp[1][1]));
  Pass(10);
  EXPECT_EQ(0, Digi(outp[1][1])) << "the latch keeps it off";
}

TEST_F(RefrCapctl, LeakDetectorRelayWithItsDelays) {
  Configure_rack(1, 1);
  Put(glob_leak_number_of_detectors, 1);
  const int in = Point(glob_leak_detect, 1);
  const int relay = Point(glob_leak_alarm_relay, 1);
  Put(glob_leak_alarm_relay_enable, 1, 1);
  Put(glob_leak_alarm_predelay, 0, 1);
  Put(glob_leak_alarm_pstdelay, 10, 1);
  Start_task();
  Refr_build.rack_aux_stage = true;
  Set_anlg(in, 150);   // 1500 above the cut-in 1000: on at once
  Pass(5);
  EXPECT_EQ(1, Digi(relay));
  Set_anlg(in, 95);    // between cut-out 900 and cut-in: unchanged
  Pass(30);
  EXPECT_EQ(1, Digi(relay));
  Set_anlg(in, 50);
  Pass(5);
  EXPECT_EQ(1, Digi(relay)) << "off-delay running";
  Pass(10);
  EXPECT_EQ(0, Digi(relay));
}

}  // namespace
