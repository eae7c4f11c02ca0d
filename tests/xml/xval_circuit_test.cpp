// Circuit, defrost and case items on a configured database: rack 1, group 1, circuit 1 of the
// kind under test, with networked controllers and board points wired by hand.
#include <cstdio>
#include <string>

#include "Database/DB-RW-INT.h"
#include "Database/DB74-DEF.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "xml/XVAL.h"
#include "xml_fixture.h"

namespace {
class XvalCircuit : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_context = {};
    Xml_session_word = 0x0101;   // supervisor
    Xml_unit_system = 0;
    Xml_language = 0;
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_puts("A", refr_racks_id, 1);
    Xml_context.rack_index = Xml_context.suction_index = Xml_context.circuit_index = 1;
    Xml_context.case_index = 1;
    Xml_context.defrost_count = 1;
    Xml_context.defrost_index = 1;
    Collect_diag();
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    Xml_session_word = 0;
    Xml_unit_system = 0;
    XmlDbTest::TearDown();
  }
  void kind(int k) {
    Db_putval(k, rfct_type, 1, 1);
    Xml_context.circuit_kind = k;
  }
  // Case k of circuit 1 names networked controller `node` (1..162) at node address addr; the node
  // answers when `up`.
  static void device(int ref, int k, int node, int addr, int node_type, bool up = true) {
    Db_putval(node, ref, 1, 1, k);
    int bk = Parm_defs[Db_pidx(ref)].bp_kind;
    Db_poke(Bp_kind[bk].pnum[0], node - 1, addr);
    Db_putval(up ? 1 : 0, dbsy_node_status, node_type, addr);
  }
  static void dcu_bits(int node, std::initializer_list<std::pair<int, uint8_t>> bytes) {
    uint8_t rec[32] = {};
    for (auto& b : bytes) rec[b.first] = b.second;
    Db_puta(rec, octl_dc_status, BPINDEX, node);
  }
  static int geti(int id) {
    int32_t v = -999;
    int rc = Xval_geti(id, &v);
    return rc == 0 ? v : -1000 - rc;
  }
  static std::string gets(int id) {
    char out[Xval_text_size];
    int rc = Xval_gets(id, out);
    return rc == 0 ? std::string(out) : "error " + std::to_string(rc);
  }
};

// A compressor's inverter speed: the speed at maximum, kept with the first compressor, times the
// compressor's own percentage over the group's maximum speed.
TEST_F(XvalCircuit, InverterSpeedOfEachCompressor) {
  Db_putval(1, rfcp_inv_cntl_type, 1, 1);
  Db_putval(1, rfcp_algo_inv_status, 1, 1);
  Db_putfval(250.0, rfcp_rpm_at_max, 1, 1);
  Db_putfval(100.0, rfcp_sctn_max_speed, 1);
  Db_putfval(75.0, rfcp_algo_inv_pct, 1, 1);
  Db_putfval(50.0, rfcp_algo_inv_pct, 1, 2);
  Xml_context.compressor_index = 1;
  EXPECT_EQ(geti(371), 187);
  Xml_context.compressor_index = 2;
  EXPECT_EQ(geti(371), 125);
}

TEST_F(XvalCircuit, DefrostStatusOfCaseControllersAndDoorUnits) {
  kind(2);
  device(rf16_addr, 1, 20, 7, 5);
  struct Case {
    int reg, manual, expect;
  } cases[] = {{4, 0, 0}, {5, 0, 0}, {2, 0, 1}, {2, 2, 3}, {4, 1, 2}, {25, 0, -1010}};
  for (const Case& c : cases) {
    Db_putval(c.reg, octl_regulator_status, BPINDEX, 20);
    Db_putval(c.manual, wk16_manual_def, 20);
    EXPECT_EQ(geti(446), c.expect) << c.reg << " " << c.manual;
  }
  Db_putval(0, dbsy_node_status, 5, 7);   // the controller does not answer
  EXPECT_EQ(geti(446), -1010);
  EXPECT_EQ(Xval_puti(446, 2), 10);       // shown, never commanded

  kind(5);
  device(rfdc_addr, 1, 30, 9, 14);
  struct Dcu {
    uint8_t b18, b25, b26;
    int expect;
  } dcus[] = {{0x20, 0, 0, 0}, {0x40, 0, 0x04, 0}, {0, 0x04, 0x04, 2}, {0, 0, 0x04, 3}, {0, 0x04, 0, 1}};
  for (const Dcu& d : dcus) {
    dcu_bits(30, {{18, d.b18}, {25, d.b25}, {26, d.b26}});
    EXPECT_EQ(geti(446), d.expect) << int(d.b18) << " " << int(d.b25) << " " << int(d.b26);
  }
  kind(0);
  EXPECT_EQ(geti(446), -1010);
}

