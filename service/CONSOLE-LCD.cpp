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
    char line[41 * 3 + 1];
    std::memcpy(line, row, 41);
    Convert_to_utf8(line, static_cast<int>(std::strlen(line)), sizeof line - 1, 3);
    Session_printf("%s\n", line);
  }
  return true;
}
