// Least of the operator interface's services that the phrase table needs until the screen engine
// exists: the display language, screen records named by position, grid records and the
// screen-update byte.
#include "kernel/KERN-SCREEN.h"

uint8_t Mmi_display_language = 0;
Current_screen current_screen = {nullptr, 0};

namespace {
// Until the screen table is built, screen code c is screen c - 7091 of group 0.
struct Screen_table {
  Screen_record rec[7846 - 7092 + 1];
  constexpr Screen_table() : rec{} {
    for (int i = 0; i < 7846 - 7092 + 1; ++i) rec[i] = Screen_record{0, static_cast<uint16_t>(i + 1)};
  }
};
constexpr Screen_table screens;
uint8_t grid_records[2][4];
}  // namespace

const Screen_record* Get_screen_record(unsigned code) {
  if (code < 7092 || code > 7846) return nullptr;
  return &screens.rec[code - 7092];
}

uint8_t* Mmi_grid_record(int which) { return which == 0 || which == 1 ? grid_records[which] : nullptr; }

void Mark_grid(uint8_t* grid) {
  if (grid) grid[0] = 1;
}
