// Formatters the XML handlers share: the cells of one networked-node value, alarm-log records,
// history sample texts, small point and device texts. Included by xml/XML.h.
//
// Common contract (every function below unless it says otherwise):
// - Texts written to out are NUL-terminated, UTF-8 in the reply language (Xml_language), and fit
//   the size the declaration names; callers provide at least that many bytes.
// - Values are converted to the request's unit system (Xml_unit_system) as xml/XML.h describes.
// - Formatters never fail on bad indexes or a missing configuration: they answer a short fixed text
//   or false as stated, and never write outside out.
// - They read the database and the request context only; nothing here writes the database unless
//   the function says so (the write cells and the alarm acknowledge).
#pragma once
#include <cstdint>

#include "history/HISTORY.h"

struct Xml_node;
struct Xml_slots;
struct Bdpt;

// Size of the out texts of the formatters below unless a declaration says otherwise.
constexpr int Xml_text_max = 200;

// ---- Networked-node values (read_val, write_val) ---------------------------------------------------
// Size of every out text of the node-value cells.
constexpr int Xval_text_size = 200;
// Value source: 0 the node's current value, 1 the minimum, 2 the maximum, 3 the default, 4 all four
// as children value, min, max, def of the element.
// Reads the device parameter named by its XML tag (at most 20 characters) of the node bp; sets
// the element's attributes display, name, stat, statcode, parval, units, units_index (and pending
// when the node was not asked for a fresh value); source 4 adds the children value, min, max, def
// with those three attributes each. range: a node off line reads "*". The tags "almstat1" to
// "almstat4" read the device's status fields. False when the node has no installed device slot or
// no such tag.
bool Xval_read_node(Xml_node* el, char* out, const Bdpt* bp, const char* tag, int source, int num_only,
                    int range);
// The same for a parameter named by its value number cid * 65536 + vid of the node whose address
// byte is node_addr.
bool Xval_read_point(Xml_node* el, char* out, int node_addr, uint32_t value_number, int source, int num_only,
                     int range);
// Writes the value text (at most 15 characters) into the parameter and sends it to the node; out is
// the new value text, the element gets display, name, online "True" and error 0, and the change goes
// to the audit trail under Xml_session_word. A node off line (or an almstat tag) answers true with
// error 63 and online "False" on the element, writing nothing. False when the node has no installed
// slot, no such parameter, the parameter is not writable or the value is refused.
bool Xval_write_node(Xml_node* el, char* out, const Bdpt* bp, const char* tag, const char* value);
bool Xval_write_point(Xml_node* el, char* out, const Bdpt* bp, uint32_t value_number, const char* value);
// The status field 21..24 of the networked device of bp for the tag words "almstat1".."almstat4",
// appended to out as "%d" (true); any other word leaves out as it is (false).
bool Alarm_status_kind(char* out, const char* word, const Bdpt* bp);
// The element readers and writers of read_val and write_val: take the element's attributes from
// the slots (nodetype must be 16, node a node position), choose by tag and field.
bool Xval_read_element(Xml_node* el, char* out, Xml_slots* slots);
bool Xval_write_element(Xml_node* el, char* out, Xml_slots* slots);
// May a user of access level L (0 SUPERVISOR, 1 REFRIG_ALL, 2 REFRIG_SET, 3 HVAC_ALL, 4 HVAC_SET,
// 5 COMPLETE, 6 ALARMS) write a value of access class authtype? SUPERVISOR always may; an unknown
// class only SUPERVISOR; a level outside 0..6 never.
bool Authtype_allows(int32_t authtype, int level);

