// The desktop display style: the display options of the settings file and the drawing of the
// operator display's primitives (text runs, boxes, lines, blocks) on the shell's own canvas.
#include "port/PORT-DESKTOP-LCD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/PORT-PROFILE.h"
#include "port/PORT.h"

Display_options Desk_options = Display_option_defaults(74);
uint32_t Lcd_text_color = 0x800000, Lcd_back_color = 0xC0C0C0;

namespace {

constexpr uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF, CYAN = 0xFFFF00, GREY = 0x808080, GREEN = 0x00FF00,
                   RED = 0x0000FF, LIGHT_GREY = 0xC0C0C0, YELLOW = 0x00FFFF;
constexpr uint32_t LINE_DEFAULTS[5] = {0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0xFFFF00};

struct Colour_keys {
  const char *text, *back, *alt_text, *alt_back;
};
Colour_keys Keys_of(int run_mode) {
  if (run_mode == 82) return {"crMmiText", "crMmiBk", "crAltText", "crAltBk"};
  return {"crMmiText74", "crMmiBk74", "crAltText74", "crAltBk74"};
}

int32_t Get(const char* key, int32_t def) { return Profile_get_int(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, key, def); }
void Put(const char* key, int32_t v) { Profile_write_int(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, key, v); }
uint32_t Complement(uint32_t c) { return ~c & 0xFFFFFF; }

std::vector<uint32_t> canvas(size_t(DESK_W) * DESK_H, 0xC0C0C0);
Desk_glyph_fn glyph_source = nullptr;
// The lines [written_lo, written_hi) of the canvas may have been written since its picture was
// last indexed (a status text writes one band of 20 lines of 480).
int written_lo = 0, written_hi = DESK_H;
void Written(int y0, int y1) {
  if (y0 >= y1) return;
  written_lo = std::min(written_lo, std::max(y0, 0));
  written_hi = std::max(written_hi, std::min(y1, DESK_H));
}

void Pixel(int x, int y, uint32_t c) {
  if (x >= 0 && y >= 0 && x < DESK_W && y < DESK_H) {
    canvas[size_t(y) * DESK_W + x] = c;
    Written(y, y + 1);
  }
}
// [x0, x1) x [y0, y1)
void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
  if (x0 < x1 && y0 < y1) Written(y0, y1);
  for (int y = std::max(y0, 0); y < std::min(y1, DESK_H); y++)
    for (int x = std::max(x0, 0); x < std::min(x1, DESK_W); x++) canvas[size_t(y) * DESK_W + x] = c;
}
// A line between two points, both ends included.
void Line(int x0, int y0, int x1, int y1, uint32_t c, const int32_t* clip = nullptr) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  for (int err = dx + dy;;) {
    if (!clip || (x0 >= clip[0] && y0 >= clip[1] && x0 < clip[0] + clip[2] && y0 < clip[1] + clip[3])) Pixel(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}
// A quarter circle of radius r around (cx, cy) into the quadrant (qx, qy) = (+-1, +-1).
void Arc(int cx, int cy, int r, int qx, int qy, uint32_t c) {
  for (int i = 0; i <= r; i++) {
    const int j = int(std::lround(std::sqrt(double(r * r - i * i))));
    Pixel(cx + qx * i, cy + qy * j, c);
    Pixel(cx + qx * j, cy + qy * i, c);
  }
}
// The quarter disc of the same corner, filled.
void Pie(int cx, int cy, int r, int qx, int qy, uint32_t c) {
  for (int i = 0; i <= r; i++) {
    const int j = int(std::lround(std::sqrt(double(r * r - i * i))));
    for (int k = 0; k <= j; k++) Pixel(cx + qx * i, cy + qy * k, c);
  }
}

// The controller's character classes: 127..130 the special glyphs (arrows, drawn as bitmaps),
// the printable bytes one glyph each, the control bytes none.
int Char_class(uint8_t b) {
  if (b >= 127 && b <= 130) return 1;
  return b >= 32 ? 2 : 0;
}

}  // namespace

