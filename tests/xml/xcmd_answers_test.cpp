// Answers of the XML actions on a configured site, each as its action defines it: a rack's
// identifier held by a dissolved rack, the alarms branch's fixed alarms, the front end's session
// word, the alarm settings of suction groups and condensers, the monitor points' delays.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "alarms/ALARMS.h"
#include "kernel/KERN-PHRASE.h"
#include "xtree_golden.h"

namespace {
const std::string Su = "acct=\"50\" auth=\"1234\"";

class XmlAnswers : public XmlWriteTest {
 protected:
  void SetUp() override {
    XmlWriteTest::SetUp();
    Db_clear(1, nullptr);
    Load_phrases();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Xml_unit_system = 0;
    Xml_language = 0;
  }
};

// Racks 1 and 2 exist; rack 2 takes the identifier "C" (a rack identifier is one character) and
// is then dissolved: "C" is free for rack 1, through the tree as through the database.
TEST_F(XmlAnswers, IdentifierOfADissolvedRackIsFree) {
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 2);
  ASSERT_EQ(Db_puts("C", refr_racks_id, 2), AOK);
  EXPECT_EQ(Gl_puts("C", refr_racks_id, 1), VAL);  // held by rack 2
  Db_putval(0, refr_num_of_sctn_grps_per_rack, 2);
  ASSERT_EQ(Db_getval(refr_rack_exists, 2), 0);
  const std::string r = Tree_write("SYS.RKS.RK[1].NM.lbl", "C", Su);
  EXPECT_NE(r.find("error=\"0\"></setpoint>"), std::string::npos) << r;
  char id[DB_REQ_TEXT];
  Db_gets(id, refr_racks_id, 1);
  EXPECT_STREQ(id, "C");
}
// Fixed system alarm 1 through the alarms branch (unit 0: "Host Comm error"): its action list is
// named "LIS_ALARM_ACTION2_EMA", its days are every weekday, and writing its enable stores and
// records the value even when it is the current one.
TEST_F(XmlAnswers, FixedSystemAlarmThroughTheAlarmsBranch) {
  this_74_addr = 0;
  for (int r = 1; r <= 490; ++r) Db_putval(0xff, acfg_enable, r);
  Db_putval(2, alms_host_comm_error);
  const std::string a = "SYS.ALMS.ALM[1]";
  const std::string r = Tree_branch(a, "full=\"1\" detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<alarm_action tag_id=\"" + a + ".a_a\" rw=\"1\">2</alarm_action>...<alarm_action_list_id tag_id=\"" +
                            a + ".a_a_l_id\" rw=\"0\">LIS_ALARM_ACTION2_EMA</alarm_action_list_id>...<days tag_id=\"" + a +
                            ".sb_d\" rw=\"1\">SMTWRFA</days>...<name_display tag_id=\"" + a +
                            ".NM.n_d\" rw=\"0\">Host Comm error</name_display>..."));
  EXPECT_NE(Tree_read(a + ".sb_d").find("val=\"SMTWRFA\""), std::string::npos) << Tree_read(a + ".sb_d");
  Collect_diag();
  EXPECT_NE(Tree_write(a + ".a_a", "2", Su).find("set=\"2\" error=\"0\""), std::string::npos) << Tree_write(a + ".a_a", "2", Su);
  EXPECT_EQ(Db_getval(alms_host_comm_error), 2);
  EXPECT_NE(diag().find("Enable"), std::string::npos) << diag();
  EXPECT_NE(Tree_write(a + ".a_a", "1", Su).find("error=\"0\""), std::string::npos);
  EXPECT_EQ(Db_getval(alms_host_comm_error), 1);
  // The action is written the same way; the days of a fixed alarm cannot be written.
  EXPECT_NE(Tree_write(a + ".action", "0", Su).find("error=\"0\""), std::string::npos);
  EXPECT_NE(Tree_write(a + ".sb_d", "SMT", Su).find("error=\"10\""), std::string::npos);
}
// A front end's request without auth leaves the recorded session word as it was; one with a wrong
// code records 0.
TEST_F(XmlAnswers, FrontEndWithoutAuthLeavesTheRecordedWord) {
  Db_putval(257, syst_xml_auth_acct_level);
  const std::string r = Tree_read("SYS.ST.name", "eds_only=\"1\"");
  EXPECT_NE(r.find("<value tag_id=\"SYS.ST.name\""), std::string::npos) << r;
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 257);
  Tree_read("SYS.g_id", "eds_only=\"1\"");
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 257);
  Tree_read("SYS.g_id", "eds_only=\"1\" auth=\"x9999\"");
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 0);
}

