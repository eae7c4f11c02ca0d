// Icons: placing an icon's cells on the character screen, rendering each icon cell's slice of the
// bitmap for the display model (transparency, the selected look, the fallback to a one-bit
// bitmap), and whole frames for a caller's bitmap.
#include <algorithm>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"

namespace {

// Bytes a line and lines a cell row of a bitmap kind, per cell of the icon's width.
constexpr int kind_bytes_cell[4] = {1, 4, 2, 16};
// Both tables are indexed by the ICON_ kind constants, so a change to that order must reach both.
constexpr int kind_lines_cell[4] = {10, 10, 20, 20};

// Undoes the base + frame sum that the drawing functions store in a cell. With base 100 and 3
// frames, codes 100 to 102 belong to the icon; a code outside gives null and leaves *icon_code
// untouched.
const Icon_rec* Icon_of_cell(uint16_t code, unsigned* icon_code) {
  unsigned ic = mmicode_map[code];
  const Icon_rec* rec = Get_icon_record(ic);
  if (!rec || code < rec->base || code >= rec->base + rec->frames) return nullptr;
  *icon_code = ic;
  return rec;
}

// First colour of a pen, as the frame colour of a selected icon.
int Pen_colour(int attribute) {
  // The mask drops the selected bit 0x80. Graph_pens has 29 entries, so a higher number takes
  // colour 0 instead of reading past the table.
  int pen = attribute & 0x7F;
  return pen < 29 ? Graph_pens[pen].colour[0] : 0;
}

// The icon of icon_code with *frame brought within its frames, or null when there is none or it
// does not fit on the display drawn `rows` rows high (0: its own height) at column, row and
// pixel_offset.
const Icon_rec* Placed_icon(unsigned icon_code, int* frame, int column, int row, int rows, int pixel_offset) {
  const Icon_rec* ic = Get_icon_record(icon_code);
  if (!ic) return nullptr;
  if (!rows) rows = ic->height;
  // The upper bound goes first, so a record with no frames ends at frame 0 rather than -1.
  if (*frame >= ic->frames) *frame = ic->frames - 1;
  if (*frame < 0) *frame = 0;
  if (pixel_offset <= -CELL_H || pixel_offset >= CELL_H) return nullptr;
  if (column < 0 || column + ic->width > LCD_COLS) return nullptr;
  // An offset spills into one neighbouring row, below when positive and above when negative, and
  // that row must exist too. A 2-row icon at row LCD_ROWS - 2 fits with offset 0 but not with
  // offset 3.
  if (row + rows + (pixel_offset > 0 ? 1 : 0) > LCD_ROWS || row - (pixel_offset < 0 ? 1 : 0) < 0) return nullptr;
  return ic;
}

}  // namespace

// Stores what to show, not its pixels: Render_icon_cell later turns a stored code, icon row and
// icon column into a slice of the picture.
void Draw_icon_at(unsigned icon_code, int frame, int column, int row, int pixel_offset, int attribute,
                  int desktop_option) {
  const Icon_rec* ic = Placed_icon(icon_code, &frame, column, row, 0, pixel_offset);
  if (!ic) return;
  if (!bAmxStyle) {
    // No desktop window draws icons here: the cells still record them below.
  }
  for (int y = 0; y < ic->height; ++y)
    for (int x = 0; x < ic->width; ++x)
      lcd_current->cells[row + y][column + x] =
          Screen_cell{uint16_t(ic->base + frame), uint8_t(y), uint8_t(x), uint8_t(attribute)};
  // Clears the image plane behind the icon, so that lines and boxes drawn there earlier do not
  // stay.
  for (int l = 0; l < ic->height * CELL_H; ++l) {
    int y = row * CELL_H + pixel_offset + l;
    if (y >= 0 && y < 240) std::memset(lcd_current->plane + y * PLANE_BYTES_LINE + column * 4, 0, size_t(ic->width) * 4);
  }
}

