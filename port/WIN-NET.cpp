// The web server's port probe and its folder.
#include "port/WIN-NET.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/PORT-PROFILE.h"
#include "port/WIN-INI.h"

char Web_port_text[8] = "";
char Web_root_dir[261] = "webroot";

namespace {
// Empty means not yet looked up. Once filled, with the loopback fallback too, it stays for the
// rest of the run.
char host_address[64] = "";  // dotted address found by the first probe
}

// The result 0 covers a refused connection as well as a socket that cannot be opened or an address
// that is not dotted IPv4.
int Probe_port_connect(int port, const char* address) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  int ok = 0;
  if (::inet_pton(AF_INET, address, &sa.sin_addr) == 1)
    ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  ::close(fd);
  return ok;
}

int Probe_web_port(int port) {
  if (!host_address[0]) {
    char name[128];
    if (::gethostname(name, sizeof name) != 0) return -1;
    // gethostname need not terminate a name it had to cut.
    name[sizeof name - 1] = '\0';
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &res) != 0 || !res) {
      // A host whose own name does not resolve still has its loopback address.
      std::snprintf(host_address, sizeof host_address, "127.0.0.1");
    } else {
      // The cast holds because the hints ask for AF_INET results only; the first one is taken.
      auto* sa = reinterpret_cast<sockaddr_in*>(res->ai_addr);
      ::inet_ntop(AF_INET, &sa->sin_addr, host_address, sizeof host_address);
      ::freeaddrinfo(res);
    }
  }
  return Probe_port_connect(port, host_address);
}

void Web_listen_address(char* out, size_t size) {
  char text[48];
  Profile_get_string(INI_FILE, INI_WIN74, "WebAddress", "127.0.0.1", text, sizeof text);
  in_addr a;
  // Host names are not resolved here: "localhost" fails the conversion and gives 127.0.0.1.
  if (::inet_pton(AF_INET, text, &a) != 1) std::snprintf(text, sizeof text, "127.0.0.1");
  std::snprintf(out, size, "%s", text);
}

void Select_web_port() {
  const char* env = std::getenv("CONTROLLER_WEB_PORT");
  if (env && *env) {
    // Leading digits are enough: "9000x" gives 9000, while "abc" gives 0, fails the range test and
    // goes on to probing.
    long p = std::strtol(env, nullptr, 10);
    if (p >= 1 && p <= 65535) {
      std::snprintf(Web_port_text, sizeof Web_port_text, "%ld", p);
      return;
    }
  }
  char address[48];
  Web_listen_address(address, sizeof address);
  const bool every_interface = std::strcmp(address, "0.0.0.0") == 0;
  // The limit is tested after the probe, so 8480 is still tried.
  for (int port = 8080;; port++) {
    int r = every_interface ? Probe_web_port(port) : Probe_port_connect(port, address);
    if (r == 0) {
      std::snprintf(Web_port_text, sizeof Web_port_text, "%d", port);
      return;
    }
    if (r < 0 || port >= 8480) break;
  }
  // Reached when the host's address cannot be obtained or every port tried answered; the port text
  // is therefore filled on every path.
  std::snprintf(Web_port_text, sizeof Web_port_text, "8080");
}
