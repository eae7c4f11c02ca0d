// A test alarm raised through the session console of the running program appears in the alarm
// log and, with an XML receiver configured on dial channel 3, reaches a loopback listener, which
// acknowledges it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include "tests/test_paths.h"

namespace {

// Runs the controller as a child process with its standard input and output on pipes. Only
// Wait_for reads the pipe, and output keeps everything read so far, so a search from its start can
// also match an old reply.
class Program {
 public:
  explicit Program(const std::string& dir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    // With SIGPIPE ignored, a write to a program that has already exited fails with an error and
    // does not end the test process.
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      // If the child kept this write end, its own input would never reach end of file.
      close(in[1]);
      close(out[0]);
      if (chdir(dir.c_str()) != 0) _exit(126);
      execl(CONTROLLER_PATH, CONTROLLER_PATH, (char*)nullptr);
      // _exit skips the exit handlers and the stdio flush that the child inherited from the test
      // process.
      _exit(127);
    }
    close(in[0]);
    // Without this close, read would not report end of file after the program exits.
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Program() {
    if (to_ >= 0) close(to_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  void Send(const std::string& text) { (void)!write(to_, text.data(), text.size()); }
  // Returns at once if the text has already arrived; otherwise it reads until the text appears,
  // the overall deadline passes or the program closes its output.
  bool Wait_for(const std::string& what, int timeout_s = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    char buf[4096];
    while (output.find(what) == std::string::npos) {
      const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
      if (left <= 0) return false;
      pollfd p{from_, POLLIN, 0};
      // A timeout or an interrupted poll goes back to the deadline check, which decides whether to
      // give up.
      if (poll(&p, 1, left) <= 0) continue;
      const ssize_t n = read(from_, buf, sizeof buf);
      if (n <= 0) return false;
      output.append(buf, size_t(n));
    }
    return true;
  }
  std::string output;

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

class AlarmE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/alarm_e2e_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf " + dir).c_str()); }
  std::string dir;
};

}  // namespace

TEST_F(AlarmE2e, ConsoleTestAlarmReachesLogAndReceiver) {
  const int lfd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(lfd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  socklen_t len = sizeof sa;
  // The bind left the port at 0, so the system picked a free one; it is read back here for the
  // PUTVAL 4999 command.
  getsockname(lfd, reinterpret_cast<sockaddr*>(&sa), &len);
  listen(lfd, 1);
  const int port = ntohs(sa.sin_port);

  Program p(dir);
  p.Send("PUTS 5012 4 = 127.0.0.1\n"
         "PUTVAL 4999 4 = " + std::to_string(port) + "\n"
         "PUTVAL 5039 4 = 2\n"
         "PUTVAL 5014 4 1 = 1\n"
         "PUTVAL 5017 4 1 = 127\n"
         "PUTVAL 7110 16 1 = 1\n"
         "PUTVAL 7111 16 = 0\n"
         "PUTVAL 7591 = 1\n"
         "ALARMS 72 0 0 0 1\n"
         "GETVAL 7000\n"
         "GETVAL 7004 1\n"
         "GETVAL 7008 1\n");
  // This reply belongs to the last command sent, so the two replies checked next should already be
  // in output.
  ASSERT_TRUE(p.Wait_for("Db_getval(7008,1) = 1")) << p.output;
  EXPECT_NE(p.output.find("Db_getval(7000) = 1"), std::string::npos) << p.output;
  EXPECT_NE(p.output.find("Db_getval(7004,1) = 72"), std::string::npos) << p.output;

  // The receiver: the program connects within its dial-out and refresh periods.
  pollfd pl{lfd, POLLIN, 0};
  ASSERT_GT(poll(&pl, 1, 45000), 0) << "no connection from the program\n" << p.output;
  const int c = accept(lfd, nullptr, nullptr);
  ASSERT_GE(c, 0);
  std::string msg;
  char buf[4096];
  // TCP may split the message, so pieces are joined up to the closing tag; five silent seconds or
  // a closed connection end the loop, and the checks below then show what came.
  while (msg.find("</alarm>") == std::string::npos) {
    pollfd q{c, POLLIN, 0};
    if (poll(&q, 1, 5000) <= 0) break;
    const ssize_t n = recv(c, buf, sizeof buf, 0);
    if (n <= 0) break;
    msg.append(buf, size_t(n));
  }
  EXPECT_EQ(msg.rfind("<alarm><ref>1</ref>", 0), 0u) << msg;
  EXPECT_NE(msg.find("<lookup_id>72</lookup_id><name>Test Alarm</name>"), std::string::npos) << msg;
  const std::string ack = "<ack ref=\"1\"/>";
  send(c, ack.data(), ack.size(), MSG_NOSIGNAL);
  // The delivery is recorded on the channel once the acknowledgement is read.
  bool delivered = false;
  for (int i = 0; i < 80 && !delivered; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const size_t before = p.output.size();
    // The number differs in each round, 1000 and then 1001, so an earlier round's answer cannot
    // end this wait; searching from before likewise skips older GETVAL replies.
    const std::string mark = "Db_pidx(" + std::to_string(1000 + i) + ")";
    p.Send("GETVAL 7018 1 4\nPIDX " + std::to_string(1000 + i) + "\n");
    p.Wait_for(mark, 10);
    delivered = p.output.find("Db_getval(7018,1,4) = 1", before) != std::string::npos;
  }
  EXPECT_TRUE(delivered) << p.output;
  close(c);
  close(lfd);
}
