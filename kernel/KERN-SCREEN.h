// The display's shared records that modules below the operator interface read and mark: the
// display language, the screen records by code and the screen on display with its redraw request.
// The screen records are data generated at build time (data/mmi/mkscreens.py);
// the operator interface (Mmi/MMI-EXT.h) builds its screens from them.
#pragma once
#include <cstdint>

// The language index 0..14 of the screens; changed when the operator picks a language.
extern uint8_t Mmi_display_language;

// Screen records (packed in read-only data, one per screen code 7092..7846, sorted by
// group * 10000 + number).
constexpr int SCREEN_CODE_FIRST = 7092;
constexpr int SCREEN_CODE_LAST = 7846;
constexpr int SCREEN_COUNT = SCREEN_CODE_LAST - SCREEN_CODE_FIRST + 1;
struct Screen_record {
  const uint8_t* fixed;     // packed fixed fields (null: none)
  const uint8_t* variable;  // packed variable fields (null: none)
  uint8_t start;            // variable field the cursor starts on when the screen is newly opened
  uint8_t group;            // the screen is named "SCN_%02d_%04d" of group and number
  uint16_t number;
  uint8_t fixed_count;
  uint8_t var_count;
  uint8_t refresh_u;        // 1: the variable fields are redrawn on every refresh pass
  uint8_t access;           // 0 general, 1 setpoint, 2 configuration, 3 refused to all
  const char* title;        // developer title (not shown to the operator)
  uint16_t next_page;       // screen opened by page-down (0 none)
  uint16_t init_code;       // ENF_
  uint16_t key_code;        // KEF_
  uint16_t page_code;       // EXF_
};
extern const Screen_record Mmi_screen_table[SCREEN_COUNT];
// The record of a screen code 7092..7846, or null for any other code.
const Screen_record* Get_screen_record(unsigned code);

// The open screen: its record (current_screen.screen) and the redraw level `update` (the operator
// interface's refresh_mode): 1 refresh, 2 and 3 redraw the variable fields, 4 clear and redraw,
// 5 re-open as a new screen; raised only, cleared by the redraw pass.
struct Current_screen {
  const Screen_record* screen;
  uint8_t update;
};
extern Current_screen current_screen;
