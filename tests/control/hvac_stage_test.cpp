// HVAC stage sequencing with its timing rules, shutdowns and load shed, seen through the unit's
// statuses and relay outputs.
#include "tests/control/hvac_fixture.h"

#include <string>

#include "port/PORT.h"

namespace {

class HvacStages : public HvacTest {
 protected:
  void SetUp() override {
    HvacTest::SetUp();
    Put(hvcl_num_of_cool_stages, 2, 1);
    Put(hvht_num_of_htrm_stages, 2, 1);
    for (int s = 1; s <= 2; ++s) {
      cool[s] = Point(hvcl_cool_stages_outp, 1, s);
      heat[s] = Point(hvht_htrm_stages, 1, s);
      Put(hvcl_predelay_interval, 1, 1, s);
      Put(hvcl_postdelay_interval, 2, 1, s);
      Put(hvht_predelay_interval, 1, 1, s);
      Put(hvht_postdelay_interval, 1, 1, s);
    }
    Putf(hvcl_target, 74.0, 1, 1);
    Putf(hvcl_target, 76.0, 1, 2);
    Putf(hvht_target, 68.0, 1, 1);
    Putf(hvht_target, 66.0, 1, 2);
    Start();
  }
  int Cool(int s) { return Get(hvac_cool_status, 1, s); }
  int Heat(int s) { return Get(hvac_heat_status, 1, s); }
  int Relay(int n) { return Digi(n); }
  int cool[3] = {}, heat[3] = {};
  static std::string& Diag() {
    static std::string text;
    return text;
  }
};

// The maximum-suction lock holds cooling while the suction pressure point reads above its setpoint
// (85.0 psi unless set).
TEST_F(HvacStages, MaxSuctionLockComparesTheSuctionPressureWithItsSetpoint) {
  EXPECT_NEAR(85.0, Getf(hvcl_max_suction_setpoint, 1), 0.01);
  Put(hvcl_max_suction_index, zone, 1);   // the zone sensor stands in as the suction point
  ASSERT_EQ(zone, Get(hvcl_max_suction_index, 1));
  Zone(80.0);
  Run(3);
  EXPECT_NE(13, Cool(1));
  Zone(90.0);
  Run(3);
  EXPECT_EQ(13, Cool(1));
  Zone(80.0);
  Run(3);
  EXPECT_NE(13, Cool(1));
}

TEST_F(HvacStages, CoolingStagesUpAndDownWithDelays) {
  Zone(72.0);
  Run(3);
  EXPECT_EQ(8, Cool(1));
  EXPECT_EQ(7, Get(hvac_fan_status));   // continuous fan during store hours
  EXPECT_EQ(1, Relay(fan));
  Zone(75.5);   // stage 1 needs cooling (>= 75.0), stage 2 not (< 77.0)
  const int t1 = Until([&] { return Cool(1) == 12; });
  EXPECT_NEAR(60, t1, 1);                // the pre-delay
  EXPECT_EQ(6, Get(hvac_status));
  Run(1);
  EXPECT_EQ(6, Cool(1));
  Run(1);
  EXPECT_EQ(5, Cool(1));
  EXPECT_EQ(1, Relay(cool[1]));
  EXPECT_EQ(0, Relay(cool[2]));
  Run(1);
  EXPECT_EQ(5, Get(hvac_status));
  Zone(78.0);
  EXPECT_NEAR(60, Until([&] { return Cool(2) == 5; }), 3);
  EXPECT_EQ(1, Relay(cool[2]));
  // Cooling satisfied: each stage holds for its post-delay, then verifies off.
  Zone(73.5);   // below 75.0 (stage 2) but not below 73.0 (stage 1)
  EXPECT_NEAR(120, Until([&] { return Cool(2) == 9; }), 2);
  EXPECT_EQ(5, Cool(1));
  Run(2);
  EXPECT_EQ(8, Cool(2));
  EXPECT_EQ(0, Relay(cool[2]));
  Zone(70.0);
  EXPECT_NEAR(120, Until([&] { return Cool(1) == 8; }), 3);
  EXPECT_EQ(0, Relay(cool[1]));
  EXPECT_EQ(4, Get(hvac_status));
}

TEST_F(HvacStages, PreDelayRestartsWhenDemandDrops) {
  Zone(75.5);
  Run(30);
  Zone(74.0);   // inside the deadband: the pre-delay is dropped
  Run(1);
  Zone(75.5);
  Run(45);
  EXPECT_EQ(8, Cool(1));
  EXPECT_NEAR(15, Until([&] { return Cool(1) == 12; }), 2);
}

TEST_F(HvacStages, ZeroPreDelayStagesAtOnce) {
  Put(hvcl_predelay_interval, 0, 1, 1);
  Zone(75.5);
  Run(1);
  EXPECT_EQ(12, Cool(1));
}

TEST_F(HvacStages, HeatingStagesAndStatuses) {
  Zone(66.5);   // stage 1 needs heat (<= 67.0); stage 2 not (> 65.0)
  EXPECT_NEAR(60, Until([&] { return Heat(1) == 11; }), 1);
  EXPECT_EQ(9, Get(hvac_status));
  Run(2);
  EXPECT_EQ(7, Heat(1));
  EXPECT_EQ(1, Relay(heat[1]));
  EXPECT_EQ(8, Get(hvac_status));
  EXPECT_EQ(4, Heat(2));
  Zone(64.0);
  EXPECT_NEAR(62, Until([&] { return Heat(2) == 7; }), 2);
  Zone(70.0);
  EXPECT_NEAR(60, Until([&] { return Heat(1) == 5 && Heat(2) == 5; }), 2);
  Run(2);
  EXPECT_EQ(4, Heat(1));
  EXPECT_EQ(0, Relay(heat[1]));
  EXPECT_EQ(0, Relay(heat[2]));
}

TEST_F(HvacStages, ManualOverrideHoldsAStage) {
  Set_override(cool[1], 1);
  Digi(cool[1], 1);
  Run(2);
  EXPECT_EQ(1, Cool(1));
  Set_override(cool[1], 0);
  Run(1);
  EXPECT_EQ(8, Cool(1));
}

TEST_F(HvacStages, ShutdownsPutTheUnitDownAndSwitchOff) {
  Zone(78.0);
  Until([&] { return Cool(2) == 5; });
  const int smoke = Point(hvac_mntr_smoke, 1);
  Put(hvfn_shtdwn_on_smoke_detect, 1, 1);
  Digi(smoke, 1);
  Run(1);
  EXPECT_EQ(1, Get(hvac_status));
  EXPECT_EQ(0, Relay(cool[1]));
  EXPECT_EQ(0, Relay(fan));
  EXPECT_EQ(8, Cool(1));
  EXPECT_EQ(2, Get(hvac_fan_status));
  Digi(smoke, 0);
  Run(1);
  EXPECT_NE(1, Get(hvac_status));
  // Demand limit: 0x85 is an emergency step 5.
  Put(hvac_demand_limit_unit, 0, 1);
  Put(hvac_demand_limit_emer_level, 5, 1);
  Put(dlim_current_step, 0x85, 1);
  Run(1);
  EXPECT_EQ(3, Get(hvac_status));
  Put(dlim_current_step, 0x05, 1);   // the same step against the normal level 11
  Run(1);
  EXPECT_NE(3, Get(hvac_status));
}

// The unit's phase-loss monitor is one of the site's monitor points, chosen by its point number.
// The unit goes down on phase loss and comes back after it, and no cycle reports a database error.
TEST_F(HvacStages, PhaseLossMonitorPutsTheUnitDownQuietly) {
  std::string& diag = Diag();
  Port_set_diag_sink([](const char* t) { Diag() += t; });
  Put(hvac_num_phase_loss_monitors, 2, 1);
  Point(hvac_mntr_phloss_real_point, 1);
  const int monitor = Point(hvac_mntr_phloss_real_point, 2);
  Run(5);   // no monitor chosen yet: nothing to read
  Put(hvac_mntr_phloss_enabl, 1, 1);
  Put(hvac_mntr_phloss, monitor, 1);
  Digi(monitor, 1);
  Run(1);
  EXPECT_EQ(2, Get(hvac_status));   // "Down - Phase Loss"
  EXPECT_EQ(0, Relay(fan));
  Digi(monitor, 0);
  Run(1);
  EXPECT_EQ(4, Get(hvac_status));
  Run(10);
  Port_set_diag_sink(nullptr);
  EXPECT_EQ(diag.find("ERROR("), std::string::npos) << diag;   // a database error
}

TEST_F(HvacStages, LoadShedAndStaggeredRestore) {
  Zone(75.5);
  Until([&] { return Cool(1) == 5; });
  Put(hvac_shed_level, 2, 1);
  Put(hvac_lshd_dly_start, 2, 1);
  Put(lshd_syst_state, 1, 1);
  Put(lshd_vq740_level, 3, 1);
  Put(lshd_manual_override_enable, 1, 1);
  Put(lshd_end_count, 0, 1);
  Run(1);
  EXPECT_EQ(22, Get(hvac_status));
  EXPECT_EQ(1, Db_getval(digi_value_before_lshd, BPINDEX, cool[1]));
  Digi(cool[1], 0);   // switched off by the shed relays
  Put(lshd_vq740_level, 1, 1);
  Run(1);
  EXPECT_EQ(23, Get(hvac_status));
  Put(lshd_end_count, 2, 1);
  Run(1);
  EXPECT_EQ(0, Db_getval(digi_value_before_lshd, BPINDEX, cool[1]));   // restored and forgotten
  EXPECT_EQ(4, Get(hvac_status));
  // The unit stages up again from Off after its pre-delay.
  EXPECT_NEAR(62, Until([&] { return Cool(1) == 5; }), 2);
  EXPECT_EQ(1, Relay(cool[1]));
}

TEST_F(HvacStages, ShedLevelZeroNeverSheds) {
  Put(hvac_shed_level, 0, 1);
  Put(lshd_syst_state, 1, 1);
  Put(lshd_vq740_level, 4, 1);
  Run(2);
  EXPECT_EQ(4, Get(hvac_status));
}

}  // namespace

