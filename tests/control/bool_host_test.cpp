// Host-network supervision: silent slaves, the controller count, the lost master, the database-
// cleared and RAM-disk alarms, the meters' and points' configured checks.
#include <string>
#include <vector>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "tests/control/site_fixture.h"

namespace {

struct Posted {
  int n, state, a, b;
};

class HostNet : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Db_putval(1, alms_host_comm_error);
    Db_putval(1, alms_host_cnt_error);
    Db_putval(1, alms_db_cleared);
    Db_putval(1000, syst_current_on_sec);
    Db_putval(10, ethe_host_alarm_delay_minutes);
  }
  void TearDown() override {
    Take();
    Site_fixture::TearDown();
  }
  // Moves the queued alarm messages into the list seen.
  void Take() {
    for (int i = 0; i < task_queue_len; ++i) {
      const Task_msg* m = task_queue[i].msg;
      if (m->type == MSG_ALARM && m->code == 'M') seen.push_back({m->data[2], m->data[1], m->data[3], m->data[4]});
      Release_buffer(task_queue[i].msg, ALRM);
    }
    task_queue_len = 0;
  }
  // One supervision check (the checks run on every fourth call).
  void Check_once() {
    for (int i = 0; i < 4; ++i) Host_net_supervise();
    Take();
  }
  std::vector<Posted> Of(int n) {
    std::vector<Posted> v;
    for (const Posted& p : seen)
      if (p.n == n) v.push_back(p);
    return v;
  }
  // Master with three controllers: itself, slave 5 answering, slave 7 as given.
  void Site(bool seven_answers) {
    this_unit_addr = 0;
    Db_putval(3, alms_host_cnt_physical);
    Db_putval(3, syst_num_of_vqc74s);
    Db_putval(0x80, syst_address_of_vqc74, 1);
    Db_putval(0x80 | 5, syst_address_of_vqc74, 2);
    Db_putval((seven_answers ? 0x80 : 0) | 7, syst_address_of_vqc74, 3);
  }
  std::vector<Posted> seen;
};

TEST_F(HostNet, SilentSlaveIsAlarmedAtItsTwelfthMissedCheckAndClearedOnceItAnswers) {
  Site(false);
  for (int k = 1; k <= 11; ++k) Check_once();
  for (const Posted& p : Of(66)) EXPECT_EQ(0, p.state) << "raised before the twelfth miss";
  EXPECT_EQ(0x80, Db_getval(syst_flags) & 0x80);
  Check_once();
  int raised = 0;
  for (const Posted& p : Of(66)) {
    if (p.state == 1) {
      ++raised;
      EXPECT_EQ(8, p.a);   // address + 1
    }
  }
  EXPECT_EQ(1, raised);
  // Slave 5 answers all along: never raised. Position 1 (the master) is never looked at.
  for (const Posted& p : Of(66)) EXPECT_FALSE(p.a == 6 && p.state == 1);
  for (const Posted& p : Of(66)) EXPECT_NE(1, p.a);

  Site(true);
  seen.clear();
  testing::internal::CaptureStderr();
  Check_once();
  Check_once();
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("Host comm to slave 7 now online\n"), out.rfind("Host comm to slave 7 now online\n"));
  EXPECT_NE(std::string::npos, out.find("Host comm to slave 7 now online\n"));
  bool cleared = false;
  for (const Posted& p : Of(66)) cleared |= p.a == 8 && p.state == 0;
  EXPECT_TRUE(cleared);
  EXPECT_EQ(0, Db_getval(syst_flags) & 0x80);
}

TEST_F(HostNet, NoHostAlarmInTheFirstTenMinutesAndAddressZeroIsIgnored) {
  Site(false);
  Db_putval(0, syst_address_of_vqc74, 2);   // an empty list position
  Db_putval(600, syst_current_on_sec);
  for (int k = 1; k <= 15; ++k) Check_once();
  EXPECT_TRUE(Of(66).empty());
  EXPECT_TRUE(Of(177).empty());
  Db_putval(601, syst_current_on_sec);
  for (int k = 1; k <= 12; ++k) Check_once();
  ASSERT_FALSE(Of(66).empty());
  for (const Posted& p : Of(66)) EXPECT_EQ(8, p.a);   // only slave 7; address 0 never
}

