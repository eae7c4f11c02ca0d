// The desktop display style (LCDstyle 0): the operator display drawn by the shell in its own
// colours instead of the panel's frame buffer, and the display options kept in the settings file
// (section "74 Options": the display and terminal colours, the history-graph pens, colour or
// monochrome icons, the custom colours of the colour chooser and the display font).
//
// The drawing works on a canvas of 40 x 24 character cells of the display window's size; colours
// are 0x00BBGGRR.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t COLOUR_BLACK = 0x000000, COLOUR_WHITE = 0xFFFFFF;

// ---- Display options -----------------------------------------------------------------------------
struct Display_options {
  uint32_t mmi_text, mmi_back;   // operator screens
  uint32_t alt_text, alt_back;   // service terminal
  uint32_t graph;                // history-graph plot background
  uint32_t line[5];              // history-graph pens 1..5
  int32_t color_icons;           // 1 colour icons, 0 monochrome
  uint32_t custom[16];           // the colour chooser's custom colours
  char face[32];                 // display font face (at most 31 characters)
  int32_t height, width, weight; // display font
};
extern Display_options Desk_options;
inline constexpr const char* DISPLAY_OPTIONS_SECTION = "74 Options";

// The defaults of a run mode (74 or 82: the display colours differ).
Display_options Display_option_defaults(int run_mode);
// The options from the settings file (missing keys take their defaults); the display colours in use
// become the operator screens'.
void Load_display_options(int run_mode);
// The Default button of the display colours: run mode 74 navy on light grey, 82 on pale green.
void Display_colour_defaults(int run_mode, uint32_t* text, uint32_t* back);
// Apply: the pending values become the live ones and are written (ColorIcons, the operator-screen
// colours under the run mode's keys, crGraph, crLine1..5). The terminal colours are not changed.
void Apply_display_options(int run_mode, const Display_options& pending);
// The 16 custom colours to "cr01".."cr16"; the font to lfFaceName, lfHeight, lfWidth, lfWeight.
void Write_custom_colours();
void Write_font_settings();

// ---- The display font ---------------------------------------------------------------------------------
// The desktop style draws with a fixed-pitch font of the host (FreeType over the font folder the
// build names): the display options' face, height (the character cell's height in pixels), width
// (0: the font's own) and weight (700 and above bold). A face the host lacks is drawn in its first
// fixed-pitch face.
struct Desk_font {
  char face[32];
  int32_t height, width, weight;
};
// The display font of the display options.
Desk_font Lcd_font();
struct Desk_font_metrics {
  int avg_width, max_width, height, ascent, descent, external_leading, internal_leading;
  char face[64];   // the host's face that draws it
};
// The fixed-pitch faces of the host (family names, in name order), for the font chooser.
std::vector<std::string> Desk_font_faces();
// The host's folder the faces are read from.
const char* Desk_font_folder();
// The metrics of a font at its size; false when the host has no fixed-pitch font.
bool Desk_font_measure(const Desk_font& f, Desk_font_metrics* m);
// One character (a UTF-16 code) of the font drawn on a w x h surface of one byte a pixel (1 ink,
// 0 none, rows top to bottom), its cell's top-left corner at (ox, oy). False when the host has no
// fixed-pitch font; a character the font lacks draws the font's own substitute.
bool Desk_font_render(const Desk_font& f, uint32_t code, int w, int h, int ox, int oy, std::vector<uint8_t>* ink);
// Closes the open faces and lets the font library go (the list of faces is kept): the next
// measure or drawing loads it again.  The message loop calls it once the start-up has settled.
void Desk_font_release();

// ---- Drawing --------------------------------------------------------------------------------------
// The panel's 640 x 480 frame (the desktop drawing's input) and its default cell.
constexpr int DESK_W = 640, DESK_H = 480, DESK_CELL_W = 16, DESK_CELL_H = 20;
extern uint32_t Lcd_text_color, Lcd_back_color;
// The display colours for the firmware's display mode: the terminal's or the operator screens'.
void Select_lcd_colors(bool service_terminal);

