// Configuration actions of HVAC units and of the system settings: counts that set up units,
// values refused for a unit's method, and the rights that guard the database-wide commands.
#include "Database/DB-IMAGE.h"
#include "rw_fixture.h"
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
    EXPECT_EQ(1, Db_getval(hvac_num_humi_sensors, 1));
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
    // The word the check granted (the user's level) is taken and sets the connection's level.
    EXPECT_EQ(AOK, Db_putval(4 * 256 + 257, syst_auth_acct_level, 1));
    EXPECT_EQ(4, Db_getval(syst_auth_level, 1));
}

}  // namespace
