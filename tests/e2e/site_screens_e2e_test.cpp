// The site's configuration screens end to end: over HTTP a supervisor opens the Time tab of the
// configure screen and sets Monday's closing time, Tuesday's opening time and the controller clock
// through write_list; read_store_schedule and read_date_time answer the new hours and date, and the
// audit trail screen lists each change.
#include <ctime>
#include <string>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
using namespace e2e_http;

// The l element of the list reply whose label (after its indent) is name, "" when there is none.
std::string line_named(const std::string& reply, const std::string& name) {
  for (size_t p = reply.find("<l "); p != std::string::npos; p = reply.find("<l ", p + 1)) {
    const std::string l = reply.substr(p, reply.find('>', p) - p);
    std::string label = xml_attr(l, "name");
    label.erase(0, label.find_first_not_of(' '));
    if (label == name) return l;
  }
  return "";
}

class SiteScreensE2e : public E2eDirTest {};

TEST_F(SiteScreensE2e, StoreHoursAndClockSetOnTheTimeTabAreReadBackAndAudited) {
  const int port = free_port();
  Controller c(dir, port);
  ASSERT_TRUE(wait_for_server(port));
  const std::string creds = " acct=\"50\" auth=\"1\"";
  std::string b = xml_body(port, "<cmd action=\"getauth\"" + creds + " compress=\"0\"/>");
  ASSERT_NE(b.find("<access>Supervisor</access>"), std::string::npos) << b;

  const std::string time_tab =
      " tableaddress=\"" + std::to_string(Scr_group_handle(G_CONFIGURE)) + "\" index=\"0\" compress=\"0\"";
  const std::string list = xml_body(port, "<cmd action=\"read_list\"" + time_tab + "/>");
  auto write = [&](const std::string& label, long long ival) {
    const std::string l = line_named(list, label);
    EXPECT_FALSE(l.empty()) << label << "\n" << list;
    const std::string v = std::to_string(ival);
    return xml_body(port, "<cmd action=\"write_list\"" + creds + time_tab + " enterfunc=\"" + xml_attr(l, "ef") +
                              "\" pnum=\"" + xml_attr(l, "pnum") + "\" bnum=\"" + xml_attr(l, "bnum") + "\" over=\"" +
                              xml_attr(l, "over") + "\" ival=\"" + v + "\" value=\"" + v + "\" audit2=\"" + label + "\"/>");
  };
  // 15 March 2027, 10:30. Setting the clock records the clock's own notice first, then the web
  // change.
  std::tm when{};
  when.tm_year = 127;
  when.tm_mon = 2;
  when.tm_mday = 15;
  when.tm_hour = 10;
  when.tm_min = 30;
  b = write("Set date and time", static_cast<long long>(timegm(&when)));
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  // The clock task takes the new date and time.
  bool moved = false;
  for (int i = 0; i < 200 && !moved; ++i) {
    b = xml_body(port, "<cmd action=\"read_date_time\" compress=\"0\"/>");
    moved = b.find("<year>27</year><month>3</month><day>15</day><hour>10</hour>") != std::string::npos;
    if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(moved) << b;

  b = write("Close Monday", 2130);
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  b = write("Open  Tuesday", 745);
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  // The store schedule answers the new hours (24-hour clock).
  b = xml_body(port, "<cmd action=\"read_store_schedule\" time_format=\"1\" compress=\"0\"/>");
  const size_t monday = b.find("<day value=\"Monday\" id=\"1\">");
  ASSERT_NE(monday, std::string::npos) << b;
  EXPECT_NE(b.find("<close><hour>21</hour><minute>30</minute>", monday), std::string::npos) << b;
  const size_t tuesday = b.find("<day value=\"Tuesday\" id=\"2\">");
  ASSERT_NE(tuesday, std::string::npos) << b;
  EXPECT_NE(b.find("<open><hour>07</hour><minute>45</minute>", tuesday), std::string::npos) << b;

  // The audit trail screen pages forward from the oldest record (the clock's notice) and lists the
  // records after it, newest first: the two hours and the clock.
  b = xml_body(port, "<cmd action=\"read_list\" tableaddress=\"" + std::to_string(Scr_group_handle(G_AUDIT_TRAIL)) +
                         "\" index=\"0\" compress=\"0\"/>");
  const size_t tue = b.find("name=\"  Open Tuesday\""), mon = b.find("name=\"  Close Monday\""),
               clock = b.find("name=\"  Set date and time\"");
  ASSERT_NE(clock, std::string::npos) << b;
  EXPECT_LT(tue, mon) << b;
  EXPECT_LT(mon, clock) << b;
  EXPECT_NE(b.find("name=\"  745 -&gt;", tue), std::string::npos) << b;
  EXPECT_NE(b.find("name=\"  2130 -&gt;", mon), std::string::npos) << b;
  EXPECT_NE(b.find("-&gt; 03/15/27 10:30 AM", clock), std::string::npos) << b;

  c.Send("LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
}
}  // namespace
