// The display: text runs and their two-byte rules, the flush per display model (pixels of a glyph,
// a line, a box and an icon frame), lines and pens, boxes, gauge bars, and icon placement; the
// graphs: schedule bars, the history graph's scale and bars, the neutral-zone graph.
#include <vector>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERN-NOTICE.h"
#include "port/PORT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

int Font_row(uint8_t code) { return mmicode_map[code]; }

// Pixel (x, y) of the frame buffer of the active model.
int Pixel(int x, int y) {
  const Display_desc& d = lcd_desc;
  if (d.model == 1) return d.fb[y * d.bytes_line + x / 8] >> (7 - x % 8) & 1;
  if (d.model == 2) return x & 1 ? d.fb[y * d.bytes_line + x / 2] & 0x0F : d.fb[y * d.bytes_line + x / 2] >> 4;
  return d.fb[y * d.bytes_line + x];
}

class Lcd : public Mmi_fixture {};

TEST_F(Lcd, GlyphPixelsPerModel) {
  const int row = Font_row('A');
  for (int model : {1, 2, 4}) {
    Start_display(model);
    Draw_text_run(2, 3, "A", 1, 0);
    Draw_text_run(3, 3, "A", 1, 1);
    Flush_lcd_changes();
    const int cw = lcd_desc.cell_w, ch = lcd_desc.cell_h;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        bool ink = model == 4 ? Mmi_l1_font[row].image[y * 2 + x / 8] >> (7 - x % 8) & 1
                              : Mmi_s1_font[row].image[y] >> (7 - x) & 1;
        int normal = Pixel(2 * cw + x, 3 * ch + y), inverse = Pixel(3 * cw + x, 3 * ch + y);
        if (model == 1) {
          EXPECT_EQ(normal, ink ? 1 : 0) << x << "," << y;
          EXPECT_EQ(inverse, ink ? 0 : 1) << x << "," << y;
        } else {  // theme 0: attribute 0 blue on white, attribute 1 white on blue
          EXPECT_EQ(normal, ink ? 12 : 15) << model << ": " << x << "," << y;
          EXPECT_EQ(inverse, ink ? 15 : 12) << model << ": " << x << "," << y;
        }
      }
  }
}

TEST_F(Lcd, LinePixelsPerModel) {
  for (int model : {1, 2, 4}) {
    Start_display(model);
    Graph_line l{10, 20, 5, 0, nullptr, 3, 1, nullptr};
    Draw_graph_lines(&l);
    for (int x = 8; x < 17; ++x) EXPECT_EQ(Plane_get(x, 20), x >= 10 && x <= 14 ? 3 : 0) << x;
    Flush_lcd_changes();
    const int s = lcd_desc.scale;
    // Pen 3 is colour 3, shown in the line colour of index 3: red (9), black on model 1.
    EXPECT_EQ(Pixel(10 * s, 20 * s), model == 1 ? 1 : 9) << model;
    EXPECT_EQ(Pixel(14 * s + s - 1, 20 * s + s - 1), model == 1 ? 1 : 9) << model;
    EXPECT_EQ(Pixel(15 * s, 20 * s), model == 1 ? 0 : 15) << model;
  }
}

TEST_F(Lcd, BoxPixelsPerModel) {
  for (int model : {1, 2, 4}) {
    Start_display(model);
    Draw_box_px(40, 30, 10, 6, 1, 2, 0);  // attribute 2: exactly on its rectangle, pen 2
    for (int x = 40; x < 50; ++x) EXPECT_EQ(Plane_get(x, 30), 2) << x;
    for (int y = 30; y < 36; ++y) EXPECT_EQ(Plane_get(49, y), 2) << y;
    EXPECT_EQ(Plane_get(39, 29), 0);
    EXPECT_EQ(Plane_get(45, 33), 0);
    Flush_lcd_changes();
    const int s = lcd_desc.scale;
    EXPECT_EQ(Pixel(40 * s, 30 * s), model == 1 ? 1 : 15) << model;  // line colour of index 2
    EXPECT_EQ(Pixel(45 * s, 33 * s), model == 1 ? 0 : 15) << model;
  }
}

