// HVAC unit items whose value is worked out from the unit's state: the unit and stage status as
// output statuses, the night-setback status, the status text and the status lists of inputs that
// a unit may not have.
#include <cstring>
#include <vector>

#include "devices/DEVICES.h"
#include "Database/DB-RW-INT.h"
#include "Database/DB74-DEF.h"
#include "kernel/KERN-SMON.h"
#include "xml_fixture.h"

namespace {
class XvalHvac : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_context = {};
    Xml_context.hvac_index = 1;
    Xml_context.hvac_kind = 0;
    Xml_language = 0;
  }
};

TEST_F(XvalHvac, UnitStatusFromTheFanStatus) {
  struct Case {
    int fan, status, answer;
  } cases[] = {{0, 0, 3}, {0, 22, 4}, {1, 0, 2}, {2, 0, 1}, {2, 23, 4}, {3, 0, 1}, {5, 0, 0}, {10, 0, 0},
               {11, 0, 1}, {12, 0, 0}, {13, 0, 1}};
  for (const Case& c : cases) {
    Db_putval(c.fan, hvac_fan_status, 1);
    Db_putval(c.status, hvac_status, 1);
    int32_t v = -1;
    ASSERT_EQ(Xval_geti(670, &v), 0) << c.fan;
    EXPECT_EQ(v, c.answer) << c.fan << " " << c.status;
  }
  int32_t v;
  Xml_context.hvac_kind = 6;
  EXPECT_EQ(Xval_geti(670, &v), 10);
  // The text: a load-shed unit says so, and a failed fan proof wins over it.
  Xml_context.hvac_kind = 0;
  char t[Xval_text_size];
  Db_putval(22, hvac_status, 1);
  Db_putval(2, hvac_fan_status, 1);
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "Down - Load Shed");
  Db_putval(6, hvac_fan_status, 1);
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "Fan proof fail");
}

TEST_F(XvalHvac, RooftopUnitStatusAndDamperText) {
  Xml_context.hvac_kind = 2;
  Db_putval(12, rtc_addr, 1);
  uint8_t rec[22] = {};
  struct Case {
    int fan, status, answer;
  } cases[] = {{0, 22, 3}, {1, 0, 2}, {2, 0, 1}, {2, 22, 4}, {6, 0, 0}, {11, 0, 1}};
  for (const Case& c : cases) {
    rec[16] = uint8_t(c.fan << 4 | 0x03);   // the low bits are a stage's state
    Db_puta(rec, octl_rtc_current_value, BPINDEX, 12);
    Db_putval(c.status, hvac_status, 1);
    int32_t v = -1;
    ASSERT_EQ(Xval_geti(670, &v), 0) << c.fan;
    EXPECT_EQ(v, c.answer) << c.fan << " " << c.status;
  }
  char t[Xval_text_size], plain[Xval_text_size];
  Db_putval(6, hvac_status, 1);   // cooling
  ASSERT_EQ(Xval_gets(671, plain), 0);
  Db_putval(1, hvdm_damper_enabled, 1);
  Db_putval(5, hvac_damper_status, 1);   // economizer open while cooling
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, Get_list_phrase(4456, 17));
  EXPECT_STRNE(t, plain);
}

