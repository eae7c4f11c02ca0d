// End to end: starts the real controller on a free port in a temporary folder and talks HTTP to it.
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <vector>

#include "http_e2e.h"
#include "tests/test_paths.h"

namespace {
using namespace e2e_http;

class HttpXml : public Controller_fixture {
 protected:
  // A small request limit, so that a request above it is cheap to send.
  static void SetUpTestSuite() { Start("[Win 74]\nXmlMaxRequest=8000\n"); }
  static void TearDownTestSuite() { Stop(); }
};

TEST_F(HttpXml, ErrorRepliesAndNoReply) {
  EXPECT_EQ(xml_get(port_, "<cmd action=\"no_such_action\"/>"),
            plain_reply(Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>"));
  EXPECT_EQ(post(port_, "xml=" + url_encode("<nokeyword action=\"read_webversion\"/>")),
            plain_reply(Decl + "<resp error=\"2\">Error in XML Attributes</resp>"));
  // The POST body's value wins over the query string's.
  EXPECT_EQ(http_exchange(port_, "POST /html/xml.cgi?xml=%3Cx%2F%3E HTTP/1.1\r\nHost: localhost\r\nContent-Length: 38\r\n\r\nxml=%3Ccmd+action%3D%22bad%22%2F%3E%20"),
            plain_reply(Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>"));
  EXPECT_EQ(post(port_, "xml=" + std::string(9000, 'a')),
            plain_reply(Decl + "<resp error=\"13\">Error in CGI input, too long</resp>"));
  // No xml variable, or an empty one: a complete reply with an empty body.
  EXPECT_EQ(get(port_, "/html/xml.cgi?xml="), plain_reply(""));
  EXPECT_EQ(get(port_, "/html/xml.cgi"), plain_reply(""));
  EXPECT_EQ(post(port_, "other=1"), plain_reply(""));
}

// Requests are read whole before they are answered, however their body is framed; what cannot be
// framed is refused.
TEST_F(HttpXml, RequestFraming) {
  const std::string webver = "xml=" + url_encode("<cmd action=\"bad\"/>");
  const std::string bad_action = plain_reply(Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>");
  const std::string head = "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\n";
  char rest_size[16];
  std::snprintf(rest_size, sizeof rest_size, "%zx", webver.size() - 5);
  struct Case {
    std::string raw, reply;
  } cases[] = {
      // A body in chunks, with an extension and a trailer.
      {head + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\n" + webver.substr(0, 5) + "\r\n" +
           rest_size + "\r\n" + webver.substr(5) + "\r\n0\r\nT: 1\r\n\r\n",
       ""},
      // The client waits for "100 Continue" before its body.
      {head + "Expect: 100-continue\r\nContent-Length: " + std::to_string(webver.size()) + "\r\n\r\n" + webver,
       "HTTP/1.1 100 Continue\r\n\r\n" + bad_action},
      {head + "Content-Length: 12x\r\n\r\n", "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {head + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
       "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {head + "Transfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {"GET /html/index.htm HTTP/1.1\r\nX: " + std::string(17000, 'x') + "\r\n\r\n",
       "HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      // A chunked body longer than the limit.
      {head + "Transfer-Encoding: chunked\r\n\r\n2328\r\nxml=" + std::string(8996, 'a') + "\r\n0\r\n\r\n",
       plain_reply(Decl + "<resp error=\"13\">Error in CGI input, too long</resp>")},
  };
  cases[0].reply = bad_action;
  for (const Case& c : cases) EXPECT_EQ(http_exchange(port_, c.raw), c.reply) << c.raw.substr(0, 120);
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
            "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n\r\nOops. File not found! This is a custom error handler.");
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
// The server listens on the loopback address only (the default of the setting "WebAddress").
TEST_F(HttpXml, ListensOnLoopbackOnly) {
  std::ifstream tcp("/proc/net/tcp");
  std::string line, listening;
  char port_hex[8];
  std::snprintf(port_hex, sizeof port_hex, ":%04X", port_);
  while (std::getline(tcp, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == port_hex) listening += local + " ";
  }
  EXPECT_EQ(listening, std::string("0100007F") + port_hex + " ");
}

// Folders are not listed and WebDAV is not spoken: only files are served.
TEST_F(HttpXml, NoListingsAndNoWebDav) {
  std::string r = get(port_, "/html/");
  EXPECT_EQ(r.find("index.htm\""), std::string::npos) << r.substr(0, 300);
  EXPECT_EQ(r.find("Index of"), std::string::npos) << r.substr(0, 300);
  for (const char* method : {"PROPFIND", "OPTIONS", "PUT", "DELETE", "MKCOL"}) {
    r = http_exchange(port_, std::string(method) + " / HTTP/1.1\r\nHost: l\r\nDepth: 1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(r.rfind("HTTP/1.1 405 ", 0), 0u) << method << ": " << r.substr(0, 300);
  }
}

// Idle connections that never send a request do not keep the server from answering others.
TEST_F(HttpXml, AnswersWhileManyConnectionsAreIdle) {
  std::vector<int> idle;
  for (int i = 0; i < 200; i++) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port_));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    if (i % 2) ::send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);  // a slow one: head never ends
    idle.push_back(fd);
  }
  // Every connection reached a worker (the request is answered after them, within the client's
  // receive timeout, far below the request timeout that would free the workers).
  std::string r = xml_get(port_, "<cmd action=\"read_webversion\" password=\"secret\"/>");
  for (int fd : idle) ::close(fd);
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_EQ(r.find("secret"), std::string::npos) << r;
}
// More idle clients than a worker pool of the old size (640), half of them with a request head that
// never ends: a request is still answered at once, long before the request timeout (10 s).
TEST_F(HttpXml, ManyMoreIdleClientsDoNotDelayOthers) {
  rlimit rl{};
  ::getrlimit(RLIMIT_NOFILE, &rl);
  const int count = static_cast<int>(std::min<rlim_t>(1000, rl.rlim_cur > 200 ? rl.rlim_cur - 100 : 100));
  std::vector<int> idle;
  for (int i = 0; i < count; i++) {
    int fd = connect_loopback(port_);
    ASSERT_GE(fd, 0) << i;
    if (i % 2) ::send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
    idle.push_back(fd);
  }
  std::string r = xml_get(port_, "<cmd action=\"read_webversion\"/>");
  for (int fd : idle) ::close(fd);
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
}
}  // namespace
