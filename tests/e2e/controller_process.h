// The controller program as a child process of an end-to-end test: its standard input and output
// are pipes of the test.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>

#include "port/PORT-LINK.h"
#include "tests/test_paths.h"

// Appends what a child writes to fd to output until output holds `what` after position from (true),
// the child's output ends or the time limit passes (false).
inline bool Read_output_until(int fd, std::string& output, const std::string& what, int timeout_s, size_t from) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  char buf[4096];
  while (output.find(what, from) == std::string::npos) {
    int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                   .count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    output.append(buf, (size_t)n);
  }
  return true;
}

class Controller {
 public:
  // The controller (or another copy of the program) with its web server on web_port (the variable
  // is set only while it starts).
  Controller(const std::string& dir, int web_port, const std::string& program = CONTROLLER_PATH) {
    ::setenv("CONTROLLER_WEB_PORT", std::to_string(web_port).c_str(), 1);
    Start(dir, nullptr, program);
    ::unsetenv("CONTROLLER_WEB_PORT");
  }
  explicit Controller(const std::string& dir, const char* arg = nullptr) { Start(dir, arg, CONTROLLER_PATH); }
  ~Controller() {
    if (to_ >= 0) close(to_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
    if (!err_path_.empty()) unlink(err_path_.c_str());
  }
  void Send(const std::string& text) { (void)!write(to_, text.data(), text.size()); }
  void Close_input() {
    close(to_);
    to_ = -1;
  }
  // Reads output until it contains `what` (or until the end of output, or the time limit).
  bool Wait_for(const std::string& what, int timeout_s = 60, size_t from = 0) {
    return Read_output_until(from_, output, what, timeout_s, from);
  }
  // Sends `commands` (console lines, each ending in a newline) again and again until the replies of
  // one sending hold every text of `wants`, or until the time limit.  The control tasks act at
  // their next cycle or later, and later still on a loaded machine, so a test waits for the state
  // it checks instead of sleeping a fixed time.
  bool Poll_until(const std::string& commands, const std::vector<std::string>& wants, int timeout_s = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    for (int round = 0;; ++round) {
      const size_t before = output.size();
      const std::string end = "Db_pidx(" + std::to_string(1000 + round % 100) + ")";
      Send(commands + "PIDX " + std::to_string(1000 + round % 100) + "\n");
      if (!Wait_for(end, timeout_s, before)) return false;
      bool all = true;
      for (const std::string& w : wants) all = all && output.find(w, before) != std::string::npos;
      if (all) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  // Reads to the end of output and waits for the program to end; false when it did not end in
  // time.
  bool Wait_exit(int timeout_s = 60) {
    Wait_for(std::string(1, '\0'), timeout_s);  // never printed: reads to the end or the limit
    for (int i = 0; i < timeout_s * 100; ++i) {
      if (Reaped()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // How the program ended: its exit code, 128 + the signal that ended it, -1 while it runs.
  int Exit_code() const { return !exited_ ? -1 : WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_); }
  // What the program wrote to its standard error so far (the sanitizers' reports, the address-word
  // check's lines).
  std::string Errors() const {
    std::string text;
    const int fd = err_path_.empty() ? -1 : open(err_path_.c_str(), O_RDONLY);
    char buf[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    if (fd >= 0) close(fd);
    return text;
  }
  // Sends the program a signal (SIGTERM: the stop of a service manager).
  void Signal(int sig) {
    if (pid_ > 0 && !exited_) kill(pid_, sig);
  }
  bool Running() { return !Reaped(); }
  std::string output;

 private:
  // True once the program has ended (its status kept).
  bool Reaped() {
    if (!exited_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }
  void Start(const std::string& dir, const char* arg, const std::string& program) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    char err_tmpl[] = "/tmp/controller_stderr_XXXXXX";
    const int err = mkstemp(err_tmpl);
    if (err >= 0) err_path_ = err_tmpl;
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err >= 0 ? err : open("/dev/null", O_WRONLY), 2);
      if (err >= 0) close(err);
      close(in[1]);
      close(out[0]);
      if (chdir(dir.c_str()) != 0) _exit(126);
      execl(program.c_str(), program.c_str(), arg, (char*)nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (err >= 0) close(err);
    to_ = in[1];
    from_ = out[0];
  }
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string err_path_;
};

// The link relay as a child process (delay_ms: its --delay-ms); its output is read from a pipe.
class Relay {
 public:
  Relay(const std::string& ini, int delay_ms) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      const std::string delay = std::to_string(delay_ms);
      execl(RELAY_PATH, RELAY_PATH, "--ini", ini.c_str(), "--port", "0", "--delay-ms", delay.c_str(), (char*)nullptr);
      _exit(127);
    }
    close(out[1]);
    from_ = out[0];
  }
  ~Relay() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  bool Wait_for(const std::string& what, int timeout_s = 60, size_t from = 0) {
    return Read_output_until(from_, output, what, timeout_s, from);
  }
  int Port() {
    if (!Wait_for("listening on 127.0.0.1:", 20)) return 0;
    Wait_for("\n", 5, output.find("listening on"));
    return std::atoi(output.c_str() + output.find("127.0.0.1:") + 10);
  }
  std::string output;

 private:
  pid_t pid_ = -1;
  int from_ = -1;
};

// A socket joined to the relay on 127.0.0.1:port under the service name, greeted with the key (the
// caller closes it); -1 when nothing listens there or the relay refused the greeting.
inline int Join_relay(int port, const char* key, const char* service) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || Link_greet(fd, key, service, 5000) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The program has ended by itself with exit status 0, its standard error naming no call of the
// database with a wrong count of address words (the check of the tests' build, which also makes
// the exit status 3) and holding no sanitizer report.
inline ::testing::AssertionResult Ended_cleanly(Controller& c) {
  if (!c.Wait_exit(60)) return ::testing::AssertionFailure() << "the program has not ended";
  const std::string err = c.Errors();
  for (const char* bad : {"address words:", "ERROR: AddressSanitizer", "runtime error:"})
    if (err.find(bad) != std::string::npos) return ::testing::AssertionFailure() << "standard error:\n" << err;
  if (c.Exit_code() != 0) return ::testing::AssertionFailure() << "exit status " << c.Exit_code() << "\n" << err;
  return ::testing::AssertionSuccess();
}

// A test whose controller runs in a fresh temporary data folder, removed afterwards.
class E2eDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/controller_e2e_XXXXXX";
    const char* d = mkdtemp(tmpl);
    ASSERT_NE(nullptr, d);
    dir = d;
  }
  void TearDown() override { (void)!std::system(("rm -rf " + dir).c_str()); }
  std::string dir;
};

// The console lines that configure rack 1 with `groups` suction groups, its first group suction
// group 1 (refr_num_of_racks, refr_rack_exists, refr_num_of_sctn_grps_per_rack, refr_sctn_grp_index).
inline std::string Rack_lines(int groups = 1) {
  return "PUTVAL 1008 = 1\nPUTVAL 1012 1 = 1\nPUTVAL 1010 1 = " + std::to_string(groups) + "\nPUTVAL 1011 1 1 = 1\n";
}

// The text of one command's reply in the console output (from its echo to the next prompt).
inline std::string Console_reply(const std::string& out, const std::string& command) {
  const size_t at = out.rfind(">" + command + "\n");
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('>', at + 1) - at);
}

// The number after "= " in a GETVAL reply, -1 when there is none.
inline int Console_value(const std::string& reply) {
  const size_t at = reply.find("= ");
  if (at == std::string::npos) return -1;
  return std::atoi(reply.c_str() + at + 2);
}
