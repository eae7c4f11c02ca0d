// Lines, boxes and pens: everything beyond text is drawn into the image plane of the current screen
// buffer in the colour indexes of a pen, through a logical-to-pixel mapping, clipped to its target
// rectangle.
#include <initializer_list>

#include "Mmi/MMI-EXT.h"

// Pens 0..28: twelve colour indexes and a phase (-2 solid; -1 or 0..11 patterned: the first pixel
// of a line takes colour phase + 1, colour 0 for -1).
namespace {
// Phase -2 makes Stroke::pixel take colour[0] and leave the pattern position alone.
constexpr Graph_pen Solid(uint8_t c) { return {{c, c, c, c, c, c, c, c, c, c, c, c}, -2}; }
// Repeats the cycle until the twelve places are full: {5, 13, 13} is stored four times over. The
// cycle must not be empty, and its length should divide 12, or the pattern jumps where the
// position wraps.
constexpr Graph_pen Pattern(std::initializer_list<uint8_t> cycle) {
  Graph_pen p{{}, -1};
  int n = 0;
  for (int i = 0; i < 12; ++i) p.colour[i] = *(cycle.begin() + (n++ % cycle.size()));
  return p;
}
}  // namespace

// The position in the table is the pen number. Start and Pen_colour test against this size, so the
// three must change together.
Graph_pen Graph_pens[29] = {
    Solid(8), Solid(1), Solid(2), Solid(3),                    // 0..3
    Pattern({4, 12}), Pattern({5, 13, 13}), Pattern({6, 6, 14, 14}), Pattern({7, 7, 7, 15, 15, 15}),  // 4..7
    Solid(8), Solid(9), Solid(10), Solid(8), Solid(8), Solid(8), Solid(8), Solid(10),  // 8..15
    Solid(8), Solid(8), Solid(1), Solid(5),                    // 16..19
    Pattern({5, 13}), Pattern({5, 13, 13}), Pattern({5, 5, 13, 13}), Pattern({5, 5, 5, 13, 13, 13}),  // 20..23
    Solid(10), Solid(10), Solid(10), Solid(10), Solid(10)};    // 24..28

// Map_graph_coords recognises this rectangle by its address, so a copy with the same numbers does
// not select the cell mapping.
const Graph_rect Screen_cells_rect = {0, 0, 40, 24};

namespace {

// One line or box being drawn: the pen, the pattern position and the clip rectangle.
struct Stroke {
  const Graph_pen* pen;
  int pos;  // next pattern colour
  Graph_rect clip;
  void pixel(int x, int y) {
    // A clipped pixel returns before the pattern moves on, so the pattern starts at the first
    // visible pixel and not at the start of the line.
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
    int colour = pen->phase == -2 ? pen->colour[0] : pen->colour[pos];
    if (pen->phase != -2) pos = (pos + 1) % 12;
    Plane_set(x, y, colour);
  }
  // Draws in a given colour without moving the pattern, which the curved ends need because they
  // mix outline and fill.
  void fixed(int x, int y, int colour) {
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
    Plane_set(x, y, colour);
  }
};

Stroke Start(int pen, const Graph_rect* clip) {
  // An unknown pen number becomes pen 0, which keeps the table access within its 29 entries.
  if (pen < 0 || pen > 28) pen = 0;
  const Graph_pen* p = &Graph_pens[pen];
  // Phase 3 starts at colour 4, phase 11 wraps to colour 0, and -1 also starts at colour 0.
  int pos = p->phase >= 0 && p->phase <= 11 ? (p->phase + 1) % 12 : 0;
  Graph_rect r = clip ? *clip : Graph_rect{0, 0, 320, 240};
  return Stroke{p, pos, r};
}

// (v x size, rounded by half the origin) / extent: the mapping of a length; a coordinate passes
// v - origin.
int32_t Map_value(int32_t v, int32_t origin, int32_t extent, int32_t size) {
  // The product is formed in 64 bits because two 32-bit factors can exceed 32 bits before the
  // division brings the value down.
  int64_t m = int64_t(v) * size;
  int32_t r = (extent < 0 ? -origin : origin) >> 1;
  // The correction follows the sign of the product, so v and -v map to mirrored lengths.
  m += m >= 0 ? r : -r;
  // A zero extent gives 0 instead of a division by zero.
  return extent ? int32_t(m / extent) : 0;
}

// Depth tables of the curved ends (19 columns a row).
using Row19 = uint8_t[19];
// An entry is the depth of a pixel inside the shape, and 0 lies outside it. In the row 0 0 1 2 2 3
// a thickness of 2 gives the 1 and the 2s the pen colour, while the 3 belongs to the fill.
constexpr Row19 table_a[10] = {
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0},
    {0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 0, 0}, {0, 1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 1, 0},
    {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0},
    {0, 1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 1, 0}, {0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 0, 0},
    {0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}};
