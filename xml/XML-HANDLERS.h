// The command handlers the dispatcher calls, one per action (see the action table in
// XML-DISPATCH.cpp). Contract: (request root already named resp, attribute slots[, extra]) ->
// non-zero on success with the results added to the root, or 0 with Xml_status set; a failure
// without a code is answered with error 10.
#pragma once
#include <cstdint>

#include "Database/AUDIT.h"
#include "xml/XML.h"
#include "xml/XVAL-ITEM-IDS.h"  // the item ids by name (XI_), which the catalogue calls below take
struct Xml_node;
struct Xml_slots;
struct Xml_raw_reply_rec;

namespace xml_handler {
// A handler's failure: Xml_status becomes code and 0 is answered.
inline int fail(int code) {
  Xml_status = code;
  return 0;
}
}  // namespace xml_handler

// Handlers: configuration, device, point, schedule and simulator requests
int delete_files(Xml_node* root, Xml_slots* slots);
int read_alarm_relays(Xml_node* root, Xml_slots* slots);
int read_branch(Xml_node* root, Xml_slots* slots);
int read_cs_device_value(Xml_node* root, Xml_slots* slots);
int read_database_parms(Xml_node* root, Xml_slots* slots);
int read_date_time(Xml_node* root, Xml_slots* slots);
int read_device(Xml_node* root, Xml_slots* slots);
int read_device_params(Xml_node* root, Xml_slots* slots);
int read_device_summary(Xml_node* root, Xml_slots* slots);
int read_device_type_evap(Xml_node* root, Xml_slots* slots);
int read_devices(Xml_node* root, Xml_slots* slots);
int read_dyn_list_info(Xml_node* root, Xml_slots* slots);
int read_generic(Xml_node* root, Xml_slots* slots);
int read_holidays(Xml_node* root, Xml_slots* slots);
int read_hvac(Xml_node* root, Xml_slots* slots);
int read_hvac_service(Xml_node* root, Xml_slots* slots);
int read_hvac_unit(Xml_node* root, Xml_slots* slots);
int read_hvacs(Xml_node* root, Xml_slots* slots);
int read_info(Xml_node* root, Xml_slots* slots);
int read_input(Xml_node* root, Xml_slots* slots, int action_id);
int read_inputs(Xml_node* root, Xml_slots* slots, int action_id);
int read_lighting(Xml_node* root, Xml_slots* slots);
int read_lighting_zone(Xml_node* root, Xml_slots* slots);
int read_list(Xml_node* root, Xml_slots* slots);
int read_menu_groups(Xml_node* root, Xml_slots* slots);
int read_meter(Xml_node* root, Xml_slots* slots);
int read_meters(Xml_node* root, Xml_slots* slots);
int read_others(Xml_node* root, Xml_slots* slots);
int read_parm_info(Xml_node* root, Xml_slots* slots);
int read_parm_versions(Xml_node* root, Xml_slots* slots);
int read_phrase_list(Xml_node* root, Xml_slots* slots);
int read_points_oi(Xml_node* root, Xml_slots* slots);
int read_points_ro(Xml_node* root, Xml_slots* slots);
int read_points_si(Xml_node* root, Xml_slots* slots);
int read_points_vo(Xml_node* root, Xml_slots* slots);
int read_schedule(Xml_node* root, Xml_slots* slots);
int read_shed_level(Xml_node* root, Xml_slots* slots);
int read_shed_meter(Xml_node* root, Xml_slots* slots);
int read_status(Xml_node* root, Xml_slots* slots);
int read_store_schedule(Xml_node* root, Xml_slots* slots);
int read_system(Xml_node* root, Xml_slots* slots);
int read_system_status(Xml_node* root, Xml_slots* slots);
int read_table(Xml_node* root, Xml_slots* slots);
int read_units(Xml_node* root, Xml_slots* slots);
int read_value(Xml_node* root, Xml_slots* slots);
int read_viz_file(Xml_node* root, Xml_slots* slots);
int read_viz_value(Xml_node* root, Xml_slots* slots);
int rename_file(Xml_node* root, Xml_slots* slots);
int schedule_detail(Xml_node* root, Xml_slots* slots);
int schedule_summary(Xml_node* root, Xml_slots* slots);
int set_dialogbox(Xml_node* root, Xml_slots* slots);
int set_hvac_service(Xml_node* root, Xml_slots* slots);
int set_load_shed(Xml_node* root, Xml_slots* slots);
int set_offset(Xml_node* root, Xml_slots* slots);
int set_shed_level(Xml_node* root, Xml_slots* slots);
int set_shed_meter(Xml_node* root, Xml_slots* slots);
int set_store_time(Xml_node* root, Xml_slots* slots);
int sim_enable_task(Xml_node* root, Xml_slots* slots);
int sim_read_task(Xml_node* root, Xml_slots* slots);
int sim_write_misc_value(Xml_node* root, Xml_slots* slots);
int win_loaddatabase(Xml_node* root, Xml_slots* slots);
int win_opendirectory(Xml_node* root, Xml_slots* slots);
int win_savedatabase(Xml_node* root, Xml_slots* slots);
int win_update_viz_status(Xml_node* root, Xml_slots* slots);
int write_holiday_sch(Xml_node* root, Xml_slots* slots);
int write_lighting_zone(Xml_node* root, Xml_slots* slots);
int write_list(Xml_node* root, Xml_slots* slots);
int write_schedule_times(Xml_node* root, Xml_slots* slots);
int write_store_schedule(Xml_node* root, Xml_slots* slots);
int write_unit(Xml_node* root, Xml_slots* slots);
int write_value(Xml_node* root, Xml_slots* slots);
// Handlers: authorization, alarms, history, languages, monitors and refrigeration settings
int alarm_detail_group(Xml_node* root, Xml_slots* slots);
int bd_commands(Xml_node* root, Xml_slots* slots);
int check_db_upload_status(Xml_node* root, Xml_slots* slots);
int check_update_status(Xml_node* root, Xml_slots* slots);
int clear_alarms(Xml_node* root, Xml_slots* slots);
int clear_bdcmd(Xml_node* root, Xml_slots* slots);
int clear_prof_stats(Xml_node* root, Xml_slots* slots);
int force_reset(Xml_node* root, Xml_slots* slots);
int get_users(Xml_node* root, Xml_slots* slots);
int getauth(Xml_node* root, Xml_slots* slots);
int load_database(Xml_node* root, Xml_slots* slots);
int read_circuit(Xml_node* root, Xml_slots* slots);
int read_condenser(Xml_node* root, Xml_slots* slots);
int read_device_alarms(Xml_node* root, Xml_slots* slots);
int read_device_group(Xml_node* root, Xml_slots* slots);
int read_device_history_cfg(Xml_node* root, Xml_slots* slots);
int read_device_schedules(Xml_node* root, Xml_slots* slots);
int read_device_value(Xml_node* root, Xml_slots* slots);
int read_directory(Xml_node* root, Xml_slots* slots);
int read_generic_alarms(Xml_node* root, Xml_slots* slots);
int read_history(Xml_node* root, Xml_slots* slots);
int read_history_cfg(Xml_node* root, Xml_slots* slots);
int read_misc(Xml_node* root, Xml_slots* slots);
int read_monitor(Xml_node* root, Xml_slots* slots);
int read_monitor_detail(Xml_node* root, Xml_slots* slots);
int read_monitor_history_cfg(Xml_node* root, Xml_slots* slots);
int read_monitor_summary(Xml_node* root, Xml_slots* slots);
int read_query_data(Xml_node* root, Xml_slots* slots, Xml_raw_reply_rec* raw);
int read_query_status(Xml_node* root, Xml_slots* slots);
int read_report(Xml_node* root, Xml_slots* slots);
int read_software(Xml_node* root, Xml_slots* slots);
int read_suction_group(Xml_node* root, Xml_slots* slots);
int read_sys_notes(Xml_node* root, Xml_slots* slots);
int save_database(Xml_node* root, Xml_slots* slots);
int set_circuit(Xml_node* root, Xml_slots* slots);
int set_condenser(Xml_node* root, Xml_slots* slots);
int set_defrost(Xml_node* root, Xml_slots* slots, int action_id);
int set_din_lang(Xml_node* root, Xml_slots* slots);
int set_inhibit(Xml_node* root, Xml_slots* slots);
int set_monitor_point(Xml_node* root, Xml_slots* slots);
int set_suction_group(Xml_node* root, Xml_slots* slots);
int set_zone_override(Xml_node* root, Xml_slots* slots);
int start_history_query(Xml_node* root, Xml_slots* slots);
int update_code(Xml_node* root, Xml_slots* slots);
int view_bdoutput(Xml_node* root, Xml_slots* slots);
int write_alarm_ack(Xml_node* root, Xml_slots* slots);
int write_digi_op(Xml_node* root, Xml_slots* slots);
int write_history(Xml_node* root, Xml_slots* slots);
int write_language(Xml_node* root, Xml_slots* slots);
int write_sys_notes(Xml_node* root, Xml_slots* slots);
// Handlers: networked-node values
int read_val(Xml_node* root, Xml_slots* slots);
int write_val(Xml_node* root, Xml_slots* slots);
// Handlers: HVAC unit settings
int write_hvac_setback(Xml_node* root, Xml_slots* slots);
int write_hvac_unit(Xml_node* root, Xml_slots* slots);
// Handlers: alarm summary and detail
int alarm_detail(Xml_node* root, Xml_slots* slots);
int alarm_summary(Xml_node* root, Xml_slots* slots);
// Handlers: web version
int read_ftp_status(Xml_node* root, Xml_slots* slots);
int read_webversion(Xml_node* root, Xml_slots* slots);

