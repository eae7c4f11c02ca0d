// The refrigeration task: start-up states, the pass on the simulated clock, compressor staging
// from the step patterns, minimum run, proof, safeties and their reset.
#include <vector>

#include "tests/control/refr_fixture.h"

namespace {

using RefrPass = RefrTest;

// The group walk goes through the rack's slots in order, up to the rack's group count, and passes
// over a slot that names no group.
TEST_F(RefrPass, GroupWalkFollowsTheSlotsOfTheRack) {
  // Every row writes at least `count` slots, so slots left over from an earlier row are never
  // walked. In the third row the count of 2 hides group 7's successor 5 in slot 3, and both
  // counted slots are empty, so nothing is walked.
  const struct {
    int count;
    std::vector<int> slots, walked;
  } cases[] = {
      {0, {3}, {}},
      {3, {4, 0, 7}, {4, 7}},
      {2, {0, 0, 5}, {}},
      {3, {12, 1, 6, 2}, {12, 1, 6}},
  };
  for (const auto& c : cases) {
    Db_forceval(c.count, refr_num_of_sctn_grps_per_rack, 2);
    for (size_t j = 0; j < c.slots.size(); ++j) Db_forceval(c.slots[j], refr_sctn_grp_index, 2, int(j) + 1);
    std::vector<int> walked;
    for (int g : Refr_rack_groups(2)) walked.push_back(g);
    EXPECT_EQ(walked, c.walked) << c.count;
  }
}

// One MSG_INITIALIZE moves the start state on by one step: 0 to 1 (prepared), 1 to 2 (running),
// then 2 to 3 (stopped) and 3 back to 2. The messages are sent by hand here instead of through
// Start_task so that state 1 can be examined.
TEST_F(RefrPass, StartUpPreparesThenStartsControl) {
  Configure_rack();
  Task_msg* m = nullptr;
  ASSERT_EQ(1, Get_buffer(0, &m));
  std::memset(m, 0, MSG_SIZE);
  m->type = MSG_INITIALIZE;
  Refr_task(m);
  EXPECT_EQ(1, Refr_start_state());
  // The first start builds the patterns and marks them built; outputs are not touched.
  EXPECT_EQ(0xFF, Get(refr_rebuild_patterns));
  // Capacities 100 and 200 give four entries: off, 100, 200 and both together at 300.
  EXPECT_EQ(4, Get(rfcp_max_pattern, 1));
  // The status still holds the 0 of the cleared database, because preparing leaves the groups
  // alone.
  EXPECT_EQ(0, Get(rfsg_algo_sctn_status, 1));
  ASSERT_EQ(1, Get_buffer(0, &m));
  std::memset(m, 0, MSG_SIZE);
  m->type = MSG_INITIALIZE;
  Refr_task(m);
  EXPECT_EQ(2, Refr_start_state());
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(8, Get(rfsg_algo_sctn_status, g)) << "Start Up";
    EXPECT_EQ(1, Get(refr_rack_pattern1_index, g));
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(4, Get(rfcp_status, g, c)) << "Off";
  }
  // Capacities are published again at every start.
  EXPECT_FLOAT_EQ(100, Getf(rfsg_point_capacity, 1, 1));
  EXPECT_FLOAT_EQ(200, Getf(rfsg_point_capacity, 1, 2));
  EXPECT_FLOAT_EQ(300, Getf(rfsg_total_capacity, 1));
  EXPECT_FLOAT_EQ(300, Getf(rfsg_step_capacity, 1, 4));
  // Stop (3), then start again (2); a restart does not rebuild the patterns.
  Put(rfcp_max_pattern, 7, 1);
  for (int expect : {3, 2, 3}) {
    ASSERT_EQ(1, Get_buffer(0, &m));
    std::memset(m, 0, MSG_SIZE);
    m->type = MSG_INITIALIZE;
    Refr_task(m);
    EXPECT_EQ(expect, Refr_start_state());
  }
  EXPECT_EQ(7, Get(rfcp_max_pattern, 1));
}

