// Alarm screens: the alarm-log views and their rows, the detail screen's states, the timers, the
// transmit log, the alarm-configuration lines, acknowledging from the panel, and the alarm screens
// rendered on an empty and a configured site.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

// A log entry: slot, alarm number, status, acknowledged word, cleared, cleared by hand.
struct Entry {
  int slot, lookup, status, ack, cleared, by_hand;
};

class Mmi_alarm : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void Reset_site() {
    Clear_site(field);
    Db_putval(1, syst_mmiunits_time);
  }
  // Writes the entries into the log ring; the cursor follows the highest slot.
  static void Log(const std::vector<Entry>& entries) {
    int top = 0;
    for (const Entry& e : entries) {
      int x = e.slot + 1;
      Db_putval(e.lookup, alog_lookup, x);
      Db_putval(e.status, alog_status, x);
      Db_putval(e.ack, alog_acknowledge, x);
      Db_putval(e.cleared, alog_secs_cleared, x);
      Db_putval(e.by_hand, alog_secs_man_cleared, x);
      Db_putval(1700000000 + e.slot * 60, alog_secs_tripped, x);
      Db_putval(65535, alog_config_index, x);
      if (e.slot + 1 > top) top = e.slot + 1;
    }
    Db_putval(int(entries.size()), alog_count);
    Db_putval(top % ALARM_LOG_SIZE, alog_cursor);
  }
  void Open_code(unsigned code) { current_screen.screen = Get_screen_record(code); }
  std::string Get_text(unsigned code) {
    field.t = FT_ST;  // a text field: the register's text is shown as it is
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  Variable_field field;
};

// Slots 0..4, oldest first: unacknowledged active, acknowledged active, acknowledged and
// returned to normal, acknowledged and cleared by hand, unacknowledged.
const std::vector<Entry> kLog = {
    {0, 72, 1, 0, 0, 0}, {1, 72, 1, 0x101, 0, 0}, {2, 72, 0, 0x101, 1700000100, 0},
    {3, 72, 0, 0x101, 1700000100, 1700000200}, {4, 72, 1, 0, 0, 0},
};

TEST_F(Mmi_alarm, AlarmLogRowsFollowTheView) {
  struct Case {
    int view, o, page, per_page;
    int answer;
    bool stops_paging;
    int total_pages;  // -1: left as it was
  } cases[] = {
      {0, 2, 1, 4, 1, false, 1},    {0, 3, 1, 4, 0, true, 1},       // two unacknowledged
      {0xFE, 2, 1, 4, 1, false, 1}, {0xFE, 3, 1, 4, 0, true, 1},    // two acknowledged, not cleared by hand
      {0xFF, 1, 1, 4, 1, false, 1}, {0xFF, 2, 1, 4, 0, true, 1},    // one cleared by hand
      {0, 1, 2, 1, 1, false, 2},    {0, 1, 3, 1, 0, true, 2},       // one entry a page
      {0, 1, 1, 0, 1, false, -1},                                    // no paging: total kept
  };
  Log(kLog);
  for (const Case& c : cases) {
    Db_putval(c.view, list_dim1);
    field.o = uint16_t(c.o);
    flds_per_page = c.per_page;
    page_num = c.page;
    page_offset = 0;
    total_pages = 99;
    Mmi_screen_hdr.next_page = 7777;
    EXPECT_EQ(Eval_cond_code(5128), c.answer) << c.view << " o " << c.o << " page " << c.page;
    EXPECT_EQ(Mmi_screen_hdr.next_page == 0, c.stops_paging) << c.view << " o " << c.o;
    EXPECT_EQ(total_pages, c.total_pages == -1 ? 99 : c.total_pages) << c.view << " o " << c.o;
  }
}

TEST_F(Mmi_alarm, ViewCountsWithWrapAndDeletedConfiguration) {
  // A full ring written up to slot 0 (cursor 0): the walk starts at 249 and sees every entry once.
  std::vector<Entry> full;
  for (int s = 0; s < ALARM_LOG_SIZE; ++s) full.push_back({s, 72, 1, s % 2 ? 0x101 : 0, 0, 0});
  Log(full);
  Db_putval(0, alog_cursor);
  EXPECT_EQ(Alarm_view_count(0, true), 125);
  EXPECT_EQ(Alarm_view_count(0xFE, true), 125);
  // An entry of a configured alarm whose configuration slot was deleted is left out.
  Reset_site();
  Log({{0, 1, 1, 0, 0, 0}, {1, 72, 1, 0, 0, 0}});
  ASSERT_EQ(Alarm_def_of(1)->status_pnum, 0);
  Db_putval(3, alog_config_index, 1);
  Db_putval(0xFF, acfg_enable, 4);
  EXPECT_EQ(Alarm_view_count(0, true), 1);
  EXPECT_EQ(Alarm_view_count(0, false), 2);
  Db_putval(0, list_dim1);
  EXPECT_EQ(Eval_cond_code(5130), 0);  // fewer than two in the view
  Db_putval(2, acfg_enable, 4);
  EXPECT_EQ(Eval_cond_code(5130), 1);
  // The acknowledged view never asks for two.
  Reset_site();
  Log({{0, 72, 1, 0x101, 0, 0}, {1, 72, 1, 0x101, 0, 0}});
  Db_putval(0xFE, list_dim1);
  EXPECT_EQ(Alarm_view_count(0xFE, true), 2);
  EXPECT_EQ(Eval_cond_code(5130), 0);
}

TEST_F(Mmi_alarm, DetailScreenStates) {
  struct Case {
    int ack, man_cleared, view, o;
    unsigned code;
    int answer, exit;
  } cases[] = {
      {0, 0, 0, 0, 5147, 1, 0},        // not acknowledged: the key line shows
      {0, 0, 0, 1, 5147, 0, 0},
      {0x101, 0, 0, 1, 5147, 1, 1},    // acknowledged from the list of new alarms: leave
      {0x101, 0, 0xFF, 1, 5147, 1, 0}, // from the cleared list: stay
      {0x101, 0, 0, 0, 5147, 0, 0},
      {0x101, 5, 0xFE, 0, 5157, 1, 1}, // cleared by hand, on the acknowledged list: leave
      {0x101, 5, 0, 0, 5157, 1, 0},
      {0x101, 0, 0xFE, 0, 5157, 0, 0},
  };
  for (const Case& c : cases) {
    Log({{7, 72, 1, c.ack, 0, c.man_cleared}});
    Db_putval(7, alog_alarm_detail);
    Db_putval(c.view, list_dim1);
    Db_putval(0, syst_exit_screen);
    field.o = uint16_t(c.o);
    EXPECT_EQ(Eval_cond_code(c.code), c.answer) << c.code << " ack " << c.ack << " view " << c.view << " o " << c.o;
    EXPECT_EQ(Db_getval(syst_exit_screen), c.exit) << c.code << " ack " << c.ack << " view " << c.view;
  }
}

TEST_F(Mmi_alarm, ListRowsWithinTheBuiltList) {
  Db_putval(3, list_count);
  const int levels[] = {0, 2, 1};
  for (int i = 0; i < 3; ++i) Db_putval(levels[i], list_enable, i + 1);
  struct Case {
    unsigned code;
    int o, answer;
    bool stops_paging;
  } cases[] = {
      {5120, 3, 1, false}, {5120, 4, 0, true}, {5121, 2, 1, false}, {5121, 3, 0, false}, {5121, 4, 0, false},
      {5122, 1, 0, false}, {5122, 2, 1, false}, {5122, 4, 0, true}, {5123, 2, 1, false}, {5123, 3, 0, false},
      {5124, 3, 1, false}, {5124, 4, 0, false},
  };
  for (const Case& c : cases) {
    field.o = uint16_t(c.o);
    Mmi_screen_hdr.next_page = 7777;
    EXPECT_EQ(Eval_cond_code(c.code), c.answer) << c.code << " o " << c.o;
    EXPECT_EQ(Mmi_screen_hdr.next_page == 0, c.stops_paging) << c.code << " o " << c.o;
  }
  // An empty list: no row, and paging ends already on row 1.
  Db_putval(0, list_count);
  field.o = 1;
  Mmi_screen_hdr.next_page = 7777;
  EXPECT_EQ(Eval_cond_code(5120), 0);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
}

TEST_F(Mmi_alarm, TimersAndTransmitLog) {
  Db_putval(1000000, acfg_suspend_timer);
  EXPECT_EQ(Get_text(6309), "");
  Db_putval(125, acfg_suspend_timer);
  EXPECT_EQ(Get_text(6309), std::string(Get_phrase(FPH_Suspended)) + " 02:05");
  Db_putval(3725, acfg_test_timer);
  EXPECT_EQ(Get_text(6310), std::string(Get_phrase(FPH_Next_alarm)) + " 01:02:05");
  Db_putval(1000000, acfg_test_timer);
  EXPECT_EQ(Get_text(6310), "");

  // Transmit log: newest first; a status above 29 reads as "Error", 29 shows no event.
  Db_putval(2, almi_count);
  Db_putval(2, almi_cursor);
  Db_putval(40, almi_stat, 2);
  Db_putval(29, almi_stat, 1);
  field.o = 1;
  std::string newest = Get_text(6177);
  EXPECT_EQ(newest.substr(newest.size() - 5), "Error") << newest;
  field.o = 2;
  std::string older = Get_text(6177);
  EXPECT_EQ(older.substr(older.size() - 2), "  ") << older;
}

TEST_F(Mmi_alarm, ConfigurationLines) {
  // Set points: alarm 182 in tenths as an integer field, alarm 1 as it is.
  struct Case {
    int lookup;
    float setpoint;
    bool integer;
    int32_t value;
  } cases[] = {{182, 12.34f, true, 123}, {126, -2.5f, true, -25}, {1, 12.3f, false, 0}};  // stored in tenths
  for (const Case& c : cases) {
    Db_putval(c.lookup, list_lkup, 1);
    Db_putfval(c.setpoint, list_setpoint, 1);
    field.o = 1;
    field.t = FT_FL;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6182);
    if (c.integer) {
      EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.lookup;
      EXPECT_EQ(field.t, FT_IN) << c.lookup;
      EXPECT_EQ(Mmi_value_register.min, 0);
    } else {
      EXPECT_NEAR(Mmi_number(Mmi_value_register), c.setpoint, 0.001) << c.lookup;
      EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x200u);
      EXPECT_EQ(Mmi_value_register.min, -32768);
    }
  }
  // Comparison words by level.
  const struct {
    int level, lookup;
    unsigned phrase;
  } levels[] = {{1, 1, 534}, {5, 1, 534}, {6, 1, 2642}, {9, 1, 2642}, {7, 1, 2584}, {10, 1, 2584}, {0, 1, 289}, {0, 252, 2584}};
  for (const auto& l : levels) {
    Db_putval(l.level, list_level, 1);
    Db_putval(l.lookup, list_lkup, 1);
    EXPECT_EQ(Get_text(6184), Get_phrase(l.phrase)) << l.level << " " << l.lookup;
  }
  // The action stays selectable only for levels 2 to 4.
  for (int level : {0, 1, 2, 3, 4}) {
    Db_putval(level, list_enable, 1);
    Db_putval(6, list_action, 1);
    field.N = 1;
    Run_get_code(6480);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), 6);
    EXPECT_EQ(field.N, level >= 2 ? 1 : 0) << level;
  }
  // Lines beyond the list still read their stored bytes.
  Db_putval(0, list_count);
  Db_putval(3, list_enable, 1);
  Run_get_code(6180);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 3);
}

