// The XML core's seam to the kernel and database services (see XML-SYS.h). Until those services
// are wired here, this file keeps the values they stand for: the display language, the unit
// settings at their defaults, the largest-reply value, and Latin-1 code-page conversion.
#include "xml/XML-SYS.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
int display_language = 0;
uint32_t web_max_xml_size = 0;

// lang_info: code letter, short name, code-page group.
struct Lang_row {
  char code;
  const char* short_name;
  int cp_group;
};
constexpr Lang_row lang_rows[15] = {
    {'e', "Eng", 0}, {'a', "Spa", 0}, {'b', "Por", 0}, {'g', "Ger", 0}, {'c', "Chi", 0},
    {'d', "Dut", 0}, {'f', "Fre", 0}, {'i', "Ita", 0}, {'r', "Rus", 1}, {'s', "Esp", 0},
    {'p', "Prt", 0}, {'z', "Cze", 2}, {'h', "Hun", 2}, {'l', "Pol", 2}, {'t', "Tur", 0},
};
}  // namespace

int Xsys_display_language() { return display_language; }
void Xsys_set_display_language(int lang) { display_language = (lang >= 0 && lang < 15) ? lang : 0; }
char Xsys_lang_code(int row) { return (row >= 0 && row < 15) ? lang_rows[row].code : 0; }
const char* Xsys_lang_short(int row) { return (row >= 0 && row < 15) ? lang_rows[row].short_name : ""; }
int Xsys_lang_cp_group(int row) { return (row >= 0 && row < 15) ? lang_rows[row].cp_group : 0; }

int Xsys_language_index_of_name(const char* name) {
  for (int i = 0; i < 15; i++) {
    const char* a = lang_rows[i].short_name;
    const char* b = name;
    while (*a && *b && std::tolower(static_cast<unsigned char>(*a)) == std::tolower(static_cast<unsigned char>(*b))) a++, b++;
    if (!*a && !*b) return i;
  }
  return 15;
}

int Xsys_units_pres() { return 1; }
int Xsys_units_temp() { return 3; }
int Xsys_units_lite() { return 20; }
int Xsys_units_time() { return 0; }
int Xsys_units_date() { return 0; }
int Xsys_lite_photo_base() { return 20; }
int Xsys_mis_conv_units(int) { return 0; }
int Xsys_anlg_value_type(int) { return 0; }
int Xsys_value_type_of_pnum(int) { return -1; }

uint32_t Xsys_web_max_xml_size() { return web_max_xml_size; }
void Xsys_store_web_max_xml_size(uint32_t n) { web_max_xml_size = n; }

int Xsys_copy_phrase(char* out, int phrase, int lang, int n) {
  if (n <= 0) return 0;
  out[0] = '\0';
  return 0;
}
int Xsys_list_phrase_id(int, int) { return 0; }
bool Xsys_list_has(int, int) { return false; }

// Latin-1 to UTF-8 in place, stopping at the capacity. A UTF-8 byte-order mark at the start stays.
int Xsys_convert_to_utf8(char* buf, int len, int cap, int group) {
  unsigned char tmp[512];
  if (len < 0) len = 0;
  if (len > static_cast<int>(sizeof tmp)) len = sizeof tmp;
  std::memcpy(tmp, buf, len);
  int o = 0;
  for (int i = 0; i < len; i++) {
    unsigned char c = tmp[i];
    if (c < 0x80) {
      if (o + 1 > cap) break;
      buf[o++] = static_cast<char>(c);
    } else {
      if (o + 2 > cap) break;
      buf[o++] = static_cast<char>(0xC0 | (c >> 6));
      buf[o++] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  if (o < cap) buf[o] = '\0';
  return o;
}

// UTF-8 to Latin-1 in place; a byte-order mark is skipped; '~' for characters beyond Latin-1.
int Xsys_convert_from_utf8(char* buf, int len, int cap) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(buf);
  int i = 0, o = 0;
  if (len >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) i = 3;
  while (i < len && o < cap) {
    unsigned char c = s[i];
    unsigned long v;
    int n;
    if (c < 0x80) v = c, n = 1;
    else if ((c & 0xE0) == 0xC0) v = c & 0x1F, n = 2;
    else if ((c & 0xF0) == 0xE0) v = c & 0x0F, n = 3;
    else if ((c & 0xF8) == 0xF0) v = c & 0x07, n = 4;
    else v = '~', n = 1;
    if (i + n > len) n = len - i, v = '~';
    for (int k = 1; k < n; k++) v = (v << 6) | (s[i + k] & 0x3F);
    i += n;
    buf[o++] = static_cast<char>(v < 0x100 ? v : '~');
  }
  if (o < cap) buf[o] = '\0';
  return o;
}

void Xsys_format_epoch(char* out, int size, uint32_t secs, int date_format, int time_format) {
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  int y = tm.tm_year + 1900, mo = tm.tm_mon + 1, d = tm.tm_mday;
  char date[32];
  switch (date_format) {
    case 1: std::snprintf(date, sizeof date, "%02d/%02d/%04d", d, mo, y); break;
    case 2: std::snprintf(date, sizeof date, "%04d/%02d/%02d", y, mo, d); break;
    default: std::snprintf(date, sizeof date, "%02d/%02d/%04d", mo, d, y); break;
  }
  if (time_format == 1) {
    int h = tm.tm_hour % 12 ? tm.tm_hour % 12 : 12;
    std::snprintf(out, size, "%s %2d:%02d:%02d %s", date, h, tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
  } else {
    std::snprintf(out, size, "%s %02d:%02d:%02d", date, tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
}
