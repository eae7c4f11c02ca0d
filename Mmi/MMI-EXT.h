// The operator interface: the operator task MMIT, the screen records and the display-code dispatch,
// the screen engine, the message line and status row, field rendering, the display (frame buffer,
// display models, icons, lines and boxes) and the field functions reached by display code.
//
// Display codes. One 16-bit number space names every phrase, option list, function, icon and
// screen of the operator interface:
//   1..3987 phrases, 3988..4311 message phrases, 4312..4637 option lists,
//   4638..5928 conditions (VIF_), 5929..6532 get functions (GEF_), 6533..6989 put functions (PUF_),
//   6990..7091 icons (ICO_), 7092..7846 screens and popups ("SCN_%02d_%04d" of group and number),
//   7847..7997 sublist functions (ARF_), 7998..8324 init functions (ENF_),
//   8325..8373 key functions (KEF_), 8374..8398 page functions (EXF_).
//
// Adding a display-code function (for a field): write the function (no arguments; a
// condition answers uint8_t, a key function takes the key and answers uint8_t, every other kind
// answers nothing) and add one row {code, function} to a row table of its file, listed once in
// Mmi_code_tables (Mmi/MMI-CODES.cpp). The name comes from data/lng/codenames.txt. At start the
// rows fill one table indexed by display code; a row outside its family's range, or a second row
// for one code, is refused with a debug line (and a test walks every row).
//
// Adding a screen: write data/mmi/GG-NNNN.scr in the screen line format (data/mmi/mkscreens.py
// describes it); the build packs it into the screen record of its code (data/mmi/screens.txt).
//
// The contracts of the functions reached by display code (all run on the operator task):
//   condition (VIF_)  Eval_cond_code: reads the current field (global_v_fld), cur_dim, the page
//                     index; answers non-zero to show and activate the field. Code 0 and codes
//                     outside 4638..5928 count as true.
//   get (GEF_)        Run_get_code: the register was reset (value 0, min 0x80000000, max
//                     0x7FFFFFFF, no callback, empty text; kind MMI_NO_VALUE for icon and menu
//                     fields, else MMI_TEXT). Fills Mmi_value_register (kind, min, max, value, callback, text)
//                     and may set text_artwork; the engine then renders it by the field's type.
//   put (PUF_)        Run_put_code: reads the committed register, the current field, cur_dim,
//                     the page index, audit_mode; writes the database with global puts, may open
//                     popups and message boxes, raise refresh_mode (4 redraw, 5 re-open), change
//                     the field's link, set erro_bp_alloc.
//   sublist (ARF_)    Run_sublist_code, when the cursor lands on a field: sets cur_dim entries,
//                     dynlist_func, dynlist_tkn, sublist_val/len, special_push_stack, audit_mode.
//   init (ENF_)       Run_init_code, every time Open_screen builds the screen (first opening,
//                     pages, redraws, returns, node re-reads): sets flds_per_page (0 before it
//                     runs), lists, the screen copy's next-page code (Mmi_screen_hdr.next_page),
//                     cur_dim entries, pending_location; first_entry_into_page is 1 when the
//                     screen is entered rather than redrawn.
//   key (KEF_)        Run_key_code(code, key): offered every key first; non-zero when it used it.
//   page (EXF_)       Run_page_code, when the screen or popup is left: may rewrite next_page,
//                     page_num, page_offset.
// No field function takes arguments or answers through a result the engine uses beyond these.
//
// Threads: everything here runs on the main thread (the operator task, the start-up, the console
// and XML requests between task runs), one at a time; nothing takes a lock. The frame the display
// publishes to the platform layer (port/) is copied there under its own lock.
#pragma once
#include <cstdint>

#include "Database/AUDIT.h"
#include "Database/DB74-DEF.h"
#include "kernel/KERN-DCODES.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/icodata.h"

// ================================================================================================
// Screen records
// ================================================================================================
// The display language, the screen records (Screen_record, Mmi_screen_table, Get_screen_record),
// the open screen (current_screen) and the grid records are the kernel's (kernel/KERN-SCREEN.h).

// The display code of a record of the table, 0 for any other pointer.
unsigned Screen_code_of(const Screen_record* rec);
// key = group * 10000 + number: the code of the screen with that key, else the bitwise complement
// of the code of the first screen with a larger key (~7847 when there is none).
int Find_screen_by_number(int key);

// A static text of a screen.
struct Fixed_field {
  uint8_t r, c, w, j, g, spare;
  uint16_t phrase;
};
// A data field of a screen (the generator's labels).
struct Variable_field {
  uint8_t r, c, w;  // row 0..23, column 0..39, width in cells
  uint8_t j;        // justification (0 L, 1 C, 2 R, 3 B, 4 O, 5 ;, 6 ., 7 :, 8 ?, 9 *, 10 N)
  uint8_t g;        // display attribute
  uint8_t t;        // type (0 ST, 1 FX, 2 IC, 3 ME, 4 LI, 5 DY, 6 IN, 7 FL, 8 BD, 9 TI, 10 DU, 11 ON, 12 **)
  uint8_t E;        // 1 selectable, 2 selectable but held read-only, 0 not
  uint8_t N;        // highlighted while it holds the cursor; cleared while its condition is false
  uint16_t p, b, o; // parameter, argument, list position
  uint16_t rflags;  // runtime: bit 0 carries the grid widget, bit 1 a click asked for Enter
  uint8_t d[4];     // neighbour field by direction left, up, right, down (255 none)
  uint16_t cond, phrase, get, put, sublist, link;
};
constexpr int MAX_FIXED_FIELDS = 100;
constexpr int MAX_VAR_FIELDS = 250;
// Field types.
enum Mmi_field_type : uint8_t {
  FT_ST = 0, FT_FX, FT_IC, FT_ME, FT_LI, FT_DY, FT_IN, FT_FL, FT_BD, FT_TI, FT_DU, FT_ON, FT_HIDDEN
};
// Expands a record's packed fields into out (at most `room` records); returns the count written.
int Unpack_fixed_fields(Fixed_field* out, const Screen_record* rec, int room = MAX_FIXED_FIELDS);
int Unpack_variable_fields(Variable_field* out, const Screen_record* rec, int room = MAX_VAR_FIELDS);

