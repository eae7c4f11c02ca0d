// The walk-through of README.md, run as written there: an empty database becomes a running rack
// through the session console and is read over XML; an XML user is added and writes a setting; a
// test alarm is raised. The console lines and XML requests are taken from the README's blocks,
// and the answers looked for are the ones the README names.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

std::string Readme() {
  std::ifstream f(SOURCE_ROOT "/README.md");
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The fenced blocks of the README's walk-through section, in order, each line without its indent.
std::vector<std::string> Walkthrough_blocks() {
  std::ifstream f(SOURCE_ROOT "/README.md");
  std::vector<std::string> blocks;
  bool section = false, block = false;
  for (std::string line; std::getline(f, line);) {
    if (line.rfind("## ", 0) == 0) section = line.find("A first site") != std::string::npos;
    if (!section) continue;
    const size_t start = line.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? "" : line.substr(start);
    if (text.rfind("```", 0) == 0) {
      block = !block;
      if (block) blocks.emplace_back();
    } else if (block) {
      blocks.back() += text + "\n";
    }
  }
  return blocks;
}

std::string Xml(int port, std::string xml) {
  while (!xml.empty() && xml.back() == '\n') xml.pop_back();
  const std::string r = post(port, "xml=" + url_encode(xml));
  const size_t p = r.find("\r\n\r\n");
  return p == std::string::npos ? r : r.substr(p + 4);
}

class ReadmeWalkthrough : public E2eDirTest {};

TEST_F(ReadmeWalkthrough, EmptyDatabaseToARunningRackAUserAndATestAlarm) {
  const std::vector<std::string> blocks = Walkthrough_blocks();
  ASSERT_EQ(blocks.size(), 5u);   // rack lines, read request, user lines, write request, alarm lines
  const std::string readme = Readme();
  for (const char* named : {"Web server: http://127.0.0.1:8080/", "Refrigeration task running", "= 3(On)",
                            "val=\"2\"", "val=\"28.00\"", "error=\"0\"", "`30.0`", "`= 1`", "`= 72`"})
    EXPECT_NE(readme.find(named), std::string::npos) << named;

  const int port = free_port();
  ::setenv("CONTROLLER_WEB_PORT", std::to_string(port).c_str(), 1);
  Controller c(dir);
  ::unsetenv("CONTROLLER_WEB_PORT");
  ASSERT_TRUE(c.Wait_for("Web server: http://127.0.0.1:" + std::to_string(port) + "/")) << c.output;

  // 1. A rack with one suction group of two compressors and one circuit, then the task.
  c.Send(blocks[0]);
  ASSERT_TRUE(c.Wait_for("Refrigeration task running")) << c.output;
  ASSERT_TRUE(c.Poll_until("GETVAL 1257 1 1\n", {"Db_getval(1257,1,1) = 3(On)"})) << c.output;

  // 2. The same rack over XML.
  const std::string SG = "SYS.RKS.RK[1].SGS.SG[1]";
  std::string r = Xml(port, blocks[1]);
  EXPECT_NE(r.find("<value tag_id=\"" + SG + ".CPS.tl\" val=\"2\"></value>"), std::string::npos) << r;
  EXPECT_NE(r.find("<value tag_id=\"" + SG + ".CTS.CT[1].set\" val=\"28.00\"></value>"), std::string::npos) << r;

  // 3. An XML user writes the circuit's setpoint.
  c.Send(blocks[2] + "GETVAL 4827 3 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(4827,3,1) = 12")) << c.output;
  r = Xml(port, blocks[3]);
  EXPECT_NE(r.find("set=\"30\" error=\"0\""), std::string::npos) << r;
  c.Send("GETFVAL 1306 1 1\n");
  EXPECT_TRUE(c.Wait_for("Db_getfval(1306,1,1) = 30.0")) << c.output;

  // 4. A test alarm.
  c.Send(blocks[4]);
  EXPECT_TRUE(c.Wait_for("Db_getval(7004,1) = 72")) << c.output;
  EXPECT_NE(c.output.find("Db_getval(7000) = 1"), std::string::npos) << c.output;
  c.Send("LOGOFF\n");
  EXPECT_TRUE(c.Wait_exit()) << c.output;
}

}  // namespace
