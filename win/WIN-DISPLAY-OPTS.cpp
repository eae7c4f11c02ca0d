// The desktop display style (LCDstyle 0) on the panel page, and the Options page of its colours.
//
// The renderer draws the display's screen through the desktop drawing (port/PORT-DESKTOP-LCD.h)
// whenever the firmware publishes a frame: each text run of the screen's cells in its attribute's
// colours and the display font, separator runs as lines, the special glyphs from the display's
// glyph table, icons from their records (in colour, or monochrome in the attribute's colours) and
// the lines, boxes and graphs of the screen's image plane scaled to the cells.
//
//   /shell/dispopts   the options, their defaults and the page's texts as JSON; posted
//                     op=apply text= back= graph= line1..line5= icons=   the Apply button
//                     op=custom cr01..cr16=                              the chooser's custom colours
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/icodata.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
#include "win/WIN-DISPLAY-OPTS.h"
#include "win/WIN-LCDWIN.h"
#include "port/PORT-PNG.h"
#include "win/WIN-MAIN.h"

namespace {

bool Options_loaded() {
  static bool loaded = false;
  if (!loaded) Load_display_options(unit_type), loaded = true;
  return loaded;
}

bool Is_icon_cell(const Screen_cell& c) { return c.code >= 0x2000 && c.code <= 0x2FFF; }

// ---- What the drawing needs of the display ---------------------------------------------------------
// The display's character set in its language's code page.
int Display_charset(uint8_t b, uint16_t* unicode) {
  const Char_info& ci = char_info[b];
  *unicode = ci.unicode[lang_info[Check_language(Mmi_display_language)].group];
  return ci.cls;
}

// The special glyphs from the display's 16 x 20 glyph table.
bool Display_special(uint8_t code, uint8_t bits[40]) {
  const unsigned row = mmicode_map[lang_info[Check_language(Mmi_display_language)].group * 256 + code];
  if (row >= GLYPH1_COUNT) return false;
  std::memcpy(bits, Mmi_l1_font[row].image, 40);
  return true;
}

// An icon's frame from its record: the one-bit 8 x 10 bitmap, or the 256-colour 16 x 20 one in the
// panel's palette (its transparent pixels the background, entry 254 the text colour).
bool Display_icon(uint16_t icon, int frame, bool mono, Desk_icon_pixels* out) {
  const Icon_rec* ic = Get_icon_record(icon);
  if (!ic || ic->frames == 0) return false;
  frame = std::clamp(frame, 0, ic->frames - 1);
  const uint8_t* bmp = ic->bitmap[mono ? ICON_S1 : ICON_L8];
  if (!bmp) return false;
  out->w_cells = ic->width, out->h_cells = ic->height;
  out->w = ic->width * (mono ? 8 : 16), out->h = ic->height * (mono ? 10 : 20);
  out->px.assign(size_t(out->w) * size_t(out->h), 0);
  const uint32_t* pal = nullptr;
  Lcd_palette(4, &pal);
  const int bpl = mono ? ic->width : ic->width * 16;
  const uint8_t* src = bmp + size_t(frame) * size_t(out->h) * size_t(bpl);
  for (int y = 0; y < out->h; y++)
    for (int x = 0; x < out->w; x++) {
      uint32_t& v = out->px[size_t(y) * size_t(out->w) + size_t(x)];
      if (mono) {
        v = (src[y * bpl + x / 8] >> (7 - x % 8)) & 1;
      } else {
        const uint8_t i = src[y * bpl + x];
        const uint32_t rgb = pal ? pal[i] : 0;
        v = i == 0xFF ? DESK_ICON_BACK : i == 254 ? DESK_ICON_TEXT
                                                  : ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
      }
    }
  return true;
}

// The colour of an image-plane pixel (the pens' colour indexes) in the desktop colours.
uint32_t Plane_colour(int v) {
  const Display_options& o = Desk_options;
  switch (v) {
    case 1: return Lcd_back_color;
    case 2: return Attr_colour(2).line;
    case 3: case 4: case 5: case 6: case 7: return o.line[v - 3];
    case 12: case 13: case 14: return o.line[v - 11];
    case 15: return 0xFFFF00;   // the corner bands of a box
    case 9: case 10: return 0x000000;
    default: return Lcd_text_color;
  }
}

// What the canvas was last drawn from: the screen's cells and image plane, the colours, the cells'
// size and the display's language. The firmware publishes its frame after every screen update and
// every status or message text, mostly unchanged: only the character rows whose cells or plane
// lines changed are drawn again, and nothing when none did.
struct Drawn_from {
  bool valid = false;
  Screen_cell cells[LCD_ROWS][LCD_COLS];
  uint8_t plane[240 * PLANE_BYTES_LINE];
  int mode = -1, language = -1;
  Lcd_metrics metrics{};
  Display_options options;
};
Drawn_from drawn;

// One icon whose top-left cell is at (row, col) of the screen, in its own rows or squeezed into one.
void Draw_icon_cell(const Screen_buffer& s, int row, int col) {
  const Screen_cell& c = s.cells[row][col];
  const unsigned icon = mmicode_map[c.code];
  const Icon_rec* ic = Get_icon_record(icon);
  if (!ic) return;
  const int x = col * Lcd_cells.cell_w, y = row * Lcd_cells.cell_h;
  const int rows = Icon_drawn_rows(c, ic->height);
  Draw_icon_gdi(uint16_t(icon), c.code - ic->base, x, y, c.attr & 0x7F, true, rows);
  // A selected icon (the cursor on it) is framed in its attribute's line colour.
  if (c.attr & 0x80) {
    const Desk_box_record box{x, y, ic->width * Lcd_cells.cell_w, rows * Lcd_cells.cell_h, 0, c.attr & 0x7F, 2};
    Draw_box_gdi(&box, 0);
  }
}

}  // namespace

