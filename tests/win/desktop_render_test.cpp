// The desktop display style on a published frame: with LCDstyle 0 the panel's picture is the
// desktop drawing of the screen's cells (a separator row as a 3-pixel line, glyph shapes from the
// frame in the text colour, icons as the frame has them); another style leaves the frame alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "tests/win/settings_folder_fixture.h"

namespace {

class DesktopRender : public Settings_folder_fixture {
 protected:
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    saved_style = Ini_records[INI_LCD_STYLE].value;
    saved_current = lcd_current;
    lcd_current = &screen;
    std::memset(&screen, 0, sizeof screen);
    display_mode = 0;
    // The firmware's frame: background index 0 everywhere, palette 0 white, 1 black, 2 red.
    frame.assign(size_t(DESK_W) * DESK_H, 0);
  }
  void TearDown() override {
    Ini_records[INI_LCD_STYLE].value = saved_style;
    lcd_current = saved_current;
    Settings_folder_fixture::TearDown();
  }
  void Publish() {
    // Each publication differs from the last by its frame number only when the picture changes.
    Port_lcd_publish(frame.data(), DESK_W, DESK_H, 8, palette, 3);
  }
  uint32_t At(int x, int y) { return Desk_canvas()[size_t(y) * DESK_W + x]; }
  Screen_buffer screen;
  Screen_buffer* saved_current = nullptr;
  int32_t saved_style = 0;
  std::vector<uint8_t> frame;
  const uint32_t palette[3] = {0xFFFFFF, 0x000000, 0xFF0000};
};

TEST_F(DesktopRender, SeparatorRowGlyphsAndIconsOnTheDesktopCanvas) {
  Ini_records[INI_LCD_STYLE].value = 0;
  for (int c = 0; c < LCD_COLS; c++) screen.cells[2][c].code = '_';
  // 'A' at row 4, column 3, drawn in the frame as a 2 x 2 block of black.
  screen.cells[4][3].code = 'A';
  for (int y = 85; y < 87; y++)
    for (int x = 52; x < 54; x++) frame[size_t(y) * DESK_W + x] = 1;
  // An icon cell at row 6, column 0: red pixels and the panel's white background.
  screen.cells[6][0].code = 0x2001;
  frame[size_t(125) * DESK_W + 5] = 2;
  Desk_clear(0x123456);
  Publish();
  const Attr_colours a = Attr_colour(0);
  EXPECT_EQ(0xC0C0C0u, a.back);   // the default options: navy on light grey
  for (int x : {0, 333, 639}) {
    EXPECT_EQ(a.text, At(x, 49)) << x;
    EXPECT_EQ(a.text, At(x, 51)) << x;
    EXPECT_EQ(a.back, At(x, 47)) << x;
  }
  EXPECT_EQ(a.text, At(52, 85));
  EXPECT_EQ(a.text, At(53, 86));
  EXPECT_EQ(a.back, At(54, 85));
  EXPECT_EQ(a.back, At(50, 300));   // a blank cell
  EXPECT_EQ(0x0000FFu, At(5, 125)); // the icon's red (0x00BBGGRR)
  EXPECT_EQ(a.back, At(6, 125));    // the panel's background in an icon is the display's
  // Monochrome icons: the icon in the text colour.
  Desk_options.color_icons = 0;
  Desk_clear(0x123456);
  Publish();
  Desk_options.color_icons = 1;
  EXPECT_EQ(a.text, At(5, 125));
  EXPECT_EQ(a.back, At(6, 125));
  // The published picture is the canvas.
  std::string png;
  ASSERT_TRUE(Port_lcd_png(&png, nullptr));
  EXPECT_EQ(std::string("\x89PNG", 4), png.substr(0, 4));
}

// The firmware publishes its frame after every screen update and status text, mostly unchanged:
// an unchanged frame draws nothing and publishes no new picture, and a change redraws only the
// character rows it touches (the marked canvas shows what was drawn).
TEST_F(DesktopRender, OnlyTheRowsThatChangedAreDrawnAgain) {
  Ini_records[INI_LCD_STYLE].value = 0;
  screen.cells[4][3].code = 'A';
  screen.cells[9][0].code = 'B';
  Publish();
  const uint64_t first = Port_lcd_serial();
  const uint32_t back = Attr_colour(0).back;
  EXPECT_EQ(back, At(100, 300));
  Desk_clear(0x123456);
  Publish();
  EXPECT_EQ(0x123456u, At(100, 300)) << "an unchanged frame was drawn again";
  EXPECT_EQ(first, Port_lcd_serial());
  // A character changed in row 4 (cells 80..99 of the frame's lines): only that row is drawn.
  screen.cells[4][3].code = 'C';
  Publish();
  EXPECT_EQ(back, At(0, 80));
  EXPECT_EQ(back, At(639, 99));
  EXPECT_EQ(0x123456u, At(0, 79));
  EXPECT_EQ(0x123456u, At(0, 100));
  EXPECT_EQ(0x123456u, At(0, 185));   // row 9, unchanged
  EXPECT_EQ(first + 1, Port_lcd_serial());
  // Frame pixels changed in row 9 alone (a glyph redrawn in its cell) draw that row.
  frame[size_t(185) * DESK_W + 2] = 1;
  Publish();
  EXPECT_EQ(Attr_colour(0).text, At(2, 185));
  EXPECT_EQ(back, At(3, 185));
  EXPECT_EQ(0x123456u, At(0, 300));
  // New colours draw everything again.
  Desk_options.mmi_back = 0x00FF00;
  Publish();
  Desk_options = Display_option_defaults(74);
  EXPECT_EQ(0x00FF00u, At(0, 300));
  EXPECT_EQ(0x00FF00u, At(0, 79));
}

TEST_F(DesktopRender, AnotherStyleLeavesTheFrameAlone) {
  Ini_records[INI_LCD_STYLE].value = 4;
  for (int c = 0; c < LCD_COLS; c++) screen.cells[2][c].code = '_';
  Desk_clear(0x123456);
  Publish();
  EXPECT_EQ(0x123456u, At(0, 50));
}

TEST_F(DesktopRender, TheTerminalIsDrawnInItsOwnColours) {
  Ini_records[INI_LCD_STYLE].value = 0;
  display_mode = 1;
  Publish();
  EXPECT_EQ(Desk_options.alt_back, At(100, 300));
  display_mode = 0;
}

}  // namespace
