// Water-cooled condenser: proof verification of the tower fan, the mixing valve's high-pressure
// override, the water-supply pumps' switch-over on loss of flow and their alternation.
#include "tests/control/refr_fixture.h"

namespace {

class WccTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Condenser_startup();
    Put(rfcd_cond_style, 3, 1);
    dsch = Wired(rfcd_dsch_psi, 1);
    Put(rfcd_wcc_ctrl_water_supply, 1, 1);
    Put(rfcd_wcc_pump_flow_chk_dly, 3, 1);
    Put(rfcd_wcc_alt_pump_interval, 12, 1);
    pump[1] = Wired(rfcd_wcc_pump_ctrl, 1, 1);
    valve = Wired(rfcd_wcc_temp_valve, 1);
    Put(rfcd_wcc_ctrl_snsr_type, 0, 1);
    Putf(rfcd_target_dsch_psi_sp, 200.0, 1);
    Putf(rfcd_high_pressure_sp, 275.0, 1);
    Putf(rfcd_high_pressure_deadb, 25.0, 1);
    Db_putval(1800, syst_current_day_sec);
    Reset();
  }
  void Reset() {
    Refr_set_rack(1);
    Condenser_mode3_reset();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Condenser_stage();
    }
  }
  float Valve() { return Db_getfval(anlg_current_value, BPINDEX, valve); }
  int Status() { return Get(rfcd_algo_status, 1); }
  int dsch = 0, valve = 0;
  int pump[3] = {};
};

TEST_F(WccTest, TowerFanVerifiesItsProofForTwentySteps) {
  Put(rfcd_wcc_ctrl_cooling_tower, 1, 1);
  Put(rfcd_wcc_tower_fan_control, 0, 1);
  Putf(rfcd_wcc_tower_fan_ci_sp, 60.0, 1);
  Putf(rfcd_wcc_tower_fan_co_sp, 50.0, 1);
  const int sump = Wired(rfcd_wcc_tower_sump_temp, 1);
  const int fan = Wired(rfcd_wcc_tower_fan, 1);
  const int proof = Wired(rfcd_wcc_tower_fan_proof, 1);
  Set_digi(proof, 0);
  Set_anlg(sump, 55.0);
  Step();
  EXPECT_EQ(0, Get(rfcd_wcc_tower_fan_status, 1));
  Set_anlg(sump, 65.0);
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_EQ(4, Get(rfcd_wcc_tower_fan_status, 1)) << i;   // on, verifying
  }
  EXPECT_EQ(1, Digi(fan));
  Set_digi(proof, 1);
  Step();
  EXPECT_EQ(3, Get(rfcd_wcc_tower_fan_status, 1));
  // Off with the proof still showing: verifying for 20 steps, then "off, no response".
  Set_anlg(sump, 45.0);
  Step(21);
  EXPECT_EQ(1, Get(rfcd_wcc_tower_fan_status, 1));
  Step();
  EXPECT_EQ(2, Get(rfcd_wcc_tower_fan_status, 1));
  EXPECT_EQ(0, Digi(fan));
}

TEST_F(WccTest, HighPressureDrivesTheValveOpenUntilBelowTheBand) {
  Set_anlg(dsch, 200.0);
  Step(5);
  EXPECT_EQ(1, Digi(pump[1]));
  EXPECT_LT(Valve(), 100.0f);
  struct { double psi; int status; bool full; } rows[] = {
      {275.0, 9, true},    // reaches the limit: override
      {260.0, 9, true},    // inside the band: held
      {250.0, -1, true},   // at limit - band: released (the opening is kept this step)
      {150.0, -1, false},  // the regulator has the valve again
  };
  for (const auto& r : rows) {
    Set_anlg(dsch, r.psi);
    Step();
    if (r.status >= 0) { EXPECT_EQ(r.status, Status()) << r.psi; }
    if (r.status < 0) { EXPECT_NE(9, Status()) << r.psi; }
    EXPECT_EQ(r.full, Valve() >= 100.0f) << r.psi;
  }
}

TEST_F(WccTest, LossOfFlowSwitchesToStandbyThenLocksBothOff) {
  Put(rfcd_wcc_use_alt_pumps, 1, 1);
  pump[2] = Wired(rfcd_wcc_pump_ctrl, 1, 2);
  const int flow = Wired(rfcd_wcc_water_flow, 1);
  Reset();
  Set_digi(flow, 1);
  Set_anlg(dsch, 200.0);
  Step(5);
  EXPECT_EQ(1, Digi(pump[1]));
  EXPECT_EQ(0, Digi(pump[2]));
  EXPECT_EQ(0, Get(rfcd_wcc_pump_switch_state, 1));
  Set_digi(flow, 0);
  Step();
  EXPECT_EQ(1, Get(rfcd_wcc_pump_switch_state, 1));   // to the standby pump
  EXPECT_EQ(0, Digi(pump[1]));
  EXPECT_EQ(1, Digi(pump[2]));
  EXPECT_EQ(7, Status());   // "Pump On-No Flow"
  Step();
  EXPECT_EQ(6, Status());   // flow-check delay after the change
  Step(3);
  EXPECT_EQ(3, Get(rfcd_wcc_pump_switch_state, 1));   // no flow on either pump
  Step();
  EXPECT_EQ(0, Digi(pump[1]));
  EXPECT_EQ(0, Digi(pump[2]));
  EXPECT_EQ(8, Status());
}

TEST_F(WccTest, StandbyPumpWithFlowIsLockedOn) {
  Put(rfcd_wcc_use_alt_pumps, 1, 1);
  pump[2] = Wired(rfcd_wcc_pump_ctrl, 1, 2);
  const int flow = Wired(rfcd_wcc_water_flow, 1);
  Reset();
  Set_digi(flow, 1);
  Step(5);
  Set_digi(flow, 0);
  Step();
  Set_digi(flow, 1);
  Step(4);
  EXPECT_EQ(2, Get(rfcd_wcc_pump_switch_state, 1));
  EXPECT_EQ(1, Digi(pump[2]));
  EXPECT_EQ(11, Get(rfcd_wcc_pump_status, 1, 2));   // locked on
  EXPECT_EQ(10, Get(rfcd_wcc_pump_status, 1, 1));   // locked off
}

TEST_F(WccTest, DutyPumpAlternatesOnHoursThatAreMultiplesOfTheInterval) {
  Put(rfcd_wcc_use_alt_pumps, 1, 1);
  pump[2] = Wired(rfcd_wcc_pump_ctrl, 1, 2);
  Reset();
  Step(5);
  const int first = Digi(pump[1]) ? 1 : 2;
  struct { int32_t tot_hours; int32_t day_sec; bool swap; } rows[] = {
      {1000 * 12 + 1, 3600, false},   // a full hour, not a multiple of 12
      {1000 * 12, 3601, false},       // not on the hour
      {1000 * 12, 3600 * 4, true},
  };
  int duty = first;
  for (const auto& r : rows) {
    Db_putval(r.tot_hours * 3600, syst_current_tot_sec);
    Db_putval(r.day_sec, syst_current_day_sec);
    Step();
    Db_putval(r.day_sec + 1, syst_current_day_sec);
    Step(4);
    if (r.swap) duty = duty == 1 ? 2 : 1;
    EXPECT_EQ(1, Digi(pump[duty])) << r.tot_hours;
    EXPECT_EQ(0, Digi(pump[duty == 1 ? 2 : 1])) << r.tot_hours;
  }
}

}  // namespace
