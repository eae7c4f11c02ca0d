// The service terminal end to end: the running controller's terminal opened with the hidden key
// sequence of the code PASS74 prints, driven by keys posted the way the panel page posts them,
// its pages read back from the display's text dump: the menu, the parameter browser on a
// parameter and on two of its built-in views, and the way back out.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

class ServiceTerminalE2e : public E2eDirTest {
 protected:
  int port = 0;
  void Key(int k) {
    post_panel_key(port, k);
  }
  void Keys(const std::string& digits) {
    for (char d : digits) Key(d);
  }
};

TEST_F(ServiceTerminalE2e, OpenBrowseViewsAndLeave) {
  port = free_port();
  // The terminal's codes derive from the site secret of the settings file.
  std::ofstream(dir + "/VQA82.INI") << "[Win 74]\nServiceCodeSecret=e2e-terminal-secret\n";
  Controller c(dir, port);
  ASSERT_TRUE(wait_for_server(port));
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Main Menu"})) << c.output;

  // Today's terminal code, typed after the lead key, opens the menu.
  c.Send("PASS74\n");
  ASSERT_TRUE(c.Wait_for(">PASS74\n")) << c.output;
  const size_t at = c.output.rfind(">PASS74\n") + 8;
  ASSERT_TRUE(c.Wait_for("\n", 30, at)) << c.output;
  const std::string code = c.output.substr(at, 5);
  for (char d : code) ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(d))) << c.output;
  Key(13);
  Keys(code);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Browse param...", "Browse screen...", "Commands..."})) << c.output;

  // Browse param opens on a parameter: its heading lines, the rule and its values.
  Key(15);
  Key(21);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Browse", " grps:", " rows:", " cols:", "________"})) << c.output;

  // The task list view and the data folder's files.
  Keys("0021");
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"  #   task   run_time waittime 82? p1 p2", " running: ", "DBIF"}))
      << c.output;
  Keys("0003");
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"File Dir", "All User files", "Directory of ", " file"})) << c.output;

  // Escape goes back to the menu; the console leaves the terminal for the operator screens.
  Key(16);
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Browse param...", "View Output"})) << c.output;
  c.Send("CANCELALTMODE\n");
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Main Menu"})) << c.output;
  c.Send("LOGOFF\n");
  EXPECT_TRUE(c.Wait_exit()) << c.output;
}

}  // namespace
