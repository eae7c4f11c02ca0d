// Alarms: the alarm task ALRM, posting, the alarm log, configured checks and trip timing, output
// channels and actions, the alarm texts, dial-out and XML delivery.
//
// Everything runs on the firmware thread (the message loop of port/) unless a comment says
// otherwise. Alarm numbers are 0..254; indexes a, b, c are the 1-based object numbers of the
// alarm's index kinds, 0 for an index the alarm does not use. Log slots are 0..249 (database
// element slot + 1); configuration slots are 0..499 (element slot + 1).
#pragma once
#include <cstdint>

struct Task_msg;
struct Bdpt;

// ---- Alarm definition table ------------------------------------------------------------------
constexpr int NUM_ALARMS = 255;
constexpr int ALARM_LOG_SIZE = 250;
constexpr int ALARM_CFG_SLOTS = 500;
constexpr int ALARM_CHANNELS = 21;
constexpr int ALARM_DIAL_CHANNELS = 8;
constexpr int ALARM_TEST = 72;   // the test alarm
constexpr int ALARM_GENERIC = 206;
constexpr uint32_t ALARM_TIMER_IDLE = 1000000;   // count-down values that do not run
constexpr uint16_t ALARM_NO_SLOT = 0xffff;
constexpr int ALARM_TX_LOG_SIZE = 1000;   // entries of the alarm transmit log (almi_*)
// Choices of the alarm level list (LIS_ALARM_LEVEL): 0 Disabled, 1 Log Only, 2 Normal, 3 Severe,
// 4 Critical, 5 "<Delete>".
enum Alarm_level_choice : int { ALARM_LEVEL_NORMAL = 2, ALARM_LEVEL_DELETE = 5 };

// One definition record. Its 20-byte travelling form (Alarm_def_bytes) is, little-endian:
// 0 code (word), 2 kind, 3 class, 4 check kind, 5 point kind, 6..8 index kinds a b c,
// 9 field index, 10 trip word, 11 delay kind, 12 unit class (word), 14 level parameter (word),
// 16 status parameter (word), 18 action parameter (word).
struct Alarm_def_rec {
  uint16_t code;         // function code of the alarm's messages
  uint8_t kind;          // 0 value alarm (limit), 1 count alarm, 2 status alarm (no limit)
  uint8_t cls;           // alarm class 0..28
  uint8_t check;         // check kind (copied to acfg_level)
  uint8_t point_kind;    // board-point kind of the alarm's point, 255 none
  uint8_t idx_kind[3];   // dimension kinds of indexes a, b, c (Db_dim_kind values), 255 unused
  uint8_t field;         // rooftop-controller field that carries the value
  uint8_t trip_word;     // 1: the digital texts speak of a trip
  uint8_t delay_kind;    // 1: no delay time
  uint16_t unit_class;   // 2 temperature, 3 temperature difference, 4 pressure, else none
  uint16_t level_pnum;   // level parameter (status alarms) or slot parameter (configured alarms)
  uint16_t status_pnum;  // 0: configured through a configuration slot
  uint16_t action_pnum;  // 0: no action parameter
};
extern const Alarm_def_rec Alarm_def[NUM_ALARMS];
// The record of n, or nullptr outside 0..254.
inline const Alarm_def_rec* Alarm_def_of(int n) { return (n >= 0 && n < NUM_ALARMS) ? &Alarm_def[n] : nullptr; }
// Writes the 20-byte form of n's record; 0, or -1 (nothing written) outside 0..254.
int Alarm_def_bytes(int n, uint8_t out[20]);
// The class of definition n (byte 3 of its travelling form), or -1 when there is none.
int Alarm_class_of(int n);
// Clears one alarm-log entry locally on behalf of the logged-in user.
void Alarm_local_clear(int log_index);
// Whether an alarm-override timer of the refrigeration control runs: kind 0 that of rack a, kind 1
// that of the case of suction group a, circuit b, case c. Registered by the program at start;
// without it no timed override suppresses a networked controller's raise.
extern bool (*Alarm_override_timer_hook)(int kind, int a, int b, int c);
// Element (a, b, c) of parameter pnum, as Db_getval(pnum, a[, b[, c]]) with as many indexes as
// the parameter has dimensions reads it (Db_last_status and the default on a failure alike). A
// number parameter whose dimensions are of distinct kinds is read in place, without the address
// parser: the walks over the alarm log read a few thousand fields a change. Main thread only.
int32_t Alarm_get_at(int pnum, int a, int b = 0, int c = 0);
// Reads a parameter of an alarm at (a, b, c): only as many indexes as the parameter has
// dimensions are passed. Answers the value, or `fail` when pnum is 0 or the read fails.
int32_t Alarm_parm_get(int pnum, int a, int b, int c, int32_t fail = 0);
// Writes a parameter at (a, b, c) the same way (local put). Nothing for pnum 0.
void Alarm_parm_put(int pnum, int a, int b, int c, int32_t value);

