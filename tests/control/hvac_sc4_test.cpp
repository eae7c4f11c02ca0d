// SC4 unit stage timing: stages come on one stage interval apart after the fan, left-out stages
// give up their slot, stages leave from the top down and hold their minimum run; the bypass
// damper while dehumidifying.
#include <string>

#include "tests/control/hvac_fixture.h"

namespace {

class HvacSc4 : public HvacTest {
 protected:
  void SetUp() override {
    HvacTest::SetUp();
    Method(3);
    for (uint16_t& w : Hvac_timers) Hvac_timer_stop(&w);
    for (int s = 1; s <= 4; ++s) {
      Put(hvac_cool_status, 8, 1, s);
      relay[s] = Point(hvcl_cool_stages_outp, 1, s);
    }
    Putf(hvcl_target, 74.0, 1, 1);
    Put(hvcl_stage_delay, 1, 1);    // minutes
    Put(hvcl_min_run_time, 2, 1);   // minutes
    // An SC4 unit runs a 2-speed fan: already on at high speed.
    hi = Point(hvfn_hi_speed, 1);
    Digi(hi, 1);
    Hvac_fan_type = 1;
    Hvac_fan_high_on = 1;
    Hvac_zone_db = 1.0f;
    Hvac_cool_sb_offset = Hvac_dehum_sb_offset = 0;
    Putf(hvdh_cool_lolim_target, 72.0, 1);   // no dehumidifying below 72.0
    Rebuild_bdpt_tables();
  }
  // One control cycle of the four cooling stages, then one second of the timers.
  void Cycle() {
    for (int s = 1; s <= 4; ++s) {
      Hvac_set_unit(1);
      Hvac_dims[DK_CLS] = s;
      int st = Get(hvac_cool_status, 1, s);
      Hvac_sc4_cool_stage(&st, s);
      Db_putval(st, hvac_cool_status, 1, s);
    }
    for (uint16_t& w : Hvac_timers) Timer_tick(&w);
  }
  std::string States() {
    std::string r;
    for (int s = 1; s <= 4; ++s) r += std::to_string(Get(hvac_cool_status, 1, s)) + (s < 4 ? "," : "");
    return r;
  }
  // Cycles until stage s is in state want; the cycles taken, -1 when never.
  int Until_state(int s, int want, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (Get(hvac_cool_status, 1, s) == want) return i;
      Cycle();
    }
    return -1;
  }
  int relay[5] = {};
  int hi = 0;
};

TEST_F(HvacSc4, StagesComeOnOneIntervalApart) {
  Zone(80.0);
  Cycle();
  EXPECT_EQ("12,14,14,14", States());   // the fan already runs at high speed: stage 1 at once
  EXPECT_EQ(6, Get(hvac_status));
  Cycle();
  EXPECT_EQ(5, Get(hvac_cool_status, 1, 1));
  EXPECT_NEAR(58, Until_state(2, 12), 1);
  EXPECT_NEAR(60, Until_state(3, 12), 1);
  EXPECT_NEAR(60, Until_state(4, 12), 1);
}

TEST_F(HvacSc4, FanStartWaitsTheMotorDelay) {
  Hvac_fan_high_on = 0;
  Put(hvfn_motor_delay, 10, 1);
  Zone(80.0);
  EXPECT_NEAR(10, Until_state(1, 12), 1);
  EXPECT_NEAR(60, Until_state(2, 12), 1);
}

TEST_F(HvacSc4, LeftOutStagesGiveUpTheirSlot) {
  struct Case { int locked_state; } cases[] = {{0}, {3}, {4}};
  for (const Case& c : cases) {
    for (uint16_t& w : Hvac_timers) Hvac_timer_stop(&w);
    for (int s = 1; s <= 4; ++s) Put(hvac_cool_status, 8, 1, s);
    Put(hvac_cool_status, c.locked_state, 1, 2);
    Zone(80.0);
    Cycle();
    Cycle();
    EXPECT_EQ(5, Get(hvac_cool_status, 1, 1)) << c.locked_state;
    EXPECT_EQ(c.locked_state, Get(hvac_cool_status, 1, 2));
    // Stage 3 moves up into stage 2's slot: one interval after stage 1.
    EXPECT_NEAR(58, Until_state(3, 12), 1) << c.locked_state;
  }
}

