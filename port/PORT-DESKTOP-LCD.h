// The desktop display style (LCDstyle 0): the operator display drawn by the shell in its own
// colours instead of the panel's frame buffer, and the display options kept in the settings file
// (section "74 Options": the display and terminal colours, the history-graph pens, colour or
// monochrome icons, the custom colours of the colour chooser and the display font).
//
// The drawing works on a 640 x 480 canvas of 16 x 20-pixel cells; colours are 0x00BBGGRR.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// ---- Drawing --------------------------------------------------------------------------------------
constexpr int DESK_W = 640, DESK_H = 480, DESK_CELL_W = 16, DESK_CELL_H = 20;
extern uint32_t Lcd_text_color, Lcd_back_color;
// The display colours for the firmware's display mode: the terminal's or the operator screens'.
void Select_lcd_colors(bool service_terminal);

struct Attr_colours {
  uint32_t text, back, line;
};
// The screen colours of attribute row 0..29 (the low 7 bits of attr; other rows give row 0's).
Attr_colours Attr_colour(int attr);

// A character's glyph: 20 rows of 16 bits (bit 15 the leftmost pixel) for the character code
// (a byte, or a two-byte code) drawn in the cell at pixel (x, y). Set by the display's owner.
using Desk_glyph_fn = void (*)(int x, int y, uint16_t code, uint16_t rows[DESK_CELL_H]);
void Desk_set_glyph_source(Desk_glyph_fn fn);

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

// The canvas (row by row, DESK_W x DESK_H colours). Every line counts as written through it.
std::vector<uint32_t>& Desk_canvas();
// Lines [y0, y1) of the canvas, to be written: the pointer is the canvas' first pixel, and only
// those lines count as written (the picture of the canvas indexes again only the lines written).
uint32_t* Desk_canvas_lines(int y0, int y1);
void Desk_clear(uint32_t colour);
// One run of the controller's characters at pixel (x, y), one cell a character. A run of exactly
// 40 (or 38) underscores is a separator: a 3-pixel line across the run in the text colour.
void Draw_text_gdi(int x, int y, const char* text, int length, int attr);
// A box outline: corner style 2 rounded, 3 rounded with filled corner bands, else square; boxes
// narrower than three cells have square corners.
void Draw_box_gdi(const Desk_box_record* box, int corner_style);
// One segment (count 1: horizontal when |dx| >= 2, else vertical when |dy| >= 2, else nothing) or
// a polyline through the points with its last pixel set.
void Draw_lines_gdi(const Desk_line_record* lines);
// Cells cleared to an attribute's background.
void Fill_block_gdi(const Desk_block_record* block);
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
