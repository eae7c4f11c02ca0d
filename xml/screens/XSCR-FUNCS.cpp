// The function tables of the configuration screens: each code of a kind bound to its function, the
// special-list registry (each special type bound to its builder and argument), the formatters of
// computed enumerations and the rights masks of the access level rows.
#include <cstring>
#include <iterator>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

// Functions of the other screen files bound below.
void Line_reset_oil_lockout(Line_record* line);
void Line_delete_device_file(Line_record* line);
void Line_delete_html_file(Line_record* line);
void Line_setback_status(Line_record* line);
void Line_fan_status(Line_record* line);
void Line_damper_volts(Line_record* line);
void Line_dewpoint(Line_record* line);
void Line_suction_algorithm_status(Line_record* line);
void Line_compressor_status(Line_record* line);
void Line_suction_capacity(Line_record* line);
void Line_unloader_capacity(Line_record* line);
void Line_door_position(Line_record* line);
void Line_zone_delay_kind(Line_record* line);
void Line_meter_time(Line_record* line);
void Line_total_power(Line_record* line);
void Line_total_reactive_power(Line_record* line);
void Line_average_power_factor(Line_record* line);
void Line_bind_circuit_node(Line_record* line);
void Line_bind_hvac_node(Line_record* line);
void Line_bind_meter_node(Line_record* line);
void Line_bind_pack_node(Line_record* line);
void Line_bind_drive_node(Line_record* line);
void Line_show_used_devices(Line_record* line);
void Line_put_slot_user_file(Line_record* line);
void Line_slot_user_file(Line_record* line);
void Line_load_factory_settings(Line_record* line);
void Line_put_overview_value(Line_record* line);
void Table_hook_read_parms(int32_t* context);
void Table_hook_meter_parms(int32_t* context);
void Table_hook_slot_list_a(int32_t* context);
void Table_hook_slot_list_b(int32_t* context);
void Table_hook_mlc_list(int32_t* context);
void Line_assign_schedule_nodes(Line_record* line);
void Table_hook_user_files(int32_t* context);
void Line_show_all_devices(Line_record* line);
void Line_phrase_text(Line_record* line);
void Line_mac_address(Line_record* line);
void Line_temp_control_sensor(Line_record* line);
void Line_defrost_termination_sensor(Line_record* line);
void Line_leak_monitor(Line_record* line);
void Line_sensor_choice(Line_record* line);
void Line_lighting_sensor_choice(Line_record* line);
void Line_board_point_choice(Line_record* line);
void Line_gsp_input_choice(Line_record* line);
void Line_overview_value_choice(Line_record* line);
void Choices_sensor(Line_record* line, Phrase_list_item* item);
void Choices_board_point(Line_record* line, Phrase_list_item* item);
void Choices_device_parameters(Line_record* line, Phrase_list_item* item);
void Line_put_devlist_shown(Line_record* line);
void Line_put_device_parm(Line_record* line);
void Line_put_user_file(Line_record* line);
void Line_copy_to_selection(Line_record* line);
void Device_parm_choices(Line_record* line, Phrase_list_item* item);
void User_file_choices(Line_record* line, Phrase_list_item* item);
void Input_point_choices(Line_record* line, Phrase_list_item* item);
void Choices_device_parameter_list(Line_record* line, Phrase_list_item* item);
void Line_cool_stage_status(Line_record* line);
void Line_heat_stage_status(Line_record* line);
void Line_suction_actual_temp(Line_record* line);
void Line_suction_target_temp(Line_record* line);
void Line_discharge_pressure(Line_record* line);
void Line_desuperheat_temp(Line_record* line);
void Line_oil_pressure(Line_record* line);
void Line_condenser_target(Line_record* line);
void Line_split_status(Line_record* line);
void Line_avg_condenser_sensor(Line_record* line);
void Line_zone_timeout(Line_record* line);
void Line_photocell(Line_record* line);
void Line_switch_state(Line_record* line);
void Line_leak_ppm(Line_record* line);
void Line_meter_parameter(Line_record* line);
void Line_meter_parameter_scaled(Line_record* line);
void Line_meter_value(Line_record* line);
void Format_point_ref_line(Line_record* line);
void Choices_node_model(Line_record* line, Phrase_list_item* item);
void Format_node_value_line(Line_record* line);
void Format_node_state_line(Line_record* line);
void Format_node_status_line(Line_record* line);
void Format_ahu_status_line(Line_record* line);
void Format_node_point_line(Line_record* line);
void Format_hvac_unit_name(Line_record* line);
void Line_lighting_zone_name(Line_record* line);
void Format_circuit_type_line(Line_record* line);
void Line_drive_name(Line_record* line);
void Line_suction_group_type(Line_record* line);
void Line_meter_power_factor(Line_record* line);
void Line_node_value(Line_record* line);
void Line_node_value_text(Line_record* line);
void Line_io_scan_status(Line_record* line);
void Line_board_count_header(Line_record* line);
void Line_board_count(Line_record* line);
void Line_free_count(Line_record* line);
void Line_rescan_range_type(Line_record* line);
void Line_relay_operation(Line_record* line);
void Line_relay_operation_at(Line_record* line);
void Line_zone_relay_operation(Line_record* line);
void Line_point_operation(Line_record* line);
void Line_point_name(Line_record* line);
void Line_point_value(Line_record* line);
void Format_anlg_current_value(Line_record* line);
void Format_anlg_override_value(Line_record* line);
void Line_point_calibration(Line_record* line);
void Format_anlg_calibration(Line_record* line);
void Line_history_point_name(Line_record* line);
void Line_tqc_ip_address(Line_record* line);
void Line_tqc_host_name(Line_record* line);
void Line_tqc_mac_address(Line_record* line);
void Line_tqc_lon_address(Line_record* line);
void Line_tqc_major_version(Line_record* line);
void Line_tqc_minor_version(Line_record* line);
void Line_tqc_order_head(Line_record* line);
void Line_tqc_order_tail(Line_record* line);
void Line_tqc_software_version(Line_record* line);
void Line_tqc_heap_total(Line_record* line);
void Line_tqc_heap_free(Line_record* line);
void Line_tqc_heap_low_water(Line_record* line);
void Line_tqc_netpages_free(Line_record* line);
void Line_tqc_netpages_low_water(Line_record* line);
void Line_tqc_flash_writes(Line_record* line);
void Label_next_test_alarm(Line_record* line);
void Label_suspended(Line_record* line);
void Label_context_relay_letter(Line_record* line);
void Label_action_use(Line_record* line);
void Line_list_enable(Line_record* line);
void Line_list_level(Line_record* line);
void Line_list_setpoint(Line_record* line);
void Line_list_time_count(Line_record* line);
void Line_list_time_unit(Line_record* line);
void Line_list_cycles(Line_record* line);
void Line_list_action(Line_record* line);
void Line_alarm_count(Line_record* line);
void Line_alarm_count_at_point(Line_record* line);
void Line_test_alarm_action(Line_record* line);
void Format_alarm_columns(Line_record* line);
void Line_setup_text(Line_record* line);
void Line_vqc74_count(Line_record* line);
void Line_gsp_delay_text(Line_record* line);
void Label_point_name(Line_record* line);
void Label_avg_condenser_sensor(Line_record* line);
void Format_emon_addr(Line_record* line);
void Format_leak_name(Line_record* line);
void Label_leak_zone_name(Line_record* line);
void Label_float_on_point(Line_record* line);
void Label_compressor(Line_record* line);
void Label_compressor_output_name(Line_record* line);
void Label_schedule_previous(Line_record* line);
void Label_schedule_next(Line_record* line);
void Label_with_value(Line_record* line);
void Label_gsp_delay_header(Line_record* line);
void Label_gsp_delay(Line_record* line);
void Label_io_scan_status(Line_record* line);
void Label_weather(Line_record* line);
void Label_rail_relay_name(Line_record* line);
void Label_rail_dewpoint_above(Line_record* line);
void Label_rail_dewpoint_below(Line_record* line);
void Label_rail_duty_above(Line_record* line);
void Label_rail_duty_below(Line_record* line);
void Label_vqc74_address(Line_record* line);
void Label_fan_stage(Line_record* line);
void Label_rampup(Line_record* line);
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
uint8_t Rk_type_0_racks_cover_row(Line_record* line);
uint8_t Rk_type_1_racks_cover_row(Line_record* line);
uint8_t Rk_single_stage_racks_cover_row(Line_record* line);
uint8_t Rk_select_rack_groups_cover_width(Line_record* line);
uint8_t Refr_phase_loss_monitored(Line_record* line);
uint8_t Refr_phase_loss_line_on(Line_record* line);
uint8_t Rk_group_auto_sched_on(Line_record* line);
uint8_t Sg_circuits_cover_row(Line_record* line);
uint8_t Sg_float_type_not_0_or_4(Line_record* line);
uint8_t Sg_float_on_set(Line_record* line);
uint8_t Sg_night_setback_set(Line_record* line);
uint8_t Sg_digital_setback_on(Line_record* line);
uint8_t Sg_float_type_1_2_or_4(Line_record* line);
uint8_t Sg_suction_temp_monitored(Line_record* line);
uint8_t Rk_single_stage(Line_record* line);
uint8_t Cp_unloaders_cover_row(Line_record* line);
uint8_t Cp_rotation_allowed(Line_record* line);
uint8_t Cp_oil_monitor_set(Line_record* line);
uint8_t Cp_first_inverter_set(Line_record* line);
uint8_t Cp_oil_lockout_set(Line_record* line);
uint8_t Cp_oil_diff_line_on(Line_record* line);
uint8_t Cp_oil_lockout_line_on(Line_record* line);
uint8_t Cp_oil_reset_lines_on(Line_record* line);
uint8_t Cp_discharge_temp_monitored(Line_record* line);
uint8_t Cp_high_disch_stop_on(Line_record* line);
uint8_t Cp_low_disch_stop_on(Line_record* line);
uint8_t Sg_not_low_side(Line_record* line);
uint8_t Cp_disch_psi_safety_set(Line_record* line);
uint8_t Cp_disch_psi_cutout_on(Line_record* line);
uint8_t Cp_unload_before_cutout_on(Line_record* line);
uint8_t Sg_neutral_zone_set(Line_record* line);
uint8_t Sg_neutral_zone_line_on(Line_record* line);
uint8_t Cp_count_covers_row(Line_record* line);
uint8_t Rk_some_not_type_1(Line_record* line);
uint8_t Rk_exists_with_condenser(Line_record* line);
uint8_t Refr_some_circuit(Line_record* line);
uint8_t Cp_oil_reset_line_on(Line_record* line);
uint8_t Sg_superheat_display_set(Line_record* line);
uint8_t Sg_pack_shutdown_external_set(Line_record* line);
uint8_t Cp_proof_by_current(Line_record* line);
uint8_t Rk_discharge_line_on(Line_record* line);
uint8_t Sg_desuperheat_line_on(Line_record* line);
uint8_t Sg_desuperheat_control_set(Line_record* line);
uint8_t Cp_oil_pressure_line_on(Line_record* line);
uint8_t Sg_evap_valves_closable(Line_record* line);
uint8_t Sg_close_evaps_set(Line_record* line);
uint8_t Cp_proof_by_relay_reset(Line_record* line);
uint8_t Cp_inverter_line_on(Line_record* line);
uint8_t Sg_manual_patterns_set(Line_record* line);
uint8_t Cd_style_evaporative(Line_record* line);
uint8_t Cd_style_air_cooled(Line_record* line);
uint8_t Cd_style_water_cooled(Line_record* line);
uint8_t Cd_style_set(Line_record* line);
uint8_t Cd_fan_lines_on(Line_record* line);
uint8_t Cd_fan_count_line_on(Line_record* line);
uint8_t Cd_fan_style_not_1(Line_record* line);
uint8_t Cd_fan_pairing_on(Line_record* line);
uint8_t Cd_fan_rotation_on(Line_record* line);
uint8_t Cd_pump_rotation_on(Line_record* line);
uint8_t Cd_fans_cover_row(Line_record* line);
uint8_t Cd_averaged_sensor_on(Line_record* line);
uint8_t Cd_sensor_type_is_2(Line_record* line);
uint8_t Cd_temp_control_on(Line_record* line);
uint8_t Cd_dropleg_monitor_on(Line_record* line);
uint8_t Cd_pressure_fan_lines_on(Line_record* line);
uint8_t Cd_method_line_on(Line_record* line);
uint8_t Cd_method_is_2(Line_record* line);
uint8_t Cntl_sensor_type_1_or_4(Line_record* line);
uint8_t Cd_target_other_sensor(Line_record* line);
uint8_t Cd_target_sensor_1_or_4(Line_record* line);
uint8_t Cd_method_is_1(Line_record* line);
uint8_t Cd_target_mode_line_on(Line_record* line);
uint8_t Cd_inverter_set(Line_record* line);
uint8_t Cd_ramp_lines_on(Line_record* line);
uint8_t Cd_sensor_type_is_0(Line_record* line);
uint8_t Cd_method_2_plain_sensor(Line_record* line);
uint8_t Cd_target_temp_on(Line_record* line);
uint8_t Cd_target_psi_on(Line_record* line);
uint8_t Cd_hot_gas_offset_line_on(Line_record* line);
uint8_t Cd_hot_gas_offset_set(Line_record* line);
uint8_t Cd_hot_gas_offset_temp(Line_record* line);
uint8_t Cd_hot_gas_offset_psi(Line_record* line);
uint8_t Cd_reclaim_offset_line_on(Line_record* line);
uint8_t Cd_reclaim_offset_set(Line_record* line);
uint8_t Cd_reclaim_offset_temp(Line_record* line);
uint8_t Cd_reclaim_offset_psi(Line_record* line);
uint8_t Cd_bypass_clear_set(Line_record* line);
uint8_t Cd_bypass_clear_none(Line_record* line);
uint8_t Cd_air_bypass_set(Line_record* line);
uint8_t Cd_air_bypass_none(Line_record* line);
uint8_t Cd_evap_bypass_set(Line_record* line);
uint8_t Cd_evap_bypass_none(Line_record* line);
uint8_t Cd_fan_setpoints_cover_row(Line_record* line);
uint8_t Cd_method_2_mode_1(Line_record* line);
uint8_t Cd_method_2_other_mode(Line_record* line);
uint8_t Cd_two_speed_lines_on(Line_record* line);
uint8_t Cd_staging_lines_on(Line_record* line);
uint8_t Cd_pressure_method_1(Line_record* line);
uint8_t Cd_fan_dropleg_on(Line_record* line);
uint8_t Cd_fan_setpoint_on(Line_record* line);
uint8_t Cd_single_fan_pressure(Line_record* line);
uint8_t Cd_single_fan_dropleg(Line_record* line);
uint8_t Cd_single_fan_setpoint(Line_record* line);
uint8_t Cd_two_speed_pressure(Line_record* line);
uint8_t Cd_two_speed_dropleg(Line_record* line);
uint8_t Cd_two_speed_setpoint(Line_record* line);
uint8_t Cd_fan_status_cover_row(Line_record* line);
uint8_t Cd_not_averaged(Line_record* line);
uint8_t Cd_avg_compare_set(Line_record* line);
uint8_t Cd_sensor_type_2_or_4(Line_record* line);
uint8_t Cd_dropleg_shown(Line_record* line);
uint8_t Cd_dropleg_status_on(Line_record* line);
uint8_t Cd_inlet_monitor_set(Line_record* line);
uint8_t Cd_evap_inverter_line_on(Line_record* line);
uint8_t Cd_air_inverter_lines_on(Line_record* line);
uint8_t Cd_air_inverter_line_on(Line_record* line);
uint8_t Cd_air_two_speed_on(Line_record* line);
uint8_t Cd_evap_two_speed_on(Line_record* line);
uint8_t Cd_air_staging_on(Line_record* line);
uint8_t Cd_evap_staging_on(Line_record* line);
uint8_t Cd_evap_fan_setpoint_on(Line_record* line);
uint8_t Cd_evap_fan_dropleg_on(Line_record* line);
uint8_t Cd_air_single_dropleg_on(Line_record* line);
uint8_t Cd_air_single_setpoint_on(Line_record* line);
uint8_t Cd_air_two_speed_dropleg_on(Line_record* line);
uint8_t Cd_evap_two_speed_dropleg_on(Line_record* line);
uint8_t Cd_air_two_speed_setpoint_on(Line_record* line);
uint8_t Cd_evap_two_speed_setpoint_on(Line_record* line);
uint8_t Cd_inverter_lines_on(Line_record* line);
uint8_t Cd_evap_inverter_lines_on(Line_record* line);
uint8_t Cd_split_valve_set(Line_record* line);
uint8_t Cd_split_drop_fans_on(Line_record* line);
uint8_t Cd_split_ambient_on(Line_record* line);
uint8_t Cd_split_pressure_on(Line_record* line);
uint8_t Cd_multi_split_on(Line_record* line);
uint8_t Cd_split_level_temp_covers_row(Line_record* line);
uint8_t Cd_split_level_psi_covers_row(Line_record* line);
uint8_t Cd_multi_split_ambient_on(Line_record* line);
uint8_t Cd_multi_split_pressure_on(Line_record* line);
uint8_t Cd_split_override_on(Line_record* line);
uint8_t Cd_evap_dropleg_control(Line_record* line);
uint8_t Cd_louver_control_set(Line_record* line);
uint8_t Cd_louver_setpoints_on(Line_record* line);
uint8_t Cd_louver_dropleg_on(Line_record* line);
uint8_t Cd_pumps_present(Line_record* line);
uint8_t Cd_pump_dropleg_on(Line_record* line);
uint8_t Cd_pump_setpoints_on(Line_record* line);
uint8_t Cd_sump_set(Line_record* line);
uint8_t Cd_freeze_protect_set(Line_record* line);
uint8_t Cd_dump_valve_set(Line_record* line);
uint8_t Cd_dump_on_freeze_line_on(Line_record* line);
uint8_t Cd_dump_schedules_set(Line_record* line);
uint8_t Cd_pump_override_on(Line_record* line);
uint8_t Cd_dump_scheds_cover_row(Line_record* line);
uint8_t Cd_avg_inputs_cover_row(Line_record* line);
uint8_t Cd_avg_exclusion_on(Line_record* line);
uint8_t Cd_wcc_lines_on(Line_record* line);
uint8_t Cd_wcc_pressure_control(Line_record* line);
uint8_t Cd_wcc_temp_control(Line_record* line);
uint8_t Cd_wcc_water_supply_set(Line_record* line);
uint8_t Cd_wcc_water_supply_line_on(Line_record* line);
uint8_t Cd_wcc_tower_set(Line_record* line);
uint8_t Cd_wcc_alt_pumps_set(Line_record* line);
uint8_t Cd_wcc_flow_monitor_set(Line_record* line);
uint8_t Cd_wcc_tower_fan_plain(Line_record* line);
uint8_t Cd_wcc_tower_inverter_on(Line_record* line);
uint8_t Cd_wcc_spray_set(Line_record* line);
uint8_t Su_receiver_set(Line_record* line);
uint8_t Su_control_set(Line_record* line);
uint8_t Hr_control_set(Line_record* line);
uint8_t Hr_two_stages(Line_record* line);
uint8_t Hr_stages_cover_row(Line_record* line);
uint8_t Hr_stage_hvac_link_on(Line_record* line);
uint8_t Hr_stage_setpoints_on(Line_record* line);
uint8_t Hr_stage_hvac_status_on(Line_record* line);
uint8_t Hr_flush_set(Line_record* line);
uint8_t Hr_low_head_cutout_set(Line_record* line);
uint8_t Hr_high_head_cutout_set(Line_record* line);
uint8_t Hr_low_level_cutout_set(Line_record* line);
uint8_t Hr_low_head_line_on(Line_record* line);
uint8_t Hr_high_head_line_on(Line_record* line);
uint8_t Hr_level_type_line_on(Line_record* line);
uint8_t Hr_head_cutout_set(Line_record* line);
uint8_t Hr_level_setpoints_on(Line_record* line);
uint8_t Hr_any_cutout_set(Line_record* line);
uint8_t Hr_min_off_line_on(Line_record* line);
uint8_t Cd_avg_input_excluded(Line_record* line);
uint8_t Cd_vozovidiraz_set(Line_record* line);
uint8_t Cd_bleed_set(Line_record* line);
uint8_t Cd_bleed_split_line_on(Line_record* line);
uint8_t Cd_spr_dropleg_on(Line_record* line);
uint8_t Cd_spr_discharge_on(Line_record* line);
uint8_t Hv_units_present(Line_record* line);
uint8_t Hv_units_cover_row(Line_record* line);
uint8_t Fn_type_is_1(Line_record* line);
uint8_t Fn_type_above_1(Line_record* line);
uint8_t Fn_store_hours_speed_on(Line_record* line);
uint8_t Fn_off_hours_speed_on(Line_record* line);
uint8_t Hv_phase_loss_set(Line_record* line);
uint8_t Hv_return_sensors_several(Line_record* line);
uint8_t Hv_supply_sensors_several(Line_record* line);
uint8_t Fn_type_2_or_3(Line_record* line);
uint8_t Fn_lockout_line_on(Line_record* line);
uint8_t Hv_zone_sensors_several(Line_record* line);
uint8_t Cl_outside_coils_line_on(Line_record* line);
uint8_t Cl_precond_coils_cover_row(Line_record* line);
uint8_t Cl_precond_delays_cover_row(Line_record* line);
uint8_t Cl_stages_cover_row(Line_record* line);
uint8_t Cl_plain_stages_cover_row(Line_record* line);
uint8_t Cl_proof_line_on(Line_record* line);
uint8_t Cl_stages_present(Line_record* line);
uint8_t Cl_fan_speed_line_on(Line_record* line);
uint8_t Cl_max_suction_line_on(Line_record* line);
uint8_t Cl_ambient_lockout_set(Line_record* line);
uint8_t Cl_freeze_setpoint_on(Line_record* line);
uint8_t Cl_setback_set(Line_record* line);
uint8_t Cl_setback_override_on(Line_record* line);
uint8_t Cl_setback_scheds_cover_row(Line_record* line);
uint8_t Cl_setback_sched_10_covers_row(Line_record* line);
uint8_t Cl_setback_sched_11_covers_row(Line_record* line);
uint8_t Ht_setback_sched_10_covers_row(Line_record* line);
uint8_t Ht_setback_sched_11_covers_row(Line_record* line);
uint8_t Ht_reclaim_proof_line_on(Line_record* line);
uint8_t Ht_aux_proof_line_on(Line_record* line);
uint8_t Ht_aux_type_is_1(Line_record* line);
uint8_t Ht_aux_type_is_2(Line_record* line);
uint8_t Ht_aux_type_is_3(Line_record* line);
uint8_t Ht_aux_count_line_on(Line_record* line);
uint8_t Ht_reclaim_stages_cover_row(Line_record* line);
uint8_t Ht_aux_stages_cover_row(Line_record* line);
uint8_t Ht_gas_valve_on(Line_record* line);
uint8_t Ht_aux_target_covers_row(Line_record* line);
uint8_t Ht_stage_target_line_on(Line_record* line);
uint8_t Ht_aux_range_line_on(Line_record* line);
uint8_t Ht_aux_1_stages_cover_row(Line_record* line);
uint8_t Ht_aux_type_above_1(Line_record* line);
uint8_t Ht_gas_from_supply(Line_record* line);
uint8_t Ht_gas_from_zone(Line_record* line);
uint8_t Ht_heat_present(Line_record* line);
uint8_t Ht_aux_ambient_lockout_set(Line_record* line);
uint8_t Ht_reclaim_lockout_line_on(Line_record* line);
uint8_t Ht_aux_lockout_line_on(Line_record* line);
uint8_t Hv_high_supply_lockout_on(Line_record* line);
uint8_t Ht_any_heat(Line_record* line);
uint8_t Ht_fan_speed_line_on(Line_record* line);
uint8_t Ht_setback_set(Line_record* line);
uint8_t Ht_setback_override_on(Line_record* line);
uint8_t Ht_setback_scheds_cover_row(Line_record* line);
uint8_t Ht_reclaim_dehum_stage(Line_record* line);
uint8_t Fn_lockout_clear_line_on(Line_record* line);
uint8_t Hv_bypass_damper_set(Line_record* line);
uint8_t Hv_return_sensor_assigned(Line_record* line);
uint8_t Hv_supply_sensor_assigned(Line_record* line);
uint8_t Glob_inside_humidity_assigned(Line_record* line);
uint8_t Glob_outside_temp_assigned(Line_record* line);
uint8_t Dh_outside_humidity_line_on(Line_record* line);
uint8_t Cl_stages_unless_method_3(Line_record* line);
uint8_t Point_bnum_assigned(Line_record* line);
uint8_t Hv_zone_point_assigned(Line_record* line);
uint8_t Hv_method_is_0(Line_record* line);
uint8_t Hv_method_is_1(Line_record* line);
uint8_t Hv_some_unit_method_2(Line_record* line);
uint8_t Cl_ambient_lockout_line_on(Line_record* line);
uint8_t Cl_setback_line_on(Line_record* line);
uint8_t Cl_setback_offset_on(Line_record* line);
uint8_t Ht_gas_set(Line_record* line);
uint8_t Ht_aux_stages_present(Line_record* line);
uint8_t Ht_setback_offset_on(Line_record* line);
uint8_t Ht_aux_lockout_stage_on(Line_record* line);
uint8_t Dh_setback_sched_10_covers_row(Line_record* line);
uint8_t Dh_setback_sched_11_covers_row(Line_record* line);
uint8_t Dh_type_is_1(Line_record* line);
uint8_t Dh_type_is_2(Line_record* line);
uint8_t Dh_reclaim_in_dehum(Line_record* line);
uint8_t Dh_reclaim_offset_on(Line_record* line);
uint8_t Dh_aux_in_dehum(Line_record* line);
uint8_t Dh_aux_offset_on(Line_record* line);
uint8_t Dh_reclaim_offset_active(Line_record* line);
uint8_t Dh_aux_offset_active(Line_record* line);
uint8_t Dh_present(Line_record* line);
uint8_t Dh_aux_heat_line_on(Line_record* line);
uint8_t Dh_reclaim_heat_line_on(Line_record* line);
uint8_t Hv_method_not_2(Line_record* line);
uint8_t Hv_method_is_2(Line_record* line);
uint8_t Dh_control_line_on(Line_record* line);
uint8_t Dh_method_2_line_on(Line_record* line);
uint8_t Dh_sensor_choice_on(Line_record* line);
uint8_t Dh_temp_sensor_choice_on(Line_record* line);
uint8_t Dh_humidity_sensor_choice_on(Line_record* line);
uint8_t Dh_on_humidity(Line_record* line);
uint8_t Dh_on_dewpoint(Line_record* line);
uint8_t Dh_desiccant_dewpoint_on(Line_record* line);
uint8_t Dh_desiccant_humidity_on(Line_record* line);
uint8_t Dh_stages_cover_row(Line_record* line);
uint8_t Dh_dewpoint_target_covers_row(Line_record* line);
uint8_t Dh_humidity_target_covers_row(Line_record* line);
uint8_t Dh_outside_humidity_monitor_on(Line_record* line);
uint8_t Dh_outside_dewpoint_monitor_on(Line_record* line);
uint8_t Dh_setback_set(Line_record* line);
uint8_t Dh_setback_humidity_on(Line_record* line);
uint8_t Dh_setback_dewpoint_on(Line_record* line);
uint8_t Dh_heading_on(Line_record* line);
uint8_t Dh_fan_speed_line_on(Line_record* line);
uint8_t Dh_setback_lines_on(Line_record* line);
uint8_t Dh_setback_scheds_cover_row(Line_record* line);
uint8_t Dh_setback_override_on(Line_record* line);
uint8_t Dm_damper_enabled(Line_record* line);
uint8_t Dm_ambient_lockout_on(Line_record* line);
uint8_t Dm_scheds_cover_row(Line_record* line);
uint8_t Dm_sched_10_covers_row(Line_record* line);
uint8_t Dm_sched_11_covers_row(Line_record* line);
uint8_t Rtc_target_adjust_set(Line_record* line);
uint8_t Dm_controlled_by_line_on(Line_record* line);
uint8_t Co2_override_line_on(Line_record* line);
uint8_t Rtc_humidity_adjust_set(Line_record* line);
uint8_t Dm_method_is_1(Line_record* line);
uint8_t Dm_co2_override_clear(Line_record* line);
uint8_t Dm_co2_override_set(Line_record* line);
uint8_t Dm_night_mode_line_on(Line_record* line);
uint8_t Dm_sched_count_line_on(Line_record* line);
uint8_t Dm_econ_lockout_on(Line_record* line);
uint8_t Dm_humidity_lockout_on(Line_record* line);
uint8_t Dm_dewpoint_lockout_on(Line_record* line);
uint8_t Dm_co2_temp_lockout_on(Line_record* line);
uint8_t Dm_cool3_co2_line_on(Line_record* line);
uint8_t Dm_delays_line_on(Line_record* line);
uint8_t Dm_position_lines_on(Line_record* line);
uint8_t Dm_co2_override_line_on(Line_record* line);
uint8_t Dm_use_night_mode_set(Line_record* line);
uint8_t Dm_night_mode_temp_on(Line_record* line);
uint8_t Dm_night_mode_sched_on(Line_record* line);
uint8_t Dm_econ_on(Line_record* line);
uint8_t Dm_econ_enthalpy_on(Line_record* line);
uint8_t Dm_econ_humidity_on(Line_record* line);
uint8_t Dm_sched_count_alt_on(Line_record* line);
uint8_t Rtc_scheds_cover_row(Line_record* line);
uint8_t Rtc_sched_10_covers_row(Line_record* line);
uint8_t Rtc_sched_11_covers_row(Line_record* line);
uint8_t Lz_zones_cover_row(Line_record* line);
uint8_t Lz_zones_present(Line_record* line);
uint8_t Lz_share_photocells_set(Line_record* line);
uint8_t Lz_panels_cover_row(Line_record* line);
uint8_t Lz_name_user_defined(Line_record* line);
uint8_t Lz_control_sensor_line_on(Line_record* line);
uint8_t Lz_photo_type_set(Line_record* line);
uint8_t Lz_photo_type_is_2(Line_record* line);
uint8_t Lz_photo_type_is_3(Line_record* line);
uint8_t Lz_relays_present(Line_record* line);
uint8_t Lz_photo_lines_on(Line_record* line);
uint8_t Lz_failsafe_line_on(Line_record* line);
uint8_t Lz_relays_cover_row(Line_record* line);
uint8_t Lz_trip_levels_cover_row(Line_record* line);
uint8_t Lz_relay_lines_cover_row(Line_record* line);
uint8_t Lz_rotate_line_on(Line_record* line);
uint8_t Lz_keep_on_choice_on(Line_record* line);
uint8_t Lz_override_switch_set(Line_record* line);
uint8_t Lz_burglar_override_set(Line_record* line);
uint8_t Lz_dimmer_enabled(Line_record* line);
uint8_t Lz_dimmer_fault_set(Line_record* line);
uint8_t Lz_zone_type_not_1(Line_record* line);
uint8_t Lz_zone_type_is_1(Line_record* line);
uint8_t Lz_zone_alarm_is_2(Line_record* line);
uint8_t Lz_dimmer_target_on(Line_record* line);
uint8_t Lz_dimmer_range_on(Line_record* line);
uint8_t Lz_dimmer_setback_set(Line_record* line);
uint8_t Lz_failsafe_set(Line_record* line);
uint8_t Lz_scheds_cover_row(Line_record* line);
uint8_t Lz_sched_11_covers_row(Line_record* line);
uint8_t Lz_sched_other_covers_row(Line_record* line);
uint8_t Lz_line_after_scheds(Line_record* line);
uint8_t Lz_control_points_count_on(Line_record* line);
uint8_t Lz_panels_or_cutlers(Line_record* line);
uint8_t Lz_delay_left_set(Line_record* line);
uint8_t Lz_relay_zone(Line_record* line);
uint8_t Lz_control_points_on(Line_record* line);
uint8_t Lz_timeout_line_on(Line_record* line);
uint8_t Lz_shutdown_input_set(Line_record* line);
uint8_t Lz_timed_shutdown_on(Line_record* line);
uint8_t Em_meters_cover_row(Line_record* line);
uint8_t Em_meters_present(Line_record* line);
uint8_t Em_kind_is_1(Line_record* line);
uint8_t Em_kind_is_2(Line_record* line);
uint8_t Em_kind_is_3(Line_record* line);
uint8_t Em_kind_is_4(Line_record* line);
uint8_t Em_kind_is_5(Line_record* line);
uint8_t Em_kind_not_5(Line_record* line);
uint8_t Em_kind_2_or_4(Line_record* line);
uint8_t Em_kind_0_or_3(Line_record* line);
uint8_t Em_kind_3_comm_0(Line_record* line);
uint8_t Em_kind_3_comm_set(Line_record* line);
uint8_t Em_user_values_on(Line_record* line);
uint8_t Em_users_cover_row(Line_record* line);
uint8_t Line_value_positive_at_bnum(Line_record* line);
uint8_t Em_kind_5_users_cover_row(Line_record* line);
uint8_t Em_kind_5_no_users(Line_record* line);
uint8_t Em_ratio_lines_on(Line_record* line);
uint8_t Dl_no_meter(Line_record* line);
uint8_t Dl_uses_this_meter(Line_record* line);
uint8_t Dl_meter_choice_line_on(Line_record* line);
uint8_t Dl_coupling_on(Line_record* line);
uint8_t Rail_adaptive_set(Line_record* line);
uint8_t Rail_adaptive_clear(Line_record* line);
uint8_t Rail_relays_present(Line_record* line);
uint8_t Rail_dewpoint_line_on(Line_record* line);
uint8_t Rail_relays_cover_row(Line_record* line);
uint8_t Rail_hvac_humidity_line_on(Line_record* line);
uint8_t Mis_vo_override_point_set(Line_record* line);
uint8_t Mis_alarms_cover_row(Line_record* line);
uint8_t Mis_alarm_entry_on(Line_record* line);
uint8_t Mis_alarm_cycles_on(Line_record* line);
uint8_t Bp_alarms_cover_row(Line_record* line);
uint8_t Bp_alarm_entry_on(Line_record* line);
uint8_t Bp_alarm_cycles_on(Line_record* line);
uint8_t Alm_action_show_is_1(Line_record* line);
uint8_t Alm_action_show_is_0(Line_record* line);
uint8_t Alm_some_stop_3_or_4(Line_record* line);
uint8_t Alm_test_action_line_on(Line_record* line);
uint8_t Alm_test_set(Line_record* line);
uint8_t Alm_test_by_schedule(Line_record* line);
uint8_t Alm_test_by_interval(Line_record* line);
uint8_t Alm_suspend_set(Line_record* line);
uint8_t Alarm_relay_set_at_row(Line_record* line);
uint8_t Hist_points_present(Line_record* line);
uint8_t Hist_start_line_on(Line_record* line);
uint8_t Hist_resume_line_on(Line_record* line);
uint8_t Hist_suspend_line_on(Line_record* line);
uint8_t Leak_detectors_cover_row(Line_record* line);
uint8_t Leak_alarm_relay_set(Line_record* line);
uint8_t Leak_shunt_relays_exceed_row(Line_record* line);
uint8_t Leak_type_is_2(Line_record* line);
uint8_t Leak_some_configured(Line_record* line);
uint8_t Mis_relays_present(Line_record* line);
uint8_t Mis_sensors_present(Line_record* line);
uint8_t Mis_outputs_present(Line_record* line);
uint8_t Mis_inputs_present(Line_record* line);
uint8_t Anlg_override_is_2_at_bnum(Line_record* line);
uint8_t Anlg_override_not_2_at_bnum(Line_record* line);
uint8_t Bp_override_is_2(Line_record* line);
uint8_t Bp_override_not_2(Line_record* line);
uint8_t List_point_fail_action_on(Line_record* line);
uint8_t Bp_fail_action_on(Line_record* line);
uint8_t List_point_type_is_94(Line_record* line);
uint8_t Anlg_value_type_is_94(Line_record* line);
uint8_t Ao_failsafe_lines_on(Line_record* line);
uint8_t Ao_predefined_value_on(Line_record* line);
uint8_t Io_net_status_below_162(Line_record* line);
uint8_t Io_net_status_1000_to_1161(Line_record* line);
uint8_t Io_net_status_is_ff(Line_record* line);
uint8_t Node_some_board_type_ff(Line_record* line);
uint8_t Node_supports_main_switch(Line_record* line);
uint8_t Node_supports_defrost_stop(Line_record* line);
uint8_t Node_supports_defrost(Line_record* line);
uint8_t Node_supports_cleaning(Line_record* line);
uint8_t Node_supports_light(Line_record* line);
uint8_t Node_supports_nightsb(Line_record* line);
uint8_t Node_supports_shutdown(Line_record* line);
uint8_t Node_is_dt000axx(Line_record* line);
uint8_t Comm_modem_line_on(Line_record* line);
uint8_t Eth_internet_set(Line_record* line);
uint8_t Eth_dhcp_on(Line_record* line);
uint8_t Eth_static_address_on(Line_record* line);
uint8_t Eth_dhcp_backup_on(Line_record* line);
uint8_t Eth_gateway_lines_on(Line_record* line);
uint8_t Eth_ext_internet_on(Line_record* line);
uint8_t Eth_dns_on(Line_record* line);
uint8_t Eth_stack_dns_set(Line_record* line);
uint8_t Eth_dns_master(Line_record* line);
uint8_t Eth_dns_slave(Line_record* line);
uint8_t Eth_master_name_on(Line_record* line);
uint8_t Eth_dns_servers_on(Line_record* line);
uint8_t Eth_ntp_type_on(Line_record* line);
uint8_t Eth_ntp_by_name_on(Line_record* line);
uint8_t Eth_ntp_address_on(Line_record* line);
uint8_t Eth_ntp_on(Line_record* line);
uint8_t Comm_phones_cover_bnum(Line_record* line);
uint8_t Comm_nets_cover_bnum(Line_record* line);
uint8_t Comm_printer_set(Line_record* line);
uint8_t Comm_sched_type_is_1(Line_record* line);
uint8_t Comm_net_type_set(Line_record* line);
uint8_t Comm_email_lines_on(Line_record* line);
uint8_t Comm_email_server_type_on(Line_record* line);
uint8_t Comm_email_server_name_on(Line_record* line);
uint8_t Comm_email_server_address_on(Line_record* line);
uint8_t Comm_email_auth_on(Line_record* line);
uint8_t Rscn_channel_2_is_1(Line_record* line);
uint8_t Rscn_range_lines_on(Line_record* line);
uint8_t Rscn_subnet_lines_on(Line_record* line);
uint8_t Rscn_channel_3_set(Line_record* line);
uint8_t Eth_host_network_on(Line_record* line);
uint8_t Eth_internet_master(Line_record* line);
uint8_t Eth_peer_address_on(Line_record* line);
uint8_t Eth_dns_host_network(Line_record* line);
uint8_t Eth_slave_name_on(Line_record* line);
uint8_t Eth_master_set(Line_record* line);
uint8_t Eth_master_clear(Line_record* line);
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
void Line_put_aux_heat_stages(Line_record* line);
void Line_put_ct_set_count(Line_record* line);
void Line_put_demand_meter(Line_record* line);
void Line_put_target_mode(Line_record* line);
void Line_put_fan_monitoring(Line_record* line);
void Line_put_comm_timeout(Line_record* line);
void Line_put_lockout_bit(Line_record* line);
void Line_put_conversion_units(Line_record* line);
void Line_put_unloader_capacity(Line_record* line);
void Line_put_point_choice(Line_record* line);
void Line_put_gsp_input(Line_record* line);
void Line_put_soft_start_step(Line_record* line);
void Line_put_rack_group_value(Line_record* line);
void Line_put_stage_delay(Line_record* line);
void Line_put_fan_cut_in(Line_record* line);
void Line_put_fan_cut_out(Line_record* line);
void Line_put_integer(Line_record* line);
void Line_put_hvac_value_at(Line_record* line);
void Line_put_meter_setting(Line_record* line);
void Line_put_leak_limit(Line_record* line);
void Line_put_humidity_sensor_count(Line_record* line);
void Line_put_dewpoint_sensor_count(Line_record* line);
void Line_put_dehumid_type(Line_record* line);
void Line_put_stage_count(Line_record* line);
void Line_put_damper_control(Line_record* line);
void Line_put_soft_alarm_override(Line_record* line);
void Line_put_soft_alarm_duration(Line_record* line);
void Line_put_ethernet_type(Line_record* line);
void Line_history_command(Line_record* line);
void Line_toggle_display_point(Line_record* line);
void Line_clear_display_points(Line_record* line);
void Line_clear_database(Line_record* line);
void Line_clear_fan_status(Line_record* line);
void Line_clear_file_error(Line_record* line);
void Line_set_clock(Line_record* line);
void Line_spread_schedule(Line_record* line);
void Line_toggle_schedule_node(Line_record* line);
void Line_confirm_all_schedules(Line_record* line);
void Line_put_zone_status(Line_record* line);
void Line_put_zone_relay(Line_record* line);
void Choices_language(Line_record* line, Phrase_list_item* item);
void Choices_language_slot(Line_record* line, Phrase_list_item* item);
void Choices_light_level(Line_record* line, Phrase_list_item* item);
void Choices_device_list(Line_record* line, Phrase_list_item* item);
void Line_put_light_level(Line_record* line);
void Choices_zone_points(Line_record* line, Phrase_list_item* item);
void Line_put_history_rate(Line_record* line);
void Line_put_manual_defrost(Line_record* line);
void Line_init_node(Line_record* line);
void Line_upload_node(Line_record* line);
void Line_put_target_adjust_input(Line_record* line);
void Line_put_sensor_type(Line_record* line);
void Line_put_modem_brand(Line_record* line);
void Line_put_modem_init_string(Line_record* line);
void Line_put_conversion_limit(Line_record* line);
void Line_put_list_point_value(Line_record* line);
void Line_put_point_alarm_value(Line_record* line);
void Line_put_alarm_relay_override(Line_record* line);
void Line_put_listed_digital_override(Line_record* line);
void Line_put_listed_analog_override(Line_record* line);
void Line_put_analog_value(Line_record* line);
void Line_put_analog_offset(Line_record* line);
void Line_put_listed_float(Line_record* line);
void Line_put_control_point(Line_record* line);
void Line_put_output_limit(Line_record* line);
void Line_put_failsafe(Line_record* line);
void Line_put_node_sensor_parameter(Line_record* line);
void Line_put_node_sensor_name(Line_record* line);
void Line_put_node_sensor_type(Line_record* line);
void Line_put_node_digital_name(Line_record* line);
void Line_put_node_digital_type(Line_record* line);
void Line_control_point(Line_record* line);
void Line_output_limit(Line_record* line);
void Line_override_output(Line_record* line);
void Line_failsafe_value(Line_record* line);
void Label_output_limit(Line_record* line);
void Label_dimmer_output(Line_record* line);
void Choices_control_point(Line_record* line, Phrase_list_item* item);
void Line_send_test_alarm(Line_record* line);
void Line_put_alarm_setting(Line_record* line);
void Line_put_alarm_type(Line_record* line);
void Line_put_listed_point_value(Line_record* line);
void Line_put_listed_args_value(Line_record* line);
void Line_toggle_node_alarm(Line_record* line);
void Line_hide_node_alarms(Line_record* line);
void Line_default_node_alarms(Line_record* line);
void Line_enable_node_alarms(Line_record* line);
void Line_disable_node_alarms(Line_record* line);
void Line_put_node_alarm_level(Line_record* line);
void Line_put_node_alarm_action(Line_record* line);
void Line_put_test_alarm_action(Line_record* line);
void Line_clear_alarm_log(Line_record* line);
void Line_delete_alarm_config(Line_record* line);
void Hook_alarm_work_list(int32_t* context);
void Line_toggle_controller(Line_record* line);
void Line_select_all_controllers(Line_record* line);
void Line_sort_controllers(Line_record* line);
void Line_refresh_controller(Line_record* line);
void Line_put_controller_host_name(Line_record* line);
void Line_put_slave_mode(Line_record* line);
void Hook_controller_detail(int32_t* context);
void Line_init_selection(Line_record* line);
void Line_upload_selection(Line_record* line);
void Line_toggle_init_entry(Line_record* line);
void Line_toggle_upload_entry(Line_record* line);
void Line_fill_init_list(Line_record* line);
void Line_fill_upload_list(Line_record* line);
void Line_rescan_network(Line_record* line);
void Line_case_shutdown(Line_record* line);
void Line_case_night_setback(Line_record* line);
void Line_case_lights(Line_record* line);
void Line_case_defrost(Line_record* line);
void Line_case_cleaning(Line_record* line);
void Line_case_main_switch(Line_record* line);
void Line_pack_main_switch(Line_record* line);
void Line_hvac_mode(Line_record* line);
void Line_hvac_fan(Line_record* line);
void Line_hvac_night_setback(Line_record* line);
void Line_meter_command(Line_record* line);
void Line_reset_meter_kwh(Line_record* line);
void Line_initialize_meter(Line_record* line);
void Line_reset_meter_peak(Line_record* line);
void Line_toggle_copy_entry(Line_record* line);
void Line_select_all_copy(Line_record* line);
void Line_fetch_plus_one(Line_record* line);
void Line_fetch_yes_no(Line_record* line);
void Line_fetch_hours(Line_record* line);
void Line_fetch_minutes_part(Line_record* line);
void Line_fetch_hh_mm(Line_record* line);
void Line_fetch_plain(Line_record* line);
void Line_fetch_override_state(Line_record* line);
void Line_fetch_dual_target(Line_record* line);
void Line_fetch_dual_range(Line_record* line);
void Line_count_suction_groups(Line_record* line);
void Line_count_hvac_units(Line_record* line);
void Line_count_lighting_zones(Line_record* line);
void Line_count_meters(Line_record* line);
void Line_count_leak_detectors(Line_record* line);
void Line_count_drives(Line_record* line);
void Line_count_compressors(Line_record* line);
void Line_count_circuits(Line_record* line);
void Line_fetch_schedule_count(Line_record* line);
void Line_fetch_target_mode(Line_record* line);
void Line_first_list_value(Line_record* line);
void Line_fetch_zone_point_state(Line_record* line);
void Line_fetch_dimmer_output(Line_record* line);
void Line_fetch_dimmer_feedback(Line_record* line);
void Line_fetch_demand_step(Line_record* line);
void Line_fetch_point_overridden(Line_record* line);
void Line_fetch_context_overridden(Line_record* line);
void Line_digital_runtime_today(Line_record* line);
void Line_digital_runtime_yesterday(Line_record* line);
void Line_digital_total_hours(Line_record* line);
void Line_digital_cycles_today(Line_record* line);
void Line_digital_cycles_yesterday(Line_record* line);
void Line_digital_last_on(Line_record* line);
void Line_digital_last_off(Line_record* line);
void Line_vqc74_address(Line_record* line);
void Line_vqc74_flag(Line_record* line);
void Line_fetch_rack_group(Line_record* line);
void Line_fetch_rack_group_by_width(Line_record* line);
void Line_fetch_fan_cut_in(Line_record* line);
void Line_fetch_fan_cut_out(Line_record* line);
void Line_fetch_cool_stage_delay(Line_record* line);
void Line_fetch_lockout_bit(Line_record* line);
// The communication screens (XSCR-COMMLINES.cpp).
void Label_alarm_channel(Line_record* line);
void Label_relay_letter(Line_record* line);
void Label_phone_number(Line_record* line);
void Label_network_number(Line_record* line);
void Line_alarm_columns_header(Line_record* line);
void Line_alarm_columns(Line_record* line);
void Line_fetch_secret(Line_record* line);
void Line_put_secret(Line_record* line);
void Line_put_clear_messages(Line_record* line);
// The file and device lists (XSCR-LISTS2.cpp).
int Build_audit_trail_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_device_files_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_device_management_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_meter_service_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Line_put_all_devices_shown(Line_record* line);
// The network node lists (XSCR-SCANLISTS.cpp).
int Build_upload_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_download_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_all_nodes_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_config_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_duplicate_nodes_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_other_nodes_scan_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_snmp_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_snmp_details_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_controller_scan_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_io_board_scan_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_controller_comm_alarm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_other_comm_alarm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calc_comm_alarm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_cm_comm_alarm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
// The status lists (XSCR-STATUSLISTS.cpp).
int Build_misc_relay_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_misc_input_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_misc_sensor_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_misc_vo_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_rail_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_leak_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
// The device parameter lists (XSCR-DEVLISTS.cpp).
int Build_device_parm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_import_points_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_copy_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_circuit_config_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_energy_type_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_hvac_config_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Hook_history_work_list(int32_t* context);
void Hook_history_point_list(int32_t* context);
// ---- (end of the declarations of the screen files)
int Build_history_points_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_history_device_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_history_select_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_breaker_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
// The alarm setting lists (XSCR-ALARMSETS.cpp).
void Line_put_alarm_entry(Line_record* line);
void Table_hook_alarms_suction(int32_t* context);
void Table_hook_alarms_compressors(int32_t* context);
void Table_hook_alarms_condenser(int32_t* context);
void Table_hook_alarms_receiver(int32_t* context);
void Table_hook_alarms_reclaim(int32_t* context);
void Table_hook_alarms_pack(int32_t* context);
void Table_hook_alarms_hvac(int32_t* context);
void Table_hook_alarms_system(int32_t* context);
void Table_hook_alarms_leak(int32_t* context);
void Table_hook_alarms_zone(int32_t* context);
void Table_hook_alarms_meter(int32_t* context);
void Table_hook_alarms_circuit(int32_t* context);
void Table_hook_alarms_misc(int32_t* context);
int Build_object_alarm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_alarm_select_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_device_alarm_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_device_alarm_select_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Line_fetch_misc_point(Line_record* line);
void Unit_choices(Line_record* line, Phrase_list_item* item);
int Build_conversion_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Line_put_digital_override(Line_record* line);
void Line_put_analog_override(Line_record* line);
void Line_put_point_value(Line_record* line);
int Build_object_service_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_misc_service_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_rail_service_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_lighting_service_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_circuit_service_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Line_put_vo_type(Line_record* line);
void Line_put_schedule_follow(Line_record* line);
void Line_put_schedule_follow_all(Line_record* line);
int Build_controller_select_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_relay_address_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_input_address_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_sensor_address_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_vo_address_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_controller_address_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_node_relay_points(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_node_input_points(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_node_sensor_points(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_node_vo_points(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
void Label_group_number(Line_record* line);
void Line_put_misc_point(Line_record* line);
void Table_hook_leak_detector(int32_t* context);
void Table_hook_first_schedule(int32_t* context);
int Build_alarm_log_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_alarm_status_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_alarm_info_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_auth_level_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_user_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_hvac_settings_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_optimization_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_internet_files_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_io_module_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calculation_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calc_table_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calc_schedule_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calc_logic_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calc_result_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);
int Build_calc_input_list(const Menu_table*, int32_t*, Line_record*, int32_t, int, int);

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
    {SI_Hist_start_line_on, "Hist_start_line_on", Hist_start_line_on},
    {SI_Hist_suspend_line_on, "Hist_suspend_line_on", Hist_suspend_line_on},
    {SI_Hist_resume_line_on, "Hist_resume_line_on", Hist_resume_line_on},
    {SI_Rk_type_0_racks_cover_row, "Rk_type_0_racks_cover_row", Rk_type_0_racks_cover_row},
    {SI_Rk_type_1_racks_cover_row, "Rk_type_1_racks_cover_row", Rk_type_1_racks_cover_row},
    {SI_Rk_single_stage_racks_cover_row, "Rk_single_stage_racks_cover_row", Rk_single_stage_racks_cover_row},
    {SI_Rk_select_rack_groups_cover_width, "Rk_select_rack_groups_cover_width", Rk_select_rack_groups_cover_width},
    {SI_Refr_phase_loss_monitored, "Refr_phase_loss_monitored", Refr_phase_loss_monitored},
    {SI_Refr_phase_loss_line_on, "Refr_phase_loss_line_on", Refr_phase_loss_line_on},
    {SI_Rk_group_auto_sched_on, "Rk_group_auto_sched_on", Rk_group_auto_sched_on},
    {SI_Sg_circuits_cover_row, "Sg_circuits_cover_row", Sg_circuits_cover_row},
    {SI_Sg_float_type_not_0_or_4, "Sg_float_type_not_0_or_4", Sg_float_type_not_0_or_4},
    {SI_Sg_float_on_set, "Sg_float_on_set", Sg_float_on_set},
    {SI_Sg_night_setback_set, "Sg_night_setback_set", Sg_night_setback_set},
    {SI_Sg_digital_setback_on, "Sg_digital_setback_on", Sg_digital_setback_on},
    {SI_Sg_float_type_1_2_or_4, "Sg_float_type_1_2_or_4", Sg_float_type_1_2_or_4},
    {SI_Sg_suction_temp_monitored, "Sg_suction_temp_monitored", Sg_suction_temp_monitored},
    {SI_Rk_single_stage, "Rk_single_stage", Rk_single_stage},
    {SI_Cp_unloaders_cover_row, "Cp_unloaders_cover_row", Cp_unloaders_cover_row},
    {SI_Cp_rotation_allowed, "Cp_rotation_allowed", Cp_rotation_allowed},
    {SI_Cp_oil_monitor_set, "Cp_oil_monitor_set", Cp_oil_monitor_set},
    {SI_Cp_first_inverter_set, "Cp_first_inverter_set", Cp_first_inverter_set},
    {SI_Cp_oil_lockout_set, "Cp_oil_lockout_set", Cp_oil_lockout_set},
    {SI_Cp_oil_diff_line_on, "Cp_oil_diff_line_on", Cp_oil_diff_line_on},
    {SI_Cp_oil_lockout_line_on, "Cp_oil_lockout_line_on", Cp_oil_lockout_line_on},
    {SI_Cp_oil_reset_lines_on, "Cp_oil_reset_lines_on", Cp_oil_reset_lines_on},
    {SI_Cp_discharge_temp_monitored, "Cp_discharge_temp_monitored", Cp_discharge_temp_monitored},
    {SI_Cp_high_disch_stop_on, "Cp_high_disch_stop_on", Cp_high_disch_stop_on},
    {SI_Cp_low_disch_stop_on, "Cp_low_disch_stop_on", Cp_low_disch_stop_on},
    {SI_Sg_not_low_side, "Sg_not_low_side", Sg_not_low_side},
    {SI_Cp_disch_psi_safety_set, "Cp_disch_psi_safety_set", Cp_disch_psi_safety_set},
    {SI_Cp_disch_psi_cutout_on, "Cp_disch_psi_cutout_on", Cp_disch_psi_cutout_on},
    {SI_Cp_unload_before_cutout_on, "Cp_unload_before_cutout_on", Cp_unload_before_cutout_on},
    {SI_Sg_neutral_zone_set, "Sg_neutral_zone_set", Sg_neutral_zone_set},
    {SI_Sg_neutral_zone_line_on, "Sg_neutral_zone_line_on", Sg_neutral_zone_line_on},
    {SI_Cp_count_covers_row, "Cp_count_covers_row", Cp_count_covers_row},
    {SI_Rk_some_not_type_1, "Rk_some_not_type_1", Rk_some_not_type_1},
    {SI_Rk_exists_with_condenser, "Rk_exists_with_condenser", Rk_exists_with_condenser},
    {SI_Refr_some_circuit, "Refr_some_circuit", Refr_some_circuit},
    {SI_Cp_oil_reset_line_on, "Cp_oil_reset_line_on", Cp_oil_reset_line_on},
    {SI_Sg_superheat_display_set, "Sg_superheat_display_set", Sg_superheat_display_set},
    {SI_Sg_pack_shutdown_external_set, "Sg_pack_shutdown_external_set", Sg_pack_shutdown_external_set},
    {SI_Cp_proof_by_current, "Cp_proof_by_current", Cp_proof_by_current},
    {SI_Rk_discharge_line_on, "Rk_discharge_line_on", Rk_discharge_line_on},
    {SI_Sg_desuperheat_line_on, "Sg_desuperheat_line_on", Sg_desuperheat_line_on},
    {SI_Sg_desuperheat_control_set, "Sg_desuperheat_control_set", Sg_desuperheat_control_set},
    {SI_Cp_oil_pressure_line_on, "Cp_oil_pressure_line_on", Cp_oil_pressure_line_on},
    {SI_Sg_evap_valves_closable, "Sg_evap_valves_closable", Sg_evap_valves_closable},
    {SI_Sg_close_evaps_set, "Sg_close_evaps_set", Sg_close_evaps_set},
    {SI_Cp_proof_by_relay_reset, "Cp_proof_by_relay_reset", Cp_proof_by_relay_reset},
    {SI_Cp_inverter_line_on, "Cp_inverter_line_on", Cp_inverter_line_on},
    {SI_Sg_manual_patterns_set, "Sg_manual_patterns_set", Sg_manual_patterns_set},
    {SI_Cd_style_evaporative, "Cd_style_evaporative", Cd_style_evaporative},
    {SI_Cd_style_air_cooled, "Cd_style_air_cooled", Cd_style_air_cooled},
    {SI_Cd_style_water_cooled, "Cd_style_water_cooled", Cd_style_water_cooled},
    {SI_Cd_style_set, "Cd_style_set", Cd_style_set},
    {SI_Cd_fan_lines_on, "Cd_fan_lines_on", Cd_fan_lines_on},
    {SI_Cd_fan_count_line_on, "Cd_fan_count_line_on", Cd_fan_count_line_on},
    {SI_Cd_fan_style_not_1, "Cd_fan_style_not_1", Cd_fan_style_not_1},
    {SI_Cd_fan_pairing_on, "Cd_fan_pairing_on", Cd_fan_pairing_on},
    {SI_Cd_fan_rotation_on, "Cd_fan_rotation_on", Cd_fan_rotation_on},
    {SI_Cd_pump_rotation_on, "Cd_pump_rotation_on", Cd_pump_rotation_on},
    {SI_Cd_fans_cover_row, "Cd_fans_cover_row", Cd_fans_cover_row},
    {SI_Cd_averaged_sensor_on, "Cd_averaged_sensor_on", Cd_averaged_sensor_on},
    {SI_Cd_sensor_type_is_2, "Cd_sensor_type_is_2", Cd_sensor_type_is_2},
    {SI_Cd_temp_control_on, "Cd_temp_control_on", Cd_temp_control_on},
    {SI_Cd_dropleg_monitor_on, "Cd_dropleg_monitor_on", Cd_dropleg_monitor_on},
    {SI_Cd_pressure_fan_lines_on, "Cd_pressure_fan_lines_on", Cd_pressure_fan_lines_on},
    {SI_Cd_method_line_on, "Cd_method_line_on", Cd_method_line_on},
    {SI_Cd_method_is_2, "Cd_method_is_2", Cd_method_is_2},
    {SI_Cntl_sensor_type_1_or_4, "Cntl_sensor_type_1_or_4", Cntl_sensor_type_1_or_4},
    {SI_Cd_target_other_sensor, "Cd_target_other_sensor", Cd_target_other_sensor},
    {SI_Cd_target_sensor_1_or_4, "Cd_target_sensor_1_or_4", Cd_target_sensor_1_or_4},
    {SI_Cd_method_is_1, "Cd_method_is_1", Cd_method_is_1},
    {SI_Cd_target_mode_line_on, "Cd_target_mode_line_on", Cd_target_mode_line_on},
    {SI_Cd_inverter_set, "Cd_inverter_set", Cd_inverter_set},
    {SI_Cd_ramp_lines_on, "Cd_ramp_lines_on", Cd_ramp_lines_on},
    {SI_Cd_sensor_type_is_0, "Cd_sensor_type_is_0", Cd_sensor_type_is_0},
    {SI_Cd_method_2_plain_sensor, "Cd_method_2_plain_sensor", Cd_method_2_plain_sensor},
    {SI_Cd_target_temp_on, "Cd_target_temp_on", Cd_target_temp_on},
    {SI_Cd_target_psi_on, "Cd_target_psi_on", Cd_target_psi_on},
    {SI_Cd_hot_gas_offset_line_on, "Cd_hot_gas_offset_line_on", Cd_hot_gas_offset_line_on},
    {SI_Cd_hot_gas_offset_set, "Cd_hot_gas_offset_set", Cd_hot_gas_offset_set},
    {SI_Cd_hot_gas_offset_temp, "Cd_hot_gas_offset_temp", Cd_hot_gas_offset_temp},
    {SI_Cd_hot_gas_offset_psi, "Cd_hot_gas_offset_psi", Cd_hot_gas_offset_psi},
    {SI_Cd_reclaim_offset_line_on, "Cd_reclaim_offset_line_on", Cd_reclaim_offset_line_on},
    {SI_Cd_reclaim_offset_set, "Cd_reclaim_offset_set", Cd_reclaim_offset_set},
    {SI_Cd_reclaim_offset_temp, "Cd_reclaim_offset_temp", Cd_reclaim_offset_temp},
    {SI_Cd_reclaim_offset_psi, "Cd_reclaim_offset_psi", Cd_reclaim_offset_psi},
    {SI_Cd_bypass_clear_set, "Cd_bypass_clear_set", Cd_bypass_clear_set},
    {SI_Cd_bypass_clear_none, "Cd_bypass_clear_none", Cd_bypass_clear_none},
    {SI_Cd_air_bypass_set, "Cd_air_bypass_set", Cd_air_bypass_set},
    {SI_Cd_air_bypass_none, "Cd_air_bypass_none", Cd_air_bypass_none},
    {SI_Cd_evap_bypass_set, "Cd_evap_bypass_set", Cd_evap_bypass_set},
    {SI_Cd_evap_bypass_none, "Cd_evap_bypass_none", Cd_evap_bypass_none},
    {SI_Cd_fan_setpoints_cover_row, "Cd_fan_setpoints_cover_row", Cd_fan_setpoints_cover_row},
    {SI_Cd_method_2_mode_1, "Cd_method_2_mode_1", Cd_method_2_mode_1},
    {SI_Cd_method_2_other_mode, "Cd_method_2_other_mode", Cd_method_2_other_mode},
    {SI_Cd_two_speed_lines_on, "Cd_two_speed_lines_on", Cd_two_speed_lines_on},
    {SI_Cd_staging_lines_on, "Cd_staging_lines_on", Cd_staging_lines_on},
    {SI_Cd_pressure_method_1, "Cd_pressure_method_1", Cd_pressure_method_1},
    {SI_Cd_fan_dropleg_on, "Cd_fan_dropleg_on", Cd_fan_dropleg_on},
    {SI_Cd_fan_setpoint_on, "Cd_fan_setpoint_on", Cd_fan_setpoint_on},
    {SI_Cd_single_fan_pressure, "Cd_single_fan_pressure", Cd_single_fan_pressure},
    {SI_Cd_single_fan_dropleg, "Cd_single_fan_dropleg", Cd_single_fan_dropleg},
    {SI_Cd_single_fan_setpoint, "Cd_single_fan_setpoint", Cd_single_fan_setpoint},
    {SI_Cd_two_speed_pressure, "Cd_two_speed_pressure", Cd_two_speed_pressure},
    {SI_Cd_two_speed_dropleg, "Cd_two_speed_dropleg", Cd_two_speed_dropleg},
    {SI_Cd_two_speed_setpoint, "Cd_two_speed_setpoint", Cd_two_speed_setpoint},
    {SI_Cd_fan_status_cover_row, "Cd_fan_status_cover_row", Cd_fan_status_cover_row},
    {SI_Cd_not_averaged, "Cd_not_averaged", Cd_not_averaged},
    {SI_Cd_avg_compare_set, "Cd_avg_compare_set", Cd_avg_compare_set},
    {SI_Cd_sensor_type_2_or_4, "Cd_sensor_type_2_or_4", Cd_sensor_type_2_or_4},
    {SI_Cd_dropleg_shown, "Cd_dropleg_shown", Cd_dropleg_shown},
    {SI_Cd_dropleg_status_on, "Cd_dropleg_status_on", Cd_dropleg_status_on},
    {SI_Cd_inlet_monitor_set, "Cd_inlet_monitor_set", Cd_inlet_monitor_set},
    {SI_Cd_evap_inverter_line_on, "Cd_evap_inverter_line_on", Cd_evap_inverter_line_on},
    {SI_Cd_air_inverter_lines_on, "Cd_air_inverter_lines_on", Cd_air_inverter_lines_on},
    {SI_Cd_air_inverter_line_on, "Cd_air_inverter_line_on", Cd_air_inverter_line_on},
    {SI_Cd_air_two_speed_on, "Cd_air_two_speed_on", Cd_air_two_speed_on},
    {SI_Cd_evap_two_speed_on, "Cd_evap_two_speed_on", Cd_evap_two_speed_on},
    {SI_Cd_air_staging_on, "Cd_air_staging_on", Cd_air_staging_on},
    {SI_Cd_evap_staging_on, "Cd_evap_staging_on", Cd_evap_staging_on},
    {SI_Cd_evap_fan_setpoint_on, "Cd_evap_fan_setpoint_on", Cd_evap_fan_setpoint_on},
    {SI_Cd_evap_fan_dropleg_on, "Cd_evap_fan_dropleg_on", Cd_evap_fan_dropleg_on},
    {SI_Cd_air_single_dropleg_on, "Cd_air_single_dropleg_on", Cd_air_single_dropleg_on},
    {SI_Cd_air_single_setpoint_on, "Cd_air_single_setpoint_on", Cd_air_single_setpoint_on},
    {SI_Cd_air_two_speed_dropleg_on, "Cd_air_two_speed_dropleg_on", Cd_air_two_speed_dropleg_on},
    {SI_Cd_evap_two_speed_dropleg_on, "Cd_evap_two_speed_dropleg_on", Cd_evap_two_speed_dropleg_on},
    {SI_Cd_air_two_speed_setpoint_on, "Cd_air_two_speed_setpoint_on", Cd_air_two_speed_setpoint_on},
    {SI_Cd_evap_two_speed_setpoint_on, "Cd_evap_two_speed_setpoint_on", Cd_evap_two_speed_setpoint_on},
    {SI_Cd_inverter_lines_on, "Cd_inverter_lines_on", Cd_inverter_lines_on},
    {SI_Cd_evap_inverter_lines_on, "Cd_evap_inverter_lines_on", Cd_evap_inverter_lines_on},
    {SI_Cd_split_valve_set, "Cd_split_valve_set", Cd_split_valve_set},
    {SI_Cd_split_drop_fans_on, "Cd_split_drop_fans_on", Cd_split_drop_fans_on},
    {SI_Cd_split_ambient_on, "Cd_split_ambient_on", Cd_split_ambient_on},
    {SI_Cd_split_pressure_on, "Cd_split_pressure_on", Cd_split_pressure_on},
    {SI_Cd_multi_split_on, "Cd_multi_split_on", Cd_multi_split_on},
    {SI_Cd_split_level_temp_covers_row, "Cd_split_level_temp_covers_row", Cd_split_level_temp_covers_row},
    {SI_Cd_split_level_psi_covers_row, "Cd_split_level_psi_covers_row", Cd_split_level_psi_covers_row},
    {SI_Cd_multi_split_ambient_on, "Cd_multi_split_ambient_on", Cd_multi_split_ambient_on},
    {SI_Cd_multi_split_pressure_on, "Cd_multi_split_pressure_on", Cd_multi_split_pressure_on},
    {SI_Cd_split_override_on, "Cd_split_override_on", Cd_split_override_on},
    {SI_Cd_evap_dropleg_control, "Cd_evap_dropleg_control", Cd_evap_dropleg_control},
    {SI_Cd_louver_control_set, "Cd_louver_control_set", Cd_louver_control_set},
    {SI_Cd_louver_setpoints_on, "Cd_louver_setpoints_on", Cd_louver_setpoints_on},
    {SI_Cd_louver_dropleg_on, "Cd_louver_dropleg_on", Cd_louver_dropleg_on},
    {SI_Cd_pumps_present, "Cd_pumps_present", Cd_pumps_present},
    {SI_Cd_pump_dropleg_on, "Cd_pump_dropleg_on", Cd_pump_dropleg_on},
    {SI_Cd_pump_setpoints_on, "Cd_pump_setpoints_on", Cd_pump_setpoints_on},
    {SI_Cd_sump_set, "Cd_sump_set", Cd_sump_set},
    {SI_Cd_freeze_protect_set, "Cd_freeze_protect_set", Cd_freeze_protect_set},
    {SI_Cd_dump_valve_set, "Cd_dump_valve_set", Cd_dump_valve_set},
    {SI_Cd_dump_on_freeze_line_on, "Cd_dump_on_freeze_line_on", Cd_dump_on_freeze_line_on},
    {SI_Cd_dump_schedules_set, "Cd_dump_schedules_set", Cd_dump_schedules_set},
    {SI_Cd_pump_override_on, "Cd_pump_override_on", Cd_pump_override_on},
    {SI_Cd_dump_scheds_cover_row, "Cd_dump_scheds_cover_row", Cd_dump_scheds_cover_row},
    {SI_Cd_avg_inputs_cover_row, "Cd_avg_inputs_cover_row", Cd_avg_inputs_cover_row},
    {SI_Cd_avg_exclusion_on, "Cd_avg_exclusion_on", Cd_avg_exclusion_on},
    {SI_Cd_wcc_lines_on, "Cd_wcc_lines_on", Cd_wcc_lines_on},
    {SI_Cd_wcc_pressure_control, "Cd_wcc_pressure_control", Cd_wcc_pressure_control},
    {SI_Cd_wcc_temp_control, "Cd_wcc_temp_control", Cd_wcc_temp_control},
    {SI_Cd_wcc_water_supply_set, "Cd_wcc_water_supply_set", Cd_wcc_water_supply_set},
    {SI_Cd_wcc_water_supply_line_on, "Cd_wcc_water_supply_line_on", Cd_wcc_water_supply_line_on},
    {SI_Cd_wcc_tower_set, "Cd_wcc_tower_set", Cd_wcc_tower_set},
    {SI_Cd_wcc_alt_pumps_set, "Cd_wcc_alt_pumps_set", Cd_wcc_alt_pumps_set},
    {SI_Cd_wcc_flow_monitor_set, "Cd_wcc_flow_monitor_set", Cd_wcc_flow_monitor_set},
    {SI_Cd_wcc_tower_fan_plain, "Cd_wcc_tower_fan_plain", Cd_wcc_tower_fan_plain},
    {SI_Cd_wcc_tower_inverter_on, "Cd_wcc_tower_inverter_on", Cd_wcc_tower_inverter_on},
    {SI_Cd_wcc_spray_set, "Cd_wcc_spray_set", Cd_wcc_spray_set},
    {SI_Su_receiver_set, "Su_receiver_set", Su_receiver_set},
    {SI_Su_control_set, "Su_control_set", Su_control_set},
    {SI_Hr_control_set, "Hr_control_set", Hr_control_set},
    {SI_Hr_two_stages, "Hr_two_stages", Hr_two_stages},
    {SI_Hr_stages_cover_row, "Hr_stages_cover_row", Hr_stages_cover_row},
    {SI_Hr_stage_hvac_link_on, "Hr_stage_hvac_link_on", Hr_stage_hvac_link_on},
    {SI_Hr_stage_setpoints_on, "Hr_stage_setpoints_on", Hr_stage_setpoints_on},
    {SI_Hr_stage_hvac_status_on, "Hr_stage_hvac_status_on", Hr_stage_hvac_status_on},
    {SI_Hr_flush_set, "Hr_flush_set", Hr_flush_set},
    {SI_Hr_low_head_cutout_set, "Hr_low_head_cutout_set", Hr_low_head_cutout_set},
    {SI_Hr_high_head_cutout_set, "Hr_high_head_cutout_set", Hr_high_head_cutout_set},
    {SI_Hr_low_level_cutout_set, "Hr_low_level_cutout_set", Hr_low_level_cutout_set},
    {SI_Hr_low_head_line_on, "Hr_low_head_line_on", Hr_low_head_line_on},
    {SI_Hr_high_head_line_on, "Hr_high_head_line_on", Hr_high_head_line_on},
    {SI_Hr_level_type_line_on, "Hr_level_type_line_on", Hr_level_type_line_on},
    {SI_Hr_head_cutout_set, "Hr_head_cutout_set", Hr_head_cutout_set},
    {SI_Hr_level_setpoints_on, "Hr_level_setpoints_on", Hr_level_setpoints_on},
    {SI_Hr_any_cutout_set, "Hr_any_cutout_set", Hr_any_cutout_set},
    {SI_Hr_min_off_line_on, "Hr_min_off_line_on", Hr_min_off_line_on},
    {SI_Cd_avg_input_excluded, "Cd_avg_input_excluded", Cd_avg_input_excluded},
    {SI_Cd_vozovidiraz_set, "Cd_vozovidiraz_set", Cd_vozovidiraz_set},
    {SI_Cd_bleed_set, "Cd_bleed_set", Cd_bleed_set},
    {SI_Cd_bleed_split_line_on, "Cd_bleed_split_line_on", Cd_bleed_split_line_on},
    {SI_Cd_spr_dropleg_on, "Cd_spr_dropleg_on", Cd_spr_dropleg_on},
    {SI_Cd_spr_discharge_on, "Cd_spr_discharge_on", Cd_spr_discharge_on},
    {SI_Hv_units_present, "Hv_units_present", Hv_units_present},
    {SI_Hv_units_cover_row, "Hv_units_cover_row", Hv_units_cover_row},
    {SI_Fn_type_is_1, "Fn_type_is_1", Fn_type_is_1},
    {SI_Fn_type_above_1, "Fn_type_above_1", Fn_type_above_1},
    {SI_Fn_store_hours_speed_on, "Fn_store_hours_speed_on", Fn_store_hours_speed_on},
    {SI_Fn_off_hours_speed_on, "Fn_off_hours_speed_on", Fn_off_hours_speed_on},
    {SI_Hv_phase_loss_set, "Hv_phase_loss_set", Hv_phase_loss_set},
    {SI_Hv_return_sensors_several, "Hv_return_sensors_several", Hv_return_sensors_several},
    {SI_Hv_supply_sensors_several, "Hv_supply_sensors_several", Hv_supply_sensors_several},
    {SI_Fn_type_2_or_3, "Fn_type_2_or_3", Fn_type_2_or_3},
    {SI_Fn_lockout_line_on, "Fn_lockout_line_on", Fn_lockout_line_on},
    {SI_Hv_zone_sensors_several, "Hv_zone_sensors_several", Hv_zone_sensors_several},
    {SI_Cl_outside_coils_line_on, "Cl_outside_coils_line_on", Cl_outside_coils_line_on},
    {SI_Cl_precond_coils_cover_row, "Cl_precond_coils_cover_row", Cl_precond_coils_cover_row},
    {SI_Cl_precond_delays_cover_row, "Cl_precond_delays_cover_row", Cl_precond_delays_cover_row},
    {SI_Cl_stages_cover_row, "Cl_stages_cover_row", Cl_stages_cover_row},
    {SI_Cl_plain_stages_cover_row, "Cl_plain_stages_cover_row", Cl_plain_stages_cover_row},
    {SI_Cl_proof_line_on, "Cl_proof_line_on", Cl_proof_line_on},
    {SI_Cl_stages_present, "Cl_stages_present", Cl_stages_present},
    {SI_Cl_fan_speed_line_on, "Cl_fan_speed_line_on", Cl_fan_speed_line_on},
    {SI_Cl_max_suction_line_on, "Cl_max_suction_line_on", Cl_max_suction_line_on},
    {SI_Cl_ambient_lockout_set, "Cl_ambient_lockout_set", Cl_ambient_lockout_set},
    {SI_Cl_freeze_setpoint_on, "Cl_freeze_setpoint_on", Cl_freeze_setpoint_on},
    {SI_Cl_setback_set, "Cl_setback_set", Cl_setback_set},
    {SI_Cl_setback_override_on, "Cl_setback_override_on", Cl_setback_override_on},
    {SI_Cl_setback_scheds_cover_row, "Cl_setback_scheds_cover_row", Cl_setback_scheds_cover_row},
    {SI_Cl_setback_sched_10_covers_row, "Cl_setback_sched_10_covers_row", Cl_setback_sched_10_covers_row},
    {SI_Cl_setback_sched_11_covers_row, "Cl_setback_sched_11_covers_row", Cl_setback_sched_11_covers_row},
    {SI_Ht_setback_sched_10_covers_row, "Ht_setback_sched_10_covers_row", Ht_setback_sched_10_covers_row},
    {SI_Ht_setback_sched_11_covers_row, "Ht_setback_sched_11_covers_row", Ht_setback_sched_11_covers_row},
    {SI_Ht_reclaim_proof_line_on, "Ht_reclaim_proof_line_on", Ht_reclaim_proof_line_on},
    {SI_Ht_aux_proof_line_on, "Ht_aux_proof_line_on", Ht_aux_proof_line_on},
    {SI_Ht_aux_type_is_1, "Ht_aux_type_is_1", Ht_aux_type_is_1},
    {SI_Ht_aux_type_is_2, "Ht_aux_type_is_2", Ht_aux_type_is_2},
    {SI_Ht_aux_type_is_3, "Ht_aux_type_is_3", Ht_aux_type_is_3},
    {SI_Ht_aux_count_line_on, "Ht_aux_count_line_on", Ht_aux_count_line_on},
    {SI_Ht_reclaim_stages_cover_row, "Ht_reclaim_stages_cover_row", Ht_reclaim_stages_cover_row},
    {SI_Ht_aux_stages_cover_row, "Ht_aux_stages_cover_row", Ht_aux_stages_cover_row},
    {SI_Ht_gas_valve_on, "Ht_gas_valve_on", Ht_gas_valve_on},
    {SI_Ht_aux_target_covers_row, "Ht_aux_target_covers_row", Ht_aux_target_covers_row},
    {SI_Ht_stage_target_line_on, "Ht_stage_target_line_on", Ht_stage_target_line_on},
    {SI_Ht_aux_range_line_on, "Ht_aux_range_line_on", Ht_aux_range_line_on},
    {SI_Ht_aux_1_stages_cover_row, "Ht_aux_1_stages_cover_row", Ht_aux_1_stages_cover_row},
    {SI_Ht_aux_type_above_1, "Ht_aux_type_above_1", Ht_aux_type_above_1},
    {SI_Ht_gas_from_supply, "Ht_gas_from_supply", Ht_gas_from_supply},
    {SI_Ht_gas_from_zone, "Ht_gas_from_zone", Ht_gas_from_zone},
    {SI_Ht_heat_present, "Ht_heat_present", Ht_heat_present},
    {SI_Ht_aux_ambient_lockout_set, "Ht_aux_ambient_lockout_set", Ht_aux_ambient_lockout_set},
    {SI_Ht_reclaim_lockout_line_on, "Ht_reclaim_lockout_line_on", Ht_reclaim_lockout_line_on},
    {SI_Ht_aux_lockout_line_on, "Ht_aux_lockout_line_on", Ht_aux_lockout_line_on},
    {SI_Hv_high_supply_lockout_on, "Hv_high_supply_lockout_on", Hv_high_supply_lockout_on},
    {SI_Ht_any_heat, "Ht_any_heat", Ht_any_heat},
    {SI_Ht_fan_speed_line_on, "Ht_fan_speed_line_on", Ht_fan_speed_line_on},
    {SI_Ht_setback_set, "Ht_setback_set", Ht_setback_set},
    {SI_Ht_setback_override_on, "Ht_setback_override_on", Ht_setback_override_on},
    {SI_Ht_setback_scheds_cover_row, "Ht_setback_scheds_cover_row", Ht_setback_scheds_cover_row},
    {SI_Ht_reclaim_dehum_stage, "Ht_reclaim_dehum_stage", Ht_reclaim_dehum_stage},
    {SI_Fn_lockout_clear_line_on, "Fn_lockout_clear_line_on", Fn_lockout_clear_line_on},
    {SI_Hv_bypass_damper_set, "Hv_bypass_damper_set", Hv_bypass_damper_set},
    {SI_Hv_return_sensor_assigned, "Hv_return_sensor_assigned", Hv_return_sensor_assigned},
    {SI_Hv_supply_sensor_assigned, "Hv_supply_sensor_assigned", Hv_supply_sensor_assigned},
    {SI_Glob_inside_humidity_assigned, "Glob_inside_humidity_assigned", Glob_inside_humidity_assigned},
    {SI_Glob_outside_temp_assigned, "Glob_outside_temp_assigned", Glob_outside_temp_assigned},
    {SI_Dh_outside_humidity_line_on, "Dh_outside_humidity_line_on", Dh_outside_humidity_line_on},
    {SI_Cl_stages_unless_method_3, "Cl_stages_unless_method_3", Cl_stages_unless_method_3},
    {SI_Point_bnum_assigned, "Point_bnum_assigned", Point_bnum_assigned},
    {SI_Hv_zone_point_assigned, "Hv_zone_point_assigned", Hv_zone_point_assigned},
    {SI_Hv_method_is_0, "Hv_method_is_0", Hv_method_is_0},
    {SI_Hv_method_is_1, "Hv_method_is_1", Hv_method_is_1},
    {SI_Hv_some_unit_method_2, "Hv_some_unit_method_2", Hv_some_unit_method_2},
    {SI_Cl_ambient_lockout_line_on, "Cl_ambient_lockout_line_on", Cl_ambient_lockout_line_on},
    {SI_Cl_setback_line_on, "Cl_setback_line_on", Cl_setback_line_on},
    {SI_Cl_setback_offset_on, "Cl_setback_offset_on", Cl_setback_offset_on},
    {SI_Ht_gas_set, "Ht_gas_set", Ht_gas_set},
    {SI_Ht_aux_stages_present, "Ht_aux_stages_present", Ht_aux_stages_present},
    {SI_Ht_setback_offset_on, "Ht_setback_offset_on", Ht_setback_offset_on},
    {SI_Ht_aux_lockout_stage_on, "Ht_aux_lockout_stage_on", Ht_aux_lockout_stage_on},
    {SI_Dh_setback_sched_10_covers_row, "Dh_setback_sched_10_covers_row", Dh_setback_sched_10_covers_row},
    {SI_Dh_setback_sched_11_covers_row, "Dh_setback_sched_11_covers_row", Dh_setback_sched_11_covers_row},
    {SI_Dh_type_is_1, "Dh_type_is_1", Dh_type_is_1},
    {SI_Dh_type_is_2, "Dh_type_is_2", Dh_type_is_2},
    {SI_Dh_reclaim_in_dehum, "Dh_reclaim_in_dehum", Dh_reclaim_in_dehum},
    {SI_Dh_reclaim_offset_on, "Dh_reclaim_offset_on", Dh_reclaim_offset_on},
    {SI_Dh_aux_in_dehum, "Dh_aux_in_dehum", Dh_aux_in_dehum},
    {SI_Dh_aux_offset_on, "Dh_aux_offset_on", Dh_aux_offset_on},
    {SI_Dh_reclaim_offset_active, "Dh_reclaim_offset_active", Dh_reclaim_offset_active},
    {SI_Dh_aux_offset_active, "Dh_aux_offset_active", Dh_aux_offset_active},
    {SI_Dh_present, "Dh_present", Dh_present},
    {SI_Dh_aux_heat_line_on, "Dh_aux_heat_line_on", Dh_aux_heat_line_on},
    {SI_Dh_reclaim_heat_line_on, "Dh_reclaim_heat_line_on", Dh_reclaim_heat_line_on},
    {SI_Hv_method_not_2, "Hv_method_not_2", Hv_method_not_2},
    {SI_Hv_method_is_2, "Hv_method_is_2", Hv_method_is_2},
    {SI_Dh_control_line_on, "Dh_control_line_on", Dh_control_line_on},
    {SI_Dh_method_2_line_on, "Dh_method_2_line_on", Dh_method_2_line_on},
    {SI_Dh_sensor_choice_on, "Dh_sensor_choice_on", Dh_sensor_choice_on},
    {SI_Dh_temp_sensor_choice_on, "Dh_temp_sensor_choice_on", Dh_temp_sensor_choice_on},
    {SI_Dh_humidity_sensor_choice_on, "Dh_humidity_sensor_choice_on", Dh_humidity_sensor_choice_on},
    {SI_Dh_on_humidity, "Dh_on_humidity", Dh_on_humidity},
    {SI_Dh_on_dewpoint, "Dh_on_dewpoint", Dh_on_dewpoint},
    {SI_Dh_desiccant_dewpoint_on, "Dh_desiccant_dewpoint_on", Dh_desiccant_dewpoint_on},
    {SI_Dh_desiccant_humidity_on, "Dh_desiccant_humidity_on", Dh_desiccant_humidity_on},
    {SI_Dh_stages_cover_row, "Dh_stages_cover_row", Dh_stages_cover_row},
    {SI_Dh_dewpoint_target_covers_row, "Dh_dewpoint_target_covers_row", Dh_dewpoint_target_covers_row},
    {SI_Dh_humidity_target_covers_row, "Dh_humidity_target_covers_row", Dh_humidity_target_covers_row},
    {SI_Dh_outside_humidity_monitor_on, "Dh_outside_humidity_monitor_on", Dh_outside_humidity_monitor_on},
    {SI_Dh_outside_dewpoint_monitor_on, "Dh_outside_dewpoint_monitor_on", Dh_outside_dewpoint_monitor_on},
    {SI_Dh_setback_set, "Dh_setback_set", Dh_setback_set},
    {SI_Dh_setback_humidity_on, "Dh_setback_humidity_on", Dh_setback_humidity_on},
    {SI_Dh_setback_dewpoint_on, "Dh_setback_dewpoint_on", Dh_setback_dewpoint_on},
    {SI_Dh_heading_on, "Dh_heading_on", Dh_heading_on},
    {SI_Dh_fan_speed_line_on, "Dh_fan_speed_line_on", Dh_fan_speed_line_on},
    {SI_Dh_setback_lines_on, "Dh_setback_lines_on", Dh_setback_lines_on},
    {SI_Dh_setback_scheds_cover_row, "Dh_setback_scheds_cover_row", Dh_setback_scheds_cover_row},
    {SI_Dh_setback_override_on, "Dh_setback_override_on", Dh_setback_override_on},
    {SI_Dm_damper_enabled, "Dm_damper_enabled", Dm_damper_enabled},
    {SI_Dm_ambient_lockout_on, "Dm_ambient_lockout_on", Dm_ambient_lockout_on},
    {SI_Dm_scheds_cover_row, "Dm_scheds_cover_row", Dm_scheds_cover_row},
    {SI_Dm_sched_10_covers_row, "Dm_sched_10_covers_row", Dm_sched_10_covers_row},
    {SI_Dm_sched_11_covers_row, "Dm_sched_11_covers_row", Dm_sched_11_covers_row},
    {SI_Rtc_target_adjust_set, "Rtc_target_adjust_set", Rtc_target_adjust_set},
    {SI_Dm_controlled_by_line_on, "Dm_controlled_by_line_on", Dm_controlled_by_line_on},
    {SI_Co2_override_line_on, "Co2_override_line_on", Co2_override_line_on},
    {SI_Rtc_humidity_adjust_set, "Rtc_humidity_adjust_set", Rtc_humidity_adjust_set},
    {SI_Dm_method_is_1, "Dm_method_is_1", Dm_method_is_1},
    {SI_Dm_co2_override_clear, "Dm_co2_override_clear", Dm_co2_override_clear},
    {SI_Dm_co2_override_set, "Dm_co2_override_set", Dm_co2_override_set},
    {SI_Dm_night_mode_line_on, "Dm_night_mode_line_on", Dm_night_mode_line_on},
    {SI_Dm_sched_count_line_on, "Dm_sched_count_line_on", Dm_sched_count_line_on},
    {SI_Dm_econ_lockout_on, "Dm_econ_lockout_on", Dm_econ_lockout_on},
    {SI_Dm_humidity_lockout_on, "Dm_humidity_lockout_on", Dm_humidity_lockout_on},
    {SI_Dm_dewpoint_lockout_on, "Dm_dewpoint_lockout_on", Dm_dewpoint_lockout_on},
    {SI_Dm_co2_temp_lockout_on, "Dm_co2_temp_lockout_on", Dm_co2_temp_lockout_on},
    {SI_Dm_cool3_co2_line_on, "Dm_cool3_co2_line_on", Dm_cool3_co2_line_on},
    {SI_Dm_delays_line_on, "Dm_delays_line_on", Dm_delays_line_on},
    {SI_Dm_position_lines_on, "Dm_position_lines_on", Dm_position_lines_on},
    {SI_Dm_co2_override_line_on, "Dm_co2_override_line_on", Dm_co2_override_line_on},
    {SI_Dm_use_night_mode_set, "Dm_use_night_mode_set", Dm_use_night_mode_set},
    {SI_Dm_night_mode_temp_on, "Dm_night_mode_temp_on", Dm_night_mode_temp_on},
    {SI_Dm_night_mode_sched_on, "Dm_night_mode_sched_on", Dm_night_mode_sched_on},
    {SI_Dm_econ_on, "Dm_econ_on", Dm_econ_on},
    {SI_Dm_econ_enthalpy_on, "Dm_econ_enthalpy_on", Dm_econ_enthalpy_on},
    {SI_Dm_econ_humidity_on, "Dm_econ_humidity_on", Dm_econ_humidity_on},
    {SI_Dm_sched_count_alt_on, "Dm_sched_count_alt_on", Dm_sched_count_alt_on},
    {SI_Rtc_scheds_cover_row, "Rtc_scheds_cover_row", Rtc_scheds_cover_row},
    {SI_Rtc_sched_10_covers_row, "Rtc_sched_10_covers_row", Rtc_sched_10_covers_row},
    {SI_Rtc_sched_11_covers_row, "Rtc_sched_11_covers_row", Rtc_sched_11_covers_row},
    {SI_Lz_zones_cover_row, "Lz_zones_cover_row", Lz_zones_cover_row},
    {SI_Lz_zones_present, "Lz_zones_present", Lz_zones_present},
    {SI_Lz_share_photocells_set, "Lz_share_photocells_set", Lz_share_photocells_set},
    {SI_Lz_panels_cover_row, "Lz_panels_cover_row", Lz_panels_cover_row},
    {SI_Lz_name_user_defined, "Lz_name_user_defined", Lz_name_user_defined},
    {SI_Lz_control_sensor_line_on, "Lz_control_sensor_line_on", Lz_control_sensor_line_on},
    {SI_Lz_photo_type_set, "Lz_photo_type_set", Lz_photo_type_set},
    {SI_Lz_photo_type_is_2, "Lz_photo_type_is_2", Lz_photo_type_is_2},
    {SI_Lz_photo_type_is_3, "Lz_photo_type_is_3", Lz_photo_type_is_3},
    {SI_Lz_relays_present, "Lz_relays_present", Lz_relays_present},
    {SI_Lz_photo_lines_on, "Lz_photo_lines_on", Lz_photo_lines_on},
    {SI_Lz_failsafe_line_on, "Lz_failsafe_line_on", Lz_failsafe_line_on},
    {SI_Lz_relays_cover_row, "Lz_relays_cover_row", Lz_relays_cover_row},
    {SI_Lz_trip_levels_cover_row, "Lz_trip_levels_cover_row", Lz_trip_levels_cover_row},
    {SI_Lz_relay_lines_cover_row, "Lz_relay_lines_cover_row", Lz_relay_lines_cover_row},
    {SI_Lz_rotate_line_on, "Lz_rotate_line_on", Lz_rotate_line_on},
    {SI_Lz_keep_on_choice_on, "Lz_keep_on_choice_on", Lz_keep_on_choice_on},
    {SI_Lz_override_switch_set, "Lz_override_switch_set", Lz_override_switch_set},
    {SI_Lz_burglar_override_set, "Lz_burglar_override_set", Lz_burglar_override_set},
    {SI_Lz_dimmer_enabled, "Lz_dimmer_enabled", Lz_dimmer_enabled},
    {SI_Lz_dimmer_fault_set, "Lz_dimmer_fault_set", Lz_dimmer_fault_set},
    {SI_Lz_zone_type_not_1, "Lz_zone_type_not_1", Lz_zone_type_not_1},
    {SI_Lz_zone_type_is_1, "Lz_zone_type_is_1", Lz_zone_type_is_1},
    {SI_Lz_zone_alarm_is_2, "Lz_zone_alarm_is_2", Lz_zone_alarm_is_2},
    {SI_Lz_dimmer_target_on, "Lz_dimmer_target_on", Lz_dimmer_target_on},
    {SI_Lz_dimmer_range_on, "Lz_dimmer_range_on", Lz_dimmer_range_on},
    {SI_Lz_dimmer_setback_set, "Lz_dimmer_setback_set", Lz_dimmer_setback_set},
    {SI_Lz_failsafe_set, "Lz_failsafe_set", Lz_failsafe_set},
    {SI_Lz_scheds_cover_row, "Lz_scheds_cover_row", Lz_scheds_cover_row},
    {SI_Lz_sched_11_covers_row, "Lz_sched_11_covers_row", Lz_sched_11_covers_row},
    {SI_Lz_sched_other_covers_row, "Lz_sched_other_covers_row", Lz_sched_other_covers_row},
    {SI_Lz_line_after_scheds, "Lz_line_after_scheds", Lz_line_after_scheds},
    {SI_Lz_control_points_count_on, "Lz_control_points_count_on", Lz_control_points_count_on},
    {SI_Lz_panels_or_cutlers, "Lz_panels_or_cutlers", Lz_panels_or_cutlers},
    {SI_Lz_delay_left_set, "Lz_delay_left_set", Lz_delay_left_set},
    {SI_Lz_relay_zone, "Lz_relay_zone", Lz_relay_zone},
    {SI_Lz_control_points_on, "Lz_control_points_on", Lz_control_points_on},
    {SI_Lz_timeout_line_on, "Lz_timeout_line_on", Lz_timeout_line_on},
    {SI_Lz_shutdown_input_set, "Lz_shutdown_input_set", Lz_shutdown_input_set},
    {SI_Lz_timed_shutdown_on, "Lz_timed_shutdown_on", Lz_timed_shutdown_on},
    {SI_Em_meters_cover_row, "Em_meters_cover_row", Em_meters_cover_row},
    {SI_Em_meters_present, "Em_meters_present", Em_meters_present},
    {SI_Em_kind_is_1, "Em_kind_is_1", Em_kind_is_1},
    {SI_Em_kind_is_2, "Em_kind_is_2", Em_kind_is_2},
    {SI_Em_kind_is_3, "Em_kind_is_3", Em_kind_is_3},
    {SI_Em_kind_is_4, "Em_kind_is_4", Em_kind_is_4},
    {SI_Em_kind_is_5, "Em_kind_is_5", Em_kind_is_5},
    {SI_Em_kind_not_5, "Em_kind_not_5", Em_kind_not_5},
    {SI_Em_kind_2_or_4, "Em_kind_2_or_4", Em_kind_2_or_4},
    {SI_Em_kind_0_or_3, "Em_kind_0_or_3", Em_kind_0_or_3},
    {SI_Em_kind_3_comm_0, "Em_kind_3_comm_0", Em_kind_3_comm_0},
    {SI_Em_kind_3_comm_set, "Em_kind_3_comm_set", Em_kind_3_comm_set},
    {SI_Em_user_values_on, "Em_user_values_on", Em_user_values_on},
    {SI_Em_users_cover_row, "Em_users_cover_row", Em_users_cover_row},
    {SI_Line_value_positive_at_bnum, "Line_value_positive_at_bnum", Line_value_positive_at_bnum},
    {SI_Em_kind_5_users_cover_row, "Em_kind_5_users_cover_row", Em_kind_5_users_cover_row},
    {SI_Em_kind_5_no_users, "Em_kind_5_no_users", Em_kind_5_no_users},
    {SI_Em_ratio_lines_on, "Em_ratio_lines_on", Em_ratio_lines_on},
    {SI_Dl_no_meter, "Dl_no_meter", Dl_no_meter},
    {SI_Dl_uses_this_meter, "Dl_uses_this_meter", Dl_uses_this_meter},
    {SI_Dl_meter_choice_line_on, "Dl_meter_choice_line_on", Dl_meter_choice_line_on},
    {SI_Dl_coupling_on, "Dl_coupling_on", Dl_coupling_on},
    {SI_Rail_adaptive_set, "Rail_adaptive_set", Rail_adaptive_set},
    {SI_Rail_adaptive_clear, "Rail_adaptive_clear", Rail_adaptive_clear},
    {SI_Rail_relays_present, "Rail_relays_present", Rail_relays_present},
    {SI_Rail_dewpoint_line_on, "Rail_dewpoint_line_on", Rail_dewpoint_line_on},
    {SI_Rail_relays_cover_row, "Rail_relays_cover_row", Rail_relays_cover_row},
    {SI_Rail_hvac_humidity_line_on, "Rail_hvac_humidity_line_on", Rail_hvac_humidity_line_on},
    {SI_Mis_vo_override_point_set, "Mis_vo_override_point_set", Mis_vo_override_point_set},
    {SI_Mis_alarms_cover_row, "Mis_alarms_cover_row", Mis_alarms_cover_row},
    {SI_Mis_alarm_entry_on, "Mis_alarm_entry_on", Mis_alarm_entry_on},
    {SI_Mis_alarm_cycles_on, "Mis_alarm_cycles_on", Mis_alarm_cycles_on},
    {SI_Bp_alarms_cover_row, "Bp_alarms_cover_row", Bp_alarms_cover_row},
    {SI_Bp_alarm_entry_on, "Bp_alarm_entry_on", Bp_alarm_entry_on},
    {SI_Bp_alarm_cycles_on, "Bp_alarm_cycles_on", Bp_alarm_cycles_on},
    {SI_Alm_action_show_is_1, "Alm_action_show_is_1", Alm_action_show_is_1},
    {SI_Alm_action_show_is_0, "Alm_action_show_is_0", Alm_action_show_is_0},
    {SI_Alm_some_stop_3_or_4, "Alm_some_stop_3_or_4", Alm_some_stop_3_or_4},
    {SI_Alm_test_action_line_on, "Alm_test_action_line_on", Alm_test_action_line_on},
    {SI_Alm_test_set, "Alm_test_set", Alm_test_set},
    {SI_Alm_test_by_schedule, "Alm_test_by_schedule", Alm_test_by_schedule},
    {SI_Alm_test_by_interval, "Alm_test_by_interval", Alm_test_by_interval},
    {SI_Alm_suspend_set, "Alm_suspend_set", Alm_suspend_set},
    {SI_Alarm_relay_set_at_row, "Alarm_relay_set_at_row", Alarm_relay_set_at_row},
    {SI_Hist_points_present, "Hist_points_present", Hist_points_present},
    {SI_Leak_detectors_cover_row, "Leak_detectors_cover_row", Leak_detectors_cover_row},
    {SI_Leak_alarm_relay_set, "Leak_alarm_relay_set", Leak_alarm_relay_set},
    {SI_Leak_shunt_relays_exceed_row, "Leak_shunt_relays_exceed_row", Leak_shunt_relays_exceed_row},
    {SI_Leak_type_is_2, "Leak_type_is_2", Leak_type_is_2},
    {SI_Leak_some_configured, "Leak_some_configured", Leak_some_configured},
    {SI_Mis_relays_present, "Mis_relays_present", Mis_relays_present},
    {SI_Mis_sensors_present, "Mis_sensors_present", Mis_sensors_present},
    {SI_Mis_outputs_present, "Mis_outputs_present", Mis_outputs_present},
    {SI_Mis_inputs_present, "Mis_inputs_present", Mis_inputs_present},
    {SI_Anlg_override_is_2_at_bnum, "Anlg_override_is_2_at_bnum", Anlg_override_is_2_at_bnum},
    {SI_Anlg_override_not_2_at_bnum, "Anlg_override_not_2_at_bnum", Anlg_override_not_2_at_bnum},
    {SI_Bp_override_is_2, "Bp_override_is_2", Bp_override_is_2},
    {SI_Bp_override_not_2, "Bp_override_not_2", Bp_override_not_2},
    {SI_List_point_fail_action_on, "List_point_fail_action_on", List_point_fail_action_on},
    {SI_Bp_fail_action_on, "Bp_fail_action_on", Bp_fail_action_on},
    {SI_List_point_type_is_94, "List_point_type_is_94", List_point_type_is_94},
    {SI_Anlg_value_type_is_94, "Anlg_value_type_is_94", Anlg_value_type_is_94},
    {SI_Ao_failsafe_lines_on, "Ao_failsafe_lines_on", Ao_failsafe_lines_on},
    {SI_Ao_predefined_value_on, "Ao_predefined_value_on", Ao_predefined_value_on},
    {SI_Io_net_status_below_162, "Io_net_status_below_162", Io_net_status_below_162},
    {SI_Io_net_status_1000_to_1161, "Io_net_status_1000_to_1161", Io_net_status_1000_to_1161},
    {SI_Io_net_status_is_ff, "Io_net_status_is_ff", Io_net_status_is_ff},
    {SI_Node_some_board_type_ff, "Node_some_board_type_ff", Node_some_board_type_ff},
    {SI_Node_supports_main_switch, "Node_supports_main_switch", Node_supports_main_switch},
    {SI_Node_supports_defrost_stop, "Node_supports_defrost_stop", Node_supports_defrost_stop},
    {SI_Node_supports_defrost, "Node_supports_defrost", Node_supports_defrost},
    {SI_Node_supports_cleaning, "Node_supports_cleaning", Node_supports_cleaning},
    {SI_Node_supports_light, "Node_supports_light", Node_supports_light},
    {SI_Node_supports_nightsb, "Node_supports_nightsb", Node_supports_nightsb},
    {SI_Node_supports_shutdown, "Node_supports_shutdown", Node_supports_shutdown},
    {SI_Node_is_dt000axx, "Node_is_dt000axx", Node_is_dt000axx},
    {SI_Comm_modem_line_on, "Comm_modem_line_on", Comm_modem_line_on},
    {SI_Eth_internet_set, "Eth_internet_set", Eth_internet_set},
    {SI_Eth_dhcp_on, "Eth_dhcp_on", Eth_dhcp_on},
    {SI_Eth_static_address_on, "Eth_static_address_on", Eth_static_address_on},
    {SI_Eth_dhcp_backup_on, "Eth_dhcp_backup_on", Eth_dhcp_backup_on},
    {SI_Eth_gateway_lines_on, "Eth_gateway_lines_on", Eth_gateway_lines_on},
    {SI_Eth_ext_internet_on, "Eth_ext_internet_on", Eth_ext_internet_on},
    {SI_Eth_dns_on, "Eth_dns_on", Eth_dns_on},
    {SI_Eth_dns_servers_on, "Eth_dns_servers_on", Eth_dns_servers_on},
    {SI_Eth_master_name_on, "Eth_master_name_on", Eth_master_name_on},
    {SI_Eth_ntp_on, "Eth_ntp_on", Eth_ntp_on},
    {SI_Eth_ntp_address_on, "Eth_ntp_address_on", Eth_ntp_address_on},
    {SI_Eth_host_network_on, "Eth_host_network_on", Eth_host_network_on},
    {SI_Eth_peer_address_on, "Eth_peer_address_on", Eth_peer_address_on},
    {SI_Eth_slave_name_on, "Eth_slave_name_on", Eth_slave_name_on},
    {SI_Eth_stack_dns_set, "Eth_stack_dns_set", Eth_stack_dns_set},
    {SI_Eth_dns_master, "Eth_dns_master", Eth_dns_master},
    {SI_Eth_dns_slave, "Eth_dns_slave", Eth_dns_slave},
    {SI_Eth_ntp_type_on, "Eth_ntp_type_on", Eth_ntp_type_on},
    {SI_Eth_ntp_by_name_on, "Eth_ntp_by_name_on", Eth_ntp_by_name_on},
    {SI_Comm_phones_cover_bnum, "Comm_phones_cover_bnum", Comm_phones_cover_bnum},
    {SI_Comm_nets_cover_bnum, "Comm_nets_cover_bnum", Comm_nets_cover_bnum},
    {SI_Comm_printer_set, "Comm_printer_set", Comm_printer_set},
    {SI_Comm_sched_type_is_1, "Comm_sched_type_is_1", Comm_sched_type_is_1},
    {SI_Comm_net_type_set, "Comm_net_type_set", Comm_net_type_set},
    {SI_Comm_email_lines_on, "Comm_email_lines_on", Comm_email_lines_on},
    {SI_Comm_email_server_type_on, "Comm_email_server_type_on", Comm_email_server_type_on},
    {SI_Comm_email_server_name_on, "Comm_email_server_name_on", Comm_email_server_name_on},
    {SI_Comm_email_server_address_on, "Comm_email_server_address_on", Comm_email_server_address_on},
    {SI_Comm_email_auth_on, "Comm_email_auth_on", Comm_email_auth_on},
    {SI_Rscn_channel_2_is_1, "Rscn_channel_2_is_1", Rscn_channel_2_is_1},
    {SI_Rscn_range_lines_on, "Rscn_range_lines_on", Rscn_range_lines_on},
    {SI_Rscn_subnet_lines_on, "Rscn_subnet_lines_on", Rscn_subnet_lines_on},
    {SI_Rscn_channel_3_set, "Rscn_channel_3_set", Rscn_channel_3_set},
    {SI_Eth_internet_master, "Eth_internet_master", Eth_internet_master},
    {SI_Eth_dns_host_network, "Eth_dns_host_network", Eth_dns_host_network},
    {SI_Eth_master_set, "Eth_master_set", Eth_master_set},
    {SI_Eth_master_clear, "Eth_master_clear", Eth_master_clear},
};
constexpr Bound<Scr_line_fn> label_fns[] = {
    {LB_NONE, "", nullptr},
    {LB_Label_phrase_number, "Label_phrase_number", Label_phrase_number},
    {LB_Label_open_day, "Label_open_day", Label_open_day},
    {LB_Label_close_day, "Label_close_day", Label_close_day},
    {LB_Label_language_slot, "Label_language_slot", Label_language_slot},
    {LB_Label_group_number, "Label_group_number", Label_group_number},
    {LB_Label_output_limit, "Label_output_limit", Label_output_limit},
    {LB_Label_dimmer_output, "Label_dimmer_output", Label_dimmer_output},
    {LB_Label_alarm_channel, "Label_alarm_channel", Label_alarm_channel},
    {LB_Label_relay_letter, "Label_relay_letter", Label_relay_letter},
    {LB_Label_phone_number, "Label_phone_number", Label_phone_number},
    {LB_Label_network_number, "Label_network_number", Label_network_number},
    {LB_Label_point_name, "Label_point_name", Label_point_name},
    {LB_Label_avg_condenser_sensor, "Label_avg_condenser_sensor", Label_avg_condenser_sensor},
    {LB_Format_emon_addr, "Format_emon_addr", Format_emon_addr},
    {LB_Format_leak_name, "Format_leak_name", Format_leak_name},
    {LB_Label_leak_zone_name, "Label_leak_zone_name", Label_leak_zone_name},
    {LB_Label_float_on_point, "Label_float_on_point", Label_float_on_point},
    {LB_Label_compressor, "Label_compressor", Label_compressor},
    {LB_Label_compressor_output_name, "Label_compressor_output_name", Label_compressor_output_name},
    {LB_Label_schedule_previous, "Label_schedule_previous", Label_schedule_previous},
    {LB_Label_schedule_next, "Label_schedule_next", Label_schedule_next},
    {LB_Label_with_value, "Label_with_value", Label_with_value},
    {LB_Label_gsp_delay_header, "Label_gsp_delay_header", Label_gsp_delay_header},
    {LB_Label_gsp_delay, "Label_gsp_delay", Label_gsp_delay},
    {LB_Label_io_scan_status, "Label_io_scan_status", Label_io_scan_status},
    {LB_Label_weather, "Label_weather", Label_weather},
    {LB_Label_rail_relay_name, "Label_rail_relay_name", Label_rail_relay_name},
    {LB_Label_rail_dewpoint_above, "Label_rail_dewpoint_above", Label_rail_dewpoint_above},
    {LB_Label_rail_dewpoint_below, "Label_rail_dewpoint_below", Label_rail_dewpoint_below},
    {LB_Label_rail_duty_above, "Label_rail_duty_above", Label_rail_duty_above},
    {LB_Label_rail_duty_below, "Label_rail_duty_below", Label_rail_duty_below},
    {LB_Label_vqc74_address, "Label_vqc74_address", Label_vqc74_address},
    {LB_Label_fan_stage, "Label_fan_stage", Label_fan_stage},
    {LB_Label_rampup, "Label_rampup", Label_rampup},
    {LB_Label_next_test_alarm, "Label_next_test_alarm", Label_next_test_alarm},
    {LB_Label_suspended, "Label_suspended", Label_suspended},
    {LB_Label_context_relay_letter, "Label_context_relay_letter", Label_context_relay_letter},
    {LB_Label_action_use, "Label_action_use", Label_action_use},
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
    {VF_Line_fetch_misc_point, "Line_fetch_misc_point", Line_fetch_misc_point},
    {VF_Line_control_point, "Line_control_point", Line_control_point},
    {VF_Line_output_limit, "Line_output_limit", Line_output_limit},
    {VF_Line_override_output, "Line_override_output", Line_override_output},
    {VF_Line_failsafe_value, "Line_failsafe_value", Line_failsafe_value},
    {VF_Line_fetch_plus_one, "Line_fetch_plus_one", Line_fetch_plus_one},
    {VF_Line_fetch_yes_no, "Line_fetch_yes_no", Line_fetch_yes_no},
    {VF_Line_fetch_hours, "Line_fetch_hours", Line_fetch_hours},
    {VF_Line_fetch_minutes_part, "Line_fetch_minutes_part", Line_fetch_minutes_part},
    {VF_Line_fetch_hh_mm, "Line_fetch_hh_mm", Line_fetch_hh_mm},
    {VF_Line_fetch_plain, "Line_fetch_plain", Line_fetch_plain},
    {VF_Line_fetch_override_state, "Line_fetch_override_state", Line_fetch_override_state},
    {VF_Line_fetch_dual_target, "Line_fetch_dual_target", Line_fetch_dual_target},
    {VF_Line_fetch_dual_range, "Line_fetch_dual_range", Line_fetch_dual_range},
    {VF_Line_count_suction_groups, "Line_count_suction_groups", Line_count_suction_groups},
    {VF_Line_count_hvac_units, "Line_count_hvac_units", Line_count_hvac_units},
    {VF_Line_count_lighting_zones, "Line_count_lighting_zones", Line_count_lighting_zones},
    {VF_Line_count_meters, "Line_count_meters", Line_count_meters},
    {VF_Line_count_leak_detectors, "Line_count_leak_detectors", Line_count_leak_detectors},
    {VF_Line_count_drives, "Line_count_drives", Line_count_drives},
    {VF_Line_count_compressors, "Line_count_compressors", Line_count_compressors},
    {VF_Line_count_circuits, "Line_count_circuits", Line_count_circuits},
    {VF_Line_fetch_schedule_count, "Line_fetch_schedule_count", Line_fetch_schedule_count},
    {VF_Line_fetch_target_mode, "Line_fetch_target_mode", Line_fetch_target_mode},
    {VF_Line_first_list_value, "Line_first_list_value", Line_first_list_value},
    {VF_Line_fetch_zone_point_state, "Line_fetch_zone_point_state", Line_fetch_zone_point_state},
    {VF_Line_fetch_dimmer_output, "Line_fetch_dimmer_output", Line_fetch_dimmer_output},
    {VF_Line_fetch_dimmer_feedback, "Line_fetch_dimmer_feedback", Line_fetch_dimmer_feedback},
    {VF_Line_fetch_demand_step, "Line_fetch_demand_step", Line_fetch_demand_step},
    {VF_Line_fetch_point_overridden, "Line_fetch_point_overridden", Line_fetch_point_overridden},
    {VF_Line_fetch_context_overridden, "Line_fetch_context_overridden", Line_fetch_context_overridden},
    {VF_Line_digital_runtime_today, "Line_digital_runtime_today", Line_digital_runtime_today},
    {VF_Line_digital_runtime_yesterday, "Line_digital_runtime_yesterday", Line_digital_runtime_yesterday},
    {VF_Line_digital_total_hours, "Line_digital_total_hours", Line_digital_total_hours},
    {VF_Line_digital_cycles_today, "Line_digital_cycles_today", Line_digital_cycles_today},
    {VF_Line_digital_cycles_yesterday, "Line_digital_cycles_yesterday", Line_digital_cycles_yesterday},
    {VF_Line_digital_last_on, "Line_digital_last_on", Line_digital_last_on},
    {VF_Line_digital_last_off, "Line_digital_last_off", Line_digital_last_off},
    {VF_Line_vqc74_address, "Line_vqc74_address", Line_vqc74_address},
    {VF_Line_vqc74_flag, "Line_vqc74_flag", Line_vqc74_flag},
    {VF_Line_fetch_rack_group, "Line_fetch_rack_group", Line_fetch_rack_group},
    {VF_Line_fetch_rack_group_by_width, "Line_fetch_rack_group_by_width", Line_fetch_rack_group_by_width},
    {VF_Line_fetch_fan_cut_in, "Line_fetch_fan_cut_in", Line_fetch_fan_cut_in},
    {VF_Line_fetch_fan_cut_out, "Line_fetch_fan_cut_out", Line_fetch_fan_cut_out},
    {VF_Line_fetch_cool_stage_delay, "Line_fetch_cool_stage_delay", Line_fetch_cool_stage_delay},
    {VF_Line_fetch_lockout_bit, "Line_fetch_lockout_bit", Line_fetch_lockout_bit},
    {VF_Line_alarm_columns_header, "Line_alarm_columns_header", Line_alarm_columns_header},
    {VF_Line_alarm_columns, "Line_alarm_columns", Line_alarm_columns},
    {VF_Line_fetch_secret, "Line_fetch_secret", Line_fetch_secret},
    {VF_Line_setup_text, "Line_setup_text", Line_setup_text},
    {VF_Line_vqc74_count, "Line_vqc74_count", Line_vqc74_count},
    {VF_Line_gsp_delay_text, "Line_gsp_delay_text", Line_gsp_delay_text},
    {VF_Line_list_enable, "Line_list_enable", Line_list_enable},
    {VF_Line_list_level, "Line_list_level", Line_list_level},
    {VF_Line_list_setpoint, "Line_list_setpoint", Line_list_setpoint},
    {VF_Line_list_time_count, "Line_list_time_count", Line_list_time_count},
    {VF_Line_list_time_unit, "Line_list_time_unit", Line_list_time_unit},
    {VF_Line_list_cycles, "Line_list_cycles", Line_list_cycles},
    {VF_Line_list_action, "Line_list_action", Line_list_action},
    {VF_Line_alarm_count, "Line_alarm_count", Line_alarm_count},
    {VF_Line_alarm_count_at_point, "Line_alarm_count_at_point", Line_alarm_count_at_point},
    {VF_Line_test_alarm_action, "Line_test_alarm_action", Line_test_alarm_action},
    {VF_Format_alarm_columns, "Format_alarm_columns", Format_alarm_columns},
    {VF_Line_io_scan_status, "Line_io_scan_status", Line_io_scan_status},
    {VF_Line_board_count_header, "Line_board_count_header", Line_board_count_header},
    {VF_Line_board_count, "Line_board_count", Line_board_count},
    {VF_Line_free_count, "Line_free_count", Line_free_count},
    {VF_Line_rescan_range_type, "Line_rescan_range_type", Line_rescan_range_type},
    {VF_Line_relay_operation, "Line_relay_operation", Line_relay_operation},
    {VF_Line_relay_operation_at, "Line_relay_operation_at", Line_relay_operation_at},
    {VF_Line_zone_relay_operation, "Line_zone_relay_operation", Line_zone_relay_operation},
    {VF_Line_point_operation, "Line_point_operation", Line_point_operation},
    {VF_Line_point_value, "Line_point_value", Line_point_value},
    {VF_Format_anlg_current_value, "Format_anlg_current_value", Format_anlg_current_value},
    {VF_Format_anlg_override_value, "Format_anlg_override_value", Format_anlg_override_value},
    {VF_Line_point_calibration, "Line_point_calibration", Line_point_calibration},
    {VF_Format_anlg_calibration, "Format_anlg_calibration", Format_anlg_calibration},
    {VF_Line_history_point_name, "Line_history_point_name", Line_history_point_name},
    {VF_Line_tqc_ip_address, "Line_tqc_ip_address", Line_tqc_ip_address},
    {VF_Line_tqc_host_name, "Line_tqc_host_name", Line_tqc_host_name},
    {VF_Line_tqc_mac_address, "Line_tqc_mac_address", Line_tqc_mac_address},
    {VF_Line_tqc_lon_address, "Line_tqc_lon_address", Line_tqc_lon_address},
    {VF_Line_tqc_major_version, "Line_tqc_major_version", Line_tqc_major_version},
    {VF_Line_tqc_minor_version, "Line_tqc_minor_version", Line_tqc_minor_version},
    {VF_Line_tqc_order_head, "Line_tqc_order_head", Line_tqc_order_head},
    {VF_Line_tqc_order_tail, "Line_tqc_order_tail", Line_tqc_order_tail},
    {VF_Line_tqc_software_version, "Line_tqc_software_version", Line_tqc_software_version},
    {VF_Line_tqc_heap_total, "Line_tqc_heap_total", Line_tqc_heap_total},
    {VF_Line_tqc_heap_free, "Line_tqc_heap_free", Line_tqc_heap_free},
    {VF_Line_tqc_heap_low_water, "Line_tqc_heap_low_water", Line_tqc_heap_low_water},
    {VF_Line_tqc_netpages_free, "Line_tqc_netpages_free", Line_tqc_netpages_free},
    {VF_Line_tqc_netpages_low_water, "Line_tqc_netpages_low_water", Line_tqc_netpages_low_water},
    {VF_Line_tqc_flash_writes, "Line_tqc_flash_writes", Line_tqc_flash_writes},
    {VF_Format_node_value_line, "Format_node_value_line", Format_node_value_line},
    {VF_Format_node_state_line, "Format_node_state_line", Format_node_state_line},
    {VF_Format_node_status_line, "Format_node_status_line", Format_node_status_line},
    {VF_Format_ahu_status_line, "Format_ahu_status_line", Format_ahu_status_line},
    {VF_Format_node_point_line, "Format_node_point_line", Format_node_point_line},
    {VF_Format_hvac_unit_name, "Format_hvac_unit_name", Format_hvac_unit_name},
    {VF_Line_lighting_zone_name, "Line_lighting_zone_name", Line_lighting_zone_name},
    {VF_Format_circuit_type_line, "Format_circuit_type_line", Format_circuit_type_line},
    {VF_Line_drive_name, "Line_drive_name", Line_drive_name},
    {VF_Line_suction_group_type, "Line_suction_group_type", Line_suction_group_type},
    {VF_Line_meter_power_factor, "Line_meter_power_factor", Line_meter_power_factor},
    {VF_Line_node_value, "Line_node_value", Line_node_value},
    {VF_Line_node_value_text, "Line_node_value_text", Line_node_value_text},
    {VF_Line_setback_status, "Line_setback_status", Line_setback_status},
    {VF_Line_fan_status, "Line_fan_status", Line_fan_status},
    {VF_Line_damper_volts, "Line_damper_volts", Line_damper_volts},
    {VF_Line_dewpoint, "Line_dewpoint", Line_dewpoint},
    {VF_Line_suction_algorithm_status, "Line_suction_algorithm_status", Line_suction_algorithm_status},
    {VF_Line_compressor_status, "Line_compressor_status", Line_compressor_status},
    {VF_Line_suction_capacity, "Line_suction_capacity", Line_suction_capacity},
    {VF_Line_unloader_capacity, "Line_unloader_capacity", Line_unloader_capacity},
    {VF_Line_door_position, "Line_door_position", Line_door_position},
    {VF_Line_zone_delay_kind, "Line_zone_delay_kind", Line_zone_delay_kind},
    {VF_Line_meter_time, "Line_meter_time", Line_meter_time},
    {VF_Line_total_power, "Line_total_power", Line_total_power},
    {VF_Line_total_reactive_power, "Line_total_reactive_power", Line_total_reactive_power},
    {VF_Line_average_power_factor, "Line_average_power_factor", Line_average_power_factor},
    {VF_Format_point_line, "Format_point_line", Format_point_line},
    {VF_Line_value_by_position, "Line_value_by_position", Line_value_by_position},
    {VF_Format_line_value_unit, "Format_line_value_unit", Format_line_value_unit},
    {VF_Line_cool_stage_status, "Line_cool_stage_status", Line_cool_stage_status},
    {VF_Line_heat_stage_status, "Line_heat_stage_status", Line_heat_stage_status},
    {VF_Line_suction_actual_temp, "Line_suction_actual_temp", Line_suction_actual_temp},
    {VF_Line_suction_target_temp, "Line_suction_target_temp", Line_suction_target_temp},
    {VF_Line_discharge_pressure, "Line_discharge_pressure", Line_discharge_pressure},
    {VF_Line_desuperheat_temp, "Line_desuperheat_temp", Line_desuperheat_temp},
    {VF_Line_oil_pressure, "Line_oil_pressure", Line_oil_pressure},
    {VF_Line_condenser_target, "Line_condenser_target", Line_condenser_target},
    {VF_Line_split_status, "Line_split_status", Line_split_status},
    {VF_Line_avg_condenser_sensor, "Line_avg_condenser_sensor", Line_avg_condenser_sensor},
    {VF_Line_zone_timeout, "Line_zone_timeout", Line_zone_timeout},
    {VF_Line_photocell, "Line_photocell", Line_photocell},
    {VF_Line_switch_state, "Line_switch_state", Line_switch_state},
    {VF_Line_leak_ppm, "Line_leak_ppm", Line_leak_ppm},
    {VF_Line_meter_parameter, "Line_meter_parameter", Line_meter_parameter},
    {VF_Line_meter_parameter_scaled, "Line_meter_parameter_scaled", Line_meter_parameter_scaled},
    {VF_Line_meter_value, "Line_meter_value", Line_meter_value},
    {VF_Format_point_ref_line, "Format_point_ref_line", Format_point_ref_line},
    {VF_Line_point_name, "Line_point_name", Line_point_name},
    {VF_Line_phrase_text, "Line_phrase_text", Line_phrase_text},
    {VF_Line_mac_address, "Line_mac_address", Line_mac_address},
    {VF_Line_temp_control_sensor, "Line_temp_control_sensor", Line_temp_control_sensor},
    {VF_Line_defrost_termination_sensor, "Line_defrost_termination_sensor", Line_defrost_termination_sensor},
    {VF_Line_leak_monitor, "Line_leak_monitor", Line_leak_monitor},
    {VF_Line_sensor_choice, "Line_sensor_choice", Line_sensor_choice},
    {VF_Line_lighting_sensor_choice, "Line_lighting_sensor_choice", Line_lighting_sensor_choice},
    {VF_Line_board_point_choice, "Line_board_point_choice", Line_board_point_choice},
    {VF_Line_gsp_input_choice, "Line_gsp_input_choice", Line_gsp_input_choice},
    {VF_Line_overview_value_choice, "Line_overview_value_choice", Line_overview_value_choice},
    {VF_Line_slot_user_file, "Line_slot_user_file", Line_slot_user_file},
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
    {EF_Line_history_command, "Line_history_command", Line_history_command},
    {EF_Line_clear_database, "Line_clear_database", Line_clear_database},
    {EF_Line_send_test_alarm, "Line_send_test_alarm", Line_send_test_alarm},
    {EF_Line_put_aux_heat_stages, "Line_put_aux_heat_stages", Line_put_aux_heat_stages},
    {EF_Line_put_ct_set_count, "Line_put_ct_set_count", Line_put_ct_set_count},
    {EF_Line_put_demand_meter, "Line_put_demand_meter", Line_put_demand_meter},
    {EF_Line_put_target_mode, "Line_put_target_mode", Line_put_target_mode},
    {EF_Line_put_fan_monitoring, "Line_put_fan_monitoring", Line_put_fan_monitoring},
    {EF_Line_put_comm_timeout, "Line_put_comm_timeout", Line_put_comm_timeout},
    {EF_Line_put_lockout_bit, "Line_put_lockout_bit", Line_put_lockout_bit},
    {EF_Line_put_conversion_units, "Line_put_conversion_units", Line_put_conversion_units},
    {EF_Line_put_unloader_capacity, "Line_put_unloader_capacity", Line_put_unloader_capacity},
    {EF_Line_put_point_choice, "Line_put_point_choice", Line_put_point_choice},
    {EF_Line_put_gsp_input, "Line_put_gsp_input", Line_put_gsp_input},
    {EF_Line_put_soft_start_step, "Line_put_soft_start_step", Line_put_soft_start_step},
    {EF_Line_put_rack_group_value, "Line_put_rack_group_value", Line_put_rack_group_value},
    {EF_Line_put_stage_delay, "Line_put_stage_delay", Line_put_stage_delay},
    {EF_Line_put_fan_cut_in, "Line_put_fan_cut_in", Line_put_fan_cut_in},
    {EF_Line_put_fan_cut_out, "Line_put_fan_cut_out", Line_put_fan_cut_out},
    {EF_Line_put_integer, "Line_put_integer", Line_put_integer},
    {EF_Line_put_hvac_value_at, "Line_put_hvac_value_at", Line_put_hvac_value_at},
    {EF_Line_put_meter_setting, "Line_put_meter_setting", Line_put_meter_setting},
    {EF_Line_put_leak_limit, "Line_put_leak_limit", Line_put_leak_limit},
    {EF_Line_put_humidity_sensor_count, "Line_put_humidity_sensor_count", Line_put_humidity_sensor_count},
    {EF_Line_put_dewpoint_sensor_count, "Line_put_dewpoint_sensor_count", Line_put_dewpoint_sensor_count},
    {EF_Line_put_dehumid_type, "Line_put_dehumid_type", Line_put_dehumid_type},
    {EF_Line_put_stage_count, "Line_put_stage_count", Line_put_stage_count},
    {EF_Line_put_damper_control, "Line_put_damper_control", Line_put_damper_control},
    {EF_Line_put_soft_alarm_override, "Line_put_soft_alarm_override", Line_put_soft_alarm_override},
    {EF_Line_put_soft_alarm_duration, "Line_put_soft_alarm_duration", Line_put_soft_alarm_duration},
    {EF_Line_put_ethernet_type, "Line_put_ethernet_type", Line_put_ethernet_type},
    {EF_Line_toggle_display_point, "Line_toggle_display_point", Line_toggle_display_point},
    {EF_Line_clear_display_points, "Line_clear_display_points", Line_clear_display_points},
    {EF_Line_clear_fan_status, "Line_clear_fan_status", Line_clear_fan_status},
    {EF_Line_clear_file_error, "Line_clear_file_error", Line_clear_file_error},
    {EF_Line_set_clock, "Line_set_clock", Line_set_clock},
    {EF_Line_spread_schedule, "Line_spread_schedule", Line_spread_schedule},
    {EF_Line_toggle_schedule_node, "Line_toggle_schedule_node", Line_toggle_schedule_node},
    {EF_Line_confirm_all_schedules, "Line_confirm_all_schedules", Line_confirm_all_schedules},
    {EF_Line_put_zone_status, "Line_put_zone_status", Line_put_zone_status},
    {EF_Line_put_zone_relay, "Line_put_zone_relay", Line_put_zone_relay},
    {EF_Line_put_history_rate, "Line_put_history_rate", Line_put_history_rate},
    {EF_Line_put_manual_defrost, "Line_put_manual_defrost", Line_put_manual_defrost},
    {EF_Line_init_node, "Line_init_node", Line_init_node},
    {EF_Line_upload_node, "Line_upload_node", Line_upload_node},
    {EF_Line_put_alarm_entry, "Line_put_alarm_entry", Line_put_alarm_entry},
    {EF_Line_put_misc_point, "Line_put_misc_point", Line_put_misc_point},
    {EF_Line_put_list_point_value, "Line_put_list_point_value", Line_put_list_point_value},
    {EF_Line_put_vo_type, "Line_put_vo_type", Line_put_vo_type},
    {EF_Line_put_schedule_follow, "Line_put_schedule_follow", Line_put_schedule_follow},
    {EF_Line_put_schedule_follow_all, "Line_put_schedule_follow_all", Line_put_schedule_follow_all},
    {EF_Line_put_target_adjust_input, "Line_put_target_adjust_input", Line_put_target_adjust_input},
    {EF_Line_put_sensor_type, "Line_put_sensor_type", Line_put_sensor_type},
    {EF_Line_put_modem_brand, "Line_put_modem_brand", Line_put_modem_brand},
    {EF_Line_put_modem_init_string, "Line_put_modem_init_string", Line_put_modem_init_string},
    {EF_Line_put_conversion_limit, "Line_put_conversion_limit", Line_put_conversion_limit},
    {EF_Line_put_point_value, "Line_put_point_value", Line_put_point_value},
    {EF_Line_put_point_alarm_value, "Line_put_point_alarm_value", Line_put_point_alarm_value},
    {EF_Line_put_digital_override, "Line_put_digital_override", Line_put_digital_override},
    {EF_Line_put_alarm_relay_override, "Line_put_alarm_relay_override", Line_put_alarm_relay_override},
    {EF_Line_put_listed_digital_override, "Line_put_listed_digital_override", Line_put_listed_digital_override},
    {EF_Line_put_analog_override, "Line_put_analog_override", Line_put_analog_override},
    {EF_Line_put_listed_analog_override, "Line_put_listed_analog_override", Line_put_listed_analog_override},
    {EF_Line_put_analog_value, "Line_put_analog_value", Line_put_analog_value},
    {EF_Line_put_analog_offset, "Line_put_analog_offset", Line_put_analog_offset},
    {EF_Line_put_listed_float, "Line_put_listed_float", Line_put_listed_float},
    {EF_Line_put_control_point, "Line_put_control_point", Line_put_control_point},
    {EF_Line_put_output_limit, "Line_put_output_limit", Line_put_output_limit},
    {EF_Line_put_failsafe, "Line_put_failsafe", Line_put_failsafe},
    {EF_Line_put_node_sensor_parameter, "Line_put_node_sensor_parameter", Line_put_node_sensor_parameter},
    {EF_Line_put_node_sensor_name, "Line_put_node_sensor_name", Line_put_node_sensor_name},
    {EF_Line_put_node_sensor_type, "Line_put_node_sensor_type", Line_put_node_sensor_type},
    {EF_Line_put_node_digital_name, "Line_put_node_digital_name", Line_put_node_digital_name},
    {EF_Line_put_node_digital_type, "Line_put_node_digital_type", Line_put_node_digital_type},
    {EF_Line_put_alarm_setting, "Line_put_alarm_setting", Line_put_alarm_setting},
    {EF_Line_put_alarm_type, "Line_put_alarm_type", Line_put_alarm_type},
    {EF_Line_put_listed_point_value, "Line_put_listed_point_value", Line_put_listed_point_value},
    {EF_Line_put_listed_args_value, "Line_put_listed_args_value", Line_put_listed_args_value},
    {EF_Line_toggle_node_alarm, "Line_toggle_node_alarm", Line_toggle_node_alarm},
    {EF_Line_hide_node_alarms, "Line_hide_node_alarms", Line_hide_node_alarms},
    {EF_Line_default_node_alarms, "Line_default_node_alarms", Line_default_node_alarms},
    {EF_Line_enable_node_alarms, "Line_enable_node_alarms", Line_enable_node_alarms},
    {EF_Line_disable_node_alarms, "Line_disable_node_alarms", Line_disable_node_alarms},
    {EF_Line_put_node_alarm_level, "Line_put_node_alarm_level", Line_put_node_alarm_level},
    {EF_Line_put_node_alarm_action, "Line_put_node_alarm_action", Line_put_node_alarm_action},
    {EF_Line_put_test_alarm_action, "Line_put_test_alarm_action", Line_put_test_alarm_action},
    {EF_Line_clear_alarm_log, "Line_clear_alarm_log", Line_clear_alarm_log},
    {EF_Line_delete_alarm_config, "Line_delete_alarm_config", Line_delete_alarm_config},
    {EF_Line_toggle_controller, "Line_toggle_controller", Line_toggle_controller},
    {EF_Line_select_all_controllers, "Line_select_all_controllers", Line_select_all_controllers},
    {EF_Line_sort_controllers, "Line_sort_controllers", Line_sort_controllers},
    {EF_Line_refresh_controller, "Line_refresh_controller", Line_refresh_controller},
    {EF_Line_put_controller_host_name, "Line_put_controller_host_name", Line_put_controller_host_name},
    {EF_Line_put_slave_mode, "Line_put_slave_mode", Line_put_slave_mode},
    {EF_Line_init_selection, "Line_init_selection", Line_init_selection},
    {EF_Line_upload_selection, "Line_upload_selection", Line_upload_selection},
    {EF_Line_toggle_init_entry, "Line_toggle_init_entry", Line_toggle_init_entry},
    {EF_Line_toggle_upload_entry, "Line_toggle_upload_entry", Line_toggle_upload_entry},
    {EF_Line_fill_init_list, "Line_fill_init_list", Line_fill_init_list},
    {EF_Line_fill_upload_list, "Line_fill_upload_list", Line_fill_upload_list},
    {EF_Line_rescan_network, "Line_rescan_network", Line_rescan_network},
    {EF_Line_case_shutdown, "Line_case_shutdown", Line_case_shutdown},
    {EF_Line_case_night_setback, "Line_case_night_setback", Line_case_night_setback},
    {EF_Line_case_lights, "Line_case_lights", Line_case_lights},
    {EF_Line_case_defrost, "Line_case_defrost", Line_case_defrost},
    {EF_Line_case_cleaning, "Line_case_cleaning", Line_case_cleaning},
    {EF_Line_case_main_switch, "Line_case_main_switch", Line_case_main_switch},
    {EF_Line_pack_main_switch, "Line_pack_main_switch", Line_pack_main_switch},
    {EF_Line_hvac_mode, "Line_hvac_mode", Line_hvac_mode},
    {EF_Line_hvac_fan, "Line_hvac_fan", Line_hvac_fan},
    {EF_Line_hvac_night_setback, "Line_hvac_night_setback", Line_hvac_night_setback},
    {EF_Line_meter_command, "Line_meter_command", Line_meter_command},
    {EF_Line_reset_meter_kwh, "Line_reset_meter_kwh", Line_reset_meter_kwh},
    {EF_Line_initialize_meter, "Line_initialize_meter", Line_initialize_meter},
    {EF_Line_reset_meter_peak, "Line_reset_meter_peak", Line_reset_meter_peak},
    {EF_Line_toggle_copy_entry, "Line_toggle_copy_entry", Line_toggle_copy_entry},
    {EF_Line_select_all_copy, "Line_select_all_copy", Line_select_all_copy},
    {EF_Line_put_secret, "Line_put_secret", Line_put_secret},
    {EF_Line_put_clear_messages, "Line_put_clear_messages", Line_put_clear_messages},
    {EF_Line_put_all_devices_shown, "Line_put_all_devices_shown", Line_put_all_devices_shown},
    {EF_Line_delete_device_file, "Line_delete_device_file", Line_delete_device_file},
    {EF_Line_put_devlist_shown, "Line_put_devlist_shown", Line_put_devlist_shown},
    {EF_Line_put_device_parm, "Line_put_device_parm", Line_put_device_parm},
    {EF_Line_put_user_file, "Line_put_user_file", Line_put_user_file},
    {EF_Line_copy_to_selection, "Line_copy_to_selection", Line_copy_to_selection},
    {EF_Line_reset_oil_lockout, "Line_reset_oil_lockout", Line_reset_oil_lockout},
    {EF_Line_delete_html_file, "Line_delete_html_file", Line_delete_html_file},
    {EF_Line_new_calc_point, "Line_new_calc_point", Line_new_calc_point},
    {EF_Line_put_calc_units_style, "Line_put_calc_units_style", Line_put_calc_units_style},
    {EF_Line_put_formula_field, "Line_put_formula_field", Line_put_formula_field},
    {EF_Line_insert_formula_line, "Line_insert_formula_line", Line_insert_formula_line},
    {EF_Line_locate_lighting_panel, "Line_locate_lighting_panel", Line_locate_lighting_panel},
    {EF_Line_locate_meter, "Line_locate_meter", Line_locate_meter},
    {EF_Line_locate_hvac_unit, "Line_locate_hvac_unit", Line_locate_hvac_unit},
    {EF_Line_assign_schedule_nodes, "Line_assign_schedule_nodes", Line_assign_schedule_nodes},
    {EF_Line_bind_circuit_node, "Line_bind_circuit_node", Line_bind_circuit_node},
    {EF_Line_bind_hvac_node, "Line_bind_hvac_node", Line_bind_hvac_node},
    {EF_Line_bind_meter_node, "Line_bind_meter_node", Line_bind_meter_node},
    {EF_Line_bind_pack_node, "Line_bind_pack_node", Line_bind_pack_node},
    {EF_Line_bind_drive_node, "Line_bind_drive_node", Line_bind_drive_node},
    {EF_Line_show_used_devices, "Line_show_used_devices", Line_show_used_devices},
    {EF_Line_show_all_devices, "Line_show_all_devices", Line_show_all_devices},
    {EF_Line_put_slot_user_file, "Line_put_slot_user_file", Line_put_slot_user_file},
    {EF_Line_load_factory_settings, "Line_load_factory_settings", Line_load_factory_settings},
    {EF_Line_put_overview_value, "Line_put_overview_value", Line_put_overview_value},
    {EF_Line_put_light_level, "Line_put_light_level", Line_put_light_level},
};
constexpr Bound<Scr_choice_fn> choice_fns[] = {
    {IT_NONE, "", nullptr},
    {IT_Level_choices, "Level_choices", Level_choices},
    {IT_Choices_language, "Choices_language", Choices_language},
    {IT_Choices_language_slot, "Choices_language_slot", Choices_language_slot},
    {IT_Choices_zone_points, "Choices_zone_points", Choices_zone_points},
    {IT_Unit_choices, "Unit_choices", Unit_choices},
    {IT_Choices_control_point, "Choices_control_point", Choices_control_point},
    {IT_Device_parm_choices, "Device_parm_choices", Device_parm_choices},
    {IT_User_file_choices, "User_file_choices", User_file_choices},
    {IT_Input_point_choices, "Input_point_choices", Input_point_choices},
    {IT_Choices_device_parameter_list, "Choices_device_parameter_list", Choices_device_parameter_list},
    {IT_Choices_node_model, "Choices_node_model", Choices_node_model},
    {IT_Choices_formula_field, "Choices_formula_field", Choices_formula_field},
    {IT_Choices_sensor, "Choices_sensor", Choices_sensor},
    {IT_Choices_board_point, "Choices_board_point", Choices_board_point},
    {IT_Choices_device_parameters, "Choices_device_parameters", Choices_device_parameters},
    {IT_Choices_light_level, "Choices_light_level", Choices_light_level},
    {IT_Choices_device_list, "Choices_device_list", Choices_device_list},
};
constexpr Bound<Scr_hook_fn> hook_fns[] = {
    {HK_NONE, "", nullptr},
    {HK_Table_hook_leak_detector, "Table_hook_leak_detector", Table_hook_leak_detector},
    {HK_Table_hook_first_schedule, "Table_hook_first_schedule", Table_hook_first_schedule},
    {HK_Table_hook_alarms_suction, "Table_hook_alarms_suction", Table_hook_alarms_suction},
    {HK_Table_hook_alarms_compressors, "Table_hook_alarms_compressors", Table_hook_alarms_compressors},
    {HK_Table_hook_alarms_condenser, "Table_hook_alarms_condenser", Table_hook_alarms_condenser},
    {HK_Table_hook_alarms_receiver, "Table_hook_alarms_receiver", Table_hook_alarms_receiver},
    {HK_Table_hook_alarms_reclaim, "Table_hook_alarms_reclaim", Table_hook_alarms_reclaim},
    {HK_Table_hook_alarms_pack, "Table_hook_alarms_pack", Table_hook_alarms_pack},
    {HK_Table_hook_alarms_hvac, "Table_hook_alarms_hvac", Table_hook_alarms_hvac},
    {HK_Table_hook_alarms_system, "Table_hook_alarms_system", Table_hook_alarms_system},
    {HK_Table_hook_alarms_leak, "Table_hook_alarms_leak", Table_hook_alarms_leak},
    {HK_Table_hook_alarms_zone, "Table_hook_alarms_zone", Table_hook_alarms_zone},
    {HK_Table_hook_alarms_meter, "Table_hook_alarms_meter", Table_hook_alarms_meter},
    {HK_Table_hook_alarms_circuit, "Table_hook_alarms_circuit", Table_hook_alarms_circuit},
    {HK_Table_hook_alarms_misc, "Table_hook_alarms_misc", Table_hook_alarms_misc},
    {HK_Hook_alarm_work_list, "Hook_alarm_work_list", Hook_alarm_work_list},
    {HK_Hook_controller_detail, "Hook_controller_detail", Hook_controller_detail},
    {HK_Hook_history_work_list, "Hook_history_work_list", Hook_history_work_list},
    {HK_Hook_history_point_list, "Hook_history_point_list", Hook_history_point_list},
    {HK_Hook_calc_point_list, "Hook_calc_point_list", Hook_calc_point_list},
    {HK_Hook_formula_grid, "Hook_formula_grid", Hook_formula_grid},
    {HK_Table_hook_read_parms, "Table_hook_read_parms", Table_hook_read_parms},
    {HK_Table_hook_meter_parms, "Table_hook_meter_parms", Table_hook_meter_parms},
    {HK_Table_hook_slot_list_a, "Table_hook_slot_list_a", Table_hook_slot_list_a},
    {HK_Table_hook_slot_list_b, "Table_hook_slot_list_b", Table_hook_slot_list_b},
    {HK_Table_hook_mlc_list, "Table_hook_mlc_list", Table_hook_mlc_list},
    {HK_Table_hook_user_files, "Table_hook_user_files", Table_hook_user_files},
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
    {502, "Build_object_alarm_list", Build_object_alarm_list, 0},
    {503, "Build_alarm_select_list", Build_alarm_select_list, 0},
    {504, "Build_alarm_info_list", Build_alarm_info_list, 0},
    {505, "Build_device_alarm_list", Build_device_alarm_list, 0},
    {506, "Build_device_alarm_select_list", Build_device_alarm_select_list, 0},
    {507, "Build_alarm_log_list", Build_alarm_log_list, 0},
    {508, "Build_alarm_status_list", Build_alarm_status_list, 0},
    {509, "Build_audit_trail_list", Build_audit_trail_list, 0},
    {513, "Build_schedule_list", Build_schedule_list, 0},
    {514, "Build_controller_select_list", Build_controller_select_list, 0},
    {515, "Build_auth_level_list", Build_auth_level_list, 0},
    {516, "Build_user_list", Build_user_list, 0},
    {517, "Build_device_parm_list", Build_device_parm_list, rfgn_pack},
    {518, "Build_device_parm_list", Build_device_parm_list, rfgn_addr},
    {519, "Build_device_parm_list", Build_device_parm_list, rfgn_drive},
    {520, "Build_device_parm_list", Build_device_parm_list, hvgn_addr},
    {521, "Build_misc_relay_status_list", Build_misc_relay_status_list, 0},
    {522, "Build_misc_input_status_list", Build_misc_input_status_list, 0},
    {523, "Build_misc_sensor_status_list", Build_misc_sensor_status_list, 0},
    {524, "Build_misc_vo_status_list", Build_misc_vo_status_list, 0},
    {525, "Build_rail_status_list", Build_rail_status_list, 0},
    {526, "Build_leak_status_list", Build_leak_status_list, 0},
    {527, "Build_config_status_list", Build_config_status_list, 0},
    {528, "Build_upload_list", Build_upload_list, 0},
    {529, "Build_download_list", Build_download_list, 0},
    {530, "Build_all_nodes_list", Build_all_nodes_list, 0},
    {531, "Build_duplicate_nodes_list", Build_duplicate_nodes_list, 0},
    {532, "Build_controller_scan_list", Build_controller_scan_list, 0},
    {533, "Build_io_module_list", Build_io_module_list, 0},
    {534, "Build_io_board_scan_list", Build_io_board_scan_list, 0},
    {535, "Build_other_nodes_scan_list", Build_other_nodes_scan_list, 0},
    {536, "Build_copy_list", Build_copy_list, rfgn_drive},
    {537, "Build_copy_list", Build_copy_list, rfgn_pack},
    {539, "Build_copy_list", Build_copy_list, rfgn_addr},
    {541, "Build_copy_list", Build_copy_list, hvgn_addr},
    {543, "Build_copy_list", Build_copy_list, emgn_addr},
    {544, "Build_import_points_list", Build_import_points_list, emgn_addr},
    {545, "Build_import_points_list", Build_import_points_list, rfgn_drive},
    {546, "Build_import_points_list", Build_import_points_list, rfgn_pack},
    {547, "Build_import_points_list", Build_import_points_list, rfgn_addr},
    {548, "Build_import_points_list", Build_import_points_list, hvgn_addr},
    {550, "Build_import_points_list", Build_import_points_list, rfgn_drive},
    {551, "Build_import_points_list", Build_import_points_list, rfgn_pack},
    {552, "Build_import_points_list", Build_import_points_list, rfgn_addr},
    {553, "Build_import_points_list", Build_import_points_list, hvgn_addr},
    {554, "Build_device_parm_list", Build_device_parm_list, rfgn_drive},
    {555, "Build_device_parm_list", Build_device_parm_list, rfgn_pack},
    {556, "Build_device_parm_list", Build_device_parm_list, rfgn_addr},
    {557, "Build_device_parm_list", Build_device_parm_list, hvgn_addr},
    {558, "Build_demand_limit_list", Build_demand_limit_list, 0},
    {559, "Build_relay_address_list", Build_relay_address_list, 0},
    {560, "Build_sensor_address_list", Build_sensor_address_list, 0},
    {561, "Build_input_address_list", Build_input_address_list, 0},
    {562, "Build_vo_address_list", Build_vo_address_list, 0},
    {563, "Build_controller_address_list", Build_controller_address_list, 0},
    {564, "Build_breaker_list", Build_breaker_list, 0},
    {565, "Build_conversion_list", Build_conversion_list, 0},
    {566, "Build_history_points_list", Build_history_points_list, digi_name},
    {567, "Build_history_points_list", Build_history_points_list, anlg_name},
    {568, "Build_history_points_list", Build_history_points_list, anlg_name},
    {569, "Build_history_points_list", Build_history_points_list, digi_name},
    {570, "Build_history_device_list", Build_history_device_list, 0},
    {571, "Build_history_device_list", Build_history_device_list, 0},
    {572, "Build_history_device_list", Build_history_device_list, 0},
    {573, "Build_history_device_list", Build_history_device_list, 0},
    {574, "Build_history_device_list", Build_history_device_list, 0},
    {575, "Build_history_select_list", Build_history_select_list, 0},
    {576, "Build_history_select_list", Build_history_select_list, 0},
    {577, "Build_history_select_list", Build_history_select_list, 0},
    {578, "Build_history_select_list", Build_history_select_list, 0},
    {579, "Build_history_select_list", Build_history_select_list, 0},
    {580, "Build_history_select_list", Build_history_select_list, 0},
    {581, "Build_history_select_list", Build_history_select_list, 0},
    {582, "Build_history_select_list", Build_history_select_list, 0},
    {583, "Build_history_select_list", Build_history_select_list, 0},
    {584, "Build_calculation_list", Build_calculation_list, 0},
    {585, "Build_calc_table_list", Build_calc_table_list, 0},
    {586, "Build_calc_schedule_list", Build_calc_schedule_list, 0},
    {587, "Build_calc_logic_list", Build_calc_logic_list, 0},
    {588, "Build_calc_result_list", Build_calc_result_list, 0},
    {589, "Build_calc_input_list", Build_calc_input_list, 0},
    {590, "Build_internet_files_list", Build_internet_files_list, 0},
    {591, "Build_device_files_list", Build_device_files_list, 0},
    {592, "Build_device_management_list", Build_device_management_list, 0},
    {593, "Build_suction_service_list", Build_object_service_list, 0},
    {594, "Build_circuit_service_list", Build_circuit_service_list, 0},
    {595, "Build_condenser_service_list", Build_object_service_list, 0},
    {596, "Build_hvac_service_list", Build_object_service_list, 0},
    {597, "Build_lighting_service_list", Build_lighting_service_list, 0},
    {598, "Build_misc_relay_service_list", Build_misc_service_list, 1},
    {599, "Build_misc_input_service_list", Build_misc_service_list, 0},
    {600, "Build_misc_sensor_service_list", Build_misc_service_list, 2},
    {601, "Build_misc_vo_service_list", Build_misc_service_list, 3},
    {602, "Build_rail_service_list", Build_rail_service_list, 0},
    {603, "Build_meter_service_list", Build_meter_service_list, 0},
    {604, "Build_node_relay_points", Build_node_relay_points, 0},
    {605, "Build_node_input_points", Build_node_input_points, 0},
    {606, "Build_node_sensor_points", Build_node_sensor_points, 0},
    {607, "Build_node_vo_points", Build_node_vo_points, 0},
    {608, "Build_calc_comm_alarm_list", Build_calc_comm_alarm_list, 0},
    {609, "Build_cm_comm_alarm_list", Build_cm_comm_alarm_list, 0},
    {610, "Build_controller_comm_alarm_list", Build_controller_comm_alarm_list, 0},
    {611, "Build_other_comm_alarm_list", Build_other_comm_alarm_list, 0},
    {612, "Build_optimization_list", Build_optimization_list, 0},
    {613, "Build_circuit_config_list", Build_circuit_config_list, 0},
    {614, "Build_energy_type_list", Build_energy_type_list, 0},
    {615, "Build_leak_type_list", Build_leak_type_list, 0},
    {616, "Build_hvac_config_list", Build_hvac_config_list, 0},
    {617, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {618, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {619, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {620, "Build_hvac_settings_list", Build_hvac_settings_list, 0},
    {621, "Build_snmp_list", Build_snmp_list, 0},
    {622, "Build_snmp_details_list", Build_snmp_details_list, 0},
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
