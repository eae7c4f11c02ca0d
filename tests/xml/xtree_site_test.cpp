// The site branch of the system tree and its state and controller neighbours: the head with its
// name, clock, operating hours, holidays, daylight saving and generic schedules (with their
// schedules, defrosts and delays), alarm routing, networks and authorization, through the four
// tree actions.
#include <string>

#include "xtree_golden.h"

namespace {
// Drives the site, state and controller branches of the system tree with complete XML requests and
// checks the replies as text. Tests seed the database directly, send a request built by
// Tree_request through Tree_reply, then match the reply against a Golden pattern, where "..."
// stands for skipped text, or cut it down to one attribute with answer. Writes are often confirmed
// in the database as well. The tests depend on the two users that SetUp stores, and values must be
// seeded before the request that shows them.
class XtreeSite : public XmlDbTest {
 protected:
  // The base fixture must come first, since the rows below go into the database it prepares. The
  // numbers stored here are repeated in Super, in Refrig and in the secrets list of
  // AuthorizeMasksEveryCredential. Changing them only here would break the logins and leave the
  // masking checks searching for numbers that are no longer stored.
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
    Db_putval(5555, syst_auth_codes, 3);   // refrigeration settings: acct 12, auth 5555
    Db_putval(12, syst_acct_codes, 3, 1);
    Db_puts("Store 12", syst_store_name);
  }
  static constexpr const char* Super = "acct=\"77\" auth=\"4321\"";
  static constexpr const char* Refrig = "acct=\"12\" auth=\"5555\"";
  // An empty who sends the request without a user, which the tests use for anonymous access.
  static std::string read(const std::string& tag, const char* who = Super) {
    return Tree_reply(Tree_request("read_value", who, "<value tag_id=\"" + tag + "\"/>"));
  }
  // Tag and set are pasted into the XML as they are, so callers pass text that needs no escaping.
  static std::string write(const std::string& tag, const std::string& set, const char* who = Super) {
    return Tree_reply(Tree_request("write_value", who, "<setpoint tag_id=\"" + tag + "\" set=\"" + set + "\"/>"));
  }
  // Here the tag is an attribute of the request itself, not of a child element as in read and
  // write. The extra attributes, full and detail, get their separating space only when there are
  // some.
  static std::string branch(const std::string& tag, const std::string& attrs = "", const char* who = Super) {
    return Tree_reply(Tree_request("read_branch", "tag_id=\"" + tag + "\" " + who + (attrs.empty() ? "" : " " + attrs)));
  }
  // The value element's answer of a read: `val="..."` or `error="..."`.
  static std::string answer(const std::string& reply) {
    // Reads answer in a value element and writes in a setpoint element, so one helper serves both.
    // A reply with neither makes substr throw, which fails the test.
    size_t v = reply.find("<value ");
    if (v == std::string::npos) v = reply.find("<setpoint ");
    size_t e = reply.find('>', v);
    std::string el = reply.substr(v, e - v);
    // The leading space anchors the match at the start of an attribute name. A val is preferred
    // over an error, and with neither the whole element is returned, so that a mismatch shows what
    // came back.
    size_t a = el.find(" val=\"");
    if (a == std::string::npos) a = el.find(" error=\"");
    // Skips that space and keeps the rest of the tag: an element ending in ` val="3">` gives
    // `val="3"`. Exact comparisons therefore need the attribute to be the last one.
    return a == std::string::npos ? el : el.substr(a + 1);
  }
  // Sets all three settings together because the children a schedule shows depend on their
  // combination. A second call for the same g switches it to another shape, as
  // ScheduleEntriesAndDelays does.
  static void gsched(int g, int usage, int ctrl, int stagger) {
    Db_putval(usage, gsp_usage, g);
    Db_putval(ctrl, gsp_sched_ctrl, g);
    Db_putval(stagger, gsp_def_auto_stagger, g);
  }
};

TEST_F(XtreeSite, ReadSystemShowsTheSiteHeadAndAuthorizeOnlyToAUser) {
  // One schedule with no stored name is enough to show the list and the default name "Schedule 1".
  Db_putval(1, gsp_count);
  std::string r = Tree_reply(Tree_request("read_system", Super));
  EXPECT_TRUE(Golden(r, "...<site tag_id=\"SYS.ST\"><name tag_id=\"SYS.ST.NM\">"
                        "<name_display tag_id=\"SYS.ST.NM.n_d\" rw=\"1\">Store 12</name_display>"
                        "<id1 tag_id=\"SYS.ST.NM.i1\" rw=\"1\"></id1><id2 tag_id=\"SYS.ST.NM.i2\" rw=\"1\"></id2></name>"
                        "<clock tag_id=\"SYS.ST.CLK\"></clock><oper_hours tag_id=\"SYS.ST.OHS\"></oper_hours>"
                        "<holidays tag_id=\"SYS.ST.HLS\"></holidays><daylight_savings tag_id=\"SYS.ST.DL\"></daylight_savings>"
                        "<generic_schedules tag_id=\"SYS.ST.G_S\"><total tag_id=\"SYS.ST.G_S.tl\" rw=\"0\">1</total>"
                        "<list><generic_schedule tag_id=\"SYS.ST.G_S.GS[1]\"><name tag_id=\"SYS.ST.G_S.GS[1].NM\">"
                        "<name_display tag_id=\"SYS.ST.G_S.GS[1].NM.n_d\" rw=\"1\">Schedule 1</name_display></name>"
                        "</generic_schedule></list></generic_schedules><routing tag_id=\"SYS.ST.RTG\"></routing>"
                        "<networks tag_id=\"SYS.ST.NWS\"></networks><authorize tag_id=\"SYS.ST.AUT\"></authorize></site>..."));
  r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_EQ(r.find("authorize"), std::string::npos);
  // The closing site tag right after networks proves that nothing takes the place of authorize for
  // an anonymous request.
  EXPECT_NE(r.find("<networks tag_id=\"SYS.ST.NWS\"></networks></site>"), std::string::npos);
}

