// The display window's size and style on this platform: the panel page is the window, the server
// keeps what its size and style are so that the Window menu (on the session page) can change them
// and the desktop drawing knows its cells.
//
//   /shell/lcdwin   GET: the style, slot, font height, cells, the desktop style's size entries and
//                   the number that changes when the shell changes them; the window's title and
//                   the names every shell page's title carries (the store's and the controller's);
//                   brief=1: only the titles and the text of a lost controller
//                   POST op=entry fontH=<n> [w= h= sw= sh=]: the page chose an entry of the desktop
//                   style (its window and screen sizes come along for the geometry table);
//                   op=size w= h= sw= sh=: the page's window in the panel's modes
#include "win/WIN-LCDWIN.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-MENUS.h"

namespace {

// The panel's modes start at the 640 x 480 size, as the page first shows it; the desktop style
// starts at the entry of its font's height (Start).
Lcd_window_state state{0, LCD_SLOT_640, 16, 1};
bool started = false;
// What the page last said of its window and screen (the geometry table's sizes).
int win_w = 0, win_h = 0, screen_w = 0, screen_h = 0;

// The window frame the page draws around the picture (8-pixel borders and a 20-pixel caption).
constexpr int FRAME_W = 16, FRAME_H = 36;

int Nearest_entry(int font_h);

// The state from the settings, at its first use (after the settings were read).
void Lcdwin_start() {
  if (started) return;
  started = true;
  Load_display_options(unit_type);
  state.style = Ini_records[INI_LCD_STYLE].value;
  state.font_h = Desk_options.height > 0 ? Desk_options.height : 16;
  if (state.style == 0) {
    // The desktop style starts in the cells of its font: the entry of the font's height (or the
    // nearest below it), as the size last chosen left it in the settings.
    state.slot = -1;
    state.font_h = Nearest_entry(state.font_h);
    Desk_options.height = state.font_h;
  }
  Set_lcd_cell_metrics();
}

// The cell of the display font at a height: its character width and height by the size table's
// rules.
bool Font_cell(int font_h, int font_w, Lcd_size_entry* e, Desk_font_metrics* out = nullptr) {
  Desk_font f = Lcd_font();
  f.height = font_h, f.width = font_w;
  Desk_font_metrics m;
  if (!Desk_font_measure(f, &m)) return false;
  int cw = m.avg_width, chh = m.height;
  if ((m.avg_width < m.max_width && m.avg_width + m.max_width < 22)) cw++;
  if (m.external_leading > 0 || (m.descent > 0 && m.descent < 5 && m.height / m.descent > 4)) chh++;
  *e = {font_h, font_w, cw, chh};
  if (out) *out = m;
  return true;
}

// The font height of the size table's entry nearest a height (the nearest below it, else the
// first entry).
int Nearest_entry(int font_h) {
  const std::vector<Lcd_size_entry> es = Build_lcd_sizes();
  int best = es.empty() ? font_h : es.front().font_h;
  for (const Lcd_size_entry& e : es)
    if (e.font_h <= font_h) best = e.font_h;
  return best;
}

void Redraw() {
  Set_lcd_cell_metrics();
  Lcd_force_full_redraw();
  Raise_refresh(4);
}

// The panel's display model follows the style (the desktop style draws from the 640 x 480 panel).
void Set_style(int style) {
  Ini_records[INI_LCD_STYLE].value = style;
  Ini_write_int(Ini_records[INI_LCD_STYLE]);
  Shell_set.amx_display = style != 0;
  const uint8_t model = uint8_t(style == 0 ? 4 : style);
  if (lcd_model_setting != model) {
    lcd_model_setting = model;
    Display_model_init(lcd_video_buf);
  }
}

int Int_var(const std::string& form, const char* name, int def) {
  std::string v;
  if (!Http_form_var(form, name, &v) || v.empty()) return def;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  return end && !*end && n >= 0 && n <= 100000 ? int(n) : def;
}

void Lcdwin_page(const std::string& form, Shell_page_reply* reply) {
  Lcdwin_start();
  std::string op;
  Http_form_var(form, "op", &op);
  if (op == "entry" || op == "size") {
    win_w = Int_var(form, "w", win_w), win_h = Int_var(form, "h", win_h);
    screen_w = Int_var(form, "sw", screen_w), screen_h = Int_var(form, "sh", screen_h);
    if (op == "entry" && (state.style != 0 || !Set_lcd_font_entry(Int_var(form, "fontH", -1)))) {
      reply->status = 400, reply->type = "text/plain", reply->body = "no such entry\n";
      return;
    }
  } else if (!op.empty()) {
    reply->status = 400, reply->type = "text/plain", reply->body = "unknown op\n";
    return;
  }
  std::string brief;
  if (Http_form_var(form, "brief", &brief) && brief == "1") {
    // What every shell page follows: the titles and the notice of a lost controller.
    reply->body = "{\"title\":" + Shell_json_text(Win_display_title().c_str()) +
                  ",\"names\":" + Shell_json_text(Window_title_text().c_str()) +
                  ",\"goneText\":" + Shell_json_text(Get_phrase(FPH_Connection_Lost)) + "}";
    return;
  }
  std::string out = "{\"style\":" + std::to_string(state.style) + ",\"slot\":" + std::to_string(state.slot) +
                    ",\"fontH\":" + std::to_string(state.font_h) + ",\"serial\":" + std::to_string(state.serial) +
                    ",\"title\":" + Shell_json_text(Win_display_title().c_str()) +
                    ",\"names\":" + Shell_json_text(Window_title_text().c_str()) +
                    ",\"goneText\":" + Shell_json_text(Get_phrase(FPH_Connection_Lost)) +
                    ",\"cellW\":" + std::to_string(Lcd_cells.cell_w) + ",\"cellH\":" + std::to_string(Lcd_cells.cell_h) +
                    ",\"entries\":[";
  if (state.style == 0) {
    const std::vector<Lcd_size_entry> es = Build_lcd_sizes();
    for (size_t i = 0; i < es.size(); i++)
      out += std::string(i ? "," : "") + "{\"fontH\":" + std::to_string(es[i].font_h) + ",\"cellW\":" +
             std::to_string(es[i].cell_w) + ",\"cellH\":" + std::to_string(es[i].cell_h) + "}";
  }
  reply->body = out + "]}";
}

}  // namespace

