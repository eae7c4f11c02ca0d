// The HVAC unit branch and its cooling, heating, auxiliary heat, dehumidify and load-shed
// branches: the shapes by unit kind, walks, reads, writes and where the gates answer.
#include <unistd.h>

#include <filesystem>

#include "Database/DB-RW-INT.h"
#include "Database/DB74-DEF.h"
#include "devices/DEVICES.h"
#include "port/PORT-PROFILE.h"
#include "xtree_golden.h"

namespace {
class XtreeHvac : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
    Db_putval(3, hvac_num_of_ahu);
    for (int u = 1; u <= 3; u++) kind(u, 0);
  }
  static void kind(int unit, int k) { Db_putval(k, hvac_cntl_mthd, unit); }
  // The answer on the value or setpoint element: what follows its tag_id up to its end tag (a
  // child element the answer adds included).
  static std::string answer(const std::string& reply, const std::string& tag) {
    size_t p = reply.find("tag_id=\"" + tag + "\"");
    if (p == std::string::npos) return reply;
    p += tag.size() + 9;
    size_t e = reply.find("></value>", p);
    if (e == std::string::npos) e = reply.find("></setpoint>", p);
    return reply.substr(p, e - p);
  }
  // Element names under the unit element, in order, one level down (children with tag_id only).
  static std::string children(const std::string& reply) {
    std::string out;
    for (size_t p = reply.find("\"></"); p != std::string::npos; p = reply.find("\"></", p + 1)) {
      size_t s = reply.rfind('<', p);
      out += reply.substr(s + 1, reply.find(' ', s) - s - 1) + " ";
    }
    return out;
  }
};

TEST_F(XtreeHvac, UnitWithoutDetailOrFull) {
  std::string r = Tree_branch("SYS.AHS.AH[1]");
  EXPECT_TRUE(Golden(r, "<resp action=\"read_branch\" tag_id=\"SYS.AHS.AH[1]\" error=\"0\"><hvac tag_id=\"SYS.AHS.AH[1]\">"
                        "<type tag_id=\"SYS.AHS.AH[1].type\" rw=\"0\"></type>"
                        "<type_display tag_id=\"SYS.AHS.AH[1].type_d\" rw=\"0\"></type_display>"
                        "<type_list_id tag_id=\"SYS.AHS.AH[1].type_l_id\" rw=\"0\">LIS_HVAC_UNIT</type_list_id>"
                        "<value tag_id=\"SYS.AHS.AH[1].val\" rw=\"0\"></value>"
                        "<manual_status tag_id=\"SYS.AHS.AH[1].man_s\" rw=\"1\"></manual_status>"
                        "<manual_status_display tag_id=\"SYS.AHS.AH[1].man_s_d\" rw=\"0\"></manual_status_display>"
                        "<eng_units tag_id=\"SYS.AHS.AH[1].e_u\" rw=\"0\"></eng_units>"
                        "<eng_units_display tag_id=\"SYS.AHS.AH[1].e_u_d\" rw=\"0\"></eng_units_display>"
                        "<status tag_id=\"SYS.AHS.AH[1].status\" rw=\"1\"></status>"
                        "<status_display tag_id=\"SYS.AHS.AH[1].s_d\" rw=\"0\"></status_display>"
                        "<name tag_id=\"SYS.AHS.AH[1].NM\"></name><offset tag_id=\"SYS.AHS.AH[1].OFS\"></offset>"
                        "<fan_relay tag_id=\"SYS.AHS.AH[1].FN_RO\"></fan_relay><fan_input tag_id=\"SYS.AHS.AH[1].FN_OI\"></fan_input>"
                        "<return_air tag_id=\"SYS.AHS.AH[1].RA\"></return_air><supply_air tag_id=\"SYS.AHS.AH[1].SA\"></supply_air>"
                        "<cooling tag_id=\"SYS.AHS.AH[1].COOL\"></cooling><heating tag_id=\"SYS.AHS.AH[1].HT\"></heating>"
                        "<dehumidify tag_id=\"SYS.AHS.AH[1].DEH\"></dehumidify></hvac></resp>"));
  // The list: members with tag_id only; read_system: the name valued and no other child.
  r = Tree_branch("SYS.AHS");
  EXPECT_TRUE(Golden(r, "...<hvacs tag_id=\"SYS.AHS\"><total tag_id=\"SYS.AHS.tl\" rw=\"0\">3</total><list>"
                        "<hvac tag_id=\"SYS.AHS.AH[1]\"></hvac><hvac tag_id=\"SYS.AHS.AH[2]\"></hvac>"
                        "<hvac tag_id=\"SYS.AHS.AH[3]\"></hvac></list></hvacs></resp>"));
  r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_TRUE(Golden(r, "...<hvac tag_id=\"SYS.AHS.AH[1]\"><manual_status tag_id=\"SYS.AHS.AH[1].man_s\" rw=\"1\"></manual_status>"
                        "<manual_status_display tag_id=\"SYS.AHS.AH[1].man_s_d\" rw=\"0\"></manual_status_display>"
                        "<name tag_id=\"SYS.AHS.AH[1].NM\"><name_display tag_id=\"SYS.AHS.AH[1].NM.n_d\" rw=\"1\">...</name_display>"
                        "</name></hvac><hvac tag_id=\"SYS.AHS.AH[2]\">..."));
}

