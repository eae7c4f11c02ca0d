// Alarms and history at the operator panel end to end: a history point and a test alarm are set
// up through the session console; keys posted the way the panel page posts them log a supervisor on
// (account 50, authorization code 1), open the alarm log from the main menu, choose the alarm and
// acknowledge it on its detail screen. The acknowledgement is then read over XML, and the history
// table of the logged point is opened from the history menu, checked on the 40 x 24 text dump.
#include <cstdlib>
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

class PanelAlarmE2e : public PanelE2eTest {
 protected:
  std::string body(const std::string& action) {
    return xml_body(port, "<cmd action=\"" + action + "\" compress=\"0\"/>");
  }
};

constexpr int kEnter = 21, kRight = 24, kDown = 25, kHome = 15;
// Row 1 of the alarm detail screen: its centred title (the log's title reads "Alarm Log").
const std::string kDetailTitle = std::string(17, ' ') + "Alarm" + std::string(10, ' ');

TEST_F(PanelAlarmE2e, AcknowledgeOnTheAlarmLogThenOpenTheHistoryTable) {
  Controller& c = Start_controller();
  c.Send(
      // History point 1 logs the controller's clock (syst_current_tot_sec) every 5 s and is the
      // first data point of the history display.
      "PUTVAL 9051 1 = 1\n"
      "PUTVAL 9052 1 = 255\n"
      "PUTVAL 9053 1 = 4\n"
      "PUTVAL 9055 1 = 4889\n"
      "PUTVAL 9050 1 = 1600000000\n"
      "PUTVAL 9001 = 1\n"
      "PUTVAL 9000 = 5\n"          // hist_state: sampling
      "PUTVAL 9010 1 = 65535\n"    // hist_samp_rate_1st_ldp: the rate chains are rebuilt
      "PUTVAL 9070 1 1 = 1\n"      // hist_disp_dp: slot 1 shows data point 1
      "GETVAL 9070 1 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(9070,1,1) = 1")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;

  // F2 opens the log-on popup: authorization code, Enter, account code, Enter.
  Keys({2});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Authorization"})) << c.output;
  Keys({'1', kEnter, '5', '0', kEnter});
  ASSERT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 257"})) << c.output;

  // The test alarm, raised from the console.
  c.Send("ALARMS 72 0 0 0 1\nGETVAL 7000\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(7000) = 1")) << c.output;

  // From the home screen: down to Lighting, right to Alarms, Enter; then Active Alarms. (Keys
  // that reach the panel while the log-on popup closes are lost: the walk starts again from home
  // until the alarms menu shows.)
  for (int i = 0; i < 20; i++) {
    Keys({kHome, kDown, kRight, kEnter});
    if (c.Poll_until("LCDDUMP\n", {"Active Alarms", "Dialout"}, 1)) break;
  }
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Active Alarms", "Dialout"})) << c.output;
  Keys({kEnter});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Alarm Log", "Cleared Alarms", "Ack: No"})) << c.output;

  // The entry's line opens its details; Enter on the key line acknowledges it, and the detail
  // screen is left for the log, which no longer lists it.
  Keys({kEnter});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {kDetailTitle, "Acknowledge"})) << c.output;
  Keys({kEnter});
  ASSERT_TRUE(c.Poll_until("GETVAL 7009 1\n", {"Db_getval(7009,1) = 257"})) << c.output;
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Alarm Log", "Cleared Alarms"})) << c.output;
  // The log of unacknowledged alarms is empty now; with a single alarm it never offered to
  // acknowledge all.
  const std::string log = c.output.substr(c.output.rfind("Alarm Log"));
  EXPECT_EQ(log.find("Ack: No"), std::string::npos) << log;
  EXPECT_EQ(log.find("Acknowledge All"), std::string::npos) << log;

  // Over XML the alarm is acknowledged.
  std::string r = body("alarm_summary");
  EXPECT_NE(r.find("<active><unacknowledged>0</unacknowledged>"), std::string::npos) << r;
  EXPECT_NE(r.find("<total_acked>1</total_acked>"), std::string::npos) << r;

  // Home, down three times to Configuration, right to History, Enter: the history menu; Enter:
  // the table, whose first data point is configured and the other four are not.
  Keys({kHome, kDown, kDown, kDown, kRight, kEnter, kEnter});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Time", "Not configured"})) << c.output;
  // The dump just read: slot 1 (row 3) shows the logged point, of no board-point kind ("--"), and
  // slot 2 (row 4) "Not configured".
  size_t end = c.output.rfind("Not configured");
  size_t top = c.output.rfind("History", end);
  ASSERT_NE(top, std::string::npos) << c.output;
  std::string dump = c.output.substr(top, end - top);
  size_t row2_end = dump.find('\n', dump.find('\n') + 1);
  ASSERT_NE(row2_end, std::string::npos) << dump;
  std::string slot1 = dump.substr(row2_end + 1, 40);
  EXPECT_EQ(slot1.substr(3, 2), "--") << dump;
  EXPECT_EQ(slot1.find("Not configured"), std::string::npos) << dump;
}

}  // namespace
