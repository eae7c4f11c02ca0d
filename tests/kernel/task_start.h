// Kernel tests that run the real tasks: a started stand-alone 740 and running the task queue.
#pragma once

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

// Runs queued task messages until none is left.
inline void Run_queue() {
  while (task_queue_len > 0) Run_pending_task();
}

// A stand-alone 740 at unit address 0: the supervisor, clock and node-driver states reset, the
// kernel started and its start-up messages handled. With mmi_counter 0 the operator task goes
// through both of its start-up phases.
inline void Start_stand_alone_740(uint8_t mmi_counter = 1) {
  unit_type = 74;
  this_unit_addr = 0;
  this_74_addr = 0;
  Smon_reset_state();
  Rtim_reset_state();
  Ioid_reset_state();
  mmi_init_counter = mmi_counter;
  Start_kernel();
  Run_queue();
}