// The character cells of the desktop drawing, as the display window's size gives them: the cell,
// the display font's own character size and where a glyph sits in its cell. The canvas is 40 x 24
// cells.
struct Lcd_metrics {
  int cell_w, cell_h, font_w, font_h, off_x, off_y;
};
extern Lcd_metrics Lcd_cells;   // 16 x 20 cells at start
// New cells: the canvas takes their size (cleared to the display background).
void Desk_set_cells(const Lcd_metrics& m);
int Desk_w();
int Desk_h();
// Largest canvas (the largest font's cells).
constexpr int DESK_MAX_W = 2048, DESK_MAX_H = 1536;

struct Attr_colours {
  uint32_t text, back, line;
};
// The screen colours of attribute row 0..29 (the low 7 bits of attr; other rows give row 0's).
Attr_colours Attr_colour(int attr);
// The print colour and pen of an attribute row: pen style 0 solid, 1 dotted, 2 dashed.
struct Attr_print {
  uint32_t colour;
  int style, width;
};
Attr_print Attr_print_pen(int attr);

// The controller's character set as the drawing needs it: a byte's class (0 blank, 1 special glyph,
// 2 a character, 3 and more a two-byte character's lead byte, the class its code's high byte) and
// the UTF-16 code it shows in the display language's code page. Set by the display's owner;
// without it the printable ASCII bytes show themselves, 127..130 are special glyphs.
using Desk_charset_fn = int (*)(uint8_t byte, uint16_t* unicode);
void Desk_set_charset(Desk_charset_fn fn);
// The text of a run as UTF-16 codes, one a cell (a two-byte character gives its code then 0):
// class 1 gives '.', class 2 its code, a lead byte followed by a byte its code (the lead 0xFF: the
// second byte x 256), anything else a blank.
std::vector<uint16_t> Desk_text_codes(const char* text, int length);
// A character's glyph: ink (one byte a pixel, rows top to bottom) on a cell_w x cell_h surface,
// drawn by the display font (Lcd_font at the cells' font size) unless a source is set (tests).
using Desk_glyph_fn = void (*)(uint32_t code, int w, int h, std::vector<uint8_t>* ink);
void Desk_set_glyph_source(Desk_glyph_fn fn);
// The special glyphs (127 LEFT, 128 UP, 129 RIGHT, 130 DOWN): 16 x 20 pixels, two bytes a row, from
// the display's own glyph table. Set by the display's owner.
using Desk_special_fn = bool (*)(uint8_t code, uint8_t bits[40]);
void Desk_set_special_source(Desk_special_fn fn);
// An icon's frame as pixels: mono true gives 1 (ink) and 0 (background) at 8 x 10 pixels a cell;
// otherwise colours 0x00BBGGRR at 16 x 20 a cell, with DESK_ICON_BACK and DESK_ICON_TEXT standing for
// the background and text colours. False when there is no such icon (or no colour bitmap).
constexpr uint32_t DESK_ICON_BACK = 0xFF000000u, DESK_ICON_TEXT = 0xFE000000u;
struct Desk_icon_pixels {
  int w = 0, h = 0, w_cells = 0, h_cells = 0;
  std::vector<uint32_t> px;
};
using Desk_icon_fn = bool (*)(uint16_t icon, int frame, bool mono, Desk_icon_pixels* out);
void Desk_set_icon_source(Desk_icon_fn fn);
// Field decoration of the text being drawn (4: pill-shaped backgrounds off the bottom row).
extern int Desk_field_decoration;

struct Desk_line_record {
  int32_t x, y, dx, dy;
  const int32_t* clip;     // {x, y, width, height} or null
  int32_t attr, count;
  const int32_t* points;   // count pairs {x, y}
};
struct Desk_box_record {
  int32_t x, y, width, height, unused, attr, line_width;
};
struct Desk_block_record {
  int32_t x, y, width, height, unused, attr;
};

