// Alarm output channels: relay pulses by stop mode, restarts, repeats, building-hours selection,
// the relay commands between units and the alarm box refresh. Alarm relay 1 (channel 0) is on this
// controller at digital output 3; alarms 67 and 70 act with action 1.
#include "tests/alarms/alarm_fixture.h"

namespace {

constexpr int RELAY_POINT = 3;

class AlarmChannelTest : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    // The task's first start creates the channel timers.
    Task_msg* m = nullptr;
    ASSERT_EQ(Get_buffer(0, &m), 1);
    std::memset(m, 0, sizeof *m);
    m->type = MSG_INITIALIZE;
    Alrm_task(m);
    ASSERT_TRUE(Alarm_timers_created());
    Db_putval(RELAY_POINT, glob_alarm_relay, 1);
    Db_putval(0, acfg_rly_740_addr, 1);
    for (int n : {alms_modem_fail, alms_no_dialtone}) Db_putval(2, n);
    Db_putval(1, alms_modem_fail_action);
    Db_putval(1, alms_no_dialtone_action);
    Db_putval(1, acfg_action_sel, 1, 1);   // channel 0 takes action column 1 always
    Db_putval(0, acfg_action_dly, 1);
  }
  static void Channel(int stop_mode, int duration, int unit) {
    Db_putval(stop_mode, acfg_action_stop, 1);
    Db_putval(duration, acfg_action_dur, 1);
    Db_putval(unit, acfg_action_dur_uom, 1);
  }
  static void Pump() {
    while (task_queue_len > 0) Run_pending_task();
  }
  // Lets ms pass in 500 ms steps, with the timers that fall due and the messages they cause.
  static void Run_for(uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += 500) {
      Port_advance_clock(500);
      Port_run_due_timers(Port_now_ms());
      Pump();
    }
  }
  static void Raise(int n) {
    Alarm_post(n, 0, 0, 0, 1);
    Pump();
  }
  static int Relay() { return Db_getval(digi_current_value, BPINDEX, RELAY_POINT); }
  // Log slot of the newest entry of alarm n, -1 none.
  static int Slot_of(int n) {
    for (int k = 0; k < Db_getval(alog_count); k++)
      if (Db_getval(alog_lookup, Alarm_log_slot(k) + 1) == n) return Alarm_log_slot(k);
    return -1;
  }
  static void Reset(int slot) {
    Db_putval(0, alog_status, slot + 1);
    Db_putval(Alarm_now(), alog_secs_man_cleared, slot + 1);
    if (Db_getval(alog_secs_cleared, slot + 1) == 0) Db_putval(Alarm_now(), alog_secs_cleared, slot + 1);
    Alarm_stop_channels(slot);
    Pump();
  }
  static void Ack(int n) {
    Alarm_acknowledge_slot(Slot_of(n), 0x0101);
    Pump();
  }
};

}  // namespace

TEST_F(AlarmChannelTest, AckModeHoldsTheRelayUntilEveryAlarmIsAcknowledged) {
  Channel(1, 10, 0);
  Raise(67);
  EXPECT_EQ(Relay(), 1);
  Raise(70);   // restarts the active channel: off, on again 15 s later
  EXPECT_EQ(Relay(), 0);
  Run_for(16000);
  EXPECT_EQ(Relay(), 1);
  Run_for(12000);   // the duration has run out: two alarms still unacknowledged
  EXPECT_EQ(Relay(), 1);
  Ack(67);
  EXPECT_EQ(Relay(), 1);
  Ack(70);
  EXPECT_EQ(Relay(), 0);
  EXPECT_EQ(Db_getval(alog_unit_has_alarm, 1, 1), 0);
}

TEST_F(AlarmChannelTest, TimeModeDropsAfterTheDurationCountedFromARestart) {
  Channel(0, 10, 0);
  Raise(67);
  EXPECT_EQ(Relay(), 1);
  Run_for(5000);
  Raise(70);   // 5 s in: restarted, on again after 15 s, then 10 s
  Run_for(14000);
  EXPECT_EQ(Relay(), 0);
  Run_for(2000);
  EXPECT_EQ(Relay(), 1);
  Run_for(7000);
  EXPECT_EQ(Relay(), 1);
  Run_for(3000);
  EXPECT_EQ(Relay(), 0);   // although both alarms are still active
  EXPECT_EQ(Alarm_log_find_active(67, 0, 0, 0), 1);
}

