// Calculated points on the configuration screens: the formula token table, the point list and
// result texts, the choice lists of the units, style and formula fields, the enter functions that
// edit a formula, the detail screen's build hook, and the lists of points, of one point's
// definition and of its tabs.
#include <algorithm>
#include <string>
#include <vector>

#include "Database/STDCNVRT.h"
#include "xml/screens/XSCR-IDS.h"
#include "xscr_fixture.h"

namespace {
constexpr int C = 5;  // the calculated point of the detail screen

// Each test starts with point C selected in the context and with fixed display units, because
// token texts, choices and number conversions depend on them. Tests that need degrees C or Bar
// change the setting themselves before they format or enter anything.
class XscrCalc : public XscrLineTest {
 protected:
  void SetUp() override {
    XscrLineTest::SetUp();
    ctx[DK_CALPT] = C;
    // These settings use the same numbers as the class column of the token table: 1 is psi, 3
    // degrees F and 20 fc, as rows 5, 122 and 24 show.
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
  }
  // Writes a whole formula line. Bytes not given become zero, so nothing of an earlier line
  // survives, and bytes past the eighth are ignored. Byte 0 is the line's function, byte 1 its
  // unit class, bytes 2 and 3 operand A with the low byte first, byte 4 the operator and byte 5
  // operand B. A failed ASSERT here leaves only this helper, not the calling test.
  void Set_line(int c, int k, std::vector<int> bytes) {
    uint8_t raw[8] = {};
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) raw[i] = uint8_t(bytes[i]);
    ASSERT_EQ(Db_puta(raw, cal_formula_line, c, k), AOK);
  }
  std::vector<int> Get_line(int c, int k) {
    uint8_t raw[8] = {};
    Db_geta(raw, cal_formula_line, c, k);
    return std::vector<int>(raw, raw + 8);
  }
  // Joins the two bytes low byte first and reads them as a signed number, since a calculated point
  // used as a source is stored negated: 0xF9 0xFF is 0xFFF9, which is -7, point 7.
  int Operand_a(int c, int k) {
    const std::vector<int> l = Get_line(c, k);
    return int16_t(uint16_t(l[2] | l[3] << 8));
  }
  // Builds a record with every field zero that is not passed. What over means depends on the
  // caller: a formula line number for the formula fields, a list position or a point number for
  // the point lists.
  Line_record Line(int pnum, int bnum = 0, int over = 0, int32_t ival = 0, double fval = 0.0) {
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(pnum);
    line.bnum = uint16_t(bnum);
    line.over = uint16_t(over);
    line.ival = ival;
    line.fval = fval;
    return line;
  }
  struct Offer {
    std::vector<int> values;
    std::vector<std::string> texts;
    int position;
  };
  // Collects what the choice function offers. The item is static and cleared on each call, so the
  // values and texts are copied out before another call can overwrite them. The function also
  // rewrites the record's ival, which is returned as the position within the offered list.
  Offer Choices(int pnum, int bnum = 0, int over = 0, int32_t ival = 0) {
    Line_record line = Line(pnum, bnum, over, ival);
    static Phrase_list_item item;
    item = Phrase_list_item{};
    Choices_formula_field(&line, &item);
    Offer o{{}, {}, line.ival};
    EXPECT_EQ(item.mapped, 1);
    for (int i = 0; i < item.count; ++i) {
      o.values.push_back(item.values[i]);
      o.texts.push_back(item.texts[i]);
    }
    return o;
  }
  // Rebuilds the grid's cells and the enabled tokens from the stored formula. Call it after
  // changing units or lines and before reading cells or the choices that depend on them.
  void Hook() { Hook_formula_grid(ctx); }
};

// A sensor or input type line of a calculated point says "Calc" (a sensor's with its units): the
// point's information entry is looked up in the analog or in the digital class.
TEST_F(XscrCalc, TypeLinesNameCalculatedPoints) {
  uint8_t info[8] = {};
  info[6] = 1;  // made by a calculation, on no board
  ASSERT_EQ(Db_puta(info, dbsy_point_info, BPC_ANLG + 1, 17), AOK);
  ASSERT_EQ(Db_puta(info, dbsy_point_info, BPC_DIGI + 1, 18), AOK);
  constexpr int SENSOR_TYPES = 4388, INPUT_TYPES = 4390;
  // Point 17 is calculated only in the analog class and point 18 only in the digital one. The two
  // crossed cases would wrongly say "Calc" if the lookup ignored the class that belongs to pnum.
  const struct {
    int pnum, dom, point;
    bool calc;
  } cases[] = {{anlg_value_type, SENSOR_TYPES, 17, true},
               {anlg_value_type, SENSOR_TYPES, 18, false},
               {digi_value_type, INPUT_TYPES, 18, true},
               {digi_value_type, INPUT_TYPES, 17, false}};
  for (const auto& c : cases) {
    Db_putval(c.point, list_bpindex, 1);
    Line_record line = Line(c.pnum, 1, 1);
    line.dom = uint16_t(c.dom);
    line.token = 4;
    Format_line_value(&line);
    // rfind with start 0 tests for a prefix; a sensor's text goes on with its units after "Calc",
    // so a full comparison would fail.
    EXPECT_EQ(std::string(line.format_text).rfind("Calc", 0) == 0, c.calc) << c.pnum << " point " << c.point << ": "
                                                                           << line.format_text;
  }
}

