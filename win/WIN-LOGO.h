// The display window's logo bitmaps: the partner logo ("IDB_MERIDOC", or "IDB_MERIDOC1" and
// "IDB_MERIDOC2" on displays of more than 8 bits a pixel) and the maker logo ("IDB_VELMORA"), each
// a device-independent bitmap of the program with a palette for palette displays. The printed
// pages carry the maker logo.
#pragma once
#include <cstdint>
#include <vector>

// A device-independent bitmap: its header's size, bit count and colour count (0: 2 to the power of
// the bit count for 8 bits or fewer), its colour table (0x00RRGGBB) and its pixels (rows top to
// bottom, each row whole bytes, the leftmost pixel in the high bits).
struct Dib {
  int width = 0, height = 0, bit_count = 0, colours_used = 0;
  std::vector<uint32_t> colour_table;
  std::vector<uint8_t> bits;
};
// The bitmap of the program named so, or null. The maker logo is the large logo icon's one-bit
// bitmap (white background, black ink); this build has no partner logo.
const Dib* Find_logo_resource(const char* name);
// The palette of a bitmap from its colour table: as many entries as the colour count, or 2 to the
// power of the bit count when the count is 0 and the bit count is at most 8; none otherwise (and
// none when the table is shorter).
std::vector<uint32_t> Dib_palette(const Dib& dib);

// A logo as the display window keeps it: whether it was made, its palette (empty: none) and its
// device bitmap (0x00RRGGBB).
struct Logo_bitmap {
  bool loaded = false;
  std::vector<uint32_t> palette;
  int w = 0, h = 0;
  std::vector<uint32_t> px;
};
struct Logo_set {
  int display_bits = 0;
  Logo_bitmap partner[2];   // IDB_MERIDOC1 and IDB_MERIDOC2, or IDB_MERIDOC in [0]
  Logo_bitmap maker;        // IDB_VELMORA
};
extern Logo_set Logo_bitmaps;
// Made when the display window is created, for a display of display_bits bits a pixel (the pages
// are drawn in true colour: 24): the partner logo's palette only on palette displays (8 bits or
// fewer), the maker logo's always; each device bitmap made from its bitmap's colour table and
// pixels. A bitmap the program does not have stays not loaded. Main thread.
void Load_logo_bitmaps(int display_bits);