TEST_F(Lcd, IconFramePixelsPerModel) {
  constexpr unsigned COMPRESSOR = 7004, ONE_ON = 7040;
  const Icon_rec* ic = Get_icon_record(COMPRESSOR);
  ASSERT_NE(ic, nullptr);
  ASSERT_EQ(ic->frames, 2);
  for (int model : {2, 4}) {
    Start_display(model);
    Draw_icon_at(COMPRESSOR, 1, 4, 5, 0, 0, 1);
    EXPECT_EQ(lcd_current->cells[6][5].code, ic->base + 1);
    EXPECT_EQ(lcd_current->cells[6][5].icon_row, 1);
    Flush_lcd_changes();
    // The frame as the icon's own bitmap renders it over the attribute's background.
    int kind = model == 2 ? 2 : 4;
    int bpl = model == 2 ? ic->width * 4 : ic->width * 16;
    std::vector<uint8_t> want(size_t(bpl) * ic->height * (model == 2 ? 10 : 20));
    ASSERT_EQ(Render_icon_bitmap(want.data(), bpl, kind, COMPRESSOR, 1, 0), 1);
    const int cw = lcd_desc.cell_w, ch = lcd_desc.cell_h;
    for (int y = 0; y < ic->height * ch; ++y)
      for (int x = 0; x < ic->width * cw; ++x) {
        int w = model == 2 ? (x & 1 ? want[y * bpl + x / 2] & 0x0F : want[y * bpl + x / 2] >> 4) : want[y * bpl + x];
        ASSERT_EQ(Pixel(4 * cw + x, 5 * ch + y), w) << model << ": " << x << "," << y;
      }
    // Selected look: a one-pixel frame in the line colour of pen 2's first colour.
    Draw_icon_at(COMPRESSOR, 0, 10, 5, 0, 0x80 + 2, 1);
    Flush_lcd_changes();
    EXPECT_EQ(Pixel(10 * cw, 5 * ch), lcd_desc.ln_color[2]);
    EXPECT_EQ(Pixel(12 * cw - 1, 7 * ch - 1), lcd_desc.ln_color[2]);
  }
  // Model 2 shows an icon without a 4-bit bitmap in the attribute's foreground over its background.
  Start_display(2);
  Draw_icon_at(ONE_ON, 0, 0, 10, 0, 0, 1);
  Flush_lcd_changes();
  const uint8_t* s1 = Get_icon_record(ONE_ON)->bitmap[ICON_S1];
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, 100 + y), s1[y] >> (7 - x) & 1 ? 12 : 15) << x << "," << y;
}

TEST_F(Lcd, IconPlacementBounds) {
  constexpr unsigned COMPRESSOR = 7004;
  Draw_icon_at(COMPRESSOR, 5, 39, 3, 0, 0, 1);  // 2 x 2 at column 39 does not fit
  EXPECT_EQ(lcd_current->cells[3][39].code, 0);
  Draw_icon_at(COMPRESSOR, 5, 38, 3, 0, 0, 1);  // frame 5 of a two-frame icon shows frame 1
  EXPECT_EQ(lcd_current->cells[3][38].code, Get_icon_record(COMPRESSOR)->base + 1);
  Draw_icon_at(COMPRESSOR, 0, 0, 22, 2, 0, 1);  // shifted down on the last rows: row + height + 1 > 24
  EXPECT_EQ(lcd_current->cells[22][0].code, 0);
  Draw_icon_at(COMPRESSOR, 0, 0, 3, CELL_H, 0, 1);  // offset not inside the cell height
  EXPECT_EQ(lcd_current->cells[3][0].code, 0);
  Draw_icon_at(6989, 0, 0, 3, 0, 0, 1);  // no icon code
  EXPECT_EQ(lcd_current->cells[3][0].code, 0);
}

