// Bounded text copies and formatting that never cut a two-byte character in half.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/TEXT-FIT.h"

namespace {
// A byte counts as a lead by its class alone, so a trail byte may pass this test too.
inline bool Text_is_lead(uint8_t c) { return char_info[c].cls >= CHAR_CLASS_LEAD; }

// Length after removing a lead byte left alone at the end of a copy cut by its maximum.
int Drop_cut_lead(char* dst, int len) {
  // A last byte outside the lead class needs no walk. One inside it may still be the trail of a
  // whole pair, which only stepping from the start can settle.
  if (len <= 0 || !Text_is_lead((uint8_t)dst[len - 1])) return len;
  int i = 0;
  while (i < len) i += Text_is_lead((uint8_t)dst[i]) ? 2 : 1;
  // The walk passes len only when the last byte is a lead without its trail. With 'A', 'B', lead
  // and len 3, i goes 1, 2, 4, so the lead is dropped and 2 returned.
  if (i > len) {
    dst[--len] = 0;
  }
  return len;
}

// Copies at most max bytes (max <= 0 copies nothing); returns the length and whether src went on.
int Copy_bounded(char* dst, const char* src, int max, bool* cut) {
  // dst needs max + 1 bytes, as the NUL comes on top of max; it is written even for a null src or
  // a max of 0.
  int n = 0;
  if (src) {
    while (n < max && src[n]) {
      dst[n] = src[n];
      ++n;
    }
  }
  dst[n] = 0;
  if (cut) *cut = src && src[n] != 0;
  return n;
}
}  // namespace

int Copy_text(char* dst, const char* src, int max) { return Copy_bounded(dst, src, max, nullptr); }

int Copy_text_mb(char* dst, const char* src, int max) {
  bool cut = false;
  int n = Copy_bounded(dst, src, max, &cut);
  // Only a cut copy is trimmed; a source that itself ends in a lone lead byte is kept as it is.
  return cut ? Drop_cut_lead(dst, n) : n;
}

int Copy_text_pad(char* dst, const char* src, int max) {
  int n = Copy_text_mb(dst, src, max);
  // Clears through dst[max], so all max + 1 bytes are defined and no old text stays behind the
  // new.
  for (int i = n; i <= max; ++i) dst[i] = 0;
  return n;
}

// Returns how many source bytes did not fit: "abcdef" with max 4 copies "abcd" and returns 2.
int Copy_text_rest(char* dst, const char* src, int max) {
  int n = Copy_bounded(dst, src, max, nullptr);
  return src ? (int)std::strlen(src + n) : 0;
}

// The cursor is left on the NUL, so calls can be chained. The NUL may land on end itself, which
// must therefore lie inside the buffer; a null end means no bound. Returns the count of bytes left
// out.
int Append_text(char** cursor, const char* src, const char* end) {
  char* c = *cursor;
  const char* s = src ? src : "";
  while (*s && (!end || c < end)) *c++ = *s++;
  *c = 0;
  *cursor = c;
  return (int)std::strlen(s);
}

// size does not count the NUL, so dst needs size + 1 bytes. The formatted text has precedence and
// the prefix gives way: with size 10, prefix "ABCD" and text "12345678", room is 2 and the result
// is "AB12345678".
char* Format_text_v(char* dst, int size, const char* prefix, const char* fmt, va_list ap) {
  constexpr int LIMIT = 2000;
  if (size > LIMIT) size = LIMIT;
  if (size <= 0) {
    if (dst) dst[0] = 0;
    return dst;
  }
  char formatted[LIMIT + 1];
  formatted[0] = 0;
  if (fmt) std::vsnprintf(formatted, sizeof formatted, fmt, ap);
  int flen = (int)std::strlen(formatted);
  int plen = prefix ? (int)std::strlen(prefix) : 0;
  int room = size - flen;
  if (room < 0) room = 0;
  if (plen > room) plen = room;
  if (plen > 0) std::memcpy(dst, prefix, plen);
  int take = flen < size - plen ? flen : size - plen;
  std::memcpy(dst + plen, formatted, take);
  dst[plen + take] = 0;
  return dst;
}

char* Format_text(char* dst, int size, const char* prefix, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Format_text_v(dst, size, prefix, fmt, ap);
  va_end(ap);
  return dst;
}

int Fit_text_pair(char* dst, const char* left, const char* right, int width, int min_left, int min_right) {
  if (!left) left = "";
  if (!right) right = "";
  if (width < 0) width = 0;
  int L = (int)std::strlen(left);
  int R = (int)std::strlen(right);
  // F is the width of the left field and R that of the right. With width 10, lengths 8 and 9, and
  // minimums 4 and 3, R shrinks to 6 first, then F to 4.
  int F = L > min_left ? L : min_left;
  if (F + R > width) {
    if (min_left + R > width && min_right < R) {
      R = width - min_left;
      if (R < min_right) R = min_right;
      if (R < 0) R = 0;
    }
    if (F + R > width && min_left < F) {
      F = width - R;
      if (F < min_left) F = min_left;
      if (F < 0) F = 0;
    }
  }
  // With room to spare, one blank separates two texts that would otherwise touch.
  if (F + R < width && F == L && L > 0 && left[L - 1] != ' ' && R > 0 && right[0] != ' ') ++F;
  if (F > width) F = width;
  // The copy may come out a byte short when a two-byte character is cut; the blanks after it keep
  // the right text in its column.
  int n = Copy_text_mb(dst, left, L < F ? L : F);
  while (n < F) dst[n++] = ' ';
  int rest = width - F;
  if (rest > R) rest = R;
  n += Copy_text_mb(dst + n, right, rest);
  dst[n] = 0;
  return n;
}

int Compare_nocase(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
  for (;; ++p, ++q) {
    int x = (*p >= 'A' && *p <= 'Z') ? *p + 32 : *p;
    int y = (*q >= 'A' && *q <= 'Z') ? *q + 32 : *q;
    // Once x equals y, a zero means both texts ended together. Null compares as an empty text.
    if (x != y || x == 0) return x - y;
  }
}

char* To_lower(char* text) {
  for (char* p = text; p && *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p + 32);
  return text;
}

char* To_upper(char* text) {
  for (char* p = text; p && *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 32);
  return text;
}

int Append_format_v(char* buf, int size, int len, const char* fmt, va_list ap) {
  if (len >= size - 1) return len;
  const int n = std::vsnprintf(buf + len, size_t(size - len), fmt, ap);
  // vsnprintf returns the length it wanted, so the result is held to what fits: size 10, len 6 and
  // n 8 give 9.
  return n > 0 ? (len + n < size - 1 ? len + n : size - 1) : len;
}

int Append_format(char* buf, int size, int len, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  len = Append_format_v(buf, size, len, fmt, ap);
  va_end(ap);
  return len;
}

int Fit_format(char* out, int size, const char* fmt, ...) {
  if (size <= 0) return 0;
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vsnprintf(out, size_t(size), fmt, ap);
  va_end(ap);
  if (n < 0) {
    out[0] = 0;
    return 0;
  }
  return n < size ? n : Drop_cut_lead(out, size - 1);
}

void Copy_field(char* dst, const char* src, int n) {
  if (n <= 0) return;
  // The bounded scan lets src lack a NUL within its first n bytes.
  const size_t len = src ? strnlen(src, size_t(n)) : 0;
  std::memcpy(dst, src ? src : "", len);
  std::memset(dst + len, 0, size_t(n) - len);
}
