// Web configuration screens: the catalogue's start check, read_table of every root, read_list of
// the alarm routing screen, write_list of the holiday count, a record of every write with and without
// audit lines, forged handles, and a walk of every table of the catalogue through read_list and of
// every editable line through write_list of its own value.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
const std::string Creds = "acct=\"50\" auth=\"1234\"";

// A line's label without the blanks of its indent.
std::string Label(const std::string& line) {
  const size_t p = line.find(" name=\"");
  if (p == std::string::npos) return "";
  const size_t from = line.find_first_not_of(' ', p + 7);
  return line.substr(from, line.find('"', from) - from);
}
// The line a screen lists with a label, "" when there is none.
std::string Line_named(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& l : lines)
    if (Label(l) == name) return l;
  return "";
}

class XscrScreens : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    back_door_open = 0;
    // Supervisor: code 1234, account 50; HVAC Set: code 55, account 9.
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(55, syst_auth_codes, 6);
    Db_putval(9, syst_acct_codes, 6, 2);
    Db_putval(1, audt_next_bnum);
  }
  void TearDown() override {
    back_door_open = 0;
    XmlDbTest::TearDown();
  }
  static std::string Error(const std::string& reply) { return Attr(reply, "error"); }
  // The tab labels of a tab reply, in order.
  static std::vector<std::string> Labels(const std::string& reply) {
    std::vector<std::string> out;
    for (size_t p = reply.find("<tabitem"); p != std::string::npos; p = reply.find("<tabitem", p + 1))
      out.push_back(Attr(reply, "label", p));
    return out;
  }
  // The l elements of a list reply.
  static std::vector<std::string> Lines(const std::string& reply) {
    std::vector<std::string> out;
    for (size_t p = reply.find("<l "); p != std::string::npos; p = reply.find("<l ", p + 1))
      out.push_back(reply.substr(p, reply.find('>', p) - p));
    return out;
  }
  // The text of the first element named tag.
  static std::string Handle(const std::string& reply) { return Reply_text_of(reply, "tableaddress"); }
  static int Audit_records() {
    int n = 0;
    for (int r = Audit_newest(); r != 0; r = Audit_prev(r)) ++n;
    return n;
  }
  // The alarm-routing list of an output channel, chosen by the line of the connections list.
  static std::string Routing_context(int channel = 1) {
    int line = 3;
    while (line < 40 && Route_line_channel(line) != channel) ++line;
    return "useparent=\"1\" parentpnum=\"" + std::to_string(acfg_action_use) + "\" parentlistindex=\"" +
           std::to_string(line) + "\"";
  }
};

TEST_F(XscrScreens, CatalogueNamesOnlyWhatExists) {
  EXPECT_EQ(Scr_check_catalogue(), 0);
  // Every tab title and stored label is a phrase with a text; the check also catches a fault.
  EXPECT_EQ(Scr_group_rows, Scr_group_count);
}

TEST_F(XscrScreens, ReadTableOfEveryRoot) {
  struct Case {
    const char* name;
    std::vector<std::string> tabs;
  } cases[] = {
      {"evap", {"Status", "Settings", "Service"}},
      {"evap_generic", {"Status", "Settings", "Manual Operation"}},
      {"alarms", {"Active", "Acknowledged", "Cleared", "Status", "Service", "Info"}},
      {"alarm_route", {"Alarm Routing"}},
      {"configure", {"Time", "System", "Comm", "Alarms", "Control", "Network Nodes", "History", "Save Database"}},
      {"filemanagement", {"Internet Files", "Device Files", "Device Management"}},
      {"messages", {"Internet", "Messages", "Contacts"}},
      {"alarm_status", {"Status", "Service", "Info"}},
      {"caltable", {"Calculation"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string r = Tree_cmd("read_table", std::string("table_name=\"") + c.name + "\"");
    EXPECT_EQ(Error(r), "0") << r;
    EXPECT_EQ(Labels(r), c.tabs);
    EXPECT_EQ(Reply_text_of(r, "tabcount"), std::to_string(c.tabs.size()));
    EXPECT_FALSE(Handle(r).empty());
  }
  // "Save Database" is a tab without table or group.
  const std::string cfg = Tree_cmd("read_table", "table_name=\"configure\"");
  const size_t save = cfg.find("label=\"Save Database\"");
  ASSERT_NE(save, std::string::npos);
  EXPECT_EQ(Attr(cfg, "emptytab", save), "1");
  // The hidden service mode shows the fourth message tab.
  back_door_open = 1;
  EXPECT_EQ(Labels(Tree_cmd("read_table", "table_name=\"messages\"")).back(), "Secret");
  // A name that is no keyword.
  EXPECT_EQ(Error(Tree_cmd("read_table", "table_name=\"xyz\"")), "11");
}

TEST_F(XscrScreens, AlarmRoutingListsItsLines) {
  // Fifteen stored lines; a relay channel shows the usage line, a phone channel the line that sends
  // cleared alarms instead.
  EXPECT_EQ(Scr_tables[T_ALARM_ROUTING].count, 15);
  struct Case {
    int channel;
    const char* first;
    const char* last;
  } cases[] = {{1, "Usage", "Stop"}, {13, "Action 1", "Send alarms when cleared"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    const std::string r = Tree_cmd("read_list", "table_name=\"alarm_route\" index=\"0\" " + Routing_context(c.channel));
    ASSERT_EQ(Error(r), "0") << r;
    const std::vector<std::string> lines = Lines(r);
    ASSERT_EQ(lines.size(), 14u) << r;
    EXPECT_EQ(Attr(lines.front(), "name"), c.first);
    EXPECT_EQ(Attr(lines.back(), "name"), c.last);
    const int a0 = c.channel == 1 ? 1 : 0;
    for (int a = 1; a <= 8; ++a) {
      EXPECT_EQ(Attr(lines[a0 + a - 1], "name"), "Action " + std::to_string(a));
      EXPECT_EQ(Attr(lines[a0 + a - 1], "over"), std::to_string(a));
    }
    for (const std::string& l : lines) EXPECT_EQ(Attr(l, "refresh"), Attr(l, "name") == "Stop" ? "1" : "0") << l;
    // The choice lines carry their option list.
    EXPECT_NE(r.find("datavalue=\"3\">Night</listdata>"), std::string::npos);
    EXPECT_EQ(Reply_text_of(r, "listcount"), "14");
  }
}

TEST_F(XscrScreens, HolidayCountSetsAndClearsHolidays) {
  const std::string cfg = Tree_cmd("read_table", "table_name=\"configure\"");
  const std::string handle = Handle(cfg);
  const std::string list = Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"0\"");
  std::string line;
  for (const std::string& l : Lines(list))
    if (Attr(l, "name") == "Number of holidays") line = l;
  ASSERT_FALSE(line.empty()) << list;
  auto write = [&](int n) {
    return Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(line, "ef") +
                                 "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"0\" over=\"0\" ival=\"" +
                                 std::to_string(n) + "\" value=\"" + std::to_string(n) + "\"");
  };
  for (int h = 1; h <= 8; ++h) Db_putval(1, syst_hol_config, h);
  std::string r = write(3);
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  for (int h = 1; h <= 8; ++h) EXPECT_EQ(Db_getval(syst_hol_config, h), h <= 3 ? 1 : 0) << h;
  r = write(9);
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  for (int h = 1; h <= 8; ++h) EXPECT_EQ(Db_getval(syst_hol_config, h), h <= 3 ? 1 : 0) << h;
  // The holiday blocks shown follow the count.
  const std::string after = Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"0\"");
  EXPECT_NE(after.find("name=\"Holiday 3\""), std::string::npos);
  EXPECT_EQ(after.find("name=\"Holiday 4\""), std::string::npos);
}

TEST_F(XscrScreens, EveryWriteIsRecordedOnceWithOrWithoutAuditLines) {
  const std::string handle = Handle(Tree_cmd("read_table", "table_name=\"alarm_route\""));
  const std::string base = Creds + " tableaddress=\"" + handle + "\" index=\"0\" " + Routing_context() +
                           " enterfunc=\"" + std::to_string(EF_Line_put_value) + "\" pnum=\"" +
                           std::to_string(acfg_action_dly) + "\" bnum=\"0\" over=\"0\"";
  const int before = Audit_records();
  std::string r = Tree_cmd("write_list", base + " ival=\"30\" value=\"30\"");
  ASSERT_NE(r.find("Success"), std::string::npos) << r;
  EXPECT_EQ(Audit_records(), before + 1);
  r = Tree_cmd("write_list", base + " ival=\"45\" value=\"45\" audit2=\"Delay\"");
  ASSERT_NE(r.find("Success"), std::string::npos) << r;
  EXPECT_EQ(Audit_records(), before + 2);
  // A refused value records nothing.
  r = Tree_cmd("write_list", base + " fval=\"4.5\" value=\"4.5\"");
  ASSERT_NE(r.find("Failed"), std::string::npos) << r;
  EXPECT_EQ(Audit_records(), before + 2);
}

TEST_F(XscrScreens, ForgedHandlesAreRefused) {
  const std::string handle = Handle(Tree_cmd("read_table", "table_name=\"alarm_route\""));
  const std::string ef = std::to_string(EF_Line_put_value);
  const std::string ctx = Routing_context();
  struct Case {
    const char* what;
    std::string attrs;
    std::string error;
  } cases[] = {
      {"no table", "tableaddress=\"\" index=\"0\" enterfunc=\"" + ef + "\" pnum=\"" + std::to_string(acfg_action_dly) + "\"", "11"},
      {"unknown table", "tableaddress=\"99\" index=\"0\" enterfunc=\"" + ef + "\" pnum=\"" + std::to_string(acfg_action_dly) + "\"", "11"},
      {"tab beyond the screen", "tableaddress=\"" + handle + "\" index=\"5\" enterfunc=\"" + ef + "\"", "11"},
      {"no enter function", "tableaddress=\"" + handle + "\" index=\"0\" pnum=\"" + std::to_string(acfg_action_dly) + "\"", "11"},
      {"unbound enter function", "tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"9999\" pnum=\"" + std::to_string(acfg_action_dly) + "\"", "11"},
      {"parameter of no line", "tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + ef + "\" pnum=\"" + std::to_string(syst_auth_codes) + "\"", "11"},
      {"other enter function", "tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + std::to_string(EF_Line_put_holiday_count) + "\" pnum=\"" + std::to_string(acfg_action_dly) + "\"", "11"},
      {"item of no line", "tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + ef + "\" pnum=\"" + std::to_string(acfg_action_sel) + "\" over=\"9\"", "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int codes = Db_getval(syst_auth_codes, 2);
    std::string r = Tree_cmd("write_list", Creds + " " + ctx + " " + c.attrs + " ival=\"7\" value=\"7\"");
    EXPECT_EQ(Error(r), c.error) << r;
    EXPECT_EQ(Db_getval(syst_auth_codes, 2), codes);
  }
  // A read of a screen handle that names nothing.
  EXPECT_EQ(Error(Tree_cmd("read_list", "tableaddress=\"123456\" index=\"0\"")), "11");
  // Only a supervisor writes.
  std::string r = Tree_cmd("write_list", "acct=\"9\" auth=\"55\" tableaddress=\"" + handle + "\" index=\"0\" " + ctx +
                                        " enterfunc=\"" + ef + "\" pnum=\"" + std::to_string(acfg_action_dly) +
                                        "\" ival=\"7\" value=\"7\"");
  EXPECT_EQ(Error(r), "15");
}

// Every tab of every group through read_list, every editable line through write_list of the value
// it shows: nothing fails the request, shows "?" or leaves the line's limits.
// Reads every tab of every group; writes every editable line its own value back (each write must
// succeed); no line shows "?".
// answered (when given) collects the special types whose list answered lines, not the "no data" line.
void Walk_catalogue(int* lists_out, int* writes_out, std::set<int>* answered = nullptr) {
  auto Error = [&](const std::string& reply) { return Attr(reply, "error"); };
  auto Lines = [](const std::string& reply) {
    std::vector<std::string> out;
    for (size_t p = reply.find("<l "); p != std::string::npos; p = reply.find("<l ", p + 1))
      out.push_back(reply.substr(p, reply.find('>', p) - p));
    return out;
  };

  int lists = 0, writes = 0;
  for (int g = 1; g <= Scr_group_count; ++g) {
    const std::string handle = std::to_string(Scr_group_handle(g));
    for (int i = 0; i < int(Scr_groups[g].count); ++i) {
      SCOPED_TRACE("group " + std::to_string(g) + " tab " + std::to_string(i));
      const std::string r = Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"" + std::to_string(i) + "\"");
      if (!Scr_groups[g].tables[i] && !Scr_groups[g].groups[i]) {
        EXPECT_EQ(Error(r), "10");
        continue;
      }
      ASSERT_EQ(Error(r), "0") << r;
      ++lists;
      // The lines a special list repeats per entry (255 points of a kind in the zeroed database) are
      // written for the first entries of the tab only.
      int tab_writes = 0;
      const int t = Scr_groups[g].tables[i];
      const bool special = t != 0 && Scr_tables[t].lines == nullptr;
      if (special && answered) {
        const std::vector<std::string> shown = Lines(r);
        if (shown.size() > 1 || (shown.size() == 1 && Attr(shown[0], "name") != "No data (or not authorized)"))
          answered->insert(Scr_tables[t].count);
      }
      for (const std::string& l : Lines(r)) {
        if (special && tab_writes >= 10) break;
        EXPECT_NE(Attr(l, "name"), "?");
        EXPECT_NE(Attr(l, "value"), "?") << l;
        const std::string ef = Attr(l, "ef");
        if (ef.empty() || ef == "0" || Attr(l, "eda") != "1") continue;
        // A command whose enter function is not built yet is refused; nothing to write back.
        if (!Scr_enter_function(unsigned(std::stoul(ef)))) {
          const std::string w = Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"" + std::to_string(i) +
                                                       "\" enterfunc=\"" + ef + "\" pnum=\"" + Attr(l, "pnum") + "\" bnum=\"" +
                                                       Attr(l, "bnum") + "\" over=\"" + Attr(l, "over") + "\" value=\"0\"");
          EXPECT_EQ(Error(w), "11") << l << "\n" << w;
          continue;
        }
        const std::string w = Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"" + std::to_string(i) +
                                                     "\" enterfunc=\"" + ef + "\" pnum=\"" + Attr(l, "pnum") + "\" bnum=\"" +
                                                     Attr(l, "bnum") + "\" over=\"" + Attr(l, "over") + "\" ival=\"" +
                                                     Attr(l, "iVal") + "\" fval=\"" + Attr(l, "fVal") + "\" value=\"" +
                                                     Attr(l, "value") + "\"");
        EXPECT_EQ(Error(w), "0") << l << "\n" << w;
        EXPECT_NE(w.find("<operation>"), std::string::npos) << w;
        ++writes;
        ++tab_writes;
        // A value line reads back the value it showed (unless the stored value lay outside the line's
        // limits, as in the zeroed database of these sites: the write then stores a valid value).
        if (Attr(l, "pnum").empty() || Attr(l, "pnum") == "0") continue;
        // A communication time-out below a minute is stored as a minute.
        if (ef == std::to_string(EF_Line_put_comm_timeout) && std::stoll(Attr(l, "iVal")) < 60) continue;
        if (Attr(l, "type") == "256" && !Attr(l, "min").empty() && !Attr(l, "max").empty() &&
            (std::stoll(Attr(l, "iVal")) < std::stoll(Attr(l, "min")) ||
             std::stoll(Attr(l, "iVal")) > std::stoll(Attr(l, "max"))))
          continue;
        const std::string again = Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"" + std::to_string(i) + "\"");
        bool found = false;
        for (const std::string& a : Lines(again)) {
          if (Attr(a, "ef") != ef || Attr(a, "pnum") != Attr(l, "pnum") || Attr(a, "bnum") != Attr(l, "bnum") ||
              Attr(a, "over") != Attr(l, "over"))
            continue;
          found = true;
          EXPECT_EQ(Attr(a, "value"), Attr(l, "value")) << l << "\n" << a;
          break;
        }
        EXPECT_TRUE(found) << l;
      }
    }
  }
  *lists_out = lists;
  *writes_out = writes;
}

TEST_F(XscrScreens, WalkOfEveryTableAndEditableLine) {
  int lists = 0, writes = 0;
  Walk_catalogue(&lists, &writes);
  EXPECT_GT(lists, 100);
  EXPECT_GT(writes, 20);
}

// The same walk over a refrigeration site and an HVAC and lighting site: more lines show, and every
// one of them reads and writes back.
TEST_F(XscrScreens, WalkOfConfiguredSites) {
  struct Put {
    int pnum;
    int32_t value;
    int i1, i2;
  };
  // Special lists that answer lines (true) or only the "no data" line (false) by the objects each
  // site has: a list of objects the site lacks must not answer lines either.
  struct Answers {
    int type;
    bool lines;
  };
  const std::vector<std::vector<Answers>> answers = {
      {{502, true}, {594, true}, {558, false}, {521, false}, {524, false}},
      {{558, true}, {597, true}, {521, false}, {524, false}},
      {{558, true}, {521, true}, {524, true}},
  };
  const std::vector<std::vector<Put>> sites = {
      {{refr_num_of_racks, 2, 0, 0}, {refr_rack_exists, 1, 1, 0}, {refr_rack_exists, 1, 2, 0},
       {refr_num_of_sctn_grps_per_rack, 2, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {refr_sctn_grp_index, 2, 1, 2},
       {rfct_num_of_circuits, 2, 1, 0}, {rfcp_num_of_comp, 2, 1, 0}, {rfcd_cond_style, 1, 1, 0},
       {rfct_defr_type, 1, 1, 1}},
      {{hvac_num_of_ahu, 2, 0, 0}, {hvcl_num_of_cool_stages, 2, 1, 0}, {hvht_aux_type, 1, 1, 0},
       {hvht_num_of_aux_heat_stages, 1, 1, 0}, {lite_num_of_zones, 2, 0, 0}, {lite_num_of_relays, 2, 1, 0},
       {emon_num_of_meters, 1, 0, 0}},
      // Networked devices: a rack of a pack controller, a circuit of case controllers, a unit of a
      // networked controller, a networked meter, relay and variable outputs.
      {{refr_num_of_racks, 1, 0, 0}, {refr_rack_exists, 1, 1, 0}, {refr_type_of_rack, 2, 1, 0},
       {refr_num_of_sctn_grps_per_rack, 1, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {rfct_num_of_circuits, 1, 1, 0},
       {rfct_type, 6, 1, 1}, {hvac_num_of_ahu, 1, 0, 0}, {hvac_cntl_mthd, 7, 1, 0}, {emon_num_of_meters, 1, 0, 0},
       {emon_is_an_emon, 5, 1, 0}, {mis_ro_count, 1, 0, 0}, {mis_vo_count, 1, 0, 0}},
  };
  int walked = 0;
  for (const std::vector<Put>& site : sites) {
    SCOPED_TRACE("site " + std::to_string(walked));
    std::memset(Db_ram, 0, Db_ram_size);
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(1, audt_next_bnum);
    for (const Put& p : site) {
      const int rc = p.i2 ? Gl_putval(p.value, p.pnum, p.i1, p.i2)
                          : p.i1 ? Gl_putval(p.value, p.pnum, p.i1) : Gl_putval(p.value, p.pnum);
      ASSERT_LE(rc, AOKDON) << p.pnum;
    }
    int lists = 0, writes = 0;
    std::set<int> answered;
    Walk_catalogue(&lists, &writes, &answered);
    EXPECT_GT(lists, 100);
    EXPECT_GT(writes, 20);
    for (const Answers& a : answers[size_t(walked)])
      EXPECT_EQ(answered.count(a.type) != 0, a.lines) << "special type " << a.type;
    ++walked;
  }
}
}  // namespace

namespace {
// The suction group's settings screen, reached as a client does: read_table for the group of a
// rack (field kind 2), read_list of its Settings tab (the group's compressors and the pack's oil
// equipment), write_list of the oil pump's cut-in line.
TEST_F(XscrScreens, SuctionSetpointIsWrittenThroughItsLine) {
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  // Display units psi, degrees F and foot-candles: values are shown as stored.
  Db_putval(1, syst_mmiunits_pres);
  Db_putval(3, syst_mmiunits_temp);
  Db_putval(20, syst_mmiunits_lite);
  const std::string tabs = Tree_cmd("read_table", "nodetype=\"255\" combo=\"2\" arg1=\"1\"");
  ASSERT_EQ(Error(tabs), "0") << tabs;
  const std::string handle = Handle(tabs);
  EXPECT_EQ(Labels(tabs), (std::vector<std::string>{"Status", "Settings", "Service", "Optimization"}));
  const std::string list = Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"1\" nodetype=\"255\" combo=\"2\" arg1=\"1\"");
  std::string line;
  for (const std::string& l : Lines(list))
    if (Label(l) == "Oil Pump Cutin") line = l;
  ASSERT_FALSE(line.empty()) << list;
  auto write = [&](const std::string& v) {
    return Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"1\" nodetype=\"255\" combo=\"2\" arg1=\"1\" enterfunc=\"" +
                                 Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"0\" over=\"0\" fval=\"" +
                                 v + "\" value=\"" + v + "\"");
  };
  std::string r = write("42.5\" audit2=\"Oil Pump Cutin");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_FLOAT_EQ(Db_getfval(rfcp_oil_pump_ci_sp, 1), 42.5f);
  // The record names the group and the tab, then the change as sent and as stored now.
  const int rows = Format_audit_line(Audit_newest(), 0);
  std::string record;
  for (int i = 0; i < rows; ++i) record += std::string(Audit_view_rows[i]) + "|";
  EXPECT_NE(record.find("- Settings(via Web/XML)"), std::string::npos) << record;
  EXPECT_NE(record.find("42.5 -> 42.5"), std::string::npos) << record;
  // Beyond the line's upper limit: refused, nothing written.
  r = write("6000");
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  EXPECT_FLOAT_EQ(Db_getfval(rfcp_oil_pump_ci_sp, 1), 42.5f);
}
}  // namespace

