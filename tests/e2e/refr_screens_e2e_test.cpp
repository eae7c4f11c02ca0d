// The refrigeration configuration screens end to end: a rack with an air-cooled condenser and rail
// heat with two relays are configured on the session console of the running controller; over HTTP
// a supervisor changes the suction group's oil lockout switch, the cut-in of the condenser's second
// fan stage and the lower duty cycle of the second rail heat relay through write_list; the console
// reads each back (default users: authorization code 1 with account 50 is a supervisor).
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
using namespace e2e_http;

// The label of a line without its indent.
std::string label(const std::string& line) {
  const std::string name = xml_attr(line, "name");
  return name.substr(name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
}

class RefrScreensE2e : public E2eDirTest {};

TEST_F(RefrScreensE2e, LockoutFanStageAndRailSettingsChangedThroughTheScreensReadBackOnTheConsole) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send(
      "PUTVAL 1010 1 = 1\n"     // refr_num_of_sctn_grps_per_rack: the rack and its group
      "PUTVAL 1016 1 = 0\n"     // refr_type_of_rack: a rack of its own control
      "PUTVAL 1243 1 = 1\n"     // rfcp_oil_mntr_enabl: the group's oil is monitored
      "PUTVAL 1501 1 = 1\n"     // rfcd_cond_style: air-cooled
      "PUTVAL 1557 1 = 1\n"     // rfcd_fan_style
      "PUTVAL 1505 1 = 1\n"     // rfcd_cntl_sensor_type: discharge pressure
      "PUTVAL 1507 1 = 1\n"     // rfcd_cntl_mthd: each fan stage on its own set points
      "PUTVAL 1504 1 = 0\n"     // rfcd_air_paired_fans: single fans
      "PUTVAL 1502 1 = 3\n"     // rfcd_num_of_fans
      "PUTVAL 7840 1 = 2\n"     // rail_relay_count
      "PUTVAL 7843 1 = 30\n"    // rail_duty_cycle of each relay
      "PUTVAL 7843 2 = 40\n"
      "PUTVAL 4801 = 1\n"       // display units: psi, degrees F
      "PUTVAL 4802 = 3\n"
      "GETVAL 7843 2\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(7843,2)")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  const std::string creds = " acct=\"50\" auth=\"1\"";
  std::string b = xml_body(port, "<cmd action=\"getauth\"" + creds + " compress=\"0\"/>");
  ASSERT_NE(b.find("<access>Supervisor</access>"), std::string::npos) << b;

  // Each setting: the object's screen (its handle from read_table, or the screen group's own), the
  // tab, the line by label (the n-th with that label), the value written.
  struct Case {
    const char* object;  // request attributes naming the object
    int group;           // 0: the screen read_table chooses for the object
    int tab;
    const char* label;
    int nth;
    const char* value;   // the attributes carrying the value
  } cases[] = {
      {" nodetype=\"255\" combo=\"2\" arg1=\"1\"", 0, 1, "Lockout", 1, "ival=\"1\" value=\"1\""},
      {" nodetype=\"255\" combo=\"1\" arg1=\"1\" isconfigure=\"1\"", 0, 0, "Stage 2", 1, "fval=\"185.5\" value=\"185.5\""},
      {" nodetype=\"255\" combo=\"19\" arg1=\"1\"", G_RAIL, 1, "Duty Cycle &lt;", 2, "ival=\"55\" value=\"55\""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    std::string handle = std::to_string(Scr_group_handle(k.group));
    if (!k.group) {
      b = xml_body(port, "<cmd action=\"read_table\"" + std::string(k.object) + " compress=\"0\"/>");
      handle = xml_text(b, "tableaddress");
      ASSERT_FALSE(handle.empty()) << b;
    }
    const std::string at = " tableaddress=\"" + handle + "\" index=\"" + std::to_string(k.tab) + "\"" + k.object;
    b = xml_body(port, "<cmd action=\"read_list\"" + at + " compress=\"0\"/>");
    std::string line;
    int seen = 0;
    for (const std::string& l : xml_lines(b))
      if (label(l) == k.label && ++seen == k.nth) line = l;
    ASSERT_FALSE(line.empty()) << b;
    b = xml_body(port, "<cmd action=\"write_list\"" + creds + at + " enterfunc=\"" + xml_attr(line, "ef") + "\" pnum=\"" +
                           xml_attr(line, "pnum") + "\" bnum=\"" + xml_attr(line, "bnum") + "\" over=\"" + xml_attr(line, "over") +
                           "\" " + k.value + " compress=\"0\"/>");
    EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  }

  c.Send("GETVAL 1224 1\nGETFVAL 1508 1 2\nGETFVAL 1508 1 1\nGETVAL 7843 2\nGETVAL 7843 1\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  // The group's lockout switch; stage 2's cut-in alone; relay 2's lower duty cycle alone.
  EXPECT_NE(Console_reply(c.output, "GETVAL 1224 1").find("= 1"), std::string::npos) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETFVAL 1508 1 2").find("= 185.5"), std::string::npos) << c.output;
  EXPECT_EQ(Console_reply(c.output, "GETFVAL 1508 1 1").find("= 185.5"), std::string::npos) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETVAL 7843 2").find("= 55"), std::string::npos) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETVAL 7843 1").find("= 30"), std::string::npos) << c.output;
}
}  // namespace