TEST_F(Mmi_alarm, AcknowledgeFromThePanel) {
  Log(kLog);
  Db_putval(0, list_dim1);
  // Line 2 of the unacknowledged view is slot 0 (slot 4 is the newest).
  field.o = 2;
  Run_put_code(6564);
  EXPECT_EQ(Db_getval(alog_alarm_detail), 0);
  EXPECT_EQ(field.link, 7562);

  // Logged off: refused, nothing changes.
  Db_putval(7, syst_auth_level, 1);
  Run_put_code(6565);
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 0);
  EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(MPH_Access_Denied_Improper_authori)), 0u);

  // A user: the entry carries the user's access word.
  Db_putval(2, syst_auth_level, 1);
  ASSERT_EQ(Db_putval(257, syst_auth_acct_level, 1), AOK);  // a stored user's access word
  Run_put_code(6565);
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 257);
  EXPECT_EQ(Db_getval(alog_acknowledge, 5), 0);

  // Acknowledging every alarm needs a supervisor.
  Run_put_code(6566);
  EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(MPH_Access_Denied_Improper_authori)), 0u);
  EXPECT_EQ(Db_getval(alog_acknowledge, 5), 0);
  Db_putval(0, syst_auth_level, 1);
  Run_put_code(6566);
  ASSERT_TRUE(msgbox_key_callback);
  msgbox_key_callback('1');
  EXPECT_EQ(Db_getval(alog_acknowledge, 5), 257);
  EXPECT_EQ(Db_getval(alog_acknowledge, 2), 257);  // acknowledged before: the alarm log keeps its word

  // The views.
  Run_put_code(6967);
  EXPECT_EQ(Db_getval(list_dim1), 0xFE);
  Run_put_code(6667);
  EXPECT_EQ(Db_getval(list_dim1), 0xFF);
}

// One network alarm log record at slot, laid out as the logger record the units send: status bits
// (byte 3), time stamp (bytes 7 to 10, little-endian), description (from byte 11), controller
// name (from byte 52) and value text (from byte 77); the index and count follow the highest slot
// written.
void Net_record(int slot, int bits, const char* description, const char* name, const char* value = "42.0 psi",
                uint32_t secs = 1700000000) {
  uint8_t rec[125] = {};
  rec[3] = uint8_t(bits);
  for (int i = 0; i < 4; ++i) rec[7 + i] = uint8_t(secs >> (8 * i));
  std::strncpy(reinterpret_cast<char*>(rec + 11), description, 40);
  std::strncpy(reinterpret_cast<char*>(rec + 52), name, 24);
  std::strncpy(reinterpret_cast<char*>(rec + 77), value, 40);
  for (int i = 0; i < 125; ++i) Db_putval(rec[i], alog_network_data, slot + 1, i + 1);
  Db_putval((slot + 1) % 250, alog_network_index);
  Db_putval(std::max(Db_getval(alog_network_count), int32_t(slot + 1)), alog_network_count);
}

TEST_F(Mmi_alarm, NetworkAlarmLogLines) {
  Net_record(0, 1, "Case temp high", "North", "38.5 F");   // tripped, active
  Net_record(1, 2 | 4, "Oil failure", "South", "0");        // acknowledged and returned
  auto Line = [&](unsigned screen, int o, int b) {
    current_screen.screen = Get_screen_record(screen);
    field.o = uint16_t(o);
    field.b = uint16_t(b);
    field.t = FT_ST;
    Run_get_code(6039);
    return std::string(Mmi_value_register.text);
  };
  // Every entry, newest first.
  EXPECT_EQ(Line(7530, 1, 1), "Oil failure");
  EXPECT_EQ(Line(7530, 2, 1), "Case temp high");
  // Active view: only the tripped entry; its state shows "Trip", the other "OK" with a star.
  EXPECT_EQ(Line(7531, 1, 1), "Case temp high");
  EXPECT_EQ(Line(7531, 2, 1), "");
  EXPECT_EQ(Line(7531, 1, 3), std::string("38.5 F ") + Get_phrase(3659));
  EXPECT_EQ(Line(7530, 1, 3), std::string("0* ") + Get_phrase(2640));
  // Date at column 0, time at column 9, the controller from column 16.
  const std::string when = Line(7530, 1, 2);
  Clock_rec c{};
  Secs_to_clock(&c, 1700000000);
  char date[FORMAT_DATE_TIME_MAX];
  Format_date_time(date, &c, 81, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  EXPECT_EQ(when.substr(0, std::strlen(date)), date) << when;
  EXPECT_EQ(when.substr(16), "South");
  // The conditions agree with the lines.
  current_screen.screen = Get_screen_record(7531);
  field.o = 2;
  EXPECT_EQ(Eval_cond_code(4796), 0);
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(4796), 1);
  current_screen.screen = nullptr;
}

// The alarm log screens count the entries of their view at the right of the title row; an empty
// view shows no count.
TEST_F(Mmi_alarm, AlarmLogScreensCountTheirViewInTheTitleRow) {
  Reset_site();
  Db_putval(0, syst_auth_level, 1);
  auto Title_row = [](unsigned code) {
    Open_and_read(code, 2);
    return Row(1);
  };
  EXPECT_EQ(Title_row(7531).find('#'), std::string::npos);
  EXPECT_EQ(Title_row(7556).find('#'), std::string::npos);
  Net_record(0, 1, "Suction pressure high", "Store 12");
  Log(kLog);
  EXPECT_EQ(Title_row(7531).substr(33), "     #1");
  EXPECT_EQ(Title_row(7532).find('#'), std::string::npos) << "nothing acknowledged";
  EXPECT_NE(Title_row(7556).find('#'), std::string::npos);
}

TEST_F(Mmi_alarm, AlarmScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7515, 7517, 7556, 7562, 7655, 7656, 7530, 7531, 7532, 7533, 7565, 7567, 7581, 7583};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Log(kLog);
      Db_putval(4, alog_alarm_detail);
      Net_record(0, 1, "Suction pressure high", "Store 12");
      Db_putval(12, list_class);  // the system alarms on the alarm configuration list
      Db_putval(1, acfg_action_sel, 14, 1);  // action 14 dials the second phone entry
      Db_puts("Service desk", comm_phone_name, 2);
      Db_putval(2, hvac_num_of_ahu);
      Db_puts("West AHU", hvac_unit_name, 2);
    }
    for (unsigned code : screens) {
      const std::string all = Open_and_read(code, 22);
      if (current_screen_moi != code) return;
      if (code == 7556 && configured) {
        // The newest unacknowledged entry heads the list with its description and its trip time.
        char line[128];
        Alarm_log_line(line, 1, 2, -1, 0, 0, 0);
        EXPECT_NE(all.find(std::string(line).substr(0, 17)), std::string::npos) << line << "\n" << all;
      }
      if ((code == 7530 || code == 7531) && configured) {
        EXPECT_NE(all.find("Suction pressure high"), std::string::npos) << all;
        EXPECT_NE(all.find("Store 12"), std::string::npos) << all;
      }
      if (code == 7532 && configured) {
        EXPECT_EQ(all.find("Suction pressure high"), std::string::npos) << all;
      }
      if (code == 7565 && configured) {
        EXPECT_NE(all.find(Get_phrase(797)), std::string::npos) << all;
        EXPECT_GT(Db_getval(list_count), 0);
      }
      if (code == 7567) {
        EXPECT_EQ(all.find("West AHU") != std::string::npos, configured) << all;
      }
      if (code == 7583) {
        EXPECT_NE(all.find("   -"), std::string::npos) << all;  // actions without a channel
        if (configured) { EXPECT_NE(all.find(" Service desk"), std::string::npos) << all; }
      }
      if (code == 7562 && configured) {
        EXPECT_NE(all.find(Get_phrase(FPH_Acknowledge)), std::string::npos) << all;
      }
    }
  }
}

// The alarm-configuration menus write the class and object of the next alarm list.
TEST_F(Mmi_alarm, AlarmClassSublistsSelectTheList) {
  const struct {
    unsigned code;
    int cls, dim1;  // dim1 -1: left as it was
  } cases[] = {{7893, 11, 5}, {7894, 10, 3}, {7895, 3, 3},   {7896, 16, 3},  {7897, 4, 3},   {7899, 5, 3},
               {7901, 8, 3},  {7922, 15, 5}, {7923, 21, 5},  {7924, 25, 5},  {7900, 28, -1}, {7902, 12, -1},
               {7903, 13, -1}, {7904, 27, -1}, {7905, 14, -1}, {7950, 23, -1}, {7898, 9, -1}};
  for (const auto& c : cases) {
    Reset_site();
    cur_dim[DK_RK] = 3;
    cur_dim[DK_AH] = 5;
    Db_putval(9, list_class);
    Db_putval(77, list_dim1);
    Run_sublist_code(c.code);
    EXPECT_EQ(Db_getval(list_class), c.cls) << c.code;
    EXPECT_EQ(Db_getval(list_dim1), c.dim1 < 0 ? 77 : c.dim1) << c.code;
  }
  // The generic selector takes the class from the field and the object from the line.
  Reset_site();
  flds_per_page = 4;
  page_num = 2;
  field.o = 3;
  field.p = 12;
  Run_sublist_code(7892);
  EXPECT_EQ(Db_getval(list_class), 12);
  EXPECT_EQ(Db_getval(list_dim1), 7);
  // A point of the shown list becomes the list's only entry, with its kind.
  Reset_site();
  field.o = 2;
  Db_putval(41, list_mmi_bp, 3);
  Run_sublist_code(7911);
  EXPECT_EQ(Db_getval(list_count), 1);
  EXPECT_EQ(Db_getval(list_bpindex, 1), 41);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 2);
  EXPECT_EQ(Db_getval(list_class), 13);
  Run_sublist_code(7975);
  EXPECT_EQ(field.link, 7521);
}

// The refrigeration and HVAC alarm menus follow the site: one rack or one unit goes straight to it.
// The site is built as the controller builds it: a rack comes with its first suction group, and a
// new unit starts with control method 1, so the method is written after the count.
TEST_F(Mmi_alarm, AlarmMenusFollowTheSite) {
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 5);
  ASSERT_EQ(Db_getval(refr_num_of_racks), 1);
  Run_sublist_code(7906);
  EXPECT_EQ(Db_getval(list_class), 10);
  EXPECT_EQ(field.link, 7233);
  EXPECT_EQ(cur_dim[DK_RK], 5);
  EXPECT_EQ(Db_getval(list_dim1), 2);
  Reset_site();
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 2);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 5);
  ASSERT_EQ(Db_getval(refr_num_of_racks), 2);
  Run_sublist_code(7906);
  EXPECT_EQ(Db_getval(list_class), 10);
  EXPECT_EQ(field.link, 0);
  EXPECT_EQ(cur_dim[DK_RK], 1);

  const struct {
    int method, units, cls, link, ah;
  } hvac[] = {{6, 1, 25, 0, 7}, {4, 1, 21, 7580, 1}, {3, 1, 11, 7565, 1}, {2, 2, 15, 0, 7}, {7, 2, 9, 0, 7}};
  for (const auto& c : hvac) {
    Reset_site();
    cur_dim[DK_AH] = 7;
    Db_putval(9, list_class);
    Db_putval(c.units, hvac_num_of_ahu);
    Db_putval(c.method, hvac_cntl_mthd, 1);
    ASSERT_EQ(Db_getval(hvac_cntl_mthd, 1), c.method);
    Run_sublist_code(7907);
    EXPECT_EQ(Db_getval(list_class), c.cls) << c.method;
    EXPECT_EQ(field.link, c.link) << c.method;
    EXPECT_EQ(cur_dim[DK_AH], c.ah) << c.method;
  }
}

