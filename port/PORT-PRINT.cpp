// The simulated serial printer: a record of the texts it was given.
#include "port/PORT-PRINT.h"

#include <cstring>

namespace {
constexpr size_t PRINTER_LOG_MAX = 1 << 20;
std::string& Log() {
  static std::string log;
  return log;
}
}  // namespace

void Port_printer_sent(const char* text, int len) {
  if (!text || len <= 0) return;
  const size_t n = strnlen(text, size_t(len));
  Log().append(text, n);
  if (Log().size() > PRINTER_LOG_MAX) Log().erase(0, Log().size() - PRINTER_LOG_MAX);
}
const std::string& Port_printer_log() { return Log(); }
void Port_printer_clear() { Log().clear(); }
