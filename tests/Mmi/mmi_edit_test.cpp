// Field editing key by key: the numeric editors (integer, fixed point, hours:minutes offsets), the
// option-list editor with its popup list, the commit through the put function and the audit
// capture of the changed field's rows.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_edit_test : public Mmi_fixture {
 protected:
  Variable_field field{};
  void SetUp() override {
    Mmi_fixture::SetUp();
    field = Variable_field{};
    field.r = 5, field.c = 10, field.w = 4, field.E = 1, field.N = 1;
    global_v_fld = &field;
    edit_mode = 0;
    arrow_keys = 1;
    Popup_list.kind = 0;
  }
  void TearDown() override {
    Clear_edit_state();
    global_v_fld = nullptr;
  }
  void Load(uint32_t kind, int32_t min, int32_t max, int32_t value) {
    Mmi_edit_register = Mmi_value_reg{};
    Mmi_set_whole(Mmi_edit_register, value);
    Mmi_set_kind(Mmi_edit_register, kind);  // a fixed-point kind takes the value over
    Mmi_edit_register.min = min;
    Mmi_edit_register.max = max;
  }
  void Load_real(uint32_t kind, int32_t min, int32_t max, double value) {
    Load(kind, min, max, 0);
    Mmi_set_real(Mmi_edit_register, value);
  }
};

TEST_F(Mmi_edit_test, WidthLimits) {
  struct Case {
    int width;
    int32_t min, max;
  } cases[] = {{0, 0, 0}, {1, 0, 9}, {2, -9, 99}, {4, -999, 9999}, {9, -99999999, 999999999},
               {10, -999999999, INT_MAX}, {11, INT_MIN, INT_MAX}};
  for (const Case& c : cases) {
    EXPECT_EQ(Width_min_limit(c.width, INT_MIN), c.min) << c.width;
    EXPECT_EQ(Width_max_limit(c.width, INT_MAX), c.max) << c.width;
  }
  // Never beyond the floor and ceiling given.
  EXPECT_EQ(Width_min_limit(6, -32768), -32768);
  EXPECT_EQ(Width_max_limit(6, 32767), 32767);
}

// Key sequences on integer, fixed-point and offset fields: the text shown after each key.
TEST_F(Mmi_edit_test, NumericEditorsKeyByKey) {
  struct Case {
    const char* what;
    uint8_t type, width;
    uint32_t kind;
    int32_t min, max;
    double value;
    std::vector<int> keys;
    std::vector<const char*> texts;
    double stored;
  } cases[] = {
      {"drop when over the limit", FT_IN, 4, 0x100, -50, 500, 0, {'6', '0', '0'}, {"6", "60", "0"}, 0},
      {"most recent digits stay", FT_IN, 3, 0x100, 0, 999, 0, {'1', '2', '3', '4'}, {"1", "12", "123", "234"}, 234},
      {"sign of the most negative", FT_IN, 11, 0x100, INT_MIN, INT_MAX, INT_MIN, {20}, {"2147483647"}, INT_MAX},
      {"backspace keeps the sign", FT_IN, 3, 0x100, -99, 99, -7, {26}, {"-0"}, 0},
      {"typed number keeps the sign", FT_IN, 4, 0x100, -500, 500, -20, {'3', '5'}, {"-3", "-35"}, -35},
      {"delete", FT_IN, 4, 0x100, 0, 999, 12, {'4', 176, '7'}, {"4", "0", "7"}, 7},
      {"masked field", FT_HIDDEN, 6, 0x100, 0, 999999, 0, {'1', '2'}, {"*", "**"}, 12},
      {"one decimal", FT_FL, 5, 0x200, -32768, INT_MAX, 0, {'1', '2', '5'}, {"0.1", "1.2", "12.5"}, 12.5},
      {"two decimals", FT_FL, 5, 0x202, 0, INT_MAX, 0, {'1', '0', '5'}, {"0.01", "0.10", "1.05"}, 1.05},
      {"negative fixed point", FT_FL, 5, 0x200, -32768, INT_MAX, 3.5, {'2', 45}, {"0.2", "-0.2"}, -0.2},
      {"fixed point within 4 digits", FT_FL, 5, 0x200, 0, INT_MAX, 0, {'1', '2', '3', '4', '5'},
       {"0.1", "1.2", "12.3", "123.4", "234.5"}, 234.5},
      {"offset keeps four digits", FT_DU, 6, 0x100, -2359, 2359, 130, {'1', '2', '3', '4', '5'},
       {"+00:01", "+00:12", "+01:23", "+12:34", "+23:45"}, 2345},
      {"offset sign and backspace", FT_DU, 6, 0x100, -2359, 2359, 130, {20, 26, 26, '5'},
       {"-01:30", "-00:13", "-00:01", "-00:15"}, -15},
  };
  for (const Case& c : cases) {
    SetUp();
    field.t = c.type;
    field.w = c.width;
    if (c.kind >= 0x200) Load_real(c.kind, c.min, c.max, c.value);
    else Load(c.kind, c.min, c.max, static_cast<int32_t>(c.value));
    if (c.type == FT_DU) Copy_text(Mmi_edit_register.text, "+01:30", 10);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      Field_edit_key(c.keys[i]);
      EXPECT_EQ(edit_mode, 1) << c.what;
      EXPECT_STREQ(Mmi_edit_register.text, c.texts[i]) << c.what << " key " << i;
    }
    if (c.kind >= 0x200) EXPECT_DOUBLE_EQ(Mmi_number(Mmi_edit_register), c.stored) << c.what;
    else EXPECT_EQ(Mmi_whole(Mmi_edit_register), static_cast<int32_t>(c.stored)) << c.what;
    EXPECT_EQ(arrow_keys, 1) << c.what;  // the arrows keep moving between fields
  }
}

TEST_F(Mmi_edit_test, RefusedKeysBeginNoEdit) {
  field.t = FT_IN;
  for (int key : {20, 43, 45, 97, 22, 17}) {
    Load(0x100, 0, 999, 5);
    Field_edit_key(key);
    EXPECT_EQ(edit_mode, 0) << key;
    EXPECT_EQ(arrow_keys, 1) << key;
    EXPECT_EQ(Mmi_whole(Mmi_edit_register), 5) << key;
  }
  // A menu item carries no value: no key begins an edit on it.
  field.t = FT_ME;
  for (int key : {53, 20, 97, 26}) {
    Load(0x300, 0, 0, 0);
    Field_edit_key(key);
    EXPECT_EQ(edit_mode, 0) << key;
  }
}

TEST_F(Mmi_edit_test, CommitStoresTheEditThroughThePut) {
  // A circuit's target temperature (suction group 1, circuit 1) through the standard writer.
  for (int32_t& d : cur_dim) d = 1;
  field.t = FT_FL;
  field.w = 6;
  field.put = 6533;
  field.p = rfct_target_temp;
  Load_real(0x200, -32768, MMI_NO_MAX, 35.0);
  bDbDirty = 0;
  for (int key : {'2', '8', '5'}) Field_edit_key(key);
  EXPECT_STREQ(Mmi_edit_register.text, "28.5");
  EXPECT_EQ(Field_edit_key(21), 0);
  EXPECT_EQ(edit_mode, 0);
  float stored = 0;
  Db_getf(&stored, rfct_target_temp, 1, 1);
  EXPECT_FLOAT_EQ(stored, 28.5f);
  EXPECT_EQ(bDbDirty, 1);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 28.5);
}

TEST_F(Mmi_edit_test, CommitCutsTrailingBlanksOfTextFieldsOnly) {
  for (uint8_t type : {FT_ST, FT_IN}) {
    field.t = type;
    Load(0x100, 0, 999, 0);
    Copy_text(Mmi_edit_register.text, "12  ", 10);
    edit_mode = 1;
    Commit_field_edit();
    EXPECT_STREQ(Mmi_value_register.text, type == FT_ST ? "12" : "12  ") << int(type);
  }
}

TEST_F(Mmi_edit_test, EnterWithoutAnEditChangesNothing) {
  for (int32_t& d : cur_dim) d = 1;
  field.t = FT_FL;
  field.put = 6533;
  field.p = rfct_target_temp;
  Gl_putfval(30.0f, rfct_target_temp, 1, 1);
  Load_real(0x200, -32768, MMI_NO_MAX, 12.0);
  bDbDirty = 0;
  Field_edit_key(21);
  float stored = 0;
  Db_getf(&stored, rfct_target_temp, 1, 1);
  EXPECT_FLOAT_EQ(stored, 30.0f);
  EXPECT_EQ(bDbDirty, 0);
}

