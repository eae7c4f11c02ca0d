// The alarms branch: the paged list, the alarm member and its name and delay, through the four
// tree actions.
#include "alarms/ALARMS.h"
#include "xtree_golden.h"

namespace {
// Tests address alarms by position but prepare them by table row. With ten fixed alarms in front,
// row r is ALM[10 + r], so row 1 appears as ALM[11] throughout.
class XtreeAlarms : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    this_74_addr = 0;   // ten fixed alarms
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
    // 0xff marks a row as not in use. Clearing the whole table first makes totals and lists depend
    // only on the rows a test adds with row().
    for (int r = 1; r <= 490; ++r) Db_putval(0xff, acfg_enable, r);
  }
  // Configured row r (alarm position 10 + r) with alarm number n watching analog point 5.
  static void row(int r, int n, int level = 2, int enable = 2) {
    Db_putval(enable, acfg_enable, r);
    Db_putval(level, acfg_level, r);
    Db_putval(n, acfg_lookup, r);
    Db_putval(2, acfg_node_type, r);
    Db_putval(5, acfg_bpindex, r);
  }
  // Finds the first alarm number whose definition has the given kind and no status point, so the
  // tests need not fix a catalogue number. Numbers without a definition are skipped. It returns -1
  // when nothing fits, which callers must check before passing the result to row().
  static int alarm_of_kind(int kind) {
    for (int n = 1; n < 255; n++) {
      const Alarm_def_rec* d = Alarm_def_of(n);
      if (d && d->kind == kind && d->status_pnum == 0) return n;
    }
    return -1;
  }
};

// The total counts alarms in use and is not the last position: ten fixed plus rows 1 and 3 give
// 12, although the highest position is 13.
TEST_F(XtreeAlarms, ReadValueOfTheTotalAndOfAnAlarm) {
  row(1, 0);
  row(3, 0);
  std::string r = Tree_reply(Tree_request("read_value", "", "<value tag_id=\"SYS.ALMS.tl\"/>"
                                                             "<value tag_id=\"SYS.ALMS.ALM[13].a_a\"/>"
                                                             "<value tag_id=\"SYS.ALMS.ALM[12].a_a\"/>"));
  // Row 2 (position 12) is not in use: the value receives an alarm element with 65.
  EXPECT_TRUE(Golden(r, "<resp action=\"read_value\" error=\"0\"><value tag_id=\"SYS.ALMS.tl\" val=\"12\"></value>"
                        "<value tag_id=\"SYS.ALMS.ALM[13].a_a\" val=\"2\"></value>"
                        "<value tag_id=\"SYS.ALMS.ALM[12].a_a\"><alarm error=\"65\"></alarm></value></resp>"));
}

TEST_F(XtreeAlarms, ReadAndWriteAnswersByCode) {
  row(1, 0);
  // The error for a refused write depends on the branch. Directly under SYS.ALMS and under NM even
  // an unknown leaf answers 73, while under an alarm or its DLY an unknown leaf answers 69. A read
  // of an unknown leaf answers 69 in all of them.
  struct Case {
    const char* tag;
    // An entry ending at the opening quote of val only asks that some value is returned, whatever
    // it is.
    const char* read;    // attribute expected on the value element
    const char* write;   // error of a write of "1"
  } cases[] = {
      {"SYS.ALMS", "error=\"69\"", "error=\"73\""},
      {"SYS.ALMS.tl", "val=\"11\"", "error=\"73\""},
      {"SYS.ALMS.zz", "error=\"69\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].a_a_d", "val=\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].ref_tg", "val=\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].e_u", "val=\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].zz", "error=\"69\"", "error=\"69\""},
      {"SYS.ALMS.ALM[11].NM", "error=\"69\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].NM.n_d", "val=\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].NM.zz", "error=\"69\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].NM.n_d.x", "error=\"69\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].DLY.t_u_d", "val=\"", "error=\"73\""},
      {"SYS.ALMS.ALM[11].DLY.zz", "error=\"69\"", "error=\"69\""},
      {"SYS.ALMS.ALM[11].XX.tm", "error=\"69\"", "error=\"69\""},
      {"SYS.ALMS.XX[2].a_a", "error=\"69\"", "error=\"69\""},
  };
  for (const Case& c : cases) {
    std::string tag = c.tag;
    // The tag and the expected attribute are searched as one string, so the result must follow
    // directly after the tag_id of the element asked for.
    EXPECT_NE(Tree_read(tag).find("tag_id=\"" + tag + "\" " + c.read), std::string::npos) << tag << "\n" << Tree_read(tag);
    EXPECT_NE(Tree_write(tag, "1").find("set=\"1\" " + std::string(c.write)), std::string::npos)
        << tag << "\n" << Tree_write(tag, "1");
  }
}

