// The desktop display style: the display options of the settings file and the drawing of the
// operator display's primitives (text runs, boxes, lines, blocks) on the shell's own canvas.
#include "port/PORT-DESKTOP-LCD.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/PORT-PROFILE.h"
#include "port/PORT.h"

Display_options Desk_options = Display_option_defaults(74);
uint32_t Lcd_text_color = 0x800000, Lcd_back_color = 0xC0C0C0;

namespace {

constexpr uint32_t CYAN = 0xFFFF00, GREY = 0x808080, GREEN = 0x00FF00,
                   RED = 0x0000FF, LIGHT_GREY = 0xC0C0C0, YELLOW = 0x00FFFF;
constexpr uint32_t LINE_DEFAULTS[5] = {0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0xFFFF00};

struct Colour_keys {
  const char *text, *back, *alt_text, *alt_back;
};
Colour_keys Keys_of(int run_mode) {
  if (run_mode == 82) return {"crMmiText", "crMmiBk", "crAltText", "crAltBk"};
  return {"crMmiText74", "crMmiBk74", "crAltText74", "crAltBk74"};
}

int32_t Lcd_get(const char* key, int32_t def) {
  return Profile_get_int(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, key, def);
}
void Lcd_put(const char* key, int32_t v) { Profile_write_int(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, key, v); }
uint32_t Complement(uint32_t c) { return ~c & 0xFFFFFF; }

// The drawing's target: the canvas, or a surface of a Desk_drawing_on (the print page, a preview)
// with its origin. The canvas keeps its own size: the cells may change while a surface is drawn on.
// Its pixels are made at the first drawing on it (a display nobody looks at is never drawn, and
// its canvas would be the program's largest block of memory); until then it holds none.
std::vector<uint32_t> canvas;
int canvas_w = DESK_W, canvas_h = DESK_H;
constexpr uint32_t CANVAS_FIRST = 0xC0C0C0;
struct Target {
  std::vector<uint32_t>* px;
  int w, h, ox, oy;
  bool print;
};
// A target never reaches past its pixels: a surface shorter than w x h is drawn as far as it goes.
Target Make_target(std::vector<uint32_t>* px, int w, int h, int ox, int oy, bool print) {
  w = std::max(w, 0);
  h = w > 0 ? std::clamp(h, 0, int(px->size() / size_t(w))) : 0;
  return {px, w, h, ox, oy, print};
}
Target Canvas_target() { return Make_target(&canvas, canvas_w, canvas_h, 0, 0, false); }
Target target = Canvas_target();
// The canvas' pixels, made when first needed.
void Canvas_made() {
  if (!canvas.empty()) return;
  canvas.assign(size_t(canvas_w) * size_t(canvas_h), CANVAS_FIRST);
  if (target.px == &canvas) target = Canvas_target();
}
// Before a drawing: the canvas' pixels when the drawing lands on it.
void Drawing() {
  if (target.px == &canvas) Canvas_made();
}
Desk_glyph_fn glyph_source = nullptr;
Desk_charset_fn charset = nullptr;
Desk_special_fn special_source = nullptr;
Desk_icon_fn icon_source = nullptr;

void Pixel(int x, int y, uint32_t c) {
  x += target.ox, y += target.oy;
  if (x >= 0 && y >= 0 && x < target.w && y < target.h) (*target.px)[size_t(y) * size_t(target.w) + size_t(x)] = c;
}
// [x0, x1) x [y0, y1), within the target.
void Lcd_fill(int x0, int y0, int x1, int y1, uint32_t c) {
  x0 = std::max(x0 + target.ox, 0), x1 = std::min(x1 + target.ox, target.w);
  y0 = std::max(y0 + target.oy, 0), y1 = std::min(y1 + target.oy, target.h);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; y++)
    std::fill_n(target.px->begin() + ptrdiff_t(y) * target.w + x0, x1 - x0, c);
}
// A pen: its colour, and in print its style (0 solid, 1 dotted, 2 dashed) stepping along the line.
struct Pen {
  uint32_t colour;
  int style = 0;
  int step = 0;
  bool On() {
    const int k = step++;
    return style == 0 || (style == 1 ? k % 2 == 0 : k % 8 < 5);
  }
};
// A line between two points, both ends included.
void Lcd_line(int x0, int y0, int x1, int y1, Pen& pen, const int32_t* clip = nullptr) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  for (int err = dx + dy;;) {
    const bool in = !clip || (x0 >= clip[0] && y0 >= clip[1] && x0 < clip[0] + clip[2] && y0 < clip[1] + clip[3]);
    if (pen.On() && in) Pixel(x0, y0, pen.colour);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}
