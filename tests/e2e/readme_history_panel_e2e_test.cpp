// The history of the README's first site at the operator panel: the rack lines and the history
// lines of the walk-through are typed at the console, the display rows are set to the README's
// 5 seconds, and keys posted the way the panel page posts them open History > Rack from the main
// menu. The table must name the rack's data points and show their sampled values, not only the
// "-----" of an empty cell.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/panel_e2e.h"
#include "tests/e2e/readme_blocks.h"

namespace {
using namespace e2e_http;

constexpr int kEnter = 21, kRight = 24, kDown = 25, kHome = 15;

class ReadmeHistoryPanel : public PanelE2eTest {};

TEST_F(ReadmeHistoryPanel, HistoryRackShowsTheSampledValues) {
  const std::vector<std::string> blocks = Readme_blocks("A first site");
  ASSERT_GE(blocks.size(), 6u);
  const std::string rows = "PUTVAL 9074 = 1";  // the display's rows 5 seconds apart
  {
    std::ifstream f(SOURCE_ROOT "/README.md");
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

  // The table is read again until a sample row holds the two rack points' values: 21.5 °F for the
  // target and the adjustment's 0.0, the three unused columns empty.
  const std::string sampled = "  21.5   0.0 ----- ----- -----";
  EXPECT_TRUE(c.Poll_until("LCDDUMP\n", {sampled}, 60)) << c.output;
  const size_t at = c.output.rfind(sampled);
  ASSERT_NE(at, std::string::npos);
  // The row starts with its sample time, seconds shown for the 5-second rows.
  const size_t row = c.output.rfind('\n', at) + 1;
  const std::string time = c.output.substr(row, 8);
  EXPECT_EQ(time[2], ':') << time;
  EXPECT_EQ(time[5], ':') << time;
}

}  // namespace