TEST_F(Lcd, FlushRendersOnlyChangedCells) {
  Start_display(2);
  EXPECT_EQ(Flush_lcd_changes(), 0);
  Plane_set(85, 47, 9);
  EXPECT_EQ(Flush_lcd_changes(), 1);
  Draw_text_run(0, 0, "xy", 2, 0);
  EXPECT_EQ(Flush_lcd_changes(), 2);
  Display_model_init(lcd_video_buf);
  EXPECT_EQ(Flush_lcd_changes(), 960);
}

// A text field drawn through the status line's hook is drawn anew even where its text is what the
// cells already held and the pixels were painted over meanwhile: the frame is the one a full
// redraw of the same cells gives.
TEST_F(Lcd, TextFieldIsDrawnAnewOverPaintedPixels) {
  Start_display(4);
  Mmi_register_notice_hooks();
  Show_status_text("Loading device 3");
  const int y = 22 * lcd_desc.cell_h, x = 5 * lcd_desc.cell_w;
  const int before = Pixel(x, y + lcd_desc.cell_h / 2);
  for (int dy = 0; dy < lcd_desc.cell_h; ++dy)
    for (int dx = 0; dx < 4 * lcd_desc.cell_w; ++dx) lcd_desc.fb[(y + dy) * lcd_desc.bytes_line + x + dx] ^= 0x55;
  Show_status_text("Loading device 3");   // the same text: no cell changes
  const std::vector<uint8_t> drawn(lcd_desc.fb, lcd_desc.fb + lcd_desc.bytes_line * lcd_desc.height);
  Lcd_force_full_redraw();
  Flush_lcd_changes();
  EXPECT_TRUE(drawn == std::vector<uint8_t>(lcd_desc.fb, lcd_desc.fb + lcd_desc.bytes_line * lcd_desc.height));
  EXPECT_EQ(before, Pixel(x, y + lcd_desc.cell_h / 2));
  EXPECT_EQ(Flush_lcd_changes(), 0);   // nothing is left to draw
}

// While the program's start holds the display, its status texts draw nothing and show no frame;
// the hold's end draws the display once, as the last text left it (the frame a display drawn at
// every text ends with), and shows one frame. After the hold a text is drawn and shown at once.
TEST_F(Lcd, AHeldDisplayIsDrawnOnceWhenTheHoldEnds) {
  Start_display(4);
  Mmi_register_notice_hooks();
  Show_status_text("Loading device 1");
  const size_t bytes = size_t(lcd_desc.bytes_line) * lcd_desc.height;
  auto frame = [&] { return std::vector<uint8_t>(lcd_desc.fb, lcd_desc.fb + bytes); };
  const std::vector<uint8_t> before = frame();
  const uint64_t shown = Port_lcd_serial();
  Lcd_hold(true);
  Show_status_text("Loading device 2");
  Show_status_text("Restored 3410 SRAM and Flash params");
  Show_status_text("Loading device 3");
  EXPECT_TRUE(frame() == before);
  EXPECT_EQ(Port_lcd_serial(), shown);
  Lcd_hold(false);
  const std::vector<uint8_t> held = frame();
  EXPECT_EQ(Port_lcd_serial(), shown + 1);
  Lcd_force_full_redraw();
  Flush_lcd_changes();
  EXPECT_TRUE(held == frame());
  Show_status_text("Loading device 4");
  EXPECT_FALSE(frame() == held);
  EXPECT_EQ(Port_lcd_serial(), shown + 2);
}

TEST_F(Lcd, ShiftedIconRedrawsAroundIt) {
  Start_display(4);
  constexpr unsigned ONE_ON = 7040;  // one cell
  Draw_icon_at(ONE_ON, 0, 7, 5, 0, 0, 1);
  Draw_text_run(7, 6, "W", 1, 0);
  Flush_lcd_changes();
  lcd_current->icon_row_shift[5] = 3;
  EXPECT_EQ(Flush_lcd_changes(), 3);  // the icon cell, the cell above and the cell below
}

