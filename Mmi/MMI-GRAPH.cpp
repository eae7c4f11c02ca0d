// Graphs drawn into the image plane: the history graph of up to five logged points (analog
// curves over a scale, digital on/off bars in bands), the neutral-zone graph of a suction group and
// the schedule bar of a day's switching periods.
#include <cstdio>
#include <initializer_list>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

// Turns logged samples and schedule minutes into pixel lines: a Graph_line in logical units goes
// through Map_graph_coords with a target and a logical rectangle, and Draw_graph_lines then paints
// it. The logical rectangles of the sample graphs have a negative height, so larger values land
// higher up. Draw_history_graph runs separately for analog and digital points; each run works out
// the same split of the area from the same stored settings, so the two halves fit together. The
// sample graphs also change the phase of entries in the shared Graph_pens while they draw a curve.
uint16_t bar_sched_start[SCHED_BAR_PERIODS], bar_sched_stop[SCHED_BAR_PERIODS];
int32_t bar_sched_count = 0;
int bar_graph_start = 0, bar_graph_end = 0, bar_graph_rows = 1;

// Minutes map linearly onto the width, so a window of 0 to 1440 puts minute 720 in the middle.
// Both arrays must hold count entries; an empty or reversed window leaves the frame alone.
void Draw_schedule_bars(int column, int row, int width, int height, int count, int window_start, int window_end,
                        const uint16_t* starts, const uint16_t* stops, int attribute) {
  Draw_box_px(column * CELL_W + 2, row * CELL_H, width * CELL_W - 2, height * CELL_H, 1, attribute, 0);
  if (window_end <= window_start) return;  // no span to map minutes onto
  const Graph_rect target{column * CELL_W + 2, row * CELL_H, width * CELL_W, height * CELL_H};
  const Graph_rect logical{window_start, CELL_H, window_end - window_start, CELL_H};
  auto Map_minute = [&](int minute) {
    Graph_line l{minute, 0, 0, 0, &target, attribute, 1, nullptr};
    Map_graph_coords(&l, &logical, 1);
    return l.x;
  };
  // A mark one cell tall at the top of the area at pixel column x.
  auto Mark = [&](int x) {
    Graph_line l{x, target.y, 0, CELL_H, &target, attribute, 1, nullptr};
    Draw_graph_lines(&l);
  };
  // Marks at 06:00, 12:00 and 18:00.
  for (int minute : {360, 720, 1080}) Mark(Map_minute(minute));
  for (int i = 0; i < count; ++i) {
    int x1 = Map_minute(starts[i]), x2 = Map_minute(stops[i]);
    // A period covers at least two pixel columns, so one with equal start and stop still shows.
    if (x2 < x1 + 2) x2 = x1 + 2;
    for (int x = x1; x < x2; ++x) Mark(x);
  }
  // A last period running past midnight shows its part after midnight at the start of the day.
  if (count && window_start == 0 && stops[count - 1] > 1440) {
    // A stop of 1500 is 01:00 of the next day, so the columns from minute 0 up to minute 60 are
    // filled.
    int x2 = Map_minute(stops[count - 1] - 1440);
    for (int x = Map_minute(0); x < x2; ++x) Mark(x);
  }
}

// ---- Numbers on the axes ----------------------------------------------------------------------------------
void Draw_axis_number(int value, int column, int y, int wide) {
  // The wide form pads to four characters, which right-aligns the scale figures; the narrow form
  // draws one character, enough for the slot numbers 1 to 5.
  char text[16];
  std::snprintf(text, sizeof text, wide ? "%4d" : "%d", value);
  int chars = wide ? 4 : 1;
  for (int k = 0; k < chars && text[k]; ++k) {
    unsigned row = mmicode_map[static_cast<uint8_t>(text[k])];
    if (row >= GLYPH1_COUNT) row = 0;
    int x0 = (column + k) * CELL_W;
    for (int line = 0; line < CELL_H; ++line) {
      uint8_t bits = Mmi_s1_font[row].image[line];
      // Clear bits write pen 0, so a glyph, even a leading space, wipes what was under it.
      for (int px = 0; px < 8; ++px) Plane_set(x0 + px, y - 5 + line, bits & (0x80 >> px) ? 2 : 0);
    }
  }
}

