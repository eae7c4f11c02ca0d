// Line functions that read through the work list: what the lines show when the list builder builds
// their lists.
#include <cstring>
#include <string>

#include "xscr_fixture.h"

namespace {
using XscrFnLines = XscrLineTest;

// The history rate list of the relays names each relay by the point list entry of its line; the
// point list holds its count first.
TEST_F(XscrFnLines, HistoryPointListNamesEachPointThroughThePointList) {
  Free_points();
  const int fan = Allocate(mis_ro, 1), light = Allocate(mis_ro, 2);
  ASSERT_GT(fan, 0);
  ASSERT_GT(light, 0);
  Db_puts("Fan", digi_name, BPINDEX, fan);
  Db_puts("Case Lights", digi_name, BPINDEX, light);
  ctx[DK_NTYPE] = 1;  // relay outputs
  ASSERT_EQ(Build_special_type(566, ctx), 2);
  EXPECT_EQ(Db_getval(list_mmi_bp, 1), 2);
  const std::string first = Scr_lines[0].name, second = Scr_lines[1].name;
  EXPECT_NE(first.find("Fan"), std::string::npos) << first;
  EXPECT_NE(second.find("Case Lights"), std::string::npos) << second;
  EXPECT_EQ(Scr_lines[1].over, 2);

  // An entry past the list's count reads nothing: an empty text, or 0 with the sign limit.
  Line_record past = Run_line(Scr_value_function(VF_Line_fetch_point_list_entry), digi_name, 0, 3);
  EXPECT_STREQ(past.format_text, "");
  past = Run_line(Scr_value_function(VF_Line_fetch_point_list_entry), digi_current_value, 0, 3);
  EXPECT_EQ(past.ival, 0);
  EXPECT_EQ(past.type, 256);
  EXPECT_EQ(past.min, 0);
}

}  // namespace
