// Lighting: zones by schedule and photocell, the override chain, relay delays and the task's
// start-up steps.
#include "tests/control/site_fixture.h"

namespace {

Task_msg* Msg(int type) {
  Task_msg* m = nullptr;
  EXPECT_TRUE(Get_buffer(type == MSG_TIMER ? 1 : 0, &m));
  std::memset(m, 0, sizeof *m);
  m->type = uint16_t(type);
  return m;
}

class Lite : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Sput(syst_lite_algo_interval, 60);
    Sput(lite_num_of_zones, 1);
    Sput(lite_zone_type, 1, 1);
    Sput(lite_num_of_relays, 2, 1);
    Sput(lite_zone_relays, 21, 1, 1);
    Sput(lite_zone_relays, 22, 1, 2);
    Sput(lite_photo_type, 0, 1);
    Sput(lite_num_of_scheds, 1, 1);
    Sput(lite_sched_type, 10, 1, 1);
    Sput(lite_sched_ontime, 800, 1, 1);
    Sput(lite_sched_offtime, 1800, 1, 1);
    Sput(lite_sched_days, 127, 1, 1);
    Sput(lite_zone_status, 1, 1);
    Lite_task(Msg(MSG_INITIALIZE));
    Lite_task(Msg(MSG_INITIALIZE));
  }
  void Pass() {
    Task_msg* m = Msg(MSG_TIMER);
    Msg_set_timer_id(m, Lite_timer_id());
    Lite_task(m);
  }
  int Status() { return Sget(lite_zone_status, 1); }
};

TEST_F(Lite, StartSequenceAndFirstPassAfterTenSeconds) {
  EXPECT_EQ(2, Lite_run_state());
  EXPECT_NEAR(100, Read_timer(Lite_timer_id()), 10);  // 10 s whatever the period
  Pass();
  EXPECT_NEAR(600, Read_timer(Lite_timer_id()), 10);
  Lite_task(Msg(MSG_INITIALIZE));
  EXPECT_EQ(3, Lite_run_state());
  Lite_task(Msg(MSG_INITIALIZE));
  EXPECT_EQ(2, Lite_run_state());
  EXPECT_NEAR(100, Read_timer(Lite_timer_id()), 10);
}

TEST_F(Lite, ZoneFollowsItsSchedule) {
  struct Case { int h, m, status, relay; } cases[] = {{7, 59, 1, 0}, {8, 0, 0, 1}, {17, 59, 0, 1}, {18, 0, 1, 0}};
  for (const Case& c : cases) {
    At(c.h, c.m);
    Pass();
    EXPECT_EQ(c.status, Status()) << c.h << ":" << c.m;
    EXPECT_EQ(c.relay, Digi(21)) << c.h << ":" << c.m;
    EXPECT_EQ(c.relay, Digi(22));
    EXPECT_EQ(c.status == 0, Sget(lite_zone_status_hist, 1) == 1);
  }
}

TEST_F(Lite, RelativeScheduleCarriesPastMidnight) {
  Sput(lite_sched_type, 11, 1, 1);
  Sput(lite_sched_ontime, -30, 1, 1);
  Sput(lite_sched_offtime, 30, 1, 1);
  Sput(syst_building_hours_open, 700, 1);
  Sput(syst_building_hours_closed, 0, 1);
  struct Case { int h, m, want; } cases[] = {{6, 29, 0}, {6, 30, 1}, {23, 59, 1}, {0, 0, 1}, {0, 29, 1}, {0, 30, 0}};
  for (const Case& c : cases) {
    At(c.h, c.m);
    L.zone = 1;
    EXPECT_EQ(c.want, Lite_zone_sched_active() != 0) << c.h << ":" << c.m;
  }
}

TEST_F(Lite, PhotocellTripWithHysteresisAndMethod) {
  Sput(lite_photo_type, 1, 1);
  Sput(lite_inside_photo, 30, 1);
  Sput(lite_photo_display_type, 1, 1);
  Sput(lite_photo_trip_lvl, 100.0, 1, 1);
  Sput(lite_photo_trip_lvl, 100.0, 1, 2);
  Sput(lite_photo_range, 10, 1);
  Sput(lite_failsafe_enable, 0, 1);
  Sput(lite_cntl_mthd, 0, 1);  // schedule or photocell
  At(20, 0);                   // outside the schedule
  struct Case { double lux; int relay; } cases[] = {{95.0, 0}, {89.9, 1}, {105.0, 1}, {110.0, 0}, {250.0, 1}};
  for (const Case& c : cases) {
    Sputf(anlg_current_value, c.lux, 30);
    Pass();
    EXPECT_EQ(c.relay, Digi(21)) << c.lux;  // 250.0 fc indoors counts as dark
  }
  // Schedule and photocell: darkness alone switches nothing.
  Sput(lite_cntl_mthd, 1, 1);
  Sputf(anlg_current_value, 50.0, 30);
  Pass();
  EXPECT_EQ(0, Digi(21));
  At(12, 0);
  Pass();
  EXPECT_EQ(1, Digi(21));
  // The failsafe window counts as dark at night whatever the photocell reads.
  Sput(lite_cntl_mthd, 0, 1);
  Sput(lite_failsafe_enable, 1, 1);
  Sput(lite_failsafe_sched_ontime, 1800, 1);
  Sput(lite_failsafe_sched_offtime, 600, 1);
  Sputf(anlg_current_value, 200.0, 30);
  At(22, 0);
  Pass();
  EXPECT_EQ(1, Digi(21));
}

