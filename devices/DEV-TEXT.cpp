// Text rules shared by every device file, the library list and user files: normalisation, rows of
// comma-separated fields and the language columns of texts.
#include <cstring>

#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"

int dev_language = 0;

namespace {
bool Lead(char c) { return char_info[uint8_t(c)].cls >= CHAR_CLASS_LEAD; }
bool Line_break(char c) { return c == '\n' || c == '\r'; }
}  // namespace

int Normalize_text_file(char* buf, int length) {
  if (!buf || length <= 0 || buf[0] == 0) {
    if (buf) buf[0] = 0;
    return 0;
  }
  int out = 0;
  int floor = 0;  // blank removal never reaches back before this (end of the last double-byte pair)
  for (int i = 0; i < length; ++i) {
    char c = buf[i];
    if (c == 0) break;
    if (Lead(c)) {
      if (i + 1 >= length || buf[i + 1] == 0) break;  // a lead byte without its second byte
      buf[out++] = c;
      buf[out++] = buf[i + 1];
      ++i;
      floor = out;
      continue;
    }
    if (c == '\t') c = ' ';
    if (c == '\r') {
      if (i + 1 < length && buf[i + 1] == '\n') continue;
      c = '\n';
    }
    if (c == '\n') {
      while (out > floor && buf[out - 1] == ' ') --out;
      buf[out++] = '\n';
      floor = out;
      continue;
    }
    buf[out++] = c;
  }
  while (out > floor && buf[out - 1] == ' ') --out;
  if (out == 0 || buf[out - 1] != '\n') buf[out++] = '\n';
  buf[out] = 0;
  return out;
}

const char* Next_csv_field(char* out, const char* pos, const char* end, int width) {
  out[0] = 0;
  if (!pos) return nullptr;
  const char* p = pos;
  if (p < end && (*p == ',' || *p == '|')) ++p;
  while (p < end && *p == ' ') ++p;
  const char* s = p;
  int n = 0;       // characters (a double-byte pair counts as one)
  int bytes = 0;   // bytes copied
  bool long_text = false;
  while (p < end && *p && !Line_break(*p) && *p != ',' && *p != '|') {
    int len = (Lead(*p) && p + 1 < end && p[1]) ? 2 : 1;
    // The destination holds width bytes and a NUL: a double-byte character that would not fit
    // makes the field long.
    if (n < width && bytes + len <= width) {
      std::memcpy(out + bytes, p, size_t(len));
      bytes += len;
    } else {
      long_text = true;
    }
    ++n;
    p += len;
  }
  out[bytes] = 0;
  if (long_text) {
    char head[51];
    int hl = int(p - s) > 50 ? 50 : int(p - s);
    std::memcpy(head, s, size_t(hl));
    head[hl] = 0;
    Debug_printf("LONG TEXT!: %s%s\n", head, p - s > 50 ? "..." : "");
  }
  return p;
}

const char* Next_row(char* out, const char* pos, const char* end, int width) {
  out[0] = 0;
  if (!pos) return nullptr;
  const char* p = pos;
  while (p < end && *p && *p != '\n') ++p;   // to the end of the current line
  if (p >= end || !*p) return nullptr;
  ++p;
  while (p < end && (*p == ' ' || *p == '\n')) ++p;
  if (p >= end || !*p) return nullptr;
  return Next_csv_field(out, p, end, width);
}

namespace {
// Language positions of the positional form: field k holds language kOrder[k].
constexpr int kOrder[7] = {0, 1, 2, 3, 6, 5, 4};

const char* Line_end(const char* p, const char* end) {
  while (p < end && *p && *p != '\n') ++p;
  return p;
}
}  // namespace

const char* Lang_text_field(char* dest, const char* pos, const char* end, int width, int fallback,
                            const char* item, int number) {
  if (!pos) return nullptr;
  const char* le = Line_end(pos, end);
  const char* bar = static_cast<const char*>(std::memchr(pos, '|', size_t(le - pos)));
  char field[64];
  int want = dev_language;
  bool have_any = false;
  bool got_lang0 = false;
  char lang0[64] = "";
  if (width > 62) width = 62;
  if (bar) {
    const char* close = static_cast<const char*>(std::memchr(bar + 1, '|', size_t(le - bar - 1)));
    const char* stop = close ? close : le;
    const char* p = Next_csv_field(field, bar, stop, width);
    if (field[0]) {
      have_any = true;
      std::strcpy(lang0, field);
      got_lang0 = true;
    }
    if (want != 0) {
      while (p && p < stop && *p == ',') {
        ++p;
        if (p + 1 >= stop || p[1] != ',') {
          char c1 = p < stop ? *p : ' ';
          char c2 = p + 1 < stop ? p[1] : ' ';
          Debug_printf("%s %d: Bad lang char &/or comma (%c%c)!\n", item, number, c1, c2);
          return nullptr;
        }
        int lang = Language_index_of_code(*p);
        p = Next_csv_field(field, p + 1, stop, width);
        if (field[0]) have_any = true;
        if (lang == want) {
          if (field[0]) {
            std::strcpy(dest, field);
            return stop;
          }
          break;
        }
      }
    }
    if (!have_any) {
      Debug_printf("%s %d: No text!\n", item, number);
      return nullptr;
    }
    if ((want == 0 || fallback) && got_lang0) std::strcpy(dest, lang0);
    return stop;
  }
  // Positional form: up to seven fields in language order.
  const char* p = pos;
  for (int k = 0; k < 7 && p < le; ++k) {
    p = Next_csv_field(field, p, le, width);
    if (field[0]) have_any = true;
    if (k == 0 && field[0]) {
      std::strcpy(lang0, field);
      got_lang0 = true;
    }
    if (kOrder[k] == want) {
      if (field[0]) {
        std::strcpy(dest, field);
        return le;
      }
      break;
    }
    if (!p) break;
  }
  if (!have_any) {
    Debug_printf("%s %d: No text!\n", item, number);
    return nullptr;
  }
  if (fallback && got_lang0) std::strcpy(dest, lang0);
  return le;
}