TEST_F(XscrCalc, TokenTableRows) {
  // In group, kind, cls and arity, 255 marks a column that does not apply. Tokens 100 and 249
  // expect a row of group 0 with an empty text, so a number without a token of its own can still
  // be looked up. The degree sign is split from the "C" after it because a hex escape would take
  // that letter as one more digit.
  struct Case {
    int t, group, kind, cls, arity;
    const char* text;
  } cases[] = {
      {0, 0, 255, 255, 255, " "},       {2, 9, 0, 101, 255, "OI"},        {5, 9, 2, 1, 255, "SI psi"},
      {24, 9, 2, 20, 255, "SI fc"},     {20, 9, 2, 16, 255, ""},          {36, 10, 0, 101, 255, "Clone"},
      {47, 10, 2, 100, 255, "Clone"},   {43, 10, 2, 100, 255, "Maximum"}, {62, 1, 255, 255, 255, "<Insert>"},
      {71, 1, 1, 101, 255, "RO"},       {73, 1, 3, 5, 255, "VO"},         {99, 1, 2, 25, 255, "SI lx"},
      {96, 1, 2, 22, 255, ""},          {103, 1, 255, 2, 255, "Number Bar"},
      {109, 1, 255, 4, 255, "Delta \xB0" "C"},                            {122, 1, 255, 3, 0, "Dewpoint"},
      {133, 1, 255, 101, 1, "Logic"},   {155, 1, 255, 255, 1, ""},        {185, 3, 255, 255, 255, ""},
      {195, 3, 255, 101, 255, "True"},  {215, 4, 255, 101, 255, "Off"},   {235, 4, 255, 101, 1, "no="},
      {238, 4, 255, 100, 1, ">"},       {248, 4, 255, 100, 0, "/"},       {100, 0, 255, 255, 255, ""},
      {249, 0, 255, 255, 255, ""},
  };
  for (const Case& c : cases) {
    const Calc_token& r = Calc_token_row(c.t);
    EXPECT_EQ(r.group, c.group) << c.t;
    EXPECT_EQ(r.kind, c.kind) << c.t;
    EXPECT_EQ(r.cls, c.cls) << c.t;
    EXPECT_EQ(r.arity, c.arity) << c.t;
    char text[62];
    EXPECT_STREQ(Calc_token_text(text, sizeof text, c.t), c.text) << c.t;
  }
  EXPECT_EQ(Calc_token_row(185).phrase, 4316);
}

TEST_F(XscrCalc, OfferingOrdersOfEachGroup) {
  // Follows the next links from the group's first token until a link of 0. The size limit ends the
  // walk if the links ever form a loop, so a broken table fails the comparison instead of hanging
  // the test.
  auto order = [](int group) {
    std::vector<int> v;
    for (int t = Calc_token_first(group); t && v.size() < 100; t = Calc_token_row(t).next) v.push_back(t);
    return v;
  };
  // The order is that of the links, not of the numbers: 36 follows 31 and comes before 32.
  EXPECT_EQ(order(10), (std::vector<int>{31, 36, 34, 32, 33, 35, 41, 47, 42, 43, 44, 46, 45}));
  EXPECT_EQ(order(4), (std::vector<int>{221, 222, 231, 232, 234, 235, 237, 238, 245, 246, 247, 248}));
  EXPECT_EQ(order(9), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 29}));
  const std::vector<int> f = order(1);
  ASSERT_EQ(f.size(), 42u);
  EXPECT_EQ(f.front(), 61);
  EXPECT_EQ(f.back(), 145);
  for (int t : f) EXPECT_EQ(Calc_token_row(t).group, 1) << t;
  // 255 admits everything tried here. 100 stands for the analog classes and so admits 3, while 100
  // and 101, the digital class, refuse each other in both directions; this keeps analog and
  // digital tokens out of each other's lists.
  EXPECT_TRUE(Calc_class_admits(255, 101));
  EXPECT_TRUE(Calc_class_admits(100, 3));
  EXPECT_FALSE(Calc_class_admits(100, 101));
  EXPECT_FALSE(Calc_class_admits(101, 100));
}

