// Desktop services: message boxes as printed notices with a policy answer, starting programs.
#include "win/WIN-SERVICES.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "kernel/KERN-TEXT.h"
#include "port/PORT-SPAWN.h"
#include "win/WIN-SESSION.h"

namespace {
// Guards both titles below: Win_set_titles writes them and Win_message_box copies one out, each
// under this lock.
std::mutex title_lock;
char display_title[128] = "Sim 740";
char session_title[128] = "Sim 740 (SESSION)";
// The maker's name, the caption of a box without owner.
constexpr const char* maker_caption = "Velmora Automatic Controls";

// Buttons of each box type, in order; the default-button bits pick one of them.
constexpr int box_buttons[6][3] = {
    {IDOK, IDOK, IDOK},          {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
    {IDYES, IDNO, IDCANCEL},     {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
};
}  // namespace

// A null argument leaves that title as it was, so one can be changed without the other.
void Win_set_titles(const char* display, const char* session) {
  std::lock_guard<std::mutex> guard(title_lock);
  if (display) std::snprintf(display_title, sizeof display_title, "%s", display);
  if (session) std::snprintf(session_title, sizeof session_title, "%s", session);
}

int Win_message_box(int owner, unsigned type, const char* format, ...) {
  char text[2020];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format ? format : "", ap);
  va_end(ap);
  char caption[128];
  const char* body = text;
  // A leading '@' overrides the owner's caption: "@Disk\nFull" has its line feed at index 5, so n
  // is 4, the caption "Disk" and the body "Full". Without a line feed the whole text is caption
  // and the body is empty.
  if (text[0] == '@') {
    const char* lf = std::strchr(text + 1, '\n');
    size_t n = lf ? (size_t)(lf - text - 1) : std::strlen(text + 1);
    if (n >= sizeof caption) n = sizeof caption - 1;
    std::memcpy(caption, text + 1, n);
    caption[n] = 0;
    body = lf ? lf + 1 : "";
  } else {
    // The lock covers only the copy into caption; it is released before anything is printed.
    std::lock_guard<std::mutex> guard(title_lock);
    const char* c = owner == BOX_SESSION   ? session_title
                    : owner == BOX_DISPLAY ? display_title
                                           : maker_caption;
    std::snprintf(caption, sizeof caption, "%s", c);
  }
  // The notice is one block of lines: the body's own final line feeds are not doubled.
  size_t body_len = std::strlen(body);
  while (body_len > 0 && body[body_len - 1] == '\n') --body_len;
  Session_printf("%s: %.*s\n", caption, (int)body_len, body);
  unsigned buttons = type & 0xF;
  // MB_YESNO | MB_DEFBUTTON2 is 0x104: buttons is 4, def is 1, and the table answers IDNO.
  unsigned def = (type >> 8) & 0xF;
  // The table has rows 0 to 5 and three columns; a larger type answers IDOK, a larger default
  // falls back to the first button.
  if (buttons > 5) return IDOK;
  if (def > 2) def = 0;
  return box_buttons[buttons][def];
}

void Print_and_box(const char* text) {
  if (!text) return;
  // Passed as an argument, not as the format, so a percent sign in the text prints as itself.
  Session_printf("%s", text);
  while (*text == '\n') ++text;
  Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "%s", text);
}

int Exec_program(const char* const* argv) {
  // With no program named, nothing is started and nothing is printed.
  if (!argv || !argv[0]) return ENOENT;
  int rc = Port_spawn_detached(argv);
  if (rc == 0) return 0;
  Session_printf("ERROR attempting \"%s\":\n  ", argv[0]);
  switch (rc) {
    case E2BIG: Session_printf("Arg list exceeds 1024 bytes\n"); break;
    case ENOENT: Session_printf("File or Path not found\n"); break;
    case EACCES:
    case ENOEXEC: Session_printf("File is not executable\n"); break;
    case ENOMEM: Session_printf("Not enough memory\n"); break;
    default: Session_printf("errno = %d\n", rc); break;
  }
  return rc;
}

int Is_folder(const char* path) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int Is_plain_file(const char* path) {
  struct stat st;
  // Whatever exists and is not a folder counts, devices and pipes included; a failed stat gives 0
  // here and in Is_folder.
  return path && ::stat(path, &st) == 0 && !S_ISDIR(st.st_mode) ? 1 : 0;
}

namespace {
std::mutex clipboard_lock;
std::u16string clipboard;

// Keeps the index into the tables' unicode columns within 0 to 2; any other group uses column 0.
int Display_group() {
  return (text_display_group >= 0 && text_display_group <= 2) ? text_display_group : 0;
}
}  // namespace

// Each unit written consumes at least one byte, which is why length units of output are enough.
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
      // For a lead byte the class is the high half: class 0x4E with trail 0x2D gives 0x4E2D. Lead
      // 0xFF instead carries the high half in its trail, so FF 4E gives 0x4E00.
      out[n++] = c == 0xFF ? (uint16_t)(trail << 8) : (uint16_t)(cls * 256 + trail);
      i += 2;
      continue;
    }
    uint16_t u = char_info[c].unicode[group];
    // A table entry of 0x20 means no separate mapping: the byte's own value is passed on.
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
      // block_map has two uses: from CHAR_CLASS_LEAD up it is the lead byte itself, while 1 or 2
      // selects a reverse column below.
      uint8_t lead = char_info[high].block_map;
      if (low == 0) {
        // A zero low half would put a NUL inside the text, so 0x4E00 is written as FF 4E, the form
        // Display_to_unicode reads back.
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
        // The reverse table does not depend on the group, so its candidate counts only if the
        // current group maps it back to w; otherwise the CR stays.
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
  // Sized for the worst case of one unit per byte, then cut to the units really written. A
  // double-byte character split by the CLIPBOARD_MAX limit ends as a CR.
  std::u16string wide((size_t)len, u'\0');
  int n = Display_to_unicode(reinterpret_cast<uint16_t*>(wide.data()), display_text, len);
  wide.resize((size_t)n);
  // Taken after the conversion, so other threads wait only for the assignment.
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
  // Two bytes per unit is the most Unicode_to_display writes.
  std::string bytes(wide.size() * 2 + 2, '\0');
  int n = Unicode_to_display(bytes.data(), reinterpret_cast<const uint16_t*>(wide.data()),
                             (int)wide.size());
  int limit = size - 1;
  if (n > limit) {
    n = limit;
    // Never end inside a double-byte character.
    int i = 0;
    while (i < n) i += char_info[(uint8_t)bytes[i]].cls >= CHAR_CLASS_LEAD ? 2 : 1;
    // The walk starts at the front because a trail byte can look like a lead. Three pairs cut to n
    // = 5 bring i to 6, so the fifth byte is a lone lead and n becomes 4.
    if (i > n) n -= 1;
  }
  std::memcpy(out, bytes.data(), (size_t)n);
  out[n] = 0;
  return n;
}