TEST_F(XtreeHvac, ChildrenFollowTheUnitKind) {
  struct Case {
    int kind;
    const char* children;   // child elements of the unit (depth 1)
  } cases[] = {
      {0, "name offset return_air supply_air cooling heating dehumidify "},
      {3, "name return_air supply_air cooling heating dehumidify "},
      {6, "name return_air supply_air cooling heating "},
      {7, "name xml_tags "},
  };
  for (const Case& c : cases) {
    kind(1, c.kind);
    Db_putval(1, hvfn_fan_type, 1);   // a two-speed fan: no fan relay and input
    std::string r = Tree_branch("SYS.AHS.AH[1]");
    EXPECT_EQ(children(r.substr(r.find("<name "))), c.children) << c.kind << "\n" << r;
  }
  // A kind-2 unit whose fan gate holds: the fans refuse on the unit element, and its sensors
  // each answer 69.
  kind(2, 2);
  Db_putval(0, hvfn_fan_type, 2);
  Db_putval(1, hvac_num_retn_sensors, 2);
  std::string r = Tree_branch("SYS.AHS.AH[2]", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<hvac tag_id=\"SYS.AHS.AH[2]\" error=\"69\">...")) << r;
  EXPECT_EQ(Count_of(r, "<fan_relay"), 0);
  EXPECT_NE(r.find("<return_sensors tag_id=\"SYS.AHS.AH[2].RA.RET_SIS\"><total tag_id=\"SYS.AHS.AH[2].RA.RET_SIS.tl\" rw=\"0\">1</total>"
                   "<list><return_sensor error=\"69\"></return_sensor></list>"), std::string::npos) << r;
  // Kinds 4 to 6: return and supply air refuse their sensor lists.
  kind(2, 5);
  r = Tree_branch("SYS.AHS.AH[2].RA", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<return_air tag_id=\"SYS.AHS.AH[2].RA\" error=\"69\">...")) << r;
  EXPECT_EQ(Count_of(r, "return_sensors"), 0);
}

