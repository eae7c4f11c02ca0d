// The miscellaneous-points branch of the system tree: calculated points, conversions, sensors,
// inputs, variable outputs and relays with their timing and load shed.
#include <string>

#include "xtree_front_end.h"

namespace {
// Sends requests for the miscellaneous points and checks what is built, read and written for
// calculations, sensors, conversions and relays. The set-up configures two calculations, two
// sensors and two relays, and leaves conversions, inputs and variable outputs without any. Sensors
// and relays are numbered in their own lists, but their names are stored under the point number
// each list entry holds. Relay load shed answers the front end only, and some of its values also
// need a shed level first, so the relay test sets that level midway.
class XtreeMisc : public XtreeFrontEndTest {
 protected:
  void SetUp() override {
    XtreeFrontEndTest::SetUp();
    // Setting the formula units is enough to make a calculation count: 7 gets no description and
    // is still listed. The numbers 3 and 7 leave a gap on purpose of the list, which must keep
    // them as indexes and not renumber to 1 and 2.
    Db_putval(6, cal_formula_units, 3);
    Db_putval(6, cal_formula_units, 7);
    Db_puts("Load", cal_formula_desc, 3);
    Db_putval(2, mis_si_count);
    Db_putval(4, mis_si, 1);
    // Sensor 2 is point 5, so the name Tank stored for point 5 must come out under SI[2].
    Db_putval(5, mis_si, 2);
    Db_puts("Tank", anlg_name, BPINDEX, 5);
    Db_putval(2, mis_ro_count);
    // Relay 1 is point 4 and takes the name Pump from there. Relay 2 is point 6 and gets no name
    // here.
    Db_putval(4, mis_ro, 1);
    Db_putval(6, mis_ro, 2);
    Db_puts("Pump", digi_name, BPINDEX, 4);
  }
};

TEST_F(XtreeMisc, ReadSystemGivesTotalsAndNamesOnly) {
  std::string r = Tree_reply(Tree_request("read_system", ""));
  size_t a = r.find("<misc ");
  // Limits the checks to the misc element, because the absent words below are common enough to
  // turn up in other branches.
  std::string misc = r.substr(a, r.find("</misc>", a) - a);
  // The name of a calculation is put together from its number and description, as in Ca-03 for
  // index 3, and is read-only; relay and sensor names are writable. Conversions have a total of 0
  // and no list element at all.
  EXPECT_TRUE(Golden(misc, "<misc tag_id=\"SYS.MISC\"><calcs tag_id=\"SYS.MISC.CLS\"><total tag_id=\"SYS.MISC.CLS.tl\" rw=\"0\">2</total>"
                           "<list><calc tag_id=\"SYS.MISC.CLS.CL[3]\"><name tag_id=\"SYS.MISC.CLS.CL[3].NM\">"
                           "<name_display tag_id=\"SYS.MISC.CLS.CL[3].NM.n_d\" rw=\"0\">Ca-03  Load</name_display></name></calc>"
                           "<calc tag_id=\"SYS.MISC.CLS.CL[7]\">...</calc></list></calcs>"
                           "<conversions tag_id=\"SYS.MISC.CVS\"><total tag_id=\"SYS.MISC.CVS.tl\" rw=\"0\">0</total></conversions>"
                           "<relays tag_id=\"SYS.MISC.ROS\"><total tag_id=\"SYS.MISC.ROS.tl\" rw=\"0\">2</total><list>"
                           "<relay tag_id=\"SYS.MISC.ROS.RO[1]\"><name tag_id=\"SYS.MISC.ROS.RO[1].NM\">"
                           "<name_display tag_id=\"SYS.MISC.ROS.RO[1].NM.n_d\" rw=\"1\">Pump</name_display></name></relay>...</relays>"
                           "<sensors tag_id=\"SYS.MISC.SIS\">...<name_display tag_id=\"SYS.MISC.SIS.SI[2].NM.n_d\" rw=\"1\">Tank</name_display>..."));
  for (const char* absent : {"<min_input", "<offset", "<output", "<status", "<load_shed", "<value"})
    EXPECT_EQ(misc.find(absent), std::string::npos) << absent;
  // All six groups appear in a plain branch build, even those with nothing configured, and each is
  // empty, without its total.
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_branch", "tag_id=\"SYS.MISC\"")),
                     "...<misc tag_id=\"SYS.MISC\"><calcs tag_id=\"SYS.MISC.CLS\"></calcs><conversions tag_id=\"SYS.MISC.CVS\">"
                     "</conversions><relays tag_id=\"SYS.MISC.ROS\"></relays><sensors tag_id=\"SYS.MISC.SIS\"></sensors>"
                     "<inputs tag_id=\"SYS.MISC.OIS\"></inputs><var_outs tag_id=\"SYS.MISC.VOS\"></var_outs></misc></resp>"));
}

