// The text editor's character picker and its data, and the error beep of a refused paste
// (MMI-TEXTEDIT.cpp, MMI-TAPDATA.cpp).
#pragma once
#include <cstdint>

#include "kernel/KERN-TEXT.h"

// The multi-tap letter groups of one language: [set][digit key], set 0 upper case, 1 lower case.
// By language; null for the language typed from the character grid.
struct Tap_language {
  const char* group[2][10];
};
extern const Tap_language* const tap_languages[LANG_COUNT];

// The character picker: mode 1 multi-tap, 2 character grid (the two-byte language). Mode 1: set 0
// upper case, 1 lower case; key the digit key last used; pos the index in its group, -1 the digit
// itself. Mode 2: set is the page, key the row (0..13), pos the column (0..13, -1 only the row
// chosen so far).
struct Char_picker_state {
  int mode, set, key, pos;
};
extern Char_picker_state char_picker;

// The grid of mode 2, built when an edit begins: the font's single-byte characters that the
// language may type, in font order, then its two-byte characters; 14 x 14 a page.
constexpr int PICKER_GRID_PAGE = 196;
constexpr int PICKER_GRID_MAX = 1024;
extern uint16_t picker_grid[PICKER_GRID_MAX];
extern int picker_grid_count;

// The desktop's error beep, sounded when a paste skipped characters (null: silent). Every beep is
// also counted in mmi_error_beeps.
extern void (*Mmi_error_beep_hook)();
extern int mmi_error_beeps;