TEST_F(XvalCircuit, StatusTextsOfNetworkedCircuitsAndCases) {
  kind(5);
  device(rfdc_addr, 1, 30, 9, 14);
  dcu_bits(30, {{18, 0x02}, {19, 0x80}});   // bit 15 wins over bit 1
  EXPECT_EQ(gets(407), "External Shutdown");
  EXPECT_EQ(gets(509), "External Shutdown");
  dcu_bits(30, {{18, 0x01}, {25, 0x02}});
  Db_putval(1, rfdc_control_type, 1, 1);
  EXPECT_EQ(gets(509), "Cutin");
  dcu_bits(30, {});
  EXPECT_EQ(gets(509), "*");
  Db_putval(0, dbsy_node_status, 14, 9);
  EXPECT_EQ(gets(407), "Offline");

  kind(2);
  device(rf16_addr, 1, 20, 7, 5);
  Db_putval(2, octl_regulator_status, BPINDEX, 20);
  EXPECT_EQ(gets(407), "Normal Operation");
  Db_putval(0, dbsy_node_status, 5, 7);
  EXPECT_EQ(gets(407), "Offline");
  Db_puts("CASE 7", octl_name, BPINDEX, 20);
  EXPECT_EQ(gets(510), "CASE 7");
}

// A generic circuit whose node 3 (network address 9) serves cases 1 and 2: its description
// (slot 1, an evaporator) names row 0 as case 1's status and row 1 as case 2's, both listed.
TEST_F(XvalCircuit, StatusOfGenericCircuitsAndCasesByNodeState) {
  for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
  Device_slot& slot = dev_slots[0];
  slot.installed = 1;
  slot.num_parm = 2;
  Dev_list& l = slot.dev.list[0];
  l.count = 3;
  const char* items[] = {"Cutin", "Cutout", "Defrost"};
  for (int i = 0; i < 3; ++i) {
    l.value[i] = i;
    std::snprintf(l.text[i], sizeof l.text[i], "%s", items[i]);
  }
  for (int r = 0; r < 2; ++r) {
    slot.vq2type[r] = 'I';
    slot.dyn_list[r] = 1;
    slot.sp.case_status[r] = uint16_t(r + 1);
  }
  Db_putval(1, octl_generic_category, 1, 1);
  kind(6);
  device(rfgn_addr, 1, 3, 9, 17);
  device(rfgn_addr, 2, 3, 9, 17);
  EXPECT_EQ(gets(407), "error 10");   // no description yet
  Db_putval(1, octl_generic_file_idx, BPINDEX, 3);
  Gn_set_value(2, 0, 2);
  Gn_set_value(2, 1, 0);
  Xml_context.case_index = 2;
  struct Case {
    int state;
    const char *circuit, *case2;
  } cases[] = {{0, "Offline", "Offline"}, {1, "Defrost", "Cutin"},       {2, "Defrost", "Cutin"},
               {3, "Error", "Error"},     {4, "Offline", "Offline"},     {5, "Defrost", "error 10"},
               {6, "Defrost", "Cutin"},   {7, "error 10", "error 10"}};
  for (const Case& c : cases) {
    Db_putval(c.state, dbsy_node_status, 17, 9);
    EXPECT_EQ(gets(407), c.circuit) << c.state;
    EXPECT_EQ(gets(509), c.case2) << c.state;
  }
  Db_putval(1, dbsy_node_status, 17, 9);
  Xml_context.case_index = 1;
  EXPECT_EQ(gets(509), "Defrost");
  Gn_set_value(2, 0, 9);   // a value its list does not hold
  EXPECT_EQ(gets(407), "erx");
}