TEST_F(XtreeHvac, ReadsWritesAndRefusals) {
  kind(2, 5);
  kind(3, 7);
  struct Case {
    const char* tag;
    const char* read;   // answer of a read_value
  } cases[] = {
      {"SYS.AHS.tl", " val=\"3\""},
      {"SYS.AHS", " error=\"69\""},
      {"SYS.AHS.AH[0].type", " error=\"10\""},
      {"SYS.AHS.AH[1].type", " val=\"0\""},
      {"SYS.AHS.AH[1].XX", " error=\"69\""},
      {"SYS.AHS.AH[1].L_S.s_l", " error=\"15\""},   // not a front end
      {"SYS.AHS.AH[1].COOL", " error=\"69\""},
      {"SYS.AHS.AH[1].COOL.OCC.set", " error=\"69\""},
      {"SYS.AHS.AH[2].COOL.OFS.set", "><offset error=\"69\"></offset"},
      {"SYS.AHS.AH[2].COOL.STGS.STG[1].set", "><stage error=\"69\"></stage"},
      {"SYS.AHS.AH[3].COOL.OFS.set", "><cooling error=\"69\"></cooling"},
      {"SYS.AHS.AH[3].HT.AUXH.set", " error=\"69\""},
      {"SYS.AHS.AH[1].COOL.NSB.OFS.set", " error=\"10\""},   // night setback not in use
      {"SYS.AHS.AH[1].COOL.NSB.SCHS.tl", " error=\"42\""},
      {"SYS.AHS.AH[1].HT.HTR.NSB.status", " error=\"42\""},
      {"SYS.AHS.AH[1].HT.HTR.NSB.u", " val=\"0\""},
      {"SYS.AHS.AH[1].COOL.STGS.STG.set", " error=\"10\""},
      {"SYS.AHS.AH[1].NM.n_d.x", " error=\"69\""},
  };
  for (const Case& c : cases) EXPECT_EQ(answer(Tree_read(c.tag), c.tag), c.read) << c.tag << "\n" << Tree_read(c.tag);
  struct Write {
    const char* tag;
    const char* set;
    const char* answer;
  } writes[] = {
      {"SYS.AHS.tl", "1", " set=\"1\" error=\"69\""},
      {"SYS.AHS.AH[1].type", "1", " set=\"1\" error=\"69\""},
      {"SYS.AHS.AH[1].COOL.STGS.tl", "2", " set=\"2\" error=\"69\""},
      {"SYS.AHS.AH[1].COOL.OFS.set", "2.5", " set=\"2.5\" error=\"0\""},
      {"SYS.AHS.AH[1].COOL.OFS.set", "2.5", " set=\"2.5\" error=\"71\""},
      {"SYS.AHS.AH[1].COOL.OFS.set", "2.5x", " set=\"2.5x\" error=\"11\""},   // no number: refused
  };
  for (const Write& w : writes) EXPECT_EQ(answer(Tree_write(w.tag, w.set), w.tag), w.answer) << w.tag;
  EXPECT_EQ(answer(Tree_read("SYS.AHS.AH[1].COOL.OFS.set"), "SYS.AHS.AH[1].COOL.OFS.set"), " val=\"2.50\"");
  // Kind 6: heating holds its setpoints and a stage count; writing that count sets nothing and
  // says so.
  kind(1, 6);
  std::string r = Tree_branch("SYS.AHS.AH[1].HT");
  EXPECT_EQ(children(r), "occupied unoccupied stages ") << r;
  r = Tree_branch("SYS.AHS.AH[1].HT.STGS", "full=\"1\"");
  EXPECT_NE(r.find("<stages tag_id=\"SYS.AHS.AH[1].HT.STGS\"><total tag_id=\"SYS.AHS.AH[1].HT.STGS.tl\" rw=\"0\">0</total></stages>"),
            std::string::npos) << r;
  EXPECT_EQ(answer(Tree_write("SYS.AHS.AH[1].HT.STGS.tl", "2"), "SYS.AHS.AH[1].HT.STGS.tl"), " set=\"2\" error=\"69\"");
}

