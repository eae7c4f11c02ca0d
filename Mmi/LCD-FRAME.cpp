// The operator display's screen buffers, the three display models with their cell operations, the
// colour themes, text runs and the flush that renders the changed cells into the frame buffer.
//
// Everything drawn lands in the current screen buffer: one record per character cell and an image
// plane of 320 x 240 pixels at 4 bits beneath the cells. The flush compares the buffer with what it
// rendered last and renders only the changed cells into the frame buffer of the active model
// (1: 320 x 240 one bit, 2: 320 x 240 sixteen colours, 4: 640 x 480 256 colours).
#include <atomic>
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"

// Drawing calls only write character cells and 4-bit plane pixels into the buffer that lcd_current
// points to; pixels appear later, when Refresh_lcd runs the flush and hands the frame buffer to
// the port layer. Display_model_init must come first, because it fills lcd_desc with the geometry,
// colour tables and cell functions that rendering calls through. The flush gathers changes in one
// dirty map and then renders each marked cell, using lcd_desc itself as scratch space for the cell
// in hand. Text and icons share the cells, and nonzero plane pixels are painted over both.
Screen_buffer lcd_screens[2];
// May point at either buffer. The flush compares contents with what was last rendered, not buffer
// addresses, so a switch redraws just the cells that differ.
Screen_buffer* lcd_current = &lcd_screens[0];
Display_desc lcd_desc;
uint8_t lcd_video_buf[LCD_FB_SIZE];
// Nonzero while a display model is active; Display_model_init sets it. Text functions use it to
// decide whether the image plane under a run has to be cleared.
uint8_t bAmxStyle = 0;
// 777 means no override. It lies outside the 0..255 palette range, so it cannot collide with a
// real index; any other value replaces the background of glyph cells on model 4, using its low
// byte.
int32_t bkgdColorBootLogo = 777;
uint8_t lcd_model_setting = 4;
uint8_t lcd_color_theme = 0;
char Corner_text[16] = "";

namespace {

// Colour pairs by attribute 0..29: theme 0, theme 1 (16-colour indexes) and model 1 (pixel values).
constexpr uint8_t fg_theme0[30] = {12, 15, 15, 12, 12, 12, 12, 12, 12, 15, 0, 12, 12, 12, 12,
                                   0,  12, 12, 15, 15, 0,  15, 0,  0,  0,  0, 0,  0,  0,  12};
// Read together with the foreground table at the same index: attribute 2 is 15 on 0 (white on
// black) in theme 0, but 0 on 15 in theme 1.
constexpr uint8_t bg_theme0[30] = {15, 12, 0,  15, 15, 15, 15, 15, 15, 0, 15, 15, 15, 15, 15,
                                   14, 15, 15, 0,  9,  11, 12, 10, 14, 8, 10, 9,  7,  11, 7};
constexpr uint8_t fg_theme1[30] = {12, 15, 0,  12, 12, 12, 12, 12, 12, 15, 0, 12, 12, 12, 12,
                                   11, 12, 12, 15, 15, 0,  15, 0,  0,  0,  0, 0,  0,  0,  12};
constexpr uint8_t bg_theme1[30] = {15, 12, 15, 15, 15, 15, 15, 15, 15, 0, 15, 15, 15, 15, 15,
                                   15, 15, 15, 0,  9,  11, 12, 10, 14, 8, 10, 9,  7,  11, 7};
constexpr uint8_t fg_mono[30] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// Set only for attributes 1, 9 and 18, exactly where fg_mono is 0. Mono_cell_glyph relies on the
// two tables being complements, since it inverts the glyph and never reads the foreground.
constexpr uint8_t bg_mono[30] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Indexed by the plane pixel value. Value 0 means transparent to the line functions below, so they
// never look up entry 0.
constexpr uint8_t ln_theme0[16] = {12, 15, 15, 9, 11, 12, 10, 14, 12, 0, 0, 12, 11, 12, 10, 14};
constexpr uint8_t ln_theme1[16] = {12, 15, 0, 9, 14, 12, 10, 11, 12, 0, 0, 12, 11, 12, 10, 15};
constexpr uint8_t ln_mono[16] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};