namespace {

// One line of logical coordinates mapped onto the target: a single segment or a polyline.
void Logical_line(const Graph_rect& target, const Graph_rect& logical, int pen, int x, int y, int dx, int dy) {
  Graph_line l{x, y, dx, dy, &target, pen, 1, nullptr};
  Map_graph_coords(&l, &logical, 1 | 2 | 4 | 8);
  Draw_graph_lines(&l);
}

// The points are x and y in turn, 2 * count values, and the array must be writable because it is
// handed over for mapping.
void Logical_polyline(const Graph_rect& target, const Graph_rect& logical, int pen, int32_t* points, int count) {
  if (count < 2) return;
  Graph_line l{0, 0, 0, 0, &target, pen, count, points};
  Map_graph_coords(&l, &logical, 16 | 32);
  Draw_graph_lines(&l);
}

// The pixel row of a logical y.
int Map_y(const Graph_rect& target, const Graph_rect& logical, int y) {
  Graph_line l{0, y, 0, 0, &target, 0, 1, nullptr};
  Map_graph_coords(&l, &logical, 2);
  return l.y;
}
int Map_x(const Graph_rect& target, const Graph_rect& logical, int x) {
  Graph_line l{x, 0, 0, 0, &target, 0, 1, nullptr};
  Map_graph_coords(&l, &logical, 1);
  return l.x;
}

// A pixel line in a pen.
void Pixels(int x, int y, int dx, int dy, int pen) {
  Graph_line l{x, y, dx, dy, nullptr, pen, 1, nullptr};
  Draw_graph_lines(&l);
}

// Samples below this value are gaps that break a curve; the value itself still counts as data.
constexpr int32_t NO_SAMPLE = -2000000000;
constexpr int HIST_SLOTS = 5, HIST_SAMPLES = 60;

// Calls run(first, last) for each run of two or more consecutive samples for which keep holds.
template <typename Keep, typename Run>
void Each_run(int n, Keep keep, Run run) {
  // With samples 0, 1, 2 and 4 kept out of six, run gets (0, 2) once; sample 4 stands alone and is
  // dropped.
  for (int i = 0; i < n;) {
    if (!keep(i)) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && keep(j + 1)) ++j;
    if (j > i) run(i, j);
    i = j + 1;
  }
}

}  // namespace

