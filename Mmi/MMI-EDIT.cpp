// Field editing: the edit cycle (the edit register, Field_edit_key, Commit_field_edit,
// Clear_edit_state), the numeric editors (integers, fixed point with one to four decimals, signed
// hours:minutes offsets), the option-list editor with its popup list, and the capture of the
// screen rows that give a committed change its meaning in the audit trail.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Database/WIN-STATE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

// Keys for the field under global_v_fld enter through Field_edit_key, which passes them to the
// editor for that field's type. The first key of an edit loads the editor's own state from the
// edit register and sets edit_mode to 1; later keys change that state and write value and text
// back to the register. Key 21 commits: the register is copied to Mmi_value_register, the edit
// state is cleared and the put code runs with edit_mode at 0xFF, the mark the audit capture tests
// for. An editor that leaves edit_mode at 0 has its popup closed without a put.
uint8_t bDbDirty = 0;
uint16_t mmicode_key = 0;
// Zeroed at the start of each Field_edit_key call and returned by it; a popup row callback run
// during the key leaves its answer here.
uint16_t key_result = 0;
// While this is zero, the list editors ignore clicks on popup rows.
uint8_t goto_popup_row = 0;
Popup_list_rec Popup_list;
// Runs parallel to the popup's visible rows: entry i belongs to markers[i], and a callback is run
// only where both are set. Both are cleared when a list opens, so rows of an earlier list cannot
// fire.
int (*dynlist_row_callback[POPUP_ROWS])(int row) = {};

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }

// Whether the latest error the database recorded is a write of parameter pnum (any parameter when
// pnum is 0) refused as out of range.
bool Value_refused(int pnum) {
  // The operation number is range checked before it indexes Db_op, and read operations are
  // excluded because only a refused write counts here.
  const int op = Db_getval(erro_latest_fnc);
  if (Db_getval(erro_latest_result_code) != VAL || op < 0 || op >= NUM_DB_OPS || (Db_op[op].flags1 & OPF_READ)) return false;
  const int32_t latest = Db_getval(erro_latest_pnum);
  // The recorded number may also be the parameter times 10000 plus a remainder, so a latest value
  // of 1230004 matches pnum 123.
  return pnum == 0 || latest == pnum || latest / 10000 == pnum;
}

// ---- Width limits ----------------------------------------------------------------------------------
int32_t Pow10(int n) {
  // n may be at most 9: 10^9 still fits an int32_t and 10^10 does not. The width limits below
  // never ask for more.
  int32_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

}  // namespace

// Lowest number that fits in width columns, one of them taken by the minus sign: width 3 gives
// -(100 - 1) = -99. Width 1 has no room for a sign and gives 0; from width 11 on, the floor itself
// applies. The result never goes below floor.
int32_t Width_min_limit(int width, int32_t floor) {
  int32_t v;
  if (width <= 1) v = 0;
  else if (width <= 9) v = -(Pow10(width - 1) - 1);
  else if (width == 10) v = -999999999;
  else v = floor;
  return std::max(v, floor);
}

// Highest number that fits in width columns, with no column kept for a sign: width 3 gives 999.
// From width 10 on the ceiling is used, since ten nines exceed an int32_t.
int32_t Width_max_limit(int width, int32_t ceiling) {
  int32_t v;
  if (width < 1) v = 0;
  else if (width <= 9) v = Pow10(width) - 1;
  else v = ceiling;
  return std::min(v, ceiling);
}

// Digits, 26 (drop the last digit) and 176 (set to zero) are accepted at all times; the sign keys
// 20 (flip), 43 (plus) and 45 (minus) only where the register's minimum is negative. Any other key
// answers 0, and the numeric editors then return without starting an edit.
int Numeric_key_accepted(int key) {
  if ((key >= 48 && key <= 57) || key == 26 || key == 176) return 1;
  if (key == 20 || key == 43 || key == 45) return E().min < 0 ? 1 : 0;
  return 0;
}

