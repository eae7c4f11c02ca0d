// Lines of the object settings screens that are stored line by line: the system screen, the
// lighting zone, leak detector (single-input and zoned), misc relay and communication screens. Each line reads and writes one element of the object the
// request's context chose; the row layout is the one of XSCR-CATALOGUE.cpp (see Menu_line in
// xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
// A line whose option list is 0 shows the parameter's own list; 4369 is "No"/"Yes".
#include <iterator>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

// System: the store's identity, the display preferences and the languages.
constexpr auto system_rows = [](auto& add) {
  add({FPH_Store_Name, 0, 0, 0, 0, syst_store_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 129, 0});
  add({FPH_P1268, 0, 0, 0, 0, syst_store_id1, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 129, 0});
  add({FPH_P1269, 0, 0, 0, 0, syst_store_id2, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 129, 0});
  add({FPH_Unit_Name, 0, 0, 0, 0, syst_vqc74_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 129, 0});
  add({FPH_P1270, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_clear_database, 0, 0, 1, 0, Auth_confirm | 0x1});
  add({FPH_P1271, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Pressure, 0, 4, 0, LIS_PRESSURE_UNITS, syst_mmiunits_pres, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0});
  add({FPH_Temperature, 0, 4, 0, LIS_TEMPERATURE_UNITS, syst_mmiunits_temp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0});
  add({FPH_Date, 0, 4, 0, LIS_DATE_TYPE, syst_mmiunits_date, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 145, 0});
  add({FPH_Time, 0, 4, 0, LIS_TIME_TYPE, syst_mmiunits_time, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P1272, 0, 4, 0, LIS_LIGHT_UNITS, syst_mmiunits_lite, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_light_level, IT_Choices_light_level, 1, 1, 0, 0});
  add({FPH_Language, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  // The five language slots (bnum); the first slot's language shows but is not edited.
  for (uint16_t slot = 1; slot <= 5; ++slot) {
    add({FPH_Enabled, 0, 4, 0, LIS_LANGUAGE, 0, slot, 0, SI_NONE, LB_Label_language_slot, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language_slot, 2, uint8_t(slot > 1), 1, 0});
  }
  add({FPH_Display, 0, 4, 0, LIS_LANGUAGE, 0, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_language, EF_Line_put_language, IT_Choices_language, 1, 1, 1, 0});
  add({FPH_P1273, 0, 4, 0, LIS_COLOR_SCHEME, syst_use_alt_colors, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
};
constexpr auto system_lines = Scr_build_lines<decltype(system_rows)>();
extern const Menu_line* const Scr_lines_system = system_lines.data();
extern const uint16_t Scr_lines_system_count = uint16_t(std::size(system_lines));




// Lighting zone settings: the zone the context chose.
constexpr auto lighting_rows = [](auto& add) {
  // The site's photocells shared by the zones (shown while there is a zone), the zone's own count
  // of them while they are shared, and the zone's use of the shared shutdown input.
  add({FPH_P2320, 0, 4, 0, LIS_NO_YES, lite_share_photocells, 0, 1, SI_Lz_zones_cover_row, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_context_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_P2321, 0, 6, 0, 0, lite_num_photocells, 0, 0, SI_Lz_share_photocells_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_lighting});
  add({FPH_P2322, 0, 4, 0, LIS_NO_YES, lite_zone_share_shtdwn_enabl, 0, 1, SI_Lz_zones_cover_row, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_context_value, 0, 0, 1, 0, Auth_lighting});
  add({FPH_Zone_name, 0, 4, 0, 0, lite_zone_name_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_Name, 0, 0, 0, 0, lite_zone_edited_name, 0, 0, SI_Lz_name_user_defined, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Type, 0, 4, 0, 0, lite_zone_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_P3416, 0, 6, 0, 0, lite_num_of_relays, 0, 0, SI_Lz_zone_type_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_P3417, 0, 6, 0, 0, lite_num_of_relays, 0, 0, SI_Lz_control_points_count_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_P3317, 0, 4, 0, 0, lite_photo_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_P3318, 0, 4, 0, 0, lite_photo_display_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_lighting});
  add({FPH_Dimmer, 0, 4, 0, LIS_NO_YES, lite_dimmer_enable, 0, 0, SI_Lz_photo_type_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_lighting});
  add({FPH_Control_method, 0, 4, 0, 0, lite_cntl_mthd, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Min_on, 0, 6, 0, 0, lite_min_on, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Min_off, 0, 6, 0, 0, lite_min_off, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  // The zone's schedules: at most the eight the screen holds (the line's width).
  add({FPH_Num_of_schedules, 8, 6, 0, 0, lite_num_of_scheds, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_max_width, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_Override_Switch, 0, 4, 0, LIS_NO_YES, lite_override_switch_enabl, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_Duration, 0, 6, 0, 0, lite_override_interval, 0, 0, SI_Lz_override_switch_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Shutdown_Input, 0, 4, 0, LIS_NO_YES, lite_shutdown_input_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_Delay, 0, 6, 0, 0, lite_shtdwn_predelay_interval, 0, 0, SI_Lz_shutdown_input_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_P3420, 0, 4, 0, LIS_NO_YES, lite_timed_shutdown_enable, 0, 0, SI_Lz_shutdown_input_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_lighting});
  add({FPH_Duration, 0, 6, 0, 0, lite_duration_interval, 0, 0, SI_Lz_timed_shutdown_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  add({FPH_Control_Sensor, 0, 5, 0, 0, lite_control_sensor, 0, 0, SI_Lz_control_sensor_line_on, LB_NONE, VF_Line_lighting_sensor_choice, EF_Line_put_value, IT_Choices_sensor, 0, 1, 0, Auth_lighting});
  add({FPH_Pre_delay, 0, 6, 0, 0, lite_photo_predelay_interval, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Post_delay, 0, 6, 0, 0, lite_photo_postdelay_interval, 0, 0, SI_Lz_photo_lines_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_P0129, 0, 0, 0, 0, 0, 0, 0, SI_Lz_photo_type_set, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_lighting});
  for (uint16_t i = 1; i <= 6; ++i) {
    add({FPH_Relay_PCT_c, 0, 7, 20, 0, lite_photo_trip_lvl, 0, i, SI_Lz_trip_levels_cover_row, LB_Label_relay_letter, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  }
  add({FPH_Range, 0, 7, 20, 0, lite_photo_range, 0, 0, SI_Lz_trip_levels_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Always_keep_1_relay_on, 0, 4, 0, LIS_NO_YES, lite_keep_a_relay_on, 0, 1, SI_Lz_relay_lines_cover_row, LB_NONE, VF_Line_fetch_first_index, EF_Line_put_context_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_Daily, 0, 4, 0, LIS_NO_YES, lite_auto_rotate, 0, 0, SI_Lz_rotate_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_lighting});
  add({FPH_Relay, 0, 6, 0, 0, lite_keep_on_num, 0, 0, SI_Lz_keep_on_choice_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Burglar_Override, 0, 4, 0, LIS_NO_YES, lite_override_burglar_enabl, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_Delay, 0, 6, 19, 0, lite_burglar_predelay_interval, 0, 0, SI_Lz_burglar_override_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Fire_Override, 0, 4, 0, LIS_NO_YES, lite_override_fire_enabl, 0, 0, SI_Lz_relays_present, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_lighting});
  add({0, 0, 6, 5, 0, lite_dimmer_min_output, 0, 0, SI_Lz_dimmer_enabled, LB_Label_dimmer_output, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({0, 1, 7, 5, 0, lite_dimmer_max_output, 0, 0, SI_Lz_dimmer_enabled, LB_Label_dimmer_output, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Rate_of_change, 0, 6, 0, 0, lite_dimmer_max_roc, 0, 0, SI_Lz_dimmer_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Target, 0, 7, 20, 0, lite_dimmer_target, 0, 0, SI_Lz_dimmer_target_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Formula_Minimum, 0, 7, 20, 0, lite_dimmer_min_target, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Formula_Maximum, 0, 7, 20, 0, lite_dimmer_max_target, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_P3384, 0, 6, 0, 0, lite_dimmer_speed, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_P3384, 0, 6, 0, 0, lite_dimmer_speed, 0, 0, SI_Lz_dimmer_target_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Night_Setback, 0, 4, 0, LIS_NO_YES, lite_dimmer_use_nsb, 0, 0, SI_Lz_dimmer_range_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, Auth_lighting});
  add({0, 2, 6, 0, 0, lite_dimr_max_out_in_nsb, 0, 0, SI_Lz_dimmer_setback_set, LB_Label_dimmer_output, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  add({FPH_P3915, 0, 0, 0, 0, 0, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, Auth_lighting});
  add({FPH_Type, 0, 4, 0, LIS_LIGHT_SCHEDULE_TYPE, lite_nsb_sched_type, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_lighting});
  add({FPH_On, Scr_time_of_day, 9, 0, 0, lite_nsb_sched_ontime, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  add({FPH_Off, Scr_time_of_day, 9, 0, 0, lite_nsb_sched_offtime, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  add({FPH_Days, 7, 11, 0, 0, lite_nsb_sched_days, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  add({FPH_Holidays, 8, 11, 0, 0, lite_nsb_sched_hdays, 0, 0, SI_Lz_dimmer_setback_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  // The zone's time schedules (at most eight): start and stop are offsets for type 11, times of day
  // for any other type.
  add({FPH_Schedules, 0, 0, 0, 0, 0, 0, 1, SI_Lz_scheds_cover_row, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_lighting});
  for (uint16_t i = 1; i <= 8; ++i) {
    add({FPH_Type, 0, 4, 0, 0, lite_sched_type, 0, i, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, Auth_lighting});
    add({FPH_On, 0, 10, 0, 0, lite_sched_ontime, 0, i, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
    add({FPH_Off, 0, 10, 0, 0, lite_sched_offtime, 0, i, SI_Lz_sched_11_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
    add({FPH_On, Scr_time_of_day, 9, 0, 0, lite_sched_ontime, 0, i, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
    add({FPH_Off, Scr_time_of_day, 9, 0, 0, lite_sched_offtime, 0, i, SI_Lz_sched_other_covers_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
    add({FPH_Days, 7, 11, 0, 0, lite_sched_days, 0, i, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
    add({FPH_Holidays, 8, 11, 0, 0, lite_sched_hdays, 0, i, SI_Lz_scheds_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, Auth_lighting});
  }
  add({FPH_P2323, 0, 4, 0, LIS_NO_YES, lite_failsafe_enable, 0, 0, SI_Lz_failsafe_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_lighting});
  add({FPH_On, Scr_time_of_day, 9, 0, 0, lite_failsafe_sched_ontime, 0, 0, SI_Lz_failsafe_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
  add({FPH_Off, Scr_time_of_day, 9, 0, 0, lite_failsafe_sched_offtime, 0, 0, SI_Lz_failsafe_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_lighting});
};
constexpr auto lighting_lines = Scr_build_lines<decltype(lighting_rows)>();
extern const Menu_line* const Scr_lines_lighting = lighting_lines.data();
extern const uint16_t Scr_lines_lighting_count = uint16_t(std::size(lighting_lines));

// The lines a leak detector's settings begin with, a single-input detector's and a zoned one's: its
// name and its refrigerant.
namespace {
constexpr Menu_line leak_name_line = {FPH_Name, 0, 0, 0, 0, glob_leak_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value,
                                      EF_Line_put_value, 0, 0, 1, 0, 0};
constexpr Menu_line leak_refrigerant_line = {FPH_Refrigerant, 0, 4, 0, 0, glob_leak_refrig_type, 0, 0, SI_NONE, LB_NONE,
                                             VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0};
}  // namespace

// Leak detector settings: the detector the context chose.
extern const Menu_line Scr_lines_leak[] = {
    leak_name_line,
    leak_refrigerant_line,
    {FPH_Range, 0, 6, 6, 0, glob_leak_scale, 0, 0, SI_Leak_type_is_2, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {FPH_Alarm_Relay, 0, 4, 0, LIS_NO_YES, glob_leak_alarm_relay_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {FPH_Cutin, 0, 6, 6, 0, glob_leak_alarm_cutin, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {FPH_Cutout, 0, 6, 6, 0, glob_leak_alarm_cutout, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {FPH_Pre_delay, 0, 6, 0, 0, glob_leak_alarm_predelay, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_Post_delay, 0, 6, 0, 0, glob_leak_alarm_pstdelay, 0, 0, SI_Leak_alarm_relay_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_P3319, 0, 6, 0, 0, glob_leak_num_of_shunt_relay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0},
    {FPH_Cutin, 0, 6, 6, 0, glob_leak_shunt_cutin, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {FPH_Cutout, 0, 6, 6, 0, glob_leak_shunt_cutout, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_leak_limit, 0, 1, 1, 0, 0},
    {FPH_Pre_delay, 0, 6, 0, 0, glob_leak_shunt_predelay, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
    {FPH_Post_delay, 0, 6, 0, 0, glob_leak_shunt_pstdelay, 0, 0, SI_Leak_shunt_relays_exceed_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0},
};
extern const uint16_t Scr_lines_leak_count = uint16_t(std::size(Scr_lines_leak));

// Zoned leak detector settings: the detector the context chose, its kind, refrigerant and error
// reporting, then each of its sixteen zones: the zone's name and whether it is monitored. (A zoned
// detector reads its zones, not a single input: the alarm and shunt relays that follow a single
// input's leak, and the full scale of an infrared input, are not its settings.)
namespace {
constexpr uint16_t Leak_zones = 16;
constexpr Menu_line zone_name(uint16_t z) {
  return {FPH_Zone, 0, 0, 0, 0, glob_zone_name, 0, z, SI_NONE, LB_Label_zone_number, VF_Line_fetch_value,
          EF_Line_put_value, 0, 1, 1, 0, 0};
}
// Whether the zone is monitored, labelled with the zone's name.
constexpr Menu_line zone_monitored(uint16_t z) {
  return {FPH_P1998, 0, 4, 0, LIS_NO_YES, glob_leak_monitor_zone, 0, z, SI_NONE, LB_Label_leak_zone_name, VF_Line_fetch_value,
          EF_Line_put_value, 0, 2, 1, 0, 0};
}
}  // namespace
constexpr auto leak_zoned_rows = [](auto& add) {
  add(leak_name_line);
  // The detector's kind, as the operator interface shows it beside the name (the client reloads:
  // the kind decides the detector's screens).
  add({FPH_Type, 0, 4, 0, LIS_LEAK_TYPE, glob_leak_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add(leak_refrigerant_line);
  // Whether the detector reports its own system errors.
  add({FPH_Error, 0, 4, 0, LIS_NO_YES, glob_leak_system_error, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  for (uint16_t z = 1; z <= Leak_zones; ++z) {
    add(zone_name(z));
    add(zone_monitored(z));
  }
};
constexpr auto leak_zoned_lines = Scr_build_lines<decltype(leak_zoned_rows)>();
extern const Menu_line* const Scr_lines_leak_zoned = leak_zoned_lines.data();
extern const uint16_t Scr_lines_leak_zoned_count = uint16_t(std::size(leak_zoned_lines));

// Communication: whether this unit has a modem (and the modem's settings), the units that hold the
// modems, the phone type and a printer.
namespace {
constexpr uint16_t Printer = 8;
}  // namespace
constexpr auto comm_rows = [](auto& add) {
  add({FPH_Modem, 0, 4, 0, LIS_NO_YES, comm_modem_on_this_unit, 0, 0, SI_Always_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  // The modem's settings: the test of the first line chooses the modem brand whose init string the
  // lines below read.
  add({FPH_P3391, 0, 6, 0, 0, comm_modem_brand, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_modem_brand, 0, 1, 1, 1, 0});
  add({FPH_P3392, 0, 0, 0, 0, comm_init_string, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_modem_init_string, 0, 1, 1, 0, 0});
  add({FPH_P3397, 0, 6, 0, 0, comm_uart_baud, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3398, 0, 6, 0, 0, comm_line_type, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3399, 0, 6, 0, 0, comm_parity, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3234, 0, 6, 0, 0, comm_data_bits, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3235, 0, 6, 0, 0, comm_stop_bits, 0, 0, SI_Comm_modem_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  // The unit whose modem dials the telephone channels and the unit whose network modem sends the
  // remote network channels.
  add({FPH_P3254, 0, 6, 0, 0, comm_modem_unit_addr, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_P3255, 0, 6, 0, 0, comm_netmo_unit_addr, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_P3236, 0, 0, 0, 0, comm_phone_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_Printer, 0, 4, 0, LIS_NO_YES, acfg_comm_use_printer, 0, 0, SI_Always_shown, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  // The printer's settings while it is used: those of connection 8, the one after the four network
  // connections (the printer channel of the alarm routing names that connection), and its three
  // schedules with the hours, days and holidays of each schedule in use.
  add({FPH_P3397, 0, 4, 0, LIS_BAUD_RATE, comm_phone_baud, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0});
  add({FPH_P0058, 0, 4, 0, LIS_DATE_TYPE, comm_phone_date_format, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0});
  add({FPH_P0059, 0, 4, 0, LIS_TIME_TYPE, comm_phone_time_format, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0});
  add({FPH_Language, 0, 4, 0, LIS_LANGUAGE, comm_alarm_language, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, IT_Choices_language, 1, 1, 0, 0});
  add({FPH_P0057, 0, 0, 0, 0, comm_phone_dial_delay_sp, Printer, 0, SI_Comm_printer_set, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 0, 0});
  for (uint16_t i = 1; i <= 3; ++i) {
    add({FPH_P0076, 0, 4, 0, LIS_PHONE_SCHEDULE_TYPE, comm_phone_sched_type, Printer, i, SI_Comm_printer_set, LB_Label_phrase_number, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 1, 1, 1, 0});
    add({FPH_From, Scr_time_of_day, 9, 0, 0, comm_phone_sched_start, Printer, i, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0});
    add({FPH_To, Scr_time_of_day, 9, 0, 0, comm_phone_sched_stop, Printer, i, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0});
    add({FPH_Days, 7, 11, 0, 0, comm_phone_sched_days, Printer, i, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0});
    add({FPH_Holidays, 8, 11, 0, 0, comm_phone_sched_hdays, Printer, i, SI_Comm_sched_type_is_1, LB_NONE, VF_Line_fetch_value_at, EF_Line_put_value_at, 0, 2, 1, 0, 0});
  }
  // The host network of several units: the units on it, each unit's address with its name and state.
  add({FPH_P3400, 0, 0, 0, 0, 0, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P3400, 0, 4, 0, LIS_NO_YES, ethe_enable_host_network, 0, 0, SI_Never_shown_host_network, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3773, 0, 0, 0, 0, syst_num_of_vqc74s, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_vqc74_count, EF_NONE, 0, 1, 0, 0, 0});
  for (uint16_t i = 1; i <= 10; ++i) {
    add({0, 0, 0, 0, 0, syst_address_of_vqc74, 0, i, SI_Eth_host_network_on, LB_Label_vqc74_address, VF_NONE, EF_NONE, 0, 2, 0, 0, 0});
  }
};
constexpr auto comm_lines = Scr_build_lines<decltype(comm_rows)>();
extern const Menu_line* const Scr_lines_comm = comm_lines.data();
extern const uint16_t Scr_lines_comm_count = uint16_t(std::size(comm_lines));

namespace {
// The name of a misc point's board point (an analog or an on/off one).
constexpr Menu_line point_name_line(bool analog) {
  return {FPH_Name, 0, 0, 0, 0, uint16_t(analog ? anlg_name : digi_name), 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point,
          EF_Line_put_misc_point, 0, 0, 1, 0, Auth_points};
}

// How many alarms a misc point has, then its three alarms, one block each (the alarm configuration
// list the tab's build hook fills holds the point's alarms in order): its level, type (the point
// kind's list), the limit of an analog point, cycles, delay and unit, schedule and action.
constexpr void add_point_alarms(auto& add, bool analog) {
  add({FPH_Alarms, 0, 6, 0, 0, uint16_t(analog ? anlg_alarm_count : digi_alarm_count), 0, 1, SI_NONE, LB_NONE, VF_Line_alarm_count, EF_Line_put_listed_point_value, 0, 0, 1, 1, Auth_alarms});
  for (uint16_t i = 1; i <= 3; ++i) {
    add({FPH_P0060, 0, 4, 0, LIS_ALARM_LEVEL, list_enable, 0, i, SI_Mis_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, Auth_alarms});
    add({FPH_Type, 0, 4, 0, analog ? LIS_POINT_ALARM_ANLG : LIS_POINT_ALARM_DIGI, list_level, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, Auth_alarms});
    if (analog)
      add({FPH_Limit, 0, 7, 0, 0, list_setpoint, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
    add({FPH_Cycles, 0, 6, 0, 0, list_cycles, 0, i, SI_Mis_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
    add({FPH_Delay, 0, 6, 0, 0, list_time_count, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
    add({FPH_Units, 0, 4, 0, LIS_SEC_MIN_HOUR, list_time_unit, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
    add({FPH_From, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
    add({FPH_To, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
    add({FPH_Days, 7, 11, 0, 0, list_sched_days, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, Auth_alarms});
    add({FPH_Action, 0, 6, 0, 0, list_action, 0, i, SI_Mis_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms});
  }
}
}  // namespace

// Misc relay settings: the relay output the context chose.
constexpr auto misc_relay_rows = [](auto& add) {
  add({FPH_Pre_delay, 0, 6, 0, 0, mis_ro_predelay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_points});
  add({FPH_Post_delay, 0, 6, 0, 0, mis_ro_postdelay, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_points});
  add({FPH_Min_on, 0, 6, 0, 0, mis_ro_min_ontime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_points});
  add({FPH_Min_off, 0, 6, 0, 0, mis_ro_min_offtime, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_points});
  add({FPH_Shed_level, 0, 6, 0, 0, mis_ro_shed_level, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_points});
  // The power (kW) that shedding the relay saves, counted by the demand limiting at its shed level.
  add({FPH_Power_Rating, 0, 7, 9, 0, mis_ro_shed_estimate, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_points});
  add({FPH_Control, 0, 5, 0, 0, mis_ro_oi_control_point, 0, 0, SI_NONE, LB_NONE, VF_Line_control_point, EF_Line_put_control_point, IT_Choices_control_point, 0, 1, 1, Auth_points});
  add({FPH_Demand_Limit, 0, 4, 0, LIS_NO_YES, mis_ro_lshd_on_off, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_points});
  add(point_name_line(false));
  add_point_alarms(add, false);
};
constexpr auto misc_relay_lines = Scr_build_lines<decltype(misc_relay_rows)>();
extern const Menu_line* const Scr_lines_misc_relay = misc_relay_lines.data();
extern const uint16_t Scr_lines_misc_relay_count = uint16_t(std::size(misc_relay_lines));

// Misc variable output settings: the output the context chose, its controlling sensor and limits and
// the digital input that overrides it.
constexpr auto misc_vo_rows = [](auto& add) {
  add({FPH_Control_Sensor, 0, 5, 0, 0, mis_vo_si_control_point, 0, 0, SI_NONE, LB_NONE, VF_Line_control_point, EF_Line_put_control_point, IT_Choices_control_point, 0, 1, 0, Auth_points});
  add({FPH_P3381, 0, 7, 0, 0, mis_vo_si_hi_limit, mis_vo_si_control_point, 1, SI_NONE, LB_Label_output_limit, VF_Line_output_limit, EF_Line_put_output_limit, 0, 1, 1, 0, Auth_points});
  add({FPH_P3382, 0, 7, 0, 0, mis_vo_si_lo_limit, mis_vo_si_control_point, 0, SI_NONE, LB_Label_output_limit, VF_Line_output_limit, EF_Line_put_output_limit, 0, 1, 1, 0, Auth_points});
  add({FPH_P3383, 0, 5, 0, 0, mis_vo_digi_override_point, 0, 0, SI_NONE, LB_NONE, VF_Line_control_point, EF_Line_put_control_point, IT_Choices_control_point, 0, 1, 1, Auth_points});
  add({FPH_P3386, 0, 7, 0, 0, mis_vo_digi_override_vdc, 0, 0, SI_Mis_vo_override_point_set, LB_NONE, VF_Line_override_output, EF_Line_put_value, 0, 1, 1, 0, Auth_points});
  add({FPH_P3385, 0, 4, 0, LIS_OFF_ON, mis_vo_digi_override_state, 0, 0, SI_Mis_vo_override_point_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_points});
  add(point_name_line(true));
  add({FPH_P2518, 0, 0, 0, 0, 0, 0, 0, SI_Ao_failsafe_lines_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_points});
  // The output's failsafe (its own point is the work list's first entry): the value in percent.
  add({FPH_Type, 0, 4, 0, 0, anlg_ao_predef_type, 0, 1, SI_Ao_failsafe_lines_on, LB_NONE, VF_Line_fetch_worklist_point, EF_Line_put_failsafe, 0, 1, 1, 1, Auth_points});
  add({FPH_Predefined_value, 0, 6, 0, 0, anlg_ao_predef_value, 0, 1, SI_Ao_predefined_value_on, LB_NONE, VF_Line_failsafe_value, EF_Line_put_failsafe, 0, 1, 1, 0, Auth_points});
  add_point_alarms(add, true);
};
constexpr auto misc_vo_lines = Scr_build_lines<decltype(misc_vo_rows)>();
extern const Menu_line* const Scr_lines_misc_vo = misc_vo_lines.data();
extern const uint16_t Scr_lines_misc_vo_count = uint16_t(std::size(misc_vo_lines));

// Misc sensor settings: the name and offset of the sensor's board point, how many alarms it has and
// each alarm's level, type (above or below; the list shows the type within the point kind and the
// type's put adds the kind's offset back), limit, delay and action (the alarm configuration list the
// tab's build hook fills holds the point's three alarms in order).
constexpr auto misc_sensor_rows = [](auto& add) {
  add(point_name_line(true));
  add({FPH_Offset, 0, 7, 0, 0, anlg_calibration, mis_si, 0, SI_NONE, LB_NONE, VF_Line_point_calibration, EF_Line_put_misc_point, 0, 0, 1, 0, Auth_points});
  add({FPH_Action, 0, 6, 0, 0, almn_anlg_sensor_fail_act, 0, 1, SI_List_point_fail_action_on, LB_NONE, VF_Line_fetch_work_list_args, EF_Line_put_listed_args_value, 0, 0, 1, 0, Auth_points});
  add_point_alarms(add, true);
};
constexpr auto misc_sensor_lines = Scr_build_lines<decltype(misc_sensor_rows)>();
extern const Menu_line* const Scr_lines_misc_sensor = misc_sensor_lines.data();
extern const uint16_t Scr_lines_misc_sensor_count = uint16_t(std::size(misc_sensor_lines));

// Misc on/off input settings: the input's board point as the sensor's (its name, address, type and
// operation; the operation is overridden on the point's own screen), its alarms with cycles for a
// count alarm instead of a limit.
constexpr auto misc_input_rows = [](auto& add) {
  add(point_name_line(false));
  add({FPH_Bd_Pt, 0, 8, 0, 0, dbsy_digi_oi_bdpt_num, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_NONE, 0, 0, 0, 0, Auth_points});
  add({FPH_Type, 0, 4, 0, LIS_ON_OFF_INPUT_TYPE, digi_value_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_Line_put_misc_point, 0, 0, 1, 0, Auth_points});
  add({FPH_P0022, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_override_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_misc_point, EF_NONE, 0, 0, 0, 0, Auth_points});
  add_point_alarms(add, false);
};
constexpr auto misc_input_lines = Scr_build_lines<decltype(misc_input_rows)>();
extern const Menu_line* const Scr_lines_misc_input = misc_input_lines.data();
extern const uint16_t Scr_lines_misc_input_count = uint16_t(std::size(misc_input_lines));


// Internet: the unit's Ethernet settings. Every line below "Use Internet" shows only while the
// internet is in use; DHCP, DNS and NTP each open their own lines.
constexpr auto internet_rows = [](auto& add) {
  add({FPH_Mac_Address, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_Line_mac_address, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P3341, 0, 4, 0, LIS_NO_YES, ethe_use_internet, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P3342, 0, 0, 0, 0, 0, 0, 0, SI_Eth_internet_set, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P3343, 0, 4, 0, LIS_NO_YES, ethe_using_dhcp, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P3344, 0, 4, 0, LIS_NO_YES, ethe_reset_on_dhcpfail, 0, 0, SI_Eth_dhcp_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3345, 0, 0, 0, 0, 0, 0, 0, SI_Eth_static_address_on, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3346, 0, 0, 0, 0, 0, 0, 0, SI_Eth_dhcp_backup_on, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3347, 0, 0, 0, 0, ethe_default_gateway, 0, 0, SI_Eth_gateway_lines_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3348, 0, 0, 0, 0, ethe_network_mask, 0, 0, SI_Eth_gateway_lines_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3349, 0, 4, 0, LIS_NO_YES, ethe_use_ext_internet, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P3350, 0, 0, 0, 0, ethe_internet_ip_addr, 0, 0, SI_Eth_ext_internet_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3351, 0, 6, 0, 0, ethe_internet_web_port, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_P3352, 0, 6, 0, 0, ethe_ftp_port, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_P3353, 0, 4, 0, LIS_NO_YES, ethe_using_dns, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  // A master unit names itself only when it uses its preferred host name.
  add({FPH_P3916, 0, 4, 0, LIS_NO_YES, ethe_preferred_hostname, 0, 0, SI_Eth_dns_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3356, 0, 0, 0, 0, ethe_master_name, 0, 0, SI_Eth_master_name_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3354, 0, 0, 0, 0, ethe_dns_serv_ip, 0, 0, SI_Eth_dns_servers_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3357, 0, 4, 0, LIS_NO_YES, ethe_ntp, 0, 0, SI_Eth_internet_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P3360, 0, 0, 0, 0, 0, 0, 0, SI_Eth_ntp_on, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  // The two time servers, given by name while DNS is used and the name is chosen, else by address.
  add({FPH_P2158, 0, 4, 0, LIS_NO_YES, ethe_ntp_server_by_name, 0, 0, SI_Eth_ntp_type_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 1, 0});
  for (uint16_t n = 1; n <= 2; ++n) {
    add({FPH_P2483, 0, 0, 0, 0, ethe_cfg_ntp_server_nm, n, n, SI_Eth_ntp_by_name_on, LB_Label_phrase_number, VF_Line_fetch_network_address, EF_Line_put_value, 0, 2, 1, 0, 0});
  }
  for (uint16_t n = 1; n <= 2; ++n) {
    add({FPH_P2485, 0, 0, 0, 0, ethe_cfg_ntp_server, n, n, SI_Eth_ntp_address_on, LB_Label_phrase_number, VF_Line_fetch_network_address, EF_Line_put_value, 0, 2, 1, 0, 0});
  }
  // The host network of several units: this unit's part in it and its peer's address.
  add({FPH_P3400, 0, 4, 0, LIS_NO_YES, ethe_enable_host_network, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P3407, 0, 6, 0, 0, syst_num_of_vqc74s, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3408, 0, 4, 0, LIS_NO_YES, ethe_master, 0, 0, SI_Eth_host_network_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3410, 0, 0, 0, 0, ethe_master_ip_addr, 0, 0, SI_Eth_peer_address_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3412, 0, 0, 0, 0, ethe_slave_ip_addr, 0, 0, SI_Eth_peer_address_on, LB_NONE, VF_Line_fetch_network_address, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3414, 0, 0, 0, 0, ethe_slave_name, 0, 0, SI_Eth_slave_name_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  // The network stack's own names while it uses DNS, and the peer address it keeps: a master keeps
  // its own, a slave its master's.
  add({FPH_P3355, 0, 0, 0, 0, ethe_domain_name_stack, 0, 0, SI_Eth_stack_dns_set, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3356, 0, 0, 0, 0, ethe_master_name_stack, 0, 0, SI_Eth_stack_dns_set, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3354, 0, 0, 0, 0, ethe_dns_serv_ip_stack, 0, 0, SI_Eth_dns_on, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3410, 0, 0, 0, 0, ethe_master_ipaddr_stack, 0, 0, SI_Eth_master_set, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3412, 0, 0, 0, 0, ethe_slave_ipaddr_stack, 0, 0, SI_Eth_master_clear, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 0});
};
constexpr auto internet_lines = Scr_build_lines<decltype(internet_rows)>();
extern const Menu_line* const Scr_lines_internet = internet_lines.data();
extern const uint16_t Scr_lines_internet_count = uint16_t(std::size(internet_lines));

// History setup: the commands of the history log (the enter function tells them apart by over) and
// the collection settings.
extern const Menu_line Scr_lines_history_setup[] = {
    // The automatic configuration offers the minute rates; behind the open back door every rate.
    {FPH_P3361, 0, 4, 0, LIS_HIST_AUTOCFG_RATE, 0, 0, 1, SI_Back_door_closed, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {FPH_P3361, 0, 4, 0, LIS_HIST_SAMPLE_RATE, 0, 0, 1, SI_Back_door_open, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {FPH_P3362, 0, 0, 0, 0, 0, 0, 2, SI_NONE, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, Auth_confirm},
    {FPH_P3363, 0, 0, 0, 0, 0, 0, 3, SI_NONE, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, Auth_confirm},
    {FPH_Start_History, 0, 0, 0, 0, 0, 0, 4, SI_Hist_start_line_on, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {FPH_Suspend_History, 0, 0, 0, 0, 0, 0, 5, SI_Hist_suspend_line_on, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, Auth_confirm},
    {FPH_Resume_History, 0, 0, 0, 0, 0, 0, 6, SI_Hist_resume_line_on, LB_NONE, VF_NONE, EF_Line_history_command, 0, 0, 1, 1, 0},
    {FPH_P3364, 0, 6, Unit_minutes, 0, hist_scc_scan_time, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {FPH_P3365, 0, 6, Unit_minutes, 0, hist_backup_interval, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    // The number of points the log holds, and the reset of its sampling statistics, which the next
    // sampling pass carries out (and clears the line).
    {FPH_P1471, 0, 6, 0, 0, hist_num_of_ldps, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 0, 0, 0, 0},
    {FPH_Reset_statistics, 0, 4, 0, LIS_NO_YES, hist_reset_stats, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
    {FPH_P2351, 0, 4, 0, LIS_NO_YES, hist_fake_si_collection, 0, 0, SI_Never_shown_demo_history, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0},
};
extern const uint16_t Scr_lines_history_setup_count = uint16_t(std::size(Scr_lines_history_setup));

// Energy meter settings: the meter the context chose; its kind decides which settings apply.
namespace {
// The device parameters (0-based) a networked meter's description holds its settings in.
constexpr uint16_t Meter_parm_system = 8, Meter_parm_demand = 9, Meter_parm_filter = 10, Meter_parm_ct_ratio = 11,
                   Meter_parm_vt_ratio = 12, Meter_parm_user = 13;
}  // namespace
constexpr auto energy_meter_rows = [](auto& add) {
  add({FPH_Utility_Meter, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Type, 0, 4, 0, LIS_POWER_METER_TYPE, emon_is_an_emon, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_P3421, 0, 6, 0, 0, emon_num_of_ct_sets, 0, 0, SI_Em_kind_is_1, LB_NONE, VF_Line_fetch_plus_one, EF_Line_put_ct_set_count, 0, 1, 1, 0, 0});
  add({FPH_P3422, 0, 6, 0, 0, emon_ct_current, 0, 0, SI_Em_kind_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_meter_setting, 0, 1, 1, 0, 0});
  add({FPH_Voltage, 0, 6, 0, 0, emon_voltage, 0, 0, SI_Em_kind_is_1, LB_NONE, VF_Line_fetch_value, EF_Line_put_meter_setting, 0, 1, 1, 0, 0});
  add({FPH_P3422, 0, 6, 0, 0, emon_wn_ct_current, 0, 0, SI_Em_kind_0_or_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3428, 0, 6, 0, 0, emon_watt_hours_per_pulse, 0, 0, SI_Em_kind_is_2, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3426, 0, 6, 0, 0, emon_zoz_scale_factor, 0, 0, SI_Em_kind_is_4, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3427, 0, 6, Unit_minutes, 0, emon_sample_window_time, 0, 0, SI_Em_kind_2_or_4, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3430, 0, 6, 0, 0, emon_wnp_comm_type, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3433, Scr_time_of_day, 9, 0, 0, emon_wnp_update_times, 0, 0, SI_Em_kind_3_comm_0, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_P3431, 0, 6, Unit_minutes, 0, emon_wnp_demand_period, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3432, 0, 6, 0, 0, emon_wnp_demand_subintervals, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3656, 0, 7, Unit_kwh, 0, emon_wnp_kwh_offset, 0, 0, SI_Em_kind_is_3, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  // A networked meter (kind 5): its node's name, the settings its description holds (device
  // parameters: the measuring system, the demand period, the filter span, the transformer ratios of
  // the meters that have them) and the value each of its users reads.
  add({FPH_Device, 0, 0, 0, 0, 0, 0, 0, SI_Em_kind_is_5, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Name, 0, 0, 0, 0, octl_name, emgn_addr, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_Number_of_users, 0, 6, 0, 0, emon_num_of_users, 0, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_P3644, 0, 5, 0, 0, emgn_addr, Meter_parm_system, 0, SI_Em_kind_is_5, LB_NONE, VF_Format_point_ref_line, EF_Line_put_device_parm, IT_Choices_device_list, 1, 1, 0, 0});
  add({FPH_P3431, 0, 6, Unit_minutes, 0, emgn_addr, Meter_parm_demand, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_parameter_scaled, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3645, 0, 6, 0, 0, emgn_addr, Meter_parm_filter, 0, SI_Em_kind_is_5, LB_NONE, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3646, 0, 6, 0, 0, emgn_addr, Meter_parm_ct_ratio, 0, SI_Em_ratio_lines_on, LB_NONE, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3891, 0, 6, 0, 0, emgn_addr, Meter_parm_vt_ratio, 0, SI_Em_ratio_lines_on, LB_NONE, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0});
  // The value each of its three users reads: device parameter Meter_parm_user + user - 1.
  for (uint16_t user = 1; user <= 3; ++user) {
    add({FPH_P3648, 0, 6, 0, 0, emgn_addr, uint16_t(Meter_parm_user + user - 1), user, SI_Em_kind_5_users_cover_row, LB_Label_phrase_number, VF_Line_meter_parameter, EF_NONE, 0, 1, 0, 0, 0});
  }
  add({FPH_P3436, 0, 4, 0, LIS_METER_UNITS_ABRV, emon_cnsm_units_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_P3208, 0, 6, 0, 0, emon_cnsm_units_per_pulse, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_History, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_P3437, 0, 4, 0, LIS_NO_YES, emon_hist_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_P1468, 0, 0, 0, 0, 0, 0, 0, SI_Dl_meter_choice_line_on, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  add({FPH_Demand_Limit, 0, 4, 0, LIS_NO_YES, dlim_use_emon, 0, 0, SI_Dl_meter_choice_line_on, LB_NONE, VF_Line_fetch_yes_no, EF_Line_put_demand_meter, 0, 0, 1, 1, 0});
  // The normal limit of each hour of the day (element hour + 1), labelled by the hour it starts.
  add({FPH_P2486, 0, 0, 0, 0, 0, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  for (uint16_t hour = 0; hour < 24; ++hour) {
    add({FPH_P2488, 0, 7, 9, 0, dlim_max_normal_load, uint16_t(hour + 1), hour, SI_Dl_uses_this_meter, LB_Label_phrase_number, VF_Line_fetch_scaled_at, EF_Line_put_value_at, 0, 2, 1, 0, 0});
  }
  add({FPH_Emergency_level, 0, 7, 9, 0, dlim_max_emergency_load, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P3427, 0, 4, 0, 0, dlim_window_size, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  // The shares of the limit above which a step is shed and below which it restarts, and the
  // number of steps in normal and in emergency operation.
  add({FPH_P0173, 0, 6, Unit_percent, 0, dlim_shed_over_pct, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P0174, 0, 6, Unit_percent, 0, dlim_restart_under_pct, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P0175, 0, 6, 0, 0, dlim_normal_num_of_steps, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_P0176, 0, 6, 0, 0, dlim_emergency_num_of_steps, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_Coupling_Switch, 0, 4, 0, LIS_NO_YES, dlim_coupling_switch_enable, 0, 0, SI_Dl_uses_this_meter, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_Stage, 0, 6, 0, 0, dlim_soft_start_step, 0, 1, SI_Dl_coupling_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_soft_start_step, 0, 2, 1, 0, 0});
};
constexpr auto energy_meter_lines = Scr_build_lines<decltype(energy_meter_rows)>();
extern const Menu_line* const Scr_lines_energy_meter = energy_meter_lines.data();
extern const uint16_t Scr_lines_energy_meter_count = uint16_t(std::size(energy_meter_lines));

// Alarm service: the test alarm (when and how it is sent), the clearing of the alarm log and of the
// alarm configuration, the suspension of alarm generation, the repeat delay of the alarm actions that
// repeat, the extended actions, the hand setting of the internal alarm relay, the suppression of
// repeated communication alarms and the override of each alarm relay. (The alarm logger's lines stand
// on the routing list beside the channels.)
constexpr auto alarm_service_rows = [](auto& add) {
  add({FPH_Test_Alarm, 0, 6, 0, 0, alms_test_alarm, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_Action, 0, 6, 0, 0, alms_test_alarm_action, 0, 0, SI_Alm_test_action_line_on, LB_NONE, VF_Line_test_alarm_action, EF_Line_put_test_alarm_action, 0, 1, 1, 0, 0});
  add({FPH_P3455, 0, 0, 0, 0, 0, 0, 0, SI_Alm_test_set, LB_NONE, VF_NONE, EF_Line_send_test_alarm, 0, 1, 1, 0, 0});
  add({FPH_P3456, 0, 6, 0, 0, acfg_test_select_rate, 0, 0, SI_Alm_test_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 1, 0});
  add({FPH_Days, 7, 11, 0, 0, acfg_test_sched_days, 0, 0, SI_Alm_test_by_schedule, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Time, Scr_time_of_day, 9, 0, 0, acfg_test_sched_time, 0, 0, SI_Alm_test_by_schedule, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Interval, 0, 6, 0, 0, acfg_test_time_count, 0, 0, SI_Alm_test_by_interval, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Units, 0, 4, 0, LIS_SEC_MIN_HOUR, acfg_test_time_unit, 0, 0, SI_Alm_test_by_interval, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  // The time to the next automatic test alarm; an empty label while none is due.
  add({0, 0, 0, 0, 0, acfg_test_timer, 0, 0, SI_NONE, LB_Label_next_test_alarm, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P2326, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_clear_alarm_log, 0, 0, 1, 0, Auth_confirm});
  add({FPH_P2327, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_delete_alarm_config, 0, 0, 1, 0, Auth_confirm});
  add({FPH_Suspend_Alarms, 0, 4, 0, LIS_NO_YES, acfg_suspend, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  add({FPH_Duration, 0, 6, 0, 0, acfg_suspend_time_count, 0, 0, SI_Alm_suspend_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  add({FPH_Units, 0, 4, 0, LIS_SEC_MIN_HOUR, acfg_suspend_time_unit, 0, 0, SI_Alm_suspend_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  // The suspension time left; an empty label while alarms are not suspended.
  add({0, 0, 0, 0, 0, acfg_suspend_timer, 0, 0, SI_NONE, LB_Label_suspended, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_P3458, 0, 6, 0, 0, acfg_action_repeat_dly, 0, 0, SI_Alm_some_stop_3_or_4, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // Alarm actions 9 to 15: only the service door lets them be switched on or off.
  add({FPH_P1460, 0, 4, 0, LIS_NO_YES, acfg_use_s5_extra_action, 0, 0, SI_Back_door_open, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // The controller's own alarm relay: driven by the alarms, or held on or off by hand.
  add({FPH_P3258, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, acfg_internal_relay_manual, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // A node communication alarm raised again while its first entry is still in the log sends nothing.
  add({FPH_P3268, 0, 4, 0, LIS_NO_YES, acfg_disallow_multi_occur, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // The alarm relays in use, each named by its usage: its operation, and its override written to the
  // relay output the slot designates.
  for (uint16_t i = 1; i <= 5; ++i) {
    add({0, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_override_status, glob_alarm_relay, i, SI_Alarm_relay_set_at_row, LB_Label_action_use, VF_Line_relay_operation_at, EF_Line_put_alarm_relay_override, 0, 0, 1, 1, 0});
  }
};
constexpr auto alarm_service_lines = Scr_build_lines<decltype(alarm_service_rows)>();
extern const Menu_line* const Scr_lines_alarm_service = alarm_service_lines.data();
extern const uint16_t Scr_lines_alarm_service_count = uint16_t(std::size(alarm_service_lines));
