// The screen walk: every screen the program can open has a record with fields. The screens that can
// be opened are read from the screen records (the screen a field's Enter opens, the screen Page Down
// opens) and from the sources of the operator interface and the desktop shell (a screen code, as a
// number or by the screen's name, that the code writes into a link, opens, steps to or lists in a table of a key family or chooser; a code
// the code only compares the open screen or the history with is not an opening). A screen that can
// be opened and has no fields is a fault unless the list below names it with its reason.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "tests/Mmi/mmi_fixture.h"
#include "tests/test_paths.h"

namespace {

constexpr unsigned FIRST = SCREEN_CODE_FIRST, LAST = SCREEN_CODE_LAST;

struct Allowed {
  unsigned code;
  const char* reason;
};

// Screens that can be opened and still have no fields: none.
const std::vector<Allowed> allowed = {};

// The source with its comments, character literals and string literals blanked (line breaks kept).
std::string Code_only(const std::string& src) {
  std::string out = src;
  enum { CODE, LINE, BLOCK, STR, CHR } state = CODE;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case CODE:
        if (c == '/' && n == '/') state = LINE, out[i] = ' ';
        else if (c == '/' && n == '*') state = BLOCK, out[i] = ' ';
        else if (c == '"') state = STR;
        else if (c == '\'') state = CHR;
        break;
      case LINE:
        if (c == '\n') state = CODE;
        else out[i] = ' ';
        break;
      case BLOCK:
        if (c == '*' && n == '/') out[i] = out[i + 1] = ' ', ++i, state = CODE;
        else if (c != '\n') out[i] = ' ';
        break;
      case STR:
      case CHR:
        if (c == '\\') out[i] = ' ', out[++i] = ' ';
        else if ((state == STR && c == '"') || (state == CHR && c == '\'')) state = CODE;
        else if (c != '\n') out[i] = ' ';
        break;
    }
  }
  return out;
}

// Whether the text before a use reads it as a comparison of the open screen or the history.
bool Compared(const std::string& before) {
  static const std::regex cmp(R"((==|!=|<=|>=|<|>|\bcase)\s*$|(Get_screen_in_history|Go_back_to_screen)\s*\(\s*$)");
  return std::regex_search(before, cmp);
}

bool Word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier right before "=" at the end of `before` ("" when there is none).
std::string Assigned_name(const std::string& before) {
  size_t e = before.find_last_not_of(' ');
  if (e == std::string::npos || before[e] != '=' || (e > 0 && std::strchr("=!<>", before[e - 1]))) return "";
  size_t end = before.find_last_not_of(' ', e - 1);
  if (end == std::string::npos) return "";
  size_t b = end + 1;
  while (b > 0 && Word_char(before[b - 1])) --b;
  return before.substr(b, end + 1 - b);
}

// A named constant: declared const, or written in capitals.
bool Constant_name(const std::string& name, const std::string& before) {
  if (name.empty()) return false;
  if (before.find("const") != std::string::npos) return true;
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; });
}

// The screens' names in the code ("SCN_gg_nnnn", group and number) with their codes, from the
// list of screen codes.
const std::map<std::string, unsigned>& Screen_names() {
  static const std::map<std::string, unsigned> names = [] {
    std::map<std::string, unsigned> out;
    std::ifstream in(std::filesystem::path(SOURCE_ROOT) / "data" / "mmi" / "screens.txt");
    for (std::string line; std::getline(in, line);) {
      unsigned code = 0, group = 0, number = 0;
      if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%u %u %u", &code, &group, &number) != 3) continue;
      char name[16];
      std::snprintf(name, sizeof name, "SCN_%02u_%04u", group, number);
      out[name] = code;
    }
    return out;
  }();
  return names;
}

