// The developer tools of the session console: the phrase table converter from the older format.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/service/console_fixture.h"

namespace {
class DevTools : public Console_fixture {
 protected:
  static void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  // A written file's text with its line ends as LF (the file layer writes text files with CR LF).
  static std::string Read(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string t = s.str();
    t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    return t;
  }
};

const std::string BOM = "\xEF\xBB\xBF";
const std::string RULER = "// " + std::string(40, '*') + " \"....5...10...15...20...25...30...35.\\n\"";

TEST_F(DevTools, PhraseTableConvertsToTheTranslatorsSyntax) {
  Write("phrases.tbl", BOM +
                           "// header line\n"
                           "// another\n"
                           "\n"
                           "Eng FPH_A \"Hello\"\n"
                           "Ger FPH_A \"Hallo\"\n"
                           "Fre FPH_A \"Hello\"   // same as English\n"
                           "Jap FPH_A \"konnichiwa\"\n"
                           "\n"
                           "Eng FPH_B \"Only english\"\n"
                           "// kept after the phrase\n"
                           "\n"
                           "Eng FPH_C \"Line one\"\n"
                           "... \"line two\"\n"
                           "Spa FPH_C \"\\n\"\n"
                           "\n"
                           "Eng FPH_D \"Title\"\n" +
                           RULER + "\n"
                           "... \"short\" // note\n");
  testing::internal::CaptureStderr();  // the counts go to the diagnostic output
  ASSERT_TRUE(Run("PHRCONVERT")) << out;
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read("phrases.new"), BOM +
                                     "// header line\n"
                                     "// another\n"
                                     "\n"
                                     "FPH_A\n"
                                     "Eng Hello\n"
                                     "Chi\n"
                                     "Dut\n"
                                     "Fre // same as English\n"
                                     "Ger Hallo\n"
                                     "Por\n"
                                     "Spa\n"
                                     "\n"
                                     "FPH_B\n"
                                     "All Only english\n"
                                     "// kept after the phrase\n"
                                     "\n"
                                     "FPH_C\n"
                                     "Eng Line one\n"
                                     "... line two\n"
                                     "Chi\n"
                                     "Dut\n"
                                     "Fre\n"
                                     "Ger\n"
                                     "Por\n"
                                     "\n"
                                     "FPH_D\n"
                                     "All Title\n"
                                     "... short" +
                                     std::string(33, ' ') + "| // note\n");
  EXPECT_TRUE(Has("Converted phrases.tbl to phrases.new.\n")) << out;
  EXPECT_TRUE(Has("Eng         2             0              2\n")) << out;
  EXPECT_TRUE(Has("Ger         1             1              2\n")) << out;
  EXPECT_TRUE(Has("Fre         0             1              3\n")) << out;
  EXPECT_TRUE(Has("Jap   (deleted)\n")) << out;
}

TEST_F(DevTools, PhraseTableErrorsStopTheConversion) {
  const struct {
    std::string input;
    const char* message;
  } rows[] = {
      {"", "ERROR: Could not open phrases.tbl or ..\\mmi\\phrases.tbl"},
      {"Eng FPH_A \"x\"\n", "ERROR: 1st 3 bytes of phrases.tbl must be UTF8 signature EF BB BF"},
      {BOM + "//\nEng FPH_A \"x\"\nFre FPH_A \"y\"\nGer FPH_A \"z\"\n",
       "LANGUAGE SEQUENCE ERROR when reading file phrases.tbl\n   lang=Ger  id=FPH_A\n"
       "Aborting the creation of file phrases.new.\n"},
      {BOM + "//\nEng FPH_A \"x\"\nGer FPH_B \"z\"\n",
       "Phrase ID error when reading file phrases.tbl\n   Eng ID = FPH_A    Ger ID = FPH_B\n"},
      {BOM + "//\nEng FPH_A \"one line\"\n" + RULER + "\n", "...35.\\n comment problem when reading file phrases.tbl\n"},
      {BOM + "//\nEng FPH_A unquoted\n", "BAD PHRASE SYNTAX when reading file phrases.tbl\n   lang=Eng  id=FPH_A\n"},
      {BOM + "//\nEng FPH_" + std::string(40, 'X') + " \"x\"\n", "BAD PHRASE ID (too long) when reading file phrases.tbl\n"},
  };
  for (const auto& r : rows) {
    std::remove("phrases.tbl");
    if (!r.input.empty()) Write("phrases.tbl", r.input);
    EXPECT_FALSE(Run("PHRCONVERT")) << r.message;
    EXPECT_TRUE(Has(r.message)) << r.message << "\n---\n" << out;
  }
}
}  // namespace
