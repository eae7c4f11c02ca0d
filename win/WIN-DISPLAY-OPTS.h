// The desktop display style on the panel page and the Options page of its colours.
#pragma once

struct Screen_buffer;

// Sets the desktop renderer (it draws while the setting LCDstyle is 0) and registers the page
// "/shell/dispopts".
void Display_options_start();
// One character row of the screen drawn through the desktop drawing: its band cleared to the
// display background (not in print), its text runs, its icons and the lines of its image plane.
void Draw_screen_row(const Screen_buffer& s, int row, bool print);
