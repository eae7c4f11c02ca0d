// Configuration-screen request context: what a web client's screen request names (screen table,
// list line, object) turned into the list context the screens' menu-line predicates and formatters
// read, the screen table chosen for the object, and the parameter-group lists of networked
// controllers.
//
// Threading: the state is the request context's; main thread, one request at a time.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include <type_traits>

#include "Database/AUDIT.h"
#include "Database/DB74-DEF.h"
#include "Mmi/MMI-CALTOKENS.h"

struct Xml_slots;

// ---- Screen-table identities (xml/XSCR-TABLES.cpp) ------------------------------------------------
// The configuration screens this context compares a request's tableaddress with or chooses for an
// object. Each has a handle (an opaque unsigned number handed to clients) for its plain variant and
// one for its configuration variant (the same handle when the screen has one form only; 0 when it
// has no configuration variant).
enum Scr_screen : uint8_t {
  SCR_GROUP_SELECT,   // group selection (lines: networked controllers and the four point kinds)
  SCR_DEVICE,         // devices
  SCR_DEVICE_USER,    // devices, user view
  SCR_ALARM_ROUTE,    // alarm routing
  SCR_COND_2,         // condenser of fan style 2
  SCR_COND_3,         // condenser of fan style 3
  SCR_COND,           // condenser of any other style
  SCR_RACK_SINGLE,    // rack of a single suction group
  SCR_PACK_CTRL,      // networked pack controller
  SCR_RACK,           // rack
  SCR_CIRCUIT,        // circuit
  SCR_CASE_CTRL,      // circuit of networked case controllers
  SCR_HVAC,           // HVAC unit
  SCR_HVAC_NET,       // networked HVAC unit
  SCR_LEAK,           // leak detector
  SCR_LEAK_ZONED,     // zoned leak detector
  SCR_MISC_INPUT,     // miscellaneous digital input
  SCR_MISC_RELAY,     // miscellaneous relay
  SCR_MISC_SENSOR,    // miscellaneous sensor
  SCR_MISC_VAR_OUT,   // miscellaneous variable output
  SCR_DRIVE,          // drive
  SCR_COUNT
};
// Handle of a screen's plain (config 0) or configuration (config non-zero) variant; 0 for an
// unknown screen.
uint32_t Scr_handle(int screen, int config);
// The screen and variant a handle names: false when no screen of the table has it.
bool Scr_of_handle(uint32_t handle, int* screen, int* config);
// Lines of the selection screens that list board points rather than networked controllers: a
// request for one of them carries no group list.
bool Scr_fixed_line(uint32_t table, int line);
// The field of the alarm screens whose status 2 reads as kind 7, code 7.
constexpr uint32_t Scr_alarm_state_field = 7000;

// ---- Screen request state (xml/XSCR-CONTEXT.cpp) --------------------------------------------------
constexpr int Scr_group_lines = 18;  // 16 groups, the extra line and the user-view group
constexpr int Scr_group_name_size = 31;
struct Xml_screen_state_rec {
  // The list context, one 1-based index per dimension kind (read with DIMLIST); besides the
  // objects it holds NTYPE (point kind of the list, 0..16, 0xFF none), BPIDX (1-based point of
  // the line), CSCFG (configuration type of the screen), DFILE (device slot of a networked meter)
  // and ZONE (the zoned leak detector flag).
  Dimlist dim;
  int32_t list_cursor;   // 0-based line of the group list
  uint8_t group_mode;    // 1 while the list is a group list of a networked controller
  int32_t list_count;    // lines of the group list, 0 none
  uint8_t table_chosen;  // the request chose a screen for its object
  uint8_t user_view;     // the request came from the devices screen's user view
  uint8_t group_number;  // parameter group (1-based) under the cursor
  uint32_t chosen_table; // handle of the screen to show (valid while table_chosen is set)
  char group_name[Scr_group_lines][Scr_group_name_size];
};
static_assert(sizeof(Dimlist) == 920, "the list context is 920 bytes");
extern Xml_screen_state_rec Xml_screen_state;

// Xml_clear_screen_state (declared with the handlers) sets the list context's 920 bytes to zero.

// CSCFG := configuretype (old_cfgtype when that is 0xFF) through Code_ff_to_20, then the list
// context of the request, then, when useparent is set, the parent list context.
void Xml_read_configuretype(Xml_slots* slots);
// The list context of a request: object indexes from its line, NTYPE, the chosen screen and the
// group list with its cursor. An unknown field kind (combo) leaves the objects as they were.
void Xml_set_list_context(Xml_slots* slots);
// The list context of a sub-screen from the line of its parent list (parentpnum and its numbers).
void Xml_load_parent_list(Xml_slots* slots);

