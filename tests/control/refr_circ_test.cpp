// Circuits: load values and the most loaded case, timed alarm overrides, and the records of
// circuits run by networked case controllers (dropped when no buffer is free, dew-point byte order).
#include "tests/control/refr_fixture.h"

#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"

#include <utility>
#include <vector>

namespace {

class CircTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 2, 1);
    for (int ct = 1; ct <= 2; ++ct) {
      Put(rfct_type, 0, 1, ct);
      Putf(rfct_target_temp, 35.0, 1, ct);
      Putf(rfct_temp_range, 2.0, 1, ct);
    }
    Refr_circuit_startup();
    Refr_set_rack(1), Refr_set_group(1), Refr_set_circuit(1);
  }
  float Load(int ct) { return Db_getfval(rfct_mlc_loadvalue, 1, ct, 1); }
};

TEST_F(CircTest, LoadAtBandEndsAndSmoothing) {
  struct Row { double t; double load; } rows[] = {{33.0, 0.0}, {37.0, 25.0 / 11}, {37.0, 4.3}};
  for (const Row& r : rows) {
    Putf(rfct_temp_cntl_value, r.t, 1, 1);
    Circuit_load_standard();
    EXPECT_NEAR(r.load, Load(1), 0.11) << r.t;
  }
  EXPECT_EQ(1, Db_getval(rfct_mlc_status, 1, 1, 1));
  // A steady temperature at the top of the band approaches 25.
  // (the stored load has tenths, so the smoothing settles within 0.5 of it).
  for (int i = 0; i < 80; ++i) Circuit_load_standard();
  EXPECT_NEAR(25.0, Load(1), 0.55);
}

TEST_F(CircTest, NoLoadInDefrostHoldOrWithMissingSensor) {
  Putf(rfct_temp_cntl_value, 37.0, 1, 1);
  Circuit_load_standard();
  EXPECT_EQ(1, Db_getval(rfct_mlc_status, 1, 1, 1));
  Put(rfct_algo_status, 3, 1, 1);
  Circuit_load_standard();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  EXPECT_EQ(0.0f, Load(1));
  Put(rfct_algo_status, 0, 1, 1);
  Timer_start(Ct_timer(CT_SUCTION_HOLD), 100);
  Circuit_load_standard();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  Timer_stop(Ct_timer(CT_SUCTION_HOLD));
  Putf(rfct_temp_cntl_value, 100.0, 1, 1);
  Circuit_load_standard();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
}

TEST_F(CircTest, MostLoadedCaseEqualLoadsPickLowerCircuit) {
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0xFF);
  Put(syst_current_tot_sec, 100000);
  Put(syst_current_day_min, 601);
  Putf(rfct_temp_cntl_value, 45.0, 1, 1);
  Putf(rfct_temp_cntl_value, 45.0, 1, 2);
  Case_monitor_step();
  EXPECT_EQ(1, Get(rfct_mlc_circuit, 1));
  EXPECT_EQ(1, Get(rfct_mlc_case, 1));
  EXPECT_EQ(2, Get(rfsg_mlc_num_cases_included, 1));
  // Circuit 2 warmer: re-chosen at the next quarter hour, not before.
  Putf(rfct_temp_cntl_value, 60.0, 1, 2);
  Put(syst_current_tot_sec, 100060);
  Put(syst_current_day_min, 602);
  Case_monitor_step();
  EXPECT_EQ(1, Get(rfct_mlc_circuit, 1));
  Put(syst_current_tot_sec, 100120);
  Put(syst_current_day_min, 615);
  Case_monitor_step();
  EXPECT_EQ(2, Get(rfct_mlc_circuit, 1));
}

// Each run asks the panel to redraw the case-controller overview of node 4; a run held back by
// its minute or by the I/O network asks nothing.
TEST_F(CircTest, MonitorRunAsksThePanelToRedrawTheOverview) {
  static std::vector<std::pair<int, int>> asked;
  asked.clear();
  mmi_refresh_hook = [](uint16_t screen, int32_t node) { asked.push_back({screen, node}); };
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0);
  Put(syst_current_tot_sec, 100000);
  Case_monitor_step();
  EXPECT_TRUE(asked.empty());
  Put(syst_io_network_status, 0xFF);
  Case_monitor_step();
  Put(syst_current_tot_sec, 100030);
  Case_monitor_step();
  mmi_refresh_hook = nullptr;
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7176, 4}}));
}