namespace {
// Settings of the objects a client selects: each line is found on the screen the object's field kind
// chooses, written in display units, and lands in the object's own element.
// A misc sensor's settings are its board point's: name, offset, number of alarms and each alarm's
// rows, shown by the alarm's level.
TEST_F(XscrScreens, MiscSensorSettingsAreItsBoardPoints) {
  Db_putval(1, mis_si_count);
  Db_putval(5, mis_si, 1);
  ASSERT_EQ(Db_puts("Walk-in temp", anlg_name, BPINDEX, 5), AOK);
  Db_setdefault(acfg_enable, ALL);  // every alarm configuration slot free
  Db_setdefault(almm_anlg_alarm_index, ALL, ALL);
  Dimlist ctx{};
  ctx[DK_NTYPE] = 2;
  ctx[DK_MISSI] = 1;
  auto build = [&] { return Build_menu_lines(&Scr_tables[T_MISC_SENSORS], ctx, Scr_lines, -1, -1, 1); };
  auto labels = [&](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
    return out;
  };
  auto put = [&](Line_record line, int32_t ival, const char* text = "") {
    line.ival = ival;
    Copy_text(line.format_text, text, sizeof line.format_text - 1);
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  };
  ASSERT_EQ(build(), 3);
  EXPECT_EQ(labels(3), (std::vector<std::string>{"Name", "Offset", "Alarms"}));
  EXPECT_NE(std::string(Scr_lines[0].value).find("Walk-in temp"), std::string::npos) << Scr_lines[0].value;
  EXPECT_EQ(put(Scr_lines[0], 0, "Freezer 2"), 0);
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, anlg_name, BPINDEX, 5);
  EXPECT_STREQ(name, "Freezer 2");
  // Two alarms: a level row each; the line takes at most three (a fourth is refused by the line's
  // limits, which write_list applies).
  EXPECT_EQ(Scr_lines[2].max, 3);
  EXPECT_EQ(put(Scr_lines[2], 2), 0);
  EXPECT_EQ(Db_getval(anlg_alarm_count, BPINDEX, 5), 2);
  ASSERT_EQ(build(), 5);
  EXPECT_EQ(labels(5), (std::vector<std::string>{"Name", "Offset", "Alarms", "Alarm 1", "Alarm 2"}));
  EXPECT_STREQ(Scr_lines[3].value, "Disabled");
  // Alarm 1 at Normal opens its limit, delay and action rows; Log Only drops the action.
  EXPECT_EQ(put(Scr_lines[3], 2), 0);
  ASSERT_EQ(build(), 13);
  EXPECT_EQ(labels(13), (std::vector<std::string>{"Name", "Offset", "Alarms", "Alarm 1", "Type", "Limit", "Delay",
                                                  "Units", "From", "To", "Days", "Action", "Alarm 2"}));
  EXPECT_STREQ(Scr_lines[3].value, "Normal");
  // The alarm's schedule is written into its own entry.
  EXPECT_EQ(put(Scr_lines[8], 730), 0);
  EXPECT_EQ(put(Scr_lines[9], 1815), 0);
  EXPECT_EQ(Db_getval(list_sched_on, 1), 730);
  EXPECT_EQ(Db_getval(list_sched_off, 1), 1815);
  ASSERT_EQ(build(), 13);
  EXPECT_EQ(Scr_lines[8].ival, 730);
  EXPECT_EQ(Scr_lines[9].ival, 1815);
  // The type: the sensor's "above" alarm becomes its "below" alarm; a type the sensor has not is
  // refused.
  EXPECT_EQ(Scr_lines[4].ival, 0);
  EXPECT_STREQ(Scr_lines[4].value, "Alarm if above");
  EXPECT_EQ(put(Scr_lines[4], 1), 0);
  const int32_t slot = Db_getval(almm_anlg_alarm_index, 5, 1);
  ASSERT_LT(slot, 65535);
  EXPECT_EQ(Db_getval(acfg_lookup, slot + 1), 74);
  ASSERT_EQ(build(), 13);
  EXPECT_EQ(Scr_lines[4].ival, 1);
  EXPECT_STREQ(Scr_lines[4].value, "Alarm if below");
  EXPECT_EQ(Scr_lines[8].ival, 730);
  EXPECT_NE(put(Scr_lines[4], 2), 0);
  EXPECT_EQ(Db_getval(acfg_lookup, slot + 1), 74);
  // The days the alarm is checked, written into its own entry.
  EXPECT_EQ(put(Scr_lines[10], 0x3e), 0);
  EXPECT_EQ(Db_getval(list_sched_days, 1), 0x3e);
  ASSERT_EQ(build(), 13);
  EXPECT_EQ(Scr_lines[10].ival, 0x3e);
  EXPECT_EQ(put(Scr_lines[3], 1), 0);
  ASSERT_EQ(build(), 12);
  EXPECT_EQ(labels(12)[7], "Units");
  EXPECT_EQ(labels(12)[10], "Days");
  // Without a misc point in the context nothing is written.
  ctx[DK_MISSI] = 0;
  EXPECT_NE(put(Scr_lines[0], 0, "Other"), 0);
  Db_gets(name, anlg_name, BPINDEX, 5);
  EXPECT_STREQ(name, "Freezer 2");
}

// A misc on/off input's alarm type chooses its alarm: on, off or a count of cycles (which opens its
// A misc variable output's and a misc relay's alarm take the rows of a sensor's and an input's: the
// type, the check hours and days, in the same order; the hours are written into the alarm's entry.
TEST_F(XscrScreens, MiscOutputAlarmsListTheirTypeAndHours) {
  struct Case {
    int table, count_pnum, point_pnum, ntype, slot_kind, index_pnum;
    std::vector<std::string> alarm_rows;
  } cases[] = {
      {T_MISC_VOS, mis_vo_count, mis_vo, 3, DK_MISVO, almm_anlg_alarm_index,
       {"Alarm 1", "Type", "Limit", "Delay", "Units", "From", "To", "Days", "Action"}},
      {T_MISC_RELAYS, mis_ro_count, mis_ro, 1, DK_MISRO, almm_digi_alarm_index,
       {"Alarm 1", "Type", "Delay", "Units", "From", "To", "Days", "Action"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Db_putval(1, c.count_pnum);
    Db_putval(6, c.point_pnum, 1);
    Db_setdefault(acfg_enable, ALL);
    Db_setdefault(c.index_pnum, ALL, ALL);
    Dimlist ctx{};
    ctx[DK_NTYPE] = c.ntype;
    ctx[c.slot_kind] = 1;
    auto labels = [&] {
      const int n = Build_menu_lines(&Scr_tables[c.table], ctx, Scr_lines, -1, -1, 1);
      std::vector<std::string> out;
      for (int i = 0; i < n; ++i) out.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
      return out;
    };
    auto put = [&](const std::string& label, int32_t ival) {
      const std::vector<std::string> shown = labels();
      for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == label) {
          Line_record line = Scr_lines[i];
          line.ival = ival;
          return int(Scr_run_enter(Scr_enter_function(line.put_fn), &line));
        }
      return -1;
    };
    EXPECT_EQ(put("Alarms", 1), 0);
    EXPECT_EQ(put("Alarm 1", 2), 0);  // Normal
    const std::vector<std::string> shown = labels();
    const auto alarm = std::find(shown.begin(), shown.end(), "Alarm 1");
    ASSERT_NE(alarm, shown.end());
    EXPECT_EQ(std::vector<std::string>(alarm, shown.end()), c.alarm_rows);
    EXPECT_EQ(put("From", 615), 0);
    ASSERT_LT(Db_getval(c.index_pnum, 6, 1), 65535);
    EXPECT_EQ(Db_getval(list_sched_on, 1), 615);
  }
}

// Cycles row); each shows as the type it was given.
TEST_F(XscrScreens, MiscInputAlarmTypeChoosesItsAlarm) {
  Db_putval(1, mis_oi_count);
  Db_putval(6, mis_oi, 1);
  Db_setdefault(acfg_enable, ALL);
  Db_setdefault(almm_digi_alarm_index, ALL, ALL);
  ASSERT_EQ(Db_putval(1, digi_alarm_count, BPINDEX, 6), AOK);
  Dimlist ctx{};
  ctx[DK_NTYPE] = 0;
  ctx[DK_MISOI] = 1;
  auto build = [&] { return Build_menu_lines(&Scr_tables[T_MISC_INPUTS], ctx, Scr_lines, -1, -1, 1); };
  // The last line of a label: the alarm's "Type", below the input's own.
  auto line = [&](const char* label) -> Line_record* {
    const int n = build();
    for (int i = n - 1; i >= 0; --i)
      if (std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")) == label) return &Scr_lines[i];
    return nullptr;
  };
  auto put = [&](const char* label, int32_t ival) {
    Line_record* l = line(label);
    if (!l) return -1;
    Line_record copy = *l;
    copy.ival = ival;
    return int(Scr_run_enter(Scr_enter_function(copy.put_fn), &copy));
  };
  ASSERT_EQ(put("Alarm 1", 2), 0);
  ASSERT_NE(line("Type"), nullptr);
  struct Case {
    int type, code;
    const char* text;
    bool cycles;
  } cases[] = {{1, 83, "Alarm if OFF", false}, {2, 84, "Cycles", true}, {0, 82, "Alarm if ON", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(put("Type", c.type), 0);
    const int32_t slot = Db_getval(almm_digi_alarm_index, 6, 1);
    ASSERT_LT(slot, 65535);
    EXPECT_EQ(Db_getval(acfg_lookup, slot + 1), c.code);
    const Line_record* type = line("Type");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->ival, c.type);
    EXPECT_STREQ(type->value, c.text);
    EXPECT_EQ(line("Cycles") != nullptr, c.cycles);
  }
  // A type the input has not is refused and changes nothing.
  EXPECT_NE(put("Type", 3), 0);
  EXPECT_EQ(Db_getval(acfg_lookup, Db_getval(almm_digi_alarm_index, 6, 1) + 1), 82);
}

// A rail heat controller's settings are read and written for the controller the request names,
// each relay's duty-cycle rows for that relay (the row's item number).
TEST_F(XscrScreens, RailSettingsFollowTheNamedController) {
  Db_putval(0, rail_use_adaptive, 1);
  Db_putval(2, rail_relay_count, 1);
  Db_putval(30, rail_duty_cycle, 1);
  Db_putval(40, rail_duty_cycle, 2);
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_RAIL)) +
                         "\" index=\"1\" nodetype=\"255\" combo=\"19\" arg1=\"1\"";
  std::vector<std::string> list = Lines(Tree_cmd("read_list", at));
  EXPECT_EQ(Attr(Line_named(list, "Number of relays"), "iVal"), "2") << Line_named(list, "Number of relays");
  // One lower duty-cycle row per relay present, each reading its relay's value.
  std::vector<std::string> duty;
  for (const std::string& l : list)
    if (Label(l) == "Duty Cycle &lt;") duty.push_back(l);
  ASSERT_EQ(duty.size(), 2u);
  EXPECT_EQ(Attr(duty[0], "iVal"), "30");
  EXPECT_EQ(Attr(duty[1], "over"), "2");
  EXPECT_EQ(Attr(duty[1], "iVal"), "40");
  const std::string r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(duty[1], "ef") + "\" pnum=\"" +
                                              Attr(duty[1], "pnum") + "\" bnum=\"0\" over=\"2\" ival=\"55\" value=\"55\"");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rail_duty_cycle, 2), 55);
  EXPECT_EQ(Db_getval(rail_duty_cycle, 1), 30);
  // Adaptive control hides the relay count; no relays hide the duty-cycle rows.
  Db_putval(1, rail_use_adaptive, 1);
  Db_putval(0, rail_relay_count, 1);
  list = Lines(Tree_cmd("read_list", at));
  EXPECT_TRUE(Line_named(list, "Number of relays").empty());
  EXPECT_TRUE(Line_named(list, "Duty Cycle &lt;").empty());
  EXPECT_FALSE(Line_named(list, "Dewpoint method").empty());
}

TEST_F(XscrScreens, ObjectSettingsLandInTheirObject) {
  // Rack 1 with suction groups 1 and 2, two circuits on group 2.
  ASSERT_LE(Gl_putval(2, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfsg_night_setbk_enabl, 2), AOKDON);  // group 2's setback offset shows
  ASSERT_LE(Gl_putval(1, rfsu_cntl_enabl, 1), AOKDON);         // rack 1's subcooler cut-in shows
  ASSERT_LE(Gl_putval(2, rfct_num_of_circuits, 2), AOKDON);
  ASSERT_LE(Gl_putval(0, rfct_type, 2, 2), AOKDON);  // a circuit of its own control
  ASSERT_LE(Gl_putval(1, rfct_temp_cntl_enabl, 2, 2), AOKDON);  // that controls its temperature
  // An air-cooled condenser whose fans follow a temperature target (its target line shows).
  ASSERT_LE(Gl_putval(1, rfcd_cond_style, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, rfcd_cntl_mthd, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, rfcd_cntl_sensor_type, 1), AOKDON);
  Db_putval(1, syst_mmiunits_pres);
  Db_putval(3, syst_mmiunits_temp);
  Db_putval(20, syst_mmiunits_lite);
  struct Case {
    const char* object;  // request attributes naming the object
    int group;           // screen group, 0: the one read_table chooses for the object
    int tab;
    const char* label;
    const char* value;
    int pnum;
    int i1, i2;          // the element written
    float stored;
  } cases[] = {
      {"combo=\"12\" arg1=\"2\"", G_CFG_SUCTION, 0, "Setpoint", "55.5", rfsg_target_psi, 2, 0, 55.5f},
      {"combo=\"12\" arg1=\"2\"", G_CFG_SUCTION, 0, "Night setback offset", "4", rfsg_sched_setbk_offset_sp, 2, 0, 4.0f},
      {"combo=\"4\" arg1=\"2\" arg2=\"2\" isconfigure=\"1\"", 0, 1, "Circuit Target Temp", "-12.5", rfct_target_temp, 2, 2, -12.5f},
      {"combo=\"1\" arg1=\"1\" isconfigure=\"1\"", 0, 0, "Cond Target Temp", "95", rfcd_target_temp, 1, 0, 95.0f},
      {"combo=\"12\" arg1=\"1\"", G_CFG_RECEIVER, 0, "Cutin", "70", rfsu_cntl_ci_sp, 1, 0, 70.0f},
      {"combo=\"26\" arg1=\"2\"", G_CFG_COMPRESSORS, 0, "Oil Pump Cutin", "95", rfcp_oil_pump_ci_sp, 1, 0, 95.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string object = std::string("nodetype=\"255\" ") + c.object;
    std::string handle = std::to_string(Scr_group_handle(c.group));
    if (!c.group) handle = Handle(Tree_cmd("read_table", object));
    const std::string at = "tableaddress=\"" + handle + "\" index=\"" + std::to_string(c.tab) + "\" " + object;
    const std::string list = Tree_cmd("read_list", at);
    std::string line;
    for (const std::string& l : Lines(list))
      if (Label(l) == c.label) line = l;
    ASSERT_FALSE(line.empty()) << list;
    const std::string r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" +
                                                Attr(line, "pnum") + "\" bnum=\"0\" over=\"0\" fval=\"" + c.value +
                                                "\" value=\"" + c.value + "\"");
    EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
    EXPECT_FLOAT_EQ(c.i2 ? Db_getfval(c.pnum, c.i1, c.i2) : Db_getfval(c.pnum, c.i1), c.stored);
    // The list read again shows the new value.
    for (const std::string& l : Lines(Tree_cmd("read_list", at)))
      if (Label(l) == c.label) { EXPECT_FLOAT_EQ(std::stof(Attr(l, "fVal")), c.stored) << l; }
  }
}
}  // namespace

namespace {
// The general show-if tests, each with the settings that flip it, read for the object in the line's
// context; and the two shared helpers at their edges.
TEST_F(XscrScreens, GeneralShowIfTestsFollowTheirSettings) {
  Dimlist ctx{};
  ctx[DK_GSP] = 2;
  struct Case {
    const char* what;
    unsigned code;
    int over;
    std::function<void()> set;
    bool shown;
  } cases[] = {
      {"back door closed", SI_Back_door_open, 0, [] { back_door_open = 0; }, false},
      {"back door open", SI_Back_door_open, 0, [] { back_door_open = 1; }, true},
      {"closed test, door open", SI_Back_door_closed, 0, [] { back_door_open = 1; }, false},
      {"never", SI_Never_shown_broadcast, 0, [] {}, false},
      {"always", SI_Always_shown, 0, [] {}, true},
      {"holiday 3 configured", SI_Holiday_configured_at_row, 3, [] { Db_putval(1, syst_hol_config, 3); }, true},
      {"holiday 4 not", SI_Holiday_configured_at_row, 4, [] { Db_putval(0, syst_hol_config, 4); }, false},
      {"daylight saving off", SI_Dst_enabled, 0, [] { Db_putval(0, syst_dst_enable); }, false},
      {"daylight saving on", SI_Dst_enabled, 0, [] { Db_putval(1, syst_dst_enable); }, true},
      {"weather time 0", SI_Weather_time_positive, 0, [] { Db_putval(0, wthr_time); }, false},
      {"weather time 1200", SI_Weather_time_positive, 0, [] { Db_putval(1200, wthr_time); }, true},
      {"defrost schedule", SI_Gsp_usage_4_or_5, 0, [] { Db_putval(5, gsp_usage, 2); }, true},
      {"other schedule", SI_Gsp_usage_4_or_5, 0, [] { Db_putval(3, gsp_usage, 2); }, false},
      {"3 schedules cover row 3", SI_Gsp_sched_times_cover_row, 3,
       [] { Db_putval(3, gsp_usage, 2); Db_putval(0, gsp_sched_ctrl, 2); Db_putval(3, gsp_sched_num, 2); }, true},
      {"3 schedules, row 4", SI_Gsp_sched_times_cover_row, 4, [] {}, false},
      {"digital control hides the times", SI_Gsp_sched_times_cover_row, 1, [] { Db_putval(1, gsp_sched_ctrl, 2); }, false},
      {"digital delays", SI_Gsp_digital_delays_on, 0, [] {}, true},
      {"stagger interval", SI_Gsp_stagger_interval_on, 0,
       [] { Db_putval(4, gsp_usage, 2); Db_putval(1, gsp_def_auto_stagger, 2); }, true},
      {"calculate line needs stagger off", SI_Gsp_calculate_line_on, 1, [] { Db_putval(0, gsp_sched_ctrl, 2); }, false},
      {"calculate line", SI_Gsp_calculate_line_on, 1, [] { Db_putval(0, gsp_def_auto_stagger, 2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    Line_record line{};
    line.over = uint16_t(c.over);
    line.context = ctx;
    EXPECT_EQ(Scr_show_function(c.code)(&line) != 0, c.shown);
  }
  // A block of repeated rows keeps the rows of the configured items only; a list whose every row
  // is hidden answers the "no data" line.
  for (int h = 1; h <= 8; ++h) Db_putval(0, syst_hol_config, h);
  Db_putval(0, syst_dst_enable);
  int n = Build_menu_lines(&Scr_tables[T_TIME], ctx, Scr_lines, -1, -1, 1);
  const int without = n;
  Db_putval(1, syst_hol_config, 1);
  Db_putval(1, syst_hol_config, 2);
  n = Build_menu_lines(&Scr_tables[T_TIME], ctx, Scr_lines, -1, -1, 1);
  EXPECT_EQ(n, without + 2 * 7);
  const Menu_table hidden_only = {1, 0, 1, 0, Scr_tables[T_TIME].lines + 71, 0, 0, 0, 0, 0, 40};
  Db_putval(0, syst_hol_config, 8);
  ASSERT_EQ(Scr_tables[T_TIME].lines[71].show_if, SI_Holiday_configured_at_row);
  EXPECT_EQ(Build_menu_lines(&hidden_only, ctx, Scr_lines, -1, -1, 1), 1);
  EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)");
  // The helpers: a misc point type or index out of range, a node outside 1..162 or without a
  // description.
  Line_record line{};
  line.context = ctx;
  ctx[DK_NTYPE] = 4;
  ctx[DK_MISOI] = 1;
  EXPECT_EQ(Misc_point_number(&line), 0);
  ctx[DK_NTYPE] = 0;
  ctx[DK_MISOI] = 0;
  EXPECT_EQ(Misc_point_number(&line), 0);
  Db_putval(7, mis_oi, 1);
  ctx[DK_MISOI] = 1;
  EXPECT_EQ(Misc_point_number(&line), 7);
  EXPECT_EQ(Node_device_slot(0), -1);
  EXPECT_EQ(Node_device_slot(163), -1);
  EXPECT_EQ(Node_device_slot(5), -1);
}
}  // namespace

namespace {
TEST_F(XscrScreens, AccessRightsLineListsItsFourGroups) {
  Xml_root* r = Xml_new_root("l");
  ASSERT_TRUE(Scr_rights_subitems(Xml_of(r)));
  char* text = Xml_to_string(Xml_of(r));
  const std::string x = text;
  Xml_free(text);
  Xml_free_tree(r);
  EXPECT_TRUE(Golden(x,
                     "...<listdata listname=\"Configuration\" itemindex=\"1\" itemtotal=\"8\"><subitem>System</subitem>"
                     "<subitem>Authorization</subitem>...<subitem>Calculations</subitem></listdata>"
                     "<listdata listname=\"Manual Operation\" itemindex=\"2\" itemtotal=\"4\">..."
                     "<listdata listname=\"Alarms\" itemindex=\"3\" itemtotal=\"5\"><subitem>Configuration</subitem>"
                     "<subitem>Routing</subitem><subitem>Acknowledge</subitem><subitem>Clear</subitem><subitem>Log</subitem>"
                     "</listdata><listdata listname=\"Other\" itemindex=\"4\" itemtotal=\"5\"><subitem>Main history</subitem>"
                     "<subitem>Device history</subitem><subitem>Use Menu</subitem><subitem>Use USB</subitem>"
                     "<subitem>Rescan Network</subitem></listdata></l>"))
      << x;
}
}  // namespace

namespace {
TEST_F(XscrScreens, TabsShownFollowTheSelectedTabAndTheStatusScreen) {
  // The circuit configuration screen shows its first two tabs while the first is selected.
  const std::string circuits = std::to_string(Scr_group_handle(G_CFG_CIRCUITS));
  struct Case {
    int index;
    const char* tabcount;
  } cases[] = {{0, "2"}, {1, "4"}};
  for (const Case& c : cases) {
    const std::string r = Tree_cmd("read_list", "tableaddress=\"" + circuits + "\" index=\"" + std::to_string(c.index) + "\"");
    EXPECT_EQ(Reply_text_of(r.substr(r.find("<tabs")), "tabcount"), c.tabcount) << r;
  }
  // A tab beyond the screen, a nested group's tab (its tab reply), a status screen by stype.
  const std::string cfg = std::to_string(Scr_group_handle(G_CONFIGURE));
  EXPECT_EQ(Error(Tree_cmd("read_list", "tableaddress=\"" + cfg + "\" index=\"8\"")), "10");
  EXPECT_EQ(Labels(Tree_cmd("read_list", "tableaddress=\"" + cfg + "\" index=\"1\"")), std::vector<std::string>{"System"});
  EXPECT_EQ(Labels(Tree_cmd("read_status", "stype=\"7\"")), (std::vector<std::string>{"Status", "Settings", "Service"}));
  EXPECT_EQ(Error(Tree_cmd("read_status", "stype=\"8\"")), "10");
}
}  // namespace

namespace {
// The building hours name each weekday, the opening and closing labels of equal width.
TEST_F(XscrScreens, BuildingHoursNameTheirWeekdays) {
  const std::string handle = std::to_string(Scr_group_handle(G_CONFIGURE));
  const std::vector<std::string> lines = Lines(Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"0\""));
  const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE(days[d]);
    const std::string open = Line_named(lines, std::string("Open  ") + days[d]);
    const std::string close = Line_named(lines, std::string("Close ") + days[d]);
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(close.empty());
    EXPECT_EQ(Attr(open, "over"), std::to_string(d + 1));
    EXPECT_EQ(Attr(close, "pnum"), std::to_string(syst_building_hours_closed));
  }
}

// The system screen: the unit's name, the five language slots (the first fixed) and the display
// language, each written through its line.
TEST_F(XscrScreens, SystemScreenNamesTheUnitAndItsLanguages) {
  ASSERT_EQ(AOK, Db_putval(1, syst_lang_enabl, 1));  // English only
  const std::string handle = std::to_string(Scr_group_handle(G_SYSTEM));
  auto lines = [&] { return Lines(Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"0\"")); };
  auto write = [&](const std::string& line, const std::string& value) {
    return Tree_cmd("write_list", Creds + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(line, "ef") +
                                 "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"" + Attr(line, "bnum") +
                                 "\" over=\"0\" ival=\"" + value + "\" value=\"" + value + "\"");
  };
  std::vector<std::string> list = lines();
  std::vector<std::string> names;
  for (const std::string& l : list) names.push_back(Label(l));
  EXPECT_EQ(names, (std::vector<std::string>{"Store Name", "Region 1", "Region 2", "Unit Name",
                                             "Press to clear the database", "Preferences",
                                             "Pressure", "Temperature", "Date", "Time", "Light Level", "Language",
                                             "Enabled 1", "Enabled 2", "Enabled 3", "Enabled 4", "Enabled 5",
                                             "Display", "Color for old controller data"}));
  // A language line reports the position of its language among its choices; its value names it.
  EXPECT_EQ(Attr(Line_named(list, "Enabled 1"), "eda"), "0");
  EXPECT_EQ(Attr(Line_named(list, "Enabled 1"), "value"), "English");
  EXPECT_EQ(Attr(Line_named(list, "Enabled 2"), "eda"), "1");
  EXPECT_EQ(Attr(Line_named(list, "Enabled 2"), "value"), " ");