TEST_F(XvalHvac, StageAndNightSetbackStatus) {
  struct Case {
    int cool, answer;
  } cases[] = {{0, 3}, {1, 2}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {16, 0}, {17, 1}};
  Xml_context.stage_index = 2;
  for (const Case& c : cases) {
    Db_putval(c.cool, hvac_cool_status, 1, 2);
    int32_t v = -1;
    ASSERT_EQ(Xval_geti(727, &v), 0) << c.cool;
    EXPECT_EQ(v, c.answer) << c.cool;
  }
  int32_t v;
  char t[Xval_text_size];
  EXPECT_EQ(Xval_geti(753, &v), 10);   // night setback not in use
  Xml_context.setback_kind = 1;
  Db_putval(1, hvcl_nsetbk_active, 1);
  ASSERT_EQ(Xval_geti(753, &v), 0);
  EXPECT_EQ(v, 1);
  Db_putval(1, hvac_manager_override, 1);
  ASSERT_EQ(Xval_geti(753, &v), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(Xval_gets(754, t), 0);
  EXPECT_STREQ(t, "Override");
}

TEST_F(XvalHvac, HeatingStagesAndDehumidifyStatus) {
  struct Case {
    int heat, answer;
  } cases[] = {{0, 3}, {1, 2}, {2, 0}, {4, 1}, {10, 0}, {14, 1}, {16, 0}, {17, 1}};
  Xml_context.stage_index = 1;
  for (const Case& c : cases) {
    Db_putval(c.heat, hvac_heat_status, 1, 1);
    Db_putval(c.heat, hvac_aux_heat_status, 1, 1);
    int32_t v = -1, w = -1;
    ASSERT_EQ(Xval_geti(768, &v), 0) << c.heat;
    ASSERT_EQ(Xval_geti(814, &w), 0) << c.heat;
    EXPECT_EQ(v, c.answer) << c.heat;
    EXPECT_EQ(w, c.answer) << c.heat;
  }
  int32_t v;
  EXPECT_EQ(Xval_geti(850, &v), 10);   // only a desiccant-wheel unit has a dehumidify status
  Db_putval(2, hvdh_type, 1);
  Db_putval(2, hvac_fan_status, 1);
  Db_putval(23, hvac_status, 1);   // no load-shed case here: Auto-Off
  ASSERT_EQ(Xval_geti(850, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Xval_geti(868, &v), 10);   // the dehumidify night setback is not enabled
  Db_putval(1, hvdh_nsetbk_enable, 1);
  Db_putval(1, hvdh_nsetbk_active, 1);
  ASSERT_EQ(Xval_geti(868, &v), 0);
  EXPECT_EQ(v, 1);
}

TEST_F(XvalHvac, InputStatusListsOnlyWhereTheInputExists) {
  char t[Xval_text_size];
  ASSERT_EQ(Xval_gets(680, t), 0);
  EXPECT_STREQ(t, "LIS_XML_OVERRIDE");
  Db_putval(1, hvfn_fan_type, 1);   // two-speed fan: no fan input
  EXPECT_EQ(Xval_gets(680, t), 10);
  EXPECT_EQ(Xval_gets(780, t), 10);   // no heat-reclaim proofs
  Db_putval(1, hvac_use_heat_rclm_proofs, 1);
  ASSERT_EQ(Xval_gets(780, t), 0);
  EXPECT_STREQ(t, "LIS_XML_OVERRIDE");
}
}  // namespace

namespace {
std::string& audit() {
  static std::string d;
  return d;
}
class XvalHvacWrite : public XvalHvac {
 protected:
  void SetUp() override {
    XvalHvac::SetUp();
    Xml_session_word = 0x0101;   // supervisor
    Xml_unit_system = 0;
    audit().clear();
    Port_set_diag_sink([](const char* t) { audit() += t; });
    Db_puts("AHU 1", hvac_unit_name, 1);
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    Xml_session_word = 0;
    Xml_unit_system = 0;
    XvalHvac::TearDown();
  }
};

TEST_F(XvalHvacWrite, DehumidifySetpointsByHumidityOrDewpoint) {
  Db_putval(2, hvdh_type, 1);        // desiccant wheel
  Db_putval(0, hvdh_cntl_mthd, 1);   // by humidity
  Xml_context.zone_kind = 2;
  Db_putval(45, hvdh_humid_target, 1, 1);
  float f;
  ASSERT_EQ(Xval_getf(844, &f), 0);
  EXPECT_FLOAT_EQ(f, 45.0f);
  Xml_unit_system = 1;                      // a percentage is never converted
  EXPECT_EQ(Xval_putf(844, 50.7), 0);       // and is stored whole
  EXPECT_EQ(Db_getval(hvdh_humid_target, 1, 1), 50);
  EXPECT_NE(audit().find("AHU 1 Dehumid"), std::string::npos) << audit();
  EXPECT_EQ(Xval_getf(855, &f), 10);        // stage setpoints belong to the other types

  Db_putval(1, hvdh_type, 1);        // cooling, by dewpoint
  Db_putval(1, hvdh_cntl_mthd, 1);
  Xml_context.zone_kind = 1;
  EXPECT_EQ(Xval_getf(844, &f), 10);
  Xml_context.stage_index = 2;
  EXPECT_EQ(Xval_putf(855, 10.0), 0);       // metric 10.0 stored as 50.0 F
  EXPECT_NEAR(Db_getfval(hvdh_dewpt_target, 1, 2), 50.0, 0.05);
  EXPECT_NE(audit().find("Stage 2"), std::string::npos) << audit();
  EXPECT_EQ(Xval_putf(847, 1.0), 0);        // a difference: 1.8 F
  EXPECT_NEAR(Db_getfval(hvdh_dewpt_target_deadband, 1), 1.8, 0.05);
  Xml_context.setback_kind = 0;
  EXPECT_EQ(Xval_putf(865, 2.0), 10);
  Xml_context.setback_kind = 1;
  EXPECT_EQ(Xval_putf(865, 2.0), 0);
  EXPECT_NEAR(Db_getfval(hvdh_dewpt_nsetbk_offset, 1), 3.6, 0.05);
  EXPECT_EQ(Db_getval(hvdh_humid_nsetbk_offset, 1), 0);   // the humidity offset is left alone
}

// The audit record of a setting names the unit and what was set, as the item tables give them.
TEST_F(XvalHvacWrite, AuditTextsNameTheUnitAndTheSetting) {
  Xml_context.hvac_kind = 0;
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  Db_putval(2, hvcl_nsetbk_num_of_scheds, 1);
  Xml_context.stage_index = 2;
  Xml_context.sched_index = 2;
  struct Row {
    int item;
    bool real;
    double value;
    const char* line;
  } rows[] = {
      {726, true, 71.0, "Stage 2(via Web/XML) AHU 1 Cool Stage Setpoint From "},
      {750, true, 4.0, "Cooling(via Web/XML) AHU 1 Night setback offset From "},
      {756, false, 11, "Type(via Web/XML) AHU 1 Night Setbk Schedule2 From "},
  };
  for (const Row& r : rows) {
    audit().clear();
    ASSERT_EQ(r.real ? Xval_putf(r.item, r.value) : Xval_puti(r.item, int(r.value)), 0) << r.item;
    EXPECT_NE(audit().find(r.line), std::string::npos) << r.item << ": " << audit();
  }
  // A new name: the old name, "To", the name as stored (cut to the element's length).
  audit().clear();
  ASSERT_EQ(Xval_puts(657, "Rooftop unit over the meat room"), 0);
  char stored[64];
  Db_gets(stored, hvac_unit_name, 1);
  EXPECT_NE(audit().find(std::string("AHU 1 To ") + stored), std::string::npos) << audit();
  EXPECT_EQ(audit().find("meat room"), std::string::npos) << audit();
}

TEST_F(XvalHvacWrite, AuxHeatRelayOfGasValveOrStage) {
  Db_putval(3, hvht_aux_type, 1);   // gas/staging: stage 1 is the gas valve
  Db_putval(7, hvht_gas_valve, 1);
  Db_putval(8, hvht_aux_heat_stages, 1, 1);
  Db_puts("GAS VLV", digi_name, BPINDEX, 7);
  Db_puts("AUX 1", digi_name, BPINDEX, 8);
  Xml_context.stage_index = 1;
  char t[Xval_text_size];
  ASSERT_EQ(Xval_gets(819, t), 0);
  EXPECT_STREQ(t, "GAS VLV");
  Db_putval(1, hvht_aux_type, 1);
  ASSERT_EQ(Xval_gets(819, t), 0);
  EXPECT_STREQ(t, "AUX 1");
  EXPECT_EQ(Xval_puti(820, 3), 0);   // manual off
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 8), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 8), 0);
  ASSERT_EQ(Xval_gets(821, t), 0);
  EXPECT_STREQ(t, "Manual Off");
  EXPECT_NE(audit().find("AUX 1"), std::string::npos) << audit();
  EXPECT_EQ(Xval_puts(819, "HEAT 1"), 0);
  EXPECT_EQ(Xval_puts(819, "HEAT 1"), 71);
  Xml_context.hvac_kind = 3;
  EXPECT_EQ(Xval_gets(819, t), 10);
  EXPECT_EQ(Xval_puti(820, 2), 10);
}