void Draw_icon_squeezed(unsigned icon_code, int frame, int column, int row, int pixel_offset, int attribute) {
  // The 1 makes the fit test count a single row instead of the icon's own height.
  const Icon_rec* ic = Placed_icon(icon_code, &frame, column, row, 1, pixel_offset);
  if (!ic) return;
  for (int x = 0; x < ic->width; ++x)
    lcd_current->cells[row][column + x] =
        Screen_cell{uint16_t(ic->base + frame), ICON_ROW_SQUEEZED, uint8_t(x), uint8_t(attribute)};
  for (int l = 0; l < CELL_H; ++l) {
    int y = row * CELL_H + pixel_offset + l;
    if (y >= 0 && y < 240) std::memset(lcd_current->plane + y * PLANE_BYTES_LINE + column * 4, 0, size_t(ic->width) * 4);
  }
}

void Render_icon_cell(Display_desc* d) {
  const Screen_cell* c = d->cell;
  unsigned icon_code = 0;
  const Icon_rec* ic = Icon_of_cell(c->code, &icon_code);
  const bool squeezed = c->icon_row == ICON_ROW_SQUEEZED;
  // A row or column outside the record's size would put the slice outside the frame. The squeezed
  // marker skips the row test because it is not a row number.
  if (!ic || (!squeezed && c->icon_row >= ic->height) || c->icon_col >= ic->width) return;
  const int icon_row = squeezed ? 0 : c->icon_row;
  int frame = c->code - ic->base;
  int attr = (c->attr & 0x7F) < 30 ? c->attr & 0x7F : 0;
  bool selected = c->attr & 0x80;
  int kind = d->model == 1 ? ICON_S1 : d->model == 2 ? ICON_S4 : ICON_L8;
  bool expand = false;
  const uint8_t* bmp = ic->bitmap[kind];
  // A missing colour bitmap falls back to a one-bit one. Its bytes and lines per cell differ, so
  // the offsets below must use src_kind and not kind.
  if (!bmp && d->model == 2) bmp = ic->bitmap[ICON_S1], expand = true;
  if (!bmp && d->model == 4) bmp = ic->bitmap[ICON_L1], expand = true;
  if (!bmp) return;
  int src_kind = expand ? (d->model == 2 ? ICON_S1 : ICON_L1) : kind;
  int bpl = ic->width * kind_bytes_cell[src_kind];
  int lpr = kind_lines_cell[src_kind];
  // Frames lie one after another, and so do the cell rows within a frame. With width 2, height 3,
  // 4 bytes and 10 lines a cell, a line is 8 bytes and a frame 240, so frame 1, row 2, column 1
  // starts at 240 + 160 + 4 = 404.
  const uint8_t* slice = bmp + frame * ic->height * lpr * bpl + icon_row * lpr * bpl + c->icon_col * kind_bytes_cell[src_kind];
  int bg = d->bg_color[attr], fg = d->fg_color[attr];
  int transparent_look = d->model == 4 && Db_getval(syst_use_alt_colors) ? 15 : bg;
  bool top = squeezed || icon_row == 0, bottom = squeezed || icon_row == ic->height - 1;
  bool left = c->icon_col == 0, right = c->icon_col == ic->width - 1;
  int frame_colour = d->ln_color[Pen_colour(attr) & 0x0F];
  for (int l = 0; l < d->lines && l < d->cell_h; ++l) {
    uint8_t* dst = d->dst + l * d->bytes_line;
    // A squeezed picture takes every height-th line of its whole column.
    const int line = squeezed ? std::min(l * ic->height, ic->height * lpr - 1) : l;
    const uint8_t* src = slice + line * bpl;
    int w = d->cell_w;
    for (int x = 0; x < w; ++x) {
      bool on_frame = (top && l == 0) || (bottom && l == d->cell_h - 1) || (left && x == 0) || (right && x == w - 1);
      if (d->model == 1) {
        bool ink = src[x / 8] & (0x80 >> (x % 8));
        // An icon with the invert flag shows selection by swapping ink and ground; the others get
        // an inked edge instead.
        if (selected && ic->invert) ink = !ink;
        else if (selected && on_frame) ink = true;
        uint8_t m = static_cast<uint8_t>(0x80 >> x);
        dst[0] = ink ? dst[0] | m : dst[0] & ~m;
        continue;
      }
      int v;
      if (expand) {
        bool ink = src[x / 8] & (0x80 >> (x % 8));
        v = ink ? fg : transparent_look;
      } else if (d->model == 2) {
        int n = x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4;
        // Index 13 marks a transparent pixel in the four-bit bitmaps, as 0xFF does in the
        // eight-bit ones.
        v = n == 13 ? transparent_look : n;
      } else {
        v = src[x] == 0xFF ? transparent_look : src[x];
      }
      if (selected && on_frame) v = frame_colour;
      if (d->model == 2) {
        uint8_t& b = dst[x / 2];
        // Two pixels share a byte, the even one in the high half, so the neighbour's half is kept.
        b = x & 1 ? static_cast<uint8_t>((b & 0xF0) | v) : static_cast<uint8_t>((b & 0x0F) | v << 4);
      } else {
        dst[x] = static_cast<uint8_t>(v);
      }
    }
  }
}

