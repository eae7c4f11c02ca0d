// The supervisor task SMON and the start-up order, the clock task RTIM with its clock record and the
// daylight-saving rule, date and time conversions and formats, sun times, the field-coded (OCTL)
// value payload of networked controllers, the driver tasks of the desktop build, the simulated I/O
// network task IOID and the requests to networked nodes and remote user connections.
#pragma once
#include <cstddef>
#include <cstdint>

struct Task_msg;

// ================================================================================================
// Clock record and date/time conversions
// ================================================================================================

// The controller's clock record, 8 bytes in this order.
struct Clock_rec {
  uint8_t second;   // 0-59
  uint8_t minute;   // 0-59
  uint8_t hour;     // 0-23 (time-set messages add 100 to mark a fall-back update)
  uint8_t day;      // 1-31
  uint8_t month;    // 1-12
  uint8_t year;     // year modulo 100
  uint8_t weekday;  // 1 Monday ... 7 Sunday
  uint8_t century;  // 19 or 20
};

// Minutes of a day (a minute of the day runs 0..MINUTES_PER_DAY - 1).
constexpr int MINUTES_PER_DAY = 1440;
static_assert(sizeof(Clock_rec) == 8);

// Field-by-field copies between a Clock_rec and its 8-byte travelling form.
void Clock_to_bytes(const Clock_rec& rec, uint8_t out[8]);
void Clock_from_bytes(const uint8_t in[8], Clock_rec& rec);

// Seconds since 1970-01-01 00:00 of the local clock; valid up to 2099-12-31 23:59:59.
constexpr uint32_t CLOCK_LAST_SEC = 4102444799u;

// 1 when the record is a valid date and time of 1970-2099 (29 February only in years divisible
// by 4; century 20, or 19 with a year of 70 or more).
int Check_clock(const Clock_rec* rec);
// Seconds of the record; rec == nullptr means the firmware clock now. 0 when the record is invalid.
uint32_t Clock_to_secs(const Clock_rec* rec);
// The record for the given seconds. Above CLOCK_LAST_SEC the record is all zero and the result 1;
// otherwise the result is 0.
int Secs_to_clock(Clock_rec* rec, uint32_t secs);
// The record for local seconds in the host's time zone (through UTC). Weekday 1-7, Sunday 7.
void Local_secs_to_clock(uint32_t local_secs, Clock_rec* rec);
// Fills second, minute, hour, day, month, year and century from the firmware clock values; the
// weekday byte is left as it was.
void Get_firmware_clock(Clock_rec* rec);

// Longest text Format_date_time writes, terminator included.
constexpr size_t FORMAT_DATE_TIME_MAX = 48;
// Formats a date and time by format number (6, 7, 8, 10, 15-18, 20, 40, 41, 81, 91, 210; others give
// an empty text) and date order (0/1 month first, 2/3 day first, 1/3 four-digit years in 40/41,
// 4/5 for format 91). no_ampm != 0 shows hours 0-23 without suffix.
// REQUIRES: out holds at least FORMAT_DATE_TIME_MAX bytes. rec == nullptr: the firmware clock.
char* Format_date_time(char* out, const Clock_rec* rec, int format, int date_order, int no_ampm);
// Format 64 "hh:mm:ss", 129 "dd/mm/yy", others both. REQUIRES out holds 24 bytes. Returns length.
int Format_clock(const Clock_rec* rec, int format, char* out);

// ================================================================================================
// Sun times (angles in degrees, times in hours of universal time)
// ================================================================================================
double Rev_360(double x);
double Rev_180(double x);
double Gmst0(double d);
void Sun_position(double d, double* lon, double* r);
void Sun_ra_dec(double d, double* ra, double* dec, double* r);
// 0 when the sun crosses the altitude that day, +1 always above, -1 always below.
int Sun_rise_set(int year, int month, int day, double lon, double lat, double altit, int upper_limb,
                 double* rise, double* set);
double Day_length(int year, int month, int day, double lon, double lat, double altit, int upper_limb);
// Prints today's sunrise and sunset at the fixed report place to the debug output.
void Update_sun_times();
// The report's text for a date and zone offset (hours x 100 + minutes); used by Update_sun_times.
// REQUIRES out holds 64 bytes.
void Format_sun_times(char* out, int year, int month, int day, int zone_offset);

// ================================================================================================
// Clock task RTIM, firmware clock and daylight saving
// ================================================================================================