TEST_F(XvalCircuit, DefrostTerminationTextsFollowTheKind) {
  struct Case {
    int kind, type, term;
    const char *text, *list;
  } cases[] = {{2, 0, 2, "Defrost Temp", "LIS_DEFROST_TERMINATION1_TYPE"},
               {2, 0, 4, "Gas Out Temp", "LIS_DEFROST_TERMINATION1_TYPE"},
               {2, 1, 1, "Case Temp", "LIS_DEFROST_TERMINATION2_TYPE"},
               {5, 0, 1, "DIG", "LIS_DCU_DEFR_TYPES"}};
  for (const Case& c : cases) {
    kind(c.kind);
    Db_putval(c.type, rf16_type, 1, 1);
    Db_putval(c.term, c.kind == 2 ? rf16_defr_terminate_type : rfdc_term_type, 1, 1);
    EXPECT_EQ(gets(453), c.text);
    EXPECT_EQ(gets(454), c.list);
  }
  kind(4);
  EXPECT_EQ(gets(453), "error 10");
  EXPECT_EQ(gets(454), "LIS_VADE_DEFROST_TERM");
  Db_putval(2, rfdm_defr_type, 1, 1);
  EXPECT_EQ(gets(443), "Hot Gas");
  Xml_context.defrost_count = 0;
  EXPECT_EQ(gets(443), "error 10");
}

// A case controller or door control unit circuit's start time is the one of the defrost the context
// names: each defrost of the day reads and writes its own.
TEST_F(XvalCircuit, CaseControllerStartTimeOfEachDefrost) {
  struct Case { int kind, start_pnum; };
  for (const Case c : {Case{2, rf16_defr_start_time_sp}, Case{5, rfdc_start_time}}) {
    SCOPED_TRACE(c.kind);
    kind(c.kind);
    Db_putval(1, rf16_defr_cntl, 1, 1);
    const int times[3] = {100, 830, 1545};
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(Db_putval(times[k - 1], c.start_pnum, 1, 1, k), AOK);
    Xml_context.defrost_count = 3;
    for (int k = 1; k <= 3; ++k) {
      Xml_context.defrost_index = k;
      EXPECT_EQ(geti(477), times[k - 1]) << k;
    }
    Xml_context.defrost_index = 2;
    EXPECT_EQ(Xval_puti(477, 1010), 0);
    EXPECT_EQ(Db_getval(c.start_pnum, 1, 1, 2), 1010);
    EXPECT_EQ(Db_getval(c.start_pnum, 1, 1, 1), 100);
    EXPECT_EQ(Db_getval(c.start_pnum, 1, 1, 3), 1545);
  }
  // A door control unit keeps six start times: a seventh defrost has none to read or write.
  Xml_context.defrost_count = 7;
  Xml_context.defrost_index = 7;
  int32_t v = 0;
  EXPECT_NE(Xval_geti(477, &v), 0);
  EXPECT_NE(Xval_puti(477, 1200), 0);
}

