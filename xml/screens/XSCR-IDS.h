// Ids of the groups and tables of the configuration-screen catalogue (xml/screens/XSCR-CATALOGUE.cpp)
// and the services the screen files share inside the XML module. Ids are positions in Scr_groups
// and Scr_tables; they are never handed to clients (handles are, see xml/XSCR.h).
#pragma once
#include <cstdint>

#include "xml/XSCR.h"

// ---- Groups -------------------------------------------------------------------------------------------
enum Scr_group_id : uint16_t {
  G_NONE = 0,
  // Roots, found by the keyword of table_name.
  G_EVAP, G_EVAP_GENERIC, G_ALARMS, G_ALARM_ROUTE, G_CONFIGURE, G_FILEMANAGEMENT, G_MESSAGES,
  G_ALARM_STATUS, G_CALTABLE,
  // The configure tree.
  G_SYSTEM, G_CFG_ALARMS, G_IO_COMM, G_CONTROL, G_REFRIG, G_CFG_SUCTION, G_CFG_COMPRESSORS,
  G_CFG_CONDENSER, G_CFG_CIRCUITS, G_CFG_RECEIVER, G_CFG_HEAT_RECLAIM, G_ADDRESSES, G_MISC, G_ENERGY,
  G_LEAK, G_LIGHT, G_HVAC, G_NETWORK_NODES, G_POINTS, G_SCAN_STATUS, G_HISTORY, G_HISTORY_OTHER,
  // Object groups reached by address.
  G_SUCTION_GROUP, G_CONDENSER, G_CONDENSER_EVAP, G_CONDENSER_WATER, G_MISC_RELAY, G_MISC_SENSOR,
  G_MISC_INPUT, G_MISC_VO, G_RAIL, G_LEAK_DETECTOR, G_LEAK_DETECTOR_ZONED, G_HVAC_UNIT, G_LIGHT_ZONE,
  G_METER, G_PACK, G_PACK_DEVICE, G_DRIVE, G_DRIVE_DEVICE, G_HVAC_NET, G_HVAC_NET_DEVICE, G_CASE_CTRL,
  G_LEAK_DEVICE,
  // Single-tab groups and the history selection.
  G_AUDIT_TRAIL, G_INFO, G_SCHEDULES, G_CONTROLLERS, G_CALC_SCHEDULE, G_CALC_LOGIC, G_CALC_RESULT,
  G_CALC_SETTINGS, G_POINT_INPUT, G_POINT_RELAY, G_POINT_SENSOR, G_POINT_VO, G_SUCTION_SINGLE,
  G_VQCM_BOARD, G_VQCM_BOARD_2, G_SNMP_TQC, G_HIST_SELECT, G_HIST_SELECT_OTHER,
  // The second network-nodes group, with its own points and scan-status groups.
  G_NETWORK_NODES_2, G_POINTS_2, G_SCAN_STATUS_2,
  G_COUNT
};

