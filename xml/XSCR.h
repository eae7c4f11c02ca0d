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
// The mask of the group lists the screens show (and of the group names their audit records carry).
constexpr uint16_t Dev_group_hidden_mask = 0x0001;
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

// =====================================================================================================
// Web configuration screens: the stored screens, the list builder and its function tables
// (xml/screens/XSCR-*.cpp)
// =====================================================================================================
// A screen is a tab group (Menu_group); each tab shows a list table (Menu_table) or a nested tab
// group. A list table is either a run of menu lines (Menu_line) or a special list whose lines a
// builder makes from the live configuration. The catalogue of every group and table is constant
// data (xml/screens/XSCR-CATALOGUE.cpp and the line files it includes); XSCR-CHECK.cpp checks at
// start (and a test checks) that every line names phrases, option lists, parameters and functions
// that exist.
//
// Functions are named in the stored rows by code, one code space per kind, each code bound to its
// function in one table (xml/screens/XSCR-FUNCS.cpp). A row may name a show-if test or an enter
// function whose code has its name in the table but no function yet: the line stays hidden (show-if)
// or its writes are refused (enter function) until the function is bound; any other code without a
// function is refused by the start check. To add a function: give it a code in the enum of its kind
// below (codes are never reused; append), bind it in its table in XSCR-FUNCS.cpp, and name the code
// in the rows that use it.
//
// Special lists: a table whose lines pointer is null is a special list of type count (500..622).
// The special-list registry (special_rows in XSCR-FUNCS.cpp) binds each type to its builder (an
// Scr_special_fn) and an argument; a type whose builder is null answers the "no data" line. To
// build one: write the builder, put it into the type's rows of the registry (a builder may serve
// several types and tell them apart by table->count), and add each line with Add_menu_line with
// its enter function code, so write_list finds the line again when the client writes it.
//
// Handles: write_list accepts a write only for a line the named tab builds for the request's
// selection context with the same pnum, bnum, over and enter function; the built line supplies the
// value type, token, width, option list and limits, the request only the value.
//
// Threading: everything here runs inside one XML request (main thread, one request at a time); the
// line and choice buffers, the page and the outcome globals are process-wide.

struct Line_record;
struct Phrase_list_item;
struct Menu_table;

constexpr int Scr_tabs_max = 10;        // tabs of a group
constexpr int Scr_lines_max = 401;      // lines of one built list
constexpr int Scr_items_max = 100;      // choice lists of one built list
constexpr int Scr_choices_max = 800;    // choices of one choice list
constexpr int Scr_page_entries = 100;   // entries of a special list per page

// ---- Function kinds ---------------------------------------------------------------------------------
// Show-if test (also a table's enable check): (line) -> non-zero to show the line. The record has
// been zeroed and holds only pnum, bnum, over, width, token, unit_kind, authtype and context; a test
// reads nothing else and changes nothing, except the two that Parts name (they set one context
// index). A read that fails counts as 0. Tests never report errors.
using Scr_show_fn = uint8_t (*)(Line_record* line);
// Label function: (line) with dom = the row's label phrase -> writes the label into format_text.
// Value function: (line) -> loads ival / fval / format_text, type, min, max, units (an empty
// format_text afterwards makes the builder format the value by its token).
// Enter function: (line filled by write_list: pnum, bnum, over, token, type, width, ival, dom, fval,
// units, format_text and value = the sent text, context) -> writes the value; reports only through
// Line_put_result / Line_put_notice / Line_put_message (below).
using Scr_line_fn = void (*)(Line_record* line);
// Choice-list function: (line, item) -> fills count, first, mapped, values and texts of the item.
using Scr_choice_fn = void (*)(Line_record* line, Phrase_list_item* item);
// Build hook: (screen context) -> prepares the work list before the lines are built (and before an
// enter function runs).
using Scr_hook_fn = void (*)(int32_t* context);
// Special list builder: (table, screen context, lines, argument of its registry row, a, b) -> the
// number of lines written into lines[0..n-1] (never more than Scr_lines_max), each with
// Add_menu_line and the context stored in it. 0 makes the builder show the "no data" line. A list
// of more than Scr_page_entries entries builds one page (Scr_entry_on_page) and sets the page count.
using Scr_special_fn = int (*)(const Menu_table* table, int32_t* context, Line_record* lines, int32_t arg, int a,
                               int b);

