/*
 * Sends diagnostic text to a replaceable sink, or stderr without one, and formats printf-style
 * strings.
 */
#include "port/PORT.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

int32_t Db_read_trace = 1;
int32_t Db_write_trace = 1;

namespace {
std::atomic<void (*)(const char*)> diag_sink{nullptr};
}

void Port_diag_write(const char* text) {
  if (!text) return;
  // Loaded once, so the pointer tested is the pointer called even if another thread changes the
  // sink.
  void (*sink)(const char*) = diag_sink.load();
  if (sink) {
    sink(text);
  } else {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}

void Port_set_diag_sink(void (*sink)(const char* text)) { diag_sink.store(sink); }

std::string Str_printf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  // The measuring pass uses up ap; the writing pass needs this copy.
  va_list again;
  va_copy(again, ap);
  const int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  std::string out;
  if (n > 0) {
    out.resize(size_t(n));
    std::vsnprintf(out.data(), size_t(n) + 1, format, again);
  }
  va_end(again);
  return out;
}