  std::string r = write(Line_named(list, "Unit Name"), "Back room");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(name, syst_vqc74_name);
  EXPECT_STREQ(name, "Back room");

  // German into the second slot, then the slot emptied again.
  r = write(Line_named(list, "Enabled 2"), "3");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 1);
  list = lines();
  EXPECT_EQ(Attr(Line_named(list, "Enabled 2"), "value"), "German");
  r = write(Line_named(list, "Enabled 2"), std::to_string(LANG_NONE));
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 0);
  // A language beyond the list is refused before anything changes.
  r = write(Line_named(list, "Enabled 2"), "16");
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 0);
  // The display language: the client is told the new language and asked to reset.
  r = write(Line_named(list, "Display"), "0");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_NE(r.find("set_disp_lang=\"0\""), std::string::npos) << r;
  EXPECT_NE(r.find("askreset=\"1\">Reset now</message>"), std::string::npos) << r;
}

// Settings of compressors, suction groups, circuits, lighting zones, leak detectors, misc relays and
// outputs, HVAC units by their control method, the history log, the internet, alarm suspension and
// the site's object counts: each choice or number line lands in the object the request names.
TEST_F(XscrScreens, ChoiceSettingsLandInTheirObject) {
  ASSERT_LE(Gl_putval(2, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, rfct_num_of_circuits, 2), AOKDON);
  ASSERT_LE(Gl_putval(0, rfct_type, 2, 2), AOKDON);
  struct Case {
    int group, tab;  // group 0: the one read_table chooses for the object
    const char* object;
    const char* label;
    int value;
    int pnum, i1, i2;
  } cases[] = {
      {G_CFG_COMPRESSORS, 0, "combo=\"26\" arg1=\"2\"", "Compressor proof", 2, rfcp_proof_type, 2, 0},
      {G_CFG_COMPRESSORS, 0, "combo=\"26\" arg1=\"2\"", "Oil Heater", 1, rfcp_oil_htr_cntl_enabl, 1, 0},
      {G_CFG_COMPRESSORS, 0, "combo=\"26\" arg1=\"2\"", "Discharge", 1, rfcp_dsch_psi_sfty_enabl, 1, 0},  // the rack's
      {G_CFG_SUCTION, 0, "combo=\"12\" arg1=\"2\"", "Float based on", 2, rfsg_float_on_type, 2, 0},
      {0, 1, "combo=\"4\" arg1=\"2\" arg2=\"2\" isconfigure=\"1\"", "Fixture Type", 3, rfct_fixture_type_num, 2, 2},
      {0, 1, "combo=\"4\" arg1=\"2\" arg2=\"2\" isconfigure=\"1\"", "Leak Detector", 1, rfct_leak_monitor, 2, 2},
      {G_LIGHT_ZONE, 1, "combo=\"7\" arg1=\"3\"", "Photocell type", 1, lite_photo_type, 3, 0},
      {G_LEAK_DETECTOR, 1, "combo=\"13\" arg1=\"2\"", "Alarm Relay", 1, glob_leak_alarm_relay_enable, 2, 0},
      {G_MISC_RELAY, 1, "combo=\"16\" arg1=\"2\"", "Min on", 30, mis_ro_min_ontime, 2, 0},
      {G_MISC_VO, 1, "combo=\"18\" arg1=\"2\"", "Override point", 5, mis_vo_digi_override_point, 2, 0},
      {G_MISC_VO, 1, "combo=\"18\" arg1=\"2\"", "Control Sensor", 7, mis_vo_si_control_point, 2, 0},
      // An HVAC unit of control method 1 (the A tables) and one of method 3 (the two-line tables).
      {G_HVAC_UNIT, 1, "combo=\"6\" arg1=\"2\"", "Fan type", 1, hvfn_fan_type, 2, 0},
      {G_HVAC_UNIT, 2, "combo=\"6\" arg1=\"2\"", "Num of cooling stages", 3, hvcl_num_of_cool_stages, 2, 0},
      {G_HVAC_UNIT, 2, "combo=\"6\" arg1=\"3\"", "Number of zone sensors", 2, hvac_num_zone_sensors, 3, 0},
      // Site-wide settings: the history log and the internet.
      {G_HISTORY, 0, "", "Backup interval", 10, hist_backup_interval, 0, 0},
      {G_HISTORY, 0, "", "Case controller scan time", 6, hist_scc_scan_time, 0, 0},
      {G_MESSAGES, 0, "", "Use Internet", 1, ethe_use_internet, 0, 0},
      {G_ALARMS, 4, "", "Suspend Alarms", 1, acfg_suspend, 0, 0},
      {G_CONTROL, 0, "", "Sensors", 4, mis_si_count, 0, 0},
  };
  Db_putval(3, mis_ro_count);   // the misc tables show only while their points exist
  Db_putval(3, mis_vo_count);
  Db_putval(3, lite_num_of_zones);  // so do the lighting and leak detector settings
  Db_putval(2, glob_leak_number_of_detectors);
  Db_putval(3, hvac_num_of_ahu);
  Db_putval(1, hvac_cntl_mthd, 2);
  Db_putval(3, hvac_cntl_mthd, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string object = std::string("nodetype=\"255\" ") + c.object;
    const std::string handle =
        c.group ? std::to_string(Scr_group_handle(c.group)) : Handle(Tree_cmd("read_table", object));
    const std::string at = "tableaddress=\"" + handle + "\" index=\"" + std::to_string(c.tab) + "\" " + object;
    const std::string line = Line_named(Lines(Tree_cmd("read_list", at)), c.label);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(Attr(line, "eda"), "1");
    const std::string v = std::to_string(c.value);
    const std::string r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" +
                                                Attr(line, "pnum") + "\" bnum=\"0\" over=\"0\" ival=\"" + v +
                                                "\" value=\"" + v + "\"");
    EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
    EXPECT_EQ(c.i2 ? Db_getval(c.pnum, c.i1, c.i2) : c.i1 ? Db_getval(c.pnum, c.i1) : Db_getval(c.pnum), c.value);
    EXPECT_EQ(Attr(Line_named(Lines(Tree_cmd("read_list", at)), c.label), "iVal"), v);
  }
}
}  // namespace

namespace {
// The audit title of a write on a networked pack controller's screen names the parameter group
// under the list cursor as the client's group list counts them: hidden groups are not counted.
TEST_F(XscrScreens, AuditTitleNamesTheGroupTheClientSaw) {
  // A database of defaults, whose board-point tables can allocate the controller's node.
  Db_clear(1, nullptr);
  Rebuild_bdpt_tables();
  Db_putval(1234, syst_auth_codes, 1);
  Db_putval(50, syst_acct_codes, 1, 1);
  Db_putval(1, audt_next_bnum);
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, refr_type_of_rack, 1), AOKDON);
  if (Db_getval(rfgn_pack, 1) == 0) { ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_pack, 1)); }
  const int node = Db_getval(rfgn_pack, 1);
  ASSERT_GT(node, 0);
  Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);
  // Device slot 0: four groups, the third hidden.
  Device_slot& d = dev_slots[0];
  d.installed = 1;
  d.category = 2;
  d.num_group = 4;
  const char* groups[4] = {"Suction", "Condenser", "Hidden", "Service"};
  for (int g = 0; g < 4; ++g) {
    std::snprintf(d.dev.group_text[g], 31, "%s", groups[g]);
    std::snprintf(d.user.group_text[g], 31, "%s", groups[g]);
  }
  d.group_data[2] = 1;
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_SUCTION_GROUP)) +
                         "\" index=\"1\" nodetype=\"255\" combo=\"12\" stype=\"3\" arg1=\"1\" group=\"2\"";
  const std::string line = Line_named(Lines(Tree_cmd("read_list", at)), "Cycle time");
  ASSERT_FALSE(line.empty());
  const std::string r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" +
                                              Attr(line, "pnum") + "\" bnum=\"0\" over=\"0\" ival=\"8\" value=\"8\" audit2=\"Cycle time\"");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  const int rows = Format_audit_line(Audit_newest(), 0);
  std::string record;
  for (int i = 0; i < rows; ++i) record += std::string(Audit_view_rows[i]) + "|";
  EXPECT_NE(record.find("Service(via Web/XML)"), std::string::npos) << record;
  EXPECT_EQ(record.find("Hidden"), std::string::npos) << record;
  Clear_device_slot(0);
}
}  // namespace

namespace {
// The HVAC unit's Fan, Cooling, Heating and Other tabs list the settings of the table its control
// method chooses, for the unit of the screen context; a networked controller (method 7) has none.
TEST_F(XscrScreens, HvacTabsListTheSettingsOfTheUnitsMethod) {
  Db_putval(3, hvac_num_of_ahu);
  Db_putval(1, hvac_cntl_mthd, 1);
  Db_putval(3, hvac_cntl_mthd, 2);
  Db_putval(7, hvac_cntl_mthd, 3);
  Db_puts("Deli", hvac_unit_name, 1);
  Db_puts("Sales", hvac_unit_name, 2);
  using Names = std::vector<std::string>;
  const Names pair = {"Name", "Number of zone sensors"};
  struct Case {
    int unit, tab;
    Names shown;  // lines shown whatever the unit's other settings (in order)
  } cases[] = {
      {1, 1, {"Name", "Fan type"}},
      // The sensor that controls the cooling stages shows only while there are stages.
      {1, 2, {"Name", "Num of cooling stages", "Number of zone sensors"}},
      {1, 3, {"Name", "Heat reclaim stages", "Aux heat type", "Number of zone sensors"}},
      // The reclaim and auxiliary heat used in dehumidification, and its night setback, show only
      // while the unit has them (dehumidifies).
      {1, 4, {"Name", "Dehumidification", "Ambient Lockout"}},
      {2, 1, pair}, {2, 2, pair}, {2, 3, pair}, {2, 4, pair},
      {3, 1, {"No data (or not authorized)"}}, {3, 4, {"No data (or not authorized)"}},
  };
  const int tabs[] = {0, T_HVAC_FAN, T_HVAC_COOLING, T_HVAC_HEATING, T_HVAC_OTHER};
  Dimlist ctx{};
  for (const Case& c : cases) {
    SCOPED_TRACE("unit " + std::to_string(c.unit) + " tab " + std::to_string(c.tab));
    ctx[DK_AH] = c.unit;
    const int n = Build_menu_lines(&Scr_tables[tabs[c.tab]], ctx, Scr_lines, -1, -1, 1);
    Names all, names;
    for (int i = 0; i < n; ++i) all.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
    for (const std::string& l : all)
      if (std::find(c.shown.begin(), c.shown.end(), l) != c.shown.end()) names.push_back(l);
    EXPECT_EQ(names, c.shown);
    if (c.unit == 2) { EXPECT_EQ(all, pair); }
    if (c.unit < 3) { EXPECT_STREQ(Scr_lines[0].value, c.unit == 1 ? "Deli" : "Sales"); }
  }
}
}  // namespace

namespace {
// The Control screen: the number of racks creates racks, each rack's lines show while the site has
// it, and each line writes its own rack.
TEST_F(XscrScreens, ControlScreenListsEachRackOfTheSite) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CONTROL)) + "\" index=\"0\"";
  auto lines = [&] { return Lines(Tree_cmd("read_list", at)); };
  auto write = [&](const std::string& line, const std::string& value) {
    return Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") +
                                 "\" bnum=\"0\" over=\"" + Attr(line, "over") + "\" ival=\"" + value + "\" value=\"" +
                                 value + "\"");
  };
  auto count = [](const std::vector<std::string>& list, const std::string& name) {
    return std::count_if(list.begin(), list.end(), [&](const std::string& l) { return Label(l) == name; });
  };
  auto of_rack = [](const std::vector<std::string>& from, const std::string& name, const std::string& rack) {
    for (const std::string& l : from)
      if (Label(l) == name && Attr(l, "over") == rack) return l;
    return std::string();
  };
  std::vector<std::string> list = lines();
  EXPECT_EQ(count(list, "Rack label"), 0);
  std::string r = write(Line_named(list, "Number of racks"), "2");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(refr_num_of_racks), 2);
  list = lines();
  EXPECT_EQ(count(list, "Rack label"), 2);
  EXPECT_EQ(count(list, "Refrigerant"), 2);
  EXPECT_EQ(count(list, "Oil type"), 2);
  EXPECT_EQ(Attr(of_rack(list, "Rack label", "2"), "value"), "B");
  // The second rack's refrigerant line writes rack 2 only.
  std::string second;
  for (const std::string& l : list)
    if (Label(l) == "Refrigerant" && Attr(l, "over") == "2") second = l;
  ASSERT_FALSE(second.empty());
  const int first = Db_getval(refr_refrigerant, 1);
  r = write(second, "5");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(refr_refrigerant, 2), 5);
  EXPECT_EQ(Db_getval(refr_refrigerant, 1), first);
  // Rack 2's two suction groups each list their circuits; a write reaches its own group only.
  ASSERT_LE(Gl_putval(2, refr_num_of_sctn_grps_per_rack, 2), AOKDON);
  Db_putval(3, refr_sctn_grp_index, 2, 1);
  Db_putval(4, refr_sctn_grp_index, 2, 2);
  Db_putval(6, rfct_num_of_circuits, 3);
  list = lines();
  std::vector<std::string> circuits;
  for (const std::string& l : list)
    if (Label(l).rfind("Circuits of group ", 0) == 0 && Attr(l, "over") == "2") circuits.push_back(l);
  ASSERT_EQ(circuits.size(), 2u);
  EXPECT_EQ(Label(circuits[0]), "Circuits of group 1");
  EXPECT_EQ(Attr(circuits[0], "over"), "2");
  EXPECT_EQ(Attr(circuits[0], "value").find('6') != std::string::npos, true) << circuits[0];
  r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(circuits[1], "ef") + "\" pnum=\"" +
                            Attr(circuits[1], "pnum") + "\" bnum=\"" + Attr(circuits[1], "bnum") + "\" over=\"2\" ival=\"3\" value=\"3\"");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 4), 3);
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 3), 6);
  // Phase-loss monitoring is set per rack; a monitored rack opens its shutdown line.
  EXPECT_EQ(count(list, "Monitor phase loss"), 2);
  EXPECT_EQ(count(list, "Shutdown on phase loss"), 0);
  r = write(of_rack(list, "Monitor phase loss", "2"), "1");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(refr_mntr_phloss_enabl, 2), 1);
  EXPECT_EQ(Db_getval(refr_mntr_phloss_enabl, 1), 0);
  list = lines();
  EXPECT_EQ(count(list, "Shutdown on phase loss"), 1);
  r = write(of_rack(list, "Shutdown on phase loss", "2"), "1");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(refr_shut_on_phloss_enabl, 2), 1);
  EXPECT_EQ(Db_getval(refr_shut_on_phloss_enabl, 1), 0);
  // More racks than a site may have: refused, nothing changes.
  r = write(Line_named(list, "Number of racks"), "13");
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(refr_num_of_racks), 2);
}
}  // namespace

namespace {
// The site's phase-loss monitors, humidity and dew-point sensors are one count each for the whole
// controller: the Control screen lists each once (not once per unit) while the site has a unit, a
// write changes the site's count, and the humidity and dew-point sensors keep to their shared inputs.
TEST_F(XscrScreens, ControlScreenListsTheSiteSensorCountsOnce) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CONTROL)) + "\" index=\"0\"";
  auto lines = [&] { return Lines(Tree_cmd("read_list", at)); };
  auto write = [&](const std::string& line, const std::string& value) {
    return Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") +
                                 "\" bnum=\"0\" over=\"" + Attr(line, "over") + "\" ival=\"" + value + "\" value=\"" +
                                 value + "\"");
  };
  const char* const names[] = {"Phase loss monitors", "Humidity sensors", "Dewpoint sensors"};
  std::vector<std::string> list = lines();
  for (const char* name : names) EXPECT_TRUE(Line_named(list, name).empty()) << name << ": no unit yet";
  ASSERT_EQ(Db_putval(3, hvac_num_of_ahu), AOK);
  list = lines();
  for (const char* name : names) {
    int shown = 0;
    for (const std::string& l : list) shown += Label(l) == name;
    EXPECT_EQ(shown, 1) << name;
  }
  const std::string humidity = Line_named(list, "Humidity sensors");
  EXPECT_EQ(Attr(humidity, "pnum"), std::to_string(hvac_num_humi_sensors));
  ASSERT_EQ(Db_putval(6, hvac_num_dept_sensors), AOK);
  std::string r = write(humidity, "3");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(hvac_num_humi_sensors), 3);
  r = write(humidity, "40");  // 40 beside 6 dew-point sensors: more than the 45 inputs
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(hvac_num_humi_sensors), 3);
}
}  // namespace