std::vector<Lcd_size_entry> Build_lcd_sizes() {
  std::vector<Lcd_size_entry> out;
  for (int h = 8; h <= 50 && int(out.size()) < LCD_MAX_ENTRIES; h++) {
    Lcd_size_entry e;
    if (!Font_cell(h, 0, &e)) break;
    if (out.empty()) {
      out.push_back(e);
      continue;
    }
    Lcd_size_entry& last = out.back();
    if (last.cell_w < 5) {
      last = e;
    } else if (e.cell_w == last.cell_w && e.cell_h == last.cell_h) {
      if (std::abs(e.cell_h - e.font_h) < std::abs(last.cell_h - last.font_h)) last = e;
    } else {
      out.push_back(e);
    }
  }
  return out;
}

const Lcd_window_state& Lcd_window() {
  Lcdwin_start();
  return state;
}

void Set_lcd_cell_metrics() {
  Lcdwin_start();
  Lcd_metrics m{};
  const char* suffix = "";
  char ini[64] = "";
  Desk_font_metrics fm{};
  Lcd_size_entry e{state.font_h, Desk_options.width, 16, 20};
  Font_cell(state.font_h, Desk_options.width, &e, &fm);
  m.font_w = fm.avg_width, m.font_h = fm.height;
  if (state.slot == LCD_SLOT_320) {
    m.cell_w = 8, m.cell_h = 10;
    std::snprintf(ini, sizeof ini, "  INI w320=%d; INI h320=%d", int(Ini_records[INI_W320].value), int(Ini_records[INI_H320].value));
    suffix = ini;
  } else if (state.slot == LCD_SLOT_640) {
    m.cell_w = 16, m.cell_h = 20;
    std::snprintf(ini, sizeof ini, "  INI w640=%d; INI h640=%d", int(Ini_records[INI_W640].value), int(Ini_records[INI_H640].value));
    suffix = ini;
  } else {
    m.cell_w = e.cell_w, m.cell_h = e.cell_h;
  }
  m.off_x = (m.cell_w - m.font_w + int(Ini_records[INI_TEND_RIGHT].value)) / 2;
  m.off_y = (m.cell_h - m.font_h + int(Ini_records[INI_TEND_BOTTOM].value)) / 2;
  if (m.cell_w != Lcd_cells.cell_w || m.cell_h != Lcd_cells.cell_h) Desk_set_cells(m);
  else Lcd_cells = m;
  if (state.style == 0 && Ini_records[INI_MON_LCD].value)
    Session_printf("scr%03dx%03d  chr%02dx%02d  fnt%02dx%02d  off%dx%d  %s%s\n", Desk_w(), Desk_h(), m.cell_w, m.cell_h,
                   m.font_w, m.font_h, m.off_x, m.off_y, fm.face, suffix);
}