// Services of the handler modules the core calls at start: reset the site visualisation state,
// clear the configuration-screen request state (the list context of xml/XSCR.h).
void Viz_state_init();
// The site visualisation files present (entries 1..5 of web_viz_file_enable), counted by
// Viz_state_init.
extern int Viz_file_count;
void Xml_clear_screen_state();
#include "xml/XSCR.h"

// ---- The command-handler frame (xml/XCMD-FRAME.cpp) ------------------------------------------------
// Every handler runs these steps, leaving out those it does not need:
//  1. empty its output and result flags;
//  2. when it reads attributes outside Xml_common_slots (or of child elements): clear its own
//     count-prefixed id list with Xml_clear_attr_slots, then copy the element's attributes with
//     Xml_get_request_attrs (a failed copy of the request element fails without a code: error 10);
//  3. establish the client kind and the requesting user with Xml_request_user (before any
//     catalogue item or tree node is called: they read Xml_context and Xml_session_word);
//  4. read its slots (absent: 0 or "");
//  5. work: a catalogue item's value goes through the write path (Write_value, Database/DB-WRITE.h),
//     which checks the user's level, writes and records the change under the request's user with
//     origin 4; a handler that writes element by element with the global put family records its
//     change afterwards (Xml_audit_write, or Xml_audit_origin for a record of the panel's user);
//     a configuration screen's line goes through the door as one write (Scr_write_line, xml/XSCR.h);
//  6. build the reply with the reply builders (a failed builder fails with 7);
//  7. return 1, or set Xml_status and return 0.
//
// The forms of step 3. Level rows: 0 Supervisor, 1 Complete Sys., 2 Refrig All, 3 Refrig Set,
// 4 HVAC All, 5 HVAC Set, 6 Alarms.
enum Xml_user_form : uint8_t {
  // Client kind from eds_only, else tessaro_only, else em370_only (Xml_context's fields, the others
  // 0); a front end (eds_only or tessaro_only present) logs in with the service code of the day
  // (Xml_login), any other client by its user codes (Xml_record_user_level). Never refuses: the
  // word may be 0 (no user); the catalogue judges each write.
  XML_USER_TREE,
  // The same, but without any of the three attributes there is no user, and no user fails with 3.
  XML_USER_SHED,
  // The user of the codes (Xml_user_code, nothing stored); no user or a level row above max_row
  // fails with 15.
  XML_USER_CODE,
  // The same through Xml_record_user_level (the word is kept in syst_xml_auth_acct_level).
  XML_USER_RECORDED,
};
constexpr int XML_ROW_SUPERVISOR = 0;  // "Supervisor" only
constexpr int XML_ROW_WRITER = 5;      // every level but "Alarms"
// Establishes the request's client kind and user in the given form; the access word (0 none) is
// left in Xml_session_word. True when the handler may go on; false with Xml_status set (3 or 15).
// root may be null for the code and recorded forms.
bool Xml_request_user(Xml_node* root, Xml_slots* slots, Xml_user_form form, int max_row);
// Xml_request_user in the code form for "Supervisor": the check of every action that changes files,
// the database as a whole, tasks or simulated inputs.
bool Xml_supervisor(Xml_slots* slots);
// Only the client-kind fields of the tree form (eds_only, tessaro_only, em370_only), no user.
void Xml_client_kind_fields(Xml_slots* slots);
// The one reading of a user's codes, used wherever acct and auth are read: each must be a whole
// decimal number (blanks around it allowed) within the stored range, authorization codes 1..99999,
// account codes 1..99. False (no user) otherwise.
constexpr long Xml_auth_code_min = 1, Xml_auth_code_max = 99999;
constexpr long Xml_acct_code_min = 1, Xml_acct_code_max = 99;
bool Xml_user_codes(const char* auth_text, const char* acct_text, int32_t* auth, int32_t* acct);
// The requesting user (Xml_session_word) with origin 4 (network): whom an XML change is recorded under.
Audit_by Xml_request_by();
// The two lines of an XML change's record: the title (at most 299 characters) followed by the
// client's origin text, and the change line (at most 299).
struct Xml_audit_text {
  char title[300 + 200];  // 299 characters, the origin text (Xml_text_max) and a NUL
  char line[300];
};
void Xml_audit_texts(const char* line, const char* title, Xml_audit_text* out);
// One audit record of a change made through XML: the two lines above under the user of level and
// account (high and low byte of its word) with origin 4 (network), through the write path's
// recorder (Write_notice). REQUIRES: called after the write it records.
void Xml_audit_write(const char* line, const char* title, int level, int account);
// One audit record of the non-empty lines among the five, attributed to the user logged in at the
// panel, with origin 4.
void Xml_audit_origin(const char* l1, const char* l2, const char* l3, const char* l4, const char* l5);
// The phrase naming where an XML change came from, by the client kind: "(via Veri Dodedaz)" for
// kind 1, "(via Web/XML)" for 2 and above, and for kind 0 the energy-monitoring unit's text when
// the request carries em370_only, else "(via Web/XML)".
int Xml_origin_phrase();