TEST_F(XvalHvacWrite, StageOverridesOfTheUnitsOwnOutputs) {
  struct Case {
    int id, pnum, point;
    const char* part;
  } cases[] = {{727, hvcl_cool_stages_outp, 21, "Cooling Status"},
               {768, hvht_htrm_stages, 22, "Ht Reclm Status"},
               {814, hvht_aux_heat_stages, 23, "Aux Heat Status"}};
  Xml_context.stage_index = 2;
  for (const Case& c : cases) {
    Db_putval(c.point, c.pnum, 1, 2);
    audit().clear();
    EXPECT_EQ(Xval_puti(c.id, 2), 0) << c.id;   // manual on
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, c.point), 2) << c.id;
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, c.point), 1) << c.id;
    EXPECT_NE(audit().find(std::string("AHU 1 ") + c.part), std::string::npos) << audit();
    EXPECT_NE(audit().find("Stage 2"), std::string::npos) << audit();
  }
  Db_putval(0, hvcl_cool_stages_outp, 1, 2);   // no output: the write fails after its old value
  Db_putval(3, hvac_cool_status, 1, 2);
  EXPECT_EQ(Xval_puti(727, 2), 72);
}

TEST_F(XvalHvacWrite, DehumidifyScheduleDaysAsLetters) {
  Xml_context.stage_index = 1;
  Db_putval(0x2a, hvdh_nsetbk_days, 1, 1);
  char t[Xval_text_size];
  ASSERT_EQ(Xval_gets(876, t), 0);
  EXPECT_STREQ(t, "-M-W-F-");
  EXPECT_EQ(Xval_puts(876, "SA"), 0);
  EXPECT_EQ(Db_getval(hvdh_nsetbk_days, 1, 1), 0x41);
  EXPECT_EQ(Xval_puts(877, "18"), 0);
  EXPECT_EQ(Db_getval(hvdh_nsetbk_hdays, 1, 1), 0x81);
}
}  // namespace

