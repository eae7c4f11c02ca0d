// The system tree end to end: the controller program in a temporary folder, configured through its
// console, answering read_branch, read_value and write_value over HTTP. The site branch is read
// with and without a log-in (credentials never appear in a reply), and a lighting zone is put
// under manual override and read back.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

class XmlTreeE2e : public E2eDirTest {
 protected:
  // The reply body without the HTTP head and the XML declaration.
  static std::string body(int port, const std::string& xml) {
    std::string q = xml;
    q.insert(q.find(' '), " compress=\"0\"");   // a plain reply, whatever its length
    std::string r = post(port, "xml=" + url_encode(q));  // a write is taken only as a posted form
    size_t p = r.find("\r\n\r\n");
    std::string b = p == std::string::npos ? r : r.substr(p + 4);
    if (b.compare(0, Decl.size(), Decl) == 0) b.erase(0, Decl.size());
    return b;
  }
  // The reply without its root element's start tag (which echoes the request's attributes).
  static std::string content(const std::string& reply) {
    size_t p = reply.find('>');
    return p == std::string::npos ? reply : reply.substr(p + 1);
  }
};

TEST_F(XmlTreeE2e, SiteBranchWithAndWithoutLogInAndZoneOverride) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send("PUTVAL 4004 = 2\n");   // two lighting zones
  bool up = false;
  for (int i = 0; i < 600 && !up; i++) {
    up = !get(port, "/html/index.htm").empty();
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(up);
  const std::string super = "acct=\"50\" auth=\"1\"";   // the default supervisor

  // The supervisor sets a user name, a password, an authorization number, an account code and
  // the view access code of code slot 2.
  std::string w = body(port, "<cmd action=\"write_value\" " + super + ">"
                             "<setpoint tag_id=\"SYS.ST.AUT.CD[2].user\" set=\"operator7\"/>"
                             "<setpoint tag_id=\"SYS.ST.AUT.CD[2].pass\" set=\"hunter22\"/>"
                             "<setpoint tag_id=\"SYS.ST.AUT.CD[2].auth\" set=\"98765\"/>"
                             "<setpoint tag_id=\"SYS.ST.AUT.CD[2].ACT[4].acct\" set=\"93\"/>"
                             "<setpoint tag_id=\"SYS.ST.AUT.A_C.u\" set=\"1\"/>"
                             "<setpoint tag_id=\"SYS.ST.AUT.A_C.pass\" set=\"24680\"/></cmd>");
  int written = 0;
  for (size_t p = w.find("\" error=\"0\""); p != std::string::npos; p = w.find("\" error=\"0\"", p + 1)) written++;
  EXPECT_EQ(written, 7) << w;   // six setpoints and the reply root

  // Without a log-in: the site without authorize; a walk to it is refused.
  std::string anon = body(port, "<cmd action=\"read_branch\" tag_id=\"SYS.ST\" full=\"1\" detail=\"1\"/>");
  EXPECT_NE(anon.find("<site tag_id=\"SYS.ST\">"), std::string::npos) << anon.substr(0, 300);
  EXPECT_EQ(anon.find("<authorize"), std::string::npos);
  EXPECT_NE(body(port, "<cmd action=\"read_value\"><value tag_id=\"SYS.ST.AUT.CD[2].user\"/></cmd>").find("error=\"15\""),
            std::string::npos);

  // With the supervisor's log-in: authorize is there, every credential masked; the user name is
  // shown to the supervisor.
  std::string logged = content(body(port, "<cmd action=\"read_branch\" tag_id=\"SYS.ST\" full=\"1\" detail=\"1\" " + super + "/>"));
  EXPECT_NE(logged.find("<authorize tag_id=\"SYS.ST.AUT\">"), std::string::npos) << logged.substr(0, 300);
  EXPECT_NE(logged.find("<password tag_id=\"SYS.ST.AUT.A_C.pass\" rw=\"1\">*****</password>"), std::string::npos);
  EXPECT_NE(logged.find("<auth tag_id=\"SYS.ST.AUT.CD[2].auth\" rw=\"1\">*****</auth>"), std::string::npos);
  EXPECT_NE(logged.find("<acct tag_id=\"SYS.ST.AUT.CD[2].ACT[4].acct\" rw=\"1\">*****</acct>"), std::string::npos);
  for (const std::string& reply : {anon, logged})
    for (const char* secret : {"hunter22", "98765", ">93<", "24680", "operator7"})
      EXPECT_EQ(reply.find(secret), std::string::npos) << secret;
  EXPECT_NE(body(port, "<cmd action=\"read_value\" " + super + "><value tag_id=\"SYS.ST.AUT.CD[2].user\"/></cmd>")
                .find("val=\"operator7\""),
            std::string::npos);

  // A lighting zone under manual override, read back.
  std::string set = body(port, "<cmd action=\"write_value\" " + super +
                                   "><setpoint tag_id=\"SYS.LTS.LT[1].status\" set=\"2\"/></cmd>");
  EXPECT_NE(set.find("<setpoint tag_id=\"SYS.LTS.LT[1].status\" set=\"2\" error=\"0\""), std::string::npos) << set;
  std::string back = body(port, "<cmd action=\"read_value\"><value tag_id=\"SYS.LTS.LT[1].status\"/>"
                                "<value tag_id=\"SYS.LTS.LT[1].s_d\"/></cmd>");
  EXPECT_NE(back.find("<value tag_id=\"SYS.LTS.LT[1].status\" val=\"2\""), std::string::npos) << back;
  EXPECT_NE(back.find("val=\"Manual On\""), std::string::npos) << back;
  std::string zone = body(port, "<cmd action=\"read_branch\" tag_id=\"SYS.LTS.LT[1]\" detail=\"1\"/>");
  EXPECT_NE(zone.find("<status tag_id=\"SYS.LTS.LT[1].status\" rw=\"1\" min=\"0\" max=\"16\">2</status>"), std::string::npos)
      << zone;
  c.Send("LOGOFF\n");
  EXPECT_TRUE(c.Wait_exit());
}
}  // namespace
