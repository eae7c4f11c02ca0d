// The screen engine: engine keys on the open screen, opening screens and popups from their records,
// the user's right to change a screen, and the redraw pass that follows every key, tick and task
// message that raised refresh_mode.
#include <algorithm>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

extern uint8_t popup_list_open;
extern int32_t key_idx_virtdisp;
extern int32_t key_idx_alt;

namespace {
using mmi_field::Screen_code;

bool redraw_guard = false;
// The popup the last opening drew (null: none), and whether the popup being opened is a new one.
const Screen_record* last_opened_popup = nullptr;
bool popup_new = false;
// The open page's init counted its list's pages (set total_pages) when it last ran.
bool list_pages_counted = false;


// The popup's or the screen's key function takes the key (1) or not (0).
uint8_t Offer_key(int key) {
  if (dialog_screen && Run_key_code(dialog_screen->key_code, key)) return 1;
  return Run_key_code(Mmi_screen_hdr.key_code, key);
}

void Open_auth_popup() {
  Clear_edit_state();
  Stop_mmi_timer_n(5);
  if (Screen_code_of(dialog_screen) != SCN_99_0002) Show_popup(Get_screen_record(SCN_99_0002), -1);
  else if (prev_dialog_screen && prev_dialog_screen != dialog_screen) Open_popup_record(prev_dialog_screen, prev_dialog_offset);
  else Close_popup();
  need_auth = 0;
}

void Load_header(const Screen_record* r) {
  Mmi_screen_hdr = Screen_header{r->start, r->group, r->number, r->fixed_count, r->var_count, r->refresh_u,
                                 r->access, r->next_page, r->init_code, r->key_code, r->page_code};
}

}  // namespace

// ---- Popups ------------------------------------------------------------------------------------
void Open_popup_record(const Screen_record* popup, int row_offset) {
  if (popup) {
    if (!dialog_screen) dlg_save_location = current_location;
    prev_dialog_screen = dialog_screen = popup;
    prev_dialog_offset = dialog_offset = row_offset;
  }
  Raise_refresh(5);
}

void Open_popup(const Screen_record* popup, int row_offset) {
  Clear_edit_state();
  Stop_mmi_timer_n(5);
  Open_popup_record(popup, row_offset);
}

void Show_popup(const Screen_record* popup, int row_offset) {
  if (popup) {
    if (!dialog_screen) dlg_save_location = current_location;
    dialog_screen = popup;
    dialog_offset = row_offset;
  }
  Raise_refresh(5);
}

void Close_popup() {
  if (dialog_screen) Run_page_code(dialog_screen->page_code);
  dialog_screen = prev_dialog_screen = nullptr;
  dialog_offset = prev_dialog_offset = 0;
  Raise_refresh(5);
}

bool Popup_is_new_opening() { return popup_new; }

// ---- Screen access -------------------------------------------------------------------------------
namespace {
// The log-on the open screen was opened under (level row, access word).
int32_t opened_level = -1, opened_word = -1;
}  // namespace

bool Screen_opened_under_other_logon() {
  return Db_getval(syst_auth_level, Conn()) != opened_level || Db_getval(syst_auth_acct_level, Conn()) != opened_word;
}

uint16_t Check_screen_access() {
  const int access = dialog_screen ? dialog_screen->access : Mmi_screen_hdr.access;
  return Screen_access_denied(access, Mmi_screen_hdr.group, Mmi_screen_hdr.number, Db_getval(syst_auth_level, Conn()));
}

uint16_t Screen_access_denied(int access, int g, int n, int level) {
  if (access == 0) return 0;
  bool restricted = (g == 4 && (n == 101 || n == 301)) || (g == 6 && n == 401) ||
                    (g == 8 && (n == 301 || n == 501 || n == 502 || n == 503 || n == 506 || n == 600)) ||
                    (g == 9 && ((n >= 402 && n <= 452) || n == 457));
  bool ok;
  if (restricted) ok = level == 0 || level == 1 || level == 2 || level == 4;
  else if (level == 0 || level == 1) ok = true;
  else if (access == 3) ok = false;
  else if (g == 1 || g == 13) ok = access == 1 ? (level == 2 || level == 3) : level == 2;
  else if (g == 2) ok = access == 1 ? (level == 4 || level == 5) : level == 4;
  else if (access == 1)
    ok = (level >= 2 && level <= 5) || (level == 6 && g == 4 && (n == 1001 || n == 1007 || n == 402));
  else {
    ok = level == 2 || level == 4;
    if (level == 4 && g == 4 && (n == 1008 || n == 1104 || n == 1105 || (n == 1100 && Get_screen_in_history(7233)))) ok = false;
    if (level == 2 && g == 4 &&
        (n == 1111 || n == 1115 ||
         (n == 1100 && (Get_screen_in_history(7387) || Get_screen_in_history(7407) || Get_screen_in_history(7454) ||
                        Get_screen_in_history(7435)))))
      ok = false;
  }
  return ok ? 0 : MPH_Access_Denied_Improper_authori;
}

