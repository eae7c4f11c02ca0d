// The desktop display style (LCDstyle 0) on the panel page, and the Options page of its colours.
//
// The renderer takes the firmware's 640 x 480 frame and draws its character cells through the
// desktop drawing (port/PORT-DESKTOP-LCD.h) in the desktop colours: each text run with its
// attribute's colours, separator runs as lines, the glyph shapes read from the frame (the pixels
// that differ from the cell's background); icon cells keep the frame's pixels (in the text colour
// with monochrome icons), the panel's background among them in the display background.
//
//   /shell/dispopts   the options, their defaults and the page's texts as JSON; posted
//                     op=apply text= back= graph= line1..line5= icons=   the Apply button
//                     op=custom cr01..cr16=                              the chooser's custom colours
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
#include "win/WIN-DISPLAY-OPTS.h"
#include "win/WIN-MAIN.h"

namespace {

const uint8_t* frame = nullptr;   // the firmware's frame while the canvas is drawn

bool Options_loaded() {
  static bool loaded = false;
  if (!loaded) Load_display_options(unit_type), loaded = true;
  return loaded;
}

// The glyph in the frame's cell at (x, y): the pixels that differ from the cell's most frequent
// colour, its background.
void Frame_glyph(int x, int y, uint16_t, uint16_t rows[DESK_CELL_H]) {
  if (!frame || x < 0 || y < 0 || x + DESK_CELL_W > DESK_W || y + DESK_CELL_H > DESK_H) return;
  int count[256] = {};
  for (int r = 0; r < DESK_CELL_H; r++)
    for (int b = 0; b < DESK_CELL_W; b++) count[frame[(y + r) * DESK_W + x + b]]++;
  int back = 0;
  for (int i = 1; i < 256; i++)
    if (count[i] > count[back]) back = i;
  for (int r = 0; r < DESK_CELL_H; r++) {
    rows[r] = 0;
    for (int b = 0; b < DESK_CELL_W; b++)
      if (frame[(y + r) * DESK_W + x + b] != back) rows[r] |= uint16_t(0x8000 >> b);
  }
}

bool Is_icon_cell(const Screen_cell& c) { return c.code >= 0x2000 && c.code <= 0x2FFF; }

bool Same_cell(const Screen_cell& a, const Screen_cell& b) {
  return a.code == b.code && a.attr == b.attr && a.icon_row == b.icon_row && a.icon_col == b.icon_col;
}

// What the canvas was last drawn from. The firmware publishes its frame after every screen update
// and every status or message text, mostly unchanged: only the character rows whose cells or
// frame pixels changed are drawn again, and nothing when none did.
struct Drawn_from {
  bool valid = false;
  std::vector<uint8_t> frame;
  std::vector<uint32_t> palette;
  Screen_cell cells[LCD_ROWS][LCD_COLS];
  int mode = -1, panel_back = -1;
  Display_options options;
  int count[LCD_ROWS][256];   // how often each colour is in each row's band of the frame
};
Drawn_from drawn;

// One character row of the canvas: the row's band cleared to the display background, its text runs
// and its icon cells.
void Draw_row(int r, const uint8_t* pixels, const uint32_t* palette, int colours, int panel_back) {
  uint32_t* const canvas = Desk_canvas_lines(r * DESK_CELL_H, (r + 1) * DESK_CELL_H);
  std::fill(canvas + ptrdiff_t(r) * DESK_CELL_H * DESK_W, canvas + ptrdiff_t(r + 1) * DESK_CELL_H * DESK_W, Lcd_back_color);
  for (int c = 0; c < LCD_COLS;) {
    const Screen_cell& cell = lcd_current->cells[r][c];
    if (Is_icon_cell(cell)) {
      // The icon's pixels as the frame has them (palette 0x00RRGGBB to the canvas' 0x00BBGGRR).
      for (int y = r * DESK_CELL_H; y < (r + 1) * DESK_CELL_H; y++)
        for (int x = c * DESK_CELL_W; x < (c + 1) * DESK_CELL_W; x++) {
          const uint8_t v = pixels[y * DESK_W + x];
          const uint32_t rgb = v < colours ? palette[v] : 0;
          // Monochrome icons: every pixel but the background in the text colour.
          canvas[size_t(y) * DESK_W + x] = v == panel_back            ? Lcd_back_color
                                           : !Desk_options.color_icons ? Lcd_text_color
                                                                       : ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        }
      c++;
      continue;
    }
    // A run of text cells of one attribute.
    char text[2 * LCD_COLS];
    int n = 0, c0 = c;
    for (; c < LCD_COLS; c++) {
      const Screen_cell& t = lcd_current->cells[r][c];
      if (Is_icon_cell(t) || t.attr != cell.attr) break;
      if (t.code >= 0x100) {
        if (t.icon_col) continue;   // the right half of a two-byte character
        text[n++] = char(t.code >> 8), text[n++] = char(t.code & 0xFF);
      } else {
        text[n++] = t.code ? char(t.code) : ' ';
      }
    }
    Draw_text_gdi(c0 * DESK_CELL_W, r * DESK_CELL_H, text, n, cell.attr);
  }
}

Desk_render Render_desktop(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours) {
  if (Ini_records[INI_LCD_STYLE].value != 0 || width != DESK_W || height != DESK_H || bits != 8 || !lcd_current) {
    drawn.valid = false;
    return Desk_render::not_mine;
  }
  Options_loaded();
  Select_lcd_colors(display_mode == 1);
  constexpr size_t band = size_t(DESK_CELL_H) * DESK_W, frame_bytes = size_t(DESK_W) * DESK_H;
  // Everything is drawn again when the colours or the display mode changed.
  bool all = !drawn.valid || drawn.mode != display_mode || drawn.palette.size() != size_t(colours) ||
             !std::equal(drawn.palette.begin(), drawn.palette.end(), palette) ||
             std::memcmp(&drawn.options, &Desk_options, sizeof Desk_options) != 0;
  if (!all && !std::memcmp(drawn.frame.data(), pixels, frame_bytes) &&
      !std::memcmp(drawn.cells, lcd_current->cells, sizeof drawn.cells))
    return Desk_render::unchanged;
  // The panel's background (its most frequent colour) stands for the display background in icons.
  // The colours are counted again only in the bands whose pixels changed.
  const bool was_valid = drawn.valid && drawn.frame.size() == frame_bytes;
  bool band_changed[LCD_ROWS];
  int count[256] = {};
  for (int r = 0; r < LCD_ROWS; r++) {
    band_changed[r] = !was_valid || std::memcmp(drawn.frame.data() + r * band, pixels + r * band, band) != 0;
    if (band_changed[r]) {
      int* const n = drawn.count[r];
      std::fill(n, n + 256, 0);
      for (size_t i = r * band; i < (r + 1) * band; i++) n[pixels[i]]++;
    }
    for (int i = 0; i < 256; i++) count[i] += drawn.count[r][i];
  }
  int panel_back = 0;
  for (int i = 1; i < 256; i++)
    if (count[i] > count[panel_back]) panel_back = i;
  all = all || drawn.panel_back != panel_back;
  frame = pixels;
  bool any = false;
  for (int r = 0; r < LCD_ROWS; r++) {
    bool changed = all || band_changed[r];
    for (int c = 0; c < LCD_COLS && !changed; c++) changed = !Same_cell(drawn.cells[r][c], lcd_current->cells[r][c]);
    if (!changed) continue;
    Draw_row(r, pixels, palette, colours, panel_back);
    any = true;
  }
  frame = nullptr;
  drawn.frame.assign(pixels, pixels + frame_bytes);
  drawn.palette.assign(palette, palette + colours);
  std::memcpy(drawn.cells, lcd_current->cells, sizeof drawn.cells);
  drawn.mode = display_mode, drawn.panel_back = panel_back;
  std::memcpy(&drawn.options, &Desk_options, sizeof Desk_options);
  drawn.valid = true;
  return any ? Desk_render::drawn : Desk_render::unchanged;
}

std::string Json_text(const char* t) { return Shell_json_text(t); }
std::string Num(uint32_t v) { return std::to_string(v); }

uint32_t Colour_var(const std::string& form, const char* name, uint32_t def) {
  std::string v;
  if (!Http_form_var(form, name, &v) || v.empty()) return def;
  char* end = nullptr;
  const unsigned long n = std::strtoul(v.c_str(), &end, 10);
  return end && !*end && n <= 0xFFFFFF ? uint32_t(n) : def;
}

void Options_page(const std::string& form, Shell_page_reply* reply) {
  Options_loaded();
  std::string op;
  Http_form_var(form, "op", &op);
  const Display_options& o = Desk_options;
  if (op == "apply") {
    Display_options p = o;
    p.mmi_text = Colour_var(form, "text", o.mmi_text);
    p.mmi_back = Colour_var(form, "back", o.mmi_back);
    p.graph = Colour_var(form, "graph", o.graph);
    for (int i = 0; i < 5; i++) p.line[i] = Colour_var(form, ("line" + std::to_string(i + 1)).c_str(), o.line[i]);
    p.color_icons = Colour_var(form, "icons", uint32_t(o.color_icons)) ? 1 : 0;
    Apply_display_options(unit_type, p);
    Raise_refresh(4);   // the display is drawn again in the new colours
  } else if (op == "custom") {
    for (int i = 0; i < 16; i++) {
      char key[8];
      std::snprintf(key, sizeof key, "cr%02d", i + 1);
      Desk_options.custom[i] = Colour_var(form, key, o.custom[i]);
    }
    Write_custom_colours();
  } else if (!op.empty()) {
    reply->status = 400;
    reply->type = "text/plain";
    reply->body = "unknown op\n";
    return;
  }
  uint32_t def_text, def_back;
  Display_colour_defaults(unit_type, &def_text, &def_back);
  const Display_options d = Display_option_defaults(unit_type);
  std::string out = "{\"text\":" + Num(o.mmi_text) + ",\"back\":" + Num(o.mmi_back) + ",\"graph\":" + Num(o.graph) +
                    ",\"icons\":" + Num(uint32_t(o.color_icons)) + ",\"lines\":[";
  for (int i = 0; i < 5; i++) out += (i ? "," : "") + Num(o.line[i]);
  out += "],\"custom\":[";
  for (int i = 0; i < 16; i++) {
    if (i) out += ',';
    out += Num(o.custom[i]);
  }
  out += "],\"defaults\":{\"text\":" + Num(def_text) + ",\"back\":" + Num(def_back) + ",\"graph\":" + Num(d.graph) + ",\"lines\":[";
  for (int i = 0; i < 5; i++) out += (i ? "," : "") + Num(d.line[i]);
  out += "]},\"font\":{\"face\":" + Json_text(o.face) + ",\"height\":" + std::to_string(o.height) +
         ",\"width\":" + std::to_string(o.width) + ",\"weight\":" + std::to_string(o.weight) + "}";
  // The page's texts: its tabs, page titles, buttons and the preview's menu lines.
  static constexpr struct {
    const char* key;
    unsigned phrase;
  } texts[] = {{"tabColor", 716},  {"tabGraph", 1602},   {"tabIcons", 1763}, {"titleColor", 4113}, {"titleGraph", 4111},
               {"titleIcons", 4112}, {"apply", 4246},    {"cancel", 4250},   {"text", 4270},       {"background", 4247},
               {"default", 4253},  {"graphBackground", 4248}, {"trace1", 4272}, {"trace2", 4273},  {"trace3", 4274},
               {"trace4", 4275},   {"trace5", 4276},     {"graphDefault", 4254}, {"color", 4251},  {"mono", 4260},
               {"mainMenu", 2134}, {"refrigeration", 3023}, {"hvac", 1741},  {"lighting", 1995}};
  out += ",\"texts\":{";
  for (size_t i = 0; i < sizeof texts / sizeof texts[0]; i++)
    out += (i ? ",\"" : "\"") + std::string(texts[i].key) + "\":" + Json_text(Get_phrase(texts[i].phrase));
  reply->body = out + "}}";
}

}  // namespace

void Display_options_start() {
  Desk_set_glyph_source(Frame_glyph);
  Desk_set_renderer(Render_desktop);
  Http_register_shell_page("dispopts", Options_page);
}
