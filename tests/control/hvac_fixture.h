// Shared fixture of the HVAC tests: a cleared database at noon on a Monday (store open), one unit
// with a 1-speed fan, board points allocated and addressed, control cycles every second.
#pragma once
#include "tests/control/site_fixture.h"

#include <vector>

#include "control/HVAC-PRIV.h"

class HvacTest : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    Rebuild_bdpt_tables();
    Hvac_reset_state();
    Put(syst_hvac_algo_interval, 1);
    Put(hvac_num_of_ahu, 1);
    Put(hvac_ahu_exists, 1, 1);
    Put(hvac_cntl_mthd, 1, 1);
    Putf(hvac_zone_deadband, 1.0, 1);
    Putf(hvac_outside_deadband, 2.0, 1);
    fan = Point(hvfn_outp, 1);
    zone = Point(hvac_zone_temp, 1, 1);
    Put(hvac_num_zone_sensors, 1, 1);
    Zone(72.0);
  }
  void TearDown() override {
    Hvac_reset_state();
    Site_fixture::TearDown();
  }
  // The address takes the leading words it reads (a parameter of fewer dimensions, none after).
  static void Put(int pnum, int32_t v, int i1 = 0, int i2 = 0) {
    ASSERT_EQ(AOK, Db_call_words(pnum, {i1, i2, 0}, [&](auto... w) { return Db_putval(v, pnum, w...); })) << pnum;
  }
  static void Putf(int pnum, double v, int i1 = 0, int i2 = 0) {
    ASSERT_EQ(AOK, Db_call_words(pnum, {i1, i2, 0}, [&](auto... w) { return Db_putfval(v, pnum, w...); })) << pnum;
  }
  static int Get(int pnum, int i1 = 1, int i2 = 1) {
    return Db_call_words(pnum, {i1, i2, 1}, [&](auto... w) { return Db_getval(pnum, w...); });
  }
  static float Getf(int pnum, int i1 = 1, int i2 = 1) {
    return Db_call_words(pnum, {i1, i2, 1}, [&](auto... w) { return Db_getfval(pnum, w...); });
  }
  // Allocates the point of a reference element and gives it an address; returns its index.
  int Point(int holder, int i1, int i2 = 0) {
    int rc = Db_call_words(holder, {i1, i2, 0}, [&](auto... w) { return Db_putval(BP_ALLOCATE, holder, w...); });
    EXPECT_EQ(AOK, rc) << holder;
    const int n = Db_call_words(holder, {i1, i2, 0}, [&](auto... w) { return Db_getval(holder, w...); });
    EXPECT_GT(n, 0) << holder;
    const int kind = Db_parm_def(holder)->bp_kind;
    const int a = 1 + next_addr / 8, p = 1 + next_addr % 8;
    ++next_addr;
    if (kind <= 3)
      EXPECT_EQ(AOK, Db_putval(p * 100 + 200 + a, Bp_kind[kind].pnum[0], BPINDEX, n)) << holder;
    else
      EXPECT_EQ(AOK, Db_putval(a, Bp_kind[kind].pnum[0], BPINDEX, n)) << holder;
    return n;
  }
  static void Anlg(int n, double v) { Db_putfval(v, anlg_current_value, BPINDEX, n); }
  static void Anlg_error(int n, int e) { Db_putval(e, anlg_value_error, BPINDEX, n); }
  static void Set_override(int n, int s) { Db_putval(s, digi_override_status, BPINDEX, n); }
  void Zone(double v) { Anlg(zone, v); }
  // A new control method moves the unit's sensors (the old method's are freed, the new one's
  // allocated): the zone sensor is taken again, addressed, at 72.0.
  void Method(int m) {
    Put(hvac_cntl_mthd, m, 1);
    zone = Point(hvac_zone_temp, 1, 1);
    Zone(72.0);
  }
  // Starts the task (two INITIALIZE messages).
  void Start() {
    for (int i = 0; i < 2; ++i) Init();
  }
  static void Init() {
    Task_msg* m = nullptr;
    ASSERT_EQ(1, Get_buffer(0, &m));
    std::memset(m, 0, MSG_SIZE);
    m->type = MSG_INITIALIZE;
    Hvac_task(m);
  }
  // n seconds of the task (one control cycle a second with the interval 1).
  void Run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(Db_getval(syst_current_on_sec) + 1, syst_current_on_sec);
      Hvac_second_pass();
    }
  }
  // Runs until the condition holds, at most limit seconds; returns the seconds it took.
  template <class F> int Until(F cond, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return i;
      Run();
    }
    return -1;
  }
  int fan = 0, zone = 0;
  int next_addr = 0;
};

// The HVAC fixture with the messages sent to nodes of the local network captured where the router
// hands them over (the I/O network task), whether they ran or still wait in the ready queue.
class HvacNetTest : public HvacTest {
 protected:
  void SetUp() override {
    HvacTest::SetUp();
    Seen().clear();
    old_ioid_ = Set_task_entry(IOID, Record);
    old_route_ = Route_io_network_status;
    Route_io_network_status = 255;
  }
  void TearDown() override {
    Sent(0);
    Set_task_entry(IOID, old_ioid_);
    Route_io_network_status = old_route_;
    HvacTest::TearDown();
  }
  static std::vector<Task_msg>& Seen() {
    static std::vector<Task_msg> v;
    return v;
  }
  static int Record(Task_msg* msg) {
    Seen().push_back(*msg);
    Release_buffer(msg, IOID);
    return 0;
  }
  // Messages of function code fc sent since the last call (messages of other codes are dropped).
  static std::vector<Task_msg> Sent(int fc) {
    for (int i = 0; i < task_queue_len; ++i) {
      Seen().push_back(*task_queue[i].msg);
      Release_buffer(task_queue[i].msg, IOID);
    }
    task_queue_len = 0;
    std::vector<Task_msg> r;
    for (const Task_msg& m : Seen())
      if (m.function_code == fc) r.push_back(m);
    Seen().clear();
    return r;
  }
  Task_entry old_ioid_ = nullptr;
  int32_t old_route_ = 0;
};
