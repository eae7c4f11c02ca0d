// The circuits of a suction group: the paged list, the circuit by its type, its name, offset,
// anti-sweat, dual temperature, relays, cut-in and cut-out and stages; and the group's night setback.
#include "xtree_refr.h"

namespace {
class XtreeCircuits : public XtreeRefrTest {
 protected:
  void SetUp() override {
    XtreeRefrTest::SetUp();
    circuits(5);
  }
  static void circuits(int n) {
    Db_putval(n, rfct_num_of_circuits, 1);
    for (int c = 1; c <= n; c++) Db_putval(0, rfct_type, 1, c);
  }
};

const std::string SG = "SYS.RKS.RK[1].SGS.SG[1]";
const std::string CTS = SG + ".CTS";

TEST_F(XtreeCircuits, LocatedListPagesFromIndexAtMostCount) {
  struct Case {
    const char* attrs;
    std::vector<int> listed;
  } cases[] = {
      {"index=\"3\" count=\"2\"", {3, 4}},
      {"index=\"3\" count=\"0\"", {3, 4, 5}},
      {"index=\"0\" count=\"2\"", {1, 2}},
      {"count=\"10\"", {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    std::string r = branch(CTS, c.attrs);
    SCOPED_TRACE(c.attrs);
    EXPECT_NE(r.find("<total tag_id=\"" + CTS + ".tl\" rw=\"0\">5</total>"), std::string::npos) << r;
    EXPECT_EQ(Count_of(r, "<circuit "), int(c.listed.size())) << r;
    for (int k : c.listed)
      EXPECT_NE(r.find("<circuit tag_id=\"" + CTS + ".CT[" + std::to_string(k) + "]\"></circuit>"), std::string::npos) << r;
  }
  // A group without circuits: a total of 0 and no list.
  circuits(0);
  EXPECT_TRUE(Golden(branch(CTS), "...<circuits tag_id=\"" + CTS + "\"><total tag_id=\"" + CTS + ".tl\" rw=\"0\">0</total></circuits></resp>"));
}

TEST_F(XtreeCircuits, ACircuitsListLowersTheCountForTheRestOfTheRequest) {
  // Two groups; the first has two circuits, the second five: the second list, built after the
  // first, sees the count lowered to 2 but lists all its circuits (it is not the located list).
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(2, rfct_num_of_circuits, 1);
  Db_putval(5, rfct_num_of_circuits, 2);
  std::string r = branch("SYS.RKS.RK[1].SGS", "full=\"1\" count=\"10\"");
  EXPECT_EQ(Count_of(r, "<circuit "), 7) << r;
  EXPECT_EQ(Xml_context.list_count, 2);
}

TEST_F(XtreeCircuits, ReadSystemShowsNameAndCasesOnlyUnlessTyped) {
  std::string r = Tree_reply(Tree_request("read_system", ""));
  const std::string C = CTS + ".CT[1]";
  EXPECT_NE(r.find("<circuit tag_id=\"" + C + "\"><name tag_id=\"" + C + ".NM\"><name_display tag_id=\"" + C +
                   ".NM.n_d\" rw=\"0\">Meat Box AA1</name_display></name><cases tag_id=\"" + C + ".CAS\">"),
            std::string::npos) << r;
  r = Tree_reply(Tree_request("read_system", "type=\"1\""));
  EXPECT_NE(r.find("<circuit tag_id=\"" + C + "\"><type tag_id=\"" + C + ".type\" rw=\"0\">0</type>"
                   "<status_display error=\"10\"></status_display>"
                   "<eng_units tag_id=\"" + C + ".e_u\" rw=\"0\">3</eng_units>"
                   "<eng_units_display tag_id=\"" + C + ".e_u_d\" rw=\"0\">degf</eng_units_display><name "),
            std::string::npos) << r;
  EXPECT_EQ(r.find("type_display"), std::string::npos);
  EXPECT_EQ(r.find("<setpoint"), std::string::npos);
}

TEST_F(XtreeCircuits, CircuitValuesAndSubTreesByType) {
  Db_putval(2, rfct_type, 1, 2);   // case controller
  Db_putval(1, rfct_type, 1, 3);   // subcooler
  Db_putval(5, rfct_type, 1, 4);   // door control unit
  Db_putfval(38.0f, rfct_target_temp, 1, 1);
  struct Case {
    int ct;
    std::vector<const char*> has, lacks;
  } cases[] = {
      {1, {"<setpoint tag_id=\"" , "<cases "}, {"<offset ", "<antisweat ", "<refrig_run_time ", "<dual_temp "}},
      {2, {"<offset ", "<refrig_run_time ", "<antisweat ", "<defrosts ", "<dual_temp ", "<cases "}, {"<cutin ", "<stage "}},
      {3, {"<valves_total ", "<stages_total ", "CT[3].CAS.CA[1].OFS\""}, {"CT[3].OFS\"", "<antisweat ", "CT[3].set\""}},
      {4, {"<cutin ", "<cutout ", "<antisweat "}, {"<offset ", "CT[4].set\""}},
  };
  for (const Case& c : cases) {
    std::string r = branch(CTS + ".CT[" + std::to_string(c.ct) + "]", "full=\"1\" detail=\"1\"");
    for (const char* h : c.has) EXPECT_NE(r.find(h), std::string::npos) << c.ct << " " << h << "\n" << r;
    for (const char* l : c.lacks) EXPECT_EQ(r.find(l), std::string::npos) << c.ct << " " << l << "\n" << r;
  }
  // Without detail the detail-form values are placeholders while the list id carries its text.
  const std::string C = CTS + ".CT[1]";
  EXPECT_TRUE(Golden(branch(C), "...<circuit tag_id=\"" + C + "\"><type tag_id=\"" + C + ".type\" rw=\"0\"></type>"
                                "<type_display tag_id=\"" + C + ".type_d\" rw=\"0\"></type_display>"
                                "<list_id tag_id=\"" + C + ".l_id\" rw=\"0\">LIS_CIRCUIT_TYPE</list_id>"
                                "<status_display tag_id=\"" + C + ".s_d\" rw=\"0\"></status_display>"
                                "<setpoint tag_id=\"" + C + ".set\" rw=\"1\"></setpoint>..."));
  struct Read {
    std::string tag, attrs;
  } reads[] = {
      {C + ".set", "val=\"38.00\""},
      {C + ".type", "val=\"0\""},
      {C + ".type_l_id", "val=\"LIS_CIRCUIT_TYPE\""},
      {C + ".l_id", "error=\"69\""},       // the list id element's own code is not a value code
      {C + ".m_e_l_id", "error=\"69\""},   // only a generic circuit has it
      {C + ".NM.n_d", "val=\"Meat Box AA1\""},
      {C + ".OFS.set", "error=\"10\""},    // a type-0 circuit has no offset
      {C + ".A_S.u", "error=\"69\""},
      {C + ".DLT.u", "error=\"69\""},
      {CTS + ".CT[2].A_S.HI.set", "error=\"69\""},   // anti-sweat not in use
      {CTS + ".CT[2].RO.status", "error=\"10\""},     // the circuit drives no relay of its own
      {CTS + ".CT[2].CI.set", ""},                    // a cutin element of its own, see below
      {CTS + ".CT[3].STG[2].set", "error=\"69\""},
      {CTS + ".CT[3].OFS.set", "error=\"10\""},
  };
  for (const Read& r : reads)
    if (!r.attrs.empty()) {
      EXPECT_EQ(answer(r.tag), r.attrs) << r.tag;
    }
  EXPECT_TRUE(Golden(read(CTS + ".CT[2].CI.set"),
                     "...<value tag_id=\"" + CTS + ".CT[2].CI.set\"><cutin error=\"69\"></cutin></value></resp>"));
}

TEST_F(XtreeCircuits, SubcoolerStagesAreListed) {
  Db_putval(1, rfct_type, 1, 1);
  Db_putval(1, rfct_subc_index, 1, 1);
  Db_putval(3, rfsc_num_of_stages, 1, 1);
  Db_putfval(20.0f, rfsc_cutout_sp, 1, 1);
  const std::string C = CTS + ".CT[1]";
  std::string r = branch(C, "full=\"1\"");
  EXPECT_NE(r.find("<stages_total tag_id=\"" + C + ".stgs_t\" rw=\"0\">3</stages_total>"), std::string::npos) << r;
  for (int s = 1; s <= 3; s++)
    EXPECT_NE(r.find("<stage tag_id=\"" + C + ".STG[" + std::to_string(s) + "]\"><cutin "), std::string::npos) << r;
  EXPECT_EQ(answer(C + ".STG[2].CO.set"), "val=\"20.00\"");
  // read_system shows no stages.
  r = Tree_reply(Tree_request("read_system", "type=\"1\""));
  EXPECT_EQ(r.find("<stage "), std::string::npos);
}

TEST_F(XtreeCircuits, SetpointWriteIsAuditedAndChecked) {
  const std::string C = CTS + ".CT[1]";
  std::string w = write(C + ".set", "36.5");
  EXPECT_NE(w.find("error=\"0\""), std::string::npos) << w;
  EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), 36.5f);
  EXPECT_NE(write(C + ".set", "36.5").find("error=\"71\""), std::string::npos);
  EXPECT_NE(write(C + ".type", "2").find("error=\"69\""), std::string::npos);
  EXPECT_NE(write(C + ".set", "36.5abc").find("error=\"11\""), std::string::npos);   // no number: refused
  EXPECT_NE(write(C + ".set", "30.5x").find("error=\"11\""), std::string::npos);
  EXPECT_NE(Tree_reply(Tree_request("write_value", "", "<setpoint tag_id=\"" + C + ".set\" set=\"30\"/>")).find("error=\"15\""),
            std::string::npos);
  EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), 36.5f);
}

