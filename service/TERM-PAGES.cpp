// The service terminal's pages: the main menu, the parameter browse and watch pages with their
// lists, the screen browser key, Watch, Character Set, Clear, Reset unit, the two text viewers and
// Commands.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "alarms/ALARMS.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"

namespace {
// Supplies the display and key handling of the service terminal as one table of pages, each a list
// of items with callbacks for drawing, keys and entering. The callbacks share the terminal's
// state: alts is the open page, altf the item under the cursor, alt_key the key in hand, and
// alt_val with alt_digits the number being typed. Key callbacks change that state or the value
// they edit, and draw callbacks build the display from it, so a key can depend on the drawing
// before it, as with the paging step in alt_pgamt. Clear and Commands also keep a state number,
// which their enter callbacks set back to -1.
constexpr uint8_t NO = 0xFF;

// ---- Helpers ---------------------------------------------------------------------------------------
// Menu entries in one column, neighbours wrapping in both directions.
template <int N>
void Link_menu(Term_item (&items)[N], int first) {
  const int n = N - first;
  for (int i = 0; i < n; ++i) {
    // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative. With first 1
    // and n 5, the first entry gets prev 1 + 4 % 5 = 5 and next 2, so labels before first stay
    // outside the ring.
    uint8_t prev = uint8_t(first + (i + n - 1) % n), next = uint8_t(first + (i + 1) % n);
    items[first + i].neighbours[0] = items[first + i].neighbours[1] = prev;
    items[first + i].neighbours[2] = items[first + i].neighbours[3] = next;
  }
}

// A positive code is the page that enter opens; a negative one is an action number for the page's
// key callback. The neighbours stay NO until Link_menu fills them in.
Term_item Menu(int8_t code, int row, int column, int width, const char* text) {
  return Term_item{code, 1, uint8_t(row), uint8_t(column), uint8_t(width), Term_draw_text_item, text, 0, {NO, NO, NO, NO}};
}
Term_item Label(int row, int column, int width, const char* text) {
  return Term_item{0, 0, uint8_t(row), uint8_t(column), uint8_t(width), Term_draw_text_item, text, 0, {NO, NO, NO, NO}};
}

// A digit key into the entry value of a field of `width` digits; true when the key was a digit.
bool Entry_digit(int width) {
  if (alt_key < '0' || alt_key > '9') return false;
  // The limit is 10 to the power width - 1, so a further digit pushes out the oldest one: at width
  // 4, 1234 followed by 5 gives 234 * 10 + 5 = 2345. alt_digits stops at width, which marks a
  // complete entry.
  int32_t limit = 1;
  for (int i = 1; i < width; ++i) limit *= 10;
  alt_val = (alt_val % limit) * 10 + (alt_key - '0');
  if (alt_digits < width) ++alt_digits;
  return true;
}
// An entry of all zeros still counts as unfinished however many digits were typed, because 0 is no
// usable number and alt_val 0 elsewhere means that nothing was typed.
bool Entry_in_progress(int width) { return alt_digits > 0 && (alt_digits < width || alt_val == 0); }

void Draw_items_only() { Term_run_items(); }

// ---- Page 1: main menu --------------------------------------------------------------------------------
Term_item main_items[] = {
    Menu(2, 0, 0, 16, "Browse param..."), Menu(6, 1, 0, 16, "Browse screen..."), Menu(8, 2, 0, 16, "Watch..."),
    Menu(9, 3, 0, 16, "Character Set..."), Menu(10, 4, 0, 16, "Clear..."),       Menu(11, 5, 0, 16, "Reset unit..."),
    Menu(12, 6, 0, 16, "Run Buffer"),      Menu(13, 7, 0, 16, "View Output"),   Menu(14, 8, 0, 16, "Commands..."),
};
void Main_key() {
  // The general cursor keys get the first chance; a key they do not take is offered to the item
  // under the cursor.
  if (!Term_page_key_map()) Term_item_selected();
}

// ---- Pages 2 to 5: parameter browse and watch, and their lists --------------------------------------
// ---- Paging through views, parameters and parameter families ----
// Every defined parameter counts as stored (the browser works from the definitions).
bool Is_view(int32_t v) { return v >= 1 && v <= BROWSE_VIEWS && Browse_list[v].size > 0; }
int32_t Last_view() {
  for (int v = BROWSE_VIEWS; v >= 1; --v)
    if (Is_view(v)) return v;
  return 1;
}
// This and Last_param rely on Parm_defs being in ascending order of number, as the binary search
// in Def_at_or_below does.
int32_t First_param() { return Parm_defs[0].pnum; }
int32_t Last_param() { return Parm_defs[NUM_PARMS - 1].pnum; }
// A family: the run of definitions whose names share their first four characters.
bool Same_family(int a, int b) { return std::strncmp(Db_parm_name(a), Db_parm_name(b), 4) == 0; }
// Walks back over neighbouring definitions only, so a family counts as one run; equal prefixes
// elsewhere in the table form a separate family.
int Family_start(int pidx) {
  while (pidx > 0 && Same_family(pidx - 1, pidx)) --pidx;
  return pidx;
}
int Family_end(int pidx) {
  while (pidx + 1 < NUM_PARMS && Same_family(pidx + 1, pidx)) ++pidx;
  return pidx;
}
// The definition index of the last parameter at or below pnum (-1 below the first).
int Def_at_or_below(int32_t pnum) {
  int lo = 0, hi = NUM_PARMS - 1, found = -1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    // A definition at or below pnum is remembered and the search goes on above it, so found ends
    // as the highest such index. With numbers 1000, 1005 and 1010, a pnum of 1007 ends on index 1.
    if (Parm_defs[mid].pnum <= pnum) found = mid, lo = mid + 1;
    else hi = mid - 1;
  }
  return found;
}
bool Shares_heading(int a, int b) { return std::strncmp(Browse_list[a].heading, Browse_list[b].heading, 4) == 0; }

