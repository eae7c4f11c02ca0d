// The session command interpreter: splits texts into commands, recognises command words from the
// command table, runs them, prints the HELP listing and runs command files (IMPORT).
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "service/CONSOLE.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"

// Carries session text from its raw form to the call of a command handler. Run_command_text cuts
// the text into lines and puts the reader on each command word; Session_command copies that word
// in upper case to Command_word, then tries the GET and PUT families, the command table and last
// the shell's words. A handler that answers false ends the run, and IMPORT feeds file lines
// through the same Session_command, so nested commands overwrite Command_word while Console_owner
// stays. HELP is printed from the same table, filtered by run_mode. Console_mask_secrets runs
// nothing: it rebuilds a command text with the values of secret parameters replaced.
char Command_word[COMMAND_WORD_MAX + 1];
// Box owner used by Console_box. Run_command_text sets it at the start of a run and does not
// restore it, so boxes raised later still go to the owner of the latest run.
int Console_owner = BOX_NO_OWNER;
uint8_t Console_work_buffer[CONSOLE_WORK_SIZE];

namespace {
// Holds 74 or 82 and nothing else, because Console_set_run_mode maps other values to 74. Listed_in
// compares for equality and relies on that.
int run_mode = 74;

bool Cmd_help(Console_reader& r);
bool Cmd_import(Console_reader& r);
// Answers success without reading its arguments, so the rows that use it let a run of commands
// continue with no effect of their own.
bool Cmd_accept(Console_reader&) { return true; }

// Run modes of a command.
enum : uint8_t {
  M_BOTH,     // recognised in every run mode
  M_74,       // recognised in run mode 74 only
  M_82_ONLY,  // recognised in run mode 82 only
  // HELP leaves these rows out in run mode 74, although Session_command still finds them there and
  // calls the handler, which then gives its own refusal.
  M_82_RUN,   // recognised in both, refused by the command itself outside run mode 82
};

// One row per command word, in the order of the HELP listing.
//   word     the command word (exact match of the whole word, after upper-casing)
//   mode     run modes in which the word is recognised and listed
//   syntax   HELP: the arguments ("" none)
//   desc     HELP: the description, printed in parentheses; nullptr: the word has no HELP entry
//   entry    HELP: a fixed multi-line entry printed instead of syntax and desc (nullptr: none)
//   handler  the command; nullptr: not served by this build, answered with the interpreter's refusal
struct Console_command {
  // Compared by strcmp with Command_word, so a word must be written in upper case and be no longer
  // than COMMAND_WORD_MAX, or it can never match.
  const char* word;
  uint8_t mode;
  const char* syntax;
  // A row with a fixed entry needs "" here and not nullptr, since Print_help tests desc first and
  // would skip the row before it looked at entry.
  const char* desc;
  const char* entry;
  // Commands that need no reader are wrapped in captureless lambdas, which convert to this plain
  // function pointer; a lambda with captures would not compile here.
  Console_handler handler;
};

// The letters in brackets are help text only. Console_family_of checks the prefix and the length,
// so GETX also reaches the GET handler, and it is up to that handler to judge the letter.
constexpr const char* GET_ENTRY =
    "[A|C]GET[B|W|F|T|I|S|A]  param_num  dimension_info..\n"
    "or   GET[F]VAL           param_num  dimension_info..\n";
constexpr const char* PUT_ENTRY =
    "   [GL|74]PUT[B|W|F|T|I|S|A]  param_num  dimen_info.. = value(s)\n"
    "or [GL|74]PUT[F]VAL           param_num  dimen_info.. = value\n"
    "or         FORCEVAL           param_num  dimen_info.. = value\n"
    "or        PUTDEFAULT          param_num  dimen_info..\n";
// BMP2BMP_HELP_LINES has to be a macro that expands to string literals: the compiler joins
// adjacent literals, which it could not do with a pointer constant.
constexpr const char* BMP2BMP_ENTRY =
    "BMP2BMP     dest w h source(s) (save .bmp(s) as an AMX compatible .bmp)\n" BMP2BMP_HELP_LINES;
constexpr const char* PDFILE_ENTRY =
    "PDFILE      file_range [outfile] (post device_file info to a file)\n"
    "              file_range: \"n\" or \"n-n\"  (where n is from 0 to 9)\n"
    "              outfile:    default is \".\\\\dfile.txt\"\n"
    "              (posted text is appended if outfile already exists)\n";
constexpr const char* PDLIST_ENTRY =
    "PDLIST      list_range [outfile] (install/post device list entries)\n"
    "              list_range: \"n\" or \"n-n\"  (where n is from 0 to 999)\n"
    "              outfile:    default is \".\\\\dlist.txt\"\n"
    "              (posted text is appended if outfile already exists)\n"
    "              (device_file[9] is used for each device installed here)\n"
    "              (if file <DeviceID>.udf exists, apply UDF to that install)\n";
constexpr const char* PVAL_ENTRY =
    "PVAL        param_range [hdr_cols] [outfile] (post param vals to a file)\n"
    "              param_range:  nnnn  or  nnnn-nnnn  or  pnumfile\n"
    "              (pnumfile contains parameter numbers, one per row)\n"
    "              hdr_cols:     row 1 cols to show (0-40; default=40)\n"
    "              outfile:      default is \".\\\\pval.txt\"\n"
    "              (posted text is appended if outfile already exists)\n";
constexpr const char* READ74_ENTRY =
    "READ74      [ address ] param_num(s).. (read params from the 740)\n"
    "              - parameter numbers must be between 1000 and 9999\n"
    "              - \"xxxx THRU yyyy\" sub-series requests are allowed\n";
constexpr const char* SAVEPARAMS_ENTRY =
    "SAVEPARAMS  [ 740 ] param_num(s).. (save parameter(s) from DB to file params.p74)\n"
    "              - parameter numbers must be between 1000 and 9999\n"
    "              - \"xxxx THRU yyyy\" sub-series requests are allowed\n"
    "              - non-existent pnums are ignored\n";
constexpr const char* SAVESCREEN_ENTRY =
    "SAVESCREEN  [nn-nnnn | ALL] [.ext] [\"gen_by\"] (save screen source code)\n"
    SAVESCREEN_HELP_LINES;
constexpr const char* SAVEPEG_ENTRY =
    "SAVEPEG     [nn-nnnn | ALL] [.ext] [\"gen_by\"] (save screen source code in PEG format)\n"
    SAVESCREEN_HELP_LINES;

// The family rows "GET" and "PUT" stand for the prefix families (recognised before the table).
constexpr Console_command commands[] = {
    {"ALARM", M_74, "alm_index dim1 dim2 dim3 val", "send test alarm", nullptr, Cmd_alarm},
    {"ALARM16", M_74, "fcode address status", "send test VQC16x alarm", nullptr, Cmd_alarm16},
    {"ALARMB", M_74, "bpidx flags", "send test Bitzer alarm", nullptr, Cmd_alarmb},
    {"ALARMVQ2", M_74, "bpidx num status", "send test VQ2 alarm", nullptr, Cmd_alarmvq2},
    {"ALARMTQC", M_74, "bpidx num status", "send test TQC alarm", nullptr, Cmd_alarmtqc},
    {"ALARMDM", M_74, "bpidx flags snsr casehi caselo producthi productlo",
     "send test Zirava Zavuru alarm", nullptr, Cmd_alarmdm},
    {"ALARMDC", M_74, "bpidx flags", "send test DCU alarm", nullptr, Cmd_alarmdc},
    {"ALARMRTC", M_74, "address alarmcode status val", "send test RTC alarm", nullptr, Cmd_alarmrtc},
    {"ALARMCT", M_74, "bpidx flags", "send test Vurivivid alarm", nullptr, Cmd_alarmct},
    {"ALARMCR", M_74, "bpidx flags", "send test Carrier alarm", nullptr, Cmd_alarmcr},
    {"ALARMS", M_74, "alm_index dim1 dim2 dim3 val", "send test sys-alarm", nullptr, Cmd_alarms},
    {"ALARMFILLS", M_74, "alm_index dim1 dim2 dim3 count", "send many simple test alarms", nullptr,
     Cmd_alarmfills},
    {"ALARMFILLC", M_74, "alm_index dim1 dim2 dim3 count", "send many complex test alarms", nullptr,
     Cmd_alarmfillc},
    {"ASCIIUSAGE", M_BOTH, "", "ASCII char usage (total for all phrases), per language", nullptr,
     [](Console_reader&) { return Print_ascii_usage(); }},
    {"BMP2BMP", M_BOTH, "", "", BMP2BMP_ENTRY, Cmd_bmp2bmp},
    {"BMP2ICODATA", M_BOTH, "", "save icodata ..\\Bmp\\*.bmp files as ..\\Mmi\\icodata.h", nullptr,
     Cmd_bmp2icodata},
    {"BROWSEPARAM", M_BOTH, "", "display data for param selected in param browser", nullptr,
     Cmd_browseparam},
    {"CANCELALTMODE", M_BOTH, "", "call MMI function Cancel_alt_mode", nullptr, Cmd_cancelaltmode},
    {"CD", M_BOTH, "[path]", "report/change Current Directory", nullptr, Cmd_cd},
    {"CHECKBP", M_BOTH, "param_num dimension_info..", "check board point parameter", nullptr,
     Cmd_checkbp},
    {"CLS", M_BOTH, "", "clear all text in session window", nullptr, Cmd_cls},
    {"CMDBUF", M_BOTH, "", "display command buffer list", nullptr, Cmd_cmdbuf},
    {"DBMEM", M_BOTH, "", "display database memory usage", nullptr, Cmd_dbmem},
    {"DBTXT", M_BOTH, "", "create ..\\Database\\db.txt param usage info file", nullptr,
     [](Console_reader&) { return Create_param_usage_file(); }},
    {"DIMLIST", M_BOTH, "dimension_name new_dimension_index  or  DIMLIST PRINT [dimension_name]",
     "set or print current dimension index", nullptr, Cmd_dimlist},
    {"EXEC", M_BOTH, "filepath [arg(s)]", "execute an external program", nullptr, Cmd_exec},
    {"FASTALGO", M_74, "", "set control algo timing to 1 second interval", nullptr, Cmd_fastalgo},
    {"FILECMD", M_82_RUN, "[READ | WRITE | DELETE | DIR | RENAME] [filename] [filename]",
     "file transfer between the 740 and the PC", nullptr, Cmd_filecmd},
    {"FONT_FILTER", M_BOTH, "", "create ..\\make740\\fontfilt.txt for PEG font capture app.",
     nullptr, [](Console_reader&) { return Make_font_filter(); }},
    {"GARBAGECOLLECT", M_BOTH, "", "do DB Heap Garbage Collection", nullptr,
     Cmd_garbagecollect},
    {"GET", M_BOTH, "", "", GET_ENTRY, nullptr},
    {"GETBP", M_BOTH, "node_type [search_tag_fmt] [0_to_10_numeric_args..]",
     "find board points by tag", nullptr, Cmd_getbp},
    {"GETSECONDS", M_BOTH, "[MO DY CNYR HR MN SX]", "else current time", nullptr, Cmd_getseconds},
    {"GETTIME", M_BOTH, "[num-seconds-since-1970]", "else current time", nullptr, Cmd_gettime},
    {"HELP", M_BOTH, "", "this help screen", nullptr, Cmd_help},
    {"?", M_BOTH, "", "this help screen", nullptr, Cmd_help},
    {"HISTAUTOCONFIG", M_BOTH, "[seconds]", nullptr, nullptr, Cmd_histautoconfig},
    {"ICON2BMP", M_BOTH, "iconname", "save icon bitmap array as ..\\Bmp\\[iconname].bmp", nullptr,
     Cmd_icon2bmp},
    {"IMPORT", M_BOTH, "filename", "import from file; default dir is \".\\\"", nullptr, Cmd_import},
    {"INI", M_BOTH, "key[=][newvalue]", "set or view .INI value on the fly", nullptr, Cmd_ini},
    {"KILLRAM", M_BOTH, "", "delete WIN74.RAM database file", nullptr, Cmd_killram},
    {"L1_ASCII", M_BOTH, "", "create ..\\win\\l1_ascii.tmp for charset.h, from font/size", nullptr,
     [](Console_reader&) { return Make_l1_ascii(); }},
    {"L1_ASIAN", M_BOTH, "", "create ..\\win\\l1_asian.tmp for charset.h, from font/size", nullptr,
     [](Console_reader&) { return Make_l1_asian(); }},
    {"LCDDUMP", M_BOTH, "", "print the operator display as 40 x 24 text", nullptr, Cmd_lcddump},
    {"LISTPARAM", M_BOTH, "", "list starting at param selected in param browser", nullptr, Cmd_listparam},
    {"LISTSCREEN", M_BOTH, "", "list starting at screen selected in screen browser", nullptr,
     Cmd_listscreen},
    {"LOAD", M_BOTH, "name", "load state file name.S74 as at start; the database restarts", nullptr, Cmd_load},
    {"LOADDBPATH", M_BOTH, "", nullptr, nullptr, Cmd_accept},
    {"\"", M_BOTH, "", nullptr, nullptr, Cmd_accept},
    {"LOADPARAMS", M_BOTH, "[740]", "load parameter(s) to DB from file params.p74", nullptr,
     Cmd_loadparams},
    {"LOGOFF", M_BOTH, "", "exit the application", nullptr, Cmd_logoff},
    {"MON", M_BOTH, "level [ALL | param_list..]", "set debug level or param monitor levels",
     nullptr, Cmd_mon},
    {"PASS74", M_BOTH, "", nullptr, nullptr, Cmd_pass74},
    {"PDFILE", M_74, "", "", PDFILE_ENTRY, Cmd_pdfile},
    {"PDLIST", M_74, "", "", PDLIST_ENTRY, Cmd_pdlist},
    {"PHRCONVERT", M_BOTH, "", nullptr, nullptr, Cmd_phrconvert},
    {"PHRTXT", M_BOTH, "", "create ..\\Mmi\\phr.txt phrase usage info file", nullptr,
     [](Console_reader&) { return Create_phrase_usage_file(); }},
    {"PIDX", M_BOTH, "param_num", "print index for param_num", nullptr, Cmd_pidx},
    {"PMEM", M_BOTH, "[filename]", "post parameter memory info to a file", nullptr, Cmd_pmem},
    {"PUT", M_BOTH, "", "", PUT_ENTRY, nullptr},
    {"PVAL", M_BOTH, "", "", PVAL_ENTRY, Cmd_pval},
    {"READ74", M_82_RUN, "", "", READ74_ENTRY, Cmd_read74},
    {"READ16X", M_82_ONLY, "address param1 [ param2 .. param22 ]", "read VQC16x fields", nullptr,
     Cmd_read16x},
    {"READRTC", M_82_ONLY, "address param1 [ param2 .. param22 ]", "read RTC fields", nullptr,
     Cmd_readrtc},
    {"READTIMER", M_BOTH, "", "read  test timer", nullptr, Cmd_readtimer},
    {"RESET74", M_BOTH, "[A|B]", "reset 740; optionally force reboot into App|Boot740", nullptr,
     Cmd_reset74},
    {"RGB", M_BOTH, "Red# Green# Blue# ScrnAttr", "set a display color", nullptr, Cmd_rgb},
    {"RUN74", M_BOTH, "command [args..]", "run a command on the 740", nullptr, Cmd_run74},
    {"S1_ASCII", M_BOTH, "", "create ..\\win\\s1_ascii.tmp for charset.h, from font/size", nullptr,
     [](Console_reader&) { return Make_s1_ascii(); }},
    {"S1ICON2BMP", M_BOTH, "iconname", "convert S1 icon and save as ..\\Bmp\\[iconname].bmp",
     nullptr, Cmd_s1icon2bmp},
    {"S74", M_BOTH, "", "print info about .S74 files", nullptr, Cmd_s74},
    {"SAVEPARAMS", M_BOTH, "", "", SAVEPARAMS_ENTRY, Cmd_saveparams},
    {"SAVERAM", M_BOTH, "", "save non-Runtime DB to WIN74.RAM; loads at WIN74 startup", nullptr,
     Cmd_saveram},
    {"SAVESCREEN", M_BOTH, "", "", SAVESCREEN_ENTRY, Cmd_savescreen},
    {"SAVEPEG", M_BOTH, "", "", SAVEPEG_ENTRY, Cmd_savepeg},
    {"SEARCH", M_BOTH, "s", "search for string 's' in database names", nullptr, Cmd_search},
    {"STARTB", M_74, "", "start bool task", nullptr, Cmd_startb},
    {"STARTH", M_74, "", "start hvac task", nullptr, Cmd_starth},
    {"STARTL", M_74, "", "start lighting task", nullptr, Cmd_startl},
    {"STARTR", M_74, "", "start refrigeration task", nullptr, Cmd_startr},
    {"STARTTIMER", M_BOTH, "1/10 seconds", "start test timer", nullptr, Cmd_starttimer},
    {"STOPB", M_74, "", "stop bool task", nullptr, Cmd_stopb},
    {"STOPH", M_74, "", "stop hvac task", nullptr, Cmd_stoph},
    {"STOPL", M_74, "", "stop lighting task", nullptr, Cmd_stopl},
    {"STOPR", M_74, "", "stop refrigeration task", nullptr, Cmd_stopr},
    {"STOPTIMER", M_BOTH, "", "stop test timer", nullptr, Cmd_stoptimer},
    {"STRIPCOMMENTS", M_BOTH, "[oldfile] [newfile]", "remove all comments", nullptr, Cmd_stripcomments},
    {"TASKS", M_74, "", "show which control tasks run", nullptr, Cmd_tasks},
    {"TEST", M_BOTH, "...", "test code", nullptr, Cmd_test},
    {"TESTFILE", M_BOTH, "[filepath] ...", "test file filter code", nullptr, Cmd_testfile},
    {"TESTPARAM", M_BOTH, "[min_pnum [max_pnum]]", "test parameter filter code", nullptr, Cmd_testparam},
    {"TIMEIT", M_BOTH, "", "time some code", nullptr, Cmd_timeit},
    {"UNAUTH", M_BOTH, "", "reset authorization of all users on this unit", nullptr, Cmd_unauth},
    {"VARS", M_BOTH, "", "display system vars", nullptr, Cmd_vars},
    {"VIEW", M_BOTH, "", "display View Output Buffer", nullptr, Cmd_view},
    {"VIEWNUM", M_BOTH, "row col fmtstr [int]", "write a number into View Output Buffer", nullptr,
     Cmd_viewnum},
    {"VIEWSTR", M_BOTH, "row col fmtstr [str]", "write a string into View Output Buffer", nullptr,
     Cmd_viewstr},
    {"WRITE16X", M_82_ONLY, "address param_num = value", "write a VQC16x field", nullptr, Cmd_write16x},
    {"WRITERTC", M_82_ONLY, "address param_num = value", "write an RTC field", nullptr, Cmd_writertc},
};

// Handlers of the GET and PUT families.
Console_handler get_family_handler = Cmd_get_family;
// Session_command calls the families through these two pointers. The table rows GET and PUT have a
// null handler and serve only the HELP listing.
Console_handler put_family_handler = Cmd_put_family;

// M_BOTH and M_82_RUN both end in the default case and count as recognised in either run mode.
// Print_help therefore needs a further test to hide M_82_RUN rows outside run mode 82.
bool Listed_in(uint8_t mode) {
  switch (mode) {
    case M_74: return run_mode == 74;
    case M_82_ONLY: return run_mode == 82;
    default: return true;
  }
}

// GET family: "GET" + at most one letter, "AGET"/"CGET" + at most one letter, GETVAL, GETFVAL.
// PUT family: "PUT" + at most one letter, "GLPUT"/"74PUT" + at most one letter, and the
// single-value words. The exact commands that begin like a family are never taken by it.
int Console_family_of(const char* w) {
  // These words are too long for the length limits below, so they must be named in full: GETVAL
  // has six characters where a plain GET word may have four.
  static constexpr const char* exact_get[] = {"GETVAL", "GETFVAL"};
  static constexpr const char* exact_put[] = {"PUTVAL",   "PUTFVAL",   "FORCEVAL", "PUTDEFAULT",
                                              "GLPUTVAL", "GLPUTFVAL", "74PUTVAL", "74PUTFVAL"};
  for (const char* e : exact_get)
    if (!std::strcmp(w, e)) return 1;
  for (const char* e : exact_put)
    if (!std::strcmp(w, e)) return 2;
  // The limit is the prefix plus one character. GETB has 4 and belongs to the family, while GETBP
  // has 5 and GETTIME 7, so both fall through to their own table rows. A new table word such as
  // GETX would be taken by the family and its row never reached.
  size_t n = std::strlen(w);
  if (!std::strncmp(w, "GET", 3) && n <= 4) return 1;
  if ((!std::strncmp(w, "AGET", 4) || !std::strncmp(w, "CGET", 4)) && n <= 5) return 1;
  if (!std::strncmp(w, "PUT", 3) && n <= 4) return 2;
  // The prefix has five characters here, so 74PUTF with 6 is accepted, while GLPUTVAL with 8 is
  // accepted only through the exact list above.
  if ((!std::strncmp(w, "GLPUT", 5) || !std::strncmp(w, "74PUT", 5)) && n <= 6) return 2;
  return 0;
}

// Points to the array handed to Console_add_shell_words; the words are not copied, so that array
// must stay valid for as long as commands are run or HELP is printed.
const Console_shell_word* shell_words = nullptr;
int shell_word_count = 0;

void Print_help() {
  Session_printf("SESSION COMMANDS %s\n\n",
                 "------------------------------------------------------------");
  for (const Console_command& c : commands) {
    // A null desc hides a working command, for example PASS74, from the listing; the run mode test
    // hides rows that Session_command would not recognise now.
    if (!c.desc || !Listed_in(c.mode)) continue;
    // A null handler normally drops the row, but GET and PUT are kept because Console_family_of
    // recognises them and they are served through the family handlers.
    if (!c.handler && !Console_family_of(c.word)) continue;  // not served by this build
    if (c.mode == M_82_RUN && run_mode != 82) continue;
    if (!std::strcmp(c.word, "?")) continue;  // HELP and ? share one entry
    if (c.entry) {
      // Printed through "%s" so that a percent sign in an entry would be shown as it is and not
      // read as a conversion.
      Session_printf("%s", c.entry);
      continue;
    }
    char head[64];
    std::snprintf(head, sizeof head, "%-11s", c.word);
    // Padding to 11 columns leaves no gap after a word of 11 or more characters, so one blank is
    // added before the parenthesis: GARBAGECOLLECT has 14 and prints as "GARBAGECOLLECT (do DB
    // ...". With a syntax text the format below supplies the blank itself.
    if (std::strlen(c.word) >= 11 && !c.syntax[0]) std::strcat(head, " ");
    // Replaces the finished head with both names, since the row of the question mark was skipped
    // above.
    if (!std::strcmp(c.word, "HELP")) std::snprintf(head, sizeof head, "%-11s", "HELP, ?");
    if (c.syntax[0])
      Session_printf("%s %s (%s)\n", head, c.syntax, c.desc);
    else
      Session_printf("%s(%s)\n", head, c.desc);
  }
  // Shell words follow the table in the order they were handed over, with no run mode filter.
  for (int i = 0; i < shell_word_count; i++) {
    const Console_shell_word& c = shell_words[i];
    char head[64];
    std::snprintf(head, sizeof head, "%-11s", c.word);
    if (c.syntax[0]) Session_printf("%s %s (%s)\n", head, c.syntax, c.desc);
    else Session_printf("%s(%s)\n", head, c.desc);
  }
  Session_printf(
      "\nNOTES:\nArrays require an input per byte of the array to be PUT.\n"
      "If there are less input values on the command line than there are elements\n"
      "to be filled, the final input value will be replicated the rest of the way.\n"
      "If there are no input values, nothing will be written (error msg pops up).\n");
  Session_printf("%s\n\n",
                 "-----------------------------------------------------------------------------");
}

bool Cmd_help(Console_reader&) {
  Print_help();
  return true;
}

// Runs each line of the named file as one command and stops at the first that fails, passing its
// false on so that the run which contained IMPORT stops too. An empty file succeeds. Lines are not
// split at semicolons and a leading '>' is not removed, as both are done by Run_command_text only.
bool Cmd_import(Console_reader& r) {
  // Taken as a copy, because the search for extra text below moves the reader on to another token.
  std::string name = Reader_next_token(r);
  if (name.empty()) {
    Console_box("No file name specified for IMPORT");
    return false;
  }
  if (!Reader_next_token(r).empty()) {
    Console_box("Extra text after IMPORT filename");
    return false;
  }
  const Fs_handle f = Fs_open(name.c_str(), FS_O_RDONLY);
  if (f < 0) {
    Console_box("Cannot open IMPORT file %s", name.c_str());
    return false;
  }
  // The reader set up below keeps only a pointer to this object and does not own it, so it must
  // live until the loop has ended.
  auto lines = std::make_unique<Line_reader>();
  Init_line_reader(lines.get(), f, nullptr);
  Console_reader file_reader;
  Reader_init_file(file_reader, lines.get());
  bool ok = true;
  while (ok && Reader_read_line(file_reader)) {
    // A blank line has to be skipped here: Session_command would treat the empty word as unknown,
    // raise a box and end the import. The call also puts the reader on the command word, where
    // Session_command expects it.
    if (Reader_next_token(file_reader).empty()) continue;
    ok = Session_command(nullptr, &file_reader);
  }
  // Reached after success and after a failed command alike, since the loop ends through ok and not
  // through a return.
  Fs_close(f);
  return ok;
}
}  // namespace

