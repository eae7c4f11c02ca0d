// The modules stand on each other in the order FW_MODULES of the top CMakeLists.txt gives, from the
// bottom: no source file of a module includes a header of a module above its own, and no module's
// CMakeLists.txt links a module above its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// The words of `set(FW_MODULES ...)` in the top CMakeLists.txt of root, in order.
std::vector<std::string> Module_order(const fs::path& root) {
  const std::string text = Read_file(root / "CMakeLists.txt");
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(set\(FW_MODULES([^)]*)\))"))) return {};
  std::vector<std::string> order;
  std::istringstream words(m[1].str());
  for (std::string w; words >> w;) order.push_back(w);
  return order;
}

int Position(const std::vector<std::string>& order, const std::string& module) {
  const auto it = std::find(order.begin(), order.end(), module);
  return it == order.end() ? -1 : int(it - order.begin());
}

// The first folder of a line `#include "folder/..."` (blanks allowed around '#'), else "".
std::string Included_folder(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return "";
  const size_t end = line.find_first_of("/\"", i + 1);
  return end == std::string::npos || line[end] != '/' ? "" : line.substr(i + 1, end - i - 1);
}

// "file:line: text" for every #include "M/..." in a module's sources where M is a module above the
// file's own.
std::vector<std::string> Upward_includes(const fs::path& root, const std::vector<std::string>& order) {
  std::vector<std::string> found;
  for (size_t own = 0; own < order.size(); ++own) {
    const fs::path dir = root / order[own];
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::string folder = Included_folder(line);
        if (!folder.empty() && Position(order, folder) > int(own))
          found.push_back(fs::relative(e.path(), root).string() + ":" + std::to_string(n) + ": " + line);
      }
    }
  }
  return found;
}

// "module: uses M" for every module the fw_module(... USES ...) call of a module's CMakeLists.txt
// names that does not stand below it.
std::vector<std::string> Upward_links(const fs::path& root, const std::vector<std::string>& order) {
  std::vector<std::string> found;
  for (size_t own = 0; own < order.size(); ++own) {
    const std::string text = Read_file(root / order[own] / "CMakeLists.txt");
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"(fw_module\(\s*\w+([^)]*)\))"))) continue;
    std::istringstream words(m[1].str());
    bool uses = false;
    for (std::string w; words >> w;) {
      if (w == "USES" || w == "SOURCES") {
        uses = w == "USES";
        continue;
      }
      if (uses && Position(order, w) >= int(own)) found.push_back(order[own] + ": uses " + w);
    }
  }
  return found;
}

TEST(ModuleOrder, NoSourceIncludesAHeaderOfAModuleAboveItsOwn) {
  const fs::path root = SOURCE_ROOT;
  const std::vector<std::string> order = Module_order(root);
  ASSERT_GE(order.size(), 15u) << "FW_MODULES not found in CMakeLists.txt";
  for (const std::string& m : order) EXPECT_TRUE(fs::is_directory(root / m)) << m;
  const std::vector<std::string> up = Upward_includes(root, order);
  EXPECT_TRUE(up.empty()) << "includes of a module above the file's own:\n" << Lines(up);
}

TEST(ModuleOrder, NoModuleLinksAModuleAboveItsOwn) {
  const fs::path root = SOURCE_ROOT;
  const std::vector<std::string> order = Module_order(root);
  ASSERT_FALSE(order.empty());
  const std::vector<std::string> up = Upward_links(root, order);
  EXPECT_TRUE(up.empty()) << Lines(up);
}

// The checks find what they are meant to find: a small tree with one include and one link the
// wrong way, and the same includes the right way.
TEST(ModuleOrder, ChecksNameTheUpwardIncludeAndLink) {
  const fs::path root = fs::temp_directory_path() / ("module_order_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "low" / "sub");
  fs::create_directories(root / "high");
  std::ofstream(root / "CMakeLists.txt") << "set(FW_MODULES low\n    high)\n";
  std::ofstream(root / "low" / "CMakeLists.txt") << "fw_module(low USES high)\n";
  std::ofstream(root / "high" / "CMakeLists.txt") << "fw_module(high USES low SOURCES x.cpp)\n";
  std::ofstream(root / "low" / "LOW.h") << "#pragma once\n#include \"low/OTHER.h\"\n";
  std::ofstream(root / "low" / "sub" / "DEEP.cpp") << "// a file\n#include <vector>\n  #include \"high/HIGH.h\"\n";
  std::ofstream(root / "high" / "HIGH.cpp") << "#include \"low/LOW.h\"\n#include \"tests/x.h\"\n";

  const std::vector<std::string> order = Module_order(root);
  ASSERT_EQ(order, (std::vector<std::string>{"low", "high"}));
  EXPECT_EQ(Upward_includes(root, order),
            (std::vector<std::string>{"low/sub/DEEP.cpp:3:   #include \"high/HIGH.h\""}));
  EXPECT_EQ(Upward_links(root, order), (std::vector<std::string>{"low: uses high"}));
  fs::remove_all(root);
}
}  // namespace