// ---- Device parameter values (generic networked nodes) ----------------------------------------------
// slot: device slot index 0..9; row: the parameter's row 0..299; node: the node's index 1..162 in
// the list of networked controllers (octl_generic_value). Value source: 0 the node's current
// value, 1 the slot's minimum, 2 its maximum, 3 the default.
// Unit code of the parameter in the request's unit system (0 for a slot out of range or a
// two-state 'B' parameter) and its text of list 4499 ("" in those cases).
int Dev_parm_units_code(int slot, int row);
void Dev_parm_units_text(char* out, int slot, int row);
// The long value text: list item texts for listed values (numeric: the number), "Off"/"On" for
// two-state values, else the value in the request's units with a field width of 8; "NaN" (false
// for integer types) when range is set and a temperature lies outside the slot's limits; "erx"
// (false) for a listed value not in its list; "Err" (false) for bad arguments; "Data Type Error"
// for an unknown type letter. For source 0 the node is asked for a fresh value; status (when
// given) receives that request's answer (1 for the other sources).
bool Dev_parm_value_text(char* out, int node, int slot, int row, int source, int* status, bool numeric,
                         bool range);
// The short numeric text ("%d" or "%3.1f"); "" (false) for bad arguments, "" when the range check
// fails or the type letter is unknown.
bool Dev_parm_value_short(char* out, int node, int slot, int row, int source, bool range);
// Parses a value written in the request's units, checks it against the slot's raw limits, stores it
// as the node's value and sends it to the node; out is the new long text, or "Data Access Err" (false, and
// nothing stored or sent) for a refused value.
bool Dev_parm_parse(char* out, int node, int slot, int row, const char* text);
// Item (0-based) of dynamic list `list` (0-based) of the slot whose value has the low byte of
// value; 0x7FFF when absent or for a slot or list out of range.
int Dev_group_index(int slot, int list, int32_t value);

// ---- History values (history data points, LDP 1..600) ------------------------------------------------
// The inverse of the history's Sample_rate_class (history/HISTORY.h): the seconds of class 1..12,
// 0 outside.
int Sample_rate_seconds(int cls);
// Special sample values lie below -2,000,000,000 (suspended, off line, "*****", "-----", none).
bool Hist_is_special(int32_t sample);
// The text of a special value: " Suspended", " OffLn", " *****", " -----"; -2000000001 leaves out as
// it was.
void Hist_cell_text(char* out, int32_t sample);
// Seconds of the clock given by the children year, month, day, hour, minute, second of the child
// `name` of el (decimal texts; the year as two digits or as 2000..2099); 0 when the child or any of
// the six is missing or the date is not valid.
uint32_t Xml_read_clock_child(Xml_node* el, const char* name);
// A sample of an LDP in use with data type 2 or 15 (tenths) as a real in the unit system mode;
// other samples unchanged.
float Hist_value_to_float(int32_t sample, int ldp, int mode);
// The reply text of one sample ("Invalid Data" for an LDP not in use, the special texts, "%d",
// "%d %s" with a list text, "%5.1f"); true when the LDP logs a two-state point.
bool Hist_sample_text(char* out, int ldp, int32_t sample);
// The unit text of an LDP in the reply units (list 4499) and, when key is given, its key word;
// nothing written for an LDP not in use.
void Hist_point_units(char* out, char* key, int ldp);

