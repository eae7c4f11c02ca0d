// The rack branch: racks, a rack with its name and receiver level, suction groups with their
// settings, and compressors with their discharge safety, inverter, relays and unloaders, through
// the four tree actions.
#include "port/PORT.h"
#include "xtree_refr.h"

namespace {
// Sends tree requests for rack 1 and compares the XML replies, or single answers, with what the
// stored configuration should produce. Tests switch rack kind, condenser style, sensor type and
// inverter items in the database and look at which nodes appear, disappear or answer an error. The
// database is changed in place, so later checks in a test rely on the values earlier steps left
// behind. Diagnostic text is gathered in the one static string returned here, which the fixture
// clears and fills through a sink while a test runs.
std::string& diag() {
  static std::string d;
  return d;
}

// Extends the base configuration of one rack and one suction group with two compressors and an air
// cooled condenser, so that the compressor and condenser branches have something to show.
class XtreeRacks : public XtreeRefrTest {
 protected:
  // The base set-up runs first because it creates the rack and group these items belong to. The
  // text is cleared before the sink is attached, so a test doesn't find messages left by an
  // earlier one.
  void SetUp() override {
    XtreeRefrTest::SetUp();
    Db_putval(2, rfcp_num_of_comp, 1);
    Db_putval(1, rfcd_cond_style, 1);   // air cooled
    diag().clear();
    // The lambda captures nothing and reaches the text through diag(); the static string outlives
    // every fixture object, so the sink never refers to a destroyed one.
    Port_set_diag_sink([](const char* t) { diag() += t; });
  }
  // The sink is detached before the base tears down, so messages from that stage are not
  // collected.
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    XtreeRefrTest::TearDown();
  }
};

const std::string SG = "SYS.RKS.RK[1].SGS.SG[1]";

TEST_F(XtreeRacks, NoRacksGiveATotalOfZeroAndNoList) {
  // The base fixture gave rack 1 one group. Writing 0 takes the rack away, and the assertion
  // confirms that the rack count followed before the reply is compared.
  Db_putval(0, refr_num_of_sctn_grps_per_rack, 1);
  ASSERT_EQ(Db_getval(refr_num_of_racks), 0);
  EXPECT_TRUE(Golden(branch("SYS.RKS", "full=\"1\" detail=\"1\""),
                     "<resp action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" error=\"0\">"
                     "<racks tag_id=\"SYS.RKS\"><total tag_id=\"SYS.RKS.tl\" rw=\"0\">0</total></racks></resp>"));
}

TEST_F(XtreeRacks, ReadSystemShowsTheStructureOfARackOfItsOwnControl) {
  // The untyped request leaves the group's label_display empty, while the rack's name_display
  // already reads "Rack A". The typed request further down fills the group's label as well.
  std::string r = sys();
  EXPECT_TRUE(Golden(r, "...<racks tag_id=\"SYS.RKS\"><total tag_id=\"SYS.RKS.tl\" rw=\"0\">1</total><list>"
                        "<rack tag_id=\"SYS.RKS.RK[1]\"><type tag_id=\"SYS.RKS.RK[1].type\" rw=\"0\">0</type>"
                        "<name tag_id=\"SYS.RKS.RK[1].NM\"><name_display tag_id=\"SYS.RKS.RK[1].NM.n_d\" rw=\"0\">Rack A</name_display>"
                        "<label tag_id=\"SYS.RKS.RK[1].NM.lbl\" rw=\"1\">A</label></name>"
                        "<suctions tag_id=\"SYS.RKS.RK[1].SGS\"><total tag_id=\"SYS.RKS.RK[1].SGS.tl\" rw=\"0\">1</total><list>"
                        "<suction tag_id=\"SYS.RKS.RK[1].SGS.SG[1]\"><name tag_id=\"SYS.RKS.RK[1].SGS.SG[1].NM\">"
                        "<name_display tag_id=\"SYS.RKS.RK[1].SGS.SG[1].NM.n_d\" rw=\"0\"></name_display>"
                        "<user_def tag_id=\"SYS.RKS.RK[1].SGS.SG[1].NM.u_d\" rw=\"1\"></user_def>"
                        "<label tag_id=\"SYS.RKS.RK[1].SGS.SG[1].NM.lbl\" rw=\"1\"></label>"
                        "<label_display tag_id=\"SYS.RKS.RK[1].SGS.SG[1].NM.lbl_d\" rw=\"0\"></label_display></name>"
                        "<circuits tag_id=\"SYS.RKS.RK[1].SGS.SG[1].CTS\">...</circuits></suction></list></suctions>"
                        "<condenser tag_id=\"SYS.RKS.RK[1].COND\">...</condenser></rack></list></racks>..."));
  // A typed read_system adds the group's units with their value; no settings nodes, no compressors.
  r = sys("type=\"1\"");
  // The search runs from the suction tag through the units to the start of the name, so it checks
  // the order of these children as well as the value.
  EXPECT_NE(r.find("<suction tag_id=\"" + SG + "\"><eng_units tag_id=\"" + SG + ".e_u\" rw=\"0\">0</eng_units><name"),
            std::string::npos) << r;
  EXPECT_NE(r.find("<label_display tag_id=\"" + SG + ".NM.lbl_d\" rw=\"0\">A</label_display>"), std::string::npos) << r;
  // CPS and SAFC are tag codes, so finding neither shows that no node below them was built,
  // whatever its element name.
  EXPECT_EQ(r.find("CPS"), std::string::npos);
  EXPECT_EQ(r.find("SAFC"), std::string::npos);
}