// The firmware clock values RTIM publishes each second (program-memory copy of the database values
// syst_current_*; RTIM writes both).
struct Rtim_clock_values {
  int32_t year;      // full year
  int32_t month;     // 1-12
  int32_t day;       // 1-31
  int32_t dow;       // 1-7
  int32_t time;      // hour x 100 + minute
  int32_t day_min;   // hour x 60 + minute
  int32_t day_sec;   // hour x 3600 + minute x 60 + second
  int32_t min_sec;   // second
  uint32_t tot_sec;  // seconds since 1970 of the local clock
  uint32_t on_sec;   // seconds the controller has been on (never jumps)
  uint16_t bit_day;  // bits 8-15 holidays in force, else the weekday bit (weekday modulo 7)
};
Rtim_clock_values Rtim_current_values();

// The controller's own clock: host local time plus a software offset. Setting the clock changes
// only the offset; the host's clock is never changed.
void Win_read_clock(Clock_rec* rec);
void Win_set_clock(const Clock_rec* rec);
void Get_clock(Clock_rec* rec);
// 1 after setting a valid record, 0 when Check_clock refuses it.
int Set_clock(const Clock_rec* rec);
// Software offset of the firmware clock from the host clock, in seconds (firmware = host + offset).
int64_t Clock_offset_secs();
void Set_clock_offset_secs(int64_t offset);

// Daylight-saving rule of the site (database syst_dst_*).
struct Dst_rule {
  int enable;
  int sf_month, sf_week, sf_day, sf_time;  // start: month, week 1-4 (5 = last), weekday 1-7, hhmm
  int fb_month, fb_week, fb_day, fb_time;  // end
};
Dst_rule Read_dst_rule();
// The rule evaluation itself, on a given rule (Is_dst reads the rule from the database).
int Is_dst_rule(const Dst_rule& rule, const Clock_rec& local);
int In_fall_back_hour_rule(const Dst_rule& rule, Clock_rec* rec);
// 1 when daylight saving is in force at that local time (secs 0 = now).
int Is_dst(uint32_t secs);
void Update_dst_flag();
int In_fall_back_hour(Clock_rec* rec);
uint32_t Local_to_utc(uint32_t local_secs);
uint32_t Utc_to_local(uint32_t utc_secs);

// Entry of RTIM (Rtim_task, kernel/KERN-TASK.h): INITIALIZE (twice from SMON), the one-second
// timer, and the time-set message FC_TIME_SET.
// Reads the firmware clock and publishes it; step 1 on timer ticks, 0 otherwise. A jump of the
// clock (backwards, more than 30 s, or a requested resynchronisation) adds only step to the
// on-seconds count and shifts the stored time stamps by the jump.
void Update_clock(int step);
// The minute duties: buffer failure runs, the day change of the statistics, one minute of run time.
void Rtim_minute();
// Time broadcasts (run mode 74, network master): to the case controllers (node type 4 field 165),
// to the rooftop controllers (node type 5 fields 243 and 165), and, with two or more connected
// units, the time-set message 790 to the remote user connections (rec nullptr = now).
void Send_time_to_nodes();
void Send_time_to_controllers();
void Send_time_to_connections(const Clock_rec* rec);
// Asks for a resynchronisation at the next second and clears the generic request time stamps.
void Request_clock_resync();
void Create_rtim_timer();
void Restart_rtim_timer();
void Rtim_timer_callback(uint32_t timer_id);
void Enable_time_to_nodes(int flag);
// Daylight-saving change messages (nothing in this build calls Dst_update_check or Ntp_adjust).
// Send_dst_update: 1 sent, 0 nothing due, -1 daylight saving disabled. Ntp_adjust: 0 sent, -1 no
// buffer after 11 tries.
void Dst_update_check();
int Send_dst_update();
int Ntp_adjust(const uint8_t time12[12]);
// Holiday-and-weekday byte of the time broadcasts for a bit-day value.
int Holiday_weekday_byte(uint16_t bit_day);
// Set to 1 whenever the clock was changed by a time-set message.
extern int g_bTimeChanged;
// Resets RTIM's state to that of program start (for a fresh kernel start).
void Rtim_reset_state();

// ================================================================================================
// OCTL value payload of networked controllers
// ================================================================================================

constexpr int OCTL_NODE_TYPES = 17;
constexpr int OCTL_MAX_PAYLOAD = 22;      // bytes of a field-coded payload
constexpr int OCTL_MAX_PAYLOAD_TQ = 200;  // node type 10
// Storage types of a field.
constexpr int OCTL_ST_BYTE = 0, OCTL_ST_WORD = 1, OCTL_ST_FLOAT = 2, OCTL_ST_SWORD = 3,
              OCTL_ST_LONG = 4, OCTL_ST_TEXT = 5, OCTL_ST_RECORD = 6;

