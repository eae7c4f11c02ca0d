// Kernel timers on the window timers of the main window, driven by the test clock.
#include <vector>

#include "tests/kernel/task_kernel_fixture.h"

namespace {
// Holds absolute clock times of expiries, in firing order. It is shared by the tests, so SetUp
// empties it before each one.
std::vector<uint64_t> fired_at;
void On_expiry(uint32_t) { fired_at.push_back(Port_now_ms()); }

class TimerTest : public KernelTest {
 protected:
  // The start time is taken last, after the base fixture and the window timers are set up, so that
  // expected times count from a ready kernel.
  void SetUp() override {
    KernelTest::SetUp();
    Port_loop_init();  // main window: every slot free
    fired_at.clear();
    t0_ = Port_now_ms();
  }
  // Runs the window timers up to t0 + ms, expiry by expiry.
  void Run_until(uint64_t ms) {
    // The clock steps exactly to the earliest due time before the due timers run, so On_expiry
    // records the precise expiry. The slots are scanned again each round because a run can set the
    // next slice or period. With no timer active, next stays UINT64_MAX and the loop ends.
    for (;;) {
      uint64_t next = UINT64_MAX, due = 0;
      for (unsigned id = 1; id <= PORT_NUM_TIMERS; id++)
        if (Port_timer_active(id, &due) && due < next) next = due;
      if (next > t0_ + ms) break;
      Port_advance_clock(next - Port_now_ms());
      Port_run_due_timers(Port_now_ms());
    }
    // The limit counts from t0_, not from the call: Run_until(1000) followed by Run_until(2000)
    // advances 1000 ms more. The subtraction is unsigned, so the target must not lie before the
    // current time.
    Port_advance_clock(t0_ + ms - Port_now_ms());
  }
  std::vector<uint64_t> Fired_relative() const {
    std::vector<uint64_t> v;
    for (uint64_t t : fired_at) v.push_back(t - t0_);
    return v;
  }
  uint64_t t0_ = 0;
};
}  // namespace

TEST_F(TimerTest, OneShotFiresOnceThenStaysCreated) {
  uint32_t id = 0;
  ASSERT_EQ(Create_timer(&id, 0, On_expiry, 0, "SYSM"), 0);
  EXPECT_EQ(id, 1u);
  // Periods are in ticks of 100 ms, so 10 expires after 1000 ms.
  ASSERT_EQ(Start_timer(id, 10), 0);
  EXPECT_EQ(Read_timer(id), 10);
  Run_until(5000);
  EXPECT_EQ(Fired_relative(), (std::vector<uint64_t>{1000}));
  EXPECT_EQ(Ktimer_table[id - 1].state, 1);
  EXPECT_EQ(Read_timer(id), 0);
}

TEST_F(TimerTest, PeriodicAndFirstPeriodThenReload) {
  uint32_t a = 0, b = 0;
  ASSERT_EQ(Create_timer(&a, 10, On_expiry, 0, "AAAA"), 0);
  ASSERT_EQ(Start_timer(a, 10), 0);
  EXPECT_EQ(Ktimer_table[a - 1].state, 3);
  Run_until(3000);
  EXPECT_EQ(Fired_relative(), (std::vector<uint64_t>{1000, 2000, 3000}));
  Kill_timer(a);
  // The recorded times and t0_ must be reset together, since Fired_relative subtracts the current
  // t0_ from every entry.
  fired_at.clear();
  t0_ = Port_now_ms();
  ASSERT_EQ(Create_timer(&b, 10, On_expiry, 0, "BBBB"), 0);
  // The first period differs from the reload value, which gives state 2 until the first expiry: 25
  // ticks reach 2500 ms, then 10-tick periods give 3500 and 4500 in state 3.
  ASSERT_EQ(Start_timer(b, 25), 0);
  EXPECT_EQ(Ktimer_table[b - 1].state, 2);
  Run_until(4500);
  EXPECT_EQ(Fired_relative(), (std::vector<uint64_t>{2500, 3500, 4500}));
  EXPECT_EQ(Ktimer_table[b - 1].state, 3);
}

TEST_F(TimerTest, LongPeriodRunsInSlicesAndFiresOnce) {
  uint32_t id = 0;
  ASSERT_EQ(Create_timer(&id, 0, On_expiry, 0, "LONG"), 0);
  // A window timer is set for at most 600 ticks here, so 1500 ticks run as 600 + 600 + 300, and
  // only the last slice calls On_expiry.
  ASSERT_EQ(Start_timer(id, 1500), 0);
  std::vector<uint64_t> intervals;
  uint64_t due = 0;
  for (int slice = 0; slice < 3; slice++) {
    ASSERT_TRUE(Port_timer_active(id, &due));
    intervals.push_back(due - Port_now_ms());
    Port_advance_clock(due - Port_now_ms());
    // Read between the clock step and the timer run, which Run_until would not allow: 900 ticks
    // remain after the first slice and 300 after the second.
    if (slice < 2) {
      EXPECT_EQ(Read_timer(id), static_cast<int>(1500 - 600 * (slice + 1))) << slice;
    }
    Port_run_due_timers(Port_now_ms());
  }
  EXPECT_EQ(intervals, (std::vector<uint64_t>{60000, 60000, 30000}));
  EXPECT_EQ(Fired_relative(), (std::vector<uint64_t>{150000}));
  EXPECT_FALSE(Port_timer_active(id, nullptr));
}

