// Line reader and tokenizer over texts and files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/KERNEL.h"
#include "port/PORT.h"

namespace {
std::string captured;
void Capture(const char* text) { captured += text; }

// Owns a Line_reader on the heap and feeds it from a text in memory; the handle -1 goes with a
// text, just as the file case below passes a handle and a null text.
struct Reader {
  std::unique_ptr<Line_reader> r = std::make_unique<Line_reader>();
  explicit Reader(const char* text, int mode = 0) {
    Init_line_reader(r.get(), -1, text);
    // Set after Init_line_reader, so that initialisation cannot undo the choice.
    r->source_mode = mode;
  }
  // Reads until Read_line returns 0 or less, so an error ends the list just as the end of input
  // does. The positive results are how many source lines were folded into each returned line, and
  // go to counts if the caller wants them.
  std::vector<std::string> Lines(std::vector<int>* counts = nullptr) {
    std::vector<std::string> out;
    int n;
    while ((n = Read_line(r.get())) > 0) {
      out.push_back(r->line);
      if (counts) counts->push_back(n);
    }
    return out;
  }
};
}  // namespace

TEST(LineReader, PlainLines) {
  Reader rd("a b\r\nc");
  EXPECT_EQ(rd.Lines(), (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(rd.r->line_count, 2);
}

TEST(LineReader, SourceModeComments) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::vector<int> counts;
  } cases[] = {
      {"keep this  // gone\nnext", {"keep this  ", "next"}, {1, 1}},
      {"a /* one\ntwo */ b\n", {"a  b"}, {2}},
      {"joined \\\nline\n", {"joined line"}, {2}},
      {"say \"http://x\" ok\n", {"say \"http://x\" ok"}, {1}},
      {"x // comment \\\ncontinued\ny\n", {"x ", "y"}, {2, 1}},
      {"a / b\n", {"a / b"}, {1}},
      {"end/", {"end/"}, {1}},
  };
  // The comment is removed but the blanks on both sides stay, hence two spaces in "a  b". A
  // backslash at the end of a // comment carries it on to the next line, so "continued" vanishes
  // and the count is 2.
  for (const Case& c : cases) {
    Reader rd(c.text, 1);
    std::vector<int> counts;
    EXPECT_EQ(rd.Lines(&counts), c.lines) << c.text;
    EXPECT_EQ(counts, c.counts) << c.text;
  }
}

TEST(LineReader, Tokens) {
  Reader rd("say \"two words\" x\n");
  ASSERT_EQ(Read_line(rd.r.get()), 1);
  EXPECT_STREQ(Next_token(rd.r.get()), "say");
  EXPECT_STREQ(Next_token(rd.r.get()), "\"two words\"");
  EXPECT_STREQ(Next_token(rd.r.get()), "x");
  EXPECT_STREQ(Next_token(rd.r.get()), "");
  Reader sp("a=b,c");
  // Each character listed here becomes a token of its own, even without blanks around it. It has
  // to be in place before the tokens are taken.
  std::strcpy(sp.r->specials, "=,");
  Read_line(sp.r.get());
  std::vector<std::string> toks;
  // The end of the line is an empty token, not a null pointer, so the loop tests the first
  // character.
  for (const char* t; *(t = Next_token(sp.r.get()));) toks.push_back(t);
  EXPECT_EQ(toks, (std::vector<std::string>{"a", "=", "b", ",", "c"}));
}

TEST(LineReader, LongLines) {
  Port_set_diag_sink(Capture);
  // 8095 characters is the longest line accepted; one more gives 0, the same result as the end of
  // input, and only the message tells them apart.
  std::string ok(8095, 'x');
  std::string too_long(8096, 'y');
  std::string text = ok + "\n" + too_long + "\n";
  Reader rd(text.c_str());
  EXPECT_EQ(Read_line(rd.r.get()), 1);
  EXPECT_EQ(std::string(rd.r->line).size(), 8095u);
  captured.clear();
  EXPECT_EQ(Read_line(rd.r.get()), 0);
  EXPECT_NE(captured.find("ERROR: Input Line is too long"), std::string::npos);
  Port_set_diag_sink(nullptr);
}

TEST(LineReader, ChunksJoinWithoutLoss) {
  std::string text;
  std::vector<std::string> expect;
  for (int i = 0; text.size() < 30000; ++i) {
    // The dots vary the line length from one line to the next, so line ends fall at shifting
    // offsets and a chunk border can hit different places in a line.
    std::string line = "line " + std::to_string(i) + std::string(i % 97, '.');
    expect.push_back(line);
    text += line + "\n";
  }
  Reader rd(text.c_str());
  EXPECT_EQ(rd.Lines(), expect);
  // The same through a file of the file layer.
  char tmpl[] = "/tmp/line_reader_XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so the template must be a writable
  // array.
  std::string dir = mkdtemp(tmpl);
  ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
  ASSERT_EQ(Write_whole_file(text.data(), "t.txt", 0, (int)text.size()), (int)text.size());
  auto r = std::make_unique<Line_reader>();
  Fs_handle h = Fs_open("t.txt", FS_O_RDONLY);
  Init_line_reader(r.get(), h, nullptr);
  std::vector<std::string> got;
  while (Read_line(r.get()) > 0) got.push_back(r->line);
  Fs_close(h);
  EXPECT_EQ(got, expect);
  (void)std::system(("rm -rf " + dir).c_str());
}
