// Device library and generic-node control: the ten device slots and their typed accessors, the
// device list and the loading of description files (from the device archive "&:edf.zip" or the
// device directory), user device files, device models, the device-file directory listing, and the
// messages, commands, downloads and uploads of generic networked nodes.
//
// Every device file is untrusted input: the parsers check every count and index against the slot's
// tables, print what they refuse on the debug output and refuse the file; they never write outside
// a slot.
#pragma once
#include <cstdint>
#include <cstdio>

// ================================================================================================
// Slot record
// ================================================================================================
constexpr int DEV_SLOTS = 10;
constexpr int DEV_PARMS = 300;
constexpr int DEV_ALARMS = 500;
constexpr int DEV_GROUPS = 16;
constexpr int DEV_XML = 100;
constexpr int DEV_LISTS = 70;
constexpr int DEV_LIST_ITEMS = 101;
constexpr int DEV_BOOL_ITEMS = 10;
constexpr int DEV_FPN_MAX = 1500;
constexpr int DEV_NODES = 162;
constexpr int DEV_FILE_SIZE = 512000;
constexpr int32_t DEV_INVALID = int32_t(0x80000000u);
constexpr int DEV_LIST_NOT_FOUND = 0x7FFF;
constexpr int DEV_LIST_MAX = 1000;   // entries of the generic device list (octl_generic_devlist_*)

struct Dev_list {
  uint8_t count;
  int32_t value[DEV_LIST_ITEMS];
  char text[DEV_LIST_ITEMS][21];
  char name[33];
};

// The part of a slot a user device file may change; the slot holds it twice (device and user view).
struct Dev_view {
  int32_t def[DEV_PARMS];
  uint8_t hidden[DEV_PARMS];
  uint8_t access[DEV_PARMS];
  uint8_t alarm_dis[DEV_ALARMS];
  char parm_text[DEV_PARMS][21];
  char alarm_text[DEV_ALARMS][31];
  char group_text[DEV_GROUPS][31];
  Dev_list list[DEV_LISTS];
};

struct Dev_xml_rec {
  char tag[21];
  uint16_t rpn;
  char text[21];
};

// Device-specific entries. The first thirteen positions are shared by the evaporator (category 1),
// pack (category 2) and HVAC (category 8) layouts; each name below is the role of one tag.
struct Dev_special {
  // Shared area, read by category.
  uint16_t shared[6];          // evap: quick_setups, config_lock, no_of_evaps, max_cases,
                               //       num_of_cases_idx, (unused)
                               // pack: Po_optimization .. suction_status (positions 1..6)
                               // hvac: status_inside_temp .. stage.cool (positions 1..6)
  uint8_t num_status_codes;    // evap: count of status code bytes
  uint8_t status_mlc_codes[101];
  uint16_t pack_rest[7];       // nightsb, Capacity_compressor, Capacity_condenser, Comp_setpoint,
                               // Cond_setpoint, Pc_reference, inj_on_output
  uint8_t setpoint_type;
  uint16_t hvac_rest[4];       // in_hum_snsr, out_hum_snsr, in_tmp_snsr, out_tmp_snsr
  // Evaporator layout, continued.
  uint8_t status_list, regulator_list;
  uint16_t mlc_type;
  uint16_t mlc_reg_status[4], case_temp[4], case_status[4], case_cutin[4], case_cutout[4];
  uint16_t case_setpoint[4], case_diff[4], max_defrost[4];
  uint16_t clean_ctrl, clean_mode;
  uint8_t fex_case_alm_count[4];
  uint16_t fex_case_alm_list[4][30];
  uint8_t fex_temp_hi_count[4];
  uint16_t fex_temp_alm_hi[4][8];
  uint8_t fex_temp_lo_count[4];
  uint16_t fex_temp_alm_lo[4][8];
  uint16_t defrost, defrost_off, light, nightsb, shutdown, defrost_relays, defrost_start, defrost_hold;
  uint16_t dewpoint, status_nsb, status_fan, status_ash, status_light, status_door;
  uint8_t mlc_target_type;
  uint16_t eev_parm, eev_valve, demand_defrost;
  uint8_t wr_target_type, alm_set_type;
  uint8_t demresp_cancel_count;
  uint16_t demresp_cancel_list[5];
  uint16_t drive[12];
};

