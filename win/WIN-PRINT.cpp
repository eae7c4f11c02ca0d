// Printing without a printer: the pages are composed as the printer would get them and written as
// a PDF file into the database folder; the console words' quick forms are a text file of the point
// lists (form feeds between pages) and a PNG picture of the screen with a text file of its header.
#include "win/WIN-PRINT.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/WIN-STATE.h"
#include "flash/FLASH.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-SMON.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/PORT-PDF.h"
#include "port/WIN-INI.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"
#include "win/WIN-DISPLAY-OPTS.h"
#include "win/WIN-LCDWIN.h"
#include "win/WIN-LOGO.h"

namespace {

const char* Print_p(int phrase) { return Get_phrase(unsigned(phrase)); }


// The text padded with blanks to width characters (longer texts stay whole).
std::string Pad(const char* text, int width) {
  // The length is counted in bytes, so "AB" padded to 5 gets three blanks. A text longer than the
  // column pushes the columns to its right out of line.
  std::string t = text;
  if (int(t.size()) < width) t.append(size_t(width) - t.size(), ' ');
  return t;
}

// True only when the whole of the data reached the file. The file is truncated on opening, so
// after a failed write the earlier contents are gone too.
bool Print_write_file(const char* name, const std::string& data) {
  char path[DB_PATH_SIZE + 32];
  if (!Db_path_file(path, sizeof path, name)) return false;
  Fs_handle h = Fs_open_create(path, FS_O_WRONLY | FS_O_CREAT | FS_O_TRUNC | FS_O_BINARY);
  if (h < 0) return false;
  const bool ok = Fs_write(h, data.data(), int(data.size())) == int(data.size());
  Fs_close(h);
  return ok;
}

std::string Identity_line() {
  char store[64] = "", unit[64] = "";
  Db_gets(store, DB_PN(syst_store_name));
  Db_gets(unit, DB_PN(syst_vqc74_name));
  return Str_printf("%s  %s", store, unit);
}

std::string Print_date_time() {
  char t[FORMAT_DATE_TIME_MAX];
  return Format_date_time(t, nullptr, 17, 0, 0);
}

// The table is indexed by kind, 0 to 15, so its order must not change. The zeros at 7 and 14 only
// hold their places: those two kinds build their title from two phrases and return before the
// lookup.
std::string List_title(int kind) {
  static const int titles[] = {2663, 3040, 3238, 3779, 349, 3109, 1327, 0, 3802, 96, 1288, 1046, 102, 119, 0, 595};
  if (kind == 7) return Str_printf("%s (%s)", Print_p(FPH_Light_Panel), Print_p(FPH_Square_D));
  if (kind == 14) return Str_printf("%s (%s)", Print_p(FPH_Light_Panel), Print_p(FPH_Cutler_Siemens));
  if (kind >= 0 && kind <= 15) return Print_p(titles[kind]);
  return Print_p(FPH_Not_applicable);
}

// The widths here must agree with those in Point_row. For kind 0 the third column starts at
// 6+1+18+1 = 26, and the row reaches the same place with 6+1+16+3. For kind 4 the last column
// starts at 39 in both.
std::string Column_titles(int kind) {
  if (kind == 0 || kind == 1)
    return Str_printf("%-6.6s %-18.18s %-11.11s %s", Print_p(FPH_Bd_Pt), Print_p(FPH_Name), Print_p(FPH_Bcast), Print_p(FPH_On));
  if (kind == 2)
    return Str_printf("%-6.6s %-18.18s %-11.11s %s", Print_p(FPH_Bd_Pt), Print_p(FPH_Name), Print_p(FPH_Bcast), Print_p(FPH_Type));
  if (kind == 3) return Str_printf("%-6.6s %-18.18s %s", Print_p(FPH_Bd_Pt), Print_p(FPH_Name), Print_p(FPH_Range));
  if (kind == 4)
    return Str_printf("%-6.6s %-18.18s %-12.12s %s", Print_p(FPH_Addr), Print_p(FPH_Name), Print_p(FPH_Type), Print_p(FPH_Target));
  return Str_printf("%-6.6s %s", Print_p(FPH_Addr), Print_p(FPH_Name));
}

// Five lines: title, identity, a blank one, column titles, a blank one. With 50 rows and the two
// lines of Page_footer a full text page has 57 lines.
std::string Page_header(int kind) {
  return List_title(kind) + "\n" + Identity_line() + "\n\n" + Column_titles(kind) + "\n\n";
}

// The leading line feed leaves a blank line between the last row and the version and time.
std::string Page_footer() {
  std::string footer = "\n";
  footer += this_compile_ver.text;
  footer += "  ";
  footer += Print_date_time();
  footer += '\n';
  return footer;
}

// One row of a list, for the point p of the kind. Kinds 0 and 1 read the digital records, 2 and 3
// the analog ones, 5 and 12 the HVAC unit's name, and the remaining kinds the octl name; only kind
// 4 adds more columns to that. The address text has to be made by Bdpt_addr_text before bp.text is
// used.
std::string Point_row(int kind, int p) {
  Bdpt bp;
  Bdpt_decode(&bp, kind, p);
  Bdpt_addr_text(&bp);
  char name[64] = "";
  const bool calc = bp.ekind == 22;
  if (kind == 0 || kind == 1) {
    Db_gets(name, DB_PN(digi_name), BPINDEX, p);
    const int vt = Db_getval(DB_PN(digi_value_type), BPINDEX, p);
    // Kind 1 is tested first, so the Calc word can appear only in rows of kind 0.
    const char* type = kind == 1 ? Relay_type_text(vt) : calc ? Print_p(FPH_Calc) : Digital_input_type_text(vt);
    return Str_printf("%-6.6s %s   %s  %s", bp.text, Pad(name, 16).c_str(), Pad(Bcast_text(Db_getval(DB_PN(digi_bcast), BPINDEX, p)), 10).c_str(), type);
  }
  if (kind == 2 || kind == 3) {
    Db_gets(name, DB_PN(anlg_name), BPINDEX, p);
    const int vt = Db_getval(DB_PN(anlg_value_type), BPINDEX, p);
    if (kind == 3) return Str_printf("%-6.6s %s   %s", bp.text, Pad(name, 16).c_str(), Get_list_phrase(LIS_VARIABLE_OUTPUT_TYPE, vt));
    // A calculated point has no sensor type to show, so its row names the units of its current
    // value instead, taken from the low byte of what Db_get_units answers.
    std::string type =
        calc ? Str_printf(
                   "%s (%s)", Print_p(FPH_Calc),
                   Get_list_phrase(LIS_UNITS, Db_get_units(nullptr, DB_PN(anlg_current_value), BPINDEX, p) & 0xff))
             : std::string(Get_list_phrase(LIS_ANALOG_SENSOR, vt));
    return Str_printf("%-6.6s %s   %s  %s", bp.text, Pad(name, 16).c_str(), Pad(Bcast_text(Db_getval(DB_PN(anlg_bcast), BPINDEX, p)), 10).c_str(), type.c_str());
  }
  if (kind == 5 || kind == 12) {
    // The name is looked up by the unit number stored for the point, not by the point number
    // itself.
    Db_gets(name, DB_PN(hvac_unit_name), Db_getval(DB_PN(boot_octl_dim1), BPINDEX, p));
    return Str_printf("%-3.3s    %s", bp.text, name);
  }
  // This read serves kind 4 as well, which goes on below with the case type and the target.
  Db_gets(name, DB_PN(octl_name), BPINDEX, p);
  if (kind != 4) return Str_printf("%-3.3s    %s", bp.text, name);
  // The node's suction group and circuit (the case-controller settings are kept per circuit).
  const int g = Db_getval(DB_PN(boot_octl_dim1), BPINDEX, p), c = Db_getval(DB_PN(boot_octl_dim2), BPINDEX, p);
  const int type = Db_getval(DB_PN(rf16_type), g, c);
  // The stored target goes through the unit conversion before it is printed, so the column follows
  // what Unit_cnvrt_out answers and not the raw database value.
  const float target = Unit_cnvrt_out(Db_getfval(DB_PN(rf16_temp_target_sp), g, c), DT_F2DEGF);
  return Str_printf("%-3.3s    %s   %s  %5.1f", bp.text, Pad(name, 16).c_str(), Pad(Get_list_phrase(LIS_CASE_TYPE, type), 11).c_str(), target);
}

}  // namespace