TEST_F(XtreeMisc, AnUnconfiguredCalcAnswersWithItsTagPath) {
  // Index 4 lies between the two configured calculations. The request as a whole still gets a calc
  // element, and the error sits on that element together with the tag asked for.
  EXPECT_TRUE(Golden(branch("SYS.MISC.CLS.CL[4]"),
                     "...<calc error=\"69\"><tag_id>SYS.MISC.CLS.CL[4]</tag_id></calc></resp>"));
  EXPECT_EQ(answer(read("SYS.MISC.CLS.tl")), "val=\"2\"");
}

TEST_F(XtreeMisc, SensorLeavesAndOffset) {
  std::string r = branch("SYS.MISC.SIS.SI[2]");
  // Without attributes the leaves come without values, and the name and the offset stay unopened.
  EXPECT_TRUE(Golden(r, "...<sensor tag_id=\"SYS.MISC.SIS.SI[2]\"><value tag_id=\"SYS.MISC.SIS.SI[2].val\" rw=\"0\"></value>"
                        "<eng_units tag_id=\"SYS.MISC.SIS.SI[2].e_u\" rw=\"0\"></eng_units>"
                        "<eng_units_display tag_id=\"SYS.MISC.SIS.SI[2].e_u_d\" rw=\"0\"></eng_units_display>"
                        "<manual_status tag_id=\"SYS.MISC.SIS.SI[2].man_s\" rw=\"1\"></manual_status>"
                        "<name tag_id=\"SYS.MISC.SIS.SI[2].NM\"></name><offset tag_id=\"SYS.MISC.SIS.SI[2].OFS\"></offset></sensor></resp>"));
  r = branch("SYS.MISC.SIS.SI[2]", "full=\"1\"");
  // Without detail the child of the offset is named offset again; the detailed build below names
  // the same tag setpoint and adds limits and the value.
  EXPECT_NE(r.find("<offset tag_id=\"SYS.MISC.SIS.SI[2].OFS.set\" rw=\"1\"></offset>"), std::string::npos);
  r = branch("SYS.MISC.SIS.SI[2]", "full=\"1\" detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<setpoint tag_id=\"SYS.MISC.SIS.SI[2].OFS.set\" rw=\"1\" min=\"...\" max=\"...\">0.00</setpoint>..."));
  EXPECT_EQ(answer(write("SYS.MISC.SIS.SI[1].OFS.set", "1.5")), "error=\"0\"");
  // Readings have two decimals, so the 1.5 written comes back as 1.50.
  EXPECT_EQ(answer(read("SYS.MISC.SIS.SI[1].OFS.set")), "val=\"1.50\"");
  EXPECT_EQ(answer(write("SYS.MISC.CVS.CV[1].MNIN.set", "1")), "error=\"69\"");
  EXPECT_EQ(answer(read("SYS.MISC.VOS.VO[1]")), "error=\"69\"");
  // No conversion is configured, yet this build still gives the leaves of CV[1], unlike the
  // unconfigured calculation, which answers 69.
  EXPECT_TRUE(Golden(branch("SYS.MISC.CVS.CV[1]"), "...<list_id tag_id=\"SYS.MISC.CVS.CV[1].e_u_l_id\" rw=\"0\">LIS_UNITS</list_id>..."));
}

