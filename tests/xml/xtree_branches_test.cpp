// The history, globals and energy branches: walks, paged and plain lists, reads, writes, gates and
// where their errors land.
#include "xtree_golden.h"

namespace {
// Each test seeds database items, asks for a branch or a single tag through the Tree_ helpers, and
// compares either the whole reply with Golden or just the deciding attribute with answer().
class XtreeBranches : public XmlDbTest {
 protected:
  // The base fixture is set up first, so the two codes are added on top of whatever it puts in the
  // database.
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
  }
  // The answer attribute of a single read or write.
  static std::string answer(const std::string& reply) {
    // A read answers in a value element and a write in a setpoint element. The trailing space
    // keeps longer element names from matching. With neither element present the whole reply is
    // returned, so a failed comparison prints it.
    size_t p = reply.find("<value ");
    if (p == std::string::npos) p = reply.find("<setpoint ");
    if (p == std::string::npos) return reply;
    size_t e = reply.find('>', p);
    std::string tag = reply.substr(p, e - p);
    // The leading space keeps the end of a longer attribute name from matching, and q + 1 drops it
    // again. The result runs to the end of the tag, so an exact comparison also proves that no
    // attribute follows: a tag ending in val="0" gives val="0".
    for (const char* a : {" val=\"", " error=\""}) {
      size_t q = tag.find(a);
      if (q != std::string::npos) return tag.substr(q + 1);
    }
    return tag;
  }
};

// ---- History ----------------------------------------------------------------------------------------
TEST_F(XtreeBranches, HistoryPagesAtMostAHundred) {
  // Indexes 2 to 300 are filled with times 1001 to 1150, and the odd ones between them stay unset,
  // so paging has gaps to step over.
  for (int n = 1; n <= 150; n++) Db_putval(1000 + n, hist_ldp_create_time, 2 * n);   // every even index
  Db_putval(150, hist_num_of_ldps);
  // A missing count, 0 and 250 all give a page of 100. Gaps do not use up the count: from 101 the
  // page starts at 102 and its hundredth point is 300. From 281 only 282 to 300 are left, which is
  // 10 points.
  struct Case {
    const char* attrs;
    int listed, first;
  } cases[] = {
      {"", 100, 2}, {"count=\"0\"", 100, 2}, {"count=\"250\"", 100, 2},
      {"count=\"3\"", 3, 2}, {"index=\"101\" count=\"100\"", 100, 102}, {"index=\"281\"", 10, 282},
  };
  for (const Case& c : cases) {
    std::string r = Tree_branch("SYS.HSTY", c.attrs);
    EXPECT_EQ(Count_of(r, "<point "), c.listed) << c.attrs;
    // Matching the list tag together with the point proves that this point comes first, and that
    // it carries its tag_id only.
    EXPECT_NE(r.find("<list><point tag_id=\"SYS.HSTY.PT[" + std::to_string(c.first) + "]\"></point>"),
              std::string::npos) << c.attrs;
  }
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_system", "")),
                     "...<history tag_id=\"SYS.HSTY\"><total tag_id=\"SYS.HSTY.tl\" rw=\"0\">150</total></history>..."));
}

TEST_F(XtreeBranches, HistoryPointReadsAndRefusals) {
  Db_putval(5000, hist_ldp_create_time, 12);
  Db_putval(5, hist_ldp_samp_rate, 12);
  Db_putval(9070, hist_ldp_param_num, 12);   // a parameter element without point: its tag path
  // The read and write columns are prefixes of the expected answer, so ref_tg can be checked
  // without fixing its full path. A point in use refuses a write with 73 even for an unknown leaf,
  // while an unused point and the total answer 69.
  struct Case {
    const char* tag;
    const char* read;
    const char* write;
  } cases[] = {
      {"SYS.HSTY.PT[12].s_r", "val=\"600\"", "error=\"73\""},
      {"SYS.HSTY.PT[12].c_t", "val=\"5000\"", "error=\"73\""},
      {"SYS.HSTY.PT[12].ref_tg", "val=\"SYS", "error=\"73\""},
      {"SYS.HSTY.PT[12].zz", "error=\"69\"", "error=\"73\""},
      {"SYS.HSTY.PT[12].NM.zz", "error=\"69\"", "error=\"73\""},
      {"SYS.HSTY.PT[13].s_r", "error=\"69\"", "error=\"69\""},   // not in use
      {"SYS.HSTY.tl", "val=\"0\"", "error=\"69\""},
  };
  for (const Case& c : cases) {
    // rfind from position 0 is a starts-with test. The text after << is evaluated only on failure,
    // so a passing row sends each request once.
    EXPECT_EQ(answer(Tree_read(c.tag)).rfind(c.read, 0), 0u) << c.tag << " " << Tree_read(c.tag);
    EXPECT_EQ(answer(Tree_write(c.tag, "1")).rfind(c.write, 0), 0u) << c.tag << " " << Tree_write(c.tag, "1");
  }
  // Address leaves that cannot be read are left out without an error.
  std::string r = Tree_branch("SYS.HSTY.PT[12]");
  EXPECT_EQ(Count_of(r, "<mod_addr") + Count_of(r, "<cid") + Count_of(r, "<tag_name"), 0) << r;
  EXPECT_TRUE(Golden(r, "...<sample_rate tag_id=\"SYS.HSTY.PT[12].s_r\" rw=\"0\"></sample_rate>...<name tag_id=\"SYS.HSTY.PT[12].NM\"></name></point></resp>"));
}