namespace {
// A generic HVAC unit (kind 7) and an energy meter run by networked controllers 17 and 18, whose
// description sits in slot 1 with two user XML tags.
class XvalNodeIdentity : public XvalHvac {
 protected:
  void SetUp() override {
    XvalHvac::SetUp();
    Xml_context.hvac_kind = 7;
    Xml_context.energy_meter_index = 2;
    for (int node : {17, 18}) {
      Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);
      int bk = Parm_defs[Db_pidx(hvgn_addr)].bp_kind;
      Db_poke(Bp_kind[bk].pnum[0], node - 1, node + 20);   // node addresses 37 and 38
    }
    Db_putval(17, hvgn_addr, 1);
    Db_putval(18, emgn_addr, 2);
    Db_puts("RTU-9", octl_generic_device_id, 1);
    Db_puts("7.2", octl_generic_pvcs_rev, 1);
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    Device_slot& d = dev_slots[0];
    d.installed = 1;
    d.xmltag_count = 2;
    std::snprintf(d.xml[0].tag, sizeof d.xml[0].tag, "sat");
    d.xml[0].rpn = 1;
    std::snprintf(d.xml[1].tag, sizeof d.xml[1].tag, "mode");
    d.xml[1].rpn = 2;
    d.dev.access[0] = d.user.access[0] = 'R';
    d.dev.access[1] = d.user.access[1] = 'W';
  }
  void TearDown() override {
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    XvalHvac::TearDown();
  }
};

TEST_F(XvalNodeIdentity, GenericUnitAndMeterNodes) {
  char t[Xval_text_size];
  int32_t v;
  ASSERT_EQ(Xval_gets(715, t), 0);
  EXPECT_STREQ(t, "RTU-9");
  ASSERT_EQ(Xval_geti(717, &v), 0);
  EXPECT_EQ(v, 37);
  ASSERT_EQ(Xval_geti(723, &v), 0);
  EXPECT_EQ(v, 2);
  Xml_context.xml_tag_index = 2;
  ASSERT_EQ(Xval_gets(719, t), 0);
  EXPECT_STREQ(t, "mode");
  ASSERT_EQ(Xval_geti(8060, &v), 0);
  EXPECT_EQ(v, 1);
  Xml_context.xml_tag_index = 3;
  EXPECT_EQ(Xval_gets(719, t), 10);
  Xml_context.hvac_kind = 0;   // only a generic unit has a node of its own
  EXPECT_EQ(Xval_gets(715, t), 10);

  ASSERT_EQ(Xval_gets(1016, t), 0);
  EXPECT_STREQ(t, "RTU-9");
  ASSERT_EQ(Xval_gets(1019, t), 0);
  EXPECT_STREQ(t, "7.2");
  ASSERT_EQ(Xval_geti(1018, &v), 0);
  EXPECT_EQ(v, 38);
  Xml_context.energy_meter_index = 1;   // no node
  EXPECT_EQ(Xval_geti(1018, &v), 10);
}
}  // namespace

