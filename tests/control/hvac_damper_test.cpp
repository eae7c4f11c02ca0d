// HVAC damper decisions (schedule, lockouts, CO2 curve, economiser) and dehumidification with
// reheat stages.
#include "tests/control/hvac_fixture.h"

namespace {

// Checks the damper and dehumidification decisions of the HVAC task by stepping it through
// simulated seconds. A test allocates its board points, writes the settings of unit 1 and feeds in
// sensor values; Start then initialises the task, and Run or Until moves the clock on one second
// per control cycle. The outcome is read back from the database as a status code and as the state
// of the relay or voltage output. Damper tests call Start themselves once their settings are in,
// while the reheat fixture has already done so in its SetUp.
class HvacDamper : public HvacTest {
 protected:
  void SetUp() override {
    HvacTest::SetUp();
    Put(hvdm_damper_enabled, 1, 1);
    oat = Point(glob_outside_air_temp, 0);
    Anlg(oat, 50.0);
  }
  int Status() { return Get(hvac_damper_status); }
  // One standard schedule of the damper, every day from `on` to `off` (HHMM).
  void Schedule(int on, int off) {
    Put(hvdm_num_of_scheds, 1, 1);
    Put(hvdm_sched_type, 10, 1, 1);
    Put(hvdm_sched_on_time, on, 1, 1);
    Put(hvdm_sched_off_time, off, 1, 1);
    Put(hvdm_sched_days, 127, 1, 1);
  }
  int oat = 0;
};

TEST_F(HvacDamper, RelayDamperBySchedule_OpensAfterPreDelay) {
  const int relay = Point(hvdm_outside_damper, 1);
  // The fixture's clock stands at noon, so this window is already open when the task starts.
  Schedule(800, 1800);
  Put(hvdm_pre_delay, 1, 1);
  Put(hvdm_pst_delay, 1, 1);
  Start();
  Run(1);
  EXPECT_EQ(3, Status());
  // A pre-delay of 1 lasts about 60 cycles, during which the status stays 3. Until returns -1 if
  // the status never comes, which fails the check as well.
  EXPECT_NEAR(60, Until([&] { return Status() == 2; }), 1);
  Run(1);
  EXPECT_EQ(1, Digi(relay));
  At(18, 0);   // schedule over: closes after the post-delay
  EXPECT_NEAR(60, Until([&] { return Status() == 3; }), 1);
  Run(1);
  EXPECT_EQ(0, Digi(relay));
}

TEST_F(HvacDamper, TemperatureLockoutWithDeadband) {
  Point(hvdm_outside_damper, 1);
  Schedule(0, 2359);
  Put(hvdm_amb_lockout_enable, 1, 1);
  Putf(hvdm_amb_lockout_sp, 35.0, 1);
  Putf(hvdm_econ_cntl_temp, 80.0, 1);
  Putf(hvdm_temp_lockout_deadband, 2.0, 1);
  Put(hvdm_pre_delay, 0, 1);   // no relay delays (1 minute each by default)
  Put(hvdm_pst_delay, 0, 1);
  Start();
  // The order matters, since each result depends on the state before it. With 35 and a deadband of
  // 2, 34.0 does not lock yet, 32.9 (below 33) does, 36.9 stays locked and 37.0 frees. Around 80
  // the same happens mirrored: 82.1 locks, 78.1 holds, 78.0 frees.
  struct Case { double oat; int status; } cases[] = {
      {34.0, 2}, {32.9, 7}, {36.9, 7}, {37.0, 2}, {82.1, 8}, {78.1, 8}, {78.0, 2}};
  for (const Case& c : cases) {
    Anlg(oat, c.oat);
    Run(1);
    EXPECT_EQ(c.status, Status()) << c.oat;
  }
}

// The outside-humidity lockout is its own bit (value 2) beside the temperature lockout: with both
// set, humid outside air locks the damper (status 9) while the temperature allows it, and dry air
// frees it again.
TEST_F(HvacDamper, HumidityLockoutBesideTheTemperatureLockout) {
  Point(hvdm_outside_damper, 1);
  const int rh = Point(hvdh_outside_humidity, 1);
  Schedule(0, 2359);
  ASSERT_EQ(AOK, Db_putval(1 | 2, hvdm_amb_lockout_enable, 1));
  Putf(hvdm_amb_lockout_sp, 35.0, 1);
  Putf(hvdm_econ_cntl_temp, 80.0, 1);
  Putf(rtc_dmpr_hum_lock_sp_high, 70.0, 1);
  Putf(hvdm_econ_hum_deadband, 2.0, 1);
  Put(hvdm_pre_delay, 0, 1);
  Put(hvdm_pst_delay, 0, 1);
  Start();
  // The outside temperature stays at the 50.0 from SetUp, between 35 and 80, so only humidity can
  // lock here. With 70 and a deadband of 2, 75 locks, 71 holds and 67 (below 68) frees.
  struct Case { double rh; int status; } cases[] = {{60.0, 2}, {75.0, 9}, {71.0, 9}, {67.0, 2}};
  for (const Case& c : cases) {
    Anlg(rh, c.rh);
    Run(1);
    EXPECT_EQ(c.status, Status()) << c.rh;
  }
}

TEST_F(HvacDamper, Co2CurveOfAVoltageOutputDamper) {
  const int vo = Point(hvdm_outside_damper_vo, 1);
  const int in = Point(hvdm_inside_co2, 1);
  const int out = Point(hvdm_outside_co2, 1);
  Put(hvac_num_co2_sensors, 1, 1);
  Put(rtc_damper_ctrl_by, 1, 1);
  Put(hvdm_damper_co2_cntl_enabl, 1, 1);
  Putf(hvdm_min_pos_a_ppm, 500.0, 1);
  Putf(hvdm_min_pos_a_pos, 10.0, 1);
  Putf(hvdm_min_pos_b_ppm, 800.0, 1);
  Putf(hvdm_min_pos_b_pos, 20.0, 1);
  Put(hvdm_vo_algo_interval, 1, 1);
  Anlg(out, 400.0);
  Start();
  // The curve works on inside minus outside CO2, with 400 outside: 800 gives 400, below point A,
  // so 10; 1050 gives 650, halfway from 500 to 800, so 15; 1300 gives 900, past point B, so 20.
  struct Case { double inside; double pos; } cases[] = {{800.0, 10.0}, {1050.0, 15.0}, {1300.0, 20.0}};
  for (const Case& c : cases) {
    Anlg(in, c.inside);
    Run(2);
    EXPECT_EQ(4, Status()) << c.inside;
    EXPECT_NEAR(c.pos, Db_getfval(anlg_current_value, BPINDEX, vo), 0.05) << c.inside;
  }
}

TEST_F(HvacDamper, EconomiserByTemperatureOpensARelayDamper) {
  const int relay = Point(hvdm_outside_damper, 1);
  const int mixed = Point(hvdm_mixed_air_snsr, 1);
  Put(hvdm_damper_econ_cntl_enabl, 1, 1);
  Put(hvdm_econ_cntl_mthd, 3, 1);
  Putf(hvdm_econ_temp_deadband, 1.0, 1);
  Put(hvdm_econ_mix_or_sup_target, 55, 1);
  Put(hvdm_temp_cntl_method, 3, 1);
  Putf(hvcl_target, 74.0, 1, 1);
  Put(hvdm_pre_delay, 0, 1);
  Put(hvdm_pst_delay, 0, 1);
  Anlg(mixed, 60.0);
  Zone(76.0);                       // cooling needed
  Anlg(oat, 60.0);                  // outside colder than inside: allowed
  Start();
  Run(2);
  EXPECT_EQ(5, Status());
  Run(1);
  EXPECT_EQ(1, Digi(relay));
  Anlg(mixed, 50.0);                // mixed air below its target: closed again
  Run(2);
  EXPECT_EQ(3, Status());
  // Mixed air goes back above its target of 55, so that only the warm outside air can keep the
  // damper closed.
  Anlg(mixed, 60.0);
  Anlg(oat, 80.0);                  // outside warmer: not allowed
  Run(2);
  EXPECT_EQ(3, Status());
}

class HvacReheat : public HvacTest {
 protected:
  void SetUp() override {
    HvacTest::SetUp();
    hum = Point(glob_inside_humidity, 1);
    Put(hvac_num_humi_sensors, 1, 1);
    Put(hvdh_type, 3, 1);
    Put(hvdh_cntl_mthd, 0, 1);
    Put(hvdh_num_of_dh_stages, 1, 1);
    relay = Point(hvdh_staging_outp, 1, 1);
    Put(hvdh_predelay_interval, 1, 1, 1);
    Put(hvdh_postdelay_interval, 2, 1, 1);
    Anlg(hum, 45.0);
    Start();
  }
  int Stage() { return Get(hvac_dehum_status, 1, 1); }
  int hum = 0, relay = 0;
};

TEST_F(HvacReheat, StageStartsAboveTheBandAndStopsBelowIt) {
  Run(1);
  EXPECT_EQ(8, Stage());
  // SetUp writes no humidity setpoint, so the 50 % comes from the value already in the database.
  Anlg(hum, 52.0);   // 50 % + 2: not above the band
  Run(5);
  EXPECT_EQ(8, Stage());
  Anlg(hum, 52.5);
  Run(1);
  EXPECT_EQ(14, Stage());
  // The Run above used the first of the 60 pre-delay seconds, which leaves 59.
  EXPECT_NEAR(59, Until([&] { return Stage() == 5; }), 1);
  Run(1);
  EXPECT_EQ(1, Digi(relay));
  EXPECT_EQ(11, Get(hvac_status));
  Anlg(hum, 48.5);   // inside the band: keeps dehumidifying
  Run(5);
  EXPECT_EQ(5, Stage());
  // The lower edge itself, 50 - 2, already stops the stage, whereas 52.0 at the upper edge did not
  // start it.
  Anlg(hum, 48.0);
  Run(1);
  EXPECT_EQ(15, Stage());
  EXPECT_NEAR(119, Until([&] { return Stage() == 8; }), 1);
  Run(1);
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(4, Get(hvac_status));
}

}  // namespace
