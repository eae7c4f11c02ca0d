// Stand-ins for the command handlers that are not built yet. Each fails without an error code, so
// the request is answered with error 10, as for an action word without a handler. Whoever builds
// a handler deletes its line here.
#include "xml/XML.h"

int alarm_detail_group(Xml_node*, Xml_slots*) { return 0; }
int bd_commands(Xml_node*, Xml_slots*) { return 0; }
int check_db_upload_status(Xml_node*, Xml_slots*) { return 0; }
int check_update_status(Xml_node*, Xml_slots*) { return 0; }
int clear_alarms(Xml_node*, Xml_slots*) { return 0; }
int clear_bdcmd(Xml_node*, Xml_slots*) { return 0; }
int clear_prof_stats(Xml_node*, Xml_slots*) { return 0; }
int delete_files(Xml_node*, Xml_slots*) { return 0; }
int force_reset(Xml_node*, Xml_slots*) { return 0; }
int get_users(Xml_node*, Xml_slots*) { return 0; }
int getauth(Xml_node*, Xml_slots*) { return 0; }
int load_database(Xml_node*, Xml_slots*) { return 0; }
int read_alarm_relays(Xml_node*, Xml_slots*) { return 0; }
int read_circuit(Xml_node*, Xml_slots*) { return 0; }
int read_condenser(Xml_node*, Xml_slots*) { return 0; }
int read_cs_device_value(Xml_node*, Xml_slots*) { return 0; }
int read_database_parms(Xml_node*, Xml_slots*) { return 0; }
int read_date_time(Xml_node*, Xml_slots*) { return 0; }
int read_device(Xml_node*, Xml_slots*) { return 0; }
int read_device_alarms(Xml_node*, Xml_slots*) { return 0; }
int read_device_group(Xml_node*, Xml_slots*) { return 0; }
int read_device_history_cfg(Xml_node*, Xml_slots*) { return 0; }
int read_device_params(Xml_node*, Xml_slots*) { return 0; }
int read_device_schedules(Xml_node*, Xml_slots*) { return 0; }
int read_device_summary(Xml_node*, Xml_slots*) { return 0; }
int read_device_type_evap(Xml_node*, Xml_slots*) { return 0; }
int read_device_value(Xml_node*, Xml_slots*) { return 0; }
int read_devices(Xml_node*, Xml_slots*) { return 0; }
int read_directory(Xml_node*, Xml_slots*) { return 0; }
int read_dyn_list_info(Xml_node*, Xml_slots*) { return 0; }
int read_generic(Xml_node*, Xml_slots*) { return 0; }
int read_generic_alarms(Xml_node*, Xml_slots*) { return 0; }
int read_history(Xml_node*, Xml_slots*) { return 0; }
int read_history_cfg(Xml_node*, Xml_slots*) { return 0; }
int read_holidays(Xml_node*, Xml_slots*) { return 0; }
int read_hvac(Xml_node*, Xml_slots*) { return 0; }
int read_hvac_service(Xml_node*, Xml_slots*) { return 0; }
int read_hvac_unit(Xml_node*, Xml_slots*) { return 0; }
int read_hvacs(Xml_node*, Xml_slots*) { return 0; }
int read_info(Xml_node*, Xml_slots*) { return 0; }
int read_input(Xml_node*, Xml_slots*, int) { return 0; }
int read_inputs(Xml_node*, Xml_slots*, int) { return 0; }
int read_lighting(Xml_node*, Xml_slots*) { return 0; }
int read_lighting_zone(Xml_node*, Xml_slots*) { return 0; }
int read_list(Xml_node*, Xml_slots*) { return 0; }
int read_menu_groups(Xml_node*, Xml_slots*) { return 0; }
int read_meter(Xml_node*, Xml_slots*) { return 0; }
int read_meters(Xml_node*, Xml_slots*) { return 0; }
int read_misc(Xml_node*, Xml_slots*) { return 0; }
int read_monitor(Xml_node*, Xml_slots*) { return 0; }
int read_monitor_detail(Xml_node*, Xml_slots*) { return 0; }
int read_monitor_history_cfg(Xml_node*, Xml_slots*) { return 0; }
int read_monitor_summary(Xml_node*, Xml_slots*) { return 0; }
int read_others(Xml_node*, Xml_slots*) { return 0; }
int read_parm_info(Xml_node*, Xml_slots*) { return 0; }
int read_parm_versions(Xml_node*, Xml_slots*) { return 0; }
int read_phrase_list(Xml_node*, Xml_slots*) { return 0; }
int read_points_oi(Xml_node*, Xml_slots*) { return 0; }
int read_points_ro(Xml_node*, Xml_slots*) { return 0; }
int read_points_si(Xml_node*, Xml_slots*) { return 0; }
int read_points_vo(Xml_node*, Xml_slots*) { return 0; }
int read_query_data(Xml_node*, Xml_slots*, Xml_raw_reply_rec*) { return 0; }
int read_query_status(Xml_node*, Xml_slots*) { return 0; }
int read_report(Xml_node*, Xml_slots*) { return 0; }
int read_schedule(Xml_node*, Xml_slots*) { return 0; }
int read_shed_level(Xml_node*, Xml_slots*) { return 0; }
int read_shed_meter(Xml_node*, Xml_slots*) { return 0; }
int read_software(Xml_node*, Xml_slots*) { return 0; }
int read_status(Xml_node*, Xml_slots*) { return 0; }
int read_store_schedule(Xml_node*, Xml_slots*) { return 0; }
int read_suction_group(Xml_node*, Xml_slots*) { return 0; }
int read_sys_notes(Xml_node*, Xml_slots*) { return 0; }
int read_system_status(Xml_node*, Xml_slots*) { return 0; }
int read_table(Xml_node*, Xml_slots*) { return 0; }
int read_units(Xml_node*, Xml_slots*) { return 0; }
int read_viz_file(Xml_node*, Xml_slots*) { return 0; }
int read_viz_value(Xml_node*, Xml_slots*) { return 0; }
int rename_file(Xml_node*, Xml_slots*) { return 0; }
int save_database(Xml_node*, Xml_slots*) { return 0; }
int schedule_detail(Xml_node*, Xml_slots*) { return 0; }
int schedule_summary(Xml_node*, Xml_slots*) { return 0; }
int set_circuit(Xml_node*, Xml_slots*) { return 0; }
int set_condenser(Xml_node*, Xml_slots*) { return 0; }
int set_defrost(Xml_node*, Xml_slots*, int) { return 0; }
int set_dialogbox(Xml_node*, Xml_slots*) { return 0; }
int set_din_lang(Xml_node*, Xml_slots*) { return 0; }
int set_hvac_service(Xml_node*, Xml_slots*) { return 0; }
int set_inhibit(Xml_node*, Xml_slots*) { return 0; }
int set_load_shed(Xml_node*, Xml_slots*) { return 0; }
int set_monitor_point(Xml_node*, Xml_slots*) { return 0; }
int set_offset(Xml_node*, Xml_slots*) { return 0; }
int set_shed_level(Xml_node*, Xml_slots*) { return 0; }
int set_shed_meter(Xml_node*, Xml_slots*) { return 0; }
int set_store_time(Xml_node*, Xml_slots*) { return 0; }
int set_suction_group(Xml_node*, Xml_slots*) { return 0; }
int set_zone_override(Xml_node*, Xml_slots*) { return 0; }
int sim_enable_task(Xml_node*, Xml_slots*) { return 0; }
int sim_read_task(Xml_node*, Xml_slots*) { return 0; }
int sim_write_misc_value(Xml_node*, Xml_slots*) { return 0; }
int start_history_query(Xml_node*, Xml_slots*) { return 0; }
int update_code(Xml_node*, Xml_slots*) { return 0; }
int view_bdoutput(Xml_node*, Xml_slots*) { return 0; }
int win_loaddatabase(Xml_node*, Xml_slots*) { return 0; }
int win_opendirectory(Xml_node*, Xml_slots*) { return 0; }
int win_savedatabase(Xml_node*, Xml_slots*) { return 0; }
int win_update_viz_status(Xml_node*, Xml_slots*) { return 0; }
int write_alarm_ack(Xml_node*, Xml_slots*) { return 0; }
int write_digi_op(Xml_node*, Xml_slots*) { return 0; }
int write_history(Xml_node*, Xml_slots*) { return 0; }
int write_holiday_sch(Xml_node*, Xml_slots*) { return 0; }
int write_language(Xml_node*, Xml_slots*) { return 0; }
int write_lighting_zone(Xml_node*, Xml_slots*) { return 0; }
int write_list(Xml_node*, Xml_slots*) { return 0; }
int write_schedule_times(Xml_node*, Xml_slots*) { return 0; }
int write_store_schedule(Xml_node*, Xml_slots*) { return 0; }
int write_sys_notes(Xml_node*, Xml_slots*) { return 0; }
int write_unit(Xml_node*, Xml_slots*) { return 0; }

// Site visualisation state (reset once when the web server starts) and the configuration-screen
// request state (cleared when the work areas are set up).
void Viz_state_init() {}
void Xml_clear_screen_state() {}