namespace {

// ---- The number entry shared by the integer and fixed-point editors --------------------------------
struct Number_entry {
  // The limits are kept both as numbers and as text. The limit texts and the entry have the same
  // layout, a sign or blank at index 0 and digits from index 1, so lengths and digits can be
  // compared position by position.
  int64_t low, high;
  char low_text[24], high_text[24], entry[24];  // a sign, up to 19 digits and a NUL
};

// Reprints the entry text from a value: "%d" when negative, the sign position and "0" at zero,
// " %d" when positive.
void Print_entry(Number_entry& n, int64_t value) {
  // Read before the buffer is overwritten. Keeping the minus at zero lets a user press minus first
  // and then the digits: "-0" followed by 5 becomes "-5".
  char sign = n.entry[0] == '-' ? '-' : ' ';
  if (value < 0) std::snprintf(n.entry, sizeof n.entry, "%lld", static_cast<long long>(value));
  else if (value == 0) std::snprintf(n.entry, sizeof n.entry, "%c0", sign);
  else std::snprintf(n.entry, sizeof n.entry, " %lld", static_cast<long long>(value));
}

void Setup_entry(Number_entry& n, int digits, int32_t floor, int32_t ceiling, int64_t current) {
  // Zero is always brought into the range, because an entry passes through small values while it
  // is typed: with a minimum of 10, typing 15 first reads 1.
  int64_t low = std::min<int64_t>(E().min, 0), high = std::max<int64_t>(E().max, 0);
  low = std::max<int64_t>(low, Width_min_limit(digits, floor));
  high = std::min<int64_t>(high, Width_max_limit(digits, ceiling));
  n.low = low;
  n.high = high;
  current = std::clamp(current, low, high);
  // A low limit of 0 is written as "-0", so that this text too starts with a sign character.
  if (low < 0) std::snprintf(n.low_text, sizeof n.low_text, "%lld", static_cast<long long>(low));
  else std::snprintf(n.low_text, sizeof n.low_text, "-%lld", static_cast<long long>(low));
  std::snprintf(n.high_text, sizeof n.high_text, " %lld", static_cast<long long>(high));
  // Print_entry takes the sign for a zero value from entry[0], so it has to hold a defined
  // character first.
  n.entry[0] = current < 0 ? '-' : ' ';
  Print_entry(n, current);
}

// Applies one key to the entry text, keeps it within the limit texts by dropping the oldest digits,
// and answers the value it now reads as (clamped to the limits). sign_flip_text is the text of the
// most negative number turned positive.
int64_t Apply_number_key(Number_entry& n, int key, bool was_editing, const char* sign_flip_text) {
  size_t len = std::strlen(n.entry);
  if (key == 20) {
    if (n.low < 0) n.entry[0] = n.entry[0] == '-' ? ' ' : '-';
  } else if (key == 43) {
    if (n.low < 0) n.entry[0] = ' ';
  } else if (key == 45) {
    if (n.low < 0) n.entry[0] = '-';
  } else if (key == 26) {
    // With a single digit left there is nothing to shorten to, so the entry becomes 0 and keeps
    // its sign.
    if (len > 2) n.entry[len - 1] = '\0';
    else n.entry[1] = '0', n.entry[2] = '\0';
  } else if (key == 176) {
    n.entry[1] = '0', n.entry[2] = '\0';
  } else if (key >= 48 && key <= 57) {
    // The first digit of an edit replaces the old number but leaves its sign: on -5, typing 7
    // gives -7. Later digits are appended, as long as the buffer has room for the digit and the
    // NUL.
    if (!was_editing) {
      n.entry[1] = static_cast<char>(key), n.entry[2] = '\0';
    } else if (len + 1 < sizeof n.entry) {
      n.entry[len] = static_cast<char>(key), n.entry[len + 1] = '\0';
    }
  }
  // Overflow: drop digits from the front so that the most recent ones stay.
  len = std::strlen(n.entry);
  const char* limit = n.entry[0] == '-' ? n.low_text : n.high_text;
  size_t limit_len = std::strlen(limit);
  size_t drop = 0;
  // Turning -2147483648 positive gives a number one above the largest int32_t. It is replaced by
  // the high limit; the digit dropping below would otherwise cut it to 147483648.
  if (n.entry[0] != '-' && std::strcmp(n.entry, sign_flip_text) == 0 && (key == 20 || key == 43)) {
    Copy_text(n.entry, n.high_text, sizeof n.entry - 1);
  } else if (len > limit_len || (len == limit_len && std::strcmp(n.entry, limit) > 0)) {
    // Entry and limit are first brought to equal length, then one more digit goes if the rest is
    // still too large. With a limit of 999, 1234 becomes 234; with a limit of 255, 256 becomes 56
    // and 1999 becomes 99. One extra drop is enough, as the entry then has fewer digits than the
    // limit.
    drop = len - limit_len;
    if (std::strcmp(n.entry + 1 + drop, limit + 1) > 0) ++drop;
  }
  if (drop) std::memmove(n.entry + 1, n.entry + 1 + drop, std::strlen(n.entry + 1 + drop) + 1);
  // With a limit of 0, a typed 5 is dropped altogether, and the entry must still hold one digit.
  if (n.entry[1] == '\0') n.entry[1] = '0', n.entry[2] = '\0';
  // strtoll skips the blank in the sign position. Printing the value again removes leading zeros,
  // so 0 followed by 5 shows 5 rather than 05.
  int64_t value = std::strtoll(n.entry, nullptr, 10);
  value = std::clamp(value, n.low, n.high);
  Print_entry(n, value);
  return value;
}

int Field_width() { return global_v_fld ? global_v_fld->w : 1; }

// These outlive the single key: they are set up on the first key of an edit and reused until it
// ends. The scale and decimals below are likewise chosen once per edit.
Number_entry integer_entry, fixed_entry;
int fixed_scale = 10, fixed_decimals = 1;

// ---- Offset editor state --------------------------------------------------------------------------
char offset_digits[MMI_TEXT_SIZE];
bool offset_fresh = true;
char offset_sign = '+';

}  // namespace

// On the first key the entry is loaded from the register, later keys continue the kept entry. The
// width is capped at 11, the longest int32_t text: a sign and ten digits. The limits stay within
// int32_t, so the cast of the result loses nothing.
void Edit_integer_key(int key) {
  if (!Numeric_key_accepted(key)) return;
  bool was_editing = edit_mode != 0;
  if (!was_editing) Setup_entry(integer_entry, std::clamp(Field_width(), 1, 11), INT32_MIN, INT32_MAX, Mmi_whole(E()));
  edit_mode = 1;
  int64_t value = Apply_number_key(integer_entry, key, was_editing, " 2147483648");
  Mmi_set_whole(E(), static_cast<int32_t>(value));
  // The blank sign position is left out of the shown text, while a minus is kept, even in "-0".
  Copy_text(E().text, integer_entry.entry[0] == ' ' ? integer_entry.entry + 1 : integer_entry.entry, MMI_TEXT_SIZE - 1);
  // Only the text is masked, sign included; the register keeps the real number for the commit.
  if (global_v_fld && global_v_fld->t == FT_HIDDEN)
    for (char* c = E().text; *c; ++c) *c = '*';
}

namespace {

// Edits the number as an integer scaled by its decimals, so digits enter from the right: with one
// decimal, typing 1, 2, 3 reads 0.1, 1.2, 12.3. floor and ceiling apply to the scaled integer, not
// to the value shown.
void Edit_fixed_key(int key, int max_digits, int32_t floor, int32_t ceiling, const char* sign_flip_text) {
  if (!Numeric_key_accepted(key)) return;
  bool was_editing = edit_mode != 0;
  if (!was_editing) {
    switch (Mmi_kind(E())) {
      case Mmi_fixed_kind(2): fixed_scale = 100, fixed_decimals = 2; break;
      case Mmi_fixed_kind(3): fixed_scale = 1000, fixed_decimals = 3; break;
      case Mmi_fixed_kind(4): fixed_scale = 10000, fixed_decimals = 4; break;
      default: fixed_scale = 10, fixed_decimals = 1; break;
    }
    // Rounding is needed because a decimal fraction is rarely exact in binary: 0.29 * 100 comes
    // out just below 29 and truncation would load 28.
    int64_t scaled = std::llround(Mmi_number(E()) * fixed_scale);
    // One column is set aside for the decimal point. A field 5 wide gets 4 digits, so with one
    // decimal its width allows -99.9 to 999.9.
    Setup_entry(fixed_entry, std::clamp(Field_width() - 1, 1, max_digits), floor, ceiling, scaled);
  }
  edit_mode = 1;
  int64_t scaled = Apply_number_key(fixed_entry, key, was_editing, sign_flip_text);
  Mmi_set_real(E(), static_cast<double>(scaled) / fixed_scale);
  // The sign is printed separately from the magnitude, because integer division loses it for small
  // values: -5 at scale 10 gives whole part 0 and must show as -0.5. The fraction is padded with
  // zeros, so 1205 at scale 100 shows as 12.05.
  long long magnitude = scaled < 0 ? -scaled : scaled;
  std::snprintf(E().text, MMI_TEXT_SIZE, "%s%lld.%0*lld", fixed_entry.entry[0] == '-' ? "-" : "", magnitude / fixed_scale,
                fixed_decimals, magnitude % fixed_scale);
}

}  // namespace

