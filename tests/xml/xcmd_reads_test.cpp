// The XML reads of objects, points, devices, clock and schedules, and the alarm log's actions:
// quoted replies, the bounds each request is checked against and the error code of each refusal.
#include <string>

#include "Database/DB-IMAGE.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "xtree_golden.h"

namespace {
// Shared setup for the read and alarm log tests: an emptied database, no devices, the phrases
// loaded and two users with different rights.
class XcmdReads : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    // Slots are cleared one by one, since a device left in one would show up in the lists that are
    // expected to be empty.
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);  // no device installed
    Load_phrases();
    // Row 1 "Supervisor" (account 50, code 1234) and row 7 "Alarms" (account 9, code 55).
    Db_putval(1234, syst_auth_codes, 1);
    // The row number becomes part of the user's identity. An acknowledgement by this user is
    // stored as 1 * 256 + 1, one by row 7 as 7 * 256 + 1.
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(55, syst_auth_codes, 7);
    Db_putval(9, syst_acct_codes, 7, 1);
  }
  // Builds the request as a tree and returns the reply, which is compared without an XML
  // declaration in front.
  static std::string cmd(const std::string& action, const std::string& attrs = "", const std::string& children = "") {
    return Tree_reply(Tree_request(action, attrs, children));
  }
};
// There is no leading blank here, so attributes appended to it must start with one.
const std::string Su = "acct=\"50\" auth=\"1234\"";
const std::string Alarms_user = "acct=\"9\" auth=\"55\"";

// Entry e (0-based) of the alarm log with reference ref: alarm 69 (a networked device's alarm) of node
// `node`, in the state given.
void Log_entry(int e, int ref, int node, bool active, bool acked, bool back, bool removed) {
  // Trip times lie a minute apart and grow with the reference, so 11 is the oldest. The later
  // stamps of an entry, at 10, 20 and 30 seconds, stay within its own minute.
  const int32_t t = 1800000000 + ref * 60;
  // Database rows count from 1, hence e + 1 here and below.
  Db_putval(ref, web_alog_ref_num, e + 1);
  Db_putval(69, alog_lookup, e + 1);
  Db_putval(17, alog_arg1, e + 1);
  Db_putval(node, alog_arg2, e + 1);
  Db_putval(t, alog_secs_tripped, e + 1);
  Db_putval(active ? 1 : 0, alog_status, e + 1);
  // 257 is 1 * 256 + 1, the mark left by the user of row 1; 0 means not acknowledged.
  Db_putval(acked ? 257 : 0, alog_acknowledge, e + 1);
  Db_putval(acked ? t + 10 : 0, alog_secs_acked, e + 1);
  // A time of 0 stands for a step that has not happened, here and for the other two stamps.
  Db_putval(back ? t + 20 : 0, alog_secs_cleared, e + 1);
  Db_putval(removed ? t + 30 : 0, alog_secs_man_cleared, e + 1);
}

// Four entries: 11 active and new, 12 active and acknowledged, 13 back to normal and acknowledged
// (clearable), 14 removed by a user already. Entries 11..13 come from node 5, 14 from node 6.
void Four_entries() {
  // The entries differ in state so that each answer of the alarm actions has a reference that
  // produces it.
  Log_entry(0, 11, 5, true, false, false, false);
  Log_entry(1, 12, 5, true, true, false, false);
  Log_entry(2, 13, 5, false, true, true, false);
  Log_entry(3, 14, 6, false, true, true, true);
  // The count must match the number of entries written above, because the log is filled directly
  // and not through the code that raises alarms.
  Db_putval(4, alog_count);
  Db_putval(4, alog_cursor);
}

