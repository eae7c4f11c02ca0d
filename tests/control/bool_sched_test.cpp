// Generic schedules: time windows (midnight, relative times, holidays, defrost), the input delays,
// the state pass and the node commands.
#include "tests/control/site_fixture.h"

namespace {

class Gsp : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Db_putval(1, gsp_count);
  }
  // Schedule 1, time schedule k: type, on, off (HHMM), days and holidays.
  void Window(int k, int type, int on, int off, int days = 127, int hdays = 255) {
    Db_putval(type, gsp_sched_type, k, 1);
    Db_putval(on, gsp_sched_ontime, k, 1);
    Db_putval(off, gsp_sched_offtime, k, 1);
    Db_putval(days, gsp_sched_days, k, 1);
    Db_putval(hdays, gsp_sched_hdays, k, 1);
  }
  // Runs the state pass once with its body (every fourth call runs it).
  void Pass() {
    for (int i = 0; i < 4; ++i) Generic_sched_state_pass();
  }
  int Active(int j) { return Db_getval(gsp_active, 1, j); }
};

TEST_F(Gsp, StandardWindowsAcrossMidnightAndAllDay) {
  struct Case { int on, off, h, m, want; } cases[] = {
      {2200, 600, 23, 0, 1}, {2200, 600, 5, 59, 1}, {2200, 600, 6, 0, 0}, {2200, 600, 12, 0, 0},
      {2200, 600, 22, 0, 1}, {800, 1700, 7, 59, 0}, {800, 1700, 8, 0, 1}, {800, 1700, 17, 0, 0},
      {1000, 1000, 3, 0, 1},  // equal times: all day
  };
  Db_putval(1, gsp_sched_num, 1);
  for (const Case& c : cases) {
    Window(1, 10, c.on, c.off);
    At(c.h, c.m);
    EXPECT_EQ(c.want, Gsp_sched_active(1)) << c.on << "-" << c.off << " at " << c.h << ":" << c.m;
  }
}

TEST_F(Gsp, RelativeTimesFollowBuildingHoursOrTheHoliday) {
  Db_putval(1, gsp_sched_num, 1);
  Window(1, 11, -30, 0);
  // Monday's building hours 0700 to 2200.
  Db_putval(700, syst_building_hours_open, 1);
  Db_putval(2200, syst_building_hours_closed, 1);
  struct Case { int h, m, want; } days[] = {{6, 29, 0}, {6, 30, 1}, {21, 59, 1}, {22, 0, 0}};
  for (const Case& c : days) {
    At(c.h, c.m);
    EXPECT_EQ(c.want, Gsp_sched_active(1)) << c.h << ":" << c.m;
  }
  // Holiday 3 active (weekday bit 0): its record's hours 1000 to 1400 are the reference.
  Db_putval(1000, syst_hol_open_time, 3);
  Db_putval(1400, syst_hol_close_time, 3);
  At(9, 45);
  Db_putval(0x04 << 8, syst_current_bit_day);
  EXPECT_EQ(1, Gsp_sched_active(1));
  At(9, 29);
  Db_putval(0x04 << 8, syst_current_bit_day);
  EXPECT_EQ(0, Gsp_sched_active(1));
}

TEST_F(Gsp, DayAndHolidayBitsSelectTheSchedule) {
  Db_putval(1, gsp_sched_num, 1);
  At(12, 0);  // Monday: bit 0x02
  Window(1, 10, 800, 1700, 0x02, 0);
  EXPECT_EQ(1, Gsp_sched_active(1));
  Window(1, 10, 800, 1700, 0x7d, 0);  // every day but Monday
  EXPECT_EQ(0, Gsp_sched_active(1));
  // A holiday clears the weekday bit: only the holiday bits decide.
  Db_putval(0x01 << 8, syst_current_bit_day);
  EXPECT_EQ(0, Gsp_sched_active(1));
  Window(1, 10, 800, 1700, 0, 0x01);
  EXPECT_EQ(1, Gsp_sched_active(1));
}

TEST_F(Gsp, DefrostWindowIsTwoMinutesFromItsStart) {
  Db_putval(1, gsp_sched_num, 1);
  Db_putval(4, gsp_usage, 1);
  Db_putval(0, gsp_def_auto_stagger, 1);   // a staggered plan's on times are computed
  Window(1, 10, 1000, 1800);
  struct Case { int m, want; } cases[] = {{59, 0}, {0, 1}, {1, 1}, {2, 0}};
  for (const Case& c : cases) {
    At(c.m == 59 ? 9 : 10, c.m);
    EXPECT_EQ(c.want, Gsp_sched_active(1)) << c.m;
  }
}