// ---- Point and object cells ------------------------------------------------------------------------------
// Alarm count of a point: kinds 0, 1 digital, 2, 3 analog, 4 networked node (both counts); else 0.
int Node_alarm_total(int kind, int point);
// Monitor-point alarm inhibit state of a circuit (list 4367; state 4 adds " %d min" remaining);
// "" for a group or circuit below 1.
void Monitor_inhibit_text(char* out, int group, int circuit);
// Group 0..5 of one of the 56 predefined fixture names, or with last the last index of its group;
// -1 beyond the names.
int Fixture_name_group(int index, bool last);
// Blanks to zeros in place; answers the length.
int Spaces_to_zeros(char* text);
// Current value of an analog point in user units: "%0.1f%s", or "%0.1f%s (Man)" in override; the
// unit text goes to units when given.
void Anlg_value_text(char* out, int point, char* units);
// The name and value cells of element `item` (1-based) of the miscellaneous relays (mis_ro), inputs
// (mis_oi), sensors (mis_si) and variable outputs (mis_vo), UTF-8: the point's name; on/off (with
// "(Man)" in override) for digital points, "%0.1f" and the unit text (with "(Man)" for a sensor in
// override) for analog ones in the display units. Both "" when the element holds no point.
void Xml_misc_ro_cells(int item, char* name, char* value);
void Xml_misc_oi_cells(int item, char* name, char* value);
void Xml_misc_si_cells(int item, char* name, char* value);
void Xml_misc_vo_cells(int item, char* name, char* value);
// The current value of miscellaneous variable output `item` in the display units, its unit code in
// *code (0 when the element holds no point).
float Misc_vo_value(int* code, int item);
// Status text of generic schedule 0..99: "Disabled" unless confirmed; the start-time text of a
// defrost schedule; else its active state.
void Schedule_name_text(char* out, int schedule);
// Appends the detail of generic schedule 0..99: id, desc, usage, schedType, stagger, enable,
// def_start_time, def_interval, status, schedules (with sch_number and one sch_detail per window).
bool Xml_schedule_detail(Xml_node* el, int schedule);
// Name of a circuit served by a networked case controller into out (answers out); "err" and out
// untouched for other circuits.
const char* Xml_circuit_name(char* out, int group, int circuit, int index, bool first);

// ---- Alarm-log records (ring of 250 entries, index 0..249) ---------------------------------------------
// State filter of a word: "active" 0 (condition stands), "cleared" 1 (returned to normal), "acked" 2,
// "unacked" 3, any other word 4 (any entry).
int Alarm_state_code(const char* word);
// The newest entry (alog_cursor - 1, wrapping) and the oldest (the one after the newest once the
// ring has wrapped, else entry 0).
int Alarm_log_newest();
int Alarm_log_oldest();
// Step kinds: 0 the entry itself, 1 backwards (older) from the entry itself, 2 forwards (newer)
// from the entry itself, 3 backwards from the entry before, 4 forwards from the entry after. The
// first entry that passes the filter within alog_count tries, or -1 (also for index -1); filter 4
// answers the neighbour without searching.
int Alarm_log_step(int index, int filter, int kind);
// The step from the entry that carries reference number ref (web_alog_ref_num); a reference beyond
// the newest (kind 3) or before the oldest (kind 4) starts at that end. -1 when no entry carries it.
int Alarm_find_ref(int32_t ref, int32_t oldest_ref, int32_t newest_ref, int filter, int kind);
// Acknowledged, returned to normal and not cleared by an operator.
bool Alarm_is_open(int entry);
// 2 acknowledged and (active or not cleared by an operator); 3 acknowledged, cleared by an operator
// and returned to normal; else 1.
int Alarm_listed_as(int entry);
// "time date" of those seconds in the request's formats, UTF-8.
void Alarm_time_text(char* out, uint32_t secs);

