// The rack branch of the system tree end to end: a rack with a suction group, two compressors and
// two circuits is configured through the session console of the running controller; its branch
// is then read over HTTP, and a circuit setpoint is written after a log-in and read back both
// over HTTP and on the console (default users: authorization code 1 with account 50 is a
// supervisor).
#include <cstdlib>
#include <string>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

std::string body(int port, const std::string& xml) {
  std::string r = post(port, "xml=" + url_encode(xml));
  size_t p = r.find("\r\n\r\n");
  return p == std::string::npos ? r : r.substr(p + 4);
}

// Every piece stands in the text, each after the one before it.
bool Golden_like(const std::string& text, std::initializer_list<std::string> pieces) {
  size_t at = 0;
  for (const std::string& p : pieces) {
    size_t f = text.find(p, at);
    if (f == std::string::npos) {
      ADD_FAILURE() << "not found in order: " << p;
      return false;
    }
    at = f + p.size();
  }
  return true;
}

class RackTreeE2e : public E2eDirTest {};

TEST_F(RackTreeE2e, ConsoleConfiguresTheRackAndTheTreeReadsAndWritesIt) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send(
      "PUTVAL 1010 1 = 1\n"        // refr_num_of_sctn_grps_per_rack: the rack and its group
      "PUTVAL 1016 1 = 0\n"        // refr_type_of_rack: a rack of its own control
      "PUTVAL 1201 1 = 2\n"        // rfcp_num_of_comp
      "PUTFVAL 1203 1 1 = 100\n"   // rfcp_btus
      "PUTFVAL 1203 1 2 = 200\n"
      "PUTVAL 1301 1 = 2\n"        // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 0\n"      // rfct_type: standard circuits
      "PUTVAL 1302 1 2 = 0\n"
      "PUTFVAL 1306 1 2 = 28\n"    // rfct_target_temp of circuit 2
      "PUTVAL 1501 1 = 1\n"        // rfcd_cond_style: air cooled
      "GETVAL 1301 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1301,1)")) << c.output;
  // The web server answers once the start-up is through.
  ASSERT_TRUE(wait_for_server(port));

  const std::string RK = "SYS.RKS.RK[1]";
  const std::string SG = RK + ".SGS.SG[1]";
  std::string b = body(port, "<cmd action=\"read_branch\" tag_id=\"" + RK + "\" full=\"1\" detail=\"1\" compress=\"0\"/>");
  EXPECT_TRUE(Golden_like(b, {"<resp action=\"read_branch\" tag_id=\"" + RK + "\"",
                              "<rack tag_id=\"" + RK + "\"><type tag_id=\"" + RK + ".type\" rw=\"0\">0</type>",
                              "<suctions tag_id=\"" + RK + ".SGS\"><total tag_id=\"" + RK + ".SGS.tl\" rw=\"0\">1</total>",
                              "<compressors tag_id=\"" + SG + ".CPS\"><total tag_id=\"" + SG + ".CPS.tl\" rw=\"0\">2</total>",
                              "<setpoint tag_id=\"" + SG + ".CPS.CP[2].SZ.set\" rw=\"1\" min=\"",
                              ">200.00</setpoint>",
                              "<circuits tag_id=\"" + SG + ".CTS\"><total tag_id=\"" + SG + ".CTS.tl\" rw=\"0\">2</total>",
                              "<circuit tag_id=\"" + SG + ".CTS.CT[2]\">",
                              "<setpoint tag_id=\"" + SG + ".CTS.CT[2].set\" rw=\"1\" min=\"",
                              ">28.00</setpoint>",
                              "<condenser tag_id=\"" + RK + ".COND\""}))
      << b;

  // A write without a log-in is refused; with one it is written.
  const std::string set = "<setpoint tag_id=\"" + SG + ".CTS.CT[1].set\" set=\"33.5\"/>";
  b = body(port, "<cmd action=\"write_value\">" + set + "</cmd>");
  EXPECT_NE(b.find("error=\"15\""), std::string::npos) << b;
  b = body(port, "<cmd action=\"write_value\" acct=\"50\" auth=\"1\">" + set + "</cmd>");
  EXPECT_NE(b.find("<setpoint tag_id=\"" + SG + ".CTS.CT[1].set\" set=\"33.5\" error=\"0\"></setpoint>"), std::string::npos) << b;
  b = body(port, "<cmd action=\"read_value\"><value tag_id=\"" + SG + ".CTS.CT[1].set\"/></cmd>");
  EXPECT_NE(b.find("<value tag_id=\"" + SG + ".CTS.CT[1].set\" val=\"33.50\"></value>"), std::string::npos) << b;

  c.Send("GETFVAL 1306 1 1\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETFVAL 1306 1 1").find("= 33.5"), std::string::npos) << c.output;
}
}  // namespace
