// The function tables of the configuration screens: each code of a kind bound to its function, the
// special-list registry (each special type bound to its builder and argument), the formatters of
// computed enumerations and the rights masks of the access level rows.
#include <cstring>
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

// Functions of the other screen files bound below.
uint8_t Back_door_open(Line_record* line);
uint8_t Back_door_closed(Line_record* line);
uint8_t Never_shown(Line_record* line);
uint8_t Always_shown(Line_record* line);
uint8_t Holiday_configured_at_row(Line_record* line);
uint8_t Dst_enabled(Line_record* line);
uint8_t Weather_time_positive(Line_record* line);
uint8_t Gsp_usage_4_or_5(Line_record* line);
uint8_t Gsp_usage_other(Line_record* line);
uint8_t Gsp_sched_count_line_on(Line_record* line);
uint8_t Gsp_defrost_count_line_on(Line_record* line);
uint8_t Gsp_scheds_cover_row(Line_record* line);
uint8_t Gsp_not_digital(Line_record* line);
uint8_t Gsp_defrost_times_cover_row(Line_record* line);
uint8_t Gsp_digital_delays_on(Line_record* line);
uint8_t Gsp_sched_times_cover_row(Line_record* line);
uint8_t Gsp_stagger_interval_on(Line_record* line);
uint8_t Gsp_control_set(Line_record* line);
uint8_t Gsp_calculate_line_on(Line_record* line);
uint8_t Alm_action_use_line_on(Line_record* line);
uint8_t Alm_action_duration_on(Line_record* line);
uint8_t Alm_send_cleared_line_on(Line_record* line);
uint8_t Ct_fixture_name_user_defined(Line_record* line);
uint8_t Ct_sensor_choice_on(Line_record* line);
uint8_t Ct_temp_cntl_set(Line_record* line);
uint8_t Ct_fixture_type_none(Line_record* line);
uint8_t Ct_door_shutdown_on(Line_record* line);
uint8_t Rf16_valve_type_is_2(Line_record* line);
uint8_t Rf16_valve_type_is_1(Line_record* line);
uint8_t Rf16_valve_type_is_0(Line_record* line);
uint8_t Rf16_type_is_1(Line_record* line);
uint8_t Rf16_method_2_valve_1(Line_record* line);
uint8_t Rf16_method_1_or_valve_0(Line_record* line);
uint8_t Ct_target_line_on(Line_record* line);
uint8_t Ct_range_line_on(Line_record* line);
uint8_t Ct_circuit_relay_line_on(Line_record* line);
uint8_t Ct_defr_type_set(Line_record* line);
uint8_t Ct_term_temp_line_on(Line_record* line);
uint8_t Ct_term_relay_each_on(Line_record* line);
uint8_t Ct_term_input_each_on(Line_record* line);
uint8_t Ct_term_method_line_on(Line_record* line);
uint8_t Ct_auto_sched_line_on(Line_record* line);
uint8_t Ct_defr_stats_on(Line_record* line);
uint8_t Ct_min_defr_time_on(Line_record* line);
uint8_t Ct_temp_cntl_is_2(Line_record* line);
uint8_t Ct_eepr_defrost_on(Line_record* line);
uint8_t Ct_antisweat_on(Line_record* line);
uint8_t Ct_antisweat_analog_on(Line_record* line);
uint8_t Ct_antisweat_digital_on(Line_record* line);
uint8_t Ct_fan_control_line_on(Line_record* line);
uint8_t Ct_fan_defr_on(Line_record* line);
uint8_t Ct_fans_on_in_defr(Line_record* line);
uint8_t Ct_fan_stop_temp_on(Line_record* line);
uint8_t Ct_fans_off_in_defr(Line_record* line);
uint8_t Ct_fan_delay_line_on(Line_record* line);
uint8_t Ct_fan_delay_cntl_on(Line_record* line);
uint8_t Ct_fan_delay_time_on(Line_record* line);
uint8_t Ct_fan_start_temp_on(Line_record* line);
uint8_t Ct_defrosts_per_day_cover_row(Line_record* line);
uint8_t Ct_defr_skip_enable_set(Line_record* line);
uint8_t Ct_defr_skip_override_set(Line_record* line);
uint8_t Ct_dual_temp_set(Line_record* line);
uint8_t Ct_shut_scheds_cover_row(Line_record* line);
uint8_t Sg_float_on_circuit_temp(Line_record* line);
uint8_t Ct_mlc_target_on(Line_record* line);
uint8_t Ct_mlc_sensor_choice_on(Line_record* line);
uint8_t Leak_zone_type_is_1(Line_record* line);
uint8_t Ct_leak_line_on(Line_record* line);
uint8_t Leak_none_configured(Line_record* line);
uint8_t Ct_leak_shutdown_on(Line_record* line);
uint8_t Ct_leak_horn_on(Line_record* line);
uint8_t Ct_leak_strobe_on(Line_record* line);
uint8_t Ct_has_sensors(Line_record* line);
uint8_t Ct_term_on_temp(Line_record* line);
uint8_t Ct_term_on_digital(Line_record* line);
uint8_t Ct_term_on_hot_gas_return(Line_record* line);
uint8_t Ct_term_temp_or_return(Line_record* line);
uint8_t Ct_shutdown_input_assigned(Line_record* line);
uint8_t Ct_defr_type_is_1(Line_record* line);
uint8_t Ct_door_monitor_set(Line_record* line);
uint8_t Ct_runtime_stats_on(Line_record* line);
uint8_t Ct_eepr_stats_on(Line_record* line);
uint8_t Refr_racks_cover_row(Line_record* line);
uint8_t Ct_dewpoint_from_humidity(Line_record* line);
uint8_t Ct_dewpoint_from_sensor(Line_record* line);
uint8_t Sg_drives_cover_row(Line_record* line);
void Label_phrase_number(Line_record* line);
void Label_open_day(Line_record* line);
void Label_close_day(Line_record* line);
void Label_language_slot(Line_record* line);
void Line_fetch_network_address(Line_record* line);
void Line_fetch_language(Line_record* line);
void Line_count_holidays(Line_record* line);
void Line_current_date_time(Line_record* line);
void Format_alarm_route_usage(Line_record* line);
void Line_put_none(Line_record* line);
void Line_put_remove_user(Line_record* line);
void Line_put_schedules_all(Line_record* line);
void Line_put_password(Line_record* line);
int Build_schedule_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_demand_limit_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_leak_type_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Level_choices(Line_record* line, Phrase_list_item* item);
int Build_alarm_log_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_alarm_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_alarm_info_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_auth_level_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_user_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_hvac_settings_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);