void Edit_fixed16_key(int key) { Edit_fixed_key(key, 6, -32768, 32767, " 32768"); }
void Edit_fixed32_key(int key) { Edit_fixed_key(key, 11, INT32_MIN, INT32_MAX, " 2147483648"); }

// The value packs hours and minutes as hours * 100 + minutes: typing 5, 3, 0 gives 530, shown as
// +05:30. The digits and the sign are kept apart, so the sign can change without touching the
// digits and a minus survives at zero.
void Edit_offset_key(int key) {
  if (!Numeric_key_accepted(key)) return;
  if (!edit_mode) {
    offset_fresh = true;
    // The shown text is taken over whole, sign and colon included. If a sign key comes first these
    // characters stay in place, which is why the conversion further down counts digits only.
    Copy_text(offset_digits, E().text, MMI_TEXT_SIZE - 1);
    offset_sign = Mmi_whole(E()) < 0 ? '-' : '+';
  }
  edit_mode = 1;
  size_t n = std::strlen(offset_digits);
  if (key == 20) {
    offset_sign = offset_sign == '-' ? '+' : '-';
  } else if (key == 43) {
    offset_sign = '+';
  } else if (key == 45) {
    offset_sign = '-';
  } else if (key == 176) {
    offset_fresh = true;
    Copy_text(offset_digits, "0", 1);
  } else if (key == 26) {
    // Deleting from an untouched text first strips the sign and colon: "+05:30" becomes "0530" and
    // then "053", shown as +00:53.
    if (n > 1 && offset_fresh) {
      char only[MMI_TEXT_SIZE];
      size_t k = 0;
      for (size_t i = 0; i < n; ++i)
        if (offset_digits[i] >= '0' && offset_digits[i] <= '9') only[k++] = offset_digits[i];
      only[k] = '\0';
      std::memcpy(offset_digits, only, k + 1);
      n = k;
    }
    if (n > 1) {
      offset_fresh = false;
      offset_digits[n - 1] = '\0';
    } else {
      offset_fresh = true;
      Copy_text(offset_digits, "0", 1);
    }
  } else {
    // While the entry is fresh, a digit replaces it as a whole; this holds on opening and after
    // the entry was reset to 0.
    if (offset_fresh) {
      offset_digits[0] = static_cast<char>(key), offset_digits[1] = '\0';
      offset_fresh = false;
    } else if (n >= 4) {
      // At four digits the oldest one moves out on the left: 0530 followed by 1 becomes 5301.
      std::memmove(offset_digits, offset_digits + n - 3, 3);
      offset_digits[3] = static_cast<char>(key), offset_digits[4] = '\0';
    } else {
      offset_digits[n] = static_cast<char>(key), offset_digits[n + 1] = '\0';
    }
  }
  int32_t value = 0;
  // The bound stops the multiplication before it can overflow: a value below 100000000 grows to at
  // most 999999999.
  for (const char* c = offset_digits; *c; ++c)
    if (*c >= '0' && *c <= '9' && value < 100000000) value = value * 10 + (*c - '0');
  if (offset_sign == '-') value = -value;
  Mmi_set_whole(E(), value);
  int32_t mag = value < 0 ? -value : value;
  std::snprintf(E().text, MMI_TEXT_SIZE, "%c%02d:%02d", offset_sign, mag / 100, mag % 100);
}

// ---- Popup list ---------------------------------------------------------------------------------------
void Place_popup_list(Popup_list_rec* rec, int column, int row, int width, int count, int index, void (*help)()) {
  // With help texts the list ends one row higher, at 21.
  int last_usable = help ? 21 : 22;
  if (column < 0 || column > 39 || row < 1 || row > 22 || width < 1 || width > 40 || count < 1 || index < 0 ||
      index >= count) {
    std::memset(static_cast<void*>(rec), 0, sizeof *rec);
    return;
  }
  rec->kind = 1;
  int first = std::max(index - row + 1, 0);
  int last = std::min(last_usable - row + index, count - 1);
  // A list that would run past column 40 is moved left: column 35 with width 10 starts at 30.
  rec->column = column + width > 40 ? 40 - width : column;
  rec->width = width;
  rec->top_row = row - index + first;
  rec->row_count = last - first + 1;
  rec->selected_row = index - first;
  rec->frame_type = rec->width > 2 ? 3 : 0;
  // Becomes the step for the paging keys. It is 0 until a list has been placed, and the editors
  // then use 22.
  rec->page_rows = last_usable;
  rec->more_above = first > 0;
  rec->more_below = count - last > 1;
  rec->help = help;
  for (int i = 0; i < rec->row_count && i < POPUP_ROWS; ++i) rec->row_items[i] = first + i;
}

// Leaves the four corner cells as they are when the box is at least 3 wide; a narrower one is
// cleared as a full rectangle.
void Blank_box(int x, int y, int w, int h, int attr) {
  if (w < 3) {
    Clear_cell_area(x, y, w, h, attr);
    return;
  }
  Clear_cell_area(x + 1, y, w - 2, 1, attr);
  Clear_cell_area(x, y + 1, w, h - 2, attr);
  Clear_cell_area(x + 1, y + h - 1, w - 2, 1, attr);
}

