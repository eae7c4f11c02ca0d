// Values of generic networked device parameters: unit codes and texts by unit system, the long and
// short value texts by type letter and source, the parse-check-store-send of a written value, and
// read_val / write_val by tag and value number against a node with an installed description, and
// the node commands (set_light, set_defrost, ...) that switch one function of the node, and the
// schedules a node follows.
#include <vector>

#include "devices/DEVICES.h"
#include "xml/cmd/XCMD-READ.h"
#include "xml_fixture.h"

namespace {
std::vector<std::vector<uint8_t>> sent;
int capture_send(uint16_t, const uint8_t* data, int length, int) {
  sent.emplace_back(data, data + length);
  return 1;
}

// Node 1 of the networked-controller list at address 5, on line, with slot 1 (index 0):
//   row 0 'F' case temperature (tenths of a degree F, limits -40.0 .. 120.0), writable;
//   row 1 'B' fan without a list, writable;
//   row 2 'I' mode with dynamic list 1 (0 Auto, 1 Cool, 2 Heat), read only;
//   row 3 'I' setpoint, whole degrees F (0 .. 100), writable.
class XmlDevParm : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    sent.clear();
    gn_send_hook = capture_send;
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(20, syst_mmiunits_lite);
    Device_slot& s = dev_slots[0];
    s.installed = 1;
    s.num_parm = 4;
    struct Row {
      char type;
      uint8_t unit, list;
      int32_t min, max;
      char rws;
      uint16_t cid, vid;
      const char* text;
    } rows[] = {{'F', 3, 0, -400, 1200, 'W', 1, 10, "Case Temp"},
                {'B', 0, 0, 0, 1, 'W', 1, 11, "Fan"},
                {'I', 0, 1, 0, 2, 'R', 2, 1, "Mode"},
                {'I', 3, 0, 0, 100, 'W', 2, 2, "Setpoint"}};
    for (int r = 0; r < 4; ++r) {
      s.vq2type[r] = uint8_t(rows[r].type);
      s.unit[r] = rows[r].unit;
      s.dyn_list[r] = rows[r].list;
      s.min[r] = rows[r].min;
      s.max[r] = rows[r].max;
      s.rws[r] = uint8_t(rows[r].rws);
      s.exponent[r] = 1;
      s.cid[r] = rows[r].cid;
      s.vid[r] = rows[r].vid;
      s.key[r] = uint32_t(rows[r].cid) * 65536u + rows[r].vid;
      s.key_index[r] = uint16_t(r);
      std::snprintf(s.dev.parm_text[r], sizeof s.dev.parm_text[r], "%s", rows[r].text);
    }
    s.dev.def[0] = 350;
    const char* tags[] = {"case_temp", "fan", "mode", "setpt"};
    s.xmltag_count = 4;
    for (int i = 0; i < 4; ++i) {
      std::snprintf(s.xml[i].tag, sizeof s.xml[i].tag, "%s", tags[i]);
      s.xml[i].rpn = uint16_t(i + 1);
      std::snprintf(s.xml[i].text, sizeof s.xml[i].text, "%s", rows[i].text);
    }
    Dev_list& l = s.dev.list[0];
    l.count = 3;
    const char* items[] = {"Auto", "Cool", "Heat"};
    for (int i = 0; i < 3; ++i) {
      l.value[i] = i;
      std::snprintf(l.text[i], sizeof l.text[i], "%s", items[i]);
    }
    Db_putval(1, octl_generic_file_idx, BPINDEX, 1);
    Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, 1);
    Db_putval(1, dbsy_octl_gn_bp_index, 5);
    Db_putval(1, dbsy_node_status, 17, 5);
    Gn_set_value(0, 0, 452);
    Gn_set_value(0, 1, 7);
    Gn_set_value(0, 2, 2);
    Gn_set_value(0, 3, 41);
    // Supervisor credentials (level row 1).
    Db_putval(101, syst_auth_codes, 1);
    Db_putval(11, syst_acct_codes, 1, 1);
  }
  void TearDown() override {
    gn_send_hook = nullptr;
    Xml_unit_system = 0;
    XmlDbTest::TearDown();
  }
};

TEST_F(XmlDevParm, NodeFixtureResolves) {
  Bdpt bp;
  Bdpt_from_index(&bp, 16, 5);
  EXPECT_EQ(bp.bpidx, 1);
  EXPECT_EQ(Gn_node_number(0), 5);
}

