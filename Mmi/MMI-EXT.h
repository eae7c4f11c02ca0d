// The operator interface's services for the other modules: display language, screen records,
// the display's grid records and the screen-update request.
// (Bodies that the operator interface does not have yet live in Mmi/*-PLACEHOLDER.cpp.)
#pragma once
#include <cstdint>

// The language index 0..14 of the screens; changed when the operator picks a language.
extern uint8_t Mmi_display_language;

// Compact screen record: the parts other modules read (group byte and 16-bit screen number name
// the screen as "SCN_%02d_%04d").
struct Screen_record {
  uint8_t group;
  uint16_t number;
};
// The record of a screen code 7092..7846, or null for any other code.
const Screen_record* Get_screen_record(unsigned code);

// The screen on display and its update byte: 4 asks for a full redraw on the next pass.
struct Current_screen {
  const Screen_record* screen;
  uint8_t update;
};
extern Current_screen current_screen;

// The display's grid records (0 and 1), or null when the display has none.
uint8_t* Mmi_grid_record(int which);
// Stores 1 in the first byte of the grid record; nothing for null.
void Mark_grid(uint8_t* grid);

// Kind of the field the operator is on (the screen engine sets it; 9 is the all-alarms field of the
// case alarm screens, 0 none).
extern uint8_t Mmi_current_field_kind;

// The value register of the field being drawn or committed: the get functions fill it, the
// renderer and the editors read it, the put functions read the edited value from it.
constexpr int MMI_TEXT_SIZE = 44;
struct Mmi_value_reg {
  uint32_t flags;  // value kind: 0 text, 0x100 integer, 0x200..0x204 fixed point (low byte the
                   // decimals), 0x300 no value
  int32_t min;     // lowest value an editor accepts; 0x80000000 no limit
  int32_t max;     // highest value; 0x7FFFFFFF no limit
  uint32_t spare;
  union {
    double real;      // fixed-point kinds
    int32_t integer;  // every other kind
  } value;
  void (*callback)(int);
  char text[MMI_TEXT_SIZE];  // NUL-terminated
};
extern Mmi_value_reg Mmi_value_register;

// Texts of a networked node's parameters (node 1..162 in the list of networked controllers, slot
// index 0..9, parameter index 0..299).
// How the field editor edits a device parameter's value.
enum Dev_edit_kind : int { DEV_EDIT_NONE = 0, DEV_EDIT_ON_OFF = 4, DEV_EDIT_LIST = 5, DEV_EDIT_INT = 6, DEV_EDIT_REAL = 7 };
// The node's value of the parameter as a field text (8 characters wide; "N/A" for a negative slot
// or parameter, "erx" for a value its list does not hold, "NaN"); also sets the value register's
// value, flags and limits. Answers the register's text.
char* Get_device_param_value_text(uint8_t node, int slot, int parm, int* edit_kind = nullptr);
// The group (state) text of the node's parameter: "error" without node or description, "Offline",
// "Online" for the paired case controllers, a drive's decoded status word, the list item's text
// ("erx", " no list") or the raw value's low byte. REQUIRES: out holds MMI_TEXT_SIZE characters.
char* Get_device_group_text(char* out, int node, int parm);
// The text of standard item `item` of the node's description ("  ?" without node or such item,
// "err" without description or value text); index: the section 0..3 of the items that name one.
// REQUIRES: out holds MMI_TEXT_SIZE characters.
char* Get_device_item_text(char* out, int node, int item, int index);

// ---- Requests to the database-interface task ------------------------------------------------------
// Shows the clear-database request notice on the message line and asks the database-interface task
// to clear the database (function code 825 from MMIT to DBIF of this unit).
void Request_clear_database();

// ---- Services of the put functions and the panel's service mode (Mmi/MMI-PUTS.cpp) ---------------------
// The operator panel's hidden service mode (the back door): set while the panel's hidden key
// sequence is open; the configuration screens show their service lines and tabs only then.
extern uint8_t back_door_open;
// Writes a value given in the user's display units into the element of pnum at ([index,] LDIMLIST
// ctx n) (index 0: none): converts it to the stored unit of the element's value type unless the
// display uses the base units, then stores it with the global put. 0 or the database result code.
int Put_display_float(double value, int pnum, int index, const int32_t* ctx, int n);
// The same for the element at two plain indexes.
int Put_display_float_at(double value, int pnum, int i1, int i2);
// The bit letters of a mask: for each of the width lowest bits of value, bit 0 first, the letter at
// that position when the bit is set, '-' when not; the digits "12345678" when letters does not
// hold width plain single-byte characters. out: width + 1 bytes (width at most 8).
char* Format_mask_text(char* out, int value, int width, const char* letters);
