// The program's own clipboard and the conversions between the display code page of the current
// language and UTF-16.
#include "win/WIN-CLIPBOARD.h"

#include <cstring>
#include <mutex>
#include <string>

#include "kernel/KERN-TEXT.h"

namespace {
// Guards the clipboard text below. Both conversions run outside the lock on local copies, so it is
// held only while the text is copied.
std::mutex clipboard_lock;
std::u16string clipboard;

// A display group outside 0 to 2 falls back to 0, which keeps the index into the character table's
// unicode columns in range.
int Display_group() {
  return (text_display_group >= 0 && text_display_group <= 2) ? text_display_group : 0;
}
}  // namespace

int Display_to_unicode(uint16_t* out, const char* text, int length) {
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  int group = Display_group();
  int n = 0;
  for (int i = 0; i < length;) {
    uint8_t c = t[i];
    if (c == '\r' && i + 1 < length && t[i + 1] == '\n') {
      out[n++] = '\n';
      i += 2;
      continue;
    }
    uint8_t cls = char_info[c].cls;
    if (cls >= CHAR_CLASS_LEAD) {
      if (i + 1 >= length) {  // a lead byte without its trail byte
        out[n++] = '\r';
        break;
      }
      uint8_t trail = t[i + 1];
      // The class of a lead byte is itself the high byte of the wide character. Lead 0xFF is the
      // exception: the trail byte becomes the high byte and the low byte is 0, so 0xFF 0x4E gives
      // 0x4E00.
      out[n++] = c == 0xFF ? (uint16_t)(trail << 8) : (uint16_t)(cls * 256 + trail);
      i += 2;
      continue;
    }
    uint16_t u = char_info[c].unicode[group];
    // A table entry of 0x20 means there is no mapping, and the byte passes through with its own
    // value.
    out[n++] = u == 0x20 ? c : u;
    ++i;
  }
  return n;
}

int Unicode_to_display(char* out, const uint16_t* text, int count) {
  uint8_t* o = reinterpret_cast<uint8_t*>(out);
  int group = Display_group();
  int n = 0;
  for (int i = 0; i < count; ++i) {
    uint16_t w = text[i];
    if (w == '\r' && i + 1 < count && text[i + 1] == '\n') {
      o[n++] = '\n';
      ++i;
      continue;
    }
    uint8_t high = (uint8_t)(w >> 8), low = (uint8_t)w;
    if (w < 0x80) {
      o[n++] = (uint8_t)w;
    } else if (w < 0x100) {
      // Latin-1: the byte itself where the current code page shows that character there.
      bool same = char_info[low].cls < CHAR_CLASS_LEAD &&
                  (char_info[low].unicode[group] == w || char_info[low].unicode[group] == 0x20);
      o[n++] = same ? low : (uint8_t)'\r';
    } else if (char_info[high].block_map >= CHAR_CLASS_LEAD) {
      uint8_t lead = char_info[high].block_map;
      if (low == 0) {
        // A low byte of 0 cannot be a trail byte, since it would end the text early, so the high
        // byte travels behind 0xFF instead.
        o[n++] = 0xFF;
        o[n++] = high;
      } else {
        o[n++] = lead;
        o[n++] = low;
      }
    } else {
      uint8_t b = '\r';
      uint8_t bm = char_info[high].block_map;
      if (bm == 1 || bm == 2) {
        uint8_t r = char_info[low].reverse[bm];
        // The reverse table only proposes a byte; it is used if the current group maps it back to
        // the same character. Otherwise the CR stays.
        if (r != '~' && char_info[r].unicode[group] == w) b = r;
      }
      o[n++] = b;
    }
  }
  return n;
}

bool Copy_text_to_clipboard(const char* display_text) {
  if (!display_text) display_text = "";
  int len = 0;
  while (len < CLIPBOARD_MAX && display_text[len]) ++len;
  // One unit per byte is enough, as no byte gives more than one wide character.
  std::u16string wide((size_t)len, u'\0');
  int n = Display_to_unicode(reinterpret_cast<uint16_t*>(wide.data()), display_text, len);
  wide.resize((size_t)n);
  std::lock_guard<std::mutex> guard(clipboard_lock);
  clipboard = wide;
  return true;
}

int Paste_text_from_clipboard(char* out, int size) {
  if (!out || size < 1) return 0;
  std::u16string wide;
  {
    std::lock_guard<std::mutex> guard(clipboard_lock);
    wide = clipboard.substr(0, CLIPBOARD_MAX);
  }
  std::string bytes(wide.size() * 2 + 2, '\0');
  int n = Unicode_to_display(bytes.data(), reinterpret_cast<const uint16_t*>(wide.data()),
                             (int)wide.size());
  int limit = size - 1;
  if (n > limit) {
    n = limit;
    // Never end inside a double-byte character.
    int i = 0;
    while (i < n) i += char_info[(uint8_t)bytes[i]].cls >= CHAR_CLASS_LEAD ? 2 : 1;
    // A trail byte cannot be told by itself, so the characters are walked from the start. With 5
    // bytes of room and three double-byte characters, the walk ends at 6 and the cut moves back to
    // 4.
    if (i > n) n -= 1;
  }
  std::memcpy(out, bytes.data(), (size_t)n);
  out[n] = 0;
  return n;
}