TEST_F(XtreeSite, ReadBranchOfTheSiteGivesItsChildrenWithTagIdOnly) {
  EXPECT_TRUE(Golden(branch("SYS.ST"),
                     "<resp action=\"read_branch\" tag_id=\"SYS.ST\" error=\"0\"><site tag_id=\"SYS.ST\">"
                     "<name tag_id=\"SYS.ST.NM\"></name><clock tag_id=\"SYS.ST.CLK\"></clock>"
                     "<oper_hours tag_id=\"SYS.ST.OHS\"></oper_hours><holidays tag_id=\"SYS.ST.HLS\"></holidays>"
                     "<daylight_savings tag_id=\"SYS.ST.DL\"></daylight_savings>"
                     "<generic_schedules tag_id=\"SYS.ST.G_S\"></generic_schedules><routing tag_id=\"SYS.ST.RTG\"></routing>"
                     "<networks tag_id=\"SYS.ST.NWS\"></networks><authorize tag_id=\"SYS.ST.AUT\"></authorize></site></resp>"));
  std::string r = branch("SYS.ST", "", "");
  // The trailing dot in the pattern leaves out the tag ids of the response and of the site itself,
  // so only children count: nine for a user, less authorize, makes 8.
  EXPECT_EQ(Count_of(r, " tag_id=\"SYS.ST."), 8) << r;
  EXPECT_EQ(r.find("SYS.ST.AUT"), std::string::npos);
  // Leaving the branch out of the listing is not the only barrier: naming a tag below it directly
  // is refused with error 15.
  EXPECT_NE(read("SYS.ST.AUT.A_C.u", "").find("error=\"15\""), std::string::npos);
}

TEST_F(XtreeSite, OperatingHoursHaveSevenDaysWithBareLeaves) {
  // With full but no detail the whole structure is built and the leaves stay empty; the day name
  // only appears through the read_value below.
  std::string r = branch("SYS.ST.OHS", "full=\"1\"");
  EXPECT_EQ(Count_of(r, "<day tag_id="), 7);
  EXPECT_TRUE(Golden(r, "...<day tag_id=\"SYS.ST.OHS.DY[7]\"><from tag_id=\"SYS.ST.OHS.DY[7].from_t\" rw=\"1\"></from>"
                        "<to tag_id=\"SYS.ST.OHS.DY[7].to_t\" rw=\"1\"></to><name tag_id=\"SYS.ST.OHS.DY[7].NM\">"
                        "<name_display tag_id=\"SYS.ST.OHS.DY[7].NM.n_d\" rw=\"0\"></name_display></name></day></list></oper_hours></resp>"));
  EXPECT_EQ(answer(read("SYS.ST.OHS.DY[2].NM.n_d")), "val=\"Tuesday\"");
}

TEST_F(XtreeSite, HolidaysListTheSlotsInUseAndTheirTotalIsWritable) {
  std::string r = branch("SYS.ST.HLS");
  // With a total of 0 the list element is missing altogether, unlike the generic schedules, which
  // keep an empty one.
  EXPECT_TRUE(Golden(r, "...<holidays tag_id=\"SYS.ST.HLS\"><total tag_id=\"SYS.ST.HLS.tl\" rw=\"1\">0</total></holidays></resp>"));
  // Writing the total is what creates the entries: after 3 is stored, the next branch lists
  // holidays 1 to 3.
  EXPECT_EQ(answer(write("SYS.ST.HLS.tl", "3")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.ST.HLS.tl")), "val=\"3\"");
  r = branch("SYS.ST.HLS");
  EXPECT_TRUE(Golden(r, "...<total tag_id=\"SYS.ST.HLS.tl\" rw=\"1\">3</total><list><holiday tag_id=\"SYS.ST.HLS.HL[1]\">"
                        "</holiday><holiday tag_id=\"SYS.ST.HLS.HL[2]\"></holiday><holiday tag_id=\"SYS.ST.HLS.HL[3]\">"
                        "</holiday></list></holidays></resp>"));
  Db_putval(4, syst_hol_start_month, 2);
  // Both attributes are needed here: full descends into the start date and detail fills in the
  // values. Month 4 then shows as 4 and as "Apr".
  r = branch("SYS.ST.HLS.HL[2]", "full=\"1\" detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<start tag_id=\"SYS.ST.HLS.HL[2].SRT\"><month tag_id=\"SYS.ST.HLS.HL[2].SRT.mth\" rw=\"1\">4</month>"
                        "<month_display tag_id=\"SYS.ST.HLS.HL[2].SRT.mth_d\" rw=\"0\">Apr</month_display>"
                        "<month_list_id tag_id=\"SYS.ST.HLS.HL[2].SRT.mth_l_id\" rw=\"0\">LIS_...</month_list_id>..."));
  r = branch("SYS.ST.HLS.HL[2]");
  EXPECT_TRUE(Golden(r, "...<holiday tag_id=\"SYS.ST.HLS.HL[2]\"><name tag_id=\"SYS.ST.HLS.HL[2].NM\"></name>"
                        "<start tag_id=\"SYS.ST.HLS.HL[2].SRT\"></start><end tag_id=\"SYS.ST.HLS.HL[2].ED\"></end></holiday></resp>"));
}

