// The message loop: posted items, calls from other threads, nested pumps and quit.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "win/WIN-MAIN.h"

namespace {
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_use_real_clock();
    Port_loop_init();
  }
};
}  // namespace

TEST_F(LoopTest, CallFromAnotherThreadRunsOnTheLoopThreadAndWaits) {
  std::thread::id ran_on;
  std::atomic<int> result{99};
  std::thread worker([&] { result = Port_call_on_main([&] { ran_on = std::this_thread::get_id(); }); });
  int code = 0;
  while (Port_pending_count() == 0) std::this_thread::yield();
  EXPECT_EQ(result.load(), 99);  // blocked until the loop runs it
  EXPECT_EQ(Port_get_message(&code), 1);
  worker.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

// The caller gives its processor away for a moment before it sleeps: whether the loop takes the
// call at once or only after the caller went to sleep, the caller returns once the call is done
// and sees what it did.
TEST_F(LoopTest, CallerSeesTheCallsWorkWhenTakenAtOnceOrLate) {
  for (int late_ms : {0, 20}) {
    int written = 0;
    std::atomic<int> result{99};
    std::thread worker([&] {
      result = Port_call_on_main([&] { written = 7; });
      EXPECT_EQ(written, 7);
    });
    while (Port_pending_count() == 0) std::this_thread::yield();
    if (late_ms) std::this_thread::sleep_for(std::chrono::milliseconds(late_ms));
    EXPECT_EQ(result.load(), 99) << late_ms;
    int code = 0;
    EXPECT_EQ(Port_get_message(&code), 1);
    worker.join();
    EXPECT_EQ(result.load(), 0) << late_ms;
  }
}

TEST_F(LoopTest, NestedPumpRunsPostsButNeverCalls) {
  std::vector<int> order;
  std::atomic<int> result{99};
  std::thread worker([&] { result = Port_call_on_main([&] { order.push_back(2); }); });
  while (Port_pending_count() == 0) std::this_thread::yield();
  Port_post([&] { order.push_back(1); });
  int code = 0;
  EXPECT_EQ(Port_pump_pending(&code), 0);
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_EQ(Port_pending_count(), 1);
  EXPECT_EQ(Port_get_message(&code), 1);  // the top-level loop runs the call
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(LoopTest, QuitStopsTheLoopAndRefusesCalls) {
  std::atomic<int> result{99};
  std::thread worker([&] { result = Port_call_on_main([] {}); });
  while (Port_pending_count() == 0) std::this_thread::yield();
  Port_post_quit(3);
  int code = 0;
  EXPECT_EQ(Port_get_message(&code), 0);
  EXPECT_EQ(code, 3);
  worker.join();
  EXPECT_EQ(result.load(), -1);
  EXPECT_EQ(Port_call_on_main([] {}), -1);
  EXPECT_EQ(Port_loop_stopped(), 1);
}

TEST_F(LoopTest, MainLoopRunsTheQueueAfterEachMessage) {
  // A posted item sends to a task; the loop runs it before taking the next message.
  static int handled = 0;
  handled = 0;
  Task_entry old = Set_task_entry(HIST, [](Task_msg* m) {
    handled++;
    Release_buffer(m, HIST);
    return 0;
  });
  Task_entry old_smon = Set_task_entry(SMON, [](Task_msg* m) {
    Release_buffer(m, SMON);
    return 0;
  });
  Start_kernel();
  Port_post([] {
    Task_msg* m = nullptr;
    Get_buffer(0, &m);
    m->type = MSG_TASK;
    Queue_task(HIST - 199, m);  // queued only: the loop must run it
  });
  Port_post([] { Port_post_quit(0); });
  EXPECT_EQ(Run_main_loop(), 0);
  EXPECT_EQ(handled, 1);
  Set_task_entry(HIST, old);
  Set_task_entry(SMON, old_smon);
}

TEST_F(LoopTest, LoopWaitsForTimersWithTheTestClock) {
  Port_use_test_clock(0);
  static int fired = 0;
  fired = 0;
  uint32_t id = 0;
  ASSERT_EQ(Create_timer(&id, 0, [](uint32_t) { fired++; Port_post_quit(0); }, 0, "T"), 0);
  ASSERT_EQ(Start_timer(id, 50), 0);
  int code = 0;
  while (Port_get_message(&code)) {
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Port_now_ms(), 5000u);  // jumped, not waited
  Port_use_real_clock();
}

TEST_F(LoopTest, QuitTakenInsideAWaitEndsTheProcess) {
  EXPECT_EXIT(
      {
        Port_use_test_clock(0);
        Port_post_quit(7);
        Task_delay(0, 0, 10);  // the nested pump takes the quit message
        std::_Exit(99);
      },
      ::testing::ExitedWithCode(7), "");
}
