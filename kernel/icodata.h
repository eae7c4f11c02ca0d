// Glyph and icon records of the display fonts.
//
// Single-byte glyphs come in two fonts with the same rows in the same order: 8 x 10 pixels at one
// bit a pixel (one byte a line, bit 7 the leftmost pixel, 1 is ink) for display models 1 and 2,
// and 16 x 20 (two bytes a line) for model 4. A row belongs to font set s (0 Latin, 1 Cyrillic,
// 2 Central European) when bit s of its mask is set. Two-byte characters have 32 x 20 glyphs (four
// bytes a line; the left cell shows bytes 0 and 1 of each line, the right cell bytes 2 and 3);
// models 1 and 2 show every two-byte character with one 16 x 10 placeholder glyph.
// The single-byte fonts and the icon bitmaps are rendered at build time from the DejaVu fonts, the
// two-byte glyphs from a CJK font (data/mmi/mkfont.cpp): record 0 is the placeholder that a
// two-byte character without a glyph shows, records 1 to 751 the characters of the Chinese texts
// and, after them, of the two-byte blocks in code order.
#pragma once
#include <cstdint>

constexpr int GLYPH1_COUNT = 245;   // single-byte glyph rows
constexpr int GLYPH2_COUNT = 752;   // two-byte glyph records
constexpr int ICON_FIRST = 6990;    // icon display codes 6990..7091
constexpr int ICON_LAST = 7091;
constexpr int ICON_COUNT = ICON_LAST - ICON_FIRST + 1;

// 8 x 10 single-byte glyph: set mask, character code, image.
struct Glyph_s1_rec {
  uint8_t set_mask;
  uint8_t code;
  uint8_t image[10];
};
static_assert(sizeof(Glyph_s1_rec) == 12);

// 16 x 20 single-byte glyph: set mask, character code, image.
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

// Bitmaps of an icon, by display type. Bytes of one line cover the icon's whole width; lines run
// top to bottom; frames follow each other.
enum Icon_bitmap_kind : int {
  ICON_S1 = 0,  // 1 bit, 8 x 10 cells: width bytes a line, 10 lines a cell row
  ICON_S4 = 1,  // 4 bits, 8 x 10 cells: width x 4 bytes a line (left pixel high); 13 transparent
  ICON_L1 = 2,  // 1 bit, 16 x 20 cells: width x 2 bytes a line, 20 lines a cell row
  ICON_L8 = 3,  // 8 bits, 16 x 20 cells: width x 16 bytes a line; 0xFF transparent
};

// Icon record: frame f of the icon is shown by character code base + f, so the icon owns the keys
// base .. base + frames - 1 of the glyph index.
struct Icon_rec {
  uint16_t base;    // first character code (0x2001 upwards in code order)
  uint8_t width;    // in character cells
  uint8_t height;
  uint8_t frames;   // 1..3
  uint8_t invert;   // a selected icon is inverted instead of framed on the one-bit displays
  const uint8_t* bitmap[4];  // by Icon_bitmap_kind; null: the icon has no bitmap of that kind
};

// GLYPH1_COUNT rows of each single-byte font (the 16 x 20 font is also Mmi_glyph_records).
extern const Glyph_s1_rec Mmi_s1_font[GLYPH1_COUNT];
extern const Glyph1_rec Mmi_l1_font[GLYPH1_COUNT];
extern const Glyph1_rec* const Mmi_glyph_records;
// The generated two-byte font (Mmi_glyph2_records points at it).
extern const Glyph2_rec Mmi_glyph2_font[GLYPH2_COUNT];
extern const Glyph2_rec* const Mmi_glyph2_records;
// The 16 x 10 placeholder of two-byte characters on models 1 and 2 (two bytes a line).
extern const uint8_t Mmi_glyph2_placeholder[20];
// The generated icon records, by display code from 6990.
extern const Icon_rec Mmi_icon_table[ICON_COUNT];
// The record of an icon code 6990..7091, or null for any other code.
const Icon_rec* Get_icon_record(unsigned code);
