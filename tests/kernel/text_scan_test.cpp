// Wildcards, path joining, word scanning and number parsing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/KERNEL.h"

// Match_wildcard gives 0 for a match, -1 for none and 1 when the name is a directory, written with
// a final slash, that the pattern may reach into. A single star stops at a slash and a double star
// crosses it, while a question mark accepts even a slash. Case is ignored, backslash equals slash,
// and semicolons separate alternatives.
TEST(TextScan, Wildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    int result;
  } cases[] = {
      {"*.edf", "DEV.EDF", 0},      {"*.edf", "lib/a.edf", -1},   {"**.edf", "lib/a.edf", 0},
      {"lib/*.edf", "lib/", 1},     {"*", "lib/", 1},             {"*", "lib/a", -1},
      {"*.txt;*.edf", "a.edf", 0},  {"a?c", "abc", 0},            {"a?c", "a/c", 0},
      {"lib\\*.EDF", "LIB/x.edf", 0}, {"*.edf", "a.edfx", -1},    {"**", "x/y/z", 0},
      {"a*b*c", "axxbyyc", 0},      {"site?.viz", "site3.viz", 0}, {"site?.viz", "site.viz", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Match_wildcard(c.pattern, c.name), c.result) << c.pattern << " " << c.name;
}

TEST(TextScan, JoinPath) {
  char out[261];
  EXPECT_STREQ(Join_path(out, "a\\b", "c", 0), "a/b/c");
  // A second part that starts with a slash replaces the first instead of being appended.
  EXPECT_STREQ(Join_path(out, "a\\b", "/c", 0), "/c");
  EXPECT_STREQ(Join_path(out, ".", "./x", 0), "x");
  EXPECT_STREQ(Join_path(out, "", "", 0), "./");
  EXPECT_STREQ(Join_path(out, "d", "e", 1), "d/e/");
  // Leaving the data directory is refused.
  EXPECT_STREQ(Join_path(out, "a", "../../etc/passwd", 0), "");
  // One step up from "a" stays inside the data directory, so the path is accepted, and its ".." is
  // kept rather than resolved.
  EXPECT_STREQ(Join_path(out, "a", "../b", 0), "a/../b");
  std::string longname(300, 'n');
  // The result is cut to 260 characters, which with the closing NUL exactly fills out.
  EXPECT_EQ(std::strlen(Join_path(out, "d", longname.c_str(), 0)), 260u);
}

TEST(TextScan, BarsToSemicolons) {
  char t[] = " a | b |c ";
  char* end = Bars_to_semicolons(t);
  EXPECT_STREQ(t, "a;b;c");
  // The text shrinks in place and the returned pointer is its new end, at the closing NUL.
  EXPECT_EQ(end, t + 5);
}

TEST(TextScan, InsertNameSorted) {
  char list[32] = {};
  char* cursor = list;
  int count = 0;
  ASSERT_NE(Insert_name_sorted("beta", &count, &cursor, list, list + sizeof list), nullptr);
  ASSERT_NE(Insert_name_sorted("alpha", &count, &cursor, list, list + sizeof list), nullptr);
  ASSERT_NE(Insert_name_sorted("gamma", &count, &cursor, list, list + sizeof list), nullptr);
  // Names lie one after another, each with its NUL: 6 + 5 + 6 = 17 bytes, and cursor marks the end
  // of the used part.
  EXPECT_EQ(std::string(list, cursor - list), std::string("alpha\0beta\0gamma\0", 17));
  char* before = cursor;
  char* e = Insert_name_sorted("BETA", &count, &cursor, list, list + sizeof list);
  // "BETA" equals "beta" when case is ignored, so the existing entry is returned, at offset 6
  // behind "alpha" and its NUL, and nothing is inserted.
  EXPECT_EQ(e, list + 6);
  EXPECT_EQ(cursor, before);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Insert_name_sorted("", &count, &cursor, list, list + sizeof list), nullptr);
  // The name needs 17 bytes with its NUL, but only 32 - 17 = 15 are left.
  EXPECT_EQ(Insert_name_sorted("a-very-long-name", &count, &cursor, list, list + sizeof list), nullptr);
}

TEST(TextScan, Words) {
  const char text[] = "  <KEY> value123 rest\nnext line";
  const char* end = text + sizeof text - 1;
  char out[16];
  // The value occupies offsets 8 to 15, so the result points at the blank right after it.
  EXPECT_EQ(Get_key_value(out, text, end, 15, "<KEY>"), text + 16);
  EXPECT_STREQ(out, "value123");
  EXPECT_EQ(Get_word(out, "abcdef ", nullptr, 5), nullptr);  // longer than the size
  EXPECT_EQ(Get_word(out, " abc", nullptr, 5), nullptr);     // runs to the very end
  EXPECT_STREQ(Next_line(text, end), "next line");
  EXPECT_EQ(Find_text(text, end, "line"), nullptr);  // nothing follows it before the end
  EXPECT_EQ(Find_text(text, end, "next"), text + 22);
  // Find_char returns the place after the character: '<' is at offset 2. Find_text above returns
  // the start of its match instead.
  EXPECT_EQ(Find_char(text, end, '<'), text + 3);
  EXPECT_EQ(Find_char(text, end, '#'), end);
  EXPECT_STREQ(Find_key(text, end, "<KEY>"), "value123 rest\nnext line");
  char words[] = "  one two  ";
  char* cursor = words;
  EXPECT_STREQ(Next_word(&cursor), "one");
  EXPECT_STREQ(Next_word(&cursor), "two");
  EXPECT_STREQ(Next_word(&cursor), "");
  char trim[] = "abc  \t";
  char* tc = trim + std::strlen(trim);
  Trim_right(trim, &tc);
  EXPECT_STREQ(trim, "abc");
  char rm[] = "a-b-c";
  EXPECT_STREQ(Remove_chars(rm, "-"), "abc");
  EXPECT_STREQ(Find_char_of_set("xyz;q", ";,"), ";q");
}

TEST(TextScan, Numbers) {
  struct Dec {
    const char* text;
    long value;
    int error;
  } decs[] = {{"007", 7, 0}, {"0", 0, 0}, {"", 0, 1}, {"x", 0, 1}, {"5 ", 0, 1}, {"-12", -12, 0}};
  for (const Dec& d : decs) {
    // Preset to a value the parser does not report here, so a success must really write 0.
    int err = -1;
    EXPECT_EQ(Parse_decimal(d.text, &err), d.value) << d.text;
    EXPECT_EQ(err, d.error) << d.text;
  }
  int err;
  EXPECT_EQ(Parse_unsigned("42", &err), 42u);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(Parse_unsigned("-1", &err), 0u);
  EXPECT_EQ(err, 1);
  struct Real {
    const char* text;
    double value;
    int error;
  } reals[] = {{"1/4", 0.25, 0}, {"1/0", 0, 1}, {"0.00", 0, 0}, {"2.5", 2.5, 0}, {"0x", 0, 1}, {"nan", 0, 1}, {"1/4x", 0, 1}};
  // A refused text also yields 0, so only the error flag separates "1/0" from the valid "0.00".
  for (const Real& r : reals) {
    EXPECT_DOUBLE_EQ(Parse_real(r.text, &err), r.value) << r.text;
    EXPECT_EQ(err, r.error) << r.text;
  }
}