// ---- Cursor ----------------------------------------------------------------------------------------
void Set_cursor_field(int index) {
  if (index < 0 || index >= Mmi_screen_hdr.var_count) index = 0;
  current_location = static_cast<uint8_t>(index);
  global_v_fld = &screen_v_flds[index];
  Brix_follow_cursor();
}

void Select_start_field(int index) {
  int count = Mmi_screen_hdr.var_count;
  if (count == 0) {
    current_location = 0;
    global_v_fld = &screen_v_flds[0];
    return;
  }
  if (index < 0 || index >= count) index = 0;
  bool menu = screen_v_flds[index].t == FT_ME;
  for (int steps = 0; index != 255 && steps < count; ++steps) {
    global_v_fld = &screen_v_flds[index];
    if (Eval_cond_code(global_v_fld->cond)) break;
    int next = menu ? global_v_fld->d[2] : global_v_fld->d[3];
    index = next < count ? next : 255;
  }
  // Where the start field and those after it are all hidden (a list without entries above the
  // screen's own items), the cursor takes the first field shown that it can stand on, so that the
  // arrows lead on from there.
  for (int i = 0; index == 255 && i < count; ++i) {
    const Variable_field& f = screen_v_flds[i];
    global_v_fld = &screen_v_flds[i];
    if (f.E == 1 && f.N && Eval_cond_code(f.cond)) index = i;
  }
  Set_cursor_field(index == 255 ? 0 : index);
}

