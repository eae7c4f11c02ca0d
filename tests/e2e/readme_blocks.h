// The fenced blocks of one section of README.md, as the README tests follow them.
#pragma once

#include <fstream>
#include <string>
#include <vector>
#include "tests/test_paths.h"

// The fenced blocks of the README section whose "## " heading holds `heading`, in order, each line
// without its indent.
inline std::vector<std::string> Readme_blocks(const std::string& heading) {
  std::ifstream f(std::string(SOURCE_ROOT) + "/README.md");
  std::vector<std::string> blocks;
  bool section = false, block = false;
  for (std::string line; std::getline(f, line);) {
    if (line.rfind("## ", 0) == 0) section = line.find(heading) != std::string::npos;
    if (!section) continue;
    const size_t start = line.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? "" : line.substr(start);
    if (text.rfind("```", 0) == 0) {
      block = !block;
      if (block) blocks.emplace_back();
    } else if (block) {
      blocks.back() += text + "\n";
    }
  }
  return blocks;
}