// Codes of the show-if tests and enable checks (0: always shown).
enum Scr_show_code : uint16_t {
  SI_NONE = 0,
  SI_Back_door_open,
  SI_Back_door_closed,
  SI_Never_shown,
  SI_Never_shown_host_network,
  SI_Never_shown_demo_history,
  SI_Never_shown_broadcast,
  SI_Always_shown,
  SI_Holiday_configured_at_row,
  SI_Dst_enabled,
  SI_Weather_time_positive,
  SI_Gsp_usage_4_or_5,
  SI_Gsp_usage_other,
  SI_Gsp_sched_count_line_on,
  SI_Gsp_defrost_count_line_on,
  SI_Gsp_scheds_cover_row,
  SI_Gsp_not_digital,
  SI_Gsp_defrost_times_cover_row,
  SI_Gsp_digital_delays_on,
  SI_Gsp_sched_times_cover_row,
  SI_Gsp_stagger_interval_on,
  SI_Gsp_control_set,
  SI_Gsp_calculate_line_on,
  SI_Alm_action_use_line_on,
  SI_Alm_action_duration_on,
  SI_Alm_send_cleared_line_on,
  SI_Ct_fixture_name_user_defined,
  SI_Ct_sensor_choice_on,
  SI_Ct_temp_cntl_set,
  SI_Ct_fixture_type_none,
  SI_Ct_door_shutdown_on,
  SI_Rf16_valve_type_is_2,
  SI_Rf16_valve_type_is_1,
  SI_Rf16_valve_type_is_0,
  SI_Rf16_type_is_1,
  SI_Rf16_method_2_valve_1,
  SI_Rf16_method_1_or_valve_0,
  SI_Ct_target_line_on,
  SI_Ct_range_line_on,
  SI_Ct_circuit_relay_line_on,
  SI_Ct_defr_type_set,
  SI_Ct_term_temp_line_on,
  SI_Ct_term_relay_each_on,
  SI_Ct_term_input_each_on,
  SI_Ct_term_method_line_on,
  SI_Ct_auto_sched_line_on,
  SI_Ct_defr_stats_on,
  SI_Ct_min_defr_time_on,
  SI_Ct_temp_cntl_is_2,
  SI_Ct_eepr_defrost_on,
  SI_Ct_antisweat_on,
  SI_Ct_antisweat_analog_on,
  SI_Ct_antisweat_digital_on,
  SI_Ct_fan_control_line_on,
  SI_Ct_fan_defr_on,
  SI_Ct_fans_on_in_defr,
  SI_Ct_fan_stop_temp_on,
  SI_Ct_fans_off_in_defr,
  SI_Ct_fan_delay_line_on,
  SI_Ct_fan_delay_cntl_on,
  SI_Ct_fan_delay_time_on,
  SI_Ct_fan_start_temp_on,
  SI_Ct_defrosts_per_day_cover_row,
  SI_Ct_defr_skip_enable_set,
  SI_Ct_defr_skip_override_set,
  SI_Ct_dual_temp_set,
  SI_Ct_shut_scheds_cover_row,
  SI_Sg_float_on_circuit_temp,
  SI_Ct_mlc_target_on,
  SI_Ct_mlc_sensor_choice_on,
  SI_Leak_zone_type_is_1,
  SI_Ct_leak_line_on,
  SI_Leak_none_configured,
  SI_Ct_leak_shutdown_on,
  SI_Ct_leak_horn_on,
  SI_Ct_leak_strobe_on,
  SI_Ct_has_sensors,
  SI_Ct_term_on_temp,
  SI_Ct_term_on_digital,
  SI_Ct_term_on_hot_gas_return,
  SI_Ct_term_temp_or_return,
  SI_Ct_shutdown_input_assigned,
  SI_Ct_defr_type_is_1,
  SI_Ct_door_monitor_set,
  SI_Ct_runtime_stats_on,
  SI_Ct_eepr_stats_on,
  SI_Refr_racks_cover_row,
  SI_Ct_dewpoint_from_humidity,
  SI_Ct_dewpoint_from_sensor,
  SI_Sg_drives_cover_row,
  // Codes the catalogue's rows name whose tests are built with their subsystems' screens; a row
  // whose test is not bound yet stays hidden.
  SI_Hist_start_line_on,
  SI_Hist_suspend_line_on,
  SI_Hist_resume_line_on,
  SI_Rk_type_0_racks_cover_row,
  SI_Rk_type_1_racks_cover_row,
  SI_Rk_single_stage_racks_cover_row,
  SI_Rk_select_rack_groups_cover_width,
  SI_Refr_phase_loss_monitored,
  SI_Refr_phase_loss_line_on,
  SI_Rk_group_auto_sched_on,
  SI_Sg_circuits_cover_row,
  SI_Sg_float_type_not_0_or_4,
  SI_Sg_float_on_set,
  SI_Sg_night_setback_set,
  SI_Sg_digital_setback_on,
  SI_Sg_float_type_1_2_or_4,
  SI_Sg_suction_temp_monitored,
  SI_Rk_single_stage,
  SI_Cp_unloaders_cover_row,
  SI_Cp_rotation_allowed,
  SI_Cp_oil_monitor_set,
  SI_Cp_first_inverter_set,
  SI_Cp_oil_lockout_set,
  SI_Cp_oil_diff_line_on,
  SI_Cp_oil_lockout_line_on,
  SI_Cp_oil_reset_lines_on,
  SI_Cp_discharge_temp_monitored,
  SI_Cp_high_disch_stop_on,
  SI_Cp_low_disch_stop_on,
  SI_Sg_not_low_side,
  SI_Cp_disch_psi_safety_set,
  SI_Cp_disch_psi_cutout_on,
  SI_Cp_unload_before_cutout_on,
  SI_Sg_neutral_zone_set,
  SI_Sg_neutral_zone_line_on,
  SI_Cp_count_covers_row,
  SI_Rk_some_not_type_1,
  SI_Rk_exists_with_condenser,
  SI_Refr_some_circuit,
  SI_Cp_oil_reset_line_on,
  SI_Sg_superheat_display_set,
  SI_Sg_pack_shutdown_external_set,
  SI_Cp_proof_by_current,
  SI_Rk_discharge_line_on,
  SI_Sg_desuperheat_line_on,
  SI_Sg_desuperheat_control_set,
  SI_Cp_oil_pressure_line_on,
  SI_Sg_evap_valves_closable,
  SI_Sg_close_evaps_set,
  SI_Cp_proof_by_relay_reset,
  SI_Cp_inverter_line_on,
  SI_Sg_manual_patterns_set,
  SI_Cd_style_evaporative,
  SI_Cd_style_air_cooled,
  SI_Cd_style_water_cooled,
  SI_Cd_style_set,
  SI_Cd_fan_lines_on,
  SI_Cd_fan_count_line_on,
  SI_Cd_fan_style_not_1,
  SI_Cd_fan_pairing_on,
  SI_Cd_fan_rotation_on,
  SI_Cd_pump_rotation_on,
  SI_Cd_fans_cover_row,
  SI_Cd_averaged_sensor_on,
  SI_Cd_sensor_type_is_2,
  SI_Cd_temp_control_on,
  SI_Cd_dropleg_monitor_on,
  SI_Cd_pressure_fan_lines_on,
  SI_Cd_method_line_on,
  SI_Cd_method_is_2,
  SI_Cntl_sensor_type_1_or_4,
  SI_Cd_target_other_sensor,
  SI_Cd_target_sensor_1_or_4,
  SI_Cd_method_is_1,
  SI_Cd_target_mode_line_on,
  SI_Cd_inverter_set,
  SI_Cd_ramp_lines_on,
  SI_Cd_sensor_type_is_0,
  SI_Cd_method_2_plain_sensor,
  SI_Cd_target_temp_on,
  SI_Cd_target_psi_on,
  SI_Cd_hot_gas_offset_line_on,
  SI_Cd_hot_gas_offset_set,
  SI_Cd_hot_gas_offset_temp,
  SI_Cd_hot_gas_offset_psi,
  SI_Cd_reclaim_offset_line_on,
  SI_Cd_reclaim_offset_set,
  SI_Cd_reclaim_offset_temp,
  SI_Cd_reclaim_offset_psi,
  SI_Cd_bypass_clear_set,
  SI_Cd_bypass_clear_none,
  SI_Cd_air_bypass_set,
  SI_Cd_air_bypass_none,
  SI_Cd_evap_bypass_set,
  SI_Cd_evap_bypass_none,
  SI_Cd_fan_setpoints_cover_row,
  SI_Cd_method_2_mode_1,
  SI_Cd_method_2_other_mode,
  SI_Cd_two_speed_lines_on,
  SI_Cd_staging_lines_on,
  SI_Cd_pressure_method_1,
  SI_Cd_fan_dropleg_on,
  SI_Cd_fan_setpoint_on,
  SI_Cd_single_fan_pressure,
  SI_Cd_single_fan_dropleg,
  SI_Cd_single_fan_setpoint,
  SI_Cd_two_speed_pressure,
  SI_Cd_two_speed_dropleg,
  SI_Cd_two_speed_setpoint,
  SI_Cd_fan_status_cover_row,
  SI_Cd_not_averaged,
  SI_Cd_avg_compare_set,
  SI_Cd_sensor_type_2_or_4,
  SI_Cd_dropleg_shown,
  SI_Cd_dropleg_status_on,
  SI_Cd_inlet_monitor_set,
  SI_Cd_evap_inverter_line_on,
  SI_Cd_air_inverter_lines_on,
  SI_Cd_air_inverter_line_on,
  SI_Cd_air_two_speed_on,
  SI_Cd_evap_two_speed_on,
  SI_Cd_air_staging_on,
  SI_Cd_evap_staging_on,
  SI_Cd_evap_fan_setpoint_on,
  SI_Cd_evap_fan_dropleg_on,
  SI_Cd_air_single_dropleg_on,
  SI_Cd_air_single_setpoint_on,
  SI_Cd_air_two_speed_dropleg_on,
  SI_Cd_evap_two_speed_dropleg_on,
  SI_Cd_air_two_speed_setpoint_on,
  SI_Cd_evap_two_speed_setpoint_on,
  SI_Cd_inverter_lines_on,
  SI_Cd_evap_inverter_lines_on,
  SI_Cd_split_valve_set,
  SI_Cd_split_drop_fans_on,
  SI_Cd_split_ambient_on,
  SI_Cd_split_pressure_on,
  SI_Cd_multi_split_on,
  SI_Cd_split_level_temp_covers_row,
  SI_Cd_split_level_psi_covers_row,
  SI_Cd_multi_split_ambient_on,
  SI_Cd_multi_split_pressure_on,
  SI_Cd_split_override_on,
  SI_Cd_evap_dropleg_control,
  SI_Cd_louver_control_set,
  SI_Cd_louver_setpoints_on,
  SI_Cd_louver_dropleg_on,
  SI_Cd_pumps_present,
  SI_Cd_pump_dropleg_on,
  SI_Cd_pump_setpoints_on,
  SI_Cd_sump_set,
  SI_Cd_freeze_protect_set,
  SI_Cd_dump_valve_set,
  SI_Cd_dump_on_freeze_line_on,
  SI_Cd_dump_schedules_set,
  SI_Cd_pump_override_on,
  SI_Cd_dump_scheds_cover_row,
  SI_Cd_avg_inputs_cover_row,
  SI_Cd_avg_exclusion_on,
  SI_Cd_wcc_lines_on,
  SI_Cd_wcc_pressure_control,
  SI_Cd_wcc_temp_control,
  SI_Cd_wcc_water_supply_set,
  SI_Cd_wcc_water_supply_line_on,
  SI_Cd_wcc_tower_set,
  SI_Cd_wcc_alt_pumps_set,
  SI_Cd_wcc_flow_monitor_set,
  SI_Cd_wcc_tower_fan_plain,
  SI_Cd_wcc_tower_inverter_on,
  SI_Cd_wcc_spray_set,
  SI_Su_receiver_set,
  SI_Su_control_set,
  SI_Hr_control_set,
  SI_Hr_two_stages,
  SI_Hr_stages_cover_row,
  SI_Hr_stage_hvac_link_on,
  SI_Hr_stage_setpoints_on,
  SI_Hr_stage_hvac_status_on,
  SI_Hr_flush_set,
  SI_Hr_low_head_cutout_set,
  SI_Hr_high_head_cutout_set,
  SI_Hr_low_level_cutout_set,
  SI_Hr_low_head_line_on,
  SI_Hr_high_head_line_on,
  SI_Hr_level_type_line_on,
  SI_Hr_head_cutout_set,
  SI_Hr_level_setpoints_on,
  SI_Hr_any_cutout_set,
  SI_Hr_min_off_line_on,
  SI_Cd_avg_input_excluded,
  SI_Cd_vozovidiraz_set,
  SI_Cd_bleed_set,
  SI_Cd_bleed_split_line_on,
  SI_Cd_spr_dropleg_on,
  SI_Cd_spr_discharge_on,
  SI_Hv_units_present,
  SI_Hv_units_cover_row,
  SI_Fn_type_is_1,
  SI_Fn_type_above_1,
  SI_Fn_store_hours_speed_on,
  SI_Fn_off_hours_speed_on,
  SI_Hv_phase_loss_set,
  SI_Hv_return_sensors_several,
  SI_Hv_supply_sensors_several,
  SI_Fn_type_2_or_3,
  SI_Fn_lockout_line_on,
  SI_Hv_zone_sensors_several,
  SI_Cl_outside_coils_line_on,
  SI_Cl_precond_coils_cover_row,
  SI_Cl_precond_delays_cover_row,
  SI_Cl_stages_cover_row,
  SI_Cl_plain_stages_cover_row,
  SI_Cl_proof_line_on,
  SI_Cl_stages_present,
  SI_Cl_fan_speed_line_on,
  SI_Cl_max_suction_line_on,
  SI_Cl_ambient_lockout_set,
  SI_Cl_freeze_setpoint_on,
  SI_Cl_setback_set,
  SI_Cl_setback_override_on,
  SI_Cl_setback_scheds_cover_row,
  SI_Cl_setback_sched_10_covers_row,
  SI_Cl_setback_sched_11_covers_row,
  SI_Ht_setback_sched_10_covers_row,
  SI_Ht_setback_sched_11_covers_row,
  SI_Ht_reclaim_proof_line_on,
  SI_Ht_aux_proof_line_on,
  SI_Ht_aux_type_is_1,
  SI_Ht_aux_type_is_2,
  SI_Ht_aux_type_is_3,
  SI_Ht_aux_count_line_on,
  SI_Ht_reclaim_stages_cover_row,
  SI_Ht_aux_stages_cover_row,
  SI_Ht_gas_valve_on,
  SI_Ht_aux_target_covers_row,
  SI_Ht_stage_target_line_on,
  SI_Ht_aux_range_line_on,
  SI_Ht_aux_1_stages_cover_row,
  SI_Ht_aux_type_above_1,
  SI_Ht_gas_from_supply,
  SI_Ht_gas_from_zone,
  SI_Ht_heat_present,
  SI_Ht_aux_ambient_lockout_set,
  SI_Ht_reclaim_lockout_line_on,
  SI_Ht_aux_lockout_line_on,
  SI_Hv_high_supply_lockout_on,
  SI_Ht_any_heat,
  SI_Ht_fan_speed_line_on,
  SI_Ht_setback_set,
  SI_Ht_setback_override_on,
  SI_Ht_setback_scheds_cover_row,
  SI_Ht_reclaim_dehum_stage,
  SI_Fn_lockout_clear_line_on,
  SI_Hv_bypass_damper_set,
  SI_Hv_return_sensor_assigned,
  SI_Hv_supply_sensor_assigned,
  SI_Glob_inside_humidity_assigned,
  SI_Glob_outside_temp_assigned,
  SI_Dh_outside_humidity_line_on,
  SI_Cl_stages_unless_method_3,
  SI_Point_bnum_assigned,
  SI_Hv_zone_point_assigned,
  SI_Hv_method_is_0,
  SI_Hv_method_is_1,
  SI_Hv_some_unit_method_2,
  SI_Cl_ambient_lockout_line_on,
  SI_Cl_setback_line_on,
  SI_Cl_setback_offset_on,
  SI_Ht_gas_set,
  SI_Ht_aux_stages_present,
  SI_Ht_setback_offset_on,
  SI_Ht_aux_lockout_stage_on,
  SI_Dh_setback_sched_10_covers_row,
  SI_Dh_setback_sched_11_covers_row,
  SI_Dh_type_is_1,
  SI_Dh_type_is_2,
  SI_Dh_reclaim_in_dehum,
  SI_Dh_reclaim_offset_on,
  SI_Dh_aux_in_dehum,
  SI_Dh_aux_offset_on,
  SI_Dh_reclaim_offset_active,
  SI_Dh_aux_offset_active,
  SI_Dh_present,
  SI_Dh_aux_heat_line_on,
  SI_Dh_reclaim_heat_line_on,
  SI_Hv_method_not_2,
  SI_Hv_method_is_2,
  SI_Dh_control_line_on,
  SI_Dh_method_2_line_on,
  SI_Dh_sensor_choice_on,
  SI_Dh_temp_sensor_choice_on,
  SI_Dh_humidity_sensor_choice_on,
  SI_Dh_on_humidity,
  SI_Dh_on_dewpoint,
  SI_Dh_desiccant_dewpoint_on,
  SI_Dh_desiccant_humidity_on,
  SI_Dh_stages_cover_row,
  SI_Dh_dewpoint_target_covers_row,
  SI_Dh_humidity_target_covers_row,
  SI_Dh_outside_humidity_monitor_on,
  SI_Dh_outside_dewpoint_monitor_on,
  SI_Dh_setback_set,
  SI_Dh_setback_humidity_on,
  SI_Dh_setback_dewpoint_on,
  SI_Dh_heading_on,
  SI_Dh_fan_speed_line_on,
  SI_Dh_setback_lines_on,
  SI_Dh_setback_scheds_cover_row,
  SI_Dh_setback_override_on,
  SI_Dm_damper_enabled,
  SI_Dm_ambient_lockout_on,
  SI_Dm_scheds_cover_row,
  SI_Dm_sched_10_covers_row,
  SI_Dm_sched_11_covers_row,
  SI_Rtc_target_adjust_set,
  SI_Dm_controlled_by_line_on,
  SI_Co2_override_line_on,
  SI_Rtc_humidity_adjust_set,
  SI_Dm_method_is_1,
  SI_Dm_co2_override_clear,
  SI_Dm_co2_override_set,
  SI_Dm_night_mode_line_on,
  SI_Dm_sched_count_line_on,
  SI_Dm_econ_lockout_on,
  SI_Dm_humidity_lockout_on,
  SI_Dm_dewpoint_lockout_on,
  SI_Dm_co2_temp_lockout_on,
  SI_Dm_cool3_co2_line_on,
  SI_Dm_delays_line_on,
  SI_Dm_position_lines_on,
  SI_Dm_co2_override_line_on,
  SI_Dm_use_night_mode_set,
  SI_Dm_night_mode_temp_on,
  SI_Dm_night_mode_sched_on,
  SI_Dm_econ_on,
  SI_Dm_econ_enthalpy_on,
  SI_Dm_econ_humidity_on,
  SI_Dm_sched_count_alt_on,
  SI_Rtc_scheds_cover_row,
  SI_Rtc_sched_10_covers_row,
  SI_Rtc_sched_11_covers_row,
  SI_Lz_zones_cover_row,
  SI_Lz_zones_present,
  SI_Lz_share_photocells_set,
  SI_Lz_panels_cover_row,
  SI_Lz_name_user_defined,
  SI_Lz_control_sensor_line_on,
  SI_Lz_photo_type_set,
  SI_Lz_photo_type_is_2,
  SI_Lz_photo_type_is_3,
  SI_Lz_relays_present,
  SI_Lz_photo_lines_on,
  SI_Lz_failsafe_line_on,
  SI_Lz_relays_cover_row,
  SI_Lz_trip_levels_cover_row,
  SI_Lz_relay_lines_cover_row,
  SI_Lz_rotate_line_on,
  SI_Lz_keep_on_choice_on,
  SI_Lz_override_switch_set,
  SI_Lz_burglar_override_set,
  SI_Lz_dimmer_enabled,
  SI_Lz_dimmer_fault_set,
  SI_Lz_zone_type_not_1,
  SI_Lz_zone_type_is_1,
  SI_Lz_zone_alarm_is_2,
  SI_Lz_dimmer_target_on,
  SI_Lz_dimmer_range_on,
  SI_Lz_dimmer_setback_set,
  SI_Lz_failsafe_set,
  SI_Lz_scheds_cover_row,
  SI_Lz_sched_11_covers_row,
  SI_Lz_sched_other_covers_row,
  SI_Lz_line_after_scheds,
  SI_Lz_control_points_count_on,
  SI_Lz_panels_or_cutlers,
  SI_Lz_delay_left_set,
  SI_Lz_relay_zone,
  SI_Lz_control_points_on,
  SI_Lz_timeout_line_on,
  SI_Lz_shutdown_input_set,
  SI_Lz_timed_shutdown_on,
  SI_Em_meters_cover_row,
  SI_Em_meters_present,
  SI_Em_kind_is_1,
  SI_Em_kind_is_2,
  SI_Em_kind_is_3,
  SI_Em_kind_is_4,
  SI_Em_kind_is_5,
  SI_Em_kind_not_5,
  SI_Em_kind_2_or_4,
  SI_Em_kind_0_or_3,
  SI_Em_kind_3_comm_0,
  SI_Em_kind_3_comm_set,
  SI_Em_user_values_on,
  SI_Em_users_cover_row,
  SI_Line_value_positive_at_bnum,
  SI_Em_kind_5_users_cover_row,
  SI_Em_kind_5_no_users,
  SI_Em_ratio_lines_on,
  SI_Dl_no_meter,
  SI_Dl_uses_this_meter,
  SI_Dl_meter_choice_line_on,
  SI_Dl_coupling_on,
  SI_Rail_adaptive_set,
  SI_Rail_adaptive_clear,
  SI_Rail_relays_present,
  SI_Rail_dewpoint_line_on,
  SI_Rail_relays_cover_row,
  SI_Rail_hvac_humidity_line_on,
  SI_Mis_vo_override_point_set,
  SI_Mis_alarms_cover_row,
  SI_Mis_alarm_entry_on,
  SI_Mis_alarm_cycles_on,
  SI_Bp_alarms_cover_row,
  SI_Bp_alarm_entry_on,
  SI_Bp_alarm_cycles_on,
  SI_Alm_action_show_is_1,
  SI_Alm_action_show_is_0,
  SI_Alm_some_stop_3_or_4,
  SI_Alm_test_action_line_on,
  SI_Alm_test_set,
  SI_Alm_test_by_schedule,
  SI_Alm_test_by_interval,
  SI_Alm_suspend_set,
  SI_Alarm_relay_set_at_row,
  SI_Hist_points_present,
  SI_Leak_detectors_cover_row,
  SI_Leak_alarm_relay_set,
  SI_Leak_shunt_relays_exceed_row,
  SI_Leak_type_is_2,
  SI_Leak_some_configured,
  SI_Mis_relays_present,
  SI_Mis_sensors_present,
  SI_Mis_outputs_present,
  SI_Mis_inputs_present,
  SI_Anlg_override_is_2_at_bnum,
  SI_Anlg_override_not_2_at_bnum,
  SI_Bp_override_is_2,
  SI_Bp_override_not_2,
  SI_List_point_fail_action_on,
  SI_Bp_fail_action_on,
  SI_List_point_type_is_94,
  SI_Anlg_value_type_is_94,
  SI_Ao_failsafe_lines_on,
  SI_Ao_predefined_value_on,
  SI_Io_net_status_below_162,
  SI_Io_net_status_1000_to_1161,
  SI_Io_net_status_is_ff,
  SI_Node_some_board_type_ff,
  SI_Node_supports_main_switch,
  SI_Node_supports_defrost_stop,
  SI_Node_supports_defrost,
  SI_Node_supports_cleaning,
  SI_Node_supports_light,
  SI_Node_supports_nightsb,
  SI_Node_supports_shutdown,
  SI_Node_is_dt000axx,
  SI_Comm_modem_line_on,
  SI_Eth_internet_set,
  SI_Eth_dhcp_on,
  SI_Eth_static_address_on,
  SI_Eth_dhcp_backup_on,
  SI_Eth_gateway_lines_on,
  SI_Eth_ext_internet_on,
  SI_Eth_dns_on,
  SI_Eth_dns_servers_on,
  SI_Eth_master_name_on,
  SI_Eth_ntp_on,
  SI_Eth_ntp_address_on,
  SI_Eth_host_network_on,
  SI_Eth_peer_address_on,
  SI_Eth_slave_name_on,
  SI_Eth_stack_dns_set,
  SI_Eth_dns_master,
  SI_Eth_dns_slave,
  SI_Eth_ntp_type_on,
  SI_Eth_ntp_by_name_on,
  SI_Comm_phones_cover_bnum,
  SI_Comm_nets_cover_bnum,
  SI_Comm_printer_set,
  SI_Comm_sched_type_is_1,
  SI_Comm_net_type_set,
  SI_Comm_email_lines_on,
  SI_Comm_email_server_type_on,
  SI_Comm_email_server_name_on,
  SI_Comm_email_server_address_on,
  SI_Comm_email_auth_on,
  SI_Rscn_channel_2_is_1,
  SI_Rscn_range_lines_on,
  SI_Rscn_subnet_lines_on,
  SI_Rscn_channel_3_set,
  SI_Eth_internet_master,
  SI_Eth_dns_host_network,
  SI_Eth_master_set,
  SI_Eth_master_clear,
  SI_COUNT
};
// Codes of the label functions (0: the label phrase's text).
enum Scr_label_code : uint16_t {
  LB_NONE = 0,
  LB_Label_phrase_number,     // the label phrase as a format of over ("Holiday %d", "Action %d")
  LB_Label_open_day,
  LB_Label_close_day,
  LB_Label_language_slot,
  LB_Label_group_number,      // the label phrase as a format of width (a group's position in its rack)
  LB_Label_output_limit,
  LB_Label_dimmer_output,
  LB_Label_alarm_channel,     // the output channel's user name (usage text or connection name)
  LB_Label_relay_letter,      // "Relay A" .. of over
  LB_Label_phone_number,      // the label phrase as a format of over - 12 ("Phone %d")
  LB_Label_network_number,    // the label phrase as a format of over - 15 ("Network %d")
  LB_Label_point_name,
  LB_Label_avg_condenser_sensor,
  LB_Format_emon_addr,
  LB_Format_leak_name,
  LB_Label_leak_zone_name,
  LB_Label_float_on_point,
  LB_Label_compressor,
  LB_Label_compressor_output_name,
  LB_Label_schedule_previous,
  LB_Label_schedule_next,
  LB_Label_with_value,
  LB_Label_gsp_delay_header,
  LB_Label_gsp_delay,
  LB_Label_io_scan_status,
  LB_Label_weather,
  LB_Label_rail_relay_name,
  LB_Label_rail_dewpoint_above,
  LB_Label_rail_dewpoint_below,
  LB_Label_rail_duty_above,
  LB_Label_rail_duty_below,
  LB_Label_vqc74_address,
  LB_Label_fan_stage,
  LB_Label_rampup,
  LB_Label_next_test_alarm,
  LB_Label_suspended,
  LB_Label_context_relay_letter,
  LB_Label_action_use,
  LB_COUNT
};
// Codes of the value functions (0: the line shows no value).
enum Scr_value_code : uint16_t {
  VF_NONE = 0,
  VF_Line_fetch_value,
  VF_Line_fetch_value_at,
  VF_Line_fetch_array_field,
  VF_Line_fetch_scaled,
  VF_Line_fetch_scaled_at,
  VF_Line_fetch_max_width,
  VF_Line_fetch_first_index,
  VF_Line_fetch_scaled_first_index,
  VF_Line_fetch_point_list_entry,
  VF_Line_fetch_worklist_point,
  VF_Line_fetch_work_list_index,
  VF_Line_fetch_work_list_args,
  VF_Line_fetch_context_point,
  VF_Line_fetch_context_point_index,
  VF_Line_fetch_rounded,
  VF_Line_fetch_network_address,  // the network address rows: Line_fetch_value and nothing more
  VF_Line_fetch_language,
  VF_Line_count_holidays,
  VF_Line_current_date_time,
  VF_Format_alarm_route_usage,
  VF_Line_fetch_misc_point,       // the misc point's board point (Misc_point_number)
  VF_Line_control_point,
  VF_Line_output_limit,
  VF_Line_override_output,
  VF_Line_failsafe_value,
  VF_Line_fetch_plus_one,
  VF_Line_fetch_yes_no,
  VF_Line_fetch_hours,
  VF_Line_fetch_minutes_part,
  VF_Line_fetch_hh_mm,
  VF_Line_fetch_plain,
  VF_Line_fetch_override_state,
  VF_Line_fetch_dual_target,
  VF_Line_fetch_dual_range,
  VF_Line_count_suction_groups,
  VF_Line_count_hvac_units,
  VF_Line_count_lighting_zones,
  VF_Line_count_meters,
  VF_Line_count_leak_detectors,
  VF_Line_count_drives,
  VF_Line_count_compressors,
  VF_Line_count_circuits,
  VF_Line_fetch_schedule_count,
  VF_Line_fetch_target_mode,
  VF_Line_first_list_value,
  VF_Line_fetch_zone_point_state,
  VF_Line_fetch_dimmer_output,
  VF_Line_fetch_dimmer_feedback,
  VF_Line_fetch_demand_step,
  VF_Line_fetch_point_overridden,
  VF_Line_fetch_context_overridden,
  VF_Line_digital_runtime_today,
  VF_Line_digital_runtime_yesterday,
  VF_Line_digital_total_hours,
  VF_Line_digital_cycles_today,
  VF_Line_digital_cycles_yesterday,
  VF_Line_digital_last_on,
  VF_Line_digital_last_off,
  VF_Line_vqc74_address,
  VF_Line_vqc74_flag,
  VF_Line_fetch_rack_group,
  VF_Line_fetch_rack_group_by_width,
  VF_Line_fetch_fan_cut_in,
  VF_Line_fetch_fan_cut_out,
  VF_Line_fetch_cool_stage_delay,
  VF_Line_fetch_lockout_bit,
  VF_Line_alarm_columns_header,
  VF_Line_alarm_columns,
  VF_Line_fetch_secret,           // a password or code: a mask, never the stored value
  VF_Line_setup_text,
  VF_Line_vqc74_count,
  VF_Line_gsp_delay_text,
  VF_Line_list_enable,
  VF_Line_list_level,
  VF_Line_list_setpoint,
  VF_Line_list_time_count,
  VF_Line_list_time_unit,
  VF_Line_list_cycles,
  VF_Line_list_action,
  VF_Line_alarm_count,
  VF_Line_alarm_count_at_point,
  VF_Line_test_alarm_action,
  VF_Format_alarm_columns,
  VF_Line_io_scan_status,
  VF_Line_board_count_header,
  VF_Line_board_count,
  VF_Line_free_count,
  VF_Line_rescan_range_type,
  VF_Line_relay_operation,
  VF_Line_relay_operation_at,
  VF_Line_zone_relay_operation,
  VF_Line_point_operation,
  VF_Line_point_value,
  VF_Format_anlg_current_value,
  VF_Format_anlg_override_value,
  VF_Line_point_calibration,
  VF_Format_anlg_calibration,
  VF_Line_history_point_name,
  VF_Line_tqc_ip_address,
  VF_Line_tqc_host_name,
  VF_Line_tqc_mac_address,
  VF_Line_tqc_lon_address,
  VF_Line_tqc_major_version,
  VF_Line_tqc_minor_version,
  VF_Line_tqc_order_head,
  VF_Line_tqc_order_tail,
  VF_Line_tqc_software_version,
  VF_Line_tqc_heap_total,
  VF_Line_tqc_heap_free,
  VF_Line_tqc_heap_low_water,
  VF_Line_tqc_netpages_free,
  VF_Line_tqc_netpages_low_water,
  VF_Line_tqc_flash_writes,
  VF_Format_node_value_line,
  VF_Format_node_state_line,
  VF_Format_node_status_line,
  VF_Format_ahu_status_line,
  VF_Format_node_point_line,
  VF_Format_hvac_unit_name,
  VF_Line_lighting_zone_name,
  VF_Format_circuit_type_line,
  VF_Line_drive_name,
  VF_Line_suction_group_type,
  VF_Line_meter_power_factor,
  VF_Line_node_value,
  VF_Line_node_value_text,
  VF_Line_setback_status,
  VF_Line_fan_status,
  VF_Line_damper_volts,
  VF_Line_dewpoint,
  VF_Line_suction_algorithm_status,
  VF_Line_compressor_status,
  VF_Line_suction_capacity,
  VF_Line_unloader_capacity,
  VF_Line_door_position,
  VF_Line_zone_delay_kind,
  VF_Line_meter_time,
  VF_Line_total_power,
  VF_Line_total_reactive_power,
  VF_Line_average_power_factor,
  VF_Format_point_line,
  VF_Line_value_by_position,
  VF_Format_line_value_unit,
  VF_Line_cool_stage_status,
  VF_Line_heat_stage_status,
  VF_Line_suction_actual_temp,
  VF_Line_suction_target_temp,
  VF_Line_discharge_pressure,
  VF_Line_desuperheat_temp,
  VF_Line_oil_pressure,
  VF_Line_condenser_target,
  VF_Line_split_status,
  VF_Line_avg_condenser_sensor,
  VF_Line_zone_timeout,
  VF_Line_photocell,
  VF_Line_switch_state,
  VF_Line_leak_ppm,
  VF_Line_meter_parameter,
  VF_Line_meter_parameter_scaled,
  VF_Line_meter_value,
  VF_Format_point_ref_line,
  VF_Line_point_name,
  // Choice lines: sensors, board points, the overview value, a phrase and the adapter address.
  VF_Line_phrase_text,
  VF_Line_mac_address,
  VF_Line_temp_control_sensor,
  VF_Line_defrost_termination_sensor,
  VF_Line_leak_monitor,
  VF_Line_sensor_choice,
  VF_Line_lighting_sensor_choice,
  VF_Line_board_point_choice,
  VF_Line_gsp_input_choice,
  VF_Line_overview_value_choice,
  // The user file of a networked node's description slot, as a choice.
  VF_Line_slot_user_file,
  VF_COUNT
};
// Codes of the enter functions (0: none). The code is the handle read_list sends as ef and
// write_list takes back as enterfunc.
enum Scr_enter_code : uint16_t {
  EF_NONE = 0,
  EF_Line_put_value,
  EF_Line_put_value_at,
  EF_Line_put_context_value,
  EF_Line_put_leak_monitor,
  EF_Line_put_leak_zone,
  EF_Line_put_language,
  EF_Line_put_holiday_count,
  EF_Line_put_rack_count,
  EF_Line_put_circuit_count,
  EF_Line_put_none,
  EF_Line_put_remove_user,
  EF_Line_put_schedules_all,
  EF_Line_put_password,
  // Named by the catalogue's rows, built with their screens; a write to a line whose enter function
  // is not bound yet is refused.
  EF_Line_history_command,
  EF_Line_clear_database,
  EF_Line_send_test_alarm,
  EF_Line_put_aux_heat_stages,
  EF_Line_put_ct_set_count,
  EF_Line_put_demand_meter,
  EF_Line_put_target_mode,
  EF_Line_put_fan_monitoring,
  EF_Line_put_comm_timeout,
  EF_Line_put_lockout_bit,
  EF_Line_put_conversion_units,
  EF_Line_put_unloader_capacity,
  EF_Line_put_point_choice,
  EF_Line_put_gsp_input,
  EF_Line_put_soft_start_step,
  EF_Line_put_rack_group_value,
  EF_Line_put_stage_delay,
  EF_Line_put_fan_cut_in,
  EF_Line_put_fan_cut_out,
  EF_Line_put_integer,
  EF_Line_put_hvac_value_at,
  EF_Line_put_meter_setting,
  EF_Line_put_leak_limit,
  EF_Line_put_humidity_sensor_count,
  EF_Line_put_dewpoint_sensor_count,
  EF_Line_put_dehumid_type,
  EF_Line_put_stage_count,
  EF_Line_put_damper_control,
  EF_Line_put_soft_alarm_override,
  EF_Line_put_soft_alarm_duration,
  EF_Line_put_ethernet_type,
  EF_Line_toggle_display_point,
  EF_Line_clear_display_points,
  EF_Line_clear_fan_status,
  EF_Line_clear_file_error,
  EF_Line_set_clock,
  EF_Line_spread_schedule,
  EF_Line_toggle_schedule_node,
  EF_Line_confirm_all_schedules,
  EF_Line_put_zone_status,
  EF_Line_put_zone_relay,
  EF_Line_put_history_rate,
  EF_Line_put_manual_defrost,
  EF_Line_init_node,
  EF_Line_upload_node,
  // The alarm setting lists.
  EF_Line_put_alarm_entry,
  EF_Line_put_misc_point,
  EF_Line_put_list_point_value,
  EF_Line_put_vo_type,
  EF_Line_put_schedule_follow,
  EF_Line_put_schedule_follow_all,
  EF_Line_put_target_adjust_input,
  EF_Line_put_sensor_type,
  EF_Line_put_modem_brand,
  EF_Line_put_modem_init_string,
  EF_Line_put_conversion_limit,
  EF_Line_put_point_value,
  EF_Line_put_point_alarm_value,
  EF_Line_put_digital_override,
  EF_Line_put_alarm_relay_override,
  EF_Line_put_listed_digital_override,
  EF_Line_put_analog_override,
  EF_Line_put_listed_analog_override,
  EF_Line_put_analog_value,
  EF_Line_put_analog_offset,
  EF_Line_put_listed_float,
  EF_Line_put_control_point,
  EF_Line_put_output_limit,
  EF_Line_put_failsafe,
  EF_Line_put_node_sensor_parameter,
  EF_Line_put_node_sensor_name,
  EF_Line_put_node_sensor_type,
  EF_Line_put_node_digital_name,
  EF_Line_put_node_digital_type,
  EF_Line_put_alarm_setting,
  EF_Line_put_alarm_type,
  EF_Line_put_listed_point_value,
  EF_Line_put_listed_args_value,
  EF_Line_toggle_node_alarm,
  EF_Line_hide_node_alarms,
  EF_Line_default_node_alarms,
  EF_Line_enable_node_alarms,
  EF_Line_disable_node_alarms,
  EF_Line_put_node_alarm_level,
  EF_Line_put_node_alarm_action,
  EF_Line_put_test_alarm_action,
  EF_Line_clear_alarm_log,
  EF_Line_delete_alarm_config,
  EF_Line_toggle_controller,
  EF_Line_select_all_controllers,
  EF_Line_sort_controllers,
  EF_Line_refresh_controller,
  EF_Line_put_controller_host_name,
  EF_Line_put_slave_mode,
  EF_Line_init_selection,
  EF_Line_upload_selection,
  EF_Line_toggle_init_entry,
  EF_Line_toggle_upload_entry,
  EF_Line_fill_init_list,
  EF_Line_fill_upload_list,
  EF_Line_rescan_network,
  EF_Line_case_shutdown,
  EF_Line_case_night_setback,
  EF_Line_case_lights,
  EF_Line_case_defrost,
  EF_Line_case_cleaning,
  EF_Line_case_main_switch,
  EF_Line_pack_main_switch,
  EF_Line_hvac_mode,
  EF_Line_hvac_fan,
  EF_Line_hvac_night_setback,
  EF_Line_meter_command,
  EF_Line_reset_meter_kwh,
  EF_Line_initialize_meter,
  EF_Line_reset_meter_peak,
  EF_Line_toggle_copy_entry,
  EF_Line_select_all_copy,
  EF_Line_put_secret,
  EF_Line_put_clear_messages,
  EF_Line_put_all_devices_shown,
  // Lines of the file and device lists.
  EF_Line_delete_device_file,
  EF_Line_put_devlist_shown,
  EF_Line_put_device_parm,
  EF_Line_put_user_file,
  EF_Line_copy_to_selection,
  EF_Line_reset_oil_lockout,
  EF_Line_delete_html_file,
  EF_Line_new_calc_point,
  EF_Line_put_calc_units_style,
  EF_Line_put_formula_field,
  EF_Line_insert_formula_line,
  EF_Line_locate_lighting_panel,
  EF_Line_locate_meter,
  EF_Line_locate_hvac_unit,
  EF_Line_assign_schedule_nodes,
  // The controller type lines: bind an object to a device model (the device library installs the
  // description); choosing the model shown changes nothing.
  EF_Line_bind_circuit_node,
  EF_Line_bind_hvac_node,
  EF_Line_bind_meter_node,
  EF_Line_bind_pack_node,
  EF_Line_bind_drive_node,
  EF_Line_show_used_devices,
  EF_Line_show_all_devices,
  EF_Line_put_slot_user_file,
  EF_Line_load_factory_settings,
  EF_Line_put_overview_value,
  // The system screen's light level unit.
  EF_Line_put_light_level,
  EF_COUNT
};
// Codes of the choice-list functions (0: the line's option list, or none for token 5).
enum Scr_choice_code : uint16_t {
  IT_NONE = 0,
  IT_Level_choices,
  IT_Choices_language,
  IT_Choices_language_slot,
  IT_Choices_zone_points,
  IT_Unit_choices,
  IT_Choices_control_point,
  // Choice lists of the device parameter, user file and input lines.
  IT_Device_parm_choices,
  IT_User_file_choices,
  IT_Input_point_choices,
  IT_Choices_device_parameter_list,
  IT_Choices_node_model,
  IT_Choices_formula_field,
  // Sensors, board points and a description's parameters.
  IT_Choices_sensor,
  IT_Choices_board_point,
  IT_Choices_device_parameters,
  // The system screen's light level unit.
  IT_Choices_light_level,
  // The items of a networked meter's device parameter.
  IT_Choices_device_list,
  IT_COUNT
};
// Codes of the build hooks (0: none).
enum Scr_hook_code : uint16_t {
  HK_NONE = 0,
  HK_Table_hook_leak_detector,
  HK_Table_hook_first_schedule,
  // The Alarms tabs: the alarm configuration list of the tab's object.
  HK_Table_hook_alarms_suction,
  HK_Table_hook_alarms_compressors,
  HK_Table_hook_alarms_condenser,
  HK_Table_hook_alarms_receiver,
  HK_Table_hook_alarms_reclaim,
  HK_Table_hook_alarms_pack,
  HK_Table_hook_alarms_hvac,
  HK_Table_hook_alarms_system,
  HK_Table_hook_alarms_leak,
  HK_Table_hook_alarms_zone,
  HK_Table_hook_alarms_meter,
  HK_Table_hook_alarms_circuit,
  HK_Table_hook_alarms_misc,
  HK_Hook_alarm_work_list,
  HK_Hook_controller_detail,
  HK_Hook_history_work_list,
  HK_Hook_history_point_list,
  HK_Hook_calc_point_list,
  HK_Hook_formula_grid,
  // A node's parameter lists (octl_generic_param_list) and a suction group's circuit order.
  HK_Table_hook_read_parms,
  HK_Table_hook_meter_parms,
  HK_Table_hook_slot_list_a,
  HK_Table_hook_slot_list_b,
  HK_Table_hook_mlc_list,
  // The user description files of the context's device slot.
  HK_Table_hook_user_files,
  HK_COUNT
};
// The function of a code, or null (code 0, a code outside its kind, or not bound). Names are the
// function names ("" for none); the start check and the tests print them.
Scr_show_fn Scr_show_function(unsigned code);
Scr_line_fn Scr_label_function(unsigned code);
Scr_line_fn Scr_value_function(unsigned code);
Scr_line_fn Scr_enter_function(unsigned code);
Scr_choice_fn Scr_choice_function(unsigned code);
Scr_hook_fn Scr_hook_function(unsigned code);
const char* Scr_function_name(int kind, unsigned code);  // kind: 0 show, 1 label, 2 value, 3 enter, 4 choice, 5 hook
int Scr_function_count(int kind);                          // codes of the kind, 0 included