int Set_lcd_font_entry(int font_h) {
  Lcdwin_start();
  for (const Lcd_size_entry& e : Build_lcd_sizes())
    if (e.font_h == font_h) {
      const bool changed = state.slot != -1 || state.font_h != font_h;
      state.slot = -1, state.font_h = font_h;
      if (Desk_options.height != font_h) {
        Desk_options.height = font_h;
        Write_font_settings();
      }
      if (changed) Redraw();
      return 1;
    }
  return 0;
}

void Set_lcd_font_entry_nearest(int font_h) {
  Lcdwin_start();
  const int best = Nearest_entry(font_h);
  state.slot = -1, state.font_h = best;
  Desk_options.height = best;
  state.serial++;
  Redraw();
}

int Lcd_window_command(int code) {
  Lcdwin_start();
  switch (code) {
    case ID_Win_Standard: case ID_Win_640x480: case ID_Win_320x240:
      Set_style(0);
      state.slot = code == ID_Win_640x480 ? LCD_SLOT_640 : code == ID_Win_320x240 ? LCD_SLOT_320 : -1;
      break;
    case ID_AMX_640x480_Color: case ID_AMX_320x240_Color: case ID_AMX_320x240_Monochrome:
      Set_style(code == ID_AMX_640x480_Color ? 4 : code == ID_AMX_320x240_Color ? 2 : 1);
      state.slot = -1;
      break;
    case ID_Color_Info: Session_printf("%s", Dump_colors("").c_str()); return 1;
    case ID_Pixel_Info: Session_printf("%s", Dump_window_geometry("").c_str()); return 1;
    default: return 0;
  }
  state.style = Ini_records[INI_LCD_STYLE].value;
  state.serial++;
  Redraw();
  return 1;
}

bool Lcd_window_checked(int code) {
  Lcdwin_start();
  switch (code) {
    case ID_Win_Standard: return state.style == 0 && state.slot < LCD_SLOT_320;
    case ID_Win_320x240: return state.style == 0 && state.slot == LCD_SLOT_320;
    case ID_Win_640x480: return state.style == 0 && state.slot == LCD_SLOT_640;
    case ID_AMX_640x480_Color: return state.style == 4;
    case ID_AMX_320x240_Color: return state.style == 2;
    case ID_AMX_320x240_Monochrome: return state.style == 1;
    default: return false;
  }
}

