// Internals of the service terminal shared by its engine and its pages.
#pragma once
#include <cstdint>

// One selectable or drawn element of a page.
struct Term_item {
  int8_t code;        // > 0 the page enter opens; <= 0 an action number of the page's key callback
  uint8_t kind;       // 0 label (never selected), 1 menu entry, 2 input field
  uint8_t row, column, width;
  void (*draw)(uint8_t page, uint8_t item);  // null: drawn by the page itself
  const void* text;   // the item's text, or the int32_t it shows or edits
  uint32_t digits;    // field width of a number item
  uint8_t neighbours[4];  // items reached by left, up, right, down; 0xFF none
};

struct Term_page {
  uint8_t item_count;
  uint8_t saved_cursor;
  Term_item* items;
  void (*draw)();
  void (*key)();
  void (*pointer_key)();
  void (*enter)();
  void (*leave)();
};

inline constexpr int TERM_PAGE_COUNT = 15;
extern Term_page Term_pages[TERM_PAGE_COUNT];  // TERM-PAGES.cpp; record 0 unused

// Terminal state.
extern uint8_t alts, prior_alts, altf;
extern int32_t alt_val, alt_digits;
extern uint8_t alt_ed;
extern int32_t alt_loc, alt_pgamt;
extern uint8_t alt_key;        // the panel key being handled
extern int32_t alt_browse_pnum, alt_browse_snum, alt_watch_pnum;
extern int32_t alt_browse_snum_row;  // the screen browser's key line: 0, or 23 when the screen uses row 0

// Draws formatted text at (row 0..23, column 0..39); "\a" escapes: "\aH" highlight, "\a1".."\a5"
// coloured run in a box, "\aB" box of colour 0, "\aU" underline, "\aI"/"\ai" icon; the next "\a"
// closes. A format of exactly "%s" passes its text through uncopied; any other expands into 2,000
// characters.
void Term_line_printf(int row, int column, const char* format, ...);
// Copies length bytes of text with NUL, BEL and LF shown as boxed 0, a, n; answers the length.
int Term_show_controls(char* out, int out_size, const char* text, int length);

void Term_draw_text_item(uint8_t page, uint8_t item);
void Term_draw_number_item(uint8_t page, uint8_t item);
void Term_draw_pnum_item(uint8_t page, uint8_t item);
void Term_draw_screen_item(uint8_t page, uint8_t item);
void Term_run_items();
void Term_select_page(int page);
bool Term_page_key_map();
bool Term_item_selected();
bool Term_edit_key(int key, char* text, const char* charset, char fill);
void Set_watch_option(int option);
// Leaves the terminal with its menu reset and restarts the operator screens.
void Cancel_alt_mode();
// The codes of the hidden alt sequences, from the site secret: today's five-digit code and the
// fixed codes 1 and 2; -1 when no secret is configured (then no sequence opens the terminal).
int Term_daily_code();
int Term_fixed_code(int which);
// The console line that says no secret is configured, so the codes do not work.
void Term_no_secret_notice();
// Checks of a code typed at the terminal (its entry codes, the clear and command codes) go under
// the log-in limits of the XML interface as the client Term_client: whether one may be checked
// now (a refused one is answered as wrong, unlooked), and the outcome of one that was.
inline constexpr const char* Term_client = "panel";
bool Term_code_allowed();
void Term_code_result(bool matched);

// A parameter's dimensions as the browser places them (groups, rows, columns).
struct Browse_dim {
  bool exists = false;
  int kind = 0;      // dimension kind
  int count = 1;
  int def_dim = -1;  // the definition's dimension (0..2), or 3 for the byte dimension of an array
};
void Browse_place(int pnum, Browse_dim out[3]);
// The current index of a placed dimension in an index array.
int32_t& Browse_index(int32_t* dims, const Browse_dim& p);

// The screen key (group * 10000 + number) one screen before (step -1) or after (step 1) `key`,
// wrapping; by_group: on to the first screen of the next group, or back to the last screen of the
// previous group (its first when group_first).
int Step_screen(int key, int step, bool by_group, bool group_first);
// The screen list from the screen with `key` into out (at most size - 1 characters and a NUL), at
// most max_lines lines. cursor -1: the session listing, with a dated heading, starting at the next
// screen when none has the key; otherwise the terminal's list page, headed by the highlighted key
// and the start screen's counts, link, entry and exit functions (only the key when no screen has
// it). Answers the length.
int Format_screen_list(char* out, int cursor, int key, int max_lines, int size);

