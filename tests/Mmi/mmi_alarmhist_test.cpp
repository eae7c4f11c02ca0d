// The alarm, history and site screens: each opens on an empty and on a configured site with no "?"
// and no value without its label; an alarm's details open from the alarm log and from the network
// alarm log and name each value; a view without alarms says so; the rack's history shows every
// data point the rack logs.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "service/SERVICE.h"
#include "tests/Mmi/mmi_fixture.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

// The screens of the alarm, history and site groups that this suite opens.
const unsigned kScreens[] = {
    7422, 7425, 7428, 7438, 7473, 7483, 7484, 7489, 7520, 7523, 7556, 7557, 7558, 7559, 7560, 7561, 7562, 7563,
    7564, 7571, 7572, 7573, 7574, 7578, 7580, 7598, 7600, 7616, 7655, 7656, 7672, 7673, 7689, 7690, 7697, 7699,
    7700, 7701, 7703, 7704, 7705, 7706, 7707, 7708, 7709, 7710, 7712, 7713, 7714, 7716, 7717, 7718, 7719, 7720,
    7722, 7723, 7724, 7729, 7730, 7731, 7732, 7733, 7734, 7735, 7736, 7737, 7792, 7796, 7833, 7518, 7530};

// Field kinds that show a value and so need a label beside or above them.
bool Shows_value(const Variable_field& f) {
  return f.t == FT_IN || f.t == FT_FL || f.t == FT_LI || f.t == FT_BD || f.t == FT_TI || f.t == FT_DU || f.t == FT_ON;
}

class Mmi_alarmhist : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // Log slots 0.., newest last: alarm number, acknowledged word, returned to normal.
  static void Log(const std::vector<std::pair<int, int>>& entries) {
    int slot = 0;
    for (const auto& [lookup, ack] : entries) {
      const int x = ++slot;
      Db_putval(lookup, alog_lookup, x);
      Db_putval(1, alog_status, x);
      Db_putval(ack, alog_acknowledge, x);
      Db_putval(1700000000 + x * 60, alog_secs_tripped, x);
      Db_putval(65535, alog_config_index, x);
    }
    Db_putval(slot, alog_count);
    Db_putval(slot, alog_cursor);
  }
  // The open screen's value fields shown with no text before them on their row and none above them
  // in their columns (a column heading), as "row col" texts.
  static std::vector<std::string> Unlabelled() {
    std::vector<std::string> bare;
    const int n = Mmi_screen_hdr.var_count < MAX_VAR_FIELDS ? Mmi_screen_hdr.var_count : MAX_VAR_FIELDS;
    for (int i = 0; i < n; ++i) {
      const Variable_field& f = screen_v_flds[i];
      if (!Shows_value(f) || f.c >= 40) continue;
      const std::string row = Row(f.r);
      if (row.substr(f.c, f.w).find_first_not_of(' ') == std::string::npos) continue;  // not shown
      bool labelled = row.substr(0, f.c).find_first_not_of(' ') != std::string::npos;
      for (int r = 3; r < f.r && !labelled; ++r) {
        const std::string above = Row(r).substr(f.c, f.w);
        labelled = above.find_first_not_of(' ') != std::string::npos;
      }
      if (!labelled) bare.push_back(std::to_string(f.r) + " " + std::to_string(f.c));
    }
    return bare;
  }
  Variable_field field;
};

// A configured site: a rack with a floating suction group, its history data points, an HVAC unit,
// networked controllers, alarms raised and acknowledged, a network alarm log record.
void Configure() {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(1, rfsg_float_on_type, 1);
  Db_putval(1, hvac_num_of_ahu);
  Db_puts("West AHU", hvac_unit_name, 1);
  Db_putval(1, emon_num_of_meters);
  for (int j = 1; j <= 3; ++j) {
    Db_putval(1700000000, hist_ldp_create_time, j);
    Db_putval(0xFF, hist_ldp_node_type, j);
    Db_putval(1, hist_ldp_samp_rate, j);
    Db_putval(1, hist_ldp_param_args, j, 1);
  }
  Db_putval(rfsg_temp_target, hist_ldp_param_num, 1);
  Db_putval(rfsg_algo_kelvin_adj, hist_ldp_param_num, 2);
  Db_putval(rfsg_algo_reference, hist_ldp_param_num, 3);
  Db_putval(3, hist_num_of_ldps);
  // Networked controller 1 serves the unit and the meter, lighting panel 1 is a named networked
  // panel: the controllers' history lists have rows.
  Db_putval(1, octl_rtc_ah_num, BPINDEX, 1);
  Db_putval(1, rtc_ro_config, 1, 1);
  Db_putval(1, hvcr_ah_num, BPINDEX, 1);
  Db_putval(1, hvac_ct_ah_num, BPINDEX, 1);
  Db_putval(1, emon_octl_to_emon, BPINDEX, 1);
  Db_putval(3, emon_is_an_emon, 1);
  Db_putval(1, boot_octl_dim1, BPINDEX, 1);  // and the door controller of circuit 1-1
  Db_putval(1, boot_octl_dim2, BPINDEX, 1);
  Db_putval(5, rfct_type, 1, 1);
  Db_puts("Dairy DC", octl_name, BPINDEX, 1);
  Db_putval(BP_ALLOCATE, lite_panel_addr, 1);
  Db_puts("Bakery LP", octl_name, BPINDEX, Db_getval(lite_panel_addr, 1));
}

