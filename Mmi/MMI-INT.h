// Internals of the operator-interface module shared by its files (other modules include
// Mmi/MMI-EXT.h only).
#pragma once
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-DCODES.h"
#include "kernel/KERN-TASK.h"

// The panel's connection: the row of the per-connection parameters (this_uconn 1..4, else 1).
inline int Conn() { return this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1; }

// Row tables of the display-code functions, one per file; listed in Mmi_code_tables.
extern const Mmi_code_rows Vif_const_rows;   // VIF-CONST.cpp: constant and shared conditions
extern const Mmi_code_rows Arf_audit_rows;   // VIF-CONST.cpp: the audit-mode sublists
extern const Mmi_code_rows Gef_generic_rows; // GEF-GENERIC.cpp
extern const Mmi_code_rows Puf_generic_rows; // PUF-GENERIC.cpp
extern const Mmi_code_rows Enf_list_rows;    // ENF-LISTS.cpp
extern const Mmi_code_rows Enf_small_rows;   // ENF-SMALL.cpp
extern const Mmi_code_rows Exf_page_rows;    // EXF-PAGE.cpp
extern const Mmi_code_rows Puf_auth_rows;    // PUF-AUTH.cpp
extern const Mmi_code_rows Arf_nav_rows;     // MMI-NAV.cpp
extern const Mmi_code_rows Kef_key_rows;     // KEF-KEYS.cpp
extern const Mmi_code_rows Undo_rows;        // MMI-UNDO.cpp
extern const Mmi_code_rows Dynlist_rows;     // MMI-DYNLIST.cpp
extern const Mmi_code_rows Keytest_rows;     // MMI-KEYTEST.cpp
extern const Mmi_code_rows Grid_rows;        // MMI-GRID.cpp
extern const Mmi_code_rows Graph_rows;       // MMI-GRAPH.cpp
extern const Mmi_code_rows Vif_refr_rows;    // VIF-REFR.cpp
extern const Mmi_code_rows Vif_cond_rows;    // VIF-COND.cpp
extern const Mmi_code_rows Gef_refr_rows;    // GEF-REFR.cpp
extern const Mmi_code_rows Puf_refr_rows;    // PUF-REFR.cpp
extern const Mmi_code_rows Arf_refr_rows;    // ARF-REFR.cpp
extern const Mmi_code_rows Gef_system_rows;  // GEF-SYSTEM.cpp
extern const Mmi_code_rows Puf_system_rows;  // PUF-SYSTEM.cpp
extern const Mmi_code_rows Puf_files_rows;   // PUF-FILES.cpp
extern const Mmi_code_rows Gef_alarm_rows;   // GEF-ALARM.cpp
extern const Mmi_code_rows Vif_alarm_rows;   // VIF-ALARM.cpp
extern const Mmi_code_rows Puf_alarm_rows;   // PUF-ALARM.cpp
extern const Mmi_code_rows Enf_alarm_rows;   // ENF-ALARM.cpp
extern const Mmi_code_rows Gef_hist_rows;    // GEF-HIST.cpp
extern const Mmi_code_rows Enf_hist_rows;    // ENF-HIST.cpp
extern const Mmi_code_rows Gef_units_rows;   // GEF-UNITS.cpp
extern const Mmi_code_rows Vif_system_rows;  // VIF-SYSTEM.cpp
extern const Mmi_code_rows Enf_audit_rows;   // ENF-AUDIT.cpp
extern const Mmi_code_rows Gef_values_rows;  // GEF-VALUES.cpp
extern const Mmi_code_rows Puf_hist_rows;    // PUF-HIST.cpp
extern const Mmi_code_rows Arf_alarm_rows;   // ARF-ALARM.cpp
extern const Mmi_code_rows Arf_hist_rows;    // ARF-HIST.cpp
extern const Mmi_code_rows Arf_msg_rows;     // ARF-MSG.cpp
extern const Mmi_code_rows Gef_list_rows;    // GEF-LIST.cpp
extern const Mmi_code_rows Enf_chains_rows;  // ENF-CHAINS.cpp
extern const Mmi_code_rows Gef_files_rows;   // GEF-FILES.cpp
extern const Mmi_code_rows Enf_files_rows;   // ENF-FILES.cpp
extern const Mmi_code_rows Puf_config_rows;  // PUF-CONFIG.cpp
extern const Mmi_code_rows Puf_admin_rows;   // PUF-ADMIN.cpp
// The alarm class of an HVAC unit's alarm list by its control method (0 for a method of none)
// (ARF-ALARM.cpp).
int Hvac_alarm_class(int method);
// Alarm-log entry e (1-based) is in view `view` of list_dim1 (0xFF cleared, 0xFE acknowledged,
// else not acknowledged); it is a monitoring alarm of the context's case (VIF-ALARM.cpp).
bool Alarm_in_view(int e, int view);
bool Case_monitoring_alarm(int e);
// Set while a printout of the network alarm log started from the alarm screens runs (PUF-ADMIN.cpp).
extern uint8_t printing_alarms;
// The two codes typed on the log-on screen (PUF-AUTH.cpp).
extern int32_t auth_code_entered[2];
// The file path chosen on the file screens (PUF-FILES.cpp).
extern char mmi_filepath[MMI_TEXT_SIZE];
// The step in seconds of a history rate code 1..12 (5 s .. 1 day; 12 is 15 minutes); -1 for code
// 0 and codes outside the table (GEF-HIST.cpp).
int32_t Hist_rate_step(int code);
// The text lines of the open screen that init and put functions prepare for the view-line getter
// (GEF-GENERIC.cpp): 24 lines of 40 characters. The database's list_view is too small for them.
constexpr int LIST_VIEW_LINES = 24;
// Characters of a file name the file screens list and pass on.
constexpr int MMI_FILE_NAME = 21;
extern char list_view_lines[LIST_VIEW_LINES][41];
// The network alarm log (VIF-SYSTEM.cpp): whether record slot 0..249 is in view 0 (every entry),
// 1 active, 2 acknowledged or 3 cleared (status bits 1, 2, 4, 8 of its byte 3); the view the open
// screen shows; the slot of the row-th (1-based) entry of a view walking from the newest, -1 none.
bool Net_alarm_in_view(int slot, int view);
int Net_alarm_view_of_screen();
int Net_alarm_slot(int row, int view);

