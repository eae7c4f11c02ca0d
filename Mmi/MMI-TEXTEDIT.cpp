// The text field editor: free text overwritten in place within the field's width, composed from
// the keypad by multi-tap letter groups (the character picker) or typed on a keyboard, and decimal
// or hexadecimal digit strings whose separators stay where they are.
#include <cstdio>
#include <cstring>

#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

Text_cursor text_cursor;
Mmi_clipboard_hooks Mmi_clipboard = {nullptr, nullptr};

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }
char* Buf() { return E().text; }

// Multi-tap letter groups of the keypad's digit keys, upper-case and lower-case set.
const char* const tap_groups[2][10] = {
    {" ,.:/\"'\\?", "@#%&*-+=_", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"},
};

struct Picker {
  int set = 0;  // 0 upper case, 1 lower case
  int key = 0;  // digit key 0..9 last used
  int pos = -1; // index in the key's group; -1 the digit itself
} picker;

const char* const decimal_set = " 0123456789";
const char* const hex_set = " 0123456789ABCDEFabcdef";

bool Can_show(unsigned c) { return c < 256 && char_info[c].cls == 2; }
bool Printable(unsigned c) {
  if (c == ' ') return true;
  return Can_show(c) && (char_info[c].lang_mask >> Mmi_display_language & 1u);
}

int Group_len(int set, int key) { return static_cast<int>(std::strlen(tap_groups[set][key])); }

// The character the picker stands on: the group's letter or the key's digit.
unsigned Picker_char() {
  if (picker.pos < 0 || picker.pos >= Group_len(picker.set, picker.key)) return unsigned('0' + picker.key);
  return static_cast<unsigned char>(tap_groups[picker.set][picker.key][picker.pos]);
}

bool Picker_open() { return Popup_list.kind == 3; }

}  // namespace

void Normalise_edit_text() {
  Text_cursor& t = text_cursor;
  char* b = Buf();
  bool ended = false;
  t.last_printable = 0;
  for (int i = 0; i <= t.last_pos; ++i) {
    if (!b[i]) ended = true;
    if (ended || !Can_show(static_cast<unsigned char>(b[i]))) b[i] = ' ';
    t.width_map[i] = 1;
    if (b[i] != ' ') t.last_printable = i;
  }
  b[t.last_pos + 1] = '\0';
}

void Begin_text_edit() {
  Variable_field* f = global_v_fld;
  edit_mode = 1;
  arrow_keys = 0;
  int w = f ? f->w : 1;
  if (w < 1) w = 1;
  if (w > 40) w = 40;
  text_cursor.cursor = 0;
  text_cursor.last_pos = w - 1;
  Normalise_edit_text();
}

unsigned Char_at_cursor() {
  unsigned c = static_cast<unsigned char>(Buf()[text_cursor.cursor]);
  return Can_show(c) ? c : unsigned(' ');
}

void Put_char_at_cursor(unsigned code) {
  if (!Can_show(code)) code = ' ';
  Buf()[text_cursor.cursor] = static_cast<char>(code);
  Normalise_edit_text();
}

int Locate_picker_char(unsigned code) {
  if (code >= '0' && code <= '9') {
    picker.key = int(code - '0');
    picker.pos = -1;
    return 1;
  }
  if (code >= 256) return 0;
  for (int s = 0; s < 2; ++s) {
    int set = s == 0 ? picker.set : 1 - picker.set;
    for (int k = 0; k < 10; ++k) {
      const char* g = tap_groups[set][k];
      const char* at = std::strchr(g, static_cast<int>(code));
      if (code && at) {
        picker.set = set, picker.key = k, picker.pos = int(at - g);
        return 1;
      }
    }
  }
  return 0;
}

