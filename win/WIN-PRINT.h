// Printing. The desktop build's printer writes a PDF file into the database folder: the display's
// current picture with its page header ("print-screen.pdf"), or the lists of every configured point
// and networked controller ("print-points.pdf"), as many copies as asked, on the paper and in the
// orientation of the print set-up, the display scaled as the print options say. The console words
// PRINTPOINTS and PRINTSCREEN keep their quick text and picture forms.
#pragma once
#include <string>
#include <vector>

constexpr int PRINT_ROWS_PER_PAGE = 50;

// "No" (phrase 2404), "Send" (3215), "Receive" (2998), "***" for any other broadcast setting.
const char* Bcast_text(int setting);
// The point lists: for each board-point kind in print order (relays, on/off inputs, sensor inputs,
// variable outputs, case controllers, the other networked kinds) with points, pages of at most 50
// rows, each with the kind's title, the store and unit names and the column titles, and at its
// foot the software version and the date and time; form feeds between pages. "" without points.
std::string Print_point_lists_text();
// Writes the point lists to the file (a plain name in the database folder). 1 when written; 0
// without points or when the file cannot be written ("Error Printing!" on the session).
int Print_points(const char* file);
// Writes the display's current picture as PNG and its header (store and unit names, software
// version, date and time) as text. 1 / 0.
int Print_screen(const char* png_file, const char* text_file);

// ---- The printer ---------------------------------------------------------------------------------
// The print set-up: paper and orientation, kept for the whole run.
enum Print_paper { PAPER_LETTER = 0, PAPER_LEGAL = 1, PAPER_A4 = 2, PAPER_COUNT = 3 };
struct Printer_settings {
  int paper = PAPER_LETTER;
  int landscape = 0;
};
extern Printer_settings Printer_setup;
// The phrase of a paper's name.
int Paper_phrase(int paper);

// The printer's page: the printable area (the sheet less a quarter inch all round) in printer
// pixels at PRINT_DPI, its pixels per inch, and the sheet in points.
constexpr int PRINT_DPI = 150;
struct Print_device {
  int hres, vres, lpx, lpy;
  double sheet_w_pt, sheet_h_pt, margin_pt;
};
Print_device Printer_device(const Printer_settings& setup);

// The print options: the layout (the phrase of the chosen button: MPH_Best_Fit, MPH_Stretch_to_Page
// or MPH_Scale; 0 until the dialog was first confirmed) and the X and Y factors (0 at start).
struct Print_option_state {
  int layout = 0;
  int x = 0, y = 0;
};
extern Print_option_state Print_options;
// The Print Options dialog's OK: the chosen layout, and each factor whose field is not empty (x, y:
// the fields' texts, null for none). Answers 1 when kept; 0 for a factor that is not a whole number
// from 1 to 100 (nothing changes); -1 for a layout that is none of the three.
int Print_options_ok(int layout, const char* x, const char* y);
// The page-rectangle mode of a layout: Best Fit (and no choice yet) 1, Scale 2, Stretch to Page 3.
int Print_layout_mode(int layout);
// The page rectangle (left and top 0): mode 1 the page's width and the window's proportions
// (height = window height x page width x vertical pixels per inch / (window width x horizontal
// pixels per inch)); mode 2 the window's size times the X and Y factors; any other mode the whole
// page. The page is hres x vres of the device.
struct Print_rect {
  int left, top, w, h;
};
Print_rect Scale_print_rect(const Print_device& dc, int mode, int win_w, int win_h, int x_factor, int y_factor);

// ---- Printed pages -------------------------------------------------------------------------------
// What a page shows, in printer pixels of the printable area: texts (their top-left corner), the
// logo, horizontal rules (from x to the page's right edge), the frame around the display and the
// display itself.
struct Print_item {
  enum Kind { TEXT, LOGO, RULE, FRAME, DISPLAY } kind;
  int x, y, w, h;
  std::string text;
};
struct Print_page {
  int w, h;
  std::vector<Print_item> items;
};
// The text font of the pages ("Courier" at a 70th of the page's height): its line height (text
// height and external leading) and character width.
struct Print_font_size {
  int line_h, char_w;
};
Print_font_size Print_font(const Print_device& dc);
// The point lists' pages: each kind's section starts a page, and a page holds at most 50 rows
// (from line 6); the logo at (10, 5) with its rules, the title right of the logo, the column
// titles, the store and unit names at the right, the version and the date and time at the foot.
std::vector<Print_page> Compose_point_lists(const Print_device& dc);
// The screen page: the logo, the store and unit names below it and the version at the right above
// the rules; the display below them in the rectangle the options give (Best Fit also kept inside
// the page's height) with a frame around it; below the display the screen's line (the operator
// screens only) and, while the session window is on, its access type, its two field counts and
// whether it is refreshed on the clock; the date and time at the foot. win_w x win_h: the display
// window's picture.
Print_page Compose_screen_page(const Print_device& dc, const Print_option_state& options, int win_w, int win_h);

// ---- The print job ---------------------------------------------------------------------------------
enum Print_what { PRINT_SCREEN = 0, PRINT_POINTS = 1 };
constexpr int PRINT_COPIES_MAX = 99;
struct Print_result {
  int started = 0;   // the file was made
  int printed = 0;   // pages written (copies included)
  std::string file;  // the file's name in the database folder
};
// The file of a print.
const char* Print_file(int what);
// Runs one print job: the pages of the screen or of the point lists, copies times (1..99), written
// as one PDF file named by Print_file into the database folder. A file that cannot be made shows
// "Unable to start print job" (caption "Error") and prints nothing; a failed write stops the copies
// with "Error Printing!" on the session. Without points nothing is printed (no file; answers 1 with
// nothing printed). Answers 1 when the file was written. Main thread.
int Print_job(int what, int copies, Print_result* result);
// The display window's picture size (the display as the panel shows it).
void Print_window_size(int* w, int* h);
// Whether the screen can be printed: in the desktop display style only (the panel's bitmap styles
// grey Print Screen).
bool Print_screen_enabled();

// Registers the print dialogs' routes ("/shell/print", "/shell/printsetup", "/shell/printoptions",
// "/shell/printout"). Call once at start.
void Print_pages_register();