// An HVAC unit's alarm line chooses the class and menu by the unit's control method; a test alarm's
// action cannot change while that alarm is active.
TEST_F(Mmi_alarm, HvacAlarmClassAndActiveTestAlarm) {
  const struct {
    int method, cls;
    uint16_t link;
  } cases[] = {{0, 11, 7565}, {3, 11, 7565}, {2, 15, 7565}, {5, 21, 7580}, {6, 25, 7567}, {7, 9, 7565}};
  field.o = 2;
  for (const auto& c : cases) {
    Db_putval(9, list_class);
    Db_putval(c.method, hvac_cntl_mthd, 2);
    Mmi_value_register = Mmi_value_reg{};
    Db_putval(5, list_dim1);
    cur_dim[DK_AH] = 5;
    Run_put_code(6790);
    EXPECT_EQ(Db_getval(list_class), c.cls) << c.method;
    EXPECT_EQ(field.link, c.link) << c.method;
    EXPECT_EQ(Db_getval(list_dim1), 2) << c.method;  // the list shows the chosen unit
    EXPECT_EQ(cur_dim[DK_AH], 2) << c.method;
  }
  field.p = alms_test_alarm_action;
  Db_putval(3, alms_test_alarm_action);
  Db_putval(1, alms_test_alarm_stat);
  msgbox_key_callback = nullptr;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 5);
  Run_put_code(6963);
  EXPECT_EQ(Db_getval(alms_test_alarm_action), 3);
  ASSERT_NE(msgbox_key_callback, nullptr);
  EXPECT_EQ(msgbox_key_callback('1'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  Db_putval(0, alms_test_alarm_stat);
  msgbox_key_callback = nullptr;
  erase_messagebox = draw_messagebox = 0;
  Run_put_code(6963);
  EXPECT_EQ(Db_getval(alms_test_alarm_action), 5);
  // Without the extended actions an action above 8 is taken as 8.
  Mmi_set_whole(Mmi_value_register, 12);
  Run_put_code(6984);
  EXPECT_EQ(Db_getval(alms_test_alarm_action), 8);
}

// The monitoring alarms of one case, newest first, by the list's filter.
TEST_F(Mmi_alarm, CaseMonitoringAlarms) {
  // Slots 0..3: a monitoring alarm of case (1, 2) unacknowledged, another case's, an acknowledged
  // one of this case, and an alarm of another kind.
  Log({{0, 38, 1, 0, 0, 0}, {1, 39, 1, 0, 0, 0}, {2, 172, 1, 1, 0, 0}, {3, 12, 1, 0, 0, 0}});
  const int args[4][2] = {{1, 2}, {1, 3}, {1, 2}, {1, 2}};
  for (int k = 0; k < 4; ++k) {
    Db_putval(args[k][0], alog_arg1, k + 1);
    Db_putval(args[k][1], alog_arg2, k + 1);
  }
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 2;
  const struct {
    int filter;
    std::vector<int> entries;
  } cases[] = {{0, {0}}, {254, {2}}, {255, {}}};  // log indexes (0-based), as the log lines read them
  for (const auto& c : cases) {
    Db_putval(c.filter, list_dim1);
    Run_init_code(8317);
    std::vector<int> got;
    for (int r = 1; r <= Db_getval(list_count); ++r) got.push_back(Db_getval(list_pnum, r));
    EXPECT_EQ(got, c.entries) << c.filter;
    // The row condition of the same view counts the same entries.
    field.o = 1;
    EXPECT_EQ(Eval_cond_code(5850), c.entries.empty() ? 0 : 1) << c.filter;
  }
  EXPECT_EQ(flds_per_page, 4);
}

TEST_F(Mmi_alarm, AlarmListConditions) {
  Db_putval(2, list_count);
  Db_putval(3, list_enable, 1);
  Db_putval(1, list_enable, 2);
  Db_putval(2, list_nodetype, 1);
  Db_putval(2, alms_test_alarm);
  Db_putval(2, acfg_test_select_rate);
  Db_putval(2, rfct_mlc_time_length, 1, 1);
  const struct {
    unsigned code;
    int o;
    uint8_t shown;
  } cases[] = {{5807, 1, 1}, {5807, 2, 0}, {5807, 3, 0}, {5803, 1, 0}, {5804, 1, 1}, {5138, 1, 1},
               {5153, 0, 1}, {5151, 0, 0}, {5152, 0, 1}, {5117, 0, 1}, {5118, 0, 0}, {5119, 0, 0}};
  for (const auto& c : cases) {
    field.o = uint16_t(c.o);
    EXPECT_EQ(Eval_cond_code(c.code), c.shown) << c.code << " o " << c.o;
  }
  // A networked controller's alarm action shows while its alarm level asks for an action.
  Db_putval(9, list_bpindex, 1);
  field.p = alma_lo_superheat_action + 2;
  Db_putval(1, alma_lo_superheat + 4, 9);
  EXPECT_EQ(Eval_cond_code(5835), 0);
  Db_putval(3, alma_lo_superheat + 4, 9);
  EXPECT_EQ(Eval_cond_code(5835), 1);
}

TEST_F(Mmi_alarm, AlarmConfigurationTitlesAndLevels) {
  const struct {
    int view;
    unsigned phrase;
  } titles[] = {{0xFF, 660}, {0xFE, 301}, {0, 307}};
  for (const auto& t : titles) {
    Db_putval(t.view, list_dim1);
    EXPECT_EQ(Get_text(6191), Get_phrase(t.phrase)) << t.view;
  }
  // Levels of a point's alarm lines count from the first level of the point's kind.
  const struct {
    int kind, stored, shown;
  } levels[] = {{0, 11, 2}, {1, 8, 2}, {2, 3, 3}, {3, 4, 2}, {4, 5, 1}, {7, 5, 0}};
  field.o = 2;
  for (const auto& l : levels) {
    Db_putval(l.kind, list_nodetype, 1);
    Db_putval(l.stored, list_level, 2);
    Mmi_value_register = Mmi_value_reg{};
    field.t = FT_IN;
    Run_get_code(6201);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), l.shown) << l.kind;
  }
  // A test alarm's action shows only while the test alarm is set to act.
  field.p = alms_test_alarm_action;
  for (int level : {1, 2, 4, 5}) {
    Db_putval(level, alms_test_alarm);
    field.N = 1;
    Run_get_code(6493);
    EXPECT_EQ(field.N, level >= 2 && level <= 4 ? 1 : 0) << level;
  }
}

TEST_F(Mmi_alarm, MonitoringInhibitAndToggles) {
  const struct {
    int stored, b, after;
  } cases[] = {{3, 0, 4}, {1, 0, 0}, {0, 2, 2}};
  for (const auto& c : cases) {
    Db_putval(c.stored, rfct_mon_pt_alrm_inhibit, 1, 1);
    field.b = uint16_t(c.b);
    Mmi_value_register = Mmi_value_reg{};
    Run_put_code(6964);
    EXPECT_EQ(Db_getval(rfct_mon_pt_alrm_inhibit, 1, 1), c.after) << c.stored << "/" << c.b;
  }
  field.b = 0;
  field.p = alms_test_alarm_action;
  for (int v : {1, 0, 5}) {
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, v);
    Run_put_code(6960);
    EXPECT_EQ(Db_getval(alms_test_alarm_action), v == 1 ? 0 : 1) << v;
  }
}

// A case alarm line shows while its alarm has a configuration entry (and, for the action, a level
// that acts).
TEST_F(Mmi_alarm, CaseAlarmLines) {
  Db_putval(3, almr_lo_case_temp, 1, 1, 1);
  const struct {
    int level;
    uint8_t enabled, acting;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}};
  field.o = 1;
  for (const auto& c : cases) {
    Db_putval(c.level, acfg_enable, 4);
    EXPECT_EQ(Eval_cond_code(5143), c.enabled) << c.level;
    EXPECT_EQ(Eval_cond_code(5837), c.acting) << c.level;
  }
  Db_putval(65535, almr_lo_case_temp, 1, 1, 1);
  EXPECT_EQ(Eval_cond_code(5143), 0);
  field.o = 17;  // any temperature alarm with an entry, whatever its level
  Db_putval(65535, almr_hi_case_temp, 1, 1, 1);
  Db_putval(65535, almr_lo_case_dual, 1, 1, 1);
  Db_putval(65535, almr_hi_case_dual, 1, 1, 1);
  EXPECT_EQ(Eval_cond_code(5143), 0);
  Db_putval(7, almr_hi_case_dual, 1, 1, 1);
  EXPECT_EQ(Eval_cond_code(5143), 1);
}

}  // namespace

namespace {

// Board points at I/O addresses: each puts the address (kind, board, module, channel) at position
// n (0-based) of its kind's point list; the point maps are rebuilt from the lists.
struct Placed_point {
  int kind, addr, module, point, n;
};
void Place_points(std::initializer_list<Placed_point> points) {
  for (const Placed_point& p : points) {
    Bdpt bp;
    Bdpt_from_addr(&bp, p.kind, p.addr, p.module, p.point);
    Db_poke(Bp_kind[p.kind].pnum[0], p.n, bp.num);
  }
  const uint8_t was_new = dbparm.bNewDB;
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  dbparm.bNewDB = was_new;
}

}  // namespace

// The alarm level of a communication-status row is read from the parameter of the screen that
// lists it, at the row's own indexes, on the page shown.
TEST_F(Mmi_alarm, IoCommAlarmLevelOfTheSelectionRow) {
  Place_points({{2, 3, 0, 4, 5}, {0, 3, 0, 4, 2}});
  Bdpt si, oi;
  Bdpt_from_addr(&si, 2, 3, 0, 4);
  Bdpt_from_addr(&oi, 0, 3, 0, 4);
  ASSERT_NE(si.bpidx, 0);
  ASSERT_NE(oi.bpidx, 0);
  // Levels at distinct elements, so that a wrong parameter or index shows another value.
  Db_putval(4, alms_rco_comm_error, 3, 2);
  Db_putval(1, alms_rco_comm_error, 2, 3);
  Db_putval(3, alms_cal_comm_error, 5);
  Db_putval(4, alms_rcv_comm_error, 1, int(si.bpidx));
  Db_putval(2, alms_rcv_comm_error, 2, int(oi.bpidx));
  Db_putval(4, alms_io_comm_error, 3, 7);  // sensor-input board 7
  Db_putval(2, alms_io_comm_error, 2, 7);  // relay-output board 7
  Db_putval(3, alms_io_comm_error, 17, 14);  // I/O controller 14: the last type row
  bdpt_list_len = 0;
  auto Add = [](int a, int b, int c, int d) { bdpt_list[bdpt_list_len++] = Selection_entry{0, 0, uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d), 0}; };
  Add(3, 2, 0, 20);  // row 0: remote I/O node 3, module 2
  Add(0, 0, 5, 2);   // row 1: calculated point 5
  Add(3, 0, 4, 2);   // row 2: sensor input board 3 channel 4
  Add(3, 0, 4, 0);   // row 3: on/off input board 3 channel 4
  Add(7, 0, 0, 2);   // row 4: sensor-input board 7
  Add(7, 0, 0, 1);   // row 5: relay-output board 7
  Add(14, 10, 0, 21);  // row 6: I/O controller 14
  struct Case {
    int screen;  // group * 10000 + number; 0 none open
    int per_page, page, o;
    int32_t level;
  } cases[] = {
      {40505, 0, 1, 1, 4}, {40506, 0, 1, 2, 3}, {40509, 0, 1, 3, 4}, {40509, 0, 1, 4, 2},
      {40501, 0, 1, 5, 4}, {0, 0, 1, 6, 2},     {0, 4, 2, 2, 2},     {0, 4, 2, 3, 3},
      {0, 4, 2, 4, 0},      // row 7: beyond the list
      {40509, 0, 1, 5, 0},  // board 7 has no points
  };
  for (const Case& c : cases) {
    current_screen.screen = c.screen ? Get_screen_record(unsigned(Find_screen_by_number(c.screen))) : nullptr;
    if (c.screen) { ASSERT_NE(current_screen.screen, nullptr) << c.screen; }
    flds_per_page = c.per_page;
    page_num = c.page;
    page_offset = 0;
    field.o = uint16_t(c.o);
    EXPECT_EQ(Bdpt_action_of_selection(), c.level) << c.screen << " page " << c.page << " o " << c.o;
  }
}