// A newly chosen most loaded case takes over the floating suction's PI controller without a bump:
// the temperature adjustment goes on from where it was, although the new case's error differs.
TEST_F(CircTest, NewMostLoadedCaseReseedsTheFloatingController) {
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0xFF);
  Put(syst_current_tot_sec, 100000);
  Put(syst_current_day_min, 601);
  Putf(rfct_temp_cntl_value, 45.0, 1, 1);
  Putf(rfct_temp_cntl_value, 40.0, 1, 2);
  Case_monitor_step();
  ASSERT_EQ(1, Get(rfct_mlc_circuit, 1));
  // The chosen case reports 34.0 against its target 35.0 (error 2.0 with the offset 1.0).
  auto report = [](int ct, double current) {
    Db_putval(1, rfct_mlc_status, 1, ct, 1);
    Db_putfval(35.0, rfct_mlc_target, 1, ct, 1);
    Db_putfval(current, rfct_mlc_current, 1, ct, 1);
  };
  report(1, 34.0);
  auto float_step = [](int seconds) {
    Put(syst_current_on_sec, Db_getval(syst_current_on_sec) + seconds);
    Refr_set_group(1);
    Timer_start(Sg_timer(SGT_FLOAT_MOD), 0);
    Float_adjust(0);
    return Db_getfval(rfsg_algo_kelvin_adj, 1);
  };
  float_step(1);
  const float before = float_step(900);   // a reset time of integration
  ASSERT_GT(before, 1.5f);
  // Circuit 2 becomes the most loaded at the quarter hour; its case is nearly at its target.
  Putf(rfct_temp_cntl_value, 60.0, 1, 2);
  Put(syst_current_tot_sec, 100060);
  Put(syst_current_day_min, 615);
  Case_monitor_step();
  ASSERT_EQ(2, Get(rfct_mlc_circuit, 1));
  report(2, 35.5);
  EXPECT_NEAR(before, float_step(1), 0.05);
}

// Minutes as most loaded case: counted per case (elapsed minutes since the last run), without a
// case for the group; at the first run of a new day they go into the running averages (integer
// division) and start again.
TEST_F(CircTest, MostLoadedMinutesAndTheirDailyAverages) {
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0xFF);
  ASSERT_EQ(AOK, Db_putval(10, rfct_mlc_week_avg, 1, 2, 1));
  ASSERT_EQ(AOK, Db_putval(30, rfct_mlc_month_avg, 1, 2, 1));
  ASSERT_EQ(AOK, Db_putval(700, rfct_mlc_week_avg, 1, 1, 1));
  // 23:50, both circuits at their set point: no case is loaded; the group's minute counts.
  Putf(rfct_temp_cntl_value, 35.0, 1, 1);
  Putf(rfct_temp_cntl_value, 35.0, 1, 2);
  Put(syst_current_tot_sec, 100000);
  Put(syst_current_day_min, 1430);
  Case_monitor_step();
  EXPECT_EQ(0, Get(rfct_mlc_circuit, 1, 1));
  EXPECT_EQ(1, Get(rfct_mlc_today_min_all_ok, 1));
  // Circuit 2 warm: without a chosen case, a case with a load is a reason to choose at once.
  // Three minutes passed since the last run.
  Putf(rfct_temp_cntl_value, 60.0, 1, 2);
  Put(syst_current_tot_sec, 100180);
  Put(syst_current_day_min, 1433);
  Case_monitor_step();
  ASSERT_EQ(2, Get(rfct_mlc_circuit, 1, 1));
  EXPECT_EQ(3, Db_getval(rfct_mlc_today_min, 1, 2, 1));
  Put(syst_current_tot_sec, 100240);
  Put(syst_current_day_min, 1434);
  Case_monitor_step();
  EXPECT_EQ(4, Db_getval(rfct_mlc_today_min, 1, 2, 1));
  EXPECT_EQ(0, Db_getval(rfct_mlc_today_min, 1, 1, 1));
  // Past midnight: the day's 5 minutes roll into the averages; today starts again.
  Put(syst_current_tot_sec, 100300);
  Put(syst_current_day_min, 0);
  Case_monitor_step();
  EXPECT_EQ(0, Db_getval(rfct_mlc_today_min, 1, 2, 1));
  EXPECT_EQ((6 * 10 + 5) / 7, Db_getval(rfct_mlc_week_avg, 1, 2, 1));
  EXPECT_EQ((29 * 30 + 5) / 30, Db_getval(rfct_mlc_month_avg, 1, 2, 1));
  EXPECT_EQ(6 * 700 / 7, Db_getval(rfct_mlc_week_avg, 1, 1, 1));   // a case never chosen decays
  EXPECT_EQ(0, Get(rfct_mlc_today_min_all_ok, 1));
  EXPECT_EQ(0, Get(rfct_mlc_week_avg_all_ok, 1));             // 1 minute / 7 is 0
  // The next minute is no new day.
  Put(syst_current_tot_sec, 100360);
  Put(syst_current_day_min, 1);
  Case_monitor_step();
  EXPECT_EQ(1, Db_getval(rfct_mlc_today_min, 1, 2, 1));
  EXPECT_EQ((6 * 10 + 5) / 7, Db_getval(rfct_mlc_week_avg, 1, 2, 1));
}

