// The operator display as text: the 24 rows of the current screen, 40 characters each, for tests
// and for technicians without a browser.
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TEXT.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

bool Cmd_lcddump(Console_reader&) {
  char rows[24][41];
  Lcd_text_dump(rows);
  for (auto& row : rows) {
    // A character of 128 or more takes up to three bytes in UTF-8: the row ends where the
    // conversion says, not at a terminator it never writes.
    char line[41 * 3 + 1];
    std::memcpy(line, row, 41);
    const int n = Convert_to_utf8(line, static_cast<int>(std::strlen(line)), sizeof line - 1, 3);
    line[n < 0 ? 0 : n] = '\0';
    Session_printf("%s\n", line);
  }
  return true;
}
