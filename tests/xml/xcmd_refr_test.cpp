// set_suction_group, set_circuit, set_condenser and set_monitor_point through the request path, and
// the reads read_suction_group and read_circuit:
// addressing, the unit conversion of received values, the fixture name, the manual defrost command,
// the temperature control, the defrost settings, the suction-pressure and case-temperature alarms,
// the condenser's fans and set points, the monitor point's names and alarms, the audit lines and
// the refused values.
#include "xml_fixture.h"

#include <vector>

namespace {
// Attribute text with the user's credentials. It is pasted straight after other attributes inside
// the command tag, so text used this way has to begin with a space, as At does. The expected
// replies below contain the address and the units of a request but not these credentials.
const std::string& Super = Test_super;
// Circuit address as it stands in the request and, unchanged and in the same attribute order, in
// the expected reply. Tests build both sides from this one string, so changing the address here
// changes the two together.
const std::string At = " rack_id=\"1\" suction_id=\"1\" circuit_id=\"3\"";
// The group number differs from suction_id 1 on purpose of the checks: code that used the
// request's number as the database index would touch group 1, and the reads at G would fail. C
// equals circuit_id, because circuits are numbered within their group.
constexpr int G = 2, C = 3;  // rack 1's first suction group is group 2

class XmlRefr : public XmlWriteTest {
 protected:
  // ElementResults also calls this by hand before each of its rows. A setting that one of those
  // rows may change therefore has to be written here, or it carries over into the next row.
  void SetUp() override {
    XmlWriteTest::SetUp();
    // Unit code 3 is degrees F and 4 is degrees C. A request with units="S" is metric whatever the
    // site uses, so tests change this code when they want the site and the request to differ.
    Db_putval(3, syst_mmiunits_temp);  // degrees F
    // One rack with one suction group and, below, three circuits. These counts are the upper
    // limits the address checks work against: rack 2, suction group 2 and circuit 4 are the first
    // refused numbers in RequestErrors.
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    // Maps rack 1, suction group 1 of a request to database group G. The settings below are stored
    // under G, so this entry is what connects an address with them.
    Db_putval(G, refr_sctn_grp_index, 1, 1);
    Db_putval(3, rfct_num_of_circuits, G);
    // The rack letter, the group letter and the circuit number together form the "AB3" seen in
    // replies and audit lines: A from here, B from the next line, 3 from C.
    Db_puts("A", refr_racks_id, 1);
    Db_putval(1, rfsg_sctn_grps_id, G);  // letter B
    Db_putval(1, rfct_fixture_name_num, G, C);
    Db_putval(0, rfct_fixture_type_num, G, C);
    Db_putval(1, rfct_temp_cntl_enabl, G, C);
    // In a metric request this old value appears in the audit line as (10.0 - 32) * 5 / 9 = -12.2.
    // It is also the value that refused targets must leave in place.
    Db_putfval(10.0, rfct_target_temp, G, C);
    Db_putfval(2.0, rfct_temp_range, G, C);
    Db_putval(0, rfct_manual_defr_state, G, C);
    Db_putval(20, rfct_manual_defr_interval, G, C);
    Db_putval(0, rfct_defr_man_term_enable, G, C);
  }
  // Sends set_circuit with full credentials and returns the reply text. The attributes given come
  // before the credentials, and the address is not added here, so the error tests can leave out or
  // alter parts of it. Tests with other users write the whole command themselves.
  static std::string set(const std::string& attrs, const std::string& elements) {
    return Reply_body("<cmd action=\"set_circuit\"" + attrs + Super + ">" + elements + "</cmd>");
  }
  // Fetches entry v of a text list, so that expected strings follow the lists instead of repeating
  // their wording. The return value is a std::string built from the local buffer, so nothing
  // points into t after the call.
  static std::string list_text(int list, int v) {
    char t[Xml_text_max];
    Xml_list_text(list, v, t, sizeof t);
    return t;
  }
};

// The first check compares the whole reply, which fixes the attribute order, the echoed values and
// one error="0" on each element as well as on the response. The database and audit checks then
// show that the same request was really carried out.
TEST_F(XmlRefr, TemperatureControlAndManualDefrost) {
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
  // A range is a difference, so only the factor applies: 2.0 * 9 / 5 = 3.6. The target also gets
  // the offset: 3.0 * 9 / 5 + 32 = 37.4. Converting the range like a target would give 35.6 and
  // fail here.
  EXPECT_NEAR(Db_getfval(rfct_temp_range, G, C), 3.6, 0.05);
  // Audit lines under the circuit's name, termination, maximum time and state in this order; the old
  // values in the request's units.
  const std::string name = list_text(4449, 1) + " AB3";
  const std::string& d = diag();
  // The three positions are compared below to prove the order of the records. Termination and
  // state are shown as list texts, the maximum time as plain numbers, with 20 being the value from
  // SetUp.
  size_t term = d.find("Manual Defrost From " + list_text(4369, 0) + " To " + list_text(4369, 1));
  size_t time = d.find("Manual Defrost From 20 To 30");
  size_t state = d.find("Manual Defrost From " + list_text(4338, 0) + " To " + list_text(4338, 1));
  // npos is the largest size_t, so a line that was not found breaks the chain by itself when it is
  // term or time. For state it would make time < state true, which is why only state is compared
  // with npos explicitly.
  EXPECT_TRUE(term < time && time < state && state != std::string::npos) << d;
  EXPECT_NE(d.find(name), std::string::npos) << name << "\n" << d;
  // The stored 10.0 degrees F shown in the metric units of the request: (10.0 - 32) * 5 / 9 =
  // -12.2. An old value left in the site's units would read 10.0.
  EXPECT_NE(d.find("Temp Target From -12.2"), std::string::npos) << d;
  // A write leaves the acting user in its record. The tests of refused requests search for "(user"
  // and expect nothing, so this text is their sign that a write was recorded.
  EXPECT_NE(d.find("(user 1-1)"), std::string::npos) << d;
}

TEST_F(XmlRefr, SiteUnitsAndAlternateTarget) {
  // The site's own units (degrees F here) are stored as given; with dual temperature configured and
  // its input on, the alternate target is the one written.
  Db_putval(1, rfct_dual_temp_enable, G, C);
  // The value is the number of a digital point. The next line switches point 4 on, and only the
  // two together with the enable flag make the alternate target the active one.
  Db_putval(4, rfct_dual_temp, G, C);
  Db_putval(1, digi_current_value, BPINDEX, 4);
  // A starting value different from both -5.5 and 10.0, so the checks can tell a written alternate
  // target from an untouched one and from a copy of the normal target.
  Db_putfval(0.0, rfct_alt_target_temp, G, C);
  set(At, "<temp_target>-5.5</temp_target>");
  EXPECT_NEAR(Db_getfval(rfct_alt_target_temp, G, C), -5.5, 0.05);
  // The normal target must still hold the value from SetUp. Writing both targets would satisfy the
  // check above but not this one.
  EXPECT_NEAR(Db_getfval(rfct_target_temp, G, C), 10.0, 0.05);
}

// Each row gives request elements and the part of the reply they must produce. In these rows,
// numbers outside the permitted range answer 2, while text that is no number and settings that do
// not apply in the current state answer 11; an unknown control type also answers 11.
TEST_F(XmlRefr, ElementResults) {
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
  // The four database checks hold for all rows, because no row may leave a lasting change in the
  // manual defrost values or the target. A row that succeeds in changing one of them does not fit
  // this table and needs a test of its own.
  for (const Case& c : cases) {
    // The framework runs SetUp once for the whole test, not once per row. Without this call the
    // control type 0 or 2 written by one row would decide whether the target or range of the next
    // row is accepted.
    SetUp();
    std::string r = set(At, c.elements);
    EXPECT_NE(r.find(c.reply_part), std::string::npos) << c.elements << "\n" << r;
    EXPECT_EQ(Db_getval(rfct_manual_defr_state, G, C), 0) << c.elements;
    // The row with defrost="7" shows why this is checked: 45 is written before the state is
    // refused, and it has to be back at 20 afterwards. The same goes for the termination flag,
    // which must return to 0.
    EXPECT_EQ(Db_getval(rfct_manual_defr_interval, G, C), 20) << c.elements;
    EXPECT_EQ(Db_getval(rfct_defr_man_term_enable, G, C), 0) << c.elements;
    EXPECT_NEAR(Db_getfval(rfct_target_temp, G, C), 10.0, 0.05) << c.elements;
  }
}

// The steps build on one another: each starts from the name, the type and the text left by the
// step before, apart from the values it sets itself. Inserting or reordering steps changes what
// the later checks should expect.
TEST_F(XmlRefr, FixtureName) {
  // A multi-deck name on a box: the fixture type follows the name's group.
  std::string r = set(At, "<name name_index=\"20\"/>");
  EXPECT_NE(r.find("<name name_index=\"20\" error=\"0\">"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 20);
  // SetUp stored type 0. The request names only an index, so the change to 1 has to be derived
  // from name 20 and not from anything the sender gave.
  EXPECT_EQ(Db_getval(rfct_fixture_type_num, G, C), 1);
  // The record gives the complete circuit name on both sides, fixture name plus "AB3", not the
  // bare list numbers 1 and 20.
  EXPECT_NE(diag().find("Circuit From " + list_text(4449, 1) + " AB3 To " + list_text(4449, 20) + " AB3"),
            std::string::npos)
      << diag();
  // The multi-deck "User Def." with a text: the text names the circuit from now on, also as the
  // title of the request's later records.
  set(At, "<name name_index=\"25\"><value>Deli 1</value></name><temp_control>2</temp_control>");
  // The index picks the "User Def." entry and the text goes into a separate field. Both are
  // checked, because the entry alone would name the circuit without the text that was sent.
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 25);
  char t[DB_REQ_TEXT];
  Db_gets(t, rfct_edited_name, G, C);
  EXPECT_STREQ(t, "Deli 1");
  // The temp_control element is in the request only to cause a record after the name was written.
  // Its title must already be "Deli 1 AB3", so the title is formed when the record is made and not
  // once at the start of the request.
  EXPECT_NE(diag().find("Deli 1 AB3(via Web/XML) Control From"), std::string::npos) << diag();
  // A text alone on a single-deck name makes it the single-deck "User Def." item.
  Db_putval(2, rfct_fixture_type_num, G, C);
  // Name 30 with type 2 puts the circuit on a single-deck fixture. With no name_index in the
  // request, the fixture type selects the "User Def." entry: 38 here, not the 25 that belongs to
  // the multi-deck group.
  Db_putval(30, rfct_fixture_name_num, G, C);
  set(At, "<name><value>Fish</value></name>");
  EXPECT_EQ(Db_getval(rfct_fixture_name_num, G, C), 38);
  // A text longer than the edited name holds is refused, not cut, and changes nothing.
  r = set(At, "<name name_index=\"25\"><value>Produce Wall</value></name>");
  // Index 25 would be acceptable by itself, so the checks below also show that the text is
  // examined before anything is stored. Neither the index nor the text may change: they stay at 38
  // and "Fish".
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

// Code 38 answers an address attribute that was left out, 39 a number the site does not have. Zero
// also gives 39, since racks, groups and circuits count from 1.
TEST_F(XmlRefr, RequestErrors) {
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
    // A request refused as a whole answers with a bare resp element: the error is its first
    // attribute, and neither the action nor the address is echoed. Searching for this exact start
    // tells it apart from an error on a single element.
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.attrs << "\n" << r;
  }
  // No credentials at all and a known user without the needed rights must get the same answer. The
  // address is valid here, so nothing but the authorization can cause the refusal.
  for (const std::string& user : {std::string(""), std::string(Test_alarms_user)})
    EXPECT_EQ(Reply_body("<cmd action=\"set_circuit\"" + At + user + "><temp_control>0</temp_control></cmd>"),
              Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  // All the requests above tried to write 0. The 1 from SetUp and the log without a user entry
  // prove that they were stopped before any write.
  EXPECT_EQ(Db_getval(rfct_temp_cntl_enabl, G, C), 1);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// Sends set_suction_group to rack 1, suction group 1, which SetUp maps to database group G. The
// attrs argument carries extras such as units; tests that need another address or user write the
// command in full.
std::string group(const std::string& attrs, const std::string& elements) {
  return Reply_body("<cmd action=\"set_suction_group\" rack_id=\"1\" suction_id=\"1\"" + attrs + Super + ">" +
                    elements + "</cmd>");
}

// Received pressures follow the request's unit system: a metric request gives bar also on a psi
// site, unit system 2 the site's own units, unit system 0 psi.
TEST_F(XmlRefr, SuctionPressureUnits) {
  // Pressures are stored in psi whatever the request uses. A 2.0 read as bar becomes 2.0 * 14.504
  // = 29.0, a 2.0 read as psi stays 2.0. Site code 1 is psi and 2 is bar, and rows one and three
  // contradict the site's unit so that the request must win.
  struct Case {
    int site_pres;
    const char* units;
    double stored;
  } cases[] = {
      {1, " units=\"S\"", 29.0},
      {2, "", 29.0},
      {2, " units=\"U\"", 2.0},
      {1, "", 2.0},
  };
  for (const Case& c : cases) {
    Db_putval(c.site_pres, syst_mmiunits_pres);
    // Put back before each row, so that a row in which nothing was written fails instead of
    // passing on the result of the row before. It also supplies the old value 10.0 for the audit
    // check after the loop.
    Db_putfval(10.0, rfsg_target_psi, G);
    const std::string r = group(c.units, "<suction_target>2.0</suction_target>");
    // The reply repeats the number as it was sent, also when 29.0 is what gets stored.
    EXPECT_NE(r.find("<suction_target error=\"0\">2.0</suction_target>"), std::string::npos) << r;
    EXPECT_NEAR(Db_getfval(rfsg_target_psi, G), c.stored, 0.05) << c.site_pres << c.units;
  }
  // Old value in the request's units, new as given, both with the unit text.
  EXPECT_NE(diag().find("PSIG target From  10.0"), std::string::npos) << diag();
}

// One request mixes accepted, refused and inapplicable elements. Each is judged separately, so an
// error on one must not keep the others from being stored, while the response itself still reports
// error="0".
TEST_F(XmlRefr, SuctionGroupElements) {
  Db_putval(4, syst_mmiunits_temp);  // degrees C
  // Control type 1 is a type that has a temperature target, a range and a post-defrost delay, so
  // those children can be accepted although the new type 5 in the same element is refused.
  Db_putval(1, rfsg_float_on_type, G);
  // The group's high suction-pressure alarm is configured in slot 2 (entry 3); it has no low one.
  Db_putval(2, almr_hi_suction_psi, G);
  // 0xffff marks an alarm that is not configured. Slot 0 is a usable slot, as SuctionGroupRead
  // shows, so zero cannot serve for this. An element for such an alarm gets error 12 on itself,
  // and its children come back without marks.
  Db_putval(0xffff, almr_lo_suction_psi, G);
  // The configuration entry is the slot number plus one, so slot 2 uses entry 3. Level 4 is the
  // "Critical" that the audit line reports as the old level.
  Db_putval(4, acfg_enable, 3);
  Db_putval(0, acfg_time_unit, 3);
  EXPECT_EQ(group("", "<suction_target>700</suction_target><suction_cutout>20</suction_cutout>"
                      "<suction_control><value>5</value><temp_target>-10.0</temp_target><temp_range>2.0</temp_range>"
                      "<post_defrost_delay>15</post_defrost_delay></suction_control><auto_schedule>1</auto_schedule>"
                      "<almhi_limit><value>250</value><routingAction>3</routingAction><action_index>3</action_index>"
                      "</almhi_limit><almhi_dur><value>10</value><units_index>2</units_index></almhi_dur>"
                      "<almlo_limit><value>5</value></almlo_limit>"),
            Decl + "<resp action=\"set_suction_group\" rack_id=\"1\" suction_id=\"1\" error=\"0\">"
                   "<suction_target error=\"2\">700</suction_target><suction_cutout error=\"0\">20</suction_cutout>"
                   "<suction_control><value error=\"11\">5</value><temp_target error=\"0\">-10.0</temp_target>"
                   "<temp_range error=\"0\">2.0</temp_range><post_defrost_delay error=\"0\">15</post_defrost_delay>"
                   "</suction_control><auto_schedule error=\"0\">1</auto_schedule>"
                   "<almhi_limit><value error=\"0\">250</value><routingAction error=\"0\">3</routingAction>"
                   "<action_index error=\"0\">3</action_index></almhi_limit>"
                   "<almhi_dur><value error=\"0\">10</value><units_index error=\"0\">2</units_index></almhi_dur>"
                   "<almlo_limit error=\"12\"><value>5</value></almlo_limit></resp>");
  // The refused 700 must leave the stored target as it was before the request.
  EXPECT_NEAR(Db_getfval(rfsg_target_psi, G), 0.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfsg_psi_target_co_sp, G), 20.0, 0.05);
  EXPECT_EQ(Db_getval(rfsg_float_on_type, G), 1);
  // The site works in degrees C here and the request names no units: -10.0 * 9 / 5 + 32 = 14.0.
  // The range takes the factor only, 2.0 * 9 / 5 = 3.6.
  EXPECT_NEAR(Db_getfval(rfsg_temp_target, G), 14.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfsg_temp_range, G), 3.6, 0.05);
  EXPECT_EQ(Db_getval(rfsg_post_defrost_delay, G), 15);
  EXPECT_EQ(Db_getval(rfct_defr_auto_sched_enable, G), 1);
  // The alarm's configuration slot: limit, routing, level (one-based: 3 is level 2), delay count and
  // delay unit (one-based: 2 is minutes).
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 3), 250.0, 0.05);
  EXPECT_EQ(Db_getval(acfg_action, 3), 3);
  EXPECT_EQ(Db_getval(acfg_enable, 3), 2);
  EXPECT_EQ(Db_getval(acfg_time_count, 3), 10);
  EXPECT_EQ(Db_getval(acfg_time_unit, 3), 1);
  EXPECT_EQ(Db_getval(almr_lo_suction_psi, G), 0xffff);
  EXPECT_EQ(diag().find("PSIG target"), std::string::npos) << "a refused value leaves no record\n" << diag();
  // The delay and its unit are separate writes with a record each. The count goes first and still
  // shows the old unit, "0sec To 10sec"; then the unit changes with the new count in place, "10sec
  // To 10min". Writing them in the other order would alter both lines.
  for (const char* line : {"PSIG Safety cutout From", "Temp Target From", "Post delay From 0", "Auto Defrost: From",
                           "High Pressure From", "Routing: From 0 To 3", "From Critical To Normal",
                           "High Pressure From 0sec To 10sec", "High Pressure From 10sec To 10min"})
    EXPECT_NE(diag().find(line), std::string::npos) << line << "\n" << diag();
  EXPECT_EQ(Reply_body("<cmd action=\"set_suction_group\" rack_id=\"1\" suction_id=\"1\"" + Test_alarms_user + ">"
                       "<suction_cutout>30</suction_cutout></cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  EXPECT_EQ(group("", "<suction_cutout>30</suction_cutout>").find("error=\"0\"></resp>"), std::string::npos);
  // The command has no elements at all, yet the address is still checked and answered with the
  // full error text.
  EXPECT_EQ(Reply_body("<cmd action=\"set_suction_group\" rack_id=\"1\" suction_id=\"2\"" + Super + "/>"),
            Decl + "<resp error=\"39\">Error: INV ID</resp>");
}