// The level and action getters and puts of a communication-status row; the S5 conditions.
TEST_F(Mmi_alarm, IoCommAlarmLevelAndActionOfARow) {
  current_screen.screen = Get_screen_record(unsigned(Find_screen_by_number(40505)));
  bdpt_list_len = 1;
  bdpt_list[0] = Selection_entry{0, 0, 4, 3, 0, 20, 0};  // remote I/O node 4, module 3
  field.o = 1;
  flds_per_page = 0;
  page_num = 1;
  // A level of 3 is shown, and stored, as 0; the action is selectable for levels 2 to 4 only.
  const struct {
    int stored, shown, kept;
    uint8_t N;
  } levels[] = {{3, 0, 0, 0}, {2, 2, 2, 1}, {4, 4, 4, 1}, {1, 1, 1, 0}, {5, 5, 5, 0}};
  Db_putval(6, alms_rco_comm_fail_action, 4, 3);
  for (const auto& l : levels) {
    Db_putval(l.stored, alms_rco_comm_error, 4, 3);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6295);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), l.shown) << l.stored;
    EXPECT_EQ(Db_getval(alms_rco_comm_error, 4, 3), l.kept) << l.stored;
    Db_putval(l.kept, alms_rco_comm_error, 4, 3);
    field.N = 1;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6460);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), 6) << l.stored;
    EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100u);
    EXPECT_EQ(field.N, l.N) << l.stored;
  }
  // The S5 conditions: a listed point whose alarm acts (level above 1), by the site-wide flag.
  const struct {
    int level, s5;
    int with, without;
  } s5[] = {{2, 1, 1, 0}, {2, 0, 0, 1}, {1, 1, 0, 0}, {1, 0, 0, 0}};
  for (const auto& c : s5) {
    Db_putval(c.level, alms_rco_comm_error, 4, 3);
    Db_putval(c.s5, acfg_use_s5_extra_action);
    EXPECT_EQ(Eval_cond_code(5814), c.with) << c.level << " " << c.s5;
    EXPECT_EQ(Eval_cond_code(5815), c.without) << c.level << " " << c.s5;
  }
  field.o = 2;  // beyond the list
  EXPECT_EQ(Eval_cond_code(5814) | Eval_cond_code(5815), 0);
  field.o = 1;

  // The puts: the level is written; an action beyond the site's actions, an unchanged one or one of
  // an active alarm is not.
  Mmi_set_whole(Mmi_value_register, 4);
  Run_put_code(6799);
  EXPECT_EQ(Db_getval(alms_rco_comm_error, 4, 3), 4);
  const struct {
    int s5, active, value, stored;
  } actions[] = {{0, 0, 12, 6}, {1, 0, 12, 12}, {1, 0, 16, 12}, {0, 0, 7, 7}, {0, 1, 3, 7}};
  for (const auto& a : actions) {
    Db_putval(a.s5, acfg_use_s5_extra_action);
    Db_putval(a.active, alms_rco_comm_error_stat, 4, 3);
    Mmi_set_whole(Mmi_value_register, a.value);
    msgbox_key_callback = nullptr;
    Run_put_code(6800);
    EXPECT_EQ(Db_getval(alms_rco_comm_fail_action, 4, 3), a.stored) << a.value;
    EXPECT_EQ(msgbox_key_callback != nullptr, a.active == 1) << a.value;
  }
}

// Lines and titles of the alarm-configuration screens.
TEST_F(Mmi_alarm, AlarmConfigurationNamesAndTitles) {
  Db_puts("B", refr_racks_id, 2);
  Db_puts("North RTU", hvac_unit_name, 3);
  const struct {
    int cls, dim1;
    std::string title;
  } titles[] = {
      {3, 2, std::string(Get_phrase(776)) + " " + Get_phrase(2958) + " B " + Get_phrase(390)},
      {9, 0, std::string(Get_phrase(776)) + " " + Get_phrase(2318) + " " + Get_phrase(390)},
      {21, 3, std::string(Get_phrase(776)) + " North RTU " + Get_phrase(390)},
      {12, 0, Get_phrase(797)},
      {27, 0, Get_phrase(791)},
      {28, 0, std::string(Get_phrase(776)) + " " + Get_phrase(1402) + " " + Get_phrase(390)},
      {2, 0, ""},
      {29, 0, ""},
  };
  for (const auto& t : titles) {
    Db_putval(t.cls, list_class);
    Db_putval(t.dim1, list_dim1);
    field.w = 5;
    EXPECT_EQ(Get_text(6192), t.title) << t.cls;
    if (!t.title.empty()) { EXPECT_EQ(field.w, t.title.size()) << t.cls; }
  }
  // Misc-point titles by the listed kind.
  const struct {
    int kind;
    const char* name;
  } kinds[] = {{0, Get_phrase(2663)}, {4, Get_phrase(349)}, {5, "*"}};
  for (const auto& k : kinds) {
    Db_putval(k.kind, list_nodetype, 1);
    EXPECT_EQ(Get_text(6194), std::string(Get_phrase(2286)) + " - " + k.name) << k.kind;
  }
  // HVAC menu lines: the unit's kind by its control method, right-aligned in seven, and its name.
  Db_putval(3, hvac_num_of_ahu);
  const struct {
    int method;
    unsigned phrase;
  } methods[] = {{0, 328}, {4, 110}, {6, 99}};
  field.o = 3;
  for (const auto& m : methods) {
    Db_putval(m.method, hvac_cntl_mthd, 3);
    ASSERT_EQ(Db_getval(hvac_cntl_mthd, 3), m.method);
    char want[64];
    std::snprintf(want, sizeof want, "%7s: North RTU", Get_phrase(m.phrase));
    EXPECT_EQ(Get_text(6197), want) << m.method;
  }
  // A rack's line (alarm 178) names the rack and this unit's number; another line its point.
  field.o = 2;
  flds_per_page = 0;
  Db_putval(178, list_lkup, 2);
  Db_putval(2, list_arg1, 2);
  EXPECT_EQ(Get_text(6188), std::string(Get_phrase(2958)) + " B");
  EXPECT_EQ(Get_text(6190), std::string(" ") + std::to_string(int(this_74_addr)));
  Db_putval(1, list_lkup, 2);
  Db_putval(12, list_nodetype, 2);
  Db_putval(3, list_dim1);
  EXPECT_EQ(Get_text(6188), "North RTU");
  // The monitoring title, also as the audit trail's text of a change.
  Db_putval(7, list_nodetype, 1);
  EXPECT_EQ(Get_text(6199), std::string(Get_phrase(773)) + " - *");
  getting_audit_text = 1;
  field.c = 10;
  char audit[64];
  std::snprintf(audit, sizeof audit, "%.5s %.6s - *", Get_phrase(353), Get_phrase(773));
  EXPECT_EQ(Get_text(6199), audit);
  EXPECT_EQ(field.c, 0);
  getting_audit_text = 0;
}

// An alarm action without an output channel is a dash and not selectable; phone actions show their
// entry's name.
TEST_F(Mmi_alarm, AlarmActionSetupLines) {
  Db_putval(1, acfg_action_sel, 14, 1);  // action 14 dials
  Db_puts("Service desk", comm_phone_name, 2);
  field.o = 14;
  field.N = 1;
  EXPECT_EQ(Get_text(6482), "Service desk");
  EXPECT_EQ(field.N, 1);
  field.o = 15;
  EXPECT_EQ(Get_text(6482), "   -");
  EXPECT_EQ(field.N, 0);
  // The duration of an action that stops by acknowledgement or clearing is not asked.
  Db_putval(1, acfg_action_sel, 3, 1);
  field.o = 3;
  field.p = acfg_action_dur;
  const struct {
    int stop;
    bool dash;
  } stops[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}};
  for (const auto& s : stops) {
    Db_putval(s.stop, acfg_action_stop, 3);
    field.N = 1;
    field.t = FT_IN;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6483);
    EXPECT_EQ(field.N, s.dash ? 0 : 1) << s.stop;
    EXPECT_EQ(field.t, s.dash ? FT_ST : FT_IN) << s.stop;
    if (s.dash) { EXPECT_STREQ(Mmi_value_register.text, "--"); }
  }
}

// Changing a listed alarm's action: beyond the site's actions refused, an active alarm's kept.
TEST_F(Mmi_alarm, AlarmConfigureAction) {
  Db_putval(1, list_count);
  Db_putval(72, list_lkup, 1);
  Db_putval(2, list_action, 1);
  Db_putval(5, list_arg1, 1);
  Db_putval(2, list_enable, 1);  // the alarm acts
  Db_putval(0, list_cfgidx, 1);
  Db_putval(2, acfg_enable, 1);
  field.p = list_action;
  field.o = 1;
  flds_per_page = 0;
  const struct {
    int s5, active, value, stored;
  } cases[] = {{0, 0, 12, 2}, {1, 0, 12, 12}, {1, 0, 16, 12}, {0, 0, 7, 7}, {0, 1, 3, 7}};
  for (const auto& c : cases) {
    Db_putval(c.s5, acfg_use_s5_extra_action);
    Log({{0, 72, c.active, 0, 0, 0}});
    Db_putval(5, alog_arg1, 1);
    Mmi_set_whole(Mmi_value_register, c.value);
    Run_put_code(6665);
    EXPECT_EQ(Db_getval(list_action, 1), c.stored) << c.value << " active " << c.active;
    if (c.active) {
      ASSERT_NE(msgbox_key_callback, nullptr);
      EXPECT_EQ(msgbox_key_callback('1'), 0);  // used up
      EXPECT_EQ(erase_messagebox, 1);
    }
    msgbox_key_callback = nullptr;
  }
}

