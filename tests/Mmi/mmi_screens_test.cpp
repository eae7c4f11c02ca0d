// Screen records: the packed field forms, the authored screens of the table, lookup by group and
// number, and the placement of a popup's fields.
#include <set>
#include <vector>

#include "tests/Mmi/mmi_fixture.h"

namespace {

Screen_record Record(const uint8_t* fixed, int nf, const uint8_t* var, int nv) {
  Screen_record r{};
  r.fixed = fixed;
  r.variable = var;
  r.fixed_count = static_cast<uint8_t>(nf);
  r.var_count = static_cast<uint8_t>(nv);
  return r;
}

// Flag bytes of a variable field: every field unchanged except those named (bits 0..21 set).
constexpr uint32_t ALL_SAME = 0x3FFFFF;
#define FLAGS(v) uint8_t((v) >> 16), uint8_t((v) >> 8), uint8_t(v)

TEST(Mmi_screens, VariableFieldsFromTheTemplate) {
  const uint8_t var[] = {FLAGS(ALL_SAME)};
  Screen_record r = Record(nullptr, 0, var, 1);
  Variable_field f[1];
  ASSERT_EQ(Unpack_variable_fields(f, &r), 1);
  EXPECT_EQ(f[0].r, 1);
  EXPECT_EQ(f[0].c, 1);
  EXPECT_EQ(f[0].w, 2);
  EXPECT_EQ(f[0].g, 1);
  EXPECT_EQ(f[0].t, 2);
  EXPECT_EQ(f[0].E, 0);
  EXPECT_EQ(f[0].N, 1);
  EXPECT_EQ(f[0].d[3], 255);
}

TEST(Mmi_screens, PackedCodesTogglesAndPositions) {
  const uint8_t var[] = {
      FLAGS(ALL_SAME & ~(1u << 8) & ~(1u << 6)), 0xF6,    // p = 9 from one byte; selectable toggled
      FLAGS(ALL_SAME & ~(1u << 8)), 0xF5, 0x01,            // p = 0xF501 from two bytes
      FLAGS(ALL_SAME | 1u << 23), FLAGS(ALL_SAME | 1u << 23),  // positions 1, 2
      FLAGS((ALL_SAME & ~(1u << 12) & ~(1u << 0)) | 1u << 22), 7, 5,  // row 7; d0 5 then all 255
      FLAGS(ALL_SAME & ~(1u << 17) & ~(1u << 5)), 4, 0x11, 0x46,  // a list of alarm actions (4422)
  };
  Screen_record r = Record(nullptr, 0, var, 6);
  Variable_field f[6];
  ASSERT_EQ(Unpack_variable_fields(f, &r), 6);
  EXPECT_EQ(f[0].p, 9);
  EXPECT_EQ(f[0].E, 1);
  EXPECT_EQ(f[1].p, 0xF501);
  EXPECT_EQ(f[1].E, 1);
  EXPECT_EQ(f[2].o, 1);
  EXPECT_EQ(f[3].o, 2);
  EXPECT_EQ(f[4].r, 7);
  EXPECT_EQ(f[4].d[0], 255);
  EXPECT_EQ(f[5].t, FT_LI);
  EXPECT_EQ(f[5].phrase, 4423);  // ALARM_ACTION shows its variant ALARM_ACTION_EMA
}

TEST(Mmi_screens, FixedFields) {
  const uint8_t fixed[] = {0x7F, 0x7E, 9, 0x3F, 0x08, 0x34};
  Screen_record r = Record(fixed, 3, nullptr, 0);
  Fixed_field f[3];
  ASSERT_EQ(Unpack_fixed_fields(f, &r), 3);
  EXPECT_EQ(f[0].r, 3);
  EXPECT_EQ(f[0].w, 40);
  EXPECT_EQ(f[0].phrase, 27);  // the template's row of underscores
  EXPECT_EQ(f[1].r, 9);
  EXPECT_EQ(f[1].phrase, 27);
  EXPECT_EQ(f[2].phrase, 0x0834);
  EXPECT_EQ(Unpack_fixed_fields(f, &r, 2), 2);  // never past the room given
}

TEST(Mmi_screens, LookupByGroupAndNumber) {
  EXPECT_EQ(Find_screen_by_number(1), 7092);
  EXPECT_EQ(Find_screen_by_number(50201), 7585);
  EXPECT_EQ(Find_screen_by_number(70104), 7618);
  EXPECT_EQ(Find_screen_by_number(990002), 7823);
  EXPECT_EQ(Find_screen_by_number(990208), 7834);
  EXPECT_EQ(Find_screen_by_number(991008), 7846);
  EXPECT_EQ(Find_screen_by_number(7), ~Find_screen_by_number(10));  // the next screen's complement
  EXPECT_EQ(Find_screen_by_number(2000000), ~7847);
  EXPECT_EQ(Get_screen_record(7091), nullptr);
  EXPECT_EQ(Get_screen_record(7847), nullptr);
  EXPECT_EQ(Screen_code_of(Get_screen_record(7600)), 7600u);
}

// Every authored screen unpacks to its counts, and its links, neighbours and codes are sound.
TEST(Mmi_screens, AuthoredScreensAreSound) {
  Build_mmi_name_tables();
  int authored = 0;
  for (unsigned code = SCREEN_CODE_FIRST; code <= SCREEN_CODE_LAST; ++code) {
    const Screen_record* r = Get_screen_record(code);
    if (!r->fixed_count && !r->var_count) continue;
    ++authored;
    Fixed_field f[MAX_FIXED_FIELDS];
    Variable_field v[MAX_VAR_FIELDS];
    ASSERT_EQ(Unpack_fixed_fields(f, r), r->fixed_count) << code;
    ASSERT_EQ(Unpack_variable_fields(v, r), r->var_count) << code;
    for (int i = 0; i < r->fixed_count; ++i) EXPECT_LE(f[i].c + f[i].w, 40) << code;
    for (int i = 0; i < r->var_count; ++i) {
      EXPECT_LE(v[i].c + v[i].w, 40) << code << " field " << i;
      EXPECT_LE(v[i].r, 23) << code;
      if (v[i].link) { EXPECT_NE(Get_screen_record(v[i].link), nullptr) << code; }
      if (v[i].get) { EXPECT_TRUE(v[i].get >= 5929 && v[i].get <= 6532) << code; }
      if (v[i].put) { EXPECT_TRUE(v[i].put >= 6533 && v[i].put <= 6989) << code; }
      for (uint8_t d : v[i].d) EXPECT_TRUE(d == 255 || d < r->var_count) << code;
    }
  }
  EXPECT_GE(authored, 15);
  // The main menu reaches every screen group's menu.
  const Screen_record* main = Get_screen_record(7092);
  Variable_field v[MAX_VAR_FIELDS];
  int n = Unpack_variable_fields(v, main);
  std::set<int> groups;
  for (int i = 0; i < n; ++i) groups.insert(Get_screen_record(v[i].link)->group);
  for (int g : {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 14}) EXPECT_TRUE(groups.count(g)) << g;
}

// A label shown only while a point is configured tests the point of the value it labels: each
// label field (a phrase, no get function) under the point condition names the point of a value
// field of its row under the same condition (same point and position), so that label and value
// show and hide together.
TEST(Mmi_screens, PointConditionedLabelsTestTheirValuesPoint) {
  Build_mmi_name_tables();
  const uint16_t configured = Find_mmi_code("VIF_Sensor_configged");
  ASSERT_NE(configured, 0);
  int labels = 0;
  for (unsigned code = SCREEN_CODE_FIRST; code <= SCREEN_CODE_LAST; ++code) {
    const std::vector<Variable_field> fields = Screen_fields(code);
    for (size_t i = 0; i < fields.size(); ++i) {
      const Variable_field& l = fields[i];
      if (l.cond != configured || l.get || !l.phrase) continue;
      ++labels;
      bool same_point = false;
      for (const Variable_field& v : fields)
        same_point |= &v != &l && v.r == l.r && v.cond == configured && v.get && v.b == l.b && v.o == l.o;
      EXPECT_TRUE(same_point) << code << " field " << i << " (row " << int(l.r) << ", point parameter " << l.b << ")";
    }
  }
  EXPECT_GT(labels, 0);
}

// A label beside values that all hide under one condition hides with them: no fixed label (the
// colon-ended kind) stands on a row whose every value field (a get function, or a phrase that is no
// label) shows under one and the same condition. Rows whose values take turns under conditions of
// their own keep a fixed label.
TEST(Mmi_screens, FixedLabelsStandBesideValuesThatShow) {
  Build_mmi_name_tables();
  const struct {
    unsigned code;
    const char* label;
    const char* reason;
  } kept[] = {
      {7487, "Relays", "the relays' condition is true for every zone (it relabels the value for zones of other kinds)"},
      {7596, "Database Loaded", "the system status keeps the line of the last load, its values shown once a load stamped its time"},
  };
  int checked = 0;
  for (unsigned code = SCREEN_CODE_FIRST; code <= SCREEN_CODE_LAST; ++code) {
    const Screen_record* r = Get_screen_record(code);
    if (!r || !r->fixed_count) continue;
    Fixed_field f[MAX_FIXED_FIELDS];
    const int nf = Unpack_fixed_fields(f, r);
    const std::vector<Variable_field> fields = Screen_fields(code);
    for (int i = 0; i < nf; ++i) {
      if (f[i].j != 5) continue;
      std::set<uint16_t> conditions;
      bool unconditional = false;
      for (const Variable_field& v : fields) {
        if (v.r != f[i].r || !(v.get || (v.phrase && v.j != 5))) continue;
        if (v.cond) conditions.insert(v.cond);
        else unconditional = true;
      }
      if (unconditional || conditions.size() != 1) continue;
      const std::string label = Get_phrase(f[i].phrase);
      bool allowed = false;
      for (const auto& k : kept) allowed |= k.code == code && label == k.label;
      EXPECT_TRUE(allowed) << code << " row " << int(f[i].r) << ": \"" << label << "\" shows when its values do not";
      ++checked;
    }
  }
  EXPECT_EQ(checked, int(sizeof kept / sizeof kept[0])) << "a kept label no longer needs its place";
}

TEST(Mmi_screens, PopupPlacement) {
  // A popup whose fields span rows 1 to 5 and columns up to 30.
  screen_f_flds[10] = Fixed_field{1, 2, 10, 0, 0, 0, 4};
  screen_v_flds[20] = Variable_field{5, 20, 10, 0, 0, FT_IN, 1, 1, 0, 0, 0, 0, {255, 255, 255, 255}, 0, 0, 0, 0, 0, 0};
  Merge_popup_fields(10, 20, 11, 21, 2);
  EXPECT_EQ(popup_box.width, 32);
  EXPECT_EQ(popup_box.height, 7);
  EXPECT_EQ(popup_box.left, 4);
  EXPECT_EQ(popup_box.top, 8 + 2);
  EXPECT_EQ(screen_f_flds[10].c, 2 + 5);
  EXPECT_EQ(screen_f_flds[10].r, 1 + 10);
  EXPECT_EQ(screen_v_flds[20].c, 20 + 5);
  EXPECT_EQ(screen_v_flds[20].r, 5 + 10);
}

}  // namespace
