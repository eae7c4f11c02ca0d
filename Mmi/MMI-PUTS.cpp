// The bit-letter text of masks, shared by the configuration screens.
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"

char* Format_mask_text(char* out, int value, int width, const char* letters) {
  if (width > 8) width = 8;
  if (width < 0) width = 0;
  bool plain = letters && int(std::strlen(letters)) >= width;
  for (int i = 0; plain && i < width; ++i)
    if (static_cast<unsigned char>(letters[i]) >= 0x80) plain = false;
  const char* use = plain ? letters : "12345678";
  for (int i = 0; i < width; ++i) out[i] = (value >> i) & 1 ? use[i] : '-';
  out[width] = '\0';
  return out;
}
