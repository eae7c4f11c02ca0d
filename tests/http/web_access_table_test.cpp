// The table of levels the page routes need: how a request's path, method and form choose its row.
#include <gtest/gtest.h>

#include <string>

#include "http/HTTP.h"

namespace {
constexpr int SUP = WEB_LEVEL_SUPERVISOR, ANY = WEB_LEVEL_ANY;

int Level(const char* path, const char* method, const std::string& form) {
  bool by_form = false;
  return Web_route_level(path, method, &form, &by_form);
}

TEST(WebAccessTable, RowChosenByPathMethodAndForm) {
  struct Case {
    const char* path;
    const char* method;
    std::string form;
    int level;
  } cases[] = {
      {"/shell/menu", "POST", "cmd=about", ANY},
      {"/SHELL/Menu", "POST", "cmd=mode", ANY},  // paths without regard to case, as the server routes them
      {"/shell/menu", "POST", "cmd=exit", SUP},
      {"/shell/menu", "POST", "", SUP},
      // A value is one of the row's values whole: not a list of its own, not a part of one.
      {"/shell/menu", "POST", "cmd=about%7Cexit", SUP},
      {"/shell/menu", "POST", "cmd=abou", SUP},
      {"/shell/menu", "POST", "cmd=aboutx", SUP},
      // The first of a repeated variable counts, as the page's handler reads it.
      {"/shell/menu", "POST", "cmd=about&cmd=exit", ANY},
      {"/shell/menu", "POST", "cmd=exit&cmd=about", SUP},
      // All conditions of a row must hold.
      {"/shell/menus", "POST", "win=display&op=help&code=4289", ANY},
      {"/shell/menus", "POST", "win=display&code=4289", SUP},
      {"/shell/menus", "POST", "win=session&op=help", SUP},
      {"/shell/menus", "GET", "win=display", ANY},
      {"/shell/menus", "HEAD", "win=display", ANY},
      {"/shell/menus", "GET", "win=session", SUP},
      {"/panel/key", "POST", "k=4", ANY},
      {"/panel/key", "GET", "", SUP},  // a method the table does not give the route
      {"/shell/session", "GET", "since=0", SUP},
      {"/html/report.txt", "GET", "", SUP},
      // Routes the table does not name.
      {"/shell/newpage", "GET", "", SUP},
      {"/panel/newroute", "POST", "", SUP},
  };
  for (const Case& c : cases) EXPECT_EQ(Level(c.path, c.method, c.form), c.level) << c.method << " " << c.path << "?" << c.form;
}

// Before a post's body is read the guard takes the loosest level any form could need, and is told
// that the form decides; a route whose rows do not look at the form is decided at once.
TEST(WebAccessTable, PostBeforeItsBodyIsRead) {
  bool by_form = false;
  EXPECT_EQ(Web_route_level("/shell/menu", "POST", nullptr, &by_form), ANY);
  EXPECT_TRUE(by_form);
  EXPECT_EQ(Web_route_level("/shell/session", "POST", nullptr, &by_form), SUP);
  EXPECT_FALSE(by_form);
  EXPECT_EQ(Web_route_level("/shell/newpage", "POST", nullptr, &by_form), SUP);
  EXPECT_FALSE(by_form);
}

// Every row is well formed: a known method, a level of the list, conditions of "var=values".
TEST(WebAccessTable, RowsAreWellFormed) {
  ASSERT_GT(Web_route_rule_count, 0);
  for (int i = 0; i < Web_route_rule_count; i++) {
    const Web_route_rule& r = Web_route_rules[i];
    const std::string path = r.path, method = r.method, when = r.when;
    EXPECT_TRUE(path.rfind("/shell/", 0) == 0 || path.rfind("/panel/", 0) == 0 || path == "/html/report.txt") << path;
    EXPECT_TRUE(method == "GET" || method == "POST" || method == "*") << path;
    EXPECT_GE(r.level, SUP) << path;
    EXPECT_LE(r.level, ANY) << path;
    // Only the shell's pages read a post's form before they run; the panel's routes are decided by
    // the guard alone.
    if (!when.empty() && method != "GET") {
      EXPECT_EQ(path.rfind("/shell/", 0), 0u) << path;
    }
    for (size_t p = 0; p < when.size();) {
      size_t end = when.find('&', p);
      if (end == std::string::npos) end = when.size();
      const std::string cond = when.substr(p, end - p);
      EXPECT_NE(cond.find('='), std::string::npos) << path << " " << when;
      p = end + 1;
    }
  }
}
}  // namespace
