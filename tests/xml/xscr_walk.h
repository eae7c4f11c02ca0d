// The registration walk of the configuration screens: which codes of each function kind (show-if
// test, label, value, enter and choice-list function, build hook) something uses, and the lists of
// the codes that may stay unused, each with its reason.
//
// A code is used when
//   - a row of a table of the catalogue names it (show-if, label, value, enter or choice-list slot),
//     or a table names it as its enable check or build hook (the catalogue as built, Scr_tables);
//   - a screen source that stores no lines names its code (a special list's builder installs the
//     enter function on the lines it adds, a handler compares a line's enter function with it);
//   - a screen source calls the function by name or hands it on (a show-if test built from other
//     tests, a value function that calls another, a field handler that asks a show-if test, a
//     builder's table of formatters).
// The function list and tables themselves (xml/screens/XSCR-FUNCS.inc, XSCR-FUNCS.cpp) and the code
// enums (xml/XSCR.h) do not count. Files that store lines (they define Menu_line arrays) count
// through the catalogue only, so a row in an array no table shows is no use.
//
// Allow-list files: one entry a line, "<kind> <function name> <reason>", kind one of show, label,
// value, enter, choice, hook; '#' starts a comment line; blank lines are skipped.
#pragma once
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "xml/screens/XSCR-IDS.h"

namespace xscr_walk {

constexpr int Kinds = 6;
inline const char* const Kind_names[Kinds] = {"show", "label", "value", "enter", "choice", "hook"};
inline const char* const Code_prefixes[Kinds] = {"SI_", "LB_", "VF_", "EF_", "IT_", "HK_"};

inline int Kind_of(const std::string& name) {
  for (int k = 0; k < Kinds; ++k)
    if (name == Kind_names[k]) return k;
  return -1;
}

// used[kind][code]: the code is used (code 0, "none", counts as used).
struct Use {
  std::vector<bool> used[Kinds];
  Use() {
    for (int k = 0; k < Kinds; ++k) {
      used[k].assign(size_t(Scr_function_count(k)), false);
      if (!used[k].empty()) used[k][0] = true;
    }
  }
  void Mark(int kind, unsigned code) {
    if (code < used[kind].size()) used[kind][code] = true;
  }
};

// Marks what the tables of the catalogue name: every row of a stored table, each table's enable
// check and build hook.
inline void Mark_rows(Use& use) {
  for (int i = 1; i <= Scr_table_count; ++i) {
    const Menu_table& t = Scr_tables[i];
    use.Mark(0, t.enable_check);
    use.Mark(5, t.build_hook);
    if (!t.lines) continue;
    for (int j = 0; j < t.count; ++j) {
      const Menu_line& l = t.lines[j];
      use.Mark(0, l.show_if);
      use.Mark(1, l.label_fn);
      use.Mark(2, l.value_fn);
      use.Mark(3, l.put_fn);
      use.Mark(4, l.item_fn);
    }
  }
}

// A source text with its comments and string literals blanked.
inline std::string Code_only(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out[i] == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      while (i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/')) {
        if (out[i] != '\n') out[i] = ' ';
        ++i;
      }
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
    } else if (out[i] == '"') {
      ++i;
      while (i < out.size() && out[i] != '"') {
        if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
        out[i++] = ' ';
      }
    } else if (out[i] == '\'' && i + 2 < out.size()) {
      // a character literal
      size_t j = i + 1;
      if (out[j] == '\\') ++j;
      if (j + 1 < out.size() && out[j + 1] == '\'') {
        for (size_t k = i + 1; k <= j; ++k) out[k] = ' ';
        i = j + 1;
      }
    }
  }
  return out;
}

inline bool Ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Does code hold the identifier word as a whole word at some position where pred(pos) holds?
template <class Pred>
bool Has_word(const std::string& code, const std::string& word, Pred pred) {
  for (size_t p = code.find(word); p != std::string::npos; p = code.find(word, p + 1)) {
    if (p > 0 && Ident_char(code[p - 1])) continue;
    const size_t e = p + word.size();
    if (e < code.size() && Ident_char(code[e])) continue;
    if (pred(p, e)) return true;
  }
  return false;
}

