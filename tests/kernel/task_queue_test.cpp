// Ready queue, task stack and the send calls.
#include <string>

#include "Database/DB.h"
#include "tests/kernel/task_kernel_fixture.h"

TEST_F(KernelTest, StartKernelSendsInitializeToSmonInsideTheCall) {
  ASSERT_EQ(Seen_log().size(), 1u);
  EXPECT_EQ(Seen_log()[0].task, SMON);
  EXPECT_EQ(Seen_log()[0].type, MSG_INITIALIZE);
  EXPECT_EQ(Seen_log()[0].depth, 2);  // SMON above MASTER
  EXPECT_EQ(task_stack_len, 1);
  EXPECT_EQ(task_queue_len, 0);
  EXPECT_EQ(Running_task_id(), MMIT);  // only MASTER runs
}

TEST_F(KernelTest, PriorityOrderAndFifoAmongEquals) {
  Seen_log().clear();
  // From MASTER (99) every task is more urgent, so queue directly and run the queue afterwards.
  Queue_task(HIST - 199, New_msg(1));  // 58
  Queue_task(REFR - 199, New_msg(2));  // 39
  Queue_task(HIST - 199, New_msg(3));  // 58, after the first HIST message
  Queue_task(ALRM - 199, New_msg(4));  // 23
  Queue_task(REFR - 199, New_msg(5));  // 39
  while (task_queue_len > 0) ASSERT_NE(Run_pending_task(), 0u);
  std::vector<int> order;
  for (const Seen& s : Seen_log()) order.push_back(s.fc);
  EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 1, 3}));
}

TEST_F(KernelTest, MoreUrgentTaskRunsNestedInsideAjsend) {
  Seen_log().clear();
  int after_send_queue = -1;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == REFR && msg->function_code == 1) {
      Task_msg* m = New_msg(2);
      EXPECT_EQ(ajsend(ALRM, 0, &m), 0);
      EXPECT_EQ(m, nullptr);
      after_send_queue = task_queue_len;
    }
  };
  Task_msg* m = New_msg(1);
  ASSERT_EQ(ajsend(REFR, 0, &m), 0);  // from MASTER: REFR runs at once
  ASSERT_EQ(Seen_log().size(), 2u);
  EXPECT_EQ(Seen_log()[1].task, ALRM);
  EXPECT_EQ(Seen_log()[1].depth, 3);  // ALRM above REFR above MASTER
  EXPECT_EQ(after_send_queue, 0);
}

TEST_F(KernelTest, LessUrgentOrEqualTaskStaysQueuedUntilSenderReturns) {
  Seen_log().clear();
  int queued_during = -1;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == ALRM && msg->function_code == 1) {
      Task_msg* to_refr = New_msg(2);
      EXPECT_EQ(ajsend(REFR, 0, &to_refr), 0);
      Task_msg* to_self = New_msg(3);
      EXPECT_EQ(ajsend(ALRM, 0, &to_self), 0);
      queued_during = task_queue_len;
    }
  };
  Task_msg* m = New_msg(1);
  ajsend(ALRM, 0, &m);
  EXPECT_EQ(queued_during, 2);  // neither ran inside ALRM
  // The outer send from MASTER then runs both, in priority order, each directly above MASTER.
  ASSERT_EQ(Seen_log().size(), 3u);
  EXPECT_EQ(Seen_log()[1].fc, 3);  // ALRM (23) before REFR (39)
  EXPECT_EQ(Seen_log()[2].fc, 2);
  EXPECT_EQ(Seen_log()[2].depth, 2);
}

TEST_F(KernelTest, AjsenwRunsQueueUntilItsMessageWasHandled) {
  Seen_log().clear();
  int result = 99;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == SMON && msg->function_code == 1) {
      Task_msg* first = New_msg(10);
      Queue_task(HIST - 199, first);  // ahead of the ajsenw message? HIST (58) is after REFR (39)
      Task_msg* w = New_msg(11);
      result = ajsenw(REFR, 3, &w);
    }
  };
  Task_msg* m = New_msg(1);
  ajsend(SMON, 0, &m);
  EXPECT_EQ(result, 0);
  ASSERT_GE(Seen_log().size(), 2u);
  EXPECT_EQ(Seen_log()[1].task, REFR);
  EXPECT_EQ(Seen_log()[1].depth, 3);  // nested on SMON, although REFR is less urgent
}