// ---- Globals --------------------------------------------------------------------------------------
TEST_F(XtreeBranches, GlobalsSensorsAndPhotocellGates) {
  std::string r = Tree_branch("SYS.GBLS.OA");
  EXPECT_TRUE(Golden(r, "...<outside_air tag_id=\"SYS.GBLS.OA\"><value tag_id=\"SYS.GBLS.OA.val\" rw=\"0\"></value>"
                        "...<manual_status tag_id=\"SYS.GBLS.OA.man_s\" rw=\"1\"></manual_status>"
                        "<manual_status_display tag_id=\"SYS.GBLS.OA.man_s_d\" rw=\"0\"></manual_status_display>"
                        "<offset tag_id=\"SYS.GBLS.OA.OFS\"><setpoint tag_id=\"SYS.GBLS.OA.OFS.set\" rw=\"1\"></setpoint>..."));
  // The list id is left out of a plain read altogether, unlike the other leaves, which stay as
  // empty placeholders. It appears once detail is asked for.
  EXPECT_EQ(Count_of(r, "man_s_l_id"), 0);
  r = Tree_branch("SYS.GBLS.OA", "detail=\"1\"");
  EXPECT_EQ(Count_of(r, "<manual_status_list_id tag_id=\"SYS.GBLS.OA.man_s_l_id\" rw=\"0\">LIS_"), 1) << r;
  // A whole-system read shows the five children with tag_id only.
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_system", "")),
                     "...<globals tag_id=\"SYS.GBLS\"><outside_air tag_id=\"SYS.GBLS.OA\"></outside_air>"
                     "<humidity tag_id=\"SYS.GBLS.HM\"></humidity><dewpoint tag_id=\"SYS.GBLS.DP\"></dewpoint>"
                     "<inside_air tag_id=\"SYS.GBLS.IA\"></inside_air><lights tag_id=\"SYS.GBLS.LTS\"></lights></globals>..."));
  // No zone uses an outside photocell: no element, and every path below it answers 69.
  r = Tree_branch("SYS.GBLS.LTS", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<lights tag_id=\"SYS.GBLS.LTS\"></lights></resp>"));
  EXPECT_EQ(answer(Tree_read("SYS.GBLS.LTS.OP.val")), "error=\"69\"");
  EXPECT_EQ(answer(Tree_write("SYS.GBLS.LTS.OP.OFS.set", "1")), "error=\"69\"");
  // The zone count goes up to 2 along with the type of zone 2, and that one zone is enough to
  // bring in the outside element but not the skylight one.
  Db_putval(2, lite_num_of_zones);
  Db_putval(2, lite_photo_type, 2);
  r = Tree_branch("SYS.GBLS.LTS", "full=\"1\"");
  EXPECT_EQ(Count_of(r, "<outside_photo "), 1) << r;
  EXPECT_EQ(Count_of(r, "<skylight_photo "), 0) << r;
}

