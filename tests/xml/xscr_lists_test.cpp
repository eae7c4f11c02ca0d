// Special lists of the web configuration screens: the alarm log, status and information lists, the
// authorization level and user lists with the removal of a user, and the HVAC settings tabs chosen
// by the unit's control method.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "xml/screens/XSCR-IDS.h"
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
  static std::string Req(const std::string& action, const std::string& attrs) {
    return Tree_reply("<cmd action=\"" + action + "\" " + attrs + "/>");
  }
  static std::string Attr(const std::string& text, const std::string& name, size_t from = 0) {
    size_t p = text.find(" " + name + "=\"", from);
    if (p == std::string::npos) return "";
    p += name.size() + 3;
    return text.substr(p, text.find('"', p) - p);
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
    return Req("read_list", creds + " tableaddress=\"" + std::to_string(Scr_table_handle(T_USERS)) + "\" index=\"0\"");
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
    if (c.lines == 1) EXPECT_EQ(Attr(lines[0], "name"), "No data (or not authorized)");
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
    Line_put_result = 0;
    Scr_enter_function(EF_Line_put_remove_user)(&line);
    EXPECT_EQ(Line_put_result, 0);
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
    Line_put_result = 0;
    Scr_enter_function(EF_Line_put_remove_user)(&line);
    EXPECT_NE(Line_put_result, 0) << r;
    EXPECT_EQ(Db_getval(syst_auth_cs_count), 3) << r;
  }
}

TEST_F(XscrLists, UsersAreAddedAndRemovedOverWriteList) {
  Set_users(2);
  const std::string handle = std::to_string(Scr_table_handle(T_USERS));
  // The user list is reached by its table's address (one tab, index 0).
  auto write = [&](const std::string& line, const std::string& ival) {
    return Req("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(line, "ef") +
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
      Lines(Req("read_list", Creds + " tableaddress=\"" + std::to_string(Scr_table_handle(T_AUTH_LEVELS)) + "\" index=\"0\""));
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
  const std::string r = Req("write_list", Creds + " tableaddress=\"" + std::to_string(Scr_table_handle(T_AUTH_LEVELS)) +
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
  Scr_enter_function(w.put_fn)(&w);
  EXPECT_EQ(Line_put_result, 0);
  EXPECT_EQ(Db_getval(glob_leak_type, 2), 3);
  EXPECT_EQ(Db_getval(glob_leak_type, 1), 0);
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
    return Req("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(l[6], "ef") +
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

// A special list of a type built on its own (no catalogue row needed).
int Build_type(int type, int32_t* ctx) {
  static Menu_table table{};
  table = Menu_table{};
  table.count = uint16_t(type);
  table.label_width = 40;
  std::memset(Scr_lines, 0, sizeof Scr_lines);
  return Build_menu_lines(&table, ctx, Scr_lines, -1, -1, 1);
}

// History lists: an empty history point list answers the "no data" line; the rate line ignores the
// entries outside the list.
TEST_F(XscrLists, HistoryListsWithoutEntries) {
  Db_putval(0, list_count);
  ctx[DK_NTYPE] = 99;  // no kind of object: the lists' build hooks find no entries
  for (int type : {566, 571, 575}) {
    EXPECT_EQ(Build_type(type, ctx), 1) << type;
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
    put(&line);
    EXPECT_EQ(Line_put_result, 0);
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
  ASSERT_EQ(Build_type(564, ctx), 42);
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
}  // namespace
