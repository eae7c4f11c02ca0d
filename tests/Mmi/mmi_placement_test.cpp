// Where the condition, get, put, init and page functions stand: every one of them that the code
// tables bind stands on a screen (a field's condition, get or put code, a screen's init or page
// code), unless the list
// tests/Mmi/mmi_placement.txt names it as run by code or as having no screen (off), or as still
// waiting for the screen or data it needs (open), with the words said of it; and each function
// stands on every screen that list names for it.
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/Mmi/mmi_fixture.h"
#include "tests/test_paths.h"

namespace {

enum Kind { K_NONE, K_GET, K_PUT, K_INIT, K_PAGE, K_COND };
Kind Kind_of(unsigned code) {
  if (code >= 4638 && code <= 5928) return K_COND;
  if (code >= 5929 && code <= 6532) return K_GET;
  if (code >= 6533 && code <= 6989) return K_PUT;
  if (code >= 7998 && code <= 8324) return K_INIT;
  if (code >= 8374 && code <= 8398) return K_PAGE;
  return K_NONE;
}

// The screens each function code stands on, read from the screen records.
std::map<unsigned, std::set<unsigned>> Placements() {
  std::map<unsigned, std::set<unsigned>> on;
  for (unsigned s = SCREEN_CODE_FIRST; s <= SCREEN_CODE_LAST; ++s) {
    const Screen_record* r = Get_screen_record(s);
    if (!r) continue;
    if (r->init_code) on[r->init_code].insert(s);
    if (r->page_code) on[r->page_code].insert(s);
    for (const Variable_field& f : Screen_fields(s)) {
      if (f.cond) on[f.cond].insert(s);
      if (f.get) on[f.get].insert(s);
      if (f.put) on[f.put].insert(s);
    }
  }
  return on;
}

struct Entry {
  int line;
  bool off;   // "off" or "open": stands on no screen
  bool open;  // "open": still waits for what it needs
  std::string name;
  std::vector<unsigned> screens;  // "on" lines
  std::string reason;             // "off" lines
};

std::map<unsigned, Entry> Read_list(std::vector<std::string>& faults) {
  std::map<unsigned, Entry> out;
  std::ifstream in(std::string(SOURCE_ROOT) + "/tests/Mmi/mmi_placement.txt");
  if (!in) faults.push_back("tests/Mmi/mmi_placement.txt cannot be read");
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream ls(text);
    std::string word, name;
    unsigned code = 0;
    ls >> word >> code >> name;
    Entry e{n, word == "off" || word == "open", word == "open", name, {}, {}};
    if (word == "on") {
      for (unsigned s; ls >> s;) e.screens.push_back(s);
      if (e.screens.empty()) faults.push_back("line " + std::to_string(n) + ": no screen named");
    } else if (e.off) {
      std::getline(ls, e.reason);
      const size_t q = e.reason.find('"');
      if (q == std::string::npos || e.reason.rfind('"') <= q + 1)
        faults.push_back("line " + std::to_string(n) + ": an off line quotes its reason");
    } else {
      faults.push_back("line " + std::to_string(n) + ": neither on, off nor open");
      continue;
    }
    if (!out.emplace(code, e).second) faults.push_back("line " + std::to_string(n) + ": code " + std::to_string(code) + " twice");
  }
  return out;
}

