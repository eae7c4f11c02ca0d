// The desktop display style on the panel page and the Options page of its colours.
#pragma once

// Sets the desktop renderer (it draws while the setting LCDstyle is 0) and registers the page
// "/shell/dispopts".
void Display_options_start();
