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
  const int32_t stale = Alarm_now() - 3600;
  Db_putval(stale, acfg_pend_start, 1);
  EXPECT_STREQ(Alarm_state_text(out, 0, 2), " Trip");
  EXPECT_EQ(Db_getval(acfg_pend_start, 1), stale);   // a getter: nothing written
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

namespace {
// Log slot 0 as the description reads it.
void Entry(int n, int a1, int a2, int cfg = 0xffff) {
  Db_putval(n, alog_lookup, 1);
  Db_putval(a1, alog_arg1, 1);
  Db_putval(a2, alog_arg2, 1);
  Db_putval(cfg, alog_config_index, 1);
}
std::string Desc() {
  char out[64];
  return Alarm_desc_line(out, 0, 0);
}
std::string Col(const std::string& line, size_t from, size_t width) { return line.substr(from, width); }
}  // namespace

TEST_F(AlarmTest, DescriptionOfIoCommunicationAlarmByBoardAddressing) {
  struct Case { int legacy, node, addr; const char* point; const char* a; } cases[] = {
      {1, 2, 23, "RO8 Board", "207"},   // relay board, legacy addressing: board and point
      {0, 2, 23, "RO8 Board", " 23"},
      {0, 1, 5, "OI8 Board", "  5"},
      {2, 4, 9, "VO4 Board", "  9"},
      {1, 5, 40, "Case", " 40"},        // a node kind above the boards keeps the plain address
      {0, 19, 3, "**", "  3"},
  };
  for (const Case& c : cases) {
    Db_putval(c.legacy, ecio_legacy_iotype);
    Entry(69, c.node, c.addr);
    const std::string d = Desc();
    EXPECT_EQ(Col(d, 18, 15), (c.point + std::string(15, ' ')).substr(0, 15)) << c.node;
    EXPECT_EQ(Col(d, 34, 6), (c.a + std::string(6, ' ')).substr(0, 6)) << c.node;
    char a[32];
    EXPECT_STREQ(Alarm_addr_text(a, 0, 0), c.a);
  }
}

TEST_F(AlarmTest, DescriptionOfFileErrorIsOneLine) {
  Entry(225, 12, 0);
  EXPECT_EQ(Desc(), "Parse Error            Unknown          ");
  Entry(225, 11, 0);
  EXPECT_EQ(Desc(), "Unable to load file -  device.lst       ");
  char a[32];
  this_74_addr = 3;
  EXPECT_STREQ(Alarm_addr_text(a, 0, 0), " 3");   // the address alone: this controller's unit
  this_74_addr = 0;
}

TEST_F(AlarmTest, DescriptionOfSuspendedRackZoneAndNoFloatAlarms) {
  Db_puts("3", refr_racks_id, 3);
  this_74_addr = 2;
  Entry(178, 3, 0);
  EXPECT_EQ(Col(Desc(), 18, 22), "Rack 3           2    ");
  this_74_addr = 0;

  // A lighting zone named by the user: its edited name.
  int user_item = -1;
  for (int v = 0; v < 64 && user_item < 0; v++)
    if (std::string(Get_list_phrase_out(4344, v)) == Get_phrase_out(3748)) user_item = v;
  ASSERT_GE(user_item, 0);
  Db_putval(user_item, lite_zone_name_type, 4);
  Db_puts("Front Windo", lite_zone_edited_name, 4);
  Entry(191, 4, 0);
  EXPECT_EQ(Col(Desc(), 18, 15), "Front Windo    ");

  // Offlines no float: the generic pack node of the group; the address alone agrees.
  Entry(246, 2, 0);
  const std::string d = Desc();
  char a[32];
  EXPECT_EQ((std::string(Alarm_addr_text(a, 0, 0)) + "      ").substr(0, 6), Col(d, 34, 6));
}