// ---- Stored form -----------------------------------------------------------------------------------
// One line of a screen. Row order of the line files: label_phrase, width, token, unit_kind,
// list_code, pnum, bnum, over, show_if, label_fn, value_fn, put_fn, item_fn, indent, editable,
// refresh, authtype.
struct Menu_line {
  int16_t label_phrase;   // phrase of the label (0 when a label function writes it)
  uint8_t width;          // field width; token 9: date/time format; token 11: bits shown
  uint8_t token;          // value type: 0 none/text, 4 list, 5 computed list, 6 integer, 7 decimal,
                          // 8 board point, 9 time or date, 10 time offset, 11 bit letters,
                          // 12 masked number, 13 date and time setting
  uint8_t unit_kind;      // unit after the value: 0 none, else an item of option list 4499
  uint16_t list_code;     // option list of a token 4 line (0: the parameter's own), letters phrase of
                          // token 11, or 0
  uint16_t pnum;          // database parameter (0: none)
  uint16_t bnum;          // first element index (0: none)
  uint16_t over;          // last element index (0: none); the item number of repeated rows
  uint16_t show_if;       // Scr_show_code
  uint16_t label_fn;      // Scr_label_code
  uint16_t value_fn;      // Scr_value_code
  uint16_t put_fn;        // Scr_enter_code
  uint16_t item_fn;       // Scr_choice_code
  uint8_t indent;         // 0..4
  uint8_t editable;       // 1 when the client may edit the value
  uint8_t refresh;        // bits handed to the client unchanged
  uint32_t authtype;      // authorization-type bits; bit 31: the client confirms a change first
};
// The width of a token 9 line whose value is a time of day (hours x 100 + minutes): the date/time
// layout of a time ("06:30", or "06:30 PM" on the 12-hour clock). Width 0 is no layout and shows
// nothing.
constexpr uint8_t Scr_time_of_day = 8;
// One list table. lines null: a special list of type count (500..622).
struct Menu_table {
  uint16_t count;
  uint8_t flag;
  uint8_t editable;       // reported by read_table
  uint32_t authtype;      // bits that guard the screen, reported by read_table
  const Menu_line* lines;
  uint16_t parent;        // group id, 0 none
  uint32_t code;          // small code of the screen (read by nobody)
  uint16_t build_hook;    // Scr_hook_code
  uint16_t enable_check;  // Scr_show_code
  uint8_t combo;          // object selector kind the client shows above the screen
  uint8_t label_width;    // least width kept for the label in the line text (20..69)
};
// One tab group: per tab a table or (when the table is 0) a nested group, its title phrase and its
// selection kind. count may be smaller than the tabs filled in: the tabs behind it are reached only
// by the code that knows them.
struct Menu_group {
  uint32_t count;
  uint16_t tables[Scr_tabs_max];   // table id, 0 none
  uint16_t groups[Scr_tabs_max];   // group id, 0 none
  uint16_t titles[Scr_tabs_max];   // phrase
  uint8_t kinds[Scr_tabs_max];
};
// The catalogue: groups 1..Scr_group_count and tables 1..Scr_table_count (entry 0 of each array is
// empty). Ids are those of xml/screens/XSCR-IDS.h.
extern const Menu_group* const Scr_groups;
extern const Menu_table* const Scr_tables;
extern const int Scr_group_count;
extern const int Scr_table_count;
// Rows the catalogue file fills (the start check compares them with the counts above).
extern const int Scr_group_rows;
extern const int Scr_table_rows;
// Handles handed to clients: an opaque decimal number naming a group (read_table, read_list,
// write_list, lta) or a table (read_list of a table reached only by address). 0 for an id out of
// range; the reverse answers 0 for a handle that names none.
uint32_t Scr_group_handle(int group);
uint32_t Scr_table_handle(int table);
int Scr_group_of_handle(uint32_t handle);
int Scr_table_of_handle(uint32_t handle);
// Id of a table or group of the catalogue (0 for a pointer outside it).
int Scr_table_id(const Menu_table* table);
// The root group of a table_name keyword id, 0 when the keyword names no screen.
int Scr_root_of_keyword(int keyword);

