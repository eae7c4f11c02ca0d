// The XML endpoint against pages of other sites, end to end: a Host that is not this server's (a
// name made to point here), an Origin or Referer of another site, a text body and a GET that would
// change something are refused and change nothing; supervisory software's post (no Origin, no
// Referer) and the web root's XML page (its own origin) still read and write.
#include <string>
#include <vector>

#include "http_e2e.h"

namespace {
using namespace e2e_http;

class XmlOrigin : public Controller_fixture {
 protected:
  static void SetUpTestSuite() { Start(""); }
  static void TearDownTestSuite() { Stop(); }
  static std::string Self() { return "127.0.0.1:" + std::to_string(port_); }
  // Monday's opening time as read_store_schedule answers it ("<open>06:00 AM").
  static std::string Monday_open() {
    const std::string r = post(port_, "xml=" + url_encode("<cmd action=\"read_store_schedule\" id=\"1\"/>"));
    const size_t at = r.find("<open>");
    return at == std::string::npos ? r : r.substr(at, r.find("</open>", at) - at);
  }
  static std::string Write_monday(int hour) {
    return "<cmd action=\"write_store_schedule\" acct=\"50\" auth=\"1\" id=\"1\"><open><hour>" + std::to_string(hour) +
           "</hour><minute>0</minute></open></cmd>";
  }
  static std::string Post(const std::string& headers, const std::string& type, const std::string& body) {
    return http_exchange(port_, "POST /html/xml.cgi HTTP/1.1\r\n" + headers + (type.empty() ? "" : "Content-Type: " + type + "\r\n") +
                                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
};

bool Status(const std::string& reply, int status) { return reply.rfind("HTTP/1.1 " + std::to_string(status) + " ", 0) == 0; }
const std::string Form = "application/x-www-form-urlencoded";

TEST_F(XmlOrigin, OtherSitesAreRefusedAndChangeNothing) {
  const std::string before = Monday_open();
  ASSERT_EQ(before.rfind("<open>", 0), 0u) << before;
  const std::string write = "xml=" + url_encode(Write_monday(5));
  const std::string read = "<cmd action=\"read_store_schedule\" id=\"1\"/>";
  const std::string self = "Host: " + Self() + "\r\n";
  struct Case {
    const char* what;
    std::string raw;
    int status;
  };
  const std::vector<Case> cases = {
      // A page whose name was made to resolve to this machine reads nothing, with or without a port.
      {"rebound read", "GET /html/xml.cgi?xml=" + url_encode(read) + " HTTP/1.1\r\nHost: evil.example:" + std::to_string(port_) + "\r\n\r\n", 403},
      {"rebound read, no port", "GET /html/xml.cgi?xml=" + url_encode(read) + " HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403},
      {"rebound write", "POST /html/xml.cgi HTTP/1.1\r\nHost: evil.example\r\nContent-Type: " + Form + "\r\nContent-Length: " +
                            std::to_string(write.size()) + "\r\n\r\n" + write, 403},
      // Another site's page posting a text body, or a form: its Origin, else its Referer, gives it away.
      {"cross-site text", "POST /html/xml.cgi HTTP/1.1\r\n" + self + "Origin: http://evil.example\r\nContent-Type: text/plain\r\n"
                          "Content-Length: " + std::to_string(write.size()) + "\r\n\r\n" + write, 403},
      {"cross-site form", "POST /html/xml.cgi HTTP/1.1\r\n" + self + "Origin: http://evil.example\r\nContent-Type: " + Form +
                          "\r\nContent-Length: " + std::to_string(write.size()) + "\r\n\r\n" + write, 403},
      {"null origin", "POST /html/xml.cgi HTTP/1.1\r\n" + self + "Origin: null\r\nContent-Type: " + Form +
                      "\r\nContent-Length: " + std::to_string(write.size()) + "\r\n\r\n" + write, 403},
      {"cross-site referer", "POST /html/xml.cgi HTTP/1.1\r\n" + self + "Referer: http://evil.example/page.htm\r\nContent-Type: " +
                             Form + "\r\nContent-Length: " + std::to_string(write.size()) + "\r\n\r\n" + write, 403},
      {"look-alike referer", "POST /html/xml.cgi HTTP/1.1\r\n" + self + "Referer: http://" + Self() + ".evil.example/\r\nContent-Type: " +
                             Form + "\r\nContent-Length: " + std::to_string(write.size()) + "\r\n\r\n" + write, 403},
      // A text body with no Origin (an older browser) and a GET (an image tag) may only read.
      {"text body", "POST /html/xml.cgi HTTP/1.1\r\n" + self + "Content-Type: text/plain\r\nContent-Length: " +
                    std::to_string(write.size()) + "\r\n\r\n" + write, 405},
      {"GET write", "GET /html/xml.cgi?" + write + " HTTP/1.1\r\n" + self + "\r\n", 405},
      {"form post, XML in the query", "POST /html/xml.cgi?" + write + " HTTP/1.1\r\n" + self + "Content-Type: " + Form +
                                      "\r\nContent-Length: 3\r\n\r\nx=1", 405},
  };
  for (const Case& c : cases) {
    const std::string r = http_exchange(port_, c.raw);
    EXPECT_TRUE(Status(r, c.status)) << c.what << "\n" << r.substr(0, 200);
    EXPECT_EQ(r.find("<resp"), std::string::npos) << c.what;
  }
  EXPECT_EQ(Monday_open(), before);
  // A GET that reads is still answered, by any client of this server.
  EXPECT_NE(xml_get(port_, read).find("<open>"), std::string::npos);
}

// Supervisory software posts a form from its own program, without Origin or Referer, naming the
// controller by its address, "localhost" or no Host at all; the web root's XML page posts from
// this server (its own Origin, the form's type with a character set). All of them write.
TEST_F(XmlOrigin, SupervisorySoftwareAndTheXmlPageStillWrite) {
  struct Case {
    const char* what;
    std::string headers, type;
    int hour;
  };
  const std::vector<Case> cases = {
      {"supervisory software", "Host: " + Self() + "\r\n", Form, 6},
      {"by localhost, no port", "Host: localhost\r\n", Form, 7},
      {"no Host", "", Form, 8},
      {"the XML page", "Host: " + Self() + "\r\nOrigin: http://" + Self() + "\r\nReferer: http://" + Self() + "/html/index.htm\r\n",
       Form + ";charset=UTF-8", 9},
  };
  for (const Case& c : cases) {
    const std::string r = Post(c.headers, c.type, "xml=" + url_encode(Write_monday(c.hour)));
    EXPECT_NE(r.find("error=\"0\""), std::string::npos) << c.what << "\n" << r;
    EXPECT_EQ(Monday_open().rfind("<open>0" + std::to_string(c.hour) + ":00", 0), 0u) << c.what << " " << Monday_open();
  }
}
}  // namespace