// A frozen I/O network stops the counting; the minutes of the gap count once it runs again.
TEST_F(CircTest, MostLoadedMinutesFreezeWhileTheNetworkIsNotNormal) {
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0xFF);
  Putf(rfct_temp_cntl_value, 60.0, 1, 1);
  Put(syst_current_tot_sec, 100000);
  Put(syst_current_day_min, 600);
  Case_monitor_step();
  ASSERT_EQ(1, Db_getval(rfct_mlc_today_min, 1, 1, 1));
  Put(syst_io_network_status, 1);
  Put(syst_current_tot_sec, 100600);
  Put(syst_current_day_min, 610);
  Case_monitor_step();
  EXPECT_EQ(1, Db_getval(rfct_mlc_today_min, 1, 1, 1));
  Put(syst_io_network_status, 0xFF);
  Case_monitor_step();
  EXPECT_EQ(11, Db_getval(rfct_mlc_today_min, 1, 1, 1));
}

// Circuit 1 of type 2 with one case controller (point of rf16_addr case 1) at an online node.
class CaseCtrlLoadTest : public CircTest {
 protected:
  void SetUp() override {
    CircTest::SetUp();
    Put(rfct_type, 2, 1, 1);
    Put(rf16_num_of_vqc161s_in_circ, 1, 1, 1);
    Putf(rf16_temp_target_sp, 30.0, 1, 1);
    Putf(rf16_temp_target_range_sp, 2.0, 1, 1);
    Put(rfsg_post_defrost_delay, 5, 1);
    ctrl = Point(rf16_addr, 1, 1, 1);
    node = Db_getval(Bp_kind[4].pnum[0], BPINDEX, ctrl);
    Put(dbsy_node_status, 1, 5, node);
    Refr_set_circuit(1);
  }
  int ctrl = 0, node = 0;
};

TEST_F(CaseCtrlLoadTest, LoadFromControllerTemperatureAndHoldAfterDefrost) {
  Putf(octl_case_temp, 32.0, BPINDEX, ctrl);   // the top of the band 28..32
  Put(octl_regulator_status, 1, BPINDEX, ctrl);
  Circuit_load_case_controller();
  EXPECT_NEAR(25.0 / 11, Load(1), 0.06);
  EXPECT_EQ(1, Db_getval(rfct_mlc_status, 1, 1, 1));
  EXPECT_NEAR(30.0, Db_getfval(rfct_mlc_target, 1, 1, 1), 0.01);
  Put(octl_regulator_status, 4, BPINDEX, ctrl);   // defrost: no load, the hold starts
  Circuit_load_case_controller();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  Put(octl_regulator_status, 1, BPINDEX, ctrl);
  Circuit_load_case_controller();   // still held
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  Timer_stop(Ct_timer(CT_SUCTION_HOLD));
  Putf(octl_case_temp, 100.0, BPINDEX, ctrl);   // a missing sensor
  Circuit_load_case_controller();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  Putf(octl_case_temp, 32.0, BPINDEX, ctrl);
  Put(rf16_type, 2, 1, 1);   // this controller type computes nothing
  Circuit_load_case_controller();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
}

