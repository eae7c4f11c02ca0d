// The key functions against the screen records: every key function of the table stands on a screen
// (or on the allow-list below, with its reason), every screen that names a key function names one
// of the table, and every screen a key function belongs to has fields and carries it (a screen of
// the other half may still wait, in its own block).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"

namespace {

constexpr unsigned KEY_FIRST = 8325, KEY_LAST = 8373;

// A screen that has a record with fields in this build (the others are codes without a screen).
bool Authored(unsigned code) {
  const Screen_record* r = Get_screen_record(code);
  return r && (r->fixed_count || r->var_count);
}

// The screens each key function belongs to: the family it steps through or the screens it names.
// 7168 is named by the circuit-status family and by the evaporator detail keys; its own keys
// (8362) take it. 7435 is named by the unit configuration menus and by the networked units'
// configuration keys (8369), which take it.
const std::map<unsigned, std::vector<unsigned>> family = {
    {8326, {7166, 7136, 7123, 7307, 7131, 7149, 7291}},
    {8327, {7132, 7137, 7125, 7308}},
    {8328, {7139, 7144, 7160, 7153}},
    {8329, {7133, 7141, 7126, 7309, 7161, 7154}},
    {8330, {7135, 7138, 7128, 7310}},
    {8331, {7145}},
    {8332, {7134, 7148, 7142, 7312}},
    {8333, {7158}},
    {8334, {7147}},
    {8335, {7156, 7157}},
    {8336, {7127}},
    {8337, {7129, 7311}},
    {8338, {7177, 7188}},
    {8339, {7179, 7195}},
    {8340, {7183, 7196}},
    {8341, {7184}},
    {8342, {7185}},
    {8343, {7186}},
    {8344, {7187, 7191}},
    {8345, {7216, 7217, 7218}},
    {8348, {7103, 7335, 7485, 7515, 7778, 7754, 7584, 7586, 7615, 7620, 7671, 7743}},
    {8349, {7588, 7589, 7590, 7604, 7603, 7592, 7599, 7600}},
    {8350, {7674, 7336, 7499, 7747, 7516}},
    {8352, {7447, 7448}},
    {8353, {7377, 7476, 7344}},
    {8357, {7387, 7407, 7413, 7454, 7461, 7429}},
    {8358, {7787, 7788, 7791, 7794, 7795, 7796, 7797}},
    {8362, {7168, 7170, 7798, 7287, 7288}},
    {8363, {7172}},
    {8364, {7173}},
    {8365, {7440, 7441}},
    {8366, {7316, 7281, 7283, 7284}},
    {8367, {7315}},
    {8368, {7324}},
    {8369, {7435, 7436, 7437}},
    {8370, {7092}},
    {8373, {7585}},
};

// Key functions that stand on no screen, each with its reason. A function whose screens are named
// is listed only while none of them has fields in this build.
struct Allowed {
  unsigned code;
  const char* reason;
};
const Allowed allowed[] = {
    {8325, "closes the open dialog on any key; no popup is named for it, and every popup here offers "
           "choices that a key selects"},
};

std::map<unsigned, std::set<unsigned>> Screens_by_key_function() {
  std::map<unsigned, std::set<unsigned>> used;
  for (unsigned code = SCREEN_CODE_FIRST; code <= SCREEN_CODE_LAST; ++code) {
    const Screen_record* r = Get_screen_record(code);
    if (r && r->key_code) used[r->key_code].insert(code);
  }
  return used;
}

TEST(Mmi_keywalk, EveryKeyFunctionStandsOnAScreen) {
  Build_mmi_dispatch();
  const auto used = Screens_by_key_function();
  for (const auto& [fn, screens] : used) {
    EXPECT_TRUE(fn >= KEY_FIRST && fn <= KEY_LAST) << "screen " << *screens.begin() << " names key code " << fn;
    EXPECT_NE(Mmi_code_key(fn), nullptr) << fn;
  }
  std::map<unsigned, const char*> allow;
  for (const Allowed& a : allowed) allow[a.code] = a.reason;
  for (unsigned fn = KEY_FIRST; fn <= KEY_LAST; ++fn) {
    const bool on_screen = used.count(fn) != 0;
    if (allow.count(fn)) {
      EXPECT_FALSE(on_screen) << fn << " is allowed to stand on no screen but stands on " << *used.at(fn).begin();
      continue;
    }
    EXPECT_TRUE(on_screen) << "key function " << fn << " stands on no screen";
  }
  // A function allowed for want of its screens stays allowed only while those screens are empty.
  for (const Allowed& a : allowed) {
    const auto f = family.find(a.code);
    if (f == family.end()) continue;
    for (unsigned s : f->second) EXPECT_FALSE(Authored(s)) << a.code << ": screen " << s << " has fields now";
  }
}

TEST(Mmi_keywalk, ScreensOfAFamilyCarryItsKeyFunction) {
  for (const auto& [fn, screens] : family)
    for (unsigned s : screens) {
      // A key of the family would open a blank screen.
      EXPECT_TRUE(Authored(s)) << "screen " << s << " of key function " << fn << " has no fields";
      if (!Authored(s)) continue;
      EXPECT_EQ(Get_screen_record(s)->key_code, fn) << "screen " << s;
    }
}

}  // namespace
