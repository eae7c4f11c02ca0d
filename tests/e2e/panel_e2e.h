// Operator panel tests end to end: a controller in a fresh data folder whose web server listens on
// a free port, and keys posted the way the panel page posts them.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

class PanelE2eTest : public E2eDirTest {
 protected:
  int port = 0;
  std::optional<Controller> controller;
  // Starts the controller with its web server on a free port.
  Controller& Start_controller() {
    port = e2e_http::free_port();
    ::setenv("CONTROLLER_WEB_PORT", std::to_string(port).c_str(), 1);
    controller.emplace(dir);
    ::unsetenv("CONTROLLER_WEB_PORT");
    return *controller;
  }
  void TearDown() override {
    controller.reset();  // the program stops before its folder is removed
    E2eDirTest::TearDown();
  }
  void Key(int k) { e2e_http::post_panel_key(port, k); }
  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) Key(k);
  }
  // From the main menu: F2, the account code, Enter, the authorization code, Enter; then back to
  // the main menu with the panel taking keys again. The keyboard rests for a while after the
  // log-on and drops keys, so Enter is pressed until the first menu line opens; on a loaded
  // machine a screen can show late and an Enter can open a line further, so Back is pressed until
  // the main menu shows (Back on the main menu does nothing).
  void Log_on_to_main_menu(Controller& c) {
    constexpr int kEnter = 21, kBack = 16;
    const char* const main_menu = "               Main Menu";
    Key(2);
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Authorization"})) << c.output;
    Keys({'5', '0', kEnter, '1', kEnter});
    ASSERT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 257"})) << c.output;
    for (int i = 0; i < 40; i++) {
      Key(kEnter);
      if (c.Poll_until("LCDDUMP\n", {"             Refrigeration  "}, 2)) break;
    }
    for (int i = 0; i < 10 && !c.Poll_until("LCDDUMP\n", {main_menu}, 2); i++) Key(kBack);
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {main_menu})) << c.output;
  }
};