// ---- Services of the modules above the XML interface (xml/XCMD-FRAME.cpp) ---------------------------
// The diagnostic console, the simulator page and the system report need the session console and
// the desktop shell, which stand above this module: they register these entries at start
// (Service_register_xml_services, Shell_register_xml_services). An entry that is not registered
// answers as said beside it.
struct Xml_upper_services {
  // Session console. The View Output text ("" when none); its reset.
  const char* (*view_output)();
  void (*clear_view_output)();
  // Runs one session command without arguments ("STARTR", "STOPR", ...); false when none ran.
  bool (*session_command)(const char* word);
  // The whole system report into buf, at most size - 1 characters and a NUL; its length (0: none).
  int (*write_system_report)(char* buf, int size);
  // The text dump of parameter (or browse view) target into out: label, at most max_lines lines
  // of at most width characters, at most size - 1 characters and a NUL. Secrets show masked. "".
  void (*dump_db_param)(char* out, int size, const char* label, int target, int max_lines, int width);
  // Desktop shell. The database folder of the state files ("./" when none).
  const char* (*db_folder)();
  // Makes the folder (a file-layer path inside the data folder) the database folder; false when it
  // names no folder there (nothing changes).
  bool (*set_db_folder)(const char* folder);
  // Saves the state file `name` with the description into the database folder; false on failure.
  bool (*save_state_file)(const char* name, const char* description);
  // The canonical base name and ".S74" of a state file name (out: 13 bytes); "" when none.
  void (*state_file_name)(char* out, const char* name);
  // The state file named on the command line ("" none), the database version text of the state
  // file loaded last ("" none), and whether the last state-file load failed.
  const char* (*start_state_file)();
  const char* (*loaded_db_version)();
  bool (*state_load_failed)();
};
extern Xml_upper_services Xml_upper;
// Registers the entries that are not null in s (each module its own).
void Xml_register_upper_services(const Xml_upper_services& s);

