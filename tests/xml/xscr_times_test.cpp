// Times on the configuration screens: the time zone as a signed offset of hours and minutes, written
// as hours x 100 + minutes and refused (never stored as 0) in any other form; every time-of-day line
// of the stored tables shows its time.
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
class XscrTimes : public XmlWriteTest {
 protected:
  void SetUp() override {
    XmlWriteTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
  }
  // The l element of the Time tab whose label is name (first match).
  static std::string Time_line(const std::string& handle, const std::string& name) {
    const std::string r = Tree_cmd("read_list", "tableaddress=\"" + handle + "\" index=\"0\"");
    for (size_t p = r.find("<l "); p != std::string::npos; p = r.find("<l ", p + 1)) {
      const std::string l = r.substr(p, r.find('>', p) - p);
      std::string label = Attr(l, "name");
      label.erase(0, label.find_first_not_of(' '));
      if (label == name) return l;
    }
    return "";
  }
};

TEST_F(XscrTimes, TimeZoneIsASignedOffsetOfHoursAndMinutes) {
  const std::string handle = Reply_text_of(Tree_cmd("read_table", "table_name=\"configure\""), "tableaddress");
  Db_putval(-500, syst_utc_time_zone_offset);
  const std::string line = Time_line(handle, "Time Zone");
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(Attr(line, "value"), "-05:00");
  const std::string at = Test_super + " tableaddress=\"" + handle + "\" index=\"0\" enterfunc=\"" + Attr(line, "ef") +
                         "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"0\" over=\"0\"";
  struct Case {
    const char* what;
    std::string sent;
    const char* outcome;
    int stored;
    const char* shown;
  } cases[] = {
      {"six hours behind", "ival=\"-600\" value=\"-600\"", "Success", -600, "-06:00"},
      {"half an hour", "ival=\"530\" value=\"530\"", "Success", 530, "+05:30"},
      {"hours as a decimal in ival", "ival=\"-6.0\" value=\"-6.0\"", "Failed", 530, "+05:30"},
      {"hours as a decimal in fval", "fval=\"-6.0\" value=\"-6.0\"", "Failed", 530, "+05:30"},
      {"beyond the zones", "ival=\"-1300\" value=\"-1300\"", "Failed", 530, "+05:30"},
      {"the last zone", "ival=\"1400\" value=\"1400\"", "Success", 1400, "+14:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string r = Tree_cmd("write_list", at + " " + c.sent);
    EXPECT_NE(r.find(std::string("<operation>") + c.outcome + "</operation>"), std::string::npos) << r;
    EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), c.stored);
    EXPECT_EQ(Attr(Time_line(handle, "Time Zone"), "value"), c.shown);
  }
}

TEST_F(XscrTimes, TimesOfDayShowInTheClockOfTheDisplay) {
  const std::string handle = Reply_text_of(Tree_cmd("read_table", "table_name=\"configure\""), "tableaddress");
  Db_putval(630, syst_building_hours_open, 1);
  Db_putval(1830, syst_building_hours_closed, 1);
  Db_putval(1, syst_mmiunits_time);  // 24-hour clock
  EXPECT_EQ(Attr(Time_line(handle, "Open  Monday"), "value"), "06:30");
  EXPECT_EQ(Attr(Time_line(handle, "Close Monday"), "value"), "18:30");
  Db_putval(0, syst_mmiunits_time);  // 12-hour clock
  EXPECT_EQ(Attr(Time_line(handle, "Open  Monday"), "value"), "06:30 AM");
  EXPECT_EQ(Attr(Time_line(handle, "Close Monday"), "value"), "06:30 PM");
}

// Every stored time-of-day or date line names a layout that shows something: a time of 06:30 (or, for
// a date layout, a date) never formats as the empty text.
TEST_F(XscrTimes, EveryStoredTimeLineHasALayout) {
  Db_putval(1, syst_mmiunits_time);
  int lines = 0;
  for (int t = 1; t <= Scr_table_count; ++t) {
    const Menu_table& table = Scr_tables[t];
    if (!table.lines) continue;
    for (int j = 0; j < table.count; ++j) {
      const Menu_line& row = table.lines[j];
      if (row.token != 9) continue;
      ++lines;
      Line_record r{};
      r.token = 9;
      r.width = row.width;
      r.ival = row.width <= 8 ? 630 : 1700000000;
      Format_line_value(&r);
      EXPECT_NE(r.format_text[0], '\0') << "table " << t << " line " << j;
      if (row.width <= 8) {
        EXPECT_STREQ(r.format_text, "06:30") << "table " << t << " line " << j;
      }
    }
  }
  EXPECT_GT(lines, 100);
}
}  // namespace