TEST_F(XtreeAlarms, WritesReachTheCatalogue) {
  row(1, 0);
  EXPECT_NE(Tree_write("SYS.ALMS.ALM[11].DLY.tm", "30").find("error=\"0\"></setpoint>"), std::string::npos);
  // ALM[11] is row 1, so the delay written through the tree must appear in that row.
  EXPECT_EQ(Db_getval(acfg_time_count, 1), 30);
  // The same value again is written again (no unchanged test for the alarm settings); a text that
  // is no whole number is refused and nothing is written.
  EXPECT_NE(Tree_write("SYS.ALMS.ALM[11].DLY.tm", "30").find("error=\"0\""), std::string::npos);
  // Each text would pass a lenient number parser: 12abc by its leading digits, 0x10 as hexadecimal
  // 16, nan as a floating-point value. The whole text has to be a decimal integer.
  for (const char* text : {"12abc", "0x10", "nan"})
    EXPECT_NE(Tree_write("SYS.ALMS.ALM[11].DLY.tm", text).find("error=\"11\""), std::string::npos) << text;
  // Still 30, so neither 12 nor 16 slipped through.
  EXPECT_EQ(Db_getval(acfg_time_count, 1), 30);
  EXPECT_NE(Tree_write("SYS.ALMS.ALM[11].sb_d", "SMT").find("error=\"0\""), std::string::npos);
  // Days read back in a fixed width of seven, with a dash for each day not set, so the text read
  // differs from the text written.
  EXPECT_NE(Tree_read("SYS.ALMS.ALM[11].sb_d").find("val=\"SMT----\""), std::string::npos) << Tree_read("SYS.ALMS.ALM[11].sb_d");
}

TEST_F(XtreeAlarms, BranchOfOneAlarmWithAndWithoutDetail) {
  row(1, 0);
  // A delay other than zero, so that the detailed reply below has a recognisable value to show.
  Db_putval(4, acfg_time_count, 1);
  // Without options the branch lists the alarm's own leaves with empty contents, and the name and
  // delay only as empty elements to be asked for separately.
  std::string r = Tree_branch("SYS.ALMS.ALM[11]");
  EXPECT_TRUE(Golden(r, "<resp action=\"read_branch\" tag_id=\"SYS.ALMS.ALM[11]\" error=\"0\">"
                        "<alarm tag_id=\"SYS.ALMS.ALM[11]\"><ref_tag_id tag_id=\"SYS.ALMS.ALM[11].ref_tg\" rw=\"0\">"
                        "</ref_tag_id><alarm_action tag_id=\"SYS.ALMS.ALM[11].a_a\" rw=\"1\"></alarm_action>"
                        "<alarm_action_display tag_id=\"SYS.ALMS.ALM[11].a_a_d\" rw=\"0\"></alarm_action_display>"
                        "<alarm_action_list_id tag_id=\"SYS.ALMS.ALM[11].a_a_l_id\" rw=\"0\">LIS_...</alarm_action_list_id>"
                        "...<value tag_id=\"SYS.ALMS.ALM[11].val\" rw=\"1\"></value>..."
                        "<days tag_id=\"SYS.ALMS.ALM[11].sb_d\" rw=\"1\"></days>"
                        "<name tag_id=\"SYS.ALMS.ALM[11].NM\"></name><delay tag_id=\"SYS.ALMS.ALM[11].DLY\"></delay>"
                        "</alarm></resp>"));
  EXPECT_EQ(Count_of(r, "<cycles"), 0);   // a value alarm has no counting setpoint
  // The two options do different things: full opens the nested name and delay elements, and detail
  // fills the leaves with their values. The 4 stored above appears only with both.
  r = Tree_branch("SYS.ALMS.ALM[11]", "full=\"1\" detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<alarm_action tag_id=\"SYS.ALMS.ALM[11].a_a\" rw=\"1\">2</alarm_action>..."
                        "<delay tag_id=\"SYS.ALMS.ALM[11].DLY\"><time tag_id=\"SYS.ALMS.ALM[11].DLY.tm\" rw=\"1\">4</time>"
                        "..."));
  EXPECT_NE(r.find("<value tag_id=\"SYS.ALMS.ALM[11].val\" rw=\"1\">0.00</value>"), std::string::npos) << r;
}

