// The write of a configuration line through the write door: one line of every kind (number,
// decimal, time, list, text, time zone, address) written with a valid value, with each kind of
// value the line cannot show and without fval: a valid value is stored and recorded once whether
// or not the client sends audit lines, a refused one answers its reason in the system's words and
// stores and records nothing. Also the load-shed guard a misc relay's shed level passes as at the
// panel, and the crossing limits of a leak detector.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/screens/XSCR-IDS.h"
#include "xscr_fixture.h"
#include "xtree_golden.h"

namespace {

class XscrWriteDoor : public XmlWriteTest {
 protected:
  void SetUp() override {
    XmlWriteTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    back_door_open = 0;
    Db_putval(1, audt_next_bnum);
    for (int l = 1; l <= 15; l++) Db_putval(l == 1, audt_lang_enabl, l);
    // Display units as stored: psi, degrees F, foot-candles; a 24-hour clock.
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
    Db_putval(1, syst_mmiunits_time);
  }
  static int Records() {
    int n = 0;
    for (int r = Audit_newest(); r != 0; r = Audit_prev(r)) ++n;
    return n;
  }
  // The newest record's rows as the audit view shows them, joined by '|'.
  static std::string Newest_record() {
    const int rows = Format_audit_line(Audit_newest(), 0);
    std::string record;
    for (int i = 0; i < rows; ++i) record += std::string(Audit_view_rows[i]) + "|";
    return record;
  }
  // The l element labelled name (blanks of the indent left out) of tab index of a screen, read
  // with the context attributes ctx.
  static std::string Line_of(const std::string& handle, int index, const std::string& ctx, const std::string& name) {
    const std::string r =
        Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"" + std::to_string(index) + "\" " + ctx);
    for (size_t p = r.find("<l "); p != std::string::npos; p = r.find("<l ", p + 1)) {
      const std::string l = r.substr(p, r.find('>', p) - p);
      std::string label = Attr(l, "name");
      label.erase(0, label.find_first_not_of(' '));
      if (label == name) return l;
    }
    return "";
  }
};

// The enter functions of lines built here, run on their own (write actions off, free point tables).
class XscrWriteDoorLines : public XscrLineTest {
 protected:
  void SetUp() override {
    XscrLineTest::SetUp();
    Free_points();
  }
};

// A line of a screen to write: where it stands and how its stored element reads.
struct Target {
  std::string handle;
  int index;
  std::string ctx;
  std::string name;
  std::function<std::string()> stored;
};

