// Alarm screens, second part: the communication alarm line under each node of the communication
// alarm lists, the action matrices and the dial-out entries, the lighting-zone alarm actions, the
// alarm-log, configuration-list, loading-period and scan conditions on their screens, the hints
// of service and file lines, and the lines that store a chosen index.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_alarm2 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void Reset_site() {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // The screen's variable fields.
  Variable_field field;
};

// The communication alarm lists show under each listed node its alarm level and, while the level
// acts, its action; a level of 3 reads as disabled and is stored so.
TEST_F(Mmi_alarm2, CommAlarmLineUnderEachNode) {
  const unsigned rco = 7538;  // remote I/O modules: node 6, module 2
  // Every alarm line of every list carries the level and action functions, its action guarded by
  // the extra-action conditions.
  for (unsigned code : {7535u, 7536u, 7537u, 7538u, 7539u, 7540u, 7542u, 7543u, 7544u, 7545u, 7547u, 7548u,
                        7549u, 7550u, 7551u, 7552u, 7553u}) {
    int levels = 0, actions = 0;
    for (const Variable_field& f : Screen_fields(code)) {
      if (f.get == 6295) levels += f.put == 6799;
      if (f.get == 6460) actions += f.put == 6800 && (f.cond == 5814 || f.cond == 5815);
    }
    EXPECT_EQ(levels, 8) << code;
    EXPECT_EQ(actions, 16) << code;
  }
  const struct {
    int level, s5, action;
    const char* shown;  // the level's text on the line
    bool action_shown;
    int stored;         // the level after the screen was drawn
  } cases[] = {
      {4, 0, 7, "Critical", true, 4}, {2, 1, 12, "Normal", true, 2}, {1, 0, 7, "Log Only", false, 1},
      {3, 0, 7, "Disabled", false, 0}, {0, 1, 7, "Disabled", false, 0},
  };
  for (bool configured : {false, true}) {
    for (const auto& c : cases) {
      Reset_site();
      if (configured) {
        Db_putval(4, dbsy_point_count, 1, 21, 6);
        Db_putval(4, dbsy_point_count_mod, 1, 2, 6);
      }
      Db_putval(c.level, alms_rco_comm_error, 6, 2);
      Db_putval(c.action, alms_rco_comm_fail_action, 6, 2);
      Db_putval(c.s5, acfg_use_s5_extra_action);
      first_entry_into_page = 1;
      const std::string all = Open_and_read(rco);
      const std::string line = Row(5);
      if (!configured) {
        EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << all;
        continue;
      }
      EXPECT_NE(line.find(Get_phrase(FPH_Alarm)), std::string::npos) << all;
      EXPECT_EQ(line.substr(10, 8).find(c.shown), 0u) << c.level << "\n" << all;
      EXPECT_EQ(line.find(Get_phrase(FPH_Action)) != std::string::npos, c.action_shown) << c.level << "\n" << all;
      if (c.action_shown) { EXPECT_EQ(std::atoi(line.substr(28, 2).c_str()), c.action) << all; }
      EXPECT_EQ(Db_getval(alms_rco_comm_error, 6, 2), c.stored) << c.level;
      EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;  // one node only
    }
  }
}

// The alarm log marks each entry under its icon: New in the view of alarms not yet acknowledged,
// Ack in the view of acknowledged alarms, nothing in the view of cleared alarms or past the view's
// entries. The detail screen never tells of a clear in progress.
TEST_F(Mmi_alarm2, AlarmLogMarksEntriesByView) {
  // Slots 0..2: unacknowledged active, acknowledged active, acknowledged and cleared by hand.
  const struct {
    int ack, cleared, by_hand;
  } log[] = {{0, 0, 0}, {0x101, 0, 0}, {0x101, 1700000100, 1700000200}};
  for (int i = 0; i < 3; ++i) {
    Db_putval(72, alog_lookup, i + 1);
    Db_putval(log[i].cleared ? 0 : 1, alog_status, i + 1);
    Db_putval(log[i].ack, alog_acknowledge, i + 1);
    Db_putval(log[i].cleared, alog_secs_cleared, i + 1);
    Db_putval(log[i].by_hand, alog_secs_man_cleared, i + 1);
    Db_putval(1700000000 + i * 60, alog_secs_tripped, i + 1);
    Db_putval(65535, alog_config_index, i + 1);
  }
  Db_putval(3, alog_count);
  Db_putval(3, alog_cursor);
  const std::string fresh = Get_phrase(FPH_New), acked = Get_phrase(FPH_Ack);
  const struct {
    int view;
    const char* mark;  // under the first entry; the second entry's place stays empty
  } views[] = {{0, "New"}, {0xFE, "Ack"}, {0xFF, ""}};
  for (const auto& v : views) {
    Db_putval(v.view, list_dim1);
    const std::string all = Open_and_read(7556);
    const std::string mark = v.view == 0 ? fresh : v.view == 0xFE ? acked : "";
    EXPECT_EQ(mark, v.mark);
    EXPECT_EQ(Row(6).substr(0, 3), (mark + "   ").substr(0, 3)) << v.view << "\n" << all;
    EXPECT_EQ(Row(10).substr(0, 3), "   ") << v.view << "\n" << all;
  }
  Db_putval(0, alog_alarm_detail);
  const std::string detail = Open_and_read(7562);
  EXPECT_EQ(detail.find(Get_phrase(2736)), std::string::npos) << detail;
  EXPECT_EQ(Eval_cond_code(5802), 0);
}