int Code_20_to_ff(int code);  // 20 -> 0xFF, others unchanged
int Code_ff_to_20(int code);  // 0xFF -> 20, others unchanged
// Field kind the web client edits a tab's lines with, by the tab type; on the group-selection
// screen the selection types 1..4, 8 and 18 give 3 and set CSCFG to 2.
int Screen_field_kind(int type, uint32_t table);
// Status of a screen field: on the alarm screens' state field a status of 2 reads as kind 7 and
// code 7; any other field keeps its status as code (kind unchanged).
void Screen_status_fix(uint32_t field, int status, int* kind, int* code);
// Alarm output channel (1..21) of line i of the alarm-routing list.
int Route_line_channel(int line);

// ---- Parameter groups of networked controllers -------------------------------------------------------
// Groups counted for a slot: 1..total, except that the 16th group of a slot with 16 groups counts
// only in user view. A group whose data word shares a bit with the mask is hidden.
// The mask of the group lists the screens show (and of the group names their audit records carry).
constexpr uint16_t Dev_group_hidden_mask = 0x0001;
//
// The n-th (1-based) visible group's number (1..16) of slot 0..9; 0 when there is none.
int Dev_group_number(int slot, int n, uint16_t mask);
// Name of line `line` (0-based) of a group list of the controller that pnum refers to at the list
// context: in group mode the group of line + 1 ("err2": the element is empty; "err3": the
// controller has no device slot); other lines (outside group mode, or past the groups): phrase 402
// in user view, phrase 3510 for rfgn_addr, rfgn_pack, hvgn_addr, rfgn_drive, else "err1". out
// holds Scr_group_name_size bytes.
void Dev_list_parm_name(char* out, int pnum, uint16_t mask, int line);
// Fills the first `count` group names, the controller reference taken by the field kind (2, 3,
// 26..28 rfgn_pack; 4, 5 rfgn_addr; 6 hvgn_addr; 9 emgn_addr or emon_addr by emon_is_an_emon;
// 12 pnum; 24 rfgn_drive); other kinds leave the names.
void Dev_group_names(int pnum, int count, uint16_t mask, int kind);
// Lines of the group list of slot 0..9: its visible groups plus one; fills the names.
int Dev_group_count(int pnum, int slot, uint16_t mask, int kind);
// Keeps the cursor below the list count (wrapping to 0), resets a group number outside 1..4 to 1
// and, in group mode, selects the group under the cursor.
void Dev_group_cursor(int pnum);
// Group list of the controller pnum refers to at the list context: built (group mode set, names
// filled) for a controller whose slot is a pack controller or whose subcategory lacks bit 1; 0
// lines for the group-selection screen itself and for a controller without a slot.
int Dev_group_list(int pnum, const int32_t* dim, uint32_t table, int configure, int kind, int nodetype);

// =====================================================================================================
// Web configuration screens: the stored screens, the list builder and its function tables
// (xml/screens/XSCR-*.cpp)
// =====================================================================================================
// A screen is a tab group (Menu_group); each tab shows a list table (Menu_table) or a nested tab
// group. A list table is either a run of menu lines (Menu_line) or a special list whose lines a
// builder makes from the live configuration. The catalogue of every group and table is constant
// data (xml/screens/XSCR-CATALOGUE.cpp and the line files it includes); XSCR-CHECK.cpp checks at
// start (and a test checks) that every line names phrases, option lists, parameters and functions
// that exist.
//
// Functions are named in the stored rows by code, one code space per kind, each code bound to its
// function in one table (xml/screens/XSCR-FUNCS.cpp). The codes, the functions' declarations and
// the tables all come from one list, xml/screens/XSCR-FUNCS.inc, so every code has its function. To
// add a function: append its row to its kind in the list (codes are never reused), define it in its
// screen file, and name the code in the rows that use it.
//
// Special lists: a table whose lines pointer is null is a special list of type count (500..622).
// The special-list registry (special_rows in XSCR-FUNCS.cpp) binds each type to its builder (an
// Scr_special_fn) and an argument; a type whose builder is null answers the "no data" line. To
// build one: write the builder, put it into the type's rows of the registry (a builder may serve
// several types and tell them apart by table->count), and add each line with Add_menu_line with
// its enter function code, so write_list finds the line again when the client writes it.
//
// Handles: write_list accepts a write only for a line the named tab builds for the request's
// selection context with the same pnum, bnum, over and enter function; the built line supplies the
// value type, token, width, option list and limits, the request only the value.
//
// Threading: everything here runs inside one XML request (main thread, one request at a time); the
// line and choice buffers, the page and the outcome globals are process-wide.

struct Line_record;
struct Phrase_list_item;
struct Menu_table;

constexpr int Scr_tabs_max = 10;        // tabs of a group
constexpr int Scr_lines_max = 401;      // lines of one built list
constexpr int Scr_lines_written_max = 400;  // lines a special list's builder writes at most
constexpr int Scr_rows_max = 1024;      // rows of one stored table (rows repeated per object: the
                                        // lines shown stop at Scr_lines_max)
constexpr int Scr_items_max = 100;      // choice lists of one built list
constexpr int Scr_choices_max = 800;    // choices of one choice list
constexpr int Scr_page_entries = 100;   // entries of a special list per page