TEST_F(XtreeSite, ReadsAndWritesByCode) {
  // A null read skips the read check, leaving only the write answer tested. The table separates
  // error 10, an index outside its range such as day 8 of 7, from error 69, a tag that is unknown,
  // goes below a leaf, names a branch, or cannot be written.
  struct Case {
    const char* tag;
    const char* read;
    const char* write;   // answer of a write of "1"
  } cases[] = {
      {"SYS.ST.CLK.utc_o", "val=\"-500\"", "error=\"0\""},
      {"SYS.ST.OHS.DY[8].from_t", "error=\"10\"", "error=\"10\""},
      {"SYS.ST.OHS.DY[2].NM.n_d", "val=\"Tuesday\"", "error=\"69\""},
      {"SYS.ST.G_S.tl", "val=\"0\"", "error=\"69\""},
      {"SYS.ST.DL.atv", nullptr, "error=\"69\""},
      {"SYS.ST.DL.SPR.w_l_id", "val=\"LIS_...", "error=\"69\""},
      {"SYS.ST", "error=\"69\"", "error=\"69\""},
      {"SYS.ST.OHS.tl", "error=\"69\"", "error=\"69\""},
      {"SYS.ST.XX.tl", "error=\"69\"", "error=\"69\""},
      {"SYS.ST.NM.n_d.x", "error=\"69\"", "error=\"69\""},
  };
  // Must precede the loop, whose first case expects to read this offset.
  Db_putval(-500, syst_utc_time_zone_offset);
  for (const Case& c : cases) {
    // The read has to come before the write, because writing "1" replaces the offset that the
    // first case reads.
    if (c.read) {
      EXPECT_TRUE(Golden(answer(read(c.tag)), c.read)) << c.tag;
    }
    EXPECT_EQ(answer(write(c.tag, "1")), c.write) << c.tag;
  }
  EXPECT_EQ(answer(write("SYS.ST.CLK.utc_o", "-330")), "error=\"0\"");
  EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), -330);
  // Writing the value already stored is reported as error 71 rather than success.
  EXPECT_EQ(answer(write("SYS.ST.CLK.utc_o", "-330")), "error=\"71\"");
  // The stored value is still -330, so a supervisor would get 71 here. Error 15 shows that the
  // user's right is checked before the value is compared.
  EXPECT_EQ(answer(write("SYS.ST.CLK.utc_o", "-330", Refrig)), "error=\"15\"");
  // Asking for the branch of a leaf is not an error.
  EXPECT_NE(branch("SYS.ST.CLK.utc_o").find("error=\"0\""), std::string::npos);
}

