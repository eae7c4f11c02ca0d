// The refrigeration screens of the configuration catalogue: their line counts, the show-if tests
// that shape them on the lines each test governs, and the enable checks of whole screens.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "xml/screens/XSCR-IDS.h"

namespace {

// The stored refrigeration tables and the number of lines each has.
struct Counted {
  // Index into Scr_tables. The same value picks the stored table for the count check, for the scan
  // of show-if tests and for the check of editable lines, so a table added here is covered by all
  // three loops at once.
  int table;
  // Text for failure messages. It is not compared with anything the screen table stores, so
  // changing it alters what a failing run prints and not what is checked.
  const char* name;
  // The exact number of stored menu lines, compared with the table's count field. This is the
  // stored count, not the number of lines a built screen shows, since show-if tests and repeated
  // rows change the latter. A 0 switches off the comparison for that entry but keeps the table in
  // the scans further down.
  int lines;
};
// The stored refrigeration tables and the number of lines each has; 0 for the two whose stored lines
// differ from the screen's count (the site table test holds their reasons): the Control screen (its
// rack rows carry five lines for each of a rack's first three suction group positions) and the
// evaporative condenser (it carries the condenser's forms for every style and the water side).
const Counted Refr_tables[] = {
    {T_EVAP_STATUS, "evap Status", 42},          {T_EVAP_SETTINGS, "evap Settings", 111},
    {T_EVAPGEN_MANUAL, "evap_generic Manual Operation", 21},
    {T_CONTROL, "Control", 0},                   {T_CFG_SUCTION, "Refrigeration Suction", 26},
    {T_COMPRESSOR, "Compressor", 94},            {T_COND_SETTINGS, "Condenser", 249},
    {T_CIRCUIT_SETUP, "Circuits Setup", 111},    {T_RECEIVER, "Receiver", 4},
    {T_HEAT_RECLAIM, "Heat Reclaim", 51},        {T_SG_STATUS, "Suction group Status", 22},
    {T_SG_SETTINGS, "Suction group Settings", 94}, {T_COND_STATUS, "Condenser Status", 33},
    {T_COND_SETTINGS_EVAP, "Condenser Settings (second group)", 0},
    {T_COND_SETTINGS_WATER, "Condenser Settings (third group)", 29},
    {T_RAIL_SETTINGS, "Rail heat Settings", 125}, {T_PACK_MANUAL, "pack Manual Operation", 3},
    {T_PACK_EXTCFG, "pack Ext Cfg", 3},          {T_DRIVE_EXTCFG, "drive Ext Cfg", 1},
    {T_SUCTION_SINGLE, "Suction (single group)", 3},
};

// Walks Refr_tables and compares the stored size of each table with the recorded one. Adding or
// removing a line in a screen therefore needs the number in Refr_tables changed with it: Receiver,
// for example, is recorded as 4, so a fifth line fails here until the entry says 5.
TEST(XscrRefrTables, EachTableHasTheLinesOfItsScreen) {
  for (const Counted& c : Refr_tables) {
    // An assertion rather than an expectation: a table without lines ends this test at once, and
    // the entries after it are not looked at in that run. The pointer matters beyond this test,
    // because the scans below index lines up to count without testing it themselves.
    ASSERT_NE(Scr_tables[c.table].lines, nullptr) << c.name;
    // The guard makes 0 mean "not compared" and not "must be empty". T_CONTROL and
    // T_COND_SETTINGS_EVAP pass through here with just the pointer check above. A mismatch is an
    // expectation, so one run reports the wrong counts of several tables together.
    if (c.lines) { EXPECT_EQ(Scr_tables[c.table].count, c.lines) << c.name; }
  }
}

// Each show-if test of the refrigeration screens with the parameters of the lines it governs (and
// the labels of the lines named by their label).
struct Governs {
  // The show-if function's name, spelled exactly as Scr_function_name gives it for list 0, since
  // Show_code finds it by string comparison. Renaming a show-if function needs the same change
  // here, or the lookup yields 0 and the guard test stops.
  const char* test;
  // Names of parameters, turned into numbers through Db_pnum_of_name. For a name that Point_value
  // does not exclude, at least one line in the listed tables must carry both that parameter and
  // this show-if test. An empty list, as for Leak_none_configured, leaves just the demand that the
  // test guards some line.
  std::vector<const char*> pnums;
  std::vector<const char*> labels;
};
// The expected links between tests and parameters, read in both directions by the guard test. A
// parameter may stand under several tests: rfct_target_temp is listed for Ct_temp_cntl_set,
// Ct_target_line_on and Ct_mlc_target_on, and an editable line of it may use any of the three.
// Giving such a line a different show-if test, or a new parameter to a test, means extending this
// table too.
const Governs Refr_governs[] = {
    {"Ct_fixture_name_user_defined", {"rfct_edited_name"}, {}},
    {"Ct_sensor_choice_on", {"rfct_temp_cntl_method", "rfct_temp_cntl_value"}, {}},
    {"Ct_temp_cntl_set", {"rfct_target_temp", "rfct_dual_temp_enable"}, {}},
    {"Ct_fixture_type_none", {"rfct_box_door_enable"}, {}},
    {"Ct_door_shutdown_on", {"rfct_box_door_shutdown", "digi_current_value"}, {"Door"}},
    {"Ct_target_line_on", {"rfct_target_temp"}, {}},
    {"Ct_range_line_on", {"rfct_temp_range"}, {}},
    {"Ct_circuit_relay_line_on", {"rfct_generate_circuit_relay"}, {}},
    {"Ct_defr_type_set", {"rfct_defr_dripdown_interval", "rfct_defr_term_type", "rfct_min_defr_enable"}, {}},
    {"Ct_term_temp_line_on", {"rfct_defr_temp_term_sp"}, {}},
    {"Ct_term_relay_each_on", {"rfct_term_output_each_case"}, {}},
    {"Ct_term_input_each_on", {"rfct_term_input_each_case"}, {}},
    {"Ct_term_method_line_on", {"rfct_defr_term_method"}, {}},
    {"Ct_auto_sched_line_on", {"rfct_defr_auto_sched_on_circ"}, {}},
    {"Ct_defr_stats_on", {"digi_stat_runtime_today", "digi_stat_runtime_yesterday", "digi_stat_total_runtime"}, {"Defrost Run Times", "Defrost Cycles"}},
    {"Ct_min_defr_time_on", {"rfct_min_defr_time"}, {}},
    {"Ct_temp_cntl_is_2", {"anlg_current_value"}, {"EEPR"}},
    {"Ct_eepr_defrost_on", {"rfct_eepr_in_defrost"}, {}},
    {"Ct_antisweat_on", {"rfct_antisweat_digi_anlg", "rfct_antisw_cntl_during_defr", "glob_calculated_dewpoint"}, {}},
    {"Ct_antisweat_analog_on", {"rfct_low_as_setting_anlg", "rfct_high_as_setting_anlg", "rfct_min_antisweat_percent", "anlg_current_value"}, {"Antisweat"}},
    {"Ct_antisweat_digital_on", {"rfct_high_as_setting", "rfct_low_as_setting", "rfct_antisweat_cycle", "digi_current_value"}, {"Antisweat"}},
    {"Ct_fan_control_line_on", {"rfct_fan_control_enable"}, {}},
    {"Ct_fan_defr_on", {"rfct_defr_fans_on_during_def", "digi_current_value"}, {"Fan"}},
    {"Ct_fans_on_in_defr", {"rfct_defr_stop_fan_ontemp"}, {}},
    {"Ct_fan_stop_temp_on", {"rfct_defr_fan_stop_temp_sp"}, {}},
    {"Ct_fan_delay_line_on", {"rfct_defr_fan_delay_cntl"}, {}},
    {"Ct_fan_delay_cntl_on", {"rfct_defr_strt_fan_ontime"}, {}},
    {"Ct_fan_delay_time_on", {"rfct_defr_fan_delay_time_sp"}, {}},
    {"Ct_fan_start_temp_on", {"rfct_defr_fan_start_temp_sp"}, {}},
    {"Ct_defrosts_per_day_cover_row", {"rfct_defr_num_per_day", "rfct_defr_interval", "rfct_defr_start_time"}, {}},
    {"Ct_dual_temp_set", {"rfct_alt_target_temp", "rfct_alt_temp_range", "rfct_dual_temp_ro_needed"}, {}},
    {"Ct_shut_scheds_cover_row", {"rfct_shut_on_time", "rfct_shut_off_time", "rfct_shut_days", "rfct_shut_hdays"}, {}},
    {"Sg_float_on_circuit_temp", {"rfct_mlc_include_circuit"}, {}},
    {"Ct_mlc_target_on", {"rfct_target_temp"}, {}},
    {"Ct_mlc_sensor_choice_on", {"rfct_temp_cntl_method"}, {}},
    {"Leak_zone_type_is_1", {"rfct_leak_zone_monitor"}, {}},
    {"Ct_leak_line_on", {"rfct_leak_shutdown", "rfct_leak_horn_enable", "rfct_leak_strobe_enable"}, {"Leak"}},
    {"Leak_none_configured", {}, {"Leak detectors must be configured", "in order to enable this option."}},
    {"Ct_leak_shutdown_on", {"rfct_leak_shutd_cutout", "rfct_leak_shutd_cutin"}, {}},
    {"Ct_leak_horn_on", {"rfct_leak_horn_cutin", "rfct_leak_horn_cutout"}, {}},
    {"Ct_leak_strobe_on", {"rfct_leak_strobe_cutin", "rfct_leak_strobe_cutout"}, {}},
    {"Ct_has_sensors", {"anlg_current_value"}, {}},
    {"Ct_term_on_temp", {"anlg_current_value"}, {"Defrost Temp"}},
    {"Ct_term_on_digital", {"digi_current_value"}, {"Termination"}},
    {"Ct_term_on_hot_gas_return", {"anlg_current_value"}, {"Hot gas return"}},
    {"Ct_term_temp_or_return", {"rfct_defr_temp_term_sp"}, {}},
    {"Ct_shutdown_input_assigned", {"digi_current_value"}, {"Shutdown"}},
    {"Ct_defr_type_is_1", {"digi_current_value"}, {"Gas Valve"}},
    {"Ct_door_monitor_set", {}, {"Door"}},
    {"Ct_runtime_stats_on", {"digi_stat_runtime_today", "digi_stat_runtime_yesterday", "digi_stat_total_runtime", "digi_stat_cyc_today"}, {"Refrig Cycles"}},
    {"Ct_eepr_stats_on", {"rfct_eepr_p_gain", "rfct_eepr_d_gain", "rfct_eepr_intgr_period", "rfct_eepr_d_persist"}, {"EEPR PID"}},
    {"Ct_dewpoint_from_humidity", {"rfct_humi_calc_method"}, {}},
    {"Ct_dewpoint_from_sensor", {"rfct_dept_sensor_to_use"}, {}},
    {"Refr_racks_cover_row", {"rfct_dewpoint_method", "refr_racks_id", "refr_two_stage_cntl_enabl", "refr_refrigerant", "refr_oil_type"}, {}},
    {"Rk_type_0_racks_cover_row", {"rfcd_cond_style"}, {}},
    {"Rk_single_stage_racks_cover_row", {"refr_num_of_sctn_grps_per_rack"}, {}},
    {"Rk_select_rack_groups_cover_width", {"rfsg_sctn_grps_id", "rfct_defr_auto_sched_enable", "rfct_num_of_circuits"}, {}},
    {"Refr_phase_loss_line_on", {"refr_phloss_by_suction", "refr_shut_on_phloss_enabl"}, {}},
    {"Rk_group_auto_sched_on", {"rfct_defr_auto_sched_max", "rfct_defr_auto_include_drip"}, {}},
    {"Sg_float_type_not_0_or_4", {"rfsg_float_on_bdpt", "rfsg_temp_target", "rfsg_temp_range", "rfsg_target_case_temp_sp"}, {}},
    {"Sg_float_on_set", {"rfsg_max_psi_variance", "rfsg_allow_negative_float", "rfsg_algo_psi_adj", "rfsg_algo_reference"}, {}},
    {"Sg_night_setback_set", {"rfsg_sched_setbk_offset_sp", "rfsg_sched_setbk_on_time", "rfsg_sched_setbk_off_time", "rfsg_sched_setbk_days", "rfsg_sched_setbk_hdays"}, {}},
    {"Sg_digital_setback_on", {"rfsg_digi_setbk_offset_sp"}, {}},
    {"Sg_float_type_1_2_or_4", {"rfsg_post_defrost_delay"}, {}},
    {"Sg_suction_temp_monitored", {"rfsg_superheat_display"}, {}},
    {"Rk_single_stage", {"rfsg_monitor_despht_temp"}, {}},
    {"Cp_unloaders_cover_row", {"rfcp_unld_pct"}, {}},
    {"Cp_rotation_allowed", {"rfcp_rotate_comp_enabl"}, {}},
    {"Cp_oil_monitor_set", {"rfcp_oil_mntr_digi_inp_enabl"}, {}},
    {"Cp_first_inverter_set", {"rfcp_sctn_min_speed", "rfcp_sctn_max_speed", "rfcp_rpm_at_max", "rfcp_max_times_to_reset_inv", "rfcp_inv_proof_delay", "rfcp_inv_reset_delay"}, {}},
    {"Cp_oil_diff_line_on", {"rfcp_oil_diffl_sp"}, {}},
    {"Cp_oil_lockout_line_on", {"rfcp_lockout_on_oil_fail_enabl"}, {}},
    {"Cp_oil_reset_lines_on", {"rfcp_oil_psi_delay_interval", "rfcp_max_times_to_reset_oil", "rfcp_oil_retest_interval"}, {}},
    {"Cp_discharge_temp_monitored", {"rfcp_stop_on_hi_dsch_tmp_enabl", "rfcp_stop_on_lo_dsch", "anlg_current_value"}, {"Discharge"}},
    {"Cp_high_disch_stop_on", {"rfcp_dsch_temp_co_sp", "rfcp_dsch_temp_ci_sp"}, {}},
    {"Cp_low_disch_stop_on", {"rfcp_stop_on_lo_dsch_time", "rfcp_stop_on_lo_dsch_sp", "rfcp_stop_on_lo_dsch_delay"}, {}},
    {"Sg_not_low_side", {"rfcp_dsch_psi_sfty_enabl"}, {}},
    {"Cp_disch_psi_cutout_on", {"rfcp_dsch_psi_co_sp", "rfcp_dsch_psi_ci_sp"}, {}},
    {"Cp_unload_before_cutout_on", {"rfcp_unld_before_co_enabl"}, {}},
    {"Sg_neutral_zone_line_on", {"rfsg_neutral_zone_psi", "rfsg_plus_zone_secs", "rfsg_minus_zone_secs"}, {}},
    {"Cp_count_covers_row", {"rfcp_btus", "rfcp_num_of_unld", "rfcp_status"}, {}},
    {"Cp_oil_reset_line_on", {}, {"Reset oil lockout"}},
    {"Sg_superheat_display_set", {"rfsg_superheat"}, {}},
    {"Sg_pack_shutdown_external_set", {"refr_pack_shutdown_vq74_addr", "refr_pack_shutdown_vq74_sg"}, {}},
    {"Cp_proof_by_current", {"anlg_current_value"}, {"Curr Draw"}},
    {"Rk_discharge_line_on", {"anlg_current_value"}, {"Discharge"}},
    {"Sg_desuperheat_line_on", {"anlg_current_value"}, {"Desuperht"}},
    {"Sg_desuperheat_control_set", {"digi_current_value"}, {"Desuperheat"}},
    {"Cp_oil_pressure_line_on", {}, {"Oil Pressure"}},
    {"Sg_evap_valves_closable", {"rfsg_close_evaps_on_shutdown"}, {"Close EEV valves"}},
    {"Sg_close_evaps_set", {"rfsg_close_evaps_setpoint", "rfsg_close_evaps_delay", "rfsg_close_evaps_address"}, {}},
    {"Cp_proof_by_relay_reset", {"rfcp_reset_bitz_enabl"}, {}},
    {"Cp_inverter_line_on", {"rfcp_inv_cntl_type"}, {}},
    {"Sg_manual_patterns_set", {"rfcp_max_pattern2"}, {}},
    {"Cd_style_evaporative", {"rfcd_evap_num_of_pumps", "rfcd_use_unique_outside_temp", "rfcd_evap_louver_cntl_enabl", "rfcd_evap_sump_enable", "rfcd_monitor_inlet_temp_enable"}, {}},
    {"Cd_style_air_cooled", {"rfcd_use_unique_outside_temp", "rfcd_air_split_valve_enabl", "rfcd_monitor_inlet_temp_enable", "rfcd_bypass_clear_method", "rfcd_enable_vozovidiraz"}, {}},
    {"Cd_fan_lines_on", {"rfcd_fan_style", "rfcd_cntl_sensor_type"}, {}},
    {"Cd_fan_count_line_on", {"rfcd_num_of_fans"}, {}},
    {"Cd_fan_pairing_on", {"rfcd_air_paired_fans", "rfcd_air_monitor_fans"}, {}},
    {"Cd_fan_rotation_on", {"rfcd_auto_rotate"}, {}},
    {"Cd_pump_rotation_on", {"rfcd_evap_daily_rotation_enabl"}, {}},
    {"Cd_fans_cover_row", {"rfcd_air_monitor_fans"}, {}},
    {"Cd_averaged_sensor_on", {"rfcd_avg_cond_num", "rfcd_sat_cond_temp"}, {}},
    {"Cd_sensor_type_is_2", {"rfcd_sat_cond_temp"}, {}},
    {"Cd_temp_control_on", {"rfcd_avg_cond_compare", "rfcd_min_sat_temp_sp", "rfcd_max_sat_temp_sp", "rfcd_design_temp_diffl_sp"}, {}},
    {"Cd_dropleg_monitor_on", {"rfcd_mntr_dleg_temp_sp"}, {}},
    {"Cd_method_line_on", {"rfcd_cntl_mthd"}, {}},
    {"Cd_method_is_2", {"rfcd_neutral_zone_psi", "rfcd_plus_zone_secs", "rfcd_minus_zone_secs", "rfcd_inv_cntl_type"}, {"Reaction Time"}},
    {"Cd_target_other_sensor", {"rfcd_target_dsch_psi_sp"}, {}},
    {"Cd_target_sensor_1_or_4", {"rfcd_target_dsch_psi_sp"}, {}},
    {"Cd_target_mode_line_on", {"rfcd_target_mode"}, {}},
    {"Cd_inverter_set", {"rfcd_target_mode"}, {}},
    {"Cd_ramp_lines_on", {"rfcd_ramp_stages_below", "rfcd_ramp_stages_below_rng"}, {}},
    {"Cd_target_temp_on", {"rfcd_target_temp", "rfcd_target_dsch_psi_sp"}, {}},
    {"Cd_target_psi_on", {"rfcd_target_dsch_psi_sp"}, {}},
    {"Cd_hot_gas_offset_line_on", {"rfcd_enable_hotgas_target"}, {}},
    {"Cd_hot_gas_offset_set", {"rfcd_hotgas_offset_amb_lock"}, {}},
    {"Cd_hot_gas_offset_temp", {"rfcd_hotgas_target_offset_t"}, {}},
    {"Cd_hot_gas_offset_psi", {"rfcd_hotgas_target_offset"}, {}},
    {"Cd_reclaim_offset_line_on", {"rfcd_enable_htrclm_target"}, {}},
    {"Cd_reclaim_offset_set", {"rfcd_htrclm_offset_amb_lock"}, {}},
    {"Cd_reclaim_offset_temp", {"rfcd_htrclm_target_offset_t"}, {}},
    {"Cd_reclaim_offset_psi", {"rfcd_htrclm_target_offset"}, {}},
    {"Cd_bypass_clear_set", {"rfcd_high_pressure_sp", "rfcd_high_press_delay"}, {}},
    {"Cd_bypass_clear_none", {"rfcd_bypass_cutin_sp", "rfcd_bypass_cutout_sp"}, {}},
    {"Cd_air_bypass_set", {"rfcd_high_pressure_sp", "rfcd_high_press_delay"}, {}},
    {"Cd_air_bypass_none", {"rfcd_bypass_cutin_sp", "rfcd_bypass_cutout_sp"}, {}},
    {"Cd_evap_bypass_set", {"rfcd_high_pressure_sp", "rfcd_high_press_delay"}, {}},
    {"Cd_evap_bypass_none", {"rfcd_bypass_cutin_sp", "rfcd_bypass_cutout_sp"}, {}},
    {"Cd_fan_setpoints_cover_row", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {"Fan cutin", "Fan cutout"}},
    {"Cd_two_speed_lines_on", {"rfcd_evap_fan_motor_cnt", "rfcd_evap_fan_to_lo_delay", "rfcd_evap_fan_to_hi_delay"}, {"Two Speed Fan", "Low Speed", "High Speed"}},
    {"Cd_staging_lines_on", {"rfcd_stage_deadband", "rfcd_staging_diff"}, {}},
    {"Cd_fan_dropleg_on", {"rfcd_fan_ci_sp_dleg", "rfcd_fan_co_sp_dleg"}, {}},
    {"Cd_fan_setpoint_on", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {}},
    {"Cd_two_speed_dropleg", {"rfcd_fan_ci_sp_dleg", "rfcd_fan_co_sp_dleg"}, {}},
    {"Cd_two_speed_setpoint", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {}},
    {"Cd_fan_status_cover_row", {"rfcd_fan_status"}, {}},
    {"Cd_not_averaged", {"anlg_current_value"}, {"Discharge"}},
    {"Cd_avg_compare_set", {"rfcd_wetbulb_temp"}, {}},
    {"Cd_sensor_type_2_or_4", {"anlg_current_value"}, {"Drop Leg"}},
    {"Cd_dropleg_status_on", {"anlg_current_value"}, {"Drop Leg"}},
    {"Cd_inlet_monitor_set", {"anlg_current_value"}, {"Inlet"}},
    {"Cd_evap_inverter_line_on", {"rfcd_inv_cntl_type"}, {}},
    {"Cd_air_inverter_lines_on", {"rfcd_min_speed", "rfcd_max_speed", "rfcd_rpm_at_max", "rfcd_max_times_to_reset", "rfcd_inv_reset_delay", "rfcd_inv_proof_delay"}, {}},
    {"Cd_air_inverter_line_on", {"rfcd_inv_cntl_type"}, {}},
    {"Cd_air_two_speed_on", {"rfcd_evap_fan_motor_cnt", "rfcd_evap_fan_to_lo_delay", "rfcd_evap_fan_to_hi_delay"}, {"Two Speed Fan", "Low Speed", "High Speed"}},
    {"Cd_evap_two_speed_on", {"rfcd_evap_fan_motor_cnt", "rfcd_evap_fan_to_lo_delay", "rfcd_evap_fan_to_hi_delay"}, {"Two Speed Fan", "Low Speed", "High Speed"}},
    {"Cd_air_staging_on", {"rfcd_stage_deadband", "rfcd_staging_diff"}, {}},
    {"Cd_evap_staging_on", {"rfcd_stage_deadband", "rfcd_staging_diff"}, {}},
    {"Cd_evap_fan_setpoint_on", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {}},
    {"Cd_evap_fan_dropleg_on", {"rfcd_fan_ci_sp_dleg", "rfcd_fan_co_sp_dleg"}, {}},
    {"Cd_air_single_dropleg_on", {"rfcd_fan_ci_sp_dleg", "rfcd_fan_co_sp_dleg"}, {}},
    {"Cd_air_single_setpoint_on", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {}},
    {"Cd_air_two_speed_dropleg_on", {"rfcd_fan_ci_sp_dleg", "rfcd_fan_co_sp_dleg"}, {}},
    {"Cd_evap_two_speed_dropleg_on", {"rfcd_fan_ci_sp_dleg", "rfcd_fan_co_sp_dleg"}, {}},
    {"Cd_air_two_speed_setpoint_on", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {}},
    {"Cd_evap_two_speed_setpoint_on", {"rfcd_fan_ci_sp", "rfcd_fan_co_sp"}, {}},
    {"Cd_evap_inverter_lines_on", {"rfcd_min_speed", "rfcd_max_speed", "rfcd_rpm_at_max", "rfcd_max_times_to_reset", "rfcd_inv_reset_delay", "rfcd_inv_proof_delay"}, {}},
    {"Cd_inverter_lines_on", {"rfcd_min_speed", "rfcd_max_speed", "rfcd_rpm_at_max", "rfcd_max_times_to_reset", "rfcd_inv_reset_delay", "rfcd_inv_proof_delay"}, {}},
    {"Cd_split_valve_set", {"rfcd_split_sensor", "rfcd_split_method", "rfcd_air_split_psi_ovrd_enabl"}, {"Split"}},
    {"Cd_split_drop_fans_on", {"rfcd_air_split_drop_fans"}, {}},
    {"Cd_split_ambient_on", {"rfcd_air_split_on_amb_temp_sp", "rfcd_air_split_amb_diffl_sp"}, {}},
    {"Cd_split_pressure_on", {"rfcd_split_psi", "rfcd_split_psi_deadband"}, {}},
    {"Cd_split_level_temp_covers_row", {"rfcd_multi_split_temp"}, {}},
    {"Cd_split_level_psi_covers_row", {"rfcd_multi_split_psi"}, {}},
    {"Cd_multi_split_ambient_on", {"rfcd_air_split_amb_diffl_sp"}, {}},
    {"Cd_multi_split_pressure_on", {"rfcd_split_psi_deadband"}, {}},
    {"Cd_split_override_on", {"rfcd_air_split_ci_sp", "rfcd_air_split_co_sp"}, {}},
    {"Cd_louver_setpoints_on", {"rfcd_evap_louver_ci_sp", "rfcd_evap_louver_co_sp"}, {}},
    {"Cd_louver_dropleg_on", {"rfcd_evap_dleg_louver_ci_sp", "rfcd_evap_dleg_louver_co_sp"}, {}},
    {"Cd_pump_dropleg_on", {"rfcd_evap_dleg_pump_ci_sp", "rfcd_evap_dleg_pump_co_sp"}, {}},
    {"Cd_pump_setpoints_on", {"rfcd_evap_pump_ci_sp", "rfcd_evap_pump_co_sp"}, {}},
    {"Cd_sump_set", {"rfcd_evap_sump_lvl_empty_sp", "rfcd_evap_sump_lvl_full_sp", "rfcd_evap_sump_lvl_topoff_sp", "rfcd_evap_fill_vlv_enabl"}, {}},
    {"Cd_freeze_protect_set", {"rfcd_evap_frzprot_co_sp", "rfcd_evap_frzprot_ci_sp"}, {}},
    {"Cd_dump_on_freeze_line_on", {"rfcd_evap_dump_frzprot_enabl"}, {}},
    {"Cd_dump_valve_set", {"rfcd_evap_dump_vlv_sched_enabl"}, {}},
    {"Cd_dump_schedules_set", {"rfcd_evap_dump_vlv_num_scheds"}, {}},
    {"Cd_pump_override_on", {"rfcd_evap_ovr_frzprot_hi_enabl"}, {}},
    {"Cd_dump_scheds_cover_row", {"rfcd_evap_dump_vlv_sched_start", "rfcd_evap_dump_vlv_sched_stop", "rfcd_evap_dump_vlv_sched_days"}, {"Dump Valve Schedules"}},
    {"Cd_avg_inputs_cover_row", {"rfcd_avg_cond_type"}, {"Average Condensing Temp Input:"}},
    {"Cd_avg_exclusion_on", {"rfcd_avg_cond_exclude_temp"}, {}},
    {"Cd_wcc_pressure_control", {"rfcd_target_dsch_psi_sp", "rfcd_high_pressure_sp", "rfcd_high_pressure_deadb", "rfcd_wcc_mntr_dsch_temp"}, {}},
    {"Cd_wcc_temp_control", {"rfcd_target_temp", "rfcd_wcc_ovrd_temp", "rfcd_wcc_ovrd_temp_deadb"}, {}},
    {"Cd_wcc_water_supply_set", {"rfcd_wcc_use_alt_pumps", "rfcd_wcc_mntr_water_flow", "rfcd_wcc_ctrl_cooling_tower"}, {}},
    {"Cd_wcc_water_supply_line_on", {"rfcd_wcc_ctrl_water_supply"}, {}},
    {"Cd_wcc_tower_set", {"rfcd_wcc_tower_fan_control", "rfcd_wcc_tower_fan_ci_sp", "rfcd_wcc_tower_fan_co_sp", "rfcd_wcc_ctrl_tower_spray"}, {"Sump Temp", "Ambient Temp"}},
    {"Cd_wcc_alt_pumps_set", {"rfcd_wcc_alt_pump_interval"}, {}},
    {"Cd_wcc_flow_monitor_set", {"rfcd_wcc_pump_flow_chk_dly"}, {}},
    {"Cd_wcc_tower_inverter_on", {"rfcd_min_speed", "rfcd_max_speed", "rfcd_rpm_at_max", "rfcd_max_times_to_reset", "rfcd_inv_reset_delay"}, {}},
    {"Cd_wcc_spray_set", {"rfcd_wcc_tower_spray_ci_sp", "rfcd_wcc_tower_spray_co_sp"}, {"Ambient Temp"}},
    {"Cd_wcc_lines_on", {"rfcd_wcc_ctrl_snsr_type", "rfcd_wcc_mntr_water_in_temp", "rfcd_wcc_mntr_water_out_temp"}, {}},
    {"Su_control_set", {"rfsu_cntl_ci_sp", "rfsu_cntl_co_sp"}, {}},
    {"Hr_control_set", {"rfhr_num_of_stages", "rfhr_type", "rfhr_flush_cyc_enabl", "rfhr_shut_lo_dsch_psi_enabl", "rfhr_shut_hi_dsch_psi_enabl", "rfhr_shut_low_liq_lvl_enabl"}, {}},
    {"Hr_stages_cover_row", {"rfhr_type"}, {}},
    {"Hr_stage_hvac_link_on", {"rfhr_use_htrm_status"}, {}},
    {"Hr_stage_setpoints_on", {"rfhr_ci_sp", "rfhr_co_sp"}, {}},
    {"Hr_stage_hvac_status_on", {"rfhr_use_htrm_status_addr", "rfhr_use_htrm_status_unit", "rfhr_use_htrm_status_stge"}, {}},
    {"Hr_flush_set", {"rfhr_flush_start_time", "rfhr_flush_duration"}, {}},
    {"Hr_low_head_line_on", {"rfhr_shut_psi_sp", "rfhr_shut_psi_sp_cutin"}, {}},
    {"Hr_high_head_line_on", {"rfhr_shut_hi_psi_sp_cutout", "rfhr_shut_hi_psi_sp_cutin"}, {}},
    {"Hr_level_type_line_on", {"rfsu_mntr_liq_lvl_type"}, {}},
    {"Hr_level_setpoints_on", {"rfhr_liq_lvl_sp", "rfhr_liq_lvl_sp_cutin"}, {}},
    {"Hr_min_off_line_on", {"rfhr_min_off_time"}, {}},
    {"Cd_vozovidiraz_set", {"rfcd_spr_target", "rfcd_spr_deadband", "rfcd_min_sat_temp", "rfcd_min_subcool", "rfcd_elevation_offset"}, {}},
    {"Cd_bleed_set", {"rfcd_bleed_delay_mins"}, {}},
    {"Cd_bleed_split_line_on", {"rfcd_enable_bleed_split"}, {}},
    {"Cd_spr_dropleg_on", {"rfcd_high_spr_discharge"}, {}},
    {"Cd_spr_discharge_on", {"rfcd_high_spr_discharge"}, {}},
};

// Parameters that name a point's live value or statistics: many lines show them, each for its own
// point, so they tell no line apart.
bool Point_value(const std::string& name) {
  // Two names are matched whole and the statistics by prefix. rfind with start position 0 can
  // match at index 0 alone, so digi_stat_runtime_today is accepted while a name holding digi_stat_
  // further along is not. glob_calculated_dewpoint matches none of the three conditions and is
  // checked like an ordinary parameter.
  return name == "anlg_current_value" || name == "digi_current_value" || name.rfind("digi_stat_", 0) == 0;
}

// The reverse of Scr_function_name for list 0: a linear search that returns the code under which a
// name is registered, the same kind of number a line holds in show_if. Tests are named in this
// file and looked up here, so renumbering the functions does not disturb the expectations.
unsigned Show_code(const std::string& name) {
  // Starts at 1 because 0 is the result for "not found"; the function count is the exclusive upper
  // bound. Should a name occur twice, the lowest code wins.
  for (int c = 1; c < Scr_function_count(0); ++c)
    if (name == Scr_function_name(0, unsigned(c))) return unsigned(c);
  // No function carries the name. Callers must reject this value before comparing it with show_if,
  // as the guard test does.
  return 0;
}

// The form of the bypass lines for every style stands on no screen: each condenser screen carries the
// form of its style (air-cooled, evaporative), and this form beside it would show each bypass line a
// second time.
const std::set<std::string> Not_on_a_screen = {"Cd_bypass_clear_set", "Cd_bypass_clear_none"};

// Works in two passes over the same tables. The first goes from Refr_governs to the lines, proving
// that the listed tests are in use and collecting the permitted tests of each parameter. The
// second goes from the editable lines back to that collection. The order matters: a parameter's
// set is complete once the whole of Refr_governs has been read, so judging lines earlier would
// reject tests that are listed further down.
TEST(XscrRefrTables, EveryTestGuardsTheLinesItGoverns) {
  // Keyed by parameter number, with show-if codes as values. Entries for one parameter gather in
  // one set: rfct_target_temp ends up with three codes. Parameters that no entry names stay
  // absent, and the second pass takes that absence to mean that the line is not judged.
  std::map<int, std::set<unsigned>> tests_of;  // parameter -> the tests that govern it
  for (const Governs& g : Refr_governs) {
    const unsigned code = Show_code(g.test);
    // Must come before the code is used: 0 stands for an unknown name, and comparing it with
    // show_if would treat it as a real test. As an assertion it ends the whole test, second pass
    // included, since the map would then be incomplete.
    ASSERT_NE(code, 0u) << g.test;
    // Placed after the name check, so the excepted tests must still exist as functions. Skipping
    // also keeps their codes out of tests_of. An editable line of rfcd_bypass_cutin_sp shown by
    // Cd_bypass_clear_none would thus fail in the second pass, where Cd_air_bypass_none and
    // Cd_evap_bypass_none are accepted.
    if (Not_on_a_screen.count(g.test)) continue;
    // Gathered with |= over the lines of the listed tables, so one line on one screen is enough
    // and a later line that does not match cannot clear it.
    bool on_a_line = false;
    // Searches every table in Refr_tables, not one particular screen, because an entry does not
    // say where its test belongs. A test used solely on a screen that is absent from Refr_tables
    // would count as guarding nothing.
    for (const Counted& c : Refr_tables)
      for (int j = 0; j < Scr_tables[c.table].count; ++j) on_a_line |= Scr_tables[c.table].lines[j].show_if == code;
    // For entries whose parameters are all point values, or that have no parameters, this is the
    // one check on their use. Ct_has_sensors lists just anlg_current_value, so it passes as soon
    // as some line has it as its show-if test.
    EXPECT_TRUE(on_a_line) << g.test << " guards no line";
    for (const char* p : g.pnums) {
      // Leaving these out here also keeps them out of tests_of. Otherwise an editable line of such
      // a parameter would have to use one of the tests listed for it, although the right test
      // depends on the point the line shows.
      if (Point_value(p)) continue;
      const int pnum = Db_pnum_of_name(p);
      // An expectation, so a misspelt name is reported and the loop goes on with whatever number
      // the lookup returned. Further failures for the same entry may follow from that one name;
      // settle this message first.
      EXPECT_GT(pnum, 0) << p << " of " << g.test << " is no parameter";
      // Recorded before the search for a matching line, and whether or not one is found. The
      // second pass thus judges by what Refr_governs declares, not by what the tables happen to
      // contain.
      tests_of[pnum].insert(code);
      // Reset for each parameter, so that a match for one name in the list cannot hide the lack of
      // a line for the next.
      bool found = false;
      for (const Counted& c : Refr_tables)
        for (int j = 0; j < Scr_tables[c.table].count; ++j) {
          const Menu_line& l = Scr_tables[c.table].lines[j];
          // Both conditions must hold on the same line. For Ct_range_line_on, a line of
          // rfct_temp_range under another test together with some other line under
          // Ct_range_line_on does not count. The |= keeps a match found earlier in the scan.
          found |= l.pnum == pnum && l.show_if == code;
        }
      // Demands one matching line across the tables, not one on every screen. It would still pass
      // if a second line of the parameter lost its test; for editable lines the second pass
      // catches that.
      EXPECT_TRUE(found) << g.test << " guards no line of " << p;
    }
  }
  // An editable line of a governed parameter shows only through one of the tests that govern it,
  // except the condenser screens' first line, where the style is chosen (the test that governs the
  // style shapes the Control screen's rack lines).
  for (const Counted& c : Refr_tables)
    for (int j = 0; j < Scr_tables[c.table].count; ++j) {
      const Menu_line& l = Scr_tables[c.table].lines[j];
      // find is used instead of the index operator, which would insert an empty set for a
      // parameter that has no entry. Such a line would then look governed, with no test able to
      // satisfy it.
      const auto t = tests_of.find(l.pnum);
      // The end() comparison also protects the next statement, which reads through the iterator.
      // The last exemption is deliberately narrow, needing both index 0 and the style parameter:
      // an editable style line at any later position is still judged and has to be shown by
      // Rk_type_0_racks_cover_row.
      if (!l.editable || t == tests_of.end() || (j == 0 && l.pnum == rfcd_cond_style)) continue;
      // Membership in the set is enough. An editable line of rfct_target_temp passes with
      // Ct_mlc_target_on but fails with Ct_range_line_on, which is listed for rfct_temp_range
      // alone. The message turns the line's code back into a function name, so the failure shows
      // which test the line really has.
      EXPECT_TRUE(t->second.count(l.show_if)) << c.name << " line " << j << " (parameter " << l.pnum << ") shows by "
                                              << Scr_function_name(0, l.show_if) << ", not by a test that governs it";
    }
}

// The enable checks of whole screens: a conventional rack for the suction group's configuration
// tabs, a rack with a condenser for the condenser settings, some circuit for the circuit settings.
TEST(XscrRefrTables, ScreensCheckTheObjectsTheyNeed) {
  // Table id to the name of the function expected as its enable check. Screens that are not keys
  // here, such as T_CONTROL, are not examined by this test. Ids must be unique: a map built from a
  // list keeps one entry per key, so a repeated id would silently lose its second expectation.
  const std::map<int, const char*> checks = {
      {T_CFG_SUCTION, "Rk_some_not_type_1"},       {T_COMPRESSOR, "Rk_some_not_type_1"},
      {T_RECEIVER, "Rk_some_not_type_1"},          {T_HEAT_RECLAIM, "Rk_some_not_type_1"},
      {T_COND_SETTINGS, "Rk_exists_with_condenser"}, {T_COND_SETTINGS_EVAP, "Rk_exists_with_condenser"},
      {T_COND_SETTINGS_WATER, "Rk_exists_with_condenser"}, {T_CIRCUIT_SETUP, "Refr_some_circuit"},
      {T_EVAP_SETTINGS, "Refr_some_circuit"}};
  // enable_check is a code from list 0, the same list that show_if codes are looked up in, and is
  // compared by name so that the expectation survives renumbering. EXPECT_STREQ compares the
  // characters; a plain equality on two C strings would compare their addresses. The table id is
  // printed on failure because the loop gives no other hint of which screen it was at.
  for (const auto& [table, test] : checks)
    EXPECT_STREQ(Scr_function_name(0, Scr_tables[table].enable_check), test) << table;
}

}  // namespace