// ---- Built lines ------------------------------------------------------------------------------------
struct Line_record {
  int32_t min;            // lower limit; INT32_MIN none
  int32_t max;            // upper limit; INT32_MAX none
  int32_t ival;
  double fval;            // in display units
  uint8_t width;
  uint16_t dom;           // option list; the label phrase while the label function runs
  uint16_t pnum, bnum, over;
  uint16_t type;          // 0 text, 256 integer, 512/513 decimal (1 place), 514..516 (2..4 places)
  uint8_t token;
  uint16_t label_phrase;
  uint16_t item_first;    // first value of the line's choice list
  uint16_t item_index;    // index of the line's choice list in the reply
  uint8_t unit_kind, ind, eda, refresh, old;
  char units[21];
  char format_text[51];   // written by label and value functions and Format_line_value
  char value[51];         // the value as shown
  char name[51];          // indentation and label
  char line_text[72];     // label and value fitted into 71 characters
  char msgtitle[53];
  int32_t* context;       // the request's selection context (a Dimlist)
  uint32_t authtype;
  uint16_t put_fn;        // Scr_enter_code
  uint16_t item_fn;       // Scr_choice_code
};
struct Phrase_list_item {
  uint16_t reserved;
  uint16_t count;         // at most Scr_choices_max
  uint16_t first;
  uint16_t line;          // index of the line it belongs to
  uint8_t mapped;         // 0: item k is value first + k; 1: item k is values[first + k]
  int16_t values[Scr_choices_max];
  char texts[Scr_choices_max][62];
};
// The process-wide buffers read_list builds into (cleared before each build).
extern Line_record Scr_lines[Scr_lines_max];
extern Phrase_list_item Scr_items[Scr_items_max];