// Finds an option list with (or without) one of the quick-answer phrases "None" .. "--".
unsigned Find_list(bool with_none) {
  static const uint16_t nulls[] = {1067, 648, 4, 2479, 2499, 2489, 2487, 2366, 2584, 2404, 14, 1824};
  for (unsigned code = 4312; code <= 4637; ++code) {
    const Phrase_list* l = Get_list_record(code);
    if (!l || l->count < 3) continue;
    bool has = false, has_none = false;
    for (int i = 0; i < l->count; ++i) {
      for (uint16_t p : nulls) has = has || l->phrase[i] == p;
      has_none = has_none || l->phrase[i] == 2479;
    }
    if (with_none ? has_none && l->phrase[0] != 2479 : !has) return code;
  }
  return 0;
}

TEST_F(Mmi_edit_test, ListEditorScrollsAndWraps) {
  unsigned code = Find_list(false);
  ASSERT_NE(code, 0u);
  const Phrase_list* l = Get_list_record(code);
  field.t = FT_LI;
  field.phrase = static_cast<uint16_t>(code);
  field.w = 12;
  int first = l->first, last = l->first + l->count - 1;
  Load(0x100, 0, 999, last);
  Field_edit_key(20);  // opens the popup
  EXPECT_EQ(edit_mode, 1);
  EXPECT_EQ(arrow_keys, 0);
  EXPECT_EQ(Popup_list.kind, 1);
  EXPECT_EQ(Popup_list.top_row + Popup_list.selected_row, field.r);  // the selection sits on the field's row
  Field_edit_key(25);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), first);  // past the last wraps to the first
  Field_edit_key(23);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), last);
  Field_edit_key(17);
  Field_edit_key(18);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), last);  // page forward stops at the last
  EXPECT_EQ(std::string(Mmi_edit_register.text).substr(0, 3), std::string(Get_phrase(l->phrase[l->count - 1])).substr(0, 3));
  Field_edit_key(20);  // the second sign key closes it without storing
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Popup_list.kind, 0);
  // A value outside the list starts on the first item.
  Load(0x100, 0, 999, last + 50);
  Field_edit_key(43);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), first);
}

// The action cells ("-", "X", "D", "N") say on the message line what the cell's choice does when
// their list opens.
TEST_F(Mmi_edit_test, ActionCellListSaysWhatItsChoiceDoes) {
  const struct {
    int value;
    const char* effect;
  } cases[] = {{0, "Always Off"}, {1, "Always On"}, {2, "Day (store open)"}, {3, "Night (store closed)"}};
  field.t = FT_LI;
  field.phrase = LIS_DASH_X_D_N;
  field.w = 1;
  for (const auto& c : cases) {
    Load(0x100, 0, 3, c.value);
    Field_edit_key(20);  // opens the list
    ASSERT_EQ(Popup_list.kind, 1) << c.value;
    EXPECT_NE(std::string(Message_line_text()).find(std::string("Action effect: ") + c.effect), std::string::npos)
        << c.value << ": " << Message_line_text();
    Field_edit_key(20);
  }
}

// The analog sensor types: the 64 built-in types with their units in the help texts, then the
// configured user conversions by name.
TEST_F(Mmi_edit_test, SensorTypeListWithConversions) {
  const Phrase_list* l = Get_list_record(4388);
  ASSERT_TRUE(l);
  Db_putval(2, mis_conv_count);
  Db_puts("Tank level", mis_conv_name, 1);
  Db_puts("Flow", mis_conv_name, 2);
  Db_putval(5, mis_conv_dbunits, 1);
  field.t = FT_LI;
  field.phrase = 4388;
  field.w = 16;
  int first = l->first;
  Load(0x100, 0, 999, first + 64);  // the first conversion
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  int row = Popup_list.selected_row;
  EXPECT_EQ(std::string(Popup_list.row_texts[row]).substr(0, 10), "Tank level");
  char unit[MMI_TEXT_SIZE];
  Get_unit_text(unit, 5);
  EXPECT_EQ(std::string(Popup_list.help_texts[row]), std::string(Get_phrase(855)) + ": Tank level (" + unit + ")");
  Field_edit_key(25);
  Field_edit_key(25);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), first);  // past the second conversion wraps
  // A built-in type's help names its unit (type 1 is a temperature).
  row = Popup_list.selected_row;
  Get_unit_text(unit, 3);
  std::string help = Popup_list.help_texts[row];
  EXPECT_EQ(help.find("%s"), std::string::npos) << help;
  EXPECT_NE(help.find(std::string("(") + unit + ")"), std::string::npos) << help;
  Field_edit_key(20);
  // On the screen's last rows the list has no help.
  field.r = 22;
  Load(0x100, 0, 999, first);
  Field_edit_key(20);
  EXPECT_EQ(Popup_list.help, nullptr);
}

TEST_F(Mmi_edit_test, QuickAnswerKeys) {
  unsigned with_none = Find_list(true), without = Find_list(false);
  ASSERT_NE(with_none, 0u);
  field.t = FT_LI;
  field.w = 12;
  field.phrase = static_cast<uint16_t>(with_none);
  const Phrase_list* l = Get_list_record(with_none);
  static const uint16_t nulls[] = {1067, 648, 4, 2479, 2499, 2489, 2487, 2366, 2584, 2404, 14};
  int expected = -1;
  for (int i = 0; i < l->count && expected < 0; ++i)
    for (uint16_t p : nulls)
      if (l->phrase[i] == p && expected < 0) expected = l->first + i;
  // Key 0 with no edit stores the "None" item at once, without a popup.
  Load(0x100, 0, 999, l->first);
  Field_edit_key('0');
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Popup_list.kind, 0);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), expected);
  // On a list without any of the phrases nothing happens.
  field.phrase = static_cast<uint16_t>(without);
  Mmi_set_whole(Mmi_value_register, -1);
  Load(0x100, 0, 999, 0);
  Field_edit_key('0');
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), -1);
}

TEST_F(Mmi_edit_test, PopupListPlacement) {
  struct Case {
    int row, width, column, count, index;
    bool help;
    int top, rows, selected, placed_column;
    bool above, below;
  } cases[] = {
      {5, 10, 4, 30, 0, false, 5, 18, 0, 4, false, true},
      {5, 10, 4, 30, 29, false, 1, 5, 4, 4, true, false},
      {5, 10, 4, 30, 0, true, 5, 17, 0, 4, false, true},
      {5, 38, 10, 3, 1, false, 4, 3, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    Popup_list_rec rec{};
    Place_popup_list(&rec, c.column, c.row, c.width, c.count, c.index, c.help ? +[] {} : nullptr);
    EXPECT_EQ(rec.kind, 1);
    EXPECT_EQ(rec.top_row, c.top) << c.index;
    EXPECT_EQ(rec.row_count, c.rows) << c.index;
    EXPECT_EQ(rec.selected_row, c.selected) << c.index;
    EXPECT_EQ(rec.column, c.placed_column);
    EXPECT_EQ(rec.more_above, c.above ? 1 : 0);
    EXPECT_EQ(rec.more_below, c.below ? 1 : 0);
  }
  Popup_list_rec rec{};
  Place_popup_list(&rec, 4, 5, 10, 3, 3, nullptr);  // index out of range: no list
  EXPECT_EQ(rec.kind, 0);
}

}  // namespace

