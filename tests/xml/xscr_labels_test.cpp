// Run-time labels of the configuration screens, the display conversion of a value read at an explicit
// selection, and the value functions of the alarm definition, output channel and status lines.
#include <string>

#include "Mmi/MMI-EXT.h"
#include "flash/FLASH.h"
#include "kernel/PHRASE-IDS.h"
#include "xscr_fixture.h"

namespace {
// Base fixture of the suites below. Run and Label hide the arguments these tests leave at zero,
// and the derived suites reuse them with value functions as well as label functions.
class XscrLabels : public XscrLineTest {
 protected:
  void SetUp() override {
    XscrLineTest::SetUp();
    // Selects instance 1 of these kinds in the context. The tests store their values through
    // DIMLIST with this same context or at index 1 directly, so the line functions read back what
    // was stored.
    for (int kind : {DK_RK, DK_SG, DK_CP, DK_LZ, DK_GSP, DK_LEAK, DK_RAIL}) ctx[kind] = 1;
  }
  // Passes width as 0. Run_line takes width before dom, so the order differs from this signature
  // and a call moved from one to the other has to be adjusted.
  Line_record Run(Scr_line_fn fn, int pnum, int bnum = 0, int over = 0, uint16_t dom = 0) {
    return Run_line(fn, pnum, bnum, over, 0, dom);
  }
  // Copies the text into a string of its own, because the record Run returns is a temporary that
  // ends with this statement. It also makes the comparisons go by content.
  std::string Label(unsigned code, int pnum, int bnum = 0, int over = 0, uint16_t dom = 0) {
    return Run(Scr_label_function(code), pnum, bnum, over, dom).format_text;
  }
};

// The cases sit on the edges of the ranges. Up to 161 a scan is running and from 162 it is over;
// the same split returns with 1000 added, where 1161 still reads as verifying and 1162 as the last
// scan.
TEST_F(XscrLabels, NetworkScanStatusByState) {
  struct Case {
    int32_t status;
    const char* label;
  } cases[] = {{0, "Scanning"},     {161, "Scanning"},  {162, "Last scan"}, {255, "Last scan"},
               {1000, "Verifying"}, {1161, "Verifying"}, {1162, "Last scan"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.status, syst_io_network_status), AOK);
    EXPECT_EQ(Label(LB_Label_io_scan_status, 0), c.label) << c.status;
  }
}

// The line index, 2 here, goes into the label only when the group has more than one compressor.
// With a count of 1 the number is dropped, and bnum 1 gives the status heading in place of the
// phrase passed in dom.
TEST_F(XscrLabels, CompressorLabelFollowsTheGroupsCompressorCount) {
  ASSERT_EQ(Db_putval(1, rfcp_num_of_comp, DIMLIST, ctx), AOK);
  EXPECT_EQ(Label(LB_Label_compressor, 0, 0, 2, FPH_Compressor_X_size), "Compressor size");
  EXPECT_EQ(Label(LB_Label_compressor, 0, 1, 2, FPH_Compressor_X_size), "Compressor Status");
  ASSERT_EQ(Db_putval(2, rfcp_num_of_comp, DIMLIST, ctx), AOK);
  EXPECT_EQ(Label(LB_Label_compressor, 0, 0, 2, FPH_Compressor_X_size), "Compressor 2 size");
}

// With sensor type 1 the line keeps its setpoint and shows the pressure unit. With type 0 it is
// moved to the _dleg setpoint and shows the temperature unit, where 3 stands for Fahrenheit and 4
// for Celsius. A line already on a _dleg setpoint stays there, and a pnum that is no setpoint gets
// an empty label.
TEST_F(XscrLabels, FanStageHeaderTakesTheSensorsSetpointAndUnit) {
  ASSERT_EQ(Db_putval(1, syst_mmiunits_pres), AOK);
  struct Case {
    int32_t sensor_type, temp_unit;
    int pnum;
    int pnum_after;
    // The degree sign is written as a separate literal because F and C are hex digits: joined to
    // \xB0 they would be read as part of the escape.
    const char* label;
  } cases[] = {
      {1, 3, rfcd_fan_ci_sp, rfcd_fan_ci_sp, "Stage Cutin (psi) "},
      {0, 3, rfcd_fan_ci_sp, rfcd_fan_ci_sp_dleg, "Stage Cutin (\xB0" "F) "},
      {0, 4, rfcd_fan_co_sp, rfcd_fan_co_sp_dleg, "Stage Cutout (\xB0" "C) "},
      {0, 3, rfcd_fan_co_sp_dleg, rfcd_fan_co_sp_dleg, "Stage Cutout (\xB0" "F) "},
      {1, 3, rfcd_fan_status, rfcd_fan_status, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.sensor_type, rfcd_cntl_sensor_type, DIMLIST, ctx), AOK);
    ASSERT_EQ(Db_putval(c.temp_unit, syst_mmiunits_temp), AOK);
    // The whole record is kept, not just its label, because the function also rewrites pnum and
    // the value shown beside the header depends on it.
    const Line_record line = Run(Scr_label_function(LB_Label_fan_stage), c.pnum);
    EXPECT_STREQ(line.format_text, c.label) << c.sensor_type << "/" << c.pnum;
    EXPECT_EQ(line.pnum, c.pnum_after) << c.sensor_type << "/" << c.pnum;
  }
}

