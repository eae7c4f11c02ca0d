// The lighting branch of the system tree: zones, their names, photocell, control relays with their
// delays and overrides, shutdown, dimmer with night setback, schedules and load shed.
#include <string>

#include "xtree_front_end.h"

namespace {
// Sends branch, read and write requests for lighting zones and checks the replies, with database
// cells looked up where a write must land. The three zones differ in photocell type and relay
// count, because these settings decide which children a zone, its relays and its dimmer show.
// Tests change a setting and build again to see elements come or go. The requester matters too:
// load shed values and the schedule count need the logged-in front end. A tag left out of a build
// may still be readable on its own, so both ways are tested.
class XtreeLights : public XtreeFrontEndTest {
 protected:
  void SetUp() override {
    XtreeFrontEndTest::SetUp();
    // The count is what SYS.LTS.tl reports and also the upper bound for a zone index, so the tests
    // can use LT[1] to LT[3] only.
    Db_putval(3, lite_num_of_zones);
    Db_putval(1, lite_photo_type, 1);   // zone 1: indoor photocell, two relays
    Db_putval(2, lite_num_of_relays, 1);
    Db_putval(0, lite_photo_type, 2);   // zone 2: no photocell, one relay
    Db_putval(1, lite_num_of_relays, 2);
    Db_putval(3, lite_photo_type, 3);   // zone 3: skylight, dimmer on
    Db_putval(1, lite_dimmer_enable, 3);
  }
  // The element of tag within reply (from its start tag to its end tag).
  static std::string element(const std::string& reply, const std::string& name, const std::string& tag) {
    size_t a = reply.find("<" + name + " tag_id=\"" + tag + "\"");
    if (a == std::string::npos) return "";
    return reply.substr(a, reply.find("</" + name + ">", a) - a);
  }
};

TEST_F(XtreeLights, ZoneIndexesOutsideTheConfiguredZonesAnswer10) {
  // LT[4] is the case that depends on the set-up: it lies just past the three configured zones.
  // Zones differ here from leak detectors, whose slots beyond the count still answer.
  for (const char* tag : {"SYS.LTS.LT[0].f_t", "SYS.LTS.LT[26].f_t", "SYS.LTS.LT.f_t", "SYS.LTS.LT[4].f_t"})
    EXPECT_EQ(answer(read(tag)), "error=\"10\"") << tag;
  EXPECT_EQ(answer(read("SYS.LTS.tl")), "val=\"3\"");
  // The tag names the whole lights element and not a leaf, so there is no single value to give.
  EXPECT_EQ(answer(read("SYS.LTS")), "error=\"69\"");
  EXPECT_EQ(answer(write("SYS.LTS.tl", "2")), "error=\"69\"");
}

TEST_F(XtreeLights, ReadSystemShowsEachZoneWithItsNameOnly) {
  // Zone 2 gets both the text and the name type that selects it, so its name can be checked
  // exactly. The names of the other zones are left open in the pattern.
  Db_puts("Sales", lite_zone_edited_name, 2);
  Db_putval(33, lite_zone_name_type, 2);   // the user-edited name
  std::string r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_TRUE(Golden(r, "...<lights tag_id=\"SYS.LTS\"><total tag_id=\"SYS.LTS.tl\" rw=\"0\">3</total><list>"
                        "<light tag_id=\"SYS.LTS.LT[1]\"><name tag_id=\"SYS.LTS.LT[1].NM\"><name_display tag_id=\"SYS.LTS.LT[1].NM.n_d\" rw=\"0\">"
                        "...</name_display></name></light><light tag_id=\"SYS.LTS.LT[2]\"><name tag_id=\"SYS.LTS.LT[2].NM\">"
                        "<name_display tag_id=\"SYS.LTS.LT[2].NM.n_d\" rw=\"0\">Sales</name_display></name></light>"
                        "<light tag_id=\"SYS.LTS.LT[3]\">...</light></list></lights>..."));
  // Cuts out the lights element first, since words such as status or schedules may well occur in
  // other branches of the full system reply.
  std::string lights = r.substr(r.find("<lights"), r.find("</lights>") - r.find("<lights"));
  for (const char* absent : {"fixture", "status", "control_relays", "shutdown", "dimmer", "schedules", "load_shed"})
    EXPECT_EQ(lights.find(absent), std::string::npos) << absent;
}

TEST_F(XtreeLights, ZoneChildrenFollowThePhotocellAndTheClient) {
  // This request does not come from the front end, so the zone must end right after its schedules,
  // with no load shed element.
  std::string r = branch("SYS.LTS.LT[1]");
  EXPECT_TRUE(Golden(r, "...<eng_units_display tag_id=\"SYS.LTS.LT[1].e_u_d\" rw=\"0\"></eng_units_display>"
                        "<name tag_id=\"SYS.LTS.LT[1].NM\"></name><inside_photo tag_id=\"SYS.LTS.LT[1].IP\"></inside_photo>"
                        "<control_relays tag_id=\"SYS.LTS.LT[1].CRS\"></control_relays><shutdown tag_id=\"SYS.LTS.LT[1].SHTD\"></shutdown>"
                        "<dimmer tag_id=\"SYS.LTS.LT[1].DMMR\"></dimmer><schedules tag_id=\"SYS.LTS.LT[1].SCHS\"></schedules></light></resp>"));
  EXPECT_EQ(branch("SYS.LTS.LT[2]").find("<dimmer"), std::string::npos);   // no photocell, no dimmer
  EXPECT_NE(branch("SYS.LTS.LT[1]", "", front_end()).find("<load_shed tag_id=\"SYS.LTS.LT[1].L_S\"></load_shed>"),
            std::string::npos);
  EXPECT_NE(branch("SYS.LTS.LT[1].L_S").find("error=\"0\"></resp>"), std::string::npos);   // nothing built
  // The same leaf is refused to the Super user with 15 and given to the front end. The branch
  // build above hides the element instead of reporting an error.
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].L_S.s_l", Super)), "error=\"15\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].L_S.s_l", front_end())), "val=\"0\"");
  // Two reasons lead to the same 69: zone 2 has no photocell, so the element is not there, and
  // zone 1 has one whose value cannot be written.
  EXPECT_EQ(answer(read("SYS.LTS.LT[2].IP.val")), "error=\"69\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].IP.val", "1")), "error=\"69\"");
}