void Lcd_line(int x0, int y0, int x1, int y1, uint32_t c, const int32_t* clip = nullptr) {
  Pen pen{c};
  Lcd_line(x0, y0, x1, y1, pen, clip);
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

// Without the display's character set: printable ASCII, and 127..130 the special glyphs.
int Ascii_charset(uint8_t b, uint16_t* unicode) {
  *unicode = b >= 32 && b < 127 ? b : 0x20;
  if (b >= 127 && b <= 130) return 1;
  return b >= 32 && b < 127 ? 2 : 0;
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
  o.color_icons = Lcd_get("ColorIcons", d.color_icons);
  o.mmi_text = uint32_t(Lcd_get(k.text, int32_t(d.mmi_text)));
  o.mmi_back = uint32_t(Lcd_get(k.back, int32_t(d.mmi_back)));
  o.alt_text = uint32_t(Lcd_get(k.alt_text, int32_t(d.alt_text)));
  o.alt_back = uint32_t(Lcd_get(k.alt_back, int32_t(d.alt_back)));
  Lcd_back_color = o.mmi_back;
  Lcd_text_color = o.mmi_text;
  o.graph = uint32_t(Lcd_get("crGraph", int32_t(d.graph)));
  for (int i = 0; i < 5; i++) {
    char key[16];
    std::snprintf(key, sizeof key, "crLine%d", i + 1);
    o.line[i] = uint32_t(Lcd_get(key, int32_t(d.line[i])));
  }
  for (int i = 0; i < 16; i++) {
    char key[8];
    std::snprintf(key, sizeof key, "cr%02d", i + 1);
    o.custom[i] = uint32_t(Lcd_get(key, 0));
  }
  // A longer face name is cut to its first 31 characters.
  Profile_get_string(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, "lfFaceName", d.face, o.face, int(sizeof o.face));
  o.height = Lcd_get("lfHeight", d.height);
  o.width = Lcd_get("lfWidth", d.width);
  o.weight = Lcd_get("lfWeight", d.weight);
}

void Display_colour_defaults(int run_mode, uint32_t* text, uint32_t* back) {
  *text = run_mode == 82 ? 0xC00000 : 0x800000;
  *back = run_mode == 82 ? 0xC8E0C0 : 0xC0C0C0;
}

void Apply_display_options(int run_mode, const Display_options& p) {
  const Colour_keys k = Keys_of(run_mode);
  Display_options& o = Desk_options;
  o.color_icons = p.color_icons;
  Lcd_put("ColorIcons", o.color_icons);
  Lcd_text_color = o.mmi_text = p.mmi_text;
  Lcd_put(k.text, int32_t(o.mmi_text));
  Lcd_back_color = o.mmi_back = p.mmi_back;
  Lcd_put(k.back, int32_t(o.mmi_back));
  o.graph = p.graph;
  Lcd_put("crGraph", int32_t(o.graph));
  for (int i = 0; i < 5; i++) {
    char key[16];
    std::snprintf(key, sizeof key, "crLine%d", i + 1);
    o.line[i] = p.line[i];
    Lcd_put(key, int32_t(o.line[i]));
  }
}

void Write_custom_colours() {
  for (int i = 0; i < 16; i++) {
    char key[8];
    std::snprintf(key, sizeof key, "cr%02d", i + 1);
    Lcd_put(key, int32_t(Desk_options.custom[i]));
  }
}

void Write_font_settings() {
  Profile_write_string(PROFILE_SHELL_FILE, DISPLAY_OPTIONS_SECTION, "lfFaceName", Desk_options.face);
  Lcd_put("lfHeight", Desk_options.height);
  Lcd_put("lfWidth", Desk_options.width);
  Lcd_put("lfWeight", Desk_options.weight);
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
    case 9: text = COLOUR_WHITE, back = COLOUR_BLACK, line = COLOUR_BLACK; break;
    case 10: text = COLOUR_BLACK, back = COLOUR_WHITE, line = COLOUR_BLACK; break;
    case 11: case 12: case 13: case 14: case 16: case 17: break;
    case 15: text = COLOUR_BLACK, back = CYAN, line = COLOUR_BLACK; break;
    case 18: text = COLOUR_WHITE, back = COLOUR_BLACK, line = COLOUR_WHITE; break;
    case 19: text = COLOUR_WHITE, back = L[0], line = L[2]; break;
    case 20: text = COLOUR_BLACK, back = L[1], line = L[2]; break;
    case 21: text = COLOUR_WHITE, back = L[2], line = L[2]; break;
    case 22: text = COLOUR_BLACK, back = L[3], line = L[2]; break;
    case 23: text = COLOUR_BLACK, back = L[4], line = L[2]; break;
    case 24: text = COLOUR_BLACK, back = GREY, line = COLOUR_BLACK; break;
    case 25: text = COLOUR_BLACK, back = GREEN, line = COLOUR_BLACK; break;
    case 26: text = COLOUR_BLACK, back = RED, line = COLOUR_BLACK; break;
    case 27: text = COLOUR_BLACK, back = LIGHT_GREY, line = COLOUR_BLACK; break;
    case 28: text = COLOUR_BLACK, back = YELLOW, line = COLOUR_BLACK; break;
    case 29: text = T, back = LIGHT_GREY, line = T; break;
    default: text = T, back = B, line = T; break;   // rows 0 and 8, and rows past the table
  }
  if (text == NONE) text = Complement(back);
  if (line == NONE) line = Complement(back);
  return {text, back, line};
}

