// The logo bitmaps of the display window, made from the bitmaps the program holds.
#include "win/WIN-LOGO.h"

#include <cstddef>
#include <cstring>

#include "kernel/icodata.h"

Logo_set Logo_bitmaps;

namespace {

constexpr unsigned ICON_VELMORA_BIG = 7011;

// The maker logo: the large logo icon's one-bit bitmap (8 x 10 pixels a cell), 0 the white
// background and 1 the black ink.
Dib Make_maker_logo() {
  Dib d;
  const Icon_rec* ic = Get_icon_record(ICON_VELMORA_BIG);
  if (!ic || !ic->bitmap[ICON_S1]) return d;
  d.width = ic->width * 8, d.height = ic->height * 10, d.bit_count = 1, d.colours_used = 0;
  d.colour_table = {0xFFFFFF, 0x000000};
  d.bits.assign(ic->bitmap[ICON_S1], ic->bitmap[ICON_S1] + size_t(ic->width) * size_t(d.height));
  return d;
}

// The pixel (x, y) of a bitmap as a colour.
uint32_t Dib_pixel(const Dib& d, int x, int y) {
  const size_t row = (size_t(d.width) * size_t(d.bit_count) + 7) / 8;
  const uint8_t* p = d.bits.data() + size_t(y) * row;
  if (d.bit_count == 24) return uint32_t(p[3 * x]) << 16 | uint32_t(p[3 * x + 1]) << 8 | p[3 * x + 2];
  const int per_byte = 8 / d.bit_count;
  const int shift = (per_byte - 1 - x % per_byte) * d.bit_count;
  const unsigned index = (p[x / per_byte] >> shift) & ((1u << d.bit_count) - 1);
  return index < d.colour_table.size() ? d.colour_table[index] : 0;
}

bool Dib_sound(const Dib& d) {
  if (d.width <= 0 || d.height <= 0 || (d.bit_count != 1 && d.bit_count != 4 && d.bit_count != 8 && d.bit_count != 24))
    return false;
  return d.bits.size() >= (size_t(d.width) * size_t(d.bit_count) + 7) / 8 * size_t(d.height);
}

// A device bitmap of a resource with its palette: the bitmap's colours, pixel by pixel.
void Make_device_bitmap(const char* name, std::vector<uint32_t> palette, Logo_bitmap* out) {
  *out = Logo_bitmap{};
  const Dib* d = Find_logo_resource(name);
  if (!d || !Dib_sound(*d)) return;
  out->palette = std::move(palette);
  out->w = d->width, out->h = d->height;
  out->px.resize(size_t(d->width) * size_t(d->height));
  for (int y = 0; y < d->height; y++)
    for (int x = 0; x < d->width; x++) out->px[size_t(y) * size_t(d->width) + size_t(x)] = Dib_pixel(*d, x, y);
  out->loaded = true;
}

std::vector<uint32_t> Palette_of(const char* name) {
  const Dib* d = Find_logo_resource(name);
  return d ? Dib_palette(*d) : std::vector<uint32_t>{};
}

}  // namespace

const Dib* Find_logo_resource(const char* name) {
  static const Dib maker = Make_maker_logo();
  if (name && !std::strcmp(name, "IDB_VELMORA") && maker.width > 0) return &maker;
  return nullptr;
}

std::vector<uint32_t> Dib_palette(const Dib& dib) {
  size_t n = size_t(dib.colours_used);
  if (n == 0 && dib.bit_count >= 1 && dib.bit_count <= 8) n = size_t(1) << dib.bit_count;
  if (n == 0 || dib.colour_table.size() < n) return {};
  return std::vector<uint32_t>(dib.colour_table.begin(), dib.colour_table.begin() + std::ptrdiff_t(n));
}

void Load_logo_bitmaps(int display_bits) {
  Logo_bitmaps.display_bits = display_bits;
  const bool palette_display = display_bits <= 8;
  // The palettes (on a palette display both are realised before the bitmaps are made from them).
  std::vector<uint32_t> partner_palette = palette_display ? Palette_of("IDB_MERIDOC") : std::vector<uint32_t>{};
  std::vector<uint32_t> maker_palette = Palette_of("IDB_VELMORA");
  if (palette_display) {
    Make_device_bitmap("IDB_MERIDOC", partner_palette, &Logo_bitmaps.partner[0]);
    Logo_bitmaps.partner[1] = Logo_bitmap{};
  } else {
    Make_device_bitmap("IDB_MERIDOC1", partner_palette, &Logo_bitmaps.partner[0]);
    Make_device_bitmap("IDB_MERIDOC2", partner_palette, &Logo_bitmaps.partner[1]);
  }
  Make_device_bitmap("IDB_VELMORA", maker_palette, &Logo_bitmaps.maker);
}
