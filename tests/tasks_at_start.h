// The tasks as a program that has just started has them, for tests that start the controller more
// than once in one process.
#pragma once
#include <cstring>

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
}
