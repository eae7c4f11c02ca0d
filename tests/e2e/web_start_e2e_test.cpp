// The web server's start: a port fixed with CONTROLLER_WEB_PORT that another program holds stops
// the start with a message that names the port and what to do, instead of running on without a
// web server; the icon every browser asks for is served from the web root.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "tests/test_paths.h"

namespace {

class WebPort : public E2eDirTest {};

TEST_F(WebPort, ABusyFixedPortStopsTheStart) {
  // Another program listens on the port first.
  const int port = e2e_http::free_port();
  const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(holder, 4), 0);
  Controller c(dir, port);
  EXPECT_TRUE(c.Wait_exit(60)) << c.output;
  EXPECT_NE(c.output.find("Web server: port " + std::to_string(port) + " (CONTROLLER_WEB_PORT) on 127.0.0.1 is in use"),
            std::string::npos)
      << c.output;
  EXPECT_EQ(c.output.find("Web server: http://"), std::string::npos) << c.output;
  ::close(holder);
}

TEST_F(WebPort, TheIconIsServed) {
  const int port = e2e_http::free_port();
  Controller c(dir, port);
  ASSERT_TRUE(c.Wait_for("Web server: http://")) << c.output;
  const std::string r = e2e_http::get(port, "/favicon.ico");
  ASSERT_EQ(r.rfind("HTTP/1.1 200", 0), 0u) << r.substr(0, 200);
  std::ifstream f(std::string(SOURCE_ROOT) + "/http/webroot/favicon.ico", std::ios::binary);
  const std::string icon((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(icon.empty());
  EXPECT_EQ(r.substr(r.find("\r\n\r\n") + 4), icon);
  EXPECT_NE(r.find("Content-Type: image/"), std::string::npos) << r.substr(0, 300);
}

}  // namespace
