// Items of the object families on a configured database: alarms, controller, load shed, history
// and the generic parameter items of the object lists.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "xml_fixture.h"

namespace {
// Exercises numbered items by reading and writing them through the Xval get and put calls and
// comparing the results with parameters stored directly in the database. An item number does not
// say which element is meant: the indexes and kinds in the shared Xml_context do, so a test sets
// them before each group of calls. Other globals carry the session level, the front end kind and
// the unit system, and they change whether a write is admitted and how a value is converted. The
// fixture resets these globals around each test and collects the diagnostic log, where recorded
// changes are looked up.
class XvalFamily : public XmlDbTest {
 protected:
  // The base fixture is set up first, then the globals the items depend on get known values.
  // Without the cleared context, an index or kind left by an earlier test would select an element
  // here. Level 1 in the high byte of the session word is the starting permission; tests that
  // check permission replace it.
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_context = {};
    Xml_session_word = 0x0101;   // supervisor
    Xml_front_end_kind = 0;
    Xml_unit_system = 0;
    Xml_language = 0;
    this_74_addr = 0;
    // Routes diagnostic output into the buffer that diag() returns, so a test can search it for
    // the "From ... To ..." record of a change.
    Collect_diag();
  }
  // Undoes the fixture's own settings before the base class tears down, the reverse of the order
  // in SetUp. The sink is detached first, so later output no longer goes to this fixture's buffer.
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    Xml_session_word = 0;
    Xml_unit_system = 0;
    this_74_addr = 0;
    XmlDbTest::TearDown();
  }
  // Configured alarm row r watching an analog point with condition code `level`.
  static void alarm_row(int r, int level, int enable = 2) {
    // Enable 0 leaves the row unconfigured for the items, while 1 and 2 both make it count. Node
    // type 2 with point index 5 is the analog point; a test that needs another node type
    // overwrites it after this call.
    Db_putval(enable, acfg_enable, r);
    Db_putval(level, acfg_level, r);
    Db_putval(2, acfg_node_type, r);
    Db_putval(5, acfg_bpindex, r);
  }
};

TEST_F(XvalFamily, AlarmPositionsFixedThenConfigured) {
  // Puts every one of the 490 rows out of use, so that only the rows set below can add to the
  // count.
  for (int r = 1; r <= 490; ++r) Db_putval(0xff, acfg_enable, r);
  alarm_row(1, 2);
  alarm_row(2, 7);
  alarm_row(3, 1, 1);
  alarm_row(4, 1, 0);   // disabled: not visible
  int32_t v;
  // Ten fixed alarms come first and the configured rows follow: 10 + 3 enabled rows = 13. Row 4
  // has enable 0 and is left out.
  ASSERT_EQ(Xval_geti(1123, &v), 0);
  EXPECT_EQ(v, 13);
  // With a nonzero address the same database gives two alarms fewer, 11 in place of 13.
  this_74_addr = 3;
  ASSERT_EQ(Xval_geti(1123, &v), 0);
  EXPECT_EQ(v, 11);
  this_74_addr = 0;
  char out[Xval_text_size];
  // Positions 1 to 10 are the fixed alarms, so index 3 reads without any configured row behind it.
  Xml_context.alarm_index = 3;
  ASSERT_EQ(Xval_gets(1103, out), 0);
  EXPECT_STREQ(out, "SYS");
  ASSERT_EQ(Xval_gets(1122, out), 0);
  EXPECT_STREQ(out, "SMTWRFA");
  EXPECT_EQ(Xval_puts(1122, "SM"), 10);   // a fixed alarm's days cannot be written
  // Position 14 less the ten fixed ones is row 4. Reading and writing a disabled row fail with
  // different codes: 10 for the read, 62 for the write.
  Xml_context.alarm_index = 14;   // row 4, disabled
  EXPECT_EQ(Xval_geti(1105, &v), 10);
  EXPECT_EQ(Xval_puti(1105, 2), 62);
  // The last position is 10 + 490 = 500, so 501 is one past the end and both the integer and the
  // text item answer 10.
  Xml_context.alarm_index = 501;
  EXPECT_EQ(Xval_geti(1105, &v), 10);
  EXPECT_EQ(Xval_gets(1115, out), 10);
}

