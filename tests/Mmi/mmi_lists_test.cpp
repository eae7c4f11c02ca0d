// The operator screens' list helpers: the in-place sort, the MLC list of a suction group, and the
// undo and redo ring of the calculated-point screen.
#include <algorithm>
#include <random>
#include <vector>

#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_lists_test : public Mmi_fixture {};

int Compare_int(const void* a, const void* b) {
  int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y;
}

TEST_F(Mmi_lists_test, SortOrdersInPlace) {
  std::mt19937 rng(7);
  const std::vector<int> sizes = {0, 1, 2, 3, 17, 396, 2000};
  for (int n : sizes) {
    std::vector<int> v(n);
    for (int& x : v) x = int(rng() % 50);  // many equal keys
    std::vector<int> want = v;
    std::sort(want.begin(), want.end());
    RSORT(v.data(), unsigned(n), sizeof(int), Compare_int);
    EXPECT_EQ(v, want) << n;
  }
  // Already ordered and reversed input: no deep stack, still sorted.
  std::vector<int> up(5000), down(5000);
  for (int i = 0; i < 5000; ++i) up[i] = i, down[i] = 5000 - i;
  RSORT(up.data(), 5000, sizeof(int), Compare_int);
  RSORT(down.data(), 5000, sizeof(int), Compare_int);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
  EXPECT_TRUE(std::is_sorted(down.begin(), down.end()));
}

TEST_F(Mmi_lists_test, SortWithoutMemoryLeavesTheData) {
  int v[4] = {4, 3, 2, 1};
  Alloc_fail_next(1);
  RSORT(v, 4, sizeof(int), Compare_int);
  EXPECT_EQ(v[0], 4);
  EXPECT_EQ(v[3], 1);
  // Fewer than two elements take no memory: the failing allocation stays armed for the next sort.
  int one = 5;
  Alloc_fail_next(1);
  RSORT(&one, 1, sizeof(int), Compare_int);
  RSORT(v, 4, sizeof(int), Compare_int);
  EXPECT_EQ(v[0], 4);
  Alloc_fail_next(0);
}

// Group 1: circuit 1 standard (case values 30 and -), circuit 2 standard with 30, circuit 3 a
// case-controller circuit of two cases (only case 2 with a value), circuit 4 of a type that adds
// no rows.
TEST_F(Mmi_lists_test, MlcListLargestFirstThenTheCasesWithoutValue) {
  Db_putval(2, rfct_mlc_time_length, 1, 1);  // the week averages
  Db_putval(4, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_type, 1, 2);
  Db_putval(5, rfct_type, 1, 3);
  Db_putval(3, rfct_type, 1, 4);
  Db_putval(2, rfdc_num_of_dc_in_circ, 1, 3);
  Db_putval(30, rfct_mlc_week_avg, 1, 1, 1);
  Db_putval(30, rfct_mlc_week_avg, 1, 2, 1);
  Db_putval(55, rfct_mlc_week_avg, 1, 3, 2);
  Db_putval(99, rfct_mlc_today_min, 1, 1, 1);  // another table: not read
  Db_putval(12, rfct_mlc_week_avg_all_ok, 1);
  Build_mlc_list(1);
  struct Row {
    int circ, kase, time, nodetype;
  } want[] = {
      {0, 0, 12, 0xFF},  // header: the all-ok value
      {3, 2, 55, 13},
      {2, 1, 30, 2},     // equal values: the higher circuit first
      {1, 1, 30, 2},
      {3, 1, 0, 13},     // circuit 3's case 1 had no value
  };
  ASSERT_EQ(Db_getval(list_count), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Db_getval(list_circ, i + 1), want[i].circ) << i;
    EXPECT_EQ(Db_getval(list_case, i + 1), want[i].kase) << i;
    EXPECT_EQ(Db_getval(list_time, i + 1), want[i].time) << i;
    EXPECT_EQ(Db_getval(list_nodetype, i + 1), want[i].nodetype) << i;
  }
  // A group without any value: the header and the default rows.
  Db_putval(1, rfct_num_of_circuits, 2);
  Db_putval(0, rfct_type, 2, 1);
  Build_mlc_list(2);
  EXPECT_EQ(Db_getval(list_count), 2);
  EXPECT_EQ(Db_getval(list_circ, 2), 1);
  EXPECT_EQ(Db_getval(list_time, 2), 0);
  EXPECT_EQ(Db_getval(list_time, 3), 0);  // the earlier rows' times are cleared
}

