// Pointer keys: a click on the display (30 left, 31 right, 158 and 159 the same with shift) at
// mmi_click_row / mmi_click_col becomes the panel key the operator meant: Enter on the field under
// the pointer, a move to another field, a page key, a function key written on the message line or
// exit. The cursor field itself is never changed here.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr unsigned PG_DN = 2787, PG_DN_MORE = 2788, PG_UP_PREVIOUS = 2791;

bool Left_click(int key) { return key == 30 || key == 158; }

// The keys of a right click on the cursor field: 29, with shift 28.
int Right_click_key(int key) { return key == 159 ? 28 : 29; }

bool Picture_type(const Variable_field& f) { return f.t == FT_IC || f.t == FT_ME; }

// The field's height in rows: an icon's rows for pictures, a grid's drawn lines.
int Field_height(const Variable_field& f) {
  if (Picture_type(f)) return Picture_rows(f);
  if ((f.rflags & 1) && grid_current) {
    const Grid_rec& g = *grid_current;
    return (g.visible < g.total ? g.visible : g.total) + (g.header ? 1 : 0);
  }
  return 1;
}

bool Inside(const Variable_field& f, int row, int col) {
  return row >= f.r && row < f.r + Field_height(f) && col >= f.c && col < f.c + f.w;
}

// "F1=" .. "F8=" at the start of the clicked word of the message line: the function key.
int Message_line_function_key(int col) {
  const char* text = Message_line_text();
  if (!text || !text[0] || col < 0 || col >= 40) return 0;
  int len = 0;
  while (len < 40 && text[len]) ++len;
  if (col >= len) return 0;
  int start = col;
  while (start > 0 && text[start] != ' ' && text[start - 1] != ' ') --start;
  if (text[start] == ' ') return 0;
  if (start + 2 >= len || text[start] != 'F' || text[start + 2] != '=') return 0;
  int digit = text[start + 1] - '0';
  if (digit < 1 || digit > 8) return 0;
  return digit <= 4 ? digit : 128 + digit - 4;
}

}  // namespace

