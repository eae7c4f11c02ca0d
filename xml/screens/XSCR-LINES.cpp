// Lines of the object settings screens that are stored line by line: the system screen, the
// lighting zone, leak detector, misc relay and communication screens. Each line reads and writes one element of the object the
// request's context chose; the row layout is the one of XSCR-CATALOGUE.cpp (see Menu_line in
// xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
// A line whose option list is 0 shows the parameter's own list; 4369 is "No"/"Yes".
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int16_t P_ALARM_RELAY = 383, P_COLOR_FOR_OLD_CONTROLLER_DATA = 1273, P_DATE = 988, P_DELAY = 1058,
                  P_DISPLAY = 1165, P_ENABLED = 1341, P_LANGUAGE = 1942, P_LIGHT_LEVEL = 1272, P_MIN_OFF = 2252,
                  P_MIN_ON = 2254, P_MODEM = 2306, P_NAME = 2370, P_NIGHT_SETBACK = 2393,
                  P_NUMBER_OF_SHUNT_RELAYS = 3319, P_PHOTOCELL_TYPE = 3317, P_PHOTOCELL_UNITS = 3318,
                  P_POST_DELAY = 2846, P_PREFERENCES = 1271, P_PRESSURE = 2915, P_PRE_DELAY = 2863, P_PRINTER = 2921,
                  P_RANGE = 2976, P_REFRIGERANT = 3022, P_REGION_1 = 1268, P_REGION_2 = 1269, P_SHED_LEVEL = 3273,
                  P_SHUTDOWN_INPUT = 3296, P_STORE_NAME = 3469, P_TEMPERATURE = 3581, P_TIME = 3622, P_TYPE = 3673,
                  P_UNIT_NAME = 3687, P_ZONE_NAME = 3918, P_CLEAR_DATABASE = 1270, P_CUTIN = 941, P_CUTOUT = 944,
                  P_CONTROL_SENSOR = 832, P_ALARMS = 390, P_OFFSET = 2609, P_ALARM_N = 60, P_LIMIT = 2006,
                  P_CYCLES = 958;
// Labels of the alarm schedule lines of the misc points.
constexpr int16_t P_FROM = 1563, P_TO = 3636;
// Labels of the misc relay's shed power, the misc input's board point and the history log's
// points and statistics.
constexpr int16_t P_POWER_RATING = 2856, P_BD_PT = 531, P_OPERATION = 22, P_POINTS = 1471, P_RESET_STATISTICS = 3921;
// The hourly normal limits of the demand limit: "Normal level" (FPH_P2486) and the hour "%02d:00"
// (FPH_P2488).
constexpr int16_t P_NORMAL_LEVEL = 2486, P_HOUR_START = 2488;
constexpr int16_t P_SHED_OVER = 173, P_RESTART_UNDER = 174, P_NORMAL_STEPS = 175, P_EMERGENCY_STEPS = 176;
// Labels of the internet, history and misc output screens.
constexpr int16_t P_USE_INTERNET = 3341, P_RESET_NOTE = 3342, P_DHCP = 3343, P_IP_AS_BACKUP = 3344,
                  P_ENTER_STATIC_IP = 3345, P_ENTER_BACKUP_IP = 3346, P_DEFAULT_GATEWAY = 3347, P_NETWORK_MASK = 3348,
                  P_USE_EXTERNAL_ADDRESS = 3349, P_EXTERNAL_ADDRESS = 3350, P_WEB_PORT = 3351, P_FTP_PORT = 3352,
                  P_DNS = 3353, P_DOMAIN_SERVER = 3354, P_DOMAIN_NAME = 3355, P_MASTER_NAME = 3356, P_NTP = 3357,
                  P_NTP_SERVER = 3360, P_AUTO_CONFIGURE_HISTORY = 3361, P_CLEAR_HISTORY_CONFIGURATION = 3362,
                  P_CLEAR_HISTORY_LOG = 3363, P_START_HISTORY = 3429, P_SUSPEND_HISTORY = 3540,
                  P_RESUME_HISTORY = 3073, P_CASE_SCAN_TIME = 3364, P_BACKUP_INTERVAL = 3365, P_HIGH_LIMIT = 3381,
                  P_LOW_LIMIT = 3382, P_OVERRIDE_POINT = 3383, P_OVERRIDE_STATE = 3385, P_OVERRIDE_OUTPUT = 3386,
                  P_MODEM_BRAND = 3391, P_INIT_STRING = 3392, P_BAUD_RATE = 3397,
                  P_LINE_TYPE = 3398, P_PARITY = 3399, P_HOST_NETWORK = 3400, P_NUMBER_OF_UNITS = 3407, P_MASTER = 3408,
                  P_MASTER_IP_ADDRESS = 3410, P_SLAVE_IP_ADDRESS = 3412, P_SLAVE_NAME = 3414;
// Label of the choice of the preferred host name.
constexpr int16_t P_USE_PREFERRED_HOST_NAME = 3916;
// Labels of the time server rows: "Server by name" (FPH_P2158), "Server name %d" (FPH_P2483),
// "IP Address %d" (FPH_P2485).
constexpr int16_t P_NTP_SERVER_BY_NAME = 2158, P_NTP_SERVER_NAME_N = 2483, P_NTP_SERVER_ADDRESS_N = 2485;
// Labels of the lighting zone and energy meter screens.
constexpr int16_t P_DIMMER = 1136, P_NUMBER_OF_RELAYS = 3416, P_NUMBER_OF_CONTROL_POINTS = 3417, P_NUM_OF_SCHEDULES = 2526,
                  P_OVERRIDE_SWITCH = 2739, P_DURATION = 1238, P_CONTROL_METHOD = 829, P_TIMED_SHUTDOWN = 3420,
                  P_NUMBER_OF_CT_SETS = 3421, P_CT_CURRENT = 3422, P_VOLTAGE = 3814, P_SCALE_FACTOR = 3426,
                  P_SAMPLE_WINDOW = 3427, P_WATT_HOURS_PER_PULSE = 3428, P_COMM_TYPE = 3430, P_DEMAND_PERIOD = 3431,
                  P_DEMAND_SUBINTERVALS = 3432, P_UPDATE_TIME = 3433, P_CONSUMPTION_UNITS = 3436, P_LOG_HISTORY = 3437;
// Labels of the alarm service screen.
constexpr int16_t P_TEST_ALARM = 3596, P_ACTION = 304, P_SEND_TEST_ALARM = 3455, P_TEST_ALARM_RATE = 3456, P_INTERVAL = 1853,
                  P_UNITS = 3690, P_SUSPEND_ALARMS = 3538, P_REPEAT_DELAY = 3458;
