// Calculated points: formulas of arithmetic, logic, functions and time schedules, conditional
// results, bad formulas, and the evaluation order with its loops repaired.
#include "tests/control/site_fixture.h"

namespace {

class Calpt : public Site_fixture {
 protected:
  // One formula line: operation, result type, operand A, operand tokens B1..B4.  Stored as it
  // stands (the evaluation is under test here, not the editing rules of the formula action).
  static void Line(int n, int i, int op, int type, int a, int b1 = 0, int b2 = 0, int b3 = 0,
                   int b4 = 0) {
    const uint16_t ua = uint16_t(int16_t(a));
    const uint8_t raw[8] = {uint8_t(op), uint8_t(type), uint8_t(ua & 0xff), uint8_t(ua >> 8),
                            uint8_t(b1), uint8_t(b2), uint8_t(b3), uint8_t(b4)};
    std::memcpy(Db_elem_storage(Db_pidx(cal_formula_line), (n - 1) * 13 + i - 1), raw, 8);
  }
  static int Value(int n) { return Db_getval(cal_point_value, n); }
  static int Status(int n) { return Db_getval(dbsy_point_status_cal, n); }
};

TEST_F(Calpt, ArithmeticOnConstants) {
  struct Case { int a, op, b, want; } cases[] = {
      {25, 247, 40, 100},   // 2.5 * 4.0 = 10.0
      {100, 248, 40, 25},   // 10.0 / 4.0 = 2.5
      {100, 248, 0, 100},   // division by zero leaves the value
      {25, 245, 40, 65},
      {25, 246, 40, -15},
  };
  for (const Case& c : cases) {
    Line(1, 1, 101, 4, c.a);
    Line(1, 2, 101, 4, c.b);
    Line(1, 3, 131, 4, 181, c.op, 202);
    Line(1, 4, 153, 4, 195);   // result: the value of line 3, always
    Calpt_calculate(1);
    EXPECT_EQ(c.want, Value(1)) << c.a << " " << c.op << " " << c.b;
    EXPECT_EQ(1, Status(1));
  }
}

TEST_F(Calpt, ComparisonIsOnOffAndFirstConditionWins) {
  Line(1, 1, 101, 4, 30);
  Line(1, 2, 101, 4, 20);
  Line(1, 3, 133, 2, 181, 238, 202);   // line 1 > line 2
  Line(1, 4, 145, 2, 183);             // On when line 3
  Line(1, 5, 144, 2, 195);             // Off, always (but later)
  Calpt_calculate(1);
  EXPECT_EQ(10, Value(1));
  EXPECT_EQ(10, Calpt_line_value(1, 3));
  EXPECT_EQ(5, Calpt_line_status(1, 5));   // its condition held, but a result was set: 1 + 4
  Line(1, 1, 101, 4, 10);
  Calpt_calculate(1);
  EXPECT_EQ(0, Value(1));              // now the Off line sets the result
}

TEST_F(Calpt, BadFormulasEndInError) {
  // No conditional result line: status 3, the value stays.
  Db_putval(77, cal_point_value, 1);
  Line(1, 1, 101, 4, 30);
  Calpt_calculate(1);
  EXPECT_EQ(3, Status(1));
  EXPECT_EQ(77, Value(1));
  // An unknown operation, a reference to a line in error, an expression ending in an operator.
  Line(2, 1, 110, 4, 0);
  Line(2, 2, 131, 4, 181, 245, 202);
  Line(2, 3, 101, 4, 5);
  Line(2, 4, 131, 4, 183, 245);
  Line(2, 5, 153, 4, 195);
  Calpt_calculate(2);
  EXPECT_EQ(3, Calpt_line_status(2, 1));
  EXPECT_EQ(3, Calpt_line_status(2, 2));
  EXPECT_EQ(3, Calpt_line_status(2, 4));
  EXPECT_EQ(3, Status(2));
  // Logic whose result is numeric is an error.
  Line(3, 1, 101, 4, 5);
  Line(3, 2, 133, 2, 181, 245, 201);
  Line(3, 3, 144, 2, 195);
  Calpt_calculate(3);
  EXPECT_EQ(3, Calpt_line_status(3, 2));
  // A received point is never calculated.
  Db_putval(2, cal_formula_units, 4);
  Db_putval(35, cal_formula_style, 4);
  Db_putval(12, cal_point_value, 4);
  Line(4, 1, 145, 2, 195);
  Calpt_calculate(4);
  EXPECT_EQ(12, Value(4));
}

TEST_F(Calpt, FunctionsAndAverages) {
  Line(1, 1, 104, 7, 750);            // 75.0 F
  Line(1, 2, 101, 9, 500);            // 50.0 %
  Line(1, 3, 122, 7, 181, 0, 202);    // dew point
  Line(1, 4, 126, 4, 181, 202, 203);  // average of the three lines
  Line(1, 5, 153, 7, 195);
  Calpt_calculate(1);
  const int dp = int((Dewpoint_f(75.0f, 50.0f) + 0.05f) * 10.0f);
  EXPECT_EQ(dp, Value(1));
  EXPECT_EQ((750 + 500 + dp) * 10 / 3 / 10 + (((750 + 500 + dp) * 10 / 3) % 10 >= 5 ? 1 : 0),
            Calpt_line_value(1, 4));
}

TEST_F(Calpt, ScheduleLine) {
  Line(1, 1, 114, 2, 800, 0, 0x7f);
  Line(1, 2, 115, 2, 1700, 0, 0);
  Line(1, 3, 145, 2, 181);
  Line(1, 4, 144, 2, 195);
  At(12, 0);
  Calpt_calculate(1);
  EXPECT_EQ(10, Value(1));
  At(17, 0);
  Calpt_calculate(1);
  EXPECT_EQ(0, Value(1));
}

TEST_F(Calpt, DependencyOrderRepairsLoops) {
  // 1 and 2 read each other, 3 reads itself, 4 reads 5. Each point gets its number unit first
  // (a new unit writes its style's template), then its own lines.
  for (int n = 1; n <= 5; ++n) {
    Db_putval(4, cal_formula_units, n);
    for (int k = 1; k <= 13; ++k) Line(n, k, 0, 0, 0);
  }
  Line(1, 1, 74, 4, -2);
  Line(1, 2, 151, 4, 195);
  Line(2, 1, 74, 4, -1);
  Line(2, 2, 151, 4, 195);
  Line(3, 1, 74, 4, -3);
  Line(4, 1, 74, 4, -5);
  Line(4, 2, 151, 4, 195);
  Line(5, 1, 101, 4, 42);
  Line(5, 2, 151, 4, 195);
  Rebuild_bdpt_tables();
  int pos[97] = {};
  for (int k = 1; k <= 208; ++k) {
    const int item = Db_getval(cal_depend_order, k);
    if (item == 0) break;
    if (item <= 96) pos[item] = k;
  }
  // The walk from 1 reaches 2, whose reference back to 1 closes the loop and is cleared.
  EXPECT_GT(pos[1], pos[2]);
  EXPECT_GT(pos[4], pos[5]);
  EXPECT_GT(pos[3], 0);
  uint8_t raw[8] = {};
  Db_geta(raw, cal_formula_line, 1, 1);
  EXPECT_EQ(-2, int16_t(raw[2] | raw[3] << 8));
  Db_geta(raw, cal_formula_line, 2, 1);
  EXPECT_EQ(0, raw[2] | raw[3] << 8);
  Db_geta(raw, cal_formula_line, 3, 1);
  EXPECT_EQ(0, raw[2] | raw[3] << 8);
  // The run evaluates the pending points in that order: 4 sees 5's new value.
  Db_putval(-1, dbsy_calc_pt_pending, 1);
  Calpt_run_due();
  EXPECT_EQ(42, Value(5));
  EXPECT_EQ(42, Value(4));
  EXPECT_EQ(0, Db_getval(dbsy_calc_pt_pending, 1));
}

}  // namespace
