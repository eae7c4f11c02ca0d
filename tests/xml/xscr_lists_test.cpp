// Special lists of the web configuration screens: the alarm log, status and information lists, the
// authorization level and user lists with the removal of a user, and the HVAC settings tabs chosen
// by the unit's control method.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "xml/screens/XSCR-IDS.h"
#include "xscr_fixture.h"
#include "xtree_golden.h"

namespace {
const std::string Creds = "acct=\"50\" auth=\"1234\"";

class XscrLists : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    // Supervisor: code 1234, account 50; Complete Sys.: code 77, account 8.
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(77, syst_auth_codes, 2);
    Db_putval(8, syst_acct_codes, 2, 1);
    Db_putval(1, audt_next_bnum);
  }
  static std::vector<std::string> Lines(const std::string& reply) {
    std::vector<std::string> out;
    for (size_t p = reply.find("<l "); p != std::string::npos; p = reply.find("<l ", p + 1))
      out.push_back(reply.substr(p, reply.find('>', p) - p));
    return out;
  }
  int Build(int table) { return Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1); }
  // The user list as the request's user sees it.
  static std::string User_list(const std::string& creds) {
    return Tree_cmd("read_list", creds + " tableaddress=\"" + std::to_string(Scr_table_handle(T_USERS)) + "\" index=\"0\"");
  }
  void Set_users(int n) {
    Db_putval(n, syst_auth_cs_count);
    for (int u = 1; u <= n; ++u) {
      Db_puts(("user" + std::to_string(u)).c_str(), syst_auth_cs_name, u);
      Db_puts(("pw" + std::to_string(u)).c_str(), syst_auth_cs_pass, u);
      Db_putval(u % 3, syst_auth_cs_level, u);
      Db_putval(u % 5, syst_auth_cs_lang, u);
    }
  }
  Dimlist ctx{};
};

// ---- Alarm lists -------------------------------------------------------------------------------------
TEST_F(XscrLists, AlarmLogListsTheEntriesOfItsState) {
  // An empty log: the "no data" line on each state's tab.
  for (int t : {T_ALARMS_ACTIVE, T_ALARMS_ACKED, T_ALARMS_CLEARED}) {
    ASSERT_EQ(Build(t), 1);
    EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  }
  Db_putval(3, alms_test_alarm);
  Alarm_log_numbered(ALARM_TEST, this_unit_addr, 0, 0, 1);
  ASSERT_GE(Db_getval(alog_count), 1);
  ASSERT_EQ(Build(T_ALARMS_ACTIVE), 1);
  EXPECT_NE(std::string(Scr_lines[0].line_text).find("Test Alarm"), std::string::npos) << Scr_lines[0].line_text;
  EXPECT_STREQ(Scr_lines[0].name, std::string(Scr_lines[0].line_text).substr(0, 50).c_str());
  EXPECT_EQ(Scr_lines[0].eda, 1);
  EXPECT_EQ(Scr_lines[0].pnum, 0);
  // Not yet acknowledged: not on the acknowledged nor the cleared tab.
  Build(T_ALARMS_ACKED);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  Build(T_ALARMS_CLEARED);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
}

TEST_F(XscrLists, AlarmStatusListsTwoLinesPerConfiguredAlarm) {
  Build(T_ALARMS_STATUS);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  struct Case {
    int configured;
    int lines;
  } cases[] = {{1, 2}, {3, 6}, {450, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    for (int s = 1; s <= ALARM_CFG_SLOTS; ++s) Db_putval(s <= c.configured ? 1 : (s % 2 ? 0 : 255), acfg_enable, s);
    EXPECT_EQ(Count_configured_alarms(), c.configured);
    ASSERT_EQ(Build(T_ALARMS_STATUS), c.lines);
    EXPECT_EQ(Scr_lines[1].name[0], ' ');
    EXPECT_STREQ(Scr_lines[1].value, "");
    EXPECT_EQ(Scr_lines[0].eda, 0);
    EXPECT_EQ(std::string(Scr_lines[0].line_text).substr(0, 40), std::string(Scr_lines[0].name).substr(0, 40));
  }
}

TEST_F(XscrLists, InfoListRunsFromTheOldestEntry) {
  for (int e = 1; e <= 100; ++e) Db_puts(("info " + std::to_string(e)).c_str(), alog_info, e);
  struct Case {
    int cursor, count;
    std::vector<int> expect;
  } cases[] = {
      {5, 10, {95, 96, 97, 98, 99, 100, 1, 2, 3, 4}},
      {11, 3, {8, 9, 10}},
      {1, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    Db_putval(c.cursor, alog_info_cursor);
    Db_putval(c.count, alog_info_count);
    ASSERT_EQ(Build(T_ALARMS_INFO), c.count);
    for (size_t k = 0; k < c.expect.size(); ++k)
      EXPECT_EQ(std::string(Scr_lines[k].name), "info " + std::to_string(c.expect[k])) << k;
    if (c.count == 100) {
      EXPECT_STREQ(Scr_lines[0].name, "info 1");
      EXPECT_STREQ(Scr_lines[99].name, "info 100");
    }
    EXPECT_EQ(Scr_lines[0].bnum, 1);
    EXPECT_EQ(Scr_lines[0].authtype, 4096u);
  }
}
}  // namespace

namespace {
// ---- Authorization and user lists ---------------------------------------------------------------------
TEST_F(XscrLists, UserListsShowOnlyToUserAdministrators) {
  Set_users(3);
  struct Case {
    const char* who;
    std::string creds;
    size_t lines;
  } cases[] = {
      {"no user", "", 1},
      {"wrong code", "acct=\"50\" auth=\"1235\"", 1},
      {"Complete Sys. has no user administration", "acct=\"8\" auth=\"77\"", 1},
      {"Supervisor", Creds, 15},  // 1 + 4 + 5 + 5: the first user has no remove line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    const std::string r = User_list(c.creds);
    const std::vector<std::string> lines = Lines(r);
    ASSERT_EQ(lines.size(), c.lines) << r;
    if (c.lines == 1) { EXPECT_EQ(Attr(lines[0], "name"), "No data (or not authorized)"); }
  }
  // Outside an XML request the level signed in on the controller's connection decides.
  Xml_request_flag = 0;
  Db_putval(1, syst_auth_level, this_uconn >= 1 ? this_uconn : 1);
  Db_putval(2, syst_auth_cs_level_bits, 2);
  EXPECT_EQ(Build(T_USERS), 15);
  Db_putval(0x7FFFFFFD & 0xFFFFFF, syst_auth_cs_level_bits, 2);
  EXPECT_EQ(Build(T_USERS), 1);
}

TEST_F(XscrLists, UserListLinesAndPasswordsNeverShown) {
  Set_users(3);
  Db_putval(20, syst_auth_cs_lang, 2);
  const std::vector<std::string> l = Lines(User_list(Creds));
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(Attr(l[0], "name"), "Number of users");
  EXPECT_EQ(Attr(l[0], "max"), "20");
  EXPECT_EQ(Attr(l[1], "name"), "User 1");
  EXPECT_EQ(Attr(l[1], "value"), "user1");
  EXPECT_EQ(Attr(l[2], "name"), "  Password");
  EXPECT_EQ(Attr(l[2], "value"), "***");
  for (const std::string& line : l) EXPECT_EQ(line.find("pw"), std::string::npos) << line;
  EXPECT_EQ(Attr(l[3], "name"), "  Level");
  EXPECT_EQ(Attr(l[3], "eda"), "0");  // the first user's level is fixed
  EXPECT_EQ(Attr(l[5], "name"), "User 2");
  EXPECT_EQ(Attr(l[8], "name"), "  Browser language");
  EXPECT_EQ(Attr(l[8], "iVal"), "0");  // a language byte of 20 reads as language 0
  EXPECT_EQ(Attr(l[9], "name"), "  Press to remove user");
  EXPECT_EQ(Attr(l[9], "over"), "2");
  EXPECT_EQ(Attr(l[9], "authtype"), "2147483650");
}

TEST_F(XscrLists, RemovingAUserShiftsTheLaterUsersDown) {
  char pw[16];
  Db_default_password(pw, sizeof pw);
  struct Case {
    int users, removed;
    std::vector<int> kept;  // the former user numbers now in slots 1..users-1
  } cases[] = {
      {4, 2, {1, 3, 4}},
      {4, 4, {1, 2, 3}},
      {23, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23}},
      {23, 2, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.users) + " users, remove " + std::to_string(c.removed));
    Set_users(c.users);
    Line_record line{};
    line.over = uint16_t(c.removed);
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(EF_Line_put_remove_user), &line), 0);
    ASSERT_EQ(Db_getval(syst_auth_cs_count), c.users - 1);
    for (size_t k = 0; k < c.kept.size(); ++k) {
      char name[40] = "", pass[40] = "";
      Db_gets(name, syst_auth_cs_name, int(k) + 1);
      Db_gets(pass, syst_auth_cs_pass, int(k) + 1);
      EXPECT_EQ(std::string(name), "user" + std::to_string(c.kept[k])) << k;
      EXPECT_EQ(std::string(pass), "pw" + std::to_string(c.kept[k])) << k;
      EXPECT_EQ(Db_getval(syst_auth_cs_level, int(k) + 1), c.kept[k] % 3) << k;
      EXPECT_EQ(Db_getval(syst_auth_cs_lang, int(k) + 1), c.kept[k] % 5) << k;
    }
    char name[40] = "", pass[40] = "";
    Db_gets(name, syst_auth_cs_name, c.users);
    Db_gets(pass, syst_auth_cs_pass, c.users);
    EXPECT_STREQ(name, "Name");
    EXPECT_STREQ(pass, pw);
    EXPECT_EQ(Db_getval(syst_auth_cs_level, c.users), 2);
    EXPECT_EQ(Db_getval(syst_auth_cs_lang, c.users), 0);
  }
  // The first user, and a user past the count, are never removed.
  Set_users(3);
  for (int r : {0, 1, 4}) {
    Line_record line{};
    line.over = uint16_t(r);
    EXPECT_NE(Scr_run_enter(Scr_enter_function(EF_Line_put_remove_user), &line), 0) << r;
    EXPECT_EQ(Db_getval(syst_auth_cs_count), 3) << r;
  }
}

TEST_F(XscrLists, UsersAreAddedAndRemovedOverWriteList) {
  Set_users(2);
  const std::string handle = std::to_string(Scr_table_handle(T_USERS));
  // The user list is reached by its table's address (one tab, index 0).
  auto write = [&](const std::string& line, const std::string& ival) {
    return Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(line, "ef") +
                                 "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"" + Attr(line, "bnum") + "\" over=\"" +
                                 Attr(line, "over") + "\" ival=\"" + ival + "\" value=\"" + ival + "\"");
  };
  std::vector<std::string> l = Lines(User_list(Creds));
  ASSERT_EQ(l.size(), 10u);
  std::string r = write(l[0], "4");
  ASSERT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_auth_cs_count), 4);
  l = Lines(User_list(Creds));
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(Attr(l[10], "name"), "User 3");
  EXPECT_EQ(Attr(l[10], "value"), "Name");
  // Remove user 2: user 3 moves into slot 2.
  r = write(l[9], "0");
  ASSERT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_auth_cs_count), 3);
  l = Lines(User_list(Creds));
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(Attr(l[5], "value"), "Name");
  // A count above 20 is refused by the line's limits.
  r = write(l[0], "21");
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_auth_cs_count), 3);
}

