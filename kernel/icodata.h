// Glyph and icon records of the display fonts.
//
// Glyph images are 16 x 20 pixels at one bit a pixel (two bytes a line, bit 7 the leftmost pixel,
// 1 is ink) for a single-byte character and 32 x 20 (four bytes a line) for a two-byte character.
// The images here are generated stand-ins (a framed cell marked with the character code) until
// the display fonts are drawn.
#pragma once
#include <cstdint>

constexpr int GLYPH1_COUNT = 259;   // single-byte glyph records
constexpr int GLYPH2_COUNT = 752;   // two-byte glyph records
constexpr int ICON_FIRST = 6990;    // icon display codes 6990..7091
constexpr int ICON_LAST = 7091;
constexpr int ICON_COUNT = ICON_LAST - ICON_FIRST + 1;

// Single-byte glyph: set mask (bit s: the glyph belongs to font set s, 0..2), character code, image.
struct Glyph1_rec {
  uint8_t set_mask;
  uint8_t code;
  uint8_t image[40];
};
static_assert(sizeof(Glyph1_rec) == 42);

// Two-byte glyph: lead byte, trail byte, image.
struct Glyph2_rec {
  uint8_t lead;
  uint8_t trail;
  uint8_t image[80];
};
static_assert(sizeof(Glyph2_rec) == 82);

// Bitmaps an icon has.
constexpr uint8_t ICON_BMP_MONO_SMALL = 0x01;   // 1 bit, 8 x 10 cells
constexpr uint8_t ICON_BMP_COLOR_SMALL = 0x02;  // 4 bits, 8 x 10 cells
constexpr uint8_t ICON_BMP_MONO_LARGE = 0x04;   // 1 bit, 16 x 20 cells
constexpr uint8_t ICON_BMP_COLOR_LARGE = 0x08;  // 8 bits, 16 x 20 cells
constexpr uint8_t ICON_BMP_DEFAULT = ICON_BMP_MONO_SMALL | ICON_BMP_COLOR_SMALL | ICON_BMP_COLOR_LARGE;
constexpr uint8_t ICON_BMP_MONO = ICON_BMP_MONO_SMALL | ICON_BMP_MONO_LARGE;

// Icon record: frame f of the icon is shown by character code base + f, so the icon owns the keys
// base .. base + frames - 1 of the glyph index.
struct Icon_rec {
  uint16_t base;    // first character code (0x2001 upwards in code order)
  uint8_t width;    // in character cells
  uint8_t height;
  uint8_t frames;   // 1..3
  uint8_t invert;   // a selected icon is inverted instead of framed on one-bit displays
  uint8_t bitmaps;  // ICON_BMP_* bits
};

// GLYPH1_COUNT and GLYPH2_COUNT records.
extern const Glyph1_rec* const Mmi_glyph_records;
extern const Glyph2_rec* const Mmi_glyph2_records;
// The record of an icon code 6990..7091, or null for any other code.
const Icon_rec* Get_icon_record(unsigned code);
