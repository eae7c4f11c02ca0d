// The Alarm Log of the alarms menu in the running program: the test alarm raised at the session
// console shows its whole description and the trip time that the XML alarm detail reports, also
// after the program saved its memory and started again; the top row's blinking "Alarm!" stays
// while the alarm is active and unacknowledged, also after the restart.
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {

class AlarmLogLineE2e : public PanelE2eTest {
 protected:
  static constexpr int kEnter = 21, kRight = 24, kDown = 25, kHome = 15;
  // From the home screen: down to Lighting, right to Alarms, Enter; then right to the Alarm Log.
  void Open_alarm_log(Controller& c) {
    for (int i = 0; i < 20; i++) {
      Keys({kHome, kDown, kRight, kEnter});
      if (c.Poll_until("LCDDUMP\n", {"Active Alarms", "Dialout"}, 1)) break;
    }
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Active Alarms", "Dialout"})) << c.output;
    Keys({kRight, kEnter});
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Alarm Log", "Acknowledged Alarms", "Test Alarm"})) << c.output;
  }
  // The value of an element of the XML alarm detail of the newest alarm.
  std::string Detail(const std::string& element) {
    const std::string r = e2e_http::xml_body(port, "<cmd action=\"alarm_detail\" newest=\"1\"/>");
    const size_t at = r.find("<" + element + ">");
    if (at == std::string::npos) return "";
    const size_t from = at + element.size() + 2;
    return r.substr(from, r.find('<', from) - from);
  }
  // The last screen dump's rows 4 and 5: the entry's description and its trip time.
  void Expect_test_alarm_line(Controller& c) {
    const std::string date = Detail("occurDate"), time = Detail("occurTime");
    ASSERT_FALSE(date.empty());
    const std::string dump = c.output.substr(c.output.rfind(">LCDDUMP\n"));
    EXPECT_NE(dump.find("\n   Test Alarm "), std::string::npos) << dump;  // right of the entry's icon
    EXPECT_NE(dump.find("\n  " + date + " " + time), std::string::npos) << date << " " << time << "\n" << dump;
  }
};

TEST_F(AlarmLogLineE2e, TestAlarmShowsItsNameAndTripTimeAlsoAfterARestart) {
  {
    Controller& c = Start_controller();
    ASSERT_TRUE(e2e_http::wait_for_server(port));
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
    Log_on_to_main_menu(c);
    c.Send("ALARMS 72 0 0 0 1\nGETVAL 7026\n");
    ASSERT_TRUE(c.Wait_for("Db_getval(7026) = 1")) << c.output;
    Open_alarm_log(c);
    Expect_test_alarm_line(c);
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Alarm!"}, 20)) << c.output.substr(c.output.rfind(">LCDDUMP\n"));
    c.Send("SAVERAM\nLOGOFF\n");
    ASSERT_TRUE(c.Wait_exit()) << c.output;
  }
  controller.reset();
  Controller& c = Start_controller();
  ASSERT_TRUE(e2e_http::wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"               Main Menu"})) << c.output;
  Log_on_to_main_menu(c);
  Open_alarm_log(c);
  Expect_test_alarm_line(c);
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Alarm!"}, 20)) << c.output.substr(c.output.rfind(">LCDDUMP\n"));
}

}  // namespace