// The box takes one row above and one below the items, and those rows carry the dots that tell of
// further items. Order matters: the background comes first, then the texts, then the markers over
// the last text column. A record of a kind other than 1 or 3 draws nothing.
void Draw_popup_list(Popup_list_rec* rec) {
  if (rec->kind == 3) {
    Draw_char_picker(rec);
    return;
  }
  if (rec->kind != 1) return;
  Blank_box(rec->column, rec->top_row - 1, rec->width, rec->row_count + 2, 15);
  for (int i = 0; i < rec->row_count && i < POPUP_ROWS; ++i) {
    int row = rec->top_row + i;
    int len = std::min<int>(int(std::strlen(rec->row_texts[i])), rec->width);
    if (i == rec->selected_row) {
      char padded[41];
      // Padding the selected row to the full width makes its highlight cover the whole line; the
      // other rows draw just their text. The width is at most 40, which fits the buffer.
      std::snprintf(padded, sizeof padded, "%-*.*s", rec->width, rec->width, rec->row_texts[i]);
      Draw_text_run(rec->column, row, padded, rec->width, 18);
    } else {
      Draw_text_run(rec->column, row, rec->row_texts[i], len, 15);
    }
    if (rec->markers[i]) {
      char m[2] = {rec->markers[i], '\0'};
      Draw_text_run(rec->column + rec->width - 1, row, m, 1, 15);
      Draw_box(rec->column + rec->width - 1, row, 1, 1, 1, 15, 0);
    }
  }
  auto dots = [&](int row, bool above) {
    int w = rec->width;
    if (w > 4) Draw_text_run(rec->column + (above ? (w - 3) / 2 : w / 2 - 1), row, "...", 3, 15);
    else if ((w == 3 || w == 4) && rec->frame_type == 3) Draw_text_run(rec->column + 1, row, "...", w - 2, 15);
    else Draw_text_run(rec->column, row, "...", std::min(w, 3), 15);
  };
  if (rec->more_above) dots(rec->top_row - 1, true);
  if (rec->more_below) dots(rec->top_row + rec->row_count, false);
  Draw_box(rec->column, rec->top_row - 1, rec->width, rec->row_count + 2, 1, 0, rec->frame_type);
  int sel = rec->selected_row;
  if (rec->help && sel >= 0 && sel < POPUP_ROWS && rec->help_texts[sel][0]) {
    Show_message(rec->help_texts[sel]);
    Set_message_timeout(-2);
  }
}

// ---- Option-list editor ---------------------------------------------------------------------------
const uint16_t insert_phrases[] = {1824, 0};
// Both phrase sets end with 0, which Phrase_in_set uses as its stop, so phrase 0 can never be a
// member.
const uint16_t null_choice_phrases[] = {1067, 648, 4, 2479, 2499, 2489, 2487, 2366, 2584, 2404, 14, 0};

bool Phrase_in_set(const uint16_t* set, unsigned phrase) {
  for (; *set; ++set)
    if (*set == phrase) return true;
  return false;
}

namespace {

// Describes the list now open. It is loaded when an edit starts and kept for the following keys; a
// null list_rec forces a reload on the next key.
const Phrase_list* list_rec = nullptr;
unsigned list_code = 0;
int item_count = 0, list_first = 0;


// The item index of the first item whose phrase is in the quick-answer set of the key; -1 none.
int Quick_answer_item(int key) {
  const uint16_t* set = key == 49 || key == 177 ? insert_phrases : null_choice_phrases;
  for (int i = 0; list_rec && i < list_rec->count; ++i)
    if (Phrase_in_set(set, list_rec->phrase[i])) return i;
  return -1;
}

// Opening and closing keys shared by the list editors; answers false when the key ends here.
bool Open_close_key(int& key, bool was_editing) {
  if (key == 20 || key == 43 || key == 45) {
    edit_mode = edit_mode ? 0 : 1;
    arrow_keys = arrow_keys ? 0 : 1;
    return edit_mode != 0;
  }
  if (key == 28 || key == 29) {
    if (!was_editing) {
      edit_mode = 1;
      arrow_keys = 0;
    } else {
      key = key == 28 ? 23 : 25;
    }
    return true;
  }
  if (key == 48 || key == 49 || key == 176 || key == 177) return true;
  return was_editing;
}


}  // namespace

void Fill_sensor_type_help() {
  // Unit types of the 64 built-in sensor types, in item order.
  static const uint8_t unit_of_type[64] = {3, 3, 3, 1, 1, 1, 1, 1, 3, 5, 5, 5, 20, 20, 20, 5, 6, 8, 8, 8, 8, 8,
                                           8, 0, 6, 6, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 5, 5, 6, 9, 1,
                                           1, 3, 3, 3, 7, 3, 3, 3, 1, 1, 1, 20, 6, 1, 5, 5, 1, 1, 1, 6};
  const Phrase_list* help_list = Get_list_record(LIS_HELP_ANALOG_SENSOR);
  // Items above this index are user conversions, numbered from 1. With a list starting at 1 it is
  // 63, so item 64 is conversion 1.
  int last_regular = 64 - (help_list ? help_list->first : 0);
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    int item = Popup_list.row_items[i];
    char* help = Popup_list.help_texts[i];
    char unit[MMI_TEXT_SIZE] = "";
    help[0] = '\0';
    if (item > last_regular) {
      int c = item - last_regular;
      char name[MMI_TEXT_SIZE] = "";
      Db_gets(name, mis_conv_name, c);
      Get_unit_text(unit, Db_getval(mis_conv_dbunits, c));
      Fit_format(help, 41, "%s: %s (%s)", Get_phrase(FPH_Conversion_Factor), name, unit);
    } else if (help_list && item >= 0 && item < help_list->count) {
      // The help phrase names the unit where it says "%s".
      Get_unit_text(unit, item < 64 ? unit_of_type[item] : 0);
      const char* format = Get_phrase(help_list->phrase[item]);
      // The phrase is split by hand at its first "%s" and its parts are printed as plain text, so
      // other percent signs in it are not taken as conversions.
      const char* at = std::strstr(format, "%s");
      if (at) Fit_format(help, 41, "%.*s%s%s", int(at - format), format, unit, at + 2);
      else Copy_text(help, format, 40);
    }
  }
}