void Console_set_run_mode(int mode) { run_mode = mode == 82 ? 82 : 74; }
int Console_run_mode() { return run_mode; }

// Formats into a fixed buffer, so a message is cut after 2,019 characters. The result is passed on
// through "%s", which keeps percent signs in a file name or command word from being read as
// conversions.
void Console_box(const char* format, ...) {
  char text[2020];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  Win_message_box(Console_owner, MB_OK | MB_ICONSTOP, "%s", text);
}

// Shows Command_word, so a handler that calls it must do so before it runs other commands, which
// would replace the word.
bool Console_refuse() {
  Console_box("Unknown command: %s", Command_word);
  return false;
}

// Runs one command. With word null, the reader's current token is the command and the arguments
// follow it; with word given, that fixed word runs without arguments and the reader may be null.
// Returns the handler's answer, or false when the word is refused.
bool Session_command(const char* word, Console_reader* reader) {
  Console_reader empty;
  Console_reader& r = reader ? *reader : empty;
  const char* w = word ? word : r.token.c_str();
  size_t n = 0;
  // A longer word is cut to 50 characters, and the refusal shows it in that form. The cast to
  // unsigned char is needed because toupper is undefined for negative values other than EOF, which
  // a signed char above 127 would give.
  for (; w[n] && n < (size_t)COMMAND_WORD_MAX; ++n)
    Command_word[n] = (char)std::toupper((unsigned char)w[n]);
  Command_word[n] = 0;
  if (word) {
    // A fixed word carries no arguments.
    Reader_init_text(empty, "");
    // The handler receives the caller's reader in this case, so its scan position is moved to the
    // end of the line to make the rest of the line invisible to it.
    if (reader) r.scan = r.line.size();
  }
  Console_handler h = nullptr;
  bool found = false;
  // The families come before the table because the rows GET and PUT hold null handlers and would
  // lead to a refusal.
  int family = Console_family_of(Command_word);
  if (family == 1) {
    found = true;
    h = get_family_handler;
  } else if (family == 2) {
    found = true;
    h = put_family_handler;
  } else {
    for (const Console_command& c : commands) {
      if (std::strcmp(c.word, Command_word) != 0) continue;
      // Leaves found false, so a word outside its run mode is treated like one not in the table: a
      // shell word of the same name may still serve it, otherwise it is refused.
      if (!Listed_in(c.mode)) break;
      found = true;
      h = c.handler;
      break;
    }
  }
  if (!found) {
    // Searched only when neither a family nor the table took the word, so a shell word cannot
    // replace a table command that is recognised in the present run mode.
    for (int i = 0; i < shell_word_count; i++)
      if (!std::strcmp(shell_words[i].word, Command_word)) {
        // Moves from the command word to the first argument. Reader_rest starts at the current
        // token, so without this step the shell's handler would get the command word as part of
        // its text.
        Reader_next_token(r);
        const std::string rest = Reader_rest(r);
        // Marks the line as used up, as the handler has been given all the rest of it as one text.
        r.scan = r.line.size();
        return shell_words[i].handler(rest.c_str());
      }
  }
  // A word that was found but has no handler is refused in the same way as an unknown one.
  if (!found || !h) return Console_refuse();
  return h(r);
}

