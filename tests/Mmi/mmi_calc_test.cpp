// User points, board-point name fields and the calculated points' screens at the panel: names and
// live values of user points, the calculated-point list line, the new-point number, the units and
// style texts, the formula grid's cells and the calculation screens' titles.
#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_calc : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    bdpt_list_len = 0;
  }
  void Field(int o, int b = 0, int p = 0, int width = 8, uint8_t type = FT_ST) {
    field.o = uint16_t(o);
    field.b = uint16_t(b);
    field.p = uint16_t(p);
    field.w = uint8_t(width);
    field.t = type;
  }
  std::string Text(unsigned code) {
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  // A relay output allocated through a compressor's reference, addressed and named.
  int Relay(const char* name) {
    EXPECT_EQ(Db_putval(BP_ALLOCATE, rfcp_outp, 1, 1), AOK);
    int n = Db_getval(rfcp_outp, 1, 1);
    EXPECT_GT(n, 0);
    Db_putval(1 * 100 + 200 + 1, Bp_kind[1].pnum[0], BPINDEX, n);
    Db_puts(name, digi_name, BPINDEX, n);
    return n;
  }
  // One formula line as the evaluation reads it: operation, units, operand A, operand tokens.
  static void Line(int n, int i, int op, int type, int a, int b1 = 0, int b2 = 0, int b3 = 0) {
    const uint16_t ua = uint16_t(int16_t(a));
    const uint8_t raw[8] = {uint8_t(op), uint8_t(type), uint8_t(ua & 0xff), uint8_t(ua >> 8),
                            uint8_t(b1), uint8_t(b2), uint8_t(b3), 0};
    std::memcpy(Db_elem_storage(Db_pidx(cal_formula_line), (n - 1) * 13 + i - 1), raw, 8);
  }
  // A byte of a calculated point stored as it stands (the point's write actions check edits, which
  // are not under test here).
  static void Store(int pnum, int point, int value) {
    *static_cast<uint8_t*>(Db_elem_storage(Db_pidx(pnum), point - 1)) = uint8_t(value);
  }
  Variable_field field;
};

// ---- User points ---------------------------------------------------------------------------------
TEST_F(Mmi_calc, UserPointNames) {
  int ro = Relay("Comp 1A");
  struct Case {
    int type, index, width;
    const char* text;
    int value;
  } cases[] = {
      {0, 5, 8, "Not configured", 0},            // not in use: the stored index is not shown
      {5, 1, 8, "Global Dewpoint", 1},
      {5, 2, 8, "Circuit Dewpoint", 2},
      {5, 3, 8, "Error", 3},
      {5, 3, 24, "       Error", 3},             // wide fields: seven blanks without a point
      {2, ro, 8, "Comp 1A", ro},
      {2, 0, 24, "       Not configured", 0},
  };
  for (const Case& c : cases) {
    Db_putval(c.type, mis_ucs_point_type, 4);
    Db_putval(c.index, mis_ucs_bp_index, 4);
    Field(4, 0, 0, c.width);
    EXPECT_EQ(Text(6140), c.text) << c.type << "/" << c.index;
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.type << "/" << c.index;
  }
  // A wide field begins with the point's address, six characters and a blank.
  Db_putval(2, mis_ucs_point_type, 4);
  Db_putval(ro, mis_ucs_bp_index, 4);
  Field(4, 0, 0, 24);
  std::string wide = Text(6140);
  ASSERT_EQ(wide.size(), 7 + std::string("Comp 1A").size()) << wide;
  EXPECT_EQ(wide.substr(7), "Comp 1A");
  EXPECT_EQ(wide[6], ' ');
  EXPECT_NE(wide.substr(0, 6), "      ");
  // Another user point is not this one.
  Field(5, 0, 0, 8);
  EXPECT_EQ(Text(6140), "Not configured");
}