TEST_F(XtreeCircuits, NightSetbackFollowsItsSwitches) {
  const std::string N = SG + ".NSB";
  std::string r = branch(N, "detail=\"1\"");
  EXPECT_TRUE(Golden(r, "...<nightsetback tag_id=\"" + N + "\"><use tag_id=\"" + N + ".u\" rw=\"1\" min=\"0\" max=\"1\">0</use>"
                        "<name_display tag_id=\"" + N + ".u_dis\" rw=\"0\">No</name_display>"
                        "<list_id tag_id=\"" + N + ".u_l_id\" rw=\"0\">LIS_NO_YES</list_id></nightsetback></resp>"));
  EXPECT_EQ(answer(N + ".OFS.set"), "error=\"10\"");
  EXPECT_TRUE(Golden(read(N + ".SCH.from_t"), "...<value tag_id=\"" + N + ".SCH.from_t\"><schedule error=\"42\"></schedule></value></resp>"));
  EXPECT_EQ(answer(N + ".u_l_id"), "val=\"LIS_NO_YES\"");
  EXPECT_NE(write(N + ".u", "1").find("error=\"0\""), std::string::npos);
  r = branch(N);
  EXPECT_NE(r.find("<offset tag_id=\"" + N + ".OFS\"></offset><schedule tag_id=\"" + N + ".SCH\"></schedule>"
                   "<digi_in tag_id=\"" + N + ".DIGI\"></digi_in>"),
            std::string::npos) << r;
  r = branch(N + ".SCH");
  EXPECT_TRUE(Golden(r, "...<schedule tag_id=\"" + N + ".SCH\"><from tag_id=\"" + N + ".SCH.from_t\" rw=\"1\"></from>"
                        "<to tag_id=\"" + N + ".SCH.to_t\" rw=\"1\"></to><days tag_id=\"" + N + ".SCH.sb_d\" rw=\"1\"></days>"
                        "<holidays tag_id=\"" + N + ".SCH.sb_h\" rw=\"1\"></holidays></schedule></resp>"));
  // The scheduled offset and the digital input's offset are different items.
  EXPECT_NE(write(N + ".OFS.set", "5").find("error=\"0\""), std::string::npos);
  EXPECT_FLOAT_EQ(Db_getfval(rfsg_sched_setbk_offset_sp, 1), 5.0f);
  EXPECT_EQ(answer(N + ".DIGI.OFS.set"), "error=\"10\"");
  EXPECT_NE(write(N + ".DIGI.u", "1").find("error=\"0\""), std::string::npos);
  EXPECT_NE(write(N + ".DIGI.OFS.set", "3").find("error=\"0\""), std::string::npos);
  EXPECT_FLOAT_EQ(Db_getfval(rfsg_digi_setbk_offset_sp, 1), 3.0f);
  EXPECT_FLOAT_EQ(Db_getfval(rfsg_sched_setbk_offset_sp, 1), 5.0f);
  // A networked pack has no night setback.
  Db_putval(2, refr_type_of_rack, 1);
  EXPECT_EQ(answer(N + ".u"), "error=\"69\"");
  // A switch that cannot be read answers one error and no value.
  Db_putval(0, refr_type_of_rack, 1);
  EXPECT_EQ(answer("SYS.RKS.RK[1].SGS.SG[4].NSB.u"), "error=\"10\"");
}

