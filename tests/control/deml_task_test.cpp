// The demand-limit task: started by the supervisor's table row, seeding of the reading ring,
// stepping with its hysteresis, wide start-up sums and signed readings.
#include "tests/control/site_fixture.h"

namespace {

Task_msg* Msg(int type) {
  Task_msg* m = nullptr;
  EXPECT_TRUE(Get_buffer(type == MSG_TIMER ? 1 : 0, &m));
  std::memset(m, 0, sizeof *m);
  m->type = uint16_t(type);
  return m;
}

class Deml : public Site_fixture {
 protected:
  void Start() {
    Deml_task(Msg(MSG_INITIALIZE));
    Tick();
  }
  void Tick() {
    Task_msg* m = Msg(MSG_TIMER);
    Msg_set_timer_id(m, Deml_timer_id());
    Deml_task(m);
  }
  void Reading(int tenths) {
    Task_msg* m = Msg(MSG_TASK);
    m->function_code = 940;
    m->data[0] = uint8_t(tenths & 0xff);
    m->data[1] = uint8_t((tenths >> 8) & 0xff);
    m->length = 2;
    Deml_task(m);
  }
  int Step() { return Sget(dlim_current_step, 1); }
};

TEST_F(Deml, TheTaskTableCarriesTheEntry) {
  EXPECT_EQ(&Deml_task, Task_table[Task_row_of(DEML)].entry);
}

TEST_F(Deml, FirstModeUpdateSetsTheSoftStartStep) {
  // Step counts first: a soft-start step above its mode's count is refused.
  Sput(dlim_normal_num_of_steps, 5);
  Sput(dlim_emergency_num_of_steps, 5);
  Sput(dlim_soft_start_step, 3, 1);
  Sput(dlim_current_step, 7, 1);
  Start();
  EXPECT_EQ(3, Step());
  // Emergency switch on: emergency mode 2, the step carries bit 0x80.
  Sput(dlim_use_emon, 1);
  Sput(dlim_emergency_switch, 12);
  Digi(12, 1);
  Sput(dlim_soft_start_step, 2, 3);
  Tick();
  EXPECT_EQ(0x82, Step());
}

TEST_F(Deml, SeedingDropsTheFirstReadingAndAveragesFour) {
  Sput(dlim_max_normal_load, 1000, 13);  // 12:00
  Sput(dlim_normal_num_of_steps, 5);
  Start();
  Reading(999);  // dropped
  for (int r : {100, 110, 120, 130}) Reading(r);
  EXPECT_EQ(0, Sget(dlim_sample_array, 5));
  Reading(5000);  // not stored: it seeds the ring
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(115, Sget(dlim_sample_array, k)) << k;
  EXPECT_EQ(11, Sget(dlim_average));
  EXPECT_EQ(1, Sget(dlim_pct_of_load));
}

TEST_F(Deml, StepRisesAboveShedShareFallsBelowRestartShareAndHoldsBetween) {
  Sput(dlim_max_normal_load, 100, 13);
  Sput(dlim_normal_num_of_steps, 2);
  Sput(dlim_shed_over_pct, 90);
  Sput(dlim_restart_under_pct, 80);
  Start();
  Reading(0);
  for (int i = 0; i < 5; ++i) Reading(950);  // 95 kW: above 90
  EXPECT_EQ(1, Step());
  for (int i = 0; i < 30; ++i) Reading(950);
  EXPECT_EQ(2, Step());  // never above the highest step
  for (int i = 0; i < 30; ++i) Reading(850);  // 85 kW: between the shares
  EXPECT_EQ(2, Step());
  for (int i = 0; i < 30; ++i) Reading(500);
  EXPECT_EQ(0, Step());  // and never below 0
}

TEST_F(Deml, LargeStartupReadingsDoNotWrapAndNegativeDemandCountsAsZero) {
  Sput(dlim_max_normal_load, 100000, 13);
  Start();
  Reading(0);
  for (int i = 0; i < 5; ++i) Reading(20000);  // 2000 kW each: their sum needs more than 16 bits
  EXPECT_EQ(20000, Sget(dlim_sample_array, 1));
  EXPECT_EQ(2000, Sget(dlim_average));
  Reading(-500);
  EXPECT_EQ(0, Sget(dlim_sample_array, 2));
}

}  // namespace

namespace {

// The chosen meter's demand travels as a task message through the kernel's queue to this task;
// another meter sends nothing.
TEST_F(Deml, TheChosenMetersDemandReachesTheTask) {
  Sput(dlim_max_normal_load, 20, 13);
  Sput(dlim_normal_num_of_steps, 3);
  for (int e : {1, 2}) {
    Sput(emon_is_an_emon, 2, e);
    Sput(emon_pulse_input, 4 + e, e);
    Sput(emon_addr, 2 + e, e);
    Sput(emon_watt_hours_per_pulse, 1000, e);
    Sput(emon_sample_window_time, 15, e);
    Sput(emon_hist_enable, 0, e);
    Sput(emon_last_sample, 0x10000, e);
  }
  Sput(dlim_use_emon, 2);
  Start();
  // The kernel's queue with only the master task on its stack, as at run time.
  Drop_queued_messages();
  task_stack_len = 1;
  task_stack[0] = Task_queue_entry{};
  auto Drain = [] {
    for (int n = 0; task_queue_len > 0 && n < 100; ++n) Run_pending_task();
    ASSERT_EQ(0, task_queue_len);
  };
  Drain();
  int pulses = 0;
  Sput(anlg_count, 0, 5);           // meter 1: nothing counted
  for (int pass = 0; pass < 6; ++pass) {
    Sput(anlg_count, pulses, 6);    // meter 2: 10 kWh per 15 s
    pulses += 10;
    Emon_update();
    Drain();
  }
  // Readings 0, 40, .. 200 kW: the first (the counter's first sample) dropped, four seed the ring
  // (average 100 kW) and the sixth steps: 100 kW is 500 % of the 20 kW limit.
  EXPECT_EQ(100, Sget(dlim_average));
  EXPECT_EQ(255, Sget(dlim_pct_of_load));  // the byte's top, not a stale share
  EXPECT_EQ(1, Step());
  // A reading from meter 1 (0 kW) would have pulled the average down.
  EXPECT_EQ(0, Sget(emon_total_consumption, 1, 1));
  EXPECT_EQ(50, Sget(emon_total_consumption, 2, 1));
}

}  // namespace
