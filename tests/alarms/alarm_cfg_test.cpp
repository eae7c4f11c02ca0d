// Alarm configuration lists: building the lines of an object, storing an edited line into a
// configuration slot or a status alarm's parameters, the rooftop-controller row defaults and the
// information log ring.
#include <string>
#include <vector>

#include "tests/alarms/alarm_fixture.h"
#include "Database/STDCNVRT.h"
#include "xml/XML-HANDLERS.h"

namespace {

// The alarm numbers in list order, so a comparison checks the order of the lines as well as their
// presence.
std::vector<int> Lines() {
  std::vector<int> v;
  for (int i = 1; i <= Db_getval(list_count); i++) v.push_back(Db_getval(list_lkup, i));
  return v;
}
// The result counts from 0, as Alarm_cfg_put_setpoint takes it, while list parameters count from
// 1; hence the line + 1 throughout the tests. An alarm that is not listed gives -1.
int Line_of(int n) {
  for (int i = 1; i <= Db_getval(list_count); i++)
    if (Db_getval(list_lkup, i) == n) return i - 1;
  return -1;
}
// Takes a line counted from 0 and gives its limit in tenths, so -500 stands for -50.0.
int32_t Limit(int line) { return Alarm_get_tenths(list_setpoint, line + 1); }

// The tests fill in what the list is to show, let Alarm_auto_config build the lines, edit a line
// through the list parameters and store it with Alarm_cfg_put_setpoint. The result is then read
// from the configuration slot, the point's link to it, or a status alarm's own parameters.
class AlarmCfgTest : public AlarmTest {
 protected:
  // Case temperature point 5 is sensor 1 of circuit 2 of suction group 1; the list shows it.
  void Case_list(int temp_unit) {
    // All of these have to be set before Alarm_auto_config runs, since it builds the lines from
    // them. The unit decides the scale in which the default limits appear.
    Db_putval(temp_unit, syst_mmiunits_temp);
    Db_putval(5, rfct_case_temp, 1, 2, 1);
    Db_putval(1, anlg_value_type, BPINDEX, 5);   // a temperature input
    Db_putval(0, list_class);
    Db_putval(5, list_bpindex, 1);
    Db_putval(0, list_type, 1);
    Alarm_auto_config();
  }
};

}  // namespace

TEST_F(AlarmCfgTest, CaseTemperaturePointListsItsAlarmsWithDefaults) {
  Case_list(4);
  EXPECT_EQ(Lines(), (std::vector<int>{39, 38, 127, 128}));
  for (int line = 0; line < 4; line++) {
    // 0xffff means that the line has no configuration slot yet; what it shows are defaults.
    EXPECT_EQ(Db_getval(list_cfgidx, line + 1), 0xffff);
    EXPECT_EQ(Db_getval(list_enable, line + 1), 0);
    EXPECT_EQ(Db_getval(list_bpindex, line + 1), 5);
    // The three arguments are the indexes of the sensor in rfct_case_temp: group 1, circuit 2,
    // sensor 1.
    EXPECT_EQ(Db_getval(list_arg1, line + 1), 1);
    EXPECT_EQ(Db_getval(list_arg2, line + 1), 2);
    EXPECT_EQ(Db_getval(list_arg3, line + 1), 1);
    EXPECT_EQ(Db_getval(list_time_count, line + 1), 10);
    EXPECT_EQ(Db_getval(list_cycles, line + 1), 3);
    // Seven bits set, one for each day of the week.
    EXPECT_EQ(Db_getval(list_sched_days, line + 1), 0x7F);
  }
  EXPECT_EQ(Db_getval(list_level, 1), 1);   // check kind of alarm 39: below the limit
  // A box door on the circuit adds its line.
  Db_putval(9, rfct_box_door, 1, 2);
  Alarm_auto_config();
  EXPECT_EQ(Lines(), (std::vector<int>{39, 38, 127, 128, 140}));
}

