// Defrost schedule of standard circuits: window arithmetic, the skip rule, and scheduled
// defrosts run by the refrigeration pass across midnight and a daylight-saving change.
#include "tests/control/refr_fixture.h"

namespace {

struct WindowCase {
  int start, minutes, now;
  bool open;
};
class DefrostWindow : public ::testing::TestWithParam<WindowCase> {};
TEST_P(DefrostWindow, OpenAtTime) {
  const WindowCase& c = GetParam();
  EXPECT_EQ(c.open, Defrost_window_open(c.start, c.minutes, c.now))
      << c.start << " +" << c.minutes << " at " << c.now;
}
INSTANTIATE_TEST_SUITE_P(
    Table, DefrostWindow,
    ::testing::Values(
        // Across midnight: 2330 for 45 minutes ends at 0015.
        WindowCase{2330, 45, 2329, false}, WindowCase{2330, 45, 2330, true},
        WindowCase{2330, 45, 2359, true}, WindowCase{2330, 45, 0, true},
        WindowCase{2330, 45, 14, true}, WindowCase{2330, 45, 15, false},
        // 0650 for 30 + 15 minutes of pump-out: 0650 .. 0735.
        WindowCase{650, 45, 734, true}, WindowCase{650, 45, 735, false},
        WindowCase{650, 45, 649, false},
        // Whole hours and a window ending exactly at midnight.
        WindowCase{1000, 60, 1059, true}, WindowCase{1000, 60, 1100, false},
        WindowCase{2300, 60, 2359, true}, WindowCase{2300, 60, 0, false}));

class DefrTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 1, 1);
    Put(rfct_type, 0, 1, 1);
    Put(rfct_defr_term_type, 3, 1, 1);   // the schedule's window alone ends nothing
    Put(rfct_defr_num_per_day, 2, 1, 1);
    Put(rfct_defr_interval, 30, 1, 1);
    Start(1, 600);
    Start(2, 2345);
    Refr_build.case_defrost_by_schedule = true;
    Start_task();
  }
  static void Start(int slot, int hhmm) {
    ASSERT_EQ(AOK, Db_putval(hhmm, rfct_defr_start_time, 1, 1, slot));
  }
  void Set_time(int hhmm) { Db_putval(hhmm, syst_current_time); }
  int Slot() {
    Refr_set_group(1), Refr_set_circuit(1);
    return Defrost_schedule();
  }
  int State() { return Get(rfct_algo_status, 1, 1); }
  int Starts() {
    // Counts defrost starts (entries into state 3) while the clock runs minute by minute.
    return starts;
  }
  // Runs the pass through the minutes from..to (hhmm, wrapping at midnight), `secs` passes per
  // minute, counting the entries into "Defrosting".
  void Run_minutes(int from, int to, int secs = 2) {
    int t = from;
    while (true) {
      Set_time(t);
      for (int i = 0; i < secs; ++i) {
        const int before = State();
        Pass();
        if (State() == 3 && before != 3) ++starts;
      }
      if (t == to) break;
      t = t % 100 == 59 ? (t / 100 + 1) % 24 * 100 : t + 1;
    }
  }
  int starts = 0;
};

TEST_F(DefrTest, WindowAcrossMidnightStartsOneDefrost) {
  Put(syst_circ_algo_interval, 1);
  Run_minutes(2340, 2344);
  EXPECT_EQ(0, starts);
  Run_minutes(2345, 14);
  EXPECT_EQ(1, starts);
  EXPECT_EQ(2, Refr.circ[0][0].sched_slot);
  // Termination "None": the defrost goes on until the manual end request.
  EXPECT_EQ(3, State());
  Put(rfct_manual_defr_state, 2, 1, 1);
  Run_minutes(15, 16);
  EXPECT_EQ(0, Refr.circ[0][0].sched_slot);
  EXPECT_NE(3, State());
  Put(rfct_manual_defr_state, 0, 1, 1);
  Run_minutes(17, 559);
  EXPECT_EQ(1, starts);
  Run_minutes(600, 601);
  EXPECT_EQ(2, starts);
}

TEST_F(DefrTest, DaylightSavingJumps) {
  Put(syst_circ_algo_interval, 1);
  Start(1, 145);
  Put(rfct_defr_num_per_day, 1, 1, 1);
  // Spring forward: 0159 -> 0300 inside the window 0145..0215; one defrost, slot released.
  Run_minutes(150, 159);
  EXPECT_EQ(1, starts);
  Run_minutes(300, 301);
  EXPECT_EQ(0, Refr.circ[0][0].sched_slot);
  EXPECT_EQ(1, starts);
  // Fall back: 0159 -> 0100 while the slot is still remembered does not start a second defrost.
  Put(rfct_manual_defr_state, 2, 1, 1);
  Run_minutes(302, 303);
  Put(rfct_manual_defr_state, 0, 1, 1);
  Run_minutes(145, 159);
  EXPECT_EQ(2, starts);
  Run_minutes(100, 144);
  EXPECT_EQ(2, starts);
}

TEST_F(DefrTest, HighestOpenSlotAnswersAndNoneWhenNoDefrostsPerDay) {
  Start(1, 600);
  Start(2, 610);
  Set_time(615);
  EXPECT_EQ(2, Slot());
  Set_time(605);
  EXPECT_EQ(1, Slot());
  Put(rfct_defr_num_per_day, 0, 1, 1);
  EXPECT_EQ(0, Slot());
}

TEST_F(DefrTest, SkipRuleAndDewPointOverride) {
  Set_time(605);
  Put(rfct_defr_skip_enable, 1, 1, 1);
  Put(rfct_defr_min_time_between, 1, 1, 1);
  Put(syst_current_tot_sec, 50000);
  Put(rfct_defr_time_completed, 50000 - 1800, 1, 1);
  EXPECT_EQ(0, Slot());
  Put(rfct_defr_skip_override, 1, 1, 1);
  Putf(rfct_defr_skip_override_sp, 50.0, 1, 1);
  Putf(glob_calculated_dewpoint, 55.0);
  EXPECT_EQ(1, Slot());
  Putf(glob_calculated_dewpoint, 45.0);
  EXPECT_EQ(0, Slot());
  Put(rfct_defr_time_completed, 50000 - 3600, 1, 1);
  EXPECT_EQ(1, Slot());
}

TEST_F(DefrTest, MinimumDefrostTimeExtendsWindowAndHoldsTermination) {
  Put(rfct_defr_interval, 10, 1, 1);
  Put(rfct_min_defr_enable, 1, 1, 1);
  Put(rfct_min_defr_time, 20, 1, 1);
  Set_time(615);   // 600 + 10 + 10 extra minutes
  EXPECT_EQ(1, Slot());
  Set_time(620);
  EXPECT_EQ(0, Slot());
}

TEST_F(DefrTest, SwitchOffIgnoresTheSchedule) {
  Refr_build.case_defrost_by_schedule = false;
  Put(syst_circ_algo_interval, 1);
  Run_minutes(600, 605);
  EXPECT_EQ(0, starts);
}

}  // namespace
