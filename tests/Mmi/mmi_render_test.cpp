// Field rendering: the text formatter's placement rules and the register rendered by field type.
#include <string>

#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

TEST(Mmi_render, FormatFieldText) {
  struct Case {
    const char* text;
    int j, w;
    const char* want;
  } cases[] = {
      {"Setpoint", 6, 16, "Setpoint.......?"},
      {"Mode", 7, 10, "Mode:     "},
      {"Temperature1", 7, 10, "Temperatu:"},
      {"abc", 1, 8, "  abc   "},
      {"On ", 2, 4, "  On"},
      {"Level", 5, 8, "Level  :"},
      {"Name", 8, 6, "Name? "},
      {"x", 0, 0, "x"},   // width 0 is 1
      {"Box", 3, 7, "  Box  "},
      {"Left", 10, 6, "Left  "},
  };
  for (const Case& c : cases) {
    char out[41];
    Format_field_text(out, c.text, c.j, c.w);
    EXPECT_STREQ(out, c.want) << c.text << " j=" << c.j << " w=" << c.w;
  }
  char out[41];
  EXPECT_EQ(Format_field_text(out, "", 0, 50), 40);
}

// The on/off text of a mask: the letters when exactly as many of them can be shown as the field is
// wide, else the digits 1 to 8 in turn; bits past 31 are off.
TEST(Mmi_render, MaskText) {
  const char unshown[] = {'S', 'M', char(0x08), 0};  // 0x08 leads a two-byte character
  struct Case {
    const char* letters;
    int width;
    int32_t value;
    const char* want;
  } cases[] = {
      {"SMTWRFA", 7, 0x55, "S-T-R-A"},
      {"SMTWRFA", 5, 0x13, "12--5"},  // more letters than the field is wide
      {"SMT", 5, 0x1F, "12345"},      // fewer
      {unshown, 3, 0x7, "123"},       // a byte that cannot be shown alone
      {nullptr, 2, 0x2, "-2"},
      {"12345678", 8, 0xFF, "12345678"},
      {"", 10, 0x301, "1-------12"},
      {"", 0, -1, ""},
      {"", 40, -1, "12345678123456781234567812345678--------"},
  };
  for (const Case& c : cases) {
    char out[MASK_TEXT_MAX + 1];
    EXPECT_STREQ(Format_mask_text(out, c.value, c.width, c.letters), c.want) << (c.letters ? c.letters : "(none)") << " w=" << c.width;
  }
}

class Render : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    field = Variable_field{5, 10, 8, 0, 0, FT_IN, 1, 1, 0, 0, 0, 0, {255, 255, 255, 255}, 0, 0, 0, 0, 0, 0};
    global_v_fld = &field;
  }
  std::string Render_as(uint8_t type, int width, uint32_t flags, int32_t value, double real = 0) {
    field.t = type;
    field.w = static_cast<uint8_t>(width);
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, flags);
    if (flags >> 8 == 2) Mmi_set_real(Mmi_value_register, real);
    else Mmi_set_whole(Mmi_value_register, value);
    Render_field_value();
    return Mmi_line_buffer;
  }
  Variable_field field;
};

TEST_F(Render, EachFieldType) {
  EXPECT_EQ(Render_as(FT_IN, 6, 0x100, -42), "-42   ");
  EXPECT_EQ(Render_as(FT_FL, 6, 0x200, 0, 3.14159), "3.1   ");
  EXPECT_EQ(Render_as(FT_FL, 6, 0x202, 0, 3.14159), "3.14  ");
  EXPECT_EQ(Render_as(FT_FL, 8, 0x204, 0, 2.0), "2.0000  ");
  EXPECT_EQ(Render_as(FT_DU, 6, 0x100, -90), "-00:90");
  EXPECT_EQ(Render_as(FT_DU, 6, 0x100, 1230), "+12:30");
  EXPECT_EQ(Render_as(FT_HIDDEN, 6, 0x100, 1234), "****  ");
  EXPECT_EQ(Render_as(FT_TI, 5, 0x100, 730), "07:30");  // hours x 100 + minutes, 24-hour clock
  Db_putval(0, syst_mmiunits_time);
  EXPECT_EQ(Render_as(FT_TI, 8, 0x100, 1415).substr(0, 5), "02:15");  // 12-hour clock
  // Wider time fields hold seconds; 0 means now and stores the time back.
  std::string now = Render_as(FT_TI, 17, 0x100, 0);
  EXPECT_NE(Mmi_whole(Mmi_value_register), 0);
  EXPECT_EQ(now.size(), 17u);
  EXPECT_EQ(now[2], '/');
  // A list field shows the item of its list, or keeps the text when the value is not in it.
  field.phrase = LIS_CLOSED_OPEN;
  EXPECT_EQ(Render_as(FT_LI, 8, 0, 1), "Open    ");
  std::strcpy(Mmi_value_register.text, "kept");
  Mmi_set_whole(Mmi_value_register, 7);
  Render_field_value();
  EXPECT_STREQ(Mmi_line_buffer, "kept    ");
  // On/off patterns: a letter per set bit, '-' elsewhere, digits unless the phrase fits the field.
  field.phrase = FPH_LINE;
  EXPECT_EQ(Render_as(FT_ON, 4, 0x100, 0x5), "1-3-");
  // Past the eighth flag the digits start again, as the mask editor shows them.
  EXPECT_EQ(Render_as(FT_ON, 10, 0x100, 0x301), "1-------12");
  // Board points: the address text of the point number.
  field.phrase = 0;
  std::string bp = Render_as(FT_BD, 8, 0x100, 0);
  EXPECT_EQ(bp.size(), 8u);
}