// The detail of one entry as the reply fields show it (texts NUL-terminated, UTF-8).
struct Alarm_detail_record {
  char ref[10], store_name[34];
  int unit_number;
  char unit_name[200], device_name[200], device_model[20];
  int nodetype;
  char addr[200], class_text[200];
  int lookup_id, class_id, level_id, node, mod, point;
  char name[200];
  int name_id;
  char device_id[20], status[10], action[200];
  int action_number, clearable;
  char value[200], current_value[200], setting[203];
  int ack;
  char acknowledgement[200];
  char occur_date[16], occur_time[16], ack_time[16], ack_date[16], clear_date[16], clear_time[16];
  uint32_t epoch, epoch_cleared, epoch_acked;
  int routing_action, active_state, acked_state, cleared_state;
  char ack_user_acct[100], inactive_date[16], inactive_time[16];
  uint32_t epoch_inactive;
  char clear_user_acct[100], current_number[200], value_number[200], ref_tag_id[200];
  uint8_t units;
  int listed_as;
  struct {
    char name[50], status[50];
  } routing[6];
};
// The entry's alarm level as its text of list 4424 ("Disabled" .. "Critical").
void Alarm_level_text(char* out, int entry, int alarm);
// The destination of output channel 0..7: its phone name (or number); channels above 3 the first
// part of the e-mail address, or nothing written when that is empty and the channel has no network
// type.
void Alarm_action_texts(char* out, int channel);
// The trip value of an entry with its unit ("%3.1f unit", "On"/"Off", "n Cycles", "Trip"/"OK") and
// the bare number; answers the unit code.
uint8_t Alarm_record_value_text(char* out, int entry, char* number);
// Fills the record of entry 0..249 in the reply language. Times are local, or UTC for a front end
// logged in with the service code.
void Fill_alarm_record(int entry, Alarm_detail_record* r);
// Appends the fields of entry to el: variant 1 the list view, 0 and 5+ the same without
// clearDate/clearTime, 4 only name, 2 and 3 the full detail with six routing children. False as
// soon as an append fails.
bool Xml_alarm_fields(Xml_node* el, int entry, int variant);
// Acknowledges entry 0..249 at this unit's connection: 0 when no user is logged in there; else the
// acknowledging word (user * 256 + 257) is written, the alarm task is told (function code 805) and
// 1 answered. The message buffer is waited for at most Alarm_ack_buffer_tries times 500 ms; without
// one nothing is changed and -1 answered. show: a notice with the entry.
constexpr int Alarm_ack_buffer_tries = 6;
int Alarm_ack_entry(int entry, bool show);
// Where Alarm_ack_entry takes its buffer (Get_buffer; tests put a refusing one in).
struct Task_msg;
extern int (*Alarm_ack_get_buffer)(int pool, Task_msg** out);
// Acknowledges entry with the user word unless it is acknowledged already, and appends an alarm
// child "success" or "acknowledged" with the attribute ref.
bool Xml_alarm_ack_reply(Xml_node* root, int entry, uint16_t user);
// Clears entry unless an operator has cleared it already: posts the clear as global alarm command
// 11/20, records it once under the requesting user (Xml_session_word, origin network) as "Alarm
// cleared" with the request's origin and the entry's log line (line kind line_kind), and appends
// an alarm child "success" or "cleared" with the attribute ref.
bool Xml_alarm_clear_reply(Xml_node* root, int entry, int line_kind);

// The source of alarm-log entry 0..249 as a short text (at least Xml_text_max bytes): the address
// text of the board point or networked node the alarm comes from (kind and index of that source go
// to kind and index), " n" unit numbers for the controller's own alarms, "Lighting" for a lighting
// zone and "Unit" for other alarms of the controller itself. lang: the language of any phrase used;
// no language setting is changed. kind and index are left as they were when the entry names no
// source.
void Alarm_source_text(char* out, int* kind, int* index, int entry, int lang);
// The circuit has an enabled alarm of a kind (configuration entry set and its level not 0):
// 1 low and 2 high case temperature (with subcool 1 the suction group's subcooler alarms), 3 low and
// 4 high dual temperature, 5 box door, 6 door position, 7 defrost monitor and 8 monitor input; 17
// any case temperature or dual alarm set, enabled or not; other kinds false. While the operator is
// on the all-alarms field (Mmi_current_field_kind 9) the kind is ignored: any case, dual or monitor
// alarm set and enabled.
bool Circuit_alarm_active(int group, int circuit, int case_index, int subcool, int kind);
// The circuit's monitor-point alarms are inhibited (inhibit state neither 0 nor 4).
bool Mon_alarm_inhibited(int group, int circuit);
// The monitor point's alarm of a kind counts: not while the circuit cleans, is inhibited or is not
// in its normal state; then when the alarm is active for the circuit and no high-temperature alarm
// of the case is active in the log.
bool Monitor_alarm_state(int group, int circuit, int case_index, int subcool, int kind);

