// The configuration screens end to end: a rack with one suction group is configured on the session
// console of the running controller; over HTTP a supervisor logs in, reads the configure screen,
// opens the suction group's Settings tab (the group's compressors and the rack's oil equipment) and
// changes the oil pump's cut-in through write_list; the console reads the new value back (default
// users: authorization code 1 with account 50 is a supervisor).
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
using namespace e2e_http;

class ConfigScreensE2e : public E2eDirTest {};

TEST_F(ConfigScreensE2e, SuctionGroupSettingChangedThroughTheScreensReadsBackOnTheConsole) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send(
      "PUTVAL 1010 1 = 1\n"   // refr_num_of_sctn_grps_per_rack: the rack and its group
      "PUTVAL 1016 1 = 0\n"   // refr_type_of_rack: a rack of its own control
      "PUTVAL 4801 = 1\n"     // display units: psi, degrees F, foot-candles
      "PUTVAL 4802 = 3\n"
      "PUTVAL 4940 = 20\n"
      "GETVAL 1010 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(1010,1)")) << c.output;
  ASSERT_TRUE(wait_for_server(port));

  const std::string creds = " acct=\"50\" auth=\"1\"";
  std::string b = xml_body(port, "<cmd action=\"getauth\"" + creds + " compress=\"0\"/>");
  ASSERT_NE(b.find("<access>Supervisor</access>"), std::string::npos) << b;

  // The configure tree: its eight tabs.
  b = xml_body(port, "<cmd action=\"read_table\" table_name=\"configure\" compress=\"0\"/>");
  ASSERT_EQ(xml_text(b, "tabcount"), "8") << b;
  EXPECT_NE(b.find("label=\"Save Database\""), std::string::npos) << b;

  // The suction group of the rack: its screen, then its Settings tab.
  const std::string object = " nodetype=\"255\" combo=\"2\" arg1=\"1\"";
  b = xml_body(port, "<cmd action=\"read_table\"" + object + " compress=\"0\"/>");
  const std::string handle = xml_text(b, "tableaddress");
  ASSERT_FALSE(handle.empty()) << b;
  b = xml_body(port, "<cmd action=\"read_list\" tableaddress=\"" + handle + "\" index=\"1\"" + object + " compress=\"0\"/>");
  size_t at = b.find("Oil Pump Cutin\"");
  ASSERT_NE(at, std::string::npos) << b;
  at = b.rfind("<l ", at);
  const std::string ef = xml_attr(b, "ef", at), pnum = xml_attr(b, "pnum", at);
  ASSERT_EQ(pnum, "1215");

  b = xml_body(port, "<cmd action=\"write_list\"" + creds + " tableaddress=\"" + handle + "\" index=\"1\"" + object +
                     " enterfunc=\"" + ef + "\" pnum=\"" + pnum +
                     "\" bnum=\"0\" over=\"0\" fval=\"37.5\" value=\"37.5\" audit2=\"Oil Pump Cutin\" compress=\"0\"/>");
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  // The same write without a log-in is refused.
  b = xml_body(port, "<cmd action=\"write_list\" tableaddress=\"" + handle + "\" index=\"1\"" + object + " enterfunc=\"" +
                     ef + "\" pnum=\"" + pnum + "\" bnum=\"0\" over=\"0\" fval=\"20\" value=\"20\" compress=\"0\"/>");
  EXPECT_NE(b.find("error=\"15\""), std::string::npos) << b;

  c.Send("GETFVAL 1215 1\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETFVAL 1215 1").find("= 37.5"), std::string::npos) << c.output;
}
}  // namespace

namespace {
using namespace e2e_http;

class ConfigListsE2e : public E2eDirTest {};

// The special lists over HTTP: the alarm log after a test alarm, the user list while users are added
// and removed through write_list, and the HVAC settings tabs of a unit of each kind of control.
TEST_F(ConfigListsE2e, AlarmLogUsersAndHvacTabs) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send(
      "PUTVAL 3004 = 4\n"     // hvac_num_of_ahu
      "PUTVAL 3005 1 = 0\n"   // hvac_cntl_mthd of each unit
      "PUTVAL 3005 2 = 2\n"
      "PUTVAL 3005 3 = 3\n"
      "PUTVAL 3005 4 = 7\n"
      "PUTVAL 5099 = 2\n"     // syst_auth_cs_count
      "ALARMS 72 1 0 0 1\n"   // the test alarm raised
      "GETVAL 3005 4\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(3005,4)")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  const std::string creds = " acct=\"50\" auth=\"1\"";