void Draw_screen_row(const Screen_buffer& s, int r, bool print) {
  const int cw = Lcd_cells.cell_w, ch = Lcd_cells.cell_h;
  // On the screen the row's cells are cleared first (within the canvas, as every drawing is).
  if (!print) Desk_plane_block(Desk_block_record{0, r * ch, LCD_COLS * cw, ch, 0, 0}, Lcd_back_color);
  for (int c = 0; c < LCD_COLS;) {
    const Screen_cell& cell = s.cells[r][c];
    if (Is_icon_cell(cell)) {
      const int top = Icon_top_row(r, cell), left = c - cell.icon_col;
      if (top >= 0 && left >= 0) Draw_icon_cell(s, top, left);
      c++;
      continue;
    }
    // A run of text cells of one attribute.
    char text[2 * LCD_COLS];
    int n = 0, c0 = c;
    for (; c < LCD_COLS; c++) {
      const Screen_cell& t = s.cells[r][c];
      if (Is_icon_cell(t) || t.attr != cell.attr) break;
      if (t.code >= 0x100) {
        if (t.icon_col) continue;   // the right half of a two-byte character
        text[n++] = char(t.code >> 8), text[n++] = char(t.code & 0xFF);
      } else {
        text[n++] = t.code ? char(t.code) : ' ';
      }
    }
    Draw_text_gdi(c0 * cw, r * ch, text, n, cell.attr);
  }
  // Lines, boxes and graphs of the image plane (8 x 10 pixels a cell) over the row's cells.
  for (int y = r * CELL_H; y < (r + 1) * CELL_H; y++)
    for (int x = 0; x < 320; x++) {
      const uint8_t b = s.plane[y * PLANE_BYTES_LINE + x / 2];
      const int v = x & 1 ? b & 0x0F : b >> 4;
      if (!v) continue;
      const Desk_block_record block{x * cw / CELL_W, y * ch / CELL_H, (x + 1) * cw / CELL_W - x * cw / CELL_W,
                                    (y + 1) * ch / CELL_H - y * ch / CELL_H, 0, 0};
      Desk_plane_block(block, print ? Attr_print_pen(0).colour : Plane_colour(v));
    }
}

