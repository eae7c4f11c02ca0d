// The text editor's keypad composition: the multi-tap letter groups of every language, the
// character grid of the two-byte language, two-byte characters in the edited text, and the beep
// of a paste that skipped characters.
#include <cstring>
#include <string>

#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-PICKER.h"
#include "kernel/KERNEL.h"
#include "kernel/icodata.h"
#include "tests/Mmi/mmi_clipboard_stub.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr int ENGLISH = 0, CHINESE = 4;
constexpr unsigned ZHONG = 0x082D;  // a two-byte character with a glyph: lead 0x08, trail 0x2D


class Mmi_text_editor : public Mmi_fixture {
 protected:
  Variable_field field{};
  void SetUp() override {
    Mmi_fixture::SetUp();
    Make_current_field(field);
    field.t = FT_ST;  // a free text of 8 characters at row 5, column 10
    Mmi_clipboard = Stub_clipboard_hooks();
  }
  void TearDown() override {
    Mmi_clipboard = Mmi_clipboard_hooks{nullptr, nullptr};
    Mmi_display_language = 0;
    Clear_edit_state();
    Mmi_fixture::TearDown();
  }
  // Opens an edit of `text` in language `lang` with the picker popup open (the large display
  // opens it at once), the cursor on position 0.
  void Edit(int lang, const std::string& text) {
    Mmi_display_language = uint8_t(lang);
    edit_mode = 0;
    Mmi_edit_register = Mmi_value_reg{};
    std::memcpy(Mmi_edit_register.text, text.data(), text.size());
    Field_edit_key(20);
    ASSERT_EQ(edit_mode, 1);
    ASSERT_EQ(Popup_list.kind, 3);
  }
  static void Keys(std::initializer_list<int> keys) {
    for (int k : keys) Field_edit_key(k);
  }
  static std::string Text() { return std::string(Mmi_edit_register.text, 8); }
  static uint8_t At(int i) { return uint8_t(Mmi_edit_register.text[i]); }
};

// The multi-tap groups: a digit key pressed n times on a blank shows the n-th character of its
// group in the language's upper-case set (past the group's end, the digit itself). The blank is
// the first of key 0's group, so key 0 steps on from it.
TEST_F(Mmi_text_editor, MultitapGroupsOfEachLanguage) {
  struct Case {
    int lang;
    char key;
    int presses;
    uint8_t shows;
  };
  const Case cases[] = {
      {0, '2', 1, 'A'},    {0, '2', 3, 'C'},   {0, '2', 4, '2'},    {0, '2', 5, 'A'},    {0, '0', 3, ':'},
      {0, '1', 9, '_'},    {5, '9', 4, 'Z'},   {1, '6', 3, 0xD1},   {9, '6', 5, 0xD3},   {2, '2', 5, 0xC3},
      {10, '2', 8, 0xC7},  {3, '7', 5, 0xDF},  {3, '2', 2, 0xC4},   {6, '3', 6, 0xCB},   {7, '4', 4, 0xCC},
      {8, '2', 3, 0xC0},   {8, '9', 5, 0xFD},  {11, '3', 2, 0xC3},  {11, '2', 5, 0xC0},  {12, '8', 5, 0xF0},
      {13, '3', 3, 0xC6},  {13, '9', 6, 0xF8}, {14, '4', 2, 0xCC},  {14, '7', 5, 0xE5},
  };
  for (const Case& c : cases) {
    Edit(c.lang, "        ");
    for (int i = 0; i < c.presses; ++i) Field_edit_key(c.key);
    EXPECT_EQ(At(0), c.shows) << "language " << c.lang << ", key " << c.key << " x" << c.presses;
    EXPECT_EQ(Text().substr(1), "       ");
    Clear_edit_state();
  }
}

// On a lower-case letter the picker takes the lower-case set, and keys 17 and 18 turn the
// character under the cursor into the other case.
TEST_F(Mmi_text_editor, MultitapLowerCaseSetAndCaseKeys) {
  Edit(3, "xyz     ");  // German
  Keys({'2', '2'});
  EXPECT_EQ(At(0), 0xE4);
  Field_edit_key(17);
  EXPECT_EQ(At(0), 0xC4);
  Field_edit_key(18);
  EXPECT_EQ(At(0), 0xE4);
}

// The picker lists the language's groups: German's key 7 ends with the sharp s.
TEST_F(Mmi_text_editor, PickerShowsTheLanguagesGroups) {
  Edit(3, "        ");
  Draw_char_picker(&Popup_list);
  const int row = text_cursor.picker_row + 7;
  EXPECT_EQ(Row(row).substr(size_t(Popup_list.column + 1), 7), "7 PQRS\xDF") << Row(row);
}

