// Long replies: the web server's workers hand a long reply's text to the deflating threads and send
// what comes back. The bytes are those of the reply compressed where it was made, every worker gets
// its own reply back, a short request sent while long ones are answered gets its whole reply, and
// clients that leave before their long reply do not hold the server up.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/HTTP.h"
#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "xml/XML.h"

namespace {
// A read_webversion request whose reply carries a pad attribute of n bytes of c.
std::string Padded_request(size_t n, char c, const char* compress = "1") {
  return std::string("<cmd action=\"read_webversion\" compress=\"") + compress + "\" pad=\"" + std::string(n, c) + "\"/>";
}

// The reply as the main loop gives it when it compresses it itself.
std::string Reply_in_place(const std::string& request, bool gzip) {
  Xml_conn conn;
  conn.accepts_gzip = gzip;
  Xml_handle_request(request.data(), request.size(), false, &conn);
  return conn.out;
}

// A reply left for the worker to compress (conn->deferred holds its text, or conn->out the reply
// when nothing was left).
void Leave_for_worker(const std::string& request, bool gzip, Xml_conn* conn) {
  conn->accepts_gzip = gzip;
  conn->defer_compression = true;
  Xml_handle_request(request.data(), request.size(), false, conn);
}

TEST(LongReplies, AReplyHandedOverIsTheOneCompressedInPlace) {
  Xml_init_tables();
  struct Case {
    size_t pad;
    bool gzip;
    const char* compress;
    bool left;  // the text is left to the worker
  } cases[] = {
      {2000, true, "1", true},      {70000, true, "1", true},    {300000, true, "1", true},
      {300000, false, "1", false},  {300000, true, "0", false},  {500, true, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pad) + (c.gzip ? " gzip" : " plain") + " compress=" + c.compress);
    const std::string request = Padded_request(c.pad, 'q', c.compress);
    const std::string expected = Reply_in_place(request, c.gzip);
    Xml_conn conn;
    Leave_for_worker(request, c.gzip, &conn);
    EXPECT_EQ(conn.deferred.text != nullptr, c.left);
    EXPECT_EQ(conn.out.empty(), c.left);
    Xml_finish_deferred(&conn);
    EXPECT_EQ(conn.deferred.text, nullptr);
    EXPECT_TRUE(conn.out == expected) << conn.out.size() << " bytes, expected " << expected.size();
    EXPECT_EQ(conn.out.rfind(c.gzip && c.compress[0] == '1' && c.pad > 1024 ? e2e_http::Gzip : e2e_http::Plain, 0), 0u);
  }
}

// Many workers hand their replies over at once: each gets its own reply, whole.
TEST(LongReplies, WorkersHandingOverAtOnceGetTheirOwnReplies) {
  Xml_init_tables();
  constexpr int Workers = 8, Each = 3;
  std::vector<std::string> expected;
  std::vector<std::unique_ptr<Xml_conn>> conns;
  for (int i = 0; i < Workers * Each; i++) {
    const std::string request = Padded_request(3000 + 17000 * size_t(i), char('a' + i % 26));
    expected.push_back(Reply_in_place(request, true));
    conns.push_back(std::make_unique<Xml_conn>());
    Leave_for_worker(request, true, conns.back().get());
    ASSERT_NE(conns.back()->deferred.text, nullptr) << i;
  }
  std::atomic<int> go{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < Workers; w++)
    workers.emplace_back([&, w] {
      go++;
      while (go.load() < Workers) std::this_thread::yield();
      for (int k = 0; k < Each; k++) Xml_finish_deferred(conns[size_t(w * Each + k)].get());
    });
  for (auto& t : workers) t.join();
  for (size_t i = 0; i < conns.size(); i++) {
    EXPECT_EQ(conns[i]->deferred.text, nullptr) << i;
    EXPECT_TRUE(conns[i]->out == expected[i]) << i << ": " << conns[i]->out.size() << " bytes, expected "
                                              << expected[i].size();
  }
}

