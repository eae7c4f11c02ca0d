// The site tasks' resets leave alone the timers of other owners: the kernel may have freed a task's
// timers (the main window's start frees them all) and handed their slots to other tasks since.
#include <algorithm>
#include <functional>
#include <vector>

#include "tests/control/site_fixture.h"

namespace {

Task_msg* Msg(int type) {
  Task_msg* m = nullptr;
  EXPECT_TRUE(Get_buffer(0, &m));
  std::memset(m, 0, sizeof *m);
  m->type = uint16_t(type);
  return m;
}

void Foreign_callback(uint32_t) {}

class TaskReset : public Site_fixture {
 protected:
  void TearDown() override {
    Hvac_reset_state();
    Site_fixture::TearDown();
  }
};

TEST_F(TaskReset, AResetKillsOnlyTimersThatAreStillItsOwn) {
  const struct {
    const char* task;
    std::function<void()> start;
    std::function<std::vector<uint32_t>()> ids;
    std::function<void()> reset;
  } tasks[] = {
      {"BOOL", [] { Bool_task(Msg(MSG_INITIALIZE)); },
       [] { return std::vector<uint32_t>{Bool_tick_timer_id(), Bool_startup_timer_id()}; }, Bool_reset_state},
      {"DEML", [] { Deml_task(Msg(MSG_INITIALIZE)); }, [] { return std::vector<uint32_t>{Deml_timer_id()}; },
       Deml_reset_state},
      {"LITE", [] { Lite_task(Msg(MSG_INITIALIZE)), Lite_task(Msg(MSG_INITIALIZE)); },
       [] { return std::vector<uint32_t>{Lite_timer_id()}; }, Lite_reset_state},
      {"HVAC", [] { Hvac_task(Msg(MSG_INITIALIZE)), Hvac_task(Msg(MSG_INITIALIZE)); },
       [] { return std::vector<uint32_t>{Hvac_timer()}; }, Hvac_reset_state},
  };
  for (const auto& t : tasks) {
    SCOPED_TRACE(t.task);
    t.start();
    const std::vector<uint32_t> held = t.ids();
    for (uint32_t id : held) ASSERT_NE(id, 0u);
    // The kernel frees every timer; other owners then take the slots the task still names.
    Ktimer_reset_all();
    for (int n = 0; n < NUM_KTIMERS; ++n) {
      uint32_t id = 0;
      ASSERT_EQ(0, Create_timer(&id, 0, Foreign_callback, 0, "OTHER"));
      if (id >= *std::max_element(held.begin(), held.end())) break;
    }
    t.reset();
    for (uint32_t id : held) EXPECT_NE(0, Ktimer_table[id - 1].state) << "the other owner's timer " << id;
    // Its own live timer, though, a reset kills.
    Ktimer_reset_all();
    t.start();
    const std::vector<uint32_t> own = t.ids();
    t.reset();
    for (uint32_t id : own) EXPECT_EQ(0, Ktimer_table[id - 1].state) << "its own timer " << id;
    Ktimer_reset_all();
  }
}

}  // namespace
