// HIST-NODELINE.cpp -- texts of the node list screens: a controller's version text shortened to
// "v" and its version number.
#include <cstdio>
#include <cstring>

#include "history/HISTORY.h"

char* Format_fw_version(char* text) {
  char copy[41];
  std::snprintf(copy, sizeof copy, "%s", text);
  std::strcpy(text, "v?.??");
  const int len = int(std::strlen(copy));
  if (len >= 21) return text;
  // Back from the last character to a blank or to the second point; the first character is not
  // examined.
  int i = len - 1, points = 0;
  while (i > 0) {
    if (copy[i] == ' ' || (copy[i] == '.' && ++points == 2)) break;
    i--;
  }
  if (i == 0) return text;
  const char* tail = copy + i + 1;
  if (std::strlen(tail) > 5) return text;
  std::snprintf(text, 7, "v%s", tail);
  return text;
}