// ---- Through the running program --------------------------------------------------------------
using namespace e2e_http;

std::string Gunzip(const std::string& z) {
  z_stream zs{};
  if (inflateInit2(&zs, 31) != Z_OK) return "";
  std::string out;
  char buf[65536];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
  zs.avail_in = static_cast<uInt>(z.size());
  int r = Z_OK;
  while (r == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    r = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
  }
  inflateEnd(&zs);
  return r == Z_STREAM_END ? out : "(not a whole gzip stream)";
}

std::string Body_of(const std::string& reply) {
  const size_t at = reply.find("\r\n\r\n");
  return at == std::string::npos ? "" : reply.substr(at + 4);
}

// The declared length is the body's.
bool Length_is_the_bodys(const std::string& reply) {
  const size_t at = reply.find("Content-Length: ");
  return at != std::string::npos && std::strtoul(reply.c_str() + at + 16, nullptr, 10) == Body_of(reply).size();
}

std::string Post_with(int port, const std::string& xml, const std::string& extra) {
  const std::string body = "xml=" + url_encode(xml);
  return http_exchange(port, "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\n" + extra +
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body);
}

const std::string Long_read = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\"/>";
const std::string Short_read = "<cmd action=\"read_webversion\"/>";
const std::string Accepts_gzip = "Accept-Encoding: gzip\r\n";
const std::string No_gzip = "Accept-Encoding: identity\r\n";

