// End to end: node values, log-ins and the alarm summary through HTTP to the running controller
// (default users: authorization code 1 with account 50 is a supervisor).
#include "controller_process.h"
#include "http_e2e.h"

namespace {
using namespace e2e_http;

class XmlServices : public Controller_fixture {
 protected:
  static void SetUpTestSuite() { Start("[Win 74]\n"); }
  static void TearDownTestSuite() { Stop(); }
  static std::string body(const std::string& xml) { return xml_body(port_, xml); }
};

TEST_F(XmlServices, ReadValAndWriteVal) {
  // No networked node has a device description: every element fails on its own.
  EXPECT_EQ(body("<cmd action=\"read_val\"><val nodetype=\"16\" node=\"1\" tag=\"case_temp\"/><val nodetype=\"16\"/>"
                 "</cmd>"),
            Decl + "<resp action=\"read_val\" error=\"0\"><val nodetype=\"16\" node=\"1\" tag=\"case_temp\" "
                   "error=\"2\" error_text=\"Error in XML Attributes\"></val><val nodetype=\"16\" error=\"2\" "
                   "error_text=\"Error in XML Attributes\"></val></resp>");
  EXPECT_EQ(body("<cmd action=\"write_val\" acct=\"50\" auth=\"1\"><val nodetype=\"16\" node=\"1\" tag=\"t\" "
                 "set=\"4\" authtype=\"2\"/></cmd>"),
            Decl + "<resp action=\"write_val\" error=\"0\"><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"4\" "
                   "authtype=\"2\" error=\"72\" error_text=\"Error: Failed to update database\"></val></resp>");
  EXPECT_EQ(body("<cmd action=\"read_val\"/>"), Decl + "<resp error=\"10\">Error in Data Access</resp>");
}

TEST_F(XmlServices, LogInRightWrongMissingAndLockedOut) {
  const std::string vals = "><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"4\" authtype=\"2\"/></cmd>";
  const std::string attempted = Decl + "<resp action=\"write_val\" error=\"0\"><val nodetype=\"16\" node=\"1\" "
                                       "tag=\"t\" set=\"4\" authtype=\"2\" error=\"72\" "
                                       "error_text=\"Error: Failed to update database\"></val></resp>";
  const std::string refused = Decl + "<resp error=\"15\">Error in User Authorization</resp>";
  EXPECT_EQ(body("<cmd action=\"write_val\" acct=\"50\" auth=\"1\"" + vals), attempted);
  // Missing credentials: the request is refused.
  EXPECT_EQ(body("<cmd action=\"write_val\"" + vals), refused);
  // Wrong ones, until the address is locked out: then even the right ones are refused.
  for (int i = 0; i < 5; i++) EXPECT_EQ(body("<cmd action=\"write_val\" acct=\"50\" auth=\"2\"" + vals), refused) << i;
  EXPECT_EQ(body("<cmd action=\"write_val\" acct=\"50\" auth=\"1\"" + vals), refused);
  // The HVAC writes use the same log-in.
  EXPECT_EQ(body("<cmd action=\"write_hvac_unit\" ahindex=\"1\" acct=\"50\" auth=\"1\"><val/></cmd>"), refused);
}

TEST_F(XmlServices, AlarmSummaryAndDetail) {
  std::string b = body("<cmd action=\"alarm_summary\"/>");
  EXPECT_EQ(b.rfind(Decl + "<resp action=\"alarm_summary\" error=\"0\"><total>0</total><active><unacknowledged>0"
                           "</unacknowledged><total_active>0</total_active></active><acked><total_acked>0</total_acked>"
                           "</acked><cleared><total_cleared>0</total_cleared></cleared><oldest><time>",
                    0),
            0u)
      << b;
  EXPECT_NE(b.find("</time><ref>0</ref></newest></resp>"), std::string::npos) << b;
  EXPECT_EQ(body("<cmd action=\"alarm_detail\" newest=\"1\"/>"),
            Decl + "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>");
}

// A test alarm raised on the session console is listed by alarm_summary and answered by
// alarm_detail over HTTP.
class XmlAlarmAfterConsole : public E2eDirTest {};

TEST_F(XmlAlarmAfterConsole, SummaryListsTheConsoleTestAlarm) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send("ALARMS 72 0 0 0 1\nGETVAL 7000\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(7000) = 1")) << c.output;
  std::string r;
  for (int i = 0; i < 400 && r.empty(); i++) {
    r = post(port, "xml=" + url_encode("<cmd action=\"alarm_summary\"/>"));
    if (r.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  size_t p = r.find("\r\n\r\n");
  std::string b = p == std::string::npos ? r : r.substr(p + 4);
  EXPECT_NE(b.find("<total>1</total><active><ref>1</ref><unacknowledged>1</unacknowledged><total_active>1"
                   "</total_active></active>"),
            std::string::npos)
      << b;
  EXPECT_NE(b.find("</time><ref>1</ref></newest></resp>"), std::string::npos) << b;
  r = post(port, "xml=" + url_encode("<cmd action=\"alarm_detail\" newest=\"1\" expanded=\"4\"/>"));
  EXPECT_NE(r.find("<name>Test Alarm</name></resp>"), std::string::npos) << r;
}
}  // namespace
