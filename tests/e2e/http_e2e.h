// Shared by the end-to-end HTTP tests: a running controller in a temporary folder and the raw HTTP
// exchanges with it.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include "tests/test_paths.h"

namespace e2e_http {
inline const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
inline const std::string Plain = "HTTP/1.1 200 OK\r\nConnection: close\r\nServer: Windows Web Server\r\n";
inline const std::string Gzip = "HTTP/1.1 200 OK\r\nServer: Windows Web Server\r\nConnection: close\r\nContent-Encoding: gzip\r\n";

// A loopback port nothing listens on, for a program the test starts. It is taken from below the
// range the system hands out as the local ports of outgoing connections (32768 and up): a port
// of that range, once the test has closed it, may become the local port of any client socket of
// the tests running beside it before the program listens on it, and the program then stops.
inline int free_port() {
  static unsigned next = static_cast<unsigned>(::getpid()) * 7919u +
                         static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int tries = 0; tries < 500; tries++) {
    next = next * 1103515245u + 12345u;
    const int port = 20000 + static_cast<int>((next >> 8) % 12000u);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(static_cast<uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    ::close(fd);
    if (free) return port;
  }
  // Every try taken: a port the system picks.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  ::close(fd);
  return ntohs(sa.sin_port);
}

// A connection to the loopback address's port; -1 when it cannot be made.
inline int connect_loopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends raw bytes and returns everything the server writes until it closes the connection; "" when
// the connection cannot be made.
inline std::string http_exchange(int port, const std::string& raw) {
  int fd = connect_loopback(port);
  if (fd < 0) return "";
  timeval tv{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::send(fd, raw.data(), raw.size(), MSG_NOSIGNAL);
  std::string out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, n);
  }
  ::close(fd);
  return out;
}

inline std::string url_encode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : s) {
    if (isalnum(c) || c == '_' || c == '-' || c == '.') r += static_cast<char>(c);
    else r += std::string("%") + hex[c >> 4] + hex[c & 15];
  }
  return r;
}