void Edit_list_key(int key) {
  Variable_field* f = global_v_fld;
  if (!f) return;
  bool was_editing = edit_mode == 1;
  if (!Open_close_key(key, was_editing)) return;
  // Reached when the list opens. Markers and row callbacks are cleared because Place_popup_list
  // leaves them alone when it succeeds.
  if (!was_editing || !list_rec) {
    std::memset(Popup_list.markers, 0, sizeof Popup_list.markers);
    std::fill(std::begin(dynlist_row_callback), std::end(dynlist_row_callback), nullptr);
    // The field's own phrase number names the list; if it is 0, the list is looked up from the
    // parameter.
    list_code = f->phrase ? f->phrase : unsigned(Db_list_id_of_pnum(f->p, 0));
    list_rec = Get_list_record(list_code);
    if (!list_rec || list_rec->count == 0) {
      list_rec = nullptr;
      edit_mode = 0;
      return;
    }
    item_count = list_rec->count;
    list_first = list_rec->first;
    // The analog sensor types: the 64 built-in types and the configured user conversions.
    if (list_code == LIS_ANALOG_SENSOR) item_count = 64 + Db_getval(mis_conv_count);
  }
  int last = list_first + item_count - 1;
  int value = Mmi_whole(E());
  // Register values are list_first plus the item index; one outside the list starts at the first
  // item.
  if (value < list_first || value > last) value = list_first;
  int page = Popup_list.page_rows > 0 ? Popup_list.page_rows : 22;
  switch (key) {
    // Paging stops at the ends of the list, whereas the single steps below wrap round from one end
    // to the other.
    case 17: value = std::max(value - page, list_first); break;
    case 18: value = std::min(value + page, last); break;
    case 22:
    case 23: value = value - 1 < list_first ? last : value - 1; break;
    case 24: {
      int sel = Popup_list.selected_row;
      // On a row with a marker and a callback this key runs the callback and leaves the selection
      // where it is; elsewhere it steps down like key 25.
      if (Popup_list.kind && sel >= 0 && sel < POPUP_ROWS && Popup_list.markers[sel] && dynlist_row_callback[sel]) {
        key_result = static_cast<uint16_t>(dynlist_row_callback[sel](sel));
        break;
      }
      value = value + 1 > last ? list_first : value + 1;
      break;
    }
    case 25: value = value + 1 > last ? list_first : value + 1; break;
    case 27: {
      int r = mmi_click_row - Popup_list.top_row;
      // A click on the field's own row changes nothing. A click on another row selects it, and one
      // on its marker in the last column also runs the row's callback.
      if (goto_popup_row && Popup_list.kind && r >= 0 && r < Popup_list.row_count && mmi_click_row != f->r) {
        value = list_first + Popup_list.row_items[r];
        if (Popup_list.markers[r] && mmi_click_col == Popup_list.column + Popup_list.width - 1 && dynlist_row_callback[r])
          key_result = static_cast<uint16_t>(dynlist_row_callback[r](r));
      }
      break;
    }
    case 48:
    case 49:
    case 176:
    case 177: {
      int item = Quick_answer_item(key);
      if (item >= 0) value = list_first + item;
      // On a closed list a quick answer is selected and committed at once, without showing the
      // popup; if no item matches, nothing is changed. On an open list it just moves the
      // selection.
      if (!was_editing) {
        if (item >= 0) {
          Mmi_set_whole(E(), value);
          char padded[41];
          Format_field_text(padded, Get_phrase(list_rec->phrase[item]), 0, f->w);
          Copy_text(E().text, padded, MMI_TEXT_SIZE - 1);
          key_pressed = 21;
          edit_mode = 1;
          Commit_field_edit();
        }
        return;
      }
      break;
    }
    default: break;
  }
  Mmi_set_whole(E(), value);
  bool sensor_types = list_code == LIS_ANALOG_SENSOR;
  // A field on row 22 gets no help: with the list ending at row 21, last would be index - 1 and
  // the selected item itself would be left out.
  Place_popup_list(&Popup_list, f->c, f->r, f->w, item_count, value - list_first,
                   sensor_types && f->r < 22 ? Fill_sensor_type_help : nullptr);
  // Items past the last regular one: the user conversions of the sensor types.
  int last_regular = sensor_types ? 64 - list_first : item_count - 1;
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    int item = Popup_list.row_items[i];
    char name[MMI_TEXT_SIZE] = "";
    const char* text = "?????";
    // Db_gets fills name before the comma expression yields it. An item with neither a conversion
    // nor a phrase keeps the question marks.
    if (item > last_regular && sensor_types) text = (Db_gets(name, mis_conv_name, item - last_regular), name);
    else if (item <= last_regular && item < list_rec->count) text = Get_phrase(list_rec->phrase[item]);
    std::snprintf(Popup_list.row_texts[i], sizeof Popup_list.row_texts[i], "%-*.*s", Popup_list.width, Popup_list.width, text);
  }
  // This has to follow the placement, since the help texts are built from row_items.
  if (Popup_list.kind && Popup_list.help) Popup_list.help();
  if (Popup_list.kind == 0) {
    edit_mode = 0;
    return;
  }
  popup_list_open = 1;
  if (list_code == 4453) {
    static const uint16_t effect[] = {FPH_Always_Off, FPH_Always_On, FPH_P0991};
    Show_message_fmt_phrase(MPH_Action_effect_PCT_s, value >= 0 && value <= 2 ? effect[value] : uint16_t(FPH_P2398));
  }
  Copy_text(E().text, Popup_list.row_texts[Popup_list.selected_row], MMI_TEXT_SIZE - 1);
}

// ---- The edit cycle -----------------------------------------------------------------------------------
namespace {

// The editor of the kinds that fields of other types carry in the edit register.
void Edit_by_register_kind(int key) {
  uint32_t kind = Mmi_kind(E());
  if (kind == MMI_NO_VALUE) return;  // icons and menu items carry no value to edit
  if (Mmi_kind_class(kind) == MMI_INTEGER) Edit_integer_key(key);
  else if (kind == MMI_FIXED && Screen_code_of(current_screen.screen) != SCN_12_0509) Edit_fixed16_key(key);
  else if (Mmi_kind_class(kind) == MMI_FIXED) Edit_fixed32_key(key);
  else Edit_text_key(key);
}

}  // namespace

void Edit_key_by_kind(int key) {
  switch (dynlist_tkn) {
    case 5: Edit_dynamic_list_key(key); break;
    case 4: Edit_list_key(key); break;
    case 6: Edit_integer_key(key); break;
    case 7: Edit_fixed16_key(key); break;
    case 8: Edit_bp_address_key(key); break;
    case 9: Edit_time_key(key); break;
    case 10: Edit_offset_key(key); break;
    case 11: Edit_mask_key(key); break;
    default: Edit_text_key(key); break;
  }
}

