// The function tables of the configuration screens: each code of a kind bound to its function (both
// from the list xml/screens/XSCR-FUNCS.inc), the
// special-list registry (each special type bound to its builder and argument), the formatters of
// computed enumerations and the rights masks of the access level rows.
#include <cstring>
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// Turns the numeric codes held in screen tables into functions to call, so that screen data can
// stay plain numbers. Six tables, one for each kind of function, are filled by including the same
// list repeatedly with a different macro defined, then checked at compile time so that a code can
// serve directly as an array index. Special lists take another path: their type numbers start at
// 500 and have gaps, so Build_special_list searches a registry and calls the builder it finds with
// the row's argument. Everything here is constant data, so no setup call is needed and lookups can
// come in any order. An unknown code or type gives null, an empty name or 0.
template <class Fn>
struct Bound {
  // Equals the row's position in its table. The lookups index by position and don't compare this
  // field, so it serves the compile-time check.
  unsigned code;
  const char* name;
  // Null in the first row of each table, which stands for "no function"; a caller has to test for
  // null before calling.
  Fn fn;
};

// Each table lists its codes in order from 0 (checked at compile time).
constexpr Bound<Scr_show_fn> show_fns[] = {
    {SI_NONE, "", nullptr},
#define SCR_SHOW(fn) {SI_##fn, #fn, fn},
#define SCR_SHOW_AS(code, fn) {SI_##code, #code, fn},
#include "xml/screens/XSCR-FUNCS.inc"
};
// Label, value and enter functions share the type Scr_line_fn, so the compiler can't notice when
// one of these three tables is used in place of another. Each kind numbers its codes separately:
// label code 3 and value code 3 are unrelated.
constexpr Bound<Scr_line_fn> label_fns[] = {
    {LB_NONE, "", nullptr},
#define SCR_LABEL(fn) {LB_##fn, #fn, fn},
#include "xml/screens/XSCR-FUNCS.inc"
};
// The macro defined just before the include decides which entries of the list become rows. The
// prefix VF_ is joined to the function's name to form the code, so renaming a function in the list
// renames its code too.
constexpr Bound<Scr_line_fn> value_fns[] = {
    {VF_NONE, "", nullptr},
#define SCR_VALUE(fn) {VF_##fn, #fn, fn},
#include "xml/screens/XSCR-FUNCS.inc"
};
constexpr Bound<Scr_line_fn> enter_fns[] = {
    {EF_NONE, "", nullptr},
#define SCR_ENTER(fn) {EF_##fn, #fn, fn},
#include "xml/screens/XSCR-FUNCS.inc"
};
// Choice functions have their own type, Scr_choice_fn, so a function with another signature put in
// this table fails to compile.
constexpr Bound<Scr_choice_fn> choice_fns[] = {
    {IT_NONE, "", nullptr},
#define SCR_CHOICE(fn) {IT_##fn, #fn, fn},
#include "xml/screens/XSCR-FUNCS.inc"
};
constexpr Bound<Scr_hook_fn> hook_fns[] = {
    {HK_NONE, "", nullptr},
#define SCR_HOOK(fn) {HK_##fn, #fn, fn},
#include "xml/screens/XSCR-FUNCS.inc"
};

// Takes the array by reference so that its length N stays part of the type; a plain pointer would
// lose the length that the check needs.
template <class Fn, size_t N>
constexpr bool in_order(const Bound<Fn> (&rows)[N]) {
  // With codes 0, 1, 3 the loop stops at i = 2, because 3 is not 2. A repeated code fails the same
  // way: 0, 1, 1 also stops at i = 2.
  for (size_t i = 0; i < N; ++i)
    if (rows[i].code != i) return false;
  return true;
}
// Both halves are needed. The order check finds a gap or a swap inside the table, but a table that
// merely lacks its last rows is still in order; comparing the size with the count finds that.
static_assert(in_order(show_fns) && std::size(show_fns) == SI_COUNT, "one show-if row per code, in code order");
static_assert(in_order(label_fns) && std::size(label_fns) == LB_COUNT, "one label row per code, in code order");
static_assert(in_order(value_fns) && std::size(value_fns) == VF_COUNT, "one value row per code, in code order");
static_assert(in_order(enter_fns) && std::size(enter_fns) == EF_COUNT, "one enter row per code, in code order");
static_assert(in_order(choice_fns) && std::size(choice_fns) == IT_COUNT, "one choice row per code, in code order");
static_assert(in_order(hook_fns) && std::size(hook_fns) == HK_COUNT, "one hook row per code, in code order");