// ---- Opening a screen --------------------------------------------------------------------------
void Open_screen() {
  const Screen_record* rec = current_screen.screen;
  if (!rec) return;
  grid_process_keys = pbar_process_keys = 0;
  before_push_hook = nullptr;
  bool new_screen = rec != last_opened_screen;
  if (new_screen) {
    dlg_save_location = -1;
    mmi_comm_fld_char = 0;
    mmi_comm_run_enter = 1;
    Node_request.busy = 0;
    draw_messagebox = 0;
    key_idx_virtdisp = 0;
    Gl_putval(rec->group * 10000 + rec->number, syst_uconn_vals, Conn(), 2);
  }
  current_screen_moi = static_cast<uint16_t>(Screen_code_of(rec));
  screen_fixed_count = Unpack_fixed_fields(screen_f_flds, rec);
  screen_var_count = Unpack_variable_fields(screen_v_flds, rec);
  Load_header(rec);
  Mmi_screen_hdr.fixed_count = static_cast<uint8_t>(screen_fixed_count);
  Mmi_screen_hdr.var_count = static_cast<uint8_t>(screen_var_count);
  if (dialog_screen && (screen_fixed_count + dialog_screen->fixed_count > MAX_FIXED_FIELDS ||
                        screen_var_count + dialog_screen->var_count > MAX_VAR_FIELDS))
    Close_popup();
  disable_enter_functions = 0;
  edit_denied_phrase = Check_screen_access();
  opened_level = Db_getval(syst_auth_level, Conn());
  opened_word = Db_getval(syst_auth_acct_level, Conn());
  std::memset(lcd_current->icon_row_shift, 0, sizeof lcd_current->icon_row_shift);
  flds_per_page = 0;
  Node_request.refresh_ticks = 0;
  // The screen's own leave step runs before the next opening (its init installs it again).
  if (Screen_leave_callback) Screen_leave_callback(0);
  Screen_refresh_callback = Screen_leave_callback = nullptr;
  int start = refresh_mode >= 5 ? rec->start : current_location;
  bool start_from_record = refresh_mode >= 5;
  if (list_start_field != 255) {
    start = list_start_field;  // a list kept its selection across a page change
    list_start_field = 255;
    start_from_record = false;
  }
  if (start >= screen_var_count) start = 0;
  pending_location = static_cast<uint8_t>(start);
  Set_cursor_field(start);
  if (!dialog_screen && dlg_save_location != -1) {
    Set_cursor_field(dlg_save_location);
    pending_location = current_location;
    dlg_save_location = -1;
    start_from_record = false;
  }
  // A newly opened screen's init sees the screen the panel came from.
  if (new_screen) previous_screen = last_opened_screen;
  const uint8_t record_start = Mmi_screen_hdr.start;
  // Whether this page's init counts its list: an init that does not keeps the count it found.
  const int32_t pages_before = total_pages;
  total_pages = -1;
  Run_init_code(Mmi_screen_hdr.init_code);
  list_pages_counted = total_pages >= 0;
  if (!list_pages_counted) total_pages = pages_before;
  // An init that names another first field of the page (the working header's start) puts the
  // cursor there when the cursor would have started on the record's first field.
  if (start_from_record && Mmi_screen_hdr.start != record_start && Mmi_screen_hdr.start < screen_var_count) {
    pending_location = Mmi_screen_hdr.start;
    Set_cursor_field(Mmi_screen_hdr.start);
  }
  if (edit_denied_phrase) {
    for (int i = 0; i < screen_var_count; ++i) screen_v_flds[i].E = 0;
    disable_enter_functions = 1;
  }
  if (dialog_screen) {
    popup_first_fixed = screen_fixed_count;
    popup_first_var = screen_var_count;
    int nf = Unpack_fixed_fields(screen_f_flds + popup_first_fixed, dialog_screen, MAX_FIXED_FIELDS - popup_first_fixed);
    int nv = Unpack_variable_fields(screen_v_flds + popup_first_var, dialog_screen, MAX_VAR_FIELDS - popup_first_var);
    for (int i = popup_first_var; i < popup_first_var + nv; ++i)
      for (uint8_t& d : screen_v_flds[i].d)
        if (d != 255) d = static_cast<uint8_t>(std::min(d + popup_first_var, 254));
    popup_box = Popup_box{};
    Merge_popup_fields(popup_first_fixed, popup_first_var, popup_first_fixed + nf, popup_first_var + nv, dialog_offset);
    Mmi_screen_hdr.fixed_count = static_cast<uint8_t>(popup_first_fixed + nf);
    Mmi_screen_hdr.var_count = static_cast<uint8_t>(popup_first_var + nv);
    Mmi_screen_hdr.access = dialog_screen->access;
    Set_cursor_field(nv ? popup_first_var + std::min<int>(dialog_screen->start, nv - 1) : current_location);
    pending_location = current_location;
    popup_new = dialog_screen != last_opened_popup;
    last_opened_popup = dialog_screen;
    Run_init_code(dialog_screen->init_code);
    popup_new = false;
    if (dialog_screen->access && Db_getval(syst_auth_level, Conn()) > 5) {
      for (int i = popup_first_var; i < popup_first_var + nv; ++i) screen_v_flds[i].E = 0;
      disable_enter_functions = 1;
    } else {
      disable_enter_functions = 0;
    }
  }
  if (!dialog_screen) last_opened_popup = nullptr;
  if (new_screen && auto_nav_up) {
    auto_nav_up = 0;
    if (current_screen_moi != 7122) Move_field_cursor(1);
  }
  previous_screen = last_opened_screen;
  last_opened_screen = rec;
}

// ---- Clearing and drawing ------------------------------------------------------------------------
int Picture_rows_among(const Variable_field& f, const Fixed_field* fixed, int fixed_count, const Variable_field* fields,
                       int field_count) {
  const Icon_rec* icon = Get_icon_record(f.phrase);
  if (!icon || icon->height == 0) return 1;
  if (icon->height != 2) return icon->height;
  const int left = f.c, right = f.c + icon->width;
  auto meets = [&](int r, int c, int w) { return r == f.r + 1 && c < right && c + w > left; };
  for (int i = 0; i < fixed_count; ++i)
    if (fixed[i].phrase > 3 && meets(fixed[i].r, fixed[i].c, fixed[i].w)) return 1;
  for (int i = 0; i < field_count; ++i) {
    const Variable_field& o = fields[i];
    if (&o == &f || o.t == FT_HIDDEN) continue;
    if (meets(o.r, o.c, o.w)) return 1;
    // The last of a column of pictures a row apart looks like the others.
    const Icon_rec* above = (o.t == FT_IC || o.t == FT_ME) ? Get_icon_record(o.phrase) : nullptr;
    if (above && above->height == 2 && o.r + 1 == f.r && o.c < right && o.c + above->width > left) return 1;
  }
  return 2;
}

