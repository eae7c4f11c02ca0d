// The session command interpreter: splitting, recognition, refusals, HELP, IMPORT, run modes, and
// the utility commands that need no other subsystem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "Mmi/MMI-EXT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
#include "Database/DB.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "service/SERVICE.h"
#include "flash/FLASH.h"
#include "tests/kernel/task_start.h"
#include "win/WIN-DEV.h"
#include "port/WIN-SERVICES.h"
#include "xml/XML.h"
#include "tests/service/console_fixture.h"

namespace {
// Feeds command lines to the session interpreter as text and checks three things: the returned
// flag, the captured output, and what the command changed in files, settings or globals. Run
// replaces out at each call, so Has and the comparisons with out see the latest line alone, and a
// check has to follow its own Run directly. Every test of this fixture starts from default window
// settings, a reset command history and run mode 74. The Session and MessageBox groups run without
// the fixture and set the shared records, levels and titles they depend on themselves.
class Console : public Console_fixture {
 protected:
  // The base moves into the fresh folder and selects run mode 74 first. The window settings are
  // process-wide records, so they are put back to their defaults here; otherwise a value set by an
  // earlier INI command would show up in the exact output compared later.
  void SetUp() override {
    Console_fixture::SetUp();
    for (int i = 0; i < INI_RECORD_COUNT; ++i) Ini_records[i].value = Ini_record_default(i);
    Session_history_reset();
  }
  // The run mode is process-wide and several tests switch to 82, some without switching back.
  // Restoring 74 here also covers a test that an ASSERT ended early.
  void TearDown() override {
    Console_set_run_mode(74);
    Console_fixture::TearDown();
  }
};

TEST_F(Console, HelpListsTheCommandsInAnyCase) {
  for (const char* word : {"HELP", "help", "Help", "?"}) {
    ASSERT_TRUE(Run(word)) << word;
    // A search with rfind from position 0 can match at the start alone, so this tests a prefix.
    // The same idiom is used further down.
    EXPECT_EQ(out.rfind("SESSION COMMANDS " + std::string(60, '-') + "\n\n", 0), 0u) << word;
    EXPECT_TRUE(Has("PIDX        param_num (print index for param_num)\n"));
    EXPECT_TRUE(Has("CLS        (clear all text in session window)\n"));
    EXPECT_TRUE(Has("\nNOTES:\nArrays require an input per byte of the array to be PUT.\n"));
    // The tail is 77 dashes and two newlines, 79 characters. If the closing rule changes length,
    // both numbers have to change together.
    EXPECT_EQ(out.substr(out.size() - 79), std::string(77, '-') + "\n\n");
  }
  // The loop has ended, so this and the next two checks look at the output of its last word, the
  // question mark.
  EXPECT_TRUE(Has("ALARM ")) << "run mode 74 lists its own commands";
  EXPECT_FALSE(Has("READ16X"));
  EXPECT_FALSE(Has("HISTAUTOCONFIG"));  // no help entry
  Console_set_run_mode(82);
  ASSERT_TRUE(Run("HELP"));
  EXPECT_TRUE(Has("READ16X"));
  EXPECT_TRUE(Has("READ74"));
  // The leading newline ties the match to the start of a help line, so the word inside another
  // entry's description would not count.
  EXPECT_FALSE(Has("\nALARM "));
}

TEST_F(Console, UnknownWordsAreRefusedAndStopTheBatch) {
  // A refused command ends the batch: CMDBUF would print its Command Buffer heading, and the
  // heading must be missing.
  EXPECT_FALSE(Run("HELPX; CMDBUF"));
  EXPECT_TRUE(Has("Sim 740 (SESSION): Unknown command: HELPX\n"));
  EXPECT_FALSE(Has("Command Buffer"));
  EXPECT_FALSE(Run("//comment"));
  EXPECT_TRUE(Has("Unknown command: //COMMENT"));
  // The message shows the word in upper case and cut to 50 characters: 60 times q gives 50 times
  // Q, and the newline in the expected text proves that nothing follows the cut.
  std::string longword(60, 'q');
  EXPECT_FALSE(Run(longword));
  EXPECT_TRUE(Has("Unknown command: " + std::string(50, 'Q') + "\n"));
}

// There are two kinds of refusal. READ16X in mode 74 and ALARM in mode 82 are treated as unknown
// words, while FILECMD and READ74 in mode 74 are recognised and answered with the place they may
// be run from. Both kinds return false.
TEST_F(Console, RunModeHidesAndRefuses) {
  EXPECT_FALSE(Run("READ16X 1 2"));
  EXPECT_TRUE(Has("Unknown command: READ16X"));
  EXPECT_FALSE(Run("FILECMD DIR"));
  EXPECT_TRUE(Has("Sim 740 (SESSION): FILECMD may only be run from the VQA 82\n"));
  // The message ends with a single newline; a blank line after it would mean that the line end was
  // added twice.
  EXPECT_FALSE(Has("VQA 82\n\n"));
  EXPECT_FALSE(Run("READ74 4900"));
  EXPECT_TRUE(Has("READ74 may only be run from the VQA 82\n"));
  Console_set_run_mode(82);
  EXPECT_FALSE(Run("ALARM 1 1 0 0 1"));
  EXPECT_TRUE(Has("Unknown command: ALARM\n"));
}

TEST_F(Console, SemicolonsPromptsAndAcceptedWords) {
  ASSERT_TRUE(Run("TEST 1; CMDBUF"));
  EXPECT_TRUE(Has("Command Buffer\n\n"));
  ASSERT_TRUE(Run(">CMDBUF"));
  EXPECT_TRUE(Has("Command Buffer"));
  // A pasted line may carry the prompt, a CR LF and blank lines. The empty commands they leave
  // must neither fail nor stop the batch.
  ASSERT_TRUE(Run("> CMDBUF\r\n\n   \n"));
  EXPECT_TRUE(Has("Command Buffer"));
  EXPECT_TRUE(Run("LOAD; LOADDBPATH /tmp; \""));  // LOAD without a name: the start-up line's
  EXPECT_EQ(out, "");
}

TEST_F(Console, ImportRunsAFileUntilACommandFails) {
  // Both streams are temporaries, so the files are flushed and closed at the end of their
  // statements, before Run opens them.
  std::ofstream("cmds.txt") << "VIEWSTR 0 0 one\nVIEWSTR 0 0 two\nNOSUCH\nVIEWSTR 0 0 three\n";
  std::ofstream("outer.txt") << "IMPORT cmds.txt\nVIEWSTR 0 0 four\n";
  // VIEWSTR appends to a global buffer, so the length is cleared first. The failure then has to
  // pass through two levels: NOSUCH ends cmds.txt before three, which ends outer.txt before four,
  // which ends the typed line before five. That leaves onetwo.
  alt_view_len = 0;
  EXPECT_FALSE(Run("IMPORT outer.txt; VIEWSTR 0 0 five"));
  EXPECT_EQ(std::string(alt_view_buf, (size_t)alt_view_len), "onetwo");
  EXPECT_TRUE(Has("Unknown command: NOSUCH"));
  EXPECT_FALSE(Run("IMPORT"));
  EXPECT_TRUE(Has("No file name specified for IMPORT"));
  EXPECT_FALSE(Run("IMPORT a b"));
  EXPECT_TRUE(Has("Extra text after IMPORT filename"));
  EXPECT_FALSE(Run("IMPORT missing.txt"));
  EXPECT_TRUE(Has("Cannot open IMPORT file missing.txt"));
}

TEST_F(Console, GettimeAndGetseconds) {
  ASSERT_TRUE(Run("GETTIME 0"));
  EXPECT_EQ(out,
            "Seconds since 1970  : 0\n"
            "mm/dd/ccyy hh:mm:sec: 01/01/1970 00:00:00\n"
            "Day of Week         : Thu (4)\n"
            "Within fallback hour: NO\n");
  // 2001 is no leap year, so 29 February does not exist. The command still succeeds and echoes the
  // date as typed, but reports 0 seconds and stars for the weekday.
  ASSERT_TRUE(Run("GETSECONDS 2 29 2001 0 0 0"));
  EXPECT_EQ(out,
            "Seconds since 1970  : 0\n"
            "mm/dd/ccyy hh:mm:sec: 02/29/2001 00:00:00\n"
            "Day of Week         : *** (0)\n");
  // 4102444799 is the last second of 2099 and still converts. One second more, 4102444800, falls
  // in 2100 and gives the ERROR text, although the command itself returns true.
  ASSERT_TRUE(Run("GETSECONDS 12 31 2099 23 59 59"));
  EXPECT_TRUE(Has("Seconds since 1970  : 4102444799\n"));
  EXPECT_TRUE(Has("Day of Week         : Thu (4)\n"));
  ASSERT_TRUE(Run("GETTIME 4102444800"));
  EXPECT_EQ(out.rfind("ERROR:\n", 0), 0u);
  EXPECT_FALSE(Run("GETTIME x"));
  EXPECT_TRUE(Has("Syntax:  GETTIME  [seconds-since-1970]"));
  EXPECT_FALSE(Run("GETTIME 1 2"));
  EXPECT_FALSE(Run("GETSECONDS 1 1 0070 0 0 0"));  // century 0
  EXPECT_TRUE(Has("Syntax:  GETSECONDS  month  day  year(CCYY)  hour  minute  second\n"));
  // Without an argument the result follows the clock, so no more than the presence of the last
  // line is checked.
  ASSERT_TRUE(Run("GETTIME"));
  EXPECT_TRUE(Has("Within fallback hour: "));
}

TEST_F(Console, IniSetsAndShowsWindowSettings) {
  ASSERT_TRUE(Run("INI h320=40"));
  EXPECT_EQ(Profile_get_int("VQA82.INI", "Win 74", "h320", 0), 40);
  // Setting a value prints nothing, so the whole output comes from the query. Asking for one key
  // shows its pair, width and height, and the key is matched without regard to case.
  ASSERT_TRUE(Run("INI h320 41; INI H320"));
  EXPECT_EQ(out, "INI w320=0; INI h320=41\n");
  // TendRight is kept as a switch: 5 is stored as 1, both in the shown pair and in the settings
  // file read back below.
  ASSERT_TRUE(Run("INI TendRight=5; INI tendbottom"));
  EXPECT_EQ(out, "INI TendRight=1; INI TendBottom=0\n");
  EXPECT_EQ(Profile_get_int("VQA82.INI", "Win 74", "TendRight", 0), 1);
  EXPECT_FALSE(Run("INI h999=1"));
  EXPECT_TRUE(Has("Syntax:  INI key[=][newvalue]"));
  EXPECT_FALSE(Run("INI w640=abc"));
}

TEST_F(Console, ExecStartsProgramsAndReportsFailures) {
  ASSERT_TRUE(Run("EXEC true a b"));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(Run("EXEC no-such-program-here"));
  EXPECT_EQ(out,
            "ERROR attempting \"no-such-program-here\":\n  File or Path not found\n");
  std::string args;
  // Fifty arguments are the limit: the loop builds exactly 50, which pass, and the extra b makes
  // 51, which is refused.
  for (int i = 0; i < 50; ++i) args += " a";
  EXPECT_TRUE(Run("EXEC true" + args));
  EXPECT_FALSE(Run("EXEC true" + args + " b"));
  EXPECT_TRUE(Has("Arg list exceeds 50 elements\n"));
  EXPECT_FALSE(Run("EXEC"));
  EXPECT_TRUE(Has("Syntax:  EXEC  filepath  [arg(s)]"));
}

// Children of this process that have ended and were not collected.
int Zombie_children() {
  int count = 0;
  DIR* d = opendir("/proc");
  if (!d) return 0;
  while (dirent* e = readdir(d)) {
    // Process folders in /proc have numeric names; the other entries are passed over.
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream f(std::string("/proc/") + e->d_name + "/stat");
    std::string stat;
    std::getline(f, stat);
    // The command name stands in parentheses and may itself contain spaces or a closing
    // parenthesis, so parsing starts after the last one. What follows is the state letter and the
    // parent's number, for example Z and 1234.
    size_t close = stat.rfind(')');
    // A process can vanish between the directory read and the open. Its line is then empty, no
    // parenthesis is found, and it is skipped.
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() &&
        state == 'Z')
      ++count;
  }
  closedir(d);
  return count;
}

