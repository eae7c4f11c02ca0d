// Front-end log-in with the service code of the day, and the load-shed actions: who may use them,
// what they write, and what they refuse.
#include <unistd.h>

#include <filesystem>

#include "port/PORT-PROFILE.h"
#include "xtree_golden.h"

namespace {
class XtreeShed : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("xtreeshed" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Profile_set_folder(dir_.c_str());
    Profile_write_string("VQA82.INI", "Win 74", Service_code_secret_key, "a-site-secret-of-this-store");
    ASSERT_TRUE(Service_code_of_day(code_));
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
    Db_putval(3, hvac_num_of_ahu);
  }
  void TearDown() override {
    XmlDbTest::TearDown();
    Profile_set_folder(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string front_end() const { return "eds_only=\"1\" auth=\"" + std::string(code_) + "\""; }
  static std::string supervisor() { return "em370_only=\"1\" acct=\"77\" auth=\"4321\""; }
  char code_[6] = "";
  std::filesystem::path dir_;
};

TEST_F(XtreeShed, FrontEndLogIn) {
  // The code of the day logs a front end in and shows it the global identifier.
  std::string r = Tree_reply(Tree_request("read_system", front_end()));
  EXPECT_TRUE(Golden(r, "...<syst tag_id=\"SYS\"><global_id tag_id=\"SYS.g_id\" rw=\"1\">...")) << r;
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 323);
  r = Tree_reply(Tree_request("read_value", "tessaro_only=\"1\" auth=\"" + std::string(code_) + "77\"",
                              "<value tag_id=\"SYS.g_id\"/>"));
  EXPECT_NE(r.find("tag_id=\"SYS.g_id\" val=\""), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 324);
  // A refused code: no session (15 for the front-end element), recorded as no user.
  std::string wrong = code_;
  wrong[4] = wrong[4] == '9' ? '0' : char(wrong[4] + 1);
  for (const std::string& auth : {wrong, std::string(code_, 4), std::string(code_) + std::string(20, '1')}) {
    Db_putval(99, syst_xml_auth_acct_level);
    Xml_clear_all_slots(&Xml_request_slots);
    Xml_root* q = Xml_parse_copy(("<cmd eds_only=\"1\" auth=\"" + auth + "\"/>").c_str());
    Xml_get_request_attrs(Xml_of(q), &Xml_request_slots);
    EXPECT_EQ(Xml_login(Xml_of(q), &Xml_request_slots), 0) << auth;
    Xml_free_tree(q);
    EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 0) << auth;
    Login_reset_failures();
    r = Tree_reply(Tree_request("read_value", "eds_only=\"1\" auth=\"" + auth + "\"", "<value tag_id=\"SYS.g_id\"/>"));
    EXPECT_NE(r.find("error=\"15\""), std::string::npos) << r;
  }
  // eds_only added to a user's own credentials grants nothing: the request has no session.
  r = Tree_reply(Tree_request("write_value", "eds_only=\"1\" acct=\"77\" auth=\"4321\"",
                              "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"1\"/>"));
  EXPECT_TRUE(Golden(r, "<resp error=\"15\">...")) << r;
}

TEST_F(XtreeShed, ActionsNeedAClientKindAndAUser) {
  for (const char* action : {"read_shed_level", "set_shed_level", "read_shed_meter", "set_shed_meter", "set_load_shed"}) {
    EXPECT_TRUE(Golden(Tree_reply(Tree_request(action, "acct=\"77\" auth=\"4321\"")), "<resp error=\"3\">...")) << action;
    EXPECT_TRUE(Golden(Tree_reply(Tree_request(action, "em370_only=\"1\" acct=\"77\" auth=\"1\"")), "<resp error=\"3\">..."))
        << action;
  }
}