TEST_F(TimerTest, PeriodicLongerThanASliceRestartsEachPeriod) {
  uint32_t id = 0;
  ASSERT_EQ(Create_timer(&id, 700, On_expiry, 0, "LONG"), 0);
  ASSERT_EQ(Start_timer(id, 700), 0);
  // Each 70000 ms period is longer than one 60000 ms slice, so Run_until also stops at slice ends
  // where nothing is recorded.
  Run_until(210000);
  EXPECT_EQ(Fired_relative(), (std::vector<uint64_t>{70000, 140000, 210000}));
}

TEST_F(TimerTest, ErrorsAndSlotReuse) {
  uint32_t id = 0;
  EXPECT_EQ(Create_timer(&id, -1, On_expiry, 0, "BAD "), -11);
  ASSERT_EQ(Create_timer(&id, 0, On_expiry, 0, "TEST"), 0);
  EXPECT_EQ(Start_timer(id, -1), -13);
  EXPECT_EQ(Ktimer_table[id - 1].state, 1);
  EXPECT_EQ(Start_timer(0, 5), -10);
  // Ids run from 1 to 150, so 0 and 151 are the nearest values outside the table.
  EXPECT_EQ(Start_timer(151, 5), -10);
  EXPECT_EQ(Start_timer(id + 1, 5), -10);  // free slot
  EXPECT_EQ(Read_timer(id + 1), -10);
  EXPECT_EQ(Kill_timer(id + 1), -10);
  // A window timer that cannot be set leaves the slot created and stopped.
  Port_fail_next_set_timer(1);
  EXPECT_EQ(Start_timer(id, 5), -10);
  EXPECT_EQ(Ktimer_table[id - 1].state, 1);
  // Killing a created timer frees its slot; the next create gets the same id.
  EXPECT_EQ(Kill_timer(id), 0);
  uint32_t again = 0;
  ASSERT_EQ(Create_timer(&again, 0, On_expiry, 0, "TEST"), 0);
  EXPECT_EQ(again, id);
}

TEST_F(TimerTest, The151stCreateIsRefused) {
  uint32_t id = 0;
  for (int i = 0; i < NUM_KTIMERS; i++) ASSERT_EQ(Create_timer(&id, 0, On_expiry, 0, "T"), 0);
  EXPECT_EQ(id, 150u);
  EXPECT_EQ(Create_timer(&id, 0, On_expiry, 0, "T"), -11);
}

TEST_F(TimerTest, StartZeroStopsAndKillDuringRunStopsWindowTimer) {
  uint32_t id = 0;
  ASSERT_EQ(Create_timer(&id, 10, On_expiry, 0, "STOP"), 0);
  ASSERT_EQ(Start_timer(id, 10), 0);
  ASSERT_EQ(Start_timer(id, 0), 0);
  EXPECT_EQ(Ktimer_table[id - 1].state, 1);
  EXPECT_FALSE(Port_timer_active(id, nullptr));
  ASSERT_EQ(Start_timer(id, 10), 0);
  ASSERT_EQ(Kill_timer(id), 0);
  EXPECT_FALSE(Port_timer_active(id, nullptr));
  // Runs well past the 1000 ms at which the killed timer would have expired.
  Run_until(3000);
  EXPECT_TRUE(fired_at.empty());
}

// A task's timer: the callback sends a type-2 message; the task re-arms at each expiry.
namespace {
uint32_t task_timer = 0;
// Without a buffer the same timer is started again for one tick, so the expiry is delayed rather
// than lost. Otherwise the restart is left to the task that receives the message.
void Refr_timer_callback(uint32_t id) {
  Task_msg* m = nullptr;
  if (!Get_buffer(1, &m)) {
    Start_timer(id, 1);
    return;
  }
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TIMER;
  Msg_set_timer_id(m, id);
  // Counted before the send, because ajsend can run REFR inside the call and leaves m null.
  Count_timer_msg(m, REFR);
  ajsend(REFR, 0, &m);
}
}  // namespace

TEST_F(TimerTest, ExpiryReachesTheTaskAndMissingBufferRetriesAfterOneTick) {
  Task_action() = [](int task, Task_msg* msg) {
    // The timer is one-shot (reload 0), so this restart is what produces the expiry at 2000 ms.
    if (task == REFR && msg->type == MSG_TIMER) Start_timer(Msg_timer_id(msg), 10);
  };
  Seen_log().clear();
  ASSERT_EQ(Create_timer(&task_timer, 0, Refr_timer_callback, 0, "REFR"), 0);
  ASSERT_EQ(Start_timer(task_timer, 10), 0);
  Run_until(1000);
  ASSERT_EQ(Seen_log().size(), 1u);
  EXPECT_EQ(Seen_log()[0].type, MSG_TIMER);
  // Rows here start at task id 200, whereas Task_table rows are offset by 199.
  EXPECT_EQ(Msg_stats_mem.timer_msgs[REFR - 200][0], 1);
  EXPECT_EQ(Msg_stats_mem.timer_msgs[REFR - 200][2], 0);  // released by the task
  // Set only after the first expiry was handled, so that the failure hits the callback's
  // Get_buffer at 2000 ms.
  Alloc_fail_next(1);
  Run_until(2000);
  EXPECT_EQ(Seen_log().size(), 1u);  // no buffer at 2000: retried 100 ms later
  Run_until(2100);
  EXPECT_EQ(Seen_log().size(), 2u);
}