// ---- Tables -------------------------------------------------------------------------------------------
enum Scr_table_id : uint16_t {
  T_NONE = 0,
  // Roots.
  T_EVAP_STATUS, T_EVAP_SETTINGS, T_EVAP_SERVICE, T_EVAPGEN_STATUS, T_EVAPGEN_SETTINGS, T_EVAPGEN_MANUAL,
  T_EVAPGEN_ALARMS, T_ALARMS_ACTIVE, T_ALARMS_ACKED, T_ALARMS_CLEARED, T_ALARMS_STATUS, T_ALARM_SERVICE,
  T_ALARMS_INFO, T_ALARM_ROUTING, T_TIME, T_COMM, T_INTERNET_FILES, T_DEVICE_FILES, T_DEVICE_MANAGEMENT,
  T_INTERNET, T_MESSAGES, T_CONTACTS, T_SECRET, T_CALCULATION,
  // The configure tree.
  T_SYSTEM, T_CONNECTIONS, T_ROUTING_LIST, T_CFG_ALARM_RELAYS, T_ALARM_SYSTEM, T_COMM_CONTROLLERS,
  T_COMM_VQCM, T_COMM_CALCS, T_COMM_OTHER, T_CONTROL, T_REFR_SCHEDULES, T_CFG_SUCTION, T_SUCTION_ALARMS,
  T_COMPRESSOR, T_COMPRESSOR_ALARMS, T_COND_SETTINGS, T_COND_ALARMS, T_CIRCUIT_CONFIG, T_CIRCUIT_SETUP,
  T_CIRCUIT_ALARMS, T_CIRCUIT_COPY, T_RECEIVER, T_RECEIVER_ALARMS, T_HEAT_RECLAIM, T_HEAT_RECLAIM_ALARMS,
  T_ADDR_CONTROLLERS, T_ADDR_RELAYS, T_ADDR_SENSORS, T_ADDR_INPUTS, T_ADDR_VOS, T_MISC_RELAYS,
  T_MISC_SENSORS, T_MISC_INPUTS, T_MISC_VOS, T_CONV_FACTORS, T_CALCULATIONS, T_MISC_ALARMS, T_ENERGY_TYPE,
  T_ENERGY_SETUP, T_DEMAND_LIMIT, T_ENERGY_ALARMS, T_ENERGY_COPY, T_UPLOAD, T_DOWNLOAD, T_ENERGY_IMPORT,
  T_LEAK_TYPE, T_LEAK_SETUP, T_LEAK_ALARMS, T_LIGHTING, T_LIGHT_ALARMS, T_HVAC_CONFIG, T_HVAC_FAN,
  T_HVAC_COOLING, T_HVAC_HEATING, T_HVAC_OTHER, T_HVAC_ALARMS, T_HVAC_COPY, T_NODE_OVERVIEW,
  T_POINTS_RELAYS, T_POINTS_SENSORS, T_POINTS_INPUTS, T_POINTS_VOS, T_SCAN_ALL, T_SCAN_CONTROLLERS,
  T_SCAN_IO_BOARDS, T_SCAN_OTHER, T_SCAN_SNMP, T_SCAN_SNMP_DETAILS, T_CONFIG_STATUS, T_DUPLICATES,
  T_HISTORY_SETUP, T_HIST_CONTROLLERS, T_HIST_RELAYS, T_HIST_SENSORS, T_HIST_INPUTS, T_HIST_VOS,
  T_HIST_ENERGY, T_HIST_OTHER_POINTS,
  // Object groups.
  T_SG_STATUS, T_SG_SETTINGS, T_SG_SERVICE, T_SG_OPTIMIZATION, T_COND_STATUS, T_COND_SERVICE,
  T_COND_SETTINGS_EVAP, T_COND_SETTINGS_WATER, T_MISC_RELAY_STATUS, T_MISC_RELAY_SERVICE,
  T_MISC_SENSOR_STATUS, T_MISC_SENSOR_SERVICE, T_MISC_INPUT_STATUS, T_MISC_INPUT_SERVICE, T_MISC_VO_STATUS,
  T_MISC_VO_SERVICE, T_RAIL_STATUS, T_RAIL_SETTINGS, T_RAIL_SERVICE, T_LEAK_STATUS, T_LEAK_SETUP_ZONED,
  T_HVAC_STATUS, T_HVAC_SERVICE, T_ZONE_STATUS, T_ZONE_SERVICE, T_METER_STATUS, T_METER_SERVICE,
  T_PACK_STATUS, T_PACK_SETTINGS, T_PACK_OPTIMIZATION, T_PACK_MANUAL, T_PACK_COPY, T_PACK_IMPORT_SI,
  T_PACK_IMPORT_OI, T_PACK_EXTCFG, T_PACK_ALARMS, T_PACK_ALARM_SELECT, T_DRIVE_STATUS, T_DRIVE_SETTINGS,
  T_DRIVE_COPY, T_DRIVE_IMPORT_SI, T_DRIVE_IMPORT_OI, T_DRIVE_EXTCFG, T_DRIVE_ALARMS, T_DRIVE_ALARM_SELECT,
  T_HVACNET_STATUS, T_HVACNET_SETTINGS, T_HVACNET_MANUAL, T_HVACNET_ALARMS_HIDDEN, T_HVACNET_CONFIG,
  T_HVACNET_ALARMS, T_HVACNET_COPY, T_HVACNET_IMPORT_SI, T_HVACNET_IMPORT_OI, T_HVACNET_EXTCFG,
  T_CASE_CONFIG, T_CASE_SETUP, T_CASE_ALARMS, T_CASE_COPY, T_LEAKDEV_TYPE, T_LEAKDEV_ALARMS,
  // Single-tab groups and the history selection.
  T_AUDIT_TRAIL, T_INFO, T_SCHEDULES, T_CONTROLLERS, T_CALC_SCHEDULE, T_CALC_LOGIC, T_CALC_RESULT,
  T_CALC_SETTINGS, T_POINT_INPUT, T_POINT_RELAY, T_POINT_SENSOR, T_POINT_VO, T_SUCTION_SINGLE,
  T_VQCM_BOARD, T_SNMP_TQC, T_HIST_SELECTED, T_HSEL_CONTROLLERS, T_HSEL_RELAYS, T_HSEL_SENSORS,
  T_HSEL_INPUTS, T_HSEL_VOS, T_HSEL_ENERGY, T_HSEL_OTHER_POINTS,
  // Tables reached only by address: the HVAC control-method tables the HVAC settings tabs choose from,
  // a three-line table and special lists.
  T_HVAC_METHOD_38, T_HVAC_METHOD_96, T_HVAC_METHOD_116, T_HVAC_METHOD_146, T_HVAC_METHOD_37,
  T_HVAC_METHOD_30, T_HVAC_METHOD_27, T_HVAC_METHOD_179, T_HVAC_PAIR_1, T_HVAC_PAIR_2, T_HVAC_PAIR_3,
  T_HVAC_PAIR_4, T_HVAC_PAIR_5, T_HVAC_PAIR_6, T_HVAC_PAIR_7, T_HVAC_PAIR_8, T_HVAC_PAIR_9,
  T_HVAC_PAIR_10, T_HVAC_PAIR_11, T_HVAC_PAIR_12, T_HVAC_PAIR_13, T_HVAC_PAIR_14, T_HVAC_PAIR_15,
  T_HVAC_PAIR_16, T_THREE_LINES, T_ALARM_SELECT_2, T_AUTH_LEVELS, T_USERS, T_COPY_538, T_IMPORT_547,
  T_IMPORT_552, T_BREAKERS, T_HIST_572, T_HIST_573, T_HSEL_581, T_HSEL_582,
  T_COUNT
};