// ---- History graph ------------------------------------------------------------------------------------------
void Draw_history_graph(int kind) {
  int view = Db_getval(hist_disp_auto_view) ? 2 : 1;
  int points[HIST_SLOTS];
  bool digital[HIST_SLOTS];
  int a = 0, d = 0;
  for (int k = 0; k < HIST_SLOTS; ++k) {
    int p = Db_getval(hist_disp_dp, k + 1, view);
    // A slot whose point number is outside 1..600 becomes 0 and is skipped by everything below.
    points[k] = p >= 1 && p <= 600 ? p : 0;
    digital[k] = points[k] && Db_getval(hist_ldp_param_type, p) == 2;
    if (points[k]) ++(digital[k] ? d : a);
  }
  if ((kind == 1 && a == 0) || (kind == 0 && d == 0)) return;
  bool under = kind == 0 && a > 0;  // a digital graph under an analog one
  // Both graphs share rows 6 to 19. With two digital points and some analog ones, the analog graph
  // takes rows 6 to 17 and the digital one rows 18 and 19, one row for each digital point.
  int top_row = kind == 1 ? 6 : under ? 20 - d : 6, rows = kind == 1 ? 14 - d : under ? d : 14;
  if (rows < 1) return;
  Clear_cell_area(1, top_row, 38, rows, 2);
  if (under) Draw_box_px(CELL_W, top_row * CELL_H, 38 * CELL_W, rows * CELL_H, 1, 2, 1);
  else Draw_box(1, top_row, 38, rows, 1, 2, 0);
  int n = Db_getval(hist_disp_graph_num_of_samples) & 0xFF;
  // The cap keeps n within samples and xy, which are sized for HIST_SAMPLES.
  if (n > HIST_SAMPLES) n = HIST_SAMPLES;
  int32_t top, range, step;
  if (kind == 1) {
    static const int32_t thresholds[11] = {20, 30, 40, 80, 150, 300, 400, 760, 1500, 3000, 4000};
    static const int32_t steps[11] = {2, 4, 5, 10, 20, 40, 50, 100, 200, 400, 500};
    int32_t low = Db_getval(hist_disp_graph_min), high = Db_getval(hist_disp_graph_max);
    range = high - low;
    step = 1;
    // The last threshold not above the range decides the step: a range of 95 passes 80 but not
    // 150, giving a step of 10.
    for (int i = 0; i < 11; ++i)
      if (thresholds[i] <= range) step = steps[i];
    top = high;
    // The range is rounded up to whole steps by raising the top while the low end stays: 0 to 95
    // in steps of 10 becomes 0 to 100.
    if (range > 0 && range % step) {
      range = (range / step + 1) * step;
      top = low + range;
    }
  } else {
    // Each digital point owns a band 10 units high.
    step = 10;
    range = d * 10;
    top = range;
  }
  // An empty scale or fewer than two samples leave the frame alone.
  if (range <= 0 || n < 2) return;
  const int32_t bottom = top - range;
  const Graph_rect target{CELL_W, top_row * CELL_H, 38 * CELL_W, rows * CELL_H};
  const Graph_rect logical{0, top, n - 1, -range};
  const int left = target.x, right = target.x + target.w - 1;
  const int y_top = target.y, y_bottom = target.y + target.h - 1;
  for (int32_t v = bottom + step; v < top; v += step) {
    int y = Map_y(target, logical, v);
    Pixels(left, y, CELL_W / 2, 0, 2);
    Pixels(right - CELL_W / 2 + 1, y, CELL_W / 2, 0, 2);
    if (kind == 1) Draw_axis_number(v, 2, y, 1);
  }
  int tick = kind == 1 ? CELL_W / 2 : CELL_W / 4;
  for (int t = n - 2; t >= 1; --t) {
    int x = Map_x(target, logical, t);
    Pixels(x, y_bottom - tick + 1, 0, tick, 2);
    // The top edge gets no ticks when an analog graph sits directly above.
    if (!under) Pixels(x, y_top, 0, tick, 2);
  }
  bool frame_model = lcd_desc.model == 1 || lcd_desc.model == 2 || lcd_desc.model == 4;
  // On these models a short stroke in text rows 1 to 5 shows the pen of each used slot.
  for (int k = 0; k < HIST_SLOTS && frame_model; ++k)
    if (points[k]) Pixels(CELL_W, (k + 1) * CELL_H + CELL_H / 2, 2 * CELL_W, 0, digital[k] ? 0 : 3 + k);
  int32_t samples[HIST_SAMPLES];
  int32_t xy[2 * HIST_SAMPLES];
  int band = 0;
  for (int k = 0; k < HIST_SLOTS; ++k) {
    if (!points[k] || digital[k] != (kind == 0)) continue;
    for (int i = 0; i < n; ++i) samples[i] = Db_getval(hist_disp_sample_buf, k + 1, i + 1);
    auto has_data = [&](int i) { return samples[i] >= NO_SAMPLE; };
    int pen = kind == 0 && frame_model ? 0 : 3 + k;
    // The curve starts from phase 0. Afterwards a saved -2 is put back, while any other value
    // becomes -1 rather than what it was.
    int32_t saved_phase = Graph_pens[pen].phase;
    Graph_pens[pen].phase = 0;
    if (kind == 1) {
      int type = Db_getval(hist_ldp_data_type, points[k]);
      bool tenths = type == 2 || type == 15;
      Graph_rect slot_logical = logical;
      // For these types the converted sample is ten times the axis value, so the axis is scaled up
      // to match: 405 lands midway between 40 and 41.
      if (tenths) slot_logical.y *= 10, slot_logical.h *= 10;
      Each_run(n, has_data, [&](int first, int last) {
        int c = 0;
        for (int i = first; i <= last; ++i, ++c) {
          xy[2 * c] = i;
          xy[2 * c + 1] = tenths ? Hist_convert_value(samples[i], points[k]) : samples[i];
        }
        Logical_polyline(target, slot_logical, pen, xy, c);
      });
    } else {
      // Bands are stacked from the bottom: the first digital point is centred on 5, the second on
      // 15.
      int mid = bottom + band * 10 + 5;
      int mid_px = Map_y(target, logical, mid);
      // A thin line runs wherever there is data, so a point that is off differs from a gap.
      Each_run(n, has_data, [&](int first, int last) {
        xy[0] = first, xy[1] = mid, xy[2] = last, xy[3] = mid;
        Logical_polyline(target, logical, pen, xy, 2);
      });
      if (frame_model && d > 1) Draw_axis_number(k + 1, 0, mid_px, 0);
      int thickness = a > 0 ? 4 : 12;
      auto on = [&](int i) { return has_data(i) && samples[i] != 0; };
      // The thick bar covers runs of at least two samples that are not zero, centred on the thin
      // line.
      Each_run(n, on, [&](int first, int last) {
        int x1 = Map_x(target, logical, first) + 1, x2 = Map_x(target, logical, last);
        for (int r = 0; r < thickness; ++r) Pixels(x1, mid_px - thickness / 2 + 1 + r, x2 - x1 + 1, 0, pen);
      });
      ++band;
    }
    Graph_pens[pen].phase = saved_phase == -2 ? -2 : -1;
  }
}

