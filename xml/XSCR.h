// Configuration-screen request context: what a web client's screen request names (screen table,
// list line, object) turned into the list context the screens' menu-line predicates and formatters
// read, the screen table chosen for the object, and the parameter-group lists of networked
// controllers.
//
// Threading: the state is the request context's; main thread, one request at a time.
#pragma once
#include <cstdint>

#include "Database/DB74-DEF.h"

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