TEST_F(Console, ExecLeavesNoZombie) {
  ASSERT_TRUE(Run("EXEC true; EXEC true"));
  // Starting at 1 makes the loop count at least once. Children are collected some time after EXEC
  // returns, so the count is polled every 10 ms, up to 200 times or about two seconds, and the
  // loop stops at the first zero.
  int zombies = 1;
  for (int i = 0; i < 200 && zombies; ++i) {
    usleep(10000);
    zombies = Zombie_children();
  }
  EXPECT_EQ(zombies, 0);
}

TEST_F(Console, CdAndKillramStayInTheDataFolder) {
  ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
  std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
  // CD and KILLRAM name the host folder they stand for, by its full path.
  char* real = realpath(dir.c_str(), nullptr);
  // The expected text is built from the resolved path because the commands print the full host
  // path, which differs from dir if a link lies on the way. realpath allocates the buffer, hence
  // the free.
  const std::string root = std::string(real) + "/";
  std::free(real);
  ASSERT_TRUE(Run("CD"));
  EXPECT_EQ(out, "CD: " + root + "\n");
  ASSERT_EQ(mkdir("sub", 0755), 0);
  ASSERT_TRUE(Run("CD sub"));
  EXPECT_EQ(out, "CD: " + root + "sub/\n");
  ASSERT_TRUE(Run("CD ."));  // the same folder again
  EXPECT_EQ(out, "CD: " + root + "sub/\n");
  std::ofstream("sub/WIN74.RAM") << "x";
  std::ofstream("WIN74.RAM") << "x";
  ASSERT_TRUE(Run("KILLRAM"));
  EXPECT_EQ(out, root + "sub/WIN74.RAM deleted\n");
  EXPECT_NE(access("sub/WIN74.RAM", F_OK), 0);
  EXPECT_EQ(access("WIN74.RAM", F_OK), 0);  // the other folder's image stays
  ASSERT_TRUE(Run("KILLRAM"));  // nothing to delete: silent
  EXPECT_EQ(out, "");
  // A folder of the host outside the data folder is no folder of the controller: CD refuses it and
  // KILLRAM still works in the folder it had.
  char tmpl[] = "/tmp/elsewhere_XXXXXX";
  // mkdtemp writes the generated name into tmpl, so that array has to be writable.
  const std::string elsewhere = mkdtemp(tmpl);
  std::ofstream(elsewhere + "/WIN74.RAM") << "x";
  // Dropping the first 5 characters removes the /tmp/ prefix, which turns the same outside folder
  // into a relative path that climbs with two parent steps. The list also holds a missing folder,
  // a drive path and a bare climb.
  for (const std::string& path : {elsewhere, std::string("../../") + elsewhere.substr(5), std::string("/no/such/folder"),
                                  std::string("c:\\temp"), std::string("../..")}) {
    EXPECT_FALSE(Run("CD " + path)) << path;
    EXPECT_EQ(out, "CD: invalid path (" + path + ")\n");
  }
  // The earlier KILLRAM removed this file, so it is made again. Its deletion below shows that the
  // refused CD commands left sub as the current folder.
  std::ofstream("sub/WIN74.RAM") << "x";
  ASSERT_TRUE(Run("KILLRAM"));
  EXPECT_EQ(out, root + "sub/WIN74.RAM deleted\n");
  EXPECT_EQ(access((elsewhere + "/WIN74.RAM").c_str(), F_OK), 0);
  (void)std::system(("rm -rf " + elsewhere).c_str());
  // Back up to the root; a path from the root works from anywhere.
  ASSERT_TRUE(Run("CD .."));
  EXPECT_EQ(out, "CD: " + root + "\n");
  // A leading backslash means the root of the data folder, not that of the host.
  ASSERT_TRUE(Run("CD \\sub"));
  EXPECT_EQ(out, "CD: " + root + "sub/\n");
  std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
}