// A unit heated by a modulating gas valve, on a fresh site's gas valve settings: the valve opens
// at its low-fire position for the low-fire time, then follows its PI controller between the
// minimum and maximum openings.
class HvacGasValve : public HvacTest {
 protected:
  void SetUp() override {
    HvacTest::SetUp();
    Put(hvht_aux_type, 2, 1);
    relay = Point(hvht_gas_valve, 1);
    valve = Point(hvht_gas_valve_vo, 1);
    Putf(hvht_aux_target, 69.0, 1, 1);
    Start();
  }
  int Gas() { return Get(hvac_aux_heat_status, 1, 1); }
  float Output() { return Getf(hvht_gas_pi_output, 1); }
  float Opening() { return Db_getfval(anlg_current_value, BPINDEX, valve); }
  // Brings the valve through low fire to modulation; returns the seconds spent in low fire.
  int Light() {
    EXPECT_GE(Until([&] { return Gas() == 12; }, 10), 0);
    EXPECT_EQ(1, Digi(relay));
    return Until([&] { return Gas() == 7; }, 400);
  }
  int relay = 0, valve = 0;
};

TEST_F(HvacGasValve, FreshSiteSettingsDriveTheValve) {
  Put(hvht_gas_valve_low_fire_pos, 30, 1);
  Zone(60.0);   // far below the target: the zone controller asks for more than the maximum
  Put(hvht_ctrl_gas_from, 1, 1);
  Run(3);
  EXPECT_NEAR(30.0, Output(), 0.01);   // low fire holds the low-fire position
  EXPECT_NEAR(30.0, Opening(), 0.01);
  EXPECT_NEAR(120, Light(), 3);        // two minutes of low fire
  Run(1);
  EXPECT_NEAR(95.0, Output(), 0.01);   // held at the maximum opening
  EXPECT_NEAR(95.0, Opening(), 0.01);
  Zone(68.95);   // inside the controller's zone: no demand, held at the minimum opening
  Run(1);
  EXPECT_NEAR(20.0, Output(), 0.01);
  EXPECT_NEAR(20.0, Opening(), 0.01);
  EXPECT_EQ(7, Gas());
}