// ---- Controller information and store schedule (xml/cmd/XCMD-SYSINFO.cpp) ----------------------------
// The folder of the running program, recorded by every read_units ("" before the first).
extern char Program_folder[261];
// Allocator family of the XML work pools (0 at start); read_units reports memsize 64 when set.
extern uint8_t is_dram_64;
// The name of a daylight-saving field value in the reply language: field 0 short weekday, 1 long
// weekday (1 Monday .. 7 Sunday), 2 month (1..11, any other value December), 3 week of the month
// (1..4, 5 last); "" for a value the field has no name for. out: Xml_text_max bytes. Answers out.
char* Dst_field_phrase(char* out, int value, int field);
// Adds the daylight-saving date of the start rule (with the daylightsavings child before it) or of
// the end rule under parent: spring or fall holding month, week, day and time (layout 8 in the
// given date order, 24-hour when flag24). False when an element cannot be added.
bool Xml_dst_fields(Xml_node* parent, int date_order, int flag24, bool start);

// ---- Line texts of the configuration screens (xml/XSCR-NODELINES.cpp) ------------------------------
// The node model of a plant object (reply or display texts of at most Xml_text_max bytes): a fixed
// kind of its class ("VQ-I/O", "AHU", "Pulse", "None", ...) or, for an object run by a networked
// node, the node's description file as name, blank and id less the last five characters ("not cfg"
// without one); "err ah" for an HVAC unit outside 1..25.
enum Node_model_class { NODE_MODEL_CIRCUIT, NODE_MODEL_RACK, NODE_MODEL_HVAC, NODE_MODEL_METER, NODE_MODEL_DRIVE };
// cls NODE_MODEL_CIRCUIT: a suction group, b circuit; NODE_MODEL_DRIVE: a suction group, b drive;
// the others: a the object.
char* Node_model_text(char* out, int cls, int a, int b);
// The columns of alarm output channel c (1..21): its eight action letters, delay, duration and stop
// condition, padded to 10, 5 and 5 columns ("---" where the channel has no action or no such value).
char* Alarm_columns_text(char* out, int c);
// The list line of calculated point c (1..96): label, description, value in the display units and
// status; c 0: the column titles.
char* Point_line_text(char* out, int c);
// The row 0..149 of networked node node_index + 1 whose alarm list holds the device alarm `key`;
// -1 when none does.
int Find_group_slot(int key, int node_index);