// A paste that skips characters beeps once; one that takes every character is silent. English
// takes no accented letter, French does; '!' is in no letter group; the two-byte language takes
// two-byte characters of its grid.
TEST_F(Mmi_text_editor, PasteBeepsWhenItSkipsCharacters) {
  struct Case {
    int lang;
    const char* clip;
    const char* text;
    int beeps;
  };
  const Case cases[] = {
      {ENGLISH, "ABC", "ABC     ", 0},
      {ENGLISH, "AB!C", "ABC     ", 1},
      {ENGLISH, "!!!", "        ", 1},
      {ENGLISH, "d\xE9" "f", "df      ", 1},
      {6, "d\xE9" "f", "d\xE9" "f     ", 0},
      {CHINESE, "\x08\x2D" "A", "\x08\x2D" "A     ", 0},
      {CHINESE, "A\x08", "A       ", 1},  // a lead byte without its trail ends the paste
  };
  for (const Case& c : cases) {
    Edit(c.lang, "XYZ     ");
    Clear_edit_state();
    Stub_clipboard() = c.clip;
    const int before = mmi_error_beeps;
    Field_edit_key(163);
    EXPECT_EQ(Text(), c.text) << c.clip;
    EXPECT_EQ(mmi_error_beeps - before, c.beeps) << c.clip;
    Clear_edit_state();
  }
}

// The beep reaches the desktop's hook.
TEST_F(Mmi_text_editor, PasteBeepSoundsThroughTheHook) {
  static int sounded;
  sounded = 0;
  Mmi_error_beep_hook = [] { ++sounded; };
  Edit(ENGLISH, "        ");
  Stub_clipboard() = "A!";
  Field_edit_key(163);
  Mmi_error_beep_hook = nullptr;
  EXPECT_EQ(sounded, 1);
}

// Two-byte characters: one typed over a single-byte character pushes the rest of the text one
// position right (the last character is lost), a single-byte one typed over it pulls the rest back.
TEST_F(Mmi_text_editor, TwoByteCharacterTakesTwoPositions) {
  Edit(CHINESE, "ABCDEFGH");
  text_cursor.cursor = 1;
  Put_char_at_cursor(ZHONG);
  EXPECT_EQ(Text(), std::string("A\x08\x2D" "CDEFG"));
  EXPECT_EQ(text_cursor.width_map[1], 2);
  EXPECT_EQ(text_cursor.width_map[2], 0);
  EXPECT_EQ(Char_at_cursor(), ZHONG);
  Put_char_at_cursor('X');
  EXPECT_EQ(Text(), "AXCDEFG ");
  // On the last position a two-byte character has no room: a blank is written.
  text_cursor.cursor = 7;
  Put_char_at_cursor(ZHONG);
  EXPECT_EQ(Text(), "AXCDEFG ");
}

// The cursor steps over a two-byte character whole, delete removes both of its positions, and an
// insert into a full field that ends in one drops it whole.
TEST_F(Mmi_text_editor, CursorDeleteAndInsertKeepTwoByteCharactersWhole) {
  Edit(CHINESE, std::string("A\x08\x2D" "BCDEF"));
  Field_edit_key(24);
  EXPECT_EQ(text_cursor.cursor, 1);
  Field_edit_key(24);
  EXPECT_EQ(text_cursor.cursor, 3);
  Field_edit_key(22);
  EXPECT_EQ(text_cursor.cursor, 1);
  Field_edit_key(162);
  EXPECT_EQ(Stub_clipboard(), "\x08\x2D");
  Field_edit_key(176);
  EXPECT_EQ(Text(), "ABCDEF  ");
  Clear_edit_state();

  Edit(CHINESE, std::string("ABCDEF\x08\x2D"));
  Field_edit_key(177);
  EXPECT_EQ(Text(), " ABCDEF ");
}

// A two-byte character arriving as a wide key (160) with the picker closed is written at the
// cursor and the cursor moves past both of its positions.
TEST_F(Mmi_text_editor, WideKeyTypesATwoByteCharacter) {
  Edit(CHINESE, "AB      ");
  Popup_list.kind = 0;
  mmicode_key = ZHONG;
  Field_edit_key(160);
  EXPECT_EQ(Text(), std::string("\x08\x2D" "B     "));
  EXPECT_EQ(text_cursor.cursor, 2);
  // Outside the two-byte language the grid does not hold it: refused.
  Clear_edit_state();
  Edit(ENGLISH, "AB      ");
  Popup_list.kind = 0;
  Field_edit_key(160);
  EXPECT_EQ(Text(), "AB      ");
}

