// The two-byte glyphs of the display (generated stand-ins), the placeholder that models 1 and 2 show
// for every two-byte character, and the lookups of the generated fonts and icons (kernel/icodata.h).
#include "kernel/icodata.h"

namespace {

// A stand-in 32 x 20 glyph: a frame around the two cells with the character code's bits inside.
constexpr void Draw_standin(uint8_t* image, unsigned code) {
  constexpr int lines = 20, bytes = 4;
  for (int y = 0; y < lines; ++y)
    for (int b = 0; b < bytes; ++b) {
      uint8_t v = 0;
      if (y == 1 || y == lines - 2) v = 0xFF;
      if (b == 0) v = static_cast<uint8_t>((v | 0x40) & 0x7F);
      if (b == bytes - 1) v |= 0x02;
      image[y * bytes + b] = v;
    }
  for (int bit = 0; bit < 16; ++bit) {  // code bits as a 4 x 4 grid of 2 x 2 dots
    if (!(code >> bit & 1)) continue;
    int y = 4 + (bit / 4) * 3, x = 6 + (bit % 4) * 5;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        image[(y + dy) * bytes + (x + dx) / 8] |= static_cast<uint8_t>(0x80 >> ((x + dx) % 8));
  }
}

struct Glyph2_table {
  Glyph2_rec rec[GLYPH2_COUNT];
  constexpr Glyph2_table() : rec{} {
    // Two-byte characters of the Chinese phrases: the lead bytes of blocks U+4Exx, U+4Fxx and
    // U+50xx (0x08, 0x03, 0x04 in the character table).
    constexpr uint8_t leads[] = {0x08, 0x03, 0x04};
    for (int i = 0; i < GLYPH2_COUNT; ++i) {
      rec[i].lead = leads[i / 256];
      rec[i].trail = static_cast<uint8_t>(i % 256);
      Draw_standin(rec[i].image, static_cast<unsigned>(rec[i].lead << 8 | rec[i].trail));
    }
  }
};
constexpr Glyph2_table glyph2;

}  // namespace

const Glyph1_rec* const Mmi_glyph_records = Mmi_l1_font;
const Glyph2_rec* const Mmi_glyph2_records = glyph2.rec;

// Two question marks side by side, one a cell.
const uint8_t Mmi_glyph2_placeholder[20] = {0x00, 0x00, 0x3C, 0x3C, 0x66, 0x66, 0x06, 0x06, 0x0C, 0x0C,
                                            0x18, 0x18, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00};

const Icon_rec* Get_icon_record(unsigned code) {
  if (code < ICON_FIRST || code > ICON_LAST) return nullptr;
  return &Mmi_icon_table[code - ICON_FIRST];
}
