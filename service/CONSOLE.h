// Internals of the session console shared by its command files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "flash/FLASH.h"
#include "kernel/KERN-TEXT.h"
#include "service/SERVICE.h"

// ---- Tokenizer ----------------------------------------------------------------------------------
// Reads a text, or a file through the kernel's line reader, one physical line at a time (no comment
// removed, no line joined) and hands out tokens separated by the separator set (default blank, tab, LF, CR, VT, FF). A token
// that begins with a double or single quote runs to the matching quote (a backslash escapes a
// quote) and keeps its quotes. A line over 8,096 characters prints
// "ERROR: Input Line is too long" and ends the input.
inline constexpr int CONSOLE_LINE_MAX = 8096;
inline constexpr const char* CONSOLE_SEPARATORS = " \t\n\r\v\f";
struct Console_reader {
  const char* text = nullptr;  // source text (when file is null)
  size_t text_pos = 0;
  Line_reader* file = nullptr;  // line reader over the source file (not owned)
  std::string line;            // current line without its CR and LF
  size_t scan = 0;             // where the next token search starts
  size_t token_pos = 0;        // first character of the current token in line
  std::string token;           // current token
  const char* separators = CONSOLE_SEPARATORS;
  int line_number = 0;
};
void Reader_init_text(Console_reader& r, const char* text);
void Reader_init_file(Console_reader& r, Line_reader* file);
// Takes the next line; false at the end of the input.
bool Reader_read_line(Console_reader& r);
// The next token of the current line ("" at its end).
const std::string& Reader_next_token(Console_reader& r);
// The rest of the current line from the current token's first character.
std::string Reader_rest(const Console_reader& r);

// ---- Interpreter state ---------------------------------------------------------------------------
inline constexpr int COMMAND_WORD_MAX = 50;
extern char Command_word[COMMAND_WORD_MAX + 1];
extern int Console_owner;  // Box_owner of the console's message boxes