TEST_F(RefrPass, GroupsRunEveryIntervalFirstAfterFiveSeconds) {
  Configure_rack();
  Start_task();
  // The index is written after the start because starting control sets the groups back to index 1.
  Put(refr_rack_pattern1_index, 4, 1);
  Pass(4);
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(8, Get(rfsg_algo_sctn_status, 1));
  Pass(1);
  EXPECT_EQ(1, Digi(outp[1][1]));
  EXPECT_EQ(1, Digi(outp[1][2]));
  EXPECT_EQ(0, Get(rfsg_algo_sctn_status, 1)) << "Maintaining Capacity";
  EXPECT_EQ(5, Get(rfcp_status, 1, 1)) << "Turning On:Vfy";
  EXPECT_EQ(7, Get(rfsg_algo_sctn_status, 2)) << "System Satisfied at index 1";
  // With no proof configured, one further step five seconds later is enough to go from verifying
  // to on.
  Pass(5);
  EXPECT_EQ(3, Get(rfcp_status, 1, 1)) << "On (no proof configured)";
  EXPECT_FLOAT_EQ(300, Getf(rfsg_current_capacity, 1));
}

// The step index counts from 1 into the pattern table 0, 1, 2, 3, whose bits are the compressors.
// Index 3 therefore holds pattern 2, which is compressor 2 alone at 200. The rows also cover
// swapping one compressor for the other and going from all on to all off.
TEST_F(RefrPass, CompressorsFollowTheStepIndex) {
  Configure_rack();
  Start_task();
  struct Row {
    int index;
    int c1, c2;
    float capacity;
  } rows[] = {{2, 1, 0, 100}, {3, 0, 1, 200}, {4, 1, 1, 300}, {1, 0, 0, 0}, {3, 0, 1, 200}};
  for (const Row& r : rows) {
    Step_to(1, r.index);
    EXPECT_EQ(r.c1, Digi(outp[1][1])) << r.index;
    EXPECT_EQ(r.c2, Digi(outp[1][2])) << r.index;
    EXPECT_FLOAT_EQ(r.capacity, Getf(rfsg_current_capacity, 1)) << r.index;
  }
  // A switched-off compressor reports "Turning Off:Vfy", then "Off".
  Step_to(1, 2);
  EXPECT_EQ(6, Get(rfcp_status, 1, 2));
  Step_to(1, 2);
  EXPECT_EQ(4, Get(rfcp_status, 1, 2));
  Put(rfsg_capacity_as_percentage, 1, 1);
  Step_to(1, 2);
  // 100 of 300 is 33.33 percent and is stored as 33.3, so the tolerance has to exceed the 0.033
  // lost in rounding.
  EXPECT_NEAR(100.0 / 3, Getf(rfsg_current_capacity, 1), 0.05);   // kept in tenths
}

TEST_F(RefrPass, OperatorOverrideOnlyReportsManualStates) {
  Configure_rack();
  Start_task();
  // Under override 2 the output stays as the operator left it and only the status follows. Both
  // halves ask for the opposite of the output: index 1 wants it off while it is on, and index 4
  // wants it on while it is off.
  Set_override(outp[1][1], 2);
  Set_digi(outp[1][1], 1);
  Step_to(1, 1);
  EXPECT_EQ(1, Digi(outp[1][1]));
  EXPECT_EQ(1, Get(rfcp_status, 1, 1)) << "Manual On";
  Set_digi(outp[1][1], 0);
  Step_to(1, 4);
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(2, Get(rfcp_status, 1, 1)) << "Manual Off";
  EXPECT_EQ(1, Digi(outp[1][2]));
}

TEST_F(RefrPass, LeadCompressorRotatesOnceAfterMidnight) {
  Configure_rack();
  Start_task();
  Put(rfcp_rotate_comp_enabl, 1, 1, 1);
  Put(rfcp_rotate_comp_enabl, 1, 1, 2);
  // Pass advances only syst_current_on_sec, so the time of day stays where the test puts it. Going
  // from 3600 down to 2 is what the task sees as midnight.
  Put(syst_current_day_sec, 3600);
  Step_to(1, 2);   // pattern bit 0: the lead compressor
  EXPECT_EQ(1, Digi(outp[1][1]));
  EXPECT_EQ(0, Digi(outp[1][2]));
  Put(syst_current_day_sec, 2);   // the first step after midnight
  Step_to(1, 2);
  EXPECT_EQ(2, Refr.lead_compressor[0]);
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(1, Digi(outp[1][2]));
  // A further step later in the day must leave the lead at compressor 2, as a second rotation
  // would move it on.
  Put(syst_current_day_sec, 3600);
  Step_to(1, 2);
  EXPECT_EQ(2, Refr.lead_compressor[0]);
}