// One field of a node type, 8 bytes.
struct Octl_field_def {
  uint16_t parameter;    // database parameter; 0 = the node type's first parameter + field index
  uint16_t code;         // field code sent on the wire
  uint16_t scale;        // multiplier applied when appending, when above 1
  uint8_t storage_type;  // OCTL_ST_*
  uint8_t second_index;  // 0 in every row
};
static_assert(sizeof(Octl_field_def) == 8);

// Descriptor of one node type.
struct Octl_node_desc {
  char name[4];                      // two-letter (or three-letter) type name
  uint32_t name_phrase;              // phrase naming the node type, 0 when none
  const Octl_field_def* fields;      // nullptr: no field rows
  const uint16_t (*init_msgs)[8];    // init-message rows of field indexes, nullptr when none
  uint16_t field_count;
  uint8_t init_count;
  uint16_t transaction_code;         // function code of the type's payload messages; 0 none
  uint16_t first_param;
  uint16_t last_param;
  uint16_t address_param;            // parameter listing the node addresses of this type
  uint16_t timestamp_param;          // per-point request time stamps (types 15 and 16)
};
extern const Octl_node_desc Octl_node_descs[OCTL_NODE_TYPES];
// Node type whose transaction code is fc, or -1.
int Octl_node_type_of_fc(int fc);
// Parameter of a field (row parameter, or first parameter + index), 0 when none.
uint16_t Octl_field_param(int node_type, int field_index);

// Value kinds of Append_octl.
constexpr int OCTL_VK_BYTE = 0, OCTL_VK_WORD = 1, OCTL_VK_FLOAT = 2, OCTL_VK_SWORD = 3,
              OCTL_VK_LONG = 4, OCTL_VK_BYTES = 5, OCTL_VK_AUTO = 6;

// Width of a field's value, or -1 (node type outside 0-16 or without rows, index at or above
// the field count, storage type above 6, unknown parameter size).
int Octl_field_size(int node_type, int field_index);
// Appends one field (code, then the value in host byte order) to buf at pos and returns the new
// position; refused (pos unchanged, debug line) when the field does not fit the payload limit.
// REQUIRES: buf holds at least OCTL_MAX_PAYLOAD (OCTL_MAX_PAYLOAD_TQ for node type 10) bytes.
int Append_octl(int value_kind, uint8_t* buf, int pos, int node_type, int field_index, const void* value);
int Append_octl_long(uint8_t* buf, int pos, int node_type, int field_index, int32_t value);
int Append_octl_float(uint8_t* buf, int pos, int node_type, int field_index, float value);
int Append_octl_auto(uint8_t* buf, int pos, int node_type, int field_index, const void* value);
int Append_octl_bytes(uint8_t* buf, int pos, int node_type, int field_index, const void* bytes);
// Converts the message's data between host order and network order (most significant byte
// first) by function code: direction 0 before sending, 1 after receiving. Never reads or writes
// beyond the message's length.
void Octl_extract(Task_msg* msg, int direction);
// One trace line of a field (value bytes in host order).
void Octl_trace(const uint8_t* value, int node_type, int field_index, int sub_address, int node, int size,
                char mark);
// Trace switch of the field-coded conversion (the session window's trace switches).
extern int Octl_trace_enabled;
void Swap_field_list(uint8_t* buf, const uint8_t* size_list);
void Swap_bytes_16(void* value);
void Swap_bytes_32(void* value);
// Test seam: a fixed host local time in seconds (-1 = the real host clock).
void Clock_set_host_override(int64_t local_secs);

// ================================================================================================
// The database as the kernel's tasks see it
// ================================================================================================
// The kernel stands below the database: the database registers these at start (Db_register), and
// the kernel's tasks reach it through kernel/SMON-PRIV.h (Sdb_*, Octl_*). Every member is given;
// the meanings are those of the Sdb_* and Octl_* functions of the same names. Until they are
// registered every read answers 0 (nullptr, no name) and every write is dropped.
struct Kern_db_access {
  int (*pnum)(const char* name);
  int32_t (*value)(int pnum);
  int32_t (*get)(int pnum, int i1, int i2, int i3);
  float (*getf)(int pnum, int i1, int i2, int i3);
  void (*set)(int pnum, int32_t v, int i1, int i2, int i3);
  void (*put)(int pnum, int32_t v, int i1, int i2, int i3);
  void (*setf)(int pnum, float v, int i1, int i2, int i3);
  void (*gputs)(int pnum, const char* text, int i1, int i2, int i3);
  int (*gets)(int pnum, char* out, int size, int i1, int i2, int i3);
  void (*puts)(int pnum, const char* text, int i1, int i2, int i3);
  int (*count)(int pnum);
  uint8_t* (*bytes)(int pnum, int* size);
  int (*elem_size)(int pnum);
  uint8_t* (*int32_storage)(int pnum, int* count);
  int (*octl_elem_size)(uint16_t pnum);
  const char* (*octl_name)(uint16_t pnum);
  int (*octl_swap_record)(uint16_t pnum, uint8_t* rec, int len);
  void (*octl_trace_record)(uint16_t pnum, const uint8_t* rec, int len, char* out, int out_size);
  int (*bp_kind_class)(int kind);
  int (*node_address)(int node_type, int n);
};
// Installs the access (the record must outlive the program; nullptr removes it).
void Kern_set_db_access(const Kern_db_access* access);