// The level item does not expose the stored condition code but a position within a list, and the
// stored code decides which list applies. A write therefore has to be translated back through the
// same list.
TEST_F(XvalFamily, AlarmLevelWritesBackWhatItReads) {
  alarm_row(1, 7);   // "If Off"
  // Position 11 is row 1, the first after the ten fixed alarms.
  Xml_context.alarm_index = 11;
  int32_t v;
  char out[Xval_text_size];
  // In this list the stored code is six above the item's value: 7 reads as 1, and writing 2 below
  // stores 8.
  ASSERT_EQ(Xval_geti(1109, &v), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(Xval_gets(1110, out), 0);
  EXPECT_STREQ(out, "If Off");
  ASSERT_EQ(Xval_gets(1111, out), 0);
  EXPECT_STREQ(out, "LIS_ALARM_LEVEL_DIGI");
  // The same meaning again: stored again and recorded (the alarm settings have no unchanged test).
  EXPECT_EQ(Xval_puti(1109, 1), 0);
  // The stored code is still 7: had the 1 been written untranslated, the row would now hold the
  // code for "If below".
  EXPECT_EQ(Db_getval(acfg_level, 1), 7);
  EXPECT_NE(diag().find("From If Off To If Off"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(1109, 2), 0);    // "If Cycles above"
  EXPECT_EQ(Db_getval(acfg_level, 1), 8);
  ASSERT_EQ(Xval_geti(1109, &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_NE(diag().find("If Off To If Cycles above"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(1109, 3), 65);   // not in the list
  // Only the condition code changes; the node type stays that of an analog point in both halves of
  // the test. The choice of list therefore follows the code and not the node type.
  alarm_row(1, 2);   // "If above"
  // The same value 1 that stood for code 7 above now stores code 1, because the row's present code
  // belongs to the analog list.
  EXPECT_EQ(Xval_puti(1109, 1), 0);
  EXPECT_EQ(Db_getval(acfg_level, 1), 1);   // "If below"
  ASSERT_EQ(Xval_gets(1111, out), 0);
  EXPECT_STREQ(out, "LIS_ALARM_LEVEL_ANLG");
}

TEST_F(XvalFamily, AlarmSetpointMetricAndFixedRefusals) {
  alarm_row(1, 1);
  // Replaces the node type set by alarm_row; this has to come after that call or it would be
  // overwritten with 2.
  Db_putval(12, acfg_node_type, 1);   // temperature setpoint
  Db_putval(0, acfg_lookup, 1);
  // Checks the premise of the test before using it: the conversions below only mean something if
  // the definition exists and has an analog setpoint. The null check must come first, as the next
  // assertion dereferences d.
  const Alarm_def_rec* d = Alarm_def_of(0);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(0, d->kind) << "alarm 0 is a limit check with an analog setpoint";
  Db_putfval(50.0, acfg_setpoint, 1);
  Xml_context.alarm_index = 11;
  // Setpoints are stored in degrees F and converted at the item: 50 F reads as (50 - 32) * 5 / 9 =
  // 10 C.
  Xml_unit_system = 1;
  float f;
  ASSERT_EQ(Xval_getf(1113, &f), 0);
  EXPECT_NEAR(f, 10.0, 0.05);
  // The write converts the other way: 5 * 9 / 5 + 32 = 41 F is what reaches the database.
  EXPECT_EQ(Xval_putf(1113, 5.0), 0);
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 1), 41.0, 0.05);
  // The change is logged with the figure as entered, 5.0, and not as the stored 41.
  EXPECT_NE(diag().find("5.0"), std::string::npos) << diag();
  // Index 2 is a fixed alarm. It has neither a writable setpoint nor a writable level, and both
  // writes are refused with 72.
  Xml_context.alarm_index = 2;
  EXPECT_EQ(Xval_putf(1113, 5.0), 72);
  EXPECT_EQ(Xval_puti(1109, 1), 72);
}

TEST_F(XvalFamily, FixedAlarmEnableWritesItsParameter) {
  Xml_context.alarm_index = 1;   // host communication alarm of unit 0
  // A fixed alarm has no row in the alarm configuration; its enable lives in a parameter of its
  // own, which both the read and the write below must reach.
  Db_putval(1, alms_host_comm_error);
  int32_t v;
  ASSERT_EQ(Xval_geti(1105, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Xval_puti(1105, 2), 0);
  EXPECT_EQ(Db_getval(alms_host_comm_error), 2);
  Xml_session_word = 0x0501;   // HVAC all may not write alarms... flags 4096 admit level 5
  EXPECT_EQ(Xval_puti(1105, 1), 0);
  // Level 4 in the high byte is not admitted by the item's flags, so the write stops with 15,
  // where level 5 passed just above.
  Xml_session_word = 0x0401;
  EXPECT_EQ(Xval_puti(1105, 2), 15);
}

TEST_F(XvalFamily, LoadShedTimesAreUtcAndLevelAudited) {
  Db_putval(2, lshd_vq740_level, 1);
  int32_t v;
  ASSERT_EQ(Xval_geti(1008, &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(Xval_puti(1008, 3), 0);
  EXPECT_EQ(Db_getval(lshd_vq740_level, 1), 3);
  EXPECT_NE(diag().find("From 2 To 3"), std::string::npos) << diag();
  // Writing the value already stored gives 71. This item does test for an unchanged value, unlike
  // the alarm level item.
  EXPECT_EQ(Xval_puti(1008, 3), 71);
  // The item speaks UTC while the database keeps local time, so the write converts with
  // Utc_to_local and the read has to convert back to the same number. The value fits a signed
  // 32-bit integer, so the casts do not change it.
  const uint32_t utc = 1700000000u;
  EXPECT_EQ(Xval_puti(1009, int32_t(utc)), 0);
  EXPECT_EQ(uint32_t(Db_getval(lshd_start_time, 1)), Utc_to_local(utc));
  ASSERT_EQ(Xval_geti(1009, &v), 0);
  EXPECT_EQ(uint32_t(v), utc);
}

// The load-shed power figures are the site's values, always in kW.
TEST_F(XvalFamily, LoadShedPowerFiguresInKw) {
  Db_putfval(12.5, lshd_aggr_est_power, 1);
  Db_putfval(80.0, lshd_house_power, 1);
  // Runs the same checks in both unit systems, because the expected figures, the unit code 9 and
  // its text must not change with the setting.
  for (int unit_system : {0, 1}) {
    Xml_unit_system = unit_system;
    struct Row {
      int value, units, units_text;
      float expected;
    } rows[] = {{1002, 1003, 1004, 12.5f}, {1005, 1006, 1007, 80.0f}};
    for (const Row& r : rows) {
      // Cleared for each row, so a figure left from the previous one cannot pass for a fresh
      // reading.
      float f = 0;
      ASSERT_EQ(Xval_getf(r.value, &f), 0) << r.value;
      EXPECT_FLOAT_EQ(f, r.expected) << r.value;
      int32_t code = 0;
      ASSERT_EQ(Xval_geti(r.units, &code), 0) << r.units;
      EXPECT_EQ(code, 9) << r.units;
      char text[Xval_text_size];
      ASSERT_EQ(Xval_gets(r.units_text, text), 0) << r.units_text;
      EXPECT_STREQ(text, "kw") << r.units_text;
    }
  }
  Xml_unit_system = 0;
}

// Item 164 is the hardware address of one of the host's network adapters (upper-case pairs joined
// by '-'); a host with only the loopback interface has none to report.
TEST_F(XvalFamily, AdapterAddressOfTheHost) {
  // A host may have several adapters and the test does not assume which one is reported, so it
  // gathers the candidates and later checks membership.
  std::set<std::string> addresses;
  // The directory is provided by Linux. If it is missing, the iterator throws and the test fails
  // rather than passing with an empty set.
  for (const auto& e : std::filesystem::directory_iterator("/sys/class/net")) {
    std::ifstream f(e.path() / "address");
    std::string a;
    // Six pairs and five separators make 17 characters. Entries with no readable address, an
    // address of another length or the all-zero address of the loopback interface are skipped.
    if (!(f >> a) || a.size() != 17 || a == "00:00:00:00:00:00") continue;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (char& ch : a) ch = ch == ':' ? '-' : char(std::toupper(static_cast<unsigned char>(ch)));
    addresses.insert(a);
  }
  char text[Xval_text_size] = "";
  const int r = Xval_gets(164, text);
  // With no candidate the item must answer 10 instead of an empty or zero address.
  if (addresses.empty()) {
    EXPECT_EQ(r, 10);
  } else {
    ASSERT_EQ(r, 0);
    EXPECT_EQ(addresses.count(text), 1u) << text;
  }
}

TEST_F(XvalFamily, ControllerItems) {
  // Elements 10 and 11 supply the two parts of the version, so 1 and 3 give "V1.3".
  Db_putval(1, syst_740_hardware_info, 10);
  Db_putval(3, syst_740_hardware_info, 11);
  // Element 8 is the whole and element 9 the part deducted from it: (200 - 50) / 200 gives the 75
  // percent read from item 163.
  Db_putval(200, syst_740_hardware_info, 8);
  Db_putval(50, syst_740_hardware_info, 9);
  char out[Xval_text_size];
  int32_t v;
  ASSERT_EQ(Xval_gets(156, out), 0);
  EXPECT_STREQ(out, "MPC5125 V1.3");
  ASSERT_EQ(Xval_geti(163, &v), 0);
  EXPECT_EQ(v, 75);
  // A whole of zero must read as 0; dividing by it has to be avoided.
  Db_putval(0, syst_740_hardware_info, 8);
  ASSERT_EQ(Xval_geti(163, &v), 0);
  EXPECT_EQ(v, 0);
  Db_putval(0, ethe_ntp);
  EXPECT_EQ(Xval_gets(172, out), 10);   // no time server in use
  // Two time servers given by address, each its own element.
  Db_putval(1, ethe_use_internet);
  Db_putval(1, ethe_ntp);
  Db_puts("10.0.0.5", ethe_cfg_ntp_server, 1);
  Db_puts("10.0.0.6", ethe_cfg_ntp_server, 2);
  // Items 172 and 173 are elements 1 and 2 of the same parameter, so 173 returns the second
  // address.
  ASSERT_EQ(Xval_gets(173, out), 0);
  EXPECT_STREQ(out, "10.0.0.6");
  // Writes the first server only. The checks after it confirm that element 1 changed and that
  // element 2 is still 10.0.0.6.
  EXPECT_EQ(Xval_puts(172, "192.168.1.20"), 0);
  char t[DB_REQ_TEXT] = "";
  Db_gets(t, ethe_cfg_ntp_server, 1);
  EXPECT_STREQ(t, "192.168.1.20");
  ASSERT_EQ(Xval_gets(173, out), 0);
  EXPECT_STREQ(out, "10.0.0.6");
  EXPECT_EQ(Xval_puts(173, "10.0.0.6"), 71);
  // Given by name (DNS in use): the same items are the two server names, elements of their own.
  Db_putval(1, ethe_using_dns);
  // From here the same two item numbers lead to the name parameter instead of the address
  // parameter. Which one is read or written depends on these settings at the moment of the call.
  Db_putval(1, ethe_ntp_server_by_name);
  Db_puts("ntp-a.example", ethe_cfg_ntp_server_nm, 1);
  Db_puts("ntp-b.example", ethe_cfg_ntp_server_nm, 2);
  ASSERT_EQ(Xval_gets(173, out), 0);
  EXPECT_STREQ(out, "ntp-b.example");
  EXPECT_EQ(Xval_puts(172, "ntp-c.example"), 0);
  Db_gets(t, ethe_cfg_ntp_server_nm, 1);
  EXPECT_STREQ(t, "ntp-c.example");
  Db_gets(t, ethe_cfg_ntp_server_nm, 2);
  EXPECT_STREQ(t, "ntp-b.example");
  // The address entered earlier is still there: writing a name must not touch the address
  // parameter.
  Db_gets(t, ethe_cfg_ntp_server, 1);
  EXPECT_STREQ(t, "192.168.1.20");
  // Clearing this flag alone, with DNS still in use, brings the items back to the addresses.
  Db_putval(0, ethe_ntp_server_by_name);
  ASSERT_EQ(Xval_gets(173, out), 0);
  EXPECT_STREQ(out, "10.0.0.6");
  EXPECT_EQ(Xval_puti(168, 2), 65);
  EXPECT_EQ(Xval_puti(175, 2121), 0);
  EXPECT_EQ(Db_getval(ethe_ftp_port), 2121);
}

TEST_F(XvalFamily, HistoryPointItems) {
  // 601 is outside the history points, so both items answer 10 before any stored value is looked
  // at.
  Xml_context.history_index = 601;
  int32_t v;
  EXPECT_EQ(Xval_geti(1139, &v), 10);
  EXPECT_EQ(Xval_geti(1140, &v), 10);
  Xml_context.history_index = 7;
  // The item gives the rate that the stored code stands for and not the code itself: 3 reads as
  // 60.
  Db_putval(3, hist_ldp_samp_rate, 7);
  ASSERT_EQ(Xval_geti(1139, &v), 0);
  EXPECT_EQ(v, 60);
  // The creation time is stored as local time, so it is prepared with the conversion that the item
  // has to undo.
  Db_putval(int32_t(Utc_to_local(1600000000u)), hist_ldp_create_time, 7);
  ASSERT_EQ(Xval_geti(1140, &v), 0);
  EXPECT_EQ(uint32_t(v), 1600000000u);
}

TEST_F(XvalFamily, DisplayAndListCompanions) {
  Db_putval(1, syst_auth_view_enable);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(125, out), 0);
  EXPECT_STREQ(out, "Yes");
  // The companion item names the list that the text comes from, so it does not depend on the value
  // stored.
  ASSERT_EQ(Xval_gets(126, out), 0);
  EXPECT_STREQ(out, "LIS_NO_YES");
}

TEST_F(XvalFamily, RefrigerationIntegersRefusedWhileScanning) {
  Db_putval(2, syst_status);
  Xml_context.rack_index = 1;
  int32_t v;
  EXPECT_EQ(Xval_geti(294, &v), 83);
  // This front end kind lifts the permission check, so 83 can only come from the scanning state
  // and not from a missing right.
  Xml_front_end_kind = 1;   // may write every item
  EXPECT_EQ(Xval_puti(294, 1), 83);
  Xml_front_end_kind = 0;
  // Nothing but the status changes, and the same read now succeeds.
  Db_putval(0, syst_status);
  EXPECT_EQ(Xval_geti(294, &v), 0);
}
}  // namespace

namespace {
TEST_F(XvalFamily, SuctionPressurePointThroughItsReference) {
  Db_putval(3, refr_sctn_grp_index, 1, 2);   // rack 1, group 2 is suction group 3
  // Completes a chain of references: rack 1 and group 2 lead to suction group 3, whose pressure
  // parameter names analog point 9. The item must follow both steps, so the indexes differ at each
  // one.
  Db_putval(9, rfsg_sctn_psi, 3);
  Db_putfval(30.0, anlg_current_value, BPINDEX, 9);
  Xml_context.rack_index = 1;
  Xml_context.suction_index = 2;
  float f;
  int32_t v;
  ASSERT_EQ(Xval_getf(316, &f), 0);
  EXPECT_NEAR(f, 30.0, 0.05);
  ASSERT_EQ(Xval_geti(319, &v), 0);
  EXPECT_EQ(v, 0);
  Xml_session_word = 0x0401;   // refrigeration setpoints: flags 256
  EXPECT_EQ(Xval_puti(319, 1), 0);
  // The item's 1 is not stored as it is: it becomes override status 2 on the analog point that the
  // group refers to.
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 9), 2);
  Xml_context.suction_index = 0;   // no such group
  EXPECT_EQ(Xval_getf(316, &f), 10);
  Xml_context.suction_index = 2;
  // The group itself still exists; a zero reference alone is enough for the item to answer 10.
  Db_putval(0, rfsg_sctn_psi, 3);   // no point assigned
  EXPECT_EQ(Xval_getf(316, &f), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, ItemsExistOnlyForTheirKinds) {
  Xml_context.hvac_index = 1;
  Db_putfval(68.0, hvcr_ncisetpnts_occup_heat, 1);
  float f;
  Xml_context.hvac_kind = 1;   // not a unit of that make: the element does not exist
  EXPECT_EQ(Xval_getf(764, &f), 10);
  // Gives the session a level that is admitted further down, so the 10 from this write means a
  // missing element and not a missing right.
  Xml_session_word = 0x0501;
  EXPECT_EQ(Xval_putf(764, 70.0), 10);
  // A refused write must leave the stored setpoint as it was.
  EXPECT_NEAR(Db_getfval(hvcr_ncisetpnts_occup_heat, 1), 68.0, 0.05);
  // The same unit with the same stored value now has the item, for reading and for writing; only
  // the kind has changed.
  Xml_context.hvac_kind = 6;
  ASSERT_EQ(Xval_getf(764, &f), 0);
  EXPECT_NEAR(f, 68.0, 0.05);
  EXPECT_EQ(Xval_putf(764, 70.0), 0);
  EXPECT_NEAR(Db_getfval(hvcr_ncisetpnts_occup_heat, 1), 70.0, 0.05);
}
}  // namespace

namespace {
TEST_F(XvalFamily, LeakDetectorGatesAndReading) {
  Xml_context.leak_index = 3;
  Xml_context.leak_kind = 0;
  Db_putval(0, glob_leak_type, 3);   // "Leak"
  // The reading is not kept with the detector: this parameter names analog point 7, where the
  // value is found.
  Db_putval(7, glob_leak_detect, 3);
  Db_putfval(12.34, anlg_current_value, BPINDEX, 7);
  int32_t v;
  // The integer item reports tenths: 12.34 becomes 123.
  ASSERT_EQ(Xval_geti(240, &v), 0);
  EXPECT_EQ(v, 123);
  // -0.06 is -0.6 tenths and must read -1; cutting toward zero would give 0.
  Db_putfval(-0.06, anlg_current_value, BPINDEX, 7);
  ASSERT_EQ(Xval_geti(240, &v), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(Xval_geti(244, &v), 10);   // a plain leak detector has no full scale
  Db_putval(2, glob_leak_type, 3);     // "IR-F4-R": full scale and relays
  Db_putval(0, glob_leak_type, 2);     // another detector keeps its own type
  EXPECT_EQ(Xval_geti(244, &v), 0);
  // Detector 2 has type 0, so its full scale does not exist although detector 3 has one. The type
  // must be taken from the detector in the context.
  Xml_context.leak_index = 2;
  EXPECT_EQ(Xval_geti(244, &v), 10);
  Xml_context.leak_index = 3;
  EXPECT_EQ(Xval_geti(244, &v), 0);
  // The cut-in exists only while the alarm relay is enabled, even on a type that has relays.
  Db_putval(0, glob_leak_alarm_relay_enable, 3);
  EXPECT_EQ(Xval_geti(251, &v), 10);
  Db_putval(1, glob_leak_alarm_relay_enable, 3);
  EXPECT_EQ(Xval_geti(251, &v), 0);
  Xml_session_word = 0x0301;
  Db_putval(1000, glob_leak_alarm_cutin, 3);
  EXPECT_EQ(Xval_puti(251, 1200), 0);
  EXPECT_NE(diag().find("Alarm Relay Cutin From 1000ppm To 1200ppm"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(251, 0), 72);    // outside the parameter's range
  Xml_context.leak_kind = 1;           // a gas monitor: no reading, zones instead
  EXPECT_EQ(Xval_geti(240, &v), 10);
  // Zones run to 16, so 17 is the first refused and 16 the last accepted.
  Xml_context.point_index = 17;
  EXPECT_EQ(Xval_geti(287, &v), 10);
  Xml_context.point_index = 16;
  EXPECT_EQ(Xval_geti(287, &v), 0);
  Xml_context.leak_index = 51;
  EXPECT_EQ(Xval_geti(234, &v), 10);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(242, out), 0);   // unit texts answer for any detector
  EXPECT_STREQ(out, "ppm");
}
}  // namespace

namespace {
TEST_F(XvalFamily, CircuitItemsFollowTheCircuitKind) {
  Db_putval(4, refr_sctn_grp_index, 1, 1);
  Xml_context.rack_index = 1;
  Xml_context.suction_index = 1;
  Xml_context.circuit_index = 2;
  // Gives circuit 2 of suction group 4 different targets in two parameters, so the value read
  // shows which parameter the circuit kind selected: 35 for kind 0 and 20 for kind 4.
  Db_putfval(35.0, rfct_target_temp, 4, 2);
  Db_putfval(20.0, rf16_temp_target_sp, 4, 2);
  float f;
  Xml_context.circuit_kind = 0;
  ASSERT_EQ(Xval_getf(409, &f), 0);
  EXPECT_NEAR(f, 35.0, 0.05);
  Xml_context.circuit_kind = 4;
  ASSERT_EQ(Xval_getf(409, &f), 0);
  EXPECT_NEAR(f, 20.0, 0.05);
  // Kind 1 has no such target, so neither parameter is used.
  Xml_context.circuit_kind = 1;
  EXPECT_EQ(Xval_getf(409, &f), 10);
  Xml_context.circuit_kind = 2;
  Xml_unit_system = 1;
  Xml_session_word = 0x0301;
  EXPECT_EQ(Xval_putf(409, -5.0), 0);   // -5 C stored as 23 F in the kind's own parameter
  EXPECT_NEAR(Db_getfval(rf16_temp_target_sp, 4, 2), 23.0, 0.05);
  // The parameter of the other kinds keeps its 35, so the write went to one place only.
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 4, 2), 35.0, 0.05);
  int32_t u;
  ASSERT_EQ(Xval_geti(410, &u), 0);
  EXPECT_EQ(u, 4);   // degc
  Xml_context.circuit_index = 0;
  EXPECT_EQ(Xval_getf(409, &f), 10);
}
}  // namespace

namespace {
// Stands in as a write action that refuses the store of element 3 and lets the others through. A
// nonzero return means refusal.
int refuse_third(Db_store_req* req) { return req->dims[DK_8] == 3 ? 1 : 0; }

TEST_F(XvalFamily, HolidayTotalIsAllOrNothing) {
  for (int i = 1; i <= 8; ++i) Db_putval(i <= 2 ? 1 : 0, syst_hol_config, i);
  int32_t v;
  ASSERT_EQ(Xval_geti(10, &v), 0);
  EXPECT_EQ(v, 2);
  // The third flag's store is refused: the second, already cleared, is put back.
  for (int i = 1; i <= 8; ++i) Db_putval(1, syst_hol_config, i);
  int pidx = Db_pidx(syst_hol_config);
  // Keeps the earlier action so that it can be put back. That is done straight after the write and
  // before any assertion, since a failing ASSERT leaves the test at once and would leave the
  // refusal installed.
  Write_action was = Db_set_write_action(pidx, refuse_third);
  // Going from 8 holidays to 1 clears flags from the second upward, so the refusal at the third
  // comes when one store has already been made.
  int rc = Xval_puti(10, 1);
  Db_set_write_action(pidx, was);
  EXPECT_EQ(rc, 72);
  ASSERT_EQ(Xval_geti(10, &v), 0);
  EXPECT_EQ(v, 8);
  // A change that was rolled back must not be recorded in the log.
  EXPECT_EQ(diag().find("Holidays"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(10, 5), 0);
  ASSERT_EQ(Xval_geti(10, &v), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(Xval_puti(10, 5), 71);
}

TEST_F(XvalFamily, LoadShedStartupDelays) {
  Xml_context.hvac_index = 2;
  Db_putval(5, hvac_lshd_dly_start, 2);
  int32_t v;
  ASSERT_EQ(Xval_geti(9110, &v), 0);
  EXPECT_EQ(v, 5);
  // The integer read worked without any special right; only the write needs one.
  EXPECT_EQ(Xval_puti(9110, 7), 15);   // not in the flag table: only a logged-in front end
  Xml_front_end_kind = 1;
  // The delay needs the unit's shed level, as at the panel; nothing is shed meanwhile.
  EXPECT_EQ(Xval_puti(9110, 7), 72);
  EXPECT_EQ(Db_getval(hvac_lshd_dly_start, 2), 5);
  // Meets the missing condition, and the write refused just above is now accepted.
  Db_putval(1, hvac_shed_level, 2);
  EXPECT_EQ(Xval_puti(9110, 7), 0);
  EXPECT_EQ(Db_getval(hvac_lshd_dly_start, 2), 7);
  // While loads are shed it is held again.
  Db_putval(1, lshd_syst_state, 1);
  EXPECT_EQ(Xval_puti(9110, 8), 72);
  EXPECT_EQ(Db_getval(hvac_lshd_dly_start, 2), 7);
  Db_putval(0, lshd_syst_state, 1);
  EXPECT_NE(diag().find("From 5min To 7min"), std::string::npos) << diag();
  Xml_front_end_kind = 0;
  Xml_context.hvac_index = 0;
  EXPECT_EQ(Xval_geti(9110, &v), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, DayAndHolidaySetsAsLetters) {
  Xml_context.gsched_index = 2;
  Xml_context.sched_index = 3;
  // Bit 0 is Sunday and bit 6 Saturday, shown in the order SMTWRFA: 0x41 is 0x40 + 0x01 and gives
  // "S-----A". The holiday set uses bits 0 to 7 for the digits 1 to 8 in the same way.
  Db_putval(0x41, gsp_sched_days, 2, 3);   // Sunday and Saturday
  Db_putval(0x81, gsp_sched_hdays, 2, 3);  // holidays 1 and 8
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(67, out), 0);
  EXPECT_STREQ(out, "S-----A");
  ASSERT_EQ(Xval_gets(68, out), 0);
  EXPECT_STREQ(out, "1------8");
  EXPECT_EQ(Xval_puts(67, "S-----A"), 71);
  // Input may leave out the dashes. M to F are bits 1 to 5: 2 + 4 + 8 + 16 + 32 = 62, which is
  // 0x3e.
  EXPECT_EQ(Xval_puts(67, "MTWRF"), 0);
  EXPECT_EQ(Db_getval(gsp_sched_days, 2, 3), 0x3e);
  EXPECT_NE(diag().find("S-----A To -MTWRF-"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puts(67, "MM"), 72);       // a day named twice
  EXPECT_EQ(Xval_puts(67, "SMTWRFAXY"), 72); // too long
  // Neither refused text may leave part of its days behind.
  EXPECT_EQ(Db_getval(gsp_sched_days, 2, 3), 0x3e);
  Xml_context.sched_index = 13;
  EXPECT_EQ(Xval_gets(67, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, HistoryPointParameterText) {
  Xml_context.history_index = 4;
  Db_putval(1306, hist_ldp_param_num, 4);
  Db_putval(2, hist_ldp_param_args, 4, 1);
  Db_putval(0, hist_ldp_param_args, 4, 2);
  Db_putval(5, hist_ldp_param_args, 4, 3);
  char out[Xval_text_size];
  // The parameter number comes first, then its arguments in order. A zero argument is still
  // written out, so "[0]" keeps the last argument in its place.
  ASSERT_EQ(Xval_gets(1136, out), 0);
  EXPECT_STREQ(out, "[1306][2][0][5]");
  int32_t v;
  // Item 1126 returns the number of the point itself, taken from the context.
  ASSERT_EQ(Xval_geti(1126, &v), 0);
  EXPECT_EQ(v, 4);
  Xml_context.history_index = 0;
  EXPECT_EQ(Xval_gets(1136, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, LightingZoneNameDimmerAndPhotocell) {
  Xml_context.zone_index = 2;
  Db_putval(8, lite_zone_name_type, 2);   // "Produce"
  Db_puts("Front", lite_zone_edited_name, 2);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(888, out), 0);
  EXPECT_STREQ(out, "Produce");
  // Code 33 switches from the list of fixed names to the edited one, which was stored earlier but
  // had no effect while the code was 8.
  Db_putval(33, lite_zone_name_type, 2);  // "User Def.": the edited name
  ASSERT_EQ(Xval_gets(888, out), 0);
  EXPECT_STREQ(out, "Front");
  Db_putval(11, lite_dimmer, 2);
  // A half below zero must give -3; cutting toward zero would give -2.
  Db_putfval(-2.5, anlg_current_value, BPINDEX, 11);
  int32_t v;
  ASSERT_EQ(Xval_geti(947, &v), 0);
  EXPECT_EQ(v, -3);
  // The type decides whether the photocell exists at all, so it is checked with type 0 before a
  // point is assigned.
  Db_putval(0, lite_photo_type, 2);
  float f;
  EXPECT_EQ(Xval_getf(901, &f), 10);   // no inside photocell
  Db_putval(1, lite_photo_type, 2);
  Db_putval(12, lite_inside_photo, 2);
  Db_putfval(40.0, anlg_current_value, BPINDEX, 12);
  ASSERT_EQ(Xval_getf(901, &f), 0);
  EXPECT_NEAR(f, 40.0, 0.05);
  Xml_context.zone_index = 26;
  EXPECT_EQ(Xval_gets(888, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, EnergyMeterValuesThroughItsNode) {
  Xml_context.energy_meter_index = 4;
  Db_putval(1, emon_is_an_emon, 4);
  // Meter 4 sits at address 3, and its energy and name are stored under that address. Using the
  // meter number as the index would read the wrong element.
  Db_putval(3, emon_addr, 4);
  Db_putfval(1234.5, octl_emon_acc_kwh, BPINDEX, 3);
  Db_puts("Main", octl_name, BPINDEX, 3);
  float f;
  ASSERT_EQ(Xval_getf(1020, &f), 0);
  EXPECT_NEAR(f, 1234.5, 0.05);
  int32_t u;
  ASSERT_EQ(Xval_geti(1021, &u), 0);
  EXPECT_EQ(u, 10);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(1012, out), 0);
  EXPECT_STREQ(out, "Main");
  Xml_session_word = 0x0101;
  // The name is compared with the stored one before writing, and an equal name gives 71.
  EXPECT_EQ(Xval_puts(1012, "Main"), 71);
  EXPECT_EQ(Xval_puts(1012, "Store"), 0);
  EXPECT_NE(diag().find("Main To Store"), std::string::npos) << diag();
  Xml_context.energy_meter_index = 81;
  EXPECT_EQ(Xval_getf(1020, &f), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, MiscRelayNameAndOutput) {
  Xml_context.point_index = 5;
  // Relay 5 refers to digital point 21; the name and the output state below belong to that point,
  // not to the relay.
  Db_putval(21, mis_ro, 5);
  Db_puts("Fan", digi_name, BPINDEX, 21);
  Db_putval(1, digi_current_value, BPINDEX, 21);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(1053, out), 0);
  EXPECT_STREQ(out, "Fan");
  ASSERT_EQ(Xval_gets(1055, out), 0);
  EXPECT_STREQ(out, "On");
  Xml_session_word = 0x0501;   // flags 32: refrigeration all and HVAC all
  EXPECT_EQ(Xval_puts(1053, "Exhaust"), 0);
  char back[32];
  // Reads the point directly to confirm that the new name was stored under the referenced point.
  Db_gets(back, digi_name, BPINDEX, 21);
  EXPECT_STREQ(back, "Exhaust");
  Xml_context.point_index = 65;
  EXPECT_EQ(Xval_gets(1053, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, RackNameAndLabelsByRackKind) {
  Xml_context.rack_index = 2;
  Db_puts("B", refr_racks_id, 2);
  Db_puts("", refr_oil_type, 2);
  char out[Xval_text_size];
  Xml_context.rack_kind = 0;
  // The name of a rack of kind 0 is made up from the rack's identifier, so it cannot be written:
  // the attempt below gives 73.
  ASSERT_EQ(Xval_gets(293, out), 0);
  EXPECT_STREQ(out, "Rack B");
  // The label (the rack's identifier) is read on racks of kinds 0 and 2: the tree shows it on a
  // rack of kind 0.
  ASSERT_EQ(Xval_gets(292, out), 0);
  EXPECT_STREQ(out, "B");
  Xml_context.rack_kind = 1;
  EXPECT_EQ(Xval_gets(292, out), 10);
  Xml_context.rack_kind = 0;
  EXPECT_EQ(Xval_puts(293, "X"), 73);
  // A rack of kind 2 does have a name of its own, so the write that kind 0 refused is accepted and
  // reads back.
  Xml_context.rack_kind = 2;
  ASSERT_EQ(Xval_gets(293, out), 0);
  EXPECT_STREQ(out, "Controllers");
  ASSERT_EQ(Xval_gets(292, out), 0);
  EXPECT_STREQ(out, "B");
  Xml_session_word = 0x0301;
  EXPECT_EQ(Xval_puts(293, "Dairy"), 0);
  ASSERT_EQ(Xval_gets(293, out), 0);
  EXPECT_STREQ(out, "Dairy");
  Xml_context.rack_index = 0;
  EXPECT_EQ(Xval_gets(293, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, HvacNightSetbackFollowsTheUnitKind) {
  Xml_context.hvac_index = 3;
  Xml_context.stage_index = 2;
  // Two parameters get different schedule types, 11 and 10, so the number read shows which one the
  // unit kind selected.
  Db_putval(11, hvcl_nsetbk_sched_type, 3, 2);
  Db_putval(10, rtc_sched_type, 3, 2);
  Db_putval(0x02, hvcl_nsetbk_days, 3, 2);   // Monday
  int32_t v;
  char out[Xval_text_size];
  Xml_context.hvac_kind = 0;
  ASSERT_EQ(Xval_geti(756, &v), 0);
  EXPECT_EQ(v, 11);
  ASSERT_EQ(Xval_gets(761, out), 0);
  EXPECT_STREQ(out, "-M-----");
  Xml_context.hvac_kind = 2;   // a rooftop controller keeps its own schedules
  ASSERT_EQ(Xval_geti(756, &v), 0);
  EXPECT_EQ(v, 10);
  Xml_context.hvac_kind = 0;
  Xml_session_word = 0x0501;
  // S is Sunday and A is Saturday: 0x01 + 0x40 = 0x41, replacing the Monday set before.
  EXPECT_EQ(Xval_puts(761, "SA"), 0);
  EXPECT_EQ(Db_getval(hvcl_nsetbk_days, 3, 2), 0x41);
  // Kind 6 uses neither of the two schedules, and the item answers 10.
  Xml_context.hvac_kind = 6;
  EXPECT_EQ(Xval_geti(756, &v), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, HistoryPointName) {
  Xml_context.history_index = 9;
  Db_putval(2, hist_ldp_node_type, 9);
  // The logged parameter and its first argument together identify analog point 5, whose name must
  // appear in the text. The check searches for it because the text may hold more than the name.
  Db_putval(anlg_current_value, hist_ldp_param_num, 9);
  Db_putval(5, hist_ldp_param_args, 9, 1);
  Db_puts("Case 12", anlg_name, BPINDEX, 5);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(1125, out), 0);
  EXPECT_NE(std::string(out).find("Case 12"), std::string::npos) << out;
  int32_t v;
  // With node type 255 the item still succeeds and reads 0, rather than answering 10.
  Db_putval(255, hist_ldp_node_type, 9);
  ASSERT_EQ(Xval_geti(1128, &v), 0);
  EXPECT_EQ(v, 0);
}
}  // namespace

namespace {
TEST_F(XvalFamily, ScheduleNameAndDaylightSavingMonth) {
  Xml_context.gsched_index = 4;
  Db_puts("", gsp_name, 4);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(46, out), 0);
  EXPECT_STREQ(out, "Schedule 4");
  Xml_session_word = 0x0301;
  EXPECT_EQ(Xval_puts(46, "Dock"), 0);
  // Once a name has been written, it takes the place of the text made from the schedule number.
  ASSERT_EQ(Xval_gets(46, out), 0);
  EXPECT_STREQ(out, "Dock");
  Db_putval(3, syst_dst_sf_month);
  ASSERT_EQ(Xval_gets(27, out), 0);
  // The expected month is fetched from the phrase list itself, entry 3 in language 0, so the test
  // does not depend on the wording.
  EXPECT_STREQ(out, Get_list_phrase_in_lang(4419, 3, 0));
  ASSERT_EQ(Xval_gets(28, out), 0);
  EXPECT_STREQ(out, "LIS_MONTH");
}
}  // namespace

namespace {
TEST_F(XvalFamily, CalculatedPoints) {
  Xml_context.point_index = 7;
  Db_putval(7, cal_formula_units, 7);   // unit code 3: degrees F
  // The value is kept in tenths: 500 is 50.0. The text is five characters wide, which explains the
  // leading blank.
  Db_putval(500, cal_point_value, 7);
  Db_putval(2, cal_formula_units, 9);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(1039, out), 0);
  EXPECT_STREQ(out, " 50.0");
  // The same stored value is now shown as (50 - 32) * 5 / 9 = 10.0, and the unit text has to
  // change with it.
  Xml_unit_system = 1;
  ASSERT_EQ(Xval_gets(1039, out), 0);
  EXPECT_STREQ(out, " 10.0");
  ASSERT_EQ(Xval_gets(1041, out), 0);
  EXPECT_STREQ(out, "degc");
  int32_t v;
  ASSERT_EQ(Xval_geti(1043, &v), 0);
  EXPECT_EQ(v, 2);
  Xml_context.point_index = 97;
  EXPECT_EQ(Xval_gets(1039, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, CondenserFanRunTimesAndReaction) {
  Xml_context.rack_index = 1;
  Xml_context.condenser_kind = 1;
  Xml_context.run_time_index = 2;
  // Fan 2 of rack 1 is driven by digital output 30, and the run time is kept under that output.
  Db_putval(30, rfcd_fan_outp, 1, 2);
  Db_putval(125, digi_stat_runtime_today, BPINDEX, 30);
  int32_t v;
  ASSERT_EQ(Xval_geti(636, &v), 0);
  EXPECT_EQ(v, 125);
  Xml_context.condenser_kind = 3;   // a water-cooled condenser has no fans
  EXPECT_EQ(Xval_geti(636, &v), 10);
  Xml_context.condenser_kind = 2;
  Db_putval(45, rfcd_plus_zone_secs, 1);
  ASSERT_EQ(Xval_geti(617, &v), 0);
  EXPECT_EQ(v, 45);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(619, out), 0);
  EXPECT_STREQ(out, "sec");
}
}  // namespace

namespace {
TEST_F(XvalFamily, CondenserNameByKind) {
  Xml_context.rack_index = 3;
  Db_puts("C", refr_racks_id, 3);
  char out[Xval_text_size];
  // The kind picks the wording and the rack's identifier completes it. Kind 0 has no condenser to
  // name, so it answers 10.
  Xml_context.condenser_kind = 1;
  ASSERT_EQ(Xval_gets(553, out), 0);
  EXPECT_STREQ(out, "Condenser C");
  Xml_context.condenser_kind = 3;
  ASSERT_EQ(Xval_gets(553, out), 0);
  EXPECT_STREQ(out, "Water Cooled Cond C");
  Xml_context.condenser_kind = 0;
  EXPECT_EQ(Xval_gets(553, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, HvacReturnSensorPoints) {
  Xml_context.hvac_index = 2;
  Xml_context.hvac_kind = 0;
  Xml_context.return_sensor_index = 3;
  // Sensor 3 of unit 2 refers to analog point 14, which holds both the temperature and the
  // override state.
  Db_putval(14, hvac_return_air_snsr, 2, 3);
  Db_putfval(72.0, anlg_current_value, BPINDEX, 14);
  Db_putval(4, anlg_override_status, BPINDEX, 14);
  float f;
  ASSERT_EQ(Xval_getf(686, &f), 0);
  EXPECT_NEAR(f, 72.0, 0.05);
  int32_t v;
  ASSERT_EQ(Xval_geti(690, &v), 0);
  EXPECT_EQ(v, 1);   // any manual state reads 1
  // Sensor numbers have an upper limit as well; 46 lies beyond it.
  Xml_context.return_sensor_index = 46;
  EXPECT_EQ(Xval_getf(686, &f), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, OwnTagPathsOfSheddableObjects) {
  char out[Xval_text_size];
  // The index becomes part of the path, and nothing has to be stored for the object first.
  Xml_context.zone_index = 3;
  ASSERT_EQ(Xval_gets(993, out), 0);
  EXPECT_STREQ(out, "SYS.LTS.LT[3]");
  Xml_context.hvac_index = 4;
  ASSERT_EQ(Xval_gets(879, out), 0);
  EXPECT_STREQ(out, "SYS.AHS.AH[4]");
  Xml_context.point_index = 0;
  EXPECT_EQ(Xval_gets(1069, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, AlarmRoutingEntries) {
  Xml_context.sched_index = 2;   // routing entry 14 of the action table
  Xml_context.routing_index = 3;
  Db_putval(30, acfg_action_dly, 14);
  // The delay belongs to the whole entry, while the selection also needs the routing index, here
  // 3.
  Db_putval(5, acfg_action_sel, 14, 3);
  int32_t v;
  ASSERT_EQ(Xval_geti(88, &v), 0);
  EXPECT_EQ(v, 30);
  ASSERT_EQ(Xval_geti(85, &v), 0);
  EXPECT_EQ(v, 5);
  Xml_session_word = 0x0301;   // flags 8192: refrigeration all and HVAC all
  EXPECT_EQ(Xval_puti(88, 45), 0);
  EXPECT_EQ(Db_getval(acfg_action_dly, 14), 45);
  Xml_context.sched_index = 8;
  EXPECT_EQ(Xval_geti(88, &v), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, DehumidifyStagesByUnitKind) {
  Xml_context.hvac_index = 1;
  // The two stage counts differ, 3 and 1, so the result tells which parameter was used: kind 1
  // takes the first and kind 2 the second.
  Db_putval(3, hvcl_num_of_cool_stages, 1);
  Db_putval(1, hvdh_num_stages, 1);
  int32_t v;
  Xml_context.hvac_kind = 1;
  ASSERT_EQ(Xval_geti(861, &v), 0);
  EXPECT_EQ(v, 3);
  Xml_context.hvac_kind = 2;
  ASSERT_EQ(Xval_geti(861, &v), 0);
  EXPECT_EQ(v, 1);
  Xml_context.hvac_kind = 3;   // one stage of such a unit stands for its four
  ASSERT_EQ(Xval_geti(861, &v), 0);
  EXPECT_EQ(v, 4);
  // Item 841 reads the same unit without that scaling, so it gives 1 where item 861 gives 4.
  ASSERT_EQ(Xval_geti(841, &v), 0);
  EXPECT_EQ(v, 1);
  Xml_context.hvac_kind = 6;
  EXPECT_EQ(Xval_geti(861, &v), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, HvacStatusTextsOfTheirParameters) {
  Xml_context.hvac_index = 2;
  Xml_context.hvac_kind = 0;
  Xml_context.stage_index = 1;
  Db_putval(1, hvac_cool_status, 2, 1);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(729, out), 0);
  // The expected text comes from the phrase list of the parameter, entry 1, the status stored
  // above.
  EXPECT_STREQ(out, Get_list_phrase_in_lang(4457, 1, 0));
  Xml_context.stage_index = 0;
  EXPECT_EQ(Xval_gets(729, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, CircuitFixtureTypeRefusedForSomeKinds) {
  Db_putval(4, refr_sctn_grp_index, 1, 1);
  Xml_context.rack_index = 1;
  Xml_context.suction_index = 1;
  Xml_context.circuit_index = 1;
  Db_putval(2, rfct_fixture_type_num, 4, 1);
  int32_t v;
  char out[Xval_text_size];
  Xml_context.circuit_kind = 2;
  ASSERT_EQ(Xval_geti(397, &v), 0);
  EXPECT_EQ(v, 2);
  Xml_context.circuit_kind = 0;   // the type is refused, its text is not
  EXPECT_EQ(Xval_geti(397, &v), 10);
  ASSERT_EQ(Xval_gets(398, out), 0);
  EXPECT_STREQ(out, "Single deck");
  // For kind 6 even the text is refused, unlike kind 0.
  Xml_context.circuit_kind = 6;
  EXPECT_EQ(Xval_gets(398, out), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, CircuitTypeText) {
  Db_putval(4, refr_sctn_grp_index, 1, 1);
  Xml_context.rack_index = 1;
  Xml_context.suction_index = 1;
  Xml_context.circuit_index = 3;
  Db_putval(2, rfct_type, 4, 3);
  char out[Xval_text_size];
  Xml_context.circuit_kind = 2;
  ASSERT_EQ(Xval_gets(405, out), 0);
  EXPECT_STREQ(out, Get_list_phrase_in_lang(4380, 2, 0));
  // The stored type is still 2, but for kind 0 the text is fixed and the type is not consulted.
  Xml_context.circuit_kind = 0;
  ASSERT_EQ(Xval_gets(405, out), 0);
  EXPECT_STREQ(out, "Monitoring");
}
}  // namespace

namespace {
TEST_F(XvalFamily, SuctionGroupSetback) {
  Db_putval(4, refr_sctn_grp_index, 1, 1);
  Xml_context.rack_index = 1;
  Xml_context.suction_index = 1;
  // 0x7f has the seven day bits set, so no dash appears in the text.
  Db_putval(0x7f, rfsg_sched_setbk_days, 4);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(354, out), 0);
  EXPECT_STREQ(out, "SMTWRFA");
  float f;
  Xml_context.setback_kind = 0;   // no setback in use: its offset does not exist
  EXPECT_EQ(Xval_getf(349, &f), 10);
  Xml_context.setback_kind = 1;
  EXPECT_EQ(Xval_getf(349, &f), 0);
}
}  // namespace

namespace {
// Refuses every store of the parameter it is installed on.
int refuse_value(Db_store_req*) { return 1; }

TEST_F(XvalFamily, DigitalOutputStatusAndOverride) {
  Xml_context.point_index = 2;
  Db_putval(40, mis_ro, 2);
  Db_putval(1, digi_current_value, BPINDEX, 40);
  int32_t v;
  char out[Xval_text_size];
  // One item code combines two parameters, the override status and the current value: here no
  // override and value 1 give 0.
  ASSERT_EQ(Xval_geti(1077, &v), 0);
  EXPECT_EQ(v, 0);   // automatic, on
  ASSERT_EQ(Xval_gets(1078, out), 0);
  EXPECT_STREQ(out, "Auto-On");
  Xml_session_word = 0x0601;   // flags 2048: levels 3 to 6
  // One write makes two changes: the override status becomes 2 and the output value goes to 0.
  EXPECT_EQ(Xval_puti(1077, 3), 0);   // manual off
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 40), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 40), 0);
  ASSERT_EQ(Xval_gets(1078, out), 0);
  EXPECT_STREQ(out, "Manual Off");
  EXPECT_EQ(Xval_puti(1077, 3), 71);
  EXPECT_EQ(Xval_puti(1077, 0), 0);   // back to automatic
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 40), 0);
  // When the output's value is refused the override is put back: nothing half done.
  int pidx = Db_pidx(digi_current_value);
  Write_action was = Db_set_write_action(pidx, refuse_value);
  EXPECT_EQ(Xval_puti(1077, 2), 72);
  Db_set_write_action(pidx, was);
  // This holds 0 from the return to automatic above, so a leftover manual state would show up
  // here.
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 40), 0);
}
}  // namespace

namespace {
// A point logged from a generic networked node names its device parameter through the node's
// installed description: the row is arguments 2 and 3 (high byte first, counted from 1).
TEST_F(XvalFamily, HistoryPointOfANetworkedNodeNamesItsDeviceParameter) {
  // Empties every slot, so the answers below can only come from the one description installed
  // next.
  for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
  // The file index stored for the node counts from 1: 3 leads to slot 2.
  Device_slot& d = dev_slots[2];
  d.installed = 1;
  d.xmltag_count = 2;
  std::snprintf(d.xml[1].tag, sizeof d.xml[1].tag, "case_temp");
  // Rows count from 1, so row 261 is array element 260. The name index counts from 1 too, with 0
  // for no name: 2 leads to xml[1].
  d.xml_index[260] = 2;   // row 261 = 1 * 256 + 5
  d.cid[260] = 77;
  d.vid[260] = 4;
  Db_putval(3, octl_generic_file_idx, BPINDEX, 6);
  Xml_context.history_index = 11;
  Db_putval(16, hist_ldp_node_type, 11);
  // Argument 1 is the node, 6, which is where the file index was stored.
  Db_putval(6, hist_ldp_param_args, 11, 1);
  Db_putval(1, hist_ldp_param_args, 11, 2);
  Db_putval(5, hist_ldp_param_args, 11, 3);
  char out[Xval_text_size];
  int32_t v = 0;
  ASSERT_EQ(Xval_gets(1131, out), 0);
  EXPECT_STREQ(out, "case_temp");
  ASSERT_EQ(Xval_geti(1132, &v), 0);
  EXPECT_EQ(v, 77);
  ASSERT_EQ(Xval_geti(1133, &v), 0);
  EXPECT_EQ(v, 4);
  d.xml_index[260] = 0;   // a row without a name answers the empty text
  ASSERT_EQ(Xval_gets(1131, out), 0);
  EXPECT_STREQ(out, "");
  // The slot has two names, so 9 must be rejected by the count rather than used to index the
  // array.
  d.xml_index[260] = 9;   // an index past the slot's names is not read
  EXPECT_EQ(Xval_gets(1131, out), 10);
  d.installed = 0;        // no installed description
  EXPECT_EQ(Xval_geti(1132, &v), 10);
  d.installed = 1;
  Db_putval(2, hist_ldp_node_type, 11);   // not a networked-node point
  EXPECT_EQ(Xval_geti(1133, &v), 10);
}
}  // namespace

namespace {
TEST_F(XvalFamily, ShedMeterByItsNumber) {
  Db_putval(4, emon_num_of_meters);
  Db_putval(1, emon_is_an_emon, 4);
  Db_putval(3, emon_addr, 4);
  Db_puts("Main", octl_name, BPINDEX, 3);
  // The meter's number is taken from the digits in its tag: "EM04" is meter 4.
  Db_puts("EM04", dbsy_octl_em_bdpt_tag, BPINDEX, 3);
  int32_t v = -1;
  ASSERT_EQ(Xval_geti(1011, &v), 0);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(Xval_puti(1011, 4), 0);
  // The choice is kept as two elements, 6 in the first and the meter's address 3 in the second.
  // Reading goes back from the address to the tag to find the number.
  EXPECT_EQ(Db_getval(emon_shed_meter, 1), 6);
  EXPECT_EQ(Db_getval(emon_shed_meter, 2), 3);
  ASSERT_EQ(Xval_geti(1011, &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_NE(diag().find("Main"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(1011, 4), 71);
  EXPECT_EQ(Xval_puti(1011, 5), 65);   // one more than the meters
  EXPECT_EQ(Xval_puti(1011, -1), 65);
  EXPECT_EQ(Db_getval(emon_shed_meter, 2), 3);
  // A tag without a number in range reads 0; so does a meter of another kind.
  Db_puts("EM95", dbsy_octl_em_bdpt_tag, BPINDEX, 3);
  // The stored choice has not changed; only the tag has. 95 is above the four meters, so no number
  // can be given.
  ASSERT_EQ(Xval_geti(1011, &v), 0);
  EXPECT_EQ(v, 0);
  Db_puts("EM04", dbsy_octl_em_bdpt_tag, BPINDEX, 3);
  // "Main" is already in the log from the first write. Without this the check below would pass
  // even if clearing the meter logged nothing.
  diag().clear();
  ASSERT_EQ(Xval_puti(1011, 0), 0);   // none: both elements cleared, the change logged
  EXPECT_EQ(Db_getval(emon_shed_meter, 1), 0);
  EXPECT_EQ(Db_getval(emon_shed_meter, 2), 0);
  EXPECT_NE(diag().find("Main"), std::string::npos) << diag();
  Xml_session_word = 0;
  EXPECT_EQ(Xval_puti(1011, 4), 15);
}
}  // namespace