TEST_F(Mmi_alarmhist, EveryScreenOpensWithoutQuestionMarksOrBareValues) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure();
      Log({{ALARM_TEST, 0}, {ALARM_TEST, 0x101}});
      Db_putval(0, alog_alarm_detail);
    }
    for (unsigned code : kScreens) {
      Reset_screen_stack();
      dialog_screen = nullptr;
      popup_box = Popup_box{};
      for (int32_t& d : cur_dim) d = 1;
      if (!configured) cur_dim[DK_OCTL] = 0;  // no networked controller on an empty site
      if (code == 7712) Db_putval(configured ? 7 : 0, list_dim1);  // a lighting panel chosen
      const std::string all = Open_and_read(code);
      ASSERT_EQ(current_screen_moi, code);
      EXPECT_GT(Mmi_screen_hdr.var_count + Mmi_screen_hdr.fixed_count, 0) << code;
      // A controller's history list lists what the controller reports, not an earlier screen's list.
      const std::set<unsigned> controller_lists = {7707, 7708, 7712, 7714, 7717, 7723};
      if (controller_lists.count(code)) {
        EXPECT_EQ(Db_getval(list_count) > 0, configured) << code << "\n" << all;
        // With no controller the list says so where its first row would stand.
        if (configured) EXPECT_NE(Row(4).substr(7).find_first_not_of(' '), std::string::npos) << code << "\n" << all;
        else EXPECT_EQ(Row(4).substr(0, 15), " Not configured") << code << "\n" << all;
      }
      const std::vector<std::string> bare = Unlabelled();
      EXPECT_TRUE(bare.empty()) << code << (configured ? " configured" : " empty") << ": value without a label at "
                                << (bare.empty() ? "" : bare[0]) << "\n"
                                << all;
    }
  }
}

// An alarm's details name each value; they open from the alarm log's entry icon and from the
// network alarm log's entry icon; once the alarm is acknowledged the view of unacknowledged alarms
// says there is none.
TEST_F(Mmi_alarmhist, AlarmDetailsOpenFromBothLogsAndTheEmptyViewSaysSo) {
  Log({{ALARM_TEST, 0}});
  Db_putval(0, list_dim1);
  std::string all = Open_fresh(7556);
  EXPECT_EQ(all.find(Get_phrase(FPH_No_alarms)), std::string::npos) << all;
  ASSERT_EQ(Click_and_enter(2), 7562u) << "the entry's icon opens its details";
  all = Open_and_read(7562);
  // Each label heads its row, its colon before the value's column.
  const struct {
    int row;
    unsigned label;
  } labels[] = {{6, FPH_Tripped}, {7, FPH_Value}, {8, FPH_Condition}, {10, FPH_Acknowledged}, {12, 1425}};
  for (const auto& l : labels) {
    EXPECT_EQ(Row(l.row).substr(1, std::strlen(Get_phrase(l.label))), Get_phrase(l.label)) << all;
    EXPECT_EQ(Row(l.row)[19], ':') << all;
  }
  EXPECT_NE(Row(6).substr(21).find_first_not_of(' '), std::string::npos) << "the trip time\n" << all;
  EXPECT_NE(all.find("Alarm if error"), std::string::npos) << all;  // the condition, within its field

  // The network log holds the record this controller sent for the alarm.
  uint8_t rec[125];
  Alarm_logger_record(rec, 0, 0);
  Db_puta(rec, alog_network_data, 1, ALL);
  Db_putval(1, alog_network_count);
  Db_putval(1, alog_network_index);
  Db_putval(7, alog_alarm_detail);
  Open_fresh(7530);
  ASSERT_EQ(Click_and_enter(0), 7562u) << "the network log entry's icon opens its details";
  EXPECT_EQ(Db_getval(alog_alarm_detail), 0);
  // Another controller's record has no details here: the icon stays on the log.
  rec[0] = uint8_t(this_unit_addr + 5);
  Db_puta(rec, alog_network_data, 1, ALL);
  Open_fresh(7530);
  EXPECT_EQ(Click_and_enter(0), 7530u);

  // Acknowledged at the panel, the view of unacknowledged alarms is empty and says so.
  ASSERT_EQ(Db_putval(257, syst_auth_acct_level, 1), AOK);
  ASSERT_EQ(Acknowledge_alarm_entry(0, false), 1);
  all = Open_fresh(7556);
  EXPECT_NE(all.find(Get_phrase(FPH_No_alarms)), std::string::npos) << all;
  Db_putval(0xFE, list_dim1);
  all = Open_and_read(7556);
  EXPECT_EQ(all.find(Get_phrase(FPH_No_alarms)), std::string::npos) << all;
}