TEST_F(XscrLists, AuthorizationLevelsListNamesAndRights) {
  Db_putval(4, syst_auth_cs_level_count);
  const std::vector<std::string> l =
      Lines(Tree_cmd("read_list", Creds + " tableaddress=\"" + std::to_string(Scr_table_handle(T_AUTH_LEVELS)) + "\" index=\"0\""));
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(Attr(l[0], "name"), "Number of authorization types");
  EXPECT_EQ(Attr(l[0], "min"), "3");
  EXPECT_EQ(Attr(l[0], "max"), "7");
  EXPECT_EQ(Attr(l[1], "name"), "Level 1");
  EXPECT_EQ(Attr(l[2], "value"), "All");
  EXPECT_EQ(Attr(l[2], "eda"), "0");
  EXPECT_EQ(Attr(l[4], "value"), "Change");
  EXPECT_EQ(Attr(l[4], "eda"), "1");
  // The rights of level 2 are written through their line.
  const std::string r = Tree_cmd("write_list", Creds + " tableaddress=\"" + std::to_string(Scr_table_handle(T_AUTH_LEVELS)) +
                                              "\" index=\"0\" enterfunc=\"" + Attr(l[4], "ef") + "\" pnum=\"" +
                                              Attr(l[4], "pnum") + "\" bnum=\"2\" over=\"0\" ival=\"6\" value=\"6\"");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_auth_cs_level_bits, 2), 6);
}
}  // namespace

namespace {
// ---- HVAC settings tabs ---------------------------------------------------------------------------------
TEST_F(XscrLists, HvacTabsChooseTheTableOfTheControlMethod) {
  // Methods 0 and 1 share the A tables, 2 has the B tables, 3 to 6 a two-line table per tab.
  struct Case {
    int method;
    int tables[4];
  } cases[] = {
      {0, {T_HVAC_METHOD_38, T_HVAC_METHOD_96, T_HVAC_METHOD_116, T_HVAC_METHOD_146}},
      {1, {T_HVAC_METHOD_38, T_HVAC_METHOD_96, T_HVAC_METHOD_116, T_HVAC_METHOD_146}},
      {2, {T_HVAC_METHOD_37, T_HVAC_METHOD_30, T_HVAC_METHOD_27, T_HVAC_METHOD_179}},
      {3, {T_HVAC_PAIR_1, T_HVAC_PAIR_2, T_HVAC_PAIR_3, T_HVAC_PAIR_4}},
      {6, {T_HVAC_PAIR_13, T_HVAC_PAIR_14, T_HVAC_PAIR_15, T_HVAC_PAIR_16}},
      {7, {0, 0, 0, 0}},
      {-1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Hvac_settings_table(c.method, 617 + t), c.tables[t]) << c.method << " " << t;
  EXPECT_EQ(Hvac_settings_table(0, 616), 0);
  EXPECT_EQ(Hvac_settings_table(0, 621), 0);
  // Sixteen distinct two-line tables.
  std::vector<int> pairs;
  for (int m = 3; m <= 6; ++m)
    for (int t = 617; t <= 620; ++t) pairs.push_back(Hvac_settings_table(m, t));
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

TEST_F(XscrLists, HvacTabsBuildTheChosenTableAsAnOrdinaryTable) {
  Db_putval(2, hvac_num_of_ahu);
  ctx[DK_AH] = 2;
  // A networked controller (method 7): "no data" on all four tabs.
  Db_putval(7, hvac_cntl_mthd, 2);
  for (int t : {T_HVAC_FAN, T_HVAC_COOLING, T_HVAC_HEATING, T_HVAC_OTHER}) {
    ASSERT_EQ(Build(t), 1);
    EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  }
  // The sub-table walk: rows shown by their show-if test, labels and values; all rows hidden gives
  // the "no data" line, and the sub-table's enable check is not run.
  Db_puts("Unit B", hvac_unit_name, 2);
  const Menu_line rows[] = {
      {2370, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 8},
      {2370, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_Never_shown, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 8},
  };
  const Menu_table sub = {2, 0, 1, 0, rows, 0, 0, 0, SI_Never_shown, 0, 40};
  ASSERT_EQ(Build_sub_table_lines(&sub, ctx, Scr_lines), 1);
  EXPECT_STREQ(Scr_lines[0].name, "Name");
  EXPECT_STREQ(Scr_lines[0].value, "Unit B");
  const Menu_table hidden = {1, 0, 1, 0, rows + 1, 0, 0, 0, 0, 0, 40};
  ASSERT_EQ(Build_sub_table_lines(&hidden, ctx, Scr_lines), 1);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
}
}  // namespace

namespace {
// ---- Schedule, demand-limit and leak type lists -----------------------------------------------------------
TEST_F(XscrLists, ScheduleListShowsEachScheduleAndItsState) {
  // No schedules: the head lines and the count.
  ASSERT_EQ(Build(T_REFR_SCHEDULES), 5);
  EXPECT_STREQ(Scr_lines[0].name, "Make a selection");
  EXPECT_STREQ(Scr_lines[4].name, "Num of schedules");
  EXPECT_EQ(Scr_lines[4].authtype, 64u);
  EXPECT_EQ(Scr_lines[4].refresh, 14);
  Db_putval(4, gsp_count);
  struct Sched {
    const char* name;
    int confirmed, usage;
    const char* start;
    const char* label;
    const char* value;
  } scheds[] = {
      {"Lights", 1, 1, "", "Lights", nullptr},  // the state's list text
      {"", 1, 4, "", "Schedule 2", "Not Sent"},
      {"Defrost", 1, 5, "06:00", "Defrost", "06:00"},
      {"Off one", 0, 4, "06:00", "Off one", "Disabled"},
  };
  for (int s = 1; s <= 4; ++s) {
    const Sched& c = scheds[s - 1];
    Db_puts(c.name, gsp_name, s);
    Db_putval(c.confirmed, gsp_confirmed, s);
    Db_putval(c.usage, gsp_usage, s);
    Db_puts(c.start, gsp_def_starttime, s);
  }
  Db_putval(1, gsp_active, 1, 1);
  ASSERT_EQ(Build(T_REFR_SCHEDULES), 9);
  for (int s = 1; s <= 4; ++s) {
    const Sched& c = scheds[s - 1];
    const Line_record& l = Scr_lines[4 + s];
    EXPECT_STREQ(l.name, c.label) << s;
    EXPECT_STREQ(l.value, c.value ? c.value : Get_list_phrase(4617, 1)) << s;
    EXPECT_EQ(l.ival, s);
    EXPECT_EQ(l.eda, 0);
  }
  // "Press to disable all", then "Press to enable all".
  for (int on : {0, 1}) {
    Line_record l = Scr_lines[on ? 1 : 2];
    EXPECT_EQ(l.over, on);
    Scr_enter_function(l.put_fn)(&l);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Db_getval(gsp_confirmed, s), on) << s;
  }
}

TEST_F(XscrLists, DemandLimitListPerUnitAndZone) {
  Db_putval(1, hvac_num_of_ahu);
  Db_puts("AHU-1", hvac_unit_name, 1);
  Db_putval(3, lite_num_of_zones);
  Db_putval(1, lite_num_of_relays, 1);
  Db_putval(3, lite_num_of_relays, 2);
  Db_putval(0, lite_num_of_relays, 3);
  Db_putval(5, lite_demand_limit_level, 2, 3);
  // The unit: 4 lines; zone 1 (one relay) 4; zone 2 (three relays) 2 + 6; zone 3 (none) 2.
  ASSERT_EQ(Build(T_DEMAND_LIMIT), 4 + 4 + 8 + 2);
  EXPECT_STREQ(Scr_lines[0].name, "AHU-1");
  EXPECT_STREQ(Scr_lines[1].name, "  Address of VQ740 with meter");
  EXPECT_STREQ(Scr_lines[2].name, "  Shed level");
  EXPECT_STREQ(Scr_lines[7].name, "  Emergency level");
  EXPECT_STREQ(Scr_lines[10].name, "  Relay 1 shed level");
  EXPECT_STREQ(Scr_lines[15].name, "  Relay 3 emergency level");
  const Line_record& shed3 = Scr_lines[14];
  EXPECT_STREQ(shed3.name, "  Relay 3 shed level");
  EXPECT_STREQ(shed3.value, "5");
  EXPECT_EQ(shed3.min, 1);
  EXPECT_EQ(shed3.max, 11);
  // Written back at its zone and relay.
  Line_record w = shed3;
  w.ival = 7;
  Scr_enter_function(w.put_fn)(&w);
  EXPECT_EQ(Db_getval(lite_demand_limit_level, 2, 3), 7);
  // The unit's shed level too.
  w = Scr_lines[2];
  w.ival = 4;
  Scr_enter_function(w.put_fn)(&w);
  EXPECT_EQ(Db_getval(hvac_demand_limit_level, 1), 4);
}

TEST_F(XscrLists, LeakTypeListWritesTheDetectorsType) {
  Build(T_LEAK_TYPE);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  Db_putval(2, glob_leak_number_of_detectors);
  Db_puts("Machine room", glob_leak_name, 2);
  Db_putval(1, glob_leak_type, 2);
  ASSERT_EQ(Build(T_LEAK_TYPE), 2);
  const Line_record& l = Scr_lines[1];
  EXPECT_STREQ(l.name, "Machine room");
  EXPECT_STREQ(l.value, Get_list_phrase(4481, 1));
  EXPECT_EQ(l.min, 0);
  EXPECT_EQ(l.max, 3);
  Line_record w = l;
  w.ival = 3;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(w.put_fn), &w), 0);
  EXPECT_EQ(Db_getval(glob_leak_type, 2), 3);
  EXPECT_EQ(Db_getval(glob_leak_type, 1), 0);
}

// The controller type lists: one line per object with its model; choosing an HVAC unit's control
// method (a fixed kind) writes the method and binds nothing. No suction group: no circuit lines.
TEST_F(XscrLists, ControllerTypeListsPerObject) {
  Build(T_CIRCUIT_CONFIG);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  Db_putval(2, hvac_num_of_ahu);
  Db_puts("Sales floor", hvac_unit_name, 2);
  Db_putval(1, hvac_cntl_mthd, 2);
  ASSERT_EQ(Build(T_HVAC_CONFIG), 2);
  const Line_record& l = Scr_lines[1];
  EXPECT_STREQ(l.name, "Sales floor");
  EXPECT_STREQ(l.value, "RTU");
  EXPECT_EQ(l.ival, 1);
  EXPECT_EQ(l.over, 2);
  EXPECT_EQ(ctx[DK_AH], 0) << "the list leaves the request's object";
  const int32_t other = Db_getval(hvac_cntl_mthd, 1);
  Line_record w = l;
  w.ival = 3;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(w.put_fn), &w), 0);
  EXPECT_EQ(Db_getval(hvac_cntl_mthd, 2), 3);
  EXPECT_EQ(Db_getval(hvac_cntl_mthd, 1), other);
}
}  // namespace