// The case-controller alarm pages of a circuit show each alarm's action while its level acts; the
// action's place and its label stay empty for a disabled or log-only alarm.
TEST_F(Mmi_alarm2, CaseControllerAlarmActionsFollowTheLevel) {
  const struct {
    unsigned screen;
    int entry, row;  // the list entry of the alarm and the row of its level
  } pages[] = {{7272, 1, 5}, {7272, 2, 10}, {7274, 11, 5}};
  const struct {
    int level;
    bool acts;
  } levels[] = {{0, false}, {1, false}, {2, true}, {4, true}};
  for (const auto& pg : pages) {
    for (const auto& l : levels) {
      Reset_site();
      for (int k : {DK_SG, DK_CT}) cur_dim[k] = 1;
      Db_putval(2, rf16_num_of_vqc161s_in_circ, 1, 1);
      Db_putval(12, list_count);
      Db_putval(l.level, list_enable, pg.entry);
      Db_putval(7, list_action, pg.entry);
      Db_putval(38, list_lkup, pg.entry);
      const std::string all = Open_and_read(pg.screen);
      if (current_screen_moi != pg.screen) return;
      const std::string line = Row(pg.row);
      EXPECT_EQ(line.find(Get_phrase(FPH_Action)) != std::string::npos, l.acts) << pg.screen << " " << l.level << "\n" << all;
      EXPECT_EQ(line.substr(34, 2), l.acts ? std::string("7 ") : std::string("  ")) << pg.screen << " " << l.level << "\n" << all;
    }
  }
  // The action field writes the list entry and applies it.
  bool found = false;
  for (const Variable_field& f : Screen_fields(7272))
    if (f.get == 6480) found = found || (f.put == 6665 && f.cond == 5807 && f.p == list_action);
  EXPECT_TRUE(found);
}