// Key 21 commits a running edit; without one it does nothing except for put codes 6548 to 6550,
// which run directly. Key 160 is replaced by the code waiting in mmicode_key.
int Field_edit_key(int key) {
  key_result = 0;
  Raise_refresh(2);
  Variable_field* f = global_v_fld;
  if (!f) return 0;
  if (key == 21) {
    if (edit_mode) Commit_field_edit();
    else if (f->put > 6547 && f->put < 6551) Run_put_code(f->put);
  } else {
    if (key == 160) key = mmicode_key;
    switch (f->t) {
      case FT_LI: Edit_list_key(key); break;
      case FT_DY: Edit_key_by_kind(key); break;
      case FT_BD: Edit_bp_address_key(key); break;
      case FT_TI: Edit_time_key(key); break;
      case FT_DU: Edit_offset_key(key); break;
      case FT_ON: Edit_mask_key(key); break;
      default: Edit_by_register_kind(key); break;
    }
  }
  // Covers editors that closed or refused the edit: the popup is closed and the arrow keys are
  // restored.
  if (edit_mode == 0) Clear_edit_state();
  return key_result;
}

// Runs the register's callback first, so that changes it makes to the register are part of the
// copy. The edit state is cleared before the put, so the popup is already closed when the put code
// runs.
void Commit_field_edit() {
  Variable_field* f = global_v_fld;
  if (E().callback) E().callback(1);
  Mmi_value_register = E();
  if (f && f->t == FT_ST) {
    char* t = Mmi_value_register.text;
    // Trailing blanks are cut from the copy, not from the edit register; a text of blanks becomes
    // empty.
    size_t n = strnlen(t, MMI_TEXT_SIZE - 1);
    while (n && t[n - 1] == ' ') t[--n] = '\0';
  }
  Clear_edit_state();
  if (!f) return;
  // A value the database refuses as out of range is reported on the message line, unless the
  // put function reported the refusal itself.
  const int32_t errors = Db_getval(erro_total_count);
  // The message is copied, not just pointed to, so that the comparison after the put is with the
  // text as it stood before.
  char shown[MMI_TEXT_SIZE] = "";
  if (const char* t = Message_line_text()) std::snprintf(shown, sizeof shown, "%s", t);
  // Tells the audit capture functions that a finished edit is being put. They set it back to 0
  // themselves, and the line after the put does so when no capture ran.
  edit_mode = 0xFF;
  Run_put_code(f->put);
  edit_mode = 0;
  // The counter shows that an error arose during this put, and Value_refused that it concerns this
  // field's parameter. The general message appears only if the message line is empty or unchanged.
  if (Db_getval(erro_total_count) != errors && Value_refused(f->p)) {
    const char* now = Message_line_text();
    if (!now || !now[0] || std::strcmp(now, shown) == 0) {
      Show_message_phrase(MPH_Error_Out_of_the_configured_ra);
      Set_message_timeout(10);
    }
  }
  if (f->put != 6536) {
    bDbDirty = 1;
    Database_changed = 1;   // an edit the stop warns of until a state file is saved
  }
}

// Drops a running edit without a put. A commit in progress, with edit_mode at 0xFF, is left alone.
void Mmi_end_page_edit() {
  if (edit_mode != 1) return;
  Clear_edit_state();
  Update_mmi_screen();
}

// Safe to repeat: the refresh is raised only if an edit was on. The contents of the edit register
// are kept.
void Clear_edit_state() {
  if (edit_mode) Raise_refresh(2);
  edit_mode = 0;
  arrow_keys = 1;
  Popup_list.kind = 0;
  Variable_field* f = global_v_fld;
  const char* shown = Message_line_text();
  if (shown && shown[0] && (Message_line_hold() == -1 || (f && f->phrase == LIS_DASH_X_D_N && f->t == FT_LI)))
    Set_message_timeout(0);
  Message_line_end_edit_hold();
}

// The cursor field drawn from the edit register while an edit runs (and the open popup list).
void Draw_edited_field() {
  Variable_field* f = global_v_fld;
  if (!edit_mode || !f) return;
  // The character picker lies around the field's row: the text being typed is drawn over it.
  const bool picker = Popup_list.kind == 3;
  // The picker goes under the field's text and an option list over it, hence the two separate
  // calls.
  if (picker) Draw_popup_list(&Popup_list);
  char placed[41];
  Format_field_text(placed, E().text, f->j, f->w);
  Draw_text_run(f->c, f->r, placed, f->w, 18);
  bool text_field = (f->t == FT_ST && Mmi_kind_class(Mmi_kind(E())) == MMI_TEXT) || f->t == FT_TI || f->t == FT_ON;
  int at = text_cursor.cursor;
  if (text_field && at >= 0 && at < f->w && f->c + at < LCD_COLS) {
    // Drawing one cell of a two-byte character would split it, so the cursor then covers both
    // bytes.
    const int width = f->t == FT_ST && text_cursor.width_map[at] == 2 ? 2 : 1;  // a two-byte character whole
    Draw_text_run(f->c + at, f->r, placed + at, width, 10);
  }
  if (Popup_list.kind && !picker) Draw_popup_list(&Popup_list);
}

// ---- Audit capture at commit ------------------------------------------------------------------------
namespace {

// Languages 1..14 are recorded when enabled, when shown, or for the language field's own change.
void Drop_unrecorded_languages(const Variable_field* f, int shown_lang) {
  for (int lang = 1; lang < AUDIT_LANGS; ++lang)
    if (lang != shown_lang && f->put != 6539 && !Db_getval(audt_lang_enabl, lang + 1)) Audit_lines[lang][0][0] = '\0';
}

// A capture renders fields in other languages through their get functions: the language, the
// value register and the cursor field are kept and brought back afterwards. Every line of every
// language's record starts as 40 spaces.
struct Audit_capture_saved {
  uint8_t lang;
  Mmi_value_reg reg;
  Variable_field* field;
  Variable_field record;
};

// f must not be null, as its record is copied here. Each call needs a matching End_audit_capture;
// otherwise the last rendered language and field would stay in effect.
Audit_capture_saved Begin_audit_capture(Variable_field* f) {
  Audit_capture_saved saved{Mmi_display_language, Mmi_value_register, f, *f};
  getting_audit_text = 1;
  for (auto& rec : Audit_lines)
    for (auto& line : rec) {
      std::memset(line, ' ', AUDIT_LINE_WIDTH);
      line[AUDIT_LINE_WIDTH] = '\0';
    }
  return saved;
}

void End_audit_capture(const Audit_capture_saved& saved) {
  global_v_fld = saved.field;
  *saved.field = saved.record;
  Mmi_value_register = saved.reg;
  Mmi_display_language = saved.lang;
  getting_audit_text = 0;
}

// The field rendered by its get function (its record kept), cut to w characters.
void Render_for_audit(Variable_field* v, int w, char* out) {
  Variable_field kept = *v;
  Run_get_code(v->get);
  *v = kept;
  std::memcpy(out, Mmi_line_buffer, size_t(w));
  out[w] = '\0';
}

}  // namespace

