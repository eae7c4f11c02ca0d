// Configuration actions of HVAC units and of the system settings: counts that set up units,
// values refused for a unit's method, and the rights that guard the database-wide commands.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "actions/ACTIONS.h"
#include "kernel/KERN-NOTICE.h"
#include "tests/Database/rw_fixture.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

namespace {

class ActHvac : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Db_clear(1, nullptr);
        Rebuild_bdpt_tables();
    }
    void TearDown() override {
        Xml_request_flag = 0;
        Xml_session_word = 0;
        DbTest::TearDown();
    }
};

TEST_F(ActHvac, AddedUnitsAreSetUpOnce) {
    ASSERT_EQ(AOK, Db_putval(2, hvac_num_of_ahu));
    for (int ah : {1, 2}) {
        EXPECT_EQ(1, Db_getval(hvac_ahu_exists, ah));
        EXPECT_EQ(1, Db_getval(hvac_cntl_mthd, ah));
        EXPECT_EQ(1, Db_getval(hvac_num_zone_sensors, ah));
    }
    EXPECT_NE(0, Db_getval(glob_outside_air_temp));
    EXPECT_EQ(1, Db_getval(hvac_num_humi_sensors));
    Db_putval(0, hvac_num_of_ahu);
    EXPECT_EQ(0, Db_getval(hvac_ahu_exists, 1));
    EXPECT_EQ(0, Db_getval(glob_outside_air_temp));   // no rack needs it either
}

TEST_F(ActHvac, ValuesRefusedForTheUnitsMethod) {
    Db_putval(1, hvac_num_of_ahu);
    // Fan types 2 and 3 need a method other than 1.
    EXPECT_EQ(VAL, Db_putval(2, hvfn_fan_type, 1));
    EXPECT_EQ(0, Db_getval(hvfn_fan_type, 1));
    // A rooftop-controlled unit takes stage delays up to 15 only.
    ASSERT_EQ(AOK, Db_putval(2, hvac_cntl_mthd, 1));
    EXPECT_NE(0, Db_getval(rtc_addr, 1));
    EXPECT_EQ(VAL, Db_putval(16, hvcl_predelay_interval, 1, 1));
    EXPECT_EQ(AOK, Db_putval(15, hvcl_predelay_interval, 1, 1));
    // Pre-conditioning coils cannot outnumber the cooling stages.
    Db_putval(1, hvcl_num_of_cool_stages, 1);
    EXPECT_EQ(VAL, Db_putval(2, hvcl_num_precond_coils, 1));
}

// A unit that counted five auxiliary heat stages under another method becomes rooftop-controlled:
// the stages are cleared from the relays the rooftop controller has (6 to 8), without a failed
// write for the stages beyond them.
TEST_F(ActHvac, RooftopRelaysBeyondTheControllersAreSkipped) {
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(1, hvht_aux_type, 1);
    ASSERT_EQ(AOK, Db_putval(5, hvht_num_of_aux_heat_stages, 1));
    for (int relay = 6; relay <= 8; relay++) Db_putval(1, rtc_ro_config, 1, relay);
    const int32_t errors = Stat(erro_total_count);
    ASSERT_EQ(AOK, Db_putval(2, hvac_cntl_mthd, 1));
    EXPECT_EQ(errors, Stat(erro_total_count));
    for (int relay = 6; relay <= 8; relay++) EXPECT_EQ(0, Db_getval(rtc_ro_config, 1, relay)) << relay;
}

TEST_F(ActHvac, MethodChangeMovesTheNetworkedController) {
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(2, hvac_cntl_mthd, 1);
    ASSERT_NE(0, Db_getval(rtc_addr, 1));
    Db_putval(3, hvcl_num_of_cool_stages, 1);
    Db_putval(4, hvac_cntl_mthd, 1);
    EXPECT_EQ(0, Db_getval(rtc_addr, 1));
    EXPECT_EQ(0, Db_getval(hvcl_num_of_cool_stages, 1));
    EXPECT_NE(0, Db_getval(hvac_ct_addr, 1));
}