TEST_F(XtreeSite, GenericScheduleChildrenFollowItsTypeAndControl) {
  Db_putval(4, gsp_count);
  gsched(1, 4, 0, 1);   // stagger type, automatic stagger on
  gsched(2, 4, 0, 0);   // stagger type, automatic stagger off
  gsched(3, 2, 1, 0);   // control 1
  gsched(4, 2, 0, 0);   // plain
  // The flags give the expected children. Type 4 brings stagger and defrosts, and its interval
  // only with automatic stagger on. Type 2 brings the input and both delays under control 1, and
  // schedules under control 0.
  struct Case {
    int g;
    bool stagger, interval, input, schedules, defrosts, delays;
  } cases[] = {
      {1, true, true, false, false, true, false},
      {2, true, false, false, false, true, false},
      {3, false, false, true, false, false, true},
      {4, false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    std::string gs = "SYS.ST.G_S.GS[" + std::to_string(c.g) + "]";
    std::string r = branch(gs, "detail=\"1\"");
    // Each pattern ends in a space so that it matches the whole element name and not a longer name
    // that begins the same way.
    EXPECT_EQ(r.find("<stagger ") != std::string::npos, c.stagger) << r;
    EXPECT_EQ(r.find("<interval ") != std::string::npos, c.interval) << r;
    EXPECT_EQ(r.find("<input_display ") != std::string::npos, c.input) << r;
    EXPECT_EQ(r.find("<schedules ") != std::string::npos, c.schedules) << r;
    EXPECT_EQ(r.find("<defrosts ") != std::string::npos, c.defrosts) << r;
    EXPECT_EQ(r.find("<pre_delay ") != std::string::npos, c.delays) << r;
    EXPECT_EQ(r.find("<post_delay ") != std::string::npos, c.delays) << r;
    // The walk tests each child's own gate.
    EXPECT_EQ(answer(read(gs + ".SCHS.tl")) == "error=\"69\"", !c.schedules && c.g != 3) << gs;
    EXPECT_EQ(answer(read(gs + ".DFS.tl")) == "error=\"69\"", !c.defrosts) << gs;
    EXPECT_EQ(answer(read(gs + ".PRED.tm")) == "error=\"69\"", !c.delays) << gs;
  }
  // A leaf that does not apply to this schedule answers 10 for both read and write, whereas the
  // closed child branches above answer 69.
  EXPECT_EQ(answer(read("SYS.ST.G_S.GS[4].sgr")), "error=\"10\"");
  EXPECT_EQ(answer(write("SYS.ST.G_S.GS[4].sgr", "1")), "error=\"10\"");
  // Schedule 2 has the stagger type with automatic stagger off, so it has no interval to read.
  EXPECT_EQ(answer(read("SYS.ST.G_S.GS[2].int")), "error=\"10\"");
  EXPECT_EQ(answer(read("SYS.ST.G_S.GS[1].int_u_d")), "val=\"min\"");
  std::string r = branch("SYS.ST.G_S", "");
  EXPECT_TRUE(Golden(r, "...<generic_schedule tag_id=\"SYS.ST.G_S.GS[1]\"><name tag_id=\"SYS.ST.G_S.GS[1].NM\"></name></generic_schedule>..."));
}

TEST_F(XtreeSite, NoGenericScheduleGivesAnEmptyList) {
  // The empty list element stays in place here, so a total of 0 looks different from that of the
  // holidays.
  EXPECT_TRUE(Golden(branch("SYS.ST.G_S"), "...<generic_schedules tag_id=\"SYS.ST.G_S\"><total tag_id=\"SYS.ST.G_S.tl\" rw=\"0\">0</total>"
                                            "<list></list></generic_schedules></resp>"));
}

// The defrost time's write right follows the schedule's own automatic-stagger setting on every
// request, whether or not a build with detail ran before.
TEST_F(XtreeSite, DefrostTimeWriteFollowsTheSchedulesOwnStagger) {
  Db_putval(2, gsp_count);
  // Schedule 1 staggers automatically and schedule 2 does not. Both get three defrosts, so that
  // DF[3] exists in each and only the stagger setting can explain different answers.
  gsched(1, 4, 0, 1);
  gsched(2, 5, 0, 0);
  Db_putval(3, gsp_sched_num, 1);
  Db_putval(3, gsp_sched_num, 2);
  // Error 73 is the answer for a tag that can be written in general but not in this schedule's
  // present state.
  EXPECT_EQ(answer(write("SYS.ST.G_S.GS[1].DFS.DF[3].tm", "400")), "error=\"73\"");
  EXPECT_EQ(answer(write("SYS.ST.G_S.GS[2].DFS.DF[3].tm", "400")), "error=\"0\"");
  // The defrost time is kept in the schedule's on-time, indexed by schedule and then by entry.
  EXPECT_EQ(Db_getval(gsp_sched_ontime, 2, 3), 400);
  // A detail build of the staggered schedule leaves nothing behind for the next request.
  branch("SYS.ST.G_S.GS[1]", "full=\"1\" detail=\"1\"");
  EXPECT_EQ(answer(write("SYS.ST.G_S.GS[2].DFS.DF[3].tm", "500")), "error=\"0\"");
  // Without detail the time is empty but already carries rw="0", so the write right is worked out
  // even when no value is.
  std::string r = branch("SYS.ST.G_S.GS[1].DFS", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<defrost tag_id=\"SYS.ST.G_S.GS[1].DFS.DF[3]\"><time tag_id=\"SYS.ST.G_S.GS[1].DFS.DF[3].tm\" rw=\"0\"></time></defrost>..."));
  // The unstaggered schedule shows rw="1" and 500, the value of the second write, which proves
  // that it was stored.
  r = branch("SYS.ST.G_S.GS[2].DFS", "full=\"1\" detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<total tag_id=\"SYS.ST.G_S.GS[2].DFS.tl\" rw=\"0\">3</total><days tag_id=\"SYS.ST.G_S.GS[2].DFS.sb_d\" rw=\"1\">"
                        "...<defrost tag_id=\"SYS.ST.G_S.GS[2].DFS.DF[3]\"><time tag_id=\"SYS.ST.G_S.GS[2].DFS.DF[3].tm\" rw=\"1\" min=\"...\">500</time>..."));
  // The number of defrosts is shown with rw="0", and a write to it is refused with 73 as well.
  EXPECT_EQ(answer(write("SYS.ST.G_S.GS[2].DFS.tl", "2")), "error=\"73\"");
}

