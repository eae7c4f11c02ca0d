// Lines of the status, manual operation and overview screens stored line by line: the live values of an
// HVAC unit, lighting zone and energy meter (read-only; a sensor or
// output line shows the live value or operation of the point its parameter designates), the manual
// commands of networked case, pack and HVAC controllers (press lines whose item names the command),
// the I/O network overview and the history display points. The row layout is the one of
// XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// Labels of the meter node's time stamps: "Occurred" (FPH_P2490), "Peak reset on" (FPH_P2493).
constexpr int16_t P_OCCURRED = 2490, P_PEAK_RESET_ON = 2493;
constexpr int16_t P_AUX_HEAT = 496, P_AVERAGE = 510, P_AVERAGE_POWER_FACTOR = 31, P_CURR_KW_LOAD = 4247,
                  P_GAS_VALVE = 1584, P_KWH_CONSUMPTION = 4246, P_PEAK_KW_LOAD = 4248, P_PHOTOCELL = 129,
                  P_TIMEOUT_AFTER = 3633, P_BITZER = 96, P_BURGLAR_OVERRIDE = 560, P_CALCULATIONS = 586,
                  P_CALC_COOL_TEMP = 580, P_CALC_HEAT_TEMP = 581, P_CARRIER = 99, P_CLEANING = 646, P_CLEAR = 647,
                  P_CONSUMPTION_UNITS = 3436, P_COOL = 857, P_COUPLING_SWITCH = 889, P_CURRENT = 920,
                  P_CUTLER_SIEMENS = 113, P_DAMPER = 968, P_DATAPOINT = 985, P_DCU = 119,
                  P_DEFROST = 1016, P_DEHUMIDIFY = 1055, P_DEHUM_STAGE = 1047, P_RECLAIM_DEHUM_OFFSET = 196,
                  P_AUX_DEHUM_OFFSET = 197, P_RESCAN_RANGE_TYPE = 198, P_SLV = 199, P_COMPLETE_RESCAN = 200,
                  P_IP_POLLS = 201, P_SUBNET = 823, P_LOW = 2083, P_HIGH = 1663, P_DELAY = 1058,
                  P_DEMAND_LIMIT = 1073, P_DEWPOINT = 1117, P_DISPLAY = 1165, P_RATE = 1421, P_EMERGENCY_SWITCH = 32,
                  P_FAN = 1437, P_FIRE_OVERRIDE = 1507, P_GENERIC = 1594,
                  P_HEAT = 1618, P_HEAT_RECLAIM = 1629, P_HOURLY = 1720, P_HUMIDITY = 1735, P_KWD = 3802,
                  P_KWH = 1935, P_KWH_RESET_ON = 39, P_LAST_DAY = 1948,
                  P_LAST_HOUR = 1949, P_LAST_MONTH = 1955, P_LAST_WEEK = 1956, P_LAST_YEAR = 1957, P_LIGHTING = 1995,
                  P_MAIN_SWITCH = 2135, P_MANAGER_OVERRIDE = 2144, P_MODE = 18,
                  P_MONTHLY = 2344, P_NAME = 2370, P_NIGHT_SETBACK = 2393, P_NODE_TYPE = 25, P_OI8_BOARD = 2613,
                  P_OPERATING_HOURS = 2685, P_OVERRIDE_SWITCH = 2739,
                  P_PHOTO_IN = 2816, P_PRESS_FOR_AUTO_OPERATION = 17, P_PRESS_FOR_COOLING = 20,
                  P_PRESS_FOR_HEATING = 19, P_PRESS_FOR_SMART_MODE = 21, P_PRESS_TO_TURN_OFF = 16,
                  P_PRESS_TO_TURN_ON = 15, P_RELAY_C = 3033, P_RETURN_AIR = 3835, P_RO8_BOARD = 3099,
                  P_RTC_CONTROLS = 3109, P_SETBACK = 34, P_SHED_LEVEL = 3273, P_SHUTDOWN = 3288,
                  P_SHUTDOWN_INPUT = 3296, P_SI8_BOARD = 3331,
                  P_SQUARE_D = 3402, P_STAGE_N = 1224, P_STATE = 3440, P_STATUS = 3445,
                  P_SUPPLY_AIR = 3524, P_TODAY = 3637, P_TOTAL_POWER = 29,
                  P_TOTAL_REACTIVE_POWER = 30, P_TQC = 127, P_TYPE = 3673, P_UTILITY_METER = 3763,
                  P_VO2_BOARD = 3810, P_VOLTAGE = 3814, P_VQC_16X = 348, P_VQ_CM = 3611, P_VURIVIVID = 102,
                  P_WEEKLY = 3865, P_YEARLY = 3880, P_ZIRAVA_ZAVURU = 121, P_ZONE_NAME = 3918,
                  P_ZONE_STATE = 3919, P_ZONE_TEMP = 3920;
constexpr uint8_t Unit_kw = 9, Unit_kwh = 10;  // items of the units list
}  // namespace




