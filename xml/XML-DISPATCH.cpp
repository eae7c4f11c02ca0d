// The action dispatcher: looks up the request's action word and calls its handler with the request
// root and the attribute slots, setting the request state around the call.
#include <cstring>

#include "xml/XML.h"

int Xml_status = 0;
Xml_root* Xml_reply_root = nullptr;
Xml_raw_reply_rec Xml_raw_reply = {nullptr, 0, 0};
int Xml_request_mode = 0;
int Xml_request_mode2 = 0;
int Xml_list_context[3] = {0, 0, 0};
uint8_t Xml_net_point_request = 0;

namespace {
enum Xml_action_kind : uint8_t {
  XML_PLAIN,     // handler(root, slots)
  XML_WITH_ID,   // handler(root, slots, action keyword id)
  XML_WITH_RAW,  // handler(root, slots, raw reply record)
  XML_ERR3,      // no handler in this build: error 3
  XML_ERR10,     // no handler: fails without a code (error 10)
};

// One row per action keyword, in id order: keyword id, kind, the system tree's request mode and
// secondary mode to set before the handler (0 0: leave them as they are), and the handler.
struct Xml_action_row {
  int16_t id;
  Xml_action_kind kind;
  uint8_t mode;
  uint8_t mode2;
  Xml_handler plain;
  Xml_handler_id with_id;
  Xml_handler_raw with_raw;
};

constexpr Xml_action_row action_rows[] = {
    {80 , XML_PLAIN, 0, 0, getauth, nullptr, nullptr},  // getauth
    {87 , XML_PLAIN, 0, 0, read_system_status, nullptr, nullptr},  // read_system_status
    {147, XML_PLAIN, 0, 0, alarm_detail, nullptr, nullptr},  // alarm_detail
    {149, XML_PLAIN, 0, 0, alarm_summary, nullptr, nullptr},  // alarm_summary
    {153, XML_PLAIN, 0, 0, read_val, nullptr, nullptr},  // read_val
    {154, XML_PLAIN, 0, 0, read_device, nullptr, nullptr},  // read_device
    {155, XML_PLAIN, 0, 0, read_devices, nullptr, nullptr},  // read_devices
    {156, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},  // read_input
    {157, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},  // read_inputs
    {158, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},  // read_relay
    {159, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},  // read_relays
    {160, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},  // read_sensor
    {161, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},  // read_sensors
    {162, XML_PLAIN, 0, 0, read_device_summary, nullptr, nullptr},  // read_device_summary
    {163, XML_WITH_ID, 0, 0, nullptr, read_input, nullptr},  // read_var_out
    {164, XML_WITH_ID, 0, 0, nullptr, read_inputs, nullptr},  // read_var_outs
    {165, XML_PLAIN, 0, 0, read_units, nullptr, nullptr},  // read_units
    {167, XML_PLAIN, 0, 0, schedule_detail, nullptr, nullptr},  // schedule_detail
    {168, XML_PLAIN, 0, 0, schedule_summary, nullptr, nullptr},  // schedule_summary
    {169, XML_PLAIN, 0, 0, read_holidays, nullptr, nullptr},  // read_holidays
    {170, XML_PLAIN, 0, 0, read_generic_alarms, nullptr, nullptr},  // read_generic_alarms
    {171, XML_PLAIN, 0, 0, read_device_alarms, nullptr, nullptr},  // read_device_alarms
    {172, XML_PLAIN, 0, 0, read_history, nullptr, nullptr},  // read_history
    {173, XML_PLAIN, 0, 0, read_history_cfg, nullptr, nullptr},  // read_history_cfg
    {174, XML_PLAIN, 0, 0, read_device_history_cfg, nullptr, nullptr},  // read_device_history_cfg
    {175, XML_PLAIN, 0, 0, read_device_schedules, nullptr, nullptr},  // read_device_schedules
    {176, XML_PLAIN, 0, 0, read_sys_notes, nullptr, nullptr},  // read_sys_notes
    {177, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},  // set_defrost
    {178, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},  // set_light
    {179, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},  // set_main_switch
    {180, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},  // set_cleaning
    {181, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},  // set_shutdown
    {182, XML_WITH_ID, 0, 0, nullptr, set_defrost, nullptr},  // set_night_setback
    {183, XML_PLAIN, 0, 0, read_device_params, nullptr, nullptr},  // read_device_params
    {184, XML_PLAIN, 0, 0, read_device_value, nullptr, nullptr},  // read_device_value
    {185, XML_PLAIN, 0, 0, read_device_group, nullptr, nullptr},  // read_device_group
    {186, XML_PLAIN, 0, 0, alarm_detail_group, nullptr, nullptr},  // alarm_detail_group
    {187, XML_PLAIN, 0, 0, read_monitor, nullptr, nullptr},  // read_monitor
    {188, XML_PLAIN, 0, 0, start_history_query, nullptr, nullptr},  // start_history_query
    {189, XML_PLAIN, 0, 0, read_query_status, nullptr, nullptr},  // read_query_status
    {190, XML_WITH_RAW, 0, 0, nullptr, nullptr, read_query_data},  // read_query_data
    {191, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},  // abort_query
    {192, XML_PLAIN, 0, 0, read_viz_value, nullptr, nullptr},  // read_viz_value
    {193, XML_PLAIN, 0, 0, read_directory, nullptr, nullptr},  // read_directory
    {194, XML_PLAIN, 0, 0, check_update_status, nullptr, nullptr},  // check_update_status
    {195, XML_PLAIN, 0, 0, read_software, nullptr, nullptr},  // read_software
    {196, XML_PLAIN, 0, 0, get_users, nullptr, nullptr},  // get_users
    {198, XML_PLAIN, 0, 0, read_date_time, nullptr, nullptr},  // read_date_time
    {199, XML_PLAIN, 0, 0, read_parm_versions, nullptr, nullptr},  // read_parm_versions
    {200, XML_PLAIN, 0, 0, read_parm_info, nullptr, nullptr},  // read_parm_info
    {202, XML_PLAIN, 0, 0, read_dyn_list_info, nullptr, nullptr},  // read_dyn_list_info
    {203, XML_PLAIN, 0, 0, check_db_upload_status, nullptr, nullptr},  // check_db_upload_status
    {204, XML_PLAIN, 0, 0, read_webversion, nullptr, nullptr},  // read_webversion
    {205, XML_PLAIN, 0, 0, clear_alarms, nullptr, nullptr},  // clear_alarms
    {206, XML_PLAIN, 0, 0, read_report, nullptr, nullptr},  // read_report
    {207, XML_PLAIN, 0, 0, read_generic, nullptr, nullptr},  // read_generic
    {208, XML_PLAIN, 0, 0, read_menu_groups, nullptr, nullptr},  // read_menu_groups
    {209, XML_PLAIN, 0, 0, read_alarm_relays, nullptr, nullptr},  // read_alarm_relays
    {210, XML_PLAIN, 0, 0, read_meters, nullptr, nullptr},  // read_meters
    {211, XML_PLAIN, 0, 0, read_monitor_summary, nullptr, nullptr},  // read_monitor_summary
    {212, XML_PLAIN, 0, 0, read_monitor_detail, nullptr, nullptr},  // read_monitor_detail
    {213, XML_PLAIN, 0, 0, write_schedule_times, nullptr, nullptr},  // write_schedule_times
    {214, XML_PLAIN, 0, 0, write_holiday_sch, nullptr, nullptr},  // write_holiday_sch
    {216, XML_PLAIN, 0, 0, read_monitor_history_cfg, nullptr, nullptr},  // read_monitor_history_cfg
    {217, XML_PLAIN, 0, 0, read_viz_file, nullptr, nullptr},  // read_viz_file
    {218, XML_PLAIN, 0, 0, read_store_schedule, nullptr, nullptr},  // read_store_schedule
    {219, XML_PLAIN, 0, 0, write_store_schedule, nullptr, nullptr},  // write_store_schedule
    {220, XML_PLAIN, 0, 0, read_hvac_unit, nullptr, nullptr},  // read_hvac_unit
    {221, XML_PLAIN, 0, 0, read_lighting_zone, nullptr, nullptr},  // read_lighting_zone
    {222, XML_PLAIN, 0, 0, set_zone_override, nullptr, nullptr},  // set_zone_override
    {223, XML_PLAIN, 0, 0, set_store_time, nullptr, nullptr},  // set_store_time
    {224, XML_PLAIN, 0, 0, write_digi_op, nullptr, nullptr},  // write_digi_op
    {225, XML_PLAIN, 0, 0, write_val, nullptr, nullptr},  // write_val
    {226, XML_PLAIN, 0, 0, write_alarm_ack, nullptr, nullptr},  // write_alarm_ack
    {227, XML_PLAIN, 0, 0, write_sys_notes, nullptr, nullptr},  // write_sys_notes
    {231, XML_PLAIN, 0, 0, clear_alarms, nullptr, nullptr},  // write_alarm_clear
    {232, XML_PLAIN, 0, 0, write_hvac_unit, nullptr, nullptr},  // write_hvac_unit
    {234, XML_PLAIN, 0, 0, write_hvac_setback, nullptr, nullptr},  // write_hvac_setback
    {235, XML_PLAIN, 0, 0, write_lighting_zone, nullptr, nullptr},  // write_lighting_zone
    {236, XML_PLAIN, 0, 0, write_unit, nullptr, nullptr},  // write_unit
    {237, XML_PLAIN, 0, 0, set_offset, nullptr, nullptr},  // set_offset
    {238, XML_PLAIN, 0, 0, read_meter, nullptr, nullptr},  // read_meter
    {239, XML_PLAIN, 0, 0, set_din_lang, nullptr, nullptr},  // set_din_lang
    {240, XML_PLAIN, 0, 0, update_code, nullptr, nullptr},  // update_code
    {241, XML_PLAIN, 0, 0, save_database, nullptr, nullptr},  // save_database
    {242, XML_PLAIN, 0, 0, load_database, nullptr, nullptr},  // load_database
    {243, XML_PLAIN, 0, 0, force_reset, nullptr, nullptr},  // force_reset
    {245, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},  // delete_edf_files
    {246, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},  // copy_edf_files
    {247, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},  // read_edf_copy_status
    {248, XML_PLAIN, 0, 0, clear_prof_stats, nullptr, nullptr},  // clear_prof_stats
    {250, XML_PLAIN, 0, 0, set_inhibit, nullptr, nullptr},  // set_inhibit
    {251, XML_PLAIN, 2, 2, read_system, nullptr, nullptr},  // read_system
    {252, XML_PLAIN, 3, 3, read_branch, nullptr, nullptr},  // read_branch
    {253, XML_PLAIN, 4, 3, read_value, nullptr, nullptr},  // read_value
    {254, XML_PLAIN, 5, 3, write_value, nullptr, nullptr},  // write_value
    {255, XML_PLAIN, 6, 2, read_phrase_list, nullptr, nullptr},  // read_phrase_list
    {309, XML_PLAIN, 0, 0, read_shed_level, nullptr, nullptr},  // read_shed_level
    {310, XML_PLAIN, 5, 3, set_shed_level, nullptr, nullptr},  // set_shed_level
    {311, XML_PLAIN, 0, 0, read_shed_meter, nullptr, nullptr},  // read_shed_meter
    {312, XML_PLAIN, 5, 3, set_shed_meter, nullptr, nullptr},  // set_shed_meter
    {313, XML_PLAIN, 5, 3, set_load_shed, nullptr, nullptr},  // set_load_shed
    {320, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},  // get_list
    {335, XML_PLAIN, 0, 0, set_monitor_point, nullptr, nullptr},  // set_monitor_point
    {336, XML_PLAIN, 0, 0, read_list, nullptr, nullptr},  // read_list
    {347, XML_PLAIN, 0, 0, read_info, nullptr, nullptr},  // read_info
    {352, XML_PLAIN, 0, 0, write_list, nullptr, nullptr},  // write_list
    {368, XML_PLAIN, 0, 0, read_status, nullptr, nullptr},  // read_status
    {370, XML_PLAIN, 0, 0, read_cs_device_value, nullptr, nullptr},  // read_cs_device_value
    {372, XML_PLAIN, 0, 0, write_language, nullptr, nullptr},  // write_language
    {373, XML_PLAIN, 0, 0, write_history, nullptr, nullptr},  // write_history
    {374, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},  // read_ffs_files
    {375, XML_ERR10, 0, 0, nullptr, nullptr, nullptr},  // delete_ffs_files
    {376, XML_PLAIN, 0, 0, set_dialogbox, nullptr, nullptr},  // set_dialogbox
    {377, XML_PLAIN, 0, 0, read_ftp_status, nullptr, nullptr},  // read_ftp_status
    {384, XML_PLAIN, 0, 0, read_table, nullptr, nullptr},  // read_table
    {397, XML_PLAIN, 0, 0, read_hvac_service, nullptr, nullptr},  // read_hvac_service
    {398, XML_PLAIN, 0, 0, read_hvacs, nullptr, nullptr},  // read_hvacs
    {399, XML_PLAIN, 0, 0, set_hvac_service, nullptr, nullptr},  // set_hvac_service
    {400, XML_ERR3, 0, 0, nullptr, nullptr, nullptr},  // read_refrigeration
    {401, XML_PLAIN, 0, 0, read_hvac, nullptr, nullptr},  // read_hvac
    {402, XML_PLAIN, 0, 0, read_lighting, nullptr, nullptr},  // read_lighting
    {403, XML_PLAIN, 0, 0, read_misc, nullptr, nullptr},  // read_misc
    {404, XML_PLAIN, 0, 0, read_schedule, nullptr, nullptr},  // read_schedule
    {405, XML_PLAIN, 0, 0, read_others, nullptr, nullptr},  // read_others
    {406, XML_PLAIN, 0, 0, read_points_oi, nullptr, nullptr},  // read_points_oi
    {407, XML_PLAIN, 0, 0, read_points_ro, nullptr, nullptr},  // read_points_ro
    {408, XML_PLAIN, 0, 0, read_points_si, nullptr, nullptr},  // read_points_si
    {409, XML_PLAIN, 0, 0, read_points_vo, nullptr, nullptr},  // read_points_vo
    {410, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},  // read_device_type_evap
    {411, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},  // read_device_type_rack
    {412, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},  // read_device_type_hvac
    {413, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},  // read_device_type_meter
    {414, XML_PLAIN, 0, 0, read_device_type_evap, nullptr, nullptr},  // read_device_type_drive
    {420, XML_PLAIN, 0, 0, rename_file, nullptr, nullptr},  // rename_file
    {421, XML_PLAIN, 0, 0, delete_files, nullptr, nullptr},  // delete_files
    {422, XML_PLAIN, 0, 0, read_database_parms, nullptr, nullptr},  // read_database_parms
    {432, XML_PLAIN, 0, 0, sim_write_misc_value, nullptr, nullptr},  // sim_write_misc_value
    {433, XML_PLAIN, 0, 0, sim_enable_task, nullptr, nullptr},  // sim_enable_task
    {434, XML_PLAIN, 0, 0, win_savedatabase, nullptr, nullptr},  // win_savedatabase
    {435, XML_PLAIN, 0, 0, win_loaddatabase, nullptr, nullptr},  // win_loaddatabase
    {437, XML_PLAIN, 0, 0, win_opendirectory, nullptr, nullptr},  // win_opendirectory
    {438, XML_PLAIN, 0, 0, win_update_viz_status, nullptr, nullptr},  // win_update_viz_status
    {439, XML_PLAIN, 0, 0, sim_read_task, nullptr, nullptr},  // sim_read_task
    {480, XML_PLAIN, 0, 0, read_suction_group, nullptr, nullptr},  // read_suction_group
    {481, XML_PLAIN, 0, 0, set_suction_group, nullptr, nullptr},  // set_suction_group
    {482, XML_PLAIN, 0, 0, read_condenser, nullptr, nullptr},  // read_condenser
    {483, XML_PLAIN, 0, 0, set_condenser, nullptr, nullptr},  // set_condenser
    {484, XML_PLAIN, 0, 0, read_circuit, nullptr, nullptr},  // read_circuit
    {485, XML_PLAIN, 0, 0, set_circuit, nullptr, nullptr},  // set_circuit
    {496, XML_PLAIN, 0, 0, clear_bdcmd, nullptr, nullptr},  // clear_bdcmd
    {497, XML_PLAIN, 0, 0, view_bdoutput, nullptr, nullptr},  // view_bdoutput
    {498, XML_PLAIN, 0, 0, bd_commands, nullptr, nullptr},  // bd_commands
};

const Xml_action_row* find_action(int id) {
  int lo = 0, hi = static_cast<int>(sizeof action_rows / sizeof action_rows[0]) - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (action_rows[mid].id == id) return &action_rows[mid];
    if (action_rows[mid].id < id) lo = mid + 1;
    else hi = mid - 1;
  }
  return nullptr;
}

