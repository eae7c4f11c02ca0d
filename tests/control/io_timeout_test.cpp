// Communication time-outs: nodes, RCO modules, received and calculated points and displays go
// offline when their last message is too old; the RCO offline repeat count; the module-down flag;
// the calculated-point communication alarm.
#include <vector>

#include "tests/control/site_fixture.h"

namespace {
std::vector<Task_msg> Seen;

class IoTimeout : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Seen.clear();
    Db_putval(0xFF, syst_io_network_status);
    Db_putval(1000, syst_current_on_sec);
    for (int t = 1; t <= 17; ++t) Db_putval(120, syst_comm_timeout_std, t);
    Db_putval(120, syst_comm_timeout_rco);
    Db_putval(120, syst_comm_timeout_rcv);
    Db_putval(120, syst_comm_timeout_cal);
  }
  void TearDown() override {
    Take_queued();
    Site_fixture::TearDown();
  }
  // Moves the messages the check queued (alarm posts) into Seen.
  static void Take_queued() {
    for (int i = 0; i < task_queue_len; ++i) {
      Seen.push_back(*task_queue[i].msg);
      Release_buffer(task_queue[i].msg, ALRM);
    }
    task_queue_len = 0;
  }
  // Module list record i: {kind, node, module}.
  static void Module(int i, int kind, int node, int module) {
    uint8_t* l = Db_storage(Db_pidx(dbsy_module_list));
    l[i * 3] = uint8_t(kind), l[i * 3 + 1] = uint8_t(node), l[i * 3 + 2] = uint8_t(module);
  }
  // Point list record i: {kind, effective kind, index, broadcast, address, module, point, node}.
  static void Record(int i, std::initializer_list<int> bytes) {
    uint8_t* l = Db_storage(Db_pidx(dbsy_point_list)) + i * 8;
    int k = 0;
    for (int b : bytes) l[k++] = uint8_t(b);
  }
  static void Check() {
    Io_point_timeout_check();
    Take_queued();
  }
  // Alarm 184 messages seen: {state, point} pairs.
  static std::vector<std::pair<int, int>> Alarms184() {
    std::vector<std::pair<int, int>> v;
    for (const Task_msg& m : Seen)
      if (m.type == MSG_ALARM && m.data[2] == 184) v.push_back({m.data[1], m.data[3]});
    return v;
  }
};

TEST_F(IoTimeout, NodeGoesOfflineOnlyAfterItsTimeOut) {
  Module(0, 2, 7, 0);   // node type 3, address 7
  Db_putval(1, dbsy_node_status, 3, 7);
  struct Case { int last, want; } cases[] = {{880, 1}, {879, 0}};   // 120 s old holds, 121 s not
  for (const Case& c : cases) {
    Db_putval(1, dbsy_node_status, 3, 7);
    Db_putval(c.last, dbsy_last_msg_time, 3, 7);
    Check();
    EXPECT_EQ(c.want, Db_getval(dbsy_node_status, 3, 7)) << c.last;
    EXPECT_EQ(c.want ? 0 : 8, Db_getval(syst_flags) & 8) << c.last;
  }
}

TEST_F(IoTimeout, RcoModuleNeedsRepeatedOfflineReports) {
  Module(0, 20, 4, 2);
  Db_putval(0, dbsy_last_msg_time_rco, 4, 2);
  struct Case { int trig; std::vector<int> statuses; } cases[] = {
      {0, {0}},
      {1, {1, 0}},
      {2, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    Db_putval(c.trig, dbsy_node_status_rco_alm_trig);
    Db_putval(0, dbsy_node_status_rco_count, 4, 2);
    Db_putval(1, dbsy_node_status_rco, 4, 2);
    for (size_t k = 0; k < c.statuses.size(); ++k) {
      Check();
      EXPECT_EQ(c.statuses[k], Db_getval(dbsy_node_status_rco, 4, 2)) << "trig " << c.trig << " check " << k;
    }
    EXPECT_EQ(0, Db_getval(dbsy_node_status_rco_count, 4, 2));
  }
  // An online report resets the count.
  Db_putval(1, dbsy_node_status_rco_alm_trig);
  EXPECT_EQ(1, Rco_status_report(0, 4, 2, 0, 5));
  EXPECT_EQ(1, Db_getval(dbsy_node_status_rco_count, 4, 2));
  EXPECT_EQ(1, Rco_status_report(1, 4, 2, 0, 5));
  EXPECT_EQ(0, Db_getval(dbsy_node_status_rco_count, 4, 2));
  // A forced report takes effect at once.
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, Rco_status_report(0, 4, 2, 1, 3));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(0, Db_getval(dbsy_node_status_rco, 4, 2));
}