// The grid of the two-byte language: the language's single-byte characters in font order from
// the blank on, then its two-byte characters; 196 a page.
TEST_F(Mmi_text_editor, GridHoldsTheLanguagesCharacters) {
  Edit(CHINESE, "        ");
  EXPECT_EQ(char_picker.mode, 2);
  ASSERT_GT(picker_grid_count, PICKER_GRID_PAGE);
  EXPECT_EQ(picker_grid[0], ' ');
  int singles = 0, zhong_at = -1;
  for (int i = 0; i < picker_grid_count; ++i) {
    if (picker_grid[i] < 256) {
      EXPECT_EQ(singles, i) << "single-byte characters come first";
      ++singles;
    }
    if (picker_grid[i] == ZHONG) zhong_at = i;
  }
  EXPECT_EQ(picker_grid_count - singles, GLYPH2_COUNT - 1);
  ASSERT_GE(zhong_at, 0);
  // The picker finds a grid character on its page, row and column.
  ASSERT_EQ(Locate_picker_char(ZHONG), 1);
  EXPECT_EQ(char_picker.set, zhong_at / 196);
  EXPECT_EQ(char_picker.key, zhong_at % 196 / 14);
  EXPECT_EQ(char_picker.pos, zhong_at % 14);
}

// Picking from the grid: a number chooses the row (its digit shown until the column is chosen),
// the next the column, whose character is written; the function keys 1 to 4 stand for rows and
// columns 10 to 13; up and down step through the cells and pages turn, wrapping at both ends.
TEST_F(Mmi_text_editor, GridKeysPickCharacters) {
  Edit(CHINESE, "        ");
  ASSERT_EQ(char_picker.pos, 0);  // on the blank, the grid's first cell
  const int last = (picker_grid_count - 1) / 196;
  auto cell = [](int page, int row, int col) { return unsigned(picker_grid[page * 196 + row * 14 + col]); };
  auto shown = [] { return text_cursor.width_map[0] == 2 ? unsigned(At(0)) << 8 | At(1) : unsigned(At(0)); };
  Field_edit_key('1');
  EXPECT_EQ(At(0), '1');
  EXPECT_EQ(char_picker.pos, -1);
  Field_edit_key('5');
  EXPECT_EQ(shown(), cell(0, 1, 5));
  Keys({2, 3});  // row 11, column 12
  EXPECT_EQ(char_picker.key, 11);
  EXPECT_EQ(shown(), cell(0, 11, 12));
  Field_edit_key(25);
  Field_edit_key(25);  // past column 13: the next row's first column
  EXPECT_EQ(char_picker.key, 12);
  EXPECT_EQ(char_picker.pos, 0);
  EXPECT_EQ(shown(), cell(0, 12, 0));
  Field_edit_key(18);
  EXPECT_EQ(char_picker.set, 1);
  EXPECT_EQ(shown(), cell(1, 12, 0));
  Keys({'0', '0'});
  Field_edit_key(23);  // from row 0, column 0: row 13, column 13
  EXPECT_EQ(char_picker.key, 13);
  EXPECT_EQ(char_picker.pos, 13);
  Keys({17, 17});  // back past the first page: the last
  EXPECT_EQ(char_picker.set, last);
  EXPECT_EQ(text_cursor.cursor, 0);  // picking never moves the cursor
}

// The grid's page on the display: the selected cell's code in the header, the column labels, and
// each row's first code and label before its cells.
TEST_F(Mmi_text_editor, GridPageDrawn) {
  Edit(CHINESE, "        ");
  Keys({'0', '3'});  // row 0, column 3
  Draw_char_picker(&Popup_list);
  char code[8];
  std::snprintf(code, sizeof code, "%04X", picker_grid[3]);
  EXPECT_EQ(Row(6).substr(2, 4), code) << Row(6);
  EXPECT_EQ(Row(6).substr(10, 28), "0 1 2 3 4 5 6 7 8 9 F1F2F3F4") << Row(6);
  EXPECT_EQ(Row(7).substr(2, 6), "0020 0") << Row(7);
  EXPECT_EQ(Row(17).substr(7, 2), "F1") << Row(17);
  EXPECT_EQ(Row(7)[10 + 2 * 3], char(picker_grid[3])) << Row(7);
}

}  // namespace
