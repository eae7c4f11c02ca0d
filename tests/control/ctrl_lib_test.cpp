// The shared control library: timers, conversions, the controllers and the psychrometric formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Database/DB.h"
#include "control/CTRL-LIB.h"

namespace {

TEST(CtrlTimers, Timer16Operations) {
  Timer16 t = TIMER_STOPPED;
  EXPECT_EQ(1, Timer_check_start(&t, 0));   // a stopped timer loaded with 0 runs out at once
  t = TIMER_STOPPED;
  Timer_tick(&t);
  EXPECT_EQ(TIMER_STOPPED, t);
  t = 0;
  Timer_tick(&t);
  EXPECT_EQ(0, t);
  t = 3;
  Timer_count_down(&t, 5);
  EXPECT_EQ(0, t);
  t = TIMER_STOPPED;
  Timer_count_down(&t, 5);
  EXPECT_EQ(TIMER_STOPPED, t);
  EXPECT_EQ(0, Timer_running(&t));
  EXPECT_EQ(0, Timer_check_start(&t, 2));   // loads 2
  EXPECT_EQ(1, Timer_running(&t));
  Timer_tick(&t);
  EXPECT_EQ(0, Timer_check_start(&t, 9));   // already loaded: only asks
  Timer_tick(&t);
  EXPECT_EQ(1, Timer_check_start(&t, 9));
  EXPECT_EQ(0, Timer_running(&t));
  Timer_stop(&t);
  EXPECT_EQ(TIMER_STOPPED, t);
  Timer_start(&t, 0xFFFF);
  EXPECT_EQ(0, Timer_running(&t));
}

TEST(CtrlTimers, Timer32Operations) {
  Timer32 t = 0;
  EXPECT_EQ(1, Timer32_running(&t));   // run out but still "running"
  Timer32_tick(&t);
  EXPECT_EQ(0, t);
  Timer32_stop(&t);
  EXPECT_EQ(0, Timer32_running(&t));
  Timer32_tick(&t);
  EXPECT_EQ(-1, t);
  Timer32_start(&t, 2);
  Timer32_tick(&t);
  EXPECT_EQ(1, t);
}

TEST(CtrlConversions, Table) {
  struct Row {
    float (*fn)(float);
    float in, out;
  } rows[] = {
      {Deg_c_to_f, 0, 32},         {Deg_c_to_f, 100, 212},   {Deg_f_to_c, 212, 100},
      {Deg_f_to_c, -40, -40},      {Psig_to_bar_abs, 0, 1.01325f},
      {Bar_abs_to_psig, 1.01325f, -0.0001f},
  };
  for (const Row& r : rows) EXPECT_NEAR(r.out, r.fn(r.in), 2e-4) << r.in;
}

TEST(CtrlPi, StepLimitsAndAntiWindup) {
  struct Row {
    float e, kp, offset, period, ti, min, max, out0, int0;
    float out, integral;
  } rows[] = {
      // inside the limits: P 2, integral 1 + 2*10/20 = 2, output 4
      {1, 2, 0, 10, 20, 0, 100, 0, 1, 4, 2},
      // output hits max: integral = max + offset - P
      {10, 5, 1, 1, 10, 0, 20, 0, 0, 20, 20 + 1 - 50},
      // below min
      {-3, 1, 0, 1, 1, 0, 100, 0, 0, 0, 3},
      // a reset time of 0 adds no integral
      {1, 1, 0, 5, 0, -10, 10, 0, 2, 3, 2},
  };
  for (const Row& r : rows) {
    float out = r.out0, integral = r.int0;
    Pi_step(r.e, r.kp, r.offset, r.period, r.ti, r.min, r.max, &out, &integral);
    EXPECT_FLOAT_EQ(r.out, out) << r.e;
    EXPECT_FLOAT_EQ(r.integral, integral) << r.e;
  }
}

class CtrlDb : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
  }
};

TEST_F(CtrlDb, PiInitAndStates) {
  Db_putval(1234, syst_current_on_sec);
  Pi_ctrl pi;
  Pi_init(&pi, 1, 100, -100);
  EXPECT_EQ(1234, pi.start_time);
  EXPECT_FLOAT_EQ(1.0f, pi.gain);
  EXPECT_FLOAT_EQ(60.0f, pi.reset_time);
  EXPECT_FLOAT_EQ(100.0f, pi.output_max);
  EXPECT_EQ(CTRL_IDLE, pi.state);
  pi.period = 10;
  pi.setpoint = 10;
  pi.input = 5;   // reverse: error +5
  Pi_update(&pi);
  EXPECT_EQ(CTRL_ACTIVE, pi.state);
  EXPECT_FLOAT_EQ(5, pi.error);
  EXPECT_GT(pi.output, 0);
  Pi_update(&pi);
  const float held_output = pi.output;
  pi.input = 150;   // out of range: held, integral 0, output frozen
  Pi_update(&pi);
  EXPECT_EQ(CTRL_HELD, pi.state);
  EXPECT_FLOAT_EQ(held_output, pi.output);
  EXPECT_EQ(0, pi.integral);
  EXPECT_EQ(CTRL_FLAG_INPUT_INVALID, pi.flags);
  pi.input = 5;   // valid again: idle, output 0
  Pi_update(&pi);
  EXPECT_EQ(CTRL_IDLE, pi.state);
  EXPECT_EQ(0, pi.output);
  Pi_update(&pi);
  EXPECT_EQ(CTRL_ACTIVE, pi.state);
  pi.hold = 1;
  Pi_update(&pi);
  EXPECT_EQ(CTRL_IDLE, pi.state);
  EXPECT_EQ(0, pi.output);
}

