// Bounded copies, formatting and fitting of two texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

namespace {
// A lead byte of the two-byte form and an ordinary follower.
const char LEAD = 0x08;
}  // namespace

TEST(TextCopy, MultiByteCutIsNeverLeftHalf) {
  char dst[8];
  const char cut_lead[] = {'a', 'b', LEAD, 'x', 0};
  EXPECT_EQ(Copy_text_mb(dst, cut_lead, 3), 2);
  EXPECT_STREQ(dst, "ab");
  const char whole_pair[] = {'a', LEAD, LEAD, 'x', 0};  // the third byte is the follower
  EXPECT_EQ(Copy_text_mb(dst, whole_pair, 3), 3);
  EXPECT_EQ(Copy_text_mb(dst, "abc", 5), 3);
  EXPECT_EQ(Copy_text(dst, cut_lead, 3), 3);
}

// A formatted text cut by its field keeps whole two-byte characters and says how long it is.
TEST(TextCopy, FitFormatCutsAtWholeCharacters) {
  char dst[5];
  const char name[] = {'a', 'b', 'c', LEAD, 'x', 0};
  EXPECT_EQ(Fit_format(dst, sizeof dst, "%s", name), 3);  // the pair would straddle the end
  EXPECT_STREQ(dst, "abc");
  const char pair_fits[] = {'a', 'b', LEAD, 'x', 'y', 0};
  EXPECT_EQ(Fit_format(dst, sizeof dst, "%s", pair_fits), 4);
  EXPECT_EQ(std::memcmp(dst, pair_fits, 4), 0);
  EXPECT_EQ(Fit_format(dst, sizeof dst, "%d-%d", 1, 2), 3);
  EXPECT_STREQ(dst, "1-2");
  EXPECT_EQ(Fit_format(dst, sizeof dst, "%s", "abcdefgh"), 4);
  EXPECT_STREQ(dst, "abcd");
}

// A record's fixed field: the text, then NULs; a text as long as the field or longer fills it whole
// and leaves the byte after it alone.
TEST(TextCopy, CopyFieldFillsTheFieldOnly) {
  struct Case {
    const char* src;
    const char* want;  // the 4 bytes of the field
  } cases[] = {{"ab", "ab\0\0"}, {"abcd", "abcd"}, {"abcdef", "abcd"}, {nullptr, "\0\0\0\0"}};
  for (const Case& c : cases) {
    char dst[6];
    std::memset(dst, 'z', sizeof dst);
    Copy_field(dst, c.src, 4);
    EXPECT_EQ(std::memcmp(dst, c.want, 4), 0) << (c.src ? c.src : "(none)");
    EXPECT_EQ(dst[4], 'z');
  }
}

TEST(TextCopy, PadFillsThroughMaximum) {
  char dst[8];
  std::memset(dst, 'z', sizeof dst);
  EXPECT_EQ(Copy_text_pad(dst, "abc", 6), 3);
  EXPECT_EQ(std::memcmp(dst, "abc\0\0\0\0", 7), 0);
  EXPECT_EQ(dst[7], 'z');
}

TEST(TextCopy, RestAndAppend) {
  char dst[8];
  EXPECT_EQ(Copy_text_rest(dst, "abcdef", 4), 2);
  EXPECT_STREQ(dst, "abcd");
  char buf[6];
  char* cursor = buf;
  EXPECT_EQ(Append_text(&cursor, "abc", buf + 5), 0);
  EXPECT_EQ(Append_text(&cursor, "defg", buf + 5), 2);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(cursor, buf + 5);
}

TEST(TextCopy, FormatCutsThePrefixFirst) {
  char dst[32];
  EXPECT_STREQ(Format_text(dst, 10, "PREFIX:", "%d", 12345), "PREFI12345");
  EXPECT_STREQ(Format_text(dst, 3, "PREFIX:", "%d", 12345), "123");
  EXPECT_STREQ(Format_text(dst, 0, "P", "%d", 1), "");
  EXPECT_STREQ(Format_text(dst, 20, "P:", "%s", "x"), "P:x");
}

TEST(TextCopy, FitTextPair) {
  struct Case {
    const char* left;
    const char* right;
    int width, min_left, min_right;
    const char* expect;
  } cases[] = {
      {"Temp", "42", 10, 0, 0, "Temp 42"},
      {"Temperatures", "42", 10, 4, 0, "Temperat42"},
      {"Temp ", "42", 10, 0, 0, "Temp 42"},
      {"ab", "cd", 10, 6, 0, "ab    cd"},
      {"abc", "0123456789", 6, 2, 0, "ab0123"},
  };
  for (const Case& c : cases) {
    char dst[32];
    int n = Fit_text_pair(dst, c.left, c.right, c.width, c.min_left, c.min_right);
    EXPECT_STREQ(dst, c.expect) << c.left << "|" << c.right;
    EXPECT_EQ(n, (int)std::strlen(c.expect));
  }
}

TEST(TextCopy, CaseHelpers) {
  EXPECT_EQ(Compare_nocase("ABC", "abc"), 0);
  EXPECT_LT(Compare_nocase("abc", "ABD"), 0);
  char t[] = "MiXeD";
  EXPECT_STREQ(To_lower(t), "mixed");
  EXPECT_STREQ(To_upper(t), "MIXED");
}
