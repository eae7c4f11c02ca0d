// Fixture of the panel tests that run the started controller: the operator task on the test clock,
// a large display, the main menu as home screen and an empty screen history; keys go through the
// task's queue.
#pragma once
#include <unistd.h>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "tests/kernel/task_start.h"
#include "tests/service/console_fixture.h"

class Mmi_running_panel : public Settings_folder_fixture {
 protected:
  const Kernel_kept kept_;
  static constexpr unsigned MAIN_MENU = 7092;
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Port_use_test_clock(5000000);
    Port_loop_init();
    lcd_model_setting = 4;
    Start_stand_alone_740(0);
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
};
