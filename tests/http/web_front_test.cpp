// The web front's connections: one closed while a copy of its descriptor lives on elsewhere (a
// child process started meanwhile holds copies of all descriptors until it runs its program) is
// never named again by the front's poll set after it is freed.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "http/HTTP.h"
#include "tests/e2e/http_e2e.h"

namespace {

using e2e_http::connect_loopback;
using e2e_http::free_port;

// Sends a head the front cannot frame and reads its own answer to it (the front answers it
// without the embedded server).
std::string refused_request(int fd) {
  const char head[] = "GET / HTTP/1.1\r\nContent-Length: many\r\n\r\n";
  ::send(fd, head, sizeof head - 1, MSG_NOSIGNAL);
  std::string got;
  char buf[256];
  while (got.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

TEST(WebFront, ConnectionsClosedWhileAChildHoldsTheirDescriptorsAreNotNamedAgain) {
  Web_front_config cfg{};
  std::snprintf(cfg.address, sizeof cfg.address, "127.0.0.1");
  cfg.port = free_port();
  cfg.inner_port = free_port();  // nothing listens there: only the front's own answers are used
  cfg.request_timeout_ms = 3000;
  cfg.body_limit = 4096;
  cfg.workers = 2;
  ASSERT_TRUE(Web_front_start(cfg));

  std::vector<int> clients;
  for (int i = 0; i < 16; i++) {
    int fd = connect_loopback(cfg.port);
    ASSERT_GE(fd, 0);
    EXPECT_NE(refused_request(fd).find("400 Bad Request"), std::string::npos);
    clients.push_back(fd);
  }

  // A child holds copies of the front's descriptors, its accepted ones included, until told to end.
  int hold[2];
  ASSERT_EQ(::pipe(hold), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    for (int fd : clients) ::close(fd);  // the clients' ends stay only with the test
    ::close(hold[1]);
    while (::read(hold[0], &c, 1) < 0) {
    }
    ::_exit(0);
  }
  ::close(hold[0]);

  // The clients go: the front closes its side, whose sockets stay readable (at their end) as long
  // as the child's copies keep them open.
  for (int fd : clients) ::close(fd);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));

  // The front still answers (a freed connection named by a poll event would have stopped it).
  int fd = connect_loopback(cfg.port);
  ASSERT_GE(fd, 0);
  EXPECT_NE(refused_request(fd).find("400 Bad Request"), std::string::npos);
  ::close(fd);

  ::close(hold[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  Web_front_stop();
}

}  // namespace