// ---- State texts of plant objects -----------------------------------------------------------------
// The running state of a networked drive (reply language): "Lockout", "Trip", "Error", "Warning",
// "Speed" (speed bit clear), "Voltage", "Torque", "Timer", "Running", else "Stop", from its status
// word. False (out "") when bp is not a node whose slot holds a drive with a status word.
bool Device_state_text(char* out, const Bdpt* bp);

// Status texts of plant objects for status pages, in the display language and the configured display
// units. Objects are numbered from 1. A bad number answers "rk err", "sg err", "ah err"; a networked
// object whose controller number is bad "OCTL err", whose slot is missing, not loaded or of another
// family "not cfg"; an object kind the text does not know "err". Local objects read their own
// parameters; networked ones (rfgn_pack, rfgn_addr, hvgn_addr) the value of the device parameter that
// their slot names for the role. Each answers out (at least Xml_text_max bytes).
char* Rack_name_text(char* out, int rack);
char* Rack_status_text(char* out, int rack);
char* Rack_cond_text(char* out, int rack);
char* Rack_cond_target_text(char* out, int rack);
char* Sg_description_text(char* out, int group);
char* Sg_pressure_units_text(char* out, int group, bool fixed);  // fixed: no per-controller override
char* Sg_suction_text(char* out, int group);
char* Sg_reference_text(char* out, int group);
char* Sg_algo_status_text(char* out, int group);
char* Circuit_status_text(char* out, int group, int circuit, int case_index);
char* Circuit_temp_text(char* out, int group, int circuit, int case_index);
char* Circuit_target_text(char* out, int group, int circuit, int case_index);
// The case-temperature sensor's name of a local circuit; the served circuit's name of a networked
// case controller (as Xml_circuit_name); "" for other circuit types.
char* Circuit_name_text(char* out, int group, int circuit, int case_index, bool first);
char* Circuit_temp_units_text(char* out, int group, int circuit, int case_index, bool fixed);
// Drives 1..3 of a suction group (rfgn_drive): a bad number answers "sg err" ("dim err" for the
// motor frequency); a group without a drive there "Error" for the name, "Offline" for the status,
// "not cfg" for the frequencies; a failed slot check answers " " for the units.
char* Drive_name_text(char* out, int group, int drive);
char* Drive_motor_hz_text(char* out, int group, int drive);
char* Drive_hz_units_text(char* out, int group, int drive, bool fixed);
char* Drive_status_text(char* out, int group, int drive);
char* Drive_ref_hz_text(char* out, int group, int drive);
char* Ahu_name_text(char* out, int unit);
char* Ahu_state_text(char* out, int unit);
char* Ahu_temp_text(char* out, int unit);
// The target of the mode the unit is in, or of the last heating or cooling mode seen (kept per unit
// across calls) while it is in neither.
char* Ahu_target_text(char* out, int unit);
// Copies a number text and cuts the zeros at its end after a point, keeping one decimal.
char* Trim_trailing_zeros(char* out, const char* number);
char* Pressure_units_text(char* out);
char* Temp_units_text(char* out);
// Unit text of a device parameter in the display units ("" for two-state parameters).
char* Dev_parm_units_name(char* out, int slot, int row);
// The display twin of Dev_parm_value_text: value of controller n's row by mode (0 current, 1 minimum,
// 2 maximum, 3 default) in the display language and units; kind 4 on/off, 5 list, 6 integer, 7 real;
// format 513..516 by the real's decimals. request: queue a fresh read of the value.
char* Dev_parm_value_text_mmi(char* out, int n, int slot, int row, int mode, int* kind, int32_t* raw, float* fval,
                              bool request, int* format);