Attr_print Attr_print_pen(int attr) {
  switch (attr & 0x7F) {
    case 1: case 12: case 13: case 14: case 18: return {COLOUR_WHITE, 0, 1};
    case 4: return {COLOUR_BLACK, 1, 1};
    case 5: return {COLOUR_BLACK, 1, 2};
    case 6: return {COLOUR_BLACK, 2, 1};
    case 7: return {COLOUR_BLACK, 2, 4};
    default: return {COLOUR_BLACK, 0, 1};
  }
}

// ---- Drawing --------------------------------------------------------------------------------------
Lcd_metrics Lcd_cells = {DESK_CELL_W, DESK_CELL_H, DESK_CELL_W, DESK_CELL_H, 0, 0};
int Desk_field_decoration = 0;

void Desk_set_cells(const Lcd_metrics& m) {
  Lcd_cells = m;
  Lcd_cells.cell_w = std::clamp(m.cell_w, 1, DESK_MAX_W / 40);
  Lcd_cells.cell_h = std::clamp(m.cell_h, 1, DESK_MAX_H / 24);
  canvas_w = Desk_w(), canvas_h = Desk_h();
  canvas.assign(size_t(canvas_w) * size_t(canvas_h), Lcd_back_color);
  if (target.px == &canvas) target = Canvas_target();
}
int Desk_w() { return 40 * Lcd_cells.cell_w; }
int Desk_h() { return 24 * Lcd_cells.cell_h; }

void Desk_set_glyph_source(Desk_glyph_fn fn) { glyph_source = fn; }
void Desk_set_charset(Desk_charset_fn fn) { charset = fn; }
void Desk_set_special_source(Desk_special_fn fn) { special_source = fn; }
void Desk_set_icon_source(Desk_icon_fn fn) { icon_source = fn; }
std::vector<uint32_t>& Desk_canvas() {
  Canvas_made();
  return canvas;
}
void Desk_clear(uint32_t colour) {
  Canvas_made();
  std::fill(canvas.begin(), canvas.end(), colour);
}

