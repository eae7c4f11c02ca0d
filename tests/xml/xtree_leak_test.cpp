// The leak detector branch of the system tree: detectors by kind, their relays, error detection
// and zones, through the four tree actions.
#include <string>

#include "xtree_front_end.h"

namespace {
// Sends tree requests for leak detectors and compares the replies with expected text, checking
// database cells where a write must land. The set-up gives every test three detectors with the
// same name but does not choose their type, so each test calls kind() before it looks at them. The
// type decides which child elements exist, both in a branch build and when a single tag is read or
// written. Several tests change a setting and ask again, so the order of their steps matters.
class XtreeLeak : public XtreeFrontEndTest {
 protected:
  void SetUp() override {
    XtreeFrontEndTest::SetUp();
    // The count bounds the lists in a build, not the slots a single tag can reach: LK[40] is still
    // readable with a count of three.
    Db_putval(3, glob_leak_number_of_detectors);
    for (int d = 1; d <= 3; d++) Db_puts("Machine room", glob_leak_name, d);
  }
  // Every detector slot of the site gets type k.
  static void kind(int k) {
    // Goes past the three counted detectors because slot 40 is read too. It overwrites every slot,
    // so a later call also undoes a type written by a test.
    for (int d = 1; d <= 50; d++) Db_putval(k, glob_leak_type, d);
  }
};

TEST_F(XtreeLeak, ReadSystemShowsEachDetectorWithItsNameOnly) {
  kind(2);
  std::string r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_TRUE(Golden(r, "...<leak_detectors tag_id=\"SYS.LKS\"><total tag_id=\"SYS.LKS.tl\" rw=\"0\">3</total><list>"
                        "<leak_detector tag_id=\"SYS.LKS.LK[1]\"><name tag_id=\"SYS.LKS.LK[1].NM\">"
                        "<name_display tag_id=\"SYS.LKS.LK[1].NM.n_d\" rw=\"1\">Machine room</name_display></name></leak_detector>"
                        "<leak_detector tag_id=\"SYS.LKS.LK[2]\">...<leak_detector tag_id=\"SYS.LKS.LK[3]\">...</leak_detector></list></leak_detectors>..."));
  // A branch request without attributes on the list gives bare detector elements. Even the name,
  // which read_system fills in, is left out.
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_branch", "tag_id=\"SYS.LKS\"")),
                     "...<list><leak_detector tag_id=\"SYS.LKS.LK[1]\"></leak_detector><leak_detector tag_id=\"SYS.LKS.LK[2]\">"
                     "</leak_detector><leak_detector tag_id=\"SYS.LKS.LK[3]\"></leak_detector></list></leak_detectors></resp>"));
}

TEST_F(XtreeLeak, DetectorWithoutDetailHasItsTypeWithLimitsAndBareLeaves) {
  kind(2);
  std::string r = branch("SYS.LKS.LK[2]");
  // Only the name, the type and the list id carry text without detail; the value and the
  // refrigerant leaf are empty, and so are the sub-elements. Nothing may follow the shunt trip
  // relays for this kind.
  EXPECT_TRUE(Golden(r, "...<leak_detector tag_id=\"SYS.LKS.LK[2]\"><name tag_id=\"SYS.LKS.LK[2].NM\"><name_display tag_id=\"SYS.LKS.LK[2].NM.n_d\" rw=\"1\">"
                        "Machine room</name_display></name><type tag_id=\"SYS.LKS.LK[2].type\" rw=\"1\" min=\"0\" max=\"3\">2</type>"
                        "<type_display tag_id=\"SYS.LKS.LK[2].type_d\" rw=\"0\"></type_display>"
                        "<type_list_id tag_id=\"SYS.LKS.LK[2].type_l_id\" rw=\"0\">LIS_...</type_list_id>"
                        "<value tag_id=\"SYS.LKS.LK[2].val\" rw=\"0\"></value>...<refrig_type tag_id=\"SYS.LKS.LK[2].r_t\" rw=\"1\"></refrig_type>"
                        "...<full_scale tag_id=\"SYS.LKS.LK[2].F_S\"></full_scale><alarm_relay tag_id=\"SYS.LKS.LK[2].ALM_R\"></alarm_relay>"
                        "<shunt_trip_relays tag_id=\"SYS.LKS.LK[2].S_T_R\"></shunt_trip_relays></leak_detector></resp>"));
}