// The on-line state of a board point (0 not configured or off line).
int Bdpt_status_byte(int kind, int point);
// The n-th (1-based) alarm-log entry from the newest that passes the filter (0xFF cleared, 0xFE
// acknowledged, other values unacknowledged): whether there is one, and its index (0 none).
int Alarm_list_has(int filter, int n);
int Alarm_list_index(int filter, int n);
// Time left of a miscellaneous relay's delay ("%2d seconds" below 100 s, else rounded minutes); ""
// while the relay is overridden or the delay has run out.
char* Misc_relay_delay_text(char* out, int relay);
// The hardware address of the controller as six pairs of upper-case hexadecimal digits joined by
// the separator: the configured one (ethe_mac_address), or the network adapter's when none is
// configured (all zero); "" when there is neither. The XML interface joins them with '-', as the
// address is read at start; the system report with ':'.
char* Mac_address_text(char* out, char separator);

// Alarm indicators: 1 when the alarm log lists an alarm about a point of the object (in the order
// the object's points are tested, stopping at the first), else 0. An HVAC unit, lighting zone or
// meter number out of range answers 1, as does a circuit or unit of a kind without points here.
// Each text twin writes "Yes" for 1 and "OK" for 0 (display language) and answers out.
int Rack_point_alarm(int rack);
int Sg_point_alarm(int group);
int Drive_point_alarm(int group, int drive);  // 0 while the group has no drive there
int Circuit_point_alarm(int group, int circuit, int case_index);
int Ahu_point_alarm(int unit);
int Lighting_zone_alarm(int zone);
int Meter_alarm(int meter);
int Rail_heat_point_alarm(int rail);
int Misc_point_alarm(int pnum, int item);  // the point held by element item of parameter pnum
int Leak_point_alarm(int detector);        // also 1 while the detector's system-error input is on
char* Rack_point_alarm_text(char* out, int rack);
char* Sg_point_alarm_text(char* out, int group);
char* Drive_point_alarm_text(char* out, int group, int drive);
char* Circuit_point_alarm_text(char* out, int group, int circuit, int case_index);
char* Ahu_point_alarm_text(char* out, int unit);
char* Lighting_zone_alarm_text(char* out, int zone);
char* Meter_alarm_text(char* out, int meter);
char* Rail_heat_alarm_text(char* out, int rail);
char* Misc_point_alarm_text(char* out, int pnum, int item);
char* Leak_point_alarm_text(char* out, int detector);

// Board-point lines of rail heat relays, miscellaneous relays, digital inputs, sensors and variable
// outputs (item 1-based) and leak detectors (zone 0: the detector itself): the point's name, its
// state (relay state with "(Man)" in override, or the value in display units with its unit and
// "(Man)"; " OffLn" appended while the point is off line) and the line of both with the state at
// column 17 (column 16 and one leading blank for the rail heat relay).
char* Rail_heat_relay_name(char* out, int rail);
char* Rail_heat_relay_state(char* out, int rail);
char* Rail_heat_line(char* out, int rail);
char* Misc_relay_name(char* out, int item);
char* Misc_relay_state(char* out, int item);
char* Misc_relay_line(char* out, int item);
char* Misc_input_name(char* out, int item);
char* Misc_input_state(char* out, int item);
char* Misc_input_line(char* out, int item);
char* Misc_sensor_name(char* out, int item);
char* Misc_sensor_state(char* out, int item);
char* Misc_sensor_line(char* out, int item);
char* Misc_var_out_name(char* out, int item);
char* Misc_var_out_state(char* out, int item);
char* Misc_var_out_line(char* out, int item);
char* Leak_detector_name(char* out, int detector, int zone);
char* Leak_detector_state(char* out, int detector, int zone);  // zone ppm, "OffLn" when a sensor is off line
char* Leak_detector_line(char* out, int detector, int zone);
// The rail's current dew point with its unit, " OffLn" when one of its configured points is off
// line; the status line "Rail Heat" with that text at column 17.
char* Rail_heat_text(char* out, int rail);
char* Rail_heat_status_line(char* out, int rail);
// One lighting line by kind: 0xFF zone (name, state; timed-on and manager's override with their time
// left), 1 relay sub (1..6) of the zone, 3 the zone's dimmer, 7 and 14 breaker sub of panel point of
// the two networked panel families. flag: the object is on line (relays, dimmers and breakers show
// "Offline" without it). The name and the state also go to name and value (when given); a zone in
// manager's override that no override selects leaves them as they were. Unknown kinds "err".
char* Lighting_line_text(char* out, int kind, int zone, int point, int sub, bool flag, char* name, char* value);
// The line of energy meter 1..80 ("name kW" of a generic networked meter, "kWh" of the others,
// "OffLn" before the value while off line); name and value (when given) get the two parts. 1 when
// the meter is on line.
int Meter_kw_text(char* out, int meter, char* name, char* value);
// The value of the board point element `element` (0 means 1) of a board-point parameter refers to,
// for list lines: a calculated point (-1..-96) or an analog point with its unit and "(Man)", or "On"
// / "Off" for the miscellaneous relay's control input; "" when there is none.
char* Bdpt_value_text(char* out, int pnum, int element);
// The raw reading of miscellaneous sensor item: "%0.1fR" of a resistance, "%0.2fV" of a voltage
// sensor, "%0.1f" of others, "N/A" for pulse inputs, outputs and an unassigned sensor.
char* Misc_sensor_value_text(char* out, int item);