// Replaces the words given by an earlier call and does not extend them. A null pointer sets the
// count to 0, so the loops over the words never touch it.
void Console_add_shell_words(const Console_shell_word* words, int count) {
  shell_words = words;
  shell_word_count = words ? count : 0;
}

// Runs the commands of a text in order and returns false at the first that fails, leaving the rest
// unrun. A null or blank text runs nothing and returns true.
bool Run_command_text(int owner, const char* text) {
  Console_owner = owner;
  std::string t = text ? text : "";
  std::string clean;
  clean.reserve(t.size());
  for (char c : t) {
    if (c == '\r') continue;
    // Turning each semicolon into a line feed lets the line reader do the splitting: "CLS;VARS"
    // becomes two lines. It happens before tokens are formed, so quotes do not keep a semicolon
    // from splitting.
    clean += c == ';' ? '\n' : c;
  }
  Console_reader r;
  // The reader holds a pointer into clean, which must therefore stay unchanged until the loop is
  // done.
  Reader_init_text(r, clean.c_str());
  while (Reader_read_line(r)) {
    std::string first = Reader_next_token(r);
    if (first.empty()) continue;
    // A leading '>' is accepted with or without a blank after it. For "> CLS" the next token
    // becomes the command word; for ">CLS" the sign is cut off the token itself. A '>' alone on a
    // line is skipped like a blank line.
    if (first[0] == '>') {
      first.erase(0, 1);
      if (first.empty()) {
        if (Reader_next_token(r).empty()) continue;
      } else {
        // The reader must look as if it had read the word without the sign, as Session_command
        // takes r.token and Reader_rest starts at token_pos. The scan position already lies behind
        // the word and stays.
        r.token = first;
        ++r.token_pos;
      }
    }
    if (!Session_command(nullptr, &r)) return false;
  }
  return true;
}