TEST_F(XtreeLights, ControlRelaysByCountAndPhotocell) {
  // Taking away the relays of zone 1 leaves only the total and the offset; the overrides, the
  // delays and the relay list all drop out.
  Db_putval(0, lite_num_of_relays, 1);
  std::string r = branch("SYS.LTS.LT[1].CRS");
  EXPECT_TRUE(Golden(r, "...<control_relays tag_id=\"SYS.LTS.LT[1].CRS\"><total tag_id=\"SYS.LTS.LT[1].CRS.tl\" rw=\"0\">0</total>"
                        "<offset tag_id=\"SYS.LTS.LT[1].CRS.OFS\"></offset></control_relays></resp>"));
  r = branch("SYS.LTS.LT[2].CRS", "full=\"1\"");
  // Zone 2 has a relay but no photocell: its delays are left out of the build, while the fire
  // override and the relay itself stay.
  EXPECT_EQ(r.find("<pre_delay"), std::string::npos);
  EXPECT_EQ(r.find("<min_on"), std::string::npos);
  EXPECT_NE(r.find("<fire_override tag_id=\"SYS.LTS.LT[2].CRS.FO\">"), std::string::npos);
  EXPECT_NE(r.find("<control_relay tag_id=\"SYS.LTS.LT[2].CRS.CR[1]\">"), std::string::npos);
  // Without detail: the delay's `time` and the offset's own-named child, both empty and writable.
  EXPECT_NE(r.find("<offset tag_id=\"SYS.LTS.LT[2].CRS.OFS.set\" rw=\"1\"></offset>"), std::string::npos);
  // The same tag OFS.set changes its element name with detail: it is an empty offset element
  // without it, and a setpoint with limits and a value here.
  r = branch("SYS.LTS.LT[2].CRS.OFS", "detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<offset tag_id=\"SYS.LTS.LT[2].CRS.OFS\"><setpoint tag_id=\"SYS.LTS.LT[2].CRS.OFS.set\" rw=\"1\" min=\"...\">...</setpoint>..."));
  // The walk reaches the delays even where a build leaves them out.
  EXPECT_EQ(answer(write("SYS.LTS.LT[2].CRS.PRED.tm", "4")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[2].CRS.PRED.tm")), "val=\"4\"");
  // The delay's time is tm and its unit text is t_u_d; tm_t is no leaf of it, so it answers 69.
  EXPECT_EQ(answer(read("SYS.LTS.LT[2].CRS.PRED.tm_t")), "error=\"69\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[2].CRS.PRED.t_u_d")), "val=\"min\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[2].CRS.FO.u", "1")), "error=\"0\"");
  EXPECT_EQ(Db_getval(lite_override_fire_enabl, 2), 1);
  // The switch override must stay 0, which shows that writing the fire override touched its own
  // cell only.
  EXPECT_EQ(Db_getval(lite_override_switch_enabl, 2), 0);
  EXPECT_EQ(answer(write("SYS.LTS.LT[2].CRS.tl", "1")), "error=\"69\"");
  // Zone 2 has one relay, so index 7 is out of range.
  EXPECT_EQ(answer(read("SYS.LTS.LT[2].CRS.CR[7].status")), "error=\"10\"");
  // Zone 1 has no relays at this point and its control relays build omitted the delay, yet a
  // request that names the delay directly still builds it.
  r = branch("SYS.LTS.LT[1].CRS.PRED");
  EXPECT_TRUE(Golden(r, "...<pre_delay tag_id=\"SYS.LTS.LT[1].CRS.PRED\"><time tag_id=\"SYS.LTS.LT[1].CRS.PRED.tm\" rw=\"1\"></time>..."));
}