TEST_F(AlarmCfgTest, DefaultLimitFollowsTheTemperatureUnit) {
  struct Case { int unit; int32_t low_39, high_38; };
  // Unit 3 shows degF and unit 4 degC, both in tenths. The same limits appear in each: (-58.0 -
  // 32) * 5 / 9 = -50.0 and (37.4 - 32) * 5 / 9 = 3.0.
  for (const Case c : {Case{3, -580, 374}, Case{4, -500, 30}}) {
    Case_list(c.unit);
    EXPECT_EQ(Limit(Line_of(39)), c.low_39) << c.unit;
    EXPECT_EQ(Limit(Line_of(38)), c.high_38) << c.unit;
  }
}

TEST_F(AlarmCfgTest, NewLineTakesASlotActsAndIsCheckedThenLogOnlyDropsTheAction) {
  Case_list(4);
  const int line = Line_of(39);
  Db_putval(2, list_enable, line + 1);
  Db_putval(0, list_action, line + 1);
  // With no delay, the single check further down is enough to raise the alarm.
  Db_putval(0, list_time_count, line + 1);
  ASSERT_TRUE(Alarm_cfg_put_setpoint(line, 5, 0));
  // Slots count from 0 while the acfg parameters count from 1, so slot 0 is read at index 1.
  EXPECT_EQ(Db_getval(list_cfgidx, line + 1), 0);
  // The line was stored with action 0; at enable 2 the store has to fill in action 1.
  EXPECT_EQ(Db_getval(list_action, line + 1), 1);
  // The sensor's own parameter now holds the slot number. This link lets a check by alarm number
  // and indexes find the slot.
  EXPECT_EQ(Db_getval(almr_lo_case_temp, 1, 2, 1), 0);
  EXPECT_EQ(Db_getval(acfg_enable, 1), 2);
  EXPECT_EQ(Db_getval(acfg_action, 1), 1);
  EXPECT_EQ(Db_getval(acfg_lookup, 1), 39);
  EXPECT_EQ(Db_getval(acfg_bpindex, 1), 5);
  EXPECT_EQ(Db_getval(acfg_level, 1), 1);
  EXPECT_EQ(Db_getval(acfg_cursor), 1);
  EXPECT_EQ(Alarm_get_tenths(acfg_setpoint, 1), -580);   // -50.0 degC stored as -58.0 degF

  // The control task's check finds the slot: -60 degF is below the limit.
  EXPECT_TRUE(Alarm_check_value(39, 1, 2, 1, -60.0));
  EXPECT_EQ(Db_getval(alog_count), 1);

  // Rebuilt, the line shows the slot with its limit in the display unit again.
  Alarm_auto_config();
  EXPECT_EQ(Db_getval(list_cfgidx, line + 1), 0);
  EXPECT_EQ(Db_getval(list_enable, line + 1), 2);
  // Back from -58.0 degF to -50.0 degC, so the round trip through the slot loses nothing.
  EXPECT_EQ(Limit(line), -500);

  Db_putval(1, list_enable, line + 1);   // Log Only
  ASSERT_TRUE(Alarm_cfg_put_setpoint(line, 5, 0));
  EXPECT_EQ(Db_getval(list_action, line + 1), 0);
  EXPECT_EQ(Db_getval(acfg_action, 1), 0);
  EXPECT_EQ(Db_getval(acfg_enable, 1), 1);
  EXPECT_EQ(Alarm_get_tenths(acfg_setpoint, 1), -580);   // stored unchanged
}