TEST_F(XmlRefr, DefrostSettings) {
  Db_putval(3, rfct_defr_num_per_day, G, C);
  // Start times are kept as hour * 100 + minute, so 1400 is two in the afternoon. The last index
  // is the number of the defrost within the day, counted from 1.
  Db_putval(1400, rfct_defr_start_time, G, C, 2);
  // Without defrost every setting but the type is refused.
  std::string r = set(At, "<defrosts><drip_delay>5</drip_delay><term><value>50</value></term>"
                          "<defrost_loop><defrost num=\"1\"><hour>6</hour></defrost></defrost_loop></defrosts>");
  // The error stands on the term element itself. With the group refused, its value is not judged
  // separately, in contrast to the later request in which type and value each carry their own
  // result.
  EXPECT_NE(r.find("<drip_delay error=\"11\">5</drip_delay><term error=\"11\">"), std::string::npos) << r;
  EXPECT_NE(r.find("<defrost_loop error=\"11\">"), std::string::npos) << r;
  Db_putval(4, syst_mmiunits_temp);
  // The count goes from 3 to 4 in the same request, which makes defrost 4 valid and leaves 5
  // refused. Each entry for defrost 1 fails for a different reason: hour 25, minute 60, and no
  // time at all.
  r = set(At, "<defrosts><type_index>4</type_index><term><type_index>0</type_index><value>10.0</value></term>"
              "<drip_delay>5</drip_delay><defrost_dur>40</defrost_dur>"
              "<num_defrosts>4</num_defrosts><defrost_loop><defrost num=\"2\"><minute>30</minute></defrost>"
              "<defrost num=\"4\"><hour>22</hour><minute>15</minute></defrost><defrost num=\"5\"><hour>1</hour></defrost>"
              "<defrost num=\"1\"><hour>25</hour></defrost><defrost num=\"1\"><minute>60</minute></defrost>"
              "<defrost num=\"1\"/></defrost_loop></defrosts>");
  for (const char* part :
       {"<type_index error=\"0\">4</type_index><term><type_index error=\"0\">0</type_index><value error=\"0\">10.0</value>",
        "<drip_delay error=\"0\">5</drip_delay>",
        "<defrost_dur error=\"0\">40</defrost_dur><num_defrosts error=\"0\">4</num_defrosts>",
        "<defrost num=\"2\" error=\"0\"><minute>30</minute></defrost>",
        "<defrost num=\"4\" error=\"0\">", "<defrost num=\"5\" error=\"11\">", "<defrost num=\"1\" error=\"11\"><hour>25",
        "<defrost num=\"1\" error=\"11\"><minute>60", "<defrost num=\"1\" error=\"11\"></defrost>"})
    EXPECT_NE(r.find(part), std::string::npos) << part << "\n" << r;
  EXPECT_EQ(Db_getval(rfct_defr_type, G, C), 4);
  EXPECT_NEAR(Db_getfval(rfct_defr_temp_term_sp, G, C), 50.0, 0.05);  // 10.0 C
  EXPECT_EQ(Db_getval(rfct_defr_dripdown_interval, G, C), 5);
  EXPECT_EQ(Db_getval(rfct_defr_interval, G, C), 40);
  EXPECT_EQ(Db_getval(rfct_defr_num_per_day, G, C), 4);
  // Only the minute was sent, so the hour of the stored time is kept: 1400 becomes 1430. Treating
  // the absent hour as zero would give 30.
  EXPECT_EQ(Db_getval(rfct_defr_start_time, G, C, 2), 1430);
  // Hour and minute together: 22 * 100 + 15 = 2215. This entry exists only because the new count
  // of 4 was stored before the loop was handled.
  EXPECT_EQ(Db_getval(rfct_defr_start_time, G, C, 4), 2215);
  // Defrost 1 was addressed three times with unusable values, and none of them may reach the
  // database.
  EXPECT_EQ(Db_getval(rfct_defr_start_time, G, C, 1), 0);
  // Records show times on a 12-hour clock, so the stored 1400 and 1430 appear as 02:00 PM and
  // 02:30 PM.
  EXPECT_NE(diag().find("Defrost#2: From 02:00 PM To 02:30 PM"), std::string::npos) << diag();
  // The minimum time only while it is in use (use_min is handled first); a termination without
  // temperature refuses one.
  Db_putval(0, rfct_min_defr_enable, G, C);
  r = set(At, "<defrosts><min_defrost>20</min_defrost></defrosts>");
  EXPECT_NE(r.find("<min_defrost error=\"11\">20</min_defrost>"), std::string::npos) << r;
  // The minimum time comes before use_min in the text and is still accepted, while the reply keeps
  // the order of the request. Termination type 3 has no temperature, so the 40 is refused and the
  // 50.0 from the request before must remain.
  r = set(At, "<defrosts><min_defrost>20</min_defrost><use_min>1</use_min><term><type_index>3</type_index>"
              "<value>40</value></term></defrosts>");
  EXPECT_NE(r.find("<min_defrost error=\"0\">20</min_defrost><use_min error=\"0\">1</use_min>"), std::string::npos) << r;
  EXPECT_NE(r.find("<value error=\"11\">40</value>"), std::string::npos) << r;
  EXPECT_EQ(Db_getval(rfct_min_defr_time, G, C), 20);
  EXPECT_NEAR(Db_getfval(rfct_defr_temp_term_sp, G, C), 50.0, 0.05);
}