TEST_F(Lcd, TextRunsKeepTwoByteCharactersWhole) {
  // 0x08 leads two-byte characters.
  Draw_text_run(0, 5, "ab\x08", 3, 0);
  EXPECT_EQ(lcd_current->cells[5][2].code, 0);  // half a character is never shown
  Draw_text_run(0, 6, "\x08\x41", 2, 0);
  EXPECT_EQ(lcd_current->cells[6][0].code, 0x0841);
  EXPECT_EQ(lcd_current->cells[6][1].icon_col, 1);
  Draw_text_run(1, 6, "z", 1, 0);  // over the right half
  EXPECT_EQ(lcd_current->cells[6][0].code, 0);
  Draw_text_run(0, 7, "\x08\x41", 2, 0);
  Draw_text_run(0, 7, "z", 1, 0);  // over the left half
  EXPECT_EQ(lcd_current->cells[7][1].code, 0);
  Draw_text_run(-1, 7, "q", 1, 0);  // outside the grid: ignored
  Draw_text_run(38, 8, "abcdef", 6, 0);  // cut at column 40
  EXPECT_EQ(lcd_current->cells[8][39].code, 'b');
}

TEST_F(Lcd, SetTextAttributeRecoloursTwoByteCharacters) {
  Draw_text_run(3, 9, "x\x08\x41", 3, 0);
  Set_text_attribute(3, 9, 2, 5);  // ends on the left half
  EXPECT_EQ(lcd_current->cells[9][3].attr, 5);
  EXPECT_EQ(lcd_current->cells[9][4].attr, 5);
  EXPECT_EQ(lcd_current->cells[9][5].attr, 5);
}

TEST_F(Lcd, FieldEndRuleOfTheSecondBoxStyle) {
  Draw_text_run(0, 10, "     ", 5, 7);
  text_artwork = 4;
  Draw_text_run(0, 10, "abcde", 5, 1);
  EXPECT_EQ(lcd_current->cells[10][0].attr, 7);
  EXPECT_EQ(lcd_current->cells[10][2].attr, 1);
  EXPECT_EQ(lcd_current->cells[10][4].attr, 7);
  Draw_text_run(0, 23, "abcde", 5, 1);  // row 23 is uniform
  EXPECT_EQ(lcd_current->cells[23][0].attr, 1);
  text_artwork = 0;
}

TEST_F(Lcd, LinesPensAndMapping) {
  Graph_line poly{0, 0, 0, 0, nullptr, 3, 2, nullptr};
  int32_t pts[4] = {0, 0, 4, 2};
  poly.points = pts;
  Draw_graph_lines(&poly);
  const int want[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
  int set = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) set += Plane_get(x, y) != 0;
  EXPECT_EQ(set, 5);
  for (auto& p : want) EXPECT_EQ(Plane_get(p[0], p[1]), 3);
  // Pen 5: 5, 13, 13 repeated, from its first colour on every line.
  for (int rep = 0; rep < 2; ++rep) {
    Graph_line l{0, 50 + rep, 6, 0, nullptr, 5, 1, nullptr};
    Draw_graph_lines(&l);
    const int colours[6] = {5, 13, 13, 5, 13, 13};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Plane_get(x, 50 + rep), colours[x]);
  }
  // Clipped pixels neither draw nor advance the pattern.
  Graph_rect clip{2, 0, 320, 240};
  Graph_line c{0, 60, 6, 0, &clip, 5, 1, nullptr};
  Draw_graph_lines(&c);
  EXPECT_EQ(Plane_get(1, 60), 0);
  EXPECT_EQ(Plane_get(2, 60), 5);
  EXPECT_EQ(Plane_get(3, 60), 13);
  // A segment of length -1 to 1 draws its start pixel only.
  Graph_line one{100, 100, 1, 1, nullptr, 3, 1, nullptr};
  Draw_graph_lines(&one);
  EXPECT_EQ(Plane_get(100, 100), 3);
  EXPECT_EQ(Plane_get(101, 100), 0);
  EXPECT_EQ(Plane_get(100, 101), 0);
  // Mapping the 40 x 24 grid onto a target rectangle.
  Graph_rect target{100, 0, 160, 240};
  Graph_line m{20, 0, 0, 0, &target, 3, 1, nullptr};
  Map_graph_coords(&m, &Screen_cells_rect, 1);
  EXPECT_EQ(m.x, 179);
  Graph_line cells{3, 4, 2, 0, nullptr, 3, 1, nullptr};
  Map_graph_coords(&cells, &Screen_cells_rect, 1 | 2 | 4);
  EXPECT_EQ(cells.x, 24);
  EXPECT_EQ(cells.y, 40);
  EXPECT_EQ(cells.dx, 16);
}