namespace {
template <class Fn>
struct Bound {
  unsigned code;
  const char* name;
  Fn fn;
};

// Each table lists its codes in order from 0 (checked at compile time).
constexpr Bound<Scr_show_fn> show_fns[] = {
    {SI_NONE, "", nullptr},
    {SI_Back_door_open, "Back_door_open", Back_door_open},
    {SI_Back_door_closed, "Back_door_closed", Back_door_closed},
    {SI_Never_shown, "Never_shown", Never_shown},
    {SI_Never_shown_host_network, "Never_shown_host_network", Never_shown},
    {SI_Never_shown_demo_history, "Never_shown_demo_history", Never_shown},
    {SI_Never_shown_broadcast, "Never_shown_broadcast", Never_shown},
    {SI_Always_shown, "Always_shown", Always_shown},
    {SI_Holiday_configured_at_row, "Holiday_configured_at_row", Holiday_configured_at_row},
    {SI_Dst_enabled, "Dst_enabled", Dst_enabled},
    {SI_Weather_time_positive, "Weather_time_positive", Weather_time_positive},
    {SI_Gsp_usage_4_or_5, "Gsp_usage_4_or_5", Gsp_usage_4_or_5},
    {SI_Gsp_usage_other, "Gsp_usage_other", Gsp_usage_other},
    {SI_Gsp_sched_count_line_on, "Gsp_sched_count_line_on", Gsp_sched_count_line_on},
    {SI_Gsp_defrost_count_line_on, "Gsp_defrost_count_line_on", Gsp_defrost_count_line_on},
    {SI_Gsp_scheds_cover_row, "Gsp_scheds_cover_row", Gsp_scheds_cover_row},
    {SI_Gsp_not_digital, "Gsp_not_digital", Gsp_not_digital},
    {SI_Gsp_defrost_times_cover_row, "Gsp_defrost_times_cover_row", Gsp_defrost_times_cover_row},
    {SI_Gsp_digital_delays_on, "Gsp_digital_delays_on", Gsp_digital_delays_on},
    {SI_Gsp_sched_times_cover_row, "Gsp_sched_times_cover_row", Gsp_sched_times_cover_row},
    {SI_Gsp_stagger_interval_on, "Gsp_stagger_interval_on", Gsp_stagger_interval_on},
    {SI_Gsp_control_set, "Gsp_control_set", Gsp_control_set},
    {SI_Gsp_calculate_line_on, "Gsp_calculate_line_on", Gsp_calculate_line_on},
    {SI_Alm_action_use_line_on, "Alm_action_use_line_on", Alm_action_use_line_on},
    {SI_Alm_action_duration_on, "Alm_action_duration_on", Alm_action_duration_on},
    {SI_Alm_send_cleared_line_on, "Alm_send_cleared_line_on", Alm_send_cleared_line_on},
    {SI_Ct_fixture_name_user_defined, "Ct_fixture_name_user_defined", Ct_fixture_name_user_defined},
    {SI_Ct_sensor_choice_on, "Ct_sensor_choice_on", Ct_sensor_choice_on},
    {SI_Ct_temp_cntl_set, "Ct_temp_cntl_set", Ct_temp_cntl_set},
    {SI_Ct_fixture_type_none, "Ct_fixture_type_none", Ct_fixture_type_none},
    {SI_Ct_door_shutdown_on, "Ct_door_shutdown_on", Ct_door_shutdown_on},
    {SI_Rf16_valve_type_is_2, "Rf16_valve_type_is_2", Rf16_valve_type_is_2},
    {SI_Rf16_valve_type_is_1, "Rf16_valve_type_is_1", Rf16_valve_type_is_1},
    {SI_Rf16_valve_type_is_0, "Rf16_valve_type_is_0", Rf16_valve_type_is_0},
    {SI_Rf16_type_is_1, "Rf16_type_is_1", Rf16_type_is_1},
    {SI_Rf16_method_2_valve_1, "Rf16_method_2_valve_1", Rf16_method_2_valve_1},
    {SI_Rf16_method_1_or_valve_0, "Rf16_method_1_or_valve_0", Rf16_method_1_or_valve_0},
    {SI_Ct_target_line_on, "Ct_target_line_on", Ct_target_line_on},
    {SI_Ct_range_line_on, "Ct_range_line_on", Ct_range_line_on},
    {SI_Ct_circuit_relay_line_on, "Ct_circuit_relay_line_on", Ct_circuit_relay_line_on},
    {SI_Ct_defr_type_set, "Ct_defr_type_set", Ct_defr_type_set},
    {SI_Ct_term_temp_line_on, "Ct_term_temp_line_on", Ct_term_temp_line_on},
    {SI_Ct_term_relay_each_on, "Ct_term_relay_each_on", Ct_term_relay_each_on},
    {SI_Ct_term_input_each_on, "Ct_term_input_each_on", Ct_term_input_each_on},
    {SI_Ct_term_method_line_on, "Ct_term_method_line_on", Ct_term_method_line_on},
    {SI_Ct_auto_sched_line_on, "Ct_auto_sched_line_on", Ct_auto_sched_line_on},
    {SI_Ct_defr_stats_on, "Ct_defr_stats_on", Ct_defr_stats_on},
    {SI_Ct_min_defr_time_on, "Ct_min_defr_time_on", Ct_min_defr_time_on},
    {SI_Ct_temp_cntl_is_2, "Ct_temp_cntl_is_2", Ct_temp_cntl_is_2},
    {SI_Ct_eepr_defrost_on, "Ct_eepr_defrost_on", Ct_eepr_defrost_on},
    {SI_Ct_antisweat_on, "Ct_antisweat_on", Ct_antisweat_on},
    {SI_Ct_antisweat_analog_on, "Ct_antisweat_analog_on", Ct_antisweat_analog_on},
    {SI_Ct_antisweat_digital_on, "Ct_antisweat_digital_on", Ct_antisweat_digital_on},
    {SI_Ct_fan_control_line_on, "Ct_fan_control_line_on", Ct_fan_control_line_on},
    {SI_Ct_fan_defr_on, "Ct_fan_defr_on", Ct_fan_defr_on},
    {SI_Ct_fans_on_in_defr, "Ct_fans_on_in_defr", Ct_fans_on_in_defr},
    {SI_Ct_fan_stop_temp_on, "Ct_fan_stop_temp_on", Ct_fan_stop_temp_on},
    {SI_Ct_fans_off_in_defr, "Ct_fans_off_in_defr", Ct_fans_off_in_defr},
    {SI_Ct_fan_delay_line_on, "Ct_fan_delay_line_on", Ct_fan_delay_line_on},
    {SI_Ct_fan_delay_cntl_on, "Ct_fan_delay_cntl_on", Ct_fan_delay_cntl_on},
    {SI_Ct_fan_delay_time_on, "Ct_fan_delay_time_on", Ct_fan_delay_time_on},
    {SI_Ct_fan_start_temp_on, "Ct_fan_start_temp_on", Ct_fan_start_temp_on},
    {SI_Ct_defrosts_per_day_cover_row, "Ct_defrosts_per_day_cover_row", Ct_defrosts_per_day_cover_row},
    {SI_Ct_defr_skip_enable_set, "Ct_defr_skip_enable_set", Ct_defr_skip_enable_set},
    {SI_Ct_defr_skip_override_set, "Ct_defr_skip_override_set", Ct_defr_skip_override_set},
    {SI_Ct_dual_temp_set, "Ct_dual_temp_set", Ct_dual_temp_set},
    {SI_Ct_shut_scheds_cover_row, "Ct_shut_scheds_cover_row", Ct_shut_scheds_cover_row},
    {SI_Sg_float_on_circuit_temp, "Sg_float_on_circuit_temp", Sg_float_on_circuit_temp},
    {SI_Ct_mlc_target_on, "Ct_mlc_target_on", Ct_mlc_target_on},
    {SI_Ct_mlc_sensor_choice_on, "Ct_mlc_sensor_choice_on", Ct_mlc_sensor_choice_on},
    {SI_Leak_zone_type_is_1, "Leak_zone_type_is_1", Leak_zone_type_is_1},
    {SI_Ct_leak_line_on, "Ct_leak_line_on", Ct_leak_line_on},
    {SI_Leak_none_configured, "Leak_none_configured", Leak_none_configured},
    {SI_Ct_leak_shutdown_on, "Ct_leak_shutdown_on", Ct_leak_shutdown_on},
    {SI_Ct_leak_horn_on, "Ct_leak_horn_on", Ct_leak_horn_on},
    {SI_Ct_leak_strobe_on, "Ct_leak_strobe_on", Ct_leak_strobe_on},
    {SI_Ct_has_sensors, "Ct_has_sensors", Ct_has_sensors},
    {SI_Ct_term_on_temp, "Ct_term_on_temp", Ct_term_on_temp},
    {SI_Ct_term_on_digital, "Ct_term_on_digital", Ct_term_on_digital},
    {SI_Ct_term_on_hot_gas_return, "Ct_term_on_hot_gas_return", Ct_term_on_hot_gas_return},
    {SI_Ct_term_temp_or_return, "Ct_term_temp_or_return", Ct_term_temp_or_return},
    {SI_Ct_shutdown_input_assigned, "Ct_shutdown_input_assigned", Ct_shutdown_input_assigned},
    {SI_Ct_defr_type_is_1, "Ct_defr_type_is_1", Ct_defr_type_is_1},
    {SI_Ct_door_monitor_set, "Ct_door_monitor_set", Ct_door_monitor_set},
    {SI_Ct_runtime_stats_on, "Ct_runtime_stats_on", Ct_runtime_stats_on},
    {SI_Ct_eepr_stats_on, "Ct_eepr_stats_on", Ct_eepr_stats_on},
    {SI_Refr_racks_cover_row, "Refr_racks_cover_row", Refr_racks_cover_row},
    {SI_Ct_dewpoint_from_humidity, "Ct_dewpoint_from_humidity", Ct_dewpoint_from_humidity},
    {SI_Ct_dewpoint_from_sensor, "Ct_dewpoint_from_sensor", Ct_dewpoint_from_sensor},
    {SI_Sg_drives_cover_row, "Sg_drives_cover_row", Sg_drives_cover_row},
    // Named by catalogue rows; bound as their tests are built.
    {SI_Hist_start_line_on, "Hist_start_line_on", nullptr},
    {SI_Hist_suspend_line_on, "Hist_suspend_line_on", nullptr},
    {SI_Hist_resume_line_on, "Hist_resume_line_on", nullptr},
    {SI_Eth_internet_set, "Eth_internet_set", nullptr},
    {SI_Eth_dhcp_on, "Eth_dhcp_on", nullptr},
    {SI_Eth_static_address_on, "Eth_static_address_on", nullptr},
    {SI_Eth_dhcp_backup_on, "Eth_dhcp_backup_on", nullptr},
    {SI_Eth_gateway_lines_on, "Eth_gateway_lines_on", nullptr},
    {SI_Eth_ext_internet_on, "Eth_ext_internet_on", nullptr},
    {SI_Eth_dns_on, "Eth_dns_on", nullptr},
    {SI_Eth_dns_servers_on, "Eth_dns_servers_on", nullptr},
    {SI_Eth_master_name_on, "Eth_master_name_on", nullptr},
    {SI_Eth_ntp_on, "Eth_ntp_on", nullptr},
    {SI_Eth_ntp_address_on, "Eth_ntp_address_on", nullptr},
    {SI_Mis_relays_present, "Mis_relays_present", nullptr},
    {SI_Mis_sensors_present, "Mis_sensors_present", nullptr},
    {SI_Mis_outputs_present, "Mis_outputs_present", nullptr},
    {SI_Mis_inputs_present, "Mis_inputs_present", nullptr},
    {SI_Mis_vo_override_point_set, "Mis_vo_override_point_set", nullptr},
    {SI_Fn_lockout_line_on, "Fn_lockout_line_on", nullptr},
    {SI_Hv_zone_sensors_several, "Hv_zone_sensors_several", nullptr},
    {SI_Ht_aux_count_line_on, "Ht_aux_count_line_on", nullptr},
    {SI_Cl_proof_line_on, "Cl_proof_line_on", nullptr},
    {SI_Ht_aux_proof_line_on, "Ht_aux_proof_line_on", nullptr},
    {SI_Leak_alarm_relay_set, "Leak_alarm_relay_set", nullptr},
    {SI_Comm_modem_line_on, "Comm_modem_line_on", nullptr},
    {SI_Eth_host_network_on, "Eth_host_network_on", nullptr},
    {SI_Eth_peer_address_on, "Eth_peer_address_on", nullptr},
    {SI_Eth_slave_name_on, "Eth_slave_name_on", nullptr},
    {SI_Lz_name_user_defined, "Lz_name_user_defined", nullptr},
    {SI_Lz_photo_type_set, "Lz_photo_type_set", nullptr},
    {SI_Lz_zone_type_is_1, "Lz_zone_type_is_1", nullptr},
    {SI_Lz_control_points_count_on, "Lz_control_points_count_on", nullptr},
    {SI_Lz_relays_present, "Lz_relays_present", nullptr},
    {SI_Lz_override_switch_set, "Lz_override_switch_set", nullptr},
    {SI_Lz_photo_lines_on, "Lz_photo_lines_on", nullptr},
    {SI_Lz_shutdown_input_set, "Lz_shutdown_input_set", nullptr},
    {SI_Lz_timed_shutdown_on, "Lz_timed_shutdown_on", nullptr},
    {SI_Em_kind_is_1, "Em_kind_is_1", nullptr},
    {SI_Em_kind_is_2, "Em_kind_is_2", nullptr},
    {SI_Em_kind_is_3, "Em_kind_is_3", nullptr},
    {SI_Em_kind_is_4, "Em_kind_is_4", nullptr},
    {SI_Em_kind_2_or_4, "Em_kind_2_or_4", nullptr},
    {SI_Em_kind_0_or_3, "Em_kind_0_or_3", nullptr},
    {SI_Em_kind_3_comm_0, "Em_kind_3_comm_0", nullptr},
    {SI_Em_meters_present, "Em_meters_present", nullptr},
    {SI_Rk_single_stage_racks_cover_row, "Rk_single_stage_racks_cover_row", nullptr},
    {SI_Rk_type_0_racks_cover_row, "Rk_type_0_racks_cover_row", nullptr},
    {SI_Alm_test_action_line_on, "Alm_test_action_line_on", nullptr},
    {SI_Alm_test_set, "Alm_test_set", nullptr},
    {SI_Alm_test_by_schedule, "Alm_test_by_schedule", nullptr},
    {SI_Alm_test_by_interval, "Alm_test_by_interval", nullptr},
    {SI_Alm_suspend_set, "Alm_suspend_set", nullptr},
    {SI_Alm_some_stop_3_or_4, "Alm_some_stop_3_or_4", nullptr},
    {SI_Sg_float_on_set, "Sg_float_on_set", nullptr},
    {SI_Sg_suction_temp_monitored, "Sg_suction_temp_monitored", nullptr},
    {SI_Sg_neutral_zone_line_on, "Sg_neutral_zone_line_on", nullptr},
    {SI_Sg_night_setback_set, "Sg_night_setback_set", nullptr},
    {SI_Sg_digital_setback_on, "Sg_digital_setback_on", nullptr},
    {SI_Cp_rotation_allowed, "Cp_rotation_allowed", nullptr},
    {SI_Cp_oil_monitor_set, "Cp_oil_monitor_set", nullptr},
    {SI_Cp_oil_lockout_line_on, "Cp_oil_lockout_line_on", nullptr},
    {SI_Cp_disch_psi_cutout_on, "Cp_disch_psi_cutout_on", nullptr},
    {SI_Hr_control_set, "Hr_control_set", nullptr},
    {SI_Hr_flush_set, "Hr_flush_set", nullptr},
    {SI_Hr_low_head_line_on, "Hr_low_head_line_on", nullptr},
    {SI_Hr_high_head_line_on, "Hr_high_head_line_on", nullptr},
    {SI_Hr_min_off_line_on, "Hr_min_off_line_on", nullptr},
    {SI_Cd_fan_lines_on, "Cd_fan_lines_on", nullptr},
    {SI_Cd_style_air_cooled, "Cd_style_air_cooled", nullptr},
    {SI_Cd_style_evaporative, "Cd_style_evaporative", nullptr},
};
constexpr Bound<Scr_line_fn> label_fns[] = {
    {LB_NONE, "", nullptr},
    {LB_Label_phrase_number, "Label_phrase_number", Label_phrase_number},
    {LB_Label_open_day, "Label_open_day", Label_open_day},
    {LB_Label_close_day, "Label_close_day", Label_close_day},
    {LB_Label_language_slot, "Label_language_slot", Label_language_slot},
};
constexpr Bound<Scr_line_fn> value_fns[] = {
    {VF_NONE, "", nullptr},
    {VF_Line_fetch_value, "Line_fetch_value", Line_fetch_value},
    {VF_Line_fetch_value_at, "Line_fetch_value_at", Line_fetch_value_at},
    {VF_Line_fetch_array_field, "Line_fetch_array_field", Line_fetch_array_field},
    {VF_Line_fetch_scaled, "Line_fetch_scaled", Line_fetch_scaled},
    {VF_Line_fetch_scaled_at, "Line_fetch_scaled_at", Line_fetch_scaled_at},
    {VF_Line_fetch_max_width, "Line_fetch_max_width", Line_fetch_max_width},
    {VF_Line_fetch_first_index, "Line_fetch_first_index", Line_fetch_first_index},
    {VF_Line_fetch_scaled_first_index, "Line_fetch_scaled_first_index", Line_fetch_scaled_first_index},
    {VF_Line_fetch_point_list_entry, "Line_fetch_point_list_entry", Line_fetch_point_list_entry},
    {VF_Line_fetch_worklist_point, "Line_fetch_worklist_point", Line_fetch_worklist_point},
    {VF_Line_fetch_work_list_index, "Line_fetch_work_list_index", Line_fetch_work_list_index},
    {VF_Line_fetch_work_list_args, "Line_fetch_work_list_args", Line_fetch_work_list_args},
    {VF_Line_fetch_context_point, "Line_fetch_context_point", Line_fetch_context_point},
    {VF_Line_fetch_context_point_index, "Line_fetch_context_point_index", Line_fetch_context_point_index},
    {VF_Line_fetch_rounded, "Line_fetch_rounded", Line_fetch_rounded},
    {VF_Line_fetch_network_address, "Line_fetch_network_address", Line_fetch_network_address},
    {VF_Line_fetch_language, "Line_fetch_language", Line_fetch_language},
    {VF_Line_count_holidays, "Line_count_holidays", Line_count_holidays},
    {VF_Line_current_date_time, "Line_current_date_time", Line_current_date_time},
    {VF_Format_alarm_route_usage, "Format_alarm_route_usage", Format_alarm_route_usage},
};
constexpr Bound<Scr_line_fn> enter_fns[] = {
    {EF_NONE, "", nullptr},
    {EF_Line_put_value, "Line_put_value", Line_put_value},
    {EF_Line_put_value_at, "Line_put_value_at", Line_put_value_at},
    {EF_Line_put_context_value, "Line_put_context_value", Line_put_context_value},
    {EF_Line_put_leak_monitor, "Line_put_leak_monitor", Line_put_leak_monitor},
    {EF_Line_put_leak_zone, "Line_put_leak_zone", Line_put_leak_zone},
    {EF_Line_put_language, "Line_put_language", Line_put_language},
    {EF_Line_put_holiday_count, "Line_put_holiday_count", Line_put_holiday_count},
    {EF_Line_put_rack_count, "Line_put_rack_count", Line_put_rack_count},
    {EF_Line_put_circuit_count, "Line_put_circuit_count", Line_put_circuit_count},
    {EF_Line_put_none, "Line_put_none", Line_put_none},
    {EF_Line_put_remove_user, "Line_put_remove_user", Line_put_remove_user},
    {EF_Line_put_schedules_all, "Line_put_schedules_all", Line_put_schedules_all},
    {EF_Line_put_password, "Line_put_password", Line_put_password},
    // Named by catalogue rows; bound as their screens are built.
    {EF_Line_history_command, "Line_history_command", nullptr},
    {EF_Line_clear_database, "Line_clear_database", nullptr},
    {EF_Line_send_test_alarm, "Line_send_test_alarm", nullptr},
};
constexpr Bound<Scr_choice_fn> choice_fns[] = {
    {IT_NONE, "", nullptr},
    {IT_Level_choices, "Level_choices", Level_choices},
};
constexpr Bound<Scr_hook_fn> hook_fns[] = {
    {HK_NONE, "", nullptr},
};

template <class Fn, size_t N>
constexpr bool in_order(const Bound<Fn> (&rows)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (rows[i].code != i) return false;
  return true;
}
static_assert(in_order(show_fns) && std::size(show_fns) == SI_COUNT, "one show-if row per code, in code order");
static_assert(in_order(label_fns) && std::size(label_fns) == LB_COUNT, "one label row per code, in code order");
static_assert(in_order(value_fns) && std::size(value_fns) == VF_COUNT, "one value row per code, in code order");
static_assert(in_order(enter_fns) && std::size(enter_fns) == EF_COUNT, "one enter row per code, in code order");
static_assert(in_order(choice_fns) && std::size(choice_fns) == IT_COUNT, "one choice row per code, in code order");
static_assert(in_order(hook_fns) && std::size(hook_fns) == HK_COUNT, "one hook row per code, in code order");

template <class Fn, size_t N>
Fn lookup(const Bound<Fn> (&rows)[N], unsigned code) {
  return code < N ? rows[code].fn : nullptr;
}
template <class Fn, size_t N>
const char* name_of(const Bound<Fn> (&rows)[N], unsigned code) {
  return code < N ? rows[code].name : "";
}

// ---- Special-list registry ---------------------------------------------------------------------------
// One row for each special type: the builder's name, the builder (null: not built yet, the list shows
// the "no data" line) and its argument (a parameter that lists the networked nodes of a kind, a
// point name parameter, or 0). A builder that serves several types tells them apart by the table's
// type (the import lists: 544..548 sensors, 550..553 on/off inputs; the device parameter lists:
// 517..520 status, 554..557 settings). Types 510, 511, 512, 538, 540, 542, 549 and any type not listed
// have no builder.
struct Special_row {
  uint16_t type;
  const char* name;
  Scr_special_fn builder;
  int32_t arg;
};
constexpr Special_row special_rows[] = {
    {500, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {501, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {502, "Build_object_alarm_list", nullptr, 0},
    {503, "Build_alarm_select_list", nullptr, 0},
    {504, "Build_alarm_info_list", Build_alarm_info_list, 0},
    {505, "Build_device_alarm_list", nullptr, 0},
    {506, "Build_device_alarm_select_list", nullptr, 0},
    {507, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {508, "Build_alarm_status_list", Build_alarm_status_list, 0},
    {509, "Build_audit_trail_list", nullptr, 0},
    {513, "Build_schedule_list", Build_schedule_list, 0},
    {514, "Build_controller_select_list", nullptr, 0},
    {515, "Build_auth_level_list", Build_auth_level_list, 0},
    {516, "Build_user_list", Build_user_list, 0},
    {517, "Build_device_parm_list", nullptr, rfgn_pack},
    {518, "Build_device_parm_list", nullptr, rfgn_addr},
    {519, "Build_device_parm_list", nullptr, rfgn_drive},
    {520, "Build_device_parm_list", nullptr, hvgn_addr},
    {521, "Build_misc_relay_status_list", nullptr, 0},
    {522, "Build_misc_input_status_list", nullptr, 0},
    {523, "Build_misc_sensor_status_list", nullptr, 0},
    {524, "Build_misc_vo_status_list", nullptr, 0},
    {525, "Build_rail_status_list", nullptr, 0},
    {526, "Build_leak_status_list", nullptr, 0},
    {527, "Build_config_status_list", nullptr, 0},
    {528, "Build_upload_list", nullptr, 0},
    {529, "Build_download_list", nullptr, 0},
    {530, "Build_all_nodes_list", nullptr, 0},
    {531, "Build_duplicate_nodes_list", nullptr, 0},
    {532, "Build_controller_scan_list", nullptr, 0},
    {533, "Build_io_module_list", nullptr, 0},
    {534, "Build_io_board_scan_list", nullptr, 0},
    {535, "Build_other_nodes_scan_list", nullptr, 0},
    {536, "Build_copy_list", nullptr, rfgn_drive},
    {537, "Build_copy_list", nullptr, rfgn_pack},
    {539, "Build_copy_list", nullptr, rfgn_addr},
    {541, "Build_copy_list", nullptr, hvgn_addr},
    {543, "Build_copy_list", nullptr, emgn_addr},
    {544, "Build_import_points_list", nullptr, emgn_addr},
    {545, "Build_import_points_list", nullptr, rfgn_drive},
    {546, "Build_import_points_list", nullptr, rfgn_pack},
    {547, "Build_import_points_list", nullptr, rfgn_addr},
    {548, "Build_import_points_list", nullptr, hvgn_addr},
    {550, "Build_import_points_list", nullptr, rfgn_drive},
    {551, "Build_import_points_list", nullptr, rfgn_pack},
    {552, "Build_import_points_list", nullptr, rfgn_addr},
    {553, "Build_import_points_list", nullptr, hvgn_addr},
    {554, "Build_device_parm_list", nullptr, rfgn_drive},
    {555, "Build_device_parm_list", nullptr, rfgn_pack},
    {556, "Build_device_parm_list", nullptr, rfgn_addr},
    {557, "Build_device_parm_list", nullptr, hvgn_addr},
    {558, "Build_demand_limit_list", Build_demand_limit_list, 0},
    {559, "Build_relay_address_list", nullptr, 0},
    {560, "Build_sensor_address_list", nullptr, 0},
    {561, "Build_input_address_list", nullptr, 0},
    {562, "Build_vo_address_list", nullptr, 0},
    {563, "Build_controller_address_list", nullptr, 0},
    {564, "Build_breaker_list", nullptr, 0},
    {565, "Build_conversion_list", nullptr, 0},
    {566, "Build_history_points_list", nullptr, digi_name},
    {567, "Build_history_points_list", nullptr, anlg_name},
    {568, "Build_history_points_list", nullptr, anlg_name},
    {569, "Build_history_points_list", nullptr, digi_name},
    {570, "Build_history_device_list", nullptr, 0},
    {571, "Build_history_device_list", nullptr, 0},
    {572, "Build_history_device_list", nullptr, 0},
    {573, "Build_history_device_list", nullptr, 0},
    {574, "Build_history_device_list", nullptr, 0},
    {575, "Build_history_select_list", nullptr, 0},
    {576, "Build_history_select_list", nullptr, 0},
    {577, "Build_history_select_list", nullptr, 0},
    {578, "Build_history_select_list", nullptr, 0},
    {579, "Build_history_select_list", nullptr, 0},
    {580, "Build_history_select_list", nullptr, 0},
    {581, "Build_history_select_list", nullptr, 0},
    {582, "Build_history_select_list", nullptr, 0},
    {583, "Build_history_select_list", nullptr, 0},
    {584, "Build_calculation_list", nullptr, 0},
    {585, "Build_calc_table_list", nullptr, 0},
    {586, "Build_calc_schedule_list", nullptr, 0},
    {587, "Build_calc_logic_list", nullptr, 0},
    {588, "Build_calc_result_list", nullptr, 0},
    {589, "Build_calc_input_list", nullptr, 0},
    {590, "Build_internet_files_list", nullptr, 0},
    {591, "Build_device_files_list", nullptr, 0},
    {592, "Build_device_management_list", nullptr, 0},
    {593, "Build_suction_service_list", nullptr, 0},
    {594, "Build_circuit_service_list", nullptr, 0},
    {595, "Build_condenser_service_list", nullptr, 0},
    {596, "Build_hvac_service_list", nullptr, 0},
    {597, "Build_lighting_service_list", nullptr, 0},
    {598, "Build_misc_relay_service_list", nullptr, 0},
    {599, "Build_misc_input_service_list", nullptr, 0},
    {600, "Build_misc_sensor_service_list", nullptr, 0},
    {601, "Build_misc_vo_service_list", nullptr, 0},
    {602, "Build_rail_service_list", nullptr, 0},
    {603, "Build_meter_service_list", nullptr, 0},
    {604, "Build_node_relay_points", nullptr, 0},
    {605, "Build_node_input_points", nullptr, 0},
    {606, "Build_node_sensor_points", nullptr, 0},
    {607, "Build_node_vo_points", nullptr, 0},
    {608, "Build_calc_comm_alarm_list", nullptr, 0},
    {609, "Build_cm_comm_alarm_list", nullptr, 0},
    {610, "Build_controller_comm_alarm_list", nullptr, 0},
    {611, "Build_other_comm_alarm_list", nullptr, 0},
    {612, "Build_optimization_list", nullptr, 0},
    {613, "Build_circuit_config_list", nullptr, 0},
    {614, "Build_energy_type_list", nullptr, 0},
    {615, "Build_leak_type_list", Build_leak_type_list, 0},
    {616, "Build_hvac_config_list", nullptr, 0},
    {617, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {618, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {619, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {620, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {621, "Build_snmp_list", nullptr, 0},
    {622, "Build_snmp_details_list", nullptr, 0},
};
const Special_row* special_row(int type) {
  for (const Special_row& r : special_rows)
    if (r.type == type) return &r;
  return nullptr;
}
}  // namespace

Scr_show_fn Scr_show_function(unsigned code) { return lookup(show_fns, code); }
Scr_line_fn Scr_label_function(unsigned code) { return lookup(label_fns, code); }
Scr_line_fn Scr_value_function(unsigned code) { return lookup(value_fns, code); }
Scr_line_fn Scr_enter_function(unsigned code) { return lookup(enter_fns, code); }
Scr_choice_fn Scr_choice_function(unsigned code) { return lookup(choice_fns, code); }
Scr_hook_fn Scr_hook_function(unsigned code) { return lookup(hook_fns, code); }

const char* Scr_function_name(int kind, unsigned code) {
  switch (kind) {
    case 0: return name_of(show_fns, code);
    case 1: return name_of(label_fns, code);
    case 2: return name_of(value_fns, code);
    case 3: return name_of(enter_fns, code);
    case 4: return name_of(choice_fns, code);
    case 5: return name_of(hook_fns, code);
    default: return "";
  }
}

int Scr_function_count(int kind) {
  static constexpr int counts[6] = {SI_COUNT, LB_COUNT, VF_COUNT, EF_COUNT, IT_COUNT, HK_COUNT};
  return kind >= 0 && kind < 6 ? counts[kind] : 0;
}

int Build_special_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b) {
  if (!table || table->lines) return 0;
  const Special_row* row = special_row(table->count);
  if (!row || !row->builder) return 0;
  return row->builder(table, ctx, lines, row->arg, a, b);
}

// Computed enumerations (token 5) are formatted by the formatter their enter function names; no
// enter function of this build names one.
void Scr_format_computed_list(Line_record* line) { (void)line; }

bool Scr_choice_is_device_types(unsigned code) {
  (void)code;
  return false;
}

// Rights of the access level rows (authorization-type bits): Supervisor every bit, Complete Sys.
// every bit but user administration, Refrig All refrigeration with its schedules, points, alarms
// and history, Refrig Set refrigeration, HVAC All HVAC and lighting with the same, HVAC Set HVAC and
// lighting, Alarms the alarms.
uint32_t Scr_row_rights(int row) {
  static constexpr uint32_t rights[7] = {
      0x7FFFFFFFu, 0x7FFFFFFDu, 0x4 | 0x1 | 0x40 | 0x20 | 0x1000 | 0x40000, 0x4,
      0x8 | 0x10 | 0x1 | 0x40 | 0x20 | 0x1000 | 0x40000, 0x8 | 0x10, 0x1000};
  return row >= 0 && row < 7 ? rights[row] : 0;
}