// A networked controller's log and a circuit's monitoring log open their entries on the details of
// those logs, from the slot the list holds for the line.
TEST_F(Mmi_alarmhist, ControllerAndMonitoringLogsOpenTheirDetails) {
  Log({{38, 0}, {ALARM_TEST, 0}});
  Db_putval(1, alog_arg1, 1);
  Db_putval(1, alog_arg2, 1);
  Db_putval(0, list_dim1);
  std::string all = Open_fresh(7564);
  EXPECT_EQ(all.find(Get_phrase(FPH_No_alarms)), std::string::npos) << all;
  ASSERT_EQ(Click_and_enter(1), 7560u);
  EXPECT_EQ(Db_getval(alog_alarm_detail), 0) << "the monitoring alarm's slot";
  all = Open_and_read(7560);
  EXPECT_EQ(Row(6).substr(1, std::strlen(Get_phrase(FPH_Tripped))), Get_phrase(FPH_Tripped)) << all;
  Db_putval(0xFF, list_dim1);
  all = Open_fresh(7564);
  EXPECT_NE(all.find(Get_phrase(FPH_No_alarms)), std::string::npos) << all;
}

// The configuration screens that moved stand on their own codes and their links follow them.
TEST_F(Mmi_alarmhist, MovedScreensAndTheirLinks) {
  const struct {
    unsigned from, to;
  } links[] = {{7671, 7724}, {7485, 7689}, {7633, 7703}, {7517, 7655}, {7517, 7656}, {7584, 7680},
               {7521, 7571}, {7521, 7572}, {7536, 7518}, {7703, 7712}, {7724, 7697}, {7690, 7735}};
  for (const auto& l : links) EXPECT_TRUE(Links_to(l.from, l.to)) << l.from << " -> " << l.to;
  // The codes the keys open hold the screens the keys name: a controller's alarms and a circuit's
  // monitoring alarms lead to their logs.
  EXPECT_TRUE(Links_to(7520, 7559));
  EXPECT_TRUE(Links_to(7523, 7564));
}

// A rooftop controller unit's schedules: a line for each schedule it has, with its type, times (the
// length for a schedule of the duration kind), days and holidays.
TEST_F(Mmi_alarmhist, RooftopSchedulesLineByLine) {
  Db_putval(1, hvac_num_of_ahu);
  Db_putval(2, rtc_num_of_scheds, 1);
  Db_putval(600, rtc_sched_ontime, 1, 1);
  Db_putval(1730, rtc_sched_offtime, 1, 1);
  Db_putval(11, rtc_sched_type, 1, 2);
  Db_putval(130, rtc_sched_offtime, 1, 2);
  const std::string all = Open_fresh(7425);
  EXPECT_EQ(Row(4).substr(1, 4), Get_phrase(FPH_Type)) << all;
  EXPECT_NE(Row(5).find(Get_list_phrase(4346, 10)), std::string::npos) << all;
  EXPECT_NE(Row(5).find("06:00"), std::string::npos) << all;
  EXPECT_NE(Row(5).find("17:30"), std::string::npos) << all;
  EXPECT_NE(Row(6).find(Get_list_phrase(4346, 11)), std::string::npos) << all;
  EXPECT_NE(Row(6).find("01:30"), std::string::npos) << all;  // a length, not a time of day
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;  // no third schedule
  int durations = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) durations += screen_v_flds[i].t == FT_DU;
  EXPECT_EQ(durations, 2);
}