TEST_F(Lcd, BoxesAndGauges) {
  Draw_box_px(20, 20, 10, 10, 1, 0, 0);  // any attribute but 2 grows by one pixel left and top
  EXPECT_NE(Plane_get(19, 19), 0);
  EXPECT_NE(Plane_get(29, 29), 0);
  EXPECT_EQ(Plane_get(30, 30), 0);
  Draw_box_px(-3, 100, 10, 5, 1, 2, 0);  // moved to x = 0 and 3 narrower
  EXPECT_NE(Plane_get(0, 100), 0);
  EXPECT_NE(Plane_get(6, 100), 0);
  EXPECT_EQ(Plane_get(7, 100), 0);
  Draw_box_px(200, 150, 20, 10, 1, 2, 2);  // a capsule narrower than 24 pixels is a plain rectangle
  EXPECT_NE(Plane_get(200, 150), 0);
  Draw_box_px(100, 200, 40, 10, 1, 2, 1);  // type 1 leaves out the top edge but its ends
  EXPECT_NE(Plane_get(100, 200), 0);
  EXPECT_EQ(Plane_get(120, 200), 0);
  EXPECT_NE(Plane_get(139, 200), 0);
  // A gauge from 30 to 30 draws only its frame.
  Start_display(4);
  Draw_gauge_bar(10, 10, 10, 1, 30, 30, 1, 2);
  int inside = 0;
  for (int x = 83; x < 158; ++x) inside += Plane_get(x, 105) != 0;  // inside the frame at 82..158
  EXPECT_EQ(inside, 0);
  EXPECT_NE(Plane_get(82, 101), 0);
}

TEST_F(Lcd, MonochromeColours) {
  Start_display(1);
  Draw_text_run(0, 0, " ", 1, 1);  // attribute 1: white text on black
  Plane_set(20, 3, 12);            // line colours 12 to 15 are white
  Plane_set(21, 3, 9);
  Flush_lcd_changes();
  EXPECT_EQ(Pixel(3, 3), 1);
  EXPECT_EQ(Pixel(20, 3), 0);
  EXPECT_EQ(Pixel(21, 3), 1);
}

// A schedule bar over the whole day: hour marks, a period's bar, and a last period past midnight
// drawn again from the start of the day.
TEST_F(Lcd, ScheduleBarPeriods) {
  Start_display(2);
  const uint16_t starts[2] = {400, 1380}, stops[2] = {480, 1500};
  Draw_schedule_bars(0, 5, 40, 1, 2, 0, 1440, starts, stops, 3);
  auto Lit = [](int x) { return Plane_get(x, 55) != 0; };
  // Minute m lands at 2 + m * 319 / 1440: 6, 12 and 18 o'clock at 81, 161 and 241.
  for (int x : {81, 161, 241}) EXPECT_TRUE(Lit(x)) << x;
  for (int x : {82, 160, 242}) EXPECT_FALSE(Lit(x)) << x;
  for (int x = 90; x < 108; ++x) EXPECT_TRUE(Lit(x)) << x;  // 400 to 480
  EXPECT_FALSE(Lit(89));
  EXPECT_FALSE(Lit(108));
  for (int x = 307; x < 320; ++x) EXPECT_TRUE(Lit(x)) << x;  // 1380 to the right edge
  EXPECT_FALSE(Lit(306));
  for (int x = 3; x < 15; ++x) EXPECT_TRUE(Lit(x)) << x;  // and again 0 to 60
  EXPECT_FALSE(Lit(15));
  EXPECT_EQ(Plane_get(100, 61), 0);  // one cell tall
}

