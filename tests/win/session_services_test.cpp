// Desktop services: the program's clipboard and the display code-page conversions.
#include <gtest/gtest.h>

#include <string>

#include "kernel/KERN-TEXT.h"
#include "win/WIN-DEV.h"

namespace {
std::u16string To_unicode(const std::string& s) {
  std::u16string w(s.size(), u'\0');
  w.resize((size_t)Display_to_unicode(reinterpret_cast<uint16_t*>(w.data()), s.data(), (int)s.size()));
  return w;
}
std::string To_display(const std::u16string& w) {
  std::string s(w.size() * 2, '\0');
  s.resize((size_t)Unicode_to_display(s.data(), reinterpret_cast<const uint16_t*>(w.data()), (int)w.size()));
  return s;
}

TEST(DisplayText, ConversionRules) {
  text_display_group = 0;
  EXPECT_EQ(To_unicode("ab\r\ncd"), u"ab\ncd");
  EXPECT_EQ(To_display(u"ab\r\ncd"), "ab\ncd");
  // A double-byte display character is one wide character and back.
  EXPECT_EQ(To_unicode(std::string("x\x08\x2D", 3)), std::u16string(u"x\u4E2D"));
  EXPECT_EQ(To_display(u"x\u4E2D"), std::string("x\x08\x2D", 3));
  // A lead byte at the end ends the conversion with a carriage return.
  EXPECT_EQ(To_unicode(std::string("a\x08", 2)), u"a\r");
  // A character without a display code becomes a carriage return.
  EXPECT_EQ(To_display(u"a\u2603b"), "a\rb");
  // Latin-1 letters of the Latin code page are their own bytes.
  EXPECT_EQ(To_display(u"\u00E9"), "\xE9");
  EXPECT_EQ(To_unicode("\xE9"), u"\u00E9");
}

TEST(DisplayText, ClipboardKeepsTwoThousandBytes) {
  text_display_group = 0;
  char out[4000];
  EXPECT_EQ(Paste_text_from_clipboard(out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  ASSERT_TRUE(Copy_text_to_clipboard(std::string(3000, 'q').c_str()));
  EXPECT_EQ(Paste_text_from_clipboard(out, sizeof out), 2000);
  EXPECT_EQ(std::string(out), std::string(2000, 'q'));
  ASSERT_TRUE(Copy_text_to_clipboard("line1\r\nline2"));
  EXPECT_EQ(Paste_text_from_clipboard(out, sizeof out), 11);
  EXPECT_STREQ(out, "line1\nline2");
  EXPECT_EQ(Paste_text_from_clipboard(out, 4), 3);  // bounded by the caller's buffer
  EXPECT_STREQ(out, "lin");
  // A double-byte character that does not fit whole is left out.
  ASSERT_TRUE(Copy_text_to_clipboard("ab\x08\x2D"));
  EXPECT_EQ(Paste_text_from_clipboard(out, 4), 2);
  EXPECT_STREQ(out, "ab");
}
}  // namespace