TEST_F(XscrCalc, PointListLineValueColumn) {
  // With over at 0 the function gives the column heading; any point number gives that point's
  // line, as C gives "Ca-05" below.
  Line_record head = Line(0);
  Format_point_line(&head);
  EXPECT_STREQ(head.format_text, "Point Description        Value           Status");
  // Stored values are tenths except for ppm: 999 is 99.9% but 450 is 450ppm. At -1000 the decimal
  // is dropped to stay within the width, giving -100%. Temperatures are stored in degrees F, so
  // 320, or 32.0, shows as 0.0 once the display is set to degrees C.
  struct Case {
    int units, temp;
    int32_t x;
    const char* value;
  } cases[] = {
      {2, 3, 1, "   On"},          {2, 3, 0, "   Off"},         {9, 3, 999, " 99.9%"},
      {9, 3, 23456, "2345.6%"},    {9, 3, -1000, " -100%"},     {9, 3, -999, "-99.9%"},
      {10, 3, 450, "  450ppm"},    {7, 3, 700, " 70.0\xB0" "F"}, {7, 4, 320, "  0.0\xB0" "C"},
  };
  for (const Case& c : cases) {
    Db_putval(c.temp, syst_mmiunits_temp);
    Db_forceval(c.units, cal_formula_units, C);
    ASSERT_EQ(Db_putval(c.x, cal_point_value, C), AOK);
    Line_record line = Line(0, 0, C);
    Format_point_line(&line);
    const std::string text = line.format_text;
    // The length is checked first because substr throws when its start lies past the end of the
    // text.
    ASSERT_GE(text.size(), 40u) << text;
    std::string value = text.substr(24, 16);
    // Only trailing blanks are cut, since the leading ones are part of the alignment under test.
    // For an all-blank column find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves
    // an empty string.
    value.erase(value.find_last_not_of(' ') + 1);
    EXPECT_EQ(value, c.value) << c.units << " " << c.x;
    EXPECT_EQ(text.substr(0, 5), "Ca-05");
  }
}

TEST_F(XscrCalc, ResultAndStatusColumns) {
  // This column is narrower than the point list's: 23456 rounds to 2346% here, while the list
  // shows 2345.6%. The leading mark comes from the status: blank for 1, a star for 0 and 2, a
  // question mark for 3. A point with units 0 is not defined and gives no text, whatever its
  // value.
  struct Case {
    int units, status;
    int32_t x;
    const char* text;
  } cases[] = {
      {9, 1, 23456, "  2346%"}, {9, 1, -1000, "  -100%"}, {9, 1, 999, "  99.9%"}, {9, 0, 999, "* 99.9%"},
      {9, 3, 999, "? 99.9%"},   {9, 2, 10, "*  1.0%"},  {2, 1, 1, "  On"},       {2, 0, 0, "* Off"},
      {10, 1, 40, "    40ppm"}, {0, 1, 5, ""},
  };
  for (const Case& c : cases) {
    Db_forceval(c.units, cal_formula_units, C);
    Db_putval(c.status, dbsy_point_status_cal, C);
    Db_putval(c.x, cal_point_value, C);
    Line_record line = Line(cal_formula_line, 8, 15);
    Format_line_value_unit(&line);
    EXPECT_STREQ(line.format_text, c.text) << c.units << " " << c.status << " " << c.x;
  }
  // Statuses 0 and 2 share the star, so only this title tells an offline point from one that is
  // starting up.
  struct Title {
    int status;
    const char* text;
  } titles[] = {{0, "Current Value (* = Offline)"}, {1, "Current Value"}, {2, "Current Value (* = Startup)"},
                {3, "Current Value (? = Error)"}};
  for (const Title& t : titles) {
    Db_putval(t.status, dbsy_point_status_cal, C);
    Line_record line = Line(cal_formula_line, 8, 14);
    Format_line_value_unit(&line);
    EXPECT_STREQ(line.format_text, t.text) << t.status;
  }
}

TEST_F(XscrCalc, UnitsAndStyleLinesShowTheirTokens) {
  struct Case {
    int pnum, stored, pres;
    const char* text;
  } cases[] = {
      {cal_formula_units, 5, 1, "SI psi"}, {cal_formula_units, 5, 2, "SI Bar"}, {cal_formula_units, 2, 1, "OI"},
      {cal_formula_style, 42, 1, "Minimum"},
  };
  // Token 5 is stored in both pressure cases, yet its text turns from "SI psi" to "SI Bar" with
  // the display setting: ival keeps the stored token and only the text is converted.
  for (const Case& c : cases) {
    Db_putval(c.pres, syst_mmiunits_pres);
    // The style case gets units 9 first, so the style belongs to a defined point. As it runs last,
    // it also leaves the 9 that the list position check below expects.
    Db_forceval(c.pnum == cal_formula_units ? c.stored : 9, cal_formula_units, C);
    if (c.pnum == cal_formula_style) Db_forceval(c.stored, cal_formula_style, C);
    Line_record line = Line(c.pnum);
    Line_value_by_position(&line);
    EXPECT_EQ(line.ival, c.stored);
    EXPECT_EQ(line.type, 256);
    EXPECT_STREQ(line.format_text, c.text) << c.stored;
  }
  // A list position names the position's point; past the list no point.
  Hook_calc_point_list(ctx);
  EXPECT_EQ(Calc_list_count, 1);
  Line_record listed = Line(cal_formula_units, 0, 1);
  Line_value_by_position(&listed);
  EXPECT_EQ(listed.ival, 9);
  Line_record past = Line(cal_formula_units, 0, 2);
  Line_value_by_position(&past);
  EXPECT_EQ(past.ival, 0);
}

