// Shared fixture of the refrigeration task tests: a cleared database with one rack of two suction
// groups and two compressors each, board points allocated and addressed, and passes run on the
// simulated clock (syst_current_on_sec advances by one second per pass).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "kernel/KERN-TASK.h"
#include "tests/kernel/task_start.h"

class RefrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    std::memset(&Refr, 0, sizeof Refr);
    std::memset(&Refr_timers, 0xFF, sizeof Refr_timers);
    Refr_build = Refr_build_default;
    Case_monitor_reset();
    now = 100000;
    Db_putval(now, syst_current_on_sec);
  }
  void TearDown() override { Refr_build = Refr_build_default; }
  const Kernel_kept kept_;

  // Writes with explicit address words; the address takes the leading words it reads (a parameter
  // of fewer dimensions none after them).
  static void Put(int pnum, int32_t v, int i1 = 0, int i2 = 0) {
    ASSERT_EQ(AOK, Db_call_words(pnum, {i1, i2, 0}, [&](auto... w) { return Db_putval(v, pnum, w...); })) << pnum;
  }
  static void Putf(int pnum, double v, int i1 = 0, int i2 = 0) {
    ASSERT_EQ(AOK, Db_call_words(pnum, {i1, i2, 0}, [&](auto... w) { return Db_putfval(v, pnum, w...); })) << pnum;
  }
  static int32_t Get(int pnum, int i1 = 0, int i2 = 0) {
    return Db_call_words(pnum, {i1, i2, 0}, [&](auto... w) { return Db_getval(pnum, w...); });
  }
  static float Getf(int pnum, int i1 = 0, int i2 = 0) {
    return Db_call_words(pnum, {i1, i2, 0}, [&](auto... w) { return Db_getfval(pnum, w...); });
  }

  // Allocates the point of a reference element and gives it an address; returns its index.
  int Point(int holder, int i1, int i2 = 0, int i3 = 0) {
    if (i3)
      EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, holder, i1, i2, i3)) << holder;
    else if (i2)
      EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, holder, i1, i2)) << holder;
    else if (i1)
      EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, holder, i1)) << holder;
    else
      EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, holder)) << holder;
    const int n = i3 ? Db_getval(holder, i1, i2, i3) : Get(holder, i1, i2);
    EXPECT_GT(n, 0) << holder;
    Give_address(holder, n);
    return n;
  }
  void Give_address(int holder, int n) {
    const Parm_def* d = Db_parm_def(holder);
    const int kind = d->bp_kind;
    const int a = 1 + next_addr / 8, p = 1 + next_addr % 8;
    ++next_addr;
    if (kind <= 3)
      EXPECT_EQ(AOK, Db_putval(p * 100 + 200 + a, Bp_kind[kind].pnum[0], BPINDEX, n)) << holder;
    else
      EXPECT_EQ(AOK, Db_putval(a, Bp_kind[kind].pnum[0], BPINDEX, n)) << holder;
  }
  // The point of a reference element, allocated here unless a write action already did, with an
  // address; returns its index.
  int Wired(int holder, int i1, int i2 = 0) {
    const int n = i1 ? Get(holder, i1, i2) : Get(holder);
    if (n <= 0) return Point(holder, i1, i2);
    Give_address(holder, n);
    return n;
  }
  static void Set_digi(int n, int v) { Db_putval(v, digi_current_value, BPINDEX, n); }
  static int Digi(int n) { return Db_getval(digi_current_value, BPINDEX, n); }
  static int Override(int n) { return Db_getval(digi_override_status, BPINDEX, n); }
  static void Set_override(int n, int s) { Db_putval(s, digi_override_status, BPINDEX, n); }
  static void Set_anlg(int n, double v) { Db_putfval(v, anlg_current_value, BPINDEX, n); }

  // One rack with `groups` suction groups of two compressors (capacities 100 and 200).
  void Configure_rack(int groups = 2, int comps = 2) {
    Put(refr_num_of_racks, 1);
    Put(refr_rack_exists, 1, 1);
    Put(refr_num_of_sctn_grps_per_rack, groups, 1);
    for (int j = 1; j <= groups; ++j) {
      Put(refr_sctn_grp_index, j, 1, j);
      Put(rfcp_num_of_comp, comps, j);
      for (int c = 1; c <= comps; ++c) {
        Putf(rfcp_btus, 100.0 * c, j, c);
        outp[j][c] = Point(rfcp_outp, j, c);
      }
    }
  }

  // The task's two start-up messages: prepare (patterns built), then start control.
  void Start_task() {
    for (int i = 0; i < 2; ++i) {
      Task_msg* m = nullptr;
      ASSERT_EQ(1, Get_buffer(0, &m));
      std::memset(m, 0, MSG_SIZE);
      m->type = MSG_INITIALIZE;
      Refr_task(m);
    }
  }
  // Passes on the simulated clock.
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_control_pass();
    }
  }
  // Sets the step index of a group and runs passes until the next suction-group step has run.
  void Step_to(int g, int index) {
    Put(refr_rack_pattern1_index, index, g);
    Pass(Get(syst_refr_algo_interval));
  }

  int32_t now = 0;
  int next_addr = 0;
  int outp[REFR_GROUPS + 1][REFR_COMPS + 1] = {};
};
