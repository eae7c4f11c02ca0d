// The keypad test picture of the service screen: a drawing of the front panel's 27 keys, each
// drawn highlighted once pressed since the screen was opened; all 27 pressed shows the completion
// message.
#include <cstring>

#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// Input and drawing meet in test_keys, one flag per key code: Keypad_test_key sets the flag of the
// key it gets, and the drawing functions read the flags to choose each button's attribute. The
// buttons table serves both sides, as the layout to draw and as the set of codes that must all be
// flagged before the completion message. Flags add up until Clear_test_keys zeroes them.
uint8_t test_keys[128];
uint8_t test_key = 0;

namespace {

struct Key_button {
  uint8_t code;
  const char* label;
  uint8_t column, row, width, height;
  bool box;
  int8_t type;  // box type; -1 by the display model
};

// Each code indexes test_keys unchecked in Keypad_test_key, so it must stay below 128. A row added
// here also becomes a key the test waits for.
const Key_button buttons[] = {
    {1, "F1", 9, 2, 4, 1, true, -1},      {2, "F2", 15, 2, 4, 1, true, -1},    {3, "F3", 20, 2, 4, 1, true, -1},
    {4, "F4", 26, 2, 4, 1, true, -1},     {16, "E", 9, 4, 4, 1, true, -1},     {15, "M", 26, 4, 4, 1, true, -1},
    {13, "P", 9, 6, 4, 1, true, -1},      {17, "U", 26, 6, 4, 1, true, -1},    {14, "N", 9, 8, 4, 1, true, -1},
    {18, "D", 26, 8, 4, 1, true, -1},     {23, "\x80", 16, 5, 7, 1, true, 0},  {21, "Enter", 16, 7, 7, 3, false, 0},
    {25, "\x82", 16, 9, 7, 1, true, 0},   {22, "<", 14, 7, 1, 5, true, 0},     {24, ">", 24, 7, 1, 5, true, 0},
    {'1', "1", 14, 12, 3, 3, true, -1},   {'2', "2", 18, 12, 3, 3, true, -1},  {'3', "3", 22, 12, 3, 3, true, -1},
    {'4', "4", 14, 15, 3, 3, true, -1},   {'5', "5", 18, 15, 3, 3, true, -1},  {'6', "6", 22, 15, 3, 3, true, -1},
    {'7', "7", 14, 18, 3, 3, true, -1},   {'8', "8", 18, 18, 3, 3, true, -1},  {'9', "9", 22, 18, 3, 3, true, -1},
    {20, "+", 14, 21, 3, 3, true, -1},    {'0', "0", 18, 21, 3, 3, true, -1},  {127, "S", 22, 21, 3, 3, true, -1},
};

void Get_keypad_test() {
  text_artwork = 9;
  test_process_keys = 1;
}

void Clear_test_keys() { std::memset(test_keys, 0, sizeof test_keys); }

constexpr Mmi_code_row keytest_rows[] = {MMI_ROW(6394, Get_keypad_test), MMI_ROW(7966, Clear_test_keys)};

}  // namespace

const Mmi_code_rows Keytest_rows = {keytest_rows, sizeof keytest_rows / sizeof keytest_rows[0]};

// The row is that of the label; the box starts height / 2 above it, so height 3 at row 12 starts
// at row 11. Codes outside 0 to 127 are drawn plain.
void Draw_key_button(int column, int row, int width, int height, int code, int type, bool box, const char* label) {
  int attr = code >= 0 && code < 128 && test_keys[code] ? 1 : 0;
  int len = static_cast<int>(std::strlen(label));
  Draw_text_run(column + (width - len) / 2, row, label, len, attr);
  if (box) Draw_box(column, row - height / 2, width, height, 1, attr, type);
}

void Draw_keypad_test() {
  for (const Key_button& b : buttons) {
    int type = b.type >= 0 ? b.type : lcd_desc.model == 0 ? 2 : 0;
    Draw_key_button(b.column, b.row, b.width, b.height, b.code, type, b.box, b.label);
  }
}

int Keypad_test_key(int code) {
  test_key = static_cast<uint8_t>(code);
  if (code < 1 || code > 127) return 0;
  test_keys[code] = 1;
  Raise_refresh(3);
  bool all = true;
  for (const Key_button& b : buttons) all = all && test_keys[b.code];
  // Flags stay set after completion, so a further accepted key shows the message again.
  if (all) {
    Show_message_phrase_centred(FPH_Operation_Successful);
    Set_message_timeout(10);
  }
  Update_mmi_screen();
  return 1;
}
