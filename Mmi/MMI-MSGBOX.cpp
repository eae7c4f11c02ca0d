// The message box: a framed text of one or more lines with an optional title in the middle of the
// screen, shown until its key callback closes it or for a given number of screen redraws.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

uint8_t draw_messagebox = 0;
uint8_t erase_messagebox = 0;
uint8_t (*msgbox_key_callback)(int key) = nullptr;
int32_t msgbox_count = 0;
int32_t msgbox_geometry[4] = {};

namespace {

constexpr int MSGBOX_TEXT = 2000;
constexpr int MSGBOX_LINE = 38;   // the widest line that fits inside the frame
constexpr int MSGBOX_LINES = 22;  // the most lines that fit inside the frame
char msgbox_text[MSGBOX_TEXT + 1];
char msgbox_title[MSGBOX_TEXT + 1];

// Copies text into the box's buffer with its lines cut to what fits the screen.
void Copy_box_text(const char* text) {
  int out = 0, lines = 1, len = 0;
  for (int i = 0; text[i] && i < MSGBOX_TEXT && out < MSGBOX_TEXT; ++i) {
    if (text[i] == '\n') {
      if (lines == MSGBOX_LINES) break;
      ++lines;
      len = 0;
      msgbox_text[out++] = '\n';
    } else if (len < MSGBOX_LINE) {
      ++len;
      msgbox_text[out++] = text[i];
    }
  }
  msgbox_text[out] = '\0';
}

}  // namespace

void Message_box(int mode, uint8_t (*callback)(int key), const char* text, const char* title) {
  msgbox_key_callback = callback;
  if (mode == 0) {
    erase_messagebox = 1;
    audit_mode = 0;
    return;
  }
  int32_t* g = msgbox_geometry;
  if (draw_messagebox) Blank_box(g[0], g[1], g[2], g[3], 0);
  draw_messagebox = 1;
  erase_messagebox = 0;
  msgbox_count = mode;
  std::memset(msgbox_text, 0, sizeof msgbox_text);
  std::memset(msgbox_title, 0, sizeof msgbox_title);
  Copy_box_text(text ? text : "");
  int height = 1, width = 1, line = 0;
  for (int i = 0; i <= MSGBOX_TEXT; ++i) {
    char c = msgbox_text[i];
    if (c == '\n') {
      ++height;
      if (line > width) width = line;
      line = 0;
    } else if (c == '\0') {
      if (line > width) width = line;
      break;
    } else {
      ++line;
    }
  }
  // The title must not be wider than the widest line.
  Copy_text(msgbox_title, title ? title : "", width);
  width += 2;
  height += 2;
  g[0] = (LCD_COLS - width) / 2 < 0 ? 0 : (LCD_COLS - width) / 2;
  g[1] = (LCD_ROWS - height) / 2 < 0 ? 0 : (LCD_ROWS - height) / 2;
  g[2] = width;
  g[3] = height;
  Redraw_message_box();
}

void Redraw_message_box() {
  const int32_t* g = msgbox_geometry;
  int left = g[0], top = g[1], width = g[2], height = g[3];
  --msgbox_count;
  Blank_box(left, top, width, height, 15);
  Draw_box(left, top, width, height, 2, msgbox_title[0] ? 1 : 0, 3);
  const char* p = msgbox_text;
  for (int row = top + 1; *p && row < top + height - 1; ++row) {
    const char* e = std::strchr(p, '\n');
    int len = e ? int(e - p) : int(std::strlen(p));
    if (len) Draw_text_run(left + 1, row, p, len, 15);
    if (!e) break;
    p = e + 1;
  }
  if (msgbox_title[0]) {
    int tlen = static_cast<int>(std::strlen(msgbox_title));
    int pad = (width - 2 - tlen) / 2;
    char line[41];
    Fit_format(line, sizeof line, "%*s%s%*s", pad, "", msgbox_title, width - 2 - pad - tlen, "");
    Draw_text_run(left + 1, top, line, width - 2, 1);
  }
  if (msgbox_count == 0) {
    draw_messagebox = 0;
    erase_messagebox = 1;
    audit_mode = 0;
  }
}

uint8_t Msgbox_close_key(int key) {
  if (key != 0) {
    erase_messagebox = 1;
    Update_mmi_screen();
  }
  return 0;
}

uint8_t Msgbox_exit_key(int key) {
  if (key == 16) {
    erase_messagebox = 1;
    Update_mmi_screen();
  }
  return 0;
}

uint8_t Msgbox_digit_key(int key) {
  if (key >= '0' && key <= '9') {
    erase_messagebox = 1;
    Update_mmi_screen();
  }
  return 0;
}
