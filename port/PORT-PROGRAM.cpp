// The running program's own file, as the platform reports it.
#include <unistd.h>

#include "port/PORT.h"

int Port_program_path(char* out, int size) {
  if (size <= 0) return 0;
  const ssize_t n = ::readlink("/proc/self/exe", out, size_t(size - 1));
  out[n > 0 ? n : 0] = '\0';
  return n > 0 ? int(n) : 0;
}