// A board-point name field begins with the point's address; a point allocated without an address
// has none to show, so the prefix is blanks as for no point (not the "00-0.0" of no address).
TEST_F(Mmi_calc, BoardNameOfAnUnaddressedPoint) {
  for (int32_t& d : cur_dim) d = 1;
  ASSERT_EQ(Db_putval(BP_ALLOCATE, rfct_clean_oi, 1, 1), AOK);  // an on/off input, no address yet
  const int point = Db_getval(rfct_clean_oi, 1, 1);
  ASSERT_GT(point, 0);
  Db_putval(point, rfct_alarm_override_oi_bpidx, 1, 1);
  Db_puts("Door Switch", digi_name, BPINDEX, point);
  struct Case {
    int number;  // the point's stored address number
    const char* text;
  } cases[] = {{1 * 100 + 200 + 1, "01-1   Door Switch"}, {0, "       Door Switch"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.number, Bp_kind[0].pnum[0], BPINDEX, point), AOK);
    Field(0, rfct_alarm_override_oi_bpidx, digi_name, 24);
    EXPECT_EQ(Text(6142), c.text) << c.number;
    EXPECT_EQ(Mmi_whole(Mmi_value_register), point);
    Db_putval(1, mis_ucs_point_type, 4);  // the user-point name shares the prefix
    Db_putval(point, mis_ucs_bp_index, 4);
    Field(4, 0, 0, 24);
    EXPECT_EQ(Text(6140), c.text) << c.number;
  }
}

TEST_F(Mmi_calc, UserPointValues) {
  int ro = Relay("Comp 1A");
  Db_putval(2, mis_ucs_point_type, 1);
  Db_putval(ro, mis_ucs_bp_index, 1);
  Db_putval(1, digi_current_value, BPINDEX, ro);
  Field(1);
  EXPECT_EQ(Text(6141), "On");
  Db_putval(0, digi_current_value, BPINDEX, ro);
  EXPECT_EQ(Text(6141), "Off");
  Db_putval(5, mis_ucs_point_type, 2);
  Db_putval(1, mis_ucs_bp_index, 2);
  Db_putfval(42.5f, glob_calculated_dewpoint);
  Field(2);
  EXPECT_EQ(Text(6141), std::string("42.5") + Get_list_phrase(LIS_UNITS, 3));
  Db_putval(3, mis_ucs_bp_index, 2);
  EXPECT_EQ(Text(6141), "");
  Field(3);
  EXPECT_EQ(Text(6141), " ");
}

// ---- Calculated-point list -----------------------------------------------------------------------------
TEST_F(Mmi_calc, ListLineValueForms) {
  Field(0, 0, 0, 40);
  EXPECT_EQ(Text(6144), "Point Description        Value   Status");
  struct Case {
    int units;
    int value;
    const char* value_text;
  } cases[] = {
      {5, -1000, " -100psi"},   // -100.0 as a whole number
      {5, -999, "-99.9psi"},
      {5, 123, " 12.3psi"},
      {10, 42, "   42ppm"},     // ppm as it is stored
      {2, 1, "   On   "},
      {2, 0, "   Off  "},
      {3, 5, "   ---  "},       // no unit text for this code
  };
  for (const Case& c : cases) {
    Store(cal_formula_units, 7, c.units);
    Db_putval(c.value, cal_point_value, 7);
    Db_putval(1, dbsy_point_status_cal, 7);
    Db_putval(1, list_mmi_bp, 1);
    Db_putval(7, list_mmi_bp, 2);
    bdpt_list_len = 1;
    Field(1, 0, 0, 40);
    std::string line = Text(6144);
    ASSERT_GE(line.size(), 32u) << line;
    EXPECT_EQ(line.substr(0, 5), "Ca-07") << line;
    EXPECT_EQ(line.substr(24, 8), c.value_text) << c.units << " " << c.value << ": " << line;
    EXPECT_EQ(line.substr(33), "Online") << line;
  }
  // A line past the list's end shows no point.
  Field(2, 0, 0, 40);
  EXPECT_EQ(Text(6144).find("Ca-07"), std::string::npos);
}