// Message box of the console: owner Console_owner, stop icon, OK.
void Console_box(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The interpreter's refusal of a word it does not serve: "Unknown command: %s"; returns false.
bool Console_refuse();

// Command handler: the reader's current token was the command word; the arguments follow.
using Console_handler = bool (*)(Console_reader& r);

// ---- Parsing helpers ----------------------------------------------------------------------------
// Decimal signed / unsigned 32-bit numbers (leading blanks and a sign allowed); false for an empty
// text, trailing characters or overflow.
bool Parse_decimal_text(const std::string& text, int32_t& value);
bool Parse_unsigned_text(const std::string& text, uint32_t& value);
bool Parse_real_text(const std::string& text, double& value);
std::string Upper(std::string text);

// Checks that a format taken from a command line expands safely: at most max_args conversions, each
// of the given kind ('d' integer conversions d i u x X o c, 's' text), no '*' width or precision,
// no %n; "%%" allowed.
bool Format_is_safe(const char* format, char kind, int max_args);
// Opens a source file named on a command line for reading through the file layer (text mode);
// when it cannot be opened (or no name was given) a box says so and the result is -1.
Fs_handle Console_open_source(const std::string& name);
// Reads the rest of an open source file with the line reader in its source mode and closes it;
// each logical line (comments dropped, continued lines joined) is written to out with a line feed
// when out is not -1 (a file opened in text mode, so the file layer writes CR LF). Returns the
// number of logical lines.
int Console_copy_source_lines(Fs_handle in, Fs_handle out);

// ---- Handlers by file ---------------------------------------------------------------------------
// CONSOLE-UTIL.cpp: output buffer, history, test timer, system variables, developer commands
bool Cmd_view(Console_reader& r);
bool Cmd_viewnum(Console_reader& r);
bool Cmd_viewstr(Console_reader& r);
bool Cmd_cmdbuf(Console_reader& r);
bool Cmd_cls(Console_reader& r);
// Device-file information dumps (service/CONSOLE-DEVICES.cpp).
bool Cmd_pdfile(Console_reader& r);
bool Cmd_pdlist(Console_reader& r);
bool Cmd_test(Console_reader& r);
bool Cmd_testfile(Console_reader& r);
bool Cmd_timeit(Console_reader& r);
bool Cmd_starttimer(Console_reader& r);
bool Cmd_readtimer(Console_reader& r);
bool Cmd_rgb(Console_reader& r);
bool Cmd_stoptimer(Console_reader& r);
bool Cmd_vars(Console_reader& r);
bool Cmd_logoff(Console_reader& r);
// CONSOLE-TASKS.cpp: start and stop of the system and lighting tasks; TASKS, and the line that
// says where a control task (REFR, HVAC, LITE or BOOL) stands after a START or STOP word
void Report_control_task(int task);
bool Cmd_tasks(Console_reader& r);
bool Cmd_startb(Console_reader& r);
bool Cmd_stopb(Console_reader& r);
bool Cmd_startl(Console_reader& r);
bool Cmd_stopl(Console_reader& r);
// CONSOLE-HIST.cpp: history
bool Cmd_histautoconfig(Console_reader& r);
// CONSOLE-CLOCK.cpp: clock conversions
bool Cmd_gettime(Console_reader& r);
bool Cmd_getseconds(Console_reader& r);
// CONSOLE-FILE.cpp: host files and the shell
bool Cmd_exec(Console_reader& r);
bool Cmd_cd(Console_reader& r);
bool Cmd_ini(Console_reader& r);
bool Cmd_killram(Console_reader& r);
bool Cmd_stripcomments(Console_reader& r);
// CONSOLE-REMOTE.cpp: commands that make another unit do something
bool Cmd_filecmd(Console_reader& r);
bool Cmd_read74(Console_reader& r);
bool Cmd_run74(Console_reader& r);
bool Cmd_reset74(Console_reader& r);
bool Cmd_loadparams(Console_reader& r);
bool Cmd_saveparams(Console_reader& r);
bool Cmd_read16x(Console_reader& r);
bool Cmd_readrtc(Console_reader& r);
bool Cmd_write16x(Console_reader& r);
bool Cmd_writertc(Console_reader& r);
// CONSOLE-DB.cpp: parameter access and the control settings written through it
bool Cmd_get_family(Console_reader& r);
bool Cmd_put_family(Console_reader& r);
bool Cmd_getbp(Console_reader& r);
bool Cmd_checkbp(Console_reader& r);
bool Cmd_pidx(Console_reader& r);
bool Cmd_dimlist(Console_reader& r);
bool Cmd_mon(Console_reader& r);
bool Cmd_fastalgo(Console_reader& r);
// CONSOLE-REFR.cpp: starting and stopping the refrigeration task
bool Cmd_startr(Console_reader& r);
bool Cmd_starth(Console_reader& r);
bool Cmd_stoph(Console_reader& r);
bool Cmd_stopr(Console_reader& r);
bool Cmd_unauth(Console_reader& r);
// CONSOLE-LCD.cpp: the operator display as text
bool Cmd_lcddump(Console_reader& r);
// True when the arguments of a PUT-family command (the reader stands on its command word) name a
// parameter that holds a secret; the reader does not move.
bool Put_names_secret(const Console_reader& r);
// CONSOLE-ALARM.cpp: test alarm commands
bool Cmd_alarm(Console_reader& r);
bool Cmd_alarms(Console_reader& r);
bool Cmd_alarmfills(Console_reader& r);
bool Cmd_alarmfillc(Console_reader& r);
bool Cmd_alarm16(Console_reader& r);
bool Cmd_alarmtqc(Console_reader& r);
bool Cmd_alarmvq2(Console_reader& r);
bool Cmd_alarmb(Console_reader& r);
bool Cmd_alarmdm(Console_reader& r);
bool Cmd_alarmdc(Console_reader& r);
bool Cmd_alarmrtc(Console_reader& r);
bool Cmd_alarmct(Console_reader& r);
bool Cmd_alarmcr(Console_reader& r);
// CONSOLE-DBLIST.cpp: dictionary listings
bool Cmd_search(Console_reader& r);
bool Cmd_testparam(Console_reader& r);
bool Cmd_pmem(Console_reader& r);
bool Cmd_dbmem(Console_reader& r);
// CONSOLE-BROWSE.cpp: parameter views of the service terminal, leaving it, its daily code
bool Cmd_pval(Console_reader& r);
bool Cmd_browseparam(Console_reader& r);
bool Cmd_listparam(Console_reader& r);
bool Cmd_listscreen(Console_reader& r);
bool Cmd_savescreen(Console_reader& r);
bool Cmd_savepeg(Console_reader& r);
// PHRASE-CONVERT.cpp: PHRCONVERT, the older phrase table to the translators' syntax.
bool Cmd_phrconvert(Console_reader& r);
// The explanatory lines of SAVESCREEN's help entry, also under its syntax message.
#define SAVESCREEN_HELP_LINES                                                          \
  "              nn-nnnn: screen group and number (default: the screen shown)\n" \
  "              .ext:    file extension (default .tmp)\n"
inline constexpr const char* SAVESCREEN_HELP = SAVESCREEN_HELP_LINES;
// ICON-TOOLS.cpp: icons of the display as .bmp files and back.
// Writes an icon (display code 6990..7091) as "/bmp/<prefix><bits>_<name>.bmp" of display type 1..4
// (1 small 1-bit, 2 small 4-bit, 3 large 1-bit, 4 large 8-bit): from its own bitmap of that type,
// or (s1) from its small 1-bit bitmap converted to the type. Both answer their message in a buffer
// of their own: "saved:..." or one that begins "ERROR:".
const char* Export_icon_other_bmp(uint16_t code, int type);
const char* Export_icon_s1_bmp(uint16_t code, int type);
// Appends the icon's byte array of that type, read back from its .bmp file, to the open text file.
const char* Convert_bmp_to_icon_data(Fs_handle out, uint16_t code, int type);
// BMP2BMP dest w h source(s): takes its arguments from the reader and prints its own messages.
bool Bmp_to_amx_bmp(Console_reader& r);
// The entry nearest to a 0x00RRGGBB colour (squared distance; an exact match at once; the lower
// index wins ties); 0 when count is 0.
int Nearest_palette_index(const uint32_t* entries, int count, uint32_t colour);
// The explanatory lines of BMP2BMP's help entry, also under its syntax message.
#define BMP2BMP_HELP_LINES                                                                        \
  "              dest:      s1_*.bmp | s4_*.bmp | l1_*.bmp | l8_*.bmp  (prefix = display type)\n" \
  "              w, h:      width and height of one icon in character cells\n"                    \
  "              source(s): 1 to 16 .bmp files, stacked top to bottom\n"
bool Cmd_icon2bmp(Console_reader& r);
bool Cmd_s1icon2bmp(Console_reader& r);
bool Cmd_bmp2bmp(Console_reader& r);
bool Cmd_bmp2icodata(Console_reader& r);
// The display window's geometry table, each line beginning with the prefix: the font tools' header
// (set by the shell at start; null gives no table).
extern std::string (*Window_geometry_dump)(const char* prefix);
// CONSOLE-ABORT.cpp: the developer tools' check for ESC between their steps: serves the pending
// messages of the main loop (keys, the pages' input), then, when the last key typed in the session
// window is ESC, prints "Aborted %s (user hit ESC)\n" with the command word and answers true. A
// stop of the program asked for meanwhile answers true as well (without the message).
bool Check_user_abort();
// The file-layer path of a data-folder file as the host names it (the data folder's real path and
// the file), for the tools' messages.
std::string Data_file_shown(const char* path);
// XREF.cpp: DBTXT and PHRTXT, the parameter and phrase cross-references of the source folders in
// the data folder.
bool Create_param_usage_file();
bool Create_phrase_usage_file();
// CHARSET-TOOLS.cpp: character-set tables and usage of the phrase texts.
bool Print_ascii_usage();
bool Make_font_filter();
bool Make_s1_ascii();
bool Make_l1_ascii();
bool Make_l1_asian();
bool Cmd_cancelaltmode(Console_reader& r);
bool Cmd_pass74(Console_reader& r);
// CONSOLE-IMAGE.cpp: the database image as a whole
bool Cmd_saveram(Console_reader& r);
bool Cmd_load(Console_reader& r);
bool Cmd_s74(Console_reader& r);
bool Cmd_garbagecollect(Console_reader& r);

// The console's own current index per dimension kind (1 for every kind at start), read by the
// DIMLIST selectors of GET and PUT and set by the DIMLIST command.
extern int32_t Console_dimlist[230];

