// Session console: STARTH and STOPH start and stop the HVAC task through its INITIALIZE
// messages, as many as its start-up step needs.
#include "control/CONTROL.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "service/CONSOLE.h"

namespace {
// Messages that bring the task from its step to running (2) or stopped (3).
int Hvac_initialize_count(int step, bool start) {
  if (start) return step == 0 ? 2 : (step == 1 || step == 3) ? 1 : 0;
  return step == 1 ? 2 : step == 2 ? 1 : 0;
}
void Step_hvac(bool start) {
  const int n = Hvac_initialize_count(Hvac_start_state(), start);
  for (int i = 0; i < n; ++i) Send_initialize(HVAC, HVAC);
}
}  // namespace

bool Cmd_starth(Console_reader&) {
  Step_hvac(true);
  Report_control_task(HVAC);
  return true;
}
bool Cmd_stoph(Console_reader&) {
  Step_hvac(false);
  Report_control_task(HVAC);
  return true;
}
