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
  r.flags = c.kind;
  if (Mmi_kind_class(c.kind) == MMI_FIXED) r.value.real = c.real;
  else r.value.integer = c.integer;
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
    EXPECT_EQ(Mmi_kind_class(r.flags), c.kind_class);
    EXPECT_EQ(Mmi_is_fixed(r), c.kind_class == MMI_FIXED);
    EXPECT_EQ(Mmi_is_integer(r), c.kind_class == MMI_INTEGER);
    EXPECT_EQ(Mmi_fixed_decimals(r.flags), c.decimals);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.number);
    EXPECT_EQ(Mmi_whole(r), c.whole);
    Mmi_add(r, 2.9);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.added);
    EXPECT_EQ(r.flags, c.kind);  // the kind stays
    r = Register_of(c);
    Mmi_divide(r, 2);
    EXPECT_DOUBLE_EQ(Mmi_number(r), c.divided);
    EXPECT_EQ(r.flags, c.kind);
  }
}

// The setters store the value and its kind together, so the next read takes the member just set.
TEST(Mmi_value_kind, SettersChangeTheKindWithTheValue) {
  Mmi_value_reg r{};
  Mmi_set_fixed(r, 12.75, 2);
  EXPECT_EQ(r.flags, Mmi_fixed_kind(2));
  EXPECT_DOUBLE_EQ(Mmi_number(r), 12.75);
  EXPECT_EQ(Mmi_whole(r), 12);
  Mmi_set_integer(r, -40);
  EXPECT_EQ(r.flags, MMI_INTEGER);
  EXPECT_DOUBLE_EQ(Mmi_number(r), -40);
  Mmi_set_fixed(r, -0.5);
  EXPECT_EQ(r.flags, MMI_FIXED);
  EXPECT_EQ(Mmi_whole(r), 0);  // cut toward zero
}

}  // namespace
