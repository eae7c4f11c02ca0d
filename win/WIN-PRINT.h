// Printing to files of the database folder: the point lists as text pages, the screen as PNG.
#pragma once
#include <string>

constexpr int PRINT_ROWS_PER_PAGE = 50;

// "No" (phrase 2404), "Send" (3215), "Receive" (2998), "***" for any other broadcast setting.
const char* Bcast_text(int setting);
// The point lists: for each board-point kind in print order (relays, on/off inputs, sensor inputs,
// variable outputs, case controllers, the other networked kinds) with points, pages of at most 50
// rows, each with the kind's title, the store and unit names and the column titles, and at its
// foot the software version and the date and time; form feeds between pages. "" without points.
std::string Print_point_lists_text();
// Writes the point lists to the file (a plain name in the database folder). 1 when written; 0
// without points or when the file cannot be written ("Error Printing!" on the session).
int Print_points(const char* file);
// Writes the display's current picture as PNG and its header (store and unit names, software
// version, date and time) as text. 1 / 0.
int Print_screen(const char* png_file, const char* text_file);
