// End to end: starts the real controller on a free port in a temporary folder and talks HTTP to it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {
const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const std::string Plain = "HTTP/1.1 200 OK\r\nConnection: close\r\nServer: Windows Web Server\r\n";
const std::string Gzip = "HTTP/1.1 200 OK\r\nServer: Windows Web Server\r\nConnection: close\r\nContent-Encoding: gzip\r\n";

int free_port() {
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

// Sends raw bytes and returns everything the server writes until it closes the connection; "" when
// the connection cannot be made.
std::string http_exchange(int port, const std::string& raw) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return "";
  }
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

std::string url_encode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : s) {
    if (isalnum(c) || c == '_' || c == '-' || c == '.') r += static_cast<char>(c);
    else r += std::string("%") + hex[c >> 4] + hex[c & 15];
  }
  return r;
}

std::string get(int port, const std::string& target) {
  return http_exchange(port, "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
}

std::string post(int port, const std::string& body) {
  return http_exchange(port, "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::string xml_get(int port, const std::string& xml) { return get(port, "/html/xml.cgi?xml=" + url_encode(xml)); }

std::string plain_reply(const std::string& body) {
  return Plain + "Content-Length: " + std::to_string(body.size()) + " \r\n\r\n" + body;
}

class HttpXml : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("http_e2e_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // A small request limit, so that a request above it is cheap to send.
    std::FILE* ini = std::fopen((dir_ / "VQA82.INI").c_str(), "w");
    std::fputs("[Win 74]\nXmlMaxRequest=8000\n", ini);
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
  static void TearDownTestSuite() {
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

TEST_F(HttpXml, ErrorRepliesAndNoReply) {
  EXPECT_EQ(xml_get(port_, "<cmd action=\"no_such_action\"/>"),
            plain_reply(Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>"));
  EXPECT_EQ(post(port_, "xml=" + url_encode("<nokeyword action=\"read_webversion\"/>")),
            plain_reply(Decl + "<resp error=\"2\">Error in XML Attributes</resp>"));
  // The POST body's value wins over the query string's.
  EXPECT_EQ(http_exchange(port_, "POST /html/xml.cgi?xml=%3Cx%2F%3E HTTP/1.1\r\nHost: l\r\nContent-Length: 38\r\n\r\nxml=%3Ccmd+action%3D%22bad%22%2F%3E%20"),
            plain_reply(Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>"));
  EXPECT_EQ(post(port_, "xml=" + std::string(9000, 'a')),
            plain_reply(Decl + "<resp error=\"13\">Error in CGI input, too long</resp>"));
  EXPECT_EQ(get(port_, "/html/xml.cgi?xml="), "");
  EXPECT_EQ(get(port_, "/html/xml.cgi"), "");
  EXPECT_EQ(post(port_, "other=1"), "");
}

TEST_F(HttpXml, WebVersionAndCompression) {
  std::string r = xml_get(port_, "<cmd action=\"read_webversion\"/>");
  EXPECT_EQ(r.rfind(Plain, 0), 0u) << r;
  EXPECT_NE(r.find("<operation>Success</operation><version>1.0.0</version>"), std::string::npos) << r;

  // A request echoed into a reply of exactly 1025 bytes.
  std::string base = Decl + "<resp action=\"read_webversion\" pad=\"\" error=\"0\"><operation>Success</operation>";
  std::string probe = xml_get(port_, "<cmd action=\"read_webversion\" pad=\"\"/>");
  size_t body_len = probe.size() - (probe.find("\r\n\r\n") + 4);
  std::string pad(1025 - body_len, 'p');
  r = xml_get(port_, "<cmd action=\"read_webversion\" pad=\"" + pad + "\"/>");
  ASSERT_EQ(r.rfind(Gzip, 0), 0u) << r.substr(0, 200);
  std::string z = r.substr(r.find("\r\n\r\n") + 4);
  EXPECT_NE(r.find("Content-Length: " + std::to_string(z.size()) + " \r\n"), std::string::npos);
  std::string text(4096, '\0');
  uLongf n = text.size();
  z_stream zs{};
  inflateInit2(&zs, 31);
  zs.next_in = reinterpret_cast<Bytef*>(z.data());
  zs.avail_in = z.size();
  zs.next_out = reinterpret_cast<Bytef*>(text.data());
  zs.avail_out = n;
  EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(zs.total_out, 1025u);
  inflateEnd(&zs);

  r = xml_get(port_, "<cmd action=\"read_webversion\" compress=\"0\" pad=\"" + pad.substr(13) + "\"/>");
  EXPECT_EQ(r.rfind(Plain + "Content-Length: 1025 \r\n", 0), 0u) << r.substr(0, 200);
}

TEST_F(HttpXml, StaticFiles) {
  EXPECT_EQ(get(port_, "/html/no_such_file.htm"),
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nOops. File not found! This is a custom error handler.");
  std::string r = get(port_, "/");
  EXPECT_EQ(r.rfind("HTTP/1.1 200 OK", 0), 0u) << r.substr(0, 200);
  EXPECT_NE(r.find("/html/xml.cgi"), std::string::npos);

  // A script in the web root is served as a file, never run.
  std::filesystem::path script = std::filesystem::path(CONTROLLER_PATH).parent_path() / "webroot" / "html" /
                                 ("probe" + std::to_string(::getpid()) + ".cgi");
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#!/bin/sh\necho\necho RAN-AS-PROGRAM\n", f);
    std::fclose(f);
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  r = get(port_, "/html/" + script.filename().string());
  std::filesystem::remove(script);
  EXPECT_NE(r.find("#!/bin/sh"), std::string::npos) << r;
}
}  // namespace