TEST(Mmi_placement, EveryFunctionStandsWhereItBelongs) {
  Build_mmi_name_tables();
  ASSERT_EQ(Build_mmi_dispatch(), 0);
  std::vector<std::string> faults;
  const std::map<unsigned, Entry> list = Read_list(faults);
  const std::map<unsigned, std::set<unsigned>> on = Placements();

  // Every bound function of the four kinds stands somewhere or is listed off.
  const Mmi_code_rows* tables[128];
  const int n = Mmi_code_table_list(tables, 128);
  ASSERT_LE(n, 128);
  std::set<unsigned> bound;
  int offs[6] = {}, opens = 0;
  for (int t = 0; t < n; ++t)
    for (int i = 0; i < tables[t]->count; ++i) {
      const unsigned code = tables[t]->rows[i].code;
      const Kind k = Kind_of(code);
      if (k == K_NONE) continue;
      bound.insert(code);
      const auto l = list.find(code);
      const bool placed = on.count(code) != 0;
      const bool off = l != list.end() && l->second.off;
      if (!placed && !off) faults.push_back(std::to_string(code) + " " + Mmi_code_name(code) + " stands on no screen");
      if (placed && off) faults.push_back(std::to_string(code) + " " + Mmi_code_name(code) + " is listed off but stands on a screen");
      if (off) ++offs[k];
      if (off && l->second.open) ++opens;
    }

  // Every line names a bound function by its name, and an "on" line's screens hold it.
  for (const auto& [code, e] : list) {
    const std::string where = "line " + std::to_string(e.line) + ": ";
    if (!bound.count(code)) faults.push_back(where + std::to_string(code) + " is bound to no function");
    if (e.name != Mmi_code_name(code)) faults.push_back(where + std::to_string(code) + " is " + Mmi_code_name(code) + ", not " + e.name);
    const auto p = on.find(code);
    for (unsigned s : e.screens)
      if (p == on.end() || !p->second.count(s))
        faults.push_back(where + e.name + " is not on screen " + std::to_string(s));
  }

  for (const std::string& f : faults) ADD_FAILURE() << f;
  std::printf("functions off every screen: %d condition, %d get, %d put, %d init, %d page (%d of them open)\n",
              offs[K_COND], offs[K_GET], offs[K_PUT], offs[K_INIT], offs[K_PAGE], opens);
}

// Each screen of tests/Mmi/mmi_screen_inits.txt runs the init function named there: the record of
// that screen names that init code, so the screen prepares its lists, pages and context when it
// opens.
TEST(Mmi_placement, EveryListedScreenRunsItsInit) {
  Build_mmi_name_tables();
  ASSERT_EQ(Build_mmi_dispatch(), 0);
  std::ifstream in(std::string(SOURCE_ROOT) + "/tests/Mmi/mmi_screen_inits.txt");
  ASSERT_TRUE(in) << "tests/Mmi/mmi_screen_inits.txt cannot be read";
  std::string text;
  int lines = 0;
  std::set<unsigned> seen;
  for (int n = 1; std::getline(in, text); ++n) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream ls(text);
    unsigned screen = 0, init = 0;
    std::string name;
    ls >> screen >> init >> name;
    ++lines;
    EXPECT_TRUE(seen.insert(screen).second) << "line " << n << ": screen " << screen << " twice";
    EXPECT_EQ(Kind_of(init), K_INIT) << "line " << n << ": " << init << " is no init code";
    EXPECT_EQ(name, Mmi_code_name(init)) << "line " << n;
    const Screen_record* r = Get_screen_record(screen);
    if (!r) {
      ADD_FAILURE() << "line " << n << ": screen " << screen << " has no record";
      continue;
    }
    EXPECT_EQ(r->init_code, init) << "screen " << screen << " runs " << r->init_code << " "
                                  << (r->init_code ? Mmi_code_name(r->init_code) : "nothing") << ", not " << init << " " << name;
  }
  EXPECT_GT(lines, 300);
}

// The arrow keys reach every field that leads somewhere: from the field the cursor starts on, the
// neighbour links (which the cursor follows through hidden fields) lead to each selectable field
// with a link or a put function, on every screen and popup record.
TEST(Mmi_placement, EveryLinkIsReachedByTheArrowKeys) {
  int screens = 0;
  for (unsigned s = SCREEN_CODE_FIRST; s <= SCREEN_CODE_LAST; ++s) {
    const Screen_record* r = Get_screen_record(s);
    if (!r) continue;
    const std::vector<Variable_field> f = Screen_fields(s);
    if (f.empty()) continue;
    ++screens;
    std::vector<bool> reached(f.size());
    std::vector<size_t> todo;
    if (r->start < f.size()) todo.push_back(r->start);
    while (!todo.empty()) {
      const size_t i = todo.back();
      todo.pop_back();
      if (reached[i]) continue;
      reached[i] = true;
      for (uint8_t n : f[i].d)
        if (n < f.size()) todo.push_back(n);
    }
    for (size_t i = 0; i < f.size(); ++i)
      if (f[i].E && f[i].N && (f[i].link || f[i].put) && !reached[i])
        ADD_FAILURE() << "screen " << s << " (" << int(r->group) << "-" << r->number << "): field " << i
                      << " is reached by no arrow key from field " << int(r->start);
  }
  EXPECT_GT(screens, 600);
}

}  // namespace
