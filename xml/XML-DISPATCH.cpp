// The action dispatcher: looks up the request's action word and calls its handler with the request
// root and the attribute slots, setting the request state around the call.
#include <cstring>

#include "xml/XML.h"

// Turns one parsed request into one handler call. A table sorted by keyword id pairs each action
// with a handler, its calling form and an optional request mode, and a binary search finds the row
// for the id read from the request root. Around the call the dispatcher resets the status, the
// list context and the request flag, which handlers share with it as globals. That shared state
// allows one request at a time: a nested dispatch would clear the flag and the list context of the
// outer one. A second pair of functions exposes the table's size and ids by position.
int Xml_status = 0;
Xml_root* Xml_reply_root = nullptr;
// Starts out empty. Xml_dispatch does not refer to this record by name; it clears and passes on
// whichever record its caller hands in.
Xml_raw_reply_rec Xml_raw_reply = {nullptr, 0, 0};
// Written by the dispatcher only for rows with a nonzero mode, so it otherwise keeps the value of
// an earlier request. After read_value sets 4, for instance, dispatching read_shed_level does not
// change it.
int Xml_request_mode = 0;
// Set together with Xml_request_mode and kept under the same rule. The two can differ: read_value
// sets 4 here's partner and 3 here, while read_system sets 2 in both.
int Xml_request_mode2 = 0;
// Zeroed before the handler runs and again after it returns, so values left here by a handler do
// not outlive its request.
int Xml_list_context[3] = {0, 0, 0};
// Zeroed before each handler lookup but not after the call, so a value set by a handler stays
// readable until the next request with a valid action id.
uint8_t Xml_net_point_request = 0;

