// Phrase-file checker: what each line is, the converted texts and every fault message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/KERNEL.h"

namespace {

// Kept as a string of its own so that text can be joined to it at run time. Written inside one
// literal, a following letter such as the "a" of "any text" would be read as one more digit of the
// last hex escape.
const std::string SIG = "\xEF\xBB\xBF";

// A copy of what the checker left behind after the last line it was given. The strings are copied,
// not pointed to, because the state and the line buffer are used again after each line.
struct Check_run {
  int result = 0;       // result of the last line checked
  int line = 0;         // its line number
  std::string message;  // its message
  std::string text;     // its checked text
};

// Checks the lines in order (the signature line first) and stops at the first fault.
Check_run Check_lines(const std::vector<std::string>& lines, uint8_t order = 0, uint8_t update = 0) {
  // Static storage keeps its contents between calls, so the next line resets it. Without that
  // reset, the line number, the current phrase and the counts of one case would leak into the
  // next. The options are set after the reset, which would otherwise overwrite them.
  static Phrase_check st;
  st = Phrase_check{};
  st.order_option = order;
  st.update_option = update;
  Check_run run;
  std::vector<char> buf;
  for (const std::string& l : lines) {
    buf.assign(l.begin(), l.end());
    // The checker takes a writable, zero-terminated buffer, and assign() copies just the
    // characters of the line. Without this byte the end of the line would not be marked.
    buf.push_back(0);
    run.result = Check_phrase_file(&st, buf.data());
    run.line = st.line_number;
    run.message = st.message;
    // The text pointer may be null, and building a std::string from null is undefined, so null is
    // recorded as an empty text.
    run.text = st.text ? st.text : "";
    // Stopping here keeps the number and message of the faulty line; a further call would go on
    // with a state that has already failed.
    if (run.result < 0) break;
  }
  return run;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

struct Fault_case {
  const char* what;
  std::vector<std::string> lines;  // after the signature line
  // In the table below, -1 goes with the faults inside a comment and -2 with all the others.
  int result;
  std::string message;
};

TEST(PhraseCheck, FirstLineMustCarryTheSignature) {
  Check_run r = Check_lines({"FPH_A", "Eng a"});
  EXPECT_EQ(r.result, -2);
  EXPECT_EQ(r.line, 1);
  EXPECT_EQ(r.message, "1st 3 bytes must be UTF8 signature EF BB BF");
  r = Check_lines({SIG + "any text"});
  EXPECT_EQ(r.result, 0);
}

// The results tell the kinds apart: 0 for the lines before the first phrase, 1 for an ID, 2 for a
// translation or its continuation, and 3 for a blank or comment line after a phrase has begun. The
// twelve lines must give the twelve results in order.
TEST(PhraseCheck, LineKindsOfAWellFormedFile) {
  std::vector<std::string> lines = {SIG, "// a comment before the first phrase", "FPH_A", "Eng Open", "Spa Abierto",
                                    "", "MPH_B", "Eng first", "... second // note", "Ger erste", "... zweite", "// end"};
  static Phrase_check st;
  st = Phrase_check{};
  std::vector<int> results;
  std::vector<char> buf;
  for (const std::string& l : lines) {
    buf.assign(l.begin(), l.end());
    buf.push_back(0);
    results.push_back(Check_phrase_file(&st, buf.data()));
  }
  EXPECT_EQ(results, (std::vector<int>{0, 0, 1, 2, 2, 3, 1, 2, 2, 2, 2, 3})) << st.message;
  EXPECT_EQ(st.fph_count, 1);
  EXPECT_EQ(st.mph_count, 1);
  EXPECT_STREQ(st.previous_id, "MPH_B");
}

TEST(PhraseCheck, FaultMessages) {
  // Four characters of prefix plus 35 make 39, the longest ID accepted; the next one is a single
  // character longer and must fail.
  const std::string id39 = "FPH_" + Repeat('x', 35);
  const std::string id40 = "FPH_" + Repeat('x', 36);
  const std::vector<Fault_case> cases = {
      {"ID of 40 characters", {id40}, -2, "Phrase ID (" + id40 + ") exceeds 39 chars"},
      {"tab in column 4", {"FPH_A", "Eng\tx"}, -2, "Invalid whitespace char (9) in 4th column"},
      {"blank line after the ID", {"FPH_A", ""}, -2, "Line after FPH_A must be a translation"},
      {"ID right after a translation", {"FPH_A", "Eng a", "FPH_B"}, -2, "Line preceding FPH_B must be blank"},
      {"second English line", {"FPH_A", "Eng a", "Eng b"}, -2, "Unexpected English line (Eng)"},
      {"field phrase after a message phrase", {"FPH_A", "Eng a", "", "MPH_B", "Eng b", "", "FPH_C"}, -2,
       "FPH_.. ID found in MPH_.. section"},
      {"continuation outside a phrase", {"FPH_A", "Eng a", "", "... b"}, -2, "Unexpected '...' continuation line"},
      {"continuation of a field phrase", {"FPH_A", "Eng a", "... b"}, -2, "FPH_.. phrases cannot have more than 1 line"},
      {"text right after the dots", {"FPH_A", "Eng a", "", "MPH_B", "Eng a", "...b"}, -2,
       "Invalid character in column after '...'"},
      {"bar not on the final line", {"FPH_A", "Eng a", "", "MPH_B", "Eng a|", "... b"}, -2,
       "Eng '|' specifier is not on final line of phrase"},
      {"comment not on the final line", {"FPH_A", "Eng a", "", "MPH_B", "Eng a // note", "... b"}, -2,
       "Eng '//' comment is not on final line of phrase"},
      {"bar on a foreign line", {"FPH_A", "Eng a", "Spa b|"}, -2, "'|' is not allowed on a Foreign Language line"},
      {"text after the bar", {"FPH_A", "Eng a| b"}, -2, "Invalid text at end of line"},
      {"unknown tag", {"FPH_A", "Xyz a"}, -2, "Invalid text at front of line"},
      {"tag of four letters", {"FPH_A", "Engl a"}, -2, "Invalid text at front of line"},
      {"single slash", {"FPH_A", "Eng a", "", "/x"}, -2, "Invalid text at front of line: /x"},
      {"blank then text", {"FPH_A", " Eng a"}, -2, "Whitespace not allowed at front of line"},
      {"text after the ID", {"FPH_A junk"}, -2, "Unexpected text at end of FPH_A line"},
      {"language given twice", {"FPH_A", "Eng a", "Spa b", "Spa c"}, -2, "Foreign Lang (Spa) appears twice for this phrase"},
      {"foreign line after the end", {"FPH_A", "Eng a", "", "Spa b"}, -2, "Unexpected Foreign Language line (Spa)"},
      {"foreign line in the All section", {"FPH_A", "All a", "Spa b"}, -2, "Foreign Lang (Spa) not allowed in \"All\" section"},
      {"All after a normal field phrase", {"FPH_A", "Eng a", "", "FPH_B", "All b"}, -2,
       "FPH_.. 'All' phrases must come before all other phrases"},
      {"Eng after a message All phrase", {"FPH_A", "Eng a", "", "MPH_B", "All b", "", "MPH_C", "Eng c"}, -2,
       "MPH_.. 'Eng' phrases must be before MPH_.. 'All' phrases"},
      {"second foreign line of a one-line phrase", {"FPH_A", "Eng a", "", "MPH_B", "Eng b", "Spa c", "... d"}, -2,
       "This phrase must contain only 1 line"},
      {"line of 161 characters", {"FPH_A", "Eng " + Repeat('w', 161)}, -2, "Phrase exceeds maximum line width of 160 chars"},
      {"tab in a field phrase", {"FPH_A", "Eng a\tb"}, -2, "Invalid character (Tab not allowed)"},
      {"backquote first", {"FPH_A", "Eng `a"}, -2, "First character cannot be ` or | or ~"},
      {"bad UTF-8", {"FPH_A", "Eng a\xFF"}, -2, "Invalid character"},
      {"four-byte character", {"FPH_A", "Eng \xF0\x9F\x98\x80"}, -2, "Invalid character"},
      {"long comment", {"FPH_A", "Eng a", "", "//" + Repeat('c', 121)}, -1, "Comment exceeds maximum size of 120 chars"},
      {"tab in a comment", {"FPH_A", "Eng a", "", "//a\tb"}, -1, "In comment: Invalid character (Tab not allowed)"},
      {"unsupported Asian block", {"FPH_A", "Eng \xEA\xB0\x80"}, -2, "Unsupported Asian character"},
  };
  for (const Fault_case& c : cases) {
    std::vector<std::string> lines = {SIG};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    Check_run r = Check_lines(lines);
    EXPECT_EQ(r.result, c.result) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.line, static_cast<int>(lines.size())) << c.what;
  }
  Check_run ok = Check_lines({SIG, id39, "Eng a"});
  EXPECT_EQ(ok.result, 2) << ok.message;
}

// "Eng 1" and the continuations 2 to 20 make exactly 20 lines, which pass. The same vector with
// one more line is then checked again from the start.
TEST(PhraseCheck, TwentyOneLinesAreTooMany) {
  std::vector<std::string> lines = {SIG, "FPH_A", "Eng a", "", "MPH_B", "Eng 1"};
  for (int i = 2; i <= 20; ++i) lines.push_back("... " + std::to_string(i));
  EXPECT_EQ(Check_lines(lines).result, 2);
  lines.push_back("... 21");
  Check_run r = Check_lines(lines);
  EXPECT_EQ(r.result, -2);
  EXPECT_EQ(r.message, "Phrase exceeds maximum of 20 lines");
}

// The order is not that of the three-letter tags: Esp before Ger is faulted, while Ger before Esp
// passes. Without the option the first sequence is accepted too.
TEST(PhraseCheck, ForeignOrderOnlyWithTheOrderOption) {
  std::vector<std::string> esp_then_ger = {SIG, "FPH_A", "Eng a", "Esp b", "Ger c"};
  EXPECT_EQ(Check_lines(esp_then_ger).result, 2);
  Check_run r = Check_lines(esp_then_ger, 1);
  EXPECT_EQ(r.result, -2);
  EXPECT_EQ(r.message, "Foreign Lang (Ger) is not in alphabetical order");
  EXPECT_EQ(Check_lines({SIG, "FPH_A", "Eng a", "Ger c", "Esp b"}, 1).result, 2);
}

TEST(PhraseCheck, MessagePhraseSizeLimits) {
  // 160 + 161 + 161 + 27 = 509 characters with the line feeds of the continuations.
  auto lines_for = [](const std::string& id, int last) {
    return std::vector<std::string>{SIG, "FPH_A", "Eng a", "", id, "Eng " + Repeat('a', 160), "... " + Repeat('b', 160),
                                    "... " + Repeat('c', 160), "... " + Repeat('d', last)};
  };
  Check_run r = Check_lines(lines_for("MPH_X", 26));
  EXPECT_EQ(r.result, -2);
  EXPECT_EQ(r.message, "Phrase exceeds maximum size of 508 chars");
  EXPECT_EQ(Check_lines(lines_for("MPH_X", 25)).result, 2);
  EXPECT_EQ(Check_lines(lines_for("MPH_BIG_X", 26)).result, 2);
  // 160 + 3 * 161 = 643, and the next line adds a line feed and 56 characters to reach 700. One
  // more letter on that same line gives 701, just past the limit for IDs that begin with MPH_BIG_.
  auto big = lines_for("MPH_BIG_X", 160);  // 643
  big.push_back("... " + Repeat('e', 56));  // 700
  EXPECT_EQ(Check_lines(big).result, 2);
  big.back() += "e";  // 701
  r = Check_lines(big);
  EXPECT_EQ(r.result, -2);
  EXPECT_EQ(r.message, "MPH_BIG_.. phrase exceeds maximum size of 700 chars");
}

TEST(PhraseCheck, CentralEuropeanLetterInCzechAndFrench) {
  // The byte is looked up in char_info, so the test does not depend on where the table places the
  // letter. The -1 start makes the assertion below fail when no entry has U+010D.
  int ce_byte = -1;
  for (int b = 0; b < 256; ++b)
    if (char_info[b].unicode[2] == 0x010D) ce_byte = b;
  ASSERT_GT(ce_byte, 0x7F);
  Check_run r = Check_lines({SIG, "FPH_A", "Eng c", "Cze \xC4\x8D"});
  // The bytes C4 8D are the UTF-8 form of U+010D: (0x04 << 6) + 0x0D = 0x10D. Two input bytes
  // become one byte in the checked text. The same bytes under French become "?" and the line is
  // faulted.
  EXPECT_EQ(r.result, 2) << r.message;
  EXPECT_EQ(r.text, std::string(1, static_cast<char>(ce_byte)));
  r = Check_lines({SIG, "FPH_A", "Eng c", "Fre \xC4\x8D"});
  EXPECT_EQ(r.result, -2);
  EXPECT_EQ(r.text, "?");
  EXPECT_EQ(r.message, "Invalid alph0 char (French)");
}

TEST(PhraseCheck, SuperscriptTwoBecomesPlainDigitWhenNotAllowed) {
  // U+00B2 is not a letter of any language: French gets the plain digit without a message.
  char text[] = "m\xC2\xB2";
  char msg[200] = "";
  // The text is converted in place: three bytes, "m" plus the two of U+00B2, shrink to two, and
  // the new length is returned.
  int len = Check_phrase_chars(text, 6, 0, 0, msg, nullptr);
  EXPECT_EQ(len, 2);
  EXPECT_STREQ(text, "m2");
  EXPECT_STREQ(msg, "");
}

// The doubled backslashes put a real backslash and a letter into the line. A field phrase keeps
// both characters; a message phrase turns them into one line feed or tab.
TEST(PhraseCheck, BackslashEscapesOnlyInMessagePhrases) {
  Check_run r = Check_lines({SIG, "FPH_A", "Eng a\\nb"});
  EXPECT_EQ(r.result, 2);
  EXPECT_EQ(r.text, "a\\nb");
  EXPECT_EQ(r.message, "");
  r = Check_lines({SIG, "FPH_A", "Eng a", "", "MPH_B", "Eng a\\nb\\tc"});
  EXPECT_EQ(r.result, 2);
  EXPECT_EQ(r.text, "a\nb\tc");
}

TEST(PhraseCheck, WidthMarkCommentAndBlankPhrase) {
  static Phrase_check st;
  st = Phrase_check{};
  std::vector<std::string> lines = {SIG, "FPH_BLANK", "Eng|   // one blank", "", "FPH_A", "Eng Temp|    // width 4"};
  std::vector<char> buf;
  int result = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    buf.assign(lines[i].begin(), lines[i].end());
    buf.push_back(0);
    result = Check_phrase_file(&st, buf.data());
    // Looked at inside the loop because the later lines replace the text. A bar directly after the
    // tag yields a phrase of one blank, not an empty one.
    if (i == 2) { EXPECT_STREQ(st.text, " "); }
  }
  EXPECT_EQ(result, 2) << st.message;
  // The bar stands right after the four letters of "Temp", and neither it nor the blanks behind it
  // remain in the text. The comment keeps the blank that follows its slashes.
  EXPECT_EQ(st.width_mark, 4);
  EXPECT_STREQ(st.text, "Temp");
  EXPECT_STREQ(st.comment, " width 4");
  EXPECT_EQ(st.comment_column, 4);
}

// Without the option the comment line ends the phrase, so the Spanish line after it is a fault.
// With it the same line still belongs to FPH_A.
TEST(PhraseCheck, UpdateOptionContinuesThePreviousPhrase) {
  std::vector<std::string> lines = {SIG, "FPH_A", "Eng a", "// translated later", "Spa b"};
  EXPECT_EQ(Check_lines(lines).result, -2);
  Check_run r = Check_lines(lines, 0, 1);
  EXPECT_EQ(r.result, 2) << r.message;
  EXPECT_EQ(r.text, "b");
}

TEST(PhraseCheck, PlainCharacters) {
  const int pairs[][2] = {{170, 176}, {186, 176}, {173, '-'}, {178, '2'}, {179, '3'}, {180, '\''},
                          {185, '1'}, {215, 'x'}, {247, '/'}, {'A', 'A'}, {233, 233}};
  // Each pair is a character code and its expected plain form: 178 gives '2', while 'A' and 233
  // come back unchanged.
  for (auto& p : pairs) EXPECT_EQ(Plain_char_of(static_cast<uint8_t>(p[0])), p[1]) << p[0];
}

}  // namespace
