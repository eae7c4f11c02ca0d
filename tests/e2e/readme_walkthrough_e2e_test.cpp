// The walk-through of README.md, run as written there: an empty database becomes a running rack
// through the session console and is read over XML; an XML user is added and writes a setting; a
// test alarm is raised; a history is configured, samples and is read back over XML; the site is
// saved to a state file and started again from it with the command line the README gives, and its
// history still holds the samples taken before the restart. The
// console lines, XML requests and command line are taken from the README's blocks, and the
// answers looked for are the ones the README names. Both runs of the program end cleanly: in the
// tests' build a database call that passes another count of address words than its parameter
// takes is named on standard error and the exit status is 3.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/history_samples.h"
#include "tests/e2e/http_e2e.h"
#include "tests/e2e/readme_blocks.h"
#include "tests/test_paths.h"

namespace {
using namespace e2e_http;

std::string Readme() {
  std::ifstream f(std::string(SOURCE_ROOT) + "/README.md");
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The fenced blocks of the README's walk-through section, in order, each line without its indent.
std::vector<std::string> Walkthrough_blocks() { return Readme_blocks("A first site"); }

std::string Xml(int port, std::string xml) {
  while (!xml.empty() && xml.back() == '\n') xml.pop_back();
  const std::string r = post(port, "xml=" + url_encode(xml));
  const size_t p = r.find("\r\n\r\n");
  return p == std::string::npos ? r : r.substr(p + 4);
}

class ReadmeWalkthrough : public E2eDirTest {};

TEST_F(ReadmeWalkthrough, EmptyDatabaseToARunningRackAUserAndATestAlarm) {
  const std::vector<std::string> blocks = Walkthrough_blocks();
  // rack lines, read request, user lines, write request, alarm lines, history lines, history
  // request, save lines, the command line that starts the saved site
  ASSERT_EQ(blocks.size(), 9u);
  const std::string readme = Readme();
  for (const char* named : {"Web server: http://127.0.0.1:8080/", "Refrigeration task running", "= 3(On)",
                            "val=\"2\"", "val=\"28.00\"", "error=\"0\"", "`30.0`", "`= 1`", "`= 72`", "`= 3`",
                            "`Suction Temp Target`", "`Active`, then `Cleared`",
                            "`<cmd action=\"alarm_detail\" newest=\"1\"/>`", "`<name>Test Alarm</name><status>Active</status>`"})
    EXPECT_NE(readme.find(named), std::string::npos) << named;

  const int port = free_port();
  Controller c(dir, port);
  ASSERT_TRUE(c.Wait_for("Web server: http://127.0.0.1:" + std::to_string(port) + "/")) << c.output;
  // No link key: the start-up says the link is off, and reports no failure for it.
  EXPECT_NE(c.output.find("the link is off"), std::string::npos) << c.output;
  EXPECT_EQ(c.output.find("Failed to initialize"), std::string::npos) << c.output;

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

  // 4. A test alarm: listed as active by the summary and Active in the newest entry's detail.
  c.Send(blocks[4]);
  EXPECT_TRUE(c.Wait_for("Db_getval(7004,1) = 72")) << c.output;
  EXPECT_NE(c.output.find("Db_getval(7000) = 1"), std::string::npos) << c.output;
  r = Xml(port, "<cmd action=\"alarm_summary\"/>");
  EXPECT_NE(r.find("<active><ref>1</ref><unacknowledged>1</unacknowledged>"), std::string::npos) << r;
  r = Xml(port, "<cmd action=\"alarm_detail\" newest=\"1\"/>");
  EXPECT_NE(r.find("<name>Test Alarm</name><status>Active</status>"), std::string::npos) << r;
  // A setpoint beyond its limits: the element's error and the error table's text, as the README
  // gives them.
  std::string refused = blocks[3];
  refused.replace(refused.find("set=\"30\""), 8, "set=\"999\"");
  r = Xml(port, refused);
  EXPECT_NE(r.find("error=\"72\" error_text=\"Error: Failed to update database\""), std::string::npos) << r;
  {
    std::string words;   // the README's words, its line breaks read as blanks
    std::istringstream in(readme);
    for (std::string w; in >> w;) words += w + " ";
    EXPECT_NE(words.find("`error=\"72\" error_text=\"Error: Failed to update database\"`"), std::string::npos);
  }

  // 5. A history of the site: three data points, the first read back over XML with samples.
  c.Send(blocks[5]);
  ASSERT_TRUE(c.Wait_for("Db_getval(9001) = 3")) << c.output;
  for (int i = 0; i < 120; i++) {
    r = Xml(port, blocks[6]);
    if (r.find("error=\"0\"") != std::string::npos && r.find("<y> -----</y></data>") == std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_NE(r.find("error=\"0\"><name>Suction Temp Target"), std::string::npos) << r;
  EXPECT_NE(r.find("<y>  0.0</y></data>"), std::string::npos) << r;   // the newest sample: a value

  // 6. The site saved, the program stopped and started again from the state file.
  const std::map<long, std::string> samples = History_samples(Xml(port, blocks[6]));
  ASSERT_FALSE(samples.empty());
  c.Send(blocks[7]);
  EXPECT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_TRUE(Ended_cleanly(c));
  EXPECT_NE(c.output.find("Saved "), std::string::npos) << c.output;
  std::string line = blocks[8];
  while (!line.empty() && line.back() == '\n') line.pop_back();
  const std::string run = "./run.sh '";
  ASSERT_EQ(line.rfind(run, 0), 0u) << line;
  ASSERT_EQ(line.back(), '\'');
  const std::string args = line.substr(run.size(), line.size() - run.size() - 1);
  ::setenv("CONTROLLER_WEB_PORT", std::to_string(port).c_str(), 1);
  Controller again(dir, args.c_str());
  ::unsetenv("CONTROLLER_WEB_PORT");
  ASSERT_TRUE(again.Wait_for("Loaded ")) << again.output;
  ASSERT_TRUE(again.Wait_for("Refrigeration task running")) << again.output;
  EXPECT_TRUE(again.Poll_until("GETVAL 1257 1 1\n", {"Db_getval(1257,1,1) = 3(On)"})) << again.output;
  again.Send("TASKS\nGETFVAL 1306 1 1\nGETVAL 9001\n");
  EXPECT_TRUE(again.Wait_for("Db_getval(9001) = 3")) << again.output;
  EXPECT_NE(again.output.find("Db_getfval(1306,1,1) = 30.0"), std::string::npos) << again.output;
  // The load takes all the saved parameters but the 8 of the saving program's image layout.
  const auto count_after = [](const std::string& out, const std::string& word) {
    const size_t p = out.find(word);
    return p == std::string::npos ? -1 : std::atoi(out.c_str() + p + word.size());
  };
  EXPECT_EQ(count_after(again.output, "Loaded "), count_after(c.output, "Saved ") - 8) << again.output;
  ASSERT_TRUE(again.Wait_for("Web server: ")) << again.output;
  // The history read as in step 5 holds every sample taken before the restart, at its time.
  std::string missing = "no answer";
  for (int i = 0; i < 120 && !missing.empty(); i++) {
    r = Xml(port, blocks[6]);
    missing = History_samples_missing(samples, History_samples(r));
    if (!missing.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_EQ(missing, "") << r;
  again.Send("LOGOFF\n");
  EXPECT_TRUE(again.Wait_exit()) << again.output;
  EXPECT_TRUE(Ended_cleanly(again));
}

}  // namespace
