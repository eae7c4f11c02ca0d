// The session console end to end: the controller program driven through its standard input in a
// temporary data folder.
#include <gtest/gtest.h>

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
// The controller as a child process: its standard input and output are pipes of the test.
class Controller {
 public:
  explicit Controller(const std::string& dir, const char* arg = nullptr) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      close(in[1]);
      close(out[0]);
      if (chdir(dir.c_str()) != 0) _exit(126);
      execl(CONTROLLER_PATH, CONTROLLER_PATH, arg, (char*)nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Controller() {
    if (to_ >= 0) close(to_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  void Send(const std::string& text) { (void)!write(to_, text.data(), text.size()); }
  void Close_input() {
    close(to_);
    to_ = -1;
  }
  // Reads output until it contains `what` (or until the end of output, or the time limit).
  bool Wait_for(const std::string& what, int timeout_s = 60) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    char buf[4096];
    while (output.find(what) == std::string::npos) {
      int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                     deadline - std::chrono::steady_clock::now())
                     .count();
      if (left <= 0) return false;
      pollfd p{from_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      ssize_t n = read(from_, buf, sizeof buf);
      if (n <= 0) return false;
      output.append(buf, (size_t)n);
    }
    return true;
  }
  // Reads to the end of output and waits for the program to end; false when it did not end in
  // time.
  bool Wait_exit(int timeout_s = 60) {
    Wait_for(std::string(1, '\0'), timeout_s);  // never printed: reads to the end or the limit
    for (int i = 0; i < timeout_s * 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return exited_ = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool Running() {
    if (exited_) return false;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) exited_ = true;
    return !exited_;
  }
  std::string output;

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool exited_ = false;
};

class ConsoleE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/console_e2e_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf " + dir).c_str()); }
  std::string dir;
};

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
