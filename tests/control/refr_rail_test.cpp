// Case-lights override broadcasts and the rail anti-sweat heaters (dew point, duty per relay,
// staggered time-proportioned relays).
#include <vector>

#include "tests/control/refr_fixture.h"

namespace {

std::vector<int> commands;   // case-lights commands broadcast, in order
int Capture(const Refr_record& r) {
  if (r.mode == 2 && r.length == 3 && r.data[0] == 99) commands.push_back(r.data[2]);
  return 1;
}

class LightsTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    commands.clear();
    Refr_record_sender = Capture;
    on = Wired(refr_case_lights_on, 0);
    off = Wired(refr_case_lights_off, 0);
    Set_digi(on, 0);
    Set_digi(off, 0);
    Put(refr_case_lights_timed, 0, 1);
  }
  void TearDown() override {
    Refr_record_sender = nullptr;
    Put(refr_case_lights_ovr_switch, 0);
    Case_lights_override();   // leaves the step inactive for the next test
    RefrTest::TearDown();
  }
  void Run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Refr_tick_timers();
      Case_lights_override();
    }
  }
  int on = 0, off = 0;
};

TEST_F(LightsTest, CommandBySwitchAndInputs) {
  struct { int sw, on, off, command; } rows[] = {
      {2, 1, 0, 1},   // switch 2 only passes the on input through
      {3, 0, 0, 0},
      {3, 0, 1, 2},   // switch 3 with the off input
      {1, 1, 0, 1},
      {1, 0, 0, 2},   // switch 1: off unless the on input is set
  };
  for (const auto& r : rows) {
    Put(refr_case_lights_ovr_switch, 0);   // inactive: the stored inputs are cleared
    Run();
    Put(refr_case_lights_ovr_switch, r.sw);
    on = Wired(refr_case_lights_on, 0);   // the switch's write action allocates the inputs it uses
    if (r.sw != 2) off = Wired(refr_case_lights_off, 0);
    const bool any = r.on || r.off;
    Set_digi(on, any ? 0 : 1);   // a different input state first, so the row's state is a change
    Set_digi(off, 0);
    Run();
    commands.clear();
    Set_digi(on, r.on);
    Set_digi(off, r.off);
    Run();
    ASSERT_EQ(1u, commands.size()) << r.sw << " " << r.on << " " << r.off;
    EXPECT_EQ(r.command, commands.back()) << r.sw << " " << r.on << " " << r.off;
  }
}

TEST_F(LightsTest, TimedOverrideReturnsToNormalAndSwitchOffEndsIt) {
  Put(refr_case_lights_ovr_switch, 2);
  Put(refr_case_lights_timed, 1, 1);
  Put(refr_case_lights_timeout, 1, 1);
  Set_digi(on, 1);
  Run();
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(1, commands[0]);
  Run(59);
  EXPECT_EQ(1u, commands.size());
  Run(2);
  ASSERT_EQ(2u, commands.size());
  EXPECT_EQ(0, commands[1]);   // the timeout returns the lights to normal
  Put(refr_case_lights_ovr_switch, 0);
  Run();
  ASSERT_EQ(3u, commands.size());
  EXPECT_EQ(0, commands[2]);
  Run(3);
  EXPECT_EQ(3u, commands.size());   // inactive: nothing more
}

class RailTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Rail_startup();
    Refr_rail.recompute = 5;
    Put(rail_relay_count, 3, 1);
    Put(rail_cycle_time, 1, 1);
    for (int i = 1; i <= 3; ++i) {
      relay[i] = Wired(rail_heat_relay, i);
      Putf(rail_dew_spoint, 60.0, i);
      Putf(rail_dew_spoint2, 40.0, i);
      Put(rail_duty_cycle, 10, i);    // the duty at or below the second setpoint
      Put(rail_duty_cycle2, 90, i);   // the duty at or above the first
    }
    Put(rail_dewpoint_method, 2, 1);
    dewpoint = Wired(rail_dewpoint, 1);
  }
  int relay[4] = {};
  int dewpoint = 0;
};

TEST_F(RailTest, DutyInterpolatesBetweenTheSetpoints) {
  struct { double dew; int duty; } rows[] = {{30.0, 10}, {40.0, 10}, {50.0, 50}, {60.0, 90}, {70.0, 100}};   // no upper limit on the share, the duty stops at 100
  for (const auto& r : rows) {
    Set_anlg(dewpoint, r.dew);
    Refr_rail.recompute = 5;
    Rail_heaters_step();
    EXPECT_EQ(r.duty, Get(rail_current_duty, 1)) << r.dew;
    EXPECT_NEAR(r.dew, Getf(glob_calculated_dewpoint), 0.05);
  }
}

TEST_F(RailTest, RelaysStaggeredOverTheCycle) {
  Set_anlg(dewpoint, 50.0);   // duty 50: 30 s on of every minute
  std::vector<int> first_on(4, -1);
  for (int t = 0; t < 120; ++t) {
    Rail_heaters_step();
    for (int i = 1; i <= 3; ++i)
      if (first_on[i] < 0 && Digi(relay[i])) first_on[i] = t;
  }
  EXPECT_EQ(0, first_on[1]);
  EXPECT_EQ(20, first_on[2]);
  EXPECT_EQ(40, first_on[3]);
  // Relay 1 over the second minute: on for about half of it.
  int on_secs = 0;
  for (int t = 0; t < 60; ++t) {
    Rail_heaters_step();
    on_secs += Digi(relay[1]);
  }
  EXPECT_NEAR(30, on_secs, 2);
}

TEST_F(RailTest, FullDutyStaysOnAndOverriddenRelayIsLeftAlone) {
  for (int i = 1; i <= 3; ++i) Put(rail_duty_cycle, 100, i);
  Set_anlg(dewpoint, 30.0);
  Set_override(relay[2], 2);
  Set_digi(relay[2], 0);
  for (int t = 0; t < 150; ++t) Rail_heaters_step();
  EXPECT_EQ(1, Digi(relay[1]));
  EXPECT_EQ(1, Digi(relay[3]));
  EXPECT_EQ(0, Digi(relay[2]));
}

}  // namespace
