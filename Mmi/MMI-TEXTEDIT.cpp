// The text field editor: free text overwritten in place within the field's width, composed from
// the keypad by multi-tap letter groups or, in the two-byte language, from a paged grid of
// characters (the character picker), or typed on a keyboard; and decimal or hexadecimal digit
// strings whose separators stay where they are. A two-byte character takes two positions.
#include <cstdio>
#include <cstring>

#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-PICKER.h"
#include "kernel/KERNEL.h"
#include "kernel/icodata.h"

Text_cursor text_cursor;
Mmi_clipboard_hooks Mmi_clipboard = {nullptr, nullptr};
void (*Mmi_error_beep_hook)() = nullptr;
int mmi_error_beeps = 0;
Char_picker_state char_picker = {1, 0, 0, -1};
uint16_t picker_grid[PICKER_GRID_MAX];
int picker_grid_count = 0;

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }
char* Buf() { return E().text; }
uint8_t At(int i) { return static_cast<uint8_t>(Buf()[i]); }

Char_picker_state& picker = char_picker;

const char* const decimal_set = " 0123456789";
const char* const hex_set = " 0123456789ABCDEFabcdef";

int Lang() { return Mmi_display_language < LANG_COUNT ? Mmi_display_language : 0; }
bool Grid_language() { return lang_info[Lang()].two_byte != 0; }

bool Can_show(unsigned c) { return c < 256 && char_info[c].cls == 2; }
bool Printable(unsigned c) {
  if (c == ' ') return true;
  return Can_show(c) && (char_info[c].lang_mask >> Lang() & 1u);
}
bool Is_lead(unsigned c) { return c < 256 && char_info[c].cls >= CHAR_CLASS_LEAD; }
// A two-byte character: a lead byte and a non-zero trail byte; after the lead 0xFF the trail byte
// names a supported block.
bool Valid_double(unsigned lead, unsigned trail) {
  if (!Is_lead(lead) || trail == 0 || trail > 0xFF) return false;
  return lead != 0xFF || char_info[trail].block_map >= 8;
}
// A two-byte character the current language may use and the display has a glyph for.
bool Double_of_language(unsigned code) {
  const unsigned lead = code >> 8, trail = code & 0xFF;
  return Valid_double(lead, trail) && mmicode_map[code] != 0 && (char_info[lead].lang_mask >> Lang() & 1u);
}

const char* Group(int set, int key) {
  const Tap_language* t = tap_languages[Lang()];
  const char* g = t ? t->group[set][key] : nullptr;
  return g ? g : "";
}
int Group_len(int set, int key) { return static_cast<int>(std::strlen(Group(set, key))); }

unsigned Grid_char(int page, int row, int col) {
  const int i = page * PICKER_GRID_PAGE + row * 14 + col;
  return col >= 0 && i >= 0 && i < picker_grid_count ? picker_grid[i] : 0u;
}
int Last_grid_page() { return picker_grid_count ? (picker_grid_count - 1) / PICKER_GRID_PAGE : 0; }

// The character the picker stands on: mode 1 the group's letter or the key's digit, mode 2 the
// grid's character (0 while only a row is chosen).
unsigned Picker_char() {
  if (picker.mode == 2) return Grid_char(picker.set, picker.key, picker.pos);
  if (picker.pos < 0 || picker.pos >= Group_len(picker.set, picker.key)) return unsigned('0' + picker.key);
  return static_cast<unsigned char>(Group(picker.set, picker.key)[picker.pos]);
}

bool Picker_open() { return Popup_list.kind == 3; }

// The grid of the two-byte language: the font's single-byte characters of the language's set that
// the language may type, then the two-byte characters whose lead byte the language uses.
void Build_picker_grid() {
  picker_grid_count = 0;
  const int set = lang_info[Lang()].group;
  for (int i = 0; i < GLYPH1_COUNT && picker_grid_count < PICKER_GRID_MAX; ++i) {
    const Glyph1_rec& g = Mmi_glyph_records[i];
    if ((g.set_mask >> set & 1u) && Printable(g.code)) picker_grid[picker_grid_count++] = g.code;
  }
  for (int i = 1; i < GLYPH2_COUNT && picker_grid_count < PICKER_GRID_MAX; ++i) {
    const Glyph2_rec& g = Mmi_glyph2_records[i];
    if (Valid_double(g.lead, g.trail) && (char_info[g.lead].lang_mask >> Lang() & 1u))
      picker_grid[picker_grid_count++] = uint16_t(g.lead << 8 | g.trail);
  }
}

int Width_at(int i) { return text_cursor.width_map[i] == 2 ? 2 : 1; }

}  // namespace

