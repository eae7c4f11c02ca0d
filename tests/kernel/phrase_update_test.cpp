// Text updates: the translator's file that replaces phrases of the languages other than English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-DATA.h"
#include "tests/kernel/phrase_test_util.h"

namespace {

// Runs the text-update reader on small files written into a temporary data directory and checks
// the phrases, change counts, diagnostics and status elements it leaves. The fixture loads an
// archive where English reads "e672" and Spanish "s672" for phrase 672, so a replaced text, a
// loaded text and a fall back to English can be told apart. A typical test calls Write, then
// Apply_text_updates, then reads a phrase by its number and language number. The phrase tables,
// counts and database rows are global, so the setup loads the archive afresh and the teardown puts
// the program's own phrases back.
const std::string SIG = "\xEF\xBB\xBF";

class PhraseUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the template must be a writable array,
    // not a string literal.
    char tmpl[] = "/tmp/phrase_update_XXXXXX";
    dir_ = mkdtemp(tmpl);
    ASSERT_EQ(Fs_set_data_dir(dir_.c_str()), 0);
    // Kept as a member so that a test can load the same archive a second time. Only languages 0
    // (English) and 1 (Spanish) get a file here.
    archive_ = std::make_unique<Test_archive>(std::map<std::string, std::string>{
        {"eng.lng", Lng_file("eng", Numbered_entries("e"))}, {"spa.lng", Lng_file("spa", Numbered_entries("s"))}});
    archive_->Load();
    // This version selects the file name tx02_244.upd, which Write uses; the two must change
    // together.
    text_update_version = 2244;
    current_screen.update = 0;
    Mmi_display_language = 0;
  }
  void TearDown() override {
    // Destroying the archive loads the program's own phrases again, so tests of other files do not
    // see "e672" texts.
    archive_.reset();
    std::string cmd = "rm -rf " + dir_;
    (void)!system(cmd.c_str());
  }
  // Writes the text-update file of version 2244 with the signature line first.
  void Write(const std::vector<std::string>& lines) {
    // Opening for output truncates, so a second Write in the same test replaces the first file.
    std::ofstream f(dir_ + "/tx02_244.upd", std::ios::binary);
    f << SIG << "text updates\n";
    for (const std::string& l : lines) f << l << "\n";
  }
  static std::string Id(unsigned phrase) { return std::string(phrase < PHRASE_FIRST_MPH ? "FPH_" : "MPH_") + Mmi_code_name(phrase); }

  std::string dir_;
  std::unique_ptr<Test_archive> archive_;
};

TEST_F(PhraseUpdate, SameTextChangesNothingAndUsesNoRoom) {
  Write({Id(672), "Eng e672", "Spa s672", ""});
  // Taken before the update: an unchanged pointer afterwards shows that an identical text is not
  // stored a second time.
  char* free_before = text_update_free;
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(672, 1), "s672");
  EXPECT_EQ(text_update_changes[1], 0);
  EXPECT_EQ(text_update_free, free_before);
}

TEST_F(PhraseUpdate, ChangedAndEmptyForeignLines) {
  Diag_capture diag;
  // In the checks below language 1 is "Spa" and language 3 is "Ger". Phrase 673 has a "Spa" line
  // without text, which is a change of its own kind.
  Write({Id(672), "Eng e672", "Spa Cerrado", "Ger Geschlossen", "", Id(673), "Eng e673", "Spa", ""});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(672, 1), "Cerrado");
  EXPECT_STREQ(Get_phrase_in_lang(672, 3), "Geschlossen");
  EXPECT_STREQ(Get_phrase_in_lang(673, 1), "e673");  // empty line: back to English
  // Both phrases count for Spanish: 672 got a new text and 673 went back to English.
  EXPECT_EQ(text_update_changes[1], 2);
  EXPECT_EQ(text_update_changes[3], 1);
  // Report in list order: German before Spanish (Americas).
  EXPECT_NE(Diag_capture::Text().find("Text Update changes:\n  Ger: 1\n  Spa: 2\n"), std::string::npos) << Diag_capture::Text();
  EXPECT_EQ(current_screen.update, 0);  // the display shows English
}

TEST_F(PhraseUpdate, EnglishLinesChangeNothing) {
  Diag_capture diag;
  // The English texts differ from the loaded "e672" and "e673" on purpose: they are accepted as
  // syntax but replace nothing and add to no count.
  Write({Id(672), "Eng Shut", "", Id(673), "Eng Other", ""});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(672, 0), "e672");
  EXPECT_STREQ(Get_phrase_in_lang(673, 0), "e673");
  for (int lang = 0; lang < LANG_COUNT; ++lang) EXPECT_EQ(text_update_changes[lang], 0);
  EXPECT_EQ(Diag_capture::Text().find("Text Update changes"), std::string::npos);
}