constexpr uint32_t pal16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr uint32_t pal2[2] = {0xFFFFFF, 0x000000};
struct Pal256 {
  uint32_t v[256];
  constexpr Pal256() : v{} {
    // The first 16 entries equal pal16, which lets models 2 and 4 share the same theme tables.
    for (int i = 0; i < 16; ++i) v[i] = pal16[i];
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        for (int b = 0; b < 6; ++b) v[16 + b + 6 * r + 36 * g] = uint32_t(0x33 * r) << 16 | uint32_t(0x33 * g) << 8 | uint32_t(0x33 * b);
    constexpr uint32_t tail[16] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x7F7F7F,
                                   0x3F3F3F, 0xFF7F7F, 0x7FFF7F, 0xFFFF7F, 0x7F7FFF, 0xFF7FFF, 0x7FFFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) v[232 + i] = tail[i];
    for (int i = 248; i <= 253; ++i) v[i] = i == 250 ? 0xFFFFFF : 0x000000;
    v[254] = 0x0000FF;
    v[255] = 0xFFFFFF;
  }
};
constexpr Pal256 pal256;

// Flush state.
Screen_cell prev_cells[LCD_ROWS][LCD_COLS];
// Icon shifts as last rendered, by top row. They are needed to find the neighbouring rows a
// shifted icon used to cover after it moves or disappears.
int8_t prev_shift[LCD_ROWS];
uint8_t plane_shadow[240 * PLANE_BYTES_LINE];
// Cells awaiting rendering. Marks stay set until a flush gets as far as its render loop, so they
// survive a flush that returns early.
uint8_t dirty[LCD_ROWS][LCD_COLS];
// Starts true because the comparison copies hold nothing rendered yet.
bool full_redraw = true;
// True while palette patches are in the frame buffer. They exist in neither cells nor plane, so
// the comparison cannot notice them and leaving the screen has to force a full redraw.
bool palette_test = false;

// Bit 7 is dropped and values of 30 or more become 0, which keeps the index inside the 30-entry
// colour tables: 0x81 gives 1, 0x1E gives 0.
int Attr(const Screen_cell* c) { return (c->attr & 0x7F) < 30 ? c->attr & 0x7F : 0; }

// The glyph line `line` (0-based) of the cell's character in the model's font; 16 bits a line
// for model 4 (bit 15 leftmost), 8 for the others.
unsigned Glyph_line(const Display_desc* d, const Screen_cell* c, int line) {
  unsigned code = c->code;
  // Empty cells and icon codes give no ink, so only the background shows.
  if (code == 0 || (code >= 0x2000 && code <= 0x2FFF)) return 0;
  if (code < 0x100) {
    int set = lang_info[Check_language(Mmi_display_language)].group;
    // The map holds 256 entries per language group, so the same byte can select different glyphs
    // as the display language changes. A row beyond the font falls back to glyph 0.
    unsigned row = mmicode_map[set * 256 + code];
    if (row >= GLYPH1_COUNT) row = 0;
    if (d->model == 4) return unsigned(Mmi_l1_font[row].image[line * 2]) << 8 | Mmi_l1_font[row].image[line * 2 + 1];
    return Mmi_s1_font[row].image[line];
  }
  // In a character two cells wide, icon_col tells the halves apart: 0 is left, 1 is right.
  int half = c->icon_col ? 1 : 0;
  if (d->model == 4) {
    unsigned row = code < 0xFFFF ? mmicode_map[code] : 0;
    if (row >= GLYPH2_COUNT) row = 0;
    const uint8_t* img = Mmi_glyph2_records[row].image + line * 4 + half * 2;
    return unsigned(img[0]) << 8 | img[1];
  }
  // Models other than 4 draw the same placeholder for every two-cell character, whatever its code.
  return Mmi_glyph2_placeholder[line * 2 + half];
}

// Image-plane pixel k (0..7) of the cell line at src.
int Plane_px(const uint8_t* src, int k) { return k & 1 ? src[k / 2] & 0x0F : src[k / 2] >> 4; }

