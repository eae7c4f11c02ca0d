// Session console tests: each test runs in a fresh temporary folder (also the settings folder) in
// run mode 74, and runs command lines with the session output captured in `out`.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "port/PORT-PROFILE.h"
#include "service/SERVICE.h"
#include "win/WIN-DEV.h"

class Console_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/console_XXXXXX";
    dir = mkdtemp(tmpl);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Profile_set_folder(dir.c_str());
    Console_set_run_mode(74);
  }
  void TearDown() override {
    Profile_set_folder(nullptr);
    (void)std::system(("rm -rf " + dir).c_str());
  }
  bool Run(const std::string& text) {
    testing::internal::CaptureStdout();
    bool ok = Run_command_text(BOX_SESSION, text.c_str());
    out = testing::internal::GetCapturedStdout();
    return ok;
  }
  bool Has(const std::string& s) const { return out.find(s) != std::string::npos; }
  std::string dir, out;
};
