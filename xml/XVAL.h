// Private to the item catalogue (xml/XVAL-*.cpp): the item rows, the row kinds and the helpers the
// family files share. The public side (accessors, context block, flags) is in xml/XML-HANDLERS.h.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "xml/XML.h"
// XI_<NAME>: the ids of the items the code names, generated from the catalogue's rows written
// XI(NAME, id) (xml/XVAL-TABLE.cpp).
#include "xml/XVAL-ITEM-IDS.h"
#define XI(name, id) id

// How a row is served.
enum Xval_kind : uint8_t {
  XK_NONE = 0,   // listed id without a case: every accessor answers 69
  XK_PARAM,      // one parameter at the indexes of the context (its dimension kinds choose them)
  XK_DISPLAY,    // option-list text (list) of the integer item ref, or of parameter pnum
  XK_LISTID,     // the symbolic name of option list `list`
  XK_UNITS,      // unit code of the float item ref in the reply unit system
  XK_UNITNAME,   // unit keyword of the unit-code item ref
  XK_SPECIAL,    // served by a family function (Xval_special_*)
  XK_CONST,      // integer: the constant ref; text: the unit keyword of unit code ref
  XK_UTC,        // a parameter of local seconds, read and written as UTC seconds
  XK_ROUTE,      // a parameter chosen by the circuit's kind (Xval_route_rows)
  XK_DAYS,       // a day set (ref 0: weekday letters) or holiday set (ref 1: holiday digits) as text
  XK_POINT       // attribute pnum (anlg_/digi_ value, offset, manual state, name) of the board
                 // point whose number the reference parameter ref holds at the context's indexes
};

// One item of the catalogue. `type` is 's', 'i' or 'f' (the accessor that reads it); `element` the
// element path below its branch. For XK_PARAM: `pnum` the parameter; `elem` a fixed 1-based index
// for a dimension whose kind is a plain count, or minus the number of the context field that
// addresses it (1 day, 2 holiday, 3 schedule entry, 4 level, 5 routing, 6 network, 7 stage,
// 8 point, 9 generic schedule, 10 account, 11 relay, 12 defrost, 13 unloader, 14 xml tag,
// 15 return sensor, 16 supply sensor, 17 run-time entry, 18 cycle entry, 19 alarm routing
// entry: schedule entry 1..7 + 12); 0: none.
// What an item of the catalogue depends on (its row's `gate`).
enum Xval_gate : uint8_t {
  XGATE_NONE = 0,            // nothing: the item always exists
  XGATE_CIRCUIT_KIND = 1,    // the circuit's kind is one of the row's kinds
  XGATE_CONDENSER_KIND = 2,  // the condenser's kind is one of them
  XGATE_HVAC_KIND = 3,       // the HVAC unit's kind is one of them
  XGATE_LEAK_TEST = 4,       // the leak detector passes the row's test (Xval_leak_test)
  XGATE_RACK_KIND = 5,       // the rack's kind is one of the row's kinds
  XGATE_SETBACK_USED = 6,    // a night setback is in use (setback_kind)
  XGATE_ELEMENT_USED = 7,    // a sub-element is in use (element_kind)
};
struct Xval_row {
  int16_t id;
  char type;
  uint8_t kind;
  const char* element;
  int16_t pnum;
  int16_t ref;
  int16_t list;
  int16_t elem;
  uint16_t title;   // audit title phrase of a write (0: the element's name)
  uint16_t object;  // audit object phrase (0: the parameter's element label)
  uint8_t gate;     // what the item depends on (Xval_gate)
  uint16_t kinds;   // the kind gates: kinds for which the item exists, written KINDS(k, ...);
                    // XGATE_LEAK_TEST: the leak detector test (Xval_leak_test)
  uint16_t object2; // second phrase of the audit object ("%s %s"), 0 none
  uint8_t unit;     // unit code of an integer item's audit values, 0 none
};
// The set of object kinds (-2..13) a row of a kind gate exists for: bit k + 2 for kind k.
constexpr uint16_t Xval_kind_set(std::initializer_list<int> kinds) {
  unsigned set = 0;
  for (int k : kinds) set |= 1u << (k + 2);
  return uint16_t(set);
}
#define KINDS(...) Xval_kind_set({__VA_ARGS__})
// Leak detector tests on leak_index (1..50), leak_kind and the stored type.
enum Xval_leak_test : uint16_t {
  XLT_IN_RANGE = 1,          // the detector's index is in range
  XLT_NOT_GAS_MONITOR,       // not a gas monitor
  XLT_GAS_MONITOR,           // a gas monitor
  XLT_GAS_MONITOR_ZONE,      // a gas monitor and a zone (point_index) 1..16
  XLT_TYPE_1_OR_2,           // stored type 1 or 2
  XLT_TYPE_NOT_1,            // stored type not 1
  XLT_ALARM_RELAY_USED,      // the alarm relay is used
  XLT_SHUNT_RELAYS_USED,     // shunt-trip relays are used
};
bool Xval_leak_gate(int test);
// The item's object is of a kind that has it (rows without a kind gate: always).
bool Xval_gate_holds(const Xval_row* r);
extern const Xval_row Xval_rows[];
extern const int Xval_row_count;
// The row of an item id, nullptr when the catalogue has none (binary search: rows are sorted).
const Xval_row* Xval_find_row(int item);

