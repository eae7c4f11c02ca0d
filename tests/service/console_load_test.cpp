// LOAD name at the console: a file that cannot load is said at once and nothing restarts (a name
// that is no state file's, a missing file, a damaged one, a networked unit); LOAD alone, the
// start-up line's word, does nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Database/WIN-STATE.h"
#include "port/WIN-SERVICES.h"
#include "service/SERVICE.h"
#include "tests/service/console_fixture.h"

namespace {
class ConsoleLoad : public Console_fixture {
 protected:
  void TearDown() override {
    Console_set_run_mode(74);
    Console_fixture::TearDown();
  }
};

TEST_F(ConsoleLoad, FilesThatCannotLoadAreSaidAndNothingRestarts) {
  // A file whose check record does not match its contents.
  std::vector<uint8_t> bad = {'d', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0};
  const uint8_t rec[] = {'C', 'K', '7', '4', 0, 0, 0, 1, '4', '7', 'K', 'C'};
  bad.insert(bad.end(), rec, rec + sizeof rec);
  {
    std::ofstream f("DAMAGED.S74", std::ios::binary);
    f.write(reinterpret_cast<const char*>(bad.data()), std::streamsize(bad.size()));
  }
  load_fname12[0] = 0;
  struct Case {
    const char* line;
    bool ok;
    const char* says;
  } cases[] = {
      {"LOAD", true, ""},
      {"LOAD abcdefghi.s74", false, "Cannot LOAD file: abcdefghi.s74\n"},
      {"LOAD notes.txt", false, "Cannot LOAD file: notes.txt\n"},
      {"LOAD missing", false, "Cannot LOAD file: MISSING.S74\n"},
      {"load damaged.s74", false, "LOAD DAMAGED.S74: its check does not match its contents (the file is damaged); nothing loaded\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.ok) << c.line;
    if (c.says[0]) EXPECT_TRUE(Has(c.says)) << c.line << "\n" << out;
    else EXPECT_EQ(out, "") << c.line;
    EXPECT_STREQ(load_fname12, "") << c.line;
  }
  Console_set_run_mode(82);
  EXPECT_FALSE(Run("LOAD damaged"));
  EXPECT_TRUE(Has("LOAD damaged: a networked unit takes its database from its controller; nothing loaded\n")) << out;
}
}  // namespace