TEST_F(CtrlDb, PiErrorLimitedToOutputMax) {
  Pi_ctrl pi;
  Pi_init(&pi, 0, 1000, -1000);
  pi.output_max = 20;
  pi.input = 500;
  Pi_update(&pi);
  EXPECT_FLOAT_EQ(20, pi.error);
  pi.input = -500;
  Pi_update(&pi);
  EXPECT_FLOAT_EQ(-20, pi.error);
}

TEST(CtrlPid, DefaultsAndStaging) {
  Pid_ctrl r;
  Pid_init_defaults(&r);
  EXPECT_FLOAT_EQ(5.0f, r.gain);
  EXPECT_FLOAT_EQ(240.0f, r.reset_time);
  EXPECT_FLOAT_EQ(50.0f, r.output_min);
  EXPECT_EQ(1, r.outside_reset);
  EXPECT_EQ(1, r.num_stages);
  // Heating by outside reset: setpoint 70, outside 50: d = 20 of design 40 -> ceil(0.5 * 4) = 2.
  r.num_stages = 4;
  r.setpoint = 70;
  r.input = 70;
  r.outside = 50;
  r.period = 60;
  Pid_step(&r);   // idle -> active, stage target computed
  EXPECT_EQ(CTRL_ACTIVE, r.state);
  // target rises from 0: recomputed with d + 1 = 21 -> ceil(19/40*4) = 2
  EXPECT_EQ(2, r.stage_target);
  EXPECT_EQ(2, r.stages_on);
  // colder outside: d = 5 -> 4 (d + 1 = 6 -> ceil(34/40*4) = 4)
  r.outside = 65;
  Pid_step(&r);
  EXPECT_EQ(4, r.stage_target);
  // an outside value outside -50..120 is replaced by 10
  r.outside = 500;
  Pid_step(&r);
  EXPECT_FLOAT_EQ(10, r.outside);
  // invalid input: held, integral 0
  r.input = 200;
  Pid_step(&r);
  EXPECT_EQ(CTRL_HELD, r.state);
  EXPECT_EQ(0, r.integral);
  r.input = 70;
  Pid_step(&r);
  EXPECT_EQ(CTRL_IDLE, r.state);
  EXPECT_EQ(0, r.stages_on);
  EXPECT_EQ(0, r.output);
}

TEST(CtrlPid, StageDownLatchHoldsOneStage) {
  Pid_ctrl r;
  Pid_init_defaults(&r);
  r.num_stages = 4;
  r.setpoint = 70;
  r.outside = 60;   // d 10: target 3
  r.input = 60;     // far below setpoint: output drops to its minimum, stage-down latch
  r.period = 60;
  r.state = CTRL_ACTIVE;
  r.stage_target = 3;
  r.stages_on = 2;
  Pid_step(&r);
  EXPECT_EQ(1, r.stage_down_latch);
  EXPECT_EQ(1, r.stage_hold);   // target 3 == stages on + 1: held back
  EXPECT_EQ(2, r.stages_on);
}

TEST_F(CtrlDb, NeutralZoneInsideZoneKeepsBias) {
  Nz_ctrl nz;
  Nz_init(&nz, 40);
  EXPECT_FLOAT_EQ(0.1f, nz.zone);
  EXPECT_FLOAT_EQ(0.5f, nz.rate_decay);
  nz.gain = 2;
  nz.integral_divisor = 10;
  nz.output_min = 0;
  nz.output_max = 100;
  nz.setpoint = 20;
  nz.input = 20.05f;
  Nz_update(&nz, 0);
  EXPECT_FLOAT_EQ(40, nz.output);
  EXPECT_FLOAT_EQ(40, nz.bias);
}

TEST_F(CtrlDb, NeutralZoneProportionalIntegralAndLimits) {
  Nz_ctrl nz;
  Nz_init(&nz, 40);
  nz.gain = 2;
  nz.integral_divisor = 10;
  nz.output_min = 0;
  nz.output_max = 100;
  nz.setpoint = 20;
  nz.input = 25.1f;   // error 5.1: P = 2 * 5 = 10, bias 41
  Nz_update(&nz, 0);
  EXPECT_NEAR(51, nz.output, 1e-4);
  EXPECT_NEAR(41, nz.bias, 1e-4);
  Nz_update(&nz, 1);   // reverse: error -5.1, P -10, bias 40
  EXPECT_NEAR(30, nz.output, 1e-4);
  EXPECT_NEAR(40, nz.bias, 1e-4);
  nz.input = 100;   // error 80: output above max -> max, bias unchanged
  Nz_update(&nz, 0);
  EXPECT_FLOAT_EQ(100, nz.output);
  EXPECT_NEAR(40, nz.bias, 1e-4);
}