TEST_F(XscrWriteDoor, EveryKindOfLineStoresWhatItCanShowAndRefusesTheRest) {
  // A rack of one suction group, not run by a pack controller.
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(0, refr_type_of_rack, 1), AOKDON);
  const std::string configure = Reply_text_of(Tree_cmd("read_table", "table_name=\"configure\""), "tableaddress");
  const std::string system = std::to_string(Scr_group_handle(G_SYSTEM));
  const std::string suction_ctx = "nodetype=\"255\" combo=\"2\" arg1=\"1\"";
  const std::string suction = Reply_text_of(Tree_cmd("read_table", suction_ctx), "tableaddress");
  ASSERT_FALSE(configure.empty());
  ASSERT_FALSE(suction.empty());
  const auto number = [](int pnum, int i = 0) {
    return [=] { return std::to_string(i ? Db_getval(pnum, i) : Db_getval(pnum)); };
  };
  const Target holidays{configure, 0, "", "Number of holidays", [] {
                          std::string s;
                          for (int h = 1; h <= 8; ++h) s += char('0' + Db_getval(syst_hol_config, h));
                          return s;
                        }};
  const Target cutin{suction, 1, suction_ctx, "Oil Pump Cutin",
                     [] { return std::to_string(Db_getfval(rfcp_oil_pump_ci_sp, 1)); }};
  const Target open{configure, 0, "", "Open  Monday", number(syst_building_hours_open, 1)};
  const Target close{configure, 0, "", "Close Monday", number(syst_building_hours_closed, 1)};
  const Target color{system, 0, "", "Color for old controller data", number(syst_use_alt_colors)};
  const Target unit_name{system, 0, "", "Unit Name", [] {
                           char name[DB_MAX_ELEM_SIZE + 1] = "";
                           Db_gets(name, syst_vqc74_name);
                           return std::string(name);
                         }};
  const Target zone{configure, 0, "", "Time Zone", number(syst_utc_time_zone_offset)};
  const Target region{system, 0, "", "Region 1", [] {
                        char name[DB_MAX_ELEM_SIZE + 1] = "";
                        Db_gets(name, syst_store_id1);
                        return std::string(name);
                      }};
  // A meter whose demand limit uses it: its emergency level is a decimal whose limits are the ends
  // of the range a decimal is stored in.
  ASSERT_LE(Gl_putval(1, emon_num_of_meters), AOKDON);
  ASSERT_LE(Gl_putval(1, dlim_use_emon), AOKDON);
  const std::string meter_ctx = "nodetype=\"255\" combo=\"9\" arg1=\"1\"";
  const std::string meter = std::to_string(Scr_group_handle(G_ENERGY));
  const Target emergency{meter, 1, meter_ctx, "Emergency level",
                         [] { return std::to_string(Db_getfval(dlim_max_emergency_load)); }};
  const std::string meter_range = " Min -214748364.7 Max 214748364.7";
  // Twelve characters of two bytes each in UTF-8, one each as the text is stored.
  std::string e_acute_utf8;
  for (int k = 0; k < 12; ++k) e_acute_utf8 += "\xc3\xa9";

  const std::string out_of_range = Get_phrase(MPH_Error_Out_of_the_configured_ra);
  struct Case {
    const char* what;
    const Target* target;
    std::string sent;
    std::string stored;  // the element afterwards; "" for a refused value (the element unchanged)
    std::string reason;  // the start of the refusal's message
  };
  const Case cases[] = {
      {"number", &holidays, "ival=\"3\" value=\"3\"", "11100000", ""},
      {"number beyond the line's limits", &holidays, "ival=\"9\" value=\"9\"", "", out_of_range + " Min 0 Max 8"},
      {"number sent as a decimal", &holidays, "fval=\"4.0\" value=\"4.0\"", "", out_of_range},
      {"decimal", &cutin, "fval=\"42.5\" value=\"42.5\"", std::to_string(42.5f), ""},
      {"decimal without fval takes its value", &cutin, "value=\"31.5\"", std::to_string(31.5f), ""},
      {"decimal with a whole number only in ival", &cutin, "ival=\"30\"", "", out_of_range},
      {"decimal whose value is no number", &cutin, "value=\"31.5x\"", "", out_of_range},
      {"decimal beyond its limits", &cutin, "fval=\"6000\" value=\"6000\"", "", out_of_range},
      {"time of day", &open, "ival=\"1330\" value=\"1330\"", "1330", ""},
      {"time of 99 minutes", &open, "ival=\"1299\" value=\"1299\"", "", out_of_range + " Min 00:00 Max 23:59"},
      {"time of 60 minutes", &open, "ival=\"1260\" value=\"1260\"", "", out_of_range},
      {"time before midnight", &open, "ival=\"-630\" value=\"-630\"", "", out_of_range},
      {"24:00 as an opening", &open, "ival=\"2400\" value=\"2400\"", "", out_of_range},
      {"24:00 as a closing (midnight is 00:00)", &close, "ival=\"2400\" value=\"2400\"", "", out_of_range},
      {"closing", &close, "ival=\"2230\" value=\"2230\"", "2230", ""},
      {"time of 99 minutes as a closing", &close, "ival=\"799\" value=\"799\"", "", out_of_range + " Min 00:00 Max 23:59"},
      {"listed choice", &color, "ival=\"1\" value=\"1\"", "1", ""},
      {"choice the list does not offer", &color, "ival=\"7\" value=\"7\"", "", out_of_range},
      {"text", &unit_name, "value=\"Back room\"", "Back room", ""},
      {"text as long as the line stores", &unit_name, "value=\"ABCDEFGHIJKLMNO\"", "ABCDEFGHIJKLMNO", ""},
      {"text one byte longer than the line stores", &unit_name, "value=\"ABCDEFGHIJKLMNOP\"", "", out_of_range + " Max 15"},
      {"text as long as a shorter line stores", &region, "value=\"North 12\"", "North 12", ""},
      {"text one byte longer than a shorter line stores", &region, "value=\"North 123\"", "", out_of_range + " Max 8"},
      {"text of forty bytes", &unit_name, "value=\"" + std::string(40, 'x') + "\"", "", out_of_range + " Max 15"},
      {"text whose blanks past its room are not stored", &unit_name, "value=\"Cold store 12   \"", "Cold store 12", ""},
      {"text of characters stored in one byte each", &unit_name, "value=\"Caf" + e_acute_utf8 + "\"", "Caf" + std::string(12, '\xe9'), ""},
      {"text of such characters one too many", &unit_name, "value=\"Cafe" + e_acute_utf8 + "\"", "", out_of_range + " Max 15"},
      {"decimal at its limits", &emergency, "fval=\"-20000000\" value=\"-20000000\"", std::to_string(-20000000.0f), ""},
      {"decimal above the range it is stored in", &emergency, "fval=\"300000000\" value=\"300000000\"", "", out_of_range + meter_range},
      {"decimal of 1e12", &emergency, "fval=\"1e12\" value=\"1e12\"", "", out_of_range + meter_range},
      {"decimal of -1e12", &emergency, "fval=\"-1e12\" value=\"-1e12\"", "", out_of_range + meter_range},
      {"decimal of infinity", &emergency, "fval=\"inf\" value=\"inf\"", "", out_of_range},
      {"decimal that is no number", &emergency, "fval=\"nan\" value=\"nan\"", "", out_of_range},
      {"time zone", &zone, "ival=\"130\" value=\"130\"", "130", ""},
      {"time zone of 75 minutes", &zone, "ival=\"175\" value=\"175\"", "", out_of_range},
      {"time zone sent as hours", &zone, "fval=\"-6.0\" value=\"-6.0\"", "", out_of_range},
  };
  for (const Case& c : cases) {
    for (const char* audit : {"", " audit2=\"Changed by hand\""}) {
      SCOPED_TRACE(std::string(c.what) + (audit[0] ? " with an audit line" : ""));
      const Target& t = *c.target;
      const std::string line = Line_of(t.handle, t.index, t.ctx, t.name);
      ASSERT_FALSE(line.empty()) << t.name;
      const std::string before = t.stored();
      const int records = Records();
      const std::string r = Tree_cmd("write_list", Test_super + " tableaddress=\"" + t.handle + "\" index=\"" +
                                                  std::to_string(t.index) + "\" " + t.ctx + " enterfunc=\"" +
                                                  Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"" +
                                                  Attr(line, "bnum") + "\" over=\"" + Attr(line, "over") + "\" " +
                                                  c.sent + audit);
      if (c.reason.empty()) {
        EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
        EXPECT_EQ(t.stored(), c.stored);
        EXPECT_EQ(Records(), records + 1);
        const std::string record = Newest_record();
        EXPECT_NE(record.find("(via Web/XML)"), std::string::npos) << record;
        EXPECT_EQ(record.find("Changed by hand") != std::string::npos, audit[0] != '\0') << record;
        EXPECT_NE(record.find(" -> "), std::string::npos) << record;
      } else {
        EXPECT_NE(r.find("<operation>Failed</operation>"), std::string::npos) << r;
        EXPECT_EQ(Reply_text_of(r, "message").rfind(c.reason, 0), 0u) << r;
        EXPECT_EQ(t.stored(), before);
        EXPECT_EQ(Records(), records);
      }
    }
  }
}

