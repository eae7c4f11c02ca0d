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
// Command words of the desktop shell's menus, which the shell adds at start (the shell stands
// above the console). A handler gets the rest of the command's line after the word; the words are
// looked up after the console's own and listed by HELP after them.
struct Console_shell_word {
  const char* word;     // upper case
  const char* syntax;   // HELP: the arguments ("" none)
  const char* desc;     // HELP: the description
  bool (*handler)(const char* args);
};
// Type texts of a relay output's and an on/off input's value type ("***" for a type without one).
const char* Relay_type_text(int value_type);
const char* Digital_input_type_text(int value_type);
void Console_add_shell_words(const Console_shell_word* words, int count);
// The stop LOGOFF runs: the shell's stop that first warns of unsaved edits (argument 1: the user
// may be asked). Without one LOGOFF runs Shutdown_shell.
void Console_set_logoff(int (*stop)(int may_ask));
// A text of the program (display language's code page) as UTF-8 in out (capacity bytes, ending in
// a terminator); a text that already is UTF-8 is copied. Returns the length. The session output's
// conversion for a terminal whose locale reads UTF-8 (Session_set_console_encoder).
int Console_utf8_text(const char* text, char* out, int capacity);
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

// ---- Parameter browser ---------------------------------------------------------------------------
// Index arrays: one current 1-based index per dimension kind (a parameter's dimensions show from
// the indexes of their kinds, so two parameters of one kind share the position). The terminal's
// Browse page, its Watch page and the XML console each have their own.
inline constexpr int BROWSE_DIM_KINDS = 244;
extern int32_t alt_browse_dim[BROWSE_DIM_KINDS];
extern int32_t alt_watch_dim[BROWSE_DIM_KINDS];
extern int32_t Xml_browse_dims[BROWSE_DIM_KINDS];
// Sets every index of an array to 1.
void Browse_init_dims(int32_t* dims);
// Text view of parameter pnum into out (at most size - 1 characters and a NUL; 40 of a larger size
// are kept in reserve): six heading lines (label, type, number and storage letters; groups, rows
// and columns with their current index and count, and the minimum, maximum and default; the name,
// hooks and class codes; a rule), a column header, then a grid of values from the current indexes,
// lines of at most width characters, at most max_lines lines in all. cursor: the field shown
// highlighted (0 number, 1..3 group/row/column index, 4..6 their counts, 8 type; -1 none). A secret
// shows "****" for every value. A number without a definition shows the label and the number only.
// Answers the paging step of the dimension under the cursor (1 when none).
int Dump_db_param(char* out, int cursor, const char* label, int pnum, int max_lines, int width, int size, int32_t* dims);
// The XML console's form: no cursor, the console's index array.
void Dump_db_param(char* out, int size, const char* label, int target, int max_lines, int width);
// " KIND (count)" per dimension of definition pidx, "(none)" without dimensions.
void Dims_text(char* out, int out_size, int pidx);
// One line of a parameter's values from the current indexes of dims: the number, the indexes in
// brackets (none without dimensions), "(n)" for an array shown from byte n, "=" and the values
// (secrets as "****"), at most size - 1 characters; "Invalid Watch Parameter" for a number without
// a definition.
void Watch_params(char* out, int pnum, int size, const int32_t* dims);
// The parameter list from pnum on, one line per parameter, wrapping to the first and stopping at
// pnum again, at most max_lines lines and size - 1 characters. With dims: headed by pnum's type,
// storage letters, size, dimensions and watch line (the terminal's list pages); without: headed by
// the dated table title, each line followed by the dimensions (LISTPARAM). Answers the length.
int List_params(char* out, const int32_t* dims, int pnum, int max_lines, int size);
// Label of index `index` of dimension kind `kind` for parameter pnum, the index right-aligned in
// `digits` (header: the form of a column header). Answers the width of the ":" that follows a row or
// group label (0..2); underline is cleared when the column header takes no rule under it.
int Dim_label(char* out, int out_size, bool& underline, int pnum, int kind, int index, int digits, bool header);

// ---- Screen-file generator -------------------------------------------------------------------------
// Writes screen screen_id (7092..7846, or 0 for the screen open on the display) as a source file
// "/mmi/GG-NNNN.<extension>" (extension at most 3 characters) in the screen line format, keeping the
// head of "/mmi/GG-NNNN.scr" up to its "/*** Generated by " marker; generated_by (null or empty: the
// old file's) follows the marker. Answers the output name; on failure (no such screen, no source or
// marker, output not writable) a text whose first character is NUL, the attempted name after it.
const char* Save_screen_source(int screen_id, const char* extension, const char* generated_by);
// The same screen as a 24-row field table in the GUI library's initializer form.
const char* Save_screen_peg(int screen_id, const char* extension, const char* generated_by);
// The table's symbolic name of a display code (out: 48 bytes); lower: the name's first letter after
// its prefix in lower case (and "TFN_Edit_" for sublist functions).
char* Peg_code_name(char* out, unsigned code, bool lower);
// Converts "phrases.tbl" (or "/mmi/phrases.tbl") of the older format into "phrases.new" beside it
// and prints the per-language counts; false after an error (shown in a message box).
bool Convert_phrase_table();
// Merges the translators' update into the phrase table: the foreign texts that "phrases.upd"
// adds or changes against "phrases.bse" are applied to "phrases.tbl" (which must be the table
// built into the program), giving "phrases.new"; every decision goes to "phrases.log". All five
// files lie in the data folder's top or, when "phrases.upd" is only there, its "mmi" folder. A
// stop is printed and shown in a message box; the summary is printed.
void Merge_phrase_updates();

// Registers the service terminal (its keys, pages and the daily code of the hidden alt sequence)
// with the operator interface. Called once at start.
void Service_register_terminal();

// Registers the session console's services with the XML interface (its diagnostic console, the
// simulator page and the system report). Called once at start.
void Service_register_xml_services();
