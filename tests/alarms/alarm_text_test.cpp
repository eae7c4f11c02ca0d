// Alarm texts against their quoted forms: condition, acknowledgement, date and time, state lines,
// names, the description line and the alarm-log lines.
#include "Database/STDCNVRT.h"
#include "tests/alarms/alarm_fixture.h"

namespace {
uint32_t Secs_of(int year, int month, int day, int hour, int minute) {
  Clock_rec r{};
  r.second = 0;
  r.minute = uint8_t(minute);
  r.hour = uint8_t(hour);
  r.day = uint8_t(day);
  r.month = uint8_t(month);
  r.year = uint8_t(year % 100);
  r.century = uint8_t(year / 100);
  r.weekday = 1;
  return Clock_to_secs(&r);
}
std::string Degf() { return Get_list_phrase(4499, Unit_code_of_type(18)); }
}  // namespace

TEST_F(AlarmTest, ConditionTextOfHighLimitWithDelays) {
  char out[128];
  struct Case {
    int count, unit;
    std::string tail;
  } cases[] = {{5, 1, " for 5 minutes"}, {1, 1, " for 1 minute"}, {0, 1, " "}, {2, 2, " for 2 hours"},
               {30, 0, " for 30 seconds"}};
  Db_putval(3, syst_mmiunits_temp);   // the user's temperatures in degrees F
  for (const Case& c : cases) {
    Make_slot(0, 1, 3, 0, 0, 2, 35.0, c.count, c.unit);
    Alarm_value_text(out, 0, 1, 0, 0);
    EXPECT_EQ(std::string(out), "Alarm if above 35.0" + Degf() + c.tail) << c.count << " " << c.unit;
  }
}

TEST_F(AlarmTest, ConditionTextOfCountLeakAndStatusAlarms) {
  char out[128];
  Make_slot(0, 25, 1, 1, 0, 8, 0, 2, 2);
  Db_putval(3, acfg_cycles, 1);
  EXPECT_STREQ(Alarm_value_text(out, 0, 25, 0, 0), "Alarm if above 3 Cycles in 2 hours");
  Make_slot(1, 180, 1, 0, 0, 2, 35.2, 0, 1);
  Alarm_value_text(out, 1, 180, 0, 0);
  EXPECT_EQ(std::string(out).rfind("Alarm if above 352", 0), 0u) << out;
  EXPECT_STREQ(Alarm_value_text(out, 0, 72, 0, 0), "Alarm if error");
  EXPECT_STREQ(Alarm_value_text(out, 0, 191, 0, 0), "Breaker fault");
  const uint8_t kept = Alarm_text_language;
  Alarm_value_text(out, 0, 72, 0, 3);
  EXPECT_EQ(Alarm_text_language, kept);
}

TEST_F(AlarmTest, AcknowledgeTextForms) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Alarm_acknowledge_slot(0, 0x0005);
  char out[128];
  EXPECT_STREQ(Alarm_ack_text(out, 0, 3, 0), "Auto");
  EXPECT_STREQ(Alarm_ack_text(out, 0, 0, 0), "Level 0 Account 05");
  EXPECT_STREQ(Alarm_ack_text(out, 0, 2, 0), "0-5");
  EXPECT_STREQ(Alarm_ack_text(out, 0, 9, 0), "0-5");
}

TEST_F(AlarmTest, TimeAndDateTexts) {
  char out[32];
  EXPECT_STREQ(Format_alarm_time(out, Secs_of(2024, 3, 9, 0, 5), 0), "12:05AM");
  EXPECT_STREQ(Format_alarm_time(out, Secs_of(2024, 3, 9, 13, 5), 1), "13:05  ");
  EXPECT_STREQ(Format_alarm_time(out, Secs_of(2024, 3, 9, 13, 5), 0), "01:05PM");
  EXPECT_STREQ(Format_alarm_date(out, Secs_of(2024, 3, 9, 13, 5), 0), "03/09/24");
  EXPECT_STREQ(Format_alarm_date(out, Secs_of(2024, 3, 9, 13, 5), 5), "09/03/24");
}