// ---- Function kinds ---------------------------------------------------------------------------------
// Show-if test (also a table's enable check): (line) -> non-zero to show the line. The record has
// been zeroed and holds only pnum, bnum, over, width, token, unit_kind, authtype and context; a test
// reads nothing else and changes nothing, except the two that set one context index (named
// where they are defined). A read that fails counts as 0. Tests never report errors.
using Scr_show_fn = uint8_t (*)(Line_record* line);
// Label function: (line) with dom = the row's label phrase -> writes the label into format_text.
// Value function: (line) -> loads ival / fval / format_text, type, min, max, units (an empty
// format_text afterwards makes the builder format the value by its token).
// Enter function: (line filled by write_list: pnum, bnum, over, token, type, width, ival, dom, fval,
// units, format_text and value = the sent text, context, out) -> writes the value through the
// screens' stores (Scr_put family) and reports through the line's outcome (Line_set_result,
// Line_set_notice, Line_set_note).
using Scr_line_fn = void (*)(Line_record* line);
// Choice-list function: (line, item) -> fills count, first, mapped, values and texts of the item.
using Scr_choice_fn = void (*)(Line_record* line, Phrase_list_item* item);
// Build hook: (screen context) -> prepares the work list before the lines are built (and before an
// enter function runs).
using Scr_hook_fn = void (*)(int32_t* context);
// Special list builder: (table, screen context, lines, argument of its registry row, a, b) -> the
// number of lines written into lines[0..n-1] (never more than Scr_lines_max), each with
// Add_menu_line and the context stored in it. 0 makes the builder show the "no data" line. A list
// of more than Scr_page_entries entries builds one page (Scr_entry_on_page) and sets the page count.
using Scr_special_fn = int (*)(const Menu_table* table, int32_t* context, Line_record* lines, int32_t arg, int a,
                               int b);

// Codes of the show-if tests and enable checks (0: always shown).
enum Scr_show_code : uint16_t {
  SI_NONE = 0,
#define SCR_SHOW(fn) SI_##fn,
#define SCR_SHOW_AS(code, fn) SI_##code,
#include "xml/screens/XSCR-FUNCS.inc"
  SI_COUNT
};
// Codes of the label functions (0: the label phrase's text).
enum Scr_label_code : uint16_t {
  LB_NONE = 0,
#define SCR_LABEL(fn) LB_##fn,
#include "xml/screens/XSCR-FUNCS.inc"
  LB_COUNT
};
// Codes of the value functions (0: the line shows no value).
enum Scr_value_code : uint16_t {
  VF_NONE = 0,
#define SCR_VALUE(fn) VF_##fn,
#include "xml/screens/XSCR-FUNCS.inc"
  VF_COUNT
};
// Codes of the enter functions (0: none). The code is the handle read_list sends as ef and
// write_list takes back as enterfunc.
enum Scr_enter_code : uint16_t {
  EF_NONE = 0,
#define SCR_ENTER(fn) EF_##fn,
#include "xml/screens/XSCR-FUNCS.inc"
  EF_COUNT
};
// Codes of the choice-list functions (0: the line's option list, or none for token 5).
enum Scr_choice_code : uint16_t {
  IT_NONE = 0,
#define SCR_CHOICE(fn) IT_##fn,
#include "xml/screens/XSCR-FUNCS.inc"
  IT_COUNT
};
// Codes of the build hooks (0: none).
enum Scr_hook_code : uint16_t {
  HK_NONE = 0,
#define SCR_HOOK(fn) HK_##fn,
#include "xml/screens/XSCR-FUNCS.inc"
  HK_COUNT
};
// The functions of the codes, declared from the same list.
#define SCR_SHOW(fn) uint8_t fn(Line_record* line);
#define SCR_LABEL(fn) void fn(Line_record* line);
#define SCR_VALUE(fn) void fn(Line_record* line);
#define SCR_ENTER(fn) void fn(Line_record* line);
#define SCR_CHOICE(fn) void fn(Line_record* line, Phrase_list_item* item);
#define SCR_HOOK(fn) void fn(int32_t* context);
#define SCR_BUILDER(fn) int fn(const Menu_table* table, int32_t* context, Line_record* lines, int32_t arg, int a, int b);
#include "xml/screens/XSCR-FUNCS.inc"
// The function of a code, or null (code 0, a code outside its kind, or not bound). Names are the
// function names ("" for none); the start check and the tests print them.
Scr_show_fn Scr_show_function(unsigned code);
Scr_line_fn Scr_label_function(unsigned code);
Scr_line_fn Scr_value_function(unsigned code);
Scr_line_fn Scr_enter_function(unsigned code);
Scr_choice_fn Scr_choice_function(unsigned code);
Scr_hook_fn Scr_hook_function(unsigned code);
const char* Scr_function_name(int kind, unsigned code);  // kind: 0 show, 1 label, 2 value, 3 enter, 4 choice, 5 hook
int Scr_function_count(int kind);                          // codes of the kind, 0 included