int Picture_rows(const Variable_field& f) {
  return Picture_rows_among(f, screen_f_flds, Mmi_screen_hdr.fixed_count, screen_v_flds, Mmi_screen_hdr.var_count);
}

void Clear_mmi_screen() {
  if (display_mode == 2) return;
  if (display_mode == 1 || mmi_init_counter < 2) {
    Clear_cell_area(0, 0, LCD_COLS, LCD_ROWS, 0);
  } else {
    Clear_cell_area(0, 0, LCD_COLS, 1, 1);
    Clear_cell_area(0, 1, LCD_COLS, 22, 0);
    if (refresh_mode == 5) Show_message("");
  }
  Redraw_message_line();
}

void Draw_fixed_texts(int which) {
  int first = which == 1 ? 0 : popup_first_fixed;
  int end = which == 1 ? screen_fixed_count : (dialog_screen ? Mmi_screen_hdr.fixed_count : 0);
  for (int i = first; i < end; ++i) {
    const Fixed_field& f = screen_f_flds[i];
    if (f.phrase <= 3) continue;  // markers of the audit capture
    char out[41];
    Format_field_text(out, Get_phrase(f.phrase), f.j, f.w);
    int attr = which == 2 && f.g == 0 ? 15 : f.g;
    text_artwork = 0;
    Draw_text_run(f.c, f.r, out, f.w, attr);
  }
}