namespace {
std::vector<Node_msg_out>& sent() {
  static std::vector<Node_msg_out> log;
  return log;
}
// Unit 1 under every kind, with its networked controllers reachable: the rooftop controller at
// list index 12 on node 40, the VAV controller at list index 5 on node 41.
class XvalUnitStatusWrite : public XvalHvacWrite {
 protected:
  void SetUp() override {
    XvalHvacWrite::SetUp();
    sent().clear();
    Node_request = {};
    node_msg_hook = [](const Node_msg_out& m) {
      sent().push_back(m);
      return 1;
    };
    Point(rtc_addr, 5, 12, 40);
    Point(hvac_ct_addr, 12, 5, 41);
  }
  void TearDown() override {
    node_msg_hook = nullptr;
    gn_send_hook = nullptr;
    XvalHvacWrite::TearDown();
  }
  static void Point(int pnum, int kind, int li, int node) {
    Db_putval(li, pnum, 1);
    Db_putval(node, Db_resolve_generic(0, kind), BPINDEX, li);
  }
  static int32_t Digi(int pnum, int point) { return Db_getval(pnum, BPINDEX, point); }
};

TEST_F(XvalUnitStatusWrite, TwoSpeedFanRunsOnlyTheHighSpeedWhenManualOn) {
  Db_putval(1, hvfn_fan_type, 1);
  Db_putval(30, hvfn_hi_speed, 1);
  Db_putval(31, hvfn_lo_speed, 1);
  Db_putval(2, hvac_fan_status, 1);   // off: Auto-Off
  ASSERT_EQ(Xval_puti(670, 2), 0);
  EXPECT_EQ(Digi(digi_override_status, 30), 2);
  EXPECT_EQ(Digi(digi_override_status, 31), 2);
  EXPECT_EQ(Digi(digi_current_value, 30), 1);   // high speed runs
  EXPECT_EQ(Digi(digi_current_value, 31), 0);   // low speed switched off again
  EXPECT_EQ(Db_getval(hvac_fan_status, 1), 7);
  EXPECT_NE(audit().find("AHU 1"), std::string::npos) << audit();
  EXPECT_NE(audit().find("Manual On"), std::string::npos) << audit();
  // Back to automatic: both overrides released, the values left as they are.
  Db_putval(1, hvac_fan_status, 1);
  ASSERT_EQ(Xval_puti(670, 0), 0);
  EXPECT_EQ(Digi(digi_override_status, 30), 0);
  EXPECT_EQ(Digi(digi_override_status, 31), 0);
  EXPECT_EQ(Digi(digi_current_value, 30), 1);
  EXPECT_EQ(Db_getval(hvac_fan_status, 1), 1);
  // A missing speed output fails the write.
  Db_putval(0, hvfn_lo_speed, 1);
  EXPECT_EQ(Xval_puti(670, 3), 72);
}

TEST_F(XvalUnitStatusWrite, VariableSpeedFanManualOffStopsTheSpeedOutput) {
  Db_putval(2, hvfn_fan_type, 1);
  Db_putval(32, hvfn_outp, 1);
  Db_putval(9, hvfn_inv_speed, 1);
  Db_putfval(60.0, anlg_current_value, BPINDEX, 9);
  Db_putfval(60.0, hvfn_inv_percentage, 1);
  Db_putval(7, hvac_fan_status, 1);   // on
  ASSERT_EQ(Xval_puti(670, 3), 0);
  EXPECT_EQ(Digi(digi_override_status, 32), 2);
  EXPECT_EQ(Digi(digi_current_value, 32), 0);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 9), 2);
  EXPECT_FLOAT_EQ(Db_getfval(anlg_current_value, BPINDEX, 9), 0.0f);
  EXPECT_FLOAT_EQ(Db_getfval(hvfn_inv_percentage, 1), 0.0f);
  EXPECT_EQ(Db_getval(hvac_fan_status, 1), 2);
  EXPECT_EQ(Digi(digi_override_status, 9), 0);   // the digital point of the same number is untouched
  EXPECT_EQ(Xval_puti(670, 7), 65);
}