// ---- Stored form -----------------------------------------------------------------------------------
// One line of a screen. Row order of the line files: label_phrase, width, token, unit_kind,
// list_code, pnum, bnum, over, show_if, label_fn, value_fn, put_fn, item_fn, indent, editable,
// refresh, authtype.
struct Menu_line {
  int16_t label_phrase;   // phrase of the label (0 when a label function writes it)
  uint8_t width;          // field width; token 9: date/time format; token 11: bits shown
  uint8_t token;          // value type: 0 none/text, 4 list, 5 computed list, 6 integer, 7 decimal,
                          // 8 board point, 9 time or date, 10 time offset, 11 bit letters,
                          // 12 masked number, 13 date and time setting
  uint8_t unit_kind;      // unit after the value: 0 none, else an item of option list 4499
  uint16_t list_code;     // option list of a token 4 line (0: the parameter's own), letters phrase of
                          // token 11, or 0
  uint16_t pnum;          // database parameter (0: none)
  uint16_t bnum;          // first element index (0: none)
  uint16_t over;          // last element index (0: none); the item number of repeated rows
  uint16_t show_if;       // Scr_show_code
  uint16_t label_fn;      // Scr_label_code
  uint16_t value_fn;      // Scr_value_code
  uint16_t put_fn;        // Scr_enter_code
  uint16_t item_fn;       // Scr_choice_code
  uint8_t indent;         // 0..4
  uint8_t editable;       // 1 when the client may edit the value
  uint8_t refresh;        // bits handed to the client unchanged
  uint32_t authtype;      // authorization-type bits; bit 31: the client confirms a change first
};
// Items of the units list (LIS_UNITS) a line's unit_kind names.
constexpr uint8_t Unit_psi = 1, Unit_temp = 3, Unit_percent = 5, Unit_ppm = 6, Unit_kw = 9, Unit_kwh = 10,
                  Unit_temp_diff = 15, Unit_minutes = 17, Unit_hours = 18, Unit_seconds = 19;
// The width of a token 9 line whose value is a time of day (hours x 100 + minutes): the date/time
// layout of a time ("06:30", or "06:30 PM" on the 12-hour clock). Width 0 is no layout and shows
// nothing.
constexpr uint8_t Scr_time_of_day = 8;
// A table of lines written as the rows it adds (Rows: a lambda called with `add`), where a block of
// rows that repeats for a range of element indexes is written once, in a loop over the index.
// Scr_build_lines<Rows>() runs the rows twice at compile time: once to count the lines and once to fill
// an array of exactly that many.
struct Scr_line_count {
  size_t n = 0;
  constexpr void operator()(const Menu_line&) { ++n; }
};
template <size_t N>
struct Scr_line_fill {
  std::array<Menu_line, N> lines{};
  size_t n = 0;
  constexpr void operator()(const Menu_line& line) { lines[n++] = line; }
};
template <class Rows>
constexpr auto Scr_build_lines() {
  constexpr size_t count = [] {
    Scr_line_count c;
    Rows{}(c);
    return c.n;
  }();
  Scr_line_fill<count> f;
  Rows{}(f);
  return f.lines;
}
// One list table. lines null: a special list of type count (500..622).
struct Menu_table {
  uint16_t count;
  uint8_t flag;
  uint8_t editable;       // reported by read_table
  uint32_t authtype;      // bits that guard the screen, reported by read_table
  const Menu_line* lines;
  uint16_t parent;        // group id, 0 none
  uint32_t code;          // small code of the screen (read by nobody)
  uint16_t build_hook;    // Scr_hook_code
  uint16_t enable_check;  // Scr_show_code
  uint8_t combo;          // object selector kind the client shows above the screen
  uint8_t label_width;    // least width kept for the label in the line text (20..69)
};
// One tab group: per tab a table or (when the table is 0) a nested group, its title phrase and its
// selection kind. count may be smaller than the tabs filled in: the tabs behind it are reached only
// by the code that knows them.
struct Menu_group {
  uint32_t count;
  uint16_t tables[Scr_tabs_max];   // table id, 0 none
  uint16_t groups[Scr_tabs_max];   // group id, 0 none
  uint16_t titles[Scr_tabs_max];   // phrase
  uint8_t kinds[Scr_tabs_max];
};
// The catalogue: groups 1..Scr_group_count and tables 1..Scr_table_count (entry 0 of each array is
// empty). Ids are those of xml/screens/XSCR-IDS.h.
extern const Menu_group* const Scr_groups;
extern const Menu_table* const Scr_tables;
extern const int Scr_group_count;
extern const int Scr_table_count;
// Rows the catalogue file fills (the start check compares them with the counts above).
extern const int Scr_group_rows;
extern const int Scr_table_rows;
// Handles handed to clients: an opaque decimal number naming a group (read_table, read_list,
// write_list, lta) or a table (read_list of a table reached only by address). 0 for an id out of
// range; the reverse answers 0 for a handle that names none.
uint32_t Scr_group_handle(int group);
uint32_t Scr_table_handle(int table);
int Scr_group_of_handle(uint32_t handle);
int Scr_table_of_handle(uint32_t handle);
// Id of a table or group of the catalogue (0 for a pointer outside it).
int Scr_table_id(const Menu_table* table);
// The root group of a table_name keyword id, 0 when the keyword names no screen.
int Scr_root_of_keyword(int keyword);

