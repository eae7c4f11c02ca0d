// Walks the dictionary: every write action and point-name builder that a definition names is a
// real function, except the write actions still listed below (the list only shrinks).
#include <set>
#include <string>

#include "rw_fixture.h"

namespace {

// Parameters whose write action is not built yet.
const char* const Actions_not_built[] = {
    "acfg_action_comp_state", "acfg_action_repeat_dly", "acfg_action_stop",
    "acfg_buzz_led_oab_state", "acfg_comm_num_nets", "acfg_comm_num_phones",
    "acfg_comm_use_printer", "acfg_email_abbreviated", "acfg_enable", "acfg_printer_addr",
    "acfg_setpoint", "acfg_suspend", "acfg_suspend_time_count", "acfg_suspend_time_unit",
    "acfg_test_sched_time", "acfg_test_select_rate", "acfg_test_time_count", "acfg_test_time_unit",
    "acfg_time_count", "almr_box_door_open", "almr_box_door_position", "almr_hi_case_dual",
    "almr_hi_case_temp", "almr_lo_case_dual", "almr_lo_case_temp", "alog_secs_man_cleared",
    "anlg_alarm_count", "anlg_ao_predef_type", "anlg_bcast", "anlg_calibration",
    "anlg_current_value", "anlg_max_steps", "anlg_override_status", "anlg_step_hold_current",
    "anlg_value_type", "comm_modem_brand", "dbsy_node_status", "dbsy_node_status_rco",
    "dbsy_point_status_cal", "dbsy_point_status_rcv", "digi_alarm_count", "digi_bcast",
    "digi_current_value", "digi_override_status", "dlim_coupling_switch_enable",
    "dlim_current_step", "dlim_soft_start_step", "dlim_use_emon", "emon_octl_to_emon",
    "ethe_cfg_ntp_server", "ethe_cfg_ntp_server_nm", "ethe_default_gateway",
    "ethe_enable_host_network", "ethe_internet_ip_addr", "ethe_master_ip_addr", "ethe_network_mask",
    "ethe_pi_200_port", "ethe_preferred_hostname", "ethe_slave_ip_addr", "ethe_use_internet",
    "ethe_using_dns", "glob_alarm_relay", "glob_leak_alarm_relay_enable", "glob_leak_monitor_zone",
    "glob_leak_name", "glob_leak_num_of_shunt_relay", "glob_leak_number_of_detectors",
    "glob_leak_system_error", "glob_leak_type", "glob_oab_enable_oi_needed", "gsp_count",
    "gsp_def_auto_stagger", "gsp_def_stagger_interval", "gsp_sched_num", "gsp_sched_ontime",
    "gsp_usage", "hist_disp_display_rate", "hist_disp_graph_max", "hist_disp_graph_min",
    "hist_disp_graph_num_of_samples", "hist_disp_scroll_rate", "hist_disp_start_time", "hist_state",
    "hvac_ct_ah_num", "hvac_ct_sched_type", "hvcl_nsetbk_enable", "hvcl_nsetbk_offset",
    "hvcl_nsetbk_override_enable", "hvcl_nsetbk_sched_type", "hvcr_ah_num", "hvdh_cntl_mthd",
    "hvdh_dewpt_nsetbk_offset", "hvdh_humid_nsetbk_offset", "hvdh_mntr_outside_dewpoint",
    "hvdh_mntr_outside_humidity", "hvdh_mntr_wheel_rotation", "hvdh_nsetbk_enable",
    "hvdh_nsetbk_override_enable", "hvdh_nsetbk_sched_type", "hvdh_num_of_dh_stages",
    "hvdh_num_stages", "hvdh_sensor_use", "hvdh_type", "hvdm_cntl_mthd", "hvdm_co2_override",
    "hvdm_damper_co2_cntl_enabl", "hvdm_damper_econ_cntl_enabl", "hvdm_damper_enabled",
    "hvdm_damper_proofs", "hvdm_econ_cntl_mthd", "hvdm_econ_cntl_on_mix_or_sup",
    "hvdm_econ_dew_deadband", "hvdm_econ_hum_deadband", "hvdm_num_of_scheds", "hvdm_sched_days",
    "hvdm_sched_hdays", "hvdm_sched_off_time", "hvdm_sched_on_time", "hvdm_sched_type",
    "hvht_aux_nsetbk_enable", "hvht_aux_nsetbk_offset", "hvht_aux_nsetbk_override_enab",
    "hvht_aux_nsetbk_sched_type", "hvht_nsetbk_enable", "hvht_nsetbk_offset",
    "hvht_nsetbk_override_enable", "hvht_nsetbk_sched_type", "lite_cutler_state",
    "lite_cutlr_siem_type", "lite_dimmer_enable", "lite_keep_on_num", "lite_nsb_sched_type",
    "lite_num_photocells", "lite_override_burglar_enabl", "lite_override_fire_enabl",
    "lite_override_switch_enabl", "lite_photo_display_type", "lite_powerlink_state",
    "lite_sched_type", "lite_share_photocells", "lite_shutdown_input_enabl", "lite_timed_on_count",
    "lite_timed_on_stop", "lite_timed_on_unit", "lite_zone_edited_name", "lite_zone_name_type",
    "lite_zone_share_shtdwn_enabl", "lite_zone_status", "lite_zone_type", "mis_conv_count",
    "mis_conv_dbunits", "mis_oi", "mis_oi_count", "mis_ro", "mis_ro_count", "mis_ro_end_of_delay",
    "mis_ro_min_offtime", "mis_ro_min_ontime", "mis_ro_oi_control_point", "mis_ro_postdelay",
    "mis_ro_predelay", "mis_si", "mis_si_count", "mis_ucs_point_type", "mis_vo", "mis_vo_count",
    "mis_vo_digi_override_ntype", "mis_vo_digi_override_point", "mis_vo_digi_override_vdc",
    "mis_vo_si_control_point", "mis_vo_si_hi_limit", "mis_vo_si_lo_limit", "movr_all_units_enable",
    "movr_all_zones_enable", "movr_number_of_overrides", "movr_oi_index", "octl_alarm_count",
    "octl_alarm_count2", "octl_generic_oi_bdpt", "octl_generic_oi_bdpt_alloc",
    "octl_generic_si_bdpt", "octl_generic_value", "octl_gsp_defrost", "octl_hist_liq_temp",
    "octl_hist_super_heat_ref", "octl_rtc_current_value3", "rail_dewpoint", "rail_dewpoint_method",
    "rail_heat_relay", "rail_humidity", "rail_relay_count", "rail_temperature", "rail_use_adaptive",
    "rail_use_hvac_hum", "rf16_defr_cntl", "rf16_defr_coord_defr_sp", "rf16_defr_dripdown_cntl",
    "rf16_defr_dripdown_delay_sp", "rf16_defr_duration_sp", "rf16_defr_fans_on_during",
    "rf16_defr_hot_gas", "rf16_defr_is_electric", "rf16_defr_num_per_day_sp",
    "rf16_defr_start_time_sp", "rf16_krz_open_during_defrost", "rf16_monitor_disc_b_enable",
    "rf16_monitor_disc_c_enable", "rfcd_1st_stage_fan_enabl", "rfcd_air_split_valve_enabl",
    "rfcd_auto_rotate", "rfcd_clear_inv_bypass", "rfcd_enable_bleed", "rfcd_enable_bleed_split",
    "rfcd_enable_vozovidiraz", "rfcd_evap_dump_vlv_enabl", "rfcd_evap_fan_motor_cnt",
    "rfcd_evap_fill_vlv_enabl", "rfcd_evap_freeze_protect", "rfcd_evap_louver_cntl_enabl",
    "rfcd_evap_num_of_pumps", "rfcd_evap_sump_enable", "rfcd_evap_sump_lvl_type",
    "rfcd_evap_water_flow_mntr", "rfcd_mntr_dleg_temp_sp", "rfcd_monitor_inlet_temp_enable",
    "rfcd_split_sensor", "rfcd_spr_sensor_type", "rfcd_target_mode", "rfcd_use_unique_outside_temp",
    "rfcd_wcc_ctrl_cooling_tower", "rfcd_wcc_ctrl_snsr_type", "rfcd_wcc_ctrl_tower_spray",
    "rfcd_wcc_ctrl_water_supply", "rfcd_wcc_mntr_dsch_temp", "rfcd_wcc_mntr_water_flow",
    "rfcd_wcc_mntr_water_in_temp", "rfcd_wcc_mntr_water_out_temp", "rfcd_wcc_tower_fan_control",
    "rfcd_wcc_use_alt_pumps", "rfct_advanced_defrost", "rfct_alt_defr_interval",
    "rfct_defr_auto_error", "rfct_defr_auto_include_drip", "rfct_defr_auto_sched_enable",
    "rfct_defr_auto_sched_max", "rfct_defr_auto_sched_on_circ", "rfct_defr_dripdown_interval",
    "rfct_defr_equalize_interval", "rfct_defr_fan_start_method", "rfct_defr_interval",
    "rfct_defr_num_per_day", "rfct_defr_pump_out_interval", "rfct_defr_skip_enable",
    "rfct_defr_start_time", "rfct_equalize_enabl", "rfct_pump_out_enabl", "rfdc_alarm_delay",
    "rfdc_max_time", "rfdc_start_time", "rfdm_defr_type", "rfdm_num_of_defr",
    "rffn_air_monitor_fans", "rffn_auto_rotate", "rffn_clear_inv_bypass", "rffn_ctrl_mode",
    "rffn_exh_rm_sensors", "rffn_fast_recovery_enabl", "rffn_inv_cntl_type", "rffn_target_mode",
    "rfhr_cntl_enabl", "rfhr_num_of_stages", "rfhr_type", "rfsc_num_of_valves", "rfsu_cntl_enabl",
    "rfsu_mntr_liq_lvl_type", "rfsu_receiver_enabl", "rtc_addr", "rtc_adjust_on_humidity",
    "rtc_damper_ctrl_by", "rtc_dmpr_cool3_is_co2_out", "rtc_dmpr_night_mode_sched",
    "rtc_dmpr_use_night_mode", "rtc_init_data_update_time", "rtc_num_of_scheds",
    "rtc_oi_3_type_config", "rtc_oi_4_type_config", "rtc_sched_days", "rtc_sched_hdays",
    "rtc_sched_offtime", "rtc_sched_ontime", "rtc_sched_type", "rtc_si1_type_cfg",
    "rtc_si8_type_cfg", "rtc_target_adjust_enable", "rtc_target_adjust_input", "rtc_temp_cntl",
    "syst_allow_debug_history", "syst_arrow_nav", "syst_building_hours_closed",
    "syst_building_hours_open", "syst_do_test", "syst_enter_nav", "syst_hol_config",
    "syst_io_network_status", "syst_pending_dialog_snum", "syst_software_time", "syst_store_id1",
    "syst_store_id2", "syst_store_name", "syst_uconn_info", "syst_uconn_vals", "syst_vqc74_name",
    "wk16_def_sched",
};

// Goes through all NUM_PARMS definitions and asks Db_callback_is_placeholder about each point-name
// builder that is set. Builders have no list of exceptions here, unlike the write actions below,
// so a single placeholder fails the test. A definition that names a new builder needs the real
// function along with it.
TEST(ActDictWalk, EveryPointNameBuilderIsBuilt) {
    int named = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        // The same index i selects the definition and, through Db_parm_name(i), the name printed
        // on failure, so a failure message names the parameter whose callback was tested.
        const Parm_def& d = Parm_defs[i];
        // A null builder means that the definition names none, which is allowed. It is skipped
        // before the count, so named holds only the builders that were really tested, not the
        // number of parameters.
        if (!d.desc_builder) continue;
        ++named;
        // EXPECT rather than ASSERT keeps the loop running after a failure, so one run reports
        // every parameter with a placeholder. The cast drops the function's type, which lets the
        // same helper take builders here and write actions in the next test.
        EXPECT_FALSE(Db_callback_is_placeholder((const void*)d.desc_builder)) << Db_parm_name(i);
    }
    // Guards against a test that passes because it had nothing to test: if the builders were
    // missing from the table, each definition would be skipped and the loop would report no
    // failure. The bound is exclusive, so 270 builders fail and 271 pass. It is a floor, so adding
    // builders needs no change here.
    EXPECT_GT(named, 270);
}

