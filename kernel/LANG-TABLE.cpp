// The language table and the character table of the controller's code pages.
//
// Code pages (one byte per character, the two-byte form for Chinese):
//   group 0 (Latin): ASCII and ISO 8859-1 (bytes 0xA0-0xFE).
//   group 1 (Cyrillic): Windows-1251, with the letters U+0412..U+044F moved two places down to
//     0xC0-0xFD (so that 0xFE and 0xFF stay free) and U+0410, U+0411 at 0x01, 0x02.
//   group 2 (Central European): Windows-1250, with U+010C at 0xC0 and U+0154 at 0xC8 (swapped),
//     and the Turkish letters of Windows-1254 in places of letters no language here uses:
//     U+011E/U+011F at 0xD0/0xF0 and U+0130/U+0131 at 0xDE/0xFE.
// Bytes that are no character in any group carry the lead bytes of the two-byte form; 0x08 leads
// block U+4Exx. The supported blocks are general punctuation (U+20xx), CJK symbols (U+30xx),
// fullwidth forms (U+FFxx) and the 37 blocks of CJK ideographs that hold most of the commonly used
// characters; characters of other blocks are written as "~~".
#include <array>
#include <cstring>

#include "kernel/KERN-TEXT.h"

// ================================================================================================
// Language table
// ================================================================================================
// short name, long name, code letter, file code, group, two-byte, glyph codes, list order
const Lang_info lang_info[LANG_COUNT] = {
    {"Eng", "English", 'e', "eng", 0, 0, {0x00, 0x00}, 0},
    {"Spa", "Spanish (Americas)", 'a', "spa", 0, 0, {0xA1, 0xDD}, 4},
    {"Por", "Portuguese (Brazil)", 'b', "por", 0, 0, {0xA2, 0xDE}, 11},
    {"Ger", "German", 'g', "ger", 0, 0, {0xA3, 0xDF}, 5},
    {"Chi", "Chinese", 'c', "chi", 0, 1, {0xA4, 0xE0}, 6},
    {"Dut", "Dutch", 'd', "dut", 0, 0, {0xA5, 0xE1}, 3},
    {"Fre", "French", 'f', "fre", 0, 0, {0xA6, 0xE2}, 12},
    {"Ita", "Italian", 'i', "ita", 0, 0, {0xA7, 0xE3}, 7},
    {"Rus", "Russian", 'r', "rus", 1, 0, {0xA8, 0xE4}, 13},
    {"Esp", "Spanish (Spain)", 's', "esp", 0, 0, {0xA9, 0xE5}, 2},
    {"Prt", "Portuguese (Portugal)", 'p', "prt", 0, 0, {0xAA, 0xE6}, 10},
    {"Cze", "Czech", 'z', "cze", 2, 0, {0xAB, 0xE7}, 8},
    {"Hun", "Hungarian", 'h', "hun", 2, 0, {0xAC, 0xE8}, 9},
    {"Pol", "Polish", 'l', "pol", 2, 0, {0xAD, 0xE9}, 1},
    {"Tur", "Turkish", 't', "tur", 2, 0, {0xAE, 0xEA}, 14},
};

int text_display_group = 0;

int Check_language(int lang) { return lang >= 0 && lang < LANG_COUNT ? lang : 0; }

int Language_index_of_code(char code) {
  for (int i = 0; i < LANG_COUNT; ++i)
    if (lang_info[i].code == code) return i;
  return LANG_NONE;
}

int Language_index_of_name_exact(const char* name) {
  if (!name) return LANG_NONE;
  for (int i = 0; i < LANG_COUNT; ++i)
    if (std::strcmp(lang_info[i].short_name, name) == 0) return i;
  return LANG_NONE;
}

int Language_index_of_name(const char* name) {
  if (!name) return LANG_NONE;
  for (int i = 0; i < LANG_COUNT; ++i)
    if (Compare_nocase(lang_info[i].short_name, name) == 0) return i;
  return LANG_NONE;
}

int List_languages(uint8_t* out, const uint8_t* flags, int flag_value, int lang) {
  int n = 0;
  for (int pos = 0; pos < LANG_COUNT; ++pos) {
    int l = lang_info[pos].list_order;
    if ((flags && flags[l] == flag_value) || l == lang) out[n++] = (uint8_t)l;
  }
  return n;
}