// Writes one whole frame in the bitmap's own format and returns 1, or returns 0 with dest
// untouched. There is no fallback to another kind here. bytes_line must cover at least the icon's
// bytes a line.
int Render_icon_bitmap(uint8_t* dest, int bytes_line, int kind, unsigned icon_code, int frame, int attribute) {
  const Icon_rec* ic = Get_icon_record(icon_code);
  if (!ic || kind < 0 || kind > 4 || !dest) return 0;
  int k = kind == 1 ? ICON_S1 : kind == 2 ? ICON_S4 : kind == 3 ? ICON_L1 : ICON_L8;
  const uint8_t* bmp = ic->bitmap[k];
  if (!bmp) return 0;
  if (frame >= ic->frames) frame = ic->frames - 1;
  if (frame < 0) frame = 0;
  int attr = (attribute & 0x7F) < 30 ? attribute & 0x7F : 0;
  bool selected = attribute & 0x80;
  const Display_desc& d = lcd_desc;
  // The defaults serve a call made while lcd_desc has no colour tables.
  int bg = d.bg_color ? d.bg_color[attr] : 15;
  int frame_colour = d.ln_color ? d.ln_color[Pen_colour(attr) & 0x0F] : 0;
  int bpl = ic->width * kind_bytes_cell[k];
  int lines = ic->height * kind_lines_cell[k];
  int px = ic->width * (k == ICON_S1 || k == ICON_S4 ? 8 : 16);
  const uint8_t* src = bmp + frame * lines * bpl;
  for (int l = 0; l < lines; ++l) {
    uint8_t* out = dest + l * bytes_line;
    const uint8_t* in = src + l * bpl;
    for (int x = 0; x < px; ++x) {
      // The edge runs round the whole icon, not round single cells.
      bool edge = l == 0 || l == lines - 1 || x == 0 || x == px - 1;
      if (k == ICON_S1 || k == ICON_L1) {
        bool ink = in[x / 8] & (0x80 >> (x % 8));
        if (selected && ic->invert) ink = !ink;
        else if (selected && edge) ink = true;
        uint8_t m = static_cast<uint8_t>(0x80 >> (x % 8));
        out[x / 8] = ink ? out[x / 8] | m : out[x / 8] & ~m;
      } else if (k == ICON_S4) {
        int n = x & 1 ? in[x / 2] & 0x0F : in[x / 2] >> 4;
        int v = n == 13 ? bg : n;
        if (selected && edge) v = frame_colour;
        uint8_t& b = out[x / 2];
        b = x & 1 ? static_cast<uint8_t>((b & 0xF0) | v) : static_cast<uint8_t>((b & 0x0F) | v << 4);
      } else {
        int v = in[x] == 0xFF ? bg : in[x];
        if (selected && edge) v = frame_colour;
        out[x] = static_cast<uint8_t>(v);
      }
    }
  }
  return 1;
}
