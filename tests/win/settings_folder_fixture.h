// Tests of the settings files: each test gets a fresh temporary folder `dir` that holds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "port/PORT-PROFILE.h"

class Settings_folder_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/settings_XXXXXX";
    dir = mkdtemp(tmpl);
    Profile_set_folder(dir.c_str());
  }
  void TearDown() override {
    Profile_set_folder(nullptr);
    (void)std::system(("rm -rf " + dir).c_str());
  }
  std::string dir;
};