  // The alarm log's first tab lists the test alarm once the alarm task has logged it.
  std::string b;
  for (int tries = 0; tries < 100; ++tries) {
    b = xml_body(port, "<cmd action=\"read_list\" table_name=\"alarms\" index=\"0\" compress=\"0\"/>");
    if (b.find("Test Alarm") != std::string::npos) break;
  }
  ASSERT_NE(b.find("Test Alarm"), std::string::npos) << b;
  EXPECT_EQ(b.find("No data"), std::string::npos) << b;

  // Users: shown to the supervisor only; three users after the count is written, two after user 2
  // is removed, and user 3 then stands in slot 2.
  const std::string users = " tableaddress=\"" + std::to_string(Scr_table_handle(T_USERS)) + "\" index=\"0\"";
  b = xml_body(port, "<cmd action=\"read_list\"" + users + " compress=\"0\"/>");
  ASSERT_EQ(xml_lines(b).size(), 1u) << b;
  EXPECT_NE(b.find("No data (or not authorized)"), std::string::npos) << b;
  b = xml_body(port, "<cmd action=\"read_list\"" + users + creds + " compress=\"0\"/>");
  std::vector<std::string> l = xml_lines(b);
  ASSERT_EQ(l.size(), 10u) << b;
  auto write = [&](const std::string& line, const std::string& ival) {
    return xml_body(port, "<cmd action=\"write_list\"" + creds + users + " enterfunc=\"" + xml_attr(line, "ef") +
                              "\" pnum=\"" + xml_attr(line, "pnum") + "\" bnum=\"" + xml_attr(line, "bnum") + "\" over=\"" +
                              xml_attr(line, "over") + "\" ival=\"" + ival + "\" value=\"" + ival + "\" compress=\"0\"/>");
  };
  b = write(l[0], "3");
  ASSERT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  l = xml_lines(xml_body(port, "<cmd action=\"read_list\"" + users + creds + " compress=\"0\"/>"));
  ASSERT_EQ(l.size(), 15u);
  // Name user 3, then remove user 2.
  b = xml_body(port, "<cmd action=\"write_list\"" + creds + users + " enterfunc=\"" + xml_attr(l[10], "ef") + "\" pnum=\"" +
                         xml_attr(l[10], "pnum") + "\" bnum=\"3\" over=\"0\" value=\"Third\" compress=\"0\"/>");
  ASSERT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  ASSERT_EQ(xml_attr(l[9], "name"), "  Press to remove user");
  b = write(l[9], "0");
  ASSERT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  l = xml_lines(xml_body(port, "<cmd action=\"read_list\"" + users + creds + " compress=\"0\"/>"));
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(xml_attr(l[0], "value"), "2");
  EXPECT_EQ(xml_attr(l[5], "name"), "User 2");
  EXPECT_EQ(xml_attr(l[5], "value"), "Third");

  // The HVAC settings tabs of each unit over HTTP: a unit's request (field kind 6) is answered from
  // the unit's own group, whose tabs 1 and 2 are Fan and Cooling. A unit of a networked controller
  // (method 7) shows none of the method's settings, a unit of method 3 only its name and zone-sensor
  // count, the others the settings of their method.
  const std::string hvac = " tableaddress=\"" + std::to_string(Scr_group_handle(G_HVAC)) + "\"";
  for (int unit = 1; unit <= 4; ++unit) {
    for (int tab = 1; tab <= 2; ++tab) {
      SCOPED_TRACE("unit " + std::to_string(unit) + " tab " + std::to_string(tab));
      b = xml_body(port, "<cmd action=\"read_list\"" + hvac + " index=\"" + std::to_string(tab) +
                             "\" nodetype=\"255\" combo=\"6\" arg1=\"" + std::to_string(unit) + "\" compress=\"0\"/>");
      ASSERT_NE(b.find("error=\"0\""), std::string::npos) << b;
      EXPECT_EQ(b.find("forceindexreset"), std::string::npos) << b;
      const std::vector<std::string> shown = xml_lines(b);
      ASSERT_FALSE(shown.empty()) << b;
      EXPECT_EQ(b.find("value=\"?\""), std::string::npos) << b;
      const bool no_data = b.find("No data") != std::string::npos;
      if (unit == 4) {
        // Answered from the networked controller's own group: none of the method's settings.
        EXPECT_EQ(b.find("Fan type"), std::string::npos) << b;
        EXPECT_EQ(b.find("Number of zone sensors"), std::string::npos) << b;
      } else if (unit == 3) {
        ASSERT_EQ(shown.size(), 2u) << b;
        EXPECT_NE(shown[1].find("Number of zone sensors"), std::string::npos) << b;
      } else {
        EXPECT_FALSE(no_data) << b;
        EXPECT_GE(shown.size(), 2u) << b;
      }
    }
  }
  c.Send("GETVAL 5099\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_NE(Console_reply(c.output, "GETVAL 5099").find("= 2"), std::string::npos) << c.output;
}
}  // namespace
