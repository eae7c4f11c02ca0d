// Settings-file access: defaults, round trips, kept lines, atomic rewrite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "port/PORT-PROFILE.h"
#include "tests/win/settings_folder_fixture.h"

namespace {
// Each test calls the settings-file readers and writers on VQA82.INI in the fixture's folder and
// checks what they return. Where layout matters, Write puts a hand-made file in place first and
// Read fetches the whole text back, so kept lines, blank lines and line ends are compared exactly.
// The tests count on no VQA82.INI being there until they make one.
class ProfileTest : public Settings_folder_fixture {
 protected:
  std::string Read(const char* name) {
    // A file that cannot be opened reads as empty text, so the comparison fails without stopping
    // the test.
    std::ifstream f(dir + "/" + name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // next Profile call.
  void Write(const char* name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
};

TEST_F(ProfileTest, MissingFileAndKeyReadAsDefault) {
  EXPECT_EQ(Profile_get_int("VQA82.INI", "Win 74", "h320", 10), 10);
  char out[16];
  // The result is the length copied without the terminator, 4 for "none".
  EXPECT_EQ(Profile_get_string("VQA82.INI", "Win 74", "LastFile", "none", out, sizeof out), 4);
  EXPECT_STREQ(out, "none");
}

TEST_F(ProfileTest, WriteThenReadRoundTripsAndCreatesSection) {
  ASSERT_EQ(Profile_write_int("VQA82.INI", "Win 74", "h320", 40), 1);
  ASSERT_EQ(Profile_write_int("VQA82.INI", "Win 74", "WatchOption", -1), 1);
  ASSERT_EQ(Profile_write_string("VQA82.INI", "Save and Load", "LastFile", "A.S74"), 1);
  EXPECT_EQ(Profile_get_int("VQA82.INI", "Win 74", "h320", 10), 40);
  EXPECT_EQ(Profile_get_int("VQA82.INI", "win 74", "H320", 10), 40);  // names ignore case
  EXPECT_EQ(Profile_get_int("VQA82.INI", "Win 74", "WatchOption", 0), -1);
  EXPECT_EQ(Read("VQA82.INI"),
            "[Win 74]\nh320=40\nWatchOption=-1\n\n[Save and Load]\nLastFile=A.S74\n");
  // A rewrite replaces the key's line in place.
  ASSERT_EQ(Profile_write_int("VQA82.INI", "Win 74", "H320", 12), 1);
  // The key is matched without regard to case, but the line takes the spelling of the latest call:
  // h320=40 becomes H320=12.
  EXPECT_EQ(Read("VQA82.INI"),
            "[Win 74]\nH320=12\nWatchOption=-1\n\n[Save and Load]\nLastFile=A.S74\n");
  EXPECT_EQ(access((dir + "/VQA82.INI.tmp").c_str(), F_OK), -1);  // no temporary left behind
}

TEST_F(ProfileTest, UnknownKeysCommentsAndOtherSectionsAreKept) {
  Write("VQA82.INI",
        "; hand-made\r\n[Win 74]\r\nFutureKey = abc\r\nh320=5\r\n\r\n[DefMap]\r\nx=3\r\n");
  ASSERT_EQ(Profile_write_int("VQA82.INI", "Win 74", "w320", 8), 1);
  // The new key goes after the last key of its section, before the blank line, and the rewrite
  // turns each CR LF into LF.
  EXPECT_EQ(Read("VQA82.INI"),
            "; hand-made\n[Win 74]\nFutureKey = abc\nh320=5\nw320=8\n\n[DefMap]\nx=3\n");
  EXPECT_EQ(Profile_get_int("VQA82.INI", "DefMap", "x", 0), 3);
  char out[8];
  Profile_get_string("VQA82.INI", "Win 74", "FutureKey", "", out, sizeof out);
  EXPECT_STREQ(out, "abc");
}

TEST_F(ProfileTest, ValuesReadLikeThePlatform) {
  Write("VQA82.INI", "[S]\na= 42xyz\nb=-7\nc=word\nd=\n");
  EXPECT_EQ(Profile_get_int("VQA82.INI", "S", "a", 1), 42);
  EXPECT_EQ(Profile_get_int("VQA82.INI", "S", "b", 1), -7);
  // A key that is present but holds no number reads as 0; the default 1 is only for a missing key.
  EXPECT_EQ(Profile_get_int("VQA82.INI", "S", "c", 1), 0);
  EXPECT_EQ(Profile_get_int("VQA82.INI", "S", "d", 1), 0);
  char small[4];
  Profile_get_string("VQA82.INI", "S", "c", "", small, sizeof small);
  EXPECT_STREQ(small, "wor");  // cut to the buffer
}

TEST_F(ProfileTest, RefusesTextsThatWouldBreakTheFile) {
  EXPECT_EQ(Profile_write_string("VQA82.INI", "S", "k=x", "1"), 0);
  // A line break in the value would start a line of its own, here a new section.
  EXPECT_EQ(Profile_write_string("VQA82.INI", "S", "k", "1\n[Evil]"), 0);
  EXPECT_EQ(access((dir + "/VQA82.INI").c_str(), F_OK), -1);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile) {
  Write("VQA82.INI", "[S]\na=1\n");
  // A folder where the temporary file should go makes the write fail.
  ASSERT_EQ(mkdir((dir + "/VQA82.INI.tmp").c_str(), 0755), 0);
  EXPECT_EQ(Profile_write_int("VQA82.INI", "S", "a", 2), 0);
  EXPECT_EQ(Read("VQA82.INI"), "[S]\na=1\n");
}
}  // namespace