TEST_F(XscrLabels, PredecessorControllerAddressAndState) {
  ASSERT_EQ(Db_putval(2, syst_num_of_vqc74s), AOK);
  ASSERT_EQ(Db_putval(0x85, syst_address_of_vqc74, 1), AOK);
  ASSERT_EQ(Db_putval(0x03, syst_address_of_vqc74, 2), AOK);
  // This count is the second number of the "2 (of 3)" text checked at the end; the first is the
  // count of configured addresses.
  ASSERT_EQ(Db_putval(3, alms_host_cnt_physical), AOK);
  Line_record on = Run(Scr_label_function(LB_Label_vqc74_address), 0, 0, 1);
  EXPECT_STREQ(on.format_text, "Addr 5: (Online)");
  EXPECT_EQ(on.ival, 1);
  EXPECT_EQ(Label(LB_Label_vqc74_address, 0, 0, 2), "Addr 3: (Offline)");
  EXPECT_EQ(Label(LB_Label_vqc74_address, 0, 0, 3), " ");
  EXPECT_STREQ(Run(Scr_value_function(VF_Line_vqc74_count), 0).format_text, "2 (of 3)");
}

// The delay line is made of the phrase, the time sent and the timer in minutes, each padded to a
// column, so the spaces in the expected texts matter. The timer is also returned in ival.
TEST_F(XscrLabels, ScheduleDelayShowsNotSentAndTheTimer) {
  cur_dim[DK_GSP] = 1;
  ASSERT_EQ(Db_putval(7, gsp_on_timer, 1), AOK);
  Line_record pre = Run(Scr_label_function(LB_Label_gsp_delay), gsp_digi_pre_delay, 0, 0, FPH_Status);
  EXPECT_EQ(std::string(pre.format_text), std::string(" ") + "    Status  " + "       Not Sent   " + "  7min");
  EXPECT_EQ(pre.ival, 7);
  // Only the off time is stored. The post-delay line therefore shows 12:30, with its own timer
  // still at 0, while the on-time text further down keeps saying "Not Sent".
  ASSERT_EQ(Db_puts("12:30", gsp_shtdn_off_time, 1), AOK);
  EXPECT_EQ(Label(LB_Label_gsp_delay, gsp_digi_post_delay, 0, 0, FPH_Status), "     Status            12:30    0min");
  EXPECT_EQ(Label(LB_Label_gsp_delay, gsp_on_timer, 0, 0, FPH_Status), "");
  Line_record text = Run(Scr_value_function(VF_Line_gsp_delay_text), gsp_shtdn_on_time);
  EXPECT_STREQ(text.format_text, "Not Sent         7");
  EXPECT_EQ(text.ival, 7);
}

// The ramp-up label is picked by the pnum of the line: heat limits read ">" and cooling or
// dehumidifying limits "<". A pnum outside that set gives an empty label. For the rail lines the
// leading spaces are part of the text.
TEST_F(XscrLabels, RampUpAndRailLabels) {
  struct Case {
    unsigned code;
    int pnum;
    const char* label;
  } cases[] = {
      {LB_Label_rampup, rtc_init_fan_dhum_aht_lat_max, "Aux Heat ramp up if LAT >"},
      {LB_Label_rampup, hvfn_heat_rampup_trgt_lat, "Heating ramp up if LAT >"},
      {LB_Label_rampup, hvfn_dhum_rampup_trgt_lat, "Dehumid ramp up if LAT <"},
      {LB_Label_rampup, hvfn_cool_rampup_trgt_lat, "Cooling ramp up if LAT <"},
      {LB_Label_rampup, hvfn_fan_type, ""},
      {LB_Label_rail_dewpoint_below, rail_dew_spoint2, "                    Dewpoint <"},
      {LB_Label_rail_duty_above, rail_duty_cycle2, "                    Duty Cycle >"},
      {LB_Label_rail_duty_below, rail_duty_cycle, "                    Duty Cycle <"},
  };
  for (const Case& c : cases) EXPECT_EQ(Label(c.code, c.pnum), c.label) << c.pnum;
}

TEST_F(XscrLabels, WeatherWaitsForTheFirstReport) {
  ASSERT_EQ(Db_putval(0, wthr_time), AOK);
  EXPECT_EQ(Label(LB_Label_weather, 0, 0, 1), "Requesting weather information...");
  EXPECT_EQ(Label(LB_Label_weather, 0, 0, 2), "");
  ASSERT_EQ(Db_putval(1200, wthr_time), AOK);
  EXPECT_EQ(Label(LB_Label_weather, 0, 0, 6), " ");
}

// The function reads the value of the line's own pnum and formats it into the phrase given in dom,
// so 42 becomes "42%".
TEST_F(XscrLabels, LabelWithTheLinesValueAndFloatingSetpointPoint) {
  ASSERT_EQ(Db_putval(42, dlim_pct_of_load), AOK);
  EXPECT_EQ(Label(LB_Label_with_value, dlim_pct_of_load, 0, 0, FPH_Load_is_PCT_d_PCT_PCT_of_maximum),
            "Load is 42% of maximum load");
  // Types 1 and 3 both name a board and point, type 2 an address. The values on either side, 0 and
  // 4, leave the label empty.
  struct Case {
    int32_t type;
    const char* label;
  } cases[] = {{0, ""}, {1, "Bd-Pt"}, {2, "Address"}, {3, "Bd-Pt"}, {4, ""}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.type, rfsg_float_on_type, DIMLIST, ctx), AOK);
    EXPECT_EQ(Label(LB_Label_float_on_point, rfsg_float_on_bdpt), c.label) << c.type;
  }
}