TEST_F(XcmdReads, AlarmLogRefusalsAndUnknownReferences) {
  Four_entries();
  // The rows run on one log without a reset, so the checks after the loop hold for all the
  // refusals together.
  struct Case {
    const char* action;
    std::string attrs;
    const char* reply;
  } cases[] = {
      {"write_alarm_ack", "ref=\"11\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      {"write_alarm_ack", "acct=\"50\" auth=\"999\" ref=\"11\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      {"clear_alarms", "ref=\"13\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      // The "Alarms" level may acknowledge but not clear.
      {"clear_alarms", Alarms_user + " ref=\"13\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      {"write_alarm_clear", Alarms_user + " ref=\"all\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      // No entry carries reference 99, nor 0 (ref absent).
      {"write_alarm_ack", Su + " ref=\"99\"", "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>"},
      {"write_alarm_ack", Su, "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>"},
      {"clear_alarms", Su + " ref=\"99\"", "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>"},
      // Still active, or active and acknowledged: cannot be cleared.
      {"clear_alarms", Su + " ref=\"11\"", "<resp error=\"59\">Error: CANNOT CLEAR ALARM</resp>"},
      {"write_alarm_clear", Su + " ref=\"12\"", "<resp error=\"59\">Error: CANNOT CLEAR ALARM</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, c.attrs), c.reply) << c.action << " " << c.attrs;
  // Nothing was changed by the refused requests.
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 0);
  // Row 3 is reference 13, the one entry that could be cleared. Two of the refused requests name
  // it, so a missing rights check would leave a time here.
  EXPECT_EQ(Db_getval(alog_secs_man_cleared, 3), 0);
}

TEST_F(XcmdReads, AcknowledgeOneThenAll) {
  Four_entries();
  // Collecting has to start before the requests, as the audit records are looked up at the end of
  // the test.
  Collect_diag();
  EXPECT_EQ(cmd("write_alarm_ack", Alarms_user + " ref=\"11\""),
            "<resp action=\"write_alarm_ack\" ref=\"11\" error=\"0\"><alarm ref=\"11\">success</alarm></resp>");
  // The Alarms user sits in row 7, so the stored mark is 7 * 256 + 1 = 1793.
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 7 * 256 + 1);
  // A second acknowledgement is no error; the text acknowledged instead of success tells that it
  // was done before.
  EXPECT_EQ(cmd("write_alarm_ack", Su + " ref=\"11\""),
            "<resp action=\"write_alarm_ack\" ref=\"11\" error=\"0\"><alarm ref=\"11\">acknowledged</alarm></resp>");
  // "all" answers every entry in use, newly acknowledged or not.
  Db_putval(0, alog_acknowledge, 1);
  // Entry 1 was reset to 0 just before, so one entry is new and answers success. Reference 14 is
  // answered too, although it has been removed already.
  EXPECT_EQ(cmd("write_alarm_ack", Su + " ref=\"all\""),
            "<resp action=\"write_alarm_ack\" ref=\"all\" error=\"0\"><alarm ref=\"11\">success</alarm>"
            "<alarm ref=\"12\">acknowledged</alarm><alarm ref=\"13\">acknowledged</alarm>"
            "<alarm ref=\"14\">acknowledged</alarm></resp>");
  // The mark now names row 1, the user who sent the request for all, and not the Alarms user from
  // before.
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 1 * 256 + 1);
  // One audit record per acknowledging request that changed something, naming the XML origin.
  EXPECT_NE(diag().find("Alarm Acknowledged(via Web/XML)"), std::string::npos) << diag();
  EXPECT_NE(diag().find("Acknowledge All"), std::string::npos) << diag();
}

TEST_F(XcmdReads, ClearOneAndAllClearable) {
  Four_entries();
  // Reference 14 already has a removal time, so the answer is cleared rather than success, and the
  // error stays 0.
  EXPECT_EQ(cmd("clear_alarms", Su + " ref=\"14\""),
            "<resp action=\"clear_alarms\" ref=\"14\" error=\"0\"><alarm ref=\"14\">cleared</alarm></resp>");
  // The two action names lead to the same clearing; the reply echoes the one that was sent.
  EXPECT_EQ(cmd("write_alarm_clear", Su + " ref=\"13\""),
            "<resp action=\"write_alarm_clear\" ref=\"13\" error=\"0\"><alarm ref=\"13\">success</alarm></resp>");
  // "all" goes only to the entries that can be cleared; the active ones give no child and no error.
  Log_entry(2, 13, 5, false, true, true, false);
  // Entry 13 was cleared above and is written anew first, or there would be nothing left to clear.
  // Entry 14 gives no child either, as it is already removed.
  EXPECT_EQ(cmd("clear_alarms", Su + " ref=\"all\""),
            "<resp action=\"clear_alarms\" ref=\"all\" error=\"0\"><alarm ref=\"13\">success</alarm></resp>");
}

TEST_F(XcmdReads, DeviceAlarmsOfANetworkedNode) {
  Four_entries();
  // Nodes 5 and 9 are networked points 1 and 2.
  for (int meter : {1, 2}) {
    // Asserted because the rest of the test needs the allocated points; going on after a failure
    // would give misleading replies.
    ASSERT_EQ(Db_putval(BP_ALLOCATE, emgn_addr, meter), AOK);
    const int node = meter == 1 ? 5 : 9;
    // The link between point and node is stored in both directions, point to node here and node to
    // point on the next line, and the two must agree.
    ASSERT_EQ(Db_putval(node, dbsy_octl_gn_bdpt_num, BPINDEX, meter), AOK);
    ASSERT_EQ(Db_putval(meter, dbsy_octl_gn_bp_index, node), AOK);
  }
  // Node 9 exists but has no log entries, so the three groups are empty and the oldest and newest
  // elements are left out.
  const std::string none = cmd("read_device_alarms", "nodetype=\"16\" node=\"9\"");
  EXPECT_TRUE(Golden(none, "<resp action=\"read_device_alarms\" nodetype=\"16\" node=\"9\" error=\"0\"><active>"
                           "<total_active>0</total_active></active><acked><total_acked>0</total_acked></acked>"
                           "<cleared><total_cleared>0</total_cleared></cleared><total>0</total></resp>"));
  // Each entry lands in one group: 11 active, 12 acknowledged, 13 cleared. Entry 14 belongs to
  // node 6, so the total is 3, and 11 and 13 are the oldest and newest by trip time.
  const std::string five = cmd("read_device_alarms", "nodetype=\"16\" node=\"5\"");
  EXPECT_TRUE(Golden(five, "<resp action=\"read_device_alarms\" nodetype=\"16\" node=\"5\" error=\"0\"><active>"
                           "<ref name=\"...\">11</ref><total_active>1</total_active></active><acked><ref name=\"...\">12"
                           "</ref><total_acked>1</total_acked></acked><cleared><ref name=\"...\">13</ref>"
                           "<total_cleared>1</total_cleared></cleared><total>3</total><oldest><time>...</time>"
                           "<ref>11</ref></oldest><newest><time>...</time><ref>13</ref></newest></resp>"));
  // A node of 0 is refused as an address, unlike node 9 above, which is valid and merely has no
  // alarms.
  EXPECT_EQ(cmd("read_device_alarms", "nodetype=\"16\" node=\"0\""), "<resp error=\"14\">Error in Device/Point Address</resp>");
  EXPECT_EQ(cmd("read_generic_alarms", "nodetype=\"2\" node=\"5\""), "<resp error=\"10\">Error in Data Access</resp>");
}

TEST_F(XcmdReads, ClockReadsTheRunningClock) {
  // The fields are those of the running clock, the year modulo 100.
  Update_clock(0);
  // Taken after the clock update and before the request, so that both should show the same second.
  Clock_rec rec{};
  Get_firmware_clock(&rec);
  // A negative offset, to show that the sign survives and the number is returned as stored.
  Db_putval(-330, syst_utc_time_zone_offset);
  Db_putval(1, syst_dst_active);
  const std::string reply = cmd("read_date_time");
  // If the second has changed between the two readings, the fields no longer have to match, so the
  // test stops here instead of failing by chance.
  if (reply.find("<second>" + std::to_string(rec.second) + "</second>") == std::string::npos) return;  // a second passed
  EXPECT_TRUE(Golden(reply, "<resp action=\"read_date_time\" error=\"0\"><year>" + std::to_string(rec.year) +
                                "</year><month>" + std::to_string(rec.month) + "</month><day>" + std::to_string(rec.day) +
                                "</day><hour>" + std::to_string(rec.hour) + "</hour>...<epoch>...</epoch><timezone>-330"
                                "</timezone><daylightsavings>1</daylightsavings></resp>"));
  EXPECT_LT(rec.year, 100);
}

TEST_F(XcmdReads, StoreScheduleForms) {
  // Hours are decimal hhmm numbers: 5 is 00:05 and 2130 is 21:30. A small number like 5 tests the
  // leading zeros.
  Db_putval(5, syst_building_hours_open, 1);
  Db_putval(2130, syst_building_hours_closed, 1);
  Db_putval(0, syst_building_hours_open, 2);
  Db_putval(1200, syst_building_hours_closed, 2);
  // Month 3, week 2, day 7 and time 200 read back as Mar, Second, Sun and 02:00.
  Db_putval(3, syst_dst_sf_month);
  Db_putval(2, syst_dst_sf_week);
  Db_putval(7, syst_dst_sf_day);
  Db_putval(200, syst_dst_sf_time);
  Db_putval(0, syst_dst_enable);
  struct Case {
    // The time_format value. For 2130, form 1 gives hour 21 and minute 30, form 0 gives hour 09
    // with separate units PM, and form 2 a single text, 09:30 PM.
    const char* form;
    const char* expected;
  } cases[] = {
      {"1", "...<daylightsavings>Inactive</daylightsavings><spring><month>Mar</month><week>Second</week><day>Sun</day>"
            "<time>02:00</time></spring>...<days count=\"7\"><day value=\"Monday\" id=\"1\"><open><hour>00</hour>"
            "<minute>05</minute></open><close><hour>21</hour><minute>30</minute></close></day>"
            "<day value=\"Tuesday\" id=\"2\"><open><hour>00</hour><minute>00</minute></open><close><hour>12</hour>"
            "<minute>00</minute></close></day>..."},
      {"0", "...<day value=\"Monday\" id=\"1\"><open><hour>00</hour><minute>05</minute><units>AM</units></open>"
            "<close><hour>09</hour><minute>30</minute><units>PM</units></close></day><day value=\"Tuesday\" id=\"2\">"
            "<open><hour>00</hour><minute>00</minute><units>AM</units></open><close><hour>12</hour><minute>00</minute>"
            "<units>AM</units></close></day>..."},
      {"2", "...<time>02:00 AM</time></spring>...<day value=\"Monday\" id=\"1\"><open>12:05 AM</open><close>09:30 PM"
            "</close></day><day value=\"Tuesday\" id=\"2\"><open>12:00 AM</open><close>12:00 PM</close></day>..."},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Golden(cmd("read_store_schedule", std::string("time_format=\"") + c.form + "\""), c.expected)) << c.form;
}

TEST_F(XcmdReads, ListsOfAnEmptySite) {
  // An empty list is an ordinary answer with error 0 and a zero count, not a refusal. The replies
  // are compared whole, so an extra element would be noticed.
  struct Case {
    const char* action;
    std::string reply;
  } cases[] = {
      // The software version is the program's own (empty until a start has decoded it).
      {"read_devices", "<resp action=\"read_devices\" error=\"0\"><unit_name></unit_name><software>" +
                           std::string(this_compile_ver.text) + "</software><total>0</total></resp>"},
      {"read_hvacs", "<resp action=\"read_hvacs\" error=\"0\"><hvacs total=\"0\"></hvacs></resp>"},
      {"read_points_si", "<resp action=\"read_points_si\" error=\"0\"><unit_name></unit_name><total>0</total></resp>"},
      {"read_alarm_relays", "<resp action=\"read_alarm_relays\" error=\"0\"><count>0</count></resp>"},
      {"read_parm_versions", "<resp action=\"read_parm_versions\" error=\"0\"><count>0</count></resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action), c.reply) << c.action;
}

TEST_F(XcmdReads, RequestBoundsAndTheirCodes) {
  std::string devs119, devs120;
  // The first 119 elements go to one string and the last one to the other; the next line joins
  // them, so devs120 ends with 120 elements.
  for (int i = 0; i < 120; i++) (i < 119 ? devs119 : devs120) += "<dev nodetype=\"16\" node=\"1\"/>";
  devs120 = devs119 + devs120;
  EXPECT_TRUE(Golden(cmd("read_device_value", "", devs119), "...<total>119</total></resp>"));
  // One element more than the accepted 119 fails the whole request. The limit is the one tested
  // here, whatever number the message text names.
  EXPECT_EQ(cmd("read_device_value", "", devs120), "<resp error=\"20\">Error: Exceed Group Size Limit(80)</resp>");
  // A request without any device is refused too, with a different code from the one for too many.
  EXPECT_EQ(cmd("read_device_value"), "<resp error=\"10\">Error in Data Access</resp>");
  // Device descriptions are numbered 1000..1009.
  EXPECT_EQ(cmd("read_device_params", "node=\"1010\""), "<resp error=\"11\">Error in XML Attribute Value</resp>");
  EXPECT_EQ(cmd("read_device_summary"), "<resp error=\"10\">Error in Data Access</resp>");
  // A node that is given but matches nothing answers 14, while the missing node above answers 10.
  EXPECT_EQ(cmd("read_device_summary", "node=\"7\""), "<resp error=\"14\">Error in Device/Point Address</resp>");
  // The user is accepted here, so the refusal comes as error 23 on the echoed request and not as a
  // bare error reply.
  EXPECT_EQ(cmd("set_offset", Su + " nodetype=\"0\" node=\"1\" mod=\"1\" point=\"1\" value=\"2\""),
            "<resp action=\"set_offset\" nodetype=\"0\" node=\"1\" mod=\"1\" point=\"1\" value=\"2\" error=\"23\"></resp>");
}
}  // namespace

namespace {
TEST_F(XcmdReads, MonitorPointByItsCleaningInput) {
  // The summary needs the whole chain to reach the circuits: one rack, one group on it, the
  // group's index, and two circuits in that group.
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(2, rfct_num_of_circuits, 1);
  // Circuit 1 watches only a cleaning input at board 1 point 2; circuit 2 shows nothing.
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_type, 1, 2);
  // With no sensors on either circuit, the cleaning input is the single thing that can appear in
  // the summary.
  Db_putval(0, rfct_num_of_sensors_per_circ, 1, 1);
  Db_putval(0, rfct_num_of_sensors_per_circ, 1, 2);
  Db_putval(1, rfct_clean_oi_enab, 1, 1);
  ASSERT_EQ(Db_putval(BP_ALLOCATE, rfct_clean_oi, 1, 1), AOK);
  // The database chooses the point index, so it is read back here and used for the address, the
  // name and the list lookups.
  const int input = Db_getval(rfct_clean_oi, 1, 1);
  Bdpt at;
  // The address 0, 1, 0, 2 is nodetype, node, mod and point, the same four values that the replies
  // show below.
  Bdpt_from_addr(&at, 0, 1, 0, 2);  // the number of board 1 point 2
  ASSERT_EQ(Db_putval(at.num, Bp_kind[0].pnum[0], BPINDEX, input), AOK);
  // Must follow the new address, since the reads below find the input by its board address.
  Rebuild_bdpt_lists();
  Db_puts("Clean 1", digi_name, BPINDEX, input);
  // Marks the board as answering; with 0 the input's state is shown as asterisks, as tested
  // further down.
  Db_putval(1, dbsy_node_status, 1, 1);
  EXPECT_TRUE(Golden(cmd("read_monitor_summary"),
                     "<resp action=\"read_monitor_summary\" error=\"0\"><unit_name></unit_name><software>...</software>"
                     "<monitor><input><name>Clean 1</name><type>MoniClean</type><nodetype>0</nodetype><node>1</node>"
                     "<mod>0</mod><point>2</point></input></monitor></resp>"));
  // Asks for the point by the address from the summary. The circuit has no sensor, so temperature
  // is empty, while the cleaning input shows its state.
  const std::string m = cmd("read_monitor", "nodetype=\"0\" node=\"1\" mod=\"0\" point=\"2\"");
  EXPECT_TRUE(Golden(m, "<resp action=\"read_monitor\" nodetype=\"0\" node=\"1\" mod=\"0\" point=\"2\" error=\"0\"><status>"
                        "...</status><temperature></temperature><defrost_delay>... min</defrost_delay>...<cleaninput>Off"
                        "</cleaninput><digitalinput></digitalinput></resp>"))
      << m;
  // The same input's node offline; an input of nothing watched; no point there.
  Db_putval(0, dbsy_node_status, 1, 1);
  // An offline board does not make the read fail. The reply still comes, with *** in place of the
  // state, so an old value is not taken for a current one.
  EXPECT_TRUE(Golden(cmd("read_monitor", "nodetype=\"0\" node=\"1\" mod=\"0\" point=\"2\""), "...<cleaninput>***</cleaninput>..."));
  EXPECT_EQ(cmd("read_monitor", "nodetype=\"0\" node=\"1\" mod=\"0\" point=\"3\""),
            "<resp error=\"14\">Error in Device/Point Address</resp>");
}
}  // namespace