// The word for a broadcast setting in the point lists; a value outside 0 to 2 prints as asterisks
// instead of failing.
const char* Bcast_text(int setting) {
  switch (setting) {
    case 0: return Print_p(FPH_No);
    case 1: return Print_p(FPH_Send);
    case 2: return Print_p(FPH_Receive);
    default: return "***";
  }
}

namespace {

// The sections of the point lists as pages: each kind with points in print order starts a page,
// and a page holds at most 50 rows.
struct List_page {
  // Selects the page's title and column titles; a long section has several pages with the same
  // kind.
  int kind;
  std::vector<std::string> rows;
};
// Gathers the rows once for both outputs, the text file and the PDF, so both break their pages at
// the same points. A kind without points adds no page, and with no points at all the result is
// empty.
std::vector<List_page> List_pages() {
  // The order of this array is the order of the printed sections; a kind left out of it is not
  // printed.
  static const int kinds[] = {1, 0, 2, 3, 4, 10, 11, 13, 9, 7, 14, 5, 12, 8, 6};
  std::vector<List_page> pages;
  for (int kind : kinds) {
    uint8_t list[260];
    list[0] = 0;
    // The first byte is the count and the points follow from index 1. When the query fails the
    // count is set back to 0, so whatever it left in the list is ignored.
    if (Db_getbp(list, kind, nullptr) != 0) list[0] = 0;
    for (int i = 1; i <= list[0]; i++) {
      if ((i - 1) % PRINT_ROWS_PER_PAGE == 0) pages.push_back({kind, {}});   // each section, then every 50 rows
      // The first point of a section has just opened a page, so back() is a page of this kind. A
      // section of 120 points opens pages at points 1, 51 and 101, holding 50, 50 and 20 rows.
      pages.back().rows.push_back(Point_row(kind, list[i]));
    }
  }
  return pages;
}

}  // namespace