TEST_F(HvacSc4, StagesLeaveFromTheTopAndHoldTheirMinimumRun) {
  Zone(80.0);
  ASSERT_GE(Until_state(4, 5), 0);   // stages came on at about 1, 61, 121 and 181 s
  EXPECT_EQ("5,5,5,5", States());
  Zone(70.0);                        // demand gone 1 s after stage 4 came on
  Cycle();
  // Stage 4 waits no post-delay but has run less than its minimum run; the others wait their
  // place in the off sequence (one interval each, from the top down).
  EXPECT_EQ("15,15,15,16", States());
  int left[5] = {-1, -1, -1, -1, -1};
  for (int i = 1; i < 400; ++i) {
    Cycle();
    for (int s = 1; s <= 4; ++s)
      if (left[s] < 0 && Get(hvac_cool_status, 1, s) == 9) left[s] = i;
  }
  EXPECT_NEAR(120, left[4], 2);   // held by its minimum run
  EXPECT_NEAR(60, left[3], 2);    // one interval; its minimum run has passed by then
  EXPECT_NEAR(120, left[2], 2);
  EXPECT_NEAR(180, left[1], 2);
  EXPECT_EQ("8,8,8,8", States());
  EXPECT_EQ(4, Get(hvac_status));
}

TEST_F(HvacSc4, DemandBackDuringPostDelayKeepsTheStage) {
  Put(hvac_cool_status, 0, 1, 3);
  Put(hvac_cool_status, 0, 1, 4);
  Zone(80.0);
  ASSERT_GE(Until_state(2, 5), 0);
  for (int i = 0; i < 150; ++i) Cycle();   // both past their minimum run
  Zone(70.0);
  Cycle();
  EXPECT_EQ("15,9,0,0", States());
  Zone(80.0);
  Cycle();
  EXPECT_EQ(5, Get(hvac_cool_status, 1, 1));
}

TEST_F(HvacSc4, MinimumCoilTemperatureAndBypassDamper) {
  Hvac_set_unit(1);
  float c = 0;
  EXPECT_FALSE(Hvac_min_coil_temp(&c));   // no coil sensor
  const int coil = Point(hvcl_coil_temp, 1, 2);   // the coil of stage 2, whose relay runs below
  Anlg(coil, 48.0);
  EXPECT_FALSE(Hvac_min_coil_temp(&c));   // no stage on
  Digi(relay[2], 1);
  ASSERT_TRUE(Hvac_min_coil_temp(&c));
  EXPECT_FLOAT_EQ(48.0f, c);
  const int bypass = Point(hvac_bypass_damper, 1);
  Putf(hvac_calc_dewpoint_entering, 55.0, 1);   // limit 55.0 - 10.0 = 45.0
  struct Case { double pos, coil, want; } cases[] = {
      {97.0, 48.0, 100.0},   // above the limit: opens, clamped
      {50.0, 48.0, 54.0},
      {50.0, 40.0, 46.0},    // below: closes
      {2.0, 40.0, 0.0},
      {50.0, 45.0, 0.0},     // at the limit: the position the running step set (0) stays
  };
  for (const Case& k : cases) {
    Anlg(bypass, k.pos);
    Anlg(coil, k.coil);
    Hvac_bypass_pos = 0;
    Hvac_sc4_bypass_damper();
    EXPECT_NEAR(k.want, Hvac_bypass_pos, 0.01) << k.pos << " " << k.coil;
  }
}

TEST_F(HvacSc4, DehumidifyingStageDrivesTheBypass) {
  Putf(hvac_calc_humidity, 60.0, 1);
  Put(hvdh_humid_target, 50, 1, 1);
  Putf(hvdh_cool_lolim_target, 60.0, 1);
  Zone(72.0);   // no cooling demand, but humid and above the low limit
  ASSERT_GE(Until_state(1, 5), 0);
  Cycle();
  EXPECT_EQ(11, Get(hvac_cool_status, 1, 1));
  EXPECT_EQ(11, Get(hvac_status));
  EXPECT_EQ(1, Get(hvac_dehum_status, 1, 1));
}