TEST_F(CtrlDb, NeutralZoneTrendAveragesTheBias) {
  Db_putval(100, syst_current_on_sec);
  Nz_ctrl nz;
  Nz_init(&nz, 0);
  nz.avg_bias = 0;
  nz.gain = 1;
  nz.integral_divisor = 1;
  nz.output_min = -100;
  nz.output_max = 100;
  nz.last_update = 1;   // differs from now: trend on
  nz.setpoint = 0;
  for (float in : {1.0f, 2.0f, 3.0f}) {   // two rises set rising and pending
    nz.input = in;
    Nz_update(&nz, 0);
  }
  EXPECT_EQ(1, nz.rising);
  EXPECT_EQ(1, nz.pending);
  nz.rate = 0;
  nz.input = -0.05f;   // back into the zone from the rising side
  Nz_update(&nz, 0);
  EXPECT_EQ(0, nz.pending);
  EXPECT_EQ(0, nz.rising);
  EXPECT_NE(0, nz.avg_bias);
}

TEST(CtrlStage, Mode1AddsAStageAfterTheShortenedZoneTime) {
  Stage_ctrl s;
  Stage_init(&s);
  s.mode = 1;
  s.inputs_valid = 1;
  s.target = 100;
  s.actual = 105;   // zone +2 with the defaults: 18 seconds (60 x 0.3)
  for (int i = 1; i < 18; ++i) {
    Stage_step(&s);
    ASSERT_EQ(0, s.stages_on) << i;
  }
  Stage_step(&s);
  EXPECT_EQ(2, s.zone);
  EXPECT_EQ(1, s.stages_on);
  EXPECT_EQ(0, s.plus_counter);
  EXPECT_EQ(0, s.minus_counter);
  s.actual = 90;   // zone -2: minus 120 x 0.3 = 36 seconds
  for (int i = 1; i < 36; ++i) Stage_step(&s);
  EXPECT_EQ(1, s.stages_on);
  Stage_step(&s);
  EXPECT_EQ(0, s.stages_on);
  EXPECT_EQ(0, s.speed);
}

TEST(CtrlStage, InvalidInputsClearEverything) {
  Stage_ctrl s;
  Stage_init(&s);
  s.stages_on = 3;
  s.speed = 50;
  s.integral = 7;
  Stage_step(&s);
  EXPECT_EQ(0, s.stages_on);
  EXPECT_EQ(0, s.speed);
  EXPECT_EQ(0, s.integral);
}

TEST(CtrlStage, RampModesStartStagesAndKeepSpeedInLimits) {
  for (uint8_t mode : {2, 3}) {
    Stage_ctrl s;
    Stage_init(&s);
    s.mode = mode;
    s.inputs_valid = 1;
    s.target = 100;
    s.actual = 110;   // well above: output rises
    int max_stages = 0;
    for (int i = 0; i < 600; ++i) {
      Stage_step(&s);
      max_stages = std::max<int>(max_stages, s.stages_on);
      if (s.stages_on > 0) {
        ASSERT_GE(s.speed, s.min_speed) << int(mode) << " step " << i;
        ASSERT_LE(s.speed, s.max_speed);
      }
      ASSERT_LE(s.stages_on, s.stages_avail);
    }
    EXPECT_EQ(4, max_stages) << int(mode);
    s.actual = 80;   // well below: stages go off
    for (int i = 0; i < 2000 && s.stages_on > 0; ++i) Stage_step(&s);
    EXPECT_EQ(0, s.stages_on) << int(mode);
  }
}

TEST(CtrlPsychro, DewPointAndWetBulb) {
  EXPECT_NEAR(70, Dewpoint_f(70, 100), 1e-3);            // saturated air
  EXPECT_NEAR(Dewpoint_f(70, 0.1f), Dewpoint_f(70, 0), 1e-6);   // 0 taken as 0.1 percent
  EXPECT_NEAR(55.1, Dewpoint_f(75, 50), 0.5);            // common chart value
  EXPECT_NEAR(70, Wet_bulb_f(70, 100), 0.05);
  EXPECT_NEAR(62.5, Wet_bulb_f(75, 50), 0.6);            // chart: about 62.5 F
  EXPECT_NEAR(6.1078, Sat_vapour_pressure(0), 1e-4);
  EXPECT_NEAR(23.4, Sat_vapour_pressure(20), 0.1);
  // wet bulb lies between dew point and dry bulb
  const float tw = Wet_bulb_c(30, 10, 0);
  EXPECT_GT(tw, 10);
  EXPECT_LT(tw, 30);
}

}  // namespace
