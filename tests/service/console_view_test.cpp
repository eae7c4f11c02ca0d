// The View Output buffer: append, positioned write and cut rules of Term_printf, and the VIEW,
// VIEWSTR and VIEWNUM commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kernel/KERN-TASK.h"
#include "service/SERVICE.h"
#include "win/WIN-DEV.h"

namespace {
std::string View() { return std::string(alt_view_buf, (size_t)alt_view_len); }
// Empties the buffer by hand and then appends through Term_printf itself, so a starting text falls
// under the append limit of 2000 characters a call; the texts used here stay far below it.
void Set_view(const std::string& s) {
  alt_view_len = 0;
  alt_view_buf[0] = 0;
  Term_printf(0, 0, "%s", s.c_str());
}

// One canvas operation: before is loaded, text is written at line and column, and after is the
// whole expected buffer. Lines and columns count from 1; 0, 0 appends, and two negative numbers
// cut the buffer at that position before writing.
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

// Two limits meet here: one append adds at most 2000 characters, and the buffer holds 20000 with
// the terminator behind them.
TEST(TermPrintf, AppendIsBoundedPerCallAndByTheBuffer) {
  Set_view("");
  std::string big(3000, 'x');
  Term_printf(0, 0, "%s", big.c_str());
  EXPECT_EQ(alt_view_len, 2000);
  Set_view("");
  std::string chunk(2000, 'y');
  // Nine chunks give 18000 characters and the 1999 that follow make 19999, which leaves room for
  // one: of "12345" just the 1 is stored.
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
  // Ten digits and an LF make the length 11, and offset 4 leaves "456789". A negative offset
  // counts as 0, and one beyond the end prints none of the text.
  Term_printf(0, 0, "%s", "0123456789\n");
  std::string out;
  ASSERT_TRUE(Run("VIEW 4", out));
  const std::string rule(37, '-');
  std::string want = rule;
  want.append("\nView Buffer, starting at offset 4\nlen      = 11\nstrlen() = 11\n").append(rule);
  want.append("\n456789\n").append(rule).append("\n");
  EXPECT_EQ(out, want) << out;
  ASSERT_TRUE(Run("VIEW -3", out));
  EXPECT_NE(out.find("starting at offset 0\n"), std::string::npos);
  ASSERT_TRUE(Run("VIEW 50", out));
  EXPECT_EQ(out.find("0123"), std::string::npos);
}
}  // namespace

namespace {
// A simple model of the canvas rules, checked against Term_printf on random operations.
std::string Model_write(std::string b, int line, int column, const std::string& text, bool cut) {
  const size_t max = ALT_VIEW_MAX;
  // Adds as much of s as still fits and returns that count; a count below the request tells the
  // caller that the buffer is full and the operation ends there.
  auto insert = [&](size_t pos, const std::string& s) -> size_t {
    size_t n = std::min(s.size(), max - b.size());
    b.insert(pos, s.substr(0, n));
    return n;
  };
  size_t pos = 0;
  for (int n = 1; n < line; ++n) {
    size_t lf = b.find('\n', pos);
    if (lf != std::string::npos) {
      pos = lf + 1;
      continue;
    }
    size_t missing = (size_t)(line - n);
    if (insert(b.size(), std::string(missing, '\n')) < missing) return b;
    pos = b.size();
    break;
  }
  if (cut) {
    int k = 0;
    while (k < column - 1 && pos < b.size() && b[pos] != '\n') ++pos, ++k;
    b.resize(pos);
    // k is the number of columns the line really has before the cut: "ab" cut at column 5 stops at
    // k = 2 and gets 4 - 2 = 2 blanks.
    insert(b.size(), std::string((size_t)(column - 1 - k), ' '));
    if (text.empty()) return b;
    // The text is then written at line, column: the line start is found again.
    return Model_write(b, line, column, text, false);
  }
  size_t t = 0;
  for (;;) {
    int k = 0;
    while (k < column - 1 && pos < b.size() && b[pos] != '\n') ++pos, ++k;
    if (k < column - 1) {
      size_t need = (size_t)(column - 1 - k);
      size_t got = insert(pos, std::string(need, ' '));
      pos += got;
      if (got < need) return b;
    }
    while (t < text.size() && text[t] != '\n') {
      if (pos < b.size() && b[pos] != '\n') {
        b[pos++] = text[t++];
      } else {
        if (insert(pos, std::string(1, text[t])) == 0) return b;
        ++pos, ++t;
      }
    }
    if (t >= text.size()) return b;
    // An LF in the text leaves the rest of the current line alone: pos runs to the line's end, and
    // the next round looks for the same column on the following line.
    ++t;
    while (pos < b.size() && b[pos] != '\n') ++pos;
    if (pos < b.size()) {
      ++pos;
    } else {
      if (insert(b.size(), "\n") == 0) return b;
      pos = b.size();
    }
  }
}

TEST(TermPrintf, RandomOperationsKeepTheBufferSound) {
  Set_view("");
  std::string model;
  uint32_t seed = 12345;
  auto rnd = [&](uint32_t n) {
    // A fixed seed makes a failing step repeatable. The shift drops the low bits, which have short
    // periods in a generator modulo 2 to the 32.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 3000; ++step) {
    std::string text;
    size_t len = rnd(4) == 0 ? rnd(2500) : rnd(12);
    for (size_t i = 0; i < len; ++i) text += rnd(6) == 0 ? '\n' : (char)('a' + rnd(26));
    int form = (int)rnd(10);
    int line = 1 + (int)rnd(30), column = 1 + (int)rnd(30);
    if (form < 5) {
      Term_printf(0, 0, "%s", text.c_str());
      if (!text.empty()) {
        size_t n = std::min({text.size(), (size_t)2000, (size_t)ALT_VIEW_MAX - model.size()});
        model += text.substr(0, n);
      }
    } else if (form < 9) {
      Term_printf(line, column, "%s", text.c_str());
      if (!text.empty()) model = Model_write(model, line, column, text, false);
    } else {
      Term_printf(-line, -column, "%s", text.c_str());
      // No test for an empty text here: a cut takes effect without one, while the two other forms
      // then leave the buffer as it is.
      model = Model_write(model, line, column, text, true);
    }
    ASSERT_LE(alt_view_len, ALT_VIEW_MAX);
    ASSERT_EQ(alt_view_buf[alt_view_len], 0);
    ASSERT_EQ(View(), model) << "step " << step;
    if (rnd(200) == 0) {
      Set_view("");
      model.clear();
    }
  }
}
}  // namespace