namespace {
TEST_F(XscrLists, ThePasswordShownAsStarsIsKeptWhenSentBack) {
  Set_users(2);
  const std::vector<std::string> l = Lines(User_list(Creds));
  ASSERT_EQ(Attr(l[6], "name"), "  Password");
  ASSERT_EQ(Attr(l[6], "value"), "***");
  const std::string handle = std::to_string(Scr_table_handle(T_USERS));
  auto write = [&](const std::string& value) {
    return Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(l[6], "ef") +
                                 "\" pnum=\"" + Attr(l[6], "pnum") + "\" bnum=\"2\" over=\"0\" value=\"" + value + "\"");
  };
  char pass[40] = "";
  for (const char* sent : {"***", "*"}) {
    EXPECT_NE(write(sent).find("<operation>Success</operation>"), std::string::npos);
    Db_gets(pass, syst_auth_cs_pass, 2);
    EXPECT_STREQ(pass, "pw2") << sent;
  }
  EXPECT_NE(write("n3w*").find("<operation>Success</operation>"), std::string::npos);
  Db_gets(pass, syst_auth_cs_pass, 2);
  EXPECT_STREQ(pass, "n3w*");
}

// History lists: an empty history point list answers the "no data" line; the rate line ignores the
// entries outside the list.
TEST_F(XscrLists, HistoryListsWithoutEntries) {
  Db_putval(0, list_count);
  ctx[DK_NTYPE] = 99;  // no kind of object: the lists' build hooks find no entries
  for (int type : {566, 571, 575}) {
    EXPECT_EQ(Build_special_type(type, ctx), 1) << type;
    EXPECT_EQ(Scr_lines[0].put_fn, 0);
  }
  Line_record line{};
  line.context = ctx;
  line.type = 256;
  line.ival = 3;
  Scr_line_fn put = Scr_enter_function(EF_Line_put_history_rate);
  ASSERT_NE(put, nullptr);
  for (int over : {0, 1}) {
    line.over = uint16_t(over);
    EXPECT_EQ(Scr_run_enter(put, &line), 0);
  }
}

// The breaker list: 42 breakers of the panel, each with the zone relay it switches.
TEST_F(XscrLists, BreakerListNamesTheZoneRelayOfEachBreaker) {
  Write_action saved[DB_WRITE_ACTION_COUNT];
  std::memcpy(saved, Db_write_actions, sizeof saved);
  std::memset(Db_write_actions, 0, sizeof Db_write_actions);
  Db_putval(2, lite_num_of_zones);
  Db_putval(0, lite_zone_type, 1);
  Db_putval(2, lite_num_of_relays, 1);
  Db_putval(0, lite_zone_type, 2);
  Db_putval(1, lite_num_of_relays, 2);
  ctx[DK_LP] = 1;
  Db_putval(1 * 8 + 2, lite_powerlink_zone, 1, 3);
  ASSERT_EQ(Build_special_type(564, ctx), 42);
  EXPECT_EQ(Scr_lines[2].over, 3);
  EXPECT_EQ(Scr_lines[2].pnum, lite_powerlink_zone);
  const std::string relay = Scr_lines[2].value;
  EXPECT_NE(relay, Get_phrase(2489));
  ASSERT_FALSE(relay.empty());
  EXPECT_EQ(relay.back(), 'b') << relay;
  EXPECT_STREQ(Scr_lines[0].value, Get_phrase(2489));
  // Its choices: not configured, zone 1 relays a and b, zone 2's one relay; the line at its position.
  Phrase_list_item item{};
  Scr_choice_function(IT_Choices_zone_points)(&Scr_lines[2], &item);
  EXPECT_EQ(item.count, 4);
  EXPECT_EQ(Scr_lines[2].ival, 2);
  // Choosing the third relay stores zone 2, relay 1.
  Scr_lines[2].ival = 3;
  Scr_enter_function(Scr_lines[2].put_fn)(&Scr_lines[2]);
  EXPECT_EQ(Db_getval(lite_powerlink_zone, 1, 3), 2 * 8 + 1);
  std::memcpy(Db_write_actions, saved, sizeof saved);
}
// ---- Alarm setting lists -----------------------------------------------------------------------------
// The names of the built lines, in order.
std::vector<std::string> Line_names(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    std::string name = Scr_lines[i].name;
    const size_t from = name.find_first_not_of(' ');
    out.push_back(from == std::string::npos ? "" : name.substr(from));
  }
  return out;
}
// Writes a built line's value through its enter function.
// The outcome of the latest Put_line.
Line_outcome put_outcome;
void Put_line(Line_record line, int32_t ival, double fval = 0.0) {
  line.ival = ival;
  line.fval = fval;
  Scr_run_enter(Scr_enter_function(line.put_fn), &line, &put_outcome);
}

TEST_F(XscrLists, MiscPointAlarmsShowTheLinesOfTheirLevel) {
  // Misc sensor 1 on analog point 5: its three alarms, not configured yet.
  Db_putval(1, mis_si_count);
  Db_putval(5, mis_si, 1);
  // No alarm configured: every configuration slot free, no point linked to one.
  Db_setdefault(acfg_enable, ALL);
  Db_setdefault(almm_anlg_alarm_index, ALL, ALL);
  ctx[DK_NTYPE] = 2;
  ctx[DK_MISSI] = 1;
  ASSERT_EQ(Build(T_MISC_ALARMS), 3);
  EXPECT_EQ(Db_getval(list_class), 13);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Scr_lines[i].pnum, list_enable);
    EXPECT_EQ(Scr_lines[i].over, i + 1);
    EXPECT_EQ(Scr_lines[i].put_fn, EF_Line_put_alarm_entry);
    EXPECT_EQ(Scr_lines[i].authtype, 4096u);
    EXPECT_STREQ(Scr_lines[i].value, "Disabled");
    EXPECT_NE(std::string(Scr_lines[i].name).find(": "), std::string::npos) << Scr_lines[i].name;  // name: point address
  }
  // Normal: the limit (above, a decimal), the delay with its units and the action.
  Put_line(Scr_lines[0], 2);
  ASSERT_EQ(put_outcome.result, 0);
  ASSERT_EQ(Build(T_MISC_ALARMS), 7);
  EXPECT_EQ(Line_names(7), (std::vector<std::string>{Line_names(1)[0], "Limit", "Delay", "Units", "Action",
                                                      Line_names(7)[5], Line_names(7)[6]}));
  EXPECT_STREQ(Scr_lines[0].value, "Normal");
  EXPECT_EQ(Scr_lines[1].token, 7);
  EXPECT_EQ(std::string(Scr_lines[1].value).rfind("above ", 0), 0u) << Scr_lines[1].value;
  EXPECT_EQ(Scr_lines[4].min, 1);
  EXPECT_EQ(Scr_lines[4].max, 8);
  // The limit and the delay are stored in the alarm's configuration and read back.
  Put_line(Scr_lines[1], 0, 45.5);
  ASSERT_EQ(put_outcome.result, 0);
  Build(T_MISC_ALARMS);
  Put_line(Scr_lines[2], 25);
  ASSERT_EQ(put_outcome.result, 0);
  ASSERT_EQ(Build(T_MISC_ALARMS), 7);
  EXPECT_NEAR(Scr_lines[1].fval, 45.5, 0.051);
  EXPECT_EQ(Scr_lines[2].ival, 25);
  const int32_t slot = Db_getval(almm_anlg_alarm_index, 5, 1);
  ASSERT_GE(slot, 0);
  ASSERT_LT(slot, 65535);
  EXPECT_EQ(Db_getval(acfg_time_count, slot + 1), 25);
  // Log Only keeps the limit and the delay but drops the action; an action above 8 is ignored.
  Put_line(Scr_lines[4], 9);
  Put_line(Scr_lines[0], 1);
  ASSERT_EQ(Build(T_MISC_ALARMS), 6);
  EXPECT_EQ(Line_names(4), (std::vector<std::string>{Line_names(1)[0], "Limit", "Delay", "Units"}));
  // A line of an entry the list does not hold is refused.
  Line_record gone = Scr_lines[0];
  gone.over = 40;
  Put_line(gone, 2);
  EXPECT_NE(put_outcome.result, 0);
}

TEST_F(XscrLists, SystemAlarmLevelIsWrittenOverWriteList) {
  const std::string handle = std::to_string(Scr_table_handle(T_ALARM_SYSTEM));
  auto read = [&] { return Lines(Tree_cmd("read_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\"")); };
  std::vector<std::string> l = read();
  ASSERT_GE(l.size(), 2u);
  // System alarms are named without a point; "I/O Network fail." is one of them.
  size_t at = l.size();
  for (size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(Attr(l[i], "name").find(':'), std::string::npos) << l[i];
    if (Attr(l[i], "name").rfind("I/O Network fail", 0) == 0) at = i;
  }
  ASSERT_LT(at, l.size());
  const std::string r = Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" +
                                              Attr(l[at], "ef") + "\" pnum=\"" + Attr(l[at], "pnum") + "\" bnum=\"0\" over=\"" +
                                              Attr(l[at], "over") + "\" ival=\"3\" value=\"3\"");
  ASSERT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(alms_io_network_fail), 3);
  l = read();
  EXPECT_EQ(Attr(l[at], "value"), "Severe");
  // A status alarm has no delay: its Action line follows at once.
  EXPECT_EQ(Attr(l[at + 1], "name").find("Action") != std::string::npos, true) << l[at + 1];
}

class XscrDeviceAlarms : public XscrLists {
 protected:
  static constexpr int Node = 7, Slot = 2;
  void SetUp() override {
    XscrLists::SetUp();
    std::memset(static_cast<void*>(&dev_slots[Slot]), 0, sizeof dev_slots[Slot]);
    // The node's device slot, set without loading a description file.
    Db_raw_put(Db_pidx(octl_generic_file_idx), Node - 1, Slot + 1);
    ctx[DK_OCTL] = Node;
  }
  void TearDown() override {
    std::memset(static_cast<void*>(&dev_slots[Slot]), 0, sizeof dev_slots[Slot]);
    XscrLists::TearDown();
  }
  void Declare(int n) {
    dev_slots[Slot].num_alarm = uint16_t(n);
    for (int a = 0; a < n; ++a) {
      std::snprintf(dev_slots[Slot].dev.alarm_text[a], 31, "Alarm %d", a + 1);
      std::snprintf(dev_slots[Slot].user.alarm_text[a], 31, "Alarm %d", a + 1);
    }
  }
};