struct Device_slot {
  // Header.
  char device_id[14];
  char model_name[17];
  char filename[18];
  uint16_t main_switch;
  uint8_t service_pin;
  uint8_t loaded;
  uint16_t tqc_heartbeat;
  uint16_t category, sub_category;
  uint8_t installed;
  uint8_t layout;
  uint16_t num_group;
  // Groups.
  uint16_t group_data[DEV_GROUPS];
  // Parameters.
  uint16_t num_parm;
  int32_t min[DEV_PARMS], max[DEV_PARMS];
  uint16_t cid[DEV_PARMS], vid[DEV_PARMS];
  uint16_t offset_parm[DEV_PARMS];
  // Booleanize entry.
  uint8_t bool_count;
  uint16_t bool_source, bool_dest;
  uint8_t bool_items[DEV_BOOL_ITEMS];
  uint8_t sp_io_func2_installed;
  uint32_t sp_io_func1_entries;
  // Address keys.
  uint32_t key[DEV_PARMS];
  uint16_t key_index[DEV_PARMS];
  // XML names.
  uint16_t xmltag_count;
  Dev_xml_rec xml[DEV_XML];
  // Per-parameter bytes.
  uint8_t xml_index[DEV_PARMS], vqmtype[DEV_PARMS], vq2type[DEV_PARMS], group[DEV_PARMS];
  uint8_t exponent[DEV_PARMS], rws[DEV_PARMS], input[DEV_PARMS], dyn_list[DEV_PARMS], unit[DEV_PARMS];
  uint16_t scaling[DEV_PARMS];
  uint16_t opn[DEV_PARMS];  // filled by no installer
  // Device-specific lists.
  uint8_t summ_set_count, summ_msr_count;
  uint16_t summ_set_list[48], summ_msr_list[48];
  uint16_t poll_index[50], poll_period[50];
  uint8_t poll_priority[50];
  uint8_t fex_alm_count;
  uint16_t fex_alm_list[30];
  uint8_t oi_count, si_count, ro_count, vo_count;
  uint16_t oi_bdpt[8], si_bdpt[8], ro_bdpt[8], vo_bdpt[4];
  // Alarms.
  uint8_t alarm_installed;
  uint16_t alarm_cid[DEV_ALARMS], alarm_vid[DEV_ALARMS];
  uint16_t num_alarm;
  uint8_t vqc_alarm_installed;
  // Lists.
  uint16_t num_lists;
  uint8_t list_count;
  // The two views.
  Dev_view dev;
  Dev_view user;
  Dev_special sp;
};

extern Device_slot dev_slots[DEV_SLOTS];

// Parameter number of a shared-area role (1-based; 0 none). Evaporator positions.
inline uint16_t& Sp_quick_setups(Device_slot& s) { return s.sp.shared[0]; }
inline uint16_t& Sp_config_lock(Device_slot& s) { return s.sp.shared[1]; }
inline uint16_t& Sp_no_of_evaps(Device_slot& s) { return s.sp.shared[2]; }
inline uint16_t& Sp_max_cases(Device_slot& s) { return s.sp.shared[3]; }
inline uint16_t& Sp_num_of_cases_idx(Device_slot& s) { return s.sp.shared[4]; }
// HVAC position 4: the parameter that holds the unit's mode.
inline uint16_t& Sp_status_mode(Device_slot& s) { return s.sp.shared[3]; }
// Pack: the night-setback parameter.
inline uint16_t& Sp_pack_nightsb(Device_slot& s) { return s.sp.pack_rest[0]; }