namespace {
// The site dew point on the Control screen: its method shows while the site has a rack and opens the
// humidity or the dew-point sensor choice; each choice is the site's (the first element, which the
// refrigeration control reads) and names its choice.
TEST_F(XscrScreens, SiteDewpointLinesFollowTheMethod) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CONTROL)) + "\" index=\"0\"";
  auto lines = [&] { return Lines(Tree_cmd("read_list", at)); };
  auto write = [&](const std::string& name, int value) {
    const std::string line = Line_named(lines(), name);
    EXPECT_FALSE(line.empty()) << name;
    const std::string v = std::to_string(value);
    return Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") +
                                 "\" bnum=\"" + Attr(line, "bnum") + "\" over=\"" + Attr(line, "over") + "\" ival=\"" + v +
                                 "\" value=\"" + v + "\"");
  };
  EXPECT_TRUE(Line_named(lines(), "Dewpoint method").empty());
  ASSERT_LE(Gl_putval(1, refr_num_of_racks), AOKDON);
  Db_putval(2, hvac_num_humi_sensors);
  Db_putval(2, hvac_num_dept_sensors);
  struct Case {
    int method;
    bool humidity, dewpoint;
  } cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
  for (const Case& c : cases) {
    EXPECT_NE(write("Dewpoint method", c.method).find("Success"), std::string::npos) << c.method;
    EXPECT_EQ(Db_getval(rfct_dewpoint_method), c.method);
    const std::vector<std::string> list = lines();
    EXPECT_EQ(Attr(Line_named(list, "Dewpoint method"), "iVal"), std::to_string(c.method));
    EXPECT_EQ(!Line_named(list, "Humidity").empty(), c.humidity) << c.method;
    EXPECT_EQ(!Line_named(list, "Dewpoint").empty(), c.dewpoint) << c.method;
  }
  // Each choice is the site's one setting and shows its text.
  struct Choice {
    int method;
    const char* line;
    int pnum, value;
    const char* text;
  } choices[] = {{1, "Humidity", rfct_humi_calc_method, 0, "Min Humidity"},
                 {1, "Humidity", rfct_humi_calc_method, 2, "Average"},
                 {2, "Dewpoint", rfct_dept_sensor_to_use, 1, "Max dewpoint"}};
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.text);
    Db_putval(c.method, rfct_dewpoint_method);
    EXPECT_NE(write(c.line, c.value).find("Success"), std::string::npos);
    EXPECT_EQ(Db_getval(c.pnum), c.value);
    const std::string line = Line_named(lines(), c.line);
    EXPECT_EQ(Attr(line, "iVal"), std::to_string(c.value));
    EXPECT_EQ(Attr(line, "value"), c.text);
  }
}
}  // namespace

namespace {
// The circuit's setup screen shows the lines that its settings open: defrost, dual temperature,
// antisweat and leak lines each appear with the setting that needs them.
TEST_F(XscrScreens, CircuitSetupShowsTheLinesItsSettingsOpen) {
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_num_of_circuits, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, rfct_type, 1, 1), AOKDON);
  const std::string object = "nodetype=\"255\" combo=\"4\" arg1=\"1\" arg2=\"1\" isconfigure=\"1\"";
  const std::string at = "tableaddress=\"" + Handle(Tree_cmd("read_table", object)) + "\" index=\"1\" " + object;
  auto shown = [&](const std::string& name) { return !Line_named(Lines(Tree_cmd("read_list", at)), name).empty(); };
  struct Case {
    int pnum;
    const char* line;  // shown only while pnum holds a nonzero value
  } cases[] = {
      {rfct_defr_type, "Termination"},       {rfct_defr_type, "Drip down delay"},
      {rfct_defr_type, "Use min defrost time"}, {rfct_dual_temp_enable, "Alternate Target"},
      {rfct_dual_temp_enable, "Alternate Range"}, {rfct_antisweat_enable, "Analog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_LE(Gl_putval(0, c.pnum, 1, 1), AOKDON);
    EXPECT_FALSE(shown(c.line));
    ASSERT_LE(Gl_putval(1, c.pnum, 1, 1), AOKDON);
    EXPECT_TRUE(shown(c.line));
    ASSERT_LE(Gl_putval(0, c.pnum, 1, 1), AOKDON);
  }
  // Digital antisweat shows its settings and cycle; analog hides them.
  ASSERT_LE(Gl_putval(1, rfct_antisweat_enable, 1, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, rfct_antisweat_digi_anlg, 1, 1), AOKDON);
  EXPECT_TRUE(shown("High setting"));
  EXPECT_TRUE(shown("Antisweat cycle time"));
  ASSERT_LE(Gl_putval(1, rfct_antisweat_digi_anlg, 1, 1), AOKDON);
  EXPECT_FALSE(shown("High setting"));
  EXPECT_FALSE(shown("Antisweat cycle time"));
}
}  // namespace

namespace {
// The communication screens: the service messages, contacts, secret codes, alarm connections and
// the routing list of the output channels.
TEST_F(XscrScreens, CommunicationScreensListTheirLines) {
  struct Case {
    int table;
    int rows;
  } cases[] = {{T_MESSAGES, 12}, {T_CONTACTS, 16}, {T_SECRET, 37}, {T_CONNECTIONS, 147}, {T_ROUTING_LIST, 35}};
  for (const Case& c : cases) EXPECT_EQ(Scr_tables[c.table].count, c.rows) << c.table;
  // Messages: ten numbered lines and the command that clears them all.
  for (int k = 1; k <= 10; ++k) ASSERT_EQ(Db_puts(("note " + std::to_string(k)).c_str(), comm_service_msg, k), AOK);
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_MESSAGES)) + "\" index=\"1\"";
  std::vector<std::string> list = Lines(Tree_cmd("read_list", at));
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(Attr(Line_named(list, "Message 10"), "value").substr(0, 7), "note 10");
  const std::string clear = Line_named(list, "Clear Messages");
  ASSERT_FALSE(clear.empty());
  std::string r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(clear, "ef") + "\" pnum=\"0\" bnum=\"0\" over=\"0\"");
  EXPECT_NE(r.find("Success"), std::string::npos) << r;
  for (int k = 1; k <= 10; ++k) {
    char text[DB_REQ_TEXT] = "x";
    Db_gets(text, comm_service_msg, k);
    EXPECT_STREQ(text, "") << k;
  }
  // Contacts: each of the four keeps its own name, number and address.
  const std::string contacts = "tableaddress=\"" + std::to_string(Scr_group_handle(G_MESSAGES)) + "\" index=\"2\"";
  list = Lines(Tree_cmd("read_list", contacts));
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(Label(list[12]), "Contact 4");
  const std::string phone = list[14];
  r = Tree_cmd("write_list", Creds + " " + contacts + " enterfunc=\"" + Attr(phone, "ef") + "\" pnum=\"" + Attr(phone, "pnum") +
                            "\" bnum=\"4\" over=\"0\" value=\"555-0104\"");
  EXPECT_NE(r.find("Success"), std::string::npos) << r;
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, comm_contact_phone, 4);
  EXPECT_STREQ(text, "555-0104");
  Db_gets(text, comm_contact_phone, 3);
  EXPECT_STREQ(text, "");
}

// Passwords and codes show as a mask, are never sent in the clear and are changed only by a text
// that is no mask; an audited change records no value.
TEST_F(XscrScreens, SecretsShowAMaskAndAreWrittenOnly) {
  back_door_open = 1;
  ASSERT_EQ(Db_puts("hunter7", syst_auth_cs_pass, 2), AOK);
  Db_putval(86421, syst_auth_codes, 2);
  Db_putval(47, syst_acct_codes, 2, 1);
  Db_putval(97531, syst_auth_view_password);
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_MESSAGES)) + "\" index=\"3\"";
  const std::string reply = Tree_cmd("read_list", at);
  ASSERT_EQ(Error(reply), "0") << reply;
  for (const char* clear : {"hunter7", "86421", "97531", "1234"}) EXPECT_EQ(reply.find(clear), std::string::npos) << clear;
  const std::vector<std::string> list = Lines(reply);
  ASSERT_EQ(list.size(), 37u);
  EXPECT_EQ(Label(list[7]), "Complete Sys");
  int masked = 0;
  for (const std::string& l : list) {
    if (Attr(l, "value") != "*****") continue;
    ++masked;
    EXPECT_EQ(Attr(l, "iVal"), "0") << l;
  }
  EXPECT_EQ(masked, 1 + 3 * 7);
  auto write = [&](const std::string& line, const std::string& value, const std::string& extra = "") {
    return Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") +
                                 "\" bnum=\"" + Attr(line, "bnum") + "\" over=\"" + Attr(line, "over") + "\" value=\"" +
                                 value + "\"" + extra);
  };
  const std::string pass = list[9], code = list[10], account = list[11];
  struct Case {
    std::string line, value;
    bool ok;
    std::function<bool()> stored;
  } cases[] = {
      {pass, "*****", true, [] { char t[DB_REQ_TEXT]; Db_gets(t, syst_auth_cs_pass, 2); return std::string(t) == "hunter7"; }},
      {pass, "newpass", true, [] { char t[DB_REQ_TEXT]; Db_gets(t, syst_auth_cs_pass, 2); return std::string(t) == "newpass"; }},
      {code, "*****", true, [] { return Db_getval(syst_auth_codes, 2) == 86421; }},
      {code, "12a", false, [] { return Db_getval(syst_auth_codes, 2) == 86421; }},
      {code, "123456", false, [] { return Db_getval(syst_auth_codes, 2) == 86421; }},
      {code, "4455", true, [] { return Db_getval(syst_auth_codes, 2) == 4455; }},
      {account, "100", false, [] { return Db_getval(syst_acct_codes, 2, 1) == 47; }},
      {account, "12", true, [] { return Db_getval(syst_acct_codes, 2, 1) == 12; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Label(c.line) + " " + c.value);
    const std::string r = write(c.line, c.value);
    EXPECT_NE(r.find(c.ok ? "Success" : "Failed"), std::string::npos) << r;
    EXPECT_TRUE(c.stored());
  }
  // The audit record of a new password holds the screen but not the password.
  const int before = Audit_records();
  ASSERT_NE(write(pass, "zebra99", " audit2=\"Password\"").find("Success"), std::string::npos);
  EXPECT_EQ(Audit_records(), before + 1);
  const int rows = Format_audit_line(Audit_newest(), 0);
  for (int i = 0; i < rows; ++i) EXPECT_EQ(std::string(Audit_view_rows[i]).find("zebra99"), std::string::npos);
}

// The connections screen shows the phone lines and network connections in use, a schedule's times
// when it is used and the e-mail settings of the networks that send e-mail.
TEST_F(XscrScreens, ConnectionsFollowTheConnectionsInUse) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CFG_ALARMS)) + "\" index=\"0\"";
  auto shown = [&](const std::string& name) { return !Line_named(Lines(Tree_cmd("read_list", at)), name).empty(); };
  Db_putval(1, acfg_comm_num_phones);
  Db_putval(2, acfg_comm_num_nets);
  Db_putval(0, comm_ethernet_type, 4);  // network 1 sends e-mail
  Db_putval(1, comm_ethernet_type, 5);
  Db_putval(1, comm_phone_sched_type, 1, 2);
  struct Case {
    const char* line;
    bool shown;
  } cases[] = {
      {"Phone Connection 1", true}, {"Phone Connection 2", false}, {"Network Connection 2", true},
      {"Network Connection 3", false}, {"Schedule 2", true}, {"From", true}, {"E-Mail Configuration", true},
      {"Recipient 5", true}, {"Port", true},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.line), c.shown) << c.line;
  // One schedule in use shows one block of times; network 2 alone (no e-mail) hides the e-mail rows.
  const std::vector<std::string> list = Lines(Tree_cmd("read_list", at));
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const std::string& l) { return Label(l) == "From"; }), 1);
  Db_putval(1, comm_ethernet_type, 4);
  EXPECT_FALSE(shown("E-Mail Configuration"));
  // A recipient is written for its own network.
  Db_putval(0, comm_ethernet_type, 5);
  std::string rec;
  for (const std::string& l : Lines(Tree_cmd("read_list", at)))
    if (Label(l) == "Recipient 3") rec = l;
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(Attr(rec, "bnum"), "2");
  const std::string r = Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(rec, "ef") + "\" pnum=\"" +
                                              Attr(rec, "pnum") + "\" bnum=\"2\" over=\"3\" value=\"ops@example.org\"");
  EXPECT_NE(r.find("Success"), std::string::npos) << r;
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, acfg_email_send_to, 2, 3);
  EXPECT_STREQ(text, "ops@example.org");
}

// The time server rows: the choice of name or address while DNS is used without DHCP, then both
// servers by name or by address; each row writes its own server.
TEST_F(XscrScreens, TimeServersAreGivenByNameOrByAddress) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_MESSAGES)) + "\" index=\"0\"";
  EXPECT_EQ(Scr_tables[T_INTERNET].count, 35);
  Db_putval(1, ethe_use_internet);
  Db_putval(1, ethe_ntp);
  struct Case {
    int dns, dhcp, by_name;
    bool choice, names, addresses;
  } cases[] = {
      {1, 0, 0, true, false, true},  {1, 0, 1, true, true, false}, {1, 1, 1, false, true, false},
      {0, 0, 1, false, false, true}, {0, 1, 0, false, false, true},
  };
  for (const Case& c : cases) {
    Db_putval(c.dns, ethe_using_dns);
    Db_putval(c.dhcp, ethe_using_dhcp);
    Db_putval(c.by_name, ethe_ntp_server_by_name);
    const std::vector<std::string> list = Lines(Tree_cmd("read_list", at));
    const std::string tag = std::to_string(c.dns) + std::to_string(c.dhcp) + std::to_string(c.by_name);
    EXPECT_EQ(!Line_named(list, "Server by name").empty(), c.choice) << tag;
    for (const char* name : {"Server name 1", "Server name 2"}) EXPECT_EQ(!Line_named(list, name).empty(), c.names) << tag << name;
    for (const char* name : {"IP Address 1", "IP Address 2"})
      EXPECT_EQ(!Line_named(list, name).empty(), c.addresses) << tag << name;
  }
  // With NTP off no time server row shows.
  Db_putval(0, ethe_ntp);
  EXPECT_TRUE(Line_named(Lines(Tree_cmd("read_list", at)), "NTP Server").empty());
  Db_putval(1, ethe_ntp);
  // Each row writes and shows its own server.
  auto write = [&](const std::string& name, const std::string& value) {
    const std::string line = Line_named(Lines(Tree_cmd("read_list", at)), name);
    EXPECT_FALSE(line.empty()) << name;
    return Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") +
                                 "\" bnum=\"" + Attr(line, "bnum") + "\" over=\"" + Attr(line, "over") + "\" ival=\"" + value + "\" value=\"" + value + "\"");
  };
  Db_putval(1, ethe_using_dns);
  Db_putval(0, ethe_using_dhcp);
  Db_putval(1, ethe_ntp_server_by_name);
  EXPECT_NE(write("Server name 2", "ntp.example.org").find("Success"), std::string::npos);
  Db_putval(0, ethe_ntp_server_by_name);
  EXPECT_NE(write("IP Address 1", "10.0.0.7").find("Success"), std::string::npos);
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, ethe_cfg_ntp_server_nm, 2);
  EXPECT_STREQ(text, "ntp.example.org");
  Db_gets(text, ethe_cfg_ntp_server_nm, 1);
  EXPECT_STREQ(text, "");
  Db_gets(text, ethe_cfg_ntp_server, 1);
  EXPECT_STREQ(text, "10.0.0.7");
  Db_gets(text, ethe_cfg_ntp_server, 2);
  EXPECT_STRNE(text, "10.0.0.7");
  EXPECT_EQ(Attr(Line_named(Lines(Tree_cmd("read_list", at)), "IP Address 1"), "value"), "10.0.0.7");
  // Choosing the name through its row shows the name rows at once.
  EXPECT_NE(write("Server by name", "1").find("Success"), std::string::npos);
  EXPECT_EQ(Db_getval(ethe_ntp_server_by_name), 1);
  EXPECT_EQ(Attr(Line_named(Lines(Tree_cmd("read_list", at)), "Server name 2"), "value"), "ntp.example.org");
}

// The Comm screen's printer rows show while the printer is used and read and write connection 8,
// the printer channel's connection; a schedule's hours show while that schedule is in use.
TEST_F(XscrScreens, PrinterRowsAreTheSettingsOfItsConnection) {
  Dimlist ctx{};
  auto rows = [&] {
    std::vector<Line_record> out;
    const int n = Build_menu_lines(&Scr_tables[T_COMM], ctx, Scr_lines, -1, -1, 1);
    for (int i = 0; i < n; ++i) out.push_back(Scr_lines[i]);
    return out;
  };
  auto find = [](const std::vector<Line_record>& list, int pnum, int over = 0) -> const Line_record* {
    for (const Line_record& l : list)
      if (l.pnum == pnum && l.over == over) return &l;
    return nullptr;
  };
  Db_putval(0, acfg_comm_use_printer);
  EXPECT_EQ(find(rows(), comm_alarm_language), nullptr);
  Db_putval(1, acfg_comm_use_printer);
  Db_putval(3, comm_alarm_language, 8);
  Db_putval(0, comm_alarm_language, 7);
  Db_putval(1, comm_phone_sched_type, 8, 2);
  std::vector<Line_record> list = rows();
  for (int pnum : {int(comm_phone_baud), int(comm_phone_date_format), int(comm_phone_time_format),
                   int(comm_phone_dial_delay_sp)})
    EXPECT_NE(find(list, pnum), nullptr) << pnum;
  const Line_record* language = find(list, comm_alarm_language);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->ival, 3);
  EXPECT_EQ(find(list, comm_phone_sched_start, 1), nullptr);
  ASSERT_NE(find(list, comm_phone_sched_start, 2), nullptr);
  EXPECT_EQ(find(list, comm_phone_sched_start, 3), nullptr);
  EXPECT_STREQ(find(list, comm_phone_sched_type, 3)->name + std::strspn(find(list, comm_phone_sched_type, 3)->name, " "),
               "Schedule 3");
  // Writes land at connection 8 only.
  struct Write {
    int pnum, over, value;
  } writes[] = {{comm_alarm_language, 0, 2}, {comm_phone_sched_start, 2, 730}, {comm_phone_baud, 0, 4}};
  for (const Write& w : writes) {
    SCOPED_TRACE(w.pnum);
    const std::vector<Line_record> now = rows();
    const Line_record* shown = find(now, w.pnum, w.over);
    ASSERT_NE(shown, nullptr);
    Line_record line = *shown;
    line.ival = w.value;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(w.over ? Db_getval(w.pnum, 8, w.over) : Db_getval(w.pnum, 8), w.value);
    EXPECT_NE(w.over ? Db_getval(w.pnum, 7, w.over) : Db_getval(w.pnum, 7), w.value);
  }
}

// The routing list: the column header, then one line per output channel, each opening the channel
// it names; the channel's user name or fixed name by the setting; the alarm logger's lines last.
TEST_F(XscrScreens, RoutingListNamesEachChannelItOpens) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CFG_ALARMS)) + "\" index=\"2\"";
  Db_putval(0, acfg_action_show_what);
  ASSERT_EQ(Db_puts("Compressors", acfg_action_use, 1), AOK);
  std::vector<std::string> list = Lines(Tree_cmd("read_list", at));
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(Label(list[3]), "Component");
  EXPECT_EQ(Attr(list[3], "value").substr(0, 6), "Action");
  // Last the alarm logger, which opens no channel.
  EXPECT_EQ(Label(list[19]), "Alarm logger mode");
  EXPECT_EQ(Label(list[20]), "Logger Address");
  list.resize(19);
  // After the channels the key of the action column: the action digits.
  EXPECT_EQ(Label(list.back()), "Action");
  EXPECT_EQ(Attr(list.back(), "value"), "12345678");
  list.pop_back();
  for (size_t i = 4; i < list.size(); ++i) {
    char name[Xml_text_max] = "";
    Channel_name_text(name, Route_line_channel(int(i)));
    EXPECT_EQ(Label(list[i]), name) << i;
  }
  EXPECT_EQ(Label(list[9]), "Front LED");
  EXPECT_EQ(Label(list[11]), "Int. relay");
  // A channel without actions shows dashes in its columns.
  EXPECT_NE(Attr(list[5], "value").find("---"), std::string::npos) << list[5];
  // User names: the relay's usage text, a phone's connection name, else the fixed name.
  Db_putval(1, acfg_action_show_what);
  ASSERT_EQ(Db_puts("Office", comm_phone_name, 2), AOK);
  list = Lines(Tree_cmd("read_list", at));
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(Label(list[4]), "Compressors");
  EXPECT_EQ(Label(list[5]), "Relay B");
  EXPECT_EQ(Label(list[13]), "Office");
  EXPECT_EQ(Label(list[12]), "Phone 1");
}
}  // namespace

namespace {
// The stored status, manual, schedule and point screens, built as read_list builds them for a
// selection context: the labels shown (without their indent) and the value of a label.
class XscrObjectScreens : public XscrScreens {
 protected:
  Dimlist ctx{};
  std::vector<std::string> Build(int table) {
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
    return out;
  }
  // The built line with a label (the first one), or null.
  static const Line_record* Shown(const std::vector<std::string>& labels, const std::string& label) {
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == label) return &Scr_lines[i];
    return nullptr;
  }
  static int Count(const std::vector<std::string>& labels, const std::string& label) {
    return int(std::count(labels.begin(), labels.end(), label));
  }
  // A board point allocated for element `index` of a point parameter (after Free_all_points): its
  // point index.
  static void Free_all_points() { Db_setdefault(dbsy_nclass_ntype, ALL, ALL); }
  static int Allocate(int pnum, int index, int32_t address) {
    EXPECT_EQ(Db_putval(BP_ALLOCATE, pnum, index), AOK);
    Bdpt bp{};
    Db_get_bdpt(&bp, pnum, index);
    Db_poke(Bp_kind[bp.kind].pnum[0], bp.bpidx - 1, address);  // an address: the point is configured
    return bp.bpidx;
  }
};