// ---- List builder (xml/screens/XSCR-ENGINE.cpp) -------------------------------------------------------
// Builds the lines of a table for the selection context ctx into lines (Scr_lines_max records):
// the build hook, the enable check, then the rows (show-if, label, value, Format_line_value,
// Pad_line_value) or the special list. Always at least one line: the "No data (or not authorized)"
// line stands for an empty result. a, b: the line range of the device parameter lists (-1, -1: all);
// flag: 1 for a web build.
int Build_menu_lines(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b, int flag);
// The rows of an ordinary table built as Build_menu_lines builds them (show-if, label, value,
// Format_line_value, Pad_line_value), without the table's build hook and enable check; the "no
// data" line when no row is shown (and for a special table). At least one line.
int Build_sub_table_lines(const Menu_table* table, int32_t* ctx, Line_record* lines);
// Appends one line record at lines[index] (the special builders' one way to add a line).
void Add_menu_line(Line_record* lines, int index, const Menu_table* table, const char* label, const char* value,
                   const char* title, uint16_t put_fn, uint16_t item_fn, uint16_t list_code, uint16_t item_first,
                   uint8_t token, uint16_t pnum, uint16_t bnum, uint16_t over, uint8_t eda, uint8_t refresh,
                   int32_t ival, double fval, int32_t min, int32_t max, uint8_t indent, int32_t* ctx,
                   uint8_t unit_kind, uint32_t authtype);