constexpr int16_t P_EXTENDED_ACTIONS = 1460, P_INTERNAL_ALARM_RELAY = 3258, P_SUPPRESS_REPEATS = 3268;
constexpr uint32_t Confirm = 0x80000000u;  // authorization bit: the client confirms a change first
constexpr uint8_t Unit_percent = 5, Unit_minutes = 17;  // items of the units list
// Labels of the lines the generic object rows add.
constexpr int16_t P_DAYS = 994, P_HOLIDAYS = 1702, P_MAXIMUM = 684, P_MINIMUM = 683, P_OFF = 2584, P_ON = 2642;
// Labels of the lines the generic object rows add.
constexpr int16_t P_ALWAYS_KEEP_1_RELAY_ON = 421, P_BURGLAR_OVERRIDE = 560, P_COUPLING_SWITCH = 889, P_DAILY = 959,
                  P_DEMAND_LIMIT = 1073, P_EMERGENCY_LEVEL = 1321, P_FIRE_OVERRIDE = 1507, P_RATE_OF_CHANGE = 3034,
                  P_RELAY = 3032, P_RELAY_C = 3033, P_SCHEDULE_N = 76, P_SPEED = 3384, P_STAGE = 165, P_TARGET = 3562;
// Headings of the zone's schedules and of its dimmer's night setback schedule.
constexpr int16_t P_SCHEDULES = 3180, P_DIMMER_NIGHT_SETBACK_SCHEDULES = 3915;
constexpr uint16_t L_LIGHT_SCHEDULE_TYPE = 4346;  // the schedule types of a lighting zone
// Labels of the lines the generic object rows add.
constexpr int16_t P_CONTROL = 814;
// Labels of a compressor's oil resets and relay reset, and of the inverter's speed.
// Labels of the suction group's control sensor, step patterns, external shutdown, inverter ramp-up and
// minimum run time.
// Labels of the failsafe setup of a misc variable output on an output module.
constexpr int16_t P_AO_FAILSAFE_SETUP = 2518, P_PREDEFINED_VALUE = 2866;
// Labels of the networked meter's user count and of the pulse meter's units per pulse.
constexpr int16_t P_NUMBER_OF_USERS = 2564, P_UNITS_PER_PULSE = 3208;
}  // namespace

