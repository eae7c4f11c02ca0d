// The session: standard output and the log file for every diagnostic print, the database trace
// switches and the command history.
#include "port/WIN-SESSION.h"

#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

#include "port/PORT.h"
#include "port/WIN-INI.h"

namespace {
// Guards the log name and both callbacks, and keeps texts written by different threads from
// mixing.
std::mutex output_lock;
const char* log_name = SESSION_LOG_74;
void (*pane_sink)(const char*) = nullptr;
int (*console_encoder)(const char* text, char* out, int capacity) = nullptr;

char history[SESSION_HISTORY][SESSION_HISTORY_LEN + 1];
// The slot the next new command overwrites.
int history_write = 0;
constexpr const char* history_start[SESSION_HISTORY] = {
    "", "CLS", "VARS", "TEST", "BROWSEPARAM", "DBMEM", "CMDBUF", "GETTIME", "GETSECONDS", "HELP"};

// Both texts must end together: "help" matches "HELP", but "HELPS" does not.
bool Win_same_nocase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper((unsigned char)*a) != std::toupper((unsigned char)*b)) return false;
  return *a == *b;
}

// Fills the history during static initialisation, before main runs.
struct History_init {
  History_init() { Session_history_reset(); }
} history_init;
}  // namespace

// Call it after Read_shell_settings: the trace switches are copied from the records here, and
// until the read those hold their defaults.
void Session_start(int run_mode) {
  {
    std::lock_guard<std::mutex> guard(output_lock);
    log_name = run_mode == 82 ? SESSION_LOG_82 : SESSION_LOG_74;
  }
  Db_read_trace = Ini_records[INI_MON_READS].value;
  Db_write_trace = Ini_records[INI_MON_WRITES].value;
  Port_set_diag_sink(&Session_write);
}

namespace {
// The innermost capture of this thread (each links to the one it is nested in).
thread_local Session_capture* capture = nullptr;
}  // namespace

// Captures form a stack per thread through outer, so they must end in the reverse order of their
// start, on the thread that made them.
Session_capture::Session_capture() : outer(capture) { capture = this; }
Session_capture::~Session_capture() { capture = outer; }

void Session_write(const char* text) {
  if (!text || !*text) return;
  // Every enclosing capture gets the text too, and capturing does not hold back the normal output.
  // No lock is needed to walk the list, as its head is thread-local.
  for (Session_capture* c = capture; c; c = c->outer) c->text += text;
  std::lock_guard<std::mutex> guard(output_lock);
  if (Ini_records[INI_PRINTF_FILE].value) {
    // Opened and closed for each text; if the log cannot be opened, the text still goes on to the
    // screen.
    if (FILE* f = std::fopen(log_name, "a")) {
      std::fputs(text, f);
      std::fclose(f);
    }
  }
  if (Ini_records[INI_PRINTF_SCRN].value) {
    bool high = false;
    // Pure ASCII text skips the encoder.
    for (const char* p = text; *p && !high; ++p) high = (unsigned char)*p >= 0x80;
    if (high && console_encoder && Session_locale_is_utf8()) {
      // Room for three output bytes per input byte and a terminator: 10 bytes get 31.
      std::string out(std::strlen(text) * 3 + 1, '\0');
      const int n = console_encoder(text, out.data(), int(out.size()));
      // An encoder result of 0 or less prints nothing on standard output; the pane still gets the
      // text unencoded.
      out.resize(n > 0 ? size_t(n) : 0);
      std::fputs(out.c_str(), stdout);
    } else {
      std::fputs(text, stdout);
    }
    std::fflush(stdout);
    // Runs with output_lock held, so a sink must not call Session_write or Session_printf: the
    // mutex is not recursive and the thread would block itself.
    if (pane_sink) pane_sink(text);
  }
}

void Session_set_console_encoder(int (*encode)(const char* text, char* out, int capacity)) {
  std::lock_guard<std::mutex> guard(output_lock);
  console_encoder = encode;
}

// The first variable that is set and not empty decides alone: LC_ALL "C" gives false even when
// LANG names UTF-8.
bool Session_locale_is_utf8() {
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* name : names) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string set = v;
    for (char& c : set) c = char(std::tolower((unsigned char)c));
    return set.find("utf-8") != std::string::npos || set.find("utf8") != std::string::npos;
  }
  return false;
}

void Session_set_pane_sink(void (*sink)(const char* text)) {
  std::lock_guard<std::mutex> guard(output_lock);
  pane_sink = sink;
}

void Session_vprintf(const char* format, va_list ap) {
  if (!format) return;
  // Longer output is cut to SESSION_PRINTF_MAX characters.
  char text[SESSION_PRINTF_MAX + 1];
  std::vsnprintf(text, sizeof text, format, ap);
  Session_write(text);
}

void Session_printf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Session_vprintf(format, ap);
  va_end(ap);
}

void Session_history_reset() {
  for (int i = 0; i < SESSION_HISTORY; ++i)
    std::snprintf(history[i], sizeof history[i], "%s", history_start[i]);
  history_write = 0;
}

// A command already present, in any letter case, is not added again and keeps its place.
void Session_history_add(const char* text) {
  if (!text) return;
  char cut[SESSION_HISTORY_LEN + 1];
  // Cut before comparing, because the stored entries are cut as well; a long command would
  // otherwise never match its own entry.
  std::snprintf(cut, sizeof cut, "%s", text);
  for (int i = 0; i < SESSION_HISTORY; ++i)
    if (Win_same_nocase(history[i], cut)) return;
  std::memcpy(history[history_write], cut, sizeof cut);
  history_write = (history_write + 1) % SESSION_HISTORY;
}

const char* Session_history_entry(int i) {
  return (i >= 0 && i < SESSION_HISTORY) ? history[i] : "";
}

void Show_command_buffer() {
  Session_printf("Command Buffer\n\n");
  // The ">" marks the slot to be overwritten next, not the newest command. Numbers start at 1,
  // while Session_history_entry counts from 0.
  for (int i = 0; i < SESSION_HISTORY; ++i)
    Session_printf(i == history_write ? " >%02d:%s\n" : "  %02d:%s\n", i + 1, history[i]);
}

void Session_clear() {
  {
    std::lock_guard<std::mutex> guard(output_lock);
    // A null text tells the pane to clear, whereas Session_write returns early on null and never
    // passes one.
    if (pane_sink) pane_sink(nullptr);
  }
  // Only a terminal gets the escape sequences, so redirected output stays free of them.
  if (Ini_records[INI_PRINTF_SCRN].value && ::isatty(1)) {
    std::lock_guard<std::mutex> guard(output_lock);
    std::fputs("\033[H\033[2J", stdout);
    std::fflush(stdout);
  }
}

namespace {
std::atomic<int> last_key{0};
std::mutex status_lock;
std::string status_text;
unsigned status_serial = 0;
}  // namespace

void Session_note_key(int key) { last_key.store(key); }
int Session_last_key() { return last_key.load(); }

void Status_edit_printf(const char* format, ...) {
  char text[SESSION_HISTORY_LEN + 1];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  std::lock_guard<std::mutex> guard(status_lock);
  status_text = text;
  // Counts each call, even with an unchanged text, so a reader can notice a repeated message.
  status_serial++;
}

// Text and serial are taken under one lock and so belong together; serial may be null.
std::string Session_status_text(unsigned* serial) {
  std::lock_guard<std::mutex> guard(status_lock);
  if (serial) *serial = status_serial;
  return status_text;
}
