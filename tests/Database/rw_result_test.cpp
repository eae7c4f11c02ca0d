// Result codes and parameter queries, error statistics and the call trace.
#include "rw_fixture.h"
#include "port/WIN-SESSION.h"

using RwResult = DbTest;

// Query numbers select what Db_text answers. Text queries fill the caller's buffer and return 0,
// or return -1 and still write a question-mark placeholder, so the buffer is printable either way.
TEST_F(RwResult, QueriesAboutParametersOperationsAndCodes) {
    char t[64];
    // 16 + 4 is plain query 20, the same one asked two lines below with a code that has no name.
    EXPECT_EQ(0, Db_text(16 + 4, 18, t));
    EXPECT_STREQ("DB", t);
    EXPECT_EQ(-1, Db_text(20, 19, t));
    EXPECT_STREQ("??????", t);
    EXPECT_EQ(0, Db_text(18, 50, t));
    EXPECT_STREQ("74_putfval", t);
    EXPECT_EQ(-1, Db_text(18, 51, t));
    EXPECT_STREQ("Db_????", t);
    EXPECT_EQ(0, Db_text(19, 39, t));
    EXPECT_STREQ("PGIV", t);
    EXPECT_EQ(-1, Db_text(19, -1, t));
    EXPECT_STREQ("????", t);
    EXPECT_EQ(0, Db_text(14, rfct_current_target_temp, t));
    EXPECT_STREQ("rfct_current_target_temp", t);
    EXPECT_EQ(-1, Db_text(14, 9900, t));
    EXPECT_STREQ("?????", t);
    // From here the answer is the return value itself. It can be genuinely negative, as -1000 is,
    // so a sign test does not detect failure.
    EXPECT_EQ(-1000, Db_text(1, rfct_current_target_temp));
    EXPECT_EQ(2500, Db_text(2, rfct_current_target_temp));
    EXPECT_EQ(0, Db_text(3, rfct_current_target_temp));
    EXPECT_EQ('K', Db_text(4, rfct_current_target_temp));
    EXPECT_EQ('m', Db_text(5, rfct_current_target_temp));
    EXPECT_EQ('L', Db_text(5, parm_count));
    EXPECT_EQ(DT_F2DEGF, Db_text(6, rfct_current_target_temp));
    EXPECT_EQ(BK_FLOAT, Db_text(7, rfct_current_target_temp));
    EXPECT_EQ(BPR_REFS, Db_text(8, rfct_defr));
    EXPECT_EQ(1, Db_text(9, rfct_defr));
    EXPECT_EQ(2, Db_text(10, rfct_current_target_temp));
    EXPECT_EQ(2, Db_text(11, rfct_current_target_temp));
    // The extra argument picks a dimension, counted from 1: dimension 1 is of kind DK_SG,
    // dimension 2 is named CT and has 99 elements.
    EXPECT_EQ(99, Db_text(12, rfct_current_target_temp, 2));
    EXPECT_EQ(DK_SG, Db_text(13, rfct_current_target_temp, 1));
    EXPECT_EQ(0, Db_text(17, rfct_current_target_temp, 2, t));
    EXPECT_STREQ("CT", t);
    uint8_t* storage = nullptr;
    // Query 16 hands back an address through the pointer. The check needs Db_pidx because
    // Db_storage takes the parameter's index, not its number.
    EXPECT_EQ(0, Db_text(16, rfct_current_target_temp, &storage));
    EXPECT_EQ(Db_storage(Db_pidx(rfct_current_target_temp)), storage);
    EXPECT_EQ(-1, Db_text(1, 9900));
    EXPECT_EQ(-1, Db_text(21, rfct_current_target_temp));
}