// One step of each controller from its bias: output = gain x (error - 0.1) x (1 + 1 / integral
// time), with the zone controller's gain 50.0 and 300 s, the supply controller's 10.0 and 30 s and
// its set point 120.0.
TEST_F(HvacGasValve, EachControllerUsesItsOwnGainAndIntegralTime) {
  const int supply = Point(hvac_supply_air_snsr, 1, 1);
  Put(hvac_num_supp_sensors, 1, 1);
  struct Case {
    int from;
    double zone, supply, expect;
  } cases[] = {
      {1, 68.0, 100.0, 50.0 * 0.9 * (1 + 1.0 / 300)},
      {0, 60.0, 115.0, 10.0 * 4.9 * (1 + 1.0 / 30)},
  };
  for (const Case& c : cases) {
    Put(hvht_ctrl_gas_from, c.from, 1);
    Zone(60.0);
    Anlg(supply, c.supply);
    Light();
    Zone(c.zone);
    Run(1);
    EXPECT_NEAR(c.expect, Output(), 0.06) << c.from;
    EXPECT_NEAR(c.expect, Opening(), 0.06) << c.from;
    Zone(75.0);   // satisfied: the valve closes and the controller starts again from its bias
    Run(3);
    EXPECT_EQ(4, Gas()) << c.from;
    EXPECT_NEAR(0.0, Opening(), 0.01) << c.from;
    Hvac_reset_state();
    Start();
  }
}