int Language_at(int n, const uint8_t* flags, int flag_value, int lang) {
  uint8_t list[LANG_COUNT];
  int count = List_languages(list, flags, flag_value, lang);
  return n >= 0 && n < count ? list[n] : LANG_NONE;
}

// ================================================================================================
// Character table, built at compile time from the code-page data below
// ================================================================================================
namespace {

constexpr uint16_t NONE = 0;

// Unicode of bytes 0x80..0xFF per group (NONE: no character of the group).
constexpr uint16_t group1_high[128] = {
    // 0x80..0x9F: not used by the Cyrillic page (lead bytes and Central European letters)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0..0xBF (Windows-1251)
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, NONE, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: U+0412..U+044F, then two free bytes
    0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435,
    0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441,
    0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F, NONE, NONE};

constexpr uint16_t group2_high[128] = {
    // 0x80..0x8F
    NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, 0x0160, NONE, 0x015A, 0x0164, 0x017D, 0x0179,
    // 0x90..0x9F
    NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, 0x0161, NONE, 0x015B, 0x0165, 0x017E, 0x017A,
    // 0xA0..0xAF
    0x00A0, NONE, NONE, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD,
    0x00AE, 0x017B,
    // 0xB0..0xBF
    0x00B0, 0x00B1, NONE, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, NONE,
    0x013E, 0x017C,
    // 0xC0..0xCF
    0x010C, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x0154, 0x00C9, 0x0118, 0x00CB, 0x011A,
    0x00CD, 0x00CE, 0x010E,
    // 0xD0..0xDF
    0x011E, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC,
    0x00DD, 0x0130, 0x00DF,
    // 0xE0..0xEF
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B,
    0x00ED, 0x00EE, 0x010F,
    // 0xF0..0xFF
    0x011F, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC,
    0x00FD, 0x0131, NONE};

// Lead bytes of the two-byte form and the Unicode block each one leads.
struct Lead_row {
  uint8_t lead;
  uint8_t block;
};
constexpr Lead_row lead_rows[] = {
    {0x08, 0x4E}, {0x03, 0x4F}, {0x04, 0x50}, {0x0E, 0x51}, {0x0F, 0x52}, {0x10, 0x53}, {0x11, 0x54},
    {0x12, 0x56}, {0x13, 0x57}, {0x14, 0x59}, {0x15, 0x5B}, {0x16, 0x5C}, {0x17, 0x5E}, {0x18, 0x5F},
    {0x19, 0x60}, {0x1A, 0x62}, {0x1B, 0x63}, {0x1C, 0x65}, {0x1D, 0x66}, {0x1E, 0x67}, {0x1F, 0x6B},
    {0x83, 0x6C}, {0x84, 0x6D}, {0x85, 0x6E}, {0x86, 0x75}, {0x87, 0x76}, {0x88, 0x79}, {0x89, 0x7A},
    {0x8B, 0x7E}, {0x90, 0x7F}, {0x91, 0x80}, {0x92, 0x82}, {0x93, 0x8B}, {0x94, 0x8D}, {0x95, 0x8F},
    {0x96, 0x90}, {0x97, 0x95}, {0x98, 0x20}, {0x99, 0x30}, {0x9B, 0xFF},
};

// Letters (beyond ASCII) of each language's alphabet; Russian takes the Cyrillic letters below.
constexpr const char16_t* lang_letters[LANG_COUNT] = {
    u"",                                                              // English
    u"áéíóúüñÁÉÍÓÚÜÑ",                                                // Spanish (Americas)
    u"áâãàçéêíóôõúüÁÂÃÀÇÉÊÍÓÔÕÚÜ",                                    // Portuguese (Brazil)
    u"äöüßÄÖÜ",                                                       // German
    u"",                                                              // Chinese
    u"éëïóöüèÉËÏÓÖÜÈ",                                                // Dutch
    u"àâæçéèêëîïôùûüÿÀÂÆÇÉÈÊËÎÏÔÙÛÜ",                                 // French
    u"àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ",                                          // Italian
    u"",                                                              // Russian
    u"áéíóúüñÁÉÍÓÚÜÑ",                                                // Spanish (Spain)
    u"áâãàçéêíóôõúüÁÂÃÀÇÉÊÍÓÔÕÚÜ",                                    // Portuguese (Portugal)
    u"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ",                                // Czech
    u"áéíóöőúüűÁÉÍÓÖŐÚÜŰ",                                            // Hungarian
    u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ",                                            // Polish
    u"çğıöşüâîûÇĞİÖŞÜÂÎÛ",                                            // Turkish
};

// Base letters for sorting of U+00C0..U+00FF and U+0100..U+017F (' ' for no letter).
constexpr char latin1_plain[] = "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO OUUUUYTY";
constexpr char latin_ext_plain[] =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIJJJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRRSSSSSSSSTTTTTTUUUUUUUU"
    "UUUUWWYYYZZZZZZS";
static_assert(sizeof latin1_plain == 65 && sizeof latin_ext_plain == 129);

constexpr uint16_t Group_unicode(int g, int b) {
  if (b >= 0x20 && b < 0x7F) return (uint16_t)b;
  if (g == 0) return (b >= 0xA0 && b < 0xFF) ? (uint16_t)b : NONE;
  if (g == 1) {
    if (b == 0x01) return 0x0410;
    if (b == 0x02) return 0x0411;
    return b >= 0x80 ? group1_high[b - 0x80] : NONE;
  }
  return b >= 0x80 ? group2_high[b - 0x80] : NONE;
}

constexpr int Group_of_lang(int l) {
  return l == 8 ? 1 : (l >= 11 ? 2 : 0);
}

constexpr bool Is_russian_letter(uint16_t u) { return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451; }

constexpr bool In_alphabet(int lang, uint16_t u) {
  if (lang == 8) return Is_russian_letter(u);
  for (const char16_t* p = lang_letters[lang]; *p; ++p)
    if (*p == u) return true;
  return false;
}

constexpr bool Is_letter(uint16_t u) {
  if (u >= 0xC0 && u <= 0xFF) return u != 0xD7 && u != 0xF7;
  return u >= 0x100 && u < 0x500;
}

constexpr uint8_t Plain_of(uint16_t u, const std::array<std::array<uint16_t, 256>, 3>& uni) {
  if (u >= 'a' && u <= 'z') return (uint8_t)(u - 'a' + 'A');
  if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return (uint8_t)u;
  if (u >= 0xC0 && u <= 0xFF) return (uint8_t)latin1_plain[u - 0xC0];
  if (u >= 0x100 && u < 0x180) return (uint8_t)latin_ext_plain[u - 0x100];
  if (u >= 0x400 && u < 0x460) {
    uint16_t up = u >= 0x450 ? (uint16_t)(u - 0x50) : (u >= 0x430 ? (uint16_t)(u - 0x20) : u);
    for (int b = 0; b < 256; ++b)
      if (uni[1][b] == up) return (uint8_t)b;
  }
  return ' ';
}

constexpr std::array<Char_info, 256> Build_char_table() {
  std::array<Char_info, 256> t{};
  std::array<std::array<uint16_t, 256>, 3> uni{};
  for (int g = 0; g < 3; ++g)
    for (int b = 0; b < 256; ++b) uni[g][b] = Group_unicode(g, b);

  for (int b = 0; b < 256; ++b) {
    Char_info& c = t[b];
    for (int g = 0; g < 3; ++g) c.unicode[g] = uni[g][b] == NONE ? 0x20 : uni[g][b];
    c.reverse[0] = c.reverse[1] = c.reverse[2] = '~';
    c.plain = ' ';
  }
  // Reverse maps: group 0 by U+00xx, group 1 by U+04xx, group 2 by U+01xx.
  for (int b = 0; b < 256; ++b) {
    uint16_t u0 = uni[0][b], u1 = uni[1][b], u2 = uni[2][b];
    if (u0 != NONE && u0 < 0x100) t[u0].reverse[0] = (uint8_t)b;
    if ((u1 & 0xFF00) == 0x0400) t[u1 & 0xFF].reverse[1] = (uint8_t)b;
    if ((u2 & 0xFF00) == 0x0100) t[u2 & 0xFF].reverse[2] = (uint8_t)b;
  }
  t[0x04].block_map = 1;
  t[0x01].block_map = 2;

  // Classes: 0 for NUL and the control bytes of text layout, 1 for 0x7F..0x82, 2 printable.
  for (int b = 0; b < 256; ++b) {
    bool printable = uni[0][b] != NONE || uni[1][b] != NONE || uni[2][b] != NONE;
    t[b].cls = printable ? 2 : 0;
  }
  for (int b = 0x7F; b <= 0x82; ++b) t[b].cls = 1;
  for (const Lead_row& r : lead_rows) {
    t[r.lead].cls = r.block;
    t[r.block].block_map = r.lead;
  }
  t[0xFF].cls = 0xFF;

  // Language masks and sorting forms.
  for (int b = 0; b < 256; ++b) {
    Char_info& c = t[b];
    if (b >= 0x20 && b < 0x7F) {
      c.lang_mask = 0xFFFFFFFFu;
    } else if (c.cls >= CHAR_CLASS_LEAD) {
      c.lang_mask = 1u << 4;
    } else if (c.cls == 2) {
      uint32_t m = 0;
      bool all_symbols = true;
      for (int g = 0; g < 3; ++g) {
        uint16_t u = uni[g][b];
        if (u == NONE) {
          all_symbols = false;
          continue;
        }
        // A Latin-1 symbol with a plain form stays in English texts; the translations of the group
        // write it plain.
        if (g == 0 && u < 0x100 && Plain_symbol_of((uint8_t)u) != u) {
          all_symbols = false;
          m |= 1u;
          continue;
        }
        for (int l = 0; l < LANG_COUNT; ++l) {
          if (Group_of_lang(l) != g) continue;
          if (!Is_letter(u) || In_alphabet(l, u)) m |= 1u << l;
        }
        if (Is_letter(u)) all_symbols = false;
      }
      c.lang_mask = all_symbols ? 0xFFFFFFFFu : m;
    }
    uint16_t pick = NONE;
    for (int g : {0, 2, 1}) {
      uint16_t u = uni[g][b];
      if (u != NONE && (Is_letter(u) || (u < 0x80 && Plain_of(u, uni) != ' '))) {
        pick = u;
        break;
      }
    }
    if (pick != NONE) c.plain = Plain_of(pick, uni);
  }
  return t;
}

}  // namespace