// ---- Built lines ------------------------------------------------------------------------------------
// What the write of one line answers; write_list builds its reply from it. result: 0 written, else
// a database result code, the enter function's own code, or Scr_result_in_use; notice: 0 none, 1..6
// the kinds of message the reply carries (message: its text, in the reply language); display_lang:
// -1, or the language the reply announces (set_disp_lang); note: a line the write's audit record
// carries besides the change (the notice of a command line).
struct Line_outcome {
  int32_t result = 0;
  int32_t notice = 0;
  char message[200] = "";
  int32_t display_lang = -1;
  char note[80] = "";
};
struct Line_record {
  int32_t min;            // lower limit; INT32_MIN none
  int32_t max;            // upper limit; INT32_MAX none
  int32_t ival;
  double fval;            // in display units
  uint8_t width;
  uint16_t dom;           // option list; the label phrase while the label function runs
  uint16_t pnum, bnum, over;
  uint16_t type;          // 0 text, 256 integer, 512/513 decimal (1 place), 514..516 (2..4 places)
  uint8_t token;
  uint16_t label_phrase;
  uint16_t item_first;    // first value of the line's choice list
  uint16_t item_index;    // index of the line's choice list in the reply
  uint8_t unit_kind, ind, eda, refresh, old;
  char units[21];
  char format_text[51];   // written by label and value functions and Format_line_value
  char value[51];         // the value as shown
  char name[51];          // indentation and label
  char line_text[72];     // label and value fitted into 71 characters
  char msgtitle[53];
  int32_t* context;       // the request's selection context (a Dimlist)
  Line_outcome* out;      // while write_list writes the line: what the write answers (else null)
  uint32_t authtype;
  uint16_t put_fn;        // Scr_enter_code
  uint16_t item_fn;       // Scr_choice_code
};
struct Phrase_list_item {
  uint16_t reserved;
  uint16_t count;         // at most Scr_choices_max
  uint16_t first;
  uint16_t line;          // index of the line it belongs to
  uint8_t mapped;         // 0: item k is value first + k; 1: item k is values[first + k]
  int16_t values[Scr_choices_max];
  char texts[Scr_choices_max][62];
};
// The process-wide buffers read_list builds into (cleared before each build).
extern Line_record Scr_lines[Scr_lines_max];
extern Phrase_list_item Scr_items[Scr_items_max];

// ---- List builder (xml/screens/XSCR-ENGINE.cpp) -------------------------------------------------------
// Builds the lines of a table for the selection context ctx into lines (Scr_lines_max records):
// the build hook, the enable check, then the rows (show-if, label, value, Format_line_value,
// Pad_line_value) or the special list. Always at least one line: the "No data (or not authorized)"
// line stands for an empty result. a, b: the line range of the device parameter lists (-1, -1: all);
// flag: 1 for a web build.
int Build_menu_lines(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b, int flag);
// The rows of an ordinary table built as Build_menu_lines builds them (show-if, label, value,
// Format_line_value, Pad_line_value), without the table's build hook and enable check; the "no
// data" line when no row is shown (and for a special table). At least one line.
int Build_sub_table_lines(const Menu_table* table, int32_t* ctx, Line_record* lines);
// Appends one line record at lines[index] (the special builders' one way to add a line).
void Add_menu_line(Line_record* lines, int index, const Menu_table* table, const char* label, const char* value,
                   const char* title, uint16_t put_fn, uint16_t item_fn, uint16_t list_code, uint16_t item_first,
                   uint8_t token, uint16_t pnum, uint16_t bnum, uint16_t over, uint8_t eda, uint8_t refresh,
                   int32_t ival, double fval, int32_t min, int32_t max, uint8_t indent, int32_t* ctx,
                   uint8_t unit_kind, uint32_t authtype);
// Formats the line's value into format_text by its token (types outside 4..12 leave it unchanged).
void Format_line_value(Line_record* line);
// 1 and the option list's item for ival in format_text; 0 (unchanged) when code is no list or ival
// lies outside it.
int Line_list_phrase(Line_record* line, unsigned list_code);
// Line text of label and value (an empty editable text value shows a row of '_').
void Pad_line_value(const Menu_table* table, Line_record* line);
// The indentation of a level: "", 2, 4, 6 or 7 blanks, "xx " for any other level. out: 8 bytes.
char* Line_indent_text(char* out, int level);
// The choice lists of the token 4 and 5 lines (at most Scr_items_max); each item's line index set.
int Build_phrase_list_items(int count, Line_record* lines, int32_t* ctx, Phrase_list_item* items);
// The special list of a table (registry of XSCR-FUNCS.cpp); 0 for a type without a builder.
int Build_special_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b);
// The page a special list builds (0-based; set by read_list from page) and the pages the last build
// found (0: one page). A builder asks for each entry whether it is on the page; total is the number
// of entries of the list.
extern int Scr_build_page;
extern int Scr_page_count;
bool Scr_entry_on_page(int entry, int total);
// Alarm-log entries of a kind, walked from the newest: mode 255 acknowledged, cleared and reset;
// 254 acknowledged and active or not reset; any other mode not acknowledged.
int Count_alarm_log_entries(int mode);
// Writes a change into a line through its enter function and records the notice lines and the
// change line (value, " -> ", the new value; empty for the password and rights lines).
struct Put_data_request {
  int32_t spare;
  int32_t ival;
  double fval;
  char text[51];
  char notice[4][51];
};
void Put_data(Line_record* line, const Put_data_request* change);
// The line rights test: may a user of access level row `row` change a line of authtype? Row 7 and
// -1 never; authtype 0 always; else when it shares a bit (bit 31 dropped when others are set) with
// the row's rights mask.
bool Line_rights_allow(int row, uint32_t authtype);

