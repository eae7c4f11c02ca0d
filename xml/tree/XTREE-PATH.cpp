// Tag path components: cutting the first component off a path and reading its bracketed index.
// Every copy is bounded by the path buffers (Xt_path_size) and the index by Xt_index_digits.
#include <cstring>

#include "xml/tree/XTREE.h"

int Tag_path_index(const char* text) {
  const char* open = std::strchr(text, '[');
  if (!open) return -1;
  const char* close = std::strchr(open + 1, ']');
  if (!close) return -2;
  long n = close - (open + 1);
  if (n < 1 || n > Xt_index_digits) return -2;
  int v = 0;
  for (const char* p = open + 1; p < close; p++) {
    if (*p < '0' || *p > '9') return -2;
    v = v * 10 + (*p - '0');
  }
  return v;
}

char* Tag_path_split(char* code, char* path, int* index) {
  size_t n = std::strcspn(path, "[.");
  if (n > size_t(Xt_path_size - 1)) n = Xt_path_size - 1;
  std::memcpy(code, path, n);
  code[n] = '\0';
  const char* p = path + n;
  *index = -1;
  if (*p == '[') {
    const char* close = std::strchr(p, ']');
    // The index is read from the component alone: an unclosed bracket or a "." inside it is
    // malformed.
    const char* dot = std::strchr(p, '.');
    if (!close || (dot && dot < close)) {
      *index = -2;
      p += std::strlen(p);
    } else {
      char part[Xt_path_size];
      size_t m = size_t(close - p + 1);
      if (m > sizeof part - 1) m = sizeof part - 1;
      std::memcpy(part, p, m);
      part[m] = '\0';
      *index = Tag_path_index(part);
      p = close + 1;
    }
  }
  // Past the component's end: the one "." that follows it (anything else up to the next "." is
  // part of a malformed component and is skipped with it).
  if (*p && *p != '.') {
    *index = -2;
    p += std::strcspn(p, ".");
  }
  if (*p == '.') p++;
  std::memmove(path, p, std::strlen(p) + 1);
  return path;
}
