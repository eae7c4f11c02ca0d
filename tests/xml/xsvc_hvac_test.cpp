// write_hvac_unit and write_hvac_setback through the request path, and the letter-set parser.
#include "kernel/KERN-NOTICE.h"
#include "xml_fixture.h"

namespace {
// Starts with a space so that it can be appended straight after another attribute of the cmd
// element. The pair matches the account and code that SetUp stores in row 1, so a request carrying
// it passes as that user.
const std::string Super = " acct=\"50\" auth=\"1234\"";

// Two air handlers are set up to differ only in control method. Unit 1 takes writes, while unit 2
// is there to be refused or silently passed over.
class XmlHvac : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(66, syst_auth_codes, 7);  // an Alarms user
    Db_putval(5, syst_acct_codes, 7, 1);
    // With two units, ahindex 3 is the first one out of range, which RequestErrors relies on.
    Db_putval(2, hvac_num_of_ahu);
    Db_putval(0, hvac_cntl_mthd, 1);
    // Method 2 on unit 2 is what the tests below depend on: write_hvac_unit accepts its elements
    // without effect, and write_hvac_setback rejects the index with 65.
    Db_putval(2, hvac_cntl_mthd, 2);
    // Two cooling stages make cooling index 3 invalid in the element test.
    Db_putval(2, hvcl_num_of_cool_stages, 1);
    Db_putval(3, hvht_num_of_aux_heat_stages, 1);
    Collect_diag();
  }
  void TearDown() override {
    // The sink is detached before the base fixture is torn down, so later diagnostics no longer
    // reach this test's collector.
    Port_set_diag_sink(nullptr);
    XmlDbTest::TearDown();
  }
};

// Elements are judged separately: a bad one gets its own error and text, the ones after it are
// still handled, and the root keeps error 0. The credentials are not echoed in the reply.
TEST_F(XmlHvac, UnitSettingsElementByElement) {
  EXPECT_EQ(Reply_body("<cmd action=\"write_hvac_unit\" ahindex=\"1\" units=\"S\"" + Super +
                    "><val type=\"cooling\" stype=\"0\" index=\"1\" set=\"20\"/><val set=\"3\"/>"
                    "<val type=\"heating\" stype=\"0\" index=\"1\" set=\"1\"/>"
                    "<val type=\"cooling\" stype=\"1\" index=\"3\" set=\"1\"/>"
                    "<val type=\"aux_heat\" stype=\"1\" index=\"3\" set=\"1\"/>"
                    "<val type=\"cooling\" stype=\"7\" index=\"1\" set=\"1\"/>"
                    "<val type=\"cooling\" stype=\"2\" index=\"2\"/></cmd>"),
            Decl + "<resp action=\"write_hvac_unit\" ahindex=\"1\" units=\"S\" error=\"0\">"
                   "<val type=\"cooling\" stype=\"0\" index=\"1\" set=\"20\" error=\"0\"></val>"
                   "<val set=\"3\" error=\"0\"></val>"
                   "<val type=\"heating\" stype=\"0\" index=\"1\" set=\"1\" error=\"39\">Invalid Type</val>"
                   "<val type=\"cooling\" stype=\"1\" index=\"3\" set=\"1\" error=\"11\">Invalid Index Value</val>"
                   "<val type=\"aux_heat\" stype=\"1\" index=\"3\" set=\"1\" error=\"11\">Invalid Index Value</val>"
                   "<val type=\"cooling\" stype=\"7\" index=\"1\" set=\"1\" error=\"11\">Invalid stype</val>"
                   "<val type=\"cooling\" stype=\"2\" index=\"2\" error=\"11\">Missing Set Value</val></resp>");
  // 20 degrees Celsius is stored as 68 F; the audit line shows old and new in Celsius, with the
  // user's level and account.
  EXPECT_NEAR(Db_getfval(hvcl_target, 1, 1), 68.0, 0.05);   // unit 1, cooling stage 1
  // The audit line names the user by table row and account position, 1-1, and not by the account
  // number 50 sent in the request.
  EXPECT_NE(diag().find("(user 1-1)"), std::string::npos) << diag();
  EXPECT_NE(diag().find("Cool Target From"), std::string::npos) << diag();
  EXPECT_NE(diag().find(" 20.0"), std::string::npos) << diag();
}