TEST_F(XscrCalc, NewPointOnlyInAFreeSlot) {
  Db_forceval(2, cal_formula_units, 1);
  Db_forceval(9, cal_formula_units, 3);
  const Offer o = Choices(0);
  // 96 points less the two defined ones leaves 94, offered in ascending order with 1 and 3
  // skipped.
  ASSERT_EQ(o.values.size(), 94u);
  EXPECT_EQ(o.values[0], 2);
  EXPECT_EQ(o.texts[0], "Ca-02");
  EXPECT_EQ(o.values[1], 4);
  // Three attempts: slot 3 is in use and keeps its units 9; a record with over at 0 changes
  // nothing; only over 1 with the free slot 4 defines a point, which starts with units 2.
  Line_record taken = Line(0, 0, 1, 3);
  Line_new_calc_point(&taken);
  EXPECT_EQ(Db_getval(cal_formula_units, 3), 9);
  Line_record zero = Line(0, 0, 0, 4);
  Line_new_calc_point(&zero);
  EXPECT_EQ(Db_getval(cal_formula_units, 4), 0);
  Line_record free = Line(0, 0, 1, 4);
  Line_new_calc_point(&free);
  EXPECT_EQ(Db_getval(cal_formula_units, 4), 2);
}

TEST_F(XscrCalc, UnitsCannotChangeWhileAssignedOrUsed) {
  Db_forceval(9, cal_formula_units, C);
  Hook();
  Offer o = Choices(cal_formula_units);
  ASSERT_FALSE(o.values.empty());
  EXPECT_EQ(o.values[0], 0);
  EXPECT_EQ(o.texts[0], "<Delete>");
  for (int v : o.values) EXPECT_NE(v, 6) << "no SI Bar while pressures show in psi";
  EXPECT_NE(std::find(o.values.begin(), o.values.end(), 5), o.values.end());
  // One dependent point is enough to empty the list, since a change of units would alter what that
  // point receives. The bit is cleared again before the board point index is set, so that each of
  // the two locks is tested alone.
  Db_putval(int32_t(0x00800000), cal_depend_per_calpt, C, 1);
  EXPECT_TRUE(Choices(cal_formula_units).values.empty());
  Db_putval(0, cal_depend_per_calpt, C, 1);
  Db_putval(3, dbsy_cal_bp_index, C);
  EXPECT_TRUE(Choices(cal_formula_units).values.empty());
}

TEST_F(XscrCalc, StylesOfDigitalAnalogAndReceivingPoints) {
  // The units go in before the hook runs, and the hook runs before the choices are read; a
  // different order would offer the styles of the previous units.
  auto texts = [&](int units) {
    Db_forceval(units, cal_formula_units, C);
    Hook();
    return Choices(cal_formula_style).texts;
  };
  EXPECT_EQ(texts(2), (std::vector<std::string>{"<Clear>", "Generic", "Clone", "Schedule", "Cut In/Out", "Latch",
                                                "Receive"}));
  EXPECT_EQ(texts(9), (std::vector<std::string>{"<Clear>", "Generic", "Clone", "Minimum", "Maximum", "Average",
                                                "Latch", "Receive"}));
  // Assigned to a board point: only a receiving point offers "Receive", and nothing else.
  Free_points();
  const int sensor = Allocate(mis_si, 1);
  ASSERT_GT(sensor, 0);
  Db_forceval(9, cal_formula_units, C);
  // The point now feeds the allocated sensor. With anlg_bcast at 0 "Receive" disappears from the
  // list; with 2 it is the only style left.
  Db_putval(sensor, dbsy_cal_bp_index, C);
  Db_putval(2, dbsy_cal_node_type, C);
  Db_putval(0, anlg_bcast, BPINDEX, sensor);
  Hook();
  std::vector<std::string> sent = Choices(cal_formula_style).texts;
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "Receive"), sent.end());
  Db_putval(2, anlg_bcast, BPINDEX, sensor);
  Hook();
  EXPECT_EQ(Choices(cal_formula_style).texts, (std::vector<std::string>{"Receive"}));
}

TEST_F(XscrCalc, UnitAndStylePutsTakeOnlyTheirGroup) {
  // Tokens of display units are stored as their base form: 8 (degrees C) as 7, 6 (Bar) as 5 and 29
  // as 24. The cases build on one another: a refused entry must leave what the case before it
  // stored, so 31, a style, and 300 both keep the 9. Cut to one byte, 300 would be 44, a valid
  // style, so the range has to be checked on the full number.
  struct Case {
    int pnum, ival, stored;
  } cases[] = {
      {cal_formula_units, 8, 7}, {cal_formula_units, 6, 5}, {cal_formula_units, 29, 24}, {cal_formula_units, 9, 9},
      {cal_formula_units, 31, 9}, {cal_formula_units, 300, 9}, {cal_formula_style, 44, 44}, {cal_formula_style, 5, 44},
  };
  Db_forceval(9, cal_formula_units, C);
  for (const Case& c : cases) {
    Line_record line = Line(c.pnum, 0, 0, c.ival);
    Line_put_calc_units_style(&line);
    EXPECT_EQ(Db_getval(c.pnum, C), c.stored) << c.pnum << " " << c.ival;
  }
}