TEST_F(Console, FontToolRefusesOutsideTheDesktopDrawingMode) {
  const int32_t style = Ini_records[INI_LCD_STYLE].value;
  Ini_records[INI_LCD_STYLE].value = 2;
  // Session_command runs a single word without the text interpreter, so the returned flag is the
  // whole result checked here.
  EXPECT_FALSE(Session_command("L1_ASCII", nullptr));
  Ini_records[INI_LCD_STYLE].value = style;
}

TEST_F(Console, RgbSetsOneDisplayColour) {
  // The display options are global, so a copy is kept for the comparison below and for putting
  // them back at the end.
  const Display_options kept = Desk_options;
  display_mode = 0;
  Select_lcd_colors(false);
  // The service terminal's text colour changes nothing the operator screens show.
  ASSERT_TRUE(Run("RGB 200 0 0 FGALT"));
  EXPECT_EQ(Desk_options.alt_text, 200u);
  EXPECT_EQ(Lcd_text_color, kept.mmi_text);
  EXPECT_EQ(out, "");
  // The operator screens' background (the word in any case, components modulo 256) is drawn now.
  ASSERT_TRUE(Run("RGB 1 258 -1 bgmmi"));
  // Red sits in the low byte, green in the next and blue above it. Modulo 256, 1 stays 01, 258
  // becomes 02 and -1 becomes FF, which together give 0xFF0201.
  EXPECT_EQ(Desk_options.mmi_back, 0xFF0201u);
  EXPECT_EQ(Lcd_back_color, 0xFF0201u);
  // Syntax errors show the box, change nothing and let a batch go on.
  const std::string box = "Syntax:  RGB  Red#  Green#  Blue#  ScrnAttr\n    where ScrnAttr is one of:\n      BGMMI BGALT\n      FGMMI FGALT";
  // VARS is added to each bad line as a witness: its unit_type text appears only if the batch went
  // on after the syntax box.
  for (const char* bad : {"RGB 1 2 x FGALT", "RGB 1 2 3 BOLD", "RGB 1 2 3", "RGB"}) {
    ASSERT_TRUE(Run(std::string(bad) + "; VARS")) << bad;
    EXPECT_TRUE(Has(box)) << bad << ": " << out;
    EXPECT_TRUE(Has("unit_type")) << bad;
    EXPECT_EQ(Desk_options.alt_text, 200u);
    EXPECT_EQ(Desk_options.mmi_back, 0xFF0201u);
  }
  Desk_options = kept;
  // The drawn colours are set again after the options are restored; otherwise the changed
  // background would stay in use for later tests.
  Select_lcd_colors(false);
}

