// The program's first start as a new user meets it: a program without its web root, or with part
// of it, says so and names the folder, instead of printing an address that serves nothing; a
// "retained.hst" cut short at any length starts cleanly with one line saying it was set aside.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "tests/test_paths.h"

namespace {
namespace fs = std::filesystem;

class FirstStart : public E2eDirTest {};

// How often the text occurs in the output.
size_t Count(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) n++;
  return n;
}

// The program in a folder of its own (beside no web root): a hard link in the build tree where the
// file system allows it, else a copy.
class LoneProgram {
 public:
  LoneProgram() {
    std::string tmpl = (fs::path(CONTROLLER_PATH).parent_path() / "lone_program_XXXXXX").string();
    folder_ = mkdtemp(tmpl.data());
    path_ = folder_ + "/controller";
    if (::link(CONTROLLER_PATH, path_.c_str()) != 0) fs::copy_file(CONTROLLER_PATH, path_);
  }
  ~LoneProgram() { fs::remove_all(folder_); }
  const std::string& path() const { return path_; }
  std::string webroot() const { return folder_ + "/webroot"; }

 private:
  std::string folder_, path_;
};

TEST_F(FirstStart, AMissingOrIncompleteWebRootIsSaidAndNamed) {
  const LoneProgram program;
  const int port = e2e_http::free_port();
  {
    Controller c(dir, port, program.path());
    ASSERT_TRUE(c.Wait_for("Web server: ")) << c.output;
    ASSERT_TRUE(c.Wait_for("/html/xml.cgi\n")) << c.output;
    EXPECT_NE(c.output.find("Web server: no web pages: the web root " + program.webroot() + " is missing"),
              std::string::npos)
        << c.output;
    EXPECT_EQ(c.output.find("Web server: http://"), std::string::npos) << c.output;
    // The XML interface answers all the same.
    EXPECT_NE(e2e_http::xml_body(port, "<cmd action=\"read_units\"/>").find("<resp action=\"read_units\""),
              std::string::npos);
    c.Send("LOGOFF\n");
    EXPECT_TRUE(Ended_cleanly(c));
  }
  // The web root without the panel page and its size table.
  fs::copy(fs::path(CONTROLLER_PATH).parent_path() / "webroot", program.webroot(), fs::copy_options::recursive);
  fs::remove(program.webroot() + "/html/panel.htm");
  fs::remove(program.webroot() + "/html/lcdsize.js");
  Controller c(dir, port, program.path());
  ASSERT_TRUE(c.Wait_for("/html/xml.cgi\n")) << c.output;
  EXPECT_NE(c.output.find("Web server: no web pages: the web root " + program.webroot() +
                          " lacks html/lcdsize.js and 1 more file"),
            std::string::npos)
      << c.output;
  c.Send("LOGOFF\n");
  EXPECT_TRUE(Ended_cleanly(c));
}

// "retained.hst" cut at every length from 0 to 16 bytes (inside the magic and the first
// parameter's header): the start goes on, with one line saying the file was set aside. The
// programs start six at a time.
TEST_F(FirstStart, ARetainedHistoryCutShortStartsWithOneLine) {
  // The file as the program writes it begins with its magic, then the history's clear time
  // (parameter 9004, 4 bytes).
  const std::string head = std::string("HSTRET01") + std::string("\x2C\x23\x04\x00\x00\x00", 6) + "\x01\x02";
  ASSERT_EQ(head.size(), 16u);
  for (size_t first = 0; first <= head.size(); first += 6) {
    std::vector<std::unique_ptr<Controller>> runs;
    for (size_t len = first; len < first + 6 && len <= head.size(); len++) {
      const std::string folder = dir + "/cut" + std::to_string(len);
      fs::create_directory(folder);
      std::ofstream(folder + "/retained.hst", std::ios::binary).write(head.data(), std::streamsize(len));
      runs.push_back(std::make_unique<Controller>(folder, e2e_http::free_port()));
    }
    for (size_t k = 0; k < runs.size(); k++) {
      const size_t len = first + k;
      SCOPED_TRACE(len);
      Controller& c = *runs[k];
      ASSERT_TRUE(c.Wait_for("Web server: http://", 120)) << c.output;
      c.Send("LOGOFF\n");
      EXPECT_TRUE(Ended_cleanly(c));
      EXPECT_EQ(Count(c.output, "retained.hst"), 1u) << c.output;
      EXPECT_NE(c.output.find("Bad retained history: retained.hst (" + std::to_string(len) +
                              " bytes) is damaged and not used; set aside as retained.bad\n"),
                std::string::npos)
          << c.output;
    }
  }
}

}  // namespace