namespace {

// Key sequences on text fields: the edited text after each key (with the picker popup open as on
// the panel, or closed as with a keyboard-only display).
TEST_F(Mmi_edit_test, TextEditorKeyByKey) {
  struct Case {
    const char* what;
    uint32_t kind;
    int width;
    bool picker_popup;
    const char* start;
    std::vector<int> keys;
    std::vector<const char*> texts;
    int cursor;
  } cases[] = {
      {"backspace deletes the last character", 0, 6, true, "ABCD", {26}, {"ABC   "}, 3},
      {"delete deletes the first", 0, 6, true, "ABCD", {176}, {"BCD   "}, 0},
      {"a typed letter overwrites the first", 0, 6, false, "ABCD", {'x'}, {"xBCD  "}, 1},
      {"multi-tap on a blank", 0, 4, true, "", {20, '2', '2', '2', '2', '2'}, {"    ", "A   ", "B   ", "C   ", "2   ", "A   "}, 0},
      {"multi-tap keeps the case under the cursor", 0, 4, true, "z", {20, '2', '2', '2'}, {"z   ", "a   ", "b   ", "c   "}, 0},
      {"page keys turn the case", 0, 4, true, "q", {20, 17, 18}, {"q   ", "Q   ", "q   "}, 0},
      {"a character no group holds", 0, 4, false, "ab", {'!'}, {"ab  "}, 0},
      {"insert into a full field loses the last", 0, 6, true, "ABCDEF", {177}, {" ABCDE"}, 0},
      {"cursor moves and picker steps", 0, 4, true, "AB", {20, 24, 25, 23}, {"AB  ", "AB  ", "AC  ", "AB  "}, 1},
      {"hexadecimal digit string", 2, 8, true, "00:1A:FF", {20, 'f', '6', ':', 'a'},
       {"00:1A:FF", "F0:1A:FF", "F6:1A:FF", "F6:1A:FF", "F6:1A:AF"}, 7},
      {"decimal digits skip the points", 1, 7, true, "010.002", {'5', '7', '9', 26}, {"510.002", "570.002", "579.002", "57 .002"}, 2},
  };
  uint8_t style = bAmxStyle;
  for (const Case& c : cases) {
    SetUp();
    bAmxStyle = c.picker_popup ? 1 : 0;
    field.t = FT_ST;
    field.w = static_cast<uint8_t>(c.width);
    Load(c.kind, 0, 0, 0);
    Copy_text(Mmi_edit_register.text, c.start, 40);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      Field_edit_key(c.keys[i]);
      EXPECT_EQ(edit_mode, 1) << c.what << " key " << i;
      EXPECT_STREQ(Mmi_edit_register.text, c.texts[i]) << c.what << " key " << i;
    }
    EXPECT_EQ(text_cursor.cursor, c.cursor) << c.what;
  }
  bAmxStyle = style;
}

TEST_F(Mmi_edit_test, TextEditEndsWithoutStoringOnTheSignKey) {
  field.t = FT_ST;
  field.w = 5;
  Load(0, 0, 0, 0);
  Copy_text(Mmi_edit_register.text, "AB", 10);
  Field_edit_key(20);
  EXPECT_EQ(arrow_keys, 0);  // the arrows belong to the text
  Field_edit_key('3');
  Field_edit_key(20);
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(arrow_keys, 1);
  EXPECT_EQ(Popup_list.kind, 0);
}

}  // namespace

namespace {

// Time fields: typed and rolled digits by the display's time and date formats.
TEST_F(Mmi_edit_test, TimeEditorKeyByKey) {
  struct Case {
    const char* what;
    int time_format, date_format, width;
    const char* start;
    std::vector<int> keys;
    const char* text;
    int32_t value;  // -1: the clock seconds when the edit began
  } cases[] = {
      {"12-hour afternoon", 0, 0, 8, "12:00 A ", {'0', '1', '3', '0', 'p'}, "01:30 P ", 1330},
      {"12-hour twelve in the morning", 0, 0, 8, "01:00 P ", {'1', '2', '1', '5', 'a'}, "12:15 A ", 15},
      {"24-hour second digit after 2", 2 - 1, 0, 5, "00:00", {'2', '4', '3', '5', '9'}, "23:59", 2359},
      {"12-hour second digit after 1", 0, 0, 8, "01:00 A ", {'1', '3', '2'}, "12:00 A ", 0},
      {"rolling the minutes' tens", 1, 0, 5, "12:00", {20, 24, 24, 23}, "12:50", 1250},
      {"rolling up past the highest", 1, 0, 5, "12:50", {20, 24, 24, 25}, "12:00", 1200},
      {"day first refuses 4 and month 2", 1, 2, 14, "01/01/24 10:00", {20, '4', '0', '5', '2', '1', '2'},
       "05/12/24 10:00", -2},
      {"a date that does not exist", 1, 0, 14, "01/01/24 10:00", {'0', '0'}, "00/01/24 10:00", -1},
  };
  for (const Case& c : cases) {
    SetUp();
    Db_putval(c.time_format, syst_mmiunits_time);
    Db_putval(c.date_format, syst_mmiunits_date);
    field.t = FT_TI;
    field.w = static_cast<uint8_t>(c.width);
    Load(0x100, 0, 0, 0);
    Copy_text(Mmi_edit_register.text, c.start, 40);
    uint32_t before = Clock_to_secs(nullptr);
    for (int k : c.keys) Field_edit_key(k);
    EXPECT_EQ(edit_mode, 1) << c.what;
    EXPECT_STREQ(Mmi_edit_register.text, c.text) << c.what;
    if (c.value == -1) {
      EXPECT_GE(uint32_t(Mmi_whole(Mmi_edit_register)), before) << c.what;
      EXPECT_LE(uint32_t(Mmi_whole(Mmi_edit_register)), Clock_to_secs(nullptr)) << c.what;
    } else if (c.value == -2) {
      Clock_rec rec{};
      Secs_to_clock(&rec, uint32_t(Mmi_whole(Mmi_edit_register)));
      EXPECT_EQ(rec.day, 5) << c.what;
      EXPECT_EQ(rec.month, 12) << c.what;
      EXPECT_EQ(rec.hour, 10) << c.what;
    } else {
      EXPECT_EQ(Mmi_whole(Mmi_edit_register), c.value) << c.what;
    }
  }
  Db_putval(1, syst_mmiunits_time);
  Db_putval(0, syst_mmiunits_date);
}

TEST_F(Mmi_edit_test, TimeEditBeginsOnlyOnItsKeys) {
  field.t = FT_TI;
  field.w = 8;
  for (int format : {0, 1}) {
    Db_putval(format, syst_mmiunits_time);
    for (int key : {'3', '2'}) {
      Load(0x100, 0, 0, 1200);
      Copy_text(Mmi_edit_register.text, format ? "12:00" : "12:00 P ", 40);
      Field_edit_key(key);
      EXPECT_EQ(edit_mode, key == '2' && format == 1 ? 1 : 0) << format << " " << key;
      Clear_edit_state();
    }
  }
  // A sign key during the edit ends it without storing.
  Load(0x100, 0, 0, 1200);
  Mmi_set_whole(Mmi_value_register, 77);
  Field_edit_key('1');
  Field_edit_key(20);
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 77);
}

TEST_F(Mmi_edit_test, MaskEditorSwitchesFlags) {
  field.t = FT_ON;
  field.w = 4;
  Load(0x100, 0, 0, 0x5);
  Copy_text(Mmi_edit_register.text, "1-3-", 10);
  Field_edit_key('5');  // refused without an edit
  EXPECT_EQ(edit_mode, 0);
  Field_edit_key(20);
  EXPECT_EQ(arrow_keys, 0);
  Field_edit_key(25);  // the first flag off
  Field_edit_key(24);
  Field_edit_key(23);  // the second on, with its digit
  Field_edit_key(24);
  Field_edit_key(24);
  Field_edit_key(24);  // stays on the last position
  Field_edit_key(25);
  EXPECT_STREQ(Mmi_edit_register.text, "-234");
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 0xE);
  Field_edit_key(43);  // a sign key ends the edit
  EXPECT_EQ(edit_mode, 0);
}

}  // namespace

namespace {

// The rows captured before a commit's put: the base row, the header row marked above the field,
// the outer table row, and the field's own row with its value before the change.
TEST_F(Mmi_edit_test, AuditCaptureOfACommittedField) {
  for (int32_t& d : cur_dim) d = 1;
  Gl_putfval(35.0f, rfct_target_temp, 1, 1);
  const Variable_field& v = Install_target_screen(1);
  Db_putval(0, audt_lang_enabl, 2);
  struct Case {
    int edit, mode;
    bool captured;
  } cases[] = {{0xFF, 1, true}, {0, 1, false}, {0, 2, true}, {0xFF, 0, false}};
  for (const Case& c : cases) {
    std::memset(Audit_lines, 0, sizeof Audit_lines);
    edit_mode = static_cast<uint8_t>(c.edit);
    audit_mode = static_cast<uint8_t>(c.mode);
    Capture_audit_rows();
    EXPECT_EQ(edit_mode, 0);
    EXPECT_EQ(Audit_lines[0][0][0] != 0, c.captured) << c.edit << " " << c.mode;
    if (!c.captured) continue;
    std::string header = Audit_lines[0][1], outer = Audit_lines[0][4], own = Audit_lines[0][5];
    EXPECT_NE(header.find("Name"), std::string::npos) << header;
    EXPECT_NE(outer.find("Target"), std::string::npos) << outer;
    EXPECT_NE(own.find("35.0"), std::string::npos) << own;
    EXPECT_EQ(Audit_lines[0][2][0], 0);  // no second header row
    EXPECT_EQ(Audit_lines[0][3][0], 0);  // no inner table
    EXPECT_EQ(Audit_lines[1][0][0], 0);  // a language not enabled for the trail
    EXPECT_EQ(global_v_fld, &v);
  }
  Mmi_screen_hdr = Screen_header{};
}

}  // namespace