TEST_F(XscrDeviceAlarms, NetworkedUnitListsItsMonitoredDeviceAlarms) {
  // HVAC unit 1 run by a networked controller; alarms 1 and 3 monitored, 3 at Normal.
  Db_putval(1, hvac_num_of_ahu);
  Db_putval(7, hvac_cntl_mthd, 1);
  ctx[DK_AH] = 1;
  Declare(4);
  Db_putval(1, octl_generic_alarm_list, Node, 1);
  Db_putval(3, octl_generic_alarm_list, Node, 2);
  Db_putval(2, almg_generic_vq2, Node, 2);
  Db_putval(5, almg_gn_action, Node, 2);
  ASSERT_EQ(Build(T_HVAC_ALARMS), 5);
  EXPECT_EQ(Line_names(5), (std::vector<std::string>{"Enable All", "Disable All", "Alarm 1", "Alarm 3", "Action"}));
  EXPECT_EQ(Scr_lines[0].authtype, 4096u | 0x80000000u);
  EXPECT_STREQ(Scr_lines[3].value, "Normal");
  EXPECT_EQ(Scr_lines[4].ival, 5);
  // Level 5 (delete) writes 0; an unchanged or too large action changes nothing.
  Put_line(Scr_lines[3], 5);
  EXPECT_EQ(Db_getval(almg_generic_vq2, Node, 2), 0);
  Put_line(Scr_lines[4], 9);
  EXPECT_EQ(Db_getval(almg_gn_action, Node, 2), 5);
  // Enable all: the levels of the description's alarms Normal with action 1, the other entries off.
  Put_line(Scr_lines[0], 0);
  const int alarms = dev_slots[Slot].num_alarm;
  ASSERT_GT(alarms, 1);
  EXPECT_EQ(Db_getval(almg_generic_vq2, Node, alarms), 2);
  EXPECT_EQ(Db_getval(almg_gn_action, Node, 2), 1);
  if (alarms < 150) { EXPECT_EQ(Db_getval(almg_generic_vq2, Node, 150), 0); }
  // The drive's list shows the unmonitored alarms too, at Disabled without an Action line.
  ASSERT_EQ(Build_special_type(505, ctx), 6);
  EXPECT_EQ(Line_names(6), (std::vector<std::string>{"Alarm 1", "Action", "Alarm 2", "Alarm 3", "Action", "Alarm 4"}));
  EXPECT_STREQ(Scr_lines[2].value, "Disabled");
  // Without a device slot: no lines.
  Db_raw_put(Db_pidx(octl_generic_file_idx), Node - 1, 0);
  EXPECT_EQ(Build(T_HVAC_ALARMS), 1);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
}

TEST_F(XscrDeviceAlarms, AlarmSelectPagesAndMonitoredTable) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(2, refr_type_of_rack, 1);
  ctx[DK_RK] = 1;
  // 140 alarms fit the monitored table: nothing to select.
  Declare(140);
  EXPECT_STREQ(Scr_lines[Build(T_PACK_ALARM_SELECT) - 1].name, "No data (or not authorized)");
  // 230 alarms: three pages, the commands on the first.
  Declare(230);
  struct Page {
    int page, lines;
    std::string first, last;
  };
  for (const Page& p : {Page{0, 102, "Hide all", "100 Alarm 100"}, Page{1, 100, "101 Alarm 101", "200 Alarm 200"},
                        Page{2, 30, "201 Alarm 201", "230 Alarm 230"}}) {
    Scr_build_page = p.page;
    ASSERT_EQ(Build(T_PACK_ALARM_SELECT), p.lines) << p.page;
    EXPECT_EQ(Line_names(p.lines).front(), p.first);
    EXPECT_EQ(Line_names(p.lines).back(), p.last);
    EXPECT_EQ(Scr_page_count, 3);
  }
  Scr_build_page = 0;
  // Default monitors alarms 1..150 at Normal; showing alarm 160 then finds no free entry.
  Build(T_PACK_ALARM_SELECT);
  Put_line(Scr_lines[1], 0);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, Node, 150), 150);
  EXPECT_EQ(Db_getval(almg_generic_vq2, Node, 1), 2);
  Build(T_PACK_ALARM_SELECT);
  EXPECT_STREQ(Scr_lines[2].value, "Show");
  Line_record hidden = Scr_lines[2];
  hidden.over = 160;
  Put_line(hidden, 0);
  EXPECT_STREQ(put_outcome.message, "Error: Max device alarms reached");
  // Hiding alarm 1 frees its entry; showing 160 takes it.
  Put_line(Scr_lines[2], 0);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, Node, 1), 0);
  Put_line(hidden, 0);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, Node, 1), 160);
  // Hide all clears the table; the drive's select list answers Yes/No without numbers.
  Put_line(Scr_lines[0], 0);
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, Node, 1), 0);
  ASSERT_EQ(Build_special_type(506, ctx), 232);
  EXPECT_STREQ(Scr_lines[2].name + std::strspn(Scr_lines[2].name, " "), "Alarm 1");
  EXPECT_STREQ(Scr_lines[2].value, "No");
}

TEST_F(XscrLists, ConversionFactorsListTheirUnitsAndRanges) {
  Db_putval(1, syst_mmiunits_pres);
  Db_putval(3, syst_mmiunits_temp);
  Db_putval(20, syst_mmiunits_lite);
  Db_putval(2, mis_conv_count);
  Db_puts("Flow", mis_conv_name, 1);
  Db_putval(21, mis_conv_dbunits, 1);
  Db_putfval(0.5, mis_conv_min_vdc, 1);
  Db_putfval(4.5, mis_conv_max_vdc, 1);
  Db_putfval(120.0, mis_conv_max_value, 1);
  Db_puts("Suction", mis_conv_name, 2);
  Db_putval(1, mis_conv_dbunits, 2);
  ASSERT_EQ(Build_special_type(565, ctx), 13);
  EXPECT_EQ(Line_names(7), (std::vector<std::string>{"No. of conversions", "Flow", "Units", "Minimum input",
                                                     "Maximum input", "Minimum output", "Maximum output"}));
  struct Row {
    int line;
    const char* value;
    int ival;
  };
  for (const Row& r : {Row{0, "2", 2}, Row{2, "lpm", 14}, Row{8, "psi", 1}}) {
    EXPECT_STREQ(Scr_lines[r.line].value, r.value) << r.line;
    EXPECT_EQ(Scr_lines[r.line].ival, r.ival) << r.line;
  }
  EXPECT_STREQ(Scr_lines[3].value, "0.5V");
  EXPECT_STREQ(Scr_lines[6].value, "120.0 lpm");
  EXPECT_EQ(Scr_lines[2].token, 5);
  // The unit choices: the display system's units only, lpm at the position the line names.
  Phrase_list_item item{};
  Scr_choice_function(Scr_lines[2].item_fn)(&Scr_lines[2], &item);
  EXPECT_EQ(item.count, 18);
  EXPECT_STREQ(item.texts[14], "lpm");
  EXPECT_STREQ(item.texts[1], "psi");
  EXPECT_STREQ(item.texts[2], Get_list_phrase(4499, 3));
  // A new output value is stored; the pressure unit follows the display setting.
  Put_line(Scr_lines[6], 0, 100.0);
  EXPECT_EQ(put_outcome.result, 0);
  EXPECT_FLOAT_EQ(Db_getfval(mis_conv_max_value, 1), 100.0f);
  Db_putval(2, syst_mmiunits_pres);
  Build_special_type(565, ctx);
  EXPECT_STREQ(Scr_lines[8].value, "Bar");
}

TEST_F(XscrLists, DigitalPointStatesAndRawSensorReadings) {
  struct Case {
    int status, remote, value;
    int code;
    const char* text;
    int changeable;
  };
  for (const Case& c : {Case{2, 7, 1, 3, "Remote Off", 0}, Case{2, 6, 0, 4, "Remote On", 0}, Case{2, 0, 1, 1, "Manual On", 1},
                        Case{2, 0, 0, 2, "Manual Off", 1}, Case{1, 0, 1, 4, "On (Locked)", 1},
                        Case{3, 0, 1, 4, "On (Shutdown)", 0}, Case{0, 0, 1, 4, "Auto-On", 1},
                        Case{1, 0, 0, 3, "Off (Locked)", 1}, Case{3, 0, 0, 3, "Off (Shutdown)", 0},
                        Case{0, 0, 0, 3, "Auto-Off", 1}}) {
    Db_putval(c.status, digi_override_status, BPINDEX, 3);
    Db_putval(c.remote, digi_rco_ro_override_status, BPINDEX, 3);
    Db_putval(c.value, digi_current_value, BPINDEX, 3);
    int code = 0, changeable = -1;
    char text[32] = "";
    Digital_point_state_text(&code, text, &changeable, 3);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(changeable, c.changeable) << c.text;
  }
  struct Raw {
    int legacy, type;
    double raw;
    const char* text;
  };
  for (const Raw& r : {Raw{0, 51, -1.0, "N/A"}, Raw{0, 1, 12.5, "0012.5R"}, Raw{2, 5, 3.2, "0003.2V"},
                       Raw{1, 35, 250.0, "002.50V"}, Raw{1, 5, 3.2, "0003.2V"}}) {
    Db_putval(r.legacy, ecio_legacy_iotype);
    Db_putval(r.type, anlg_value_type, BPINDEX, 4);
    Db_putfval(r.raw, anlg_raw_value, BPINDEX, 4);
    char text[16] = "";
    Sensor_raw_value_text(text, 4);
    EXPECT_STREQ(text, r.text) << r.type;
  }
}

TEST_F(XscrLists, NodePointsListTheObjectsPoints) {
  for (int n = 1; n <= 255; ++n) Db_putval(BP_NOT_ALLOCATED, dbsy_digi_ro_bdpt_num, BPINDEX, n);
  // Two relays: 3 manually on, 4 off and locked; 4 belongs to misc points, 3 to rack 1.
  Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, 3);
  Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, 4);
  Db_puts("Fan", digi_name, BPINDEX, 3);
  Db_puts("Pump", digi_name, BPINDEX, 4);
  Db_puts("RK01SG01", dbsy_digi_ro_bdpt_tag, BPINDEX, 3);
  Db_puts("MS01", dbsy_digi_ro_bdpt_tag, BPINDEX, 4);
  Db_putval(1, digi_current_value, BPINDEX, 3);
  Db_putval(2, digi_override_status, BPINDEX, 3);
  Db_putval(0, digi_current_value, BPINDEX, 4);
  Db_putval(1, digi_override_status, BPINDEX, 4);
  ctx[DK_CSCFG] = 14;  // the Points tab: every relay
  ASSERT_EQ(Build_special_type(604, ctx), 3);
  EXPECT_EQ(std::string(Scr_lines[0].name).find("Bd-Pt"), 0u) << Scr_lines[0].name;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(Scr_lines[i].pnum, digi_stat_last_off_time);
    EXPECT_EQ(Scr_lines[i].eda, 0);
    EXPECT_STREQ(Scr_lines[i].value, Scr_lines[i].bnum == 3 ? "Manual On" : "Off (Locked)");
    EXPECT_NE(std::string(Scr_lines[i].name).find(Scr_lines[i].bnum == 3 ? "Fan" : "Pump"), std::string::npos);
  }
  // A misc screen: its own relays only; a rack screen: the rack's.
  struct Object {
    int kind, rk;
    int point;
  };
  for (const Object& o : {Object{6, 0, 4}, Object{1, 1, 3}}) {
    uint8_t list[256] = {};
    ctx[DK_CSCFG] = o.kind;
    ctx[DK_RK] = o.rk;
    Select_object_points(list, 1, ctx);
    ASSERT_EQ(list[0], 1) << o.kind;
    EXPECT_EQ(list[1], o.point);
  }
  // No inputs: the "no data" line.
  for (int n = 1; n <= 255; ++n) Db_putval(BP_NOT_ALLOCATED, dbsy_digi_oi_bdpt_num, BPINDEX, n);
  ctx[DK_CSCFG] = 14;
  ASSERT_EQ(Build_special_type(605, ctx), 1);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
}