// Where a back (forward) key moves the number from: a view on the browse and watch pages steps
// through the views (the page keys past every view whose heading shares its first four
// characters) and on to the parameters; a parameter steps to the previous (next) one, or with the
// page keys by families: back to the last definition of the previous family (the List pages: its
// first), forward to the first definition of the next. Past either end the browse and watch
// pages go on to the views, the List pages wrap.
int32_t Param_list_step(int32_t from, bool forward, bool family, bool list) {
  if (!list && from < 1000) {
    // A number between the last view and 1000 would leave the loop below at once on its high side,
    // and a back key would then jump forward to the first parameter.
    if (!forward && from > Last_view()) return Last_view();
    int v = from;
    // Unused entries are stepped over: forward from 5 passes 6 and stops at 7 if that is in use.
    // The headings are compared only when from is itself a view, which also keeps Shares_heading
    // from indexing the table with a number outside it.
    do v += forward ? 1 : -1;
    while (v >= 1 && v <= BROWSE_VIEWS && (!Is_view(v) || (family && Is_view(from) && Shares_heading(v, from))));
    // The views and the parameters form one ring: below view 1 comes the last parameter, above the
    // last view the first parameter.
    if (v < 1) return Last_param();
    if (v > BROWSE_VIEWS) return First_param();
    return v;
  }
  const int at = Def_at_or_below(from);
  // The number may be a typed one that has no definition. With neighbours 1000 and 1005, going
  // back from 1003 gives 1000 itself, not the definition before it, while going forward gives
  // 1005.
  const bool exact = at >= 0 && Parm_defs[at].pnum == from;
  if (!forward) {
    // The first definition is handled here only for single steps; a family step from it reaches
    // the same answer or the last family's start through the test for start 0 below.
    if (at < 0 || (exact && at == 0 && !family)) return list ? Last_param() : Last_view();
    if (!family) return Parm_defs[exact ? at - 1 : at].pnum;
    const int start = Family_start(at);
    // No family lies before the first one. The List pages wrap to the start of the last family,
    // the others go on to the last view.
    if (start == 0) return list ? Parm_defs[Family_start(NUM_PARMS - 1)].pnum : Last_view();
    return list ? Parm_defs[Family_start(start - 1)].pnum : Parm_defs[start - 1].pnum;
  }
  if (at < 0) return First_param();
  const int next = family ? Family_end(at) + 1 : at + 1;
  // The 1 is view 1, where the ring of views begins again after the last parameter.
  if (next >= NUM_PARMS) return list ? First_param() : 1;
  return Parm_defs[next].pnum;
}

// Pages 2 and 4: item 0 the parameter number; items 1, 2, 3 the group, row and column index (inputs
// only where the parameter has that dimension with more than one index; the browser's text draws
// them); the label shows while a number is typed.
// On view 1 (the memory peek) also items 4, 5, 6 the group, row and column count, 7 the start
// address, 8 the value format and 9 the variable.
Term_item Index_item(int row) { return Term_item{0, 0, uint8_t(row), 12, 5, nullptr, nullptr, 0, {NO, NO, NO, NO}}; }
Term_item Peek_item(int row, int column, int width) {
  return Term_item{0, 0, uint8_t(row), uint8_t(column), uint8_t(width), nullptr, nullptr, 0, {NO, NO, NO, NO}};
}
// The order matters: these become items 4 to 9, and the same numbers serve as the cursor argument
// of Dump_db_param and as the field argument of Browse_param_set_field. The label after them is
// therefore item 10.
#define PEEK_ITEMS Peek_item(1, 21, 4), Peek_item(2, 21, 4), Peek_item(3, 21, 4), Peek_item(1, 32, 8), \
                   Peek_item(0, 5, 7), Peek_item(4, 0, 40)
// Code 3 makes enter on the number open the List page, whose own item has code 2 and leads back;
// pages 4 and 5 pair up in the same way.
Term_item browse_items[] = {{3, 2, 0, 13, 4, Term_draw_pnum_item, &alt_browse_pnum, 4, {NO, 3, NO, 1}},
                            Index_item(1), Index_item(2), Index_item(3), PEEK_ITEMS, Label(0, 0, 13, "Browse param")};
Term_item browse_list_items[] = {{2, 2, 0, 13, 4, Term_draw_pnum_item, &alt_browse_pnum, 4, {NO, NO, NO, NO}},
                                 Label(0, 0, 4, "List")};
Term_item watch_items[] = {{5, 2, 0, 13, 4, Term_draw_pnum_item, &alt_watch_pnum, 4, {NO, 3, NO, 1}},
                           Index_item(1), Index_item(2), Index_item(3), PEEK_ITEMS, Label(0, 0, 13, "Watch  param")};
#undef PEEK_ITEMS
Term_item watch_list_items[] = {{4, 2, 0, 13, 4, Term_draw_pnum_item, &alt_watch_pnum, 4, {NO, NO, NO, NO}},
                                Label(0, 0, 4, "List")};

char peek_edit[10];  // the start address being edited on view 1 ("%08X")
// Pages 2 and 3 share one number, and pages 4 and 5 another, so a parameter chosen in a list is
// the one shown after switching back.
int32_t& Pnum_of_page() { return alts <= 3 ? alt_browse_pnum : alt_watch_pnum; }
int32_t* Dims_of_page() { return alts <= 3 ? alt_browse_dim : alt_watch_dim; }
bool Is_list_page() { return alts == 3 || alts == 5; }

}  // namespace

// Makes the index items of pages 2 and 4 inputs where the shown parameter has that dimension with
// more than one index, and on view 1 the peek items as well; a cursor left on an item that is no
// longer one goes back to the number.
void Setup_param_items() {
  // Param_key calls this from the List pages too. Their item arrays have just two entries, so the
  // writes to items 1 to 9 below would run past the end.
  if (alts != 2 && alts != 4) return;
  Term_page& pg = Term_pages[alts];
  Browse_dim placed[3];
  Browse_place(Pnum_of_page(), placed);
  const bool peek = Pnum_of_page() == 1;
  // A dimension with a single index has nothing to choose, so its item stays unselectable.
  for (int i = 0; i < 3; ++i) pg.items[1 + i].kind = placed[i].exists && placed[i].count > 1 ? 2 : 0;
  for (int i = 4; i <= 9; ++i) pg.items[i].kind = peek ? 2 : 0;
  // Up and down move through the items in a ring (left and right change the item's value): the
  // number and the three indexes; on view 1 also the counts, the start address, the format and the
  // variable.
  const int last = peek ? 9 : 3;
  for (int i = 0; i <= 9; ++i) {
    uint8_t* n = pg.items[i].neighbours;
    // Left and right are cut off here because Index_key and Peek_key use those keys to change the
    // value; only up and down move the cursor.
    n[0] = n[2] = NO;
    n[1] = i > last ? NO : uint8_t(i == 0 ? last : i - 1);
    n[3] = i > last ? NO : uint8_t(i == last ? 0 : i + 1);
  }
  // The parameter may have changed under the cursor. Both the live and the saved cursor are moved,
  // so that returning to the page does not restore the unselectable item.
  if (altf >= 1 && altf <= 9 && pg.items[altf].kind == 0) altf = pg.saved_cursor = 0;
}