TEST_F(HostNet, ControllerCountAndLostMaster) {
  struct Case {
    int node, installed, seen_count, alarm;
    bool raised;
  } cases[] = {
      {0, 3, 2, 177, true},    // master: one controller missing
      {0, 1, 2, 177, false},   // one controller installed: no count alarm
      {3, 3, 0, 136, true},    // slave that sees no master
      {3, 3, 3, 136, false},
  };
  for (const Case& c : cases) {
    SetUp();
    seen.clear();
    this_unit_addr = uint8_t(c.node);
    Db_putval(c.installed, alms_host_cnt_physical);
    Db_putval(c.seen_count, syst_num_of_vqc74s);
    for (int i = 1; i <= 3; ++i) Db_putval(0x80 | i, syst_address_of_vqc74, i);
    for (int k = 1; k <= 12; ++k) Check_once();
    int raised = 0;
    for (const Posted& p : Of(c.alarm)) raised += p.state == 1;
    EXPECT_EQ(c.raised ? 1 : 0, raised) << c.node << " " << c.installed << " " << c.seen_count;
  }
  this_unit_addr = 0;
}

TEST_F(HostNet, CountBackInOrderPrintsOnceAndClears) {
  Site(true);
  Db_putval(2, syst_num_of_vqc74s);
  for (int k = 1; k <= 12; ++k) Check_once();
  Db_putval(3, syst_num_of_vqc74s);
  testing::internal::CaptureStderr();
  Check_once();
  Check_once();
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("Host count ok now.\n"), out.rfind("Host count ok now.\n"));
  EXPECT_NE(std::string::npos, out.find("Host count ok now.\n"));
  EXPECT_EQ(0, Of(177).back().state);
}

TEST_F(HostNet, DatabaseClearedFlagRaisesOrClearsAndIsReset) {
  Db_putval(1, alms_db_cleared_flag);
  Host_net_supervise();
  Take();
  ASSERT_EQ(1u, Of(176).size());
  EXPECT_EQ(1, Of(176)[0].state);
  EXPECT_EQ(0x1000, Db_getval(syst_flags) & 0x1000);
  EXPECT_EQ(0, Db_getval(alms_db_cleared_flag));
  Host_net_supervise();   // nothing more while the flag is 0
  Take();
  EXPECT_EQ(1u, Of(176).size());
  Db_putval(2, alms_db_cleared_flag);
  Host_net_supervise();
  Take();
  ASSERT_EQ(2u, Of(176).size());
  EXPECT_EQ(0, Of(176)[1].state);
  EXPECT_EQ(0, Db_getval(syst_flags) & 0x1000);
  EXPECT_EQ(0, Db_getval(alms_db_cleared_flag));
}

TEST_F(HostNet, RamDiskUseAgainstItsLimit) {
  struct Case {
    int size, free_space, posts, state;
  } cases[] = {
      {0, 0, 0, 0},          // no RAM disk: nothing
      {1000, 40, 1, 1},      // 96 % used, limit 95
      {1000, 50, 1, 0},      // 95 % is not above the limit
  };
  for (const Case& c : cases) {
    SetUp();
    seen.clear();
    Db_putval(1, alms_ramdisk_full);
    Db_putval(c.size, syst_740_hardware_info, 8);
    Db_putval(c.free_space, syst_740_hardware_info, 9);
    Check_once();
    ASSERT_EQ(size_t(c.posts), Of(137).size()) << c.size << "/" << c.free_space;
    if (c.posts) { EXPECT_EQ(c.state, Of(137)[0].state) << c.free_space; }
  }
}

TEST_F(HostNet, RunModeEightyTwoDoesNothing) {
  unit_type = 82;
  Db_putval(1, alms_db_cleared_flag);
  Host_net_supervise();
  EXPECT_EQ(1, Db_getval(alms_db_cleared_flag));
  unit_type = 74;
}

