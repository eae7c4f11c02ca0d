// Fixture of the panel tests that run the started controller: the operator task on the test clock,
// a large display, the main menu as home screen, the supervisor's level at the panel and an empty
// screen history; keys go through the task's queue.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Database/DB.h"
#include "Database/WIN-STATE.h"
#include "Mmi/MMI-INT.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "tests/kernel/task_start.h"
#include "tests/service/console_fixture.h"
#include "tests/tasks_at_start.h"
#include "tests/test_paths.h"

// Runs the window timers for ms milliseconds of the test clock, expiry by expiry.
inline void Run_test_clock_for(uint64_t ms) {
  const uint64_t end = Port_now_ms() + ms;
  for (;;) {
    uint64_t next = UINT64_MAX, due = 0;
    for (unsigned id = 1; id <= PORT_NUM_TIMERS; id++)
      if (Port_timer_active(id, &due) && due < next) next = due;
    if (next > end) break;
    Port_advance_clock(next - Port_now_ms());
    Port_run_due_timers(Port_now_ms());
    Run_queue();
  }
  Port_advance_clock(end - Port_now_ms());
}

class Mmi_running_panel : public Settings_folder_fixture {
 protected:
  const Kernel_kept kept_;
  static constexpr unsigned MAIN_MENU = 7092;
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The simulated nodes and the database keep their files in the data folder: each test has its own.
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    Port_use_test_clock(5000000);
    Port_loop_init();
    lcd_model_setting = 4;
    Image_as_at_first_start();
    Tasks_as_at_program_start();
    Start_stand_alone_740(0);
    // A start leaves nobody logged on at the panel; the screens' tests act at the supervisor's
    // level there, on the screen in front opened again under it (as the panel's next key would).
    Gl_putval(0, syst_auth_level, 1);
    Raise_refresh(4);
    Update_mmi_screen();
    main_screen_moi = MAIN_MENU;
    going_idle = 0;
    scr_depth = 0;  // the history is the program's: empty it between tests
  }
  void TearDown() override {
    main_screen_moi = MAIN_MENU;
    Port_use_real_clock();
    Settings_folder_fixture::TearDown();
  }
  static void Key(uint8_t k) {
    Send_key_to_mmi(k);
    Run_queue();
  }
  static void Run_for(uint64_t ms) { Run_test_clock_for(ms); }
  // The screen's rows as text, one line each.
  static std::string Screen_text() {
    char rows[24][41];
    Lcd_text_dump(rows);
    std::string all;
    for (const auto& row : rows) all += std::string(row) + "\n";
    return all;
  }
};

// The running panel on an empty site (parameter false) or on the configured site the browser walk
// loads (parameter true).
class Mmi_site_panel : public Mmi_running_panel, public ::testing::WithParamInterface<bool> {
 protected:
  // The configured site (parameter true) is the walk's state file, loaded by the start as a
  // state file named on the command line is.
  void SetUp() override {
    if (!GetParam()) return Mmi_running_panel::SetUp();
    Settings_folder_fixture::SetUp();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
    std::filesystem::copy_file(std::string(SOURCE_ROOT) + "/tests/browser/data/WALKSITE.S74", dir + "/WALKSITE.S74");
    Port_use_test_clock(5000000);
    Port_loop_init();
    lcd_model_setting = 4;
    Image_as_at_first_start();
    Tasks_as_at_program_start();
    Db_load_state_file = &Load_state_file;
    std::snprintf(load_fname12, sizeof load_fname12, "%s", "WALKSITE.S74");
    Start_stand_alone_740(0);
    ASSERT_EQ(Db_getval(refr_num_of_racks), 2) << "the walk site was not loaded";
    Gl_putval(0, syst_auth_level, 1);
    main_screen_moi = MAIN_MENU;
    going_idle = 0;
    scr_depth = 0;
  }
};
