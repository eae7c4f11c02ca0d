// The simulated modem and serial printer of the desktop build: the texts that the modem and serial
// driver tasks are given to send or print are kept here, in order, for the session and for tests.
// Main thread only.
#pragma once
#include <string>

// Appends what the modem was given to send (len bytes, cut at a NUL).
void Port_modem_sent(const char* text, int len);
// Everything the modem was given since the last clear.
const std::string& Port_modem_log();
void Port_modem_clear();
