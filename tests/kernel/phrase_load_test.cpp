// Phrase table loading and the lookups by phrase number, option list and display-code name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Mmi/MMI-EXT.h"
#include "kernel/icodata.h"
#include "tests/kernel/phrase_test_util.h"

namespace {

// Phrase numbers that hold no text, whether blank in the file (5), the first number past the
// phrases (4312) or far out of range (0xFFFF), all read "?" rather than returning null. Phrase 4
// shows that a text of one space counts as a text.
TEST(PhraseLoad, ProgramArchiveGivesEveryLanguageTheEnglishTexts) {
  Build_mmi_name_tables();
  EXPECT_EQ(Phrases_loaded(), 1);
  EXPECT_STREQ(Get_phrase(0), "?");
  EXPECT_STREQ(Get_phrase(672), "Closed");
  EXPECT_STREQ(Get_phrase(4312), "?");
  EXPECT_STREQ(Get_phrase(0xFFFF), "?");
  EXPECT_STREQ(Get_phrase_in_lang(2678, 15), "Open");
  for (unsigned lang = 1; lang < LANG_COUNT; ++lang) EXPECT_STREQ(Get_phrase_in_lang(2678, lang), "Open") << lang;
  EXPECT_STREQ(Get_phrase(4), " ");  // FPH_BLANK
  EXPECT_STREQ(Get_phrase(5), "?");  // a phrase without a text
  // Get_phrase takes its language from this global, which outlives the test, so it is set back to
  // 0 (English) before the tests that follow.
  Mmi_display_language = 3;
  EXPECT_STREQ(Get_phrase(672), "Closed");
  Mmi_display_language = 0;
}

TEST(PhraseLoad, EmptyForeignEntryTakesTheEnglishText) {
  auto spa = Numbered_entries("s");
  // An empty record still takes its place in the numbering: 17 falls back to "e17", while 18 keeps
  // its own "s18" and does not shift down.
  spa[17] = "";
  Test_archive a({{"eng.lng", Lng_file("eng", Numbered_entries("e"))}, {"spa.lng", Lng_file("spa", spa)}});
  a.Load();
  EXPECT_STREQ(Get_phrase_in_lang(17, 1), "e17");
  EXPECT_STREQ(Get_phrase_in_lang(18, 1), "s18");
  EXPECT_STREQ(Get_phrase_in_lang(4311, 1), "s4311");
  EXPECT_STREQ(Get_phrase_in_lang(18, 3), "e18");  // German: member missing
}

TEST(PhraseLoad, ShortForeignFileGivesItsMissingPhrasesTheEnglishTexts) {
  // The German file holds only g0 to g9, so 9 is its last own phrase and 10 the first to come from
  // English.
  Test_archive a({{"eng.lng", Lng_file("eng", Numbered_entries("e"))}, {"ger.lng", Lng_file("ger", Numbered_entries("g", 10))}});
  a.Load();
  EXPECT_STREQ(Get_phrase_in_lang(9, 3), "g9");
  EXPECT_STREQ(Get_phrase_in_lang(10, 3), "e10");
  EXPECT_STREQ(Get_phrase_in_lang(4311, 3), "e4311");
}

TEST(PhraseLoad, ForeignFileLongerThanItsBufferFallsBackToEnglishCompletely) {
  auto big = Numbered_entries("a-rather-long-foreign-text-");  // about 130,000 bytes
  Diag_capture diag;
  Test_archive a({{"eng.lng", Lng_file("eng", Numbered_entries("e"))}, {"fre.lng", Lng_file("fre", big)}});
  a.Load();
  // Phrase 1 stands well before the overrun, yet it reads English too: a foreign file that does
  // not fit is dropped whole, not kept up to the cut.
  EXPECT_STREQ(Get_phrase_in_lang(1, 6), "e1");
  EXPECT_STREQ(Get_phrase_in_lang(4000, 6), "e4000");
}

// A load after another keeps nothing of the earlier text past its own end: whether the earlier
// file fitted its buffer or overran it.
TEST(PhraseLoad, ShorterFileAfterALongerOneLeavesNoOldTextBehind) {
  // The first of these fits its buffer and the second overruns it, so both ways a load can end are
  // followed by the short file.
  const std::vector<std::string> earlier[] = {Numbered_entries("g"), Numbered_entries("a-rather-long-foreign-text-")};
  for (const auto& first : earlier) {
    Diag_capture diag;
    Test_archive a({{"eng.lng", Lng_file("eng", Numbered_entries("e"))}, {"ger.lng", Lng_file("ger", first)}});
    a.Load();
    Test_archive b({{"eng.lng", Lng_file("eng", Numbered_entries("e"))}, {"ger.lng", Lng_file("ger", Numbered_entries("h", 10))}});
    b.Load();
    EXPECT_STREQ(Get_phrase_in_lang(9, 3), "h9");
    // Phrase 10 is the first past the end of the new file. Leftover bytes of the earlier load
    // would show here as its text, such as "g10", instead of the English one.
    EXPECT_STREQ(Get_phrase_in_lang(10, 3), "e10");
    EXPECT_STREQ(Get_phrase_in_lang(4311, 3), "e4311");
  }
}

TEST(PhraseLoad, EnglishFileCutShortReadsQuestionMarksFromThere) {
  // An English file that fills its buffer: the phrases it could not hold read "?".
  std::vector<std::string> eng = Numbered_entries("e");
  std::string filler(PHRASE_ENG_BUFFER, 'x');
  // The phrases before 100 need only about 390 bytes, so they fit beside this long one. The 2000
  // bytes left over cannot hold the phrases after it, which need over 24,000, so the cut falls
  // between 100 and 4311.
  eng[100] = filler.substr(0, PHRASE_ENG_BUFFER - 2000);
  Diag_capture diag;
  Test_archive a({{"eng.lng", Lng_file("eng", eng)}});
  a.Load();
  EXPECT_STREQ(Get_phrase_in_lang(99, 0), "e99");
  EXPECT_STREQ(Get_phrase_in_lang(4311, 0), "?");
  // Language 1 has no file here and falls back to English, which has no text for this number
  // either, so the result is again "?".
  EXPECT_STREQ(Get_phrase_in_lang(4311, 1), "?");
  EXPECT_NE(Diag_capture::Text().find("Error building Eng phrases; died at Phrase ID "), std::string::npos);
}

TEST(PhraseLoad, WidthMarksAndCommentRecordsAreSkipped) {
  std::string eng = Lng_file("eng", {"?", "Temp"});
  // This record takes no phrase number, so "Pressure" after it becomes phrase 2, not 3, and the
  // loop below goes on from 3. The terminators are pushed separately because appending a literal
  // stops at its first zero byte.
  eng += "|4`a translator's note";
  eng.push_back('\0');
  eng += "Pressure";
  eng.push_back('\0');
  for (int j = 3; j < PHRASE_COUNT; ++j) eng.append("e").append(std::to_string(j)).push_back('\0');
  Test_archive a({{"eng.lng", eng}});
  a.Load();
  EXPECT_STREQ(Get_phrase_in_lang(1, 0), "Temp");
  EXPECT_STREQ(Get_phrase_in_lang(2, 0), "Pressure");
  EXPECT_STREQ(Get_phrase_in_lang(3, 0), "e3");
}

TEST(PhraseLoad, OpenLngFileExtractsOneMember) {
  Build_mmi_name_tables();
  static char buf[PHRASE_ENG_BUFFER];
  int n = Open_lng_file(buf, 0, PHRASE_ENG_BUFFER);
  // Phrases run from 0 to 4311 and each needs at least its terminator, so a complete member must
  // be longer than 4312 bytes.
  EXPECT_GT(n, 4312);
  EXPECT_EQ(strncmp(buf, "eng ", 4), 0);
  EXPECT_EQ(Open_lng_file(buf, 0, 100), 0);  // does not fit
}

TEST(PhraseLists, LookupsByListAndValue) {
  EXPECT_STREQ(Get_list_phrase(4312, 0), "Closed");
  EXPECT_STREQ(Get_list_phrase(4312, 1), "Open");
  EXPECT_STREQ(Get_list_phrase(4312, 2), "?");
  EXPECT_STREQ(Get_list_phrase(4312, -1), "?");
  EXPECT_STREQ(Get_list_phrase_in_lang(4346, 11, 14), "Relative");
  // 4311 and 4638 lie just outside the list codes, which run from 4312 to 4637. Both give phrase 0
  // instead of an option.
  EXPECT_EQ(Get_list_phrase_id(4311, 0), 0);
  EXPECT_EQ(Get_list_phrase_id(4638, 0), 0);
  EXPECT_EQ(Get_list_phrase_id(4312, 1), 2678);
  EXPECT_EQ(Find_list_value(4312, 2678), 1);
  // A failed search gives -1, since 0 is a valid option value: in this list it stands for
  // "Closed".
  EXPECT_EQ(Find_list_value(4312, 0), -1);
  EXPECT_EQ(Find_list_value(4312, 4312), -1);
  EXPECT_EQ(Find_list_value(4311, 672), -1);
  EXPECT_EQ(Find_list_value(4344, 3748), 33);
  EXPECT_EQ(Get_list_record(4311), nullptr);
  ASSERT_NE(Get_list_record(4637), nullptr);
  EXPECT_EQ(Get_list_record(4499)->count, 26);
}

TEST(PhraseNames, CodeNamesAndTexts) {
  char out[1024];
  // The text of a code and its name differ: list 4312 has the text "CLOSED_OPEN" but the name
  // "LIS_CLOSED_OPEN". Code 0 gives "(none)" as text and an empty name, and 8399, one past the
  // last code, gives "?" for both.
  EXPECT_STREQ(Get_mmi_code_text(out, 0), "(none)");
  EXPECT_STREQ(Get_mmi_code_text(out, 4312), "CLOSED_OPEN");
  EXPECT_STREQ(Get_mmi_code_text(out, 8399), "?");
  EXPECT_STREQ(Get_mmi_code_text(out, 2678), "Open");
  EXPECT_STREQ(Get_mmi_code_name(out, 4638), "VIF_yes_func");
  EXPECT_STREQ(Get_mmi_code_name(out, 4312), "LIS_CLOSED_OPEN");
  EXPECT_STREQ(Get_mmi_code_name(out, 4369), "LIS_NO_YES");
  EXPECT_STREQ(Get_mmi_code_name(out, 4633), "LIS_XML_OVERRIDE");
  EXPECT_STREQ(Get_mmi_code_name(out, 4499), "LIS_UNITS");
  EXPECT_STREQ(Get_mmi_code_name(out, 0), "");
  EXPECT_STREQ(Get_mmi_code_name(out, 8399), "?");
  EXPECT_STREQ(Get_mmi_code_name(out, 1), "FPH_CARET");
  EXPECT_STREQ(Get_mmi_code_name(out, 6990), "ICO_ADD_DATA");
  EXPECT_STREQ(Get_mmi_code_name(out, 8398), "EXF_Setup_heat_scheds");
  EXPECT_EQ(Find_mmi_code("VIF_yes_func"), 4638);
  // The search is case-sensitive in the prefix as well as in the rest, and 0 means not found.
  EXPECT_EQ(Find_mmi_code("VIF_YES_FUNC"), 0);
  EXPECT_EQ(Find_mmi_code("vif_yes_func"), 0);
  EXPECT_EQ(Find_mmi_code("LIS_CLOSED_OPEN"), 4312);
  EXPECT_EQ(Find_mmi_code("FPH_CARET"), 1);
  EXPECT_EQ(Find_mmi_code("FPH_?"), 0);
  EXPECT_EQ(Find_mmi_code("XYZ_CARET"), 0);
  EXPECT_EQ(Find_mmi_code("FPHCARET"), 0);
  EXPECT_EQ(Find_mmi_code("LIS_yes_func"), 0);  // a name of another range
  const Screen_record* first = Get_screen_record(7092);
  ASSERT_NE(first, nullptr);
  char scn[32];
  // Screen names are built from the record, with the group padded to two digits and the number to
  // four: group 3, number 12 would give "SCN_03_0012".
  snprintf(scn, sizeof scn, "SCN_%02d_%04d", first->group, first->number);
  EXPECT_STREQ(Get_mmi_code_name(out, 7092), scn);
  EXPECT_EQ(Find_mmi_code(scn), 7092);
}

TEST(PhraseNames, EveryCodeNameLeadsBackToItsCode) {
  char name[64];
  // The loop starts at 1 because 0 is the not-found result. Two codes sharing one name would fail
  // here, as the search can return only one of them.
  for (unsigned code = 1; code < MMI_CODE_COUNT; ++code) {
    Get_mmi_code_name(name, code);
    EXPECT_EQ(Find_mmi_code(name), code) << name;
  }
}

TEST(PhraseCopy, CutAndUtf8) {
  char out[32];
  // The last argument limits the bytes written without the terminator, and the result is the
  // length: 5 turns "Closed" into "Close".
  EXPECT_EQ(Copy_phrase_in_lang(out, 672, 0, 5), 5);  // "Closed"
  EXPECT_STREQ(out, "Close");
  EXPECT_EQ(Copy_phrase_in_lang(out, 672, 15, 20), 6);
  EXPECT_STREQ(out, "Closed");
  EXPECT_EQ(Copy_phrase_in_lang(out, 5000, 0, 20), 1);
  EXPECT_STREQ(out, "?");
  unsigned degf = Get_list_phrase_id(4499, 3);  // "°F" in the Latin page
  EXPECT_EQ(Copy_phrase_in_lang(out, degf, 0, 20), 3);
  // The literal is split because F is a hex digit and would otherwise be read as part of the
  // escape. The one-byte degree sign becomes two bytes in UTF-8, so the whole text is 3 long.
  EXPECT_STREQ(out, "\xC2\xB0" "F");
  EXPECT_EQ(Copy_phrase_in_lang(out, degf, 0, 2), 2);  // no room for the F
  EXPECT_STREQ(out, "\xC2\xB0");
}

TEST(PhraseGlyphs, GlyphIndexCoversFontsAndIcons) {
  Build_mmi_name_tables();
  EXPECT_EQ(mmicode_map[0x2001], ICON_FIRST);
  const Icon_rec* compressor = nullptr;
  unsigned compressor_code = 0;
  for (unsigned c = ICON_FIRST; c <= ICON_LAST; ++c)
    if (Get_icon_record(c)->frames == 2) compressor = Get_icon_record(compressor_code = c);
  ASSERT_NE(compressor, nullptr);
  EXPECT_EQ(mmicode_map[compressor->base], compressor_code);
  // Both frames of an icon, at base and base + 1, lead to the same icon code.
  EXPECT_EQ(mmicode_map[compressor->base + 1], compressor_code);
  EXPECT_EQ(mmicode_map[0x2075], ICON_LAST);
  for (int s = 0; s < 3; ++s) {
    // The map is indexed by high byte and low byte, so 'A' (65) is looked up at 65, 321 and 577
    // for the three sets. Bit s of the record's mask tells whether the glyph belongs to set s.
    int rec = mmicode_map[s * 256 + 'A'];
    EXPECT_EQ(Mmi_glyph_records[rec].code, 'A');
    EXPECT_TRUE(Mmi_glyph_records[rec].set_mask >> s & 1);
  }
  const Glyph2_rec& g = Mmi_glyph2_records[300];
  EXPECT_EQ(mmicode_map[g.lead * 256 + g.trail], 300);
  EXPECT_EQ(Get_icon_record(ICON_LAST + 1), nullptr);
}

TEST(PhraseFormat, ConversionsMustFitTheArguments) {
  const char* kinds_s = "s";
  // The second argument has one letter for each argument passed: i for int, l for long, f for
  // floating point, s for text, p for a pointer. The result is 0 when the conversions fit them and
  // -1 when not.
  EXPECT_EQ(Check_phrase_format("Relay %d shed level", "i", 1), 0);
  EXPECT_EQ(Check_phrase_format("%s %0.1f kW%c", "sfi", 3), 0);
  // The star takes an int of its own for the width, so this format uses two arguments, and %% uses
  // none.
  EXPECT_EQ(Check_phrase_format("%*d%%", "ii", 2), 0);
  EXPECT_EQ(Check_phrase_format("%ld", "l", 1), 0);
  EXPECT_EQ(Check_phrase_format("Rack %s", "", 0), -1);       // too few arguments
  EXPECT_EQ(Check_phrase_format("Rack %d", kinds_s, 1), -1);  // text where a number goes
  EXPECT_EQ(Check_phrase_format("%s", "i", 1), -1);
  EXPECT_EQ(Check_phrase_format("%ld", "i", 1), -1);
  EXPECT_EQ(Check_phrase_format("%n", "p", 1), -1);
  EXPECT_EQ(Check_phrase_format("%1$s", "s", 1), -1);
  EXPECT_EQ(Check_phrase_format("abc %", "", 0), -1);
  EXPECT_EQ(Check_phrase_format("plain", "si", 2), 0);  // extra arguments are harmless

  Build_mmi_name_tables();
  char out[128];
  EXPECT_GT(Format_phrase(out, sizeof out, 4169, 0, "panel 3"), 0);
  EXPECT_STREQ(out, "Press the service pin\nlocated on panel 3");
  Diag_capture diag;
  EXPECT_EQ(Format_phrase(out, sizeof out, 4169, 0, 42), 0);  // a number for %s: refused
  EXPECT_STREQ(out, "");
  EXPECT_NE(Diag_capture::Text().find("4169"), std::string::npos);
  // The room includes the terminator: 10 bytes hold "Press the", which is 9 characters.
  EXPECT_EQ(Format_phrase(out, 10, 4169, 0, "panel 3"), 9);  // cut to the room
}

TEST(PhraseFormat, TranslationWithOtherConversionsFallsBackToEnglish) {
  auto eng = Numbered_entries("e");
  auto spa = Numbered_entries("s");
  eng[20] = "Rack %s";
  spa[20] = "Bastidor %d";
  eng[21] = "Relay %d";
  spa[21] = "Rele %d";
  Test_archive a({{"eng.lng", Lng_file("eng", eng)}, {"spa.lng", Lng_file("spa", spa)}});
  a.Load();
  char out[64];
  Diag_capture diag;
  // The Spanish "%d" cannot take the text "A" but the English "%s" can, so English is used and the
  // change is reported. Phrase 21 has "%d" in both languages and stays Spanish.
  Format_phrase(out, sizeof out, 20, 1, "A");
  EXPECT_STREQ(out, "Rack A");
  EXPECT_NE(Diag_capture::Text().find("English used"), std::string::npos);
  Format_phrase(out, sizeof out, 21, 1, 7);
  EXPECT_STREQ(out, "Rele 7");
}

}  // namespace
