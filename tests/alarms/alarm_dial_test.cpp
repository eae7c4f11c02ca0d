// Dial-out channels: the channel test, the entries due, a modem report call and a printout
// through the simulated modem and printer, the call's failures and the printed page.
#include "port/PORT-MODEM.h"
#include "port/PORT-PRINT.h"
#include "tests/alarms/alarm_fixture.h"

namespace {
class AlarmDial : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    // These entries must be set after the base SetUp, which gives every task but ALRM the
    // releasing entry. The base TearDown puts the saved entries back.
    Set_task_entry(MODM, Modm_task);   // the simulated modem and printer answer
    Set_task_entry(R232, R232_task);
    Dial_out_forget();
    Port_modem_clear();
    Port_printer_clear();
    // All seven weekday bits are set, so a channel with the day mask 0x7f matches.
    Db_putval(0x7f, syst_current_bit_day);
    Db_putval(1200, syst_current_time);
    // Test alarms get action 1, the column that Open_channel selects for its channel.
    Db_putval(1, alms_test_alarm_action);
  }
  void TearDown() override {
    Dial_out_forget();
    AlarmTest::TearDown();
  }
  // Channel c always open and taking action column 1.
  void Open_channel(int c, const char* number) {
    // The printer channel passes null and keeps its number unset. Channels count from 0 and
    // database elements from 1, hence c + 1.
    if (number) Db_puts(number, comm_phone_number, c + 1);
    Db_putval(1, comm_phone_sched_type, c + 1, 1);
    Db_putval(0x7f, comm_phone_sched_days, c + 1, 1);
    // The channels' rows in the action table start at 13, so channel 0 uses row 13 and channel 7
    // row 20.
    Db_putval(1, acfg_action_sel, 12 + c + 1, 1);
  }
  void Run_queue() {
    while (task_queue_len > 0) Run_pending_task();
  }
  // Ticks until the dialler stands on channel c, at most 8 times, and empties the queue after each
  // tick. The channel is compared after the tick, so Tick_to(0) from channel 0 still ticks at
  // least once. Nothing reports a channel that was not reached.
  void Tick_to(int c) {
    for (int i = 0; i < 8; i++) {
      Dial_out_tick();
      Run_queue();
      if (Get_dial_channel() == c) break;
    }
  }
};
}  // namespace

TEST_F(AlarmDial, EmptyLogDoesNothing) {
  Dial_out_tick();
  EXPECT_EQ(Get_dial_channel(), 0);
}

TEST_F(AlarmDial, ChannelWindows) {
  Open_channel(0, "5551234");
  EXPECT_TRUE(Dial_channel_due(0));
  // The window spans midnight, so 1200 is outside and 2300 inside.
  Db_putval(2200, comm_phone_sched_start, 1, 1);
  Db_putval(600, comm_phone_sched_stop, 1, 1);
  EXPECT_FALSE(Dial_channel_due(0));
  Db_putval(2300, syst_current_time);
  EXPECT_TRUE(Dial_channel_due(0));
  // On a holiday only the holiday masks open a window.
  Db_putval(0x0100, syst_current_bit_day);
  // The weekday mask is still 0x7f, yet the channel closes. Bit 0 of the holiday mask stands for
  // bit 8 of the day word, so the value 1 below opens it again.
  Db_putval(0, comm_phone_sched_hdays, 1, 1);
  EXPECT_FALSE(Dial_channel_due(0));
  Db_putval(1, comm_phone_sched_hdays, 1, 1);
  EXPECT_TRUE(Dial_channel_due(0));
  // No number, or a dial delay running: not due.
  Db_puts(" ", comm_phone_number, 1);
  // The time and the holiday mask still allow the call, so the blank number alone holds the
  // channel back.
  EXPECT_FALSE(Dial_channel_due(0));
}

TEST_F(AlarmDial, ClosedChannelMarksEntriesDelivered) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Tick_to(1);
  // Channel 1 was never opened. Its entry counts as delivered so that it does not wait, and the
  // dial time of 0 sets it apart from a real call, which stamps a time.
  EXPECT_EQ(Db_getval(alog_dial_status, 1, 2), 1);
  EXPECT_EQ(Db_getval(alog_secs_dialed, 1, 2), 0);
}

