// The panel's log-on belongs to the web session that made it, end to end over HTTP: a supervisor's
// panel log-on ends with the supervisor's web log-off, so the next session (an "Alarms" user)
// finds the panel at its lowest level and cannot change a code, nor log on there above its own
// level; two sessions at once each have their own level at the panel.
#include <string>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

constexpr int kEnter = 21, kBack = 16, kF2 = 2;

class PanelLogOnE2e : public PanelE2eTest {
 protected:
  Controller& Start() {
    lcd_style = 0;  // the tests click on the display: clicks are keys of the desktop style
    Controller& c = Start_controller();
    EXPECT_TRUE(wait_for_server(port));
    EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {"Main Menu"})) << c.output;
    return c;
  }
  void Key(const Web_login& s, int k) {
    const std::string r = page_request(port, s, "POST", "/panel/key", "k=" + std::to_string(k));
    EXPECT_EQ(r.rfind("HTTP/1.1 200", 0), 0u) << r.substr(0, 200);
  }
  void Keys(const Web_login& s, std::initializer_list<int> keys) {
    for (int k : keys) Key(s, k);
  }
  void Click(const Web_login& s, int row, int col) {
    page_request(port, s, "POST", "/panel/key", "click=left&row=" + std::to_string(row) + "&col=" + std::to_string(col));
  }
  // F2, the authorization code, Enter, the account code, Enter (digits as panel keys).
  void Log_on_at_panel(const Web_login& s, const std::string& code, const std::string& account) {
    Key(s, kF2);
    for (char d : code) Key(s, d);
    Key(s, kEnter);
    for (char d : account) Key(s, d);
    Key(s, kEnter);
  }
  // The panel connection's level (parameter 4828, element 1) reaches `level`.
  bool Panel_level(Controller& c, int level) {
    return c.Poll_until("GETVAL 4828 1\n", {"Db_getval(4828,1) = " + std::to_string(level)}, 30);
  }
};

// As the supervisor on the web, log on at the panel, then log off the web: the panel's log-on ends
// with it. An "Alarms" user who logs in next is at View Only at the panel; the Authorization
// screen's edit of the supervisor's account is refused, and a log-on at the panel with the
// supervisor's codes too (above the session's level); its own codes log it on.
TEST_F(PanelLogOnE2e, ASupervisorsPanelLogOnEndsWithItsWebSession) {
  Controller& c = Start();
  c.Send("PUTVAL 4826 7 = 1007\nPUTVAL 4827 7 1 = 17\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 4827 7 1\n", {"Db_getval(4827,7,1) = 17"})) << c.output;
  const Web_login supervisor = web_login(port);
  ASSERT_FALSE(supervisor.cookie.empty());
  Log_on_at_panel(supervisor, "1", "50");
  ASSERT_TRUE(Panel_level(c, 0)) << c.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the keyboard's rest after a log-on
  const std::string off = page_request(port, supervisor, "POST", "/auth/logout");
  ASSERT_EQ(off.rfind("HTTP/1.1 200", 0), 0u) << off;
  EXPECT_TRUE(Panel_level(c, 7)) << c.output;

  const Web_login alarms = web_login(port, "17", "1007");
  ASSERT_FALSE(alarms.cookie.empty());
  // The main menu's Authorization item, then the supervisor's first account on that screen.
  Keys(alarms, {kBack, kBack});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Main Menu"})) << c.output;
  Click(alarms, 19, 5);
  Key(alarms, kEnter);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Authorization", "Level"})) << c.output;
  EXPECT_EQ(Console_reply(c.output, "LCDDUMP").find("Level : 0"), std::string::npos) << Console_reply(c.output, "LCDDUMP");
  Click(alarms, 14, 6);
  Keys(alarms, {'9', '9', kEnter});
  EXPECT_TRUE(c.Poll_until("GETVAL 4827 1 1\n", {"Db_getval(4827,1,1) = 50"})) << c.output;
  EXPECT_TRUE(Panel_level(c, 7)) << c.output;

  // Not above its own level: the supervisor's codes are refused at its panel, its own accepted.
  Keys(alarms, {kBack, kBack, kBack});
  Log_on_at_panel(alarms, "1", "50");
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Access Denied! Improper authorization."})) << c.output;
  EXPECT_TRUE(Panel_level(c, 7)) << c.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Keys(alarms, {kBack, kBack});
  Log_on_at_panel(alarms, "1007", "17");
  EXPECT_TRUE(Panel_level(c, 6)) << c.output;
  EXPECT_TRUE(c.Poll_until("GETVAL 4827 1 1\n", {"Db_getval(4827,1,1) = 50"})) << c.output;
}

// Two sessions at once: the supervisor's panel log-on is in force while its keys run, the other
// session's keys run at View Only, and each finds its own level again at its next key. The other
// session's end leaves the supervisor's log-on; the supervisor's idle end ends it.
TEST_F(PanelLogOnE2e, TwoSessionsEachHaveTheirOwnPanelLevel) {
  Controller& c = Start();
  const Web_login a = web_login(port), b = web_login(port);
  ASSERT_FALSE(a.cookie.empty());
  ASSERT_FALSE(b.cookie.empty());
  ASSERT_NE(a.cookie, b.cookie);
  Log_on_at_panel(a, "1", "50");
  ASSERT_TRUE(Panel_level(c, 0)) << c.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Key(b, kBack);
  EXPECT_TRUE(Panel_level(c, 7)) << c.output;
  EXPECT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 0"})) << c.output;
  Key(a, kBack);
  EXPECT_TRUE(Panel_level(c, 0)) << c.output;
  EXPECT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 257"})) << c.output;
  Key(b, kBack);
  EXPECT_TRUE(Panel_level(c, 7)) << c.output;
  Key(a, kBack);
  EXPECT_TRUE(Panel_level(c, 0)) << c.output;
  ASSERT_EQ(page_request(port, b, "POST", "/auth/logout").rfind("HTTP/1.1 200", 0), 0u);
  Key(a, kBack);
  EXPECT_TRUE(Panel_level(c, 0)) << c.output;
  // The supervisor's session ends after the display's idle time without a post: its panel log-on
  // with it, without a further request.
  c.Send("PUTVAL 7757 = 2\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 7757\n", {"Db_getval(7757) = 2"})) << c.output;
  Key(a, kBack);
  EXPECT_TRUE(Panel_level(c, 7)) << c.output;
}
}  // namespace
