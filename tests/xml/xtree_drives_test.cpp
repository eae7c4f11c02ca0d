// The drives of a networked pack's suction group and the user XML tags of the controllers behind
// racks and drives: a device description installed in slot 1 names two of its parameters.
#include "devices/DEVICES.h"
#include "xtree_refr.h"

namespace {
class XtreeDrives : public XtreeRefrTest {
 protected:
  void SetUp() override {
    XtreeRefrTest::SetUp();
    Db_putval(2, refr_type_of_rack, 1);
    Db_putval(1, refr_pack_enable, 1);
    Db_putval(1, rfct_num_of_drives, 1);
    // Drive 1 and the pack are run by controller 17, whose description sits in slot 1.
    Db_putval(17, rfgn_drive, 1, 1);
    Db_putval(17, rfgn_pack, 1);
    Db_raw_put(Db_pidx(octl_generic_file_idx), 17 - 1, 1);
    Db_puts("Drive A", octl_description, BPINDEX, 17, 1);
    Db_puts("VFD-1", octl_generic_device_id, 1);
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    Device_slot& d = dev_slots[0];
    d.installed = 1;
    d.xmltag_count = 2;
    std::snprintf(d.xml[0].tag, sizeof d.xml[0].tag, "freq");
    d.xml[0].rpn = 2;
    std::snprintf(d.xml[1].tag, sizeof d.xml[1].tag, "speed_ref");
    d.xml[1].rpn = 1;
    d.min[0] = 0, d.max[0] = 100, d.min[1] = 0, d.max[1] = 60;   // rows of speed_ref and freq
    d.dev.access[0] = d.user.access[0] = 'W';
    d.dev.access[1] = d.user.access[1] = 'R';
    Gn_set_value(16, 0, 55);   // controller 17's parameter values
    Gn_set_value(16, 1, 42);
  }
  void TearDown() override {
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    XtreeRefrTest::TearDown();
  }
};

const std::string DR = "SYS.RKS.RK[1].SGS.SG[1].DRS.DR[1]";

TEST_F(XtreeDrives, DriveIdentityNameAndTags) {
  std::string r = branch(DR, "full=\"1\" detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<drive tag_id=\"" + DR + "\"><device_id tag_id=\"" + DR + ".d_i\" rw=\"0\">VFD-1</device_id>..."
                        "<name tag_id=\"" + DR + ".NM\"><name_display tag_id=\"" + DR + ".NM.n_d\" rw=\"1\">Drive A</name_display></name>"
                        "<xml_tags tag_id=\"" + DR + ".XMLS\"><total tag_id=\"" + DR + ".XMLS.tl\" rw=\"0\">2</total><list>"
                        "<xml_tag tag_id=\"" + DR + ".XMLS.freq\"><value tag_id=\"" + DR + ".XMLS.freq.val\" rw=\"0\" min=\"0\" max=\"60\">42</value>"
                        "...<name tag_id=\"" + DR + ".XMLS.freq.NM\"><name_display tag_id=\"" + DR + ".XMLS.freq.NM.n_d\" rw=\"0\">freq</name_display></name></xml_tag>"
                        "<xml_tag tag_id=\"" + DR + ".XMLS.speed_ref\"><value tag_id=\"" + DR + ".XMLS.speed_ref.val\" rw=\"1\" min=\"0\" max=\"100\">55</value>"
                        "...</xml_tags></drive></resp>"));
  struct Case {
    std::string tag, attrs;
  } cases[] = {
      {DR + ".XMLS.speed_ref.val", "val=\"55\""},
      {DR + ".XMLS.TG[1].val", "val=\"42\""},
      {DR + ".XMLS.TG[2].NM.n_d", "val=\"speed_ref\""},
      {DR + ".XMLS.nosuch.val", "error=\"2\""},
      {DR + ".XMLS.TG[9].val", "error=\"10\""},
      {DR + ".XMLS.tl", "val=\"2\""},
      {DR + ".type", "error=\"69\""},
      {DR + ".NM.n_d", "val=\"Drive A\""},
      {"SYS.RKS.RK[1].XMLS.freq.val", "val=\"42\""},   // the pack's own controller
  };
  for (const Case& c : cases) EXPECT_EQ(answer(c.tag), c.attrs) << c.tag;
}