// A status line of a sensor is listed only while the object the context chose has that sensor
// configured (here the suction group's pressure point); the group's state comes through its own
// formatter and the compressor rows follow the group's compressor count.
TEST_F(XscrObjectScreens, SuctionStatusFollowsTheGroupsOwnPoints) {
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, refr_num_of_sctn_grps_per_rack, 2), AOKDON);
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  std::vector<std::string> labels = Build(T_SG_STATUS);
  EXPECT_EQ(Count(labels, "Suction"), 0);
  ASSERT_NE(Shown(labels, "Status"), nullptr);
  Free_all_points();
  Allocate(rfsg_sctn_psi, 1, 257);
  labels = Build(T_SG_STATUS);
  const Line_record* suction = Shown(labels, "Suction");
  ASSERT_NE(suction, nullptr);
  EXPECT_EQ(suction->eda, 0);
  EXPECT_EQ(suction->bnum, rfsg_sctn_psi);
  ctx[DK_SG] = 2;
  EXPECT_EQ(Shown(Build(T_SG_STATUS), "Suction"), nullptr);
  ctx[DK_SG] = 1;
  ASSERT_LE(Gl_putval(2, rfcp_num_of_comp, 1), AOKDON);
  labels = Build(T_SG_STATUS);
  EXPECT_NE(Shown(labels, "Compressor 2 status"), nullptr);
  EXPECT_EQ(Shown(labels, "Compressor 3 status"), nullptr);
}

// Manual operation: the HVAC controller's commands stand under their headings, each command's item
// the command it sends (the fan commands only for the controller kind that takes them, none here); a
// case controller offers only what its controller supports (none here).
TEST_F(XscrObjectScreens, ManualOperationListsTheCommands) {
  ASSERT_LE(Gl_putval(1, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 1;
  const std::vector<std::string> labels = Build(T_HVACNET_MANUAL);
  EXPECT_EQ(labels, (std::vector<std::string>{"Mode", "Press for auto operation", "Press for heating", "Press for cooling",
                                              "Press to turn off"}));
  for (int i : {1, 2, 3, 4}) {
    EXPECT_EQ(Scr_lines[i].put_fn, EF_Line_hvac_mode);
    EXPECT_EQ(Scr_lines[i].over, i);
    EXPECT_EQ(Scr_lines[i].eda, 1);
  }
  for (int i = 0; i < Scr_lines_hvac_manual_count; ++i) {
    if (Scr_lines_hvac_manual[i].put_fn == EF_Line_hvac_fan) {
      EXPECT_EQ(Scr_lines_hvac_manual[i].show_if, SI_Node_is_dt000axx);
    }
  }
  EXPECT_EQ(Build(T_EVAPGEN_MANUAL), (std::vector<std::string>{"No data (or not authorized)"}));
}

// A generic schedule shows its defrost start times for usage 4 and 5 and its on/off schedules for
// any other usage, as many as its schedule count.
TEST_F(XscrObjectScreens, ScheduleLinesFollowUsageAndCount) {
  ASSERT_LE(Gl_putval(1, gsp_count), AOKDON);
  ctx[DK_GSP] = 1;
  ASSERT_LE(Gl_putval(3, gsp_sched_num, 1), AOKDON);
  struct Case {
    int usage;
    int defrosts, schedules;
  } cases[] = {{1, 0, 3}, {3, 0, 3}, {4, 3, 0}, {5, 3, 0}};
  for (const Case& c : cases) {
    ASSERT_LE(Gl_putval(c.usage, gsp_usage, 1), AOKDON);
    const std::vector<std::string> labels = Build(T_SCHEDULES);
    SCOPED_TRACE("usage " + std::to_string(c.usage));
    EXPECT_EQ(Count(labels, "Defrost#3"), c.defrosts ? 1 : 0) << ::testing::PrintToString(labels);
    EXPECT_EQ(Count(labels, "Defrost#4"), 0);
    EXPECT_EQ(Count(labels, "On"), c.schedules);
    EXPECT_EQ(Count(labels, "Sched 3"), c.schedules ? 1 : 0);
    EXPECT_EQ(Count(labels, "Sched 4"), 0);
    EXPECT_EQ(Count(labels, "Auto stagger"), c.defrosts ? 1 : 0);
  }
  // The on time of schedule 2 is written into schedule 2 of this schedule.
  ASSERT_LE(Gl_putval(1, gsp_usage, 1), AOKDON);
  const std::vector<std::string> labels = Build(T_SCHEDULES);
  int on = 0, at = -1;
  for (size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == "On" && ++on == 2) at = int(i);
  ASSERT_GE(at, 0);
  Line_record line = Scr_lines[at];
  line.ival = 730;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
  EXPECT_EQ(Db_getval(gsp_sched_ontime, 1, 2), 730);
  EXPECT_EQ(Db_getval(gsp_sched_ontime, 1, 1), 0);
}

// The status rows of live plant values show what their object's plant state gives: a cooling
// stage's target with its state, the gas valve's heating target, the time left of a timed-on zone,
// a circuit's leak level, the oil state of the compressor the rows above chose (only while the
// group monitors oil) and the condenser's split valve; none of them is the stored element of the row.
TEST_F(XscrObjectScreens, StatusRowsShowTheirPlantValues) {
  ASSERT_EQ(Db_putval(3, syst_mmiunits_temp), AOK);
  ctx[DK_AH] = 1;
  ctx[DK_LZ] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
  ctx[DK_CP] = 1;
  ctx[DK_RK] = 1;
  const std::string deg = "\xB0" "F   ";
  struct Case {
    const char* what;
    int table;
    const char* label;
    std::function<void()> setup;
    std::string value;
  } cases[] = {
      {"cooling stage 1", T_HVAC_STATUS, "Stage 1",
       [] {
         ASSERT_EQ(Db_putval(2, hvcl_num_of_cool_stages, 1), AOK);
         ASSERT_EQ(Db_putfval(62.0, hvcl_target, 1, 1), AOK);
         ASSERT_EQ(Db_putval(1, hvac_cool_status, 1, 1), AOK);
       },
       "62.0" + deg + Get_list_phrase(LIS_COOLING_STATUS, 1)},
      {"gas valve", T_HVAC_STATUS, "Gas Valve",
       [] {
         ASSERT_EQ(Db_putval(2, hvht_aux_type, 1), AOK);
         ASSERT_EQ(Db_putfval(69.0, hvht_aux_target, 1, 1), AOK);
         ASSERT_EQ(Db_putval(1, hvac_aux_heat_status, 1, 1), AOK);
       },
       "69.0" + deg + Get_list_phrase(LIS_HEAT_STATUS, 1)},
      {"zone timed on", T_ZONE_STATUS, "Timeout after",
       [] {
         ASSERT_EQ(Db_putval(9, lite_zone_status, 1), AOK);
         ASSERT_EQ(Db_putval(100000, syst_current_tot_sec), AOK);
         ASSERT_EQ(Db_putval(103725, lite_timed_on_stop, 1), AOK);
       },
       "01:02:05"},
      {"zoned leak detector", T_EVAP_STATUS, "Leak",
       [] {
         ASSERT_EQ(Db_putval(1, rfct_leak_monitor, 1, 1), AOK);
         ASSERT_EQ(Db_putval(1, glob_leak_type, 1), AOK);
         ASSERT_EQ(Db_putval(2, rfct_leak_zone_monitor, 1, 1), AOK);
         ASSERT_EQ(Db_putfval(35.0, glob_leak_zone_ppm, 1, 2), AOK);
       },
       "35ppm"},
      {"oil input", T_SG_STATUS, "Oil Pressure",
       [] {
         ASSERT_LE(Gl_putval(1, rfcp_num_of_comp, 1), AOKDON);
         ASSERT_EQ(Db_putval(1, rfcp_oil_mntr_enabl, 1), AOK);
       },
       "OK"},
      {"split valve on", T_COND_STATUS, "Split",
       [this] {
         ASSERT_EQ(Db_putval(1, rfcd_cond_style, 1), AOK);
         ASSERT_EQ(Db_putval(1, rfcd_air_split_valve_enabl, 1), AOK);
         ASSERT_EQ(Db_putval(0, rfcd_split_method, 1), AOK);
         Free_all_points();
         const int valve = Allocate(rfcd_split_vlv, 1, 257);
         ASSERT_EQ(Db_putval(1, digi_current_value, BPINDEX, valve), AOK);
       },
       "On"},
  };
  for (const Case& c : cases) {
    c.setup();
    const std::vector<std::string> labels = Build(c.table);
    const Line_record* line = Shown(labels, c.label);
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_EQ(std::string(line->value), c.value) << c.what;
    EXPECT_EQ(line->eda, 0) << c.what;
  }
  // The oil line stands only for a group that monitors oil.
  ASSERT_EQ(Db_putval(0, rfcp_oil_mntr_enabl, 1), AOK);
  EXPECT_EQ(Shown(Build(T_SG_STATUS), "Oil Pressure"), nullptr);
}

// The TQC controller screen shows what the controller the Snmp list chose reports about itself, read
// only: here its LON address, host name and free heap.
TEST_F(XscrObjectScreens, TqcControllerScreenShowsWhatItReports) {
  ASSERT_EQ(Db_putval(1, smgt_tqc_show_idx), AOK);
  ASSERT_EQ(Db_putval(77, smgt_tqc_lon_address, 1), AOK);
  ASSERT_EQ(Db_putval(77, smgt_tqc_nonpnu_rsv, 3, 5), AOK);
  ASSERT_EQ(Db_putval(4096, smgt_tqc_nonpnu_int, 3, 8), AOK);
  ASSERT_EQ(Db_puts("tqc-north", smgt_tqc_nonpnu_str, 3, 2), AOK);
  const std::vector<std::string> labels = Build(T_SNMP_TQC);
  EXPECT_EQ(labels, (std::vector<std::string>{"TQC Controls", "TQC IP Address", "TQC Host Name", "TQC MAC Address",
                                              "TQC LON Address", "TQC Major Version", "TQC Minor Version",
                                              "TQC Order Head", "TQC Order Tail", "TQC Software Version",
                                              "TQC Heap Total", "TQC Heap Free", "TQC Heap Low Water",
                                              "TQC Netpages Free", "TQC Netpages Low Water", "TQC Flash Writes", "",
                                              "Press for refreshing"}));
  struct Case {
    const char* label;
    const char* value;
  } cases[] = {{"TQC LON Address", "77"}, {"TQC Host Name", "tqc-north"}, {"TQC Heap Free", "4096"}, {"TQC Heap Total", "0"}};
  for (const Case& c : cases) {
    const Line_record* line = Shown(labels, c.label);
    ASSERT_NE(line, nullptr) << c.label;
    EXPECT_STREQ(line->value, c.value) << c.label;
  }
  // Only the host name (renamed through its line) and the refresh command take a write.
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(Scr_lines[i].eda, labels[i] == "TQC Host Name" || labels[i] == "Press for refreshing" ? 1 : 0) << labels[i];
}

// A digital point's Operation line shows the point's state (automatic on or off, or the manual item of
// the override list) and a write of an item overrides the point as that item says. Writing back what
// an automatic point shows (3 or 4, no item of the list) leaves the point as it is.
TEST_F(XscrObjectScreens, DigitalPointOperationLineTakesBackWhatItShows) {
  ctx[DK_BPIDX] = 4;
  ctx[DK_NTYPE] = 1;
  ASSERT_EQ(Db_putval(1, digi_current_value, BPINDEX, 4), AOK);
  struct Case {
    int32_t choice;
    int32_t status, value;
    int32_t shown_ival;
    const char* shown;
  } cases[] = {{4, 0, 1, 4, "Auto-On"},    {2, 2, 0, 2, "Manual Off"}, {2, 2, 0, 2, "Manual Off"},
               {1, 2, 1, 1, "Manual On"},  {0, 0, 1, 4, "Auto-On"},    {3, 0, 1, 4, "Auto-On"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    std::vector<std::string> labels = Build(T_POINT_RELAY);
    const Line_record* op = Shown(labels, "Operation");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->eda, 1);
    EXPECT_EQ(op->pnum, digi_override_status);
    Line_record line = *op;
    line.ival = c.choice;
    Scr_enter_function(line.put_fn)(&line);
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), c.status);
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), c.value);
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 5), 0);
    labels = Build(T_POINT_RELAY);
    op = Shown(labels, "Operation");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->ival, c.shown_ival);
    EXPECT_STREQ(op->value, c.shown);
  }
}

// A point screen's Name line shows the point's own name (empty, not the database's "?", for a point
// nobody named) and writes the name into that point only.
TEST_F(XscrObjectScreens, PointNameLineShowsAndWritesThePointsName) {
  ctx[DK_BPIDX] = 4;
  ctx[DK_NTYPE] = 2;
  std::vector<std::string> labels = Build(T_POINT_SENSOR);
  const Line_record* name = Shown(labels, "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->value, "");
  EXPECT_EQ(name->eda, 1);
  Line_record line = *name;
  line.type = 0;
  std::snprintf(line.value, sizeof line.value, "%s", "Cooler 3");
  Scr_enter_function(line.put_fn)(&line);
  name = Shown(Build(T_POINT_SENSOR), "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->value, "Cooler 3");
  char other[32] = "";
  Db_gets(other, anlg_name, BPINDEX, 5);
  EXPECT_STRNE(other, "Cooler 3");
}

// A leak detector's settings list its shunt relay's cut-in, cut-out and delays only while it has a
// shunt relay, and a shunt setting lands in the detector the context chose.
TEST_F(XscrObjectScreens, LeakSettingsListTheShuntRelayOfTheirDetector) {
  ctx[DK_LEAK] = 2;
  ASSERT_EQ(Db_putval(2, glob_leak_number_of_detectors), AOK);
  ASSERT_EQ(Db_putval(0, glob_leak_alarm_relay_enable, 2), AOK);
  ASSERT_EQ(Db_putval(0, glob_leak_num_of_shunt_relay, 2), AOK);
  EXPECT_EQ(Count(Build(T_LEAK_SETUP), "Cutin"), 0);
  ASSERT_EQ(Db_putval(1, glob_leak_num_of_shunt_relay, 2), AOK);
  ASSERT_EQ(Db_putval(2, glob_leak_type, 2), AOK);  // a detector of the kind that has a range
  const std::vector<std::string> labels = Build(T_LEAK_SETUP);
  EXPECT_EQ(Count(labels, "Cutin"), 1);
  EXPECT_EQ(Count(labels, "Pre delay"), 1);
  ASSERT_NE(Shown(labels, "Range"), nullptr);
  Line_record line = *Shown(labels, "Cutin");
  EXPECT_EQ(line.pnum, glob_leak_shunt_cutin);
  const int32_t first = Db_getval(glob_leak_shunt_cutin, 1);
  line.ival = 2500;
  Scr_enter_function(line.put_fn)(&line);
  EXPECT_EQ(Db_getval(glob_leak_shunt_cutin, 2), 2500);
  EXPECT_EQ(Db_getval(glob_leak_shunt_cutin, 1), first);
}

// A board-point screen shows the point the context chose: a relay's operation, a sensor's
// operation with its offset while automatic and its value while manual; the sensor's override and
// its manual value are written into that point only.
TEST_F(XscrObjectScreens, PointScreensShowAndOverrideTheirPoint) {
  ctx[DK_BPIDX] = 4;
  ctx[DK_NTYPE] = 1;
  ASSERT_EQ(Db_putval(1, digi_current_value, BPINDEX, 4), AOK);
  std::vector<std::string> labels = Build(T_POINT_RELAY);
  ASSERT_GE(labels.size(), 3u);
  const Line_record* op = Shown(labels, "Operation");
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->value, "Auto-On");
  ctx[DK_NTYPE] = 2;
  labels = Build(T_POINT_SENSOR);
  const Line_record* over = Shown(labels, "Operation");
  ASSERT_NE(over, nullptr);
  EXPECT_STREQ(over->value, "Auto");
  EXPECT_NE(Shown(labels, "Offset"), nullptr);
  EXPECT_EQ(Shown(labels, "Value"), nullptr);
  Line_record line = *over;
  line.ival = 1;
  Scr_enter_function(line.put_fn)(&line);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 4), 2);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 5), 0);
  labels = Build(T_POINT_SENSOR);
  EXPECT_STREQ(Shown(labels, "Operation")->value, "Manual");
  EXPECT_EQ(Shown(labels, "Offset"), nullptr);
  const Line_record* value = Shown(labels, "Value");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->pnum, anlg_current_value);
  EXPECT_EQ(value->eda, 1);
  line = *value;
  const int32_t other = Db_getval(anlg_current_value, BPINDEX, 5);
  line.fval = 40.0f;
  Scr_enter_function(line.put_fn)(&line);
  value = Shown(Build(T_POINT_SENSOR), "Value");
  ASSERT_NE(value, nullptr);
  EXPECT_FLOAT_EQ(value->fval, 40.0f);
  EXPECT_EQ(Db_getval(anlg_current_value, BPINDEX, 5), other);
}
}  // namespace

namespace {
// The alarm service lists each alarm relay in use by its usage name with its operation; its override
// reaches the relay output the slot designates.
TEST_F(XscrObjectScreens, AlarmRelayOverridesReachTheirRelay) {
  Free_all_points();
  ASSERT_EQ(Db_puts("Horn", acfg_action_use, 2), AOK);
  ASSERT_EQ(Db_putval(BP_ALLOCATE, glob_alarm_relay, 2), AOK);
  Bdpt bp{};
  ASSERT_EQ(Db_get_bdpt(&bp, glob_alarm_relay, 2), AOK);
  const int relay = int(bp.bpidx);
  ASSERT_GT(relay, 0);
  ASSERT_EQ(Db_putval(1, digi_current_value, BPINDEX, relay), AOK);
  std::vector<std::string> labels = Build(T_ALARM_SERVICE);
  const Line_record* horn = Shown(labels, "Horn");
  ASSERT_NE(horn, nullptr);
  EXPECT_EQ(horn->over, 2);
  EXPECT_STREQ(horn->value, "Auto-On");
  int relays = 0;
  for (size_t i = 0; i < labels.size(); ++i) relays += Scr_lines[i].pnum == digi_override_status;
  EXPECT_EQ(relays, 1);  // the slots without a relay show nothing
  Line_record line = *horn;
  line.ival = 2;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
  EXPECT_NE(Db_getval(digi_override_status, BPINDEX, relay), 0);
  EXPECT_STRNE(Shown(Build(T_ALARM_SERVICE), "Horn")->value, "Auto-On");
}
}  // namespace

namespace {
// Each point screen lists an enabled alarm's type and hours: the type names the point kind's own
// alarm (the kind code is 73 plus the kind's base plus the type) and shows back as it was written;
// the hours are written into the alarm's entry.
TEST_F(XscrObjectScreens, PointAlarmTypeNamesTheKindsAlarm) {
  Db_setdefault(acfg_enable, ALL);
  Db_setdefault(almm_anlg_alarm_index, ALL, ALL);
  Db_setdefault(almm_digi_alarm_index, ALL, ALL);
  struct Case {
    int table, cscfg, ntype, point, type, code;
    const char* text;
  } cases[] = {
      {T_POINT_RELAY, 14, 1, 4, 1, 80, "Alarm if OFF"},   {T_POINT_INPUT, 15, 0, 6, 2, 84, "Cycles"},
      {T_POINT_SENSOR, 16, 2, 5, 1, 74, "Alarm if below"}, {T_POINT_VO, 17, 3, 7, 0, 75, "Alarm if above"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ctx[DK_CSCFG] = c.cscfg;
    ctx[DK_BPIDX] = c.point;
    ctx[DK_NTYPE] = c.ntype;
    const bool digital = c.ntype < 2;
    ASSERT_EQ(Db_putval(1, digital ? digi_alarm_count : anlg_alarm_count, BPINDEX, c.point), AOK);
    // The first shown row of the alarm's field pnum.
    auto row = [&](int pnum) -> const Line_record* {
      const int n = int(Build(c.table).size());
      for (int i = 0; i < n; ++i)
        if (Scr_lines[i].pnum == pnum) return &Scr_lines[i];
      return nullptr;
    };
    auto enter = [&](int pnum, int32_t ival) {
      const Line_record* shown = row(pnum);
      if (!shown) return -1;
      Line_record line = *shown;
      line.ival = ival;
      return int(Scr_run_enter(Scr_enter_function(line.put_fn), &line));
    };
    EXPECT_EQ(row(list_level), nullptr);  // a disabled alarm shows no type
    ASSERT_EQ(enter(list_enable, 2), 0);
    ASSERT_EQ(enter(list_level, c.type), 0);
    const int32_t slot = Db_getval(digital ? almm_digi_alarm_index : almm_anlg_alarm_index, c.point, 1);
    ASSERT_LT(slot, 65535);
    EXPECT_EQ(Db_getval(acfg_lookup, slot + 1), c.code);
    EXPECT_EQ(enter(list_sched_on, 615), 0);
    EXPECT_EQ(enter(list_sched_days, 0x41), 0);
    const Line_record* type = row(list_level);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->name + std::strspn(type->name, " "), "Type");
    EXPECT_EQ(type->ival, c.type);
    EXPECT_STREQ(type->value, c.text);
    ASSERT_NE(row(list_sched_on), nullptr);
    EXPECT_EQ(row(list_sched_on)->ival, 615);
    EXPECT_NE(row(list_sched_off), nullptr);
    ASSERT_NE(row(list_sched_days), nullptr);
    EXPECT_EQ(row(list_sched_days)->ival, 0x41);
  }
}
}  // namespace

