// The placeholder that models 1 and 2 show for every two-byte character, and the lookups of the
// generated fonts and icons (kernel/icodata.h).
#include "kernel/icodata.h"

const Glyph1_rec* const Mmi_glyph_records = Mmi_l1_font;
const Glyph2_rec* const Mmi_glyph2_records = Mmi_glyph2_font;

// Two question marks side by side, one a cell.
const uint8_t Mmi_glyph2_placeholder[20] = {0x00, 0x00, 0x3C, 0x3C, 0x66, 0x66, 0x06, 0x06, 0x0C, 0x0C,
                                            0x18, 0x18, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00};

const Icon_rec* Get_icon_record(unsigned code) {
  if (code < ICON_FIRST || code > ICON_LAST) return nullptr;
  return &Mmi_icon_table[code - ICON_FIRST];
}
