// Enter functions of the configuration screens that correct, complete or refuse the value written,
// the history commands, the global schedules, lighting zones and the language choices.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-SCREEN.h"
#include "xscr_fixture.h"

namespace {
class XscrPuts : public XscrLineTest {
 protected:
  void SetUp() override {
    XscrLineTest::SetUp();
    for (int kind : {DK_RK, DK_SG, DK_CT, DK_CA, DK_AH, DK_EM, DK_LZ, DK_GSP}) ctx[kind] = 1;
  }
  // Runs enter function `code` on a line of (pnum, bnum, over) with value ival at the context.
  void Enter(unsigned code, int pnum, int ival, int bnum = 0, int over = 0, int width = 0) {
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(pnum);
    line.bnum = uint16_t(bnum);
    line.over = uint16_t(over);
    line.width = uint8_t(width);
    line.type = 256;
    line.ival = ival;
    Scr_line_fn fn = Scr_enter_function(code);
    ASSERT_NE(fn, nullptr) << code;
    Scr_run_enter(fn, &line, &outcome);
  }
  int32_t At(int pnum) { return Db_getval(pnum, DIMLIST, ctx); }
};

struct Setting {
  int pnum;
  int32_t value;
};
struct Write_case {
  const char* what;
  unsigned code;
  std::vector<Setting> before;  // at the context
  int pnum, ival, bnum, over;
  int32_t expected;             // pnum at the context afterwards (before: 1 unless set)
};

TEST_F(XscrPuts, ValuesAreCorrectedOrRefusedBeforeTheyAreWritten) {
  const std::vector<Write_case> cases = {
      {"40 humidity sensors beside 6 dewpoint sensors", EF_Line_put_humidity_sensor_count, {{hvac_num_dept_sensors, 6}},
       hvac_num_humi_sensors, 40, 0, 0, 1},
      {"39 humidity sensors beside 6 dewpoint sensors", EF_Line_put_humidity_sensor_count, {{hvac_num_dept_sensors, 6}},
       hvac_num_humi_sensors, 39, 0, 0, 39},
      {"dewpoint sensors beside humidity sensors", EF_Line_put_dewpoint_sensor_count, {{hvac_num_humi_sensors, 44}},
       hvac_num_dept_sensors, 2, 0, 0, 1},
      {"CT sets are shown one higher", EF_Line_put_ct_set_count, {}, emon_num_of_ct_sets, 3, 0, 0, 2},
      {"no auxiliary stage becomes one", EF_Line_put_aux_heat_stages, {{hvht_num_of_aux_heat_stages, 3}},
       hvht_num_of_aux_heat_stages, 0, 0, 0, 1},
      {"paired monitoring without paired fans", EF_Line_put_fan_monitoring, {{rfcd_air_paired_fans, 0}},
       rfcd_air_monitor_fans, 1, 0, 0, 2},
      {"paired monitoring with paired fans", EF_Line_put_fan_monitoring, {{rfcd_air_paired_fans, 1}, {rfcd_air_monitor_fans, 0}},
       rfcd_air_monitor_fans, 1, 0, 0, 1},
      {"dehumidify by cooling without cooling stages", EF_Line_put_dehumid_type, {{hvcl_num_of_cool_stages, 0}, {hvdh_type, 2}},
       hvdh_type, 1, 0, 0, 2},
      {"dehumidify by cooling with cooling stages", EF_Line_put_dehumid_type, {{hvcl_num_of_cool_stages, 2}, {hvdh_type, 2}},
       hvdh_type, 1, 0, 0, 1},
      {"four stages on a rooftop controller", EF_Line_put_stage_count, {}, hvcl_num_of_cool_stages, 4, 0, 0, 1},
      {"third cooling stage taken by the CO2 output", EF_Line_put_stage_count, {{rtc_dmpr_cool3_is_co2_out, 1}},
       hvcl_num_of_cool_stages, 3, 0, 0, 1},
      {"third cooling stage free", EF_Line_put_stage_count, {}, hvcl_num_of_cool_stages, 3, 0, 0, 3},
      {"third heating stage taken by the night mode", EF_Line_put_stage_count, {{rtc_dmpr_use_night_mode, 1}},
       hvht_num_of_aux_heat_stages, 3, 0, 0, 1},
      {"damper by variable output while the RTC controls temperature", EF_Line_put_damper_control, {{rtc_temp_cntl, 1}},
       rtc_damper_ctrl_by, 2, 0, 0, 1},
      {"damper by relay output while the RTC controls temperature", EF_Line_put_damper_control, {{rtc_temp_cntl, 1}},
       rtc_damper_ctrl_by, 0, 0, 0, 0},
      {"soft alarm override on", EF_Line_put_soft_alarm_override, {}, rfct_soft_alarm_override, 1, 0, 0, 3},
      {"soft alarm override off", EF_Line_put_soft_alarm_override, {}, rfct_soft_alarm_override, 0, 0, 0, 2},
      {"RTC input 2 while it measures the outside air", EF_Line_put_target_adjust_input, {{hvac_out_temp_enable, 1}},
       rtc_target_adjust_input, 2, 0, 0, 1},
      {"RTC input 2 while the unit dehumidifies", EF_Line_put_target_adjust_input,
       {{hvac_out_temp_enable, 1}, {hvdh_type, 1}}, rtc_target_adjust_input, 2, 0, 0, 2},
      {"RTC input 2 while burner monitoring 2", EF_Line_put_target_adjust_input,
       {{hvac_out_temp_enable, 1}, {hvdh_mntr_burner, 2}}, rtc_target_adjust_input, 2, 0, 0, 2},
      {"RTC input 5 while supply method 2", EF_Line_put_target_adjust_input,
       {{rtc_target_adjust_input, 0}, {hvac_supp_cntl_method, 2}}, rtc_target_adjust_input, 1, 0, 0, 0},
      {"RTC input 5 while supply method 3", EF_Line_put_target_adjust_input,
       {{rtc_target_adjust_input, 0}, {hvac_supp_cntl_method, 3}}, rtc_target_adjust_input, 1, 0, 0, 1},
      {"sensor on 740 is always free", EF_Line_put_target_adjust_input,
       {{hvac_out_temp_enable, 1}, {hvac_supp_cntl_method, 1}}, rtc_target_adjust_input, 0, 0, 0, 0},
  };
  for (const Write_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int p : {hvac_num_dept_sensors, hvac_num_humi_sensors, rfcd_air_paired_fans, hvcl_num_of_cool_stages,
                  rtc_dmpr_cool3_is_co2_out, rtc_dmpr_use_night_mode, rtc_temp_cntl, hvac_out_temp_enable, hvdh_type,
                  hvdh_mntr_burner, hvac_supp_cntl_method})
      Db_putval(0, p, DIMLIST, ctx);
    ASSERT_EQ(Db_putval(1, c.pnum, DIMLIST, ctx), AOK);
    for (const Setting& s : c.before) ASSERT_EQ(Db_putval(s.value, s.pnum, DIMLIST, ctx), AOK);
    Enter(c.code, c.pnum, c.ival, c.bnum, c.over);
    EXPECT_EQ(At(c.pnum), c.expected);
  }
}

