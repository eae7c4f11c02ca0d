// Energy meters: pulse counting with wraps, the demand window, kWh totals, the power reading to
// the demand-limit task, and the meters' day log with its rollover and statistics.
#include "tests/control/site_fixture.h"

namespace {

class Emon : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Sput(emon_is_an_emon, 2, 1);
    Sput(emon_pulse_input, 5, 1);
    Sput(emon_addr, 3, 1);
    Sput(emon_watt_hours_per_pulse, 1000, 1);
    Sput(emon_sample_window_time, 15, 1);
    Sput(emon_hist_enable, 0, 1);
    Sput(emon_last_sample, 0x10000, 1);
    Count(0);
  }
  static void Count(int n) { Sput(anlg_count, n, 5); }
};

TEST_F(Emon, FirstPassOnlyRecordsTheCounterThenEnergyAndDemandFollow) {
  Count(100);
  Emon_update();
  EXPECT_EQ(100, Sget(emon_last_sample, 1));
  EXPECT_EQ(0, Sget(emon_total_consumption, 1, 1));
  Count(110);  // 10 pulses of 1 kWh in one 15 s period
  Emon_update();
  EXPECT_EQ(10, Sget(emon_total_consumption, 1, 1));
  EXPECT_NEAR(10.0, Sgetf(octl_emon_acc_kwh, 3), 0.05);
  // Demand: the window's energy x 60 / 15 minutes = 10 kWh x 4 = 40 kW.
  EXPECT_NEAR(40.0, Sgetf(octl_emon_cur_kw, 3), 0.05);
  EXPECT_NEAR(40.0, Sgetf(octl_emon_peak_kw, 3), 0.05);
}

TEST_F(Emon, CounterWrapsAndJumpsBack) {
  struct Case { int from, to, pulses; } cases[] = {{65530, 3, 9}, {40000, 100, 100}};
  for (const Case& c : cases) {
    SetUp();
    Count(c.from);
    Emon_update();
    Count(c.to);
    Emon_update();
    EXPECT_EQ(c.pulses, Sget(emon_total_consumption, 1, 1)) << c.from << " -> " << c.to;
  }
}

TEST_F(Emon, WattHoursBelowAKilowattHourCarry) {
  Sput(emon_watt_hours_per_pulse, 400, 1);
  Emon_update();
  for (int n = 1; n <= 3; ++n) {
    Count(n);
    Emon_update();
  }
  EXPECT_EQ(1, Sget(emon_total_consumption, 1, 1));
  EXPECT_EQ(200, Sget(emon_total_consumption, 1, 2));
}

class Emon_log : public Site_fixture {
 protected:
  int Col(int rec, int col) { return Sget(emon_hist, rec + 1, col); }
  uint32_t Day() { return secs / 86400; }
};

TEST_F(Emon_log, FirstRecordStartsTheRingAndTheDayRollsOver) {
  Emon_log_record(1, 1, 1000);
  EXPECT_EQ(0, Sget(emon_hist_index));
  EXPECT_EQ(0, Sget(emon_emon_index, 1));
  EXPECT_EQ(int(Day() & 0xffff), Col(0, 1));
  Emon_log_record(1, 0, 250);
  Emon_log_record(1, 0, 120);
  Emon_log_record(1, 1, 1050);
  EXPECT_EQ(2, Col(0, 4));
  EXPECT_EQ(250, Col(0, 6));
  EXPECT_EQ(50, Col(0, 10));
  // Meter 2 takes the next position; meter 1's next day the one after.
  Emon_log_record(2, 1, 7);
  EXPECT_EQ(1, Sget(emon_emon_index, 2));
  Advance(86400);
  Emon_log_record(1, 1, 1100);
  EXPECT_EQ(2, Sget(emon_emon_index, 1));
  EXPECT_EQ(0, Col(2, 10));  // a new day starts at its first reading
  Emon_log_record(1, 1, 1130);
  EXPECT_EQ(30, Col(2, 10));
  // A counter that restarts below the day's base restarts the day's consumption.
  Emon_log_record(1, 1, 5);
  EXPECT_EQ(0, Col(2, 10));
  Emon_log_stats(1, Day() - 1, Day());
  EXPECT_EQ(2u, Emon_log_stat(0));
  EXPECT_EQ(50u, Emon_log_stat(3));
  EXPECT_EQ(250u, Emon_log_stat(4));
  EXPECT_EQ(Day() - 1, Emon_log_stat(5));
  EXPECT_EQ(25u, Emon_log_stat(7));
}

TEST_F(Emon_log, ClockSetBackFreesTheDaysRecordAndStatsOfNothing) {
  Emon_log_record(1, 1, 100);
  Advance(86400);
  Emon_log_record(1, 1, 200);
  Advance(-86400);
  Emon_log_record(1, 1, 300);  // back into a day that has a record: that one is freed
  EXPECT_EQ(0xffff, Col(0, 11));
  EXPECT_EQ(2, Sget(emon_emon_index, 1));
  Emon_log_stats(1, Day() + 5, Day());
  EXPECT_EQ(0u, Emon_log_stat(0));
  EXPECT_EQ(0xffffu, Emon_log_stat(1));
  Emon_log_stats(9, 0, Day());
  EXPECT_EQ(0u, Emon_log_stat(0));
  EXPECT_EQ(0xffffu, Emon_log_stat(5));
  Emon_log_clear(1);
  EXPECT_EQ(255, Sget(emon_emon_index, 1));
  Emon_log_stats(1, 0, Day() + 10);
  EXPECT_EQ(0u, Emon_log_stat(0));
}

}  // namespace
