// The time, date and on/off-mask editors: a cursor walks over the field's characters; digits are
// typed or rolled into a time of day or a date with its time, and flags are switched on and off.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }
char* Buf() { return E().text; }

// Slot kinds: 1 and 2 are the first date pair, 3 and 4 the second, 5 and 6 the year, 7 and 8 the
// hour, 9 and 10 the minute, 11 and 12 the seconds.
constexpr int SEP = 0, AP = 13;
int slots[48];
int slot_count = 0;
uint32_t secs_at_begin = 0;

bool Twelve_hour() { return Db_getval(syst_mmiunits_time) == 0; }
bool Day_first() { return Db_getval(syst_mmiunits_date) >= 2; }

// The slot kind of every text position for a field of width w.
void Build_time_template(int w) {
  slot_count = 0;
  auto add = [](std::initializer_list<int> s) {
    for (int k : s)
      if (slot_count < 48) slots[slot_count++] = k;
  };
  if (w > 11) add({1, 2, SEP, 3, 4, SEP, 5, 6, SEP});
  add({7, 8, SEP, 9, 10});
  // The test counts the slots already added: width 8 leaves 3 and gets no seconds, width 9 leaves
  // 4 and does.
  if (w - slot_count > 3) add({SEP, 11, 12});
  if (Twelve_hour()) {
    if (w == 8 || w == 17 || w == 20) add({SEP});
    add({AP});
  }
}

int Last_slot() { return slot_count - 1; }
bool Is_sep(int pos) { return pos >= 0 && pos < slot_count && slots[pos] == SEP; }

// A character that is not a digit counts as 0, so a partly blank field still yields a number.
int Digit(int pos) {
  char c = Buf()[pos];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The highest digit a slot takes, given the digit before the cursor; -1 for the letter slot.
int Highest_digit(int slot, char prev) {
  bool twelve = Twelve_hour(), day_first = Day_first();
  switch (slot) {
    case 7: return twelve ? 1 : 2;
    case 8: return twelve ? (prev == '1' ? 2 : 9) : (prev == '2' ? 3 : 9);
    case 9:
    case 11: return 5;
    case 13: return -1;
    case 1: return day_first ? 3 : 1;
    case 2: return day_first ? (prev == '3' ? 1 : 9) : (prev == '1' ? 2 : 9);
    case 3: return day_first ? 1 : 3;
    case 4: return day_first ? (prev == '1' ? 2 : 9) : (prev == '3' ? 1 : 9);
    default: return 9;
  }
}

// One extra step is enough because separators never stand side by side, and none is first or last.
void Step_cursor(int by) {
  int& c = text_cursor.cursor;
  c += by;
  if (Is_sep(c)) c += by;
  if (c < 0) c = 0;
  if (c > Last_slot()) c = Last_slot();
}

void Store_time_value() {
  int hours = 0, minutes = 0;
  auto hour_of = [&](int at) {
    int h = Digit(at) * 10 + Digit(at + 1);
    if (Twelve_hour()) {
      // 12 counts as 0 before the P adds 12, so 12 A gives 0, 12 P gives 12 and 1 P gives 13.
      if (h == 12) h = 0;
      if (Buf()[Last_slot()] == 'P') h += 12;
    }
    return h;
  };
  // A template that starts with the hour has no date, and its value is packed as hours * 100 +
  // minutes: 1:30 P is stored as 1330.
  if (slots[0] == 7) {
    hours = hour_of(0);
    minutes = Digit(3) * 10 + Digit(4);
    Mmi_set_whole(E(), hours * 100 + minutes);
    return;
  }
  int first = Digit(0) * 10 + Digit(1), second = Digit(3) * 10 + Digit(4), year = Digit(6) * 10 + Digit(7);
  Clock_rec rec{};
  rec.month = static_cast<uint8_t>(Day_first() ? second : first);
  rec.day = static_cast<uint8_t>(Day_first() ? first : second);
  rec.year = static_cast<uint8_t>(year);
  // Two-digit years pivot at 70: 69 means 2069, 70 means 1970.
  rec.century = static_cast<uint8_t>(year < 70 ? 20 : 19);
  rec.hour = static_cast<uint8_t>(hour_of(9));
  rec.minute = static_cast<uint8_t>(Digit(12) * 10 + Digit(13));
  bool seconds = false;
  for (int i = 0; i < slot_count; ++i) seconds = seconds || slots[i] == 11;
  rec.second = static_cast<uint8_t>(seconds ? Digit(15) * 10 + Digit(16) : 0);
  uint32_t secs = Clock_to_secs(&rec);
  // A zero result from the conversion is replaced by the seconds taken when the edit opened.
  Mmi_set_whole(E(), static_cast<int32_t>(secs ? secs : secs_at_begin));
}

void Begin_time_edit() {
  secs_at_begin = Clock_to_secs(nullptr);
  Begin_cursor_edit();
}

int Clicked_column() {
  Variable_field* f = global_v_fld;
  return mmi_click_col - (f ? f->c : 0);
}

}  // namespace

void Begin_cursor_edit() {
  Begin_text_edit();
}