// The alarm-log entries in view `view` (list_dim1: 0xFF cleared, 0xFE acknowledged, else not yet
// acknowledged); skip_deleted leaves out entries whose configuration was deleted (VIF-ALARM.cpp).
int Alarm_view_count(int view, bool skip_deleted);
// Acknowledges log slot 0..249 for the panel's user (refused while nobody is logged on; 0 then);
// notice: an "Alarm Acknowledged" notice with the entry's description (PUF-ALARM.cpp).
int Acknowledge_alarm_entry(int slot, bool notice);
// The I/O communication alarm of the selection row under the current field (row page index x
// flds_per_page + o - 1 of bdpt_list): its level, fail-action and status parameters (0: the row
// names no alarm) and the element's indexes (1 or 2 of them). The parameters depend on the open
// screen: remote I/O modules, calculated points, received points, else nodes of a type
// (GEF-ALARM.cpp). Read and write an element of one of its parameters.
struct Io_comm_alarm {
  int level_pnum = 0, action_pnum = 0, status_pnum = 0;
  int indexes = 0;
  int i1 = 0, i2 = 0;
};
Io_comm_alarm Io_comm_alarm_of_selection();
int32_t Io_comm_read(int pnum, const Io_comm_alarm& a);
void Io_comm_write(int32_t value, int pnum, const Io_comm_alarm& a);
// The alarm action level configured for that row's alarm (0 for a row beyond the list).
int32_t Bdpt_action_of_selection();
// The name of lighting zone 1..25 (its zone-name list item, or its own name for a user-defined
// one) into out (MMI_TEXT_SIZE bytes); empty for another number (GEF-LITE.cpp).
void Lite_zone_name(int zone, char* out);
extern const Mmi_code_rows Vif_plant_rows;   // VIF-PLANT.cpp
extern const Mmi_code_rows Vif_case_rows;    // VIF-CASE.cpp
extern const Mmi_code_rows Gef_plant_rows;   // GEF-PLANT.cpp
extern const Mmi_code_rows Gef_case_rows;    // GEF-CASE.cpp
extern const Mmi_code_rows Inf_refr_rows;    // INF-REFR.cpp

// Refrigeration conditions other conditions and getters call by name (VIF-PLANT.cpp,
// VIF-REFR.cpp, VIF-CASE.cpp).
uint8_t Have_water_pumps();
uint8_t KWD_fan_control();
uint8_t Evapcond_freeze_protect();
uint8_t Enable_first_stage_fan_interlock();
uint8_t Control_sensor_not_dropleg();
uint8_t Is_Solenoid();
uint8_t Is_KRZ();
uint8_t First_page();
uint8_t Box_door_alarm_allowed();
uint8_t Monitor_door_position();
uint8_t Night_setback();
uint8_t Suction_inverter_ctrl();
uint8_t Suction_inverter_ctrl_this_SG();
uint8_t Suction_inverter_ctrl_not_this_SG();
uint8_t Suction_oil_mon();
uint8_t Suction_analog_oil_mon();
uint8_t Monitor_discharge_temp();
uint8_t Oil_control();
uint8_t Oil_Copeland();
uint8_t Oil_separator_heater_ctrl();
uint8_t Discharge_pressure_safety();
uint8_t Number_of_compressors();
uint8_t Lockout_comp_on_oil_fail();
uint8_t Two_stage_control();
uint8_t Low_stage();
uint8_t Is_this_low_side();
uint8_t Antisweat_control_enabled();
uint8_t ChkIfEeprCtrl();
uint8_t Stop_def_on_time_no();
uint8_t Defrost_ctrl();
uint8_t Defrost_ctrl_with_case_temp();
uint8_t Defrost_ctrl_with_NO_case_temp();
uint8_t Cond_ctrl_sens_disch_psi();
uint8_t Dump_valve();
uint8_t Display_second_sensor_data();
uint8_t Display_third_sensor_data();
uint8_t Show_reaction();
uint8_t Manual_patterns();
uint8_t Show_auto_patterns();
uint8_t Cond_multi_fan();
// The view of a multi-section evaporator's device grid: 0 one section, 1 and 2 the two
// common-function views (ARF-REFR.cpp).
extern uint8_t multi_evap_func;
// Case names and addresses (GEF-CASE.cpp): the case's name into the value register's text; the
// address text of a circuit section's controlling point (" " without one; out holds 16 bytes);
// the device-list choice of the controller serving an object (kind 1 HVAC unit, 2 pack, 3 the
// controller of circuit index, 4 meter, 5 drive index, else case index of the context's circuit):
// its text into out (MMI_TEXT_SIZE bytes), answering its position (0 none).
void Get_case_name_text(int sg, int ct);
// Animated icons (GEF-REFR.cpp): the frame of the current field's icon for this second, and the
// field's value as on (turning) or off (frame 0).
int Animation_frame();
void Animate_icon_if_on();
char* Get_circuit_addr_text(char* out, int sg, int ct, int section);
int Find_generic_device_in_list(char* out, int kind, int index);
// The evaporator list of the store (GEF-CASE.cpp): rebuilt in configuration order (sort 0) or by
// controller address; row n (0..417) into the outputs given (null ones skipped); the n-th
// (0-based) drive or pack controller with a description: 1 and its group (and drive), else 0.
void Build_evap_list(int sort);
void Get_evap_list_entry(int n, int* sg, int* ct, int* ca, int* ordinal, int* flag);
int Find_drive_list_entry(int n, int* sg, int* drive, int sort);
int Find_pack_list_entry(int n, int* sg, int sort);
extern const Mmi_code_rows Gef_gn_rows;      // GEF-GN.cpp
extern const Mmi_code_rows Puf_gn_rows;      // PUF-GN.cpp
extern const Mmi_code_rows Enf_gn_rows;      // ENF-GN.cpp
extern const Mmi_code_rows Vif_gn_rows;      // VIF-GN.cpp
extern const Mmi_code_rows Vif_net_rows;     // VIF-NET.cpp
extern const Mmi_code_rows Gef_point_rows;   // GEF-POINT.cpp
extern const Mmi_code_rows Gef_net_rows;     // GEF-NET.cpp
extern const Mmi_code_rows Inf_point_rows;   // INF-POINT.cpp
extern const Mmi_code_rows Puf_choose_rows;  // PUF-CHOOSE.cpp
extern const Mmi_code_rows Puf_calc_rows;    // PUF-CALC.cpp
extern const Mmi_code_rows Puf_net_rows;     // PUF-NET.cpp
extern const Mmi_code_rows Gef_calc_rows;    // GEF-CALC.cpp
extern const Mmi_code_rows Gef_detail_rows;  // GEF-DETAIL.cpp
extern const Mmi_code_rows Arf_units_rows;   // ARF-UNITS.cpp
extern const Mmi_code_rows Vif_hvac_rows;    // VIF-HVAC.cpp
extern const Mmi_code_rows Vif_lite_rows;    // VIF-LITE.cpp
extern const Mmi_code_rows Vif_site_rows;    // VIF-SITE.cpp
extern const Mmi_code_rows Arf_hvac_rows;    // ARF-HVAC.cpp
extern const Mmi_code_rows Gef_hvac_rows;    // GEF-HVAC.cpp
extern const Mmi_code_rows Gef_lite_rows;    // GEF-LITE.cpp
extern const Mmi_code_rows Puf_hvac_rows;    // PUF-HVAC.cpp
extern const Mmi_code_rows Gef_site_rows;    // GEF-SITE.cpp
extern const Mmi_code_rows Inf_hvac_rows;    // INF-HVAC.cpp

