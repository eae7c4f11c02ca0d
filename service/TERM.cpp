// The service terminal's page engine: the page and item tables, keys and pointer clicks moving
// between items and pages, the line printer every page and service dump draws through, entering and
// leaving alt mode and the daily service code of the hidden alt sequence.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-SMON.h"
#include "port/PORT-PROFILE.h"
#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"
#include "xml/XML.h"

uint8_t alts = 1;
uint8_t prior_alts = 1;
uint8_t altf = 0;
int32_t alt_val = 0;
int32_t alt_digits = 0;
uint8_t alt_ed = 0;
int32_t alt_loc = 0;
int32_t alt_pgamt = 1;
uint8_t alt_key = 0;
int32_t alt_browse_pnum = 4941;
int32_t alt_browse_snum = 1;
int32_t alt_browse_snum_row = 0;
int32_t alt_watch_pnum = 4941;

namespace {
// The lead key of the hidden alt sequence: a key of the panel's keypad (the keypad display models
// pass no other; the browser's keyboard gives it as Ctrl+Left) that neither the operator screens
// nor the terminal pages use, since after one complete sequence the lead key alone switches modes.
constexpr int32_t ALT_LEAD_KEY = 13;

Term_page& Page_term(int n) { return Term_pages[n >= 1 && n < TERM_PAGE_COUNT ? n : 1]; }

void Clear_entry() {
  alt_val = 0;
  alt_digits = 0;
  alt_ed = 0;
}

// Draws one segment of text at (column, row) with the attribute; cells outside the screen are
// skipped one at a time.
void Draw_segment(int column, int row, const char* text, int length, int attribute) {
  if (row < 0 || row > 23) return;
  while (length > 0 && column < 0) {
    ++column;
    ++text;
    --length;
  }
  if (length > 40 - column) length = 40 - column;
  if (length > 0) Draw_text_run(column, row, text, length, attribute);
}
}  // namespace

// ---- Line printer --------------------------------------------------------------------------------
void Term_line_printf(int row, int column, const char* format, ...) {
  if (row > 23 || !format) return;
  char buffer[2001];
  const char* text;
  va_list ap;
  va_start(ap, format);
  if (!std::strcmp(format, "%s")) {
    text = va_arg(ap, const char*);
    if (!text) text = "";
  } else {
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    text = buffer;
  }
  va_end(ap);

  const int start_column = column;
  bool escaped = false;
  int attribute = 0, box_colour = -1, run_width = 0;
  bool underline = false;
  int box_col = 0, box_row = 0, box_w = 0, box_h = 0;
  const char* p = text;
  while (*p) {
    if (row > 23) return;
    if (*p == '\n') {
      ++row;
      column = start_column;
      ++p;
      continue;
    }
    if (*p == '\a') {
      ++p;
      if (escaped) {
        if (box_colour >= 0 && box_w > 0) Draw_box(box_col, box_row, box_w, box_h, 1, box_colour, 0);
        escaped = false;
        attribute = 0;
        box_colour = -1;
        underline = false;
        continue;
      }
      escaped = true;
      const char letter = *p ? *p++ : '\0';
      box_colour = -1;
      underline = false;
      if (letter >= '1' && letter <= '5') {
        attribute = 19 + (letter - '1');
        box_colour = attribute;
      } else if (letter == 'B') {
        attribute = 0;
        box_colour = 0;
      } else if (letter == 'H') {
        attribute = 18;
      } else if (letter == 'U') {
        attribute = 10;
        underline = true;
      } else if (letter == 'I' || letter == 'i') {
        // Icon escape: the display's icon table is not reachable from here, so the letter is drawn
        // in a one-cell box; the rest of the escape is skipped.
        Draw_segment(column, row, &letter, 1, 0);
        if (column >= 0 && column <= 39) Draw_box(column, row, 1, 1, 1, 0, 0);
        while (*p && *p != '\a') ++p;
        if (*p) ++p;
        escaped = false;
        attribute = 0;
        continue;
      } else {
        attribute = 0;
      }
      // The run's width: up to its first newline, else its closing BEL or the end.
      const char* q = p;
      while (*q && *q != '\n' && *q != '\a') ++q;
      run_width = int(q - p);
      if (run_width > 40 - column) run_width = 40 - column;
      int height = 1;
      for (q = p; *q && *q != '\a'; ++q) height += *q == '\n';
      box_col = column;
      box_row = row;
      box_w = run_width;
      box_h = height;
      continue;
    }
    const char* e = p;
    while (*e && *e != '\n' && *e != '\a') ++e;
    int length = int(e - p);
    if (escaped && length < run_width) {
      char padded[48];
      std::snprintf(padded, sizeof padded, "%.*s%*c", length, p, run_width - length, ' ');
      Draw_segment(column, row, padded, run_width, attribute);
    } else {
      Draw_segment(column, row, p, length, attribute);
    }
    if (escaped && underline && row >= 0) {
      const int y = row * CELL_H + CELL_H - 1;
      for (int x = column * CELL_W; x < (column + run_width) * CELL_W; ++x) Plane_set(x, y, 1);
    }
    column += length;
    p = e;
  }
}

