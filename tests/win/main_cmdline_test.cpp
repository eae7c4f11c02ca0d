// Command-line words of the run modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "kernel/KERN-TASK.h"
#include "flash/FLASH.h"
#include "win/WIN-MAIN.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"
#include "port/WIN-INI.h"
#include "tests/Database/rw_fixture.h"

// Command lines go through the start-up parsers, and the tests check the globals these set and the
// text they leave. Shell_copy_command_line has to fill Shell_command_line before Parse_run_mode
// takes the run mode from it and blanks that part out. Further tests cover the readsoftwaretime
// word, the LOADDBPATH word that sets szDbPath, and the window title built from the database
// names. The globals outlive a test, so those that change unit_type put it back to 74.
TEST(MainCmdline, RunModeArguments) {
  // The node is stored with 100 added, so "82.1.2.E.3" gives 101, unit 2, connection 1 and
  // instance 3. The letters L, E, F and M stand for connections 0 to 3 and must be capitals. A
  // line that does not fit falls back to mode 74 and keeps its text, though "82.1.2.5.4" still
  // sets instance 4.
  struct Case {
    const char* line;
    int mode;
    int node, unit, conn, instance;
    const char* rest;
  } cases[] = {
      {"82.1.2.E.3", 82, 101, 2, 1, 3, ""},
      {"  82.0.9.L", 82, 100, 9, 0, 0, ""},
      {"82.01.2.M;STARTR", 82, 101, 2, 3, 0, ";STARTR"},
      {"82.3.4.F.7 LOAD", 82, 103, 4, 2, 7, " LOAD"},
      {"82.1.2", 74, 0, 0, 0, 0, "82.1.2"},
      {"82.12.2.E", 74, 0, 0, 0, 0, "82.12.2.E"},
      {"82.1.2.e", 74, 0, 0, 0, 0, "82.1.2.e"},
      {"82.1.2.5.4", 74, 0, 0, 0, 4, "82.1.2.5.4"},
      {"83.1.2.E", 74, 0, 0, 0, 0, "83.1.2.E"},
      {"", 74, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // A refused line should leave these at 0, so the values of the row before are cleared. The
    // mode is not cleared: "82.1.2" follows a row of mode 82, so the parser itself has to set 74.
    this_unit_addr = this_74_addr = this_74_connport = 0;
    Shell_instance = 0;
    Shell_copy_command_line(c.line);
    Parse_run_mode(Shell_command_line);
    EXPECT_EQ(unit_type, c.mode) << c.line;
    EXPECT_EQ(this_unit_addr, c.node) << c.line;
    EXPECT_EQ(this_74_addr, c.unit) << c.line;
    EXPECT_EQ(this_74_connport, c.conn) << c.line;
    EXPECT_EQ(Shell_instance, c.instance) << c.line;
    // What is left runs as session commands: the parsed argument is blanked out.
    std::string rest = Shell_command_line;
    // The argument is overwritten with blanks, not removed, so leading blanks are dropped on both
    // sides before comparing. Text of blanks only becomes empty.
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                   : rest.find_first_not_of(' '));
    std::string want = c.rest;
    want.erase(0, want.find_first_not_of(' ') == std::string::npos ? want.size()
                                                                   : want.find_first_not_of(' '));
    EXPECT_EQ(rest, want) << c.line;
  }
  unit_type = 74;
}

TEST(MainCmdline, TheProgramSaysWhichRunModeItTook) {
  struct Case { const char* line; const char* said; } cases[] = {
      {"82.1.2", "Run mode 74\n"},
      {"82.3.1.E", "Run mode 82: node 3, unit 1, connection E\n"},
      {"82.0.9.M.2", "Run mode 82: node 0, unit 9, connection M\n"},
  };
  for (const Case& c : cases) {
    Shell_copy_command_line(c.line);
    Parse_run_mode(Shell_command_line);
    // Capturing starts after the parse, so only the text of Print_run_mode is compared. It shows
    // the node as typed, 3 where this_unit_addr holds 103.
    testing::internal::CaptureStdout();
    Print_run_mode();
    EXPECT_EQ(c.said, testing::internal::GetCapturedStdout()) << c.line;
  }
  unit_type = 74;
  this_unit_addr = this_74_addr = this_74_connport = 0;
  Shell_instance = 0;
}

TEST(MainCmdline, ReadSoftwareTimeComparesSixteenCharacters) {
  EXPECT_EQ(Is_readsoftwaretime("readsoftwaretime"), 1);
  // Text after the sixteenth character does not count, but a shorter word, a leading blank or
  // other capitals do not match.
  EXPECT_EQ(Is_readsoftwaretime("readsoftwaretimeX"), 1);
  EXPECT_EQ(Is_readsoftwaretime(" readsoftwaretime"), 0);
  EXPECT_EQ(Is_readsoftwaretime("ReadSoftwareTime"), 0);
  EXPECT_EQ(Is_readsoftwaretime("readsoftware"), 0);
}

namespace {
// A fresh data folder with the folders "sites/a" and "Store".
class LoadDbPath : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/loaddbpath_XXXXXX";
    dir = mkdtemp(tmpl);
    // The data folder has to be set first, because the Fs_ calls below take their paths relative
    // to it.
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    ASSERT_EQ(Fs_mkdir("sites/a"), 0);
    ASSERT_EQ(Fs_mkdir("Store"), 0);
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
  }
  void TearDown() override {
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
    (void)std::system(("rm -rf " + dir).c_str());
  }
  std::string dir;
};
}  // namespace