TEST_F(KernelTest, AjsenwRefusedWhenTaskIsOnTheStack) {
  Seen_log().clear();
  int self = 99, below = 99;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == REFR) {
      Task_msg* m = New_msg(2);
      EXPECT_EQ(ajsend(ALRM, 0, &m), 0);
    }
    if (task == ALRM) {
      Task_msg* a = New_msg(3);
      self = ajsenw(ALRM, 0, &a);  // running
      Task_msg* b = New_msg(4);
      below = ajsenw(REFR, 0, &b);  // pre-empted below
    }
  };
  const int32_t released_before = dbg_buff_ajbfre_new_ok;
  Task_msg* m = New_msg(1);
  ajsend(REFR, 0, &m);
  EXPECT_EQ(self, -1);
  EXPECT_EQ(below, -1);
  EXPECT_EQ(Seen_log().size(), 2u);
  EXPECT_EQ(task_queue_len, 0);
  EXPECT_EQ(dbg_buff_ajbfre_new_ok - released_before, 4);  // two refused + two handled
}

TEST_F(KernelTest, AjsenwCountsMessageAsHandledWhenItRanNestedInAnEarlierRun) {
  // SMON ajsenw's to HIST while a REFR message is ahead of it. Running REFR leads to ALRM,
  // which runs the rest of the queue, HIST's message included: ajsenw must answer 0, not -15.
  Seen_log().clear();
  int result = 99;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == SMON && msg->function_code == 1) {
      Queue_task(REFR - 199, New_msg(5));
      Task_msg* w = New_msg(6);
      result = ajsenw(HIST, 0, &w);
    }
    if (task == REFR && msg->function_code == 5) {
          Task_msg* a = New_msg(7);
      ajsend(ALRM, 0, &a);
    }
    if (task == ALRM && msg->function_code == 7) {
      Task_msg* r = New_msg(8);
      ajsenw(RTIM, 0, &r);
      while (task_queue_len > 0) Run_pending_task();  // drains HIST's message here
    }
  };
  Task_msg* m = New_msg(1);
  ajsend(SMON, 0, &m);
  EXPECT_EQ(result, 0);
  bool hist_ran = false;
  for (const Seen& s : Seen_log()) hist_ran |= s.task == HIST && s.fc == 6;
  EXPECT_TRUE(hist_ran);
}

TEST_F(KernelTest, The256thQueuedMessageIsRefusedAndReleased) {
  for (int i = 0; i < TASK_QUEUE_SIZE; i++) ASSERT_NE(Queue_task(HIST - 199, New_msg(i)), 0u);
  // From a task as urgent as HIST, nothing runs: send from inside a HIST run is not needed;
  // use Queue_task and ajsend's refusal directly.
  const int32_t released_before = dbg_buff_ajbfre_new_ok;
  EXPECT_EQ(Queue_task(HIST - 199, New_msg(999)), 0u);
  EXPECT_EQ(dbg_buff_ajbfre_new_ok - released_before, 1);
  // ajsend to a task that is less urgent than the queue head does not free room first.
  int result = 0;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == RTIM) {
      Queue_task(HIST - 199, New_msg(1001));  // the queue is full again
      Task_msg* extra = New_msg(1000);
      result = ajsend(OFFL, 0, &extra);
    }
  };
  // Put an RTIM message at the head (most urgent) and run only it.
  // The queue is full, so make room for it by running one HIST message first.
  ASSERT_NE(Run_pending_task(), 0u);
  ASSERT_NE(Queue_task(RTIM - 199, New_msg(1)), 0u);
  ASSERT_NE(Run_pending_task(), 0u);  // RTIM runs; its send finds the queue full
  EXPECT_EQ(result, -73);
  EXPECT_EQ(task_queue_len, TASK_QUEUE_SIZE);
}

TEST_F(KernelTest, InvalidIdsAndTasksWithoutEntry) {
  struct Case {
    int id;
    int want;
  } cases[] = {{199, -1}, {264, -1}, {0, -1}, {KEYB, 0}, {DEML, 0}};
  for (const Case& c : cases) {
    const int32_t released_before = dbg_buff_ajbfre_new_ok;
    Task_msg* m = New_msg(1);
    EXPECT_EQ(ajsend(c.id, 0, &m), c.want) << c.id;
    EXPECT_EQ(dbg_buff_ajbfre_new_ok - released_before, 1) << c.id;
    Task_msg* w = New_msg(1);
    EXPECT_EQ(ajsenw(c.id, 0, &w), c.want) << c.id;
  }
  EXPECT_EQ(task_queue_len, 0);
  EXPECT_EQ(Msg_stats_mem.msg_trashed_by_router, 0);  // counted once the database has started
  Sum_msg_statistics();
  Db_putval(1, syst_bufstats_enable_pc);
  const int32_t before = Db_getval(info_msg_trashed_by_router);
  Task_msg* m = New_msg(1);
  EXPECT_EQ(ajsend(264, 0, &m), -1);
  EXPECT_EQ(Db_getval(info_msg_trashed_by_router), before + 1);
}