namespace {

// Draws one variable field by its condition, type and decoration; false when nothing of it shows (its
// condition hides it, or it is an empty text that takes no input).
// Whether the field Draw_field drew last shows anything: text that is not blank, or a picture.
bool field_ink = false;
// Whether a field of a list line (list position 1 up to the lines a page) showed anything this pass.
bool list_line_ink = false;
void Note_list_line_ink(const Variable_field& f) {
  if (f.o >= 1 && f.o <= flds_per_page) list_line_ink = true;
}

bool Draw_field(int index, bool cursor) {
  Variable_field* f = &screen_v_flds[index];
  global_v_fld = f;
  field_ink = false;
  if (!Eval_cond_code(f->cond)) {
    f->N = 0;
    return false;
  }
  bool in_popup = dialog_screen && index >= popup_first_var;
  int attr = cursor && f->N ? 18 : f->g;
  if (in_popup) {
    if (f->t == FT_IC || f->t == FT_ME) attr = attr == 18 ? 143 : 15;
    else if (attr == 0) attr = 15;
  }
  if (mmi_comm_fld_char && Is_node_data_param(f->p)) {
    char mask[41];
    std::memset(mask, mmi_comm_fld_char, 40);
    mask[40] = '\0';
    Draw_text_run(f->c, f->r, mask, f->w, attr);
    field_ink = true;
    return true;
  }
  if (f->t == FT_IC || f->t == FT_ME) {
    Run_get_code(f->get);
    unsigned icon = f->phrase;
    if (icon && icon != 7010 && Get_icon_record(icon)) {
      int off = -2;
      if (f->r == 1 || (f->r == 20 && f->t == FT_ME)) off = CELL_H / 3 + 1;
      else if (f->r == 21 && f->t == FT_ME) off = 0;
      if (f->p == 9999) off += CELL_H / 3;
      int a = attr == 1 ? 0 : attr == 18 ? 128 : attr;
      if (Picture_rows(*f) == 1 && Get_icon_record(icon)->height == 2)
        Draw_icon_squeezed(icon, Mmi_whole(Mmi_value_register) & 0xFF, f->c, f->r, off, a);
      else
        Draw_icon_at(icon, Mmi_whole(Mmi_value_register) & 0xFF, f->c, f->r, off, a, 1);
    }
    if (cursor) {
      Mmi_edit_register = Mmi_value_register;
      if (Mmi_edit_register.callback) Mmi_edit_register.callback(-1);
    }
    field_ink = true;
    return true;
  }
  text_artwork = 0;
  Run_get_code(f->get);
  if (text_artwork <= 4) Draw_text_run(f->c, f->r, Mmi_line_buffer, f->w, attr);
  bool blank = true;
  for (int i = 0; i < f->w && Mmi_line_buffer[i]; ++i) blank = blank && Mmi_line_buffer[i] == ' ';
  switch (text_artwork) {
    case 0: {
      if (blank && f->N && f->t != FT_LI) {
        Graph_line l{f->c * CELL_W, f->r * CELL_H + CELL_H - 1, f->w * CELL_W, 0, nullptr, attr & 0x7F, 1, nullptr};
        Draw_graph_lines(&l);
      }
      break;
    }
    case 1:
    case 2: {
      Graph_line l{f->c * CELL_W, f->r * CELL_H + CELL_H - 1, f->w * CELL_W, 0, nullptr, f->g & 0x7F, 1, nullptr};
      Draw_graph_lines(&l);
      if (text_artwork == 2) {
        Graph_line o{f->c * CELL_W, f->r * CELL_H, f->w * CELL_W, 0, nullptr, f->g & 0x7F, 1, nullptr};
        Draw_graph_lines(&o);
      }
      break;
    }
    case 3: Draw_box(f->c, f->r, f->w, 1, 1, f->g, 1); break;
    case 4: Draw_box(f->c, f->r, f->w, 1, 1, f->g, 2); break;
    case 6: {
      int n = bar_sched_count < 0 ? 0 : bar_sched_count > SCHED_BAR_PERIODS ? SCHED_BAR_PERIODS : bar_sched_count;
      Draw_schedule_bars(f->c, f->r, f->w, 1, n, 0, 1440, bar_sched_start, bar_sched_stop, f->g & 0x7F);
      break;
    }
    case 5: Draw_gauge_bar(f->c, f->r, f->w, bar_graph_rows, bar_graph_start, bar_graph_end, 1, f->g & 0x7F); break;
    case 7: Draw_grid(); break;
    case 8: Draw_pagebar(); break;
    case 9: Draw_keypad_test(); break;
    default: break;  // the gauge draws through its widget
  }
  if (cursor) {
    Mmi_edit_register = Mmi_value_register;
    if (Mmi_edit_register.callback) Mmi_edit_register.callback(-1);
  }
  // An empty text that is no input and draws no picture shows nothing.
  field_ink = !blank || text_artwork != 0;
  return !blank || f->N || text_artwork != 0;
}

// A screen page that shows no value and no label below its title (every field hidden by its
// condition: a list with no entries, an object that is not configured) says so on its first line,
// where the first entry would stand, rather than leaving the user a bare title.
void Say_not_configured(int row) {
  char out[41];
  Format_field_text(out, Get_phrase(FPH_Not_configured), 0, 38);
  text_artwork = 0;
  Draw_text_run(1, row, out, 38, 0);
}

// Answers false, drawing nothing, for a page with labels or headings below its title.
bool Draw_nothing_configured() {
  for (int i = 0; i < screen_fixed_count; ++i)
    if (screen_f_flds[i].r > 2 && screen_f_flds[i].phrase > 3) return false;
  const Variable_field& first = screen_v_flds[0];
  Say_not_configured(first.r > 2 ? first.r : 4);
  return true;
}

// A row that shows nothing, or only the "Not configured" line an earlier pass drew there.
bool Row_is_free(int row) {
  char out[41];
  Format_field_text(out, Get_phrase(FPH_Not_configured), 0, 38);
  bool blank = true, ours = true;
  for (int c = 0; c < LCD_COLS; ++c) {
    const uint16_t code = lcd_current->cells[row][c].code;
    const char want = c >= 1 && c <= 38 && out[c - 1] ? out[c - 1] : ' ';
    blank = blank && (code == 0 || code == ' ');
    ours = ours && (code == uint16_t(uint8_t(want)) || (want == ' ' && code == 0));
  }
  return blank || ours;
}

// A list page whose init found no entries (its list counts no page, and no field of its lines shows
// anything) keeps its headings and says "Not configured" where its first entry would stand: the row
// of the list's first line (the fields of list position 1), else the topmost row below the title
// that holds fields and shows nothing.
void Draw_empty_list() {
  if (!list_pages_counted || total_pages != 0 || flds_per_page <= 0 || list_line_ink) return;
  int row = LCD_ROWS;
  for (int i = 0; i < screen_var_count; ++i)
    if (screen_v_flds[i].o == 1 && screen_v_flds[i].r > 2 && screen_v_flds[i].r < row) row = screen_v_flds[i].r;
  if (row == LCD_ROWS)
    for (int i = 0; i < screen_var_count; ++i)
      if (screen_v_flds[i].r > 2 && screen_v_flds[i].r < row && Row_is_free(screen_v_flds[i].r)) row = screen_v_flds[i].r;
  if (row < LCD_ROWS - 1) Say_not_configured(row);
}

}  // namespace

