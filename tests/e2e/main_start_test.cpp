// The program: readsoftwaretime prints and exits; a normal start runs until SIGTERM.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include "tests/test_paths.h"

namespace {
std::string Temp_dir() {
  // mkdtemp replaces the six X's in place, so the template must be a writable array; the result is
  // copied into the string before the array goes out of scope.
  char tmpl[] = "/tmp/controller-e2e-XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

// True once the process blocks SIGTERM (its stop handling is in place).
bool Blocks_sigterm(pid_t pid) {
  // For a process that no longer exists the file does not open, the loop reads nothing and the
  // answer is false.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) == 0) {
      // The mask is hexadecimal with signal n at bit n - 1: SIGTERM is 15, so a mask of 4000 gives
      // true.
      unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (SIGTERM - 1)) & 1;
    }
  }
  return false;
}
}  // namespace

TEST(MainE2e, ReadSoftwareTimePrintsAndExits) {
  FILE* p = popen((std::string(CONTROLLER_PATH) + " readsoftwaretime").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[128] = "";
  ASSERT_NE(fgets(buf, sizeof buf, p), nullptr);
  const int status = pclose(p);
  // The software time in seconds since 1970, also returned as the exit status.
  const long long t = std::atoll(buf);
  EXPECT_GT(t, 1600000000LL);
  // It is the program's build time: no later than the program file, and not long before it.
  struct stat st {};
  ASSERT_EQ(stat(CONTROLLER_PATH, &st), 0);
  EXPECT_LE(t, static_cast<long long>(st.st_mtime));
  EXPECT_GT(t, static_cast<long long>(st.st_mtime) - 3600);
  EXPECT_TRUE(WIFEXITED(status));
  // An exit status keeps only the low eight bits: a time of 1700000123 comes back as 123.
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(t & 0xFF));
}

TEST(MainE2e, StartsAndStopsCleanlyOnSigterm) {
  const std::string dir = Temp_dir();
  const std::string err = dir + "/stderr.txt";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child leaves with _exit so that it runs none of the test program's exit handlers and
    // does not flush its copied stdio buffers.
    if (chdir(dir.c_str()) != 0) _exit(120);
    FILE* f = std::freopen(err.c_str(), "w", stderr);
    (void)f;
    std::freopen("/dev/null", "r", stdin);
    execl(CONTROLLER_PATH, CONTROLLER_PATH, static_cast<char*>(nullptr));
    _exit(121);
  }
  // One limit of 20 seconds covers both the start and the stop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Blocks_sigterm(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Before the signal is blocked, SIGTERM could end the program by its default action, so the test
  // sends it only after this holds.
  ASSERT_TRUE(Blocks_sigterm(pid));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int status = 0;
  // With WNOHANG, 0 means the child is still running.
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended by itself";
  kill(pid, SIGTERM);
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (done == 0) {
    // SIGKILL cannot be blocked, so the waitpid without WNOHANG returns and reaps the child.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "no stop after SIGTERM";
  }
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