int Term_show_controls(char* out, int out_size, const char* text, int length) {
  int n = 0;
  if (!out || out_size < 1) return 0;
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    const char mark = c == 0 ? '0' : c == '\a' ? 'a' : c == '\n' ? 'n' : 0;
    if (mark) {
      if (n + 4 >= out_size) break;
      n += std::snprintf(out + n, size_t(out_size - n), "\aB%c\a", mark);
    } else {
      if (n + 1 >= out_size) break;
      out[n++] = c;
    }
  }
  out[n] = '\0';
  return n;
}

// ---- Items ---------------------------------------------------------------------------------------
void Term_draw_text_item(uint8_t page, uint8_t item) {
  const Term_item& it = Page_term(page).items[item];
  const bool selected = Page_term(page).saved_cursor == item;
  Term_line_printf(it.row, it.column, selected ? "\aH%s\a" : "%s", static_cast<const char*>(it.text));
}

void Term_draw_number_item(uint8_t page, uint8_t item) {
  const Term_item& it = Page_term(page).items[item];
  const bool selected = Page_term(page).saved_cursor == item;
  const int value = *static_cast<const int32_t*>(it.text);
  Term_line_printf(it.row, it.column, selected ? "\aH%*d\a" : "%*d", int(it.digits), value);
}

void Term_draw_pnum_item(uint8_t page, uint8_t item) {
  const Term_item& it = Page_term(page).items[item];
  const bool selected = Page_term(page).saved_cursor == item;
  if (selected && page == alts && ((alt_digits > 0 && alt_digits < 4) || (alt_digits == 4 && alt_val == 0))) {
    Term_line_printf(it.row, it.column, "\aH%*s%0*d\a", 4 - int(alt_digits), "", int(alt_digits), int(alt_val));
    return;
  }
  Term_line_printf(it.row, it.column, selected ? "\aH%04d\a" : "%04d", int(*static_cast<const int32_t*>(it.text)));
}

void Term_draw_screen_item(uint8_t page, uint8_t item) {
  const Term_item& it = Page_term(page).items[item];
  const bool selected = Page_term(page).saved_cursor == item;
  char digits[16];
  if (selected && page == alts && ((alt_digits > 0 && alt_digits < 6) || (alt_digits == 6 && alt_val == 0))) {
    // The digits typed so far, from the left, in the group-number form.
    std::snprintf(digits, sizeof digits, "%0*d      ", int(alt_digits), int(alt_val));
    Term_line_printf(it.row, it.column, "\aH%c%c-%-4.4s\a", digits[0], digits[1], digits + 2);
    return;
  }
  std::snprintf(digits, sizeof digits, "%06d", int(*static_cast<const int32_t*>(it.text)));
  Term_line_printf(it.row, it.column, selected ? "\aH%c%c-%-4.4s\a" : "%c%c-%-4.4s", digits[0], digits[1], digits + 2);
}

void Term_run_items() {
  Term_page& pg = Page_term(alts);
  for (uint8_t i = 0; i < pg.item_count; ++i)
    if (pg.items[i].draw) pg.items[i].draw(alts, i);
}

// ---- Page engine ---------------------------------------------------------------------------------
void Term_select_page(int page) {
  prior_alts = alts;
  if (Page_term(alts).leave) Page_term(alts).leave();
  alts = uint8_t(page >= 1 && page < TERM_PAGE_COUNT ? page : 1);
  altf = Page_term(alts).saved_cursor;
  Clear_entry();
  if (Page_term(alts).enter) Page_term(alts).enter();
}

bool Term_page_key_map() {
  Term_page& pg = Page_term(alts);
  if (alt_key == 27) {
    if (Mmi_goto_location() >= pg.item_count) return false;
    altf = pg.saved_cursor = Mmi_goto_location();
    Clear_entry();
    return true;
  }
  if (alt_key < 22 || alt_key > 25 || altf >= pg.item_count) return false;
  const int dir = alt_key - 22;
  uint8_t at = pg.items[altf].neighbours[dir];
  for (int steps = 0; at != 0xFF && at < pg.item_count && pg.items[at].kind == 0 && steps < pg.item_count; ++steps) {
    at = pg.items[at].neighbours[dir];
    if (at == altf) return false;
  }
  if (at == 0xFF || at >= pg.item_count || pg.items[at].kind == 0) return false;
  altf = pg.saved_cursor = at;
  Clear_entry();
  return true;
}

