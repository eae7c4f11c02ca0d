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