TEST_F(XscrLists, ServiceListsOverrideTheObjectsPoints) {
  for (int n = 1; n <= 255; ++n) {
    Db_putval(BP_NOT_ALLOCATED, dbsy_digi_ro_bdpt_num, BPINDEX, n);
    Db_putval(BP_NOT_ALLOCATED, dbsy_anlg_si_bdpt_num, BPINDEX, n);
  }
  // A misc relay (off, locked) and a misc sensor in automatic.
  Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, 4);
  Db_puts("Pump", digi_name, BPINDEX, 4);
  Db_puts("MS01", dbsy_digi_ro_bdpt_tag, BPINDEX, 4);
  Db_putval(1, digi_override_status, BPINDEX, 4);
  Db_putval(0, dbsy_anlg_si_bdpt_num, BPINDEX, 5);
  Db_puts("Room", anlg_name, BPINDEX, 5);
  Db_puts("MS02", dbsy_anlg_si_bdpt_tag, BPINDEX, 5);
  ctx[DK_CSCFG] = 6;
  ASSERT_EQ(Build_special_type(598, ctx), 2);
  EXPECT_EQ(Line_names(2), (std::vector<std::string>{"Auto/Manual Relays", "Pump"}));
  EXPECT_STREQ(Scr_lines[1].value, "Off (Locked)");
  EXPECT_EQ(Scr_lines[1].put_fn, EF_Line_put_listed_digital_override);
  // Manual on: held on by hand.
  Put_line(Scr_lines[1], 1);
  EXPECT_EQ(put_outcome.result, 0);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), 1);
  Build_special_type(598, ctx);
  EXPECT_STREQ(Scr_lines[1].value, "Manual On");
  // A relay held by a shutdown cannot be changed.
  Db_putval(3, digi_override_status, BPINDEX, 4);
  Build_special_type(598, ctx);
  EXPECT_EQ(Scr_lines[1].eda, 0);
  EXPECT_EQ(Scr_lines[1].put_fn, EF_NONE);
  // The sensor: its override and offset; in manual its value instead.
  ASSERT_EQ(Build_special_type(600, ctx), 3);
  EXPECT_EQ(Line_names(3), (std::vector<std::string>{"Auto/Manual Sensors", "Room", "Offset"}));
  Put_line(Scr_lines[1], 1);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 5), 2);
  ASSERT_EQ(Build_special_type(600, ctx), 3);
  EXPECT_EQ(Line_names(3)[2], "Value");
  EXPECT_EQ(Scr_lines[2].pnum, anlg_current_value);
  // The misc relay list shows no sensors; a rail list shows both kinds of a rail's points.
  ctx[DK_CSCFG] = 19;
  Db_puts("RL01", dbsy_digi_ro_bdpt_tag, BPINDEX, 4);
  Db_puts("RL01", dbsy_anlg_si_bdpt_tag, BPINDEX, 5);
  EXPECT_EQ(Build_special_type(602, ctx), 5);
  // A lighting zone timed on: its state, timeout and unit.
  Db_putval(1, lite_num_of_zones);
  Db_putval(9, lite_zone_status, 1);
  ctx[DK_CSCFG] = 7;
  ctx[DK_LZ] = 1;
  ASSERT_EQ(Build_special_type(597, ctx), 3);
  EXPECT_EQ(Line_names(3), (std::vector<std::string>{"Zone State", "Timeout after", "Unit"}));
  EXPECT_STREQ(Scr_lines[0].value, "Timed On");
  EXPECT_EQ(Scr_lines[0].ival, 3);
  Db_putval(1, lite_zone_status, 1);
  ASSERT_EQ(Build_special_type(597, ctx), 1);
  EXPECT_STREQ(Scr_lines[0].value, "Auto-Off");
}

TEST_F(XscrLists, CircuitServiceListsDefrostAndAlarmSuspension) {
  ctx[DK_SG] = 2;
  ctx[DK_CT] = 1;
  ctx[DK_CA] = 1;
  struct Case {
    int defrost, term, suspend, remaining;
    std::vector<std::string> names;
    const char* left;  // the remaining time shown, "" without it
  };
  const std::vector<Case> cases = {
      {0, 0, 2, 0, {"Suspend alarm generation"}, ""},
      {1, 0, 0, 0, {"Manual Defrost", "Defrost operation", "Max Manual Defrost Time", "Allow selected termination",
                    "Suspend alarm generation"}, ""},
      {1, 3, 3, 61, {"Manual Defrost", "Defrost operation", "Max Manual Defrost Time", "Suspend alarm generation",
                     "Timeout after", "Time Remaining"}, "2 minutes"},
      {0, 0, 1, 0xFFFF, {"Suspend alarm generation", "Timeout after", "Time Remaining"}, "0 minutes"},
  };
  for (const Case& c : cases) {
    Db_putval(c.defrost, rfct_defr_type, 2, 1);
    Db_putval(c.term, rfct_defr_term_type, 2, 1);
    Db_putval(c.suspend, rfct_soft_alarm_override, 2, 1, 1);
    Db_putval(c.remaining, rfct_soft_alarm_time_remaining, 2, 1);
    const int n = Build_special_type(594, ctx);
    ASSERT_EQ(n, int(c.names.size())) << c.defrost << c.suspend;
    EXPECT_EQ(Line_names(n), c.names);
    if (c.left[0]) { EXPECT_STREQ(Scr_lines[n - 1].value, c.left); }
  }
}

TEST_F(XscrLists, AddressListsNameAddressAndTypeEachPoint) {
  for (int n = 1; n <= 255; ++n) {
    Db_putval(BP_NOT_ALLOCATED, dbsy_digi_ro_bdpt_num, BPINDEX, n);
    Db_putval(BP_NOT_ALLOCATED, dbsy_anlg_vo_bdpt_num, BPINDEX, n);
  }
  Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, 4);
  Db_puts("Pump", digi_name, BPINDEX, 4);
  Db_putval(14, digi_value_type, BPINDEX, 4);
  Db_putval(0, dbsy_anlg_vo_bdpt_num, BPINDEX, 2);
  Db_puts("Valve", anlg_name, BPINDEX, 2);
  Db_putval(93, anlg_value_type, BPINDEX, 2);
  ctx[DK_CSCFG] = 15;  // every point of the kind
  // Without the host network a relay has three lines; with it a Broadcast line too.
  Db_putval(0, ethe_enable_host_network);
  ASSERT_EQ(Build_special_type(559, ctx), 3);
  EXPECT_EQ(Line_names(3), (std::vector<std::string>{"Pump", "Address", "Type"}));
  EXPECT_STREQ(Scr_lines[2].value, "N-Closed");
  EXPECT_EQ(Scr_lines[2].min, 13);
  EXPECT_EQ(Scr_lines[2].max, 14);
  EXPECT_EQ(Scr_lines[1].token, 8);
  EXPECT_EQ(Scr_lines[0].eda, 4);
  Db_putval(1, ethe_enable_host_network);
  ASSERT_EQ(Build_special_type(559, ctx), 4);
  EXPECT_EQ(Line_names(4)[1], "Broadcast");
  // The type line writes the point's type.
  Build_special_type(559, ctx);
  Put_line(Scr_lines[3], 13);
  EXPECT_EQ(put_outcome.result, 0);
  EXPECT_EQ(Db_getval(digi_value_type, BPINDEX, 4), 13);
  // An output of type 93: three lines; it may not become a stepper valve, nor a stepper valve another type.
  ASSERT_EQ(Build_special_type(562, ctx), 3);
  Put_line(Scr_lines[2], 94);
  EXPECT_NE(put_outcome.result, 0);
  EXPECT_EQ(Db_getval(anlg_value_type, BPINDEX, 2), 93);
  Db_putval(94, anlg_value_type, BPINDEX, 2);
  ASSERT_EQ(Build_special_type(562, ctx), 10);
  EXPECT_EQ(Line_names(10)[3], "Max Steps");
  Put_line(Scr_lines[2], 93);
  EXPECT_NE(put_outcome.result, 0);
  EXPECT_EQ(Db_getval(anlg_value_type, BPINDEX, 2), 94);
}

TEST_F(XscrLists, ControllersFollowTheSelectedSchedule) {
  for (int n = 1; n <= 255; ++n) Db_putval(BP_NOT_ALLOCATED, dbsy_octl_gn_bdpt_num, BPINDEX, n);
  // Node 7 a circuit controller with a device description; node 8 an HVAC controller.
  for (int node : {7, 8}) Db_putval(0, dbsy_octl_gn_bdpt_num, BPINDEX, node);
  Db_puts("RK01SG01", dbsy_octl_gn_bdpt_tag, BPINDEX, 7);
  Db_puts("AH01", dbsy_octl_gn_bdpt_tag, BPINDEX, 8);
  Db_puts("Case 1", octl_name, BPINDEX, 7);
  Db_puts("Roof", octl_name, BPINDEX, 8);
  Db_raw_put(Db_pidx(octl_generic_file_idx), 7 - 1, 3);
  ctx[DK_GSP] = 1;
  struct Case {
    int usage;
    int lines;  // 0: the "no data" line alone
  };
  for (const Case& c : {Case{2, 6}, Case{3, 5}, Case{6, 0}, Case{0, 0}}) {
    Db_putval(c.usage, gsp_usage, 1);
    const int n = Build_special_type(514, ctx);
    if (c.lines == 0) {
      ASSERT_EQ(n, 1) << c.usage;
      EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
    } else {
      EXPECT_EQ(n, c.lines) << c.usage;
    }
  }
  // Start/stop schedule: node 7 alone; choosing it toggles whether it follows schedule 1.
  Db_putval(3, gsp_usage, 1);
  ASSERT_EQ(Build_special_type(514, ctx), 5);
  EXPECT_EQ(Line_names(5)[4], "Case 1");
  EXPECT_STREQ(Scr_lines[4].value, "Not selected");
  Put_line(Scr_lines[4], 7);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 7), 1);
  Build_special_type(514, ctx);
  EXPECT_STREQ(Scr_lines[4].value, "Selected");
  Put_line(Scr_lines[4], 7);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 7), 0);
  // Select all, deselect all.
  Line_record all = Scr_lines[1];
  Scr_enter_function(all.put_fn)(&all);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 7), 1);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 8), 0);
  all = Scr_lines[2];
  Scr_enter_function(all.put_fn)(&all);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 7), 0);
}

