// The simulated modem: a record of the texts it was given.
#include "port/PORT-MODEM.h"

#include <cstring>

namespace {
// Kept at most this long; older text is dropped first, so a long session cannot grow it without end.
constexpr size_t MODEM_LOG_MAX = 1 << 20;
std::string& Log() {
  static std::string log;
  return log;
}
}  // namespace

void Port_modem_sent(const char* text, int len) {
  if (!text || len <= 0) return;
  const size_t n = strnlen(text, size_t(len));
  Log().append(text, n);
  if (Log().size() > MODEM_LOG_MAX) Log().erase(0, Log().size() - MODEM_LOG_MAX);
}
const std::string& Port_modem_log() { return Log(); }
void Port_modem_clear() { Log().clear(); }
