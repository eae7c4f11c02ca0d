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
};