// The open screen: its record (current_screen.screen, kernel/KERN-SCREEN.h) and the redraw level.
// The redraw level is `refresh_mode` (current_screen.update): 1 refresh, 2 and 3 redraw the variable fields, 4 clear and redraw (re-opening the
// records unless a field is being edited), 5 re-open as a new screen; raised only, cleared by the
// redraw pass.
extern uint8_t& refresh_mode;
// Raises refresh_mode to at least level.
void Raise_refresh(int level);
extern uint16_t current_screen_moi;        // code of the screen to open next or of the open one
// The working copy of the open screen's header (counts grow by the popup's while one is merged).
struct Screen_header {
  uint8_t start, group;
  uint16_t number;
  uint8_t fixed_count, var_count;
  uint8_t refresh_u, access;
  uint16_t next_page, init_code, key_code, page_code;
};
extern Screen_header Mmi_screen_hdr;
extern Fixed_field screen_f_flds[MAX_FIXED_FIELDS];
extern Variable_field screen_v_flds[MAX_VAR_FIELDS];
extern Variable_field* global_v_fld;       // the current field of the display-code functions
extern uint8_t current_location;           // index of the field holding the cursor
extern uint8_t pending_location;           // start field chosen by Open_screen
extern int32_t dlg_save_location;          // cursor field to restore, -1 none
extern uint8_t edit_location;              // field whose editing resumes after a re-open; 255 none

// Kind of the field the operator is on (9 is the all-alarms field of the case alarm screens).
extern uint8_t Mmi_current_field_kind;

// ================================================================================================
// The value register and the engine state the field functions share
// ================================================================================================
constexpr int MMI_TEXT_SIZE = 44;
// The kind of value the register holds. The high byte is the class; a
// fixed-point kind's low byte is the decimals shown (0 and 1 both show one).
enum Mmi_value_kind : uint32_t {
  MMI_TEXT = 0,            // text only
  MMI_DECIMAL_DIGITS = 1,  // a decimal digit string, edited as text
  MMI_HEX_DIGITS = 2,      // a hexadecimal digit string, edited as text
  MMI_INTEGER = 0x100,     // the integer member (also list positions, board points, times)
  MMI_FIXED = 0x200,       // the real member; MMI_FIXED + d shows d decimals (d 0..4)
  MMI_NO_VALUE = 0x300,    // icon and menu fields
};
constexpr uint32_t MMI_KIND_CLASS = 0xFF00;  // the class bits of a kind
constexpr uint32_t MMI_KIND_DECIMALS = 0x00FF;  // the decimals of a fixed-point kind
// The class of a kind: MMI_TEXT for the three text kinds, else MMI_INTEGER, MMI_FIXED or MMI_NO_VALUE.
constexpr uint32_t Mmi_kind_class(uint32_t kind) { return kind & MMI_KIND_CLASS; }
// The fixed-point kind showing decimals places.
constexpr uint32_t Mmi_fixed_kind(int decimals) { return MMI_FIXED + uint32_t(decimals); }
// The decimals a fixed-point kind shows (1 for MMI_FIXED and MMI_FIXED + 1).
constexpr int Mmi_fixed_decimals(uint32_t kind) {
  return kind >= Mmi_fixed_kind(2) && kind <= Mmi_fixed_kind(4) ? int(kind & MMI_KIND_DECIMALS) : 1;
}

// The register a field's get function fills and its put function reads. Its value and kind are
// private: the value is written only by the setters below, each of which leaves the kind naming the
// member that holds it (a fixed-point kind the real, every other kind the integer), and read only by
// the kind. A kind change alone carries the number over to the member the new kind names.
class Mmi_value_reg {
 public:
  int32_t min = 0;  // lowest value an editor accepts; 0x80000000 no limit
  int32_t max = 0;  // highest value; 0x7FFFFFFF no limit
  void (*callback)(int) = nullptr;
  char text[MMI_TEXT_SIZE] = {};  // NUL-terminated

  // The kind (Mmi_value_kind); its class by Mmi_kind_class.
  friend uint32_t Mmi_kind(const Mmi_value_reg& r) { return r.kind_; }
  friend bool Mmi_is_fixed(const Mmi_value_reg& r) { return Mmi_kind_class(r.kind_) == MMI_FIXED; }
  friend bool Mmi_is_integer(const Mmi_value_reg& r) { return Mmi_kind_class(r.kind_) == MMI_INTEGER; }
  // The value read by the register's kind: the real of a fixed-point kind, the integer otherwise.
  friend double Mmi_number(const Mmi_value_reg& r) {
    return Mmi_is_fixed(r) ? r.value_.real : double(r.value_.integer);
  }
  // The same, a fixed-point value cut toward zero.
  friend int32_t Mmi_whole(const Mmi_value_reg& r) {
    return Mmi_is_fixed(r) ? int32_t(r.value_.real) : r.value_.integer;
  }

  // An integer value of kind MMI_INTEGER.
  friend void Mmi_set_integer(Mmi_value_reg& r, int32_t v) { r.value_.integer = v, r.kind_ = MMI_INTEGER; }
  // A fixed-point value showing decimals places.
  friend void Mmi_set_fixed(Mmi_value_reg& r, double v, int decimals = 0) {
    r.value_.real = v, r.kind_ = Mmi_fixed_kind(decimals);
  }
  // A whole value under the kind the register has (a text, digit, icon or menu field keeps its
  // kind); a fixed-point kind becomes MMI_INTEGER.
  friend void Mmi_set_whole(Mmi_value_reg& r, int32_t v) {
    if (Mmi_is_fixed(r)) r.kind_ = MMI_INTEGER;
    r.value_.integer = v;
  }
  // A real value under the register's fixed-point kind and its decimals; any other kind becomes
  // MMI_FIXED.
  friend void Mmi_set_real(Mmi_value_reg& r, double v) {
    if (!Mmi_is_fixed(r)) r.kind_ = MMI_FIXED;
    r.value_.real = v;
  }
  // Changes the kind; a change between a fixed-point and another class carries the number over
  // (a real cut toward zero).
  friend void Mmi_set_kind(Mmi_value_reg& r, uint32_t kind) {
    bool was_fixed = Mmi_is_fixed(r), fixed = Mmi_kind_class(kind) == MMI_FIXED;
    if (was_fixed && !fixed) r.value_.integer = int32_t(r.value_.real);
    else if (!was_fixed && fixed) r.value_.real = r.value_.integer;
    r.kind_ = kind;
  }
  // No value: zero in both members, the kind kept.
  friend void Mmi_clear_value(Mmi_value_reg& r) { r.value_ = {}; }
  // Adds d to the value in the member its kind names (an integer kind adds d cut toward zero).
  friend void Mmi_add(Mmi_value_reg& r, double d) {
    if (Mmi_is_fixed(r)) r.value_.real += d;
    else r.value_.integer += int32_t(d);
  }
  // Multiplies the value in the member its kind names by n.
  friend void Mmi_multiply(Mmi_value_reg& r, int n) {
    if (Mmi_is_fixed(r)) r.value_.real *= n;
    else r.value_.integer *= n;
  }
  // Divides the value in the member its kind names by n (an integer kind divides whole).
  friend void Mmi_divide(Mmi_value_reg& r, int n) {
    if (Mmi_is_fixed(r)) r.value_.real /= n;
    else r.value_.integer /= n;
  }

 private:
  uint32_t kind_ = MMI_TEXT;
  union Value {
    double real;      // fixed-point kinds
    int32_t integer;  // every other kind
  };
  Value value_{};
};
extern Mmi_value_reg Mmi_value_register;
extern Mmi_value_reg Mmi_edit_register;   // the cursor field's copy that the editors change