// ---- Information pages (xml/XCMD-INFO.cpp) ----------------------------------------------------------
// One row of an information page: the calculated point's number (calculations page; 0 elsewhere),
// the text (cut to 74 characters) and a level (20 on the calculations page; 1 on the first line of an
// audit record, 0 on its other lines; 0 on the information page).
struct Info_row {
  uint16_t code;
  char text[75];
  int32_t level;
};
constexpr int Info_rows_max = 101;  // REQUIRES: every page builder's array holds this many rows
// The information page (identity, software, hardware, last loaded database, modem), in the display
// language; the calculations page (a header, then each configured calculated point); the audit page
// (the records of the audit-trail view, newest first, at most 100 rows and no record begun after
// row 95). Each answers its row count.
int Info_hardware_section(Info_row* rows);
int Info_calculated_points(Info_row* rows);
int Info_audit_section(Info_row* rows);
// Where the audit-trail view's walk starts and stops: at the first shown record; with the oldest on
// top the stop is that record (shown too) and the start one page further (the walk goes back with
// Audit_prev); with the newest on top there is no stop (0).
void Audit_walk_start(int* start, int* stop);
// Words of syst_740_hardware_info (w from 0), and their texts: the CPU version, the serial and the
// parallel flash devices (out: size bytes); the RAM disk's filled percentage.
int32_t Hardware_word(int w);
char* Hardware_cpu_text(char* out, int size);
char* Hardware_serial_flash_text(char* out, int size);
char* Hardware_parallel_flash_text(char* out, int size);
unsigned Hardware_ram_disk_full();
// syst_software_time as a date and time (layout 17), or "Unknown" (known false) when it is 0 or no
// valid time.
char* Software_created_text(char* out, int size, bool* known);
// The display name of suction group `group` (1..12) of rack `rack`: a networked pack controller's
// description ("OCTL err" for a bad node), a controller rack's oil-type text (phrase "Controllers"
// when empty), else the group's edited name, a blank, the rack's id letter and the group's letter;
// "sg err" for a group outside 1..12. out: 101 bytes.
char* Format_suction_group_name(char* out, int rack, int group);

// ---- Users and log-in (xml/XSVC-USER.cpp) -------------------------------------------------------
// Access word of a user: (level row + 1) * 256 + (account position + 1); level rows 0..6 are
// Supervisor, Complete Sys., Refrig All, Refrig Set, HVAC All, HVAC Set, Alarms. 0 = no user.
constexpr int32_t Access_word(int level_row, int position) { return (level_row + 1) * 256 + position + 1; }
//
// Limits on credential checks. Every check of a secret (a code pair, the service code of the day,
// a screen password) asks Login_check_allowed first and reports its outcome to Login_note_result;
// a check that is not allowed is refused unlooked, answered as if the secret were wrong, and
// counts nothing. Three records decide:
//   - the client address (Xml_client_address, set by the HTTP layer before each request; "" for
//     local callers): after Login_fail_limit failures in a row it is locked out for
//     Login_lockout_ms. A locked address keeps its record however many other addresses fail.
//   - the account whose secret is tested: Login_account_budget failures at once, then one more
//     every Login_account_refill_ms.
//   - all addresses and accounts together: Login_global_budget failures at once, then one more
//     every Login_global_refill_ms. While this budget is spent, a check is still allowed only for
//     an address that has not failed and an account that has had no failure for
//     Login_account_memory_ms: a user whose account is not under attack gets in, an attacker who
//     rotates addresses gains no more than one check per account and that time.
// A request counts at most one failure (Xml_user_request_start begins a request); a success
// clears the address's count. Nothing is written to the database for a refused log-in.
#include <cstdint>

#include "kernel/KERN-TASK.h"
constexpr int Login_fail_limit = 5;
constexpr uint64_t Login_lockout_ms = 30000;
constexpr int Login_account_budget = 10;
constexpr uint64_t Login_account_refill_ms = 60000;
constexpr int Login_global_budget = 30;
constexpr uint64_t Login_global_refill_ms = 10000;
constexpr uint64_t Login_account_memory_ms = 3600000;
// Account numbers: 1..99 the account code of a code pair; Login_account_service the service code
// of the day (front-end log-ins, and screen user 0, who may give it); Login_account_screen + u the
// screen user u (1..22).
constexpr int Login_account_service = 256;
constexpr int Login_account_screen = 256;
// The codes typed at the panel's service terminal (its entry codes, and the codes its clear and
// command pages ask for).
constexpr int Login_account_terminal = Login_account_screen + 23;
constexpr int Login_accounts = Login_account_terminal + 1;
// The user word of the request in progress (Xml_session_word, 0: none; the kernel's with
// Xml_client_address, kernel/KERN-TASK.h) and the front-end kind of a service-code log-in (0 none,
// 1 eds_only, 2 tessaro_only); both cleared when a request starts.
extern uint8_t Xml_front_end_kind;
// Called by the dispatcher before every handler: no user is carried over from an earlier request.
void Xml_user_request_start();
// Whether the secret of account may be checked now for the current client address.
bool Login_check_allowed(int account);
// The outcome of a check that was allowed: a failure is charged to the address, the account and
// the global budget (once per request); a match clears the address's count of failures.
void Login_note_result(int account, bool matched);
bool Login_locked_out();          // the current client address is locked out now
void Login_reset_failures();      // forgets every record (tests, start)
uint64_t Login_checks_made();     // checks allowed since start or the last reset (measurements)
// The user word of an authorization code and account number looked up for the named client (a
// front end on the link) under the limits above, as Login_lookup_auth_code; 0 when none matches or
// the check is refused.
int Login_check_codes(const char* client, int32_t auth, int32_t acct);
// The limits for a client outside this interface (the panel: "panel"): whether account may be
// checked for it now, and the outcome of a check that was allowed, each one request of its own.
bool Login_client_allowed(const char* client, int account);
void Login_client_result(const char* client, int account, bool matched);
// Installs the front-end link's access check: its codes go through Login_check_codes, and a change
// is allowed to the levels that may write the same change through this interface.
void Xml_register_front_end_access();