// Only the last index reaches the functions through over. The zone name is stored at 1, 3 and the
// line passes 3, so the leading 1 has to come from the detector selected in the context.
TEST_F(XscrLabels, NamesOfLeakDetectorsAndZones) {
  ASSERT_EQ(Db_puts("Machine room", glob_leak_name, 2), AOK);
  ASSERT_EQ(Db_puts("Sump", glob_zone_name, 1, 3), AOK);
  EXPECT_EQ(Label(LB_Format_leak_name, 0, 0, 2), "Machine room");
  EXPECT_EQ(Label(LB_Label_leak_zone_name, 0, 0, 3), "Sump");
}

// A Fahrenheit setpoint shown in Celsius: the value converted, the limits lowered by 32.0 degrees and
// not scaled; in the base units nothing changes.
TEST_F(XscrLabels, DisplayValueAtAnExplicitSelection) {
  ASSERT_EQ(Db_putfval(50.0f, rail_dew_spoint2, 1), AOK);
  // Puts pressure, temperature and light into their base units first, so that the first read
  // involves no conversion and the later switch of the temperature unit is the only change.
  for (auto [pnum, base] : {std::pair{syst_mmiunits_pres, 1}, {syst_mmiunits_temp, 3}, {syst_mmiunits_lite, 20}})
    ASSERT_EQ(Db_putval(base, pnum), AOK);
  Line_record line{};
  ASSERT_EQ(Line_get_display_value(&line, rail_dew_spoint2, 1), AOK);
  EXPECT_FLOAT_EQ(float(line.fval), 50.0f);
  // Limits are in tenths: -1000 is -100.0 and 2500 is 250.0.
  EXPECT_EQ(line.min, -1000);
  EXPECT_EQ(line.max, 2500);
  EXPECT_EQ(line.type, 512);
  ASSERT_EQ(Db_putval(4, syst_mmiunits_temp), AOK);
  // Starts from a fresh record, so that the limits checked next can only come from this call and
  // not from the Fahrenheit read.
  line = Line_record{};
  ASSERT_EQ(Line_get_display_value(&line, rail_dew_spoint2, 1), AOK);
  EXPECT_NEAR(line.fval, 10.0, 0.01);
  EXPECT_EQ(line.min, -1320);
  // 2500 less 320 is 2180. Scaling the limit like the value would give about 1211.
  EXPECT_EQ(line.max, 2180);
  line = Line_record{};
  // A selection outside the range of the point must be answered with an error code, not with a
  // value.
  EXPECT_NE(Line_get_display_value(&line, rail_dew_spoint2, 99), AOK);
}
}  // namespace

