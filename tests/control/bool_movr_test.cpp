// Manual override switches: held and timed overrides, the lamp, and what they act on.
#include "tests/control/site_fixture.h"

namespace {

class Movr : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    // An uptime of 100 s is past the first minute, during which switches are ignored.
    Sput(syst_current_on_sec, 100);
    Sput(movr_number_of_overrides, 1);
    Sput(movr_oi_index, 9, 1);
    Sput(lite_num_of_zones, 3);
    Sput(hvac_num_of_ahu, 2);
    // Only zone 2 of three and unit 1 of two are selected, so zone 1 can be checked for staying
    // untouched.
    Sput(movr_zones_selected, 1, 1, 2);
    Sput(movr_units_selected, 1, 1, 1);
    Digi(9, 0);
  }
};

TEST_F(Movr, HeldOverrideFollowsTheSwitchByType) {
  // Type 0 acts on zones, 1 on units, 2 on both and 3 on neither, though the lamp follows the
  // switch for each type.
  struct Case { int type, zone, unit; } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {3, 0, 0}};
  for (const Case& c : cases) {
    Sput(movr_type, c.type, 1);
    Digi(9, 1);
    Manual_overrides();
    EXPECT_EQ(c.zone, Sget(lite_manager_override, 2)) << c.type;
    EXPECT_EQ(0, Sget(lite_manager_override, 1));
    EXPECT_EQ(c.unit, Sget(hvac_manager_override, 1)) << c.type;
    EXPECT_EQ(1, Sget(digi_led_status, 9));
    Digi(9, 0);
    Manual_overrides();
    EXPECT_EQ(0, Sget(lite_manager_override, 2));
    EXPECT_EQ(0, Sget(hvac_manager_override, 1));
    EXPECT_EQ(0, Sget(digi_led_status, 9));
  }
}

TEST_F(Movr, TimedOverrideCountsDownAndExpiresAtZero) {
  Sput(movr_timed_override_enable, 1, 1);
  Sput(movr_duration_hours, 2, 1);
  Digi(9, 1);
  Manual_overrides();
  // The starting pass loads 2 x 3600 = 7200 s without counting down; the next pass takes off 5 s,
  // leaving 7195.
  EXPECT_EQ(7200, Sget(movr_timer_remaining, 1));
  EXPECT_EQ(2, Sget(digi_override_status, 9));  // not interruptible: the input is held on
  EXPECT_EQ(1, Sget(lite_manager_override, 2));
  Manual_overrides();
  EXPECT_EQ(7195, Sget(movr_timer_remaining, 1));
  Sput(movr_timer_remaining, 10, 1);
  Manual_overrides();
  EXPECT_EQ(5, Sget(movr_timer_remaining, 1));
  EXPECT_EQ(1, Sget(lite_manager_override, 2));
  Manual_overrides();
  EXPECT_EQ(0, Sget(movr_timer_remaining, 1));
  EXPECT_EQ(0, Sget(lite_manager_override, 2));
  // Expiry also turns off the input that the timer was holding on and clears its override status.
  EXPECT_EQ(0, Digi(9));
  EXPECT_EQ(0, Sget(digi_override_status, 9));
  // A remaining time of 3 written from outside expires on the next pass.
  Digi(9, 1);
  Manual_overrides();
  // 3 is less than one 5 s step, so the countdown must end here and not run past zero.
  Sput(movr_timer_remaining, 3, 1);
  Manual_overrides();
  EXPECT_EQ(0, Sget(lite_manager_override, 2));
}

TEST_F(Movr, NothingInTheFirstMinuteAndUnconfiguredSwitchesAreIgnored) {
  Sput(syst_current_on_sec, 59);
  Digi(9, 1);
  Manual_overrides();
  EXPECT_EQ(0, Sget(lite_manager_override, 2));
  Sput(syst_current_on_sec, 60);
  // Input 9 is still on, but index 0 ties the switch to no input, so zone 2 must stay clear.
  Sput(movr_oi_index, 0, 1);
  Manual_overrides();
  EXPECT_EQ(0, Sget(lite_manager_override, 2));
}

}  // namespace