TEST_F(RefrPass, HighDischargePressureShutsTheRackDownAndReleasesIt) {
  Configure_rack();
  Put(rfcp_dsch_psi_sfty_enabl, 1, 1);   // its write action releases the discharge input: enable first
  const int dsch = Point(rfcd_dsch_psi, 1);
  Start_task();
  Step_to(1, 4);
  // Group 2 gets a running index too, so that the check for index 1 below proves the shutdown
  // resets both groups of the rack and not just the first.
  Put(refr_rack_pattern1_index, 3, 2);
  ASSERT_EQ(1, Digi(outp[1][1]));
  Set_anlg(dsch, 330);
  Pass(5);
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(10, Get(rfsg_algo_sctn_status, g)) << "Shutdown Hi Disch";
    EXPECT_EQ(1, Get(refr_rack_pattern1_index, g));
    for (int c = 1; c <= 2; ++c) {
      EXPECT_EQ(0, Digi(outp[g][c]));
      EXPECT_EQ(3, Override(outp[g][c]));
      EXPECT_EQ(15, Get(rfcp_status, g, c)) << "Shutdown Hi Disch";
    }
  }
  Set_anlg(dsch, 300);   // between cut-in and cut-out: still shut down
  Pass(5);
  EXPECT_EQ(10, Get(rfsg_algo_sctn_status, 1));
  Set_anlg(dsch, 200);
  // The shutdown left the index at 1, so a new one must be set. Release of override 3 and the
  // restart both happen within these five passes.
  Step_to(1, 2);
  EXPECT_EQ(0, Get(rfsg_algo_sctn_status, 1));
  EXPECT_EQ(0, Override(outp[1][1]));
  EXPECT_EQ(1, Digi(outp[1][1]));
}

TEST_F(RefrPass, SuctionPressureAtTheCutOutShutsTheGroupDown) {
  Configure_rack();
  const int psi = Point(rfsg_sctn_psi, 1);
  Putf(rfsg_psi_target_co_sp, 5.0, 1);
  Start_task();
  Set_anlg(psi, 20);
  Step_to(1, 4);
  EXPECT_EQ(1, Digi(outp[1][1]));
  // A pressure equal to the setpoint already trips, so the comparison includes 5.0. There is no
  // band above it: 5.1 lets the group run again at its next step.
  Set_anlg(psi, 5.0);
  Step_to(1, 4);
  EXPECT_EQ(9, Get(rfsg_algo_sctn_status, 1)) << "Shutdown Lo Suct";
  EXPECT_EQ(14, Get(rfcp_status, 1, 1));
  EXPECT_EQ(0, Digi(outp[1][1]));
  // Suction pressure is judged per group, so group 2 must not report this shutdown.
  EXPECT_EQ(0, Get(rfsg_algo_sctn_status, 2) == 9);
  Set_anlg(psi, 5.1);
  Step_to(1, 4);
  EXPECT_EQ(0, Get(rfsg_algo_sctn_status, 1));
  EXPECT_EQ(1, Digi(outp[1][1]));
}

TEST_F(RefrPass, PhaseLossAndDigitalShutdown) {
  Configure_rack();
  const int ph = Point(rfrk_phloss, 1);
  const int ds = Point(rfrk_digi_shutdown, 1);
  Put(refr_mntr_phloss_enabl, 1, 1);
  Put(refr_shut_on_phloss_enabl, 1, 1);
  Put(refr_shut_on_digital, 1, 1);
  Start_task();
  Step_to(1, 4);
  Set_digi(ph, 1);
  Step_to(1, 4);
  EXPECT_EQ(11, Get(rfsg_algo_sctn_status, 1)) << "Shutdown On Phase";
  // The last compressor of the other group is checked because phase loss stops the whole rack.
  // Groups and compressors use different status numbers for the same cause, here 11 and 17.
  EXPECT_EQ(17, Get(rfcp_status, 2, 2));
  EXPECT_EQ(0, Digi(outp[1][1]));
  // Phase loss is cleared before the digital input is set, so the next status can only come from
  // the digital input.
  Set_digi(ph, 0);
  Set_digi(ds, 1);
  Step_to(1, 4);
  EXPECT_EQ(13, Get(rfsg_algo_sctn_status, 1)) << "Shutdown on OI Calc";
  EXPECT_EQ(20, Get(rfcp_status, 1, 1));
  Set_digi(ds, 0);
  Step_to(1, 4);
  EXPECT_EQ(0, Get(rfsg_algo_sctn_status, 1));
}