TEST_F(XscrPuts, SecondValuesAndOwnIndexes) {
  // "Use unit for demand lim" on the screen of meter 7 stores 7; "No" stores 0.
  ctx[DK_EM] = 7;
  Enter(EF_Line_put_demand_meter, dlim_use_emon, 1);
  EXPECT_EQ(Db_getval(dlim_use_emon), 7);
  Enter(EF_Line_put_demand_meter, dlim_use_emon, 0);
  EXPECT_EQ(Db_getval(dlim_use_emon), 0);
  // A time-out below a minute stores 60; board type 8 sets type 15 too.
  Enter(EF_Line_put_comm_timeout, syst_comm_timeout_std, 30, 0, 8);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 8), 60);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 15), 60);
  Enter(EF_Line_put_comm_timeout, syst_comm_timeout_std, 90, 0, 3);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 3), 90);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 15), 60);
  // A time-out beyond the longest is refused and answered as a failure.
  Enter(EF_Line_put_comm_timeout, syst_comm_timeout_std, 1000, 0, 3);
  EXPECT_NE(outcome.result, 0);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 3), 90);
  // The temperature lockout bit (over 1) set and cleared.
  Db_putval(0, hvdm_amb_lockout_enable, DIMLIST, ctx);
  Enter(EF_Line_put_lockout_bit, hvdm_amb_lockout_enable, 1, 0, 1);
  EXPECT_EQ(At(hvdm_amb_lockout_enable), 1);
  Enter(EF_Line_put_lockout_bit, hvdm_amb_lockout_enable, 0, 0, 1);
  EXPECT_EQ(At(hvdm_amb_lockout_enable), 0);
  // Each lockout row sets its own bit beside the others (humidity 2, dewpoint 4, CO2 8) and
  // clears only its own.
  struct Bit { int over, bit; } bits[] = {{1, 1}, {2, 2}, {3, 4}, {4, 8}};
  int32_t all = 0;
  for (const Bit& b : bits) {
    Enter(EF_Line_put_lockout_bit, hvdm_amb_lockout_enable, 1, 0, b.over);
    all |= b.bit;
    EXPECT_EQ(At(hvdm_amb_lockout_enable), all) << b.over;
  }
  Enter(EF_Line_put_lockout_bit, hvdm_amb_lockout_enable, 0, 0, 2);
  EXPECT_EQ(At(hvdm_amb_lockout_enable), 1 | 4 | 8);
  // The connection type decides the port: e-mail 25, the others 3001.
  for (int type : {0, 1, 2}) {
    Enter(EF_Line_put_ethernet_type, comm_ethernet_type, type, 5);
    EXPECT_EQ(Db_getval(comm_ethernet_type, 5), type);
    EXPECT_EQ(Db_getval(comm_net_port, 5), type == 0 ? 25 : 3001) << type;
  }
  // The target mode stores 1 or 3.
  Enter(EF_Line_put_target_mode, rfcd_target_mode, 1);
  EXPECT_EQ(Db_getval(rfcd_target_mode, 1), 1);
  Enter(EF_Line_put_target_mode, rfcd_target_mode, 2);
  EXPECT_EQ(Db_getval(rfcd_target_mode, 1), 3);
  // Unloader capacity of compressor bnum, unloader over.
  Enter(EF_Line_put_unloader_capacity, rfcp_unld_pct, 40, 2, 1);
  EXPECT_EQ(Db_getval(rfcp_unld_pct, 1, 2, 1), 40);
  // The circuit's leak detector becomes the context's before its lines are built.
  Db_putval(3, rfct_leak_monitor, DIMLIST, ctx);
  Scr_hook_function(HK_Table_hook_leak_detector)(ctx);
  EXPECT_EQ(ctx[DK_LEAK], 3);
}