TEST_F(Mmi_calc, NewPointNumber) {
  Field(0);
  EXPECT_EQ(Text(6143), "Ca-01");
  for (int c = 1; c <= 96; ++c)
    if (c != 7) Db_putval(2, cal_formula_units, c);
  EXPECT_EQ(Text(6143), "Ca-07");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 7);
  Db_putval(2, cal_formula_units, 7);
  EXPECT_EQ(Text(6143), "Ca-00");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
}

// Units follow the display's pressure unit; an unset style of a point in use offers "<Clear>".
TEST_F(Mmi_calc, UnitsAndStyleTexts) {
  cur_dim[DK_CALPT] = 3;
  Db_putval(5, cal_formula_units, 3);
  Field(0, 0, cal_formula_units);
  EXPECT_EQ(Text(6145), "SI psi");
  Db_putval(2, syst_mmiunits_pres);
  EXPECT_EQ(Text(6145), "SI Bar");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 6);
  Field(0, 0, cal_formula_style);
  Store(cal_formula_style, 3, 33);
  EXPECT_EQ(Text(6145), "Latch");
  Field(0, 0, cal_point_value);
  EXPECT_EQ(Text(6145), "");
}

// ---- Formula grid ----------------------------------------------------------------------------------------
// The status line and the point's value follow the point's state; the formula lines show what
// the last evaluation left, in the display's unit, marked by the line's state.
TEST_F(Mmi_calc, FormulaGridCells) {
  const int c = 4;
  cur_dim[DK_CALPT] = c;
  Db_putval(5, cal_formula_units, c);
  struct Status_case {
    int status;
    const char* text;
  } status_cases[] = {{1, "Current Value"}, {0, "Current Value (* = Offline)"}, {2, "Current Value (* = Startup)"},
                      {3, "Current Value (? = Error)"}};
  Field(14, 8);
  for (const Status_case& s : status_cases) {
    Db_putval(s.status, dbsy_point_status_cal, c);
    EXPECT_EQ(Text(6146), s.text) << s.status;
  }
  struct Value_case {
    int status, value;
    const char* text;
  } value_cases[] = {{1, 250, "  25.0psi"}, {0, 250, "* 25.0psi"}, {2, -1200, "* -120psi"},
                     {3, 10000, "? 1000psi"},  {7, 5, "?  0.5psi"}};
  Field(15, 8);
  for (const Value_case& v : value_cases) {
    Db_putval(v.status, dbsy_point_status_cal, c);
    Db_putval(v.value, cal_point_value, c);
    EXPECT_EQ(Text(6146), v.text) << v.status << " " << v.value;
  }
  // Line 1 a pressure constant, line 2 a number, line 3 "line 1 > line 2", line 4 the result.
  Line(c, 1, 101, 5, 250);
  Line(c, 2, 101, 4, 20);
  Line(c, 3, 133, 2, 181, 238, 202);
  Line(c, 4, 151, 5, 195);
  Calpt_calculate(c);
  Db_putval(2, syst_mmiunits_pres);
  Field(1, 8);
  EXPECT_EQ(Text(6146), "   1.7Bar");
  Field(3, 8);
  EXPECT_EQ(Text(6146), "   On");
  // A line in error.
  Line(c, 1, 110, 4, 0);
  Calpt_calculate(c);
  Field(1, 8);
  EXPECT_EQ(Text(6146), "?(error)");
}

TEST_F(Mmi_calc, ListGridCells) {
  const char text[] = "Hello";
  for (int i = 0; text[i]; ++i) Db_putval(text[i], list_view, 124 + i);
  Db_putval(123, list_cfgidx, 2 * 16 + 3);
  Db_putfval(-12.5f, list_setpoint, 2 * 16 + 4);
  Field(2, 3, 0, 3, FT_ST);
  EXPECT_EQ(Text(6146), "Hel");
  Field(2, 4, 0, 8, FT_FL);
  Text(6146);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), -1.25);
  Field(2, 4, 0, 8, FT_IN);
  Text(6146);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), -12);
}

