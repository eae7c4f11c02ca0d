// The View Output buffer and its writer Term_printf: append, positioned write and cut, all bounded
// by the buffer's 20,000 characters.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TASK.h"
#include "service/SERVICE.h"

char alt_view_buf[ALT_VIEW_MAX + 1];
int alt_view_len = 0;
char alt_run_buf[ALT_VIEW_MAX + 1];
int alt_run_len = 0;

void Reset_help_cursors() {
  alt_view_len = 0;
  alt_view_buf[0] = '\0';
  alt_run_len = 0;
  alt_run_buf[0] = '\0';
}

namespace {
constexpr int TERM_PRINTF_MAX = 2000;  // characters one call may add or expand to

char* const buf = alt_view_buf;
int& len = alt_view_len;

// Inserts count copies of ch (or the characters of src when not null) at pos, moving the rest of
// the buffer right; bounded by the room left. Returns the number inserted.
int Service_insert_at(int32_t pos, const char* src, char ch, int32_t count) {
  int32_t room = ALT_VIEW_MAX - len;
  if (count > room) count = room;
  if (count <= 0) return 0;
  std::memmove(buf + pos + count, buf + pos, (size_t)(len - pos + 1));  // NUL included
  if (src)
    std::memcpy(buf + pos, src, (size_t)count);
  else
    std::memset(buf + pos, ch, (size_t)count);
  len += count;
  return count;
}

// Offset of the start of line L (1-based); missing lines are added as LFs at the end.
// Returns -1 when the buffer has no room for them.
int32_t Find_line(int32_t line) {
  int32_t pos = 0;
  for (int32_t n = 1; n < line; ++n) {
    const char* lf = (const char*)std::memchr(buf + pos, '\n', (size_t)(len - pos));
    if (lf) {
      pos = (int32_t)(lf - buf) + 1;
      continue;
    }
    // Fewer lines than asked for: append the LFs still needed.
    int32_t missing = line - n;
    if (Service_insert_at(len, nullptr, '\n', missing) < missing) return -1;
    return len;
  }
  return pos;
}

// Writes text at line L, column C as a text canvas.
void Write_at(int32_t line, int32_t column, const char* text) {
  int32_t pos = Find_line(line);
  if (pos < 0) return;
  const char* t = text;
  for (;;) {
    // Column C of the current line: advance, or add blanks at the line's end.
    int32_t k = 0;
    while (k < column - 1 && pos < len && buf[pos] != '\n') ++pos, ++k;
    if (k < column - 1) {
      int32_t need = column - 1 - k;
      int n = Service_insert_at(pos, nullptr, ' ', need);
      pos += n;
      if (n < need) return;  // no room: the text would land in the wrong column
    }
    // The characters up to the text's next LF.
    while (*t && *t != '\n') {
      if (pos < len && buf[pos] != '\n') {
        buf[pos++] = *t++;
      } else {
        // At a line's end (before its LF, or at the buffer's end): insert.
        if (Service_insert_at(pos, t, 0, 1) == 0) return;
        ++pos, ++t;
      }
    }
    if (!*t) return;
    ++t;  // the LF: go to the start of the next buffer line
    while (pos < len && buf[pos] != '\n') ++pos;
    if (pos < len) {
      ++pos;
    } else {
      if (Service_insert_at(len, nullptr, '\n', 1) == 0) return;
      pos = len;
    }
  }
}
}  // namespace

void Term_printf(int line, int column, const char* format, ...) {
  if (!format) return;
  bool append = line == 0 && column == 0;
  bool write = line > 0 && column > 0;
  bool cut = line < 0 && column < 0;
  if (!append && !write && !cut) return;
  char expanded[TERM_PRINTF_MAX + 1];
  const char* text;
  va_list ap;
  va_start(ap, format);
  if (std::strcmp(format, "%s") == 0) {
    text = va_arg(ap, const char*);
    if (!text) text = "";
  } else {
    std::vsnprintf(expanded, sizeof expanded, format, ap);
    text = expanded;
  }
  va_end(ap);
  if (len < 0 || len > ALT_VIEW_MAX) len = 0;
  buf[len] = 0;  // the length always indexes the NUL
  if (append) {
    size_t n = std::strlen(text);
    size_t room = (size_t)(ALT_VIEW_MAX - len);
    if (n > room) n = room;
    if (n > (size_t)TERM_PRINTF_MAX) n = TERM_PRINTF_MAX;
    std::memcpy(buf + len, text, n);
    len += (int32_t)n;
    buf[len] = 0;
    return;
  }
  if (cut) {
    line = -line;
    column = -column;
    int32_t pos = Find_line(line);
    if (pos < 0) return;
    int32_t k = 0;
    while (k < column - 1 && pos < len && buf[pos] != '\n') ++pos, ++k;
    len = pos;
    buf[len] = 0;
    if (k < column - 1) Service_insert_at(len, nullptr, ' ', column - 1 - k);
  }
  if (!*text) return;
  Write_at(line, column, text);
}