// Energy-meter conditions (VIF-SITE.cpp) the inits call by name.
uint8_t Emon_for_demand_limiting();
uint8_t Emon_is_a_wnplus();
uint8_t Emon_is_generic();
uint8_t Emon_wnp_or_demand_limiting();
uint8_t Emon_wnp_generic_or_demand_limiting();

// A sensor input (kind 2) or on/off input (kind 0) number that lands on a networked I/O module
// channel beyond what a module of blank or "00" type carries (the invalid I/O setup's test).
bool Io_module_point_invalid(int kind, uint32_t number);

// Conditions of the HVAC, lighting and site screens that other functions call by name.
uint8_t RTC_config();
uint8_t RTC_filter_elapse_enabled();
uint8_t Control_dewpoint();
uint8_t Have_aux_heating();
uint8_t Use_dehumidification();
uint8_t Use_desiccant_wheel();
uint8_t Use_damper();
uint8_t RTC_uses_anlg_temp_cntl();
uint8_t Damper_schedules();
uint8_t Night_setback_4_Cooling();
uint8_t Night_setback_4_Heating();
uint8_t Night_setback_4_Aux_Heating();
uint8_t Night_setback_4_dehum();
uint8_t RTC_CO2_config_or_override();
uint8_t RTC_damper_night_mode_allowed();
uint8_t Number_of_lighting_zones();
uint8_t Dimmer_use_NSB();
uint8_t Dimmer_out_in_NSB();
uint8_t Lite_zone_in_delay();
uint8_t Lite_zone_in_timed_ovrd();
uint8_t Lite_need_any_sched_type();
uint8_t Photocell_used_or_ctrl_pt();
// The settings and the schedule screen of the context's HVAC unit by its control method and
// options (0: the line leads nowhere); the previous/next keys use them too (ARF-HVAC.cpp).
uint16_t Get_hvac_setting_screen();
uint16_t Get_hvac_schedule_screen();
// The key of the Modbus channel's confirmation box (PUF-HVAC.cpp): key 1 toggles the rescan
// selection of the channel of the field that opened the box; keys 1 and 2 close it.
uint8_t Modbus_setup_key(int key);
// The element a field's parameter is read at, as the generic getters pass it: (b,) 0xfff8,
// cur_dim, position. Reads and writes of the family helpers below take that address.
int32_t Field_db_geti(const Variable_field* f, int pnum, int32_t* out);

// The index of a screen's field pointer in screen_v_flds.
inline int Field_index(const Variable_field* f) { return static_cast<int>(f - screen_v_flds); }

// Counts of the open screen's own fields and the first index of an open popup's fields.
extern int screen_fixed_count, screen_var_count;
extern int popup_first_fixed, popup_first_var;
extern uint8_t restart_flag;
extern uint8_t mmi_comm_fld_char, mmi_comm_run_enter;
extern uint8_t test_process_keys, grid_process_keys, pbar_process_keys;
extern void (*Screen_refresh_callback)(int);
extern void (*Screen_leave_callback)(int);
extern const Screen_record* last_opened_screen;
extern const Screen_record* previous_screen;
extern const Screen_record* prev_dialog_screen;
extern int32_t prev_dialog_offset;
extern char pending_message[41];
extern uint8_t node_status_read;  // a status-read init function asked for a countdown of 1

// The undo and redo ring (MMI-UNDO.cpp). request: 0 take a snapshot, -n step back n, +n step
// forward n (cleared when a step is taken). current: the slot shown (0 the state on entering).
// oldest: 0 until the ring wraps, then the oldest surviving slot. newest: the newest snapshot.
struct Undo_ring_rec {
  int32_t request, current, oldest, newest, size;
  void (*save)();     // stores the present state into slot current
  void (*restore)();  // brings back the state of slot current
};
extern Undo_ring_rec Undo_ring;
// Carries out the ring's request; nothing while a callback is unset.
void Calpt_poll();