// Formats the line's value into format_text by its token (types outside 4..12 leave it unchanged).
void Format_line_value(Line_record* line);
// 1 and the option list's item for ival in format_text; 0 (unchanged) when code is no list or ival
// lies outside it.
int Line_list_phrase(Line_record* line, unsigned list_code);
// Line text of label and value (an empty editable text value shows a row of '_').
void Pad_line_value(const Menu_table* table, Line_record* line);
// The indentation of a level: "", 2, 4, 6 or 7 blanks, "xx " for any other level. out: 8 bytes.
char* Line_indent_text(char* out, int level);
// The choice lists of the token 4 and 5 lines (at most Scr_items_max); each item's line index set.
int Build_phrase_list_items(int count, Line_record* lines, int32_t* ctx, Phrase_list_item* items);
// The special list of a table (registry of XSCR-FUNCS.cpp); 0 for a type without a builder.
int Build_special_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b);
// The page a special list builds (0-based; set by read_list from page) and the pages the last build
// found (0: one page). A builder asks for each entry whether it is on the page; total is the number
// of entries of the list.
extern int Scr_build_page;
extern int Scr_page_count;
bool Scr_entry_on_page(int entry, int total);
// Alarm-log entries of a kind, walked from the newest: mode 255 acknowledged, cleared and reset;
// 254 acknowledged and active or not reset; any other mode not acknowledged.
int Count_alarm_log_entries(int mode);
// Writes a change into a line through its enter function and records the notice lines and the
// change line (value, " -> ", the new value; empty for the password and rights lines).
struct Put_data_request {
  int32_t spare;
  int32_t ival;
  double fval;
  char text[51];
  char notice[4][51];
};
void Put_data(Line_record* line, const Put_data_request* change);
// The line rights test: may a user of access level row `row` change a line of authtype? Row 7 and
// -1 never; authtype 0 always; else when it shares a bit (bit 31 dropped when others are set) with
// the row's rights mask.
bool Line_rights_allow(int row, uint32_t authtype);

