// The modules below the shell reach it only through the kernel's debug output and the port
// services: no source file of theirs includes a header of the shell, the console or a module above.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include "tests/test_paths.h"

namespace {
TEST(Layering, LowerModulesIncludeNoShellHeader) {
  int files = 0;
  for (const char* module : {"Database", "kernel", "flash", "port"}) {
    for (const auto& e : std::filesystem::directory_iterator(std::string(SOURCE_ROOT) + "/" + module)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++files;
      std::ifstream in(e.path());
      std::string line;
      int n = 0;
      while (std::getline(in, line)) {
        ++n;
        if (line.rfind("#include \"", 0) != 0) continue;
        for (const char* upper : {"win/", "service/"})
          EXPECT_EQ(line.find(upper), std::string::npos) << e.path().string() << ":" << n << ": " << line;
      }
    }
  }
  EXPECT_GT(files, 50);
}
}  // namespace
