// set_circuit through the request path: addressing, the fixture name, the manual defrost command,
// the temperature control with its unit conversion, the audit lines and the refused values.
#include "xml_fixture.h"

namespace {
const std::string Super = " acct=\"50\" auth=\"1234\"";
const std::string At = " rack_id=\"1\" suction_id=\"1\" circuit_id=\"3\"";
constexpr int G = 2, C = 3;  // rack 1's first suction group is group 2

class XmlCircuit : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(66, syst_auth_codes, 7);  // an Alarms user
    Db_putval(5, syst_acct_codes, 7, 1);
    Db_putval(3, syst_mmiunits_temp);  // degrees F
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(G, refr_sctn_grp_index, 1, 1);
    Db_putval(3, rfct_num_of_circuits, G);
    Db_puts("A", refr_racks_id, 1);
    Db_putval(1, rfsg_sctn_grps_id, G);  // letter B
    Db_putval(1, rfct_fixture_name_num, G, C);
    Db_putval(0, rfct_fixture_type_num, G, C);
    Db_putval(1, rfct_temp_cntl_enabl, G, C);
    Db_putfval(10.0, rfct_target_temp, G, C);
    Db_putfval(2.0, rfct_temp_range, G, C);
    Db_putval(0, rfct_manual_defr_state, G, C);
    Db_putval(20, rfct_manual_defr_interval, G, C);
    Db_putval(0, rfct_defr_man_term_enable, G, C);
    Collect_diag();
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    XmlDbTest::TearDown();
  }
  static std::string set(const std::string& attrs, const std::string& elements) {
    return Reply_body("<cmd action=\"set_circuit\"" + attrs + Super + ">" + elements + "</cmd>");
  }
  static std::string list_text(int list, int v) {
    char t[Xml_text_max];
    Xml_list_text(list, v, t, sizeof t);
    return t;
  }
};

TEST_F(XmlCircuit, TemperatureControlAndManualDefrost) {
  EXPECT_EQ(set(At + " units=\"S\"",
                "<man_defrost defrost=\"1\" max_time=\"30\" allow_term=\"1\"/><temp_control>1</temp_control>"
                "<temp_target>3.0</temp_target><temp_range>2.0</temp_range>"),
            Decl + "<resp action=\"set_circuit\"" + At + " units=\"S\" error=\"0\">"
                   "<man_defrost defrost=\"1\" max_time=\"30\" allow_term=\"1\" error=\"0\"></man_defrost>"
                   "<temp_control error=\"0\">1</temp_control><temp_target error=\"0\">3.0</temp_target>"
                   "<temp_range error=\"0\">2.0</temp_range></resp>");
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, G, C), 1);
  EXPECT_EQ(Db_getval(rfct_manual_defr_interval, G, C), 30);
  EXPECT_EQ(Db_getval(rfct_defr_man_term_enable, G, C), 1);
  // Metric request on a degrees-F site: 3.0 C is stored as 37.4 F, a 2.0 C range as 3.6 F.
  EXPECT_NEAR(Db_getfval(rfct_target_temp, G, C), 37.4, 0.05);
  EXPECT_NEAR(Db_getfval(rfct_temp_range, G, C), 3.6, 0.05);
  // Audit lines under the circuit's name, termination, maximum time and state in this order; the old
  // values in the request's units.
  const std::string name = list_text(4449, 1) + " AB3";
  const std::string& d = diag();
  size_t term = d.find("Manual Defrost From " + list_text(4369, 0) + " To " + list_text(4369, 1));
  size_t time = d.find("Manual Defrost From 20 To 30");
  size_t state = d.find("Manual Defrost From " + list_text(4338, 0) + " To " + list_text(4338, 1));
  EXPECT_TRUE(term < time && time < state && state != std::string::npos) << d;
  EXPECT_NE(d.find(name), std::string::npos) << name << "\n" << d;
  EXPECT_NE(d.find("Temp Target From -12.2"), std::string::npos) << d;
  EXPECT_NE(d.find("(user 1-1)"), std::string::npos) << d;
}

TEST_F(XmlCircuit, SiteUnitsAndAlternateTarget) {
  // The site's own units (degrees F here) are stored as given; with dual temperature configured and
  // its input on, the alternate target is the one written.
  Db_putval(1, rfct_dual_temp_enable, G, C);
  Db_putval(4, rfct_dual_temp, G, C);
  Db_putval(1, digi_current_value, BPINDEX, 4);
  Db_putfval(0.0, rfct_alt_target_temp, G, C);
  set(At, "<temp_target>-5.5</temp_target>");
  EXPECT_NEAR(Db_getfval(rfct_alt_target_temp, G, C), -5.5, 0.05);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, G, C), 10.0, 0.05);
}