TEST_F(XtreeSite, ScheduleEntriesAndDelays) {
  Db_putval(1, gsp_count);
  // Control 1 comes first because the delays can only be read under it; the same schedule is
  // switched to control 0 further down to reach its entries.
  gsched(1, 2, 1, 0);
  Db_putval(2, gsp_sched_num, 1);
  // The days are a bit mask with Sunday in bit 0 and Saturday in bit 6. 0x3e sets bits 1 to 5,
  // shown below as -MTWRF-.
  Db_putval(0x3e, gsp_sched_days, 1, 2);
  Db_putval(15, gsp_digi_pre_delay, 1);
  EXPECT_EQ(answer(read("SYS.ST.G_S.GS[1].PRED.tm")), "val=\"15\"");
  EXPECT_EQ(answer(read("SYS.ST.G_S.GS[1].PRED.t_u_d")), "val=\"min\"");
  // Changes control from 1 to 0, which opens the schedules and closes the delays.
  gsched(1, 2, 0, 0);
  std::string r = branch("SYS.ST.G_S.GS[1].SCHS", "detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<schedules tag_id=\"SYS.ST.G_S.GS[1].SCHS\"><total tag_id=\"SYS.ST.G_S.GS[1].SCHS.tl\" rw=\"0\">2</total>"
                        "<list><schedule tag_id=\"SYS.ST.G_S.GS[1].SCHS.SCH[1]\"></schedule><schedule tag_id=\"SYS.ST.G_S.GS[1].SCHS.SCH[2]\"></schedule></list>..."));
  r = branch("SYS.ST.G_S.GS[1].SCHS.SCH[2]", "detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<start_time tag_id=\"SYS.ST.G_S.GS[1].SCHS.SCH[2].srt_t\" rw=\"1\" min=\"-2400\" max=\"2400\">0</start_time>"
                        "...<days tag_id=\"SYS.ST.G_S.GS[1].SCHS.SCH[2].sb_d\" rw=\"1\">-MTWRF-</days>..."));
  EXPECT_EQ(answer(write("SYS.ST.G_S.GS[1].SCHS.SCH[2].sb_d", "SA")), "error=\"0\"");
  // S is Sunday, bit 0, and A is Saturday, bit 6: 0x01 + 0x40 = 0x41. The write replaces the
  // earlier weekdays instead of adding to them.
  EXPECT_EQ(Db_getval(gsp_sched_days, 1, 2), 0x41);
  // The same tag answered 15 while control was 1.
  EXPECT_EQ(answer(read("SYS.ST.G_S.GS[1].PRED.tm")), "error=\"69\"");
}

TEST_F(XtreeSite, RoutingHasSevenItemsOfEightActionSets) {
  EXPECT_TRUE(Golden(branch("SYS.ST.RTG"), "...<routing tag_id=\"SYS.ST.RTG\"><list><item tag_id=\"SYS.ST.RTG.ITM[1]\"></item>...</list></routing></resp>"));
  std::string r = branch("SYS.ST.RTG", "full=\"1\"");
  EXPECT_EQ(Count_of(r, "<item "), 7);
  // Seven items with eight action sets each give 56. The list ids counted below show their level
  // the same way: 7 for one per item, 56 for one per action set.
  EXPECT_EQ(Count_of(r, "<action_set "), 56);
  EXPECT_EQ(Count_of(r, ">LIS_NO_YES</send_clear_list_id>"), 7);
  EXPECT_EQ(Count_of(r, ">LIS_ALARM_ACTION_STOP</stop_list_id>"), 7);
  EXPECT_EQ(Count_of(r, ">LIS_DASH_X_D_N</action_list_id>"), 56);
  EXPECT_EQ(Count_of(r, ">LIS_S_M</time_units_list_id>"), 7);
  EXPECT_NE(r.find("tag_id=\"SYS.ST.RTG.ITM[3].AS[2].action\""), std::string::npos);
  // The test alarm can be written but not read back: the write reaches the database, while a read
  // of the tag answers 69.
  EXPECT_EQ(answer(write("SYS.ST.RTG.s_test_alm", "1")), "error=\"0\"");
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 1);
  EXPECT_EQ(answer(read("SYS.ST.RTG.s_test_alm")), "error=\"69\"");
  // A value that belongs to one item needs its index and answers 10 without it. The list id on the
  // next line is the same for all items, so it is answered even without an index.
  EXPECT_EQ(answer(read("SYS.ST.RTG.ITM.s_c")), "error=\"10\"");
  EXPECT_EQ(answer(read("SYS.ST.RTG.ITM.s_c_l_id")), "val=\"LIS_NO_YES\"");
  // An item has eight action sets, so 9 is out of range.
  EXPECT_EQ(answer(read("SYS.ST.RTG.ITM[2].AS[9].a_d")), "error=\"10\"");
  EXPECT_EQ(answer(write("SYS.ST.RTG.ITM[1].DLY.tm", "5")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.ST.RTG.ITM[1].DLY.tm")), "val=\"5\"");
  EXPECT_EQ(answer(write("SYS.ST.RTG.ITM[1].DLY.t_u_d", "5")), "error=\"69\"");
}