constexpr int32_t MMI_NO_MIN = int32_t(0x80000000u);
constexpr int32_t MMI_NO_MAX = 0x7FFFFFFF;

extern int32_t cur_dim[230];          // the selection context (one 1-based index per dimension kind)
extern int32_t local_dim[230];        // working copy of it (Build_configured_list)
extern int32_t flds_per_page;         // list items a page (0 on screens that do not page)
extern int32_t page_num;              // 1-based page within the page-down chain
extern int32_t page_offset;           // the page at which the current list begins
extern int32_t total_pages;           // page count of the open list
extern uint8_t text_artwork;          // decoration of the field being drawn (0..9)
extern uint8_t first_entry_into_page; // 1 after a page function ran, 0 after an init function
// audit_mode, reget_audit_val, getting_audit_text and Audit_lines: the audit trail's record state
// (Database/AUDIT.h); the operator interface fills the lines and renders the new value.
extern uint8_t extra_refresh;         // refresh level applied after the pass (100 ms later)
extern uint8_t edit_mode;             // 0 idle, 1 editing, 0xFF while a commit's put runs
extern uint8_t arrow_keys;            // 1 while the cursor keys move between fields
extern uint8_t key_pressed;           // the key being handled
extern uint8_t special_push_stack;    // the next link pushes the screen
extern uint8_t disable_enter_functions;
extern uint16_t edit_denied_phrase;   // non-zero: the open screen is read-only
extern uint8_t need_auth;
extern uint8_t allow_page_down;
extern uint8_t auto_nav_up;
extern uint8_t put_screen_on_stack;
extern int32_t dynlist_tkn;           // edit kind of the current field (5: a dynamic list)
extern void (*dynlist_func)(int);     // its generator (-2 build, -3 render, else keys)
extern int32_t sublist_val[255];      // values the current list field may offer
extern int32_t sublist_len;
extern uint16_t pending_screen_moi;
extern int32_t mmi_cells[76];         // cells prepared for the cell getters
extern uint8_t bdpt_list_len;         // count of the screen's selection list
extern uint8_t keyboard_disabled;
extern uint8_t back_door_open;
extern int32_t display_mode;          // 0 operator screens, 1 service terminal, 2 suspended

// The service terminal is drawn by the service console above this module: it registers its key
// handler, pointer translation, page drawing, leaving and the builder of its hidden sequences at
// start. Until then the terminal shows an empty screen that home or escape leaves, and no sequence
// opens it.
constexpr int32_t MMI_SEQ_END = -999;   // the end of a hidden key sequence
struct Mmi_terminal_hooks {
  int (*key)(int key);                 // one key in alt mode
  int (*arrow_key)(int key);           // pointer keys translated (others unchanged)
  void (*redraw)();                    // draws the current page
  void (*leaving)();                   // resets the terminal's pages before alt mode ends
  // The three hidden sequences, seven entries each: lead key, five digit keys, MMI_SEQ_END.
  void (*sequences)(int32_t (*alternatives)[7]);
  // An entry of the codes after the lead key ended: it opened the terminal, or a digit matched none.
  void (*attempt)(bool opened);
};
// Whether a supervisor is logged on at the panel's connection (an account logged on with the
// supervisor's level; the level alone is no log-on).
bool Mmi_supervisor_logged_on();
void Mmi_register_terminal(const Mmi_terminal_hooks& hooks);
// Character row and column under the last pointer click (-1: none yet).
extern int32_t mmi_click_row, mmi_click_col;
// Turns a pointer key (30 left, 31 right click; 158, 159 with shift) at the click position into the
// panel key it means (0 ignore); other keys come back unchanged. May set goto_location, the popup
// list's row choice or the cursor field's click mark, and may post the click again.
uint8_t Mmi_cursor_key(uint8_t key);
// Asks every unit showing `screen` to redraw it for networked node `node`: node x 1000000 + the
// screen's group x 10000 + its number into dbsy_global_mmi_refresh (negated when it holds that
// value already); nothing for an id that is no screen.
void Request_mmi_refresh(uint16_t screen, int32_t node);
// Switches between the operator screens and alt mode (the frame buffer shown follows).
void Toggle_terminal_mode();
// Leaves alt mode: the terminal resets its pages, the operator screens come back, back_door_open is
// cleared and the message line is emptied.
void Term_exit();



// Selection list rows (init functions, Build_configured_list).
struct Selection_entry {
  uint8_t context;     // 1: read at local_dim; 0: at the three indexes
  int32_t pnum;
  uint8_t i1, i2, i3;
  uint8_t status;
  uint8_t spare;
};
extern Selection_entry bdpt_list[255];
// Evaporator list rows (Prepare_evaporator_list): circuit type (255 ends), group, circuit,
// evaporator; rows from 1.
struct Evap_list_entry {
  uint8_t type, sg, ct, evap, spare;
};
constexpr int EVAP_LIST_ROWS = 162;
extern Evap_list_entry Evap_list[EVAP_LIST_ROWS];
extern uint8_t evap_num;
extern uint8_t current_evaporator;

// ================================================================================================
// Display-code dispatch
// ================================================================================================
using Mmi_cond_fn = uint8_t (*)();
using Mmi_void_fn = void (*)();
using Mmi_key_fn = uint8_t (*)(int key);
struct Mmi_code_row {
  uint16_t code;
  Mmi_void_fn fn;    // get, put, sublist, init and page functions
  Mmi_cond_fn cond;  // conditions
  Mmi_key_fn key;    // key functions
  const char* name;  // the function's name (its display-code name without the prefix)
};
constexpr Mmi_code_row Code_row(uint16_t code, Mmi_void_fn f, const char* name) { return {code, f, nullptr, nullptr, name}; }
constexpr Mmi_code_row Code_row(uint16_t code, Mmi_cond_fn f, const char* name) { return {code, nullptr, f, nullptr, name}; }
constexpr Mmi_code_row Code_row(uint16_t code, Mmi_key_fn f, const char* name) { return {code, nullptr, nullptr, f, name}; }
// A row of a function named as its display code is: MMI_ROW(5929, Get_mmi_fld).
// Code_row with the code's name written out binds a helper named apart from it, where the code's
// name is a function another module exports: Code_row(4719, Oil_fan_control_on, "Oil_fan_control").
#define MMI_ROW(code, fn) Code_row(code, fn, #fn)
struct Mmi_code_rows {
  const Mmi_code_row* rows;
  int count;
};
// Builds the dispatch table from the row tables (once; later calls do nothing). Answers the number
// of rows refused.
int Build_mmi_dispatch();
// The function bound to a code (null when none).
Mmi_void_fn Mmi_code_function(unsigned code);
Mmi_cond_fn Mmi_code_condition(unsigned code);
Mmi_key_fn Mmi_code_key(unsigned code);
// Every table (at most max of them into out), for the checks of the tests. Answers the number of
// tables there are.
int Mmi_code_table_list(const Mmi_code_rows** out, int max);