TEST_F(Console, HistautoconfigPicksTheIntervalAndPosts) {
  // The rows show the interval being lowered to a supported one, 100 to 60, and held between 5 and
  // 86400 seconds. The 1800 row has to stay last, because the record read after the loop holds the
  // latest command.
  const struct {
    const char* cmd;
    int secs;
  } rows[] = {{"HISTAUTOCONFIG 100", 60}, {"HISTAUTOCONFIG 1", 5}, {"HISTAUTOCONFIG", 5},
              {"HISTAUTOCONFIG 100000", 86400}, {"HISTAUTOCONFIG 1800", 1800}};
  for (const auto& r : rows) {
    ASSERT_TRUE(Run(r.cmd)) << r.cmd;
    EXPECT_EQ(out, "History Auto Configured for samples every " + std::to_string(r.secs) + " seconds\n");
  }
  // The command went through the global command record and was executed (type negated).
  uint8_t rec[32] = {};
  Db_geta(rec, dbsy_global_command);
  // The type is a 32-bit number stored low byte first. Four bytes of FF give -1, the negated form
  // of type 1 that marks the command as executed.
  EXPECT_EQ(int32_t(rec[0] | rec[1] << 8 | rec[2] << 16 | uint32_t(rec[3]) << 24), -1);
  EXPECT_EQ(rec[4], 6);   // the code of 1800 s
}