// Circuit AB3 has two cases on sensors 5 ("Case A1") and 6 ("Case A2"): case 1 has a high alarm
// (slot 4, configuration 5) and a low one (slot 5), case 2 only a low one (slot 6).
class XmlCaseAlarms : public XmlRefr {
 protected:
  // Gives the alarms three separate configuration entries with equal contents, so a write that
  // lands on the wrong case or on the wrong side, high or low, shows up as a change in an entry
  // that should still hold the starting values.
  void SetUp() override {
    XmlRefr::SetUp();
    Db_putval(0, rfct_type, G, C);
    Db_putval(2, rfct_num_of_sensors_per_circ, G, C);
    for (int n = 1; n <= 2; n++) {
      // Sensor numbers are stored as single bytes, hence the uint8_t and Db_putb. Case 1 gets
      // analog point 4 + 1 = 5 and case 2 gets point 6, the two points named below.
      const uint8_t sensor = uint8_t(4 + n);
      Db_putb(&sensor, rfct_case_temp, G, C, n);
    }
    Db_puts("Case A1", anlg_name, BPINDEX, 5);
    Db_puts("Case A2", anlg_name, BPINDEX, 6);
    Db_putval(4, almr_hi_case_temp, G, C, 1);
    Db_putval(0xffff, almr_hi_case_temp, G, C, 2);
    Db_putval(5, almr_lo_case_temp, G, C, 1);
    Db_putval(6, almr_lo_case_temp, G, C, 2);
    // Entries 5 to 7 belong to slots 4 to 6, each one above its slot. Level 1, a count of 30 and
    // unit 1, minutes, are the old values in the expected records.
    for (int a = 5; a <= 7; a++) {
      Db_putfval(45.0, acfg_setpoint, a);
      Db_putval(0, acfg_action, a);
      Db_putval(1, acfg_enable, a);
      Db_putval(30, acfg_time_count, a);
      Db_putval(1, acfg_time_unit, a);
    }
    // Empties the log, so a line found by a test can only come from the requests it sends itself.
    diag().clear();
  }
};

// The four alarm elements cover a case that has the alarm, a case with only a low one, a case
// number above the two configured, and an element with neither number nor content. An alarm that
// is not configured gives 12 on the limit element; an unusable alarm element gives 11 on itself.
TEST_F(XmlCaseAlarms, PerCase) {
  EXPECT_EQ(set(At, "<alarms><alarm sensor_num=\"1\"><almhi_limit><value>40</value><routingAction>3</routingAction>"
                    "<action_index>3</action_index></almhi_limit><almhi_dur><value>15</value>"
                    "<units_index>1</units_index></almhi_dur></alarm>"
                    "<alarm sensor_num=\"2\"><almhi_limit><value>40</value></almhi_limit>"
                    "<almlo_dur><value>20</value></almlo_dur></alarm>"
                    "<alarm sensor_num=\"3\"><almlo_dur><value>1</value></almlo_dur></alarm><alarm/></alarms>"),
            Decl + "<resp action=\"set_circuit\"" + At + " error=\"0\"><alarms>"
                   "<alarm sensor_num=\"1\"><almhi_limit><value error=\"0\">40</value>"
                   "<routingAction error=\"0\">3</routingAction><action_index error=\"0\">3</action_index></almhi_limit>"
                   "<almhi_dur><value error=\"0\">15</value><units_index error=\"0\">1</units_index></almhi_dur></alarm>"
                   "<alarm sensor_num=\"2\"><almhi_limit error=\"12\"><value>40</value></almhi_limit>"
                   "<almlo_dur><value error=\"0\">20</value></almlo_dur></alarm>"
                   "<alarm sensor_num=\"3\" error=\"11\"><almlo_dur><value>1</value></almlo_dur></alarm>"
                   "<alarm error=\"11\"></alarm></alarms></resp>");
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 5), 40.0, 0.05);
  EXPECT_EQ(Db_getval(acfg_action, 5), 3);
  EXPECT_EQ(Db_getval(acfg_enable, 5), 2);  // one-based level 3 is "Normal"
  EXPECT_EQ(Db_getval(acfg_time_count, 5), 15);
  // units_index counts from 1 while the stored unit counts from 0, so the 1 that was sent is
  // stored as 0, which is seconds.
  EXPECT_EQ(Db_getval(acfg_time_unit, 5), 0);
  // Slot 6 of case 2 leads to entry 7. The untouched 30 in entry 6 shows that sensor_num="2" did
  // not also reach the low alarm of case 1.
  EXPECT_EQ(Db_getval(acfg_time_count, 7), 20);  // case 2's low alarm
  EXPECT_EQ(Db_getval(acfg_time_count, 6), 30);  // case 1's low alarm untouched
  const std::string& d = diag();
  // The records are titled with the name of the case's sensor, not with the circuit's. As count
  // and unit are written one after the other, the delay of case 1 goes from 30 minutes to 15
  // minutes and then from 15 minutes to 15 seconds.
  for (const std::string& line :
       {std::string("Case A1(via Web/XML) High Temp From  45.0"), std::string("Case A1(via Web/XML) Routing: From 0 To 3"),
        "Case A1(via Web/XML) From " + list_text(4422, 1) + " To " + list_text(4422, 2),
        "High Temp From 30" + list_text(4431, 1) + " To 15" + list_text(4431, 1),
        "High Temp From 15" + list_text(4431, 1) + " To 15" + list_text(4431, 0),
        "Case A2(via Web/XML) Low Temp From 30" + list_text(4431, 1) + " To 20" + list_text(4431, 1)})
    EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d;
}

