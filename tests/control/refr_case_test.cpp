// Case control of standard circuits: the state machine through refrigeration, defrost, drip,
// override and shutdown; control temperature; the regulating valve; the build switches on and off.
#include "tests/control/refr_fixture.h"

namespace {

class CaseTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 2, 1);
    Put(rfct_type, 0, 1, 1);
    // A new standard circuit starts without temperature control: the cases switch a solenoid.
    Put(rfct_temp_cntl_enabl, 1, 1, 1);
    Put(rfct_num_of_sensors_per_circ, 2, 1, 1);
    case_temp[1] = Point(rfct_case_temp, 1, 1, 1);
    case_temp[2] = Point(rfct_case_temp, 1, 1, 2);
    relay = Point(rfct_temp_cntl, 1, 1);
    defr = Point(rfct_defr, 1, 1);
    mon = Point(rfct_mon_defr_oi, 1, 1);
    fan = Point(rfct_fan_cntl, 1, 1);
    Put(rfct_mon_defr_oi_enab, 1, 1, 1);
    Put(almr_defrost_delay, 1, 1, 1);   // drip one minute
    Putf(rfct_target_temp, 35.0, 1, 1);
    Putf(rfct_temp_range, 2.0, 1, 1);
    Set_anlg(case_temp[1], 36.0);
    Set_anlg(case_temp[2], 38.0);
    Refr_circuit_startup();
  }
  // One circuit step a second, with the task's timers ticked before it.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Db_putval(++now, syst_current_on_sec);
      Refr_tick_timers();
      Refr_set_rack(1);
      Refr_set_group(1);
      Refr_set_circuit(1);
      Case_type0_control();
    }
  }
  int State() { return Get(rfct_algo_status, 1, 1); }
  int case_temp[3] = {};
  int relay = 0, defr = 0, mon = 0, fan = 0;
};

TEST_F(CaseTest, RefrigeratesThenDefrostsOnMonitorInputDripsAndReturns) {
  Step();
  EXPECT_EQ(0, State());
  EXPECT_EQ(1, Digi(relay));
  // Termination "None": the defrost follows the monitor input.
  Put(rfct_defr_term_type, 3, 1, 1);
  Set_digi(mon, 1);
  Step(5);
  EXPECT_EQ(3, State());
  Set_digi(mon, 0);
  Step();
  EXPECT_EQ(2, State());
  Step(59);
  EXPECT_EQ(2, State());
  Step(2);
  EXPECT_EQ(0, State());
  // The post-defrost suction hold runs after the drip.
  EXPECT_TRUE(Timer_running(&Refr_timers.circuit[0][0][CT_SUCTION_HOLD]));
}

TEST_F(CaseTest, TemperatureTerminationEndsDefrostWhileInputStillOn) {
  Put(rfct_defr_term_type, 1, 1, 1);    // case sensors
  Put(rfct_defr_term_method, 1, 1, 1);  // any sensor above ends it
  Putf(rfct_defr_temp_term_sp, 50.0, 1, 1);
  Set_digi(mon, 1);
  Step();
  EXPECT_EQ(3, State());
  Step(3);
  EXPECT_EQ(3, State());
  Set_anlg(case_temp[2], 51.0);
  Step();
  EXPECT_EQ(2, State());
}

TEST_F(CaseTest, TerminationMethodThreeKeepsGoingWithOneCaseStillCold) {
  Put(rfct_defr_term_type, 1, 1, 1);
  Put(rfct_term_output_each_case, 1, 1, 1);   // method 3 needs an output per case
  Put(rfct_defr_term_method, 3, 1, 1);
  Putf(rfct_defr_temp_term_sp, 50.0, 1, 1);
  Set_anlg(case_temp[1], 55.0);
  Set_anlg(case_temp[2], 45.0);
  Set_digi(mon, 1);
  Step(2);
  EXPECT_EQ(3, State());
  EXPECT_EQ(0, Refr.circ[0][0].term_flags[0]);
  EXPECT_EQ(1, Refr.circ[0][0].term_flags[1]);
}

TEST_F(CaseTest, ManualDefrostRequestWithTransientReset) {
  // The reset of transient states spares the manual defrost: it runs its time, then drips, and
  // the request is taken back.
  Put(rfct_manual_defr_interval, 1, 1, 1);
  Put(rfct_defr_term_type, 3, 1, 1);
  Put(rfct_manual_defr_state, 1, 1, 1);
  Step();
  EXPECT_EQ(4, State());
  EXPECT_EQ(1, Get(rfct_manual_defr_state, 1, 1));
  Step(58);
  EXPECT_EQ(4, State());
  Step(2);
  EXPECT_EQ(2, State());
  EXPECT_EQ(0, Get(rfct_manual_defr_state, 1, 1));
}