TEST_F(XtreeCircuits, DefrostsListTheirStartTimes) {
  Db_putval(5, rfct_type, 1, 1);   // door control unit
  Db_putval(4, rfct_type, 1, 2);
  Db_putval(3, rfdm_num_of_defr, 1, 1);
  Db_putval(1, rfdm_defr_type, 1, 2);
  Db_putval(2, rfdm_num_of_defr, 1, 2);
  Db_putval(45, rfdc_start_time, 1, 1, 1);
  Db_putval(600, rfdc_start_time, 1, 1, 2);
  const std::string D = CTS + ".CT[1].DFS";
  std::string r = branch(D, "detail=\"1\"");
  EXPECT_NE(r.find("<defrosts tag_id=\"" + D + "\"><total tag_id=\"" + D + ".tl\" rw=\"1\" min=\""), std::string::npos) << r;
  EXPECT_NE(r.find(">3</total>"), std::string::npos) << r;
  EXPECT_EQ(Count_of(r, "<defrost "), 3) << r;
  EXPECT_NE(r.find("<defrost tag_id=\"" + D + ".DF[3]\"></defrost>"), std::string::npos) << r;
  EXPECT_EQ(answer(D + ".tl"), "val=\"3\"");
  EXPECT_EQ(answer(D + ".DF[1].tm"), "val=\"45\"");   // each defrost its own start
  EXPECT_EQ(answer(D + ".DF[2].tm"), "val=\"600\"");
  EXPECT_EQ(answer(D + ".DF.tm"), "error=\"10\"");     // no bracket: no defrost named
  EXPECT_EQ(answer(D + ".zz"), "error=\"69\"");
  // A circuit of type 4 lists one defrost whatever its count.
  r = branch(CTS + ".CT[2].DFS", "full=\"1\"");
  EXPECT_EQ(Count_of(r, "<defrost "), 1) << r;
  // A circuit controlled here has no defrosts node.
  Db_putval(0, rfct_type, 1, 3);
  EXPECT_EQ(answer(CTS + ".CT[3].DFS.tl"), "error=\"69\"");
}