// A footer closes each page: before the form feed for all but the last one, and after the loop for
// the last. Without pages the text stays empty, which Print_points takes as nothing to print.
std::string Print_point_lists_text() {
  std::string out;
  const std::vector<List_page> pages = List_pages();
  for (size_t p = 0; p < pages.size(); p++) {
    if (p) out += Page_footer() + "\f";
    out += Page_header(pages[p].kind);
    for (const std::string& row : pages[p].rows) out += row + "\n";
  }
  if (!pages.empty()) out += Page_footer();
  return out;
}

// Answers 1 only when the file was written. Without points it answers 0 silently and leaves an
// earlier file as it was; a failed write also answers 0 but says so in the session.
int Print_points(const char* file) {
  const std::string text = Print_point_lists_text();
  if (text.empty()) return 0;   // no points: nothing printed
  if (!Print_write_file(file, text)) {
    Session_printf("Error Printing!\n");
    return 0;
  }
  return 1;
}

int Print_screen(const char* png_file, const char* text_file) {
  std::string png;
  // The steps run in this order and stop at the first failure, so when only the text file fails
  // the new picture stays in the folder.
  if (!Port_lcd_png(&png, nullptr) || !Print_write_file(png_file, png) ||
      !Print_write_file(text_file, Identity_line() + "\n" + this_compile_ver.text + "\n" + Print_date_time() + "\n")) {
    Session_printf("Error Printing!\n");
    return 0;
  }
  return 1;
}

// ---- The printer ---------------------------------------------------------------------------------
Printer_settings Printer_setup;
// The layout is kept as a phrase number, not as a mode; Print_layout_mode translates it, and 0
// counts as Best Fit. Print_options_ok changes these values and Print_job reads them for a screen
// page.
Print_option_state Print_options;

// An unknown paper number is shown as Letter, the same fallback Printer_device uses for the sheet.
int Paper_phrase(int paper) {
  switch (paper) {
    case PAPER_LEGAL: return FPH_Legal;
    case PAPER_A4: return FPH_A4;
    default: return FPH_Letter;
  }
}

