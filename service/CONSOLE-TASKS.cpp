// Start and stop commands of the control tasks: each sends the task as many INITIALIZE messages
// as its run state needs to reach running (START) or stopped (STOP).
#include "control/CONTROL.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "service/CONSOLE.h"

namespace {
void Send_times(int task, int n) {
  for (int i = 0; i < n; ++i) Send_initialize(task, task);
}
}  // namespace

bool Cmd_startb(Console_reader&) {
  int s = Bool_run_state();
  if (s == 0 || s == 3) Send_times(BOOL, 1);
  return true;
}

bool Cmd_stopb(Console_reader&) {
  if (Bool_run_state() == 2) Send_times(BOOL, 1);
  return true;
}

bool Cmd_startl(Console_reader&) {
  int s = Lite_run_state();
  Send_times(LITE, s == 0 ? 2 : (s == 1 || s == 3) ? 1 : 0);
  return true;
}

bool Cmd_stopl(Console_reader&) {
  int s = Lite_run_state();
  Send_times(LITE, s == 1 ? 2 : s == 2 ? 1 : 0);
  return true;
}