// The node assignment of a global schedule: select all takes every eligible node (night setback:
// racks, suction groups and HVAC units; other usages: rack and suction-group nodes whose
// description is not marked by category bit 1), deselect all clears them; a node is toggled alone.
TEST_F(XscrLists, ScheduleNodeAssignmentTakesTheEligibleNodes) {
  for (int n = 1; n <= 255; ++n) Db_putval(BP_NOT_ALLOCATED, dbsy_octl_gn_bdpt_num, BPINDEX, n);
  for (int node : {7, 8, 9}) Db_putval(0, dbsy_octl_gn_bdpt_num, BPINDEX, node);
  Db_puts("RK01SG01", dbsy_octl_gn_bdpt_tag, BPINDEX, 7);
  Db_puts("AH01", dbsy_octl_gn_bdpt_tag, BPINDEX, 8);
  Db_puts("RK01SG02", dbsy_octl_gn_bdpt_tag, BPINDEX, 9);
  Db_raw_put(Db_pidx(octl_generic_file_idx), 7 - 1, 3);
  Db_raw_put(Db_pidx(octl_generic_file_idx), 9 - 1, 4);
  Db_putval(0, octl_generic_category, 3, 1);
  Db_putval(2, octl_generic_category, 4, 1);  // bit 1: this description follows no schedule
  ctx[DK_GSP] = 4;
  struct Case {
    int usage, pnum;
    std::vector<int> taken, left;
  } cases[] = {
      {2, octl_gsp_nite_setbk, {7, 8, 9}, {}},
      {3, octl_gsp_start_stop, {7}, {8, 9}},
      {1, octl_gsp_case_lites, {7}, {8, 9}},
      {5, octl_gsp_defrost, {7}, {8, 9}},
  };
  for (const Case& c : cases) {
    Db_putval(c.usage, gsp_usage, 4);
    Line_record line{};
    line.context = ctx;
    line.over = 0;
    Scr_enter_function(EF_Line_assign_schedule_nodes)(&line);
    for (int node : c.taken) EXPECT_EQ(Db_getval(c.pnum, BPINDEX, node), 4) << c.usage << " node " << node;
    for (int node : c.left) EXPECT_EQ(Db_getval(c.pnum, BPINDEX, node), 0) << c.usage << " node " << node;
    line.over = 1;
    Scr_enter_function(EF_Line_assign_schedule_nodes)(&line);
    for (int node : c.taken) EXPECT_EQ(Db_getval(c.pnum, BPINDEX, node), 0) << c.usage << " node " << node;
  }
  // Another schedule's node is taken over by a toggle, and freed by the next.
  Db_putval(3, gsp_usage, 4);
  Db_putval(2, octl_gsp_start_stop, BPINDEX, 8);
  Line_record toggle{};
  toggle.context = ctx;
  toggle.ival = 8;
  Scr_enter_function(EF_Line_toggle_schedule_node)(&toggle);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 8), 4);
  Scr_enter_function(EF_Line_toggle_schedule_node)(&toggle);
  EXPECT_EQ(Db_getval(octl_gsp_start_stop, BPINDEX, 8), 0);
  // Select and deselect leave the nodes of another schedule alone: node 8 follows schedule 2 for
  // night setback; selecting schedule 4 takes the free nodes 7 and 9 only, deselecting frees them only.
  // The controller list's select (over 1) and deselect (over 0) lines act the same way.
  Db_putval(2, gsp_usage, 4);
  Db_putval(0, octl_gsp_nite_setbk, BPINDEX, 7);
  Db_putval(2, octl_gsp_nite_setbk, BPINDEX, 8);
  Db_putval(0, octl_gsp_nite_setbk, BPINDEX, 9);
  for (unsigned fn : {unsigned(EF_Line_assign_schedule_nodes), unsigned(EF_Line_put_schedule_follow_all)}) {
    const bool list = fn == EF_Line_put_schedule_follow_all;
    Line_record line{};
    line.context = ctx;
    line.over = list ? 1 : 0;
    Scr_enter_function(fn)(&line);
    EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 7), 4) << fn;
    EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 8), 2) << fn;
    EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 9), 4) << fn;
    line.over = list ? 0 : 1;
    Scr_enter_function(fn)(&line);
    EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 7), 0) << fn;
    EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 8), 2) << fn;
    EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 9), 0) << fn;
  }
  Db_putval(0, octl_gsp_nite_setbk, BPINDEX, 8);
  // A usage outside 1..5 assigns nothing.
  Db_putval(6, gsp_usage, 4);
  Line_record all{};
  all.context = ctx;
  Scr_enter_function(EF_Line_assign_schedule_nodes)(&all);
  EXPECT_EQ(Db_getval(octl_gsp_nite_setbk, BPINDEX, 7), 0);
}

// The module list of a communication board: head, the board's counts and state, then one line per
// module position (the larger of the installed and configured counts).
TEST_F(XscrLists, IoModuleListShowsTheBoardAndItsModules) {
  ctx[DK_ADRS] = 0;
  EXPECT_EQ(Build(T_VQCM_BOARD), 1);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  ctx[DK_ADRS] = 3;
  // Installed: the module positions the board reported points on (second plane); a position with
  // configured points only (first plane) is not installed.
  Db_putval(1, dbsy_point_count_mod, 2, 1, 3);
  Db_putval(1, dbsy_point_count_mod, 2, 2, 3);
  Db_putval(1, dbsy_point_count_mod, 1, 5, 3);
  uint8_t rec[12] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0};
  ASSERT_EQ(Db_puta(rec, dbsy_vq2_status, 3), AOK);
  const int n = Build(T_VQCM_BOARD);
  ASSERT_EQ(n, 8);
  const std::vector<std::string> names = Line_names(n);
  EXPECT_EQ(names[0].substr(0, 4), "Addr");
  EXPECT_EQ(std::string(Scr_lines[1].name).substr(0, 13), "  3   2   3  ") << Scr_lines[1].name;
  EXPECT_EQ(names[3], "I/O Modules");
  EXPECT_NE(names[4].find("Err"), std::string::npos) << names[4];
  EXPECT_NE(names[4].find("Temp"), std::string::npos) << names[4];
  for (int i = 0; i < n; ++i) {
    EXPECT_STREQ(Scr_lines[i].value, " ") << i;
    EXPECT_EQ(Scr_lines[i].put_fn, EF_NONE) << i;
    EXPECT_EQ(std::string(Scr_lines[i].name).find('?'), std::string::npos) << i << Scr_lines[i].name;
  }
  EXPECT_EQ(Scr_lines[7].over, 3);
}

// Suction optimization: nothing for a suction group that does not float; otherwise the period,
// the controlling case, the suction adjustment in the display unit and the group's circuit list.
TEST_F(XscrLists, OptimizationListOfAFloatingGroup) {
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 0;
  ASSERT_LE(Gl_putval(2, refr_type_of_rack, 1), AOKDON);
  Db_putval(0, rfsg_ema_use_suct_float, 1);
  EXPECT_EQ(Build(T_SG_OPTIMIZATION), 1);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  Db_putval(1, rfsg_ema_use_suct_float, 1);
  Db_putval(2, rfct_mlc_time_length, 1, 1);
  Db_putval(4, syst_mmiunits_temp);
  Db_putfval(1.8f, rfsg_algo_kelvin_adj, 1);
  const int n = Build(T_SG_OPTIMIZATION);
  ASSERT_EQ(n, 3 + Db_getval(list_count)) << n;
  const std::vector<std::string> names = Line_names(n);
  EXPECT_EQ(names[0], "View");
  EXPECT_STREQ(Scr_lines[0].value, "7 Days Avg.");
  EXPECT_EQ(Scr_lines[0].put_fn, EF_Line_put_value);
  EXPECT_EQ(names[1], "Status");
  EXPECT_EQ(names[2], "Adjust suction by");
  EXPECT_EQ(std::string(Scr_lines[2].value).substr(0, 3), "1.0") << Scr_lines[2].value;
  // The first entry (the group's summary row, circuit 0 and case 0) is the controlling one.
  EXPECT_EQ(std::string(Scr_lines[3].name).find('>'), 0u) << Scr_lines[3].name;
  for (int i = 0; i < n; ++i) EXPECT_EQ(Scr_lines[i].authtype, 4u) << i;
  // Choosing "Today" writes the period.
  Put_line(Scr_lines[0], 1);
  EXPECT_EQ(Db_getval(rfct_mlc_time_length, 1, 1), 1);
}

// ---- Audit, file and meter command lists ----------------------------------------------------------
// The audit trail from the newest record: each record's heading at indent 0, its other lines at 1.
TEST_F(XscrLists, AuditTrailListsEachRecordsLinesNewestFirst) {
  Db_putval(1, audt_view_top);
  audit_mode = 3;
  Show_notice_lines("older change", nullptr, nullptr, nullptr, nullptr);
  audit_mode = 3;
  Show_notice_lines("newer change", "second line", "third line", nullptr, nullptr);
  const int newest = Format_audit_line(Audit_newest(), 0) - 1, older = Format_audit_line(Audit_prev(Audit_newest()), 0) - 1;
  ASSERT_GT(newest, older);
  const int n = Build(T_AUDIT_TRAIL);
  ASSERT_EQ(n, newest + older);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(Scr_lines[i].ind, i == 0 || i == newest ? 0 : 1) << i;
    EXPECT_EQ(Scr_lines[i].pnum, audt_blocks);
    EXPECT_STREQ(Scr_lines[i].value, " ") << i;
  }
  auto shows = [&](int from, int to, const char* text) {
    for (int i = from; i < to; ++i)
      if (std::strstr(Scr_lines[i].name, text)) return true;
    return false;
  };
  EXPECT_TRUE(shows(0, newest, "third line"));
  EXPECT_TRUE(shows(newest, n, "older change"));
  EXPECT_FALSE(shows(0, newest, "older change"));
}

// The installed descriptions: the clear command while a file could not be parsed, the select and
// deselect commands, the command that shows the descriptions in use, the choice of scanned
// descriptions only, then one show flag per description up to the list's room.
TEST_F(XscrLists, DeviceManagementListsCommandsAndDescriptions) {
  Db_putval(450, octl_generic_devlist_num);
  Db_puts("Case controller", octl_generic_devlist_name, 3);
  Db_putval(1, octl_generic_devlist_show, 3);
  struct Case {
    int error;
    const char* first;
    int descriptions;
  } cases[] = {{0, "Press to select all", 397}, {1, "Clear file parser error", 396}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Db_putval(c.error, syst_file_err, 1);
    ASSERT_EQ(Build(T_DEVICE_MANAGEMENT), Scr_lines_max);
    EXPECT_STREQ(Scr_lines[0].name, c.first);
    EXPECT_EQ(Scr_lines_max - c.descriptions - 4, c.error);
    EXPECT_STREQ(Scr_lines[c.error + 2].name, "Mark Used Devices");
    EXPECT_EQ(Scr_lines[c.error + 3].pnum, syst_show_scanned_list);
    const Line_record& third = Scr_lines[Scr_lines_max - c.descriptions + 2];
    EXPECT_EQ(std::string(third.name).substr(0, 15), "Case controller");
    EXPECT_STREQ(third.value, "Enabled");
    EXPECT_EQ(third.over, 3);
  }
  // Select all sets every description's flag, deselect all clears them.
  Db_putval(0, syst_file_err, 1);
  Build(T_DEVICE_MANAGEMENT);
  for (int k : {0, 1}) {
    Line_record cmd = Scr_lines[k];
    Scr_enter_function(cmd.put_fn)(&cmd);
    for (int j : {1, 3, 450}) EXPECT_EQ(Db_getval(octl_generic_devlist_show, j), k == 0 ? 1 : 0) << j;
  }
  // No description installed: nothing but the clear command, or the "no data" line.
  Db_putval(0, octl_generic_devlist_num);
  ASSERT_EQ(Build(T_DEVICE_MANAGEMENT), 1);
  EXPECT_EQ(Scr_lines[0].put_fn, 0);
}