// ---- Alarm task and posting ------------------------------------------------------------------
int Alrm_task(Task_msg* msg);
void Alrm_timer_callback(uint32_t timer_id);
// Raises (1), returns to normal (0) or clears every occurrence (255) of numbered alarm n.
void Alarm_post(int n, int a, int b, int c, int state);
// The alarm start-up hook of the database start-up: does nothing.
void Alarm_init_stub();
// Alarm output language 0..14 in which alarm texts are made.
extern uint8_t Alarm_text_language;
const char* Get_phrase_out(unsigned phrase);
const char* Get_list_phrase_out(unsigned list, int32_t item);

// ---- Configured checks and trip timing -------------------------------------------------------
// Judges a value against the alarm's configuration slot; true while the condition holds now.
// Analog check kinds take the real value, digital and count kinds its integer part.
bool Alarm_check_value(int n, int a, int b, int c, double value);
// The same with the value already in tenths (unsigned 16-bit); for count kinds the count.
bool Alarm_check_int_value(int n, int a, int b, int c, uint16_t value);
// Stores now (seconds of the day) at *cursor of the caller's ring, advances the cursor and answers
// the trips within the slot's period, counting the new one. REQUIRES: times holds 99 entries
// (9 for alarms 81 and 84).
int Count_trips_in_period(int slot, int count, uint8_t* cursor, uint32_t times[]);
bool Acfg_schedule_active(int slot);
// First active period (1-based) of the object of the caller's dimension list, 0 when none.
// dimlist: a Dimlist (int32_t per dimension kind) whose SCHED entry is walked; nullptr: none.
int Schedule_is_active(int count_pnum, int on_pnum, int off_pnum, int days_pnum, int hdays_pnum,
                       int32_t* dimlist = nullptr);
void Alrm_tick();
void Alrm_tick3();
void Alarm_send_configured(uint16_t slot, int state, int value);

// ---- Alarm log -------------------------------------------------------------------------------
void Alarm_log_numbered(int n, int a, int b, int c, int state);
void Alarm_post_configured(int slot, int16_t value, int cls, int state);
int Alarm_log_find_active(int n, int a, int b, int c);
int Alarm_log_find_uncleared(int n, int a, int b, int c);
// Slot of the k-th newest entry (k from 0), -1 beyond alog_count.
int Alarm_log_slot(int k);
void Alarm_output_line(int slot, int point);
bool Alarm_route_channel(int slot);
void Alarm_network_record(Task_msg* msg);
// Tells the alarm task of this unit, from the panel task, that a log entry was acknowledged: the
// nine bytes of data (unit, key, status, arguments, who acknowledged it) sent in buffer m.
void Send_alarm_ack(Task_msg* m, const uint8_t (&data)[9]);
void Alarm_reroute_entry(int entry);
void Alarm_reset_system(int kind);
// Global alarm command 11: argument 1..5 reset kinds, 20 the local clear of log slot arg2.
// from_outside: the command came from a client or another unit; clearing the logs then needs a
// logged-in supervisor (answers -1 and does nothing without one). 0 done.
int Alarm_global_command(int arg1, int arg2, int from_outside);
int Send_alarm_glcmd(int kind);
int Send_alarm_glcmd_20(int slot);
void Info_log_add(int code);
void Info_text_append(const char* text, int length);
int Alarm_is_active_24(int zone);
int Alarm_find_emon(int meter);