namespace {

// The point of an evaporator alarm line by its type, and an override input named with its address.
TEST_F(Mmi_alarm, EvaporatorLineAndOverrideInputNames) {
  Place_points({{2, 3, 0, 4, 5}, {0, 3, 0, 4, 2}});
  Bdpt si, oi;
  Bdpt_from_addr(&si, 2, 3, 0, 4);
  Bdpt_from_addr(&oi, 0, 3, 0, 4);
  Db_puts("Dairy case", anlg_name, BPINDEX, int(si.bpidx));
  Db_puts("Door switch", digi_name, BPINDEX, int(oi.bpidx));
  flds_per_page = 0;
  field.o = 1;
  const struct {
    int type, point;
    std::string name;
  } lines[] = {{0, si.bpidx, "Dairy case"}, {6, si.bpidx, ""}};
  for (const auto& l : lines) {
    Db_putval(l.type, list_type, 1);
    Db_putval(l.point, list_bpindex, 1);
    EXPECT_EQ(Get_text(6176), l.name) << l.type;
  }
  // The override input: none, then the input with its address when the field is wide enough.
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 1;
  field.b = rfct_box_door;
  field.w = 30;
  Db_putval(0, rfct_box_door, 1, 1);
  EXPECT_EQ(Get_text(6169), std::string("       ") + Get_phrase(2489));
  Db_putval(int(oi.bpidx), rfct_box_door, 1, 1);
  ASSERT_EQ(Db_getval(rfct_box_door, 1, 1), oi.bpidx);
  Bdpt_addr_text(&oi);
  char want[64];
  std::snprintf(want, sizeof want, "%-6.6s Door switch", oi.text);
  EXPECT_EQ(Get_text(6169), want);
  field.w = 12;
  EXPECT_EQ(Get_text(6169), "Door switch");
}

}  // namespace

// The test alarm's settings screen: the action shows while the level acts (two places with the
// extra actions, one without), the rate names its kind and the line that belongs to it, and the
// send key shows only while the test alarm is enabled.
TEST_F(Mmi_alarm, TestAlarmSettingsFollowLevelAndRate) {
  const struct {
    int level, rate, s5, action;
    const char* action_cells;  // row 5, columns 16 and 17; nullptr: no action line
    bool scheduled, repeated, send;
  } cases[] = {
      {0, 0, 0, 5, nullptr, false, false, false}, {1, 1, 0, 5, nullptr, true, false, false},
      {2, 2, 0, 5, "5 ", false, true, true},      {2, 2, 1, 12, "12", false, true, true},
      {4, 1, 1, 12, "12", true, false, true},
  };
  for (const auto& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Db_putval(c.level, alms_test_alarm);
    Db_putval(c.rate, acfg_test_select_rate);
    Db_putval(c.s5, acfg_use_s5_extra_action);
    Db_putval(c.action, alms_test_alarm_action);
    Db_putval(2, acfg_test_time_unit);
    Db_putval(6, acfg_test_time_count);
    Open_and_read(7525);
    const std::string where = "level " + std::to_string(c.level) + " rate " + std::to_string(c.rate);
    if (c.action_cells) {
      EXPECT_EQ(Row(5).substr(16, 2), c.action_cells) << where;
      EXPECT_NE(Row(5).find(Get_phrase(FPH_Action)), std::string::npos) << where;
    } else {
      EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << where << ": " << Row(5);
    }
    EXPECT_EQ(Row(6).find(Get_phrase(FPH_Scheduled)) != std::string::npos, c.scheduled) << where;
    EXPECT_EQ(Row(6).find(Get_phrase(1419)) != std::string::npos, c.repeated) << where;
    // The repeat line: every 6 hours (the unit is shown, not changed, in a released build).
    EXPECT_EQ(Row(7).find(Get_phrase(1422)) != std::string::npos, c.repeated) << where;
    if (c.repeated) {
      EXPECT_EQ(Row(7).substr(16, 9), "6   hour ") << where;
    }
    EXPECT_EQ(Row(11).substr(26).find(Get_phrase(FPH_Disabled)) == std::string::npos, c.send) << where;
  }
  // The level cycles through its three choices: a fourth step comes back to "Disabled".
  Reset_site();
  field.p = alms_test_alarm;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 3);
  Run_put_code(6962);
  EXPECT_EQ(Db_getval(alms_test_alarm), 0);
}

// The alarm status list names every configured alarm (levels other than disabled), newest
// configuration first, with its state; an empty site says that none is configured.
TEST_F(Mmi_alarm, AlarmStatusListsTheConfiguredAlarms) {
  Db_putval(0, syst_auth_level, 1);
  std::string all = Open_and_read(7582);
  EXPECT_EQ(Row(4), " Not configured" + std::string(25, ' ')) << all;
  EXPECT_EQ(flds_per_page, 5);
  // Entries 0 (level 2) and 2 (level 1) are configured; entry 1 is disabled.
  for (int e = 0; e < 3; ++e) {
    Db_putval(e == 1 ? 0 : 2 - e / 2, acfg_enable, e + 1);
    Db_putval(72, acfg_lookup, e + 1);
  }
  Db_putval(3, acfg_cursor);
  all = Open_and_read(7582);
  char newest[128], older[128], state[128];
  Alarm_state_text(newest, 0, 1);
  Alarm_state_text(older, 1, 1);
  Alarm_state_text(state, 0, 2);
  EXPECT_EQ(Row(4).substr(1, 33), std::string(newest).substr(0, 33)) << all;
  EXPECT_EQ(Row(5).substr(1, std::strlen(state)), state) << all;
  EXPECT_EQ(Row(7).substr(1, 33), std::string(older).substr(0, 33)) << all;
  EXPECT_EQ(Row(10).find_first_not_of(' '), std::string::npos) << all;  // two configured, no third
}

// The alarm log names its view under the title, offers to acknowledge all only from two alarms
// (not in the acknowledged view), and the detail screen tells whether the alarm was cleared by
// hand and whether it returned to normal.
TEST_F(Mmi_alarm, AlarmLogKeysAndDetailLines) {
  const std::string ack_all = Get_phrase(FPH_Acknowledge_All);
  const struct {
    std::vector<Entry> log;
    int view;
    bool ack_all;
    unsigned title;
  } logs[] = {
      {{{0, 72, 1, 0, 0, 0}}, 0, false, 307},
      {{{0, 72, 1, 0, 0, 0}, {1, 72, 1, 0, 0, 0}}, 0, true, 307},
      {{{0, 72, 1, 0x101, 0, 0}, {1, 72, 1, 0x101, 0, 0}}, 0xFE, false, 301},
  };
  for (const auto& l : logs) {
    Reset_site();
    Log(l.log);
    Db_putval(l.view, list_dim1);
    Open_and_read(7556);
    EXPECT_EQ(Row(19).find(ack_all) != std::string::npos, l.ack_all) << l.log.size() << " view " << l.view;
    EXPECT_EQ(Row(3).substr(1, std::strlen(Get_phrase(l.title))), Get_phrase(l.title)) << l.view;
  }
  const struct {
    int cleared, by_hand;
  } details[] = {{0, 0}, {1700000100, 0}, {1700000100, 1700000200}};
  for (const auto& d : details) {
    Reset_site();
    Log({{3, 72, 0, 0x101, d.cleared, d.by_hand}});
    Db_putval(3, alog_alarm_detail);
    Db_putval(0xFF, list_dim1);
    Open_and_read(7562);
    // Returned to normal: its time, or "Active" while the condition holds; cleared by hand: its label.
    EXPECT_EQ(Row(12).find(Get_phrase(FPH_Active)) == std::string::npos, d.cleared != 0) << d.cleared;
    EXPECT_EQ(Row(13).substr(1, std::strlen(Get_phrase(FPH_Cleared))) == Get_phrase(FPH_Cleared), d.by_hand != 0)
        << d.by_hand;
  }
}

// The detail screen offers Clear only for an acknowledged alarm that returned to normal and that
// nobody cleared by hand; the line takes the cursor (the screen re-opens once a visit), and Enter
// clears that alarm and names it in the "Alarm cleared" notice, for a logged-on user only. On an
// empty site nothing offers it.
namespace {
std::vector<std::string> notices;
void Capture_notice(unsigned phrase, const char* arg, const char* second) {
  notices.push_back(std::to_string(phrase) + "|" + (arg ? arg : "") + "|" + (second ? second : ""));
}
}  // namespace

TEST_F(Mmi_alarm, DetailScreenClearsAnAlarmThatReturnedToNormal) {
  constexpr unsigned DETAILS = 7562;
  const std::string clear = Get_phrase(FPH_Clear);
  Db_putval(0, syst_auth_level, 1);
  back_door_open = 1;
  Open_and_read(DETAILS);  // an empty site
  EXPECT_EQ(Row(21).find(clear), std::string::npos) << Row(21);

  const struct {
    int ack, cleared, by_hand;
    bool offered;
  } cases[] = {
      {0x101, 0, 0, false},                    // acknowledged, still active
      {0, 1700000100, 0, false},               // returned to normal, not acknowledged
      {0x101, 1700000100, 1700000200, false},  // cleared by hand already
      {0x101, 1700000100, 0, true},
  };
  for (const auto& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    clearBtnHasFocus = 0;
    Log({{3, 72, c.cleared ? 0 : 1, c.ack, c.cleared, c.by_hand}});
    Db_putval(3, alog_alarm_detail);
    Db_putval(0, list_dim1);
    const std::string all = Open_and_read(DETAILS);
    EXPECT_EQ(Row(21).substr(1, clear.size()) == clear, c.offered) << c.ack << " " << c.cleared << " " << c.by_hand << "\n" << all;
    EXPECT_EQ(clearBtnHasFocus, c.offered ? 1 : 0);
  }

  // A configured log: slot 1 (another alarm) is newer than slot 0, the one shown.
  Reset_site();
  Db_putval(0, syst_auth_level, 1);
  clearBtnHasFocus = 0;
  Log({{0, 72, 0, 0x101, 1700000100, 0}, {1, 250, 1, 0, 0, 0}});
  Db_putval(0, alog_alarm_detail);
  Db_putval(0xFE, list_dim1);
  ASSERT_EQ(Db_putval(257, syst_auth_acct_level, 1), AOK);  // the user at the panel
  char shown[128], other[128];
  Alarm_log_line(shown, 0, 1, 0, 0, 0, 0);
  Alarm_log_line(other, 0, 1, 1, 0, 0, 0);
  ASSERT_STRNE(shown, other);
  std::string all = Open_and_read(DETAILS);
  EXPECT_EQ(Row(21).substr(1, clear.size()), clear) << all;
  // The first pass asked for the screen to open again; that opening does not ask once more.
  EXPECT_EQ(refresh_mode, 5);
  Update_mmi_screen();
  EXPECT_EQ(extra_refresh, 0);
  EXPECT_EQ(refresh_mode, 0);
  ASSERT_EQ(current_location, 2) << "the Clear line holds the cursor";

  // Logged off: refused, nothing sent.
  notices.clear();
  Set_notice_audit_hook(Capture_notice);
  Db_putval(7, syst_auth_level, 1);
  Mmi_key(21);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(Db_getval(alog_cleared_by, 1), 0);
  EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(MPH_Access_Denied_Improper_authori)), 0u);
  Db_putval(0, syst_auth_level, 1);
  ASSERT_EQ(Db_putval(257, syst_auth_acct_level, 1), AOK);  // logging off dropped the account
  Update_mmi_screen();
  ASSERT_EQ(current_location, 2);
  Mmi_key(21);
  Set_notice_audit_hook(nullptr);
  EXPECT_EQ(Db_getval(alog_cleared_by, 1), 257) << "the clear command reached the log with the user";
  EXPECT_EQ(Db_getval(alog_cleared_by, 2), 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].substr(0, 4), "363|");
  EXPECT_EQ(std::string(Get_phrase(363)), "Alarm cleared");
  EXPECT_NE(notices[0].find(shown), std::string::npos) << notices[0];

  // Leaving the screen gives the next visit's Clear line the cursor again.
  Run_page_code(8377);
  EXPECT_EQ(clearBtnHasFocus, 0);
  extra_refresh = 0;
  Log({{0, 72, 0, 0x101, 1700000100, 0}, {1, 250, 1, 0, 0, 0}});
  EXPECT_EQ(Eval_cond_code(5658), 1);
  EXPECT_EQ(clearBtnHasFocus, 1);
  EXPECT_EQ(extra_refresh, 5);
  back_door_open = 0;
}