// ================================================================================================
// Typed accessors (slot index 0..9); out-of-range arguments answer "" or 0
// ================================================================================================
const char* Dev_parm_text(int slot, int row);
const char* Dev_alarm_text(int slot, int alarm);
const char* Dev_group_text(int slot, int group);
const char* Dev_xmlname_text(int slot, int rec);
const char* Dev_list_text(int slot, int list, int item);
// The list (0-based) of the slot's view in use (device or user view); null out of range.
const Dev_list* Dev_list_of(int slot, int list);
int Dev_list_count(int slot, int list);  // items of a dynamic list of the description
int32_t Dev_parm_default(int slot, int row);
uint8_t Dev_parm_is_hidden(int slot, int row);
uint8_t Dev_parm_access(int slot, int row);
uint8_t Dev_alarm_attr(int slot, int alarm);
// Parameter groups of a slot: the number of groups the description gives (16 when it gives 0; 0
// for a slot outside 0..9 or one without an installed description), and whether group 1..16 is
// hidden by an access mask (its data word shares a bit with the mask; bit 0 is the hidden flag).
// A group outside 1..16 counts as hidden.
int Dev_group_total(int slot);
bool Dev_group_hidden(int slot, int group, uint16_t mask);
// Item index (0-based) of the list item whose value has the low 8 bits of the node's value of
// `row`, or 0x7FFF. Every argument is range-checked: a bad one answers 0x7FFF.
int Dev_list_find_value(int slot, int list, int row, int node);

// Device-specific entry `item` of a slot (0..9): the value of a single entry (a device parameter
// number 1..300, 0 when the device has none, or a small number), or element pos of a list entry
// (the status codes of entry 103, the alarm blocks of entries 129..136: alarm number, limit
// parameter, delay parameter, ...). 0 for a slot, entry or position out of range.
int Dev_specific_item(int slot, int item, int pos = 0);

// Value conversions. system: 0 first units, 1 second units, 2 display units, 3 file units,
// 0xFF none.
uint8_t Dev_parm_unit_class(int slot, int row, int system, uint8_t* unit);
double Dev_raw_to_display(int32_t raw, int slot, int row, int system);
double Dev_format_value(int32_t raw, int slot, int row, int system, char* text, int* width);
int32_t Dev_display_to_raw(double value, int slot, int row, int system);
int32_t Dev_raw_to_display_int(int32_t raw, int slot, int row, int system);
int32_t Dev_display_int_to_raw(int32_t value, int slot, int row, int system);
int32_t Dev_unscale_value(int32_t raw, int slot, int row);
int32_t Parse_edf_value(const char* text, int slot, int row, int system);
void Dev_value_units_text(char* out, int slot, int row);
int32_t Dev_round(double v);  // half away from zero

// ================================================================================================
// Text rules of device files
// ================================================================================================
int Normalize_text_file(char* buffer, int length);
const char* Next_row(char* out, const char* pos, const char* end, int width);
const char* Next_csv_field(char* out, const char* pos, const char* end, int width);
// Reads the language columns from pos (to the line end) into dest (at most width characters).
// Answers the end of the scanned range, or nullptr after an error (printed with item/number).
const char* Lang_text_field(char* dest, const char* pos, const char* end, int width, int fallback,
                            const char* item, int number);
int Parse_parm_number(const char* text);
// The language whose texts are installed (the display language; tests may set it).
extern int dev_language;

// ================================================================================================
// Installation (results: sections 0 / 128; see each)
// ================================================================================================
extern char dev_file_buffer[DEV_FILE_SIZE + 2];
constexpr int SECT_MOD = 0, SECT_BASE = 1, SECT_USER = 2;
int Clear_device_slot(int slot);
int Install_edf_file(int slot, int length);
int Install_group_info(int slot, const char* start, const char* end, int type);
int Install_xmlname_info(int slot, const char* start, const char* end, int type);
int Install_param_info(int slot, const char* start, const char* end, int type, int revision);
int Install_alarm_info(int slot, const char* start, const char* end, int type);
int Install_vqc_alarm_info(int slot, const char* start, const char* end, int type);
int Install_sp_io_func1_info(int slot, const char* start, const char* end, int type);
int Install_sp_io_func2_info(int slot, const char* start, const char* end, int type);
int Install_dynlist_info(int slot, const char* start, const char* end, int type);
int Install_device_specific_info(int slot, const char* start, const char* end, int type);
void Copy_slot_to_user_view(int slot);
// Parses one description text (copied into the file buffer) into a slot whose device id is
// `device_id`; used by the loader and by the parser's fuzz target. Answers Install_edf_file's code.
int Install_edf_text(int slot, const char* device_id, const char* text, int length);