TEST_F(XvalCircuit, DefrostSettingWritesRouteByKindWithAudit) {
  kind(2);
  Db_putval(0, rf16_defr_cntl, 1, 1);
  EXPECT_EQ(geti(476), 0);                 // defrost control off reads 0
  EXPECT_EQ(Xval_puti(476, 3), 0);         // and writing a count switches it on
  EXPECT_EQ(Db_getval(rf16_defr_cntl, 1, 1), 1);
  EXPECT_EQ(Db_getval(rf16_defr_num_per_day_sp, 1, 1), 3);
  EXPECT_NE(diag().find("From 0 To 3"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(476, 3), 71);
  EXPECT_EQ(Xval_puti(476, 0), 0);         // 0 switches defrost control off
  EXPECT_EQ(Db_getval(rf16_defr_cntl, 1, 1), 0);

  Db_putval(1, rf16_defr_terminate_type, 1, 1);
  Xml_unit_system = 1;
  EXPECT_EQ(Xval_putf(455, 5.0), 0);       // metric: stored in degrees F
  EXPECT_NEAR(Db_getfval(rf16_defr_term_temp_sp, 1, 1), 41.0, 0.05);
  EXPECT_NE(diag().find("Termination temperature"), std::string::npos) << diag();
  Xml_unit_system = 0;
  EXPECT_EQ(Xval_puti(459, 12), 0);
  EXPECT_EQ(Db_getval(rf16_defr_min_duration, 1, 1), 12);
  EXPECT_EQ(Xval_puti(477, 430), 0);
  EXPECT_EQ(Db_getval(rf16_defr_start_time_sp, 1, 1, 1), 430);

  Db_putval(0, rf16_defr_terminate_type, 1, 1);   // termination not shown: no setpoint
  EXPECT_EQ(Xval_putf(455, 50.0), 10);
  for (int id : {456, 460, 471}) EXPECT_EQ(Xval_puti(id, 1), 10) << id;
}

TEST_F(XvalCircuit, AntisweatWritesCompareWithTheirOwnValue) {
  kind(0);
  Db_putval(1, rfct_antisweat_enable, 1, 1);
  Db_putval(1, rfct_antisweat_digi_anlg, 1, 1);   // analog
  Db_putval(30, rfct_min_antisweat_percent, 1, 1);
  EXPECT_EQ(Xval_puti(425, 1), 71);
  EXPECT_EQ(Xval_puti(435, 30), 71);     // its own value, not the low setpoint
  EXPECT_EQ(Xval_puti(435, 40), 0);
  EXPECT_EQ(Db_getval(rfct_min_antisweat_percent, 1, 1), 40);
  EXPECT_NE(diag().find("Minimum run percentage"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(425, 0), 0);       // digital from now on
  EXPECT_NE(diag().find("Analog To Digital"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(435, 50), 10);     // no run percentage when digital
  Xml_unit_system = 1;
  EXPECT_EQ(Xval_putf(428, 5.0), 0);
  EXPECT_NEAR(Db_getfval(rfct_high_as_setting, 1, 1), 41.0, 0.05);
  Xml_unit_system = 0;
  EXPECT_EQ(Xval_puti(434, 25), 0);
  EXPECT_EQ(geti(434), 25);
  EXPECT_EQ(Xval_puti(422, 0), 0);
  EXPECT_EQ(Db_getval(rfct_antisweat_enable, 1, 1), 0);
  kind(6);
  EXPECT_EQ(Xval_puti(422, 1), 10);      // a generic circuit has no anti-sweat setting here
}

TEST_F(XvalCircuit, RelayAndInputOverrideAndName) {
  kind(0);
  Db_putval(1, rfct_antisweat_enable, 1, 1);
  Db_putval(5, rfct_antisweat, 1, 1);
  Db_puts("ASW 1", digi_name, BPINDEX, 5);
  EXPECT_EQ(geti(439), 1);               // automatic, off
  EXPECT_EQ(Xval_puti(439, 2), 0);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 5), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 5), 1);
  EXPECT_NE(diag().find("ASW 1"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(439, 7), 65);
  EXPECT_EQ(Xval_puts(438, "ASW 1"), 71);
  EXPECT_EQ(Xval_puts(438, "HEATER"), 0);
  EXPECT_EQ(gets(438), "HEATER");
  Db_putval(1, rfct_antisweat_digi_anlg, 1, 1);   // analog: no relay
  EXPECT_EQ(Xval_puts(438, "X"), 10);
  EXPECT_EQ(Xval_puti(439, 3), 10);
}

TEST_F(XvalCircuit, CaseInputOverrideOffsetAndNames) {
  kind(1);
  Db_putval(2, rfct_subc_index, 1, 1);
  Db_putval(8, rfsc_temp, 1, 2);
  Db_putval(6, rfsc_outp, 1, 2);
  Db_puts("SUBCOOL 1A", digi_name, BPINDEX, 6);
  Db_putval(2, rfsc_num_of_valves, 1, 2);
  EXPECT_EQ(gets(510), "SUBCOOL 1 ");
  Db_putval(1, rfsc_num_of_valves, 1, 2);
  EXPECT_EQ(gets(510), "SUBCOOL 1A");
  Db_putval(2, digi_override_status, BPINDEX, 6);
  Db_putval(1, digi_current_value, BPINDEX, 6);
  EXPECT_EQ(gets(509), "Temp Control, Man On");

  Db_putfval(38.5, anlg_current_value, BPINDEX, 8);
  float f;
  ASSERT_EQ(Xval_getf(502, &f), 0);
  EXPECT_NEAR(f, 38.5, 0.05);
  EXPECT_EQ(Xval_puti(505, 2), 0);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 8), 2);
  EXPECT_NE(diag().find("Case"), std::string::npos) << diag();
  Xml_unit_system = 1;
  EXPECT_EQ(Xval_putf(506, 1.0), 0);   // a difference: 1.8 degrees F
  EXPECT_NEAR(Db_getfval(anlg_calibration, BPINDEX, 8), 1.8, 0.05);
  Xml_unit_system = 0;

  kind(0);   // an own circuit reads no case value, but its input's override
  Db_putval(3, rfct_case_temp, 1, 1, 1);
  EXPECT_EQ(Xval_getf(502, &f), 10);
  EXPECT_EQ(geti(505), 0);
  Db_puts("CASE A1", anlg_name, BPINDEX, 3);
  EXPECT_EQ(gets(510), "CASE A1");
  Xml_context.case_index = 0;
  EXPECT_EQ(geti(505), -1010);
}