TEST_F(Lite, OverridesTakeTheZoneInPriority) {
  At(20, 0);  // schedule off
  Sput(lite_manager_override, 1, 1);
  Pass();
  EXPECT_EQ(7, Status());
  EXPECT_EQ(1, Digi(21));
  Sput(lite_manager_override, 0, 1);
  // Override switch pressed and released keeps the zone on for the interval (0002 = 2 min).
  Sput(lite_override_switch_enabl, 1, 1);
  Sput(lite_switch_override, 40, 1);
  Sput(lite_override_interval, 2, 1);
  Digi(40, 1);
  Pass();
  EXPECT_EQ(4, Status());
  Digi(40, 0);
  Pass();
  EXPECT_EQ(4, Status());  // 120 s - 60 s left
  Pass();
  EXPECT_EQ(1, Status());
  EXPECT_EQ(0, Digi(21));
  // Fire input.
  Sput(lite_override_fire_enabl, 1, 1);
  Sput(lite_fire_override, 41, 1);
  Digi(41, 1);
  Pass();
  EXPECT_EQ(6, Status());
  EXPECT_EQ(1, Digi(21));
  Digi(41, 0);
  // Demand limit: step 3 at or above the relay's level 3 forces the zone off.
  At(12, 0);
  Sput(lite_demand_limit_unit, 0, 1);
  Sput(lite_demand_limit_level, 3, 1, 1);
  Sput(lite_demand_limit_level, 3, 1, 2);
  Sput(dlim_current_step, 3, 1);
  Pass();
  EXPECT_EQ(8, Status());
  EXPECT_EQ(0, Digi(21));
  Sput(dlim_current_step, 2, 1);
  Pass();
  EXPECT_EQ(0, Status());
  EXPECT_EQ(1, Digi(21));
}

TEST_F(Lite, LoadShedDownThenStartupDelayThenBack) {
  At(12, 0);
  Sput(lite_shed_level, 2, 1);
  Sput(lite_lshd_dly_start, 3, 1);
  Sput(lshd_syst_state, 1);
  Sput(lshd_vq740_level, 3);
  Pass();
  EXPECT_EQ(15, Status());
  EXPECT_EQ(0, Digi(21));
  EXPECT_EQ(0, Digi(22));
  Sput(lshd_syst_state, 0);
  Sput(lshd_vq740_level, 0);
  Sput(lshd_end_count, 1);
  Pass();
  EXPECT_EQ(16, Status());
  EXPECT_EQ(0, Digi(21));
  Sput(lshd_end_count, 3);
  Pass();
  EXPECT_EQ(0, Status());  // back to the schedule
  EXPECT_EQ(1, Digi(21));
}

TEST_F(Lite, ManualOnIsShedOnlyWhenLoadShedMayOverrideManual) {
  At(12, 0);
  Sput(lite_shed_level, 1, 1);
  Sput(lshd_syst_state, 1);
  Sput(lshd_vq740_level, 1);
  Sput(lshd_manual_override_enable, 0);
  Sput(lite_zone_status, 2, 1);
  Pass();
  EXPECT_EQ(2, Status());
  Sput(lshd_manual_override_enable, 1);
  Pass();
  EXPECT_EQ(15, Status());
  Sput(lshd_syst_state, 0);
  Sput(lshd_end_count, 10);
  Pass();
  EXPECT_EQ(2, Status());  // its saved manual state
  EXPECT_EQ(1, Digi(21));
}

TEST_F(Lite, StaleShedBitNeverWritesMoreThanOne) {
  // A zone in Manual On during a shed that may not override manual keeps its relay requests; a
  // shed bit left set earlier must not reach the 0..1 output as 2 or 3.
  At(12, 0);
  Sput(lite_relay_status, 3, 1, 1);  // on request plus a stale shed bit
  Sput(lite_relay_status, 2, 1, 2);
  Sput(lite_demand_limit_unit, 10, 1);
  L.zone = 1;
  L.working = 1;
  Lite_zone_outputs();
  EXPECT_EQ(0, Digi(21));
  EXPECT_EQ(0, Digi(22));
}