// ---- Outcome of an enter function (reset by write_list before each call) -----------------------------
extern int32_t Line_put_result;    // 0 success, else a database result code or the function's own
extern int32_t Line_put_notice;    // 0 none; 1..6 the notice kinds
extern char Line_put_message[200];
extern uint8_t Xml_write_active;    // 1 while write_list runs an enter function
extern int32_t Xml_new_display_lang;  // -1, or the language the reply announces (set_disp_lang)

// ---- Generic value and enter functions (xml/screens/XSCR-VALUES.cpp, XSCR-PUTS.cpp) -----------------
// Value functions: read the element of pnum (bnum as the first index when non-zero, then the
// context through the logical map with over as the last logical index) by its storage class.
// The float element of pnum at the selection words that follow (as any database read takes them)
// into fval, in the display units, with the definition's limits (tenths, lowered by 320 for a
// Fahrenheit temperature shown in Celsius); type 512. Answers the read's result code.
int Line_get_display_value(Line_record* line, int pnum, ...);
void Line_fetch_value(Line_record* line);
void Line_fetch_value_at(Line_record* line);
void Line_fetch_array_field(Line_record* line);
void Line_fetch_scaled(Line_record* line);
void Line_fetch_scaled_at(Line_record* line);
void Line_fetch_max_width(Line_record* line);
void Line_fetch_first_index(Line_record* line);
void Line_fetch_scaled_first_index(Line_record* line);
void Line_fetch_point_list_entry(Line_record* line);
void Line_fetch_worklist_point(Line_record* line);
void Line_fetch_work_list_index(Line_record* line);
void Line_fetch_work_list_args(Line_record* line);
void Line_fetch_context_point(Line_record* line);
void Line_fetch_context_point_index(Line_record* line);
void Line_fetch_rounded(Line_record* line);
void Line_get_raw_limits(Line_record* line);
// The unit text of the line's unit kind by the display settings (kind 0 leaves units as it is).
void Line_unit_text(Line_record* line);
// Enter functions of the value put family.
void Line_put_value(Line_record* line);
void Line_put_value_at(Line_record* line);
void Line_put_context_value(Line_record* line);
void Line_put_leak_monitor(Line_record* line);
void Line_put_leak_zone(Line_record* line);
void Line_put_language(Line_record* line);
void Line_put_holiday_count(Line_record* line);
void Line_put_rack_count(Line_record* line);
void Line_put_circuit_count(Line_record* line);

