// End to end: a leak detector configured on the session console, its high-reading alarm set up in
// an alarm configuration slot; the detector's reading put over its limit on the console raises
// the alarm, which the alarm log then shows over HTTP. And a reply long enough to be compressed
// goes out plain to a client whose Accept-Encoding leaves gzip out.
#include <chrono>
#include <thread>

#include "controller_process.h"
#include "http_e2e.h"

namespace {
using namespace e2e_http;

class LeakAlarmE2e : public E2eDirTest {
 protected:
  std::string body(const std::string& action, const std::string& attrs = "") {
    return xml_body(port, "<cmd action=\"" + action + "\" compress=\"0\"" + (attrs.empty() ? "" : " " + attrs) + "/>");
  }
  int port = 0;
};

TEST_F(LeakAlarmE2e, DetectorOverItsLimitRaisesItsAlarm) {
  port = free_port();
  Controller c(dir, port);
  // Detector 1 (a plain leak detector) reads sensor input 1; alarm 180 ("Leak Detector") of
  // detector 1 is configured in slot 0 (entry 1): enabled, raised above 500.0, without delay.
  c.Send("PUTVAL 5045 = 1\n"            // glob_leak_number_of_detectors
         "PUTVAL 5047 1 = 0\n"          // glob_leak_type: leak
         "PUTVAL 5054 1 = 65535\n"      // glob_leak_detect: a new sensor input
         "GETVAL 5054 1\n"
         "PUTVAL 7039 1 = 180\n"        // acfg_lookup
         "PUTVAL 7035 1 = 2\n"          // acfg_node_type: sensor input
         "PUTVAL 7041 1 = 2\n"          // acfg_level: if above
         "PUTFVAL 7040 1 = 500\n"       // acfg_setpoint
         "PUTVAL 7043 1 = 0\n"          // acfg_time_count: no delay
         "PUTVAL 7049 1 = 1\n"          // acfg_arg1: the detector
         "PUTVAL 7034 1 = 2\n"          // acfg_enable: normal
         "PUTVAL 7163 1 = 0\n"          // almr_leak_ppm: the detector's alarm is in slot 0
         "GETVAL 7163 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(7163,1) = 0")) << c.output;
  const std::string got = Console_reply(c.output, "GETVAL 5054 1");
  const int sensor = Console_value(got);
  ASSERT_GT(sensor, 0) << c.output;
  // Below its limit nothing is raised; over it the alarm log gets alarm 180.
  c.Send("PUTFVAL 4554 BPINDEX " + std::to_string(sensor) + " = 120\n");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(c.Poll_until("GETVAL 7000\n", {"Db_getval(7000) = 0"})) << c.output;
  ASSERT_TRUE(c.Poll_until("PUTFVAL 4554 BPINDEX " + std::to_string(sensor) + " = 650\nGETVAL 7004 1\n",
                           {"Db_getval(7004,1) = 180"}, 90))
      << c.output;
  std::string r;
  for (int i = 0; i < 400 && r.empty(); i++) {
    r = body("alarm_summary");
    if (r.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_NE(r.find("<total>1</total><active><ref>1</ref><unacknowledged>1</unacknowledged>"), std::string::npos) << r;
  r = body("alarm_detail", "current=\"1\"");
  EXPECT_NE(r.find("Leak Detector"), std::string::npos) << r;
}

// The request's compress attribute allows compression; the client's Accept-Encoding decides too.
TEST_F(LeakAlarmE2e, CompressedOnlyForAClientThatAcceptsIt) {
  port = free_port();
  Controller c(dir, port);
  ASSERT_TRUE(wait_for_server(port));
  const std::string form = "xml=" + url_encode("<cmd action=\"read_phrase_list\" list_id=\"LIS_ALARM_TYPE\"/>");
  auto post_with = [&](const std::string& header) {
    return http_exchange(port, "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\n" + header +
                                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                   std::to_string(form.size()) + "\r\n\r\n" + form);
  };
  struct Case {
    const char* header;
    bool gzip;
  } cases[] = {{"", true},
               {"Accept-Encoding: gzip, deflate\r\n", true},
               {"Accept-Encoding: identity\r\n", false},
               {"Accept-Encoding: gzip;q=0, identity\r\n", false},
               {"Accept-Encoding: *\r\n", true}};
  for (const Case& k : cases) {
    const std::string r = post_with(k.header);
    if (k.gzip) {
      EXPECT_EQ(r.rfind(Gzip, 0), 0u) << k.header << r.substr(0, 200);
    } else {
      EXPECT_EQ(r.rfind(Plain, 0), 0u) << k.header << r.substr(0, 200);
      EXPECT_NE(r.find("\r\n\r\n" + Decl + "<resp action=\"read_phrase_list\""), std::string::npos) << r.substr(0, 300);
    }
  }
}
}  // namespace