TEST_F(Lite, PreDelayAndMinimumOnShowAsStatuses) {
  Sput(lite_photo_predelay_interval, 2, 1);
  Sput(lite_min_on, 5, 1);
  At(7, 0);
  Pass();  // off applied
  At(8, 0);
  Pass();
  EXPECT_EQ(10, Status());
  EXPECT_EQ(0, Digi(21));
  EXPECT_EQ(2, Sget(lite_delay_time_left, 1));
  Pass();
  EXPECT_EQ(10, Status());
  Pass();
  EXPECT_EQ(1, Digi(21));
  EXPECT_EQ(0, Status());
  // An off request within the minimum on time keeps the relay on.
  At(18, 0);
  Pass();
  EXPECT_EQ(13, Status());
  EXPECT_EQ(1, Digi(21));
}

TEST_F(Lite, KeepARelayOnRotatesDaily) {
  At(20, 0);
  Sput(lite_keep_a_relay_on, 1, 1);
  Sput(lite_auto_rotate, 1, 1);
  Pass();
  EXPECT_EQ(1, Digi(21));
  EXPECT_EQ(0, Digi(22));
  Set_clock(2024, 6, 11, 20, 0);  // Tuesday
  Pass();
  EXPECT_EQ(0, Digi(21));
  EXPECT_EQ(1, Digi(22));
}

TEST_F(Lite, PanelCircuitsFollowTheirZone) {
  Sput(lite_num_of_zones, 2);
  Sput(lite_zone_type, 0, 2);
  Sput(lite_num_of_relays, 1, 2);
  Sput(lite_num_of_scheds, 1, 2);
  Sput(lite_sched_type, 10, 2, 1);
  Sput(lite_sched_ontime, 800, 2, 1);
  Sput(lite_sched_offtime, 1800, 2, 1);
  Sput(lite_sched_days, 127, 2, 1);
  Sput(lite_num_of_panels, 1);
  Sput(lite_powerlink_zone, (2 << 3) | 1, 1, 1);
  Sput(lite_powerlink_zone, (2 << 3) | 7, 1, 2);  // relay 7: left alone
  Sput(lite_powerlink_zone, (1 << 3) | 1, 1, 3);  // a zone of another type: left alone
  Sput(lite_powerlink_state, 1, 1, 2);
  At(12, 0);
  Pass();
  EXPECT_EQ(1, Sget(lite_control_point, 2, 1));
  EXPECT_EQ(1, Sget(lite_powerlink_state, 1, 1));
  EXPECT_EQ(1, Sget(lite_powerlink_state, 1, 2));
  EXPECT_EQ(0, Sget(lite_powerlink_state, 1, 3));
  At(20, 0);
  Pass();
  EXPECT_EQ(0, Sget(lite_powerlink_state, 1, 1));
  EXPECT_EQ(1, Sget(lite_powerlink_state, 1, 2));
}


// Dimmer zones: a skylight zone on point 30 drives the dimmer output on point 40.
class Lite_dimmer_zone : public Lite {
 protected:
  void SetUp() override {
    Lite::SetUp();
    Sput(lite_dimmer_enable, 1, 1);
    Sput(lite_dimmer, 40, 1);
    Sput(lite_photo_type, 3, 1);
    Sput(lite_skylight_photo, 30, 1);
    Sput(lite_photo_display_type, 1, 1);
    Sput(lite_failsafe_enable, 0, 1);
    Sput(lite_cntl_mthd, 0, 1);
    Sputf(lite_dimmer_max_target, 20.0, 1);   // at 20 fc or less: full output
    Sputf(lite_dimmer_min_target, 120.0, 1);  // at 120 fc or more: the minimum
    Sput(lite_dimmer_min_output, 10, 1);
    Sput(lite_dimmer_max_output, 100, 1);
    Sput(lite_dimmer_max_roc, 10, 1);
    Sput(lite_dimmer_speed, 1, 1);
    Digi(21, 1);  // the relays are on: no all-off minimum
    Digi(22, 1);
    Lite_dimmer_init(1);
  }
  double Output() { return Sgetf(anlg_current_value, 40); }
  void Light(double fc) { Sputf(anlg_current_value, fc, 30); }
};

