// The node engine and the tree actions: tag path components, the request-level checks of
// read_branch, read_value and write_value, the request context of each request, read_system's
// branches, a writer failure in the middle of a build, and the option lists of read_phrase_list.
#include "xtree_golden.h"

namespace {
class XtreeEngine : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    this_74_addr = 0;
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
    for (int r = 1; r <= 490; ++r) Db_putval(0xff, acfg_enable, r);
  }
  void TearDown() override {
    Xml_fail_alloc_after(-1);
    XmlDbTest::TearDown();
  }
};

TEST(XtreePath, SplitCutsOneComponent) {
  struct Case {
    const char* in;
    const char* code;
    int index;
    const char* rest;
  } cases[] = {
      {"AH[2].NM", "AH", 2, "NM"},
      {"RK[01].SGS.SG[2]", "RK", 1, "SGS.SG[2]"},
      {"tl", "tl", -1, ""},
      {".x", "", -1, "x"},
      {"NM.n_d", "NM", -1, "n_d"},
      {"AH[999]", "AH", 999, ""},
      {"AH[1000].NM", "AH", -2, "NM"},   // more than three digits
      {"AH[].NM", "AH", -2, "NM"},
      {"AH[x1]", "AH", -2, ""},
      {"AH[2", "AH", -2, ""},            // not closed
      {"AH[2.NM]", "AH", -2, ""},        // a dot inside the brackets
      {"AH[2]x.NM", "AH", -2, "NM"},     // junk after the bracket
  };
  for (const Case& c : cases) {
    char path[Xt_path_size], code[Xt_path_size];
    std::snprintf(path, sizeof path, "%s", c.in);
    int index = 7;
    Tag_path_split(code, path, &index);
    EXPECT_STREQ(code, c.code) << c.in;
    EXPECT_EQ(index, c.index) << c.in;
    EXPECT_STREQ(path, c.rest) << c.in;
  }
  EXPECT_EQ(Tag_path_index("ALM[12]"), 12);
  EXPECT_EQ(Tag_path_index("ALM"), -1);
}

TEST_F(XtreeEngine, ReadValueRequestChecks) {
  std::string long_tag = "SYS.ALMS." + std::string(85, 'A') + ".tl";
  struct Case {
    std::string value;     // attributes of the value element
    const char* answer;    // expected after the element's own attributes
  } cases[] = {
      {"tag_id=\"SYS\"", "error=\"68\""},
      {"tag_id=\"SYS.\"", "error=\"69\""},
      {"tag_id=\"\"", "error=\"69\""},
      {"tag_id=\"XYZ.ALMS.tl\"", "error=\"69\""},
      {"tag_id=\"SYS[1].ALMS.tl\"", "error=\"69\""},
      {"tag_id=\"SYS.ALMS\"", "error=\"69\""},
      {"tag_id=\"SYS.QQQ.tl\"", "error=\"69\""},
      {"tag_id=\"SYS.ALMS.tl\"", "val=\"10\""},
      {"tag_id=\"SYS.ALMS.ALM[5000].a_a\"", "error=\"69\""},
      {"tag_id=\"" + long_tag + "\"", "error=\"69\""},
      {"name=\"x\"", "error=\"68\""},
      {"", "error=\"2\""},
      {"tag_id=\"SYS.g_id\"", "error=\"69\""},   // not a front end
  };
  for (const Case& c : cases) {
    std::string el = "<value" + (c.value.empty() ? "" : " " + c.value) + "/>";
    std::string r = Tree_reply(Tree_request("read_value", "", el));
    std::string want = "<value" + (c.value.empty() ? "" : " " + c.value) + " " + c.answer + "></value>";
    EXPECT_NE(r.find(want), std::string::npos) << el << "\n" << r;
  }
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_value", "")), "<resp error=\"68\">..."));
}