// ---- Alarm definition lines, output channels and timers ------------------------------------------------
namespace {
class XscrAlarmLines : public XscrLabels {};

// The bases follow from the cases: kind 0 subtracts 9, kind 1 subtracts 6, kind 3 subtracts 2, and
// kinds 2 and 7 subtract nothing. A stored 10 of kind 0 is thus shown as 1.
TEST_F(XscrAlarmLines, LevelIsTheStoredCodeLessTheKindsBase) {
  struct Case {
    int32_t kind, stored, shown;
  } cases[] = {{0, 10, 1}, {0, 9, 0}, {1, 7, 1}, {2, 1, 1}, {3, 3, 1}, {7, 4, 4}};
  for (const Case& c : cases) {
    // The kind is written to entry 1 and the level to entry 2, the entry the line asks for through
    // over. The kind at the head of the list governs the levels after it.
    ASSERT_EQ(Db_putval(c.kind, list_nodetype, 1), AOK);
    ASSERT_EQ(Db_putval(c.stored, list_level, 2), AOK);
    const Line_record line = Run(Scr_value_function(VF_Line_list_level), list_level, 0, 2);
    EXPECT_EQ(line.ival, c.shown) << c.kind << "/" << c.stored;
    EXPECT_EQ(line.max, 255);
  }
}

// Whole-number lookups are edited as integers in tenths; other limits stay decimals, unconverted.
TEST_F(XscrAlarmLines, LimitOfAWholeNumberLookupIsAnInteger) {
  ASSERT_EQ(Db_putfval(45.6, list_setpoint, 1), AOK);
  ASSERT_EQ(Db_putval(126, list_lkup, 1), AOK);
  Line_record line = Run(Scr_value_function(VF_Line_list_setpoint), list_setpoint, 0, 1);
  EXPECT_EQ(line.ival, 456);
  EXPECT_EQ(line.token, 6);
  EXPECT_EQ(line.type, 256);
  // The maximum is still the one Run_line presets, so the function leaves it alone for this
  // lookup.
  EXPECT_EQ(line.max, INT32_MAX);
  // Celsius is chosen so that a conversion would show: 45.6 taken as Fahrenheit would come out
  // near 7.6, and the line must still read 45.6.
  ASSERT_EQ(Db_putval(4, syst_mmiunits_temp), AOK);
  ASSERT_EQ(Db_putval(73, list_lkup, 1), AOK);
  line = Run(Scr_value_function(VF_Line_list_setpoint), list_setpoint, 0, 1);
  EXPECT_EQ(line.type, 512);
  EXPECT_NEAR(line.fval, 45.6, 0.01);
  EXPECT_EQ(line.min, -32768);
}

// One index runs over all the output channels: phone n is at 12 + n and network n at 15 + n, so 13
// is phone 1 and 17 is network 2. Index 3 shows the stored use text, whereas the relay letter
// label goes by position alone, giving B for 2.
TEST_F(XscrAlarmLines, ChannelLabelsAndColumns) {
  ASSERT_EQ(Db_puts("Comp rack", acfg_action_use, 3), AOK);
  ASSERT_EQ(Db_puts("", comm_phone_name, 2), AOK);
  ASSERT_EQ(Db_puts("Service", comm_phone_name, 1), AOK);
  struct Case {
    int over;
    const char* label;
  } cases[] = {{3, "Comp rack"}, {13, "Service"}, {14, "Phone 2"}, {16, "Network 1"}, {20, "Printer"}, {21, "Int. relay"}};
  for (const Case& c : cases) EXPECT_EQ(Label(LB_Label_alarm_channel, 0, 0, c.over), c.label) << c.over;
  EXPECT_EQ(Label(LB_Label_relay_letter, 0, 0, 2), "Relay B");
  EXPECT_EQ(Label(LB_Label_phone_number, 0, 0, 15, FPH_Phone_PCT_d), "Phone 3");
  EXPECT_EQ(Label(LB_Label_network_number, 0, 0, 17, FPH_Network_PCT_d), "Network 2");
  EXPECT_STREQ(Run(Scr_value_function(VF_Line_alarm_columns_header), 0).format_text, "Action    Del  Dur  Stop");
  // A channel without actions: its letters, then "---" in every column.
  for (int k = 1; k <= 8; ++k) ASSERT_EQ(Db_putval(0, acfg_action_sel, 4, k), AOK);
  EXPECT_STREQ(Run(Scr_value_function(VF_Format_alarm_columns), 0, 0, 4).format_text, "--------  ---  ---  ---");
}

// A timer of 1000000 stands for one that is not running and leaves its label empty. Otherwise the
// seconds are split up: 3725 is 1 hour, 2 minutes and 5 seconds, and 125 is shown as 02:05 without
// an hours part.
TEST_F(XscrAlarmLines, TestAndSuspendTimers) {
  ASSERT_EQ(Db_putval(1000000, acfg_test_timer), AOK);
  EXPECT_EQ(Label(LB_Label_next_test_alarm, 0), "");
  ASSERT_EQ(Db_putval(3725, acfg_test_timer), AOK);
  EXPECT_EQ(Label(LB_Label_next_test_alarm, 0), "Next alarm 01:02:05");
  ASSERT_EQ(Db_putval(1000000, acfg_suspend_timer), AOK);
  EXPECT_EQ(Label(LB_Label_suspended, 0), "");
  ASSERT_EQ(Db_putval(125, acfg_suspend_timer), AOK);
  EXPECT_EQ(Label(LB_Label_suspended, 0), "Suspended 02:05");
  // 9 lies outside the limits of 1 to 8 that the line reports, and the function must still return
  // it unclamped.
  ASSERT_EQ(Db_putval(9, alms_test_alarm_action), AOK);
  const Line_record action = Run(Scr_value_function(VF_Line_test_alarm_action), alms_test_alarm_action);
  EXPECT_EQ(action.ival, 9);
  EXPECT_EQ(action.min, 1);
  EXPECT_EQ(action.max, 8);
}

// ---- Status lines -----------------------------------------------------------------------------------------
class XscrStatusLines : public XscrLabels {};

// While a scan or a verification runs, the line shows the node number, with the 1000 taken off
// when verifying. Once the status says the scan is over, ival switches to the time of the last
// scan.
TEST_F(XscrStatusLines, ScanStatusShowsTheNodeOrTheLastScan) {
  ASSERT_EQ(Db_putval(37, syst_io_network_status), AOK);
  Line_record line = Run(Scr_value_function(VF_Line_io_scan_status), 0);
  EXPECT_EQ(line.ival, 37);
  EXPECT_STREQ(line.format_text, "37");
  // Verifying node 37.
  ASSERT_EQ(Db_putval(1037, syst_io_network_status), AOK);
  line = Run(Scr_value_function(VF_Line_io_scan_status), 0);
  EXPECT_STREQ(line.format_text, "37");
  ASSERT_EQ(Db_putval(254, syst_io_network_status), AOK);
  line = Run(Scr_value_function(VF_Line_io_scan_status), 0);
  EXPECT_EQ(line.ival, Db_getval(syst_last_io_scan_time));
  // Checks only that the raw status is not shown; the format of the time is left open here.
  EXPECT_NE(std::string(line.format_text), "254");
}

// Some types gather several stored codes. Type 8 adds the configured counts of 8 and 15, 2 + 1 =
// 3, and counts the nodes on subnets 9, 15 and 9 as three scanned. Type 4 matches the one node on
// subnet 3. Type 23 has no scanned count and shows N/A.
TEST_F(XscrStatusLines, BoardCountsConfiguredAndScanned) {
  ASSERT_EQ(Db_putval(2, dbsy_board_count, 8), AOK);
  ASSERT_EQ(Db_putval(1, dbsy_board_count, 15), AOK);
  ASSERT_EQ(Db_putval(5, dbsy_board_count, 23), AOK);
  ASSERT_EQ(Db_putval(3, dbsy_board_count, 4), AOK);
  // The node count has to match the number of subnets written below.
  ASSERT_EQ(Db_putval(4, ndb_no_nodes, 1), AOK);
  const int32_t subnets[4] = {9, 15, 3, 9};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Db_putval(subnets[i], ndb_subnet, i + 1), AOK);
  struct Case {
    int type;
    std::string text;
  } cases[] = {{8, "3             3"}, {4, "3             1"}, {23, "5             N/A"}, {7, "0             0"}};
  for (const Case& c : cases) EXPECT_EQ(std::string(Run(Scr_value_function(VF_Line_board_count), 0, 0, c.type).format_text), c.text) << c.type;
  EXPECT_STREQ(Run(Scr_value_function(VF_Line_board_count_header), 0).format_text, "Configured    Scanned");
  EXPECT_EQ(Run(Scr_value_function(VF_Line_free_count), 0, 0, 3).ival, 91);
  EXPECT_EQ(Run(Scr_value_function(VF_Line_free_count), 0, 0, 2).ival, 158);
}

