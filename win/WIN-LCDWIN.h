// The display window's size and style: the table of window sizes the display keeps to, the
// character cells of the desktop drawing, the Window menu of the session window (the desktop
// style at its font sizes or at the fixed 640 x 480 and 320 x 240 sizes, and the panel's three
// display modes) and the diagnostic tables of its geometry and colours. The panel page sizes
// itself by this state ("/shell/lcdwin").
#pragma once
#include <string>
#include <vector>

// The fixed slots of the size table: 320 x 240 and 640 x 480.
constexpr int LCD_SLOT_320 = 43, LCD_SLOT_640 = 44;
constexpr int LCD_MAX_ENTRIES = 43;

// An entry of the desktop style's size table: the display font's height and width asked for, and
// the character cell it gives.
struct Lcd_size_entry {
  int font_h, font_w, cell_w, cell_h;
};
// The desktop style's entries: the display font at heights 8 to 50, at most 43 entries. An
// entry's cell is the font's average width (one more when it is below the widest and both add up
// to less than 22) by its height (one more with external leading, or when the descent is below 5
// and the height over 4 descents); an entry replaces the one before while that one's cell is
// narrower than 5, and an entry of the same cell replaces it only when its height is nearer its
// font's.
std::vector<Lcd_size_entry> Build_lcd_sizes();

// The window's state: the display style (the setting LCDstyle), the slot (an entry of the table by
// its font height, or 43, 44), a number that changes whenever the shell (not the page) changes it.
struct Lcd_window_state {
  int style;
  int slot;       // -1: a font entry; LCD_SLOT_320, LCD_SLOT_640
  int font_h;     // the entry's font height (slot -1)
  unsigned serial;
};
const Lcd_window_state& Lcd_window();
// The desktop style's cells for the state (Set_lcd_cell_metrics): slot 43 8 x 10, slot 44 16 x 20,
// the font's cell otherwise; the glyph's offset in the cell half the extra room (and TendRight,
// TendBottom). With "MonLcd" set a trace line goes to the session.
void Set_lcd_cell_metrics();
// The page chose a size: a font entry of the desktop style (by its font height; the display font
// takes it and is written), or in the panel's modes an entry of their table. Answers 0 for a height
// the table does not hold.
int Set_lcd_font_entry(int font_h);
// A new display font: the size table is built again and the entry of the font's height (or the
// nearest below it) is taken.
void Set_lcd_font_entry_nearest(int font_h);
// A command of the session window's Window menu (its phrase code); 0 when it is none of them.
// Color Info and Pixel Info print their tables on the session.
int Lcd_window_command(int code);
// The Window menu's check marks.
bool Lcd_window_checked(int code);
// The diagnostic tables, each line beginning with the prefix.
std::string Dump_window_geometry(const char* prefix);
std::string Dump_colors(const char* prefix);
// Registers "/shell/lcdwin". Call once at start.
void Lcd_window_register();
