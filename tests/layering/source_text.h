#pragma once
// Small helpers of the tests that read the source tree.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace source_text {

inline std::string Read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The strings one per line, for a failure message.
inline std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}

}  // namespace source_text