// User files.
int Load_udf_slot(int slot, const char* name);
int Install_udf_sections(int slot);
const char* Read_udf_header(char* device_id, char* edf_name, const char* path);

// Library.
int Parse_device_lst(const char* name);
void Print_device_lst_error(int code);
void Store_device_file_info(const char* model, const char* version, const char* name, const char* file,
                            int category, int subcategory, const char* info);
void Sort_device_files();
void Scan_device_files();
char* Get_device_lst_name(char* out);
void Install_device_library();
int Load_device_slot(int slot);
void Reload_device_slots();
void Load_used_device_slots();
void Show_install_progress(const char* step, const char* file);
void Report_install_text(const char* text, const char* name);
// The device directory (default ".\\") and the device archive, registered on first use.
const char* Device_dir();
void Set_device_dir(const char* dir);
const char* Device_archive_name();  // "&:edf.zip"
void Register_device_archive();
// Reads a device file into the file buffer from the archive (when newer or the directory lacks
// it) or the device directory, and normalises it. archive_ok 0: the directory only. Answers the
// normalised length, 0 when nothing was read. The name must be a leaf name (checked).
int Read_device_file(const char* name, int archive_ok, uint32_t* out_time);
// Keeps the leaf of a file name that came from outside: 1 and the leaf in out (at most size-1
// characters), 0 when the name is empty, is "." or "..", or contains ".." parts.
int Device_leaf_name(char* out, const char* name, int size);
extern uint8_t dev_slot_in_use[DEV_SLOTS];
extern uint8_t dev_load_result[DEV_SLOTS];
extern int dev_last_lst_result;

// Directory listing.
void get_dir_info(uint8_t clear);
// The files of the user's web folder ("/User/html/", names of at most 20 characters) as the listing of
// the program's own connection, sorted as get_dir_info sorts them.
void get_web_dir_info();
void Read_edf_file_revision(const char* name, uint8_t web);

// ================================================================================================
// Models and generic-device services (slot numbers 1..10)
// ================================================================================================
// The alarm state of a board point as the alarm log gives it (1 an alarm about it is listed, 5 that
// alarm is acknowledged, 0 none; field and flag as Bdpt_device_status takes them). The alarm
// module registers it at start; without it every point reads 0.
struct Bdpt;
extern int (*Dev_point_alarm_state)(const Bdpt* bp, int field, int flag);
int Is_distech_slot(int slot);
int Is_distech_DT000Axx_slot(int slot);
int Is_distech_DT0012xx_slot(int slot);
int Is_distech_munters_carrier_slot(int slot);
int Is_munters_slot(int slot);
int Is_lennox_slot(int slot);
int Is_lennox_010x_slot(int slot);
int Is_lennox_020x_slot(int slot);
int Is_carrier_slot(int slot);
int Is_drive_slot(int slot);
int Is_case_ctrl_pair_slot(int slot);
int Is_case_ctrl_first_slot(int slot);
// The ids of the case-controller model of the two predicates above, and the part-number prefix
// of this maker's case-controller descriptions.
extern const char* const kCaseCtrlFirstId;
extern const char* const kCaseCtrlSecondId;
extern const char* const kCaseCtrlPrefix;
extern const char* const kValveCtrlModel;
void Format_generic_hvac_status(char* out, int unit);
int Node_line_enabled(int line, int node);
void Format_duplicate_node_type(char* out, char type);
int Is_device_comm_lost(int pnum, int i1, int i2, int i3, int node);
int Get_num_evap_sections(int sg, int ct, int* from_device);
int Count_evap_list_rows();
int Get_circuit_num_cases(int sg, int ct);
// The choice of the screen that assigns a device: rack, HVAC unit, meter, suction group and
// circuit (1-based), and the slot number it receives.
struct Gn_assign_selection {
  int rack, unit, meter, sg, ct;
  int slot;
};
int Assign_generic_device(int kind, int value, int row, Gn_assign_selection* sel, int rack_flag, int hvac_flag,
                          int meter_flag);
