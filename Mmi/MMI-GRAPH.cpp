// Graphs drawn into the image plane: the schedule bar of a day's switching periods.
#include <initializer_list>

#include "Mmi/MMI-INT.h"

uint16_t bar_sched_start[SCHED_BAR_PERIODS], bar_sched_stop[SCHED_BAR_PERIODS];
int32_t bar_sched_count = 0;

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
  for (int minute : {360, 720, 1080}) Mark(Map_minute(minute));
  for (int i = 0; i < count; ++i) {
    int x1 = Map_minute(starts[i]), x2 = Map_minute(stops[i]);
    if (x2 < x1 + 2) x2 = x1 + 2;
    for (int x = x1; x < x2; ++x) Mark(x);
  }
  // A last period running past midnight shows its part after midnight at the start of the day.
  if (count && window_start == 0 && stops[count - 1] > 1440) {
    int x2 = Map_minute(stops[count - 1] - 1440);
    for (int x = Map_minute(0); x < x2; ++x) Mark(x);
  }
}