TEST_F(XtreeSite, NetworksShowDialOrNetworkSettings) {
  std::string r = branch("SYS.ST.NWS", "full=\"1\"");
  EXPECT_EQ(Count_of(r, "<network "), 7);
  // Three schedules in each of the seven networks.
  EXPECT_EQ(Count_of(r, "<schedule "), 21);
  // Cuts the element of network n out of the full reply, so that a search cannot find a match in a
  // neighbour. The lambda refers to r itself, so it must be called before r is assigned the next
  // reply; two and five are copies and stay valid.
  auto net = [&](int n) {
    std::string tag = "SYS.ST.NWS.NW[" + std::to_string(n) + "]";
    size_t a = r.find("<network tag_id=\"" + tag + "\"");
    return r.substr(a, r.find("</network>", a) - a);
  };
  std::string two = net(2), five = net(5);
  // Network 2 is shown with dial settings and network 5 with network settings; neither may show
  // those of the other.
  for (const char* el : {"<init ", "<baud ", "<baud_display ", "<baud_list_id "}) {
    EXPECT_NE(two.find(el), std::string::npos) << el;
    EXPECT_EQ(five.find(el), std::string::npos) << el;
  }
  for (const char* el : {"<network_type ", "<port "}) {
    EXPECT_EQ(two.find(el), std::string::npos) << el;
    EXPECT_NE(five.find(el), std::string::npos) << el;
  }
  // A schedule of type 0 shows its type only; with a type, its times and setback sets (writable).
  EXPECT_EQ(two.find("<start_time"), std::string::npos);
  // Only schedule 1 of network 4 gets a type. Schedule 2 keeps type 0, so one reply shows both
  // forms side by side.
  Db_putval(1, comm_phone_sched_type, 4, 1);
  r = branch("SYS.ST.NWS.NW[4]", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<schedule tag_id=\"SYS.ST.NWS.NW[4].SCH[1]\"><type tag_id=\"SYS.ST.NWS.NW[4].SCH[1].type\" rw=\"1\"></type>"
                        "...<setback_days tag_id=\"SYS.ST.NWS.NW[4].SCH[1].sb_d\" rw=\"1\"></setback_days>"
                        "<setback_holidays tag_id=\"SYS.ST.NWS.NW[4].SCH[1].sb_h\" rw=\"1\"></setback_holidays></schedule>"
                        "<schedule tag_id=\"SYS.ST.NWS.NW[4].SCH[2]\"><type ...</type><type_display ...</type_display>"
                        "<type_list_id ...</type_list_id></schedule>..."));
  EXPECT_EQ(answer(write("SYS.ST.NWS.NW[4].SCH[1].sb_d", "MW")), "error=\"0\"");
  // M is bit 1 and W is bit 3: 0x02 + 0x08 = 0x0a, the same day mask as in the generic schedules.
  EXPECT_EQ(Db_getval(comm_phone_sched_days, 4, 1), 0x0a);
  Db_putval(3001, comm_net_port, 2);
  EXPECT_EQ(answer(read("SYS.ST.NWS.NW[2].port")), "val=\"3001\"");   // read whatever the network
  // A schedule whose type cannot be read answers the read's own code.
  EXPECT_EQ(answer(read("SYS.ST.NWS.NW[4].SCH[4].type")), "error=\"10\"");
  EXPECT_EQ(answer(read("SYS.ST.NWS.tl")), "error=\"10\"");
  // The system reply keeps networks as an empty element even after their settings have been
  // changed.
  EXPECT_EQ(Tree_reply(Tree_request("read_system", "")).find("<networks tag_id=\"SYS.ST.NWS\"></networks>") != std::string::npos, true);
}

