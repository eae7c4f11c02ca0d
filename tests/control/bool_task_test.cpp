// The system task head: start, stop and restart by INITIALIZE, the tick's work items, the
// start-up count of lshd_end_count and the device-file requests.
#include <string>

#include "port/PORT.h"
#include "tests/control/site_fixture.h"

namespace {

// Drives Bool_task with hand-built messages and reads the outcome from its run state, timers and
// database points. Each initialize message flips the task between running and stopped, and timer
// messages stand in for elapsed ticks. The answer to a device-file request is read from the
// diagnostic text gathered here, which keeps growing until a test clears it.
std::string diag;
void Capture(const char* t) { diag += t; }

// Timer messages take their buffer with 1 as the first argument, other types with 0. The whole
// message is zeroed, so whatever a test does not fill in reads as 0.
Task_msg* Msg(int type, int fc = 0) {
  Task_msg* m = nullptr;
  EXPECT_TRUE(Get_buffer(type == MSG_TIMER ? 1 : 0, &m));
  std::memset(m, 0, sizeof *m);
  m->type = uint16_t(type);
  m->function_code = uint16_t(fc);
  return m;
}

class Bool : public Site_fixture {
 protected:
  void Init() { Bool_task(Msg(MSG_INITIALIZE)); }
  void Tick(uint32_t id) {
    Task_msg* m = Msg(MSG_TIMER);
    Msg_set_timer_id(m, id);
    Bool_task(m);
  }
};

TEST_F(Bool, InitializeStartsStopsAndRestarts) {
  Sput(lshd_end_count, 4);
  Init();
  EXPECT_EQ(2, Bool_run_state());
  EXPECT_EQ(5, Sget(lshd_end_count));
  EXPECT_GT(Read_timer(Bool_tick_timer_id()), 0);
  EXPECT_GT(Read_timer(Bool_startup_timer_id()), 0);
  Tick(Bool_tick_timer_id());
  Tick(Bool_tick_timer_id());
  EXPECT_EQ(2u, Bool_tick_count());
  Init();
  EXPECT_EQ(3, Bool_run_state());
  EXPECT_EQ(0, Read_timer(Bool_tick_timer_id()));
  EXPECT_GT(Read_timer(Bool_startup_timer_id()), 0);  // a stop leaves the start-up timer
  Init();
  EXPECT_EQ(2, Bool_run_state());
  EXPECT_EQ(0u, Bool_tick_count());
  // The start-up timer climbs to 10 and stops there.
  for (int i = 0; i < 8; ++i) Tick(Bool_startup_timer_id());
  // Counting on from 5, eight ticks would pass 10 if there were no limit.
  EXPECT_EQ(10, Sget(lshd_end_count));
}

TEST_F(Bool, EndCountAtTenIsNotCounted) {
  Sput(lshd_end_count, 10);
  Init();
  EXPECT_EQ(10, Sget(lshd_end_count));
  EXPECT_EQ(0, Read_timer(Bool_startup_timer_id()));
}

TEST_F(Bool, SchedulesRunOnlyAfterTheFirst60Ticks) {
  Sput(syst_bool_algo_interval, 15);
  Sput(gsp_count, 1);
  Sput(gsp_confirmed, 1, 1);
  Sput(gsp_sched_num, 1, 1);
  Sput(gsp_sched_offtime, 1800, 1, 1);  // 00:00 to 18:00, now 12:00
  Sput(gsp_active, 0, 1, 3);
  Init();
  for (int t = 1; t <= 60; ++t) Tick(Bool_tick_timer_id());
  EXPECT_EQ(0, Sget(gsp_active, 1, 3));
  for (int t = 61; t <= 75; ++t) Tick(Bool_tick_timer_id());
  // Ticks 61 to 75 span one interval of 15, so a single pass has to turn the stored 0 into 1.
  EXPECT_EQ(1, Sget(gsp_active, 1, 3));
}

TEST_F(Bool, DeviceFileNamesStayInTheDeviceDirectory) {
  Port_set_diag_sink(Capture);
  struct Case { const char* name; bool refused; } cases[] = {
      {"12345678901234567890", false},  // all 20 characters: still terminated
      {"../../etc/passwd", true}, {"dir/file.edf", true}, {"c:\\x.edf", true}, {"", true},
  };
  Init();
  for (const Case& c : cases) {
    diag.clear();
    Task_msg* m = Msg(MSG_TASK, 301);
    // The copy leaves out the terminating zero, which the zeroed message supplies; the empty name
    // copies nothing.
    std::memcpy(m->data + 1, c.name, std::strlen(c.name));
    Bool_task(m);
    EXPECT_EQ(c.refused, diag.find("refused") != std::string::npos) << c.name;
  }
  Port_set_diag_sink(nullptr);
}

}  // namespace
