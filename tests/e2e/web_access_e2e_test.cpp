// The access level each route of the panel and shell pages needs, end to end: every route asked by
// a supervisor's session and by a session of the lowest level ("Alarms"), with the answer each
// gets; and what the lowest level can no longer do with a log-in alone (run a console line, read
// the console's output, change an access code, stop the program) while the supervisor still can.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

bool Status(const std::string& reply, int status) { return reply.rfind("HTTP/1.1 " + std::to_string(status) + " ", 0) == 0; }

class WebAccess : public PanelE2eTest {
 protected:
  // A controller whose users are the default supervisor (account 50, code 1) and an "Alarms" user
  // (account 9, code 55), logged in as one session each.
  void Start_with_users() {
    Controller& c = Start_controller();
    ASSERT_TRUE(wait_for_server(port));
    c.Send("PUTVAL 4826 7 = 55\nPUTVAL 4827 7 1 = 9\n");
    ASSERT_TRUE(c.Poll_until("GETVAL 4827 7 1\n", {"Db_getval(4827,7,1) = 9"})) << c.output;
    supervisor = web_login(port);
    lowest = web_login(port, "9", "55");
    ASSERT_FALSE(supervisor.cookie.empty());
    ASSERT_FALSE(lowest.cookie.empty());
    ASSERT_NE(page_request(port, lowest, "GET", "/auth/state").find("\"level\":7"), std::string::npos);
  }
  // The supervisor still logs in with account 50 and code 1 (over XML, which the pages do not touch).
  bool Default_code_stands() const {
    return xml_body(port, "<cmd action=\"getauth\" acct=\"50\" auth=\"1\"/>").find("<accesslevel>1</accesslevel>") !=
           std::string::npos;
  }
  // The supervisor's Exit: the program stops, after No to the question of unsaved edits when it asks.
  void Exit_as_supervisor() {
    page_request(port, supervisor, "POST", "/shell/menu", "cmd=exit");
    const std::string q = page_request(port, supervisor, "GET", "/shell/question");
    if (q.find("\"step\":\"warn\"") != std::string::npos) page_request(port, supervisor, "POST", "/shell/question", "answer=No");
    EXPECT_TRUE(controller->Wait_exit(30));
  }
  Web_login supervisor, lowest;
};