namespace {

Desk_render Render_desktop(const uint8_t*, int width, int height, int bits, const uint32_t*, int) {
  if (Ini_records[INI_LCD_STYLE].value != 0 || width != DESK_W || height != DESK_H || bits != 8 || !lcd_current) {
    drawn.valid = false;
    return Desk_render::not_mine;
  }
  Options_loaded();
  Lcd_window();   // the cells of the window's size
  Select_lcd_colors(display_mode == 1);
  const Screen_buffer& s = *lcd_current;
  const int language = Check_language(Mmi_display_language);
  // Everything is drawn again when the colours, the cells or the display mode changed.
  const bool all = !drawn.valid || drawn.mode != display_mode || drawn.language != language ||
                   std::memcmp(&drawn.metrics, &Lcd_cells, sizeof Lcd_cells) != 0 ||
                   std::memcmp(&drawn.options, &Desk_options, sizeof Desk_options) != 0 ||
                   Desk_canvas().size() != size_t(Desk_w()) * size_t(Desk_h());
  if (Desk_canvas().size() != size_t(Desk_w()) * size_t(Desk_h())) Desk_set_cells(Lcd_cells);
  constexpr size_t plane_row = size_t(CELL_H) * PLANE_BYTES_LINE;
  bool any = false;
  for (int r = 0; r < LCD_ROWS; r++) {
    bool changed = all || std::memcmp(drawn.plane + r * plane_row, s.plane + r * plane_row, plane_row) != 0;
    for (int c = 0; c < LCD_COLS && !changed; c++) {
      const Screen_cell &a = drawn.cells[r][c], &b = s.cells[r][c];
      changed = a.code != b.code || a.attr != b.attr || a.icon_row != b.icon_row || a.icon_col != b.icon_col;
    }
    if (!changed) continue;
    Draw_screen_row(s, r, false);
    any = true;
  }
  std::memcpy(drawn.cells, s.cells, sizeof drawn.cells);
  std::memcpy(drawn.plane, s.plane, sizeof drawn.plane);
  drawn.mode = display_mode, drawn.language = language, drawn.metrics = Lcd_cells;
  std::memcpy(&drawn.options, &Desk_options, sizeof Desk_options);
  drawn.valid = true;
  return any ? Desk_render::drawn : Desk_render::unchanged;
}

std::string Opts_json_text(const char* t) { return Shell_json_text(t); }
std::string Opts_num(uint32_t v) { return std::to_string(v); }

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
  std::string out = "{\"text\":" + Opts_num(o.mmi_text) + ",\"back\":" + Opts_num(o.mmi_back) +
                    ",\"graph\":" + Opts_num(o.graph) + ",\"icons\":" + Opts_num(uint32_t(o.color_icons)) +
                    ",\"lines\":[";
  for (int i = 0; i < 5; i++) out += (i ? "," : "") + Opts_num(o.line[i]);
  out += "],\"custom\":[";
  for (int i = 0; i < 16; i++) {
    if (i) out += ',';
    out += Opts_num(o.custom[i]);
  }
  out += "],\"defaults\":{\"text\":" + Opts_num(def_text) + ",\"back\":" + Opts_num(def_back) +
         ",\"graph\":" + Opts_num(d.graph) + ",\"lines\":[";
  for (int i = 0; i < 5; i++) out += (i ? "," : "") + Opts_num(d.line[i]);
  out += "]},\"font\":{\"face\":" + Opts_json_text(o.face) + ",\"height\":" + std::to_string(o.height) +
         ",\"width\":" + std::to_string(o.width) + ",\"weight\":" + std::to_string(o.weight) + "}";
  // The page's texts: its tabs, page titles, buttons, the preview's menu lines and the font
  // chooser's, and the faces the host offers.
  static constexpr struct {
    const char* key;
    unsigned phrase;
  } texts[] = {{"tabColor", FPH_Color},     {"tabGraph", FPH_Graph},        {"tabIcons", FPH_Icons},
               {"titleColor", MPH_Select_main_window_colors}, {"titleGraph", MPH_Select_graph_colors},
               {"titleIcons", MPH_Select_icon_style}, {"apply", MPH_Apply}, {"cancel", MPH_Cancel},
               {"text", MPH_Text},           {"background", MPH_Background}, {"default", FPH_Default},
               {"graphBackground", MPH_Background}, {"trace1", MPH_Trace_1}, {"trace2", MPH_Trace_2},
               {"trace3", MPH_Trace_3},      {"trace4", MPH_Trace_4},        {"trace5", MPH_Trace_5},
               {"graphDefault", FPH_Default}, {"color", FPH_Color},          {"mono", MPH_Monochrome},
               {"mainMenu", FPH_Main_Menu},  {"refrigeration", FPH_Refrigeration}, {"hvac", FPH_HVAC},
               {"lighting", FPH_Lighting},   {"fontTitle", MPH_Select_a_Font}, {"font", MPH_Font},
               {"fontStyle", MPH_Font_style}, {"size", MPH_Size},           {"regular", MPH_Regular},
               {"bold", MPH_Bold},           {"ok", FPH_OK}};
  out += ",\"texts\":{";
  for (size_t i = 0; i < sizeof texts / sizeof texts[0]; i++)
    out += (i ? ",\"" : "\"") + std::string(texts[i].key) + "\":" + Opts_json_text(Get_phrase(texts[i].phrase));
  out += "},\"faces\":[";
  const std::vector<std::string> faces = Desk_font_faces();
  for (size_t i = 0; i < faces.size(); i++) out.append(i ? "," : "").append(Opts_json_text(faces[i].c_str()));
  reply->body = out + "]}";
}

