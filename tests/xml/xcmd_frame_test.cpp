// The command-handler frame: the requesting user in its forms, the one reading of the user codes,
// getauth, and the audit records of XML changes read back from the trail.
#include <string>

#include "Mmi/MMI-EXT.h"
#include "xtree_golden.h"

namespace {
class XcmdFrame : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    // Supervisor: code 1234, account 50 (position 1); HVAC Set (row 5): code 55, account 9 at
    // position 2; Alarms (row 6): code 66, account 3 at position 1.
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(55, syst_auth_codes, 6);
    Db_putval(9, syst_acct_codes, 6, 2);
    Db_putval(66, syst_auth_codes, 7);
    Db_putval(3, syst_acct_codes, 7, 1);
    Db_putval(1, audt_next_bnum);
  }
  static uint16_t user(const std::string& attrs, Xml_user_form form, int max_row, int* status) {
    Xml_clear_all_slots(&Xml_request_slots);
    Xml_root* r = Xml_parse_copy(("<cmd " + attrs + "/>").c_str());
    Xml_get_request_attrs(Xml_of(r), &Xml_request_slots);
    Xml_user_request_start();
    Xml_status = 0;
    bool ok = Xml_request_user(Xml_of(r), &Xml_request_slots, form, max_row);
    Xml_free_tree(r);
    *status = ok ? 0 : Xml_status;
    return Xml_session_word;
  }
};