// The program with a site of two racks of one suction group, two compressors and 99 circuits each:
// the full branch of the racks is a reply of some hundreds of kilobytes.
class LongRepliesServer : public E2eDirTest {
 protected:
  void SetUp() override {
    E2eDirTest::SetUp();
    port_ = free_port();
    // The program's own leak check is not this test's (the end-to-end tests run without it).
    const char* was = std::getenv("ASAN_OPTIONS");
    const std::string kept = was ? was : "";
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    program_ = std::make_unique<Controller>(dir, port_);
    if (was) ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
    else ::unsetenv("ASAN_OPTIONS");
    std::string site = "PUTVAL 1008 = 2\n";  // refr_num_of_racks
    for (const char* r : {"1", "2"}) {
      site += std::string("PUTVAL 1012 ") + r + " = 1\n";                 // refr_rack_exists
      site += std::string("PUTVAL 1010 ") + r + " = 1\n";                 // refr_num_of_sctn_grps_per_rack
      site += std::string("PUTVAL 1011 ") + r + " 1 = " + r + "\n";       // refr_sctn_grp_index
      site += std::string("PUTVAL 1201 ") + r + " = 2\n";                 // rfcp_num_of_comp
      site += std::string("PUTVAL 1301 ") + r + " = 99\n";                // rfct_num_of_circuits
    }
    program_->Send(site);
    ASSERT_TRUE(wait_for_server(port_));
    for (int i = 0; i < 200 && plain_.find("SYS.RKS.RK[2].SGS.SG[1].CTS.CT[99]") == std::string::npos; i++) {
      plain_ = Body_of(Post_with(port_, Long_read, No_gzip));
      if (plain_.find("SYS.RKS.RK[2].SGS.SG[1].CTS.CT[99]") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(plain_.find("SYS.RKS.RK[2].SGS.SG[1].CTS.CT[99]"), std::string::npos) << plain_.substr(0, 400);
    ASSERT_GT(plain_.size(), 200000u);
  }
  void TearDown() override {
    if (program_) {
      program_->Send("LOGOFF\n");
      EXPECT_TRUE(Ended_cleanly(*program_));
    }
    program_.reset();
    E2eDirTest::TearDown();
  }
  // A long reply as it came: a gzip-coded whole, of the branch's text.
  void Expect_long_reply_whole(const std::string& reply) {
    ASSERT_EQ(reply.rfind(Gzip, 0), 0u) << reply.substr(0, 200);
    EXPECT_TRUE(Length_is_the_bodys(reply));
    const std::string text = Gunzip(Body_of(reply));
    EXPECT_EQ(text.rfind(Decl + "<resp action=\"read_branch\"", 0), 0u) << text.substr(0, 200);
    EXPECT_EQ(text.size() >= 7 ? text.substr(text.size() - 7) : text, "</resp>");
    EXPECT_NE(text.find("SYS.RKS.RK[2].SGS.SG[1].CTS.CT[99]"), std::string::npos);
  }
  int port_ = 0;
  std::unique_ptr<Controller> program_;
  std::string plain_;
};

TEST_F(LongRepliesServer, ShortRequestsBehindLongOnesAreAnsweredWhole) {
  const std::string alone = Post_with(port_, Short_read, Accepts_gzip);
  ASSERT_EQ(alone.rfind(Plain, 0), 0u) << alone;
  ASSERT_NE(alone.find("</resp>"), std::string::npos) << alone;
  // The text of a long reply: compressed by a deflating thread, it is the plain reply's text (the
  // one read just before or just after it, should a value have changed meanwhile).
  const std::string before = Body_of(Post_with(port_, Long_read, No_gzip));
  const std::string first = Post_with(port_, Long_read, Accepts_gzip);
  const std::string after = Body_of(Post_with(port_, Long_read, No_gzip));
  Expect_long_reply_whole(first);
  const std::string text = Gunzip(Body_of(first));
  EXPECT_TRUE(text == before || text == after) << text.size() << " bytes against " << before.size() << " and "
                                               << after.size();

  std::atomic<bool> done{false};
  std::atomic<int> longs{0};
  std::vector<std::string> long_replies[2];
  std::vector<std::thread> clients;
  for (int c = 0; c < 2; c++)
    clients.emplace_back([&, c] {
      while (!done.load()) {
        long_replies[c].push_back(Post_with(port_, Long_read, Accepts_gzip));
        longs++;
      }
    });
  while (longs.load() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  int shorts = 0;
  for (int i = 0; i < 60; i++, shorts++) {
    const std::string r = Post_with(port_, Short_read, Accepts_gzip);
    EXPECT_EQ(r, alone) << i;
    if (r != alone) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  done = true;
  for (auto& t : clients) t.join();
  EXPECT_EQ(shorts, 60);
  EXPECT_GE(longs.load(), 2);
  for (const auto& replies : long_replies)
    for (const std::string& r : replies) Expect_long_reply_whole(r);
}

// Clients that send a long request and leave before its reply (closing, or resetting the
// connection): their replies are dropped, and the server goes on answering others whole.
TEST_F(LongRepliesServer, LongRepliesOfClientsThatLeftAreDropped) {
  const std::string body = "xml=" + url_encode(Long_read);
  const std::string request = "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\n" + Accepts_gzip +
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  std::vector<std::thread> leaving;
  for (int c = 0; c < 12; c++)
    leaving.emplace_back([&, c] {
      const int fd = connect_loopback(port_);
      if (fd < 0) return;
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
      // Some wait for the first bytes of the reply, the others leave at once.
      if (c % 3 == 2) {
        char b[512];
        (void)::recv(fd, b, sizeof b, 0);
      }
      if (c % 2) {
        linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      }
      ::close(fd);
    });
  for (auto& t : leaving) t.join();
  // Those replies were made and dropped meanwhile; others are answered whole.
  for (int i = 0; i < 3; i++) {
    Expect_long_reply_whole(Post_with(port_, Long_read, Accepts_gzip));
    const std::string r = Post_with(port_, Short_read, "");
    EXPECT_EQ(r.rfind(Plain, 0), 0u) << r;
    EXPECT_NE(r.find("</resp>"), std::string::npos) << r;
  }
}
}  // namespace