TEST_F(CaseTest, ManualDefrostWithoutTransientResetRunsItsTimeThenDrips) {
  Refr_build.case_reset_transient_states = false;
  Put(rfct_manual_defr_interval, 2, 1, 1);
  Put(rfct_defr_term_type, 3, 1, 1);
  Put(rfct_manual_defr_state, 1, 1, 1);
  Step();
  EXPECT_EQ(4, State());
  Step(118);
  EXPECT_EQ(4, State());
  Step(2);
  EXPECT_EQ(2, State());
  EXPECT_EQ(0, Get(rfct_manual_defr_state, 1, 1));
  Step(62);
  EXPECT_EQ(0, State());
}

TEST_F(CaseTest, PumpOutThenDefrostThenDrip) {
  Refr_build.case_reset_transient_states = false;
  Put(rfct_pump_out_enabl, 1, 1, 1);
  Put(rfct_defr_pump_out_interval, 1, 1, 1);
  Put(rfct_defr_term_type, 3, 1, 1);
  Put(rfct_manual_defr_interval, 1, 1, 1);
  Put(rfct_manual_defr_state, 1, 1, 1);
  Step();
  EXPECT_EQ(8, State());
  Step(61);
  EXPECT_EQ(4, State());   // the manual request goes on as a manual defrost
  Put(rfct_manual_defr_state, 2, 1, 1);
  Step();
  EXPECT_EQ(2, State());
}

TEST_F(CaseTest, OperatorOverrideHoldsStateUntilReleased) {
  Step();
  Set_override(relay, 2);
  Set_digi(relay, 1);
  Set_digi(mon, 1);
  Step(3);
  EXPECT_EQ(5, State());   // no transition runs under override
  Set_digi(relay, 0);
  Step();
  EXPECT_EQ(6, State());
  // Released: the state passes through 1 and, with no device alarm, on to 0 in the same step.
  Set_override(relay, 0);
  Set_digi(mon, 0);
  Step();
  EXPECT_EQ(0, State());
}

// The circuit's alarm-override input is read by its point index: each pass stamps the case-alarm
// time; a change to on holds the case alarms for 100 seconds, a change to off for the delay.
TEST_F(CaseTest, AlarmOverrideInputStartsTheOverride) {
  const int in = Point(rfct_mon_digi_oi, 1, 2);   // an input circuit 1 uses for nothing else
  Put(rfct_alarm_override_enabled, 1, 1, 1);
  Put(rfct_alarm_override_oi_bpidx, in, 1, 1);
  Put(almr_override_delay, 3, 1);
  Put(syst_current_tot_sec, 123456);
  Set_digi(in, 1);
  Step();
  EXPECT_EQ(123456, Get(syst_timestamp_io_case_alarms));
  EXPECT_EQ(100, *Ct_timer(CT_ALARM_OVERRIDE));
  Step();   // no change: the timer only runs on
  EXPECT_EQ(99, *Ct_timer(CT_ALARM_OVERRIDE));
  Set_digi(in, 0);
  Step();
  EXPECT_EQ(Minutes_to_ticks(3), *Ct_timer(CT_ALARM_OVERRIDE));
}

TEST_F(CaseTest, ShutdownInputSwitchesRelayOffAndStateResets) {
  Put(rfct_shutdown_oi_type, 1, 1, 1);
  Put(rfct_fan_control_enable, 1, 1, 1);
  const int sd = Point(rfct_shutdown_circ, 1, 1);
  fan = Point(rfct_fan_cntl, 1, 1);
  relay = Point(rfct_temp_cntl, 1, 1);
  Step();
  EXPECT_EQ(1, Digi(relay));
  EXPECT_EQ(1, Digi(fan));
  Set_digi(sd, 1);
  Refr_build.case_reset_transient_states = false;
  Step();
  EXPECT_EQ(7, State());
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(0, Digi(fan));
  Set_digi(sd, 0);
  Step();
  EXPECT_EQ(1, State());
}

