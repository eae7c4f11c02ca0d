// The database calls of one value or one record read one address word per dimension of the
// parameter after its number. A call that passes fewer makes the engine read words the caller never
// passed, so it reads or writes whatever element they happen to name. This test finds such calls in
// the source tree: a call naming a dictionary parameter (as itself or through DB_PN) with plain
// index words only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "tests/layering/source_text.h"
#include "tests/test_paths.h"

namespace {
namespace fs = std::filesystem;
using source_text::Lines;
using source_text::Read_file;

// Parameter name -> number of dimensions, from the dictionary table of root.
std::map<std::string, int> Dimension_counts(const fs::path& root) {
  std::map<std::string, int> dims;
  std::ifstream in(root / "data" / "dict" / "params.tsv");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, '\t');) f.push_back(c);
    if (f.size() < 4 || f[0].empty() || !std::isdigit(static_cast<unsigned char>(f[0][0]))) continue;
    dims[f[1]] = f[3].empty() || f[3] == "-" ? 0 : int(std::count(f[3].begin(), f[3].end(), ',')) + 1;
  }
  return dims;
}

// The top-level arguments of the call whose '(' ends just before `from`, trimmed.
std::vector<std::string> Arguments(const std::string& src, size_t from) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (size_t i = from; i < src.size() && i < from + 400; ++i) {
    const char ch = src[i];
    if (ch == '(' || ch == '[' || ch == '{') ++depth;
    if (ch == ')' || ch == ']' || ch == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (ch == ',' && depth == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  out.push_back(cur);
  for (std::string& a : out) {
    a.erase(0, a.find_first_not_of(" \t\r\n"));
    a.erase(a.find_last_not_of(" \t\r\n") + 1);
  }
  return out;
}

bool Word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "file:line: call parameter: words N, dimensions M" for each short call in the module folders
// and tests of root.
std::vector<std::string> Short_calls(const fs::path& root) {
  // The position of the parameter number among each call's arguments: the engine's entries and
  // the functions that hand their address words on to it. The write door's element of plain
  // indexes (Write_elem_indexes) names its count of words after the number.
  static const std::pair<const char*, int> calls[] = {
      {"Db_getval", 0},   {"Db_getfval", 0},        {"Get_mmi_float", 0},      {"Db_gets", 1},
      {"Db_putval", 1},   {"Gl_putval", 1},         {"Db_putfval", 1},         {"Gl_putfval", 1},
      {"Db_forceval", 1}, {"Db_puts", 1},           {"Gl_puts", 1},            {"Db_geta", 1},
      {"Db_puta", 1},     {"Gl_puta", 1},           {"Put_display_float", 1},  {"Db_elem_range", 1},
      {"Db_dims_begin", 2}, {"Db_get_bdpt", 1},     {"Db_checkbp", 0},         {"Db_get_units", 1},
      {"Odp_update", 1},  {"Pnum_units_code", 1},   {"Line_get_display_value", 1},
      {"Write_elem_indexes", 0}};
  // Words that address by a list, a board point, all elements or a range, or pass an argument
  // list on: their count is not one word per dimension.
  static const std::regex special(
      R"(\b(DIMLIST|LDIMLIST|BPINDEX|BPLIST|BPILIST|ALL|RANGE)\b|\.\.\.|va_|\bap\b)");
  static const std::regex db_pn(R"(DB_PN\((\w+)\))");
  static const char* const folders[] = {"port",    "flash", "kernel",  "Database", "devices", "alarms",
                                        "history", "control", "actions", "Mmi",    "remote",  "xml",
                                        "http",    "service", "win",     "program", "tests"};
  const std::map<std::string, int> dims = Dimension_counts(root);
  std::vector<std::string> found;
  for (const char* folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (auto it = fs::recursive_directory_iterator(root / folder); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "node_modules") it.disable_recursion_pending();
      const std::string ext = it->path().extension().string();
      if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string src = Read_file(it->path());
      for (const auto& [name, at] : calls) {
        const size_t len = std::string(name).size();
        for (size_t pos = src.find(name); pos != std::string::npos; pos = src.find(name, pos + len)) {
          if ((pos > 0 && Word_char(src[pos - 1])) || src.compare(pos + len, 1, "(") != 0) continue;
          const std::vector<std::string> args = Arguments(src, pos + len + 1);
          if (int(args.size()) <= at) continue;
          std::string param = args[size_t(at)];
          std::smatch m;
          if (std::regex_match(param, m, db_pn)) param = m[1].str();
          const auto d = dims.find(param);
          if (d == dims.end()) continue;
          int words = int(args.size()) - at - 1;
          bool plain = true;
          if (std::string(name) == "Write_elem_indexes") {
            // (pnum, n, i1, i2, i3): n words, when written as a number.
            if (args.size() < 2 || args[1].empty() || !std::all_of(args[1].begin(), args[1].end(), ::isdigit)) continue;
            words = std::stoi(args[1]);
          }
          for (size_t i = size_t(at) + 1; i < args.size(); ++i) plain = plain && !std::regex_search(args[i], special);
          if (!plain || words >= d->second) continue;
          const long line = std::count(src.begin(), src.begin() + long(pos), '\n') + 1;
          found.push_back(fs::relative(it->path(), root).string() + ":" + std::to_string(line) + ": " + name + " " +
                          param + ": words " + std::to_string(words) + ", dimensions " + std::to_string(d->second));
        }
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(AddressWords, EveryScalarCallPassesAWordPerDimension) {
  const std::vector<std::string> found = Short_calls(SOURCE_ROOT);
  EXPECT_TRUE(found.empty()) << "calls with fewer address words than the parameter has dimensions:\n"
                             << Lines(found);
}

// The scan finds what it is meant to: a small tree whose dictionary has parameters of none, one
// and two dimensions, with short calls and calls that are right (enough words, lists, ranges,
// nested calls, unknown names).
TEST(AddressWords, ScanNamesEachShortCallAndNothingElse) {
  const fs::path root = fs::temp_directory_path() / ("address_words_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data" / "dict");
  fs::create_directories(root / "Mmi" / "sub");
  std::ofstream(root / "data" / "dict" / "params.tsv") << "#pnum\tname\ttype\tdims\n"
                                                          "1000\tp_none\tBYTE\t-\n"
                                                          "1001\tp_one\tBYTE\tAH\n"
                                                          "1002\tp_two\tBYTE\tRK,FN\n";
  std::ofstream(root / "Mmi" / "sub" / "A.cpp")
      << "int a = Db_getval(p_none) + Db_getval(p_one, 1) + Db_getval(p_two, 1, 2);\n"
         "int b = Db_getval(p_two, f(1, 2));\n"
         "void c() {\n"
         "  Gl_putval(Db_getval(p_one), p_two, Db_getval(p_none), 1);\n"
         "  Db_puts(\"x\", DB_PN(p_one));\n"
         "  Db_putval(0, p_two, DIMLIST, cur_dim);\n"
         "  Db_putval(0, p_two, RANGE, 1, 2);\n"
         "  My_Db_getval(p_two);\n"
         "  Db_getval(p_other);\n"
         "}\n"
         "void d() {\n"
         "  Get_mmi_float(p_two, 1);\n"
         "  Put_display_float(2.5, p_one);\n"
         "  Db_get_bdpt(&bp, p_two, 1, 2);\n"
         "  Db_checkbp(p_two, DIMLIST, cur_dim);\n"
         "  Write_elem_indexes(p_two, 1, a, b);\n"
         "  Write_elem_indexes(p_two, 2, a, b);\n"
         "  Write_elem_indexes(p_one, n, a);\n"
         "}\n";
  const std::vector<std::string> want = {"Mmi/sub/A.cpp:12: Get_mmi_float p_two: words 1, dimensions 2",
                                         "Mmi/sub/A.cpp:13: Put_display_float p_one: words 0, dimensions 1",
                                         "Mmi/sub/A.cpp:16: Write_elem_indexes p_two: words 1, dimensions 2",
                                         "Mmi/sub/A.cpp:2: Db_getval p_two: words 1, dimensions 2",
                                         "Mmi/sub/A.cpp:4: Db_getval p_one: words 0, dimensions 1",
                                         "Mmi/sub/A.cpp:5: Db_puts p_one: words 0, dimensions 1"};
  EXPECT_EQ(Short_calls(root), want);
  fs::remove_all(root);
}
}  // namespace