// ---- Stored lines of the object settings screens (XSCR-LINES.cpp) --------------------------------------
// Each array with its number of lines; the catalogue's table rows point at them.
extern const Menu_line Scr_lines_leak[];
extern const Menu_line* const Scr_lines_system;
extern const Menu_line *const Scr_lines_lighting, *const Scr_lines_comm, *const Scr_lines_misc_relay;
extern const uint16_t Scr_lines_system_count, Scr_lines_lighting_count, Scr_lines_leak_count, Scr_lines_comm_count,
    Scr_lines_misc_relay_count;
// The misc output, internet, history setup, energy meter and alarm service screens (XSCR-LINES.cpp).
extern const Menu_line Scr_lines_history_setup[];
extern const Menu_line *const Scr_lines_internet, *const Scr_lines_energy_meter;
extern const Menu_line *const Scr_lines_misc_vo, *const Scr_lines_alarm_service;
extern const uint16_t Scr_lines_misc_vo_count, Scr_lines_internet_count, Scr_lines_history_setup_count,
    Scr_lines_energy_meter_count, Scr_lines_alarm_service_count;
// The misc sensor and misc on/off input screens (XSCR-LINES.cpp).
extern const Menu_line *const Scr_lines_misc_sensor, *const Scr_lines_misc_input;
extern const uint16_t Scr_lines_misc_sensor_count, Scr_lines_misc_input_count;
// The HVAC unit's Fan, Cooling, Heating and Other tables of each control method
// (XSCR-LINES-HVAC.cpp): the A and B tables of fan, cooling and heating share their lines, the
// sixteen two-line tables too; the dehumidification tables A and B have their own.
extern const Menu_line Scr_lines_hvac_fan[], Scr_lines_hvac_pair[], Scr_lines_hvac_triple[];
extern const Menu_line *const Scr_lines_hvac_cooling, *const Scr_lines_hvac_heating;
extern const Menu_line* const Scr_lines_hvac_dehum;
extern const Menu_line* const Scr_lines_hvac_dehum_b;
extern const uint16_t Scr_lines_hvac_fan_count, Scr_lines_hvac_cooling_count, Scr_lines_hvac_heating_count,
    Scr_lines_hvac_dehum_count, Scr_lines_hvac_dehum_b_count, Scr_lines_hvac_pair_count, Scr_lines_hvac_triple_count;