TEST_F(AlarmCfgTest, DeletingALineFreesItsSlotUnlinksThePointAndClearsTheLog) {
  Case_list(3);
  const int line = Line_of(38);
  Db_putval(2, list_enable, line + 1);
  ASSERT_TRUE(Alarm_cfg_put_setpoint(line, 5, 0));
  // Puts one entry in the log, so that its clearing by the delete can be seen.
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  ASSERT_EQ(Db_getval(alog_count), 1);

  // From a client, deleting needs a supervisor: nothing changes without one.
  Db_putval(3, list_enable, line + 1);
  Xml_session_word = 0x0301;
  // The last argument marks the call as coming from a client, which makes the session word count.
  // The local call further down leaves it out and succeeds.
  EXPECT_FALSE(Alarm_cfg_put_setpoint(line, 5, 0, 1));
  EXPECT_EQ(Db_getval(acfg_enable, 1), 2);
  EXPECT_EQ(Db_getval(alog_count), 1);
  // Back to no session for the rest of the test.
  Xml_session_word = 0;

  ASSERT_TRUE(Alarm_cfg_put_setpoint(line, 5, 0));
  // 255 marks a free slot.
  EXPECT_EQ(Db_getval(acfg_enable, 1), 255);
  EXPECT_EQ(Db_getval(acfg_bpindex, 1), 0);
  EXPECT_EQ(Db_getval(almr_hi_case_temp, 1, 2, 1), 0xffff);
  EXPECT_EQ(Db_getval(list_cfgidx, line + 1), 0xffff);
  EXPECT_EQ(Db_getval(alog_count), 0);
  // 200 is far above the high limit, but without a linked slot there is nothing to check against.
  EXPECT_FALSE(Alarm_check_value(38, 1, 2, 1, 200.0));

  // Deleting a line that has no slot allocates nothing.
  EXPECT_FALSE(Alarm_cfg_put_setpoint(line, 5, 0));
  EXPECT_EQ(Db_getval(acfg_enable, 1), 255);
}

TEST_F(AlarmCfgTest, HvacUnitListsCo2AlarmOnlyWithASensor) {
  Db_putval(11, list_class);
  Db_putval(1, list_dim1);
  Db_putval(3, hvac_zone_temp, 1, 1);
  Alarm_auto_config();
  EXPECT_EQ(Lines(), (std::vector<int>{55, 56}));
  EXPECT_EQ(Db_getval(list_arg2, 1), 1);   // the zone sensor, as the HVAC pass checks it
  // The CO2 line depends on this point being assigned, and the list has to be built again to pick
  // it up.
  Db_putval(7, hvdm_inside_co2, 1);
  Alarm_auto_config();
  EXPECT_EQ(Lines(), (std::vector<int>{55, 56, 254}));
  EXPECT_EQ(Limit(Line_of(254)), 1100);
  EXPECT_EQ(Db_getval(list_time_count, Line_of(254) + 1), 15);
}

TEST_F(AlarmCfgTest, SystemStatusAlarmStoresLevelActionAndClearsItsStatus) {
  Db_putval(12, list_class);
  Alarm_auto_config();
  EXPECT_EQ(Lines(), (std::vector<int>{66, 177, 68, 202, 176, 225, 67, 70, 200, 204, 137}));
  const int line = Line_of(68);
  // A status alarm keeps its level and action in its own parameters, so its line has no slot
  // before or after the store.
  EXPECT_EQ(Db_getval(list_cfgidx, line + 1), 0xffff);
  Db_putval(0, alms_io_network_fail);
  // The status is set by hand while the level is 0, so that the store has something to clear.
  Db_putval(1, alms_io_network_fail_stat);
  Db_putval(2, list_enable, line + 1);
  Db_putval(0, list_action, line + 1);
  ASSERT_TRUE(Alarm_cfg_put_setpoint(line, 0, 0));
  EXPECT_EQ(Db_getval(alms_io_network_fail), 2);
  EXPECT_EQ(Db_getval(alms_io_net_fail_action), 1);
  EXPECT_EQ(Db_getval(alms_io_network_fail_stat), 0);   // old level 0: status cleared
  EXPECT_EQ(Db_getval(acfg_enable, 1), 255);            // no slot taken

  Db_putval(3, list_enable, line + 1);   // <Delete> of a status line: disabled
  ASSERT_TRUE(Alarm_cfg_put_setpoint(line, 0, 0));
  // Deleting a status line frees nothing; it sets the level and the action to 0.
  EXPECT_EQ(Db_getval(alms_io_network_fail), 0);
  EXPECT_EQ(Db_getval(alms_io_net_fail_action), 0);
}