TEST_F(XmlCircuit, ElementResults) {
  struct Case {
    std::string elements, reply_part;
  } cases[] = {
      // Same state again: nothing written, no error attribute, even with a new maximum time.
      {"<man_defrost defrost=\"0\" max_time=\"45\"/>", "<man_defrost defrost=\"0\" max_time=\"45\"></man_defrost>"},
      {"<man_defrost max_time=\"45\"/>", "<man_defrost max_time=\"45\" error=\"11\"></man_defrost>"},
      // A refused state writes back the maximum time and termination written before it.
      {"<man_defrost defrost=\"7\" max_time=\"45\" allow_term=\"1\"/>",
       "<man_defrost defrost=\"7\" max_time=\"45\" allow_term=\"1\" error=\"2\"></man_defrost>"},
      {"<temp_control>3</temp_control>", "<temp_control error=\"11\">3</temp_control>"},
      {"<temp_control>x</temp_control>", "<temp_control error=\"11\">x</temp_control>"},
      // Control type 0 is written first, so the target is not accepted.
      {"<temp_control>0</temp_control><temp_target>5</temp_target>",
       "<temp_control error=\"0\">0</temp_control><temp_target error=\"11\">5</temp_target>"},
      {"<temp_control>2</temp_control><temp_range>5</temp_range>",
       "<temp_control error=\"0\">2</temp_control><temp_range error=\"11\">5</temp_range>"},
      {"<temp_target>500</temp_target>", "<temp_target error=\"2\">500</temp_target>"},
      {"<temp_target>1e9</temp_target>", "<temp_target error=\"2\">1e9</temp_target>"},
      {"<temp_target>warm</temp_target>", "<temp_target error=\"11\">warm</temp_target>"},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string r = set(At, c.elements);
    EXPECT_NE(r.find(c.reply_part), std::string::npos) << c.elements << "\n" << r;
    EXPECT_EQ(Db_getval(rfct_manual_defr_state, G, C), 0) << c.elements;
    EXPECT_EQ(Db_getval(rfct_manual_defr_interval, G, C), 20) << c.elements;
    EXPECT_EQ(Db_getval(rfct_defr_man_term_enable, G, C), 0) << c.elements;
    EXPECT_NEAR(Db_getfval(rfct_target_temp, G, C), 10.0, 0.05) << c.elements;
  }
}

TEST_F(XmlCircuit, FixtureName) {
  // A multi-deck name on a box: the fixture type follows the name's group.
  std::string r = set(At, "<name name_index=\"20\"/>");
  EXPECT_NE(r.find("<name name_index=\"20\" error=\"0\">"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 20);
  EXPECT_EQ(Db_getval(rfct_fixture_type_num, G, C), 1);
  EXPECT_NE(diag().find("Circuit From " + list_text(4449, 1) + " AB3 To " + list_text(4449, 20) + " AB3"),
            std::string::npos)
      << diag();
  // The multi-deck "User Def." with a text: the text names the circuit from now on, also as the
  // title of the request's later records.
  set(At, "<name name_index=\"25\"><value>Deli 1</value></name><temp_control>2</temp_control>");
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 25);
  char t[DB_REQ_TEXT];
  Db_gets(t, rfct_edited_name, G, C);
  EXPECT_STREQ(t, "Deli 1");
  EXPECT_NE(diag().find("Deli 1 AB3(via Web/XML) Control From"), std::string::npos) << diag();
  // A text alone on a single-deck name makes it the single-deck "User Def." item.
  Db_putval(2, rfct_fixture_type_num, G, C);
  Db_putval(30, rfct_fixture_name_num, G, C);
  set(At, "<name><value>Fish</value></name>");
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 38);
  // A text longer than the edited name holds is refused, not cut, and changes nothing.
  r = set(At, "<name name_index=\"25\"><value>Produce Wall</value></name>");
  EXPECT_NE(r.find("error=\"2\">"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 38);
  Db_gets(t, rfct_edited_name, G, C);
  EXPECT_STREQ(t, "Fish");
  // Box names and numbers beyond the list are not accepted.
  for (const char* n : {"5", "60", "-1"}) {
    r = set(At, std::string("<name name_index=\"") + n + "\"><value>X</value></name>");
    EXPECT_NE(r.find("error=\"11\">"), std::string::npos) << n << "\n" << r;
    EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 38) << n;
  }
}

TEST_F(XmlCircuit, RequestErrors) {
  struct Case {
    std::string attrs;
    int code;
  } cases[] = {
      {" suction_id=\"1\" circuit_id=\"1\"", 38},
      {" rack_id=\"1\" suction_id=\"1\"", 38},
      {" rack_id=\"2\" suction_id=\"1\" circuit_id=\"1\"", 39},
      {" rack_id=\"1\" suction_id=\"2\" circuit_id=\"1\"", 39},
      {" rack_id=\"1\" suction_id=\"1\" circuit_id=\"4\"", 39},
      {" rack_id=\"1\" suction_id=\"1\" circuit_id=\"0\"", 39},
  };
  for (const Case& c : cases) {
    std::string r = set(c.attrs, "<temp_control>0</temp_control>");
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.attrs << "\n" << r;
  }
  for (const std::string& user : {std::string(""), std::string(" acct=\"5\" auth=\"66\"")})
    EXPECT_EQ(Reply_body("<cmd action=\"set_circuit\"" + At + user + "><temp_control>0</temp_control></cmd>"),
              Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  EXPECT_EQ(Db_getval(rfct_temp_cntl_enabl, G, C), 1);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}
}  // namespace