// A line tells the bytes its parameter's element is stored in; a line with a token, and one
// without a parameter, tell none.
TEST_F(XscrWriteDoor, LinesTellTheSizeTheirParameterIsStoredIn) {
  const std::string system = std::to_string(Scr_group_handle(G_SYSTEM));
  const struct {
    const char* name;
    const char* size;
  } cases[] = {{"Store Name", "16"}, {"Region 1", "9"}, {"Color for old controller data", "-1"}, {"Preferences", "-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = Line_of(system, 0, "", c.name);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(Attr(line, "size"), c.size) << line;
  }
}

// Every suction group position a rack can have lists its circuits on the Control screen, and the
// count written there reaches that group.
TEST_F(XscrWriteDoor, ControlScreenCountsTheCircuitsOfEveryGroupOfARack) {
  const std::string at = "tableaddress=\"" + std::to_string(Scr_group_handle(G_CONTROL)) + "\" index=\"0\"";
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_racks);
  Db_putval(12, refr_num_of_sctn_grps_per_rack, 1);
  for (int g = 1; g <= 12; ++g) Db_putval(g, refr_sctn_grp_index, 1, g);
  std::vector<std::string> circuits;
  const std::string r = Tree_cmd("read_list", at);
  for (size_t p = r.find("<l "); p != std::string::npos; p = r.find("<l ", p + 1)) {
    const std::string l = r.substr(p, r.find('>', p) - p);
    if (Attr(l, "pnum") == std::to_string(rfct_num_of_circuits) && Attr(l, "over") == "1") circuits.push_back(l);
  }
  ASSERT_EQ(circuits.size(), 12u) << r;
  for (int g : {5, 12}) {
    SCOPED_TRACE(g);
    const std::string& line = circuits[size_t(g - 1)];
    EXPECT_NE(Attr(line, "name").find(std::to_string(g)), std::string::npos) << line;
    const std::string w = Tree_cmd("write_list", Test_super + " " + at + " enterfunc=\"" + Attr(line, "ef") + "\" pnum=\"" +
                                                Attr(line, "pnum") + "\" bnum=\"" + Attr(line, "bnum") +
                                                "\" over=\"1\" ival=\"4\" value=\"4\"");
    EXPECT_NE(w.find("<operation>Success</operation>"), std::string::npos) << w;
    EXPECT_EQ(Db_getval(rfct_num_of_circuits, g), 4);
  }
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 6), 0);
}