// Binds an object of the store to the device choice `choice` of a configuration line: kind 1 HVAC
// unit, 2 pack, 3 circuit, 4 meter, 5 drive; `index` the object's position on its table (circuit
// or drive position); `dims` the object's Dimlist (RK, SG, CT, AH, EM entries; its DFILE entry
// receives the slot bound, 0 none). The flags mark the rack, HVAC unit and meter lines whose first
// choices are settings (rack type, control method, meter kind) and bind nothing. Answers 0 done,
// 2 the description was not installed, 3 all ten slots in use, 1 any other failure.
int Config_rooftop_make(int kind, int index, int choice, int32_t* dims, int rack_flag, int hvac_flag,
                        int meter_flag);
// One entry of the duplicate-node list.
struct Dup_node_entry {
  uint8_t subnet, address;
  char type;
  uint8_t flag;
  uint32_t time;  // last message, seconds of the power-on clock
  char name[9];
};
void Format_duplicate_node_line(char* out, const Dup_node_entry& e);
// Parameter (1-based; 0 none) of a standard item of a pack or drive description, slot index 0..9:
// items 0..4 suction pressure, suction target, discharge pressure, compressor and condenser
// capacity, 5 suction status, 71..80 the drive's reference percent .. reference/feedback unit.
// Every other item has no parameter.
int Dev_pack_item_parm(int slot, int item);
// The drive's status-word and control (reference percent) parameters (1-based; 0 none).
int Dev_drive_status_parm(int slot);
int Dev_drive_control_parm(int slot);
// Slot number (1..10) of a generic node position 0..161; 0 none.
int Gn_slot_of(int pos);
// The node's stored value of parameter row 0..299 (octl_generic_value).
int32_t Gn_value(int pos, int row);
void Gn_set_value(int pos, int row, int32_t value);

// ================================================================================================
// Generic-node messages, commands, downloads and uploads
// ================================================================================================
struct Node_request_rec {
  uint16_t timeout_phrase, denied_phrase, success_phrase;
  uint16_t fc, source, dest;
  uint8_t seq;
  uint16_t reply_ticks, refresh_ticks;
  uint8_t mode, busy, kind;
};
extern Node_request_rec Node_request;
// The node scan's status record (rscn_show_message) that the message line shows while no field
// is edited: active, the state (1 a description file is uploaded from the node, 2 that upload
// failed, 3 an IP address is polled, 4 nothing to show, 5 an SNMP node is verified, 6 the SNMP
// rescan waits, 7 the next IP poll waits), the node number or the IP address (high byte first when
// read as dotted text), and the poll count.
struct Node_scan_status_rec {
  uint8_t active;
  uint8_t state;
  uint32_t node_or_address;
  int32_t count;
};
extern Node_scan_status_rec Node_scan_status;
uint8_t Next_msg_seq();
// Node number of a generic position 0..161 (the board point of kind 16 with list index pos+1).
int Gn_node_number(int pos);
// The device parameter (1..300) of the generic node at network address `address` whose device
// address is (cid, vid); 0 when no node there has a description or none of its parameters matches.
int Gn_param_of_address(int address, int cid, int vid);
// Replaces the node-number lookup (tests and the simulator's own network set it).
extern int (*gn_node_number_hook)(int pos);
// Replaces the sending of generic-node messages (tests).
extern int (*gn_send_hook)(uint16_t dest, const uint8_t* data, int length, int priority);
int Send_gn_message(const uint8_t* data, int length, int mode, int pos, int priority);
int Send_gn_message_default(const uint8_t* data, int length, int mode, int pos);
int Build_gn_write(uint8_t* out, int first, int slot, int index, int32_t value);
void Gn_write_param(int pos, int index, int slot, int32_t value, int priority);
void Gn_write_param_default(int pos, int index, int slot, int32_t value);
void Gn_defrost_start(int pos);
void Gn_defrost_stop(int pos);
void Gn_sched_defrost_start(int pos, int value);
void Gn_set_light(int pos, int state);
void Gn_set_cleaning(int pos, int on);
void Gn_set_night_setback(int pos, int state);
void Gn_set_shutdown(int pos, int state);
void Gn_set_pack_night_setback(int pos, int state);
void Gn_set_defrost_hold(int pos, int state);
void Gn_set_main_switch(int pos, int state);
void Gn_set_hvac_mode(int pos, int mode);
void Gn_set_hvac_fan(int pos, int fan);
void Gn_set_hvac_night_setback(int pos, int state);
void Send_meter_command(int pos, int code);
// The functions of a generic node that the remote commands switch (the routines above).
enum Gn_function { GN_FN_DEFROST_START, GN_FN_DEFROST_STOP, GN_FN_LIGHT, GN_FN_MAIN_SWITCH, GN_FN_CLEANING,
                   GN_FN_SHUTDOWN, GN_FN_NIGHT_SETBACK };