// The log of one case's monitoring alarms and the log of one networked controller show their own
// entries, each line read from the entry the list keeps.
TEST_F(Mmi_alarm, MonitoringAndControllerLogsShowTheirEntries) {
  auto Line = [](int slot) {
    char line[128];
    Alarm_log_line(line, 0, 1, slot, 0, 0, 0);
    return std::string(line).substr(0, 30);
  };
  // Slot 0: case (1, 2)'s high temperature; slot 1: another circuit's low temperature; slot 2: a
  // current-demand alarm (a controller's); slot 3: the test alarm.
  Log({{0, 38, 1, 0, 0, 0}, {1, 39, 1, 0, 0, 0}, {2, 250, 1, 0, 0, 0}, {3, 72, 1, 0, 0, 0}});
  Db_putval(1, alog_arg1, 1);
  Db_putval(2, alog_arg2, 1);
  Db_putval(1, alog_arg1, 2);
  Db_putval(3, alog_arg2, 2);
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 2;
  Db_putval(0, list_dim1);
  std::string all = Open_and_read(7564);
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 2;
  EXPECT_EQ(Row(4).substr(3, 30), Line(0)) << all;
  EXPECT_EQ(Row(8).find_first_not_of(' '), std::string::npos) << all;
  all = Open_and_read(7559);
  EXPECT_EQ(Row(4).substr(3, 30), Line(2)) << all;
  EXPECT_EQ(Row(8).find_first_not_of(' '), std::string::npos) << all;
  // An empty log: both screens list nothing.
  Reset_site();
  for (unsigned code : {7564u, 7559u}) {
    all = Open_and_read(code);
    EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << code << "\n" << all;
  }
}

// The alarm configuration lines by the kind of alarm: a limit for value alarms, a cycle count for
// the counting ones, nothing for status alarms; the action while the level acts, in two places
// with the extra actions; the delay while the alarm is enabled. The rooftop-unit list hides the
// delay of the alarms that have none.
TEST_F(Mmi_alarm, ConfigurationLinesByAlarmKind) {
  auto Find = [](auto pred) {
    for (int n = 1; n < NUM_ALARMS; ++n)
      if (const Alarm_def_rec* d = Alarm_def_of(n); d && pred(*d)) return n;
    return -1;
  };
  const int value = Find([](const Alarm_def_rec& d) { return d.kind == 0 && (d.point_kind == 2 || d.point_kind == 3) && d.trip_word != 1; });
  const int count = Find([](const Alarm_def_rec& d) { return d.kind == 1 && d.point_kind <= 1 && d.trip_word != 1; });
  const int status = Find([](const Alarm_def_rec& d) { return d.kind == 2 && d.point_kind != 12 && d.trip_word != 1; });
  ASSERT_GT(value, 0);
  ASSERT_GT(count, 0);
  ASSERT_GT(status, 0);
  const struct {
    int s5, lkup, level, action;
    const char* limit;   // row 5 + 4 (o - 1), columns 28..31
    const char* action_cells;  // row 6 + 4 (o - 1), columns 12 and 13; nullptr: hidden
    bool delay;
  } cases[] = {
      {0, value, 2, 5, "12.5", "5 ", true}, {0, count, 1, 5, "7   ", nullptr, true},
      {0, status, 0, 5, "    ", nullptr, false}, {1, value, 3, 12, "12.5", "12", true},
  };
  for (const auto& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Db_putval(12, list_class);
    Db_putval(c.s5, acfg_use_s5_extra_action);
    Open_and_read(7565);  // the init builds the list of the class; the test writes its own row 1
    Db_putval(1, list_count);
    Db_putval(c.lkup, list_lkup, 1);
    Db_putval(c.level, list_enable, 1);
    Db_putfval(12.5f, list_setpoint, 1);
    Db_putval(7, list_cycles, 1);
    Db_putval(c.action, list_action, 1);
    Db_putval(30, list_time_count, 1);
    Clear_mmi_screen();
    refresh_mode = 3;  // draw the fields again without opening the screen anew (its init builds the list)
    Update_mmi_screen();
    const std::string where = "alarm " + std::to_string(c.lkup) + " s5 " + std::to_string(c.s5);
    EXPECT_EQ(Row(3).substr(1, 12), c.s5 ? "Actions 0-15" : "Actions 0-8 ") << where;  // the range of the actions
    EXPECT_EQ(Row(5).substr(28, 4), c.limit) << where << "\n" << Row(5);
    EXPECT_EQ(Row(6).substr(12, 2), c.action_cells ? c.action_cells : "  ") << where << "\n" << Row(6);
    EXPECT_EQ(Row(6).substr(21, 5).find("30") != std::string::npos, c.delay) << where << "\n" << Row(6);
  }
  // Rooftop-unit alarm 86 (a sensor failure) has no delay; alarm 84 has one.
  for (int lkup : {86, 84}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Open_and_read(7576);
    EXPECT_EQ(flds_per_page, 4);
    Db_putval(1, list_count);
    Db_putval(lkup, list_lkup, 1);
    Db_putval(2, list_enable, 1);
    Db_putval(30, list_time_count, 1);
    Clear_mmi_screen();
    refresh_mode = 3;
    Update_mmi_screen();
    EXPECT_EQ(Row(6).substr(21, 5).find("30") != std::string::npos, lkup != 86) << lkup << "\n" << Row(6);
  }
}

// The alarm lines of one point: a line set per alarm slot the point has; the limit, unit and level
// words only for a slot that holds a configured alarm; the action and delay while the level acts;
// the sensor-failure level for sensor and on/off inputs only.
TEST_F(Mmi_alarm, PointAlarmLinesFollowTheSlots) {
  int value = -1;
  for (int n = 1; n < NUM_ALARMS && value < 0; ++n)
    if (const Alarm_def_rec* d = Alarm_def_of(n); d && d->kind == 0 && d->point_kind == 2 && d->trip_word != 1) value = n;
  ASSERT_GT(value, 0);
  const std::string sensor_failure = Get_phrase(FPH_Sensor_failure);
  for (int kind : {2, 3}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    // A point of the kind with two alarm slots: slot 1 configured at level 2, slot 2 not in use.
    Place_points({{kind, 3, 0, 4, 0}});
    Bdpt bp;
    Bdpt_from_addr(&bp, kind, 3, 0, 4);
    ASSERT_NE(bp.bpidx, 0) << kind;
    const int point = bp.bpidx;
    Db_puts("Glycol loop", anlg_name, BPINDEX, point);
    Open_and_read(7581);
    Db_putval(2, list_count);
    for (int row = 1; row <= 2; ++row) {
      Db_putval(kind, list_nodetype, row);
      Db_putval(point, list_bpindex, row);
      Db_putval(row, list_arg2, row);
      Db_putval(value, list_lkup, row);
    }
    Db_putval(2, list_enable, 1);
    Db_putval(0, list_enable, 2);
    Db_putfval(12.5f, list_setpoint, 1);
    Db_putfval(12.5f, list_setpoint, 2);
    Db_putval(30, list_time_count, 1);
    Db_putval(2, anlg_alarm_count, BPINDEX, point);
    Db_putval(5, almm_anlg_alarm_index, point, 1);
    Db_putval(65535, almm_anlg_alarm_index, point, 2);
    Clear_mmi_screen();
    refresh_mode = 3;  // draw the fields again without opening the screen anew (its init builds the list)
    Update_mmi_screen();
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_NE(Row(3).find("Glycol loop"), std::string::npos) << all;
    EXPECT_NE(Row(6).substr(1, 20).find_first_not_of(' '), std::string::npos) << all;  // slot 1's alarm
    EXPECT_EQ(Row(7).substr(1, 4), "12.5") << all;
    EXPECT_NE(Row(8).substr(6, 5).find("30"), std::string::npos) << all;               // its delay
    EXPECT_NE(Row(11).substr(1, 20).find_first_not_of(' '), std::string::npos) << all; // slot 2 exists
    EXPECT_EQ(Row(12).substr(1, 4), "    ") << all;                                    // but holds no alarm
    EXPECT_EQ(Row(13).find_first_not_of(' '), std::string::npos) << all;               // nor a delay
    EXPECT_EQ(Row(16).find_first_not_of(' '), std::string::npos) << all;               // no third slot
    EXPECT_EQ(Row(21).find(sensor_failure) != std::string::npos, kind == 2) << all;
  }
}

// Each alarm line of a point whose level acts shows the hours of the day it watches, labelled
// "From" and "To", read at the line's own entry of the point's list whatever page the list is on;
// a time keyed into the line's "From" is written to that entry.
TEST_F(Mmi_alarm, PointAlarmLinesShowTheirHours) {
  int value = -1;
  for (int n = 1; n < NUM_ALARMS && value < 0; ++n)
    if (const Alarm_def_rec* d = Alarm_def_of(n); d && d->kind == 0 && d->point_kind == 2 && d->trip_word != 1) value = n;
  ASSERT_GT(value, 0);
  Db_putval(0, syst_auth_level, 1);
  Place_points({{2, 3, 0, 4, 0}});
  Bdpt bp;
  Bdpt_from_addr(&bp, 2, 3, 0, 4);
  ASSERT_NE(bp.bpidx, 0);
  const int point = bp.bpidx;
  Open_and_read(7581);
  // Two slots at level 2, the second watching 06:00 to 17:30; a third slot not in use.
  Db_putval(3, list_count);
  for (int row = 1; row <= 3; ++row) {
    Db_putval(2, list_nodetype, row);
    Db_putval(point, list_bpindex, row);
    Db_putval(row, list_arg2, row);
    Db_putval(value, list_lkup, row);
    Db_putval(row < 3 ? 2 : 0, list_enable, row);
    Db_putval(5 + row, almm_anlg_alarm_index, point, row);
  }
  Db_putval(600, list_sched_on, 2);
  Db_putval(1730, list_sched_off, 2);
  Db_putval(3, anlg_alarm_count, BPINDEX, point);
  for (int page : {0, 1}) {
    // The lines stand for the point's slots on any page of the list.
    page_num = page + 1;
    Clear_mmi_screen();
    refresh_mode = 3;
    Update_mmi_screen();
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    SCOPED_TRACE(all);
    EXPECT_EQ(Row(9).substr(1, 4), "From");
    EXPECT_EQ(Row(9).substr(13, 2), "To");
    EXPECT_EQ(Row(14).substr(1, 4), "From");
    EXPECT_EQ(Row(14).substr(6, 5), "06:00");
    EXPECT_EQ(Row(14).substr(16, 5), "17:30");
    EXPECT_EQ(Row(19).find_first_not_of(' '), std::string::npos) << "the third slot's level does not act";
  }
  page_num = 1;
  // The second line's "From", keyed: Enter, the time, Enter.
  int from = 0;
  while (from < Mmi_screen_hdr.var_count && !(screen_v_flds[from].p == list_sched_on && screen_v_flds[from].o == 2)) ++from;
  ASSERT_LT(from, Mmi_screen_hdr.var_count);
  Set_cursor_field(from);
  Mmi_key(21);
  for (char k : std::string("0715")) Mmi_key(uint8_t(k));
  Mmi_key(21);
  EXPECT_EQ(Db_getval(list_sched_on, 2), 715);
  EXPECT_EQ(Db_getval(list_sched_on, 1), 0);
}

