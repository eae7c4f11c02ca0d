// The session: the program's standard input and output stand for the session window. Output of the
// shell and the firmware (Session_printf, and Debug_printf through the diagnostic sink) goes to
// standard output and, when the settings say so, to the log file; lines typed on standard input
// run through the session command interpreter on the main thread.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "kernel/KERN-TASK.h"

// Log file names by run mode, in the working folder.
inline constexpr const char* SESSION_LOG_74 = "sim74.out";
inline constexpr const char* SESSION_LOG_82 = "win74.out";
// Longest text one Session_printf call produces; longer output is cut.
inline constexpr int SESSION_PRINTF_MAX = 4000;
// Longest command text taken from standard input in one line.
inline constexpr int SESSION_INPUT_MAX = 9999;

// Sets the run mode (74 or 82, selects the log file name) and installs the session as the
// diagnostic sink (Port_set_diag_sink), so Debug_printf output reaches the session output and log.
// Reads nothing itself: call after Read_shell_settings, whose records "PcPrintfScrn",
// "PcPrintfFile", "MonReads" and "MonWrites" it follows.
void Session_start(int run_mode);

// printf-style output: formatted into at most SESSION_PRINTF_MAX characters (cut, never overflows),
// then written as Session_write does. Safe from any thread.
void Session_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Session_vprintf(const char* format, va_list ap);
// Writes a finished text: to the log file ("PcPrintfFile" non-zero; opened, appended to and closed
// each time; an unopenable file is skipped silently) and to standard output ("PcPrintfScrn"
// non-zero). The text is never used as a format.
void Session_write(const char* text);

// The debug level of the database monitor and the database trace switches (Set_debug_level,
// Debug_skip_count, Db_read_trace, Db_write_trace) are the kernel's debug output's
// (kernel/KERN-TASK.h); Session_start sets the switches from the settings records.

// Command history: 10 entries of at most 150 characters; the start entries are "", "CLS", "VARS",
// "TEST", "BROWSEPARAM", "DBMEM", "CMDBUF", "GETTIME", "GETSECONDS", "HELP".
inline constexpr int SESSION_HISTORY = 10;
inline constexpr int SESSION_HISTORY_LEN = 150;
void Session_history_reset();
// Adds text at the write index (which then advances, 9 -> 0) unless an entry equals it without
// regard to case. Text longer than 150 characters is cut.
void Session_history_add(const char* text);
// Entry i (0..9).
const char* Session_history_entry(int i);
// Prints "Command Buffer\n\n" and the ten entries, " >%02d:%s\n" for the one at the write index,
// "  %02d:%s\n" for the others.
void Show_command_buffer();

// Runs one line typed on the session: prints "\n>%s\n" with it, runs it with Run_command_text
// (owner: the session) and, when that succeeds, adds it to the command history. A text over
// SESSION_INPUT_MAX characters shows "Input Command(s) are Too Large" and runs nothing.
// REQUIRES: main thread.
void Session_run_input(const char* line);

// Starts the thread that reads standard input line by line and posts each line to the main loop
// (Port_post), where Session_run_input runs it. At end of input the thread ends; the program keeps
// running. Call once.
void Session_start_console_reader();

// Start of the session at program start, in one call: reads the settings (Read_shell_settings,
// unless they were read already) and installs the session output (Session_start) unless
// Session_settings_start ran already, sets
// the interpreter's run mode, prints "Database Path: %s\n", runs the rest of the start-up command
// line through the interpreter (owner: the display) and starts the console reader.
// REQUIRES: main thread, after the kernel start.
void Session_console_start(int run_mode, int instance, const char* command_line);
// The early part alone (settings and session output), for the program entry to call right after
// the command line's run mode is known, so the firmware start-up already prints to the session.
void Session_settings_start(int run_mode, int instance);

// Clears the session output (CLS): the terminal screen when standard output is a terminal.
void Session_clear();