TEST_F(Gsp, DaylightSavingChangeSkipsOrRepeatsLocalTimes) {
  // The windows compare the local time of day. On the spring change the clock steps from 01:59:59
  // to 03:00: a window 0200-0230 is never active that night and 0100-0300 has ended at 03:00.
  Db_putval(1, gsp_sched_num, 1);
  Window(1, 10, 200, 230);
  for (int hm : {159, 300, 301}) {
    Set_clock(2024, 3, 10, hm / 100, hm % 100);
    EXPECT_EQ(0, Gsp_sched_active(1)) << hm;
  }
  Window(1, 10, 100, 300);
  Set_clock(2024, 3, 10, 1, 59);
  EXPECT_EQ(1, Gsp_sched_active(1));
  Set_clock(2024, 3, 10, 3, 0);
  EXPECT_EQ(0, Gsp_sched_active(1));
  // On the autumn change 01:00-01:59 runs twice; a window 0130-0145 is active in both.
  Window(1, 10, 130, 145);
  for (int pass = 0; pass < 2; ++pass) {
    Set_clock(2024, 11, 3, 1, 35);
    EXPECT_EQ(1, Gsp_sched_active(1)) << "pass " << pass;
  }
}

TEST_F(Gsp, StatePassRunsEveryFourthCallAndCombinesByMode) {
  Db_putval(1, gsp_sched_num, 1);
  Window(1, 10, 800, 1700);
  Db_putval(1, gsp_confirmed, 1);
  Db_putval(0, gsp_sched_ctrl, 1);
  At(12, 0);
  Sput(gsp_active, 0, 1, 1);
  Generic_sched_state_pass();  // the first call runs the body
  EXPECT_EQ(1, Active(1));
  Sput(gsp_active, 0, 1, 1);
  for (int i = 0; i < 3; ++i) Generic_sched_state_pass();
  EXPECT_EQ(0, Active(1));
  Generic_sched_state_pass();
  EXPECT_EQ(1, Active(1));

  Db_putval(7, gsp_oi_bpidx, 1);
  struct Case { int ctrl, confirmed, input, hour, want; } cases[] = {
      {0, 0, 1, 12, 2},  // time only, unconfirmed: no decision
      {1, 0, 1, 3, 1},   // input only
      {2, 0, 1, 12, 2},  // time and input, unconfirmed: no decision
      {2, 1, 1, 3, 0},   // outside the window
      {2, 1, 1, 12, 1},
      {3, 0, 1, 3, 1},   // time or input, unconfirmed: the input alone
      {3, 0, 0, 12, 0},
      {3, 1, 0, 12, 1},
  };
  for (const Case& c : cases) {
    Db_putval(c.ctrl, gsp_sched_ctrl, 1);
    Db_putval(c.confirmed, gsp_confirmed, 1);
    Digi(7, c.input);
    At(c.hour, 0);
    Pass();
    Pass();
    EXPECT_EQ(c.want, Active(1)) << "mode " << c.ctrl << " confirmed " << c.confirmed;
  }
}