// ---- Neutral zone -------------------------------------------------------------------------------------------
// The samples are read as the 360 of the group's record; a dictionary that keeps fewer reads the
// missing ones as 0.
void Draw_nz_graph(int group) {
  Clear_cell_area(1, 11, 38, 5, 2);
  Draw_box(1, 11, 38, 5, 1, 2, 0);
  if (group < 1 || group > 12) return;
  int32_t z = Db_getval(rfsg_neutral_zone_psi, group), p = Db_getval(rfsg_plus_mult, group);
  int32_t m = Db_getval(rfsg_minus_mult, group);
  // The scale is in tenths of a sample unit. With z 2, p 3 and m 1 it runs from 26 down to -22,
  // with lines at 16, 10, -10 and -12; the two middle ones enclose a zone 2 units wide around
  // zero.
  int32_t top = z * (p + 10), low = -z * (m + 10);
  if (top <= low) return;  // no zone: the frame alone
  const Graph_rect target{CELL_W, 11 * CELL_H, 38 * CELL_W, 5 * CELL_H};
  const Graph_rect logical{0, top, 359, low - top};
  for (int32_t y : {z * (p + 5), z * 5, -z * 5, z * (-5 - m)}) Logical_line(target, logical, 5, 0, y, 359, 0);
  // Static, so this large array stays off the stack; calls share it and must not overlap.
  static int32_t xy[2 * 360];
  for (int i = 0; i < 360; ++i) {
    int32_t v = Db_getval(rfsg_nz_sample, group, i + 1);
    xy[2 * i] = i;
    // The low 16 bits are read as signed, so a stored 65535 plots as -1, which is -10 on this
    // scale.
    xy[2 * i + 1] = static_cast<int16_t>(v) * 10;
  }
  int32_t saved_phase = Graph_pens[3].phase;
  Graph_pens[3].phase = 0;
  Logical_polyline(target, logical, 3, xy, 360);
  Graph_pens[3].phase = saved_phase == -2 ? -2 : -1;
  // The stored cursor counts from 1, the x axis from 0.
  int x = Map_x(target, logical, Db_getval(rfsg_nz_cursor, group) - 1);
  Pixels(x, target.y, 0, target.h, 4);
}

namespace {
void Get_history_graph_anlg() { Draw_history_graph(1); }
void Get_history_graph_digi() { Draw_history_graph(0); }
void Get_neutral_zone_graph() { Draw_nz_graph(cur_dim[DK_SG]); }
// Ties each code to its handler; the handlers take no arguments, so the suction group comes from
// the screen's selection.
constexpr Mmi_code_row graph_rows[] = {MMI_ROW(6107, Get_history_graph_anlg), MMI_ROW(6108, Get_history_graph_digi),
                                       MMI_ROW(6241, Get_neutral_zone_graph)};
}  // namespace
const Mmi_code_rows Graph_rows = {graph_rows, sizeof graph_rows / sizeof graph_rows[0]};
