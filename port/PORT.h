// Our own replacements for the desktop platform: the message loop with its window timers, work
// posted from other threads, and the diagnostic output sink.
#pragma once
#include <functional>

// ---- Diagnostic output ------------------------------------------------------------------------
// Every diagnostic line of the firmware ends here. It goes to standard error, and to the sink the
// session window installs (its output and log file) once that exists.
// REQUIRES: text is a NUL-terminated string; it is written as it is, never used as a format.
void Port_diag_write(const char* text);
// Installs the session's sink; nullptr goes back to standard error only.
void Port_set_diag_sink(void (*sink)(const char* text));

// ---- Hand-off from other threads to the main loop ---------------------------------------------
// Runs fn on the main thread from the top-level loop only (never inside a nested pump such as
// Task_delay), between task runs, one at a time; blocks the calling thread until fn returned.
// Used for XML requests. Returns 0 when fn ran, -1 when the loop has stopped (fn did not run).
int Port_call_on_main(std::function<void()> fn);
// Posts fn to run on the main thread; it may run inside a nested pump too (console lines, keys).
// Does not wait.
void Port_post(std::function<void()> fn);