// Phase loss is judged with the settings of the rack being controlled: a lost phase on a rack
// that does not watch for it shuts nothing down, and one on the rack that does, shuts it down.
TEST_F(RefrPass, PhaseLossFollowsTheSettingsOfTheRackControlled) {
  const int ph1 = Point(rfrk_phloss, 1), ph2 = Point(rfrk_phloss, 2);
  Put(refr_mntr_phloss_enabl, 1, 2);
  Put(refr_shut_on_phloss_enabl, 1, 2);
  Set_digi(ph1, 1);
  Set_digi(ph2, 1);
  // Phase_loss takes no rack argument and works on the one selected by Refr_set_rack. Both inputs
  // are on, so only the settings of the selected rack can make the two answers differ.
  Refr_set_rack(1);
  EXPECT_FALSE(Phase_loss());
  Refr_set_rack(2);
  EXPECT_TRUE(Phase_loss());
  Set_digi(ph2, 0);
  EXPECT_FALSE(Phase_loss());
  Refr_set_rack(1);
}

TEST_F(RefrPass, MinimumRunHoldsACompressorOnAfterAShortStop) {
  Configure_rack(1, 1);
  Put(rfsg_min_running_time_enabl, 1, 1);
  Put(rfsg_total_cycle_time, 6, 1);
  Start_task();
  // The cutout is placed so that the off time is exactly 100 seconds when the step runs. The cycle
  // of 6 minutes is 360 seconds, which leaves a minimum run of 360 - 100 = 260.
  Put(rfsg_last_cutout_time, now - 100 + 5, 1);   // the step runs 5 passes from now
  Step_to(1, 2);
  ASSERT_EQ(1, Digi(outp[1][1]));
  EXPECT_EQ(260, Get(rfsg_min_running_time, 1));
  EXPECT_EQ(100, Get(rfsg_last_offtime, 1));
  Step_to(1, 1);   // stop requested: held on
  EXPECT_EQ(1, Digi(outp[1][1]));
  // The stop request comes 5 seconds after the start, so 260 - 5 = 255 seconds remain.
  EXPECT_EQ(255, Get(rfsg_runtime_timer, 1));
  Pass(250);   // the step 5 seconds before the end still holds it on
  EXPECT_EQ(1, Digi(outp[1][1]));
  EXPECT_EQ(5, Get(rfsg_runtime_timer, 1));
  Pass(5);
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(now, Get(rfsg_last_cutout_time, 1));
  // With no minimum run pending, the end time is parked at the largest 32-bit value.
  EXPECT_EQ(0x7FFFFFFF, Get(rfsg_min_runtime_end, 1));
}

TEST_F(RefrPass, StopAfterALongOffTimeIsImmediateAndResetsTheIndex) {
  Configure_rack(1, 1);
  Put(rfsg_min_running_time_enabl, 1, 1);
  Start_task();
  // By the time of the step the compressor has been off for 3605 seconds, yet the recorded off
  // time is 360. Nothing of the minimum run is left, so the stop below takes effect at once.
  Put(rfsg_last_cutout_time, now - 3600, 1);
  Step_to(1, 2);
  EXPECT_EQ(0, Get(rfsg_min_running_time, 1));
  EXPECT_EQ(360, Get(rfsg_last_offtime, 1));
  Step_to(1, 1);
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(1, Get(refr_rack_pattern1_index, 1));
}

TEST_F(RefrPass, ProofInputNeverOnGivesNoResponseAfterFiveMinutes) {
  Configure_rack(1, 1);
  Put(rfcp_proof_type, 1, 1);
  const int inp = Point(rfcp_inp, 1, 1);
  Start_task();
  Step_to(1, 2);
  EXPECT_EQ(5, Get(rfcp_status, 1, 1));
  // The limit is 300 seconds from the start. These passes reach 290 and the next 15 reach 305, one
  // step beyond it.
  Pass(290);
  EXPECT_EQ(5, Get(rfcp_status, 1, 1)) << "still verifying";
  Pass(15);
  EXPECT_EQ(9, Get(rfcp_status, 1, 1)) << "On-No Response";
  // No response is not latched: a proof that arrives late is accepted at the next step.
  Set_digi(inp, 1);
  Pass(5);
  EXPECT_EQ(3, Get(rfcp_status, 1, 1));
  // A stopped compressor whose proof stays on reports "Off-No Response".
  Step_to(1, 1);
  Step_to(1, 1);
  EXPECT_EQ(10, Get(rfcp_status, 1, 1));
}