TEST_F(XvalUnitStatusWrite, RooftopCommandsCarryTheModeWordAndTheOutput) {
  Xml_context.hvac_kind = 2;
  uint8_t rec[22] = {};
  rec[16] = 0x75;   // fan and every cooling stage on: Auto-On
  rec[17] = 0x55;
  Db_puta(rec, octl_rtc_current_value, BPINDEX, 12);
  Db_putval(0x10, rtc_init_mode_params2, 1);
  struct Case {
    int id, stage, value, field;   // field 0: the mode word alone
    int32_t word;
  } cases[] = {{670, 1, 2, 86, 0x11}, {670, 1, 0, 0, 0x10}, {727, 1, 3, 88, 0x11}, {727, 2, 2, 89, 0x11},
               {727, 5, 2, 90, 0x11}, {814, 1, 2, 91, 0x11}, {814, 3, 3, 93, 0x11}};
  for (const Case& c : cases) {
    Xml_context.stage_index = c.stage;
    Db_putval(1, hvac_aux_heat_status, 1, c.stage <= 3 ? c.stage : 1);   // Manual On
    sent().clear();
    SCOPED_TRACE(c.id * 100 + c.stage * 10 + c.value);
    if (c.id == 670 && c.value == 0) {
      rec[16] = 0x15;   // fan manual on, so that Auto-On is a change
      Db_puta(rec, octl_rtc_current_value, BPINDEX, 12);
    }
    if (c.id == 814 && c.value == 2) Db_putval(3, hvac_aux_heat_status, 1, c.stage);
    ASSERT_EQ(Xval_puti(c.id, c.value), 0);
    EXPECT_EQ(Db_getval(rtc_init_mode_params2, 1), c.word);
    ASSERT_EQ(sent().size(), 1u);
    const Node_msg_out& m = sent()[0];
    EXPECT_EQ(m.fc, 254);
    EXPECT_EQ(m.dest, Node_dest_addr(40));
    uint8_t want[OCTL_MAX_PAYLOAD];
    int len = Append_octl_long(want, 0, 5, 71, c.word);
    if (c.field) len = Append_octl_long(want, len, 5, c.field, c.value == 2 ? 1 : 0);
    ASSERT_EQ(m.length, len);
    EXPECT_EQ(std::memcmp(m.data, want, size_t(len)), 0);
    rec[16] = 0x75;
    Db_puta(rec, octl_rtc_current_value, BPINDEX, 12);
  }
  EXPECT_EQ(Node_request.busy, 0);   // nothing waits for the controller's answer
}

TEST_F(XvalUnitStatusWrite, RooftopStageStatusFromTheCurrentValues) {
  Xml_context.hvac_kind = 2;
  uint8_t rec[22] = {};
  rec[16] = 0x01;   // stage 1 Manual On
  rec[17] = 0x08;   // stage 2 Manual Off, stage 3 Off
  Db_puta(rec, octl_rtc_current_value, BPINDEX, 12);
  struct Case {
    int stage, answer;
  } cases[] = {{1, 2}, {2, 3}, {3, 1}, {4, 1}};
  for (const Case& c : cases) {
    Xml_context.stage_index = c.stage;
    int32_t v = -1;
    ASSERT_EQ(Xval_geti(727, &v), 0) << c.stage;
    EXPECT_EQ(v, c.answer) << c.stage;
  }
  Db_putval(0, rtc_addr, 1);   // no controller
  int32_t v;
  EXPECT_EQ(Xval_geti(727, &v), 10);
  EXPECT_EQ(Xval_puti(727, 2), 10);
}