// ---- Special lists of alarms and users (xml/screens/XSCR-ALARMLISTS.cpp, XSCR-USERLISTS.cpp) -------
// The alarm configuration slots in use (acfg_enable neither 0 nor 255).
int Count_configured_alarms();
// The authorization bits of the user looking at the screens: during an XML request the rights of
// the request's access level row (none without a user); otherwise syst_auth_cs_level_bits of the
// level signed in on the controller's connection. The authorization and user lists need bit 1.
uint32_t Current_auth_bits();

// The HVAC settings tabs (xml/screens/XSCR-HVACTABS.cpp): the table (id of the catalogue) that tab
// type 617..620 (Fan, Cooling, Heating, Other) shows for control method 0..6; 0 for another method
// or type.
int Hvac_settings_table(int method, int type);

// ---- Calculated points (xml/screens/XSCR-CALC.cpp) ----------------------------------------------------
// The formula token table: one row per token id 0..248 (the codes stored in formula lines,
// cal_formula_units and cal_formula_style). group: 1 line functions, 3 operand-A references, 4
// operators and further operands, 9 units, 10 styles, 0 none; kind: board-point kind of a point
// source (255 none); cls: 0..25 analog of that unit item, 100 numeric, 101 digital, 255 none;
// arity: 0 arithmetic or aggregate, 1 logical or comparing, 255 none; next: the group's offering
// order (0 ends it); unit_text: the unit item's name follows the phrase; phrase: 0 none, 4312..4320
// a reference to line 1..9.
constexpr int Calc_token_count = 249;
struct Calc_token {
  uint8_t group, kind, cls, arity, next, unit_text;
  uint16_t phrase;
};
// The row of token t (a row of group 0 without phrase outside 0..248).
const Calc_token& Calc_token_row(int t);
// First token of an offered group's order (1: 61, 4: 221, 9: 2, 10: 31; 0 for another group).
int Calc_token_first(int group);
// A wanted value class admits a token's class: 255 admits all, numeric classes admit each other.
bool Calc_class_admits(int wanted, int cls);
// Text of token t ("SI psi", "and"; empty for none and for line references). Answers out.
char* Calc_token_text(char* out, int size, int t);
// Display form of a stored unit token (5 psi, 7 degrees F, 24 foot-candles follow the settings).
int Calc_units_display_token(int t);
// Points in the calculated point list (also the first entry of list_mmi_bp).
extern uint8_t Calc_list_count;
// The detail screen's work list: line k (1..13), field f (1..8) is entry k * 16 + f of
// list_setpoint (the field's raw 16-bit number, read as tenths of the list's float form), list_sched_on, list_sched_days, list_cfgidx (text offset in list_view) and of the
// grid attributes list_formula_show, list_formula_token, list_formula_wid, list_formula_edit.
constexpr int Calc_cell_entry(int k, int f) { return k * 16 + f; }
// Line of the calculated point list (over: the point, 0 the column header) into format_text.
void Format_point_line(Line_record* line);
// Units/style line of the point at list position over (0: the context's CALPT).
void Line_value_by_position(Line_record* line);
// Field bnum of formula line over (bnum 8: the line's result; over 14 and 15: the point's status
// title and value).
void Format_line_value_unit(Line_record* line);
void Choices_formula_field(Line_record* line, Phrase_list_item* item);
void Line_new_calc_point(Line_record* line);
void Line_put_calc_units_style(Line_record* line);
void Line_put_formula_field(Line_record* line);
void Line_insert_formula_line(Line_record* line);
void Hook_calc_point_list(int32_t* context);
void Hook_formula_grid(int32_t* context);

// ---- User description files (xml/screens/XSCR-DEVPUTS.cpp) -------------------------------------------
// The user device files of description slot 1..10: refreshes the directory listing of the program's
// own connection (emptied first when clear is set) and keeps in it only the ".udf" files whose
// "<UDF_DEVICE_ID>" value begins with the slot's whole device id (a slot without an id keeps none).
// Answers the number kept; -1, the listing untouched, for a slot outside 1..10.
int Load_udf_list(int slot, uint8_t clear);

// ---- Locating networked nodes (xml/screens/XSCR-LOCATE.cpp) ---------------------------------------------
// Asks node n (the low byte of the destination on the local network) to be located by its service
// pin: the line's context becomes the operator interface's, the operator task's pending request is
// armed (function code fc, countdown 601, kind 1) and the request sent; message (Line_put_message
// size, may be null) receives "Press the service pin located on <name>" in the reply language, the
// name found by node_type (12, 15 and 16 with sub_type 1 the HVAC unit; 16 the circuit's node; 8 the
// drive node n; 6 the meter's node; 7 the lighting panel's node).
void Request_service_pin(Line_record* line, int n, int fc, int node_type, int sub_type, char* message);
void Line_locate_lighting_panel(Line_record* line);
void Line_locate_meter(Line_record* line);
void Line_locate_hvac_unit(Line_record* line);

// ---- Show-if helpers (xml/screens/XSCR-SHOWIF.cpp) ---------------------------------------------------
// The point number of the misc point the context selects (NTYPE 0..3 with MISOI, MISRO, MISSI,
// MISVO); 0 for none.
uint8_t Misc_point_number(Line_record* line);
// The device slot 0..9 of networked node 1..162, -1 for none.
int Node_device_slot(int node);

// ---- Networked node lines (xml/screens/XSCR-NODEMODEL.cpp) -------------------------------------------
// "name info" of device-list entry j (1-based); out holds Xml_text_max bytes. Answers out.
char* Format_device_type_name(char* out, int j);
// The scanned flag of device-list entry j.
int Get_enum_byte(int j);
// The value code of a node's main value of kind 0..3 for description slot number slot (1-based):
// 12, 14, 15, 17, each 28 higher for a DT0012 description; 0 for another kind.
int Get_kind_value_type(int kind, int slot);

// ---- Control lines of the relay and variable outputs (xml/screens/XSCR-POINTS.cpp) -------------------
// The references a control line of the line's output may choose, in list order (refs: at least 352
// entries): 0 (no point), the configured points of the candidate kind that neither belong to the
// output nor to an object the output feeds, then -j for each calculated point j of that result kind
// the output does not feed. count: the number of references.
void Build_control_candidates(Line_record* line, int32_t* refs, int* count);

// ---- The start check (xml/screens/XSCR-CHECK.cpp) -----------------------------------------------------
// Checks every group, table and line of the catalogue: tabs name existing tables or groups and
// title phrases; lines name phrases with a text, option lists, parameters and bound function codes;
// indexes lie within the parameter's dimensions. Each fault is printed to the diagnostic output;
// answers the number of faults (0: the catalogue is sound).
int Scr_check_catalogue();
