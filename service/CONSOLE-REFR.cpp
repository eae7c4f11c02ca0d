// Session console: STARTR and STOPR start and stop the refrigeration task through its
// INITIALIZE messages, as many as its start-up state needs.
#include "control/CONTROL.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "service/CONSOLE.h"

namespace {
// Messages that bring the task from its state to running (START) or stopped (STOP).
int Initialize_count(int state, bool start) {
  if (start) return state == 0 ? 2 : (state == 1 || state == 3) ? 1 : 0;
  return state == 1 ? 2 : state == 2 ? 1 : 0;
}
void Step_refr(bool start) {
  const int n = Initialize_count(Refr_start_state(), start);
  for (int i = 0; i < n; ++i) Send_initialize(REFR, REFR);
}
}  // namespace

bool Cmd_startr(Console_reader&) {
  Step_refr(true);
  Report_control_task(REFR);
  return true;
}
bool Cmd_stopr(Console_reader&) {
  Step_refr(false);
  Report_control_task(REFR);
  return true;
}