TEST_F(XtreeDrives, TagWritesAreCheckedAndAudited) {
  EXPECT_NE(write(DR + ".XMLS.speed_ref.val", "30").find("error=\"0\""), std::string::npos);
  EXPECT_EQ(Gn_value(16, 0), 30);
  EXPECT_NE(write(DR + ".XMLS.speed_ref.val", "150").find("error=\"10\""), std::string::npos);   // above its maximum
  EXPECT_NE(write(DR + ".XMLS.speed_ref.val", "3x").find("error=\"10\""), std::string::npos);   // not a number
  EXPECT_NE(write(DR + ".XMLS.freq.val", "50").find("error=\"10\""), std::string::npos);        // read only
  EXPECT_NE(write(DR + ".XMLS.nosuch.val", "1").find("error=\"10\""), std::string::npos);
  EXPECT_EQ(Gn_value(16, 0), 30);
  EXPECT_NE(write(DR + ".NM.n_d", "Drive B").find("error=\"0\""), std::string::npos);
  EXPECT_EQ(answer(DR + ".NM.n_d"), "val=\"Drive B\"");
  EXPECT_NE(write(DR + ".d_i", "X").find("error=\"69\""), std::string::npos);
}

// A tag write is guarded by the write class of the owner's tag value item (rack, drive and case
// alike: rows up to the refrigeration level), so a lower session writes a case's tags as it writes a
// rack's; an HVAC user may write none of them. A case refuses a tag that may not be written (freq,
// by name or by index) with 10 before it asks for the right; a drive asks for the right first.
// Circuit 1 of type 6 has its one case on controller 17.
TEST_F(XtreeDrives, TagWritesFollowTheWriteClassOfTheTagValue) {
  Db_putval(1, rfct_num_of_circuits, 1);
  Db_putval(6, rfct_type, 1, 1);
  Db_putval(1, rfgn_num_of_gn_in_circ, 1, 1);
  Db_putval(17, rfgn_addr, 1, 1, 1);
  Db_putval(5555, syst_auth_codes, 3);  // refrigeration settings: acct 12, auth 5555
  Db_putval(12, syst_acct_codes, 3, 1);
  Db_putval(6666, syst_auth_codes, 5);  // HVAC All: acct 78, auth 6666
  Db_putval(78, syst_acct_codes, 5, 1);
  const std::string CA = "SYS.RKS.RK[1].SGS.SG[1].CTS.CT[1].CAS.CA[1]";
  struct Case {
    std::string tag;
    const char* who;
    const char* set;
    const char* error;
  } cases[] = {
      {"SYS.RKS.RK[1].XMLS.speed_ref.val", "acct=\"12\" auth=\"5555\"", "31", "error=\"0\""},
      {DR + ".XMLS.speed_ref.val", "acct=\"12\" auth=\"5555\"", "32", "error=\"0\""},
      {CA + ".XMLS.speed_ref.val", "acct=\"12\" auth=\"5555\"", "33", "error=\"0\""},
      {CA + ".XMLS.speed_ref.val", "acct=\"77\" auth=\"4321\"", "34", "error=\"0\""},
      {CA + ".XMLS.speed_ref.val", "acct=\"78\" auth=\"6666\"", "35", "error=\"15\""},
      {DR + ".XMLS.speed_ref.val", "acct=\"78\" auth=\"6666\"", "36", "error=\"15\""},
      {CA + ".XMLS.freq.val", "acct=\"78\" auth=\"6666\"", "37", "error=\"10\""},
      {CA + ".XMLS.TG[1].val", "acct=\"78\" auth=\"6666\"", "38", "error=\"10\""},
      {CA + ".XMLS.freq.val", "acct=\"12\" auth=\"5555\"", "39", "error=\"10\""},
      {DR + ".XMLS.freq.val", "acct=\"78\" auth=\"6666\"", "40", "error=\"15\""},
  };
  for (const Case& c : cases) {
    std::string r =
        Tree_reply(Tree_request("write_value", c.who, "<setpoint tag_id=\"" + c.tag + "\" set=\"" + c.set + "\"/>"));
    EXPECT_NE(r.find("set=\"" + std::string(c.set) + "\" " + c.error + ">"), std::string::npos)
        << c.tag << " " << c.who << "\n"
        << r;
  }
  EXPECT_EQ(Gn_value(16, 0), 34);  // the refused writes left the case's value
  EXPECT_EQ(Gn_value(16, 1), 42);  // and the tag that may not be written
}

TEST_F(XtreeDrives, PagingOfTheTagsAndDrivesOfOtherRacks) {
  std::string r = branch(DR + ".XMLS", "index=\"2\" count=\"1\"");
  EXPECT_EQ(Count_of(r, "<xml_tag "), 1) << r;
  EXPECT_NE(r.find("<xml_tag tag_id=\"" + DR + ".XMLS.speed_ref\"></xml_tag>"), std::string::npos) << r;
  // A rack of its own control has no drives: the drive answers with an element of its own.
  Db_putval(0, refr_type_of_rack, 1);
  r = Tree_reply(Tree_request("read_value", "", "<value tag_id=\"" + DR + ".d_i\"/>"));
  EXPECT_NE(r.find("<value tag_id=\"" + DR + ".d_i\"><drive error=\"69\"></drive></value>"), std::string::npos) << r;
  EXPECT_EQ(answer("SYS.RKS.RK[1].XMLS.tl"), "error=\"69\"");
}
}  // namespace