TEST_F(Gsp, PreDelayCountsDownBeforeTheInputTurnsOn) {
  Db_putval(1, gsp_sched_ctrl, 1);
  Db_putval(7, gsp_oi_bpidx, 1);
  Db_putval(3, gsp_digi_pre_delay, 1);
  Db_putval(2, gsp_digi_post_delay, 1);
  Digi(7, 0);
  EXPECT_EQ(0, Generic_sched_input_delay(1));  // first call: the input as it is
  Digi(7, 1);
  int want_timer[] = {3, 2, 1, 0};
  int want_out[] = {0, 0, 0, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(want_out[i], Generic_sched_input_delay(1)) << "pass " << i + 1;
    EXPECT_EQ(want_timer[i], Db_getval(gsp_on_timer, 1)) << "pass " << i + 1;
  }
  // Post-delay 2: off at the third pass that sees the input off.
  Digi(7, 0);
  EXPECT_EQ(1, Generic_sched_input_delay(1));
  EXPECT_EQ(2, Db_getval(gsp_off_timer, 1));
  // The input returns during the post-delay: straight back to on.
  Digi(7, 1);
  EXPECT_EQ(1, Generic_sched_input_delay(1));
  EXPECT_EQ(0, Db_getval(gsp_off_timer, 1));
  Digi(7, 0);
  int want_off[] = {1, 1, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(want_off[i], Generic_sched_input_delay(1)) << "off pass " << i + 1;
}

TEST_F(Gsp, ZeroDelaysFollowTheInputAndStampEachSwitchOnce) {
  Db_putval(7, gsp_oi_bpidx, 1);
  Digi(7, 0);
  EXPECT_EQ(0, Generic_sched_input_delay(1));
  char off_first[32];
  Db_gets(off_first, gsp_shtdn_off_time, 1);
  EXPECT_NE(off_first[0], 0);
  Digi(7, 1);
  Set_clock(2024, 6, 10, 13, 0);
  EXPECT_EQ(1, Generic_sched_input_delay(1));
  char on1[32], on2[32];
  Db_gets(on1, gsp_shtdn_on_time, 1);
  Set_clock(2024, 6, 10, 14, 0);
  EXPECT_EQ(1, Generic_sched_input_delay(1));
  Db_gets(on2, gsp_shtdn_on_time, 1);
  EXPECT_STREQ(on1, on2);  // not stamped again while it stays on
  Digi(7, 0);
  EXPECT_EQ(0, Generic_sched_input_delay(1));
}

class Gsp_nodes : public Gsp {
 protected:
  // Controllers 0..n-1 have a device slot and follow schedule 1 for case lighting.
  void Nodes(int n) {
    for (int i = 0; i < n; ++i) {
      Db_raw_put(Db_pidx(octl_generic_file_idx), i, 1);
      Sput(octl_gsp_case_lites, 1, i + 1);
    }
  }
};

TEST_F(Gsp_nodes, CaseLightingIsSentTwiceAndAtMost160ControllersAreCommanded) {
  Nodes(162);
  Db_putval(1, gsp_usage, 1);
  Sput(gsp_active, 1, 1, 1);
  for (int call = 0; call < 4; ++call) Generic_sched_update();
  for (int n : {1, 40, 41, 160}) {
    EXPECT_EQ(1, Sget(octl_gsp_case_lites_state, n)) << n;
    EXPECT_EQ(1, Sget(octl_gsp_case_lites_sent, n)) << n;
  }
  EXPECT_EQ(0, Sget(octl_gsp_case_lites_sent, 161));
  EXPECT_EQ(0, Sget(octl_gsp_case_lites_sent, 162));
  for (int call = 0; call < 8; ++call) Generic_sched_update();
  EXPECT_EQ(2, Sget(octl_gsp_case_lites_sent, 1));  // twice, then no more
  // A change starts the count again.
  Sput(gsp_active, 0, 1, 1);
  Generic_sched_update();
  EXPECT_EQ(0, Sget(octl_gsp_case_lites_state, 1));
  EXPECT_EQ(1, Sget(octl_gsp_case_lites_sent, 1));
  // No decision: nothing is sent, each controller keeps the last state sent.
  Sput(gsp_active, 2, 1, 1);
  for (int call = 0; call < 4; ++call) Generic_sched_update();
  EXPECT_EQ(1, Sget(octl_gsp_case_lites_state, 41));
  EXPECT_EQ(2, Sget(octl_gsp_case_lites_sent, 41));
}

TEST_F(Gsp_nodes, NightSetbackThreeSendsAndDefrostStartsThreeTimes) {
  Nodes(1);
  Sput(octl_gsp_nite_setbk, 1, 1);
  Db_putval(2, gsp_usage, 1);
  Sput(gsp_active, 1, 1, 1);
  for (int call = 0; call < 20; ++call) Generic_sched_update();
  EXPECT_EQ(3, Sget(octl_gsp_nite_setbk_sent, 1));
  Sput(octl_gsp_defrost, 1, 1);
  Db_putval(4, gsp_usage, 1);
  // One controller is handled once in four calls: three handling passes send three starts.
  for (int call = 0; call < 12; ++call) Generic_sched_update();
  EXPECT_EQ(3, Sget(octl_gsp_defrost_sent, 1));
  char when[32];
  Db_gets(when, gsp_def_starttime, 1);
  EXPECT_NE(when[0], 0);
}

}  // namespace

// The weekday number: the holiday whose single bit is set in the high byte of today's day bits.
TEST_F(Site_fixture, WeekdayNumberOfASingleHolidayBit) {
  struct Row {
    int bits, number;
  } rows[] = {{0x0002, 0}, {0x0100, 1}, {0x0402, 3}, {0x8000, 8}, {0x0300, 0}, {0xFF00, 0}};
  for (const Row& r : rows) {
    Sput(syst_current_bit_day, r.bits);
    EXPECT_EQ(r.number, Weekday_number()) << std::hex << r.bits;
  }
}