TEST_F(XtreeShed, SetShedLevelChecksEachAssetAndTheRight) {
  const std::string assets =
      "<hvacs><hvac tag_id=\"SYS.AHS.AH[2]\" shed_level=\"3\"/><hvac tag_id=\"SYS.AHS.AH[1]\" shed_level=\"5\"/>"
      "<hvac tag_id=\"SYS.AHS.AH\" shed_level=\"2\"/><hvac tag_id=\"SYS.LTS.LT[1]\" shed_level=\"2\"/>"
      "<hvac tag_id=\"SYS.AHS.AH[9]\" shed_level=\"2\"/><hvac shed_level=\"2\"/></hvacs>";
  Db_putfval(2.5, hvac_shed_estimate, 2);
  Db_putval(4, hvac_lshd_dly_start, 2);
  // A supervisor through the user attributes may not write what write_value may not write.
  std::string r = Tree_reply(Tree_request("set_shed_level", supervisor(), assets));
  EXPECT_NE(r.find("<hvac tag_id=\"SYS.AHS.AH[2]\" shed_level=\"3\" error=\"72\">"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(hvac_shed_level, 2), 0);
  // A front end may.
  r = Tree_reply(Tree_request("set_shed_level", front_end(), assets));
  EXPECT_TRUE(Golden(r, "...<hvacs><hvac tag_id=\"SYS.AHS.AH[2]\" shed_level=\"3\"></hvac>"
                        "<hvac tag_id=\"SYS.AHS.AH[1]\" shed_level=\"5\" error=\"76\"></hvac>"
                        "<hvac tag_id=\"SYS.AHS.AH\" shed_level=\"2\"></hvac>"
                        "<hvac tag_id=\"SYS.LTS.LT[1]\" shed_level=\"2\" error=\"77\"></hvac>"
                        "<hvac tag_id=\"SYS.AHS.AH[9]\" shed_level=\"2\" error=\"65\"></hvac>"
                        "<hvac shed_level=\"2\" error=\"68\"></hvac></hvacs></resp>"));
  EXPECT_EQ(Db_getval(hvac_shed_level, 2), 3);
  // The stored estimate and delay stay: the request has no words for them.
  EXPECT_NEAR(Db_getfval(hvac_shed_estimate, 2), 2.5, 0.01);
  EXPECT_EQ(Db_getval(hvac_lshd_dly_start, 2), 4);
  // Busy: refused as a whole.
  Db_putval(2, lshd_syst_state, 1);
  r = Tree_reply(Tree_request("set_shed_level", front_end(), "<hvacs><hvac tag_id=\"SYS.AHS.AH[1]\" shed_level=\"1\"/></hvacs>"));
  EXPECT_TRUE(Golden(r, "<resp error=\"78\">..."));
  EXPECT_EQ(Db_getval(hvac_shed_level, 1), 0);
}

TEST_F(XtreeShed, ReadShedLevelAndEstimates) {
  Db_putval(2, hvac_shed_level, 1);
  Db_putval(1, hvac_shed_level, 3);
  Db_putfval(1.5, hvac_shed_estimate, 1);
  Db_putfval(2.5, hvac_shed_estimate, 2);   // level 0: counted in every level's estimate
  Db_putfval(0.2, hvac_shed_estimate, 3);
  Db_putval(2, lshd_vq740_level, 1);
  std::string r = Tree_reply(Tree_request("read_shed_level", front_end() + " full=\"1\" shed_level=\"7\""));
  EXPECT_EQ(Count_of(r, "<level "), 4) << r;
  EXPECT_TRUE(Golden(r, "...<level id=\"2\" active=\"2\" start=\"...\" end=\"...\"><hvacs total=\"1\">"
                        "<hvac tag_id=\"SYS.AHS.AH[1]\" ...power_saved=\"1.50\"...</hvacs></level>...")) << r;
  EXPECT_NE(r.find("<level id=\"3\" active=\"0\"><hvacs total=\"0\"></hvacs></level>"), std::string::npos) << r;
  Xshed_level_estimate(2);
  EXPECT_NEAR(Db_getfval(lshd_aggr_est_power, 1), 4.2, 0.01);   // fractions kept
  Xshed_level_estimate(0);
  EXPECT_NEAR(Db_getfval(lshd_aggr_est_power, 1), 0.0, 0.01);
}

TEST_F(XtreeShed, ShedMeterChoiceAndList) {
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_shed_meter", front_end())), "<resp error=\"75\">..."));
  Db_putval(2, emon_num_of_meters);
  // None chosen: the list, and the reason stays on the reply.
  std::string r = Tree_reply(Tree_request("read_shed_meter", front_end()));
  EXPECT_TRUE(Golden(r, "<resp action=\"read_shed_meter\" eds_only=\"1\" error=\"74\"><meter tag_id=\"SYS...\"></meter>"
                        "<meter tag_id=\"SYS...\"></meter></resp>")) << r;
  r = Tree_reply(Tree_request("set_shed_meter", front_end() + " tag_id=\"SYS.EG.EM[2]\""));
  EXPECT_TRUE(Golden(r, "<resp action=\"set_shed_meter\" ...error=\"0\"></resp>")) << r;
  EXPECT_NE(Db_getval(emon_shed_meter, 1), 0);
  for (const char* bad : {"XYZ.EG.EM[2]", "SYS.EG", "SYS.EG.tl"})
    EXPECT_TRUE(Golden(Tree_reply(Tree_request("set_shed_meter", front_end() + " tag_id=\"" + bad + "\"")),
                       "<resp error=\"69\">...")) << bad;
  r = Tree_reply(Tree_request("set_shed_meter", front_end() + " tag_id=\"SYS.EG.EM[5]\""));
  EXPECT_NE(r.find("error=\"65\""), std::string::npos) << r;
}