// Describes the sheet in points and the printable area inside its margins in printer pixels. The
// composing functions work in those pixels; Draw_page turns them back into points and adds the
// margin.
Print_device Printer_device(const Printer_settings& setup) {
  // The sheets in points: Letter 8.5 x 11 in, Legal 8.5 x 14 in, A4 210 x 297 mm.
  static const double sheets[PAPER_COUNT][2] = {{612, 792}, {612, 1008}, {595.28, 841.89}};
  const int paper = setup.paper >= 0 && setup.paper < PAPER_COUNT ? setup.paper : PAPER_LETTER;
  Print_device d{};
  // Landscape swaps the two sides, so Letter becomes 792 wide and 612 high.
  d.sheet_w_pt = sheets[paper][setup.landscape ? 1 : 0];
  d.sheet_h_pt = sheets[paper][setup.landscape ? 0 : 1];
  d.margin_pt = 18;
  d.lpx = d.lpy = PRINT_DPI;
  // The margin comes off both sides: Letter upright leaves 612 - 36 = 576 points, 8 inches, so
  // hres is 8 times PRINT_DPI. Fractions of a pixel are cut off.
  d.hres = int((d.sheet_w_pt - 2 * d.margin_pt) * PRINT_DPI / 72);
  d.vres = int((d.sheet_h_pt - 2 * d.margin_pt) * PRINT_DPI / 72);
  return d;
}

// Answers -1 for an unknown layout, 0 for a bad factor and 1 when the options are kept. The caller
// tells a refused request from an entry error by this.
int Print_options_ok(int layout, const char* x, const char* y) {
  if (layout != MPH_Best_Fit && layout != MPH_Stretch_to_Page && layout != MPH_Scale) return -1;
  // A field's factor: absent or empty is not given; otherwise a whole number from 1 to 100.
  auto factor = [](const char* text, bool* given, int* value) {
    *given = text && *text;
    if (!*given) return true;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // The whole text must be a number: "50" is taken, while "50%", "0" and "101" are refused.
    if (!end || *end || n < 1 || n > 100) return false;
    *value = int(n);
    return true;
  };
  bool given_x = false, given_y = false;
  int fx = 0, fy = 0;
  // Both factors are checked before anything is stored, so a bad one leaves the layout and both
  // old factors unchanged.
  if (!factor(x, &given_x, &fx) || !factor(y, &given_y, &fy)) return 0;
  Print_options.layout = layout;
  // An empty field keeps the factor set before.
  if (given_x) Print_options.x = fx;
  if (given_y) Print_options.y = fy;
  return 1;
}

// Modes for Scale_print_rect: 1 fits the width, 2 multiplies by the factors, 3 fills the whole
// area. A layout that was never chosen falls to 1.
int Print_layout_mode(int layout) {
  if (layout == MPH_Scale) return 2;
  if (layout == MPH_Stretch_to_Page) return 3;
  return 1;
}

// Mode 3, or mode 1 with a window of no width, keeps the full area set at the start. The height is
// not limited to the page here; Compose_screen_page does that for mode 1.
Print_rect Scale_print_rect(const Print_device& dc, int mode, int win_w, int win_h, int x_factor, int y_factor) {
  Print_rect r{0, 0, dc.hres, dc.vres};
  if (mode == 1 && win_w > 0 && dc.lpx > 0) {
    r.w = dc.hres;
    // Keeps the window's proportions: 320 by 240 on an hres of 2400 with equal resolutions gives
    // 240 * 2400 / 320 = 1800. The products are formed in 64 bits because they can pass the range
    // of int.
    r.h = int(int64_t(win_h) * dc.hres * dc.lpy / (int64_t(win_w) * dc.lpx));
  } else if (mode == 2) {
    r.w = win_w * x_factor;
    r.h = win_h * y_factor;
  }
  return r;
}

// The line height and character width used to place all texts. The font asked for must be the same
// as in Courier, which draws them; if the two differ, right-aligned texts and rows no longer fit
// their places.
Print_font_size Print_font(const Print_device& dc) {
  Desk_font f{};
  std::snprintf(f.face, sizeof f.face, "%s", "Courier");
  f.height = dc.vres / 70, f.width = 0, f.weight = 400;
  Desk_font_metrics m{};
  // When the font cannot be measured, the requested height and half of it as width still give a
  // usable layout.
  if (!Desk_font_measure(f, &m)) return {f.height, f.height / 2};
  return {m.height + m.external_leading, m.avg_width};
}