// With override 2 the remote code decides: 7 gives Remote Off and 6 Remote On, whatever the
// current value. With no remote code the value picks ival 1 or 2 and the text stays empty.
// Override 0 gives the "Auto" texts with the same ival codes, 3 for off and 4 for on.
TEST_F(XscrStatusLines, OperationOfADigitalPoint) {
  ctx[DK_BPIDX] = 1;
  struct Case {
    int32_t override, remote, value, ival;
    const char* text;
  } cases[] = {{2, 7, 1, 3, "Remote Off"}, {2, 6, 0, 4, "Remote On"}, {2, 0, 1, 1, ""}, {2, 0, 0, 2, ""},
               {0, 6, 1, 4, "Auto-On"}, {0, 7, 0, 3, "Auto-Off"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.override, digi_override_status, BPINDEX, 1), AOK);
    ASSERT_EQ(Db_putval(c.remote, digi_rco_ro_override_status, BPINDEX, 1), AOK);
    ASSERT_EQ(Db_putval(c.value, digi_current_value, BPINDEX, 1), AOK);
    const Line_record line = Run(Scr_value_function(VF_Line_point_operation), 0);
    EXPECT_EQ(line.ival, c.ival) << c.override << "/" << c.remote << "/" << c.value;
    EXPECT_STREQ(line.format_text, c.text) << c.override << "/" << c.remote << "/" << c.value;
  }
}

TEST_F(XscrStatusLines, HistoryDisplaySlotWithoutAPoint) {
  ASSERT_EQ(Db_putval(0, hist_disp_auto_view), AOK);
  // Point 0 in the slot means that no point is assigned. The slot is the first index, matching the
  // over of 2 passed below.
  ASSERT_EQ(Db_putval(0, hist_disp_dp, 2, 1), AOK);
  EXPECT_STREQ(Run(Scr_value_function(VF_Line_history_point_name), 0, 0, 2).format_text, "Not configured");
}

// The address line shows the stored 300 even though no node answers to it. The lines that need the
// node's data must fall back to 0 or an empty text.
TEST_F(XscrStatusLines, UnknownTqcNodeGivesZeroAndEmptyTexts) {
  ASSERT_EQ(Db_putval(300, smgt_tqc_lon_address, 1), AOK);
  ASSERT_EQ(Db_putval(1, smgt_tqc_show_idx), AOK);
  EXPECT_EQ(Run(Scr_value_function(VF_Line_tqc_lon_address), 0).ival, 300);
  EXPECT_EQ(Run(Scr_value_function(VF_Line_tqc_heap_total), 0).ival, 0);
  EXPECT_STREQ(Run(Scr_value_function(VF_Line_tqc_host_name), 0).format_text, "");
}
}  // namespace