// The pixel x and y of logical (x, y) in a graph's target and logical rectangles.
int Graph_px(const Graph_rect& target, const Graph_rect& logical, int x, int y, bool want_x) {
  Graph_line l{x, y, 0, 0, &target, 0, 1, nullptr};
  Map_graph_coords(&l, &logical, 1 | 2);
  return want_x ? l.x : l.y;
}

// Rows of the history graph's area (analog, no digital points: rows 6..19) with a scale tick
// beside the left edge.
int Scale_ticks() {
  int ticks = 0;
  for (int y = 6 * CELL_H + 1; y < 20 * CELL_H - 1; ++y) ticks += Plane_get(CELL_W + 2, y) == 2;
  return ticks;
}

// View 0 shows one logged point in its first slot, with n samples on the x axis (model 4).
void Show_one_point(int point, int param_type, int n) {
  Db_putval(0, hist_disp_auto_view);
  Db_putval(point, hist_disp_dp, 1, 1);
  Db_putval(param_type, hist_ldp_param_type, point);
  Db_putval(n, hist_disp_graph_num_of_samples);
}

TEST_F(Lcd, HistoryGraphScaleSteps) {
  Show_one_point(5, 0, 30);
  for (int i = 1; i <= 60; ++i) Db_putval(-2100000000, hist_disp_sample_buf, 1, i);  // no data
  struct Case {
    int min, max, ticks;
  } cases[] = {{0, 100, 9},    // step 10: ticks at 10 .. 90
               {0, 10, 9},     // below the first threshold: step 1
               {40, 120, 7},   // a range of 80: step 10
               {0, 95, 9},     // step 10: raised to 0..100, ticks at 10 .. 90
               {0, 15, 14},    // step 1: a tick at every unit
               {0, 170, 8}};   // step 20: raised to 0..180, ticks at 20 .. 160 (drawn last)
  // The scale's own write actions keep it in tens: the graph is given any scale here.
  auto no_action = [](Db_store_req*) { return int(AOK); };
  Write_action min_action = Db_set_write_action(Db_pidx(hist_disp_graph_min), no_action);
  Write_action max_action = Db_set_write_action(Db_pidx(hist_disp_graph_max), no_action);
  for (const Case& c : cases) {
    Clear_cell_area(0, 0, LCD_COLS, LCD_ROWS, 0);
    Db_putval(c.min, hist_disp_graph_min);
    Db_putval(c.max, hist_disp_graph_max);
    ASSERT_EQ(Db_getval(hist_disp_graph_max), c.max);
    Draw_history_graph(1);
    EXPECT_EQ(Scale_ticks(), c.ticks) << c.min << ".." << c.max;
  }
  Db_set_write_action(Db_pidx(hist_disp_graph_min), min_action);
  Db_set_write_action(Db_pidx(hist_disp_graph_max), max_action);
  // The raised scale: the top tick at 160 of 180, labelled " 160" (ink in cell columns 3 to 5).
  const Graph_rect target{CELL_W, 6 * CELL_H, 38 * CELL_W, 14 * CELL_H}, logical{0, 180, 29, -180};
  int y160 = Graph_px(target, logical, 0, 160, false);
  EXPECT_EQ(Plane_get(CELL_W + 2, y160), 2);
  EXPECT_EQ(Plane_get(CELL_W + 2, Graph_px(target, {0, 170, 29, -170}, 0, 160, false)), 0);
  auto ink = [&](int col) {
    int n = 0;
    for (int y = y160 - 5; y < y160 + 5; ++y)
      for (int x = col * CELL_W; x < col * CELL_W + 8; ++x) n += Plane_get(x, y) == 2;
    return n;
  };
  EXPECT_EQ(ink(2), 0);
  for (int col = 3; col <= 5; ++col) EXPECT_GT(ink(col), 0) << col;
  // The digital graph needs a digital point.
  Clear_cell_area(0, 0, LCD_COLS, LCD_ROWS, 0);
  Draw_history_graph(0);
  EXPECT_EQ(Plane_get(CELL_W, 6 * CELL_H + 5), 0);
}

