// read_val and write_val through the request path: replies byte for byte, the element errors,
// the request errors, and who may write which access class.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Database/DB.h"
#include "http/HTTP.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "xml/XML.h"

namespace {
const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The reply body, without an auth attribute of the reply root (whether or not the request path
// sends the request's credentials back is not this test's matter).
std::string body_of(const std::string& xml) {
  Xml_conn c;
  Xml_handle_request(xml.data(), xml.size(), false, &c);
  size_t p = c.out.find("\r\n\r\n");
  std::string b = p == std::string::npos ? c.out : c.out.substr(p + 4);
  size_t root_end = b.find('>', b.find("<resp"));
  size_t a = b.find(" auth=\"");
  if (a != std::string::npos && a < root_end) b.erase(a, b.find('"', a + 7) + 1 - a);
  return b;
}
// Credentials as they stand on an element (the root's are expected without auth).
std::string root_user(const std::string& creds) { return creds.substr(0, creds.find(" auth=")); }

class XmlNode : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    Port_use_test_clock(1000);
    Xml_init_tables();
    Login_reset_failures();
    // One user per level row: code 100 + row, account 10 + row at position 1.
    for (int row = 1; row <= 7; row++) {
      Db_putval(100 + row, syst_auth_codes, row);
      Db_putval(10 + row, syst_acct_codes, row, 1);
    }
  }
  void TearDown() override { Port_use_real_clock(); }
  // Credentials of level row 0..6.
  static std::string user(int row) {
    return " acct=\"" + std::to_string(11 + row) + "\" auth=\"" + std::to_string(101 + row) + "\"";
  }
};

TEST_F(XmlNode, ReadValElementsJudgedOneByOne) {
  // Node position 1 has no installed device description, the second element lacks its node.
  EXPECT_EQ(body_of("<cmd action=\"read_val\"><val nodetype=\"16\" node=\"1\" tag=\"case_temp\"/>"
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
      {"<cmd action=\"write_val\"><value/></cmd>", "<resp error=\"10\">Error in Data Access</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(body_of(c.request), Decl + c.reply) << c.request;
}

TEST_F(XmlNode, WriteValWrongRootCredentialsRefuseTheRequest) {
  EXPECT_EQ(body_of("<cmd action=\"write_val\" acct=\"11\" auth=\"999\"><val nodetype=\"16\" node=\"1\" "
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
    EXPECT_EQ(body_of("<cmd action=\"write_val\"" + user(c.row) + "><val nodetype=\"16\" node=\"1\" tag=\"t\" "
                      "set=\"5\" authtype=\"" + a + "\"/></cmd>"),
              Decl + "<resp action=\"write_val\"" + root_user(user(c.row)) + " error=\"0\"><val nodetype=\"16\" node=\"1\" "
                  "tag=\"t\" set=\"5\" authtype=\"" + a + "\" error=\"" + c.error + "\"></val></resp>")
        << c.row << "/" << c.authtype;
  }
}

TEST_F(XmlNode, WriteValElementCredentialsWhenTheRootHasNone) {
  // The first element's own supervisor credentials count for it alone; the second has none.
  EXPECT_EQ(body_of("<cmd action=\"write_val\"><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" authtype=\"2\"" +
                    user(0) + "/><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" authtype=\"2\"/></cmd>"),
            Decl + "<resp action=\"write_val\" error=\"0\"><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" "
                   "authtype=\"2\"" + user(0) + " error=\"72\"></val><val nodetype=\"16\" node=\"1\" tag=\"t\" set=\"1\" "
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