// The monitoring alarm page of a circuit ends with the case sensor's failure alarm: its level, and
// its action with the range of the actions while the level acts (two places with the extra actions).
TEST_F(Mmi_alarm2, MonitoringPageShowsTheSensorFailure) {
  constexpr unsigned CIRCUIT = 7281, MONITOR_ALARMS = 7280;
  for (bool configured : {false, true}) {
    for (int s5 : {0, 1}) {
      for (int level : {1, 2}) {
        Reset_site();
        int si = 0;
        if (configured) {
          // A sensor input at board 3, channel 4, as the case sensor of circuit 1.
          Bdpt bp;
          Bdpt_from_addr(&bp, 2, 3, 0, 4);
          Db_poke(Bp_kind[2].pnum[0], 5, bp.num);
          const uint8_t was_new = dbparm.bNewDB;
          dbparm.bNewDB = 1;
          Rebuild_bdpt_lists();
          dbparm.bNewDB = was_new;
          Bdpt_from_addr(&bp, 2, 3, 0, 4);
          si = int(bp.bpidx);
          ASSERT_NE(si, 0);
          Db_putval(si, rfct_case_temp, 1, 1, 1);
          Db_putval(0, rfct_type, 1, 1);
          Db_puts("Dairy case", anlg_name, BPINDEX, si);
          Db_puts("Dairy", rfct_edited_name, 1, 1);
          Db_putval(level, almm_anlg_sensor_fail, si);
          Db_putval(12, almn_anlg_sensor_fail_act, si);
        }
        Db_putval(s5, acfg_use_s5_extra_action);
        for (int k : {DK_SG, DK_CT, DK_CA}) cur_dim[k] = 1;
        Open_and_read(CIRCUIT);
        const std::string all = Open_and_read(MONITOR_ALARMS);
        const std::string level_line = Row(21), action_line = Row(22);
        if (!configured) {
          EXPECT_EQ(level_line.find_first_not_of(' '), std::string::npos) << all;
          EXPECT_EQ(action_line.find_first_not_of(' '), std::string::npos) << all;
          continue;
        }
        ASSERT_EQ(Db_getval(list_bpindex, 1), si);
        EXPECT_NE(level_line.find(Get_phrase(FPH_Sensor_failure)), std::string::npos) << all;
        EXPECT_EQ(level_line.substr(16, 8), level == 1 ? "Log Only" : "Enabled ") << all;
        const bool acts = level == 2;
        EXPECT_EQ(action_line.find(Get_phrase(FPH_Action)) != std::string::npos, acts) << s5 << "\n" << all;
        if (!acts) continue;
        EXPECT_EQ(action_line.substr(8, 2), s5 ? "12" : "1 ") << all;  // one place without the extra actions
        EXPECT_NE(action_line.find(Get_phrase(s5 ? 1460 : 1461)), std::string::npos) << all;
      }
    }
  }
}

// Resting the cursor on a service or file line shows what the line does on the message line: the
// hint lines of the device services, the compressor of a step-pattern icon, the device library's
// name of a controller alarm and the description of a device-library entry.
TEST_F(Mmi_alarm2, ServiceLinesShowTheirHints) {
  // The device library: one description with its information text; a controller whose alarm 3 of
  // its description is listed first.
  Db_putval(1, octl_generic_devlist_num);
  Db_puts("Case controller, two evaporators", octl_generic_devlist_info, 1);
  Db_putval(2, rfcp_num_of_comp, 1);
  Db_putval(1, rfcp_num_of_unld, 1, 2);
  Db_putval(50, rfcp_unld_pct, 1, 2, 1);
  Db_putfval(12.5, rfcp_btus, 1, 2);
  const struct {
    unsigned screen, sublist;
    int o;             // the line's o (0: the first line carrying the sublist)
    const char* text;  // the start of the message line
  } cases[] = {
      {7315, 7982, 0, "Upload settings from Device to 740"},
      {7316, 7981, 0, "Download settings from 740 to Device"},
      {7319, 7985, 0, "Import parameter data to 740"},
      {7324, 7982, 0, "Upload settings from Device to 740"},
      {7469, 7981, 0, "Download settings from 740 to Device"},
      {7469, 7982, 0, "Upload settings from Device to 740"},
      {7482, 7983, 0, "Copy settings into 740 database"},
      {7681, 7988, 0, "Load factory settings"},
      {7096, 7990, 0, "Read cfg from or write cfg to a file"},
      {7687, 7980, 1, "Case controller, two evaporators"},
      {7248, 7949, 2, "Comp:2 (12.5) Unloader 50% "},
  };
  for (const auto& c : cases) {
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(c.screen);
    ASSERT_EQ(current_screen_moi, c.screen);
    int at = -1;
    for (int i = 0; i < screen_var_count && at < 0; ++i)
      if (screen_v_flds[i].sublist == c.sublist && (c.o == 0 || screen_v_flds[i].o == c.o)) at = i;
    ASSERT_GE(at, 0) << c.screen << " " << c.sublist;
    Show_message("");
    Set_cursor_field(at);
    Run_sublist_code(c.sublist);
    EXPECT_EQ(Row(23).substr(0, std::strlen(c.text)), c.text) << c.screen << " " << c.sublist;
  }
  // Every selectable place of a controller-alarm line names the alarm from the device library.
  int named = 0;
  for (const Variable_field& f : Screen_fields(7290)) named += f.E && f.sublist == 7961;
  EXPECT_EQ(named, 64);
}

