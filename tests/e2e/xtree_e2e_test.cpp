// The system tree end to end: the controller runs with its console on pipes and its web server on
// a free port; an HVAC unit is configured through the console, then the tree is walked, a front
// end logs in, and an HVAC setpoint is written and read back over HTTP.
#include <filesystem>

#include "http_e2e.h"
#include "port/PORT-PROFILE.h"
#include "tests/e2e/controller_process.h"
#include "xml/XML.h"

namespace {
using namespace e2e_http;

class XtreeE2e : public E2eDirTest {
 protected:
  // The reply body of one request (sent uncompressed).
  std::string body(const std::string& xml) {
    std::string r = post(port, "xml=" + url_encode(xml));
    size_t p = r.find("\r\n\r\n");
    return p == std::string::npos ? r : r.substr(p + 4);
  }
  int port = 0;
};

TEST_F(XtreeE2e, AlarmsUnitLogInAndSetpoint) {
  const char* secret = "e2e-site-secret-of-this-store";
  {
    std::FILE* ini = std::fopen((dir + "/VQA82.INI").c_str(), "w");
    ASSERT_NE(ini, nullptr);
    std::fprintf(ini, "[Win 74]\n%s=%s\n", Service_code_secret_key, secret);
    std::fclose(ini);
  }
  port = free_port();
  Controller c(dir, port);
  c.Send("PUTVAL 3004 = 1\n"     // hvac_num_of_ahu
         "PUTVAL 2186 1 = 1\n"   // hvac_ahu_exists
         "PUTVAL 3005 1 = 0\n"   // hvac_cntl_mthd
         "GETVAL 3005 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(3005,1)")) << c.output;
  bool up = false;
  for (int i = 0; i < 400 && !up; i++) {
    up = !get(port, "/html/index.htm").empty();
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(up);
  const std::string user = " acct=\"50\" auth=\"1\"";

  // The alarms: the fixed system alarms, listed with their tag paths.
  std::string r = body("<cmd action=\"read_branch\" compress=\"0\" tag_id=\"SYS.ALMS\"/>");
  EXPECT_NE(r.find("<alarms tag_id=\"SYS.ALMS\"><total tag_id=\"SYS.ALMS.tl\" rw=\"0\">10</total><list>"
                   "<alarm tag_id=\"SYS.ALMS.ALM[1]\"></alarm>"),
            std::string::npos) << r;
  // The unit, with detail.
  r = body("<cmd action=\"read_branch\" compress=\"0\" detail=\"1\" tag_id=\"SYS.AHS.AH[1]\"/>");
  EXPECT_NE(r.find("<hvac tag_id=\"SYS.AHS.AH[1]\"><type tag_id=\"SYS.AHS.AH[1].type\" rw=\"0\">0</type>"), std::string::npos) << r;
  EXPECT_NE(r.find("<cooling tag_id=\"SYS.AHS.AH[1].COOL\"></cooling>"), std::string::npos) << r;

  // A front end logs in with the service code of the day and sees the global identifier; a wrong
  // code does not.
  Profile_set_folder(dir.c_str());
  char code[6];
  ASSERT_TRUE(Service_code_of_day(code));
  Profile_set_folder(nullptr);
  r = body("<cmd action=\"read_system\" compress=\"0\" eds_only=\"1\" auth=\"" + std::string(code) + "\"/>");
  EXPECT_NE(r.find("<syst tag_id=\"SYS\"><global_id tag_id=\"SYS.g_id\" rw=\"1\">"), std::string::npos) << r.substr(0, 400);
  r = body("<cmd action=\"read_system\" compress=\"0\" eds_only=\"1\" auth=\"00000x\"/>");
  EXPECT_EQ(r.find("global_id"), std::string::npos) << r.substr(0, 400);

  // A setpoint: refused without a user, written with one, and read back.
  const std::string set = "<setpoint tag_id=\"SYS.AHS.AH[1].COOL.OFS.set\" set=\"3.5\"/>";
  EXPECT_EQ(body("<cmd action=\"write_value\">" + set + "</cmd>"), Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  r = body("<cmd action=\"write_value\"" + user + ">" + set + "</cmd>");
  EXPECT_NE(r.find("<setpoint tag_id=\"SYS.AHS.AH[1].COOL.OFS.set\" set=\"3.5\" error=\"0\"></setpoint>"), std::string::npos) << r;
  r = body("<cmd action=\"read_value\"><value tag_id=\"SYS.AHS.AH[1].COOL.OFS.set\"/><value tag_id=\"SYS.AHS.AH[30].type\"/></cmd>");
  EXPECT_EQ(r, Decl + "<resp action=\"read_value\" error=\"0\"><value tag_id=\"SYS.AHS.AH[1].COOL.OFS.set\" val=\"3.50\">"
                      "</value><value tag_id=\"SYS.AHS.AH[30].type\" error=\"10\" error_text=\"Error in Data Access\">"
                      "</value></resp>");
  // The value reached the unit's parameter (hvac_zone_deadband).
  c.Send("GETFVAL 3015 1\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_NE(c.output.find("Db_getfval(3015,1) = 3.5"), std::string::npos) << c.output;
}
}  // namespace
