// Lines of the HVAC unit's Fan, Cooling, Heating and Other tabs, one table for each way a unit is
// controlled (the tabs choose among them by the unit's control method). Each line reads and writes
// one element of the HVAC unit the request's context chose; the row layout is the one of
// XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int16_t P_NAME = 2370, P_FAN_TYPE = 3367, P_FAN_LOCKOUT = 1447, P_COOLING_STAGES = 2517,
                  P_ZONE_SENSORS = 3366, P_CONTROL_SENSOR = 832, P_CONTROL_METHOD = 829, P_RECLAIM_STAGES = 3368,
                  P_AUX_HEAT_TYPE = 3369, P_AUX_HEAT_STAGES = 3380, P_DEHUMIDIFICATION = 1053,
                  P_DEHUMIDIFY_WITH_RECLAIM = 3388, P_AUX_HEAT = 496, P_AMBIENT_LOCKOUT = 423, P_NIGHT_SETBACK = 2393,
                  P_USE_PROOFS = 3497;
constexpr uint32_t Hvac = 0x8;  // authorization type of the HVAC settings
}  // namespace

// Fan: the unit's name, its fan type and the fan lockout.
extern const Menu_line Scr_lines_hvac_fan[] = {
    {P_NAME, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
    {P_FAN_TYPE, 0, 6, 0, 0, hvfn_fan_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_FAN_LOCKOUT, 0, 4, 0, 4369, hvfn_lockout_enable, 0, 0, SI_Fn_lockout_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
};
extern const uint16_t Scr_lines_hvac_fan_count = uint16_t(std::size(Scr_lines_hvac_fan));

// Cooling: stages, zone sensors, the sensor and method that control the stages, and their proofs.
extern const Menu_line Scr_lines_hvac_cooling[] = {
    {P_NAME, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
    {P_COOLING_STAGES, 0, 6, 0, 0, hvcl_num_of_cool_stages, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_ZONE_SENSORS, 0, 6, 0, 0, hvac_num_zone_sensors, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_CONTROL_SENSOR, 0, 6, 0, 0, hvac_clht_sensor_use, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
    {P_CONTROL_METHOD, 0, 6, 0, 0, hvac_cool_cntl_method, 0, 0, SI_Hv_zone_sensors_several, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Hvac},
    {P_USE_PROOFS, 0, 4, 0, 4369, hvac_use_cool_proofs, 0, 0, SI_Cl_proof_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
};
extern const uint16_t Scr_lines_hvac_cooling_count = uint16_t(std::size(Scr_lines_hvac_cooling));

// Heating: heat reclaim stages, auxiliary heat, the zone sensors that control them and the
// auxiliary heat proofs.
extern const Menu_line Scr_lines_hvac_heating[] = {
    {P_NAME, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
    {P_RECLAIM_STAGES, 0, 6, 0, 0, hvht_num_of_htrm_stages, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_AUX_HEAT_TYPE, 0, 6, 0, 0, hvht_aux_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_AUX_HEAT_STAGES, 0, 6, 0, 0, hvht_num_of_aux_heat_stages, 0, 0, SI_Ht_aux_count_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Hvac},
    {P_ZONE_SENSORS, 0, 6, 0, 0, hvac_num_zone_sensors, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_CONTROL_METHOD, 0, 6, 0, 0, hvac_heat_cntl_method, 0, 0, SI_Hv_zone_sensors_several, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Hvac},
    {P_USE_PROOFS, 0, 4, 0, 4369, hvac_use_aux_heat_proofs, 0, 0, SI_Ht_aux_proof_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
};
extern const uint16_t Scr_lines_hvac_heating_count = uint16_t(std::size(Scr_lines_hvac_heating));

// Other: dehumidification and the reclaim and auxiliary heat it may use.
extern const Menu_line Scr_lines_hvac_dehum[] = {
    {P_NAME, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
    {P_DEHUMIDIFICATION, 0, 6, 0, 0, hvdh_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
    {P_DEHUMIDIFY_WITH_RECLAIM, 0, 4, 0, 4369, hvdh_htrm_dur_dehum_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Hvac},
    {P_AUX_HEAT, 0, 4, 0, 4369, hvdh_aux_heat_dur_dehum_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Hvac},
    {P_AMBIENT_LOCKOUT, 0, 4, 0, 4369, hvdh_amb_lockout_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Hvac},
    {P_NIGHT_SETBACK, 0, 4, 0, 4369, hvdh_nsetbk_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Hvac},
};
extern const uint16_t Scr_lines_hvac_dehum_count = uint16_t(std::size(Scr_lines_hvac_dehum));

// The two-line table of the control methods whose tabs show only the unit and its zone sensors.
extern const Menu_line Scr_lines_hvac_pair[] = {
    {P_NAME, 0, 0, 0, 0, hvac_unit_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Hvac},
    {P_ZONE_SENSORS, 0, 6, 0, 0, hvac_num_zone_sensors, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Hvac},
};
extern const uint16_t Scr_lines_hvac_pair_count = uint16_t(std::size(Scr_lines_hvac_pair));
