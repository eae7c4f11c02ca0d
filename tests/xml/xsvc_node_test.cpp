// read_val and write_val through the request path: replies byte for byte, the element errors,
// the request errors, and who may write which access class.
#include "xml_fixture.h"

namespace {
class XmlNode : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    // One user per level row: code 100 + row, account 10 + row at position 1.
    for (int row = 1; row <= 7; row++) {
      Db_putval(100 + row, syst_auth_codes, row);
      Db_putval(10 + row, syst_acct_codes, row, 1);
    }
  }
  // Credentials of level row 0..6.
  static std::string user(int row) {
    return " acct=\"" + std::to_string(11 + row) + "\" auth=\"" + std::to_string(101 + row) + "\"";
  }
};

TEST_F(XmlNode, ReadValElementsJudgedOneByOne) {
  // Node position 1 has no installed device description, the second element lacks its node.
  EXPECT_EQ(Reply_body("<cmd action=\"read_val\"><val nodetype=\"16\" node=\"1\" tag=\"case_temp\"/>"
                    "<val nodetype=\"16\" tag=\"x\"/><val/></cmd>"),
            Decl +
                "<resp action=\"read_val\" error=\"0\"><val nodetype=\"16\" node=\"1\" tag=\"case_temp\" "
                "error=\"2\"></val><val nodetype=\"16\" tag=\"x\" error=\"2\"></val><val error=\"2\"></val></resp>");
}

TEST_F(XmlNode, ReadValRequestErrors) {
  struct Case {
    const char* request;
    const char* reply;
  } cases[] = {
      {"<cmd action=\"read_val\"/>", "<resp error=\"10\">Error in Data Access</resp>"},
      {"<cmd action=\"read_val\"><value/></cmd>", "<resp error=\"10\">Error in Data Access</resp>"},
      {"<cmd action=\"read_val\"><val nodetype=\"4\" node=\"1\"/></cmd>",
       "<resp error=\"10\">Error in Data Access</resp>"},
      {"<cmd action=\"write_val\"><value/></cmd>", "<resp error=\"15\">Error in User Authorization</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reply_body(c.request), Decl + c.reply) << c.request;
  // A write with credentials but no val child.
  EXPECT_EQ(Reply_body("<cmd action=\"write_val\"" + user(0) + "><value/></cmd>"),
            Decl + "<resp error=\"10\">Error in Data Access</resp>");
}

TEST_F(XmlNode, WriteValWrongRootCredentialsRefuseTheRequest) {
  EXPECT_EQ(Reply_body("<cmd action=\"write_val\" acct=\"11\" auth=\"999\"><val nodetype=\"16\" node=\"1\" "
                    "tag=\"t\" set=\"5\"" + user(0) + "/></cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
}

TEST_F(XmlNode, WriteValAccessClassesByLevel) {
  // A refused element answers 15; an allowed one is attempted, and fails with 72 because node 1 has
  // no device description.
  struct Case {
    int row;
    int authtype;
    const char* error;
  } cases[] = {
      {3, 8, "15"},  // HVAC_ALL may not write class 8
      {4, 8, "72"},  // HVAC_SET may
      {0, 0, "72"},  // SUPERVISOR writes any class
      {0, 12345, "72"},
      {5, 12345, "15"},  // an unknown class: only SUPERVISOR
      {6, 16384, "72"},  // ALARMS writes class 16384 only
      {6, 16, "15"},
  };
  for (const Case& c : cases) {
    std::string a = std::to_string(c.authtype);
    EXPECT_EQ(Reply_body("<cmd action=\"write_val\"" + user(c.row) + "><val nodetype=\"16\" node=\"1\" tag=\"t\" "
                      "set=\"5\" authtype=\"" + a + "\"/></cmd>"),
              Decl + "<resp action=\"write_val\"" + "" + " error=\"0\"><val nodetype=\"16\" node=\"1\" "
                  "tag=\"t\" set=\"5\" authtype=\"" + a + "\" error=\"" + c.error + "\"></val></resp>")
        << c.row << "/" << c.authtype;
  }
}

TEST_F(XmlNode, WriteValNeedsRootCredentials) {
  // Without credentials on the root the request is refused, even when every element has its own.
  EXPECT_EQ(Reply_body("<cmd action=\"write_val\"><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" authtype=\"2\"" +
                    user(0) + "/><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" authtype=\"2\"" + user(0) + "/></cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  // With them, an element's own supervisor credentials count for it alone; the second element is
  // judged by the root's (HVAC_ALL) user.
  EXPECT_EQ(Reply_body("<cmd action=\"write_val\"" + user(3) + "><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" "
                    "authtype=\"2\"" + user(0) + "/><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" authtype=\"2\"/></cmd>"),
            Decl + "<resp action=\"write_val\" error=\"0\"><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" "
                   "authtype=\"2\" acct=\"11\" error=\"72\"></val><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" "
                   "authtype=\"2\" error=\"15\"></val></resp>");
}

TEST(XmlAuthtype, TableRows) {
  // Levels: 0 SUPERVISOR, 1 REFRIG_ALL, 2 REFRIG_SET, 3 HVAC_ALL, 4 HVAC_SET, 5 COMPLETE, 6 ALARMS.
  struct Row {
    int32_t authtype;
    const char* may;  // one character per level
  } rows[] = {
      {1, "1100000"},      {2, "1000000"},        {4, "1111000"},    {256, "1111000"},
      {8, "1110110"},      {512, "1110110"},      {16, "1110100"},   {65536, "1110100"},
      {16384, "1111111"},  {131072, "1100000"},   {INT32_MIN, "1100000"}, {0, "1000000"},
      {3, "1000000"},
  };
  for (const Row& r : rows)
    for (int l = 0; l < 7; l++) EXPECT_EQ(Authtype_allows(r.authtype, l), r.may[l] == '1') << r.authtype << " " << l;
  EXPECT_FALSE(Authtype_allows(16384, 7));
  EXPECT_FALSE(Authtype_allows(16384, -1));
}
}  // namespace
