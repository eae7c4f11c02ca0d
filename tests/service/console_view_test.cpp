// The View Output buffer: append, positioned write and cut rules of Term_printf, and the VIEW,
// VIEWSTR and VIEWNUM commands.
#include <gtest/gtest.h>

#include <string>

#include "kernel/KERN-TASK.h"
#include "service/SERVICE.h"
#include "win/WIN-DEV.h"

namespace {
std::string View() { return std::string(alt_view_buf, (size_t)alt_view_len); }
void Set_view(const std::string& s) {
  alt_view_len = 0;
  alt_view_buf[0] = 0;
  Term_printf(0, 0, "%s", s.c_str());
}

struct Term_case {
  const char* name;
  const char* before;
  int line, column;
  const char* text;
  const char* after;
};
const Term_case term_cases[] = {
    {"append", "abc", 0, 0, "def", "abcdef"},
    {"write on empty buffer adds lines and blanks", "", 3, 5, "X", "\n\n    X"},
    {"write overwrites inside a line", "l1\nl2\nabcdefgh", 3, 5, "X", "l1\nl2\nabcdXfgh"},
    {"write past a line's end inserts before its LF", "ab\ncd", 1, 1, "uvwxyz", "uvwxyz\ncd"},
    {"cut then write", "abc\ndefgh\nij", -2, -3, "Z", "abc\ndeZ"},
    {"cut with empty text empties", "abc\ndef", -1, -1, "", ""},
    {"cut fills missing columns with blanks", "ab\ncd", -1, -5, "", "ab  "},
    {"line 0 column 5 does nothing", "abc", 0, 5, "X", "abc"},
    {"positive line negative column does nothing", "abc", 1, -1, "X", "abc"},
    {"empty text writes nothing", "abc", 2, 2, "", "abc"},
    {"text LF goes to the next line at the same column", "aaaa\nbbbb\ncccc", 1, 2, "X\nY",
     "aXaa\nbYbb\ncccc"},
    {"text LF at the buffer end adds a line", "aaaa", 1, 3, "X\nY", "aaXa\n  Y"},
};

TEST(TermPrintf, CanvasRules) {
  for (const Term_case& c : term_cases) {
    Set_view(c.before);
    Term_printf(c.line, c.column, "%s", c.text);
    EXPECT_EQ(View(), c.after) << c.name;
    EXPECT_EQ(alt_view_buf[alt_view_len], 0) << c.name;
  }
}

TEST(TermPrintf, AppendIsBoundedPerCallAndByTheBuffer) {
  Set_view("");
  std::string big(3000, 'x');
  Term_printf(0, 0, "%s", big.c_str());
  EXPECT_EQ(alt_view_len, 2000);
  Set_view("");
  std::string chunk(2000, 'y');
  for (int i = 0; i < 9; ++i) Term_printf(0, 0, "%s", chunk.c_str());
  Term_printf(0, 0, "%s", std::string(1999, 'z').c_str());
  EXPECT_EQ(alt_view_len, 19999);
  Term_printf(0, 0, "%s", "12345");
  EXPECT_EQ(alt_view_len, 20000);
  EXPECT_EQ(alt_view_buf[19999], '1');
  Term_printf(0, 0, "%s", "more");  // a full buffer takes nothing
  EXPECT_EQ(alt_view_len, 20000);
  // Positioned writes on a full buffer overwrite but add nothing.
  Term_printf(1, 1, "%s", "AB");
  EXPECT_EQ(alt_view_len, 20000);
  EXPECT_EQ(alt_view_buf[0], 'A');
  Term_printf(5, 1, "%s", "Q");  // line 5 does not exist and cannot be added
  EXPECT_EQ(alt_view_len, 20000);
  EXPECT_EQ(alt_view_buf[20000], 0);
}

TEST(TermPrintf, FormatsExpandIntoTheLineBuffer) {
  Set_view("");
  Term_printf(0, 0, "FIX p=%d v=%d\n", 4828, 7);
  EXPECT_EQ(View(), "FIX p=4828 v=7\n");
  Set_view("");
  Reset_help_cursors();  // the kernel's start-up reset empties the buffer
  Term_printf(0, 0, "%s", "new");
  EXPECT_EQ(View(), "new");
}

class ViewCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    Ini_records[INI_PRINTF_SCRN].value = 1;
    Ini_records[INI_PRINTF_FILE].value = 0;
    Set_view("");
  }
  bool Run(const char* text, std::string& out) {
    testing::internal::CaptureStdout();
    bool ok = Run_command_text(BOX_SESSION, text);
    out = testing::internal::GetCapturedStdout();
    return ok;
  }
};

TEST_F(ViewCommands, ViewstrAndViewnumWritePositioned) {
  std::string out;
  ASSERT_TRUE(Run("VIEWSTR 2 3 >%s<_| hello_world", out));
  EXPECT_EQ(View(), "\n  >hello world< \n  ");
  ASSERT_TRUE(Run("VIEWNUM 0 0 |n=%05d 42", out));
  EXPECT_EQ(View(), "\n  >hello world< \n  \nn=00042");
  ASSERT_TRUE(Run("VIEWSTR -2 -1", out));  // cut at line 2: keeps the first line
  EXPECT_EQ(View(), "\n");
}

TEST_F(ViewCommands, SyntaxAndUnsafeFormatsAreRefused) {
  std::string out;
  EXPECT_FALSE(Run("VIEWNUM x 1 %d 5", out));
  EXPECT_NE(out.find("VIEWNUM row col fmtstr [int] ('_'=>' ', '|'=>'\\n')"), std::string::npos);
  EXPECT_FALSE(Run("VIEWSTR 1 1 %s%s a", out));  // two conversions for one argument
  EXPECT_FALSE(Run("VIEWNUM 1 1 %s 5", out));    // a text conversion for an integer
  EXPECT_FALSE(Run("VIEWNUM 1 1 %n 5", out));
  EXPECT_FALSE(Run("VIEWSTR 1 1 %*s a", out));
  EXPECT_EQ(View(), "");
}

TEST_F(ViewCommands, ViewPrintsTheBufferFromAnOffset) {
  Term_printf(0, 0, "%s", "0123456789\n");
  std::string out;
  ASSERT_TRUE(Run("VIEW 4", out));
  std::string rule(37, '-');
  EXPECT_EQ(out, rule + "\nView Buffer, starting at offset 4\n" +
                     "len      = 11\nstrlen() = 11\n" + rule + "\n456789\n" + rule + "\n")
      << out;
  ASSERT_TRUE(Run("VIEW -3", out));
  EXPECT_NE(out.find("starting at offset 0\n"), std::string::npos);
  ASSERT_TRUE(Run("VIEW 50", out));
  EXPECT_EQ(out.find("0123"), std::string::npos);
}
}  // namespace