// Six condenser fans in two halves: fans 1..3 follow liquid temperatures 1 and 2, fans 4..6
// liquid temperatures 3 and 4, each fan against the setpoint of its place in the half. Each fan
// steps on its own status and drives its own relay.
TEST_F(HvacSc4, CondenserFansStepOnTheirOwnSensorsAndRelays) {
  Put(hvac_num_cond_fans, 1, 1);   // six fans; setpoints 60.0, 75.0, 90.0 (deadband 1.0)
  int liq[5] = {}, out[7] = {};
  for (int s = 1; s <= 4; ++s) liq[s] = Point(hvcl_liq_temp, 1, s);
  for (int f = 1; f <= 6; ++f) out[f] = Point(hvac_cond_out, 1, f);
  Put(hvac_status, 6, 1);
  auto cycle = [&] {
    Hvac_set_unit(1);
    Hvac_condenser_control();
    Hvac_set_unit(1);
    Hvac_apply_outputs();
    for (uint16_t& w : Hvac_timers) Timer_tick(&w);
  };
  auto states = [&](int from, int to) {
    std::string r;
    for (int f = from; f <= to; ++f) r += std::to_string(Get(hvcd_fan_status, 1, f)) + (f < to ? "," : "");
    return r;
  };
  // First half hot (80.0: above 61.0 and 76.0, not 91.0), second half cool.
  Anlg(liq[1], 80.0);
  Anlg(liq[2], 50.0);
  Anlg(liq[3], 50.0);
  Anlg(liq[4], 50.0);
  cycle();
  EXPECT_EQ("3,3,0,0", states(1, 4));
  EXPECT_EQ(1, Digi(out[1]));
  EXPECT_EQ(1, Digi(out[2]));
  EXPECT_EQ(0, Digi(out[3]));
  EXPECT_EQ(0, Digi(out[4]));
  // The second half's own sensor (4) warms: fan 4 comes on; the first half cools and its fans
  // hold their minimum run (9) with their relays still on.
  Anlg(liq[1], 50.0);
  Anlg(liq[4], 62.0);
  cycle();
  EXPECT_EQ("9,9,0,3", states(1, 4));
  EXPECT_EQ(1, Digi(out[1]));
  EXPECT_EQ(0, Digi(out[3]));
  EXPECT_EQ(1, Digi(out[4]));
  // A manual override of fan 4's relay shows on fan 4 only.
  Set_override(out[4], 1);
  Digi(out[4], 0);
  cycle();
  EXPECT_EQ(7, Get(hvcd_fan_status, 1, 4));
  EXPECT_EQ(9, Get(hvcd_fan_status, 1, 1));
}

// Eight fans, every liquid temperature far above every setpoint: all eight come on in one cycle,
// each on its own relay, the fans of the second half included. Cooled down, every fan holds the
// minimum run of its stage (2 minutes), then turns off.
TEST_F(HvacSc4, EightCondenserFansComeOnAndHoldTheirMinimumRun) {
  Put(hvac_num_cond_fans, 2, 1);
  int liq[5] = {}, out[9] = {};
  for (int s = 1; s <= 4; ++s) Anlg(liq[s] = Point(hvcl_liq_temp, 1, s), 120.0);
  for (int f = 1; f <= 8; ++f) out[f] = Point(hvac_cond_out, 1, f);
  Put(hvac_status, 6, 1);
  auto cycle = [&] {
    Hvac_set_unit(1);
    Hvac_condenser_control();
    Hvac_set_unit(1);
    Hvac_apply_outputs();
    for (uint16_t& w : Hvac_timers) Timer_tick(&w);
  };
  cycle();
  for (int f = 1; f <= 8; ++f) {
    EXPECT_EQ(3, Get(hvcd_fan_status, 1, f)) << f;
    EXPECT_EQ(1, Digi(out[f])) << f;
  }
  for (int s = 1; s <= 4; ++s) Anlg(liq[s], 40.0);
  for (int k = 0; k < 100; ++k) cycle();
  for (int f = 1; f <= 8; ++f) {
    EXPECT_EQ(9, Get(hvcd_fan_status, 1, f)) << f;
    EXPECT_EQ(1, Digi(out[f])) << f;
  }
  for (int k = 0; k < 30; ++k) cycle();
  for (int f = 1; f <= 8; ++f) {
    EXPECT_EQ(0, Get(hvcd_fan_status, 1, f)) << f;
    EXPECT_EQ(0, Digi(out[f])) << f;
  }
}

}  // namespace