inline std::string get(int port, const std::string& target) {
  return http_exchange(port, "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
}

inline std::string post(int port, const std::string& body) {
  return http_exchange(port, "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

// ---- The web session of the panel and shell pages ---------------------------------------------------
// A browser's log-in: its session cookie ("name=value") and the token its posts carry; both empty
// when the log-in was refused, and then `reply` holds the answer to the log-in (status and body).
struct Web_login {
  std::string cookie;
  std::string token;
  std::string reply;
};

// A request the way the pages send it from the controller's own origin: Host and Origin name the
// server, the session's cookie, and for a post its token and a form body. extra: further header
// lines, each ending in CR LF.
inline std::string page_request(int port, const Web_login& s, const std::string& method, const std::string& target,
                                const std::string& body = "", const std::string& extra = "") {
  const std::string host = "127.0.0.1:" + std::to_string(port);
  std::string head = method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
  if (!s.cookie.empty()) head += "Cookie: " + s.cookie + "\r\n";
  if (method == "POST") {
    head += "Origin: http://" + host + "\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    if (!s.token.empty()) head += "X-Session-Token: " + s.token + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  return http_exchange(port, head + extra + "\r\n" + body);
}

// Logs in through the log-in route with an account and authorization code (the default
// supervisor's unless given).
inline Web_login web_login(int port, const std::string& account = "50", const std::string& code = "1") {
  Web_login s;
  const std::string r = page_request(port, s, "POST", "/auth/login", "account=" + account + "&code=" + code);
  const size_t at = r.find("\r\nSet-Cookie: ");
  if (r.rfind("HTTP/1.1 200", 0) != 0 || at == std::string::npos) {
    s.reply = r.empty() ? "(no answer)" : r;
    return s;
  }
  const size_t from = at + 14;
  s.cookie = r.substr(from, r.find(';', from) - from);
  const std::string state = page_request(port, s, "GET", "/auth/state");
  const size_t t = state.find("\"token\":\"");
  if (t != std::string::npos) s.token = state.substr(t + 9, state.find('"', t + 9) - t - 9);
  return s;
}

// A request of the panel or shell pages under the default supervisor's session of the controller
// on port, logged in at the first request and again when the controller no longer knows it (a
// new program on the port, or the session ended).
inline std::string page_exchange(int port, const std::string& method, const std::string& target, const std::string& body = "") {
  static std::map<int, Web_login> sessions;
  Web_login& s = sessions[port];
  if (s.cookie.empty()) s = web_login(port);
  std::string r = page_request(port, s, method, target, body);
  if (r.rfind("HTTP/1.1 401", 0) == 0) {
    s = web_login(port);
    r = page_request(port, s, method, target, body);
  }
  return r;
}

// One key posted to the operator panel the way the panel page posts it.
inline void post_panel_key(int port, int key) { page_exchange(port, "POST", "/panel/key", "k=" + std::to_string(key)); }

// Waits until the web server answers (the start-up runs first); false after about forty seconds:
// the sanitizer build's start-up takes a few seconds alone and several times that on a machine
// whose cores other test programs keep busy.
inline bool wait_for_server(int port) {
  for (int i = 0; i < 1600; i++) {
    if (!get(port, "/html/index.htm").empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

inline std::string xml_get(int port, const std::string& xml) { return get(port, "/html/xml.cgi?xml=" + url_encode(xml)); }

// The body of the reply to one posted XML request, without the root's credentials (whether they
// are sent back is not the tests' matter).
inline std::string xml_body(int port, const std::string& xml) {
  std::string r = post(port, "xml=" + url_encode(xml));
  size_t p = r.find("\r\n\r\n");
  std::string b = p == std::string::npos ? r : r.substr(p + 4);
  for (const char* a : {" acct=\"", " auth=\""}) {
    size_t root_end = b.find('>', b.find("<resp"));
    size_t q = b.find(a);
    if (q != std::string::npos && q < root_end) b.erase(q, b.find('"', q + 7) + 1 - q);
  }
  return b;
}

// The value of attribute `name` of the first element at or after position from of an XML text, ""
// when there is none.
inline std::string xml_attr(const std::string& text, const std::string& name, size_t from = 0) {
  size_t p = text.find(" " + name + "=\"", from);
  if (p == std::string::npos) return "";
  p += name.size() + 3;
  return text.substr(p, text.find('"', p) - p);
}
// The text of the first element `tag` of a reply ("" when it has none).
inline std::string xml_text(const std::string& reply, const std::string& tag) {
  size_t p = reply.find("<" + tag + ">");
  if (p == std::string::npos) return "";
  p += tag.size() + 2;
  return reply.substr(p, reply.find('<', p) - p);
}

// The lines of a read_list reply, each from "<l " to its '>'.
inline std::vector<std::string> xml_lines(const std::string& reply) {
  std::vector<std::string> out;
  for (size_t p = reply.find("<l "); p != std::string::npos; p = reply.find("<l ", p + 1))
    out.push_back(reply.substr(p, reply.find('>', p) - p));
  return out;
}

inline std::string plain_reply(const std::string& body) {
  return Plain + "Content-Length: " + std::to_string(body.size()) + " \r\n\r\n" + body;
}

// Starts the controller once per test program, in a new folder whose settings file holds the
// given text, and stops it at the end.
class Controller_fixture : public ::testing::Test {
 protected:
  static void Start(const char* settings) {
    dir_ = std::filesystem::temp_directory_path() / ("http_e2e_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::FILE* ini = std::fopen((dir_ / "VQA82.INI").c_str(), "w");
    std::fputs(settings, ini);
    std::fclose(ini);
    port_ = free_port();
    pid_ = ::fork();
    if (pid_ == 0) {
      std::filesystem::current_path(dir_);
      ::setenv("CONTROLLER_WEB_PORT", std::to_string(port_).c_str(), 1);
      int devnull = ::open("/dev/null", O_RDWR);
      int log = ::open("controller.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(devnull, 0);
      ::dup2(log, 1);
      ::dup2(log, 2);
      ::execl(CONTROLLER_PATH, CONTROLLER_PATH, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Wait until the server answers (the firmware start-up runs first).
    for (int i = 0; i < 600; i++) {
      if (!get(port_, "/html/index.htm").empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  static void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (::waitpid(pid_, &status, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
    }
    std::filesystem::remove_all(dir_);
  }
  static inline std::filesystem::path dir_;
  static inline int port_ = 0;
  static inline pid_t pid_ = -1;
};

}  // namespace e2e_http
