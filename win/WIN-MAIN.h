// The desktop shell's start-up: the command-line words of the run modes, the main loop and the
// stop. The run-mode globals (unit_type, this_unit_addr, this_74_addr, this_74_connport) are the
// kernel's (kernel/KERN-TASK.h); Parse_run_mode sets them.
#pragma once
#include <cstdint>
#include <cstddef>
#include <atomic>
#include <string>

// Longest command line the shell keeps (the rest is cut).
constexpr size_t SHELL_CMDLINE_SIZE = 4096;
// The command line after leading blanks; the parsing steps blank out what they consume, and what
// is left runs as session commands after the kernel has started.
extern char Shell_command_line[SHELL_CMDLINE_SIZE];
// Instance digit 0..9 of the run-mode-82 argument (default 0).
extern int Shell_instance;

// Blank characters of the command line: space, tab, LF, CR, VT, FF.
bool Shell_is_blank(char c);
// Seconds since 1970 (UTC) at which the program was built (a source the build generates).
extern const int Software_time;
// 1 when the raw command line begins with "readsoftwaretime" (16 characters, case-sensitive).
int Is_readsoftwaretime(const char* raw_cmdline);
// Copies the raw command line, without its leading blanks, into Shell_command_line (bounded).
void Shell_copy_command_line(const char* raw_cmdline);
// Reads "82.node.unit.letter[.instance]" at the start of line (after blanks). On success sets run
// mode 82, this_unit_addr = node + 100, this_74_addr = unit, this_74_connport from the letter
// (L 0, E 1, F 2, M 3), blanks out what it read and answers 1. Otherwise run mode 74 and 0 (the
// instance digit is still taken when the parse reached it).
int Parse_run_mode(char* line);
// Says on the session which run mode the command line gave: "Run mode 74\n", or "Run mode 82: node
// %d, unit %d, connection %c\n".
void Print_run_mode();
// Once the database has started: the display window's title from the store name and the
// controller's name, "store, controller", "store, Unit n", "Win 740, controller" or
// "Win 740, Unit n" (n: the peer unit of the command line, 0 in run mode 74), cut to 50 characters.
void Set_window_title();
// The title Set_window_title gives, without setting it (before the database has started: the
// display window's title as it stands).
std::string Window_title_text();
// The start-up word "LOADDBPATH " (any case) at the start of line (after blanks): double quotes in
// the rest of the line become blanks, the path runs from the next non-blank to the first ';' or the
// end, and the line is cut there (the ';' becomes a NUL; the word itself stays for the console,
// which ignores it). A path holding ".S74"/".s74" names a state file: the database folder becomes
// the folder before its last separator. Otherwise an existing folder becomes the database folder.
// A folder outside the data directory, or a missing one, gives "./". Answers 1 when the word was
// there, else 0 (line and database folder unchanged).
int Take_db_path_word(char* line);
// The folder of the device-description files: a file-layer path ending in '/'. Every path of the
// file layer lies inside the data directory, so the "edf" folder beside the program is the data
// directory's "edf" folder; Set_device_file_folder puts it there at start in both run modes.
inline constexpr int DEVICE_FOLDER_SIZE = 64;
extern char Device_file_folder[DEVICE_FOLDER_SIZE];
void Set_device_file_folder();
// Display formats from the settings file into their parameters (after the kernel start):
// "PresFormat", "TempFormat", "DateFormat", "TimeFormat" straight into storage, then
// syst_arrow_nav and syst_enter_nav from the records "ArrowNav" and "EnterNav" by global put.
void Apply_display_formats();
// Fills the table of shell services the remote links call (win/WIN-REMOTE.cpp).
void Register_remote_services(int32_t software_time);
// The main loop: runs the ready queue, then repeatedly dispatches one message and runs
// Run_pending_task until the queue is empty. Returns the quit message's code.
int Run_main_loop();
// The shell's orderly stop, which the program registers as the kernel's Shutdown_shell: tells the
// other side that this unit leaves (function code 814 from MMIT to DBIF: to the gateway in run mode
// 82, to the user connections otherwise), then posts the quit message with code 0. Returns 0.
int Shell_shutdown();
// Registers the shell's state-file services with the XML interface (the simulator page's actions):
// the database folder (read, and set to a folder inside the data folder that exists), saving a
// state file there and the state-file name rule. The program calls it once at start.
void Shell_register_xml_services();
// Registers the shell's pages beside the panel (simulated boards, case controllers, ...) with the
// web server's page routes. The program calls it once at start.
void Shell_register_pages();
// A developer tool of the menus' tool buttons, run as its console word with the session as owner:
// cmd "asciiusage", "fontfilter", "dbtxt", "phrtxt", "bmp2icodata", or "icon2bmp" / "s1icon2bmp"
// with an icon name of letters, digits and '_'. Answers 1 when the tool succeeded, 0 when it
// failed, -1 for an unknown cmd or a bad name (nothing run).
int Shell_run_tool_button(const std::string& cmd, const std::string& icon);
// A text of the phrase tables or the database as a JSON string (quoted, in UTF-8, escaped).
std::string Shell_json_text(const char* text);
// Opens the board views whose settings key is 1 (after the kernel start).
void Shell_open_board_views();

// ---- The session console ------------------------------------------------------------------------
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

// ---- Stopping with the warning of unsaved edits -------------------------------------------------
// 1 while the console reader takes standard input (0 before it starts and after end of input).
extern std::atomic<int> Session_input_open;
// The question the shell is asking: the warning, then the save dialog's name, description and the
// overwrite question.
enum Shell_question_step { Q_NONE, Q_WARN, Q_NAME, Q_DESC, Q_OVERWRITE, Q_INIT_WARN };
struct Shell_question_state {
  int step = Q_NONE;
  char name[9] = "";
  char desc[31] = "";
  char error[64] = "";   // the last check's error text ("" none)
  int stop_after = 0;    // the program stops once the question is answered
};
const Shell_question_state& Shell_question();
// The stop the kernel's Exit_with_save_warning runs: with edits not saved (Database_changed) and
// "SaveWarn" non-zero, asks "Database Warning" on the console and the pages; Yes leads to the
// state-file dialog, then the stop follows whatever the answers. When nobody can answer (may_ask
// 0, standard input closed and no page open) the session log says the edits were not saved and
// the program stops. Otherwise it stops at once.
int Shell_exit_with_save_warning(int may_ask);
// An answer to the question asked: "Yes"/"No" to the warning, the file name (with the description
// when desc is given, as the page's form sends both), the description, "OK"/"Cancel" to the
// overwrite question. Answers 0 when no question is asked.
int Shell_question_answer(const char* answer, const char* desc);
// Asks the overwrite question of the state-file dialog for a checked name and description (the
// console word SAVEDB): OK saves, any other answer saves nothing. Answers 1 when asked.
int Shell_ask_overwrite(const char* name, const char* desc);
// Closing the display window: while the supervisor is sending its initialisation messages to the
// networked controllers, asks "Initialization Warning" first (Yes goes on to the stop with the
// warning of unsaved edits, No keeps the program running); otherwise that stop at once. When
// nobody can answer the program stops.
int Shell_close_display_window(int may_ask);
const char* Shell_init_warning_caption();
const char* Shell_init_warning_line1();
const char* Shell_init_warning_line2();
const char* Shell_warning_caption();
const char* Shell_warning_line1();
const char* Shell_warning_line2();