TEST_F(PhraseUpdate, SyntaxErrorOnLineThreeStopsReading) {
  Diag_capture diag;
  Write({Id(672), "Xyz bad", "", Id(673), "Eng e673", "Spa changed", ""});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(673, 1), "s673");
  EXPECT_NE(Diag_capture::Text().find("ERROR parsing Text Updates, line 3:\nInvalid text at front of line\n"),
            std::string::npos)
      << Diag_capture::Text();
}

TEST_F(PhraseUpdate, TextsBeforeAnErrorStay) {
  Diag_capture diag;
  // The empty line straight after the second id is the error. Counting the signature line: id 2,
  // Eng 3, Spa 4, empty 5, id 6, empty 7.
  Write({Id(672), "Eng e672", "Spa Cerrado", "", Id(673), ""});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(672, 1), "Cerrado");
  EXPECT_NE(Diag_capture::Text().find("line 7:\nLine after " + Id(673) + " must be a translation"), std::string::npos);
}

TEST_F(PhraseUpdate, TwoLineGermanMessagePhraseIsOneTextWithALineFeed) {
  // A line starting with "..." continues the text of the line before it; the marker and its space
  // are dropped and a line feed joins the parts. No empty line ends the last phrase here.
  Write({Id(672), "Eng e672", "", Id(4132), "Eng first", "... second", "Ger erste", "... zweite", "Spa solo", "... dos"});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(4132, 3), "erste\nzweite");
  EXPECT_STREQ(Get_phrase_in_lang(4132, 1), "solo\ndos");  // the last phrase is closed at the end
}

TEST_F(PhraseUpdate, ChangeOfTheDisplayLanguageAsksForARedraw) {
  Mmi_display_language = 1;
  // Starts at 2 so that the 4 expected below can only come from the update.
  current_screen.update = 2;
  Write({Id(672), "Eng e672", "Spa Cerrado", ""});
  Apply_text_updates();
  EXPECT_EQ(current_screen.update, 4);
  EXPECT_STREQ(Get_phrase(672), "Cerrado");
}

TEST_F(PhraseUpdate, IdsOutOfSequenceAreFoundByNameAndUnknownIdsSkipped) {
  // The ids jump from 2678 to 3748 with an unknown name between them. The lines under the unknown
  // name are passed over, so "Spa y" is not in the count of 2.
  Write({Id(2678), "Eng e2678", "Spa Abierto", "", "FPH_No_such_phrase_here", "Eng x", "Spa y", "", Id(3748), "Eng e3748",
         "Spa Usuario", ""});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(2678, 1), "Abierto");
  EXPECT_STREQ(Get_phrase_in_lang(3748, 1), "Usuario");
  EXPECT_EQ(text_update_changes[1], 2);
}

TEST_F(PhraseUpdate, MissingFileChangesNothing) {
  // A marker value: a refresh of the status would overwrite element 4.
  Db_putval(12345, syst_uconn_vals, 1, 4);
  Apply_text_updates();
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 4), 12345);  // the status is not refreshed either
  EXPECT_STREQ(Get_phrase_in_lang(672, 1), "s672");
}

// The status goes into elements 3 (time) and 4 (size) of this unit's row of syst_uconn_vals.
TEST_F(PhraseUpdate, StatusGivesTimeAndSizeOfTheFile) {
  const uint8_t saved_uconn = this_uconn;
  this_uconn = 0;  // a controller without its connection number: row 1
  Write({Id(672), "Eng e672", ""});
  Db_putval(777, syst_uconn_vals, 1, 1);
  Apply_text_updates();
  // Opened at its end, so tellg gives the size in bytes.
  std::ifstream f(dir_ + "/tx02_244.upd", std::ios::binary | std::ios::ate);
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 4), static_cast<int32_t>(f.tellg()));
  EXPECT_NE(Db_getval(syst_uconn_vals, 1, 3), 0);
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 1), 777);  // the version element is left alone
  this_uconn = 3;
  // For a file that is not there the status is size -1 and time 0, written to row 3 because
  // this_uconn is now 3. Row 1 keeps the earlier size.
  text_update_version = 2245;  // no such file
  Check_text_update_file();
  EXPECT_EQ(Db_getval(syst_uconn_vals, 3, 4), -1);
  EXPECT_EQ(Db_getval(syst_uconn_vals, 3, 3), 0);
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 4), static_cast<int32_t>(f.tellg()));
  this_uconn = saved_uconn;
}