TEST_F(AlarmTest, CaseControllerSensorFailureNamesTheSensor) {
  char text[64];
  // Node 5 assigned to a compressor: the caller's text stays, cut at 17 characters.
  Db_putval(rfcp_bitz, boot_octl_pnum, BPINDEX, 5);
  std::strcpy(text, "Sensor failure and more");
  EXPECT_STREQ(Alarm_cfg_point_text(text, 5, 3), "Sensor failure an");
  // Node 6 is the controller of group 1, circuit 2.
  Db_putval(rf16_addr, boot_octl_pnum, BPINDEX, 6);
  Db_putval(1, boot_octl_dim1, BPINDEX, 6);
  Db_putval(2, boot_octl_dim2, BPINDEX, 6);
  struct Case { int name_type, code; const char* want; } cases[] = {
      {2, 3, "Fail Dairy top"}, {0, 3, "Fail Case Temp"}, {0, 15, "Fail Disch A"}, {2, 16, "Fail Disch B"},
      {0, 9, "Sensor failure"},
  };
  Db_puts("Dairy top", rf16_ud_case_name, 1, 2);
  for (const Case& c : cases) {
    Db_putval(c.name_type, rf16_sensor_name_type, 1, 2);
    std::strcpy(text, "Sensor failure");
    EXPECT_STREQ(Alarm_cfg_point_text(text, 6, c.code), c.want) << c.code;
  }
  // In the description line the name column carries the sensor.
  Db_putval(0, rf16_sensor_name_type, 1, 2);
  Entry(3, 6, 0);
  EXPECT_EQ(Col(Desc(), 0, 17), "Fail Case Temp   ");
}

TEST_F(AlarmTest, PointDescriptionOfNodeAlarmsNamesTheRackOfTheGroup) {
  char out[80];
  Db_puts("7", refr_racks_id, 2);
  Db_putval(4, refr_sctn_grp_index, 2, 3);   // rack 2 holds group 4
  Db_putval(rf16_addr, boot_octl_pnum, BPINDEX, 9);
  Db_putval(4, boot_octl_dim1, BPINDEX, 9);
  EXPECT_STREQ(Alarm_point_desc(out, 9, 0), "Rack 7  ");
  EXPECT_STREQ(Alarm_point_desc(out, 9, 118), "***");   // class 16 wants a compressor node
  EXPECT_STREQ(Alarm_point_desc(out, 200, 0), "***");
  EXPECT_STREQ(Alarm_point_desc(out, 9, ALARM_GENERIC), "***");   // no device description
}

namespace {
// Log slot 0 holds configured alarm n of configuration slot 0 on point p of kind k.
void Configured_entry(int n, int p, int kind, int32_t trip_tenths, int status) {
  Entry(n, 1, 1, 0);
  Db_putval(status, alog_status, 1);
  Alarm_put_tenths(alog_trip_value, 1, trip_tenths);
  Db_putval(n, acfg_lookup, 1);
  Db_putval(p, acfg_bpindex, 1);
  Db_putval(kind, acfg_node_type, 1);
  Db_putval(1, acfg_arg1, 1);
  Db_putval(1, acfg_arg2, 1);
}
}  // namespace

TEST_F(AlarmTest, ReadingOfLeakAlarmInWholeTenths) {
  Db_putval(17, anlg_value_type, BPINDEX, 4);   // a ppm input
  Db_putfval(40.0, anlg_current_value, BPINDEX, 4);
  Configured_entry(180, 4, 2, 352, 1);
  char out[96], value[24] = "";
  uint8_t unit = 0;
  Alarm_reading_form(out, 0, 1, 0, &unit, value);
  EXPECT_EQ(std::string(out), "at  352ppm" + std::string(11, ' ') + "Current Value:  400ppm");
  EXPECT_EQ(unit, 6);
  EXPECT_STREQ(value, "400.0");
  Db_putval(0, alog_status, 1);
  Alarm_reading_form(out, 0, 1, 0, &unit, value);
  EXPECT_EQ(std::string(out), "at  352ppm" + std::string(11, ' ') + "Current Value: Cleared");
  EXPECT_STREQ(value, "40.0");
  EXPECT_STREQ(Alarm_reading_form(out, -1, 0, 0), " 400ppm");
}

