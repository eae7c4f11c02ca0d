// End to end: hostile clients of the web server. Slow and idle clients never keep others from
// being answered, a body over the limit is answered with error 13 once sent, links in the web root
// do not lead out of it, and only the front reaches the embedded server.
#include <poll.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "http_e2e.h"
#include "tests/test_paths.h"

namespace {
using namespace e2e_http;

constexpr int Request_timeout_ms = 1500;

class HttpHostile : public Controller_fixture {
 protected:
  static void SetUpTestSuite() {
    // The sanitizer keeps freed memory aside (its quarantine) before reusing it, which would count
    // as the program's: the memory bound measured below is the program's own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":quarantine_size_mb=4").c_str(), 1);
    Start("[Win 74]\nWebRequestTimeout=1500\n");
  }
  static void TearDownTestSuite() { Stop(); }

  static std::string webversion() { return xml_get(port_, "<cmd action=\"read_webversion\"/>"); }
};

using Clock = std::chrono::steady_clock;
long ms_since(Clock::time_point t) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// Fifty clients send a request body one byte at a time: each is cut off once the request timeout
// has passed since it connected, without a reply, and a normal client is answered meanwhile.
TEST_F(HttpHostile, SlowBodiesAreCutOffWhileOthersAreAnswered) {
  struct Slow {
    int fd;
    Clock::time_point start;
    long closed_after = -1;
    std::string got;
  };
  std::vector<Slow> slow;
  for (int i = 0; i < 50; i++) {
    int fd = connect_loopback(port_);
    ASSERT_GE(fd, 0);
    std::string head = "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\nContent-Length: 1000\r\n\r\nxml=";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    slow.push_back({fd, Clock::now()});
  }
  bool answered = false;
  auto start = Clock::now();
  for (size_t open = slow.size(); open > 0 && ms_since(start) < Request_timeout_ms + 8000;) {
    for (Slow& s : slow) {
      if (s.closed_after >= 0) continue;
      ::send(s.fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      char buf[256];
      ssize_t n = ::recv(s.fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) s.got.append(buf, n);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        s.closed_after = ms_since(s.start);
        ::close(s.fd);
        open--;
      }
    }
    if (!answered) {
      // While every slow client still sends, another one is answered at once.
      std::string r = webversion();
      EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
      EXPECT_LT(ms_since(start), Request_timeout_ms);
      answered = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (Slow& s : slow) {
    EXPECT_GE(s.closed_after, Request_timeout_ms - 100);
    EXPECT_EQ(s.got, "");
    if (s.closed_after < 0) ::close(s.fd);
  }
}

// A body far over the limit: the client sends it whole and then reads error 13.
TEST_F(HttpHostile, BodyOverTheLimitIsAnsweredOnceSent) {
  std::string body = "xml=" + std::string(10 << 20, 'a');
  EXPECT_EQ(post(port_, body), plain_reply(Decl + "<resp error=\"13\">Error in CGI input, too long</resp>"));
  // A client that stops sending early still reads the reply.
  std::string r = http_exchange(port_, "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\nContent-Length: 20000000\r\n\r\nxml=aaaa");
  EXPECT_EQ(r, plain_reply(Decl + "<resp error=\"13\">Error in CGI input, too long</resp>"));
}

// The resident memory of the process, in KiB (0 when unknown).
long rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// 300 clients ask for a 4 MiB file and never read the reply. The program holds a bounded part of
// each reply and drops the clients that have gone longest without reading once too many wait, or
// hold too much together, and every one once the request timeout passes without a byte taken: its
// memory stays bounded, and another client is answered meanwhile.
TEST_F(HttpHostile, ClientsThatNeverReadAreDroppedAndOthersAnswered) {
  namespace fs = std::filesystem;
  const fs::path html = fs::path(CONTROLLER_PATH).parent_path() / "webroot" / "html";
  const std::string name = "big" + std::to_string(::getpid()) + ".txt";
  std::ofstream(html / name) << std::string(4 << 20, 'x');
  const std::string request = "GET /html/" + name + " HTTP/1.1\r\nHost: l\r\n\r\n";
  // One whole read first: what a reply takes once is not counted.
  EXPECT_GT(http_exchange(port_, request).size(), size_t(4 << 20));
  const long before = rss_kib(pid_);
  std::vector<int> idle;
  for (int i = 0; i < 300; i++) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;  // the client's own buffer takes little of the reply
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port_));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    idle.push_back(fd);
  }
  // While they hold their replies, another client is answered (within a generous time: the
  // requests before it are answered first).
  const std::string probe = "GET /html/xml.cgi?xml=" + url_encode("<cmd action=\"read_webversion\"/>") + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
  for (int i = 0; i < 5; i++) {
    const int fd = connect_loopback(port_);
    ASSERT_GE(fd, 0);
    ::send(fd, probe.data(), probe.size(), MSG_NOSIGNAL);
    std::string r;
    char buf[4096];
    const auto start = Clock::now();
    for (pollfd p{fd, POLLIN, 0}; ms_since(start) < 30000 && ::poll(&p, 1, 1000) >= 0;) {
      if (!(p.revents & POLLIN)) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      r.append(buf, size_t(n));
    }
    ::close(fd);
    EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << "probe " << i << " after " << ms_since(start) << " ms";
  }
  EXPECT_LT(rss_kib(pid_) - before, 32 * 1024);
  // Each never-reading client is dropped by the request timeout at the latest (reset: the system
  // keeps none of its reply).
  std::this_thread::sleep_for(std::chrono::milliseconds(Request_timeout_ms + 1000));
  int dropped = 0;
  for (int fd : idle) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP))) dropped++;
    ::close(fd);
  }
  fs::remove(html / name);
  EXPECT_EQ(dropped, 300);
}

