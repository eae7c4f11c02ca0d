// The web log-in in front of the panel and shell pages, end to end: what a client without a
// session, a page of another site and a GET can no longer do (stop the program, write a state
// file, press panel keys), the log-in with the XML users' codes and limits, the session's end, and
// the notices while level rows still have the default codes.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/panel_e2e.h"

namespace {
using namespace e2e_http;

class WebSession : public PanelE2eTest {
 protected:
  // A started controller whose web server answers.
  Controller& Start() {
    Controller& c = Start_controller();
    EXPECT_TRUE(wait_for_server(port));
    return c;
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
  // One raw request: the request line and header lines as given, then the body with its length.
  std::string Raw(const std::string& line, const std::string& headers, const std::string& body = "") const {
    const std::string length = body.empty() && line.rfind("GET", 0) == 0 ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return http_exchange(port, line + " HTTP/1.1\r\n" + headers + length + "\r\n" + body);
  }
  // The program still runs and answers XML.
  bool Answers() const {
    return xml_get(port, "<cmd action=\"read_webversion\"/>").find("<operation>Success</operation>") != std::string::npos;
  }
  // A state file of the name in the data folder (any letter case).
  bool State_file(const std::string& stem) const {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::string n = e.path().filename().string();
      for (char& ch : n) ch = char(std::tolower(static_cast<unsigned char>(ch)));
      if (n == stem + ".s74") return true;
    }
    return false;
  }
};

bool Status(const std::string& reply, int status) { return reply.rfind("HTTP/1.1 " + std::to_string(status) + " ", 0) == 0; }

// Without a session nothing under /panel/ or /shell/ runs (nor the report): a GET that an <img>
// tag on any page could send, a post, a made-up cookie. A page asked for is sent to the log-in.
TEST_F(WebSession, NothingRunsWithoutASession) {
  Start();
  const std::string self = "Host: " + Host() + "\r\nOrigin: http://" + Host() + "\r\n";
  const std::string form = self + "Content-Type: application/x-www-form-urlencoded\r\n";
  struct Case {
    std::string line, headers, body;
    int status;
  };
  const std::vector<Case> cases = {
      {"GET /shell/menu?cmd=exit", self, "", 401},
      {"GET /shell/statefile?name=evil&desc=d&overwrite=1", self, "", 401},
      {"POST /shell/menu", form, "cmd=exit", 401},
      {"POST /shell/statefile", form, "name=evil&desc=d&overwrite=1", 401},
      {"POST /panel/key", form, "k=4", 401},
      {"GET /panel/state", self, "", 401},
      {"GET /panel/frame.png", self, "", 401},
      {"GET /html/report.txt", self, "", 401},
      // The server matches its routes without regard to case or dot segments: so does the guard.
      {"GET /SHELL/menu?cmd=exit", self, "", 401},
      {"GET /Panel/state", self, "", 401},
      {"POST /PANEL/key", form, "k=4", 401},
      {"GET /HTML/Report.TXT", self, "", 401},
      {"GET /html/./x/../report.txt", self, "", 401},
      {"GET /shell/menu?cmd=exit", self + "Cookie: session-" + std::to_string(port) + "=" + std::string(64, 'a') + "\r\n", "", 401},
      {"POST /shell/menu", form + "Cookie: session-" + std::to_string(port) + "=" + std::string(64, '0') + "\r\n", "cmd=exit", 401},
  };
  for (const Case& c : cases) EXPECT_TRUE(Status(Raw(c.line, c.headers, c.body), c.status)) << c.line;
  const std::string page = Raw("GET /shell/boards?view=si", self + "Accept: text/html\r\n");
  EXPECT_TRUE(Status(page, 303)) << page;
  EXPECT_NE(page.find("\r\nLocation: /html/login.htm?next=%2fshell%2fboards\r\n"), std::string::npos) << page;
  EXPECT_TRUE(Answers());
  EXPECT_FALSE(State_file("evil"));
}

// With a session, a change is made only by a post from this server's page with the session's
// token and a form body: a GET, another site's page (Origin, Referer, or a host name made to point
// here), a missing or wrong token and a text/plain body are all refused and change nothing.
TEST_F(WebSession, ChangesNeedAPostWithTheTokenFromThisServer) {
  Start();
  const Web_login s = web_login(port);
  ASSERT_FALSE(s.cookie.empty()) << s.reply;
  ASSERT_EQ(s.token.size(), 64u);
  const std::string cookie = "Cookie: " + s.cookie + "\r\n";
  const std::string token = "X-Session-Token: " + s.token + "\r\n";
  const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
  const std::string host = "Host: " + Host() + "\r\n";
  const std::string origin = "Origin: http://" + Host() + "\r\n";
  struct Case {
    const char* what;
    std::string line, headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"GET exit", "GET /shell/menu?cmd=exit", host + cookie, 405},
      {"GET save", "GET /shell/statefile?name=evil&desc=d&overwrite=1", host + cookie, 405},
      {"HEAD save", "HEAD /shell/statefile?name=evil&desc=d&overwrite=1", host + cookie, 405},
      {"GET board change", "GET /shell/boards?view=si&op=toggle", host + cookie, 405},
      {"no token", "POST /shell/statefile", host + origin + cookie + form, 403},
      {"wrong token", "POST /shell/statefile", host + origin + cookie + form + "X-Session-Token: " + std::string(64, 'b') + "\r\n", 403},
      {"other origin", "POST /shell/statefile", host + "Origin: http://evil.example\r\n" + cookie + form + token, 403},
      {"null origin", "POST /shell/statefile", host + "Origin: null\r\n" + cookie + form + token, 403},
      {"other referer", "POST /shell/statefile", host + "Referer: http://evil.example/x.htm\r\n" + cookie + form + token, 403},
      {"look-alike referer", "POST /shell/statefile",
       host + "Referer: http://" + Host() + ".evil.example/x.htm\r\n" + cookie + form + token, 403},
      {"no origin nor referer", "POST /shell/statefile", host + cookie + form + token, 403},
      {"name made to point here", "POST /shell/statefile",
       "Host: evil.example:" + std::to_string(port) + "\r\nOrigin: http://evil.example:" + std::to_string(port) + "\r\n" + cookie +
           form + token,
       403},
      {"text/plain body", "POST /shell/statefile", host + origin + cookie + "Content-Type: text/plain\r\n" + token, 415},
      {"no body type", "POST /shell/statefile", host + origin + cookie + token, 415},
  };
  for (const Case& c : cases) {
    const std::string r = Raw(c.line, c.headers, c.line.rfind("POST", 0) == 0 ? "name=evil&desc=d&overwrite=1" : "");
    EXPECT_TRUE(Status(r, c.status)) << c.what << "\n" << r.substr(0, 200);
  }
  for (const Case& c : cases) {
    if (c.line.rfind("POST", 0) != 0) continue;
    EXPECT_TRUE(Status(Raw("POST /shell/menu", c.headers, "cmd=exit"), c.status)) << c.what;
  }
  EXPECT_TRUE(Answers());
  EXPECT_FALSE(State_file("evil"));
  // The page's own post saves, its Referer standing in for a missing Origin.
  const std::string saved = Raw("POST /shell/statefile", host + "Referer: http://" + Host() + "/html/statefile.htm\r\n" + cookie + form + token,
                                "name=good&desc=d&overwrite=1");
  EXPECT_NE(saved.find("\"saved\":1"), std::string::npos) << saved;
  EXPECT_TRUE(State_file("good"));
  // And the Exit command stops the program when posted by the page (it may end before it answers).
  page_request(port, s, "POST", "/shell/menu", "cmd=exit");
  EXPECT_TRUE(controller->Wait_exit(30));
}