// HVAC unit status: the unit the context chose, its mode, fan, temperatures, cooling, heating and
// dehumidification stages and their setback state.
namespace {
constexpr int16_t P_OUTSIDE_HUMIDITY = 2720, P_OUTSIDE_TEMP = 2710;
}  // namespace
extern const Menu_line Scr_lines_hvac_status[] = {
    {P_NAME, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_STATUS, 0, 4, 0, 0, hvac_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_FAN, 0, 4, 0, 4462, hvac_fan_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fan_status, EF_NONE, 0, 0, 0, 0, 0},
    {P_DAMPER, 0, 0, 0, 0, hvac_bypass_damper, 0, 0, SI_Hv_bypass_damper_set, LB_NONE, VF_Line_damper_volts, EF_NONE, 0, 0, 0, 0, 0},
    {P_MANAGER_OVERRIDE, 0, 4, 0, 4369, hvac_manager_override, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_SHED_LEVEL, 0, 6, 0, 0, hvac_shed_level, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    // The first zone sensor's reading while the unit has several, then the unit's temperatures and
    // humidity, each under its own label.
    {P_ZONE_TEMP, 0, 0, 0, 0, anlg_current_value, hvac_zone_temp, 1, SI_Hv_zone_point_assigned, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_RETURN_AIR, 0, 7, 3, 0, hvac_calc_retn_temp, 0, 0, SI_Hv_return_sensor_assigned, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_SUPPLY_AIR, 0, 7, 3, 0, hvac_calc_supp_temp, 0, 0, SI_Hv_supply_sensor_assigned, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CALC_COOL_TEMP, 0, 7, 3, 0, hvac_calc_cool_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CALC_HEAT_TEMP, 0, 7, 3, 0, hvac_calc_heat_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_HUMIDITY, 0, 7, 5, 0, hvac_calc_humidity, 0, 0, SI_Dh_on_humidity, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_DEWPOINT, 0, 7, 3, 0, hvdh_calculated_dewpoint, 0, 0, SI_Dh_on_dewpoint, LB_NONE, VF_Line_dewpoint, EF_NONE, 0, 0, 0, 0, 0},
    {P_OUTSIDE_TEMP, 0, 0, 0, 0, anlg_current_value, glob_outside_air_temp, 0, SI_Glob_outside_temp_assigned, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_OUTSIDE_HUMIDITY, 0, 0, 0, 0, anlg_current_value, hvdh_outside_humidity, 0, SI_Dh_outside_humidity_line_on, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0},
    // Each heading stands with the first stage below it.
    {P_COOL, 0, 0, 0, 0, 0, 0, 1, SI_Cl_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_SETBACK, 0, 0, 0, 0, hvcl_nsetbk_active, 0, 1, SI_Cl_setback_set, LB_NONE, VF_Line_setback_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvcl_target, 0, 1, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvcl_target, 0, 2, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvcl_target, 0, 3, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvcl_target, 0, 4, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvcl_target, 0, 5, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvcl_target, 0, 6, SI_Cl_stages_cover_row, LB_Label_phrase_number, VF_Line_cool_stage_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_HEAT, 0, 0, 0, 0, 0, 0, 0, SI_Ht_heat_present, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_SETBACK, 0, 0, 0, 0, hvht_nsetbk_active, 0, 0, SI_Ht_setback_set, LB_NONE, VF_Line_setback_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_HEAT_RECLAIM, 0, 0, 0, 0, 0, 0, 1, SI_Ht_reclaim_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_STAGE_N, 0, 4, 0, 0, hvac_heat_status, 0, 1, SI_Ht_reclaim_stages_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 4, 0, 0, hvac_heat_status, 0, 2, SI_Ht_reclaim_stages_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 4, 0, 0, hvac_heat_status, 0, 3, SI_Ht_reclaim_stages_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 4, 0, 0, hvac_heat_status, 0, 4, SI_Ht_reclaim_stages_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_NONE, 0, 2, 0, 0, 0},
    // The auxiliary heat heading stands with its first stage.
    {P_AUX_HEAT, 0, 0, 0, 0, 0, 0, 1, SI_Ht_aux_stages_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_GAS_VALVE, 0, 0, 0, 0, hvht_aux_target, 0, 1, SI_Ht_gas_valve_on, LB_NONE, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvht_aux_target, 0, 1, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvht_aux_target, 0, 2, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvht_aux_target, 0, 3, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvht_aux_target, 0, 4, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0},
    {P_STAGE_N, 0, 0, 0, 0, hvht_aux_target, 0, 5, SI_Ht_aux_target_covers_row, LB_Label_phrase_number, VF_Line_heat_stage_status, EF_NONE, 0, 2, 0, 0, 0},
    {P_DEHUMIDIFY, 0, 0, 0, 0, 0, 0, 0, SI_Dh_present, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_SETBACK, 0, 0, 0, 0, hvdh_nsetbk_active, 0, 2, SI_Dh_setback_set, LB_NONE, VF_Line_setback_status, EF_NONE, 0, 1, 0, 0, 0},
    {P_DEHUM_STAGE, 0, 4, 0, 0, hvac_dehum_status, 0, 1, SI_Dh_present, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_RECLAIM_DEHUM_OFFSET, 0, 6, 0, 0, hvdh_offset_heat_rclm, 0, 0, SI_Dh_reclaim_offset_active, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_AUX_DEHUM_OFFSET, 0, 6, 0, 0, hvdh_offset_aux_heat_rclm, 0, 0, SI_Dh_aux_offset_active, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_DAMPER, 0, 4, 0, 0, hvac_damper_status, 0, 0, SI_Dm_damper_enabled, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
};
extern const uint16_t Scr_lines_hvac_status_count = uint16_t(std::size(Scr_lines_hvac_status));

// Lighting zone status: the zone the context chose, its state, the delay running, the photocell's
// light level and the state of its relays and override inputs.
namespace {
constexpr int16_t P_DIMMER_OUT = 2324, P_FEEDBACK = 2325, P_CONTROL_RELAYS = 3893, P_CONTROL_POINTS = 830, P_NUMBER_N = 3657;
}  // namespace
extern const Menu_line Scr_lines_zone_status[] = {
    {P_ZONE_NAME, 0, 0, 0, 0, lite_zone_edited_name, 0, 0, SI_Lz_name_user_defined, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_ZONE_STATE, 0, 4, 0, 0, lite_zone_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_DELAY, 0, 0, 0, 0, lite_delay_time_left, 0, 0, SI_Lz_delay_left_set, LB_NONE, VF_Line_zone_delay_kind, EF_NONE, 0, 0, 0, 0, 0},
    {P_TIMEOUT_AFTER, 0, 0, 0, 0, lite_timed_on_stop, 0, 0, SI_Lz_timeout_line_on, LB_NONE, VF_Line_zone_timeout, EF_NONE, 0, 0, 0, 0, 0},
    {P_PHOTOCELL, 0, 0, 0, 0, lite_photo_type, 0, 0, SI_Lz_photo_type_set, LB_NONE, VF_Line_photocell, EF_NONE, 0, 0, 0, 0, 0},
    {P_PHOTO_IN, 0, 0, 0, 0, anlg_current_value, lite_inside_photo, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_point_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_DIMMER_OUT, 0, 6, 5, 0, lite_dimmer, 0, 0, SI_Lz_dimmer_enabled, LB_NONE, VF_Line_fetch_dimmer_output, EF_NONE, 0, 0, 0, 0, 0},
    {P_FEEDBACK, 0, 6, 5, 0, lite_dimmer_feedbk, 0, 0, SI_Lz_dimmer_enabled, LB_NONE, VF_Line_fetch_dimmer_feedback, EF_NONE, 0, 1, 0, 0, 0},
    // Each of the zone's relays: the operation of the point it designates.
    {P_CONTROL_RELAYS, 0, 0, 0, 0, 0, 0, 0, SI_Lz_relay_zone, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_RELAY_C, 0, 4, 0, 4338, digi_current_value, lite_zone_relays, 1, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_RELAY_C, 0, 4, 0, 4338, digi_current_value, lite_zone_relays, 2, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_RELAY_C, 0, 4, 0, 4338, digi_current_value, lite_zone_relays, 3, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_RELAY_C, 0, 4, 0, 4338, digi_current_value, lite_zone_relays, 4, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_RELAY_C, 0, 4, 0, 4338, digi_current_value, lite_zone_relays, 5, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_RELAY_C, 0, 4, 0, 4338, digi_current_value, lite_zone_relays, 6, SI_Lz_relay_lines_cover_row, LB_Label_relay_letter, VF_Line_zone_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    // A zone of control points: the state of each of its first three points.
    {P_CONTROL_POINTS, 0, 0, 0, 0, 0, 0, 0, SI_Lz_control_points_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_NUMBER_N, 0, 6, 0, 0, lite_control_point, 0, 1, SI_Lz_control_points_on, LB_Label_phrase_number, VF_Line_fetch_zone_point_state, EF_NONE, 0, 1, 0, 0, 0},
    {P_NUMBER_N, 0, 6, 0, 0, lite_control_point, 0, 2, SI_Lz_control_points_on, LB_Label_phrase_number, VF_Line_fetch_zone_point_state, EF_NONE, 0, 1, 0, 0, 0},
    {P_NUMBER_N, 0, 6, 0, 0, lite_control_point, 0, 3, SI_Lz_control_points_on, LB_Label_phrase_number, VF_Line_fetch_zone_point_state, EF_NONE, 0, 1, 0, 0, 0},
    // The schedule period that ended last and the one that comes next.
    {0, 0, 0, 0, 0, 0, 0, 0, SI_Lz_relays_present, LB_Label_schedule_previous, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, SI_Lz_relays_present, LB_Label_schedule_next, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_OVERRIDE_SWITCH, 0, 4, 0, 4338, digi_current_value, lite_switch_override, 0, SI_Lz_override_switch_set, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_BURGLAR_OVERRIDE, 0, 4, 0, 4338, digi_current_value, lite_burglar_override, 0, SI_Lz_burglar_override_set, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_FIRE_OVERRIDE, 0, 4, 0, 4338, digi_current_value, lite_fire_override, 0, SI_Point_bnum_assigned, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_SHUTDOWN_INPUT, 0, 4, 0, 4338, digi_current_value, lite_shutdown_input, 0, SI_Lz_shutdown_input_set, LB_NONE, VF_Line_relay_operation, EF_NONE, 0, 1, 0, 0, 0},
    {P_TODAY, 0, 0, 0, 0, lite_zstat_runtime_today, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_hh_mm, EF_NONE, 0, 0, 0, 0, 0},
    {P_OPERATING_HOURS, 0, 6, 18, 0, lite_zstat_total_runtime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_hours, EF_NONE, 0, 0, 0, 0, 0},
};
extern const uint16_t Scr_lines_zone_status_count = uint16_t(std::size(Scr_lines_zone_status));

// Energy meter status: the meter the context chose, its power readings, its consumption totals by
// period and the demand-limit switches of the site.
namespace {
constexpr int16_t P_LINE_FREQUENCY = 3649, P_VOLTS = 3650, P_AMPS = 3651, P_PHASE_A = 3652, P_PHASE_B = 3653, P_LOAD_IS_PERCENT = 170,
                  P_PHASE_C = 3654, P_USER_N = 3648;
}  // namespace
extern const Menu_line Scr_lines_meter_status[] = {
    {P_TYPE, 0, 4, 0, 0, emon_is_an_emon, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    // A meter read through its own node (every kind but the networked meter): the node's name and
    // the readings it keeps, read at the node the meter's address parameter holds.
    {P_NAME, 0, 0, 0, 0, octl_name, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_KWH_CONSUMPTION, 0, 7, Unit_kwh, 0, octl_emon_acc_kwh, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CURR_KW_LOAD, 0, 7, Unit_kw, 0, octl_emon_cur_kw, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_PEAK_KW_LOAD, 0, 7, Unit_kw, 0, octl_emon_peak_kw, emon_addr, 0, SI_Em_kind_not_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    // When the node's peak occurred and when its peak and its consumption were last reset, each only
    // once it has happened.
    {P_OCCURRED, 17, 9, 0, 0, octl_emon_last_peak_kw_time, emon_addr, 0, SI_Line_value_positive_at_bnum, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 1, 0, 0, 0},
    {P_PEAK_RESET_ON, 17, 9, 0, 0, octl_emon_last_peak_kw_reset, emon_addr, 0, SI_Line_value_positive_at_bnum, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 0, 0, 0, 0},
    {P_KWH_RESET_ON, 17, 9, 0, 0, octl_emon_last_acc_kwh_reset, emon_addr, 0, SI_Line_value_positive_at_bnum, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 0, 0, 0, 0},
    {P_TOTAL_POWER, 0, 0, 0, 0, emon_wnp_total_pwr, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_total_power, EF_NONE, 0, 0, 0, 0, 0},
    {P_TOTAL_REACTIVE_POWER, 0, 0, 0, 0, emon_wnp_reactive_pwr, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_total_reactive_power, EF_NONE, 0, 0, 0, 0, 0},
    {P_AVERAGE_POWER_FACTOR, 0, 0, 0, 0, emon_wnp_pfavg, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_average_power_factor, EF_NONE, 0, 0, 0, 0, 0},
    {P_VOLTAGE, 0, 6, 7, 0, emon_wnp_phase_voltage, 0, 1, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_VOLTAGE, 0, 6, 7, 0, emon_wnp_phase_voltage, 0, 2, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_VOLTAGE, 0, 6, 7, 0, emon_wnp_phase_voltage, 0, 3, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CURRENT, 0, 6, 8, 0, emon_wnp_phase_current, 0, 1, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CURRENT, 0, 6, 8, 0, emon_wnp_phase_current, 0, 2, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CURRENT, 0, 6, 8, 0, emon_wnp_phase_current, 0, 3, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    // A networked meter (kind 5): its node's name and readings (device parameters over - 1), the
    // totals, then the volts and amps of each phase (no users) or user (bnum; only the users it has).
    {P_NAME, 0, 0, 0, 0, octl_name, emgn_addr, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_KWH_CONSUMPTION, 0, 7, 0, 0, emgn_addr, 0, 1, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_CURR_KW_LOAD, 0, 7, 0, 0, emgn_addr, 0, 2, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_PEAK_KW_LOAD, 0, 7, 0, 0, emgn_addr, 0, 3, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_TOTAL_POWER, 0, 7, 0, 0, emgn_addr, 1, 4, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_TOTAL_REACTIVE_POWER, 0, 7, 0, 0, emgn_addr, 1, 5, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_AVERAGE_POWER_FACTOR, 0, 0, 0, 0, emgn_addr, 1, 1, SI_Em_user_values_on, LB_NONE, VF_Line_meter_power_factor, EF_NONE, 0, 0, 0, 0, 0},
    {P_LINE_FREQUENCY, 0, 7, 0, 0, emgn_addr, 1, 6, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_PHASE_A, 0, 0, 0, 0, 0, 0, 1, SI_Em_kind_5_no_users, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_USER_N, 0, 0, 0, 0, 0, 0, 1, SI_Em_users_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_VOLTS, 0, 7, 0, 0, emgn_addr, 1, 7, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_AMPS, 0, 7, 0, 0, emgn_addr, 1, 10, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_PHASE_B, 0, 0, 0, 0, 0, 0, 2, SI_Em_kind_5_no_users, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_USER_N, 0, 0, 0, 0, 0, 0, 2, SI_Em_users_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_VOLTS, 0, 7, 0, 0, emgn_addr, 2, 8, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_AMPS, 0, 7, 0, 0, emgn_addr, 2, 11, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_PHASE_C, 0, 0, 0, 0, 0, 0, 3, SI_Em_kind_5_no_users, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_USER_N, 0, 0, 0, 0, 0, 0, 3, SI_Em_users_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_VOLTS, 0, 7, 0, 0, emgn_addr, 3, 9, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_AMPS, 0, 7, 0, 0, emgn_addr, 3, 12, SI_Em_user_values_on, LB_NONE, VF_Line_meter_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_CONSUMPTION_UNITS, 0, 4, 0, 0, emon_cnsm_units_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_KWH, 0, 6, 0, 0, emon_total_consumption, 0, 1, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_KWH_RESET_ON, 17, 9, 0, 0, emon_cnsm_reset_time, 0, 0, SI_NONE, LB_NONE, VF_Line_meter_time, EF_NONE, 0, 0, 0, 0, 0},
    {P_HOURLY, 0, 6, 0, 0, emon_cnsm_hourly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_TODAY, 0, 6, 0, 0, emon_cnsm_daily_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_WEEKLY, 0, 6, 0, 0, emon_cnsm_weekly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_MONTHLY, 0, 6, 0, 0, emon_cnsm_monthly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_YEARLY, 0, 6, 0, 0, emon_cnsm_yearly_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_LAST_HOUR, 0, 6, 0, 0, emon_cnsm_last_hour_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_LAST_DAY, 0, 6, 0, 0, emon_cnsm_last_day_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_LAST_WEEK, 0, 6, 0, 0, emon_cnsm_last_week_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_LAST_MONTH, 0, 6, 0, 0, emon_cnsm_last_month_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_LAST_YEAR, 0, 6, 0, 0, emon_cnsm_last_year_val, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {P_DEMAND_LIMIT, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_AVERAGE, 0, 7, 9, 0, dlim_average, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0},
    {P_LOAD_IS_PERCENT, 0, 0, 0, 0, dlim_pct_of_load, 0, 0, SI_NONE, LB_Label_with_value, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_STATE, 0, 6, 0, 0, dlim_current_step, 0, 1, SI_NONE, LB_NONE, VF_Line_fetch_demand_step, EF_NONE, 0, 1, 0, 0, 0},
    {P_EMERGENCY_SWITCH, 0, 4, 0, 4338, dlim_emergency_switch, 0, 0, SI_NONE, LB_NONE, VF_Line_switch_state, EF_NONE, 0, 1, 0, 0, 0},
    {P_COUPLING_SWITCH, 0, 4, 0, 4338, dlim_coupling_switch, 0, 0, SI_Dl_coupling_on, LB_NONE, VF_Line_switch_state, EF_NONE, 0, 1, 0, 0, 0},
};
extern const uint16_t Scr_lines_meter_status_count = uint16_t(std::size(Scr_lines_meter_status));

// Manual operation of a networked case controller: main switch, defrost, cleaning, lights, night
// setback and shutdown of the case the context chose, each shown while its controller supports it.
extern const Menu_line Scr_lines_case_manual[] = {
    {P_MAIN_SWITCH, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_case_main_switch, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_case_main_switch, 0, 1, 1, 0, 4},
    {P_DEFROST, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_defrost, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_defrost, LB_NONE, VF_NONE, EF_Line_case_defrost, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_defrost_stop, LB_NONE, VF_NONE, EF_Line_case_defrost, 0, 1, 1, 0, 4},
    {P_CLEANING, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_cleaning, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_cleaning, LB_NONE, VF_NONE, EF_Line_case_cleaning, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_cleaning, LB_NONE, VF_NONE, EF_Line_case_cleaning, 0, 1, 1, 0, 4},
    {P_LIGHTING, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_light, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_light, LB_NONE, VF_NONE, EF_Line_case_lights, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_light, LB_NONE, VF_NONE, EF_Line_case_lights, 0, 1, 1, 0, 4},
    {P_PRESS_FOR_AUTO_OPERATION, 0, 0, 0, 0, 0, 0, 3, SI_Node_supports_light, LB_NONE, VF_NONE, EF_Line_case_lights, 0, 1, 1, 0, 4},
    {P_NIGHT_SETBACK, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_case_night_setback, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_case_night_setback, 0, 1, 1, 0, 4},
    {P_PRESS_FOR_AUTO_OPERATION, 0, 0, 0, 0, 0, 0, 3, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_case_night_setback, 0, 1, 1, 0, 4},
    {P_SHUTDOWN, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_Line_case_shutdown, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_Line_case_shutdown, 0, 1, 1, 0, 4},
    {P_PRESS_FOR_AUTO_OPERATION, 0, 0, 0, 0, 0, 0, 3, SI_Node_supports_shutdown, LB_NONE, VF_NONE, EF_Line_case_shutdown, 0, 1, 1, 0, 4},
};
extern const uint16_t Scr_lines_case_manual_count = uint16_t(std::size(Scr_lines_case_manual));

// Manual operation of a networked pack controller: its main switch.
extern const Menu_line Scr_lines_pack_manual[] = {
    {P_MAIN_SWITCH, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 4},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_pack_main_switch, 0, 1, 1, 0, 4},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_main_switch, LB_NONE, VF_NONE, EF_Line_pack_main_switch, 0, 1, 1, 0, 4},
};
extern const uint16_t Scr_lines_pack_manual_count = uint16_t(std::size(Scr_lines_pack_manual));

// Manual operation of a networked HVAC controller: its mode, fan and night setback.
extern const Menu_line Scr_lines_hvac_manual[] = {
    {P_MODE, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 8},
    {P_PRESS_FOR_AUTO_OPERATION, 0, 0, 0, 0, 0, 0, 1, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, 8},
    {P_PRESS_FOR_HEATING, 0, 0, 0, 0, 0, 0, 2, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, 8},
    {P_PRESS_FOR_COOLING, 0, 0, 0, 0, 0, 0, 3, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, 8},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 4, SI_NONE, LB_NONE, VF_NONE, EF_Line_hvac_mode, 0, 1, 1, 0, 8},
    {P_FAN, 0, 0, 0, 0, 0, 0, 0, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 8},
    {P_PRESS_FOR_AUTO_OPERATION, 0, 0, 0, 0, 0, 0, 1, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_Line_hvac_fan, 0, 1, 1, 0, 8},
    {P_PRESS_FOR_SMART_MODE, 0, 0, 0, 0, 0, 0, 2, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_Line_hvac_fan, 0, 1, 1, 0, 8},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 3, SI_Node_is_dt000axx, LB_NONE, VF_NONE, EF_Line_hvac_fan, 0, 1, 1, 0, 8},
    {P_NIGHT_SETBACK, 0, 0, 0, 0, 0, 0, 0, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 8},
    {P_PRESS_TO_TURN_ON, 0, 0, 0, 0, 0, 0, 1, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_hvac_night_setback, 0, 1, 1, 0, 8},
    {P_PRESS_TO_TURN_OFF, 0, 0, 0, 0, 0, 0, 2, SI_Node_supports_nightsb, LB_NONE, VF_NONE, EF_Line_hvac_night_setback, 0, 1, 1, 0, 8},
};
extern const uint16_t Scr_lines_hvac_manual_count = uint16_t(std::size(Scr_lines_hvac_manual));

// Network node overview: the I/O network scan state, then per board kind the boards configured and
// the nodes the last scan found (item = the kind's count element).
namespace {
constexpr int16_t P_CONTROLLER_TESTS = 2352, P_COMM_TIMEOUTS = 503, P_CHANNEL_LONWORKS = 825, P_CHANNEL_SNMP = 826,
                  P_CHANNEL_MODBUS = 628, P_CHANNEL_VI = 827;
constexpr uint8_t Unit_seconds = 19;
// How long board type `type` may stay silent before its nodes count as lost (60 seconds at least).
constexpr Menu_line comm_timeout(int16_t phrase, uint16_t type) {
  return {phrase, 0, 6, Unit_seconds, 0, syst_comm_timeout_std, 0, type, SI_NONE, LB_NONE, VF_Line_fetch_scaled,
          EF_Line_put_comm_timeout, 0, 1, 1, 0, 0};
}
// Whether a complete rescan covers channel `n` (1 LonWorks, 2 SNMP, 3 Modbus, 4 VI-100/200); the
// client reloads, since the channels open the range and slave lines below.
constexpr Menu_line rescan_channel(int16_t phrase, uint16_t n) {
  return {phrase, 0, 4, 0, 4369, rscn_channel_select, 0, n, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value,
          0, 0, 1, 1, 0};
}
}  // namespace
extern const Menu_line Scr_lines_node_overview[] = {
    {0, 0, 0, 0, 0, syst_io_network_status, 0, 0, SI_NONE, LB_Label_io_scan_status, VF_Line_io_scan_status, EF_NONE, 0, 0, 0, 0, 0},
    {P_NODE_TYPE, 0, 0, 0, 0, dbsy_board_count, 0, 1, SI_NONE, LB_NONE, VF_Line_board_count_header, EF_NONE, 0, 0, 0, 0, 0},
    {P_OI8_BOARD, 0, 0, 0, 0, dbsy_board_count, 0, 1, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_RO8_BOARD, 0, 0, 0, 0, dbsy_board_count, 0, 2, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_SI8_BOARD, 0, 0, 0, 0, dbsy_board_count, 0, 3, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_VO2_BOARD, 0, 0, 0, 0, dbsy_board_count, 0, 4, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_VQC_16X, 0, 0, 0, 0, dbsy_board_count, 0, 5, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_RTC_CONTROLS, 0, 0, 0, 0, dbsy_board_count, 0, 6, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_UTILITY_METER, 0, 0, 0, 0, dbsy_board_count, 0, 7, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_SQUARE_D, 0, 0, 0, 0, dbsy_board_count, 0, 8, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_KWD, 0, 0, 0, 0, dbsy_board_count, 0, 9, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_BITZER, 0, 0, 0, 0, dbsy_board_count, 0, 10, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_TQC, 0, 0, 0, 0, dbsy_board_count, 0, 11, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_ZIRAVA_ZAVURU, 0, 0, 0, 0, dbsy_board_count, 0, 12, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_VURIVIVID, 0, 0, 0, 0, dbsy_board_count, 0, 13, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_DCU, 0, 0, 0, 0, dbsy_board_count, 0, 14, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_CUTLER_SIEMENS, 0, 0, 0, 0, dbsy_board_count, 0, 15, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_CARRIER, 0, 0, 0, 0, dbsy_board_count, 0, 16, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_GENERIC, 0, 0, 0, 0, dbsy_board_count, 0, 17, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_VQ_CM, 0, 0, 0, 0, dbsy_board_count, 0, 21, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    {P_CALCULATIONS, 0, 0, 0, 0, dbsy_board_count, 0, 23, SI_NONE, LB_NONE, VF_Line_board_count, EF_NONE, 0, 1, 0, 0, 0},
    // The communication time-out of each board type of the summary, under a heading that tells them
    // from the counts above. The Cutler-Siemens meters share the Square D meters' time-out, which
    // that line writes for both, so they have no line of their own.
    {P_COMM_TIMEOUTS, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    comm_timeout(P_OI8_BOARD, 1), comm_timeout(P_RO8_BOARD, 2), comm_timeout(P_SI8_BOARD, 3),
    comm_timeout(P_VO2_BOARD, 4), comm_timeout(P_VQC_16X, 5), comm_timeout(P_RTC_CONTROLS, 6),
    comm_timeout(P_UTILITY_METER, 7), comm_timeout(P_SQUARE_D, 8), comm_timeout(P_KWD, 9), comm_timeout(P_BITZER, 10),
    comm_timeout(P_TQC, 11), comm_timeout(P_ZIRAVA_ZAVURU, 12), comm_timeout(P_VURIVIVID, 13), comm_timeout(P_DCU, 14),
    comm_timeout(P_CARRIER, 16), comm_timeout(P_GENERIC, 17),
    // The rescan: the channels it covers, the SNMP range while the SNMP channel is selected, the slave
    // mode while the Modbus channel is, and the line that starts a complete rescan of the selected
    // channels.
    rescan_channel(P_CHANNEL_LONWORKS, 1), rescan_channel(P_CHANNEL_SNMP, 2), rescan_channel(P_CHANNEL_MODBUS, 3),
    rescan_channel(P_CHANNEL_VI, 4),
    {P_RESCAN_RANGE_TYPE, 0, 4, 0, 4618, rscn_snmp_rang_type, 0, 0, SI_Rscn_channel_2_is_1, LB_NONE, VF_Line_rescan_range_type, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_SUBNET, 0, 6, 0, 0, rscn_ip_addr_low, 0, 0, SI_Rscn_subnet_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_LOW, 0, 6, 0, 0, rscn_ip_addr_low, 0, 0, SI_Rscn_range_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_HIGH, 0, 6, 0, 0, rscn_ip_addr_hi, 0, 0, SI_Rscn_range_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_IP_POLLS, 0, 6, 0, 0, rscn_num_ip_polls, 0, 0, SI_Rscn_channel_2_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_SLV, 0, 4, 0, 4369, mbus_tqc_or_tqcslv, 0, 0, SI_Rscn_channel_3_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_slave_mode, 0, 0, 1, 0, 0},
    {P_COMPLETE_RESCAN, 0, 0, 0, 0, 0, 0, 1, SI_NONE, LB_NONE, VF_NONE, EF_Line_rescan_network, 0, 0, 1, 0, 0},
    // The controller's own test runs, never offered.
    {P_CONTROLLER_TESTS, 0, 4, 0, 4369, syst_do_mqx_tests, 0, 0, SI_Never_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_node_overview_count = uint16_t(std::size(Scr_lines_node_overview));

// The history display: the data points of the display view shown (five slots), the view, the step
// between its rows and the line that empties it.
extern const Menu_line Scr_lines_hist_selected[] = {
    {P_DATAPOINT, 0, 0, 0, 0, hist_disp_dp, 0, 1, SI_NONE, LB_NONE, VF_Line_history_point_name, EF_NONE, 0, 0, 0, 0, 0},
    {P_DATAPOINT, 0, 0, 0, 0, hist_disp_dp, 0, 2, SI_NONE, LB_NONE, VF_Line_history_point_name, EF_NONE, 0, 0, 0, 0, 0},
    {P_DATAPOINT, 0, 0, 0, 0, hist_disp_dp, 0, 3, SI_NONE, LB_NONE, VF_Line_history_point_name, EF_NONE, 0, 0, 0, 0, 0},
    {P_DATAPOINT, 0, 0, 0, 0, hist_disp_dp, 0, 4, SI_NONE, LB_NONE, VF_Line_history_point_name, EF_NONE, 0, 0, 0, 0, 0},
    {P_DATAPOINT, 0, 0, 0, 0, hist_disp_dp, 0, 5, SI_NONE, LB_NONE, VF_Line_history_point_name, EF_NONE, 0, 0, 0, 0, 0},
    {P_DISPLAY, 0, 4, 0, 4369, hist_disp_auto_view, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_RATE, 0, 4, 0, 4536, hist_disp_display_rate, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_CLEAR, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_clear_display_points, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_hist_selected_count = uint16_t(std::size(Scr_lines_hist_selected));

// The weather report: ten lines whose labels are the report's texts (Label_weather). The first asks
// for a report while none has come; the other nine show only once one has.
namespace {
constexpr Menu_line weather(uint16_t n) {
  return {0, 0, 0, 0, 0, wthr_text, 0, n, n == 1 ? uint16_t(SI_NONE) : uint16_t(SI_Weather_time_positive),
          LB_Label_weather, VF_NONE, EF_NONE, 0, 0, 0, 0, 0};
}
}  // namespace
extern const Menu_line Scr_lines_info[] = {weather(1), weather(2), weather(3), weather(4), weather(5),
                                           weather(6), weather(7), weather(8), weather(9), weather(10)};
extern const uint16_t Scr_lines_info_count = uint16_t(std::size(Scr_lines_info));

// A networked TQC controller (the one the Snmp list opened): its addresses, versions and what it
// reports of its heap, network pages and flash writes. The element of each row names what it shows.
namespace {
constexpr int16_t P_TQC_CONTROLS = 1288, P_SPACER = 4, P_PRESS_FOR_REFRESHING = 3655;
}  // namespace
extern const Menu_line Scr_lines_tqc[] = {
    {P_TQC_CONTROLS, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {131, 0, 0, 0, 0, smgt_tqc_nonpnu_rsv, 0, 1, SI_NONE, LB_NONE, VF_Line_tqc_ip_address, EF_NONE, 0, 1, 0, 0, 0},
    // The host name is renamed through its line.
    {132, 0, 0, 0, 0, smgt_tqc_nonpnu_str, 0, 2, SI_NONE, LB_NONE, VF_Line_tqc_host_name, EF_Line_put_controller_host_name, 0, 1, 1, 1, 0},
    {133, 0, 0, 0, 0, smgt_tqc_nonpnu_str, 0, 3, SI_NONE, LB_NONE, VF_Line_tqc_mac_address, EF_NONE, 0, 1, 0, 0, 0},
    {134, 0, 6, 0, 0, smgt_tqc_lon_address, 0, 0, SI_NONE, LB_NONE, VF_Line_tqc_lon_address, EF_NONE, 0, 1, 0, 0, 0},
    {135, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 1, SI_NONE, LB_NONE, VF_Line_tqc_major_version, EF_NONE, 0, 1, 0, 0, 0},
    {136, 0, 0, 0, 0, smgt_tqc_nonpnu_str, 0, 1, SI_NONE, LB_NONE, VF_Line_tqc_minor_version, EF_NONE, 0, 1, 0, 0, 0},
    {137, 0, 6, 0, 0, smgt_tqc_nonpnu_rsv, 0, 4, SI_NONE, LB_NONE, VF_Line_tqc_order_head, EF_NONE, 0, 1, 0, 0, 0},
    {138, 0, 6, 0, 0, smgt_tqc_nonpnu_rsv, 0, 2, SI_NONE, LB_NONE, VF_Line_tqc_order_tail, EF_NONE, 0, 1, 0, 0, 0},
    {139, 0, 6, 0, 0, smgt_tqc_nonpnu_rsv, 0, 3, SI_NONE, LB_NONE, VF_Line_tqc_software_version, EF_NONE, 0, 1, 0, 0, 0},
    {140, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 7, SI_NONE, LB_NONE, VF_Line_tqc_heap_total, EF_NONE, 0, 1, 0, 0, 0},
    {141, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 8, SI_NONE, LB_NONE, VF_Line_tqc_heap_free, EF_NONE, 0, 1, 0, 0, 0},
    {142, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 11, SI_NONE, LB_NONE, VF_Line_tqc_heap_low_water, EF_NONE, 0, 1, 0, 0, 0},
    {143, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 9, SI_NONE, LB_NONE, VF_Line_tqc_netpages_free, EF_NONE, 0, 1, 0, 0, 0},
    {144, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 10, SI_NONE, LB_NONE, VF_Line_tqc_netpages_low_water, EF_NONE, 0, 1, 0, 0, 0},
    {145, 0, 6, 0, 0, smgt_tqc_nonpnu_int, 0, 2, SI_NONE, LB_NONE, VF_Line_tqc_flash_writes, EF_NONE, 0, 1, 0, 0, 0},
    {P_SPACER, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_PRESS_FOR_REFRESHING, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_refresh_controller, 0, 0, 1, 1, 0},
};
extern const uint16_t Scr_lines_tqc_count = uint16_t(std::size(Scr_lines_tqc));