// Links in the web root are followed only to places inside it.
TEST_F(HttpHostile, LinksOutOfTheWebRootAreNotFollowed) {
  namespace fs = std::filesystem;
  const fs::path html = fs::path(CONTROLLER_PATH).parent_path() / "webroot" / "html";
  const std::string tag = std::to_string(::getpid());
  const fs::path outside = dir_ / ("outside" + tag);
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "OUTSIDE-SECRET";
  fs::create_symlink(outside / "secret.txt", html / ("file" + tag + ".txt"));
  fs::create_directory_symlink(outside, html / ("dir" + tag));
  fs::create_symlink(html / "index.htm", html / ("inside" + tag + ".htm"));
  const std::string not_found = "HTTP/1.1 404 Not Found\r\n";
  std::string to_file = get(port_, "/html/file" + tag + ".txt");
  std::string to_dir = get(port_, "/html/dir" + tag + "/secret.txt");
  std::string inside = get(port_, "/html/inside" + tag + ".htm");
  fs::remove(html / ("file" + tag + ".txt"));
  fs::remove(html / ("dir" + tag));
  fs::remove(html / ("inside" + tag + ".htm"));
  EXPECT_EQ(to_file.rfind(not_found, 0), 0u) << to_file;
  EXPECT_EQ(to_dir.rfind(not_found, 0), 0u) << to_dir;
  EXPECT_EQ(to_file.find("OUTSIDE-SECRET") + to_dir.find("OUTSIDE-SECRET"), 2 * std::string::npos);
  EXPECT_EQ(inside.rfind("HTTP/1.1 200 OK", 0), 0u) << inside.substr(0, 200);
}

// The embedded server behind the front listens on a loopback port of its own; a connection made
// to it directly, past the front, is refused.
TEST_F(HttpHostile, OnlyTheFrontReachesTheEmbeddedServer) {
  // The controller's sockets, by inode.
  std::set<std::string> inodes;
  const std::string fds = "/proc/" + std::to_string(pid_) + "/fd";
  if (DIR* d = ::opendir(fds.c_str())) {
    while (dirent* e = ::readdir(d)) {
      char link[128] = "";
      ssize_t n = ::readlink((fds + "/" + e->d_name).c_str(), link, sizeof link - 1);
      if (n > 8 && std::strncmp(link, "socket:[", 8) == 0) inodes.insert(std::string(link + 8, link + n - 1));
    }
    ::closedir(d);
  }
  // Its listening sockets on other ports than the front's.
  std::ifstream tcp("/proc/net/tcp");
  std::string line;
  int inner = 0;
  while (std::getline(tcp, line)) {
    std::istringstream f(line);
    std::string slot, local, remote, state, queues, timer, retr, uid, timeout, inode;
    f >> slot >> local >> remote >> state >> queues >> timer >> retr >> uid >> timeout >> inode;
    if (state != "0A" || !inodes.count(inode)) continue;
    int p = std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
    if (p != port_) inner = p;
  }
  ASSERT_NE(inner, 0);
  std::string r = get(inner, "/html/index.htm");
  EXPECT_EQ(r.rfind("HTTP/1.1 403 Forbidden", 0), 0u) << r.substr(0, 200);
  r = xml_get(inner, "<cmd action=\"read_webversion\"/>");
  EXPECT_EQ(r.rfind("HTTP/1.1 403 Forbidden", 0), 0u) << r.substr(0, 200);
}
}  // namespace
