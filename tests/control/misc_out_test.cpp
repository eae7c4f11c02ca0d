// Miscellaneous relays (delays and minimum times from the change times) and variable outputs
// (linear scaling, reverse acting, digital override), and their place in the recalculation run.
#include "tests/control/hvac_fixture.h"

namespace {

// Shared base for the relay and variable-output tests: each test writes its inputs and times to
// the database, calls the calculation by number (97 runs relay 1, 161 runs output 1) and reads the
// result back. Time moves only through Now(), so a delay of minutes is tested without waiting.
class MiscOut : public HvacTest {
 protected:
  // A relay output point of its own (allocated through a cooling-stage holder).
  int Relay_point(int i) { return Point(hvcl_cool_stages_outp, 1, i); }
  void Now(uint32_t t) { Db_putval(int32_t(t), syst_current_tot_sec); }
};

class MiscRelay : public MiscOut {
 protected:
  // The relay starts off with a last change at second 0, so a minimum off time counts from 0 in
  // the tests that do not set another change time.
  void SetUp() override {
    MiscOut::SetUp();
    Db_putval(2, mis_ro_count);
    relay = Relay_point(1);
    ASSERT_EQ(AOK, Db_putval(relay, mis_ro, 1));
    control = Point(hvac_mntr_digi_input, 1);   // an on/off input as the control point
    Db_putval(control, mis_ro_oi_control_point, 1);
    Digi(relay, 0);
    Db_putval(0, digi_last_change, BPINDEX, relay);
  }
  // The change time is written after the value, so the pre- and post-delays count from `at`
  // whatever the present time is.
  void Control(int v, uint32_t at) {
    Digi(control, v);
    Db_putval(int32_t(at), digi_last_change, BPINDEX, control);
  }
  int relay = 0, control = 0;
};

// Delays are set in minutes and end times kept in seconds. The end itself is included: at 219 the
// relay still waits, at 220 it switches and the stored end returns to 0.
TEST_F(MiscRelay, PreDelayAndMinimumOffTimeTheLaterWins) {
  Db_putval(2, mis_ro_predelay, 1);
  Db_putval(1, mis_ro_min_offtime, 1);
  Control(1, 100);
  Now(150);
  Calpt_calculate(97);
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(220, Db_getval(mis_ro_end_of_delay, 1));   // later of 0 + 60 and 100 + 120
  Now(219);
  Calpt_calculate(97);
  EXPECT_EQ(0, Digi(relay));
  Now(220);
  Calpt_calculate(97);
  EXPECT_EQ(1, Digi(relay));
  EXPECT_EQ(0, Db_getval(mis_ro_end_of_delay, 1));
}

// The pre-delay would end at 100 + 3 x 60 = 280. The control point drops at 150, so the pending
// end must be cleared, or the relay could still switch on later without a request.
TEST_F(MiscRelay, ControlReturningBeforeTheEndCancels) {
  Db_putval(3, mis_ro_predelay, 1);
  Control(1, 100);
  Now(120);
  Calpt_calculate(97);
  EXPECT_EQ(280, Db_getval(mis_ro_end_of_delay, 1));
  Control(0, 150);
  Now(160);
  Calpt_calculate(97);
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(0, Db_getval(mis_ro_end_of_delay, 1));
}

TEST_F(MiscRelay, OffByPostDelayAndMinimumOnTime) {
  Digi(relay, 1);
  Db_putval(1000, digi_last_change, BPINDEX, relay);
  Db_putval(1, mis_ro_postdelay, 1);
  Db_putval(5, mis_ro_min_ontime, 1);
  Control(0, 1100);
  Now(1200);
  Calpt_calculate(97);
  EXPECT_EQ(1, Digi(relay));
  EXPECT_EQ(1300, Db_getval(mis_ro_end_of_delay, 1));   // later of 1000 + 300 and 1100 + 60
  Now(1300);
  Calpt_calculate(97);
  EXPECT_EQ(0, Digi(relay));
}

TEST_F(MiscRelay, ManualRelayAndBadReferencesAreLeftAlone) {
  Control(1, 0);
  Now(1000);
  // The control point is on and the test sets no delay, so only the override status keeps the
  // relay off here.
  Db_putval(2, digi_override_status, BPINDEX, relay);
  Calpt_calculate(97);
  EXPECT_EQ(0, Digi(relay));
  Db_putval(0, digi_override_status, BPINDEX, relay);
  Db_putval(0, mis_ro_oi_control_point, 1);
  Calpt_calculate(97);
  EXPECT_EQ(0, Digi(relay));
  // An on/off calculated point as the control point.
  Db_putval(2, cal_formula_units, 3);
  // A negative reference selects a calculated point: -3 is calculated point 3, whose value and
  // change time are set below.
  Db_putval(-3, mis_ro_oi_control_point, 1);
  Db_putval(10, cal_point_value, 3);
  Db_putval(900, cal_last_change, 3);
  Calpt_calculate(97);
  EXPECT_EQ(1, Digi(relay));
}

TEST_F(MiscRelay, DueRelayIsMarkedAndRunByTheSchedule) {
  Db_putval(1, mis_ro_predelay, 1);
  Db_putval(97, cal_depend_order, 1);
  Control(1, 100);
  Now(100);
  Calpt_calculate(97);   // the control point's change ran the relay: due at 160
  ASSERT_EQ(160, Db_getval(mis_ro_end_of_delay, 1));
  // The earliest end is set to this relay's own end, so the due run has nothing to do at 159 and
  // runs the relay at 160.
  Db_putval(160, mis_ro_next_end_of_delay);
  Now(159);
  Calpt_run_due();
  EXPECT_EQ(0, Digi(relay));
  Now(160);
  Calpt_run_due();
  EXPECT_EQ(1, Digi(relay));
}

class MiscVo : public MiscOut {
 protected:
  void SetUp() override {
    MiscOut::SetUp();
    Db_putval(2, mis_vo_count);
    out = Point(mis_vo, 1);
    sensor = zone;   // any analog point serves as a control value
    Db_putval(sensor, mis_vo_si_control_point, 1);
  }
  float Out() { return Db_getfval(anlg_current_value, BPINDEX, out); }
  int out = 0, sensor = 0;
};

// The output is (x - lo) / (hi - lo) x 100, held within 0 to 100. With limits 80 and 40, x = 60
// gives -20 / -40 = 50 %, and x = 30 gives 125, cut to 100. Equal limits give 0 instead of a
// division by zero. The 33.3 row, with its 0.01 tolerance, also shows that the stored output is
// rounded to a tenth.
TEST_F(MiscVo, LinearScalingBothWays) {
  struct Case { double lo, hi, x, want; } cases[] = {
      {40.0, 80.0, 60.0, 50.0},  {80.0, 40.0, 60.0, 50.0}, {80.0, 40.0, 30.0, 100.0},
      {80.0, 40.0, 90.0, 0.0},   {40.0, 80.0, 30.0, 0.0},  {40.0, 80.0, 95.0, 100.0},
      {50.0, 50.0, 60.0, 0.0},   {40.0, 70.0, 50.0, 33.3},
  };
  for (const Case& c : cases) {
    Db_putfval(c.lo, mis_vo_si_lo_limit, 1);
    Db_putfval(c.hi, mis_vo_si_hi_limit, 1);
    Db_putfval(c.x, anlg_current_value, BPINDEX, sensor);
    Calpt_calculate(161);
    EXPECT_NEAR(c.want, Out(), 0.01) << c.lo << " " << c.hi << " " << c.x;
  }
}

TEST_F(MiscVo, DigitalOverrideAndManualOutput) {
  Db_putfval(40.0, mis_vo_si_lo_limit, 1);
  Db_putfval(80.0, mis_vo_si_hi_limit, 1);
  Db_putfval(60.0, anlg_current_value, BPINDEX, sensor);
  const int sw = Relay_point(3);
  Db_putval(sw, mis_vo_digi_override_point, 1);
  Db_putfval(20.0, mis_vo_digi_override_vdc, 1);
  Digi(sw, 1);
  Calpt_calculate(161);
  EXPECT_NEAR(20.0, Out(), 0.01);   // override state 1 (default) met
  Digi(sw, 0);
  Calpt_calculate(161);
  EXPECT_NEAR(50.0, Out(), 0.01);
  Db_putval(2, anlg_override_status, BPINDEX, out);
  // Scaling would now give (70 - 40) / 40 = 75 %, so an output still at 50 proves that the
  // calculation left it alone.
  Db_putfval(70.0, anlg_current_value, BPINDEX, sensor);
  Calpt_calculate(161);
  EXPECT_NEAR(50.0, Out(), 0.01);   // manual: untouched
}

}  // namespace
