// The simulated serial printer of the desktop build: what it is given to print is kept, in order.
// Main thread only.
#pragma once
#include <string>

void Port_printer_sent(const char* text, int len);
const std::string& Port_printer_log();
void Port_printer_clear();