// A conversion factor's unit line points at the unit stored among the units it offers, with either
// light unit in use, and a position written back stores the unit shown there.
TEST_F(XscrWriteDoorLines, ConversionUnitLinePointsAtTheUnitItOffers) {
  Db_putval(1, mis_conv_count);
  Db_puts("Flow", mis_conv_name, 1);
  struct Case {
    int light;
    int stored;
    const char* shown;
  };
  for (const Case& c : {Case{20, 21, "lpm"}, Case{25, 21, "lpm"}, Case{25, 20, "lx"}, Case{20, 20, "fc"},
                        Case{25, 24, "RPM"}, Case{20, 1, "psi"}}) {
    SCOPED_TRACE(std::to_string(c.light) + " " + c.shown);
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(c.light, syst_mmiunits_lite);
    Db_putval(c.stored, mis_conv_dbunits, 1);
    ASSERT_GE(Build_special_type(565, ctx), 3);
    Line_record line = Scr_lines[2];
    ASSERT_EQ(line.put_fn, EF_Line_put_conversion_units);
    EXPECT_STREQ(line.value, c.shown);
    Phrase_list_item item{};
    Scr_choice_function(line.item_fn)(&line, &item);
    ASSERT_LT(line.ival, int(item.count));
    EXPECT_STREQ(item.texts[line.ival], c.shown);
    // Saving the form again keeps the unit.
    EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
    EXPECT_EQ(Db_getval(mis_conv_dbunits, 1), c.stored);
  }
  // A position the list does not have is refused.
  Line_record line = Scr_lines[2];
  line.ival = 18;
  EXPECT_NE(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
  EXPECT_EQ(Db_getval(mis_conv_dbunits, 1), 1);
}

// The zoned leak detector's settings: its name, kind, refrigerant and error reporting, then for each
// of its sixteen zones the zone's name and whether it is monitored; the zone name line names its zone.
TEST_F(XscrWriteDoorLines, ZonedLeakDetectorListsEachZonesNameAndMonitoring) {
  const Menu_table& t = Scr_tables[T_LEAK_SETUP_ZONED];
  ASSERT_EQ(t.count, 36);
  int names = 0, monitored = 0;
  for (int j = 0; j < t.count; ++j) {
    names += t.lines[j].pnum == glob_zone_name;
    monitored += t.lines[j].pnum == glob_leak_monitor_zone;
  }
  EXPECT_EQ(names, 16);
  EXPECT_EQ(monitored, 16);
  Db_putval(1, glob_leak_number_of_detectors);
  Db_putval(1, glob_leak_type, 1);
  Db_puts("Leak 1:Zone 3", glob_zone_name, 1, 3);
  ctx[DK_LEAK] = 1;
  std::memset(Scr_lines, 0, sizeof Scr_lines);
  const int n = Build_menu_lines(&t, ctx, Scr_lines, -1, -1, 1);
  ASSERT_EQ(n, 36);
  EXPECT_STREQ(Scr_lines[8].name, "  Zone 3");
  EXPECT_STREQ(Scr_lines[8].value, "Leak 1:Zone 3");
  EXPECT_EQ(Scr_lines[9].pnum, glob_leak_monitor_zone);
  EXPECT_EQ(Scr_lines[9].over, 3);
  // The zone's name written through its line.
  Line_record line = Scr_lines[8];
  Copy_text(line.format_text, "Freezer aisle", int(sizeof line.format_text) - 1);
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(name, glob_zone_name, 1, 3);
  EXPECT_STREQ(name, "Freezer aisle");
}

// A board-point address another point holds: refused with result 355, its reason "used by" and the
// point that holds it, as the panel explains it; the address stays where it was.

TEST_F(XscrWriteDoorLines, AnAddressInUseIsRefusedWithThePointThatHoldsIt) {
  std::memcpy(Db_write_actions, saved, sizeof saved);  // the address check is the write action's
  const int a = Allocate(rfcp_outp, 1, 1), b = Allocate(rfcp_outp, 1, 2);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_NE(a, b);
  ASSERT_EQ(Db_putval(301, dbsy_digi_ro_bdpt_num, BPINDEX, a), AOK);
  ASSERT_EQ(Db_putval(302, dbsy_digi_ro_bdpt_num, BPINDEX, b), AOK);
  Rebuild_bdpt_tables();
  Db_puts("Compressor AA2", digi_name, BPINDEX, a);
  Scr_line_request req;
  req.line.pnum = dbsy_digi_ro_bdpt_num;
  req.line.bnum = uint16_t(BPINDEX);
  req.line.over = uint16_t(b);
  req.line.token = 8;
  req.line.type = 256;
  req.line.min = INT32_MIN;
  req.line.max = INT32_MAX;
  req.line.context = ctx;
  req.enterfunc = EF_Line_put_value_at;
  req.value = "301";
  req.ival_set = true;
  req.ival = 301;
  req.by = Audit_by{1, 1, ORIGIN_NETWORK};
  Db_putval(1, audt_next_bnum);
  const int records = Audit_newest();
  Line_outcome out;
  EXPECT_EQ(Scr_write_line(&req, &out), Scr_result_in_use);
  EXPECT_EQ(out.notice, Scr_notice_refused);
  EXPECT_NE(std::string(out.message).find(Get_phrase(FPH_used_by)), std::string::npos) << out.message;
  EXPECT_NE(std::string(out.message).find("Compressor AA2"), std::string::npos) << out.message;
  EXPECT_EQ(Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, b), 302);
  EXPECT_EQ(Audit_newest(), records);
  // A free address is taken.
  req.value = "305";
  req.ival = 305;
  req.line.out = nullptr;
  EXPECT_EQ(Scr_write_line(&req, &out), 0) << out.message;
  EXPECT_EQ(Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, b), 305);
}

