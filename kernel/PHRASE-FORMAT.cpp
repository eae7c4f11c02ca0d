// Checked formatting with phrases used as printf formats: every conversion of the phrase must fit
// the argument given for it, else the phrase is refused.
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-DATA.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Returns 0 when every conversion of fmt takes, in order, an argument of the given kinds (there
// may be more arguments than conversions), else -1. Refused: %n, positional arguments, wide
// characters and texts, long double, unknown conversions, a '%' at the end.
int Check_phrase_format(const char* fmt, const char* kinds, int count) {
  if (!fmt) return -1;
  int used = 0;
  auto take = [&](char want) {
    if (used >= count) return false;
    char have = kinds[used++];
    return have == want || (want == 'p' && have == 's');
  };
  for (const char* p = fmt; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && strchr("-+ #0'", *p)) ++p;
    if (*p == '*') {
      if (!take('i')) return -1;
      ++p;
    } else {
      const char* digits = p;
      while (*p >= '0' && *p <= '9') ++p;
      if (*p == '$' && p != digits) return -1;  // positional argument
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        if (!take('i')) return -1;
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') ++p;
      }
    }
    int longs = 0;
    bool half = false;
    for (;; ++p) {
      if (*p == 'l' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'q')
        ++longs;
      else if (*p == 'h')
        half = true;
      else if (*p == 'L')
        return -1;
      else
        break;
    }
    if (longs > 2 || (longs && half)) return -1;
    switch (*p) {
      case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
        if (!take(longs ? 'l' : 'i')) return -1;
        break;
      case 'c':
        if (longs || !take('i')) return -1;
        break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        if (half || !take('f')) return -1;
        break;
      case 's':
        if (longs || half || !take('s')) return -1;
        break;
      case 'p':
        if (longs || half || !take('p')) return -1;
        break;
      default:  // %n, a '%' at the end, or anything unknown
        return -1;
    }
  }
  return 0;
}

int Format_phrase_checked(char* dst, int size, unsigned phrase, unsigned lang, const char* kinds, int count, ...) {
  if (!dst || size <= 0) return 0;
  if (lang >= LANG_COUNT) lang = 0;
  const char* fmt = Get_phrase_in_lang(phrase, lang);
  if (Check_phrase_format(fmt, kinds, count) != 0 && lang != 0) {
    Debug_printf("Phrase %u (%s) does not fit its arguments (%s); English used\n", phrase,
                 lang_info[lang].short_name, kinds);
    fmt = Get_phrase_in_lang(phrase, 0);
  }
  if (Check_phrase_format(fmt, kinds, count) != 0) {
    Debug_printf("Phrase %u (Eng) does not fit its arguments (%s)\n", phrase, kinds);
    dst[0] = 0;
    return 0;
  }
  va_list ap;
  va_start(ap, count);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = vsnprintf(dst, static_cast<size_t>(size), fmt, ap);
#pragma GCC diagnostic pop
  va_end(ap);
  if (n < 0) {
    dst[0] = 0;
    return 0;
  }
  return n < size ? n : size - 1;
}