// ---- Status page lists -----------------------------------------------------------------------------
// One line of a status page (92 bytes): the object's number, two sub-indexes (drive, circuit and
// case, relay, panel and breaker), the line's text, the object's kind and its alarm indicator.
struct Status_line {
  uint16_t object;
  uint16_t sub1, sub2;
  char text[74];
  uint8_t kind;  // Status_kind
  uint8_t spare1[7];
  uint8_t alarm;  // 1 when the object's alarm indicator is set
  uint8_t spare2[3];
};
constexpr int Status_lines_max = 101;
enum Status_kind : uint8_t {
  SK_GROUP = 1, SK_RACK = 2, SK_DRIVE = 3, SK_PACK = 4,  // local suction group, rack, drive, pack controller
  SK_CIRCUIT = 5, SK_CASE_CONTROLLER = 6, SK_HVAC = 7, SK_HVAC_CONTROLLER = 8,
  SK_METER = 9, SK_RAIL_HEAT = 10, SK_MISC_RELAY = 11, SK_MISC_INPUT = 12, SK_MISC_SENSOR = 13, SK_MISC_VAR_OUT = 14,
  SK_LEAK = 15, SK_ZONE = 16, SK_ZONE_RELAY = 17, SK_DIMMER = 18, SK_BREAKER = 19,
};
// Fill lines (room for Status_lines_max) with the configured objects of the page and answer the
// count: "name value units" lines with the value at column 17, sub-objects (drives, circuits and
// cases, relays, dimmers, breakers) indented by one with the value at column 16, " OffLn" after the
// value of a networked object off line. The list stops at Status_lines_max lines. The miscellaneous
// page clears the whole array first.
int Status_list_refrigeration(Status_line* lines);
int Status_list_hvac(Status_line* lines);
int Status_list_misc(Status_line* lines);
int Status_list_lighting(Status_line* lines);

// ---- Point labels -----------------------------------------------------------------------------------------
// The label of a point by board-point kind, parameter number and index bytes i0..i2, UTF-8, at most
// about 25 characters plus a suffix: an analog or digital input's name (point i0); for networked
// devices the node's name (node i0) with what the value is (meters, drives, screw compressors;
// "name -i1" for kinds 7 and 14; "err" for kind 10; "%3d:" and the device parameter for kind 16);
// for any other kind the parameter's point name with i0..i2 as its indexes, or its name and the
// indexes, or "???pnum???" without definition. Answers out.
char* Bdpt_name_text(char* out, int kind, int pnum, int i0, int i1, int i2);