TEST_F(AlarmCfgTest, ListStopsAtSixHundredLines) {
  Db_putval(12, list_class);
  Db_putval(599, list_count);
  Alarm_cfg_input(68, 0, 0, 0, 0, 0);
  Alarm_cfg_input(67, 0, 0, 0, 0, 0);
  EXPECT_EQ(Db_getval(list_count), 600);
  EXPECT_EQ(Db_getval(list_lkup, 600), 68);
}

TEST_F(AlarmCfgTest, RooftopRowDefaults) {
  Db_putval(4, syst_mmiunits_temp);
  Db_putval(1, list_dim1);
  // The limit sp is in tenths of the displayed unit. A label of nullptr means that the temperature
  // unit's own text is expected, not an empty one.
  struct Case { int n, dewpoint; int32_t sp; int unit, count; const char* label; };
  const Case cases[] = {
      {86, 0, 0, 1, 1, "%"},
      {94, 1, 100, 1, 15, nullptr},   // 50.0 degF dew point shown in degC
      {94, 0, 500, 1, 15, "%"},
      {97, 0, 267, 1, 15, nullptr},   // 80.0 degF
      {114, 0, 83, 1, 15, nullptr},   // a difference of 15.0 degF: 8.3 degC
      {117, 0, 0, 1, 0, ""},
      {126, 0, 1500, 1, 60, "ppm"},
      {162, 0, 0, 2, 3000, "hours"},
      {55, 0, 0, 1, 15, ""},
  };
  const std::string temp = Get_list_phrase_out(4499, Unit_code_of_type(DT_F2DEGF));
  for (const Case& c : cases) {
    // The method must be written before the defaults are asked for, because alarm 94 depends on
    // it: 1 gives a dew point of 10.0 degC, 0 gives 50.0 percent.
    Db_putval(c.dewpoint, hvdh_cntl_mthd, 1);
    Db_putval(c.n, list_lkup, 4);
    Hvac_alarm_row_defaults(c.n, 3);
    // A temperature converts with the offset, (80.0 - 32) * 5 / 9 = 26.7, but a difference without
    // it, 15.0 * 5 / 9 = 8.3.
    EXPECT_EQ(Limit(3), c.sp) << c.n;
    EXPECT_EQ(Db_getval(list_time_unit, 4), c.unit) << c.n;
    EXPECT_EQ(Db_getval(list_time_count, 4), c.count) << c.n;
    char out[32];
    EXPECT_EQ(std::string(Hvdh_sensor_unit_text(out, 3)), c.label ? std::string(c.label) : temp) << c.n;
  }
}

TEST_F(AlarmCfgTest, RooftopLineWithoutSlotTakesTheRowDefaults) {
  Db_putval(15, list_class);
  Db_putval(2, list_dim1);
  Db_putval(11, rtc_addr, 2);
  Alarm_auto_config();
  EXPECT_EQ(Lines(), (std::vector<int>{116, 117, 162, 163}));
  // These match the rows for 117 and 162 in the table of the test above, now reached through
  // Alarm_auto_config.
  EXPECT_EQ(Db_getval(list_time_count, Line_of(117) + 1), 0);
  EXPECT_EQ(Db_getval(list_time_unit, Line_of(162) + 1), 2);
  EXPECT_EQ(Db_getval(list_arg1, 1), 2);
}

TEST_F(AlarmCfgTest, InformationLogWrapsAtAThousand) {
  // Fills positions 1 to 999; the cursor then names the next position to write, the last one.
  for (int i = 1; i <= 999; i++) Info_log_add(1);
  EXPECT_EQ(Db_getval(almi_cursor), 1000);
  Info_log_add(7);
  EXPECT_EQ(Db_getval(almi_stat, 1000), 7);
  // After position 1000 the cursor goes back to 1, as the positions have no 0.
  EXPECT_EQ(Db_getval(almi_cursor), 1);
  EXPECT_EQ(Db_getval(almi_count), 1000);
  Info_log_add(9);
  EXPECT_EQ(Db_getval(almi_stat, 1), 9);
  EXPECT_EQ(Db_getval(almi_cursor), 2);
  // The ninth-valued entry replaced the oldest one, so the count stays at its ceiling.
  EXPECT_EQ(Db_getval(almi_count), 1000);
}
