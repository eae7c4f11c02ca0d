// Load shed: the window, level take-over, and the staged return of the shed relays.
#include "tests/control/site_fixture.h"

namespace {

class Lshd : public Site_fixture {
 protected:
  void Window(int from, int to, int level) {
    Sput(lshd_start_time, int32_t(secs + from));
    Sput(lshd_stop_time, int32_t(secs + to));
    Sput(lshd_vq740_level, level);
  }
  // Relay r on digital point bp with shed level and return delay.
  void Relay(int r, int bp, int level, int delay) {
    Sput(mis_ro_count, r > Sget(mis_ro_count) ? r : Sget(mis_ro_count));
    Sput(mis_ro, bp, r);
    Sput(mis_ro_shed_level, level, r);
    Sput(mis_ro_lshd_dly_start, delay, r);
    Digi(bp, 1);
  }
  void Pass() {
    Load_shed();
    Load_shed_relays();
  }
};

TEST_F(Lshd, LevelRaiseWaits120SecondsAndAFallRestartsTheCount) {
  Window(0, 3600, 2);
  Pass();
  EXPECT_EQ(1, Sget(lshd_syst_state));
  EXPECT_EQ(1, Sget(syst_status));
  EXPECT_EQ(2, Sget(lshd_new_level));
  Sput(lshd_new_level, 3);
  Advance(60);
  Pass();
  EXPECT_EQ(2, Sget(lshd_vq740_level));  // within 120 s nothing changes
  Advance(61);
  Pass();
  EXPECT_EQ(3, Sget(lshd_vq740_level));
  Sput(lshd_end_count, 10);
  Sput(lshd_new_level, 1);
  Advance(121);
  Pass();
  EXPECT_EQ(1, Sget(lshd_vq740_level));
  EXPECT_EQ(0, Sget(lshd_end_count));
}

TEST_F(Lshd, FutureWindowIsPendingAndAWindowWithLevelZeroEnds) {
  Window(600, 1200, 2);
  Pass();
  EXPECT_EQ(2, Sget(lshd_syst_state));
  EXPECT_EQ(0x0800, Sget(syst_flags) & 0x0800);
  Advance(600);
  Pass();
  EXPECT_EQ(1, Sget(lshd_syst_state));
  EXPECT_EQ(0, Sget(syst_flags) & 0x0800);
  // The level set to 0 inside the window ends the shed on the next pass.
  Sput(lshd_vq740_level, 0);
  Sput(lshd_end_count, 10);
  Pass();
  EXPECT_EQ(0, Sget(lshd_syst_state));
  EXPECT_EQ(0, Sget(lshd_start_time));
  EXPECT_EQ(0, Sget(lshd_end_count));
}

TEST_F(Lshd, RelaysShedAndReturnByTheirDelays) {
  Relay(1, 3, 2, 0);
  Relay(2, 4, 2, 10);
  Relay(3, 5, 3, 0);  // above the level in force: never shed
  Window(0, 600, 2);
  Pass();
  EXPECT_EQ(1, Sget(mis_ro_lshd_on_off, 1));
  EXPECT_EQ(0, Digi(3));
  EXPECT_EQ(8, Sget(digi_override_status, 3));
  EXPECT_EQ(0, Digi(4));
  EXPECT_EQ(1, Digi(5));
  EXPECT_EQ(0, Sget(mis_ro_lshd_on_off, 3));
  // The window passes: the delay-0 relay returns at once, the other waits for the count.
  Advance(601);
  Pass();
  EXPECT_EQ(0, Sget(lshd_syst_state));
  EXPECT_EQ(0, Sget(mis_ro_lshd_on_off, 1));
  EXPECT_EQ(0, Sget(digi_override_status, 3));
  EXPECT_EQ(9, Sget(mis_ro_lshd_on_off, 2));
  EXPECT_EQ(8, Sget(digi_override_status, 4));
  for (int minute = 1; minute <= 10; ++minute) {
    Sput(lshd_end_count, minute);
    Pass();
    EXPECT_EQ(minute < 10 ? 9 : 0, Sget(mis_ro_lshd_on_off, 2)) << minute;
  }
  EXPECT_EQ(0, Sget(digi_override_status, 4));
}

TEST_F(Lshd, ManualRelayIsShedOnlyWhenAllowedAndReturnsToItsManualState) {
  struct Case { int allow; int value_during; int status_after; } cases[] = {{1, 0, 2}, {0, 1, 2}};
  for (const Case& c : cases) {
    SetUp();
    Relay(1, 3, 1, 0);
    Sput(digi_override_status, 2, 3);  // manual on
    Sput(lshd_manual_override_enable, c.allow);
    Window(0, 600, 1);
    Pass();
    EXPECT_EQ(c.value_during, Digi(3)) << c.allow;
    Advance(601);
    Pass();
    EXPECT_EQ(c.status_after, Sget(digi_override_status, 3));
    EXPECT_EQ(1, Digi(3)) << c.allow;  // manual on again
    EXPECT_EQ(0, Sget(digi_value_before_lshd, 3));
  }
}

}  // namespace
