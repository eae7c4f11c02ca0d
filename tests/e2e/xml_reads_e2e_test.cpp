// End to end: a small site configured on the session console (one HVAC unit, one lighting zone,
// a logged history point, a rack run by a networked pack controller at node address 5 whose
// description is installed from the device library), a test alarm raised there and acknowledged
// over HTTP, then the alarm log, history, device list and the pack controller's summary and status
// line, store schedule and HVAC detail read over HTTP from the running controller (default users:
// authorization code 1 with account 50 is a supervisor).
#include <chrono>
#include <thread>

#include "controller_process.h"
#include "http_e2e.h"

namespace {
using namespace e2e_http;

class XmlReadsE2e : public E2eDirTest {
 protected:
  std::string body(const std::string& action, const std::string& attrs = "") {
    return xml_body(port, "<cmd action=\"" + action + "\" compress=\"0\"" + (attrs.empty() ? "" : " " + attrs) + "/>");
  }
  int port = 0;
};

TEST_F(XmlReadsE2e, SmallSiteReadOverHttp) {
  port = free_port();
  Controller c(dir, port);
  c.Send("PUTVAL 3004 = 1\n"        // hvac_num_of_ahu
         "PUTVAL 2186 1 = 1\n"      // hvac_ahu_exists
         "PUTVAL 3005 1 = 1\n"      // hvac_cntl_mthd: RTU
         "PUTVAL 4004 = 1\n"        // lite_num_of_zones
         // History point 1 logs the controller's clock (syst_current_tot_sec) every 5 s.
         "PUTVAL 9051 1 = 1\n"
         "PUTVAL 9052 1 = 255\n"
         "PUTVAL 9053 1 = 4\n"
         "PUTVAL 9055 1 = 4889\n"
         "PUTVAL 9050 1 = 1600000000\n"
         "PUTVAL 9001 = 1\n"
         "PUTVAL 9000 = 5\n"         // hist_state: sampling
         "PUTVAL 9010 1 = 65535\n"   // hist_samp_rate_1st_ldp: the rate chains are rebuilt
         // Rack 1 with one suction group, run by a networked pack controller: node 1 of the
         // networked-controller list at address 5, on line, with the library's pack controller
         // description (list entry 15) installed in device slot 10.
         "PUTVAL 1010 1 = 1\n"       // refr_num_of_sctn_grps_per_rack
         "PUTVAL 1016 1 = 2\n"       // refr_type_of_rack: networked pack controller
         "PUTVAL 4283 1 = 65535\n"   // rfgn_pack: a new networked-controller point
         "PUTVAL 4717 BPINDEX 1 = 5\n"  // dbsy_octl_gn_bdpt_num: node address 5
         "PUTVAL 5271 17 5 = 1\n"    // dbsy_node_status: on line
         "PDLIST 15 dlist.txt\n"
         "PUTVAL 4200 BPINDEX 1 = 10\n"  // octl_generic_file_idx
         "ALARMS 72 0 0 0 1\n"
         "GETVAL 7000\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(7000) = 1")) << c.output;
  std::string r;
  for (int i = 0; i < 400 && r.empty(); i++) {
    r = body("read_date_time");
    if (r.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_NE(r.find("<resp action=\"read_date_time\" compress=\"0\" error=\"0\"><year>"), std::string::npos) << r;

  // The test alarm: acknowledged once, then reported as acknowledged before.
  EXPECT_EQ(body("write_alarm_ack", "acct=\"50\" auth=\"1\" ref=\"1\""),
            Decl + "<resp action=\"write_alarm_ack\" compress=\"0\" ref=\"1\" error=\"0\"><alarm ref=\"1\">success</alarm>"
                   "</resp>");
  EXPECT_EQ(body("write_alarm_ack", "acct=\"50\" auth=\"1\" ref=\"1\""),
            Decl + "<resp action=\"write_alarm_ack\" compress=\"0\" ref=\"1\" error=\"0\"><alarm ref=\"1\">acknowledged"
                   "</alarm></resp>");
  r = body("alarm_summary");
  EXPECT_NE(r.find("<total>1</total><active><unacknowledged>0</unacknowledged><total_active>0</total_active></active>"
                   "<acked><ref>1</ref><total_acked>1</total_acked></acked>"),
            std::string::npos)
      << r;
  // Still active: it cannot be cleared.
  EXPECT_EQ(body("clear_alarms", "acct=\"50\" auth=\"1\" ref=\"1\""),
            Decl + "<resp error=\"59\">Error: CANNOT CLEAR ALARM</resp>");

  // HVAC detail and lighting zone of the configured objects.
  r = body("read_hvac_unit", "ahindex=\"1\"");
  EXPECT_EQ(r.rfind(Decl + "<resp action=\"read_hvac_unit\" compress=\"0\" ahindex=\"1\" ", 0), 0u) << r;
  EXPECT_NE(r.find("error=\"0\"><hvac_type>HVAC_RTU</hvac_type>"), std::string::npos) << r;
  r = body("read_lighting_zone", "index=\"1\"");
  EXPECT_NE(r.find("error=\"0\""), std::string::npos) << r;
  // Device list and store schedule.
  r = body("read_devices");
  EXPECT_NE(r.find("<total>"), std::string::npos) << r;
  // The pack controller's summary measurements and the status line of its suction group.
  r = body("read_device_summary", "node=\"5\"");
  EXPECT_NE(r.find("error=\"0\"><summary_count>3</summary_count><summary_list><cid>"), std::string::npos) << r;
  EXPECT_NE(r.find("<name>Pack value 4</name>"), std::string::npos) << r;
  EXPECT_NE(r.find("<name>Pack value 9</name></summary_list></resp>"), std::string::npos) << r;
  r = body("read_cs_device_value", "stype=\"3\" combo=\"2\" nodetype=\"16\" node=\"5\" bpidx=\"0\"");
  EXPECT_NE(r.find("<devicevalue name=\"Pack 1\" status=\"44 \" setpoint=\"30.0 psi\" alarm=\"OK\" addr=\"  5\" "
                   "value=\"30.0 psi\" alarm_exist=\"0\"></devicevalue></resp>"),
            std::string::npos)
      << r;
  r = body("read_store_schedule", "time_format=\"1\"");
  EXPECT_NE(r.find("<days count=\"7\"><day value=\"Monday\" id=\"1\"><open><hour>"), std::string::npos) << r;

  // History: poll until the sampling has stored a page, then read it.
  for (int i = 0; i < 240; i++) {
    r = body("read_history", "hist_index=\"1\"");
    if (r.find("error=\"0\"") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_NE(r.find("real_sample_rate=\"5\" actual_sample_rate=\"5\" error=\"0\"><name>"), std::string::npos) << r;
  EXPECT_NE(r.find("<data><y>"), std::string::npos) << r;
  EXPECT_EQ(body("read_history", "hist_index=\"2\""), Decl + "<resp error=\"10\">Error in Data Access</resp>");
}
}  // namespace