namespace {
// A choice line of a settings screen shows the stored choice by name through its value function,
// offers every choice through its choice list, and writes the chosen value back into the element
// of the object the context chose: the controlling sensor of a circuit, an HVAC unit and a
// lighting zone, the circuit's defrost termination and leak detector, an HVAC unit's phase loss
// monitor and a schedule's digital input (both board points, offered by address and name).
TEST_F(XscrObjectScreens, ChoiceLinesShowAndWriteThroughTheirChoices) {
  Free_all_points();
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
  ctx[DK_AH] = 1;
  ctx[DK_LZ] = 1;
  ctx[DK_GSP] = 1;
  // A configured point allocated for element (i1, i2, i3) of a point parameter, with a name.
  int32_t address = 300;
  auto point = [&address](const char* name, int name_pnum, int pnum, int i1, int i2 = -1, int i3 = -1) {
    EXPECT_EQ(i3 >= 0   ? Db_putval(BP_ALLOCATE, pnum, i1, i2, i3)
              : i2 >= 0 ? Db_putval(BP_ALLOCATE, pnum, i1, i2)
                        : Db_putval(BP_ALLOCATE, pnum, i1),
              AOK);
    Bdpt bp{};
    if (i3 >= 0) Db_get_bdpt(&bp, pnum, i1, i2, i3);
    else if (i2 >= 0) Db_get_bdpt(&bp, pnum, i1, i2);
    else Db_get_bdpt(&bp, pnum, i1);
    Db_poke(Bp_kind[bp.kind].pnum[0], bp.bpidx - 1, ++address);
    Db_puts(name, name_pnum, BPINDEX, bp.bpidx);
    return int(bp.bpidx);
  };
  // Circuit 1 of group 1: temperature control on three case sensors, defrost terminated on them.
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_num_of_circuits, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_temp_cntl_enabl, 1, 1), AOKDON);
  ASSERT_LE(Gl_putval(3, rfct_num_of_sensors_per_circ, 1, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_defr_type, 1, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_defr_term_type, 1, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_term_output_each_case, 1, 1), AOKDON);
  for (int n = 1; n <= 3; ++n) point(("Case " + std::to_string(n)).c_str(), anlg_name, rfct_case_temp, 1, 1, n);
  ASSERT_LE(Gl_putval(2, glob_leak_number_of_detectors), AOKDON);
  Db_puts("North", glob_leak_name, 1);
  Db_puts("South", glob_leak_name, 2);
  // HVAC unit 1: two zone sensors, two phase loss points.
  ASSERT_LE(Gl_putval(1, hvac_num_of_ahu), AOKDON);
  ASSERT_LE(Gl_putval(1, hvcl_num_of_cool_stages, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, hvac_num_zone_sensors, 1), AOKDON);
  for (int n = 1; n <= 2; ++n) point(("Zone " + std::to_string(n)).c_str(), anlg_name, hvac_zone_temp, 1, n);
  ASSERT_LE(Gl_putval(1, hvac_mntr_phloss_enabl, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, hvac_num_phase_loss_monitors), AOKDON);
  std::vector<int> points;  // the on/off inputs the phase loss points name, then a suction sensor
  for (int u = 1; u <= 2; ++u)
    points.push_back(point(("Monitor " + std::to_string(u)).c_str(), digi_name, hvac_mntr_phloss_real_point, u));
  // The suction pressure of group 1, which the unit's maximum suction lock may watch.
  points.push_back(point("Suction 1", anlg_name, rfsg_sctn_psi, 1));
  // Lighting zone 1 on two shared photocells.
  ASSERT_LE(Gl_putval(1, lite_num_of_zones), AOKDON);
  ASSERT_LE(Gl_putval(1, lite_share_photocells), AOKDON);
  ASSERT_LE(Gl_putval(1, lite_photo_type, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, lite_num_photocells, 1), AOKDON);
  for (int n = 1; n <= 2; ++n) point(("Cell " + std::to_string(n)).c_str(), anlg_name, lite_shared_photo, n);
  // Schedule 1 run by a digital input.
  ASSERT_LE(Gl_putval(1, gsp_count), AOKDON);
  ASSERT_LE(Gl_putval(1, gsp_sched_ctrl, 1), AOKDON);

  // The element a line writes: the circuit's, or the unit's, zone's or schedule's first.
  auto circuit = [](int target) {
    return target == rfct_temp_cntl_method || target == rfct_defr_term_method || target == rfct_leak_monitor;
  };
  struct Case {
    int table;
    int pnum, bnum;       // the line's parameter and board-point parameter
    int stored;           // the value stored before the screen is built
    const char* shown;    // its text
    std::vector<std::string> first;  // the first choices offered
    int write;            // the choice written (a value; -n: the n-th of those points)
    const char* after;    // the text shown then (a part of it for board points)
  } cases[] = {
      {T_CIRCUIT_SETUP, rfct_temp_cntl_method, 0, 4, "Case 2", {"Min Temp", "Max Temp", "Average", "Case 1", "Case 2", "Case 3"}, 5, "Case 3"},
      {T_CIRCUIT_SETUP, rfct_defr_term_method, 0, 3, "One to one", {"All", "Any", "Average", "One to one", "Case 1", "Case 2", "Case 3"}, 4, "Case 1"},
      {T_CIRCUIT_SETUP, rfct_leak_monitor, 0, 0, "None", {"None", "North", "South"}, 2, "South"},
      {T_HVAC_METHOD_96, hvac_cool_cntl_method, 0, 2, "Average", {"Min Temp", "Max Temp", "Average", "Zone 1", "Zone 2"}, 4, "Zone 2"},
      {T_LIGHTING, lite_control_sensor, 0, 0, "Min", {"Min", "Max", "Average", "Cell 1", "Cell 2"}, 3, "Cell 1"},
      {T_HVAC_METHOD_38, digi_name, hvac_mntr_phloss, 0, "Not configured", {"Not configured"}, -2, "Monitor 2"},
      {T_SCHEDULES, digi_name, gsp_oi_bpidx, 0, "Not configured", {"Not configured"}, -1, "Monitor 1"},
      {T_HVAC_METHOD_96, anlg_name, hvcl_max_suction_index, 0, "Not configured", {"Not configured"}, -3, "Suction 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pnum) + "/" + std::to_string(c.bnum));
    const int target = c.bnum ? c.bnum : c.pnum;
    ASSERT_LE(circuit(target) ? Gl_putval(c.stored, target, 1, 1) : Gl_putval(c.stored, target, 1), AOKDON);
    auto find = [&](int* at) {
      const int n = Build_menu_lines(&Scr_tables[c.table], ctx, Scr_lines, -1, -1, 1);
      for (int i = 0; i < n; ++i)
        if (Scr_lines[i].pnum == c.pnum && Scr_lines[i].bnum == c.bnum) *at = i;
      return n;
    };
    int at = -1;
    const int n = find(&at);
    ASSERT_GE(at, 0) << "line not shown";
    EXPECT_EQ(Scr_lines[at].token, 5);
    EXPECT_EQ(Scr_lines[at].eda, 1);
    EXPECT_STREQ(Scr_lines[at].value + std::strspn(Scr_lines[at].value, " "), c.shown);
    // The choices the client is offered for the line.
    const int items = Build_phrase_list_items(n, Scr_lines, ctx, Scr_items);
    const Phrase_list_item* item = nullptr;
    for (int k = 0; k < items; ++k)
      if (Scr_items[k].line == at) item = &Scr_items[k];
    ASSERT_NE(item, nullptr);
    std::vector<std::string> offered;
    for (int k = 0; k < item->count; ++k) offered.push_back(item->texts[k]);
    ASSERT_GE(offered.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(offered.begin(), offered.begin() + long(c.first.size())), c.first);
    int value = c.write;
    if (c.write < 0) {
      // A board point: the choice carries the point itself, offered by address and name.
      value = points[size_t(-c.write - 1)];
      bool listed = false;
      for (int k = 0; k < item->count; ++k)
        if (item->values[k] == value) listed = std::string(item->texts[k]).find(c.after) != std::string::npos;
      EXPECT_TRUE(listed) << ::testing::PrintToString(offered);
    }
    // The enter function writes the choice into the object's element.
    Line_record line = Scr_lines[at];
    line.ival = value;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(circuit(target) ? Db_getval(target, 1, 1) : Db_getval(target, 1), value);
    at = -1;
    find(&at);
    ASSERT_GE(at, 0);
    EXPECT_NE(std::string(Scr_lines[at].value).find(c.after), std::string::npos) << Scr_lines[at].value;
  }
  // A point the database refuses is reported as a failed write, the stored point kept.
  int at = -1;
  const int n = Build_menu_lines(&Scr_tables[T_SCHEDULES], ctx, Scr_lines, -1, -1, 1);
  for (int i = 0; i < n; ++i)
    if (Scr_lines[i].bnum == gsp_oi_bpidx) at = i;
  ASSERT_GE(at, 0);
  Line_record line = Scr_lines[at];
  line.ival = 300;
  EXPECT_NE(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
  EXPECT_EQ(Db_getval(gsp_oi_bpidx, 1), points[0]);
}
}  // namespace