// ---- Options --------------------------------------------------------------------------------------
Display_options Display_option_defaults(int run_mode) {
  Display_options o{};
  if (run_mode == 82) o.mmi_text = 0xC00000, o.mmi_back = 0xFFFFFF, o.alt_text = 0xFF0000, o.alt_back = 0xC8E0C0;
  else o.mmi_text = 0x800000, o.mmi_back = 0xC0C0C0, o.alt_text = 0xFF0000, o.alt_back = 0xFFFF00;
  o.graph = 0;
  std::copy(std::begin(LINE_DEFAULTS), std::end(LINE_DEFAULTS), o.line);
  o.color_icons = 1;
  std::snprintf(o.face, sizeof o.face, "%s", "Courier");
  o.height = 16, o.width = 0, o.weight = 400;
  return o;
}

void Load_display_options(int run_mode) {
  const Display_options d = Display_option_defaults(run_mode);
  const Colour_keys k = Keys_of(run_mode);
  Display_options& o = Desk_options;
  o.color_icons = Get("ColorIcons", d.color_icons);
  o.mmi_text = uint32_t(Get(k.text, int32_t(d.mmi_text)));
  o.mmi_back = uint32_t(Get(k.back, int32_t(d.mmi_back)));
  o.alt_text = uint32_t(Get(k.alt_text, int32_t(d.alt_text)));
  o.alt_back = uint32_t(Get(k.alt_back, int32_t(d.alt_back)));
  Lcd_back_color = o.mmi_back;
  Lcd_text_color = o.mmi_text;
  o.graph = uint32_t(Get("crGraph", int32_t(d.graph)));
  for (int i = 0; i < 5; i++) {
    char key[16];
    std::snprintf(key, sizeof key, "crLine%d", i + 1);
    o.line[i] = uint32_t(Get(key, int32_t(d.line[i])));
  }
  for (int i = 0; i < 16; i++) {
    char key[8];
    std::snprintf(key, sizeof key, "cr%02d", i + 1);
    o.custom[i] = uint32_t(Get(key, 0));
  }
  // A longer face name is cut to its first 31 characters.
  Profile_get_string(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, "lfFaceName", d.face, o.face, int(sizeof o.face));
  o.height = Get("lfHeight", d.height);
  o.width = Get("lfWidth", d.width);
  o.weight = Get("lfWeight", d.weight);
}

void Display_colour_defaults(int run_mode, uint32_t* text, uint32_t* back) {
  *text = run_mode == 82 ? 0xC00000 : 0x800000;
  *back = run_mode == 82 ? 0xC8E0C0 : 0xC0C0C0;
}

void Apply_display_options(int run_mode, const Display_options& p) {
  const Colour_keys k = Keys_of(run_mode);
  Display_options& o = Desk_options;
  o.color_icons = p.color_icons;
  Put("ColorIcons", o.color_icons);
  Lcd_text_color = o.mmi_text = p.mmi_text;
  Put(k.text, int32_t(o.mmi_text));
  Lcd_back_color = o.mmi_back = p.mmi_back;
  Put(k.back, int32_t(o.mmi_back));
  o.graph = p.graph;
  Put("crGraph", int32_t(o.graph));
  for (int i = 0; i < 5; i++) {
    char key[16];
    std::snprintf(key, sizeof key, "crLine%d", i + 1);
    o.line[i] = p.line[i];
    Put(key, int32_t(o.line[i]));
  }
}

void Write_custom_colours() {
  for (int i = 0; i < 16; i++) {
    char key[8];
    std::snprintf(key, sizeof key, "cr%02d", i + 1);
    Put(key, int32_t(Desk_options.custom[i]));
  }
}

void Write_font_settings() {
  Profile_write_string(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, "lfFaceName", Desk_options.face);
  Put("lfHeight", Desk_options.height);
  Put("lfWidth", Desk_options.width);
  Put("lfWeight", Desk_options.weight);
}

// ---- Colours --------------------------------------------------------------------------------------
void Select_lcd_colors(bool service_terminal) {
  Lcd_text_color = service_terminal ? Desk_options.alt_text : Desk_options.mmi_text;
  Lcd_back_color = service_terminal ? Desk_options.alt_back : Desk_options.mmi_back;
}