TEST_F(XtreeLights, ZoneStatusOverrideIsWrittenAndReadBack) {
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].status", "2")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].status")), "val=\"2\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].s_d")), "val=\"Manual On\"");
  // Writing the value already held answers 71 and not 0. Each step here relies on the status left
  // by the one before, so they cannot be reordered freely.
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].status", "2")), "error=\"71\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].status", "x")), "error=\"11\"");   // no number: refused
  // The refused text must leave the status at 2. A plain text-to-number conversion would turn x
  // into 0 and clear it.
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].status")), "val=\"2\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].status", "0")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].status")), "val=\"0\"");
  EXPECT_NE(write("SYS.LTS.LT[1].status", "3", "").find("<resp error=\"15\">"), std::string::npos);   // no user
}

TEST_F(XtreeLights, ShutdownShowsItsDurationAndDelayOnlyWhenUsed) {
  // Neither shutdown setting is on yet, so even a full build has no duration and no delay.
  std::string r = branch("SYS.LTS.LT[1].SHTD", "full=\"1\"");
  EXPECT_EQ(r.find("<duration"), std::string::npos);
  EXPECT_EQ(r.find("<pre_delay"), std::string::npos);
  // Both settings go on before the next build, so this test does not tell which of them brings in
  // which element.
  Db_putval(1, lite_shutdown_input_enabl, 1);
  Db_putval(1, lite_timed_shutdown_enable, 1);
  r = branch("SYS.LTS.LT[1].SHTD", "full=\"1\"");
  EXPECT_NE(r.find("<duration tag_id=\"SYS.LTS.LT[1].SHTD.dur\" rw=\"1\"></duration>"), std::string::npos);
  EXPECT_NE(r.find("<pre_delay tag_id=\"SYS.LTS.LT[1].SHTD.PRED\"><time "), std::string::npos);
}