// Configured checks: a slot in use, active all day, high-limit kind with a 5-minute delay, so a
// tripped check shows as the slot's trip timer leaving idle.
class HostChecks : public HostNet {
 protected:
  static void Slot(int c, int alarm, int level, double setpoint) {
    Db_putval(alarm, acfg_lookup, c + 1);
    Db_putval(2, acfg_enable, c + 1);
    Db_putval(level, acfg_level, c + 1);
    Db_putfval(setpoint, acfg_setpoint, c + 1);
    Db_putval(5, acfg_time_count, c + 1);
    Db_putval(1, acfg_time_unit, c + 1);
    Db_putval(127, acfg_sched_days, c + 1);
    Db_putval(0, acfg_sched_on, c + 1);
    Db_putval(0, acfg_sched_off, c + 1);
    Db_putval(int32_t(ALARM_TIMER_IDLE), acfg_trip_timer, c + 1);
  }
  static bool Tripped(int c) { return Db_getval(acfg_trip_timer, c + 1) != int32_t(ALARM_TIMER_IDLE); }
  // A point allocated through one of its holders and given an address (board 2, point 1).
  static int Point(int holder, int kind) {
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, holder, 1));
    const int bp = Db_getval(holder, 1);
    EXPECT_EQ(AOK, Db_putval(1 * 100 + 200 + 2, Bp_kind[kind].pnum[0], BPINDEX, bp));
    return bp;
  }
};

TEST_F(HostChecks, AnalogInputChecksEachConfiguredSlotInItsWindow) {
  const int bp = Point(emon_pulse_input, BPK_SI);
  ASSERT_GT(bp, 0);
  Db_putfval(80.0, anlg_current_value, BPINDEX, bp);
  Db_putval(2, anlg_alarm_count, BPINDEX, bp);
  Db_putval(10, almm_anlg_alarm_index, bp, 1);
  Db_putval(11, almm_anlg_alarm_index, bp, 2);
  Slot(10, 73, 2, 70.0);   // high: trips at 80.0
  Slot(11, 73, 2, 90.0);   // high: holds
  Host_net_supervise();
  EXPECT_TRUE(Tripped(10));
  EXPECT_FALSE(Tripped(11));
  // Outside the slot's schedule window the check is not run.
  Slot(10, 73, 2, 70.0);
  Db_putval(0, acfg_sched_days, 11);
  Host_net_supervise();
  EXPECT_FALSE(Tripped(10));
}

TEST_F(HostChecks, CycleCountSlotsOfRelaysAreLeftOut) {
  const int bp = Point(glob_leak_alarm_relay, 1);
  ASSERT_GT(bp, 0);
  Db_putval(1, digi_current_value, BPINDEX, bp);
  Db_putval(2, digi_alarm_count, BPINDEX, bp);
  Db_putval(20, almm_digi_alarm_index, bp, 1);
  Db_putval(21, almm_digi_alarm_index, bp, 2);
  Slot(20, 79, 6, 0.0);   // relay on
  Slot(21, 81, 8, 0.0);   // cycle count: counted elsewhere
  Db_putval(0, acfg_cycles, 22);
  Host_net_supervise();
  EXPECT_TRUE(Tripped(20));
  EXPECT_FALSE(Tripped(21));
}

TEST_F(HostChecks, GenericMeterAlarmSetFollowsTheMetersOwnType) {
  // Meter 1 on generic node 100 (beyond the 80 meters): its own type entry chooses the set.
  Db_putval(1, emon_num_of_meters);
  Db_putval(5, emon_is_an_emon, 1);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
  const int node = Db_getval(emgn_addr, 1);
  ASSERT_GT(node, 0);
  Gn_set_value(node - 1, 1, 1234);   // value 2: 123.4 kW
  Gn_set_value(node - 1, 6, 500);    // value 7: power factor 0.5
  // Slot 30: alarm 250 (high kW) of type 2; slot 31: alarm 243 (low power factor) of the other set.
  Db_putval(30, almp_curr_kw_hi, 1);
  Db_putval(31, almp_pf_lo, 1);
  struct Case {
    int type;
    bool pf;
  } cases[] = {{2, false}, {0, true}};
  for (const Case& c : cases) {
    Slot(30, 250, 2, 100.0);
    Slot(31, 243, 1, 0.9);
    Db_putval(c.type, emgn_type, 1);
    Check_once();
    EXPECT_EQ(c.pf, Tripped(31)) << c.type;
    // The type-2 set's kW alarm shares its link with the other set's (alarms 239 and 250 watch the
    // same kW value): it trips under either type.
    EXPECT_TRUE(Tripped(30)) << c.type;
  }
}

}  // namespace