// Selection lists (MMI-LISTS.cpp). RSORT sorts count elements of size bytes in place (not
// stable); when no pivot block can be had it reports "RSORT failed" and leaves them unsorted.
void RSORT(void* base, unsigned count, unsigned size, int (*compare)(const void*, const void*));
int Compare_u32(const void* a, const void* b);  // unsigned 32-bit words: -1, 0, 1
// The MLC list of a suction group into the list workspace: a header row (the group's all-ok
// value), the cases with an MLC value largest first, then the cases without one in circuit order.
void Build_mlc_list(int group);
// The list of the open list screen: list_mmi_bp holds the count in its first element and the
// entries from the second on (list_count the count too); the row records (list_type, list_circ,
// list_rack) are indexed by row from 1, a row's copy mark (list_enable) beside its entry (r + 1).
// A list row field shows entry (page - 1) * flds_per_page + its o word, page = page_num - page_offset.
// The board points of a kind whose tag holds the formatted pattern (empty: every point of the
// kind), their count also in bdpt_list_len; keep_page drops the next page when this page shows the
// list's end. Then keeps the selection.
void Build_point_list(int kind, const char* pattern, int argument, int keep_page);
// A point list (count in element 0) into list_mmi_bp, its count into bdpt_list_len.
void Store_point_list(const uint8_t* list);
// The list screens of the networked units of one kind: 12 rows a page, every point of the kind,
// the kind in row 1 of list_nodetype (no page-down change, no kept selection).
void Networked_kind_list(int kind);
// The communication-status list of one I/O type into the selection list (8 rows a page): 20 the
// remote I/O modules, 21 the I/O controllers, 22 the calculated points, any other the configured
// nodes of that board-point kind (7 with the CH points after the LP points); at most 255 entries.
void Build_comm_status_list(int kind);
// The text of a calculated point's token code (a unit such as "SI psi", a style, an operation);
// empty for a code without a phrase. out holds 41 bytes.
void Calc_code_text(char* out, int code);
// Set while the alarm-log detail's clear button holds the cursor (EXF-PAGE.cpp).
extern uint8_t clearBtnHasFocus;
// Pages of a list of `count` entries at flds_per_page a page (0 when the page size is 0).
int Pages_of(int count);
// The before-push hook of a list screen: remembers the entry under the cursor for this page.
void Remember_list_selection();
// Puts the cursor back on the remembered entry of this page, moving to the page that now shows it
// (or to the first page when it left the list).
void Keep_list_selection();
// Start field for the next opening of a screen (255 none) and the request to open it once more,
// set when Keep_list_selection moved to another page.
extern uint8_t list_start_field;
extern uint8_t list_reopen;
// The nodes a node's settings can be copied to: every node (not the source) whose description file
// is the source's or none and whose number is among the bytes of parameter `candidates`; for a
// circuit of type 0 instead the other type-0 circuits of every suction group (list_type 1).
void Build_node_copy_list(int clear, int candidates, int source_node, int group, int circuit);

// Key functions' shared steps (KEF-KEYS.cpp).
// Opens `code` in place of the open screen (no history entry).
void Replace_screen(unsigned code);
// A screen: Replace_screen, 1. None: posts the key again (the context has moved on, so objects
// without a screen of the family are skipped), 0.
uint8_t Go_prev_next_screen(unsigned code, int key);
// Step RK over the existing racks, or RK and SG over their suction groups (with_node: only racks
// with a pack controller, and the pack's node and file set), with wrap; 0 when the context's
// object is not in the list.
int Step_rack(int key);
// The suction groups of the existing racks (racks 1..12 with refr_rack_exists, at most
// refr_num_of_racks of them; each rack's slots in order): rack and group number of each, at most
// room entries; answers the count.
int Existing_suction_groups(int* racks, int* groups, int room);
int Step_suction_group(int key, int with_node);
// RK, SG and RFDRV over the drives (suction group and slot 1..3 with rfgn_drive assigned, in rack,
// group and slot order) with wrap; with_node sets OCTL and DFILE from the drive's node. 0 when the
// context's drive is not in the list.
int Step_drive(int key, int with_node);
// RK, SG, CT and CA over every case of the existing racks' circuits, skipping type-6 cases whose
// controller has no description file; the circuit type and the case's place within its rack come
// back. 0 when the context's case is not in the list.
int Step_circuit_case(int key, int* type_out, int* position_out);
// Set by the configuration grids' keys when they move to another object: the init function of the
// screen opened again reloads the object's user device files (and clears it).
extern uint8_t g_getUDF;
// Set when a detail grid must read its rows again after the context moved (EXF-PAGE.cpp).
extern uint8_t update_vq2_now;
// The text viewer's window of 40 columns by 20 rows over a text of `width` columns and `lines`
// lines: its first column and row.
struct Txview_rec {
  int32_t col, row, width, lines;
};
extern Txview_rec Txview;
// The text viewer's file: its path and time, and the text (NUL-ended, `length` bytes) with, from
// the buffer's end downwards, one 32-bit start offset per line (line L at TXVIEW_BUFFER - 4 L).
constexpr int TXVIEW_BUFFER = 64 * 1024;
struct Txview_text {
  char path[300];
  uint32_t file_time;
  int32_t length;
  char text[TXVIEW_BUFFER];
};
extern Txview_text Txview_file;  // ENF-FILES.cpp

// Registers the renderer of a committed field's new value with the audit trail's writer.
void Mmi_register_audit_hook();