// The log-in takes the XML users' account and authorization codes under the same limits: a
// refused log-in answers as a wrong one, and failures here lock the address out over XML too.
TEST_F(WebSession, LogInUsesTheXmlUsersCodesAndLimits) {
  Start();
  const std::string refused = "{\"ok\":false}";
  auto login_reply = [&](const std::string& account, const std::string& code) {
    return page_request(port, Web_login{}, "POST", "/auth/login", "account=" + account + "&code=" + code);
  };
  const std::string ok = login_reply("50", "1");
  ASSERT_TRUE(Status(ok, 200)) << ok;
  const size_t at = ok.find("\r\nSet-Cookie: session-" + std::to_string(port) + "=");
  ASSERT_NE(at, std::string::npos) << ok;
  const std::string set_cookie = ok.substr(at, ok.find("\r\n", at + 2) - at);
  EXPECT_NE(set_cookie.find("; Path=/; HttpOnly; SameSite=Strict"), std::string::npos) << set_cookie;
  EXPECT_NE(web_login(port).cookie, web_login(port).cookie);  // random, new at each log-in
  // A post of the log-in from another site's page is refused even with the right codes.
  const std::string other = http_exchange(port, "POST /auth/login HTTP/1.1\r\nHost: " + Host() +
                                                    "\r\nOrigin: http://evil.example\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                                    "Content-Length: 17\r\n\r\naccount=50&code=1");
  EXPECT_TRUE(Status(other, 403)) << other;
  EXPECT_EQ(other.find("Set-Cookie"), std::string::npos);
  EXPECT_TRUE(Status(get(port, "/auth/login?account=50&code=1"), 405));
  // Five wrong codes lock the address out (a text that is no code is refused without counting):
  // the right one is then refused the same way, here and over XML.
  for (const char* code : {"2", "abc", "3", "4", "5", "6"}) {
    const std::string r = login_reply("50", code);
    EXPECT_TRUE(Status(r, 403)) << r;
    EXPECT_NE(r.find(refused), std::string::npos) << r;
  }
  const std::string locked = login_reply("50", "1");
  EXPECT_TRUE(Status(locked, 403)) << locked;
  EXPECT_NE(locked.find(refused), std::string::npos);
  EXPECT_EQ(locked.find("Set-Cookie"), std::string::npos);
  EXPECT_NE(xml_body(port, "<cmd action=\"getauth\" acct=\"50\" auth=\"1\"/>").find("<accesslevel>255</accesslevel>"), std::string::npos);
}

// A session ends at log-off and after the display's idle time without a post.
TEST_F(WebSession, SessionEndsAtLogOffAndWhenIdle) {
  Controller& c = Start();
  Web_login s = web_login(port);
  EXPECT_TRUE(Status(page_request(port, s, "GET", "/panel/state"), 200));
  const std::string off = page_request(port, s, "POST", "/auth/logout");
  EXPECT_TRUE(Status(off, 200)) << off;
  EXPECT_NE(off.find("Set-Cookie: session-" + std::to_string(port) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0"),
            std::string::npos)
      << off;
  EXPECT_TRUE(Status(page_request(port, s, "GET", "/panel/state"), 401));
  EXPECT_TRUE(Status(page_request(port, s, "POST", "/panel/key", "k=16"), 401));

  c.Send("PUTVAL 7757 = 2\n");  // the display's idle time: 2 s
  ASSERT_TRUE(c.Poll_until("GETVAL 7757\n", {"Db_getval(7757) = 2"})) << c.output;
  s = web_login(port);
  EXPECT_TRUE(Status(page_request(port, s, "POST", "/panel/key", "k=16"), 200));
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  EXPECT_TRUE(Status(page_request(port, s, "GET", "/panel/state"), 401));
}

// A page in use asks for the panel's state while its keys are posted, each on a thread of the
// server: a request checked while another of the same session was just answered finds the session
// alive (its last use may come after the time the check began). A second browser logging in
// meanwhile (and logging off) ends neither. Nothing but the session's own requests is needed to keep it.
TEST_F(WebSession, SessionLivesWhileItsRequestsCrossOnServerThreads) {
  Start();
  const Web_login s = web_login(port);
  ASSERT_FALSE(s.token.empty());
  std::atomic<int> refused{0}, answered{0};
  std::string first_refusal;
  std::mutex first_lock;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  auto run = [&](const std::string& method, const std::string& target, const std::string& body) {
    while (std::chrono::steady_clock::now() < until) {
      const std::string r = page_request(port, s, method, target, body);
      if (Status(r, 200)) {
        answered++;
        continue;
      }
      refused++;
      std::lock_guard<std::mutex> g(first_lock);
      if (first_refusal.empty()) first_refusal = method + " " + target + ": " + r.substr(0, r.find("\r\n"));
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; i++) threads.emplace_back(run, "GET", "/panel/state", "");
  for (int i = 0; i < 4; i++) threads.emplace_back(run, "POST", "/panel/key", "k=16");
  threads.emplace_back([&] {
    while (std::chrono::steady_clock::now() < until) {
      const Web_login other = web_login(port);
      if (other.token.empty() || !Status(page_request(port, other, "GET", "/panel/state"), 200) ||
          !Status(page_request(port, other, "POST", "/auth/logout"), 200))
        refused++;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(refused.load(), 0) << first_refusal;
  EXPECT_GT(answered.load(), 100);
  EXPECT_TRUE(Status(page_request(port, s, "GET", "/panel/state"), 200));
}

// While level rows still have a new database's account 50 and code 1, the start-up lines and the
// log-in page's state name every such row and how to change or clear it. After the README's change
// of row 1 alone, the rows left at the default are still named (the same codes now log in as row
// 2, "Complete Sys."), at the next start too; once every row is changed or cleared, none is named.
TEST_F(WebSession, EveryLevelRowAtTheDefaultCodesIsPointedOut) {
  const auto state = [&] {
    const std::string r = page_request(port, Web_login{}, "GET", "/auth/state");
    return r.substr(r.find("\r\n\r\n") + 4);
  };
  const auto row = [](int r, const char* level) {
    return "{\"row\":" + std::to_string(r) + ",\"level\":\"" + level + "\",\"account\":1}";
  };
  {
    Controller& c = Start();
    ASSERT_TRUE(c.Wait_for("PUTVAL 4827 7 1 = 0 to remove the account")) << c.output;
    EXPECT_NE(c.output.find("7 level rows still have a new database's account 50 and code 1"), std::string::npos) << c.output;
    EXPECT_NE(c.output.find("  row 1 (Supervisor): PUTVAL 4826 1 = <new code> (1 to 99999) and PUTVAL 4827 1 1 = <new account>"),
              std::string::npos)
        << c.output;
    EXPECT_NE(state().find("\"defaultCode\":true,\"defaultRows\":[" + row(1, "Supervisor") + "," + row(2, "Complete Sys.")),
              std::string::npos)
        << state();
    EXPECT_NE(get(port, "/html/login.htm").find("id=\"defaultrows\""), std::string::npos);
    // The README's advice, for row 1 alone.
    c.Send("PUTVAL 4826 1 = 24680\nPUTVAL 4827 1 1 = 51\n");
    ASSERT_TRUE(c.Poll_until("GETVAL 4827 1 1\n", {"Db_getval(4827,1,1) = 51"})) << c.output;
    const std::string left = state();
    EXPECT_NE(left.find("\"defaultRows\":[" + row(2, "Complete Sys.") + ","), std::string::npos) << left;
    EXPECT_NE(left.find(row(7, "Alarms") + "]"), std::string::npos) << left;
    EXPECT_EQ(left.find("\"row\":1,"), std::string::npos) << left;
    const Web_login next = web_login(port);
    EXPECT_NE(page_request(port, next, "GET", "/auth/state").find("\"access\":\"Complete Sys.\",\"supervisor\":false"),
              std::string::npos);
    c.Send("SAVERAM\nLOGOFF\n");
    ASSERT_TRUE(c.Wait_exit()) << c.output;
  }
  controller.reset();
  Controller& c = Start();
  ASSERT_TRUE(c.Wait_for("PUTVAL 4827 7 1 = 0 to remove the account")) << c.output;
  EXPECT_NE(c.output.find("6 level rows still have a new database's account 50 and code 1"), std::string::npos) << c.output;
  EXPECT_EQ(c.output.find("  row 1 ("), std::string::npos) << c.output;
  EXPECT_NE(c.output.find("  row 2 (Complete Sys.): PUTVAL 4826 2 = <new code>"), std::string::npos) << c.output;
  // The other rows changed or cleared as the lines say: nothing is named any more.
  for (int r = 2; r <= 7; r++)
    c.Send(r % 2 ? "PUTVAL 4827 " + std::to_string(r) + " 1 = 0\n" : "PUTVAL 4826 " + std::to_string(r) + " = " + std::to_string(3000 + r) + "\n");
  bool none = false;
  for (int i = 0; i < 200 && !none; i++) {
    none = state().find("\"defaultCode\":false,\"defaultRows\":[]") != std::string::npos;
    if (!none) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(none) << state();
  EXPECT_TRUE(web_login(port, "50", "1").cookie.empty());
  EXPECT_FALSE(web_login(port, "51", "24680").cookie.empty());
}

// The system report goes into the controller's data folder and only a supervisor gets it: over
// XML by the request's own codes, over the web by a supervisor's session.
TEST_F(WebSession, ReportIsTheSupervisorsOnly) {
  Controller& c = Start();
  c.Send("PUTVAL 4826 3 = 4321\nPUTVAL 4827 3 1 = 12\n");  // a refrigeration-setpoint user
  ASSERT_TRUE(c.Poll_until("GETVAL 4827 3 1\n", {"Db_getval(4827,3,1) = 12"})) << c.output;
  const std::string refused = Decl + "<resp error=\"15\">Error in User Authorization</resp>";
  EXPECT_EQ(xml_body(port, "<cmd action=\"read_report\"/>"), refused);
  EXPECT_EQ(xml_body(port, "<cmd action=\"read_report\" acct=\"12\" auth=\"4321\"/>"), refused);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / "report.txt"));
  EXPECT_EQ(xml_body(port, "<cmd action=\"read_report\" acct=\"50\" auth=\"1\"/>"),
            Decl + "<resp action=\"read_report\" error=\"0\"><operation>Success</operation><filename>report.txt</filename></resp>");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "report.txt"));
  EXPECT_TRUE(Status(page_request(port, Web_login{}, "GET", "/html/report.txt"), 401));
  EXPECT_TRUE(Status(page_request(port, web_login(port, "12", "4321"), "GET", "/html/report.txt"), 403));
  const std::string report = page_request(port, web_login(port), "GET", "/html/report.txt");
  EXPECT_TRUE(Status(report, 200)) << report.substr(0, 200);
  EXPECT_NE(report.find("\r\n\r\nSystem Report            : "), std::string::npos) << report.substr(0, 300);
}
}  // namespace
