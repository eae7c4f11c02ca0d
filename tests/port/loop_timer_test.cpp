// Window timers of the message loop: passes, kills and sets during a pass.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

namespace {
std::vector<uint32_t> expired;
// Ktimer callbacks stand in for the window procedure's work.
void Record(uint32_t id) { expired.push_back(id); }

class LoopTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_use_test_clock(5000);
    Port_loop_init();
    expired.clear();
  }
  void TearDown() override { Port_use_real_clock(); }
};
}  // namespace

TEST_F(LoopTimerTest, DueTimersFireOncePerPassInDueOrder) {
  ASSERT_EQ(Port_set_timer(3, 300), 0);
  ASSERT_EQ(Port_set_timer(2, 100), 0);
  ASSERT_EQ(Port_set_timer(9, 1000), 0);
  // Kernel slots behind window timers 2, 3 and 9, periodic with their reload.
  Ktimer_table[1] = Ktimer_rec{3, 1, 1, 0, 0, Record};
  Ktimer_table[2] = Ktimer_rec{3, 3, 3, 0, 0, Record};
  Ktimer_table[8] = Ktimer_rec{3, 10, 10, 0, 0, Record};
  Port_advance_clock(300);
  EXPECT_EQ(Port_run_due_timers(Port_now_ms()), 2);
  EXPECT_EQ(expired, (std::vector<uint32_t>{2, 3}));
  // Timer 2 is periodic: next at +400 (not a burst for the missed 200).
  uint64_t due = 0;
  ASSERT_TRUE(Port_timer_active(2, &due));
  EXPECT_EQ(due, 5000u + 400u);
  EXPECT_EQ(Port_run_due_timers(Port_now_ms()), 0);
}

namespace {
unsigned kill_target = 0;
unsigned set_target = 0;
void Kill_other(uint32_t id) {
  expired.push_back(id);
  if (kill_target) Port_kill_timer(kill_target);
  if (set_target) Port_set_timer(set_target, 1);  // would be due at once
}
}  // namespace

TEST_F(LoopTimerTest, KillDuringPassSkipsAndSetDuringPassWaits) {
  Ktimer_table[0] = Ktimer_rec{3, 1, 1, 0, 0, Kill_other};
  Ktimer_table[1] = Ktimer_rec{3, 1, 1, 0, 0, Record};
  Ktimer_table[2] = Ktimer_rec{3, 1, 1, 0, 0, Record};
  Port_set_timer(1, 100);
  Port_set_timer(2, 100);
  kill_target = 2;
  set_target = 3;
  Port_advance_clock(100);
  EXPECT_EQ(Port_run_due_timers(Port_now_ms()), 1);
  EXPECT_EQ(expired, (std::vector<uint32_t>{1}));
  EXPECT_FALSE(Port_timer_active(2, nullptr));
  EXPECT_TRUE(Port_timer_active(3, nullptr));
  kill_target = set_target = 0;
  Port_advance_clock(1);
  Port_run_due_timers(Port_now_ms());
  EXPECT_EQ(expired, (std::vector<uint32_t>{1, 3}));
}

TEST_F(LoopTimerTest, RefusedIds) {
  EXPECT_EQ(Port_set_timer(0, 100), 1);
  EXPECT_EQ(Port_set_timer(151, 100), 1);
  EXPECT_EQ(Port_set_timer(1, 0), 1);
  EXPECT_EQ(Port_kill_timer(1), 1);
  EXPECT_EQ(Port_set_timer(150, 100), 0);
  EXPECT_EQ(Port_kill_timer(150), 0);
}

// The kernel's tick is the program's clock at a coarser step: never ahead of it, never far behind,
// and the test clock's value while that is in use.
TEST_F(LoopTimerTest, TickFollowsTheClock) {
  EXPECT_EQ(Port_tick_ms(), 5000u);
  Port_advance_clock(250);
  EXPECT_EQ(Port_tick_ms(), 5250u);
  Port_use_real_clock();
  for (int i = 0; i < 3; i++) {
    const uint64_t tick = Port_tick_ms();
    const uint64_t now = Port_now_ms();
    EXPECT_LE(tick, now);
    EXPECT_LT(now - tick, 1000u);   // one scheduler tick, plus whatever ran between the reads
    Port_sleep_ms(20);
  }
}