TEST_F(XvalCircuit, DoorUnitCaseTemperature) {
  kind(5);
  device(rfdc_addr, 1, 30, 9, 14);
  uint8_t rec[32] = {0x01, 0x81};   // 385 tenths
  Db_puta(rec, octl_dc_system_temps, BPINDEX, 30);
  float f;
  ASSERT_EQ(Xval_getf(502, &f), 0);
  EXPECT_NEAR(f, 38.5, 0.05);
  rec[0] = 0x7f, rec[1] = 0xff;   // no value
  Db_puta(rec, octl_dc_system_temps, BPINDEX, 30);
  EXPECT_EQ(Xval_getf(502, &f), 10);
}

TEST_F(XvalCircuit, MonitorStatusAndInputs) {
  kind(0);
  Xml_context.rack_kind = 2;
  EXPECT_EQ(geti(531), 3682);   // nothing assigned
  EXPECT_EQ(gets(532), "Uncfg");
  Db_putval(2, rfct_mon_pt_alrm_inhibit, 1, 1);
  EXPECT_EQ(geti(531), 1805);
  EXPECT_EQ(gets(532), "Inhibit wait");
  Db_putval(0, rfct_mon_pt_alrm_inhibit, 1, 1);

  // A defrost monitor input on a networked input module.
  Db_putval(1, rfct_mon_defr_oi_enab, 1, 1);
  Db_putval(4, rfct_mon_defr_oi, 1, 1);
  Bdpt bp;
  Bdpt_from_addr(&bp, 0, 12, 0, 3);
  Db_poke(Bp_kind[0].pnum[0], 3, bp.num);
  Db_putval(1, digi_current_value, BPINDEX, 4);
  Db_putval(0, dbsy_node_status, 1, 12);
  EXPECT_EQ(geti(533), 2605);
  EXPECT_EQ(gets(534), "Offline");
  Db_putval(1, dbsy_node_status, 1, 12);
  EXPECT_EQ(geti(533), 1);
  EXPECT_EQ(gets(534), "On");
  Db_putval(3, rfct_algo_status, 1, 1);
  EXPECT_EQ(geti(531), 3);
  EXPECT_EQ(gets(532), "Defrosting");
  EXPECT_EQ(gets(536), "error 10");   // clean input not enabled
  Xml_context.rack_kind = 0;
  Db_putval(1, rfct_clean_oi_enab, 1, 1);
  EXPECT_EQ(geti(535), -1010);        // the clean input's status needs a rack of type 2
  EXPECT_EQ(gets(536), "Uncfg");
}