void Normalise_edit_text() {
  Text_cursor& t = text_cursor;
  char* b = Buf();
  bool ended = false;
  t.last_printable = 0;
  for (int i = 0; i <= t.last_pos;) {
    if (!b[i]) ended = true;
    if (!ended && i < t.last_pos && b[i + 1] && Valid_double(At(i), At(i + 1))) {
      t.width_map[i] = 2;
      t.width_map[i + 1] = 0;
      t.last_printable = i;
      i += 2;
      continue;
    }
    if (ended || !Can_show(At(i))) b[i] = ' ';
    t.width_map[i] = 1;
    if (b[i] != ' ') t.last_printable = i;
    ++i;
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
  const int c = text_cursor.cursor;
  if (text_cursor.width_map[c] == 2) return Valid_double(At(c), At(c + 1)) ? unsigned(At(c) << 8 | At(c + 1)) : ' ';
  return Can_show(At(c)) ? At(c) : unsigned(' ');
}

void Put_char_at_cursor(unsigned code) {
  Text_cursor& t = text_cursor;
  char* b = Buf();
  const int c = t.cursor, last = t.last_pos;
  if (code < 256) {
    if (!Can_show(code)) code = ' ';
  } else if (c >= last || !Valid_double(code >> 8, code & 0xFF)) {
    code = ' ';
  }
  if (code < 256) {
    if (t.width_map[c] == 2) {  // over a two-byte character: the rest moves one position left
      std::memmove(b + c + 1, b + c + 2, size_t(last - c - 1));
      b[last] = ' ';
    }
    b[c] = static_cast<char>(code);
  } else {
    if (t.width_map[c] == 1 && b[c + 1] != ' ') {  // over a single-byte one: the rest moves right
      if (t.width_map[last] == 0) b[last - 1] = ' ';
      std::memmove(b + c + 2, b + c + 1, size_t(last - c - 1));
    }
    b[c] = static_cast<char>(code >> 8);
    b[c + 1] = static_cast<char>(code & 0xFF);
  }
  Normalise_edit_text();
}

int Locate_picker_char(unsigned code) {
  if (picker.mode == 2) {
    for (int i = 0; i < picker_grid_count; ++i)
      if (code && picker_grid[i] == code) {
        picker.set = i / PICKER_GRID_PAGE;
        picker.key = i % PICKER_GRID_PAGE / 14;
        picker.pos = i % 14;
        return 1;
      }
    return 0;
  }
  if (code >= '0' && code <= '9') {
    picker.key = int(code - '0');
    picker.pos = -1;
    return 1;
  }
  if (code >= 256 || !code) return 0;
  for (int s = 0; s < 2; ++s) {
    const int set = s == 0 ? picker.set : 1 - picker.set;
    for (int k = 0; k < 10; ++k) {
      const char* g = Group(set, k);
      const char* at = std::strchr(g, static_cast<int>(code));
      if (at) {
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
  p.selected_row = 0;
  // The picker lies over the screen like a popup list: the redraw after the edit ends clears it.
  popup_list_open = 1;
  if (picker.mode == 2) {
    p.top_row = 4;
    p.row_count = 17;
    text_cursor.picker_row = 7;
    p.width = f->w > 38 ? 40 : 38;
    p.column = f->w > 38 ? 0 : 1;
    p.frame_type = 3;
    return;
  }
  const int r = f->r;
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
  const bool edge = (r == 1 || r == 22) && (c == 0 || c + w == 40);
  p.frame_type = edge ? 0 : 3;
}

void Init_char_picker() {
  picker.mode = Grid_language() ? 2 : 1;
  picker.set = 0;
  picker.key = 0;
  picker.pos = -1;
  if (picker.mode == 2) Build_picker_grid();
  if (!Locate_picker_char(Char_at_cursor())) Locate_picker_char(' ');
  if (bAmxStyle) Open_char_picker();
}

namespace {

// The code the grid shows for a character: a single byte itself, a two-byte character its
// character value.
unsigned Shown_code(unsigned code) {
  if (code < 256) return code;
  if (code >> 8 == 0xFF) return (code & 0xFF) << 8;
  return unsigned(char_info[code >> 8].cls) << 8 | (code & 0xFF);
}

// Two text positions of a grid cell: both bytes of a two-byte character, or the character and a
// blank (a blank for an empty cell).
void Put_cell_text(char* at, unsigned code) {
  at[0] = code >= 256 ? char(code >> 8) : code ? char(code) : ' ';
  at[1] = code >= 256 ? char(code & 0xFF) : ' ';
}

void Draw_grid_picker() {
  const unsigned selected = Picker_char();
  char header[8];
  const int hl = selected >= 256 ? 2 : selected ? 1 : 2;
  if (!selected) {
    std::memcpy(header, "----   ", 8);
  } else {
    std::snprintf(header, sizeof header, "%04X   ", Shown_code(selected) & 0xFFFF);
    if (selected >= 256) Put_cell_text(header + 5, selected);
    else header[5] = char(selected);
  }
  Draw_text_run(2, 6, header, 7, 15);
  Draw_box(2, 6, 4, 1, 1, 15, 0);
  Draw_text_run(10, 6, "0 1 2 3 4 5 6 7 8 9 F1F2F3F4", 28, 15);
  for (int c = 10; c <= 36; c += 2) Draw_box(c, 6, 2, 1, 1, 0, 0);
  for (int r = 0; r < 14; ++r) {
    const int row = text_cursor.picker_row + r;
    if (row < 0 || row >= LCD_ROWS) continue;
    char line[37];
    std::snprintf(line, sizeof line, "%04X ", Shown_code(Grid_char(picker.set, r, 0)) & 0xFFFF);
    if (r < 10) line[5] = char('0' + r), line[6] = ' ';
    else line[5] = 'F', line[6] = char('1' + r - 10);
    line[7] = ' ';
    for (int c = 0; c < 14; ++c) Put_cell_text(line + 8 + 2 * c, Grid_char(picker.set, r, c));
    line[36] = '\0';
    Draw_text_run(2, row, line, 36, 15);
    Draw_box(7, row, 2, 1, 1, 15, 0);
    if (r == picker.key) {
      const int off = picker.pos < 0 ? 5 : 8 + 2 * picker.pos;
      Draw_text_run(2 + off, row, line + off, hl, 18);
    }
  }
}

}  // namespace

// The picker drawn over the screen: the multi-tap groups, one row per digit key, or the grid's page.
void Draw_char_picker(Popup_list_rec* rec) {
  int x = rec->column, y = rec->top_row - 1, w = rec->width, h = rec->row_count + 2;
  Clear_cell_area(x, y, w, h, 15);
  Draw_box(x, y, w, h, 1, 0, rec->frame_type);
  if (picker.mode == 2) {
    Draw_grid_picker();
    return;
  }
  for (int i = 0; i < 10; ++i) {
    char line[41];
    std::snprintf(line, sizeof line, "%d %-.36s", i, Group(picker.set, i));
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
  const int c = text_cursor.cursor, last = text_cursor.last_pos, w = Width_at(c);
  std::memmove(b + c, b + c + w, size_t(last + 1 - c - w));
  for (int i = 0; i < w; ++i) b[last - i] = ' ';
  Normalise_edit_text();
}

void Insert_blank() {
  char* b = Buf();
  const int c = text_cursor.cursor, last = text_cursor.last_pos;
  if (last > 0 && text_cursor.width_map[last] == 0) b[last - 1] = ' ';
  std::memmove(b + c + 1, b + c, size_t(last - c));
  b[c] = ' ';
  Normalise_edit_text();
}

void Cursor_left() {
  Text_cursor& t = text_cursor;
  if (t.cursor > 0) {
    t.cursor -= t.cursor >= 2 && t.width_map[t.cursor - 1] == 0 ? 2 : 1;
    return;
  }
  const int after = t.last_printable + Width_at(t.last_printable);
  t.cursor = after > t.last_pos ? t.last_printable : after;
}

void Cursor_right() {
  Text_cursor& t = text_cursor;
  const int next = t.cursor + Width_at(t.cursor);
  t.cursor = next > t.last_pos ? 0 : next;
}

// The cursor moves past the character just written, when that stays within the field.
void Step_past_cursor_char() {
  const int next = text_cursor.cursor + Width_at(text_cursor.cursor);
  if (next <= text_cursor.last_pos) text_cursor.cursor = next;
}

void Place_picker_on_cursor() {
  if (!Locate_picker_char(Char_at_cursor())) Locate_picker_char(' ');
}

void Picker_write(unsigned c) { Put_char_at_cursor(c); }

void Multitap_key(int key) {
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
  const int k = key - '0';
  if (k == picker.key && picker.pos >= 0) {
    ++picker.pos;
    if (picker.pos >= Group_len(picker.set, k)) picker.pos = -1;
  } else {
    picker.key = k;
    picker.pos = Group_len(picker.set, k) ? 0 : -1;
  }
  Picker_write(Picker_char());
}

// The number a key selects a grid row or column with: the digits 0 to 9, the function keys 1 to 4
// as 10 to 13; -1 for other keys.
int Grid_number(int key) {
  if (key >= '0' && key <= '9') return key - '0';
  if (key >= 1 && key <= 4) return key + 9;
  return -1;
}

void Picker_grid_key(int key) {
  const int last = Last_grid_page();
  if (key == 17 || key == 18) {
    picker.set = key == 17 ? (picker.set == 0 ? last : picker.set - 1) : (picker.set >= last ? 0 : picker.set + 1);
    if (picker.pos >= 0) Picker_write(Picker_char());
    return;
  }
  if (key == 0xFF) {  // an ASCII letter turns into its other case when the grid holds it
    const unsigned c = Picker_char();
    if (picker.pos < 0 || c >= 128 || !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return;
    const Char_picker_state was = picker;
    if (Locate_picker_char(c ^ 0x20)) Picker_write(c ^ 0x20);
    else picker = was;
    return;
  }
  if (key == 23) {
    if (picker.pos <= 0) {
      picker.key = picker.key == 0 ? 13 : picker.key - 1;
      picker.pos = 13;
    } else {
      --picker.pos;
    }
    Picker_write(Picker_char());
    return;
  }
  if (key == 25) {
    if (picker.pos >= 13) {
      picker.key = picker.key == 13 ? 0 : picker.key + 1;
      picker.pos = 0;
    } else {
      ++picker.pos;
    }
    Picker_write(Picker_char());
    return;
  }
  const int n = Grid_number(key);
  if (picker.pos >= 0) {  // a new row: its digit is shown until the column is chosen
    picker.key = n;
    picker.pos = -1;
    if (n <= 9) Picker_write(unsigned('0' + n));
  } else {
    picker.pos = n;
    Picker_write(Picker_char());
  }
}

void Picker_key(int key) {
  const bool composes = Picker_open() && ((key >= '0' && key <= '9') || (picker.mode == 2 && key >= 1 && key <= 4));
  if (key == 17 || key == 18 || key == 0xFF || key == 23 || key == 25 || composes) {
    if (picker.mode == 2) Picker_grid_key(key);
    else Multitap_key(key);
    return;
  }
  unsigned c = static_cast<unsigned>(key);
  if (c >> 8 <= 2) c &= 0xFF;
  const bool ok = c < 256 ? Printable(c) : Valid_double(c >> 8, c & 0xFF);
  if (!ok || !Locate_picker_char(c)) return;
  Picker_write(c);
  if (!Picker_open()) {
    Step_past_cursor_char();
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

void Error_beep() {
  ++mmi_error_beeps;
  if (Mmi_error_beep_hook) Mmi_error_beep_hook();
}

// Up to 50 characters of the clipboard, one by one at the cursor: a printable character, or a
// two-byte character of the language with a glyph, that the picker holds is written and the
// cursor moves past it while that stays within the field. Other characters are skipped, a lead
// byte without its trail ends the paste, and a paste that skipped any beeps once.
void Paste_clipboard() {
  char text[51] = "";
  if (Mmi_clipboard.paste) Mmi_clipboard.paste(text, sizeof text);
  bool skipped = false;
  for (const char* p = text; *p; ++p) {
    unsigned c = static_cast<unsigned char>(*p);
    bool ok;
    if (Is_lead(c)) {
      if (!p[1]) {
        skipped = true;
        break;
      }
      c = c << 8 | static_cast<unsigned char>(*++p);
      ok = Double_of_language(c);
    } else {
      ok = Printable(c);
    }
    if (!ok || !Locate_picker_char(c)) {
      skipped = true;
      continue;
    }
    Put_char_at_cursor(c);
    Step_past_cursor_char();
  }
  if (skipped) Error_beep();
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
  if (col == text_cursor.cursor || col < 0 || col > text_cursor.last_pos) return;
  text_cursor.cursor = col > 0 && text_cursor.width_map[col] == 0 ? col - 1 : col;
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
  uint32_t kind = Mmi_kind(E());
  if (kind == MMI_DECIMAL_DIGITS || kind == MMI_HEX_DIGITS) {
    const char* set = kind == MMI_DECIMAL_DIGITS ? decimal_set : hex_set;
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
      const int at = text_cursor.cursor, w = Width_at(at);
      const char one[3] = {Buf()[at], w == 2 ? Buf()[at + 1] : '\0', '\0'};
      Clipboard_copy(one);
      if (key == 161) Delete_at_cursor();
      break;
    }
    case 163: Paste_clipboard(); break;
    default: Picker_key(key); return;
  }
  Place_picker_on_cursor();
}