// The reply alone cannot tell an ignored write from a real one, since the element still answers
// error 0. The absence of a Notice line is what shows the difference.
TEST_F(XmlHvac, UnitControlledElsewhereTakesNothing) {
  EXPECT_EQ(Reply_body("<cmd action=\"write_hvac_unit\" ahindex=\"2\"" + Super +
                    "><val type=\"range\" set=\"3\"/></cmd>"),
            Decl + "<resp action=\"write_hvac_unit\" ahindex=\"2\" error=\"0\"><val type=\"range\" set=\"3\" "
                   "error=\"0\"></val></resp>");
  EXPECT_EQ(diag().find("Notice"), std::string::npos);
}

// A difference is scaled without the offset of 32: 2 degrees Celsius becomes 2 * 9 / 5 = 3.6 F.
// Converted as a temperature it would come out as 35.6.
TEST_F(XmlHvac, DeadbandIsADifference) {
  Reply_body("<cmd action=\"write_hvac_unit\" ahindex=\"1\" units=\"S\"" + Super +
          "><val type=\"range\" set=\"2\"/></cmd>");
  EXPECT_NEAR(Db_getfval(hvac_zone_deadband, 1), 3.6, 0.05);
}

TEST_F(XmlHvac, RequestErrors) {
  // These failures concern the request as a whole, so the reply is a bare resp with neither the
  // action nor the child elements. The second case has valid credentials, but they belong to the
  // Alarms user, who gets the same 15 as a request with none.
  struct Case {
    std::string request;
    std::string reply;
  } cases[] = {
      {"<cmd action=\"write_hvac_unit\" ahindex=\"1\"><val type=\"range\" set=\"3\"/></cmd>",
       "<resp error=\"15\">Error in User Authorization</resp>"},
      {"<cmd action=\"write_hvac_unit\" ahindex=\"1\" acct=\"5\" auth=\"66\"><val/></cmd>",
       "<resp error=\"15\">Error in User Authorization</resp>"},
      {"<cmd action=\"write_hvac_unit\" ahindex=\"3\"" + Super + "><val/></cmd>",
       "<resp error=\"10\">Error in Data Access</resp>"},
      {"<cmd action=\"write_hvac_setback\"" + Super + "/>", "<resp error=\"64\">Error: Missing index</resp>"},
      {"<cmd action=\"write_hvac_setback\" ahindex=\"2\"" + Super + "/>", "<resp error=\"65\">Error: Invalid index</resp>"},
      {"<cmd action=\"write_hvac_setback\" ahindex=\"1\"" + Super + "/>",
       "<resp error=\"27\">" + std::string(Xml_error_message(27)) + "</resp>"},
      {"<cmd action=\"write_hvac_setback\" ahindex=\"1\"" + Super + "><nightsetback type=\"fan\" value=\"1\"/></cmd>",
       "<resp error=\"11\">Error in XML Attribute Value</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reply_body(c.request), Decl + c.reply) << c.request;
}

// With the setback switched off, the schedule is echoed without an error attribute, so even the
// impossible index 9 is not judged.
TEST_F(XmlHvac, SetbackOffStaysOffWhateverTheSchedules) {
  EXPECT_EQ(Reply_body("<cmd action=\"write_hvac_setback\" ahindex=\"1\"" + Super +
                    "><nightsetback type=\"cooling\" value=\"0\"/><schedule index=\"9\"/></cmd>"),
            Decl + "<resp action=\"write_hvac_setback\" ahindex=\"1\" error=\"0\"><nightsetback type=\"cooling\" "
                   "value=\"0\"></nightsetback><schedule index=\"9\"></schedule></resp>");
  EXPECT_EQ(Db_getval(hvcl_nsetbk_enable, 1), 0);
}

TEST_F(XmlHvac, SetbackSchedules) {
  Db_putval(1, hvcl_nsetbk_enable, 1);   // enabling sets one schedule: the count comes after it
  Db_putval(2, hvcl_nsetbk_num_of_scheds, 1);
  // Schedule 2 stops at its first bad field: start 2400 gets error 11, and the weekdays after it
  // come back without an error attribute because they were not looked at. Schedule 1 is complete
  // by then and keeps its values.
  EXPECT_EQ(Reply_body("<cmd action=\"write_hvac_setback\" ahindex=\"1\"" + Super +
                    "><nightsetback type=\"cooling\" value=\"1\"/>"
                    "<schedule index=\"1\" sch_type=\"1\"><start>2200</start><stop>600</stop>"
                    "<weekdays>MTWRF</weekdays><holidays>13</holidays></schedule>"
                    "<schedule index=\"2\"><start>2400</start><weekdays>SS</weekdays></schedule></cmd>"),
            Decl + "<resp action=\"write_hvac_setback\" ahindex=\"1\" error=\"0\"><nightsetback type=\"cooling\" "
                   "value=\"1\"></nightsetback><schedule index=\"1\" sch_type=\"1\" error=\"0\"><start error=\"0\">2200"
                   "</start><stop error=\"0\">600</stop><weekdays error=\"0\">MTWRF</weekdays><holidays error=\"0\">13"
                   "</holidays></schedule><schedule index=\"2\"><start error=\"11\">2400</start><weekdays>SS</weekdays>"
                   "</schedule></resp>"
                   "" );
  EXPECT_EQ(Db_getval(hvcl_nsetbk_enable, 1), 1);
  // The stored type is not the number sent: sch_type 1 is kept as 11.
  EXPECT_EQ(Db_getval(hvcl_nsetbk_sched_type, 1, 1), 11);
  EXPECT_EQ(Db_getval(hvcl_nsetbk_on_time, 1, 1), 2200);
  // Each day is one bit, counted from Sunday as bit 0, so MTWRF gives 2 + 4 + 8 + 16 + 32 = 62.
  EXPECT_EQ(Db_getval(hvcl_nsetbk_days, 1, 1), 62);
  // The text 13 means holidays 1 and 3, not thirteen: bits 0 and 2 give 1 + 4 = 5.
  EXPECT_EQ(Db_getval(hvcl_nsetbk_hdays, 1, 1), 5);
  // The refused 2400 must leave the stored time untouched.
  EXPECT_EQ(Db_getval(hvcl_nsetbk_on_time, 1, 2), 0);
}

// Schedules inside the night-setback element, where its data model places them, are written too.
TEST_F(XmlHvac, SetbackSchedulesInsideTheSetbackElement) {
  Db_putval(1, hvcl_nsetbk_enable, 1);
  Db_putval(2, hvcl_nsetbk_num_of_scheds, 1);
  EXPECT_EQ(Reply_body("<cmd action=\"write_hvac_setback\" ahindex=\"1\"" + Super +
                       "><nightsetback type=\"cooling\" value=\"1\"><schedule index=\"2\"><start>2130</start>"
                       "<weekdays>SA</weekdays></schedule></nightsetback></cmd>"),
            Decl + "<resp action=\"write_hvac_setback\" ahindex=\"1\" error=\"0\"><nightsetback type=\"cooling\" "
                   "value=\"1\"><schedule index=\"2\"><start error=\"0\">2130</start><weekdays error=\"0\">SA"
                   "</weekdays></schedule></nightsetback></resp>");
  // The row comes from the index attribute and not from the place among the children: the only
  // schedule sent is index 2 and lands in row 2.
  EXPECT_EQ(Db_getval(hvcl_nsetbk_on_time, 1, 2), 2130);
  // S is bit 0 and A is bit 6, so SA gives 1 + 64 = 65.
  EXPECT_EQ(Db_getval(hvcl_nsetbk_days, 1, 2), 65);
}

// A letter's place in the alphabet is its bit number, so 18 gives 1 + 128 = 129. Matching is
// case-sensitive, and characters outside the alphabet are skipped: mtw is accepted with no bits,
// and S-A equals SA. A repeated letter is refused, and so are nine characters for an alphabet of
// eight.
TEST(XmlLetters, ParseLetterSet) {
  struct Case {
    const char* text;
    const char* alphabet;
    bool ok;
    int bits;
  } cases[] = {{"MTWRF", "SMTWRFA", true, 62}, {"MM", "SMTWRFA", false, 0},  {"mtw", "SMTWRFA", true, 0},
               {"S-A", "SMTWRFA", true, 65}, {"123456789", "12345678", false, 0}, {"18", "12345678", true, 129},
               {"", "SMTWRFA", true, 0}};
  for (const Case& c : cases) {
    // The 0xAA filler equals none of the expected results, so the check below can tell an output
    // left alone after a refusal from one that was written, even when the written value is 0.
    uint8_t out = 0xAA;
    EXPECT_EQ(Parse_letter_set(c.text, c.alphabet, &out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.bits : 0xAA) << c.text;
  }
}
}  // namespace
