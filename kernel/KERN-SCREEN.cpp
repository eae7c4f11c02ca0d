// The display's shared records: the display language, the screen on display, screen records by code
// and the grid records.
#include "kernel/KERN-SCREEN.h"

uint8_t Mmi_display_language = 0;
Current_screen current_screen = {nullptr, 0};

namespace {
uint8_t grid_records[2][4];
}  // namespace

const Screen_record* Get_screen_record(unsigned code) {
  if (code < SCREEN_CODE_FIRST || code > SCREEN_CODE_LAST) return nullptr;
  return &Mmi_screen_table[code - SCREEN_CODE_FIRST];
}

uint8_t* Mmi_grid_record(int which) { return which == 0 || which == 1 ? grid_records[which] : nullptr; }

void Mark_grid(uint8_t* grid) {
  if (grid) grid[0] = 1;
}
