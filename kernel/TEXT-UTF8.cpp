// Conversions between the controller's code pages and UTF-8, in place in the caller's buffer.
#include <cstring>

#include "kernel/KERN-TEXT.h"

int Put_utf8_char(char* out, unsigned value) {
  if (value < 0x80) {
    out[0] = (char)value;
    return 1;
  }
  if (value < 0x800) {
    out[0] = (char)(0xC0 | (value >> 6));
    out[1] = (char)(0x80 | (value & 0x3F));
    return 2;
  }
  out[0] = (char)(0xE0 | ((value >> 12) & 0x0F));
  out[1] = (char)(0x80 | ((value >> 6) & 0x3F));
  out[2] = (char)(0x80 | (value & 0x3F));
  return 3;
}

int Convert_from_utf8(char* buf, int length, int capacity) {
  if (length < 0) return -1;
  uint8_t* b = reinterpret_cast<uint8_t*>(buf);
  int i = 0, o = 0;
  if (length > 2 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) i = 3;
  auto is_cont = [&](int k) { return (b[k] & 0xC0) == 0x80; };
  while (i < length) {
    uint8_t c = b[i];
    unsigned v = 0;
    bool bad = false;
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c < 0x80) {
      v = c;
      i += 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (i + 2 > length) break;  // runs past the end: dropped
      if (!is_cont(i + 1)) {
        bad = true;
        i += 1;
      } else {
        v = ((c & 0x1Fu) << 6) | (b[i + 1] & 0x3Fu);
        i += 2;
      }
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (i + 3 > length) break;
      if (!is_cont(i + 1) || !is_cont(i + 2)) {
        bad = true;
        i += 1;
      } else {
        v = ((c & 0x0Fu) << 12) | ((b[i + 1] & 0x3Fu) << 6) | (b[i + 2] & 0x3Fu);
        i += 3;
      }
    } else {
      int skip = (c >= 0xF0 && c <= 0xF7) ? 4 : (c >= 0xF8 && c <= 0xFB) ? 5 : (c == 0xFC || c == 0xFD) ? 6 : 1;
      if (i + skip > length) break;
      bad = true;
      i += skip;
    }
    if (o >= capacity) break;
    if (bad) {
      b[o++] = '~';
      continue;
    }
    if (v < 0x100) {
      b[o++] = char_info[v].cls >= CHAR_CLASS_LEAD ? '~' : (uint8_t)v;
    } else if (v < 0x800) {
      uint8_t group = char_info[v >> 8].block_map;
      uint8_t byte = '~';
      if (group == 1 || group == 2) byte = char_info[v & 0xFF].reverse[group];
      b[o++] = byte;
    } else {
      uint8_t lead = char_info[v >> 8].block_map;
      if (o + 2 > capacity) continue;  // a two-byte result that does not fit is dropped
      if (lead < CHAR_CLASS_LEAD) {
        b[o++] = '~';
        b[o++] = '~';
      } else if ((v & 0xFF) == 0) {
        b[o++] = 0xFF;
        b[o++] = (uint8_t)(v >> 8);
      } else {
        b[o++] = lead;
        b[o++] = (uint8_t)(v & 0xFF);
      }
    }
  }
  return o;
}