namespace {
void Param_draw() {
  const bool browse = alts <= 3;
  // A half-typed number names no parameter yet, so only the items are drawn, which show the label
  // and the digits so far.
  if (Entry_in_progress(4) && altf == 0) {
    Term_run_items();
    return;
  }
  // The text follows the real start address except while it is being edited, when refreshing it
  // would wipe out the digits already typed.
  if (!alt_ed || altf != 7) std::snprintf(peek_edit, sizeof peek_edit, "%08X", unsigned(Peek.start));
  static char dump[4026];
  const int step = Dump_db_param(dump, altf <= 9 ? altf : -1, browse ? "Browse param" : "Watch  param", Pnum_of_page(), 24,
                                 40, sizeof dump, Dims_of_page());
  // Index_key uses this step for the page keys, so it must come from a drawing made with the
  // cursor on the same index item.
  alt_pgamt = step;
  // The exact format "%s" passes the dump through without the 2,000 character limit that applies
  // to any other format.
  Term_line_printf(0, 0, "%s", dump);
  // Draws the digit being edited once more, underlined, over the dump; it has to follow the dump,
  // which would otherwise cover it.
  if (Pnum_of_page() == 1 && altf == 7 && alt_ed && alt_loc >= 0 && alt_loc < 8) {
    const Term_item& it = Term_pages[alts].items[7];
    Term_line_printf(it.row, it.column + alt_loc, "\aU%c\a", peek_edit[alt_loc]);
  }
}

void Param_list_draw() {
  if (Entry_in_progress(4)) {
    Term_run_items();
    return;
  }
  static char text[4026];
  // A completely typed number heads the list at once, even when it is not taken over as the page's
  // parameter.
  List_params(text, alts <= 3 ? alt_browse_dim : alt_watch_dim, alt_val != 0 ? alt_val : Pnum_of_page(), 24, sizeof text);
  Term_line_printf(0, 0, "%s", text);
}

// Keys on an index item: page keys step by the paging step of the last drawing, left and right by 1,
// digits type an index (taken when it lies within the count).
void Index_key() {
  Browse_dim placed[3];
  Browse_place(Pnum_of_page(), placed);
  // Param_key comes here only with altf from 1 to 3, which keeps this index within placed.
  const Browse_dim& p = placed[altf - 1];
  if (!p.exists) return;
  // The reference points into the index array of the page, which holds one position per dimension
  // kind. Changing it therefore also moves other parameters that have a dimension of that kind.
  int32_t& index = Browse_index(Dims_of_page(), p);
  const int32_t step = alt_pgamt > 0 ? alt_pgamt : 1;
  if (alt_key >= '0' && alt_key <= '9') {
    // The entry is as wide as the count. For a count of 120 the limit becomes 100, so 45 followed
    // by 6 gives 456; for a count below 10 each digit replaces the last.
    int32_t limit = 1;
    for (int c = p.count; c >= 10; c /= 10) limit *= 10;
    const int32_t typed = p.count < 10 ? alt_key - '0' : (alt_val % limit) * 10 + (alt_key - '0');
    alt_val = typed;
    // A typed value above the count leaves the index alone but stays in alt_val, so that further
    // digits can still shift it into range.
    if (typed >= 1 && typed <= p.count) index = typed;
    if (Pnum_of_page() == 1) Peek_remember_index(altf);
    return;
  }
  switch (alt_key) {
    case 17: index = index - step < 1 ? 1 : index - step; break;
    case 18: index = index + step > p.count ? p.count : index + step; break;
    case 22: case 28: index = index > 1 ? index - 1 : 1; break;
    case 24: case 29: index = index < p.count ? index + 1 : p.count; break;
    case 21: alt_val = alt_digits = 0; break;
    // Other keys go to the cursor handling and return early, so the entry is not cleared at this
    // point.
    default: Term_page_key_map(); return;
  }
  if (Pnum_of_page() == 1) Peek_remember_index(altf);
  alt_val = alt_digits = 0;
}

// Keys on the peek items of view 1: counts (4-6), start address (7), format (8), variable (9).
void Peek_key() {
  // Ending the edit first lets the touch pass the next test and move the cursor.
  if (alt_key == 27 && alt_ed) alt_ed = 0;  // a touch ends the address edit
  // While the address is being edited, up and down skip this branch and reach Term_edit_key
  // instead.
  if (!alt_ed && (alt_key == 23 || alt_key == 25 || alt_key == 27)) {
    Term_page_key_map();
    return;
  }
  const int key = alt_key;
  switch (altf) {
    case 4: case 5: case 6: {
      const int f = altf - 4;
      // A field without a dimension counts from 0, whatever number Peek.count still holds for it.
      const int count = Peek.kind[f] ? Peek.count[f] : 0;
      int v = count;
      // Every digit takes effect at once and the field keeps the last four: 1234 followed by 5
      // becomes 2345.
      if (key >= '0' && key <= '9') v = (count % 1000) * 10 + (key - '0');
      else if (key == 17) v = std::max(count - 10, 0);
      else if (key == 18) v = std::min(count + 10, 9999);
      else if (key == 22 || key == 28) v = std::max(count - 1, 0);
      else if (key == 24 || key == 29) v = std::min(count + 1, 9999);
      else {
        if (key != 21) Term_page_key_map();
        return;
      }
      Browse_param_set_field(altf, v);
      return;
    }
    case 7: {
      if (!alt_ed) std::snprintf(peek_edit, sizeof peek_edit, "%08X", unsigned(Peek.start));
      // The allowed characters hold only capitals, so a typed a to f is raised first. The original
      // key stays in key for the tests further down.
      const int k = key >= 'a' && key <= 'f' ? key - 'a' + 'A' : key;
      // A true answer means that the text now counts as an address, which is then read as
      // hexadecimal and set as the new start.
      if (Term_edit_key(k, peek_edit, "0123456789ABCDEF", '0')) {
        uint32_t a = 0;
        for (int i = 0; i < 8 && peek_edit[i]; ++i) {
          const char c = peek_edit[i];
          // Each digit shifts the earlier ones up by four bits, so "1F" gives 1 and then 1 * 16 +
          // 15 = 31. The two cases suffice because the edit admits just 0 to 9 and A to F.
          a = a << 4 | uint32_t(c <= '9' ? c - '0' : c - 'A' + 10);
        }
        Browse_param_set_field(7, int32_t(a));
        return;
      }
      if (key == 17 || key == 18) {
        // The page keys leave raw addresses and select a named variable: key 17 the nearest at or
        // below the start, key 18 the nearest at or above it.
        const int v = Peek_variable_near(key == 17);
        if (v >= 0) Browse_param_set_field(9, v);
      } else if (key == 22 || key == 28) {
        Browse_param_set_field(7, int32_t(Peek.start - 1));
      } else if (key == 24 || key == 29) {
        Browse_param_set_field(7, int32_t(Peek.start + 1));
      } else if (key != 21) {
        Term_page_key_map();
      }
      return;
    }
    case 8:
      // The subtraction is done in int, so format 0 asks for -1 and not 255; what happens at
      // either end is left to Browse_param_set_field.
      if (key == 22 || key == 28) Browse_param_set_field(8, Peek.format - 1);
      else if (key == 24 || key == 29) Browse_param_set_field(8, Peek.format + 1);
      else if (key != 21) Term_page_key_map();
      return;
    case 9: {
      const int v = Peek_step_variable(key);
      if (v >= 0) Browse_param_set_field(9, v);
      else if (key != 21 && !(key >= '0' && key <= '9') && !std::isalpha(key) && key != '_') Term_page_key_map();
      return;
    }
    default: return;
  }
}

void Param_key() {
  int32_t& pnum = Pnum_of_page();
  if (!Is_list_page() && altf >= 1 && altf <= 3) {
    Index_key();
    return;
  }
  if (!Is_list_page() && altf >= 4 && altf <= 9) {
    Peek_key();
    return;
  }
  if (Entry_digit(4)) {
    const bool view = alt_val >= 1 && alt_val <= BROWSE_VIEWS && Browse_list[alt_val].size > 0;
    // A number is taken over only when all four digits are in and it exists: 0007 selects view 7,
    // while 7 alone does nothing yet. An unknown number leaves the parameter as it was but stays
    // in alt_val, as a starting point for stepping.
    if (!Entry_in_progress(4) && ((alt_val >= 1000 && Db_pidx(alt_val) >= 0) || view)) {
      pnum = alt_val;
      Setup_param_items();
    }
    return;
  }
  const bool list = Is_list_page();
  // Up and down step through the numbers on the List pages, which have one selectable item; on the
  // other two pages those keys must stay free to move the cursor.
  const int back = alt_key == 17 || alt_key == 22 || alt_key == 28 || (list && alt_key == 23);
  const int forward = alt_key == 18 || alt_key == 24 || alt_key == 29 || (list && alt_key == 25);
  if (back || forward) {
    const int32_t from = alt_digits >= 4 ? alt_val : pnum;  // four typed digits are the number worked on
    pnum = Param_list_step(from, forward, alt_key == 17 || alt_key == 18, list);
    alt_val = alt_digits = 0;
    // The new number may have other dimensions, so the selectable items are worked out again
    // before the next key.
    Setup_param_items();
    return;
  }
  if (alt_key == 21) Term_item_selected();
  else Term_page_key_map();
}

// ---- Pages 6 and 7: the screen browser and its list -------------------------------------------------
// Page 6's cursor: 0 the screen key, 1..V the variable fields, V + 1..V + F the fixed fields.
Term_item screen_items[] = {{7, 2, 0, 0, 7, Term_draw_screen_item, &alt_browse_snum, 6, {NO, NO, NO, NO}}};
Term_item screen_list_items[] = {{6, 2, 0, 0, 7, Term_draw_screen_item, &alt_browse_snum, 6, {NO, NO, NO, NO}}};
// Page 6 moves this cursor instead of altf, because its fields come from the shown screen and are
// not entries of the item array.
uint8_t screen_cursor = 0;

bool Screen_entry_in_progress() { return alt_digits > 0 && (alt_digits < 6 || alt_val == 0); }
// The typed key is shown only while the cursor is on the key; on a field, the stored screen
// counts.
int32_t Shown_screen_key() { return screen_cursor == 0 && alt_val != 0 ? alt_val : alt_browse_snum; }

// Stores a screen key when a screen has exactly that key, else 1.
void Set_browse_screen(int32_t key) { alt_browse_snum = Find_screen_by_number(key) >= 0 ? key : 1; }

// Text of a field aligned in its width: 0 left, 1 centred, 2 right; other codes left.
std::string Aligned(const char* text, int width, int justify) {
  std::string t(text);
  // Text that is too long is cut at the right, whatever its alignment.
  if (int(t.size()) >= width) return t.substr(0, size_t(width));
  const int pad = width - int(t.size());
  // An odd space goes to the right when centring: "List" in 7 has 3 to spare, 1 on the left and 2
  // on the right.
  const int left = justify == 2 ? pad : justify == 1 ? pad / 2 : 0;
  return std::string(size_t(left), ' ') + t + std::string(size_t(pad - left), ' ');
}

void Screen_draw() {
  if (screen_cursor == 0 && Screen_entry_in_progress()) {
    Term_run_items();
    return;
  }
  const int32_t key = Shown_screen_key();
  int name_row = 0;
  const int code = Find_screen_by_number(key);
  // Without a matching screen rec is null, the fields are skipped and just the key is drawn in row
  // 0.
  if (const Screen_record* rec = code >= 0 ? Get_screen_record(unsigned(code)) : nullptr) {
    static Fixed_field fixed[MAX_FIXED_FIELDS];
    static Variable_field vars[MAX_VAR_FIELDS];
    const int nf = Unpack_fixed_fields(fixed, rec), nv = Unpack_variable_fields(vars, rec);
    auto colour = [](int group, int justify) { return group == 1 ? "\a2" : justify == 3 || justify == 4 ? "\a5" : ""; };
    for (int i = 0; i < nf; ++i) {
      const Fixed_field& f = fixed[i];
      const std::string text = Aligned(Get_phrase(f.phrase), f.w, f.j);
      // Variable fields take the first cursor numbers, so with three of them the first fixed field
      // is number 4.
      const bool at = screen_cursor == nv + 1 + i;
      const char* c = colour(f.g, f.j);
      // The closing "\a" is written only if a run was opened; on plain text it would itself start
      // an escape.
      Term_line_printf(f.r, f.c, "%s%s%s", at ? "\aH" : c, text.c_str(), at || c[0] ? "\a" : "");
      // A field in row 0 would collide with the key and title, which then move to row 23.
      if (f.r == 0) name_row = 23;
    }
    static const char* const samples[] = {nullptr, nullptr, nullptr, nullptr, "List", "DynList", "54321",
                                          "-123.5", "BD-M.P", "12:30 AM", "+01:35", "ABCDEFG"};
    for (int i = 0; i < nv; ++i) {
      const Variable_field& v = vars[i];
      const bool at = screen_cursor == 1 + i;
      if (v.t == FT_IC || v.t == FT_ME) {
        Term_line_printf(v.r, v.c, "%s%d", at ? "\aI" : "\ai", int(v.phrase));
      } else {
        const char* sample = v.t == FT_ST ? (v.phrase ? Get_phrase(v.phrase) : "TBD")
                             : v.t < 12 && samples[v.t] ? samples[v.t] : "?????";
        const char* c = colour(v.g, v.j);
        // Unlike a fixed field, a variable field without a colour still gets a box, so there is
        // always a run to close.
        Term_line_printf(v.r, v.c, "%s%s\a", at ? "\aH" : c[0] ? c : "\aB", Aligned(sample, v.w, v.j).c_str());
      }
      if (v.r == 0) name_row = 23;
    }
    const char letters[] = {'G', 'S', 'C'};
    Term_line_printf(name_row, 7, "%c %s", rec->access < 3 ? letters[rec->access] : '?', rec->title ? rec->title : "");
  }
  alt_browse_snum_row = name_row;
  // The key is group * 10000 + number, so 120345 shows as 12-0345. It is drawn after the fields.
  Term_line_printf(name_row, 0, "%s%02d-%04d%s", screen_cursor == 0 ? "\aH" : "", int(key / 10000), int(key % 10000),
                   screen_cursor == 0 ? "\a" : "");
}

void Screen_list_draw() {
  if (Screen_entry_in_progress()) {
    Term_run_items();
    return;
  }
  static char text[4026];
  Format_screen_list(text, 0, alt_val != 0 ? alt_val : alt_browse_snum, 24, sizeof text);
  Term_line_printf(0, 0, "%s", text);
}

int screen_var_count = 0, screen_fixed_count = 0;
void Browse_screen_count_fields() {
  const int code = Find_screen_by_number(alt_browse_snum);
  const Screen_record* rec = code >= 0 ? Get_screen_record(unsigned(code)) : nullptr;
  // Without a screen both counts become 0, which keeps the cursor on the key.
  screen_var_count = rec ? rec->var_count : 0;
  screen_fixed_count = rec ? rec->fixed_count : 0;
}

// Keys on the screen key (page 6) and on page 7: stepping between screens and groups, digits typing a
// key, enter switching between the two pages.
void Browse_screen_key(bool list) {
  // Up and down are rewritten as left and right, so the list steps through the same code as page
  // 6.
  if (list && alt_key == 25) alt_key = 24;
  if (list && alt_key == 23) alt_key = 22;
  const int32_t key = alt_digits == 6 ? alt_val : alt_browse_snum;
  if (alt_key >= '0' && alt_key <= '9') {
    alt_val = (alt_val % 100000) * 10 + (alt_key - '0');
    if (alt_digits < 6) ++alt_digits;
    // The sixth digit completes a key, and it is stored only when a screen has it. The typed value
    // remains in alt_val either way and can be shifted by more digits.
    if (alt_digits == 6 && Find_screen_by_number(alt_val) >= 0) alt_browse_snum = alt_val;
    return;
  }
  switch (alt_key) {
    case 17: case 22: case 28:
    case 18: case 24: case 29: {
      const bool forward = alt_key == 18 || alt_key == 24 || alt_key == 29;
      Set_browse_screen(Step_screen(key, forward ? 1 : -1, alt_key == 17 || alt_key == 18, list));
      alt_val = alt_digits = 0;
      return;
    }
    // These keys are ignored and, unlike the ones handled below, do not drop a typed entry.
    case 19: case 20: case 26: return;
    default: break;
  }
  if (Find_screen_by_number(key) >= 0) alt_browse_snum = key;
  if (alt_key == 21) {
    Term_item_selected();
    return;
  }
  if (list) return;
  Browse_screen_count_fields();
  // From the key, up wraps to the last field and down goes to the first one; on a screen without
  // fields both leave the cursor at 0.
  if (alt_key == 23) screen_cursor = uint8_t(screen_var_count + screen_fixed_count);
  else if (alt_key == 25) screen_cursor = screen_var_count + screen_fixed_count > 0 ? 1 : 0;
  else if (alt_key == 27) screen_cursor = Mmi_goto_location();
  alt_val = alt_digits = 0;
}

void Screen_key() {
  if (screen_cursor == 0) {
    Browse_screen_key(false);
    return;
  }
  Browse_screen_count_fields();
  const int v = screen_var_count, last = screen_var_count + screen_fixed_count;
  int at = screen_cursor;
  switch (alt_key) {
    // Page back moves by blocks. With 3 variable and 2 fixed fields, 5 goes to 4, the first fixed
    // field, then to 1 and then to the key.
    case 17: at = at == 1 ? 0 : at > v + 1 ? v + 1 : 1; break;
    // Page forward stops at the end of each block: with the same fields 1 goes to 3, then to 5,
    // then back to the key.
    case 18: at = at < v ? v : at < last ? last : 0; break;
    case 22: case 23: case 28: at = at - 1; break;
    case 24: case 25: case 29: at = at + 1 > last ? 0 : at + 1; break;
    case 27: at = Mmi_goto_location(); break;
    default: return;
  }
  // Keeps the cursor among the fields of the present screen, since a touch delivers a location
  // that may lie outside them.
  screen_cursor = uint8_t(at < 0 ? 0 : at > last ? last : at);
}
void Screen_list_key() { Browse_screen_key(true); }
// The cursor numbers fields of one particular screen, and another may have been chosen on the list
// page, so it starts on the key.
void Screen_enter() { screen_cursor = 0; }

// ---- Page 8: Watch ------------------------------------------------------------------------------------
Term_item watch_option_items[] = {Label(0, 0, 6, "Watch:"),          Menu(-1, 0, 7, 13, "Off"),
                                  Menu(-2, 1, 7, 13, "Screen Number"), Menu(-3, 2, 7, 13, "Screen Info"),
                                  Menu(-4, 3, 7, 13, "Errors"),        Menu(4, 4, 7, 13, "Parameter...")};
void Watch_enter() {
  static constexpr int options[] = {-1, -2, -3, -4, 4};
  // Item 1, "Off", is the fallback when the current option matches none of the list. The list
  // follows the order of the menu items, so entry i belongs to item 1 + i.
  uint8_t at = 1;
  for (int i = 0; i < 5; ++i)
    if (Alt_watch_option() == options[i]) at = uint8_t(1 + i);
  altf = Term_pages[8].saved_cursor = at;
}
void Watch_key() {
  if (Term_page_key_map()) {
    // Moving the cursor already sets the option; enter is needed only to open the parameter page
    // from the last item.
    Set_watch_option(watch_option_items[altf].code);
    return;
  }
  if (alt_key == 21 && watch_option_items[altf].code == 4) Term_item_selected();
}

// ---- Page 9: Character Set ----------------------------------------------------------------------------
int32_t char_code = 0;
Term_item charset_items[] = {Label(0, 0, 15, "Character code:"),
                             {0, 2, 0, 16, 3, Term_draw_number_item, &char_code, 3, {NO, NO, NO, NO}}};
// Codes 0, 7 and 10 are allowed because Term_show_controls turns them into boxed letters; the
// other control codes and 127 are left blank.
bool Has_glyph(int code) { return code == 0 || code == 7 || code == 10 || (code >= 32 && code != 127); }
void Show_char(int row, int column, int code) {
  char c = char(code), shown[8];
  // The length 1 is passed explicitly, so code 0 is converted as a character and does not end the
  // text.
  Term_show_controls(shown, sizeof shown, &c, 1);
  Term_line_printf(row, column, "%s ", shown);
}
void Charset_draw() {
  Term_run_items();
  for (int row = 2; row <= 17; ++row) {
    // Rows 2 to 17 hold 16 codes each, starting at 0 and ending with the row from 240 to 255.
    const int first = 16 * (row - 2);
    Term_line_printf(row, 0, "%2d:   ", first);
    for (int i = 0; i < 16; ++i)
      if (Has_glyph(first + i)) Show_char(row, 6 + 2 * i, first + i);
  }
  if (Has_glyph(char_code))
    for (int row = 19; row <= 23; ++row)
      for (int column = 0; column < 40; ++column) Show_char(row, column, char_code);
}
void Charset_enter() { altf = Term_pages[9].saved_cursor = 1; }
void Charset_key() {
  if (alt_key == 22 || alt_key == 23 || alt_key == 28) {
    // Adding 255 steps back by one without a negative remainder, so 0 goes to 255.
    char_code = (char_code + 255) % 256;
    alt_val = alt_digits = 0;
  } else if (alt_key == 24 || alt_key == 25 || alt_key == 29) {
    char_code = (char_code + 1) % 256;
    alt_val = alt_digits = 0;
  } else if (alt_key >= '0' && alt_key <= '9') {
    alt_val = (alt_val % 100) * 10 + (alt_key - '0');
    ++alt_digits;
    // Digits take effect as they are typed. For 2, 5, 6 the code becomes 2, then 25, and 256 is
    // refused, leaving 25.
    if (alt_val < 256) char_code = alt_val;
  }
}

// ---- Page 10: Clear -----------------------------------------------------------------------------------
Term_item clear_items[] = {
    Menu(-1, 0, 8, 19, "Output..."),          Menu(-2, 1, 8, 19, "Error Log..."),   Menu(-3, 2, 8, 19, "Latest Error"),
    Menu(-4, 3, 8, 19, "Database..."),        Menu(-5, 4, 8, 19, "<74 Reset> Stats..."),
    Menu(-6, 5, 8, 19, "Buffer Stats..."),    Menu(-7, 6, 8, 19, "Modem Log"),      Menu(-8, 7, 8, 19, "Audit Trail..."),
    Menu(-9, 8, 8, 19, "Watchdog Data..."),
};
// -1 chooses an entry, 11 asks Yes or No, 12 asks for the code and 13 shows the result. alt_val
// changes meaning with it: the answer, the typed code, then the outcome, with a positive value for
// done.
int32_t clear_state = -1;

void Term_global_command(const char* text) { Gl_puts(text, dbsy_simple_global_command); }
// A supervisor logged on at the panel (the level alone, which a connection nobody logged on to may
// hold, is not enough).
bool Term_supervisor() { return Mmi_supervisor_logged_on(); }

// A code typed at a page, checked under the log-in limits: one the limits refuse is taken as wrong
// without being looked at.
bool Code_matches(int32_t typed, int32_t code) {
  if (!Term_code_allowed()) return false;
  const bool matched = typed == code;
  // Only a code that was really compared is reported; a refused one returns before this.
  Term_code_result(matched);
  return matched;
}

// Runs the confirmed entry (every entry but "Database..."): 1 done, -1 refused.
int Clear_run(int code) {
  switch (code) {
    case -1: Term_printf(-1, -1, "%s", ""); return 1;
    case -2: Term_global_command("DBINIT erro_"); return 1;
    case -3: Term_global_command("DBINIT erro_latest_"); return 1;
    case -5: Term_global_command("DBINIT rese_"); return 1;
    case -6:
      Term_global_command("DBINIT info_");
      Term_global_command("DBINIT tcnt_");
      Term_global_command("DBINIT sock_");
      return 1;
    case -7:
      Term_global_command("DBINIT comm_modem_cur");
      Term_global_command("DBINIT comm_modem_msg");
      return 1;
    case -8:
      if (!Term_supervisor()) return -1;
      Term_global_command("CLEARAUDITTRAIL");
      Show_notice(472, "", "");
      return 1;
    case -9:
      if (!Term_supervisor()) return -1;
      Term_global_command("CLEARWATCHDOG");
      return 1;
  }
  // An unknown code answers 0, which the page shows as not cleared.
  return 0;
}

void Clear_enter() { clear_state = -1; }
void Clear_key() {
  const int code = clear_items[altf].code;
  switch (clear_state) {
    case -1:
      // The cursor moves only in this state, so altf still names the chosen entry through the
      // question, the code and the result.
      if (Term_page_key_map()) return;
      if (!Term_item_selected()) return;
      // These two entries run at once without a question, and their result is not shown.
      if (code == -3 || code == -7) {
        Clear_run(code);
        return;
      }
      clear_state = 11;
      // The answer starts at No, so pressing enter twice clears nothing.
      alt_val = 0;
      return;
    case 11:
      switch (alt_key) {
        case 20: case 22: case 23: case 24: case 25: case 28: case 29: case 43: case 45:
          alt_val = !alt_val;
          return;
        case 21:
          if (!alt_val) clear_state = -1;
          else if (code == -4) {
            clear_state = 12;
            alt_val = 0;
          } else {
            alt_val = Clear_run(code);
            clear_state = 13;
          }
          return;
      }
      return;
    case 12:
      if (alt_key >= '0' && alt_key <= '9') {
        // Keeps the last five digits: 12345 followed by 6 becomes 23456.
        alt_val = (alt_val % 10000) * 10 + (alt_key - '0');
        return;
      }
      if (alt_key != 21) return;
      if (Code_matches(alt_val, Db_clear_database_code())) {
        clear_state = -1;
        alt_val = 0;
        Gl_putval(13, rese_last_reset_cause);
        Cancel_alt_mode();
        Request_clear_database();
        return;
      }
      // A wrong or refused code ends in the result state with 0, which Clear_draw reports as not
      // cleared.
      alt_val = 0;
      clear_state = 13;
      return;
    case 13:
      if (alt_key == 21) clear_state = -1;
      return;
  }
}

void Clear_draw() {
  Term_run_items();
  if (clear_state == -1) return;
  const Term_item& it = clear_items[altf];
  const char* text = static_cast<const char*>(it.text);
  Term_line_printf(it.row, it.column - 2, "->%s", text);
  if (clear_state == 13 && alt_val == -1) {
    Term_line_printf(12, 0, "%s", "Not authorized (must be Supervisor)");
  } else {
    Term_line_printf(12, 0, "OK to Clear %s", text);
    // "OK to Clear " takes 12 columns, and the entries asked about end in three dots that the
    // question mark should cover: 12 + length - 3. For "Output..." that is column 18.
    const int column = int(std::strlen(text)) + 9;
    if (clear_state == 11) Term_line_printf(12, column, "? \aH%s\a", alt_val ? "Yes" : "No ");
    else Term_line_printf(12, column, "? %s", "Yes");
  }
  if (clear_state == 12) Term_line_printf(14, 0, "Enter authorization code: \aH%5d\a", int(alt_val));
  if (clear_state == 13)
    Term_line_printf(14, 0, "%s",
                     alt_val > 0 ? "\aHCleared -- hit enter to continue...\a" : "\aHNOT Cleared -- hit enter to continue...\a");
}

// ---- Page 11: Reset unit ------------------------------------------------------------------------------
char reset_lines[6][41] = {"", "Press F2 to reboot 740 into Boot mode", "Press F3 to reboot 740 into App mode",
                           "Press F4 to reboot 740, normally", "Press F5 to reboot 740 into Factory App",
                           "Press ESC to Cancel"};
bool reset_first_request = true;
bool reset_sim_applied = false;
Term_item reset_items[] = {
    {0, 0, 0, 0, 40, Term_draw_text_item, reset_lines[0], 0, {NO, NO, NO, NO}},
    {0, 0, 2, 0, 40, Term_draw_text_item, reset_lines[1], 0, {NO, NO, NO, NO}},
    {0, 0, 4, 0, 40, Term_draw_text_item, reset_lines[2], 0, {NO, NO, NO, NO}},
    {0, 0, 6, 0, 40, Term_draw_text_item, reset_lines[3], 0, {NO, NO, NO, NO}},
    {0, 0, 8, 0, 40, Term_draw_text_item, reset_lines[4], 0, {NO, NO, NO, NO}},
    {0, 0, 10, 0, 40, Term_draw_text_item, reset_lines[5], 0, {NO, NO, NO, NO}},
};
void Reset_draw() {
  if (unit_type != 82 && !reset_sim_applied) {
    reset_sim_applied = true;
    reset_lines[1][0] = reset_lines[3][0] = reset_lines[4][0] = '\0';
    std::snprintf(reset_lines[2], sizeof reset_lines[2], "%s", "Reset Unit is not applicable in Sim 740");
  }
  Term_run_items();
  if (reset_lines[5][0]) return;
  // The first drawing after the choice just shows the message; the reset itself waits for the next
  // one, so the message can appear before the unit goes down.
  if (reset_first_request) {
    reset_first_request = false;
    return;
  }
  const int boot = reset_lines[1][0] ? 'B' : reset_lines[2][0] ? 'A' : reset_lines[4][0] ? 'F' : 0;
  Cancel_alt_mode();
  Request_hardware_reset(boot, 22);
}
void Reset_key() {
  if (unit_type != 82) return;
  static const struct {
    int key, line;
    const char* text;
  } rows[] = {{2, 1, "Resetting 740 into Boot mode..."},
              {3, 2, "Resetting 740 into App mode..."},
              {4, 3, "Resetting 740 normally..."},
              {129, 4, "Resetting 740 into Factory App mode..."}};
  for (const auto& r : rows) {
    if (alt_key != r.key) continue;
    for (int i = 1; i <= 5; ++i) reset_lines[i][0] = '\0';
    std::snprintf(reset_lines[r.line], sizeof reset_lines[r.line], "%s", r.text);
  }
}

// ---- Pages 12 and 13: Run Buffer and View Output ---------------------------------------------------
int32_t run_toprow = 1, run_leftcol = 1;
int32_t alt_view_toprow = 1, alt_view_leftcol = 1;
constexpr const char* RULE = "________________________________________";
Term_item run_items[] = {Label(0, 0, 10, "Run Buffer"),
                         Label(0, 19, 4, "Row:"),
                         Label(0, 31, 4, "Col:"),
                         Label(1, 0, 40, RULE),
                         {-1, 2, 0, 23, 5, Term_draw_number_item, &run_toprow, 5, {4, 4, 5, 4}},
                         {-2, 2, 0, 35, 5, Term_draw_number_item, &run_leftcol, 5, {4, 4, 4, 4}}};
Term_item view_items[] = {Label(0, 0, 11, "View Output"),
                          Label(0, 19, 4, "Row:"),
                          Label(0, 31, 4, "Col:"),
                          Label(1, 0, 40, RULE),
                          {-1, 2, 0, 23, 5, Term_draw_number_item, &alt_view_toprow, 5, {5, 5, 5, 5}},
                          {-2, 2, 0, 35, 5, Term_draw_number_item, &alt_view_leftcol, 5, {4, 4, 4, 4}}};

void Viewer_draw() {
  Term_run_items();
  const bool view = alts == 13;
  const char* text = view ? alt_view_buf : alt_run_buf;
  const int32_t top = view ? alt_view_toprow : run_toprow;
  const int32_t left = view ? alt_view_leftcol : run_leftcol;
  // Skips top - 1 lines. If the text has fewer, strchr gives null, the loop ends and nothing is
  // drawn below the heading.
  for (int32_t line = 1; line < top && text; ++line) {
    text = std::strchr(text, '\n');
    if (text) ++text;
  }
  for (int row = 2; row < 24 && text && *text; ++row) {
    const char* end = std::strchr(text, '\n');
    const int len = end ? int(end - text) : int(std::strlen(text));
    // Shows at most 40 characters from the left column on. A line of 50 with left 21 prints 50 -
    // 20 = 30; a line shorter than left leaves its row blank.
    if (len >= left) Term_line_printf(row, 0, "%.*s", len - (left - 1) < 40 ? len - (left - 1) : 40, text + left - 1);
    text = end ? end + 1 : nullptr;
  }
}

void Viewer_key() {
  const bool view = alts == 13;
  int32_t& row = view ? alt_view_toprow : run_toprow;
  int32_t& col = view ? alt_view_leftcol : run_leftcol;
  // The upper limit is the largest number that fits the five digit fields.
  auto clamp = [](int32_t v) { return v < 1 ? 1 : v > 99999 ? 99999 : v; };
  Term_page& pg = Term_pages[alts];
  auto to = [&](uint8_t item) { altf = pg.saved_cursor = item; };
  if (alt_key >= '0' && alt_key <= '9') {
    alt_val = (alt_val % 10000) * 10 + (alt_key - '0');
    ++alt_digits;
    // Positions count from 1, so a typed 0 is kept in the entry but does not move the view.
    if (alt_val > 0) (altf == 4 ? row : col) = alt_val;
    return;
  }
  bool handled = true;
  if (alt_key == 27) Term_page_key_map();
  else if (altf == 4) {
    switch (alt_key) {
      // 22 is the number of text rows below the two heading rows, so a page key moves by one full
      // view; for columns the step is the width of 40.
      case 17: row = clamp(row - 22); break;
      case 18: row = clamp(row + 22); break;
      case 23: case 28: row = clamp(row - 1); break;
      case 25: case 29: row = clamp(row + 1); break;
      // Left and right have no use for a row number, so they move to the column field, where up
      // and down lead back.
      case 22: case 24: to(5); break;
      case 21: break;
      default: handled = false;
    }
  } else {
    switch (alt_key) {
      case 17: col = clamp(col - 40); break;
      case 18: col = clamp(col + 40); break;
      case 22: case 28: col = clamp(col - 1); break;
      case 24: case 29: col = clamp(col + 1); break;
      case 23: case 25: to(4); break;
      case 21: break;
      default: handled = false;
    }
  }
  if (handled) alt_val = alt_digits = 0;
}
void Viewer_enter() {
  // Items 0 to 3 are labels, so a cursor on one of them moves to the row field.
  if (altf < 4) altf = Term_pages[alts].saved_cursor = 4;
}

// ---- Page 14: Commands --------------------------------------------------------------------------------
Term_item command_items[] = {
    Menu(-2, 0, 0, 23, "Generate simple alarms..."), Menu(-1, 1, 0, 23, "Generate complex alarms..."),
    Menu(-3, 2, 0, 23, "Delete flash cfg files..."), Menu(-4, 3, 0, 23, "Load script file..."),
    Menu(-5, 4, 0, 23, "Use USB write delay..."),   Menu(-6, 5, 0, 23, "Don't use USB write delay..."),
};
// -1 chooses an entry, 6 asks for a code, 7 asks for a quantity and 9 shows the result, for which
// alt_val holds one of the negative message codes or 0.
int32_t command_state = -1;

int Generate_alarms(int code, int quantity) {
  if (code == -2) {
    if (quantity > 50) return -8;
    for (int i = 0; i < quantity; ++i) {
      // Each round posts twice, with a last argument of 1 and then of 0, so the full 50 rounds
      // make 100 posts.
      Alarm_post(72, 0, 0, 0, 1);
      Alarm_post(72, 0, 0, 0, 0);
    }
    return -7;
  }
  if (!Db_getval(acfg_cursor)) return -3;
  if (quantity > 50) return -8;
  // Both settings of alarm record 1 are set to 0 for the run and written back afterwards. A return
  // added between here and the restoring lines would leave the configuration changed.
  const int32_t time_count = Db_getval(acfg_time_count, 1), trip = Db_getval(acfg_trip_timer, 1);
  Db_putval(0, acfg_time_count, 1);
  Db_putval(0, acfg_trip_timer, 1);
  const int n = Db_getval(acfg_lookup, 1);
  const int a = Db_getval(acfg_arg1, 1), b = Db_getval(acfg_arg2, 1), c = Db_getval(acfg_arg3, 1);
  const double setpoint = Db_getfval(acfg_setpoint, 1);
  for (int i = 0; i < quantity; ++i) {
    // The values lie on either side of the setpoint: for a setpoint of 70 each round checks 71 and
    // then 69.
    Alarm_check_value(n, a, b, c, setpoint + 1.0);
    Alarm_check_value(n, a, b, c, setpoint - 1.0);
  }
  Db_putval(time_count, acfg_time_count, 1);
  Db_putval(trip, acfg_trip_timer, 1);
  return -7;
}

void Commands_enter() { command_state = -1; }
void Commands_key() {
  const int code = command_items[altf].code;
  switch (command_state) {
    case -1:
      if (Term_page_key_map() || !Term_item_selected()) return;
      // The alarm generators ask for a quantity and no code; the other entries ask for the code
      // first.
      command_state = code == -1 || code == -2 ? 7 : 6;
      alt_val = 0;
      return;
    case 6:
    case 7:
      if (alt_key >= '0' && alt_key <= '9') {
        alt_val = (alt_val % 10000) * 10 + (alt_key - '0');
        return;
      }
      if (alt_key != 21) return;
      if (command_state == 6) {
        if (!Code_matches(alt_val, Db_commands_page_code())) alt_val = -1;
        else if (code == -3) {
          Sflash_delete_unsupported();
          // 0 matches none of the messages, so the result shows just the prompt to continue.
          alt_val = 0;
        } else {
          alt_val = 0;  // the USB write delay and script loading have nothing to do here
        }
      } else {
        alt_val = code == -1 || code == -2 ? Generate_alarms(code, alt_val) : -4;
      }
      command_state = 9;
      return;
    case 9:
      if (alt_key == 21) command_state = -1;
      return;
  }
}

void Commands_draw() {
  Term_run_items();
  if (command_state == -1) return;
  const Term_item& it = command_items[altf];
  Term_line_printf(it.row, it.column - 2, "->%s", static_cast<const char*>(it.text));
  if (command_state == 9) {
    const char* message = alt_val == -1   ? "Not authorized!"
                          : alt_val == -3 ? "No complex alarms configured!"
                          : alt_val == -4 ? "Unknown command!"
                          : alt_val == -7 ? "Alarm generatation completed!"
                          : alt_val == -8 ? "Not done - only do 50 at a time!"
                                          : nullptr;
    if (message) Term_line_printf(13, 0, "%s", message);
    Term_line_printf(14, 0, "%s", "\aHHit enter to continue...\a");
  } else {
    Term_line_printf(13, 0, command_state == 7 ? "Enter quantity: \aH%5d\a" : "Enter authorization code: \aH%5d\a",
                     int(alt_val));
  }
}

// Takes the size from the array itself, so the page table stays right when items are added, up to
// the 255 that item_count can hold.
template <int N>
constexpr uint8_t Count(Term_item (&)[N]) {
  return uint8_t(N);
}

bool Link_all() {
  Link_menu(main_items, 0);
  // Item 0 of this page is the "Watch:" label, so the ring starts at item 1.
  Link_menu(watch_option_items, 1);
  Link_menu(clear_items, 0);
  Link_menu(command_items, 0);
  return true;
}
// Runs the linking during static initialization. It must stand below the item arrays, because
// objects in one source file are initialized in order and a later initialization would overwrite
// the neighbours.
const bool linked = Link_all();
}  // namespace

