// The on/off text of masks, shared by the operator screens, the configuration screens and the mask
// editor.
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TEXT.h"

// Turns the bits of a number into one character per position, bit 0 first: '-' for a clear bit,
// else its letter or a digit. Letters are used just when their leading run of class 2 characters
// is exactly width long.
bool Mask_letters_fit(const char* letters, int width) {
  int shown = 0;
  while (letters && letters[shown] && char_info[uint8_t(letters[shown])].cls == 2) ++shown;
  return shown == width;
}

char Mask_flag_char(const char* letters, int width, int i) {
  return Mask_letters_fit(letters, width) ? letters[i] : static_cast<char>('1' + i % 8);
}

char* Format_mask_text(char* out, int32_t value, int width, const char* letters) {
  if (width > MASK_TEXT_MAX) width = MASK_TEXT_MAX;
  if (width < 0) width = 0;
  const bool fit = Mask_letters_fit(letters, width);
  for (int i = 0; i < width; ++i) {
    // Shifting by 32 or more would be undefined, so such positions show '-'.
    const bool on = i < 32 && (uint32_t(value) >> i & 1u);
    out[i] = !on ? '-' : fit ? letters[i] : static_cast<char>('1' + i % 8);
  }
  out[width] = '\0';
  return out;
}