// ---- Model 1: one bit a pixel, 1 is black ----
void Mono_line(Display_desc* d, int line, unsigned bits, bool overlay_only) {
  const uint8_t* src = d->src + (line / d->scale) * PLANE_BYTES_LINE;
  uint8_t* dst = d->dst + line * d->bytes_line;
  uint8_t out = overlay_only ? *dst : static_cast<uint8_t>(bits);
  for (int k = 0; k < 8; ++k) {
    int p = Plane_px(src, k);
    if (!p) continue;
    uint8_t m = static_cast<uint8_t>(0x80 >> k);
    out = d->ln_color[p] ? (out | m) : (out & ~m);
  }
  *dst = out;
}
void Mono_cell_fill(Display_desc* d) {
  unsigned v = d->bg_color[Attr(d->cell)] == 1 ? 0xFF : 0;
  for (int l = 0; l < d->lines; ++l) Mono_line(d, l, v, false);
}
void Mono_cell_glyph(Display_desc* d) {
  bool inv = d->bg_color[Attr(d->cell)] == 1;
  for (int l = 0; l < d->lines; ++l) {
    unsigned g = Glyph_line(d, d->cell, l + d->glyph_start) & 0xFF;
    Mono_line(d, l, inv ? ~g & 0xFF : g, false);
  }
}
void Mono_cell_overlay(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) Mono_line(d, l, 0, true);
}

// ---- Model 2: four bits a pixel, left pixel in the high nibble ----
void C16_line(Display_desc* d, int line, unsigned bits, bool glyph, bool overlay_only) {
  const uint8_t* src = d->src + line * PLANE_BYTES_LINE;
  uint8_t* dst = d->dst + line * d->bytes_line;
  int a = Attr(d->cell);
  for (int k = 0; k < 8; ++k) {
    int p = Plane_px(src, k);
    int v;
    if (p) v = d->ln_color[p];
    else if (overlay_only) continue;
    else v = glyph && (bits & (0x80 >> k)) ? d->fg_color[a] : d->bg_color[a];
    uint8_t& b = dst[k / 2];
    // Two pixels share a byte, so the neighbour's nibble must be preserved.
    b = k & 1 ? static_cast<uint8_t>((b & 0xF0) | v) : static_cast<uint8_t>((b & 0x0F) | v << 4);
  }
}
void Color16_cell_fill(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) C16_line(d, l, 0, false, false);
}
void Color16_cell_glyph(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) C16_line(d, l, Glyph_line(d, d->cell, l + d->glyph_start) & 0xFF, true, false);
}
void Color16_cell_overlay(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) C16_line(d, l, 0, false, true);
}

// ---- Model 4: eight bits a pixel, the image plane doubled ----
void C256_line(Display_desc* d, int line, unsigned bits, bool glyph, bool overlay_only) {
  const uint8_t* src = d->src + (line / 2) * PLANE_BYTES_LINE;
  uint8_t* dst = d->dst + line * d->bytes_line;
  int a = Attr(d->cell);
  int bg = glyph && bkgdColorBootLogo != 777 ? (bkgdColorBootLogo & 0xFF) : d->bg_color[a];
  uint32_t plane;
  // Four bytes hold the eight plane pixels of this cell line, so a single test tells whether any
  // is set.
  std::memcpy(&plane, src, sizeof plane);
  if (!plane) {
    // Nothing of the image plane under this line (the usual case for text): the glyph's pixels
    // only, in one pass the compiler writes without a branch a pixel.
    if (overlay_only) return;
    const uint8_t fg = static_cast<uint8_t>(d->fg_color[a]), back = static_cast<uint8_t>(bg);
    const unsigned ink = glyph ? bits : 0;
    for (int x = 0; x < 16; ++x) dst[x] = (ink & (0x8000u >> x)) ? fg : back;
    return;
  }
  for (int x = 0; x < 16; ++x) {
    int p = Plane_px(src, x / 2);
    if (p) dst[x] = d->ln_color[p];
    else if (!overlay_only) dst[x] = static_cast<uint8_t>(glyph && (bits & (0x8000 >> x)) ? d->fg_color[a] : bg);
  }
}
void Color256_cell_fill(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) C256_line(d, l, 0, false, false);
}
void Color256_cell_glyph(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) C256_line(d, l, Glyph_line(d, d->cell, l + d->glyph_start), true, false);
}
void Color256_cell_overlay(Display_desc* d) {
  for (int l = 0; l < d->lines; ++l) C256_line(d, l, 0, false, true);
}