TEST_F(XcmdFrame, UserFormsGiveTheWordOrRefuse) {
  struct Case {
    const char* attrs;
    Xml_user_form form;
    int max_row;
    uint16_t word;
    int status;
  } cases[] = {
      {"acct=\"50\" auth=\"1234\"", XML_USER_CODE, XML_ROW_SUPERVISOR, 257, 0},
      {"acct=\"9\" auth=\"55\"", XML_USER_CODE, XML_ROW_SUPERVISOR, 0, 15},    // level above the limit
      {"acct=\"9\" auth=\"55\"", XML_USER_RECORDED, XML_ROW_WRITER, 6 * 256 + 2, 0},
      {"acct=\"3\" auth=\"66\"", XML_USER_RECORDED, XML_ROW_WRITER, 0, 15},    // "Alarms" writes nothing
      {"acct=\"50\" auth=\"4321\"", XML_USER_CODE, XML_ROW_SUPERVISOR, 0, 15},  // wrong code
      {"auth=\"1234\"", XML_USER_RECORDED, XML_ROW_WRITER, 0, 15},             // no account
      {"", XML_USER_TREE, 0, 0, 0},                                            // no user, not refused
      {"", XML_USER_SHED, 0, 0, 3},                                            // no client kind
      {"em370_only=\"1\" acct=\"50\" auth=\"1234\"", XML_USER_SHED, 0, 257, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attrs);
    Login_reset_failures();
    int status = -1;
    EXPECT_EQ(user(c.attrs, c.form, c.max_row, &status), c.word);
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(XcmdFrame, OnePairGetsOneAnswerEverywhere) {
  // Whatever form reads them, codes outside their stored ranges or that are no whole numbers name
  // nobody, and the same pair names the same user.
  for (const char* acct : {"50", "306", "0", "-50", "5e1", " 50 ", "50x"}) {
    SCOPED_TRACE(acct);
    Login_reset_failures();
    const std::string attrs = std::string("acct=\"") + acct + "\" auth=\"1234\"";
    int s1 = 0, s2 = 0;
    const uint16_t code = user(attrs, XML_USER_CODE, XML_ROW_SUPERVISOR, &s1);
    const uint16_t recorded = user(attrs, XML_USER_RECORDED, XML_ROW_SUPERVISOR, &s2);
    std::string reply = Tree_reply("<cmd action=\"getauth\" " + attrs + "/>");
    const bool named = std::string(acct) == "50" || std::string(acct) == " 50 ";
    EXPECT_EQ(code, named ? 257 : 0);
    EXPECT_EQ(recorded, named ? 257 : 0);
    EXPECT_EQ(reply.find("<accesslevel>1</accesslevel>") != std::string::npos, named) << reply;
  }
}

TEST_F(XcmdFrame, NoUserIsCarriedIntoTheNextRequest) {
  EXPECT_EQ(Tree_reply("<cmd action=\"bd_commands\" acct=\"50\" auth=\"1234\" index=\"5\"/>"),
            "<resp action=\"bd_commands\" index=\"5\" error=\"0\"></resp>");
  // The next request carries no codes (the user logged out): refused.
  EXPECT_EQ(Tree_reply("<cmd action=\"bd_commands\" index=\"5\"/>"), "<resp error=\"15\">Error in User Authorization</resp>");
}

TEST_F(XcmdFrame, CodesOnAChildElementDoNotAuthorizeTheRequest) {
  EXPECT_EQ(Tree_reply("<cmd action=\"delete_files\"><file acct=\"50\" auth=\"1234\" directory=\"x\" filename=\"a\"/></cmd>"),
            "<resp error=\"15\">Error in User Authorization</resp>");
}

TEST_F(XcmdFrame, GetauthAnswersTheLevelInThreeForms) {
  struct Case {
    const char* attrs;
    const char* reply;
  } cases[] = {
      {"acct=\"50\" auth=\"1234\"",
       "<authorization>01-01</authorization><access>Supervisor</access><accesslevel>1</accesslevel>"},
      {"user=\"50\" password=\"1234\"",
       "<authorization>01-01</authorization><access>Supervisor</access><accesslevel>1</accesslevel>"},
      {"acct=\"3\" auth=\"66\"", "<authorization>07-01</authorization><access>Alarms</access><accesslevel>7</accesslevel>"},
      {"acct=\"0\" auth=\"1234\"", "<authorization>0</authorization><access></access><accesslevel>255</accesslevel>"},
      {"acct=\"50\"", "<authorization>0</authorization><access></access><accesslevel>255</accesslevel>"},
      // eds_only present with 0: tessaro_only is not looked at, the code pair decides.
      {"eds_only=\"0\" tessaro_only=\"1\" acct=\"9\" auth=\"55\"",
       "<authorization>06-02</authorization><access>HVAC Set</access><accesslevel>6</accesslevel>"},
  };
  for (const Case& c : cases) {
    Login_reset_failures();
    const std::string r = Tree_reply(std::string("<cmd action=\"getauth\" ") + c.attrs + "/>");
    EXPECT_TRUE(Golden(r, std::string("...error=\"0\">") + c.reply + "</resp>")) << c.attrs << "\n" << r;
  }
  // A code pair is looked up, not recorded.
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 0);
}

TEST_F(XcmdFrame, AWriteIsRecordedAndReadBackInOrder) {
  Db_putval(4321, syst_auth_codes, 1);
  Db_putval(77, syst_acct_codes, 1, 2);
  Db_putval(2, alms_host_comm_error);
  ASSERT_TRUE(Golden(Tree_write("SYS.ALMS.ALM[1].a_a", "1"), "...error=\"0\"></setpoint></resp>"));
  ASSERT_TRUE(Golden(Tree_write("SYS.ALMS.ALM[1].a_a", "2"), "...error=\"0\"></setpoint></resp>"));
  const int newest = Audit_newest(), older = Audit_prev(newest);
  ASSERT_NE(older, 0);
  EXPECT_EQ(Audit_prev(older), 0);
  // Each record: its number, the writer's level and account (supervisor, account position 2),
  // origin 4 (network); the title with the origin text, then the change line.
  ASSERT_EQ(Format_audit_line(older, 0), 4);
  EXPECT_TRUE(Golden(Audit_view_rows[0], "00001       ...Network 1-02"));
  EXPECT_TRUE(Golden(Audit_view_rows[1], "...(via Web/XML)")) << Audit_view_rows[1];
  ASSERT_EQ(Format_audit_line(newest, 0), 4);
  EXPECT_TRUE(Golden(Audit_view_rows[0], "00002       ...Network 1-02"));
  // The connection's origin is given back once the record is written.
  EXPECT_NE(Db_getval(syst_connect_origin, 1), 4);
}

TEST_F(XcmdFrame, RecordOfThePanelUserKeepsTheHandlersFlag) {
  Db_raw_put(Db_pidx(syst_auth_acct_level), 0, 2 * 256 + 5);
  this_uconn = 1;
  Xml_request_flag = 1;
  Xml_audit_origin("first", "", "second", nullptr, "third");
  EXPECT_EQ(Xml_request_flag, 1);
  Xml_request_flag = 0;
  ASSERT_EQ(Format_audit_line(Audit_newest(), 0), 5);
  EXPECT_TRUE(Golden(Audit_view_rows[0], "...Network 2-05"));
  EXPECT_STREQ(Audit_view_rows[1], "first");
  EXPECT_STREQ(Audit_view_rows[2], "second");
  EXPECT_STREQ(Audit_view_rows[3], "third");
}
}  // namespace