std::string Dump_window_geometry(const char* p) {
  Lcdwin_start();
  // The window and its client area as the page last showed them; before the page said, the
  // desktop style's picture (its cells) with the frame around it.
  int ww = win_w, wh = win_h;
  if ((!ww || !wh) && state.style == 0) ww = Desk_w() + FRAME_W, wh = Desk_h() + FRAME_H;
  std::string out = Str_printf("%s            W    H\n", p);
  out += Str_printf("%siScreen   %4d %4d\n", p, screen_w, screen_h);
  out += Str_printf("%siLcd      %4d %4d (x=%d, y=%d)\n", p, ww, wh, 0, 0);
  out += Str_printf("%sClient    %4d %4d\n", p, ww ? ww - FRAME_W : 0, wh ? wh - FRAME_H : 0);
  out += Str_printf("%slcd.chr   %4d %4d\n", p, Lcd_cells.cell_w, Lcd_cells.cell_h);
  out += Str_printf("%slcd.fnt   %4d %4d\n", p, Lcd_cells.font_w, Lcd_cells.font_h);
  out += Str_printf("%slcd.scoff %4d %4d\n", p, Lcd_cells.off_x, Lcd_cells.off_y);
  const std::vector<Lcd_size_entry> es = Build_lcd_sizes();
  int cur = state.slot >= 0 ? state.slot : 0;
  for (size_t i = 0; i < es.size(); i++)
    if (state.slot < 0 && es[i].font_h == state.font_h) cur = int(i);
  if (state.style != 0) {
    out += Str_printf("%sAMX-Style screen and keypad\n", p);
  } else {
    Desk_font f = Lcd_font();
    f.height = state.font_h;
    Desk_font_metrics m{};
    Desk_font_measure(f, &m);
    out += Str_printf("%slf: Weight=%d Name=%s\n", p, int(Desk_options.weight), Desk_options.face);
    out += Str_printf("%stm: AvW=%d MxW=%d Ht=%d ExL=%d InL=%d Des=%d\n", p, m.avg_width, m.max_width, m.height,
                      m.external_leading, m.internal_leading, m.descent);
    out += Str_printf("%sINI w640=%d; INI h640=%d; INI w320=%d; INI h320=%d\n", p, int(Ini_records[INI_W640].value),
                      int(Ini_records[INI_H640].value), int(Ini_records[INI_W320].value), int(Ini_records[INI_H320].value));
    out += Str_printf("%sINI TendRight=%d; INI TendBottom=%d\n", p, int(Ini_records[INI_TEND_RIGHT].value),
                      int(Ini_records[INI_TEND_BOTTOM].value));
  }
  const int last = std::max(0, int(es.size()) - 1);
  out += Str_printf("%slcd_sizes(0-%d): Sm=%d Lg=%d 320=%d 640=%d Cur=%d\n", p, last, 0, last, LCD_SLOT_320, LCD_SLOT_640, cur);
  return out;
}

std::string Dump_colors(const char* p) {
  auto rgb = [](uint32_t c, const char* fmt, const char* prefix) {
    return Str_printf(fmt, prefix, int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  };
  std::string out = Str_printf("%s          R   G   B            R   G   B\n", p);
  out += rgb(Desk_options.mmi_text, "%scrFgMmi %3d %3d %3d  ", p) + rgb(Desk_options.mmi_back, "%scrBgMmi %3d %3d %3d\n", p);
  out += rgb(Desk_options.alt_text, "%scrFgAlt %3d %3d %3d  ", p) + rgb(Desk_options.alt_back, "%scrBgAlt %3d %3d %3d\n", p);
  out += rgb(Lcd_text_color, "%scrFg    %3d %3d %3d  ", p) + rgb(Lcd_back_color, "%scrBg    %3d %3d %3d\n", p);
  return out;
}

void Lcd_window_register() {
  Window_geometry_dump = Dump_window_geometry;
  Http_register_shell_page("lcdwin", Lcdwin_page, "brief");
}
