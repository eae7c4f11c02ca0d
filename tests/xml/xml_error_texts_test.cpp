// The element errors of a reply carry the error table's text beside their number: a write the
// database refuses, a tag path no node has, a request element without attributes. An element
// without an error, and the reply's root, carry no text.
#include "xtree_golden.h"

namespace {
class XmlErrorTexts : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(0, rfct_type, 1, 1);
  }
  // The raw reply, texts and all.
  static std::string Raw(const std::string& request) {
    Xml_conn c;
    Xml_handle_request(request.data(), request.size(), false, &c);
    return c.out.substr(c.out.find("\r\n\r\n") + 4);
  }
};

TEST_F(XmlErrorTexts, EachElementErrorCarriesItsText) {
  const std::string target = "SYS.RKS.RK[1].SGS.SG[1].CTS.CT[1].set";
  struct Case {
    std::string request, element;
  } cases[] = {
      // beyond the target's limits: the database refuses the value
      {"<cmd action=\"write_value\" acct=\"77\" auth=\"4321\"><setpoint tag_id=\"" + target + "\" set=\"999.9\"/></cmd>",
       "error=\"72\" error_text=\"Error: Failed to update database\"></setpoint>"},
      {"<cmd action=\"read_value\"><value tag_id=\"SYS.RKS.RK[1].nothing\"/></cmd>",
       "error=\"69\" error_text=\"Error: Tag_ID not Defined\"></value>"},
      {"<cmd action=\"read_value\"><value/></cmd>", "<value error=\"2\" error_text=\"Error in XML Attributes\"></value>"},
      // no error: no text
      {"<cmd action=\"write_value\" acct=\"77\" auth=\"4321\"><setpoint tag_id=\"" + target + "\" set=\"30\"/></cmd>",
       "set=\"30\" error=\"0\"></setpoint>"},
  };
  for (const Case& c : cases) {
    const std::string r = Raw(c.request);
    EXPECT_NE(r.find(c.element), std::string::npos) << r;
    // The root's own error never has a text attribute.
    EXPECT_GT(r.find("error_text"), r.find('>', r.find("<resp"))) << r;
  }
  // A read_branch aimed at a leaf: the error lands on the root, which the reply sets to 0.
  const std::string r = Raw("<cmd action=\"read_branch\" tag_id=\"SYS.RKS.RK[1].type\"/>");
  EXPECT_EQ(r.find("error_text"), std::string::npos) << r;
}

}  // namespace
