// XML writes end to end: a rack with a standard circuit and a lighting zone on one relay are
// configured through the session console of the running controller and started; over HTTP a
// supervisor logs in, sets the clock, adds a holiday, overrides the lighting zone and the circuit's
// defrost monitor input, changes the circuit's temperature target and starts a manual defrost. Each
// change is read back on the console, and the control tasks are seen acting on them: the zone's
// relay switches on, the circuit goes into its manual defrost. The circuit, its suction group, an
// HVAC unit's service page and a schedule are read over HTTP as configured and written.
#include <cstdlib>
#include <string>

#include "kernel/KERN-SMON.h"
#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

const std::string User = " acct=\"50\" auth=\"1\"";  // the default supervisor

class XmlWritesE2e : public E2eDirTest {};

TEST_F(XmlWritesE2e, WritesReachTheDatabaseAndTheControlTasks) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send(
      "FASTALGO\n"
      "PUTVAL 4924 = 1\n"          // syst_circ_algo_interval
      "PUTVAL 4921 = 1\n"          // syst_lite_algo_interval
      + Rack_lines() +
      "PUTVAL 1201 1 = 1\n"        // rfcp_num_of_comp
      "PUTFVAL 1203 1 1 = 100\n"   // rfcp_btus
      "PUTVAL 1807 1 1 = 65535\n"  // rfcp_outp
      "PUTVAL 1301 1 = 1\n"        // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 0\n"      // rfct_type: standard circuit
      "PUTVAL 1310 1 1 = 3\n"      // rfct_defr_type: air
      "PUTVAL 1312 1 1 = 3\n"      // rfct_defr_term_type: none
      "PUTVAL 1329 1 1 = 30\n"     // rfct_manual_defr_interval: the manual defrost runs 30 minutes
      "PUTVAL 1843 1 1 = 65535\n"  // rfct_defr: allocate the defrost relay
      "PUTVAL 1753 1 1 = 1\n"      // rfct_mon_defr_oi_enab
      "PUTVAL 1754 1 1 = 65535\n"  // rfct_mon_defr_oi: allocate the monitor input
      "PUTVAL 4004 = 1\n"          // lite_num_of_zones
      "PUTVAL 4005 1 = 1\n"        // lite_zone_type: the controller's own relays
      "PUTVAL 4006 1 = 1\n"        // lite_num_of_relays
      "PUTVAL 4013 1 = 0\n"        // lite_photo_type: none
      "PUTVAL 4101 1 1 = 65535\n"  // lite_zone_relays: allocate the zone's relay
      "PUTVAL 3004 = 1\n"          // hvac_num_of_ahu
      "PUTVAL 2186 1 = 1\n"        // hvac_ahu_exists
      "PUTVAL 3910 1 = 65535\n"    // hvfn_outp: allocate the unit's fan relay
      "PUTVAL 6800 = 1\n"          // gsp_count: one schedule
      "PUTVAL 6802 1 = 2\n"        // gsp_usage: night setback
      "PUTVAL 6811 1 = 1\n"        // gsp_confirmed
      "GETVAL 1754 1 1\n"
      "GETVAL 4101 1 1\n"
      "GETVAL 1843 1 1\n"
      "STARTR\n"
      "STARTL\n"
      "GETVAL 1330 1 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1330,1,1)")) << c.output;
  const int input = Console_value(Console_reply(c.output, "GETVAL 1754 1 1"));
  const int relay = Console_value(Console_reply(c.output, "GETVAL 4101 1 1"));
  ASSERT_GT(input, 0) << c.output;
  const int defrost = Console_value(Console_reply(c.output, "GETVAL 1843 1 1"));
  ASSERT_GT(relay, 0) << c.output;
  ASSERT_GT(defrost, 0) << c.output;
  // The monitor input gets the address 1-0.1 (board 1, module 0, point 1); the defrost relay gets
  // an address too and is held in manual off, which a defrost request of the circuit gives back to automatic control.
  c.Send("PUTVAL 4701 BPINDEX " + std::to_string(input) + " = 301\n"
         "PUTVAL 4702 BPINDEX " + std::to_string(defrost) + " = 302\n"
         "PUTVAL 4601 BPINDEX " + std::to_string(defrost) + " = 2\n"
         "PUTVAL 4702 3910 1 = 303\n");  // the fan relay at 3-0.3
  bool up = false;
  for (int i = 0; i < 400 && !up; i++) {
    up = !get(port, "/html/index.htm").empty();
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(up);

  // Log in.
  std::string b = xml_body(port, "<cmd action=\"getauth\"" + User + "/>");
  ASSERT_NE(b.find("<access>Supervisor</access>"), std::string::npos) << b;
  // A write without credentials is refused.
  b = xml_body(port, "<cmd action=\"set_zone_override\" index=\"1\" state=\"1\"/>");
  EXPECT_EQ(b, Decl + "<resp error=\"15\">Error in User Authorization</resp>");

  // The clock: 15 March 2027, 10:30.
  b = xml_body(port, "<cmd action=\"set_store_time\"" + User +
                         "><date year=\"27\" month=\"3\" day=\"15\" hour=\"10\" minute=\"30\"/></cmd>");
  EXPECT_NE(b.find("error=\"0\"></date>"), std::string::npos) << b;
  // A holiday.
  b = xml_body(port, "<cmd action=\"write_holiday_sch\" new=\"1\"" + User +
                         "><desc>Easter</desc><start><day>28</day><month>3</month></start>"
                         "<end><day>29</day><month>3</month></end><open><hour>9</hour><minute>0</minute></open>"
                         "<close><hour>14</hour><minute>0</minute></close></cmd>");
  EXPECT_NE(b.find("<resp action=\"write_holiday_sch\" new=\"1\" error=\"0\">"), std::string::npos) << b;
  // The zone manually on.
  b = xml_body(port, "<cmd action=\"set_zone_override\" index=\"1\" state=\"1\"" + User + "/>");
  EXPECT_NE(b.find("<status>Status Changed</status>"), std::string::npos) << b;
  // The defrost monitor input manually off.
  b = xml_body(port, "<cmd action=\"write_digi_op\"" + User +
                         "><inputs><input node=\"1\" mod=\"0\" point=\"1\" op_mode=\"3\"/></inputs></cmd>");
  EXPECT_NE(b.find("op_mode=\"3\">Manual Off</input>"), std::string::npos) << b;
  // The circuit's target and a manual defrost of at most 30 minutes.
  b = xml_body(port, "<cmd action=\"set_circuit\" rack_id=\"1\" suction_id=\"1\" circuit_id=\"1\"" + User +
                         "><man_defrost defrost=\"1\" max_time=\"30\"/><temp_control>1</temp_control>"
                         "<temp_target>25.0</temp_target></cmd>");
  EXPECT_NE(b.find("<man_defrost defrost=\"1\" max_time=\"30\" error=\"0\"></man_defrost>"), std::string::npos) << b;
  EXPECT_NE(b.find("<temp_target error=\"0\">25.0</temp_target>"), std::string::npos) << b;

  // The control tasks act: the zone's relay comes on; the circuit's defrost request takes its
  // defrost relay back to automatic control.
  const std::string relay_get = "GETVAL 4607 BPINDEX " + std::to_string(relay) + "\n";
  EXPECT_TRUE(c.Poll_until(relay_get, {"Db_getval(4607,BPINDEX," + std::to_string(relay) + ") = 1"})) << c.output;
  const std::string defrost_get = "GETVAL 4601 BPINDEX " + std::to_string(defrost) + "\n";
  EXPECT_TRUE(c.Poll_until(defrost_get, {"Db_getval(4601,BPINDEX," + std::to_string(defrost) + ") = 0"})) << c.output;
  EXPECT_TRUE(c.Poll_until("GETVAL 4885\n", {"Db_getval(4885) = 103"})) << c.output;

  // The reads of the configured site: the circuit with its new target, its suction group, the HVAC
  // unit's service page with its fan relay, and a schedule with the entry just written.
  b = xml_body(port, "<cmd action=\"read_circuit\" compress=\"0\" rack_id=\"1\" suction_id=\"1\" circuit_id=\"1\"/>");
  EXPECT_NE(b.find("<temp_control index=\"1\">Solenoid</temp_control><temp_target units=\"degf\" units_index=\"3\">25.0"
                   "</temp_target>"),
            std::string::npos)
      << b;
  EXPECT_NE(b.find("<defrosts type=\"Air\" type_index=\"3\"><term type=\"None\" type_index=\"3\"></term>"),
            std::string::npos)
      << b;
  b = xml_body(port, "<cmd action=\"read_suction_group\" compress=\"0\" rack_id=\"1\" suction_id=\"1\"/>");
  EXPECT_NE(b.find("<num_circuits>1</num_circuits>"), std::string::npos) << b;
  b = xml_body(port, "<cmd action=\"read_hvac_service\" compress=\"0\" ahindex=\"1\"/>");
  EXPECT_NE(b.find("<relays total=\"1\"><relay name="), std::string::npos) << b;
  EXPECT_NE(b.find("<inputs total=\"0\"></inputs><sensors total=\"0\"></sensors></resp>"), std::string::npos) << b;
  b = xml_body(port, "<cmd action=\"write_schedule_times\" id=\"1\"" + User + "><sch_number>1</sch_number><sch_detail>"
                         "<on_time><hour>22</hour><minute>0</minute></on_time><off_time><hour>6</hour><minute>0</minute>"
                         "</off_time><weekdays>MTWRF</weekdays><holidays></holidays></sch_detail></cmd>");
  EXPECT_NE(b.find("error=\"0\""), std::string::npos) << b;
  b = xml_body(port, "<cmd action=\"schedule_summary\" compress=\"0\"/>");
  EXPECT_NE(b.find("<sch_count>1</sch_count><sch><id>1</id>"), std::string::npos) << b;
  b = xml_body(port, "<cmd action=\"schedule_detail\" compress=\"0\" id=\"1\" time_format=\"1\"/>");
  EXPECT_NE(b.find("<sch_number>1</sch_number><sch_detail><type>Standard</type><on_time>22:00</on_time>"
                   "<off_time>06:00</off_time><weekdays> MTWRF </weekdays>"),
            std::string::npos)
      << b;
  c.Send(
      "GETVAL 4889\n"
      "GETVAL 4818 1\n"
      "GETVAL 4818 2\n"
      "GETVAL 4822 1\n"
      "GETVAL 4023 1\n"
      "GETVAL 4601 BPINDEX " + std::to_string(input) + "\n"
      "GETVAL 4607 BPINDEX " + std::to_string(input) + "\n"
      "GETFVAL 1306 1 1\n"
      "GETVAL 1330 1 1\n"
      "LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  Clock_rec set{0, 30, 10, 15, 3, 27, 1, 20};
  const long secs = Console_value(Console_reply(out, "GETVAL 4889"));
  EXPECT_GE(secs, long(Clock_to_secs(&set))) << out;
  EXPECT_LT(secs, long(Clock_to_secs(&set)) + 600) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 4818 1").find(" = 1"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 4818 2").find(" = 0"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 4822 1").find(" = 28"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 4023 1").find(" = 2"), std::string::npos) << out;  // "Manual On"
  EXPECT_NE(Console_reply(out, "GETVAL 4601 BPINDEX " + std::to_string(input)).find(" = 2"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 4607 BPINDEX " + std::to_string(input)).find(" = 0"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETFVAL 1306 1 1").find("= 25"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "GETVAL 1330 1 1").find("= 1"), std::string::npos) << out;
}
}  // namespace
