// The catalogue of the web configuration screens: every tab group with its tabs, every list table
// with its header, and the lines of the tables that are stored line by line. Groups and tables are
// named by the ids of XSCR-IDS.h; the tables and groups are numbered by those ids.
//
// Line rows (Menu_line), one per line, fields in this order:
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
// Tab rows (Tab), one per tab: title phrase, table (or 0), nested group (or 0), tab kind.
// Table rows (Table_row): table, static lines (or null for a special list), line count or special
// type, editable, authorization type, label width.
#include <array>
#include <climits>
#include <initializer_list>
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// ---- Phrases of titles and labels ------------------------------------------------------------------
constexpr int16_t P_ACTIVE = 306, P_ACKNOWLEDGED = 300, P_ALARMS = 390, P_AUDIT_TRAIL = 471, P_CALCULATION = 585,
                  P_CALCULATIONS = 586, P_CIRCUITS = 643, P_CLEARED = 659, P_CLOSE = 669, P_COMPRESSOR = 737,
                  P_CONDENSER = 762, P_CONTROL = 814, P_CONTROLLERS = 839, P_COOLING = 872, P_DAY = 989,
                  P_DAYLIGHT_SAVING = 992, P_DEHUMIDIFY = 1055, P_DELAY = 1058, P_DOWNLOAD = 1190, P_DRIVE = 1203,
                  P_DURATION = 1238, P_ENERGY = 1349, P_FALL_BACK = 1434, P_FAN = 1437, P_HEAT_RECLAIM = 1629,
                  P_HEATING = 1643, P_HISTORY = 1698, P_HVAC = 1741, P_IMPORT = 1779, P_LEAK = 1970,
                  P_LIGHTING = 1995, P_MANUAL_OPERATION = 2159, P_MONTH = 2343, P_ON_OFF_INPUT = 2654,
                  P_ON_OFF_INPUTS = 2663, P_OPEN = 2679, P_OPERATING_HOURS = 2685, P_RECEIVER = 3000,
                  P_REFRIGERATION = 3023, P_RELAY = 3032, P_RELAYS = 3041, P_RESULT = 3072, P_SCHEDULE = 3172,
                  P_SCHEDULES = 3180, P_SELECTED = 3214, P_SENSOR = 3231, P_SERVICE = 3247, P_SETTINGS = 3263,
                  P_SPRING_FORWARD = 3401, P_STATUS = 3445, P_STOP = 3457, P_SUCTION = 3490, P_SYSTEM = 3548,
                  P_TIME = 3622, P_TIME_ZONE = 3629, P_TYPE = 3673, P_UNITS = 3690, P_UPLOAD = 3713,
                  P_VARIABLE_OUTPUT = 3767, P_VARIABLE_OUTPUTS = 3779, P_WEEK = 3864, P_SUBCOOLER = 3479,
                  P_CUTIN = 941, P_CUTOUT = 944;
constexpr int16_t P_INFO = 3597, P_ALARM_ROUTING = 3598, P_COMM = 3599, P_NETWORK_NODES = 3600,
                  P_SAVE_DATABASE = 3601, P_INTERNET_FILES = 3602, P_DEVICE_FILES = 3603, P_DEVICE_MANAGEMENT = 3604,
                  P_INTERNET = 3605, P_MESSAGES = 3606, P_CONTACTS = 3607, P_SECRET = 3608, P_CONNECTIONS = 3609,
                  P_IO_COMM = 3610, P_VQCM = 3611, P_OTHER = 3612, P_MISC = 3613, P_LIGHT = 3614,
                  P_COMPRESSORS = 3615, P_CONFIGURE_CIRCUITS = 3616, P_SETUP = 3617, P_COPY = 3618,
                  P_ADDRESSES = 3619, P_SENSORS = 3620, P_CONV_FACTORS = 1467, P_DEMAND_LIMITING = 1468,
                  P_CONFIGURE_HVAC = 1469, P_NODE_OVERVIEW = 1470, P_POINTS = 1471, P_SCAN_STATUS = 1472,
                  P_ALL_NODES = 1473, P_IO_BOARDS = 1474, P_OTHER_NODES = 1475, P_SNMP = 3809, P_SNMP_DETAILS = 1477,
                  P_CONFIG_STATUS = 1478, P_DUPLICATES = 1479, P_OPTIMIZATION = 1480, P_IMPORT_SI = 1481,
                  P_IMPORT_OI = 1482, P_EXT_CFG = 1483, P_ALARM_SELECT = 1484, P_LOGIC = 1485, P_VQCM_BOARD = 1486,
                  P_SNMP_TQC = 1487, P_OTHER_DATAPOINTS = 1488, P_USAGE = 1489, P_ACTION_N = 1490,
                  P_SEND_WHEN_CLEARED = 1264, P_SET_DATE_TIME = 1265, P_NUMBER_OF_HOLIDAYS = 1266, P_HOLIDAY_N = 1267,
                  P_START_MONTH = 3807, P_START_DAY = 1275, P_END_MONTH = 1276, P_END_DAY = 1277;