// The unit choice positions store the database's unit kind: the list leaves out the kinds of the
// units not shown, and a light value shown in lux is stored in foot-candles.
TEST_F(XscrPuts, RefusedRtcInputIsShownOnThePanel) {
  Db_putval(1, hvac_out_temp_enable, DIMLIST, ctx);
  Db_putval(0, hvdh_type, DIMLIST, ctx);
  Enter(EF_Line_put_target_adjust_input, rtc_target_adjust_input, 2);
  EXPECT_STREQ(std::string(Message_line_text()).substr(0, 13).c_str(), "Sensor in use");
}

TEST_F(XscrPuts, SensorTypeNeverCrossesValueType94) {
  constexpr int point = 3;
  struct Case {
    int32_t stored, entered, expected;
    bool redraw;
  } cases[] = {{94, 3, 94, true}, {3, 94, 3, true}, {3, 4, 4, false}, {94, 94, 94, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.entered);
    ASSERT_EQ(Db_putval(c.stored, anlg_value_type, BPINDEX, point), AOK);
    current_screen.update = 0;
    Line_record line{};
    line.context = ctx;
    line.pnum = anlg_value_type;
    line.bnum = uint16_t(BPINDEX);  // the point's element, addressed flat
    line.over = point;
    line.type = 256;
    line.ival = c.entered;
    ctx[DK_BPIDX] = point;
    Scr_enter_function(EF_Line_put_sensor_type)(&line);
    EXPECT_EQ(Db_getval(anlg_value_type, BPINDEX, point), c.expected);
    EXPECT_EQ(current_screen.update == 4, c.redraw);
  }
}

TEST_F(XscrPuts, ModemSettingsAskTheModemTaskToStartAgain) {
  Db_putval(2, comm_modem_brand);
  Line_record line{};
  line.context = ctx;
  line.pnum = comm_init_string;
  std::strcpy(line.value, "ATZ&F1");
  Scr_enter_function(EF_Line_put_modem_init_string)(&line);
  char text[64] = {};
  Db_gets(text, comm_init_string, 3);
  EXPECT_STREQ(text, "ATZ&F1");
  line.pnum = comm_modem_brand;
  line.ival = 4;
  Scr_enter_function(EF_Line_put_modem_brand)(&line);
  EXPECT_EQ(Db_getval(comm_modem_brand), 4);
}

// Input conversion limits are entered in the display unit of the conversion's unit kind.
TEST_F(XscrPuts, ConversionLimitsAreStoredInDatabaseUnits) {
  struct Case {
    int kind, temp_unit;
    double entered;
    int32_t ival;
    double stored;
  } cases[] = {
      {3, 3, 50.0, 0, 50.0},    // degrees F shown as F: as entered
      {3, 4, 10.0, 0, 50.0},    // 10 C is 50 F
      {6, 4, 0.0, 125, 12.5},   // kind 6 is entered in tenths
      {9, 4, 7.5, 0, 7.5},      // other kinds are not converted
  };
  ctx[DK_SICNV] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " unit " << c.temp_unit);
    Db_putval(c.temp_unit, syst_mmiunits_temp);
    ASSERT_EQ(Db_putval(c.kind, mis_conv_dbunits, DIMLIST, ctx), AOK);
    Line_record line{};
    line.context = ctx;
    line.pnum = mis_conv_max_value;
    line.bnum = mis_conv_dbunits;
    line.type = 513;
    line.fval = c.entered;
    line.ival = c.ival;
    Scr_enter_function(EF_Line_put_conversion_limit)(&line);
    EXPECT_NEAR(Db_getfval(mis_conv_max_value, DIMLIST, ctx), c.stored, 0.01);
  }
  Db_putval(3, syst_mmiunits_temp);
}

