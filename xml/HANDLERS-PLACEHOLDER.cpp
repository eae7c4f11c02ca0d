// Stand-ins for the command handlers that are not built yet. Each fails without an error code, so
// the request is answered with error 10, as for an action word without a handler. Whoever builds
// a handler deletes its line here.
#include "xml/XML.h"

int alarm_detail_group(Xml_node*, Xml_slots*) { return 0; }
int clear_alarms(Xml_node*, Xml_slots*) { return 0; }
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
int read_schedule(Xml_node*, Xml_slots*) { return 0; }
int read_status(Xml_node*, Xml_slots*) { return 0; }
int read_store_schedule(Xml_node*, Xml_slots*) { return 0; }
int read_suction_group(Xml_node*, Xml_slots*) { return 0; }
int read_system_status(Xml_node*, Xml_slots*) { return 0; }
int read_table(Xml_node*, Xml_slots*) { return 0; }
int read_units(Xml_node*, Xml_slots*) { return 0; }
int schedule_detail(Xml_node*, Xml_slots*) { return 0; }
int schedule_summary(Xml_node*, Xml_slots*) { return 0; }
int set_condenser(Xml_node*, Xml_slots*) { return 0; }
int set_defrost(Xml_node*, Xml_slots*, int) { return 0; }
int set_dialogbox(Xml_node*, Xml_slots*) { return 0; }
int set_monitor_point(Xml_node*, Xml_slots*) { return 0; }
int set_offset(Xml_node*, Xml_slots*) { return 0; }
int start_history_query(Xml_node*, Xml_slots*) { return 0; }
int write_alarm_ack(Xml_node*, Xml_slots*) { return 0; }
int write_lighting_zone(Xml_node*, Xml_slots*) { return 0; }
int write_list(Xml_node*, Xml_slots*) { return 0; }