TEST_F(XtreeHvac, StagesAndOffsetsByDetail) {
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  std::string r = Tree_branch("SYS.AHS.AH[1].COOL.STGS", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<stages tag_id=\"SYS.AHS.AH[1].COOL.STGS\"><total tag_id=\"SYS.AHS.AH[1].COOL.STGS.tl\" rw=\"0\">2</total>"
                        "<list><stage tag_id=\"SYS.AHS.AH[1].COOL.STGS.STG[1]\">...<pre_delay tag_id=\"SYS.AHS.AH[1].COOL.STGS.STG[1].PRED\">"
                        "...<cooling_relay tag_id=\"SYS.AHS.AH[1].COOL.STGS.STG[1].COOL_RO\">...</stage>"
                        "<stage tag_id=\"SYS.AHS.AH[1].COOL.STGS.STG[2]\">...</list></stages></resp>"));
  kind(1, 3);
  r = Tree_branch("SYS.AHS.AH[1].COOL.STGS", "full=\"1\"");
  EXPECT_EQ(Count_of(r, "<pre_delay") + Count_of(r, "<cooling_relay"), 0) << r;
  EXPECT_EQ(answer(Tree_read("SYS.AHS.AH[1].COOL.STGS.STG[1].PRED.tm"), "SYS.AHS.AH[1].COOL.STGS.STG[1].PRED.tm"), " error=\"69\"");
  // An offset's writable leaf is named after the group without detail, setpoint with it.
  kind(1, 0);
  r = Tree_branch("SYS.AHS.AH[1].COOL.OFS");
  EXPECT_TRUE(Golden(r, "...<offset tag_id=\"SYS.AHS.AH[1].COOL.OFS\"><offset tag_id=\"SYS.AHS.AH[1].COOL.OFS.set\" rw=\"1\"></offset>"
                        "<eng_units tag_id=\"SYS.AHS.AH[1].COOL.OFS.e_u\" rw=\"0\"></eng_units>..."));
  r = Tree_branch("SYS.AHS.AH[1].COOL.OFS", "detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<offset tag_id=\"SYS.AHS.AH[1].COOL.OFS\"><setpoint tag_id=\"SYS.AHS.AH[1].COOL.OFS.set\" rw=\"1\" min=\"...\" max=\"...\">0.00</setpoint>..."))
      << r;
  // A leaf named by read_branch builds nothing; the root answers 0.
  EXPECT_TRUE(Golden(Tree_branch("SYS.AHS.AH[2].type"), "<resp action=\"read_branch\" tag_id=\"SYS.AHS.AH[2].type\" error=\"0\"></resp>"));
}

TEST_F(XtreeHvac, DehumidifyByTypeAndNightSetback) {
  Db_putval(1, hvdh_type, 1);
  kind(2, 6);
  struct Case {
    const char* tag;
    const char* read;
  } cases[] = {
      {"SYS.AHS.AH[1].DEH.type", " val=\"1\""},
      {"SYS.AHS.AH[1].DEH.OCC.set", " error=\"69\""},
      {"SYS.AHS.AH[1].DEH.NSB.u", " val=\"0\""},
      {"SYS.AHS.AH[1].DEH.NSB.status", " error=\"42\""},
      {"SYS.AHS.AH[1].DEH.NSB.OFS.set", " error=\"10\""},
      {"SYS.AHS.AH[1].DEH.NSB.SCHS.SCH[1].type", " error=\"42\""},
      {"SYS.AHS.AH[1].DEH.STGS.zz", " error=\"69\""},
      {"SYS.AHS.AH[2].DEH.set", "><dehumidify error=\"69\"></dehumidify"},
  };
  for (const Case& c : cases) EXPECT_EQ(answer(Tree_read(c.tag), c.tag), c.read) << c.tag << "\n" << Tree_read(c.tag);
  std::string r = Tree_branch("SYS.AHS.AH[1].DEH", "detail=\"1\"");
  EXPECT_EQ(children(r), "offset stages nightsetback ") << r;
  EXPECT_EQ(Count_of(r, "<setpoint") + Count_of(r, "<status"), 0) << r;   // type 1: no setpoint, no status
  // Night setback in use: its status, offset and schedules appear.
  EXPECT_EQ(answer(Tree_write("SYS.AHS.AH[1].DEH.NSB.u", "1"), "SYS.AHS.AH[1].DEH.NSB.u"), " set=\"1\" error=\"0\"");
  r = Tree_branch("SYS.AHS.AH[1].DEH.NSB");
  EXPECT_TRUE(Golden(r, "...<use_list_id tag_id=\"SYS.AHS.AH[1].DEH.NSB.u_l_id\" rw=\"0\">LIS_NO_YES</use_list_id>"
                        "<status ...<offset tag_id=\"SYS.AHS.AH[1].DEH.NSB.OFS\"></offset>"
                        "<schedules tag_id=\"SYS.AHS.AH[1].DEH.NSB.SCHS\"></schedules></nightsetback></resp>")) << r;
  // Its schedules: the count is a write the catalogue's rights decide (none for this item), each
  // schedule reads its own times.
  EXPECT_EQ(answer(Tree_write("SYS.AHS.AH[1].DEH.NSB.SCHS.tl", "2"), "SYS.AHS.AH[1].DEH.NSB.SCHS.tl"), " set=\"2\" error=\"15\"");
  Db_putval(2, hvdh_nsetbk_num_of_scheds, 1);
  Db_putval(730, hvdh_nsetbk_on_time, 1, 2);
  EXPECT_EQ(answer(Tree_read("SYS.AHS.AH[1].DEH.NSB.SCHS.SCH[2].srt_t"), "SYS.AHS.AH[1].DEH.NSB.SCHS.SCH[2].srt_t"), " val=\"730\"");
  r = Tree_branch("SYS.AHS.AH[1].DEH.NSB.SCHS", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<total tag_id=\"SYS.AHS.AH[1].DEH.NSB.SCHS.tl\" rw=\"0\" min=\"...\" max=\"...\">2</total><list>"
                        "<schedule tag_id=\"SYS.AHS.AH[1].DEH.NSB.SCHS.SCH[1]\">...<list_id tag_id=\"SYS.AHS.AH[1].DEH.NSB.SCHS.SCH[1].l_id\" rw=\"0\">LIS_...")) << r;
}

