// Start and stop commands of the control tasks: each sends the task as many INITIALIZE messages
// as its run state needs to reach running (START) or stopped (STOP), then says where the task
// stands; TASKS says it for all four (the check marks of the shell's task menu items).
#include "control/CONTROL.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

namespace {
void Send_times(int task, int n) {
  for (int i = 0; i < n; ++i) Send_initialize(task, task);
}

// The control tasks as the console names them, and the run state each keeps (2 running,
// 3 stopped, anything else not started yet).
struct Control_task {
  int id;
  const char* name;
  int (*state)();
};
constexpr Control_task control_tasks[] = {{REFR, "Refrigeration", Refr_start_state},
                                          {HVAC, "HVAC", Hvac_start_state},
                                          {LITE, "Lighting", Lite_run_state},
                                          {BOOL, "System (bool)", Bool_run_state}};
const char* State_text(int state) { return state == 2 ? "running" : state == 3 ? "stopped" : "not started"; }
}  // namespace

void Report_control_task(int task) {
  for (const Control_task& t : control_tasks)
    if (t.id == task) Session_printf("%s task %s\n", t.name, State_text(t.state()));
}

bool Cmd_tasks(Console_reader&) {
  for (const Control_task& t : control_tasks) Report_control_task(t.id);
  return true;
}

bool Cmd_startb(Console_reader&) {
  int s = Bool_run_state();
  if (s == 0 || s == 3) Send_times(BOOL, 1);
  Report_control_task(BOOL);
  return true;
}

bool Cmd_stopb(Console_reader&) {
  if (Bool_run_state() == 2) Send_times(BOOL, 1);
  Report_control_task(BOOL);
  return true;
}

bool Cmd_startl(Console_reader&) {
  int s = Lite_run_state();
  Send_times(LITE, s == 0 ? 2 : (s == 1 || s == 3) ? 1 : 0);
  Report_control_task(LITE);
  return true;
}

bool Cmd_stopl(Console_reader&) {
  int s = Lite_run_state();
  Send_times(LITE, s == 1 ? 2 : s == 2 ? 1 : 0);
  Report_control_task(LITE);
  return true;
}
