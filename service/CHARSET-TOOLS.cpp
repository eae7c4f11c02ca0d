// Character-set tools of the session console: the list of every UTF-16 code the controller's texts
// can show (FONT_FILTER), the table of how often each byte value occurs in each language's phrases
// (ASCIIUSAGE), and the font-table generators that render the character set with the desktop
// display font (S1_ASCII, L1_ASCII, L1_ASIAN). The long ones show their progress on the session's
// command line and stop when ESC is typed in the session window.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/KERNEL.h"
#include "kernel/icodata.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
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

// The font generators draw the character set with the display font of the desktop drawing mode
// (the setting LCDstyle 0), as the display options choose it, at the glyph offset the display
// window's cells give.
bool Refuse_font_tool(const char* word) {
  Session_printf("ERROR: %s can only be run from Windows (non-AMX) mode.\n", word);
  return false;
}

// The glyph row of byte c in code-page group g (both single-byte fonts share the row order).
unsigned Glyph_row(int g, int c) {
  const unsigned row = mmicode_map[g * 256 + c];
  return row < GLYPH1_COUNT ? row : 0;
}

// A UTF-16 code drawn with the display font, white on black, on a w x h one-bit surface: rows of
// (w + 7) / 8 bytes, the leftmost pixel the most significant bit.
std::vector<uint8_t> Render_glyph(uint32_t code, int w, int h) {
  std::vector<uint8_t> ink, out(size_t((w + 7) / 8) * size_t(h), 0);
  Desk_font_render(Lcd_font(), code, w, h, Lcd_cells.off_x, Lcd_cells.off_y, &ink);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ink.size() == size_t(w) * size_t(h) && ink[size_t(y) * size_t(w) + size_t(x)])
        out[size_t(y) * size_t((w + 7) / 8) + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
  return out;
}

struct Font_file {
  const char* word;
  const char* path;   // in the file layer
  Fs_handle f = -1;
  std::string text;
  std::string Shown() const { return Data_file_shown(path); }
  bool Open(const char* header) {
    if (Ini_records[INI_LCD_STYLE].value != 0) return Refuse_font_tool(word);
    Fs_mkdir("/win");
    f = Fs_open_create(path, FS_O_WRONLY | FS_O_TRUNC);
    if (f < 0) {
      Session_printf("ERROR: Could not create %s\n", Shown().c_str());
      return false;
    }
    // The header: the display window's geometry, which the glyphs were drawn in.
    text = header;
    text += Window_geometry_dump ? Window_geometry_dump(" // ") : std::string();
    text += "\n";
    return true;
  }
  void Close() {
    Fs_write(f, text.data(), int(text.size()));
    Fs_close(f);
  }
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buf[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    text += buf;
  }
};

// The comment of a single-byte row: the direction keys, the double quote, a character that is its
// own code, or another code of group g.
void Row_comment(Font_file& out, const char* lead, int c, int g, bool special) {
  static const char* const keys[4] = {" LEFT\n", " UP\n", " RIGHT\n", " DOWN\n"};
  if (special) out.Printf("%s   %3d%s", lead, c, c >= 127 && c <= 130 ? keys[c - 127] : "\n");
  else if (c == 0x22) out.Printf("%s   %3d DQUOTE\n", lead, c);
  else if (char_info[size_t(c)].unicode[g] == unsigned(c)) out.Printf("%s %c %3d\n", lead, c, c);
  else out.Printf("%s   %3d alph%d\n", lead, c, g);
}

// The rows of S1_ASCII (large false) or L1_ASCII (large true): for each byte, one row per distinct
// glyph of the three code-page groups. False when ESC stopped it.
bool Make_ascii_font(Font_file& out, bool large) {
  const int w = large ? 16 : 8, h = large ? 20 : 10;
  for (int c = 0; c < 256; ++c) {
    Status_edit_printf("%s: char %02x", out.word, c);
    if (Check_user_abort()) return false;
    const Char_info& ci = char_info[size_t(c)];
    int written = 0;
    for (int g = 0; g < 3; ++g) {
      if (written >> g & 1) continue;
      // A byte that shows a blank gets no row; the arrows (no character of their own in the code
      // pages) are glyphs all the same.
      if (ci.unicode[g] == 0x20 && c != 0x20 && ci.cls != 1) continue;
      int mask = 1 << g;
      for (int k = g + 1; k < 3; ++k)
        if (ci.unicode[k] == ci.unicode[g]) mask |= 1 << k;
      written |= mask;
      const bool special = ci.cls == 1;
      if (!special && ci.cls != 2) continue;
      // The arrows come from the display's own glyph table, every other character from the font.
      std::vector<uint8_t> img;
      if (special) {
        const unsigned row = Glyph_row(0, c);
        img = large ? std::vector<uint8_t>(Mmi_l1_font[row].image, Mmi_l1_font[row].image + 40)
                    : std::vector<uint8_t>(Mmi_s1_font[row].image, Mmi_s1_font[row].image + 10);
      } else {
        img = Render_glyph(ci.unicode[g], w, h);
      }
      if (!large) {
        out.Printf(" {0x%02x,0x%02x, 0x%02x", mask, c, img[0]);
        for (int i = 1; i < 10; ++i) out.Printf(",0x%02x", img[size_t(i)]);
        Row_comment(out, "}, //", c, g, special);
      } else {
        out.Printf(" {0x%02x,0x%02x,%45s", mask, c, "");
        Row_comment(out, "//", c, g, special);
        for (int line = 0; line < 4; ++line) {
          out.Printf(" ");
          for (int r = line * 5; r < line * 5 + 5; ++r)
            out.Printf(" 0x%02x,0x%02x%s,", img[size_t(r * 2)], img[size_t(r * 2 + 1)], r == 19 ? "}" : "");
          out.Printf("\n");
        }
      }
    }
  }
  return true;
}