// The evaporator list of the rack: one line per case sensor of a sensor-controlled circuit, named
// after its sensor; an empty site lists nothing.
TEST_F(Mmi_alarm, EvaporatorAlarmListNamesTheSensors) {
  cur_dim[DK_RK] = 1;
  std::string all = Open_and_read(7568);
  EXPECT_EQ(Db_getval(list_count), 0);
  EXPECT_EQ(Row(4).substr(0, 15), " Not configured") << all;
  Place_points({{2, 3, 0, 4, 5}});
  Bdpt si;
  Bdpt_from_addr(&si, 2, 3, 0, 4);
  Db_puts("Dairy case", anlg_name, BPINDEX, int(si.bpidx));
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(1, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(int(si.bpidx), rfct_case_temp, 1, 1, 1);
  cur_dim[DK_RK] = 1;
  all = Open_and_read(7568);
  EXPECT_EQ(flds_per_page, 16);
  EXPECT_EQ(Row(4).substr(1, 10), "Dairy case") << all;
}

// The authorization codes are secrets: the table shows that a code is set, never its digits, also
// after a new code is typed.
TEST_F(Mmi_alarm, AuthorizationCodesShowMasked) {
  Db_putval(0, syst_auth_level, 1);
  Db_putval(4711, syst_auth_codes, 2);
  std::string all = Open_and_read(7680);
  EXPECT_EQ(all.find("4711"), std::string::npos) << all;
  EXPECT_EQ(Row(7).substr(7, 2), "* ") << all;  // level 2
  global_v_fld = &field;
  field.o = 3;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 2468);
  Run_put_code(6808);
  EXPECT_EQ(Db_getval(syst_auth_codes, 3), 2468);
  all = Open_and_read(7680);
  EXPECT_EQ(all.find("2468"), std::string::npos) << all;
  EXPECT_EQ(Row(8).substr(7, 2), "* ") << all;  // level 3
}

// The network alarm log offers printing the new alarms while the alarm printer is enabled; the
// rack's alarm menu shows the no-float alarm with energy-manager floating suction, and its action
// while the level needs one.
TEST_F(Mmi_alarm, PrinterAndNoFloatLines) {
  const std::string print_new = Get_phrase(1424), no_float = Get_phrase(FPH_No_float);
  for (int logger : {0, 1}) {
    Reset_site();
    Db_putval(logger, acfg_logger);
    const std::string all = Open_and_read(7530);
    EXPECT_EQ(Row(22).find(print_new) != std::string::npos, logger == 1) << all;
  }
  const struct {
    int floating, level, s5;
    bool line;
    const char* action;  // row 22, columns 34 and 35; nullptr: no action
  } cases[] = {{0, 2, 0, false, nullptr}, {1, 1, 0, true, nullptr}, {1, 2, 0, true, "3 "}, {1, 3, 1, true, "12"}};
  for (const auto& c : cases) {
    Reset_site();
    cur_dim[DK_RK] = 1;
    cur_dim[DK_SG] = 1;
    Db_putval(c.floating, rfsg_ema_use_suct_float, 1);
    Db_putval(c.level, almr_mlc_no_float, 1);
    Db_putval(c.s5 ? 12 : 3, almr_mlc_no_float_action, 1);
    Db_putval(c.s5, acfg_use_s5_extra_action);
    const std::string all = Open_and_read(7522);
    EXPECT_EQ(Row(22).find(no_float) != std::string::npos, c.line) << all;
    EXPECT_EQ(Row(22).substr(34, 2), c.action ? c.action : "  ") << c.level << "\n" << all;
  }
}

// A point's alarm level chooses the alarm and the comparison by the point's kind; a monitoring
// line's level turns the defrost and digital alarms into their counterparts; a lighting zone's
// alarm action is refused above the allowed actions and while the alarm is active.
TEST_F(Mmi_alarm, LevelAndActionPutsOfAlarmLines) {
  auto Put = [this](unsigned code, int value) {
    global_v_fld = &field;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    Run_put_code(code);
  };
  const struct {
    int kind, value, lkup, level;
  } misc[] = {{0, 1, 83, 10}, {1, 2, 81, 8}, {2, 1, 74, 1}, {3, 0, 75, 2}, {4, 2, 79, 6}, {7, 1, 50, 50}};
  field.o = 2;
  for (const auto& m : misc) {
    Reset_site();
    field.o = 2;
    Db_putval(m.kind, list_nodetype, 1);
    Db_putval(50, list_lkup, 2);
    Db_putval(50, list_level, 2);
    Put(6666, m.value);
    EXPECT_EQ(Db_getval(list_lkup, 2), m.lkup) << m.kind;
    EXPECT_EQ(Db_getval(list_level, 2), m.level) << m.kind;
  }
  const struct {
    int before, value, after, level;
  } mon[] = {{172, 1, 173, 10}, {174, 1, 175, 10}, {173, 0, 172, 9}, {175, 0, 174, 9}, {38, 1, 38, 10}};
  for (const auto& m : mon) {
    Reset_site();
    field.o = 1;
    Db_putval(m.before, list_lkup, 1);
    Put(6966, m.value);
    EXPECT_EQ(Db_getval(list_lkup, 1), m.after) << m.before << "/" << m.value;
    EXPECT_EQ(Db_getval(list_level, 1), m.level) << m.before << "/" << m.value;
  }
  const struct {
    int s5, active, value, stored;
  } action[] = {{0, 0, 5, 5}, {0, 0, 12, 2}, {1, 0, 12, 12}, {1, 0, 16, 2}, {0, 1, 5, 2}};
  for (const auto& a : action) {
    Reset_site();
    cur_dim[DK_LZ] = 1;
    field.p = alml_zone_action;
    Db_putval(2, alml_zone_action, 1);
    Db_putval(a.s5, acfg_use_s5_extra_action);
    Db_putval(a.active, alml_zone_stat, 1);
    Put(6965, a.value);
    EXPECT_EQ(Db_getval(alml_zone_action, 1), a.stored) << a.value << " s5 " << a.s5 << " active " << a.active;
  }
}

// The monitoring log of a case offers to inhibit its high-temperature alarm while nothing holds
// it, and to cancel a running inhibit.
TEST_F(Mmi_alarm, MonitoringLogInhibitsTheHighAlarm) {
  const std::string inhibit = Get_phrase(FPH_Inhibit), cancel = Get_phrase(1459);
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 2;
  cur_dim[DK_CA] = 1;
  Open_and_read(7564);
  EXPECT_EQ(Row(22).find_first_not_of(' '), std::string::npos) << "no high alarm configured";
  Db_putval(3, almr_hi_case_temp, 1, 2, 1);
  Db_putval(2, acfg_enable, 4);
  std::string all = Open_and_read(7564);
  EXPECT_EQ(Row(22).substr(4, inhibit.size()), inhibit) << all;
  EXPECT_EQ(Row(22).find(cancel), std::string::npos) << all;
  global_v_fld = &field;
  field.b = 1;
  Mmi_value_register = Mmi_value_reg{};
  Run_put_code(6964);
  EXPECT_EQ(Db_getval(rfct_mon_pt_alrm_inhibit, 1, 2), 1);
  all = Open_and_read(7564);
  EXPECT_NE(Row(22).find(cancel), std::string::npos) << all;
  EXPECT_EQ(Row(22).substr(4, inhibit.size()), std::string(inhibit.size(), ' ')) << all;
}

namespace {

// The alarm relay screen: a relay line says whether an alarm action uses the relay; the enabling
// input choice stands only on the relays of this controller; the unit column only on a master
// without alarm logger; the repeat delay only when some action repeats; the dial-out link only
// when a phone, network or printer channel is in use.
TEST_F(Mmi_alarm, AlarmRelaysFollowActionsAndThisController) {
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    this_74_addr = 0;
    for (int ch = 1; ch <= 21; ++ch)
      for (int col = 1; col <= 8; ++col) Db_putval(0, acfg_action_sel, ch, col);
    for (int ch = 1; ch <= 21; ++ch) Db_putval(0, acfg_action_stop, ch);
    if (configured) {
      Db_putval(1, acfg_action_sel, 2, 3);   // relay 2 used by action column 3
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_alarm_relay, 3));
      ASSERT_GT(Db_getval(glob_alarm_relay, 3), 0);
      Db_putval(1, glob_oab_enable_oi_needed, 3);
      Db_putval(4, acfg_action_stop, 5);     // Ack/Rep
      Db_putval(12, acfg_action_repeat_dly);
      Db_putval(1, acfg_action_sel, 14, 1);  // the second phone
      Db_putval(1, acfg_logger);
    }
    const std::string all = Open_and_read(7529);
    const std::string in_use = Get_phrase(1515), not_used = Get_phrase(FPH_Not_Used);
    EXPECT_NE(Row(1).find(Get_phrase(1514)), std::string::npos) << all;
    for (int relay = 1; relay <= 10; ++relay) {
      const std::string row = Row(3 + relay);
      const bool used = configured && relay == 2, here = configured && relay == 3;
      EXPECT_EQ(row.substr(18, 8).find(in_use) != std::string::npos, used) << relay << ": " << row;
      EXPECT_EQ(row.substr(18, 8).find(not_used) != std::string::npos, !used) << relay << ": " << row;
      EXPECT_EQ(row.substr(27, 3).find(Get_phrase(FPH_Yes)) != std::string::npos, here) << relay << ": " << row;
      EXPECT_EQ(row.substr(34).find(Get_phrase(1517)) != std::string::npos, here) << relay << ": " << row;
      // The unit column: the master shows it while no alarm logger is set.
      EXPECT_EQ(row.substr(14, 3).find("10") != std::string::npos, !configured) << relay << ": " << row;
    }
    EXPECT_EQ(Row(3).find(Get_phrase(FPH_Enable)) != std::string::npos, configured) << all;
    EXPECT_EQ(Row(15).find(Get_phrase(1518)) != std::string::npos, configured) << all;
    if (configured) { EXPECT_EQ(Row(15).substr(20, 3), "12 ") << all; }
    EXPECT_NE(Row(16).find(Get_phrase(1519)), std::string::npos) << all;
    EXPECT_EQ(Row(16).find(not_used) != std::string::npos, !configured) << all;
    EXPECT_EQ(Row(18).find(Get_phrase(FPH_Dialout)) != std::string::npos, configured) << all;
  }
  // A unit that is not the master shows no logger line.
  this_74_addr = 2;
  Open_and_read(7529);
  EXPECT_EQ(Row(16).find(Get_phrase(1519)), std::string::npos);
  this_74_addr = 0;
}

}  // namespace