TEST_F(Console, TestfileAndTimeit) {
  // The empty second line counts too, which makes three.
  std::ofstream("three.txt") << "a\n\nc\n";
  ASSERT_TRUE(Run("TESTFILE three.txt")) << out;
  EXPECT_EQ(out, "Number of lines in three.txt: 3\n");
  EXPECT_FALSE(Run("TESTFILE"));
  EXPECT_TRUE(Has("Cannot open source file: (none)"));
  ASSERT_TRUE(Run("TIMEIT 1000"));
  EXPECT_EQ(out.rfind("Milliseconds for 1000 runs: ", 0), 0u);
  // A count that is no number falls back to one run instead of being refused.
  ASSERT_TRUE(Run("TIMEIT x"));
  EXPECT_EQ(out.rfind("Milliseconds for 1 runs: ", 0), 0u);
}

TEST_F(Console, StripcommentsWritesLogicalLines) {
  // Five physical lines make three logical ones: the block comment joins lines two and three, and
  // the backslash joins four and five.
  std::ofstream("src.c") << "int a; // note\n/* block\n comment */ int b;\nint c = 1 + \\\n 2;\n";
  ASSERT_TRUE(Run("STRIPCOMMENTS src.c out.c"));
  EXPECT_EQ(out, "Stripped comments from src.c (wrote as out.c)\n");
  std::ifstream f("out.c");
  std::stringstream s;
  s << f.rdbuf();
  std::string text = s.str();
  EXPECT_EQ(text.find("//"), std::string::npos) << text;
  EXPECT_EQ(text.find("block"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  // Each line ends in CR LF, written by the file layer's text mode.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3) << text;
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The two spaces come from the join: one stands before the backslash and one begins the next
  // line.
  EXPECT_NE(text.find("int c = 1 +  2;\r\n"), std::string::npos) << text;
  ASSERT_TRUE(Run("TESTFILE src.c"));
  // TESTFILE counts logical lines as well, so the unstripped source also gives 3 rather than 5.
  EXPECT_EQ(out, "Number of lines in src.c: 3\n");
  EXPECT_FALSE(Run("STRIPCOMMENTS src.c"));
  EXPECT_TRUE(Has("Cannot create output file: (none)"));
  EXPECT_FALSE(Run("STRIPCOMMENTS nosuch.c x.c"));
  EXPECT_TRUE(Has("Cannot open source file: nosuch.c"));
  // Names go through the file layer: nothing outside the data folder is read or written.
  EXPECT_FALSE(Run("STRIPCOMMENTS ../../etc/passwd x.c"));
  EXPECT_TRUE(Has("Cannot open source file: ../../etc/passwd"));
  EXPECT_FALSE(Run("STRIPCOMMENTS src.c ../../out.c"));
  EXPECT_TRUE(Has("Cannot create output file: ../../out.c"));
}

TEST_F(Console, TestTimerAndVars) {
  EXPECT_FALSE(Run("READTIMER"));
  EXPECT_TRUE(Has("The Windows test timer is not running"));
  EXPECT_FALSE(Run("STOPTIMER"));
  ASSERT_TRUE(Run("STARTTIMER 20; READTIMER"));
  int left = -1;
  ASSERT_EQ(std::sscanf(out.c_str(), "1/10s of sec remaining: %d", &left), 1) << out;
  // The clock runs between the two commands, so the reading is checked as a range. The argument is
  // in tenths of a second, which makes 20 the upper bound.
  EXPECT_GE(left, 0);
  EXPECT_LE(left, 20);
  EXPECT_FALSE(Run("STARTTIMER 20"));
  EXPECT_TRUE(Has("A Windows test timer is already running\n(use STOPTIMER to kill it)"));
  // The timer outlives a command line, so it is stopped here; the refused READTIMER after it
  // confirms that it is gone.
  ASSERT_TRUE(Run("STOPTIMER"));
  EXPECT_FALSE(Run("READTIMER"));
  ASSERT_TRUE(Run("VARS"));
  EXPECT_EQ(out.rfind("unit_type          = ", 0), 0u);
  EXPECT_TRUE(Has("this_74_connport   = "));
}

TEST(Session, DebugSkipCount) {
  Set_debug_level(50);
  EXPECT_TRUE(Debug_skip_count(50));
  EXPECT_FALSE(Debug_skip_count(100));
  // A negative level is a countdown. With -3, three calls return false whatever they might match,
  // and after them the level is 50, so the fourth call matches. The calls use up the count, so
  // their number and order matter.
  Set_debug_level(-3);
  EXPECT_FALSE(Debug_skip_count(0));
  EXPECT_FALSE(Debug_skip_count(0));
  EXPECT_FALSE(Debug_skip_count(0));
  EXPECT_TRUE(Debug_skip_count(50));
  EXPECT_EQ(Get_debug_level(), 50);
  Set_debug_level(0);
}

TEST(Session, HistoryAddsNewCommandsOnce) {
  // No fixture sets this record here, and without it Show_command_buffer would print nothing to
  // the captured output.
  Ini_records[INI_PRINTF_SCRN].value = 1;
  Session_history_reset();
  EXPECT_STREQ(Session_history_entry(9), "HELP");
  Session_history_add("help");  // equal without regard to case: nothing added
  EXPECT_STREQ(Session_history_entry(0), "");
  // The history is a ring of ten entries. CMD0 to CMD9 fill 0 to 9, replacing the preset HELP in
  // the last, and CMD10 wraps round to entry 0. Entry 1, still CMD1, is the next to be replaced,
  // which the listing marks with an arrow as number 02.
  for (int i = 0; i < 11; ++i) Session_history_add(("CMD" + std::to_string(i)).c_str());
  EXPECT_STREQ(Session_history_entry(0), "CMD10");
  EXPECT_STREQ(Session_history_entry(1), "CMD1");
  testing::internal::CaptureStdout();
  Show_command_buffer();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("Command Buffer\n\n  01:CMD10\n >02:CMD1\n", 0), 0u) << out;
}

TEST_F(Console, SessionInputEchoesRunsAndRemembers) {
  testing::internal::CaptureStdout();
  Session_run_input("cmdbuf 1");
  Session_run_input("nosuch");
  // An over-long line is refused before the echo, so the prompt followed by its text must not
  // appear.
  Session_run_input(std::string(10000, 'x').c_str());
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("\n>cmdbuf 1\nCommand Buffer", 0), 0u) << out;
  EXPECT_STREQ(Session_history_entry(0), "cmdbuf 1");
  EXPECT_STREQ(Session_history_entry(1), "CLS");  // the failed command is not remembered
  EXPECT_TRUE(Has("Input Command(s) are Too Large\n"));
  EXPECT_FALSE(Has(">xxxx"));
}