TEST_F(CaseTest, ThermostatSwitchCutsOutBelowBandAndInAboveIt) {
  Refr_build.case_thermostat_control = true;
  Put(rfct_num_of_sensors_per_circ, 1, 1, 1);
  case_temp[1] = Point(rfct_case_temp, 1, 1, 1);
  relay = Point(rfct_temp_cntl, 1, 1);
  Set_anlg(case_temp[1], 34.0);
  Step();
  EXPECT_EQ(0, State());
  Set_anlg(case_temp[1], 32.9);
  Step();
  EXPECT_EQ(1, State());
  EXPECT_EQ(0, Digi(relay));
  Set_anlg(case_temp[1], 36.9);
  Step();
  EXPECT_EQ(1, State());
  Set_anlg(case_temp[1], 37.0);
  Step();
  EXPECT_EQ(0, State());
  // With the switch off, the temperature never moves the state.
  Refr_build.case_thermostat_control = false;
  Set_anlg(case_temp[1], 20.0);
  Step();
  EXPECT_EQ(0, State());
}

TEST_F(CaseTest, DefrostOutputsSwitchRelaysAndDelayFans) {
  Refr_build.case_defrost_outputs = true;
  Put(rfct_fan_control_enable, 1, 1, 1);
  fan = Point(rfct_fan_cntl, 1, 1);
  Put(rfct_defr_fans_on_during_def, 0, 1, 1);
  Put(rfct_defr_fan_delay_cntl, 1, 1, 1);
  Put(rfct_defr_strt_fan_ontime, 1, 1, 1);
  Put(rfct_defr_fan_delay_time_sp, 2, 1, 1);
  Put(rfct_defr_type, 4, 1, 1);
  Put(rfct_defr_term_type, 3, 1, 1);
  Put(rfct_defr_dripdown_interval, 30, 1, 1);
  Step();
  EXPECT_EQ(1, Digi(fan));
  Set_digi(mon, 1);
  Step();
  EXPECT_EQ(3, State());
  EXPECT_EQ(1, Digi(defr));
  EXPECT_EQ(0, Digi(relay));
  EXPECT_EQ(0, Digi(fan));
  Set_digi(mon, 0);
  Step();
  EXPECT_EQ(2, State());
  Step();
  EXPECT_EQ(0, Digi(defr));
  // The drip length is the dripdown interval the outputs started.
  Step(30);
  EXPECT_EQ(0, State());
  EXPECT_EQ(0, Digi(fan));   // the fan delay holds the fans off
  Step(120);
  EXPECT_EQ(1, Digi(fan));
}

TEST_F(CaseTest, DefrostOutputsSwitchOffLeavesRelaysAlone) {
  Put(rfct_defr_term_type, 3, 1, 1);
  Set_digi(mon, 1);
  Step(2);
  EXPECT_EQ(3, State());
  EXPECT_EQ(0, Digi(defr));   // the defrost relay is not switched in this build
}

TEST_F(CaseTest, HotGasDefrostSwitchesAndReleasesRackMasterValve) {
  Refr_build.case_defrost_outputs = true;
  const int master = Point(rfct_defr_mast_hot_gas_vlv, 1);
  Put(rfct_defr_type, 1, 1, 1);
  Put(rfct_defr_term_type, 3, 1, 1);
  Set_digi(mon, 1);
  Step(2);
  EXPECT_EQ(1, Digi(defr));
  EXPECT_EQ(1, Digi(master));
  EXPECT_EQ(1, Refr.hot_gas_use[0]);
  Set_digi(mon, 0);
  Step(2);
  EXPECT_EQ(0, Digi(master));
  EXPECT_EQ(0, Refr.hot_gas_use[0]);
}

TEST_F(CaseTest, FanSafeTimeEndsTemperatureDelay) {
  Refr_build.case_defrost_outputs = true;
  Refr_build.case_fan_safe_time = true;
  Put(rfct_fan_control_enable, 1, 1, 1);
  fan = Point(rfct_fan_cntl, 1, 1);
  Put(rfct_defr_fans_on_during_def, 0, 1, 1);
  Put(rfct_defr_fan_delay_cntl, 1, 1, 1);
  Put(rfct_defr_strt_fan_ontime, 0, 1, 1);   // delay on temperature
  Put(rfct_fan_start_safe_time, 2, 1, 1);
  Put(rfct_defr_term_type, 3, 1, 1);
  Put(rfct_defr_dripdown_interval, 10, 1, 1);
  Putf(rfct_defr_fan_start_temp_sp, 15.0, 1, 1);
  Set_anlg(Point(rfct_anlg_defr_term, 1, 1), 40.0);   // the coil stays warm
  Set_digi(mon, 1);
  Step(2);
  Set_digi(mon, 0);
  Step(15);
  EXPECT_EQ(0, State());
  EXPECT_EQ(0, Digi(fan));
  Step(125);
  EXPECT_EQ(1, Digi(fan));
}