bool Is_icon(const Screen_cell& c) { return c.code >= 0x2000 && c.code <= 0x2FFF; }
// The shift of the icon a cell belongs to (of its top row).
int Icon_shift(const Screen_buffer* s, int row, const Screen_cell& c) {
  // The shift is stored once per icon, under its top row, so every cell of the icon has to be
  // traced back to that row. A top row off the screen counts as unshifted.
  int top = Icon_top_row(row, c);
  return top >= 0 && top < LCD_ROWS ? s->icon_row_shift[top] : 0;
}

}  // namespace

// Returns the number of colours. The palette pointer refers to static tables the caller must not
// free; an unknown model yields null and 0.
int Lcd_palette(int model, const uint32_t** palette) {
  if (model == 1) return *palette = pal2, 2;
  if (model == 2) return *palette = pal16, 16;
  if (model == 4) return *palette = pal256.v, 256;
  *palette = nullptr;
  return 0;
}

// Resets the description and picks the model from lcd_model_setting. A null frame buffer or an
// unsupported setting ends as model 0, with bAmxStyle cleared. It also empties Corner_text and
// forces a full redraw, because colours and pixel layout may both have changed.
void Display_model_init(uint8_t* frame_buffer) {
  full_redraw = true;
  lcd_desc = Display_desc{};
  lcd_desc.model = 0xFF;
  int model = frame_buffer ? lcd_model_setting : 0;
  bool theme1 = lcd_color_theme == 1;
  Display_desc& d = lcd_desc;
  if (model == 1) {
    d = {frame_buffer, 9600, bg_mono, fg_mono, ln_mono, 320, 240, 8, 10, 400, 40, 1, 1, 1,
         Mono_cell_fill, Mono_cell_glyph, Mono_cell_overlay, 0, 0, nullptr, nullptr, nullptr};
  } else if (model == 2) {
    d = {frame_buffer, 38400, theme1 ? bg_theme1 : bg_theme0, theme1 ? fg_theme1 : fg_theme0,
         theme1 ? ln_theme1 : ln_theme0, 320, 240, 8, 10, 1600, 160, 4, 2, 1,
         Color16_cell_fill, Color16_cell_glyph, Color16_cell_overlay, 0, 0, nullptr, nullptr, nullptr};
  } else if (model == 4) {
    // Scale 2 ties the 16 x 20 pixel cell to the 8 x 10 plane area beneath it. One row of cells
    // takes 20 lines x 640 bytes = 12800 bytes.
    d = {frame_buffer, 307200, theme1 ? bg_theme1 : bg_theme0, theme1 ? fg_theme1 : fg_theme0,
         theme1 ? ln_theme1 : ln_theme0, 640, 480, 16, 20, 12800, 640, 16, 4, 2,
         Color256_cell_fill, Color256_cell_glyph, Color256_cell_overlay, 0, 0, nullptr, nullptr, nullptr};
  } else {
    d.model = 0;
  }
  bAmxStyle = d.model != 0;
  Corner_text[0] = '\0';
}

// Colour tables are chosen in Display_model_init, so a theme change runs it again, with its side
// effects on Corner_text and the redraw flag. The current frame buffer is kept; lcd_video_buf
// serves when there is none but a model is configured. Other theme numbers are ignored.
void Select_color_set(int theme) {
  if (theme != 0 && theme != 1) return;
  lcd_color_theme = static_cast<uint8_t>(theme);
  Display_model_init(lcd_desc.fb ? lcd_desc.fb : (lcd_model_setting ? lcd_video_buf : nullptr));
}

void Lcd_force_full_redraw() { full_redraw = true; }

// Forces cells to be rendered at the next flush even if their contents compare equal. The run is
// clipped to the row.
void Lcd_mark_cells(int row, int column, int n) {
  if (row < 0 || row >= LCD_ROWS) return;
  for (int c = column < 0 ? 0 : column; c < column + n && c < LCD_COLS; ++c) dirty[row][c] = 1;
}