TEST_F(AlarmChannelTest, AckRepeatTakesTheAcknowledgementBackAndPulsesAgain) {
  Channel(4, 10, 0);
  Db_putval(1, acfg_action_repeat_dly);
  Raise(67);
  const int slot = Slot_of(67);
  Run_for(12000);
  EXPECT_EQ(Relay(), 1);
  Ack(67);
  EXPECT_EQ(Relay(), 0);
  Db_putval(0, alog_alarm_warning);
  Run_for(55000);
  EXPECT_EQ(Relay(), 0);
  Run_for(6000);   // one minute after the acknowledgement
  EXPECT_EQ(Relay(), 1);
  EXPECT_EQ(Db_getval(alog_acknowledge, slot + 1), 0);
  EXPECT_EQ(Db_getval(alog_alarm_warning), 1);
}

TEST_F(AlarmChannelTest, ClearModeWithHeldDurationStaysOnUntilReturnedAndAcknowledged) {
  Channel(2, 99, 1);   // 99 minutes: held
  Raise(67);
  Run_for(100 * 60 * 1000);
  EXPECT_EQ(Relay(), 1);
  Alarm_post(67, 0, 0, 0, 0);   // returned to normal, not acknowledged
  Pump();
  EXPECT_EQ(Relay(), 1);
  Ack(67);
  EXPECT_EQ(Relay(), 0);
  // Acknowledged while active: on until the entry is reset (returned to normal and cleared by
  // hand, as the local clear marks it) and no other entry needs the channel.
  Reset(Slot_of(67));
  Raise(70);
  EXPECT_EQ(Relay(), 1);
  Ack(70);
  EXPECT_EQ(Relay(), 1);
  Reset(Slot_of(70));
  EXPECT_EQ(Relay(), 0);
}

TEST_F(AlarmChannelTest, BuildingHoursSelection) {
  Db_putval(0, syst_current_dow);
  Db_putval(700, syst_building_hours_open, 1);
  Db_putval(2100, syst_building_hours_closed, 1);
  struct Case { int now; bool s0, s1, s2, s3; } cases[] = {
      {6 * 60, false, true, false, true},
      {7 * 60, false, true, true, false},
      {12 * 60, false, true, true, false},
      {22 * 60, false, true, false, true},
  };
  for (const Case& c : cases) {
    Db_putval(c.now, syst_current_day_min);
    EXPECT_EQ(Alarm_hours_allow(0), c.s0) << c.now;
    EXPECT_EQ(Alarm_hours_allow(1), c.s1) << c.now;
    EXPECT_EQ(Alarm_hours_allow(2), c.s2) << c.now;
    EXPECT_EQ(Alarm_hours_allow(3), c.s3) << c.now;
  }
  // Outside building hours (22:00) a selection of 2 does not start the channel, 3 does.
  Channel(0, 10, 0);
  Db_putval(2, acfg_action_sel, 1, 1);
  Raise(67);
  EXPECT_EQ(Relay(), 0);
  Alarm_post(67, 0, 0, 0, 0);
  Pump();
  Db_putval(3, acfg_action_sel, 1, 1);
  Raise(70);
  EXPECT_EQ(Relay(), 1);
}