TEST_F(XmlCaseAlarms, AllCasesAndUnits) {
  // One child without sensor_num: every case with the alarm, a case without it skipped silently.
  EXPECT_NE(set(At, "<alarms><alarm><almlo_dur><value>25</value></almlo_dur><almhi_dur><value>9</value></almhi_dur>"
                    "</alarm></alarms>")
                .find("<alarms><alarm><almlo_dur><value error=\"0\">25</value></almlo_dur>"
                      "<almhi_dur><value error=\"0\">9</value></almhi_dur></alarm></alarms>"),
            std::string::npos);
  // Entry 5 is the single high alarm, so the 9 can only land there; the low delay 25 goes to both
  // cases, entries 6 and 7. Case 2 has no high alarm, and the reply shows no error for it.
  EXPECT_EQ(Db_getval(acfg_time_count, 5), 9);
  EXPECT_EQ(Db_getval(acfg_time_count, 6), 25);
  EXPECT_EQ(Db_getval(acfg_time_count, 7), 25);
  EXPECT_NE(diag().find("Case A1(via Web/XML) Low Temp From 30"), std::string::npos) << diag();
  EXPECT_NE(diag().find("Case A2(via Web/XML) Low Temp From 30"), std::string::npos) << diag();
  // A degrees-C site with its own units: 5.0 is stored as 41.0 degrees F; a metric request on a
  // degrees-F site likewise.
  for (const char* units : {"", " units=\"S\""}) {
    // units[0] is the terminating zero for the empty string, which selects the degrees-C site; for
    // the metric request it is a space, which selects the degrees-F site. Both passes must convert
    // 5.0 to 5.0 * 9 / 5 + 32 = 41.0.
    Db_putval(units[0] ? 3 : 4, syst_mmiunits_temp);
    // Without this reset the second pass would find the 41.0 stored by the first and could pass
    // without having written anything.
    Db_putfval(45.0, acfg_setpoint, 6);
    set(At + units, "<alarms><alarm sensor_num=\"1\"><almlo_limit><value>5.0</value></almlo_limit></alarm></alarms>");
    EXPECT_NEAR(Db_getfval(acfg_setpoint, 6), 41.0, 0.05) << units;
  }
  // Refused and malformed values change nothing and leave no record.
  diag().clear();
  // The sensor_num="0" row matters because an alarm without a number means all cases. An explicit
  // zero must be refused and not be taken for that.
  struct Case {
    std::string alarms, reply_part;
  } cases[] = {
      {"<alarms/>", "<alarms error=\"11\"></alarms>"},
      {"<alarms><alarm sensor_num=\"1\"><almhi_limit><value>5000</value></almhi_limit></alarm></alarms>",
       "<value error=\"2\">5000</value>"},
      {"<alarms><alarm sensor_num=\"1\"><almhi_dur><value>soon</value></almhi_dur></alarm></alarms>",
       "<value error=\"11\">soon</value>"},
      {"<alarms><alarm sensor_num=\"1\"><almhi_dur><units_index>9</units_index></almhi_dur></alarm></alarms>",
       "<units_index error=\"2\">9</units_index>"},
      {"<alarms><alarm sensor_num=\"0\"><almhi_dur><value>1</value></almhi_dur></alarm></alarms>",
       "<alarm sensor_num=\"0\" error=\"11\">"},
  };
  for (const Case& c : cases) {
    const std::string r = set(At, c.alarms);
    EXPECT_NE(r.find(c.reply_part), std::string::npos) << c.alarms << "\n" << r;
  }
  // Entry 5 belongs to the high alarm that the refused rows address. Its limit is still the 45.0
  // from SetUp, and its delay the 9 written by the first request of this test.
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 5), 45.0, 0.05);
  EXPECT_EQ(Db_getval(acfg_time_count, 5), 9);
  EXPECT_EQ(Db_getval(acfg_time_unit, 5), 1);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
  // Without a user nothing is written.
  EXPECT_EQ(Reply_body("<cmd action=\"set_circuit\"" + At + Test_alarms_user +
                       "><alarms><alarm><almhi_dur><value>1</value></almhi_dur></alarm></alarms></cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  EXPECT_EQ(Db_getval(acfg_time_count, 5), 9);
}

// Rack A's condenser: two fans, discharge-pressure control.
class XmlCondenser : public XmlRefr {
 protected:
  // Writes settings for both kinds of control, pressure and temperature. A test can then switch
  // the sensor and prove which set was changed and that the other kept its starting value.
  void SetUp() override {
    XmlRefr::SetUp();
    Db_putval(1, syst_mmiunits_pres);  // psi
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(2, rfcd_num_of_fans, 1);
    // Sensor 1 is discharge pressure, 0 is a temperature in the drop leg and 2 is condensing
    // temperature. This choice decides which of the targets and fan set points below a request
    // addresses.
    Db_putval(1, rfcd_cntl_sensor_type, 1);
    Db_putval(1, rfcd_cntl_mthd, 1);
    // Four stages get values although only two fans are configured. StagesTargetAndAlarms raises
    // the count to 4 and needs a known old value for stage 4, and ReadBack shows that stages
    // beyond the count are not reported.
    for (int f = 1; f <= 4; f++) {
      Db_putfval(150.0, rfcd_fan_ci_sp, 1, f);
      Db_putfval(140.0, rfcd_fan_co_sp, 1, f);
      Db_putfval(90.0, rfcd_fan_ci_sp_dleg, 1, f);
    }
    Db_putfval(170.0, rfcd_target_dsch_psi_sp, 1);
    Db_putfval(80.0, rfcd_target_temp, 1);
    // The high discharge-pressure alarm in slot 9 (entry 10); no low alarm.
    Db_putval(9, almr_hi_dsch_psi, 1);
    // No low alarm, so an almlo element must come back with error 12 and its children without
    // marks.
    Db_putval(0xffff, almr_lo_dsch_psi, 1);
    // Entry 10 goes with slot 9. Level 2 is "Normal", and time unit 1 is minutes.
    Db_putfval(350.0, acfg_setpoint, 10);
    Db_putval(2, acfg_enable, 10);
    Db_putval(1, acfg_time_unit, 10);
    diag().clear();
  }
  // The user can be replaced, so RequestErrors can send the same command with weaker credentials
  // or none; the other tests leave it at the full ones.
  static std::string cond(const std::string& attrs, const std::string& elements, const std::string& user = Super) {
    return Reply_body("<cmd action=\"set_condenser\"" + attrs + user + ">" + elements + "</cmd>");
  }
};

// Stages use the address codes on a single element: 39 for a number above the fan count, 38 for a
// stage without a number. A value out of range gives 2, and these errors do not stop the elements
// after them.
TEST_F(XmlCondenser, StagesTargetAndAlarms) {
  // The fan count is written first, so stage 4 is accepted in the same request.
  EXPECT_EQ(cond(" rack_id=\"1\"",
                 "<num_fans>4</num_fans><stage_cutin><stage num=\"1\">200</stage><stage num=\"4\">210.5</stage>"
                 "<stage num=\"5\">1</stage><stage>1</stage></stage_cutin>"
                 "<stage_cutout><stage num=\"2\">2200</stage></stage_cutout><target>180</target>"
                 "<almhi_limit><value>400</value><routingAction>1</routingAction></almhi_limit>"
                 "<almlo_dur><value>5</value></almlo_dur>"),
            Decl + "<resp action=\"set_condenser\" rack_id=\"1\" error=\"0\"><num_fans error=\"0\">4</num_fans>"
                   "<stage_cutin><stage num=\"1\" error=\"0\">200</stage><stage num=\"4\" error=\"0\">210.5</stage>"
                   "<stage num=\"5\" error=\"39\">1</stage><stage error=\"38\">1</stage></stage_cutin>"
                   "<stage_cutout><stage num=\"2\" error=\"2\">2200</stage></stage_cutout><target error=\"0\">180</target>"
                   "<almhi_limit><value error=\"0\">400</value><routingAction error=\"0\">1</routingAction></almhi_limit>"
                   "<almlo_dur error=\"12\"><value>5</value></almlo_dur></resp>");
  EXPECT_EQ(Db_getval(rfcd_num_of_fans, 1), 4);
  EXPECT_NEAR(Db_getfval(rfcd_fan_ci_sp, 1, 1), 200.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfcd_fan_ci_sp, 1, 4), 210.5, 0.05);
  // The refused 2200 leaves the old cut-out of stage 2, and the last check of the test makes sure
  // that it left no record either.
  EXPECT_NEAR(Db_getfval(rfcd_fan_co_sp, 1, 2), 140.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfcd_target_dsch_psi_sp, 1), 180.0, 0.05);
  // Discharge pressure is the sensor here, so the 180 belongs to the pressure target and the
  // temperature target has to stay at 80.0.
  EXPECT_NEAR(Db_getfval(rfcd_target_temp, 1), 80.0, 0.05);
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 10), 400.0, 0.05);
  EXPECT_EQ(Db_getval(acfg_action, 10), 1);
  const std::string& d = diag();
  for (const char* line : {"Condenser A(via Web/XML) Number of fans From 2 To 4", "Cutin 1 From 150.0",
                           "Cutin 4 From 150.0", "Target From 170.0", "High Pressure From 350.0"})
    EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d;
  EXPECT_EQ(d.find("Cutout"), std::string::npos) << "a refused value leaves no record\n" << d;
}

