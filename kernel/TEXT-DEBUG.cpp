/*
 * Formats a line into a 1024-byte stack buffer, cutting longer text, then writes it out.
 */
#include "kernel/TEXT-DEBUG.h"

#include <cstdarg>
#include <cstdio>

#include "kernel/KERN-TASK.h"

void Text_debug(const char* fmt, ...) {
  char line[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  Debug_printf("%s", line);
}