void Draw_screen_fields() {
  if (Mmi_screen_hdr.var_count == 0) return;
  global_v_fld = &screen_v_flds[current_location];
  global_v_fld->rflags = 0;
  if (refresh_mode != 2) test_process_keys = grid_process_keys = pbar_process_keys = 0;
  if (!dialog_screen && mmi_comm_fld_char) Clear_edit_state();
  if (!(edit_mode && refresh_mode == 2 && !popup_list_open)) {
    bool shown = false;  // a field of the screen itself (not of its popup) was drawn
    list_line_ink = false;
    const int own = dialog_screen ? popup_first_var : Mmi_screen_hdr.var_count;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
      if (dialog_screen && i == popup_first_var) {
        const Popup_box& b = popup_box;
        Clear_cell_area(b.left, b.top, b.width, b.height, 15);
        Draw_box(b.left, b.top, b.width, b.height, 1, 1, Is_grid_edit_popup() ? 1 : 3);
      }
      if (i == current_location) continue;
      if (edit_mode && i == current_location) continue;
      if (Draw_field(i, false) && i < own) shown = true;
      if (field_ink && i < own) Note_list_line_ink(screen_v_flds[i]);
    }
    if (dialog_screen && popup_first_var >= Mmi_screen_hdr.var_count) {
      const Popup_box& b = popup_box;
      Clear_cell_area(b.left, b.top, b.width, b.height, 15);
      Draw_box(b.left, b.top, b.width, b.height, 1, 1, 3);
    }
    if (!edit_mode && Draw_field(current_location, true) && current_location < own) shown = true;
    if (!edit_mode && field_ink && current_location < own) Note_list_line_ink(screen_v_flds[current_location]);
    // A page that shows no value at all under its headings is an empty list when its init counted
    // no page.
    if (!dialog_screen && !edit_mode && (shown || !Draw_nothing_configured())) Draw_empty_list();
  }
  // The edited field is the cursor field, not the field drawn last.
  global_v_fld = &screen_v_flds[current_location];
  if (edit_mode) Draw_edited_field();
  text_artwork = 0;
}