TEST_F(XtreeLeak, ChildrenFollowTheKind) {
  struct Case {
    int kind;
    bool full_scale, relays, zones;
  } cases[] = {{1, true, false, true}, {2, true, true, false}, {3, false, true, false}};
  // The relays column covers the alarm relay and the shunt trip relays, and the zones column
  // covers error detection as well. Kind 3, for example, must show both relay elements but no full
  // scale, error detection or zones.
  for (const Case& c : cases) {
    kind(c.kind);
    std::string r = branch("SYS.LKS.LK[1]", "full=\"1\"");
    EXPECT_EQ(r.find("<full_scale ") != std::string::npos, c.full_scale) << c.kind;
    EXPECT_EQ(r.find("<alarm_relay ") != std::string::npos, c.relays) << c.kind;
    EXPECT_EQ(r.find("<shunt_trip_relays ") != std::string::npos, c.relays) << c.kind;
    EXPECT_EQ(r.find("<error_detection ") != std::string::npos, c.zones) << c.kind;
    // No zone count is set up, so a kind with zones lists all 16 of them.
    EXPECT_EQ(Count_of(r, "<zone tag_id="), c.zones ? 16 : 0) << c.kind;
    // A walk into an element the kind does not have answers 69.
    EXPECT_EQ(answer(read("SYS.LKS.LK[1].F_S.set")) == "error=\"69\"", !c.full_scale) << c.kind;
    // Comparing two truth values tests both directions: kind 1 must answer 69 here, while kinds 2
    // and 3 must answer something else. The value they give is not checked.
    EXPECT_EQ(answer(read("SYS.LKS.LK[1].ALM_R.u")) == "error=\"69\"", !c.relays) << c.kind;
    EXPECT_EQ(answer(read("SYS.LKS.LK[1].ZNS.ZN[3].e_u_d")) == "error=\"69\"", !c.zones) << c.kind;
  }
}

TEST_F(XtreeLeak, RelaysShowTheirSettingsOnlyWhenUsed) {
  kind(2);
  std::string r = branch("SYS.LKS.LK[1].ALM_R", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<alarm_relay tag_id=\"SYS.LKS.LK[1].ALM_R\"><use tag_id=\"SYS.LKS.LK[1].ALM_R.u\" rw=\"1\"></use>"
                        "<use_display tag_id=\"SYS.LKS.LK[1].ALM_R.u_dis\" rw=\"0\"></use_display>"
                        "<use_list_id tag_id=\"SYS.LKS.LK[1].ALM_R.u_l_id\" rw=\"0\">LIS_NO_YES</use_list_id></alarm_relay></resp>"));
  // Shunt trip relays have no use flag; their count plays that part, and at 0 only the total is
  // built.
  r = branch("SYS.LKS.LK[1].S_T_R", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<shunt_trip_relays tag_id=\"SYS.LKS.LK[1].S_T_R\"><total tag_id=\"SYS.LKS.LK[1].S_T_R.tl\" rw=\"0\" min=\"0\" max=\"2\">0</total>"
                        "</shunt_trip_relays></resp>"));
  // One flag and one count bring in the settings of both relay elements, so a single full build
  // can be searched for all eight tags.
  Db_putval(1, glob_leak_alarm_relay_enable, 1);
  Db_putval(2, glob_leak_num_of_shunt_relay, 1);
  Db_putval(15, glob_leak_alarm_predelay, 1);
  r = branch("SYS.LKS.LK[1]", "full=\"1\"");
  // The closing quote in the search makes the whole tag end there, so a deeper tag such as
  // ALM_R.PRED.tm cannot stand in for ALM_R.PRED.
  for (const char* tag : {"ALM_R.CI", "ALM_R.CO", "ALM_R.PRED", "ALM_R.POSD", "S_T_R.CI", "S_T_R.CO", "S_T_R.PRED", "S_T_R.POSD"})
    EXPECT_NE(r.find(std::string("tag_id=\"SYS.LKS.LK[1].") + tag + "\""), std::string::npos) << tag;
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].ALM_R.PRED.tm")), "val=\"15\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].ALM_R.PRED.set")), "error=\"69\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].S_T_R.tl")), "val=\"2\"");
  // The total shows limits 0 to 2 but is read-only, so even the in-range value 1 is refused.
  EXPECT_EQ(answer(write("SYS.LKS.LK[1].S_T_R.tl", "1")), "error=\"69\"");
}