void Open_char_picker() {
  Variable_field* f = global_v_fld;
  if (!f) return;
  Popup_list_rec& p = Popup_list;
  p = Popup_list_rec{};
  p.kind = 3;
  int r = f->r;
  p.row_count = r == 1 || r == 11 || r == 12 || r == 22 ? 11 : 12;
  int longest = 0;
  for (int k = 0; k < 10; ++k) longest = Group_len(picker.set, k) > longest ? Group_len(picker.set, k) : longest;
  if (r < 12) {
    p.top_row = r == 1 ? 2 : r;
    text_cursor.picker_row = r + 2;
  } else {
    p.top_row = r == 12 ? 2 : r - 11;
    text_cursor.picker_row = p.top_row;
  }
  int w = f->w + 2;
  if (w < longest + 4) w = longest + 4;
  if (w > 40) w = 40;
  p.width = w;
  int c = f->c ? f->c - 1 : 0;
  if (c + w > 40) c = 40 - w;
  p.column = c;
  bool edge = (r == 1 || r == 22) && (c == 0 || c + w == 40);
  p.frame_type = edge ? 0 : 3;
  p.selected_row = 0;
  // The picker lies over the screen like a popup list: the redraw after the edit ends clears it.
  popup_list_open = 1;
}

void Init_char_picker() {
  picker.set = 0;
  unsigned c = Char_at_cursor();
  if (!Locate_picker_char(c)) Locate_picker_char(' ');
  if (bAmxStyle) Open_char_picker();
}

// The multi-tap picker drawn over the screen: one row per digit key with its letter group.
void Draw_char_picker(Popup_list_rec* rec) {
  int x = rec->column, y = rec->top_row - 1, w = rec->width, h = rec->row_count + 2;
  Clear_cell_area(x, y, w, h, 15);
  Draw_box(x, y, w, h, 1, 0, rec->frame_type);
  for (int i = 0; i < 10; ++i) {
    char line[41];
    std::snprintf(line, sizeof line, "%d %-.36s", i, tap_groups[picker.set][i]);
    int row = text_cursor.picker_row + i;
    if (row < 0 || row >= LCD_ROWS) continue;
    Draw_text_run(x + 1, row, line, static_cast<int>(std::strlen(line)), 15);
    if (i == picker.key) {
      int off = picker.pos < 0 ? 0 : picker.pos + 2;
      Draw_text_run(x + 1 + off, row, line + off, 1, 18);
    }
  }
}