TEST_F(XtreeCircuits, CasesByCircuitType) {
  Db_putval(1, rfct_num_of_sensors_per_circ, 1, 1);   // circuit 1 watches its case temperature
  const std::string A = CTS + ".CT[1].CAS";
  std::string r = branch(A, "full=\"1\"");
  EXPECT_TRUE(Golden(r, "...<cases tag_id=\"" + A + "\"><total tag_id=\"" + A + ".tl\" rw=\"0\">1</total><list>"
                        "<case tag_id=\"" + A + ".CA[1]\"><name tag_id=\"" + A + ".CA[1].NM\">...</name>"
                        "<monitor_temp tag_id=\"" + A + ".CA[1].MT\"><value tag_id=\"" + A + ".CA[1].MT.val\" rw=\"0\"></value>"
                        "...</monitor_temp></case></list></cases></resp>"));
  EXPECT_EQ(r.find("<monitor_defrost"), std::string::npos);
  EXPECT_EQ(r.find("<value tag_id=\"" + A + ".CA[1].val"), std::string::npos);   // no value group for type 0
  // A monitor the circuit does not have answers with an element of its own.
  EXPECT_TRUE(Golden(read(A + ".CA[1].MD.status"),
                     "...<value tag_id=\"" + A + ".CA[1].MD.status\"><monitor_defrost error=\"69\"></monitor_defrost></value></resp>"));
  EXPECT_EQ(answer(A + ".CA[1].SCHS.C_L.id"), "error=\"69\"");   // schedules belong to generic circuits
  EXPECT_EQ(answer(A + ".CA[1].XMLS.tl"), "error=\"69\"");
  EXPECT_EQ(answer(A + ".tl"), "val=\"1\"");
  // read_system shows a type-0 circuit's case with its name only.
  r = Tree_reply(Tree_request("read_system", ""));
  EXPECT_NE(r.find("<case tag_id=\"" + A + ".CA[1]\"><name tag_id=\"" + A + ".CA[1].NM\">"), std::string::npos) << r;
  EXPECT_EQ(r.find("<monitor_temp"), std::string::npos);
}
}  // namespace