// ---- Lines -------------------------------------------------------------------------------------------
// Alarm Routing: the alarm connection the context chose (its AACMP entry).
constexpr Menu_line alarm_routing_lines[] = {
    {P_USAGE, 0, 0, 0, 0, acfg_action_use, 0, 0, SI_Alm_action_use_line_on, LB_NONE, VF_Format_alarm_route_usage, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 1, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 2, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 3, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 4, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 5, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 6, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 7, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ACTION_N, 0, 4, 0, 4454, acfg_action_sel, 0, 8, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_DELAY, 0, 6, 0, 0, acfg_action_dly, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_UNITS, 0, 4, 0, 4430, acfg_action_dly_uom, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_DURATION, 0, 6, 0, 0, acfg_action_dur, 0, 0, SI_Alm_action_duration_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_UNITS, 0, 4, 0, 4430, acfg_action_dur_uom, 0, 0, SI_Alm_action_duration_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_STOP, 0, 4, 0, 4426, acfg_action_stop, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_SEND_WHEN_CLEARED, 0, 4, 0, 4369, comm_phone_dial_cleared, 0, 0, SI_Alm_send_cleared_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};

// Time: date and time, time zone, operating hours, daylight saving, holidays.
constexpr Menu_line time_lines[] = {
    {P_SET_DATE_TIME, 17, 13, 0, 0, syst_current_time, 0, 0, SI_NONE, LB_NONE, VF_Line_current_date_time, EF_Line_set_clock, 0, 0, 1, 0, 0},
    {P_TIME_ZONE, 0, 10, 0, 0, syst_utc_time_zone_offset, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_OPERATING_HOURS, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 1, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 1, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 2, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 2, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 3, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 3, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 4, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 4, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 5, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 5, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 6, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 6, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, 7, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, 7, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_DAYLIGHT_SAVING, 0, 4, 0, 4369, syst_dst_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_SPRING_FORWARD, 0, 0, 0, 0, 0, 0, 0, SI_Dst_enabled, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_MONTH, 0, 4, 0, 4419, syst_dst_sf_month, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_WEEK, 0, 4, 0, 4349, syst_dst_sf_week, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_DAY, 0, 4, 0, 4420, syst_dst_sf_day, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_TIME, Scr_time_of_day, 9, 0, 0, syst_dst_sf_time, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_FALL_BACK, 0, 0, 0, 0, 0, 0, 0, SI_Dst_enabled, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_MONTH, 0, 4, 0, 4419, syst_dst_fb_month, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_WEEK, 0, 4, 0, 4349, syst_dst_fb_week, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_DAY, 0, 4, 0, 4420, syst_dst_fb_day, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_TIME, Scr_time_of_day, 9, 0, 0, syst_dst_fb_time, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_NUMBER_OF_HOLIDAYS, 0, 6, 0, 0, syst_hol_config, 0, 0, SI_NONE, LB_NONE, VF_Line_count_holidays, EF_Line_put_holiday_count, 0, 0, 1, 1, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 1, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 1, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 1, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 1, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 1, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 1, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 1, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 2, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 2, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 2, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 2, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 2, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 2, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 2, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 3, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 3, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 3, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 3, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 3, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 3, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 3, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 4, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 4, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 4, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 4, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 4, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 4, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 4, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 5, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 5, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 5, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 5, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 5, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 5, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 5, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 6, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 6, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 6, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 6, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 6, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 6, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 6, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 7, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 7, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 7, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 7, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 7, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 7, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 7, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HOLIDAY_N, 0, 0, 0, 0, syst_hol_name, 0, 8, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_START_MONTH, 0, 4, 0, 4419, syst_hol_start_month, 0, 8, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_START_DAY, 0, 6, 0, 0, syst_hol_start_day, 0, 8, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_MONTH, 0, 4, 0, 4419, syst_hol_end_month, 0, 8, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_END_DAY, 0, 6, 0, 0, syst_hol_end_day, 0, 8, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_OPEN, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, 8, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_CLOSE, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, 8, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
};

// Receiver: the rack's receiver and subcooler the context chose.
constexpr Menu_line receiver_lines[] = {
    {P_RECEIVER, 0, 4, 0, 4369, rfsu_receiver_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_SUBCOOLER, 0, 4, 0, 4369, rfsu_cntl_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_CUTIN, 0, 7, 3, 0, rfsu_cntl_ci_sp, 0, 0, SI_Su_control_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
    {P_CUTOUT, 0, 7, 3, 0, rfsu_cntl_co_sp, 0, 0, SI_Su_control_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
};

// The extended configuration of a networked pack, drive or HVAC controller: the device parameter
// the node's overview shows (choice 0 the description's default), chosen among the parameters of the
// node's description.
constexpr int16_t P_OVERVIEW_VALUE = 191;
constexpr Menu_line ext_cfg_lines[] = {
    {P_OVERVIEW_VALUE, 0, 5, 0, 0, octl_status_overview_val, 1, 0, SI_NONE, LB_NONE, VF_Line_overview_value_choice, EF_Line_put_overview_value, IT_Choices_device_parameters, 0, 1, 1, 0},
};


// ---- Tables ------------------------------------------------------------------------------------------
struct Table_row {
  uint16_t id;
  const Menu_line* lines;  // null: special list
  uint16_t count;          // lines, or the special type
  uint8_t editable;
  uint32_t authtype;
  uint8_t label_width;
};
#define LINES(a) a, uint16_t(std::size(a))
#define STORED(a) a, a##_count
const Table_row table_rows[] = {
    {T_TIME, LINES(time_lines), 1, 0, 40},
    {T_SYSTEM, STORED(Scr_lines_system), 1, 0, 40},
    {T_ALARM_ROUTING, LINES(alarm_routing_lines), 1, 0x2000, 40},
    {T_CFG_SUCTION, STORED(Scr_lines_suction), 1, 0x4, 40},
    {T_SG_SETTINGS, STORED(Scr_lines_compressor), 1, 0x4, 40},
    {T_COMPRESSOR, STORED(Scr_lines_compressor), 1, 0x4, 40},
    {T_HEAT_RECLAIM, STORED(Scr_lines_heat_reclaim), 1, 0x4, 40},
    {T_LIGHTING, STORED(Scr_lines_lighting), 1, 0x10, 40},
    {T_LEAK_SETUP, STORED(Scr_lines_leak), 1, 0, 40},
    {T_COMM, STORED(Scr_lines_comm), 1, 0, 40},
    {T_MISC_RELAYS, STORED(Scr_lines_misc_relay), 1, 0x20, 40},
    {T_RECEIVER, LINES(receiver_lines), 1, 0x4, 40},
    {T_COND_SETTINGS, STORED(Scr_lines_condenser), 1, 0x4, 40},
    {T_CIRCUIT_SETUP, STORED(Scr_lines_circuit), 1, 0x4, 40},
    {T_MISC_VOS, STORED(Scr_lines_misc_vo), 1, 0x20, 40},
    {T_MISC_SENSORS, STORED(Scr_lines_misc_sensor), 1, 0x20, 40},
    {T_MISC_INPUTS, STORED(Scr_lines_misc_input), 1, 0x20, 40},
    {T_RAIL_SETTINGS, STORED(Scr_lines_rail), 1, 0x4, 40},
    {T_INTERNET, STORED(Scr_lines_internet), 1, 0, 40},
    {T_HISTORY_SETUP, STORED(Scr_lines_history_setup), 1, 0, 40},
    {T_ENERGY_SETUP, STORED(Scr_lines_energy_meter), 1, 0, 40},
    {T_CONTROL, STORED(Scr_lines_control), 1, 0, 40},
    {T_ALARM_SERVICE, STORED(Scr_lines_alarm_service), 1, 0x2000, 40},
    // The communication screens: service messages, contacts, secret codes, alarm connections and the
    // routing list of the output channels.
    {T_MESSAGES, STORED(Scr_lines_messages), 1, 0, 40},
    {T_CONTACTS, STORED(Scr_lines_contacts), 1, 0, 40},
    {T_SECRET, STORED(Scr_lines_secret), 1, 0x2, 40},
    {T_CONNECTIONS, STORED(Scr_lines_connections), 1, 0x1000, 40},
    {T_ROUTING_LIST, STORED(Scr_lines_routing), 1, 0x1000, 40},
    // The HVAC unit's tabs by control method: the A tables (methods 0 and 1), the B tables (method 2)
    // and the two-line tables of methods 3 to 6.
    {T_HVAC_METHOD_38, STORED(Scr_lines_hvac_fan), 1, 0x8, 40}, {T_HVAC_METHOD_96, STORED(Scr_lines_hvac_cooling), 1, 0x8, 40},
    {T_HVAC_METHOD_116, STORED(Scr_lines_hvac_heating), 1, 0x8, 40}, {T_HVAC_METHOD_146, STORED(Scr_lines_hvac_dehum), 1, 0x8, 40},
    {T_HVAC_METHOD_37, STORED(Scr_lines_hvac_fan_b), 1, 0x8, 40}, {T_HVAC_METHOD_30, STORED(Scr_lines_hvac_cooling_b), 1, 0x8, 40},
    {T_HVAC_METHOD_27, STORED(Scr_lines_hvac_heating_b), 1, 0x8, 40}, {T_HVAC_METHOD_179, STORED(Scr_lines_hvac_dehum_b), 1, 0x8, 40},
    {T_HVAC_PAIR_1, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_2, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_3, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_4, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_5, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_6, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_7, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_8, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_9, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_10, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_11, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_12, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_13, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_14, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_15, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_16, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    // Static tables whose lines are not stored yet.
    {T_EVAP_STATUS, STORED(Scr_lines_evap_status), 0, 0, 40}, {T_EVAP_SETTINGS, STORED(Scr_lines_circuit), 1, 0x4, 40}, {T_EVAPGEN_MANUAL, STORED(Scr_lines_case_manual), 1, 0x4, 40},
    {T_NODE_OVERVIEW, STORED(Scr_lines_node_overview), 0, 0, 40}, {T_SG_STATUS, STORED(Scr_lines_sg_status), 0, 0, 40},
    {T_COND_STATUS, STORED(Scr_lines_cond_status), 0, 0, 40}, {T_COND_SETTINGS_EVAP, STORED(Scr_lines_cond_evap), 1, 0x4, 40},
    {T_COND_SETTINGS_WATER, STORED(Scr_lines_cond_water), 1, 0x4, 40},
    {T_LEAK_SETUP_ZONED, STORED(Scr_lines_leak_zoned), 1, 0, 40}, {T_HVAC_STATUS, STORED(Scr_lines_hvac_status), 0, 0, 40}, {T_ZONE_STATUS, STORED(Scr_lines_zone_status), 0, 0, 40},
    {T_METER_STATUS, STORED(Scr_lines_meter_status), 0, 0, 40}, {T_PACK_MANUAL, STORED(Scr_lines_pack_manual), 1, 0x4, 40}, {T_PACK_EXTCFG, STORED(Scr_lines_pack_ext_cfg), 1, 0x4, 40},
    {T_DRIVE_EXTCFG, LINES(ext_cfg_lines), 1, 0x4, 40}, {T_HVACNET_MANUAL, STORED(Scr_lines_hvac_manual), 1, 0x8, 40}, {T_HVACNET_EXTCFG, LINES(ext_cfg_lines), 1, 0x8, 40},
    {T_INFO, STORED(Scr_lines_info), 0, 0, 40}, {T_SCHEDULES, STORED(Scr_lines_schedule), 1, 0x40, 40}, {T_POINT_INPUT, STORED(Scr_lines_point_input), 1, 0x20, 40},
    {T_POINT_RELAY, STORED(Scr_lines_point_relay), 1, 0x20, 40}, {T_POINT_SENSOR, STORED(Scr_lines_point_sensor), 1, 0x20, 40}, {T_POINT_VO, STORED(Scr_lines_point_vo), 1, 0x20, 40},
    {T_SUCTION_SINGLE, STORED(Scr_lines_suction_single), 1, 0x4, 40}, {T_SNMP_TQC, STORED(Scr_lines_tqc), 1, 0, 40}, {T_HIST_SELECTED, STORED(Scr_lines_hist_selected), 1, 0, 40},
    {T_THREE_LINES, STORED(Scr_lines_hvac_triple), 1, 0x8, 40},
    // Special lists.
    {T_EVAP_SERVICE, nullptr, 594, 1, 0, 40}, {T_EVAPGEN_STATUS, nullptr, 518, 0, 0, 40},
    {T_EVAPGEN_SETTINGS, nullptr, 556, 1, 0, 40}, {T_EVAPGEN_ALARMS, nullptr, 556, 1, 0, 40},
    {T_ALARMS_ACTIVE, nullptr, 500, 0, 0, 40}, {T_ALARMS_ACKED, nullptr, 507, 0, 0, 40}, {T_ALARMS_CLEARED, nullptr, 501, 0, 0, 40},
    {T_ALARMS_STATUS, nullptr, 508, 0, 0, 40}, {T_ALARMS_INFO, nullptr, 504, 0, 0, 40},
    {T_INTERNET_FILES, nullptr, 590, 1, 0, 40}, {T_DEVICE_FILES, nullptr, 591, 1, 0, 40},
    {T_DEVICE_MANAGEMENT, nullptr, 592, 1, 0, 40}, {T_CALCULATION, nullptr, 585, 1, 0, 40},
    {T_CFG_ALARM_RELAYS, nullptr, 559, 1, 0, 40}, {T_ALARM_SYSTEM, nullptr, 502, 1, 0, 40},
    {T_COMM_CONTROLLERS, nullptr, 610, 1, 0, 40}, {T_COMM_VQCM, nullptr, 609, 1, 0, 40}, {T_COMM_CALCS, nullptr, 608, 1, 0, 40},
    {T_COMM_OTHER, nullptr, 611, 1, 0, 40}, {T_REFR_SCHEDULES, nullptr, 513, 1, 0, 40},
    {T_SUCTION_ALARMS, nullptr, 502, 1, 0, 40}, {T_COMPRESSOR_ALARMS, nullptr, 502, 1, 0, 40},
    {T_COND_ALARMS, nullptr, 502, 1, 0, 40}, {T_CIRCUIT_CONFIG, nullptr, 613, 1, 0, 40},
    {T_CIRCUIT_ALARMS, nullptr, 502, 1, 0, 40}, {T_CIRCUIT_COPY, nullptr, 540, 1, 0, 40},
    {T_RECEIVER_ALARMS, nullptr, 502, 1, 0, 40}, {T_HEAT_RECLAIM_ALARMS, nullptr, 502, 1, 0, 40},
    {T_ADDR_CONTROLLERS, nullptr, 563, 1, 0, 40}, {T_ADDR_RELAYS, nullptr, 559, 1, 0, 40}, {T_ADDR_SENSORS, nullptr, 560, 1, 0, 40},
    {T_ADDR_INPUTS, nullptr, 561, 1, 0, 40}, {T_ADDR_VOS, nullptr, 562, 1, 0, 40}, {T_CONV_FACTORS, nullptr, 565, 1, 0, 40},
    {T_CALCULATIONS, nullptr, 584, 1, 0, 40}, {T_MISC_ALARMS, nullptr, 502, 1, 0, 40}, {T_ENERGY_TYPE, nullptr, 614, 1, 0, 40},
    {T_DEMAND_LIMIT, nullptr, 558, 1, 0, 40}, {T_ENERGY_ALARMS, nullptr, 502, 1, 0, 40}, {T_ENERGY_COPY, nullptr, 543, 1, 0, 40},
    {T_UPLOAD, nullptr, 528, 1, 0, 40}, {T_DOWNLOAD, nullptr, 529, 1, 0, 40}, {T_ENERGY_IMPORT, nullptr, 544, 1, 0, 40},
    {T_LEAK_TYPE, nullptr, 615, 1, 0, 40}, {T_LEAK_ALARMS, nullptr, 502, 1, 0, 40}, {T_LIGHT_ALARMS, nullptr, 502, 1, 0, 40},
    {T_HVAC_CONFIG, nullptr, 616, 1, 0, 40}, {T_HVAC_FAN, nullptr, 617, 1, 0, 40}, {T_HVAC_COOLING, nullptr, 618, 1, 0, 40},
    {T_HVAC_HEATING, nullptr, 619, 1, 0, 40}, {T_HVAC_OTHER, nullptr, 620, 1, 0, 40}, {T_HVAC_ALARMS, nullptr, 502, 1, 0, 40},
    {T_HVAC_COPY, nullptr, 542, 1, 0, 40}, {T_POINTS_RELAYS, nullptr, 604, 1, 0, 40}, {T_POINTS_SENSORS, nullptr, 606, 1, 0, 40},
    {T_POINTS_INPUTS, nullptr, 605, 1, 0, 40}, {T_POINTS_VOS, nullptr, 607, 1, 0, 40}, {T_SCAN_ALL, nullptr, 530, 0, 0, 40},
    {T_SCAN_CONTROLLERS, nullptr, 532, 0, 0, 40}, {T_SCAN_IO_BOARDS, nullptr, 534, 0, 0, 40}, {T_SCAN_OTHER, nullptr, 535, 0, 0, 40},
    {T_SCAN_SNMP, nullptr, 621, 0, 0, 40}, {T_SCAN_SNMP_DETAILS, nullptr, 622, 0, 0, 40},
    {T_CONFIG_STATUS, nullptr, 527, 0, 0, 40}, {T_DUPLICATES, nullptr, 531, 0, 0, 40},
    {T_HIST_CONTROLLERS, nullptr, 570, 1, 0, 40}, {T_HIST_RELAYS, nullptr, 566, 1, 0, 40}, {T_HIST_SENSORS, nullptr, 567, 1, 0, 40},
    {T_HIST_INPUTS, nullptr, 569, 1, 0, 40}, {T_HIST_VOS, nullptr, 568, 1, 0, 40}, {T_HIST_ENERGY, nullptr, 574, 1, 0, 40},
    {T_HIST_OTHER_POINTS, nullptr, 571, 1, 0, 40}, {T_SG_SERVICE, nullptr, 593, 1, 0, 40},
    {T_SG_OPTIMIZATION, nullptr, 612, 1, 0, 40}, {T_COND_SERVICE, nullptr, 595, 1, 0, 40},
    {T_MISC_RELAY_STATUS, nullptr, 521, 0, 0, 40}, {T_MISC_RELAY_SERVICE, nullptr, 598, 1, 0, 40},
    {T_MISC_SENSOR_STATUS, nullptr, 523, 0, 0, 40}, {T_MISC_SENSOR_SERVICE, nullptr, 600, 1, 0, 40},
    {T_MISC_INPUT_STATUS, nullptr, 522, 0, 0, 40}, {T_MISC_INPUT_SERVICE, nullptr, 599, 1, 0, 40},
    {T_MISC_VO_STATUS, nullptr, 524, 0, 0, 40}, {T_MISC_VO_SERVICE, nullptr, 601, 1, 0, 40},
    {T_RAIL_STATUS, nullptr, 525, 0, 0, 40}, {T_RAIL_SERVICE, nullptr, 602, 1, 0, 40}, {T_LEAK_STATUS, nullptr, 526, 0, 0, 40},
    {T_HVAC_SERVICE, nullptr, 596, 1, 0, 40}, {T_ZONE_SERVICE, nullptr, 597, 1, 0, 40}, {T_METER_SERVICE, nullptr, 603, 1, 0, 40},
    {T_PACK_STATUS, nullptr, 517, 0, 0, 40}, {T_PACK_SETTINGS, nullptr, 555, 1, 0, 40},
    {T_PACK_OPTIMIZATION, nullptr, 612, 1, 0, 40}, {T_PACK_COPY, nullptr, 537, 1, 0, 40},
    {T_PACK_IMPORT_SI, nullptr, 546, 1, 0, 40}, {T_PACK_IMPORT_OI, nullptr, 551, 1, 0, 40},
    {T_PACK_ALARMS, nullptr, 502, 1, 0, 40}, {T_PACK_ALARM_SELECT, nullptr, 503, 1, 0, 40},
    {T_DRIVE_STATUS, nullptr, 519, 0, 0, 40}, {T_DRIVE_SETTINGS, nullptr, 554, 1, 0, 40}, {T_DRIVE_COPY, nullptr, 536, 1, 0, 40},
    {T_DRIVE_IMPORT_SI, nullptr, 545, 1, 0, 40}, {T_DRIVE_IMPORT_OI, nullptr, 550, 1, 0, 40},
    {T_DRIVE_ALARMS, nullptr, 505, 1, 0, 40}, {T_DRIVE_ALARM_SELECT, nullptr, 506, 1, 0, 40},
    {T_HVACNET_STATUS, nullptr, 520, 0, 0, 40}, {T_HVACNET_SETTINGS, nullptr, 557, 1, 0, 40},
    {T_HVACNET_ALARMS_HIDDEN, nullptr, 556, 1, 0, 40}, {T_HVACNET_CONFIG, nullptr, 616, 1, 0, 40},
    {T_HVACNET_ALARMS, nullptr, 502, 1, 0, 40}, {T_HVACNET_COPY, nullptr, 541, 1, 0, 40},
    {T_HVACNET_IMPORT_SI, nullptr, 548, 1, 0, 40}, {T_HVACNET_IMPORT_OI, nullptr, 553, 1, 0, 40},
    {T_CASE_CONFIG, nullptr, 613, 1, 0, 40}, {T_CASE_SETUP, nullptr, 556, 1, 0, 40}, {T_CASE_ALARMS, nullptr, 502, 1, 0, 40},
    {T_CASE_COPY, nullptr, 539, 1, 0, 40}, {T_LEAKDEV_TYPE, nullptr, 615, 1, 0, 40}, {T_LEAKDEV_ALARMS, nullptr, 502, 1, 0, 40},
    {T_AUDIT_TRAIL, nullptr, 509, 0, 0, 40}, {T_CONTROLLERS, nullptr, 514, 1, 0, 40},
    {T_CALC_SCHEDULE, nullptr, 586, 1, 0, 40}, {T_CALC_LOGIC, nullptr, 587, 1, 0, 40}, {T_CALC_RESULT, nullptr, 588, 1, 0, 40},
    {T_CALC_SETTINGS, nullptr, 589, 1, 0, 40}, {T_VQCM_BOARD, nullptr, 533, 1, 0, 40},
    {T_HSEL_CONTROLLERS, nullptr, 579, 1, 0, 40}, {T_HSEL_RELAYS, nullptr, 575, 1, 0, 40}, {T_HSEL_SENSORS, nullptr, 576, 1, 0, 40},
    {T_HSEL_INPUTS, nullptr, 578, 1, 0, 40}, {T_HSEL_VOS, nullptr, 577, 1, 0, 40}, {T_HSEL_ENERGY, nullptr, 583, 1, 0, 40},
    {T_HSEL_OTHER_POINTS, nullptr, 580, 1, 0, 40}, {T_ALARM_SELECT_2, nullptr, 503, 1, 0, 40},
    {T_AUTH_LEVELS, nullptr, 515, 1, 0, 40}, {T_USERS, nullptr, 516, 1, 0, 40}, {T_COPY_538, nullptr, 538, 1, 0, 40},
    {T_IMPORT_547, nullptr, 547, 1, 0, 40}, {T_IMPORT_552, nullptr, 552, 1, 0, 40}, {T_BREAKERS, nullptr, 564, 1, 0, 40},
    {T_HIST_572, nullptr, 572, 1, 0, 40}, {T_HIST_573, nullptr, 573, 1, 0, 40}, {T_HSEL_581, nullptr, 581, 1, 0, 40},
    {T_HSEL_582, nullptr, 582, 1, 0, 40},
};
#undef LINES
#undef STORED

// ---- Groups ------------------------------------------------------------------------------------------
struct Tab {
  int16_t title;
  uint16_t table;
  uint16_t group;
  uint8_t kind;
};
struct Group_row {
  uint16_t id;
  uint8_t count;  // tabs reported; tabs behind it are reached only by the code that knows them
  std::initializer_list<Tab> tabs;
};
// The address group: under Refrigeration, Energy, Leak, Light, HVAC and two device groups.
constexpr Tab addresses_tab = {P_ADDRESSES, 0, G_ADDRESSES, 20};
const Group_row group_rows[] = {
    // Roots.
    {G_EVAP, 3, {{P_STATUS, T_EVAP_STATUS, 0, 0}, {P_SETTINGS, T_EVAP_SETTINGS, 0, 0}, {P_SERVICE, T_EVAP_SERVICE, 0, 0}}},
    {G_EVAP_GENERIC, 3, {{P_STATUS, T_EVAPGEN_STATUS, 0, 0}, {P_SETTINGS, T_EVAPGEN_SETTINGS, 0, 0},
                         {P_MANUAL_OPERATION, T_EVAPGEN_MANUAL, 0, 0}, {P_ALARMS, T_EVAPGEN_ALARMS, 0, 0}}},
    {G_ALARMS, 6, {{P_ACTIVE, T_ALARMS_ACTIVE, 0, 0}, {P_ACKNOWLEDGED, T_ALARMS_ACKED, 0, 0}, {P_CLEARED, T_ALARMS_CLEARED, 0, 0},
                   {P_STATUS, T_ALARMS_STATUS, 0, 0}, {P_SERVICE, T_ALARM_SERVICE, 0, 0}, {P_INFO, T_ALARMS_INFO, 0, 0}}},
    {G_ALARM_ROUTE, 1, {{P_ALARM_ROUTING, T_ALARM_ROUTING, 0, 0}}},
    {G_CONFIGURE, 8, {{P_TIME, T_TIME, 0, 0}, {P_SYSTEM, 0, G_SYSTEM, 0}, {P_COMM, T_COMM, 0, 0},
                      {P_ALARMS, 0, G_CFG_ALARMS, 0}, {P_CONTROL, 0, G_CONTROL, 0},
                      {P_NETWORK_NODES, 0, G_NETWORK_NODES, 0}, {P_HISTORY, 0, G_HISTORY, 0},
                      {P_SAVE_DATABASE, 0, 0, 0}}},
    {G_FILEMANAGEMENT, 3, {{P_INTERNET_FILES, T_INTERNET_FILES, 0, 0}, {P_DEVICE_FILES, T_DEVICE_FILES, 0, 0},
                           {P_DEVICE_MANAGEMENT, T_DEVICE_MANAGEMENT, 0, 0}}},
    {G_MESSAGES, 4, {{P_INTERNET, T_INTERNET, 0, 0}, {P_MESSAGES, T_MESSAGES, 0, 0}, {P_CONTACTS, T_CONTACTS, 0, 0},
                     {P_SECRET, T_SECRET, 0, 0}}},
    {G_ALARM_STATUS, 3, {{P_STATUS, T_ALARMS_STATUS, 0, 0}, {P_SERVICE, T_ALARM_SERVICE, 0, 0}, {P_INFO, T_ALARMS_INFO, 0, 0}}},
    {G_CALTABLE, 1, {{P_CALCULATION, T_CALCULATION, 0, 0}}},
    // The configure tree.
    {G_SYSTEM, 1, {{P_SYSTEM, T_SYSTEM, 0, 0}}},
    {G_CFG_ALARMS, 6, {{P_CONNECTIONS, T_CONNECTIONS, 0, 0}, {P_SERVICE, T_ALARM_SERVICE, 0, 0},
                       {P_ALARM_ROUTING, T_ROUTING_LIST, 0, 0}, {P_RELAYS, T_CFG_ALARM_RELAYS, 0, 10},
                       {P_SYSTEM, T_ALARM_SYSTEM, 0, 0}, {P_IO_COMM, 0, G_IO_COMM, 0}}},
    {G_IO_COMM, 4, {{P_CONTROLLERS, T_COMM_CONTROLLERS, 0, 0}, {P_VQCM, T_COMM_VQCM, 0, 0},
                    {P_CALCULATIONS, T_COMM_CALCS, 0, 0}, {P_OTHER, T_COMM_OTHER, 0, 0}}},
    {G_CONTROL, 7, {{P_CONTROL, T_CONTROL, 0, 0}, {P_REFRIGERATION, 0, G_REFRIG, 0}, {P_MISC, 0, G_MISC, 6},
                    {P_ENERGY, 0, G_ENERGY, 9}, {P_LEAK, 0, G_LEAK, 12}, {P_LIGHT, 0, G_LIGHT, 7}, {P_HVAC, 0, G_HVAC, 5}}},
    {G_REFRIG, 8, {{P_SCHEDULES, T_REFR_SCHEDULES, 0, 8}, {P_SUCTION, 0, G_CFG_SUCTION, 2},
                   {P_COMPRESSORS, 0, G_CFG_COMPRESSORS, 2}, {P_CONDENSER, 0, G_CFG_CONDENSER, 1},
                   {P_CIRCUITS, 0, G_CFG_CIRCUITS, 4}, {P_RECEIVER, 0, G_CFG_RECEIVER, 2},
                   {P_HEAT_RECLAIM, 0, G_CFG_HEAT_RECLAIM, 2}, addresses_tab}},
    {G_CFG_SUCTION, 2, {{P_SUCTION, T_CFG_SUCTION, 0, 0}, {P_ALARMS, T_SUCTION_ALARMS, 0, 21}}},
    {G_CFG_COMPRESSORS, 2, {{P_COMPRESSOR, T_COMPRESSOR, 0, 0}, {P_ALARMS, T_COMPRESSOR_ALARMS, 0, 22}}},
    {G_CFG_CONDENSER, 2, {{P_CONDENSER, T_COND_SETTINGS, 0, 0}, {P_ALARMS, T_COND_ALARMS, 0, 0}}},
    {G_CFG_CIRCUITS, 4, {{P_CONFIGURE_CIRCUITS, T_CIRCUIT_CONFIG, 0, 0}, {P_SETUP, T_CIRCUIT_SETUP, 0, 0},
                         {P_ALARMS, T_CIRCUIT_ALARMS, 0, 0}, {P_COPY, T_CIRCUIT_COPY, 0, 0}}},
    {G_CFG_RECEIVER, 2, {{P_RECEIVER, T_RECEIVER, 0, 0}, {P_ALARMS, T_RECEIVER_ALARMS, 0, 23}}},
    {G_CFG_HEAT_RECLAIM, 2, {{P_HEAT_RECLAIM, T_HEAT_RECLAIM, 0, 21}, {P_ALARMS, T_HEAT_RECLAIM_ALARMS, 0, 23}}},
    {G_ADDRESSES, 5, {{P_CONTROLLERS, T_ADDR_CONTROLLERS, 0, 0}, {P_RELAYS, T_ADDR_RELAYS, 0, 0},
                      {P_SENSORS, T_ADDR_SENSORS, 0, 0}, {P_ON_OFF_INPUTS, T_ADDR_INPUTS, 0, 0},
                      {P_VARIABLE_OUTPUTS, T_ADDR_VOS, 0, 0}}},
    {G_MISC, 6, {{P_RELAYS, T_MISC_RELAYS, 0, 0}, {P_SENSORS, T_MISC_SENSORS, 0, 0}, {P_ON_OFF_INPUTS, T_MISC_INPUTS, 0, 0},
                 {P_VARIABLE_OUTPUTS, T_MISC_VOS, 0, 0}, {P_CONV_FACTORS, T_CONV_FACTORS, 0, 0},
                 {P_CALCULATIONS, T_CALCULATIONS, 0, 0}, {P_ALARMS, T_MISC_ALARMS, 0, 0}}},
    {G_ENERGY, 9, {{P_TYPE, T_ENERGY_TYPE, 0, 0}, {P_SETUP, T_ENERGY_SETUP, 0, 0}, {P_DEMAND_LIMITING, T_DEMAND_LIMIT, 0, 0},
                   addresses_tab, {P_ALARMS, T_ENERGY_ALARMS, 0, 0}, {P_COPY, T_ENERGY_COPY, 0, 0},
                   {P_UPLOAD, T_UPLOAD, 0, 0}, {P_DOWNLOAD, T_DOWNLOAD, 0, 0}, {P_IMPORT, T_ENERGY_IMPORT, 0, 0}}},
    {G_LEAK, 4, {{P_TYPE, T_LEAK_TYPE, 0, 0}, {P_SETUP, T_LEAK_SETUP, 0, 0}, addresses_tab, {P_ALARMS, T_LEAK_ALARMS, 0, 0}}},
    {G_LIGHT, 3, {{P_LIGHTING, T_LIGHTING, 0, 0}, {P_ADDRESSES, 0, G_ADDRESSES, 0}, {P_ALARMS, T_LIGHT_ALARMS, 0, 0}}},
    {G_HVAC, 8, {{P_CONFIGURE_HVAC, T_HVAC_CONFIG, 0, 0}, {P_FAN, T_HVAC_FAN, 0, 0}, {P_COOLING, T_HVAC_COOLING, 0, 0},
                 {P_HEATING, T_HVAC_HEATING, 0, 0}, {P_OTHER, T_HVAC_OTHER, 0, 0}, addresses_tab,
                 {P_ALARMS, T_HVAC_ALARMS, 0, 0}, {P_COPY, T_HVAC_COPY, 0, 0}}},
    {G_NETWORK_NODES, 7, {{P_NODE_OVERVIEW, T_NODE_OVERVIEW, 0, 0}, {P_POINTS, 0, G_POINTS, 0},
                          {P_SCAN_STATUS, 0, G_SCAN_STATUS, 0}, {P_CONFIG_STATUS, T_CONFIG_STATUS, 0, 0},
                          {P_DUPLICATES, T_DUPLICATES, 0, 0}, {P_UPLOAD, T_UPLOAD, 0, 0}, {P_DOWNLOAD, T_DOWNLOAD, 0, 0}}},
    {G_POINTS, 4, {{P_RELAYS, T_POINTS_RELAYS, 0, 14}, {P_SENSORS, T_POINTS_SENSORS, 0, 16},
                   {P_ON_OFF_INPUTS, T_POINTS_INPUTS, 0, 15}, {P_VARIABLE_OUTPUTS, T_POINTS_VOS, 0, 17}}},
    {G_SCAN_STATUS, 6, {{P_ALL_NODES, T_SCAN_ALL, 0, 0}, {P_CONTROLLERS, T_SCAN_CONTROLLERS, 0, 0},
                        {P_IO_BOARDS, T_SCAN_IO_BOARDS, 0, 0}, {P_OTHER_NODES, T_SCAN_OTHER, 0, 0},
                        {P_SNMP, T_SCAN_SNMP, 0, 0}, {P_SNMP_DETAILS, T_SCAN_SNMP_DETAILS, 0, 0}}},
    {G_HISTORY, 7, {{P_SETUP, T_HISTORY_SETUP, 0, 0}, {P_CONTROLLERS, T_HIST_CONTROLLERS, 0, 0}, {P_RELAYS, T_HIST_RELAYS, 0, 0},
                    {P_SENSORS, T_HIST_SENSORS, 0, 0}, {P_ON_OFF_INPUTS, T_HIST_INPUTS, 0, 0},
                    {P_VARIABLE_OUTPUTS, T_HIST_VOS, 0, 0}, {P_OTHER, 0, G_HISTORY_OTHER, 0}}},
    {G_HISTORY_OTHER, 2, {{P_ENERGY, T_HIST_ENERGY, 0, 0}, {P_OTHER_DATAPOINTS, T_HIST_OTHER_POINTS, 0, 0}}},
    // Object groups.
    {G_SUCTION_GROUP, 4, {{P_STATUS, T_SG_STATUS, 0, 0}, {P_SETTINGS, T_SG_SETTINGS, 0, 0}, {P_SERVICE, T_SG_SERVICE, 0, 2},
                          {P_OPTIMIZATION, T_SG_OPTIMIZATION, 0, 0}}},
    {G_CONDENSER, 3, {{P_STATUS, T_COND_STATUS, 0, 0}, {P_SETTINGS, T_COND_SETTINGS, 0, 0}, {P_SERVICE, T_COND_SERVICE, 0, 1}}},
    {G_CONDENSER_EVAP, 2, {{P_STATUS, T_COND_STATUS, 0, 0}, {P_SETTINGS, T_COND_SETTINGS_EVAP, 0, 0}}},
    {G_CONDENSER_WATER, 2, {{P_STATUS, T_COND_STATUS, 0, 0}, {P_SETTINGS, T_COND_SETTINGS_WATER, 0, 0}}},
    {G_MISC_RELAY, 3, {{P_STATUS, T_MISC_RELAY_STATUS, 0, 6}, {P_SETTINGS, T_MISC_RELAYS, 0, 6}, {P_SERVICE, T_MISC_RELAY_SERVICE, 0, 6}}},
    {G_MISC_SENSOR, 3, {{P_STATUS, T_MISC_SENSOR_STATUS, 0, 6}, {P_SETTINGS, T_MISC_SENSORS, 0, 6},
                        {P_SERVICE, T_MISC_SENSOR_SERVICE, 0, 6}}},
    {G_MISC_INPUT, 3, {{P_STATUS, T_MISC_INPUT_STATUS, 0, 6}, {P_SETTINGS, T_MISC_INPUTS, 0, 6},
                       {P_SERVICE, T_MISC_INPUT_SERVICE, 0, 6}}},
    {G_MISC_VO, 3, {{P_STATUS, T_MISC_VO_STATUS, 0, 6}, {P_SETTINGS, T_MISC_VOS, 0, 6}, {P_SERVICE, T_MISC_VO_SERVICE, 0, 6}}},
    {G_RAIL, 3, {{P_STATUS, T_RAIL_STATUS, 0, 19}, {P_SETTINGS, T_RAIL_SETTINGS, 0, 19}, {P_SERVICE, T_RAIL_SERVICE, 0, 19}}},
    {G_LEAK_DETECTOR, 2, {{P_STATUS, T_LEAK_STATUS, 0, 12}, {P_SETTINGS, T_LEAK_SETUP, 0, 12}}},
    {G_LEAK_DETECTOR_ZONED, 2, {{P_STATUS, T_LEAK_STATUS, 0, 12}, {P_SETTINGS, T_LEAK_SETUP_ZONED, 0, 12}}},
    {G_HVAC_UNIT, 3, {{P_STATUS, T_HVAC_STATUS, 0, 0}, {P_FAN, T_HVAC_FAN, 0, 0}, {P_COOLING, T_HVAC_COOLING, 0, 0},
                      {P_HEATING, T_HVAC_HEATING, 0, 0}, {P_DEHUMIDIFY, T_HVAC_OTHER, 0, 0}, {P_SERVICE, T_HVAC_SERVICE, 0, 0}}},
    {G_LIGHT_ZONE, 3, {{P_STATUS, T_ZONE_STATUS, 0, 0}, {P_SETTINGS, T_LIGHTING, 0, 0}, {P_SERVICE, T_ZONE_SERVICE, 0, 7}}},
    {G_METER, 3, {{P_STATUS, T_METER_STATUS, 0, 0}, {P_SETTINGS, T_ENERGY_SETUP, 0, 0}, {P_SERVICE, T_METER_SERVICE, 0, 0}}},
    {G_PACK, 4, {{P_STATUS, T_PACK_STATUS, 0, 0}, {P_SETTINGS, T_PACK_SETTINGS, 0, 0}, {P_OPTIMIZATION, T_PACK_OPTIMIZATION, 0, 0},
                 {P_MANUAL_OPERATION, T_PACK_MANUAL, 0, 2}}},
    {G_PACK_DEVICE, 9, {{P_SUCTION, T_PACK_SETTINGS, 0, 2}, {P_COPY, T_PACK_COPY, 0, 2}, {P_UPLOAD, T_UPLOAD, 0, 2},
                        {P_DOWNLOAD, T_DOWNLOAD, 0, 2}, {P_IMPORT_SI, T_PACK_IMPORT_SI, 0, 2}, {P_IMPORT_OI, T_PACK_IMPORT_OI, 0, 2},
                        {P_EXT_CFG, T_PACK_EXTCFG, 0, 2}, {P_ALARMS, T_PACK_ALARMS, 0, 2},
                        {P_ALARM_SELECT, T_PACK_ALARM_SELECT, 0, 2}}},
    {G_DRIVE, 2, {{P_STATUS, T_DRIVE_STATUS, 0, 0}, {P_SETTINGS, T_DRIVE_SETTINGS, 0, 0}}},
    {G_DRIVE_DEVICE, 9, {{P_DRIVE, T_DRIVE_SETTINGS, 0, 18}, {P_COPY, T_DRIVE_COPY, 0, 18}, {P_UPLOAD, T_UPLOAD, 0, 18},
                         {P_DOWNLOAD, T_DOWNLOAD, 0, 18}, {P_IMPORT_SI, T_DRIVE_IMPORT_SI, 0, 18},
                         {P_IMPORT_OI, T_DRIVE_IMPORT_OI, 0, 18}, {P_EXT_CFG, T_DRIVE_EXTCFG, 0, 18},
                         {P_ALARMS, T_DRIVE_ALARMS, 0, 18}, {P_ALARM_SELECT, T_DRIVE_ALARM_SELECT, 0, 18}}},
    {G_HVAC_NET, 3, {{P_STATUS, T_HVACNET_STATUS, 0, 0}, {P_SETTINGS, T_HVACNET_SETTINGS, 0, 0},
                     {P_MANUAL_OPERATION, T_HVACNET_MANUAL, 0, 5}, {P_ALARMS, T_HVACNET_ALARMS_HIDDEN, 0, 0}}},
    {G_HVAC_NET_DEVICE, 10, {{P_CONFIGURE_HVAC, T_HVACNET_CONFIG, 0, 5}, {P_HVAC, T_HVACNET_SETTINGS, 0, 5}, addresses_tab,
                             {P_ALARMS, T_HVACNET_ALARMS, 0, 5}, {P_COPY, T_HVACNET_COPY, 0, 5}, {P_UPLOAD, T_UPLOAD, 0, 5},
                             {P_DOWNLOAD, T_DOWNLOAD, 0, 5}, {P_IMPORT_SI, T_HVACNET_IMPORT_SI, 0, 5},
                             {P_IMPORT_OI, T_HVACNET_IMPORT_OI, 0, 5}, {P_EXT_CFG, T_HVACNET_EXTCFG, 0, 5}}},
    {G_CASE_CTRL, 4, {{P_CONFIGURE_CIRCUITS, T_CASE_CONFIG, 0, 0}, {P_SETUP, T_CASE_SETUP, 0, 0},
                      {P_ALARMS, T_CASE_ALARMS, 0, 0}, {P_COPY, T_CASE_COPY, 0, 0}}},
    {G_LEAK_DEVICE, 4, {{P_TYPE, T_LEAKDEV_TYPE, 0, 12}, {P_SETUP, T_LEAK_SETUP_ZONED, 0, 12}, addresses_tab,
                        {P_ALARMS, T_LEAKDEV_ALARMS, 0, 12}}},
    // Single-tab groups and the history selection.
    {G_AUDIT_TRAIL, 1, {{P_AUDIT_TRAIL, T_AUDIT_TRAIL, 0, 0}}},
    {G_INFO, 1, {{P_INFO, T_INFO, 0, 0}}},
    {G_SCHEDULES, 2, {{P_SCHEDULES, T_SCHEDULES, 0, 0}, {P_CONTROLLERS, T_CONTROLLERS, 0, 0}}},
    {G_CONTROLLERS, 1, {{P_CONTROLLERS, T_CONTROLLERS, 0, 0}}},
    {G_CALC_SCHEDULE, 1, {{P_SCHEDULE, T_CALC_SCHEDULE, 0, 0}}},
    {G_CALC_LOGIC, 1, {{P_LOGIC, T_CALC_LOGIC, 0, 0}}},
    {G_CALC_RESULT, 1, {{P_RESULT, T_CALC_RESULT, 0, 0}}},
    {G_CALC_SETTINGS, 1, {{P_SETTINGS, T_CALC_SETTINGS, 0, 6}}},
    {G_POINT_INPUT, 1, {{P_ON_OFF_INPUT, T_POINT_INPUT, 0, 15}}},
    {G_POINT_RELAY, 1, {{P_RELAY, T_POINT_RELAY, 0, 14}}},
    {G_POINT_SENSOR, 1, {{P_SENSOR, T_POINT_SENSOR, 0, 16}}},
    {G_POINT_VO, 1, {{P_VARIABLE_OUTPUT, T_POINT_VO, 0, 17}}},
    {G_SUCTION_SINGLE, 1, {{P_SUCTION, T_SUCTION_SINGLE, 0, 2}}},
    {G_VQCM_BOARD, 1, {{P_VQCM_BOARD, T_VQCM_BOARD, 0, 0}}},
    {G_VQCM_BOARD_2, 1, {{P_VQCM_BOARD, T_VQCM_BOARD, 0, 0}}},
    {G_SNMP_TQC, 1, {{P_SNMP_TQC, T_SNMP_TQC, 0, 0}}},
    {G_HIST_SELECT, 7, {{P_SELECTED, T_HIST_SELECTED, 0, 0}, {P_CONTROLLERS, T_HSEL_CONTROLLERS, 0, 0},
                        {P_RELAYS, T_HSEL_RELAYS, 0, 0}, {P_SENSORS, T_HSEL_SENSORS, 0, 0},
                        {P_ON_OFF_INPUTS, T_HSEL_INPUTS, 0, 0}, {P_VARIABLE_OUTPUTS, T_HSEL_VOS, 0, 0},
                        {P_OTHER, 0, G_HIST_SELECT_OTHER, 0}}},
    {G_HIST_SELECT_OTHER, 2, {{P_ENERGY, T_HSEL_ENERGY, 0, 0}, {P_OTHER_DATAPOINTS, T_HSEL_OTHER_POINTS, 0, 0}}},
    // The second network-nodes group.
    {G_NETWORK_NODES_2, 7, {{P_NODE_OVERVIEW, T_NODE_OVERVIEW, 0, 0}, {P_POINTS, 0, G_POINTS_2, 0},
                            {P_SCAN_STATUS, 0, G_SCAN_STATUS_2, 0}, {P_CONFIG_STATUS, T_CONFIG_STATUS, 0, 0},
                            {P_DUPLICATES, T_DUPLICATES, 0, 0}, {P_UPLOAD, T_UPLOAD, 0, 0}, {P_DOWNLOAD, T_DOWNLOAD, 0, 0}}},
    {G_POINTS_2, 4, {{P_RELAYS, T_POINTS_RELAYS, 0, 14}, {P_SENSORS, T_POINTS_SENSORS, 0, 16},
                     {P_ON_OFF_INPUTS, T_POINTS_INPUTS, 0, 15}, {P_VARIABLE_OUTPUTS, T_POINTS_VOS, 0, 17}}},
    {G_SCAN_STATUS_2, 6, {{P_ALL_NODES, T_SCAN_ALL, 0, 0}, {P_CONTROLLERS, T_SCAN_CONTROLLERS, 0, 0},
                          {P_IO_BOARDS, T_SCAN_IO_BOARDS, 0, 0}, {P_OTHER_NODES, T_SCAN_OTHER, 0, 0},
                          {P_SNMP, T_SCAN_SNMP, 0, 0}, {P_SNMP_DETAILS, T_SCAN_SNMP_DETAILS, 0, 0}}},
};

// Roots by the keyword id of table_name.
struct Root_row {
  int keyword;
  uint16_t group;
};
constexpr Root_row root_rows[] = {{385, G_EVAP},       {386, G_EVAP_GENERIC},   {387, G_ALARMS},
                                  {388, G_ALARM_ROUTE}, {393, G_CONFIGURE},     {394, G_FILEMANAGEMENT},
                                  {395, G_MESSAGES},    {396, G_ALARM_STATUS},  {436, G_CALTABLE}};

// Tables shown only while their objects exist (the others show their lines always).
struct Enable_row {
  uint16_t table;
  uint16_t check;
};
constexpr Enable_row enable_rows[] = {
    {T_MISC_RELAYS, SI_Mis_relays_present}, {T_MISC_SENSORS, SI_Mis_sensors_present},
    {T_MISC_INPUTS, SI_Mis_inputs_present}, {T_MISC_VOS, SI_Mis_outputs_present},
    {T_ENERGY_SETUP, SI_Em_meters_present}, {T_METER_STATUS, SI_Em_meters_present},
    // The breakers of a lighting panel while the site has panels of either kind.
    {T_BREAKERS, SI_Lz_panels_or_cutlers},
    // The condenser settings of a rack that has a condenser; the circuit settings while some
    // suction group has circuits; the leak detector and lighting settings while there are any.
    {T_COND_SETTINGS, SI_Rk_exists_with_condenser}, {T_COND_SETTINGS_EVAP, SI_Rk_exists_with_condenser},
    {T_COND_SETTINGS_WATER, SI_Rk_exists_with_condenser}, {T_CIRCUIT_SETUP, SI_Refr_some_circuit},
    {T_EVAP_SETTINGS, SI_Refr_some_circuit}, {T_LEAK_SETUP, SI_Leak_some_configured},
    {T_LEAK_SETUP_ZONED, SI_Leak_some_configured}, {T_LIGHTING, SI_Lz_zones_present},
    // The HVAC settings tables a unit's control method chooses, when read by their own address.
    {T_HVAC_METHOD_38, SI_Hv_units_present}, {T_HVAC_METHOD_96, SI_Hv_units_present},
    {T_HVAC_METHOD_116, SI_Hv_units_present}, {T_HVAC_METHOD_146, SI_Hv_units_present},
    {T_HVAC_METHOD_37, SI_Hv_units_present}, {T_HVAC_METHOD_30, SI_Hv_units_present},
    {T_HVAC_METHOD_27, SI_Hv_units_present}, {T_HVAC_METHOD_179, SI_Hv_units_present},
    {T_HVAC_PAIR_1, SI_Hv_units_present}, {T_HVAC_PAIR_2, SI_Hv_units_present}, {T_HVAC_PAIR_3, SI_Hv_units_present},
    {T_HVAC_PAIR_4, SI_Hv_units_present}, {T_HVAC_PAIR_5, SI_Hv_units_present}, {T_HVAC_PAIR_6, SI_Hv_units_present},
    {T_HVAC_PAIR_7, SI_Hv_units_present}, {T_HVAC_PAIR_8, SI_Hv_units_present}, {T_HVAC_PAIR_9, SI_Hv_units_present},
    {T_HVAC_PAIR_10, SI_Hv_units_present}, {T_HVAC_PAIR_11, SI_Hv_units_present}, {T_HVAC_PAIR_12, SI_Hv_units_present},
    {T_HVAC_PAIR_13, SI_Hv_units_present}, {T_HVAC_PAIR_14, SI_Hv_units_present}, {T_HVAC_PAIR_15, SI_Hv_units_present},
    {T_HVAC_PAIR_16, SI_Hv_units_present}, {T_THREE_LINES, SI_Hv_units_present},
    // The suction group's configuration tabs while some rack is not run by a pack controller.
    {T_CFG_SUCTION, SI_Rk_some_not_type_1}, {T_COMPRESSOR, SI_Rk_some_not_type_1},
    {T_RECEIVER, SI_Rk_some_not_type_1}, {T_HEAT_RECLAIM, SI_Rk_some_not_type_1}};

// Build hooks: the Alarms tabs fill the alarm configuration list with their object's alarms; the
// calculated point screens prepare their work list.
struct Hook_row {
  uint16_t table;
  uint16_t hook;
};
constexpr Hook_row hook_rows[] = {
    {T_SUCTION_ALARMS, HK_Table_hook_alarms_suction},     {T_COMPRESSOR_ALARMS, HK_Table_hook_alarms_compressors},
    {T_COND_ALARMS, HK_Table_hook_alarms_condenser},      {T_CIRCUIT_ALARMS, HK_Table_hook_alarms_circuit},
    {T_RECEIVER_ALARMS, HK_Table_hook_alarms_receiver},   {T_HEAT_RECLAIM_ALARMS, HK_Table_hook_alarms_reclaim},
    {T_MISC_ALARMS, HK_Table_hook_alarms_misc},           {T_ENERGY_ALARMS, HK_Table_hook_alarms_meter},
    {T_LEAK_ALARMS, HK_Table_hook_alarms_leak},           {T_LEAKDEV_ALARMS, HK_Table_hook_alarms_leak},
    {T_LIGHT_ALARMS, HK_Table_hook_alarms_zone},          {T_HVAC_ALARMS, HK_Table_hook_alarms_hvac},
    {T_HVACNET_ALARMS, HK_Table_hook_alarms_hvac},        {T_ALARM_SYSTEM, HK_Table_hook_alarms_system},
    {T_PACK_ALARMS, HK_Table_hook_alarms_pack},           {T_PACK_ALARM_SELECT, HK_Table_hook_alarms_pack},
    {T_CASE_ALARMS, HK_Table_hook_alarms_circuit},
    {T_POINT_INPUT, HK_Hook_alarm_work_list},             {T_POINT_RELAY, HK_Hook_alarm_work_list},
    {T_POINT_SENSOR, HK_Hook_alarm_work_list},            {T_POINT_VO, HK_Hook_alarm_work_list},
    {T_SCHEDULES, HK_Table_hook_first_schedule},
    {T_MISC_RELAYS, HK_Table_hook_alarms_misc},           {T_MISC_VOS, HK_Table_hook_alarms_misc},
    {T_MISC_SENSORS, HK_Table_hook_alarms_misc},          {T_MISC_INPUTS, HK_Table_hook_alarms_misc},
    // The calculated points: the point list, and the detail screen's token flags, formula and grid.
    {T_CALCULATIONS, HK_Hook_calc_point_list},           {T_CALCULATION, HK_Hook_formula_grid},
    {T_CALC_SCHEDULE, HK_Hook_formula_grid},             {T_CALC_LOGIC, HK_Hook_formula_grid},
    {T_CALC_RESULT, HK_Hook_formula_grid},               {T_CALC_SETTINGS, HK_Hook_formula_grid},
    {T_SG_OPTIMIZATION, HK_Table_hook_mlc_list},         {T_PACK_OPTIMIZATION, HK_Table_hook_mlc_list},
    {T_EVAPGEN_SETTINGS, HK_Table_hook_user_files},      {T_CASE_SETUP, HK_Table_hook_user_files},
    {T_PACK_SETTINGS, HK_Table_hook_user_files},         {T_DRIVE_SETTINGS, HK_Table_hook_user_files},
    {T_HVACNET_SETTINGS, HK_Table_hook_user_files},
    // A networked meter's status: its volts, amps and kilowatt parameters.
    {T_METER_STATUS, HK_Table_hook_meter_parms},
    // The found controller shown in detail, asked for its SNMP data when it changes.
    {T_SNMP_TQC, HK_Hook_controller_detail},
    // The circuit settings show the leak detector the circuit watches.
    {T_CIRCUIT_SETUP, HK_Table_hook_leak_detector},       {T_EVAP_SETTINGS, HK_Table_hook_leak_detector},
};

struct Catalogue {
  Menu_group groups[G_COUNT] = {};
  Menu_table tables[T_COUNT] = {};
};

// The catalogue in its stored form: the tab rows into the groups; each table's parent is the first
// group that shows it and its field kind the kind of that tab.
Catalogue build() {
  Catalogue c;
  for (const Table_row& r : table_rows) {
    Menu_table& t = c.tables[r.id];
    t.count = r.count;
    t.editable = r.editable;
    t.authtype = r.authtype;
    t.lines = r.lines;
    t.code = r.id;
    t.label_width = r.label_width;
  }
  for (const Enable_row& e : enable_rows) c.tables[e.table].enable_check = e.check;
  for (const Hook_row& h : hook_rows) c.tables[h.table].build_hook = h.hook;
  for (const Group_row& g : group_rows) {
    Menu_group& m = c.groups[g.id];
    m.count = g.count;
    int i = 0;
    for (const Tab& tab : g.tabs) {
      if (i >= Scr_tabs_max) break;
      m.tables[i] = tab.table;
      m.groups[i] = tab.group;
      m.titles[i] = uint16_t(tab.title);
      m.kinds[i] = tab.kind;
      if (tab.table && !c.tables[tab.table].parent) {
        c.tables[tab.table].parent = g.id;
        c.tables[tab.table].combo = tab.kind;
      }
      ++i;
    }
  }
  return c;
}
const Catalogue& catalogue() {
  static const Catalogue c = build();
  return c;
}

// Handles: a fixed offset per kind, so a group's and a table's handles never meet.
constexpr uint32_t Group_handle_base = 70000, Table_handle_base = 80000;
}  // namespace

const Menu_group* const Scr_groups = catalogue().groups;
const Menu_table* const Scr_tables = catalogue().tables;
const int Scr_group_count = G_COUNT - 1;
const int Scr_table_count = T_COUNT - 1;
const int Scr_group_rows = int(std::size(group_rows));
const int Scr_table_rows = int(std::size(table_rows));

uint32_t Scr_group_handle(int group) { return group >= 1 && group < G_COUNT ? Group_handle_base + uint32_t(group) : 0; }
uint32_t Scr_table_handle(int table) { return table >= 1 && table < T_COUNT ? Table_handle_base + uint32_t(table) : 0; }
int Scr_group_of_handle(uint32_t handle) {
  return handle > Group_handle_base && handle < Group_handle_base + G_COUNT ? int(handle - Group_handle_base) : 0;
}
int Scr_table_of_handle(uint32_t handle) {
  return handle > Table_handle_base && handle < Table_handle_base + T_COUNT ? int(handle - Table_handle_base) : 0;
}

int Scr_table_id(const Menu_table* table) {
  const Menu_table* base = catalogue().tables;
  return table > base && table < base + T_COUNT ? int(table - base) : 0;
}

int Scr_root_of_keyword(int keyword) {
  for (const Root_row& r : root_rows)
    if (r.keyword == keyword) return r.group;
  return 0;
}
int Scr_root_group(int keyword) { return Scr_root_of_keyword(keyword); }

static_assert(G_COUNT - 1 == 74, "74 groups");
static_assert(T_COUNT - 1 == 222, "222 tables");
