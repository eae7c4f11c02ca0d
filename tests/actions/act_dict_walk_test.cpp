// Walks the dictionary: every write action and point-name builder that a definition names runs a
// function the actions module registers at start.
#include "actions/ACTIONS.h"
#include "tests/Database/rw_fixture.h"

namespace {

// Starts from two emptied tables, so an entry left behind by an earlier test in the same process
// cannot satisfy the checks. It then looks from two sides: the first pair of loops asks whether
// each slot below the two counts holds a pointer, and the last loop asks how many parameter
// definitions have the matching fields set. Neither side replaces the other, because full tables
// say nothing about whether the definitions use them, and well-filled definitions say nothing
// about an empty slot.
TEST(ActDictWalk, EveryNamedCallbackHasARegisteredEntry) {
    // The size comes from the table itself, so the clear follows when entries are added. This
    // works only while the name is declared as an array with its bound; on a plain pointer, sizeof
    // would give the size of the pointer and leave nearly the whole table as it was. The loops
    // below rely on zeroed bytes reading as null pointers.
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
    std::memset(Db_desc_builders, 0, sizeof Db_desc_builders);
    // Has to come after both clears and before the loops. Moved above the clears, its entries
    // would be wiped and the loops would report the slots as empty although registration had
    // worked.
    Act_register();
    // Slot 0 is checked like the others, so there is no reserved empty entry at the front: a new
    // action needs a registered function whatever its index. EXPECT keeps the loop going, so one
    // run lists all the empty indexes instead of stopping at the first. The printed index is the
    // only clue to which registration is absent.
    for (int i = 0; i < DB_WRITE_ACTION_COUNT; i++) EXPECT_NE(Db_write_actions[i], nullptr) << "write action entry " << i;
    // The builders have their own table and their own count, so an index printed here belongs to a
    // different numbering from the one in the loop above. The wording of the message is what tells
    // the two apart.
    for (int i = 0; i < DB_DESC_BUILDER_COUNT; i++) EXPECT_NE(Db_desc_builders[i], nullptr) << "builder entry " << i;
    // Both counters count parameter definitions, not table slots. Several parameters that share
    // one action each add one, so these totals can be larger than the number of registered
    // functions.
    int bound = 0, named = 0;
    // Here i is a position in the definition table, not a parameter number. Code that starts from
    // a parameter number has to go through a lookup such as Db_parm_def, as the second test does.
    for (int i = 0; i < NUM_PARMS; i++) {
        // The comparison binds tighter than the +=, so the line adds 1 for a set field and 0 for a
        // null one. The two fields are counted independently: a parameter such as mis_ro, which
        // stands in both name lists below, adds one to each counter.
        bound += Parm_defs[i].write_action != nullptr;
        named += Parm_defs[i].desc_builder != nullptr;
    }
    // A floor rather than an exact total, so adding parameters with actions needs no change here.
    // The comparison is strict: 601 passes and 600 does not. It catches a definition table whose
    // action fields were largely lost, which the slot loops above would let through. Removing many
    // parameters on purpose means lowering this number too.
    EXPECT_GT(bound, 600);
    // The same kind of strict floor for the builders: 271 definitions are enough, 270 are not. It
    // has its own limit because losing the builder fields would leave the action count untouched.
    EXPECT_GT(named, 270);
}

// Parameters whose configuration rules run as a write action when they are written.
const char* const With_write_action[] = {
    "acfg_action_comp_state", "acfg_action_repeat_dly", "acfg_action_sel", "acfg_action_stop",
    "acfg_buzz_led_oab_state", "acfg_comm_num_nets", "acfg_comm_num_phones", "acfg_comm_use_printer",
    "acfg_email_abbreviated", "acfg_enable", "acfg_printer_addr", "acfg_rly_740_addr", "acfg_setpoint",
    "acfg_suspend", "acfg_suspend_time_count", "acfg_suspend_time_unit", "acfg_test_sched_time",
    "acfg_test_select_rate", "acfg_test_time_count", "acfg_test_time_unit", "acfg_time_count",
    "almr_box_door_open", "almr_box_door_position", "almr_hi_case_dual", "almr_hi_case_temp",
    "almr_lo_case_dual", "almr_lo_case_temp", "alog_acknowledge", "alog_secs_man_cleared", "anlg_alarm_count",
    "anlg_ao_predef_type", "anlg_bcast", "anlg_calibration", "anlg_current_value", "anlg_max_steps",
    "anlg_override_status", "anlg_step_hold_current", "anlg_value_type", "comm_modem_brand",
    "dbsy_node_status", "dbsy_node_status_rco", "dbsy_point_status_cal", "dbsy_point_status_rcv",
    "digi_alarm_count", "digi_bcast", "digi_current_value", "digi_override_status",
    "dlim_coupling_switch_enable", "dlim_current_step", "dlim_soft_start_step", "dlim_use_emon",
    "emon_is_an_emon", "emon_num_of_meters", "ethe_cfg_ntp_server", "ethe_cfg_ntp_server_nm",
    "ethe_default_gateway", "ethe_enable_host_network", "ethe_internet_ip_addr", "ethe_master_ip_addr",
    "ethe_network_mask", "ethe_pi_200_port", "ethe_preferred_hostname", "ethe_slave_ip_addr",
    "ethe_use_internet", "ethe_using_dns", "glob_alarm_relay", "glob_leak_alarm_relay_enable",
    "glob_leak_detect", "glob_leak_monitor_zone", "glob_leak_name", "glob_leak_num_of_shunt_relay",
    "glob_leak_number_of_detectors", "glob_leak_shunt_relay", "glob_leak_sys_error", "glob_leak_system_error",
    "glob_leak_type", "glob_leak_yoko_ppm", "glob_leak_yoko_zone", "glob_oab_enable_oi",
    "glob_oab_enable_oi_needed", "gsp_count", "gsp_def_auto_stagger", "gsp_def_stagger_interval",
    "gsp_sched_num", "gsp_sched_ontime", "gsp_usage", "hist_disp_display_rate", "hist_disp_graph_max",
    "hist_disp_graph_min", "hist_disp_graph_num_of_samples", "hist_disp_scroll_rate", "hist_disp_start_time",
    "hist_ldp_param_num", "hist_state", "hvac_clht_sensor_use", "hvac_cntl_mthd", "hvac_ct_addr",
    "hvac_ct_air_flow_control", "hvac_ct_sched_type", "hvac_mntr_phloss_enabl", "hvac_num_cond_fans",
    "hvac_num_of_ahu", "hvac_num_phase_loss_monitors", "hvac_out_temp_enable", "hvac_outside_co2_enabl",
    "hvac_unit_name", "hvcl_frzprot_cntl_type", "hvcl_nsetbk_enable", "hvcl_nsetbk_offset",
    "hvcl_nsetbk_override_enable", "hvcl_nsetbk_sched_type", "hvcl_num_of_cool_stages",
    "hvcl_num_precond_coils", "hvcl_postdelay_interval", "hvcl_predelay_interval", "hvcl_target",
    "hvcl_target_deadband", "hvht_aux_target", "hvht_target", "hvht_target_deadband", "hvcr_addr",
    "hvcr_setpoint_enable", "hvcr_type", "hvdh_cntl_mthd", "hvdh_dewpt_nsetbk_offset",
    "hvdh_humid_nsetbk_offset", "hvdh_mntr_outside_dewpoint", "hvdh_mntr_outside_humidity",
    "hvdh_mntr_wheel_rotation", "hvdh_nsetbk_enable", "hvdh_nsetbk_override_enable", "hvdh_nsetbk_sched_type",
    "hvdh_num_of_dh_stages", "hvdh_num_stages", "hvdh_postdelay_interval", "hvdh_predelay_interval",
    "hvdh_sensor_use", "hvdh_type", "hvdm_cntl_mthd", "hvdm_co2_override", "hvdm_damper_co2_cntl_enabl",
    "hvdm_damper_econ_cntl_enabl", "hvdm_damper_enabled", "hvdm_damper_proofs", "hvdm_econ_cntl_mthd",
    "hvdm_econ_cntl_on_mix_or_sup", "hvdm_econ_dew_deadband", "hvdm_econ_hum_deadband", "hvdm_num_of_scheds",
    "hvdm_sched_days", "hvdm_sched_hdays", "hvdm_sched_off_time", "hvdm_sched_on_time", "hvdm_sched_type",
    "hvfn_clear_inv_bypass", "hvfn_fan_type", "hvfn_shtdwn_on_digi_input", "hvfn_shtdwn_on_fire_alarm",
    "hvfn_shtdwn_on_smoke_detect", "hvht_aux_nsetbk_enable", "hvht_aux_nsetbk_offset",
    "hvht_aux_nsetbk_override_enab", "hvht_aux_nsetbk_sched_type", "hvht_aux_postdelay_interval",
    "hvht_aux_predelay_interval", "hvht_aux_type", "hvht_ctrl_gas_from", "hvht_htrm_status",
    "hvht_nsetbk_enable", "hvht_nsetbk_offset", "hvht_nsetbk_override_enable", "hvht_nsetbk_sched_type",
    "hvht_num_of_aux_heat_stages", "hvht_num_of_htrm_stages", "hvht_postdelay_interval",
    "hvht_predelay_interval", "lite_cutler_state", "lite_cutlr_siem_type", "lite_dimmer",
    "lite_dimmer_enable", "lite_keep_on_num", "lite_nsb_sched_type", "lite_num_of_relays",
    "lite_num_of_zones", "lite_num_photocells", "lite_override_burglar_enabl", "lite_override_fire_enabl",
    "lite_override_switch_enabl", "lite_photo_display_type", "lite_photo_type", "lite_powerlink_state",
    "lite_sched_type", "lite_share_photocells", "lite_shutdown_input_enabl", "lite_timed_on_count",
    "lite_timed_on_stop", "lite_timed_on_unit", "lite_zone_edited_name", "lite_zone_name_type",
    "lite_zone_relays", "lite_zone_share_shtdwn_enabl", "lite_zone_status", "lite_zone_type",
    "mis_conv_count", "mis_conv_dbunits", "mis_oi", "mis_oi_count", "mis_ro", "mis_ro_count",
    "mis_ro_end_of_delay", "mis_ro_min_offtime", "mis_ro_min_ontime", "mis_ro_oi_control_point",
    "mis_ro_postdelay", "mis_ro_predelay", "mis_si", "mis_si_count", "mis_ucs_point_type", "mis_vo",
    "mis_vo_count", "mis_vo_digi_override_ntype", "mis_vo_digi_override_point", "mis_vo_digi_override_vdc",
    "mis_vo_si_control_point", "mis_vo_si_hi_limit", "mis_vo_si_lo_limit", "movr_all_units_enable",
    "movr_all_zones_enable", "movr_number_of_overrides", "movr_oi_index", "octl_alarm_count",
    "octl_alarm_count2", "octl_description", "octl_generic_oi_bdpt",
    "octl_generic_oi_bdpt_alloc", "octl_generic_si_bdpt", "octl_generic_si_bdpt_alloc",
    "octl_generic_value", "octl_gsp_defrost", "octl_hist_liq_temp",
    "octl_hist_super_heat_ref", "octl_rtc_current_value3", "rail_dewpoint", "rail_dewpoint_method",
    "rail_heat_relay", "rail_humidity", "rail_relay_count", "rail_temperature", "rail_use_adaptive",
    "rail_use_hvac_hum", "refr_case_lights_off", "refr_case_lights_on", "refr_case_lights_ovr_switch",
    "refr_manual_patterns", "refr_num_of_sctn_groups", "refr_num_of_sctn_grps_per_rack", "refr_pack_enable",
    "refr_racks_id", "refr_refrigerant", "refr_shut_on_digital", "refr_suction_divisor",
    "refr_two_stage_cntl_enabl", "refr_type_of_rack", "rf16_defr_cntl", "rf16_defr_coord_defr_sp",
    "rf16_defr_dripdown_cntl", "rf16_defr_dripdown_delay_sp", "rf16_defr_duration_sp",
    "rf16_defr_fans_on_during", "rf16_defr_hot_gas", "rf16_defr_is_electric", "rf16_defr_num_per_day_sp",
    "rf16_defr_start_time_sp", "rf16_defr_terminate_type", "rf16_krz_open_during_defrost",
    "rf16_monitor_disc_b_enable", "rf16_monitor_disc_c_enable", "rf16_num_of_vqc161s_in_circ", "rf16_type",
    "rf16_valve_type", "rfcd_1st_stage_fan_enabl", "rfcd_air_monitor_fans", "rfcd_air_paired_fans",
    "rfcd_air_split_valve_enabl", "rfcd_auto_rotate", "rfcd_avg_cond_compare", "rfcd_clear_inv_bypass",
    "rfcd_cntl_mthd", "rfcd_cntl_sensor_type", "rfcd_cond_style", "rfcd_dsch_psi", "rfcd_enable_bleed",
    "rfcd_enable_bleed_split", "rfcd_enable_vozovidiraz", "rfcd_evap_dump_vlv_enabl",
    "rfcd_evap_fan_motor_cnt", "rfcd_evap_fill_vlv_enabl", "rfcd_evap_freeze_protect",
    "rfcd_evap_louver_cntl_enabl", "rfcd_evap_num_of_pumps", "rfcd_evap_sump_enable",
    "rfcd_evap_sump_lvl_type", "rfcd_evap_water_flow_mntr", "rfcd_fan_style", "rfcd_inv_cntl_type",
    "rfcd_mntr_dleg_temp_sp", "rfcd_monitor_inlet_temp_enable", "rfcd_num_of_fans", "rfcd_split_method",
    "rfcd_split_sensor", "rfcd_spr_sensor_type", "rfcd_target_mode", "rfcd_use_unique_outside_temp",
    "rfcd_wcc_ctrl_cooling_tower", "rfcd_wcc_ctrl_snsr_type", "rfcd_wcc_ctrl_tower_spray",
    "rfcd_wcc_ctrl_water_supply", "rfcd_wcc_mntr_dsch_temp", "rfcd_wcc_mntr_water_flow",
    "rfcd_wcc_mntr_water_in_temp", "rfcd_wcc_mntr_water_out_temp", "rfcd_wcc_tower_fan_control",
    "rfcd_wcc_use_alt_pumps", "rfcp_btus", "rfcp_clear_inv_bypass", "rfcp_clear_oil_lock",
    "rfcp_dsch_psi_sfty_enabl", "rfcp_inv_cntl_type", "rfcp_lockout_on_oil_fail_enabl", "rfcp_max_pattern2",
    "rfcp_mntr_indv_dsch_temp", "rfcp_num_of_comp", "rfcp_num_of_unld", "rfcp_oil_fan",
    "rfcp_oil_fan_cntl_enabl", "rfcp_oil_fan_temp", "rfcp_oil_htr", "rfcp_oil_htr_cntl_enabl",
    "rfcp_oil_mntr_digi_inp_enabl", "rfcp_oil_mntr_enabl", "rfcp_oil_pump", "rfcp_oil_pump_cntl_enabl",
    "rfcp_oil_sump_temp", "rfcp_proof_type", "rfcp_reset_bitz_enabl", "rfcp_sctn_max_speed",
    "rfcp_sctn_min_speed", "rfcp_sctn_start_speed", "rfcp_shut_lo_on_sctn_psi_enabl",
    "rfcp_shut_lo_on_sctn_tmp_enabl", "rfcp_type", "rfcp_unld_pct", "rfct_advanced_defrost",
    "rfct_alt_defr_interval", "rfct_anlg_defr_term", "rfct_antisweat_digi_anlg", "rfct_antisweat_enable",
    "rfct_box_door_enable", "rfct_box_door_shutdown", "rfct_clean_oi_enab", "rfct_defr_auto_error",
    "rfct_defr_auto_include_drip", "rfct_defr_auto_sched_enable", "rfct_defr_auto_sched_max",
    "rfct_defr_auto_sched_on_circ", "rfct_defr_dripdown_interval", "rfct_defr_equalize_interval",
    "rfct_defr_fan_delay_cntl", "rfct_defr_fan_start_method", "rfct_defr_fans_on_during_def",
    "rfct_defr_interval", "rfct_defr_num_per_day", "rfct_defr_pump_out_interval", "rfct_defr_skip_enable",
    "rfct_defr_start_time", "rfct_defr_stop_fan_ontemp", "rfct_defr_strt_fan_ontime", "rfct_defr_term_method",
    "rfct_defr_term_type", "rfct_defr_type", "rfct_dewpoint_method", "rfct_digital_oi_enab",
    "rfct_dual_temp_enable", "rfct_dual_temp_ro_needed", "rfct_edited_name", "rfct_equalize_enabl",
    "rfct_fan_control_enable", "rfct_generate_circuit_relay", "rfct_leak_horn_enable", "rfct_leak_monitor",
    "rfct_leak_strobe_enable", "rfct_mon_defr_oi_enab", "rfct_mon_pt_alrm_inhibit",
    "rfct_monitor_door_position", "rfct_num_of_circuits", "rfct_num_of_drives",
    "rfct_num_of_sensors_per_circ", "rfct_pump_out_enabl", "rfct_shutdown_oi_type",
    "rfct_soft_alarm_duration", "rfct_temp_cntl_enabl", "rfct_type", "rfdc_alarm_delay", "rfdc_max_time",
    "rfdc_start_time", "rfdm_defr_type", "rfdm_num_of_defr", "rffn_air_monitor_fans", "rffn_auto_rotate",
    "rffn_clear_inv_bypass", "rffn_ctrl_mode", "rffn_exh_rm_sensors", "rffn_exhaust_fan_enabl",
    "rffn_fast_recovery_enabl", "rffn_inv_cntl_type", "rffn_num_of_fans", "rffn_target_mode", "rfgn_pack",
    "rfhr_cntl_enabl", "rfhr_num_of_stages", "rfhr_type", "rfrk_digi_shutdown", "rfrk_phloss",
    "rfsc_num_of_valves", "rfsg_cntl_sensor_type", "rfsg_control_despht", "rfsg_current_sctn_temp",
    "rfsg_despht_in", "rfsg_despht_out", "rfsg_despht_relay", "rfsg_despht_temp", "rfsg_digi_night_setbk",
    "rfsg_ema_use_suct_float", "rfsg_float_on_type", "rfsg_low_side", "rfsg_min_running_time_enabl",
    "rfsg_mntr_sctn_temp_enabl", "rfsg_monitor_despht_temp", "rfsg_night_setbk_digi_enabl", "rfsg_phloss",
    "rfsg_sctn_psi", "rfsu_cntl_enabl", "rfsu_mntr_liq_lvl_type", "rfsu_receiver_enabl", "rfsu_vessel_psi",
    "rtc_addr", "rtc_adjust_on_humidity", "rtc_damper_ctrl_by", "rtc_dmpr_cool3_is_co2_out",
    "rtc_dmpr_night_mode_sched", "rtc_dmpr_use_night_mode", "rtc_init_data_update_time", "rtc_num_of_scheds",
    "rtc_oi_3_type_config", "rtc_oi_4_type_config", "rtc_oi_config", "rtc_sched_days", "rtc_sched_hdays",
    "rtc_sched_offtime", "rtc_sched_ontime", "rtc_sched_type", "rtc_si1_type_cfg", "rtc_si8_type_cfg",
    "rtc_si_config", "rtc_target_adjust_enable", "rtc_target_adjust_input", "rtc_temp_cntl",
    "syst_allow_co2_display", "syst_allow_debug_history", "syst_arrow_nav", "syst_auth_acct_level",
    "syst_auth_cs_count", "syst_auth_cs_level_count", "syst_auth_level", "syst_building_hours_closed",
    "syst_building_hours_open", "syst_do_test", "syst_enter_nav", "syst_hol_config", "syst_io_network_status",
    "syst_lang_enabl", "syst_pending_dialog_snum", "syst_software_time", "syst_store_id1", "syst_store_id2",
    "syst_store_name", "syst_uconn_info", "syst_uconn_vals", "syst_vqc74_name", "wk16_def_sched",
};

// Parameters whose points are named by a point-name builder.
const char* const With_point_name[] = {
    "dlim_coupling_switch", "dlim_emergency_switch", "emon_addr", "emon_cnsm_daily_val",
    "emon_cnsm_hourly_val", "emon_cnsm_last_day_val", "emon_cnsm_last_hour_val", "emon_cnsm_last_month_val",
    "emon_cnsm_last_week_val", "emon_cnsm_last_year_val", "emon_cnsm_monthly_val", "emon_cnsm_reset_val",
    "emon_cnsm_weekly_val", "emon_cnsm_yearly_val", "glob_dewpoint_sensor", "glob_inside_humidity",
    "glob_leak_alarm_relay", "glob_outside_air_temp", "hvac_bypass_damper", "hvac_calc_cool_temp",
    "hvac_calc_heat_temp", "hvac_cond_out", "hvac_discharge_air_hum", "hvac_discharge_air_temp",
    "hvac_entering_air_hum", "hvac_entering_air_temp", "hvac_mntr_digi_input", "hvac_mntr_fire",
    "hvac_mntr_phloss_real_point", "hvac_mntr_smoke", "hvac_nsetbk_override", "hvac_outside_damper",
    "hvac_return_air_snsr", "hvac_status", "hvac_supply_air_snsr", "hvac_unit_name", "hvac_zone_temp",
    "hvcl_coil_temp", "hvcl_cool_stages_inp", "hvcl_frzprot_stat", "hvcl_liq_temp",
    "hvdh_calculated_dewpoint", "hvdh_compressor_fault", "hvdh_desiccant_fault", "hvdh_inp", "hvdh_outp",
    "hvdh_outside_dewpoint", "hvdh_outside_humidity", "hvdh_staging_outp", "hvdm_inside_co2",
    "hvdm_mixed_air_snsr", "hvdm_outside_co2", "hvdm_outside_damper_vo_proof", "hvfn_inv_bypass",
    "hvfn_inv_fault", "hvfn_inv_kwd", "hvfn_inv_proof", "hvfn_inv_reset", "hvfn_inv_run", "hvfn_inv_speed",
    "hvfn_outp", "hvht_aux_heat_stages", "hvht_gas_valve", "hvht_gas_valve_vo", "hvht_htrm_stages",
    "lite_burglar_override", "lite_ch_addr", "lite_dimmer_feedbk", "lite_fire_override", "lite_inside_photo",
    "lite_outside_photo", "lite_panel_addr", "lite_shared_photo", "lite_shutdown_input",
    "lite_skylight_photo", "lite_switch_override", "lite_zone_share_shtdwn_input", "mis_oi", "mis_ro",
    "mis_si", "mis_vo", "rail_dewpoint", "rail_heat_relay", "rail_humidity", "rail_temperature",
    "rfcd_anlg_evap_flow", "rfcd_anlg_evap_sump_lvl", "rfcd_avg_cond_pres", "rfcd_avg_cond_temp",
    "rfcd_bleed_valve", "rfcd_cond_temp", "rfcd_dleg_psi", "rfcd_dleg_temp", "rfcd_dsch_psi",
    "rfcd_evap_dump_vlv", "rfcd_evap_fill_vlv", "rfcd_evap_louver", "rfcd_evap_louver_ci_sp",
    "rfcd_evap_louver_co_sp", "rfcd_evap_pump_ci_sp", "rfcd_evap_pump_co_sp", "rfcd_evap_pump_outp",
    "rfcd_fan_outp", "rfcd_inlet_temp", "rfcd_inv", "rfcd_inv_bypass", "rfcd_inv_fault", "rfcd_inv_proof",
    "rfcd_inv_reset", "rfcd_inv_run", "rfcd_kwd_cond", "rfcd_sat_cond_temp", "rfcd_split_fan",
    "rfcd_split_fan_multi", "rfcd_split_vlv", "rfcd_split_vlv_multi", "rfcd_spr_valve",
    "rfcd_target_dsch_psi_sp", "rfcd_target_temp", "rfcd_unique_outside_temp", "rfcd_wcc_pump_ctrl",
    "rfcd_wcc_pump_ctrl_proof", "rfcd_wcc_temp_valve", "rfcd_wcc_tower_fan", "rfcd_wcc_tower_fan_proof",
    "rfcd_wcc_tower_spray", "rfcd_wcc_tower_spray_proof", "rfcd_wcc_tower_sump_temp", "rfcd_wcc_water_flow",
    "rfcd_wcc_water_in_temp", "rfcd_wcc_water_out_temp", "rfcp_bitz", "rfcp_bitzer_reset", "rfcp_ct",
    "rfcp_dsch_temp", "rfcp_inv_bypass", "rfcp_inv_fault", "rfcp_inv_proof", "rfcp_inv_reset",
    "rfcp_inv_speed", "rfcp_kwd_comp", "rfcp_oil_fan", "rfcp_oil_fan_ci_sp", "rfcp_oil_fan_co_sp",
    "rfcp_oil_fan_temp", "rfcp_oil_htr", "rfcp_oil_htr_ci_sp", "rfcp_oil_htr_co_sp", "rfcp_oil_mntr",
    "rfcp_oil_psi", "rfcp_oil_pump", "rfcp_oil_pump_ci_sp", "rfcp_oil_pump_co_sp", "rfcp_oil_reset",
    "rfcp_oil_sump_temp", "rfcp_outp", "rfcp_unld", "rfct_anlg_antisweat", "rfct_anlg_defr_term",
    "rfct_box_door", "rfct_case_temp", "rfct_clean_oi", "rfct_defr", "rfct_defr_mast_hot_gas_vlv",
    "rfct_defr_term", "rfct_door_position", "rfct_dry_bulb_temp", "rfct_dual_temp_ro", "rfct_equalize_valve",
    "rfct_fan_cntl", "rfct_leak_horn_relay", "rfct_leak_strobe_relay", "rfct_mlc_case", "rfct_mlc_circuit",
    "rfct_mon_defr_oi", "rfct_mon_digi_oi", "rfct_pump_out_valve", "rfct_shutdown_circ", "rfct_target_temp",
    "rfct_temp_cntl_vo", "rffn_exh_rm_avg_temp", "rffn_exha_rm_temp", "rffn_fan_outp", "rffn_inv",
    "rffn_inv_bypass", "rffn_inv_fault", "rffn_inv_proof", "rffn_inv_reset", "rffn_inv_run",
    "rffn_target_temp", "rfgn_addr", "rfgn_drive", "rfhr_global_inp", "rfhr_outp", "rfhr_water_temp",
    "rfrk_digi_shutdown", "rfrk_phloss", "rfsc_outp", "rfsc_temp", "rfsg_algo_psi_adj", "rfsg_algo_reference",
    "rfsg_current_capacity", "rfsg_current_sctn_temp", "rfsg_despht_in", "rfsg_despht_out",
    "rfsg_despht_relay", "rfsg_despht_temp", "rfsg_digi_night_setbk", "rfsg_hot_gas_return", "rfsg_phloss",
    "rfsg_sctn_psi", "rfsg_target_psi", "rfsg_temp_target", "rfsu_liq_lvl_anlg_inp", "rfsu_liq_lvl_digi_inp",
    "rfsu_outp", "rfsu_vessel_psi", "rtc_target_adjust_pot",
};

// Goes from the name to the parameter number, from the number to the definition, and then looks at
// one field, once for each list. The check runs in one direction only: a listed name must have its
// action or builder, but a parameter that has one and is not listed passes unnoticed. A new rule
// is therefore guarded only once its name has been added to the list. Only the presence of a
// pointer is tested, not which function it leads to.
TEST(ActDictWalk, EveryConfigurationRuleIsBoundToItsParameter) {
    int bound = 0;
    // The loop takes its length from the array, so adding a name needs no count or end marker
    // elsewhere. A null string must not be added as a terminator, since it would be looked up like
    // a name.
    for (const char* name : With_write_action) {
        // Two lookups in a row: the name gives a parameter number and the number gives the
        // definition row. Working by name keeps the lists valid when parameters are renumbered,
        // but renaming one means changing its string here as well.
        const Parm_def* d = Db_parm_def(Db_pnum_of_name(name));
        // ASSERT is needed here because the next line reads through d; an EXPECT would carry on
        // and dereference null. It leaves the whole test, so after one unresolved name the rest of
        // this list and the point-name list are not checked in that run.
        ASSERT_NE(d, nullptr) << name;
        // Kept in a variable so that the expectation and the counter below work from the same
        // answer.
        const bool real = d->write_action != nullptr;
        // EXPECT rather than ASSERT, so a parameter without an action is reported by name and the
        // loop moves on to the next one. One run then shows all the bindings that were lost
        // together.
        EXPECT_TRUE(real) << name << " has no write action";
        bound += real;
    }
    // Dividing the array size by the size of one pointer gives the number of names: with 8-byte
    // pointers, three names are 24 / 8 = 3. If one of those three had no action, bound would be 2
    // and the check would fail, with the gap giving the number of missing bindings. A name listed
    // twice counts on both sides and does not upset the result. The cast makes both operands int,
    // avoiding a comparison between signed and unsigned.
    EXPECT_EQ((int)(sizeof With_write_action / sizeof *With_write_action), bound);
    // A separate counter, since the second list has its own length to be compared with at the end.
    int named = 0;
    // The lists overlap: hvac_unit_name stands in both and must have an action and a builder.
    // Absence from a list claims nothing, so emon_addr, which is only in this one, may or may not
    // have an action as far as this test is concerned.
    for (const char* name : With_point_name) {
        const Parm_def* d = Db_parm_def(Db_pnum_of_name(name));
        // Guards the read of d->desc_builder below, and ends the test at the first name that does
        // not resolve. The name is printed because the null pointer alone would not show which
        // string to look at.
        ASSERT_NE(d, nullptr) << name;
        const bool real = d->desc_builder != nullptr;
        // The message names the builder, which matters for a parameter that is in both lists: the
        // name alone would not show which of its two fields is empty.
        EXPECT_TRUE(real) << name << " has no point-name builder";
        named += real;
    }
    // Reached only when all names in both lists have resolved. It holds exactly when each pass of
    // the loop above added one, so a mismatch always comes together with at least one named
    // failure from that loop.
    EXPECT_EQ((int)(sizeof With_point_name / sizeof *With_point_name), named);
}

}  // namespace