TEST_F(AlarmChannelTest, RelayCommandsFromUnitsHoldTheRelayUntilTheLastReleases) {
  Alarm_relay_message(0, 1, 1, 0);
  Alarm_relay_message(2, 1, 1, 0);
  EXPECT_EQ(Relay(), 1);
  Alarm_relay_message(0, 1, 0, 1);
  EXPECT_EQ(Relay(), 1);   // unit 2 still demands it
  Alarm_relay_message(2, 1, 0, 3);
  EXPECT_EQ(Relay(), 0);
  EXPECT_EQ(Db_getval(acfg_action_comp_state, 1), 0);
  Alarm_relay_message(2, 1, 1, 0);
  Alarm_relay_message(2, 1, 0, 4);   // a restart: off, the channel still counts as on
  EXPECT_EQ(Relay(), 0);
  EXPECT_EQ(Db_getval(acfg_action_comp_state, 1), 1);
  // Out of range: ignored.
  Alarm_relay_message(10, 1, 1, 0);
  Alarm_relay_message(0, 11, 1, 0);
  EXPECT_EQ(Relay(), 0);
  // An overridden output is not switched; an enable input that is off keeps the relay off.
  Db_putval(2, digi_override_status, BPINDEX, RELAY_POINT);
  Alarm_relay_message(0, 1, 1, 0);
  EXPECT_EQ(Relay(), 0);
  Db_putval(0, digi_override_status, BPINDEX, RELAY_POINT);
  Db_putval(1, glob_oab_enable_oi_needed, 1);
  Db_putval(9, glob_oab_enable_oi, 1);
  Alarm_relay_message(0, 1, 1, 0);
  EXPECT_EQ(Relay(), 0);
  Db_putval(1, digi_current_value, BPINDEX, 9);
  Alarm_relay_message(0, 1, 1, 0);
  EXPECT_EQ(Relay(), 1);
}