bool Term_item_selected() {
  if (alt_key != 21) return false;
  const Term_page& pg = Page_term(alts);
  if (altf < pg.item_count && pg.items[altf].code > 0) Term_select_page(pg.items[altf].code);
  return true;
}

bool Term_edit_key(int key, char* text, const char* charset, char fill) {
  const Term_page& pg = Page_term(alts);
  if (altf >= pg.item_count) return false;
  const Term_item& it = pg.items[altf];
  const int width = it.width;
  auto cut = [&] {
    if (int(std::strlen(text)) > width) text[width] = '\0';
  };
  if (key == 20 || key == 43 || key == 45 || (key == 21 && alt_ed)) {
    alt_ed = !alt_ed;
    cut();
    alt_loc = 0;
    return true;
  }
  const int pointer = Mmi_pointer_col() - it.column;
  if ((key == 28 || key == 29) && !(alt_ed && pointer == alt_loc)) {
    alt_ed = 1;
    cut();
    const int len = int(std::strlen(text));
    alt_loc = pointer < 0 ? 0 : pointer;
    if (alt_loc >= len) alt_loc = len == width ? len - 1 : len;
    return true;
  }
  if (key == 28) key = 23;
  if (key == 29) key = 25;
  const char* in_set = key > 0 && key < 256 ? std::strchr(charset, key) : nullptr;
  if (!alt_ed) {
    if (!in_set || key == 0) return false;
    alt_ed = 1;
    cut();
    if (!text[0]) text[1] = '\0';
    text[0] = char(key);
    alt_loc = width == 1 ? 0 : 1;
    return true;
  }
  const int len = int(std::strlen(text));
  const int set_len = int(std::strlen(charset));
  switch (key) {
    case 22:
      if (alt_loc > 0) --alt_loc;
      return true;
    case 24:
      if (alt_loc < width - 1) {
        if (alt_loc + 1 >= len) {
          text[alt_loc + 1] = fill;
          text[alt_loc + 2] = '\0';
        }
        ++alt_loc;
      }
      return true;
    case 23:
    case 25: {
      const char* at = alt_loc < len ? std::strchr(charset, text[alt_loc]) : nullptr;
      int i = at ? int(at - charset) : 0;
      i = key == 23 ? (i + set_len - 1) % set_len : (i + 1) % set_len;
      if (alt_loc >= len) text[alt_loc + 1] = '\0';
      text[alt_loc] = charset[i];
      return true;
    }
    case 26:
    case 176: {
      const int from = key == 26 ? alt_loc - 1 : alt_loc;
      if (from < 0 || from >= len) return true;
      std::memmove(text + from, text + from + 1, size_t(len - from));
      text[len - 1] = fill;
      text[len] = '\0';
      if (key == 26) --alt_loc;
      return true;
    }
    default:
      if (!in_set) return false;
      if (alt_loc >= len) text[alt_loc + 1] = '\0';
      text[alt_loc] = char(key);
      if (alt_loc < width - 1) ++alt_loc;
      return true;
  }
}

int Term_arrow_key_translate(int key) {
  if (key != 30 && key != 31 && key != 158 && key != 159) return key;
  Term_page& pg = Page_term(alts);
  const int row = Mmi_pointer_row(), col = Mmi_pointer_col();
  int result = key;
  if (pg.pointer_key) {
    alt_key = uint8_t(key);
    pg.pointer_key();
    result = alt_key;
    return result == key ? 0 : result;
  }
  auto under = [&](const Term_item& it) { return it.row == row && col >= it.column && col < it.column + it.width; };
  if (altf < pg.item_count && under(pg.items[altf])) {
    const bool input = pg.items[altf].kind == 2;
    if (key == 30 || key == 158) result = input ? 28 : 21;
    else if (key == 31) result = 29;
    else result = 28;
  } else {
    bool label_hit = false, found = false;
    for (uint8_t i = 0; i < pg.item_count && !found; ++i) {
      if (!under(pg.items[i])) continue;
      if (pg.items[i].kind == 0) {
        label_hit = true;
        continue;
      }
      Mmi_set_goto_location(i);
      result = 27;
      found = true;
    }
    if (!found && !label_hit && row >= 0 && row <= 3) result = 16;
  }
  return result == key ? 0 : result;
}

