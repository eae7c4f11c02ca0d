// The command handlers the dispatcher calls, one per action (see the action table in
// XML-DISPATCH.cpp). Contract: (request root already named resp, attribute slots[, extra]) ->
// non-zero on success with the results added to the root, or 0 with Xml_status set; a failure
// without a code is answered with error 10. Handlers that are not built yet stand in
// xml/HANDLERS-PLACEHOLDER.cpp and fail without a code.
#pragma once
struct Xml_node;
struct Xml_slots;
struct Xml_raw_reply_rec;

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
void Xml_clear_screen_state();
#include "xml/XSCR.h"

// ---- Users and log-in (xml/XSVC-USER.cpp) -------------------------------------------------------
// Access word of a user: (level row + 1) * 256 + (account position + 1); level rows 0..6 are
// Supervisor, Complete Sys., Refrig All, Refrig Set, HVAC All, HVAC Set, Alarms. 0 = no user.
//
// Failed log-ins are counted per client address (Xml_client_address, set by the HTTP layer before
// each request; "" for local callers). After Login_fail_limit failures in a row the address is
// locked out for Login_lockout_ms: every credential it sends is refused unlooked, as if wrong.
// A request counts at most one failure; a success clears the count. Nothing is written to the
// database for a refused or locked-out log-in.
#include <cstdint>
constexpr int Login_fail_limit = 5;
constexpr uint64_t Login_lockout_ms = 30000;
extern char Xml_client_address[64];
// The user word of the request in progress (0: none) and the front-end kind of a service-code
// log-in (0 none, 1 eds_only, 2 tessaro_only); both cleared when a request starts.
extern uint16_t Xml_session_word;
extern uint8_t Xml_front_end_kind;
// Called by the dispatcher before every handler: no user is carried over from an earlier request.
void Xml_user_request_start();
bool Login_locked_out();          // the current client address is locked out now
void Login_reset_failures();      // forgets every count (tests, start)

// The stored user of an authorization code and an account code (syst_auth_codes,
// syst_acct_codes); 0 when none (a code of 0 never matches).
int Lookup_auth_code(int32_t auth, int32_t acct);
// The request's user from the slots acct (81) and auth (82): the word, or 0xffff when either is
// missing, not a number, not stored or the address is locked out. The account is taken modulo 256.
// Nothing is stored.
uint16_t Xml_user_code(Xml_slots* slots);
// The same with the account compared whole; the word found is also written to
// syst_xml_auth_acct_level with the global put. 0 when missing, refused or locked out (nothing
// written then).
uint16_t Xml_record_user_level(Xml_slots* slots);
// Log-in of a supervisory front end (attribute eds_only, else tessaro_only, on the request): its
// auth text must begin with the service code of the day. 323 (eds_only) or 324, else 0.
uint16_t Xml_login(Xml_node* xml, Xml_slots* slots);

// The service code of the day: five digits computed from the controller's date, keyed by the site
// secret of the settings file (key Service_code_secret_key of section "Win 74", at least 8
// characters). Without that secret there is no code: false and "" (the default).
constexpr const char* Service_code_secret_key = "ServiceCodeSecret";
bool Service_code_of_day(char out[6]);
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
// One audit-trail entry of a change made through XML by the requesting user: the title with the
// client's origin text, the change line, the user's level and account.
void Xml_audit_write(const char* line, const char* title, int level, int account);
// The phrase naming where an XML change came from, by the client kind: "(via Veri Dodedaz)" for
// kind 1, "(via Web/XML)" for 2 and above, and for kind 0 the energy-monitoring unit's text when
// the request carries em370_only, else "(via Web/XML)".
int Xml_origin_phrase();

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
};
extern Xml_context_rec Xml_context;

int Xval_gets(int item, char* out);   // out: at least Xval_text_size bytes, UTF-8
int Xval_geti(int item, int32_t* out);
int Xval_getf(int item, float* out);  // in the request's units
int Xval_puts(int item, const char* text);
int Xval_puti(int item, int value);
int Xval_putf(int item, double value);
// May this request write the item: a front end logged in with the service code may write every
// item; otherwise by the item's flags and the level of Xml_session_word.
bool Xval_can_write(int item);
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
// Strict parsing of a written value: the whole text (blanks around it allowed) must be a decimal
// number; no hex, no NaN or infinity, no trailing junk, within range. False otherwise.
bool Xval_parse_int(const char* text, int32_t* out);
bool Xval_parse_float(const char* text, double* out);
// A `set` text of a write as a number, read the way the C runtime's atoi and atof read it: the
// leading number after blanks ("5abc" gives 5, "2.5" read as an integer gives 2), none gives 0;
// an integer beyond 32 bits gives the nearest limit, a real out of range gives 0.
int32_t Xval_text_int(const char* text);
double Xval_text_float(const char* text);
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