TEST_F(ActHvac, CoolingStagesAllocateTheirOutputs) {
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(3, hvcl_num_of_cool_stages, 1);
    for (int s = 1; s <= 3; s++) EXPECT_NE(0, Db_getval(hvcl_cool_stages_outp, 1, s)) << s;
    Db_putval(1, hvcl_num_of_cool_stages, 1);
    EXPECT_NE(0, Db_getval(hvcl_cool_stages_outp, 1, 1));
    EXPECT_EQ(0, Db_getval(hvcl_cool_stages_outp, 1, 2));
    EXPECT_EQ(0, Db_getval(hvcl_cool_stages_outp, 1, 3));
}

// The condenser fan setting of an SC4 unit allocates one output per fan and the four liquid
// temperature sensors, each a point of its own; a smaller setting frees what it no longer uses.
TEST_F(ActHvac, CondenserFanSettingAllocatesOnePointPerFanAndSensor) {
    Db_putval(2, hvac_num_of_ahu);
    ASSERT_EQ(AOK, Db_putval(3, hvac_cntl_mthd, 2));
    struct Case { int setting, fans, sensors; } cases[] = {{1, 6, 4}, {2, 8, 4}, {1, 6, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(AOK, Db_putval(c.setting, hvac_num_cond_fans, 2)) << c.setting;
        std::vector<int32_t> seen;
        auto own_point = [&](int holder, int slot) {
            const int32_t n = Db_getval(holder, 2, slot);
            EXPECT_NE(0, n) << c.setting << " holder " << holder << " slot " << slot;
            for (int32_t m : seen) EXPECT_NE(m, n) << c.setting << " holder " << holder << " slot " << slot;
            seen.push_back(n);
        };
        for (int f = 1; f <= c.fans; f++) own_point(hvac_cond_out, f);
        for (int f = c.fans + 1; f <= 8; f++) EXPECT_EQ(0, Db_getval(hvac_cond_out, 2, f)) << c.setting << " fan " << f;
        for (int s = 1; s <= c.sensors; s++) own_point(hvcl_liq_temp, s);
        for (int s = c.sensors + 1; s <= 6; s++) EXPECT_EQ(0, Db_getval(hvcl_liq_temp, 2, s)) << c.setting << " sensor " << s;
        // The other unit is left alone.
        EXPECT_EQ(0, Db_getval(hvac_cond_out, 1, 1)) << c.setting;
    }
}

TEST_F(ActHvac, DatabaseWideCommandsNeedASupervisor) {
    Db_putval(1, rfcp_num_of_comp, 1);
    // An XML request of a user at level 2: DBINIT does nothing.
    Xml_request_flag = 1;
    Xml_session_word = 3 * 256 + 1;
    Db_puts("DBINIT rfcp_num_of_comp", dbsy_simple_global_command);
    EXPECT_EQ(1, Db_getval(rfcp_num_of_comp, 1));
    char left[64] = "x";
    Db_gets(left, dbsy_simple_global_command);
    EXPECT_STREQ("", left);   // the word never stays stored
    // A supervisor's request runs it.
    Xml_session_word = 1 * 256 + 1;
    Db_puts("DBINIT rfcp_num_of_comp", dbsy_simple_global_command);
    EXPECT_EQ(Db_text(3, rfcp_num_of_comp), Db_getval(rfcp_num_of_comp, 1));
    // Words are compared exactly; "DBINIT" followed by blanks only does nothing.
    Db_putval(1, rfcp_num_of_comp, 1);
    Db_puts("dbinit rfcp_num_of_comp", dbsy_simple_global_command);
    Db_puts("DBINIT    ", dbsy_simple_global_command);
    EXPECT_EQ(1, Db_getval(rfcp_num_of_comp, 1));
}

TEST_F(ActHvac, LogInTakesOnlyTheGrantedAccountWord) {
    // No password check granted level 2 to anybody: writing its word directly is refused.
    Db_putval(5, syst_auth_cs_user);
    Db_putval(4, syst_auth_cs_level, 6);
    EXPECT_EQ(VAL, Db_putval(2 * 256 + 257, syst_auth_acct_level, 1));
    EXPECT_EQ(0, Db_getval(syst_auth_acct_level, 1));
    EXPECT_EQ(1, Db_getval(audt_next_bnum));  // a refused log-in leaves no audit entry
    // The word the check granted (the user's level) is taken and sets the connection's level.
    Db_putval(26, syst_current_year);
    Db_putval(12, syst_current_month);
    Db_putval(13, syst_current_day);
    Db_putval(2215, syst_current_time);
    Db_putval(3, syst_connect_origin, 1);
    Db_putval(41, audu_final_anum, 1);
    Db_putval(30, audu_first_anum, 1);
    EXPECT_EQ(AOK, Db_putval(4 * 256 + 257, syst_auth_acct_level, 1));
    EXPECT_EQ(4, Db_getval(syst_auth_level, 1));
    // It opens audit record 42: the entry in the trail, the user records moved down by one.
    const uint8_t* e = Audit_block(1);
    ASSERT_NE(e, nullptr);
    const uint8_t want[11] = {0, 0, 42, 26, 12, 13, 22, 15, 5, 1, 3};
    EXPECT_EQ(0, std::memcmp(e, want, 11));
    EXPECT_EQ(2, Db_getval(audt_next_bnum));
    EXPECT_EQ(42, Db_getval(audu_final_anum, 1));
    EXPECT_EQ(42, Db_getval(audu_first_anum, 1));
    EXPECT_EQ(4 * 256 + 257, Db_getval(audu_level, 1));
    EXPECT_EQ(3, Db_getval(audu_origin, 1));
    EXPECT_EQ(41, Db_getval(audu_final_anum, 2));
    EXPECT_EQ(30, Db_getval(audu_first_anum, 2));
    uint8_t when[5] = {0};
    Db_geta(when, audu_ymdhm_auth, 1);
    EXPECT_EQ(0, std::memcmp(when, want + 3, 5));
}

// A heating target at or above a cooling target opens the warning box; the value stays stored.
TEST_F(ActHvac, HeatingTargetAboveCoolingWarns) {
    static std::vector<std::string> boxes;
    boxes.clear();
    ASSERT_NE(std::string(Get_phrase(4200)).find("for heating is above cooling."), std::string::npos);
    Act_set_warning_box([](const char* text) { boxes.push_back(text); });
    // The counts and the method are set as they stand (their own cascades are not the subject).
    for (int p : {hvac_cntl_mthd, hvcl_num_of_cool_stages, hvht_num_of_aux_heat_stages, hvht_num_of_htrm_stages})
        Db_set_write_action(Db_pidx(p), [](Db_store_req*) -> int { return AOK; });
    struct Case {
        const char* what;
        int method;
        double cool2, cool_band, aux1, heat_band, reclaim1;
        bool warns;
    };
    const Case cases[] = {
        {"auxiliary heat below cooling", 0, 72.0, 2.0, 68.0, 2.0, 60.0, false},
        {"auxiliary heat equal to a cooling target", 0, 68.0, 2.0, 68.0, 2.0, 60.0, true},
        {"heat reclaim above cooling", 0, 72.0, 2.0, 60.0, 2.0, 73.0, true},
        {"rooftop: heat reclaim not compared", 2, 72.0, 2.0, 60.0, 2.0, 73.0, false},
        {"rooftop: deadbands keep them apart", 2, 70.0, 1.0, 71.0, 4.0, 0.0, false},
        {"rooftop: heating minus its band reaches cooling minus its band", 2, 70.0, 1.0, 70.0, 1.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db_putval(c.method, hvac_cntl_mthd, 1);
        Db_putval(2, hvcl_num_of_cool_stages, 1);
        Db_putval(1, hvht_num_of_aux_heat_stages, 1);
        Db_putval(1, hvht_num_of_htrm_stages, 1);
        Db_putfval(80.0, hvcl_target, 1, 1);
        Db_putfval(c.cool2, hvcl_target, 1, 2);
        Db_putfval(c.cool_band, hvcl_target_deadband, 1);
        Db_putfval(c.heat_band, hvht_target_deadband, 1);
        Db_putfval(c.reclaim1, hvht_target, 1, 1);
        boxes.clear();
        Db_putfval(c.aux1 + 1.0, hvht_aux_target, 1, 1);   // a change, then the value tested
        boxes.clear();
        EXPECT_EQ(AOK, Db_putfval(c.aux1, hvht_aux_target, 1, 1));
        EXPECT_DOUBLE_EQ(c.aux1, Db_getfval(hvht_aux_target, 1, 1));
        ASSERT_EQ(boxes.size(), c.warns ? 1u : 0u);
        if (c.warns) { EXPECT_EQ(boxes[0], Get_phrase(4200)); }
    }
    Act_set_warning_box(nullptr);
}

TEST_F(ActHvac, AlarmAcknowledgeAndTestTimers) {
    // 65535 is no acknowledgement: refused, and no acknowledge time is recorded.
    Db_putval(0, alog_secs_acked, 3);
    EXPECT_EQ(VAL, Db_putval(65535, alog_acknowledge, 3));
    EXPECT_EQ(0, Db_getval(alog_secs_acked, 3));
    // A test count below 5 seconds is refused; in minutes it is stored and sets the timer.
    Db_putval(0, acfg_test_time_unit);
    Db_putval(10, acfg_test_time_count);
    EXPECT_EQ(VAL, Db_putval(3, acfg_test_time_count));
    EXPECT_EQ(10, Db_getval(acfg_test_time_count));
    Db_putval(1, acfg_test_time_unit);
    EXPECT_EQ(AOK, Db_putval(3, acfg_test_time_count));
    EXPECT_EQ(180, Db_getval(acfg_test_timer));
    // The trip timer of a configuration slot is stopped by its set point; "none" touches nothing.
    Db_putval(5, acfg_trip_timer, 7);
    Db_putfval(12.5, acfg_setpoint, 7);
    EXPECT_EQ(1000000, Db_getval(acfg_trip_timer, 7));
}

TEST_F(ActHvac, LightingZones) {
    ASSERT_EQ(AOK, Db_putval(2, lite_num_of_zones));
    EXPECT_EQ(1, Db_getval(lite_zone_type, 2));
    EXPECT_NE(0, Db_getval(lite_zone_relays, 2, 1));
    // A panel zone needs a lighting panel.
    EXPECT_EQ(VAL, Db_putval(0, lite_zone_type, 1));
    EXPECT_EQ(1, Db_getval(lite_zone_type, 1));
    // Keeping more relays on than the zone has is refused.
    EXPECT_EQ(VAL, Db_putval(2, lite_keep_on_num, 1));
    // Timed on for 30 minutes stops 1800 seconds after now.
    Db_putval(5000, syst_current_tot_sec);
    Db_putval(1, lite_timed_on_unit, 1);
    Db_putval(30, lite_timed_on_count, 1);
    EXPECT_EQ(6800, Db_getval(lite_timed_on_stop, 1));
}

TEST_F(ActHvac, SetbackOverrideInputFollowsTheUnitsThatUseIt) {
    Db_putval(2, hvac_num_of_ahu);
    Db_putval(1, hvcl_nsetbk_override_enable, 1);
    Db_putval(1, hvht_nsetbk_override_enable, 2);
    EXPECT_NE(0, Db_getval(hvac_nsetbk_override, 1));
    Db_putval(0, hvcl_nsetbk_override_enable, 1);
    EXPECT_NE(0, Db_getval(hvac_nsetbk_override, 1));   // unit 2 still uses it
    Db_putval(0, hvht_nsetbk_override_enable, 2);
    EXPECT_EQ(0, Db_getval(hvac_nsetbk_override, 1));   // freed once no unit does
}

TEST_F(ActHvac, NetworkAddressesAndOpeningHours) {
    struct Case { int pnum; const char* text; const char* stored; } cases[] = {
        {ethe_master_ip_addr, "10.0.0.7", "10.0.0.7"},   {ethe_master_ip_addr, "10.0.7", "Error Address"},
        {ethe_default_gateway, "300.1.1.1", "Error Gateway"}, {ethe_network_mask, "255.255.255.0", "255.255.255.0"},
        {ethe_network_mask, "255.0.255.0", "Error Netmask"},  {ethe_network_mask, "255.255.255.255", "Error Netmask"},
        {ethe_network_mask, "0.0.0.0", "0.0.0.0"},           {ethe_master_ip_addr, "   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AOK, Db_puts(c.text, c.pnum)) << c.text;
        char got[64] = "";
        Db_gets(got, c.pnum);
        EXPECT_STREQ(c.stored, got) << c.text;
    }
    // The store opens before it closes.
    Db_putval(0, syst_building_hours_closed, 1);
    EXPECT_EQ(AOK, Db_putval(800, syst_building_hours_open, 1));
    EXPECT_EQ(VAL, Db_putval(700, syst_building_hours_closed, 1));
    EXPECT_EQ(AOK, Db_putval(2100, syst_building_hours_closed, 1));
    EXPECT_EQ(VAL, Db_putval(2200, syst_building_hours_open, 1));
}

// Switching DNS off drops the time server given by name; the two server names stay as written
// and each is an element of its own that asks for a time update.
TEST_F(ActHvac, TimeServerByNameFollowsDns) {
    Db_putval(1, ethe_using_dns);
    ASSERT_EQ(AOK, Db_putval(1, ethe_ntp_server_by_name));
    ASSERT_EQ(AOK, Db_puts("ntp-a.example", ethe_cfg_ntp_server_nm, 1));
    Db_putval(0, ethe_ntp_server_update);
    ASSERT_EQ(AOK, Db_puts("ntp-b.example", ethe_cfg_ntp_server_nm, 2));
    EXPECT_EQ(1, Db_getval(ethe_ntp_server_update));
    char got[DB_REQ_TEXT] = "";
    Db_gets(got, ethe_cfg_ntp_server_nm, 1);
    EXPECT_STREQ("ntp-a.example", got);
    EXPECT_EQ(1, Db_getval(ethe_ntp_server_by_name));
    ASSERT_EQ(AOK, Db_putval(0, ethe_using_dns));
    EXPECT_EQ(0, Db_getval(ethe_ntp_server_by_name));
    Db_gets(got, ethe_cfg_ntp_server_nm, 2);
    EXPECT_STREQ("ntp-b.example", got);
}

// ---- Sensor counts, shed levels, dewpoint method --------------------------------------------------

TEST_F(ActHvac, UnitSensorCountMovesOnlyThatUnitsSlots) {
    Db_putval(3, hvac_num_of_ahu);
    struct Row { int count, sensor; } rows[] = {
        {hvac_num_zone_sensors, hvac_zone_temp}, {hvac_num_retn_sensors, hvac_return_air_snsr}, {hvac_num_supp_sensors, hvac_supply_air_snsr}};
    for (const Row& r : rows) {
        Db_putval(2, r.count, 3);
        ASSERT_NE(0, Db_getval(r.sensor, 3, 2)) << r.count;
        ASSERT_EQ(AOK, Db_putval(5, r.count, 3));
        for (int s = 1; s <= 5; s++) EXPECT_NE(0, Db_getval(r.sensor, 3, s)) << r.count << " slot " << s;
        EXPECT_EQ(0, Db_getval(r.sensor, 3, 6)) << r.count;
        for (int s = 3; s <= 5; s++) EXPECT_EQ(0, Db_getval(r.sensor, 2, s)) << r.count << " unit 2";
        ASSERT_EQ(AOK, Db_putval(1, r.count, 3));
        EXPECT_NE(0, Db_getval(r.sensor, 3, 1)) << r.count;
        for (int s = 2; s <= 5; s++) EXPECT_EQ(0, Db_getval(r.sensor, 3, s)) << r.count << " slot " << s;
        // A forced write of the same count allocates and frees nothing.
        Db_putval(BP_FREE, r.sensor, 3, 1);
        ASSERT_EQ(AOK, Db_forceval(1, r.count, 3));
        EXPECT_EQ(0, Db_getval(r.sensor, 3, 1)) << r.count;
        EXPECT_EQ(0, Db_getval(r.sensor, 3, 2)) << r.count;
    }
}

TEST_F(ActHvac, SiteSensorCountsAndOutsideCo2) {
    ASSERT_EQ(AOK, Db_putval(3, hvac_num_co2_sensors, 1));
    for (int s = 1; s <= 3; s++) EXPECT_NE(0, Db_getval(hvdm_inside_co2, s)) << s;
    EXPECT_EQ(0, Db_getval(hvdm_inside_co2, 4));
    ASSERT_EQ(AOK, Db_putval(1, hvac_num_co2_sensors, 1));
    EXPECT_NE(0, Db_getval(hvdm_inside_co2, 1));
    EXPECT_EQ(0, Db_getval(hvdm_inside_co2, 2));
    EXPECT_EQ(0, Db_getval(hvdm_inside_co2, 3));
    EXPECT_EQ(VAL, Db_putval(46, hvac_num_co2_sensors, 1));
    ASSERT_EQ(AOK, Db_putval(2, hvac_num_humi_sensors));
    EXPECT_NE(0, Db_getval(glob_inside_humidity, 1));
    ASSERT_EQ(AOK, Db_putval(0, hvac_num_humi_sensors));
    EXPECT_EQ(0, Db_getval(glob_inside_humidity, 1));
    ASSERT_EQ(AOK, Db_putval(1, hvac_outside_co2_enabl, 1));
    EXPECT_NE(0, Db_getval(hvdm_outside_co2, 1));
    ASSERT_EQ(AOK, Db_putval(0, hvac_outside_co2_enabl, 1));
    EXPECT_EQ(0, Db_getval(hvdm_outside_co2, 1));
}

// A level switched off clears the object's estimate and start-up delay; other levels leave them.
TEST_F(ActHvac, ShedLevelOffClearsThatObjectsEstimate) {
    struct Row { int level, estimate, delay; } rows[] = {
        {hvac_shed_level, hvac_shed_estimate, hvac_lshd_dly_start},
        {lite_shed_level, lite_shed_estimate, lite_lshd_dly_start},
        {mis_ro_shed_level, mis_ro_shed_estimate, mis_ro_lshd_dly_start}};
    for (const Row& r : rows) {
        for (int i : {2, 3}) {
            Db_putval(2, r.level, i);
            Db_putfval(12.5, r.estimate, i);
            Db_putval(7, r.delay, i);
        }
        ASSERT_EQ(AOK, Db_putval(3, r.level, 2));
        EXPECT_FLOAT_EQ(12.5f, Db_getfval(r.estimate, 2)) << r.level;
        EXPECT_EQ(7, Db_getval(r.delay, 2)) << r.level;
        ASSERT_EQ(AOK, Db_putval(0, r.level, 2));
        EXPECT_FLOAT_EQ(0.0f, Db_getfval(r.estimate, 2)) << r.level;
        EXPECT_EQ(0, Db_getval(r.delay, 2)) << r.level;
        EXPECT_FLOAT_EQ(12.5f, Db_getfval(r.estimate, 3)) << r.level;   // the neighbour keeps its own
        EXPECT_EQ(7, Db_getval(r.delay, 3)) << r.level;
    }
}

TEST_F(ActHvac, DewpointMethodAsksForItsSensorKind) {
    // A fresh controller computes the dew point from temperature and humidity.
    EXPECT_EQ(1, Db_getval(rfct_dewpoint_method));
    // No HVAC unit: the sensors of the other kind go.
    Db_putval(2, hvac_num_humi_sensors);
    ASSERT_EQ(AOK, Db_putval(2, rfct_dewpoint_method));
    EXPECT_EQ(1, Db_getval(hvac_num_dept_sensors));
    EXPECT_EQ(0, Db_getval(hvac_num_humi_sensors));
    EXPECT_NE(0, Db_getval(glob_dewpoint_sensor, 1));
    EXPECT_EQ(0, Db_getval(glob_inside_humidity, 1));
    // With a unit both kinds stay.
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(3, hvac_num_humi_sensors);
    ASSERT_EQ(AOK, Db_putval(1, rfct_dewpoint_method));
    EXPECT_EQ(3, Db_getval(hvac_num_humi_sensors));
    EXPECT_EQ(1, Db_getval(hvac_num_dept_sensors));
}

// ---- Stage proofs, lighting panels, legacy I/O type ------------------------------------------------

// A proof option allocates the proof inputs of the configured stages; switching it off frees the
// inputs that hold a point, however many there are.
TEST_F(ActHvac, StageProofOptionFollowsTheStageCount) {
    Db_putval(1, hvac_num_of_ahu);
    ASSERT_EQ(AOK, Db_putval(2, hvht_num_of_htrm_stages, 1));
    EXPECT_EQ(0, Db_getval(hvht_htrm_inp, 1, 1));
    Db_putval(1, hvac_use_heat_rclm_proofs, 1);
    EXPECT_NE(0, Db_getval(hvht_htrm_inp, 1, 1));
    EXPECT_NE(0, Db_getval(hvht_htrm_inp, 1, 2));
    EXPECT_EQ(0, Db_getval(hvht_htrm_inp, 1, 3));
    Db_putval(0, hvac_use_heat_rclm_proofs, 1);
    for (int s : {1, 2, 3}) EXPECT_EQ(0, Db_getval(hvht_htrm_inp, 1, s)) << s;
}

// Lighting panels: the count allocates the panels' address points, numbers them when the panel
// type asks for it, and taking every panel away returns panel zones to the default type.
TEST_F(ActHvac, LightingPanelCountKeepsPanelsAndZonesInStep) {
    Db_putval(2, lite_num_of_zones);
    ASSERT_EQ(AOK, Db_putval(3, lite_num_of_panels));
    for (int p : {1, 2, 3}) EXPECT_NE(0, Db_getval(lite_panel_addr, p)) << p;
    EXPECT_EQ(0, Db_getval(lite_panel_addr, 4));
    ASSERT_EQ(AOK, Db_putval(0, lite_zone_type, 2));
    Db_putval(7, lite_powerlink_panel_addr, 3);
    Db_putval(2, lite_num_of_panels);
    EXPECT_EQ(0, Db_getval(lite_panel_addr, 3));
    EXPECT_EQ(0, Db_getval(lite_powerlink_panel_addr, 3));   // the removed panel's circuits cleared
    Db_putval(1, lite_powerlink_type);
    for (int p : {1, 2}) EXPECT_EQ(p, Db_getval(0, lite_panel_addr, p)) << p;
    Db_putval(0, lite_num_of_panels);
    EXPECT_EQ(1, Db_getval(lite_zone_type, 2));
    EXPECT_EQ(0, Db_getval(lite_panel_addr, 1));
    // Breaker panels: the same for their zones.
    ASSERT_EQ(AOK, Db_putval(1, lite_num_of_cutlers));
    EXPECT_NE(0, Db_getval(lite_ch_addr, 1));
    ASSERT_EQ(AOK, Db_putval(2, lite_zone_type, 1));
    Db_putval(0, lite_num_of_cutlers);
    EXPECT_EQ(0, Db_getval(lite_ch_addr, 1));
    EXPECT_EQ(1, Db_getval(lite_zone_type, 1));
}

// The legacy I/O type changes only while no local board point of the old type is in use; the
// refusal names the count on the message line.
TEST_F(ActHvac, LegacyIoTypeIsRefusedWhilePointsAreInUse) {
    static std::string shown;
    Notice_display_hooks hooks{};
    hooks.message_line = [](const char* text) { shown = text; };
    Set_notice_display_hooks(&hooks);
    Db_putval(2, dbsy_point_count, 1, 3, 5);   // two relay outputs on board 5
    EXPECT_EQ(VAL, Db_putval(1, ecio_legacy_iotype));
    EXPECT_EQ(0, Db_getval(ecio_legacy_iotype));
    EXPECT_NE(std::string::npos, shown.find("2")) << shown;
    Db_putval(0, dbsy_point_count, 1, 3, 5);
    Db_putval(9, dbsy_bp_iotyp);
    EXPECT_EQ(AOK, Db_putval(1, ecio_legacy_iotype));
    EXPECT_EQ(0, Db_getval(dbsy_bp_iotyp));
    Set_notice_display_hooks(nullptr);
}

}  // namespace