Desk_drawing_on::Desk_drawing_on(std::vector<uint32_t>* surface, int w, int h, const Lcd_metrics& cells, Mode mode,
                                 int ox, int oy)
    : px_(target.px == &canvas ? nullptr : target.px), w_(target.w), h_(target.h), ox_(target.ox), oy_(target.oy),
      print_(target.print), cells_(Lcd_cells), options_(Desk_options), text_(Lcd_text_color), back_(Lcd_back_color) {
  Lcd_cells = cells;
  target = Make_target(surface, w, h, ox, oy, mode == print);
}

Desk_drawing_on::~Desk_drawing_on() {
  Lcd_cells = cells_;
  Desk_options = options_;
  Lcd_text_color = text_, Lcd_back_color = back_;
  target = px_ ? Make_target(px_, w_, h_, ox_, oy_, print_) : Canvas_target();
}

bool Desk_print_mode() { return target.print; }

std::vector<uint16_t> Desk_text_codes(const char* text, int length) {
  std::vector<uint16_t> out;
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  const Desk_charset_fn cs = charset ? charset : Ascii_charset;
  for (int i = 0; i < length; i++) {
    uint16_t u = 0x20;
    const int cls = cs(t[i], &u);
    if (cls == 1) out.push_back('.');
    else if (cls == 2) out.push_back(u);
    else if (cls >= 3 && i + 1 < length && t[i + 1]) {
      out.push_back(t[i] == 0xFF ? uint16_t(t[i + 1] << 8) : uint16_t(cls << 8 | t[i + 1]));
      out.push_back(0);
      i++;
    } else {
      out.push_back(0x20);
    }
  }
  return out;
}

namespace {
// The colours a primitive draws in: on the screen its row's, in print the row's print colour on
// its complement.
Attr_colours Colours(int attr) {
  if (!target.print) return Attr_colour(attr);
  const uint32_t p = Attr_print_pen(attr).colour;
  return {p, Complement(p), p};
}

// The glyph of a code in a cell at (x, y): the font's (or the source's) ink in the colour; a
// two-byte character takes two cells.
void Glyph(int x, int y, uint32_t code, int cells, uint32_t fg) {
  const int w = Lcd_cells.cell_w * cells, h = Lcd_cells.cell_h;
  std::vector<uint8_t> ink;
  if (glyph_source) {
    glyph_source(code, w, h, &ink);
  } else {
    Desk_font f = Lcd_font();
    f.height = Lcd_cells.font_h, f.width = f.width ? Lcd_cells.font_w : 0;
    Desk_font_render(f, code, w, h, Lcd_cells.off_x, Lcd_cells.off_y, &ink);
  }
  if (ink.size() != size_t(w) * size_t(h)) return;
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++)
      if (ink[size_t(r) * size_t(w) + size_t(c)]) Pixel(x + c, y + r, fg);
}

// The background of a run: plain, or pill-shaped (decoration 4, off the bottom row).
void Run_background(int x, int y, int length, uint32_t back) {
  const int ch = Lcd_cells.cell_h, cw = Lcd_cells.cell_w;
  if (Desk_field_decoration != 4 || y / ch == 23 || length * cw < ch + 2) {
    Lcd_fill(x, y, x + length * cw, y + ch, back);
    return;
  }
  const int r = ch / 2, L = x - 1, T = y - 1, R = x + length * cw, B = y + ch;
  Pie(L + r, T + r, r, -1, -1, back), Pie(L + r, B - r, r, -1, 1, back);
  Pie(R - r - 1, T + r, r, 1, -1, back), Pie(R - r - 1, B - r, r, 1, 1, back);
  Lcd_fill(L, T + r, L + r + 1, B - r, back), Lcd_fill(R - r - 1, T + r, R, B - r, back);
  Lcd_fill(L + r, T, R - r, B, back);
}
}  // namespace