// The device files: a head line with the count, then one line per listed file with the keep or
// delete choice.
TEST_F(XscrLists, DeviceFilesListEachListedFile) {
  const int n = Build(T_DEVICE_FILES);
  const int files = Db_getval(octl_dir_result_num, 1);
  if (files == 0) {
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Scr_lines[0].put_fn, 0);
    return;
  }
  ASSERT_EQ(n, std::min(files + 1, Scr_lines_max));
  EXPECT_NE(std::string(Scr_lines[0].name).find("Files (" + std::to_string(files) + ")"), std::string::npos);
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, octl_dir_result, 1, 1);
  EXPECT_EQ(std::string(Scr_lines[1].name).substr(0, std::strlen(name)), name);
  EXPECT_EQ(Scr_lines[1].over, 1);
  EXPECT_EQ(Scr_lines[1].dom, 4636);
}

// A meter of kind 5 takes three meter commands, any other meter the kWh and peak resets.
TEST_F(XscrLists, MeterServiceOffersTheResetsOfItsKind) {
  struct Case {
    int kind;
    std::vector<std::string> labels;
  } cases[] = {
      {5, {"Press to reset meter", "Press to reset hours", "Press to reset peak kW value"}},
      {2, {"Press to reset kWh counter", "Press to reset peak kW value"}},
  };
  ctx[DK_EM] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Db_putval(c.kind, emon_is_an_emon, 1);
    const int n = Build(T_METER_SERVICE);
    ASSERT_EQ(n, int(c.labels.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(Scr_lines[i].name, c.labels[size_t(i)]);
      EXPECT_STREQ(Scr_lines[i].value, " ");
      EXPECT_EQ(Scr_lines[i].authtype, 32u);
      EXPECT_NE(Scr_lines[i].put_fn, 0);
    }
    if (c.kind == 5) { EXPECT_EQ(Scr_lines[2].over, 3); }
  }
  ctx[DK_EM] = 0;
  ASSERT_EQ(Build(T_METER_SERVICE), 1);
  EXPECT_EQ(Scr_lines[0].put_fn, 0);
}

// ---- Network node lists ------------------------------------------------------------------------------
// The upload selection: its commands, the head and one line per scanned controller, selected or not
// by the upload list; the toggle of an entry selects it.
TEST_F(XscrLists, UploadListSelectsScannedControllers) {
  Db_putval(1, dbsy_point_count, 1, 17, 5);
  Db_putval(1, dbsy_point_count, 1, 17, 9);
  Db_putval(1, dbsy_point_count, 1, 1, 4);  // a board point: not a controller
  Db_putval(0, octl_upload_list, ALL);
  ASSERT_EQ(Build(T_UPLOAD), 7);
  EXPECT_STREQ(Scr_lines[0].name, "Press to upload from selection");
  EXPECT_EQ(Scr_lines[1].over, 0);
  EXPECT_EQ(Scr_lines[2].over, 1);
  EXPECT_STREQ(Scr_lines[4].value, "Select");
  for (int i : {5, 6}) {
    EXPECT_STREQ(Scr_lines[i].value, "Not selected") << i;
    EXPECT_EQ(Scr_lines[i].pnum, dbsy_node_status);
    EXPECT_EQ(Scr_lines[i].eda, 0);
  }
  EXPECT_EQ(Scr_lines[6].bnum, 9);
  EXPECT_EQ(Scr_lines[6].put_fn, EF_Line_toggle_upload_entry);
  // The second entry selected (the toggle stores the node in the entry's element).
  Db_raw_put(Db_pidx(octl_upload_list), 1, 9);
  Build(T_UPLOAD);
  EXPECT_STREQ(Scr_lines[6].value, "Selected");
  EXPECT_STREQ(Scr_lines[5].value, "Not selected");
  // The download list reads its own selection.
  Build(T_DOWNLOAD);
  EXPECT_STREQ(Scr_lines[0].name, "Press to download to selection");
  EXPECT_STREQ(Scr_lines[6].value, "Not selected");
}

// All nodes: the modules of a subnet, a node of the other range and each scanned point, without
// commands or selection.
TEST_F(XscrLists, AllNodesListEveryScannedNode) {
  Db_putval(1, dbsy_point_count, 1, 21, 3);
  Db_putval(1, dbsy_point_count_mod, 1, 2, 3);
  Db_putval(1, dbsy_point_count, 1, 22, 7);
  Db_putval(1, dbsy_point_count, 1, 1, 4);
  ASSERT_EQ(Build(T_SCAN_ALL), 4);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(Scr_lines[i].put_fn, 0) << i;
    EXPECT_EQ(Scr_lines[i].over, i - 1) << i;
  }
  EXPECT_EQ(Db_getval(syst_init_stat_display), 2);
  // Nothing scanned: the "no data" line.
  Db_putval(0, dbsy_point_count, ALL, ALL, ALL);
  Db_putval(0, dbsy_point_count_mod, ALL, ALL, ALL);
  ASSERT_EQ(Build(T_SCAN_ALL), 1);
  EXPECT_EQ(Build(T_CONFIG_STATUS), 1);
}

// The controllers found on the IP network: only while the I/O network is idle; an address not found
// and a selected address not yet confirmed are marked.
TEST_F(XscrLists, SnmpListsShowTheFoundControllers) {
  Db_putval(2, smgt_rscn_tot_nodes);
  Db_putval(0x105, smgt_tqc_lon_address, 1);
  Db_putval(0x107, smgt_tqc_lon_address, 2);
  Db_putval(0, smgt_tqc_detected_ip, 1, 1);
  Db_putval(int32_t(0x0A000007), smgt_tqc_detected_ip, 2, 1);
  Db_putval(0, smgt_tqc_detected_ip, 2, 2);
  Db_putval(1, smgt_tqc_select_node, 2);
  Db_putval(0, syst_io_network_status);
  EXPECT_EQ(Build(T_SCAN_SNMP), 1);
  EXPECT_EQ(Scr_lines[0].put_fn, 0);
  Db_putval(255, syst_io_network_status);
  ASSERT_EQ(Build(T_SCAN_SNMP), 8);
  EXPECT_STREQ(Scr_lines[0].name, "Make a selection");
  EXPECT_NE(std::strstr(Scr_lines[6].name, "Not found"), nullptr) << Scr_lines[6].name;
  EXPECT_NE(std::strstr(Scr_lines[7].name, "(?)"), nullptr) << Scr_lines[7].name;
  EXPECT_EQ(std::string(Scr_lines[7].name).substr(0, 3), "  7");
  EXPECT_EQ(Scr_lines[7].over, 1);
  EXPECT_EQ(Scr_lines[7].put_fn, EF_Line_toggle_controller);
  // Details: a selected controller opens its details only once confirmed.
  ASSERT_EQ(Build(T_SCAN_SNMP_DETAILS), 3);
  EXPECT_EQ(Scr_lines[2].pnum, 0);
  Db_putval(1, smgt_tqc_detected_ip, 2, 2);
  Build(T_SCAN_SNMP_DETAILS);
  EXPECT_EQ(Scr_lines[2].pnum, smgt_tqc_lon_address);
  EXPECT_EQ(Scr_lines[1].pnum, 0);
  EXPECT_EQ(Db_getval(list_cfgidx, 2), 1);
}

// The loss of communication per node: a level line each, an action line from Normal up.
TEST_F(XscrLists, CommAlarmListsShowLevelAndAction) {
  Db_putval(1, dbsy_point_count, 1, 17, 5);
  Db_putval(1, dbsy_point_count, 1, 17, 9);
  Db_putval(1, alms_io_comm_error, 17, 5);
  Db_putval(2, alms_io_comm_error, 17, 9);
  Db_putval(4, alms_io_comm_fail_action, 17, 9);
  Db_putval(7, alms_io_comm_fail_action, 17, 5);
  ASSERT_EQ(Build(T_COMM_CONTROLLERS), 4);
  EXPECT_STREQ(Scr_lines[1].value, "Log Only");
  EXPECT_STREQ(Scr_lines[2].value, "Normal");
  EXPECT_EQ(Scr_lines[2].bnum, 17);
  EXPECT_EQ(Scr_lines[2].over, 9);
  const Line_record& action = Scr_lines[3];
  EXPECT_STREQ(action.value, "4");
  EXPECT_EQ(action.ind, 1);
  EXPECT_EQ(action.min, 1);
  EXPECT_EQ(action.max, 8);
  EXPECT_EQ(action.pnum, alms_io_comm_fail_action);
  // The level is written for its own node.
  Line_record level = Scr_lines[1];
  level.ival = 3;
  Scr_enter_function(level.put_fn)(&level);
  EXPECT_EQ(Db_getval(alms_io_comm_error, 17, 5), 3);
  EXPECT_EQ(Db_getval(alms_io_comm_error, 17, 9), 2);
  // Other nodes: one head, before the outputs when there are any, else before the meters.
  Db_putval(1, dbsy_point_count, 1, 7, 2);
  ASSERT_EQ(Build(T_COMM_OTHER), 2);
  EXPECT_EQ(Scr_lines[1].bnum, 7);
  Db_putval(1, dbsy_point_count, 1, 4, 1);
  ASSERT_EQ(Build(T_COMM_OTHER), 3);
  EXPECT_EQ(Scr_lines[1].bnum, 4);
  EXPECT_EQ(Scr_lines[2].bnum, 7);
  // Calculation nodes in use only.
  Db_putval(255, dbsy_cal_node_type, ALL);
  EXPECT_EQ(Build(T_COMM_CALCS), 1);
  Db_putval(9, dbsy_cal_node_type, 4);
  Db_putval(0, alms_cal_comm_error, 4);
  ASSERT_EQ(Build(T_COMM_CALCS), 2);
  EXPECT_EQ(Scr_lines[1].bnum, 4);
  EXPECT_EQ(Scr_lines[1].pnum, alms_cal_comm_error);
}

// The I/O boards: each board the scan found, its installed and configured modules and a column per
// module; a board whose state was not read shows stars.
TEST_F(XscrLists, IoBoardScanListsEachBoardsModules) {
  Db_putval(255, ndb_node_to_idx, ALL);
  EXPECT_EQ(Build(T_SCAN_IO_BOARDS), 1);
  EXPECT_EQ(Scr_lines[0].pnum, 0);
  Db_putval(1, dbsy_point_count, 1, 21, 3);
  // Installed modules are the positions the board reported points on (second plane); position 5
  // has configured points only and is not counted.
  Db_putval(1, dbsy_point_count_mod, 2, 1, 3);
  Db_putval(1, dbsy_point_count_mod, 2, 2, 3);
  Db_putval(1, dbsy_point_count_mod, 1, 5, 3);
  ASSERT_EQ(Build(T_SCAN_IO_BOARDS), 2);
  EXPECT_NE(std::strstr(Scr_lines[0].name, "Cfg/Ins"), nullptr) << Scr_lines[0].name;
  const std::string board = Scr_lines[1].name;
  EXPECT_EQ(board.substr(0, 12), "  3    2/0  ") << board;
  EXPECT_EQ(board.substr(board.size() - 6), " Er Er") << board;
  EXPECT_EQ(Scr_lines[1].pnum, dbsy_vq2_status);
  EXPECT_EQ(Scr_lines[1].bnum, 3);
}

