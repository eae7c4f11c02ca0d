// Lines of the object settings screens that are stored line by line: the system screen, the
// suction group, compressors and oil equipment, heat reclaim, lighting zone, leak detector, misc
// relay and communication screens. Each line reads and writes one element of the object the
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
constexpr int16_t P_ALARM_RELAY = 383, P_COLOR_FOR_OLD_CONTROLLER_DATA = 1273, P_COMPRESSOR_PROOF = 3315,
                  P_DATE = 988, P_DELAY = 1058, P_DESUPERHEAT = 1095, P_DISPLAY = 1165, P_ENABLED = 1341,
                  P_FLOAT_BASED_ON = 1526, P_HEAT_RECLAIM = 1629, P_LANGUAGE = 1942, P_LIGHT_LEVEL = 1272,
                  P_MIN_OFF = 2252, P_MIN_ON = 2254, P_MODEM = 2306, P_MONITOR_SUCTION_TEMP = 3313, P_NAME = 2370,
                  P_NEUTRAL_ZONE = 2378, P_NIGHT_SETBACK = 2393, P_NIGHT_SETBACK_OFFSET = 2395,
                  P_NUMBER_OF_COMPRESSORS = 3314, P_NUMBER_OF_SHUNT_RELAYS = 3319, P_OIL_FAN = 2615,
                  P_OIL_FAN_CUTIN = 2616, P_OIL_FAN_CUTOUT = 2617, P_OIL_HEATER = 2618, P_OIL_HEATER_CUTIN = 2619,
                  P_OIL_HEATER_CUTOUT = 2620, P_OIL_MONITORING = 3316, P_OIL_PUMP = 2622, P_OIL_PUMP_CUTIN = 2623,
                  P_OIL_PUMP_CUTOUT = 2624, P_PHOTOCELL_TYPE = 3317, P_PHOTOCELL_UNITS = 3318, P_POST_DELAY = 2846,
                  P_PREFERENCES = 1271, P_PRESSURE = 2915, P_PRE_DELAY = 2863, P_PRINTER = 2921, P_RANGE = 2976,
                  P_REFRIGERANT = 3022, P_REGION_1 = 1268, P_REGION_2 = 1269, P_SETPOINT = 3260, P_SHED_LEVEL = 3273,
                  P_SHUTDOWN_INPUT = 3296, P_STORE_NAME = 3469, P_TEMPERATURE = 3581, P_TIME = 3622, P_TYPE = 3673,
                  P_UNIT_NAME = 3687, P_ZONE_NAME = 3918;
}  // namespace