// The dial-out page, reached from the alarm menu, shows the phone entries that some action dials
// ("---" for the others) and leads to the two action matrices: the outputs' cells choose when an
// action uses the output, and so do a phone entry's cells.
TEST_F(Mmi_alarm2, DialoutPageAndActionMatrices) {
  constexpr unsigned MENU = 7515, DIALOUT = 7524, OUTPUTS = 7528, PHONES = 7519;
  EXPECT_TRUE(Links_to(MENU, DIALOUT));
  EXPECT_TRUE(Links_to(DIALOUT, OUTPUTS));
  EXPECT_TRUE(Links_to(DIALOUT, PHONES));
  for (bool configured : {false, true}) {
    Reset_site();
    if (configured) {
      Db_putval(1, acfg_action_sel, 14, 1);  // action 1 dials phone entry 2
      Db_puts("Service desk", comm_phone_name, 2);
      Db_puts("5551234", comm_phone_number, 2);
      Db_putval(2, acfg_action_sel, 3, 5);  // action 5 uses output 3 during building hours
    }
    std::string all = Open_and_read(DIALOUT);
    EXPECT_EQ(Row(4).substr(1, 3), "---") << all;  // phone entry 1: no action dials it
    EXPECT_EQ(Row(5).substr(1, 12) == "Service desk", configured) << all;
    EXPECT_EQ(Row(5).substr(17, 7) == "5551234", configured) << all;
    all = Open_and_read(OUTPUTS);
    EXPECT_EQ(Row(6).substr(17, 13), configured ? "-  -  -  -  D" : "-  -  -  -  -") << all;
    all = Open_and_read(PHONES);
    EXPECT_EQ(Row(5).substr(4, 12) == "Service desk", configured) << all;  // the line of channel 14
    EXPECT_EQ(Row(5).substr(17, 4), configured ? "X  -" : "-  -") << all;
  }
  // An output cell stores the chosen value at its line and column.
  const struct {
    int channel, column, before, value, after;
  } outputs[] = {{3, 5, 2, 3, 3}, {12, 8, 0, 1, 1}, {1, 1, 1, 0, 0}};
  for (const auto& c : outputs) {
    Db_putval(c.before, acfg_action_sel, c.channel, c.column);
    Open_and_read(OUTPUTS);
    bool put = false;
    for (int i = 0; i < screen_var_count && !put; ++i) {
      Variable_field& f = screen_v_flds[i];
      if (f.b != c.channel || f.o != c.column || !f.put) continue;
      global_v_fld = &f;
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x100);
      Mmi_set_whole(Mmi_value_register, c.value);
      put = Run_put_code(f.put) != 0;
    }
    ASSERT_TRUE(put) << c.channel;
    EXPECT_EQ(Db_getval(acfg_action_sel, c.channel, c.column), c.after) << c.channel << "/" << c.column;
    EXPECT_EQ(Db_getval(acfg_action_sel, c.channel, c.column == 8 ? 7 : c.column + 1), 0) << "neighbour untouched";
  }
  // A phone entry's cell takes its choice where it stands, at its line and action.
  const struct {
    int channel, column, before, value;
  } phones[] = {{14, 1, 1, 0}, {14, 1, 0, 1}, {21, 8, 2, 1}, {13, 4, 3, 0}};
  for (const auto& c : phones) {
    Db_putval(c.before, acfg_action_sel, c.channel, c.column);
    const std::string all = Open_and_read(PHONES);
    int cell = -1;
    for (int i = 0; i < screen_var_count && cell < 0; ++i)
      if (screen_v_flds[i].b == c.channel && screen_v_flds[i].o == c.column && screen_v_flds[i].put) cell = i;
    ASSERT_GE(cell, 0) << c.channel;
    Variable_field& f = screen_v_flds[cell];
    const char shown[] = {'-', 'X', 'D', 'N'};
    EXPECT_EQ(Row(f.r)[f.c], shown[c.before]) << all;
    global_v_fld = &f;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, c.value);
    Run_put_code(f.put);
    EXPECT_EQ(Db_getval(acfg_action_sel, c.channel, c.column), c.value) << c.channel << "/" << c.column;
    EXPECT_EQ(Db_getval(acfg_action_sel, c.channel, c.column == 8 ? 7 : c.column + 1), 0) << "neighbour untouched";
  }
}