namespace {

TEST_F(Mmi_edit_test, MessageBoxSizeAndPlace) {
  struct Case {
    const char* text;
    int left, top, width, height;
  } cases[] = {
      {"", 18, 10, 3, 3},
      {"0123456789\nabcdef", 14, 10, 12, 4},
      {"a\n\nb", 18, 9, 3, 5},
  };
  for (const Case& c : cases) {
    Message_box(-1, nullptr, c.text, "");
    EXPECT_EQ(msgbox_geometry[0], c.left) << c.text;
    EXPECT_EQ(msgbox_geometry[1], c.top) << c.text;
    EXPECT_EQ(msgbox_geometry[2], c.width) << c.text;
    EXPECT_EQ(msgbox_geometry[3], c.height) << c.text;
  }
  // The lines of the last box: the first character, an empty row, the second character.
  EXPECT_EQ(Row(10).substr(19, 1), "a");
  EXPECT_EQ(Row(11).substr(19, 1), " ");
  EXPECT_EQ(Row(12).substr(19, 1), "b");
  Message_box(0, nullptr, "", "");
  EXPECT_EQ(erase_messagebox, 1);
}

TEST_F(Mmi_edit_test, MessageBoxClosesByCountOrByItsKey) {
  Message_box(1, nullptr, "Saved", "");
  EXPECT_EQ(draw_messagebox, 0);  // drawn once; the next screen update removes it
  EXPECT_EQ(erase_messagebox, 1);
  erase_messagebox = 0;
  Message_box(2, nullptr, "Saved", "");
  EXPECT_EQ(draw_messagebox, 1);
  Redraw_message_box();
  EXPECT_EQ(erase_messagebox, 1);
  erase_messagebox = 0;
  // A box held for a digit: other keys are used up and leave it.
  Message_box(-1, Msgbox_digit_key, "Sure?\n1=Yes 2=No", "Clear");
  EXPECT_NE(Row(msgbox_geometry[1]).find("Clear"), std::string::npos) << Row(msgbox_geometry[1]);
  EXPECT_EQ(Msgbox_digit_key(25), 0);
  EXPECT_EQ(erase_messagebox, 0);
  EXPECT_EQ(Msgbox_digit_key('5'), 0);
  EXPECT_EQ(erase_messagebox, 1);
  erase_messagebox = draw_messagebox = 0;
  // The box shown while alarms print closes on exit only.
  Message_box(-1, Msgbox_exit_key, "Printing", "");
  EXPECT_EQ(Msgbox_exit_key('1'), 0);
  EXPECT_EQ(erase_messagebox, 0);
  EXPECT_EQ(Msgbox_exit_key(16), 0);
  EXPECT_EQ(erase_messagebox, 1);
  erase_messagebox = draw_messagebox = 0;
}

// ---- Dynamic lists ------------------------------------------------------------------------------
class Mmi_dynlist_test : public Mmi_edit_test {
 protected:
  void SetUp() override {
    Mmi_edit_test::SetUp();
    field.t = FT_DY;
    field.w = 16;
    dynlist_tkn = 5;
    dynlist_func = nullptr;
    dynlist_index = -1;
    Load(0, MMI_NO_MIN, MMI_NO_MAX, 0);
  }
  void TearDown() override {
    dynlist_func = nullptr;
    Mmi_edit_test::TearDown();
  }
  // The text of the popup row showing list item `item` (trailing blanks cut; "" when not shown).
  static std::string Row_text(int item) {
    for (int i = 0; i < Popup_list.row_count; ++i)
      if (Popup_list.row_items[i] == item) {
        std::string t = Popup_list.row_texts[i];
        return t.substr(0, t.find_last_not_of(' ') + 1);
      }
    return "";
  }
};

TEST_F(Mmi_dynlist_test, WithoutAGeneratorNoKeyEdits) {
  for (int key : {20, 25, 48, 21}) {
    Field_edit_key(key);
    EXPECT_EQ(edit_mode, 0) << key;
    EXPECT_EQ(Popup_list.kind, 0) << key;
  }
}

// Two racks of three and two suction groups: the seven home screens, then the five groups.
TEST_F(Mmi_dynlist_test, StartScreenListStepsAndWraps) {
  Db_putval(2, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_rack_exists, 2);
  Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 2);
  for (int s = 1; s <= 3; ++s) Db_putval(s, refr_sctn_grp_index, 1, s);
  for (int s = 1; s <= 2; ++s) Db_putval(s + 3, refr_sctn_grp_index, 2, s);
  dynlist_func = Dynlist_start_screen_gen;
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  EXPECT_EQ(dynlist_count, 12);
  EXPECT_EQ(Row_text(0), Get_phrase(2134));
  EXPECT_EQ(Row_text(6), Get_phrase(3752));
  char name[MMI_TEXT_SIZE] = "";
  Db_gets(name, rfsg_name, 5);
  EXPECT_EQ(Row_text(11), std::string(name).substr(0, std::string(name).find_last_not_of(' ') + 1));
  struct Step {
    int key, index;
  } steps[] = {{25, 1}, {23, 0}, {22, 11}, {25, 0}, {18, 11}, {17, 0}};
  for (const Step& st : steps) {
    Field_edit_key(st.key);
    EXPECT_EQ(dynlist_index, st.index) << st.key;
    EXPECT_EQ(Mmi_whole(Mmi_edit_register), st.index) << st.key;
  }
  Field_edit_key(25);
  EXPECT_STREQ(Mmi_edit_register.text, Popup_list.row_texts[Popup_list.selected_row]);
  EXPECT_NE(std::string(Mmi_edit_register.text).find(Get_phrase(1741)), std::string::npos);
  Field_edit_key(21);  // commit: the register reaches the value register
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);
}

// Digit 0 on a closed list commits its empty choice at once; a list without one ignores it.
TEST_F(Mmi_dynlist_test, ValuesListEmptyChoiceKey) {
  // An option list holding "None" after another item, and one without any empty choice.
  unsigned with_none = 0, without = 0;
  int none_item = -1;
  for (unsigned code = 4312; code <= 4637 && (!with_none || !without); ++code) {
    const Phrase_list* l = Get_list_record(code);
    if (!l || l->count < 2) continue;
    int found = -1;
    bool any_null = false;
    for (int i = 0; i < l->count; ++i) {
      unsigned ph = l->phrase[i];
      if (ph == 2479 && found < 0) found = i;
      for (unsigned n : {1067u, 648u, 4u, 2479u, 2499u, 2489u, 2487u, 2366u, 2584u, 2404u, 14u}) any_null |= ph == n;
    }
    if (!with_none && found > 0) with_none = code, none_item = found;
    if (!without && !any_null) without = code;
  }
  ASSERT_TRUE(with_none && without);
  const Phrase_list* l = Get_list_record(with_none);
  sublist_len = l->count;
  for (int i = 0; i < l->count; ++i) sublist_val[i] = l->first + i;
  dynlist_func = Sublist_values_gen;
  field.phrase = static_cast<uint16_t>(with_none);
  Mmi_set_whole(Mmi_value_register, -7);
  Field_edit_key(48);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), l->first + none_item);
  EXPECT_NE(std::string(Mmi_value_register.text).find("None"), std::string::npos) << Mmi_value_register.text;
  EXPECT_EQ(edit_mode, 0);

  const Phrase_list* w = Get_list_record(without);
  sublist_len = w->count;
  for (int i = 0; i < w->count; ++i) sublist_val[i] = w->first + i;
  field.phrase = static_cast<uint16_t>(without);
  Mmi_set_whole(Mmi_value_register, -7);
  Field_edit_key(48);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), -7);
  // The open list starts on the item holding the field's value, the rows show the options.
  Load(0, MMI_NO_MIN, MMI_NO_MAX, w->first + 1);
  Field_edit_key(20);
  EXPECT_EQ(dynlist_index, 1);
  EXPECT_EQ(Row_text(0), Get_phrase(w->phrase[0]));
}