// Writes up to the right edge and rejects a start position off the screen. A two-byte character
// fills two cells that both hold the full code: lead 0xB0 with trail 0xA1 stores 0xB0A1 twice,
// with icon_col 0 and then 1.
void Draw_text_run(int column, int row, const char* text, int length, int attribute) {
  if (column < 0 || column > 39 || row < 0 || row > 23 || !text) return;
  if (length > 40 - column) length = 40 - column;
  if (length <= 0) return;
  Screen_cell* cells = lcd_current->cells[row];
  // The run is about to overwrite the left half of a wide character whose right half sits just
  // after it. That orphan is blanked, keeping its attribute; the next test does the same for a
  // left half just before the run.
  if (column + length < 40 && cells[column + length].code >= 0x100 && !Is_icon(cells[column + length]) &&
      cells[column + length].icon_col == 1)
    cells[column + length] = Screen_cell{0, 0, 0, cells[column + length].attr};
  if (column > 0 && cells[column - 1].code >= 0x100 && !Is_icon(cells[column - 1]) && cells[column - 1].icon_col == 0)
    cells[column - 1].code = 0;
  // Must be read before the loop overwrites it; the end-cell case at the bottom needs the old
  // attribute.
  uint8_t first_attr = cells[column].attr;
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  bool right_half = false;
  uint16_t pending = 0;
  int n = 0;
  for (; n < length; ++n) {
    Screen_cell& c = cells[column + n];
    c.attr = static_cast<uint8_t>(attribute);
    c.icon_row = 0;
    c.icon_col = 0;
    if (right_half) {
      c.code = pending;
      c.icon_col = 1;
      right_half = false;
      continue;
    }
    uint8_t b = t[n];
    // A lead byte needs its partner inside the clipped length, so a wide character is never split
    // by the end of the run.
    if (char_info[b].cls >= CHAR_CLASS_LEAD && n + 1 < length) {
      pending = static_cast<uint16_t>(b << 8 | t[n + 1]);
      c.code = pending;
      right_half = true;
    } else if (char_info[b].cls >= CHAR_CLASS_LEAD) {
      c.code = 0;  // half a character is never shown
    } else {
      c.code = b;
    }
  }
  if (!bAmxStyle) return;
  // Nonzero plane pixels would otherwise be painted over the new text. Each cell covers four bytes
  // on each of its plane lines.
  for (int r = 0; r < CELL_H; ++r)
    std::memset(lcd_current->plane + (row * CELL_H + r) * PLANE_BYTES_LINE + column * 4, 0, size_t(length) * 4);
  // In this style both end cells of the run take the attribute the first cell had before, so the
  // new attribute covers only the cells between them.
  if (text_artwork == 4 && (attribute == 1 || attribute == 18) && row != 23 && length > 2) {
    cells[column].attr = first_attr;
    cells[column + length - 1].attr = first_attr;
  }
}

// Normally recolours cells without touching their characters or the image plane. The range first
// grows by a cell at either end where it would cut a wide character in half, so both halves keep
// the same attribute.
void Set_text_attribute(int column, int row, int length, int attribute) {
  if (column < 0 || column > 39 || row < 0 || row > 23) return;
  if (length > 40 - column) length = 40 - column;
  if (length <= 0) return;
  Screen_cell* cells = lcd_current->cells[row];
  if (column + length < 40 && cells[column + length - 1].code >= 0x100 && !Is_icon(cells[column + length - 1]) &&
      cells[column + length - 1].icon_col == 0)
    ++length;
  if (column > 0 && cells[column].code >= 0x100 && !Is_icon(cells[column]) && cells[column].icon_col == 1) {
    --column;
    ++length;
  }
  char text[41];
  bool had_icon = false;
  for (int n = 0; n < length; ++n) {
    Screen_cell& c = cells[column + n];
    c.attr = static_cast<uint8_t>(attribute);
    if (Is_icon(c)) {
      had_icon = true;
      text[n] = 0;
    } else if (c.code >= 0x100) {
      // Splits the stored code back into its bytes, so the rebuilt text can pass through
      // Draw_text_run and pair up again.
      text[n] = static_cast<char>(c.icon_col ? c.code & 0xFF : c.code >> 8);
    } else {
      text[n] = static_cast<char>(c.code);
    }
  }
  // Icons under the range are replaced by spaces, and the redraw also clears the plane there.
  // Without an active display the text is rewritten in any case.
  if (had_icon || !bAmxStyle) {
    for (int n = 0; n < length; ++n)
      if (!text[n]) text[n] = ' ';
    Draw_text_run(column, row, text, length, attribute);
  }
}