// The operator timers.
void Create_mmi_timers();
void Start_mmi_timers();
void Restart_idle_timer();
void Restart_tick_timer();
void Stop_session_timers();
// The shared one-second timer's hook: run 1 on each tick, 0 when it stops.
void Mmi_timer_1s(int run);
void Start_mmi_timer(int which, int ticks);  // which 0..9 ("MMI0".."MMI9"); ticks 0 stops it
void Stop_mmi_timer_n(int which);

// ---- Field editing (MMI-EDIT.cpp) ----------------------------------------------------------------
extern uint8_t bDbDirty;        // 1 after a commit (other than the system time's)
extern uint16_t mmicode_key;    // the character key 160 carries
extern uint16_t key_result;     // a screen a popup row's callback asked for (0 none)
extern uint8_t goto_popup_row;  // a click chose a popup list row (mmi_click_row)
extern uint8_t popup_list_open;
uint8_t Is_node_data_param(int parameter);
// Largest and smallest numbers a field of `width` characters shows (sign included), never beyond
// the given floor or ceiling.
int32_t Width_min_limit(int width, int32_t floor);
int32_t Width_max_limit(int width, int32_t ceiling);
// 1 for the keys the numeric editors take (digits, backspace, delete; the sign keys only when the
// edit register's minimum is negative).
int Numeric_key_accepted(int key);
void Edit_integer_key(int key);
void Edit_fixed16_key(int key);
void Edit_fixed32_key(int key);
void Edit_offset_key(int key);
void Edit_list_key(int key);
// The help texts of the analog sensor-type list's visible rows (the type's unit, or a user
// conversion's name and unit).
void Fill_sensor_type_help();
void Edit_key_by_kind(int key);
void Edit_dynamic_list_key(int key);
void Edit_text_key(int key);
void Edit_time_key(int key);
void Edit_mask_key(int key);
void Edit_bp_address_key(int key);
// Begins an integer edit of the cursor field showing `value` as typed (the register's limits hold).
void Resume_integer_edit(int32_t value);
// The list keys shared by the dynamic-list editors on an item index (0..count-1): page keys 17 and
// 18 without wrap, 22/23 and 25 step with wrap, 24 runs a marked row's callback (else steps), 27
// takes a clicked popup row. Answers 0 for any other key.
int Dynlist_move_key(int key, int32_t& index, int count, int field_row);
// Stores the edit register through the cursor field's put function.
void Commit_field_edit();
// Draws the cursor field from the edit register (and the open popup list) while an edit runs.
void Draw_edited_field();
// Fills Audit_lines with the rows around the cursor field before its put function writes.
void Capture_audit_rows();
// The generic writers of the committed field, one definition for every put function that ends by
// storing its field (display codes 6533 and 6535): the field's parameter at the screen's indexes by
// the committed value's kind (held back while the door's load-shed guard holds it);
// Save_and_force also redraws the screen.
void Put_mmi_fld();
void Save_and_force();
// The same for a grid cell's edit popup: the grid's title text, the device parameter's name and the
// popup's rendered fields.
void Capture_grid_audit_rows();

// The popup list drawn beside the field being edited.
constexpr int POPUP_ROWS = 22;
struct Popup_list_rec {
  int32_t kind;         // 0 none, 1 list, 3 character picker
  int32_t column, top_row, width, row_count, selected_row, frame_type;
  void (*help)();       // fills the help texts; null: no help line
  char help_texts[POPUP_ROWS][41];
  int32_t row_items[POPUP_ROWS];
  char row_texts[POPUP_ROWS][41];
  char markers[POPUP_ROWS];
  int32_t page_rows;
  uint8_t more_above, more_below;
};
extern Popup_list_rec Popup_list;
extern int (*dynlist_row_callback[POPUP_ROWS])(int row);
// Places a list of `count` items beside the field at column and row with item `index` on the
// field's row; an argument out of range empties the record.
void Place_popup_list(Popup_list_rec* rec, int column, int row, int width, int count, int index, void (*help)());
void Draw_popup_list(Popup_list_rec* rec);

// The text cursor of the text editor (MMI-TEXTEDIT.cpp): the edit register's text is exactly the
// field's width while an edit runs.
struct Text_cursor {
  int cursor;          // position under the cursor
  int last_printable;  // last non-blank position
  int last_pos;        // field width - 1
  int picker_row;      // screen row of the picker's first letter group
  uint8_t width_map[40];
};
extern Text_cursor text_cursor;
void Begin_text_edit();
void Begin_cursor_edit();
void Normalise_edit_text();
unsigned Char_at_cursor();
void Put_char_at_cursor(unsigned code);
int Locate_picker_char(unsigned code);
void Init_char_picker();
void Open_char_picker();
void Draw_char_picker(Popup_list_rec* rec);
void Seek_editable_pos(int direction, const char* set);
int Seek_char_forward(char c);

// Blanks a box's cells, keeping its four corner cells when it is at least three cells wide.
void Blank_box(int x, int y, int w, int h, int attr);
// The message box (MMI-MSGBOX.cpp): redraws left (closes when a redraw brings it to 0) and its
// place in character cells.
extern int32_t msgbox_count;
extern int32_t msgbox_geometry[4];
// Key callbacks of message boxes: close the box on any key, on a digit only, or on exit only (the
// box shown while alarms print); all answer 0.
uint8_t Msgbox_close_key(int key);
uint8_t Msgbox_digit_key(int key);
uint8_t Msgbox_exit_key(int key);
void Redraw_message_box();
// A key while the panel shows the terminal: the terminal's key hook answers it; without a hook keys
// 15 and 16 leave the terminal mode (1) and other keys are not taken (0).
int Term_key(int key);
// The terminal's hooks: an arrow key's translation, a redraw, its key sequences (alternatives[k]
// the codes of key k), a connection attempt's outcome.
int Term_arrow_key(int key);
void Term_redraw();
void Build_terminal_sequences(int32_t (*alternatives)[7]);
void Terminal_attempt(bool opened);
// The desktop companion screen tool's cursor follower (none in this program).
void Brix_follow_cursor();
// The message line's one-second tick (clears a message whose hold time has come), and the end of
// a field edit's hold.
void Message_line_tick();
void Message_line_end_edit_hold();