TEST_F(IoTimeout, ModuleDownFlag) {
  struct Case { const char* what; int kind, timeout, status; bool down; } cases[] = {
      {"node up", 2, 120, 1, false},
      {"node starting", 2, 120, 2, true},
      {"time-out 0: left out of the test", 2, 0, 0, false},
      {"controller board kind 21", 21, 120, 1, true},
      {"calculated kind 22", 22, 120, 1, true},
  };
  for (const Case& c : cases) {
    Module(0, c.kind, 5, 0);
    Db_putval(c.timeout, syst_comm_timeout_std, 3);
    Db_putval(c.status, dbsy_node_status, 3, 5);
    Db_putval(1000, dbsy_last_msg_time, 3, 5);
    Db_putval(0x10, syst_flags);
    Check();
    EXPECT_EQ(c.down ? 0x18 : 0x10, Db_getval(syst_flags)) << c.what;
  }
}

TEST_F(IoTimeout, NothingWhileTheNetworkIsNotUp) {
  Module(0, 2, 7, 0);
  Db_putval(1, dbsy_node_status, 3, 7);
  Db_putval(0, dbsy_last_msg_time, 3, 7);
  Db_putval(0x10, syst_flags);
  Db_putval(0xFE, syst_io_network_status);
  Check();
  EXPECT_EQ(1, Db_getval(dbsy_node_status, 3, 7));
  EXPECT_EQ(0x10, Db_getval(syst_flags));
}

TEST_F(IoTimeout, ReceivedPointsAndTheirCalculatedPoints) {
  // Record 0: a networked point (no point number) ahead of the others; it must not end the list.
  Record(0, {4, 4, 3, 0, 9, 0, 0, 0});
  // Record 1: analog point 12 received (broadcast 2), local (address 0), presenting calc point 5.
  Record(1, {2, 22, 12, 2, 0, 0, 5, 5});
  // Record 2: a received calculated point 6 without a board point.
  Record(2, {2, 22, 0, 2, 0, 0, 6, 6});
  Db_putval(1, dbsy_point_status_rcv, 1, 12);
  Db_putval(1, dbsy_point_status_cal, 5);
  Db_putval(1, dbsy_point_status_cal, 6);
  Db_putval(0, dbsy_last_msg_time_rcv, 1, 12);
  Db_putval(0, dbsy_last_msg_time_cal, 6);
  Check();
  EXPECT_EQ(0, Db_getval(dbsy_point_status_rcv, 1, 12));
  EXPECT_EQ(0, Db_getval(dbsy_point_status_cal, 5));
  EXPECT_EQ(0, Db_getval(dbsy_point_status_cal, 6));
  // Time-out 0 disables the received-point check.
  Db_putval(1, dbsy_point_status_rcv, 1, 12);
  Db_putval(0, syst_comm_timeout_rcv);
  Check();
  EXPECT_EQ(1, Db_getval(dbsy_point_status_rcv, 1, 12));
}

TEST_F(IoTimeout, CalculatedPointAlarm) {
  Record(0, {2, 22, 0, 0, 0, 0, 7, 7});   // local calculated point 7
  Db_putval(0, dbsy_last_msg_time_cal, 7);
  Db_putval(2, alms_cal_comm_error, 7);
  struct Case { int status, active; std::vector<std::pair<int, int>> want; } cases[] = {
      {0, 0, {{1, 7}}},   // offline, not yet active: raised
      {0, 1, {}},         // already active
      {1, 1, {{0, 7}}},   // back online: cleared
      {1, 0, {}},         // online and not active: nothing
  };
  for (const Case& c : cases) {
    Seen.clear();
    Db_putval(c.status, dbsy_point_status_cal, 7);
    Db_putval(c.active, alms_cal_comm_error_stat, 7);
    Check();
    EXPECT_EQ(c.want, Alarms184()) << c.status << " " << c.active;
  }
  // A fresh message: no alarm decision at all.
  Seen.clear();
  Db_putval(950, dbsy_last_msg_time_cal, 7);
  Db_putval(0, dbsy_point_status_cal, 7);
  Db_putval(0, alms_cal_comm_error_stat, 7);
  Check();
  EXPECT_TRUE(Alarms184().empty());
}

TEST_F(IoTimeout, DisplaysOnlyWhenAllowed) {
  Db_putval(3, disp_addr, 2);
  Db_putval(1, dbsy_node_status, 17, 3);
  Db_putval(0, dbsy_last_msg_time, 17, 3);
  Check();
  EXPECT_EQ(1, Db_getval(dbsy_node_status, 17, 3));
  Db_putval(1, syst_allow_co2_display);
  Check();
  EXPECT_EQ(0, Db_getval(dbsy_node_status, 17, 3));
}

}  // namespace
