// The session: the program's standard input and output stand for the session window. Output of the
// shell and the firmware (Session_printf, and Debug_printf through the diagnostic sink) goes to
// standard output and, when the settings say so, to the log file. (Lines typed on standard input
// run through the session command interpreter on the main thread: the shell's console reader,
// win/WIN-MAIN.h.)
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>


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
// Collects what the calling thread writes to the session output while it lives, in addition to
// the output itself: a page that runs a command can show what the command said (its error box,
// its progress line). Captures nest; each collects. Texts of other threads are not collected.
struct Session_capture {
  Session_capture();
  ~Session_capture();
  Session_capture(const Session_capture&) = delete;
  Session_capture& operator=(const Session_capture&) = delete;
  std::string text;         // what was written so far, as written (the display language's code page)
  Session_capture* outer;   // the capture this one is nested in
};
// A second screen for the session output (the session page's output pane): called with each text
// Session_write puts on standard output, and with nullptr when Session_clear clears the output,
// under the session's output lock. Installing nullptr removes it.
void Session_set_pane_sink(void (*sink)(const char* text));
// The conversion of the texts for standard output while the locale's character set is UTF-8
// (LC_ALL, else LC_CTYPE, else LANG names it): writes text as UTF-8 into out (capacity bytes) and
// returns the length. The program's texts are in the display language's code page. Without one,
// or on another character set, the texts go out as they are.
void Session_set_console_encoder(int (*encode)(const char* text, char* out, int capacity));
// Whether the locale's character set is UTF-8 (read from the environment at each call).
bool Session_locale_is_utf8();

// The debug level of the database monitor (Set_debug_level, Debug_skip_count) is the kernel's
// debug output's (kernel/KERN-TASK.h); the database trace switches (Db_read_trace, Db_write_trace)
// are the diagnostic output's (port/PORT.h), and Session_start sets them from the settings
// records.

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

// Clears the session output (CLS): the terminal screen when standard output is a terminal.
void Session_clear();

// ---- The command line while a tool runs ---------------------------------------------------------
// The last key typed in the session window (its page reports the keys that matter: Esc, and Enter
// when it runs a command). Any thread.
void Session_note_key(int key);
int Session_last_key();
// printf-style text into the command line, replacing its first 150 characters: the developer
// tools show their progress there. An empty text clears it. Any thread.
void Status_edit_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The command line's text as the tools last set it, and a number that changes with every set.
std::string Session_status_text(unsigned* serial);
