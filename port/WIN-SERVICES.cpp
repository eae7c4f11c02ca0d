// Desktop services: message boxes as printed notices with a policy answer, starting programs.
#include "port/WIN-SERVICES.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "port/PORT-SPAWN.h"
#include "port/WIN-SESSION.h"

namespace {
// Guards both titles; readers take their copy while holding it.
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

// A null argument leaves that title as it was, so one can be changed alone.
void Win_set_titles(const char* display, const char* session) {
  std::lock_guard<std::mutex> guard(title_lock);
  if (display) std::snprintf(display_title, sizeof display_title, "%s", display);
  if (session) std::snprintf(session_title, sizeof session_title, "%s", session);
}

std::string Win_display_title() {
  std::lock_guard<std::mutex> guard(title_lock);
  return display_title;
}
std::string Win_session_title() {
  std::lock_guard<std::mutex> guard(title_lock);
  return session_title;
}

// The returned string is built before the guard lets go, so a concurrent Win_set_titles cannot
// change the title halfway through the copy.
std::string Win_box_caption(int owner) {
  std::lock_guard<std::mutex> guard(title_lock);
  return owner == BOX_SESSION ? session_title : owner == BOX_DISPLAY ? display_title : maker_caption;
}

int Win_message_box(int owner, unsigned type, const char* format, ...) {
  char text[2020];
  va_list ap;
  va_start(ap, format);
  // Gives an empty text when the format is null and nothing is formatted.
  text[0] = 0;
  if (format) std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  char caption[128];
  const char* body = text;
  // Tested after formatting, so the "@" may also come from an argument. "@Alarm\nPump off\n"
  // prints as "Alarm: Pump off".
  if (text[0] == '@') {
    const char* lf = std::strchr(text + 1, '\n');
    // For "@Alarm\n" the line feed is at index 6, so n is 5. Without a line feed the whole text is
    // the caption and the body stays empty.
    size_t n = lf ? (size_t)(lf - text - 1) : std::strlen(text + 1);
    if (n >= sizeof caption) n = sizeof caption - 1;
    std::memcpy(caption, text + 1, n);
    caption[n] = 0;
    body = lf ? lf + 1 : "";
  } else {
    // Held only while the caption is copied, so the title lock is free again when Session_printf
    // runs.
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
  // Type 0x124 gives buttons 4 (yes, no) and default 1, so the answer is IDNO. The icon bits have
  // no influence on it.
  unsigned buttons = type & 0xF;
  unsigned def = (type >> 8) & 0xF;
  // Button codes 6 to 15 have no row in the table.
  if (buttons > 5) return IDOK;
  // Default codes 3 to 15 fall back to the first button. A third button asked of a two-button type
  // gives the second, which its row repeats.
  if (def > 2) def = 0;
  return box_buttons[buttons][def];
}

void Print_and_box(const char* text) {
  if (!text) return;
  Session_printf("%s", text);
  while (*text == '\n') ++text;
  // Passed as an argument, so percent signs in the text are not taken as formats; a leading "@"
  // still splits off a caption.
  Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "%s", text);
}

int Exec_program(const char* const* argv) {
  // An empty command returns the error number without printing anything.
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

// stat follows symbolic links, so a link to a folder counts as a folder; a null path or a failed
// stat gives 0.
int Is_folder(const char* path) {
  struct stat st;
  return path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

// Everything that exists and is not a folder passes, devices and pipes included.
int Is_plain_file(const char* path) {
  struct stat st;
  return path && ::stat(path, &st) == 0 && !S_ISDIR(st.st_mode) ? 1 : 0;
}