TEST_F(CaseCtrlLoadTest, OfflineControllersPutTheGroupOverItsThreshold) {
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0xFF);
  Put(rfsg_offline_dly_for_no_po, 0, 1);
  Put(rfct_mlc_include_circuit, 0, 1, 2);
  Put(dbsy_node_status, 0, 5, node);
  Put(syst_current_tot_sec, 200000);
  Case_monitor_step();
  EXPECT_EQ(1, Get(rfsg_mlc_num_cases_included, 1));
  EXPECT_EQ(1, Get(rfsg_mlc_num_cases_offline, 1));
  EXPECT_EQ(0, Get(rfsg_mins_past_offline_thresh, 1));   // -1 -> 0: at the delay of 0
  EXPECT_EQ(1, Get(rfsg_over_offline_thresh, 1));
  Put(dbsy_node_status, 1, 5, node);
  Put(octl_case_temp, 32.0, BPINDEX, ctrl);
  Put(octl_regulator_status, 1, BPINDEX, ctrl);
  Put(syst_current_tot_sec, 200060);
  Case_monitor_step();
  EXPECT_EQ(0, Get(rfsg_mlc_num_cases_offline, 1));
  EXPECT_EQ(-1, Get(rfsg_mins_past_offline_thresh, 1));
  EXPECT_EQ(0, Get(rfsg_over_offline_thresh, 1));
  EXPECT_EQ(1, Db_getval(rfct_mlc_circuit, 1));   // chosen again once back under it
  EXPECT_EQ(1, Db_getval(rfct_mlc_case, 1));
}

TEST_F(CircTest, DisplayCaseLoadOnlyWhileRefrigerating) {
  Put(rfct_type, 5, 1, 1);
  Put(rfdc_num_of_dc_in_circ, 1, 1, 1);
  Putf(rfdc_cutin, 32.0, 1, 1);
  Putf(rfdc_cutout, 28.0, 1, 1);
  const int ctrl = Point(rfdc_addr, 1, 1, 1);
  Put(dbsy_node_status, 1, 14, Db_getval(Bp_kind[13].pnum[0], BPINDEX, ctrl));
  uint8_t status[30] = {0}, temps[24] = {0};
  const int16_t t = 400, target = 300;   // 40.0 and 30.0
  std::memcpy(temps, &t, 2);
  std::memcpy(status, &target, 2);
  ASSERT_EQ(AOK, Db_puta(temps, octl_dc_system_temps, BPINDEX, ctrl));
  ASSERT_EQ(AOK, Db_puta(status, octl_dc_status, BPINDEX, ctrl));
  Circuit_load_display_case();   // not refrigerating (bit 0x01 clear): no load though warm
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  status[18] = 0x01;
  ASSERT_EQ(AOK, Db_puta(status, octl_dc_status, BPINDEX, ctrl));
  Circuit_load_display_case();
  EXPECT_EQ(1, Db_getval(rfct_mlc_status, 1, 1, 1));
  EXPECT_NEAR(75.0 / 11, Load(1), 0.06);   // raw (40 - 28) x 25 / 4 = 75, smoothed from 0
  EXPECT_NEAR(30.0, Db_getfval(rfct_mlc_target, 1, 1, 1), 0.01);
  status[18] = 0x01 | 0x20;   // a defrost phase: hold
  ASSERT_EQ(AOK, Db_puta(status, octl_dc_status, BPINDEX, ctrl));
  Circuit_load_display_case();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  EXPECT_TRUE(Timer_running(Ct_timer(CT_SUCTION_HOLD)));
}