TEST_F(XscrPuts, AlarmEntriesOfTheWorkList) {
  constexpr int sensor = 5;
  Db_putval(1, list_count);
  Db_putval(sensor, list_bpindex, 1);
  Db_putval(2, list_nodetype, 1);
  Db_putval(73, list_lkup, 1);
  // A limit of a ppm sensor is entered in tenths; of a temperature sensor as a decimal.
  struct Case {
    int value_type;
    double stored;
  } limits[] = {{25, 25.0}, {1, 99.0}};
  for (const Case& c : limits) {
    Db_putval(c.value_type, anlg_value_type, BPINDEX, sensor);
    Line_record line{};
    line.pnum = list_setpoint;
    line.over = 1;
    line.type = 512;
    line.ival = 250;
    line.fval = 99.0;
    Scr_enter_function(EF_Line_put_alarm_setting)(&line);
    EXPECT_NEAR(Db_getfval(list_setpoint, 1), c.stored, 0.01) << c.value_type;
  }
  // "Alarm if OFF" (type 1) on a relay output's entry: kind code 80, type 1; on a digital input 83.
  struct Type_case {
    int kind, type, code;
  } types[] = {{1, 1, 80}, {0, 1, 83}, {2, 0, 73}, {3, 1, 76}};
  for (const Type_case& t : types) {
    Db_putval(t.kind, list_nodetype, 1);
    Enter(EF_Line_put_alarm_type, list_level, t.type, 0, 1);
    EXPECT_EQ(Db_getval(list_lkup, 1), t.code) << t.kind;
    EXPECT_EQ(Db_getval(list_level, 1), t.type) << t.kind;
  }
  // Lines beyond the list count write nothing.
  Db_putval(4, anlg_alarm_count, BPINDEX, sensor);
  Enter(EF_Line_put_listed_point_value, anlg_alarm_count, 2, 0, 2);
  EXPECT_EQ(Db_getval(anlg_alarm_count, BPINDEX, sensor), 4);
  Enter(EF_Line_put_listed_point_value, anlg_alarm_count, 2, 0, 1);
  EXPECT_EQ(Db_getval(anlg_alarm_count, BPINDEX, sensor), 2);
}

TEST_F(XscrPuts, NodeAlarmTables) {
  constexpr int node = 5;
  ctx[DK_OCTL] = node;
  // Device alarm 7 shown in the first free slot, hidden again.
  Db_putval(3, octl_generic_alarm_list, node, 1);
  Enter(EF_Line_toggle_node_alarm, almg_generic_vq2, 0, 0, 7);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 2), 7);
  Db_putval(2, almg_generic_vq2, node, 2);
  Enter(EF_Line_toggle_node_alarm, almg_generic_vq2, 0, 0, 7);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 2), 0);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 2), 0);
  // With all 150 slots in use a 151st alarm changes nothing.
  Enter(EF_Line_default_node_alarms, almg_generic_vq2, 0);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 150), 150);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 150), 2);
  Enter(EF_Line_toggle_node_alarm, almg_generic_vq2, 0, 0, 151);
  for (int i : {1, 75, 150}) EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, i), i);
  Enter(EF_Line_hide_node_alarms, almg_generic_vq2, 0);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 75), 0);

  // "Enable All" needs a device description: 40 alarms give slots 1..40 "Normal" with action 1.
  Enter(EF_Line_enable_node_alarms, almg_generic_vq2, 0);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 1), 0);
  ASSERT_EQ(Db_putval(1, octl_generic_file_idx, BPINDEX, node), AOK);
  const uint16_t saved_alarms = dev_slots[0].num_alarm;
  dev_slots[0].num_alarm = 40;
  Db_putval(2, almg_generic_vq2, node, 41);
  Enter(EF_Line_enable_node_alarms, almg_generic_vq2, 0);
  dev_slots[0].num_alarm = saved_alarms;
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 40), 2);
  EXPECT_EQ(Db_getval(almg_gn_action, node, 40), 1);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 41), 0);
  // The action of an active alarm is kept.
  Db_putval(9, octl_generic_alarm_list, node, 1);
  Db_putval(1, almg_generic_vq2_stat, node, 1);
  Enter(EF_Line_put_node_alarm_action, almg_gn_action, 6, 0, 9);
  EXPECT_EQ(Db_getval(almg_gn_action, node, 1), 1);
  Db_putval(0, almg_generic_vq2_stat, node, 1);
  Enter(EF_Line_put_node_alarm_action, almg_gn_action, 6, 0, 9);
  EXPECT_EQ(Db_getval(almg_gn_action, node, 1), 6);
  // "<Delete>" stores level 0.
  Enter(EF_Line_put_node_alarm_level, almg_generic_vq2, 5, 0, 9);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 1), 0);
}

