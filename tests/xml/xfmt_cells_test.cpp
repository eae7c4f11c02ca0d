// Formatters of history values and point cells.
#include "xml_fixture.h"

namespace {
// Fixture for calling the formatters directly, without a request. Language, units and time and
// date format are globals that the formatters read, and some tests change them, so SetUp puts them
// back to 0 each time.
class XmlFmt : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_language = 0;
    Xml_unit_system = 0;
    Xml_time_format = 0;
    Xml_date_format = 0;
  }
  // Serialises a tree and drops the XML declaration up to and including "?>". The text is copied
  // before Xml_free releases it; the tree stays with the caller.
  static std::string write(Xml_node* n) {
    char* t = Xml_to_string(n);
    std::string s(t);
    Xml_free(t);
    return s.substr(s.find("?>") + 2);
  }
};

TEST_F(XmlFmt, SampleRateClasses) {
  // A class covers a span up to its bound: 5 seconds is still class 1 and 6 is class 2. Zero,
  // negative and more than 43200 seconds give class 11. The front_end flag matters at exactly 900,
  // which becomes 12 instead of 6; 901 is 6 again.
  struct Case {
    int32_t secs;
    bool front_end;
    int cls;
  } cases[] = {{0, false, 11},    {-5, false, 11},    {1, false, 1},      {5, false, 1},   {6, false, 2},
               {60, false, 3},    {120, false, 4},    {600, false, 5},    {900, false, 6}, {900, true, 12},
               {901, true, 6},    {1800, false, 6},   {3600, false, 7},   {10800, false, 8},
               {21600, false, 9}, {43200, false, 10}, {43201, false, 11}};
  for (const Case& c : cases) EXPECT_EQ(Sample_rate_class(c.secs, c.front_end), c.cls) << c.secs;
  // The way back gives one rate per class, so it does not restore the original seconds: 43201
  // gives class 11, which reads 86400.
  EXPECT_EQ(Sample_rate_seconds(12), 900);
  EXPECT_EQ(Sample_rate_seconds(11), 86400);
  EXPECT_EQ(Sample_rate_seconds(0), 0);
}

TEST_F(XmlFmt, SpecialSampleTexts) {
  char out[Xml_text_max];
  struct Case {
    int32_t v;
    const char* text;
  } cases[] = {{-2000000005, " Suspended"}, {-2000000004, " OffLn"}, {-2000000003, " *****"},
               {-2000000002, " -----"},     {-2000000100, " -----"}};
  for (const Case& c : cases) {
    Hist_cell_text(out, c.v);
    EXPECT_STREQ(out, c.text) << c.v;
  }
  // This one special value leaves the buffer alone, so a caller has to put its own text there
  // first.
  std::strcpy(out, "kept");
  Hist_cell_text(out, -2000000001);
  EXPECT_STREQ(out, "kept");
  EXPECT_FALSE(Hist_is_special(-2000000000));
}

TEST_F(XmlFmt, ClockChildYearsOfTwoOrFourDigits) {
  // Parses a small document, reads the clock and frees the tree. The number is taken out before
  // the tree goes.
  auto secs = [](const char* year) {
    std::string x = std::string("<q><starttime><year>") + year +
                    "</year><month>3</month><day>4</day><hour>5</hour><minute>6</minute><second>7</second>"
                    "</starttime></q>";
    Xml_root* r = Xml_parse_copy(x.c_str());
    uint32_t s = Xml_read_clock_child(Xml_of(r), "starttime");
    Xml_free_tree(r);
    return s;
  };
  Clock_rec rec{7, 6, 5, 4, 3, 24, 0, 20};
  uint32_t want = Clock_to_secs(&rec);
  // 0 is what a failed read returns, so the comparisons below would prove nothing if the expected
  // value were 0 too.
  ASSERT_NE(want, 0u);
  EXPECT_EQ(secs("24"), want);
  EXPECT_EQ(secs("2024"), want);
  EXPECT_EQ(secs("1999"), 0u);
  EXPECT_EQ(secs("x"), 0u);
  Xml_root* r = Xml_parse_copy("<q><starttime><year>24</year><month>3</month></starttime></q>");
  EXPECT_EQ(Xml_read_clock_child(Xml_of(r), "starttime"), 0u);  // children missing
  EXPECT_EQ(Xml_read_clock_child(Xml_of(r), "stoptime"), 0u);
  Xml_free_tree(r);
}