// ---- Networked node lines ---------------------------------------------------------------------------------
namespace {
// The tests that need devices call Device_list themselves; TearDown undoes its raw write for every
// test.
class XscrNodeLines : public XscrLabels {
 protected:
  // Node counts from 1, as stored in rfgn_pack, while the raw writes below use an offset from 0
  // and so take Node - 1.
  static constexpr int Node = 5, File = 3;
  // Four device-list entries: rack models 1, 3 and 4, a circuit model 2; the pack node of rack 1 runs
  // the description of entry 4.
  void Device_list() {
    struct Entry {
      const char *id, *name, *info;
      int32_t category;
    } entries[] = {{"RACK-A", "Pack A", "first", 2}, {"CASE-B", "Case B", "second", 1},
                   {"RACK-C", "Pack C", "third", 2}, {"RACK-D-12345", "Pack D", "fourth", 2}};
    ASSERT_EQ(Db_putval(4, octl_generic_devlist_num), AOK);
    for (int j = 1; j <= 4; ++j) {
      const Entry& e = entries[j - 1];
      ASSERT_EQ(Db_puts(e.id, octl_generic_devlist_id, j), AOK);
      ASSERT_EQ(Db_puts(e.name, octl_generic_devlist_name, j), AOK);
      ASSERT_EQ(Db_puts(e.info, octl_generic_devlist_info, j), AOK);
      // The first category slot holds the kind of model, 2 for racks and 1 for circuits. The
      // second is the exclusion flag, cleared here so that every entry can be offered.
      ASSERT_EQ(Db_putval(e.category, octl_generic_devlist_category, j, 1), AOK);
      ASSERT_EQ(Db_putval(0, octl_generic_devlist_category, j, 2), AOK);
      ASSERT_EQ(Db_putval(1, octl_generic_devlist_show, j), AOK);
    }
    // The link to the device list goes by this id, which equals that of entry 4. Changing one
    // without the other would leave the node without a model.
    ASSERT_EQ(Db_puts("RACK-D-12345", octl_generic_device_id, File), AOK);
    ASSERT_EQ(Db_puts("Pack ctl", octl_generic_device_name, File), AOK);
    // Ties node 5 to description 3. The write is raw, by offset, and TearDown sets the same
    // element back to 0.
    Db_raw_put(Db_pidx(octl_generic_file_idx), Node - 1, File);
    // Type 2 marks a rack run by a networked node, which rfgn_pack then names; the types 0 and 1
    // used later are the fixed local kinds.
    ASSERT_EQ(Db_putval(2, refr_type_of_rack, 1), AOK);
    ASSERT_EQ(Db_putval(Node, rfgn_pack, 1), AOK);
  }
  void TearDown() override {
    Db_raw_put(Db_pidx(octl_generic_file_idx), Node - 1, 0);
    XscrLabels::TearDown();
  }
};

TEST_F(XscrNodeLines, RackModelPositionAndText) {
  Device_list();
  Line_record line = Run(Scr_value_function(VF_Format_node_value_line), 0, 0, 1);
  EXPECT_EQ(line.ival, 4);  // the third offered rack model, after the two fixed kinds
  // Name and id are joined and cut at 16 characters, so the tail "12345" is lost.
  EXPECT_STREQ(line.format_text, "Pack ctl RACK-D-");
  // The rack is chosen through over, and the selection in the context must be the same after the
  // call as before.
  EXPECT_EQ(ctx[DK_RK], 1);
  // Shown only when scanned: the unscanned model is found in the second pass, which counts the
  // first pass's entries as well.
  ASSERT_EQ(Db_putval(1, syst_show_scanned_list), AOK);
  ASSERT_EQ(Db_putval(1, octl_generic_devlist_scanned, BPINDEX, 1), AOK);
  ASSERT_EQ(Db_putval(1, octl_generic_devlist_scanned, BPINDEX, 3), AOK);
  ASSERT_EQ(Db_putval(0, octl_generic_devlist_scanned, BPINDEX, 4), AOK);
  // The fixed kinds take 0 and 1, the scanned racks A and C take 2 and 3. The second pass counts A
  // and C again as 4 and 5, which puts D at 6.
  EXPECT_EQ(Run(Scr_value_function(VF_Format_node_value_line), 0, 0, 1).ival, 6);
  // Local racks show their fixed kinds.
  struct Case {
    int32_t type;
    const char* text;
  } cases[] = {{0, "VQ-I/O"}, {1, "No compressor"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.type, refr_type_of_rack, 1), AOK);
    line = Run(Scr_value_function(VF_Format_node_value_line), 0, 0, 1);
    EXPECT_EQ(line.ival, c.type);
    EXPECT_STREQ(line.format_text, c.text);
  }
  EXPECT_STREQ(Run(Scr_value_function(VF_Format_ahu_status_line), 0, 0, 26).format_text, "err ah");
}

// The index of a text in this list is the value the rack model line shows: "Pack D fourth" is at
// 4, the ival expected in the test before. Case B is missing because its category is not a rack's.
TEST_F(XscrNodeLines, ModelChoicesOfARack) {
  Device_list();
  Line_record line{};
  line.pnum = NODE_MODEL_RACK;
  static Phrase_list_item item;
  // The item is static and keeps its contents between runs, so it is cleared before use.
  item = Phrase_list_item{};
  Scr_choice_function(IT_Choices_node_model)(&line, &item);
  ASSERT_EQ(item.count, 5);
  const char* expected[5] = {"VQ-I/O", "No compressor", "Pack A first", "Pack C third", "Pack D fourth"};
  for (int k = 0; k < 5; ++k) EXPECT_STREQ(item.texts[k], expected[k]) << k;
  // An excluded entry is left out, except from the drive models.
  ASSERT_EQ(Db_putval(1, octl_generic_devlist_category, 3, 2), AOK);
  // 0x22 keeps the rack category 2 and adds 0x20, which puts entry 3 among the drive models too.
  // The exclusion flag set above then removes it from the racks, leaving 4 of 5, but not from the
  // drives.
  ASSERT_EQ(Db_putval(0x22, octl_generic_devlist_category, 3, 1), AOK);
  // The item is reused without clearing, so the function has to restart the count itself.
  Scr_choice_function(IT_Choices_node_model)(&line, &item);
  EXPECT_EQ(item.count, 4);
  line.pnum = NODE_MODEL_DRIVE;
  Scr_choice_function(IT_Choices_node_model)(&line, &item);
  ASSERT_EQ(item.count, 2);
  EXPECT_STREQ(item.texts[1], "Pack C third");
}

TEST_F(XscrNodeLines, MainValueCodesByKind) {
  const int expected[5] = {12, 14, 15, 17, 0};
  for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(Get_kind_value_type(kind, 0), expected[kind]) << kind;
}
}  // namespace