uint8_t Eval_cond_code(unsigned code);
int Run_get_code(unsigned code);
// The commit of the current field through its put function `code` (6533..6989): the rows around
// the field captured, the put function run as the element's writer of the write door, one audit
// record by audit_mode. A put function that runs another put function (a call of Run_put_code
// while a commit runs, or Run_put_function) runs it as part of its own commit: no second capture,
// no second record.
int Run_put_code(unsigned code);
// The put function of `code` as part of the commit in progress (or of the message box that finishes
// one): no capture and no record of its own.
void Run_put_function(unsigned code);
int Run_sublist_code(unsigned code);
int Run_init_code(unsigned code);
uint8_t Run_key_code(unsigned code, int key);
int Run_page_code(unsigned code);
// page_num - page_offset - 1; when that is not positive page_offset := 0 and the answer is 0.
uint8_t Get_page_index();
// The element a list field addresses: o + page index * flds_per_page (when both are non-zero).
int Field_position(const Variable_field* f);
// For a list code holding the register's value: its item's phrase into the register's text, 1.
int Fld_text_from_list(unsigned list_code);

// ================================================================================================
// Field rendering
// ================================================================================================
extern char Mmi_line_buffer[41];      // the placed text of the field last rendered
// Renders the register into its text by the current field's type and places it into the line
// buffer.
void Render_field_value();
// Places text into out (width cut to 1..40) by justification; returns the cells used.
// REQUIRES: out holds 41 bytes.
int Format_field_text(char* out, const char* text, int justification, int width);
// The name of a unit type 1..25 (pressure, temperature and light types by the user's settings).
enum Mmi_unit_type : int { UNIT_PRESSURE = 1, UNIT_TEMPERATURE = 3, UNIT_PPM = 6, UNIT_LIGHT = 20 };
// REQUIRES: out holds MMI_TEXT_SIZE bytes.
char* Get_unit_text(char* out, int unit_type);

// ================================================================================================
// Operator task and screen engine
// ================================================================================================
extern uint8_t timers_started;
extern uint8_t amxshift_pressed;
int Mmi_task(struct Task_msg* msg);
void Mmi_init();
void Mmi_key(int key);
void Mmi_function_key();
void Update_mmi_screen();
// Ends an edit in progress without storing it and redraws (the page that showed it has closed, or
// its web session ended): the field shows the stored value again.
void Mmi_end_page_edit();
void Open_screen();
void Open_popup(const Screen_record* popup, int row_offset);
void Open_popup_record(const Screen_record* popup, int row_offset);
void Show_popup(const Screen_record* popup, int row_offset);
void Close_popup();
extern const Screen_record* dialog_screen;   // the open popup (null none)
extern int32_t dialog_offset;
extern const Screen_record* deferred_popup;
void Clear_mmi_screen();
void Draw_screen_fields();
void Draw_fixed_texts(int which);
void Set_cursor_field(int index);
void Select_start_field(int index);
uint16_t Check_screen_access();
// True when the log-on at the panel (level and account) is no longer the one the open screen was
// opened under: its editable fields were chosen for another user.
bool Screen_opened_under_other_logon();
// The same rule for a screen of access class `access`, group g and number n and a user of level
// row `level` (syst_auth_level): 0 when the level may edit there, else the phrase of the refusal.
uint16_t Screen_access_denied(int access, int g, int n, int level);
uint8_t Translate_prefix_key(uint8_t key);
void Mmi_restart_screens();
void Mmi_display_init(int arg, int kind);
void Refresh_lcd();
// Opens a screen by code as a new screen (page 1); used by the start-up and the navigation.
void Go_to_screen(unsigned code);
// Popup box extent (Merge_popup_fields).
struct Popup_box {
  int left, top, width, height;
};
extern Popup_box popup_box;
int Merge_popup_fields(int first_fixed, int first_var, int fixed_end, int var_end, int row_offset);
int Is_grid_edit_popup();

// The one request an operator screen may have outstanding with a networked controller is the
// device library's Node_request (devices/DEVICES.h); the operator task supervises it.
extern uint16_t mmi_repeat_countdown;

// ---- Navigation ----------------------------------------------------------------------------------
// The history of screens left: each entry the screen, its cursor field, its page number (low byte)
// and an integer edit that was in progress on that field (resumed when the operator comes back).
struct Screen_stack_entry {
  uint16_t screen;
  uint8_t field;
  uint8_t page;
  uint8_t resume_edit;
  int32_t edit_value;
};
constexpr int SCREEN_STACK_SIZE = 225;
constexpr unsigned SCREEN_MAIN_MENU = SCN_00_0001;
extern Screen_stack_entry Screen_stack[SCREEN_STACK_SIZE];
extern int32_t scr_depth;               // entries used (0 empty)
extern uint16_t main_screen_moi;        // home type 0 and the repeated request of the open screen
extern uint8_t going_idle;              // set while the idle log-off re-opens the screens
extern uint8_t goto_location;           // field a click or a key function chose (key 27)
extern void (*before_push_hook)();      // called by Push_screen first; cleared when a screen opens
// Makes a screen current (the open one asked again gives main_screen_moi, except while going
// idle); the caller asks for the opening.
void Set_current_screen(unsigned code);
// Makes the home screen of syst_main_screen current and asks for its opening.
void Go_home_screen();
// Stores the open screen on the history (flag 1: the field of dlg_save_location when set); an
// integer edit in progress is remembered and ended. 1 when the history is full (nothing stored).
int Push_screen(int flag);
// Steps back `levels` entries (at most to the oldest); 2 when the history was empty.
int Go_back_screens(int levels);
// Steps back to just above the topmost entry of `code` (nothing when it is not in the history).
void Go_back_to_screen(unsigned code);
void Reset_screen_stack();
void Exit_screen();                     // leaves a chain of pages at once
void Enter_field(int from_key);
void Open_linked_screen(unsigned code);
void Menu_key_home();
void Move_field_cursor(int direction);  // 0 left, 1 up, 2 right, 3 down; 150 and 152 page-bar keys
void Page_key(int direction);           // 1 back, 3 forward
void Go_to_clicked_field();             // key 27: the cursor to goto_location
void Show_icon_help();                  // the cursor icon's help on the message line for 3 s
int Field_edit_key(int key);
void Clear_edit_state();
int Get_screen_in_history(unsigned code);
void Message_box(int mode, uint8_t (*callback)(int key), const char* text, const char* title);
extern uint8_t draw_messagebox;
extern uint8_t erase_messagebox;
extern uint8_t (*msgbox_key_callback)(int key);