TEST_F(AlarmTest, StateTextLines) {
  char out[128];
  EXPECT_STREQ(Alarm_state_text(out, 0, 1), "error");
  Make_slot(0, 39, 1, 1, 0, 1, 35.0, 1, 1);
  Make_slot(1, 38, 1, 1, 0, 2, 40.0, 1, 1);
  Db_putval(2, acfg_cursor);
  Db_putval(0xff, acfg_enable, 2);   // the newest slot deleted: the older one is position 0
  Alarm_state_text(out, 0, 1);
  EXPECT_EQ(std::string(out).rfind("Low Temperature  ", 0), 0u) << out;
  EXPECT_STREQ(Alarm_state_text(out, 0, 2), "  OK");
  Db_putval(Alarm_now() - 10, acfg_pend_start, 1);
  EXPECT_STREQ(Alarm_state_text(out, 0, 2), "   50");
  Db_putval(Alarm_now() - 61, acfg_pend_start, 1);
  EXPECT_STREQ(Alarm_state_text(out, 0, 2), " Trip");
  EXPECT_NE(Db_getval(acfg_pend_start, 1), 0);
  Db_putval(Alarm_now() - 62, acfg_pend_start, 1);
  EXPECT_STREQ(Alarm_state_text(out, 0, 2), " Trip");
  EXPECT_EQ(Db_getval(acfg_pend_start, 1), 0);
  EXPECT_STREQ(Alarm_state_text(out, 0, 4), "Error 4");
}

TEST_F(AlarmTest, NamesAndAddresses) {
  char out[64];
  EXPECT_STREQ(Alarm_bpidx_name(out, ALARM_GENERIC, -1, 0), "type error");
  EXPECT_STREQ(Alarm_bpidx_name(out, 72, -1, 0), "Test Alarm");
  EXPECT_STREQ(Bdpt_addr_or_stars(out, 6, 0), "  *");
  EXPECT_STREQ(Bdpt_addr_or_stars(out, 2, 0), "**-*.*");
  EXPECT_STREQ(Bpidx_name_text(out, 7, 17, 0), "Error bpidx:7");
}

TEST_F(AlarmTest, DescriptionAndLogLines) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  char out[160];
  Alarm_desc_line(out, 0, 0);
  EXPECT_STREQ(out, "Test Alarm        VQ2-SC740 Unit   0    ");
  EXPECT_EQ(std::strlen(out), 40u);
  EXPECT_EQ(Alarm_log_line(out, 1, 1, -1, 0, 0, 0), 0);
  EXPECT_STREQ(out, "Test Alarm        VQ2-SC740 Unit   0    ");
  Alarm_log_line(out, 1, 0, -1, 0, 0, 0);
  EXPECT_STREQ(out, "Error 0");
  Alarm_log_line(out, 1, 17, -1, 0, 0, 0);
  EXPECT_STREQ(out, "Error 17");
  std::strcpy(out, "old");
  Alarm_log_line(out, 1, 9, -1, 0, 0, 0);   // written on every path
  EXPECT_STREQ(out, "");
  Alarm_log_line(out, 1, 3, -1, 0, 0, 0);
  EXPECT_EQ(std::string(out), "Alarm if error" + std::string(15, ' ') + "Ack: No");
  Alarm_log_line(out, 1, 4, -1, 0, 0, 0);
  EXPECT_STREQ(out, "Trip");
  Alarm_log_line(out, 1, 13, -1, 0, 0, 0);
  EXPECT_STREQ(out, "No");
}

TEST_F(AlarmTest, LogLinePositionsFilterAndDirectSlot) {
  for (int i = 0; i < 3; i++) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  Alarm_acknowledge_slot(1, 0x0102);   // the middle entry acknowledged
  char out[160];
  EXPECT_EQ(Alarm_log_line(out, 2, 1, -1, 0, 0, 0), 0);   // the second unacknowledged: the oldest
  EXPECT_EQ(Alarm_log_line(out, 1, 1, -1, 0xfe, 0, 0), 1);
  EXPECT_EQ(Alarm_log_line(out, -3, 1, -1, 0, 0, 0), 2);
  // Reset by the system: the account pair shows as 99-1.
  Db_putval(Alarm_now(), alog_secs_man_cleared, 3);
  Db_putval(0, alog_cleared_by, 3);
  Alarm_log_line(out, -3, 16, -1, 0, 0, 0);
  EXPECT_NE(std::string(out).find(" (99-1)"), std::string::npos) << out;
}