// A defrost-termination method of four sensors lists eight items; a field outside the sensor
// table opens no popup.
TEST_F(Mmi_dynlist_test, SensorListsByTheFieldsParameter) {
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 1;
  Db_putval(4, rfct_num_of_sensors_per_circ, 1, 1);
  dynlist_func = Dynlist_sensor_gen;
  field.p = 1317;  // rfct_defr_term_method
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  EXPECT_EQ(dynlist_count, 8);
  EXPECT_EQ(Row_text(0), "All");
  EXPECT_EQ(Row_text(1), "Any");
  EXPECT_EQ(Row_text(2), Get_phrase(510));
  EXPECT_EQ(Row_text(3), Get_phrase(2675));
  Clear_edit_state();
  field.p = 1306;
  Field_edit_key(20);
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Popup_list.kind, 0);
  // The suction temperature is offered only while it is monitored.
  dynlist_func = Dynlist_despht_gen;
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 2);
  Clear_edit_state();
  Db_putval(1, rfsg_mntr_sctn_temp_enabl, 1);
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 3);
}

TEST_F(Mmi_dynlist_test, IpAddressSpreadsAndPacks) {
  struct Case {
    const char* compact;
    const char* spread;
    const char* packed;
  } cases[] = {
      {"192.168.1.10", "192.168.1  .10 ", "192.168.1.10   "},
      {"10.0.0.7", "10 .0  .0  .7  ", "10.0.0.7       "},
      {"010.001.000.07", "010.001.000.07 ", "10.1.0.7       "},
  };
  for (const Case& c : cases) {
    Copy_text(Mmi_edit_register.text, c.compact, MMI_TEXT_SIZE - 1);
    Ip_address_edit_callback(-1);
    EXPECT_STREQ(Mmi_edit_register.text, c.spread) << c.compact;
    Ip_address_edit_callback(1);
    EXPECT_STREQ(Mmi_edit_register.text, c.packed) << c.compact;
  }
}

// ---- Board-point addresses --------------------------------------------------------------------------
// Board points chosen by the field's b word: the suction pressure sensors of the groups; the
// address column only on a field at least 22 wide; 0 picks "Not configured" at once.
TEST_F(Mmi_dynlist_test, BoardPointListByTheFieldsWord) {
  Db_putval(5, rfsg_sctn_psi, 1);
  Db_putval(9, rfsg_sctn_psi, 3);
  Db_puts("Suction 1", Bp_kind[2].pnum[3], BPINDEX, 5);
  Db_puts("Suction 3", Bp_kind[2].pnum[3], BPINDEX, 9);
  field.b = hvcl_max_suction_index;
  dynlist_func = Dynlist_bp_gen;
  for (int width : {21, 22}) {
    field.w = static_cast<uint8_t>(width);
    Load(0, MMI_NO_MIN, MMI_NO_MAX, 9);
    dynlist_index = -1;
    Field_edit_key(20);
    ASSERT_EQ(edit_mode, 1) << width;
    EXPECT_EQ(dynlist_count, 3);
    EXPECT_EQ(dynlist_index, 2);  // the stored point
    EXPECT_EQ(Mmi_whole(Mmi_edit_register), 9);
    std::string none = Row_text(0), first = Row_text(1);
    if (width == 21) {
      EXPECT_EQ(none, Get_phrase(2489));
      EXPECT_EQ(first, "Suction 1");
    } else {
      EXPECT_EQ(none, std::string(7, ' ') + Get_phrase(2489));
      EXPECT_EQ(first.substr(7), "Suction 1");
    }
    Clear_edit_state();
  }
  // The dewpoint sources of a control point of type 5.
  field.b = 9999, field.o = 2;
  Db_putval(5, mis_ucs_point_type, 2);
  field.w = 20;
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 3);
  EXPECT_EQ(Row_text(1), Get_phrase(1597));
  EXPECT_EQ(Row_text(2), Get_phrase(641));
  Clear_edit_state();
  // 0 on a closed list commits "Not configured".
  Load(0, MMI_NO_MIN, MMI_NO_MAX, 2);
  Dynlist_bp_gen(-2);
  key_pressed = 48;
  Dynlist_bp_gen(48);
  EXPECT_EQ(dynlist_index, 0);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 0);
  EXPECT_STREQ(Mmi_edit_register.text, Get_phrase(2489));
  EXPECT_EQ(key_pressed, 21);
}

// Lighting relays of the breaker-panel zones: a one-relay zone by its name alone, zone 4 with three
// relays by name, number and letter; a user-defined name gets only the letter.
TEST_F(Mmi_dynlist_test, LightingRelayList) {
  int user_defined = -1, named = -1;
  for (int v = 0; v < 64; ++v) {
    const char* t = Get_list_phrase(4344, v);
    if (user_defined < 0 && std::strcmp(t, Get_phrase(3748)) == 0) user_defined = v;
    if (named < 0 && t[0] && std::strcmp(t, Get_phrase(3748)) != 0 && std::strlen(t) <= 8) named = v;
  }
  ASSERT_GE(user_defined, 0);
  ASSERT_GE(named, 0);
  Db_putval(14, list_arg2, 1);  // the row's list entry: a breaker panel
  Db_putval(4, lite_num_of_zones);
  Db_putval(1, lite_num_of_cutlers);  // breaker-panel zones need a panel
  const struct {
    int zone, type, relays, name_type;
  } zones[] = {{1, 2, 1, named}, {2, 1, 2, named}, {3, 2, 0, named}, {4, 2, 3, named}};
  for (const auto& z : zones) {
    Db_putval(z.relays, lite_num_of_relays, z.zone);
    Db_putval(z.name_type, lite_zone_name_type, z.zone);
    Db_putval(z.type, lite_zone_type, z.zone);
  }
  cur_dim[DK_CH] = 1;
  page_num = 1;
  flds_per_page = 0;
  field.o = 1;
  Db_putval(4 * 8 + 2, lite_cutler_zone, 1, 1);
  dynlist_func = Dynlist_lite_gen;
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  EXPECT_EQ(dynlist_count, 5);  // none, zone 1, zone 4 a..c (zone 2 has the controller's relays)
  EXPECT_EQ(dynlist_index, 3);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 34);
  std::string name = Get_list_phrase(4344, named);
  EXPECT_EQ(Row_text(0), Get_phrase(2489));
  EXPECT_EQ(Row_text(1), name);
  EXPECT_EQ(Row_text(2), name + " 4a");
  EXPECT_EQ(Row_text(4), name + " 4c");
  Clear_edit_state();
  Db_putval(user_defined, lite_zone_name_type, 4);
  Db_puts("Sales floor", lite_zone_edited_name, 4);
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(Row_text(3), "Sales floor b");
  Clear_edit_state();
  // Another panel kind lists only "Not configured".
  Db_putval(3, list_arg2, 1);
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 1);
  for (int32_t& d : cur_dim) d = 1;
}

// ---- Networked-device lists ----------------------------------------------------------------------------
// Node n at network address addr with a name and a description slot (1..10, 0 none; given without
// loading a description file).
void Device_node(int n, int addr, const char* name, int slot) {
  Db_forceval(addr, dbsy_octl_gn_bdpt_num, BPINDEX, n);
  Db_puts(name, octl_name, BPINDEX, n);
  int pidx = Db_pidx(octl_generic_file_idx);
  Write_action action = Db_set_write_action(pidx, [](Db_store_req*) { return int(AOK); });
  Db_putval(slot, octl_generic_file_idx, BPINDEX, n);
  Db_set_write_action(pidx, action);
}

std::string Help_text(int row) {
  std::string t = Popup_list.help_texts[row];
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

// The device models with the "Monitoring" item, and their help texts.
TEST_F(Mmi_dynlist_test, DeviceModelList) {
  Db_putval(1, octl_generic_list_type, BPINDEX, 1);
  Db_putval(2, octl_generic_list_num, BPINDEX, 1);
  Db_putval(1, octl_generic_list_idx, BPINDEX, 1);  // the second model first
  Db_putval(0, octl_generic_list_idx, BPINDEX, 2);
  Db_puts("Model A", octl_generic_devlist_name, 1);
  Db_puts("Model B", octl_generic_devlist_name, 2);
  Db_puts("About A", octl_generic_devlist_info, 1);
  Db_puts("About B", octl_generic_devlist_info, 2);
  dynlist_func = Dynlist_generic_device_gen;
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  EXPECT_EQ(dynlist_count, 4);
  const char* rows[4] = {Get_phrase(2479), Get_phrase(2342), "Model B", "Model A"};
  const char* help[4] = {"", Get_phrase(2342), "About B", "About A"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Row_text(i), rows[i]) << i;
    EXPECT_EQ(Help_text(i), help[i]) << i;
  }
  EXPECT_STREQ(Popup_list.help_texts[0], " ");
  Clear_edit_state();
  // No help on the last rows of the screen.
  field.r = 22;
  Dynlist_generic_device_gen(-2);
  EXPECT_EQ(Popup_list.help, nullptr);
}