// Works in constant time because position and code agree, which the assertions above guarantee. A
// table passed here without such an assertion could return the wrong function without any sign.
template <class Fn, size_t N>
Fn lookup(const Bound<Fn> (&rows)[N], unsigned code) {
  // The code is unsigned, so a negative number passed by a caller turns into a very large one and
  // fails this test as well. Code 0 and a code out of range both give null and can't be told
  // apart.
  return code < N ? rows[code].fn : nullptr;
}
template <class Fn, size_t N>
const char* name_of(const Bound<Fn> (&rows)[N], unsigned code) {
  // Gives an empty string, not null, for code 0 and for codes out of range, so the result can be
  // printed without a test.
  return code < N ? rows[code].name : "";
}

// ---- Special-list registry ---------------------------------------------------------------------------
// One row for each special type: the builder's name, the builder (null: not built yet, the list shows
// the "no data" line) and its argument (a parameter that lists the networked nodes of a kind, a
// point name parameter, or 0). A builder that serves several types tells them apart by the table's
// type (the import lists: 544..548 sensors, 550..553 on/off inputs; the device parameter lists:
// 517..520 status, 554..557 settings). Types 510, 511, 512, 538, 540, 542, 549 and any type not listed
// have no builder.
struct Special_row {
  // The search key. It should be unique, since the search returns the first row that matches and a
  // second row of the same type would never be reached.
  uint16_t type;
  // Can differ from the function bound beside it: 593, 595 and 596 carry three names but all run
  // Build_object_service_list.
  const char* name;
  // A null here is allowed; Build_special_list then returns 0, just as for a type without a row.
  Scr_special_fn builder;
  // Handed to the builder unchanged, so its meaning belongs to the builder. For
  // Build_misc_service_list it is a small selector: relays 1, inputs 0, sensors 2, variable
  // outputs 3.
  int32_t arg;
};
// Rows may stand in any order and leave gaps, as they are searched and not indexed. The argument
// doesn't always identify a type: 517 and 555 both pass rfgn_pack to Build_device_parm_list, so
// that builder needs the table it is given to separate them.
constexpr Special_row special_rows[] = {
    {500, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {501, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {502, "Build_object_alarm_list", Build_object_alarm_list, 0},
    {503, "Build_alarm_select_list", Build_alarm_select_list, 0},
    {504, "Build_alarm_info_list", Build_alarm_info_list, 0},
    {505, "Build_device_alarm_list", Build_device_alarm_list, 0},
    {506, "Build_device_alarm_select_list", Build_device_alarm_select_list, 0},
    {507, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {508, "Build_alarm_status_list", Build_alarm_status_list, 0},
    {509, "Build_audit_trail_list", Build_audit_trail_list, 0},
    {513, "Build_schedule_list", Build_schedule_list, 0},
    {514, "Build_controller_select_list", Build_controller_select_list, 0},
    {515, "Build_auth_level_list", Build_auth_level_list, 0},
    {516, "Build_user_list", Build_user_list, 0},
    {517, "Build_device_parm_list", Build_device_parm_list, rfgn_pack},
    {518, "Build_device_parm_list", Build_device_parm_list, rfgn_addr},
    {519, "Build_device_parm_list", Build_device_parm_list, rfgn_drive},
    {520, "Build_device_parm_list", Build_device_parm_list, hvgn_addr},
    {521, "Build_misc_relay_status_list", Build_misc_relay_status_list, 0},
    {522, "Build_misc_input_status_list", Build_misc_input_status_list, 0},
    {523, "Build_misc_sensor_status_list", Build_misc_sensor_status_list, 0},
    {524, "Build_misc_vo_status_list", Build_misc_vo_status_list, 0},
    {525, "Build_rail_status_list", Build_rail_status_list, 0},
    {526, "Build_leak_status_list", Build_leak_status_list, 0},
    {527, "Build_config_status_list", Build_config_status_list, 0},
    {528, "Build_upload_list", Build_upload_list, 0},
    {529, "Build_download_list", Build_download_list, 0},
    {530, "Build_all_nodes_list", Build_all_nodes_list, 0},
    {531, "Build_duplicate_nodes_list", Build_duplicate_nodes_list, 0},
    {532, "Build_controller_scan_list", Build_controller_scan_list, 0},
    {533, "Build_io_module_list", Build_io_module_list, 0},
    {534, "Build_io_board_scan_list", Build_io_board_scan_list, 0},
    {535, "Build_other_nodes_scan_list", Build_other_nodes_scan_list, 0},
    {536, "Build_copy_list", Build_copy_list, rfgn_drive},
    {537, "Build_copy_list", Build_copy_list, rfgn_pack},
    {539, "Build_copy_list", Build_copy_list, rfgn_addr},
    {541, "Build_copy_list", Build_copy_list, hvgn_addr},
    {543, "Build_copy_list", Build_copy_list, emgn_addr},
    {544, "Build_import_points_list", Build_import_points_list, emgn_addr},
    {545, "Build_import_points_list", Build_import_points_list, rfgn_drive},
    {546, "Build_import_points_list", Build_import_points_list, rfgn_pack},
    {547, "Build_import_points_list", Build_import_points_list, rfgn_addr},
    {548, "Build_import_points_list", Build_import_points_list, hvgn_addr},
    {550, "Build_import_points_list", Build_import_points_list, rfgn_drive},
    {551, "Build_import_points_list", Build_import_points_list, rfgn_pack},
    {552, "Build_import_points_list", Build_import_points_list, rfgn_addr},
    {553, "Build_import_points_list", Build_import_points_list, hvgn_addr},
    {554, "Build_device_parm_list", Build_device_parm_list, rfgn_drive},
    {555, "Build_device_parm_list", Build_device_parm_list, rfgn_pack},
    {556, "Build_device_parm_list", Build_device_parm_list, rfgn_addr},
    {557, "Build_device_parm_list", Build_device_parm_list, hvgn_addr},
    {558, "Build_demand_limit_list", Build_demand_limit_list, 0},
    {559, "Build_relay_address_list", Build_relay_address_list, 0},
    {560, "Build_sensor_address_list", Build_sensor_address_list, 0},
    {561, "Build_input_address_list", Build_input_address_list, 0},
    {562, "Build_vo_address_list", Build_vo_address_list, 0},
    {563, "Build_controller_address_list", Build_controller_address_list, 0},
    {564, "Build_breaker_list", Build_breaker_list, 0},
    {565, "Build_conversion_list", Build_conversion_list, 0},
    {566, "Build_history_points_list", Build_history_points_list, digi_name},
    {567, "Build_history_points_list", Build_history_points_list, anlg_name},
    {568, "Build_history_points_list", Build_history_points_list, anlg_name},
    {569, "Build_history_points_list", Build_history_points_list, digi_name},
    {570, "Build_history_device_list", Build_history_device_list, 0},
    {571, "Build_history_device_list", Build_history_device_list, 0},
    {572, "Build_history_device_list", Build_history_device_list, 0},
    {573, "Build_history_device_list", Build_history_device_list, 0},
    {574, "Build_history_device_list", Build_history_device_list, 0},
    {575, "Build_history_select_list", Build_history_select_list, 0},
    {576, "Build_history_select_list", Build_history_select_list, 0},
    {577, "Build_history_select_list", Build_history_select_list, 0},
    {578, "Build_history_select_list", Build_history_select_list, 0},
    {579, "Build_history_select_list", Build_history_select_list, 0},
    {580, "Build_history_select_list", Build_history_select_list, 0},
    {581, "Build_history_select_list", Build_history_select_list, 0},
    {582, "Build_history_select_list", Build_history_select_list, 0},
    {583, "Build_history_select_list", Build_history_select_list, 0},
    {584, "Build_calculation_list", Build_calculation_list, 0},
    {585, "Build_calc_table_list", Build_calc_table_list, 0},
    {586, "Build_calc_schedule_list", Build_calc_schedule_list, 0},
    {587, "Build_calc_logic_list", Build_calc_logic_list, 0},
    {588, "Build_calc_result_list", Build_calc_result_list, 0},
    {589, "Build_calc_input_list", Build_calc_input_list, 0},
    {590, "Build_internet_files_list", Build_internet_files_list, 0},
    {591, "Build_device_files_list", Build_device_files_list, 0},
    {592, "Build_device_management_list", Build_device_management_list, 0},
    {593, "Build_suction_service_list", Build_object_service_list, 0},
    {594, "Build_circuit_service_list", Build_circuit_service_list, 0},
    {595, "Build_condenser_service_list", Build_object_service_list, 0},
    {596, "Build_hvac_service_list", Build_object_service_list, 0},
    {597, "Build_lighting_service_list", Build_lighting_service_list, 0},
    {598, "Build_misc_relay_service_list", Build_misc_service_list, 1},
    {599, "Build_misc_input_service_list", Build_misc_service_list, 0},
    {600, "Build_misc_sensor_service_list", Build_misc_service_list, 2},
    {601, "Build_misc_vo_service_list", Build_misc_service_list, 3},
    {602, "Build_rail_service_list", Build_rail_service_list, 0},
    {603, "Build_meter_service_list", Build_meter_service_list, 0},
    {604, "Build_node_relay_points", Build_node_relay_points, 0},
    {605, "Build_node_input_points", Build_node_input_points, 0},
    {606, "Build_node_sensor_points", Build_node_sensor_points, 0},
    {607, "Build_node_vo_points", Build_node_vo_points, 0},
    {608, "Build_calc_comm_alarm_list", Build_calc_comm_alarm_list, 0},
    {609, "Build_cm_comm_alarm_list", Build_cm_comm_alarm_list, 0},
    {610, "Build_controller_comm_alarm_list", Build_controller_comm_alarm_list, 0},
    {611, "Build_other_comm_alarm_list", Build_other_comm_alarm_list, 0},
    {612, "Build_optimization_list", Build_optimization_list, 0},
    {613, "Build_circuit_config_list", Build_circuit_config_list, 0},
    {614, "Build_energy_type_list", Build_energy_type_list, 0},
    {615, "Build_leak_type_list", Build_leak_type_list, 0},
    {616, "Build_hvac_config_list", Build_hvac_config_list, 0},
    {617, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {618, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {619, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {620, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {621, "Build_snmp_list", Build_snmp_list, 0},
    {622, "Build_snmp_details_list", Build_snmp_details_list, 0},
};
// The pointer leads into the constant registry, so it stays valid for the whole run and nobody has
// to free it.
const Special_row* special_row(int type) {
  for (const Special_row& r : special_rows)
    if (r.type == type) return &r;
  return nullptr;
}
}  // namespace

Scr_show_fn Scr_show_function(unsigned code) { return lookup(show_fns, code); }
Scr_line_fn Scr_label_function(unsigned code) { return lookup(label_fns, code); }
Scr_line_fn Scr_value_function(unsigned code) { return lookup(value_fns, code); }
Scr_line_fn Scr_enter_function(unsigned code) { return lookup(enter_fns, code); }
Scr_choice_fn Scr_choice_function(unsigned code) { return lookup(choice_fns, code); }
Scr_hook_fn Scr_hook_function(unsigned code) { return lookup(hook_fns, code); }

// The kind numbers 0 to 5 must keep the same order as the counts in Scr_function_count; a new kind
// has to be added in both places.
const char* Scr_function_name(int kind, unsigned code) {
  switch (kind) {
    case 0: return name_of(show_fns, code);
    case 1: return name_of(label_fns, code);
    case 2: return name_of(value_fns, code);
    case 3: return name_of(enter_fns, code);
    case 4: return name_of(choice_fns, code);
    case 5: return name_of(hook_fns, code);
    default: return "";
  }
}

// The count includes the empty row for code 0, so the valid codes of a kind run from 0 to the
// count less one. An unknown kind gives 0, which lets a loop over its codes end at once.
int Scr_function_count(int kind) {
  static constexpr int counts[6] = {SI_COUNT, LB_COUNT, VF_COUNT, EF_COUNT, IT_COUNT, HK_COUNT};
  return kind >= 0 && kind < 6 ? counts[kind] : 0;
}

int Build_special_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b) {
  // A table with lines of its own is not a special list. Only when lines is null does count hold a
  // special type instead of a number of lines, so this test must come before the search.
  if (!table || table->lines) return 0;
  const Special_row* row = special_row(table->count);
  // Returns 0 without touching the line records or the context, so a caller can't tell a missing
  // builder from one that returned 0.
  if (!row || !row->builder) return 0;
  // For a table without lines whose count is 600, the row found passes 2, and the call becomes
  // Build_misc_service_list(table, ctx, lines, 2, a, b).
  return row->builder(table, ctx, lines, row->arg, a, b);
}

// Computed enumerations (token 5) are formatted by the formatter their enter function names; no
// enter function of this build names one.
void Scr_format_computed_list(Line_record* line) { (void)line; }

bool Scr_choice_is_device_types(unsigned code) {
  (void)code;
  return false;
}

// Rights of the access level rows (authorization-type bits): Supervisor every bit, Complete Sys.
// every bit but user administration, Refrig All refrigeration with its schedules, points, alarms
// and history, Refrig Set refrigeration, HVAC All HVAC and lighting with the same, HVAC Set HVAC and
// lighting, Alarms the alarms.
uint32_t Scr_row_rights(int row) {
  // Indexed by row from 0, in the order named above. The second mask differs from the first only
  // in bit 0x2, the user administration right. Both "All" rows add the same extras, 0x41061, to
  // their own area: 0x4 gives 0x41065 for refrigeration, and 0x18 gives 0x41079 for HVAC and
  // lighting.
  static constexpr uint32_t rights[7] = {
      0x7FFFFFFFu, 0x7FFFFFFDu, 0x4 | 0x1 | 0x40 | 0x20 | 0x1000 | 0x40000, 0x4,
      0x8 | 0x10 | 0x1 | 0x40 | 0x20 | 0x1000 | 0x40000, 0x8 | 0x10, 0x1000};
  // A row outside 0 to 6 gets no rights at all, so a bad row number can't grant access.
  return row >= 0 && row < 7 ? rights[row] : 0;
}