// Whether the node at generic position pos has a device description that names the function's
// parameter; the routine of a function the node lacks sends nothing.
bool Gn_has_function(int pos, Gn_function fn);

// Download (Init) and upload of one generic node or a list of them; one message per step.
constexpr int GN_WALK = 253, GN_NEXT = 252, GN_SAME = 254, GN_ONE = 251;
struct Gn_transfer {
  int32_t state;       // 251 idle / one node, 253 walking the list
  int32_t cursor;      // list position 1..161
  int pos;             // generic position 0..161 in work, -1 none
  int counter, total;
  uint16_t list[DEV_PARMS];
  int count, list_cursor;
  int32_t main_switch_value;
  int prefix;          // the main switch is turned off first and restored last
  int retries;         // time-outs of the message now outstanding
};
extern Gn_transfer gn_init, gn_upload;
// Retries of one message after a time-out before the node is given up.
constexpr int GN_MAX_RETRIES = 2;
// Node of list position k (1..161) of octl_init_list / octl_upload_list; tests may replace it.
extern int (*gn_list_entry_hook)(int for_init, int k);
// Start a transfer of the node at generic position pos (0..161) alone; a busy request shows
// "Operation Failed" and starts nothing (answer 0).
int Gn_start_init(int pos);
int Gn_start_upload(int pos);
// The one entry point of the operator panel (Init_GN, Init_GN_alt, the upload keys) and the
// configuration screens' single-node lines: starts the configuration download (for_init 1) or the
// upload (0) of the generic node of list index 1..162. Answers what happened:
enum Gn_start_result {
  GN_START_SENT = 0,     // the node's first message went out; MMIT drives the rest
  GN_START_BUSY = 1,     // a node request is open: nothing sent, nothing shown
  GN_START_OFFLINE = 2,  // the node is not on line: its init/upload time and status stamped failed
  GN_START_NONE = 3,     // no such list index, no node number or no device description
};
int Gn_start_node_transfer(int list_index, int for_init);
void Gn_init_step(int step);
void Gn_upload_step(int step);
// The answer handling of the operator-interface task for these transfers: good (1), refused (2)
// or timed out (0). A time-out resends the same message up to GN_MAX_RETRIES times.
void Gn_transfer_answer(int result);
// Values reported by a generic node (read answers): pairs of 1-based parameter number and 32-bit
// value stored into octl_generic_value of the node. Answers the number of values stored.
int Gn_store_read_answer(int pos, const uint8_t* data, int length);
struct Task_msg;
// A good answer of a generic node (function code 890) as MMIT receives it: the values it carries
// are stored for the node that sent it (the upload's node when it has that node number, else the
// first position with it). Answers the number of values stored.
int Gn_take_answer(const Task_msg* msg);
// A networked controller's value payload (task message data) stored field by field into the value
// block of its node type. Types without field table, and type 10, are ignored.
void Octl_unpack_to_db(int node_type, const Task_msg* msg);

