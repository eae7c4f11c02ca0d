// The web-port probe of the shell.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "port/WIN-NET.h"

namespace {
// A listening socket on an ephemeral loopback port.
struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays zero, so bind takes a free port that the system picks, and getsockname below
    // reads it back; tests thus never depend on a fixed port number.
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(fd, 4);
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    port = ntohs(sa.sin_port);
  }
  ~Listener() { ::close(fd); }
};

TEST(XmlWebPort, ProbeSeesListeners) {
  int closed;
  {
    Listener l;
    EXPECT_EQ(Probe_port_connect(l.port, "127.0.0.1"), 1);
    // The port is kept before the block ends and the destructor closes the socket, so the next
    // probe meets a port that had a listener a moment ago.
    closed = l.port;
  }
  EXPECT_EQ(Probe_port_connect(closed, "127.0.0.1"), 0);
  EXPECT_EQ(Probe_port_connect(closed, "not an address"), 0);
}

TEST(XmlWebPort, EnvironmentOverrideAndRange) {
  ::setenv("CONTROLLER_WEB_PORT", "18181", 1);
  Select_web_port();
  EXPECT_STREQ(Web_port_text, "18181");
  ::setenv("CONTROLLER_WEB_PORT", "70000", 1);  // out of range: probed as usual
  // 70000 exceeds the largest TCP port, 65535, so the override is ignored and the chosen port lies
  // within 8080 to 8480.
  Select_web_port();
  int p = std::atoi(Web_port_text);
  EXPECT_GE(p, 8080);
  EXPECT_LE(p, 8480);
  ::unsetenv("CONTROLLER_WEB_PORT");
}
}  // namespace