// The screen code written at `i` of `line`, as a number or by the screen's name, and its length;
// 0 when none starts there.
unsigned Code_at(const std::string& line, size_t i, size_t& len) {
  if (i > 0 && Word_char(line[i - 1])) return 0;
  if (line.compare(i, 4, "SCN_") == 0) {
    len = 4;
    while (i + len < line.size() && Word_char(line[i + len])) ++len;
    const auto it = Screen_names().find(line.substr(i, len));
    return it == Screen_names().end() ? 0 : it->second;
  }
  if (line[i] != '7' || i + 4 > line.size()) return 0;
  if (!std::all_of(line.begin() + long(i), line.begin() + long(i) + 4, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  if (i + 4 < line.size() && (Word_char(line[i + 4]) || line[i + 4] == '.')) return 0;
  len = 4;
  const unsigned v = unsigned(std::stoul(line.substr(i, 4)));
  return v >= FIRST && v <= LAST ? v : 0;
}

// The screen codes the code of one source file can open, each with where it stands.
void Scan(const std::filesystem::path& file, std::map<unsigned, std::string>& out) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> lines;
  {
    std::istringstream split(Code_only(ss.str()));
    for (std::string line; std::getline(split, line);) lines.push_back(line);
  }
  const std::string where_file = file.parent_path().filename().string() + "/" + file.filename().string();
  auto where = [&](size_t no) { return where_file + ":" + std::to_string(no + 1); };
  std::map<std::string, unsigned> names;  // constants that hold a screen code: their uses decide
  for (size_t no = 0; no < lines.size(); ++no) {
    const std::string& line = lines[no];
    for (size_t i = 0; i < line.size(); ++i) {
      size_t len = 0;
      const unsigned v = Code_at(line, i, len);
      if (!v) continue;
      const std::string before = line.substr(0, i);
      i += len - 1;
      const std::string name = Assigned_name(before);
      if (Constant_name(name, before)) names[name] = v;
      else if (!Compared(before)) out.emplace(v, where(no));
    }
  }
  for (const auto& [name, v] : names)
    for (size_t no = 0; no < lines.size(); ++no)
      for (size_t at = lines[no].find(name); at != std::string::npos; at = lines[no].find(name, at + 1)) {
        const std::string& line = lines[no];
        const size_t end = at + name.size();
        if ((at > 0 && Word_char(line[at - 1])) || (end < line.size() && Word_char(line[end]))) continue;
        const size_t next = line.find_first_not_of(' ', end);
        if (next != std::string::npos && line[next] == '=' && (next + 1 >= line.size() || line[next + 1] != '=')) continue;
        if (!Compared(line.substr(0, at))) out.emplace(v, where(no));
      }
}

std::map<unsigned, std::string> Openable() {
  std::map<unsigned, std::string> out;
  for (const char* folder : {"Mmi", "win"})
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SOURCE_ROOT) / folder))
      if (e.path().extension() == ".cpp") Scan(e.path(), out);
  for (unsigned s = FIRST; s <= LAST; ++s) {
    const Screen_record* r = Get_screen_record(s);
    if (!r) continue;
    if (r->next_page >= FIRST && r->next_page <= LAST) out.emplace(r->next_page, std::string("page link of ").append(std::to_string(s)));
    for (const Variable_field& f : Screen_fields(s))
      if (f.link >= FIRST && f.link <= LAST) out.emplace(f.link, "field link of " + std::to_string(s));
  }
  return out;
}

bool Has_fields(unsigned code) {
  const Screen_record* r = Get_screen_record(code);
  return r && (r->fixed_count > 0 || r->var_count > 0);
}

TEST(Mmi_screenwalk, EveryScreenTheCodeOpensHasFields) {
  Build_mmi_name_tables();
  const std::map<unsigned, std::string> openable = Openable();
  std::map<unsigned, std::string> allow;
  for (const Allowed& a : allowed) allow[a.code] = a.reason;
  for (const auto& [code, where] : openable) {
    if (Has_fields(code)) {
      EXPECT_FALSE(allow.count(code)) << code << " has fields now: take it off the list";
      continue;
    }
    EXPECT_TRUE(allow.count(code)) << "screen " << code << " (opened at " << where << ") has no fields";
  }
  // Every listed screen can still be opened and says why it is empty.
  for (const auto& [code, reason] : allow) {
    EXPECT_TRUE(openable.count(code)) << code << " is listed but nothing opens it";
    EXPECT_GT(reason.size(), 10u) << code;
  }
}

// Control Points (12-0700) and Point Values (12-0701) show the entries of lists (list_arg1,
// list_mmi_bp) that the screen before them fills; no screen leads to them with such a list, so
// nothing opens them: opened alone they would show rows of bare zeros.
TEST(Mmi_screenwalk, ScreensWithoutTheirListAreNotOpened) {
  Build_mmi_name_tables();
  const std::map<unsigned, std::string> openable = Openable();
  for (unsigned code : {7805u, 7806u})
    EXPECT_FALSE(openable.count(code)) << code << " is opened at " << (openable.count(code) ? openable.at(code) : "");
}

// The scan itself: a link, a chooser's return, a key family's table and a constant used in an
// opening count; comparisons with the open screen or the history, and comments, do not.
TEST(Mmi_screenwalk, ScanTellsOpeningsFromComparisons) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "screenwalk_scan";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "SAMPLE.cpp";
  {
    std::ofstream out(file);
    out << "constexpr unsigned SHOWN = 7101, ONLY_COMPARED = 7102;\n"
           "void A() { global_v_fld->link = 7103; }\n"
           "int B() { return Step_circuit_screen(key, {7104, 0, 7105}); }\n"
           "void C() { if (current_screen_moi == 7106 || Get_screen_in_history(7107)) Replace_screen(SHOWN); }\n"
           "void D() { if (Open_screen_code() != ONLY_COMPARED) return; }  // opens 7108\n"
           "const char* E = \"7109\";\n"
           "void F(int s) { switch (s) { case 7110: break; } }\n"
           "void G() { if (Screen_code() != SCN_00_0010) F().link = SCN_00_0003; }\n"
           "constexpr unsigned NAMED = SCN_00_0012;\n"
           "void H() { Replace_screen(NAMED); F().link = SCN_99_9999; }\n";
  }
  std::map<unsigned, std::string> found;
  Scan(file, found);
  std::set<unsigned> codes;
  for (const auto& [c, where] : found) codes.insert(c);
  EXPECT_EQ(codes, (std::set<unsigned>{7101, 7103, 7104, 7105, 7094, 7100}));
  std::filesystem::remove_all(dir);
}

}  // namespace