void Draw_text_gdi(int x, int y, const char* text, int length, int attr) {
  Drawing();
  if (!text || length <= 0) return;
  const Attr_colours a = Colours(attr);
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  const int cw = Lcd_cells.cell_w, ch = Lcd_cells.cell_h;
  // The background: on the screen always, in print only for the inverse rows.
  if (!target.print || (attr & 0x7F) == 1 || (attr & 0x7F) == 18) Run_background(x, y, length, a.back);
  // A separator: 40 (or 38) underscores, exactly, become one 3-pixel line across the run.
  if ((length == 40 || length == 38) && std::all_of(t, t + length, [](uint8_t c) { return c == '_'; })) {
    const int mid = y + Lcd_cells.off_y + ch / 2;
    Lcd_fill(x, mid - 1, x + length * cw, mid + 2, a.text);
    return;
  }
  struct Special {
    uint8_t code;
    int x;
  } specials[40];
  int n_special = 0;
  const Desk_charset_fn cs = charset ? charset : Ascii_charset;
  for (int i = 0, cx = x; i < length; i++, cx += cw) {
    uint16_t u = 0x20;
    const int cls = cs(t[i], &u);
    if (cls == 1) {
      if (n_special < 40) specials[n_special++] = {t[i], cx};
    } else if (cls == 2) {
      if (u != 0x20) Glyph(cx, y, u, 1, a.text);
    } else if (cls >= 3 && i + 1 < length && t[i + 1]) {
      // Two bytes, two cells: the lead byte 0xFF puts the second byte in the high byte.
      const uint16_t code = t[i] == 0xFF ? uint16_t(t[i + 1] << 8) : uint16_t(cls << 8 | t[i + 1]);
      Glyph(cx, y, code, 2, a.text);
      i++, cx += cw;
    }
  }
  for (int i = 0; i < n_special; i++) Draw_special_glyph_gdi(specials[i].code, specials[i].x, y, attr);
}

void Draw_special_glyph_gdi(uint8_t code, int x, int y, int attr) {
  Drawing();
  uint8_t bits[40] = {};
  if (!special_source || !special_source(code, bits)) return;
  const Attr_colours a = Colours(attr);
  int w = Lcd_cells.cell_w, h = Lcd_cells.cell_h;
  const int t = (10 * w + 4) / 8;
  if (w < 8 || t < 10) {
    y += (h - 10) / 2;
    w = 8, h = 10;
  } else if (t < h) {
    y += (h + 1 - t) / 2;
    h = t;
  }
  // The 16 x 20 bitmap stretched over (x, y, w, h): set bits in the text colour, the others in the
  // background's.
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++) {
      const int sr = r * 20 / h, sc = c * 16 / w;
      const bool on = bits[sr * 2 + sc / 8] & (0x80 >> (sc % 8));
      Pixel(x + c, y + r, on ? a.text : a.back);
    }
}