struct SensorCase {
  int sensors, method;
  bool err1, err2;
  double expect;
};
class SelectSensor : public CaseTest, public ::testing::WithParamInterface<SensorCase> {};
TEST_P(SelectSensor, ControlTemperature) {
  const SensorCase& c = GetParam();
  Put(rfct_num_of_sensors_per_circ, c.sensors, 1, 1);
  Put(rfct_temp_cntl_method, c.method, 1, 1);
  Db_putval(c.err1, anlg_value_error, BPINDEX, case_temp[1]);
  Db_putval(c.err2, anlg_value_error, BPINDEX, case_temp[2]);
  Refr_set_rack(1), Refr_set_group(1), Refr_set_circuit(1);
  EXPECT_NEAR(c.expect, Select_case_sensor(), 0.01);
  EXPECT_NEAR(c.expect, Getf(rfct_temp_cntl_value, 1, 1), 0.01);
}
INSTANTIATE_TEST_SUITE_P(Methods, SelectSensor,
                         ::testing::Values(SensorCase{2, 0, false, false, 36.0},
                                           SensorCase{2, 1, false, false, 38.0},
                                           SensorCase{2, 2, false, false, 37.0},
                                           SensorCase{2, 4, false, false, 38.0},
                                           SensorCase{2, 1, false, true, 36.0},
                                           SensorCase{2, 0, true, true, 444.4},
                                           SensorCase{2, 2, true, true, 444.4},
                                           SensorCase{2, 4, false, true, 444.4},
                                           SensorCase{1, 1, false, false, 36.0}));

class ValveTest : public CaseTest {
 protected:
  void SetUp() override {
    CaseTest::SetUp();
    Put(rfct_num_of_sensors_per_circ, 1, 1, 1);
    valve = Point(rfct_temp_cntl_vo, 1, 1);
    Refr_set_rack(1), Refr_set_group(1), Refr_set_circuit(1);
  }
  float Opening() { return Db_getfval(anlg_current_value, BPINDEX, valve); }
  int valve = 0;
};

TEST_F(ValveTest, StartUpOpensFullyThenStartsFromLearnedOpening) {
  Case_outputs_update(3);
  EXPECT_FLOAT_EQ(40.0f, Cw().valve.learned);
  Set_anlg(case_temp[1], 44.0);   // 9.0 above the target
  Case_outputs_update(0);
  EXPECT_FLOAT_EQ(100.0f, Opening());
  Set_anlg(case_temp[1], 35.8);   // error 0.8: leaves the start-up
  Case_outputs_update(0);
  EXPECT_EQ(0, Cw().valve.startup);
  // P = (0.8 - 0.1) x 1.5 = 1.05; the integral starts from 40 and adds 0.8 x 1.5 / 60.
  EXPECT_NEAR(40.0 + 1.05 + 0.02, Opening(), 0.06);
}

TEST_F(ValveTest, SmallErrorMovesOnlyTheIntegral) {
  Cw().valve.startup = 0;
  Cw().valve.integral = 30.0f;
  Cw().valve.last_temp = 35.1f;
  Set_anlg(case_temp[1], 35.1);   // e = 0.1: no proportional part
  Case_outputs_update(0);
  EXPECT_NEAR(30.0 + 0.1 * 1.5 / 60, Cw().valve.integral, 1e-4);
  EXPECT_NEAR(30.0, Opening(), 0.05);
}

TEST_F(ValveTest, OverrideValueWrittenInEveryModeAndCloseOtherwise) {
  Db_putval(2, anlg_override_status, BPINDEX, valve);
  Db_putval(55, anlg_override_value, BPINDEX, valve);
  for (int mode : {0, 1, 2, 4}) {
    Set_anlg(valve, 0);
    Case_outputs_update(mode);
    EXPECT_NEAR(55.0, Opening(), 0.01) << mode;
  }
  Db_putval(0, anlg_override_status, BPINDEX, valve);
  Case_outputs_update(4);
  EXPECT_NEAR(100.0, Opening(), 0.01);
  Case_outputs_update(1);
  EXPECT_NEAR(0.0, Opening(), 0.01);
}

TEST_F(ValveTest, NoValveFullyResetsRecord) {
  Refr_set_circuit(2);
  Cw().valve.learned = 12.0f;
  Case_outputs_update(0);
  EXPECT_FLOAT_EQ(40.0f, Cw().valve.learned);
  EXPECT_EQ(1, Cw().valve.startup);
}

}  // namespace