TEST_F(Console, OutputGoesToTheLogFileWhenSet) {
  // The session's output settings go back as they were: later tests read the console's output.
  struct Restore {
    // The members copy the settings when the object is created, so it has to stand before the two
    // assignments below. The destructor puts them back however the test is left.
    int scrn = Ini_records[INI_PRINTF_SCRN].value, file = Ini_records[INI_PRINTF_FILE].value;
    ~Restore() {
      Ini_records[INI_PRINTF_SCRN].value = scrn;
      Ini_records[INI_PRINTF_FILE].value = file;
    }
  } restore;
  Ini_records[INI_PRINTF_SCRN].value = 0;
  Ini_records[INI_PRINTF_FILE].value = 1;
  Session_start(74);
  testing::internal::CaptureStdout();
  Session_printf("to the log %d\n", 1);
  // Session_start connects the diagnostic output to the session, so this line lands in the same
  // log, in order, between the two session prints.
  Port_diag_write("diag line\n");
  // One print is cut to 4000 characters: of the 5000 written here, the log holds 4000, with no
  // line end added.
  std::string big(5000, 'b');
  Session_printf("%s", big.c_str());
  out = testing::internal::GetCapturedStdout();
  Port_set_diag_sink(nullptr);
  EXPECT_EQ(out, "");
  std::ifstream f("sim74.out");
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), "to the log 1\ndiag line\n" + std::string(4000, 'b'));
}

