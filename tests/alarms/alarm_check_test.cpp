// Configured alarm checks, trip timing, the trip counter and schedule windows.
#include "tests/alarms/alarm_fixture.h"

// Alarm 39 (low temperature of a case) and 38 (high) have slot parameters per group, circuit and case.
TEST_F(AlarmTest, LowLimitRoundsToTenths) {
  // The zero-based slot number is passed here, while the database elements are one-based, so slot
  // 0 is read back below as element 1 of acfg_in_log.
  Make_slot(0, 39, 1, 2, 1, 1, 35.0);
  EXPECT_FALSE(Alarm_check_value(39, 1, 2, 1, 34.96));   // 350: not below 350
  EXPECT_EQ(Db_getval(alog_count), 0);
  EXPECT_TRUE(Alarm_check_value(39, 1, 2, 1, 34.94));    // 349
  ASSERT_EQ(Db_getval(alog_count), 1);
  EXPECT_EQ(Log(alog_config_index, 0), 0);
  EXPECT_EQ(Alarm_get_tenths(alog_trip_value, 1), 349);
  EXPECT_EQ(Db_getval(acfg_in_log, 1), 1);
  EXPECT_TRUE(Alarm_check_value(39, 1, 2, 1, 30.0));     // repeats are ignored by the log
  EXPECT_EQ(Db_getval(alog_count), 1);
  // 200.0 lies far above the 35.0 limit, so the alarm returns to normal: the same log entry is
  // closed instead of a new one being added, and acfg_in_log goes from 1 to 2.
  EXPECT_FALSE(Alarm_check_value(39, 1, 2, 1, 200.0));   // returns to normal
  EXPECT_EQ(Log(alog_status, 0), 0);
  EXPECT_EQ(Db_getval(acfg_in_log, 1), 2);
}

TEST_F(AlarmTest, HighLimitNegativeValueTruncatesTowardZero) {
  // Check kind 2 trips above its limit, where kind 1 in the test before trips below it. The limit
  // of -0.1 is held as -1 tenth.
  Make_slot(3, 38, 1, 1, 1, 2, -0.1);
  EXPECT_TRUE(Alarm_check_value(38, 1, 1, 1, -0.04));    // r = 0 > -1
  EXPECT_FALSE(Alarm_check_value(38, 1, 1, 1, -200.0));
}

TEST_F(AlarmTest, NoSlotOrDisabledSlotDoesNothing) {
  EXPECT_FALSE(Alarm_check_value(39, 1, 2, 1, -100.0));   // no slot linked (0xffff)
  // The last argument is level 0, so the slot is linked but switched off.
  Make_slot(0, 39, 1, 2, 1, 1, 35.0, 0, 1, 0);
  EXPECT_FALSE(Alarm_check_value(39, 1, 2, 1, -100.0));
  Db_putval(6, acfg_enable, 1);
  EXPECT_FALSE(Alarm_check_value(39, 1, 2, 1, -100.0));
  EXPECT_EQ(Db_getval(alog_count), 0);
  // Level 2 trips on unit type 74, as the other tests show, so here the unit type alone holds the
  // alarm back.
  unit_type = 82;
  Db_putval(2, acfg_enable, 1);
  EXPECT_FALSE(Alarm_check_value(39, 1, 2, 1, -100.0));
  unit_type = 74;
}

TEST_F(AlarmTest, TripDelayRunsOnTicksAndStandsStillWhileSuspended) {
  Make_slot(0, 39, 1, 2, 1, 1, 35.0, 2, 1);
  // The check answers true as soon as the condition holds, although nothing is logged until the
  // delay of 2 minutes (2 * 60 = 120 ticks) has run out.
  EXPECT_TRUE(Alarm_check_value(39, 1, 2, 1, 30.0));
  EXPECT_EQ(Db_getval(acfg_trip_timer, 1), 120);
  EXPECT_GT(Db_getval(acfg_pend_start, 1), 1);
  EXPECT_EQ(Db_getval(alog_count), 0);
  Db_putval(1, acfg_suspend);
  Alrm_tick();
  EXPECT_EQ(Db_getval(acfg_trip_timer, 1), 120);
  Db_putval(0, acfg_suspend);
  for (int i = 0; i < 120; i++) Alrm_tick();
  EXPECT_EQ(Db_getval(acfg_trip_timer, 1), 0);
  // A pending start of 1 marks a delay that has run out, which is why a running one must be
  // greater than 1.
  EXPECT_EQ(Db_getval(acfg_pend_start, 1), 1);
  EXPECT_EQ(Db_getval(alog_count), 0);
  // The last tick does not log anything itself; the entry is made by the next check that still
  // finds the condition.
  EXPECT_TRUE(Alarm_check_value(39, 1, 2, 1, 30.0));
  EXPECT_EQ(Db_getval(alog_count), 1);
}