// Result codes of the accessors.
constexpr int XV_OK = 0, XV_ACCESS = 10, XV_AUTH = 15, XV_ALARM = 62, XV_BAD_INDEX = 65,
              XV_UNKNOWN = 69, XV_SAME = 71, XV_DB_FAIL = 72, XV_NOT_WRITABLE = 73, XV_SCANNING = 83;

// Fills the dimension list of parameter pnum from the context; false (answer 10) when an index of
// the context lies outside its dimension, before anything is read. elem: see Xval_row.
bool Xval_dims(int pnum, int elem, int32_t* dims);

// Family functions of the XK_SPECIAL rows: the code of the item, XV_UNKNOWN when the family has no
// case for it. Reads fill out / *v / *f; writes take the new value.
int Xval_special_gets(const Xval_row* r, char* out);
int Xval_special_geti(const Xval_row* r, int32_t* v);
int Xval_special_getf(const Xval_row* r, float* v);
int Xval_special_puts(const Xval_row* r, const char* text);
int Xval_special_puti(const Xval_row* r, int32_t v);
int Xval_special_putf(const Xval_row* r, double v);

// Shared pieces of the write path.
// Audit title phrase of a generic parameter write and its object text.
void Xval_object_text(const Xval_row* r, char* out, int size);
// The audit title and object text that the item tables give an item of the generic write path
// (xml/XVAL-AUDIT.cpp); false when the item has none of its own (the catalogue row's phrases then).
bool Xval_audit_title(int item, char* out, int size);
bool Xval_audit_object(int item, char* out, int size);
// Stored value of a float in the request's units back to base units by the parameter's value type.
double Xval_float_to_base(double v, int value_type);
// Level byte of the session word (0 when no user), and whether the request is a front end logged
// in with the service code.
int Xval_session_level();
bool Xval_front_end();
// Supervisor: level 1 (or 0 with a non-zero word), or a logged-in front end.
bool Xval_supervisor();

// Special items of the object families (racks to leak detectors), xml/XVAL-FAMILY.cpp.
int Xval_family_gets(const Xval_row* r, char* out);
int Xval_family_geti(const Xval_row* r, int32_t* v);
int Xval_family_getf(const Xval_row* r, float* v);
int Xval_family_puts(const Xval_row* r, const char* text);
int Xval_family_puti(const Xval_row* r, int32_t v);
int Xval_family_putf(const Xval_row* r, double v);

// Alarm items 1103..1123 (xml/XVAL-ALARM.cpp).
int Xval_alarm_gets(int id, char* out);
int Xval_alarm_geti(int id, int32_t* v);
int Xval_alarm_getf(int id, float* v);
int Xval_alarm_puts(int id, const char* text);
int Xval_alarm_puti(int id, int32_t v);
int Xval_alarm_putf(int id, double v);
// Controller, energy, history and the other special items (xml/XVAL-MISC.cpp).
int Xval_misc_gets(const Xval_row* r, char* out);
int Xval_misc_geti(const Xval_row* r, int32_t* v);
int Xval_misc_getf(const Xval_row* r, float* v);
int Xval_misc_puts(const Xval_row* r, const char* text);
int Xval_misc_puti(const Xval_row* r, int32_t v);
int Xval_misc_putf(const Xval_row* r, double v);

// Limit entries (xml/XVAL-LIMITS.cpp): the parameter whose bounds an item reports; text: 0 and the
// element size.
struct Xval_limit_row {
  int16_t id;
  int16_t pnum;
  bool text;
};
extern const Xval_limit_row Xval_limit_rows[];
extern const int Xval_limit_count;

// Parameters of the items whose binding depends on the object's kind: the first row of the item
// whose kinds hold the current kind (bit k + 2) of its field (1 circuit, 3 HVAC unit) serves it;
// value_type 0: the parameter's; as: 0 a value, 1 a day set, 2 a holiday set; elem as in Xval_row.
struct Xval_route_row {
  int16_t id;
  uint8_t field;
  uint16_t kinds;
  int16_t pnum;
  uint8_t value_type;
  uint8_t as;
  int16_t elem;
};
extern const Xval_route_row Xval_route_rows[];
extern const int Xval_route_count;