// The preview's font: the display face, bold, 18 pixels high.
Desk_font Preview_font() {
  Desk_font font = Lcd_font();
  font.height = 18, font.width = 0, font.weight = 700;
  return font;
}

// The preview of the options page with pending colours (a miniature main menu with its icons, or
// the graph with its five pens), drawn by the desktop drawing in a bold 18-pixel display font.
void Preview_page(const std::string& form, Shell_page_reply* reply) {
  Options_loaded();
  constexpr int W = 260, H = 200;
  std::vector<uint32_t> px(size_t(W) * H, 0);
  const Display_options saved = Desk_options;
  const Desk_font font = Preview_font();
  Desk_font_metrics m{};
  Desk_font_measure(font, &m);
  const int c = std::max(1, m.avg_width), l = std::max(1, m.height + m.external_leading);
  // The preview is drawn in the screen's colours with the pending values, in cells of c by l; the
  // display's drawing target, colours and options come back whole at the end.
  const Desk_drawing_on on_preview(&px, W, H, Lcd_metrics{c, l, c, m.height, 0, 0}, Desk_drawing_on::screen);
  Lcd_text_color = Colour_var(form, "text", saved.mmi_text);
  Lcd_back_color = Colour_var(form, "back", saved.mmi_back);
  Desk_options.graph = Colour_var(form, "graph", saved.graph);
  for (int i = 0; i < 5; i++) Desk_options.line[i] = Colour_var(form, ("line" + std::to_string(i + 1)).c_str(), saved.line[i]);
  Desk_options.color_icons = Colour_var(form, "icons", uint32_t(saved.color_icons)) ? 1 : 0;
  const int tab = int(Colour_var(form, "tab", 0));
  const Desk_surface s{&px, W, H};
  std::fill(px.begin(), px.end(), Lcd_back_color);
  auto fill = [&](int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = std::max(0, y0); y < std::min(H, y1); y++)
      for (int x = std::max(0, x0); x < std::min(W, x1); x++) px[size_t(y) * W + size_t(x)] = colour;
  };
  // The date line in inverse colours.
  // The controller's clock is the computer's local time.
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  fill(0, 0, 28 * c, l, Lcd_text_color);
  Text_out_fmt(s, font, Lcd_back_color, 0, 0, "%02d/%02d/%02d%20s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100, "");
  if (tab == 1) {
    fill(c, c + l, W, H, Desk_options.graph);
    const uint32_t tick = ~Desk_options.graph & 0xFFFFFF;
    for (int i = 1; i <= 15; i++) fill(c, c + l + 20 * i, c + 5, c + l + 20 * i + 1, tick), fill(c + 20 * i, c + l, c + 20 * i + 1, c + l + 5, tick);
    static const int v[5][15] = {{5, 10, 5, 2, 0, 10, 5, 5, 10, 5, 2, 0, 10, 5, 5}, {0, 5, 15, 12, 10, 10, 15, 5, 5, 15, 12, 10, 10, 15, 5},
                                 {5, 7, 5, 2, 0, 2, 5, 5, 4, 5, 2, 0, 2, 5, 5},     {0, 1, 3, 2, 1, 3, 2, 4, 0, 5, 2, 5, 3, 2, 4},
                                 {21, 24, 25, 22, 17, 11, 22, 19, 24, 22, 23, 24, 20, 21, 22}};
    const int band[5] = {0, H / 5, 2 * H / 5, 3 * H / 5, 3 * H / 5};
    for (int k = 0; k < 5; k++) {
      int32_t pts[30];
      for (int i = 0; i < 15; i++) pts[2 * i] = c + 20 * i, pts[2 * i + 1] = c + l + band[k] + l + v[k][i];
      const Desk_line_record line{0, 0, 0, 0, nullptr, 3 + k, 15, pts};
      Draw_lines_gdi(&line);
    }
  } else {
    // "Main Menu" in inverse colours, as the date line: the background colour on the text colour.
    const char* title = Get_phrase(FPH_Main_Menu);
    const int cells = int(Desk_text_codes(title, int(std::strlen(title))).size());
    fill(4 * c, 2 * l, 4 * c + cells * c, 3 * l, Lcd_text_color);
    Text_out_fmt(s, font, Lcd_back_color, 4 * c, 2 * l, "%s", title);
    fill(0, 3 * l + l / 2 - 1, 20 * c, 3 * l + l / 2 + 2, Lcd_text_color);
    Text_out_fmt(s, font, Lcd_text_color, 5 * c, 5 * l, "%s", Get_phrase(FPH_Refrigeration));
    Text_out_fmt(s, font, Lcd_text_color, 5 * c, 8 * l, "%s", Get_phrase(FPH_HVAC));
    Text_out_fmt(s, font, Lcd_text_color, 5 * c, 11 * l, "%s", Get_phrase(FPH_Lighting));
    // The menu's icons: MENU, RACK, AIR_HANDLING_UNIT and LIGHTING in cells of c by l.
    Draw_icon_gdi(7033, 0, c, l + 8, 0, true);
    Draw_icon_gdi(7054, 0, 2 * c, 5 * l, 0, true);
    Draw_icon_gdi(6992, 0, 2 * c, 8 * l, 0, true);
    Draw_icon_gdi(7030, 0, 2 * c, 11 * l, 0, true);
  }
  std::vector<uint8_t> pixels(px.size());
  std::vector<uint32_t> palette;
  for (size_t i = 0; i < px.size(); i++) {
    const uint32_t rgb = ((px[i] & 0xFF) << 16) | (px[i] & 0xFF00) | ((px[i] >> 16) & 0xFF);
    auto at = std::find(palette.begin(), palette.end(), rgb);
    if (at == palette.end()) {
      if (palette.size() >= 256) at = palette.begin();
      else palette.push_back(rgb), at = palette.end() - 1;
    }
    pixels[i] = uint8_t(at - palette.begin());
  }
  reply->type = "image/png";
  Port_png_encode(pixels.data(), W, H, 8, palette.data(), int(palette.size()), &reply->body);
}