// A low-fire time longer than the 16-bit second timer holds is not cut short by the wrap.
TEST_F(HvacGasValve, LongLowFireIsNotCutShort) {
  Put(hvht_gas_valve_low_fire_dur, 1093, 1);   // 65,580 s: 44 s after wrapping
  Zone(60.0);
  EXPECT_GE(Until([&] { return Gas() == 12; }, 10), 0);
  Run(200);
  EXPECT_EQ(12, Gas());
}

// A fresh site's heating settings of every unit, in their units.
TEST_F(HvacGasValve, FreshSiteHeatingDefaults) {
  Db_clear(1, nullptr);
  const struct {
    int pnum;
    double value;
  } cases[] = {
      {hvht_gas_valve_min_open, 20},       {hvht_gas_valve_max_open, 95},    {hvht_gas_valve_low_fire_dur, 2},
      {hvht_gas_supply_target, 120.0},     {hvht_gas_pi_kp, 10.0},           {hvht_gas_pi_tn, 30},
      {hvht_gas_pi_kp_zone, 50.0},         {hvht_gas_pi_tn_zone, 300},       {hvht_gas_pi_output, 0},
      {hvht_ctrl_gas_from, 0},             {hvht_ht_rec_amb_lockout_sp, 70.0}, {hvht_aux_amb_lockout_sp, 70.0},
      {hvht_aux_nsetbk_offset, 5.0},
  };
  for (const auto& c : cases)
    for (int u : {1, 25}) EXPECT_NEAR(c.value, Db_getfval(c.pnum, u), 0.001) << c.pnum << " " << u;
  // The position is kept to a tenth of a percent; the openings are whole percents.
  EXPECT_EQ(AOK, Db_putfval(42.5, hvht_gas_pi_output, 1));
  EXPECT_NEAR(42.5, Db_getfval(hvht_gas_pi_output, 1), 0.001);
  EXPECT_NE(AOK, Db_putval(101, hvht_gas_valve_max_open, 1));
  EXPECT_NE(AOK, Db_putval(2, hvht_ctrl_gas_from, 1));
}
