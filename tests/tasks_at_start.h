// The tasks as a program that has just started has them, for tests that start the controller more
// than once in one process.
#pragma once
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALRM-PRIV.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "history/HISTORY.h"

// Port_loop_init frees every kernel timer, as the main window's creation does; a task started by
// an earlier test would otherwise keep the ids of its freed timers, never run again, and stop or
// start the timers those ids now name for other tasks.
inline void Tasks_as_at_program_start() {
  Alarm_timers_forget();
  Hist_test_restart();
  Bool_reset_state();
  Deml_reset_state();
  Lite_reset_state();
  Hvac_reset_state();
  std::memset(&Refr, 0, sizeof Refr);
  std::memset(&Refr_timers, 0, sizeof Refr_timers);
  last_opened_screen = previous_screen = nullptr;
  Msg_db_started = false;
  Route_io_network_status = 0;
}

// The database image as a program finds it when its data folder holds none: an earlier test's
// image would otherwise be taken as the retained one.
inline void Image_as_at_first_start() {
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  dbparm = Db_image_map{};
  ok_to_access_db = 0;
}