void Clear_cell_area(int column, int row, int width, int height, int attribute) {
  // Bounded to the screen: a rectangle is cut at its edges.
  if (column < 0) width += column, column = 0;
  // The size must be reduced before the origin is moved to 0: row -3 with height 5 leaves height 2
  // at row 0.
  if (row < 0) height += row, row = 0;
  if (column + width > LCD_COLS) width = LCD_COLS - column;
  if (row + height > LCD_ROWS) height = LCD_ROWS - row;
  if (width <= 0 || height <= 0) return;
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) lcd_current->cells[r][c] = Screen_cell{0, 0, 0, uint8_t(attribute)};
    if (lcd_desc.fb)
      for (int l = 0; l < CELL_H; ++l)
        std::memset(lcd_current->plane + (r * CELL_H + l) * PLANE_BYTES_LINE + column * 4, 0, size_t(width) * 4);
  }
}

// Even x is the high nibble, odd x the low one, matching Plane_px. Pixel (5, 2) is the low nibble
// of byte 2 x 160 + 2 = 322. Points off the plane are ignored, and only the low four bits of
// colour are kept.
void Plane_set(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= 320 || y >= 240) return;
  uint8_t& b = lcd_current->plane[y * PLANE_BYTES_LINE + x / 2];
  b = x & 1 ? static_cast<uint8_t>((b & 0xF0) | (colour & 0x0F)) : static_cast<uint8_t>((b & 0x0F) | (colour & 0x0F) << 4);
}

int Plane_get(int x, int y) {
  if (x < 0 || y < 0 || x >= 320 || y >= 240) return 0;
  uint8_t b = lcd_current->plane[y * PLANE_BYTES_LINE + x / 2];
  return x & 1 ? b & 0x0F : b >> 4;
}

// x and width count bytes, not pixels, and the caller supplies the line pitch. It writes straight
// into the frame buffer, so the flush does not know about these pixels and may paint over them.
void Fill_frame_rect(int x, int y, int width, int height, int bytes_line, uint8_t value) {
  if (!lcd_desc.fb || bytes_line <= 0 || x < 0 || y < 0 || width <= 0 || height <= 0) return;
  for (int l = 0; l < height; ++l) {
    long start = long(y + l) * bytes_line + x;
    if (start + width > lcd_desc.fb_size) return;  // bounded to the frame buffer
    std::memset(lcd_desc.fb + start, value, size_t(width));
  }
}

// Works in the caller's description: cell, source, destination, line count and first glyph line
// are set afresh here, because the previous cell may have left them shifted or shortened.
void Render_cell(Display_desc* d, int r, int c) {
  if (!d->fb) return;
  const Screen_buffer* s = lcd_current;
  const Screen_cell& cell = s->cells[r][c];
  d->cell = &cell;
  d->lines = d->cell_h;
  d->glyph_start = 0;
  d->src = s->plane + r * CELL_H * PLANE_BYTES_LINE + c * 4;
  d->dst = d->fb + r * d->bytes_row + c * d->bytes_cell;
  if (Is_icon(cell)) {
    int sh = Icon_shift(s, r, cell);
    // A positive shift moves the icon down, a negative one up, in plane lines. Cells that would
    // leave the screen at the first or last row are drawn unshifted.
    if (sh && !(sh < 0 && r == 0) && !(sh > 0 && r == 23)) {
      bool bottom = r == 23 || !(Is_icon(s->cells[r + 1][c]) && s->cells[r + 1][c].code == cell.code &&
                                 s->cells[r + 1][c].icon_row == cell.icon_row + 1);
      bool top = r == 0 || !(Is_icon(s->cells[r - 1][c]) && s->cells[r - 1][c].code == cell.code &&
                             s->cells[r - 1][c].icon_row + 1 == cell.icon_row);
      if (sh < 0 && bottom) {
        Display_desc strip = *d;
        strip.lines = -sh * d->scale;
        strip.src = d->src + (CELL_H + sh) * PLANE_BYTES_LINE;
        strip.dst = d->dst + (d->cell_h + sh * d->scale) * d->bytes_line;
        d->cell_fill(&strip);
      } else if (sh > 0 && top) {
        Display_desc strip = *d;
        strip.lines = sh * d->scale;
        d->cell_fill(&strip);
      }
      // Plane and frame buffer positions move together, so plane pixels keep their place on the
      // screen while the icon slides beneath them.
      d->src += sh * PLANE_BYTES_LINE;
      d->dst += sh * d->scale * d->bytes_line;
      // The slice must stay inside the frame buffer and the plane.
      int room = (d->fb + d->fb_size - d->dst) / d->bytes_line;
      if (d->lines > room) d->lines = room;
      int plane_room = int((s->plane + sizeof s->plane - d->src) / PLANE_BYTES_LINE) * d->scale;
      if (d->lines > plane_room) d->lines = plane_room;
      if (d->lines < 0) d->lines = 0;
    }
    Render_icon_cell(d);
    // Has to follow the icon, so that nonzero plane pixels end up on top of it.
    d->cell_overlay(d);
    return;
  }
  // The icon above reaches down into this cell, so its lines are left alone and the glyph starts
  // below them. A shift of 2 on model 4 skips 4 glyph lines and draws the remaining 16.
  if (r > 0 && Is_icon(s->cells[r - 1][c])) {
    int sh = Icon_shift(s, r - 1, s->cells[r - 1][c]);
    if (sh >= 1) {
      d->glyph_start = sh * d->scale;
      d->lines -= sh * d->scale;
      d->src += sh * PLANE_BYTES_LINE;
      d->dst += sh * d->scale * d->bytes_line;
    }
  }
  if (r < 23 && Is_icon(s->cells[r + 1][c])) {
    int sh = Icon_shift(s, r + 1, s->cells[r + 1][c]);
    // An icon below that is shifted up covers the last lines of this cell, so drawing stops short
    // of them: a shift of -3 at scale 2 leaves 14 of 20 lines.
    if (sh < 0) d->lines += sh * d->scale;
  }
  if (d->lines > 0) d->cell_glyph(d);
}