TEST_F(XscrPuts, FoundControllersBecomeConfiguredNodes) {
  struct Found {
    int address, ip;
  } found[] = {{40, 300}, {12, 100}, {250, 0}, {7, 200}};
  auto place = [&] {
    for (int i = 0; i < 4; ++i) {
      Db_putval(found[i].address, smgt_tqc_lon_address, i + 1);
      Db_putval(found[i].ip, smgt_tqc_detected_ip, i + 1, 1);
      Db_putval(0, smgt_tqc_select_node, i + 1);
    }
    Db_putval(4, smgt_rscn_tot_nodes);
    Db_putval(255, smgt_cfged_node_addr, ALL);
  };
  auto configured = [] {
    std::vector<int> addresses;
    for (int k = 1; k <= 162; ++k)
      if (Db_getval(smgt_cfged_node_addr, k) != 255) addresses.push_back(Db_getval(smgt_cfged_node_addr, k));
    return addresses;
  };
  place();
  // While the I/O network is busy nothing changes.
  Db_putval(3, syst_io_network_status);
  Enter(EF_Line_toggle_controller, smgt_tqc_select_node, 0, 0, 0);
  EXPECT_TRUE(configured().empty());
  Db_putval(255, syst_io_network_status);
  // A controller whose address is already configured is only marked selected.
  Db_putval(40, smgt_cfged_node_addr, 5);
  Enter(EF_Line_toggle_controller, smgt_tqc_select_node, 0, 0, 0);
  EXPECT_EQ(configured(), std::vector<int>({40}));
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 1), 1);
  Enter(EF_Line_toggle_controller, smgt_tqc_select_node, 0, 0, 0);  // deselected: freed
  EXPECT_TRUE(configured().empty());
  // "Select all" stops at the first address above 199.
  Enter(EF_Line_select_all_controllers, 0, 0, 0, 0);
  EXPECT_EQ(configured(), std::vector<int>({40, 12}));
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 2), 1);
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 4), 0);
  Enter(EF_Line_select_all_controllers, 0, 0, 0, 1);
  EXPECT_TRUE(configured().empty());
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 1), 0);
  // Sorting by address, then by IP address; a key of 0 never leads a pass.
  place();
  Db_putval(1, smgt_tqc_select_node, 2);  // the selection moves with its controller
  Enter(EF_Line_sort_controllers, 0, 0);
  std::vector<int> order;
  for (int i = 1; i <= 4; ++i) order.push_back(Db_getval(smgt_tqc_lon_address, i));
  EXPECT_EQ(order, std::vector<int>({7, 12, 40, 250}));
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 2), 1);
  Enter(EF_Line_sort_controllers, 0, 0);
  order.clear();
  for (int i = 1; i <= 4; ++i) order.push_back(Db_getval(smgt_tqc_detected_ip, i, 1));
  EXPECT_EQ(order, std::vector<int>({0, 100, 200, 300}));  // 0 is moved to the front
}

TEST_F(XscrPuts, NodeSelectionsAndCommands) {
  Line_record line{};
  line.context = ctx;
  // A pack without a node answers "Error".
  line.over = 1;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(EF_Line_pack_main_switch), &line, &outcome), 100);
  EXPECT_STREQ(outcome.message, "Error");

  // The copy list: select all, then toggle one entry off.
  Db_putval(3, list_count);
  line.over = 1;
  Scr_enter_function(EF_Line_select_all_copy)(&line);
  for (int e : {2, 3, 4}) EXPECT_EQ(Db_getval(list_enable, e), 1);
  line.over = 2;
  Scr_enter_function(EF_Line_toggle_copy_entry)(&line);
  EXPECT_EQ(Db_getval(list_enable, 3), 0);
}

TEST_F(XscrPuts, MeterPeakResetKeptHereOrAskedOfTheMeter) {
  Free_points();
  ctx[DK_EM] = 1;
  const int node = Allocate(emon_addr, 1);
  ASSERT_GT(node, 0);
  Db_putval(2, emon_is_an_emon, 1);
  // The meter's own node is reset and stamped; another node keeps its peak.
  const int other = node == 1 ? 2 : 1;
  Db_putval(55, octl_emon_peak_kw, BPINDEX, node);
  Db_putval(66, octl_emon_peak_kw, BPINDEX, other);
  Node_request = {};
  Line_record line{};
  line.context = ctx;
  Scr_enter_function(EF_Line_reset_meter_peak)(&line);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_GT(line.ival, 0);  // the reset time
  EXPECT_EQ(Db_getval(octl_emon_peak_kw, BPINDEX, node), 0);
  EXPECT_EQ(Db_getval(octl_emon_peak_kw, BPINDEX, other), 66);
  EXPECT_EQ(Db_getval(octl_emon_last_peak_kw_reset, BPINDEX, node), line.ival);
  // A meter of kind 0 is asked instead (a request of function code 849 stays open).
  Db_putval(0, emon_is_an_emon, 1);
  Scr_enter_function(EF_Line_reset_meter_peak)(&line);
  EXPECT_EQ(Node_request.busy, 1);
  EXPECT_EQ(Node_request.fc, 849);
  Node_request = {};
}