TEST_F(PhraseUpdate, OutOfRoomStopsWithTheTextsAppliedSoFar) {
  Diag_capture diag;
  std::vector<std::string> lines;
  const std::string text(150, 'x');
  // The phrase number makes each text different. The 2499 texts come to about 384,000 characters,
  // more than the area takes, so phrase 1 is replaced and phrase 2499 keeps "s2499".
  for (unsigned p = 1; p < 2500; ++p) {
    lines.push_back(Id(p));
    lines.push_back("Spa " + std::to_string(p) + text);
    lines.push_back("");
  }
  Write(lines);
  Apply_text_updates();
  EXPECT_NE(Diag_capture::Text().find("ERROR: Out of room for Text Updates.\n"), std::string::npos);
  // The right side is a std::string, so the contents are compared and not the pointers.
  EXPECT_EQ(Get_phrase_in_lang(1, 1), "1" + text);
  EXPECT_EQ(Get_phrase_in_lang(2499, 1), std::string("s2499"));
  // The last text may run past the margin line; 200 covers the longest one here, 4 digits + 150 +
  // NUL = 155 bytes.
  EXPECT_LE(text_update_free, text_update_area + TEXT_UPDATE_AREA - TEXT_UPDATE_MARGIN + 200);
}

// Loading the phrases again sets every text from the archive: the room the earlier updates took
// is free again, so a later update applies in full.
TEST_F(PhraseUpdate, ReloadedPhrasesFreeTheRoomOfEarlierUpdates) {
  Diag_capture diag;
  std::vector<std::string> lines;
  for (unsigned p = 1; p < 2500; ++p) lines.insert(lines.end(), {Id(p), "Spa " + std::string(150, 'x'), ""});
  Write(lines);
  Apply_text_updates();
  // A precondition: unless the first file fills the area, the second update would prove nothing
  // about freed room.
  ASSERT_NE(Diag_capture::Text().find("ERROR: Out of room for Text Updates.\n"), std::string::npos);
  archive_->Load();
  EXPECT_STREQ(Get_phrase_in_lang(1, 1), "s1");
  Write({Id(672), "Eng e672", "Spa Cerrado", ""});
  Apply_text_updates();
  EXPECT_STREQ(Get_phrase_in_lang(672, 1), "Cerrado");
  // The many Spanish changes of the first file are not in this count.
  EXPECT_EQ(text_update_changes[1], 1);
}

TEST(PhraseUpdateNames, TextUpdateFileName) {
  char out[32];
  // The version is split into thousands (two digits) and the rest (three digits): 2244 gives 02
  // and 244. Versions from 1 to 99999 have a name; outside that range the result is an empty
  // string, and so is the path.
  EXPECT_STREQ(Text_update_file_name(out, 2244), "tx02_244.upd");
  EXPECT_STREQ(Text_update_file_name(out, 99999), "tx99_999.upd");
  EXPECT_STREQ(Text_update_file_name(out, 1), "tx00_001.upd");
  EXPECT_STREQ(Text_update_file_name(out, 0), "");
  EXPECT_STREQ(Text_update_file_name(out, 100000), "");
  EXPECT_STREQ(Text_update_file_name(out, -5), "");
  EXPECT_STREQ(Text_update_path(out, 2244), ".\\tx02_244.upd");
  EXPECT_STREQ(Text_update_path(out, 0), "");
}

}  // namespace

namespace {
// The operator interface's initialisation applies the text updates at start-up and publishes the
// software version and the file's status in this unit's row.
TEST_F(PhraseUpdate, InitialisationOfTheOperatorInterfaceAppliesTheFile) {
  const uint8_t saved_uconn = this_uconn;
  this_uconn = 0;
  Write({Id(672), "Eng e672", "Spa Cerrado", ""});
  // Cleared first, so the 2244 read below must have been written by the initialisation.
  Db_putval(0, syst_uconn_vals, 1, 1);
  // The operator task starts in two phases; the second applies the file.
  mmi_init_counter = 0;
  for (int phase = 0; phase < 2; ++phase) {
    Task_msg* m = nullptr;
    ASSERT_EQ(Get_buffer(0, &m), 1);
    m->type = MSG_INITIALIZE;
    Mmi_task(m);
  }
  EXPECT_STREQ(Get_phrase_in_lang(672, 1), "Cerrado");
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 1), 2244);
  std::ifstream f(dir_ + "/tx02_244.upd", std::ios::binary | std::ios::ate);
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 4), static_cast<int32_t>(f.tellg()));
  this_uconn = saved_uconn;
}
}  // namespace