TEST_F(Render, UnitTexts) {
  char out[MMI_TEXT_SIZE];
  EXPECT_STREQ(Get_unit_text(out, 1), "psi");
  Db_putval(2, syst_mmiunits_pres);
  EXPECT_STREQ(Get_unit_text(out, 1), "Bar");
  EXPECT_STREQ(Get_unit_text(out, 26), "");
  EXPECT_STREQ(Get_unit_text(out, 0), "");
}

// The value is read by the register's kind, whatever the field's type: an integer kind in a
// fixed-point field shows the integer, a fixed-point kind in an integer field its whole part.
TEST_F(Render, ValueReadByItsKind) {
  struct Case {
    uint8_t type;
    uint32_t kind;
    int32_t integer;
    double real;
    const char* want;
  } cases[] = {
      {FT_FL, MMI_INTEGER, 5, 0, "5.0   "},
      {FT_FL, MMI_TEXT, -3, 0, "-3.0  "},
      {FT_FL, Mmi_fixed_kind(3), 0, -1.25, "-1.250"},
      {FT_FL, Mmi_fixed_kind(5), 0, 1.25, "1.2   "},  // past four decimals: one
      {FT_IN, MMI_FIXED, 0, 7.9, "7     "},
      {FT_IN, Mmi_fixed_kind(2), 0, -7.9, "-7    "},
      {FT_IN, MMI_INTEGER, 12, 0, "12    "},
  };
  for (const Case& c : cases) {
    field.t = c.type;
    field.w = 6;
    Mmi_value_register = Mmi_value_reg{};
    if (Mmi_kind_class(c.kind) == MMI_FIXED) Mmi_set_fixed(Mmi_value_register, c.real, int(c.kind & MMI_KIND_DECIMALS));
    else Mmi_set_integer(Mmi_value_register, c.integer), Mmi_set_kind(Mmi_value_register, c.kind);
    Render_field_value();
    EXPECT_EQ(std::string(Mmi_line_buffer), c.want) << int(c.type) << " kind " << std::hex << c.kind;
  }
}

// The keypad test picture: pressed keys drawn in attribute 1, completion after all 27 keys.
class Mmi_keypad_test : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Mmi_code_function(7966)();  // the screen's sublist clears the record
    Set_message_timeout(0);
  }
  void TearDown() override {
    test_process_keys = 0;
    Set_message_timeout(0);
  }
  static int Attr(int column, int row) { return lcd_current->cells[row][column].attr; }
  static bool Completed() { return std::string(Message_line_text()).find("Operation Successful") != std::string::npos; }
};

TEST_F(Mmi_keypad_test, PressedKeysHighlightAndCompletion) {
  Draw_keypad_test();
  EXPECT_EQ(Row(2).substr(10, 2), "F1");
  EXPECT_EQ(Attr(10, 2), 0);
  EXPECT_EQ(Row(7).substr(17, 5), "Enter");
  EXPECT_EQ(Keypad_test_key(1), 1);
  EXPECT_EQ(Keypad_test_key(0), 0);
  EXPECT_EQ(Keypad_test_key(200), 0);
  EXPECT_EQ(test_key, 200);
  Draw_keypad_test();
  EXPECT_EQ(Attr(10, 2), 1);
  EXPECT_EQ(Attr(16, 2), 0);  // F2 not pressed
  // Key 5 is not in the picture: recorded, but the test completes only with the 27 keys.
  const int keys[] = {2, 3, 4, 16, 15, 13, 17, 14, 18, 23, 21, 25, 22, 24, '1', '2', '3', '4', '5', '6', '7', '8', '9', 20, '0'};
  Keypad_test_key(5);
  for (int k : keys) {
    Keypad_test_key(k);
    EXPECT_FALSE(Completed()) << k;
  }
  Keypad_test_key(127);
  EXPECT_TRUE(Completed());
  Set_message_timeout(0);
  Keypad_test_key(21);  // every further key shows it again
  EXPECT_TRUE(Completed());
  // Cleared when the screen opens again: all keys back to attribute 0.
  Mmi_code_function(7966)();
  Draw_keypad_test();
  EXPECT_EQ(Attr(10, 2), 0);
  EXPECT_EQ(Attr(18 + 1, 21), 0);
}

// While the test runs the dispatcher gives it every key; a second escape in a row goes on.
TEST_F(Mmi_keypad_test, DispatcherFeedsTheTest) {
  test_process_keys = 1;
  Mmi_key(16);
  EXPECT_EQ(test_keys[16], 1);
  test_keys[16] = 0;
  Mmi_key(16);
  EXPECT_EQ(test_keys[16], 0);
  Mmi_key('7');
  EXPECT_EQ(test_keys['7'], 1);
}

}  // namespace