TEST_F(XmlFmt, SampleTexts) {
  char out[Xml_text_max];
  // Both an unused LDP and the number 601 give this text, and the return value is false.
  EXPECT_FALSE(Hist_sample_text(out, 3, 5));
  EXPECT_STREQ(out, "Invalid Data");
  EXPECT_FALSE(Hist_sample_text(out, 601, 5));
  EXPECT_STREQ(out, "Invalid Data");
  // LDP 3 in use: a two-state point (data type 0, value-type row 2).
  Db_putval(1000, hist_ldp_create_time, 3);
  Db_putval(0, hist_ldp_data_type, 3);
  Db_putval(2, hist_ldp_param_type, 3);
  Db_putval(4607, hist_ldp_param_num, 3);
  // A sample of 7 reads "1" at a two-state point, and the result is true. The special value below
  // gives false at the same point, so the result depends on the sample as well as on the point.
  EXPECT_TRUE(Hist_sample_text(out, 3, 7));
  EXPECT_STREQ(out, "1");
  EXPECT_FALSE(Hist_sample_text(out, 3, -2000000003));
  EXPECT_STREQ(out, " *****");
  // A temperature in tenths (data type 2, row F2DEGF): 50.0 F, 10.0 C in metric replies.
  Db_putval(2, hist_ldp_data_type, 3);
  Db_putval(18, hist_ldp_param_type, 3);
  Db_putval(4554, hist_ldp_param_num, 3);
  EXPECT_FALSE(Hist_sample_text(out, 3, 500));
  EXPECT_STREQ(out, " 50.0");
  Xml_unit_system = 1;
  // (50.0 - 32) * 5 / 9 = 10.0. The sample stays the same, and the unit key has to follow the same
  // setting.
  Hist_sample_text(out, 3, 500);
  EXPECT_STREQ(out, " 10.0");
  char unit[Xml_text_max], key[Xml_text_max];
  Hist_point_units(unit, key, 3);
  EXPECT_STREQ(key, "degc");
}

TEST_F(XmlFmt, SmallCells) {
  // With true the number comes back unchanged, with false it becomes a group; -1 means that there
  // is none, as for 56.
  EXPECT_EQ(Fixture_name_group(25, false), 1);
  EXPECT_EQ(Fixture_name_group(25, true), 25);
  EXPECT_EQ(Fixture_name_group(13, false), 0);
  EXPECT_EQ(Fixture_name_group(13, true), 13);
  EXPECT_EQ(Fixture_name_group(55, false), 5);
  EXPECT_EQ(Fixture_name_group(56, false), -1);
  // An array and not a pointer to a literal, because the text is changed in place. The result is
  // its length.
  char t[] = " 9:05";
  EXPECT_EQ(Spaces_to_zeros(t), 5);
  EXPECT_STREQ(t, "09:05");
  Db_putval(3, digi_alarm_count, BPINDEX, 2);
  Db_putval(4, octl_alarm_count, BPINDEX, 1);
  Db_putval(5, octl_alarm_count2, BPINDEX, 1);
  EXPECT_EQ(Node_alarm_total(1, 2), 3);
  // Kind 4 adds up its two counters, 4 + 5 = 9, while kind 5 has no total and gives 0.
  EXPECT_EQ(Node_alarm_total(4, 1), 9);
  EXPECT_EQ(Node_alarm_total(5, 1), 0);
  // Starts with a text so that the check proves the buffer is emptied and not merely left alone.
  char out[Xml_text_max] = "x";
  Monitor_inhibit_text(out, 0, 1);
  EXPECT_STREQ(out, "");
}

TEST_F(XmlFmt, AnalogValueInOverrideAndMetric) {
  // Point 1: a temperature (value type 1) of 45.0 F in manual override.
  Db_putval(1, anlg_value_type, BPINDEX, 1);
  Db_putfval(45.0, anlg_current_value, BPINDEX, 1);
  Db_putval(2, anlg_override_status, BPINDEX, 1);
  Db_putval(1, syst_mmiunits_pres);
  Db_putval(3, syst_mmiunits_temp);
  Db_putval(20, syst_mmiunits_lite);
  // With 2 the units come from the syst_mmiunits values set above, so changing the temperature
  // unit from 3 to 4 is enough to convert: (45.0 - 32) * 5 / 9 = 7.2.
  Xml_unit_system = 2;
  char out[Xml_text_max], units[Xml_text_max];
  Anlg_value_text(out, 1, units);
  EXPECT_NE(units[0], '\0');
  EXPECT_EQ(std::string(out), "45.0" + std::string(units) + " (Man)");
  Db_putval(4, syst_mmiunits_temp);
  Anlg_value_text(out, 1, units);
  EXPECT_EQ(std::string(out), "7.2" + std::string(units) + " (Man)");
}

// A light-level sensor (value type 14) of 20.0 fc reads 20.0 in foot-candles and in percent, and
// converts only when light is shown in lux.
TEST_F(XmlFmt, LightLevelConvertsOnlyToLux) {
  Db_putval(14, anlg_value_type, BPINDEX, 1);
  Db_putfval(20.0, anlg_current_value, BPINDEX, 1);
  Db_putval(0, anlg_override_status, BPINDEX, 1);
  Db_putval(2, syst_mmiunits_pres);
  Xml_unit_system = 2;
  // One foot-candle is about 10.764 lux, so 20.0 becomes 215.3.
  struct Case { int lite; const char* value; } cases[] = {{20, "20.0"}, {5, "20.0"}, {25, "215.3"}};
  for (const Case& c : cases) {
    Db_putval(c.lite, syst_mmiunits_lite);
    char out[Xml_text_max], units[Xml_text_max];
    Anlg_value_text(out, 1, units);
    EXPECT_EQ(std::string(out), c.value + std::string(units)) << c.lite;
  }
}

