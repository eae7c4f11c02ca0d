// The session console's output on a terminal whose locale reads UTF-8: the program's texts are in
// the display language's code page (a degree sign is one byte), so each text is converted before
// it is written. A text that already is UTF-8 (the display dump of LCDDUMP) goes out as it is.
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "service/SERVICE.h"

int Console_utf8_text(const char* text, char* out, int capacity) {
  if (!text || !out || capacity < 1) return 0;
  const int len = int(std::strlen(text));
  if (Utf8_is_well_formed(text, size_t(len))) {
    const int n = len < capacity - 1 ? len : capacity - 1;
    std::memcpy(out, text, size_t(n));
    out[n] = '\0';
    return n;
  }
  const int n0 = len < capacity - 1 ? len : capacity - 1;
  std::memcpy(out, text, size_t(n0));
  const int n = Convert_to_utf8(out, n0, capacity - 1, 3);
  out[n < 0 ? 0 : n] = '\0';
  return n < 0 ? 0 : n;
}
