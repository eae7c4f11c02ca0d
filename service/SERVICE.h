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

// ---- System report (service/REPORT-*.cpp) ------------------------------------------------------
// Writes the whole system report into buf (at most size - 1 characters and a NUL; a longer report is
// cut) in the current display language and answers its length; also prints "Report size: %d bytes"
// to the View Output text.
int Write_system_report(char* buf, int size);
// Letters of a day set (phrase "SMTWRFA", bits 0..6) or holiday set (the digits 1 to 8, bits 0..7)
// with '-' for a clear bit; a schedule line "%-7.7s %-7.7s %-7.7s %s" of start, stop, days and
// holidays (type 11: signed offsets "+hh:mm"; 999: the placeholder of dashes). out: 200 bytes.
char* Day_letters_text(char* out, int mask, bool holidays);
char* Schedule_line_text(char* out, int type, int start, int stop, int days, int holidays);
// The state of a digital point: "Remote On", "Remote Off", "Manual On", "Manual Off", else "On" or
// "Off". out: 200 bytes.
char* Digital_state_text(char* out, int point);

// ---- Parameter dump ----------------------------------------------------------------------------
// Text dump of a parameter (target: its number) into out, at most size - 1 characters and a NUL: a
// heading with the label, number and name, its type, dimensions and limits, then its elements (a
// line of at most width characters each, at most max_lines lines). A parameter that holds a secret
// shows "****" for every value. A browse view number (1..21) shows its heading only: the dump never
// reads memory outside the database.
void Dump_db_param(char* out, int size, const char* label, int target, int max_lines, int width);

// Registers the session console's services with the XML interface (its diagnostic console, the
// simulator page and the system report). Called once at start.
void Service_register_xml_services();