// Credentials: the access code, the authorization numbers, passwords and account codes never leave
// in the clear, whatever the level; user names only to a supervisor.
TEST_F(XtreeSite, AuthorizeMasksEveryCredential) {
  // Opens the access code for viewing. Without it the password has no element to mask, as the end
  // of this test shows.
  Db_putval(1, syst_auth_view_enable);
  Db_putval(2468, syst_auth_view_password);
  Db_puts("alice", syst_auth_cs_name, 2);
  Db_puts("secretpw", syst_auth_cs_pass, 2);
  Db_putval(98765, syst_auth_codes, 2);
  Db_putval(93, syst_acct_codes, 2, 5);
  // Runs with both users because the masking must not depend on the level.
  for (const char* who : {Super, Refrig}) {
    std::string r = branch("SYS.ST.AUT", "full=\"1\" detail=\"1\"", who);
    // Two-digit numbers are searched for between > and <, as the content of an element, since on
    // their own they could also turn up inside tag ids or other text.
    for (const char* secret : {"2468", "4321", "5555", "98765", ">93<", "secretpw", ">77<", ">12<"})
      EXPECT_EQ(r.find(secret), std::string::npos) << secret << " " << who;
    EXPECT_NE(r.find("<password tag_id=\"SYS.ST.AUT.A_C.pass\" rw=\"1\">*****</password>"), std::string::npos);
    EXPECT_NE(r.find("<acct tag_id=\"SYS.ST.AUT.CD[2].ACT[5].acct\" rw=\"1\">*****</acct>"), std::string::npos);
    EXPECT_EQ(Count_of(r, "<code "), 7);
    // Each code has 66 account places. Those never stored are masked too, so a reply does not
    // reveal which are in use.
    EXPECT_EQ(Count_of(r, " rw=\"1\">*****</acct>"), 7 * 66);
    EXPECT_EQ(answer(read("SYS.ST.AUT.CD[2].auth", who)), "val=\"*****\"");
    EXPECT_EQ(answer(read("SYS.ST.AUT.CD[2].pass", who)), "val=\"*****\"");
    EXPECT_EQ(answer(read("SYS.ST.AUT.A_C.pass", who)), "val=\"*****\"");
    EXPECT_EQ(answer(read("SYS.ST.AUT.CD[2].ACT[5].acct", who)), "val=\"*****\"");
  }
  // The user name is the one field that differs by level: the supervisor reads it, the other user
  // gets the mask.
  EXPECT_EQ(answer(read("SYS.ST.AUT.CD[2].user", Super)), "val=\"alice\"");
  EXPECT_EQ(answer(read("SYS.ST.AUT.CD[2].user", Refrig)), "val=\"*****\"");
  // There are seven codes of 66 accounts each, so 8 and 67 are the first indexes out of range.
  EXPECT_EQ(answer(read("SYS.ST.AUT.CD[8].auth")), "error=\"10\"");
  EXPECT_EQ(answer(read("SYS.ST.AUT.CD[2].ACT[67].acct")), "error=\"10\"");
  EXPECT_EQ(answer(write("SYS.ST.AUT.A_C.u_dis", "1")), "error=\"69\"");
  EXPECT_EQ(answer(write("SYS.ST.AUT.CD[2].ACT[5].acct", "44")), "error=\"0\"");
  // The mask applies to replies only; the database holds the number as written.
  EXPECT_EQ(Db_getval(syst_acct_codes, 2, 5), 44);
  EXPECT_EQ(answer(write("SYS.ST.AUT.CD[2].auth", "24680", Refrig)), "error=\"15\"");
  // With viewing off, a read of the password answers 10 instead of the mask, and the element
  // disappears from the branch.
  Db_putval(0, syst_auth_view_enable);
  EXPECT_EQ(answer(read("SYS.ST.AUT.A_C.pass")), "error=\"10\"");
  std::string r = branch("SYS.ST.AUT", "full=\"1\"");
  EXPECT_EQ(r.find("<password"), std::string::npos);
  EXPECT_TRUE(Golden(branch("SYS.ST.AUT"), "...<authorize tag_id=\"SYS.ST.AUT\"><access_code tag_id=\"SYS.ST.AUT.A_C\"></access_code>"
                                           "<list><code tag_id=\"SYS.ST.AUT.CD[1]\"></code>...</list></authorize></resp>"));
}

TEST_F(XtreeSite, StateIsAlwaysValuedAndReadingItStoresNothing) {
  // Sets bits 0, 9 and 10, that is 0x0601, so the reply contains both set and clear states.
  Db_putval(0x0401 | (1 << 9), syst_flags);
  Db_putval(2, syst_num_of_vqc74s);
  std::string sys = Tree_reply(Tree_request("read_system", ""));
  EXPECT_NE(sys.find("<battery_low tag_id=\"SYS.STATE.b_l\" rw=\"0\">1</battery_low>"), std::string::npos);
  EXPECT_NE(sys.find("<berg_pin_missing tag_id=\"SYS.STATE.b_p_m\" rw=\"0\">0</berg_pin_missing>"), std::string::npos);
  EXPECT_NE(sys.find("<host_network_fail tag_id=\"SYS.STATE.h_n_f\" rw=\"0\">1</host_network_fail>"), std::string::npos);
  EXPECT_EQ(answer(read("SYS.STATE.b_l")), "val=\"1\"");
  // The flags must come out exactly as they were seeded, after both a system read and a single
  // read.
  EXPECT_EQ(Db_getval(syst_flags), 0x0401 | (1 << 9));   // nothing refreshed into the database
  EXPECT_EQ(answer(read("SYS.STATE.xyz")), "error=\"69\"");
  EXPECT_EQ(answer(read("SYS.STATE.status.x")), "error=\"69\"");
  EXPECT_EQ(answer(write("SYS.STATE.status", "1")), "error=\"69\"");
  std::string b = branch("SYS.STATE");
  // Neither full nor detail was asked for, yet all 16 leaves carry a value. The pattern relies on
  // them all being read-only.
  EXPECT_EQ(Count_of(b, " rw=\"0\">"), 16);
  // The branch of a leaf succeeds with an empty body.
  EXPECT_NE(branch("SYS.STATE.status").find("error=\"0\"></resp>"), std::string::npos);
}