// ================================================================================================
// Node services of the operator interface: the screen context they work on, the messages they
// send, the configuration downloads of the fixed node types and the answer handling
// ================================================================================================
// The object the operator's screen shows (1-based; 0 none): suction group, circuit, case, HVAC
// unit, energy meter. The screens set it before they call the services below.
struct Node_screen_context {
  int sg, ct, ca;
  int unit;
  int meter;
};
extern Node_screen_context node_ctx;
// A node message as it leaves this controller (header fields and data).
struct Node_msg_out {
  uint16_t dest, fc;
  uint8_t sub, code, answer, priority;
  int length;
  uint8_t data[256];
};
// Replaces the routing of node messages (tests); answers 1 sent, 0 lost.
extern int (*node_msg_hook)(const Node_msg_out& m);
// Sends a task message from the operator-interface task of this controller.
int Node_send(uint16_t dest, uint16_t fc, uint8_t sub, const void* data, int length, uint8_t code,
              uint8_t answer, uint8_t priority);
// Destination address of node n on the local network.
uint16_t Node_dest_addr(int node);
// Fills the pending request: new sequence number, phrases 4034 / 4031 / success, the source of
// this controller's operator-interface task and node's destination.
void Fill_node_request(uint16_t fc, uint8_t kind, int node, int mode, int busy, uint16_t success, uint16_t refresh,
                       uint16_t reply_ticks);
// Board point of a networked point parameter: its list index and node number (0 none).
struct Node_point_rec {
  int list_index, node;
};
Node_point_rec Node_point(int pnum, int i1, int i2 = 1, int i3 = 1);
// The phrase of the latest message box the node services showed (the operator interface has no
// box of its own here: the text goes to the message line).
extern unsigned node_box_phrase;
void Node_message_box(unsigned phrase);

// The operator interface's input hold: hold character (42 while an answer is awaited, else 0)
// and the keys-allowed flag.
struct Mmi_input_hold_rec {
  uint8_t hold, keys_allowed;
};
extern Mmi_input_hold_rec mmi_input_hold;
void Set_mmi_input_hold(uint8_t hold, uint8_t keys_allowed);

// Generic-node services of the screens.
int Gn_request_status_read(int list_index);
void Gn_quick_setup_check(int attempt);
void Gn_write_and_confirm(int list_index, int node, int slot, int attempt, int lock_parm, int count_parm);
void Gn_init_selected(int key);
int Gn_mark_offline_status(int list_index, int for_init);
// The quick-setup check in progress: set by the screen that applies a quick setup (active 1, the
// value it set), then counted by the answer handling.
struct Gn_quick_setup_rec {
  int active;
  int32_t kept;
  int attempt, failures;
};
extern Gn_quick_setup_rec gn_quick_setup;
void Send_wink_case();
void Send_wink_other_case();
void Send_vq2_service_msg(int kind, int node);
int Send_carrier_msg_to_node(uint8_t command, int mode);

// Configuration downloads of the fixed node types, one message per answer.
constexpr int NODE_WALK = 253, NODE_NEXT = 252, NODE_SAME = 254, NODE_ONE = 251;
struct Node_init_state {
  int state;         // 253 walking the rooftop units, else 251
  int cursor;        // rooftop unit in work
  int counter;       // message counter of the table-driven download
  int vqc_counter, vqc_sub;
  int dcu_counter;
  int ctech_counter;
  int ctech_mode;    // 0 download, 1 read
  int object;        // object index of the table-driven download
  int vqc_nodes[8];  // the case controllers of the circuit's group (node numbers)
  int vqc_count;
  uint8_t shown_4187;
};
extern Node_init_state node_init;
void Node_init_step(int node_type, int step);
int Rt_next_init_node(int unit);
int Rt_node_online(int addr_pnum, int node_type, int unit);
// Replaces the reading of a rooftop controller's software version (tests).
extern int (*rt_version_hook)(int list_index);
// Init-message rows (field indexes, 0xFFFF ends a row) and their count for a node type.
int Node_init_rows(int node_type, const uint16_t (**rows)[8]);
void Case_ctrl_init_msg();
void Node_init_send_value();
void Node_init_build_msg();
int Node_dcu_msg(int number, uint8_t* out);
int Ctech_init_step(int mode);
int Ctech_init_msg(int id, uint8_t* out);
// The answer handling of the operator-interface task for every pending node request: good (1),
// refused (2) or timed out (0). A download message that timed out is sent again up to
// GN_MAX_RETRIES times before the node is given up.
void Node_request_answer(int result);

