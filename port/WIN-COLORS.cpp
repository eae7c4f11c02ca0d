/*
 * Copies the chosen option pair into the drawing pair, so a changed option colour shows only after
 * the next selection.
 */
#include "port/WIN-COLORS.h"

uint32_t crMmiText74 = 0x800000, crMmiBk74 = 0xC0C0C0;
uint32_t crAltText74 = 0xFF0000, crAltBk74 = 0xFFFF00;
uint32_t Lcd_text_color = 0x800000, Lcd_back_color = 0xC0C0C0;

void Select_display_colors(int display_mode) {
  if (display_mode == 0) Lcd_text_color = crMmiText74, Lcd_back_color = crMmiBk74;
  else if (display_mode == 1) Lcd_text_color = crAltText74, Lcd_back_color = crAltBk74;
}
