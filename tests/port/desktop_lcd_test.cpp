// The desktop display style: the drawing rules on the canvas (separator runs, special glyphs,
// rounded and square box corners, single segments, attribute colours) and the display options'
// round trip through the settings file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "port/PORT-DESKTOP-LCD.h"
#include "port/PORT-PROFILE.h"

namespace {

std::vector<uint32_t> glyph_calls;
// Every glyph a full cell of ink; the calls' codes are kept in order.
void Solid_glyph(uint32_t code, int w, int h, std::vector<uint8_t>* ink) {
  glyph_calls.push_back(code);
  ink->assign(size_t(w) * size_t(h), 1);
}
// The special glyphs: the left half of the 16 x 20 bitmap set.
bool Half_special(uint8_t code, uint8_t bits[40]) {
  glyph_calls.push_back(code);
  for (int r = 0; r < 20; r++) bits[2 * r] = 0xFF, bits[2 * r + 1] = 0;
  return true;
}
// Two-byte characters: lead bytes 0x4E and 0xFF.
int Test_charset(uint8_t b, uint16_t* u) {
  *u = b >= 32 && b < 127 ? b : 0x20;
  if (b >= 127 && b <= 130) return 1;
  if (b == 0x4E + 0x80 || b == 0xFF) return b == 0xFF ? 0xFF : 0x4E;
  return b >= 32 && b < 127 ? 2 : 0;
}

uint32_t At(int x, int y) { return Desk_canvas()[size_t(y) * size_t(Desk_w()) + size_t(x)]; }

class DesktopLcd : public ::testing::Test {
 protected:
  void SetUp() override {
    Desk_options = Display_option_defaults(74);
    Select_lcd_colors(false);
    Desk_set_cells({DESK_CELL_W, DESK_CELL_H, DESK_CELL_W, DESK_CELL_H, 0, 0});
    Desk_clear(0x123456);
    glyph_calls.clear();
    Desk_set_glyph_source(Solid_glyph);
    Desk_set_special_source(Half_special);
  }
  void TearDown() override {
    Desk_set_glyph_source(nullptr);
    Desk_set_special_source(nullptr);
    Desk_set_charset(nullptr);
    Desk_set_icon_source(nullptr);
    Desk_field_decoration = 0;
  }
};

TEST_F(DesktopLcd, FortyUnderscoresAreALineThirtyNineAreCharacters) {
  const Attr_colours a = Attr_colour(0);
  const std::string forty(40, '_');
  Draw_text_gdi(0, 40, forty.c_str(), 40, 0);
  EXPECT_TRUE(glyph_calls.empty());
  for (int x : {0, 320, 639}) {
    for (int y : {49, 50, 51}) EXPECT_EQ(a.text, At(x, y)) << x << "," << y;
    EXPECT_EQ(a.back, At(x, 48));
    EXPECT_EQ(a.back, At(x, 52));
  }
  Desk_clear(0);
  const std::string thirty_nine(39, '_');
  Draw_text_gdi(0, 40, thirty_nine.c_str(), 39, 0);
  EXPECT_EQ(39u, glyph_calls.size());
  // A run of 40 that is not all underscores draws its characters too.
  glyph_calls.clear();
  std::string mixed = forty;
  mixed[20] = '-';
  Draw_text_gdi(0, 60, mixed.c_str(), 40, 0);
  EXPECT_EQ(40u, glyph_calls.size());
}

TEST_F(DesktopLcd, SpecialGlyphsComeAfterTheCharactersAndAtMostForty) {
  const char run[] = {'A', char(127), 'B'};
  Draw_text_gdi(0, 0, run, 3, 0);
  EXPECT_EQ((std::vector<uint32_t>{'A', 'B', 127}), glyph_calls);
  glyph_calls.clear();
  const std::string arrows(41, char(128));
  Draw_text_gdi(0, 0, arrows.c_str(), 41, 0);
  EXPECT_EQ(40u, glyph_calls.size());
}

TEST_F(DesktopLcd, TextBackgroundAndColoursFollowTheAttributeRow) {
  Desk_set_glyph_source(nullptr);
  Draw_text_gdi(32, 20, "AB", 2, 1);   // inverse: the text colour is the background
  EXPECT_EQ(Desk_options.mmi_text, At(32, 20));
  EXPECT_EQ(Desk_options.mmi_text, At(63, 39));
  EXPECT_EQ(0x123456u, At(64, 20));    // the run's rectangle only
  struct Case {
    int attr;
    uint32_t text, back, line;
  };
  const uint32_t grey = 0xC0C0C0, navy = 0x800000;
  const Case cases[] = {
      {0, navy, grey, navy},
      {2, 0xFFFFFF, 0x000000, 0xFFFFFF},           // plot area: complements of crGraph (black)
      {3, ~grey & 0xFFFFFF, grey, 0x0000FF},       // pen 1 red
      {7, ~grey & 0xFFFFFF, grey, 0xFFFF00},       // pen 5 cyan
      {15, 0x000000, 0xFFFF00, 0x000000},
      {21, 0xFFFFFF, 0xFF0000, 0xFF0000},          // white on pen 3
      {29, navy, 0xC0C0C0, navy},
      {0x80 | 9, 0xFFFFFF, 0x000000, 0x000000},    // bit 7 is not part of the row
  };
  for (const Case& c : cases) {
    const Attr_colours a = Attr_colour(c.attr);
    EXPECT_EQ(c.text, a.text) << c.attr;
    EXPECT_EQ(c.back, a.back) << c.attr;
    EXPECT_EQ(c.line, a.line) << c.attr;
  }
  // The terminal's colours while it is shown.
  Select_lcd_colors(true);
  EXPECT_EQ(Desk_options.alt_back, Attr_colour(0).back);
}

TEST_F(DesktopLcd, NarrowBoxesHaveSquareCornersWideOnesRound) {
  const uint32_t line = Attr_colour(0).line;
  // Two cells wide: square whatever the corner style.
  Desk_box_record narrow{100, 100, 2 * DESK_CELL_W, 40, 0, 0, 1};
  Draw_box_gdi(&narrow, 2);
  EXPECT_EQ(line, At(100, 100));
  EXPECT_EQ(line, At(100 + 2 * DESK_CELL_W - 1, 139));
  // Five cells wide, style 2: the corner pixel stays background, the edges are drawn.
  Desk_box_record wide{200, 200, 5 * DESK_CELL_W, 60, 0, 0, 1};
  Draw_box_gdi(&wide, 2);
  EXPECT_EQ(0x123456u, At(200, 200));
  EXPECT_EQ(line, At(240, 200));
  EXPECT_EQ(line, At(200, 230));
  // The same box square.
  Desk_clear(0x123456);
  Draw_box_gdi(&wide, 0);
  EXPECT_EQ(line, At(200, 200));
  // Style 3 fills the bottom corner bands in cyan.
  Desk_clear(0x123456);
  Draw_box_gdi(&wide, 3);
  EXPECT_EQ(0xFFFF00u, At(203, 250));
}

TEST_F(DesktopLcd, SingleSegmentsAndPolylines) {
  const uint32_t line = Attr_colour(0).line;
  Desk_line_record diag{50, 50, 1, 1, nullptr, 0, 1, nullptr};
  Draw_lines_gdi(&diag);
  EXPECT_EQ(0x123456u, At(50, 50));   // |dx| and |dy| below 2: nothing
  Desk_line_record left{50, 60, -5, 0, nullptr, 0, 1, nullptr};
  Draw_lines_gdi(&left);
  for (int x = 46; x <= 50; x++) EXPECT_EQ(line, At(x, 60)) << x;
  EXPECT_EQ(0x123456u, At(45, 60));
  EXPECT_EQ(0x123456u, At(51, 60));
  const int32_t pts[] = {10, 10, 20, 10, 20, 15};
  const int32_t clip[] = {0, 0, 20, 100};   // x 0..19
  Desk_line_record poly{0, 0, 0, 0, clip, 3, 3, pts};
  Draw_lines_gdi(&poly);
  EXPECT_EQ(Attr_colour(3).line, At(19, 10));
  EXPECT_EQ(0x123456u, At(20, 12));   // outside the clip
}

class DisplayOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("dispopts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Profile_set_folder(dir.string().c_str());
  }
  void TearDown() override {
    Profile_set_folder(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::string File() {
    std::ifstream in(dir / PROFILE_SHELL_FILE);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir;
};

TEST_F(DisplayOptions, NoFileGivesTheDefaults) {
  Load_display_options(74);
  EXPECT_EQ(0x800000u, Desk_options.mmi_text);
  EXPECT_EQ(0xC0C0C0u, Desk_options.mmi_back);
  EXPECT_EQ(0x800000u, Lcd_text_color);
  EXPECT_EQ(0u, Desk_options.graph);
  EXPECT_EQ((std::vector<uint32_t>{0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0xFFFF00}),
            std::vector<uint32_t>(Desk_options.line, Desk_options.line + 5));
  EXPECT_EQ(1, Desk_options.color_icons);
  EXPECT_STREQ("Courier", Desk_options.face);
  EXPECT_EQ(16, Desk_options.height);
  Load_display_options(82);
  EXPECT_EQ(0xFFFFFFu, Desk_options.mmi_back);
  uint32_t text, back;
  Display_colour_defaults(82, &text, &back);
  EXPECT_EQ(0xC8E0C0u, back);   // the Default button's pale green, unlike the load default
  EXPECT_EQ(0xC00000u, text);
}

TEST_F(DisplayOptions, ApplyWritesTheRunModesKeysAndLoadReadsThemBack) {
  Load_display_options(82);
  Display_options pending = Desk_options;
  pending.mmi_text = 0x010203, pending.mmi_back = 0x040506, pending.graph = 0x070809, pending.line[1] = 0x0A0B0C;
  pending.color_icons = 0;
  pending.alt_back = 0x111111;   // the terminal's colours are not the dialog's
  Apply_display_options(82, pending);
  Desk_options.custom[0] = 0x222222;
  Write_custom_colours();
  const std::string file = File();
  EXPECT_NE(std::string::npos, file.find("[74 Options]")) << file;
  EXPECT_NE(std::string::npos, file.find("crMmiText=66051")) << file;
  EXPECT_NE(std::string::npos, file.find("crLine2=658188")) << file;
  EXPECT_NE(std::string::npos, file.find("cr01=2236962")) << file;
  EXPECT_EQ(std::string::npos, file.find("crMmiText74")) << file;
  EXPECT_EQ(std::string::npos, file.find("crAltBk")) << file;
  Desk_options = Display_option_defaults(74);
  Load_display_options(82);
  EXPECT_EQ(0x010203u, Desk_options.mmi_text);
  EXPECT_EQ(0x040506u, Lcd_back_color);
  EXPECT_EQ(0x070809u, Desk_options.graph);
  EXPECT_EQ(0x0A0B0Cu, Desk_options.line[1]);
  EXPECT_EQ(0, Desk_options.color_icons);
  EXPECT_EQ(0x222222u, Desk_options.custom[0]);
  EXPECT_EQ(0xC8E0C0u, Desk_options.alt_back);
  // A face name of 40 characters reads as its first 31.
  Profile_write_string(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, "lfFaceName", std::string(40, 'F').c_str());
  Load_display_options(74);
  EXPECT_EQ(std::string(31, 'F'), Desk_options.face);
}

// The canvas as a palette picture: lines are indexed again only when they changed, so each step
// checks that every pixel still shows its canvas colour. Colours that left the canvas do not count
// against the 256: the picture is indexed afresh when the palette fills.
TEST_F(DesktopLcd, PalettePictureFollowsTheCanvasLineByLine) {
  auto Line_colour = [](int y, uint32_t c) {
    std::fill(Desk_canvas().begin() + ptrdiff_t(y) * DESK_W, Desk_canvas().begin() + ptrdiff_t(y + 1) * DESK_W, c);
  };
  const struct {
    const char* step;
    int first_line, lines;   // lines given colours 0x010000 * (base + line)
    uint32_t base;
    bool clear;
    bool fits;
  } steps[] = {
      {"two colours", 10, 1, 1, true, true},
      {"a third line", 20, 1, 2, false, true},
      {"250 new colours", 0, 250, 10, false, true},
      {"cleared, 10 more colours (261 seen)", 0, 10, 300, true, true},
      {"300 colours at once", 0, 300, 400, false, false},
      {"cleared again", 5, 1, 800, true, true},
  };
  for (const auto& t : steps) {
    if (t.clear) Desk_clear(0x123456);
    for (int y = t.first_line; y < t.first_line + t.lines; y++) Line_colour(y, 0x010000u * (t.base + uint32_t(y)));
    std::vector<uint8_t> px;
    std::vector<uint32_t> pal;
    ASSERT_EQ(t.fits, Desk_palette_frame(&px, &pal)) << t.step;
    if (!t.fits) continue;
    ASSERT_LE(pal.size(), 256u) << t.step;
    ASSERT_EQ(size_t(DESK_W) * DESK_H, px.size()) << t.step;
    for (size_t i = 0; i < px.size(); i++) {
      const uint32_t c = Desk_canvas()[i];
      ASSERT_LT(px[i], pal.size()) << t.step;
      ASSERT_EQ(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF), pal[px[i]]) << t.step << " pixel " << i;
    }
  }
}

// After each way of drawing (a text run, a block, a line, a box) the picture shows every pixel of
// the canvas.
TEST_F(DesktopLcd, PictureFollowsEveryWayOfDrawing) {
  auto Picture_is_canvas = [](const char* step) {
    const std::vector<uint32_t>& canvas = Desk_canvas();
    std::vector<uint8_t> px;
    std::vector<uint32_t> pal;
    ASSERT_TRUE(Desk_palette_frame(&px, &pal)) << step;
    for (size_t i = 0; i < px.size(); i++) {
      const uint32_t c = canvas[i];
      ASSERT_EQ(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF), pal[px[i]]) << step << " pixel " << i;
    }
  };
  Picture_is_canvas("cleared");
  Draw_text_gdi(32, 100, "AB", 2, 1);
  Picture_is_canvas("text run");
  const Desk_block_record block{0, 300, 64, 40, 0, 9};
  Fill_block_gdi(&block);
  Picture_is_canvas("block");
  const int32_t points[4] = {10, 400, 10, 470};
  const Desk_line_record line{0, 0, 0, 0, nullptr, 3, 2, points};
  Draw_lines_gdi(&line);
  Picture_is_canvas("line");
  const Desk_box_record box{100, 200, 160, 60, 0, 10, 1};
  Draw_box_gdi(&box, 2);
  Picture_is_canvas("box");
}

}  // namespace

