// The display's shared records that modules below the operator interface read and mark: the
// display language, screen records by code, the screen on display with its update request, and the
// grid records. (Bodies that the operator interface does not have yet live in
// kernel/MMI-SCREEN-PLACEHOLDER.cpp.)
#pragma once
#include <cstdint>

// The language index 0..14 of the screens; changed when the operator picks a language.
extern uint8_t Mmi_display_language;

// Compact screen record: the parts other modules read (group byte and 16-bit screen number name
// the screen as "SCN_%02d_%04d").
struct Screen_record {
  uint8_t group;
  uint16_t number;
};
// The record of a screen code 7092..7846, or null for any other code.
const Screen_record* Get_screen_record(unsigned code);

// The screen on display and its update byte: 4 asks for a full redraw on the next pass.
struct Current_screen {
  const Screen_record* screen;
  uint8_t update;
};
extern Current_screen current_screen;

// The display's grid records (0 and 1), or null when the display has none.
uint8_t* Mmi_grid_record(int which);
// Stores 1 in the first byte of the grid record; nothing for null.
void Mark_grid(uint8_t* grid);
