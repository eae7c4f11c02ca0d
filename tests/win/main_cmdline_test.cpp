// Command-line words of the run modes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/KERN-TASK.h"
#include "win/WIN-MAIN.h"

TEST(MainCmdline, RunModeArguments) {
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
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                   : rest.find_first_not_of(' '));
    std::string want = c.rest;
    want.erase(0, want.find_first_not_of(' ') == std::string::npos ? want.size()
                                                                   : want.find_first_not_of(' '));
    EXPECT_EQ(rest, want) << c.line;
  }
  unit_type = 74;
}

TEST(MainCmdline, ReadSoftwareTimeComparesSixteenCharacters) {
  EXPECT_EQ(Is_readsoftwaretime("readsoftwaretime"), 1);
  EXPECT_EQ(Is_readsoftwaretime("readsoftwaretimeX"), 1);
  EXPECT_EQ(Is_readsoftwaretime(" readsoftwaretime"), 0);
  EXPECT_EQ(Is_readsoftwaretime("ReadSoftwareTime"), 0);
  EXPECT_EQ(Is_readsoftwaretime("readsoftware"), 0);
}