TEST_F(Lite_dimmer_zone, SkylightLineWithRateLimitAndJumpsToTheLimits) {
  EXPECT_FLOAT_EQ(100.0f, L.z[1].last_output);  // starts at the maximum output
  Light(70.0);  // the line: 10 + (120 - 70) x 90 / 100 = 55, reached 10 % a pass
  for (double want : {90.0, 80.0, 70.0, 60.0, 55.0, 55.0}) {
    Pass();
    EXPECT_NEAR(want, Output(), 0.05);
  }
  Light(200.0);  // brighter than the minimum's level: the minimum at once
  Pass();
  EXPECT_NEAR(10.0, Output(), 0.05);
  Light(5.0);  // darker than the maximum's level: the maximum at once
  Pass();
  EXPECT_NEAR(100.0, Output(), 0.05);
}

TEST_F(Lite_dimmer_zone, NightSetbackLowersTheMaximumAndSpeedSpacesTheComputations) {
  Sput(lite_dimmer_use_nsb, 1, 1);
  Sput(lite_dimr_max_out_in_nsb, 70, 1);
  Sput(lite_nsb_sched_type, 10, 1);
  Sput(lite_nsb_sched_ontime, 1100, 1);
  Sput(lite_nsb_sched_offtime, 1300, 1);
  Sput(lite_nsb_sched_days, 127, 1);
  Light(5.0);
  At(10, 0);
  Pass();
  EXPECT_NEAR(100.0, Output(), 0.05);
  EXPECT_EQ(0, Sget(lite_dimmer_in_nsb, 1));
  At(12, 0);
  Pass();
  EXPECT_EQ(1, Sget(lite_dimmer_in_nsb, 1));
  EXPECT_NEAR(90.0, Output(), 0.05);  // towards 70 at 10 % a pass
  Pass();
  Pass();
  EXPECT_NEAR(70.0, Output(), 0.05);
  // Speed 3: a new computation every third pass; between them the last one stands.
  Sput(lite_dimmer_speed, 3, 1);
  Sput(lite_dimmer_use_nsb, 0, 1);
  Light(70.0);
  int computed = 0;
  for (int k = 0; k < 6; ++k) {
    Pass();
    computed += L.sky_count == 0;  // the pass computed and restarted the count
  }
  EXPECT_EQ(2, computed);
}

TEST_F(Lite_dimmer_zone, AllRelaysOffDimsToTheMinimum) {
  At(20, 0);  // outside the schedule: the relays go off
  Digi(21, 0);
  Digi(22, 0);
  Light(5.0);
  Pass();
  EXPECT_NEAR(10.0, Output(), 0.05);
}

TEST_F(Lite_dimmer_zone, PiRunsOnAnIndoorPhotocellAndKeepsItsStateInTheDatabase) {
  Sput(lite_photo_type, 1, 1);
  Sput(lite_inside_photo, 30, 1);
  Sputf(lite_dimmer_target, 80.0, 1);
  Sput(lite_dimmer_pi_output, 5000000, 1);  // 50.0 kept from before the restart
  Lite_dimmer_init(1);
  EXPECT_FLOAT_EQ(50.0f, L.z[1].pi.output);
  Light(10.0);  // darker than the target: the output rises, at most 10 % a pass
  double last = 100.0;
  for (int k = 0; k < 5; ++k) {
    Advance(60);
    Pass();
    EXPECT_LE(Output(), last + 10.05);
    last = Output();
  }
  EXPECT_GT(Sget(lite_dimmer_pi_output, 1), 0);
  EXPECT_NEAR(L.z[1].pi.output * 100000.0, Sget(lite_dimmer_pi_output, 1), 1.0);
}

TEST_F(Lite_dimmer_zone, FeedbackOutOfRangeRaisesTheFaultAfterItsDelay) {
  Sput(alml_zone_dimr_flt, 1, 1);
  Sput(lite_dimmer_feedbk, 41, 1);
  Sput(alml_zone_dimr_flt_dly, 1, 1);  // one minute: one pass of 60 s
  Light(70.0);
  Sputf(anlg_current_value, 5.0, 41);  // below the minimum output of 10
  Pass();
  EXPECT_EQ(0, L.z[1].fault_raised);
  EXPECT_EQ(60, L.z[1].fault_timer);
  Pass();
  EXPECT_EQ(1, L.z[1].fault_raised);
  Sputf(anlg_current_value, 50.0, 41);
  Pass();
  EXPECT_EQ(0, L.z[1].fault_raised);
  EXPECT_EQ(TIMER32_STOPPED, L.z[1].fault_timer);
  Sput(alml_zone_dimr_flt_dly, 0, 1);  // no delay: at once
  Sputf(anlg_current_value, 5.0, 41);
  Pass();
  EXPECT_EQ(1, L.z[1].fault_raised);
}

}  // namespace