// The position in the table is the page number that item codes and alts refer to, so rows must not
// be reordered. The second value is the starting cursor: 1 or 4 where labels come first.
Term_page Term_pages[TERM_PAGE_COUNT] = {
    {},
    {Count(main_items), 0, main_items, Draw_items_only, Main_key, nullptr, nullptr, nullptr},
    {Count(browse_items), 0, browse_items, Param_draw, Param_key, nullptr, Setup_param_items, nullptr},
    {Count(browse_list_items), 0, browse_list_items, Param_list_draw, Param_key, nullptr, nullptr, nullptr},
    {Count(watch_items), 0, watch_items, Param_draw, Param_key, nullptr, Setup_param_items, nullptr},
    {Count(watch_list_items), 0, watch_list_items, Param_list_draw, Param_key, nullptr, nullptr, nullptr},
    {Count(screen_items), 0, screen_items, Screen_draw, Screen_key, nullptr, Screen_enter, nullptr},
    {Count(screen_list_items), 0, screen_list_items, Screen_list_draw, Screen_list_key, nullptr, nullptr, nullptr},
    {Count(watch_option_items), 1, watch_option_items, Draw_items_only, Watch_key, nullptr, Watch_enter, nullptr},
    {Count(charset_items), 1, charset_items, Charset_draw, Charset_key, nullptr, Charset_enter, nullptr},
    {Count(clear_items), 0, clear_items, Clear_draw, Clear_key, nullptr, Clear_enter, nullptr},
    {Count(reset_items), 0, reset_items, Reset_draw, Reset_key, nullptr, nullptr, nullptr},
    {Count(run_items), 4, run_items, Viewer_draw, Viewer_key, nullptr, Viewer_enter, nullptr},
    {Count(view_items), 4, view_items, Viewer_draw, Viewer_key, nullptr, Viewer_enter, nullptr},
    {Count(command_items), 0, command_items, Commands_draw, Commands_key, nullptr, Commands_enter, nullptr},
};
