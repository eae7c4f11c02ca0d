// End to end: a supervisor logs in over HTTP, writes a value, and reads the change back from the
// audit trail of the system report, which read_report leaves in the data folder as report.txt and
// the web server hands to a supervisor's web session (default users: authorization code 1 with
// account 50 is a supervisor).
#include "controller_process.h"
#include "http_e2e.h"

namespace {
using namespace e2e_http;

class AuditReport : public Controller_fixture {
 protected:
  static void SetUpTestSuite() { Start("[Win 74]\n"); }
  static void TearDownTestSuite() { Stop(); }
  static std::string body(const std::string& xml) { return xml_body(port_, xml); }
};

TEST_F(AuditReport, WriteIsReadBackFromTheReportFile) {
  EXPECT_NE(body("<cmd action=\"getauth\" acct=\"50\" auth=\"1\"/>")
                .find("<authorization>01-01</authorization><access>Supervisor</access><accesslevel>1</accesslevel>"),
            std::string::npos);
  const std::string written = body("<cmd action=\"write_value\" compress=\"0\" acct=\"50\" auth=\"1\">"
                                   "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"1\"/></cmd>");
  ASSERT_NE(written.find("error=\"0\"></setpoint>"), std::string::npos) << written;
  EXPECT_EQ(body("<cmd action=\"read_report\" acct=\"50\" auth=\"1\"/>"),
            Decl + "<resp action=\"read_report\" error=\"0\"><operation>Success</operation>"
                   "<filename>report.txt</filename></resp>");
  const std::string page = page_exchange(port_, "GET", "/html/report.txt");
  const size_t start = page.find("\r\n\r\n");
  ASSERT_NE(start, std::string::npos) << page.substr(0, 200);
  const std::string report = page.substr(start + 4);
  EXPECT_EQ(report.rfind("System Report            : ", 0), 0u) << report.substr(0, 200);
  const size_t audit = report.find("Audit Trail:\r\n");
  ASSERT_NE(audit, std::string::npos);
  const std::string trail = report.substr(audit, report.find("Alarms:\r\n") - audit);
  // The write's record: origin Network, the supervisor of account position 1, the title with the
  // origin text and the change line.
  EXPECT_NE(trail.find(" Network 1-01\r\n   "), std::string::npos) << trail;
  EXPECT_NE(trail.find("(via Web/XML)\r\n"), std::string::npos) << trail;
  // A second report replaces the file.
  EXPECT_NE(body("<cmd action=\"read_report\" acct=\"50\" auth=\"1\"/>").find("<filename>report.txt</filename>"), std::string::npos);
}

TEST_F(AuditReport, FileActionsRefuseClientsThatAreNotLoggedIn) {
  const std::string refused = Decl + "<resp error=\"15\">Error in User Authorization</resp>";
  EXPECT_EQ(body("<cmd action=\"delete_files\"><file directory=\".\" filename=\"WIN74.RAM\"/></cmd>"), refused);
  EXPECT_EQ(body("<cmd action=\"win_savedatabase\" directory=\".\" filename=\"x.s74\"/>"), refused);
  EXPECT_EQ(body("<cmd action=\"sim_enable_task\" taskname=\"refig\" status=\"0\"/>"), refused);
  const std::string dump = body("<cmd action=\"view_bdoutput\"><function>READB ../../etc/passwd</function></cmd>");
  EXPECT_NE(dump.find("** Error opening file **"), std::string::npos) << dump;
}
}  // namespace