TEST_F(XtreeMisc, RelayStatusTimingAndLoadShed) {
  std::string r = branch("SYS.MISC.ROS.RO[2]");
  // The relay ends with its post delay here, because this request does not come from the front
  // end; the next check expects load shed in that last place.
  EXPECT_TRUE(Golden(r, "...<relay tag_id=\"SYS.MISC.ROS.RO[2]\"><status tag_id=\"SYS.MISC.ROS.RO[2].status\" rw=\"1\"></status>"
                        "<status_display tag_id=\"SYS.MISC.ROS.RO[2].s_d\" rw=\"0\"></status_display>"
                        "<status_list_id tag_id=\"SYS.MISC.ROS.RO[2].s_l_id\" rw=\"0\">LIS_XML_OVERRIDE</status_list_id>"
                        "<name tag_id=\"SYS.MISC.ROS.RO[2].NM\"></name><input tag_id=\"SYS.MISC.ROS.RO[2].OI\"></input>"
                        "<output tag_id=\"SYS.MISC.ROS.RO[2].OUT\"></output><delay tag_id=\"SYS.MISC.ROS.RO[2].DLY\"></delay>"
                        "<min_off tag_id=\"SYS.MISC.ROS.RO[2].MNOF\"></min_off><pre_delay tag_id=\"SYS.MISC.ROS.RO[2].PRED\"></pre_delay>"
                        "<min_on tag_id=\"SYS.MISC.ROS.RO[2].MNON\"></min_on><post_delay tag_id=\"SYS.MISC.ROS.RO[2].POSD\"></post_delay></relay></resp>"));
  EXPECT_NE(branch("SYS.MISC.ROS.RO[2]", "", front_end()).find("<load_shed tag_id=\"SYS.MISC.ROS.RO[2].L_S\"></load_shed></relay>"),
            std::string::npos);
  EXPECT_NE(branch("SYS.MISC.ROS.RO[2].L_S").find("error=\"0\"></resp>"), std::string::npos);   // nothing built
  r = branch("SYS.MISC.ROS.RO[2].L_S", "detail=\"1\"", front_end());
  EXPECT_NE(r.find("<ref_tag_id tag_id=\"SYS.MISC.ROS.RO[2].L_S.ref_tg\" rw=\"0\">SYS.MISC.ROS.RO[2]</ref_tag_id>"), std::string::npos) << r;
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].MNOF.tm", "5")), "error=\"0\"");
  // The first write stored 5, so the same write again changes nothing and answers 71.
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].MNOF.tm", "5")), "error=\"71\"");
  // The power rating and the start-up delay need the relay's shed level, as at the panel.
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].L_S.I_P_S.set", "2.5", front_end())), "error=\"72\"");
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].L_S.POSD.tm", "3", front_end())), "error=\"72\"");
  // From here on relay 1 has a shed level, so the writes refused with 72 above can succeed. Moving
  // this line up would break those two checks.
  Db_putval(1, mis_ro_shed_level, 1);
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].L_S.I_P_S.set", "2.5", front_end())), "error=\"0\"");   // writes 2
  // Answering 71 for 2 proves that 2.5 was cut to 2 when stored.
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].L_S.I_P_S.set", "2", front_end())), "error=\"71\"");
  // Without the front end the answer is 15, although the value equals the stored one: the right to
  // write is checked first.
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].L_S.I_P_S.set", "2")), "error=\"15\"");
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].status", "2")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.MISC.ROS.RO[1].status")), "val=\"2\"");
  // The status is written as a number; its display text is read-only.
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].s_d", "2")), "error=\"69\"");
  EXPECT_EQ(answer(read("SYS.MISC.ROS.RO[70].status")), "error=\"10\"");
  // The same write answered 72 before the shed level was set.
  EXPECT_EQ(answer(write("SYS.MISC.ROS.RO[1].L_S.POSD.tm", "3", front_end())), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.MISC.ROS.RO[1].POSD.tm")), "val=\"0\"");   // another item than L_S.POSD
}
}  // namespace