Attr_colours Attr_colour(int attr) {
  constexpr uint32_t NONE = 0xFFFFFFFFu;   // the complement of the row's background
  const uint32_t T = Lcd_text_color, B = Lcd_back_color, G = Desk_options.graph;
  const uint32_t* L = Desk_options.line;
  uint32_t text = NONE, back = B, line = NONE;
  switch (attr & 0x7F) {
    case 1: text = B, back = T, line = B; break;
    case 2: back = G; break;
    case 3: case 4: case 5: case 6: case 7: line = L[(attr & 0x7F) - 3]; break;
    case 9: text = WHITE, back = BLACK, line = BLACK; break;
    case 10: text = BLACK, back = WHITE, line = BLACK; break;
    case 11: case 12: case 13: case 14: case 16: case 17: break;
    case 15: text = BLACK, back = CYAN, line = BLACK; break;
    case 18: text = WHITE, back = BLACK, line = WHITE; break;
    case 19: text = WHITE, back = L[0], line = L[2]; break;
    case 20: text = BLACK, back = L[1], line = L[2]; break;
    case 21: text = WHITE, back = L[2], line = L[2]; break;
    case 22: text = BLACK, back = L[3], line = L[2]; break;
    case 23: text = BLACK, back = L[4], line = L[2]; break;
    case 24: text = BLACK, back = GREY, line = BLACK; break;
    case 25: text = BLACK, back = GREEN, line = BLACK; break;
    case 26: text = BLACK, back = RED, line = BLACK; break;
    case 27: text = BLACK, back = LIGHT_GREY, line = BLACK; break;
    case 28: text = BLACK, back = YELLOW, line = BLACK; break;
    case 29: text = T, back = LIGHT_GREY, line = T; break;
    default: text = T, back = B, line = T; break;   // rows 0 and 8, and rows past the table
  }
  if (text == NONE) text = Complement(back);
  if (line == NONE) line = Complement(back);
  return {text, back, line};
}

// ---- Drawing --------------------------------------------------------------------------------------
void Desk_set_glyph_source(Desk_glyph_fn fn) { glyph_source = fn; }
std::vector<uint32_t>& Desk_canvas() {
  Written(0, DESK_H);
  return canvas;
}
uint32_t* Desk_canvas_lines(int y0, int y1) {
  Written(y0, y1);
  return canvas.data();
}
void Desk_clear(uint32_t colour) {
  Written(0, DESK_H);
  std::fill(canvas.begin(), canvas.end(), colour);
}

namespace {
void Glyph(int x, int y, uint16_t code, uint32_t fg) {
  if (!glyph_source) return;
  uint16_t rows[DESK_CELL_H] = {};
  glyph_source(x, y, code, rows);
  for (int r = 0; r < DESK_CELL_H; r++)
    for (int b = 0; b < DESK_CELL_W; b++)
      if (rows[r] & (0x8000 >> b)) Pixel(x + b, y + r, fg);
}
}  // namespace

void Draw_text_gdi(int x, int y, const char* text, int length, int attr) {
  if (!text || length <= 0) return;
  const Attr_colours a = Attr_colour(attr);
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  Fill(x, y, x + length * DESK_CELL_W, y + DESK_CELL_H, a.back);
  // A separator: 40 (or 38) underscores, exactly, become one 3-pixel line across the run.
  if ((length == 40 || length == 38) && std::all_of(t, t + length, [](uint8_t c) { return c == '_'; })) {
    const int mid = y + DESK_CELL_H / 2;
    Fill(x, mid - 1, x + length * DESK_CELL_W, mid + 2, a.text);
    return;
  }
  struct Special {
    uint8_t code;
    int x;
  } specials[40];
  int n_special = 0;
  for (int i = 0, cx = x; i < length; i++, cx += DESK_CELL_W) {
    const uint8_t b = t[i];
    const int cls = Char_class(b);
    if (cls == 1) {
      if (n_special < 40) specials[n_special++] = {b, cx};
    } else if (cls == 2) {
      Glyph(cx, y, b, a.text);
    } else if (cls >= 3 && i + 1 < length && t[i + 1]) {
      // Two bytes, two cells: the lead byte 0xFF puts the trail byte in the high byte.
      const uint16_t code = b == 0xFF ? uint16_t(t[i + 1] << 8) : uint16_t((cls << 8) + t[i + 1]);
      Glyph(cx, y, code, a.text);
      i++, cx += DESK_CELL_W;
      Glyph(cx, y, code, a.text);   // its right half
    }
  }
  for (int i = 0; i < n_special; i++) Glyph(specials[i].x, y, specials[i].code, a.text);
}