TEST_F(LoadDbPath, SetsTheDatabaseFolderAndCutsTheLine) {
  // A path ending in a .s74 file gives that file's folder, which need not exist yet: SetUp makes
  // no "new". A path that is refused sets "./" and still counts as taken. The line is cut at the
  // semicolon and quotes become blanks. When the word is not first, or runs into other letters,
  // neither the line nor the folder changes.
  struct Case {
    const char* line;
    int taken;
    const char* db_path;
    const char* line_after;  // the line as the console then runs it
  } cases[] = {
      {"LOADDBPATH sites\\a", 1, "/sites/a/", "LOADDBPATH sites\\a"},
      {"  loaddbpath \"sites/a/\";STARTR", 1, "/sites/a/", "  loaddbpath  sites/a/ "},
      {"LOADDBPATH sites\\a\\store.s74;GETTIME", 1, "/sites/a/", "LOADDBPATH sites\\a\\store.s74"},
      {"LOADDBPATH new\\STORE.S74", 1, "/new/", "LOADDBPATH new\\STORE.S74"},
      {"LOADDBPATH store", 1, "/store/", "LOADDBPATH store"},  // a name in any case finds the folder
      {"LOADDBPATH sites\\b", 1, "./", "LOADDBPATH sites\\b"},  // no such folder
      {"LOADDBPATH c:\\sites\\a", 1, "./", "LOADDBPATH c:\\sites\\a"},
      {"LOADDBPATH ..\\..\\etc", 1, "./", "LOADDBPATH ..\\..\\etc"},
      {"LOADDBPATH ..\\x\\a.s74", 1, "./", "LOADDBPATH ..\\x\\a.s74"},
      {"LOADDBPATHsites", 0, "/keep/", "LOADDBPATHsites"},
      {"STARTR; LOADDBPATH sites", 0, "/keep/", "STARTR; LOADDBPATH sites"},
  };
  for (const Case& c : cases) {
    // This marker is neither the fallback "./" nor a folder of the table, so a path left alone can
    // be told from one that was reset.
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "/keep/");
    char line[128];
    // The call edits the line in place, so it gets a writable copy.
    std::snprintf(line, sizeof line, "%s", c.line);
    EXPECT_EQ(Take_db_path_word(line), c.taken) << c.line;
    EXPECT_STREQ(szDbPath, c.db_path) << c.line;
    EXPECT_STREQ(line, c.line_after) << c.line;
  }
}

TEST_F(LoadDbPath, TheStartUpRestoreReadsFromTheChosenFolder) {
  // The working image of another folder is not the one restored.
  std::ofstream(dir + "/WIN74.RAM") << "not an image";
  char line[] = "LOADDBPATH sites/a";
  // This has to come before Db_path_file, which puts the file name after the folder now in
  // szDbPath.
  ASSERT_EQ(Take_db_path_word(line), 1);
  char path[DB_PATH_SIZE + 16];
  ASSERT_EQ(Db_path_file(path, sizeof path, "WIN74.RAM"), 1);
  EXPECT_STREQ(path, "/sites/a/WIN74.RAM");
  EXPECT_EQ(Restore_ram_image(), 0);  // nothing there: nothing restored, nothing reported
  // File names of the folder are plain names.
  for (const char* bad : {"../WIN74.RAM", "a/b.S74", "..", ""}) EXPECT_EQ(Db_path_file(path, sizeof path, bad), 0) << bad;
}

namespace {
class WindowTitle : public DbTest {};
// The display window's title, as a message box of the display window prints it.
std::string Display_title() {
  // The box text must go to the screen output, since that is what gets captured, and not to the
  // print file.
  Ini_records[INI_PRINTF_SCRN].value = 1;
  Ini_records[INI_PRINTF_FILE].value = 0;
  testing::internal::CaptureStdout();
  Win_message_box(BOX_DISPLAY, MB_OK, "x");
  const std::string out = testing::internal::GetCapturedStdout();
  // The box prints the title, then ": x". The search runs from the end, so a title with a colon in
  // it stays whole.
  return out.substr(0, out.rfind(": x\n"));
}
}  // namespace

// Once the database is up the title follows the store and controller names, with the unit number
// of run mode 82 where a name is missing; before that it stays.
TEST_F(WindowTitle, FollowsTheStoreAndControllerNames) {
  const bool started = Msg_db_started;
  const uint8_t addr = this_74_addr;
  Win_set_titles("Sim 740", nullptr);
  // With the flag off, Set_window_title must leave the title alone even though a store name is
  // already stored.
  Msg_db_started = false;
  ASSERT_EQ(AOK, Db_puts("Main St", syst_store_name));
  Set_window_title();
  EXPECT_EQ(Display_title(), "Sim 740");
  Msg_db_started = true;
  // The address is 3 for all rows, yet only mode 82 shows it, as "Unit 3"; mode 74 shows "Unit 0".
  this_74_addr = 3;
  const struct {
    const char* store;
    const char* unit;
    int mode;
    const char* title;
  } cases[] = {
      {"Main St", "Deli", 74, "Main St, Deli"},
      {"Main St", "", 74, "Main St, Unit 0"},
      {"", "Deli", 82, "Win 740, Deli"},
      {"", "", 82, "Win 740, Unit 3"},
  };
  for (const auto& c : cases) {
    unit_type = c.mode;
    ASSERT_EQ(AOK, Db_puts(c.store, syst_store_name));
    ASSERT_EQ(AOK, Db_puts(c.unit, syst_vqc74_name));
    Set_window_title();
    EXPECT_EQ(Display_title(), c.title) << c.store << "/" << c.unit;
  }
  // The mode, address, flag and title are shared with other tests, so they are put back.
  unit_type = 74;
  this_74_addr = addr;
  Msg_db_started = started;
  Win_set_titles("Sim 740", nullptr);
}
