// The registration walk of the configuration screens: every show-if test, label, value, enter and
// choice-list function and build hook of the function tables is used by a line of the catalogue, by
// a special list's builder or by another screen function, or stands in an allow-list with its
// reason (tests/xml/xscr_walk_*.allow). An allow-list entry that is used after all, names no
// function or gives no reason fails as well, so the lists stay true.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "xscr_walk.h"
#include "tests/test_paths.h"

namespace {
using namespace xscr_walk;

const std::string Root = SOURCE_ROOT;
// The line functions no line uses and nothing calls (each allow-listed with its reason).
constexpr int Unused_max = 55;
const std::vector<std::string> Allow_files = {Root + "/tests/xml/xscr_walk_refr.allow",
                                              Root + "/tests/xml/xscr_walk_other.allow"};

TEST(XscrWalk, EveryFunctionIsUsedOrAllowedWithItsReason) {
  const Use use = Walk(Root);
  std::map<std::pair<int, std::string>, Allowed> allowed;
  for (const std::string& f : Allow_files) {
    const std::vector<Allowed> list = Read_allow(f);
    EXPECT_FALSE(list.empty()) << f << " holds no entry (or cannot be read)";
    for (const Allowed& a : list) {
      const std::string where = a.file + ":" + std::to_string(a.line);
      if (a.kind < 0) {
        ADD_FAILURE() << where << ": the kind is not one of show, label, value, enter, choice, hook";
        continue;
      }
      EXPECT_FALSE(a.reason.empty()) << where << ": " << a.name << " has no reason";
      const unsigned code = Code_of(a.kind, a.name);
      if (!code) {
        ADD_FAILURE() << where << ": no " << Kind_names[a.kind] << " function is named " << a.name;
        continue;
      }
      EXPECT_FALSE(use.used[a.kind][code]) << where << ": " << a.name << " is used; take it off the list";
      EXPECT_TRUE(allowed.emplace(std::make_pair(a.kind, a.name), a).second)
          << where << ": " << a.name << " is listed twice";
    }
  }
  int unused[Kinds] = {};
  for (int k = 0; k < Kinds; ++k) {
    for (unsigned c = 1; c < use.used[k].size(); ++c) {
      if (use.used[k][c]) continue;
      ++unused[k];
      const std::string name = Scr_function_name(k, c);
      EXPECT_TRUE(allowed.count({k, name}))
          << Kind_names[k] << " " << name << " stands on no line and is called by nothing: put it on the line "
          << "that needs it, or allow-list it with its reason";
    }
  }
  int total = 0;
  for (int k = 0; k < Kinds; ++k) {
    std::printf("%-6s %3d of %3d unused\n", Kind_names[k], unused[k], Scr_function_count(k) - 1);
    total += unused[k];
  }
  // The functions no line can use stay few: a new one needs its line or its reason, not a place here.
  EXPECT_LE(total, Unused_max);
}

// The source scan finds what no row names: a test used only inside other tests and a formatter a
// builder hands on as a pointer; their own declarations and definitions do not count.
TEST(XscrWalk, SourcesCountCallsAndPointersButNotDefinitions) {
  Use rows;
  Mark_rows(rows);
  const unsigned style = Code_of(0, "Cd_style_set"), status = Code_of(2, "Format_node_status_line");
  ASSERT_NE(style, 0u);
  ASSERT_NE(status, 0u);
  EXPECT_FALSE(rows.used[0][style]);
  EXPECT_FALSE(rows.used[2][status]);
  const Use all = Walk(Root);
  EXPECT_TRUE(all.used[0][style]);
  EXPECT_TRUE(all.used[2][status]);
  const std::string code = Code_only("uint8_t Cd_x(Line_record* l) { return v(l, 1); }  // Cd_y(l)\n"
                                     "static void Line_z(Line_record* line);\n"
                                     "uint8_t Cd_w(Line_record* l) { return Cd_x(l) && \"Cd_v(l)\"; }\n");
  auto ref = [&](const std::string& w) {
    return Has_word(code, w, [&](size_t p, size_t e) { return Is_reference(code, p, e); });
  };
  EXPECT_TRUE(ref("Cd_x"));
  EXPECT_FALSE(ref("Cd_y"));
  EXPECT_FALSE(ref("Line_z"));
  EXPECT_FALSE(ref("Cd_w"));
  EXPECT_FALSE(ref("Cd_v"));
}

}  // namespace