// ---- The write door of the screens (xml/screens/XSCR-WRITE.cpp) ---------------------------------------
// Every value a screen writes goes through the write door (Write_value, Database/DB-WRITE.h).
// write_list writes a line with Scr_write_line: the value checked against what the line can show,
// then one door write whose writer is the line's enter function, under the request's user with
// origin 4, recorded once. The enter function and what it calls store each element through the
// Scr_put family below: each is one write of the door with no record of its own (it belongs to
// the line's write), held back by the door's guards (load shedding, crossing limits) like any
// front end's write. The family is also how a screen keeps its work lists and selection state in
// the database while it is built (nothing recorded).
//
// The result of an address write refused because another point holds the address.
constexpr int32_t Scr_result_in_use = 355;
// The notice kind of a refused write's reason.
constexpr int32_t Scr_notice_refused = 4;
// The request of a line's write: the line as built for the request's context (its token, type,
// limits and option list are the line's own) and what the client sent.
struct Scr_line_request {
  Line_record line;             // as built; the value fields are filled from the request
  unsigned enterfunc = 0;       // the enter function (the line's own)
  const char* value = "";       // the value text sent (converted from UTF-8)
  bool ival_set = false;        // ival sent
  bool ival_ok = true;          // ival sent as a whole number (or not sent)
  int32_t ival = 0;
  bool fval_set = false;        // fval sent
  bool fval_ok = true;          // fval sent as a whole number (or not sent)
  double fval = 0;
  Audit_by by{};                // the requesting user, origin 4
  const char* audit[3] = {};    // the client's audit lines (audit2..audit4; null or empty: none)
  // After a successful write: the record's title (with the origin text) and the line's value as it
  // is shown now, each at most 300 characters.
  void (*texts)(void* ctx, char* title, char* now) = nullptr;
  void* ctx = nullptr;
};
// Checks the value against the line, runs the enter function through the door and records the
// write once: the title, the client's audit lines, the enter function's note and the change line
// ("sent -> as shown now"; none for the secret and rights lines). A refused value stores nothing
// and records nothing. *out receives the answer; req->line holds the line as the enter function
// left it. Answers out->result.
int32_t Scr_write_line(Scr_line_request* req, Line_outcome* out);
// Runs a line's enter function as the write of a line does, without checking or recording: the
// outcome into *out (a local one when null), a store refused or held back counted as the write's
// failure. Answers the outcome's result. (Scr_write_line runs it as its writer; Put_data and the
// tests of the enter functions call it.)
int32_t Scr_run_enter(Scr_line_fn fn, Line_record* line, Line_outcome* out = nullptr);
// Why a value is refused, into out (the reply language): "Error: Out of the configured range."
// followed by " Min <lo> Max <hi>" with the line's limits when it has them.
void Scr_range_text(const Line_record* line, char* out, int size);

// The outcome of the line being written (nothing when it is written outside write_list): the
// result (AOK and AOKDON are success, 0), a notice with its text, a note for the record.
void Line_set_result(Line_record* line, int rc);
int32_t Line_result(const Line_record* line);
void Line_set_notice(Line_record* line, int kind, const char* text);
void Line_set_note(Line_record* line, const char* text);
// The notice of a command line: a note of the line's record while write_list writes it, else a
// notice of its own (Show_notice).
void Line_record_notice(Line_record* line, unsigned phrase, const char* arg);
// True while write_list writes the line (enter functions that also serve the panel ask).
inline bool Line_by_web(const Line_record* line) { return line && line->out; }

// The stores: as the engine's global puts (Scr_putval, Scr_putfval, Scr_puts, Scr_puta, Scr_putb as
// Gl_putval ...), a float given in the user's units (Scr_put_display_float, as Put_display_float),
// and the local puts (Scr_local_putval, Scr_local_putfval as Db_putval, Db_putfval: the value stays
// on this controller, as the work lists do). The address words follow the parameter as in
// the engine's calls (at most 8). Answers the door's result (the engine's code, or WRITE_HELD).
int Scr_store(int op, int form, const void* value, int pnum, int count, const Db_word* words, const char* file,
              int line);
