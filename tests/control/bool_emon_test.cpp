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

// The meter's node shows the communication status of the I/O module its pulse input is wired to.
TEST_F(Emon, MeterNodeShowsTheInputModulesCommunicationStatus) {
  // The fixture's bare point numbers are not allocated: allocate real points through the holders.
  Sput(emon_pulse_input, 0, 1);
  Sput(emon_addr, 0, 1);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emon_pulse_input, 1));
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emon_addr, 1));
  const int input = Sget(emon_pulse_input, 1), node = Sget(emon_addr, 1);
  ASSERT_GT(input, 0);
  ASSERT_GT(node, 0);
  ASSERT_EQ(AOK, Db_putval(1 * 100 + 200 + 2, Bp_kind[BPK_SI].pnum[0], BPINDEX, input));  // board 2, point 1
  ASSERT_EQ(AOK, Db_putval(4, Bp_kind[BPK_EM].pnum[0], BPINDEX, node));                    // meter 4
  Sput(emon_last_sample, 0x10000, 1);
  Sput(syst_current_on_sec, 5000);
  for (int status : {1, 0, 1}) {
    ASSERT_EQ(AOK, Db_putval(status, dbsy_node_status, BPK_SI + 1, 2));
    Emon_update();
    EXPECT_EQ(status, Db_getval(dbsy_node_status, BPK_EM + 1, 4)) << status;
  }
  EXPECT_EQ(5000, Db_getval(dbsy_last_msg_time, BPK_EM + 1, 4));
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

namespace {

// Consumption meters (kind "Pulse/vol"): hourly, daily, weekly, monthly and yearly consumption
// from the backed-up pulse count of an allocated input.
class Consumption : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Sput(emon_num_of_meters, 1);
    Sput(emon_is_an_emon, 6, 1);
    Sput(emon_cnsm_units_per_pulse, 2, 1);
    Db_putval(BP_ALLOCATE, emon_pulse_input, 1);  // the input is allocated
    in = Sget(emon_pulse_input, 1);
    Db_putval(301, Bp_kind[BPK_SI].pnum[0], BPINDEX, in);
    Sput(syst_io_network_status, 0xff);
    Sput(syst_current_day, 10);
    Sput(emon_cnsm_current_day, 10, 1);
  }
  void Count(int n) { Sput(anlg_count_backup, n, in); }
  int in = 0;
  void At_day(int d, int h, int m) {
    Set_clock(2024, 6, d, h, m);
    Sput(syst_current_day, d);
  }
};

TEST_F(Consumption, StartsAfterTwoPassesAndWaitsForTheIoNetwork) {
  Sput(syst_io_network_status, 0);
  Count(100);
  Emon_update2();
  EXPECT_EQ(0, Sget(emon_cnsm_init_step, 1));
  Sput(syst_io_network_status, 0xff);
  Emon_update2();  // step 0 -> 1
  EXPECT_EQ(1, Sget(emon_cnsm_init_step, 1));
  Emon_update2();  // step 1: the count is the hour's start
  EXPECT_EQ(2, Sget(emon_cnsm_init_step, 1));
  EXPECT_EQ(0, Sget(emon_cnsm_hourly_val, 1));
  EXPECT_EQ(100, Sget(emon_cnsm_reset_cnt, 1));
  EXPECT_EQ(200, Sget(emon_cnsm_reset_val, 1));
  // An input that is not allocated stops the meter.
  Db_putval(BP_NOT_ALLOCATED, Bp_kind[BPK_SI].pnum[0], BPINDEX, in);
  Emon_update2();
  EXPECT_EQ(0, Sget(emon_cnsm_init_step, 1));
}

TEST_F(Consumption, HourAndDayCloseInTheirWindowsAndTheClearRestartsTheCount) {
  At_day(10, 23, 30);
  Count(1000);
  Emon_update2();
  Emon_update2();
  Count(1010);
  At_day(11, 0, 2);  // first minutes of an hour after midnight: hour and day close
  Emon_update2();
  EXPECT_EQ(20, Sget(emon_cnsm_last_hour_val, 1));
  EXPECT_EQ(0, Sget(emon_cnsm_hourly_val, 1));
  EXPECT_EQ(1010, Sget(emon_cnsm_last_hour_cnt, 1));
  EXPECT_EQ(11, Sget(emon_cnsm_current_day, 1));
  EXPECT_EQ(1010, Sget(emon_cnsm_last_day_cnt, 1));
  // Once per hour: a second pass in the same minutes changes nothing.
  Count(1015);
  Emon_update2();
  EXPECT_EQ(20, Sget(emon_cnsm_last_hour_val, 1));
  EXPECT_EQ(10, Sget(emon_cnsm_hourly_val, 1));
  EXPECT_EQ(10, Sget(emon_cnsm_daily_val, 1));
  // A counter wrap of the last-hour count counts the pulses across it.
  At_day(11, 0, 30);
  Emon_update2();
  Sput(emon_cnsm_last_hour_cnt, 65530, 1);
  Count(3);
  Emon_update2();
  EXPECT_EQ(18, Sget(emon_cnsm_hourly_val, 1));  // 9 pulses x 2
  // A day change seen only at 03:05 waits for the next night.
  At_day(12, 3, 2);
  Count(1100);
  Emon_update2();
  EXPECT_EQ(11, Sget(emon_cnsm_current_day, 1));
  // The clear request restarts the count from the present reading.
  Sput(emon_cnsm_clear_vals, 1, 1);
  Emon_update2();
  EXPECT_EQ(0, Sget(emon_cnsm_clear_vals, 1));
  EXPECT_EQ(1100, Sget(emon_cnsm_reset_cnt_offset, 1));
  EXPECT_EQ(0, Sget(emon_cnsm_reset_cnt, 1));
  EXPECT_EQ(0, Sget(emon_cnsm_last_day_val, 1));
  Count(1150);
  Emon_update2();
  EXPECT_EQ(50, Sget(emon_cnsm_reset_cnt, 1));
  EXPECT_EQ(100, Sget(emon_cnsm_reset_val, 1));
}

TEST_F(Consumption, WeekMonthAndYearCloseOnTheirFirstDay) {
  // 1 January 2024 was a Monday: week, month and year all close.
  Set_clock(2023, 12, 31, 23, 50);
  Sput(syst_current_day, 31);
  Sput(emon_cnsm_last_year_cnt, 500, 1);
  Count(500);
  Emon_update2();
  Emon_update2();
  Count(540);
  Set_clock(2024, 1, 1, 1, 1);
  Sput(syst_current_day, 1);
  Sput(syst_current_dow, 1);
  Emon_update2();
  for (int p : {emon_cnsm_last_week_cnt, emon_cnsm_last_month_cnt, emon_cnsm_last_year_cnt})
    EXPECT_EQ(540, Sget(p, 1)) << p;
  EXPECT_EQ(80, Sget(emon_cnsm_last_year_val, 1));
}

}  // namespace