namespace {

// The title of a point's alarm lines names the point; a point without a name, or a listed point
// of no known kind, shows no question mark (a point of no known kind is named "*").
TEST_F(Mmi_alarm, PointAlarmTitleOfAnUnnamedPoint) {
  const struct {
    int kind;
    bool placed;
  } cases[] = {{2, true}, {0, true}, {2, false}, {7, false}};
  for (const auto& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    int point = 0;
    if (c.placed) {
      Place_points({{c.kind, 3, 0, 4, 0}});
      Bdpt bp;
      Bdpt_from_addr(&bp, c.kind, 3, 0, 4);
      ASSERT_NE(bp.bpidx, 0) << c.kind;
      point = bp.bpidx;
    }
    Db_putval(1, list_count);
    Db_putval(c.kind, list_nodetype, 1);
    Db_putval(point, list_bpindex, 1);
    const std::string title = Get_text(6199);
    EXPECT_EQ(title.find('?'), std::string::npos) << c.kind << ": " << title;
    EXPECT_EQ(title.rfind(std::string(Get_phrase(773)) + " - ", 0), 0u) << c.kind << ": " << title;
    Open_and_read(7581);
  }
}

}  // namespace

// A monitored circuit's alarm pages: the circuit page builds the circuit's alarm list from its case
// sensor and monitoring input, the monitoring alarm page names each alarm and the input's kind, the
// case alarm page shows a limit only once its alarm is enabled and names the overriding input; on
// an empty site every page renders.
TEST_F(Mmi_alarm, CircuitAlarmPagesOfAMonitoredCircuit) {
  constexpr unsigned CIRCUIT = 7281, CASE_ALARMS = 7273, MONITOR_ALARMS = 7280, GRID_CIRCUIT = 7166;
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Bdpt si{}, oi{};
    if (configured) {
      Place_points({{2, 3, 0, 4, 5}, {0, 3, 0, 4, 2}});
      Bdpt_from_addr(&si, 2, 3, 0, 4);
      Bdpt_from_addr(&oi, 0, 3, 0, 4);
      Db_puts("Dairy case", anlg_name, BPINDEX, int(si.bpidx));
      Db_puts("Door switch", digi_name, BPINDEX, int(oi.bpidx));
      Db_puts("Dairy", rfct_edited_name, 1, 1);
      Db_putval(13, rfct_fixture_name_num, 1, 1);  // the fixture name is the user's own
      Db_putval(0, rfct_type, 1, 1);
      Db_putval(int(si.bpidx), rfct_case_temp, 1, 1, 1);
      Db_putval(int(oi.bpidx), rfct_mon_defr_oi, 1, 1);
    }
    for (int k : {DK_SG, DK_CT, DK_CA}) cur_dim[k] = 1;
    std::string all = Open_and_read(CIRCUIT);
    if (configured) {
      EXPECT_NE(all.find("Dairy"), std::string::npos) << all;
      EXPECT_NE(all.find(Get_phrase(1659)), std::string::npos) << all;
      // Low, high, low and high dual-temperature case alarms of the sensor, then the defrost input.
      EXPECT_EQ(Db_getval(list_class), 9);
      ASSERT_EQ(Db_getval(list_count), 5) << all;
      const int lookups[] = {39, 38, 127, 128, 172};
      for (int r = 0; r < 5; ++r) EXPECT_EQ(Db_getval(list_lkup, r + 1), lookups[r]) << r;
    }
    all = Open_and_read(MONITOR_ALARMS);
    if (configured) {
      EXPECT_NE(all.find(Get_phrase(2318)), std::string::npos) << all;  // the monitor title
      char name[64];
      Alarm_bpidx_name(name, 39, -1, 0);
      EXPECT_NE(all.find(std::string(name).substr(0, 12)), std::string::npos) << name << "\n" << all;
      // The defrost input's line (fifth, row 12) names its kind and when it alarms only once the
      // line is enabled; a temperature line has neither.
      EXPECT_EQ(Row(12).substr(21).find(Get_phrase(1016)), std::string::npos) << all;
      Db_putval(1, list_enable, 5);
      Db_putval(10, list_level, 5);
      global_v_fld = &field;
      flds_per_page = 0;
      field.o = 5;
      EXPECT_EQ(Eval_cond_code(5137), 1);
      EXPECT_EQ(Get_text(6494), Get_phrase(1016));
      Mmi_value_register = Mmi_value_reg{};
      Run_get_code(6491);
      EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);  // "If Off"
      field.o = 1;
      Db_putval(1, list_enable, 1);
      EXPECT_EQ(Eval_cond_code(5137), 0);
    }
    all = Open_and_read(CASE_ALARMS);
    if (configured) {
      // The low case alarm (first line, row 6) shows its limit only while enabled.
      EXPECT_EQ(Row(6).find(Get_phrase(534)), std::string::npos) << all;
      Db_putval(3, almr_lo_case_temp, 1, 1, 1);
      Db_putval(2, acfg_enable, 4);
      Db_putval(1, rfct_alarm_override_enabled, 1, 1);
      Db_putval(int(oi.bpidx), rfct_alarm_override_oi_bpidx, 1, 1);
      all = Open_and_read(CASE_ALARMS);
      EXPECT_NE(Row(6).find(Get_phrase(534)), std::string::npos) << all;
      EXPECT_NE(Row(4).find("Door switch"), std::string::npos) << all;
    }
    all = Open_and_read(GRID_CIRCUIT);
    if (configured) {
      EXPECT_NE(all.find("Dairy"), std::string::npos) << all;
    }
  }
}

// The leak detector lists show sixteen detectors a page: the second page of eighteen shows the
// last two and ends paging, exactly sixteen need no second page, and an empty site shows none.
TEST_F(Mmi_alarm, LeakDetectorListsPageBySixteen) {
  constexpr unsigned DETECTORS = 7605, LEAK_STATUS = 7610;
  const struct {
    int detectors;
    bool second_page;
  } sites[] = {{0, false}, {16, false}, {18, true}};
  for (unsigned code : {DETECTORS, LEAK_STATUS}) {
    for (const auto& site : sites) {
      Reset_site();
      Db_putval(0, syst_auth_level, 1);
      Db_putval(site.detectors, glob_leak_number_of_detectors);
      for (int d = 1; d <= site.detectors; ++d) Db_puts(("Detector " + std::to_string(d) + ".").c_str(), glob_leak_name, d);
      std::string all = Open_and_read(code);
      EXPECT_EQ(all.find("Detector 1.") != std::string::npos, site.detectors > 0) << code << "\n" << all;
      EXPECT_EQ(all.find("Detector 16.") != std::string::npos, site.detectors >= 16) << code << "\n" << all;
      EXPECT_EQ(all.find("Detector 17."), std::string::npos) << code << "\n" << all;
      EXPECT_EQ(Mmi_screen_hdr.next_page != 0, site.second_page) << code << " " << site.detectors;
      if (!site.second_page) continue;
      Page_key(3);
      Update_mmi_screen();
      all.clear();
      for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
      EXPECT_EQ(all.find('?'), std::string::npos) << all;
      EXPECT_EQ(page_num, 2);
      EXPECT_NE(all.find("Detector 17."), std::string::npos) << code << "\n" << all;
      EXPECT_NE(all.find("Detector 18."), std::string::npos) << code << "\n" << all;
      EXPECT_EQ(all.find("Detector 16."), std::string::npos) << code << "\n" << all;
      EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << code;
      if (code == LEAK_STATUS) { EXPECT_NE(Row(5).find(Get_phrase(2861)), std::string::npos) << all; }
    }
  }
}

// The alarms of one VQC 16x controller: each alarm's level is read at the listed controller, its
// action shows only while that level acts, and the controller's case type heads the page.
TEST_F(Mmi_alarm, CaseControllerAlarmLevelsAndActions) {
  constexpr unsigned CONTROLLER_ALARMS = 7579;
  constexpr int CONTROLLER = 5;
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, list_count);  // as the controller list's line leaves it
      Db_putval(CONTROLLER, list_bpindex, 1);
      Db_putval(4, list_nodetype, 1);
      Db_puts("Meat case", octl_name, BPINDEX, CONTROLLER);
      Db_putval(2, alma_lo_superheat, CONTROLLER);  // acts: its action shows
      Db_putval(7, alma_lo_superheat_action, CONTROLLER);
      Db_putval(1, alma_def_exceed, CONTROLLER);    // logged only: no action
      Db_putval(6, alma_def_exceed_action, CONTROLLER);
      Db_putval(2, alma_sensor_fail, CONTROLLER);
      Db_putval(4, alma_sensor_fail_action, CONTROLLER);
      Db_putval(2, boot_octl_dim1, BPINDEX, CONTROLLER);
      Db_putval(3, boot_octl_dim2, BPINDEX, CONTROLLER);
      Db_putval(2, rf16_type, 2, 3);
    }
    const std::string all = Open_and_read(CONTROLLER_ALARMS);
    if (!configured) continue;
    EXPECT_NE(Row(1).find("Meat case"), std::string::npos) << all;
    EXPECT_EQ(Row(3).substr(22, 3), "2  ") << all;
    struct Line {
      int row;
      const char* level;
      const char* action;
    } lines[] = {{6, "Enabled", "7 "}, {7, "Log Only", "  "}, {8, "Disabled", "  "}, {13, "Enabled", "4 "}};
    for (const Line& l : lines) {
      EXPECT_EQ(Row(l.row).substr(22, std::strlen(l.level)), l.level) << l.row << "\n" << all;
      EXPECT_EQ(Row(l.row).substr(34, 2), l.action) << l.row << "\n" << all;
    }
  }
}

// A sensor input's failure alarm: its action shows (two places with the extra actions, one
// without) only while the failure's level acts, and a change is stored at that point.
TEST_F(Mmi_alarm, SensorFailureActionFollowsItsLevel) {
  const struct {
    int level, s5;
    const char* shown;   // the level at row 21
    const char* action;  // the action place at row 22, columns 8 and 9
    const char* range;
  } cases[] = {{1, 0, "Log Only", "  ", "Actions 0-8"},
               {2, 0, "Enabled ", "6 ", "Actions 0-8"},
               {2, 1, "Enabled ", "6 ", "Actions 0-15"},
               {0, 1, "Disabled", "  ", "Actions 0-15"}};
  for (const auto& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Place_points({{2, 3, 0, 4, 0}});
    Bdpt bp;
    Bdpt_from_addr(&bp, 2, 3, 0, 4);
    const int point = bp.bpidx;
    Db_putval(c.s5, acfg_use_s5_extra_action);
    Db_putval(c.level, almm_anlg_sensor_fail, point);
    Db_putval(6, almn_anlg_sensor_fail_act, point);
    Open_and_read(7581);
    Db_putval(1, list_count);
    Db_putval(2, list_nodetype, 1);
    Db_putval(point, list_bpindex, 1);
    Db_putval(point, list_arg1, 1);  // the line's indexes, as the screen's alarm lines carry them
    Clear_mmi_screen();
    refresh_mode = 3;
    Update_mmi_screen();
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_EQ(Row(22).substr(8, 2), c.action) << c.level << "/" << c.s5 << "\n" << all;
    EXPECT_EQ(Row(22).substr(1, 6) == Get_phrase(FPH_Action), c.level >= 2) << all;
    EXPECT_NE(Row(22).find(c.range), std::string::npos) << all;
    EXPECT_EQ(Row(21).substr(16, 8), c.shown) << all;
  }
  // A new action goes to the listed sensor alone.
  const int point = Db_getval(list_bpindex, 1);
  Db_putval(2, almm_anlg_sensor_fail, point);
  field.p = almn_anlg_sensor_fail_act;
  field.o = 1;
  field.t = FT_IN;
  global_v_fld = &field;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 5);
  Run_put_code(6670);  // the direct list write of the action field
  EXPECT_EQ(Db_getval(almn_anlg_sensor_fail_act, point), 5);
  EXPECT_EQ(Db_getval(almn_anlg_sensor_fail_act, point + 1), 0);
}