constexpr std::array<Char_info, 256> char_table_built = Build_char_table();
const std::array<Char_info, 256> char_info = char_table_built;

// The rows every user of the table relies on.
static_assert(char_table_built[0x41].unicode[0] == 'A' && char_table_built[0x41].cls == 2);
static_assert(char_table_built[0x41].plain == 'A' && char_table_built[0x61].plain == 'A');
static_assert(char_table_built[0x41].lang_mask == 0xFFFFFFFFu);
static_assert(char_table_built[0xC0].unicode[0] == 0x00C0 && char_table_built[0xC0].unicode[1] == 0x0412 &&
              char_table_built[0xC0].unicode[2] == 0x010C);
static_assert(char_table_built[0xC0].lang_mask == 0xDC4);
static_assert(char_table_built[0x01].unicode[0] == 0x20 && char_table_built[0x01].unicode[1] == 0x0410);
static_assert(char_table_built[0x08].cls == 0x4E && char_table_built[0x4E].block_map == 0x08);
static_assert(char_table_built[0xFF].cls == 0xFF);
static_assert(char_table_built[0x00].cls == 0 && char_table_built[0x05].cls == 0 && char_table_built[0x06].cls == 0 &&
              char_table_built[0x07].cls == 0 && char_table_built[0x09].cls == 0 && char_table_built[0x0A].cls == 0 &&
              char_table_built[0x0D].cls == 0);
static_assert(char_table_built[0x7F].cls == 1 && char_table_built[0x80].cls == 1 && char_table_built[0x81].cls == 1 &&
              char_table_built[0x82].cls == 1);
static_assert(char_table_built[0x04].block_map == 1 && char_table_built[0x01].block_map == 2);