TEST_F(AlarmDial, ModemCallSendsOneReportPage) {
  Open_channel(0, "5551234");
  Db_puts("Store 7", syst_store_name);
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  // Flag value 2 marks entry 1 as due on channel 0, element 1; a delivered report sets it back to
  // 0.
  Db_putval(2, alog_dial_flags, 1, 1);
  Tick_to(0);
  Run_queue();
  const std::string& log = Port_modem_log();
  EXPECT_NE(log.find("Store 7"), std::string::npos) << log;
  EXPECT_NE(log.find("Alarm Log: Phone 1"), std::string::npos) << log;   // the channel's default name
  EXPECT_NE(log.find("Test Alarm"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(80, '-') + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(Db_getval(alog_dial_status, 1, 1), 1);
  EXPECT_NE(Db_getval(alog_secs_dialed, 1, 1), 0);
  EXPECT_EQ(Db_getval(alog_dial_flags, 1, 1), 0);
}

TEST_F(AlarmDial, PrinterPrintsThePage) {
  Open_channel(7, nullptr);
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Db_putval(2, alog_dial_flags, 1, 8);
  Tick_to(7);
  Run_queue();
  EXPECT_NE(Port_printer_log().find("Test Alarm"), std::string::npos) << Port_printer_log();
  EXPECT_EQ(Db_getval(alog_dial_status, 1, 8), 1);
}

TEST_F(AlarmDial, CallFailuresRestAndReleaseTheChannel) {
  struct Case {
    int answer, info, fault, rest;
  };
  const Case cases[] = {{0x41, 9, 5, 300}, {0x42, 14, 6, 0xffff}, {0x43, 17, 4, 300}, {0x44, 18, 4, 300},
                        {0x45, 20, 4, 300}, {0x47, 19, 4, 300},  {0x50, 15, 5, 300}, {0x77, 16, 4, 300}};
  for (const Case& c : cases) {
    // The delay is preset before each case, so a 300 read afterwards comes from this event and not
    // from the case before. Answer 0x42 is the one that ends with 0xffff.
    Db_putval(0xffff, comm_phone_dial_delay, 1);
    // The line is marked busy first, otherwise the check for a released line would pass without
    // the event doing anything.
    Dial_set_busy(true);
    Remote_dial_event(c.answer);
    EXPECT_FALSE(Dial_busy()) << c.answer;
    EXPECT_EQ(Db_getval(erro_alarm_fault), c.fault) << c.answer;
    EXPECT_EQ(Db_getval(comm_phone_dial_delay, 1), c.rest) << c.answer;
    // The cursor names the element to be written next in a ring of 1000, so the newest record is
    // one before it: element 4 for cursor 5, and element 1000 for cursor 1.
    const int cur = Db_getval(almi_cursor);
    EXPECT_EQ(Db_getval(almi_stat, cur == 1 ? 1000 : cur - 1), c.info) << c.answer;
  }
}

TEST_F(AlarmDial, ReportTextOfNewestEntry) {
  char out[1100];
  // Entries count from 1 for the newest. An empty log, a number past the last entry and the number
  // 0 all give an empty text.
  EXPECT_STREQ(Alarm_report_text(out, 1), "");
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Alarm_report_text(out, 1);
  const std::string head = "none (#0)\n072\n000\n000\n000\n001\n000\n";
  const std::string rec(out);
  // rfind with position 0 can match at the start only, so this is a prefix test. The text between
  // this head and the tail is not compared.
  EXPECT_EQ(rec.rfind(head + "System Alarms\nTest Alarm\nVQC74\n255\nA00\n", 0), 0u) << out;
  const std::string tail = "\nTrip\nAlarm if error\nNO\n1\n";
  // Without this stop, a shorter text would make the unsigned subtraction below wrap around and
  // substr throw.
  ASSERT_GE(rec.size(), tail.size());
  EXPECT_EQ(rec.substr(rec.size() - tail.size()), tail) << out;
  EXPECT_STREQ(Alarm_report_text(out, 2), "");
  EXPECT_STREQ(Alarm_report_text(out, 0), "");
}