TEST_F(CircTest, RackAndCaseAlarmOverridesCountDown) {
  Put(refr_rack_alarm_duration, 2, 1);
  Put(refr_rack_alarm_override, 3, 1);
  Put(rfct_soft_alarm_duration, 1, 1, 1);
  ASSERT_EQ(AOK, Db_putval(3, rfct_soft_alarm_override, 1, 1, 2));
  Alarm_override_countdowns();
  EXPECT_EQ(1, Get(refr_rack_alarm_override, 1));
  EXPECT_TRUE(Rack_override_running());
  for (int i = 0; i < 61; ++i) {
    Refr_tick_timers();
    Alarm_override_countdowns();
  }
  EXPECT_EQ(0, Db_getval(rfct_soft_alarm_override, 1, 1, 2));
  EXPECT_EQ(1, Get(refr_rack_alarm_override, 1));
  EXPECT_EQ(59, Get(refr_rack_alarm_time_remaining, 1));
  Put(refr_rack_alarm_override, 2, 1);   // cancel
  Alarm_override_countdowns();
  EXPECT_EQ(0, Get(refr_rack_alarm_override, 1));
  Refr_set_rack(1);
  EXPECT_FALSE(Rack_override_running());
}

// A case controller's raise is dropped while its case's timed alarm override runs, and passes
// once the override is cancelled: the alarm task asks the refrigeration control whether the
// case's override timer runs.
TEST_F(CircTest, CaseOverrideDropsTheCaseControllersRaises) {
  constexpr int kAlarm = 4, kPoint = 7;   // case controller code 100 at networked point 7
  ASSERT_EQ(AOK, Db_putval(rf16_addr, boot_octl_pnum, BPINDEX, kPoint));
  Db_putval(1, boot_octl_dim1, BPINDEX, kPoint);
  Db_putval(1, boot_octl_dim2, BPINDEX, kPoint);
  Db_putval(2, boot_octl_dim3, BPINDEX, kPoint);
  Alarm_parm_put(Alarm_def[kAlarm].level_pnum, kPoint, 0, 0, 2);
  Put(rfct_soft_alarm_duration, 10, 1, 1);
  ASSERT_EQ(AOK, Db_putval(3, rfct_soft_alarm_override, 1, 1, 2));
  Alarm_override_countdowns();
  ASSERT_EQ(1, Db_getval(rfct_soft_alarm_override, 1, 1, 2));
  Alarm_case_node_code(kPoint, 100, 1);
  EXPECT_EQ(0, Alarm_log_find_active(kAlarm, kPoint, 0, 0)) << "raised during its case's override";
  ASSERT_EQ(AOK, Db_putval(2, rfct_soft_alarm_override, 1, 1, 2));   // cancel
  Alarm_override_countdowns();
  Alarm_case_node_code(kPoint, 100, 1);
  EXPECT_EQ(1, Alarm_log_find_active(kAlarm, kPoint, 0, 0));
}

TEST(RefrNet, DewPointRecordMostSignificantByteFirst) {
  uint8_t rec[3];
  ASSERT_EQ(3, Dewpoint_record(int16_t(0x1234), rec));
  EXPECT_EQ(0x9F, rec[0]);
  EXPECT_EQ(0x12, rec[1]);
  EXPECT_EQ(0x34, rec[2]);
  Dewpoint_record(int16_t(-2), rec);
  EXPECT_EQ(0xFF, rec[1]);
  EXPECT_EQ(0xFE, rec[2]);
}

