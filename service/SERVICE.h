// The service console and diagnostics for other modules: the session command interpreter, the
// View Output and Run buffers with Term_printf, and the console's shared work buffer.
#pragma once
#include <cstdint>
#include <string>

// ---- Output text buffers ---------------------------------------------------------------------
inline constexpr int ALT_VIEW_MAX = 20000;  // characters, plus the terminating NUL
// View Output buffer: service events, LF-separated lines. Its length alt_view_len always indexes
// the buffer's NUL.
extern char alt_view_buf[ALT_VIEW_MAX + 1];
extern int alt_view_len;
// Run Buffer: the output of back-door commands, with its own length.
extern char alt_run_buf[ALT_VIEW_MAX + 1];
extern int alt_run_len;
// Empties both buffers and sets their lengths to 0; the shell's start-up calls it once.
void Reset_help_cursors();

// Writes into the View Output buffer; (line, column) select the form:
//   0, 0      append the text at the end (at most 2,000 characters a call, never past 20,000);
//   L>0, C>0  write the text at line L, column C (1-based), overwriting and extending lines;
//   -L, -C    cut the buffer at line L, column C, then write the text there;
//   other     nothing.
// A format that is exactly "%s" takes its argument as the text; any other format is expanded into
// at most 2,000 characters (cut). An empty text does nothing except in the cutting form. The
// buffer never grows past 20,000 characters: text that does not fit is dropped.
// REQUIRES: main thread (or the one-request-at-a-time XML context); the format matches its
// arguments (callers never pass outside text as a format).
void Term_printf(int line, int column, const char* format, ...) __attribute__((format(printf, 3, 4)));

// ---- Session command interpreter ---------------------------------------------------------------
struct Console_reader;  // the console's tokenizer over a text or a file (service-internal)

// Runs every command of the text (commands separated by line ends or ';'; a leading '>' prompt is
// dropped). owner is a Box_owner (port/WIN-SERVICES.h) for the message boxes. Returns true when
// every command ran and returned true; stops at the first that returns false.
// REQUIRES: main thread.
bool Run_command_text(int owner, const char* text);
// The text with the value of every PUT-family command that writes a parameter holding a secret
// (Db_parm_is_secret) replaced: everything after that command's '=' becomes " ****". The session
// echoes, logs and keeps in its command history only this form.
std::string Console_mask_secrets(const char* text);

// Runs one command. With word set, that word is the command (only for commands without
// arguments: "STARTR", "STOPR", "STARTH", "STOPH", "STARTL", "STOPL", "STARTB", "STOPB",
// "SAVERAM"); reader may then be null. With word null, the command word is the reader's current
// token and the arguments follow on its line.
bool Session_command(const char* word, Console_reader* reader);

// The run mode the interpreter hides and refuses commands by (74 or 82; 74 at start).
void Console_set_run_mode(int run_mode);
int Console_run_mode();

// The console's work buffer of 4 MiB, shared with other desktop tools; its content never survives
// one command or tool run.
inline constexpr int CONSOLE_WORK_SIZE = 4194304;
extern uint8_t Console_work_buffer[CONSOLE_WORK_SIZE];
