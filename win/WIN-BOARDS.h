// The simulated I/O boards (sensor inputs SI, on/off inputs OI, relay outputs RO) and the
// case-controller view: one state per view, the entry rules of their rows and fields, and the
// text each shows. On this platform the views are pages of the web root (html/boards.htm,
// html/case.htm) served through the shell's page routes; every change runs on the main loop.
#pragma once
#include <cstdint>
#include <string>

// The views of the family. Board kinds are the board-point kinds of the rows.
enum Board_view : int { BOARD_SI = 0, BOARD_OI = 1, BOARD_RO = 2, BOARD_16X = 3, BOARD_VIEWS = 4 };

// Keys the rows and the number fields take (the page sends their names, Board_key_of_name).
enum Board_key : int {
  BK_NONE = 0, BK_SPACE, BK_DOWN, BK_UP, BK_PGDN, BK_PGUP, BK_HOME, BK_END, BK_LEFT, BK_RIGHT,
  BK_ENTER, BK_ESC, BK_TAB, BK_PLUS, BK_MINUS, BK_DIGIT0  // BK_DIGIT0 + d for the digit d
};
// "ArrowDown", "PageUp", "Home", " ", "Enter", "Escape", "Tab", "+", "-", "0".."9", ... (the
// browser's key names); BK_NONE for any other.
int Board_key_of_name(const char* name);

// Scroll-bar requests of an SI or case-controller row.
enum Board_scroll : int { BS_LINE_LEFT, BS_LINE_RIGHT, BS_PAGE_LEFT, BS_PAGE_RIGHT, BS_THUMB, BS_HOME, BS_END };

struct Board_state {
  int open;               // the view is shown (settings key of section "Win 74")
  int board;              // 1..199
  int module;             // 0..11
  int bold;               // bold font flag
  char typed[8][8];       // typed-value text per row (up to 6 characters)
  int pos[8];             // scroll position per row (0..6000), SI and case controller
  char title[64];
};
extern Board_state Board_views[BOARD_VIEWS];

// Settings section and "Win 74" key of a view ("SI8 Simulator" / "SimSIBoard", ...).
const char* Board_section(int view);
const char* Board_open_key(int view);

// The row's point index (0: no point configured there). SI/OI/RO: channel r + 1 of the board
// when the module is 0, else the kind's first module channel (17, 1, 9) + r; case controller:
// 16X point r + 1.
int Board_row_point(int view, int row);

// Sensor values in signed tenths of the operator's display unit.
int32_t Read_si_value_tenths(int idx);
void Write_si_value_tenths(int idx, int32_t tenths);
// Unit label of the point's value (option list 4499).
const char* Si_value_units(int idx);
int Is_pulse_count_point(int idx);
void Write_pulse_count(int idx, int32_t value);
// "%d" for a pulse count, "-%d.%d%s" / "%d.%d%s" with the unit label otherwise.
std::string Si_value_text(int32_t tenths, int pulse, const char* unit);

// A scroll request from position pos: the new position, held to 0..6000 (thumb: the given one).
int Board_scroll_position(int pos, int request, int thumb, int pulse);
// A key typed on a row: digits append, Escape gives "0", + and - toggle a leading '-'; the text
// read as an integer outside -1000..5000 becomes 0. Rewrites the text; answers the value.
int Board_type_key(char* text, int key);
// A key in the board field (lo 1, hi 199) or the module field (0, 11); typed is the field's text
// for Enter. Answers the new number (unchanged for keys that do not change it).
int Board_field_key(int number, int key, const char* typed, int lo, int hi);

// Actions of the views, as the pages ask them (main thread). Answer 1 when something changed.
int Board_toggle_view(int view);                    // opens or closes; opening reads the settings
int Board_set_number(int view, int field, int key, const char* typed);   // field 0 board, 1 module
int Board_row_scroll(int view, int row, int request, int thumb);         // SI, case controller
int Board_row_key(int view, int row, int key);      // typing on an SI or case-controller row
int Board_toggle_channel(int view, int row);        // OI, RO
int Board_set_status(int row, int position);        // case controller's status list
int Board_toggle_bold(int view);
// The view's state and rows as a JSON object for its page.
std::string Board_view_json(int view);
// Opens the views whose "Win 74" key is 1 (start-up); closes the open ones leaving their keys
// (stop).
void Board_views_start();
void Board_views_stop();
