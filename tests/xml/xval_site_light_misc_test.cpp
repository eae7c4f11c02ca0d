// Catalogue items of the site, lighting and miscellaneous-point families that the system tree's
// branches read and write: zone status override, network schedules, the test alarm, the generic
// schedules' state and input, and the board points of sensors, inputs, variable outputs and relays.
#include <string>

#include "xml/XVAL.h"
#include "xml_fixture.h"

namespace {
// Fixture for items read and written through a zeroed context: a test sets just the index its
// items need, and an index left at 0 selects nothing. Writes run under session word 0x0101, and
// TearDown clears it so that the rights do not leak into later tests. The helpers fold the return
// code into the answer, so one EXPECT_EQ checks both: a code of 10 becomes "rc10" from gets and
// -10 from geti.
class XvalBranchItems : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_context = {};
    Xml_session_word = 0x0101;   // supervisor
    Xml_front_end_kind = 0;
    Xml_language = 0;
    Xml_unit_system = 0;
  }
  void TearDown() override {
    Xml_session_word = 0;
    XmlDbTest::TearDown();
  }
  static std::string gets(int item) {
    char out[Xval_text_size];
    int rc = Xval_gets(item, out);
    return rc == 0 ? std::string(out) : "rc" + std::to_string(rc);
  }
  // A negative result stands for a return code, so an item whose real value may be negative needs
  // a direct Xval_geti call instead. -999 shows up only when a read reports success without
  // storing a value.
  static int geti(int item) {
    int32_t v = -999;
    int rc = Xval_geti(item, &v);
    return rc == 0 ? int(v) : -rc;
  }
};

TEST_F(XvalBranchItems, ZoneStatusFollowsTheWorkingStatusAndTakesAnOverride) {
  Xml_context.zone_index = 2;
  // The status is not simply the low two bits of the stored value: 5 reads as 0 although 5 & 3 is
  // 1, and 11 reads as 1 although 11 & 3 is 3.
  struct { int stored, status; const char* text; } cases[] = {
      {0, 0, "Auto-On"}, {1, 1, "Auto-Off"}, {2, 2, "Manual On"}, {3, 3, "Manual Off"},
      {5, 0, "Auto-On"}, {12, 0, "Auto-On"}, {11, 1, "Auto-Off"}, {15, 1, "Auto-Off"}};
  for (auto& c : cases) {
    Db_putval(c.stored, lite_zone_status, 2);
    EXPECT_EQ(geti(896), c.status) << c.stored;
    EXPECT_EQ(gets(897), c.text) << c.stored;
  }
  Db_putval(1, lite_zone_status, 2);
  EXPECT_EQ(Xval_puti(896, 2), 0);
  EXPECT_EQ(Db_getval(lite_zone_status, 2), 2);
  EXPECT_EQ(geti(896), 2);
  // Writing the status already in force answers 71 and a value above 3 answers 65, so the return
  // to automatic below still starts from the stored 2.
  EXPECT_EQ(Xval_puti(896, 2), 71);
  EXPECT_EQ(Xval_puti(896, 4), 65);
  EXPECT_EQ(Xval_puti(896, 0), 0);   // back to automatic
  EXPECT_EQ(Db_getval(lite_zone_status, 2), 0);
  Xml_context.zone_index = 0;
  EXPECT_EQ(geti(896), -10);
  EXPECT_EQ(Xval_puti(896, 2), 10);
}