// The stored user of an authorization code and an account code (syst_auth_codes,
// syst_acct_codes); 0 when none (a code of 0 never matches).
int Lookup_auth_code(int32_t auth, int32_t acct);
// Lookup_auth_code under the limits above, the account code compared whole: 0 when refused
// unlooked or when no pair matches. A pair that no stored pair can match (a code outside the
// stored ranges of Xml_user_codes) is not a guess: 0 without counting. For actions that check a
// code pair.
int Login_lookup_auth_code(int32_t auth, int32_t acct);
// The request's user from the slots acct (81) and auth (82), read by Xml_user_codes and looked up
// under the limits: the word, or 0xffff when either is missing, not a code, not stored or the check
// is refused by the limits. Nothing is stored.
uint16_t Xml_user_code(Xml_slots* slots);
// The same, and the word found is also written to syst_xml_auth_acct_level with the global put.
// 0 when missing, not stored or refused (nothing written then).
uint16_t Xml_record_user_level(Xml_slots* slots);
// Log-in of a supervisory front end (attribute eds_only, else tessaro_only, on the request): its
// auth text must begin with the service code of the day. 323 (eds_only) or 324, else 0.
uint16_t Xml_login(Xml_node* xml, Xml_slots* slots);

// The service code of the day: five digits computed from the controller's date, keyed by the site
// secret of the settings file (key Service_code_secret_key of section "Win 74", at least 8
// characters). Without that secret there is no code: false and "" (the default).
constexpr const char* Service_code_secret_key = "ServiceCodeSecret";
bool Service_code_of_day(char out[6]);
// Five digits keyed by the same site secret for any text (the day's code is that of the date text);
// false and "" without the secret. Codes of their own use texts of their own.
bool Site_code(const char* text, char out[6]);
// The controller's date as the day's code reads it: century, year, month, day in two digits each.
void Site_date_text(char out[9]);
bool Xml_check_service_code(const char* text);  // text begins with the day's code
// Log-in at the configuration screens of user slot user (0..22) with the code text on this unit's
// connection: 1 when another connection is logged in (this one is set to level 7 locally), 2
// refused (wrong code, empty stored password, locked out), 0 logged in: syst_auth_cs_user and
// syst_auth_acct_level of the connection are written with the global put. User 0 may also give the
// service code of the day, which logs in with access value 257.
int Login_check(const char* code, int user);

// ---- HVAC unit settings (xml/XSVC-HVAC.cpp) -----------------------------------------------------
// One setting of a val element of write_hvac_unit for unit u: 0 written, else the element's code
// (11, 2, 39) with its text on the element.
int Hvac_unit_write(Xml_node* el, Xml_slots* slots, int u);
// The night setback of write_hvac_setback for unit u: 0, or the request's error code.
int Hvac_setback_write(Xml_node* root, Xml_slots* slots, int u);
// Bit i of out for each character of text found at position i of the alphabet (other characters
// ignored); false (out untouched) when the text or the alphabet is longer than 8 characters or a
// letter comes twice. Case-sensitive.
bool Parse_letter_set(const char* text, const char* alphabet, uint8_t* out);

// ---- Alarm summary and detail (xml/XSVC-ALARM.cpp) ----------------------------------------------
// Answers one detail request whose attributes stand on el by appending the entry's fields to el;
// false with Xml_status 12 when no entry is found or its reference lies outside the log's range.
bool Xml_alarm_detail_reply(Xml_node* el, Xml_slots* slots);