// The floating sensor's newest sample is the value of the point whose address the group names (the
// setting holds the address number the panel's point field writes, a node address for a networked
// case controller): an analog input's current value (with or without its circuit's defrost check),
// a networked case controller's case temperature, or a calculated point's value.
TEST_F(CircTest, FloatingSensorSamplesTheNamedPoint) {
  const int anlg = Point(rfcd_dleg_temp, 1);
  const int ctrl = Point(rf16_addr, 1, 1, 1);
  ASSERT_EQ(AOK, Db_puts("CASE TEMP 1", dbsy_anlg_si_bdpt_tag, BPINDEX, anlg));
  ASSERT_EQ(AOK, Db_puts("CASE CTRL 1", dbsy_octl_16x_bdpt_tag, BPINDEX, ctrl));
  Set_anlg(anlg, 38.5);
  Putf(octl_case_temp, 31.5, BPINDEX, ctrl);
  ASSERT_EQ(AOK, Db_putval(334, cal_point_value, 7));
  const int anlg_number = Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, anlg);
  const int ctrl_address = Db_getval(dbsy_octl_16x_bdpt_num, BPINDEX, ctrl);
  ASSERT_GT(anlg_number, 255);   // an address number, not the point's index
  struct Row { int type; int number; float sample; } rows[] = {
      {1, anlg_number, 38.5f}, {2, ctrl_address, 31.5f}, {3, anlg_number, 38.5f}, {3, 65007, 33.4f}};
  for (const Row& r : rows) {
    Put(rfsg_float_on_type, r.type, 1);
    Put(rfsg_float_on_bdpt, r.number, 1);
    Timer_stop(Sg_timer(SGT_FLOAT_SAMPLE));
    Refr.float_history[0][0] = 0;
    EXPECT_EQ(1, Float_sensor_state()) << r.type;   // loads the sampling timer
    *Sg_timer(SGT_FLOAT_SAMPLE) = 0;                 // which then runs out
    EXPECT_EQ(1, Float_sensor_state()) << r.type;
    EXPECT_FLOAT_EQ(r.sample, Refr.float_history[0][0]) << r.type << " " << r.number;
  }
}

// The floating step acts on the sampled case temperature: cases warmer than the target and its
// range lower the pressure adjustment by one step per interval.
TEST_F(CircTest, FloatingOnACaseSensorLowersTheSuctionWhenTheCasesAreWarm) {
  const int anlg = Point(rfcd_dleg_temp, 1);
  ASSERT_EQ(AOK, Db_puts("CASE TEMP 1", dbsy_anlg_si_bdpt_tag, BPINDEX, anlg));
  Set_anlg(anlg, 45.0);
  Put(rfsg_float_on_type, 3, 1);
  Put(rfsg_float_on_bdpt, Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, anlg), 1);
  Putf(rfsg_temp_target, 35.0, 1);
  Putf(rfsg_temp_range, 2.0, 1);
  Putf(rfsg_max_psi_variance, 4.0, 1);
  Put(rfsg_allow_negative_float, 1, 1);
  Refr_set_group(1);
  for (int i = 0; i < 5; ++i) {   // five samples fill the history
    Timer_stop(Sg_timer(SGT_FLOAT_SAMPLE));
    Float_sensor_state();
    *Sg_timer(SGT_FLOAT_SAMPLE) = 0;
    ASSERT_EQ(1, Float_sensor_state());
  }
  Timer_start(Sg_timer(SGT_FLOAT_MOD), 0);
  Float_adjust(0);
  EXPECT_FLOAT_EQ(45.0f, Getf(rfsg_target_case_temp_sp, 1));
  EXPECT_FLOAT_EQ(-1.0f, Getf(rfsg_algo_psi_adj, 1));
}

int buffers_free = 0;
std::vector<int> sent_to_nodes;
int Fake_sender(const Refr_record& r) {
  if (!buffers_free) return 0;
  sent_to_nodes.push_back(r.node);
  return 1;
}

// A record that finds no message buffer is dropped: it is not sent later with the next one.
TEST_F(CircTest, RecordWithoutBufferIsDropped) {
  Refr_record_sender = Fake_sender;
  sent_to_nodes.clear();
  buffers_free = 0;
  const uint8_t rec[2] = {0x6A, 1};
  EXPECT_EQ(0, Send_circuit_record(0, 7, 0, 2, rec));
  buffers_free = 1;
  EXPECT_EQ(1, Send_circuit_record(0, 8, 0, 2, rec));
  EXPECT_EQ(std::vector<int>{8}, sent_to_nodes);
  const uint8_t long_rec[23] = {};
  EXPECT_EQ(0, Send_circuit_record(0, 9, 0, 23, long_rec));   // longer than a record may be
  EXPECT_EQ(std::vector<int>{8}, sent_to_nodes);
  Refr_record_sender = nullptr;
}

}  // namespace