void Draw_box_gdi(const Desk_box_record* box, int corner_style) {
  Drawing();
  if (!box) return;
  const int attr = box->attr & 0x7F;
  const int row = attr == 1 ? 0 : attr == 18 ? 10 : attr;
  const Attr_colours a = Colours(row);
  const int cw = Lcd_cells.cell_w, ch = Lcd_cells.cell_h;
  int r = corner_style == 2 ? ch / 2 : corner_style == 3 ? cw : 0;
  if (box->width < 3 * cw) r = 0;
  const int p = target.print ? Attr_print_pen(row).width : std::max(1, int(box->line_width));
  int x = box->x, y = box->y, w = box->width, h = box->height;
  if (p > 1) x += p - 1, y += p - 1, w -= p - 1, h -= p - 1;
  int L = x, T = y, R = x + w, B = y + h;
  auto edge = [&](int x0, int y0, int x1, int y1) {
    for (int k = 0; k < p; k++) {
      if (y0 == y1) Lcd_line(x0, y0 + (y0 == T ? k : -k), x1, y1 + (y0 == T ? k : -k), a.line);
      else Lcd_line(x0 + (x0 == L ? k : -k), y0, x1 + (x0 == L ? k : -k), y1, a.line);
    }
  };
  if (r == 0) {
    // A hollow rectangle, right and bottom edges exclusive.
    edge(L, T, R - 1, T), edge(L, B - 1, R - 1, B - 1), edge(L, T, L, B - 1), edge(R - 1, T, R - 1, B - 1);
    return;
  }
  R--, B--;
  if (corner_style == 3) {
    const uint32_t band = target.print ? Complement(Attr_print_pen(15).colour) : Attr_colour(15).back;
    Pie(L + r, B - r, r, -1, 1, band), Pie(R - r, B - r, r, 1, 1, band);
    Lcd_fill(L, B - ch + 1, L + cw + 1, B - r, band);
    Lcd_fill(R - cw, B - ch + 1, R + 1, B - r, band);
    if (attr == 1) {
      Pie(L + r, T + r, r, -1, -1, a.line), Pie(R - r, T + r, r, 1, -1, a.line);
      Lcd_fill(L, T + r, L + cw + 1, T + ch + 2 - p, a.line);
      Lcd_fill(R - cw, T + r, R + 1, T + ch + 2 - p, a.line);
    } else {
      Pie(L + r, T + r, r, -1, -1, band), Pie(R - r, T + r, r, 1, -1, band);
      Lcd_fill(L, T + r, L + cw + 1, T + ch + 2 - p, band);
      Lcd_fill(R - cw, T + r, R + 1, T + ch + 2 - p, band);
    }
  }
  Arc(L + r, T + r, r, -1, -1, a.line), Arc(R - r, T + r, r, 1, -1, a.line);
  Arc(L + r, B - r, r, -1, 1, a.line), Arc(R - r, B - r, r, 1, 1, a.line);
  edge(L + r, T, R - r, T), edge(L, T + r, L, B - r), edge(L + r, B, R - r, B), edge(R, T + r, R, B - r);
}

void Draw_lines_gdi(const Desk_line_record* l) {
  Drawing();
  if (!l || l->count < 1) return;
  Pen c{Colours(l->attr).line};
  if (target.print) c.style = Attr_print_pen(l->attr).style;
  if (l->count == 1) {
    // Pixels from (x, y) over |d| pixels in d's direction, the end point excluded.
    if (l->dx >= 2 || l->dx <= -2) Lcd_line(l->x, l->y, l->x + l->dx + (l->dx > 0 ? -1 : 1), l->y, c, l->clip);
    else if (l->dy >= 2 || l->dy <= -2) Lcd_line(l->x, l->y, l->x, l->y + l->dy + (l->dy > 0 ? -1 : 1), c, l->clip);
    return;
  }
  if (!l->points) return;
  for (int i = 1; i < l->count; i++)
    Lcd_line(l->points[2 * i - 2], l->points[2 * i - 1], l->points[2 * i], l->points[2 * i + 1], c, l->clip);
}

void Fill_block_gdi(const Desk_block_record* b) {
  Drawing();
  if (!b) return;
  Lcd_fill(b->x, b->y, b->x + b->width, b->y + b->height, Colours(b->attr).back);
}

void Desk_plane_block(const Desk_block_record& b, uint32_t colour) {
  Drawing();
  Lcd_fill(b.x, b.y, b.x + b.width, b.y + b.height, colour);
}

void Draw_icon_gdi(uint16_t icon, int frame, int x, int y, int attr, bool fit, int rows) {
  Drawing();
  if (!icon_source) return;
  const bool mono = target.print || !Desk_options.color_icons;
  Desk_icon_pixels bmp;
  if (!(!mono && icon_source(icon, frame, false, &bmp)) && !icon_source(icon, frame, true, &bmp)) return;
  if (bmp.w <= 0 || bmp.h <= 0 || bmp.px.size() != size_t(bmp.w) * size_t(bmp.h)) return;
  const Attr_colours a = Colours(attr);
  int w = bmp.w_cells * Lcd_cells.cell_w, h = (rows > 0 ? rows : bmp.h_cells) * Lcd_cells.cell_h;
  if (fit) h -= Lcd_cells.cell_h / 3;
  else w = int(h * 0.8);
  if (w <= 0 || h <= 0) return;
  // Stretched from its full size, pixel for pixel nearest.
  const bool mono_pixels = bmp.px.size() && std::all_of(bmp.px.begin(), bmp.px.end(), [](uint32_t v) { return v <= 1; });
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++) {
      const uint32_t v = bmp.px[size_t(r * bmp.h / h) * size_t(bmp.w) + size_t(c * bmp.w / w)];
      uint32_t colour;
      if (mono_pixels) colour = v ? a.text : a.back;
      else colour = v == DESK_ICON_BACK ? a.back : v == DESK_ICON_TEXT ? a.text : v;
      Pixel(x + c, y + r, colour);
    }
}

