// File-layer tests: each test gets a fresh temporary data directory, and the debug output is
// captured in `captured`.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "flash/FLASH.h"
#include "port/PORT.h"

class Data_dir_fixture : public ::testing::Test {
 protected:
  static inline std::string captured;
  static void Capture(const char* text) { captured += text; }

  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/data_dir_XXXXXX";
    dir = mkdtemp(tmpl);
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    captured.clear();
    Port_set_diag_sink(Capture);
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    (void)std::system(("chmod -R u+w " + dir + " && rm -rf " + dir).c_str());
  }
  // Host path of a name relative to the data directory, and the whole of that file.
  std::string Host(const std::string& rel) { return dir + "/" + rel; }
  std::string Read(const std::string& rel) {
    std::ifstream in(Host(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};
