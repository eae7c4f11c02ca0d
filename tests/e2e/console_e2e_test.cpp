// The session console end to end: the controller program driven through its standard input in a
// temporary data folder.
#include <gtest/gtest.h>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
class ConsoleE2e : public E2eDirTest {};

// The console says what it did: where the web server listens, where the control tasks stand after
// a START or STOP word, the limits a value missed, a text cut to its element; a new database starts
// without database errors.
TEST_F(ConsoleE2e, TheConsoleSaysWhatItDid) {
  const std::string port = std::to_string(e2e_http::free_port());
  Controller c(dir, std::stoi(port));
  c.Send(
      "STARTR\n"
      "STARTH\n"
      "STOPH\n"
      "TASKS\n"
      "PUTVAL 1008 = 20\n"
      "PUTFVAL 1176 1 = 300\n"
      "PUTS 1009 1 = ABCDEF\n"
      "LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  EXPECT_NE(out.find("Web server: http://127.0.0.1:" + port + "/\n"), std::string::npos) << out;
  EXPECT_EQ(out.substr(0, out.find("Database Path")).find("ERROR("), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "STARTR").find("Refrigeration task running\n"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "STARTH").find("HVAC task running\n"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "STOPH").find("HVAC task stopped\n"), std::string::npos) << out;
  const std::string tasks = Console_reply(out, "TASKS");
  // (The lighting and system tasks are left as the start-up put them.)
  for (const char* line : {"Refrigeration task running\n", "HVAC task stopped\n", "Lighting task ", "System (bool) task "})
    EXPECT_NE(tasks.find(line), std::string::npos) << line << tasks;
  EXPECT_NE(Console_reply(out, "PUTVAL 1008 = 20").find("Out of range 0..12\n"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "PUTFVAL 1176 1 = 300").find("Out of range -100.0..250.0\n"), std::string::npos) << out;
  EXPECT_NE(Console_reply(out, "PUTS 1009 1 = ABCDEF").find("1 text(s) cut to 1 character(s)"), std::string::npos)
      << out;
}

TEST_F(ConsoleE2e, CommandsThroughStandardInput) {
  Controller c(dir);
  c.Send(
      "PIDX 1000\n"
      "PIDX 999\n"
      "PUTVAL 4921 = 7\n"
      "GETVAL 4921\n"
      "GETTIME 0\n"
      "INI h320=40\n"
      "INI h320\n"
      "HISTAUTOCONFIG 100\n"
      "NOSUCHCOMMAND\n"
      "HELP\n"
      "LOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << "LOGOFF ends the program\n" << c.output;
  const std::string& out = c.output;
  EXPECT_NE(out.find("Db_pidx(1000) = 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Db_pidx(999) = -1\n"), std::string::npos);
  size_t get = out.find(">GETVAL 4921\n");
  ASSERT_NE(get, std::string::npos);
  std::string get_text = out.substr(get, out.find('>', get + 1) - get);
  EXPECT_NE(get_text.find("Db_getval(4921) = 7"), std::string::npos) << get_text;
  EXPECT_NE(out.find("Seconds since 1970  : 0\n"
                     "mm/dd/ccyy hh:mm:sec: 01/01/1970 00:00:00\n"
                     "Day of Week         : Thu (4)\n"
                     "Within fallback hour: NO\n"),
            std::string::npos);
  EXPECT_NE(out.find("INI w320=0; INI h320=40\n"), std::string::npos);
  std::ifstream ini(dir + "/VQA82.INI");
  std::stringstream s;
  s << ini.rdbuf();
  EXPECT_NE(s.str().find("h320=40"), std::string::npos);
  // History configuration is refused while the history subsystem is not built, or served.
  EXPECT_TRUE(out.find("Unknown command: HISTAUTOCONFIG") != std::string::npos ||
              out.find("History Auto Configured for samples every 60 seconds\n") !=
                  std::string::npos);
  EXPECT_NE(out.find("Unknown command: NOSUCHCOMMAND\n"), std::string::npos);
  size_t help = out.find(">HELP\n");
  ASSERT_NE(help, std::string::npos);
  EXPECT_EQ(out.compare(help + 6, 17, "SESSION COMMANDS "), 0);
}

TEST_F(ConsoleE2e, StartupCommandLineAndEndOfInput) {
  // The command line's session commands run before the typed ones; ';' separates them.
  Controller c(dir, "PIDX 1001;VIEWSTR 0 0 x");
  c.Send("PIDX 1000\n");
  c.Close_input();
  ASSERT_TRUE(c.Wait_for("Db_pidx(1000) = 0\n")) << c.output;
  size_t from_line = c.output.find("Db_pidx(1001) = 1\n");
  ASSERT_NE(from_line, std::string::npos) << c.output;
  EXPECT_LT(from_line, c.output.find("Db_pidx(1000) = 0\n"));
  // At the end of its input the program keeps running.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(c.Running());
}
TEST_F(ConsoleE2e, RunModeOfTheCommandLine) {
  Controller c(dir, "82.1.2.E");
  c.Send("VARS\nALARM 1 1 0 0 1\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_NE(c.output.find("unit_type          = 82\nthis_uconn         = 0\n"
                          "this_unit_addr     = 101\nthis_74_addr       = 2\n"
                          "this_74_connport   = 1\n"),
            std::string::npos)
      << c.output;
  EXPECT_NE(c.output.find("Win 740 - Unit 2 (SESSION) Conn:E: Unknown command: ALARM\n"),
            std::string::npos)
      << c.output;
}

TEST_F(ConsoleE2e, SaveramKeepsValuesAcrossARestart) {
  {
    Controller c(dir);
    c.Send("PUTVAL 1106 3 = 17\nSAVERAM\nLOGOFF\n");
    ASSERT_TRUE(c.Wait_exit()) << c.output;
    EXPECT_NE(c.output.find(" bytes) to: WIN74.RAM\n"), std::string::npos) << c.output;
  }
  std::ifstream ram(dir + "/WIN74.RAM", std::ios::binary);
  ASSERT_TRUE(ram.good());
  // The next start in the same folder restores WIN74.RAM before the database starts.
  Controller c(dir);
  c.Send("GETVAL 1106 3\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  size_t get = c.output.find(">GETVAL 1106 3\n");
  ASSERT_NE(get, std::string::npos) << c.output;
  std::string get_text = c.output.substr(get, c.output.find('>', get + 1) - get);
  EXPECT_NE(get_text.find("Db_getval(1106,3) = 17\n"), std::string::npos) << get_text;
}
}  // namespace