// ---- The redraw pass -----------------------------------------------------------------------------
void Update_mmi_screen() {
  if (display_mode == 2 || !current_screen.screen || redraw_guard) return;
  redraw_guard = true;
  if (display_mode == 1) {
    Term_redraw();
    Refresh_lcd();
    refresh_mode = 0;
    redraw_guard = false;
    return;
  }
  if (erase_messagebox) {
    draw_messagebox = erase_messagebox = 0;
    Raise_refresh(4);
  }
  if (refresh_mode < 4 && Screen_refresh_callback) Screen_refresh_callback(0);
  if (deferred_popup && !dialog_screen && !edit_mode && !popup_list_open) {
    Open_popup(deferred_popup, 0);
    deferred_popup = nullptr;
  }
  bool cleared = false;
  if (refresh_mode >= 4 || popup_list_open) {
    Clear_mmi_screen();
    cleared = true;
    bool opened = refresh_mode == 5 || (refresh_mode == 4 && !edit_mode);
    if (opened) {
      Open_screen();
      // A list that followed its remembered element to another page opens that page once more.
      if (list_reopen) {
        list_reopen = 0;
        Open_screen();
      }
    }
    // The start field Open_screen chose (an init function may have moved it).
    Select_start_field(opened ? pending_location : current_location);
    Run_sublist_code(global_v_fld ? global_v_fld->sublist : 0);
    if (edit_location != 255 && edit_location == current_location && !edit_mode) {
      Variable_field* f = &screen_v_flds[current_location];
      if (f->t == FT_LI || f->t == FT_DY || f->t == FT_BD) {
        Field_edit_key(20);
      } else if (Mmi_is_integer(Mmi_edit_register)) {
        // An integer edit left for a sub-screen: the field's limits, then the digits typed.
        int32_t typed = Mmi_whole(Mmi_edit_register);
        global_v_fld = f;
        Run_get_code(f->get);
        if (Mmi_is_integer(Mmi_value_register)) {
          Mmi_edit_register = Mmi_value_register;
          Resume_integer_edit(typed);
        }
      }
    }
    Draw_fixed_texts(1);
  }
  edit_location = 255;
  Draw_status_area();
  if (refresh_mode >= 2 || (refresh_mode == 1 && Mmi_screen_hdr.refresh_u) || popup_list_open) {
    if (!edit_mode) popup_list_open = 0;
    Draw_screen_fields();
    Brix_follow_cursor();
  }
  if (dialog_screen) Draw_fixed_texts(2);
  if (!cleared) Redraw_message_line();
  if (draw_messagebox) Redraw_message_box();
  Refresh_lcd();
  refresh_mode = 0;
  if (Db_getval(syst_exit_screen)) {
    Exit_screen();
    refresh_mode = 5;
    Gl_putval(0, syst_exit_screen);
  }
  if (extra_refresh) {
    refresh_mode = extra_refresh;
    extra_refresh = 0;
    Start_mmi_timer(3, 1);
  }
  if (pending_message[0]) {
    Show_message(pending_message);
    pending_message[0] = '\0';
  }
  redraw_guard = false;
}

// ---- Keys ------------------------------------------------------------------------------------------
void Mmi_function_key() {
  int key = key_pressed & 0x7F;
  if (!Run_key_code(Mmi_screen_hdr.key_code, key_pressed)) {
    if (key == 2 && Screen_code() != SCN_00_0003) {
      Open_auth_popup();
    } else if (key == 11) {
      int lang = Mmi_display_language + 1;
      if (lang >= LANG_COUNT) lang = 0;
      Mmi_display_language = static_cast<uint8_t>(lang);
      text_display_group = lang_info[lang].group;
      Load_used_device_slots();  // the installed device texts are those of the language
      char msg[128];
      std::snprintf(msg, sizeof msg, "%s: %s", Get_phrase(FPH_Display), Get_list_phrase(LIS_LANGUAGE, lang));
      Show_message(msg);
      Set_message_timeout(3);
      Raise_refresh(4);
    }
  }
  if (refresh_mode) Update_mmi_screen();
}