// Returns the number of cells processed, which are counted and unmarked even without a frame
// buffer. In display mode 2 it returns at once and leaves all pending changes for a later flush.
int Flush_lcd_changes() {
  if (display_mode == 2) return 0;
  Screen_buffer* s = lcd_current;
  if (lcd_desc.fb && Corner_text[0]) {
    char run[16];
    // Padding to 15 spaces wipes the remains of a longer earlier text. The run has no terminator,
    // so its length is passed explicitly. It is written before the comparison so that this flush
    // shows it.
    std::memset(run, ' ', 15);
    std::memcpy(run, Corner_text, strnlen(Corner_text, 15));
    Draw_text_run(0, 0, run, 15, s->cells[0][0].attr);
  }
  bool on_test = current_screen_moi == SCN_07_0104 && display_mode == 0;
  if (palette_test && !on_test) {
    palette_test = false;
    full_redraw = true;
  }
  if (full_redraw) {
    std::memset(dirty, 1, sizeof dirty);
    // The shadow must match the plane being rendered, or the next flush would report the same
    // differences again.
    std::memcpy(plane_shadow, s->plane, sizeof plane_shadow);
    full_redraw = false;
  } else {
    for (int r = 0; r < LCD_ROWS; ++r)
      for (int c = 0; c < LCD_COLS; ++c) {
        for (int l = 0; l < CELL_H; ++l) {
          size_t at = (r * CELL_H + l) * PLANE_BYTES_LINE + c * 4;
          if (std::memcmp(plane_shadow + at, s->plane + at, 4)) {
            // The shadow is updated as differences are found; the dirty mark carries the change on
            // to the render loop.
            std::memcpy(plane_shadow + at, s->plane + at, 4);
            dirty[r][c] = 1;
          }
        }
        const Screen_cell& now = s->cells[r][c];
        const Screen_cell& was = prev_cells[r][c];
        if (std::memcmp(&now, &was, sizeof now)) dirty[r][c] = 1;
        // Shifted icons reach into the rows above and below their cells.
        auto mark_around = [&](const Screen_cell& cell, const int8_t* shifts) {
          if (!Is_icon(cell)) return;
          int top = Icon_top_row(r, cell);
          int sh = top >= 0 && top < LCD_ROWS ? shifts[top] : 0;
          // Picks the shift from the other point in time: the current one when examining the old
          // cell, the previous one when examining the new cell. An unmarked icon cell whose shift
          // is the same in both needs no extra work.
          int other = top >= 0 && top < LCD_ROWS ? (shifts == prev_shift ? s->icon_row_shift[top] : prev_shift[top]) : 0;
          if (!sh || (!dirty[r][c] && sh == other)) return;
          dirty[r][c] = 1;
          if (top - 1 >= 0) dirty[top - 1][c] = 1;
          // Marking the next row before the scan reaches it also carries the change down through
          // the remaining rows of a shifted icon.
          if (r < 23) dirty[r + 1][c] = 1;
        };
        // The old cell is checked as well as the new one, because the rows the icon used to reach
        // into need repainting too.
        mark_around(was, prev_shift);
        mark_around(now, s->icon_row_shift);
      }
  }
  // Taken only after the scan, which still needs the old cells and shifts.
  std::memcpy(prev_cells, s->cells, sizeof prev_cells);
  std::memcpy(prev_shift, s->icon_row_shift, sizeof prev_shift);
  int rendered = 0;
  for (int r = 0; r < LCD_ROWS; ++r)
    for (int c = 0; c < LCD_COLS; ++c) {
      if (!dirty[r][c]) continue;
      dirty[r][c] = 0;
      ++rendered;
      if (lcd_desc.fb) Render_cell(&lcd_desc, r, c);
    }
  // The patches are drawn after the cells and again on every flush of this screen, since rendering
  // a cell may have overwritten them.
  if (on_test && lcd_desc.fb) {
    if (lcd_desc.model == 2) {
      Fill_frame_rect(9, 18, 12, 210, 160, 0);
      // Multiplying by 17 puts the index in both nibbles, so both pixels of a byte get the same
      // colour: 5 becomes 0x55.
      for (int i = 0; i < 16; ++i) Fill_frame_rect(10, 20 + 13 * i, 10, 10, 160, static_cast<uint8_t>(i * 17));
      palette_test = true;
    } else if (lcd_desc.model == 4) {
      for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) Fill_frame_rect(10 + 13 * i, 240 + 13 * j, 10, 10, 640, static_cast<uint8_t>(16 * i + j));
      palette_test = true;
    }
  }
  return rendered;
}