void Draw_graph_value_gdi(int value, int column, int y) {
  Drawing();
  char text[16];
  std::snprintf(text, sizeof text, "%4d", value);
  const uint32_t colour = target.print ? Attr_print_pen(2).colour : Attr_colour(2).line;
  const int x = column * Lcd_cells.cell_w, top = y - Lcd_cells.cell_h / 2;
  for (int i = 0; i < 4; i++)
    if (text[i] != ' ') Glyph(x + i * Lcd_cells.cell_w, top, uint8_t(text[i]), 1, colour);
}

int Text_out_fmt(const Desk_surface& s, const Desk_font& font, uint32_t colour, int x, int y, const char* format, ...) {
  char text[2001];
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  const int len = std::clamp(n, 0, int(sizeof text) - 1);
  Desk_font_metrics m;
  if (!s.px || !Desk_font_measure(font, &m)) return 0;
  const std::vector<uint16_t> codes = Desk_text_codes(text, len);
  int at = x;
  std::vector<uint8_t> ink;
  for (size_t i = 0; i < codes.size(); i++) {
    if (!codes[i]) continue;   // the second cell of a two-byte character
    const int cells = i + 1 < codes.size() && !codes[i + 1] ? 2 : 1;
    const int w = m.avg_width * cells;
    Desk_font_render(font, codes[i], w, m.height, 0, 0, &ink);
    for (int r = 0; r < m.height; r++)
      for (int c = 0; c < w; c++) {
        const int px = at + c, py = y + r;
        if (ink[size_t(r) * size_t(w) + size_t(c)] && px >= 0 && py >= 0 && px < s.w && py < s.h)
          (*s.px)[size_t(py) * size_t(s.w) + size_t(px)] = colour;
      }
    at += w;
  }
  return at - x;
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
  const uint32_t* line = canvas.data() + size_t(y) * size_t(canvas_w);
  const uint8_t* in = indexed.pixels.data() + size_t(y) * size_t(canvas_w);
  const uint32_t* colours = indexed.colours.data();
  for (int x = 0, w = canvas_w; x < w; x++)
    if (colours[in[x]] != line[x]) return false;
  return true;
}

// One line of the canvas into the indexed picture; false when the palette would pass 256 colours.
bool Index_line(int y) {
  const uint32_t* line = canvas.data() + size_t(y) * size_t(canvas_w);
  uint8_t* out = indexed.pixels.data() + size_t(y) * size_t(canvas_w);
  uint32_t last = 0;
  uint8_t last_index = 0;
  for (int x = 0, w = canvas_w; x < w; x++) {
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

bool Desk_palette_frame(std::vector<uint8_t>* pixels, std::vector<uint32_t>* palette_rgb) {
  Canvas_made();
  bool fresh = indexed.pixels.size() != canvas.size();
  for (;;) {
    if (fresh) {
      indexed.colours.clear(), indexed.rgb.clear();
      indexed.pixels.assign(canvas.size(), 0);
    }
    bool full = false;
    for (int y = 0, h = canvas_h; y < h && !full; y++) {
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
  std::vector<uint8_t> px;
  std::vector<uint32_t> pal;
  if (!Desk_palette_frame(&px, &pal)) return canvas_published = false;   // the firmware's own frame then
  publishing = true;
  Port_lcd_publish(px.data(), canvas_w, canvas_h, 8, pal.data(), int(pal.size()));
  publishing = false;
  return canvas_published = true;
}
