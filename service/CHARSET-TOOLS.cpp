// Character-set tools of the session console: the list of every UTF-16 code the controller's texts
// can show (FONT_FILTER), the table of how often each byte value occurs in each language's phrases
// (ASCIIUSAGE), and the font-table generators that render the character set with the desktop
// display font (S1_ASCII, L1_ASCII, L1_ASIAN).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/KERNEL.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"

namespace {

constexpr const char* FONT_FILTER_FILE = "/make740/fontfilt.txt";
constexpr unsigned UNICODE_CODES = 0xFFFF;  // 0x0000..0xFFFE
constexpr int PHRASE_LAST = PHRASE_COUNT - 1;

// Calls visit(u) with the UTF-16 code of every two-byte character of a phrase text: a byte of
// class 3 or more followed by a byte that is not NUL. Its code is the second byte x 256 after the
// lead byte 0xFF, else class x 256 + the second byte.
template <typename Visit>
void For_each_two_byte(const char* text, Visit visit) {
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
    const uint8_t cls = char_info[*p].cls;
    if (cls < CHAR_CLASS_LEAD || !p[1]) continue;
    visit(*p == 0xFF ? unsigned(p[1]) << 8 : unsigned(cls) << 8 | p[1]);
    ++p;
  }
}

// Marks the code of every two-byte character in the phrases of the two-byte languages; answers
// how many codes it marked first.
int Mark_two_byte_codes(std::vector<uint8_t>& found) {
  int count = 0;
  for (int lang = 1; lang < LANG_COUNT; ++lang) {
    if (!lang_info[lang].two_byte) continue;
    for (int code = 0; code <= PHRASE_LAST; ++code)
      For_each_two_byte(Get_phrase_in_lang(unsigned(code), unsigned(lang)), [&](unsigned u) {
        if (u < UNICODE_CODES && !found[u]) found[u] = 1, ++count;
      });
  }
  return count;
}

// The font generators render with the desktop display font of the desktop drawing mode (display
// model 0). This program always draws the display as one of the bitmap models (a setting of 0
// becomes model 4 at start), so they refuse.
bool Refuse_font_tool(const char* word) {
  Session_printf("ERROR: %s can only be run from Windows (non-AMX) mode.\n", word);
  return false;
}

}  // namespace

bool Make_font_filter() {
  Fs_mkdir("/make740");
  const Fs_handle f = Fs_open_create(FONT_FILTER_FILE, FS_O_WRONLY | FS_O_TRUNC);
  if (f < 0) {
    Session_printf("ERROR: Could not create %s\n", FONT_FILTER_FILE);
    return false;
  }
  std::vector<uint8_t> found(UNICODE_CODES, 0);
  int groups[3] = {1, 0, 0};  // the blank counts for the Latin group
  found[0x20] = 1;
  for (int g = 0; g < 3; ++g)
    for (int c = 0; c < 256; ++c) {
      const unsigned u = char_info[size_t(c)].unicode[g];
      if (u == 0x20 || u >= UNICODE_CODES || found[u]) continue;
      found[u] = 1;
      ++groups[g];
    }
  const int asian = Mark_two_byte_codes(found);
  std::string text;
  for (unsigned u = 0; u < UNICODE_CODES; ++u) {
    if (!found[u]) continue;
    char line[16];
    std::snprintf(line, sizeof line, "0x%04x\n", u);
    text += line;
  }
  Fs_write(f, text.data(), int(text.size()));
  Fs_close(f);
  Session_printf("%s created; Alph0=%d; Alph1=%d; Alph2=%d; Asian=%d\n", FONT_FILTER_FILE, groups[0], groups[1],
                 groups[2], asian);
  return true;
}

bool Print_ascii_usage() {
  // usage[byte][language][0 single or lead byte, 1 second byte of a two-byte character]
  std::vector<uint32_t> usage(256 * LANG_COUNT * 2, 0);
  auto at = [&](int b, int k, int kind) -> uint32_t& { return usage[(size_t(b) * LANG_COUNT + size_t(k)) * 2 + size_t(kind)]; };
  for (int k = 0; k < LANG_COUNT; ++k)
    for (int code = 1; code < PHRASE_LAST; ++code)
      for (const uint8_t* p = reinterpret_cast<const uint8_t*>(Get_phrase_in_lang(unsigned(code), unsigned(k))); *p;
           ++p) {
        ++at(*p, k, 0);
        if (lang_info[k].two_byte && char_info[*p].cls >= CHAR_CLASS_LEAD && p[1]) ++at(*++p, k, 1);
      }
  std::string head = "Dec Hex Chr", rule = "--- --- ---";
  for (int k = 0; k < LANG_COUNT; ++k) {
    char col[16];
    std::snprintf(col, sizeof col, "   %-3.3s", lang_info[k].short_name);
    head += col;
    rule += " -----";
    if (lang_info[k].two_byte) head += "   mc2", rule += " -----";
  }
  Session_printf("%s\n%s\n", head.c_str(), rule.c_str());
  for (int e = 0; e < 256; ++e) {
    const Char_info& ci = char_info[size_t(e)];
    char line[400];
    int n;
    if (ci.cls < CHAR_CLASS_LEAD) {
      // The character as the session shows it: its Latin-group code in UTF-8.
      char shown[8] = " ";
      const unsigned u = ci.unicode[0];
      if (u != 0x20 && u >= 0x20) {
        if (u < 0x80) shown[0] = char(u), shown[1] = 0;
        else if (u < 0x800) shown[0] = char(0xC0 | u >> 6), shown[1] = char(0x80 | (u & 0x3F)), shown[2] = 0;
        else
          shown[0] = char(0xE0 | u >> 12), shown[1] = char(0x80 | ((u >> 6) & 0x3F)), shown[2] = char(0x80 | (u & 0x3F)),
          shown[3] = 0;
      }
      n = std::snprintf(line, sizeof line, "%3d  %2X  %s ", e, e, shown);
    } else {
      n = std::snprintf(line, sizeof line, "%3d  %2X x%2X", e, e, ci.cls);
    }
    for (int k = 0; k < LANG_COUNT && n < int(sizeof line) - 16; ++k) {
      n += std::snprintf(line + n, sizeof line - size_t(n), "%6u", at(e, k, 0));
      if (lang_info[k].two_byte) n += std::snprintf(line + n, sizeof line - size_t(n), "%6u", at(e, k, 1));
    }
    Session_printf("%s\n", line);
  }
  return true;
}

bool Make_s1_ascii() { return Refuse_font_tool("S1_ASCII"); }
bool Make_l1_ascii() { return Refuse_font_tool("L1_ASCII"); }
bool Make_l1_asian() { return Refuse_font_tool("L1_ASIAN"); }