// The directory result of this connection, and the nodes of evaporator-category devices.
TEST_F(Mmi_dynlist_test, DirectoryAndEvaporatorNodes) {
  dynlist_func = Dynlist_dir_result_gen;
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 1);  // "None" alone
  EXPECT_EQ(Row_text(0), Get_phrase(2479));
  Clear_edit_state();
  Db_putval(2, octl_dir_result_num, this_uconn);
  Db_puts("CASE01.UDF", octl_dir_result, 2, this_uconn);
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 3);
  EXPECT_EQ(Row_text(2), "CASE01.UDF");
  Clear_edit_state();

  // Categories: slot 1 an evaporator (bit 0), slot 2 a pack (bit 1), slot 3 neither.
  for (int n = 1; n <= 162; ++n) Db_putval(0, octl_generic_file_idx, BPINDEX, n);
  Db_putval(1, octl_generic_category, 1, 1);
  Db_putval(2, octl_generic_category, 2, 1);
  Db_putval(4, octl_generic_category, 3, 1);
  Device_node(1, 11, "Case one", 1);
  Device_node(2, 12, "No file", 0);
  Device_node(3, 13, "Meter", 3);
  Device_node(4, 14, "Pack", 2);
  field.w = 30;
  dynlist_func = Dynlist_evaps_gen;
  Load(0, MMI_NO_MIN, MMI_NO_MAX, 0);
  dynlist_index = -1;
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  EXPECT_EQ(dynlist_count, 2);
  Bdpt bp;
  Bdpt_decode(&bp, 16, 4);
  Bdpt_addr_text(&bp);
  EXPECT_EQ(Row_text(1), std::string(bp.text) + " - Pack");
  EXPECT_NE(Row_text(0).find(" - Case one"), std::string::npos);
}

// The parameters of the device on the screen, prefixed with the I/O address of the field's row.
TEST_F(Mmi_dynlist_test, DeviceParameterLists) {
  Device_node(2, 14, "Rooftop", 1);
  cur_dim[DK_OCTL] = 2;
  cur_dim[DK_DFILE] = 1;
  dev_slots[0].num_parm = 3;
  std::snprintf(dev_slots[0].dev.parm_text[0], 21, "%s", "Supply temp");
  std::snprintf(dev_slots[0].dev.parm_text[1], 21, "%s", "Return temp");
  field.w = 30;
  page_num = 1, page_offset = 0, flds_per_page = 0;
  dynlist_func = Dynlist_generic_bdpt_gen;
  struct Case {
    int row, sub, board;
  } cases[] = {{3, 10, 3}, {9, 11, 1}};
  for (const Case& c : cases) {
    field.o = static_cast<uint16_t>(c.row);
    Load(0, MMI_NO_MIN, MMI_NO_MAX, 0);
    dynlist_index = -1;
    Field_edit_key(20);
    ASSERT_EQ(edit_mode, 1) << c.row;
    EXPECT_EQ(dynlist_count, 4);
    Bdpt at;
    Bdpt_from_addr(&at, 21, 14, c.sub, c.board);
    Bdpt_addr_text(&at);
    char want[41];
    std::snprintf(want, sizeof want, "%-6.6s Supply temp", at.text);
    EXPECT_EQ(Row_text(1), want) << c.row;
    EXPECT_EQ(Row_text(0), Get_phrase(2489));
    Clear_edit_state();
  }
  // The overview-value fields: "Default" and the bare texts.
  field.p = octl_status_overview_val;
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(Row_text(0), Get_phrase(1008));
  EXPECT_EQ(Row_text(2), "Return temp");
  Clear_edit_state();
  field.p = 0;
  // Without a device slot there is nothing to choose.
  cur_dim[DK_DFILE] = 0;
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(edit_mode, 0);
  // A monitor whose point leads to no device offers the none entry alone, selected.
  dynlist_func = Dynlist_monitor_generic_bdpt_gen;
  field.o = 2;
  Load(0, MMI_NO_MIN, MMI_NO_MAX, 3);
  dynlist_index = -1;
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 1);
  EXPECT_EQ(dynlist_index, 0);
  Clear_edit_state();
  // The energy meter's device: its parameters and one item past the last.
  Db_putval(2, emgn_addr, 1);  // the rooftop's node stands in for the meter's
  ASSERT_EQ(Db_getval(emgn_addr, 1), 2);
  cur_dim[DK_EM] = 1;
  dynlist_func = Dynlist_Veris_gen;
  dynlist_index = -1;
  Load(0, MMI_NO_MIN, MMI_NO_MAX, 0);
  Field_edit_key(20);
  EXPECT_EQ(dynlist_count, 4);
  EXPECT_EQ(cur_dim[DK_DFILE], 1);
  EXPECT_EQ(Row_text(1), "Return temp");
  Clear_edit_state();
  dev_slots[0] = Device_slot{};
  for (int32_t& d : cur_dim) d = 1;
}

// The control points of miscellaneous relay 1 (output point 4): on/off inputs 1 to 3, where 2 is
// driven by the relay itself and 3 by calculated point 5, which depends on the relay; calculated
// points 5, 6 and 7 are of the inputs' kind, 6 depends on the relay too.
TEST_F(Mmi_dynlist_test, MiscOutputControlPoints) {
  for (int k : {0, 1})
    for (int n = 1; n <= 255; ++n) Db_forceval(BP_NOT_ALLOCATED, Bp_kind[k].pnum[0], BPINDEX, n);
  for (int n = 1; n <= 3; ++n) {
    Db_forceval(100 + n, Bp_kind[0].pnum[0], BPINDEX, n);
    Db_puts(n == 1 ? "Door" : "Other", Bp_kind[0].pnum[3], BPINDEX, n);
  }
  for (int c = 1; c <= 96; ++c) Db_putval(c >= 5 && c <= 7 ? 0 : 255, dbsy_cal_node_type, c);
  uint8_t info[8] = {};
  info[7] = 97;  // the relay's own calculation node
  ASSERT_EQ(Db_puta(info, dbsy_point_info, 2, 2), AOK);
  info[7] = 5;
  ASSERT_EQ(Db_puta(info, dbsy_point_info, 2, 3), AOK);
  cur_dim[DK_MISRO] = 1;
  Db_putval(4, mis_ro, 1);
  Db_putval(int32_t((0x80000000u >> 4) | (0x80000000u >> 5)), cal_depend_per_bpidx, 2, 4, 1);
  field.p = mis_ro_oi_control_point;
  field.w = 24;
  dynlist_func = Dynlist_mis_ctrl_pt_gen;
  Load(0, MMI_NO_MIN, MMI_NO_MAX, -7);
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  ASSERT_EQ(dynlist_count, 3);
  EXPECT_EQ(dynlist_items[1], 1);
  EXPECT_EQ(dynlist_items[2], -7);
  EXPECT_EQ(dynlist_index, 2);
  EXPECT_EQ(dynlist_width, 25);
  EXPECT_NE(Row_text(1).find("Door"), std::string::npos);
  EXPECT_NE(Row_text(0).find(Get_phrase(2489)), std::string::npos);
  EXPECT_EQ(Row_text(2), std::string(Get_phrase(576)).substr(0, 2) + "-07");
  EXPECT_EQ(Popup_list.markers[2], '>');
  ASSERT_TRUE(dynlist_row_callback[2]);
  EXPECT_EQ(dynlist_row_callback[2](2), 7773);
  EXPECT_EQ(cur_dim[DK_CALPT], 7);
  Clear_edit_state();
  // Without the dependencies every calculated point of the kind is offered; 0 commits the none text.
  Db_putval(0, cal_depend_per_bpidx, 2, 4, 1);
  Dynlist_mis_ctrl_pt_gen(-2);
  EXPECT_EQ(dynlist_count, 6);  // none, points 1 and 3, calculated points 5..7
  key_pressed = 48;
  Dynlist_mis_ctrl_pt_gen(48);
  EXPECT_EQ(key_pressed, 21);
  EXPECT_STREQ(Mmi_edit_register.text, Get_phrase(2489));
  for (int32_t& d : cur_dim) d = 1;
}