// ---- Calculated-point screens -----------------------------------------------------------------------
// The list holds the points in use in number order; from the status menu the screen is read-only
// and titled as a status view.
TEST_F(Mmi_calc, PointListAndItsViews) {
  for (int c : {9, 2, 40}) Db_putval(5, cal_formula_units, c);
  Go_to_screen(7772);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, 7772u);
  EXPECT_EQ(Db_getval(list_count), 3);
  const int expected[] = {3, 2, 9, 40};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Db_getval(list_mmi_bp, i + 1), expected[i]) << i;
  EXPECT_NE(edit_denied_phrase, 4);
  std::string title = Row(1);
  EXPECT_NE(title.find(Get_phrase(776)), std::string::npos) << title;  // "Configure Calculations"
  // From the status menu: read-only, titled "Calculations" with "Status".
  Go_to_screen(7754);
  Update_mmi_screen();
  Push_screen(0);
  Go_to_screen(7772);
  Update_mmi_screen();
  EXPECT_EQ(edit_denied_phrase, 4);
  global_v_fld = &field;
  field.o = 2;
  field.t = FT_ST;
  EXPECT_EQ(Text(6147), Get_phrase(3445));
}

// The detail screen's cells: each formula line's token, line number, operand and operand bytes.
TEST_F(Mmi_calc, DetailCellsOfTheFormula) {
  const int c = 6;
  cur_dim[DK_CALPT] = c;
  Db_putval(5, cal_formula_units, c);
  Line(c, 1, 101, 5, 250);
  Line(c, 2, 133, 2, 181, 238, 202);
  Run_init_code(8148);
  struct Case {
    int line, column;
    uint8_t type;
    std::string text;
    double value;
  } cases[] = {
      {1, 1, FT_ST, "Number", 0},  {1, 2, FT_ST, "1", 0},     {1, 3, FT_FL, "", 25.0},
      {2, 2, FT_ST, "2", 0},       {2, 4, FT_IN, "", 238},    {2, 5, FT_IN, "", 202},
  };
  for (const Case& k : cases) {
    Field(k.line, k.column, 0, 10, k.type);
    std::string t = Text(6146);
    if (k.type == FT_ST) {
      EXPECT_EQ(t.substr(0, k.text.size()), k.text) << k.line << "/" << k.column << ": " << t;
      EXPECT_EQ(t.find_first_not_of(' ', k.text.size()), std::string::npos) << t;
    } else if (k.type == FT_FL) {
      EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), k.value) << k.line << "/" << k.column;
    } else {
      EXPECT_EQ(Mmi_whole(Mmi_value_register), int(k.value)) << k.line << "/" << k.column;
    }
  }
  // Line 2's operand is a line reference: its cell names line 1 by its token ("Num1").
  Field(2, 3, 0, 10, FT_ST);
  EXPECT_EQ(Text(6146).substr(0, 4), "Num1");
}

// Both calculated-point screens open from the configuration menu and render without "?" on an
// empty site and with a point in use.
TEST_F(Mmi_calc, ScreensRenderOnEmptyAndConfiguredSites) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    bdpt_list_len = 0;
    if (configured) {
      Db_putval(5, cal_formula_units, 3);
      Line(3, 1, 101, 5, 250);
      Db_putval(1, dbsy_point_status_cal, 3);
    }
    cur_dim[DK_CALPT] = 3;
    const std::string list = Open_and_read(7772);
    const std::string detail = Open_and_read(7773);
    // A point without units has no style: its label goes with its value.
    EXPECT_EQ(Has(Row(5), "Style"), configured) << detail;
    if (!configured) continue;
    EXPECT_NE(list.find("Ca-03"), std::string::npos) << list;
    EXPECT_NE(detail.find("Number"), std::string::npos) << detail;
    EXPECT_NE(detail.find("SI psi"), std::string::npos) << detail;
  }
}