TEST_F(XtreeLights, DimmerFollowsThePhotocellAndItsNightSetback) {
  std::string r = branch("SYS.LTS.LT[3].DMMR");
  // The skylight zone gets the two outdoor limits, the night setback and the output limits. It has
  // no setpoint, which belongs to the indoor photocell case below.
  EXPECT_TRUE(Golden(r, "...<use_list_id tag_id=\"SYS.LTS.LT[3].DMMR.u_l_id\" rw=\"0\">LIS_NO_YES</use_list_id>"
                        "<min_out_at tag_id=\"SYS.LTS.LT[3].DMMR.MNOAT\"></min_out_at><max_out_at tag_id=\"SYS.LTS.LT[3].DMMR.MXOAT\"></max_out_at>"
                        "<nightsetback tag_id=\"SYS.LTS.LT[3].DMMR.NSB\"></nightsetback><min_output tag_id=\"SYS.LTS.LT[3].DMMR.MNOT\"></min_output>"
                        "<max_output tag_id=\"SYS.LTS.LT[3].DMMR.MXOT\"></max_output></dimmer></resp>"));
  EXPECT_EQ(r.find("<setpoint"), std::string::npos);
  Db_putval(1, lite_dimmer_enable, 1);   // indoor photocell: a fixed target and the output limits
  r = branch("SYS.LTS.LT[1].DMMR");
  // The search text runs on into min_output, so it also proves that nothing is built between the
  // setpoint and the output limits.
  EXPECT_NE(r.find("<setpoint tag_id=\"SYS.LTS.LT[1].DMMR.set\" rw=\"1\"></setpoint><min_output"), std::string::npos) << r;
  EXPECT_EQ(r.find("<nightsetback"), std::string::npos);
  // With the dimmer off, only the use flag with its display and list id remains, whatever the
  // photocell.
  Db_putval(0, lite_dimmer_enable, 1);
  r = branch("SYS.LTS.LT[1].DMMR");
  EXPECT_TRUE(Golden(r, "...<use_list_id tag_id=\"SYS.LTS.LT[1].DMMR.u_l_id\" rw=\"0\">LIS_NO_YES</use_list_id></dimmer></resp>"));
  EXPECT_EQ(answer(read("SYS.LTS.LT[2].DMMR.e_u")), "val=\"0\"");   // readable, never built
  // Night setback not used: its maximum output answers 10, its schedule a `schedule` with 42.
  r = branch("SYS.LTS.LT[3].DMMR.NSB", "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<nightsetback tag_id=\"SYS.LTS.LT[3].DMMR.NSB\"><use tag_id=\"SYS.LTS.LT[3].DMMR.NSB.u\" rw=\"1\"></use>"
                        "<use_display tag_id=\"SYS.LTS.LT[3].DMMR.NSB.u_dis\" rw=\"0\"></use_display>"
                        "<use_list_id tag_id=\"SYS.LTS.LT[3].DMMR.NSB.u_l_id\" rw=\"0\">LIS_NO_YES</use_list_id></nightsetback></resp>"));
  EXPECT_EQ(answer(read("SYS.LTS.LT[3].DMMR.NSB.MXOT.set")), "error=\"10\"");
  EXPECT_TRUE(Golden(read("SYS.LTS.LT[3].DMMR.NSB.SCH.type"), "...<value tag_id=\"SYS.LTS.LT[3].DMMR.NSB.SCH.type\"><schedule error=\"42\"></schedule></value>..."));
  Db_putval(1, lite_dimmer_use_nsb, 3);
  // Bit 0 is Sunday and bit 6 Saturday. 0x3e has bits 1 to 5 set, which gives -MTWRF- with a dash
  // for each weekend day.
  Db_putval(0x3e, lite_nsb_sched_days, 3);
  // SCH with an index and SCH without one reach the same days: the write below uses no index,
  // repeats this text and answers 71.
  EXPECT_EQ(answer(read("SYS.LTS.LT[3].DMMR.NSB.SCH[3].sb_d")), "val=\"-MTWRF-\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].DMMR.NSB.SCH.sb_d", "-MTWRF-")), "error=\"71\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].DMMR.NSB.SCH.sb_d", "SA")), "error=\"0\"");
  // In SA the S is Sunday, bit 0, and the A is Saturday, bit 6, so the mask becomes 0x01 + 0x40 =
  // 0x41. The weekdays set before are replaced, not added to.
  EXPECT_EQ(Db_getval(lite_nsb_sched_days, 3), 0x41);
  // Once the setback is used its maximum output exists but is read-only, so the answer changes
  // from 10 to 69. The build below shows the same with rw 0.
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].DMMR.NSB.MXOT.set", "50")), "error=\"69\"");
  r = branch("SYS.LTS.LT[3].DMMR.NSB", "full=\"1\"");
  EXPECT_NE(r.find("<schedule tag_id=\"SYS.LTS.LT[3].DMMR.NSB.SCH\">"), std::string::npos);
  EXPECT_NE(r.find("<setpoint tag_id=\"SYS.LTS.LT[3].DMMR.NSB.MXOT.set\" rw=\"0\"></setpoint>"), std::string::npos);
}