TEST_F(XmlCondenser, SensorAndUnits) {
  // The sensor written first selects the temperature settings for the rest of the request.
  std::string r = cond(" rack_id=\"1\"", "<control_sensor>0</control_sensor><target>85</target>"
                                          "<stage_cutin><stage num=\"2\">95</stage></stage_cutin>");
  EXPECT_NE(r.find("<control_sensor error=\"0\">0</control_sensor>"), std::string::npos) << r;
  // Sensor 0 was stored first, so the target goes to the temperature field and stage 2 to the
  // drop-leg cut-in. The two pressure values checked between them must keep their starting values
  // of 170.0 and 150.0.
  EXPECT_NEAR(Db_getfval(rfcd_target_temp, 1), 85.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfcd_target_dsch_psi_sp, 1), 170.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfcd_fan_ci_sp_dleg, 1, 2), 95.0, 0.05);
  EXPECT_NEAR(Db_getfval(rfcd_fan_ci_sp, 1, 2), 150.0, 0.05);
  EXPECT_NE(diag().find("Control Sensor From 1 To 0"), std::string::npos) << diag();
  // A bar site in its own units: 10.0 bar is stored as 145 psi, the line shows 10.0 bar.
  Db_putval(1, rfcd_cntl_sensor_type, 1);
  Db_putval(2, syst_mmiunits_pres);
  diag().clear();
  r = cond(" rack_id=\"1\"", "<stage_cutin><stage num=\"1\">10.0</stage></stage_cutin><cond_delta>5</cond_delta>"
                             "<control_method>3</control_method><num_fans>x</num_fans>");
  EXPECT_NE(r.find("<stage num=\"1\" error=\"0\">10.0</stage>"), std::string::npos) << r;
  EXPECT_NE(r.find("<control_method error=\"2\">3</control_method>"), std::string::npos) << r;
  EXPECT_NE(r.find("<num_fans error=\"11\">x</num_fans>"), std::string::npos) << r;
  // 10.0 bar * 14.504 is just over 145 psi, so the tolerance here is wider than the 0.05 used for
  // values that convert to a round number.
  EXPECT_NEAR(Db_getfval(rfcd_fan_ci_sp, 1, 1), 145.0, 0.5);
  EXPECT_EQ(Db_getval(rfcd_cntl_mthd, 1), 1);
  EXPECT_EQ(Db_getval(rfcd_num_of_fans, 1), 2);
  char bar[Xml_text_max];
  Xml_list_text(4499, 2, bar, sizeof bar);
  // The number is printed in a fixed width, which explains the two spaces before 10.0, and the
  // unit text follows it directly. The unit is taken from the list so the check does not depend on
  // its spelling.
  EXPECT_NE(diag().find(std::string(" To  10.0") + bar), std::string::npos) << bar << "\n" << diag();
}

TEST_F(XmlCondenser, ReadBack) {
  // Removes the XML declaration from the front, so the expected texts start at the resp element.
  // No credentials are sent: the read commands in these tests are answered without a user.
  auto read = [](const std::string& attrs) {
    return Reply_body("<cmd action=\"read_condenser\" compress=\"0\"" + attrs + "/>").substr(Decl.size());
  };
  const std::string head = "<resp action=\"read_condenser\" compress=\"0\" rack_id=\"1\" error=\"0\"><name>Condenser A</name>"
                           "<value units=\"psi\" units_index=\"1\">0.0</value><cond_type index=\"1\">Air cooled</cond_type>";
  // The stored level is 2, while action_index counts from 1 and therefore shows 3, the number that
  // would be sent to set the same level. The alarm elements come last, which lets later checks use
  // this text as the end of the reply.
  const std::string alarms = "<almhi_limit action=\"Normal\" action_index=\"3\" routingAction=\"0\" units=\"psi\" "
                             "units_index=\"1\">350.0</almhi_limit><almhi_dur units=\"min\" units_index=\"1\">0</almhi_dur>"
                             "</resp>";
  // Two fans are configured, so two stages appear for cut-in and for cut-out, although SetUp
  // stored four of each.
  EXPECT_EQ(read(" rack_id=\"1\""),
            head + "<fans type=\"Multi. Fan\" type_index=\"1\" num_fans=\"2\"></fans><control_sensor index=\"1\">Disch Press"
                   "</control_sensor><control_type index=\"3\">Rate of change</control_type><control_method type=\"Cut In/Out\" "
                   "type_index=\"1\"><stage_cutin><stage num=\"1\" units=\"psi\" units_index=\"1\">150.0</stage>"
                   "<stage num=\"2\" units=\"psi\" units_index=\"1\">150.0</stage></stage_cutin><stage_cutout>"
                   "<stage num=\"1\" units=\"psi\" units_index=\"1\">140.0</stage><stage num=\"2\" units=\"psi\" "
                   "units_index=\"1\">140.0</stage></stage_cutout></control_method>" + alarms);
  // What the settings write changed reads back: a drop-leg sensor with a target.
  cond(" rack_id=\"1\"", "<control_sensor>0</control_sensor><control_method>2</control_method><target>85</target>");
  // The write switched to sensor 0 and method 2, so the reply has a target in degrees F in place
  // of the stages, and the 85.0 comes from the temperature field.
  std::string r = read(" rack_id=\"1\"");
  EXPECT_NE(r.find("<control_method type=\"Target\" type_index=\"2\"><target units=\"degf\" units_index=\"3\">85.0"
                   "</target></control_method>"),
            std::string::npos)
      << r;
  // Condensing temperature control: the limits, no control method.
  Db_putval(2, rfcd_cntl_sensor_type, 1);
  Db_putfval(110.0, rfcd_max_sat_temp_sp, 1);
  r = read(" rack_id=\"1\"");
  EXPECT_EQ(r.find("<control_method"), std::string::npos) << r;
  EXPECT_NE(r.find("<max_cond units=\"degf\" units_index=\"3\">110.0</max_cond>"), std::string::npos) << r;
  // A temperature difference has a unit of its own, degfd with index 15, while the limit above it
  // is a temperature in degf with index 3. Reporting the delta as a plain temperature would lead a
  // reader to convert it with the offset.
  EXPECT_NE(r.find("<cond_delta units=\"degfd\" units_index=\"15\">"), std::string::npos) << r;
  // A two-speed fan shows its type only; a condenser that is not air cooled stops after its type.
  Db_putval(2, rfcd_fan_style, 1);
  r = read(" rack_id=\"1\"");
  // The alarm text follows the fans element directly, which proves that sensor, control type and
  // method are all left out for this fan type.
  EXPECT_NE(r.find("<fans type=\"2-Speed\" type_index=\"2\"></fans>" + alarms), std::string::npos) << r;
  Db_putval(2, rfcd_cond_style, 1);
  r = read(" rack_id=\"1\"");
  // The closing tag comes right after the type, so for this condenser type not even the alarms are
  // reported.
  EXPECT_NE(r.find("<cond_type index=\"2\">Evaporative</cond_type></resp>"), std::string::npos) << r;
  EXPECT_EQ(Reply_body("<cmd action=\"read_condenser\"/>"), Decl + "<resp error=\"38\">Error: NO ID</resp>");
  EXPECT_EQ(Reply_body("<cmd action=\"read_condenser\" rack_id=\"0\"/>"), Decl + "<resp error=\"39\">Error: INV ID</resp>");
}