TEST_F(XvalBranchItems, NetworkItemsAreReadAtTheNetworkAndSchedule) {
  Db_puts("Modem", comm_phone_name, 2);
  Db_putval(4001, comm_net_port, 5);
  Db_putval(1, comm_phone_sched_type, 2, 3);
  Db_putval(630, comm_phone_sched_start, 2, 3);
  // Bit 0 is Sunday and bit 6 Saturday: 0x3e sets bits 1 to 5, read below as "-MTWRF-". Writing
  // "SA" sets bits 0 and 6, which gives 0x41.
  Db_putval(0x3e, comm_phone_sched_days, 2, 3);
  Xml_context.network_index = 2;
  EXPECT_EQ(gets(98), "Modem");
  Xml_context.network_index = 5;
  EXPECT_EQ(geti(107), 4001);
  Xml_context.network_index = 2;
  Xml_context.sched_index = 3;
  EXPECT_EQ(geti(117), 1);
  EXPECT_EQ(geti(120), 630);
  EXPECT_EQ(gets(122), "rc10");   // the sets exist only while the schedule's type is not 0
  // The stored type is already 1, yet the read above answered 10: the item goes by the kind in the
  // context, so a caller has to fill that in as well.
  Xml_context.element_kind = 1;
  EXPECT_EQ(gets(122), "-MTWRF-");
  EXPECT_EQ(Xval_puts(122, "SA"), 0);
  EXPECT_EQ(Db_getval(comm_phone_sched_days, 2, 3), 0x41);
  EXPECT_EQ(Xval_puts(122, "SMTWRFAS"), 72);   // a letter twice
  EXPECT_EQ(Xval_puti(121, 1745), 0);
  EXPECT_EQ(Db_getval(comm_phone_sched_stop, 2, 3), 1745);
  EXPECT_EQ(Xval_puti(121, 1745), 71);
  EXPECT_EQ(Xval_puti(121, 2400), 65);
  // Schedule 3 worked above; 4 and -1 lie outside the range on either side and answer 10 instead
  // of reading a neighbouring element.
  Xml_context.sched_index = 4;
  EXPECT_EQ(geti(117), -10);
  Xml_context.sched_index = -1;
  EXPECT_EQ(geti(120), -10);
  int32_t v;
  EXPECT_EQ(Xval_geti(8070, &v), 10);
  EXPECT_NE(Xval_puti(8070, 1), 0);   // never written
}

TEST_F(XvalBranchItems, TestAlarmWriteAsksTheAlarmTask) {
  int32_t v;
  EXPECT_EQ(Xval_geti(83, &v), 69);   // a command, not a value
  // A write of 0 is accepted but raises no request; the write of 1 sets the flag.
  EXPECT_EQ(Xval_puti(83, 0), 0);
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 0);
  EXPECT_EQ(Xval_puti(83, 1), 0);
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 1);
  Xml_session_word = 0;
  EXPECT_EQ(Xval_puti(83, 1), 15);
}

TEST_F(XvalBranchItems, GenericScheduleStateAndInput) {
  Db_putval(2, gsp_count);
  Db_putval(1, gsp_active, 2, 1);
  Db_puts("Door", digi_name, BPINDEX, 7);
  Db_putval(7, gsp_oi_bpidx, 2);
  Xml_context.gsched_index = 2;
  EXPECT_EQ(gets(47), "True");
  EXPECT_EQ(gets(57), "Door");
  // Board point 0 means that no input is assigned, so the name answers 10 and not an empty text.
  Db_putval(0, gsp_oi_bpidx, 2);
  EXPECT_EQ(gets(57), "rc10");
}

TEST_F(XvalBranchItems, MiscPointsReadTheirBoardPoints) {
  // The misc tables hold board point numbers: sensor 1 leads to analog point 5 and input 1 to
  // digital point 9. Items take the misc index from the context and reach name, value and override
  // through that number.
  Db_putval(5, mis_si, 1);
  Db_puts("Tank", anlg_name, BPINDEX, 5);
  Db_putfval(42.5, anlg_current_value, BPINDEX, 5);
  Db_putval(9, mis_oi, 1);
  Db_puts("Door", digi_name, BPINDEX, 9);
  Db_putval(1, digi_current_value, BPINDEX, 9);
  Xml_context.point_index = 1;
  EXPECT_EQ(gets(1081), "Tank");
  float f = 0;
  ASSERT_EQ(Xval_getf(1082, &f), 0);
  EXPECT_FLOAT_EQ(f, 42.5f);
  EXPECT_EQ(geti(1085), 0);
  // The item's 1 is stored as override status 2 on the board point, so the two scales must not be
  // mixed.
  EXPECT_EQ(Xval_puti(1085, 1), 0);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 5), 2);
  EXPECT_EQ(Xval_putf(1086, 1.5), 0);
  ASSERT_EQ(Xval_getf(1086, &f), 0);
  EXPECT_FLOAT_EQ(f, 1.5f);
  EXPECT_EQ(Xval_puts(1081, "Tank 2"), 0);
  EXPECT_EQ(gets(1081), "Tank 2");
  EXPECT_EQ(gets(1090), "Door");
  EXPECT_EQ(geti(1091), 0);
  EXPECT_EQ(gets(1092), "Auto-On");
  EXPECT_EQ(Xval_puti(1091, 2), 69);   // the input's state is read-only here
  Db_putval(6, mis_si, 2);   // each sensor has its own point
  Db_puts("Well", anlg_name, BPINDEX, 6);
  Xml_context.point_index = 2;
  EXPECT_EQ(gets(1081), "Well");
  Xml_context.point_index = 1;
  EXPECT_EQ(gets(1081), "Tank 2");
  // A calculated point's name is its label: name alone until configured, then with its description.
  Db_puts("Fan", cal_formula_desc, 3);
  Xml_context.point_index = 3;
  char want[CALC_LABEL_SIZE];
  EXPECT_EQ(gets(1038), Format_calc_label(want, 3, 1));
  EXPECT_EQ(gets(1038).find("Fan"), std::string::npos);
  // Units make the point count as configured. The expected label comes from the same formatter as
  // the item, so the separate searches for "Fan" are what prove that the description appears only
  // now.
  Db_putval(5, cal_formula_units, 3);
  EXPECT_EQ(gets(1038), Format_calc_label(want, 3, 1));
  EXPECT_NE(gets(1038).find("Fan"), std::string::npos);
}