// A meter counted from a pulse input: its kind, units and units per pulse, and Clear empties its
// consumption values.
TEST_F(Mmi_alarmhist, PulseMeterSetUp) {
  Db_putval(1, emon_num_of_meters);
  Db_putval(6, emon_is_an_emon, 1);
  Db_putval(2, emon_cnsm_units_type, 1);
  Db_putval(5, emon_cnsm_units_per_pulse, 1);
  cur_dim[DK_EM] = 1;
  const std::string all = Open_fresh(7796);
  EXPECT_NE(Row(4).find(Get_phrase(FPH_Pulse_vol)), std::string::npos) << all;
  EXPECT_EQ(Row(5).substr(21, 2), "m3") << all;
  EXPECT_EQ(Row(6).substr(21, 1), "5") << all;
  int clear = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].r == 10) clear = i;
  Commit(clear, 0);
  EXPECT_EQ(Db_getval(emon_cnsm_clear_vals, 1), 1);
}

// A meter's service offers the resets of a networked meter only while the meter's controller runs
// an installed device description.
TEST_F(Mmi_alarmhist, MeterServiceOffersNetworkedResetsWithADescription) {
  Db_putval(1, emon_num_of_meters);
  Db_putval(5, emon_is_an_emon, 1);
  cur_dim[DK_EM] = 1;
  ASSERT_EQ(Db_putval(BP_ALLOCATE, emgn_addr, 1), AOK);
  const int node = Db_getval(emgn_addr, 1);
  ASSERT_GT(node, 0);
  for (bool described : {false, true}) {
    dev_slots[0].installed = described ? 1 : 0;
    Db_putval(described ? 1 : 0, octl_generic_file_idx, BPINDEX, node);
    Reset_screen_stack();
    cur_dim[DK_EM] = 1;
    const std::string all = Open_and_read(7792);
    EXPECT_EQ(Row(13).find(Get_phrase(MPH_Reset_All_Meters)) != std::string::npos, described) << all;
    EXPECT_EQ(Row(16).find(Get_phrase(MPH_Reset_KWH_Counter)) != std::string::npos, described) << all;
  }
  dev_slots[0] = Device_slot{};
}

class Mmi_rack_history : public Mmi_running_panel {
 protected:
  static void Console(const char* line) {
    ASSERT_TRUE(Run_command_text(BOX_SESSION, line)) << line;
    Run_queue();
  }
};

// History, Rack of a suction group that floats on temperature shows its three data points, each
// with its name and unit, in three columns of samples.
TEST_F(Mmi_rack_history, ShowsEveryDataPointOfTheRack) {
  Db_putval(3, syst_mmiunits_temp);
  for (const char* l : {"PUTVAL 1008 = 1", "PUTVAL 1012 1 = 1", "PUTVAL 1010 1 = 1", "PUTVAL 1011 1 1 = 1", "PUTVAL 1201 1 = 2",
                        "PUTVAL 1807 1 1 = 65535", "PUTVAL 1807 1 2 = 65535", "PUTVAL 1136 1 = 1", "HISTAUTOCONFIG 5",
                        "PUTVAL 9000 = 5", "PUTVAL 9074 = 1"})
    Console(l);
  ASSERT_EQ(Db_getval(hist_num_of_ldps), 3);
  for (int32_t& d : cur_dim) d = 1;
  Run_for(30000);
  Go_to_screen(7743);
  Update_mmi_screen();
  goto_location = 5;  // Rack
  Go_to_clicked_field();
  Key(21);
  ASSERT_EQ(current_screen_moi, 7745u) << Screen_text();
  const std::string all = Screen_text();
  int named = 0;
  for (int line = 0; line < 3; ++line) {
    char rows[24][41];
    Lcd_text_dump(rows);
    const std::string r = rows[3 + line];
    EXPECT_EQ(r.find(Get_phrase(2489)), std::string::npos) << all;  // not "Not configured"
    if (r.find("Suction") != std::string::npos) ++named;
    EXPECT_NE(r.substr(34).find_first_not_of(' '), std::string::npos) << "unit of line " << line + 1 << "\n" << all;
  }
  EXPECT_EQ(named, 3) << all;
  // Three sample columns, the fourth and fifth empty.
  char rows[24][41];
  Lcd_text_dump(rows);
  const std::string sample = rows[9];
  for (int col : {8, 14, 20}) EXPECT_NE(sample.substr(col, 6).find_first_not_of(' '), std::string::npos) << all;
}

}  // namespace