// The lighting zone's page ends with the alarm actions of the zone and of its dimmer fault: the
// lines show while the alarm level is one that acts on an action, and take the cursor only for the
// levels that act.
TEST_F(Mmi_alarm2, LightingZoneAlarmActions) {
  constexpr unsigned ZONE_PAGE = 7509;
  const struct {
    int level;
    bool selectable;
  } levels[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
  for (bool configured : {false, true}) {
    for (const auto& l : levels) {
      Reset_site();
      for (int32_t& d : cur_dim) d = 1;
      if (configured) {
        Db_putval(1, lite_num_of_zones);
        Db_putval(1, lite_num_of_panels);
        Db_putval(0, lite_zone_type, 1);  // a zone switched by a light panel
        Db_putval(1, lite_num_of_relays, 1);
        Db_putval(1, lite_dimmer_enable, 1);
      }
      Db_putval(l.level, alml_zone, 1);
      Db_putval(5, alml_zone_action, 1);
      Db_putval(l.level, alml_zone_dimr_flt, 1);
      Db_putval(6, alml_zone_dimr_flt_action, 1);
      const std::string all = Open_and_read(ZONE_PAGE);
      const bool shown = configured && l.level >= 2;
      EXPECT_EQ(Row(20).find(Get_phrase(FPH_Alarm_Action)) != std::string::npos, shown) << all;
      EXPECT_EQ(Row(21).find(Get_phrase(FPH_Dimmer_fault)) != std::string::npos, shown) << all;
      if (!shown) continue;
      EXPECT_EQ(std::atoi(Row(20).substr(22).c_str()), 5) << all;
      EXPECT_EQ(std::atoi(Row(21).substr(22).c_str()), 6) << all;
      // Each action has a field for each width (extended actions or not); the hidden one never
      // takes the cursor.
      for (int p : {7578, 7579}) {
        bool takes_cursor = false;
        for (int i = 0; i < screen_var_count; ++i) {
          const Variable_field& f = screen_v_flds[i];
          if (f.get == 6492 && f.p == p) takes_cursor = takes_cursor || f.N != 0;
        }
        EXPECT_EQ(takes_cursor, l.selectable) << p << " level " << l.level;
      }
    }
  }
}

// Lines that choose an index store it where their put says: a light panel's breaker its zone (at the
// breaker of the page shown), a user-screen place its point, a schedule its on/off input.
TEST_F(Mmi_alarm2, IndexChoicesAreStored) {
  // Runs the put of the field of `screen` whose put is `put` and whose o is `o`, with `value`.
  auto Commit = [](unsigned screen, unsigned put, int o, int value) {
    for (int i = 0; i < screen_var_count; ++i) {
      Variable_field& f = screen_v_flds[i];
      if (f.put != put || f.o != o) continue;
      EXPECT_EQ(current_screen_moi, screen);
      global_v_fld = &f;
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x100);
      Mmi_set_whole(Mmi_value_register, value);
      Run_put_code(put);
      return true;
    }
    return false;
  };
  constexpr unsigned BREAKERS = 7511, USER_SCREEN = 7774, SCHEDULE = 7819;
  for (int32_t& d : cur_dim) d = 1;
  // A light panel's breakers, fourteen a page: breaker 5 of the first page, breaker 19 of the second.
  Db_putval(1, lite_num_of_panels);
  Db_putval(7, list_arg2, 1);  // the panel's kind, as the panel list's line leaves it
  Db_putval(2, lite_num_of_zones);
  Db_putval(0, lite_zone_type, 2);  // zone 2 is switched by light panels, on one relay
  Db_putval(1, lite_num_of_relays, 2);
  Db_putval(2, lite_zone_name_type, 2);
  Db_putval(2 * 8 + 1, lite_powerlink_zone, 1, 5);
  std::string all = Open_and_read(BREAKERS);
  const std::string zone2 = Get_list_phrase(4344, 2);  // zone 2's name
  EXPECT_EQ(Row(10).substr(10, zone2.size()), zone2) << all;
  ASSERT_TRUE(Commit(BREAKERS, 6657, 5, 3 * 8 + 2));
  EXPECT_EQ(Db_getval(lite_powerlink_zone, 1, 5), 26);
  page_num = 2;
  ASSERT_TRUE(Commit(BREAKERS, 6657, 5, 9));
  EXPECT_EQ(Db_getval(lite_powerlink_zone, 1, 19), 9);
  EXPECT_EQ(Db_getval(lite_cutler_zone, 1, 5) | Db_getval(lite_cutler_zone, 1, 19), 0);
  page_num = 1;

  // A user-screen place of kind SI chooses a sensor input: the name line shows it once stored.
  const int si = Point(rfsg_sctn_psi, 1);
  Db_puts("Suction 1", anlg_name, BPINDEX, si);
  Db_putval(3, mis_ucs_point_type, 2);
  all = Open_and_read(USER_SCREEN);
  EXPECT_NE(Row(5).find(Get_phrase(2489)), std::string::npos) << all;  // not configured yet
  ASSERT_TRUE(Commit(USER_SCREEN, 6651, 2, si));
  EXPECT_EQ(Db_getval(mis_ucs_bp_index, 2), si);
  EXPECT_EQ(Db_getval(mis_ucs_bp_index, 1) | Db_getval(mis_ucs_bp_index, 3), 0);
  all = Open_and_read(USER_SCREEN);
  EXPECT_NE(Row(5).find("Suction 1"), std::string::npos) << all;

  // A schedule's on/off input, chosen on its detail page, goes to the schedule of the context.
  cur_dim[DK_GSP] = 2;
  Open_and_read(SCHEDULE);
  ASSERT_TRUE(Commit(SCHEDULE, 6650, 0, 7));
  EXPECT_EQ(Db_getval(gsp_oi_bpidx, 2), 7);
  EXPECT_EQ(Db_getval(gsp_oi_bpidx, 1), 0);
}