TEST_F(XmlFmt, ScheduleDetail) {
  // Schedule 1 (index 0): confirmed, two windows.
  Db_puts("Store", gsp_name, 1);
  Db_putval(1, gsp_confirmed, 1);
  Db_putval(2, gsp_sched_num, 1);
  Db_putval(10, gsp_sched_type, 1, 1);
  Db_putval(800, gsp_sched_ontime, 1, 1);
  Db_putval(1730, gsp_sched_offtime, 1, 1);
  // 62 is 2 + 4 + 8 + 16 + 32, bits 1 to 5, Monday to Friday. The holiday mask 5 below is bits 0
  // and 2, holidays 1 and 3.
  Db_putval(62, gsp_sched_days, 1, 1);
  Db_putval(0, gsp_sched_hdays, 1, 1);
  Db_putval(11, gsp_sched_type, 1, 2);
  Db_putval(5, gsp_sched_hdays, 1, 2);
  Db_putval(0, gsp_sched_days, 1, 2);
  Xml_root* r = Xml_new_root("resp");
  // The function counts from 0 while the database and the id in the reply count from 1, so index 0
  // is schedule 1.
  ASSERT_TRUE(Xml_schedule_detail(Xml_of(r), 0));
  std::string s = write(Xml_of(r));
  EXPECT_NE(s.find("<id>1</id><desc>Store</desc>"), std::string::npos) << s;
  EXPECT_NE(s.find("<enable>yes</enable>"), std::string::npos) << s;
  EXPECT_NE(s.find("<schedules><sch_number>2</sch_number><sch_detail>"), std::string::npos) << s;
  EXPECT_NE(s.find("<weekdays> MTWRF </weekdays><holidays></holidays>"), std::string::npos) << s;
  // A mask of 0 gives an empty element and not a row of spaces.
  EXPECT_NE(s.find("<weekdays></weekdays><holidays>1 3     </holidays>"), std::string::npos) << s;
  // Both windows stand in one same-name chain.
  EXPECT_EQ(Xml_count_same_name(Xml_find_child(Xml_of(r), "schedules"), "sch_detail"), 2);
  Xml_free_tree(r);
  EXPECT_FALSE(Xml_schedule_detail(nullptr, 100));
  char out[Xml_text_max];
  Schedule_name_text(out, 1);  // not confirmed
  EXPECT_STREQ(out, "Disabled");
}

TEST_F(XmlFmt, CircuitNameOfCaseController) {
  char out[Xml_text_max] = "kept";
  // On failure the text is in the return value and the buffer is untouched, so callers must use
  // what is returned.
  EXPECT_STREQ(Xml_circuit_name(out, 1, 1, 1, true), "err");
  EXPECT_STREQ(out, "kept");
  Db_putval(6, rfct_type, 1, 1);
  Xml_circuit_name(out, 1, 1, 1, true);
  EXPECT_STREQ(out, "no name?");
}
}  // namespace

namespace {
TEST_F(XmlFmt, PointLabels) {
  char out[Xml_text_max];
  Db_puts("Rack A drive", octl_name, BPINDEX, 3);
  // i0 is the index of the point whose name is used. Depending on kind and pnum a suffix is added:
  // 4378 gives "Reset", 4999 gives none, and kind 7 adds i1 as "-4".
  struct Case {
    int kind, pnum, i0, i1;
    const char* label;
  } cases[] = {
      {8, 4378, 3, 0, "Rack A drive Reset"},
      {8, 4999, 3, 0, "Rack A drive"},
      {9, 4393, 3, 0, "Rack A drive Loader 2"},
      {7, 0, 3, 4, "Rack A drive -4"},
      {10, 0, 3, 0, "err"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Bdpt_name_text(out, c.kind, c.pnum, c.i0, c.i1, 0), c.label) << c.kind;
  Bdpt_name_text(out, 6, 4354, 3, 3, 0);
  // rfind from position 0 tests for a prefix. The suffix itself is left open and is merely
  // required not to be empty.
  EXPECT_EQ(std::string(out).rfind("Rack A drive ", 0), 0u);
  EXPECT_STRNE(out, "Rack A drive ");
  Db_puts("Case 4", digi_name, BPINDEX, 2);
  EXPECT_STREQ(Bdpt_name_text(out, 1, 0, 2, 0, 0), "Case 4");
  // An unknown kind still gives a label, with pnum between question marks.
  EXPECT_STREQ(Bdpt_name_text(out, 255, 1, 0, 0, 0), "???1???");
}
}  // namespace
