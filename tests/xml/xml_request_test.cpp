// The request path: one value of the form variable xml in, the exact HTTP reply out.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Database/DB.h"
#include "http/HTTP.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"

namespace {
const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const std::string Plain = "HTTP/1.1 200 OK\r\nConnection: close\r\nServer: Windows Web Server\r\n";
const std::string Gzip = "HTTP/1.1 200 OK\r\nServer: Windows Web Server\r\nConnection: close\r\nContent-Encoding: gzip\r\n";

std::string request(const std::string& xml) {
  Xml_conn c;
  Xml_handle_request(xml.data(), xml.size(), false, &c);
  return c.out;
}

std::string plain_reply(const std::string& body) {
  return Plain + "Content-Length: " + std::to_string(body.size()) + " \r\n\r\n" + body;
}

std::string error_reply(int code, const char* text) {
  return plain_reply(Decl + "<resp error=\"" + std::to_string(code) + "\">" + text + "</resp>");
}

std::string gunzip(const std::string& z) {
  z_stream zs{};
  inflateInit2(&zs, 31);
  std::string out(1 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
  zs.avail_in = static_cast<uInt>(z.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int r = inflate(&zs, Z_FINISH);
  EXPECT_EQ(r, Z_STREAM_END);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return out;
}

class XmlRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    web_before_ = Web_root_dir;
    dir_ = std::filesystem::temp_directory_path() / ("xmlreq" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "html");
    std::snprintf(Web_root_dir, sizeof Web_root_dir, "%s", dir_.c_str());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    std::snprintf(Web_root_dir, sizeof Web_root_dir, "%s", web_before_.c_str());
  }
  std::string web_before_;
  std::filesystem::path dir_;
};

TEST_F(XmlRequest, ErrorRepliesAreExact) {
  EXPECT_EQ(request("<cmd action=\"no_such_word\"/>"), error_reply(11, "Error in XML Attribute Value"));
  EXPECT_EQ(request("<cmd/>"), error_reply(11, "Error in XML Attribute Value"));
  EXPECT_EQ(request("<Cmd action=\"read_webversion\"/>"), error_reply(2, "Error in XML Attributes"));
  EXPECT_EQ(request("not xml at all"), error_reply(2, "Error in XML Attributes"));
  EXPECT_EQ(request("<cmd action=\"abort_query\"/>"), error_reply(10, "Error in Data Access"));
  EXPECT_EQ(request("<cmd action=\"read_refrigeration\"/>"), error_reply(3, "Error in XML Command"));
  Xml_conn c;
  Xml_handle_request("x", 1, true, &c);
  EXPECT_EQ(c.out, error_reply(13, "Error in CGI input, too long"));
  EXPECT_EQ(Xml_status, 0);
}

TEST_F(XmlRequest, EmptyOrMissingVariableGetsNoReply) {
  Xml_conn c;
  Xml_handle_request(nullptr, 0, false, &c);
  EXPECT_EQ(c.out, "");
  Xml_handle_request("", 0, false, &c);
  EXPECT_EQ(c.out, "");
}

TEST_F(XmlRequest, LanguageIsRestored) {
  Xsys_set_display_language(3);
  request("<foo action=\"read_webversion\" lang=\"f\"/>");
  EXPECT_EQ(Xsys_display_language(), 3);
  request("<cmd action=\"read_webversion\" lang=\"f\"/>");
  EXPECT_EQ(Xsys_display_language(), 3);
  Xsys_set_display_language(0);
}

TEST_F(XmlRequest, WebVersion) {
  EXPECT_EQ(request("<cmd action=\"read_webversion\"/>"),
            plain_reply(Decl + "<resp action=\"read_webversion\" error=\"0\"><operation>Failed</operation></resp>"));
  std::ofstream(dir_ / "html" / "webver.xml") << "<web webversion=\"3.2\" timestamp=\"yesterday\"/>";
  EXPECT_EQ(request("<cmd action=\"read_webversion\" error=\"7\"/>"),
            plain_reply(Decl +
                        "<resp action=\"read_webversion\" error=\"0\"><operation>Success</operation>"
                        "<version>3.2</version><timestamp>yesterday</timestamp></resp>"));
  std::ofstream(dir_ / "html" / "webver.xml") << "<web webversion=\"3.3\" epoch=\"0\" timestamp=\"x\"/>";
  // The epoch wins over the timestamp text: the clock of 1970 in the site's date and time format
  // (month first, 12-hour clock).
  Db_putval(0, syst_mmiunits_date);
  Db_putval(0, syst_mmiunits_time);
  std::string r = request("<cmd action=\"read_webversion\"/>");
  EXPECT_NE(r.find("<timestamp>01/01/70 12:00 AM</timestamp>"), std::string::npos) << r;
}

// A read_webversion request whose reply (without header) is exactly n bytes long.
std::string request_of_reply_size(size_t n, const std::string& compress) {
  std::string attr = compress.empty() ? "" : " compress=\"" + compress + "\"";
  std::string base = Decl + "<resp action=\"read_webversion\"" + attr + " pad=\"\" error=\"0\"><operation>Failed</operation></resp>";
  return "<cmd action=\"read_webversion\"" + attr + " pad=\"" + std::string(n - base.size(), 'p') + "\"/>";
}

TEST_F(XmlRequest, CompressionAbove1024Bytes) {
  std::string r = request(request_of_reply_size(1024, ""));
  EXPECT_EQ(r.rfind(Plain + "Content-Length: 1024 \r\n\r\n", 0), 0u);
  struct Case {
    const char* compress;
    bool gzip;
  } cases[] = {{"", true}, {"1", true}, {"10", true}, {"0", false}, {"yes", false}};
  for (const Case& c : cases) {
    std::string req = request_of_reply_size(1025, c.compress);
    r = request(req);
    if (c.gzip) {
      ASSERT_EQ(r.rfind(Gzip, 0), 0u) << c.compress;
      size_t body = r.find("\r\n\r\n") + 4;
      std::string len = r.substr(Gzip.size() + 16, r.find(' ', Gzip.size() + 16) - Gzip.size() - 16);
      EXPECT_EQ(std::stoul(len), r.size() - body);
      std::string text = gunzip(r.substr(body));
      EXPECT_EQ(text.size(), 1025u);
      EXPECT_EQ(text.rfind(Decl + "<resp action=", 0), 0u);
    } else {
      EXPECT_EQ(r.rfind(Plain + "Content-Length: 1025 \r\n\r\n", 0), 0u) << c.compress;
    }
  }
  // An empty compress value forbids compression too.
  std::string req = request_of_reply_size(1100, "1");
  size_t at = req.find("compress=\"1\"");
  req.replace(at, 12, "compress=\"\" ");
  r = request(req);
  EXPECT_EQ(r.rfind(Plain, 0), 0u);
  EXPECT_GE(Xsys_web_max_xml_size(), 1025u);
}

TEST_F(XmlRequest, NothingSurvivesIntoTheNextRequest) {
  long start = Xml_block_count();
  request("<cmd action=\"read_refrigeration\" name=\"x\" version=\"1\" info_index=\"4\"/>");
  EXPECT_EQ(Xml_status, 0);
  // A handed-over tree or raw reply left by a failed request is never sent with the next one.
  Xml_reply_root = Xml_new_root("stale");
  Xml_raw_reply = Xml_raw_reply_rec{"stale", 5, 1};
  std::string r = request("<cmd action=\"read_webversion\"/>");
  EXPECT_EQ(r.find("stale"), std::string::npos);
  EXPECT_NE(r.find("error=\"0\""), std::string::npos);
  EXPECT_FALSE(Xml_slot_set(&Xml_request_slots, 348));  // info_index of the first request
  EXPECT_EQ(Xml_reply_root, nullptr);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST_F(XmlRequest, MemoryTraceReportsEveryEnd) {
  static std::string lines;
  lines.clear();
  Xml_debug_sink = [](const char* l) { lines += l; };
  request("<cmd action=\"read_webversion\"/>");
  request("");
  request("<x/>");
  Xml_debug_sink = nullptr;
  EXPECT_NE(lines.find("This is the ---ENDING--- of get_xml_data"), std::string::npos);
  EXPECT_NE(lines.find("ERROR-ENDING"), std::string::npos);
  EXPECT_EQ(lines.find("Mismatch"), std::string::npos);
}

TEST_F(XmlRequest, RawReplies) {
  std::string big(2000, 'r');
  struct Case {
    int result;
    const char* data;
    int32_t length;
    uint8_t mode;
    const char* expect;  // "" nothing, "plain", "gzip", "error1"
  } cases[] = {
      {0, big.data(), 2000, 0, ""},          {1, big.data(), -1, 0, ""},         {1, nullptr, 10, 0, ""},
      {1, big.data(), 1024, 0, "plain"},      {1, big.data(), 1025, 0, "gzip"},   {1, big.data(), 2000, 1, "plain"},
      {1, big.data(), 10, 2, "gzip"},         {1, big.data(), 262145, 1, "error1"},
  };
  for (const Case& c : cases) {
    Xml_raw_reply = Xml_raw_reply_rec{c.data, c.length, c.mode};
    Xml_conn conn;
    Xml_send_raw_reply(&conn, c.result);
    std::string e = c.expect;
    if (e.empty()) EXPECT_EQ(conn.out, "");
    else if (e == "plain") EXPECT_EQ(conn.out, plain_reply(big.substr(0, c.length)));
    else if (e == "error1") EXPECT_EQ(conn.out, error_reply(1, "Error in Response, Too Long"));
    else {
      ASSERT_EQ(conn.out.rfind(Gzip, 0), 0u);
      EXPECT_EQ(gunzip(conn.out.substr(conn.out.find("\r\n\r\n") + 4)), big.substr(0, c.length));
    }
    EXPECT_EQ(Xml_raw_reply.length, 0);
  }
}

// Replies compressed one after another, and on another thread, each stand alone: the same text
// gives the same bytes whatever was compressed before it.
TEST_F(XmlRequest, CompressedRepliesStandAlone) {
  std::string a(3000, 'a'), b;
  for (int i = 0; i < 400; i++) b += "<v id=\"" + std::to_string(i * 7919 % 1000) + "\"/>";
  auto gzip_of = [](const std::string& text) {
    Xml_raw_reply = Xml_raw_reply_rec{text.data(), int32_t(text.size()), 2};
    Xml_conn conn;
    Xml_send_raw_reply(&conn, 1);
    return conn.out;
  };
  const std::string first = gzip_of(a);
  const std::string other = gzip_of(b);
  const std::string again = gzip_of(a);
  EXPECT_EQ(again, first);
  EXPECT_EQ(gunzip(first.substr(first.find("\r\n\r\n") + 4)), a);
  EXPECT_EQ(gunzip(other.substr(other.find("\r\n\r\n") + 4)), b);
  std::string on_thread;
  std::thread([&] { on_thread = gzip_of(a); }).join();
  EXPECT_EQ(on_thread, first);
}

// A long reply left to the worker is deflated a piece at a time: around and across the pieces'
// edges the reply is the whole text, with its length, as one piece would give it.
TEST_F(XmlRequest, LongDeferredRepliesComeBackWhole) {
  std::string text;
  for (int i = 0; text.size() < 6 * 65536; i++)
    text += "<v id=\"" + std::to_string(i) + "\" value=\"" + std::to_string(i * 7919 % 100003) + "\"/>";
  for (const size_t n : {size_t(65535), size_t(65536), size_t(65537), size_t(5 * 65536 + 123)}) {
    Xml_conn conn;
    conn.accepts_gzip = true;
    // The reply's block is a plain one (as the long reads write theirs), handed back once sent.
    conn.deferred.text = static_cast<char*>(std::malloc(n + 1));
    ASSERT_NE(conn.deferred.text, nullptr);
    std::memcpy(conn.deferred.text, text.data(), n);
    conn.deferred.text[n] = '\0';
    conn.deferred.cap = n + 1;
    conn.deferred.len = n;
    Xml_finish_deferred(&conn);
    EXPECT_EQ(conn.deferred.text, nullptr) << n;
    ASSERT_EQ(conn.out.rfind(Gzip, 0), 0u) << n;
    const size_t body = conn.out.find("\r\n\r\n") + 4;
    EXPECT_EQ(conn.out.substr(Gzip.size(), body - Gzip.size()), "Content-Length: " + std::to_string(conn.out.size() - body) + " \r\n\r\n") << n;
    EXPECT_TRUE(gunzip(conn.out.substr(body)) == text.substr(0, n)) << n;
  }
}

// A request of a few hundred bytes that would expand into a long reply (nested entities, defaults
// repeated on many elements) is refused as a parse error.
TEST_F(XmlRequest, ExpansionBoundedByTheRequest) {
  std::string laughs = "<!DOCTYPE cmd [<!ENTITY a0 'lollollollollol'>";
  for (int i = 1; i <= 6; i++) {
    laughs += "<!ENTITY a" + std::to_string(i) + " '";
    for (int k = 0; k < 8; k++) laughs += "&a" + std::to_string(i - 1) + ";";
    laughs += "'>";
  }
  laughs += "<!ATTLIST v p CDATA '&a6;'>]><cmd action=\"read_webversion\"><v/><v/><v/><v/><v/><v/></cmd>";
  ASSERT_LT(laughs.size(), 600u);
  EXPECT_EQ(request(laughs), plain_reply(Decl + "<resp error=\"9\">Error in XML Parser</resp>"));
  // A request that uses entities within the bound is answered.
  std::string r = request("<!DOCTYPE cmd [<!ENTITY w 'word'>]><cmd action=\"read_webversion\" p=\"&w;&w;\"/>");
  EXPECT_NE(r.find("p=\"wordword\""), std::string::npos) << r;
}

// A request that is not well-formed is refused with the parser's error, not answered with the
// part of it the parser got through; the same request well-formed is answered.
TEST_F(XmlRequest, NotWellFormedIsRefused) {
  const std::string parser_error = error_reply(9, "Error in XML Parser");
  for (const char* bad : {
           "<cmd action=\"read_webversion\"><value tag_id=\"SYS.RKS\"></cmd>",   // <value> not closed
           "<cmd action=\"read_webversion\"><value tag_id=\"SYS.RKS\">",         // nothing closed
           "<cmd action=\"read_webversion\"><value tag_id=\"SYS.RKS\"/>",        // root not closed
           "<cmd action=\"read_webversion\"></value></cmd>",                     // stray closing tag
           "<cmd action=\"read_webversion\"/><cmd action=\"read_webversion\"/>",  // a second root
           "<cmd action=\"read_webversion\"><value tag_id=\"x\"</cmd>",          // tag without '>'
           "<cmd action=\"read_webversion\"><!-- open comment</cmd>",
       })
    EXPECT_EQ(request(bad), parser_error) << bad;
  const std::string good = request("<cmd action=\"read_webversion\"><value tag_id=\"SYS.RKS\"></value></cmd>");
  EXPECT_NE(good.find("<resp action=\"read_webversion\""), std::string::npos) << good;
  EXPECT_EQ(Xml_status, 0);
}

TEST_F(XmlRequest, HostileRequestsAreAnswered) {
  std::string deep;
  for (int i = 0; i < 5000; i++) deep += "<cmd action=\"read_webversion\">";
  std::string r = request(deep);
  EXPECT_EQ(r.rfind("HTTP/1.1 200 OK", 0), 0u);
  r = request(std::string("<cmd action=\"read_webversion\"\0/>", 33));
  EXPECT_EQ(r.rfind("HTTP/1.1 200 OK", 0), 0u);
}
}  // namespace

namespace {
// A reply never sends a credential of the request back: on the root or on any element, whatever
// the attribute's case, nor through a default the request declares for one.
TEST_F(XmlRequest, RepliesCarryNoCredential) {
  EXPECT_EQ(request("<cmd action=\"read_webversion\" user=\"u\" password=\"s1\" pass=\"s2\" PWD=\"s3\" auth=\"s4\" "
                    "pin=\"s5\" Code=\"s6\" xauth=\"s7\" passwd=\"s8\"><v auth=\"s9\" n=\"1\"><w password=\"s10\"/></v>"
                    "<v pin=\"s11\" code=\"s12\"/></cmd>"),
            plain_reply(Decl + "<resp action=\"read_webversion\" user=\"u\" error=\"0\"><v n=\"1\"><w></w></v><v></v>"
                               "<operation>Failed</operation></resp>"));
  EXPECT_EQ(request("<!DOCTYPE cmd [<!ATTLIST v pin CDATA 's13' n CDATA '2' auth CDATA 's14'>]>"
                    "<cmd action=\"read_webversion\"><v auth=\"s15\"/></cmd>"),
            plain_reply(Decl + "<resp action=\"read_webversion\" error=\"0\"><v n=\"2\"></v>"
                               "<operation>Failed</operation></resp>"));
  // Whatever the namespace prefix, a credential word or stem in the name, and an element named
  // like one: its text is masked.
  EXPECT_EQ(request("<cmd action=\"read_webversion\" x:password=\"s16\" passcode=\"s17\" new_Password=\"s18\" "
                    "a:b:secret=\"s19\" ok=\"1\"><password>s20</password><x:passcode>s21</x:passcode>"
                    "<pin></pin><code>*****</code></cmd>"),
            plain_reply(Decl + "<resp action=\"read_webversion\" ok=\"1\" error=\"0\"><password>*****</password>"
                               "<x:passcode>*****</x:passcode><pin></pin><code>*****</code>"
                               "<operation>Failed</operation></resp>"));
  // A name longer than any credential word: only a stem, in any case, takes it out.
  const std::string long_name = "a_long_attribute_name_for_the_case_of_the_node_";
  EXPECT_EQ(request("<cmd action=\"read_webversion\" " + long_name + "SeCrEt=\"s22\" " + long_name + "pin=\"1\"/>"),
            plain_reply(Decl + "<resp action=\"read_webversion\" " + long_name + "pin=\"1\" error=\"0\">"
                               "<operation>Failed</operation></resp>"));
}

// The reply is declared UTF-8: what the request brings that is not well-formed UTF-8 (raw bytes, a
// character reference to a lone surrogate) goes out as U+FFFD; well-formed characters stay.
TEST_F(XmlRequest, RepliesAreWellFormedUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct {
    std::string in, out;
  } cases[] = {
      {"&#xD800;", fffd + fffd + fffd},  // ED A0 80: no byte of it begins a character
      {"&#xDFFF;x", fffd + fffd + fffd + "x"},
      {"a\xFF" "b", "a" + fffd + "b"},
      {"\xC0\xAF", fffd + fffd},           // overlong form
      {"\xE2\x82", fffd},                  // cut sequence
      {"\xC3\xA9&#x20AC;&#x1F600;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // no reference
      {"&amp;#xD800;", "&amp;#xD800;"},    // a reference written as text stays text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(request("<cmd action=\"read_webversion\" pad=\"" + c.in + "\"/>"),
              plain_reply(Decl + "<resp action=\"read_webversion\" pad=\"" + c.out +
                          "\" error=\"0\"><operation>Failed</operation></resp>"))
        << c.in;
  }
}
}  // namespace