void Capture_audit_rows() {
  // The commit mark is noted and taken off before any field is rendered.
  bool edit_active = edit_mode == 0xFF;
  if (edit_active) edit_mode = 0;
  int base_row = 2;
  if (dialog_screen) {
    base_row = popup_box.top;
    if (Screen_code_of(dialog_screen) != SCN_99_0002) audit_mode = 1;
  }
  Variable_field* f = global_v_fld;
  // Mode 1 captures only during a commit, other nonzero modes without one too. Icon and menu
  // fields have no capture; audit_mode then falls back to 0.
  if (audit_mode == 0 || (audit_mode == 1 && !edit_active) || !f || f->t == FT_IC || f->t == FT_ME) {
    audit_mode = 0;
    return;
  }
  const Audit_capture_saved saved = Begin_audit_capture(f);
  // Context rows: header markers (phrase 1) and table markers (2 opens, 3 closes) above the field.
  int rows[7] = {base_row, -1, -1, -1, -1, f->r, -1};
  int marker_col[7] = {};
  int first_fixed = dialog_screen ? popup_first_fixed : 0;
  int keys[24], nkeys = 0;
  for (int i = first_fixed; i < Mmi_screen_hdr.fixed_count; ++i) {
    const Fixed_field& t = screen_f_flds[i];
    if (t.r >= f->r) continue;
    if (t.phrase == 1) {
      // Keeps the two topmost distinct header rows, in whatever order the markers come: rows 5, 3,
      // 4 end as 3 in slot 1 and 4 in slot 2.
      if (rows[1] < 0 || t.r < rows[1]) {
        if (rows[1] >= 0) rows[2] = rows[1], marker_col[2] = marker_col[1];
        rows[1] = t.r, marker_col[1] = t.c;
      } else if (t.r != rows[1] && (rows[2] < 0 || t.r < rows[2])) {
        rows[2] = t.r, marker_col[2] = t.c;
      }
    } else if ((t.phrase == 2 || t.phrase == 3) && nkeys < 24) {
      // An opening marker in column 39 stands for the start of the following row, or of row 4 if
      // it lies on row 2. It is skipped if that is the field's own row.
      if (t.phrase == 2 && t.c == 39) {
        int open_row = t.r + (t.r == 2 ? 2 : 1);
        if (open_row == f->r) continue;
        keys[nkeys++] = open_row * 256;
      } else {
        // Row, column and a closing bit in one number make sorting follow reading order: an
        // opening marker at row 5, column 10 is 5 * 256 + 20 = 1300, and a closing one there is
        // 1301.
        keys[nkeys++] = t.r * 256 + t.c * 2 + (t.phrase == 3 ? 1 : 0);
      }
    }
  }
  std::sort(keys, keys + nkeys);
  int depth = 0;
  for (int i = 0; i < nkeys; ++i) {
    if (keys[i] & 1) {
      if (depth > 0) --depth;
      continue;
    }
    ++depth;
    int r = keys[i] / 256, c = (keys[i] % 256) / 2;
    // The first marker reaching depth 1 gives slot 4 and the first reaching depth 2 gives slot 3;
    // later ones at the same depth change nothing.
    if (depth == 1 && rows[4] < 0) rows[4] = r, marker_col[4] = c;
    else if (depth == 2 && rows[3] < 0) rows[3] = r, marker_col[3] = c;
  }
  // An unused line is marked in language 0 alone, and the checks for all languages read it there.
  for (int l = 1; l <= 4; ++l)
    if (rows[l] < 0) Audit_lines[0][l][0] = '\0';
  Drop_unrecorded_languages(f, saved.lang);
  auto on_line = [&](int r) {
    for (int l = 0; l < 6; ++l)
      if (rows[l] == r && (l == 0 || Audit_lines[0][l][0])) return true;
    return false;
  };
  // Writes into the current display language only, on each line that maps to row r, since one row
  // can fill several slots. Stopping at the line width keeps the terminating NUL intact.
  auto put_text = [&](int r, int c, const char* text) {
    for (int l = 0; l < 6; ++l) {
      if (rows[l] != r) continue;
      for (int lang = 0; lang < AUDIT_LANGS; ++lang) {
        if (!Audit_lines[lang][0][0] || (l > 0 && !Audit_lines[0][l][0])) continue;
        if (lang != Mmi_display_language) continue;
        for (int k = 0; text[k] && c + k < AUDIT_LINE_WIDTH; ++k) Audit_lines[lang][l][c + k] = text[k];
      }
    }
  };
  for (int lang = 0; lang < AUDIT_LANGS; ++lang) {
    if (!Audit_lines[lang][0][0]) continue;
    Mmi_display_language = static_cast<uint8_t>(lang);
    for (int i = first_fixed; i < Mmi_screen_hdr.fixed_count; ++i) {
      const Fixed_field& t = screen_f_flds[i];
      // Phrases 1 to 3 are the markers read above and 0 has no text, so none of them is printed.
      if (t.phrase <= 3 || !on_line(t.r) || t.c >= AUDIT_LINE_WIDTH) continue;
      char out[41];
      Format_field_text(out, Get_phrase_in_lang(t.phrase, lang), t.j, std::min<int>(t.w, AUDIT_LINE_WIDTH - t.c));
      put_text(t.r, t.c, out);
    }
    int first_var = dialog_screen ? popup_first_var : 0;
    for (int i = first_var; i < Mmi_screen_hdr.var_count; ++i) {
      Variable_field* v = &screen_v_flds[i];
      if (!on_line(v->r) || v->c >= AUDIT_LINE_WIDTH || v->t == FT_IC || v->t == FT_ME) continue;
      // Set before the condition and the get code run, so that both work on this field rather than
      // the cursor field.
      global_v_fld = v;
      if (!Eval_cond_code(v->cond)) continue;
      int w = std::min<int>(v->w, AUDIT_LINE_WIDTH - v->c);
      char out[41];
      if (v->cond == 4648) {
        std::memset(out, '-', size_t(w));
        out[w] = '\0';
      } else if (mmi_comm_fld_char && Is_node_data_param(v->p)) {
        std::memset(out, mmi_comm_fld_char, size_t(w));
        out[w] = '\0';
      } else {
        Render_for_audit(v, w, out);
      }
      put_text(v->r, v->c, out);
    }
  }
  // Text left of a marker's column is blanked, so a context line begins at its marker. Column 0
  // needs no blanking.
  for (int l = 1; l <= 4; ++l) {
    if (!Audit_lines[0][l][0] || !marker_col[l]) continue;
    for (int lang = 0; lang < AUDIT_LANGS; ++lang)
      if (Audit_lines[lang][0][0]) std::memset(Audit_lines[lang][l], ' ', size_t(std::min(marker_col[l], AUDIT_LINE_WIDTH)));
  }
  End_audit_capture(saved);
}