// Gives one byte per cell, so a two-cell character yields its high byte and then its low byte.
// Codes below 0x20 and from 0x2000 up come out as spaces, and each row is terminated.
void Lcd_text_dump(char out[24][41]) {
  for (int r = 0; r < LCD_ROWS; ++r) {
    for (int c = 0; c < LCD_COLS; ++c) {
      const Screen_cell& cell = lcd_current->cells[r][c];
      uint16_t code = cell.code;
      char ch = ' ';
      if (code >= 0x20 && code < 0x100) ch = static_cast<char>(code);
      else if (code >= 0x100 && code < 0x2000) ch = static_cast<char>(cell.icon_col ? code & 0xFF : code >> 8);
      out[r][c] = ch;
    }
    out[r][40] = '\0';
  }
}

namespace {
// Set while the program's start holds the display: a refresh then only notes that one is due.
std::atomic<bool> frames_held{false};
// A single flag, so any number of refreshes during a hold leads to one flush at its end.
bool refresh_due = false;
}  // namespace

void Lcd_hold(bool hold) {
  if (hold) {
    frames_held = true;
    Port_lcd_hold(true);
    return;
  }
  // Must be cleared before the refresh below, which would otherwise only mark itself due again.
  // The port's hold is released last, after the up-to-date frame has been published.
  frames_held = false;
  if (refresh_due) {
    refresh_due = false;
    Refresh_lcd();
  }
  Port_lcd_hold(false);
}

// Flushes the changes and then publishes the frame, even if no cell was rendered. Without a frame
// buffer the flush still runs, but nothing is published.
void Refresh_lcd() {
  if (frames_held.load(std::memory_order_relaxed)) {
    // Nothing shows the display before the hold ends: the cells are drawn then, once, as they
    // stand (the changes since the last flush stay marked until it).
    refresh_due = true;
    return;
  }
  Flush_lcd_changes();
  if (!lcd_desc.fb) return;
  const uint32_t* pal = nullptr;
  int colours = Lcd_palette(lcd_desc.model, &pal);
  int bits = lcd_desc.model == 1 ? 1 : lcd_desc.model == 2 ? 4 : 8;
  // The frame buffer and the palettes stay where they are (see Port_lcd_publish_kept).
  Port_lcd_publish_kept(lcd_desc.fb, lcd_desc.width, lcd_desc.height, bits, pal, colours);
}