// System: the store's identity, the display preferences and the languages.
extern const Menu_line Scr_lines_system[] = {
    {P_STORE_NAME, 0, 0, 0, 0, syst_store_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 129, 0},
    {P_REGION_1, 0, 0, 0, 0, syst_store_id1, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 129, 0},
    {P_REGION_2, 0, 0, 0, 0, syst_store_id2, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 129, 0},
    {P_UNIT_NAME, 0, 0, 0, 0, syst_vqc74_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 129, 0},
    {P_PREFERENCES, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0},
    {P_PRESSURE, 0, 4, 0, 4500, syst_mmiunits_pres, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0},
    {P_TEMPERATURE, 0, 4, 0, 4501, syst_mmiunits_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0},
    {P_DATE, 0, 4, 0, 4563, syst_mmiunits_date, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0},
    {P_TIME, 0, 4, 0, 4565, syst_mmiunits_time, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_LIGHT_LEVEL, 0, 4, 0, 4561, syst_mmiunits_lite, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {P_LANGUAGE, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 1, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, 0, 2, 0, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 2, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, 0, 2, 1, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 3, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, 0, 2, 1, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 4, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, 0, 2, 1, 1, 0},
    {P_ENABLED, 0, 4, 0, 4558, 0, 5, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, 0, 2, 1, 1, 0},
    {P_DISPLAY, 0, 4, 0, 4558, 0, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_language, EF_Line_put_language, 0, 1, 1, 1, 0},
    {P_COLOR_FOR_OLD_CONTROLLER_DATA, 0, 4, 0, 4637, syst_use_alt_colors, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_system_count = uint16_t(std::size(Scr_lines_system));

// Suction group settings: the group the context chose (rack and group).
extern const Menu_line Scr_lines_suction[] = {
    {P_NAME, 0, 0, 0, 0, rfsg_edited_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_SETPOINT, 0, 7, 1, 0, rfsg_target_psi, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_FLOAT_BASED_ON, 0, 4, 0, 0, rfsg_float_on_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_TEMPERATURE, 0, 7, 3, 0, rfsg_temp_target, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_DELAY, 0, 6, 0, 0, rfsg_post_defrost_delay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_RANGE, 0, 7, 3, 0, rfsg_temp_range, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_MONITOR_SUCTION_TEMP, 0, 4, 0, 4369, rfsg_mntr_sctn_temp_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_NEUTRAL_ZONE, 0, 4, 0, 4369, rfsg_use_neutral_zone, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_DESUPERHEAT, 0, 4, 0, 4369, rfsg_control_despht, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_NIGHT_SETBACK, 0, 4, 0, 4369, rfsg_night_setbk_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_NIGHT_SETBACK_OFFSET, 0, 7, 3, 0, rfsg_sched_setbk_offset_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
};
extern const uint16_t Scr_lines_suction_count = uint16_t(std::size(Scr_lines_suction));

// Compressors of the suction group the context chose, and the oil equipment of its rack.
extern const Menu_line Scr_lines_compressor[] = {
    {P_NUMBER_OF_COMPRESSORS, 0, 6, 0, 0, rfcp_num_of_comp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_TYPE, 0, 4, 0, 0, rfcp_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_COMPRESSOR_PROOF, 0, 4, 0, 4316, rfcp_proof_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_OIL_MONITORING, 0, 4, 0, 4369, rfcp_oil_mntr_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
    {P_OIL_PUMP, 0, 4, 0, 4369, rfcp_oil_pump_cntl_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_OIL_PUMP_CUTIN, 0, 7, 1, 0, rfcp_oil_pump_ci_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
    {P_OIL_PUMP_CUTOUT, 0, 7, 1, 0, rfcp_oil_pump_co_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
    {P_OIL_FAN, 0, 4, 0, 4369, rfcp_oil_fan_cntl_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_OIL_FAN_CUTIN, 0, 7, 3, 0, rfcp_oil_fan_ci_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
    {P_OIL_FAN_CUTOUT, 0, 7, 3, 0, rfcp_oil_fan_co_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
    {P_OIL_HEATER, 0, 4, 0, 4369, rfcp_oil_htr_cntl_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x4},
    {P_OIL_HEATER_CUTIN, 0, 7, 3, 0, rfcp_oil_htr_ci_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
    {P_OIL_HEATER_CUTOUT, 0, 7, 3, 0, rfcp_oil_htr_co_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0x4},
};
extern const uint16_t Scr_lines_compressor_count = uint16_t(std::size(Scr_lines_compressor));

// Heat reclaim of the rack the context chose.
extern const Menu_line Scr_lines_heat_reclaim[] = {
    {P_HEAT_RECLAIM, 0, 4, 0, 4369, rfhr_cntl_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x4},
};
extern const uint16_t Scr_lines_heat_reclaim_count = uint16_t(std::size(Scr_lines_heat_reclaim));

// Lighting zone settings: the zone the context chose.
extern const Menu_line Scr_lines_lighting[] = {
    {P_ZONE_NAME, 0, 4, 0, 0, lite_zone_name_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_TYPE, 0, 4, 0, 0, lite_zone_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_PHOTOCELL_TYPE, 0, 4, 0, 0, lite_photo_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
    {P_PHOTOCELL_UNITS, 0, 4, 0, 0, lite_photo_display_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x10},
    {P_SHUTDOWN_INPUT, 0, 4, 0, 4369, lite_shutdown_input_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0x10},
};
extern const uint16_t Scr_lines_lighting_count = uint16_t(std::size(Scr_lines_lighting));

// Leak detector settings: the detector the context chose.
extern const Menu_line Scr_lines_leak[] = {
    {P_NAME, 0, 0, 0, 0, glob_leak_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_REFRIGERANT, 0, 4, 0, 0, glob_leak_refrig_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {P_ALARM_RELAY, 0, 4, 0, 4369, glob_leak_alarm_relay_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_NUMBER_OF_SHUNT_RELAYS, 0, 6, 0, 0, glob_leak_num_of_shunt_relay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
};
extern const uint16_t Scr_lines_leak_count = uint16_t(std::size(Scr_lines_leak));

// Communication: whether this unit has a modem and a printer.
extern const Menu_line Scr_lines_comm[] = {
    {P_MODEM, 0, 4, 0, 4369, comm_modem_on_this_unit, 0, 0, SI_Always_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {P_PRINTER, 0, 4, 0, 4369, acfg_comm_use_printer, 0, 0, SI_Always_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
};
extern const uint16_t Scr_lines_comm_count = uint16_t(std::size(Scr_lines_comm));

// Misc relay settings: the relay output the context chose.
extern const Menu_line Scr_lines_misc_relay[] = {
    {P_PRE_DELAY, 0, 6, 0, 0, mis_ro_predelay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_POST_DELAY, 0, 6, 0, 0, mis_ro_postdelay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_MIN_ON, 0, 6, 0, 0, mis_ro_min_ontime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_MIN_OFF, 0, 6, 0, 0, mis_ro_min_offtime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
    {P_SHED_LEVEL, 0, 6, 0, 0, mis_ro_shed_level, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0x20},
};
extern const uint16_t Scr_lines_misc_relay_count = uint16_t(std::size(Scr_lines_misc_relay));
