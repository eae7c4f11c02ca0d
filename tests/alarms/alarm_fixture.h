// Shared fixture of the alarm tests: a cleared database with the alarm parameters at their
// defaults, the program's phrases, and a started kernel in which ALRM is the real alarm task and
// every other task releases what it receives.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"

inline int Releasing_task(Task_msg* msg) {
  Release_buffer(msg, Running_task_id());
  return 0;
}

class AlarmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_use_test_clock(1000000);
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    this_unit_addr = 0;
    this_74_addr = 0;
    this_74_connport = 0;
    for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
    // The defaults go straight into storage, as a cleared database has them: writing every element
    // through its write action took seconds per test and queued node messages before the start.
    for (int i = 0; i < NUM_PARMS; i++) Db_default_pidx(i, 2);
    Load_phrases();
    Clear_msg_statistics();
    Ktimer_reset_all();
    Alarm_timers_forget();
    for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
      if (id != ALRM && Task_table[id - 199].entry) saved_[id - 199] = Set_task_entry(id, Releasing_task);
    Start_kernel();
    while (task_queue_len > 0) Run_pending_task();
  }
  void TearDown() override {
    while (task_queue_len > 0) Run_pending_task();
    for (int row = 1; row < TASK_ROWS; row++)
      if (saved_[row]) Task_table[row].entry = saved_[row];
    Port_use_real_clock();
  }
  static int Log(int pnum, int slot) { return Db_getval(pnum, slot + 1); }
  // A configuration slot for alarm n at (a, b, c) linked from the alarm's slot parameter.
  static void Make_slot(int slot, int n, int a, int b, int c, int check, double limit, int delay_count = 0,
                        int delay_unit = 1, int level = 2, int action = 0) {
    const int e = slot + 1;
    Db_putval(n, acfg_lookup, e);
    Db_putval(a, acfg_arg1, e);
    Db_putval(b, acfg_arg2, e);
    Db_putval(c, acfg_arg3, e);
    Db_putval(check, acfg_level, e);
    Db_putfval(limit, acfg_setpoint, e);
    Db_putval(delay_count, acfg_time_count, e);
    Db_putval(delay_unit, acfg_time_unit, e);
    Db_putval(action, acfg_action, e);
    Db_putval(Alarm_def[n].point_kind, acfg_node_type, e);
    Db_putval(level, acfg_enable, e);
    Alarm_parm_put(Alarm_def[n].level_pnum, a, b, c, slot);
  }
  Task_entry saved_[TASK_ROWS] = {};
};
