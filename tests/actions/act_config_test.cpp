// Configuration actions of the condenser split and averaging sensors, the exhaust fans, the
// auxiliary heat type, the rooftop inputs and outputs, the energy meters, the alarm action
// channels and relays, the monitor-point inhibit and the generic controllers' input slots: the
// points and values each write leaves behind.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "actions/ACTIONS.h"
#include "history/HISTORY.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERNEL.h"
#include "tests/Database/rw_fixture.h"

namespace {

class ActConfig : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Act_register();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    static bool Has(int pnum, int a) { return Db_getval(pnum, a) != 0; }
    static bool Has2(int pnum, int a, int b) { return Db_getval(pnum, a, b) != 0; }
};

TEST_F(ActConfig, SplitMethodChoosesSingleOrMultiValvePoints) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(1, rfcd_air_split_valve_enabl, 1);
    ASSERT_TRUE(Has(rfcd_split_vlv, 1));
    // Method 3: three valves and fans, the single pair freed, temperatures set to start values.
    ASSERT_EQ(AOK, Db_putval(3, rfcd_split_method, 1));
    EXPECT_FALSE(Has(rfcd_split_vlv, 1));
    EXPECT_FALSE(Has(rfcd_split_fan, 1));
    for (int i = 1; i <= 3; i++) {
        EXPECT_TRUE(Has2(rfcd_split_vlv_multi, 1, i)) << i;
        EXPECT_TRUE(Has2(rfcd_split_fan_multi, 1, i)) << i;
    }
    EXPECT_NEAR(52.0, Db_getfval(rfcd_multi_split_temp, 1, 1), 0.01);
    EXPECT_NEAR(42.0, Db_getfval(rfcd_multi_split_temp, 1, 2), 0.01);
    EXPECT_NEAR(32.0, Db_getfval(rfcd_multi_split_temp, 1, 3), 0.01);
    EXPECT_NEAR(4.0, Db_getfval(rfcd_air_split_amb_diffl_sp, 1), 0.01);
    // Method 1 keeps two; back to 0 frees every multi point and takes the single pair again.
    Db_putval(1, rfcd_split_method, 1);
    EXPECT_TRUE(Has2(rfcd_split_vlv_multi, 1, 2));
    EXPECT_FALSE(Has2(rfcd_split_vlv_multi, 1, 3));
    Db_putval(0, rfcd_split_method, 1);
    for (int i = 1; i <= 3; i++) EXPECT_FALSE(Has2(rfcd_split_vlv_multi, 1, i)) << i;
    EXPECT_TRUE(Has(rfcd_split_vlv, 1));
    EXPECT_TRUE(Has(rfcd_split_fan, 1));
}

TEST_F(ActConfig, AveragingSensorsTakeTheirOwnInputs) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(3, rfcd_avg_cond_num, 1);
    for (int i = 1; i <= 3; i++) EXPECT_TRUE(Has2(rfcd_avg_cond_pres, 1, i)) << i;
    EXPECT_FALSE(Has2(rfcd_avg_cond_pres, 1, 4));
    // The three pressure inputs are three points, not one point written three times.
    EXPECT_NE(Db_getval(rfcd_avg_cond_pres, 1, 1), Db_getval(rfcd_avg_cond_pres, 1, 2));
    Db_putval(1, rfcd_avg_cond_type, 1, 2);
    EXPECT_TRUE(Has2(rfcd_avg_cond_temp, 1, 2));
    EXPECT_FALSE(Has2(rfcd_avg_cond_pres, 1, 2));
    EXPECT_TRUE(Has2(rfcd_avg_cond_pres, 1, 1));
    // Comparing against the wet bulb needs the site's outside humidity, while any rack does.
    Db_putval(1, rfcd_avg_cond_compare, 1);
    EXPECT_TRUE(Has(hvdh_outside_humidity, 1));
    Db_putval(0, rfcd_avg_cond_compare, 1);
    EXPECT_FALSE(Has(hvdh_outside_humidity, 1));
}