// A misc relay's shed level and power rating on the web are held back while loads are shed, as at the
// panel, and the power rating of a relay without a shed level; the reason is given.
TEST_F(XscrWriteDoorLines, ShedSettingsAreHeldAsAtThePanel) {
  ctx[DK_MISRO] = 1;
  struct Case {
    const char* what;
    int pnum;
    int32_t state, level;
    double value;
    bool stored;
    uint16_t detail;
  };
  const Case cases[] = {
      {"level while loads are shed", mis_ro_shed_level, 1, 0, 2, false, FPH_Load_Shedding},
      {"level while the shed is released", mis_ro_shed_level, 2, 0, 2, false, FPH_Load_Shedding},
      {"level while nothing is shed", mis_ro_shed_level, 0, 0, 2, true, 0},
      {"power rating without a shed level", mis_ro_shed_estimate, 0, 0, 5.5, false, FPH_Shed_level},
      {"power rating with a shed level", mis_ro_shed_estimate, 0, 3, 5.5, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Db_putval(c.state, lshd_syst_state, 1);
    Db_putval(c.level, mis_ro_shed_level, 1);
    Db_putfval(0.0, mis_ro_shed_estimate, 1);
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(c.pnum);
    line.type = c.pnum == mis_ro_shed_level ? 256 : 512;
    line.ival = int32_t(c.value);
    line.fval = c.value;
    Line_outcome out;
    const int32_t rc = Scr_run_enter(Line_put_value, &line, &out);
    const double now = c.pnum == mis_ro_shed_level ? Db_getval(mis_ro_shed_level, 1) : Db_getfval(mis_ro_shed_estimate, 1);
    if (c.stored) {
      EXPECT_EQ(rc, 0);
      EXPECT_DOUBLE_EQ(now, c.value);
    } else {
      EXPECT_EQ(rc, WRITE_HELD);
      EXPECT_NE(now, c.value);
      EXPECT_EQ(std::string(out.message), std::string(Get_phrase(FPH_Denied)) + ": " + Get_phrase(c.detail));
    }
  }
  Db_putval(0, lshd_syst_state, 1);
}

// A leak detector's cut-in may not fall to its cut-out, nor the cut-out rise to the cut-in, as at the
// panel: the screen's limit lines refuse with the panel's words.
TEST_F(XscrWriteDoorLines, LeakLimitsMayNotCross) {
  ctx[DK_LEAK] = 1;
  Db_putval(1000, glob_leak_alarm_cutin, 1);
  Db_putval(900, glob_leak_alarm_cutout, 1);
  struct Case {
    int pnum;
    int32_t value;
    bool stored;
    uint16_t reason;
  };
  const Case cases[] = {
      {glob_leak_alarm_cutin, 900, false, FPH_Invalid_Less_than_cutout},
      {glob_leak_alarm_cutin, 1200, true, 0},
      {glob_leak_alarm_cutout, 1200, false, FPH_Invalid_Greater_than_cutin},
      {glob_leak_alarm_cutout, 800, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pnum) + " " + std::to_string(c.value));
    const int32_t was = Db_getval(c.pnum, 1);
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(c.pnum);
    line.type = 256;
    line.ival = c.value;
    Line_outcome out;
    const int32_t rc = Scr_run_enter(Scr_enter_function(EF_Line_put_leak_limit), &line, &out);
    EXPECT_EQ(Db_getval(c.pnum, 1), c.stored ? c.value : was);
    if (c.stored) EXPECT_EQ(rc, 0);
    else EXPECT_STREQ(out.message, Get_phrase(c.reason));
  }
}

// The leak detector screens write their limits through the limit lines.
TEST_F(XscrWriteDoorLines, LeakScreensWriteTheirLimitsThroughTheLimitLines) {
  for (int table : {T_LEAK_SETUP}) {
    const Menu_table& t = Scr_tables[table];
    for (int j = 0; j < t.count; ++j) {
      const Menu_line& row = t.lines[j];
      if (row.pnum == glob_leak_alarm_cutin || row.pnum == glob_leak_alarm_cutout || row.pnum == glob_leak_shunt_cutin ||
          row.pnum == glob_leak_shunt_cutout) {
        EXPECT_EQ(row.put_fn, EF_Line_put_leak_limit) << row.pnum;
      }
    }
  }
}

}  // namespace
