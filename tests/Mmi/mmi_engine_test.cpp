// The screen engine's faults mended: the display as text (LCDDUMP) with characters of 128 and more,
// the character picker and the edited field while a text is edited, and the popup cells an escape
// leaves behind.
#include <algorithm>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/icodata.h"
#include "tests/Mmi/mmi_clipboard_stub.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "alarms/ALARMS.h"
#include "tests/service/console_fixture.h"

namespace {

// The number of characters of a UTF-8 text (its bytes that start a character).
int Utf8_length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

class Mmi_lcddump : public Console_fixture {};

// A row holding a degree sign and the four arrows is dumped as 40 characters like every other
// row, with nothing after them.
TEST_F(Mmi_lcddump, RowsAreFortyCharactersWithCharactersAbove127) {
  lcd_model_setting = 4;
  Mmi_display_init(0, 0);
  const char row[] = "72.0\xB0" "F \x7F\x80\x81\x82 end";
  Draw_text_run(0, 5, row, int(sizeof row - 1), 0);
  Draw_text_run(30, 6, "\xB0\xB0\xB0", 3, 0);
  ASSERT_TRUE(Run("LCDDUMP"));
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(out.substr(at, nl - at));
  ASSERT_GE(lines.size(), 24u) << out;
  for (int r = 0; r < 24; ++r) EXPECT_EQ(Utf8_length(lines[r]), 40) << "row " << r << ": " << lines[r];
  EXPECT_EQ(lines[5].substr(0, 6), "72.0\xC2\xB0") << lines[5];
  EXPECT_NE(lines[5].find(" end"), std::string::npos) << lines[5];
}

}  // namespace

namespace {

class Mmi_engine_edit : public Mmi_running_panel {
 protected:
  static constexpr unsigned PRINTER = 7617;  // Store Info > System Status > Printer: a name field
  static std::string Row(int r) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[r];
  }
  // The frame buffer's pixels of rows 1 to 22 (the clock row and the message line left out).
  static std::vector<uint8_t> Frame() {
    const size_t row_bytes = size_t(lcd_desc.bytes_row);
    return std::vector<uint8_t>(lcd_video_buf + row_bytes, lcd_video_buf + 23 * row_bytes);
  }
  static bool Picker_shown() {
    for (int r = 0; r < 24; ++r)
      if (Row(r).find("2 ABC") != std::string::npos) return true;
    return false;
  }
};

// Escape during a text edit leaves the frame as it was before the edit: the character picker is
// gone, and a second edit does not stack a second one.
TEST_F(Mmi_engine_edit, EscapeLeavesNoPopupCellBehind) {
  Go_to_screen(PRINTER);
  Update_mmi_screen();
  ASSERT_EQ(current_location, 0);
  const std::vector<uint8_t> before = Frame();
  for (int round = 0; round < 2; ++round) {
    Key(20);
    ASSERT_EQ(edit_mode, 1) << round;
    ASSERT_TRUE(Picker_shown()) << round;
    Key(16);
    EXPECT_EQ(edit_mode, 0) << round;
    EXPECT_FALSE(Picker_shown()) << round;
    EXPECT_TRUE(Frame() == before) << "round " << round << ": the frame differs from the one before the edit";
  }
}

// While the picker is open the edited text is drawn in the cursor field's place.
TEST_F(Mmi_engine_edit, EditedTextStaysInItsField) {
  Db_puts("PRN", comm_phone_name, 8);
  Go_to_screen(PRINTER);
  Update_mmi_screen();
  ASSERT_EQ(Row(4).substr(22, 3), "PRN");
  Key(20);
  Key('Q');
  EXPECT_EQ(Row(4).substr(22, 3), "QRN") << Row(4);
  EXPECT_EQ(Row(9).substr(0, 3), "   ") << Row(9);
  Key(16);
  EXPECT_EQ(Row(4).substr(22, 3), "PRN") << Row(4);
}

}  // namespace

namespace {

class Mmi_engine_alarm_log : public Mmi_running_panel {};

// The alarm log's line of a test alarm: the whole description from its first letter, and the trip
// time that the log stores.
TEST_F(Mmi_engine_alarm_log, TestAlarmLineShowsItsNameAndTripTime) {
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "ALARMS 72 0 0 0 1"));
  Run_queue();
  ASSERT_EQ(Db_getval(alog_count), 1);
  Go_to_screen(7556);  // the alarm log
  Update_mmi_screen();
  const std::string all = Screen_text();
  const uint32_t tripped = uint32_t(Db_getval(alog_secs_tripped, Db_getval(alog_cursor)));
  char date[16], time[16];
  Format_alarm_date(date, tripped, Db_getval(syst_mmiunits_date));
  Format_alarm_time(time, tripped, Db_getval(syst_mmiunits_time));
  EXPECT_NE(all.find("\n   Test Alarm"), std::string::npos) << all;
  // The trip-time line starts a column to the left of the name, so that its state fits the row.
  EXPECT_NE(all.find(std::string("\n  ") + date + " " + time), std::string::npos) << date << " " << time << "\n" << all;
}

}  // namespace

namespace {


class Mmi_engine_clipboard : public Mmi_engine_edit {
 protected:
  void SetUp() override {
    Mmi_engine_edit::SetUp();
    Mmi_clipboard = Stub_clipboard_hooks();
    Db_puts("PRN", comm_phone_name, 8);
    Go_to_screen(PRINTER);
    Update_mmi_screen();
  }
  void TearDown() override {
    Mmi_clipboard = Mmi_clipboard_hooks{nullptr, nullptr};
    Mmi_engine_edit::TearDown();
  }
};

// Copy takes the whole text without editing it; cut takes it and empties the field for an edit;
// paste types the clipboard's characters from the cursor on, skipping those the keypad cannot type.
TEST_F(Mmi_engine_clipboard, CutCopyAndPasteKeys) {
  Key(162);
  EXPECT_EQ(Stub_clipboard(), "PRN");
  EXPECT_EQ(edit_mode, 0);
  Key(161);
  EXPECT_EQ(Stub_clipboard(), "PRN");
  ASSERT_EQ(edit_mode, 1);
  EXPECT_EQ(Row(4).substr(22, 3), "   ") << Row(4);
  Stub_clipboard() = "AB!C";
  Key(163);
  EXPECT_EQ(Row(4).substr(22, 4), "ABC ") << Row(4);
  Key(21);
  char stored[32] = "";
  Db_gets(stored, comm_phone_name, 8);
  EXPECT_EQ(std::string(stored).substr(0, 3), "ABC");
}

}  // namespace

namespace {

// The two-byte font of the large display is rendered from a CJK font: a common character has its
// own glyph with ink in both cells, and record 0 is the placeholder of characters without one.
TEST(Mmi_engine_font, TwoByteCharactersHaveRenderedGlyphs) {
  Build_mmi_name_tables();
  const unsigned zhong = 0x08 << 8 | 0x2D;  // U+4E2D: lead byte 0x08 leads block U+4Exx
  const int row = mmicode_map[zhong];
  ASSERT_GT(row, 0);
  const Glyph2_rec& g = Mmi_glyph2_records[row];
  EXPECT_EQ(g.lead, 0x08);
  EXPECT_EQ(g.trail, 0x2D);
  int left = 0, right = 0;
  for (int line = 0; line < 20; ++line) {
    left += g.image[line * 4] | g.image[line * 4 + 1];
    right += g.image[line * 4 + 2] | g.image[line * 4 + 3];
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_EQ(Mmi_glyph2_records[0].lead, 0);
}

}  // namespace