// The check of a log-on at the panel's popup: the access word ((level + 1) * 256 + account
// position) of the stored user with that authorization and account code, 0 for none. The program
// sets the XML interface's limited check here at start; without one the codes are looked up
// unlimited.
extern int (*Mmi_logon_check)(int32_t auth, int32_t acct);

// ---- The panel's users (Mmi/MMI-USERS.cpp) -------------------------------------------------------
// Each web session that presses the panel's keys is a panel user with a log-on of its own, which the
// panel's connection holds while that user's keys run; user 0 is the panel with no web session
// behind it (the database's log-on as it stands). A user starts logged off, its log-on is never
// above level row cap_row, and it ends with the user. Main thread.
constexpr int MMI_PANEL_USERS = 64;
// A new user: its handle 1..MMI_PANEL_USERS, 0 when every handle is taken.
int Mmi_panel_user_open(int cap_row);
// The user has ended: its log-on with it (the panel is logged off when it is the one in force).
void Mmi_panel_user_close(int user);
// Puts the user's log-on in force at the panel, for the command that follows (an unknown user
// changes nothing).
void Mmi_panel_user_take(int user);
// Queues a key of the user for the operator task, which puts the user's log-on in force when it
// takes the key; a key of a user that has ended by then is dropped. 0 when not queued.
int Mmi_panel_user_key(int user, uint8_t key);
// The user whose log-on is in force.
int Mmi_panel_user();
// Set by the web sessions: whether a user's session still lives. The operator task asks once a
// second about the user in force and ends it when it does not.
extern bool (*Mmi_panel_user_alive)(int user);
// The level rows (0 "Supervisor" .. 6 "Alarms") whose authorization code and one of whose accounts
// are still a new database's (code 1, account 50): their count, and in rows[] the row numbers in
// order and in positions[] the account position that holds 50. Main thread.
int Default_code_rows(int rows[7], int positions[7]);
// The desktop's clipboard as the text editor's cut, copy and paste keys use it (the shell registers
// it; without it they copy nothing and paste nothing): copy puts a text of the display's code page
// on the clipboard; paste writes at most size - 1 bytes of it in that code page and a NUL, and
// answers their count.
struct Mmi_clipboard_hooks {
  bool (*copy)(const char* text);
  int (*paste)(char* out, int size);
};
extern Mmi_clipboard_hooks Mmi_clipboard;

// ================================================================================================
// Message line and status row
// ================================================================================================
// Show_message, Show_message_phrase, Set_message_timeout, Show_status_* and Show_notice are the
// kernel's (kernel/KERN-NOTICE.h); the operator interface draws them through the hooks that
// Mmi_register_notice_hooks installs.
void Mmi_register_notice_hooks();
void Show_message_phrase_centred(unsigned phrase);
void Show_message_fmt_phrase(unsigned format_phrase, unsigned argument_phrase);
void Show_message_fmt_str(unsigned format_phrase, const char* text);
void Show_message_fmt_int(unsigned format_phrase, int number);
void Redraw_message_line();
void Reset_message_highlight();
void Draw_status_area();
// The message line as shown (40 characters, first byte 0 when empty) and its hold.
const char* Message_line_text();
int32_t Message_line_hold();
extern int32_t alt_watch_option;
// With the watch option 4 ("Parameter...") the status row shows the watched parameter's line, made
// by the service terminal above this module, which registers the maker at start (out: size bytes).
void Mmi_register_watch_line(void (*make)(char* out, int size));
// The text the display's top line shows while the controller restarts (empty: none).
constexpr int TOP_LINE_MSG_SIZE = 41;
extern char top_line_msg[TOP_LINE_MSG_SIZE];
// Sets that text (cut to 40 characters; null or "" clears it): the database-interface task's
// restarts call it.
void Set_top_line_msg(const char* text);

// ================================================================================================
// Display: screen buffers, display models, frame buffer
// ================================================================================================
constexpr int LCD_COLS = 40, LCD_ROWS = 24;
constexpr int CELL_W = 8, CELL_H = 10;          // screen geometry in image-plane pixels
constexpr int PLANE_BYTES_LINE = 160;           // image plane: 320 x 240 at 4 bits
struct Screen_cell {
  uint16_t code;    // 0 blank, 1..0xFF character, lead*256+trail two-byte, 0x2000.. icon cell
  uint8_t icon_row;
  uint8_t icon_col; // icon column, or 1 on the right half of a two-byte character
  uint8_t attr;     // colour pair 0..29; bit 7 the selected look of an icon
};
struct Screen_buffer {
  uint8_t plane[240 * PLANE_BYTES_LINE];
  int8_t icon_row_shift[LCD_ROWS];
  Screen_cell cells[LCD_ROWS][LCD_COLS];
};
extern Screen_buffer lcd_screens[2];
extern Screen_buffer* lcd_current;

struct Display_desc;
using Cell_op = void (*)(Display_desc* d);
struct Display_desc {
  uint8_t* fb;                 // frame buffer (null: no frame buffer)
  int32_t fb_size;
  const uint8_t* bg_color;     // 30 entries
  const uint8_t* fg_color;
  const uint8_t* ln_color;     // 16 entries
  int32_t width, height;       // pixels
  int32_t cell_w, cell_h;
  int32_t bytes_row;           // a character row
  int32_t bytes_line;          // a pixel line
  int32_t bytes_cell;          // one cell horizontally
  uint8_t model;               // 1, 2, 4; 0 none
  uint8_t scale;
  Cell_op cell_fill, cell_glyph, cell_overlay;
  // Per call, set by Render_cell.
  int32_t lines;
  int32_t glyph_start;
  uint8_t* dst;
  const uint8_t* src;
  const Screen_cell* cell;
};
extern Display_desc lcd_desc;
constexpr int LCD_FB_SIZE = 640 * 480;
extern uint8_t lcd_video_buf[LCD_FB_SIZE];
extern uint8_t bAmxStyle;
extern int32_t bkgdColorBootLogo;            // 777: none
extern uint8_t lcd_model_setting;            // the desktop setting LCDstyle (0, 1, 2, 4)
extern uint8_t lcd_color_theme;              // 0 or 1
extern char Corner_text[16];
// The RGB palette (0x00RRGGBB) of a model (2, 16 or 256 entries); answers the entry count.
int Lcd_palette(int model, const uint32_t** palette);

