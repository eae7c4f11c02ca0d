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

namespace {
using namespace e2e_http;

constexpr int Request_timeout_ms = 1500;

class HttpHostile : public Controller_fixture {
 protected:
  static void SetUpTestSuite() { Start("[Win 74]\nWebRequestTimeout=1500\n"); }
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
    std::string head = "POST /html/xml.cgi HTTP/1.1\r\nHost: l\r\nContent-Length: 1000\r\n\r\nxml=";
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
  std::string r = http_exchange(port_, "POST /html/xml.cgi HTTP/1.1\r\nHost: l\r\nContent-Length: 20000000\r\n\r\nxml=aaaa");
  EXPECT_EQ(r, plain_reply(Decl + "<resp error=\"13\">Error in CGI input, too long</resp>"));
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