TEST_F(RwResult, FailuresAreCountedPerParameterAndSaturate) {
    // Index 13 is one past the last suction group, so each read fails with DIM. 300 failures
    // overrun the per-parameter count, which stops at 255 (wrapping at 256 would leave 44), while
    // the total goes on to 300.
    for (int i = 0; i < 300; i++) Db_getval(rfsg_point_count, 13);
    EXPECT_EQ(255, Stat(erro_read_count, Db_pidx(rfsg_point_count)));
    EXPECT_EQ(300, Stat(erro_total_count));
    EXPECT_EQ(rfsg_point_count, Stat(erro_latest_pnum));
    EXPECT_EQ(OP_Db_getval, Stat(erro_latest_fnc));
    EXPECT_EQ(DIM, Stat(erro_latest_result_code));
    Db_putval(1, rfsg_point_count, 13);
    EXPECT_EQ(1, Stat(erro_write_count, Db_pidx(rfsg_point_count)));
    // An unknown number has no per-parameter slot, so it goes to one shared count; the
    // latest-error field still keeps the raw number.
    Db_getval(9900);
    EXPECT_EQ(1, Stat(erro_bad_pnum_count));
    EXPECT_EQ(9900, Stat(erro_latest_pnum));
}

TEST_F(RwResult, FailureThroughAnAddressMapNamesTheMap) {
    // The SI map holds no point at address 3, point 4: the write through kind 2 fails.
    EXPECT_EQ(BPCNFG, Db_putval(5, anlg_current_value, 2, 3, 4));
    // Both numbers are packed into one value: the array's times 10000 plus the map's, here
    // 45544743. The dimensions recorded with it are the map's indexes 3 and 4, without the kind 2.
    EXPECT_EQ(4554 * 10000 + 4743, Stat(erro_latest_pnum));
    EXPECT_EQ(3, Stat(erro_latest_dimensions, 0));
    EXPECT_EQ(4, Stat(erro_latest_dimensions, 1));
    // An unusable holder counts as a bad parameter number.
    EXPECT_EQ(BPPNUM, Db_putval(5, anlg_current_value, rfct_defr, 1, 1));
    EXPECT_EQ(1, Stat(erro_bad_pnum_count));
    EXPECT_EQ(4554 * 10000 + rfct_defr, Stat(erro_latest_pnum));
}

// Captures diagnostic output with read and write tracing on. What gets printed then depends on
// each parameter's monitor level and on whether the call failed.
class RwTrace : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Diag_text().clear();
        Port_set_diag_sink(Diag_capture);
        Db_read_trace = Db_write_trace = 1;
        Set_debug_level(100);
    }
    void TearDown() override {
        Set_debug_level(0);
        DbTest::TearDown();
    }
};

TEST_F(RwTrace, MonitoredParametersAreTracedThroughADimlist) {
    // Monitor levels are indexed from 1 while Db_pidx counts from 0, hence the + 1. The buffer is
    // cleared afterwards so that only the calls under test are compared.
    Db_putval(60, syst_param_monitor_level, Db_pidx(rfsg_point_count) + 1);
    Diag_text().clear();
    Dimlist dl = {};
    // A Dimlist has one slot per dimension kind, and the call takes the slots its parameter uses.
    // The trace shows the resolved index, (1149,2), not the list.
    dl[DK_SG] = 2;
    EXPECT_EQ(AOK, Gl_putval(5, rfsg_point_count, DIMLIST, dl));
    EXPECT_EQ(5, Db_getval(rfsg_point_count, DIMLIST, dl));
    EXPECT_EQ("rfsg_point_count                 Gl_putval(1149,2) = 5\n"
              "rfsg_point_count                 Db_getval(1149,2) = 5\n",
              Diag_text());
    // A stored-tenths temperature of two dimensions, read as a float and as a whole number.
    Db_putval(60, syst_param_monitor_level, Db_pidx(rfct_current_target_temp) + 1);
    dl[DK_SG] = 3;
    dl[DK_CT] = 7;
    // This write would be traced too, as the parameter is already monitored, so the buffer is
    // cleared after it.
    Db_putval(55, rfct_current_target_temp, 3, 7);
    Diag_text().clear();
    EXPECT_FLOAT_EQ(55.0f, Db_getfval(rfct_current_target_temp, DIMLIST, dl));
    EXPECT_EQ(55, Db_getval(rfct_current_target_temp, DIMLIST, dl));
    EXPECT_EQ("rfct_current_target_temp         Db_getfval(1279,3,7) = 55.0\n"
              "rfct_current_target_temp         Db_getval(1279,3,7) = 55\n",
              Diag_text());
}