TEST_F(XvalBranchItems, RelayInputAndDelayTexts) {
  Db_putval(4, mis_ro, 1);
  Db_putval(6, mis_ro_oi_control_point, 1);
  Db_putval(1, digi_current_value, BPINDEX, 6);
  Xml_context.point_index = 1;
  EXPECT_EQ(gets(1054), "On");
  Db_putval(0, digi_current_value, BPINDEX, 6);
  EXPECT_EQ(gets(1054), "Off");
  Db_putval(-96, mis_ro_oi_control_point, 1);
  EXPECT_EQ(gets(1054), "rc10");
  EXPECT_EQ(gets(1056), "Auto-Off");
  // The delay is stored as its absolute end in clock seconds, and the text shows what is left: 125
  // seconds is 2:05.
  Db_putval(int32_t(Clock_to_secs(nullptr)) + 125, mis_ro_end_of_delay, 1);
  {
    const std::string left = gets(1056);   // the clock may tick over between the write and the read
    EXPECT_TRUE(left == "2:05" || left == "2:04") << left;
  }
  // The delay is still running here, so this also shows that an override on the relay's point 4
  // wins over the countdown.
  Db_putval(2, digi_override_status, BPINDEX, 4);
  EXPECT_EQ(gets(1056), "Manual Off");
  Xml_context.point_index = 0;
  EXPECT_EQ(gets(1056), "rc10");
}
}  // namespace

namespace {
TEST_F(XvalBranchItems, DaylightAndDelayDisplaysAreTexts) {
  Db_putval(2, syst_dst_sf_week);
  Db_putval(1, syst_dst_sf_day);
  std::string week = gets(30), day = gets(33);
  // A text starting with "LIS_" is the name of a list, not a phrase to display. Searching
  // backwards from position 0 can match only at the start, so rfind serves as a prefix test.
  EXPECT_EQ(week.rfind("LIS_", 0), std::string::npos) << week;
  EXPECT_FALSE(week.empty());
  EXPECT_EQ(day.rfind("LIS_", 0), std::string::npos) << day;
  EXPECT_EQ(gets(31).rfind("LIS_", 0), 0u);
  Xml_context.gsched_index = 1;
  EXPECT_EQ(gets(76), "min");
  EXPECT_EQ(gets(80), "min");
  EXPECT_EQ(gets(77).rfind("LIS_", 0), 0u);
}
}  // namespace

namespace {
TEST_F(XvalBranchItems, ClockWriteSetsTheControllerClock) {
  int32_t now = 0;
  ASSERT_EQ(Xval_geti(5, &now), 0);
  EXPECT_EQ(Xval_puti(5, now + 7200), 0);
  int32_t later = 0;
  ASSERT_EQ(Xval_geti(5, &later), 0);
  // The clock keeps running between the write and the read, hence the tolerance of 2 seconds.
  EXPECT_NEAR(later, now + 7200, 2);
  EXPECT_EQ(Xval_puti(5, -5), 65);
  // Only the high byte differs from the supervisor's 0x0101, yet the write is refused with 15
  // although the time itself is valid.
  Xml_session_word = 0x0301;
  EXPECT_EQ(Xval_puti(5, now), 15);
}
}  // namespace