TEST_F(ActConfig, ExhaustFansFollowTheirEnableAndCount) {
    ASSERT_EQ(AOK, Db_putval(1, rffn_exhaust_fan_enabl));
    EXPECT_EQ(1, Db_getval(rffn_num_of_fans));
    EXPECT_EQ(1, Db_getval(rffn_exh_rm_sensors));
    EXPECT_TRUE(Has(rffn_fan_outp, 1));
    EXPECT_TRUE(Db_getval(glob_outside_air_temp) != 0);
    Db_putval(1, rffn_air_monitor_fans);
    Db_putval(3, rffn_num_of_fans);
    for (int f = 1; f <= 3; f++) {
        EXPECT_TRUE(Has(rffn_fan_outp, f)) << f;
        EXPECT_TRUE(Has(rffn_fan_inp, f)) << f;
    }
    Db_putval(1, rffn_auto_rotate);
    Db_putval(1, rffn_num_of_fans);
    EXPECT_FALSE(Has(rffn_fan_outp, 2));
    EXPECT_FALSE(Has(rffn_fan_inp, 3));
    EXPECT_EQ(0, Db_getval(rffn_auto_rotate));   // one fan does not rotate
    // Off: everything back to none; without racks or units the outside air input goes too.
    Db_putval(0, rffn_exhaust_fan_enabl);
    EXPECT_EQ(0, Db_getval(rffn_num_of_fans));
    EXPECT_FALSE(Has(rffn_fan_outp, 1));
    EXPECT_EQ(0, Db_getval(glob_outside_air_temp));
}

