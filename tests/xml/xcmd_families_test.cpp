// The read actions of the device trees, point lists, device type lists, information pages, I/O
// points, meters, device descriptions, the database browser, the status flags, the device and
// group reads and the node and screen commands, on one configured site: each family in one table,
// its replies in full (the children and attributes each action gives, in their order) and a
// refusal of each.
#include <string>

#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "xtree_golden.h"

namespace {
const std::string Su = "acct=\"50\" auth=\"1234\"";

// The site: controller "Unit 7" of store "Corner Store"; at board 12 a digital input (point 5,
// "Door", off), a relay (point 1, "Fan", on), a sensor (point 4, "Box Temp", 36.5 degrees F) and
// a variable output (point 3, "Damper", 40 percent), each the miscellaneous point 1 of its kind;
// networked node 5 at generic position 1 (a networked meter) with an installed description
// "CC-100" of three parameters; a pulse meter; two HVAC units, one lighting zone with a relay, two
// schedules, calculated point 3, and a device list of three entries.
class XmlFamilies : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    Load_phrases();
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Xml_unit_system = 0;
    Xml_language = 0;
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(1, syst_mmiunits_pres);
    Db_puts("Unit 7", syst_vqc74_name);
    Db_puts("Corner Store", syst_store_name);
    // The miscellaneous input, relay, sensor and variable output 1, at board 12.
    for (int count : {mis_oi_count, mis_ro_count, mis_si_count, mis_vo_count}) Db_putval(1, count);
    oi = Address(0, Db_getval(mis_oi, 1), 5);
    ro = Address(1, Db_getval(mis_ro, 1), 1);
    si = Address(2, Db_getval(mis_si, 1), 4);
    vo = Address(3, Db_getval(mis_vo, 1), 3);
    Rebuild_bdpt_lists();
    Db_puts("Door", digi_name, BPINDEX, oi);
    Db_puts("Fan", digi_name, BPINDEX, ro);
    Db_putval(1, digi_current_value, BPINDEX, ro);
    Db_puts("Box Temp", anlg_name, BPINDEX, si);
    Db_putfval(36.5, anlg_current_value, BPINDEX, si);
    Db_puts("Damper", anlg_name, BPINDEX, vo);
    Db_putval(27, anlg_value_type, BPINDEX, vo);
    Db_putfval(40.0, anlg_current_value, BPINDEX, vo);
    // Networked node 5 at generic position 1 (the networked meter 1's), with description slot 1.
    Db_putval(2, emon_num_of_meters);
    Db_putval(5, emon_is_an_emon, 1);
    ASSERT_EQ(Db_putval(BP_ALLOCATE, emgn_addr, 1), AOK);
    Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, 1);
    Db_putval(1, dbsy_octl_gn_bp_index, 5);
    Db_raw_put(Db_pidx(octl_generic_file_idx), 0, 1);
    Db_puts("Case 5", octl_name, BPINDEX, 1);
    Device_slot& s = dev_slots[0];
    s.installed = 1;
    std::snprintf(s.device_id, sizeof s.device_id, "CC-100");
    std::snprintf(s.model_name, sizeof s.model_name, "Case Ctl");
    std::snprintf(s.filename, sizeof s.filename, "cc100.edf");
    s.num_parm = 3;
    const char* texts[] = {"Case Temp", "Mode", "Setpoint"};
    for (int r = 0; r < 3; ++r) {
      std::snprintf(s.dev.parm_text[r], sizeof s.dev.parm_text[r], "%s", texts[r]);
      s.cid[r] = uint16_t(1 + r);
      s.vid[r] = uint16_t(10 + r);
      s.vq2type[r] = 'I';
      s.rws[r] = uint8_t(r == 2 ? 'W' : 'r');
      s.group[r] = uint8_t(r + 1);
      s.exponent[r] = 0;
      s.min[r] = 0;
      s.max[r] = 100;
    }
    s.dyn_list[1] = 1;
    s.num_lists = 1;
    Dev_list& l = s.dev.list[0];
    l.count = 2;
    l.value[0] = 0;
    l.value[1] = 5;
    std::snprintf(l.text[0], sizeof l.text[0], "Auto");
    std::snprintf(l.text[1], sizeof l.text[1], "Off");
    std::snprintf(l.name, sizeof l.name, "Modes");
    s.xmltag_count = 1;
    std::snprintf(s.xml[0].tag, sizeof s.xml[0].tag, "case_temp");
    std::snprintf(s.xml[0].text, sizeof s.xml[0].text, "Case temperature");
    s.xml[0].rpn = 1;
    s.xml_index[0] = 1;
    s.summ_msr_count = 1;
    s.summ_msr_list[0] = 1;
    s.summ_set_count = 1;
    s.summ_set_list[0] = 3;
    s.num_group = 3;
    std::snprintf(s.dev.group_text[0], sizeof s.dev.group_text[0], "Temperatures");
    std::snprintf(s.dev.group_text[2], sizeof s.dev.group_text[2], "Settings");
    Db_puts("CC-100", octl_generic_device_id, 1);
    // Meter 2 counts pulses: 12 litres this hour, 140 today.
    Db_putval(6, emon_is_an_emon, 2);
    ASSERT_EQ(Db_putval(BP_ALLOCATE, emon_pulse_input, 2), AOK);
    Db_puts("Water", anlg_name, BPINDEX, Db_getval(emon_pulse_input, 2));
    Db_putval(12, emon_cnsm_hourly_val, 2);
    Db_putval(-1, emon_cnsm_last_hour_val, 2);
    Db_putval(140, emon_cnsm_daily_val, 2);
    // HVAC unit 1 run by the controller, unit 2 by a networked controller that is not assigned.
    Db_putval(2, hvac_num_of_ahu);
    for (int u = 1; u <= 2; u++) Db_putval(1, hvac_ahu_exists, u);
    Db_putval(0, hvac_cntl_mthd, 1);
    Db_putval(7, hvac_cntl_mthd, 2);
    Db_puts("North", hvac_unit_name, 1);
    Db_puts("South", hvac_unit_name, 2);
    // Lighting zone 1 of relays, with one relay.
    Db_putval(1, lite_num_of_zones);
    Db_putval(1, lite_zone_type, 1);
    Db_putval(1, lite_num_of_relays, 1);
    // Schedules 1 ("Night") and 2 (no name); calculated point 3.
    Db_putval(2, gsp_count);
    Db_puts("Night", gsp_name, 1);
    Db_putval(4, cal_formula_units, 3);
    // The device list: a case controller, a hidden pack controller and a hidden drive.
    Db_putval(3, octl_generic_devlist_num);
    const struct {
      const char *name, *info;
      int category, hidden;
    } entries[] = {{"EVC-1", "Case controller", 1, 0}, {"PK-2", "Pack controller", 2, 1}, {"DRV-3", "Drive", 32, 1}};
    for (int e = 1; e <= 3; e++) {
      Db_puts(entries[e - 1].name, octl_generic_devlist_name, e);
      Db_puts(entries[e - 1].info, octl_generic_devlist_info, e);
      Db_putval(entries[e - 1].category, octl_generic_devlist_category, e, 1);
      Db_putval(entries[e - 1].hidden, octl_generic_devlist_category, e, 2);
      Db_putval(1, octl_generic_devlist_show, e);
    }
  }
  // Gives point bp of kind its address at board 12 (module 0) and the point number.
  static int Address(int kind, int bp, int point) {
    Bdpt at;
    Bdpt_from_addr(&at, kind, 12, 0, point);
    EXPECT_EQ(Db_putval(at.num, Bp_kind[kind].pnum[0], BPINDEX, bp), AOK);
    return bp;
  }
  int oi = 0, ro = 0, si = 0, vo = 0;
  static std::string cmd(const std::string& action, const std::string& attrs = "", const std::string& children = "") {
    return Tree_reply(Tree_request(action, attrs, children));
  }
};