namespace {

// A special glyph fills its cell's width and keeps to 8 x 10 in small cells, to (10 w + 4) / 8 rows
// centred in tall ones.
TEST_F(DesktopLcd, SpecialGlyphsStretchToTheirCell) {
  struct Case {
    int cell_w, cell_h;
    int top, rows, width;   // where the glyph lands in the cell
  } cases[] = {{8, 10, 0, 10, 8}, {16, 20, 0, 20, 16}, {16, 40, 10, 20, 16}, {6, 14, 2, 10, 8}};
  for (const Case& c : cases) {
    Desk_set_cells({c.cell_w, c.cell_h, c.cell_w, c.cell_h, 0, 0});
    Desk_clear(0x123456);
    Draw_special_glyph_gdi(127, 0, 0, 0);
    const Attr_colours a = Attr_colour(0);
    // The bitmap's left half is ink: the glyph's first column is text, its last background.
    EXPECT_EQ(a.text, At(0, c.top)) << c.cell_w << "x" << c.cell_h;
    EXPECT_EQ(a.back, At(c.width - 1, c.top + c.rows - 1)) << c.cell_w << "x" << c.cell_h;
    if (c.top) {
      EXPECT_EQ(0x123456u, At(0, c.top - 1)) << c.cell_w << "x" << c.cell_h;
    }
    if (c.top + c.rows < c.cell_h) {
      EXPECT_EQ(0x123456u, At(0, c.top + c.rows)) << c.cell_w << "x" << c.cell_h;
    }
  }
}

TEST_F(DesktopLcd, TwoByteCharactersAndALeadByteAtTheEnd) {
  Desk_set_charset(Test_charset);
  const char run[] = {'A', char(0xFF), 0x4E, char(0xCE), 0x2D, char(0xCE)};
  Draw_text_gdi(0, 0, run, 6, 0);
  // The lead byte 0xFF puts its second byte high; a lead byte as the run's last byte is a blank.
  EXPECT_EQ((std::vector<uint32_t>{'A', 0x4E00, 0x4E2D}), glyph_calls);
  EXPECT_EQ((std::vector<uint16_t>{'A', 0x4E00, 0, 0x4E2D, 0, ' '}), Desk_text_codes(run, 6));
  // A two-byte glyph is two cells wide.
  EXPECT_EQ(Attr_colour(0).text, At(16 + 31, 5));
}

TEST_F(DesktopLcd, PrintModeDrawsInPrintColoursAtTheOrigin) {
  std::vector<uint32_t> page(200 * 100, 0x777777);
  {
    const Desk_drawing_on on_page(&page, 200, 100, Lcd_cells, Desk_drawing_on::print, 10, 20);
    EXPECT_TRUE(Desk_print_mode());
    Draw_text_gdi(0, 0, "AB", 2, 1);   // inverse: black cells, white text
    Draw_text_gdi(0, 40, "C", 1, 0);   // black text, no background
    Desk_set_glyph_source(nullptr);
    Draw_text_gdi(32, 40, "  ", 2, 0);  // blanks without a background: the page stays
  }
  EXPECT_FALSE(Desk_print_mode());
  auto P = [&](int x, int y) { return page[size_t(y) * 200 + size_t(x)]; };
  EXPECT_EQ(0xFFFFFFu, P(10, 20));     // the solid test glyph in white
  EXPECT_EQ(0x000000u, P(10, 60));     // attribute 0: black text
  EXPECT_EQ(0x777777u, P(42, 60));     // no background
  EXPECT_EQ(0x123456u, At(0, 0));      // the screen's canvas is untouched
  // The print pens of the graph rows.
  EXPECT_EQ(1, Attr_print_pen(4).style);
  EXPECT_EQ(4, Attr_print_pen(7).width);
}

// A drawing on a surface of its own (a print page, a preview) in cells of its own, with colours
// and options of its own, puts the whole drawing target back at its end: the next drawing lands on
// the canvas, in the canvas' cells and colours, and within it.
TEST_F(DesktopLcd, ADrawingOnASurfacePutsTheWholeTargetBack) {
  const Lcd_metrics cells = Lcd_cells;
  const Display_options options = Desk_options;
  const uint32_t text = Lcd_text_color, back = Lcd_back_color;
  std::vector<uint32_t> page(260 * 200, 0x777777);
  {
    const Desk_drawing_on on_page(&page, 260, 200, Lcd_metrics{13, 22, 11, 20, 1, 1}, Desk_drawing_on::screen);
    Lcd_text_color = 0x010203, Lcd_back_color = 0x040506;
    Desk_options.graph = 0x070809;
    EXPECT_EQ(13, Lcd_cells.cell_w);
    Draw_text_gdi(0, 0, "A", 1, 0);
    EXPECT_EQ(0x010203u, page[0]);
  }
  EXPECT_EQ(0, std::memcmp(&cells, &Lcd_cells, sizeof cells));
  EXPECT_EQ(0, std::memcmp(&options, &Desk_options, sizeof options));
  EXPECT_EQ(text, Lcd_text_color);
  EXPECT_EQ(back, Lcd_back_color);
  Draw_text_gdi(39 * DESK_CELL_W, 23 * DESK_CELL_H, "Z", 1, 0);
  EXPECT_EQ(Attr_colour(0).text, At(640 - 1, 480 - 1));
  EXPECT_EQ(0x777777u, page[259]);
}

// Every pixel stays inside what it is drawn on: a canvas made smaller (Small Window) with cells
// that still name the larger one, and a surface shorter than the size it is drawn at, take only
// what fits (AddressSanitizer reports any write past them).
TEST_F(DesktopLcd, EveryDrawingIsBoundedByWhatItDrawsOn) {
  Desk_set_cells({5, 11, 5, 11, 0, 0});
  ASSERT_EQ(size_t(200 * 264), Desk_canvas().size());
  Lcd_cells = {DESK_CELL_W, DESK_CELL_H, DESK_CELL_W, DESK_CELL_H, 0, 0};   // as a half restore left them
  const Desk_block_record all{0, 0, DESK_W, DESK_H, 0, 0};
  Fill_block_gdi(&all);
  Draw_text_gdi(0, 23 * DESK_CELL_H, std::string(40, 'X').c_str(), 40, 1);
  const Desk_box_record box{0, 0, DESK_W, DESK_H, 0, 0, 3};
  Draw_box_gdi(&box, 2);
  EXPECT_EQ(size_t(200 * 264), Desk_canvas().size());
  EXPECT_EQ(Attr_colour(0).back, Desk_canvas()[100 * 200 + 199]);   // the canvas' own width
  std::vector<uint32_t> short_page(100 * 10, 0);
  {
    const Desk_drawing_on on_page(&short_page, 100, 100, Lcd_cells, Desk_drawing_on::print);
    Fill_block_gdi(&all);
    Draw_text_gdi(0, 80, "AB", 2, 1);
  }
  EXPECT_EQ(size_t(100 * 10), short_page.size());
  EXPECT_EQ(0xFFFFFFu, short_page.back());   // the print background of row 0: white
}

TEST_F(DesktopLcd, FieldDecorationFourGivesPillShapedBackgrounds) {
  Desk_set_glyph_source(nullptr);
  Desk_field_decoration = 4;
  Draw_text_gdi(32, 40, "    ", 4, 1);
  const uint32_t back = Attr_colour(1).back;
  EXPECT_EQ(0x123456u, At(31, 39));    // the rounded corner stays
  EXPECT_EQ(back, At(50, 40));          // the middle is filled
  EXPECT_EQ(back, At(31, 50));          // the left end reaches a pixel out
  // On the bottom row the rectangle is plain.
  Draw_text_gdi(32, 23 * 20, "    ", 4, 1);
  EXPECT_EQ(back, At(32, 460));
}

bool Test_icon(uint16_t icon, int, bool mono, Desk_icon_pixels* out) {
  if (icon != 7 || !mono) return false;   // a one-bit icon only
  out->w_cells = 1, out->h_cells = 1, out->w = 8, out->h = 10;
  out->px.assign(80, 0);
  for (int y = 0; y < 10; y++) out->px[size_t(y) * 8] = 1;   // its left column
  return true;
}

TEST_F(DesktopLcd, IconsWithoutColourDrawInTheAttributesColours) {
  Desk_set_icon_source(Test_icon);
  Draw_icon_gdi(7, 0, 0, 0, 0, true);
  const Attr_colours a = Attr_colour(0);
  EXPECT_EQ(a.text, At(0, 0));
  EXPECT_EQ(a.back, At(5, 0));
  // The fit flag takes a third of a cell off its height.
  EXPECT_EQ(a.back, At(5, 13));
  EXPECT_EQ(0x123456u, At(5, 14));
  Draw_icon_gdi(8, 0, 100, 0, 0, true);   // no such icon: nothing
  EXPECT_EQ(0x123456u, At(100, 0));
}

TEST_F(DesktopLcd, TheDisplayFontComesFromTheHost) {
  Desk_font f{"Courier", 20, 0, 400};
  Desk_font_metrics m;
  ASSERT_TRUE(Desk_font_measure(f, &m));
  EXPECT_EQ(20, m.height);
  EXPECT_GT(m.avg_width, 5);
  EXPECT_FALSE(Desk_font_faces().empty());
  std::vector<uint8_t> a, b, bold;
  ASSERT_TRUE(Desk_font_render(f, 'A', 16, 20, 0, 0, &a));
  Desk_font_render(f, 'B', 16, 20, 0, 0, &b);
  f.weight = 700;
  Desk_font_render(f, 'A', 16, 20, 0, 0, &bold);
  EXPECT_GT(std::count(a.begin(), a.end(), 1), 10);
  EXPECT_NE(a, b);
  EXPECT_GT(std::count(bold.begin(), bold.end(), 1), std::count(a.begin(), a.end(), 1));
  // Text_out_fmt draws its formatted text with the font.
  std::vector<uint32_t> px(200 * 30, 0);
  const int w = Text_out_fmt({&px, 200, 30}, Desk_font{"Courier", 20, 0, 400}, 0xABCDEF, 2, 2, "%02d:00", 7);
  EXPECT_EQ(5 * m.avg_width, w);
  EXPECT_GT(std::count(px.begin(), px.end(), 0xABCDEFu), 20);
}

// Whether the font library is mapped into this process.
bool Font_library_mapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libfreetype") != std::string::npos) return true;
  return false;
}

