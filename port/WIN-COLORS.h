// The display colours of the desktop drawing (0x00BBGGRR, red in the low byte): the option colours
// of the operator screens and of the service terminal, and the pair the display draws with now.
#pragma once
#include <cstdint>

extern uint32_t crMmiText74, crMmiBk74;  // operator screens: text 0x800000, background 0xC0C0C0
extern uint32_t crAltText74, crAltBk74;  // service terminal: text 0xFF0000, background 0xFFFF00
extern uint32_t Lcd_text_color, Lcd_back_color;

// Takes the pair of a display mode into Lcd_text_color and Lcd_back_color: 0 the operator screens,
// 1 the service terminal; any other mode (a held display) leaves them.
void Select_display_colors(int display_mode);