namespace {

Desk_font Courier(const Print_device& dc) {
  Desk_font f{};
  std::snprintf(f.face, sizeof f.face, "%s", "Courier");
  f.height = dc.vres / 70, f.width = 0, f.weight = 400;
  return f;
}

// Only records the text; nothing is drawn until Draw_page goes through the items in the order they
// were added.
void Print_text(Print_page* p, int x, int y, const std::string& text) {
  p->items.push_back({Print_item::TEXT, x, y, 0, 0, text});
}

// Right-aligned: the text ends `gap` pixels before the page's right edge.
void Text_right(Print_page* p, const Print_font_size& fs, int gap, int y, const std::string& text) {
  // Relies on a fixed-width font. On a page 2400 wide, 20 characters of 20 pixels with a gap of 30
  // start at 2400 - 400 - 30 = 1970.
  Print_text(p, p->w - int(text.size()) * fs.char_w - gap, y, text);
}

// The logo at (x, y), its size the bitmap's times the line height over 30, and the two rules under
// it; answers its printed width and height.
void Logo(Print_page* p, int x, int y, int line_h, int* w, int* h) {
  const Logo_bitmap& logo = Logo_bitmaps.maker;
  *w = logo.loaded ? logo.w * line_h / 30 : 0;
  *h = logo.loaded ? logo.h * line_h / 30 : 0;
  if (logo.loaded) p->items.push_back({Print_item::LOGO, x, y, *w, *h, ""});
  // A rule carries only its starting point; Draw_page runs it to the right edge of the page. The
  // rules are added even when no logo is loaded.
  p->items.push_back({Print_item::RULE, x, y + *h + 5, 0, 0, ""});
  p->items.push_back({Print_item::RULE, x, y + *h + 12, 0, 0, ""});
}

std::string Store_name() {
  char store[64] = "";
  Db_gets(store, DB_PN(syst_store_name));
  return store;
}
std::string Print_unit_name() {
  char unit[64] = "";
  Db_gets(unit, DB_PN(syst_vqc74_name));
  return unit;
}

// The screen's lines below the printed display: the screen (operator screens only) and, with the
// session window on, its access type, field counts and refresh on the clock.
std::vector<std::string> Screen_info_lines() {
  std::vector<std::string> lines;
  const Screen_record* s = current_screen.screen;
  // Without a current screen the pointer is null and no line is made at all.
  if (Mmi_display_mode() == 0 && s)
    lines.push_back(Str_printf("%s #%02d-%04d  %s", Print_p(FPH_Screen), s->group, s->number, s->title ? s->title : ""));
  if (Shell_set.session_win && s) {
    static const char* const access[] = {"Access type: General", "Access type: Settings", "Access type: Configuration"};
    // The table covers access values 0 to 2; a higher one must not index it.
    lines.push_back(s->access < 3 ? access[s->access] : "Access type: Unknown");
    lines.push_back(Str_printf("Num of variable fields: %d", s->var_count));
    lines.push_back(Str_printf("Num of fixed fields: %d", s->fixed_count));
    lines.push_back(Str_printf("Refresh on clock: %s", s->refresh_u ? "TRUE" : "FALSE"));
  }
  return lines;
}

}  // namespace

// Turns each list page into one printer page and gives an empty vector when there are no points,
// which Print_job uses to stop early.
std::vector<Print_page> Compose_point_lists(const Print_device& dc) {
  const Print_font_size fs = Print_font(dc);
  std::vector<Print_page> out;
  for (const List_page& lp : List_pages()) {
    Print_page p{dc.hres, dc.vres, {}};
    int lw = 0, lh = 0;
    Logo(&p, 10, 5, fs.line_h, &lw, &lh);
    Print_text(&p, lw + 30, lh - fs.line_h, List_title(lp.kind));
    Print_text(&p, fs.char_w, int(fs.line_h * 4.7), Column_titles(lp.kind));
    Text_right(&p, fs, 30, lh - fs.line_h, Identity_line());
    Text_right(&p, fs, 20, p.h - fs.line_h - 10, Print_date_time());
    Print_text(&p, 2 * fs.char_w, p.h - fs.line_h - 10, this_compile_ver.text);
    int line = 6;
    for (const std::string& row : lp.rows) Print_text(&p, fs.char_w, line++ * fs.line_h, row);
    out.push_back(std::move(p));
  }
  return out;
}

