// HVAC task and unit pass: start-up steps, cycle pacing, sensor combination, shutdowns, load shed
// and the outputs of a unit that is down.
#include "tests/control/hvac_fixture.h"

namespace {

TEST_F(HvacTest, StartStopRestartSteps) {
  Init();
  EXPECT_EQ(1, Hvac_start_state());
  Put(hvac_status, 9, 1);
  Init();
  EXPECT_EQ(2, Hvac_start_state());
  EXPECT_EQ(4, Get(hvac_status));          // initialised
  EXPECT_EQ(8, Get(hvac_cool_status, 1, 3));
  EXPECT_EQ(2, Get(hvac_fan_status));
  EXPECT_NEAR(10, Read_timer(Hvac_timer()), 1);
  Init();
  EXPECT_EQ(3, Hvac_start_state());
  Put(hvac_status, 9, 1);
  Init();
  EXPECT_EQ(2, Hvac_start_state());
  EXPECT_EQ(9, Get(hvac_status));          // restart without a second initialisation
}

TEST_F(HvacTest, CyclePacedByTheAlgorithmInterval) {
  Put(syst_hvac_algo_interval, 3);
  Start();
  Zone(70.0);
  Run(2);
  EXPECT_EQ(0.0f, Getf(hvac_calc_cool_temp));
  Run(1);
  EXPECT_FLOAT_EQ(70.0f, Getf(hvac_calc_cool_temp));
  // A unit that does not exist, or lies beyond the unit count, is never processed.
  Zone(71.0);
  Put(hvac_ahu_exists, 0, 1);
  Run(3);
  EXPECT_FLOAT_EQ(70.0f, Getf(hvac_calc_cool_temp));
}

TEST_F(HvacTest, SensorCombination) {
  const int s2 = Point(hvac_zone_temp, 1, 2), s3 = Point(hvac_zone_temp, 1, 3);
  const int ret = Point(hvac_return_air_snsr, 1, 1);
  Put(hvac_num_retn_sensors, 1, 1);
  Anlg(ret, 80.0);
  Put(hvac_num_zone_sensors, 3, 1);
  Zone(22.0);
  Anlg(s2, 10.0);
  Anlg_error(s2, 1);
  Anlg(s3, 25.0);
  struct Case { int method; float want; } cases[] = {{0, 22.0f}, {1, 25.0f}, {2, 23.5f}, {5, 25.0f}};
  Hvac_set_unit(1);
  for (const Case& c : cases) {
    Put(hvac_cool_cntl_method, c.method, 1);
    float v = 0;
    EXPECT_TRUE(Hvac_control_temp(&v, 1)) << c.method;
    EXPECT_FLOAT_EQ(c.want, v) << c.method;
    EXPECT_EQ(2, Get(hvac_calc_cool_cntl)) << c.method;
  }
  // All sensors faulty: 0.0 written, the return air is used.
  Anlg_error(zone, 1);
  Anlg_error(s3, 1);
  Put(hvac_cool_cntl_method, 2, 1);
  float v = 0;
  EXPECT_FALSE(Hvac_calc_zone_temp(&v, 1));
  EXPECT_TRUE(Hvac_control_temp(&v, 0));
  EXPECT_FLOAT_EQ(80.0f, v);
  EXPECT_EQ(1, Get(hvac_calc_heat_cntl));
  // Method 7 reads sensor 5, which names no point: nothing.
  Put(hvac_cool_cntl_method, 7, 1);
  EXPECT_FALSE(Hvac_calc_zone_temp(&v, 1));
  // A count of 1 uses sensor 1 whatever the method.
  Anlg_error(zone, 0);
  Put(hvac_num_zone_sensors, 1, 1);
  Put(hvac_heat_cntl_method, 0, 1);
  EXPECT_TRUE(Hvac_control_temp(&v, 0));
  EXPECT_FLOAT_EQ(22.0f, v);
  EXPECT_EQ(2, Get(hvac_calc_heat_cntl));
}

TEST_F(HvacTest, EnthalpyFormula) {
  EXPECT_NEAR(28.2, Enthalpy_f(75, 50), 0.1);
  EXPECT_EQ(0.0f, Enthalpy_f(25, 50));
  EXPECT_EQ(0.0f, Enthalpy_f(75, -1));
}

TEST_F(HvacTest, HighSupplyLockoutHysteresis) {
  Hvac_set_unit(1);
  Hvac_dims[DK_AHHRS] = 1;
  Put(hvac_high_supply_lockout, 1, 1);
  Putf(hvac_high_supply_setpoint, 120.0, 1);
  Putf(hvac_high_supply_deadband, 4.0, 1);
  EXPECT_EQ(1, Hvac_high_supply_check(122.1f));
  EXPECT_EQ(0, Hvac_high_supply_check(121.9f));
  Put(hvac_heat_status, 13, 1, 1);
  EXPECT_EQ(1, Hvac_high_supply_check(118.0f));
  EXPECT_EQ(0, Hvac_high_supply_check(117.9f));
}

// Each drive reset is counted over the period of the unit's own fan-reset alarm slot, so the count
// grows with the resets that lie within it.
TEST_F(HvacTest, FanDriveResetsAreCountedForTheirAlarm) {
  const int slot = 3;   // configuration slot of the unit's alarm 64
  Db_putval(64, acfg_lookup, slot + 1);
  Db_putval(60, acfg_time_count, slot + 1);
  Db_putval(1, acfg_time_unit, slot + 1);   // minutes
  Put(almh_fan_hi_resets, slot, 1);
  Put(hvfn_inv_max_resets, 10, 1);
  const int fault = Point(hvfn_inv_fault, 1);
  Digi(fault, 1);
  Hvac_set_unit(1);
  for (int k = 1; k <= 3; ++k) {
    Hu().inv_state = 0;   // the drive is back from its last reset and faults again
    Hvac_fan_inverter(1);
    EXPECT_EQ(k, Get(almh_cyc_fan_count)) << k;
  }
}

}  // namespace