TEST_F(XvalUnitStatusWrite, VavControllerStatusMasksAndText) {
  uint8_t rec[24] = {};
  auto put = [&] { Db_puta(rec, hvac_ct_nvostatus, BPINDEX, 5); };
  auto status = [] {
    int32_t v = -1;
    int rc = Xval_geti(670, &v);
    return rc == 0 ? v : -100 - rc;
  };
  for (int k : {4, 5}) {
    Xml_context.hvac_kind = k;
    std::memset(rec, 0, sizeof rec);
    put();
    EXPECT_EQ(status(), 0);
    rec[11] = 0x20;   // channel 21 overridden, off
    put();
    EXPECT_EQ(status(), 3);
    rec[14] = 0x20;   // on
    put();
    EXPECT_EQ(status(), 2);
    rec[11] = rec[14] = 0;
    rec[17] = 0x20;   // the third mask
    put();
    EXPECT_EQ(status(), 2);
  }
  // Text: the state word and the first alarm that holds.
  char t[Xval_text_size];
  std::memset(rec, 0, sizeof rec);
  rec[2] = 0x05;
  put();
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "Dehumid");
  rec[20] = 0x09;
  put();
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "Dehumid-Phase Loss");
  rec[2] = 0;
  rec[3] = 0x20;   // 0x2000: heat-recovery flush
  rec[20] = 0x10;
  put();
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "HR flush-Inv Fault");
  // Without a controller nothing answers.
  Db_putval(0, hvac_ct_addr, 1);
  int32_t v;
  EXPECT_EQ(Xval_geti(670, &v), 10);
  EXPECT_EQ(Xval_gets(671, t), 10);
}

TEST_F(XvalUnitStatusWrite, VavFanOverrideWritesTheRecord) {
  Xml_context.hvac_kind = 4;
  uint8_t rec[24] = {};
  Db_puta(rec, hvac_ct_nvostatus, BPINDEX, 5);
  // The first store is made; the second fan stage has no relay 23 here, so the write answers 72.
  EXPECT_EQ(Xval_puti(670, 3), 72);
  Db_geta(rec, hvac_ct_nvostatus, BPINDEX, 5);
  EXPECT_EQ(rec[11], 0x20);
  EXPECT_EQ(rec[14], 0x00);
  EXPECT_EQ(rec[11] & 0x40, 0);   // channel 22 untouched
  int32_t v;
  ASSERT_EQ(Xval_geti(670, &v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(Xval_puti(670, 3), 71);
  EXPECT_EQ(Xval_puti(670, 2), 72);
  Db_geta(rec, hvac_ct_nvostatus, BPINDEX, 5);
  EXPECT_EQ(rec[11], 0x20);
  EXPECT_EQ(rec[14], 0x20);
  EXPECT_EQ(audit().find("Status"), std::string::npos) << audit();   // no audit for a failed write
}

TEST_F(XvalUnitStatusWrite, KindsWithoutAStatusAnswer10) {
  int32_t v;
  for (int k : {6, 8}) {
    Xml_context.hvac_kind = k;
    EXPECT_EQ(Xval_geti(670, &v), 10) << k;
    EXPECT_EQ(Xval_puti(670, 2), 10) << k;
  }
}
}  // namespace

namespace {
std::vector<std::vector<uint8_t>>& gn_sent() {
  static std::vector<std::vector<uint8_t>> log;
  return log;
}
TEST_F(XvalNodeIdentity, GenericUnitStatusTextAndModeCommand) {
  Xml_session_word = 0x0101;
  gn_node_number_hook = [](int pos) { return pos == 16 ? 37 : 0; };
  gn_send_hook = [](uint16_t, const uint8_t* data, int length, int) {
    gn_sent().emplace_back(data, data + length);
    return 1;
  };
  gn_sent().clear();
  Node_request = {};
  char t[Xval_text_size];
  ASSERT_EQ(Xval_gets(671, t), 0);   // the device library's text of the node (offline here)
  char want[64];
  Format_generic_hvac_status(want, 1);
  EXPECT_STREQ(t, want);
  int32_t v;
  EXPECT_EQ(Xval_geti(670, &v), 10);   // a generic device reports no status of its own
  struct Case {
    int value, mode;
  } cases[] = {{0, 0}, {1, 0}, {2, 3}, {3, 6}};
  for (const Case& c : cases) {
    gn_sent().clear();
    ASSERT_EQ(Xval_puti(670, c.value), 0) << c.value;
    ASSERT_FALSE(gn_sent().empty()) << c.value;
    const std::vector<uint8_t>& m = gn_sent()[0];   // write of parameter 4 of the description
    ASSERT_EQ(m.size(), 13u);
    EXPECT_EQ(m[12], c.mode) << c.value;
  }
  gn_sent().clear();
  EXPECT_EQ(Xval_puti(670, 5), 0);   // no command for another value
  EXPECT_TRUE(gn_sent().empty());
  gn_node_number_hook = nullptr;
  gn_send_hook = nullptr;
  Xml_session_word = 0;
}
}  // namespace