double Scr_display_to_stored(double value, int pnum, int count, const Db_word* words);
namespace scr_words {
template <class T> Db_word Word(const T& v) {
  if constexpr (std::is_pointer_v<T> || std::is_array_v<T>) return reinterpret_cast<Db_word>(v);
  else return Db_word(int(v));
}
}  // namespace scr_words
#define SCR_STORE_ENTRY(NAME, OP, FORM, T, CONV)                                                          \
  template <class... W> int NAME##_at(const char* file, int at, T value, int pnum, W... w) {            \
    const Db_word words[sizeof...(W) + 1] = {scr_words::Word(w)..., 0};                                  \
    auto v = CONV;                                                                                        \
    return Scr_store(OP, FORM, &v, pnum, int(sizeof...(W)), words, file, at);                            \
  }
SCR_STORE_ENTRY(Scr_putval, OP_Gl_putval, 4, int32_t, int32_t(value))
SCR_STORE_ENTRY(Scr_putfval, OP_Gl_putfval, 2, double, float(value))
SCR_STORE_ENTRY(Scr_local_putval, OP_Db_putval, 4, int32_t, int32_t(value))
SCR_STORE_ENTRY(Scr_local_putfval, OP_Db_putfval, 2, double, float(value))
SCR_STORE_ENTRY(Scr_putb, OP_Gl_putb, 0, int, uint8_t(value))
#undef SCR_STORE_ENTRY
template <class... W> int Scr_puts_at(const char* file, int at, const char* text, int pnum, W... w) {
  const Db_word words[sizeof...(W) + 1] = {scr_words::Word(w)..., 0};
  return Scr_store(OP_Gl_puts, 5, text, pnum, int(sizeof...(W)), words, file, at);
}
template <class... W> int Scr_puta_at(const char* file, int at, const void* raw, int pnum, W... w) {
  const Db_word words[sizeof...(W) + 1] = {scr_words::Word(w)..., 0};
  return Scr_store(OP_Gl_puta, 6, raw, pnum, int(sizeof...(W)), words, file, at);
}
template <class... W> int Scr_put_display_float_at(const char* file, int at, double value, int pnum, W... w) {
  const Db_word words[sizeof...(W) + 1] = {scr_words::Word(w)..., 0};
  const float v = float(Scr_display_to_stored(value, pnum, int(sizeof...(W)), words));
  return Scr_store(OP_Gl_putfval, 2, &v, pnum, int(sizeof...(W)), words, file, at);
}
#define Scr_putval(...) Scr_putval_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_putfval(...) Scr_putfval_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_local_putval(...) Scr_local_putval_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_local_putfval(...) Scr_local_putfval_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_puts(...) Scr_puts_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_puta(...) Scr_puta_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_putb(...) Scr_putb_at(__FILE__, __LINE__, __VA_ARGS__)
#define Scr_put_display_float(...) Scr_put_display_float_at(__FILE__, __LINE__, __VA_ARGS__)
// An on/off point's current value, written only while the point is in automatic (override status
// not 2, 4 or 5), as Gl_putb_digi_if_auto.
void Scr_put_digi_if_auto(int value, int point);

// ---- Generic value and enter functions (xml/screens/XSCR-VALUES.cpp, XSCR-PUTS.cpp) -----------------
// The value and enter functions themselves are rows of xml/screens/XSCR-FUNCS.inc.
// The float element of pnum at the selection words that follow (as any database read takes them)
// into fval, in the display units, with the definition's limits (tenths, lowered by 320 for a
// Fahrenheit temperature shown in Celsius); type 512. Answers the read's result code.
int Line_get_display_value(Line_record* line, int pnum, ...);
void Line_get_raw_limits(Line_record* line);
// The unit text of the line's unit kind by the display settings (kind 0 leaves units as it is).
void Line_unit_text(Line_record* line);

// ---- Special lists of alarms and users (xml/screens/XSCR-ALARMLISTS.cpp, XSCR-USERLISTS.cpp) -------
// The alarm configuration slots in use (acfg_enable neither 0 nor 255).
int Count_configured_alarms();
// The authorization bits of the user looking at the screens: during an XML request the rights of
// the request's access level row (none without a user); otherwise syst_auth_cs_level_bits of the
// level signed in on the controller's connection. The authorization and user lists need bit 1.
uint32_t Current_auth_bits();

// The unit list of a conversion factor (xml/screens/XSCR-SITELISTS.cpp): the unit code at a position
// of the list the line offers (-1 for a position it does not have), and the position of a unit
// code (its quantity's position for a unit of a quantity; 0 for a code the list does not offer).
int Conversion_unit_at(int position);
int Conversion_unit_position(int unit);

// The HVAC settings tabs (xml/screens/XSCR-HVACTABS.cpp): the table (id of the catalogue) that tab
// type 617..620 (Fan, Cooling, Heating, Other) shows for control method 0..6; 0 for another method
// or type.
int Hvac_settings_table(int method, int type);