TEST_F(XmlDevParm, UnitCodesAndTextsByUnitSystem) {
  struct Case {
    int system, slot, row, code;
    const char* text;
  } cases[] = {
      {0, 0, 0, 3, "\xC2\xB0" "F"}, {1, 0, 0, 4, "\xC2\xB0" "C"}, {2, 0, 0, 3, "\xC2\xB0" "F"},
      {0, 0, 1, 0, ""},  // two-state
      {0, 0, 2, 0, " "},  // no unit
      {0, 10, 0, 0, ""},  {0, -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    Xml_unit_system = uint8_t(c.system);
    char t[Xml_text_max];
    EXPECT_EQ(Dev_parm_units_code(c.slot, c.row), c.code) << c.system << " " << c.slot << " " << c.row;
    Dev_parm_units_text(t, c.slot, c.row);
    EXPECT_STREQ(t, c.text) << c.system << " " << c.slot << " " << c.row;
  }
  // Configured units follow the display settings.
  Db_putval(4, syst_mmiunits_temp);
  Xml_unit_system = 2;
  EXPECT_EQ(Dev_parm_units_code(0, 3), 4);
}

TEST_F(XmlDevParm, LongAndShortValueTexts) {
  struct Case {
    int system, row, source;
    bool numeric, range;
    const char* text;
    bool ok;
    const char* shortt;
  } cases[] = {
      {0, 0, 0, false, false, "    45.2", true, "45.2"},
      {1, 0, 0, false, false, "     7.3", true, "7.3"},
      {0, 0, 1, false, false, "   -40.0", true, "-40.0"},
      {0, 0, 3, false, false, "    35.0", true, "35.0"},
      {0, 1, 0, false, false, "On", true, "1"},  // raw 7 counts as on
      {0, 1, 0, true, false, "1", true, "1"},
      {0, 2, 0, false, false, "Heat", true, "2"},
      {0, 2, 0, true, false, "2", true, "2"},
      {0, 3, 0, false, false, "      41", true, "41.0"},
      {1, 3, 0, false, false, "       5", true, "5.0"},
  };
  for (const Case& c : cases) {
    Xml_unit_system = uint8_t(c.system);
    char t[Xml_text_max], s[Xml_text_max];
    int status = -1;
    EXPECT_EQ(Dev_parm_value_text(t, 1, 0, c.row, c.source, &status, c.numeric, c.range), c.ok) << c.row;
    EXPECT_STREQ(t, c.text) << c.system << " row " << c.row << " source " << c.source;
    EXPECT_TRUE(Dev_parm_value_short(s, 1, 0, c.row, c.source, c.range));
    EXPECT_STREQ(s, c.shortt) << c.system << " row " << c.row << " source " << c.source;
    if (c.source != 0) {
      EXPECT_EQ(status, 1);
    }
  }
}

TEST_F(XmlDevParm, ValueTextFailures) {
  char t[Xml_text_max];
  // A listed value that is not among the entries.
  Gn_set_value(0, 2, 9);
  EXPECT_FALSE(Dev_parm_value_text(t, 1, 0, 2, 0, nullptr, false, false));
  EXPECT_STREQ(t, "erx");
  // A temperature outside the slot's limits, only with the range flag.
  Gn_set_value(0, 3, 150);
  EXPECT_FALSE(Dev_parm_value_text(t, 1, 0, 3, 0, nullptr, false, true));
  EXPECT_STREQ(t, "NaN");
  EXPECT_TRUE(Dev_parm_value_short(t, 1, 0, 3, 0, true));
  EXPECT_STREQ(t, "");
  Gn_set_value(0, 0, 1500);
  EXPECT_TRUE(Dev_parm_value_text(t, 1, 0, 0, 0, nullptr, false, true));
  EXPECT_STREQ(t, "NaN");
  // Bad arguments and an unknown type letter.
  EXPECT_FALSE(Dev_parm_value_text(t, 0, 0, 0, 0, nullptr, false, false));
  EXPECT_STREQ(t, "Err");
  EXPECT_FALSE(Dev_parm_value_text(t, 1, -1, 0, 0, nullptr, false, false));
  EXPECT_FALSE(Dev_parm_value_short(t, 1, 0, -1, 0, false));
  dev_slots[0].vq2type[0] = 'Q';
  EXPECT_TRUE(Dev_parm_value_text(t, 1, 0, 0, 0, nullptr, false, false));
  EXPECT_STREQ(t, "Data Type Error");
  EXPECT_EQ(Dev_group_index(0, 0, 0x102), 2);  // the low byte counts
  EXPECT_EQ(Dev_group_index(10, 0, 1), 0x7fff);
}

TEST_F(XmlDevParm, ParseStoresAndSendsOnlyValuesWithinTheLimits) {
  char t[Xml_text_max];
  // One above the maximum of a two-state value: refused, nothing stored or sent.
  EXPECT_FALSE(Dev_parm_parse(t, 1, 0, 1, "2"));
  EXPECT_STREQ(t, "Data Access Err");
  EXPECT_EQ(Gn_value(0, 1), 7);
  EXPECT_TRUE(sent.empty());
  // A metric temperature of an integer parameter is converted before the limit check.
  Xml_unit_system = 1;
  EXPECT_TRUE(Dev_parm_parse(t, 1, 0, 3, "10"));
  EXPECT_EQ(Gn_value(0, 3), 50);
  EXPECT_STREQ(t, "      10");
  ASSERT_FALSE(sent.empty());
  const std::vector<uint8_t>& m = sent[0];
  ASSERT_EQ(m.size(), 13u);
  EXPECT_EQ(m[0], 6);
  EXPECT_EQ(m[9] << 24 | m[10] << 16 | m[11] << 8 | m[12], 50);  // big-endian
  // 40 C is 104 F, above the maximum of 100.
  sent.clear();
  EXPECT_FALSE(Dev_parm_parse(t, 1, 0, 3, "40"));
  EXPECT_TRUE(sent.empty());
  // A real value, and a node 0.
  Xml_unit_system = 0;
  EXPECT_TRUE(Dev_parm_parse(t, 1, 0, 0, "38.5"));
  EXPECT_EQ(Gn_value(0, 0), 385);
  EXPECT_FALSE(Dev_parm_parse(t, 0, 0, 0, "38.5"));
}

TEST_F(XmlDevParm, ReadValByTagAndValueNumber) {
  EXPECT_EQ(Reply_body("<cmd action=\"read_val\"><val nodetype=\"16\" node=\"5\" tag=\"mode\"/>"
                       "<val nodetype=\"16\" node=\"5\" cid=\"1\" vid=\"10\"/>"
                       "<val nodetype=\"16\" node=\"5\" tag=\"nosuch\"/></cmd>"),
            Decl +
                "<resp action=\"read_val\" error=\"0\"><val nodetype=\"16\" node=\"5\" tag=\"mode\" display=\"Mode\" "
                "name=\"Mode\" stat=\"Online\" statcode=\"2\" pending=\"true\" parval=\"2\" units=\"\" "
                "units_index=\"0\">Heat </val>"
                "<val nodetype=\"16\" node=\"5\" cid=\"1\" vid=\"10\" display=\"Case Temp\" name=\"Case Temp\" "
                "stat=\"Online\" statcode=\"2\" pending=\"true\" parval=\"45.2\" units=\"degf\" units_index=\"3\">"
                "    45.2\xC2\xB0" "F</val>"
                "<val nodetype=\"16\" node=\"5\" tag=\"nosuch\" error=\"2\"></val></resp>");
}

TEST_F(XmlDevParm, ReadValFieldAllAndOfflineNode) {
  Db_putval(0, dbsy_node_status, 17, 5);
  EXPECT_EQ(Reply_body("<cmd action=\"read_val\" valid_only=\"1\"><val nodetype=\"16\" node=\"5\" tag=\"case_temp\"/>"
                       "<val nodetype=\"16\" node=\"5\" tag=\"case_temp\" field=\"all\"/></cmd>"),
            Decl +
                "<resp action=\"read_val\" valid_only=\"1\" error=\"0\"><val nodetype=\"16\" node=\"5\" "
                "tag=\"case_temp\" display=\"Case Temp\" name=\"Case Temp\" stat=\"Offline\" statcode=\"1\" "
                "pending=\"true\" parval=\"\" units=\"degf\" units_index=\"3\">*</val>"
                "<val nodetype=\"16\" node=\"5\" tag=\"case_temp\" field=\"all\" display=\"Case Temp\" "
                "name=\"Case Temp\" stat=\"Offline\" statcode=\"1\" pending=\"true\">"
                "<value parval=\"45.2\" units=\"degf\" units_index=\"3\">    45.2\xC2\xB0" "F</value>"
                "<min parval=\"-40.0\" units=\"degf\" units_index=\"3\">   -40.0\xC2\xB0" "F</min>"
                "<max parval=\"120.0\" units=\"degf\" units_index=\"3\">   120.0\xC2\xB0" "F</max>"
                "<def parval=\"35.0\" units=\"degf\" units_index=\"3\">    35.0\xC2\xB0" "F</def></val></resp>");
}

TEST_F(XmlDevParm, WriteValByTagStoresSendsAndAudits) {
  const std::string creds = " acct=\"11\" auth=\"101\"";
  EXPECT_EQ(Reply_body("<cmd action=\"write_val\"" + creds +
                       "><val nodetype=\"16\" node=\"5\" tag=\"setpt\" set=\"38\" authtype=\"2\"/>"
                       "<val nodetype=\"16\" node=\"5\" tag=\"mode\" set=\"1\" authtype=\"2\"/>"
                       "<val nodetype=\"16\" node=\"5\" cid=\"1\" vid=\"11\" set=\"5\" authtype=\"2\"/></cmd>"),
            Decl + "<resp action=\"write_val\" error=\"0\"><val nodetype=\"16\" node=\"5\" tag=\"setpt\" set=\"38\" "
                   "authtype=\"2\" display=\"Setpoint\" name=\"Setpoint\" online=\"True\" error=\"0\">      38</val>"
                   "<val nodetype=\"16\" node=\"5\" tag=\"mode\" set=\"1\" authtype=\"2\" error=\"72\"></val>"
                   "<val nodetype=\"16\" node=\"5\" cid=\"1\" vid=\"11\" set=\"5\" authtype=\"2\" display=\"Fan\" "
                   "name=\"Fan\" online=\"True\" error=\"72\"></val></resp>");
  EXPECT_EQ(Gn_value(0, 3), 38);
  EXPECT_EQ(Gn_value(0, 1), 7);  // 5 is above the fan's maximum
}

TEST_F(XmlDevParm, WriteValToAnOfflineNodeWritesNothing) {
  Db_putval(0, dbsy_node_status, 17, 5);
  EXPECT_EQ(Reply_body("<cmd action=\"write_val\" acct=\"11\" auth=\"101\"><val nodetype=\"16\" node=\"5\" "
                       "tag=\"setpt\" set=\"38\"/></cmd>"),
            Decl + "<resp action=\"write_val\" error=\"0\"><val nodetype=\"16\" node=\"5\" tag=\"setpt\" set=\"38\" "
                   "display=\"Alarm\" name=\"Alarm\" error=\"63\" online=\"False\"></val></resp>");
  EXPECT_EQ(Gn_value(0, 3), 41);
  EXPECT_TRUE(sent.empty());
}
TEST_F(XmlDevParm, DriveStateFromItsStatusWord) {
  Bdpt bp;
  Bdpt_from_index(&bp, 16, 5);
  char t[Xml_text_max];
  EXPECT_FALSE(Device_state_text(t, &bp));  // not a drive
  std::snprintf(dev_slots[0].device_id, sizeof dev_slots[0].device_id, "VQD-102");
  EXPECT_FALSE(Device_state_text(t, &bp));  // a drive without a status word entry
  dev_slots[0].sp.drive[11] = 288;
  struct Case {
    int32_t word;
    const char* text;
  } cases[] = {{0, "Speed"}, {0x400, "Stop"}, {0x448, "Lockout"}, {0x418, "Trip"}, {0x410, "Error"},
               {0x480, "Warning"}, {0x2400, "Voltage"}, {0x4400, "Torque"}, {0x8400, "Timer"}, {0xC00, "Running"}};
  for (const Case& c : cases) {
    Gn_set_value(0, 287, c.word);
    ASSERT_TRUE(Device_state_text(t, &bp));
    EXPECT_STREQ(t, c.text) << c.word;
  }
}
TEST_F(XmlDevParm, StatusTextsOfBadNumbersAndMissingControllers) {
  char t[Xml_text_max];
  Db_putval(200, rfgn_pack, 2);
  Db_putval(1, rfgn_pack, 3);
  Db_putval(1, octl_generic_category, 1, 1);  // the slot holds a case controller
  Db_putval(3, rfct_type, 1, 1);
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {Rack_name_text(t, 0), "rk err"},         {Rack_status_text(t, 13), "rk err"},
      {Sg_suction_text(t, 0), "sg err"},        {Sg_suction_text(t, 2), "OCTL err"},
      {Sg_suction_text(t, 3), "not cfg"},       {Ahu_name_text(t, 26), "ah err"},
      {Circuit_status_text(t, 1, 1, 1), "err"}, {Rack_name_text(t, 2), "Condenser 2"},
      {Rack_cond_text(t, 1), "not supported"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(XmlDevParm, SuctionGroupLocalOrByItsPackController) {
  char t[Xml_text_max];
  float ref = 29.0f;
  Db_putf(&ref, rfsg_algo_reference, 1);
  EXPECT_STREQ(Sg_reference_text(t, 1), "29.0");
  Db_putval(2, syst_mmiunits_pres);
  EXPECT_STREQ(Sg_reference_text(t, 1), "2.0");  // bar
  // Group 1 served by controller 1, whose slot names row 0 (45.2 F) as the suction pressure.
  Db_putval(1, rfgn_pack, 1);
  Db_putval(2, octl_generic_category, 1, 1);
  dev_slots[0].sp.shared[1] = 1;
  EXPECT_STREQ(Sg_suction_text(t, 1), "45.2");
  EXPECT_STREQ(Sg_pressure_units_text(t, 1, false), "\xB0" "F");
  // The controller's status-overview value replaces the slot's choice, except for fixed units.
  Db_putval(4, octl_status_overview_val, BPINDEX, 1, 1);
  EXPECT_STREQ(Sg_suction_text(t, 1), "41");
  EXPECT_STREQ(Sg_pressure_units_text(t, 1, true), "\xB0" "F");
  EXPECT_STREQ(Sg_reference_text(t, 1), "not cfg");  // the slot names no target
}

TEST_F(XmlDevParm, HvacTargetKeepsTheLastMode) {
  char t[Xml_text_max];
  Db_putval(1, hvcl_num_of_cool_stages, 1);
  float cool = 75.0f, heat = 68.0f;
  Db_putf(&cool, hvcl_target, 1, 1);
  Db_putf(&heat, hvht_aux_target, 1, 1);
  struct Step {
    int status;
    const char* target;
  } steps[] = {{8, "68.0"}, {4, "68.0"}, {5, "75.0"}, {2, "75.0"}, {10, "68.0"}};
  for (const Step& s : steps) {
    Db_putval(s.status, hvac_status, 1);
    EXPECT_STREQ(Ahu_target_text(t, 1), s.target) << s.status;
  }
}

TEST_F(XmlDevParm, SmallStatusHelpers) {
  char t[Xml_text_max];
  struct Case {
    const char* in;
    const char* out;
  } trims[] = {{"5.000", "5.0"}, {"120", "120"}, {"12.500", "12.5"}, {"3.0", "3.0"}, {"40.25", "40.25"}};
  for (const Case& c : trims) EXPECT_STREQ(Trim_trailing_zeros(t, c.in), c.out) << c.in;
  EXPECT_STREQ(Dev_parm_units_name(t, 0, 1), "");  // two-state
  Db_putval(4, syst_mmiunits_temp);
  EXPECT_STREQ(Dev_parm_units_name(t, 0, 0), "\xB0" "C");
  // The alarm-log lookups walk from the newest entry.
  Db_putval(3, alog_count);
  Db_putval(3, alog_cursor);
  Db_putval(257, alog_acknowledge, 2);  // entry 1 acknowledged, still active
  Db_putval(1, alog_status, 2);
  EXPECT_EQ(Alarm_list_index(0, 1), 2);  // newest unacknowledged
  EXPECT_EQ(Alarm_list_index(0, 2), 0);
  EXPECT_EQ(Alarm_list_has(0, 3), 0);
  EXPECT_EQ(Alarm_list_index(0xFE, 1), 1);
  EXPECT_EQ(Alarm_list_has(0xFF, 1), 0);
}
TEST_F(XmlDevParm, DriveTextsByTheirController) {
  char t[Xml_text_max];
  EXPECT_STREQ(Drive_motor_hz_text(t, 1, 4), "dim err");
  EXPECT_STREQ(Drive_name_text(t, 0, 1), "sg err");
  EXPECT_STREQ(Drive_status_text(t, 1, 1), "Offline");  // no drive there
  EXPECT_STREQ(Drive_ref_hz_text(t, 1, 1), "not cfg");
  Db_putval(1, rfgn_drive, 1, 1);
  EXPECT_STREQ(Drive_hz_units_text(t, 1, 1, false), " ");  // the slot is not a drive's
  Db_putval(32, octl_generic_category, 1, 1);
  dev_slots[0].sp.drive[3] = 1;  // motor frequency: row 0
  dev_slots[0].sp.drive[1] = 3;  // reference percent: row 2, listed
  EXPECT_STREQ(Drive_motor_hz_text(t, 1, 1), "45.2");
  EXPECT_STREQ(Drive_status_text(t, 1, 1), "Heat");
  EXPECT_STREQ(Drive_ref_hz_text(t, 1, 1), "not cfg");  // the slot names no reference frequency
  // A drive's description with a status word: the status is the word's state, not the reference.
  std::snprintf(dev_slots[0].device_id, sizeof dev_slots[0].device_id, "FC-318_01");
  dev_slots[0].sp.drive[11] = 4;  // status word: row 3
  Gn_set_value(0, 3, 0x48);
  EXPECT_STREQ(Drive_status_text(t, 1, 1), "Lockout");
  Db_putval(0, dbsy_node_status, 17, 5);
  EXPECT_STREQ(Drive_status_text(t, 1, 1), "Offline");
}

// The commands write the parameter of their function's role: the node's lights are row 3, its
// defrost stop row 1; it has no cleaning role.
TEST_F(XmlDevParm, NodeCommands) {
  Collect_diag();
  dev_slots[0].sp.light = 4;
  dev_slots[0].sp.defrost_off = 2;
  Db_puts("Case 5", octl_name, BPINDEX, 1);
  Db_putval(102, syst_auth_codes, 2);  // a "Complete Sys." user
  Db_putval(12, syst_acct_codes, 2, 1);
  const std::string super = " acct=\"11\" auth=\"101\"", at = " nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\"";
  auto command = [&](const char* action, const std::string& attrs, const std::string& user) {
    return Reply_body(std::string("<cmd action=\"") + action + "\"" + user + attrs + "/>");
  };
  EXPECT_EQ(command("set_light", at + " operation=\"1\"", super),
            Decl + "<resp action=\"set_light\"" + at + " operation=\"1\" error=\"0\"><operation>Success</operation></resp>");
  EXPECT_EQ(Gn_value(0, 3), 1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0][12], 1);  // the value written
  EXPECT_NE(diag().find("Case 5 Lights(via Web/XML) Web set to Manual On"), std::string::npos) << diag();
  sent.clear();
  EXPECT_NE(command("set_defrost", at + " operation=\"0\"", super).find("<operation>Success</operation>"),
            std::string::npos);
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(diag().find("Case 5 Defrost(via Web/XML) Web set to Off"), std::string::npos) << diag();
  // Refused commands send and record nothing.
  diag().clear();
  sent.clear();
  struct Case {
    std::string attrs, user;
    int code;
  } cases[] = {
      {at + " operation=\"2\"", super, 11},
      {at, super, 11},
      {" nodetype=\"2\" node=\"5\" mod=\"0\" point=\"0\" operation=\"1\"", super, 11},
      {" nodetype=\"258\" node=\"5\" mod=\"0\" point=\"0\" operation=\"1\"", super, 11},  // kind 2 modulo 256
      {" nodetype=\"16\" node=\"9\" mod=\"0\" point=\"0\" operation=\"1\"", super, 10},
      {" nodetype=\"16\" node=\"x\" mod=\"0\" point=\"0\" operation=\"1\"", super, 10},
      {at + " operation=\"1\"", " acct=\"12\" auth=\"102\"", 15},
      {at + " operation=\"1\"", "", 15},
  };
  for (const Case& c : cases) {
    const std::string r = command("set_light", c.attrs, c.user);
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.attrs << c.user << "\n" << r;
  }
  // The address bytes are taken modulo 256: node type 272 and node 261 name node 5.
  EXPECT_NE(command("set_light", " nodetype=\"272\" node=\"261\" mod=\"256\" point=\"0\" operation=\"0\"", super)
                .find("<operation>Success</operation>"),
            std::string::npos);
  EXPECT_EQ(Gn_value(0, 3), 0);
  // A function the node's description lacks (cleaning; defrost start beside the defrost stop; any
  // function of a node without a description): nothing is sent, the command still answers
  // "Success" and is recorded.
  Db_putval(6, dbsy_octl_gn_bdpt_num, BPINDEX, 2);  // node 6 at generic position 2, no description
  Db_putval(2, dbsy_octl_gn_bp_index, 6);
  sent.clear();
  diag().clear();
  struct Missing {
    const char* action;
    std::string attrs;
    const char* audit;
  } missing[] = {{"set_cleaning", at + " operation=\"1\"", "Case 5 Cleaning(via Web/XML) Web set to Manual On"},
                 {"set_cleaning", at + " operation=\"0\"", "Case 5 Cleaning(via Web/XML) Web set to Manual Off"},
                 {"set_defrost", at + " operation=\"1\"", "Case 5 Defrost(via Web/XML) Web set to On"},
                 {"set_night_setback", at + " operation=\"1\"", "Case 5 Night Setback(via Web/XML) Web set to Manual On"},
                 {"set_light", " nodetype=\"16\" node=\"6\" mod=\"0\" point=\"0\" operation=\"1\"",
                  " Lights(via Web/XML) Web set to Manual On"}};
  for (const Missing& m : missing) {
    EXPECT_NE(command(m.action, m.attrs, super).find("<operation>Success</operation>"), std::string::npos)
        << m.action << m.attrs;
    EXPECT_NE(diag().find(m.audit), std::string::npos) << m.action << "\n" << diag();
  }
  EXPECT_TRUE(sent.empty());
  Port_set_diag_sink(nullptr);
}

TEST_F(XmlDevParm, DeviceSchedules) {
  const std::string at = " nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\"";
  auto read = [&](const std::string& attrs) { return Reply_body("<cmd action=\"read_device_schedules\"" + attrs + "/>"); };
  EXPECT_EQ(read(at), Decl + "<resp action=\"read_device_schedules\"" + at + " error=\"0\"><total_sch>0</total_sch></resp>");
  Db_putval(3, octl_gsp_defrost, BPINDEX, 1);
  Db_putval(12, octl_gsp_start_stop, BPINDEX, 1);
  Db_putval(7, octl_gsp_cleaning, BPINDEX, 1);  // not reported
  EXPECT_EQ(read(at), Decl + "<resp action=\"read_device_schedules\"" + at + " error=\"0\"><defrost_sch_id>3</defrost_sch_id>"
                             "<shutdown_sch_id>12</shutdown_sch_id><total_sch>2</total_sch></resp>");
  // Node type 272 and node 261 are taken modulo 256: node type 16, node 5.
  const std::string wrapped = " nodetype=\"272\" node=\"261\" mod=\"0\" point=\"0\"";
  EXPECT_EQ(read(wrapped), Decl + "<resp action=\"read_device_schedules\"" + wrapped + " error=\"0\"><defrost_sch_id>3"
                                  "</defrost_sch_id><shutdown_sch_id>12</shutdown_sch_id><total_sch>2</total_sch></resp>");
  struct Case {
    std::string attrs;
    int code;
  } cases[] = {
      {" nodetype=\"0\" node=\"5\" mod=\"0\" point=\"0\"", 11},
      {" nodetype=\"256\" node=\"5\" mod=\"0\" point=\"0\"", 11},
      {" nodetype=\"16\" node=\"9\" mod=\"0\" point=\"0\"", 10},
      {at, 10},  // a stored schedule number beyond the schedules
  };
  Db_putval(101, octl_gsp_nite_setbk, BPINDEX, 1);
  for (const Case& c : cases)
    EXPECT_NE(read(c.attrs).find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.attrs;
}
}  // namespace

// The status screens' one-line summary (read_cs_device_value) of the screen's object, chosen by
// stype and located by the screen context (field kind 12: arg1 group or unit, arg2 circuit or
// drive, arg3 case; field kind 27: arg1 rack); nodetype 255 takes the object from those arguments.
class XmlDeviceLine : public XmlDevParm {
 protected:
  static std::string line(const std::string& attrs) {
    const std::string body = Reply_body("<cmd action=\"read_cs_device_value\" " + attrs + "/>");
    const size_t at = body.find("<devicevalue");
    return at == std::string::npos ? body : body.substr(at, body.find("</devicevalue>", at) - at);
  }
  static std::string screen(int stype, int a1, int a2 = 0, int a3 = 0, int combo = 12) {
    return "combo=\"" + std::to_string(combo) + "\" nodetype=\"255\" stype=\"" + std::to_string(stype) +
           "\" arg1=\"" + std::to_string(a1) + "\" arg2=\"" + std::to_string(a2) + "\" arg3=\"" + std::to_string(a3) +
           "\"";
  }
};

TEST_F(XmlDeviceLine, LinesByObjectKind) {
  // Controller 1 ("CC 1") is both a case controller (case temperature row 0, state row 2, target
  // row 3) and a drive (motor frequency row 0, state row 2): it serves circuit 1 of group 1 and is
  // drive 1 of group 1, and is in alarm (a device alarm of node address 5 in the log).
  Db_puts("CC 1", octl_name, BPINDEX, 1);
  Db_putval(1 | 32, octl_generic_category, 1, 1);
  Device_slot& d = dev_slots[0];
  d.sp.case_temp[0] = 1;
  d.sp.case_status[0] = 3;
  d.sp.case_setpoint[0] = 4;
  d.sp.wr_target_type = 1;
  d.sp.drive[3] = 1;
  d.sp.drive[1] = 3;
  d.sp.drive[0] = 4;
  Db_putval(6, rfct_type, 1, 1);
  Db_putval(1, rfgn_addr, 1, 1, 1);
  Db_putval(1, rfgn_drive, 1, 1);
  Db_putval(1, alog_count);
  Db_putval(1, alog_cursor);
  Db_putval(1000, alog_secs_tripped, 1);
  Db_putval(1, alog_status, 1);
  Db_putval(69, alog_lookup, 1);
  Db_putval(17, alog_arg1, 1);
  Db_putval(5, alog_arg2, 1);
  // HVAC unit 2 is local; rack 1 controls its condenser by discharge pressure (sensor type 1),
  // rack 2 by condensing temperature (type 3).
  Db_puts("AHU 2", hvac_unit_name, 2);
  for (int r : {1, 2}) Db_putval(1, rfcd_cond_style, r);
  Db_putval(1, rfcd_cntl_sensor_type, 1);
  Db_putval(3, rfcd_cntl_sensor_type, 2);
  float v = 180.0f;
  Db_putf(&v, rfcd_target_dsch_psi_sp, 1);
  v = 95.0f;
  Db_putf(&v, rfcd_target_temp, 2);
  Db_putf(&v, rfcd_sat_cond_temp, 2);
  const std::string degf = " \xC2\xB0" "F";
  struct Case {
    std::string attrs;
    std::string reply;
  } cases[] = {
      {screen(2, 1, 1, 1),
       "<devicevalue name=\"CC 1 \" status=\"Heat\" setpoint=\"41" + degf + "\" alarm=\"Yes\" addr=\"00-0.0\" value=\"45.2" +
           degf + "\" alarm_exist=\"1\">"},
      {screen(1, 2),
       "<devicevalue name=\"AHU 2\" status=\"Down - Fire\" setpoint=\"0.0" + degf +
           "\" alarm=\"OK\" addr=\"00-0.0\" value=\"0.0" + degf + "\" alarm_exist=\"0\">"},
      // The condenser's unit follows its control sensor: pressure for types 1 and 4.
      {screen(21, 1, 0, 0, 27),
       "<devicevalue name=\"Condenser 1\" status=\"Start Up\" setpoint=\"180.0 psi\" alarm=\"OK\" addr=\"00-0.0\" "
       "value=\"0.0 psi\" alarm_exist=\"0\">"},
      {screen(21, 2, 0, 0, 27),
       "<devicevalue name=\"Condenser 2\" status=\"Start Up\" setpoint=\"95.0" + degf + "\" alarm=\"OK\" addr=\"00-0.0\" value=\"95.0" +
           degf + "\" alarm_exist=\"0\">"},
      // A drive in alarm; no unit.
      {screen(26, 1, 1),
       "<devicevalue name=\"CC 1\" status=\"Heat\" setpoint=\"41\" alarm=\"Yes\" addr=\"00-0.0\" value=\"45.2\" "
       "alarm_exist=\"1\">"},
      // Rail heat: no address, setpoint or value.
      {screen(27, 0),
       "<devicevalue name=\"Dewpoint\" status=\"0.0\xC2\xB0" "F\" setpoint=\"\" alarm=\"OK\" addr=\"\" value=\"\" "
       "alarm_exist=\"0\">"},
      // An object kind without a line: only the address.
      {"stype=\"99\" nodetype=\"2\" node=\"3\" mod=\"1\" point=\"4\"",
       "<devicevalue name=\"\" status=\"\" setpoint=\"\" alarm=\"\" addr=\"03-1.4\" value=\"\" alarm_exist=\"0\">"},
  };
  for (const Case& c : cases) EXPECT_EQ(line(c.attrs), c.reply) << c.attrs;
}

// A controller whose description does not match its device is marked after the circuit's name;
// an address without mod and point reads module 0 and point 0, whatever the request before sent.
TEST_F(XmlDeviceLine, MismatchMarkAndAddressDefaults) {
  Db_putval(1, octl_generic_category, 1, 1);
  Db_puts("CC 1", octl_name, BPINDEX, 1);
  Db_putval(6, rfct_type, 1, 1);
  Db_putval(1, rfgn_addr, 1, 1, 1);
  Db_putval(1, octl_generic_mismatch, BPINDEX, 1);
  std::string r = line(screen(2, 1, 1, 1));
  EXPECT_EQ(r.rfind("<devicevalue name=\"CC 1  * Mismatch *\" ", 0), 0u) << r;
  Db_putval(0, octl_generic_mismatch, BPINDEX, 1);
  r = line(screen(2, 1, 1, 1));
  EXPECT_EQ(r.rfind("<devicevalue name=\"CC 1 \" ", 0), 0u) << r;
  r = line("stype=\"0\" nodetype=\"2\" node=\"3\" mod=\"1\" point=\"4\"");
  EXPECT_NE(r.find(" addr=\"03-1.4\" "), std::string::npos) << r;
  // Point 0 of node 3 is no point: the address text is the empty address, not the one before.
  r = line("stype=\"0\" nodetype=\"2\" node=\"3\"");
  EXPECT_NE(r.find(" addr=\"00-0.0\" "), std::string::npos) << r;
}

// Miscellaneous points: sensor 1 is analog point "Outside RH"; relay 1 is not assigned.
TEST_F(XmlDeviceLine, MiscellaneousPoints) {
  Db_clear(1, nullptr);
  Rebuild_bdpt_tables();
  ASSERT_EQ(Db_putval(BP_ALLOCATE, mis_si, 1), AOK);
  Db_puts("Outside RH", anlg_name, BPINDEX, Db_getval(mis_si, 1));
  // The sensor has no address yet: off line.
  EXPECT_EQ(line(screen(18, 1, 0, 0, 17)),
            "<devicevalue name=\"Outside RH\" status=\"-17.8\xC2\xB0" "C OffLn\" setpoint=\"\" alarm=\"OK\" "
            "addr=\"00-0.0\" value=\"\" alarm_exist=\"0\">");
  EXPECT_EQ(line(screen(17, 1, 0, 0, 16)),
            "<devicevalue name=\"\" status=\"\" setpoint=\"\" alarm=\"OK\" addr=\"00-0.0\" value=\"\" "
            "alarm_exist=\"0\">");
}

// The screen-context words the line clears and reads are the keywords of those names.
TEST_F(XmlDeviceLine, ScreenWordsAreKeywords) {
  struct Word {
    const char* name;
    int id;
  } words[] = {
      {"units", Kw::units},           {"group", Kw::group},           {"page", Kw::page},
      {"list_name", Kw::list_name},   {"table_name", Kw::table_name}, {"tableaddress", Kw::tableaddress},
      {"configuretype", Kw::configuretype}, {"listtabname", Kw::listtabname}, {"combo", Kw::combo},
      {"listindex", Kw::listindex},   {"isconfigure", Kw::isconfigure}, {"listcombo", Kw::listcombo},
      {"old_cfgtype", Kw::old_cfgtype}, {"listgroup", Kw::listgroup}, {"calptindex", Kw::calptindex},
      {"domain", Kw::domain},         {"bnum", Kw::bnum},             {"parentpnum", Kw::parentpnum},
      {"parentbnum", Kw::parentbnum}, {"parentgroup", Kw::parentgroup}, {"parentlistindex", Kw::parentlistindex},
      {"useparent", Kw::useparent},   {"authtype", Kw::authtype},     {"stype", Kw::stype},
      {"nodetype", Kw::nodetype},     {"node", Kw::node},             {"mod", Kw::mod},
      {"point", Kw::point},           {"bpidx", Kw::bpidx},           {"pnum", Kw::pnum},
  };
  for (const Word& w : words) EXPECT_EQ(Xml_keyword_id(w.name), w.id) << w.name;
}