int Convert_to_utf8(char* buf, int length, int capacity, int group) {
  if (length < 1 || capacity < 1) return 0;
  if (length > capacity) length = capacity;
  if (group >= 3) group = text_display_group;
  if (group < 0 || group > 2) group = 0;
  uint8_t* b = reinterpret_cast<uint8_t*>(buf);

  // The unread input: first the side buffer, then b[rp .. capacity).
  int rp = capacity - length;
  std::memmove(b + rp, b, length);
  constexpr int SIDE = 100;
  uint8_t side[SIDE];
  int side_head = 0, side_count = 0;
  auto avail = [&]() { return side_count + (capacity - rp); };
  auto peek = [&](int k) -> uint8_t {
    return k < side_count ? side[(side_head + k) % SIDE] : b[rp + (k - side_count)];
  };
  auto consume = [&](int n) {
    while (n-- > 0) {
      if (side_count > 0) {
        side_head = (side_head + 1) % SIDE;
        --side_count;
      } else {
        ++rp;
      }
    }
  };
  int w = 0;
  // Writes bytes at w without overwriting unread input; false when there is no room.
  auto emit = [&](const uint8_t* bytes, int n) {
    if (w + n > capacity) return false;
    while (w + n > rp && rp < capacity) {
      if (side_count == SIDE) return false;
      side[(side_head + side_count) % SIDE] = b[rp++];
      ++side_count;
    }
    std::memcpy(b + w, bytes, n);
    w += n;
    return true;
  };

  if (length >= 3 && peek(0) == 0xEF && peek(1) == 0xBB && peek(2) == 0xBF) {
    uint8_t bom[3] = {0xEF, 0xBB, 0xBF};
    consume(3);
    emit(bom, 3);
  }
  while (avail() > 0) {
    uint8_t c = peek(0);
    unsigned v;
    uint8_t cls = char_info[c].cls;
    if (cls >= CHAR_CLASS_LEAD) {
      if (avail() < 2) break;  // a lead byte at the very end ends the conversion
      uint8_t next = peek(1);
      v = c == 0xFF ? (unsigned)next << 8 : (unsigned)cls * 256 + next;
      consume(2);
    } else {
      unsigned u = char_info[c].unicode[group];
      v = u == 0x20 ? c : u;
      consume(1);
    }
    // 0xFF with a high byte of 0xD8..0xDF would name a surrogate, which UTF-8 cannot carry.
    if (v >= 0xD800 && v <= 0xDFFF) v = '~';
    char out[3];
    int n = Put_utf8_char(out, v);
    if (!emit(reinterpret_cast<uint8_t*>(out), n)) break;
  }
  return w;
}

namespace {
// Length of the well-formed character at s (0 when none); *prefix gets the number of bytes that
// begin one before the sequence breaks (at least 1), which one U+FFFD replaces.
int Utf8_scan(const uint8_t* s, size_t n, int* prefix) {
  *prefix = 1;
  if (n == 0) return 0;
  uint8_t c = s[0];
  if (c < 0x80) return 1;
  int len;
  uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;       // overlong below U+0800
    else if (c == 0xED) hi = 0x9F;  // surrogates U+D800..U+DFFF
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;       // overlong below U+10000
    else if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  for (int k = 1; k < len; ++k) {
    if ((size_t)k >= n) return 0;
    bool ok = k == 1 ? (s[1] >= lo && s[1] <= hi) : (s[k] & 0xC0) == 0x80;
    if (!ok) return 0;
    *prefix = k + 1;
  }
  return len;
}
}  // namespace

int Utf8_char_length(const uint8_t* s, size_t n) {
  int prefix;
  return Utf8_scan(s, n, &prefix);
}

bool Utf8_is_well_formed(const char* text, size_t len) {
  for (size_t i = 0; i < len;) {
    uint64_t word;
    if (len - i >= 8 && (std::memcpy(&word, text + i, 8), (word & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    const int n = Utf8_char_length(reinterpret_cast<const uint8_t*>(text) + i, len - i);
    if (n == 0) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

size_t Utf8_replace_invalid(const char* in, size_t len, char* out) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(in);
  size_t i = 0, o = 0;
  while (i < len) {
    int prefix;
    int n = Utf8_scan(s + i, len - i, &prefix);
    if (n == 0) {
      out[o++] = '\xEF';
      out[o++] = '\xBF';
      out[o++] = '\xBD';
      i += (size_t)prefix;
      continue;
    }
    std::memcpy(out + o, in + i, (size_t)n);
    i += (size_t)n;
    o += (size_t)n;
  }
  return o;
}
