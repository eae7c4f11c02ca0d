// Shared fixture of the kernel tests: a started kernel whose tasks record what they receive.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "tests/kernel/task_start.h"

// Starts a kernel on a test clock with one recording function behind the task entries. That
// function logs each message, runs the test's optional action while the buffer is still valid, and
// then releases it. Log and action are function-local statics, so the files including this header
// share them.
struct Seen {
  int task;
  int type;
  int fc;
  int depth;  // task stack depth while running
};

inline std::vector<Seen>& Seen_log() {
  static std::vector<Seen> log;
  return log;
}
// What a recording task does after logging (may send further messages).
inline std::function<void(int task, Task_msg* msg)>& Task_action() {
  static std::function<void(int, Task_msg*)> action;
  return action;
}

// Serves every replaced task, so it asks the kernel which one is running.
inline int Recording_task(Task_msg* msg) {
  const int task = Running_task_id();
  Seen_log().push_back({task, msg->type, msg->function_code, task_stack_len});
  if (Task_action()) Task_action()(task, msg);
  Release_buffer(msg, task);
  return 0;
}

inline Task_msg* New_msg(int fc, int type = MSG_TASK) {
  Task_msg* m = nullptr;
  EXPECT_EQ(Get_buffer(0, &m), 1);
  std::memset(m, 0, MSG_SIZE);
  m->type = static_cast<uint16_t>(type);
  m->function_code = static_cast<uint16_t>(fc);
  return m;
}

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_use_test_clock(1000000);
    unit_type = 74;
    this_unit_addr = 0;
    this_74_addr = 0;
    this_74_connport = 0;
    Seen_log().clear();
    Task_action() = nullptr;
    Clear_msg_statistics();
    Msg_stats_db = Msg_stats{};
    Msg_db_started = false;
    for (Task_rec& t : Task_table) t.run_time = t.wait_time = 0;
    // Entries are replaced before Start_kernel, so start-up messages are recorded too. Rows are id
    // - 199: task 200 is row 1.
    for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
      if (Task_table[id - 199].entry) saved_[id - 199] = Set_task_entry(id, Recording_task);
    Start_kernel();  // SMON records its INITIALIZE
  }
  void TearDown() override {
    while (task_queue_len > 0) Run_pending_task();
    for (int row = 1; row < TASK_ROWS; row++)
      if (saved_[row]) Task_table[row].entry = saved_[row];
    Task_action() = nullptr;
    Port_use_real_clock();
  }
  Task_entry saved_[TASK_ROWS] = {};
  const Kernel_kept kept_;
};