const char* Incomplete(bool complete) { return complete ? "" : " (incomplete because ESC was hit)"; }

}  // namespace

bool Make_font_filter() {
  Fs_mkdir("/make740");
  const Fs_handle f = Fs_open_create(FONT_FILTER_FILE, FS_O_WRONLY | FS_O_TRUNC);
  if (f < 0) {
    Session_printf("ERROR: Could not create %s\n", Data_file_shown(FONT_FILTER_FILE).c_str());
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
  bool complete = true;
  for (unsigned u = 0; u < UNICODE_CODES; ++u) {
    if (u % 1000 == 0) Status_edit_printf("FILTER: char %04x %5u", u, u);
    if (Check_user_abort()) {
      complete = false;
      break;
    }
    if (!found[u]) continue;
    char line[16];
    std::snprintf(line, sizeof line, "0x%04x\n", u);
    text += line;
  }
  Fs_write(f, text.data(), int(text.size()));
  Fs_close(f);
  Session_printf("%s created; Alph0=%d; Alph1=%d; Alph2=%d; Asian=%d%s\n", Data_file_shown(FONT_FILTER_FILE).c_str(),
                 groups[0], groups[1], groups[2], asian, Incomplete(complete));
  Status_edit_printf("%s", "");
  return complete;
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

namespace {
bool Make_ascii_file(bool large) {
  Font_file out = large ? Font_file{"L1_ASCII", "/win/l1_ascii.tmp"} : Font_file{"S1_ASCII", "/win/s1_ascii.tmp"};
  const char* header = large ? " // l1_ascii.tmp - l1_ascii[][2+40] (ASCII 640x480) charset.h defs, based on:\n //\n"
                             : " // s1_ascii.tmp - s1_ascii[][2+10] (ASCII 320x240) charset.h defs, based on:\n //\n";
  if (!out.Open(header)) return false;
  const bool complete = Make_ascii_font(out, large);
  out.Close();
  Status_edit_printf("%s", "");
  Session_printf("%s created%s.\n", out.Shown().c_str(), Incomplete(complete));
  return complete;
}
}  // namespace

bool Make_s1_ascii() { return Make_ascii_file(false); }
bool Make_l1_ascii() { return Make_ascii_file(true); }
bool Make_l1_asian() {
  Font_file out{"L1_ASIAN", "/win/l1_asian.tmp"};
  std::vector<uint8_t> found(UNICODE_CODES, 0);
  Mark_two_byte_codes(found);
  found[0] = 1;
  if (!out.Open(" // l1_asian.tmp - l1_asian[][2+80] (ASIAN 640x480) charset.h defs, based on:\n //\n")) return false;
  Status_edit_printf("L1_ASIAN: char %04x %5d", 0, 0);
  int count = 0;
  bool complete = true;
  for (unsigned u = 0; u < UNICODE_CODES; ++u) {
    if (u % 1000 == 0) Status_edit_printf("L1_ASIAN: char %04x %5u", u, u);
    if (Check_user_abort()) {
      complete = false;
      break;
    }
    if (!found[u]) continue;
    ++count;
    uint8_t img[80];
    unsigned code = 0;
    char label[8];
    if (u == 0) {
      // The placeholder: the '?' of the 16 x 20 font twice side by side.
      const uint8_t* q = Mmi_l1_font[Glyph_row(0, '?')].image;
      for (int r = 0; r < 20; ++r) img[r * 4] = img[r * 4 + 2] = q[r * 2], img[r * 4 + 1] = img[r * 4 + 3] = q[r * 2 + 1];
      std::snprintf(label, sizeof label, "'?\?'");
    } else {
      code = (u & 0xFF) ? unsigned(char_info[u >> 8].block_map) << 8 | (u & 0xFF) : 0xFF00 | u >> 8;
      const std::vector<uint8_t> g = Render_glyph(u, 32, 20);
      std::memcpy(img, g.data(), sizeof img);
      std::snprintf(label, sizeof label, "%04x", u);
    }
    out.Printf(" {0x%02x,0x%02x,           0x%02x,0x%02x,0x%02x,0x%02x, 0x%02x,0x%02x,0x%02x,0x%02x, // %s %5u\n", code >> 8,
               code & 0xFF, img[0], img[1], img[2], img[3], img[4], img[5], img[6], img[7], label, u);
    for (int line = 0; line < 6; ++line) {
      out.Printf(" ");
      for (int r = 2 + line * 3; r < 5 + line * 3; ++r)
        out.Printf(" 0x%02x,0x%02x,0x%02x,0x%02x%s,", img[r * 4], img[r * 4 + 1], img[r * 4 + 2], img[r * 4 + 3], r == 19 ? "}" : "");
      out.Printf("\n");
    }
  }
  out.Printf("\n#define ASIAN_COUNT   %d // number of Asian char defs in l1_asian\n", count);
  out.Close();
  Session_printf("%s created with ASIAN_COUNT=%d%s.\n", out.Shown().c_str(), count, Incomplete(complete));
  Status_edit_printf("%s", "");
  return complete;
}
