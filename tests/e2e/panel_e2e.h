// Operator panel tests end to end: a controller in a fresh data folder whose web server listens on
// a free port, and keys posted the way the panel page posts them.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

class PanelE2eTest : public E2eDirTest {
 protected:
  int port = 0;
  std::optional<Controller> controller;
  // The display style written to the settings file when a test writes none of its own: 4 the
  // panel's 640 x 480 frame, 0 the desktop style (the settings default).
  int lcd_style = 4;
  // Starts the controller with its web server on a free port.
  Controller& Start_controller() {
    const std::string ini = dir + "/VQA82.INI";
    if (std::FILE* f = std::fopen(ini.c_str(), "r")) {
      std::fclose(f);
    } else if (std::FILE* w = std::fopen(ini.c_str(), "w")) {
      std::fprintf(w, "[Win 74]\nLCDstyle=%d\n", lcd_style);
      std::fclose(w);
    }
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
  // From the main menu: F2, the authorization code, Enter, the account code, Enter; then back to
  // the main menu with the panel taking keys again. The keyboard rests for a while after the
  // log-on and drops keys, so F1 is pressed until the help screen opens; on a loaded machine a
  // screen can show late, so Back is pressed until the main menu shows (Back on the main menu
  // does nothing).
  void Log_on_to_main_menu(Controller& c) {
    constexpr int kEnter = 21, kBack = 16, kF1 = 1;
    const char* const main_menu = "               Main Menu";
    Key(2);
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Authorization"})) << c.output;
    Keys({'1', kEnter, '5', '0', kEnter});
    ASSERT_TRUE(c.Poll_until("GETVAL 4849 1\n", {"Db_getval(4849,1) = 257"})) << c.output;
    for (int i = 0; i < 40; i++) {
      Key(kF1);
      if (c.Poll_until("LCDDUMP\n", {"Press Exit to go back"}, 2)) break;
    }
    for (int i = 0; i < 10 && !c.Poll_until("LCDDUMP\n", {main_menu}, 2); i++) Key(kBack);
    ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {main_menu})) << c.output;
  }
};

// A walk run in each display style: the parameter is the style.
class PanelStyleE2eTest : public PanelE2eTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PanelE2eTest::SetUp();
    lcd_style = GetParam();
  }
};