TEST_F(XtreeBranches, GlobalsReadAndWriteTables) {
  Db_putval(4, glob_outside_air_temp);   // the outside air sensor is analog point 4
  // Row order matters: the first write to OFS.set stores 2.5 and answers 0, and repeating the same
  // value then answers 71.
  struct Case {
    const char* tag;
    const char* write;
  } cases[] = {
      {"SYS.GBLS.OA.val", "error=\"69\""},      // read-only: 69, never 73
      {"SYS.GBLS.OA.man_s_d", "error=\"69\""},
      {"SYS.GBLS.HM.tl", "error=\"69\""},
      {"SYS.GBLS", "error=\"69\""},
      {"SYS.GBLS.OA.OFS.zz", "error=\"69\""},
      {"SYS.GBLS.OA.OFS.set.x", "error=\"69\""},
      {"SYS.GBLS.OA.OFS.set", "error=\"0\""},
      {"SYS.GBLS.OA.OFS.set", "error=\"71\""},   // the same again
  };
  for (const Case& c : cases) EXPECT_EQ(answer(Tree_write(c.tag, "2.5")), c.write) << c.tag;
  // This reads back what the table above stored, now formatted with two decimals.
  EXPECT_EQ(answer(Tree_read("SYS.GBLS.OA.OFS.set")), "val=\"2.50\"");
  EXPECT_EQ(answer(Tree_read("SYS.GBLS.HM.IH[3].val")), "error=\"10\"");   // no such sensor
  EXPECT_EQ(answer(Tree_read("SYS.GBLS.HM.tl")), "val=\"0\"");
  std::string r = Tree_branch("SYS.GBLS.HM");
  EXPECT_TRUE(Golden(r, "...<humidity tag_id=\"SYS.GBLS.HM\"><total tag_id=\"SYS.GBLS.HM.tl\" rw=\"0\">0</total></humidity></resp>"));
}

// ---- Energy -----------------------------------------------------------------------------------------
TEST_F(XtreeBranches, EnergyMetersAndTheFrontEndBlock) {
  std::string r = Tree_branch("SYS.EG");
  EXPECT_TRUE(Golden(r, "...<energy tag_id=\"SYS.EG\"><total tag_id=\"SYS.EG.tl\" rw=\"0\">0</total></energy></resp>"));
  EXPECT_EQ(answer(Tree_read("SYS.EG.L_S.STATS.c_lvl")), "error=\"15\"");   // not a front end
  Db_putval(2, emon_num_of_meters);
  Db_putval(6, emon_is_an_emon, 2);   // meter 2 counts volume pulses
  r = Tree_branch("SYS.EG", "full=\"1\"");
  // Both meters are listed but only one has a consumption element. It belongs to meter 1, since
  // CNSP below meter 2 answers 69.
  EXPECT_EQ(Count_of(r, "<meter "), 2) << r;
  EXPECT_EQ(Count_of(r, "<consumption "), 1) << r;
  EXPECT_TRUE(Golden(r, "...<meter tag_id=\"SYS.EG.EM[2]\"><type tag_id=\"SYS.EG.EM[2].type\" rw=\"0\"></type>"
                        "<type_display tag_id=\"SYS.EG.EM[2].type_d\" rw=\"0\"></type_display>"
                        "<type_list_id tag_id=\"SYS.EG.EM[2].type_l_id\" rw=\"0\">LIS_...</type_list_id>"
                        "<name tag_id=\"SYS.EG.EM[2].NM\">...</name></meter></list></energy></resp>"));
  EXPECT_EQ(answer(Tree_read("SYS.EG.EM[2].CNSP.val")), "error=\"69\"");
  // Index 0 and a missing bracket both name no meter and answer 10, whereas a node that an
  // existing meter lacks answers 69.
  EXPECT_EQ(answer(Tree_read("SYS.EG.EM[0].type")), "error=\"10\"");
  EXPECT_EQ(answer(Tree_read("SYS.EG.EM.type")), "error=\"10\"");
  EXPECT_EQ(answer(Tree_read("SYS.EG.EM[2].type")), "val=\"6\"");
  EXPECT_EQ(answer(Tree_write("SYS.EG.EM[2].type_d", "1")), "error=\"69\"");
  EXPECT_EQ(answer(Tree_write("SYS.EG.EM[2].type", "5abc")), "error=\"69\"");   // read only
  // The refused write must leave the stored type as it was, not take the leading 5 of its text.
  EXPECT_EQ(Db_getval(emon_is_an_emon, 2), 6);
  EXPECT_EQ(answer(Tree_write("SYS.EG.EM[2].L_S", "1")), "error=\"69\"");   // front ends only
}
}  // namespace