void Term_draw_page() {
  Clear_cell_area(0, 0, LCD_COLS, LCD_ROWS, 0);
  if (Page_term(alts).draw) Page_term(alts).draw();
}

int Term_key_handle(int key) {
  alt_key = uint8_t(key);
  if (key == 0) return 0;
  if (key == 15 || key == 16) {
    const bool was_main = alts == 1;
    Term_select_page(1);
    if (key == 15 || was_main) {
      Page_term(1).saved_cursor = 0;
      altf = 0;
      Clear_entry();
    }
  } else if (Page_term(alts).key) {
    Page_term(alts).key();
  }
  if (Mmi_display_mode() == 1) Update_mmi_screen();
  return 1;
}

// ---- Entering and leaving ------------------------------------------------------------------------
void Set_watch_option(int option) {
  Set_alt_watch_option(option);
  Raise_refresh(1);
}

void Term_leaving() {
  Term_select_page(1);
  Page_term(1).saved_cursor = 0;
  altf = 0;
  Set_watch_option(-1);
  Page_term(8).saved_cursor = 0;
}

void Cancel_alt_mode() {
  Term_exit();
  Mmi_restart_screens();
}

// ---- The codes of the hidden sequences ----------------------------------------------------------
// All three derive from the site secret of the settings file (as the XML interface's code of the
// day does), so none can be worked out without it: the daily code from the date, the two fixed
// codes from texts of their own. Without a secret no code exists and no sequence opens the
// terminal. Entries of the codes are checked under the log-in limits of the XML interface, charged
// to the panel as one client.
namespace {
// The code of a text, as a number; -1 without a secret.
int Site_code_number(const char* text) {
  char code[6];
  return Site_code(text, code) ? std::atoi(code) : -1;
}

// Set while a lead key has started an entry that the limits allowed to be checked.
bool entry_checked = false;

void Term_attempt(bool opened) {
  if (entry_checked) Login_client_result(Term_client, Login_account_terminal, opened);
  entry_checked = false;
}
}  // namespace

int Term_daily_code() {
  char day[9], text[24];
  Site_date_text(day);
  std::snprintf(text, sizeof text, "terminal %s", day);
  int code = Site_code_number(text);
  if (code < 0) return -1;
  // It never equals the XML interface's code of the day, which grants access of its own.
  char xml_code[6];
  if (Service_code_of_day(xml_code) && code == std::atoi(xml_code)) code = (code + 1) % 100000;
  return code;
}

int Term_fixed_code(int which) {
  char text[24];
  std::snprintf(text, sizeof text, "terminal fixed %d", which);
  return Site_code_number(text);
}

bool Term_code_allowed() { return Login_client_allowed(Term_client, Login_account_terminal); }

void Term_code_result(bool matched) { Login_client_result(Term_client, Login_account_terminal, matched); }

void Term_no_secret_notice() {
  Session_printf("No %s in section [%s] of %s: the service terminal's codes do not work\n", Service_code_secret_key,
                 PROFILE_SHELL_SECTION, PROFILE_SHELL_FILE);
}

void Build_alt_sequences(int32_t (*alt)[7]) {
  const bool allowed = Term_code_allowed();
  const int codes[3] = {Term_daily_code(), Term_fixed_code(1), Term_fixed_code(2)};
  entry_checked = allowed && codes[0] >= 0;
  // Said once (the sequences are first built at start-up).
  static bool told = false;
  if (codes[0] < 0 && !told) Term_no_secret_notice();
  told = told || codes[0] < 0;
  for (int a = 0; a < 3; ++a) {
    alt[a][0] = ALT_LEAD_KEY;
    // A code that does not exist, or an entry the limits refuse, gets keys no panel sends.
    for (int i = 0, div = 10000; i < 5; ++i, div /= 10)
      alt[a][1 + i] = allowed && codes[a] >= 0 ? 48 + (codes[a] / div) % 10 : -1;
    alt[a][6] = MMI_SEQ_END;
  }
}

void Service_register_terminal() {
  Mmi_register_watch_line([](char* out, int size) { Watch_params(out, alt_watch_pnum, size, alt_watch_dim); });
  Mmi_terminal_hooks h{};
  h.key = Term_key_handle;
  h.arrow_key = Term_arrow_key_translate;
  h.redraw = Term_draw_page;
  h.leaving = Term_leaving;
  h.sequences = Build_alt_sequences;
  h.attempt = Term_attempt;
  Mmi_register_terminal(h);
}