// A proof input (or current transformer) that cannot be read proves the start at the next step.
TEST_F(RefrPass, UnreadableProofCountsAsProved) {
  for (int type : {1, 2}) {
    Configure_rack(1, 1);
    Put(rfcp_proof_type, type, 1);   // proof configured, but no input point
    // In the second round the task is already running, so these two messages stop it (3) and start
    // it again (2).
    Start_task();
    Step_to(1, 2);
    EXPECT_EQ(5, Get(rfcp_status, 1, 1)) << type;
    Pass(5);
    EXPECT_EQ(3, Get(rfcp_status, 1, 1)) << "On, type " << type;
    Pass(305);
    EXPECT_EQ(3, Get(rfcp_status, 1, 1)) << "never On-No Response, type " << type;
    // The compressor is stopped before the next proof type is tried, so that type also sees a
    // fresh start.
    Step_to(1, 1);
    Step_to(1, 1);
  }
}

TEST_F(RefrPass, CurrentAtTheTriggerLevelCountsAsNotRunning) {
  Configure_rack(1, 1);
  Put(rfcp_proof_type, 2, 1);
  const int ct = Point(rfcp_ct, 1, 1);
  Put(syst_low_ct_trig_level, 2);
  // A current equal to the trigger level is not above it and so proves nothing, which ends in no
  // response after 305 seconds. At 2.1 the compressor counts as running.
  Set_anlg(ct, 2.0);
  Start_task();
  Step_to(1, 2);
  Pass(305);
  EXPECT_EQ(9, Get(rfcp_status, 1, 1));
  Set_anlg(ct, 2.1);
  Pass(5);
  EXPECT_EQ(3, Get(rfcp_status, 1, 1));
}

TEST_F(RefrPass, LockedCompressorIsNeverSwitchedOn) {
  Configure_rack(1, 1);
  Start_task();
  // Comp_switch and Comp_turn_on take no address, so the rack, group and compressor have to be
  // selected first.
  Refr_set_rack(1);
  Refr_set_group(1);
  Refr_set_comp(1);
  for (int lock : {1, 3}) {
    Set_override(outp[1][1], lock);
    Set_digi(outp[1][1], 0);
    // The call returns 1 although the output stays off, so its result does not tell whether the
    // output moved.
    EXPECT_EQ(1, Comp_switch(1));
    EXPECT_EQ(0, Digi(outp[1][1])) << lock;
    Comp_turn_on();
    EXPECT_EQ(0, Digi(outp[1][1])) << lock;
  }
  Set_override(outp[1][1], 0);
  Comp_switch(1);
  EXPECT_EQ(1, Digi(outp[1][1]));
}

TEST_F(RefrPass, OilFailureResetsThenLocksOut) {
  Configure_rack(1, 1);
  Put(rfcp_oil_mntr_enabl, 1, 1);
  Put(rfcp_oil_mntr_digi_inp_enabl, 1, 1);
  Put(rfcp_lockout_on_oil_fail_enabl, 1, 1);
  Put(rfcp_max_times_to_reset_oil, 3, 1, 1);
  Put(rfcp_oil_psi_delay_interval, 15, 1, 1);
  Put(rfcp_oil_retest_interval, 1, 1, 1);
  // An interval of 1 makes every pass a group step, so Step_to runs a single pass here.
  Put(syst_refr_algo_interval, 1);
  const int oil = Point(rfcp_oil_mntr, 1, 1);
  Point(rfcp_oil_reset, 1, 1);
  Start_task();
  Step_to(1, 2);
  ASSERT_EQ(1, Digi(outp[1][1]));
  Set_digi(oil, 1);
  int resets_seen = 0;
  // The bound of 600 passes ends the loop if the lock never comes. The reset count is sampled only
  // while the status is 8, and three resets are allowed before the lock.
  for (int i = 0; i < 600 && Override(outp[1][1]) != 1; ++i) {
    Pass(1);
    if (Get(rfcp_status, 1, 1) == 8) resets_seen = Get(rfcp_num_of_oil_resets, 1, 1);
  }
  EXPECT_EQ(3, resets_seen);
  EXPECT_EQ(1, Override(outp[1][1])) << "locked off on oil";
  EXPECT_EQ(0, Digi(outp[1][1]));
  Pass(2);
  EXPECT_EQ(12, Get(rfcp_status, 1, 1)) << "Locked Off on Oil";
  // The lock holds even when the pattern asks for the compressor.
  Step_to(1, 2);
  EXPECT_EQ(0, Digi(outp[1][1]));
}