TEST_F(XtreeEngine, ReadBranchRequestChecks) {
  struct Case {
    const char* attrs;
    const char* golden;
  } cases[] = {
      {"", "<resp error=\"68\">Error: Missing command elements</resp>"},
      {"tag_id=\"SYS\"", "<resp error=\"68\">..."},
      {"tag_id=\"SYS.\"", "<resp error=\"69\">..."},
      {"tag_id=\"ABC.ALMS\"", "<resp error=\"69\">..."},
      // Errors of the walk land on the root, which the reply sets to 0: no branch element.
      {"tag_id=\"SYS.ALMS.tl\"", "<resp action=\"read_branch\" tag_id=\"SYS.ALMS.tl\" error=\"0\"></resp>"},
      // A branch that is not one of the twelve fails the request (not an empty success).
      {"tag_id=\"SYS.NOPE\"", "<resp error=\"69\">Error: Tag_ID not Defined</resp>"},
      {"tag_id=\"SYS.g_id\"", "<resp error=\"69\">Error: Tag_ID not Defined</resp>"},
      {"tag_id=\"SYS.ALMS\" error=\"5\"", "<resp action=\"read_branch\" tag_id=\"SYS.ALMS\" error=\"0\">..."},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_branch", c.attrs)), c.golden)) << c.attrs;
}

TEST_F(XtreeEngine, WriteValueRequestChecks) {
  const std::string user = "acct=\"77\" auth=\"4321\"";
  // No user: the whole request is refused.
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("write_value", "", "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"1\"/>")),
                     "<resp error=\"15\">..."));
  Db_putval(2, alms_host_comm_error);
  std::string r = Tree_reply(Tree_request("write_value", user,
                                          "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\"/>"
                                          "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"12345678901234567890\"/>"
                                          "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"1\"/>"));
  EXPECT_TRUE(Golden(r, "...<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" error=\"68\"></setpoint>"
                        "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"12345678901234567890\" error=\"11\"></setpoint>"
                        "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"1\" error=\"0\"></setpoint></resp>"));
  EXPECT_EQ(Db_getval(alms_host_comm_error), 1);
  // A setpoint naming SYS alone fails the whole request; the one before it stays written.
  r = Tree_reply(Tree_request("write_value", user,
                              "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"2\"/><setpoint tag_id=\"SYS\" set=\"1\"/>"));
  EXPECT_TRUE(Golden(r, "<resp error=\"68\">...")) << r;
  EXPECT_EQ(Db_getval(alms_host_comm_error), 2);
}

TEST_F(XtreeEngine, NothingIsCarriedIntoTheNextRequest) {
  Db_putval(2, acfg_enable, 1);
  // A paged list with a count, then one without: the second lists every member.
  std::string r = Tree_reply(Tree_request("read_branch", "tag_id=\"SYS.ALMS\" index=\"3\" count=\"2\""));
  EXPECT_EQ(Count_of(r, "<alarm "), 2) << r;
  r = Tree_reply(Tree_request("read_branch", "tag_id=\"SYS.ALMS\""));
  EXPECT_EQ(Count_of(r, "<alarm "), 11) << r;
  // The alarm a walk chose is not the next request's.
  Tree_reply(Tree_request("read_value", "", "<value tag_id=\"SYS.ALMS.ALM[11].a_a\"/>"));
  EXPECT_EQ(Xml_context.alarm_index, 11);
  Tree_reply(Tree_request("read_value", "", "<value tag_id=\"SYS.ALMS.tl\"/>"));
  EXPECT_EQ(Xml_context.alarm_index, 0);
}