// The Control screen: the site's object counts and the settings of each rack (XSCR-LINES-CONTROL.cpp).
extern const Menu_line* const Scr_lines_control;
extern const uint16_t Scr_lines_control_count;
// The communication screens: service messages, contacts, secret codes, alarm connections and the
// alarm routing list of the output channels (XSCR-LINES-COMM.cpp).
extern const Menu_line* const Scr_lines_messages;
extern const Menu_line* const Scr_lines_contacts;
extern const Menu_line* const Scr_lines_secret;
extern const Menu_line* const Scr_lines_connections;
extern const Menu_line* const Scr_lines_routing;
extern const uint16_t Scr_lines_messages_count, Scr_lines_contacts_count, Scr_lines_secret_count,
    Scr_lines_connections_count, Scr_lines_routing_count;

// The status, manual operation, node overview, history display and information screens
// (XSCR-LINES-STATUS.cpp).
extern const Menu_line Scr_lines_case_manual[], Scr_lines_pack_manual[], Scr_lines_hvac_manual[],
    Scr_lines_node_overview[], Scr_lines_info[];
extern const Menu_line *const Scr_lines_hvac_status, *const Scr_lines_zone_status, *const Scr_lines_meter_status,
    *const Scr_lines_hist_selected;
extern const uint16_t Scr_lines_hvac_status_count, Scr_lines_zone_status_count, Scr_lines_meter_status_count,
    Scr_lines_case_manual_count, Scr_lines_pack_manual_count, Scr_lines_hvac_manual_count,
    Scr_lines_node_overview_count, Scr_lines_hist_selected_count, Scr_lines_info_count;
// What a networked TQC controller reports about itself (XSCR-LINES-STATUS.cpp).
extern const Menu_line Scr_lines_tqc[];
extern const uint16_t Scr_lines_tqc_count;

// A generic schedule, the zoned leak detector, the four board-point screens and the suction screen of a
// single group (XSCR-LINES-OBJECTS.cpp).
extern const Menu_line Scr_lines_suction_single[];
extern const Menu_line *const Scr_lines_leak_zoned;
extern const Menu_line *const Scr_lines_schedule;
extern const Menu_line *const Scr_lines_point_input, *const Scr_lines_point_relay, *const Scr_lines_point_sensor,
    *const Scr_lines_point_vo;
extern const uint16_t Scr_lines_schedule_count, Scr_lines_leak_zoned_count, Scr_lines_point_input_count,
    Scr_lines_point_relay_count, Scr_lines_point_sensor_count, Scr_lines_point_vo_count, Scr_lines_suction_single_count;

// The refrigeration screens, each with its number of lines: the suction group's own settings, its
// compressors (the Compressors tab and the suction group's Settings), its status, the rack's heat
// reclaim and the rail heat controller (XSCR-LINES-REFR.cpp); the condenser of every style, the
// evaporative and the water-cooled condenser and the condenser's status (XSCR-LINES-REFR-COND.cpp);
// the circuit's settings and status (XSCR-LINES-REFR-CIRC.cpp).
extern const Menu_line* const Scr_lines_suction;
extern const Menu_line* const Scr_lines_compressor;
extern const Menu_line* const Scr_lines_sg_status;
extern const Menu_line* const Scr_lines_heat_reclaim;
extern const Menu_line* const Scr_lines_rail;
extern const Menu_line* const Scr_lines_condenser;
extern const Menu_line* const Scr_lines_cond_evap;
extern const Menu_line* const Scr_lines_cond_water;
extern const Menu_line* const Scr_lines_cond_status;
extern const Menu_line* const Scr_lines_circuit;
extern const Menu_line* const Scr_lines_evap_status;
extern const uint16_t Scr_lines_suction_count, Scr_lines_compressor_count, Scr_lines_sg_status_count,
    Scr_lines_heat_reclaim_count, Scr_lines_rail_count, Scr_lines_condenser_count, Scr_lines_cond_evap_count,
    Scr_lines_cond_water_count, Scr_lines_cond_status_count, Scr_lines_circuit_count, Scr_lines_evap_status_count;