// ================================================================================================
// Device-file information dump of the service console
// ================================================================================================
void Post_device_file_info(FILE* out, int slot);
char* Format_dfile_value(char* out, int slot, int index, int32_t raw, int width);

// ================================================================================================
// Firmware image loader (binary or Motorola S-records into a load buffer behind its header)
// ================================================================================================
struct Srec_record {
  uint16_t type;    // record type character '0'..'9'
  uint16_t length;  // data bytes
  uint32_t address;
};
struct Image_loader {
  uint8_t* header;  // nullptr when idle
  uint32_t type, limit;
  uint8_t* write;
  uint8_t* end;
  uint32_t expected;
  int64_t offset;   // buffer position of an address, relative to the header
  uint8_t data_seen, end_seen, srec, ignore_rest;
  uint32_t received;
  int lines, chunks, line_len;
  char line[600];
};
extern Image_loader image_loader;
// 0, or -10001 odd length, -10002 too short, -10003 no 'S', -10004 bad count, -10005 bad type,
// -10006 bad digit or checksum. The decoded record (Srec_record and its data) replaces the text.
int Srec_decode(char* rec, int length);
int Srec_load_record(int line, const char* decoded);
// REQUIRES: header holds the header and the size limit (the type's, or size_limit when not 0).
int Image_load_begin(uint32_t type, uint8_t* header, uint32_t size_limit);
int Image_load_chunk(const uint8_t* bytes, int count);
int Image_load_finish(int success);

// ================================================================================================
// Serial flash of the boot volume (no blocks on the desktop: every block operation refuses)
// ================================================================================================
constexpr int SFLASH_PAGE_BYTES = 528;
constexpr int SFLASH_PAGES = 32;
constexpr int SFLASH_BLOCK_BYTES = SFLASH_PAGES * SFLASH_PAGE_BYTES;  // 16,896
struct Sflash_page_req {
  uint32_t block, page;
  uint8_t* data;
  uint8_t* base;
};
struct Sflash_block_req {
  int pool_index;  // 1..4 a pool buffer, 0 none or the caller's memory
  uint32_t block, page;
  uint8_t* data;
  uint8_t* base;
};
// Boot control area: word 0 the block count, word 1 the configured word.
extern uint8_t boot_control[4096];
extern uint8_t boot_block_buffer[SFLASH_BLOCK_BYTES];
extern uint8_t boot_logo_area[19 * SFLASH_BLOCK_BYTES];
extern uint32_t boot_config_word;
uint32_t Sflash_block_count();
int Sflash_wait_ready();
void Sflash_block_address(uint32_t block);
int Sflash_erase_block(uint32_t block);
void Sflash_program_setup(uint32_t page, int column);
int Sflash_program_page(const uint8_t* data, uint32_t page, int column);
void Sflash_read_setup(uint32_t page, int column);
int Sflash_read_page(uint8_t* buffer, uint32_t page, int column);
void Sflash_format();
int Sflash_erase_blocks(uint32_t first, uint32_t last);
int Sflash_erase_fill(uint32_t block, uint8_t fill);
int Sflash_write_page_req(Sflash_page_req* r);
int Sflash_read_page_req(Sflash_page_req* r);
int Sflash_write_block(Sflash_block_req* r);
int Sflash_read_block(Sflash_block_req* r);
int Sflash_read_pages(Sflash_block_req* r, int first, int last);
int Sflash_block_fill_value(uint32_t block, int column);
int Sflash_update_block(const uint8_t* buffer, uint32_t first, uint32_t last);
int Sflash_get_block_buffer(Sflash_block_req* r, uint8_t* data);
void Sflash_free_block_buffer(Sflash_block_req* r);
// Writes data into the file at offset, only the bytes that differ; see the driver for the result.
long File_update_range(const uint8_t* data, const char* path, long offset, long size);
void Boot_buffers_init();
// The start-up logo (logo area: magic 0xDEADBABE, bitmap size, bitmap): loaded from blocks
// 1005..1023 of the flash, or from the logo file of the boot volume, which a bad logo deletes.
extern const char* const kBootLogoFile;
int Boot_logo_load();
long Boot_logo_save();