// ---- The browser's built-in views (numbers 1..BROWSE_VIEWS) ----
inline constexpr int BROWSE_VIEWS = 21;
// Browse dimension kinds beside the database's own (their counts: Browse_kind_count).
enum : int {
  BK_PKGRP = 230, BK_PKROW, BK_PKCOL, BK_DBDIM, BK_MILLE, BK_HPAGE, BK_STACK, BK_QUEUE, BK_FMASK, BK_FILE, BK_CENTU,
  BK_ACT, BK_FBLOC
};
// View types: a value kind of the grid, or a view function giving one element's text (BV_ELEMENT) or
// the whole view (BV_WHOLE).
enum : uint8_t { BV_BYTES = 0, BV_INT = 4, BV_ELEMENT = 123, BV_WHOLE = 124 };
struct Browse_list_entry {
  void (*view)(int group, int row, int column);  // writes View_text_buffer
  const char* name;
  char side[3][16];
  char heading[42];
  uint8_t type, size, ndims, width;
  int kind[3];       // kinds of groups, rows, columns (0 none)
  uint8_t step[3];   // paging steps returned for cursor fields 1..3
};
extern Browse_list_entry Browse_list[BROWSE_VIEWS + 1];  // entry 0 and 6 unused
inline constexpr size_t VIEW_TEXT_SIZE = 4096;
extern char View_text_buffer[VIEW_TEXT_SIZE];
extern bool View_stop_flag;  // set by an element view past its last item
int Browse_kind_count(int kind);
const char* Browse_kind_name(int kind);
// Rewrites the live texts of a view (task counts, the file mask's names, the image addresses).
void Refresh_browse_texts(int view, const int32_t* dims);
// Renders view `view` as Dump_db_param renders a parameter; answers the paging step.
int Dump_browse_view(char* out, int cursor, const char* label, int view, int max_lines, int width, int size,
                     int32_t* dims);

// ---- The memory peek of view 1 ----
inline constexpr int PEEK_FORMATS = 10;
inline constexpr int PEEK_MAX_VARS = 1000;
inline constexpr uint32_t PEEK_VARS_BASE = 0x00400000;  // peek address of the first named variable
enum : uint8_t { PF_BYTE, PF_CHAR, PF_SBYTE, PF_WORD, PF_SWORD, PF_FLOAT2, PF_FLOAT4, PF_DWORD, PF_INT, PF_POINTER };
struct Peek_format_rec {
  const char* name;
  uint8_t base_kind, size, width;
};
extern const Peek_format_rec Peek_format[PEEK_FORMATS];
// The peek settings of view 1: the heading is the variable's name, "*name" once its layout was
// changed by hand, or empty for a raw address; kind[f]/count[f] of the group, row and column count
// fields (kind 0: the field has no dimension).
struct Peek_settings {
  char heading[42];
  uint32_t start;
  uint8_t format;
  uint8_t ndims;
  int kind[3];
  uint16_t count[3] = {1, 1, 1};
};
extern Peek_settings Peek;
extern int16_t bo_index;  // selected variable, -1 until the tables are set up
extern uint16_t bo_len, bo_firstname;
// Sets up the variable orders and selects the first variable by name (first call only).
void Init_browse_tables();
// Sets peek field 4..9 (counts, start address, format, variable); false when refused.
bool Browse_param_set_field(int field, int32_t value);
// Reads size bytes at a peek address; false when any byte lies outside the image and the variables.
// Bytes of a secret parameter's stored values read as 0 and set *secret (when given).
bool Peek_read(uint32_t addr, uint32_t size, uint8_t* out, bool* secret = nullptr);
bool Peek_in_range(uint32_t addr, uint32_t size);
int Peek_var_count();
const char* Peek_var_name(int i);
uint32_t Peek_var_address(int i);
// Keeps the shown variable's index of field 1..3 for its next selection (and in both index arrays).
void Peek_remember_index(int field);
// The variable item 9's key chooses (-1: the key does nothing).
int Peek_step_variable(int key);
// The variable at the highest address not above the start (down) or the lowest not below it.
int Peek_variable_near(bool down);
void Browse_set_kind_count(int kind, int count);
// Makes the items of the Browse or Watch page selectable where they mean something.
void Setup_param_items();