// Let go once the start-up has settled, the font library leaves the program's memory; the next
// measure or drawing loads it again and gives what it gave before.
TEST_F(DesktopLcd, TheFontLibraryLetGoComesBackAtTheNextUse) {
  Desk_font f{"Courier", 20, 0, 400};
  Desk_font_metrics m1, m2;
  std::vector<uint8_t> a1, a2;
  ASSERT_TRUE(Desk_font_measure(f, &m1));
  ASSERT_TRUE(Desk_font_render(f, 'A', 16, 20, 0, 0, &a1));
  EXPECT_TRUE(Font_library_mapped());
  Desk_font_release();
  EXPECT_FALSE(Font_library_mapped());
  Desk_font_release();   // nothing loaded: nothing to do
  EXPECT_FALSE(Desk_font_faces().empty());   // the faces read before are kept
  EXPECT_FALSE(Font_library_mapped());
  ASSERT_TRUE(Desk_font_render(f, 'A', 16, 20, 0, 0, &a2));
  EXPECT_TRUE(Font_library_mapped());
  EXPECT_EQ(a1, a2);
  ASSERT_TRUE(Desk_font_measure(f, &m2));
  EXPECT_EQ(m1.height, m2.height);
  EXPECT_EQ(m1.avg_width, m2.avg_width);
  EXPECT_STREQ(m1.face, m2.face);
}

}  // namespace