namespace {
// Settings lines of the demand limit, the test alarm schedule, the EEPR loop and the first
// compressor's inverter: each shows while its test holds, hides when the setting it tests flips,
// and writes its value into the object's own element.
TEST_F(XscrObjectScreens, SettingsLinesFollowTheirTestsAndWriteTheirObject) {
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
  ctx[DK_EM] = 1;
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_num_of_circuits, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfcp_num_of_comp, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, emon_num_of_meters), AOKDON);
  ASSERT_EQ(Db_putval(1, alms_test_alarm), AOK);
  struct Case {
    int table;
    const char* label;
    std::function<void(bool)> test;  // makes the line's test hold (true) or fail (false)
    double write;                    // the value written
    std::function<double()> stored;  // the object's element
  } cases[] = {
      {T_ENERGY_SETUP, "Shed over", [](bool on) { Db_putval(on ? 1 : 2, dlim_use_emon); }, 85,
       [] { return Db_getval(dlim_shed_over_pct); }},
      {T_ENERGY_SETUP, "Restart under", [](bool on) { Db_putval(on ? 1 : 0, dlim_use_emon); }, 70,
       [] { return Db_getval(dlim_restart_under_pct); }},
      {T_ENERGY_SETUP, "Normal steps", [](bool on) { Db_putval(on ? 1 : 2, dlim_use_emon); }, 4,
       [] { return Db_getval(dlim_normal_num_of_steps); }},
      {T_ENERGY_SETUP, "Emergency steps", [](bool on) { Db_putval(on ? 1 : 0, dlim_use_emon); }, 6,
       [] { return Db_getval(dlim_emergency_num_of_steps); }},
      {T_ENERGY_SETUP, "Number of users", [](bool on) { Db_putval(on ? 5 : 3, emon_is_an_emon, 1); }, 2,
       [] { return Db_getval(emon_num_of_users, 1); }},
      {T_ALARM_SERVICE, "Days", [](bool on) { Db_putval(on ? 1 : 2, acfg_test_select_rate); }, 0x15,
       [] { return Db_getval(acfg_test_sched_days); }},
      {T_CIRCUIT_SETUP, "P gain", [](bool on) { Gl_putval(on ? 2 : 1, rfct_temp_cntl_enabl, 1, 1); }, 2.5,
       [] { return Db_getfval(rfct_eepr_p_gain, 1, 1); }},
      {T_CIRCUIT_SETUP, "D gain", [](bool on) { Gl_putval(on ? 2 : 0, rfct_temp_cntl_enabl, 1, 1); }, 12.0,
       [] { return Db_getfval(rfct_eepr_d_gain, 1, 1); }},
      {T_CIRCUIT_SETUP, "Integral period", [](bool on) { Gl_putval(on ? 2 : 1, rfct_temp_cntl_enabl, 1, 1); }, 90,
       [] { return Db_getval(rfct_eepr_intgr_period, 1, 1); }},
      {T_EVAP_SETTINGS, "D persistence", [](bool on) { Gl_putval(on ? 2 : 1, rfct_temp_cntl_enabl, 1, 1); }, 0.7,
       [] { return Db_getfval(rfct_eepr_d_persist, 1, 1); }},
      {T_CIRCUIT_SETUP, "Pump Out", [](bool on) { Db_putval(on ? 1 : 0, rfct_defr_type, 1, 1); }, 20,
       [] { return Db_getval(rfct_defr_pump_out_interval, 1, 1); }},
      {T_CIRCUIT_SETUP, "Fan start timeout",
       [](bool on) {
         Db_putval(1, rfct_defr_type, 1, 1);
         Db_putval(on ? 1 : 0, rfct_fan_control_enable, 1, 1);
       },
       12, [] { return Db_getval(rfct_fan_start_safe_time, 1, 1); }},
      {T_COMPRESSOR, "Proof delay", [](bool on) { Gl_putval(on ? 1 : 0, rfcp_inv_cntl_type, 1, 1); }, 20,
       [] { return Db_getval(rfcp_inv_proof_delay, 1, 1); }},
      {T_COMPRESSOR, "Reset delay", [](bool on) { Gl_putval(on ? 2 : 0, rfcp_inv_cntl_type, 1, 1); }, 45,
       [] { return Db_getval(rfcp_inv_reset_delay, 1, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.test(false);
    EXPECT_EQ(Shown(Build(c.table), c.label), nullptr);
    c.test(true);
    const Line_record* shown = Shown(Build(c.table), c.label);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->eda, 1);
    Line_record line = *shown;
    line.ival = int32_t(c.write);
    line.fval = c.write;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_NEAR(c.stored(), c.write, 1e-6);
  }
  // The EEPR heading stands over its loop's lines only.
  Gl_putval(2, rfct_temp_cntl_enabl, 1, 1);
  EXPECT_NE(Shown(Build(T_CIRCUIT_SETUP), "EEPR PID"), nullptr);
  Gl_putval(1, rfct_temp_cntl_enabl, 1, 1);
  EXPECT_EQ(Shown(Build(T_CIRCUIT_SETUP), "EEPR PID"), nullptr);
}

// The condenser's option rows (fan pairing, two-speed fans, temperature control, the split pressure
// regulator valve, the bypass set points, the sump and the water outlet) show while the settings
// that open them hold, write the context's rack and keep to the dictionary's limits.
TEST_F(XscrObjectScreens, CondenserOptionRowsFollowTheirSettingsAndWriteTheRack) {
  ctx[DK_RK] = 2;
  ASSERT_EQ(Db_putval(3, refr_num_of_racks), AOK);
  ASSERT_EQ(Db_putval(1, refr_rack_exists, 2), AOK);
  Db_putval(1, syst_mmiunits_pres);  // psi and degrees F: the values below are the stored ones
  Db_putval(3, syst_mmiunits_temp);
  auto set = [](std::initializer_list<std::pair<int, int32_t>> values) {
    for (const auto& [pnum, value] : values) ASSERT_EQ(Db_putval(value, pnum, 2), AOK) << pnum;
  };
  struct Case {
    int table;
    const char* label;
    std::function<void(bool)> test;  // makes the line's settings hold (true) or fail (false)
    int pnum;                        // the rack's element the line writes
    double write, too_high;          // a value within the limits and one above them
  } cases[] = {
      {T_COND_SETTINGS, "Paired fans",
       [&](bool on) { set({{rfcd_cond_style, 1}, {rfcd_fan_style, 0}, {rfcd_num_of_fans, on ? 4 : 5}}); },
       rfcd_air_paired_fans, 0, 2},
      {T_COND_SETTINGS, "Fan motor count",
       [&](bool on) {
         set({{rfcd_cond_style, 1}, {rfcd_cntl_mthd, 1}, {rfcd_inv_cntl_type, 0}, {rfcd_fan_style, on ? 2 : 0}});
       },
       rfcd_evap_fan_motor_cnt, 3, 70000},
      {T_COND_SETTINGS, "Design temp difference",
       [&](bool on) { set({{rfcd_cond_style, 1}, {rfcd_cntl_sensor_type, on ? 2 : 1}}); }, rfcd_design_temp_diffl_sp,
       12.5, 60},
      {T_COND_SETTINGS, "Min subcool",
       [&](bool on) { set({{rfcd_cond_style, 1}, {rfcd_enable_vozovidiraz, on ? 1 : 0}}); }, rfcd_min_subcool, 8,
       300},
      {T_COND_SETTINGS, "Bypass Off Pressure",
       [&](bool on) { set({{rfcd_cond_style, 1}, {rfcd_bypass_clear_method, on ? 0 : 1}}); }, rfcd_bypass_cutout_sp,
       260, 600},
      {T_COND_SETTINGS_EVAP, "Staging",
       [&](bool on) {
         set({{rfcd_cond_style, 2}, {rfcd_cntl_sensor_type, 2}, {rfcd_cntl_mthd, 1}, {rfcd_fan_style, on ? 2 : 0}});
       },
       rfcd_staging_diff, 4.5, 60},
      {T_COND_SETTINGS_EVAP, "Top-off level",
       [&](bool on) { set({{rfcd_cond_style, 2}, {rfcd_evap_sump_enable, on ? 1 : 0}}); },
       rfcd_evap_sump_lvl_topoff_sp, 40, 300},
      {T_COND_SETTINGS_WATER, "Out Temp", [&](bool on) { set({{rfcd_cond_style, on ? 3 : 1}}); },
       rfcd_wcc_mntr_water_out_temp, 95, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.test(false);
    EXPECT_EQ(Shown(Build(c.table), c.label), nullptr);
    c.test(true);
    const Line_record* shown = Shown(Build(c.table), c.label);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->eda, 1);
    Line_record line = *shown;
    line.ival = int32_t(c.write);
    line.fval = c.write;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_NEAR(Db_getfval(c.pnum, 2), c.write, 1e-6);
    EXPECT_EQ(Db_getfval(c.pnum, 1), Db_getfval(c.pnum, 3));  // the other racks keep theirs
    line.ival = int32_t(c.too_high);
    line.fval = c.too_high;
    EXPECT_NE(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_NEAR(Db_getfval(c.pnum, 2), c.write, 1e-6);
  }
}

// Each compressor of the group lists its relay reset (proof by relay reset) and its oil lockout
// resets, the first compressor's inverter its speed at maximum, while the settings that open them hold.
TEST_F(XscrObjectScreens, CompressorRowsOfResetsAndInverter) {
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  ASSERT_EQ(Db_putval(2, rfcp_num_of_comp, 1), AOK);
  struct Case {
    const char* label;
    std::function<void(bool)> test;  // makes the rows' settings hold (true) or fail (false)
    int shown;                       // rows shown while they hold
  } cases[] = {
      {"Reset by relay", [](bool on) { Db_putval(on ? 3 : 2, rfcp_proof_type, 1); }, 2},
      {"High oil resets",
       [](bool on) {
         Db_putval(1, rfcp_oil_mntr_enabl, 1);
         Db_putval(on ? 1 : 0, rfcp_lockout_on_oil_fail_enabl, 1);
       },
       2},
      {"RPM", [](bool on) { Db_putval(on ? 1 : 0, rfcp_inv_cntl_type, 1, 1); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.test(false);
    EXPECT_EQ(Count(Build(T_COMPRESSOR), c.label), 0);
    c.test(true);
    EXPECT_EQ(Count(Build(T_COMPRESSOR), c.label), c.shown);
  }
}

// The suction group's step pattern limit shows while its patterns are set by hand, the address of
// the unit that shuts the rack down while the rack follows another unit's shutdown; each writes its
// own object within the dictionary's limits.
TEST_F(XscrObjectScreens, SuctionRowsOfPatternsAndExternalShutdown) {
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  struct Case {
    const char* label;
    std::function<void(bool)> test;  // makes the line's setting hold (true) or fail (false)
    std::function<int32_t()> stored;
    int32_t write, too_high;
  } cases[] = {
      {"Max pattern", [](bool on) { Db_putval(on ? 1 : 0, refr_manual_patterns, 1); },
       [] { return Db_getval(rfcp_max_pattern2, 1); }, 12, 81},
      {"Unit Address", [](bool on) { Db_putval(on ? 1 : 0, refr_pack_shutdown_external, 1); },
       [] { return Db_getval(refr_pack_shutdown_vq74_addr, 1); }, 7, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.test(false);
    EXPECT_EQ(Shown(Build(T_SG_SETTINGS), c.label), nullptr);
    c.test(true);
    const Line_record* shown = Shown(Build(T_SG_SETTINGS), c.label);
    ASSERT_NE(shown, nullptr);
    Line_record line = *shown;
    line.ival = c.write;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(c.stored(), c.write);
    line.ival = c.too_high;
    EXPECT_NE(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(c.stored(), c.write);
  }
}

// The settings of a unit's fan, cooling and heating: the fan's fixed speed while it runs on in store
// hours and its drive's delay, the outside air coils, the reclaim proofs, the gas valve's low fire and loop
// (from the supply or the zone), the fan lockout of gas heat and the lockouts of heat that is
// present, each shown while the settings that open it hold and written into the context's unit
// within its limits.
TEST_F(XscrObjectScreens, HvacSettingsRowsFollowTheirSettingsAndWriteTheUnit) {
  ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 2;
  auto set = [](std::initializer_list<std::pair<int, int32_t>> values) {
    for (const auto& [pnum, value] : values) ASSERT_LE(Db_putval(value, pnum, 2), AOKDON) << pnum;
  };
  // The built line with a label and a parameter, or -1.
  auto find = [](const std::vector<std::string>& labels, const std::string& label, int pnum) {
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == label && Scr_lines[i].pnum == pnum) return int(i);
    return -1;
  };
  struct Case {
    int table;
    const char* label;
    int pnum;
    std::function<void(bool)> test;  // makes the line's settings hold (true) or fail (false)
    int32_t write, too_high;
  } cases[] = {
      {T_HVAC_METHOD_38, "Fan Speed", hvfn_def_speed_dur_store_hrs,
       [&](bool on) { set({{hvac_cntl_mthd, 0}, {hvfn_fan_type, 1}, {hvfn_cntl_during_store_hrs, on ? 0 : 1}}); }, 2, 65536},
      {T_HVAC_METHOD_38, "Delay", hvfn_motor_delay, [&](bool on) { set({{hvac_cntl_mthd, 0}, {hvfn_fan_type, on ? 2 : 1}}); }, 30, 65536},
      {T_HVAC_METHOD_96, "Num of outside air coils", hvcl_num_precond_coils,
       [&](bool on) { set({{hvac_cntl_mthd, on ? 0 : 1}, {hvcl_num_of_cool_stages, 3}}); }, 2, 3},
      {T_HVAC_METHOD_116, "Use proofs", hvac_use_heat_rclm_proofs, [&](bool on) { set({{hvht_num_of_htrm_stages, on ? 1 : 0}}); }, 1, 2},
      {T_HVAC_METHOD_116, "Low Fire", hvht_gas_valve_low_fire_pos,
       [&](bool on) { set({{hvac_cntl_mthd, 0}, {hvht_aux_type, on ? 2 : 1}}); }, 30, 256},
      {T_HVAC_METHOD_116, "P gain", hvht_gas_pi_kp,
       [&](bool on) { set({{hvac_cntl_mthd, 0}, {hvht_aux_type, 2}, {hvht_ctrl_gas_from, on ? 0 : 1}}); }, 12, 3277},
      {T_HVAC_METHOD_116, "P gain", hvht_gas_pi_kp_zone,
       [&](bool on) { set({{hvac_cntl_mthd, 0}, {hvht_aux_type, 2}, {hvht_ctrl_gas_from, on ? 1 : 0}}); }, 14, 3277},
      {T_HVAC_METHOD_116, "Fan fail lockout", hvht_fan_fail_lockout_dly, [&](bool on) { set({{hvht_use_gas, on ? 1 : 0}}); }, 90, 65536},
      {T_HVAC_METHOD_116, "High supply lockout", hvac_high_supply_lockout,
       [&](bool on) { set({{hvht_aux_type, 1}, {hvac_cntl_mthd, on ? 0 : 4}}); }, 1, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.test(false);
    EXPECT_EQ(find(Build(c.table), c.label, c.pnum), -1);
    c.test(true);
    const int at = find(Build(c.table), c.label, c.pnum);
    ASSERT_GE(at, 0);
    Line_record line = Scr_lines[at];
    const int32_t other = Db_getval(c.pnum, 1);
    // A decimal line (a gain) carries its value in display units.
    const bool real = (line.type & ~0xFF) == 512;
    const auto stored = [&] { return real ? double(Db_getfval(c.pnum, 2)) : double(Db_getval(c.pnum, 2)); };
    line.ival = c.write;
    line.fval = c.write;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(stored(), c.write);
    EXPECT_EQ(Db_getval(c.pnum, 1), other);
    line.ival = c.too_high;
    line.fval = c.too_high;
    EXPECT_NE(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(stored(), c.write);
  }
}

// The gas valve's control sensor shows where its loop takes its temperature from, by name.
TEST_F(XscrObjectScreens, GasValveControlSensorShowsItsSourceByName) {
  ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 2;
  ASSERT_LE(Db_putval(0, hvac_cntl_mthd, 2), AOKDON);
  ASSERT_LE(Db_putval(2, hvht_aux_type, 2), AOKDON);
  for (const auto& [from, text] : {std::pair{0, "Supply Temp"}, std::pair{1, "Zone Temp"}}) {
    ASSERT_LE(Db_putval(from, hvht_ctrl_gas_from, 2), AOKDON);
    const std::vector<std::string> labels = Build(T_HVAC_METHOD_116);
    const Line_record* line = nullptr;
    for (size_t i = 0; i < labels.size(); ++i)
      if (Scr_lines[i].pnum == hvht_ctrl_gas_from) line = &Scr_lines[i];
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->value, text);
  }
  EXPECT_NE(Db_putval(2, hvht_ctrl_gas_from, 2), AOK);   // only the two sources
}

// The demand limit's normal limit of each hour shows on the settings of the meter it uses, labelled
// by the hour it starts, and each row writes its own hour.
TEST_F(XscrObjectScreens, HourlyNormalLimitsShowOnTheDemandLimitsMeter) {
  ctx[DK_EM] = 1;
  ASSERT_LE(Gl_putval(2, emon_num_of_meters), AOKDON);
  Db_putval(2, dlim_use_emon);
  EXPECT_EQ(Shown(Build(T_ENERGY_SETUP), "Normal level"), nullptr);
  EXPECT_EQ(Shown(Build(T_ENERGY_SETUP), "00:00"), nullptr);
  Db_putval(1, dlim_use_emon);
  ASSERT_EQ(Db_putfval(321.5, dlim_max_normal_load, 1), AOK);
  const std::vector<std::string> labels = Build(T_ENERGY_SETUP);
  ASSERT_NE(Shown(labels, "Normal level"), nullptr);
  int hours = 0;
  for (const std::string& l : labels) hours += l.size() == 5 && l[2] == ':' && l.substr(3) == "00";
  EXPECT_EQ(hours, 24);
  ASSERT_NE(Shown(labels, "23:00"), nullptr);
  EXPECT_NEAR(Shown(labels, "00:00")->fval, 321.5, 1e-6);
  struct Case {
    const char* hour;
    int element;
    double value;
  } cases[] = {{"00:00", 1, 150.0}, {"13:00", 14, 275.5}, {"23:00", 24, 90.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    const double next = Db_getfval(dlim_max_normal_load, c.element == 24 ? 23 : c.element + 1);
    Line_record line = *Shown(Build(T_ENERGY_SETUP), c.hour);
    line.fval = c.value;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_NEAR(Db_getfval(dlim_max_normal_load, c.element), c.value, 1e-6);
    EXPECT_NEAR(Db_getfval(dlim_max_normal_load, c.element == 24 ? 23 : c.element + 1), next, 1e-6);
    EXPECT_NEAR(Shown(Build(T_ENERGY_SETUP), c.hour)->fval, c.value, 1e-6);
  }
}

// A meter read through its own node shows the node's name and readings; a networked meter shows
// its device's values instead.
TEST_F(XscrObjectScreens, MeterStatusShowsTheReadingsOfItsNode) {
  Db_putval(3, syst_mmiunits_temp);
  ASSERT_LE(Gl_putval(1, emon_num_of_meters), AOKDON);
  ASSERT_EQ(Db_putval(2, emon_is_an_emon, 1), AOK);
  Free_all_points();
  const int node = Allocate(emon_addr, 1, 301);
  ctx[DK_EM] = 1;
  ASSERT_EQ(Db_puts("Main meter", octl_name, BPINDEX, node), AOK);
  ASSERT_EQ(Db_putfval(1234.5, octl_emon_acc_kwh, BPINDEX, node), AOK);
  ASSERT_EQ(Db_putfval(56.7, octl_emon_cur_kw, BPINDEX, node), AOK);
  ASSERT_EQ(Db_putfval(88.8, octl_emon_peak_kw, BPINDEX, node), AOK);
  std::vector<std::string> labels = Build(T_METER_STATUS);
  struct Row {
    const char* label;
    const char* value;
  } rows[] = {{"Name", "Main meter"}, {"kWh Consumption", "1234.5"}, {"Curr kW Load", "56.7"}, {"Peak kW Load", "88.8"}};
  for (const Row& r : rows) {
    const Line_record* line = Shown(labels, r.label);
    ASSERT_NE(line, nullptr) << r.label;
    const std::string value = line->value + std::strspn(line->value, " ");
    EXPECT_EQ(value.substr(0, std::strlen(r.value)), r.value) << r.label;
    EXPECT_EQ(line->eda, 0) << r.label;
  }
  // The client shows the readings in kW and kWh (items 9 and 10 of the units list).
  EXPECT_EQ(Shown(labels, "Peak kW Load")->unit_kind, 9);
  EXPECT_EQ(Shown(labels, "kWh Consumption")->unit_kind, 10);
  // The node's time stamps show once they have happened, each the node's own.
  EXPECT_EQ(Shown(labels, "Occurred"), nullptr);
  EXPECT_EQ(Shown(labels, "Peak reset on"), nullptr);
  constexpr int32_t Noon_2020 = 1590580800;  // 2020-05-27 12:00:00
  ASSERT_EQ(Db_putval(Noon_2020, octl_emon_last_peak_kw_time, BPINDEX, node), AOK);
  ASSERT_EQ(Db_putval(Noon_2020 + 86400, octl_emon_last_acc_kwh_reset, BPINDEX, node), AOK);
  labels = Build(T_METER_STATUS);
  ASSERT_NE(Shown(labels, "Occurred"), nullptr);
  EXPECT_EQ(Shown(labels, "Peak reset on"), nullptr);
  EXPECT_EQ(Count(labels, "kWh reset on"), 1 + 1);  // the meter's own and its node's
  const std::string occurred = Shown(labels, "Occurred")->value;
  EXPECT_NE(occurred.find("12:00"), std::string::npos) << occurred;
  EXPECT_NE(occurred.find("27"), std::string::npos) << occurred;
  // A networked meter: its own value rows and its node's name, not the node readings.
  ASSERT_EQ(Db_putval(5, emon_is_an_emon, 1), AOK);
  labels = Build(T_METER_STATUS);
  ASSERT_NE(Shown(labels, "Name"), nullptr);
  EXPECT_EQ(Shown(labels, "Name")->bnum, emgn_addr);
  EXPECT_EQ(Count(labels, "Curr kW Load"), 1);
}
}  // namespace

namespace {
// The special lists over three configured sites, built with a context that names the first object
// of every kind: a list answers lines where the site has its objects and only the "no data" line
// where it lacks them. 1: lines, 0: the "no data" line, -1: not judged on that site.
TEST_F(XscrObjectScreens, SpecialListsAnswerWhereTheSiteHasTheirObjects) {
  struct Put {
    int pnum;
    int32_t value;
    int i1, i2;
  };
  const std::vector<std::vector<Put>> sites = {
      // Refrigeration: two racks, two suction groups, two circuits with defrost, two compressors,
      // an air-cooled condenser.
      {{refr_num_of_racks, 2, 0, 0}, {refr_rack_exists, 1, 1, 0}, {refr_rack_exists, 1, 2, 0},
       {refr_num_of_sctn_grps_per_rack, 2, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {refr_sctn_grp_index, 2, 1, 2},
       {rfct_num_of_circuits, 2, 1, 0}, {rfcp_num_of_comp, 2, 1, 0}, {rfcd_cond_style, 1, 1, 0},
       {rfct_defr_type, 1, 1, 1}},
      // HVAC and lighting: two units with cooling and heating stages, two lighting zones, a meter,
      // a leak detector.
      {{hvac_num_of_ahu, 2, 0, 0}, {hvac_cntl_mthd, 0, 1, 0}, {hvcl_num_of_cool_stages, 2, 1, 0},
       {hvht_aux_type, 1, 1, 0}, {hvht_num_of_aux_heat_stages, 1, 1, 0}, {lite_num_of_zones, 2, 0, 0},
       {lite_num_of_relays, 2, 1, 0}, {emon_num_of_meters, 1, 0, 0}, {glob_leak_number_of_detectors, 1, 0, 0}},
      // Networked devices: a rack run by a pack controller, a circuit of case controllers, a unit
      // of a networked controller, a networked meter, a misc relay and a misc variable output.
      {{refr_num_of_racks, 1, 0, 0}, {refr_rack_exists, 1, 1, 0}, {refr_type_of_rack, 2, 1, 0},
       {refr_num_of_sctn_grps_per_rack, 1, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {rfct_num_of_circuits, 1, 1, 0},
       {rfct_type, 6, 1, 1}, {hvac_num_of_ahu, 1, 0, 0}, {hvac_cntl_mthd, 7, 1, 0}, {emon_num_of_meters, 1, 0, 0},
       {emon_is_an_emon, 5, 1, 0}, {mis_ro_count, 1, 0, 0}, {mis_vo_count, 1, 0, 0}},
  };
  struct Expect {
    int type;
    int site[3];
  } expect[] = {
      {594, {1, -1, -1}},  // circuit service (its alarm suspension line stands for any context)
      {613, {1, 0, 1}},   // configure circuits
      {558, {0, 1, 1}},   // demand limiting of the meters
      {614, {0, 1, 1}},   // energy meter types
      {616, {0, 1, 1}},   // HVAC units
      {617, {-1, 1, 0}},  // HVAC fan settings by control method: none for a networked unit
      {618, {-1, 1, 0}},
      {619, {-1, 1, 0}},
      {620, {-1, 1, 0}},
      {615, {0, 1, 0}},   // leak detector types
      {521, {0, 0, 1}},   // misc relay status
      {524, {0, 0, 1}},   // misc variable output status
      {555, {0, 0, 1}},   // settings of the pack controller
      {546, {0, 0, 1}},   // sensors imported from the pack controller
      {551, {0, 0, 1}},   // on/off inputs imported from the pack controller
      {612, {0, 0, 0}},   // suction optimization: no group floats
  };
  for (size_t s = 0; s < sites.size(); ++s) {
    SCOPED_TRACE("site " + std::to_string(s));
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    for (const Put& p : sites[s]) {
      const int rc = p.i2 ? Gl_putval(p.value, p.pnum, p.i1, p.i2)
                          : p.i1 ? Gl_putval(p.value, p.pnum, p.i1) : Gl_putval(p.value, p.pnum);
      ASSERT_LE(rc, AOKDON) << p.pnum;
    }
    std::memset(ctx, 0, sizeof ctx);
    for (int k : {DK_RK, DK_SG, DK_CT, DK_CA, DK_CP, DK_AH, DK_LZ, DK_EM, DK_LEAK, DK_MISRO, DK_MISVO, DK_GSP})
      ctx[k] = 1;
    std::memset(static_cast<void*>(&dev_slots[0]), 0, sizeof dev_slots[0]);
    if (s == 2) {
      // The pack controller of rack 1, its description installed in device slot 1.
      if (Db_getval(rfgn_pack, 1) == 0) { ASSERT_EQ(Db_putval(BP_ALLOCATE, rfgn_pack, 1), AOK); }
      const int node = Db_getval(rfgn_pack, 1);
      ASSERT_GT(node, 0);
      Bdpt bp{};
      Db_get_bdpt(&bp, rfgn_pack, 1);
      Db_poke(Bp_kind[bp.kind].pnum[0], bp.bpidx - 1, 12);  // the controller's address
      Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);
      Device_slot& d = dev_slots[0];
      d.installed = 1;
      d.category = 2;
      d.num_parm = 2;
      for (int r = 0; r < 2; ++r) {
        d.rws[r] = 'W';
        std::snprintf(d.dev.parm_text[r], 21, "Parm %d", r);
        std::snprintf(d.user.parm_text[r], 21, "Parm %d", r);
      }
      ctx[DK_OCTL] = node;
    }
    for (const Expect& e : expect) {
      if (e.site[s] < 0) continue;
      int t = 1;
      while (t <= Scr_table_count && !(Scr_tables[t].lines == nullptr && Scr_tables[t].count == e.type)) ++t;
      ASSERT_LE(t, Scr_table_count) << e.type;
      Dimlist at;
      std::memcpy(at, ctx, sizeof at);
      const int n = Build_menu_lines(&Scr_tables[t], at, Scr_lines, -1, -1, 1);
      const bool no_data = n == 1 && std::string(Scr_lines[0].name) == "No data (or not authorized)";
      EXPECT_EQ(no_data ? 0 : 1, e.site[s]) << "special type " << e.type << ": " << Scr_lines[0].name;
      for (int i = 0; i < n; ++i) EXPECT_STRNE(Scr_lines[i].value, "?") << e.type << " line " << i;
    }
  }
  std::memset(static_cast<void*>(&dev_slots[0]), 0, sizeof dev_slots[0]);
}
}  // namespace

namespace {
// Whole settings screens stand only while their objects exist: without them the screen is the
// single "no data" line, whatever its lines would show. The HVAC tabs choose their table without
// its check.
TEST_F(XscrObjectScreens, ScreensOfObjectsTheSiteLacksShowNoData) {
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
  ctx[DK_AH] = 1;
  ctx[DK_LZ] = 1;
  ctx[DK_EM] = 1;
  ctx[DK_LEAK] = 1;
  struct Case {
    int table;
    std::function<void(bool)> objects;  // the site has the screen's objects (true) or not
  } cases[] = {
      {T_COND_SETTINGS, [](bool on) { Db_putval(on ? 1 : 0, rfcd_cond_style, 1); }},
      {T_COND_SETTINGS_WATER, [](bool on) { Db_putval(on ? 3 : 0, rfcd_cond_style, 1); }},
      {T_CIRCUIT_SETUP, [](bool on) { Db_putval(on ? 2 : 0, rfct_num_of_circuits, 1); }},
      {T_EVAP_SETTINGS, [](bool on) { Db_putval(on ? 1 : 0, rfct_num_of_circuits, 1); }},
      {T_LEAK_SETUP, [](bool on) { Db_putval(on ? 1 : 0, glob_leak_number_of_detectors); }},
      {T_LEAK_SETUP_ZONED, [](bool on) { Db_putval(on ? 2 : 0, glob_leak_number_of_detectors); }},
      {T_LIGHTING, [](bool on) { Db_putval(on ? 1 : 0, lite_num_of_zones); }},
      {T_METER_STATUS, [](bool on) { Db_putval(on ? 1 : 0, emon_num_of_meters); }},
      {T_HVAC_METHOD_96, [](bool on) { Db_putval(on ? 1 : 0, hvac_num_of_ahu); }},
      {T_HVAC_PAIR_7, [](bool on) { Db_putval(on ? 1 : 0, hvac_num_of_ahu); }},
  };
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    c.objects(false);
    std::vector<std::string> labels = Build(c.table);
    EXPECT_EQ(labels, std::vector<std::string>{"No data (or not authorized)"});
    c.objects(true);
    labels = Build(c.table);
    ASSERT_FALSE(labels.empty());
    EXPECT_NE(labels[0], "No data (or not authorized)");
  }
  // The Cooling tab of a unit chooses its table by the unit's method alone.
  Db_putval(0, hvac_num_of_ahu);
  Db_putval(0, hvac_cntl_mthd, 1);
  EXPECT_NE(Build(T_HVAC_COOLING)[0], "No data (or not authorized)");
}
}  // namespace

namespace {
// The extended configuration of a networked controller chooses the device parameter its overview
// shows, among the parameters of the node's description; the pack, drive and HVAC controller
// screens alike.
TEST_F(XscrObjectScreens, ExtendedConfigurationChoosesTheOverviewValue) {
  Free_all_points();
  const int node = Allocate(rfgn_pack, 1, 12);
  Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);
  std::memset(static_cast<void*>(&dev_slots[0]), 0, sizeof dev_slots[0]);
  Device_slot& d = dev_slots[0];
  d.installed = 1;
  d.num_parm = 2;
  for (int r = 0; r < 2; ++r) {
    std::snprintf(d.dev.parm_text[r], 21, "Parm %d", r + 1);
    std::snprintf(d.user.parm_text[r], 21, "Parm %d", r + 1);
  }
  ctx[DK_OCTL] = node;
  for (int table : {T_PACK_EXTCFG, T_DRIVE_EXTCFG, T_HVACNET_EXTCFG}) {
    SCOPED_TRACE(table);
    ASSERT_EQ(Db_putval(0, octl_status_overview_val, BPINDEX, node, 1), AOK);
    // The pack's screen goes on with its user file and factory settings lines.
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    ASSERT_EQ(n, table == T_PACK_EXTCFG ? 3 : 1);
    EXPECT_STREQ(Scr_lines[0].name, "Overview value");
    EXPECT_STREQ(Scr_lines[0].value + std::strspn(Scr_lines[0].value, " "), "Default");
    EXPECT_EQ(Scr_lines[0].eda, 1);
    // The choices: the default, then each parameter of the node's description.
    ASSERT_GE(Build_phrase_list_items(n, Scr_lines, ctx, Scr_items), 1);
    ASSERT_EQ(Scr_items[0].line, 0);
    std::vector<std::string> offered;
    for (int k = 0; k < Scr_items[0].count; ++k) offered.push_back(Scr_items[0].texts[k]);
    EXPECT_EQ(offered, (std::vector<std::string>{"Default", "Parm 1", "Parm 2"}));
    Line_record line = Scr_lines[0];
    line.ival = 2;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(Db_getval(octl_status_overview_val, BPINDEX, node, 1), 2);
    Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    EXPECT_STREQ(Scr_lines[0].value + std::strspn(Scr_lines[0].value, " "), "Parm 2");
  }
  std::memset(static_cast<void*>(&dev_slots[0]), 0, sizeof dev_slots[0]);
}
}  // namespace

namespace {
// The low discharge temperature stop of a compressor: its switch shows while the group watches each
// compressor's discharge temperature, its setpoint, delay and lockout while the switch of the
// context's compressor is on; each line lands in its own compressor.
TEST_F(XscrObjectScreens, LowDischargeStopOfEachCompressor) {
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CP] = 2;
  ASSERT_EQ(Db_putval(3, syst_mmiunits_temp), AOK);  // temperatures shown as stored (degrees F)
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(2, rfcp_num_of_comp, 1), AOKDON);
  auto line_of = [&](int pnum, int compressor) -> const Line_record* {
    const int n = Build_menu_lines(&Scr_tables[T_COMPRESSOR], ctx, Scr_lines, -1, -1, 1);
    for (int i = 0; i < n; ++i)
      if (Scr_lines[i].pnum == pnum && Scr_lines[i].over == compressor) return &Scr_lines[i];
    return nullptr;
  };
  ASSERT_EQ(Db_putval(0, rfcp_mntr_indv_dsch_temp, 1), AOK);
  EXPECT_EQ(line_of(rfcp_stop_on_lo_dsch, 2), nullptr);
  ASSERT_EQ(Db_putval(1, rfcp_mntr_indv_dsch_temp, 1), AOK);
  ASSERT_EQ(Db_putval(0, rfcp_stop_on_lo_dsch, 1, 2), AOK);
  const Line_record* low = line_of(rfcp_stop_on_lo_dsch, 2);
  ASSERT_NE(low, nullptr);
  EXPECT_STREQ(low->name + std::strspn(low->name, " "), "Low setting");
  EXPECT_EQ(line_of(rfcp_stop_on_lo_dsch_sp, 2), nullptr);
  auto put = [](const Line_record* shown, double v) {
    Line_record line = *shown;
    line.ival = int32_t(v);
    line.fval = v;
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  };
  EXPECT_EQ(put(low, 1), 0);
  EXPECT_EQ(Db_getval(rfcp_stop_on_lo_dsch, 1, 2), 1);
  EXPECT_EQ(Db_getval(rfcp_stop_on_lo_dsch, 1, 1), 0);
  const int32_t delay_1 = Db_getval(rfcp_stop_on_lo_dsch_delay, 1, 1);
  const int32_t lockout_1 = Db_getval(rfcp_stop_on_lo_dsch_time, 1, 1);
  struct Case {
    int pnum;
    const char* label;
    double value;
  } cases[] = {{rfcp_stop_on_lo_dsch_sp, "Setpoint", 35.5}, {rfcp_stop_on_lo_dsch_delay, "Delay", 4},
               {rfcp_stop_on_lo_dsch_time, "Lockout", 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Line_record* line = line_of(c.pnum, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->name + std::strspn(line->name, " "), c.label);
    EXPECT_EQ(put(line, c.value), 0);
    EXPECT_NEAR(c.pnum == rfcp_stop_on_lo_dsch_sp ? Db_getfval(c.pnum, 1, 2) : Db_getval(c.pnum, 1, 2), c.value, 1e-6);
  }
  // Compressor 1 keeps its own settings.
  EXPECT_EQ(Db_getval(rfcp_stop_on_lo_dsch_delay, 1, 1), delay_1);
  EXPECT_EQ(Db_getval(rfcp_stop_on_lo_dsch_time, 1, 1), lockout_1);
  // The context's compressor with its stop off hides the lines.
  ctx[DK_CP] = 1;
  EXPECT_EQ(line_of(rfcp_stop_on_lo_dsch_sp, 2), nullptr);
}
}  // namespace

namespace {
// The termination sensor row of an evaporator follows how its defrost ends: a defrost sensor shows
// "Defrost Temp", the group's hot-gas return temperature shows "Hot gas return", each with its
// own point's value.
TEST_F(XscrObjectScreens, EvaporatorStatusShowsTheSensorItsDefrostEndsOn) {
  Free_all_points();
  ASSERT_EQ(Db_putval(3, syst_mmiunits_temp), AOK);
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_num_of_circuits, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_defr_type, 1, 1), AOKDON);
  auto sensor = [&](int pnum, int address, float value, int i1, int i2 = -1) {
    EXPECT_EQ(i2 >= 0 ? Db_putval(BP_ALLOCATE, pnum, i1, i2) : Db_putval(BP_ALLOCATE, pnum, i1), AOK);
    Bdpt bp{};
    if (i2 >= 0) Db_get_bdpt(&bp, pnum, i1, i2);
    else Db_get_bdpt(&bp, pnum, i1);
    Db_poke(Bp_kind[bp.kind].pnum[0], bp.bpidx - 1, address);
    EXPECT_EQ(Db_putfval(value, anlg_current_value, BPINDEX, bp.bpidx), AOK);
  };
  sensor(rfct_anlg_defr_term, 401, 47.5f, 1, 1);
  sensor(rfsg_hot_gas_return, 402, 88.5f, 1);
  struct Case {
    int term_type;
    const char* shown;
    const char* hidden;
    const char* value;
  } cases[] = {{0, "Defrost Temp", "Hot gas return", "47.5"}, {4, "Hot gas return", "Defrost Temp", "88.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(Db_putval(c.term_type, rfct_defr_term_type, 1, 1), AOK);
    const std::vector<std::string> labels = Build(T_EVAP_STATUS);
    const Line_record* line = Shown(labels, c.shown);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line->value + std::strspn(line->value, " ")).substr(0, std::strlen(c.value)), c.value);
    EXPECT_EQ(Shown(labels, c.hidden), nullptr);
  }
}
}  // namespace

namespace {
// The damper, night mode and target adjustment lines of an HVAC unit's Other tab: each shows while
// its test holds, hides when the setting it tests flips, and writes its value into the unit's own
// element (unit 2 here, so that a write into unit 1 would show).
TEST_F(XscrObjectScreens, DamperAndTargetAdjustLinesFollowTheUnitsSettings) {
  ASSERT_EQ(Db_putval(3, syst_mmiunits_temp), AOK);
  ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 2;
  auto put = [](int value, int pnum) { ASSERT_LE(Gl_putval(value, pnum, 2), AOKDON); };
  struct Case {
    const char* label;
    std::function<void(bool)> test;  // makes the line's test hold (true) or fail (false)
    double write;                    // the value written
    std::function<double()> stored;  // the unit's element
  } cases[] = {
      {"Damper Controlled by", [&](bool on) { put(1, hvdm_damper_enabled), put(on ? 3 : 1, hvdm_cntl_mthd), put(0, hvdm_co2_override); },
       1, [] { return Db_getval(rtc_damper_ctrl_by, 2); }},
      {"Use CO2 override", [&](bool on) { put(1, hvdm_damper_enabled), put(on ? 1 : 3, hvdm_cntl_mthd); }, 1,
       [] { return Db_getval(hvdm_co2_override, 2); }},
      {"CO2 Amount", [&](bool on) { put(on ? 1 : 0, hvdm_damper_enabled), put(1, hvdm_cntl_mthd), put(1, hvdm_co2_override); },
       40, [] { return Db_getval(rtc_co2_target_amount, 2); }},
      {"Minimum", [&](bool on) { put(1, hvdm_damper_enabled), put(3, hvdm_cntl_mthd), put(on ? 1 : 0, rtc_damper_ctrl_by); },
       15, [] { return Db_getval(hvdm_position_min, 2); }},
      {"Lockout above", [&](bool on) { put(1, hvdm_damper_enabled), put(on ? 1 : 0, hvdm_amb_lockout_enable); }, 72.5,
       [] { return Db_getfval(hvdm_econ_cntl_temp, 2); }},
      {"Enthalpy", [&](bool on) { put(1, hvdm_damper_enabled), put(2, hvdm_cntl_mthd), put(on ? 1 : 0, hvdm_econ_cntl_mthd); },
       4.5, [] { return Db_getfval(rtc_enthalpy_diff_setpoint, 2); }},
      {"Night", [&](bool on) { put(1, hvdm_damper_enabled), put(on ? 2 : 3, hvht_num_of_aux_heat_stages); }, 1,
       [] { return Db_getval(rtc_dmpr_use_night_mode, 2); }},
      {"Input", [&](bool on) { put(on ? 1 : 0, rtc_target_adjust_enable); }, 3,
       [] { return Db_getval(rtc_target_adjust_input, 2); }},
      // The sensor that controls humidity dehumidification, offered only with a choice of sensors.
      {"Control Sensor", [&](bool on) { put(1, hvdh_type), put(0, hvdh_cntl_mthd), Db_putval(on ? 2 : 1, hvac_num_humi_sensors); },
       2, [] { return Db_getval(hvac_humi_cntl_method, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.test(false);
    EXPECT_EQ(Shown(Build(T_HVAC_METHOD_146), c.label), nullptr);
    c.test(true);
    const Line_record* shown = Shown(Build(T_HVAC_METHOD_146), c.label);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->eda, 1);
    Line_record line = *shown;
    line.ival = int32_t(c.write);
    line.fval = c.write;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_NEAR(c.stored(), c.write, 1e-6);
  }
  // Without a damper none of its lines shows but the line that enables it.
  put(0, hvdm_damper_enabled);
  put(1, hvdm_co2_override);
  put(1, hvdm_amb_lockout_enable);
  const std::vector<std::string> labels = Build(T_HVAC_METHOD_146);
  EXPECT_EQ(Count(labels, "Damper"), 1);
  for (const char* hidden : {"Damper Controlled by", "Use CO2 override", "Lockout above", "below", "Night", "Pre delay"})
    EXPECT_EQ(Count(labels, hidden), 0) << hidden;
}

// Each night setback schedule of cooling, heating and dehumidification has its type line under one
// heading over the schedules; the on and off times show as times of day for a schedule of type 10 and
// as offsets for type 11, and no schedule beyond the unit's count shows (nor the heading without one).
TEST_F(XscrObjectScreens, SetbackSchedulesShowTheirType) {
  ASSERT_LE(Gl_putval(1, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 1;
  ASSERT_LE(Gl_putval(1, hvdh_type, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, hvdh_nsetbk_enable, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, hvht_aux_type, 1), AOKDON);  // the unit has heat
  struct Case {
    int table, count, type;
  } cases[] = {
      {T_HVAC_METHOD_96, hvcl_nsetbk_num_of_scheds, hvcl_nsetbk_sched_type},
      {T_HVAC_METHOD_116, hvht_nsetbk_num_of_scheds, hvht_nsetbk_sched_type},
      {T_HVAC_METHOD_146, hvdh_nsetbk_num_of_scheds, hvdh_nsetbk_sched_type},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_LE(Gl_putval(2, c.count, 1), AOKDON);
    ASSERT_LE(Gl_putval(10, c.type, 1, 1), AOKDON);
    ASSERT_LE(Gl_putval(11, c.type, 1, 2), AOKDON);
    std::vector<std::string> labels = Build(c.table);
    EXPECT_EQ(Count(labels, "Type"), 2);
    EXPECT_EQ(Count(labels, "On"), 2);
    for (size_t i = 0; i < labels.size(); ++i) {
      if (labels[i] == "On") {
        EXPECT_EQ(Scr_lines[i].token, Scr_lines[i].over == 2 ? 10 : 9) << Scr_lines[i].over;
      }
    }
    EXPECT_EQ(Count(labels, "Night setback schedules"), 1);
    EXPECT_EQ(Count(labels, "Schedule 2"), 0);
    // The type line of schedule 2 writes schedule 2 only; type 10 brings its times.
    const Line_record* second = nullptr;
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == "Type" && Scr_lines[i].over == 2) second = &Scr_lines[i];
    ASSERT_NE(second, nullptr);
    Line_record line = *second;
    line.ival = 10;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(Db_getval(c.type, 1, 2), 10);
    EXPECT_EQ(Db_getval(c.type, 1, 1), 10);
    EXPECT_EQ(Count(Build(c.table), "On"), 2);
    // The largest count the unit allows shows every schedule it has.
    ASSERT_LE(Gl_putval(8, c.count, 1), AOKDON);
    labels = Build(c.table);
    EXPECT_EQ(Count(labels, "Night setback schedules"), 1);
    EXPECT_EQ(Count(labels, "Type"), 8);
    ASSERT_LE(Gl_putval(0, c.count, 1), AOKDON);
    labels = Build(c.table);
    EXPECT_EQ(Count(labels, "Night setback schedules"), 0);
    EXPECT_EQ(Count(labels, "Type"), 0);
  }
}

// Table B (units controlled by method 2) lists the damper schedules after their count and the unit's
// RTC schedules: each schedule up to its count, its times by its type (times of day for 10, offsets
// for 11), each row writing its own schedule; table A has neither.
TEST_F(XscrObjectScreens, DehumidificationTableBListsTheDamperAndRtcSchedules) {
  ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 2;
  auto put = [](int value, int pnum, int s = 0) {
    ASSERT_LE(s ? Gl_putval(value, pnum, 2, s) : Gl_putval(value, pnum, 2), AOKDON);
  };
  put(2, hvac_cntl_mthd);
  put(1, hvdm_damper_enabled);
  put(1, hvdm_cntl_mthd);
  put(2, hvdm_num_of_scheds);
  put(10, hvdm_sched_type, 1);
  put(11, hvdm_sched_type, 2);
  put(3, rtc_num_of_scheds);
  put(10, rtc_sched_type, 1);
  put(10, rtc_sched_type, 2);
  put(11, rtc_sched_type, 3);
  // The rows of parameter pnum that show, by schedule: their tokens.
  auto rows = [&](int table, int pnum) {
    std::vector<std::pair<int, int>> out;
    const int n = int(Build(table).size());
    for (int i = 0; i < n; ++i)
      if (Scr_lines[i].pnum == pnum) out.push_back({Scr_lines[i].over, Scr_lines[i].token});
    return out;
  };
  using Rows = std::vector<std::pair<int, int>>;
  EXPECT_EQ(rows(T_HVAC_METHOD_179, hvdm_sched_type), (Rows{{1, 6}, {2, 6}}));
  EXPECT_EQ(rows(T_HVAC_METHOD_179, hvdm_sched_on_time), (Rows{{1, 9}, {2, 9}}));
  EXPECT_EQ(rows(T_HVAC_METHOD_179, hvdm_sched_hdays), (Rows{{1, 11}, {2, 11}}));
  EXPECT_EQ(rows(T_HVAC_METHOD_179, rtc_sched_type), (Rows{{1, 6}, {2, 6}, {3, 6}}));
  EXPECT_EQ(rows(T_HVAC_METHOD_179, rtc_sched_offtime), (Rows{{1, 9}, {2, 9}, {3, 10}}));
  EXPECT_EQ(rows(T_HVAC_METHOD_179, rtc_num_of_scheds).size(), 1u);
  // A damper schedule is standard or relative: a type 0 (no text, no times) is refused.
  EXPECT_GT(Gl_putval(0, hvdm_sched_type, 2, 1), AOKDON);
  EXPECT_EQ(rows(T_HVAC_METHOD_179, hvdm_sched_on_time), (Rows{{1, 9}, {2, 9}}));
  for (int pnum : {int(rtc_sched_type), int(rtc_num_of_scheds)}) EXPECT_TRUE(rows(T_HVAC_METHOD_146, pnum).empty()) << pnum;
  // Table A lists the damper schedules after their count as well.
  EXPECT_EQ(rows(T_HVAC_METHOD_146, hvdm_sched_type), (Rows{{1, 6}, {2, 6}}));
  EXPECT_EQ(rows(T_HVAC_METHOD_146, hvdm_sched_off_time), (Rows{{1, 9}, {2, 9}}));
  // Without the damper its schedules hide; the RTC schedules stay.
  put(0, hvdm_damper_enabled);
  EXPECT_TRUE(rows(T_HVAC_METHOD_179, hvdm_sched_type).empty());
  EXPECT_EQ(rows(T_HVAC_METHOD_179, rtc_sched_type).size(), 3u);
  put(1, hvdm_damper_enabled);
  put(2, hvdm_num_of_scheds);
  // A write reaches the unit's own schedule: damper schedule 2's holidays, RTC schedule 3's off time.
  struct Write {
    int pnum, over, value;
  } writes[] = {{hvdm_sched_hdays, 2, 0x21}, {rtc_sched_offtime, 3, -130}, {rtc_sched_type, 2, 11}};
  for (const Write& w : writes) {
    SCOPED_TRACE(w.pnum);
    const int n = int(Build(T_HVAC_METHOD_179).size());
    const Line_record* found = nullptr;
    for (int i = 0; i < n; ++i)
      if (Scr_lines[i].pnum == w.pnum && Scr_lines[i].over == w.over) found = &Scr_lines[i];
    ASSERT_NE(found, nullptr);
    Line_record line = *found;
    line.ival = w.value;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(Db_getval(w.pnum, 2, w.over), w.value);
    EXPECT_NE(Db_getval(w.pnum, 2, w.over == 2 ? 1 : 2), w.value);
  }
  EXPECT_EQ(rows(T_HVAC_METHOD_179, rtc_sched_ontime), (Rows{{1, 9}, {2, 10}, {3, 10}}));
}

// The HVAC status shows a reheat offset during dehumidification only while the unit is in its
// dehumidifying status and the offset is in use.
TEST_F(XscrObjectScreens, HvacStatusShowsTheDehumidificationOffsetsInUse) {
  ASSERT_LE(Gl_putval(1, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 1;
  for (int p : {hvdh_type, hvht_num_of_htrm_stages, hvdh_htrm_dur_dehum_enabl, hvdh_offset_heat_rclm_en,
                hvht_num_of_aux_heat_stages, hvdh_aux_heat_dur_dehum_enabl, hvdh_offset_aux_heat_rclm_en})
    ASSERT_LE(Gl_putval(1, p, 1), AOKDON);
  ASSERT_EQ(Db_putfval(3.0, hvdh_offset_heat_rclm, 1), AOK);
  ASSERT_EQ(Db_putfval(0.0, hvdh_offset_aux_heat_rclm, 1), AOK);
  const char* reclaim = "Heat Rclm Dehumid Offset Active";
  const char* aux = "Aux Heat Dehumid Offset Active";
  ASSERT_EQ(Db_putval(3, hvac_status, 1), AOK);
  std::vector<std::string> labels = Build(T_HVAC_STATUS);
  EXPECT_EQ(Count(labels, reclaim), 0);
  ASSERT_EQ(Db_putval(11, hvac_status, 1), AOK);
  labels = Build(T_HVAC_STATUS);
  const Line_record* shown = Shown(labels, reclaim);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ival, 3);
  EXPECT_EQ(shown->eda, 0);
  EXPECT_EQ(Count(labels, aux), 0);  // its offset is 0
  ASSERT_EQ(Db_putfval(2.0, hvdh_offset_aux_heat_rclm, 1), AOK);
  EXPECT_EQ(Count(Build(T_HVAC_STATUS), aux), 1);
}

// The rescan lines of the node overview: the SNMP range while the SNMP channel is selected, shown
// as the stored kind (subnet or address range) with its own address lines, the slave mode while
// the Modbus channel is selected, and the complete rescan line always.
TEST_F(XscrObjectScreens, NodeOverviewRescanLinesFollowTheSelectedChannels) {
  for (int c = 1; c <= 4; ++c) ASSERT_EQ(Db_putval(0, rscn_channel_select, c), AOK);
  std::vector<std::string> labels = Build(T_NODE_OVERVIEW);
  for (const char* hidden : {"Rescan Range Type", "Subnet", "Low", "High", "Number of IP polls", "SLV"})
    EXPECT_EQ(Count(labels, hidden), 0) << hidden;
  const Line_record* rescan = Shown(labels, "Press for complete rescan");
  ASSERT_NE(rescan, nullptr);
  EXPECT_EQ(rescan->over, 1);
  ASSERT_EQ(Db_putval(1, rscn_channel_select, 2), AOK);
  struct Case {
    int type;
    const char* shown_as;
    std::vector<std::string> lines, hidden;
  } cases[] = {
      {0, "Subnet", {"Subnet", "Number of IP polls"}, {"Low", "High"}},
      {1, "IP Address", {"Low", "High", "Number of IP polls"}, {"Subnet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown_as);
    ASSERT_EQ(Db_putval(c.type, rscn_snmp_rang_type), AOK);
    labels = Build(T_NODE_OVERVIEW);
    const Line_record* type = Shown(labels, "Rescan Range Type");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->ival, c.type);
    EXPECT_STREQ(Get_list_phrase(4618, type->ival), c.shown_as);
    for (const std::string& l : c.lines) EXPECT_EQ(Count(labels, l), 1) << l;
    for (const std::string& l : c.hidden) EXPECT_EQ(Count(labels, l), 0) << l;
    EXPECT_EQ(Count(labels, "SLV"), 0);
  }
  ASSERT_EQ(Db_putval(1, rscn_channel_select, 3), AOK);
  EXPECT_EQ(Count(Build(T_NODE_OVERVIEW), "SLV"), 1);
}
}  // namespace

namespace {
// The return sensor count and the shutdown on the digital input are fan settings of the units not
// controlled by method 2; each writes the unit the context chose.
TEST_F(XscrObjectScreens, FanLinesOfUnitsNotOnMethod2) {
  ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
  ctx[DK_AH] = 2;
  struct Case {
    const char* label;
    int pnum, write;
  } cases[] = {
      {"Number of return sensors", hvac_num_retn_sensors, 2},
      {"Shutdown on digital input", hvfn_shtdwn_on_digi_input, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_LE(Gl_putval(2, hvac_cntl_mthd, 2), AOKDON);
    EXPECT_EQ(Shown(Build(T_HVAC_METHOD_37), c.label), nullptr);
    ASSERT_LE(Gl_putval(1, hvac_cntl_mthd, 2), AOKDON);
    const Line_record* shown = Shown(Build(T_HVAC_METHOD_38), c.label);
    ASSERT_NE(shown, nullptr);
    const int32_t other = Db_getval(c.pnum, 1);
    Line_record line = *shown;
    line.ival = c.write;
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(Db_getval(c.pnum, 2), c.write);
    EXPECT_EQ(Db_getval(c.pnum, 1), other);
  }
}
}  // namespace

namespace {
// The rooftop controllers' analog temperature control is one flag for the site: its Control line
// shows while some unit is run by a rooftop controller, takes 0 or 1 only, and turning it on clears
// the cooling stages of the rooftop units and of no other unit.
TEST_F(XscrScreens, ControlScreenAnalogTempControlOfTheRooftopUnits) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CONTROL)) + "\" index=\"0\"";
  auto lines = [&] { return Lines(Tree_cmd("read_list", at)); };
  auto write = [&](const std::string& line, const std::string& value) {
    return Tree_cmd("write_list", Creds + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") +
                                 "\" bnum=\"0\" over=\"" + Attr(line, "over") + "\" ival=\"" + value + "\" value=\"" +
                                 value + "\"");
  };
  const std::string name = Get_phrase(3219);
  ASSERT_EQ(name, "Analog Temp Control");
  ASSERT_EQ(Db_putval(2, hvac_num_of_ahu), AOK);
  EXPECT_TRUE(Line_named(lines(), name).empty());  // no rooftop unit
  ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 2), AOK);
  ASSERT_EQ(Db_putval(3, hvcl_num_of_cool_stages, 1), AOK);
  ASSERT_EQ(Db_putval(3, hvcl_num_of_cool_stages, 2), AOK);
  std::string line = Line_named(lines(), name);
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(Attr(line, "pnum"), std::to_string(rtc_temp_cntl));
  EXPECT_EQ(Attr(line, "value"), Get_list_phrase(4369, 0));
  std::string r = write(line, "2");
  EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 0);
  r = write(line, "1");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 1);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 2), 0);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 1), 3);
  line = Line_named(lines(), name);
  EXPECT_EQ(Attr(line, "value"), Get_list_phrase(4369, 1));
}
}  // namespace