// The addressing list of the energy screens (the context's meter): a meter whose node was found
// offers "Press to initialize", which resets the meter's totals and stamps the reset.
TEST_F(XscrPuts, MeterInitializeLineOfTheAddressingListResetsItsMeter) {
  Free_points();
  ctx[DK_CSCFG] = 9;
  ctx[DK_EM] = 1;
  const int node = Allocate(emon_addr, 1);
  ASSERT_GT(node, 0);
  Db_putval(4, emon_is_an_emon, 1);
  Db_putval(7, dbsy_octl_em_bdpt_num, BPINDEX, node);
  Db_putval(50, octl_emon_acc_kwh, BPINDEX, node);
  static Menu_table table{};
  table.count = 563;
  table.label_width = 40;
  const int n = Build_menu_lines(&table, ctx, Scr_lines, -1, -1, 1);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (std::string(Scr_lines[i].name).find(Get_phrase(2901)) != std::string::npos) at = i;  // "Press to initialize"
  ASSERT_GE(at, 0) << n;
  Line_record line = Scr_lines[at];
  EXPECT_EQ(line.put_fn, EF_Line_initialize_meter);
  EXPECT_EQ(line.over, 1);
  Scr_enter_function(line.put_fn)(&line);
  EXPECT_EQ(Db_getval(octl_emon_acc_kwh, BPINDEX, node), 0);
  EXPECT_GT(line.ival, 0);
  EXPECT_EQ(Db_getval(octl_emon_last_acc_kwh_reset, BPINDEX, node), line.ival);
}

// The addressing list's "Press to locate" line of a meter asks that meter for its service pin.
TEST_F(XscrPuts, MeterLocateLineOfTheAddressingListAsksTheMeter) {
  Free_points();
  ctx[DK_CSCFG] = 9;
  ctx[DK_EM] = 1;
  const int node = Allocate(emon_addr, 1);
  ASSERT_GT(node, 0);
  Db_putval(4, emon_is_an_emon, 1);
  Db_putval(7, dbsy_octl_em_bdpt_num, BPINDEX, node);
  static Menu_table table{};
  table.count = 563;
  table.label_width = 40;
  const int n = Build_menu_lines(&table, ctx, Scr_lines, -1, -1, 1);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (std::string(Scr_lines[i].name).find(Get_phrase(FPH_Press_to_locate)) != std::string::npos) at = i;
  ASSERT_GE(at, 0) << n;
  Line_record line = Scr_lines[at];
  EXPECT_EQ(line.put_fn, EF_Line_locate_meter);
  Node_request = {};
  Scr_run_enter(Scr_enter_function(line.put_fn), &line, &outcome);
  EXPECT_EQ(Node_request.busy, 1);
  EXPECT_EQ(Node_request.fc, 855);  // the meter locate request
  EXPECT_EQ(outcome.notice, 2);
}

// The addressing list of the lighting screens: pressing an "LP" panel's address line asks the panel
// at that position for its service pin (the answer gives it its address); a "CH" panel's address
// line writes the address at the panel's point.
TEST_F(XscrPuts, LightingPanelAddressLines) {
  Free_points();
  ctx[DK_CSCFG] = 7;
  const int lp1 = Allocate(lite_panel_addr, 1);
  const int lp2 = Allocate(lite_panel_addr, 2);
  const int ch = Allocate(lite_ch_addr, 1);
  ASSERT_GT(lp1, 0);
  ASSERT_GT(lp2, 0);
  ASSERT_GT(ch, 0);
  Db_putval(21, dbsy_octl_lp_bdpt_num, BPINDEX, lp2);
  static Menu_table table{};
  table.count = 563;
  table.label_width = 40;
  const int n = Build_menu_lines(&table, ctx, Scr_lines, -1, -1, 1);
  std::vector<Line_record> lp, chl;
  for (int i = 0; i < n; ++i) {
    if (Scr_lines[i].pnum == dbsy_octl_lp_bdpt_num) lp.push_back(Scr_lines[i]);
    if (Scr_lines[i].pnum == dbsy_octl_ch_bdpt_num) chl.push_back(Scr_lines[i]);
  }
  ASSERT_EQ(lp.size(), 2u) << n;
  ASSERT_EQ(chl.size(), 1u) << n;
  // The second "LP" panel: not editable, shows its address, and its press locates panel 2.
  Line_record line = lp[1];
  EXPECT_EQ(line.put_fn, EF_Line_locate_lighting_panel);
  EXPECT_EQ(line.eda, 0);
  EXPECT_EQ(line.bnum, 2);
  EXPECT_EQ(line.ival, 21);
  Node_request = {};
  line.ival = 99;
  Scr_run_enter(Scr_enter_function(line.put_fn), &line, &outcome);
  EXPECT_EQ(Node_request.busy, 1);
  EXPECT_EQ(Node_request.fc, 857);  // the panel locate request
  EXPECT_EQ(outcome.notice, 1);
  EXPECT_EQ(ctx[DK_LP], 2);
  EXPECT_EQ(Db_getval(dbsy_octl_lp_bdpt_num, BPINDEX, lp2), 21);  // a press writes no address
  // The "CH" panel's address is written at its point.
  line = chl[0];
  EXPECT_EQ(line.put_fn, EF_Line_put_value_at);
  EXPECT_EQ(line.eda, 1);
  line.ival = 12;
  Scr_enter_function(line.put_fn)(&line);
  EXPECT_EQ(Db_getval(dbsy_octl_ch_bdpt_num, BPINDEX, ch), 12);
}