// The canvas (row by row, Desk_w() x Desk_h() colours; its size changes with Desk_set_cells only).
std::vector<uint32_t>& Desk_canvas();
void Desk_clear(uint32_t colour);
// One run of the controller's characters at pixel (x, y), one cell a character: the background
// (pill-shaped with decoration 4), then the glyphs. A run of exactly 40 (or 38) underscores is a
// separator: a 3-pixel line across the run in the text colour. Special glyphs are drawn last, at
// most 40 of them.
void Draw_text_gdi(int x, int y, const char* text, int length, int attr);
// One special glyph: its 16 x 20 bitmap stretched to the cell (8 x 10 when the cell is smaller than
// that, else at most the cell's height, centred).
void Draw_special_glyph_gdi(uint8_t code, int x, int y, int attr);
// A box outline: corner style 2 rounded, 3 rounded with filled corner bands, else square; boxes
// narrower than three cells have square corners.
void Draw_box_gdi(const Desk_box_record* box, int corner_style);
// One segment (count 1: horizontal when |dx| >= 2, else vertical when |dy| >= 2, else nothing) or
// a polyline through the points with its last pixel set.
void Draw_lines_gdi(const Desk_line_record* lines);
// Cells cleared to an attribute's background.
void Fill_block_gdi(const Desk_block_record* block);
// A block in a colour of its own (the pixels of the display's image plane, scaled to the cells).
void Desk_plane_block(const Desk_block_record& block, uint32_t colour);
// One frame of an icon at (x, y): width cells x cell width by height cells x cell height, less a
// third of a cell in height with fit set, else 0.8 of its height wide; monochrome in the
// attribute's colours in print, with ColorIcons off, or without a colour bitmap. rows, when not 0,
// is the height in cells to draw the icon in instead of its own (an icon squeezed into one row).
void Draw_icon_gdi(uint16_t icon, int frame, int x, int y, int attr, bool fit, int rows = 0);
// The scale value of the history graph ("%4d") left of a grid line at y, in the plot's line colour.
void Draw_graph_value_gdi(int value, int column, int y);
// A surface to draw texts on (the print page, the options' preview).
struct Desk_surface {
  std::vector<uint32_t>* px;
  int w, h;
};
// Formats a text of the controller's character set (at most 2000 characters) and draws it with
// the font in the colour at (x, y) (the cell's top-left corner), transparent. Answers the width
// drawn in pixels.
int Text_out_fmt(const Desk_surface& s, const Desk_font& font, uint32_t colour, int x, int y, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

// Drawing on a surface of its own (the print page, the options' preview) for the lifetime of one
// of these: the drawing lands on the surface (w x h colours, row by row) at the origin (ox, oy), in
// the cells given. In print mode it draws in the print colours (the attribute's print colour on
// its complement; a background only for rows 1 and 18), else in the screen's. The caller may set
// the colours and display options the drawing is to use meanwhile. Its end puts back the whole
// drawing target as it was before: the canvas with its own size, the cells, the display colours
// and the display options. Every pixel is bounded by the surface it lands on (a surface shorter
// than w x h is drawn only as far as it goes).
class Desk_drawing_on {
 public:
  enum Mode { print, screen };
  Desk_drawing_on(std::vector<uint32_t>* surface, int w, int h, const Lcd_metrics& cells, Mode mode, int ox = 0,
                  int oy = 0);
  ~Desk_drawing_on();
  Desk_drawing_on(const Desk_drawing_on&) = delete;
  Desk_drawing_on& operator=(const Desk_drawing_on&) = delete;

 private:
  // What was drawn on before (nullptr: the canvas), with its origin and mode.
  std::vector<uint32_t>* px_;
  int w_, h_, ox_, oy_;
  bool print_;
  Lcd_metrics cells_;
  Display_options options_;
  uint32_t text_, back_;
};
bool Desk_print_mode();

// The canvas as an 8-bit palette picture (palette 0x00RRGGBB). False when it holds more than 256
// colours.
bool Desk_palette_frame(std::vector<uint8_t>* pixels, std::vector<uint32_t>* palette_rgb);

// ---- The panel's picture ----------------------------------------------------------------------------
// What the desktop style's renderer did with the firmware's latest frame.
enum class Desk_render {
  not_mine,    // another display style: the frame is published as it is
  drawn,       // the canvas was drawn (wholly or in part) for the frame
  unchanged,   // nothing the canvas is drawn from changed: it already holds the frame's picture
};
// The desktop style's renderer: draws the canvas for the firmware's latest frame (its pixels as
// Port_lcd_publish gets them).
using Desk_render_fn = Desk_render (*)(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette,
                                       int colours);
void Desk_set_renderer(Desk_render_fn fn);
// Called by the frame publication first: with a renderer set, the canvas drawn for the frame is
// published instead and the answer is true. A frame the renderer finds unchanged publishes
// nothing: the picture published for it stands.
bool Desk_lcd_takes_frame(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours);