// ---- Item catalogue (xml/XVAL-*.cpp) ------------------------------------------------------------
// Every value the system tree reads or writes has an item id (1..1141, 8000..8070 and 9070..9160 in
// steps of 10) served by six typed accessors. Object indexes come from the context block; the
// answer is 0 or an XML error code: 10 index out of range, object not configured or read failed;
// 15 write refused; 62 alarm not configured; 65 written index out of range; 69 no such item; 71
// value unchanged; 72 database failure on a write; 73 not writable now; 83 input scan running.
// Reads have no side effects. A write checks the right (15), reads the old value through the
// same checks, answers 71 without storing when equal, converts metric values back to base units,
// stores with the global put and leaves one audit record.
struct Xml_context_rec {
  int32_t eds_only, em370_only, request_type, tessaro_only, app_only, full, detail, list_count;
  int32_t leak_kind, rack_kind, condenser_kind, circuit_kind, defrost_count, hvac_kind, meter_kind;
  int32_t element_kind, zone_kind, setback_kind;
  char set_text[20];
  int32_t set_time, gsched_kind, case_device, day_index, holiday_index, sched_index, routing_index;
  int32_t network_index, gsched_index, level_index, account_index, humidity_index, dewpoint_index;
  int32_t leak_index, rack_index, xml_tag_index, drive_index, suction_index, zone_index, relay_index;
  int32_t compressor_index, unloader_index, circuit_index, stage_index, defrost_index, case_index;
  int32_t hvac_index, energy_meter_index, alarm_index, history_index, point_index;
  int32_t return_sensor_index, supply_sensor_index, run_time_index, cycle_index;
  // Set by a walk that named a list member its list does not hold (an index beyond the list's
  // count or not in use): a write there is refused as not defined (10), whatever the leaf.
  int32_t absent_member;
};
extern Xml_context_rec Xml_context;

int Xval_gets(int item, char* out);   // out: at least Xval_text_size bytes, UTF-8
int Xval_geti(int item, int32_t* out);
int Xval_getf(int item, float* out);  // in the request's units
int Xval_puts(int item, const char* text);
int Xval_puti(int item, int value);
int Xval_putf(int item, double value);
// The answer a put of the item gets whatever its value: 15 when this request may not write it, 69
// when the catalogue has no item of that type ('s', 'i', 'f') or no put for it, else 0. A value
// that is no number of the item's type is refused (11) only after these.
int Xval_put_refusal(int item, char type);
// May this request write the item: a front end logged in with the service code may write every
// item; otherwise by the item's flags and the level of Xml_session_word.
bool Xval_can_write(int item);
// Whether a user of access level L (1..7) may write the item (the flag rule of Xval_can_write).
bool Xval_level_may_write(int L, int item);
int Xml_item_flags(int item);   // 0 when the item is not in the flag table
constexpr int Xml_item_flag_count = 390;
// One audit record of a change: title the phrase, change line object, "From", old, "To", new (unit
// keywords written after the values unless both codes are 255; only "To" and new when old is "").
int Xval_log_change(uint16_t phrase, const char* object, const char* old_text, const char* new_text,
                    int old_unit, int new_unit);