// The kind of the alarm decides which setpoint element the branch offers: kind 1 has cycles and no
// value, kind 2 has neither. The value alarm of the previous test is the remaining case.
TEST_F(XtreeAlarms, SetpointGatesChooseCyclesOrValue) {
  int count_alarm = alarm_of_kind(1), status_alarm = alarm_of_kind(2);
  // Stops here if the catalogue has no such alarm, because -1 would otherwise be stored as an
  // alarm number.
  ASSERT_GT(count_alarm, 0);
  ASSERT_GT(status_alarm, 0);
  row(1, count_alarm);
  row(2, status_alarm);
  std::string r = Tree_branch("SYS.ALMS.ALM[11]");
  // The space after the name keeps longer element names that begin the same way out of the count.
  EXPECT_EQ(Count_of(r, "<cycles "), 1) << r;
  EXPECT_EQ(Count_of(r, "<value "), 0) << r;
  r = Tree_branch("SYS.ALMS.ALM[12]");
  EXPECT_EQ(Count_of(r, "<cycles "), 0) << r;
  EXPECT_EQ(Count_of(r, "<value "), 0) << r;
  // A fixed alarm has neither; a leaf read still asks the catalogue, which refuses.
  r = Tree_branch("SYS.ALMS.ALM[1]");
  EXPECT_EQ(Count_of(r, "<cycles ") + Count_of(r, "<value "), 0) << r;
  EXPECT_NE(Tree_read("SYS.ALMS.ALM[1].cyc").find("error=\"10\""), std::string::npos);
}

// index is a position to start from, and count is a number of alarms in use, not a span of
// positions. From 12 with count 2 the page is 12 and 15, passing over the unused 13 and 14. A
// start on an unused position moves on to the next one in use, a negative start means the
// beginning without using up the count, and a count of 0 is the same as none.
TEST_F(XtreeAlarms, ListPagesFromIndexAndCount) {
  for (int r : {1, 2, 5, 9}) row(r, 0);   // positions 11, 12, 15, 19
  struct Case {
    const char* attrs;
    std::vector<int> members;
  } cases[] = {
      {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 19}},
      {"count=\"0\"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 19}},
      {"index=\"12\" count=\"2\"", {12, 15}},
      {"index=\"13\"", {15, 19}},
      {"index=\"-4\" count=\"3\"", {1, 2, 3}},
      {"index=\"20\"", {}},
  };
  for (const Case& c : cases) {
    std::string r = Tree_branch("SYS.ALMS", c.attrs);
    // The total stays 14, ten fixed plus four rows, whichever page is asked for.
    EXPECT_TRUE(Golden(r, "...<alarms tag_id=\"SYS.ALMS\"><total tag_id=\"SYS.ALMS.tl\" rw=\"0\">14</total>...")) << c.attrs;
    std::string expect;
    for (int m : c.members)
      expect += "<alarm tag_id=\"SYS.ALMS.ALM[" + std::to_string(m) + "]\"></alarm>";
    EXPECT_NE(r.find("<list>" + expect + "</list>"), c.members.empty() ? 0 : std::string::npos) << c.attrs << "\n" << r;
    // Counting the elements as well catches members that should not be on the page. The space
    // after alarm leaves out the enclosing alarms element.
    EXPECT_EQ(Count_of(r, "<alarm "), int(c.members.size())) << c.attrs;
  }
}

// The index 011 is read as the number 11 and finds row 1, but the text is not normalised: the
// nested tags are built from it and keep 011 too. With full but no detail, the nested leaves are
// present and empty.
TEST_F(XtreeAlarms, LocatedElementKeepsTheRequestsOwnTagText) {
  row(1, 0);
  std::string r = Tree_branch("SYS.ALMS.ALM[011]", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<alarm tag_id=\"SYS.ALMS.ALM[011]\">...<name tag_id=\"SYS.ALMS.ALM[011].NM\">"
                        "<name_display tag_id=\"SYS.ALMS.ALM[011].NM.n_d\" rw=\"0\"></name_display></name>..."));
  // A leaf named in read_branch builds no element; the request succeeds with error 0 on the root.
  EXPECT_TRUE(Golden(Tree_branch("SYS.ALMS.ALM[11].a_a"),
                     "<resp action=\"read_branch\" tag_id=\"SYS.ALMS.ALM[11].a_a\" error=\"0\"></resp>"));
}

// The system overview must stay short however many alarms exist, so it gives the count, ten fixed
// plus one row, and no member elements.
TEST_F(XtreeAlarms, SystemShowsOnlyTheTotal) {
  row(1, 0);
  std::string r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_TRUE(Golden(r, "...<alarms tag_id=\"SYS.ALMS\"><total tag_id=\"SYS.ALMS.tl\" rw=\"0\">11</total></alarms>..."));
  EXPECT_EQ(Count_of(r, "<alarm "), 0);
}
}  // namespace