TEST_F(RwTrace, FailedCallsPrintOneLine) {
    // Nothing is monitored here: a failure prints its line regardless, with the 0 the call
    // returned.
    Db_getval(rfsg_point_count, 13);
    EXPECT_EQ("ERROR(DIM): rfsg_point_count                 Db_getval(1149,13) = 0\n", Diag_text());
    Diag_text().clear();
    // With no such parameter there is no name to print, and the indexes are shortened to two dots.
    Db_getval(9900);
    EXPECT_EQ("ERROR(BAD_PNUM): Db_getval(9900..)\n", Diag_text());
    Diag_text().clear();
    // RANGE includes both ends, so 2 to 4 fills all three floats.
    float f[3];
    Db_getf(f, rfsg_plus_mult, RANGE, 2, 4);   // success: no line at this monitor level
    EXPECT_EQ("", Diag_text());
    // A monitored parameter traces every call; force inverts the decision.
    Db_putval(60, syst_param_monitor_level, Db_pidx(rfsg_plus_mult) + 1);
    Diag_text().clear();
    Db_getf(f, rfsg_plus_mult, RANGE, 2, 4);
    EXPECT_NE(std::string::npos, Diag_text().find("Db_getf(1164,RANGE(2,4)) = 0.0 0.0 0.0\n")) << Diag_text();
}

TEST_F(RwTrace, BoardPointSelectorsAndAllocationLines) {
    float f[3];
    // After the count 3 the points are given last element first: f[0] takes point 0, f[1] point 7
    // and f[2] point 3. The trace prints them in element order, {3,0,7,3}.
    Db_getf(f, anlg_current_value, BPILIST, 3, 3, 7, 0);   // index 0 fails the first element
    EXPECT_EQ("ERROR(BPALLO): anlg_current_value               Db_getf(4554,BPILIST,{3,0,7,3}) = NOT ALLOCATED\n",
              Diag_text());
    Diag_text().clear();
    // Allocation with no free point on a monitored parameter: begin and end lines.
    Db_putval(60, syst_param_monitor_level, Db_pidx(rfct_defr) + 1);
    Diag_text().clear();
    // BP_ALLOCATE is passed as the value, and the begin line shows it as 65535. The end line
    // carries the outcome, so one call prints two lines.
    Db_putval(BP_ALLOCATE, rfct_defr, 1, 1);
    EXPECT_NE(std::string::npos, Diag_text().find("rfct_defr                        Db_putval(1843,1,1) = 65535 (begin ALLOC)\n"))
        << Diag_text();
    EXPECT_NE(std::string::npos, Diag_text().find("ERROR(BPALLO): rfct_defr                        Db_putval(1843,1,1) = NOT ALLOCATED (end ALLOC)\n"))
        << Diag_text();
}

TEST_F(RwTrace, SecretsAreMasked) {
    // Both parameters must be monitored, or their successful writes would print nothing and the
    // searches for the plain values would pass without testing the masking.
    Db_putval(60, syst_param_monitor_level, Db_pidx(syst_auth_cs_pass) + 1);
    Db_putval(60, syst_param_monitor_level, Db_pidx(syst_auth_view_password) + 1);
    Diag_text().clear();
    EXPECT_EQ(AOK, Db_puts("hunter2", syst_auth_cs_pass, 1));
    EXPECT_EQ(AOK, Db_putval(424242, syst_auth_view_password));
    EXPECT_EQ(std::string::npos, Diag_text().find("hunter2")) << Diag_text();
    EXPECT_EQ(std::string::npos, Diag_text().find("424242")) << Diag_text();
    // Shows that masked output was really printed, which the two absence checks above cannot.
    EXPECT_NE(std::string::npos, Diag_text().find("****"));
    EXPECT_TRUE(Db_parm_is_secret(Db_pidx(syst_auth_codes)));
    EXPECT_FALSE(Db_parm_is_secret(Db_pidx(rfcd_inv_bypass)));
}
