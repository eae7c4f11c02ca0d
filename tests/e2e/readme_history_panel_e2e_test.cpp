// The history of the README's first site at the operator panel: the rack lines and the history
// lines of the walk-through are typed at the console, the display rows are set to the README's
// 5 seconds, and keys posted the way the panel page posts them open History > Rack from the main
// menu. The table must name the rack's data points and show their sampled values, not only the
// "-----" of an empty cell. The program ends cleanly (no database call with a wrong count of
// address words, no sanitizer report).
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/panel_e2e.h"
#include "tests/e2e/readme_blocks.h"
#include "tests/test_paths.h"

namespace {
using namespace e2e_http;

constexpr int kEnter = 21, kRight = 24, kDown = 25, kHome = 15;

class ReadmeHistoryPanel : public PanelE2eTest {};

TEST_F(ReadmeHistoryPanel, HistoryRackShowsTheSampledValues) {
  const std::vector<std::string> blocks = Readme_blocks("A first site");
  ASSERT_GE(blocks.size(), 6u);
  const std::string rows = "PUTVAL 9074 = 1";  // the display's rows 5 seconds apart
  {
    std::ifstream f(std::string(SOURCE_ROOT) + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (const char* named : {"History > Rack", "`PUTVAL 9074 = 1`"})
      ASSERT_NE(readme.find(named), std::string::npos) << named;
  }

  Controller& c = Start_controller();
  ASSERT_TRUE(wait_for_server(port));
  c.Send(blocks[0]);
  ASSERT_TRUE(c.Wait_for("Refrigeration task running")) << c.output;
  // The suction group's temperature target gets a value of its own, so that a shown sample is
  // told from an empty one.
  c.Send("PUTFVAL 1101 1 = 21.5\n" + blocks[5] + rows + "\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(9001) = 3")) << c.output;
  // The table shows the minute before it opens and, unless told to follow the newest samples, stays
  // on it: the walk starts once the history holds a sample of the target, however slowly the
  // history starts on a loaded machine.
  std::string r;
  for (int i = 0; i < 240 && r.find("<y> 21.5</y>") == std::string::npos; i++) {
    r = xml_body(port, "<cmd action=\"read_history\" hist_index=\"1\" compress=\"0\"/>");
    if (r.find("<y> 21.5</y>") == std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  ASSERT_NE(r.find("<y> 21.5</y>"), std::string::npos) << r;
  Log_on_to_main_menu(c);

  // Main menu: down three times and right to History, Enter; in the history menu down three
  // times and right to Rack, Enter. (Keys that reach the panel while the log-on popup closes are
  // lost: the walk starts again from home until the history menu shows.)
  for (int i = 0; i < 20; i++) {
    Keys({kHome, kDown, kDown, kDown, kRight, kEnter});
    if (c.Poll_until("LCDDUMP\n", {"Suspend History", "Display Points"}, 1)) break;
  }
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Suspend History", "Display Points"})) << c.output;
  Keys({kDown, kDown, kDown, kRight, kEnter});
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Suction Temp Target", "Time"})) << c.output;

  // The table is read again until a sample row holds the three rack points' values: 21.5 °F for
  // the target, the float adjustment's and the reference's 0.0, the two unused columns empty.
  const std::string sampled = "  21.5   0.0   0.0 ----- -----";
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {sampled}, 60)) << c.output;
  const size_t at = c.output.rfind(sampled);
  ASSERT_NE(at, std::string::npos);
  // The row starts with its sample time, seconds shown for the 5-second rows.
  const size_t row = c.output.rfind('\n', at) + 1;
  const std::string time = c.output.substr(row, 8);
  EXPECT_EQ(time[2], ':') << time;
  EXPECT_EQ(time[5], ':') << time;
  // The panel's log-on counts as an edit: the stop asks whether to save it, answered No.
  c.Send("LOGOFF\nNO\n");
  EXPECT_TRUE(Ended_cleanly(c)) << c.output.substr(c.output.size() > 2000 ? c.output.size() - 2000 : 0);
}

// A sensor input with a board address (the case sensor of the README's remote-links site) samples
// its value: the simulated I/O network keeps the addressed board on line, so the history holds the
// value and not only the "OffLn" of a silent board.
TEST_F(ReadmeHistoryPanel, AnAddressedBoardPointSamplesItsValue) {
  Controller& c = Start_controller();
  ASSERT_TRUE(wait_for_server(port));
  c.Send(
      "PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\n"
      "PUTVAL 4703 1839 1 1 1 = 301\nPUTFVAL 4554 65532 1 = 38.5\n"
      "HISTAUTOCONFIG 5\nPUTVAL 9000 = 5\nGETVAL 9052 1\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(9052,1) = 2")) << c.output;  // data point 1: the sensor input
  // The board is on line within the input refresh, and stays so past its communication time-out.
  EXPECT_TRUE(c.Poll_until("GETVAL 5271 3 1\n", {"Db_getval(5271,3,1) = 1"}, 30)) << c.output;
  std::string r;
  for (int i = 0; i < 120; i++) {
    r = xml_body(port, "<cmd action=\"read_history\" hist_index=\"1\" compress=\"0\"/>");
    if (r.find("<y> 38.5</y></data>") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  // The samples taken before the first refresh read "OffLn"; the newest holds the value.
  EXPECT_NE(r.find("<y> 38.5</y></data>"), std::string::npos) << r;
}

}  // namespace
