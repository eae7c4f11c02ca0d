// Lines of the Control screen: how many objects of each kind the site has, with each HVAC unit's
// phase-loss monitors and humidity and dew-point sensors and the rooftop controllers' analog
// temperature control (one flag for the site); the site dew point the racks share; and
// for each rack its id, kind, refrigerant, oil, condenser, suction groups and phase-loss monitoring,
// and for each suction group position it can have (twelve) the group's id, circuits and automatic
// defrost schedules. The rows of one rack repeat for racks 1 to 12 (over = the rack), those of a
// unit for units 1 to 25 (over = the unit); each shows while the site has that many racks or units.
// Row layout as in XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <array>
#include <initializer_list>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Rack_rows = 9, Rack_groups = 12, Group_rows = 5, Dewpoint_rows = 3,
              Site_sensor_rows = 3;

constexpr Menu_line heading(int16_t phrase) {
  return {phrase, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0};
}
constexpr Menu_line count(int16_t phrase, uint16_t pnum, uint32_t rights, uint16_t value_fn = VF_Line_fetch_value) {
  return {phrase, 0, 6, 0, 0, pnum, 0, 0, SI_NONE, LB_NONE, value_fn, EF_Line_put_value, 0, 1, 1, 1, rights};
}

constexpr int Control_rows =
    3 + Dewpoint_rows + REFR_RACKS * (Rack_rows + Rack_groups * Group_rows) + Site_sensor_rows + 14;