// Returns the text with the value of a PUT-family command hidden when Put_names_secret says its
// parameter holds a secret: for such a parameter, "PUT 1234 = 5;CLS" becomes "PUT 1234 =
// ****;CLS". Other commands and the separators are copied as they were; null gives an empty
// string.
std::string Console_mask_secrets(const char* text) {
  std::string out;
  const std::string t = text ? text : "";
  size_t start = 0;
  // The end position counts as a start too, so an empty text makes one pass with an empty command.
  // The last piece sets start to size + 1, which ends the loop.
  while (start <= t.size()) {
    size_t end = t.find_first_of(";\n", start);
    if (end == std::string::npos) end = t.size();
    std::string command = t.substr(start, end - start);
    Console_reader r;
    Reader_init_text(r, command.c_str());
    if (Reader_read_line(r)) {
      std::string word = Reader_next_token(r);
      // Handles '>' as Run_command_text does, so that the word tested is the one that would run.
      // With a separate sign the second call also puts the reader on the command word, where
      // Put_names_secret needs it.
      if (word == ">") word = Reader_next_token(r);
      else if (!word.empty() && word[0] == '>') word.erase(0, 1);
      // The search begins at the current token, and the position found is valid in command because
      // the piece holds a single line.
      size_t eq = command.find('=', r.token_pos);
      // Upper is needed because the text is still as typed and Console_family_of compares upper
      // case only. Everything after the first '=' is replaced, so a list of several values becomes
      // one mask and its length does not show.
      if (eq != std::string::npos && Console_family_of(Upper(word).c_str()) == 2 && Put_names_secret(r))
        command = command.substr(0, eq + 1) + " ****";
    }
    out += command;
    // Puts back the separator that was found, a semicolon or a line feed; the last piece has none.
    if (end < t.size()) out += t[end];
    start = end + 1;
  }
  return out;
}
