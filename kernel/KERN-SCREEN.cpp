// The display's shared records: the display language, the screen on display and screen records by
// code.
#include "kernel/KERN-SCREEN.h"

uint8_t Mmi_display_language = 0;
Current_screen current_screen = {nullptr, 0};

const Screen_record* Get_screen_record(unsigned code) {
  if (code < SCREEN_CODE_FIRST || code > SCREEN_CODE_LAST) return nullptr;
  return &Mmi_screen_table[code - SCREEN_CODE_FIRST];
}