// A grid cell's commit: line 0 the title the grid stored when it opened the popup, line 1 the
// device parameter's name, line 2 the popup's fields as rendered before the put.
void Capture_grid_audit_rows() {
  bool edit_active = edit_mode == 0xFF;
  if (edit_active) edit_mode = 0;
  audit_mode = 1;
  Variable_field* f = global_v_fld;
  // Unlike the row capture, this one needs a commit in progress in every case.
  if (!edit_active || !f || f->t == FT_IC || f->t == FT_ME) {
    audit_mode = 0;
    return;
  }
  const Audit_capture_saved saved = Begin_audit_capture(f);
  Audit_lines[0][3][0] = Audit_lines[0][4][0] = '\0';
  Drop_unrecorded_languages(f, saved.lang);
  for (int lang = 0; lang < AUDIT_LANGS; ++lang) {
    if (!Audit_lines[lang][0][0]) continue;
    Mmi_display_language = static_cast<uint8_t>(lang);
    Copy_text(Audit_lines[lang][0], audit_alt_name, AUDIT_LINE_WIDTH);
    const char* name = audit_alt_fx >= 0 && audit_alt_fx <= 9 ? Dev_parm_text(audit_alt_fx, audit_alt_pnum) : "not cfg";
    Copy_text(Audit_lines[lang][1], name, AUDIT_LINE_WIDTH);
    char* line2 = Audit_lines[lang][2];
    for (int i = popup_first_var; dialog_screen && i < Mmi_screen_hdr.var_count; ++i) {
      Variable_field* v = &screen_v_flds[i];
      if (v->c >= AUDIT_LINE_WIDTH || v->t == FT_IC || v->t == FT_ME) continue;
      global_v_fld = v;
      if (!Eval_cond_code(v->cond)) continue;
      char out[41];
      Render_for_audit(v, std::min<int>(v->w, AUDIT_LINE_WIDTH - v->c), out);
      // The popup's fields are all placed on this one line by column, whatever their row, so a
      // later field overwrites an earlier one in the same columns.
      for (int k = 0; out[k]; ++k) line2[v->c + k] = out[k];
    }
  }
  End_audit_capture(saved);
}

// An integer edit left when a sub-screen opened goes on with the same digits on the way back.
void Resume_integer_edit(int32_t value) {
  Setup_entry(integer_entry, std::clamp(Field_width(), 1, 11), INT32_MIN, INT32_MAX, value);
  edit_mode = 1;
  Mmi_set_kind(E(), MMI_INTEGER);
  Mmi_set_whole(E(), static_cast<int32_t>(std::strtoll(integer_entry.entry, nullptr, 10)));
  Copy_text(E().text, integer_entry.entry[0] == ' ' ? integer_entry.entry + 1 : integer_entry.entry, MMI_TEXT_SIZE - 1);
}

// ---- Dynamic lists -------------------------------------------------------------------------------------
int Dynlist_move_key(int key, int32_t& at, int count, int field_row) {
  int last = count - 1;
  int page = Popup_list.page_rows > 0 ? Popup_list.page_rows : 22;
  switch (key) {
    case 17: at = std::max(at - page, 0); return 1;
    case 18: at = std::min(at + page, last); return 1;
    case 22:
    case 23: at = at - 1 < 0 ? last : at - 1; return 1;
    case 24: {
      int sel = Popup_list.selected_row;
      if (Popup_list.kind && sel >= 0 && sel < POPUP_ROWS && Popup_list.markers[sel] && dynlist_row_callback[sel]) {
        key_result = static_cast<uint16_t>(dynlist_row_callback[sel](sel));
        return 1;
      }
      at = at + 1 > last ? 0 : at + 1;
      return 1;
    }
    case 25: at = at + 1 > last ? 0 : at + 1; return 1;
    case 27: {
      int r = mmi_click_row - Popup_list.top_row;
      if (goto_popup_row && Popup_list.kind && r >= 0 && r < Popup_list.row_count && mmi_click_row != field_row) {
        at = Popup_list.row_items[r];
        if (Popup_list.markers[r] && mmi_click_col == Popup_list.column + Popup_list.width - 1 && dynlist_row_callback[r])
          key_result = static_cast<uint16_t>(dynlist_row_callback[r](r));
      }
      return 1;
    }
    default: return 0;
  }
}

// The field's generator builds the list (-2), fills the popup's rows and the edit register (-3) and
// takes the keys the editor does not move by; without a generator the field takes no key.
void Edit_dynamic_list_key(int key) {
  Variable_field* f = global_v_fld;
  if (!f || !dynlist_func) return;
  bool was_editing = edit_mode == 1;
  if (!Open_close_key(key, was_editing)) return;
  // A negative index also forces a rebuild, as it cannot be used as a position in the list.
  if (!was_editing || dynlist_index < 0) {
    std::memset(Popup_list.markers, 0, sizeof Popup_list.markers);
    std::fill(std::begin(dynlist_row_callback), std::end(dynlist_row_callback), nullptr);
    dynlist_func(-2);
    if (dynlist_count <= 0) {
      Clear_edit_state();
      return;
    }
  }
  if (!Dynlist_move_key(key, dynlist_index, dynlist_count, f->r)) {
    key_pressed = static_cast<uint8_t>(key);
    dynlist_func(key);
    // The generator asks for an immediate commit by setting key_pressed to 21. edit_mode is set
    // first because a quick answer can arrive while the list is closed.
    if (key_pressed == 21) {
      edit_mode = 1;
      Commit_field_edit();
      return;
    }
  }
  Place_popup_list(&Popup_list, f->c, f->r, dynlist_width, dynlist_count, dynlist_index, nullptr);
  if (Popup_list.kind == 0) {
    Clear_edit_state();
    return;
  }
  popup_list_open = 1;
  // Has to come after the placement, which decides which items the rows show.
  dynlist_func(-3);
}