TEST_F(AlarmTest, ReadingOfDigitalRooftopCountAndStatusAlarms) {
  char out[96], value[24] = "keep";
  uint8_t unit = 99;
  // A digital failure alarm speaks of a trip whatever the trip value; no unit is written.
  Configured_entry(24, 7, 0, 0, 1);
  Alarm_reading_form(out, 0, 0, 0, &unit, value);
  EXPECT_EQ(std::string(out).rfind("when trip", 0), 0u) << out;
  EXPECT_EQ(unit, 99);
  // A rooftop on/off field with trip value 0.0: "when Off".
  Configured_entry(110, 9, 5, 0, 1);
  Alarm_reading_form(out, 0, 0, 0);
  EXPECT_EQ(std::string(out).rfind("when Off", 0), 0u) << out;
  // A count alarm: the trip count in the plain form, the counter as the present value.
  Configured_entry(25, 3, 0, 40, 1);
  Db_putval(5, almr_cyc_comp_count, 1, 1);
  Alarm_reading_form(out, 0, 0, 0);
  EXPECT_STREQ(out, "at 4Cyc     Now:5");
  EXPECT_STREQ(Alarm_reading_form(out, -1, 0, 0), "5 Cycles");
  // A status alarm no longer active: OK.
  Entry(ALARM_TEST, 0, 0);
  Db_putval(0, alog_status, 1);
  EXPECT_STREQ(Alarm_reading_form(out, -1, 0, 0), "OK");
}

TEST_F(AlarmTest, ReadingOfNodeCommunicationAlarm) {
  Entry(166, 2, 3);
  Db_putval(1, dbsy_node_status_rco, 2, 3);
  char out[96];
  EXPECT_EQ(std::string(Alarm_reading_form(out, 0, 1, 0)), std::string(21, ' ') + "Current Value: Cleared");
  EXPECT_EQ(std::string(Alarm_reading_form(out, 0, 0, 0)), std::string(12, ' ') + "Now: OnLn");
  Db_putval(0, dbsy_node_status_rco, 2, 3);
  EXPECT_STREQ(Alarm_reading_form(out, -1, 0, 0), "OffLn");
}

TEST_F(AlarmTest, PrintedDeviceLineOfBroadcastAndCalculatedPoints) {
  char out[128];
  Entry(183, 1, 2);
  std::string line = Report_device_line(out, 0, 0, 0);
  EXPECT_NE(line.find("Bcast Rec"), std::string::npos) << line;
  EXPECT_EQ(line.find("VQ2-SC740"), std::string::npos) << line;
  EXPECT_EQ(line.substr(68, 5), "Addr:");
  Entry(184, 6, 0);
  Db_putval(2, cal_formula_units, 6);   // an on/off calculated point in use
  Db_putval(0, cal_formula_style, 6);
  line = Report_device_line(out, 0, 0, 0);
  EXPECT_NE(line.find("Calculation"), std::string::npos) << line;
  EXPECT_EQ(line.substr(68, 5), "Addr:");
  EXPECT_NE(line.substr(68, 12).find("-06"), std::string::npos) << line;
  Db_putval(35, cal_formula_style, 6);
  line = Report_device_line(out, 0, 0, 0);
  EXPECT_NE(line.find("Bcast Rec"), std::string::npos) << line;
}

TEST_F(AlarmTest, PrintedDeviceLine) {
  char out[128];
  Entry(ALARM_TEST, 0, 0);
  std::string line = Report_device_line(out, 0, 0, 0);
  ASSERT_EQ(line.size(), 84u);
  EXPECT_EQ(line.substr(80), "\r\n\r\n");
  EXPECT_EQ(line.substr(0, 10), "Test Alarm");
  // "VQ2-SC740 Unit" has no colon: printed after "System: ", centred on column 40.
  const std::string s2 = "System: VQ2-SC740 Unit";
  EXPECT_EQ(line.substr(40 - 10 - s2.size() / 2 + 10, s2.size()), s2);
  EXPECT_EQ(line.substr(68, 12), "Addr:  0    ");
  // An analog point: the type word and the point's name, its board address from column 68.
  Db_puts("Dairy", anlg_name, BPINDEX, 4);
  Configured_entry(73, 4, 2, 350, 1);
  line = Report_device_line(out, 0, 4, 2);
  EXPECT_NE(line.find("Sensor Input: Dairy"), std::string::npos) << line;
  EXPECT_EQ(line.substr(68, 6), "Bd-Pt:");
  EXPECT_EQ(line.size(), 84u);
}