constexpr std::array<Menu_line, Control_rows> control_lines() {
  std::array<Menu_line, Control_rows> a{};
  size_t i = 0;
  a[i++] = heading(FPH_Refrigeration);
  a[i++] = {FPH_P3442, 0, 6, 0, 0, refr_num_of_racks, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value,
            EF_Line_put_rack_count, 0, 1, 1, 1, Auth_refrigeration};
  // The site's suction groups, shown with the most the site could hold (groups are added through
  // their racks).
  a[i++] = {FPH_P1800, 0, 6, 0, 0, refr_num_of_sctn_groups, 0, 0, SI_NONE, LB_NONE,
            VF_Line_count_suction_groups, EF_NONE, 0, 1, 0, 0, Auth_refrigeration};
  // The site dew point the racks share (while the site has a rack): its method (1 from a dry-bulb
  // temperature and a humidity, 2 from a dew-point sensor) and the sensors that method reads, held
  // once for the site at the first element.
  a[i++] = {FPH_P0063, 0, 6, 0, 0, rfct_dewpoint_method, 0, 1, SI_Refr_racks_cover_row, LB_NONE,
            VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_refrigeration};
  a[i++] = {FPH_Humidity, 0, 5, 0, 0, rfct_humi_calc_method, 1, 1, SI_Ct_dewpoint_from_humidity, LB_NONE,
            VF_Line_sensor_choice, EF_Line_put_value_at, IT_Choices_sensor, 2, 1, 0, Auth_refrigeration};
  a[i++] = {FPH_Dewpoint, 0, 5, 0, 0, rfct_dept_sensor_to_use, 1, 1, SI_Ct_dewpoint_from_sensor, LB_NONE,
            VF_Line_sensor_choice, EF_Line_put_value_at, IT_Choices_sensor, 2, 1, 0, Auth_refrigeration};
  for (uint16_t r = 1; r <= REFR_RACKS; ++r) {
    // The rack's id, its kind, refrigerant, oil and condenser; the lines that name the rack select it
    // (and its first suction group) in the context for the lines after them.
    a[i++] = {FPH_Rack_label, 1, 0, 0, 0, refr_racks_id, 0, r, SI_Refr_racks_cover_row, LB_NONE, VF_Line_fetch_rack_group,
              EF_Line_put_value, 0, 1, 1, 1, Auth_refrigeration};
    a[i++] = {FPH_P3949, 1, 4, 0, LIS_NO_YES, refr_two_stage_cntl_enabl, 0, r, SI_Refr_racks_cover_row, LB_NONE,
              VF_Line_fetch_rack_group, EF_Line_put_value, 0, 2, 1, 1, Auth_refrigeration};
    a[i++] = {FPH_P3450, 0, 6, 0, 0, refr_num_of_sctn_grps_per_rack, 0, r,
              SI_Rk_single_stage_racks_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_refrigeration};
    a[i++] = {FPH_Refrigerant, 0, 4, 0, LIS_REFRIGERANT, refr_refrigerant, 0, r, SI_Refr_racks_cover_row, LB_NONE,
              VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_refrigeration};
    a[i++] = {FPH_P3448, 0, 0, 0, 0, refr_oil_type, 0, r, SI_Refr_racks_cover_row, LB_NONE, VF_Line_fetch_value,
              EF_Line_put_value, 0, 2, 1, 0, Auth_refrigeration};
    a[i++] = {FPH_P3950, 1, 4, 0, LIS_CONDENSER_TYPE, rfcd_cond_style, 0, r, SI_Rk_type_0_racks_cover_row, LB_NONE,
              VF_Line_fetch_rack_group, EF_Line_put_value, 0, 2, 1, 0, Auth_refrigeration};
    // Phase-loss monitoring of the rack, and while it is monitored whether the rack shuts down on a
    // phase loss and whether the loss is judged by the suction.
    a[i++] = {FPH_Monitor_phase_loss, 0, 4, 0, LIS_NO_YES, refr_mntr_phloss_enabl, 0, r, SI_Refr_racks_cover_row, LB_NONE,
              VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_refrigeration};
    a[i++] = {FPH_Shutdown_on_phase_loss, 0, 4, 0, LIS_NO_YES, refr_shut_on_phloss_enabl, 0, r, SI_Refr_phase_loss_line_on,
              LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 3, 1, 0, Auth_refrigeration};
    a[i++] = {FPH_P2523, 0, 6, 0, 0, refr_phloss_by_suction, 0, r, SI_Refr_phase_loss_line_on, LB_NONE,
              VF_Line_fetch_value, EF_Line_put_value, 0, 3, 1, 0, Auth_refrigeration};
    // Each suction group position of the rack (in width): the group's id, its circuits (the position
    // also in bnum, as the circuit count has always been told apart) and its automatic defrost
    // schedules. The first line of a position selects the rack in the context; the group's own lines
    // read the group at that position.
    for (uint8_t g = 1; g <= Rack_groups; ++g) {
      a[i++] = {FPH_Suction_I_D, g, 4, 0, 0, rfsg_sctn_grps_id, 0, r, SI_Rk_select_rack_groups_cover_width, LB_NONE,
                VF_Line_fetch_rack_group_by_width, EF_Line_put_rack_group_value, 0, 2, 1, 0, Auth_refrigeration};
      a[i++] = {FPH_P0061, g, 6, 0, 0, rfct_num_of_circuits, g, r, SI_Rk_select_rack_groups_cover_width,
                LB_Label_group_number, VF_Line_count_circuits, EF_Line_put_circuit_count, 0, 3, 1, 1, Auth_refrigeration};
      a[i++] = {FPH_P3952, g, 4, 0, LIS_NO_YES, rfct_defr_auto_sched_enable, 0, r,
                SI_Rk_select_rack_groups_cover_width, LB_NONE, VF_Line_fetch_rack_group_by_width,
                EF_Line_put_rack_group_value, 0, 3, 1, 1, Auth_refrigeration};
      a[i++] = {FPH_P3951, g, 6, 0, 0, rfct_defr_auto_sched_max, 0, r, SI_Rk_group_auto_sched_on, LB_NONE,
                VF_Line_fetch_rack_group_by_width, EF_Line_put_rack_group_value, 0, 4, 1, 0, Auth_refrigeration};
      a[i++] = {FPH_P3966, g, 4, 0, LIS_NO_YES, rfct_defr_auto_include_drip, 0, r, SI_Rk_group_auto_sched_on, LB_NONE,
                VF_Line_fetch_rack_group_by_width, EF_Line_put_rack_group_value, 0, 4, 1, 0, Auth_refrigeration};
    }
  }
  a[i++] = heading(FPH_HVAC);
  a[i++] = count(FPH_P3451, hvac_num_of_ahu, Auth_hvac, VF_Line_count_hvac_units);
  // Whether the rooftop controllers run analog temperature control: one flag for the site, shown
  // while some unit is run by a rooftop controller; turning it on clears those units' stages.
  a[i++] = {FPH_P3219, 0, 4, 0, LIS_NO_YES, rtc_temp_cntl, 0, 0, SI_Hv_some_unit_method_2, LB_NONE,
            VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_hvac};
  // The site's phase-loss monitors, humidity and dew-point sensors: one count each for the whole
  // controller, shown once while the site has a unit; the humidity and dew-point sensors share 45
  // inputs.
  for (int16_t phrase : {FPH_P2524, FPH_P2525, FPH_P2527})
    a[i++] = {phrase, 0, 6, 0, 0,
              uint16_t(phrase == FPH_P2524 ? hvac_num_phase_loss_monitors
              : phrase == FPH_P2525  ? hvac_num_humi_sensors
                                              : hvac_num_dept_sensors),
              0, 1, SI_Hv_units_cover_row, LB_NONE, VF_Line_fetch_value,
              phrase == FPH_P2524 ? EF_Line_put_value
              : phrase == FPH_P2525  ? EF_Line_put_humidity_sensor_count
                                              : EF_Line_put_dewpoint_sensor_count,
              0, 2, 1, 0, Auth_hvac};
  a[i++] = heading(FPH_Lighting);
  a[i++] = count(FPH_P3452, lite_num_of_zones, Auth_lighting, VF_Line_count_lighting_zones);
  a[i++] = heading(FPH_P3613);
  a[i++] = count(FPH_Relays, mis_ro_count, Auth_points);
  a[i++] = count(FPH_P3620, mis_si_count, Auth_points);
  a[i++] = count(FPH_On_Off_Inputs, mis_oi_count, Auth_points);
  a[i++] = count(FPH_Variable_Outputs, mis_vo_count, Auth_points);
  a[i++] = heading(FPH_Leak);
  a[i++] = count(FPH_P3453, glob_leak_number_of_detectors, 0, VF_Line_count_leak_detectors);
  a[i++] = heading(FPH_Energy);
  a[i++] = count(FPH_P3454, emon_num_of_meters, 0, VF_Line_count_meters);
  return a;
}
constexpr auto control = control_lines();
}  // namespace

extern const Menu_line* const Scr_lines_control = control.data();
extern const uint16_t Scr_lines_control_count = uint16_t(control.size());