TEST_F(KernelTest, RunMode82RunsOnlyTasksMarkedForIt) {
  unit_type = 82;
  Seen_log().clear();
  Task_msg* to_refr = New_msg(1);
  EXPECT_EQ(ajsend(REFR, 0, &to_refr), 0);
  Task_msg* to_dbif = New_msg(2);
  EXPECT_EQ(ajsend(DBIF, 0, &to_dbif), 0);
  ASSERT_EQ(Seen_log().size(), 1u);
  EXPECT_EQ(Seen_log()[0].task, DBIF);
  // Every row marked for run mode 82.
  std::string marked;
  for (int row = 1; row <= 64; row++)
    if (Task_table[row].runs_in_82) marked += std::string(Task_table[row].name) + " ";
  EXPECT_EQ(marked, "DBIF MMIT RTIM SMON R232 MODM ETHR SMGS MBMG ");
}

TEST_F(KernelTest, SendBeforeKernelStartIsRefusedByRunPendingTask) {
  task_stack_len = 0;
  task_stack[0] = Task_queue_entry{};
  Task_msg* m = New_msg(1);
  EXPECT_EQ(ajsend(REFR, 0, &m), -15);
  EXPECT_EQ(task_queue_len, 1);  // stays queued
  // The start that follows releases it rather than dropping it with the queue.
  const int32_t held = dbg_buff_get_buffer_ok - dbg_buff_ajbfre_new_ok;
  Start_kernel();  // SMON's INITIALIZE is taken and released inside the call
  EXPECT_EQ(task_queue_len, 0);
  EXPECT_EQ(dbg_buff_get_buffer_ok - dbg_buff_ajbfre_new_ok, held - 1);
}

TEST_F(KernelTest, NestingDepthIsLimitedByTheTaskStack) {
  // Fill the stack artificially to its limit: Run_pending_task refuses and the message stays.
  const int saved_len = task_stack_len;
  task_stack_len = TASK_STACK_SIZE;
  Queue_task(REFR - 199, New_msg(1));
  EXPECT_EQ(Run_pending_task(), 0u);
  EXPECT_EQ(task_queue_len, 1);
  task_stack_len = saved_len;
  EXPECT_NE(Run_pending_task(), 0u);
}

TEST_F(KernelTest, TaskTableRowsMatchTheirIds) {
  EXPECT_STREQ(Task_table[0].name, "MAST");
  EXPECT_EQ(Task_table[0].priority, 99);
  struct Row {
    int id;
    const char* name;
    int prio;
  } rows[] = {{200, "DBIF", 7}, {201, "MMIT", 19}, {207, "RTIM", 3}, {208, "SMON", 38},
              {205, "REFR", 39}, {209, "ALRM", 23}, {259, "PRCT", 1}, {263, "TQAP", 29}};
  for (const Row& r : rows) {
    const Task_rec& t = Task_table[r.id - 199];
    EXPECT_STREQ(t.name, r.name);
    EXPECT_EQ(t.priority, r.prio);
    EXPECT_EQ(t.sub_priority, r.prio);
    EXPECT_EQ(*t.id_word, static_cast<uint32_t>(r.id));
    EXPECT_EQ(Find_task_id(r.id), r.id);
  }
  for (int row = 65; row < TASK_ROWS; row++) {
    EXPECT_EQ(Task_table[row].name[0], '\0');
    EXPECT_EQ(Task_table[row].entry, nullptr);
  }
  EXPECT_EQ(Find_task_id(300), -1);
}

TEST_F(KernelTest, RunAndWaitTimeAccounting) {
  Task_action() = [&](int task, Task_msg*) {
    if (task == REFR) Port_advance_clock(250);
  };
  Queue_task(REFR - 199, New_msg(1));
  Port_advance_clock(40);  // queued for 40 ms
  const uint32_t run0 = Task_table[REFR - 199].run_time;
  const uint32_t wait0 = Task_table[REFR - 199].wait_time;
  Run_pending_task();
  EXPECT_EQ(Task_table[REFR - 199].run_time - run0, 250u);
  EXPECT_EQ(Task_table[REFR - 199].wait_time - wait0, 40u);
}