// Each listed controller of read_units is named by the name stored for its address (the element
// one past the address).
TEST_F(XtreeSite, UnitsAreNamedByTheNameStoredForTheirAddress) {
  Db_putval(2, syst_num_of_vqc74s);
  // Address 1 takes its name from element 2.
  Db_putval(1, syst_address_of_vqc74, 1);
  // 0x85 is the online bit 0x80 plus address 5, so the name comes from element 6. If the bit were
  // left in the address, "Back" would not be found.
  Db_putval(0x85, syst_address_of_vqc74, 2);   // address 5, online
  ASSERT_EQ(Db_puts("Front", syst_vqc74_names, 2), AOK);
  ASSERT_EQ(Db_puts("Back", syst_vqc74_names, 6), AOK);
  const std::string r = Tree_reply(Tree_request("read_units", ""));
  EXPECT_EQ(Count_of(r, "<name>Front</name>"), 2) << r;   // unit and unit_internet
  EXPECT_EQ(Count_of(r, "<name>Back</name>"), 2) << r;
}

TEST_F(XtreeSite, ControllerNameSoftwareHardwareAndAddresses) {
  Db_puts("Main", syst_vqc74_name);
  std::string sys = Tree_reply(Tree_request("read_system", ""));
  EXPECT_TRUE(Golden(sys, "...<controller tag_id=\"SYS.CNTR\"><name tag_id=\"SYS.CNTR.NM\"><name_display tag_id=\"SYS.CNTR.NM.n_d\" rw=\"1\">"
                          "Main</name_display></name><software tag_id=\"SYS.CNTR.SFTW\"></software><hardware tag_id=\"SYS.CNTR.HRDW\">"
                          "</hardware><address tag_id=\"SYS.CNTR.ADDR\"></address></controller>..."));
  std::string r = branch("SYS.CNTR", "full=\"1\"");
  // This total shows its value and limits even though detail was not asked for. Its maximum of 1
  // means there is at most one external address entry.
  EXPECT_NE(r.find("<total tag_id=\"SYS.CNTR.ADDR.E_I_A.tl\" rw=\"1\" min=\"0\" max=\"1\">0</total>"), std::string::npos) << r;
  EXPECT_NE(r.find("<use_list_id tag_id=\"SYS.CNTR.ADDR.NTP.u_l_id\" rw=\"0\"></use_list_id>"), std::string::npos);
  EXPECT_EQ(r.find("ntp_address_1"), std::string::npos);
  // As with the holidays, writing the total makes the entry appear in the next branch.
  EXPECT_EQ(answer(write("SYS.CNTR.ADDR.E_I_A.tl", "1")), "error=\"0\"");
  r = branch("SYS.CNTR.ADDR.E_I_A");
  EXPECT_NE(r.find("<external_ip_addr tag_id=\"SYS.CNTR.ADDR.E_I_A.EIA[1]\">"), std::string::npos) << r;
  for (const char* tag : {"SYS.CNTR.SFTW.vs", "SYS.CNTR.ADDR.u_a", "SYS.CNTR.ADDR.port"})
    EXPECT_EQ(answer(write(tag, "1")), "error=\"69\"") << tag;
  EXPECT_EQ(answer(read("SYS.CNTR.ADDR.ftp_d_p")), "error=\"69\"");
  EXPECT_EQ(answer(write("SYS.CNTR.NM.n_d", "Backup")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.CNTR.NM.n_d")), "val=\"Backup\"");
  EXPECT_NE(branch("SYS.CNTR.ADDR.NTP.u").find("error=\"0\""), std::string::npos);
}
}  // namespace

namespace {
// The XML writer running out of memory anywhere in a branch ends the request with error 7.
TEST_F(XtreeSite, WriterFailureAnywhereEndsTheRequestWithError7) {
  // A second schedule of type 4 adds its stagger settings and defrosts to the branch, so the
  // failures can also strike there.
  Db_putval(2, gsp_count);
  Db_putval(4, gsp_usage, 2);
  int failed = 0;
  // Tries 81 allocation limits, from 5 to 2965. The step of 37 spreads the failure over the whole
  // build without running every count.
  for (long n = 5; n < 3000; n += 37) {
    Xml_fail_alloc_after(n);
    std::string r = branch("SYS.ST", "full=\"1\" detail=\"1\"");
    // Switches the failure off at once, so that the checks and the next round start with a working
    // writer.
    Xml_fail_alloc_after(-1);
    // A missing site element marks a request that failed. Larger limits may let it finish, and
    // such rounds are not counted.
    if (r.find("<site ") == std::string::npos) {
      failed++;
      // An empty reply is accepted too.
      EXPECT_TRUE(r.empty() || r.find("error=\"7\"") != std::string::npos) << n << " " << r.substr(0, 200);
    }
  }
  // Guards against a loop in which no limit was ever reached, which would check nothing.
  EXPECT_GT(failed, 0);
  // A complete reply after all those failures shows that they leave no lasting damage in the
  // writer.
  EXPECT_NE(branch("SYS.ST", "full=\"1\" detail=\"1\"").find("</site>"), std::string::npos);
}
}  // namespace