void Display_model_init(uint8_t* frame_buffer);
void Select_color_set(int theme);
void Draw_text_run(int column, int row, const char* text, int length, int attribute);
void Set_text_attribute(int column, int row, int length, int attribute);
void Clear_cell_area(int column, int row, int width, int height, int attribute);
// Marks every cell for the next flush (a different buffer became current).
void Lcd_force_full_redraw();
// Has the next flush draw these n cells of a row anew, changed or not.
void Lcd_mark_cells(int row, int column, int n);
// Brings the frame buffer up to date; answers the number of cells rendered.
int Flush_lcd_changes();
// Holds the display through the program's start (and the frames, see Port_lcd_hold): while it is
// held, a refresh draws nothing; the hold's end draws the display once, as it stands then, and
// shows that frame. Main thread.
void Lcd_hold(bool hold);
void Render_cell(Display_desc* d, int row, int column);
void Fill_frame_rect(int x, int y, int width, int height, int bytes_line, uint8_t value);
// Image-plane pixel (0 none, else a colour index 1..15). Outside the plane: nothing / 0.
void Plane_set(int x, int y, int colour);
int Plane_get(int x, int y);
// The screen as 24 lines of 40 characters of the display's code page (icons, blanks and halves of
// two-byte characters as spaces; other bytes as they are). REQUIRES: out holds 24 * 41 bytes;
// each line NUL-terminated.
void Lcd_text_dump(char out[24][41]);

// Icons.
void Draw_icon_at(unsigned icon_code, int frame, int column, int row, int pixel_offset, int attribute,
                  int desktop_option);
// The icon squeezed into the one row `row` (every other line of its picture): for a picture two
// cells high whose row below holds another field. Its cells carry ICON_ROW_SQUEEZED as icon row.
constexpr uint8_t ICON_ROW_SQUEEZED = 0x80;
void Draw_icon_squeezed(unsigned icon_code, int frame, int column, int row, int pixel_offset, int attribute);
// The row of the top of the icon the cell at `row` belongs to, and the rows that icon is drawn in
// (one for a squeezed icon, else the icon's height `height`).
inline int Icon_top_row(int row, const Screen_cell& cell) {
  return cell.icon_row == ICON_ROW_SQUEEZED ? row : row - cell.icon_row;
}
inline int Icon_drawn_rows(const Screen_cell& cell, int height) { return cell.icon_row == ICON_ROW_SQUEEZED ? 1 : height; }
// The rows the picture of field f takes among the screen's labels and fields: its icon's height,
// but one row when the icon is two high and a label or another field stands in its columns on the
// row below (a list of items on rows next to each other). Picture_rows: among the open screen's.
int Picture_rows_among(const Variable_field& f, const Fixed_field* fixed, int fixed_count, const Variable_field* fields,
                       int field_count);
int Picture_rows(const Variable_field& f);
void Render_icon_cell(Display_desc* d);
int Render_icon_bitmap(uint8_t* dest, int bytes_line, int kind, unsigned icon_code, int frame, int attribute);

// Lines, boxes, pens.
struct Graph_rect {
  int32_t x, y, w, h;
};
struct Graph_line {
  int32_t x, y, dx, dy;
  const Graph_rect* target;  // mapping target and clip; null: the whole 320 x 240 display
  int32_t pen;
  int32_t count;             // 1 a single segment, 2.. a polyline
  int32_t* points;           // count pairs of x, y
};
struct Graph_pen {
  uint8_t colour[12];
  int32_t phase;  // -2 solid; -1 or 0..11 patterned
};
extern Graph_pen Graph_pens[29];
extern const Graph_rect Screen_cells_rect;
void Map_graph_coords(Graph_line* line, const Graph_rect* logical, int mask);
void Draw_graph_lines(Graph_line* line);
void Draw_frame_box(int x, int y, int width, int height, int thickness, int attribute, int type, int option,
                    const char* label);
void Draw_box(int column, int row, int width, int height, int thickness, int attribute, int type);
void Draw_box_px(int x, int y, int width, int height, int thickness, int attribute, int type);
void Draw_box_label(int column, int row, int width, int height, int thickness, int attribute, int type,
                    int option, const char* label);
void Draw_gauge_bar(int column, int row, int width, int height, int from, int to, int frame, int attribute);

// ================================================================================================
// Generic field functions and shared list builders (get, put, init, page and condition families)
// ================================================================================================
void Get_mmi_fld();
void Get_mmi_float(int pnum, ...);
int Put_display_float(double value, int pnum, ...);
// A value shown in the user's units in the stored unit of the element pnum at a prepared address
// (DB_WORK_WORDS words); unchanged when the user's units are the stored ones.
double Display_float_stored(double value, int pnum, const Db_word* words);
int Build_configured_list(const int32_t* list, int start);
int Point_configured_in_copy(int pnum);
void Add_selection_entry(int pnum, int i1, int i2, int i3);
void Prepare_evaporator_list();
uint8_t Condenser_water_cooled();
uint8_t Condenser_air_cooled();
uint8_t Condenser_evaporative();
uint8_t Ctrl_method_cutin_cutout();
uint8_t Condenser_by_average();
uint8_t Condenser_not_none();
uint8_t Condenser_but_not_WC();
uint8_t Cond_ctrl_sens_sat_cond();
uint8_t Ctrl_method_target();
uint8_t Target_needed();
uint8_t Not_Vozovidiraz();
uint8_t First_stage_fan_on();
uint8_t Defrost_type();
uint8_t Number_of_circuits();
uint8_t Is_VQV();
uint8_t Case_controller_161();
uint8_t Case_controller_164();
uint8_t Cond_ctrl_sens_sat_cond_or_avg();
uint8_t Split_condenser();
uint8_t Have_any_heating();
uint8_t VO_is_stepper_module();

// Texts of a networked node's parameters (node 1..162 in the list of networked controllers, slot
// index 0..9, parameter index 0..299).
// How the field editor edits a device parameter's value.
enum Dev_edit_kind : int { DEV_EDIT_NONE = 0, DEV_EDIT_ON_OFF = 4, DEV_EDIT_LIST = 5, DEV_EDIT_INT = 6, DEV_EDIT_REAL = 7 };
// The node's value of the parameter as a field text (8 characters wide; "N/A" for a negative slot
// or parameter, "erx" for a value its list does not hold, "NaN"); also sets the value register's
// value, kind and limits. Answers the register's text.
char* Get_device_param_value_text(uint8_t node, int slot, int parm, int* edit_kind = nullptr);
// The group (state) text of the node's parameter: "error" without node or description, "Offline",
// "Online" for the paired case controllers, a drive's decoded status word, the list item's text
// ("erx", " no list") or the raw value's low byte. REQUIRES: out holds MMI_TEXT_SIZE characters.
char* Get_device_group_text(char* out, int node, int parm);
// The text of standard item `item` of the node's description ("  ?" without node or such item,
// "err" without description or value text); index: the section 0..3 of the items that name one.
// REQUIRES: out holds MMI_TEXT_SIZE characters.
char* Get_device_item_text(char* out, int node, int item, int index);
// The text of option `value` of option list `list` into out (MMI_TEXT_SIZE characters); 0 and out
// unchanged when the list has no such option or `list` is no list.
int Copy_list_phrase(char* out, int32_t value, unsigned list);
// The name of a point of kind `kind`; for kind 1 (the inputs of a circuit) the name of the
// circuit's first configured input: its first case sensor, then its defrost, cleaning and monitor
// inputs ("err" when it has none). out holds MMI_TEXT_SIZE characters.
void Format_circuit_input_name(char* out, int kind, int point, int group, int circuit);
// Why point number `number` of board-point kind 0..16 cannot be taken: the point already at that
// address ("<address> used by <kind> <name>") or, on the legacy eight- and sixteen-channel boards,
// point digits the board does not take. The text goes into the value register's text and on the
// message line (10 seconds); 1 when there was one, 0 otherwise.
int Format_bp_text(int kind, uint32_t number);
// The same reason into out (size characters) only, for a front end other than the panel.
int Bp_refusal_text(char* out, int size, int kind, uint32_t number);