// Places the header first, then works out what height is left for the display, scales the window's
// size into it and puts the info lines under the result.
Print_page Compose_screen_page(const Print_device& dc, const Print_option_state& options, int win_w, int win_h) {
  const Print_font_size fs = Print_font(dc);
  Print_page p{dc.hres, dc.vres, {}};
  int lw = 0, lh = 0;
  Logo(&p, 0, 0, fs.line_h, &lw, &lh);
  Print_text(&p, 0, lh + fs.line_h, Store_name());
  Print_text(&p, 0, lh + 2 * fs.line_h, Print_unit_name());
  Text_right(&p, fs, 20, lh + 5 - fs.line_h, this_compile_ver.text);
  Text_right(&p, fs, 20, p.h - fs.line_h - 10, Print_date_time());
  // The display's room: below the names, above its info lines and the date, with a margin of half
  // a line for the frame.
  const std::vector<std::string> info = Screen_info_lines();
  const int margin = fs.line_h / 2;
  const int top = lh + 3 * fs.line_h + margin;
  const int bottom = p.h - fs.line_h - 10 - int(info.size()) * fs.line_h - margin;
  // A copy of the device with the smaller area lets Scale_print_rect treat the remaining room as
  // if it were the page. At least one pixel is kept each way, so later divisions and sizes stay
  // positive.
  Print_device room = dc;
  room.hres = std::max(1, p.w - 2 * margin);
  room.vres = std::max(1, bottom - top - 2 * margin);
  Print_rect r = Scale_print_rect(room, Print_layout_mode(options.layout), win_w, win_h, options.x, options.y);
  // Fitting the width can make the display too tall, so the width shrinks in the same proportion.
  // In a room of 2300 by 1500 a 320 by 240 window first gives 2300 by 1725, then 2000 by 1500.
  if (Print_layout_mode(options.layout) == 1 && r.h > room.vres && r.h > 0) {
    r.w = int(int64_t(r.w) * room.vres / r.h);
    r.h = room.vres;
  }
  // The display fills whole character cells of its rectangle.
  const int cell_w = std::max(1, r.w / LCD_COLS), cell_h = std::max(1, r.h / LCD_ROWS);
  // Whole cells can make the display slightly smaller than its rectangle: 2000 by 1500 gives cells
  // of 50 by 62 and a display of 2000 by 1488. The frame and the info lines use this final size.
  const int x = margin, y = top + margin, w = cell_w * LCD_COLS, h = cell_h * LCD_ROWS;
  // The frame lies half a margin outside the display on each side, hence a full margin more in
  // width and height.
  p.items.push_back({Print_item::FRAME, x - margin / 2, y - margin / 2, w + margin, h + margin, ""});
  p.items.push_back({Print_item::DISPLAY, x, y, w, h, ""});
  for (size_t i = 0; i < info.size(); i++) Print_text(&p, 0, y + h + margin + int(i) * fs.line_h, info[i]);
  return p;
}

// ---- Drawing the pages -------------------------------------------------------------------------------
namespace {

// Fills from x0, y0 up to but not including x1, y1. Parts beyond the page are cut off, and a
// rectangle turned inside out fills nothing.
void Print_fill(std::vector<uint32_t>& px, int pw, int ph, int x0, int y0, int x1, int y1, uint32_t c) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, pw), y1 = std::min(y1, ph);
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) px[size_t(y) * size_t(pw) + size_t(x)] = c;
}

// The display's screen drawn for the printer in print colours: cells of w / 40 by h / 24 and the
// display font at their size.
std::vector<uint32_t> Draw_display(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h), COLOUR_WHITE);
  // With no screen to draw, the picture is still the full size and white, so its placement on the
  // page stays valid.
  if (!lcd_current) return px;
  Lcd_metrics m{};
  m.cell_w = w / LCD_COLS, m.cell_h = h / LCD_ROWS;
  // The glyphs take the cells' height and width: a stretched display stretches its characters.
  Desk_font f = Lcd_font();
  f.height = m.cell_h, f.width = m.cell_w;
  Desk_font_metrics fm{};
  Desk_font_measure(f, &fm);
  // A glyph may not be larger than its cell, or it would run into its neighbour. A measurement of
  // zero or less falls back to the cell's own size.
  m.font_w = std::min(fm.avg_width > 0 ? fm.avg_width : m.cell_w, m.cell_w);
  m.font_h = std::min(fm.height > 0 ? fm.height : m.cell_h, m.cell_h);
  m.off_x = (m.cell_w - m.font_w) / 2, m.off_y = (m.cell_h - m.font_h) / 2;
  // The page is drawn on in the print colours; the screen's drawing target comes back whole after.
  const Desk_drawing_on on_page(&px, w, h, m, Desk_drawing_on::print);
  Desk_options.width = f.width;
  Lcd_text_color = COLOUR_BLACK, Lcd_back_color = COLOUR_WHITE;
  for (int r = 0; r < LCD_ROWS; r++) Draw_screen_row(*lcd_current, r, true);
  return px;
}

