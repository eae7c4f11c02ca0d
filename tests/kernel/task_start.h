// Kernel tests that run the real tasks: a started stand-alone 740 and running the task queue.
#pragma once

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

#include <algorithm>
#include <iterator>

#include "port/PORT.h"

// Runs queued task messages until none is left.
inline void Run_queue() {
  while (task_queue_len > 0) Run_pending_task();
}

// Releases the messages still queued, unrun: the kernel's queue is empty again and their buffers
// are back.
inline void Drop_queued_messages() {
  for (int i = 0; i < task_queue_len; i++) Release_buffer(task_queue[i].msg, 0);
  task_queue_len = 0;
}

// A test's fixture holds one when its tests start the kernel, swap task entries for recorders or
// queue messages for tasks they never run: when the fixture ends, the messages still queued are
// released, every kernel and window timer is freed, and the task table (entries and run times)
// and the task stack are as they were when the fixture was made, so that the next test of the
// program finds the kernel as the program has it.
class Kernel_kept {
 public:
  Kernel_kept() {
    std::copy(std::begin(Task_table), std::end(Task_table), saved_);
    std::copy(std::begin(task_stack), std::end(task_stack), stack_);
    stack_len_ = task_stack_len;
  }
  ~Kernel_kept() {
    Drop_queued_messages();
    Ktimer_reset_all();
    Port_reset_timers();
    std::copy(std::begin(saved_), std::end(saved_), Task_table);
    std::copy(std::begin(stack_), std::end(stack_), task_stack);
    task_stack_len = stack_len_;
  }
  Kernel_kept(const Kernel_kept&) = delete;
  Kernel_kept& operator=(const Kernel_kept&) = delete;

 private:
  Task_rec saved_[TASK_ROWS];
  Task_queue_entry stack_[TASK_STACK_SIZE];
  int stack_len_;
};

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