// Same shape as table_a with the middle row once more, for 11 lines.
constexpr Row19 table_b[11] = {
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0},
    {0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 0, 0}, {0, 1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 1, 0},
    {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0},
    {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0}, {0, 1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 1, 0},
    {0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 0, 0}, {0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}};
// Upper end of a taller box: the last rows are equal, so the curve meets the straight sides.
constexpr Row19 table_c[11] = {
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 4, 3, 3, 2, 1, 0, 0, 0},
    {0, 0, 1, 2, 3, 4, 4, 5, 5, 5, 5, 5, 4, 4, 3, 2, 1, 0, 0}, {0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1, 0, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};
// Lower end, the first ten rows of table_c in reverse order.
constexpr Row19 table_d[10] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1, 0},
    {0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1, 0, 0}, {0, 0, 1, 2, 3, 4, 4, 5, 5, 5, 5, 5, 4, 4, 3, 2, 1, 0, 0},
    {0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 4, 3, 3, 2, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}};

// The two ends of a curved shape from one table, rows from image line y0.
void Curved_ends(Stroke& s, const Row19* table, int rows, int x, int y0, int width, int thickness, int fill) {
  for (int r = 0; r < rows; ++r) {
    auto apply = [&](int column, int px) {
      int v = table[r][column];
      if (v == 0) return;
      if (v <= thickness) s.fixed(px, y0 + r, s.pen->colour[0]);
      else if (fill) s.fixed(px, y0 + r, fill);
    };
    // Columns 1 to 8 form the left end and columns 10 to 17 the right end, which finishes on the
    // box's last pixel column, x + width - 1.
    for (int k = 0; k < 8; ++k) apply(k + 1, x + k);
    for (int k = 0; k < 8; ++k) apply(10 + k, x + width - 8 + k);
    // Columns 0, 9 and 18 come in only when an edge is odd. Columns 0 and 18 hold 0 in the four
    // tables, so in effect just column 9 adds a pixel, on the inner side of an end.
    if (x & 1) apply(0, x - 1), apply(9, x + 8);
    if ((x + width) & 1) apply(9, x + width - 9), apply(18, x + width);
  }
}

}  // namespace

// Rewrites the line in place, so a second call would map it again. Mask bits 1, 2, 4 and 8 select
// x, y, dx and dy; 16 and 32 select the x and y values of the point list.
void Map_graph_coords(Graph_line* line, const Graph_rect* logical, int mask) {
  Graph_rect t = line->target ? *line->target : Graph_rect{0, 0, 320, 240};
  // Once a list bit is set, the single fields stay unmapped even if their bits are set as well.
  bool list = mask & (16 | 32);
  auto each = [&](auto&& fx, auto&& fy, auto&& fdx, auto&& fdy) {
    if (list) {
      for (int i = 0; i < line->count && line->points; ++i) {
        if (mask & 16) line->points[2 * i] = fx(line->points[2 * i]);
        if (mask & 32) line->points[2 * i + 1] = fy(line->points[2 * i + 1]);
      }
      return;
    }
    if (mask & 1) line->x = fx(line->x);
    if (mask & 2) line->y = fy(line->y);
    if (mask & 4) line->dx = fdx(line->dx);
    if (mask & 8) line->dy = fdy(line->dy);
  };
  if (!line->target && logical == &Screen_cells_rect) {
    auto cx = [](int32_t v) { return v * CELL_W; };
    auto cy = [](int32_t v) { return v * CELL_H; };
    each(cx, cy, cx, cy);
    return;
  }
  // Without a logical rectangle, positions only move to the target's corner and lengths stay as
  // they are.
  if (!logical) {
    auto ox = [&](int32_t v) { return v + t.x; };
    auto oy = [&](int32_t v) { return v + t.y; };
    auto same = [](int32_t v) { return v; };
    each(ox, oy, same, same);
    return;
  }
  const Graph_rect& L = *logical;
  // One less than the target size makes the far logical edge fall on the last pixel: with origin
  // 0, extent 100 and a target 101 wide, 100 maps to 100, still inside the clip.
  int W = t.w - (line->target ? 1 : 0), H = t.h - (line->target ? 1 : 0);
  // Positions are taken relative to the logical origin and then moved to the target's corner.
  // Lengths get neither step, so a negative one keeps its direction.
  each([&](int32_t v) { return Map_value(v - L.x, L.x, L.w, W) + t.x; },
       [&](int32_t v) { return Map_value(v - L.y, L.y, L.h, H) + t.y; },
       [&](int32_t v) { return Map_value(v, L.x, L.w, W); }, [&](int32_t v) { return Map_value(v, L.y, L.h, H); });
}

