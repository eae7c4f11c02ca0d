// CONSOLE-HIST.cpp -- the history commands of the session console.
#include <cstdlib>

#include "history/HISTORY.h"
#include "kernel/KERN-SMON.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

// HISTAUTOCONFIG [seconds]: automatic history configuration at the largest sample interval that
// does not exceed the seconds given (5 s when they are below 30 or missing).
bool Cmd_histautoconfig(Console_reader& r) {
  const std::string arg = Reader_next_token(r);
  const long secs = arg.empty() ? 0 : std::strtol(arg.c_str(), nullptr, 10);
  int code = 1;
  for (int c = 1; c <= 11; c++)
    if (Hist_rate_secs[c] <= secs) code = c;
  Hist_cmd_autoconfig(code, int32_t(Clock_to_secs(nullptr)));
  Session_printf("History Auto Configured for samples every %d seconds\n", int(Hist_rate_secs[code]));
  return true;
}