// The detail screen keeps the point's definition after each change: undo steps back one change,
// redo forward again, undo-all back to the definition found on entering; the lines that offer them
// show only when there is something to step to. The list offers a new point only while one is free.
TEST_F(Mmi_calc, UndoRedoAndNewPointLines) {
  const int c = 5;
  Clear_site(field);
  scr_depth = 0;  // entered from the configuration menu
  cur_dim[DK_CALPT] = c;
  Db_putval(5, cal_formula_units, c);
  Line(c, 1, 101, 5, 250);
  uint8_t before[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(before, cal_formula_line, c, 2);
  const int empty = before[0];  // line 2's token before it is written
  first_entry_into_page = 1;
  Run_init_code(8148);
  EXPECT_EQ(Eval_cond_code(5495), 0);  // nothing to undo
  EXPECT_EQ(Eval_cond_code(5496), 0);  // nothing to redo
  Db_putval(7, cal_formula_units, c);
  Run_init_code(8148);
  Line(c, 2, 133, 2, 181, 238, 202);
  Run_init_code(8148);
  EXPECT_NE(Eval_cond_code(5495), 0);
  struct Step {
    unsigned put;
    int units, line2_token;
    bool undoable, redoable;
  } steps[] = {{6654, 7, -1, true, true}, {6654, 5, -1, false, true}, {6656, 7, -1, true, true},
               {6656, 7, 133, true, false}, {6655, 5, -1, false, true}};
  for (const Step& st : steps) {
    Run_put_code(st.put);
    Run_init_code(8148);
    uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
    Db_geta(rec, cal_formula_line, c, 2);
    EXPECT_EQ(Db_getval(cal_formula_units, c), st.units) << st.put;
    EXPECT_EQ(rec[0], st.line2_token < 0 ? empty : st.line2_token) << st.put;
    EXPECT_EQ(Eval_cond_code(5495) != 0, st.undoable) << st.put;
    EXPECT_EQ(Eval_cond_code(5496) != 0, st.redoable) << st.put;
  }
  // Entering the screen starts afresh: nothing to step to until the point changes.
  first_entry_into_page = 1;  // as leaving the list screen sets it
  Open_and_read(7773);
  EXPECT_EQ(Row(3).find(Get_phrase(2882)), std::string::npos) << Row(3);
  Db_putval(9, cal_formula_units, c);
  refresh_mode = 4;
  Update_mmi_screen();
  EXPECT_NE(Row(3).find(Get_phrase(2882)), std::string::npos) << Row(3);
  EXPECT_EQ(Row(3).find(Get_phrase(2884)), std::string::npos) << Row(3);
  // "New" while a point is free.
  for (bool full : {false, true}) {
    for (int p = 1; p <= 96; ++p) Db_putval(full || p < 50 ? 5 : 0, cal_formula_units, p);
    const std::string list = Open_and_read(7772);
    EXPECT_EQ(Row(21).find(Get_phrase(FPH_New)) != std::string::npos, !full) << list;
  }
}

// The user screen lists the fifteen user points: an empty place reads "Not configured", a
// dewpoint place names which dewpoint it shows.
TEST_F(Mmi_calc, UserScreenListsTheUserPoints) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    if (configured) {
      Db_putval(5, mis_ucs_point_type, 2);
      Db_putval(1, mis_ucs_bp_index, 2);
      Db_putval(5, mis_ucs_point_type, 4);
      Db_putval(2, mis_ucs_bp_index, 4);
    }
    const std::string all = Open_and_read(7774);
    EXPECT_NE(Row(4).find(Get_phrase(2489)), std::string::npos) << all;  // place 1 left empty
    EXPECT_EQ(Row(5).find(Get_phrase(1597)) != std::string::npos, configured) << all;
    EXPECT_EQ(Row(7).find(Get_phrase(641)) != std::string::npos, configured) << all;
  }
}

}  // namespace
