// The phrase table merge: a small base, update and table (phrases 1 to 3 of the program's table and
// an ID it does not know) give the new table and the log the tool documents; the stops of a table
// out of order, an update whose English differs from the base's and a language line the checker
// refuses in the base.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "kernel/KERN-PHRASE.h"
#include "service/SERVICE.h"
#include "tests/service/console_fixture.h"

namespace {

const std::string BOM = "\xEF\xBB\xBF";

class PhraseMerge : public Phrase_tools_fixture {
 protected:
  void Merge() {
    testing::internal::CaptureStdout();
    Merge_phrase_updates();
    out = testing::internal::GetCapturedStdout();
  }
};

// Phrase 1: the update changes the German text while the table changed the English one; phrase 2:
// the update empties the French text and leaves the Spanish one as in the base (the table's own
// Spanish text stays), and carries a Danish line with its continuation; phrase 3 is only in the
// table; FPH_NOT_THERE is a phrase the program does not know.
const std::string BASE = BOM + "// base\n\nFPH_CARET\nEng ^\nGer alt\n\nFPH_LEFTBRACE\nEng {\nFre x\nSpa y\n\n"
                               "FPH_NOT_THERE\nEng none\nGer eins\n\n";
const std::string UPDATE = BOM + "// update\n\nFPH_CARET\nEng ^\nGer neu\n\nFPH_LEFTBRACE\nEng {\nDan noget\n... mere\nFre\nSpa y\n\n"
                                 "FPH_NOT_THERE\nEng none\nGer zwei\n\n";
const std::string TABLE = BOM + "// table\n\nFPH_CARET\nEng ^^\nGer alt\n\nFPH_LEFTBRACE\nEng {\nFre x\nSpa y2\n\n"
                                "FPH_RIGHTBRACE\nEng }\nIta z\n// after\n";

TEST_F(PhraseMerge, AppliesTheUpdateToTheTable) {
  Write("phrases.bse", BASE);
  Write("phrases.upd", UPDATE);
  Write("phrases.tbl", TABLE);
  Merge();
  EXPECT_EQ(Read("phrases.new"), BOM + "// table\n\nFPH_CARET\nEng ^^\nGer neu\n\nFPH_LEFTBRACE\nEng {\nSpa y2\n\n"
                                       "FPH_RIGHTBRACE\nEng }\nIta z\n// after\n");
  const std::string summary =
      "\nMerged phrases.bse/upd to phrases.tbl/new.\nSee phrases.log for details.\nNumber of altered phrases in phrases.new:\n"
      "  Chi: 0\n  Cze: 0\n  Dut: 0\n  Fre: 1\n  Ger: 1\n  Hun: 0\n  Ita: 0\n  Pol: 0\n  Por: 0\n  Prt: 0\n  Rus: 0\n"
      "  Esp: 0\n  Spa: 0\n  Tur: 0\n";
  EXPECT_EQ(Read("phrases.log"),
            BOM + "(this file must begin with 3 UTF-8 indicator bytes: 0xEF 0xBB 0xBF)\n\n"
                  "\n*** FPH_NOT_THERE not in tbl, but Ger changed in upd ***\n*** bse: eins\n*** upd: zwei\n"
                  "\n*** Eng text differs, Foreign updated; verify FPH_CARET ***\n*** bse: ^\n*** tbl: ^^\n"
                  "Ger: chg FPH_CARET\n"
                  "Fre: chg FPH_LEFTBRACE\n"
                  "\n*** FPH_LEFTBRACE Fre blanked in upd, deleting tbl entry ***\n*** deleted from tbl: Fre x\n"
                  "\n******************\n" + summary);
  EXPECT_NE(out.find(summary), std::string::npos) << out;
  // The inputs stay as they were.
  EXPECT_EQ(Read("phrases.tbl"), TABLE);
  EXPECT_EQ(Read("phrases.upd"), UPDATE);
}

TEST_F(PhraseMerge, AddsATextWithPlainSymbols) {
  // A phrase the table has without German: the update adds it; its superscript two becomes a plain
  // '2' and its ordinal mark a degree sign.
  const std::string head = BOM + "// x\n\nFPH_CARET\nEng ^\n\nFPH_LEFTBRACE\nEng {\n\nFPH_RIGHTBRACE\nEng }\n";
  Write("phrases.bse", head + "\n");
  Write("phrases.upd", BOM + "// x\n\nFPH_RIGHTBRACE\nEng }\nGer m\xC2\xB2 5\xC2\xBA\n\n");
  Write("phrases.tbl", head);
  Merge();
  EXPECT_EQ(Read("phrases.new"), head + "Ger m2 5\xC2\xB0\n");
  EXPECT_NE(Read("phrases.log").find("Ger: add FPH_RIGHTBRACE\n"), std::string::npos);
}

TEST_F(PhraseMerge, StopsWithTheReason) {
  const struct {
    const char* what;
    std::string base, update, table, message;
  } cases[] = {
      {"table out of order", BASE, UPDATE,
       BOM + "// t\n\nFPH_CARET\nEng ^\n\nFPH_RIGHTBRACE\nEng }\n",
       "\nERROR: FPH_RIGHTBRACE in phrases.tbl is not in same order as in memory.\nTo merge, phrases.tbl must be exact file built into win740.exe\n"},
      {"English of the update differs from the base's", BASE,
       BOM + "// u\n\nFPH_CARET\nEng ^!\nGer neu\n\nFPH_LEFTBRACE\nEng {!\nFre z\n\n", TABLE,
       "\n2 ERRORS logged while reading phrases.bse\n"},
      {"a Danish line in the base", BOM + "// b\n\nFPH_CARET\nEng ^\nDan noget\n\n", UPDATE, TABLE,
       "\nERROR parsing phrases.bse, line 5:\nInvalid text at front of line\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("phrases.bse", c.base);
    Write("phrases.upd", c.update);
    Write("phrases.tbl", c.table);
    std::remove("phrases.new");
    Merge();
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_NE(Read("phrases.log").find(c.message), std::string::npos);
    EXPECT_EQ(out.find("Merged phrases.bse/upd"), std::string::npos);
  }
  // The table out of order stops at its first phrase out of order: what came before is written.
  Write("phrases.bse", BASE);
  Write("phrases.upd", UPDATE);
  Write("phrases.tbl", cases[0].table);
  Merge();
  EXPECT_EQ(Read("phrases.new"), BOM + "// t\n\nFPH_CARET\nEng ^\nGer neu\n\n");
}

TEST_F(PhraseMerge, MissingUpdateStopsBeforeTheLog) {
  Merge();
  EXPECT_NE(out.find("ERROR: could not open phrases.upd or ..\\mmi\\phrases.upd"), std::string::npos) << out;
  EXPECT_FALSE(std::ifstream("phrases.log").good());
}
}  // namespace