TEST_F(XmlCondenser, RequestErrors) {
  // The rack number above the limit is calculated from the stored count, so that row stays valid
  // if the fixture gets more racks. An absent and a zero rack number again give 38 and 39.
  struct Case {
    std::string attrs, user, reply;
  } cases[] = {
      {"", Super, "<resp error=\"38\">Error: NO ID</resp>"},
      {" rack_id=\"0\"", Super, "<resp error=\"39\">Error: INV ID</resp>"},
      {" rack_id=\"" + std::to_string(Db_getval(refr_num_of_racks) + 1) + "\"", Super,
       "<resp error=\"39\">Error: INV ID</resp>"},
      {" rack_id=\"1\"", Test_alarms_user, "<resp error=\"15\">Error in User Authorization</resp>"},
      {" rack_id=\"1\"", "", "<resp error=\"15\">Error in User Authorization</resp>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cond(c.attrs, "<num_fans>3</num_fans>", c.user), Decl + c.reply) << c.attrs << c.user;
  // Each request asked for 3 fans; the 2 from SetUp must survive all of them, with no record in
  // the log.
  EXPECT_EQ(Db_getval(rfcd_num_of_fans, 1), 2);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// Monitor point AB3: sensor input 12-0.4 (analog point 3) is its first case sensor, with a high
// alarm (slot 4) but no low one; its defrost input is digital point 2 (12-0.5) with an alarm
// (slot 7) raised while the input is on; its digital input is enabled but has no point; cleaning
// is not enabled.
class XmlMonitorSet : public XmlRefr {
 protected:
  void SetUp() override {
    XmlRefr::SetUp();
    Place_points({{2, 12, 0, 4, 2}, {0, 12, 0, 5, 1}});  // analog point 3, digital point 2
    // Links the analog point back to what it measures: the case temperature of group G, circuit C,
    // case 1. A request gives only the address of a sensor, and this link is how it leads to a
    // monitor point; pointing it at another parameter makes the address invalid, as
    // RequestErrorsWriteNothing shows.
    Db_putval(rfct_case_temp, boot_anlg_pnum, BPINDEX, 3);
    Db_putval(G, boot_anlg_dim1, BPINDEX, 3);
    Db_putval(C, boot_anlg_dim2, BPINDEX, 3);
    Db_putval(1, boot_anlg_dim3, BPINDEX, 3);
    // Marks node 12 as on line. The entry with first index 3 goes with the analog sensor's node:
    // clearing it makes writes fail with error 63.
    Db_putval(1, dbsy_node_status, 3, 12);
    Db_putval(1, dbsy_node_status, 1, 12);
    Db_puts("Deli Case", anlg_name, BPINDEX, 3);
    Db_puts("Deli Door", digi_name, BPINDEX, 2);
    Db_putval(4, almr_hi_case_temp, G, C, 1);
    Db_putval(0xffff, almr_lo_case_temp, G, C, 1);
    // The defrost input needs both the enable flag and a point number. The digital input further
    // down gets the flag alone, which produces the separate case of a name that has no point to be
    // written to.
    Db_putval(1, rfct_mon_defr_oi_enab, G, C);
    const uint8_t two = 2;
    Db_putb(&two, rfct_mon_defr_oi, G, C);
    Db_putval(7, almr_mon_defr, G, C);
    // 172 stands for an alarm raised while the input is on and 173 for one raised while it is off.
    // Entry 8 belongs to slot 7 of the line above.
    Db_putval(172, acfg_lookup, 8);
    Db_putval(1, rfct_digital_oi_enab, G, C);
    Db_putval(10, almr_defrost_delay, G, C);
    // Stores a user whose account and code are correct but whose rights do not cover monitor
    // points, so that a refusal can be told apart from one caused by wrong credentials.
    Db_putval(77, syst_auth_codes, 4);  // a "Refrig Set" user
    Db_putval(8, syst_acct_codes, 4, 1);
    diag().clear();
  }
  // Sends set_monitor_point with a replaceable user. The attributes have to give the address of a
  // sensor, not a rack, group and circuit.
  static std::string monitor(const std::string& attrs, const std::string& elements, const std::string& user = Super) {
    return Reply_body("<cmd action=\"set_monitor_point\"" + attrs + user + ">" + elements + "</cmd>");
  }
};
// Address of the case sensor, used as the request's attributes and as the echoed part of the
// reply. It has no nodetype: the read commands add that themselves, while set_monitor_point works
// without it.
const std::string Sensor = " node=\"12\" mod=\"0\" point=\"4\"";

// The delays after a defrost and after cleaning are the monitor point's own (suction group and
// circuit), the ones set_monitor_point writes: another circuit of the same group keeps its own.
TEST_F(XmlMonitorSet, ReadMonitorShowsThePointsOwnDelays) {
  // Circuit C and circuit 1 get clearly different numbers, so reading the delays by group alone,
  // or from the first circuit, would show 99 and 98 instead of 30 and 12.
  Db_putval(30, almr_defrost_delay, G, C);
  Db_putval(12, almr_post_clean_delay, G, C);
  Db_putval(99, almr_defrost_delay, G, 1);
  Db_putval(98, almr_post_clean_delay, G, 1);
  const std::string m = Reply_body("<cmd action=\"read_monitor\" nodetype=\"2\"" + Sensor + "/>");
  EXPECT_NE(m.find("<defrost_delay>30 min</defrost_delay>"), std::string::npos) << m;
  EXPECT_NE(m.find("12 min<"), std::string::npos) << m;
  monitor(Sensor, "<def_delay>45</def_delay>");
  // The write has to hit the same entry that the read uses, and the neighbouring circuit must keep
  // its 99.
  EXPECT_EQ(Db_getval(almr_defrost_delay, G, C), 45);
  EXPECT_EQ(Db_getval(almr_defrost_delay, G, 1), 99);
  const std::string d = Reply_body("<cmd action=\"read_monitor_detail\" nodetype=\"2\"" + Sensor + "/>");
  // The detail read gives the number alone and puts its unit in an attribute, where read_monitor
  // above joins both in the text.
  EXPECT_NE(d.find("<defrost_delay units=\"min\">45</defrost_delay>"), std::string::npos) << d;
}

// Shows the different ways an element can go without effect: 62 for an alarm that is not
// configured, 63 for an enabled input without a point, and no error mark for the cleaning name
// because cleaning is not enabled. delay_units is likewise echoed without a mark, since it only
// governs the delays.
TEST_F(XmlMonitorSet, Settings) {
  EXPECT_EQ(monitor(Sensor, "<delay_units>0</delay_units><temp_name>Deli Left</temp_name><almhi_limit>45</almhi_limit>"
                            "<almhi_dur>5</almhi_dur><almlo_limit>10</almlo_limit><dig_name>X</dig_name>"
                            "<def_name>Deli Defrost</def_name><def_alm_cond>0</def_alm_cond><def_alm_dur>20</def_alm_dur>"
                            "<def_delay>30</def_delay><clean_name>Y</clean_name>"),
            Decl + "<resp action=\"set_monitor_point\"" + Sensor + " error=\"0\"><delay_units>0</delay_units>"
                   "<temp_name error=\"0\">Deli Left</temp_name><almhi_limit error=\"0\">45</almhi_limit>"
                   "<almhi_dur error=\"0\">5</almhi_dur><almlo_limit error=\"62\">10</almlo_limit>"
                   "<dig_name error=\"63\">X</dig_name><def_name error=\"0\">Deli Defrost</def_name>"
                   "<def_alm_cond error=\"0\">0</def_alm_cond><def_alm_dur error=\"0\">20</def_alm_dur>"
                   "<def_delay error=\"0\">30</def_delay><clean_name>Y</clean_name></resp>");
  char t[DB_REQ_TEXT];
  Db_gets(t, anlg_name, BPINDEX, 3);
  EXPECT_STREQ(t, "Deli Left");
  Db_gets(t, digi_name, BPINDEX, 2);
  EXPECT_STREQ(t, "Deli Defrost");
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 5), 45.0, 0.05);
  EXPECT_EQ(Db_getval(acfg_time_count, 5), 5);
  // delay_units 0 applies to the alarm delay, so the 5 is stored as seconds. The delay after a
  // defrost does not follow it: its record further down still reads 10min to 30min.
  EXPECT_EQ(Db_getval(acfg_time_unit, 5), 0);  // seconds
  EXPECT_EQ(Db_getval(acfg_lookup, 8), 173);   // raised while the input is off
  EXPECT_EQ(Db_getval(acfg_time_count, 8), 20);
  EXPECT_EQ(Db_getval(almr_defrost_delay, G, C), 30);
  const std::string& d = diag();
  // The alarm records already carry "Deli Left" and "Deli Defrost", because the names are written
  // before the alarms of the same request. Only the name records show the old names.
  for (const char* line : {"Name: From Deli Case To Deli Left", "High Temp: Deli Left(via Web/XML) Alarm if above: From",
                           "High Temp: Deli Left(via Web/XML) Alarm Delay: From 0sec To 5sec",
                           "Name: From Deli Door To Deli Defrost",
                           "Deli Defrost(via Web/XML) Digital input: From Input ON To Input OFF",
                           "Defrost input Deli Defrost(via Web/XML) Alarm Delay: From 10min To 30min"})
    EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d;
  // A metric request: 5.0 C is stored as 41.0 F.
  monitor(Sensor + " units=\"S\"", "<almhi_limit>5.0</almhi_limit>");
  // 5.0 * 9 / 5 + 32 = 41.0, replacing the 45 that the first request stored in the site's own
  // units.
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 5), 41.0, 0.05);
}