// Is the word at [p, e) a reference to the function (a call, or the function handed on as a
// pointer) rather than its own declaration or definition (a return type at the start of the line
// before it and '(' after it)?
inline bool Is_reference(const std::string& code, size_t p, size_t e) {
  size_t q = e;
  while (q < code.size() && code[q] == ' ') ++q;
  if (q >= code.size() || code[q] != '(') return true;
  const size_t bol = code.rfind('\n', p) == std::string::npos ? 0 : code.rfind('\n', p) + 1;
  static const std::regex decl(R"(^\s*(static\s+|inline\s+|extern\s+)*(const\s+)?([A-Za-z_][A-Za-z_0-9]*)\s*\*?\s*$)");
  std::smatch m;
  const std::string before = code.substr(bol, p - bol);
  if (!std::regex_match(before, m, decl)) return true;
  const std::string word = m[3];
  return word == "return" || word == "else" || word == "do" || word == "case";
}

// Marks what the screen sources under root/xml name: code constants in files that store no lines,
// and references by name (calls, pointers handed on) in every file but the function tables.
inline void Mark_sources(Use& use, const std::string& root) {
  std::vector<std::string> texts;
  std::vector<bool> stores_lines;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root + "/xml")) {
    const std::string path = e.path().string();
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h" &&
                                 e.path().extension() != ".inc"))
      continue;
    if (name == "XSCR-FUNCS.cpp" || name == "XSCR-FUNCS.inc" || name == "XSCR.h") continue;
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    texts.push_back(Code_only(s.str()));
    static const std::regex lines_array(R"((extern\s+const|constexpr)\s+Menu_line\s+\w+\s*\[)");
    stores_lines.push_back(std::regex_search(texts.back(), lines_array));
  }
  for (int k = 0; k < Kinds; ++k) {
    for (unsigned c = 1; c < use.used[k].size(); ++c) {
      if (use.used[k][c]) continue;
      const std::string name = Scr_function_name(k, c);
      const std::string code = std::string(Code_prefixes[k]) + name;
      for (size_t f = 0; f < texts.size() && !use.used[k][c]; ++f) {
        const std::string& t = texts[f];
        if (!stores_lines[f] && Has_word(t, code, [](size_t, size_t) { return true; })) use.Mark(k, c);
        else if (Has_word(t, name, [&](size_t p, size_t e) { return Is_reference(t, p, e); })) use.Mark(k, c);
      }
    }
  }
}

// The whole walk.
inline Use Walk(const std::string& root) {
  Use use;
  Mark_rows(use);
  Mark_sources(use, root);
  return use;
}

// One allow-list entry.
struct Allowed {
  int kind = -1;
  std::string name, reason, file;
  int line = 0;
};

// The entries of an allow-list file; a line that is not "<kind> <name> <reason>" is returned with
// kind -1 (or an empty reason) for the caller to report.
inline std::vector<Allowed> Read_allow(const std::string& path) {
  std::vector<Allowed> out;
  std::ifstream in(path);
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    ++n;
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos || text[b] == '#') continue;
    std::istringstream s(text);
    std::string kind;
    Allowed a;
    s >> kind >> a.name;
    a.kind = Kind_of(kind);
    std::getline(s, a.reason);
    const size_t r = a.reason.find_first_not_of(" \t");
    a.reason = r == std::string::npos ? "" : a.reason.substr(r);
    a.file = path;
    a.line = n;
    out.push_back(a);
  }
  return out;
}

// The code of a function of a kind by its name, 0 when none.
inline unsigned Code_of(int kind, const std::string& name) {
  for (int c = 1; c < Scr_function_count(kind); ++c)
    if (name == Scr_function_name(kind, unsigned(c))) return unsigned(c);
  return 0;
}

}  // namespace xscr_walk
