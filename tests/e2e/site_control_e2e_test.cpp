// Site control end to end: the started controller (supervisor start-up, the clock task, the
// system, demand-limit and lighting tasks on their kernel timers driven by the message loop)
// gets a lighting zone on a schedule and a pulse energy meter through the session console; the
// site clock is moved through the schedule's on and off times while pulses are counted, and the
// relay, the zone status, the meter's readings and the demand-limit step are read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "service/SERVICE.h"
#include "tests/e2e/sim_clock.h"
#include "tests/kernel/task_start.h"
#include "xml/XML.h"

namespace {

class SiteE2e : public InProcessE2e {};

constexpr int kRelay = 21;   // the zone's relay output point
constexpr int kPulses = 5;   // the meter's pulse input point
constexpr int kMeterNode = 3;

int Relay() { return Db_getval(digi_current_value, BPINDEX, kRelay); }

TEST_F(SiteE2e, LightingZoneFollowsItsScheduleAndTheMeterFeedsDemandLimiting) {
  Start_stand_alone_740();
  Site_clock(7, 58);
  char cmd[160];
  std::string setup =
      "PUTVAL 4921 = 10\n"           // syst_lite_algo_interval: a pass every 10 s
      "PUTVAL 4004 = 1\n"            // lite_num_of_zones
      "PUTVAL 4005 1 = 1\n"          // lite_zone_type: the controller's own relays
      "PUTVAL 4006 1 = 1\n"          // lite_num_of_relays
      "PUTVAL 4013 1 = 0\n"          // lite_photo_type: none
      "PUTVAL 4007 1 = 1\n"          // lite_num_of_scheds
      "PUTVAL 4008 1 1 = 10\n"       // lite_sched_type: Standard
      "PUTVAL 4009 1 1 = 800\n"      // on at 08:00
      "PUTVAL 4010 1 1 = 1800\n"     // off at 18:00
      "PUTVAL 4011 1 1 = 127\n"      // every weekday
      "PUTVAL 2199 1 = 2\n"          // emon_is_an_emon: Pulse/kW
      "PUTVAL 2200 = 1\n"            // emon_num_of_meters
      "PUTVAL 2197 1 = 1000\n"       // emon_watt_hours_per_pulse
      "PUTVAL 2190 1 = 15\n"         // emon_sample_window_time
      "PUTVAL 2210 = 1\n"            // dlim_use_emon
      "PUTVAL 2219 = 3\n";           // dlim_normal_num_of_steps
  std::snprintf(cmd, sizeof cmd, "PUTVAL 4101 1 1 = %d\nPUTVAL 2196 1 = %d\nPUTVAL 2204 1 = %d\n", kRelay,
                kPulses, kMeterNode);
  setup += cmd;
  for (int h = 1; h <= 24; ++h) {    // dlim_max_normal_load: 20 kW in every hour
    std::snprintf(cmd, sizeof cmd, "PUTFVAL 2212 %d = 20\n", h);
    setup += cmd;
  }
  setup += "STARTB\nSTARTL\n";
  ASSERT_TRUE(Console(setup));
  ASSERT_EQ(Db_getval(lite_zone_relays, 1, 1), kRelay);
  ASSERT_EQ(Db_getval(emon_pulse_input, 1), kPulses);

  // Before 08:00 the zone is off; the meter counts 10 pulses (10 kWh) every 15 s.
  int pulses = 1000;
  auto Count = [&](int n) {
    pulses += n;
    char c[64];
    std::snprintf(c, sizeof c, "PUTVAL 4568 BPINDEX %d = %d\n", kPulses, pulses);
    ASSERT_TRUE(Console(c));
  };
  Count(0);
  for (int k = 0; k < 7; ++k) {   // 105 s: 07:58:00 .. 07:59:45
    Run_loop_ms(15000);
    Count(10);
  }
  EXPECT_EQ(0, Relay());
  EXPECT_EQ(1, Db_getval(lite_zone_status, 1));  // "Off"

  // The meter: 7 periods seen, the first only records the counter.
  EXPECT_GE(Db_getval(emon_total_consumption, 1, 1), 50);
  EXPECT_GT(Db_getfval(octl_emon_acc_kwh, BPINDEX, kMeterNode), 49.0);
  const double kw = Db_getfval(octl_emon_cur_kw, BPINDEX, kMeterNode);
  EXPECT_GT(kw, 199.0);  // at least five periods of 10 kWh in a 15-minute window: 5 x 40 kW
  // Its readings reached the demand-limit task: the average is far above the 20 kW limit, so
  // this controller's step went up.
  EXPECT_GT(Db_getfval(dlim_average), 20.0);
  EXPECT_EQ(255, Db_getval(dlim_pct_of_load));  // far above the limit: the byte's top
  EXPECT_GE(Db_getval(dlim_current_step, 1), 1);

  // Through 08:00 the zone comes on at its next pass.
  Site_clock(7, 59, 55);
  Run_loop_ms(20000);
  EXPECT_EQ(1, Relay());
  EXPECT_EQ(0, Db_getval(lite_zone_status, 1));  // "On"
  EXPECT_EQ(1, Db_getval(lite_zone_status_hist, 1));

  // Through 18:00 it goes off again.
  Site_clock(17, 59, 50);
  Run_loop_ms(10000);
  EXPECT_EQ(1, Relay());
  Run_loop_ms(20000);
  EXPECT_EQ(0, Relay());
  EXPECT_EQ(1, Db_getval(lite_zone_status, 1));
  EXPECT_EQ(0, Db_getval(lite_zone_status_hist, 1));

  // STOPL stops the passes: a later schedule change no longer reaches the relay.
  ASSERT_TRUE(Console("STOPL\nPUTVAL 4010 1 1 = 2300\n"));
  Run_loop_ms(30000);
  EXPECT_EQ(0, Relay());
  ASSERT_TRUE(Console("STARTL\n"));
  Run_loop_ms(15000);
  EXPECT_EQ(1, Relay());
}

}  // namespace
