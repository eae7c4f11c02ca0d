// The display's key map and the keys each display style lets through.
#include <gtest/gtest.h>

#include "port/PORT.h"

namespace {

TEST(LcdKeys, MapByDisplayStyle) {
  struct Case {
    const char* key;
    int shift, ctrl, numpad;
    int desktop, panel;   // the code in style 0 and in style 4
  } cases[] = {
      {"F5", 0, 0, 0, 129, 129},     {"Home", 1, 0, 0, 143, 143},  {"ArrowLeft", 1, 0, 0, 150, 150},
      {"ArrowLeft", 0, 1, 0, 13, 13}, {"Tab", 0, 0, 0, 152, 152},   {"Insert", 0, 0, 0, 177, 177},
      {"Backspace", 0, 0, 0, 26, 26}, {"+", 0, 0, 1, 20, 20},       {"+", 0, 0, 0, 43, 43},
      {"-", 0, 0, 0, 45, 45},        {"`", 0, 0, 0, 143, 143},     {"a", 0, 0, 0, 'a', 'a'},
      // Shift alone is the prefix key of the panel's modes only; Ctrl+C/V/X edit in the desktop style only.
      {"Shift", 0, 0, 0, -1, 127},   {"c", 0, 1, 0, 162, -1},      {"V", 1, 1, 0, 163, -1},
      {"x", 0, 1, 0, 161, -1},       {"F10", 0, 0, 0, -1, -1},     {"a", 0, 1, 0, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Port_lcd_map_key(c.key, c.shift, c.ctrl, c.numpad, 0), c.desktop) << c.key;
    EXPECT_EQ(Port_lcd_map_key(c.key, c.shift, c.ctrl, c.numpad, 4), c.panel) << c.key;
  }
}

TEST(LcdKeys, TheDesktopStylePassesEveryKeyThePanelModesOnlyTheirs) {
  // Letters, F5, the editor's keys: only the desktop style.
  for (int code : {int('a'), int('Z'), 26, 43, 45, 129, 150, 152, 161, 162, 163, 176, 177}) {
    EXPECT_TRUE(Port_lcd_key_allowed(code, 0)) << code;
    for (int style : {1, 2, 4}) EXPECT_FALSE(Port_lcd_key_allowed(code, style)) << code << " style " << style;
  }
  for (int code : {0, 8, 13, 16, 20, 25, 48, 57, 127})
    for (int style : {0, 1, 2, 4}) EXPECT_TRUE(Port_lcd_key_allowed(code, style)) << code << " style " << style;
  EXPECT_FALSE(Port_lcd_key_allowed(256, 0));
  EXPECT_FALSE(Port_lcd_key_allowed(-1, 0));
}

}  // namespace