TEST_F(XtreeShed, SetLoadShedWindowChecks) {
  Clock_rec now_rec{};
  Win_read_clock(&now_rec);
  uint32_t now_utc = Local_to_utc(Clock_to_secs(&now_rec));
  auto request = [&](long start, long stop, int level) {
    return Tree_reply(Tree_request("set_load_shed", front_end() + " start_epoch=\"" + std::to_string(start) +
                                                        "\" stop_epoch=\"" + std::to_string(stop) +
                                                        "\" shed_level=\"" + std::to_string(level) + "\""));
  };
  EXPECT_TRUE(Golden(request(now_utc, now_utc + 600, 2), "<resp error=\"79\">..."));   // no asset on level 2
  Db_putval(2, hvac_shed_level, 1);
  // A window starting later is measured from its own start, so the clock moving on cannot change it.
  EXPECT_TRUE(Golden(request(now_utc + 3600, now_utc + 3600 + 86401, 2), "<resp error=\"36\">..."));
  EXPECT_TRUE(Golden(request(now_utc - 600, now_utc - 60, 2), "<resp error=\"28\">..."));
  EXPECT_EQ(Db_getval(lshd_vq740_level, 1), 0);   // refused requests write nothing
  EXPECT_TRUE(Golden(request(now_utc - 600, now_utc + 86400, 2), "<resp action=\"set_load_shed\"...error=\"0\"></resp>"));
  EXPECT_EQ(Db_getval(lshd_vq740_level, 1), 2);
  EXPECT_EQ(uint32_t(Db_getval(lshd_stop_time, 1)), Utc_to_local(now_utc + 86400));
  // A user without the right to the load-shed values is refused before anything is written.
  Db_putval(5555, syst_auth_codes, 5);   // HVAC All: acct 78, auth 5555
  Db_putval(78, syst_acct_codes, 5, 1);
  std::string r = Tree_reply(Tree_request("set_load_shed", "em370_only=\"1\" acct=\"78\" auth=\"5555\" start_epoch=\"0\" "
                                                           "stop_epoch=\"0\" shed_level=\"0\""));
  EXPECT_TRUE(Golden(r, "<resp error=\"15\">...")) << r;
  EXPECT_EQ(Db_getval(lshd_vq740_level, 1), 2);
}

// Each site value is written by its parameter and recorded with its own title and object: start
// "Start time" / "Load Shed Start Time", stop "End Time" / "Load Shed Stop Time", level "Load Shed"
// / "VQ740 Load Shed Level", the new level without a record. Another parameter is refused and
// writes nothing.
TEST_F(XtreeShed, SiteValuesRecordTheirTitlesAndObjects) {
  Db_putval(2, hvac_shed_level, 1);
  Clock_rec now_rec{};
  Win_read_clock(&now_rec);
  const uint32_t now_utc = Local_to_utc(Clock_to_secs(&now_rec));
  Collect_diag();
  std::string r = Tree_reply(Tree_request("set_load_shed", front_end() + " start_epoch=\"" + std::to_string(now_utc) +
                                                               "\" stop_epoch=\"" + std::to_string(now_utc + 600) +
                                                               "\" shed_level=\"2\""));
  ASSERT_NE(r.find("error=\"0\""), std::string::npos) << r;
  for (const char* line :
       {"Start time", "Load Shed Start Time", "End Time", "Load Shed Stop Time", "VQ740 Load Shed Level"})
    EXPECT_NE(diag().find(line), std::string::npos) << line << "\n" << diag();
  EXPECT_EQ(Db_getval(lshd_new_level, 1), 0);
  const int32_t kept = Db_getval(hist_disp_dp, 1, 1);
  diag().clear();
  EXPECT_FALSE(Xshed_apply(kept + 1, hist_disp_dp, false));
  EXPECT_FALSE(Xshed_apply(5, lshd_syst_state, false));
  EXPECT_EQ(Db_getval(hist_disp_dp, 1, 1), kept);
  EXPECT_EQ(diag().find("Load Shed"), std::string::npos) << diag();
}
}  // namespace