// ---- The formula lists of a calculated point ------------------------------------------------------
class Mmi_formula_list_test : public Mmi_dynlist_test {
 protected:
  static constexpr int CALPT = 3;
  void SetUp() override {
    Mmi_dynlist_test::SetUp();
    cur_dim[DK_CALPT] = CALPT;
    for (int code = 0; code <= 248; ++code) Db_putval(1, list_enable, code + 1);
    for (int n = 1; n <= 13; ++n) Line(n, 0);
    for (int j = 1; j <= 96; ++j) Db_putval(0, cal_formula_units, j);
    for (int w = 1; w <= 7; ++w) Db_putval(0, cal_depend_per_calpt, CALPT, w);
    dynlist_func = Dynlist_cal_gen;
  }
  void TearDown() override {
    for (int32_t& d : cur_dim) d = 1;
    Mmi_dynlist_test::TearDown();
  }
  static void Line(int n, int token, int type = 0, int a = 0, int e4 = 0, int e5 = 0, int e6 = 0, int e7 = 0) {
    const uint8_t raw[8] = {uint8_t(token), uint8_t(type), uint8_t(a & 0xFF), uint8_t((a >> 8) & 0xFF),
                            uint8_t(e4),    uint8_t(e5),   uint8_t(e6),       uint8_t(e7)};
    // Stored as the formula screen's puts leave it (the write action checks whole formulas).
    std::memcpy(Db_elem_storage(Db_pidx(cal_formula_line), (CALPT - 1) * 13 + n - 1), raw, 8);
  }
  // The items the list of element b of formula line n offers (field parameter p).
  std::vector<int> Items(int n, int b, int p = cal_formula_line) {
    field.p = static_cast<uint16_t>(p);
    field.o = static_cast<uint16_t>(n);
    field.b = static_cast<uint16_t>(b);
    Load(0, MMI_NO_MIN, MMI_NO_MAX, 0);
    Dynlist_cal_gen(-2);
    return std::vector<int>(dynlist_items, dynlist_items + dynlist_count);
  }
  static bool Has(const std::vector<int>& v, int code) { return std::find(v.begin(), v.end(), code) != v.end(); }
};

// The line tokens offered by what stands above the line: functions need enough value lines.
TEST_F(Mmi_formula_list_test, TokenListFollowsTheLinesAbove) {
  const int functions[] = {121, 122, 123, 124, 125, 126, 131, 133};
  std::vector<int> first = Items(1, 1);
  for (int code : functions) EXPECT_FALSE(Has(first, code)) << code;
  EXPECT_TRUE(Has(first, 61) && Has(first, 63) && Has(first, 75) && Has(first, 101));
  EXPECT_FALSE(Has(first, 62));   // nothing below to insert into
  EXPECT_FALSE(Has(first, 114));  // a schedule takes two lines
  EXPECT_EQ(dynlist_width, 10);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 63);  // an empty token starts as a blank line

  Line(1, 75, 5);  // SI psi
  Line(2, 77, 7);  // SI degrees F
  std::vector<int> third = Items(3, 1);
  for (int code : {121, 124, 125, 126, 131, 133}) EXPECT_TRUE(Has(third, code)) << code;
  EXPECT_FALSE(Has(third, 122));
  EXPECT_FALSE(Has(third, 123));
  Line(3, 79, 9);  // SI percent
  std::vector<int> fourth = Items(4, 1);
  EXPECT_TRUE(Has(fourth, 122) && Has(fourth, 123));
  Db_putval(0, list_enable, 124 + 1);  // disabled by the screen: never offered
  EXPECT_FALSE(Has(Items(4, 1), 124));

  // Below the separator: the editing tokens, Off, On and the line references ("<Insert>" too, as
  // free lines follow).
  Line(2, 140);
  std::vector<int> below = Items(3, 1);
  std::vector<int> want = {61, 62, 63, 144, 145, 151, 152, 153, 154, 155, 156, 157, 158, 159};
  EXPECT_EQ(below, want);
  // The separator line itself offers "<Insert>" while a free line follows it.
  EXPECT_EQ(Items(2, 1), std::vector<int>{62});
}

TEST_F(Mmi_formula_list_test, OperatorListsByTheLinesClass) {
  Line(1, 75, 5);
  Line(2, 77, 7);
  Line(3, 131);  // Calc
  EXPECT_EQ(Items(3, 4), (std::vector<int>{0, 245, 246, 247, 248}));
  EXPECT_EQ(Items(3, 6), (std::vector<int>{0, 245, 246, 247, 248}));
  // Logic on a value line: a comparison in element 4 makes element 6 an on/off operator.
  Line(3, 133, 0, 181, 231);
  std::vector<int> e4 = Items(3, 4);
  EXPECT_TRUE(Has(e4, 231) && Has(e4, 245));
  EXPECT_FALSE(Has(e4, 221));
  EXPECT_EQ(Items(3, 6), (std::vector<int>{0, 221, 222, 234, 235}));
  // Operands: references to the value lines above; "Off" after "=" on an on/off expression.
  EXPECT_EQ(Items(3, 5), (std::vector<int>{0, 201, 202}));
  Line(1, 72);  // OI
  Line(3, 133, 0, 181, 234);
  EXPECT_EQ(Items(3, 5), (std::vector<int>{0, 201, 215}));
  // Operand A of the function lines: the matching lines above.
  Line(3, 122);  // Dewpoint: the temperature lines
  EXPECT_EQ(Items(3, 3), (std::vector<int>{0, 182}));
  EXPECT_EQ(cal_list_kind, 6);
  Line(3, 121);  // Refrig: the refrigerants, then the pressure or temperature lines
  EXPECT_EQ(Items(3, 3).size(), 41u);
  EXPECT_EQ(Items(3, 5), (std::vector<int>{0, 202}));
}

// An SI psi source: the analog inputs of a pressure sensor type and the calculated points of that
// unit, never the point itself nor what depends on it.
TEST_F(Mmi_formula_list_test, SourceListsLeaveOutDependants) {
  int psi_type = 0, temp_type = 0;
  for (int x = 1; x <= 64; ++x) {
    if (!psi_type && Db_anlg_unit_of_value_type(x) == 1) psi_type = x;
    if (!temp_type && Db_anlg_unit_of_value_type(x) == 3) temp_type = x;
  }
  ASSERT_TRUE(psi_type && temp_type);
  for (int n = 1; n <= 255; ++n) Db_forceval(BP_NOT_ALLOCATED, Bp_kind[2].pnum[0], BPINDEX, n);
  const int types[4] = {psi_type, temp_type, psi_type, psi_type};
  for (int p = 1; p <= 4; ++p) {
    Db_forceval(100 + p, Bp_kind[2].pnum[0], BPINDEX, p);
    Db_putval(types[p - 1], anlg_value_type, BPINDEX, p);
  }
  uint8_t info[8] = {};
  info[7] = CALPT;  // input 3 is fed by this calculated point
  ASSERT_EQ(Db_puta(info, dbsy_point_info, 1, 3), AOK);
  info[7] = 6;  // input 4 by calculated point 6, which depends on this one
  ASSERT_EQ(Db_puta(info, dbsy_point_info, 1, 4), AOK);
  Db_putval(int32_t(0x80000000u >> 5), cal_depend_per_calpt, CALPT, 1);
  for (int j : {CALPT, 5, 6, 8}) Db_putval(5, cal_formula_units, j);  // psi
  Db_putval(7, cal_formula_units, 9);                                  // degrees F
  Line(1, 75);
  EXPECT_EQ(Items(1, 3), (std::vector<int>{0, 1, -5, -8}));
  EXPECT_EQ(cal_list_kind, 1);
  // The unit kind of a point that others depend on cannot change.
  EXPECT_TRUE(Items(0, 0, cal_formula_units).empty());
  Db_putval(0, cal_depend_per_calpt, CALPT, 1);
  std::vector<int> units = Items(0, 0, cal_formula_units);
  EXPECT_EQ(units.front(), 0);
  EXPECT_TRUE(Has(units, 2) && Has(units, 29));
  // The undefined calculated points.
  std::vector<int> free_points = Items(0, 0, 0);
  EXPECT_EQ(free_points.size(), 96u - 5u);
  EXPECT_FALSE(Has(free_points, 5));
}