uint8_t Mmi_cursor_key(uint8_t key) {
  if (key != 30 && key != 31 && key != 158 && key != 159) return key;
  int row = mmi_click_row, col = mmi_click_col;
  const bool left = Left_click(key);
  int count = Mmi_screen_hdr.var_count;
  Variable_field* cursor = count && current_location < count ? &screen_v_flds[current_location] : nullptr;

  // 1. The popup list beside the field being edited.
  const Popup_list_rec& pl = Popup_list;
  if (pl.kind && row >= pl.top_row - 1 && row <= pl.top_row + pl.row_count && col >= pl.column &&
      col < pl.column + pl.width) {
    if (pl.kind == 3) return 0;
    if (cursor && row == cursor->r) {
      if (!left) return static_cast<uint8_t>(Right_click_key(key));
      int sel = pl.selected_row;
      bool own_action = sel >= 0 && sel < POPUP_ROWS && pl.markers[sel] && dynlist_row_callback[sel];
      return col == pl.column + pl.width - 1 && own_action ? 24 : 21;
    }
    if (row == pl.top_row - 1) return 17;
    if (row == pl.top_row + pl.row_count) return 18;
    goto_popup_row = 1;
    return 27;
  }
  // 2. A function key written on the message line.
  if (row == 23)
    if (int fkey = Message_line_function_key(col)) return static_cast<uint8_t>(fkey);
  // 3. While a list is open or a field is edited the click belongs to the cursor field.
  if (pl.kind || edit_mode) {
    if (left) {
      if (cursor) cursor->rflags |= 2;
      return 21;
    }
    return cursor && Inside(*cursor, row, col) ? static_cast<uint8_t>(Right_click_key(key)) : 16;
  }
  // 4. The field under the pointer (the popup's fields when one is open).
  int first = dialog_screen ? popup_first_var : 0;
  bool labels_only = false;
  for (int i = first; i < count; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (labels_only && f.t != FT_ST) continue;
    bool inside = Inside(f, row, col);
    if (key == 31 && inside && (f.rflags & 1)) return 20;
    if (Is_grid_edit_popup() && (left || !inside)) {
      Send_key_to_mmi(key);  // replayed on the screen below once the popup has closed
      return 16;
    }
    if (!inside) continue;
    Variable_field* kept = global_v_fld;
    global_v_fld = &f;  // the condition reads the field it decides on
    bool shown = Eval_cond_code(f.cond);
    global_v_fld = kept;
    if (!f.N) {
      if (f.t == FT_ST && shown) {
        if (f.phrase == PG_DN || f.phrase == PG_DN_MORE) return 18;
        if (f.phrase == PG_UP_PREVIOUS) return 17;
      }
      if (Picture_type(f) && shown && !labels_only) {
        // A click on an icon selects the text field that labels it.
        if (row > f.r) --row;
        col += 3;
        labels_only = true;
        i = first - 1;
      }
      continue;
    }
    if (!shown) continue;
    if (&f == cursor) {
      if (left) {
        f.rflags |= 2;
        return 21;
      }
      return static_cast<uint8_t>(Right_click_key(key));
    }
    goto_location = static_cast<uint8_t>(i);
    goto_popup_row = 0;
    return 27;
  }
  // 5. The fixed texts: the page marks, and the word that names a menu item or icon (it stands
  // three columns right of the picture, as the label of a picture does, or right beside it where a
  // row holds more items than leave a blank between), which the click selects as a click on its
  // picture would.
  int fixed_first = dialog_screen ? popup_first_fixed : 0;
  for (int i = fixed_first; i < Mmi_screen_hdr.fixed_count; ++i) {
    const Fixed_field& t = screen_f_flds[i];
    if (row != t.r || col < t.c || col >= t.c + t.w) continue;
    if (t.phrase == PG_DN || t.phrase == PG_DN_MORE) return 18;
    if (t.phrase == PG_UP_PREVIOUS) return 17;
    for (int k = first; k < count; ++k) {
      Variable_field& f = screen_v_flds[k];
      const bool beside = t.c == f.c + 3 || t.c == f.c + 2;
      if (!Picture_type(f) || !f.N || !beside || t.r < f.r || t.r >= f.r + Field_height(f)) continue;
      Variable_field* kept = global_v_fld;
      global_v_fld = &f;
      const bool shown = Eval_cond_code(f.cond);
      global_v_fld = kept;
      if (!shown) continue;
      if (&f == cursor) return left ? 21 : static_cast<uint8_t>(Right_click_key(key));
      goto_location = static_cast<uint8_t>(k);
      goto_popup_row = 0;
      return 27;
    }
    break;
  }
  // 6. The arrows at the ends of the page bar.
  if (pbar_process_keys) {
    const Pagebar_rec& b = Mmi_pagebar;
    for (int i = 0; i < count; ++i) {
      const Variable_field& f = screen_v_flds[i];
      if (!(f.rflags & 4) || f.r != b.row || row != b.row) continue;
      if (col == b.col || col == b.col + b.width - 1) {
        Clear_edit_state();
        return col == b.col ? 150 : 152;
      }
      return key;
    }
  }
  // 7. Nothing: the title row leaves (or pages back within a chain).
  if (row == 0) return dialog_screen || page_num <= 1 ? 16 : 17;
  return left ? 0 : 16;
}

void Request_mmi_refresh(uint16_t screen, int32_t node) {
  const Screen_record* rec = Get_screen_record(screen);
  if (!rec) return;
  int32_t value = node * 1000000 + rec->group * 10000 + rec->number;
  // A repeated request is written negated, so that it is still a change the other units see.
  if (value == Db_getval(dbsy_global_mmi_refresh)) value = -value;
  Gl_putval(value, dbsy_global_mmi_refresh);
}