void Draw_graph_lines(Graph_line* line) {
  if (!bAmxStyle || line->count < 1) return;
  Stroke s = Start(line->pen, line->target);
  if (line->count == 1) {
    s.pixel(line->x, line->y);
    // A length counts the starting pixel, so dx = 5 covers x to x + 4. dy is looked at only when
    // dx lies between -1 and 1.
    if (line->dx >= 2) for (int i = 1; i < line->dx; ++i) s.pixel(line->x + i, line->y);
    else if (line->dx <= -2) for (int i = 1; i < -line->dx; ++i) s.pixel(line->x - i, line->y);
    else if (line->dy >= 2) for (int i = 1; i < line->dy; ++i) s.pixel(line->x, line->y + i);
    else if (line->dy <= -2) for (int i = 1; i < -line->dy; ++i) s.pixel(line->x, line->y - i);
    return;
  }
  if (!line->points) return;
  int x = line->points[0], y = line->points[1];
  // The first point is drawn here and the segments below begin one pixel further on. A shared
  // corner is therefore drawn once, and the pattern runs on through it.
  s.pixel(x, y);
  for (int i = 1; i < line->count; ++i) {
    int tx = line->points[2 * i], ty = line->points[2 * i + 1];
    int adx = tx > x ? tx - x : x - tx, ady = ty > y ? ty - y : y - ty;
    int sx = tx > x ? 1 : -1, sy = ty > y ? 1 : -1;
    bool x_major = adx >= ady;
    int big = x_major ? adx : ady, small = x_major ? ady : adx;
    // An error count decides when the shorter direction moves. For 4 across and 2 down it starts
    // at 2, and y steps at the first and third pixels.
    int err = big >> 1;
    // A repeated point gives big = 0 and draws nothing more.
    for (int k = 0; k < big; ++k) {
      if (x_major) x += sx;
      else y += sy;
      err -= small;
      if (err < 1) {
        // The test against the end point stops a stray step: a level segment of length 1 starts
        // with err = 0 and would otherwise leave its line.
        if (x_major && y != ty) y += sy, err += big;
        else if (!x_major && x != tx) x += sx, err += big;
      }
      s.pixel(x, y);
    }
  }
}