TEST_F(XvalCircuit, CaseSchedulesFollowTheCircuitDevice) {
  kind(2);
  device(rf16_addr, 1, 20, 7, 5);
  device(rf16_addr, 2, 21, 8, 5);
  Db_putval(3, octl_gsp_defrost, BPINDEX, 20);
  Db_putval(4, octl_gsp_defrost, BPINDEX, 21);
  Db_putval(2, octl_gsp_case_lites, BPINDEX, 20);
  Db_putval(4, gsp_usage, 3);
  Db_putval(5, gsp_usage, 4);
  Xml_context.case_index = 2;   // no description: case 1's controller serves the circuit
  EXPECT_EQ(geti(527), 3);
  EXPECT_EQ(geti(528), 0);
  EXPECT_EQ(geti(524), 2);
  // A description without the circuit bit, stored directly: choosing the slot through the write
  // action would load a description this fixture never installs.
  Db_raw_put(Db_pidx(octl_generic_file_idx), 20 - 1, 1);
  EXPECT_EQ(geti(527), 0);    // case 2's schedule 4 is a coordinated one
  EXPECT_EQ(geti(528), 4);
  Db_putval(1, octl_generic_category, 1, 2);   // the circuit bit
  EXPECT_EQ(geti(527), 3);
}
}  // namespace

namespace {
class XvalCondenser : public XvalCircuit {
 protected:
  void SetUp() override {
    XvalCircuit::SetUp();
    Xml_context.condenser_kind = 1;
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(11, rfcd_dsch_psi, 1);
    Db_putval(12, rfcd_cond_temp, 1);
  }
};

TEST_F(XvalCondenser, ControlPointBySensorAndKind) {
  Db_putfval(180.0, anlg_current_value, BPINDEX, 11);
  Db_putfval(95.0, anlg_current_value, BPINDEX, 12);
  Db_putfval(90.0, rfcd_sat_cond_temp, 1);
  struct Case {
    int kind, sensor, wcc_sensor;
    float value;
  } cases[] = {{1, 1, 0, 180.0f}, {2, 2, 0, 180.0f}, {1, 3, 0, 90.0f}, {3, 3, 0, 180.0f}, {3, 0, 1, 95.0f}};
  for (const Case& c : cases) {
    Xml_context.condenser_kind = c.kind;
    Db_putval(c.kind, rfcd_cond_style, 1);   // a new style or sensor clears the points
    Db_putval(c.sensor, rfcd_cntl_sensor_type, 1);
    Db_putval(11, rfcd_dsch_psi, 1);
    Db_putval(12, rfcd_cond_temp, 1);
    Db_putfval(180.0, anlg_current_value, BPINDEX, 11);
    Db_putfval(95.0, anlg_current_value, BPINDEX, 12);
    Db_putval(c.wcc_sensor, rfcd_wcc_ctrl_snsr_type, 1);
    float f;
    ASSERT_EQ(Xval_getf(579, &f), 0) << c.kind << " " << c.sensor;
    EXPECT_NEAR(f, c.value, 0.05) << c.kind << " " << c.sensor;
  }
  // The computed temperature has no point: no manual status, no offset.
  Xml_context.condenser_kind = 1;
  Db_putval(1, rfcd_cond_style, 1);
  Db_putval(3, rfcd_cntl_sensor_type, 1);
  float f;
  EXPECT_EQ(geti(580), -1010);
  EXPECT_EQ(Xval_getf(592, &f), 10);
  Xml_context.condenser_kind = 0;
  EXPECT_EQ(Xval_getf(579, &f), 10);
}

TEST_F(XvalCondenser, OverrideAndOffsetWritesOfTheControlPoint) {
  Db_putval(1, rfcd_cntl_sensor_type, 1);   // the discharge pressure point
  EXPECT_EQ(Xval_puti(580, 2), 0);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 11), 2);
  EXPECT_NE(diag().find("Condenser"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(580, 2), 71);
  Xml_unit_system = 1;
  EXPECT_EQ(Xval_putf(592, 1.0), 0);        // metric pressure: 1 bar is 14.5 psi
  EXPECT_NEAR(Db_getfval(anlg_calibration, BPINDEX, 11), 14.5, 0.05);
  Xml_context.condenser_kind = 3;           // a water-cooled one with a temperature sensor
  Db_putval(3, rfcd_cond_style, 1);
  Db_putval(12, rfcd_cond_temp, 1);
  Db_putval(1, rfcd_wcc_ctrl_snsr_type, 1);
  EXPECT_EQ(Xval_putf(592, 1.0), 0);        // a difference: 1.8 F
  EXPECT_NEAR(Db_getfval(anlg_calibration, BPINDEX, 12), 1.8, 0.05);
}