namespace {
// Selects which of the three handler pointers in a row is called and with which arguments. The
// switch in Xml_dispatch has no default case, so a new kind needs its own case there; without one
// the action would return 0 and call nothing.
enum Xml_action_kind : uint8_t {
  XML_PLAIN,     // handler(root, slots)
  XML_WITH_ID,   // handler(root, slots, action keyword id)
  XML_WITH_RAW,  // handler(root, slots, raw reply record)
  XML_ERR3,      // no handler in this build: error 3
  // The 10 is not stored in Xml_status by the dispatcher. The action just returns 0, the same
  // outcome as an id without a row.
  XML_ERR10,     // no handler: fails without a code (error 10)
};

// One row per action keyword, in id order: keyword id, kind, the system tree's request mode and
// secondary mode to set before the handler (0 0: leave them as they are), and the handler.
struct Xml_action_row {
  // The search key, which must rise strictly from row to row. The rows are brace-initialized
  // constants, so an id too large for 16 bits is rejected at compile time instead of being cut.
  int16_t id;
  Xml_action_kind kind;
  // Zero means no change, and this field alone decides it: a row with mode 0 and a nonzero mode2
  // would have its mode2 ignored.
  uint8_t mode;
  uint8_t mode2;
  // Of the three pointers, the one matching kind must be set, because Xml_dispatch calls it
  // without a null test. The two error kinds leave all three null.
  Xml_handler plain;
  // Receives the keyword id so that one function can serve several actions. For example,
  // read_input handles the words read_input, read_relay, read_sensor and read_var_out.
  Xml_handler_id with_id;
  Xml_handler_raw with_raw;
};

// Insert a new row at the place its keyword id demands, not at the end or beside related actions:
// find_action halves the table by id, and a misplaced row can hide itself or its neighbours from
// the search. Several words may share a handler. Where such rows are XML_PLAIN, as with the five
// read_device_type words or clear_alarms and write_alarm_clear, the handler gets no id and has
// only the root and slots to tell the words apart.
constexpr Xml_action_row action_rows[] = {
    {Kw::getauth, XML_PLAIN, 0, 0, getauth, nullptr, nullptr},
    {Kw::read_system_status, XML_PLAIN, 0, 0, read_system_status, nullptr, nullptr},
    {Kw::alarm_detail, XML_PLAIN, 0, 0, alarm_detail, nullptr, nullptr},
    {Kw::alarm_summary, XML_PLAIN, 0, 0, alarm_summary, nullptr, nullptr},
    {Kw::read_val, XML_PLAIN, 0, 0, read_val, nullptr, nullptr},
    {Kw::read_device, XML_PLAIN, 0, 0, read_device, nullptr, nullptr},
    {Kw::read_devices, XML_PLAIN, 0, 0, read_devices, nullptr, nullptr},
    {Kw::read_input, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},
    {Kw::read_inputs, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},
    {Kw::read_relay, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},
    {Kw::read_relays, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},
    {Kw::read_sensor, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},
    {Kw::read_sensors, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},
    {Kw::read_device_summary, XML_PLAIN, 0, 0, read_device_summary, nullptr, nullptr},
    {Kw::read_var_out, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},
    {Kw::read_var_outs, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},
    {Kw::read_units, XML_PLAIN, 0, 0, read_units, nullptr, nullptr},
    {Kw::schedule_detail, XML_PLAIN, 0, 0, schedule_detail, nullptr, nullptr},
    {Kw::schedule_summary, XML_PLAIN, 0, 0, schedule_summary, nullptr, nullptr},
    {Kw::read_holidays, XML_PLAIN, 0, 0, read_holidays, nullptr, nullptr},
    {Kw::read_generic_alarms, XML_PLAIN, 0, 0, read_generic_alarms, nullptr, nullptr},
    {Kw::read_device_alarms, XML_PLAIN, 0, 0, read_device_alarms, nullptr, nullptr},
    {Kw::read_history, XML_PLAIN, 0, 0, read_history, nullptr, nullptr},
    {Kw::read_history_cfg, XML_PLAIN, 0, 0, read_history_cfg, nullptr, nullptr},
    {Kw::read_device_history_cfg, XML_PLAIN, 0, 0, read_device_history_cfg, nullptr, nullptr},
    {Kw::read_device_schedules, XML_PLAIN, 0, 0, read_device_schedules, nullptr, nullptr},
    {Kw::read_sys_notes, XML_PLAIN, 0, 0, read_sys_notes, nullptr, nullptr},
    {Kw::set_defrost, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},
    {Kw::set_light, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},
    {Kw::set_main_switch, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},
    {Kw::set_cleaning, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},
    {Kw::set_shutdown, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},
    {Kw::set_night_setback, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},
    {Kw::read_device_params, XML_PLAIN, 0, 0, read_device_params, nullptr, nullptr},
    {Kw::read_device_value, XML_PLAIN, 0, 0, read_device_value, nullptr, nullptr},
    {Kw::read_device_group, XML_PLAIN, 0, 0, read_device_group, nullptr, nullptr},
    {Kw::alarm_detail_group, XML_PLAIN, 0, 0, alarm_detail_group, nullptr, nullptr},
    {Kw::read_monitor, XML_PLAIN, 0, 0, read_monitor, nullptr, nullptr},
    {Kw::start_history_query, XML_PLAIN, 0, 0, start_history_query, nullptr, nullptr},
    {Kw::read_query_status, XML_PLAIN, 0, 0, read_query_status, nullptr, nullptr},
    {Kw::read_query_data, XML_WITH_RAW, 0, 0, nullptr, nullptr, read_query_data},
    {Kw::abort_query, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},
    {Kw::read_viz_value, XML_PLAIN, 0, 0, read_viz_value, nullptr, nullptr},
    {Kw::read_directory, XML_PLAIN, 0, 0, read_directory, nullptr, nullptr},
    {Kw::check_update_status, XML_PLAIN, 0, 0, check_update_status, nullptr, nullptr},
    {Kw::read_software, XML_PLAIN, 0, 0, read_software, nullptr, nullptr},
    {Kw::get_users, XML_PLAIN, 0, 0, get_users, nullptr, nullptr},
    {Kw::read_date_time, XML_PLAIN, 0, 0, read_date_time, nullptr, nullptr},
    {Kw::read_parm_versions, XML_PLAIN, 0, 0, read_parm_versions, nullptr, nullptr},
    {Kw::read_parm_info, XML_PLAIN, 0, 0, read_parm_info, nullptr, nullptr},
    {Kw::read_dyn_list_info, XML_PLAIN, 0, 0, read_dyn_list_info, nullptr, nullptr},
    {Kw::check_db_upload_status, XML_PLAIN, 0, 0, check_db_upload_status, nullptr, nullptr},
    {Kw::read_webversion, XML_PLAIN, 0, 0, read_webversion, nullptr, nullptr},
    {Kw::clear_alarms, XML_PLAIN, 0, 0, clear_alarms, nullptr, nullptr},
    {Kw::read_report, XML_PLAIN, 0, 0, read_report, nullptr, nullptr},
    {Kw::read_generic, XML_PLAIN, 0, 0, read_generic, nullptr, nullptr},
    {Kw::read_menu_groups, XML_PLAIN, 0, 0, read_menu_groups, nullptr, nullptr},
    {Kw::read_alarm_relays, XML_PLAIN, 0, 0, read_alarm_relays, nullptr, nullptr},
    {Kw::read_meters, XML_PLAIN, 0, 0, read_meters, nullptr, nullptr},
    {Kw::read_monitor_summary, XML_PLAIN, 0, 0, read_monitor_summary, nullptr, nullptr},
    {Kw::read_monitor_detail, XML_PLAIN, 0, 0, read_monitor_detail, nullptr, nullptr},
    {Kw::write_schedule_times, XML_PLAIN, 0, 0, write_schedule_times, nullptr, nullptr},
    {Kw::write_holiday_sch, XML_PLAIN, 0, 0, write_holiday_sch, nullptr, nullptr},
    {Kw::read_monitor_history_cfg, XML_PLAIN, 0, 0, read_monitor_history_cfg, nullptr, nullptr},
    {Kw::read_viz_file, XML_PLAIN, 0, 0, read_viz_file, nullptr, nullptr},
    {Kw::read_store_schedule, XML_PLAIN, 0, 0, read_store_schedule, nullptr, nullptr},
    {Kw::write_store_schedule, XML_PLAIN, 0, 0, write_store_schedule, nullptr, nullptr},
    {Kw::read_hvac_unit, XML_PLAIN, 0, 0, read_hvac_unit, nullptr, nullptr},
    {Kw::read_lighting_zone, XML_PLAIN, 0, 0, read_lighting_zone, nullptr, nullptr},
    {Kw::set_zone_override, XML_PLAIN, 0, 0, set_zone_override, nullptr, nullptr},
    {Kw::set_store_time, XML_PLAIN, 0, 0, set_store_time, nullptr, nullptr},
    {Kw::write_digi_op, XML_PLAIN, 0, 0, write_digi_op, nullptr, nullptr},
    {Kw::write_val, XML_PLAIN, 0, 0, write_val, nullptr, nullptr},
    {Kw::write_alarm_ack, XML_PLAIN, 0, 0, write_alarm_ack, nullptr, nullptr},
    {Kw::write_sys_notes, XML_PLAIN, 0, 0, write_sys_notes, nullptr, nullptr},
    {Kw::write_alarm_clear, XML_PLAIN, 0, 0, clear_alarms, nullptr, nullptr},
    {Kw::write_hvac_unit, XML_PLAIN, 0, 0, write_hvac_unit, nullptr, nullptr},
    {Kw::write_hvac_setback, XML_PLAIN, 0, 0, write_hvac_setback, nullptr, nullptr},
    {Kw::write_lighting_zone, XML_PLAIN, 0, 0, write_lighting_zone, nullptr, nullptr},
    {Kw::write_unit, XML_PLAIN, 0, 0, write_unit, nullptr, nullptr},
    {Kw::set_offset, XML_PLAIN, 0, 0, set_offset, nullptr, nullptr},
    {Kw::read_meter, XML_PLAIN, 0, 0, read_meter, nullptr, nullptr},
    {Kw::set_din_lang, XML_PLAIN, 0, 0, set_din_lang, nullptr, nullptr},
    {Kw::update_code, XML_PLAIN, 0, 0, update_code, nullptr, nullptr},
    {Kw::save_database, XML_PLAIN, 0, 0, save_database, nullptr, nullptr},
    {Kw::load_database, XML_PLAIN, 0, 0, load_database, nullptr, nullptr},
    {Kw::force_reset, XML_PLAIN, 0, 0, force_reset, nullptr, nullptr},
    {Kw::delete_edf_files, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},
    {Kw::copy_edf_files, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},
    {Kw::read_edf_copy_status, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},
    {Kw::clear_prof_stats, XML_PLAIN, 0, 0, clear_prof_stats, nullptr, nullptr},
    {Kw::set_inhibit, XML_PLAIN, 0, 0, set_inhibit, nullptr, nullptr},
    {Kw::read_system, XML_PLAIN, 2, 2, read_system, nullptr, nullptr},
    {Kw::read_branch, XML_PLAIN, 3, 3, read_branch, nullptr, nullptr},
    {Kw::read_value, XML_PLAIN, 4, 3, read_value, nullptr, nullptr},
    {Kw::write_value, XML_PLAIN, 5, 3, write_value, nullptr, nullptr},
    {Kw::read_phrase_list, XML_PLAIN, 6, 2, read_phrase_list, nullptr, nullptr},
    {Kw::read_shed_level, XML_PLAIN, 0, 0, read_shed_level, nullptr, nullptr},
    {Kw::set_shed_level, XML_PLAIN, 5, 3, set_shed_level, nullptr, nullptr},
    {Kw::read_shed_meter, XML_PLAIN, 0, 0, read_shed_meter, nullptr, nullptr},
    {Kw::set_shed_meter, XML_PLAIN, 5, 3, set_shed_meter, nullptr, nullptr},
    {Kw::set_load_shed, XML_PLAIN, 5, 3, set_load_shed, nullptr, nullptr},
    {Kw::get_list, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},
    {Kw::set_monitor_point, XML_PLAIN, 0, 0, set_monitor_point, nullptr, nullptr},
    {Kw::read_list, XML_PLAIN, 0, 0, read_list, nullptr, nullptr},
    {Kw::read_info, XML_PLAIN, 0, 0, read_info, nullptr, nullptr},
    {Kw::write_list, XML_PLAIN, 0, 0, write_list, nullptr, nullptr},
    {Kw::read_status, XML_PLAIN, 0, 0, read_status, nullptr, nullptr},
    {Kw::read_cs_device_value, XML_PLAIN, 0, 0, read_cs_device_value, nullptr, nullptr},
    {Kw::write_language, XML_PLAIN, 0, 0, write_language, nullptr, nullptr},
    {Kw::write_history, XML_PLAIN, 0, 0, write_history, nullptr, nullptr},
    {Kw::read_ffs_files, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},
    {Kw::delete_ffs_files, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},
    {Kw::set_dialogbox, XML_PLAIN, 0, 0, set_dialogbox, nullptr, nullptr},
    {Kw::read_ftp_status, XML_PLAIN, 0, 0, read_ftp_status, nullptr, nullptr},
    {Kw::read_table, XML_PLAIN, 0, 0, read_table, nullptr, nullptr},
    {Kw::read_hvac_service, XML_PLAIN, 0, 0, read_hvac_service, nullptr, nullptr},
    {Kw::read_hvacs, XML_PLAIN, 0, 0, read_hvacs, nullptr, nullptr},
    {Kw::set_hvac_service, XML_PLAIN, 0, 0, set_hvac_service, nullptr, nullptr},
    {Kw::read_refrigeration, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},
    {Kw::read_hvac, XML_PLAIN, 0, 0, read_hvac, nullptr, nullptr},
    {Kw::read_lighting, XML_PLAIN, 0, 0, read_lighting, nullptr, nullptr},
    {Kw::read_misc, XML_PLAIN, 0, 0, read_misc, nullptr, nullptr},
    {Kw::read_schedule, XML_PLAIN, 0, 0, read_schedule, nullptr, nullptr},
    {Kw::read_others, XML_PLAIN, 0, 0, read_others, nullptr, nullptr},
    {Kw::read_points_oi, XML_PLAIN, 0, 0, read_points_oi, nullptr, nullptr},
    {Kw::read_points_ro, XML_PLAIN, 0, 0, read_points_ro, nullptr, nullptr},
    {Kw::read_points_si, XML_PLAIN, 0, 0, read_points_si, nullptr, nullptr},
    {Kw::read_points_vo, XML_PLAIN, 0, 0, read_points_vo, nullptr, nullptr},
    {Kw::read_device_type_evap, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},
    {Kw::read_device_type_rack, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},
    {Kw::read_device_type_hvac, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},
    {Kw::read_device_type_meter, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},
    {Kw::read_device_type_drive, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},
    {Kw::rename_file, XML_PLAIN, 0, 0, rename_file, nullptr, nullptr},
    {Kw::delete_files, XML_PLAIN, 0, 0, delete_files, nullptr, nullptr},
    {Kw::read_database_parms, XML_PLAIN, 0, 0, read_database_parms, nullptr, nullptr},
    {Kw::sim_write_misc_value, XML_PLAIN, 0, 0, sim_write_misc_value, nullptr, nullptr},
    {Kw::sim_enable_task, XML_PLAIN, 0, 0, sim_enable_task, nullptr, nullptr},
    {Kw::win_savedatabase, XML_PLAIN, 0, 0, win_savedatabase, nullptr, nullptr},
    {Kw::win_loaddatabase, XML_PLAIN, 0, 0, win_loaddatabase, nullptr, nullptr},
    {Kw::win_opendirectory, XML_PLAIN, 0, 0, win_opendirectory, nullptr, nullptr},
    {Kw::win_update_viz_status, XML_PLAIN, 0, 0, win_update_viz_status, nullptr, nullptr},
    {Kw::sim_read_task, XML_PLAIN, 0, 0, sim_read_task, nullptr, nullptr},
    {Kw::read_suction_group, XML_PLAIN, 0, 0, read_suction_group, nullptr, nullptr},
    {Kw::set_suction_group, XML_PLAIN, 0, 0, set_suction_group, nullptr, nullptr},
    {Kw::read_condenser, XML_PLAIN, 0, 0, read_condenser, nullptr, nullptr},
    {Kw::set_condenser, XML_PLAIN, 0, 0, set_condenser, nullptr, nullptr},
    {Kw::read_circuit, XML_PLAIN, 0, 0, read_circuit, nullptr, nullptr},
    {Kw::set_circuit, XML_PLAIN, 0, 0, set_circuit, nullptr, nullptr},
    {Kw::clear_bdcmd, XML_PLAIN, 0, 0, clear_bdcmd, nullptr, nullptr},
    {Kw::view_bdoutput, XML_PLAIN, 0, 0, view_bdoutput, nullptr, nullptr},
    {Kw::bd_commands, XML_PLAIN, 0, 0, bd_commands, nullptr, nullptr},
};

// Binary search over the closed index range lo to hi; answers null when no row carries the id.
// With 153 rows the first probe is index 76. If the id there is too large, the range shrinks to 0
// to 75 and the next probe is 37, so at most eight probes are needed.
const Xml_action_row* find_action(int id) {
  int lo = 0, hi = static_cast<int>(sizeof action_rows / sizeof action_rows[0]) - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (action_rows[mid].id == id) return &action_rows[mid];
    // The probed row is left out of the remaining range on both sides, so the range shrinks at
    // each pass and the loop ends even for an absent id.
    if (action_rows[mid].id < id) lo = mid + 1;
    else hi = mid - 1;
  }
  // Reached when lo has passed hi. The caller treats this null as a failed action, not as an error
  // with a code.
  return nullptr;
}