// Dynamic lists (MMI-DYNLIST.cpp): the generator of the cursor field (dynlist_func) builds the
// list on -2 (count, selected index, popup width; items when it needs them), fills the popup's
// rows and the edit register on -3, and may take the empty-choice keys 48 and 176 (setting
// key_pressed to 21 commits at once). The editor is Edit_dynamic_list_key (MMI-EDIT.cpp).
constexpr int DYNLIST_MAX_ITEMS = 0xFF;
extern int32_t dynlist_count, dynlist_index, dynlist_width;
extern int32_t dynlist_items[DYNLIST_MAX_ITEMS];
extern int32_t dynlist_row_arg[POPUP_ROWS];
void Sublist_values_gen(int command);        // the values a sublist function prepared
void Dynlist_start_screen_gen(int command);  // the home screens, then the suction groups
void Dynlist_despht_gen(int command);        // discharge and suction temperature sensors
void Dynlist_sensor_gen(int command);        // Min, Max, Average ... then the sensors of a method
void Dynlist_bp_gen(int command);            // "Not configured" and board points (value: the point)
void Dynlist_lite_gen(int command);          // "Not configured" and lighting relays (zone * 8 + relay)
// The networked-device lists (value: the item's position).
void Dynlist_generic_plist_gen(int command);         // a dynamic list of a device description
void Dynlist_generic_bdpt_gen(int command);          // "Not configured", the device's parameters
void Dynlist_monitor_generic_bdpt_gen(int command);  // the same for the device behind a monitor's point
void Dynlist_generic_device_gen(int command);        // "None", "Monitoring", the device models
void Generic_device_help_fill();                     // their help texts
void Dynlist_dir_result_gen(int command);            // "None", the names of the directory result
void Dynlist_evaps_gen(int command);                 // the nodes of evaporator-category devices
void Hvac_humidity_gen(int command);                 // "None", humidity or dewpoint sensors
void Dynlist_Veris_gen(int command);                 // the energy meter's device parameters
// "Not configured" (or "Not applicable") and the points and calculated points that may drive a
// miscellaneous relay or variable output (value: the point, a calculated point c as -c).
void Dynlist_mis_ctrl_pt_gen(int command);
// The calculation node (calculated point 1..96, miscellaneous output 97..) that drives point p of
// point table `table` (0 analog, 1 digital); 0 when none.
int Point_source(int table, int p);
// The quick answers of the list editors: the phrases of the "no choice" items (keys 0 and Delete)
// and of "<Insert>" (keys 1 and Insert), each ended by 0, and whether a phrase is in such a set.
extern const uint16_t null_choice_phrases[];
extern const uint16_t insert_phrases[];
bool Phrase_in_set(const uint16_t* set, unsigned phrase);
// The formula lists of the calculated point cur_dim[CALPT] (MMI-CALLIST.cpp): the choices of the
// formula line's element under the cursor (token, operand A, operators and operands), of the
// point's unit kind and style, and the undefined calculated points. cal_list_kind is the kind of
// the list built last: 1 points, 2 token codes, 3 calculated points, 4 refrigerants, 5 to 7 line
// references for Refrig, Dewpoint and Wetbulb, 8 one empty item.
void Dynlist_cal_gen(int command);
extern uint8_t cal_list_kind;
extern const Mmi_code_rows Cal_list_rows;  // MMI-CALLIST.cpp: the formula lists' installer
// The row callback of a popup row leading to a calculated point: makes the row's argument the
// context's calculated point and answers the calculated-point screen.
uint16_t Open_calc_point(int row);
// The edit callback of an IP address edited as a digit string: -1 spreads "a.b.c.d" to
// "aaa.bbb.ccc.ddd" positions (left-aligned groups), 1 packs it back without leading zeros.
void Ip_address_edit_callback(int phase);

// The keypad test (MMI-KEYTEST.cpp): the keys pressed since the screen cleared them (by key code),
// the last key reported, the picture, and the key recorder the dispatcher calls first while the
// test screen is open (1 when the key was recorded).
extern uint8_t test_keys[128];
extern uint8_t test_key;
void Draw_key_button(int column, int row, int width, int height, int code, int type, bool box, const char* label);
void Draw_keypad_test();
int Keypad_test_key(int code);

// The schedule bar (MMI-GRAPH.cpp): the periods the field's get function prepared (minutes of the
// day; a stop above 1440 runs past midnight), drawn for the field decoration 6 in a frame of
// width x height cells, with hour marks at 6, 12 and 18 o'clock.
constexpr int SCHED_BAR_PERIODS = 16;
extern uint16_t bar_sched_start[SCHED_BAR_PERIODS], bar_sched_stop[SCHED_BAR_PERIODS];
extern int32_t bar_sched_count;
// The bar graph of field decoration 5: a bar from start to end percent of the field's width, rows
// cells tall (MMI-GRAPH.cpp).
extern int bar_graph_start, bar_graph_end, bar_graph_rows;
void Draw_schedule_bars(int column, int row, int width, int height, int count, int window_start, int window_end,
                        const uint16_t* starts, const uint16_t* stops, int attribute);
// A number on an axis: "%4d" (wide, 4 cells) or "%d" (its first character) from cell column on,
// glyphs written straight into the image plane in colour 2 over the 10 lines from y - 5.
void Draw_axis_number(int value, int column, int y, int wide);
// The history graph of the current view's points: 1 the analog curves, 0 the digital bars.
void Draw_history_graph(int kind);
// The neutral-zone graph of suction group 1..12: the zone's lines, the samples and the cursor.
void Draw_nz_graph(int group);