// System: the store's identity, the display preferences and the languages.
extern const Menu_line Scr_lines_system[] = {
    {P_STORE_NAME, 0, 0, 0, 0, syst_store_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 129, 0},
    {P_REGION_1, 0, 0, 0, 0, syst_store_id1, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 129, 0},
    {P_REGION_2, 0, 0, 0, 0, syst_store_id2, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 129, 0},
    {P_UNIT_NAME, 0, 0, 0, 0, syst_vqc74_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 129, 0},
    {P_CLEAR_DATABASE, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_clear_database, 0, 0, 1, 0, Confirm | 0x1},
    {P_PREFERENCES, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_PRESSURE, 0, 4, 0, 4500, syst_mmiunits_pres, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0},
    {P_TEMPERATURE, 0, 4, 0, 4501, syst_mmiunits_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0},
    {P_DATE, 0, 4, 0, 4563, syst_mmiunits_date, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0},
    {P_TIME, 0, 4, 0, 4565, syst_mmiunits_time, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_LIGHT_LEVEL, 0, 4, 0, 4561, syst_mmiunits_lite, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_light_level, IT_Choices_light_level, 1, 1, 0, 0},
    {P_LANGUAGE, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 1, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language_slot, 2, 0, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 2, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language_slot, 2, 1, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 3, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language_slot, 2, 1, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 4, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language_slot, 2, 1, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 5, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language_slot, 2, 1, 1, 0},
    {P_DISPLAY, 0, 4, 0, 4558, 0, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language, 1, 1, 1, 0},
    {P_COLOR_FOR_OLD_CONTROLLER_DATA, 0, 4, 0, 4637, syst_use_alt_colors, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_system_count = uint16_t(std::size(Scr_lines_system));




// Lighting zone settings: the zone the context chose.
namespace {
constexpr int16_t P_SHARE_PHOTOCELLS = 2320, P_NUMBER_OF_PHOTOCELLS = 2321, P_SHARE_SHUTDOWN = 2322,
                  P_FAILSAFE_SCHEDULE = 2323, P_PHOTOCELL = 129;
}  // namespace
extern const Menu_line Scr_lines_lighting[] = {
    // The site's photocells shared by the zones (shown while there is a zone), the zone's own count
    // of them while they are shared, and the zone's use of the shared shutdown input.
    {P_SHARE_PHOTOCELLS, 0, 4, 0, 4369, lite_share_photocells, 0, 1, SI_Lz_zones_cover_row, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_context_value, 0, 0, 1, 1, 0x10},
    {P_NUMBER_OF_PHOTOCELLS, 0, 6, 0, 0, lite_num_photocells, 0, 0, SI_Lz_share_photocells_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0x10},
    {P_SHARE_SHUTDOWN, 0, 4, 0, 4369, lite_zone_share_shtdwn_enabl, 0, 1, SI_Lz_zones_cover_row, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_context_value, 0, 0, 1, 0, 0x10},
    {P_ZONE_NAME, 0, 4, 0, 0, lite_zone_name_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_NAME, 0, 0, 0, 0, lite_zone_edited_name, 0, 0, SI_Lz_name_user_defined, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x10},
    {P_TYPE, 0, 4, 0, 0, lite_zone_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_NUMBER_OF_RELAYS, 0, 6, 0, 0, lite_num_of_relays, 0, 0, SI_Lz_zone_type_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_NUMBER_OF_CONTROL_POINTS, 0, 6, 0, 0, lite_num_of_relays, 0, 0, SI_Lz_control_points_count_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_PHOTOCELL_TYPE, 0, 4, 0, 0, lite_photo_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_PHOTOCELL_UNITS, 0, 4, 0, 0, lite_photo_display_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x10},
    {P_DIMMER, 0, 4, 0, 4369, lite_dimmer_enable, 0, 0, SI_Lz_photo_type_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0x10},
    {P_CONTROL_METHOD, 0, 4, 0, 0, lite_cntl_mthd, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x10},
    {P_MIN_ON, 0, 6, 0, 0, lite_min_on, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x10},
    {P_MIN_OFF, 0, 6, 0, 0, lite_min_off, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x10},
    // The zone's schedules: at most the eight the screen holds (the line's width).
    {P_NUM_OF_SCHEDULES, 8, 6, 0, 0, lite_num_of_scheds, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_max_width, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_OVERRIDE_SWITCH, 0, 4, 0, 4369, lite_override_switch_enabl, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_DURATION, 0, 6, 0, 0, lite_override_interval, 0, 0, SI_Lz_override_switch_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x10},
    {P_SHUTDOWN_INPUT, 0, 4, 0, 4369, lite_shutdown_input_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_DELAY, 0, 6, 0, 0, lite_shtdwn_predelay_interval, 0, 0, SI_Lz_shutdown_input_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x10},
    {P_TIMED_SHUTDOWN, 0, 4, 0, 4369, lite_timed_shutdown_enable, 0, 0, SI_Lz_shutdown_input_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0x10},
    {P_DURATION, 0, 6, 0, 0, lite_duration_interval, 0, 0, SI_Lz_timed_shutdown_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0x10},
    {P_CONTROL_SENSOR, 0, 5, 0, 0, lite_control_sensor, 0, 0, SI_Lz_control_sensor_line_on, LB_NONE, VF_Line_lighting_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 0, 1, 0, 16},
    {P_PRE_DELAY, 0, 6, 0, 0, lite_photo_predelay_interval, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_POST_DELAY, 0, 6, 0, 0, lite_photo_postdelay_interval, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_PHOTOCELL, 0, 0, 0, 0, 0, 0, 0, SI_Lz_photo_type_set, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 16},
    {P_RELAY_C, 0, 7, 20, 0, lite_photo_trip_lvl, 0, 1, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RELAY_C, 0, 7, 20, 0, lite_photo_trip_lvl, 0, 2, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RELAY_C, 0, 7, 20, 0, lite_photo_trip_lvl, 0, 3, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RELAY_C, 0, 7, 20, 0, lite_photo_trip_lvl, 0, 4, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RELAY_C, 0, 7, 20, 0, lite_photo_trip_lvl, 0, 5, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RELAY_C, 0, 7, 20, 0, lite_photo_trip_lvl, 0, 6, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RANGE, 0, 7, 20, 0, lite_photo_range, 0, 0, SI_Lz_trip_levels_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_ALWAYS_KEEP_1_RELAY_ON, 0, 4, 0, 4369, lite_keep_a_relay_on, 0, 1, SI_Lz_relay_lines_cover_row, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_context_value, 0, 0, 1, 1, 16},
    {P_DAILY, 0, 4, 0, 4369, lite_auto_rotate, 0, 0, SI_Lz_rotate_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 16},
    {P_RELAY, 0, 6, 0, 0, lite_keep_on_num, 0, 0, SI_Lz_keep_on_choice_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_BURGLAR_OVERRIDE, 0, 4, 0, 4369, lite_override_burglar_enabl, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 16},
    {P_DELAY, 0, 6, 19, 0, lite_burglar_predelay_interval, 0, 0, SI_Lz_burglar_override_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_FIRE_OVERRIDE, 0, 4, 0, 4369, lite_override_fire_enabl, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 16},
    {0, 0, 6, 5, 0, lite_dimmer_min_output, 0, 0, SI_Lz_dimmer_enabled, LB_Label_dimmer_output, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {0, 1, 7, 5, 0, lite_dimmer_max_output, 0, 0, SI_Lz_dimmer_enabled, LB_Label_dimmer_output, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_RATE_OF_CHANGE, 0, 6, 0, 0, lite_dimmer_max_roc, 0, 0, SI_Lz_dimmer_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_TARGET, 0, 7, 20, 0, lite_dimmer_target, 0, 0, SI_Lz_dimmer_target_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_MINIMUM, 0, 7, 20, 0, lite_dimmer_min_target, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_MAXIMUM, 0, 7, 20, 0, lite_dimmer_max_target, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_SPEED, 0, 6, 0, 0, lite_dimmer_speed, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_SPEED, 0, 6, 0, 0, lite_dimmer_speed, 0, 0, SI_Lz_dimmer_target_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_NIGHT_SETBACK, 0, 4, 0, 4369, lite_dimmer_use_nsb, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 16},
    {0, 2, 6, 0, 0, lite_dimr_max_out_in_nsb, 0, 0, SI_Lz_dimmer_setback_set, LB_Label_dimmer_output, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DIMMER_NIGHT_SETBACK_SCHEDULES, 0, 0, 0, 0, 0, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 16},
    {P_TYPE, 0, 4, 0, L_LIGHT_SCHEDULE_TYPE, lite_nsb_sched_type, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_nsb_sched_ontime, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_nsb_sched_offtime, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_nsb_sched_days, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_nsb_sched_hdays, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    // The zone's time schedules (at most eight): start and stop are offsets for type 11, times of day
    // for any other type.
    {P_SCHEDULES, 0, 0, 0, 0, 0, 0, 1, SI_Lz_scheds_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 1, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 1, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 1, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 1, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 1, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 1, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 1, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 2, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 2, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 2, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 2, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 2, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 2, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 2, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 3, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 3, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 3, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 3, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 3, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 3, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 3, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 4, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 4, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 4, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 4, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 4, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 4, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 4, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 5, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 5, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 5, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 5, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 5, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 5, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 5, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 6, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 6, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 6, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 6, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 6, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 6, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 6, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 7, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 7, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 7, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 7, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 7, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 7, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 7, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_TYPE, 0, 4, 0, 0, lite_sched_type, 0, 8, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 16},
    {P_ON, 0, 10, 0, 0, lite_sched_ontime, 0, 8, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, 0, 10, 0, 0, lite_sched_offtime, 0, 8, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, 8, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, 8, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_DAYS, 7, 11, 0, 0, lite_sched_days, 0, 8, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_HOLIDAYS, 8, 11, 0, 0, lite_sched_hdays, 0, 8, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 16},
    {P_FAILSAFE_SCHEDULE, 0, 4, 0, 4369, lite_failsafe_enable, 0, 0, SI_Lz_failsafe_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 16},
    {P_ON, Scr_time_of_day, 9, 0, 0, lite_failsafe_sched_ontime, 0, 0, SI_Lz_failsafe_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
    {P_OFF, Scr_time_of_day, 9, 0, 0, lite_failsafe_sched_offtime, 0, 0, SI_Lz_failsafe_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 16},
};
extern const uint16_t Scr_lines_lighting_count = uint16_t(std::size(Scr_lines_lighting));

// Leak detector settings: the detector the context chose.
extern const Menu_line Scr_lines_leak[] = {
    {P_NAME, 0, 0, 0, 0, glob_leak_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_REFRIGERANT, 0, 4, 0, 0, glob_leak_refrig_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_RANGE, 0, 6, 6, 0, glob_leak_scale, 0, 0, SI_Leak_type_is_2, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ALARM_RELAY, 0, 4, 0, 4369, glob_leak_alarm_relay_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_CUTIN, 0, 6, 6, 0, glob_leak_alarm_cutin, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {P_CUTOUT, 0, 6, 6, 0, glob_leak_alarm_cutout, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {P_PRE_DELAY, 0, 6, 0, 0, glob_leak_alarm_predelay, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_POST_DELAY, 0, 6, 0, 0, glob_leak_alarm_pstdelay, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_NUMBER_OF_SHUNT_RELAYS, 0, 6, 0, 0, glob_leak_num_of_shunt_relay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_CUTIN, 0, 6, 6, 0, glob_leak_shunt_cutin, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {P_CUTOUT, 0, 6, 6, 0, glob_leak_shunt_cutout, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {P_PRE_DELAY, 0, 6, 0, 0, glob_leak_shunt_predelay, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_POST_DELAY, 0, 6, 0, 0, glob_leak_shunt_pstdelay, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
};
extern const uint16_t Scr_lines_leak_count = uint16_t(std::size(Scr_lines_leak));

// Communication: whether this unit has a modem (and the modem's settings), the units that hold the
// modems, the phone type and a printer.
namespace {
// Labels of the printer rows and the printer's connection.
constexpr int16_t P_DIAL_DELAY = 57, P_DATE_FORMAT = 58, P_TIME_FORMAT = 59;
// Labels of the modem's line settings, the phone type and the units that hold the modems.
constexpr int16_t P_DATA_BITS = 3234, P_STOP_BITS = 3235, P_PHONE_TYPE = 3236, P_MODEM_UNIT = 3254,
                  P_NETWORK_MODEM_UNIT = 3255;
constexpr uint16_t Printer = 8;
}  // namespace
namespace {
constexpr int16_t P_UNITS_ON_NETWORK = 3773, P_DEMO_HISTORY = 2351, P_MAC_ADDRESS = 2130, P_CLEAR_ALARM_LOG = 2326,
                  P_DELETE_ALARM_CONFIG = 2327;
}  // namespace
extern const Menu_line Scr_lines_comm[] = {
    {P_MODEM, 0, 4, 0, 4369, comm_modem_on_this_unit, 0, 0, SI_Always_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    // The modem's settings: the test of the first line chooses the modem brand whose init string the
    // lines below read.
    {P_MODEM_BRAND, 0, 6, 0, 0, comm_modem_brand, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_modem_brand, 0, 1, 1, 1, 0},
    {P_INIT_STRING, 0, 0, 0, 0, comm_init_string, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_modem_init_string, 0, 1, 1, 0, 0},
    {P_BAUD_RATE, 0, 6, 0, 0, comm_uart_baud, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_LINE_TYPE, 0, 6, 0, 0, comm_line_type, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_PARITY, 0, 6, 0, 0, comm_parity, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_DATA_BITS, 0, 6, 0, 0, comm_data_bits, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_STOP_BITS, 0, 6, 0, 0, comm_stop_bits, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    // The unit whose modem dials the telephone channels and the unit whose network modem sends the
    // remote network channels.
    {P_MODEM_UNIT, 0, 6, 0, 0, comm_modem_unit_addr, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_NETWORK_MODEM_UNIT, 0, 6, 0, 0, comm_netmo_unit_addr, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_PHONE_TYPE, 0, 0, 0, 0, comm_phone_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_PRINTER, 0, 4, 0, 4369, acfg_comm_use_printer, 0, 0, SI_Always_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    // The printer's settings while it is used: those of connection 8, the one after the four network
    // connections (the printer channel of the alarm routing names that connection), and its three
    // schedules with the hours, days and holidays of each schedule in use.
    {P_BAUD_RATE, 0, 4, 0, 4592, comm_phone_baud, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0},
    {P_DATE_FORMAT, 0, 4, 0, 4563, comm_phone_date_format, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0},
    {P_TIME_FORMAT, 0, 4, 0, 4565, comm_phone_time_format, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0},
    {P_LANGUAGE, 0, 4, 0, 4558, comm_alarm_language, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, IT_Choices_language, 1, 1, 0, 0},
    {P_DIAL_DELAY, 0, 0, 0, 0, comm_phone_dial_delay_sp, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0},
    {P_SCHEDULE_N, 0, 4, 0, 4596, comm_phone_sched_type, Printer, 1, SI_Comm_printer_set, LB_Label_phrase_number, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 1, 0},
    {P_FROM, Scr_time_of_day, 9, 0, 0, comm_phone_sched_start, Printer, 1, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_TO, Scr_time_of_day, 9, 0, 0, comm_phone_sched_stop, Printer, 1, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_DAYS, 7, 11, 0, 0, comm_phone_sched_days, Printer, 1, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOLIDAYS, 8, 11, 0, 0, comm_phone_sched_hdays, Printer, 1, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_SCHEDULE_N, 0, 4, 0, 4596, comm_phone_sched_type, Printer, 2, SI_Comm_printer_set, LB_Label_phrase_number, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 1, 0},
    {P_FROM, Scr_time_of_day, 9, 0, 0, comm_phone_sched_start, Printer, 2, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_TO, Scr_time_of_day, 9, 0, 0, comm_phone_sched_stop, Printer, 2, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_DAYS, 7, 11, 0, 0, comm_phone_sched_days, Printer, 2, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOLIDAYS, 8, 11, 0, 0, comm_phone_sched_hdays, Printer, 2, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_SCHEDULE_N, 0, 4, 0, 4596, comm_phone_sched_type, Printer, 3, SI_Comm_printer_set, LB_Label_phrase_number, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 1, 0},
    {P_FROM, Scr_time_of_day, 9, 0, 0, comm_phone_sched_start, Printer, 3, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_TO, Scr_time_of_day, 9, 0, 0, comm_phone_sched_stop, Printer, 3, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_DAYS, 7, 11, 0, 0, comm_phone_sched_days, Printer, 3, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOLIDAYS, 8, 11, 0, 0, comm_phone_sched_hdays, Printer, 3, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    // The host network of several units: the units on it, each unit's address with its name and state.
    {P_HOST_NETWORK, 0, 0, 0, 0, 0, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_HOST_NETWORK, 0, 4, 0, 4369, ethe_enable_host_network, 0, 0, SI_Never_shown_host_network, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_UNITS_ON_NETWORK, 0, 0, 0, 0, syst_num_of_vqc74s, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_vqc74_count, EF_NONE, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 1, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 2, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 3, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 4, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 5, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 6, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 7, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 8, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 9, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, syst_address_of_vqc74, 0, 10, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0},
};
extern const uint16_t Scr_lines_comm_count = uint16_t(std::size(Scr_lines_comm));

// Misc relay settings: the relay output the context chose.
extern const Menu_line Scr_lines_misc_relay[] = {
    {P_PRE_DELAY, 0, 6, 0, 0, mis_ro_predelay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_POST_DELAY, 0, 6, 0, 0, mis_ro_postdelay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_MIN_ON, 0, 6, 0, 0, mis_ro_min_ontime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_MIN_OFF, 0, 6, 0, 0, mis_ro_min_offtime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_SHED_LEVEL, 0, 6, 0, 0, mis_ro_shed_level, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    // The power (kW) that shedding the relay saves, counted by the demand limiting at its shed level.
    {P_POWER_RATING, 0, 7, 9, 0, mis_ro_shed_estimate, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x20},
    {P_CONTROL, 0, 5, 0, 0, mis_ro_oi_control_point, 0, 0, SI_NONE, LB_NONE, VF_Line_control_point, EF_Line_put_control_point, IT_Choices_control_point, 0, 1, 1, 32},
    {P_DEMAND_LIMIT, 0, 4, 0, 4369, mis_ro_lshd_on_off, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 32},
    {P_NAME, 0, 0, 0, 0, digi_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_Line_put_misc_point, 0, 0, 1, 0, 32},
    {P_ALARMS, 0, 6, 0, 0, digi_alarm_count, 0, 1, SI_NONE, LB_NONE, VF_Line_alarm_count, EF_Line_put_listed_point_value, 0, 0, 1, 1, 4096},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 1, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 4096},
    {P_TYPE, 0, 4, 0, 4436, list_level, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 1, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 2, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 4096},
    {P_TYPE, 0, 4, 0, 4436, list_level, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 2, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 3, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 4096},
    {P_TYPE, 0, 4, 0, 4436, list_level, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 3, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
};
extern const uint16_t Scr_lines_misc_relay_count = uint16_t(std::size(Scr_lines_misc_relay));

// Misc variable output settings: the output the context chose, its controlling sensor and limits and
// the digital input that overrides it.
extern const Menu_line Scr_lines_misc_vo[] = {
    {P_CONTROL_SENSOR, 0, 5, 0, 0, mis_vo_si_control_point, 0, 0, SI_NONE, LB_NONE, VF_Line_control_point, EF_Line_put_control_point, IT_Choices_control_point, 0, 1, 0, 0x20},
    {P_HIGH_LIMIT, 0, 7, 0, 0, mis_vo_si_hi_limit, mis_vo_si_control_point, 1, SI_NONE, LB_Label_output_limit, VF_Line_output_limit, EF_Line_put_output_limit, 0, 1, 1, 0, 0x20},
    {P_LOW_LIMIT, 0, 7, 0, 0, mis_vo_si_lo_limit, mis_vo_si_control_point, 0, SI_NONE, LB_Label_output_limit, VF_Line_output_limit, EF_Line_put_output_limit, 0, 1, 1, 0, 0x20},
    {P_OVERRIDE_POINT, 0, 5, 0, 0, mis_vo_digi_override_point, 0, 0, SI_NONE, LB_NONE, VF_Line_control_point, EF_Line_put_control_point, IT_Choices_control_point, 0, 1, 1, 0x20},
    {P_OVERRIDE_OUTPUT, 0, 7, 0, 0, mis_vo_digi_override_vdc, 0, 0, SI_Mis_vo_override_point_set, LB_NONE, VF_Line_override_output, EF_Line_put_value, 0, 1, 1, 0, 0x20},
    {P_OVERRIDE_STATE, 0, 4, 0, 4335, mis_vo_digi_override_state, 0, 0, SI_Mis_vo_override_point_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x20},
    {P_NAME, 0, 0, 0, 0, anlg_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_Line_put_misc_point, 0, 0, 1, 0, 32},
    {P_AO_FAILSAFE_SETUP, 0, 0, 0, 0, 0, 0, 0, SI_Ao_failsafe_lines_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 32},
    // The output's failsafe (its own point is the work list's first entry): the value in percent.
    {P_TYPE, 0, 4, 0, 0, anlg_ao_predef_type, 0, 1, SI_Ao_failsafe_lines_on, LB_NONE, VF_Line_fetch_worklist_point, EF_Line_put_failsafe, 0, 1, 1, 1, 32},
    {P_PREDEFINED_VALUE, 0, 6, 0, 0, anlg_ao_predef_value, 0, 1, SI_Ao_predefined_value_on, LB_NONE, VF_Line_failsafe_value, EF_Line_put_failsafe, 0, 1, 1, 0, 32},
    {P_ALARMS, 0, 6, 0, 0, anlg_alarm_count, 0, 1, SI_NONE, LB_NONE, VF_Line_alarm_count, EF_Line_put_listed_point_value, 0, 0, 1, 1, 4096},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 1, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 4096},
    {P_TYPE, 0, 4, 0, 4434, list_level, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_LIMIT, 0, 7, 0, 0, list_setpoint, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 1, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 2, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 4096},
    {P_TYPE, 0, 4, 0, 4434, list_level, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_LIMIT, 0, 7, 0, 0, list_setpoint, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 2, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 3, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 4096},
    {P_TYPE, 0, 4, 0, 4434, list_level, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_LIMIT, 0, 7, 0, 0, list_setpoint, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 3, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 4096},
};
extern const uint16_t Scr_lines_misc_vo_count = uint16_t(std::size(Scr_lines_misc_vo));

// Misc sensor settings: the name and offset of the sensor's board point, how many alarms it has and
// each alarm's level, type (above or below; the list shows the type within the point kind and the
// type's put adds the kind's offset back), limit, delay and action (the alarm configuration list the
// tab's build hook fills holds the point's three alarms in order).
extern const Menu_line Scr_lines_misc_sensor[] = {
    {P_NAME, 0, 0, 0, 0, anlg_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_Line_put_misc_point, 0, 0, 1, 0, 0x20},
    {P_OFFSET, 0, 7, 0, 0, anlg_calibration, mis_si, 0, SI_NONE, LB_NONE, VF_Line_point_calibration, EF_Line_put_misc_point, 0, 0, 1, 0, 0x20},
    {P_ACTION, 0, 6, 0, 0, almn_anlg_sensor_fail_act, 0, 1, SI_List_point_fail_action_on, LB_NONE, VF_Line_fetch_work_list_args, EF_Line_put_listed_args_value, 0, 0, 1, 0, 32},
    {P_ALARMS, 0, 6, 0, 0, anlg_alarm_count, 0, 1, SI_NONE, LB_NONE, VF_Line_alarm_count, EF_Line_put_listed_point_value, 0, 0, 1, 1, 0x1000},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 1, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 0x1000},
    {P_TYPE, 0, 4, 0, 4434, list_level, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_LIMIT, 0, 7, 0, 0, list_setpoint, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 1, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 2, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 0x1000},
    {P_TYPE, 0, 4, 0, 4434, list_level, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_LIMIT, 0, 7, 0, 0, list_setpoint, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 2, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 3, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 0x1000},
    {P_TYPE, 0, 4, 0, 4434, list_level, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_LIMIT, 0, 7, 0, 0, list_setpoint, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 3, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
};
extern const uint16_t Scr_lines_misc_sensor_count = uint16_t(std::size(Scr_lines_misc_sensor));

// Misc on/off input settings: the input's board point as the sensor's (its name, address, type and
// operation; the operation is overridden on the point's own screen), its alarms with cycles for a
// count alarm instead of a limit.
extern const Menu_line Scr_lines_misc_input[] = {
    {P_NAME, 0, 0, 0, 0, digi_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_Line_put_misc_point, 0, 0, 1, 0, 0x20},
    {P_BD_PT, 0, 8, 0, 0, dbsy_digi_oi_bdpt_num, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_NONE, 0, 0, 0, 0, 0x20},
    {P_TYPE, 0, 4, 0, 4390, digi_value_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_Line_put_misc_point, 0, 0, 1, 0, 0x20},
    {P_OPERATION, 0, 4, 0, 4338, digi_override_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_NONE, 0, 0, 0, 0, 0x20},
    {P_ALARMS, 0, 6, 0, 0, digi_alarm_count, 0, 1, SI_NONE, LB_NONE, VF_Line_alarm_count, EF_Line_put_listed_point_value, 0, 0, 1, 1, 0x1000},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 1, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 0x1000},
    {P_TYPE, 0, 4, 0, 4436, list_level, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 1, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 1, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 2, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 0x1000},
    {P_TYPE, 0, 4, 0, 4436, list_level, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 2, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 2, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_ALARM_N, 0, 4, 0, 4422, list_enable, 0, 3, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, 0x1000},
    {P_TYPE, 0, 4, 0, 4436, list_level, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, 0x1000},
    {P_CYCLES, 0, 6, 0, 0, list_cycles, 0, 3, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DELAY, 0, 6, 0, 0, list_time_count, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_UNITS, 0, 4, 0, 4431, list_time_unit, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_FROM, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_TO, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
    {P_DAYS, 7, 11, 0, 0, list_sched_days, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, 0x1000},
    {P_ACTION, 0, 6, 0, 0, list_action, 0, 3, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, 0x1000},
};
extern const uint16_t Scr_lines_misc_input_count = uint16_t(std::size(Scr_lines_misc_input));


// Internet: the unit's Ethernet settings. Every line below "Use Internet" shows only while the
// internet is in use; DHCP, DNS and NTP each open their own lines.
extern const Menu_line Scr_lines_internet[] = {
    {P_MAC_ADDRESS, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_Line_mac_address, EF_NONE, 0, 0, 0, 0, 0},
    {P_USE_INTERNET, 0, 4, 0, 4369, ethe_use_internet, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_RESET_NOTE, 0, 0, 0, 0, 0, 0, 0, SI_Eth_internet_set, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_DHCP, 0, 4, 0, 4369, ethe_using_dhcp, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_IP_AS_BACKUP, 0, 4, 0, 4369, ethe_reset_on_dhcpfail, 0, 0, SI_Eth_dhcp_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_ENTER_STATIC_IP, 0, 0, 0, 0, 0, 0, 0, SI_Eth_static_address_on, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_ENTER_BACKUP_IP, 0, 0, 0, 0, 0, 0, 0, SI_Eth_dhcp_backup_on, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_DEFAULT_GATEWAY, 0, 0, 0, 0, ethe_default_gateway, 0, 0, SI_Eth_gateway_lines_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_NETWORK_MASK, 0, 0, 0, 0, ethe_network_mask, 0, 0, SI_Eth_gateway_lines_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_USE_EXTERNAL_ADDRESS, 0, 4, 0, 4369, ethe_use_ext_internet, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_EXTERNAL_ADDRESS, 0, 0, 0, 0, ethe_internet_ip_addr, 0, 0, SI_Eth_ext_internet_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_WEB_PORT, 0, 6, 0, 0, ethe_internet_web_port, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_FTP_PORT, 0, 6, 0, 0, ethe_ftp_port, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_DNS, 0, 4, 0, 4369, ethe_using_dns, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    // A master unit names itself only when it uses its preferred host name.
    {P_USE_PREFERRED_HOST_NAME, 0, 4, 0, 4369, ethe_preferred_hostname, 0, 0, SI_Eth_dns_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_MASTER_NAME, 0, 0, 0, 0, ethe_master_name, 0, 0, SI_Eth_master_name_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_DOMAIN_SERVER, 0, 0, 0, 0, ethe_dns_serv_ip, 0, 0, SI_Eth_dns_servers_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_NTP, 0, 4, 0, 4369, ethe_ntp, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_NTP_SERVER, 0, 0, 0, 0, 0, 0, 0, SI_Eth_ntp_on, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    // The two time servers, given by name while DNS is used and the name is chosen, else by address.
    {P_NTP_SERVER_BY_NAME, 0, 4, 0, 4369, ethe_ntp_server_by_name, 0, 0, SI_Eth_ntp_type_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 0},
    {P_NTP_SERVER_NAME_N, 0, 0, 0, 0, ethe_cfg_ntp_server_nm, 1, 1, SI_Eth_ntp_by_name_on, LB_Label_phrase_number, VF_Line_fetch_network_address, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_NTP_SERVER_NAME_N, 0, 0, 0, 0, ethe_cfg_ntp_server_nm, 2, 2, SI_Eth_ntp_by_name_on, LB_Label_phrase_number, VF_Line_fetch_network_address, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_NTP_SERVER_ADDRESS_N, 0, 0, 0, 0, ethe_cfg_ntp_server, 1, 1, SI_Eth_ntp_address_on, LB_Label_phrase_number, VF_Line_fetch_network_address, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_NTP_SERVER_ADDRESS_N, 0, 0, 0, 0, ethe_cfg_ntp_server, 2, 2, SI_Eth_ntp_address_on, LB_Label_phrase_number, VF_Line_fetch_network_address, EF_Line_put_value, 0, 2, 1, 0, 0},
    // The host network of several units: this unit's part in it and its peer's address.
    {P_HOST_NETWORK, 0, 4, 0, 4369, ethe_enable_host_network, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_NUMBER_OF_UNITS, 0, 6, 0, 0, syst_num_of_vqc74s, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_MASTER, 0, 4, 0, 4369, ethe_master, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_MASTER_IP_ADDRESS, 0, 0, 0, 0, ethe_master_ip_addr, 0, 0, SI_Eth_peer_address_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_SLAVE_IP_ADDRESS, 0, 0, 0, 0, ethe_slave_ip_addr, 0, 0, SI_Eth_peer_address_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_SLAVE_NAME, 0, 0, 0, 0, ethe_slave_name, 0, 0, SI_Eth_slave_name_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    // The network stack's own names while it uses DNS, and the peer address it keeps: a master keeps
    // its own, a slave its master's.
    {P_DOMAIN_NAME, 0, 0, 0, 0, ethe_domain_name_stack, 0, 0, SI_Eth_stack_dns_set, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_MASTER_NAME, 0, 0, 0, 0, ethe_master_name_stack, 0, 0, SI_Eth_stack_dns_set, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_DOMAIN_SERVER, 0, 0, 0, 0, ethe_dns_serv_ip_stack, 0, 0, SI_Eth_dns_on, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_MASTER_IP_ADDRESS, 0, 0, 0, 0, ethe_master_ipaddr_stack, 0, 0, SI_Eth_master_set, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_SLAVE_IP_ADDRESS, 0, 0, 0, 0, ethe_slave_ipaddr_stack, 0, 0, SI_Eth_master_clear, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
};
extern const uint16_t Scr_lines_internet_count = uint16_t(std::size(Scr_lines_internet));

// History setup: the commands of the history log (the enter function tells them apart by over) and
// the collection settings.
extern const Menu_line Scr_lines_history_setup[] = {
    // The automatic configuration offers the minute rates; behind the open back door every rate.
    {P_AUTO_CONFIGURE_HISTORY, 0, 4, 0, 4534, 0, 0, 1, SI_Back_door_closed, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {P_AUTO_CONFIGURE_HISTORY, 0, 4, 0, 4531, 0, 0, 1, SI_Back_door_open, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {P_CLEAR_HISTORY_CONFIGURATION, 0, 0, 0, 0, 0, 0, 2, SI_NONE, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, Confirm},
    {P_CLEAR_HISTORY_LOG, 0, 0, 0, 0, 0, 0, 3, SI_NONE, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, Confirm},
    {P_START_HISTORY, 0, 0, 0, 0, 0, 0, 4, SI_Hist_start_line_on, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {P_SUSPEND_HISTORY, 0, 0, 0, 0, 0, 0, 5, SI_Hist_suspend_line_on, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, Confirm},
    {P_RESUME_HISTORY, 0, 0, 0, 0, 0, 0, 6, SI_Hist_resume_line_on, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {P_CASE_SCAN_TIME, 0, 6, Unit_minutes, 0, hist_scc_scan_time, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_BACKUP_INTERVAL, 0, 6, Unit_minutes, 0, hist_backup_interval, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    // The number of points the log holds, and the reset of its sampling statistics, which the next
    // sampling pass carries out (and clears the line).
    {P_POINTS, 0, 6, 0, 0, hist_num_of_ldps, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_RESET_STATISTICS, 0, 4, 0, 4369, hist_reset_stats, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_DEMO_HISTORY, 0, 4, 0, 4369, hist_fake_si_collection, 0, 0, SI_Never_shown_demo_history, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_history_setup_count = uint16_t(std::size(Scr_lines_history_setup));

// Energy meter settings: the meter the context chose; its kind decides which settings apply.
namespace {
constexpr int16_t P_UTILITY_METER = 3763, P_DEVICE = 1108, P_HISTORY = 1698, P_DEMAND_LIMIT_HEADING = 1468,
                  P_MEASURING_SYSTEM = 3644, P_FILTER_SPAN = 3645, P_CT_RATIO = 3646, P_VT_RATIO = 3891,
                  P_USER_N = 3648, P_KWH_OFFSET = 3656, P_DEMAND_PERIOD_N = 3431;
constexpr uint8_t Unit_kwh = 10;  // item of the units list
// The device parameters (0-based) a networked meter's description holds its settings in.
constexpr uint16_t Meter_parm_system = 8, Meter_parm_demand = 9, Meter_parm_filter = 10, Meter_parm_ct_ratio = 11,
                   Meter_parm_vt_ratio = 12, Meter_parm_user = 13;
}  // namespace
extern const Menu_line Scr_lines_energy_meter[] = {
    {P_UTILITY_METER, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_TYPE, 0, 4, 0, 4605, emon_is_an_emon, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_NUMBER_OF_CT_SETS, 0, 6, 0, 0, emon_num_of_ct_sets, 0, 0, SI_Em_kind_is_1, LB_NONE, VF_Line_fetch_plus_one, EF_Line_put_ct_set_count, 0, 1, 1, 0, 0},
    {P_CT_CURRENT, 0, 6, 0, 0, emon_ct_current, 0, 0, SI_Em_kind_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_meter_setting, 0, 1, 1, 0, 0},
    {P_VOLTAGE, 0, 6, 0, 0, emon_voltage, 0, 0, SI_Em_kind_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_meter_setting, 0, 1, 1, 0, 0},
    {P_CT_CURRENT, 0, 6, 0, 0, emon_wn_ct_current, 0, 0, SI_Em_kind_0_or_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_WATT_HOURS_PER_PULSE, 0, 6, 0, 0, emon_watt_hours_per_pulse, 0, 0, SI_Em_kind_is_2, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_SCALE_FACTOR, 0, 6, 0, 0, emon_zoz_scale_factor, 0, 0, SI_Em_kind_is_4, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_SAMPLE_WINDOW, 0, 6, Unit_minutes, 0, emon_sample_window_time, 0, 0, SI_Em_kind_2_or_4, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_COMM_TYPE, 0, 6, 0, 0, emon_wnp_comm_type, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_UPDATE_TIME, Scr_time_of_day, 9, 0, 0, emon_wnp_update_times, 0, 0, SI_Em_kind_3_comm_0, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_DEMAND_PERIOD, 0, 6, Unit_minutes, 0, emon_wnp_demand_period, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_DEMAND_SUBINTERVALS, 0, 6, 0, 0, emon_wnp_demand_subintervals, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_KWH_OFFSET, 0, 7, Unit_kwh, 0, emon_wnp_kwh_offset, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    // A networked meter (kind 5): its node's name, the settings its description holds (device
    // parameters: the measuring system, the demand period, the filter span, the transformer ratios of
    // the meters that have them) and the value each of its users reads.
    {P_DEVICE, 0, 0, 0, 0, 0, 0, 0, SI_Em_kind_is_5, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_NAME, 0, 0, 0, 0, octl_name, emgn_addr, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_NUMBER_OF_USERS, 0, 6, 0, 0, emon_num_of_users, 0, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_MEASURING_SYSTEM, 0, 5, 0, 0, emgn_addr, Meter_parm_system, 0, SI_Em_kind_is_5, LB_NONE, VF_Format_point_ref_line, EF_Line_put_device_parm, IT_Choices_device_list, 1, 1, 0, 0},
    {P_DEMAND_PERIOD_N, 0, 6, Unit_minutes, 0, emgn_addr, Meter_parm_demand, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_parameter_scaled, EF_NONE, 0, 1, 0, 0, 0},
    {P_FILTER_SPAN, 0, 6, 0, 0, emgn_addr, Meter_parm_filter, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0},
    {P_CT_RATIO, 0, 6, 0, 0, emgn_addr, Meter_parm_ct_ratio, 0, SI_Em_ratio_lines_on, LB_NONE, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0},
    {P_VT_RATIO, 0, 6, 0, 0, emgn_addr, Meter_parm_vt_ratio, 0, SI_Em_ratio_lines_on, LB_NONE, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0},
    {P_USER_N, 0, 6, 0, 0, emgn_addr, Meter_parm_user, 1, SI_Em_kind_5_users_cover_row, LB_Label_phrase_number, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0},
    {P_USER_N, 0, 6, 0, 0, emgn_addr, Meter_parm_user + 1, 2, SI_Em_kind_5_users_cover_row, LB_Label_phrase_number, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0},
    {P_USER_N, 0, 6, 0, 0, emgn_addr, Meter_parm_user + 2, 3, SI_Em_kind_5_users_cover_row, LB_Label_phrase_number, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0},
    {P_CONSUMPTION_UNITS, 0, 4, 0, 4604, emon_cnsm_units_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_UNITS_PER_PULSE, 0, 6, 0, 0, emon_cnsm_units_per_pulse, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HISTORY, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_LOG_HISTORY, 0, 4, 0, 4369, emon_hist_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_DEMAND_LIMIT_HEADING, 0, 0, 0, 0, 0, 0, 0, SI_Dl_meter_choice_line_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_DEMAND_LIMIT, 0, 4, 0, 4369, dlim_use_emon, 0, 0, SI_Dl_meter_choice_line_on, LB_NONE, VF_Line_fetch_yes_no, EF_Line_put_demand_meter, 0, 0, 1, 1, 0},
    // The normal limit of each hour of the day (element hour + 1), labelled by the hour it starts.
    {P_NORMAL_LEVEL, 0, 0, 0, 0, 0, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 1, 0, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 2, 1, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 3, 2, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 4, 3, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 5, 4, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 6, 5, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 7, 6, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 8, 7, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 9, 8, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 10, 9, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 11, 10, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 12, 11, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 13, 12, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 14, 13, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 15, 14, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 16, 15, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 17, 16, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 18, 17, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 19, 18, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 20, 19, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 21, 20, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 22, 21, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 23, 22, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_HOUR_START, 0, 7, 9, 0, dlim_max_normal_load, 24, 23, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0},
    {P_EMERGENCY_LEVEL, 0, 7, 9, 0, dlim_max_emergency_load, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_SAMPLE_WINDOW, 0, 4, 0, 0, dlim_window_size, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    // The shares of the limit above which a step is shed and below which it restarts, and the
    // number of steps in normal and in emergency operation.
    {P_SHED_OVER, 0, 6, Unit_percent, 0, dlim_shed_over_pct, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_RESTART_UNDER, 0, 6, Unit_percent, 0, dlim_restart_under_pct, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_NORMAL_STEPS, 0, 6, 0, 0, dlim_normal_num_of_steps, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_EMERGENCY_STEPS, 0, 6, 0, 0, dlim_emergency_num_of_steps, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_COUPLING_SWITCH, 0, 4, 0, 4369, dlim_coupling_switch_enable, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_STAGE, 0, 6, 0, 0, dlim_soft_start_step, 0, 1, SI_Dl_coupling_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_soft_start_step, 0, 2, 1, 0, 0},
};
extern const uint16_t Scr_lines_energy_meter_count = uint16_t(std::size(Scr_lines_energy_meter));

// Alarm service: the test alarm (when and how it is sent), the clearing of the alarm log and of the
// alarm configuration, the suspension of alarm generation, the repeat delay of the alarm actions that
// repeat, the extended actions, the hand setting of the internal alarm relay, the suppression of
// repeated communication alarms and the override of each alarm relay. (The alarm logger's lines stand
// on the routing list beside the channels.)
extern const Menu_line Scr_lines_alarm_service[] = {
    {P_TEST_ALARM, 0, 6, 0, 0, alms_test_alarm, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_ACTION, 0, 6, 0, 0, alms_test_alarm_action, 0, 0, SI_Alm_test_action_line_on, LB_NONE, VF_Line_test_alarm_action, EF_Line_put_test_alarm_action, 0, 1, 1, 0, 0},
    {P_SEND_TEST_ALARM, 0, 0, 0, 0, 0, 0, 0, SI_Alm_test_set, LB_NONE, VF_NONE, EF_Line_send_test_alarm, 0, 1, 1, 0, 0},
    {P_TEST_ALARM_RATE, 0, 6, 0, 0, acfg_test_select_rate, 0, 0, SI_Alm_test_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0},
    {P_DAYS, 7, 11, 0, 0, acfg_test_sched_days, 0, 0, SI_Alm_test_by_schedule, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_TIME, Scr_time_of_day, 9, 0, 0, acfg_test_sched_time, 0, 0, SI_Alm_test_by_schedule, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_INTERVAL, 0, 6, 0, 0, acfg_test_time_count, 0, 0, SI_Alm_test_by_interval, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    {P_UNITS, 0, 4, 0, 4431, acfg_test_time_unit, 0, 0, SI_Alm_test_by_interval, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0},
    // The time to the next automatic test alarm; an empty label while none is due.
    {0, 0, 0, 0, 0, acfg_test_timer, 0, 0, SI_NONE, LB_Label_next_test_alarm, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_CLEAR_ALARM_LOG, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_clear_alarm_log, 0, 0, 1, 0, Confirm},
    {P_DELETE_ALARM_CONFIG, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_delete_alarm_config, 0, 0, 1, 0, Confirm},
    {P_SUSPEND_ALARMS, 0, 4, 0, 4369, acfg_suspend, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_DURATION, 0, 6, 0, 0, acfg_suspend_time_count, 0, 0, SI_Alm_suspend_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_UNITS, 0, 4, 0, 4431, acfg_suspend_time_unit, 0, 0, SI_Alm_suspend_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    // The suspension time left; an empty label while alarms are not suspended.
    {0, 0, 0, 0, 0, acfg_suspend_timer, 0, 0, SI_NONE, LB_Label_suspended, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_REPEAT_DELAY, 0, 6, 0, 0, acfg_action_repeat_dly, 0, 0, SI_Alm_some_stop_3_or_4, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    // Alarm actions 9 to 15: only the service door lets them be switched on or off.
    {P_EXTENDED_ACTIONS, 0, 4, 0, 4369, acfg_use_s5_extra_action, 0, 0, SI_Back_door_open, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    // The controller's own alarm relay: driven by the alarms, or held on or off by hand.
    {P_INTERNAL_ALARM_RELAY, 0, 4, 0, 4338, acfg_internal_relay_manual, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    // A node communication alarm raised again while its first entry is still in the log sends nothing.
    {P_SUPPRESS_REPEATS, 0, 4, 0, 4369, acfg_disallow_multi_occur, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    // The alarm relays in use, each named by its usage: its operation, and its override written to the
    // relay output the slot designates.
    {0, 0, 4, 0, 4338, digi_override_status, glob_alarm_relay, 1, SI_Alarm_relay_set_at_row, LB_Label_action_use, VF_Line_relay_operation_at, EF_Line_put_alarm_relay_override, 0, 0, 1, 1, 0},
    {0, 0, 4, 0, 4338, digi_override_status, glob_alarm_relay, 2, SI_Alarm_relay_set_at_row, LB_Label_action_use, VF_Line_relay_operation_at, EF_Line_put_alarm_relay_override, 0, 0, 1, 1, 0},
    {0, 0, 4, 0, 4338, digi_override_status, glob_alarm_relay, 3, SI_Alarm_relay_set_at_row, LB_Label_action_use, VF_Line_relay_operation_at, EF_Line_put_alarm_relay_override, 0, 0, 1, 1, 0},
    {0, 0, 4, 0, 4338, digi_override_status, glob_alarm_relay, 4, SI_Alarm_relay_set_at_row, LB_Label_action_use, VF_Line_relay_operation_at, EF_Line_put_alarm_relay_override, 0, 0, 1, 1, 0},
    {0, 0, 4, 0, 4338, digi_override_status, glob_alarm_relay, 5, SI_Alarm_relay_set_at_row, LB_Label_action_use, VF_Line_relay_operation_at, EF_Line_put_alarm_relay_override, 0, 0, 1, 1, 0},
};
extern const uint16_t Scr_lines_alarm_service_count = uint16_t(std::size(Scr_lines_alarm_service));