TEST_F(XtreeEngine, SystemBuildsEveryBranchInOrder) {
  std::string r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_TRUE(Golden(r, "<resp action=\"read_system\" error=\"0\"><syst tag_id=\"SYS\"><state tag_id=\"SYS.STATE\">"
                        "...<site tag_id=\"SYS.ST\">...<controller tag_id=\"SYS.CNTR\">...<globals tag_id=\"SYS.GBLS\">"
                        "...<leak_detectors tag_id=\"SYS.LKS\">...<racks tag_id=\"SYS.RKS\">...<hvacs tag_id=\"SYS.AHS\">"
                        "...<lights tag_id=\"SYS.LTS\">...<energy tag_id=\"SYS.EG\">...<misc tag_id=\"SYS.MISC\">"
                        "...<alarms tag_id=\"SYS.ALMS\">...<history tag_id=\"SYS.HSTY\">...</syst></resp>"));
  EXPECT_EQ(Count_of(r, "global_id"), 0);   // only a logged-in front end sees it
}

TEST_F(XtreeEngine, PhraseListNamesTheOptionsOfOneList) {
  Load_phrases();
  struct Case {
    const char* attrs;
    const char* reply;
  } cases[] = {
      {"list_id=\"LIS_NO_YES\"", "<resp action=\"read_phrase_list\" list_id=\"LIS_NO_YES\" error=\"0\"><list total=\"2\">"
                                 "</list><value id=\"0\">No</value><value id=\"1\">Yes</value></resp>"},
      // Values counted from the list's first value.
      {"list_id=\"LIS_LIGHT_SCHEDULE_TYPE\"", "<resp action=\"read_phrase_list\" list_id=\"LIS_LIGHT_SCHEDULE_TYPE\" "
                                              "error=\"0\"><list total=\"2\"></list><value id=\"10\">Standard</value>"
                                              "<value id=\"11\">Relative</value></resp>"},
      // A list without options yet.
      {"list_id=\"LIS_L4348\"", "<resp action=\"read_phrase_list\" list_id=\"LIS_L4348\" error=\"0\"><list total=\"0\">"
                                "</list></resp>"},
      {"", "<resp error=\"2\">Error in XML Attributes</resp>"},
      {"list_id=\"4369\"", "<resp error=\"2\">Error in XML Attributes</resp>"},        // a number is no name
      {"list_id=\"LIS\"", "<resp error=\"2\">Error in XML Attributes</resp>"},
      {"list_id=\"lis_no_yes\"", "<resp error=\"2\">Error in XML Attributes</resp>"},  // names are exact
      {"list_id=\"LIS_NO_SUCH\"", "<resp error=\"2\">Error in XML Attributes</resp>"},
      {"list_id=\"VIF_yes_func\"", "<resp error=\"2\">Error in XML Attributes</resp>"},  // a code, not a list
  };
  for (const Case& c : cases) EXPECT_EQ(Tree_reply(Tree_request("read_phrase_list", c.attrs)), c.reply) << c.attrs;
  // Every option of a long list, in value order.
  const std::string r = Tree_reply(Tree_request("read_phrase_list", "list_id=\"LIS_WEEK\""));
  EXPECT_TRUE(Golden(r, "...<list total=\"5\"></list><value id=\"1\">First</value>...<value id=\"5\">Last</value></resp>"))
      << r;
}

TEST_F(XtreeEngine, WriterFailureEndsTheRequestWithSeven) {
  Db_putval(2, acfg_enable, 1);
  // Let the request path and the first elements through, then fail every allocation.
  bool saw7 = false;
  for (long n = 40; n < 400 && !saw7; n += 20) {
    Xml_fail_alloc_after(-1);
    std::string q = "<cmd compress=\"0\" action=\"read_branch\" tag_id=\"SYS.ALMS\" full=\"1\" detail=\"1\"/>";
    Xml_conn c;
    Xml_fail_alloc_after(n);
    Xml_handle_request(q.data(), q.size(), false, &c);
    Xml_fail_alloc_after(-1);
    if (c.out.find("error=\"7\"") != std::string::npos) saw7 = true;
    else EXPECT_NE(c.out.find("<alarms"), std::string::npos) << n << c.out;
  }
  EXPECT_TRUE(saw7);
}
}  // namespace