TEST_F(KernelTest, SendLoopAccountsEveryRunItMakes) {
  // From MASTER: ALRM waits queued, then a send to REFR runs ALRM and REFR in one loop.
  Task_action() = [&](int task, Task_msg*) {
    if (task == ALRM) Port_advance_clock(30);
    if (task == REFR) Port_advance_clock(250);
  };
  Task_rec& alrm = Task_table[ALRM - 199];
  Task_rec& refr = Task_table[REFR - 199];
  Task_rec& master = Task_table[0];
  const uint32_t a_run = alrm.run_time, a_wait = alrm.wait_time;
  const uint32_t r_run = refr.run_time, r_wait = refr.wait_time, m_wait = master.wait_time;
  Queue_task(ALRM - 199, New_msg(1));
  Port_advance_clock(40);
  Task_msg* m = New_msg(2);
  ASSERT_EQ(ajsend(REFR, 0, &m), 0);
  EXPECT_EQ(alrm.wait_time - a_wait, 40u);
  EXPECT_EQ(alrm.run_time - a_run, 30u);
  EXPECT_EQ(refr.wait_time - r_wait, 30u);   // queued at the send, behind ALRM
  EXPECT_EQ(refr.run_time - r_run, 250u);
  EXPECT_EQ(master.wait_time - m_wait, 280u);
}

TEST_F(KernelTest, MainLoopDrainAccountsEachRunFromTheEndOfThePrevious) {
  // Two messages queued 40 ms before the drain, run for 30 and 250 ms: each run starts where the
  // one before ended, so the second message's wait includes the first run.
  Task_action() = [&](int task, Task_msg*) { Port_advance_clock(task == ALRM ? 30 : 250); };
  struct Want {
    int row;
    uint32_t run, wait;
  } want[] = {{ALRM - 199, 30, 40}, {REFR - 199, 250, 70}};
  uint32_t run0[2], wait0[2];
  for (int i = 0; i < 2; i++) run0[i] = Task_table[want[i].row].run_time, wait0[i] = Task_table[want[i].row].wait_time;
  const uint32_t master_wait0 = Task_table[0].wait_time;
  Queue_task(REFR - 199, New_msg(1));
  Queue_task(ALRM - 199, New_msg(2));
  Port_advance_clock(40);
  EXPECT_EQ(Run_pending_tasks(), 2);
  EXPECT_EQ(task_queue_len, 0);
  EXPECT_EQ(task_stack_len, 1);
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(Task_table[want[i].row].run_time - run0[i], want[i].run) << i;
    EXPECT_EQ(Task_table[want[i].row].wait_time - wait0[i], want[i].wait) << i;
  }
  EXPECT_EQ(Task_table[0].wait_time - master_wait0, 280u);
  // A refused run ends the drain and leaves the message at the head of the queue.
  const int depth = task_stack_len;
  task_stack_len = TASK_STACK_SIZE;
  Queue_task(REFR - 199, New_msg(3));
  EXPECT_EQ(Run_pending_tasks(), 0);
  EXPECT_EQ(task_queue_len, 1);
  task_stack_len = depth;
  EXPECT_EQ(Run_pending_tasks(), 1);
  EXPECT_EQ(task_queue_len, 0);
}

TEST_F(KernelTest, TaskDelayDispatchesTimersWhileWaiting) {
  Port_loop_init();
  static int fired = 0;
  fired = 0;
  uint32_t id = 0;
  ASSERT_EQ(Create_timer(&id, 0, [](uint32_t) { fired++; }, 0, "TEST"), 0);
  ASSERT_EQ(Start_timer(id, 3), 0);
  const uint32_t t0 = Get_ms_tick();
  EXPECT_EQ(Task_delay(0, 0, 5), 4);
  EXPECT_GE(Get_ms_tick() - t0, 500u);
  EXPECT_EQ(fired, 1);
}

TEST_F(KernelTest, DisableIntsNestingIsBookkeeping) {
  EXPECT_EQ(Ints_enabled(), 1);
  EXPECT_EQ(Disable_ints(), 1);
  EXPECT_EQ(Disable_ints(), 2);
  EXPECT_EQ(Ints_enabled(), 0);
  Enable_ints();
  Enable_ints();
  EXPECT_EQ(Ints_enabled(), 1);
  const int32_t errors = Enable_ints_errors;
  Enable_ints();  // at depth 0
  EXPECT_EQ(Enable_ints_errors, errors + 1);
  Disable_ints();
}
