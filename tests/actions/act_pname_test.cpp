// Point names: the name builders of the point parameters, one naming scheme at a time.
#include <initializer_list>
#include <utility>

#include "kernel/PHRASE-IDS.h"
#include "tests/Database/rw_fixture.h"

namespace {

// The name a parameter's builder gives the point at the given Dimlist slots.
std::string Name(int pnum, std::initializer_list<std::pair<int, int>> slots, int len = 25) {
    Dimlist dl;
    std::memset(dl, 0, sizeof dl);
    for (auto [kind, index] : slots) dl[kind] = index;
    char out[80];
    std::memset(out, 'x', sizeof out);
    const int pidx = Db_pidx(pnum);
    Db_desc_req r{pnum, pidx, dl, 0, len, 0, out};
    EXPECT_NE(Parm_defs[pidx].desc_builder, nullptr);
    Parm_defs[pidx].desc_builder(&r);
    EXPECT_LE((int)std::strlen(out), len);
    return out;
}

class ActPname : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Rack 1 (id "R") holds suction group 2 (id "B").
        Db_putval(2, refr_num_of_racks);
        Db_putval(2, refr_sctn_grp_index, 1, 1);
        Db_puts("R", refr_racks_id, 1);
        Db_putval(1, rfsg_sctn_grps_id, 2);
    }
};

TEST_F(ActPname, CircuitAndCompressorPoints) {
    EXPECT_EQ("Defrost 1-05", Name(rfct_mon_defr_oi, {{DK_SG, 2}, {DK_CT, 5}}));
    EXPECT_EQ(std::string(Get_phrase_in_lang(FPH_Compressor, 0)) + " RB3", Name(rfcp_outp, {{DK_SG, 2}, {DK_CP, 3}}));
    EXPECT_EQ(std::string(Get_phrase_in_lang(FPH_Suction_Pres, 0)) + " RB", Name(rfsg_sctn_psi, {{DK_SG, 2}}));
}

TEST_F(ActPname, CasePointsFollowTheCaseCount) {
    // One sensor: rack, group and circuit letters only; three sensors: the case letter too.
    Db_putval(1, rfct_num_of_sensors_per_circ, 2, 5);
    EXPECT_EQ("Box Door RB5", Name(rfct_box_door, {{DK_SG, 2}, {DK_CT, 5}}));
    Db_putval(3, rfct_num_of_sensors_per_circ, 2, 5);
    Db_putval(1, rfct_term_output_each_case, 2, 5);
    EXPECT_EQ("Def Term RB5b", Name(rfct_defr_term, {{DK_SG, 2}, {DK_CT, 5}, {DK_CA, 2}}));
    // Four cases sharing one termination output: no case letter.
    Db_putval(4, rfct_num_of_sensors_per_circ, 2, 5);
    EXPECT_EQ("Def Term RB5d", Name(rfct_defr_term, {{DK_SG, 2}, {DK_CT, 5}, {DK_CA, 4}}));
    Db_putval(0, rfct_term_output_each_case, 2, 5);
    EXPECT_EQ("Def Term RB5", Name(rfct_defr_term, {{DK_SG, 2}, {DK_CT, 5}, {DK_CA, 4}}));
}

TEST_F(ActPname, CondenserFans) {
    Db_putval(1, rfcd_num_of_fans, 1);
    EXPECT_EQ("Cond Fan R", Name(rfcd_fan_outp, {{DK_RK, 1}, {DK_FN, 1}}));
    Db_putval(6, rfcd_num_of_fans, 1);
    EXPECT_EQ("Cond Fan R2", Name(rfcd_fan_outp, {{DK_RK, 1}, {DK_FN, 2}}));
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(1, rfcd_air_paired_fans, 1);
    EXPECT_EQ("Cond Fan R3&4", Name(rfcd_fan_outp, {{DK_RK, 1}, {DK_FN, 2}}));
    // The proof inputs pair only when the fans are monitored in pairs.
    EXPECT_EQ("Cond Fan R2", Name(rfcd_fan_inp, {{DK_RK, 1}, {DK_FN, 2}}));
    // A water-cooled condenser names its inverter after the cooling tower.
    Db_putval(3, rfcd_cond_style, 1);
    EXPECT_EQ(std::string(Get_phrase_in_lang(FPH_CT_Fan_Inverter, 0)) + " R", Name(rfcd_inv, {{DK_RK, 1}}));
}

TEST_F(ActPname, LongPhraseKeepsTheWholeSuffix) {
    const std::string name = Name(rfct_mlc_circuit, {{DK_SG, 2}}, 12);
    EXPECT_EQ(12u, name.size());
    EXPECT_EQ(" RB", name.substr(name.size() - 3));
}

TEST_F(ActPname, SingleParameterNames) {
    // An alarm relay without an action name: the alarm phrase and the relay.
    EXPECT_EQ("Alarm 2", Name(glob_alarm_relay, {{DK_ALRLY, 2}}));
    // A generic controller outside 1..162 cannot be named.
    EXPECT_EQ("erro", Name(octl_generic_si_bdpt, {{DK_OCTL, 0}, {DK_GNSI, 1}}));
    EXPECT_EQ("RT2257 AH3", Name(rtc_addr, {{DK_AH, 3}}));
    EXPECT_EQ(std::string(Get_phrase_in_lang(FPH_Smoke_Stat, 0)) + " 4", Name(hvac_mntr_smoke, {{DK_AH, 4}}));
}

TEST_F(ActPname, HvacCoolingStages) {
    // Four stages, the last two pre-conditioning coils: stage 2 numbered, stage 4 lettered b.
    Db_putval(4, hvcl_num_of_cool_stages, 1);
    Db_putval(2, hvcl_num_precond_coils, 1);
    EXPECT_EQ(std::string(Get_phrase_in_lang(FPH_Cool, 0)) + " 1-2", Name(hvcl_cool_stages_outp, {{DK_AH, 1}, {DK_CLS, 2}}));
    EXPECT_EQ(std::string(Get_phrase_in_lang(FPH_OA_Coil, 0)) + " 1b", Name(hvcl_cool_stages_outp, {{DK_AH, 1}, {DK_CLS, 4}}));
}

}  // namespace
