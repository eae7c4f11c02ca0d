// Anti-sweat heaters (relay cycle, analog output, defrost stop) and the store humidity and
// dew-point sensor selections.
#include "tests/control/refr_fixture.h"

namespace {

class AntisweatTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 1, 1);
    Put(rfct_type, 0, 1, 1);
    Put(rfct_antisweat_enable, 1, 1, 1);
    relay = Wired(rfct_antisweat, 1, 1);
    Put(rfct_antisweat_cycle, 20, 1, 1);
    Putf(rfct_low_as_setting, 30.0, 1, 1);
    Putf(rfct_high_as_setting, 40.0, 1, 1);
  }
  // One call a second, as the anti-sweat stage calls it.
  void Run(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Refr_set_rack(1);
      Refr_set_group(1);
      Refr_set_circuit(1);
      Antisweat_control();
    }
  }
  int State() { return Get(rfct_antisweat_state, 1, 1); }
  int relay = 0;
};

TEST_F(AntisweatTest, RelayOnForItsShareOfTheCycle) {
  Putf(glob_calculated_dewpoint, 32.5);
  Run(1);   // the first minute of a stopped timer
  Run(60);
  EXPECT_EQ(2, State());
  EXPECT_EQ(1, Digi(relay));
  EXPECT_EQ(300, Get(rfct_antisweat_cycle_counter, 1, 1));
  Run(300);
  EXPECT_EQ(0, State());
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(900, Get(rfct_antisweat_cycle_counter, 1, 1));
  Run(900);
  EXPECT_EQ(2, State());   // the next cycle
  EXPECT_EQ(1, Digi(relay));
}

TEST_F(AntisweatTest, AboveHighSettingOnAndRejudgedEachCycle) {
  Putf(glob_calculated_dewpoint, 45.0);
  Run(61);
  EXPECT_EQ(1, State());
  EXPECT_EQ(1200, Get(rfct_antisweat_cycle_counter, 1, 1));
  Putf(glob_calculated_dewpoint, 25.0);
  Run(1199);
  EXPECT_EQ(1, Digi(relay));
  Run(1);
  EXPECT_EQ(0, State());
  EXPECT_EQ(0, Digi(relay));
}

TEST_F(AntisweatTest, DefrostStopsTheHeatersAndANewCycleFollows) {
  Putf(glob_calculated_dewpoint, 45.0);
  Run(61);
  EXPECT_EQ(1, Digi(relay));
  Put(rfct_algo_status, 3, 1, 1);   // defrosting
  Run(1);
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(0, State());
  Put(rfct_antisw_cntl_during_defr, 1, 1, 1);   // controlling through defrosts
  Run(1);
  EXPECT_EQ(1, Digi(relay));
}

TEST_F(AntisweatTest, AnalogOutputFollowsThePreviousStateAndTheMinimum) {
  Put(rfct_antisweat_digi_anlg, 1, 1, 1);
  const int out = Wired(rfct_anlg_antisweat, 1, 1);
  Putf(rfct_low_as_setting_anlg, 30.0, 1, 1);
  Putf(rfct_high_as_setting_anlg, 40.0, 1, 1);
  auto pct = [&] { return Db_getfval(anlg_current_value, BPINDEX, out); };
  struct { double dew; double min_pct; double output; int state; } rows[] = {
      {35.0, 0.0, 0.0, 2},     // stored state 0: 0 %, now between the settings
      {35.0, 0.0, 50.0, 2},    // state 2: proportional
      {45.0, 0.0, 150.0, 1},   // state 2 with the dew point above high: above 100 % once
      {45.0, 0.0, 100.0, 1},
      {20.0, 0.0, 100.0, 0},
      {20.0, 20.0, 20.0, 0},   // state 0 raised to the minimum
  };
  for (const auto& r : rows) {
    Putf(glob_calculated_dewpoint, r.dew);
    Putf(rfct_min_antisweat_percent, r.min_pct, 1, 1);
    Run(1);
    EXPECT_NEAR(r.output, pct(), 0.11) << r.dew;
    EXPECT_EQ(r.state, State()) << r.dew;
  }
}

TEST_F(AntisweatTest, EqualSettingsCountAsOneTenthApart) {
  Putf(rfct_high_as_setting, 30.0, 1, 1);
  Putf(glob_calculated_dewpoint, 30.1);
  Run(61);
  EXPECT_EQ(1, State());   // 30.1 counts as the high setting
}

class HumidityTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    sensor = Wired(glob_inside_humidity, 1);
    Set_anlg(sensor, 40.0);
  }
  int sensor = 0;
};

TEST_F(HumidityTest, SelectionByMethod) {
  struct { int count, method, error; bool answer; double written; } rows[] = {
      {1, 0, 0, true, 40.0},     // one sensor: whatever the method, sensor 1
      {1, 0, 1, false, 40.0},    // in error: nothing written, no answer
      {3, 0, 1, false, 40.0},    // lowest of none: 800.0 is outside the humidity's range
      {3, 1, 1, false, 40.0},    // and so is -800.0: the value stays
      {3, 2, 1, false, 0.0},     // mean of none: 0.0
      {3, 2, 0, true, 40.0},
  };
  for (const auto& r : rows) {
    Put(hvac_num_humi_sensors, r.count, 1);
    Put(rfct_humi_calc_method, r.method, 1, 1);
    Db_putval(r.error, anlg_value_error, BPINDEX, sensor);
    Putf(rfct_inside_humidity, 40.0);
    float v = -1;
    EXPECT_EQ(r.answer, Inside_humidity_select(&v)) << r.count << " " << r.method;
    EXPECT_NEAR(r.written, Getf(rfct_inside_humidity), 0.05) << r.count << " " << r.method;
    if (r.answer) { EXPECT_NEAR(40.0, v, 0.05); }
  }
}

// The store's dew-point sensors are a list of the site: each sensor names its own point, a method
// above 2 picks its sensor, and the combined dew point is one value for every circuit.
TEST_F(RefrTest, DewpointSensorsAreTheSitesList) {
  Put(hvac_num_dept_sensors, 2, 1);
  const int second = Wired(glob_dewpoint_sensor, 2), first = Wired(glob_dewpoint_sensor, 1);
  ASSERT_NE(first, second);
  Set_anlg(second, 50.0);
  Set_anlg(first, 30.0);
  struct { int method; double want; } rows[] = {{0, 30.0}, {1, 50.0}, {2, 40.0}, {3, 30.0}, {4, 50.0}};
  for (const auto& r : rows) {
    Put(rfct_dept_sensor_to_use, r.method);
    float v = -1;
    ASSERT_TRUE(Inside_dewpoint_select(&v)) << r.method;
    EXPECT_NEAR(r.want, v, 0.05) << r.method;
    EXPECT_NEAR(r.want, Getf(rfct_inside_dewpoint), 0.05) << r.method;
  }
}

}  // namespace