// The same record for a decimal setting: old and new written with one decimal, one unit for both.
int Xval_log_float_change(uint16_t phrase, const char* object, double old_value, double new_value, int unit);
// Controller-wide suction group of the group-th group of a rack (0 for rack 0 or less).
int Xval_lsg(int rack, int group);
// Numbers a request writes (xml/XML-NUMBER.cpp): the whole text (blanks around it allowed) must be
// one decimal number, an integer for Xval_parse_int, a finite real for Xval_parse_float; no hex, no
// NaN or infinity, no trailing characters, within the type's range. False otherwise (out untouched).
bool Xval_parse_int(const char* text, int32_t* out);
bool Xval_parse_float(const char* text, double* out);
// A whole number 0..4294967295 (an epoch in seconds).
bool Xval_parse_uint32(const char* text, uint32_t* out);
// A real as Xval_parse_float, taken as its whole part (toward zero), for values the interface
// writes as whole numbers whatever fraction the client sends ("2.5" gives 2).
bool Xval_parse_whole_part(const char* text, int32_t* out);
// The request slot `id` read by the rules above; false when the slot is not set or is no number.
bool Xml_slot_int(const Xml_slots* slots, int id, int32_t* out);
bool Xml_slot_float(const Xml_slots* slots, int id, double* out);
// Name and type ('s', 'i', 'f') of an item of the catalogue; false when the catalogue has none.
bool Xval_item_info(int item, const char** element, char* type);
// Limits a client may offer for an item (the bounds of the parameter bound to it; 0 and 0 when none;
// a text item 0 and its stored length), and the setpoint attributes tag_id, rw (1 when the item is
// in the flag table, whatever the user), min and max of a setpoint element. The attribute writers
// answer false with Xml_status 7 when the writer fails.
int Xval_int_limit(int item, bool want_min);
float Xval_float_limit(int item, bool want_min);
bool Xval_add_int_setpoint(Xml_node* el, int item, const char* tag_id);
bool Xval_add_float_setpoint(Xml_node* el, int item, const char* tag_id);
// ---- Gates of the refrigeration objects (xml/XVAL-RACK.cpp) ---------------------------------------
// Each answers for the object at the context's indexes; the suction group is
// Xval_lsg(rack_index, suction_index) and a gate that reads a circuit answers false when it or
// circuit_index is below 1.
bool Xcfg_receiver_enabled(int rack);
bool Xcfg_receiver_level_shown(int rack);
bool Xcfg_sg_discharge_safety(int rack);
bool Xcfg_sg_inverter(int sg);
bool Xcfg_sg_inverter_type_1(int sg);
bool Xcfg_sg_float_on(int sg);
bool Xval_sg_comp_slope(int sg);  // one of the group's compressors is inverter-driven
bool Xcfg_circuit_ctrl();
bool Xcfg_circuit_ctrl_not_2();
bool Xcfg_circuit_relay_shown();
bool Xcfg_circuit_fan_relay();
bool Xcfg_antisweat_cycle_shown();
bool Xcfg_defrost_shown();
bool Xcfg_defrost_term_shown();
bool Xcfg_defrost_cycle_shown();
bool Xcfg_emergency_term_shown();
bool Xcfg_term_input_shown();
bool Xcfg_term_input_each_case();
bool Xcfg_case_monitor_temp();
bool Xcfg_case_monitor_defrost();
bool Xcfg_case_monitor_clean();
bool Xcfg_case_monitor_digital();
bool Xcfg_cond_method_2();
bool Xcfg_cond_target_shown();
bool Xcfg_cond_staged();
bool Xcfg_cond_dropleg_shown();
bool Xcfg_cond_inverter();
bool Xcfg_cond_inverter_pct();
bool Xcfg_cond_tower_fan();
bool Xcfg_cond_split();
// Device number of case case_index of circuit circuit_index (0: none, or no description installed).
int Xval_case_device();
// -1 for a water-cooled condenser or no rack; else the rack's fan style 0..2.
int Xval_cond_staging();
// User XML tags of a networked controller's description; owner: 307 rack, 547 drive, 520 case,
// 720 HVAC unit (+1 for the unit code, +2 for the unit keyword).
bool Xval_xml_tag_get(const char* tag, int what, char* out, int owner);
bool Xval_xml_tag_geti(const char* tag, int32_t* out, int owner);
bool Xval_xml_tag_units(const char* tag, char* out, int owner);
int Xval_xml_tag_param(const char* tag, int32_t* out, int owner);
bool Xval_xml_tag_write(const char* tag, const char* value, int owner);
// Status of a digital output point: 0 "Auto-On", 1 "Auto-Off", 2 "Manual On", 3 "Manual Off"
// (option list 4633); text (reply language) when given. False when the point cannot be read.
bool Xval_relay_status(int32_t* status, char* text, int point);
// Sets the manual override of a digital output from such a status: 0 or 1 automatic, 2 manual on,
// 3 manual off. Both stores or none: when the second store is refused the first is undone. 0 or
// the refusing database code.
int Xval_set_digi_override(int point, int status);
// Gates of the alarm row at Xml_context.alarm_index: a row of the table (fixed, or configured and
// enabled); its setpoint kind is neither none nor the plain form; it has a counting setpoint; its
// setpoint is a value.
bool Xcfg_alarm_in_range();
bool Xval_alarm_setpoint_kind();
bool Xcfg_alarm_has_setpoint();
bool Xcfg_alarm_float_setpoint();

// ---- Element-by-element settings writes (xml/XCMD-WRITE.cpp) ---------------------------------------
// The attribute error="code" on an element of the request; false when it cannot be added.
bool Xml_element_error(Xml_node* el, int code);
// One audit record of the requesting user (Xml_session_word) under title.
void Xml_audit_user(const char* title, const char* line);
// A phrase in the reply language into buf (Xml_text_max bytes); answers buf.
const char* Xml_phrase(int phrase, char* buf);
// Puts that stand or fall together: each put keeps the element's value before it; when one is
// refused every earlier put of the group is written back, newest first, and the put answers false.
// Address: the parameter and up to three 1-based indexes (0 ends the address).
struct Xml_put_group {
  static constexpr int max_puts = 64;
  struct Entry {
    int pnum, i1, i2, i3;
    char kind;  // 'i', 'f', 's'
    int32_t iv;
    float fv;
    char sv[64];
  } e[max_puts];
  int n = 0;
  bool put_i(int32_t v, int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
  bool put_f(double v, int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
  bool put_s(const char* text, int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
  void undo();
};
// The suction group of the request's rack_id and suction_id (1-based rack, position in the rack):
// the rack and the controller-wide group number; false with Xml_status 38 (one missing) or 39 (out
// of range). Xml_find_circuit adds circuit_id, 1 to the group's number of circuits.
bool Xml_find_suction_group(Xml_slots* slots, int* rack, int* group);
bool Xml_find_circuit(Xml_slots* slots, int* rack, int* group, int* circuit);
// Marks holidays 1..n in use and n + 1..8 not in use (global puts): n, or -1 for n outside 0..8.
int Holiday_set_count(int n);
// A request's text for the text parameter pnum: converted to the controller's code page into out
// (Xml_text_max bytes); false when it does not fit one element of the parameter (never cut).
bool Xml_param_text(char* out, const char* utf8, int pnum);
