// Conversions between the code pages and UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/KERNEL.h"

namespace {
std::string From_utf8(const std::string& in) {
  char buf[64];
  std::memcpy(buf, in.data(), in.size());
  int n = Convert_from_utf8(buf, (int)in.size(), sizeof buf);
  return std::string(buf, n);
}
std::string To_utf8(const std::string& in, int group, int capacity = 64) {
  char buf[64];
  std::memcpy(buf, in.data(), in.size());
  int n = Convert_to_utf8(buf, (int)in.size(), capacity, group);
  return std::string(buf, n);
}
}  // namespace

TEST(TextUtf8, FromUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\xEF\xBB\xBF" "a\r\n", "a\n"},
      {"\xC3\xA9", "\xE9"},
      {"\xD0\x90", "\x01"},
      {"\xE4\xB8\xAD", std::string("\x08\x2D", 2)},
      {"\xF0\x9F\x98\x80", "~"},
      {"\xC3", ""},              // runs past the end: dropped
      {"\x80" "a", "~a"},        // stray continuation byte
      {"\xE4\xB8\x80", "\xFF\x4E"},  // low byte 0: 0xFF and the high byte
      {"\xE9\xBE\x99", "~~"},    // a block without a lead byte
  };
  for (const Case& c : cases) EXPECT_EQ(From_utf8(c.in), c.out);
  char b[1];
  EXPECT_EQ(Convert_from_utf8(b, -1, 1), -1);
}

TEST(TextUtf8, ToUtf8) {
  EXPECT_EQ(To_utf8("\xE9", 0), "\xC3\xA9");
  EXPECT_EQ(To_utf8("\x01", 1), "\xD0\x90");
  EXPECT_EQ(To_utf8(std::string("\x08\x2D", 2), 0), "\xE4\xB8\xAD");
  EXPECT_EQ(To_utf8("\xFF\x4E", 0), "\xE4\xB8\x80");
  EXPECT_EQ(To_utf8("\xC0", 2), "\xC4\x8C");  // U+010C
  EXPECT_EQ(To_utf8("\xEF\xBB\xBF" "a", 0), "\xEF\xBB\xBF" "a");
  EXPECT_EQ(To_utf8("a\x08", 0), "a");  // a lead byte at the very end ends the conversion
  EXPECT_EQ(To_utf8("", 0), "");
  // 0xFF and a high byte of D8..DF would name a surrogate: UTF-8 has no form for one.
  EXPECT_EQ(To_utf8("\xFF\xD8" "a", 0), "~a");
}

TEST(TextUtf8, ToUtf8InPlaceStopsAtCapacity) {
  // Each byte grows to two: only whole characters that fit are written, nothing unread is lost.
  EXPECT_EQ(To_utf8("\xE9\xE8\xE7\xE6", 0, 4), "\xC3\xA9\xC3\xA8");
  EXPECT_EQ(To_utf8("\xE9\xE8\xE7\xE6", 0, 5), "\xC3\xA9\xC3\xA8");
  std::string latin(20, '\xE9');
  EXPECT_EQ(To_utf8(latin, 0, 64).size(), 40u);
}

TEST(TextUtf8, RoundTripPerGroup) {
  for (int g = 0; g < 3; ++g) {
    for (int b = 0x20; b < 0x100; ++b) {
      if (char_info[b].cls != 2 || char_info[b].unicode[g] == 0x20) continue;
      std::string back = From_utf8(To_utf8(std::string(1, (char)b), g));
      unsigned u = char_info[b].unicode[g];
      if (u < 0x100 && u != (unsigned)b) continue;  // a Latin-1 value stands for its own byte
      EXPECT_EQ(back, std::string(1, (char)b)) << "byte " << b << " group " << g;
    }
  }
}

TEST(TextUtf8, PutUtf8Char) {
  char out[3];
  EXPECT_EQ(Put_utf8_char(out, 0x7F), 1);
  EXPECT_EQ(Put_utf8_char(out, 0x80), 2);
  EXPECT_EQ(Put_utf8_char(out, 0x800), 3);
}