TEST_F(XvalCondenser, InverterSpeedAndUnitKeywords) {
  Db_putval(1, rfcd_inv_cntl_type, 1);
  Db_putval(1, rfcd_inv_status, 1);
  Db_putfval(1750, rfcd_rpm_at_max, 1);
  Db_putfval(100.0, rfcd_max_speed, 1);
  Db_putfval(50.0, rfcd_inv_pct, 1);
  EXPECT_EQ(geti(602), 875);
  Db_putval(2, rfcd_inv_status, 1);   // not running: its status is shown instead
  EXPECT_EQ(geti(602), -1010);
  EXPECT_EQ(gets(630), "error 10");
  Db_putval(1, rfcd_air_split_psi_ovrd_enabl, 1);
  EXPECT_EQ(gets(630), "psi");
  Db_putval(0, rfcd_cntl_sensor_type, 1);   // drop-leg control shows the drop-leg values
  EXPECT_EQ(gets(583), "degf");
}
}  // namespace

namespace {
TEST_F(XvalCircuit, UnloaderOverrideWithAudit) {
  Xml_context.compressor_index = 2;
  Xml_context.unloader_index = 1;
  Db_putval(9, rfcp_unld, 1, 2, 1);
  Db_putval(10, rfcp_unld, 1, 2, 2);
  EXPECT_EQ(geti(391), 1);   // automatic, off
  EXPECT_EQ(Xval_puti(391, 2), 0);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 9), 2);
  EXPECT_NE(diag().find("Comp2 Unloader1"), std::string::npos) << diag();
  EXPECT_EQ(Xval_puti(391, 2), 71);
  EXPECT_EQ(Xval_puti(391, 9), 65);
  Xml_context.unloader_index = 2;   // the second unloader has an output of its own
  EXPECT_EQ(geti(391), 1);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 10), 0);
}
// Minutes as most loaded case of the context's case, by the chosen length (1 today, 2 the week
// average, else the month average), packed with the circuit and case numbers.
TEST_F(XvalCircuit, MostLoadedMinutesOfTheCase) {
  kind(0);
  Db_putval(4, rfsg_float_on_type, 1);
  Xml_context.case_index = 2;
  Db_putval(300, rfct_mlc_today_min, 1, 1, 2);
  Db_putval(1000, rfct_mlc_week_avg, 1, 1, 2);
  Db_putval(7, rfct_mlc_today_min, 1, 1, 1);   // another case
  Db_putval(1, rfct_mlc_time_length, 1, 1);
  EXPECT_EQ(geti(511), 300 * 65536 + 1 * 256 + 2);
  Db_putval(2, rfct_mlc_time_length, 1, 1);
  EXPECT_EQ(geti(511), 1000 * 65536 + 1 * 256 + 2);
  Db_putval(3, rfct_mlc_time_length, 1, 1);
  EXPECT_EQ(geti(511), 0);   // no month average yet
}
}  // namespace