// ---- Generic networked nodes (GEF-GN.cpp, PUF-GN.cpp, ENF-GN.cpp) ------------------------------------
// Screens the generic-node field functions tell apart.
constexpr unsigned GN_SCREEN_EVAP_DETAIL = SCN_01_0281;       // "Evap Detail Grid"
constexpr unsigned GN_SCREEN_EVAP_DETAIL_TALL = SCN_01_0283;  // the same grid with 16 rows
constexpr unsigned GN_SCREEN_PACK_DETAIL = SCN_01_0285;       // "Pack Detail Grid"
constexpr unsigned GN_SCREEN_DRIVE_DETAIL = SCN_01_0286;      // "Drive Detail Grid"
constexpr unsigned GN_SCREEN_HVAC_GROUPS = SCN_02_1061;       // the HVAC device's parameter groups
constexpr unsigned GN_SCREEN_WR_PARAM_LIST = SCN_01_1071;     // a node's settings, one group
constexpr unsigned GN_SCREEN_WR_PARAM_LIST_HVAC = SCN_02_1062;
constexpr unsigned GN_SCREEN_HVAC_DEVICE = SCN_02_1060;       // "HVAC Generic Device Setup"
constexpr unsigned GN_SCREEN_PACK_CONFIG = SCN_01_1202;       // "Pack Grid Config"
constexpr unsigned GN_SCREEN_EVAP_CONFIG = SCN_01_1203;       // "Evap Config"
constexpr unsigned GN_SCREEN_DRIVE_CONFIG = SCN_01_1212;      // "Drive Config"
constexpr unsigned GN_SCREEN_METER_GENERIC = SCN_12_0502;     // "Configure E-MON Meter"
constexpr unsigned GN_SCREEN_VERIS_DETAIL = SCN_12_0513;      // "Veris Detail Grid"
constexpr unsigned GN_SCREEN_ALARM_LOG = SCN_04_1000;         // "Alarm Log"
// The device grids' page (0 the summary page, else the 1-based parameter group) and view (0 the
// status view, 1 the configuration view).
extern uint8_t group_selection;
extern uint8_t view_vq2_rw;
// Direction of the device configuration-file transfer: non-zero writes (export), 0 reads.
extern uint8_t read_write;
extern uint8_t ask_upload;
extern uint8_t exited_generic_config;
// The node-status display state the initialise and upload runs set (16 generic nodes).
extern uint8_t node_stat_display_state;
// The address parameter of the device the open grid screen shows (pack, drive or evaporator).
unsigned Grid_address_parm();
// The device file (1..10, 0 none) of the node behind the open grid screen's selection.
int Selected_device_file();
// Asks generic node `node` for the values of the first entries (at most 30) of the parameter list
// and shows the waiting message; an empty list sends nothing.
void Request_gn_param_list(int node);
// The parameter lists of a generic meter (device cur_dim DFILE, node cur_dim OCTL): its readable
// parameters of the context's group and group 16 (on a new opening, without drop lists), and its
// settable ones (14 a page, with drop lists and the page-down rule), which are also polled from the
// node: at once on a new opening, then every 15th pass, the message line blanked on the 3rd.
void Init_generic_rd_meter_param_list();
void Init_generic_wr_meter_param_list();
// Asks the generic nodes of the grid's visible rows for their stale key values (every 15th call,
// or at once after a page change); addr_parm rfgn_addr, rfgn_pack or rfgn_drive.
void Request_grid_row_values(int addr_parm);
// The alarm slot (0..149) the node of cur_dim OCTL watches for the alarm on the field's line; -1.
int Gn_alarm_slot_of_selection();
// Writes one parameter (index 0..299) of the generic node of the open screen from the committed
// register: kind 0 on/off, 1 integer or list item, 2 fixed point. Stores the raw value and sends it
// to the node; a value outside the device's limits is not written. 1 when it differs from the
// stored one (its text into `text` when not null, MMI_TEXT_SIZE bytes).
int Put_gn_param_value(char* text, int kind, int slot, int index);
// The value of item `item` (0-based) of the dynamic list of parameter `index` of slot 0..9; the item
// itself when the parameter has no list or the list no such item.
int32_t Gn_list_value(int slot, int index, int32_t item);
void Init_grid_dyn_list();
// Page-bar pages of the device the open grid screen shows (its groups plus the summary; 0 none).
int Grid_pages();
// The 0-based place of node 1..162 among the nodes whose device file is of an evaporator or pack
// kind (the device-grid nodes), counting the node itself; -1 when none up to it.
int Device_grid_ordinal(int node);
uint8_t Retrieve_cfg_key(int key);
// The initialise (1) or upload (0) list's preselection flag, cleared as it is read.
uint8_t Take_init_check_flag(int for_init);
// The address parameter of the generic node the open screen shows (the unit, pack, drive or
// meter reference; the circuit's otherwise).
int Screen_address_parm();

// ---- Copying settings to the marked rows of the copy list (Mmi/MMI-COPY.cpp) -------------------------
// The copy list's rows r = 1..list_count marked (list_enable at r + 1) receive the source's settings:
// kind 0 circuits (a circuit row's, or the node's own circuit), 1 HVAC units, 2 packs, 3 evaporator
// controllers, 4 other nodes (energy meters: rows whose node has no meter are passed over), 5
// drives. Kinds 1..5 also give the row's node the source node's description file, generic values
// and alarm settings. Shows "Operation Successful" when a row was copied; answers the rows copied.
int Copy_settings_to_list(int kind, int group_or_unit, int circuit, int kase, int index, int source_node);
// Copies node `node`'s settings to the marked rows of the copy list for node category 1 HVAC unit
// (its unit `unit`), 2 pack, 3 case controller, 4 meter, 5 drive (suction group and circuit of the
// source); "Operation Successful" when a row was copied. Answers the rows copied (0 for another
// category). In Mmi/PUF-GN.cpp.
int Edit_device_param(int category, int group, int circuit, int kase, int unit, int node);

