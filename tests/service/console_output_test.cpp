// The session console's output on a terminal whose locale reads UTF-8: the program's one-byte
// texts are converted, a text that already is UTF-8 (the display dump) is not converted twice, and
// the locale is read from LC_ALL, LC_CTYPE and LANG in that order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"

namespace {

TEST(ConsoleOutput, CodePageTextsBecomeUtf8Once) {
  struct Case {
    const char* text;
    const char* utf8;
  } cases[] = {
      {"35.0\xB0" "F", "35.0\xC2\xB0" "F"},          // a degree sign of the code page
      {"Temp 1-01 38.5\xC2\xB0" "F", "Temp 1-01 38.5\xC2\xB0" "F"},   // already UTF-8
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    char out[64];
    const int n = Console_utf8_text(c.text, out, sizeof out);
    EXPECT_EQ(std::string(out, size_t(n)), c.utf8) << c.text;
  }
}

TEST(ConsoleOutput, TheLocaleDecides) {
  struct Case {
    const char *all, *ctype, *lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, "C.utf8", "C", true},
      {"C", "C.UTF-8", "en_US.UTF-8", false},   // LC_ALL wins
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, nullptr, false},
  };
  const auto set = [](const char* name, const char* v) { v ? ::setenv(name, v, 1) : ::unsetenv(name); };
  const char* kept[3] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
  const std::string saved[3] = {kept[0] ? kept[0] : "", kept[1] ? kept[1] : "", kept[2] ? kept[2] : ""};
  for (const Case& c : cases) {
    set("LC_ALL", c.all);
    set("LC_CTYPE", c.ctype);
    set("LANG", c.lang);
    EXPECT_EQ(Session_locale_is_utf8(), c.utf8) << (c.all ? c.all : "-") << (c.ctype ? c.ctype : "-") << (c.lang ? c.lang : "-");
  }
  set("LC_ALL", kept[0] ? saved[0].c_str() : nullptr);
  set("LC_CTYPE", kept[1] ? saved[1].c_str() : nullptr);
  set("LANG", kept[2] ? saved[2].c_str() : nullptr);
}

}  // namespace