// The stored word of an earlier log-in grants a later request nothing: a supervisor command written
// during a request without a user of its own is refused.
TEST_F(XmlAnswers, StoredWordOfAnEarlierLogInGrantsNothing) {
  Tree_read("SYS.ST.name", Su);
  ASSERT_EQ(Db_getval(syst_xml_auth_acct_level), 257);
  Xml_user_request_start();
  Xml_request_flag = 1;
  Collect_diag();
  Db_puts("CLEARAUDITTRAIL", dbsy_simple_global_command);
  EXPECT_NE(diag().find("CLEARAUDITTRAIL refused"), std::string::npos) << diag();
  Xml_session_word = 257;
  diag().clear();
  Db_puts("CLEARAUDITTRAIL", dbsy_simple_global_command);
  EXPECT_EQ(diag().find("refused"), std::string::npos) << diag();
  Xml_request_flag = 0;
}
// A stream saved before the monitor delays were kept per circuit and the suction-pressure alarm
// held a limit of its own: the delay of rack 1 (a word per rack) and the limit of rack 1 (tenths
// per rack). It loads; the delay lands on the first circuit of group 1, and the old limit, which
// names no slot configured for that alarm, is cleared from the alarm link.
TEST_F(XmlAnswers, StreamOfTheOldLayoutLoads) {
  Db_bytes b{};
  const uint16_t list[] = {1, 7200};
  ASSERT_EQ(Db_save_stream(&b, 4, 528, list), AOK);
  std::vector<uint8_t> s(b.data, b.data + STREAM_HDR_LEN);
  Db_bytes_free(&b);
  s[2] = 0;  // two records
  s[3] = 2;
  const uint8_t body[] = {
      0xD1, 0x1B, 0xF1, 12, 0x7A, 0x09, 0xC4, 0x7D, 11,  // 7153: tenths per rack, 12 times 250.0
      0xD1, 0x1C, 0x20, 12, 30, 0x7D, 11,               // 7200: a word per rack, 12 times 30
      0x00, 0x00};
  // The first record is of kind tenths (2): its record byte carries the kind in bits 4 and 5.
  std::vector<uint8_t> rec(body, body + sizeof body);
  rec[0] = 0xC0 | (2 << 4) | 1;
  s.insert(s.end(), rec.begin(), rec.end());
  ASSERT_EQ(Db_load_stream(s.data(), int32_t(s.size()), 2, 528, false, nullptr), 1);
  EXPECT_EQ(Db_getval(almr_defrost_delay, 1, 1), 30);
  EXPECT_EQ(Db_getval(almr_defrost_delay, 1, 2), 0);
  EXPECT_GT(Alarm_links_check(), 0);
  for (int g = 1; g <= 12; g++) EXPECT_EQ(Db_getval(almr_hi_suction_psi, g), 0xffff) << g;
  // A link to a slot configured for its alarm stays.
  Db_putval(20, acfg_lookup, 4);
  Db_putval(2, acfg_enable, 4);
  Db_putval(3, almr_hi_suction_psi, 2);
  Alarm_links_check();
  EXPECT_EQ(Db_getval(almr_hi_suction_psi, 2), 3);
}
// Whether a client accepts a gzip-coded reply, by its Accept-Encoding header.
TEST(XmlAcceptsGzip, ByTheClientsHeader) {
  struct Case {
    const char* header;
    bool gzip;
  } cases[] = {{nullptr, true},
               {"", false},
               {"identity", false},
               {"gzip", true},
               {"GZIP", true},
               {"deflate, gzip;q=0.8", true},
               {"x-gzip", true},
               {"gzip;q=0", false},
               {"gzip; q=0.000, *", false},
               {"br, *;q=0.1", true},
               {"*;q=0", false},
               {"gzipper, identity", false}};
  for (const Case& c : cases) EXPECT_EQ(Xml_accepts_gzip(c.header), c.gzip) << (c.header ? c.header : "(none)");
}

// A reply long enough to be compressed goes out plain to a client that does not accept gzip.
TEST_F(XmlAnswers, PlainReplyForAClientWithoutGzip) {
  const std::string q = "<cmd action=\"read_phrase_list\" list_id=\"LIS_ALARM_TYPE\"/>";
  Xml_conn plain, gz;
  plain.accepts_gzip = false;
  Xml_handle_request(q.data(), q.size(), false, &plain);
  Xml_handle_request(q.data(), q.size(), false, &gz);
  EXPECT_EQ(plain.out.find("Content-Encoding"), std::string::npos) << plain.out.substr(0, 200);
  EXPECT_NE(plain.out.find("<resp action=\"read_phrase_list\""), std::string::npos);
  EXPECT_GT(plain.out.size(), 1024u);
  EXPECT_NE(gz.out.find("Content-Encoding: gzip"), std::string::npos);
}
}  // namespace