void Draw_box_gdi(const Desk_box_record* box, int corner_style) {
  if (!box) return;
  const int attr = box->attr & 0x7F;
  const Attr_colours a = Attr_colour(attr == 1 ? 0 : attr == 18 ? 10 : attr);
  int r = corner_style == 2 ? DESK_CELL_H / 2 : corner_style == 3 ? DESK_CELL_W : 0;
  if (box->width < 3 * DESK_CELL_W) r = 0;
  const int p = std::max(1, int(box->line_width));
  int x = box->x, y = box->y, w = box->width, h = box->height;
  if (p > 1) x += p - 1, y += p - 1, w -= p - 1, h -= p - 1;
  int L = x, T = y, R = x + w, B = y + h;
  auto edge = [&](int x0, int y0, int x1, int y1) {
    for (int k = 0; k < p; k++) {
      if (y0 == y1) Line(x0, y0 + (y0 == T ? k : -k), x1, y1 + (y0 == T ? k : -k), a.line);
      else Line(x0 + (x0 == L ? k : -k), y0, x1 + (x0 == L ? k : -k), y1, a.line);
    }
  };
  if (r == 0) {
    // A hollow rectangle, right and bottom edges exclusive.
    edge(L, T, R - 1, T), edge(L, B - 1, R - 1, B - 1), edge(L, T, L, B - 1), edge(R - 1, T, R - 1, B - 1);
    return;
  }
  R--, B--;
  if (corner_style == 3) {
    const Attr_colours band = Attr_colour(15);
    Pie(L + r, B - r, r, -1, 1, band.back), Pie(R - r, B - r, r, 1, 1, band.back);
    Fill(L, B - DESK_CELL_H + 1, L + DESK_CELL_W + 1, B - r, band.back);
    Fill(R - DESK_CELL_W, B - DESK_CELL_H + 1, R + 1, B - r, band.back);
    if (attr == 1) {
      Pie(L + r, T + r, r, -1, -1, a.line), Pie(R - r, T + r, r, 1, -1, a.line);
      Fill(L, T + r, L + DESK_CELL_W + 1, T + DESK_CELL_H + 2 - p, a.line);
      Fill(R - DESK_CELL_W, T + r, R + 1, T + DESK_CELL_H + 2 - p, a.line);
    } else {
      Pie(L + r, T + r, r, -1, -1, band.back), Pie(R - r, T + r, r, 1, -1, band.back);
      Fill(L, T + r, L + DESK_CELL_W + 1, T + DESK_CELL_H + 2 - p, band.back);
      Fill(R - DESK_CELL_W, T + r, R + 1, T + DESK_CELL_H + 2 - p, band.back);
    }
  }
  Arc(L + r, T + r, r, -1, -1, a.line), Arc(R - r, T + r, r, 1, -1, a.line);
  Arc(L + r, B - r, r, -1, 1, a.line), Arc(R - r, B - r, r, 1, 1, a.line);
  edge(L + r, T, R - r, T), edge(L, T + r, L, B - r), edge(L + r, B, R - r, B), edge(R, T + r, R, B - r);
}

void Draw_lines_gdi(const Desk_line_record* l) {
  if (!l || l->count < 1) return;
  const uint32_t c = Attr_colour(l->attr).line;
  if (l->count == 1) {
    // Pixels from (x, y) over |d| pixels in d's direction, the end point excluded.
    if (l->dx >= 2 || l->dx <= -2) Line(l->x, l->y, l->x + l->dx + (l->dx > 0 ? -1 : 1), l->y, c, l->clip);
    else if (l->dy >= 2 || l->dy <= -2) Line(l->x, l->y, l->x, l->y + l->dy + (l->dy > 0 ? -1 : 1), c, l->clip);
    return;
  }
  if (!l->points) return;
  for (int i = 1; i < l->count; i++)
    Line(l->points[2 * i - 2], l->points[2 * i - 1], l->points[2 * i], l->points[2 * i + 1], c, l->clip);
}

