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

}  // namespace