TEST(MessageBox, CaptionsAndPolicyAnswers) {
  // The titles as at start (a state file saved by an earlier test, e.g. through SAVEDB, names it).
  Win_set_titles("Sim 740", "Sim 740 (SESSION)");
  Ini_records[INI_PRINTF_SCRN].value = 1;
  Ini_records[INI_PRINTF_FILE].value = 0;
  testing::internal::CaptureStdout();
  // A text that begins with @ brings its own caption, which runs to the first newline and loses
  // the @. Other texts take the title of the owning window. The answer is the default button: the
  // first unless a flag names the second or third.
  EXPECT_EQ(Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@Sim 74 Startup Error\nCannot LOAD file: %s", "x"), IDOK);
  EXPECT_EQ(Win_message_box(BOX_DISPLAY, MB_YESNO, "Save?"), IDYES);
  EXPECT_EQ(Win_message_box(BOX_SESSION, MB_YESNO | MB_DEFBUTTON2, "Save?"), IDNO);
  // With no newline the whole text is the caption and the message is empty, which leaves the colon
  // and a space at the end of the line.
  EXPECT_EQ(Win_message_box(BOX_NO_OWNER, MB_YESNOCANCEL | MB_DEFBUTTON3, "@Only caption"), IDCANCEL);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "Sim 74 Startup Error: Cannot LOAD file: x\n"
            "Sim 740: Save?\n"
            "Sim 740 (SESSION): Save?\n"
            "Only caption: \n");
}
// The words HELP lists, from its entries (the GET and PUT entries stand for their families).
std::vector<std::string> Help_words(const std::string& help) {
  std::vector<std::string> words;
  std::istringstream in(help);
  std::string line;
  while (std::getline(in, line)) {
    // An entry starts with a capital in the first column. The heading and the sentences of the
    // notes do so as well, so they are excluded by their first words; a new note that starts with
    // a capital needs the same treatment.
    if (line.empty() || !std::isupper(static_cast<unsigned char>(line[0])) || !line.compare(0, 6, "NOTES:") ||
        !line.compare(0, 7, "SESSION") || !line.compare(0, 6, "Arrays") || !line.compare(0, 3, "If "))
      continue;
    // The word ends at the first space, comma or parenthesis, so an entry such as CLS followed by
    // its description gives CLS.
    std::string word = line.substr(0, line.find_first_of(" ,("));
    words.push_back(word);
  }
  words.push_back("GETVAL");
  words.push_back("PUTVAL");
  return words;
}

