// The desktop display style on a published frame: with LCDstyle 0 the panel's picture is the
// desktop drawing of the screen's cells (a separator row as a 3-pixel line, characters in the
// display font, icons from their records) and of its image plane; another style leaves the frame
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/icodata.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "tests/win/settings_folder_fixture.h"
#include "win/WIN-DISPLAY-OPTS.h"
#include "win/WIN-LCDWIN.h"

namespace {

class DesktopRender : public Settings_folder_fixture {
 protected:
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    Display_options_start();
    Build_mmi_name_tables();   // the glyph index the icons are found by
    saved_style = Ini_records[INI_LCD_STYLE].value;
    saved_current = lcd_current;
    lcd_current = &screen;
    std::memset(&screen, 0, sizeof screen);
    display_mode = 0;
    Lcd_window();   // the window's state is read once; the test's cells come after it
    Desk_set_cells({DESK_CELL_W, DESK_CELL_H, 10, 20, 3, 0});
    frame.assign(size_t(DESK_W) * DESK_H, 0);
  }
  void TearDown() override {
    Ini_records[INI_LCD_STYLE].value = saved_style;
    lcd_current = saved_current;
    Settings_folder_fixture::TearDown();
  }
  void Publish() {
    // Each publication differs from the last by its frame number only when the picture changes.
    frame[0] ^= 1;
    Port_lcd_publish(frame.data(), DESK_W, DESK_H, 8, palette, 3);
  }
  uint32_t At(int x, int y) { return Desk_canvas()[size_t(y) * size_t(Desk_w()) + size_t(x)]; }
  // How many pixels of the cell show the colour.
  int Cell_count(int row, int col, uint32_t c) {
    int n = 0;
    for (int y = row * 20; y < row * 20 + 20; y++)
      for (int x = col * 16; x < col * 16 + 16; x++) n += At(x, y) == c;
    return n;
  }
  Screen_buffer screen;
  Screen_buffer* saved_current = nullptr;
  int32_t saved_style = 0;
  std::vector<uint8_t> frame;
  const uint32_t palette[3] = {0xFFFFFF, 0x000000, 0xFF0000};
};

TEST_F(DesktopRender, SeparatorRowCharactersIconsAndPlaneOnTheDesktopCanvas) {
  Ini_records[INI_LCD_STYLE].value = 0;
  for (int c = 0; c < LCD_COLS; c++) screen.cells[2][c].code = '_';
  screen.cells[4][3].code = 'A';
  screen.cells[4][4].code = 'I';
  // The first icon, at row 6, column 0.
  const Icon_rec* ic = Get_icon_record(6990);
  ASSERT_NE(nullptr, ic);
  for (int y = 0; y < ic->height; y++)
    for (int x = 0; x < ic->width; x++) screen.cells[6 + y][x] = Screen_cell{ic->base, uint8_t(y), uint8_t(x), 0};
  // A plane pixel of pen colour 3 (the graph's first pen) at plane (100, 150): canvas (200, 300).
  screen.plane[150 * PLANE_BYTES_LINE + 50] = 0x30;
  Desk_clear(0x123456);
  Publish();
  const Attr_colours a = Attr_colour(0);
  EXPECT_EQ(0xC0C0C0u, a.back);   // the default options: navy on light grey
  for (int x : {0, 333, 639}) {
    EXPECT_EQ(a.text, At(x, 49)) << x;
    EXPECT_EQ(a.text, At(x, 51)) << x;
    EXPECT_EQ(a.back, At(x, 47)) << x;
  }
  // The characters are the display font's: ink in the text colour, different for 'A' and 'I'.
  const int ink_a = Cell_count(4, 3, a.text), ink_i = Cell_count(4, 4, a.text);
  EXPECT_GT(ink_a, 10);
  EXPECT_GT(ink_i, 5);
  EXPECT_NE(ink_a, ink_i);
  EXPECT_EQ(a.back, At(50, 300));   // a blank cell
  // The icon is drawn over its cells: something besides the background in its first cell.
  EXPECT_LT(Cell_count(6, 0, a.back), 16 * 20);
  EXPECT_EQ(Desk_options.line[0], At(200, 300));
  EXPECT_EQ(Desk_options.line[0], At(201, 301));
  // The published picture is the canvas.
  std::string png;
  ASSERT_TRUE(Port_lcd_png(&png, nullptr));
  EXPECT_EQ(std::string("\x89PNG", 4), png.substr(0, 4));
}