// Walks through the combinations of rack kind and pack enable. The sharpest contrast is kind 2:
// with the pack enabled it shows a device id and XML tags, without it none of the four optional
// children.
TEST_F(XtreeRacks, RackKindsChooseTheirChildren) {
  struct Case {
    int kind;
    int pack;
    bool label, condenser, device, tags;
  } cases[] = {
      {0, 0, true, true, false, false},
      {1, 1, false, false, false, false},
      {2, 1, false, false, true, true},
      {2, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Both items are written in every row, so no row inherits a setting from the one before.
    Db_putval(c.kind, refr_type_of_rack, 1);
    Db_putval(c.pack, refr_pack_enable, 1);
    std::string r = branch("SYS.RKS.RK[1]", "full=\"1\"");
    SCOPED_TRACE(r);
    // The space after the name matters: "<label " does not match "<label_display ", which would
    // otherwise make the check pass for the wrong element.
    EXPECT_EQ(r.find("<label ") != std::string::npos, c.label) << c.kind;
    EXPECT_EQ(r.find("<condenser ") != std::string::npos, c.condenser) << c.kind;
    EXPECT_EQ(r.find("<device_id ") != std::string::npos, c.device) << c.kind;
    EXPECT_EQ(r.find("<xml_tags ") != std::string::npos, c.tags) << c.kind;
    // The built type and read_value of it agree.
    EXPECT_NE(r.find(std::string(">") + std::to_string(c.kind) + "</type>"), std::string::npos);
    EXPECT_EQ(answer("SYS.RKS.RK[1].type"), "val=\"" + std::to_string(c.kind) + "\"");
  }
  // Without detail the refrigerant values are empty but the list id carries its text.
  Db_putval(0, refr_type_of_rack, 1);
  // The loop ended on a kind without a condenser, so the style is written again before a reply
  // that must contain the condenser node.
  Db_putval(1, rfcd_cond_style, 1);
  std::string r = branch("SYS.RKS.RK[1]");
  // Without full, the name, suctions and condenser children appear as bare elements with a tag but
  // no content. The rack type still carries its value.
  EXPECT_TRUE(Golden(r, "...<rack tag_id=\"SYS.RKS.RK[1]\"><type tag_id=\"SYS.RKS.RK[1].type\" rw=\"0\">0</type>"
                        "<refrig_type tag_id=\"SYS.RKS.RK[1].r_t\" rw=\"0\"></refrig_type>"
                        "<refrig_type_display tag_id=\"SYS.RKS.RK[1].r_t_d\" rw=\"0\"></refrig_type_display>"
                        "<refrig_type_list_id tag_id=\"SYS.RKS.RK[1].r_t_l_id\" rw=\"0\">LIS_REFRIGERANT</refrig_type_list_id>"
                        "<name tag_id=\"SYS.RKS.RK[1].NM\"></name><suctions tag_id=\"SYS.RKS.RK[1].SGS\"></suctions>"
                        "<condenser tag_id=\"SYS.RKS.RK[1].COND\"></condenser></rack></resp>"));
}

TEST_F(XtreeRacks, ReadAndWriteAnswersByPath) {
  // The floating suction node answers only while this item is on, so it has to be set before the
  // table's SGFLT rows are read. The target of 50.5 is read back with two decimals, as "50.50".
  Db_putval(1, rfsg_float_on_type, 1);
  Db_putfval(50.5f, rfsg_target_psi, 1);
  struct Case {
    // The second field is the attribute text that answer() cuts from the value element, so one
    // comparison covers both values and error codes.
    const char* tag;
    const char* read;
  } cases[] = {
      {"SYS.RKS.tl", "val=\"1\""},
      {"SYS.RKS.RK.NM.n_d", "error=\"10\""},           // no bracket: the rack type cannot be read
      {"SYS.RKS.RK[1].NM.n_d", "val=\"Rack A\""},
      {"SYS.RKS.RK[1].NM.lbl", "val=\"A\""},
      {"SYS.RKS.RK[1].zz", "error=\"69\""},
      {"SYS.RKS.RK[1].XMLS.tl", "error=\"69\""},       // user XML tags belong to networked packs
      {"SYS.RKS.RK[1].SGS.tl", "val=\"1\""},
      {"SYS.RKS.RK[1].SGS.SG[1].set", "val=\"50.50\""},
      {"SYS.RKS.RK[1].SGS.SG[1].SGFLT.e_u_d", "val=\"psi\""},
      {"SYS.RKS.RK[1].SGS.SG[1].NM.lbl_l_id", "val=\"LIS_SUCTION_ID\""},
      {"SYS.RKS.RK[1].SGS.SG[1].SGFLT.e_u_l_id", "val=\"LIS_UNITS\""},
      {"SYS.RKS.RK[1].SGS.SG[1].SGFLT.NM", "error=\"69\""},
      {"SYS.RKS.RK[1].SGS.SG[1].DEV.type_l_id", "val=\"LIS_NZONE\""},
      {"SYS.RKS.RK[1].SGS.SG[1].SAFC.set", "val=\"0.00\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.tl", "val=\"2\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.cp_t_l_id", "val=\"LIS_COMPRESSOR_TYPE\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.CP[2].s_l_id", "val=\"LIS_XML_OVERRIDE\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.CP[2].SZ.l_id", "val=\"LIS_CAPACITY_TYPE\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.CP[2].ULS.tl", "val=\"0\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.CP[2].ULS.UL[1].NM", "error=\"69\""},
      {"SYS.RKS.RK[1].SGS.SG[1].CPS.INV.status", "error=\"69\""},   // no inverter
  };
  for (const Case& c : cases) EXPECT_EQ(answer(c.tag), c.read) << c.tag;
  // A read_branch that ends in a value code builds nothing; the reply sets the root's error to 0.
  EXPECT_NE(branch(SG + ".NM.lbl").find("error=\"0\""), std::string::npos);
  // Floating suction off: its node answers 69 in every action.
  Db_putval(0, rfsg_float_on_type, 1);
  EXPECT_EQ(answer(SG + ".SGFLT.val"), "error=\"69\"");
  // The closing resp tag directly after the root's error shows that no child element was built.
  EXPECT_NE(branch(SG + ".SGFLT").find("error=\"0\"></resp>"), std::string::npos);
}

TEST_F(XtreeRacks, WritesGoThroughTheCatalogueWithTheirAudit) {
  // Follows one write through its three effects: the reply echoes the text and error 0, the
  // database holds 42.5, and the collected diagnostics mention the new value.
  std::string r = write(SG + ".set", "42.5");
  EXPECT_NE(r.find("<setpoint tag_id=\"" + SG + ".set\" set=\"42.5\" error=\"0\""), std::string::npos) << r;
  EXPECT_FLOAT_EQ(Db_getfval(rfsg_target_psi, 1), 42.5f);
  EXPECT_NE(diag().find("42.5"), std::string::npos) << diag();
  // With user false the request is sent without account and authorisation; the last field is the
  // expected error code as text.
  struct Case {
    std::string tag, set;
    bool user;
    const char* error;
  } cases[] = {
      {SG + ".set", "42.5", true, "71"},            // unchanged
      {SG + ".set", "43", false, "15"},             // no user: the request is refused
      {SG + ".set", "4x", true, "11"},              // no number: refused
      {SG + ".e_u", "1", true, "69"},               // read only
      {SG + ".CPS.cp_t", "1.5", true, "11"},        // an integer item takes whole numbers only
      {SG + ".CPS.cp_t", "1", true, "0"},
      {SG + ".CPS.cp_t", "1", true, "71"},
      {SG + ".CPS.CP[1].SZ.set", "12.5", true, "0"},
      {SG + ".CPS.DSCH_SFTY.u", "1", true, "69"},
      {SG + ".SGCAP.val", "1", true, "69"},
      {SG + ".NM.u_d", "Dairy", true, "0"},
  };
  // The rows run in order on the same database. The first gets 71 because 42.5 was written just
  // above, and the second write of cp_t "1" gets 71 because the row before it stored that value.
  for (const Case& c : cases) {
    std::string w = write(c.tag, c.set, c.user);
    // A request without a user is refused as a whole, so this row looks for 15 alone and not for
    // an echoed set attribute next to it.
    if (!c.user) {
      EXPECT_NE(w.find("error=\"15\""), std::string::npos) << w;
      continue;
    }
    // Looking for set and error side by side ties the code to the written element; an error on the
    // reply's root would not match.
    EXPECT_NE(w.find("set=\"" + c.set + "\" error=\"" + c.error + "\""), std::string::npos) << c.tag << " " << w;
  }
  // Confirms where the accepted writes landed: cp_t is held per group, while the size of CP[1] is
  // held under group 1, compressor 1.
  EXPECT_EQ(Db_getval(rfcp_type, 1), 1);
  EXPECT_FLOAT_EQ(Db_getfval(rfcp_btus, 1, 1), 12.5f);
  EXPECT_EQ(answer(SG + ".NM.u_d"), "val=\"Dairy\"");
}

// The steps build on each other: an ordinary rack first, then compressor 2 gets an inverter, and
// finally the rack becomes a networked pack. Moving a step changes what the later ones see.
TEST_F(XtreeRacks, SuctionSettingsNodes) {
  // Without detail the offset's empty setpoint is named offset; with it, setpoint with its limits.
  EXPECT_TRUE(Golden(branch(SG + ".OFS"),
                     "...<offset tag_id=\"" + SG + ".OFS\"><offset tag_id=\"" + SG + ".OFS.set\" rw=\"1\"></offset>"
                     "<eng_units tag_id=\"" + SG + ".OFS.e_u\" rw=\"0\"></eng_units>"
                     "<eng_units_display tag_id=\"" + SG + ".OFS.e_u_d\" rw=\"0\"></eng_units_display></offset></resp>"));
  // The deviation's list id is read without detail too.
  EXPECT_TRUE(Golden(branch(SG + ".DEV"),
                     "...<deviation tag_id=\"" + SG + ".DEV\"><type tag_id=\"" + SG + ".DEV.type\" rw=\"0\"></type>"
                     "<type_display tag_id=\"" + SG + ".DEV.type_d\" rw=\"0\"></type_display>"
                     "<type_list_id tag_id=\"" + SG + ".DEV.type_l_id\" rw=\"0\">LIS_NZONE</type_list_id></deviation></resp>"));
  // An inverter-driven compressor takes the neutral-zone values away.
  Db_putval(1, rfcp_inv_cntl_type, 1, 2);
  EXPECT_EQ(answer(SG + ".DEV.type"), "error=\"69\"");
  // The step-up delay and the deviation vanish together while the safety cut-out stays, so the
  // inverter affects only part of the group's settings.
  std::string r = branch(SG, "full=\"1\" detail=\"1\"");
  EXPECT_EQ(r.find("step_up_delay"), std::string::npos);
  EXPECT_EQ(r.find("<deviation"), std::string::npos);
  EXPECT_NE(r.find("<safety_cutout"), std::string::npos);
  // A networked pack has no safety cut-out: the value element receives a child carrying 69.
  Db_putval(2, refr_type_of_rack, 1);
  // The whole reply is compared here because the error sits on a child. answer() expects an
  // attribute on the value element itself and would return the child's opening tag instead.
  EXPECT_TRUE(Golden(read(SG + ".SAFC.set"), "...<value tag_id=\"" + SG + ".SAFC.set\"><safety_cutout error=\"69\"></safety_cutout></value></resp>"));
  // In contrast to the setpoint above, the name below the cut-out puts 69 on the value element, so
  // answer() can read it.
  EXPECT_EQ(answer(SG + ".SAFC.NM.n_d"), "error=\"69\"");
  EXPECT_EQ(answer(SG + ".NM.lbl"), "error=\"10\"");
  r = branch(SG, "full=\"1\" detail=\"1\"");
  // The name, circuits and drives are the group's only children here, and the name has lost its
  // label and label_display.
  EXPECT_TRUE(Golden(r, "...<suction tag_id=\"" + SG + "\"><name tag_id=\"" + SG + ".NM\">"
                        "<name_display tag_id=\"" + SG + ".NM.n_d\" rw=\"0\"></name_display>"
                        "<user_def tag_id=\"" + SG + ".NM.u_d\" rw=\"1\"></user_def></name>"
                        "<circuits tag_id=\"" + SG + ".CTS\">...</circuits><drives tag_id=\"" + SG + ".DRS\">...</drives></suction></resp>"));
}

TEST_F(XtreeRacks, CompressorsWithoutFullAndWithIt) {
  // No full attribute: both compressors from the set-up are listed as bare elements. Values are
  // empty apart from the total and the list ids, which are filled without detail.
  std::string r = branch(SG + ".CPS");
  const std::string C = SG + ".CPS";
  EXPECT_TRUE(Golden(r, "...<compressors tag_id=\"" + C + "\"><total tag_id=\"" + C + ".tl\" rw=\"0\">2</total>"
                        "<comp_type tag_id=\"" + C + ".cp_t\" rw=\"1\"></comp_type>"
                        "<comp_type_display tag_id=\"" + C + ".cp_t_d\" rw=\"0\"></comp_type_display>"
                        "<comp_type_list_id tag_id=\"" + C + ".cp_t_l_id\" rw=\"0\">LIS_COMPRESSOR_TYPE</comp_type_list_id>"
                        "<proof_type tag_id=\"" + C + ".p_t\" rw=\"1\"></proof_type>"
                        "<proof_type_display tag_id=\"" + C + ".p_t_d\" rw=\"0\"></proof_type_display>"
                        "<proof_type_list_id tag_id=\"" + C + ".p_t_l_id\" rw=\"0\">LIS_COMPRESSOR_PROOF</proof_type_list_id>"
                        "<discharge_safety tag_id=\"" + C + ".DSCH_SFTY\"></discharge_safety>"
                        "<list><compressor tag_id=\"" + C + ".CP[1]\"></compressor>"
                        "<compressor tag_id=\"" + C + ".CP[2]\"></compressor></list></compressors></resp>"));
  // Gives compressor 2 one unloader, so its list in the next reply must hold UL[1] and a total of
  // 1.
  Db_putval(1, rfcp_num_of_unld, 1, 2);
  r = branch(SG + ".CPS", "full=\"1\" detail=\"1\"");
  // Detail adds the limits to a writable value. The match stops before the upper limit, so the
  // test doesn't depend on its size.
  EXPECT_NE(r.find("<comp_type tag_id=\"" + C + ".cp_t\" rw=\"1\" min=\"0\" max=\""), std::string::npos) << r;
  // The value is marked rw 0, which agrees with the 69 that writing this tag answers in the write
  // test.
  EXPECT_NE(r.find("<use tag_id=\"" + C + ".DSCH_SFTY.u\" rw=\"0\">0</use>"), std::string::npos) << r;
  EXPECT_NE(r.find("<unloaders tag_id=\"" + C + ".CP[2].ULS\"><total tag_id=\"" + C + ".CP[2].ULS.tl\" rw=\"0\">1</total><list>"
                   "<unloader tag_id=\"" + C + ".CP[2].ULS.UL[1]\">"),
            std::string::npos) << r;
  // Beyond the group's compressors every value answers the catalogue's error.
  r = branch(SG + ".CPS.CP[99]", "detail=\"1\"");
  // The set-up has two compressors, so 99 is out of range. The compressor element is still built
  // under its tag, and the error 10 appears on its children, which carry no tag of their own.
  EXPECT_NE(r.find("<compressor tag_id=\"" + C + ".CP[99]\"><status error=\"10\"></status>"), std::string::npos) << r;
  // A networked pack has no compressors.
  Db_putval(2, refr_type_of_rack, 1);
  EXPECT_EQ(answer(C + ".tl"), "error=\"69\"");
}

TEST_F(XtreeRacks, InverterShowsSpeedWhenRunningAndStatusOtherwise) {
  const std::string I = SG + ".CPS.INV";
  // Only the inverter control type is set so far. As the inverter is not reported as running, the
  // branch holds the status group and nothing about speed.
  Db_putval(1, rfcp_inv_cntl_type, 1, 1);
  std::string r = branch(I);
  EXPECT_TRUE(Golden(r, "...<inverter tag_id=\"" + I + "\"><status tag_id=\"" + I + ".status\" rw=\"0\"></status>"
                        "<status_display tag_id=\"" + I + ".s_d\" rw=\"0\"></status_display>"
                        "<status_list_id tag_id=\"" + I + ".s_l_id\" rw=\"0\">LIS_INVERTER_STATUS</status_list_id></inverter></resp>"));
  // Marks the inverter of compressor 1 as running and supplies the speed inputs. By the rule noted
  // below they give 3600 * 75 / 100 = 2700 rpm; the checks look at the units, not at this figure.
  Db_putval(1, rfcp_algo_inv_status, 1, 1);
  Db_putfval(3600.0f, rfcp_rpm_at_max, 1, 1);
  Db_putfval(100.0f, rfcp_sctn_max_speed, 1);
  Db_putfval(75.0f, rfcp_algo_inv_pct, 1, 1);
  r = branch(I);
  // Searches for the bare word, so it would catch the status in an element name or in a tag.
  EXPECT_EQ(r.find("status"), std::string::npos) << r;
  EXPECT_EQ(r.find("_l_id"), std::string::npos) << r;   // the speed group's list ids need detail
  // The units code and its text have distinct tags.
  EXPECT_NE(r.find("<value_speed_eng_units tag_id=\"" + I + ".val_spd_e_u\""), std::string::npos) << r;
  // The closing quote ends each tag in the search, so the units tag can't be mistaken for the
  // longer one of its text.
  EXPECT_NE(r.find("<value_speed_eng_units_display tag_id=\"" + I + ".val_spd_e_u_d\""), std::string::npos) << r;
  // The speed of a compressor: rpm at maximum times its percentage over the maximum speed.
  EXPECT_EQ(answer(SG + ".CPS.INV.val_spd"), "error=\"10\"");   // no compressor named by the walk
  // The compressor index is global state that a walk normally fills in. Setting it here, after the
  // read that must fail without it, supplies the compressor for the speed values.
  Xml_context.compressor_index = 1;
  r = branch(SG + ".CPS", "full=\"1\" detail=\"1\"");
  EXPECT_NE(r.find("<value_speed_eng_units tag_id=\"" + I + ".val_spd_e_u\" rw=\"0\">24</value_speed_eng_units>"
                   "<value_speed_eng_units_display tag_id=\"" + I + ".val_spd_e_u_d\" rw=\"0\">rpm</value_speed_eng_units_display>"),
            std::string::npos) << r;
  EXPECT_EQ(answer(I + ".val_spd_e_u"), "val=\"24\"");
  EXPECT_EQ(answer(I + ".val_spd_e_u_d"), "val=\"rpm\"");
  EXPECT_EQ(answer(I + ".val_per_e_u_d"), "val=\"percent\"");
}

// Goes through the condenser's configurations in one run: none, the three fan styles, limit
// control, water cooled and networked. Each part relies on items set by those before it, so the
// order matters.
TEST_F(XtreeRacks, CondenserTargetFollowsItsStyleAndStaging) {
  const std::string C = "SYS.RKS.RK[1].COND";
  // No condenser: a build adds nothing, a read answers 69.
  Db_putval(0, rfcd_cond_style, 1);
  // The root closes at once and reports error 0: a missing condenser is not an error for a branch
  // request.
  EXPECT_TRUE(Golden(branch(C), "<resp action=\"read_branch\" tag_id=\"" + C + "\" error=\"0\"></resp>"));
  EXPECT_EQ(answer(C + ".type"), "error=\"69\"");
  // With this style, method and sensor type the fan style decides what the target node contains,
  // which is what the table varies.
  Db_putval(1, rfcd_cond_style, 1);
  Db_putval(2, rfcd_cntl_mthd, 1);
  Db_putval(1, rfcd_cntl_sensor_type, 1);
  Db_putval(4, rfcd_num_of_fans, 1);
  Db_putval(0, rfcd_air_paired_fans, 1);
  // The fragments in has must all occur in the reply and those in lacks must not, so each row also
  // shows that the other styles' children stay away.
  struct Case {
    int fan_style;
    std::vector<std::string> has, lacks;
  } cases[] = {
      {0, {"<cutin tag_id=\"SYS.RKS.RK[1].COND.TRG.CI\"", "<setpoint tag_id=\"SYS.RKS.RK[1].COND.TRG.set\""},
       {"<STGS", "<low", "<override_deadband"}},
      {1, {"<STGS tag_id=\"SYS.RKS.RK[1].COND.TRG.STGS\"><total tag_id=\"SYS.RKS.RK[1].COND.TRG.STGS.tl\" rw=\"0\">",
           "<stage tag_id=\"SYS.RKS.RK[1].COND.TRG.STGS.STG[4]\">"},
       {"<low", "TRG.CI\""}},
      {2, {"<low tag_id=\"SYS.RKS.RK[1].COND.TRG.LW\"><cutin ", "<high tag_id=\"SYS.RKS.RK[1].COND.TRG.HI\">"},
       {"<STGS", "TRG.CI\""}},
  };
  for (const Case& c : cases) {
    // The fan count and pairing are written again after the style, so each row starts from four
    // unpaired fans whatever the change of style did to them.
    Db_putval(c.fan_style, rfcd_fan_style, 1);
    Db_putval(4, rfcd_num_of_fans, 1);
    Db_putval(0, rfcd_air_paired_fans, 1);
    std::string r = branch(C + ".TRG", "full=\"1\" detail=\"1\"");
    // Reads the stored count back before relying on it. Style 1 needs at least four because its
    // row expects STG[4]; the others need only one.
    ASSERT_GE(Db_getval(rfcd_num_of_fans, 1), c.fan_style == 1 ? 4 : 1);
    if (c.fan_style == 1) {  // one stage per fan output
      // The expected total comes from the database, so the check follows the stored fan count and
      // not a fixed number.
      EXPECT_EQ(answer(C + ".TRG.STGS.tl"), "val=\"" + std::to_string(Db_getval(rfcd_num_of_fans, 1)) + "\"");
    }
    for (const std::string& h : c.has) EXPECT_NE(r.find(h), std::string::npos) << c.fan_style << " " << h << "\n" << r;
    for (const std::string& l : c.lacks) EXPECT_EQ(r.find(l), std::string::npos) << c.fan_style << " " << l << "\n" << r;
  }
  // Fan style 2: the low and high groups write their own items.
  EXPECT_NE(write(C + ".TRG.LW.CI.set", "150").find("error=\"0\""), std::string::npos);
  EXPECT_NE(write(C + ".TRG.HI.CO.set", "170").find("error=\"0\""), std::string::npos);
  // Low and high are indexes 1 and 2 of the same parameters: the low cut-in of 150 lands at (1, 1)
  // and the high cut-out of 170 at (1, 2). This works because the last table row left fan style 2
  // in place.
  EXPECT_FLOAT_EQ(Db_getfval(rfcd_fan_ci_sp, 1, 1), 150.0f);
  EXPECT_FLOAT_EQ(Db_getfval(rfcd_fan_co_sp, 1, 2), 170.0f);
  // Writing 150 again answers 71, so the comparison uses the low group's own stored value.
  EXPECT_NE(write(C + ".TRG.LW.CI.set", "150").find("error=\"71\""), std::string::npos);
  // A cut-in directly below the target belongs to fan style 0. Under style 2 the same value is
  // reached only through the low and high groups.
  EXPECT_EQ(answer(C + ".TRG.CI.set"), "error=\"69\"");
  EXPECT_EQ(answer(C + ".TRG.LW.CI.set"), "val=\"150.00\"");
  // A sensor of type 2 stages the condenser by its limits: no setpoint, no fan children.
  Db_putval(2, rfcd_cntl_sensor_type, 1);
  std::string r = branch(C + ".TRG");
  // Fan style is still 2, yet the pattern leaves no room for low or high groups: the sensor type
  // outranks the fan style.
  EXPECT_TRUE(Golden(r, "...<target tag_id=\"" + C + ".TRG\"><min_setpoint tag_id=\"" + C + ".TRG.min_s\" rw=\"1\"></min_setpoint>"
                        "<max_setpoint tag_id=\"" + C + ".TRG.max_s\" rw=\"1\"></max_setpoint>"
                        "<delta_setpoint tag_id=\"" + C + ".TRG.del_s\" rw=\"1\"></delta_setpoint>"
                        "<eng_units tag_id=\"" + C + ".TRG.e_u\" rw=\"0\"></eng_units>"
                        "<eng_units_display tag_id=\"" + C + ".TRG.e_u_d\" rw=\"0\"></eng_units_display></target></resp>"));
  EXPECT_EQ(answer(C + ".TRG.STGS.tl"), "error=\"69\"");
  // Water cooled: the override setpoints.
  Db_putval(3, rfcd_cond_style, 1);
  // Sensor type 2 is still stored, so the override nodes come from the change of condenser style
  // alone.
  r = branch(C + ".TRG");
  EXPECT_NE(r.find("<override_deadband tag_id=\"" + C + ".TRG.ODB\"></override_deadband><override_h2o tag_id=\"" + C + ".TRG.OHO\">"),
            std::string::npos) << r;
  // Without detail the condenser's own values are empty but its list id; the offset's empty
  // setpoint is named offset.
  r = branch(C);
  // In this state the target is the last child. The reaction, run time and relay nodes expected by
  // the next test do not follow it.
  EXPECT_TRUE(Golden(r, "...<condenser tag_id=\"" + C + "\"><type tag_id=\"" + C + ".type\" rw=\"0\"></type>"
                        "<type_display tag_id=\"" + C + ".type_d\" rw=\"0\"></type_display>"
                        "<type_list_id tag_id=\"" + C + ".type_l_id\" rw=\"0\">LIS_CONDENSER_TYPE</type_list_id>"
                        "<value tag_id=\"" + C + ".val\" rw=\"0\"></value>"
                        "<manual_status tag_id=\"" + C + ".man_s\" rw=\"1\"></manual_status>..."
                        "<name tag_id=\"" + C + ".NM\"></name><offset tag_id=\"" + C + ".OFS\"></offset>"
                        "<target tag_id=\"" + C + ".TRG\"></target></condenser></resp>"));
  // A networked pack's condenser: an element of its own with 69 inside the value element.
  Db_putval(2, refr_type_of_rack, 1);
  // The error is on a child element, as with the group's safety cut-out, so the complete reply is
  // compared.
  EXPECT_TRUE(Golden(read(C + ".type"), "...<value tag_id=\"" + C + ".type\"><condenser error=\"69\"></condenser></value></resp>"));
}

// Starts from the air cooled condenser of the set-up and checks the nodes that follow the target.
// The method is 2 until the last part, which switches to 1 to make the reaction nodes disappear.
TEST_F(XtreeRacks, CondenserRegulationNodes) {
  const std::string C = "SYS.RKS.RK[1].COND";
  Db_putval(2, rfcd_cntl_mthd, 1);
  Db_putval(0, rfcd_cntl_sensor_type, 1);   // drop-leg temperature control
  std::string r = branch(C);
  // The text is fixed from the target to the closing condenser tag, so an extra, missing or
  // reordered node fails the test.
  EXPECT_TRUE(Golden(r, "...<target tag_id=\"" + C + ".TRG\"></target>"
                        "<dropleg_temperature tag_id=\"" + C + ".DL_TEMP\"></dropleg_temperature>"
                        "<bypass_clear tag_id=\"" + C + ".BY_CLR\"></bypass_clear>"
                        "<reaction_zone tag_id=\"" + C + ".RC_ZN\"></reaction_zone>"
                        "<reaction_time tag_id=\"" + C + ".RC_TM\"></reaction_time>"
                        "<run_times tag_id=\"" + C + ".RTS\"></run_times><cond_cycles tag_id=\"" + C + ".COND_CYS\"></cond_cycles>"
                        "<relays tag_id=\"" + C + ".ROS\"></relays><inputs tag_id=\"" + C + ".OIS\"></inputs></condenser></resp>"));
  // The fan lists count the fan outputs; a cycle row is walkable by its own code.
  Db_putval(3, rfcd_num_of_fans, 1);
  Db_putval(0, rfcd_air_paired_fans, 1);
  // Fans are unpaired here, and the total is compared with the stored count and not with a literal
  // 3.
  EXPECT_EQ(answer(C + ".COND_CYS.tl"), "val=\"" + std::to_string(Db_getval(rfcd_num_of_fans, 1)) + "\"");
  // Only 69 is ruled out: the row must be reachable, whatever its value. The next line shows that
  // the same index under another row code is refused.
  EXPECT_NE(answer(C + ".COND_CYS.COND_CY[1].tdy"), "error=\"69\"");
  EXPECT_EQ(answer(C + ".COND_CYS.XX[1].tdy"), "error=\"69\"");
  r = branch(C + ".RC_TM", "full=\"1\"");
  // Full opens the two zones, plus first and minus last. Without detail the writable setpoint
  // stays empty and shows no limits.
  EXPECT_TRUE(Golden(r, "...<reaction_time tag_id=\"" + C + ".RC_TM\"><plus_zone tag_id=\"" + C + ".RC_TM.P_ZN\">"
                        "<setpoint tag_id=\"" + C + ".RC_TM.P_ZN.set\" rw=\"1\"></setpoint>...</minus_zone></reaction_time></resp>"));
  EXPECT_EQ(answer(C + ".HI_PR_BY.set"), "error=\"69\"");   // no bypass clear method
  EXPECT_EQ(answer(C + ".INV.status"), "error=\"69\"");     // no inverter
  // Control by cut-in and cut-out: no reaction nodes.
  Db_putval(1, rfcd_cntl_mthd, 1);
  EXPECT_EQ(answer(C + ".RC_TM.P_ZN.set"), "error=\"69\"");
  // The shared prefix covers both the reaction zone and the reaction time element in one search.
  EXPECT_EQ(branch(C).find("<reaction_"), std::string::npos);
}
}  // namespace