// ---- Calculated points (xml/screens/XSCR-CALC.cpp) ----------------------------------------------------
// The formula token table is Mmi/MMI-CALTOKENS.h.
// Text of token t ("SI psi", "and"; empty for none and for line references). Answers out.
char* Calc_token_text(char* out, int size, int t);
// Display form of a stored unit token (5 psi, 7 degrees F, 24 foot-candles follow the settings).
int Calc_units_display_token(int t);
// Points in the calculated point list (also the first entry of list_mmi_bp).
extern uint8_t Calc_list_count;
// The detail screen's work list: line k (1..13), field f (1..8) is entry k * 16 + f of
// list_setpoint (the field's raw 16-bit number, read as tenths of the list's float form), list_sched_on, list_sched_days, list_cfgidx (text offset in list_view) and of the
// grid attributes list_formula_show, list_formula_token, list_formula_wid, list_formula_edit.
constexpr int Calc_cell_entry(int k, int f) { return k * 16 + f; }
// The calculated points' value, enter and choice functions and hooks are rows of
// xml/screens/XSCR-FUNCS.inc.

// ---- Settings shared between screens --------------------------------------------------------------------
// A suction group's setting that is held per circuit, read or written by `io` for the group at the
// rack position the row stands for (xml/screens/XSCR-DERIVED.cpp); false for a setting of the group
// alone.
bool Rack_position_group_setting(Line_record* line, void (*io)(Line_record*));
// The zone relay a panel's circuit switches, or "Not configured" (xml/screens/XSCR-SITEPUTS.cpp).
void Format_lite_zone_points(Line_record* line);

// ---- User description files (xml/screens/XSCR-DEVPUTS.cpp) -------------------------------------------
// The user device files of description slot 1..10: refreshes the directory listing of the program's
// own connection (emptied first when clear is set) and keeps in it only the ".udf" files whose
// "<UDF_DEVICE_ID>" value begins with the slot's whole device id (a slot without an id keeps none).
// Answers the number kept; -1, the listing untouched, for a slot outside 1..10.
int Load_udf_list(int slot, uint8_t clear);

// ---- Locating networked nodes (xml/screens/XSCR-LOCATE.cpp) ---------------------------------------------
// Asks node n (the low byte of the destination on the local network) to be located by its service
// pin: the line's context becomes the operator interface's, the operator task's pending request is
// armed (function code fc, countdown 601, kind 1) and the request sent; message (Line_outcome::message
// size, may be null) receives "Press the service pin located on <name>" in the reply language, the
// name found by node_type (12, 15 and 16 with sub_type 1 the HVAC unit; 16 the circuit's node; 8 the
// drive node n; 6 the meter's node; 7 the lighting panel's node).
void Request_service_pin(Line_record* line, int n, int fc, int node_type, int sub_type, char* message);

// ---- Show-if helpers (xml/screens/XSCR-SHOWIF.cpp) ---------------------------------------------------
// The point number of the misc point the context selects (NTYPE 0..3 with MISOI, MISRO, MISSI,
// MISVO); 0 for none.
uint8_t Misc_point_number(Line_record* line);
// The device slot 0..9 of networked node 1..162, -1 for none.
int Node_device_slot(int node);

// ---- Networked node lines (xml/screens/XSCR-NODEMODEL.cpp) -------------------------------------------
// "name info" of device-list entry j (1-based); out holds Xml_text_max bytes. Answers out.
char* Format_device_type_name(char* out, int j);
// The scanned flag of device-list entry j.
int Get_enum_byte(int j);
// The value code of a node's main value of kind 0..3 for description slot number slot (1-based):
// 12, 14, 15, 17, each 28 higher for a DT0012 description; 0 for another kind.
int Get_kind_value_type(int kind, int slot);

// ---- Control lines of the relay and variable outputs (xml/screens/XSCR-POINTS.cpp) -------------------
// The references a control line of the line's output may choose, in list order (refs: at least 352
// entries): 0 (no point), the configured points of the candidate kind that neither belong to the
// output nor to an object the output feeds, then -j for each calculated point j of that result kind
// the output does not feed. count: the number of references.
void Build_control_candidates(Line_record* line, int32_t* refs, int* count);

// ---- The start check (xml/screens/XSCR-CHECK.cpp) -----------------------------------------------------
// Checks every group, table and line of the catalogue: tabs name existing tables or groups and
// title phrases; lines name phrases with a text, option lists, parameters and bound function codes;
// indexes lie within the parameter's dimensions. Each fault is printed to the diagnostic output;
// answers the number of faults (0: the catalogue is sound).
int Scr_check_catalogue();

// The tests' build checks the address words these functions hand on to the database engine (see the
// end of Database/DB.h); their definitions name them in parentheses.
#if defined(DB_CHECK_WORDS) && !defined(DB_DEFINES_ENTRIES)
#include "Database/DB.h"
namespace db_words {
DB_WORDS_ENTRY(Line_get_display_value, 1)
}  // namespace db_words
#define Line_get_display_value(...) db_words::Call<db_words::Line_get_display_value_entry>(__FILE__, __LINE__, __VA_ARGS__)
#endif