// Set by the desktop's load commands when the panel's user may not load: the next function key 2
// shows "Requires supervisor authorization" instead of its own action and clears the flag.
extern uint8_t Supervisor_required;

// ---- Requests to the database-interface task ------------------------------------------------------
// Shows the clear-database request notice on the message line and asks the database-interface task
// to clear the database (function code 825 from MMIT to DBIF of this unit).
void Request_clear_database();
// Asks the database-interface task of this node for a hardware reset (function code 830): the boot
// letter 'A', 'B' or 'F' travels as one data byte, any other as none; the reset cause is recorded
// first. Nothing is sent while the system is still starting (Mmi/MMI-TASK.cpp).
void Request_hardware_reset(int boot_letter, int reset_cause);

// ---- Changes asked for from outside the panel ------------------------------------------------------
// The clock value (seconds since 1970) that the panel's clock field wants to set, waiting for
// confirmation; 0 when none waits. The panel's own: other modules call Set_controller_clock.
extern uint32_t pending_system_time;
// The answer to the clock-change question: key '1' (or a direct call) sends the pending clock with
// the seconds at 0 to the clock task (function code 790) and a notice under the panel's user tells
// the new time; '2' the same for the repeated hour after the fall-back (hour + 100); '3' cancels.
// '1' to '3' clear the pending clock; other keys are ignored.
void Confirm_set_clock(int key);
// Sets the clock to secs (seconds since 1970) as key '1' or '2' of the question does, and records
// the notice under by (the front end's or the web page's user and origin).
void Set_controller_clock(uint32_t secs, int key, const Audit_by& by);
// Sends value to the main-switch parameter of the networked controller that board-point parameter
// pnum names at (i1, i2, i3) (device parameter write, mode 3) unless the controller's value already
// holds it; device slot 0..9. With notice set, shows the controller's name with "Main Switch" and
// the new state. 1 when the value was sent or already held, 0 when the device has no main-switch
// parameter (1..300) or the controller is missing.
int Show_device_param_notice(int slot, int pnum, int i1, int i2, int i3, int32_t value, int notice);
// The audit notice of a service command to networked node 1..161: the node's name and the operation
// phrase, then the state (1 "Manual On", 2 "Manual Off", 3 "Auto", 100 "Enable All", 101 "Disable
// All"). pnum and index name the node's reference as Show_device_param_notice takes them.
void Show_node_service_notice(int pnum, int node, int index, unsigned operation_phrase, int state);
// Writes an edited value of device parameter p (0..299) of slot 0..9 to the networked controller that
// reference parameter pnum names at dims: mode 0 on/off (index, or the list's value at position
// index, written as 0 or 1), 1 integer or list position (index in display units, or the list's
// value at that position; outside the parameter's limits shows "Error" and writes nothing), 2 a
// scaled number x in display units (outside the limits dropped quietly). The raw value is stored
// in octl_generic_value and sent to the node. 1 when written.
int Write_device_param_float(int pnum, int32_t index, double x, int mode, int slot, int p, const int32_t* dims);
// The popup a network status change is to open, as group x 10000 + number (0 none): written where a
// request is sent whose outcome a popup shows.
extern uint32_t pending_dialog_snum;
constexpr uint32_t RESCAN_STATUS_DIALOG = 990207;  // "Rescan Network Status"
// Asks the supervisor task for a complete rescan of the network (function code 861, one data byte
// 1) with the rescan status popup pending; waits for a free message buffer.
void Send_rescan_all_request();

// ---- The on/off text of masks (Mmi/MMI-PUTS.cpp) ------------------------------------------------------
// The flag characters of a mask field `width` wide are its letters when exactly `width` of their
// leading characters can be shown, else the digits 1 to 8 in turn (position i shows '1' + i % 8).
constexpr int MASK_TEXT_MAX = 40;
bool Mask_letters_fit(const char* letters, int width);
char Mask_flag_char(const char* letters, int width, int i);  // the flag character of position i
// The on/off text of a mask: for each of the width lowest bits of value, bit 0 first, the flag
// character of that position when the bit is set, '-' when not (a position past bit 31 shows '-').
// out: width + 1 bytes (width at most MASK_TEXT_MAX).
char* Format_mask_text(char* out, int32_t value, int width, const char* letters);

// ---- The grid widget and the page bar (Mmi/MMI-GRID.cpp) ----------------------------------------------
// A grid: up to GRID_MAX_COLS columns and GRID_MAX_ROWS lines (header line included) over a longer
// list of data rows; row record i shows data row top_row + i. Set up by a screen's init function
// (Grid_init, Grid_set_column), filled and attached to its field by the get function on every
// redraw (Grid_set_row ... Grid_attach); that get function is also the refill.
constexpr int GRID_MAX_ROWS = 22, GRID_MAX_COLS = 6, GRID_TEXT_SIZE = 41;
struct Grid_row_rec {
  uint16_t number;      // its own index 0..21
  uint8_t member;       // belongs to a group of several rows
  uint8_t end;          // this row and the ones after it are not drawn
  uint8_t step;         // grouped: Up moves one row from here (else a whole group)
  uint8_t state;        // 0 normal, 2 attribute 20, other attribute 26
  uint16_t id;          // parity picks the odd/even attribute; grouped: equal ids form a group
  uint16_t head;        // row record where the row's group starts
  uint8_t group_size;   // on a group's first row: its row count
  uint8_t marked[GRID_MAX_COLS];     // text shown with an asterisk in front
  uint8_t alarm[GRID_MAX_COLS];      // last column drawn in attribute 26
  int16_t value[GRID_MAX_COLS];      // the cell's key; column 1 the device-parameter index
  uint8_t editable[GRID_MAX_COLS];
  uint8_t edit_kind[GRID_MAX_COLS];  // the edit popup: 0 text, 4 list, 5 and 8 dynamic list, 6
                                     // integer, 7 real, 9 time, 10 duration, 11 on/off
  uint8_t limits[3][GRID_MAX_COLS];  // element indexes the filling stored (column 0: the board
                                     // point's dimension indexes)
  char text[GRID_MAX_COLS][GRID_TEXT_SIZE];
};
struct Grid_rec {
  uint8_t reset;          // 1: the next Grid_init puts cursor and window back at the top
  int16_t cursor_row;     // selected data row
  int16_t top_row;        // data row of the first data line
  int32_t cursor_col;     // cell cursor of the cell editing
  uint8_t row, col;       // top-left character cell (from the field)
  uint8_t width;          // in cells
  uint8_t visible;        // lines, the header line included
  uint16_t total;         // data rows
  uint8_t columns;
  uint8_t col_width[GRID_MAX_COLS];
  uint16_t col_phrase[GRID_MAX_COLS];
  uint8_t wrap;
  uint8_t scrollbar;      // more rows than lines: the last column is one cell narrower
  uint8_t header;         // 0 none, 1 header with column separators, 2 with outer edges only
  uint8_t header_attr, odd_attr, even_attr, selected_attr;
  uint8_t rules;          // 1: a line above the first and below every row
  uint8_t cursor_screen_row;
  uint8_t highlight;      // the selected row is drawn in the selected attribute
  uint8_t grouped;
  uint8_t changed;        // set by cell editing, reported and cleared by a touch
  void (*refill)();       // fills the row records for the current window again
  Grid_row_rec rows[GRID_MAX_ROWS];
};
extern Grid_rec Mmi_grids[2];       // the operator task's two grid records
extern Grid_rec* grid_current;      // the grid last set up (null none)
extern uint8_t grid_loc;            // field of the grid on the open screen (set by the init functions)
extern uint8_t grid_config_view;    // the device grids' configuration view: no alarm colour
// Does nothing for a missing grid, more than 22 lines or more than 6 columns. Makes the grid
// current; a reset request or a cursor outside 0..total-1 puts cursor and window at the top.
// Monochrome displays use the attributes 9, 0, 0, 9 whatever is passed.
void Grid_init(Grid_rec* g, int width, int visible_rows, int header_mode, int columns, int total_rows, int odd_attr,
               int even_attr, int selected_attr, int header_attr, int rule_lines, int wrap, int grouped,
               void (*refill)());