TEST_F(RefrPass, HighDischargeTemperatureStopsOneCompressor) {
  Configure_rack(1, 2);
  const int t = Point(rfcp_dsch_temp, 1, 2);
  Put(rfcp_stop_on_hi_dsch_tmp_enabl, 1, 1, 2);
  Start_task();
  Set_anlg(t, 250);
  Step_to(1, 4);
  // Only compressor 2 has the temperature stop enabled, so compressor 1 keeps running at the same
  // step index.
  EXPECT_EQ(1, Digi(outp[1][1]));
  EXPECT_EQ(0, Digi(outp[1][2]));
  EXPECT_EQ(16, Get(rfcp_status, 1, 2)) << "Shutdown Hi Temp";
  Set_anlg(t, 235);   // between cut-in 230 and cut-out 240: still stopped
  Step_to(1, 4);
  EXPECT_EQ(0, Digi(outp[1][2]));
  Set_anlg(t, 200);
  Step_to(1, 4);
  EXPECT_EQ(1, Digi(outp[1][2]));
}

TEST_F(RefrPass, LowDischargeLockoutHoldsForTheWholeLockoutTime) {
  Configure_rack(1, 1);
  const int t = Point(rfcp_dsch_temp, 1, 1);
  Put(rfcp_stop_on_lo_dsch, 1, 1, 1);
  Put(rfcp_stop_on_lo_dsch_delay, 1, 1, 1);
  Put(rfcp_stop_on_lo_dsch_time, 2, 1, 1);
  Put(syst_refr_algo_interval, 1);
  Start_task();
  Set_anlg(t, 30);
  Step_to(1, 2);   // started: the delay counts from the next step
  Pass(60);
  EXPECT_EQ(0, Get(rfcp_lo_dsch_shutdown, 1, 1));
  // The delay of 1 minute must be exceeded: after 60 passes the compressor still runs, and the
  // 61st shuts it down.
  Pass(1);
  EXPECT_EQ(1, Get(rfcp_lo_dsch_shutdown, 1, 1));
  EXPECT_EQ(0, Digi(outp[1][1]));
  EXPECT_EQ(19, Get(rfcp_status, 1, 1)) << "Shutdown Lo Disch";
  // The temperature recovers at once, but the lockout of 2 minutes runs on: still off after 100
  // seconds, back on by 125. The step index is not written again, so the restart comes from the
  // lockout ending.
  Set_anlg(t, 100);
  Pass(100);
  EXPECT_EQ(0, Digi(outp[1][1]));
  Pass(25);
  EXPECT_EQ(0, Get(rfcp_lo_dsch_shutdown, 1, 1));
  EXPECT_EQ(1, Digi(outp[1][1]));
}

TEST_F(RefrPass, CloseEvaporatorsAfterItsDelay) {
  Configure_rack(1, 1);
  const int psi = Point(rfsg_sctn_psi, 1);
  Putf(rfsg_algo_reference, 20, 1);
  Putf(rfsg_close_evaps_setpoint, 5, 1);
  Put(rfsg_close_evaps_delay, 10, 1);
  Put(rfsg_sctn_grps_id, 2, 1);
  Db_puts("B", refr_racks_id, 1);
  Start_task();
  // 26 is 6 above the reference of 20 and 24 is 4 above it, one on each side of the setpoint of 5.
  // The request waits for the delay, while its withdrawal to 0xFFFF comes at the next step.
  Set_anlg(psi, 26);
  Pass(5);
  EXPECT_NE('B' * 256 + 2, Get(rfsg_close_evaps_status, 1, 1));
  Pass(10);
  // The request packs the rack's letter into the high byte and the suction group id into the low
  // byte: 66 * 256 + 2 = 16898.
  EXPECT_EQ('B' * 256 + 2, Get(rfsg_close_evaps_status, 1, 1));   // this unit (0) writes row 1
  Set_anlg(psi, 24);
  Pass(5);
  EXPECT_EQ(0xFFFF, Get(rfsg_close_evaps_status, 1, 1));
}

}  // namespace