TEST_F(XmlMonitorSet, RequestErrorsWriteNothing) {
  Db_putval(0, acfg_time_unit, 5);
  // The last row uses mod 256 because it would become 0 if it were cut to eight bits, and module 0
  // has a point 4. It must be refused and not be taken for the valid address.
  struct Case {
    std::string attrs, user, reply;
  } cases[] = {
      {Sensor, Test_alarms_user, "<resp error=\"15\">Error in User Authorization</resp>"},
      {Sensor, " acct=\"8\" auth=\"77\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      {" node=\"12\" mod=\"0\" point=\"9\"", Super, "<resp error=\"14\">Error in Device/Point Address</resp>"},
      // The address is the request's own, never one left by an earlier request.
      {" node=\"12\" point=\"4\"", Super, "<resp error=\"14\">Error in Device/Point Address</resp>"},
      {" node=\"12\" mod=\"256\" point=\"4\"", Super, "<resp error=\"14\">Error in Device/Point Address</resp>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(monitor(c.attrs, "<almhi_dur>9</almhi_dur>", c.user), Decl + c.reply) << c.attrs << c.user;
  // An unknown delay unit refuses the whole request, not just its own element, since the delays
  // that follow could not be interpreted.
  EXPECT_EQ(monitor(Sensor, "<delay_units>3</delay_units><almhi_dur>9</almhi_dur>"),
            Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>");
  // A sensor that is no case sensor names no monitor point.
  Db_putval(rfsg_target_psi, boot_anlg_pnum, BPINDEX, 3);
  // The address itself is still valid; only the parameter behind the point has changed. The next
  // line restores it, so that the off-line check after it fails for its own reason.
  EXPECT_EQ(monitor(Sensor, "<almhi_dur>9</almhi_dur>"), Decl + "<resp error=\"14\">Error in Device/Point Address</resp>");
  Db_putval(rfct_case_temp, boot_anlg_pnum, BPINDEX, 3);
  Db_putval(0, dbsy_node_status, 3, 12);
  EXPECT_EQ(monitor(Sensor, "<almhi_dur>9</almhi_dur>"), Decl + "<resp error=\"63\">Error: Node is Offline</resp>");
  // One count covers every request above: each tried to write 9, and none may have got through.
  EXPECT_EQ(Db_getval(acfg_time_count, 5), 0);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

TEST_F(XmlMonitorSet, Detail) {
  // The point and the circuit refer to each other. The circuit gets the sensor's number here, and
  // the digital point gets its link back below, so that the point can also be found through the
  // address of its defrost input.
  const uint8_t three = 3;
  Db_putb(&three, rfct_case_temp, G, C, 1);
  Db_putval(rfct_mon_defr_oi, boot_digi_pnum, BPINDEX, 2);
  Db_putval(G, boot_digi_dim1, BPINDEX, 2);
  Db_putval(C, boot_digi_dim2, BPINDEX, 2);
  Db_putval(1, anlg_value_type, BPINDEX, 3);
  Db_putfval(38.5, anlg_current_value, BPINDEX, 3);
  Db_putval(1, digi_current_value, BPINDEX, 2);
  Db_putval(2, acfg_enable, 5);
  Db_putfval(45.0, acfg_setpoint, 5);
  Db_putval(5, acfg_time_count, 5);
  Db_putval(0, acfg_time_unit, 5);
  Db_putval(1, acfg_enable, 8);
  Db_putval(20, acfg_time_count, 8);
  Db_putval(1, acfg_time_unit, 8);
  // Switches the digital input off, so the expected detail has no elements for it.
  Db_putval(0, rfct_digital_oi_enab, G, C);
  // Three points in one command: the sensor, an address without a point, and the defrost input of
  // the same monitor point. The one that fails carries error 14 on itself and does not spoil its
  // neighbours or the response.
  const std::string r = Reply_body("<cmd action=\"read_monitor_detail\" compress=\"0\"><monitor nodetype=\"2\" node=\"12\" mod=\"0\" "
                                   "point=\"4\"/><monitor nodetype=\"2\" node=\"12\" mod=\"0\" point=\"9\"/>"
                                   "<monitor nodetype=\"0\" node=\"12\" mod=\"0\" point=\"5\"/></cmd>");
  // The delay carries the unit it is kept in ("sec" here); the point is named alike by its sensor
  // and by its defrost input; an address without a point is answered on its own element.
  const std::string detail =
      "<temp_name>Deli Case</temp_name><temp_value units=\"\u00b0F\" statcode=\"2\">38.5</temp_value>"
      "<temp_alm_state>0</temp_alm_state><almhi_limit>45.0</almhi_limit><almhi_dur units=\"sec\">5</almhi_dur>"
      "<inhibit>N/A</inhibit><showstart>1</showstart><showcancel>0</showcancel><def_name>Deli Door</def_name>"
      "<def_value statcode=\"2\">1</def_value><def_alm_state>0</def_alm_state><def_alm_cond>1</def_alm_cond>"
      "<def_alm_dur units=\"min\">20</def_alm_dur><defrost_delay units=\"min\">10</defrost_delay>";
  EXPECT_EQ(r, Decl + "<resp action=\"read_monitor_detail\" compress=\"0\" error=\"0\"><monitor nodetype=\"2\" "
                      "node=\"12\" mod=\"0\" point=\"4\">" + detail + "</monitor><monitor nodetype=\"2\" node=\"12\" "
                      "mod=\"0\" point=\"9\" error=\"14\"></monitor><monitor nodetype=\"0\" node=\"12\" mod=\"0\" "
                      "point=\"5\">" + detail + "</monitor></resp>");
  // valid_only: a reading outside the sensor's range is "NaN" without a unit, a point whose node is
  // off line "*".
  const std::string valid = "<cmd action=\"read_monitor_detail\" valid_only=\"1\" nodetype=\"2\"" + Sensor + "/>";
  Db_putfval(250.0, anlg_current_value, BPINDEX, 3);
  EXPECT_NE(Reply_body(valid).find("<temp_value units=\"\" statcode=\"2\">NaN</temp_value>"), std::string::npos);
  // A valid reading is put back before the node is taken off line. Otherwise the "*" would be
  // tested with a value that gives "NaN" already.
  Db_putfval(38.5, anlg_current_value, BPINDEX, 3);
  Db_putval(0, dbsy_node_status, 3, 12);
  EXPECT_NE(Reply_body(valid).find("statcode=\"1\">*</temp_value>"), std::string::npos) << Reply_body(valid);
}

// The settings of a group read as stored, in the request's units, with the settings its control
// type has; what set_suction_group changes reads back.
TEST_F(XmlRefr, SuctionGroupRead) {
  // The point alone does not belong to the group; the sensor byte written below assigns it, which
  // gives the reply its address 12-4 and its current value.
  Place_points({{2, 12, 0, 4, 2}});  // analog point 3 measures the group's suction pressure
  const uint8_t three = 3;
  Db_putb(&three, rfsg_sctn_psi, G);
  Db_putfval(25.0, anlg_current_value, BPINDEX, 3);
  Db_puts("Low Temp", rfsg_edited_name, G);
  Db_putfval(18.0, rfsg_target_psi, G);
  Db_putfval(5.0, rfsg_psi_target_co_sp, G);
  Db_putval(1, rfsg_float_on_type, G);
  Db_putfval(-10.0, rfsg_temp_target, G);
  Db_putfval(2.0, rfsg_temp_range, G);
  Db_putfval(6.0, rfsg_max_psi_variance, G);
  Db_putval(15, rfsg_post_defrost_delay, G);
  Db_putval(1, rfct_defr_auto_sched_enable, G);
  // High alarm in slot 0 (entry 1), low alarm in slot 4 (entry 5).
  Db_putval(0, almr_hi_suction_psi, G);
  // The high alarm sits in slot 0, a valid slot, so a check that took zero for "no alarm" would
  // drop its elements from the reply. The low alarm in slot 4 uses entry 5.
  Db_putval(4, almr_lo_suction_psi, G);
  Db_putfval(40.0, acfg_setpoint, 1);
  Db_putval(3, acfg_enable, 1);
  Db_putval(6, acfg_action, 1);
  Db_putval(15, acfg_time_count, 1);
  Db_putval(1, acfg_time_unit, 1);
  Db_putfval(2.0, acfg_setpoint, 5);
  Db_putval(2, acfg_enable, 5);
  Db_putval(0, acfg_time_unit, 5);
  auto read = [](const std::string& attrs) {
    return Reply_body("<cmd action=\"read_suction_group\" compress=\"0\"" + attrs + "/>");
  };
  const std::string at = " rack_id=\"1\" suction_id=\"1\"";
  // Compares the whole reply, so the order of the elements is fixed too. Levels are shown one
  // above the stored value: 3 becomes action_index 4 and 2 becomes 3. The three circuits come from
  // the count in SetUp.
  EXPECT_EQ(read(at), Decl + "<resp action=\"read_suction_group\" compress=\"0\"" + at + " error=\"0\"><name>Low Temp AB</name>"
                             "<addr>12-4</addr><value units=\"psi\" units_index=\"1\">25.0</value><num_circuits>3"
                             "</num_circuits><suction_target units=\"psi\" units_index=\"1\">18.0</suction_target>"
                             "<suction_cutout units=\"psi\" units_index=\"1\">5.0</suction_cutout>"
                             "<suction_control type=\"" + list_text(4495, 1) + "\" type_id=\"1\">"
                             "<temp_target units=\"degf\" units_index=\"3\">-10.0</temp_target>"
                             "<temp_range units=\"degfd\" units_index=\"15\">2.0</temp_range>"
                             "<max_pressure_float units=\"psi\" units_index=\"1\">6.0</max_pressure_float>"
                             "<post_defrost_delay units=\"min\" units_index=\"17\">15</post_defrost_delay>"
                             "</suction_control><auto_schedule>1</auto_schedule>"
                             "<almhi_limit action=\"Severe\" action_index=\"4\" routingAction=\"6\" units=\"psi\" "
                             "units_index=\"1\">40.0</almhi_limit><almhi_dur units=\"min\" units_index=\"1\">15</almhi_dur>"
                             "<almlo_limit action=\"Normal\" action_index=\"3\" routingAction=\"0\" units=\"psi\" "
                             "units_index=\"1\">2.0</almlo_limit><almlo_dur units=\"sec\" units_index=\"0\">0</almlo_dur></resp>");
  // The settings of each control type; a metric request shows bar and degrees C.
  struct Case {
    // Type 1, checked above, shows all four settings. These rows cover types that show fewer: none
    // for 0, no delay for 3, and no temperatures for 4. Each row tests for presence and absence,
    // so an extra element fails as well.
    int type;
    std::vector<std::string> present, absent;
  } types[] = {{0, {"type_id=\"0\"></suction_control>"}, {"<temp_target", "<max_pressure_float", "<post_defrost_delay"}},
               {3, {"<temp_target", "<temp_range", "<max_pressure_float"}, {"<post_defrost_delay"}},
               {4, {"<max_pressure_float", "<post_defrost_delay"}, {"<temp_target", "<temp_range"}}};
  for (const Case& c : types) {
    Db_putval(c.type, rfsg_float_on_type, G);
    const std::string r = read(at);
    for (const std::string& p : c.present) EXPECT_NE(r.find(p), std::string::npos) << c.type << " " << p << "\n" << r;
    for (const std::string& p : c.absent) EXPECT_EQ(r.find(p), std::string::npos) << c.type << " " << p << "\n" << r;
  }
  // The loop left type 4 behind, which has no temperatures. Type 1 is restored because the metric
  // check below needs a target and a range.
  Db_putval(1, rfsg_float_on_type, G);
  std::string r = read(at + " units=\"S\"");
  // 18.0 psi / 14.504 = 1.2 bar, (-10.0 - 32) * 5 / 9 = -23.3 for the target, and 2.0 * 5 / 9 =
  // 1.1 for the range, which takes no offset. The unit names and indexes change along with the
  // numbers.
  for (const char* p : {"<suction_target units=\"bar\" units_index=\"2\">1.2</suction_target>",
                        "<temp_target units=\"degc\" units_index=\"4\">-23.3</temp_target>",
                        "<temp_range units=\"defcd\" units_index=\"16\">1.1</temp_range>"})
    EXPECT_NE(r.find(p), std::string::npos) << p << "\n" << r;
  // Written, then read back; a group without an assigned pressure input has no addr.
  Reply_body("<cmd action=\"set_suction_group\"" + at + Super + "><suction_cutout>7.5</suction_cutout>"
             "<almhi_limit><value>45</value></almhi_limit></cmd>");
  // Sensor number 0 means that no input is assigned. The reply then has no addr element, which is
  // checked further down together with the low alarm.
  const uint8_t none = 0;
  Db_putb(&none, rfsg_sctn_psi, G);
  r = read(at);
  EXPECT_NE(r.find("<suction_cutout units=\"psi\" units_index=\"1\">7.5</suction_cutout>"), std::string::npos) << r;
  EXPECT_NE(r.find("units_index=\"1\">45.0</almhi_limit>"), std::string::npos) << r;
  // A group without a low alarm has no almlo elements.
  Db_putval(0xffff, almr_lo_suction_psi, G);
  r = read(at);
  EXPECT_EQ(r.find("<almlo_"), std::string::npos) << r;
  EXPECT_EQ(r.find("<addr>"), std::string::npos) << r;
  // An absent address part gives 38, a number outside the site's counts gives 39, as for the
  // writes. No user is sent, so these answers do not depend on authorization.
  struct Error {
    std::string attrs, reply;
  } errors[] = {{" suction_id=\"1\"", "<resp error=\"38\">Error: NO ID</resp>"},
                {" rack_id=\"1\"", "<resp error=\"38\">Error: NO ID</resp>"},
                {" rack_id=\"0\" suction_id=\"1\"", "<resp error=\"39\">Error: INV ID</resp>"},
                {" rack_id=\"2\" suction_id=\"1\"", "<resp error=\"39\">Error: INV ID</resp>"},
                {" rack_id=\"1\" suction_id=\"2\"", "<resp error=\"39\">Error: INV ID</resp>"}};
  for (const Error& e : errors) EXPECT_EQ(read(e.attrs), Decl + e.reply) << e.attrs;
}

// The circuit's whole reply: name, status, case temperatures, temperature control, defrost settings
// and the alarms of each case (case 1 with its high, low and dual-temperature high alarm, case 2
// with its low alarm only).
TEST_F(XmlCaseAlarms, CircuitRead) {
  Db_putval(1, rfct_temp_cntl_enabl, G, C);  // solenoid control (the circuit type written above reset it)
  // The dual-temperature alarm shares slot 6 with the low alarm of case 2. All three entries hold
  // the same contents, so the expected text of each alarm can be made from a single pattern by
  // renaming its elements.
  Db_putval(6, almr_hi_case_dual, G, C, 1);
  Db_putval(0xffff, almr_lo_case_dual, G, C, 1);
  for (int pnum : {almr_hi_case_dual, almr_lo_case_dual}) Db_putval(0xffff, pnum, G, C, 2);
  Db_putfval(36.5, anlg_current_value, BPINDEX, 5);
  Db_putfval(38.0, anlg_current_value, BPINDEX, 6);
  Db_putval(3, rfct_algo_status, G, C);
  auto read = [](const std::string& attrs) { return Reply_body("<cmd action=\"read_circuit\" compress=\"0\"" + attrs + "/>"); };
  // For a circuit, action_index is the stored level itself: 1 here for a stored 1. The suction
  // group and condenser replies show the level plus one, so the same expected text cannot be used
  // for both.
  const std::string lim = "<almhi_limit action=\"" + list_text(4422, 1) + "\" action_index=\"1\" routingAction=\"0\" "
                          "units=\"degf\" units_index=\"3\">45.0</almhi_limit>";
  const std::string dur = "<almhi_dur units=\"" + list_text(4431, 1) + "\" units_index=\"1\">30</almhi_dur>";
  // Replaces every occurrence, opening and closing tags alike. The search goes on behind the
  // inserted text: "_limit_dual" contains "_limit", so restarting at the same place would match it
  // again and never end.
  auto renamed = [](std::string t, const char* from, const char* to) {
    for (size_t p = 0; (p = t.find(from, p)) != std::string::npos; p += std::strlen(to)) t.replace(p, std::strlen(from), to);
    return t;
  };
  // The alarm order per case is high, low, then dual-temperature high, and alarms set to 0xffff
  // are left out. Defrost type 0 shows nothing but its type, because the other defrost settings do
  // not apply to it.
  EXPECT_EQ(read(At),
            Decl + "<resp action=\"read_circuit\" compress=\"0\"" + At + " error=\"0\"><name name_index=\"1\" fix_type=\"" +
                list_text(4407, 0) + "\" fix_type_index=\"0\">" + list_text(4449, 1) + " AB3</name>"
                "<status status_id=\"3\">" + list_text(4365, 3) + "</status><values count=\"2\">"
                "<value name=\"Case A1\" units=\"degf\" units_index=\"3\">36.5</value>"
                "<value name=\"Case A2\" units=\"degf\" units_index=\"3\">38.0</value></values>"
                "<temp_control index=\"1\">" + list_text(4384, 1) + "</temp_control>"
                "<temp_target units=\"degf\" units_index=\"3\">10.0</temp_target>"
                "<temp_range units=\"degfd\" units_index=\"15\">2.0</temp_range>"
                "<defrosts type=\"" + list_text(4386, 0) + "\" type_index=\"0\"></defrosts>"
                "<alarms><alarm sensor_num=\"1\">" + lim + dur + renamed(lim + dur, "almhi", "almlo") +
                renamed(renamed(lim + dur, "_limit", "_limit_dual"), "_dur", "_dur_dual") +
                "</alarm><alarm sensor_num=\"2\">" + renamed(lim + dur, "almhi", "almlo") + "</alarm></alarms></resp>");
}

// The parts of read_circuit that follow the circuit's settings, and what set_circuit changes reads
// back.
TEST_F(XmlCaseAlarms, CircuitReadBySettings) {
  auto read = [](const std::string& attrs) { return Reply_body("<cmd action=\"read_circuit\" compress=\"0\"" + attrs + "/>"); };
  // "EEPR" control: a target, no range; no control: neither. Dual temperature with its input on
  // shows the alternate target.
  Db_putval(2, rfct_temp_cntl_enabl, G, C);
  std::string r = read(At);
  // The text runs from the control type through the target straight to the defrosts element.
  // Matching it as one piece proves that no temp_range stands in between.
  EXPECT_NE(r.find("<temp_control index=\"2\">" + list_text(4384, 2) + "</temp_control><temp_target units=\"degf\" "
                   "units_index=\"3\">10.0</temp_target><defrosts"),
            std::string::npos)
      << r;
  Db_putval(1, rfct_dual_temp_enable, G, C);
  Db_putval(4, rfct_dual_temp, G, C);
  Db_putval(1, digi_current_value, BPINDEX, 4);
  Db_putfval(-5.0, rfct_alt_target_temp, G, C);
  EXPECT_NE(read(At).find("<temp_target units=\"degf\" units_index=\"3\">-5.0</temp_target>"), std::string::npos);
  Db_putval(0, rfct_temp_cntl_enabl, G, C);
  r = read(At);
  // The same method for control type 0: defrosts follows the control element at once, so neither
  // target nor range is shown, although both are still stored.
  EXPECT_NE(r.find("<temp_control index=\"0\">" + list_text(4384, 0) + "</temp_control><defrosts"), std::string::npos) << r;
  // Defrost settings: electric, terminated by its sensor, three defrosts a day.
  Db_putval(4, rfct_defr_type, G, C);
  Db_putval(0, rfct_defr_term_type, G, C);
  Db_putfval(50.0, rfct_defr_temp_term_sp, G, C);
  Db_putval(5, rfct_defr_dripdown_interval, G, C);
  Db_putval(1, rfct_min_defr_enable, G, C);
  Db_putval(20, rfct_min_defr_time, G, C);
  Db_putval(40, rfct_defr_interval, G, C);
  Db_putval(3, rfct_defr_num_per_day, G, C);
  // Gives 600, 1400 and 2200 in hour * 100 + minute form, eight hours apart. The reply splits each
  // into hour and minute without leading zeros, so 600 reads as hour 6, minute 0.
  for (int n = 1; n <= 3; n++) Db_putval(600 + (n - 1) * 800, rfct_defr_start_time, G, C, n);
  const std::string loop = "<defrost_loop num_defrosts=\"3\"><defrost num=\"1\"><hour>6</hour><minute>0</minute></defrost>"
                           "<defrost num=\"2\"><hour>14</hour><minute>0</minute></defrost><defrost num=\"3\"><hour>22</hour>"
                           "<minute>0</minute></defrost></defrost_loop></defrosts>";
  r = read(At);
  // Whether the minimum time is in use appears as an attribute of the value, while set_circuit
  // takes it as an element of its own.
  EXPECT_NE(r.find("<defrosts type=\"" + list_text(4386, 4) + "\" type_index=\"4\"><term type=\"" + list_text(4408, 0) +
                   "\" type_index=\"0\"><value units=\"degf\" units_index=\"3\">50.0</value></term><drip_delay>5"
                   "</drip_delay><min_defrost use_min=\"1\">20</min_defrost><defrost_dur>40</defrost_dur>" + loop),
            std::string::npos)
      << r;
  // No termination: no temperature. Changed by set_circuit: the new start time reads back.
  Reply_body("<cmd action=\"set_circuit\"" + At + Super + "><defrosts><term><type_index>3</type_index></term>"
             "<defrost_loop><defrost num=\"2\"><minute>30</minute></defrost></defrost_loop></defrosts></cmd>");
  r = read(At);
  EXPECT_NE(r.find("type_index=\"3\"></term><drip_delay>"), std::string::npos) << r;
  // Defrost 2 was 1400 and only its minute was sent, so the hour 14 reads back unchanged beside
  // the new 30.
  EXPECT_NE(r.find("<defrost num=\"2\"><hour>14</hour><minute>30</minute></defrost>"), std::string::npos) << r;
  // A degrees-C site and a metric request: a limit written as 5.0 is stored as 41.0 F and reads 5.0;
  // level 3 is stored 0-based and read as stored.
  Db_putval(4, syst_mmiunits_temp);
  Reply_body("<cmd action=\"set_circuit\"" + At + Super + " units=\"S\"><alarms><alarm sensor_num=\"1\"><almhi_limit>"
             "<value>5.0</value><action_index>3</action_index></almhi_limit></alarm></alarms></cmd>");
  // 5.0 * 9 / 5 + 32 = 41.0 in the database, and the read below turns it back into 5.0.
  EXPECT_NEAR(Db_getfval(acfg_setpoint, 5), 41.0, 0.05);
  r = read(At + " units=\"S\"");
  EXPECT_NE(r.find("<almhi_limit action=\"" + list_text(4422, 2) + "\" action_index=\"2\" routingAction=\"0\" "
                   "units=\"degc\" units_index=\"4\">5.0</almhi_limit>"),
            std::string::npos)
      << r;
  // Circuits this controller does not run itself have no such settings; addresses the site does
  // not have are refused.
  struct Error {
    std::string attrs, reply;
  } errors[] = {{" rack_id=\"1\" suction_id=\"1\"", "<resp error=\"38\">Error: NO ID</resp>"},
                {" rack_id=\"1\" suction_id=\"1\" circuit_id=\"0\"", "<resp error=\"39\">Error: INV ID</resp>"},
                {" rack_id=\"1\" suction_id=\"1\" circuit_id=\"4\"", "<resp error=\"39\">Error: INV ID</resp>"},
                {" rack_id=\"1\" suction_id=\"2\" circuit_id=\"1\"", "<resp error=\"39\">Error: INV ID</resp>"},
                {" rack_id=\"2\" suction_id=\"1\" circuit_id=\"1\"", "<resp error=\"39\">Error: INV ID</resp>"}};
  for (const Error& e : errors) EXPECT_EQ(read(e.attrs), Decl + e.reply) << e.attrs;
  // Done last, after the address checks, because it changes the circuit itself. The address is
  // still valid, so the answer is 10 and not 39.
  Db_putval(2, rfct_type, G, C);
  EXPECT_EQ(read(At), Decl + "<resp error=\"10\">Error in Data Access</resp>");
}
}  // namespace