// ---- Output channels and actions -------------------------------------------------------------
void Alarm_dispatch_actions(int level, int action, int state);
bool Alarm_hours_allow(int selection);
bool Alarm_action_usable(int action);
void Alarm_channel_timer(int channel);
void Alarm_channel_start(int channel);
void Alarm_channel_duration_end(int channel, int acknowledge);
void Alarm_channel_repeat(int channel);
void Alarm_channel_stop(int channel, int kind);
void Alarm_stop_channels(int slot);
void Alarm_stop_idle_channels();
void Alarm_silence_local();
void Alarm_channel_refresh(int channel);
int Alarm_action_channel_count(int channel);
void Alarm_relay_message(int unit, int relay, int on, int kind);
bool Alarm_scan_active();

// ---- Configuration lists ---------------------------------------------------------------------
// The list_* lines of the object the screen chose (list_class, list_dim1, line 0's point).
void Alarm_auto_config();
// Clears every alarm link (the slot parameter of an alarm configured through a slot) that names no
// slot configured for an alarm of that link: a free slot, or one configured for an alarm whose link
// is another parameter (an image saved while the parameter held something else). Returns the
// number of elements cleared.
int Alarm_links_check();
// Appends the line of alarm n at point (board-point index, 0 none) and indexes a, b, c.
void Alarm_cfg_input(int n, int point, int a, int b, int c, int rack);
// Stores line `line` (0-based) back into its slot or status parameters; a line level of 3 deletes
// its slot. from_outside: the edit came from a client (a deletion then needs a supervisor).
bool Alarm_cfg_put_setpoint(int line, int point, int door_case, int from_outside = 0);
// Limit and delay defaults of a new rooftop-controller line; the unit text beside its limit.
void Hvac_alarm_row_defaults(int n, int row);
char* Hvdh_sensor_unit_text(char* out, int row);

// ---- Board-point alarm state -----------------------------------------------------------------
int Bdpt_device_status(const Bdpt* bp, int field, int flag);
int Bdpt_device_ok(const Bdpt* bp);

// ---- Texts -----------------------------------------------------------------------------------
// Every builder writes its out text on every path and returns it.
char* Format_alarm_time(char* out, uint32_t secs, int clock_flag);
char* Format_alarm_date(char* out, uint32_t secs, int date_order);
char* Alarm_bpidx_name(char* out, int n, int slot, int lang);
char* Bpidx_name_text(char* out, int point, int kind, int lang);
char* Bdpt_addr_or_stars(char* out, int kind, int point);
char* Alarm_point_desc(char* out, int ref, int n);
char* Alarm_value_text(char* out, int cfg, int n, int point, int lang);
char* Sensor_type_unit_text(char* out, int n);
int Sensor_type_unit_code(int n);
char* Alarm_state_text(char* out, int position, int line);
char* Alarm_ack_text(char* out, int slot, int form, int lang);
char* Alarm_dial_time_text(char* out, int slot, int channel);
char* Alarm_desc_line(char* out, int slot, int lang);
// Column 3 (the address) of the description line alone.
char* Alarm_addr_text(char* out, int slot, int lang);
// Puts "Fail" and the failed sensor's name of a case controller in text (at least 18 bytes), or
// keeps the text; either way cut to 17 characters.
char* Alarm_cfg_point_text(char* text, int node, int code);
char* Alarm_reading_text(char* out, int slot, int lang);
double Alarm_value_of_row(int row, int vt, int source);
// One part of an alarm-log entry (line kinds 1..16); answers the log slot used, -1 none.
int Alarm_log_line(char* out, int entry, int kind, int slot, uint8_t filter, int p, int q);
char* Alarm_report_text(char* out, int n);
int Get_dial_channel();