// Sorts the parameters into three cases: no write action, a real one, or a placeholder. Only the
// last is looked up in Actions_not_built, by the parameter's name. A new parameter with a
// placeholder fails until its action is built or its name is listed.
TEST(ActDictWalk, OnlyTheListedWriteActionsArePlaceholders) {
    // Holding std::string makes the lookup compare text; a set of const char* would compare
    // addresses and miss equal names stored elsewhere. The set also drops repeated entries, so its
    // size, used as the limit at the end, counts distinct names.
    std::set<std::string> allowed;
    for (const char* n : Actions_not_built) allowed.insert(n);
    int bound = 0, placeholders = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        // Parameters without a write action are left out of both counts. They need no entry in the
        // list, since there is no callback that could be a placeholder.
        if (!d.write_action) continue;
        ++bound;
        // A real action ends the check here, before the list is consulted. A name still listed
        // after its action was built therefore causes no failure; take it out of the list by hand,
        // so that a later return to a placeholder is noticed.
        if (!Db_callback_is_placeholder((const void*)d.write_action)) continue;
        ++placeholders;
        // The match is exact, so a renamed parameter that still has a placeholder fails until its
        // entry is renamed too. The message carries the name to look for, and the loop goes on to
        // report the others.
        EXPECT_TRUE(allowed.count(Db_parm_name(i)) > 0) << Db_parm_name(i) << " has no write action";
    }
    // Counts real actions and placeholders together, so building an action leaves the number
    // unchanged. It drops only when definitions lose their write action altogether, which the loop
    // would otherwise skip in silence. At least 601 are needed to pass.
    EXPECT_GT(bound, 600);
    // With distinct parameter names this follows from the lookups above, as each placeholder then
    // uses up one entry. It adds a check for repeated names: two placeholder parameters sharing
    // one listed name would both pass the lookup but count twice against a single entry.
    EXPECT_LE(placeholders, (int)allowed.size());
}

}  // namespace