// Every word HELP lists answers with no arguments and with bad ones, in both run modes: a usage
// or error text, or its work; none is refused as unknown, none crashes or hangs.
TEST_F(Console, EveryListedWordAnswers) {
  const Kernel_kept kept;  // the start words queue messages for tasks this test never runs
  const std::string data_dir = Fs_data_dir();
  for (int mode : {74, 82}) {
    Console_set_run_mode(mode);
    ASSERT_TRUE(Run("HELP"));
    const std::vector<std::string> words = Help_words(out);
    // Guards the loop below: if the help layout changed and no words were found, it would pass
    // without checking anything.
    ASSERT_GT(words.size(), 40u);
    for (const std::string& word : words) {
      if (word == "LOGOFF" || word == "EXEC") continue;  // leave the program / start one
      // The second set mixes a stray word, a negative number, one too large for 32 bits, printf
      // conversions and an unclosed quote.
      for (const char* args : {"", " zz -1 99999999999 = %n%s \"q"}) {
        // The returned flag is ignored on purpose, since a usage refusal and a completed command
        // are both acceptable answers.
        Run(word + args);
        EXPECT_FALSE(Has("Unknown command")) << mode << " " << word << args << ": " << out;
        std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");  // CD moves it
        ASSERT_EQ(chdir(dir.c_str()), 0);
        Fs_set_data_dir(data_dir.c_str());
        // Creating a file after each command shows that the file layer still has a free handle and
        // a working folder. The probe is closed at once, or the loop itself would use the handles
        // up.
        const Fs_handle probe = Fs_open_create("probe.txt", FS_O_WRONLY);
        EXPECT_GE(probe, 0) << word << args << " leaves the file layer unusable";
        if (probe >= 0) Fs_close(probe);
      }
    }
  }
  // HELP lists no word that the build does not serve.
  Console_set_run_mode(74);
  ASSERT_TRUE(Run("HELP"));
  EXPECT_FALSE(Has("PHRCONVERT"));
  for (const char* word : {"RGB         Red# Green# Blue# ScrnAttr", "DBTXT", "PHRTXT", "L1_ASCII", "BMP2BMP", "ICON2BMP", "ASCIIUSAGE", "FONT_FILTER"})
    EXPECT_TRUE(Has(word)) << word;
  EXPECT_TRUE(Has("SAVESCREEN  [nn-nnnn | ALL] [.ext] [\"gen_by\"] (save screen source code)\n"));
  EXPECT_TRUE(Has("SAVEPEG     [nn-nnnn | ALL] [.ext] [\"gen_by\"] (save screen source code in PEG format)\n"));
  EXPECT_TRUE(Has("LISTSCREEN"));
  EXPECT_TRUE(Has("PVAL        param_range [hdr_cols] [outfile] (post param vals to a file)\n"));
  EXPECT_TRUE(Has("CANCELALTMODE (call MMI function Cancel_alt_mode)\n"));
}

// PASS74 prints the terminal's code of the day, which never is the code that logs in over XML;
// without the site secret there is no code, and it says so.
TEST_F(Console, Pass74PrintsTheTerminalCode) {
  // The fresh settings folder holds no secret yet, so the explanation is printed; the command
  // still counts as successful.
  ASSERT_TRUE(Run("PASS74"));
  EXPECT_EQ(out, "No ServiceCodeSecret in section [Win 74] of VQA82.INI: the service terminal's codes do not work\n");
  ASSERT_EQ(Profile_write_string("VQA82.INI", "Win 74", "ServiceCodeSecret", "a-site-secret-value"), 1);
  ASSERT_TRUE(Run("PASS74"));
  // Five digits and a newline. This is an ASSERT because the lines below index out directly.
  ASSERT_EQ(out.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(out[size_t(i)])));
  EXPECT_EQ(out[5], '\n');
  char xml_code[6];
  ASSERT_TRUE(Service_code_of_day(xml_code));
  EXPECT_NE(out.substr(0, 5), std::string(xml_code));
}

}  // namespace