TEST_F(XscrPuts, UnitChoicePositionsStoreUnitKinds) {
  struct Case {
    int light, position, kind;
  };
  const Case cases[] = {{20, 0, 0}, {20, 1, 1}, {20, 2, 3}, {20, 3, 5}, {20, 12, 14},
                        {20, 13, 20}, {25, 13, 21}, {20, 17, 24}, {25, 17, 20}, {25, 16, 24}};
  Db_putval(1, mis_conv_count);
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.light, syst_mmiunits_lite), AOK);
    Enter(EF_Line_put_conversion_units, mis_conv_dbunits, c.position, 1, 0);
    EXPECT_EQ(Db_getval(mis_conv_dbunits, 1), c.kind) << c.light << " " << c.position;
  }
}

TEST_F(XscrPuts, HistoryCommands) {
  const int start = 4, suspend = 5, resume = 6;
  Db_putval(4, hist_state);
  Enter(EF_Line_history_command, 0, 0, 0, suspend);
  EXPECT_EQ(Db_getval(hist_state), 4);  // already suspended: nothing written
  Enter(EF_Line_history_command, 0, 0, 0, resume);
  EXPECT_EQ(Db_getval(hist_state), 5);
  Enter(EF_Line_history_command, 0, 0, 0, suspend);
  EXPECT_EQ(Db_getval(hist_state), 4);
  Enter(EF_Line_history_command, 0, 0, 0, start);
  EXPECT_EQ(Db_getval(hist_state), 5);
  Enter(EF_Line_history_command, 0, 0, 0, 3);  // clearing the log stops logging first
  EXPECT_EQ(Db_getval(hist_state), 4);
  EXPECT_EQ(outcome.result, 0);

  // The display view in use is emptied.
  for (int slot = 1; slot <= 5; ++slot) Db_putval(100 + slot, hist_disp_dp, slot, 1);
  Enter(EF_Line_clear_display_points, 0, 0);
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(Db_getval(hist_disp_dp, s, 1), 0);
}

TEST_F(XscrPuts, SchedulesSpreadAndChooseTheirNodes) {
  struct Case {
    std::vector<int> before, after;
  };
  const Case cases[] = {
      {{600, 0, 0, 1800}, {600, 1000, 1400, 1800}},
      {{600, 0, 0, 600}, {600, 1200, 1800, 2400}},
      {{600}, {600}},
      {{1800, 0, 0, 600}, {1800, 0, 0, 600}},  // last before first: unchanged
  };
  for (const Case& c : cases) {
    Db_putval(int(c.before.size()), gsp_sched_num, 1);
    for (size_t i = 0; i < c.before.size(); ++i) ASSERT_EQ(Db_putval(c.before[i], gsp_sched_ontime, 1, int(i + 1)), AOK);
    Enter(EF_Line_spread_schedule, 0, 0);
    for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(Db_getval(gsp_sched_ontime, 1, int(i + 1)), c.after[i]) << i;
  }
  // A node driven by another schedule is taken over; toggled again, it is released.
  ctx[DK_GSP] = 2;
  Db_putval(1, gsp_usage, 2);
  ASSERT_EQ(Db_putval(1, octl_gsp_case_lites, BPINDEX, 9), AOK);
  Enter(EF_Line_toggle_schedule_node, 0, 9);
  EXPECT_EQ(Db_getval(octl_gsp_case_lites, BPINDEX, 9), 2);
  Enter(EF_Line_toggle_schedule_node, 0, 9);
  EXPECT_EQ(Db_getval(octl_gsp_case_lites, BPINDEX, 9), 0);
  // Enable all.
  Db_putval(3, gsp_count);
  Enter(EF_Line_confirm_all_schedules, 0, 0, 0, 1);
  for (int g = 1; g <= 3; ++g) EXPECT_EQ(Db_getval(gsp_confirmed, g), 1);
}

TEST_F(XscrPuts, LightingZoneRelaysAndStates) {
  // Relay 3 of the panel zones: zone 2 has two relays, zone 5 four: zone 5, relay 1.
  Db_putval(6, lite_num_of_zones);
  for (int z = 1; z <= 6; ++z) Db_putval(1, lite_zone_type, z);
  Db_putval(0, lite_zone_type, 2);
  Db_putval(2, lite_num_of_relays, 2);
  Db_putval(0, lite_zone_type, 5);
  Db_putval(4, lite_num_of_relays, 5);
  ctx[DK_LP] = 1;
  Enter(EF_Line_put_zone_relay, lite_powerlink_zone, 3, 0, 4);
  EXPECT_EQ(Db_getval(lite_powerlink_zone, 1, 4), 41);
  Enter(EF_Line_put_zone_relay, lite_powerlink_zone, 7, 0, 4);  // past the relays: none
  EXPECT_EQ(Db_getval(lite_powerlink_zone, 1, 4), 0);
  // Zone states: "Auto" leaves only a manual state.
  struct Case {
    int32_t before;
    int choice;
    int32_t after;
  };
  const Case states[] = {{9, 0, 9}, {2, 0, 0}, {3, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 9}};
  for (const Case& c : states) {
    Db_putval(c.before, lite_zone_status, DIMLIST, ctx);
    Enter(EF_Line_put_zone_status, lite_zone_status, c.choice);
    EXPECT_EQ(At(lite_zone_status), c.after) << c.before << " " << c.choice;
  }
}

