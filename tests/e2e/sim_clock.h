// The simulated site clock of in-process end-to-end tests: the host's local time held by the
// test and moved with the loop time of the message loop (timers jump ahead on the test clock).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Database/DB-IMAGE.h"
#include "alarms/ALRM-PRIV.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "tests/kernel/task_start.h"
#include "tests/tasks_at_start.h"

inline int64_t site_secs = 0;

// Moves the site clock to a local time of Monday 10 June 2024.
inline void Site_clock(int h, int m, int s = 0) {
  Clock_rec c{};
  c.second = uint8_t(s);
  c.minute = uint8_t(m);
  c.hour = uint8_t(h);
  c.day = 10;
  c.month = 6;
  c.year = 24;
  c.century = 20;
  site_secs = Clock_to_secs(&c);
  Set_clock_offset_secs(0);
  Clock_set_host_override(site_secs);
}

// Runs the message loop for ms of loop time, the site clock advancing with it second by second.
inline void Run_loop_ms(uint64_t ms) {
  int code = 0;
  for (uint64_t done = 0; done < ms; done += 1000) {
    const uint64_t until = Port_now_ms() + 1000;
    while (Port_now_ms() < until) {
      if (!Port_get_message(&code)) break;
      Run_queue();
    }
    Clock_set_host_override(++site_secs);
  }
}

// Runs session console lines (the same commands the program's console takes).
inline bool Console(const std::string& text) { return Run_command_text(0, text.c_str()); }

// The controller started in this process: a fresh data folder, the message loop on the test
// clock, the history files ready.
class InProcessE2e : public ::testing::Test {
 protected:
  const Kernel_kept kept_;
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/site_e2e_XXXXXX";
    dir = mkdtemp(tmpl);
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    std::snprintf(Web_root_dir, sizeof Web_root_dir, "%s", dir.c_str());
    ::mkdir((dir + "/html").c_str(), 0755);
    Image_as_at_first_start();
    Port_loop_init();
    Tasks_as_at_program_start();
    Port_use_test_clock(1000);
    Flash_files_init();
  }
  void TearDown() override {
    Port_use_real_clock();
    Clock_set_host_override(-1);
    Set_clock_offset_secs(0);
    (void)std::system(("rm -rf " + dir).c_str());
  }
};
