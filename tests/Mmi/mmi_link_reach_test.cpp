// Every link a screen shows is reachable by the keys: each screen record is opened on the running
// panel, on an empty site and on the configured site the browser walk loads
// (tests/browser/data/WALKSITE.S74), and the cursor is moved from its start field with Down, Up,
// Right and Left, as the panel's keys move it (the screen's own key function first), from every
// field reached until no key reaches a new one. Every field shown that leads to another screen
// (a menu item or line with a link, selectable and highlighted while it holds the cursor) must be
// among the fields reached. Screens that do not open on a site (their init turns back for want
// of an object) are counted and left to the other site.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Database/WIN-STATE.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "tests/test_paths.h"

namespace {

constexpr uint8_t LEFT = 22, UP = 23, RIGHT = 24, DOWN = 25;

// Links the keys may leave unreached, each with its reason: none.
struct Allowed {
  unsigned code;
  int field;
  const char* reason;
};
const std::vector<Allowed> allowed = {};

class Mmi_link_reach : public Mmi_site_panel {
 protected:
  // Screen `code` opened afresh (no screen behind it, no popup, no box, every context index 1);
  // false when it does not stay open.
  static bool Open(unsigned code) {
    if (dialog_screen || draw_messagebox || edit_mode) Key(16);  // Exit: an edit or a box a key left open goes
    dialog_screen = nullptr;
    draw_messagebox = 0;
    msgbox_key_callback = nullptr;
    edit_mode = 0;
    for (int32_t& d : cur_dim) d = 1;
    Reset_screen_stack();
    Go_to_screen(code);
    Update_mmi_screen();
    Run_queue();
    return current_screen_moi == code && !dialog_screen && !draw_messagebox;
  }
  // Whether the open screen is still `code` as opened, with nothing over it.
  static bool Still(unsigned code) { return current_screen_moi == code && !dialog_screen && !draw_messagebox && !edit_mode; }
};

INSTANTIATE_TEST_SUITE_P(Site, Mmi_link_reach, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Configured" : "Empty"; });

TEST_P(Mmi_link_reach, EveryLinkShownIsReachedByTheArrowKeys) {
  int opened = 0, links = 0;
  std::vector<std::string> faults;
  for (unsigned code = SCREEN_CODE_FIRST; code <= SCREEN_CODE_LAST; ++code) {
    const Screen_record* rec = Get_screen_record(code);
    if (!rec || !rec->var_count || !Open(code)) continue;
    ++opened;
    // The links shown as the screen opened.
    std::vector<int> shown;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
      const Variable_field& f = screen_v_flds[i];
      if (f.link && f.link != code && f.E == 1 && f.N) shown.push_back(i);
    }
    if (shown.empty()) continue;
    links += int(shown.size());
    // The fields the cursor reaches: from each field reached, each arrow once.
    std::set<int> reached = {current_location};
    std::vector<int> todo = {current_location};
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      for (uint8_t k : {DOWN, UP, RIGHT, LEFT}) {
        if (!Still(code) && !Open(code)) break;
        Set_cursor_field(at);
        Key(k);
        if (!Still(code)) continue;
        if (reached.insert(current_location).second) todo.push_back(current_location);
      }
    }
    for (int i : shown) {
      if (reached.count(i)) continue;
      bool ok = false;
      for (const Allowed& a : allowed) ok = ok || (a.code == code && a.field == i);
      if (ok) continue;
      char name[48];
      std::snprintf(name, sizeof name, "%02u-%04u field %d (to %u)", rec->group, rec->number, i, screen_v_flds[i].link);
      std::string from = name;
      from += ", the cursor reaching fields";
      for (int r : reached) from += " " + std::to_string(r);
      faults.push_back(from);
    }
  }
  std::printf("%s site: %d screens opened, %d links shown\n", GetParam() ? "configured" : "empty", opened, links);
  // On either site most screens open: a fixture that opens none checks nothing.
  EXPECT_GT(opened, 400);
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " links the keys do not reach:" << all;
}

}  // namespace