// ---- Undo and redo ----------------------------------------------------------------------------
int saves = 0, restores = 0;
int restored_slot = -1;

class Mmi_undo_test : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Undo_ring = Undo_ring_rec{0, 0, 0, 0, 50, [] { ++saves; }, [] { ++restores, restored_slot = Undo_ring.current; }};
    saves = restores = 0;
    restored_slot = -1;
  }
  static void Snapshots(int n) {
    for (int i = 0; i < n; ++i) {
      Undo_ring.request = 0;
      Calpt_poll();
    }
  }
  static void Step(int request) {
    Undo_ring.request = request;
    Calpt_poll();
  }
};

TEST_F(Mmi_undo_test, RingWrapsOverTheOldestSnapshot) {
  Snapshots(49);
  EXPECT_EQ(Undo_ring.current, 49);
  EXPECT_EQ(Undo_ring.oldest, 0);
  Snapshots(1);
  EXPECT_EQ(Undo_ring.current, 1);
  EXPECT_EQ(Undo_ring.oldest, 2);
  Snapshots(1);
  EXPECT_EQ(Undo_ring.current, 2);
  EXPECT_EQ(Undo_ring.oldest, 3);
  EXPECT_EQ(saves, 51);
}

TEST_F(Mmi_undo_test, StepsBackAndForward) {
  struct Case {
    int snapshots;
    std::vector<int> steps;  // requests in order
    int current;
  } cases[] = {
      {3, {-1}, 2},
      {3, {-1, -1, -1}, 0},
      {3, {-1, -1, -1, -1}, 0},  // at the base state nothing more
      {3, {-50}, 0},             // undo all
      {3, {-50, 1}, 1},          // forward from the base: slot 1 before a wrap
      {3, {-1, 1, 1}, 3},        // never beyond the newest
      {50, {-50}, 0},            // undo all after a wrap
      {50, {-50, 1}, 2},         // forward from the base after a wrap: the oldest surviving slot
      {50, {-1}, 49},            // back from slot 1 after a wrap
      {50, {-1, 1}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Snapshots(c.snapshots);
    for (int r : c.steps) Step(r);
    EXPECT_EQ(Undo_ring.current, c.current) << c.snapshots << " " << c.steps.size();
    EXPECT_EQ(Undo_ring.request, 0);
  }
  // A snapshot after stepping back drops the later ones.
  SetUp();
  Snapshots(5);
  Step(-2);
  Snapshots(1);
  EXPECT_EQ(Undo_ring.current, 4);
  EXPECT_EQ(Undo_ring.newest, 4);
}

TEST_F(Mmi_undo_test, ConditionsAndRequestsThroughDisplayCodes) {
  Build_mmi_dispatch();
  Mmi_cond_fn undoable = Mmi_code_condition(5495), redoable = Mmi_code_condition(5496);
  Mmi_void_fn undo = Mmi_code_function(6654), undo_all = Mmi_code_function(6655), redo = Mmi_code_function(6656);
  ASSERT_TRUE(undoable && redoable && undo && undo_all && redo);
  EXPECT_EQ(undoable(), 0);  // the base state
  Snapshots(2);
  EXPECT_EQ(undoable(), 1);
  EXPECT_EQ(redoable(), 0);  // on the newest
  undo();
  EXPECT_EQ(Undo_ring.request, -1);
  EXPECT_GE(refresh_mode, 4);
  Calpt_poll();
  EXPECT_EQ(restored_slot, 1);
  EXPECT_EQ(redoable(), 1);
  redo();
  EXPECT_EQ(Undo_ring.request, 1);
  undo_all();
  EXPECT_EQ(Undo_ring.request, -50);
  // No callbacks: nothing happens.
  Undo_ring.restore = nullptr;
  Calpt_poll();
  EXPECT_EQ(Undo_ring.request, -50);
  refresh_mode = 0;
}

}  // namespace