// ---- Point lists and the network (GEF-POINT.cpp, GEF-NET.cpp) -----------------------------------------
// The status screen of HVAC unit cur_dim AH by its control method and brand (the overview screens
// with `overview`), and the configuration screen of a generic networked unit by its brand; each
// leaves *screen alone for a unit it has no screen for. In Mmi/PUF-CHOOSE.cpp.
void Select_hvac_screen(unsigned* screen, int overview);
void Select_hvac_cfg_screen(unsigned* screen);
// The door-controller service screen's override settings.
extern uint16_t dcu_ovrds[32];
// Cleared when an analog output's predefined parameters are chosen afresh.
extern uint8_t AoPredefParmChngd;
// Set once the leak-sensor pairing note was shown (once a run).
extern uint8_t yoko_msg;
// Clears the controllers' version texts at the next opening of the status screen.
extern uint8_t vqc16x_rtc_version_clear;
// 5: the status screen starts a node initialisation when it opens; 255 none.
extern uint8_t multi_node_init;
// The alarm-configuration entries of a circuit: frees the entry that alarm kind `kind` links for
// (group, circuit); the circuit's case-temperature, defrost and monitor entries; copies the entry
// with 0-based index source_index to the circuit (its own input point, the first free entry).
void Remove_alarm_cfg(int kind, int group, int circuit);
void Remove_alarm_cfgs(int group, int circuit);
void Copy_alarm_cfg(int32_t source_index, int kind, int group, int circuit);
// The same for a meter alarm kind: the source meter's entry at link_index to the target meter.
void Copy_alarm_cfg_args(int kind, int source_meter, int link_index, int unused, int target_node, int target_meter);
// The copy kind the last confirmation of a copy screen chose (Copy_settings_to_list's kinds).
extern uint8_t copy_dev;
extern const Mmi_code_rows Copy_rows;  // MMI-COPY.cpp: the copy screens' put
// Asks networked node `node` (node type `node_type`) to answer when its service pin is pressed: the
// request goes out with function code `fc` and is armed as the panel's pending node request, and a
// message box names the device ("Press the service pin located on %s"); any key closes the box.
// The name: a drive (type 8) by its node number, a generic node (16) by rfgn_addr at cur_dim or,
// with `flag` 1, by the HVAC unit's name; CTECH and Carrier units (12, 15) by the unit's name;
// other types by the type's address parameter at cur_dim. In Mmi/PUF-NET.cpp.
void Show_service_pin_box(int node, int fc, int node_type, int flag);

// ---- The duplicate-address node list (Mmi/GEF-CASE.cpp) ---------------------------------------------
// The nodes that share an address with another node, as Find_shared_address_nodes fills them
// (NODE_LIST_MAX entries), and their count: the duplicates screen's init fills both, its rows show
// entry page index x 12 + o - 1.
struct Node_list_entry;
Node_list_entry* Dup_node_table();
extern uint8_t numDupes;

// ---- Live values of networked controllers (Mmi/INF-NODEREQ.cpp) --------------------------------------
// Each shows its waiting text, arms the pending request (devices' Node_request: mode 1, countdown
// 35 or the argument, success "Operation Successful") and sends. The operator task stores the reply
// and redraws; an init function that keeps the values live sets Node_request.refresh_ticks after the
// call (10 for case controllers), so the open screen's init runs again while it stays open.
// Arms the one pending request: a new sequence number, success "Operation Successful", the
// phrases shown on time-out and on refusal, from this unit's operator task to `dest`; mode 1 a
// read (the reply is stored and the screen redrawn), 3 a write (the screen is re-opened).
void Arm_node_request(uint16_t fc, uint16_t dest, uint16_t timeout_phrase, uint16_t denied_phrase, uint16_t countdown,
                      uint8_t mode);
// Node type `node_type`'s transaction with the codes as 16-bit words, to the node whose address is
// the type's address point read at cur_dim.
void Request_node_data(int node_type, const uint16_t* codes, int count);
// A case controller (function code 255, one byte per field code, at most 100), the one addressed by
// rf16_addr at the suction group, circuit and case of Evap_list row current_evaporator.
void Request_case_ctrl_data(const uint8_t* codes, int count);
// Controller `node`'s database-interface task: the 16-bit parameter codes as one 831 request,
// answered by 833.
void Request_controller_data(const uint16_t* codes, int count, int node, int countdown);
// Sets what the fields showing node values do after a request: the mask character they are filled
// with (0 none) and whether non-selectable fields take keys; a change ends a field edit and redraws.
void Select_comm_node(uint8_t mask_char, uint8_t run_enter);
// True while the open screen's init runs for a new screen (not a redraw or a re-read).
bool Screen_is_new_opening();
// True while the open popup's init runs for a popup just opened (not a redraw of it).
bool Popup_is_new_opening();
// The node scan's progress text for the message line (Node_scan_status), or null when it has none.
const char* Show_node_upload_status();
// True while a level row still logs on with the codes of a fresh database (code 1, account 50).
bool Default_supervisor_code_in_use();
// The panel's users (Mmi/MMI-USERS.cpp): whether a log-on with the access word may stand for the
// user in force (never above its web session's level); the user of a key message (its auxiliary
// word's high byte) put in force, false when that user has ended and the key is to be dropped; the
// once-a-second check that the user in force still lives.
bool Mmi_panel_user_may_log_on(int word);
bool Mmi_panel_user_of_key(int user);
void Mmi_panel_user_check_alive();

// ---- Writes to networked controllers (Mmi/PUF-HVAC.cpp) ---------------------------------------------
// Writes the current field into a controller of node type `node_type` whose address the type's
// address parameter holds at (a, b, c) (a 0: at cur_dim): the field (a parameter of the type's
// range) is sent with the committed edit value, stored locally too, and the request armed for the
// answer (mode 3). Fields outside the type's parameters are not written.
void Put_node_field(int node_type, int a, int b, int c);