void Mmi_key(int key) {
  if (display_mode == 2) return;
  if (display_mode == 1) {
    Term_key(key);
    return;
  }
  key_pressed = static_cast<uint8_t>(key);
  if (draw_messagebox && msgbox_key_callback) {
    if (key_idx_alt > 0) return;  // a service-terminal sequence is being typed
    // The box answers first: the key it hands back goes on, 0 when it used the key up.
    key_pressed = msgbox_key_callback(key);
    if (erase_messagebox) {
      Write_audit_record(Audit_panel_user());  // the record of the message box's action
    } else if (key == 16) {
      // Exit leaves every box that asks: as its cancel, with nothing done and nothing recorded.
      erase_messagebox = 1;
      audit_mode = 0;
      key_pressed = 0;
    }
    // A box that is done goes at the redraw this key brings about.
    if (erase_messagebox) Raise_refresh(1);
  }
  if (Mmi_screen_hdr.var_count) global_v_fld = &screen_v_flds[current_location];
  key = key_pressed;
  // The keypad test takes every key; a second escape in a row leaves the test screen.
  static uint8_t test_taken = 0;
  if (test_process_keys && !(key == 16 && test_taken == 16) && Keypad_test_key(key)) {
    test_taken = static_cast<uint8_t>(key);
    return;
  }
  test_taken = 0;
  if (key == 0) {
    // A key a box used up: the box it closed goes now.
    if (refresh_mode) Update_mmi_screen();
    return;
  }
  if (key == 127 || key == 128 || key == 255) {
    Redraw_message_line();
    Raise_refresh(1);
  }
  if (!edit_mode && (key & 0x7F) <= 12 && key != 0) {
    Mmi_function_key();
    return;
  }
  if (!dialog_screen && Node_request.busy == 1) {
    bool pass = false;
    Variable_field* f = global_v_fld;
    if (Node_request.mode == 1 && !edit_mode) {
      if (key == 21 || key == 22 || key == 24) pass = arrow_keys && f && f->t == FT_ME;
      else if (key == 27) pass = false;
      else pass = (key & 0x7F) <= 18;
    } else {
      pass = allow_page_down;
    }
    allow_page_down = 0;
    if (!pass) return;
  }
  if (key == 15 && !edit_mode) {
    // A cursor move still pending from Enter belongs to the screen being left.
    if (Screen_code() != SCN_00_0003 && !Offer_key(key)) {
      Stop_mmi_timer_n(2);
      Menu_key_home();
    }
  } else if (key == 16 && edit_mode) {
    Clear_edit_state();
    Raise_refresh(2);
  } else if (key == 16) {
    if (!Offer_key(key)) {
      Stop_mmi_timer_n(5);
      Stop_mmi_timer_n(2);
      if (dialog_screen) {
        Clear_edit_state();
        if (prev_dialog_screen && prev_dialog_screen != dialog_screen) Open_popup_record(prev_dialog_screen, prev_dialog_offset);
        else Close_popup();
      } else {
        uint8_t before = refresh_mode;
        Exit_screen();
        if (refresh_mode > before) Clear_edit_state();
      }
    }
  } else {
    Variable_field* f = Mmi_screen_hdr.var_count ? global_v_fld : nullptr;
    int link = 0;
    bool from_popup = false;
    if (f && f->E == 1) {
      if (!(mmi_comm_fld_char && !dialog_screen)) link = Field_edit_key(key);
    } else if (dialog_screen || mmi_comm_run_enter) {
      if (key == 20 || key == 45 || key == 43 || key == 21) {
        if (edit_denied_phrase) {
          if (key != 21 && edit_denied_phrase != FPH_BLANK) {
            need_auth = 1;
            Open_auth_popup();
          } else if (key == 21) {
            Show_message_phrase(edit_denied_phrase);
          }
        } else if (key != 21) {
          Grid_cell_move(-1);
        }
      }
      from_popup = dialog_screen != nullptr;
    }
    if (Screen_code_of(dialog_screen) != SCN_99_0002) {
      Stop_mmi_timer_n(5);
      Stop_mmi_timer_n(2);
    }
    if (link) {
      Open_linked_screen(static_cast<unsigned>(link));
      Clear_edit_state();
    } else if (edit_mode || !Offer_key(key)) {
      if (key == 21) {
        // A screen without variable fields (a page of text) has no field to enter: the current
        // field would still be the one of the screen before.
        if (Mmi_screen_hdr.var_count) Enter_field(from_popup);
      } else if (arrow_keys) {
        if (key == 27) {
          Go_to_clicked_field();
        } else if (key == 150 || key == 152) {
          Clear_edit_state();
          Move_field_cursor(key);
        } else if (key >= 22 && key <= 25) {
          Clear_edit_state();
          Move_field_cursor(key - 22);
        } else if ((key == 17 || key == 18) && !dialog_screen) {
          uint8_t before = refresh_mode;
          if (key == 18 && Screen_code() == SCN_08_0506) Gl_putval(1, ethe_cfg_scrn2);
          Page_key(key == 17 ? 1 : 3);
          if (refresh_mode > before) Clear_edit_state();
        } else if (key != 127 && edit_denied_phrase && edit_denied_phrase != FPH_BLANK) {
          Open_auth_popup();
        }
      }
    }
    if (!dialog_screen && key != 21) dlg_save_location = current_location;
  }
  if (refresh_mode) Update_mmi_screen();
}

// Whether a field shows data of the node the pending node request addresses: parameter 999
// always; nothing while the pending request reads another controller (function code 833);
// otherwise the parameters of the addressed node kind's value table.
uint8_t Is_node_data_param(int parameter) {
  if (parameter == 999) return 1;
  if (Node_request.fc == FC_LOCAL_ACK) return 0;
  int kind = Node_request.kind;
  if (kind < 0 || kind >= OCTL_NODE_TYPES) return 0;
  const Octl_node_desc& d = Octl_node_descs[kind];
  return d.first_param && parameter >= d.first_param && parameter <= d.last_param;
}