// The letters of a day set (bit 0 Sunday; the reply language's weekday letters) or of a holiday set
// (holidays 1 to 8): the letter where the bit is set, "-" where not. out: at least 9 bytes.
void Xval_set_letters(char* out, int set, bool holidays);
// The alphabet of those letters (at most 8 characters) in the reply language.
const char* Xval_set_alphabet(bool holidays);
// Lighting zone items 888..1001 (xml/XVAL-LIGHT.cpp).
int Xval_light_gets(int id, char* out);
int Xval_light_geti(int id, int32_t* v);
int Xval_light_getf(int id, float* v);
int Xval_light_puti(int id, int32_t v);   // the zone status (manual override)
// Rack items (xml/XVAL-RACK.cpp).
int Xval_rack_gets(int id, char* out);
int Xval_rack_puts(int id, const char* text);
int Xval_rack_geti(int id, int32_t* v);
int Xval_rack_getf(int id, float* v);
int Xval_cond_puti(int id, int32_t v);
int Xval_cond_putf(int id, double v);
// Shared by the refrigeration item files (xml/XVAL-RACK.cpp): the current logical suction group;
// a value of the current circuit (0 when it cannot be read); a stored pressure, temperature or
// difference (value-type row) in the reply units; p when the last read succeeded and p lies in
// 1..limit, else 0.
int Xval_cur_lsg();
int32_t Xval_circuit_int(int pnum);
float Xval_reply_units(float stored, int row);
int Xval_point_in(int limit, int32_t p);
// Circuit, defrost, case and condenser control-point items that are not plain parameters
// (xml/XVAL-CIRC.cpp, xml/XVAL-CASE.cpp); XV_UNKNOWN for other ids.
int Xval_circ_gets(int id, char* out);
int Xval_circ_geti(int id, int32_t* v);
int Xval_circ_getf(int id, float* v);
int Xval_circ_puts(int id, const char* text);
int Xval_circ_puti(int id, int32_t v);
int Xval_circ_putf(int id, double v);
int Xval_case_gets(int id, char* out);
int Xval_case_geti(int id, int32_t* v);
int Xval_case_getf(int id, float* v);
int Xval_case_puti(int id, int32_t v);
int Xval_case_putf(int id, double v);
// The condenser's control point, inverter speed and unit keywords (xml/XVAL-COND.cpp).
int Xval_cpoint_gets(int id, char* out);
int Xval_cpoint_geti(int id, int32_t* v);
int Xval_cpoint_getf(int id, float* v);
int Xval_cpoint_puti(int id, int32_t v);
int Xval_cpoint_putf(int id, double v);
// A temperature sensor controls the condenser of rack_index (water-cooled: its sensor type set;
// else control sensor 2 or 3).
bool Xcfg_cond_sensor_shown();
// Status text of the networked controller of case k of the current circuit (kinds 2, 5, 6) for
// item id: 407 (the circuit's status, k = 1) or 509 (the case's).
int Xval_net_status_text(int k, char* out, int id);
// The load statistic word of the current case: minutes x 65536 + circuit x 256 + case; -1 when
// the group, circuit or case index is below 1.
int Xval_case_mlc_stats();
// Override status and name writes of a digital point (relays and inputs): the old value through
// the item's read, 71 when equal, the store and one audit line (object: item name_item).
int Xval_point_status_write(int id, int32_t v, int point, int name_item);
int Xval_point_name_write(int id, const char* text, int point);
// HVAC unit items whose value follows the unit's kind (xml/XVAL-HVAC.cpp).
int Xval_hvac_geti(int id, int32_t* v);
int Xval_hvac_gets(int id, char* out);
int Xval_hvac_getf(int id, float* v);
int Xval_hvac_puts(int id, const char* text);
int Xval_hvac_puti(int id, int32_t v);
int Xval_hvac_putf(int id, double v);
// The fan override of the current unit's networked VAV controller: -1 none or no record, else 0
// automatic, 2 manual on, 3 manual off.
int Xval_hvac_ct_status();
// Writes a fan override (0..3 as the unit status) into that controller's status record.
int Xval_hvac_ct_put(int v);
// Sends an override of output 1..8 (fan, damper, cooling 1-3, heating 1-3) to the current unit's
// rooftop controller, with the manual bit of its mode word.
void Xval_hvac_rtc_put(int v, int output);
// Identity and user XML tags of the networked controller behind a rack, drive, case or HVAC unit
// (xml/XVAL-RACK.cpp).
int Xval_owner_gets(int id, char* out);
int Xval_owner_geti(int id, int32_t* v);

// ---- Configuration tests of the system tree's site, lighting and misc branches -------------------
// Generic schedule g (1..gsp_count): in use (control not 0), control 1, a stagger type (4 or 5),
// neither (out of range counts as neither: true), a stagger type with automatic stagger on.
bool Xcfg_gsched_used(int g);
bool Xcfg_gsched_ctrl_1(int g);
bool Xcfg_gsched_stagger(int g);
bool Xcfg_gsched_not_stagger(int g);
bool Xcfg_gsched_has_num(int g);
// Networks 1 to 3 (the dial-out channels).
bool Xcfg_network_valid(int n);
// Lighting zone z (1..25): a photocell of any type, an indoor one, a skylight one, the timed
// shutdown enabled, the user-edited name chosen.
bool Xcfg_zone_configured(int z);
bool Xcfg_zone_inside_photo(int z);
bool Xcfg_zone_skylight(int z);
bool Xcfg_zone_has_shutdown(int z);
bool Xcfg_zone_name_edited(int z);
// Calculated point n (1..96) has a formula (its units byte is not 0).
bool Xcfg_calc_configured(int n);