// The template is rebuilt on each key, so slots always match the current field's width and unit
// settings. Changes go into the edit register at once, which is why closing stores nothing.
void Edit_time_key(int key) {
  Variable_field* f = global_v_fld;
  Build_time_template(f ? f->w : 5);
  if (slot_count == 0) return;
  int& cur = text_cursor.cursor;
  bool twelve = Twelve_hour();
  if (key == 28 || key == 29) {
    int col = Clicked_column();
    if (col < 0) col = 0;
    if (col > Last_slot()) col = Last_slot();
    if (!edit_mode) {
      Begin_time_edit();
      cur = col;
      if (Is_sep(cur)) Step_cursor(1);
      Store_time_value();
      return;
    }
    // A click on another character only moves the cursor; a click on the cursor's own character
    // falls through as a roll, 28 down and 29 up.
    if (col != cur) {
      cur = col;
      if (Is_sep(cur)) Step_cursor(1);
      return;
    }
    key = key == 28 ? 23 : 25;
  }
  if (edit_mode && cur == Last_slot() && twelve && slots[cur] == AP) {
    if (key == 'A' || key == 'a' || key == 'P' || key == 'p') {
      Buf()[cur] = key == 'A' || key == 'a' ? 'A' : 'P';
      Store_time_value();
      return;
    }
  }
  if (!edit_mode) {
    // A digit that opens the edit is also typed by the code below, while 20, 43 and 45 only open
    // it.
    bool begins = key == 20 || key == 43 || key == 45 || key == '0' || key == '1' || (key == '2' && !twelve);
    if (!begins) return;
    Begin_time_edit();
    if (key == 20 || key == 43 || key == 45) return;
  }
  if (key == 20 || key == 43 || key == 45) {
    Clear_edit_state();
    return;
  }
  if (key == 22) {
    if (cur > 0) Step_cursor(-1);
    return;
  }
  if (key == 24) {
    if (cur < Last_slot()) Step_cursor(1);
    return;
  }
  int slot = slots[cur];
  char prev = cur > 0 ? Buf()[cur - 1] : ' ';
  if (key >= '0' && key <= '9') {
    int high = Highest_digit(slot, prev);
    // A refused digit leaves both text and cursor alone; the letter slot's -1 refuses every digit.
    if (high < 0 || key - '0' > high) return;
    Buf()[cur] = static_cast<char>(key);
    if (cur < Last_slot()) Step_cursor(1);
  } else if (key == 23 || key == 25) {
    if (slot == AP) {
      Buf()[cur] = Buf()[cur] == 'A' ? 'P' : 'A';
    } else if (slot != SEP) {
      int high = Highest_digit(slot, prev);
      int d = Buf()[cur] >= '0' && Buf()[cur] <= '9' ? Buf()[cur] - '0' : 0;
      d += key == 25 ? 1 : -1;
      // Rolling wraps within the slot's range: for 24-hour time after a leading 2, 3 rolls up to 0
      // and 0 rolls down to 3.
      if (d < 0) d = high;
      if (d > high) d = 0;
      Buf()[cur] = static_cast<char>('0' + d);
    }
  } else {
    return;
  }
  Store_time_value();
}

namespace {

char mask_chars[41];

// The flag characters of an ON field: its phrase when exactly as many of its leading characters
// can be shown as the field is wide, else the digits 1 to 8.
void Load_mask_chars(const Variable_field* f) {
  const char* phrase = f && f->phrase ? Get_phrase(f->phrase) : "";
  int w = f ? f->w : 0;
  // Positions beyond the field's width get the character of position 0.
  for (int i = 0; i < MASK_TEXT_MAX; ++i) mask_chars[i] = Mask_flag_char(phrase, w, i < w ? i : 0);
  mask_chars[40] = '\0';
}

void Store_mask_value() {
  int32_t v = 0;
  // The leftmost character is bit 0, so "1-3" gives 1 + 4 = 5. Stopping at 31 bits keeps the value
  // from going negative.
  for (int i = 0; i <= text_cursor.last_pos && i < 31; ++i)
    if (Buf()[i] != '-') v |= int32_t(1) << i;
  Mmi_set_whole(E(), v);
}

}  // namespace

void Edit_mask_key(int key) {
  Variable_field* f = global_v_fld;
  int& cur = text_cursor.cursor;
  bool pointer = key == 28 || key == 29;
  if (pointer && edit_mode) {
    int col = Clicked_column();
    if (col != cur) {
      if (col >= 0 && col <= text_cursor.last_pos) cur = col;
      return;
    }
    key = key == 28 ? 23 : 25;
    // Without this reset the click would reach the branch below and close the edit instead of
    // switching the flag.
    pointer = false;
  }
  if (key == 20 || key == 43 || key == 45 || pointer) {
    if (edit_mode) {
      Clear_edit_state();
      return;
    }
    Load_mask_chars(f);
    Begin_cursor_edit();
    int col = Clicked_column();
    // Unlike the time editor, a click outside the text is not clamped; the cursor stays where the
    // edit opened it.
    if (pointer && col >= 1 && col <= text_cursor.last_pos) cur = col;
    Store_mask_value();
    return;
  }
  if (!edit_mode) return;
  if (key == 22) {
    if (cur > 0) --cur;
  } else if (key == 24) {
    if (cur < text_cursor.last_pos) ++cur;
  } else if (key == 23 || key == 25) {
    // Both roll keys do the same here: a flag that is on becomes '-', and one that is off gets its
    // own position's character back.
    Buf()[cur] = Buf()[cur] == '-' ? mask_chars[cur] : '-';
  }
  Store_mask_value();
}