// The device trees (HVAC units, lighting, drives and calculated points, schedules, networked
// controllers): every element with its attributes in their order. They read no request attribute and
// refuse nothing; a site without objects answers unit_name and a total of 0.
TEST_F(XmlFamilies, DeviceTrees) {
  struct Case {
    const char* action;
    std::string reply;
  } cases[] = {
      {"read_hvac",
         "<resp action=\"read_hvac\" error=\"0\"><unit_name>Unit 7</unit_name><device host=\"0\" alarm=\"0\" o"
         "nline=\"1\" modelname=\"\" nodetype=\"2\" ahindex=\"1\" addr=\"00-0.0\" combo=\"6\" comboindex=\"0\""
         " bpidx=\"6\" node=\"0\" mod=\"0\" point=\"0\" value=\"0.0 °F\"><name>North</name><type>HVAC</type><s"
         "type>1</stype></device><device host=\"0\" alarm=\"0\" online=\"0\" modelname=\"not cfg\" nodetype=\""
         "16\" ahindex=\"2\" addr=\"  0\" combo=\"6\" comboindex=\"1\" bpidx=\"2\" node=\"0\" mod=\"0\" point="
         "\"0\" value=\"OffLn not cfg °F\"><name>South</name><type>HVAC</type><stype>1</stype></device><total>"
         "2</total></resp>"},
      {"read_lighting",
         "<resp action=\"read_lighting\" error=\"0\"><unit_name>Unit 7</unit_name><device host=\"0\" nodetype="
         "\"255\" addr=\"0\" combo=\"7\" comboindex=\"0\" bpidx=\"0\" node=\"0\" mod=\"0\" point=\"0\" alarm=\""
         "0\" indent=\"0\" arg1=\"1\" value=\"Off\"><name>Zone 1</name><index>1</index><type>ZONE</type><stype"
         ">6</stype></device><device host=\"0\" nodetype=\"1\" alarm=\"0\" online=\"0\" addr=\"00-0.0\" combo="
         "\"7\" comboindex=\"0\" bpidx=\"5\" node=\"0\" mod=\"0\" point=\"0\" indent=\"2\" value=\"Offline\"><"
         "name>Relay1</name><index>1</index><type>LIGHTING</type><stype>10</stype></device><total>2</total></r"
         "esp>"},
      {"read_others",
         "<resp action=\"read_others\" error=\"0\"><unit_name>Unit 7</unit_name><device host=\"0\" comboindex="
         "\"0\" combo=\"14\" nodetype=\"255\" arg1=\"3\"><name>Ca-03</name><type>CALPT</type><stype>15</stype>"
         "</device><total>1</total></resp>"},
      {"read_schedule",
         "<resp action=\"read_schedule\" error=\"0\"><unit_name>Unit 7</unit_name><device host=\"0\" combo=\"8"
         "\" nodetype=\"255\" arg1=\"1\"><name>Night</name><type>SCHED</type><stype>12</stype></device><device"
         " host=\"0\" combo=\"8\" nodetype=\"255\" arg1=\"2\"><name>Schedule 2</name><type>SCHED</type><stype>"
         "12</stype></device><total>2</total></resp>"},
      {"read_generic",
         "<resp action=\"read_generic\" error=\"0\"><unit_name>Unit 7</unit_name><store_name>Corner Store</sto"
         "re_name><device host=\"0\" filex=\"-1\" alarm=\"0\" online=\"0\" nodetype=\"16\" addr=\"  0\" bpidx="
         "\"2\" node=\"0\" mod=\"0\" point=\"0\" value=\"not cfg °F\"><name>South</name><stypeindex>2</stypein"
         "dex><stype>HVAC</stype></device><device host=\"0\" filex=\"0\" nodetype=\"6\" alarm=\"1\" online=\"0"
         "\" addr=\"  5\" bpidx=\"1\" node=\"5\" mod=\"0\" point=\"0\" value=\"OffLn 0.0 kW \"><name>Case 5</n"
         "ame><stypeindex>3</stypeindex><stype>Meter</stype></device><total>2</total></resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action), c.reply) << c.action;
  Db_putval(0, hvac_num_of_ahu);
  EXPECT_EQ(cmd("read_hvac"), "<resp action=\"read_hvac\" error=\"0\"><unit_name>Unit 7</unit_name><total>0</total></resp>");
}

// The point lists, the device type lists (fixed entries first, then the device list's entries of the
// type; hidden ones only for drives; with the scanned-only setting, none never scanned) and the
// information pages (row 6 the maker's line, never "?").
TEST_F(XmlFamilies, PointListsTypeListsAndInformationPages) {
  struct Case {
    const char* action;
    std::string attrs, reply;
  } cases[] = {
      {"read_points_oi", "",
         "<resp action=\"read_points_oi\" error=\"0\"><unit_name>Unit 7</unit_name><device nodetype=\"0\" alar"
         "m=\"0\" addr=\"00-0.0\" combo=\"19\" comboindex=\"0\" bpidx=\"4\" node=\"0\" mod=\"0\" point=\"0\" n"
         "umberval=\"0\"><name>Fan AHU 1</name><type>ALL_OI</type><stype>22</stype></device><device nodetype=\""
         "0\" alarm=\"0\" addr=\"12-5\" combo=\"19\" comboindex=\"1\" bpidx=\"1\" node=\"12\" mod=\"0\" point="
         "\"5\" numberval=\"0\"><name>Door</name><type>ALL_OI</type><stype>22</stype></device><total>2</total>"
         "</resp>"},
      {"read_points_ro", "",
         "<resp action=\"read_points_ro\" error=\"0\"><unit_name>Unit 7</unit_name><device nodetype=\"1\" alar"
         "m=\"0\" addr=\"00-0.0\" combo=\"20\" comboindex=\"0\" bpidx=\"3\" node=\"0\" mod=\"0\" point=\"0\" n"
         "umberval=\"0\"><name>Fan AHU 1</name><type>ALL_RO</type><stype>23</stype></device><device nodetype=\""
         "1\" alarm=\"0\" addr=\"00-0.0\" combo=\"20\" comboindex=\"1\" bpidx=\"5\" node=\"0\" mod=\"0\" point"
         "=\"0\" numberval=\"0\"><name>Zone 1</name><type>ALL_RO</type><stype>23</stype></device><device nodet"
         "ype=\"1\" alarm=\"0\" addr=\"12-1\" combo=\"20\" comboindex=\"2\" bpidx=\"2\" node=\"12\" mod=\"0\" "
         "point=\"1\" numberval=\"1\"><name>Fan</name><type>ALL_RO</type><stype>23</stype></device><total>3</t"
         "otal></resp>"},
      {"read_points_vo", "",
         "<resp action=\"read_points_vo\" error=\"0\"><unit_name>Unit 7</unit_name><device nodetype=\"3\" alar"
         "m=\"0\" addr=\"12-3\" combo=\"22\" comboindex=\"0\" bpidx=\"2\" node=\"12\" mod=\"0\" point=\"3\"><n"
         "ame>Damper</name><type>ALL_VO</type><stype>25</stype></device><total>1</total></resp>"},
      {"read_device_type_evap", "",
         "<resp action=\"read_device_type_evap\" error=\"0\"><simple>1</simple><dt><ld datavalue=\"0\">None</l"
         "d><ld datavalue=\"1\">VQ-I/O</ld><ld datavalue=\"2\">EVC-1 Case controller</ld></dt></resp>"},
      {"read_device_type_rack", "",
         "<resp action=\"read_device_type_rack\" error=\"0\"><simple>1</simple><dt><ld datavalue=\"0\">VQ-I/O<"
         "/ld><ld datavalue=\"1\">No compressor</ld></dt></resp>"},
      {"read_device_type_hvac", "",
         "<resp action=\"read_device_type_hvac\" error=\"0\"><simple>1</simple><dt><ld datavalue=\"0\">AHU</ld"
         "><ld datavalue=\"1\">RTU</ld><ld datavalue=\"2\">RTC</ld><ld datavalue=\"3\">SC4</ld><ld datavalue=\""
         "4\">CT-65</ld><ld datavalue=\"5\">CT-1024</ld><ld datavalue=\"6\">Carrier</ld></dt></resp>"},
      {"read_device_type_meter", "",
         "<resp action=\"read_device_type_meter\" error=\"0\"><simple>1</simple><dt><ld datavalue=\"0\">Pulse<"
         "/ld><ld datavalue=\"1\">WN Plus</ld></dt></resp>"},
      {"read_device_type_drive", "",
         "<resp action=\"read_device_type_drive\" error=\"0\"><simple>1</simple><dt><ld datavalue=\"0\">None</"
         "ld><ld datavalue=\"1\">DRV-3 Drive</ld></dt></resp>"},
      {"read_info", "info_index=\"2\"",
         "<resp action=\"read_info\" info_index=\"2\" error=\"0\"><device><name indent=\"0\">Point Description"
         "        Value           Status</name></device><device><name indent=\"0\">Ca-03 (SI )               0"
         ".0            Startup</name></device><title>Calculations</title><total>2</total></resp>"},
      {"read_info", "info_index=\"1\"",
         "<resp action=\"read_info\" info_index=\"1\" error=\"0\"><title>Audit Trail</title><total>0</total></"
         "resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, c.attrs), c.reply) << c.action << " " << c.attrs;
  const std::string info = cmd("read_info");
  EXPECT_TRUE(Golden(info, "<resp action=\"read_info\" error=\"0\"><device><name indent=\"0\">Store Name                      "
                           "Corner Store</name></device><device><name indent=\"0\">Unit Name                       Unit 7"
                           "</name></device>...<device><name indent=\"0\">Velmora Automatic Controls</name></device>..."
                           "<title>Information</title><total>19</total></resp>"));
  EXPECT_EQ(info.find('?'), std::string::npos) << info;
  EXPECT_TRUE(Golden(cmd("read_info", "info_index=\"3\""), "<resp action=\"read_info\" info_index=\"3\" error=\"0\">"
                                                           "<device><name indent=\"0\">Store Name...<title>Information</title>"
                                                           "<total>19</total></resp>"));
  Db_putval(1, syst_show_scanned_list);
  Db_putval(1, octl_generic_devlist_scanned, BPINDEX, 3);
  EXPECT_TRUE(Golden(cmd("read_device_type_evap"), "...<ld datavalue=\"1\">VQ-I/O</ld></dt></resp>"));
  EXPECT_TRUE(Golden(cmd("read_device_type_drive"), "...<ld datavalue=\"1\">DRV-3 Drive</ld></dt></resp>"));
}

// The I/O point lists and the value of named points: num_only gives the number of a digital
// point, valid_only marks a point whose board is not on line; an element that names no point is
// marked 2, a request without an element of the action's name is refused (10).
TEST_F(XmlFamilies, IoPoints) {
  struct Case {
    const char* action;
    std::string attrs, children, reply;
  } cases[] = {
      {"read_inputs", "", "",
         "<resp action=\"read_inputs\" error=\"0\"><input><host>0</host><legacy>0</legacy><name>Door</name><ad"
         "dr>12-5</addr><node>12</node><mod>0</mod><point>5</point><units> </units></input><total_count>1</tot"
         "al_count></resp>"},
      {"read_relays", "", "",
         "<resp action=\"read_relays\" error=\"0\"><relay><host>0</host><legacy>0</legacy><name>Fan</name><add"
         "r>12-1</addr><node>12</node><mod>0</mod><point>1</point><units> </units></relay><total_count>1</tota"
         "l_count></resp>"},
      {"read_sensors", "", "",
         "<resp action=\"read_sensors\" error=\"0\"><sensor><host>0</host><legacy>0</legacy><name>Box Temp</na"
         "me><addr>12-4</addr><node>12</node><mod>0</mod><point>4</point><units>°F</units></sensor><total_coun"
         "t>1</total_count></resp>"},
      {"read_var_outs", "", "",
         "<resp action=\"read_var_outs\" error=\"0\"><var_output><host>0</host><legacy>0</legacy><name>Damper<"
         "/name><addr>12-3</addr><node>12</node><mod>0</mod><point>3</point><units>%</units></var_output><tota"
         "l_count>1</total_count></resp>"},
      {"read_input", "", "<input node=\"12\" mod=\"0\" point=\"5\"/><input node=\"12\" mod=\"0\" point=\"9\"/>",
         "<resp action=\"read_input\" error=\"0\"><input node=\"12\" mod=\"0\" point=\"5\" parval=\"Off\" unit"
         "s=\"\" units_index=\"0\" name=\"Door\">Off</input><input node=\"12\" mod=\"0\" point=\"9\" error=\"2"
         "\"></input></resp>"},
      {"read_relay", "num_only=\"1\"", "<relay node=\"12\" mod=\"0\" point=\"1\"/>",
         "<resp action=\"read_relay\" num_only=\"1\" error=\"0\"><relay node=\"12\" mod=\"0\" point=\"1\" parv"
         "al=\"1\" units=\"\" units_index=\"0\" name=\"Fan\">1</relay></resp>"},
      {"read_sensor", "", "<sensor node=\"12\" mod=\"0\" point=\"4\"/>",
         "<resp action=\"read_sensor\" error=\"0\"><sensor node=\"12\" mod=\"0\" point=\"4\" offset=\"0.00\" p"
         "arval=\"36.5\" units=\"degf\" units_index=\"3\" name=\"Box Temp\">36.5 °F</sensor></resp>"},
      {"read_sensor", "valid_only=\"1\"", "<sensor node=\"12\" mod=\"0\" point=\"4\"/>",
         "<resp action=\"read_sensor\" valid_only=\"1\" error=\"0\"><sensor node=\"12\" mod=\"0\" point=\"4\" "
         "offset=\"0.00\" parval=\"\" units=\"degf\" units_index=\"3\" name=\"Box Temp\">*</sensor></resp>"},
      {"read_relay", "", "", "<resp error=\"10\">Error in Data Access</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, c.attrs, c.children), c.reply) << c.action << " " << c.attrs;
  EXPECT_EQ(cmd("read_var_out", "", "<var_output node=\"12\" mod=\"0\" point=\"3\"/>"),
            "<resp action=\"read_var_out\" error=\"0\"><var_output node=\"12\" mod=\"0\" point=\"3\" parval=\"40.0\" "
            "units=\"percent\" units_index=\"5\" name=\"Damper\">40.0 %</var_output></resp>");
}

// A value put into a simulated input, relay or sensor: an address that names no configured point,
// a kind that takes no simulated value and a value the point cannot hold are each an error, and
// nothing changes; the values it can hold are set.
TEST_F(XmlFamilies, SimulatedValueRefusedOrWithoutAPointIsAnError) {
  const auto put = [](int kind, int point, const std::string& value) {
    return cmd("sim_write_misc_value", Su + " nodetype=\"" + std::to_string(kind) + "\" node=\"12\" mod=\"0\" point=\"" +
                                           std::to_string(point) + "\" " + value);
  };
  const auto answer = [&](int kind, int point, const std::string& value) {
    return "<resp action=\"sim_write_misc_value\" nodetype=\"" + std::to_string(kind) + "\" node=\"12\" mod=\"0\" point=\"" +
           std::to_string(point) + "\" " + value + " error=\"0\"></resp>";
  };
  const std::string ok = "ok";
  const std::string no_point = "<resp error=\"14\">Error in Device/Point Address</resp>";
  const std::string refused = "<resp error=\"72\">Error: Failed to update database</resp>";
  struct Case {
    int kind, point;
    std::string value, reply;
  } cases[] = {
      {0, 5, "ival=\"1\"", ok},
      {0, 5, "ival=\"2\"", refused},
      {1, 1, "ival=\"-1\"", refused},
      {2, 4, "fval=\"1e30\"", refused},
      {2, 4, "fval=\"-99999\"", refused},
      {0, 9, "ival=\"1\"", no_point},
      {2, 9, "fval=\"40\"", no_point},
      {3, 3, "fval=\"50\"", no_point},
  };
  for (const Case& c : cases)
    EXPECT_EQ(put(c.kind, c.point, c.value), c.reply == ok ? answer(c.kind, c.point, c.value) : c.reply)
        << c.kind << " " << c.point << " " << c.value;
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, oi), 1);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, ro), 1);
  EXPECT_NEAR(Db_getfval(anlg_current_value, BPINDEX, si), 36.5, 0.01);
  EXPECT_NEAR(Db_getfval(anlg_current_value, BPINDEX, vo), 40.0, 0.01);
  EXPECT_EQ(put(2, 4, "fval=\"41.5\""), answer(2, 4, "fval=\"41.5\""));
  EXPECT_NEAR(Db_getfval(anlg_current_value, BPINDEX, si), 41.5, 0.01);
  // Not for a user below the supervisor.
  EXPECT_EQ(cmd("sim_write_misc_value", "nodetype=\"0\" node=\"12\" mod=\"0\" point=\"5\" ival=\"0\""),
            "<resp error=\"15\">Error in User Authorization</resp>");
}

// The meters in full detail (a networked and a pulse meter, the pulse meter's last hour taken from
// the current one while it is negative), and named meters at the three levels; an element without
// attributes answers 38, a meter number outside the meters 39, a level other than 0 to 2 nothing.
TEST_F(XmlFamilies, Meters) {
  EXPECT_EQ(cmd("read_meters"),
         "<resp action=\"read_meters\" read_meters=\"2\" error=\"0\"><meter id=\"1\"><name>Case 5</name><nodet"
         "ype>16</nodetype><node>5</node><kwh>0.00</kwh><kw>0.00</kw><pk>0.00</pk><acc_kwh_hourly>0.00</acc_kw"
         "h_hourly><acc_kwh_last_hour>0.00</acc_kwh_last_hour><acc_kwh_daily>0.00</acc_kwh_daily><pkdt></pkdt>"
         "<pktm></pktm><pk_epoch>0</pk_epoch><pk_reset_dt></pk_reset_dt><pk_reset_tm></pk_reset_tm><pk_reset_e"
         "poch>0</pk_reset_epoch><kwh_reset_dt></kwh_reset_dt><kwh_reset_tm></kwh_reset_tm><kwh_reset_epoch>0<"
         "/kwh_reset_epoch></meter><meter id=\"2\"><name>Water</name><nodetype>6</nodetype><node>0</node><mod>"
         "0</mod><point>0</point><current_hourly>12</current_hourly><last_hourly>12</last_hourly><current_dail"
         "y>140</current_daily><last_daily>0</last_daily><current_weekly>0</current_weekly><last_weekly>0</las"
         "t_weekly><current_monthly>0</current_monthly><last_monthly>0</last_monthly><current_yearly>0</curren"
         "t_yearly><last_yearly>0</last_yearly><total>0</total><reset_epoch>0</reset_epoch><units>m3/hr</units"
         "></meter></resp>");
  EXPECT_EQ(cmd("read_meter", "", "<m id=\"2\" type=\"1\"/><m id=\"2\" type=\"2\"/><m id=\"1\" type=\"1\"/>"
                                  "<m id=\"1\" type=\"2\"/><m id=\"0\"/><m id=\"2\" type=\"3\"/><m/>"),
         "<resp action=\"read_meter\" error=\"0\"><m id=\"2\" type=\"1\" error=\"0\"><name>Water</name><nodety"
         "pe>6</nodetype><node>0</node><mod>0</mod><point>0</point><current_hourly>12</current_hourly><units>m"
         "3/hr</units></m><m id=\"2\" type=\"2\" error=\"0\"><name>Water</name><nodetype>6</nodetype><node>0</"
         "node><mod>0</mod><point>0</point><current_hourly>12</current_hourly><current_daily>140</current_dail"
         "y><last_hourly>12</last_hourly><last_daily>0</last_daily><units>m3/hr</units></m><m id=\"1\" type=\""
         "1\" error=\"0\"><name>Case 5</name><nodetype>16</nodetype><node>5</node><kw>0.00</kw></m><m id=\"1\""
         " type=\"2\" error=\"0\"><name>Case 5</name><nodetype>16</nodetype><node>5</node><kw>0.00</kw><pk>0.0"
         "0</pk><acc_kwh_daily>0.00</acc_kwh_daily></m><m id=\"0\" error=\"39\"></m><m id=\"2\" type=\"3\" err"
         "or=\"0\"></m><m error=\"38\"></m></resp>");
}

// The installed description CC-100: its parameters (all, or those with an XML name), its dynamic
// list and its groups (an empty group text left out, still counted); a device id no slot holds is
// refused with 37, a request without one with 10.
TEST_F(XmlFamilies, DeviceDescriptions) {
  struct Case {
    const char* action;
    std::string attrs, reply;
  } cases[] = {
      {"read_parm_info", "device_id=\"CC-100\"",
         "<resp action=\"read_parm_info\" device_id=\"CC-100\" error=\"0\"><parms count=\"3\"><parm tag=\"case"
         "_temp\" tag_desc=\"Case temperature\" unit=\"\" cid=\"1\" vid=\"10\" name=\"Case Temp\" min=\"      "
         " 0\" max=\"     100\" default=\"       0\" group=\"1\" exp=\"0\" rw=\"R\" meas=\"true\" type=\"I\"><"
         "/parm><parm dyn_list_name=\"Modes\" unit=\"\" cid=\"2\" vid=\"11\" name=\"Mode\" min=\"Auto\" max=\""
         "\" default=\"Auto\" group=\"2\" exp=\"0\" rw=\"R\" type=\"I\"></parm><parm unit=\"\" cid=\"3\" vid=\""
         "12\" name=\"Setpoint\" min=\"       0\" max=\"     100\" default=\"       0\" group=\"3\" exp=\"0\" "
         "rw=\"W\" setting=\"true\" type=\"I\"></parm></parms></resp>"},
      {"read_parm_info", "device_id=\"CC-100\" tag=\"1\" num_only=\"1\"",
         "<resp action=\"read_parm_info\" device_id=\"CC-100\" tag=\"1\" num_only=\"1\" error=\"0\"><parms cou"
         "nt=\"1\"><parm tag=\"case_temp\" tag_desc=\"Case temperature\" unit=\"\" cid=\"1\" vid=\"10\" name=\""
         "Case Temp\" min=\"       0\" max=\"     100\" default=\"       0\" group=\"1\" exp=\"0\" rw=\"R\" me"
         "as=\"true\" type=\"I\"></parm></parms></resp>"},
      {"read_dyn_list_info", "device_id=\"CC-100\"",
         "<resp action=\"read_dyn_list_info\" device_id=\"CC-100\" error=\"0\"><dyn_lists count=\"1\"><dyn_lis"
         "t name=\"Modes\" count=\"2\"><t>Auto</t><v>0</v><t>Off</t><v>5</v></dyn_list></dyn_lists></resp>"},
      {"read_menu_groups", "device_id=\"CC-100\"",
         "<resp action=\"read_menu_groups\" device_id=\"CC-100\" error=\"0\"><count>3</count><group><number>1<"
         "/number><text>Temperatures</text></group><group><number>3</number><text>Settings</text></group></res"
         "p>"},
      {"read_parm_info", "device_id=\"XX\"", "<resp error=\"37\">Error: NO MATCH DEVICE ID</resp>"},
      {"read_menu_groups", "", "<resp error=\"10\">Error in Data Access</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, c.attrs), c.reply) << c.action << " " << c.attrs;
}

// The database browser: a whole parameter (its dimensions, limits and values; a text without limits),
// the search that wraps at both ends, one element of a list of parameters; a list without an index
// element is refused (10).
TEST_F(XmlFamilies, DatabaseBrowse) {
  struct Case {
    std::string attrs, children, reply;
  } cases[] = {
      {"all=\"1\" index=\"1008\" offset=\"0\"", "",
         "<resp action=\"read_database_parms\" all=\"1\" index=\"1008\" offset=\"0\" groupname=\"\" rowsname=\""
         "\" colsname=\"NONE\" totalgrps=\"-1\" totalrows=\"-1\" totalcols=\"1\" indexnew=\"1008\" parmname=\""
         "refr_num_of_racks\" def=\"0\" min=\"0\" max=\"12\" parm_attribute=\"- - -- --&#xA;\" error=\"0\"><it"
         "em all_index=\"0\" val_1_1_1=\"0\" totalitems=\"1\"></item></resp>"},
      {"all=\"1\" index=\"4829\"", "",
         "<resp action=\"read_database_parms\" all=\"1\" index=\"4829\" groupname=\"\" rowsname=\"\" colsname="
         "\"NONE\" totalgrps=\"-1\" totalrows=\"-1\" totalcols=\"1\" indexnew=\"4829\" parmname=\"syst_store_n"
         "ame\" parm_attribute=\"P - -- --&#xA;\" error=\"0\"><item all_index=\"0\" val_1_1_1=\"Corner Store\""
         " totalitems=\"1\"></item></resp>"},
      {"all=\"1\" index=\"1000\" offset=\"-1\"", "",
         "<resp action=\"read_database_parms\" all=\"1\" index=\"1000\" offset=\"-1\" groupname=\"\" rowsname="
         "\"\" colsname=\"NONE\" totalgrps=\"-1\" totalrows=\"-1\" totalcols=\"1\" indexnew=\"9899\" parmname="
         "\"end_of_db\" def=\"0\" min=\"0\" max=\"255\" parm_attribute=\"- - -- --&#xA;\" error=\"0\"><item al"
         "l_index=\"0\" val_1_1_1=\"0\" totalitems=\"1\"></item></resp>"},
      {"", "<index arg1=\"1\">1010</index>", "<resp action=\"read_database_parms\" error=\"0\"><index arg1=\"1\" val=\"0\">1010</index></resp>"},
      {"", "", "<resp error=\"10\">Error in Data Access</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd("read_database_parms", c.attrs, c.children), c.reply) << c.attrs;
  // From the last parameter one step on wraps to the first.
  EXPECT_TRUE(Golden(cmd("read_database_parms", "all=\"1\" index=\"9899\" offset=\"1\""),
                     "...indexnew=\"1000\" parmname=\"parm_addr\"..."));
}

// The status flags, each from its bit of syst_flags, and the factory application's presence.
TEST_F(XmlFamilies, SystemStatus) {
  Db_putval(8, syst_status);
  Db_putval(0x1 | 0x400 | 0x1000, syst_flags);
  Db_puts("2.01", syst_factory_app_version);
  EXPECT_EQ(cmd("read_system_status"),
            "<resp action=\"read_system_status\" error=\"0\"><status>8</status><override>1</override>"
            "<critical_alarm>0</critical_alarm><beta_code>0</beta_code><nodes_offline>0</nodes_offline>"
            "<remote_not_able>0</remote_not_able><active_users>0</active_users><history_active>0</history_active>"
            "<host_network_fail>0</host_network_fail><factory_app>0</factory_app><berg_pin_missing>0</berg_pin_missing>"
            "<battery_low>1</battery_low><load_shed_pending>0</load_shed_pending><db_cleared>1</db_cleared>"
            "<factory_app_missing>0</factory_app_missing></resp>");
}

// One device or point (read_device), a group of them (read_device_group), a group of alarms
// (alarm_detail_group) and one local point (read_misc): the children of each kind in their order;
// a node whose description is of no kind these show gets no reply data (a group) or is refused (10);
// a sensor or point address that names nothing is refused with 14; a group element without node,
// or a group without elements, with 10.
TEST_F(XmlFamilies, DeviceAndGroupReads) {
  Db_putval(11, web_alog_ref_num, 1);
  Db_putval(180, alog_lookup, 1);
  Db_putval(1, alog_arg1, 1);
  Db_putval(1800000000, alog_secs_tripped, 1);
  Db_putval(1, alog_status, 1);
  Db_putval(1, alog_count);
  Db_putval(1, alog_cursor);
  struct Case {
    const char* action;
    std::string attrs, children, reply;
  } cases[] = {
      {"read_device", "nodetype=\"2\" node=\"12\" mod=\"0\" point=\"4\"", "",
         "<resp action=\"read_device\" nodetype=\"2\" node=\"12\" mod=\"0\" point=\"4\" error=\"0\"><name>Box "
         "Temp</name><type>SI</type><filename></filename><model>Temp 1K Pt</model><val parval=\"36.5\" units=\""
         "degf\" units_index=\"3\">36.5 °F</val><stat>Offline</stat><arg1></arg1><arg2></arg2><arg3></arg3><ar"
         "g4></arg4><arg5></arg5><alarm>0</alarm><mainswitch></mainswitch><lights></lights><night></night><def"
         "rost></defrost><cleaning></cleaning><shutdown></shutdown><host>0</host><nodetype>2</nodetype><multi>"
         "</multi><addr>12-4</addr><node>12</node><mod>0</mod><point>4</point></resp>"},
      {"read_device", "nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\"", "",
         "<resp action=\"read_device\" nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\" error=\"0\"><host>0</h"
         "ost><name>Fan</name><type>RO</type><model>N-Closed</model><val parval=\"1\" units=\"\" units_index=\""
         "0\">On</val><stat>Offline</stat><alarm>0</alarm><nodetype>1</nodetype><addr>12-1</addr><node>12</nod"
         "e><mod>0</mod><point>1</point></resp>"},
      {"read_device", "nodetype=\"0\" node=\"12\" mod=\"0\" point=\"5\"", "",
         "<resp action=\"read_device\" nodetype=\"0\" node=\"12\" mod=\"0\" point=\"5\" error=\"0\"><host>0</h"
         "ost><name>Door</name><type>OI</type><model>Voltage</model><val parval=\"0\" units=\"\" units_index=\""
         "0\">Off</val><stat>Offline</stat><alarm>0</alarm><nodetype>0</nodetype><addr>12-5</addr><node>12</no"
         "de><mod>0</mod><point>5</point></resp>"},
      {"read_device", "nodetype=\"5\" node=\"12\"", "", "<resp action=\"read_device\" nodetype=\"5\" node=\"12\" error=\"0\"></resp>"},
      {"read_device", "nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\"", "", "<resp error=\"10\">Error in Data Access</resp>"},
      {"read_device", "nodetype=\"2\" node=\"12\" mod=\"0\" point=\"9\"", "", "<resp error=\"14\">Error in Device/Point Address</resp>"},
      {"read_device_group", "",
       "<dev nodetype=\"2\" node=\"12\" mod=\"0\" point=\"4\"/><dev nodetype=\"0\" node=\"12\" mod=\"0\" point=\"5\"/>"
       "<dev nodetype=\"3\" node=\"12\" mod=\"0\" point=\"3\"/><dev nodetype=\"16\" node=\"5\"/>",
         "<resp action=\"read_device_group\" error=\"0\"><dev nodetype=\"2\" node=\"12\" mod=\"0\" point=\"4\""
         "><name>Box Temp</name><type>SI</type><model>Temp 1K Pt</model><val>36.5 °F</val><stat>Offline</stat>"
         "<alarm>0</alarm><host>0</host><nodetype>2</nodetype><inhibit>0</inhibit><addr>12-4</addr><node>12</n"
         "ode><mod>0</mod><point>4</point></dev><dev nodetype=\"0\" node=\"12\" mod=\"0\" point=\"5\"><host>0<"
         "/host><name>Door</name><type>OI</type><model>Voltage</model><val>Off</val><stat>Offline</stat><alarm"
         ">0</alarm><nodetype>0</nodetype><addr>12-5</addr><node>12</node><mod>0</mod><point>5</point></dev><d"
         "ev nodetype=\"3\" node=\"12\" mod=\"0\" point=\"3\"><host>0</host><name>Damper</name><type>VO</type>"
         "<model>Generic 5V</model><val>40.0%</val><stat>Offline</stat><alarm>0</alarm><nodetype>3</nodetype><"
         "addr>12-3</addr><node>12</node><mod>0</mod><point>3</point></dev><dev nodetype=\"16\" node=\"5\"></d"
         "ev><total>4</total></resp>"},
      {"read_device_group", "", "<dev nodetype=\"2\"/>", "<resp error=\"10\">Error in Data Access</resp>"},
      {"alarm_detail_group", "", "<alm current=\"11\"/><alm current=\"99\"/>",
         "<resp action=\"alarm_detail_group\" error=\"0\"><alm current=\"11\"><ref>11</ref><unitNumber>0</unit"
         "Number><unitName>Unit 7</unitName><deviceName></deviceName><addr></addr><name>Leak Detector</name><s"
         "tatus>Active</status><value parval=\"err\" units=\"\" units_index=\"0\">err</value><current_value pa"
         "rval=\"\" units=\"\" units_index=\"0\">                     Current Value: Error</current_value><act"
         "ion>Disabled</action><action_number>1</action_number><clearable>0</clearable><ack>0</ack><acknowledg"
         "ement>No</acknowledgement><occurDate>15/01/27</occurDate><occurTime>08:00  </occurTime><ackDate></ac"
         "kDate><ackTime></ackTime><setting>Alarm if above 0  </setting><epoch>1800000000</epoch><epoch_acked>"
         "0</epoch_acked><epoch_cleared>0</epoch_cleared><ref_tag_id></ref_tag_id></alm><alm current=\"99\"></"
         "alm><total>2</total></resp>"},
      {"alarm_detail_group", "", "", "<resp error=\"10\">Error in Data Access</resp>"},
      {"read_misc", "nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\"", "",
         "<resp action=\"read_misc\" nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\" error=\"0\"><name>Fan</n"
         "ame><status>Offline</status><value>On</value><alarmnum>0</alarmnum><alarm>0</alarm></resp>"},
      {"read_misc", "nodetype=\"3\" node=\"12\" mod=\"0\" point=\"3\"", "",
         "<resp action=\"read_misc\" nodetype=\"3\" node=\"12\" mod=\"0\" point=\"3\" error=\"0\"><name>Damper"
         "</name><status>Offline</status><value>40.0%</value><alarmnum>0</alarmnum><alarm>0</alarm></resp>"},
      {"read_misc", "nodetype=\"2\" node=\"12\" mod=\"0\" point=\"9\"", "", "<resp error=\"14\">Error in Device/Point Address</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, c.attrs, c.children), c.reply) << c.action << " " << c.attrs;
}

// The node commands answer "Success" and are recorded, also for a node whose description lacks the
// function (nothing is sent to it); an operation other than 0 or 1 is refused (11), a user below
// the supervisor level too (15). The refresh dialog of a type other than 1 answers an empty success.
TEST_F(XmlFamilies, Commands) {
  Collect_diag();
  struct Case {
    const char* action;
    std::string attrs, reply;
  } cases[] = {
      {"set_main_switch", Su + " nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"1\"",
       "<resp action=\"set_main_switch\" nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"1\" error=\"0\">"
       "<operation>Success</operation></resp>"},
      {"set_shutdown", Su + " nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"0\"",
       "<resp action=\"set_shutdown\" nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"0\" error=\"0\">"
       "<operation>Success</operation></resp>"},
      {"set_shutdown", Su + " nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"2\"",
       "<resp error=\"11\">Error in XML Attribute Value</resp>"},
      {"set_main_switch", "nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"1\"",
       "<resp error=\"15\">Error in User Authorization</resp>"},
      {"set_dialogbox", Su + " type=\"2\"", "<resp action=\"set_dialogbox\" type=\"2\" error=\"0\"></resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, c.attrs), c.reply) << c.action << " " << c.attrs;
  for (const char* line : {"Case 5 Main Switch(via Web/XML) Web set to Manual On", "Case 5 Shutdown(via Web/XML) Web set to Manual Off"})
    EXPECT_NE(diag().find(line), std::string::npos) << line << "\n" << diag();
  Port_set_diag_sink(nullptr);
}
}  // namespace