// ---- Status lists --------------------------------------------------------------------------------------
TEST_F(XscrLists, MiscStatusListsNameEachPoint) {
  struct Case {
    int table, count_pnum, pnum;
    const char* head;
  } cases[] = {{T_MISC_RELAY_STATUS, mis_ro_count, mis_ro, "Input"},
               {T_MISC_INPUT_STATUS, mis_oi_count, mis_oi, "Status"},
               {T_MISC_SENSOR_STATUS, mis_si_count, mis_si, "Current"},
               {T_MISC_VO_STATUS, mis_vo_count, mis_vo, "Sensor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Db_putval(0, c.count_pnum);
    EXPECT_EQ(Build(c.table), 1);
    EXPECT_EQ(Scr_lines[0].pnum, 0);
    Db_putval(2, c.count_pnum);
    ASSERT_EQ(Build(c.table), 3);
    EXPECT_STREQ(Scr_lines[0].name, "Name");
    EXPECT_EQ(std::string(Scr_lines[0].value).substr(0, std::strlen(c.head)), c.head);
    EXPECT_EQ(Scr_lines[2].pnum, c.pnum);
    EXPECT_EQ(Scr_lines[2].over, 2);
    EXPECT_EQ(Scr_lines[2].eda, 0);
    EXPECT_EQ(Scr_lines[2].authtype, 32u);
  }
}

// A leak detector of another type than the zoned one shows no zones; the zoned one shows its
// system-error input and each monitored zone's level.
TEST_F(XscrLists, LeakStatusListsRelaysAndZones) {
  ctx[DK_LEAK] = 1;
  Db_putval(2, glob_leak_type, 1);
  Db_putval(1, glob_leak_alarm_relay_enable, 1);
  Db_putval(2, glob_leak_num_of_shunt_relay, 1);
  Db_putval(1, glob_leak_system_error, 1);
  Db_putval(1, glob_leak_monitor_zone, 1, 2);
  Db_putfval(45.0f, glob_leak_zone_ppm, 1, 2);
  ASSERT_EQ(Build(T_LEAK_STATUS), 4);
  EXPECT_STREQ(Scr_lines[0].name, "Refrigerant");
  EXPECT_EQ(Scr_lines[1].pnum, glob_leak_alarm_relay);
  EXPECT_STREQ(Scr_lines[1].value, "Off");
  EXPECT_EQ(Scr_lines[3].over, 2);
  Db_putval(1, glob_leak_type, 1);
  ASSERT_EQ(Build(T_LEAK_STATUS), 6);
  EXPECT_EQ(Scr_lines[4].pnum, glob_leak_sys_error);
  EXPECT_STREQ(Scr_lines[5].value, "45 ppm");
  EXPECT_EQ(Scr_lines[5].over, 2);
  ctx[DK_LEAK] = 0;
  EXPECT_EQ(Build(T_LEAK_STATUS), 1);
}

// A rail heat controller with both sensors but no relays shows the "no data" line.
TEST_F(XscrLists, RailStatusNeedsRelays) {
  ctx[DK_RAIL] = 2;
  Db_putval(3, rail_temperature, 2);
  Db_putval(4, rail_humidity, 2);
  Db_putval(0, rail_relay_count, 2);
  ASSERT_EQ(Build(T_RAIL_STATUS), 1);
  EXPECT_EQ(Scr_lines[0].pnum, 0);
  Db_putval(2, rail_relay_count, 2);
  ASSERT_EQ(Build(T_RAIL_STATUS), 3);
  EXPECT_EQ(Scr_lines[0].pnum, rail_temperature);
  EXPECT_EQ(Scr_lines[1].pnum, rail_humidity);
  EXPECT_EQ(Scr_lines[2].pnum, rail_heat_relay);
}

// ---- Networked-device parameter lists ----------------------------------------------------------------
// A pack controller of suction group 1 whose node is described by device slot 0: rows 0..5 with
// their access letters and groups (row 2 hidden).
class XscrDeviceParms : public XscrLists {
 protected:
  void SetUp() override {
    XscrLists::SetUp();
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
    ASSERT_LE(Gl_putval(2, refr_type_of_rack, 1), AOKDON);
    if (Db_getval(rfgn_pack, 1) == 0) { ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_pack, 1)); }
    node = Db_getval(rfgn_pack, 1);
    ASSERT_GT(node, 0);
    Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);
    Db_putval(2, octl_generic_category, 1, 1);
    std::memset(static_cast<void*>(&dev_slots[0]), 0, sizeof dev_slots[0]);
    Device_slot& d = dev_slots[0];
    d.installed = 1;
    d.category = 2;
    d.num_parm = 6;
    const char rws[6] = {'R', 'W', 'W', 'W', 'W', 'R'};
    const uint8_t group[6] = {0, 2, 2, 15, 2, 0};
    for (int r = 0; r < 6; ++r) {
      d.rws[r] = uint8_t(rws[r]);
      d.group[r] = group[r];
      std::snprintf(d.dev.parm_text[r], 21, "Parm %d", r);
      std::snprintf(d.user.parm_text[r], 21, "Parm %d", r);
    }
    d.dev.hidden[2] = d.user.hidden[2] = 1;
    ctx[DK_RK] = 1;
    ctx[DK_SG] = 1;
  }
  void TearDown() override {
    std::memset(static_cast<void*>(&dev_slots[0]), 0, sizeof dev_slots[0]);
    XscrLists::TearDown();
  }
  std::vector<int> Rows(int from, int n) const {
    std::vector<int> out;
    for (int i = from; i < n; ++i) {
      EXPECT_EQ(Scr_lines[i].pnum, rfgn_pack) << i;
      out.push_back(Scr_lines[i].bnum);
    }
    return out;
  }
  int node = 0;
};

// Without a summary the Settings tab lists the head lines of the pack, then every visible parameter
// that is not read-only; a selected group lists group 16 first.
TEST_F(XscrDeviceParms, SettingsListHeadAndWritableParameters) {
  Db_putval(0, rfsg_ema_use_suct_float, 1);
  const int n = Build(T_PACK_SETTINGS);
  ASSERT_EQ(n, 7);
  EXPECT_STREQ(Scr_lines[0].name, "Name");
  EXPECT_STREQ(Scr_lines[1].name, "Suction Optimization");
  EXPECT_STREQ(Scr_lines[2].name, "User file");
  EXPECT_STREQ(Scr_lines[3].name, Get_phrase(1391));
  EXPECT_EQ(Rows(4, n), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(ctx[DK_DFILE], 1);
  // Suction optimization on opens its settings.
  Db_putval(1, rfsg_ema_use_suct_float, 1);
  EXPECT_GT(Build(T_PACK_SETTINGS), 7 + 6);
  // Group 3: the group-16 parameter first, then the group's own.
  ctx[DK_GROUP] = 3;
  ASSERT_EQ(Build(T_PACK_SETTINGS), 3);
  EXPECT_EQ(Rows(0, 3), (std::vector<int>{3, 1, 4}));
}

// The status summary gives the first page: at most 48 entries, read-only ones included, writable
// ones left out; a value older than a minute is marked.
TEST_F(XscrDeviceParms, StatusSummaryAndStaleValues) {
  Device_slot& d = dev_slots[0];
  d.summ_msr_count = 60;
  for (int k = 0; k < 48; ++k) d.summ_msr_list[k] = uint16_t(k % 2 ? 1 : 6);
  ASSERT_EQ(Build(T_PACK_STATUS), 48);
  d.summ_msr_list[0] = 2;  // row 1 is write-only
  d.summ_msr_list[1] = 0;  // no parameter
  ASSERT_EQ(Build(T_PACK_STATUS), 46);
  Db_putval(1000, syst_current_tot_sec);
  struct Case {
    int32_t stamp;
    int old;
  } cases[] = {{939, 1}, {940, 0}};
  for (const Case& c : cases) {
    Db_putval(c.stamp, octl_generic_timestamp, BPINDEX, node, 6);
    Build(T_PACK_STATUS);
    EXPECT_EQ(Scr_lines[0].bnum, 5);
    EXPECT_EQ(Scr_lines[0].old, c.old) << c.stamp;
  }
  // No device slot: the "no data" line.
  Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 0);
  EXPECT_EQ(Build(T_PACK_STATUS), 1);
}

// The import lines of a controller: the choice is the bound parameter's number, read and written
// with the description's parameter list; a meter's choice is the parameter's place in the
// meter's parameter list, read and written with that list.
TEST_F(XscrDeviceParms, ImportChoicesMatchTheirListAndPut) {
  Bdpt bp{};
  Bdpt_from_index(&bp, 16, 5);
  Db_poke(Bp_kind[16].pnum[0], node - 1, bp.num);
  Rebuild_bdpt_tables();
  ASSERT_EQ(Db_putval(4, octl_generic_si_bdpt_alloc, node, 1), AOK);
  ASSERT_GE(Build(T_PACK_IMPORT_SI), 16);
  Line_record line = Scr_lines[0];
  EXPECT_EQ(line.ival, 4);
  EXPECT_NE(std::string(line.value).find("Parm 3"), std::string::npos) << line.value;
  EXPECT_EQ(line.put_fn, EF_Line_put_integer);
  static Phrase_list_item item;
  item = Phrase_list_item{};
  Scr_choice_function(line.item_fn)(&line, &item);
  ASSERT_GT(item.count, 4);
  EXPECT_STREQ(item.texts[4], "Parm 3");  // choice 4 (values from 0) is parameter 4
  Put_line(Scr_lines[0], 5);
  EXPECT_EQ(Db_getval(octl_generic_si_bdpt_alloc, node, 1), 5);
  Put_line(Scr_lines[0], 0);
  EXPECT_EQ(Db_getval(octl_generic_si_bdpt_alloc, node, 1), 0);
}

// The Import tabs of a controller whose board point has no address show that one line.
TEST_F(XscrDeviceParms, ImportOfAnUnaddressedControllerSaysSo) {
  Bdpt bp{};
  ASSERT_EQ(Db_get_bdpt(&bp, rfgn_pack, 1), AOK);
  ASSERT_EQ(bp.num, 0) << "the fixture's pack controller must have no address";
  for (int table : {T_PACK_IMPORT_SI, T_PACK_IMPORT_OI}) {
    ctx[DK_DFILE] = 0;
    ASSERT_EQ(Build(table), 1);
    EXPECT_STREQ(Scr_lines[0].name, "Unit not addressed");
    EXPECT_EQ(ctx[DK_DFILE], 1);
  }
}

}  // namespace
