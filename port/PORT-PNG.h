// Palette images as PNG files (the panel's frames, the shell's pictures and printed pages).
#pragma once
#include <cstdint>
#include <string>

// A palette image as a PNG file: pixels as for Port_lcd_publish (1, 4 or 8 bits a pixel, lines top to
// bottom without padding), any size; palette colours 0x00RRGGBB. False when the image is not one it
// can write.
bool Port_png_encode(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours,
                     std::string* out);