TEST_F(XtreeLeak, ReadsAndWrites) {
  kind(1);
  EXPECT_EQ(answer(read("SYS.LKS.tl")), "val=\"3\"");
  // An existing element without the named leaf answers 69, while an index out of range or left out
  // answers 10.
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].ZNS.tl")), "error=\"69\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[60].type")), "error=\"10\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK.type")), "error=\"10\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[40].type")), "val=\"1\"");   // beyond the count but a slot
  EXPECT_EQ(answer(write("SYS.LKS.LK[1].NM.n_d", "Cold room")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].NM.n_d")), "val=\"Cold room\"");
  EXPECT_EQ(answer(write("SYS.LKS.LK[1].type", "2")), "error=\"0\"");
  EXPECT_EQ(Db_getval(glob_leak_type, 1), 2);
  EXPECT_EQ(Db_getval(glob_leak_type, 2), 1);   // the other detectors keep theirs
  EXPECT_EQ(answer(write("SYS.LKS.LK[1].type_d", "2")), "error=\"69\"");
  EXPECT_EQ(answer(write("SYS.LKS.tl", "2")), "error=\"69\"");
  // The type write above left detector 1 as kind 2, which has no zones. Without this reset the
  // zone steps below would answer 69.
  kind(1);
  EXPECT_EQ(answer(write("SYS.LKS.LK[1].ZNS.ZN[3].en", "1")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].ZNS.ZN[3].en")), "val=\"1\"");
  // The zone's units display follows its enable flag: the 1 just written reads as Yes.
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].ZNS.ZN[3].e_u_d")), "val=\"Yes\"");
  EXPECT_EQ(answer(read("SYS.LKS.LK[1].ZNS.ZN[17].en")), "error=\"10\"");
  EXPECT_NE(branch("SYS.LKS.LK[1].type").find("error=\"0\""), std::string::npos);
  // Zone 3 is still enabled from the write above. With detail the flag carries its value and its
  // limits 0 to 1.
  std::string z = branch("SYS.LKS.LK[1].ZNS.ZN[3]", "detail=\"1\"");
  EXPECT_TRUE(Golden(z, "...<zone tag_id=\"SYS.LKS.LK[1].ZNS.ZN[3]\"><name tag_id=\"SYS.LKS.LK[1].ZNS.ZN[3].NM\"><name_display ...</name>"
                        "<enable tag_id=\"SYS.LKS.LK[1].ZNS.ZN[3].en\" rw=\"1\" min=\"0\" max=\"1\">1</enable>"
                        "<eng_units_display tag_id=\"SYS.LKS.LK[1].ZNS.ZN[3].e_u_d\" rw=\"0\">Yes</eng_units_display>"
                        "<list_id tag_id=\"SYS.LKS.LK[1].ZNS.ZN[3].e_u_l_id\" rw=\"0\">LIS_NO_YES</list_id></zone></resp>"));
}
}  // namespace