// ---- Plant status lines ------------------------------------------------------------------------------------
namespace {
class XscrPlantLines : public XscrLabels {
 protected:
  void SetUp() override {
    XscrLabels::SetUp();
    // Runs after the base SetUp and adds the kinds that the plant lines read.
    for (int kind : {DK_AH, DK_EM, DK_CT}) ctx[kind] = 1;
  }
  std::string Text(unsigned code, int pnum = 0, int bnum = 0, int over = 0) {
    return Run(Scr_value_function(code), pnum, bnum, over).format_text;
  }
};

TEST_F(XscrPlantLines, SetbackStateOfEachMode) {
  struct Case {
    int over, active_pnum;
    int32_t active, manager;
    const char* text;
  } cases[] = {{0, hvht_nsetbk_active, 0, 0, "Inactive"}, {0, hvht_nsetbk_active, 1, 0, "Active"},
               {1, hvcl_nsetbk_active, 1, 1, "Overridden"}, {2, hvdh_nsetbk_active, 1, 0, "Active"},
               {2, hvdh_nsetbk_active, 0, 1, "Inactive"}};
  for (const Case& c : cases) {
    // Clears all three modes before each case, as a flag left on by an earlier case could
    // otherwise be read by a later one. The manager override changes the text only while setback
    // is active; an inactive mode stays "Inactive".
    for (int p : {hvht_nsetbk_active, hvcl_nsetbk_active, hvdh_nsetbk_active}) ASSERT_EQ(Db_putval(0, p, DIMLIST, ctx), AOK);
    ASSERT_EQ(Db_putval(c.active, c.active_pnum, DIMLIST, ctx), AOK);
    ASSERT_EQ(Db_putval(c.manager, hvac_manager_override, DIMLIST, ctx), AOK);
    EXPECT_EQ(Text(VF_Line_setback_status, 0, 0, c.over), c.text) << c.over << "/" << c.active << "/" << c.manager;
  }
}

TEST_F(XscrPlantLines, StatesChosenFromSeveralInputs) {
  ASSERT_EQ(Db_putval(1, rfsg_algo_sctn_status_ext, DIMLIST, ctx), AOK);
  EXPECT_EQ(Text(VF_Line_suction_algorithm_status), "Hot gas defrost required");
  ASSERT_EQ(Db_putval(2, rfsg_algo_sctn_status_ext, DIMLIST, ctx), AOK);
  EXPECT_EQ(Text(VF_Line_suction_algorithm_status), "High side required");
  // The extended status takes precedence whenever it is set, so it has to be 0 before the plain
  // status and its list phrase can show.
  ASSERT_EQ(Db_putval(0, rfsg_algo_sctn_status_ext, DIMLIST, ctx), AOK);
  ASSERT_EQ(Db_putval(1, rfsg_algo_sctn_status, DIMLIST, ctx), AOK);
  const Line_record status = Run(Scr_value_function(VF_Line_suction_algorithm_status), 0);
  EXPECT_EQ(status.ival, 1);
  EXPECT_STREQ(status.format_text, Get_list_phrase(LIS_SUCTION_STATUS, 1));
  struct Case {
    int32_t status;
    const char* text;
  } delays[] = {{10, "Pre delay"}, {11, "Min off"}, {12, "Post delay"}, {13, "Min on"}, {9, ""}};
  for (const Case& c : delays) {
    ASSERT_EQ(Db_putval(c.status, lite_zone_status, DIMLIST, ctx), AOK);
    EXPECT_EQ(Text(VF_Line_zone_delay_kind), c.text) << c.status;
  }
}

// The power factor is stored in hundredths, so 95 reads 0.950, while the total power of 120 is in
// whole kilowatts.
TEST_F(XscrPlantLines, MeterPowersAndUnloaderCapacity) {
  ASSERT_EQ(Db_putval(95, emon_wnp_pfavg, 1), AOK);
  EXPECT_EQ(Text(VF_Line_average_power_factor), "0.950");
  ASSERT_EQ(Db_putval(120, emon_wnp_total_pwr, 1), AOK);
  EXPECT_EQ(Text(VF_Line_total_power), "120.0kW");
  // The indices 1, 2, 1 are the group from the context, then bnum and over as passed to Run below.
  ASSERT_EQ(Db_putval(40, rfcp_unld_pct, 1, 2, 1), AOK);
  const Line_record unloader = Run(Scr_value_function(VF_Line_unloader_capacity), rfcp_unld_pct, 2, 1);
  EXPECT_EQ(unloader.ival, 40);
  EXPECT_EQ(unloader.max, 99);
  EXPECT_STREQ(unloader.units, "%");
}

// An active setback raises the cooling target by its offset, 62.0 + 2.0 = 64.0, unless the manager
// override is on, which brings back 62.0. The state phrase follows directly after the padded
// target.
TEST_F(XscrPlantLines, CoolingStageTargetThenItsState) {
  ASSERT_EQ(Db_putval(3, syst_mmiunits_temp), AOK);
  ASSERT_EQ(Db_putval(2, hvcl_num_of_cool_stages, 1), AOK);
  ASSERT_EQ(Db_putval(0, hvcl_num_precond_coils, 1), AOK);
  ASSERT_EQ(Db_putfval(62.0, hvcl_target, 1, 1), AOK);
  ASSERT_EQ(Db_putval(1, hvac_cool_status, 1, 1), AOK);
  const std::string state = Get_list_phrase(LIS_COOLING_STATUS, 1);
  struct Case {
    int active, manager;
    const char* target;
  } cases[] = {{0, 0, "62.0\xB0" "F   "}, {1, 0, "64.0\xB0" "F   "}, {1, 1, "62.0\xB0" "F   "}};
  ASSERT_EQ(Db_putfval(2.0, hvcl_nsetbk_offset, 1), AOK);
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.active, hvcl_nsetbk_active, 1), AOK);
    ASSERT_EQ(Db_putval(c.manager, hvac_manager_override, 1), AOK);
    EXPECT_EQ(Text(VF_Line_cool_stage_status, hvcl_target, 0, 1), c.target + state) << c.active << c.manager;
  }
  // The last stage of two is a pre-conditioning coil: its setpoint, no setback offset.
  ASSERT_EQ(Db_putval(1, hvcl_num_precond_coils, 1), AOK);
  const Line_record coil = Run(Scr_value_function(VF_Line_cool_stage_status), hvcl_target, 0, 2);
  // The line is moved to another point, so what it shows and edits is no longer hvcl_target.
  EXPECT_EQ(coil.pnum, hvcl_precond1_enable_tmp);
  // The outside temperature that enables the coil.
  ASSERT_EQ(Db_putfval(55.5, hvcl_precond1_enable_tmp, 1), AOK);
  EXPECT_NEAR(Run(Scr_value_function(VF_Line_cool_stage_status), hvcl_target, 0, 2).fval, 55.5, 0.01);
}