void Grid_set_column(Grid_rec* g, int column, int width, int header_phrase);
void Grid_request_reset(Grid_rec* g);
void Grid_set_row(Grid_rec* g, int r, int member, int step, int id, int state, int end);
void Grid_set_row_value(Grid_rec* g, int r, int head);
void Grid_set_row_flag(Grid_rec* g, int r, int group_size);
void Grid_set_cell(Grid_rec* g, const char* text, int r, int column, int editable, int edit_kind, int value, int marked,
                   int alarm);
void Grid_set_cell_limits(Grid_rec* g, int r, int column, int first, int second, int third);
// Attaches the grid to the field being drawn (decoration 7, bit 0 of its runtime flags, the
// field's width); an end marker at or above the cursor's line puts cursor and window at the top.
void Grid_attach(Grid_rec* g, Variable_field* f);
Grid_rec* Get_cur_grid();
void Draw_grid();
// Moves the cursor row (direction 1 up, 3 down) by count rows; 1 when the key was used.
int Grid_key_worker(int direction, int count);
int Grid_key(int direction);
int Grid_page_key(int direction);
// The same after putting the screen's cursor on the grid's field (the window's scroll bar).
int Grid_key_sync(int direction, int count);
// While a grid edit popup is open: writes it and moves the cell cursor (directions 0..3; 1), or
// closes it (page-bar keys 150 and 152; 0).
int Grid_cursor_key(int direction);
// Moves the cell cursor (0 left, 1 up, 2 right, 3 down, any other: the first editable cell from
// the cursor row on) and opens the cell's edit popup; 1 when a popup opened.
int Grid_cell_move(int direction);
// Enter on the grid's field; from a touch (runtime bit 1) at mmi_click_row/col: the scroll bar or
// a data row. 1 when the cursor moved or a cell was changed.
int Grid_click();
void Reset_grid_scroll(Grid_rec* g);
// The page bar: one strip of page markers between two arrows.
struct Pagebar_rec {
  uint8_t row, col, width, height, page;
  uint16_t count;
  uint8_t align;
  uint8_t frame_pen, marker_pen, current_pen, text_attr;
  void (*callback)(int page);  // called with the page after every page key
};
extern Pagebar_rec Mmi_pagebar;
// A negative current page keeps the stored one (0 when that is not below the count).
void Pagebar_init(int ignored, int page_count, int current_page, int width, int frame_pen, int marker_pen,
                  int current_marker_pen, int text_attr, void (*callback)(int page));
void Pagebar_attach(Variable_field* f);
void Draw_pagebar();
// 150 previous and 152 next page (the grid's scroll goes back to the top); 0 for any other key.
int Pagebar_key(int key);
// Writes the edited value of the open popup and closes it.
void Close_dialog();
// The audit context of a grid cell's commit: device slot (0..9), parameter and title text.
extern int32_t audit_alt_fx;
extern int32_t audit_alt_pnum;
extern char audit_alt_name[41];

// ================================================================================================
// The panel's state for the modules above (Mmi/MMI-ABOVE.cpp): the web screens, the front ends and
// the service terminal read and set it through these, never through the variables above.
// ================================================================================================
// The selection context (cur_dim): the index of dimension kind 0..229 (0 outside), one index set,
// or the whole context from a Dimlist (null: unchanged).
int32_t Mmi_selected(int kind);
void Mmi_select(int kind, int32_t index);
void Mmi_select_context(const int32_t* dims);
// The service terminal's back door is open (the messages group shows its extra line).
bool Mmi_back_door_is_open();
// The kind of the field the operator is on (Mmi_current_field_kind).
uint8_t Mmi_field_kind();
// The popup a network status change is to open (pending_dialog_snum), group x 10000 + number.
void Mmi_pend_dialog(uint32_t snum);
// 0 operator screens, 1 service terminal, 2 suspended (display_mode).
int32_t Mmi_display_mode();
// The character cell of the latest pointer click (mmi_click_row, mmi_click_col).
int Mmi_pointer_row();
int Mmi_pointer_col();
// The field a click or a key function chose (goto_location, key 27).
uint8_t Mmi_goto_location();
void Mmi_set_goto_location(uint8_t location);
// What the status row watches (alt_watch_option).
int32_t Alt_watch_option();
void Set_alt_watch_option(int32_t option);
// The named variable of the operator interface the memory peek shows; null for a name it does not
// offer.
struct Named_var;
const Named_var* Mmi_named_variable(const char* name);

// The tests' build checks the address words these functions hand on to the database engine (see the
// end of Database/DB.h); their definitions name them in parentheses.
#if defined(DB_CHECK_WORDS) && !defined(DB_DEFINES_ENTRIES)
#include "Database/DB.h"
namespace db_words {
DB_WORDS_ENTRY(Get_mmi_float, 0)
DB_WORDS_ENTRY(Put_display_float, 1)
}  // namespace db_words
#define Get_mmi_float(...) db_words::Call<db_words::Get_mmi_float_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Put_display_float(...) db_words::Call<db_words::Put_display_float_entry>(__FILE__, __LINE__, __VA_ARGS__)
#endif
