// The configuration screens end to end: a rack with one suction group is configured on the session
// console of the running controller; over HTTP a supervisor logs in, reads the configure screen,
// opens the suction group's Settings tab and changes its setpoint through write_list; the console
// reads the new value back (default users: authorization code 1 with account 50 is a supervisor).
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

std::string attr(const std::string& text, const std::string& name, size_t from = 0) {
  size_t p = text.find(" " + name + "=\"", from);
  if (p == std::string::npos) return "";
  p += name.size() + 3;
  return text.substr(p, text.find('"', p) - p);
}
std::string text_of(const std::string& reply, const std::string& tag) {
  size_t p = reply.find("<" + tag + ">");
  if (p == std::string::npos) return "";
  p += tag.size() + 2;
  return reply.substr(p, reply.find('<', p) - p);
}

class ConfigScreensE2e : public E2eDirTest {};

TEST_F(ConfigScreensE2e, SuctionSetpointChangedThroughTheScreensReadsBackOnTheConsole) {
  const int port = free_port();
  ::setenv("CONTROLLER_WEB_PORT", std::to_string(port).c_str(), 1);
  Controller c(dir);
  ::unsetenv("CONTROLLER_WEB_PORT");
  c.Send(
      "PUTVAL 1010 1 = 1\n"   // refr_num_of_sctn_grps_per_rack: the rack and its group
      "PUTVAL 1016 1 = 0\n"   // refr_type_of_rack: a rack of its own control
      "PUTVAL 4801 = 1\n"     // display units: psi, degrees F, foot-candles
      "PUTVAL 4802 = 3\n"
      "PUTVAL 4940 = 20\n"
      "GETVAL 1010 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1010,1)")) << c.output;
  ASSERT_TRUE(wait_web_up(port));

  const std::string creds = " acct=\"50\" auth=\"1\"";
  std::string b = xml_body(port, "<cmd action=\"getauth\"" + creds + " compress=\"0\"/>");
  ASSERT_NE(b.find("<access>Supervisor</access>"), std::string::npos) << b;

  // The configure tree: its eight tabs.
  b = xml_body(port, "<cmd action=\"read_table\" table_name=\"configure\" compress=\"0\"/>");
  ASSERT_EQ(text_of(b, "tabcount"), "8") << b;
  EXPECT_NE(b.find("label=\"Save Database\""), std::string::npos) << b;

  // The suction group of the rack: its screen, then its Settings tab.
  const std::string object = " nodetype=\"255\" combo=\"2\" arg1=\"1\"";
  b = xml_body(port, "<cmd action=\"read_table\"" + object + " compress=\"0\"/>");
  const std::string handle = text_of(b, "tableaddress");
  ASSERT_FALSE(handle.empty()) << b;
  b = xml_body(port, "<cmd action=\"read_list\" tableaddress=\"" + handle + "\" index=\"1\"" + object + " compress=\"0\"/>");
  size_t at = b.find("name=\"Setpoint\"");
  ASSERT_NE(at, std::string::npos) << b;
  at = b.rfind("<l ", at);
  const std::string ef = attr(b, "ef", at), pnum = attr(b, "pnum", at);
  ASSERT_EQ(pnum, "1104");

  b = xml_body(port, "<cmd action=\"write_list\"" + creds + " tableaddress=\"" + handle + "\" index=\"1\"" + object +
                     " enterfunc=\"" + ef + "\" pnum=\"" + pnum +
                     "\" bnum=\"0\" over=\"0\" fval=\"37.5\" value=\"37.5\" audit2=\"Setpoint\" compress=\"0\"/>");
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  // The same write without a log-in is refused.
  b = xml_body(port, "<cmd action=\"write_list\" tableaddress=\"" + handle + "\" index=\"1\"" + object + " enterfunc=\"" +
                     ef + "\" pnum=\"" + pnum + "\" bnum=\"0\" over=\"0\" fval=\"20\" value=\"20\" compress=\"0\"/>");
  EXPECT_NE(b.find("error=\"15\""), std::string::npos) << b;

  c.Send("GETFVAL 1104 1\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETFVAL 1104 1").find("= 37.5"), std::string::npos) << c.output;
}
}  // namespace