void clear_list_context() {
  Xml_list_context[0] = Xml_list_context[1] = Xml_list_context[2] = 0;
}
}  // namespace

// Derived from the table itself, so it follows when rows are added or removed. Valid positions for
// Xml_action_keyword run from 0 to this count minus 1.
int Xml_action_count() { return static_cast<int>(sizeof action_rows / sizeof action_rows[0]); }
// Takes a position in the table, not a keyword id, and does no range check: i must be at least 0
// and below Xml_action_count().
int Xml_action_keyword(int i) { return action_rows[i].id; }

// Runs one request and returns the handler's result, or 0 when no handler was called. Xml_status
// tells some of those cases apart: 11 when the root yields no action id, 3 for actions marked
// XML_ERR3. For XML_ERR10 rows and ids without a row the dispatcher sets no code.
int Xml_dispatch(Xml_node* root, Xml_slots* slots, Xml_raw_reply_rec* raw) {
  // Must come before anything that may set a code, since otherwise the status of the previous
  // request would be reported for this one.
  Xml_status = 0;
  Xml_user_request_start();
  // raw may be null. When given, it is emptied before the action is even identified, so a failed
  // request or a handler that does not use it leaves no pointer or sizes from an earlier reply.
  if (raw) *raw = Xml_raw_reply_rec{nullptr, 0, 0};
  int id = Xml_action_id(root);
  // Negative means no usable action id. This return comes before the context, the point request
  // and the flag are touched, so they stay as they were and need no cleanup.
  if (id < 0) {
    Xml_status = 11;
    return 0;
  }
  // Cleared here as well as after the call, so the handler starts from zeros even if other code
  // has changed the context between requests.
  clear_list_context();
  Xml_net_point_request = 0;
  // Stays 1 for the span of the lookup and the handler call. Both outcomes of the lookup run on to
  // the reset below, so a new early return after this line would have to clear the flag itself.
  Xml_request_flag = 1;
  // The default that an id without a row falls through with.
  int result = 0;
  const Xml_action_row* row = find_action(id);
  if (row) {
    // The modes are stored before the switch so that the handler already sees them. For
    // write_value this gives mode 5 and secondary mode 3.
    if (row->mode) {
      Xml_request_mode = row->mode;
      Xml_request_mode2 = row->mode2;
    }
    switch (row->kind) {
      case XML_PLAIN: result = row->plain(root, slots); break;
      // Passes the id from the request, which equals row->id because find_action matches exactly.
      case XML_WITH_ID: result = row->with_id(root, slots, id); break;
      // raw is handed on as the caller gave it, null included. It is the only kind whose handler
      // receives the record.
      case XML_WITH_RAW: result = row->with_raw(root, slots, raw); break;
      case XML_ERR3:
        // Set by the dispatcher itself, since these rows have no handler that could report a code.
        Xml_status = 3;
        result = 0;
        break;
      case XML_ERR10: result = 0; break;
    }
  }
  // A keyword that names no action fails without a code.
  clear_list_context();
  // Cleared only once the handler has returned, after the list context. Xml_status, the request
  // modes and the raw record are left in place, so the caller can still read them with the result.
  Xml_request_flag = 0;
  return result;
}
