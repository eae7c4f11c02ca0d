// Ids that have names are compared by name. The sources compare four kinds of ids, each named in
// one place: catalogue item ids (XI_, from the rows of xml/XVAL-TABLE.cpp), XML keyword ids (Kw::,
// from the keyword table of xml/XML-KEYWORDS.cpp), task ids (kernel/KERN-TASK.h) and message
// function codes (FC_, kernel/KERN-FCODES.h). This test reads the sources and fails on a bare
// number of one of those kinds in a case label or an == / != comparison where such ids are
// compared, on a keyword id passed to the request's slots as a bare number, and on a keyword
// constant declared again by hand. The few places the allow-list names stand with their reasons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "tests/layering/source_text.h"
#include "tests/test_paths.h"

namespace {
namespace fs = std::filesystem;
using source_text::Lines;
using source_text::Read_file;

// The text with comments, string and character literals blanked (line breaks kept), so that a
// number in a comment or a text is not taken for code.
std::string Code_only(const std::string& s) {
  std::string out = s;
  size_t i = 0;
  const size_t n = s.size();
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < n; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < n) {
    if (s.compare(i, 2, "//") == 0) {
      const size_t e = s.find('\n', i);
      blank(i, e == std::string::npos ? n : e);
      i = e == std::string::npos ? n : e;
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t e = s.find("*/", i + 2);
      const size_t end = e == std::string::npos ? n : e + 2;
      blank(i, end);
      i = end;
    } else if (s[i] == '"' || s[i] == '\'') {
      const char q = s[i];
      size_t j = i + 1;
      while (j < n && s[j] != q && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      blank(i + 1, j);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// One kind of id: where it is compared and how a comparison of it reads.
struct Kind {
  const char* name;
  std::regex files;     // relative paths where the kind is compared
  std::regex subject;   // a switch subject or comparison operand that holds an id of the kind
  long low, high;       // the numbers that are ids of the kind
  std::regex extra;     // other bare uses of the kind (group 1 the number), or none
  bool has_extra;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"item", std::regex(R"(^xml/XVAL-[A-Z]+\.cpp$)"), std::regex(R"(^(r->id|id|item)$)"), 1, 9999,
       std::regex(""), false},
      {"keyword", std::regex(R"(^xml/.*\.(cpp|h)$)"), std::regex(R"(^(kw|keyword|action_id)$)"), 1, 999,
       std::regex(R"((?:Xml_slot_\w+\(\s*\w+\s*,|slot\[)\s*(\d+)\s*[\)\]]|\bK_[A-Z0-9_]+\s*=\s*(\d+))"), true},
      {"task", std::regex(R"(^(kernel|remote)/.*\.(cpp|h)$)"), std::regex(R"(^(local|\w*task\w*)$)"), 200, 263,
       std::regex(""), false},
      {"function code", std::regex(R"(^[A-Za-z]+/.*\.(cpp|h)$)"),
       std::regex(R"(^(\w+(->|\.))*(function_code|fc)$)"), 1, 65535, std::regex(""), false},
  };
  return kinds;
}

long Number(const std::string& t) { return std::stol(t, nullptr, 0); }

int Line_of(const std::string& text, size_t pos) {
  return 1 + int(std::count(text.begin(), text.begin() + long(pos), '\n'));
}

// The switches of a text: the body's first and last position and the subject.
struct Switch {
  size_t body, end;
  std::string subject;
};
std::vector<Switch> Switches(const std::string& code) {
  std::vector<Switch> out;
  for (size_t at = code.find("switch"); at != std::string::npos; at = code.find("switch", at + 6)) {
    if ((at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))) continue;
    size_t i = code.find_first_not_of(" \t\n", at + 6);
    if (i == std::string::npos || code[i] != '(') continue;
    const size_t open = ++i;
    int depth = 1;
    while (i < code.size() && depth) depth += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0, ++i;
    std::string subject = code.substr(open, i - 1 - open);
    const size_t b = subject.find_first_not_of(" \t\n"), l = subject.find_last_not_of(" \t\n");
    subject = b == std::string::npos ? "" : subject.substr(b, l - b + 1);
    const size_t body = code.find('{', i);
    if (body == std::string::npos) continue;
    size_t e = body + 1;
    depth = 1;
    while (e < code.size() && depth) depth += code[e] == '{' ? 1 : code[e] == '}' ? -1 : 0, ++e;
    out.push_back({body, e, subject});
  }
  return out;
}

// The subject of the innermost switch whose body holds pos, "" when none.
std::string Switch_subject(const std::vector<Switch>& switches, size_t pos) {
  const Switch* best = nullptr;
  for (const Switch& s : switches)
    if (s.body < pos && pos < s.end && (!best || s.body > best->body)) best = &s;
  return best ? best->subject : "";
}

// "kind file number (line n)" for every bare id in the source text of file (path relative to the
// root), in the order of the kinds and, within a kind, of case labels, comparisons and other forms.
std::vector<std::string> Bare_ids(const std::string& file, const std::string& text) {
  std::vector<const Kind*> kinds;
  for (const Kind& k : Kinds())
    if (std::regex_search(file, k.files)) kinds.push_back(&k);
  if (kinds.empty()) return {};
  const std::string code = Code_only(text);
  const std::vector<Switch> switches = Switches(code);
  static const std::regex case_label(R"(\bcase\s+(0x[0-9A-Fa-f]+|\d+)\s*:)");
  static const std::regex compare(
      R"(([A-Za-z_][\w\.\->]*)\s*(?:==|!=)\s*(0x[0-9A-Fa-f]+|\d+)\b|\b(0x[0-9A-Fa-f]+|\d+)\s*(?:==|!=)\s*([A-Za-z_][\w\.\->]*))");
  // Each candidate once: its form (0 case label, 1 comparison, 2 other), subject, number, position.
  struct Candidate {
    int form;
    std::string subject, number;
    size_t pos;
  };
  std::vector<Candidate> candidates;
  // Line by line, each pattern only on the lines that can hold it (the whole text at once is slow).
  for (size_t at = 0; at < code.size();) {
    size_t end = code.find('\n', at);
    if (end == std::string::npos) end = code.size();
    const std::string line = code.substr(at, end - at);
    if (line.find("case") != std::string::npos)
      for (auto it = std::sregex_iterator(line.begin(), line.end(), case_label); it != std::sregex_iterator(); ++it)
        candidates.push_back({0, Switch_subject(switches, at + size_t(it->position())), (*it)[1], at + size_t(it->position())});
    if (line.find("==") != std::string::npos || line.find("!=") != std::string::npos)
      for (auto it = std::sregex_iterator(line.begin(), line.end(), compare); it != std::sregex_iterator(); ++it) {
        const bool left = (*it)[1].matched;
        candidates.push_back({1, left ? (*it)[1] : (*it)[4], left ? (*it)[2] : (*it)[3], at + size_t(it->position())});
      }
    if (line.find("slot") != std::string::npos || line.find("K_") != std::string::npos)
      for (const Kind* k : kinds)
        if (k->has_extra)
          for (auto it = std::sregex_iterator(line.begin(), line.end(), k->extra); it != std::sregex_iterator(); ++it)
            candidates.push_back({2, k->name, (*it)[1].matched ? (*it)[1] : (*it)[2], at + size_t(it->position())});
    at = end + 1;
  }
  std::vector<std::string> found;
  for (const Kind* k : kinds)
    for (int form = 0; form < 3; ++form)
      for (const Candidate& c : candidates) {
        if (c.form != form) continue;
        if (form == 2 ? c.subject != k->name : !std::regex_match(c.subject, k->subject)) continue;
        const long v = Number(c.number);
        if (v < k->low || v > k->high) continue;
        found.push_back(std::string(k->name) + " " + file + " " + std::to_string(v) + " (line " +
                        std::to_string(Line_of(code, c.pos)) + ")");
      }
  return found;
}

// Every bare id under root's module folders (the sources of the program, not its tests).
std::vector<std::string> Scan(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string dir = top.path().filename().string();
    if (!top.is_directory() || dir == "tests" || dir == "bench" || dir == "fuzz" || dir == "tools" ||
        dir == "data" || dir[0] == '.' || dir.rfind("build", 0) == 0)
      continue;
    for (const auto& e : fs::recursive_directory_iterator(top.path())) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string rel = fs::relative(e.path(), root).generic_string();
      for (std::string& f : Bare_ids(rel, Read_file(e.path()))) found.push_back(std::move(f));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The allow-list: "<kind words> <file> <number> <reason>" a line ('#' starts a comment line); each
// entry stands for every bare use of that number of that kind in that file.
struct Allowed {
  std::string key;  // "kind file number"
  std::string reason;
};
std::vector<Allowed> Read_allow(const fs::path& path) {
  std::vector<Allowed> out;
  std::ifstream in(path);
  static const std::regex row(R"(^(item|keyword|task|function code) (\S+) (\d+) (.+)$)");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::smatch m;
    if (std::regex_match(line, m, row)) out.push_back({m[1].str() + " " + m[2].str() + " " + m[3].str(), m[4]});
    else out.push_back({"", line});
  }
  return out;
}

std::string Key_of(const std::string& finding) { return finding.substr(0, finding.find(" (line ")); }

TEST(BareIds, NoneOutsideTheAllowList) {
  const fs::path root = SOURCE_ROOT;
  const std::vector<Allowed> allow = Read_allow(root / "tests" / "layering" / "bare_ids_allow.txt");
  std::set<std::string> keys;
  for (const Allowed& a : allow) {
    EXPECT_FALSE(a.key.empty()) << "allow-list line not \"<kind> <file> <number> <reason>\": " << a.reason;
    keys.insert(a.key);
  }
  const std::vector<std::string> found = Scan(root);
  std::vector<std::string> bare;
  std::set<std::string> used;
  for (const std::string& f : found) {
    if (keys.count(Key_of(f))) used.insert(Key_of(f));
    else bare.push_back(f);
  }
  EXPECT_TRUE(bare.empty()) << "bare ids where their names belong (kind, file, number):\n" << Lines(bare);
  std::vector<std::string> stale;
  for (const Allowed& a : allow)
    if (!a.key.empty() && !used.count(a.key)) stale.push_back(a.key);
  EXPECT_TRUE(stale.empty()) << "allow-list entries that match nothing any more (remove them):\n" << Lines(stale);
}

// The scan finds what it is meant to find and nothing else: each kind's bare number in a case label,
// a comparison and the other bare forms, and none of them written by name, in a comment or text,
// outside the kind's files or its range.
TEST(BareIds, ScanNamesEachBareIdAndNothingElse) {
  const std::string item_file = R"(int f(const Xval_row* r, int id) {
  switch (id) {
    case 553: return 1;            // bare
    case XI_COND_NAME_NAME_DISPLAY: return 2;
  }
  switch (Xml_context.circuit_kind) { case 5: return 3; }  // not an item
  if (r->id == 1103 || id != XI_ALARM_NAME) return 4;      // 1103 bare
  return id == 0 ? 5 : 0;   // "id == 7" in a comment; 0 is no item
})";
  EXPECT_EQ(Bare_ids("xml/XVAL-TEST.cpp", item_file),
            (std::vector<std::string>{"item xml/XVAL-TEST.cpp 553 (line 3)", "item xml/XVAL-TEST.cpp 1103 (line 7)"}));
  EXPECT_TRUE(Bare_ids("xml/XFMT-TEST.cpp", item_file).empty()) << "items are compared in the catalogue's files";

  const std::string fc_file = R"(void g(Task_msg* msg, int fc) {
  switch (msg->function_code) {
    case 0x8005: break;
    case FC_PARAMS: case 828: break;
  }
  if (fc == 790 || msg->function_code != FC_TIME_SET || fc == 0) return;
  const char* t = "function_code == 805";
})";
  EXPECT_EQ(Bare_ids("remote/X.cpp", fc_file),
            (std::vector<std::string>{"function code remote/X.cpp 32773 (line 3)",
                                      "function code remote/X.cpp 828 (line 4)",
                                      "function code remote/X.cpp 790 (line 6)"}));

  const std::string task_file = R"(int h(int local, int dest_task) {
  switch (local) { case DBIF: case 201: return 1; case 7: return 2; }
  return dest_task == 244 || 200 != dest_task;
})";
  EXPECT_EQ(Bare_ids("kernel/X.cpp", task_file),
            (std::vector<std::string>{"task kernel/X.cpp 201 (line 2)", "task kernel/X.cpp 244 (line 3)",
                                      "task kernel/X.cpp 200 (line 3)"}));

  const std::string keyword_file = R"(constexpr int K_AUTH = 82;
int k(Xml_slots* slots) {
  if (Xml_slot_set(slots, Kw::acct) && Xml_slot_set(slots, 81)) return slots->slot[17].set;
  return 0;
})";
  EXPECT_EQ(Bare_ids("xml/XCMD-X.cpp", keyword_file),
            (std::vector<std::string>{"keyword xml/XCMD-X.cpp 82 (line 1)", "keyword xml/XCMD-X.cpp 81 (line 3)",
                                      "keyword xml/XCMD-X.cpp 17 (line 3)"}));
}
}  // namespace