// Packs each pixel into three bytes, red first: 0x00FF8000 becomes 00, 80, FF. The pixel vector
// must hold exactly w times h entries, since the loop follows its length.
Pdf_picture To_picture(const std::vector<uint32_t>& px, int w, int h) {
  Pdf_picture pic;
  pic.w = w, pic.h = h;
  pic.rgb.resize(size_t(w) * size_t(h) * 3);
  for (size_t i = 0; i < px.size(); i++) {
    pic.rgb[3 * i] = uint8_t(px[i] & 0xFF);            // colours are 0x00BBGGRR
    pic.rgb[3 * i + 1] = uint8_t((px[i] >> 8) & 0xFF);
    pic.rgb[3 * i + 2] = uint8_t((px[i] >> 16) & 0xFF);
  }
  return pic;
}

// A page's pictures: the page (texts, logo, rules, frame) and, for a screen page, the display.
void Draw_page(const Print_device& dc, const Print_page& page, std::vector<Pdf_picture>* pictures, Pdf_sheet* sheet) {
  std::vector<uint32_t> px(size_t(page.w) * size_t(page.h), COLOUR_WHITE);
  const Desk_surface surface{&px, page.w, page.h};
  const Desk_font font = Courier(dc);
  // Points per printer pixel; at 300 dots an inch this would be 72 / 300 = 0.24.
  const double pt = 72.0 / dc.lpx;
  // The display's placements wait here until the page's own picture is in the list, because that
  // picture is opaque and has to come before them on the sheet.
  std::vector<Pdf_placement> on_top;
  for (const Print_item& it : page.items) {
    switch (it.kind) {
      case Print_item::TEXT: Text_out_fmt(surface, font, COLOUR_BLACK, it.x, it.y, "%s", it.text.c_str()); break;
      case Print_item::RULE: Print_fill(px, page.w, page.h, it.x, it.y, page.w, it.y + 2, COLOUR_BLACK); break;
      case Print_item::FRAME:
        Print_fill(px, page.w, page.h, it.x, it.y, it.x + it.w, it.y + 2, COLOUR_BLACK);
        Print_fill(px, page.w, page.h, it.x, it.y + it.h - 2, it.x + it.w, it.y + it.h, COLOUR_BLACK);
        Print_fill(px, page.w, page.h, it.x, it.y, it.x + 2, it.y + it.h, COLOUR_BLACK);
        Print_fill(px, page.w, page.h, it.x + it.w - 2, it.y, it.x + it.w, it.y + it.h, COLOUR_BLACK);
        break;
      case Print_item::LOGO: {
        // The maker logo stretched to its printed size.
        const Logo_bitmap& logo = Logo_bitmaps.maker;
        for (int y = 0; y < it.h; y++)
          for (int x = 0; x < it.w; x++) {
            const int px_x = it.x + x, px_y = it.y + y;
            if (px_x < 0 || px_y < 0 || px_x >= page.w || px_y >= page.h) continue;
            const uint32_t rgb = logo.px[size_t(y * logo.h / it.h) * size_t(logo.w) + size_t(x * logo.w / it.w)];
            // The logo's pixels have red and blue the other way round from the page's: 0x00112233
            // is stored as 0x00332211. The source pixel is the nearest one by integer scaling,
            // which stays inside the bitmap.
            px[size_t(px_y) * size_t(page.w) + size_t(px_x)] = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
          }
        break;
      }
      case Print_item::DISPLAY:
        if (it.w > 0 && it.h > 0) {
          pictures->push_back(To_picture(Draw_display(it.w, it.h), it.w, it.h));
          // The index counts through the pictures of all pages of the job, since they share one
          // list.
          on_top.push_back({int(pictures->size()) - 1, dc.margin_pt + it.x * pt, dc.margin_pt + it.y * pt, it.w * pt, it.h * pt});
        }
        break;
    }
  }
  pictures->push_back(To_picture(px, page.w, page.h));
  sheet->w_pt = dc.sheet_w_pt, sheet->h_pt = dc.sheet_h_pt;
  sheet->placed = {{int(pictures->size()) - 1, dc.margin_pt, dc.margin_pt, page.w * pt, page.h * pt}};
  sheet->placed.insert(sheet->placed.end(), on_top.begin(), on_top.end());
}

}  // namespace

