// Session console tests: each test runs in a fresh temporary folder (also the settings folder, the
// file layer's data folder and the database folder) in run mode 74, and runs command lines with the
// session output captured in `out`. Nothing a previous test set (IMPORT, CD) carries over.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "flash/FLASH.h"
#include "kernel/KERN-PHRASE.h"
#include "service/SERVICE.h"
#include "tests/win/settings_folder_fixture.h"
#include "win/WIN-DEV.h"
#include "port/WIN-SERVICES.h"

class Console_fixture : public Settings_folder_fixture {
 protected:
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
    Console_set_run_mode(74);
  }
  bool Run(const std::string& text) {
    testing::internal::CaptureStdout();
    bool ok = Run_command_text(BOX_SESSION, text.c_str());
    out = testing::internal::GetCapturedStdout();
    return ok;
  }
  bool Has(const std::string& s) const { return out.find(s) != std::string::npos; }
  std::string out;
};

// The tools that read and write phrase and table files: the phrases loaded once, and files written
// and read back in the data folder.
class Phrase_tools_fixture : public Console_fixture {
 protected:
  void SetUp() override {
    Console_fixture::SetUp();
    static const bool loaded = (Load_phrases(), true);
    (void)loaded;
  }
  static void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  // A written file's text with its line ends as LF (the file layer writes text files with CR LF).
  static std::string Read(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string t = s.str();
    t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    return t;
  }
};