namespace {

void Delete_at_cursor() {
  char* b = Buf();
  int c = text_cursor.cursor, last = text_cursor.last_pos;
  std::memmove(b + c, b + c + 1, size_t(last - c));
  b[last] = ' ';
  Normalise_edit_text();
}

void Insert_blank() {
  char* b = Buf();
  int c = text_cursor.cursor, last = text_cursor.last_pos;
  std::memmove(b + c + 1, b + c, size_t(last - c));
  b[c] = ' ';
  Normalise_edit_text();
}

void Cursor_left() {
  Text_cursor& t = text_cursor;
  if (t.cursor > 0) {
    --t.cursor;
    return;
  }
  int after = t.last_printable + 1;
  t.cursor = after > t.last_pos ? t.last_printable : after;
}

void Cursor_right() {
  Text_cursor& t = text_cursor;
  t.cursor = t.cursor + 1 > t.last_pos ? 0 : t.cursor + 1;
}

void Place_picker_on_cursor() {
  if (!Locate_picker_char(Char_at_cursor())) Locate_picker_char(' ');
}

void Picker_write(unsigned c) { Put_char_at_cursor(c); }

void Picker_key(int key) {
  if (key == 17 || key == 18 || key == 0xFF) {
    picker.set = 1 - picker.set;
    int n = Group_len(picker.set, picker.key);
    if (picker.pos >= n) picker.pos = n - 1;
    if (picker.pos >= 0) Picker_write(Picker_char());
    return;
  }
  if (key == 23) {
    if (picker.pos <= 0) {
      picker.key = picker.key == 0 ? 9 : picker.key - 1;
      picker.pos = Group_len(picker.set, picker.key) - 1;
    } else {
      --picker.pos;
    }
    Picker_write(Picker_char());
    return;
  }
  if (key == 25) {
    if (picker.pos + 1 >= Group_len(picker.set, picker.key)) {
      picker.key = picker.key == 9 ? 0 : picker.key + 1;
      picker.pos = Group_len(picker.set, picker.key) ? 0 : -1;
    } else {
      ++picker.pos;
    }
    Picker_write(Picker_char());
    return;
  }
  if (Picker_open() && key >= '0' && key <= '9') {
    int k = key - '0';
    if (k == picker.key && picker.pos >= 0) {
      ++picker.pos;
      if (picker.pos >= Group_len(picker.set, k)) picker.pos = -1;
    } else {
      picker.key = k;
      picker.pos = Group_len(picker.set, k) ? 0 : -1;
    }
    Picker_write(Picker_char());
    return;
  }
  unsigned c = static_cast<unsigned>(key);
  if (c >> 8 <= 2) c &= 0xFF;
  if (c >= 256 || !Printable(c) || !Locate_picker_char(c)) return;
  Picker_write(c);
  if (!Picker_open()) {
    if (text_cursor.cursor + 1 <= text_cursor.last_pos) ++text_cursor.cursor;
    Place_picker_on_cursor();
  }
}

// ---- Clipboard ------------------------------------------------------------------------------------------
void Clipboard_copy(const char* text) {
  if (Mmi_clipboard.copy) Mmi_clipboard.copy(text);
}

// The whole text of the field (trailing blanks left out) goes to the clipboard.
void Copy_whole_text() {
  char text[MMI_TEXT_SIZE];
  Copy_text(text, Buf(), MMI_TEXT_SIZE - 1);
  int n = int(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  Clipboard_copy(text);
}

// Up to 50 characters of the clipboard, one by one at the cursor: a printable character that the
// picker holds is written and the cursor moves past it while that stays within the field; other
// characters are skipped.
void Paste_clipboard() {
  char text[51] = "";
  if (Mmi_clipboard.paste) Mmi_clipboard.paste(text, sizeof text);
  for (const char* p = text; *p; ++p) {
    const unsigned c = static_cast<unsigned char>(*p);
    if (!Printable(c) || !Locate_picker_char(c)) continue;
    Put_char_at_cursor(c);
    if (text_cursor.cursor + 1 <= text_cursor.last_pos) ++text_cursor.cursor;
  }
}

// ---- Digit strings ------------------------------------------------------------------------------------
bool Editable(const char* set) {
  char c = Buf()[text_cursor.cursor];
  return c && std::strchr(set, c);
}

}  // namespace

void Seek_editable_pos(int direction, const char* set) {
  Text_cursor& t = text_cursor;
  int start = t.cursor;
  for (int i = 0; i <= t.last_pos; ++i) {
    if (Editable(set)) return;
    if (direction == 2) t.cursor = t.cursor >= t.last_pos ? 0 : t.cursor + 1;
    else t.cursor = t.cursor <= 0 ? t.last_pos : t.cursor - 1;
  }
  if (!Editable(set)) t.cursor = start;
}

int Seek_char_forward(char c) {
  for (int i = text_cursor.cursor + 1; i <= text_cursor.last_pos; ++i)
    if (Buf()[i] == c) {
      text_cursor.cursor = i;
      return 1;
    }
  return 0;
}

namespace {

void Click_to_column() {
  Variable_field* f = global_v_fld;
  int col = mmi_click_col - (f ? f->c : 0);
  if (col != text_cursor.cursor && col >= 0 && col <= text_cursor.last_pos) text_cursor.cursor = col;
}

void Edit_digit_string_key(int key, const char* set) {
  Text_cursor& t = text_cursor;
  if (!edit_mode) {
    if (key == 20 || key == 43 || key == 45) {
      Begin_text_edit();
      Seek_editable_pos(2, set);
    } else if (key == 28 || key == 29) {
      Begin_text_edit();
      Variable_field* f = global_v_fld;
      int col = mmi_click_col - (f ? f->c : 0);
      if (col >= 1 && col <= t.last_pos) t.cursor = col;
      Seek_editable_pos(2, set);
    }
    return;
  }
  switch (key) {
    case 20: Clear_edit_state(); return;
    case 24:
      t.cursor = t.cursor >= t.last_pos ? 0 : t.cursor + 1;
      Seek_editable_pos(2, set);
      return;
    case 22:
      t.cursor = t.cursor <= 0 ? t.last_pos : t.cursor - 1;
      Seek_editable_pos(0, set);
      return;
    case 26:
      if (t.cursor > 0) {
        --t.cursor;
        Seek_editable_pos(0, set);
      }
      [[fallthrough]];
    case 176:
      if (Editable(set)) Buf()[t.cursor] = ' ';
      return;
    case 28:
    case 29:
      Click_to_column();
      Seek_editable_pos(2, set);
      return;
    default: break;
  }
  if (key >= 256 || !Editable(set)) return;
  int c = key;
  if (set == hex_set) {
    static const int hex_keys[][3] = {{1, 'a', 'A'}, {2, 'b', 'B'}, {3, 'c', 'C'}, {4, 'd', 'D'}, {'e', 129, 'E'}, {'f', 130, 'F'}};
    for (const auto& h : hex_keys)
      if (key == h[0] || key == h[1]) c = h[2];
  }
  if (c != ' ' && c > 0 && std::strchr(set, c)) {
    Buf()[t.cursor] = static_cast<char>(c);
    int at = t.cursor;
    for (int i = t.cursor + 1; i <= t.last_pos; ++i) {
      char n = Buf()[i];
      if (n && std::strchr(set, n)) {
        at = i;
        break;
      }
    }
    t.cursor = at;
  } else if (c > 0 && Seek_char_forward(static_cast<char>(c))) {
    Seek_editable_pos(2, set);
  }
}

}  // namespace

void Edit_text_key(int key) {
  uint32_t kind = E().flags;
  if (kind == 1 || kind == 2) {
    const char* set = kind == 1 ? decimal_set : hex_set;
    if (!edit_mode && key != 20 && key != 43 && key != 45) {
      bool begins = key == 26 || key == 176 || key == 28 || key == 29 || (key > 0 && key < 256 && key != ' ' && std::strchr(set, key));
      if (!begins) return;
      Begin_text_edit();
      Seek_editable_pos(2, set);
      if (key == 26) {
        text_cursor.cursor = text_cursor.cursor <= 0 ? text_cursor.last_pos : text_cursor.cursor - 1;
        Seek_editable_pos(0, set);
        key = 176;
      }
      if (key == 28 || key == 29) return;
    }
    Edit_digit_string_key(key, set);
    return;
  }
  if (!edit_mode) {
    if (key == 20 || key == 43 || key == 45) {
      Begin_text_edit();
      Init_char_picker();
      return;
    }
    if (key == 161 || key == 162) {  // cut or copy the whole text; a cut empties it and edits
      Copy_whole_text();
      if (key == 162) return;
      Buf()[0] = '\0';
      Begin_text_edit();
      Init_char_picker();
      return;
    }
    if (key == 163) {  // paste into an emptied text
      Buf()[0] = '\0';
      Begin_text_edit();
      Init_char_picker();
      Paste_clipboard();
      Place_picker_on_cursor();
      return;
    }
    int k = key >> 8 <= 2 ? key & 0xFF : key;
    bool begins = key == 26 || key == 176 || key == 28 || key == 29 || key == 177 || key == 0xFF ||
                  (k < 256 && k >= ' ' && k != 127 && Printable(unsigned(k)) && key != 160 && !(key >= 161 && key <= 163));
    if (!begins) return;
    Begin_text_edit();
    Init_char_picker();
    if (key == 26) {
      Cursor_left();
      if (Char_at_cursor() != ' ') key = 176;
    }
  }
  switch (key) {
    case 15:
      if (!bAmxStyle) {
        if (!Picker_open()) Open_char_picker();
        else {
          Popup_list.kind = 0;
          Raise_refresh(4);
        }
      }
      return;
    case 20: Clear_edit_state(); return;
    case 22: Cursor_left(); break;
    case 24: Cursor_right(); break;
    case 26:
      if (text_cursor.cursor > 0) {
        --text_cursor.cursor;
        Delete_at_cursor();
      }
      break;
    case 176: Delete_at_cursor(); break;
    case 177: Insert_blank(); break;
    case 28:
    case 29: Click_to_column(); break;
    case 161:
    case 162: {  // the character under the cursor; a cut deletes it
      const char one[2] = {Buf()[text_cursor.cursor], '\0'};
      Clipboard_copy(one);
      if (key == 161) Delete_at_cursor();
      break;
    }
    case 163: Paste_clipboard(); break;
    default: Picker_key(key); return;
  }
  Place_picker_on_cursor();
}