TEST_F(XscrCalc, FormulaFieldPutsCheckTheirField) {
  Db_putval(4, syst_mmiunits_temp);
  // Fields 1 to 5 are the function, unit class, operand A, operator and operand B. Entered numbers
  // are converted from the display unit and stored in tenths: 5.0 degrees C is 41.0 degrees F,
  // stored as 410, while a difference of 5 has no offset of 32 and gives 9.0, stored as 90. -1.25
  // is -12.5 tenths and rounds to -13.
  struct Case {
    int token, field;
    int32_t ival;
    double fval;
    int byte_index, expect;  // byte_index 2: operand A
  } cases[] = {
      {63, 1, 78, 0, 0, 77},        // "SI °C" stored as its base form
      {63, 1, 33, 0, 0, 63},        // a style is no line function
      {104, 3, 0, 5.0, 2, 410},     // 5.0 °C on a "Number °F" line
      {104, 3, 0, -5.0, 2, 230},    // -5.0 °C is 23.0 °F
      {108, 3, 0, 5.0, 2, 90},      // a difference of 5 °C is 9 °F
      {101, 3, 0, -1.25, 2, -13},   // halves away from zero
      {107, 3, 40000, 0, 2, 32767}, // ppm clamped
      {114, 3, 2400, 0, 2, 0},      // no such time
      {114, 3, 2359, 0, 2, 2359},
      {121, 3, 41, 0, 2, 0},        // refrigerants 0..40
      {75, 3, -7, 0, 2, -7},        // calculated point 7 as a source
      {131, 3, 185, 0, 2, 185},     // a line reference
      {131, 3, 221, 0, 2, 0},       // an operator is no operand A
      {121, 5, 205, 0, 5, 205},
      {121, 5, 210, 0, 5, 0},
      {131, 4, 245, 0, 4, 245},
      {131, 4, 185, 0, 4, 0},
      {114, 5, 127, 0, 5, 127},
      {131, 2, 9, 0, 1, 0},         // the unit class is not edited
  };
  for (const Case& c : cases) {
    // The line is written anew with only its function set, so a refused operand reads back as 0
    // and not as the result of the case before.
    Set_line(C, 2, {c.token});
    Line_record line = Line(cal_formula_line, c.field, 2, c.ival, c.fval);
    const int32_t rc = Scr_run_enter(Line_put_formula_field, &line);
    const int got = c.byte_index == 2 ? Operand_a(C, 2) : Get_line(C, 2)[size_t(c.byte_index)];
    EXPECT_EQ(got, c.expect) << c.token << " field " << c.field << " " << c.ival;
    // Entering returns 0 for refused input as well, so the return code cannot tell a caller
    // whether the value was taken; only the stored bytes show it.
    EXPECT_EQ(rc, 0);
  }
  Set_line(C, 3, {140, 0, 1, 2, 3, 4, 5, 6});
  Line_record insert = Line(cal_formula_line, 1, 3);
  // Inserting replaces just the function byte with 62, "<Insert>", and the other seven bytes keep
  // their contents.
  Line_insert_formula_line(&insert);
  EXPECT_EQ(Get_line(C, 3), (std::vector<int>{62, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(XscrCalc, GridShowsDisplayFormsAndLabels) {
  Db_putval(4, syst_mmiunits_temp);
  Db_forceval(9, cal_formula_units, C);
  Set_line(C, 1, {77, 7, 0xF9, 0xFF});  // SI °F from calculated point 7
  Set_line(C, 2, {104, 7, 154, 1});     // Number °F 41.0
  Set_line(C, 3, {131, 7, 181, 0, 245, 202});
  Set_line(C, 4, {140});
  Hook();
  // Formats one cell of the grid. The token parameter stands in for what the screen would read
  // from list_formula_token, which a numeric cell needs to convert its value for display.
  auto field = [&](int k, int f, int token = 0) {
    Line_record line = Line(cal_formula_line, f, k);
    line.token = uint8_t(token);
    Format_line_value_unit(&line);
    return line;
  };
  // The stored function is 77, but with temperatures shown in degrees C the cell holds its display
  // form, 78. Reading the entry as a float scales it by a tenth, hence 7.8.
  EXPECT_FLOAT_EQ(Db_getfval(list_setpoint, Calc_cell_entry(1, 1)), 7.8f);  // the raw 78
  EXPECT_STREQ(field(1, 1).format_text, "SI1");
  EXPECT_STREQ(field(2, 1).format_text, "Num2");
  EXPECT_EQ(Db_getval(list_formula_token, Calc_cell_entry(2, 3)), 7);
  // Bytes 154 and 1 make 1 * 256 + 154 = 410, which is 41.0 degrees F and shows as 5.0 degrees C.
  EXPECT_DOUBLE_EQ(field(2, 3, 7).fval, 5.0);
  EXPECT_STREQ(field(2, 4).format_text, "\xB0" "C");
  // The unit cell is shown but cannot be edited, in step with the put function, which ignores
  // field 2.
  EXPECT_EQ(Db_getval(list_formula_edit, Calc_cell_entry(2, 4)), 0);
  // Operands that refer to lines show the label of the line meant: 181 becomes "SI1" and 202
  // "Num2", the same labels as those lines' own function cells.
  EXPECT_STREQ(field(3, 3).format_text, "SI1");
  EXPECT_STREQ(field(3, 4).format_text, "+   ");
  EXPECT_STREQ(field(3, 5).format_text, "Num2");
  // Column 8 is the result cell, shown for the logic line but not for a plain number line. The end
  // line has a single cell 40 wide, and lines after it are hidden.
  EXPECT_EQ(Db_getval(list_formula_show, Calc_cell_entry(3, 8)), 1);
  EXPECT_EQ(Db_getval(list_formula_show, Calc_cell_entry(2, 8)), 0);
  EXPECT_EQ(Db_getval(list_formula_wid, Calc_cell_entry(4, 1)), 40);
  EXPECT_EQ(Db_getval(list_formula_show, Calc_cell_entry(5, 1)), 0);
  // Display units: no "SI Bar" or "Number Bar" while pressures show in psi; no °F tokens in °C.
  for (int t : {6, 103, 7, 104, 108}) EXPECT_EQ(Db_getval(list_enable, t + 1), 0) << t;
  for (int t : {5, 102, 8, 105, 109}) EXPECT_EQ(Db_getval(list_enable, t + 1), 1) << t;
}

TEST_F(XscrCalc, FunctionChoicesFollowTheLinesAbove) {
  Db_forceval(9, cal_formula_units, C);
  // The hook runs on every call because the offers depend on the lines above k, which the test
  // rewrites between calls. 63 is the blank function held by the line being filled in.
  auto offers = [&](int k) {
    Hook();
    return Choices(cal_formula_line, 1, k, 63).values;
  };
  auto has = [](const std::vector<int>& v, int t) { return std::find(v.begin(), v.end(), t) != v.end(); };
  // One pressure line: "Refrig" offered, no functions of two lines.
  Set_line(C, 1, {75, 5});
  Set_line(C, 2, {63});
  std::vector<int> v = offers(2);
  EXPECT_TRUE(has(v, 121));
  EXPECT_FALSE(has(v, 124));
  EXPECT_FALSE(has(v, 122));
  // A percentage line too: "Min" and "Calc" offered; no dewpoint without a temperature.
  Set_line(C, 1, {74, 9});
  Set_line(C, 2, {101, 4});
  Set_line(C, 3, {63});
  v = offers(3);
  EXPECT_FALSE(has(v, 121));
  EXPECT_TRUE(has(v, 124));
  EXPECT_TRUE(has(v, 131));
  EXPECT_FALSE(has(v, 122));
  Set_line(C, 2, {77, 7});
  EXPECT_TRUE(has(offers(3), 122));
  // After the end line: delete, blank, results of earlier lines (Off/On only for digital points).
  Db_forceval(2, cal_formula_units, C);
  Set_line(C, 1, {72, 2});
  Set_line(C, 2, {140});
  Set_line(C, 3, {63});
  Set_line(C, 4, {0});
  Hook();
  const Offer o = Choices(cal_formula_line, 1, 3, 0);
  EXPECT_EQ(o.values, (std::vector<int>{61, 63, 144, 145, 151}));
  EXPECT_EQ(o.texts, (std::vector<std::string>{"<Delete>", " ", "Off", "On", "OI1"}));
  EXPECT_EQ(o.position, 1);
}

TEST_F(XscrCalc, SourceOperandOffersMatchingPointsOnly) {
  Free_points();
  const int sensor_f = Allocate(mis_si, 1), sensor_pct = Allocate(mis_si, 2);
  ASSERT_GT(sensor_f, 0);
  ASSERT_GT(sensor_pct, 0);
  Db_putval(1, anlg_value_type, BPINDEX, sensor_f);
  Db_putval(10, anlg_value_type, BPINDEX, sensor_pct);  // a percentage
  // Unit tokens lie at a fixed distance from the unit number: with unit 3, degrees F, 3 + 4 = 7 is
  // the units token of a point and 3 + 74 = 77 the function that reads a sensor input of that
  // unit.
  const int f_type_unit = Db_anlg_unit_of_value_type(1);
  Db_forceval(9, cal_formula_units, C);
  Db_forceval(7, cal_formula_units, 1);
  Db_forceval(7, cal_formula_units, 2);
  Db_forceval(9, cal_formula_units, 3);
  // The top bit of the word stands for point 1, so 0x40000000 is point 2. Using point 2 as a
  // source for C would close a loop, which is why it is missing below although its unit matches.
  Db_putval(int32_t(0x40000000), cal_depend_per_calpt, C, 1);  // point 2 depends on C
  Db_forceval(f_type_unit + 4, cal_formula_units, 4);
  Set_line(C, 1, {74 + f_type_unit});
  Hook();
  const Offer o = Choices(cal_formula_line, 3, 1, -1);
  ASSERT_FALSE(o.values.empty());
  // Entry 0 clears the operand, positive values are board points and negative ones calculated
  // points. Point 4 is offered as -4; point 3 has the wrong unit, and C cannot be its own source.
  EXPECT_EQ(o.values[0], 0);
  EXPECT_NE(std::find(o.values.begin(), o.values.end(), sensor_f), o.values.end());
  EXPECT_EQ(std::find(o.values.begin(), o.values.end(), sensor_pct), o.values.end());
  EXPECT_NE(std::find(o.values.begin(), o.values.end(), -4), o.values.end());
  EXPECT_EQ(std::find(o.values.begin(), o.values.end(), -2), o.values.end());
  EXPECT_EQ(std::find(o.values.begin(), o.values.end(), -3), o.values.end());
  EXPECT_EQ(std::find(o.values.begin(), o.values.end(), -C), o.values.end());
  EXPECT_EQ(o.texts[0].find("Not configured"), 7u);
}
}  // namespace

// ---- The calculated point lists ----
namespace {
class XscrCalcLists : public XscrCalc {
 protected:
  // Fills the shared Scr_lines from the first entry and returns the number of lines. Each call
  // overwrites the last result, so check the lines before building another table.
  int Build(int table) { return Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1); }
  std::vector<std::string> Names(int n) const {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Scr_lines[i].name);
    return out;
  }
  // A schedule pair: 06:00 to 18:00, its days and holidays, then the end line.
  void Schedule_point() {
    // Times are written as hours * 100 + minutes: 600 is 06:00, split into 88 and 2 with the low
    // byte first. In the 114 line operand B holds the days, where 0x3E sets five bits; in the 115
    // line it holds the holidays.
    Db_forceval(2, cal_formula_units, C);
    Set_line(C, 1, {114, 0, 600 & 0xFF, 600 >> 8, 0, 0x3E});
    Set_line(C, 2, {115, 0, 1800 & 0xFF, 1800 >> 8, 0, 1});
    Set_line(C, 3, {140});
  }
};

TEST_F(XscrCalcLists, CalculationListOffersTheFirstFreePoint) {
  Db_forceval(2, cal_formula_units, 1);
  Db_forceval(9, cal_formula_units, 3);
  int n = Build(T_CALCULATIONS);
  // The four lines are "New Calc", the heading and the two defined points. The point lines carry
  // the list position in over and the point number in bnum, so the second one has 2 and 3.
  ASSERT_EQ(n, 4);
  EXPECT_STREQ(Scr_lines[0].name, "New Calc");
  EXPECT_STREQ(Scr_lines[0].value, "Ca-02");
  EXPECT_EQ(Scr_lines[0].put_fn, EF_Line_new_calc_point);
  EXPECT_EQ(Scr_lines[0].over, 2);
  EXPECT_EQ(std::string(Scr_lines[1].name).substr(0, 5), "Point");
  for (int i : {2, 3}) {
    EXPECT_EQ(Scr_lines[i].pnum, cal_formula_desc) << i;
    EXPECT_EQ(Scr_lines[i].over, i - 1) << i;
  }
  EXPECT_EQ(Scr_lines[2].bnum, 1);
  EXPECT_EQ(Scr_lines[3].bnum, 3);
  EXPECT_EQ(std::string(Scr_lines[3].name).substr(0, 5), "Ca-03");
  // Every point defined: no "New Calc" line.
  for (int j = 1; j <= 96; ++j) Db_forceval(2, cal_formula_units, j);
  n = Build(T_CALCULATIONS);
  // The heading plus 96 points; with no free slot the heading moves up to the first line.
  ASSERT_EQ(n, 97);
  EXPECT_EQ(std::string(Scr_lines[0].name).substr(0, 5), "Point");
}

TEST_F(XscrCalcLists, MissingPointShowsOnlyItsUnitsLine) {
  ctx[DK_CALPT] = 7;  // not defined
  ASSERT_EQ(Build(T_CALCULATION), 1);
  EXPECT_STREQ(Scr_lines[0].name, "Units");
  EXPECT_EQ(Scr_lines[0].put_fn, EF_Line_put_calc_units_style);
  for (int table : {T_CALC_SCHEDULE, T_CALC_LOGIC, T_CALC_RESULT, T_CALC_SETTINGS}) {
    ASSERT_EQ(Build(table), 1) << table;
    EXPECT_STREQ(Scr_lines[0].name, "No data (or not authorized)") << table;
  }
  ctx[DK_CALPT] = 97;
  // The comma operator makes sure the table is built before the name is read. Point 97 lies past
  // the last point, so not even the units line appears, unlike for the undefined point 7.
  EXPECT_STREQ((Build(T_CALCULATION), Scr_lines[0].name), "No data (or not authorized)");
}

TEST_F(XscrCalcLists, SchedulePairFoldsIntoOneLine) {
  Schedule_point();
  Db_puts("Lights", cal_formula_desc, C);
  const int n = Build(T_CALCULATION);
  const std::vector<std::string> names = Names(n);
  ASSERT_EQ(n, 8) << ::testing::PrintToString(names);
  EXPECT_EQ(names[0], "Units");
  EXPECT_EQ(names[1], "Style");
  EXPECT_EQ(names[2], "Description");
  EXPECT_STREQ(Scr_lines[2].value, "Lights");
  EXPECT_EQ(names[3], "Datapoint type");
  // The summary: From -> To Days  Holidays, the 'r' line's result in parentheses as its value.
  Line_record from{}, to{}, result{};
  // The expected texts come from the same formatters the screen uses, so the test checks how the
  // summary is put together without fixing the notation of times. The unit formatter has to run
  // first, as it prepares the record that the value formatter prints.
  for (Line_record* r : {&from, &to, &result}) {
    r->context = ctx;
    r->pnum = cal_formula_line;
  }
  from.bnum = to.bnum = 3;
  from.over = 1;
  to.over = 2;
  from.token = to.token = 9;
  from.width = to.width = 7;
  result.bnum = 8;
  result.over = 1;
  for (Line_record* r : {&from, &to, &result}) {
    Format_line_value_unit(r);
    Format_line_value(r);
  }
  const std::string summary = Scr_lines[4].name;
  EXPECT_NE(summary.find(std::string(from.format_text) + " -> " + to.format_text + " "), std::string::npos) << summary;
  EXPECT_EQ(summary.substr(summary.size() - 8), "1-------") << summary;  // the holidays after two blanks
  EXPECT_EQ(Scr_lines[4].pnum, cal_depend_order);
  EXPECT_EQ(Scr_lines[4].ind, 1);
  EXPECT_EQ(std::string(Scr_lines[4].value), std::string("(") + result.format_text + ")");
  EXPECT_EQ(names[5], "****** Press to insert new line ******");
  EXPECT_EQ(Scr_lines[5].put_fn, EF_Line_insert_formula_line);
  // 3 is the number of the end line: a new line goes in front of it, behind the schedule pair.
  EXPECT_EQ(Scr_lines[5].over, 3);
  EXPECT_EQ(names[6], "if (first True line)         Result");
  EXPECT_STREQ(Scr_lines[6].value, "Value");
  EXPECT_EQ(names[7].rfind("Current Value", 0), 0u) << names[7];
  EXPECT_EQ(Scr_lines[7].over, 14);
}

TEST_F(XscrCalcLists, TabsShowTheirKindOfLine) {
  Schedule_point();
  int n = Build(T_CALC_SCHEDULE);
  EXPECT_EQ(Names(n), (std::vector<std::string>{"Datapoint type", "  From", "  To", "  Days", "  Holidays"}));
  EXPECT_EQ(Scr_lines[1].put_fn, EF_Line_put_formula_field);
  EXPECT_EQ(Scr_lines[3].bnum, 5);
  EXPECT_EQ(Scr_lines[3].over, 1);  // the days of the 'r' line, moved behind the "To" line
  EXPECT_EQ(Scr_lines[2].over, 2);
  EXPECT_EQ(Build(T_CALC_LOGIC), 1);  // no logic line: "no data"

  // A logic line: its type, the five operand cells, its result appended to the type line.
  Db_forceval(9, cal_formula_units, C);
  Set_line(C, 1, {101, 9, 100, 0});     // Number 10.0
  Set_line(C, 2, {131, 9, 181, 0, 245, 181});
  Set_line(C, 3, {140});
  n = Build(T_CALC_LOGIC);
  ASSERT_EQ(n, 6) << ::testing::PrintToString(Names(n));
  EXPECT_EQ(Names(n), (std::vector<std::string>{"Datapoint type", "  Datapoint", "  Operator", "  Datapoint",
                                                "  Operator", "  Datapoint"}));
  EXPECT_NE(std::string(Scr_lines[0].value).find(" ("), std::string::npos) << Scr_lines[0].value;
  // On this tab the type line only reports, as its value also holds the result in parentheses; the
  // operand cells below it remain editable.
  EXPECT_EQ(Scr_lines[0].put_fn, EF_NONE);
  EXPECT_EQ(Scr_lines[1].put_fn, EF_Line_put_formula_field);
  // The definition: the number line's unit joins its value; the logic line's five operand cells
  // fold into one summary line after its type line.
  n = Build(T_CALCULATION);
  const std::vector<std::string> names = Names(n);
  ASSERT_EQ(n, 10) << ::testing::PrintToString(names);
  EXPECT_EQ(names[3], "Datapoint type");
  EXPECT_EQ(names[4], "  Number");
  EXPECT_EQ(names[5], "Datapoint type");
  // The logic summary carries cal_formula_style as its point number where the schedule summary has
  // cal_depend_order; this and the indent mark it as a folded line.
  EXPECT_EQ(Scr_lines[6].pnum, cal_formula_style);
  EXPECT_EQ(Scr_lines[6].ind, 1);
}
}  // namespace