// Each route with a request that changes nothing lasting, and the status each session gets: the
// lowest level is refused (403) everything but what the panel and XML give anyone.
TEST_F(WebAccess, EachRouteAnswersEachLevel) {
  Start_with_users();
  // The display's first frame, so that the frame route answers with it.
  for (int i = 0; i < 200 && !Status(page_request(port, supervisor, "GET", "/panel/frame.png"), 200); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  struct Case {
    const char* method;
    std::string target, body;
    int supervisor, lowest;
  };
  const std::vector<Case> cases = {
      {"GET", "/panel/frame.png", "", 200, 200},
      {"GET", "/panel/state", "", 200, 200},
      {"POST", "/panel/key", "k=16", 200, 200},
      {"POST", "/panel/close", "", 200, 200},
      {"GET", "/shell/boards?view=oi", "", 200, 200},
      {"POST", "/shell/boards", "view=oi&op=bold", 200, 200},
      {"POST", "/shell/boards", "view=oi&op=bold", 200, 200},
      {"POST", "/shell/boards", "view=oi&op=toggle-channel&row=0", 200, 403},
      {"POST", "/shell/boards", "view=si&op=key&row=0&key=5", 200, 403},
      {"POST", "/shell/boards", "view=16x&op=status&row=0&pos=1", 200, 403},
      {"GET", "/shell/question", "", 200, 200},
      {"POST", "/shell/question", "answer=Cancel", 200, 403},
      {"GET", "/shell/statefile", "", 200, 403},
      {"POST", "/shell/statefile", "name=byweb&desc=d", 200, 403},
      {"POST", "/shell/menu", "cmd=about", 200, 200},
      {"POST", "/shell/menu", "cmd=mode", 200, 200},
      {"POST", "/shell/menu", "cmd=printpoints", 200, 200},
      {"POST", "/shell/menu", "cmd=icon2bmp&icon=nosuchicon", 200, 403},
      {"POST", "/shell/menu", "cmd=loaddb&name=x&desc=d", 400, 403},  // run mode 74 has no load command
      {"POST", "/shell/menu", "cmd=nosuchcommand", 400, 403},
      {"GET", "/shell/files", "", 200, 403},
      {"GET", "/shell/defmap?w=780&h=550", "", 200, 200},
      {"POST", "/shell/defmap", "rack=0", 200, 200},
      {"GET", "/shell/defmap.png?w=200&h=150", "", 200, 200},
      {"GET", "/shell/dispopts", "", 200, 200},
      {"POST", "/shell/dispopts", "op=custom", 200, 403},
      {"GET", "/shell/dispopts.png", "", 200, 200},
      {"POST", "/shell/dispfont", "face=nosuchface", 400, 403},
      {"GET", "/shell/lcdwin", "", 200, 200},
      {"POST", "/shell/lcdwin", "op=size&w=656&h=516", 200, 200},
      {"POST", "/shell/lcdwin", "op=nosuchop", 400, 403},
      {"GET", "/shell/sessionline", "", 200, 403},
      {"GET", "/shell/session?since=0&gen=0", "", 200, 403},
      {"POST", "/shell/session", "op=run&line=HELP", 200, 403},
      {"POST", "/shell/session", "op=menu&code=4284", 200, 403},  // Clear All Text
      {"GET", "/shell/menus?win=display", "", 200, 200},
      {"GET", "/shell/menus?win=session", "", 200, 403},
      {"POST", "/shell/menus", "win=display&op=help&code=4289", 200, 200},
      {"POST", "/shell/menus", "win=display&code=4238", 200, 200},  // the RO board's view, open
      {"POST", "/shell/menus", "win=display&code=4238", 200, 200},  // and closed again
      {"POST", "/shell/menus", "win=display&code=4289", 200, 403},  // the refrigeration task
      {"POST", "/shell/menus", "win=session", 200, 403},
      {"GET", "/shell/print?what=screen", "", 200, 200},
      {"POST", "/shell/print", "what=points&copies=1", 200, 200},
      {"GET", "/shell/printout?what=points", "", 404, 404},  // no points: nothing printed
      {"GET", "/shell/printoptions", "", 200, 200},
      {"POST", "/shell/printoptions", "layout=4059", 200, 200},
      {"GET", "/shell/printsetup", "", 200, 200},
      {"POST", "/shell/printsetup", "paper=0&orientation=0", 200, 403},
      {"GET", "/shell/access?q=GET%20/shell/session", "", 200, 200},  // what a page's requests need
      {"GET", "/html/report.txt", "", 404, 403},  // no report made yet
      // Routes the table does not name need the supervisor.
      {"GET", "/shell/nosuchpage", "", 404, 403},
      {"POST", "/panel/nosuchroute", "x=1", 404, 403},
      {"POST", "/shell/menu", "cmd=exit", -1, 403},  // the supervisor's below, last
  };
  for (const Case& c : cases) {
    for (int who = 0; who < 2; who++) {
      const int want = who == 0 ? c.supervisor : c.lowest;
      if (want < 0) continue;
      const std::string r = page_request(port, who == 0 ? supervisor : lowest, c.method, c.target, c.body);
      EXPECT_TRUE(Status(r, want)) << (who == 0 ? "supervisor " : "lowest ") << c.method << " " << c.target << " " << c.body
                                   << "\n" << r.substr(0, 200);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "BYWEB.S74"));
  Exit_as_supervisor();
}

// The lowest level cannot run a console line (a host program, an access code), read the console's
// output or stop the program; the supervisor can, each by the same request.
TEST_F(WebAccess, LowestLevelCannotUseTheConsoleOrStopTheProgram) {
  Start_with_users();
  const std::string marker = dir + "/run-by-web";
  const std::string exec = "op=run&line=" + url_encode("EXEC touch " + marker);
  const std::string putval = "op=run&line=" + url_encode("PUTVAL 4826 1 = 31337");
  controller->Send("LCDDUMP\n");  // output in the console's pane
  EXPECT_TRUE(Status(page_request(port, lowest, "POST", "/shell/session", exec), 403));
  EXPECT_TRUE(Status(page_request(port, lowest, "POST", "/shell/session", putval), 403));
  const std::string pane = page_request(port, lowest, "GET", "/shell/session?since=0&gen=0");
  EXPECT_TRUE(Status(pane, 403)) << pane.substr(0, 200);
  EXPECT_EQ(pane.find("\"text\""), std::string::npos);
  EXPECT_TRUE(Status(page_request(port, lowest, "POST", "/shell/menu", "cmd=exit"), 403));
  EXPECT_TRUE(Status(page_request(port, lowest, "POST", "/shell/menu", "cmd=close"), 403));
  EXPECT_TRUE(Default_code_stands());
  EXPECT_FALSE(std::filesystem::exists(marker));

  // The supervisor: the pane's output, a host program and the code.
  const std::string read = page_request(port, supervisor, "GET", "/shell/session?since=0&gen=0");
  EXPECT_TRUE(Status(read, 200));
  EXPECT_NE(read.find("\"text\":"), std::string::npos);
  EXPECT_TRUE(Status(page_request(port, supervisor, "POST", "/shell/session", exec), 200));
  for (int i = 0; i < 100 && !std::filesystem::exists(marker); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_TRUE(Status(page_request(port, supervisor, "POST", "/shell/session", putval), 200));
  EXPECT_FALSE(Default_code_stands());
  Exit_as_supervisor();
}
}  // namespace