// The case-loading and temperature-guarantee lists name the period their bars cover above the
// bars: today unless the view is the average of 7 or 30 days.
TEST_F(Mmi_alarm2, LoadingListsNameTheirPeriod) {
  const struct {
    int length;
    const char* period;
  } views[] = {{1, "Today"}, {2, "7 Days Avg."}, {3, "30 Days Avg."}, {0, "Today"}};
  for (unsigned screen : {7165u, 7176u}) {
    for (const auto& v : views) {
      Reset_site();
      for (int32_t& d : cur_dim) d = 1;
      Db_putval(v.length, rfct_mlc_time_length, 1, 1);
      const std::string all = Open_and_read(screen);
      EXPECT_EQ(Row(5).substr(27, std::strlen(v.period)), v.period) << screen << "\n" << all;
      EXPECT_EQ(Row(5).substr(0, 27).find_first_not_of(' '), std::string::npos) << all;
    }
  }
}

// The SNMP rescan list marks each found controller OK and tells at its foot that the scan is
// complete once the I/O network has finished scanning; while it scans, neither shows.
TEST_F(Mmi_alarm2, RescanListTellsWhenTheScanIsComplete) {
  constexpr unsigned SNMP_LIST = 7665;
  for (int status : {254, 0xFF}) {
    for (int found : {0, 2}) {
      Reset_site();
      Db_putval(status, syst_io_network_status);
      Db_putval(found, smgt_rscn_tot_nodes);
      first_entry_into_page = 1;
      const std::string all = Open_and_read(SNMP_LIST);
      const bool done = status == 0xFF;
      EXPECT_EQ(Row(4).substr(0, 2) == "OK", done && found > 0) << status << "/" << found << "\n" << all;
      EXPECT_EQ(Row(5).substr(0, 2) == "OK", done && found > 1) << all;
      EXPECT_EQ(Row(6).substr(0, 3), "   ") << all;
      EXPECT_EQ(Row(19).find(Get_phrase(2737)) != std::string::npos, done) << all;
    }
  }
}

// The case controller's status grid offers its extended configuration on a text line as well: the
// line tells what it opens while the cursor rests on it, and Enter opens it with the grid kept on
// the screen stack.
TEST_F(Mmi_alarm2, ExtendedConfigurationLineOfTheStatusGrid) {
  constexpr unsigned STATUS_GRID = 7168, EXTENDED = 7320;
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(STATUS_GRID);
  int at = -1;
  for (int i = 0; i < screen_var_count; ++i)
    if (screen_v_flds[i].sublist == 7989) at = i;
  ASSERT_GE(at, 0);
  EXPECT_EQ(screen_v_flds[at].link, EXTENDED);
  Show_message("");
  Set_cursor_field(at);
  Run_sublist_code(screen_v_flds[at].sublist);
  EXPECT_EQ(Row(23).substr(0, 22), "Extended Configuration");
  const int depth = scr_depth;
  Mmi_key(21);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, EXTENDED);
  EXPECT_EQ(scr_depth, depth + 1);
}

}  // namespace
