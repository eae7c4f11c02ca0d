// What the XML actions tell of the program and its data folder is what the console and the disk
// show: the simulated tasks as TASKS shows them, the data folder and its state files by the names
// they have on disk (and those names taken back), one hardware address in every reply that names
// it, and the icon tool's file by its name on disk.
#include <filesystem>
#include <memory>
#include <regex>

#include "controller_process.h"
#include "http_e2e.h"

namespace {
using namespace e2e_http;
namespace fs = std::filesystem;

class XmlAsShown : public E2eDirTest {
 protected:
  void SetUp() override {
    E2eDirTest::SetUp();
    port = free_port();
    c = std::make_unique<Controller>(dir, port);
    ASSERT_TRUE(c->Wait_for("Web server: http://")) << c->output;
    ASSERT_TRUE(wait_for_server(port));
  }
  void TearDown() override {
    c->Send("LOGOFF\n");
    c->Wait_exit();
    c.reset();
    E2eDirTest::TearDown();
  }
  // What a console command printed.
  std::string console(const std::string& cmd) {
    const std::string n = std::to_string(1000 + marks++ % 100), mark = "Db_pidx(" + n + ")";
    const size_t from = c->output.size();
    c->Send(cmd + "\nPIDX " + n + "\n");
    EXPECT_TRUE(c->Wait_for(mark, 60, from)) << cmd;
    return c->output.substr(from, c->output.find(mark, from) - from);
  }
  // An action of the supervisor (the new database's account 50, code 1).
  std::string xml(const std::string& action, const std::string& attrs = "") {
    return xml_body(port, "<cmd action=\"" + action + "\" acct=\"50\" auth=\"1\"" + (attrs.empty() ? "" : " " + attrs) +
                              "/>");
  }
  // A reply too long to come back uncompressed otherwise: asked for as it is.
  std::string plain(const std::string& action) {
    const std::string form = "xml=" + url_encode("<cmd action=\"" + action + "\" acct=\"50\" auth=\"1\"/>");
    const std::string r = http_exchange(port, "POST /html/xml.cgi HTTP/1.1\r\nHost: localhost\r\nAccept-Encoding: identity\r\n"
                                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                                  std::to_string(form.size()) + "\r\n\r\n" + form);
    return r.substr(r.find("\r\n\r\n") + 4);
  }
  int port = 0, marks = 0;
  std::unique_ptr<Controller> c;
};

TEST_F(XmlAsShown, SimulatedTasksAsTasksShowsThem) {
  const struct {
    const char* console;
    const char* element;
  } tasks[] = {{"Refrigeration task ", "refig_task_status"},
               {"HVAC task ", "hvac_task_status"},
               {"Lighting task ", "lighting_task_status"},
               {"System (bool) task ", "misc_task_status"}};
  const auto same = [&](const char* when) {
    const std::string shown = console("TASKS"), r = xml("sim_read_task");
    for (const auto& t : tasks) {
      const bool running = shown.find(std::string(t.console) + "running") != std::string::npos;
      EXPECT_EQ(xml_text(r, t.element), running ? "1" : "0") << when << ": " << t.element << "\n" << shown << r;
    }
    return r;
  };
  // After the start the control tasks idle: HVAC and lighting are not started.
  const std::string first = same("at start");
  EXPECT_EQ(xml_text(first, "hvac_task_status"), "0");
  EXPECT_EQ(xml_text(first, "lighting_task_status"), "0");
  // Started at the console, stopped over XML: the reply follows each.
  EXPECT_NE(console("STARTH").find("HVAC task running"), std::string::npos);
  EXPECT_EQ(xml_text(same("after STARTH"), "hvac_task_status"), "1");
  EXPECT_NE(xml("sim_enable_task", "taskname=\"HVAC\" status=\"0\"").find("error=\"0\""), std::string::npos);
  EXPECT_NE(console("TASKS").find("HVAC task stopped"), std::string::npos);
  EXPECT_EQ(xml_text(same("after sim_enable_task"), "hvac_task_status"), "0");
}

TEST_F(XmlAsShown, DataFolderAndStateFilesByTheirNamesOnDisk) {
  const std::string disk = fs::canonical(dir).string() + "/";
  EXPECT_NE(console("SAVEDB SITE1 first site").find("Saved"), std::string::npos);
  std::string r = xml("win_loaddatabase");
  EXPECT_NE(r.find("<dbpath name=\"" + disk + "\">"), std::string::npos) << r;
  EXPECT_NE(r.find("filename=\"site1.s74\""), std::string::npos) << r;
  EXPECT_TRUE(fs::exists(fs::path(dir) / "SITE1.S74"));
  // The folder as shown, sent back, is that folder.
  r = xml("win_savedatabase", "directory=\"" + disk + "\" filename=\"site2.s74\" description=\"second\"");
  EXPECT_NE(r.find("<operation>Success</operation>"), std::string::npos) << r;
  EXPECT_TRUE(fs::exists(fs::path(dir) / "SITE2.S74"));
  fs::create_directories(fs::path(dir) / "sub");
  r = xml("win_opendirectory", "directory=\"" + disk + "sub\"");
  EXPECT_EQ(xml_text(r, "directory"), disk + "sub/") << r;
  EXPECT_EQ(xml_text(r, "operation"), "Success") << r;
  // A folder of the host outside the data folder is none of the data folder's: refused, the folder stays.
  r = xml("win_opendirectory", "directory=\"/etc\"");
  EXPECT_EQ(xml_text(r, "directory"), disk + "sub/") << r;
  EXPECT_EQ(xml_text(r, "operation"), "Failed") << r;
}

TEST_F(XmlAsShown, OneHardwareAddressInEveryReply) {
  const auto shown = [&]() {
    const std::string units = xml_text(plain("read_units"), "macAddr");
    const std::string tree = xml_attr(xml_body(port, "<cmd action=\"read_value\"><value tag_id=\"SYS.CNTR.HRDW.mac_a\"/></cmd>"), "val");
    const std::string info = plain("read_info");
    const size_t line = info.find("Mac Address");
    const std::string info_line = line == std::string::npos ? "" : info.substr(line, info.find('<', line) - line);
    EXPECT_EQ(tree, units);
    EXPECT_TRUE(info_line.size() > units.size() && info_line.compare(info_line.size() - units.size(), units.size(), units) == 0)
        << info_line << " / " << units;
    return units;
  };
  // The network adapter's address, joined by '-' as it is read at start.
  const std::string adapter = shown();
  if (!adapter.empty()) {
    EXPECT_TRUE(std::regex_match(adapter, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << adapter;
  }
  // A configured address is the one every reply names.
  console("PUTVAL 5653 1 = 0\nPUTVAL 5653 2 = 26\nPUTVAL 5653 3 = 43\nPUTVAL 5653 4 = 60\nPUTVAL 5653 5 = 77\n"
          "PUTVAL 5653 6 = 94");
  EXPECT_EQ(shown(), "00-1A-2B-3C-4D-5E");
}

TEST_F(XmlAsShown, IconToolNamesTheFileItWrote) {
  const std::string said = console("ICON2BMP l8_condenser_fan");
  const fs::path file = fs::path(dir) / "bmp" / "l8_condenser_fan.bmp";
  ASSERT_TRUE(fs::exists(file)) << said;
  EXPECT_NE(said.find("  " + fs::canonical(file).string() + "\n"), std::string::npos) << said;
}

}  // namespace