// Fixed names, so a new job replaces the last PDF of its sort, and the printout route finds the
// file by the same function.
const char* Print_file(int what) { return what == PRINT_POINTS ? "print-points.pdf" : "print-screen.pdf"; }

void Print_window_size(int* w, int* h) {
  switch (Lcd_window().style) {
    case 0: *w = Desk_w(), *h = Desk_h(); break;
    case 4: *w = 640, *h = 480; break;
    default: *w = 320, *h = 240; break;
  }
}

// Print_job does not ask this itself; the print route checks it before starting a screen job.
bool Print_screen_enabled() { return Lcd_window().style == 0; }

// Answers 1 on success and also when there are no points, then with no pages printed. On 0,
// started tells whether the file could not be opened or the writing failed; the print route picks
// its error text by it.
int Print_job(int what, int copies, Print_result* result) {
  *result = Print_result{};
  result->file = Print_file(what);
  copies = std::clamp(copies, 1, PRINT_COPIES_MAX);
  // Must come before composing, because the logo's size decides where the texts beside and below
  // it go. Once loaded, the bitmap is reused by later jobs.
  if (!Logo_bitmaps.maker.loaded) Load_logo_bitmaps(24);
  const Print_device dc = Printer_device(Printer_setup);
  std::vector<Print_page> pages;
  if (what == PRINT_POINTS) {
    pages = Compose_point_lists(dc);
    // Returns before the file is opened, so an earlier PDF of the lists is kept.
    if (pages.empty()) return 1;   // no points: nothing to print
  } else {
    int w = 0, hh = 0;
    Print_window_size(&w, &hh);
    pages.push_back(Compose_screen_page(dc, Print_options, w, hh));
  }
  // The document is started: its file is made.
  char path[DB_PATH_SIZE + 32];
  const Fs_handle h = Db_path_file(path, sizeof path, result->file.c_str())
                          ? Fs_open_create(path, FS_O_WRONLY | FS_O_CREAT | FS_O_TRUNC | FS_O_BINARY)
                          : Fs_handle(-1);
  if (h < 0) {
    Win_message_box(BOX_DISPLAY, MB_OK | MB_ICONSTOP, "@%s\n%s", Print_p(FPH_Error_1373), Print_p(FPH_Unable_to_start_print_job));
    return 0;
  }
  result->started = 1;
  // Each copy prints every page; the copies share the pages' pictures.
  std::vector<Pdf_picture> pictures;
  std::vector<Pdf_sheet> one_copy(pages.size());
  // The pictures may move in memory as the list grows; the sheets refer to them by index, so they
  // remain valid.
  for (size_t i = 0; i < pages.size(); i++) Draw_page(dc, pages[i], &pictures, &one_copy[i]);
  std::vector<Pdf_sheet> sheets;
  // Copies repeat whole sets, pages 1, 2, 3, 1, 2, 3 and not 1, 1, 2, 2. Only the sheets multiply:
  // three pages in two copies count as 6 printed.
  for (int c = 0; c < copies; c++) sheets.insert(sheets.end(), one_copy.begin(), one_copy.end());
  std::string pdf;
  // Nothing is written when the PDF cannot be built, and the handle is closed in either case
  // before the result is looked at.
  const bool ok = Port_pdf_write(pictures, sheets, "VQC74 Screen", &pdf) && Fs_write(h, pdf.data(), int(pdf.size())) == int(pdf.size());
  Fs_close(h);
  if (!ok) {
    Session_printf("Error Printing!\n");
    return 0;
  }
  result->printed = int(sheets.size());
  return 1;
}