TEST_F(Lcd, HistoryGraphDigitalBars) {
  Show_one_point(7, 2, 5);  // a digital point
  const int samples[5] = {0, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) Db_putval(samples[i], hist_disp_sample_buf, 1, i + 1);
  Draw_history_graph(0);
  // One band over rows 6..19: its bar (12 pixels, pen 0) from sample 1 to sample 2 only.
  const Graph_rect target{CELL_W, 6 * CELL_H, 38 * CELL_W, 14 * CELL_H}, logical{0, 10, 4, -10};
  int mid = Graph_px(target, logical, 0, 5, false);
  int x1 = Graph_px(target, logical, 1, 0, true), x2 = Graph_px(target, logical, 2, 0, true);
  int x4 = Graph_px(target, logical, 4, 0, true);
  int y = mid - 3, colour = Graph_pens[0].colour[0];
  for (int x = x1 + 1; x <= x2; ++x) EXPECT_EQ(Plane_get(x, y), colour) << x;
  EXPECT_EQ(Plane_get(x1, y), 0);
  EXPECT_EQ(Plane_get(x2 + 1, y), 0);
  for (int x = x2 + 1; x < x4; ++x) EXPECT_EQ(Plane_get(x, y), 0) << x;  // the single 1 at sample 4
  EXPECT_EQ(Plane_get((x2 + x4) / 2, mid), colour);  // the band's line runs along all samples
}

TEST_F(Lcd, NeutralZoneGraph) {
  Start_display(4);
  Db_putval(10, rfsg_neutral_zone_psi, 1);
  Db_putval(0, rfsg_plus_mult, 1);
  Db_putval(0, rfsg_minus_mult, 1);
  Db_putval(100, rfsg_nz_cursor, 1);
  Draw_nz_graph(1);
  const Graph_rect target{CELL_W, 11 * CELL_H, 38 * CELL_W, 5 * CELL_H}, logical{0, 100, 359, -200};
  int cursor_x = Graph_px(target, logical, 99, 0, true);
  // Inside the frame at x = 200: the zone's lines at +-50 and the samples' line at 0.
  int rows = 0;
  for (int y = 11 * CELL_H + 1; y < 16 * CELL_H - 1; ++y) rows += Plane_get(200, y) != 0;
  EXPECT_EQ(rows, 3);
  EXPECT_NE(Plane_get(200, Graph_px(target, logical, 0, 50, false)), 0);
  EXPECT_NE(Plane_get(200, Graph_px(target, logical, 0, 0, false)), 0);
  int column = 0;
  for (int y = 11 * CELL_H + 1; y < 16 * CELL_H - 1; ++y) column += Plane_get(cursor_x, y) != 0;
  EXPECT_EQ(column, 5 * CELL_H - 2);  // the cursor over the full height
  // Without a zone only the frame is drawn.
  Db_putval(0, rfsg_neutral_zone_psi, 1);
  Draw_nz_graph(1);
  rows = 0;
  for (int y = 11 * CELL_H + 1; y < 16 * CELL_H - 1; ++y) rows += Plane_get(200, y) != 0;
  EXPECT_EQ(rows, 0);
}

}  // namespace