// A two-row icon squeezed into one row (its cells marked so) is drawn in that row alone, with the
// cursor's frame when selected: the text in the row below is left as it is.
TEST_F(DesktopRender, ASqueezedIconTakesItsOwnRowAlone) {
  Ini_records[INI_LCD_STYLE].value = 0;
  const Icon_rec* ic = Get_icon_record(6990);
  ASSERT_NE(nullptr, ic);
  ASSERT_EQ(2, ic->height);
  screen.cells[4][3].code = 'A';
  for (int x = 0; x < ic->width; x++) {
    screen.cells[6][x] = Screen_cell{ic->base, ICON_ROW_SQUEEZED, uint8_t(x), 0};
    screen.cells[7][x].code = 'A';
  }
  auto same_as_the_a = [&](int row, int col) {
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 16; x++)
        if (At(col * 16 + x, row * 20 + y) != At(3 * 16 + x, 4 * 20 + y)) return false;
    return true;
  };
  const uint32_t back = Attr_colour(0).back, line = Attr_colour(0).line;
  Publish();
  EXPECT_LT(Cell_count(6, 0, back), 16 * 20) << "the icon is not drawn in its row";
  for (int x = 0; x < ic->width; x++) EXPECT_TRUE(same_as_the_a(7, x)) << x;
  const int framed_before = Cell_count(6, 0, line);
  // The cursor on it: its frame shows in its row, the row below is unchanged.
  for (int x = 0; x < ic->width; x++) screen.cells[6][x].attr = 0x80;
  Publish();
  EXPECT_GT(Cell_count(6, 0, line), framed_before);
  for (int x = 0; x < ic->width; x++) EXPECT_TRUE(same_as_the_a(7, x)) << x;
}

// The firmware publishes its frame after every screen update and status text, mostly unchanged:
// an unchanged screen draws nothing and publishes no new picture, and a change redraws only the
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
  EXPECT_EQ(0x123456u, At(100, 300)) << "an unchanged screen was drawn again";
  EXPECT_EQ(first, Port_lcd_serial());
  // A character changed in row 4: only that row is drawn.
  screen.cells[4][3].code = 'C';
  Publish();
  EXPECT_EQ(back, At(0, 80));
  EXPECT_EQ(back, At(639, 99));
  EXPECT_EQ(0x123456u, At(0, 79));
  EXPECT_EQ(0x123456u, At(0, 100));
  EXPECT_EQ(0x123456u, At(0, 185));   // row 9, unchanged
  EXPECT_EQ(first + 1, Port_lcd_serial());
  // A line drawn into the plane of row 9 alone draws that row.
  screen.plane[93 * PLANE_BYTES_LINE + 1] = 0x80;   // plane (2, 93): canvas (4..5, 186..187)
  Publish();
  EXPECT_EQ(Attr_colour(0).text, At(4, 186));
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

// Smaller cells make a smaller picture: 8 x 10 cells give 320 x 240.
TEST_F(DesktopRender, TheCanvasFollowsTheCells) {
  Ini_records[INI_LCD_STYLE].value = 0;
  Desk_set_cells({8, 10, 8, 10, 0, 0});
  screen.cells[0][0].code = 'W';
  Publish();
  EXPECT_EQ(320, Desk_w());
  EXPECT_EQ(240u * 320u, Desk_canvas().size());
  Desk_set_cells({DESK_CELL_W, DESK_CELL_H, DESK_CELL_W, DESK_CELL_H, 0, 0});
}

}  // namespace