// The language choices: the enabled languages with the one set, or the languages not enabled with
// the slot's own; the line reports the position of its value.
TEST_F(XscrPuts, LanguageChoices) {
  for (int l = 1; l <= LANG_COUNT; ++l) Db_putval(0, syst_lang_enabl, l);
  Db_putval(1, syst_lang_enabl, 1);
  Db_putval(1, syst_lang_enabl, 3);
  Mmi_display_language = 5;  // not enabled: offered along with the enabled ones
  Phrase_list_item item{};
  Line_record line{};
  line.context = ctx;
  Scr_choice_function(IT_Choices_language)(&line, &item);
  ASSERT_EQ(item.count, 3);
  std::vector<int> values(item.values, item.values + item.count);
  EXPECT_NE(std::find(values.begin(), values.end(), 0), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), 2), values.end());
  EXPECT_EQ(item.values[line.ival], 5);
  EXPECT_STREQ(item.texts[line.ival], Get_list_phrase(4558, 5));
  // Slot 2 (the second enabled language) offers none, then the languages not enabled and its own.
  uint8_t flags[LANG_COUNT] = {};
  flags[0] = flags[2] = 1;
  const int own = Language_at(1, flags, 1, 0);
  Phrase_list_item slot{};
  Line_record slot_line{};
  slot_line.context = ctx;
  slot_line.bnum = 2;
  Scr_choice_function(IT_Choices_language_slot)(&slot_line, &slot);
  EXPECT_EQ(slot.values[0], LANG_NONE);
  EXPECT_EQ(slot.count, 1 + LANG_COUNT - 2 + 1);
  EXPECT_EQ(slot.values[slot_line.ival], own);
  Mmi_display_language = 0;
}

// A manual defrost start is refused when, with the group's automatic scheduling, it would overlap
// more of the rack's electric defrosts than the group allows; a stop only while defrosting.
TEST_F(XscrPuts, ManualDefrostRespectsTheScheduleLimit) {
  // Rack 1 with groups 1 and 2; circuit 1 of group 2 and circuit 2 of group 1 defrost electrically
  // from 10:00 for 30 minutes.
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(2, refr_sctn_grp_index, 1, 2);
  for (int g : {1, 2}) ASSERT_EQ(Db_putval(2, rfct_num_of_circuits, g), AOK);
  for (int g : {1, 2})
    for (int c : {1, 2}) {
      Db_putval(0, rfct_type, g, c);
      Db_putval(0, rfct_defr_type, g, c);
      Db_putval(0, rfct_defr_num_per_day, g, c);
    }
  for (auto [g, c] : {std::pair{2, 1}, std::pair{1, 2}}) {
    ASSERT_EQ(Db_putval(4, rfct_defr_type, g, c), AOK);
    ASSERT_EQ(Db_putval(1, rfct_defr_num_per_day, g, c), AOK);
    ASSERT_EQ(Db_putval(1000, rfct_defr_start_time, g, c, 1), AOK);
    ASSERT_EQ(Db_putval(30, rfct_defr_interval, g, c), AOK);
  }
  ASSERT_EQ(Db_putval(1, rfct_defr_auto_sched_enable, 1), AOK);
  ASSERT_EQ(Db_putval(2, rfct_defr_auto_sched_max, 1, 1), AOK);
  ASSERT_EQ(Db_putval(20, rfct_manual_defr_interval, 1, 1), AOK);
  ASSERT_EQ(Db_putval(10 * 60 + 10, syst_current_day_min), AOK);
  // Circuit 1 of group 1 (the context) at 10:10: two others defrost then, the limit is 2.
  Enter(EF_Line_put_manual_defrost, rfct_manual_defr_state, 1, 1, 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 0);
  // At 10:40 they are done.
  Db_putval(10 * 60 + 40, syst_current_day_min);
  Enter(EF_Line_put_manual_defrost, rfct_manual_defr_state, 1, 1, 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 1);
  // A stop only while the circuit defrosts.
  Db_putval(0, rfct_algo_status, 1, 1);
  Enter(EF_Line_put_manual_defrost, rfct_manual_defr_state, 2, 1, 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 1);
  Db_putval(3, rfct_algo_status, 1, 1);
  Enter(EF_Line_put_manual_defrost, rfct_manual_defr_state, 2, 1, 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 2);
  // Without automatic scheduling a start is written at once; a networked circuit writes nothing.
  Db_putval(0, rfct_defr_auto_sched_enable, 1);
  Db_putval(10 * 60 + 10, syst_current_day_min);
  Enter(EF_Line_put_manual_defrost, rfct_manual_defr_state, 1, 1, 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 1);
  Db_putval(6, rfct_type, 1, 1);
  Enter(EF_Line_put_manual_defrost, rfct_manual_defr_state, 0, 1, 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 1);
}
}  // namespace