void Fill_block_gdi(const Desk_block_record* b) {
  if (!b) return;
  Fill(b->x, b->y, b->x + b->width, b->y + b->height, Attr_colour(b->attr).back);
}

namespace {
// The canvas as last indexed: the indexed picture and its colours. A canvas holds a handful of
// colours in long runs and changes a few lines at a time, so only the lines that differ from the
// picture are indexed again. The picture maps back to the canvas exactly, so it serves as the
// copy to compare with and no copy of the canvas is kept.
struct Indexed_canvas {
  std::vector<uint8_t> pixels;     // empty: nothing indexed yet
  std::vector<uint32_t> colours;   // the canvas' 0x00BBGGRR, by index
  std::vector<uint32_t> rgb;       // the same as 0x00RRGGBB
} indexed;

// True when line y of the canvas is the line as last indexed.
bool Line_indexed(int y) {
  const uint32_t* line = canvas.data() + size_t(y) * DESK_W;
  const uint8_t* in = indexed.pixels.data() + size_t(y) * DESK_W;
  const uint32_t* colours = indexed.colours.data();
  for (int x = 0; x < DESK_W; x++)
    if (colours[in[x]] != line[x]) return false;
  return true;
}

// One line of the canvas into the indexed picture; false when the palette would pass 256 colours.
bool Index_line(int y) {
  const uint32_t* line = canvas.data() + size_t(y) * DESK_W;
  uint8_t* out = indexed.pixels.data() + size_t(y) * DESK_W;
  uint32_t last = 0;
  uint8_t last_index = 0;
  for (int x = 0; x < DESK_W; x++) {
    const uint32_t c = line[x];
    if (x == 0 || c != last) {
      const size_t at = size_t(std::find(indexed.colours.begin(), indexed.colours.end(), c) - indexed.colours.begin());
      if (at == indexed.colours.size()) {
        if (at >= 256) return false;
        indexed.colours.push_back(c);
        indexed.rgb.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
      }
      last = c, last_index = uint8_t(at);
    }
    out[x] = last_index;
  }
  return true;
}
}  // namespace

namespace {
// Brings the indexed picture up to the canvas: only the lines written since the last time are
// looked at. False when the canvas holds more than 256 colours.
bool Index_canvas() {
  bool fresh = indexed.pixels.size() != canvas.size();
  for (;;) {
    if (fresh) {
      indexed.colours.clear(), indexed.rgb.clear();
      indexed.pixels.assign(canvas.size(), 0);
    }
    const int lo = fresh ? 0 : written_lo, hi = fresh ? DESK_H : written_hi;
    bool full = false;
    for (int y = lo; y < hi && !full; y++) {
      if (!fresh && Line_indexed(y)) continue;
      full = !Index_line(y);
    }
    if (!full) break;
    if (fresh) {
      // More than 256 colours on the canvas itself.
      indexed.pixels.clear();
      return false;
    }
    fresh = true;   // the palette is full of colours no longer shown: index the canvas afresh
  }
  written_lo = DESK_H, written_hi = 0;
  return true;
}
}  // namespace

bool Desk_palette_frame(std::vector<uint8_t>* pixels, std::vector<uint32_t>* palette_rgb) {
  if (!Index_canvas()) return false;
  *pixels = indexed.pixels;
  *palette_rgb = indexed.rgb;
  return true;
}

namespace {
Desk_render_fn renderer = nullptr;
thread_local bool publishing = false;
bool canvas_published = false;   // the last frame the renderer took was published as the canvas
}  // namespace

void Desk_set_renderer(Desk_render_fn fn) { renderer = fn; }

bool Desk_lcd_takes_frame(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours) {
  if (!renderer || publishing) return false;
  const Desk_render r = renderer(pixels, width, height, bits, palette, colours);
  if (r == Desk_render::not_mine) return canvas_published = false;
  if (r == Desk_render::unchanged) return canvas_published;   // else the firmware's frame, as last time
  if (!Index_canvas()) return canvas_published = false;   // the firmware's own frame then
  publishing = true;
  Port_lcd_publish(indexed.pixels.data(), DESK_W, DESK_H, 8, indexed.rgb.data(), int(indexed.rgb.size()));
  publishing = false;
  return canvas_published = true;
}