// The remaining time is the stop time less the current 100000 seconds: 103725 leaves 3725, or
// 01:02:05. A stop time already past gives zero rather than a negative time.
TEST_F(XscrPlantLines, ZoneTimeoutAndLeakLevel) {
  ASSERT_EQ(Db_putval(9, lite_zone_status, 1), AOK);
  ASSERT_EQ(Db_putval(100000, syst_current_tot_sec), AOK);
  struct Case {
    int32_t stop;
    const char* text;
  } cases[] = {{99000, "00:00:00"}, {103725, "01:02:05"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.stop, lite_timed_on_stop, 1), AOK);
    EXPECT_EQ(Text(VF_Line_zone_timeout), c.text) << c.stop;
  }
  ctx[DK_SG] = 1;
  ASSERT_EQ(Db_putval(0, rfct_leak_monitor, 1, 1), AOK);
  EXPECT_EQ(Text(VF_Line_leak_ppm), "0ppm");
  ASSERT_EQ(Db_putval(1, rfct_leak_monitor, 1, 1), AOK);
  ASSERT_EQ(Db_putval(1, glob_leak_type, 1), AOK);
  // The monitor entry names zone 2 of detector 1, and that is where the 35 ppm is stored next.
  // With the monitor at 0, as checked before, the line reads 0ppm.
  ASSERT_EQ(Db_putval(2, rfct_leak_zone_monitor, 1, 1), AOK);
  ASSERT_EQ(Db_putfval(35.0, glob_leak_zone_ppm, 1, 2), AOK);
  EXPECT_EQ(Text(VF_Line_leak_ppm), "35ppm");
}

// Free_points has to come first, since Allocate needs free entries in the point tables. The oil
// input then decides between OK at 0 and FAIL at 1.
TEST_F(XscrPlantLines, OilLineStateAndTimeout) {
  Free_points();
  ctx[DK_SG] = 1;
  ctx[DK_CP] = 1;
  const int oil = Allocate(rfcp_oil_mntr, 1, 1), out = Allocate(rfcp_outp, 1, 1);
  ASSERT_GT(oil, 0);
  ASSERT_GT(out, 0);
  ASSERT_EQ(Db_putval(2, rfcp_oil_mntr_digi_inp_enabl, 1), AOK);
  ASSERT_EQ(Db_putval(40, rfcp_cope_oil_timeout, 1, 1), AOK);
  ASSERT_EQ(Db_putval(1, digi_current_value, BPINDEX, out), AOK);
  ASSERT_EQ(Db_putval(0, digi_current_value, BPINDEX, oil), AOK);
  EXPECT_EQ(Text(VF_Line_oil_pressure), "OK   T:0100");
  ASSERT_EQ(Db_putval(1, digi_current_value, BPINDEX, oil), AOK);
  EXPECT_EQ(Text(VF_Line_oil_pressure), "FAIL T:0100");
  // With the compressor output off the timer part disappears and only the state remains.
  ASSERT_EQ(Db_putval(0, digi_current_value, BPINDEX, out), AOK);
  EXPECT_EQ(Text(VF_Line_oil_pressure), "FAIL");
}
}  // namespace

// ---- Site actions: web file deletes stay inside their folder ---------------------------------------------
namespace {
class XscrFileDeletes : public XscrLabels {
 protected:
  const Test_folder folder_{"xscrdel", Test_folder::DATA_DIR};
  // Returns void because a failing ASSERT leaves the function with a plain return. It ends only
  // this helper, not the test that called it.
  static void Make(const char* path) {
    const Fs_handle h = Fs_creat(path, 0);
    ASSERT_GE(h, 0) << path;
    Fs_write(h, "x", 1);
    Fs_close(h);
  }
};

// The order of the cases matters: page.htm has to survive the "Keep" choice and is deleted only by
// the last case. The two in between try to climb out of the folder with either kind of slash,
// aiming at a file that really exists, so an unwanted delete would be noticed.
TEST_F(XscrFileDeletes, ListedWebFileIsDeletedOnlyInsideTheFolder) {
  ASSERT_GE(Fs_mkdir("/User"), 0);
  ASSERT_GE(Fs_mkdir("/User/html"), 0);
  Make("/User/html/page.htm");
  Make("/User/kept.htm");
  struct Case {
    const char* name;
    int32_t choice;
    const char* path;
    bool deleted;
  } cases[] = {{"page.htm", 0, "/User/html/page.htm", false},  // "Keep"
               {"../kept.htm", 1, "/User/kept.htm", false},
               {"..\\kept.htm", 1, "/User/kept.htm", false},
               {"page.htm", 1, "/User/html/page.htm", true}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_puts(c.name, octl_dir_result, 1, 1), AOK);
    Line_record line{};
    line.over = 1;
    line.ival = c.choice;
    // The enter function is called directly, without Run_line. It finds the file name in the
    // directory results at the index in over and takes the choice from ival.
    Scr_enter_function(EF_Line_delete_html_file)(&line);
    // A mode of 0 is read as the file being gone.
    EXPECT_EQ(Fs_file_mode(c.path) == 0, c.deleted) << c.name;
  }
}
}  // namespace