// ================================================================================================
// Supervisor task SMON (Smon_task, kernel/KERN-TASK.h) and the start-up order
// ================================================================================================
// Builds and sends one INITIALIZE message to task_id, counted for stats_id.
void Send_initialize(int task_id, int stats_id);
// The start-up the program registers: run by SMON's INITIALIZE, controller in run mode 74 (after
// the named locks are created), gateway in run mode 82. Without them SMON only marks itself
// started.
void Set_smon_startup(void (*controller)(), void (*gateway)());
void Fill_task_name_table();
void Update_syst_flags();
void Create_smon_timer();
void Restart_smon_timer();
void Smon_timer_callback(uint32_t timer_id);
void Refresh_store_name();
void Refresh_controller_name();
void Expire_generic_refresh();
void Smon_noop(int);
int Smon_started();
void Flag_serial_restart();
// Resets SMON's state to that of program start (for a fresh kernel start).
void Smon_reset_state();
// Task names by priority 1-60 (entry 0 unused): four letters, or "ERR" when no task has it.
extern char prof_name[61][5];

// ================================================================================================
// Driver tasks of the desktop build and the I/O network task
// ================================================================================================
// (Entries R232_task, R485_task, Modm_task, Ethr_task, Smgs_task, Drv_release_task and Ioid_task
// are declared with the task table in kernel/KERN-TASK.h.)
void Create_ioid_timer();
void Start_ioid_timer(int ticks);
// The I/O network task's duties that the control module does: running the calculated points that
// are due (third duty) and the age check of the points' last updates (sixth duty). The control
// module registers them at start; a duty not registered is skipped.
void Ioid_set_duties(void (*calculated_points)(), void (*point_timeouts)());
// The device parameter (1..300) of the generic node at a network address that the device's own
// address (cid, vid) names, 0 when none: the simulated generic nodes store the writes they get
// under it. The device module registers it at start; without it writes are answered unstored.
void Ioid_set_gn_params(int (*param_of)(int address, int cid, int vid));
void Ioid_timer_callback(uint32_t timer_id);
void Ioid_reset_points();
void Clear_node_statuses();
// Resets IOID's state to that of program start.
void Ioid_reset_state();
// Name of the simulated node file of a node type and address ("OCTL-%-2.2s.%d").
// REQUIRES out holds 32 bytes.
void Ioid_node_file_name(char* out, int node_type, int address);
// Size of a simulated node file: 255 field slots of 24 bytes; the rooftop controllers (350 fields)
// have one slot per field, so their fields 255 to 349 keep their values too.
constexpr int IOID_SLOT_SIZE = 24;
constexpr int IOID_SLOTS = 255;
constexpr int IOID_MAX_SLOTS = 350;
constexpr int IOID_FILE_SIZE = IOID_SLOT_SIZE * IOID_SLOTS;

// ================================================================================================
// Requests to networked nodes and remote user connections
// ================================================================================================
int Request_point_value_now(int node, int point, int node_slot);
void Request_point_value(int node, int point, int node_slot, int send_now);
struct Point_request {
  uint8_t node;
  uint16_t point;
  uint16_t node_slot;
};
void Send_point_requests(const Point_request* batch, int count);
void Snmp_code_list(uint32_t* list, int* count);
int Snmp_send_codes(const uint32_t* codes, int count, int src_task, int dst_task);
int Send_host_name_request(int ignored, const char* host_name, int mode, int src_task, uint32_t address);
// Sends to connection 1-3, or to all with 65535. data may be nullptr.
void Send_to_user_connections(int fc, const uint8_t* data, int connection, int src_task, int dst_task);
void Send_connection_request(int fc, const uint8_t* data, int node, int code, int conn_class, int src_task,
                             int dst_task);
int First_logged_in_connection();
void Join_host_domain(const char* host, const char* domain, char* out, int size);
// Dialog-open flag of the XML configuration dialog (set by set_dialogbox).
extern int g_xml_dialog_open;
extern int g_iLastRequestedOctl;
extern int g_iLastRequestedParm;
// Resets the request tables to program start.
void Node_requests_reset();