// Key 1 on a closed token list commits "<Insert>" when the screen allows it, key 0 "<Delete>".
TEST_F(Mmi_formula_list_test, QuickAnswersCommitAtOnce) {
  Line(1, 75, 5);
  Line(2, 140);
  Line(3, 63);
  field.w = 10;
  const struct {
    int key, value;
    const char* text;
  } cases[] = {{49, 62, "<Insert>"}, {177, 62, "<Insert>"}, {48, 61, "<Delete>"}, {176, 61, "<Delete>"}};
  for (const auto& c : cases) {
    Items(1, 1);
    key_pressed = static_cast<uint8_t>(c.key);
    Dynlist_cal_gen(c.key);
    EXPECT_EQ(key_pressed, 21) << c.key;
    EXPECT_EQ(Mmi_whole(Mmi_edit_register), c.value) << c.key;
    EXPECT_EQ(std::string(Mmi_edit_register.text).substr(0, std::strlen(c.text)), c.text) << c.key;
  }
  // Without a separator "<Insert>" is not allowed: key 1 chooses nothing.
  Line(2, 76, 5);
  Items(1, 1);
  key_pressed = 49;
  Dynlist_cal_gen(49);
  EXPECT_EQ(key_pressed, 49);
}

// The rows: token texts with their unit, line references named by their token, "Ca-NN", and the
// labels of calculated points among the sources.
TEST_F(Mmi_formula_list_test, RowTexts) {
  Line(1, 71);      // RO
  Line(2, 75, 5);   // SI psi
  Line(3, 121);     // Refrig
  field.w = 12;
  Items(3, 5);
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  EXPECT_NE(Row_text(1).find(": SI2"), std::string::npos) << Row_text(1);
  Clear_edit_state();
  Line(3, 133);
  Items(3, 3);
  Field_edit_key(20);
  EXPECT_EQ(Row_text(1), "RO1");
  Clear_edit_state();
  Items(4, 1);
  Field_edit_key(20);
  int si_psi = int(std::find(dynlist_items, dynlist_items + dynlist_count, 75) - dynlist_items);
  EXPECT_EQ(Row_text(si_psi), std::string(Get_phrase(3312)) + " " + Get_list_phrase(LIS_UNITS, 1));
  Clear_edit_state();
  Items(0, 0, 0);
  Field_edit_key(20);
  EXPECT_EQ(Row_text(0), std::string(Get_phrase(576)).substr(0, 2) + "-01");
  // A calculated point among the sources shows its label: its name and description.
  Clear_edit_state();
  Db_putval(5, cal_formula_units, 5);
  Db_puts("Suction Avg", cal_formula_desc, 5);
  Line(1, 75);
  Items(1, 3);
  Field_edit_key(20);
  int calc = int(std::find(dynlist_items, dynlist_items + dynlist_count, -5) - dynlist_items);
  ASSERT_LT(calc, dynlist_count);
  const std::string label = std::string(Get_phrase(576)).substr(0, 2) + "-05  Suction Avg";
  EXPECT_EQ(Row_text(calc), label.substr(0, Popup_list.width)) << int(Popup_list.width);
  Db_puts("", cal_formula_desc, 5);
}

class Mmi_bp_edit_test : public Mmi_edit_test {
 protected:
  void SetUp() override {
    Mmi_edit_test::SetUp();
    field.t = FT_BD;
    field.w = 8;
    field.p = 0;
    Load(0x100, MMI_NO_MIN, MMI_NO_MAX, 0);
  }
  void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) Field_edit_key(static_cast<unsigned char>(*k));
  }
  static std::string Text() { return Mmi_edit_register.text; }
};

TEST_F(Mmi_bp_edit_test, UnaddressableSlotTakesNoKey) {
  Load(0x100, MMI_NO_MIN, MMI_NO_MAX, -36);
  for (int key : {int('1'), 20, 2, 176}) {
    Field_edit_key(key);
    EXPECT_EQ(edit_mode, 0) << key;
    EXPECT_EQ(Mmi_whole(Mmi_edit_register), -36);
  }
}

TEST_F(Mmi_bp_edit_test, ModuleAndControllerFormsKeyByKey) {
  struct Case {
    int form;
    const char* keys;
    const char* text;
  } cases[] = {
      {20, "1", "01-0.0"},      {20, "12", "01-2.0"},     {20, "123", "01-2.3"},
      {20, "1234", "12-3.4"},   {20, "12345", "23-4.5"},  // a fifth digit drops the oldest
      {20, "120", "01-2.0"},    // a third '0' is refused
      {20, "1200", "00-0.0"},   // and a second one in a row clears the entry
      {21, "1234", "123:4"},    {21, "1:2345", "123:45"},  // ':' switches to two point digits
      {21, "120", "120:0"},
  };
  for (const Case& c : cases) {
    Clear_edit_state();
    Load(0x100, MMI_NO_MIN, MMI_NO_MAX, 0);
    Db_putval(c.form, dbsy_bp_iotyp);
    Type(c.keys);
    EXPECT_EQ(Text(), c.text) << c.form << " " << c.keys;
    EXPECT_EQ(edit_mode, 1);
  }
  // A complete module address is stored as that module's point.
  Clear_edit_state();
  Load(0x100, MMI_NO_MIN, MMI_NO_MAX, 0);
  Db_putval(20, dbsy_bp_iotyp);
  Type("1234");
  Bdpt rec;
  ASSERT_NE(Mmi_whole(Mmi_edit_register), 0);
  Bdpt_decode_fields(&rec, 255, uint32_t(Mmi_whole(Mmi_edit_register)));
  EXPECT_EQ(rec.ekind, 20);
  EXPECT_EQ(rec.addr, 12);
  EXPECT_EQ(rec.module, 3);
}

// F2, F3 and F4 change the form, keep it for the next edit and show the help line with the
// chosen form's key highlighted.
TEST_F(Mmi_bp_edit_test, FunctionKeysChooseTheForm) {
  Db_putval(0, ecio_legacy_iotype);
  Db_putval(20, dbsy_bp_iotyp);
  Type("12");
  Field_edit_key(3);
  EXPECT_EQ(Db_getval(dbsy_bp_iotyp), 21);
  std::string line = Message_line_text();
  size_t at = line.find("F3=");
  ASSERT_NE(at, std::string::npos) << line;
  EXPECT_EQ(lcd_current->cells[23][at].attr, 15);
  EXPECT_NE(lcd_current->cells[23][line.find("F2=")].attr, 15);
  Field_edit_key(4);
  EXPECT_EQ(Db_getval(dbsy_bp_iotyp), 0);
  Field_edit_key(4);  // F4 only from the module and controller forms
  EXPECT_EQ(Db_getval(dbsy_bp_iotyp), 0);
  Field_edit_key(2);
  EXPECT_EQ(Db_getval(dbsy_bp_iotyp), 20);
  Clear_edit_state();
  Set_message_timeout(0);
}

// A field that takes calculated points: a sign key on a stored calculated point opens the list of
// the suitable ones with it selected; a digit starts a new address instead.
TEST_F(Mmi_bp_edit_test, CalculatedPointList) {
  field.p = rf16_suction_bdpt;  // pressures: unit kind 5
  for (int n = 1; n <= 96; ++n) {
    Db_putval(0, cal_formula_units, n);
    Db_putval(0, dbsy_cal_bp_index, n);
  }
  for (int n : {3, 7, 12}) Db_putval(5, cal_formula_units, n);
  Db_putval(6, cal_formula_units, 9);  // another unit kind
  Db_putval(4, dbsy_cal_bp_index, 7);  // already drives a board point
  Load(0x100, MMI_NO_MIN, MMI_NO_MAX, 65012);
  Field_edit_key(20);
  ASSERT_EQ(edit_mode, 1);
  ASSERT_EQ(dynlist_count, 2);
  EXPECT_EQ(dynlist_items[0], 3);
  EXPECT_EQ(dynlist_items[1], 12);
  EXPECT_EQ(dynlist_index, 1);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 65012);
  EXPECT_NE(Text().find("-12"), std::string::npos) << Text();
  Field_edit_key(25);  // wraps to point 3
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 65003);
  Field_edit_key(20);  // back to digits
  EXPECT_EQ(Popup_list.kind, 0);
  Clear_edit_state();
  Load(0x100, MMI_NO_MIN, MMI_NO_MAX, 65012);
  Db_putval(20, dbsy_bp_iotyp);
  Field_edit_key('5');  // the calculated point's form gives way to the board form
  EXPECT_EQ(Popup_list.kind, 0);
  EXPECT_EQ(Db_getval(dbsy_bp_iotyp), 0);
  EXPECT_EQ(Text(), "05-0");
  Set_message_timeout(0);
}

}  // namespace