// The extended configuration of a networked pack controller (XSCR-LINES-REFR.cpp): the overview value,
// the user file of its description and the command that loads the description's factory settings.
extern const Menu_line* const Scr_lines_pack_ext_cfg;
extern const uint16_t Scr_lines_pack_ext_cfg_count;
// The user description file of device slot 0..9 (xml/screens/XSCR-DEVPUTS.cpp): the directory listing
// of the slot's user files refreshed, name receives the slot's file (DB_MAX_ELEM_SIZE + 1 bytes, empty
// for none); answers its 1-based position in the listing, 0 when it is not listed.
int Slot_user_file(int slot, char* name);

// ---- Services the screen files share --------------------------------------------------------------------
// The value formatter of a computed enumeration (token 5) chosen by the line's enter function;
// leaves format_text unchanged when the enter function names none.
void Scr_format_computed_list(Line_record* line);
// True for the device-type choice function, which a web read skips.
bool Scr_choice_is_device_types(unsigned code);
// The four groups of rights ("Configuration", "Manual Operation", "Alarms", "Other") as listdata
// children of el, each with its rights as subitem children; false when an element cannot be added.
struct Xml_node;
bool Scr_rights_subitems(Xml_node* el);
// The rights mask of an access level row 0..6 (the authorization-type bits its users may change).
uint32_t Scr_row_rights(int row);
// The group of a root keyword id (the keywords of table_name), 0 when none.
int Scr_root_group(int keyword);
// The name of alarm output channel 1..21 ("Relay A".."Relay J", "Front LED", "Buzzer", "Phone 1".."3",
// "Network 1".."4", "Printer", "Int. relay"), "" for another number; display language, out of
// Xml_text_max bytes.
void Channel_name_text(char* out, int channel);
// The parameters a screen treats as secrets (passwords, access and account codes): their lines show
// a mask and the change lines of their writes record no value.
bool Scr_secret_parameter(int pnum);
// The I/O points of the context's object (xml/screens/XSCR-POINTLISTS.cpp): list[0] the count, then
// the point numbers of `kind` (0 inputs, 1 relays, 2 sensors, 3 outputs, 7 and 14 lighting panels) in
// tag order; list holds 256 bytes.
void Select_object_points(uint8_t* list, int kind, int32_t* ctx);
// The override state of a relay or input: code (1 manual on, 2 manual off, 3 off, 4 on), its text
// (32 bytes) and whether a user may change it.
void Digital_point_state_text(int* code, char* text, int* changeable, int point);
// The raw reading of a sensor with its unit letter; out: 16 bytes.
void Sensor_raw_value_text(char* out, int point);
// Fan table B of the HVAC units on control method 2 and its line count (XSCR-LINES-HVAC.cpp).
extern const Menu_line* const Scr_lines_hvac_fan_b;
extern const uint16_t Scr_lines_hvac_fan_b_count;
// Heating table B of the HVAC units on control method 2 and its line count (XSCR-LINES-HVAC.cpp).
extern const Menu_line* const Scr_lines_hvac_heating_b;
extern const uint16_t Scr_lines_hvac_heating_b_count;
// Cooling table B of the HVAC units on control method 2 and its line count (XSCR-LINES-HVAC.cpp).
extern const Menu_line* const Scr_lines_hvac_cooling_b;
extern const uint16_t Scr_lines_hvac_cooling_b_count;