// The font chooser's answer: face, style (700 bold) and size; the display is drawn in it at once
// and the font is written to the settings.
void Font_page(const std::string& form, Shell_page_reply* reply) {
  Options_loaded();
  std::string face;
  Http_form_var(form, "face", &face);
  const int height = int(Colour_var(form, "height", 0)), weight = int(Colour_var(form, "weight", 400));
  const std::vector<std::string> faces = Desk_font_faces();
  if (std::find(faces.begin(), faces.end(), face) == faces.end() || height < 8 || height > 50 || (weight != 400 && weight != 700)) {
    reply->status = 400, reply->type = "text/plain", reply->body = "no such font\n";
    return;
  }
  std::snprintf(Desk_options.face, sizeof Desk_options.face, "%s", face.c_str());
  Desk_options.weight = weight, Desk_options.height = height, Desk_options.width = 0;
  Write_font_settings();
  Set_lcd_font_entry_nearest(height);
  Raise_refresh(4);
  reply->body = "{\"ok\":true}";
}

}  // namespace

void Display_options_start() {
  Desk_set_charset(Display_charset);
  Desk_set_special_source(Display_special);
  Desk_set_icon_source(Display_icon);
  Desk_set_renderer(Render_desktop);
  Http_register_shell_page("dispopts", Options_page);
  Http_register_shell_page("dispopts.png", Preview_page, "tab,text,back,graph,line1,line2,line3,line4,line5,icons");
  Http_register_shell_page("dispfont", Font_page);
}
