// The value register read and changed by its kind: a fixed-point kind through its real, every other
// kind through its integer, whatever the other member of the union holds.
#include <gtest/gtest.h>

#include <cstdint>

#include "Mmi/MMI-EXT.h"

namespace {

struct Kind_case {
  uint32_t kind;
  double real;       // stored when the kind is fixed-point
  int32_t integer;   // stored otherwise
  uint32_t kind_class;
  int decimals;
  double number;     // Mmi_number
  int32_t whole;     // Mmi_whole
  double added;      // Mmi_number after Mmi_add(2.9)
  double divided;    // Mmi_number after Mmi_divide(2) of the stored value
};

Mmi_value_reg Register_of(const Kind_case& c) {
  Mmi_value_reg r{};
  Mmi_set_kind(r, c.kind);
  if (Mmi_kind_class(c.kind) == MMI_FIXED) Mmi_set_real(r, c.real);
  else Mmi_set_whole(r, c.integer);
  return r;
}

TEST(Mmi_value_kind, AccessorsReadTheMemberTheKindNames) {
  const Kind_case cases[] = {
      {MMI_TEXT, 0, 7, MMI_TEXT, 1, 7, 7, 9, 3},
      {MMI_DECIMAL_DIGITS, 0, 12, MMI_TEXT, 1, 12, 12, 14, 6},
      {MMI_HEX_DIGITS, 0, 255, MMI_TEXT, 1, 255, 255, 257, 127},
      {MMI_INTEGER, 0, -7, MMI_INTEGER, 1, -7, -7, -5, -3},
      {MMI_FIXED, -7.5, 0, MMI_FIXED, 1, -7.5, -7, -4.6, -3.75},
      {Mmi_fixed_kind(1), 3.5, 0, MMI_FIXED, 1, 3.5, 3, 6.4, 1.75},
      {Mmi_fixed_kind(2), 1.25, 0, MMI_FIXED, 2, 1.25, 1, 4.15, 0.625},
      {Mmi_fixed_kind(4), 0.0625, 0, MMI_FIXED, 4, 0.0625, 0, 2.9625, 0.03125},
      {MMI_NO_VALUE, 0, 0, MMI_NO_VALUE, 1, 0, 0, 2, 0},
  };
  for (const Kind_case& c : cases) {
    SCOPED_TRACE(c.kind);
    Mmi_value_reg r = Register_of(c);
    EXPECT_EQ(Mmi_kind_class(Mmi_kind(r)), c.kind_class);
    EXPECT_EQ(Mmi_is_fixed(r), c.kind_class == MMI_FIXED);
    EXPECT_EQ(Mmi_is_integer(r), c.kind_class == MMI_INTEGER);
    EXPECT_EQ(Mmi_fixed_decimals(Mmi_kind(r)), c.decimals);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.number);
    EXPECT_EQ(Mmi_whole(r), c.whole);
    Mmi_add(r, 2.9);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.added);
    EXPECT_EQ(Mmi_kind(r), c.kind);  // the kind stays
    r = Register_of(c);
    Mmi_divide(r, 2);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.divided);
    EXPECT_EQ(Mmi_kind(r), c.kind);
  }
}

// The setters store the value and its kind together, so the next read takes the member just set.
TEST(Mmi_value_kind, SettersChangeTheKindWithTheValue) {
  Mmi_value_reg r{};
  Mmi_set_fixed(r, 12.75, 2);
  EXPECT_EQ(Mmi_kind(r), Mmi_fixed_kind(2));
  EXPECT_DOUBLE_EQ(Mmi_number(r), 12.75);
  EXPECT_EQ(Mmi_whole(r), 12);
  Mmi_set_integer(r, -40);
  EXPECT_EQ(Mmi_kind(r), MMI_INTEGER);
  EXPECT_DOUBLE_EQ(Mmi_number(r), -40);
  Mmi_set_fixed(r, -0.5);
  EXPECT_EQ(Mmi_kind(r), MMI_FIXED);
  EXPECT_EQ(Mmi_whole(r), 0);  // cut toward zero
}

// Every write leaves the kind naming the member that holds the value: a whole value keeps a text,
// digit, icon or integer kind and turns a fixed-point one into an integer; a real keeps a
// fixed-point kind's decimals and turns any other kind fixed-point; a kind change alone carries the
// number over (cut toward zero into an integer); clearing keeps the kind.
TEST(Mmi_value_kind, EveryWriteLeavesTheKindNamingTheMemberHeld) {
  enum Op { WHOLE, REAL, KIND, CLEAR, MULTIPLY };
  struct Case {
    uint32_t kind;   // the register's kind before
    double before;   // its number before
    Op op;
    double arg;      // the value written, the new kind, or the factor
    uint32_t after;  // the kind after
    double number;   // Mmi_number after
  } cases[] = {
      {MMI_TEXT, 3, WHOLE, 5, MMI_TEXT, 5},
      {MMI_NO_VALUE, 0, WHOLE, 2, MMI_NO_VALUE, 2},
      {MMI_HEX_DIGITS, 0, WHOLE, 255, MMI_HEX_DIGITS, 255},
      {Mmi_fixed_kind(2), 1.25, WHOLE, 5, MMI_INTEGER, 5},
      {Mmi_fixed_kind(2), 1.25, REAL, 2.5, Mmi_fixed_kind(2), 2.5},
      {MMI_TEXT, 0, REAL, 2.5, MMI_FIXED, 2.5},
      {MMI_INTEGER, 7, REAL, -0.5, MMI_FIXED, -0.5},
      {MMI_INTEGER, 7, KIND, Mmi_fixed_kind(1), Mmi_fixed_kind(1), 7},
      {Mmi_fixed_kind(1), -7.9, KIND, MMI_TEXT, MMI_TEXT, -7},
      {Mmi_fixed_kind(3), 2.125, KIND, MMI_FIXED, MMI_FIXED, 2.125},
      {MMI_TEXT, 9, KIND, MMI_INTEGER, MMI_INTEGER, 9},
      {Mmi_fixed_kind(1), 3.5, CLEAR, 0, Mmi_fixed_kind(1), 0},
      {MMI_NO_VALUE, 4, CLEAR, 0, MMI_NO_VALUE, 0},
      {Mmi_fixed_kind(2), 1.25, MULTIPLY, 10, Mmi_fixed_kind(2), 12.5},
      {MMI_INTEGER, -3, MULTIPLY, 10, MMI_INTEGER, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " op " << c.op << " " << c.arg);
    Mmi_value_reg r{};
    Mmi_set_kind(r, c.kind);
    if (Mmi_kind_class(c.kind) == MMI_FIXED) Mmi_set_real(r, c.before);
    else Mmi_set_whole(r, int32_t(c.before));
    switch (c.op) {
      case WHOLE: Mmi_set_whole(r, int32_t(c.arg)); break;
      case REAL: Mmi_set_real(r, c.arg); break;
      case KIND: Mmi_set_kind(r, uint32_t(c.arg)); break;
      case CLEAR: Mmi_clear_value(r); break;
      case MULTIPLY: Mmi_multiply(r, int(c.arg)); break;
    }
    EXPECT_EQ(Mmi_kind(r), c.after);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.number);
  }
}

}  // namespace