TEST_F(XtreeHvac, FrontEndSeesTheUnitsLoadShed) {
  auto dir = std::filesystem::temp_directory_path() / ("xtreehvac" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Profile_set_folder(dir.c_str());
  Profile_write_string("VQA82.INI", "Win 74", Service_code_secret_key, "a-site-secret-of-this-store");
  char code[6];
  ASSERT_TRUE(Service_code_of_day(code));
  const std::string fe = "eds_only=\"1\" auth=\"" + std::string(code) + "\"";
  std::string r = Tree_branch("SYS.AHS.AH[1]", fe);
  EXPECT_TRUE(Golden(r, "...<dehumidify tag_id=\"SYS.AHS.AH[1].DEH\"></dehumidify><load_shed tag_id=\"SYS.AHS.AH[1].L_S\"></load_shed></hvac></resp>"));
  EXPECT_EQ(answer(Tree_read("SYS.AHS.AH[1].L_S.ref_tg", fe), "SYS.AHS.AH[1].L_S.ref_tg").rfind(" ", 0), 0u);
  // The power saved needs the unit's shed level, as at the panel.
  EXPECT_EQ(answer(Tree_write("SYS.AHS.AH[1].L_S.I_P_S.set", "2.5", fe), "SYS.AHS.AH[1].L_S.I_P_S.set"), " set=\"2.5\" error=\"72\"");
  EXPECT_NEAR(Db_getfval(hvac_shed_estimate, 1), 0.0, 0.01);
  Db_putval(1, hvac_shed_level, 1);
  // The power saved is written as the whole kW of the set text: 2.5 writes 2.
  EXPECT_EQ(answer(Tree_write("SYS.AHS.AH[1].L_S.I_P_S.set", "2.5", fe), "SYS.AHS.AH[1].L_S.I_P_S.set"), " set=\"2.5\" error=\"0\"");
  EXPECT_NEAR(Db_getfval(hvac_shed_estimate, 1), 2.0, 0.01);
  EXPECT_EQ(answer(Tree_write("SYS.AHS.AH[1].L_S.I_P_S.set", "2", fe), "SYS.AHS.AH[1].L_S.I_P_S.set"), " set=\"2\" error=\"71\"");
  Profile_set_folder(nullptr);
  std::filesystem::remove_all(dir);
}
}  // namespace