TEST_F(ActConfig, AuxiliaryHeatTypeSetsStagesAndGasValve) {
    Db_putval(1, hvac_num_of_ahu);
    // Types 1 and 3 need stages, 0 and 2 none; types 2 and 3 have a gas valve.
    struct Case { int32_t type; int32_t stages; bool gas; };
    const Case cases[] = {{1, 1, false}, {3, 1, true}, {2, 0, true}, {0, 0, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(AOK, Db_putval(c.type, hvht_aux_type, 1)) << c.type;
        EXPECT_EQ(c.stages, Db_getval(hvht_num_of_aux_heat_stages, 1)) << c.type;
        EXPECT_EQ(c.gas, Has(hvht_gas_valve, 1)) << c.type;
    }
}

TEST_F(ActConfig, RooftopInputsAndOutputsReachTheImage) {
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(7, rtc_si3_type_cfg, 1);
    Db_putval(1, rtc_si_config, 1, 3);
    EXPECT_EQ(0x04, Db_getval(rtc_init_si_config, 1) & 0x04);
    Db_putval(0, rtc_si_config, 1, 3);
    EXPECT_EQ(0, Db_getval(rtc_init_si_config, 1) & 0x04);
    // Output codes: 1 -> 1, 2 -> 2, 3 -> 3 or 4 by its type, 4 -> 5 or 6; state 2 sets its alarm bit.
    Db_putval(1, rtc_oi_3_type_config, 1);
    Db_putval(2, rtc_oi_config, 1, 3);
    EXPECT_EQ(4, Db_getval(rtc_init_oi_3_config, 1));
    EXPECT_EQ(0x400, Db_getval(rtc_init_mode_params1, 1) & 0x400);
    Db_putval(1, rtc_oi_config, 1, 2);
    EXPECT_EQ(2, Db_getval(rtc_init_oi_2_config, 1));
    Db_putval(0, rtc_oi_config, 1, 3);
    EXPECT_EQ(0, Db_getval(rtc_init_oi_3_config, 1));
    EXPECT_EQ(0, Db_getval(rtc_init_mode_params1, 1) & 0x400);
}

TEST_F(ActConfig, MetersGetThePointsOfTheirKind) {
    ASSERT_EQ(AOK, Db_putval(3, emon_num_of_meters));
    for (int em = 1; em <= 3; em++) {
        EXPECT_TRUE(Has(emon_addr, em)) << em;
        EXPECT_TRUE(Has(emon_pulse_input, em)) << em;
        EXPECT_EQ(2, Db_getval(emon_is_an_emon, em)) << em;
    }
    EXPECT_FALSE(Has(emon_addr, 4));
    // Kind 6: the pulse input only, counted in units of 1, its consumption values logged.
    ASSERT_EQ(AOK, Db_putval(6, emon_is_an_emon, 2));
    EXPECT_FALSE(Has(emon_addr, 2));
    EXPECT_TRUE(Has(emon_pulse_input, 2));
    EXPECT_EQ(1, Db_getval(emon_cnsm_units_per_pulse, 2));
    // Kind 5: the generic meter's address only.
    Db_putval(5, emon_is_an_emon, 3);
    EXPECT_TRUE(Has(emgn_addr, 3));
    EXPECT_FALSE(Has(emon_addr, 3));
    EXPECT_FALSE(Has(emon_pulse_input, 3));
    // Removing meters frees the points of their kinds.
    Db_putval(1, emon_num_of_meters);
    EXPECT_FALSE(Has(emon_pulse_input, 2));
    EXPECT_FALSE(Has(emgn_addr, 3));
    EXPECT_TRUE(Has(emon_addr, 1));
    // A meter beyond the count keeps its kind without points.
    Db_putval(4, emon_is_an_emon, 5);
    EXPECT_FALSE(Has(emon_addr, 5));
}

TEST_F(ActConfig, AlarmRelayFollowsTheControllerThatCarriesIt) {
    const int own = this_74_addr;
    Db_putval(own == 3 ? 4 : 3, acfg_rly_740_addr, 2);
    EXPECT_FALSE(Has(glob_alarm_relay, 2));
    Db_putval(own, acfg_rly_740_addr, 2);
    EXPECT_TRUE(Has(glob_alarm_relay, 2));
    Db_putval(own == 3 ? 4 : 3, acfg_rly_740_addr, 2);
    EXPECT_FALSE(Has(glob_alarm_relay, 2));
}

// Each relay that needs an enable input gets an input of its own; switching the need off or
// moving the relay to another controller frees that relay's input only.
TEST_F(ActConfig, EachAlarmRelayHasItsOwnEnableInput) {
    const int own = this_74_addr;
    for (int r : {2, 3}) {
        Db_putval(own, acfg_rly_740_addr, r);
        Db_putval(1, glob_oab_enable_oi_needed, r);
        EXPECT_TRUE(Has(glob_oab_enable_oi, r)) << r;
    }
    EXPECT_FALSE(Has(glob_oab_enable_oi, 1));
    EXPECT_NE(Db_getval(glob_oab_enable_oi, 2), Db_getval(glob_oab_enable_oi, 3));
    Db_putval(0, glob_oab_enable_oi_needed, 2);
    EXPECT_FALSE(Has(glob_oab_enable_oi, 2));
    EXPECT_TRUE(Has(glob_oab_enable_oi, 3));
    Db_putval(1, glob_oab_enable_oi_needed, 2);
    Db_putval(own == 3 ? 4 : 3, acfg_rly_740_addr, 3);
    EXPECT_FALSE(Has(glob_oab_enable_oi, 3));
    EXPECT_FALSE(Has(glob_alarm_relay, 3));
    EXPECT_TRUE(Has(glob_oab_enable_oi, 2));
    EXPECT_TRUE(Has(glob_alarm_relay, 2));
}

TEST_F(ActConfig, MonitorInhibitDelayShowsOnTheScreen) {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    current_screen.update = 0;
    Db_putval(4, rfct_mon_pt_alrm_inhibit, 1, 2);
    EXPECT_EQ(10, Db_getval(rfct_mmi_disp_timer, 1, 2));
    EXPECT_EQ(4, current_screen.update);
    Db_putval(3, rfct_mon_pt_alrm_inhibit, 1, 2);
    EXPECT_EQ(0, Db_getval(rfct_mmi_disp_timer, 1, 2));
}

TEST_F(ActConfig, NodeDescriptionSectionOneNamesTheNode) {
    ASSERT_EQ(AOK, Db_puts("Dairy case", octl_description, BPINDEX, 7, 1));
    char name[32] = "";
    Db_gets(name, octl_name, BPINDEX, 7);
    EXPECT_STREQ("Dairy case", name);
}

TEST_F(ActConfig, ScreenRefreshMailboxRaisesTheShownScreen) {
    const Screen_record* s = Get_screen_record(SCREEN_CODE_FIRST);
    ASSERT_NE(s, nullptr);
    const Current_screen saved = current_screen;
    current_screen.screen = s;
    current_screen.update = 1;
    const int32_t here = s->group * 10000 + s->number;
    Db_putval(4000000 + here, dbsy_global_mmi_refresh);
    EXPECT_EQ(4, current_screen.update);
    current_screen.update = 1;
    Db_putval(4000000 + (here + 1) % 10000 + (here / 10000) * 10000, dbsy_global_mmi_refresh);
    EXPECT_EQ(1, current_screen.update);   // another screen
    current_screen = saved;
}

// A changed store name, store id or controller name marks the alarm log for the remote users; an
// unchanged one does not.
TEST_F(ActConfig, IdentityChangesAreAnnouncedToTheRemoteUsers) {
    for (int pnum : {syst_store_name, syst_store_id1, syst_store_id2, syst_vqc74_name}) {
        ASSERT_EQ(AOK, Db_puts("Store 12", pnum)) << pnum;
        Db_putval(0, alms_db_cleared_flag);
        ASSERT_EQ(AOK, Db_puts("Store 12", pnum)) << pnum;
        EXPECT_EQ(0, Db_getval(alms_db_cleared_flag)) << pnum;
        ASSERT_EQ(AOK, Db_puts("Store 14", pnum)) << pnum;
        EXPECT_EQ(2, Db_getval(alms_db_cleared_flag)) << pnum;
    }
}

// A holiday switched on reminds that it belongs in a lighting schedule; the store and controller
// names retitle the shell's window (the ids do not); the controller's name is its entry in the
// site's list of names.
std::vector<unsigned> reminders;
int retitles = 0;
TEST_F(ActConfig, HolidayReminderAndWindowTitleGoThroughTheirHooks) {
    reminders.clear();
    retitles = 0;
    Act_set_reminder_box([](unsigned phrase) { reminders.push_back(phrase); });
    Act_set_window_title([] { ++retitles; });
    Db_putval(0, syst_hol_config, 3);
    reminders.clear();
    ASSERT_EQ(AOK, Db_putval(1, syst_hol_config, 3));
    ASSERT_EQ(reminders, std::vector<unsigned>{4145});
    const std::string text = Get_phrase(4145);
    EXPECT_NE(text.find("lighting schedule"), std::string::npos) << text;
    Db_putval(1, syst_hol_config, 3);   // unchanged
    Db_putval(0, syst_hol_config, 3);   // switched off
    EXPECT_EQ(reminders.size(), 1u);

    const struct { int pnum; int retitled; } cases[] = {
        {syst_store_name, 1}, {syst_store_id1, 0}, {syst_store_id2, 0}, {syst_vqc74_name, 1},
    };
    for (const auto& c : cases) {
        Db_puts("Before", c.pnum);
        retitles = 0;
        ASSERT_EQ(AOK, Db_puts("After", c.pnum)) << c.pnum;
        EXPECT_EQ(retitles, c.retitled) << c.pnum;
    }
    char name[32] = "";
    ASSERT_EQ(AOK, Db_gets(name, syst_vqc74_names, this_74_addr + 1));
    EXPECT_STREQ(name, "After");
    Act_set_reminder_box(nullptr);
    Act_set_window_title(nullptr);
}

// Writing the clearing serial clears the pending dialog only when that dialog is the pending one.
TEST_F(ActConfig, ClearingSerialClearsItsPendingDialog) {
    uint32_t pending = 0;
    Act_set_pending_dialog(&pending);
    const struct { uint32_t pending; int32_t written; uint32_t left; } cases[] = {
        {583382, 583382, 0}, {990207, 583382, 990207}, {583382, 990207, 583382},
    };
    for (const auto& c : cases) {
        Db_putval(0, syst_pending_dialog_snum);
        pending = c.pending;
        ASSERT_EQ(AOK, Db_putval(c.written, syst_pending_dialog_snum)) << c.written;
        EXPECT_EQ(pending, c.left) << c.pending << " " << c.written;
        EXPECT_EQ(Db_getval(syst_pending_dialog_snum), c.written);
    }
    Act_set_pending_dialog(nullptr);
}

// A zone's timed-on stop cleared while a lighting screen is shown redraws it; other screens stay.
TEST_F(ActConfig, TimedOnStopRedrawsTheLightingScreens) {
    const Current_screen saved = current_screen;
    struct Case { unsigned screen; int32_t stop; int update; } cases[] = {
        {7486, 0, 4}, {7494, 0, 4}, {7486, 600, 1}, {SCREEN_CODE_FIRST, 0, 1},
    };
    for (const Case& c : cases) {
        Db_putval(300, lite_timed_on_stop, 1);
        current_screen.screen = Get_screen_record(c.screen);
        ASSERT_NE(current_screen.screen, nullptr) << c.screen;
        current_screen.update = 1;
        Db_putval(c.stop, lite_timed_on_stop, 1);
        EXPECT_EQ(c.update, current_screen.update) << c.screen << " " << c.stop;
    }
    current_screen = saved;
}

}  // namespace