TEST_F(XtreeLights, SchedulesCountBoundsTheMembers) {
  Db_putval(2, lite_num_of_scheds, 1);
  std::string r = branch("SYS.LTS.LT[1].SCHS");
  EXPECT_TRUE(Golden(r, "...<schedules tag_id=\"SYS.LTS.LT[1].SCHS\"><total tag_id=\"SYS.LTS.LT[1].SCHS.tl\" rw=\"...\" min=\"0\" max=\"8\">2</total>"
                        "<list><schedule tag_id=\"SYS.LTS.LT[1].SCHS.SCH[1]\"></schedule><schedule tag_id=\"SYS.LTS.LT[1].SCHS.SCH[2]\"></schedule></list>..."));
  // The count is 2, so the third schedule is out of range even though up to 8 are allowed.
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].SCHS.SCH[3].type")), "error=\"10\"");
  // Days may be written without dashes; they read back in the fixed seven-place form.
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].SCHS.SCH[2].sb_d", "MTWRF")), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[1].SCHS.SCH[2].sb_d")), "val=\"-MTWRF-\"");
  // The count itself is written by a logged-in front end only.
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].SCHS.tl", "3")), "error=\"15\"");
  EXPECT_EQ(answer(write("SYS.LTS.LT[1].SCHS.tl", "3", front_end())), "error=\"0\"");
  EXPECT_EQ(Db_getval(lite_num_of_scheds, 1), 3);
}

TEST_F(XtreeLights, LoadShedOfAZone) {
  std::string r = branch("SYS.LTS.LT[3].L_S", "detail=\"1\"", front_end());
  // The load shed element carries the tag of the zone it belongs to as its reference.
  EXPECT_NE(r.find("<ref_tag_id tag_id=\"SYS.LTS.LT[3].L_S.ref_tg\" rw=\"0\">SYS.LTS.LT[3]</ref_tag_id>"), std::string::npos) << r;
  // The ideal power saved needs the zone's shed level, as at the panel.
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].L_S.I_P_S.set", "12.5", front_end())), "error=\"72\"");
  // Only the shed level changes between the two writes, so it alone turns the answer from 72 into
  // 0.
  Db_putval(1, lite_shed_level, 3);
  // The ideal power saved is written as the whole number of the set text.
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].L_S.I_P_S.set", "12.5", front_end())), "error=\"0\"");
  EXPECT_EQ(answer(read("SYS.LTS.LT[3].L_S.I_P_S.set", front_end())), "val=\"12.00\"");
  // 12.5 was stored as 12, so writing 12 changes nothing and answers 71.
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].L_S.I_P_S.set", "12", front_end())), "error=\"71\"");
  // The value is the one already stored, yet the answer is 15 and not 71: the requester is checked
  // before the value.
  EXPECT_EQ(answer(write("SYS.LTS.LT[3].L_S.I_P_S.set", "12", Super)), "error=\"15\"");
}
}  // namespace