namespace {
// A generic unit (kind 7) run by networked controller 17, whose description in slot 1 names two
// of its parameters as user XML tags.
class XtreeHvacTags : public XtreeHvac {
 protected:
  void SetUp() override {
    XtreeHvac::SetUp();
    kind(1, 7);
    Db_raw_put(Db_pidx(octl_generic_file_idx), 17 - 1, 1);
    int bk = Parm_defs[Db_pidx(hvgn_addr)].bp_kind;
    Db_poke(Bp_kind[bk].pnum[0], 16, 37);   // node 17 at address 37
    Db_putval(17, hvgn_addr, 1);
    Db_puts("RTU 1", hvac_unit_name, 1);
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    Device_slot& d = dev_slots[0];
    d.installed = 1;
    d.xmltag_count = 2;
    std::snprintf(d.xml[0].tag, sizeof d.xml[0].tag, "mode");
    d.xml[0].rpn = 2;
    std::snprintf(d.xml[1].tag, sizeof d.xml[1].tag, "sat");
    d.xml[1].rpn = 1;
    d.min[1] = 0, d.max[1] = 50;
    d.dev.access[0] = d.user.access[0] = 'R';
    d.dev.access[1] = d.user.access[1] = 'W';
    Gn_set_value(16, 0, 55);
    Gn_set_value(16, 1, 3);
  }
  void TearDown() override {
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    XtreeHvac::TearDown();
  }
};

TEST_F(XtreeHvacTags, TagsByNameOrIndex) {
  const std::string U = "SYS.AHS.AH[1].XMLS.";
  struct Case {
    std::string tag;
    const char* read;
  } cases[] = {
      {U + "mode.val", " val=\"3\""},
      {U + "TG[2].val", " val=\"55\""},
      {U + "TG[1].NM.n_d", " val=\"mode\""},
      {U + "nosuch.val", " error=\"2\""},
      {U + "tl", " val=\"2\""},
  };
  for (const Case& c : cases) EXPECT_EQ(answer(Tree_read(c.tag), c.tag), c.read) << c.tag << "\n" << Tree_read(c.tag);
  EXPECT_EQ(answer(Tree_write(U + "mode.val", "4"), U + "mode.val"), " set=\"4\" error=\"0\"");
  EXPECT_EQ(Gn_value(16, 1), 4);
  EXPECT_EQ(answer(Tree_write(U + "sat.val", "60"), U + "sat.val"), " set=\"60\" error=\"10\"");   // read only
  EXPECT_EQ(Gn_value(16, 0), 55);
  kind(1, 0);   // a unit of this controller has no tags
  EXPECT_EQ(answer(Tree_read(U + "mode.val"), U + "mode.val"), " error=\"69\"");
}

// A tag write is guarded by the write class of the HVAC tag value item: an HVAC user may write the
// unit's tags, a refrigeration user may not.
TEST_F(XtreeHvacTags, TagWritesFollowTheWriteClassOfTheTagValue) {
  const std::string tag = "SYS.AHS.AH[1].XMLS.mode.val";
  Db_putval(6666, syst_auth_codes, 5);  // HVAC All: acct 78, auth 6666
  Db_putval(78, syst_acct_codes, 5, 1);
  Db_putval(5555, syst_auth_codes, 3);  // refrigeration settings: acct 12, auth 5555
  Db_putval(12, syst_acct_codes, 3, 1);
  EXPECT_EQ(answer(Tree_write(tag, "5", "acct=\"78\" auth=\"6666\""), tag), " set=\"5\" error=\"0\"");
  EXPECT_EQ(answer(Tree_write(tag, "6", "acct=\"12\" auth=\"5555\""), tag), " set=\"6\" error=\"15\"");
  EXPECT_EQ(Gn_value(16, 1), 5);
}
}  // namespace