// Cascades that used to leave their neighbour out of range or shape: the value each leaves behind.
TEST_F(ActConfig, CascadesKeepTheirNeighboursInRangeAndShape) {
    // The graph scale stays 10 apart; at the lower end of the scale the minimum stops at its limit.
    Db_putval(35, hist_disp_graph_max);
    EXPECT_EQ(30, Db_getval(hist_disp_graph_max));
    Db_putval(5, hist_disp_graph_max);
    EXPECT_EQ(0, Db_getval(hist_disp_graph_max));
    EXPECT_EQ(-10, Db_getval(hist_disp_graph_min));
    Db_putval(-2000000000, hist_disp_graph_max);
    EXPECT_EQ(-2000000000, Db_getval(hist_disp_graph_min));

    // Two-stage control on a rack gives it two groups, unless the site has no room for them.
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    ASSERT_EQ(AOK, Db_putval(1, refr_two_stage_cntl_enabl, 1));
    EXPECT_EQ(2, Db_getval(refr_num_of_sctn_grps_per_rack, 1));
    EXPECT_EQ(2, Db_getval(refr_num_of_sctn_groups));
    Db_putval(10, refr_num_of_sctn_grps_per_rack, 2);
    EXPECT_EQ(12, Db_getval(refr_num_of_sctn_groups));
    Db_putval(0, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(11, refr_num_of_sctn_grps_per_rack, 2);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    ASSERT_EQ(12, Db_getval(refr_num_of_sctn_groups));
    EXPECT_NE(AOK, Db_putval(1, refr_two_stage_cntl_enabl, 1));
    EXPECT_EQ(1, Db_getval(refr_num_of_sctn_grps_per_rack, 1));
    EXPECT_EQ(0, Db_getval(refr_two_stage_cntl_enabl, 1));
    // Removing groups never takes the site total below 0.
    Db_putval(0, refr_num_of_sctn_groups);
    Db_putval(0, refr_num_of_sctn_grps_per_rack, 2);
    EXPECT_EQ(0, Db_getval(refr_num_of_sctn_groups));

    // The defrost monitor input's alarm delay returns to its default on the circuit; another
    // circuit keeps its own.
    const int rack = 1, g = Db_getval(refr_sctn_grp_index, rack, 1);
    ASSERT_GT(g, 0);
    Db_putval(2, rfct_num_of_circuits, g);
    Db_putval(1, rfct_mon_defr_oi_enab, g, 2);
    Db_putval(45, almr_defrost_delay, g, 2);
    Db_putval(40, almr_defrost_delay, g, 1);
    Db_putval(0, rfct_mon_defr_oi_enab, g, 2);
    EXPECT_EQ(Parm_defs[Db_pidx(almr_defrost_delay)].dflt, Db_getval(almr_defrost_delay, g, 2));
    EXPECT_EQ(40, Db_getval(almr_defrost_delay, g, 1));

    // Dehumidify stages each take their own reheat relay.
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(2, hvac_cntl_mthd, 1);
    Db_putval(3, hvdh_type, 1);
    Db_putval(3, hvdh_num_of_dh_stages, 1);
    EXPECT_TRUE(Has2(hvdh_staging_outp, 1, 3));
    EXPECT_NE(Db_getval(hvdh_staging_outp, 1, 1), Db_getval(hvdh_staging_outp, 1, 2));
    Db_putval(1, hvdh_num_of_dh_stages, 1);
    EXPECT_FALSE(Has2(hvdh_staging_outp, 1, 2));
    // Night-setback humidity offset times 10 reaches the rooftop image whole.
    ASSERT_EQ(AOK, Db_putval(100, hvdh_humid_nsetbk_offset, 1));
    EXPECT_EQ(1000, Db_getval(rtc_init_dehum_nsetbk_ofst, 1));

    // The network setpoint of a unit without setpoint control holds the "not set" value.
    Db_putval(1, hvcr_setpoint_enable, 1);
    Db_putval(0, hvcr_setpoint_enable, 1);
    EXPECT_NEAR(3276.7, Db_getfval(hvcr_nvisetpoint, 1), 0.01);

    // Variable outputs: the override point kind is kept per output.
    Db_putval(2, mis_vo_count);
    ASSERT_EQ(AOK, Db_putval(1, mis_vo_digi_override_ntype, 2));
    EXPECT_EQ(0, Db_getval(mis_vo_digi_override_ntype, 1));
    EXPECT_EQ(1, Db_getval(mis_vo_digi_override_ntype, 2));

    // Manual overrides: one switch input each, freed again with the count.
    Db_putval(2, movr_number_of_overrides);
    EXPECT_TRUE(Has(movr_oi_index, 1));
    EXPECT_TRUE(Has(movr_oi_index, 2));
    EXPECT_NE(Db_getval(movr_oi_index, 1), Db_getval(movr_oi_index, 2));
    Db_putval(0, movr_number_of_overrides);
    EXPECT_FALSE(Has(movr_oi_index, 1));

    // A conversion's output span follows its unit, stopping at the limit of the new unit.
    Db_putval(1, mis_conv_count);
    Db_putval(2, mis_conv_count);
    Db_putval(3, mis_conv_dbunits, 1);
    Db_putfval(3000.0, mis_conv_max_value, 1);
    ASSERT_EQ(AOK, Db_putval(0, mis_conv_dbunits, 1));
}