TEST_F(AlarmTest, ConditionGoneDuringDelayCancelsWithoutEntry) {
  Make_slot(0, 39, 1, 2, 1, 1, 35.0, 2, 1);
  Alarm_check_value(39, 1, 2, 1, 30.0);
  Alarm_check_value(39, 1, 2, 1, 40.0);
  // A cancelled timer reads idle rather than 0, because 0 means that the delay ran out and the
  // next check may log.
  EXPECT_EQ(Db_getval(acfg_trip_timer, 1), int32_t(ALARM_TIMER_IDLE));
  EXPECT_EQ(Db_getval(acfg_pend_start, 1), 0);
  EXPECT_EQ(Db_getval(alog_count), 0);
}

TEST_F(AlarmTest, CountTripsWithinPeriod) {
  Make_slot(0, 25, 1, 1, 0, 8, 0, 10, 1);   // period 600 s
  Db_putval(5000, syst_current_day_sec);
  uint32_t times[99] = {};
  times[0] = 5000 - 700;
  times[1] = 5000 - 100;
  uint8_t cursor = 2;
  // The trip being counted is added to the stored ones: 700 s ago is outside the 600 s period and
  // 100 s ago is inside, so the answer is 1 + 1 = 2, and the cursor moves on by one.
  EXPECT_EQ(Count_trips_in_period(0, 2, &cursor, times), 2);
  EXPECT_EQ(cursor, 3);
  // A time after the current second of the day is yesterday's.
  Db_putval(100, syst_current_day_sec);
  uint32_t t2[99] = {};
  t2[0] = 86000;   // 500 s ago across midnight
  uint8_t c2 = 1;
  // The age is 86400 - 86000 + 100 = 500 s, within the period, so the stored trip counts together
  // with the new one.
  EXPECT_EQ(Count_trips_in_period(0, 1, &c2, t2), 2);
}

TEST_F(AlarmTest, ScheduleWindows) {
  // A start later than the stop spans midnight, so 2300 and 500 are inside and 1200 is not. Equal
  // start and stop leave the window open at 1200, and the stop time itself is already outside.
  EXPECT_TRUE(Alarm_window_open(2200, 600, 2300));
  EXPECT_TRUE(Alarm_window_open(2200, 600, 500));
  EXPECT_FALSE(Alarm_window_open(2200, 600, 1200));
  EXPECT_TRUE(Alarm_window_open(800, 800, 1200));
  EXPECT_FALSE(Alarm_window_open(800, 1700, 1700));
}

TEST_F(AlarmTest, RepeatedTestAlarmFromOneSecondTick) {
  Db_putval(0, acfg_test_time_unit);
  Db_putval(5, acfg_test_time_count);
  Db_putval(2, acfg_test_select_rate);   // its write action starts the timer at 5 seconds
  // This must follow the rate, whose write action would put 5 back. Three ticks are then enough to
  // raise the alarm, and the timer reloads with the full 5.
  Db_putval(3, acfg_test_timer);
  Alrm_tick();
  Alrm_tick();
  EXPECT_EQ(Db_getval(alog_count), 0);
  Alrm_tick();
  EXPECT_EQ(Db_getval(alog_count), 1);
  EXPECT_EQ(Db_getval(acfg_test_timer), 5);
}

TEST_F(AlarmTest, OverrideTimersStopAt162) {
  Db_putval(3, alma_override_timer, 162);
  for (int i = 0; i < 3; i++) Alrm_tick();
  // An override timer that has run out reads idle, unlike a trip timer, which stays at 0.
  EXPECT_EQ(Db_getval(alma_override_timer, 162), int32_t(ALARM_TIMER_IDLE));
}