// Each relay that needs an enable input waits for its own input: relay 1 (output 3) on input 9,
// relay 2 (output 4) on input 10.
TEST_F(AlarmChannelTest, EachRelaySwitchesByItsOwnEnableInput) {
  constexpr int SECOND_RELAY = 4;
  Db_putval(SECOND_RELAY, glob_alarm_relay, 2);
  Db_putval(0, acfg_rly_740_addr, 2);
  for (int r : {1, 2}) Db_putval(1, glob_oab_enable_oi_needed, r);
  Db_putval(9, glob_oab_enable_oi, 1);
  Db_putval(10, glob_oab_enable_oi, 2);
  ASSERT_EQ(Db_getval(glob_oab_enable_oi, 1), 9);
  ASSERT_EQ(Db_getval(glob_oab_enable_oi, 2), 10);
  auto output = [](int point) { return Db_getval(digi_current_value, BPINDEX, point); };
  auto cycle = [](int relay) {
    Alarm_relay_message(0, relay, 0, 4);
    Alarm_relay_message(0, relay, 1, 0);
  };
  const struct {
    int input9, input10, relay1, relay2;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
  for (const auto& c : cases) {
    Db_putval(c.input9, digi_current_value, BPINDEX, 9);
    Db_putval(c.input10, digi_current_value, BPINDEX, 10);
    cycle(1);
    cycle(2);
    EXPECT_EQ(output(RELAY_POINT), c.relay1) << c.input9 << c.input10;
    EXPECT_EQ(output(SECOND_RELAY), c.relay2) << c.input9 << c.input10;
  }
}

TEST_F(AlarmChannelTest, AlarmBoxFollowsTheChannelStateAtRefresh) {
  Db_putval(1, acfg_action_sel, 21, 1);
  this_74_addr = 2;
  Db_putval(1, acfg_action_comp_state, 21);
  Alarm_channel_refresh(20);
  EXPECT_EQ(Db_getval(acfg_buzz_led_oab_state, 3), 1);
  Db_putval(0, acfg_action_comp_state, 21);
  Alarm_channel_refresh(20);
  EXPECT_EQ(Db_getval(acfg_buzz_led_oab_state, 3), 0);
  this_74_addr = 0;
}

// The return to normal of alarm 67 while alarm 70 (action 1) is active or not, for an action that
// leaves its entry standing (1), a self-resetting one (9) and one resetting and acknowledging it
// (12): the relay (clear mode, held) stays on while an entry still needs it, the warning and the
// critical flag follow the entries still active, at the levels their alarms have at the return.
TEST_F(AlarmChannelTest, ReturnToNormalByActionKindWithAnotherAlarmActive) {
  struct Case {
    int action;
    int other_level;        // 0: alarm 70 not raised
    bool other_lowered;     // alarm 70's level set to 2 while it is active, before the return
    int relay, warning, critical;
  };
  const Case cases[] = {
      {1, 0, false, 1, 0, 0},    // the entry stands, the relay with it
      {9, 0, false, 1, 0, 0},    // reset, but not acknowledged: the clear mode holds the relay
      {12, 0, false, 0, 0, 0},   // reset and acknowledged: nothing needs the relay
      {12, 2, false, 1, 1, 0},
      {12, 4, false, 1, 1, 1},
      {12, 4, true, 1, 1, 0},
      {9, 4, false, 1, 1, 1},
      {9, 4, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << ", other level " << c.other_level
                                    << (c.other_lowered ? " lowered" : ""));
    TearDown();
    SetUp();
    Channel(2, 99, 1);
    Db_putval(1, acfg_action_sel, 1, 4);   // the column of action 12 too
    Db_putval(c.action, alms_modem_fail_action);
    if (c.other_level) {
      Db_putval(c.other_level, alms_no_dialtone);
      Raise(70);
    }
    Raise(67);
    Run_for(16000);   // a raise while the channel runs restarts it
    EXPECT_EQ(Relay(), 1);
    if (c.other_lowered) Db_putval(2, alms_no_dialtone);
    Alarm_post(67, 0, 0, 0, 0);
    Pump();
    EXPECT_EQ(Relay(), c.relay);
    EXPECT_EQ(Db_getval(alog_alarm_warning), c.warning);
    EXPECT_EQ(Db_getval(syst_flags) & 2, c.critical ? 2 : 0);
    EXPECT_EQ(Db_getval(alog_secs_man_cleared, Slot_of(67) + 1) != 0, c.action >= 9);
  }
}

// The critical flag follows each active entry's level as its alarm has it now: a numbered alarm with
// two indexes at its own entry's indexes (never at another element of its level parameter), and a
// configured entry at its slot's level (never at the element its slot parameter holds).
TEST_F(AlarmChannelTest, CriticalFlagReadsEachEntrysLevelWhereItsAlarmKeepsIt) {
  const int lv = Alarm_def[29].level_pnum;
  ASSERT_EQ(Alarm_param_dims(lv), 2);
  auto levels_at_two = [&] {
    for (int a = 1; a <= 3; a++)
      for (int b = 1; b <= 2; b++) Alarm_parm_put(lv, a, b, 0, 2);
  };
  levels_at_two();
  Alarm_post(29, 1, 2, 0, 1);
  Alarm_post(29, 3, 1, 0, 1);
  Pump();
  ASSERT_EQ(Db_getval(alog_count), 2);
  struct Case {
    int a, b;
    bool critical;
  };
  const Case cases[] = {
      {2, 1, false},   // the indexes of the older entry the other way round
      {1, 1, false},
      {3, 2, false},
      {3, 1, true},    // the newer entry
      {1, 2, true},    // the older one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level 4 at " << c.a << "," << c.b);
    levels_at_two();
    Alarm_parm_put(lv, c.a, c.b, 0, 4);
    EXPECT_TRUE(Alarm_scan_active());
    EXPECT_EQ(Db_getval(syst_flags) & 2, c.critical ? 2 : 0);
  }

  levels_at_two();
  Make_slot(5, 29, 2, 1, 0, 2, 50.0, 0, 1, 4);   // its slot parameter's element (2, 1) now holds 5
  Alarm_post_configured(5, 60, 2, 1);
  Pump();
  ASSERT_EQ(Db_getval(alog_count), 3);
  EXPECT_TRUE(Alarm_scan_active());
  EXPECT_EQ(Db_getval(syst_flags) & 2, 2);
  Db_putval(2, acfg_enable, 6);
  Alarm_parm_put(lv, 2, 1, 0, 4);
  EXPECT_TRUE(Alarm_scan_active());
  EXPECT_EQ(Db_getval(syst_flags) & 2, 0);
}