void clear_list_context() {
  Xml_list_context[0] = Xml_list_context[1] = Xml_list_context[2] = 0;
}
}  // namespace

int Xml_action_count() { return static_cast<int>(sizeof action_rows / sizeof action_rows[0]); }
int Xml_action_keyword(int i) { return action_rows[i].id; }

int Xml_dispatch(Xml_node* root, Xml_slots* slots, Xml_raw_reply_rec* raw) {
  Xml_status = 0;
  Xml_user_request_start();
  if (raw) *raw = Xml_raw_reply_rec{nullptr, 0, 0};
  int id = Xml_action_id(root);
  if (id < 0) {
    Xml_status = 11;
    return 0;
  }
  clear_list_context();
  Xml_net_point_request = 0;
  Xml_request_flag = 1;
  int result = 0;
  const Xml_action_row* row = find_action(id);
  if (row) {
    if (row->mode) {
      Xml_request_mode = row->mode;
      Xml_request_mode2 = row->mode2;
    }
    switch (row->kind) {
      case XML_PLAIN: result = row->plain(root, slots); break;
      case XML_WITH_ID: result = row->with_id(root, slots, id); break;
      case XML_WITH_RAW: result = row->with_raw(root, slots, raw); break;
      case XML_ERR3:
        Xml_status = 3;
        result = 0;
        break;
      case XML_ERR10: result = 0; break;
    }
  }
  // A keyword that names no action fails without a code.
  clear_list_context();
  Xml_request_flag = 0;
  return result;
}