void Draw_frame_box(int x, int y, int width, int height, int thickness, int attribute, int type, int option,
                    const char* label) {
  // The box grows up and left while its right and bottom edges stay: x 8 with width 16 becomes x 7
  // with width 17, and the last column is still 23.
  if ((attribute & 0x7F) != 2) x -= 1, y -= 1, width += 1, height += 1;
  // The part left of or above the screen is cut off the size, so the opposite edge does not move.
  if (x < 0) width += x, x = 0;
  if (y < 0) height += y, y = 0;
  if (width > 320) width = 320;
  if (height > 240) height = 240;
  if (!bAmxStyle || width <= 0 || height <= 0) return;
  int pen = attribute == 1 ? 0 : attribute == 18 ? 10 : attribute & 0x7F;
  Stroke s = Start(pen, nullptr);
  // A box narrower than 24 pixels has too little room for the two 8-pixel ends and is drawn as a
  // plain box below.
  if ((type == 2 || type == 3) && width >= 24) {
    for (int i = 0; i < thickness; ++i) {
      // The straight parts leave out 8 columns at either end and 10 lines at top and bottom, which
      // belong to the curves. At a height of 20 or less no side lines are drawn.
      for (int k = 0; k < width - 16; ++k) s.pixel(x + 8 + k, y + i);
      for (int k = 0; k < height - 20; ++k) s.pixel(x + width - 1 - i, y + 10 + k);
      for (int k = 0; k < width - 16; ++k) s.pixel(x + 8 + k, y + height - 1 - i);
      for (int k = 0; k < height - 20; ++k) s.pixel(x + i, y + 10 + k);
    }
    if (type == 2) {
      int fill = attribute == 18 ? s.pen->colour[0] : 0;
      // An odd y goes with 11 rows. A box 10 high at y 20 with attribute 1 has become y 19 and
      // height 11 above, and table_b covers it exactly.
      if (y & 1) Curved_ends(s, table_b, 11, x, y, width, thickness, fill);
      else Curved_ends(s, table_a, 10, x, y, width, thickness, fill);
    } else {
      int fill_c = attribute == 1 ? s.pen->colour[0] : 15;
      // For an even y the count stops table_c one row early; the row left out repeats the one
      // before it.
      Curved_ends(s, table_c, (y & 1) ? 11 : 10, x, y, width, thickness, fill_c);
      Curved_ends(s, table_d, 10, x, y + height - 10, width, thickness, 15);
    }
    return;
  }
  if (thickness < 1) thickness = 1;
  for (int i = 0; i < thickness; ++i) {
    int bx = x + i, by = y + i, bw = width - 2 * i, bh = height - 2 * i;
    // Rings shrink by 2 in both directions, so a thickness of half the smaller side or more fills
    // the box and the loop ends here. Draw_gauge_bar relies on this for its solid bars.
    if (bw <= 0 || bh <= 0) break;
    // Each side stops one pixel short and leaves the corner to the next, so the pattern runs
    // clockwise without doubling: a 5 by 4 box takes 4 + 3 + 4 + 3 = 14 pixels. Type 1 keeps only
    // the first pixel of the top side and stays open there.
    for (int k = 0; k < bw - 1; ++k)
      if (type != 1 || k == 0) s.pixel(bx + k, by);
    for (int k = 0; k < bh - 1; ++k) s.pixel(bx + bw - 1, by + k);
    for (int k = 0; k < bw - 1; ++k) s.pixel(bx + bw - 1 - k, by + bh - 1);
    for (int k = 0; k < bh - 1; ++k) s.pixel(bx, by + bh - 1 - k);
  }
}

void Draw_box_px(int x, int y, int width, int height, int thickness, int attribute, int type) {
  Draw_frame_box(x, y, width, height, thickness, attribute, type, 0, "");
}

// Position and size are in cells; the one-pixel growth in Draw_frame_box is applied after the
// change to pixels.
void Draw_box(int column, int row, int width, int height, int thickness, int attribute, int type) {
  Draw_frame_box(column * CELL_W, row * CELL_H, width * CELL_W, height * CELL_H, thickness, attribute, type, 0, "");
}

void Draw_box_label(int column, int row, int width, int height, int thickness, int attribute, int type, int option,
                    const char* label) {
  Draw_frame_box(column * CELL_W, row * CELL_H, width * CELL_W, height * CELL_H, thickness, attribute, type, option,
                 label);
}

void Draw_gauge_bar(int column, int row, int width, int height, int from, int to, int frame, int attribute) {
  int x = column * CELL_W + 2, y = row * CELL_H + 1, w = width * CELL_W - 3, h = height * CELL_H - 2;
  if (frame) Draw_box_px(x, y, w, h, 1, attribute, 0);
  // from and to are percentages of the bar's length.
  from = from < 0 ? 0 : from > 100 ? 100 : from;
  to = to < 0 ? 0 : to > 100 ? 100 : to;
  if (from >= to) return;
  if (width < height) {
    // The extra pixel keeps a very small range visible, and the next line holds a full range to
    // the bar's length.
    int r = (to - from) * h / 100 + 1;
    if (r > h) r = h;
    int t = r < w / 2 + 2 ? r : w / 2 + 2;
    // An upright bar grows from the bottom: with h = 78, from 0 and to 50, r is 40 and the bar
    // starts 38 lines below y.
    Draw_box_px(x, y + h - r - h * from / 100, w, r, t, attribute, 0);
  } else {
    // The same sum along the width: w = 77 from 25 to 75 gives 38 + 1 = 39 pixels.
    int r = (to - from) * w / 100 + 1;
    if (r > w) r = w;
    int t = r < h / 2 + 2 ? r : h / 2 + 2;
    Draw_box_px(x + w * from / 100 - t / 2 + 1, y - t / 2 + 1, r, height * CELL_H - 3, t, attribute, 0);
  }
}
