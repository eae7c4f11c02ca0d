// Circuit, case and case-controller screens: the circuit list, circuit defrost service, the case
// controller's status, sensor, schedule and input pages and its configuration pages, opened on an
// empty and on a configured site and read as the operator sees them.
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

struct Write {
  int pnum;
  int32_t value;
  int i1, i2;
};

constexpr unsigned REFR_MENU = 7103, CASE_STATUS = 7123, CASE_SENSOR_MANUAL = 7140, CASE_DEFROST_SCHED = 7144,
                   CASE_SETTINGS_2 = 7146, CIRCUIT_DEFROST = 7147, CASE_STATUS_2 = 7124, CIRCUIT_LIST = 7155,
                   CASE_CTRL_CONFIG_3 = 7254, CONFIG_164 = 7296, CONFIG_164_2 = 7295, CIRCUIT_STATUS = 7281,
                   CIRCUIT_MONITORING = 7150, SUCTION_OPTIONS = 7159, ANTISWEAT_CONFIG = 7268, CASE_CTRL_LIST = 7238,
                   CIRCUIT_CONFIG = 7265, FIXTURE_CONFIG = 7303, MULTI_EVAP_SELECTOR = 7169, NZ_GRAPH = 7164,
                   CASE_CTRL_CIRCUIT = 7282, GENERIC_CIRCUIT = 7285,
                   LITE_SCHEDS = 7262, VQ16_ALARMS = 7272, VQ16_DOOR_ALARMS = 7274, CASE_HISTORY = 7201;

class Mmi_case : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void Reset_site() {
    Clear_site(field);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Db_putval(0, syst_auth_level, 1);
  }
  static void Put(const Write& w) {
    int rc = w.i2 ? Db_putval(w.value, w.pnum, w.i1, w.i2) : w.i1 ? Db_putval(w.value, w.pnum, w.i1) : Db_putval(w.value, w.pnum);
    ASSERT_EQ(rc, AOK) << w.pnum;
  }
  static void Put_all(std::initializer_list<Write> ws) {
    for (const Write& w : ws) Put(w);
  }
  // One rack with one suction group of `circuits` circuits of type `type`, every context index 1.
  static void Configure_rack(int circuits, int type) {
    Put_all({{refr_num_of_racks, 1, 0, 0}, {refr_rack_exists, 1, 1, 0}, {refr_num_of_sctn_grps_per_rack, 1, 1, 0},
             {refr_sctn_grp_index, 1, 1, 1}, {rfct_num_of_circuits, circuits, 1, 0}});
    for (int c = 1; c <= circuits; ++c) Put({rfct_type, type, 1, c});
  }
  // Allocates the point of a reference element, gives it an address and answers its index.
  int Point(int holder, int i1, int i2, int i3) {
    EXPECT_EQ(Db_putval(BP_ALLOCATE, holder, i1, i2, i3), AOK) << holder;
    const int n = Db_getval(holder, i1, i2, i3);
    EXPECT_GT(n, 0) << holder;
    const Parm_def* d = Db_parm_def(holder);
    const int a = 1 + next_addr / 8, pin = 1 + next_addr % 8;
    ++next_addr;
    if (d->bp_kind <= 3) Db_putval(pin * 100 + 200 + a, Bp_kind[d->bp_kind].pnum[0], BPINDEX, n);
    else Db_putval(a, Bp_kind[d->bp_kind].pnum[0], BPINDEX, n);
    return n;
  }
  static std::string Open(unsigned code) {
    for (int32_t& d : cur_dim) d = 1;
    return Open_and_read(code);
  }
  // The cursor lands on variable field `i` of the open screen (its sublist runs), then Enter.
  static void Enter_at(int i) {
    Set_cursor_field(i);
    Run_sublist_code(global_v_fld->sublist);
    Enter_field(0);
  }
  static bool Shows(const std::string& all, const char* text) { return all.find(text) != std::string::npos; }
  static bool Shows_phrase(const std::string& all, unsigned phrase) { return Shows(all, Get_phrase(phrase)); }
  Variable_field field;
  int next_addr = 0;
};

// Every screen of the subject opens on an empty site and on a configured one with no "?" where a
// text is expected (Open_and_read checks every row).
TEST_F(Mmi_case, ScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {REFR_MENU,        CASE_STATUS,  CASE_SENSOR_MANUAL, CASE_DEFROST_SCHED,
                              CASE_SETTINGS_2,  CIRCUIT_DEFROST, CASE_STATUS_2,   CIRCUIT_LIST,
                              CASE_CTRL_CONFIG_3, CONFIG_164, CONFIG_164_2,      CIRCUIT_STATUS,
                              CIRCUIT_MONITORING, SUCTION_OPTIONS, ANTISWEAT_CONFIG, CASE_CTRL_LIST,
                              FIXTURE_CONFIG, MULTI_EVAP_SELECTOR, NZ_GRAPH,   CASE_CTRL_CIRCUIT, GENERIC_CIRCUIT,
                              LITE_SCHEDS, VQ16_ALARMS, VQ16_DOOR_ALARMS, CASE_HISTORY};
  for (int site = 0; site < 3; ++site) {
    Reset_site();
    if (site == 1) {  // standard circuits with a defrost
      Configure_rack(2, 0);
      Put_all({{rfct_defr_type, 4, 1, 1}, {rfct_num_of_drives, 2, 1, 0}});
      Db_puts("Dairy", rfct_edited_name, 1, 1);
    }
    if (site == 2) {  // networked case controllers, model 164 with a KRZ valve and user names
      Configure_rack(1, 2);
      Put_all({{rf16_type, 1, 1, 1}, {rf16_valve_type, 2, 1, 1}, {rf16_disch_sensors, 3, 1, 1},
               {rf16_sensor_name_type, 2, 1, 1}, {rf16_defr_cntl, 1, 1, 1}, {rf16_num_of_vqc161s_in_circ, 2, 1, 1}});
    }
    for (unsigned code : screens) {
      Open(code);
      ASSERT_EQ(current_screen_moi, code) << site;
    }
  }
}

// The circuit list shows the group's circuits, one line each; a line opens the circuit's status with
// that circuit and its first case as the context. The refrigeration menu offers it only for a rack
// that has circuits.
TEST_F(Mmi_case, CircuitListLeadsToTheCircuitStatus) {
  Open(REFR_MENU);
  ASSERT_GT(Mmi_screen_hdr.var_count, 11);
  EXPECT_EQ(screen_v_flds[11].link, CIRCUIT_LIST);
  EXPECT_EQ(screen_v_flds[11].N, 0) << "no circuit on the rack: the line is not offered";
  EXPECT_FALSE(Shows_phrase(Row(19), 1386)) << Row(19);
  Configure_rack(3, 0);
  // Circuits named by the user: their own names stand wherever the circuit is named.
  for (int c = 1; c <= 3; ++c) Db_putval(13, rfct_fixture_name_num, 1, c);  // "User Def."
  Db_puts("Dairy", rfct_edited_name, 1, 1);
  Db_puts("Meat", rfct_edited_name, 1, 2);
  Db_puts("Deli", rfct_edited_name, 1, 3);
  Open(REFR_MENU);
  EXPECT_TRUE(Shows_phrase(Row(19), 1386)) << Row(19);
  Enter_at(11);
  ASSERT_EQ(current_screen_moi, CIRCUIT_LIST);
  Update_mmi_screen();
  std::string all;
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_EQ(Row(4).substr(2, 5), "Dairy") << all;
  EXPECT_EQ(Row(6).substr(2, 4), "Deli") << all;
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << "three circuits: no fourth line\n" << all;
  cur_dim[DK_CA] = 3;
  Enter_at(3);  // the second circuit's name
  ASSERT_EQ(current_screen_moi, CIRCUIT_STATUS);
  EXPECT_EQ(cur_dim[DK_CT], 2);
  EXPECT_EQ(cur_dim[DK_CA], 1);
  Update_mmi_screen();
  EXPECT_NE(Row(4).find("Meat"), std::string::npos) << Row(4);
  // The settings icon of the third circuit opens that circuit's configuration.
  Open(CIRCUIT_LIST);
  Enter_at(6);
  EXPECT_EQ(current_screen_moi, CIRCUIT_CONFIG);
  EXPECT_EQ(cur_dim[DK_CT], 3);
}

// The drives of the group and the case-light override lines follow the site.
TEST_F(Mmi_case, CircuitListDrivesAndCaseLights) {
  struct Case {
    const char* what;
    std::initializer_list<Write> writes;
    int drives;
    bool lights, timed, timeout;
  } cases[] = {
      {"no drive, no case controller", {}, 0, false, false, false},
      {"two drives", {{rfct_num_of_drives, 2, 1, 0}}, 2, false, false, false},
      {"a 161 switches lights, override off", {{rfct_type, 2, 1, 1}}, 0, true, false, false},
      {"override on, not timed", {{rfct_type, 2, 1, 1}, {refr_case_lights_ovr_switch, 1, 0, 0}, {refr_case_lights_timed, 0, 1, 0}}, 0, true, true, false},
      {"timed override", {{rfct_type, 2, 1, 1}, {refr_case_lights_ovr_switch, 1, 0, 0}, {refr_case_lights_timed, 1, 1, 0}},
       0, true, true, true},
      {"a 165 does not switch lights", {{rfct_type, 2, 1, 1}, {rf16_type, 2, 1, 1}, {refr_case_lights_ovr_switch, 1, 0, 0}},
       0, false, false, false},
  };
  for (const Case& c : cases) {
    Reset_site();
    Configure_rack(1, 0);
    for (const Write& w : c.writes) Put(w);
    const std::string all = Open(CIRCUIT_LIST);
    int drives = 0;
    for (int r = 15; r <= 17; ++r) drives += Shows_phrase(Row(r), FPH_Drive);
    EXPECT_EQ(drives, c.drives) << c.what << "\n" << all;
    EXPECT_EQ(Shows_phrase(Row(19), FPH_Case_Lights), c.lights) << c.what << "\n" << all;
    EXPECT_EQ(Shows_phrase(Row(20), 1305), c.timed) << c.what << "\n" << all;
    EXPECT_EQ(Shows_phrase(Row(21), 1306), c.timeout) << c.what << "\n" << all;
  }
  EXPECT_EQ(Db_getval(refr_case_lights_ovr_switch), 0) << "no controller switches lights: the override is off";
}

// The defrost service of a circuit: defrosting until the case's termination input ends it, when the
// circuit terminates each case by its own output; the termination lines follow the kind.
TEST_F(Mmi_case, CircuitDefrostServiceShowsTheTermination) {
  Configure_rack(1, 0);
  Put_all({{rfct_defr_type, 4, 1, 1}, {rfct_defr_term_type, 0, 1, 1}, {rfct_term_output_each_case, 1, 1, 1},
           {rfct_num_of_sensors_per_circ, 2, 1, 1}});
  const int point = Point(rfct_defr_term, 1, 1, 1);
  struct Case {
    int status, input;
    bool defrosting;
  } cases[] = {{0, 0, false}, {3, 0, true}, {4, 0, true}, {3, 1, false}, {8, 0, false}};
  for (const Case& c : cases) {
    Put({rfct_algo_status, c.status, 1, 1});
    Db_putval(c.input, digi_current_value, BPINDEX, point);
    const std::string all = Open(CIRCUIT_DEFROST);
    EXPECT_EQ(Shows_phrase(Row(6), FPH_Defrosting), c.defrosting) << c.status << " " << c.input << "\n" << all;
    EXPECT_EQ(Shows_phrase(Row(6), FPH_Terminated_Defrost), !c.defrosting) << c.status << " " << c.input << "\n" << all;
  }
  // A defrost sensor: its choice and the per-case inputs show; no per-case outputs without it.
  std::string all = Open(CIRCUIT_DEFROST);
  EXPECT_TRUE(Shows_phrase(Row(8), FPH_Defrost_sensor)) << all;
  EXPECT_TRUE(Shows_phrase(Row(10), 1298)) << all;
  EXPECT_FALSE(Shows_phrase(Row(11), 1299)) << all;
  // Terminated by a discharge-air sensor: the per-case outputs are offered, the sensor is not.
  Put({rfct_defr_term_type, 1, 1, 1});
  all = Open(CIRCUIT_DEFROST);
  EXPECT_FALSE(Shows_phrase(Row(8), FPH_Defrost_sensor)) << all;
  EXPECT_TRUE(Shows_phrase(Row(11), 1299)) << all;
  // No termination at all: none of its lines.
  Put({rfct_defr_term_type, 3, 1, 1});
  all = Open(CIRCUIT_DEFROST);
  EXPECT_FALSE(Shows_phrase(Row(7), FPH_Termination)) << all;
}

// The case controller's outputs: an output the controller reports as 0 shows 6 minus its pin
// setting; a defrost state of 4 shows as 3.
TEST_F(Mmi_case, CaseControllerOutputsShowThePinSetting) {
  Configure_rack(1, 2);
  const int node = Point(rf16_addr, 1, 1, 1);
  Db_putval(2, wk16_hwpin_fan, node);
  Db_putval(5, wk16_hwpin_lite, node);
  Db_putval(1, wk16_mainswitch_antisw, node);
  Db_putval(4, wk16_manual_def, node);
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  Open_and_read(CASE_STATUS);
  EXPECT_EQ(Node_request.busy, 1) << "the page asks the controller for its values";
  Node_request = {};  // the controller answered
  mmi_comm_fld_char = 0;
  Draw_screen_fields();
  std::string all;
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  auto Value = [&all](int row) {
    const std::string cell = Row(row).substr(20, 6);
    EXPECT_NE(cell.find_first_not_of(' '), std::string::npos) << row << "\n" << all;
    return std::atoi(cell.c_str());
  };
  EXPECT_EQ(Value(11), 4) << all;  // fan: 6 - 2
  EXPECT_EQ(Value(12), 1) << all;  // lights: 6 - 5
  EXPECT_EQ(Value(13), 1) << all;  // anti-sweat reported on
  EXPECT_EQ(Value(14), 3) << all;  // manual defrost 4 reads 3
}

// Each sensor's manual state, and the defrost sensor's only while it terminates the defrost.
TEST_F(Mmi_case, SensorManualStates) {
  Configure_rack(1, 2);
  Db_putval(1, wk16_s1_in_manual, 1);
  Db_putval(0, wk16_s2_in_manual, 1);
  Db_putval(1, wk16_s5_in_manual, 1);
  std::string all = Open(CASE_SENSOR_MANUAL);
  const std::string manual = Get_phrase(FPH_Manual), automatic = Get_phrase(FPH_Auto);
  EXPECT_EQ(Row(11).substr(28, manual.size()), manual) << all;
  EXPECT_EQ(Row(12).substr(28, automatic.size()), automatic) << all;
  EXPECT_EQ(Row(14).find_first_not_of(' ', 26), std::string::npos) << "defrost sensor not terminating\n" << all;
  Put({rf16_defr_term_sensor, 3, 1, 1});
  all = Open(CASE_SENSOR_MANUAL);
  EXPECT_EQ(Row(14).substr(28, manual.size()), manual) << all;
}

// Defrost start times as many as the controller has schedules; input lines follow each input's mode.
TEST_F(Mmi_case, ScheduleAndInputLinesFollowTheController) {
  Configure_rack(1, 2);
  Db_putval(2, wk16_def_sched, 1);
  std::string all = Open(CASE_DEFROST_SCHED);
  int starts = 0;
  for (int r = 6; r < 12; ++r) starts += Shows_phrase(Row(r), FPH_Start_time);
  EXPECT_EQ(starts, 2) << all;
  struct Case {
    int pin1, pin2;
    bool target, door1, range, door2;
  } cases[] = {{0, 0, false, false, false, false}, {1, 2, true, false, false, true}, {2, 1, false, true, true, false}};
  for (const Case& c : cases) {
    Db_putval(c.pin1, wk16_input_pin_1_mode, 1);
    Db_putval(c.pin2, wk16_input_pin_2_mode, 1);
    all = Open(CASE_SETTINGS_2);
    EXPECT_EQ(Shows_phrase(Row(5), 419), c.target) << all;
    EXPECT_EQ(Shows_phrase(Row(6), FPH_Box_Door), c.door1) << all;
    EXPECT_EQ(Shows_phrase(Row(9), 418), c.range) << all;
    EXPECT_EQ(Shows_phrase(Row(10), FPH_Box_Door), c.door2) << all;
  }
}

// User-defined sensor names: the name fields become the user names and the labels show them;
// standard names are the fixed texts of the valve kind.
TEST_F(Mmi_case, SensorNamesOfTheCaseControllers) {
  Configure_rack(1, 2);
  std::string all = Open(CASE_CTRL_CONFIG_3);
  EXPECT_TRUE(Shows_phrase(Row(19), 2012)) << all;  // "Liquid in" without a KRZ valve
  EXPECT_TRUE(Shows_phrase(Row(21), 598)) << all;   // "Case"
  EXPECT_EQ(Row(19).find_first_not_of(' ', 21), std::string::npos) << "standard names: no name field\n" << all;
  Put({rf16_valve_type, 2, 1, 1});
  all = Open(CASE_CTRL_CONFIG_3);
  EXPECT_TRUE(Shows_phrase(Row(19), 1147)) << all;  // "Disch A"
  Put({rf16_sensor_name_type, 2, 1, 1});
  ASSERT_EQ(Db_puts("Top Shelf", rf16_ud_case_name, 1, 1), AOK);
  Put({rf16_alt_case_name, 3, 1, 1});  // an alternative name chosen earlier stays unshown
  all = Open(CASE_CTRL_CONFIG_3);
  EXPECT_EQ(Row(21).substr(1, 9), "Top Shelf") << all;
  EXPECT_EQ(Row(21).substr(25, 9), "Top Shelf") << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, CONFIG_164);
}

// The model-dependent settings: the target, cut-in/cut-out or the 165's methods, the reaction or
// range label, the termination choice and the 165's pressure points.
TEST_F(Mmi_case, ModelAndValveSettings) {
  struct Case {
    const char* what;
    int model, valve, method;
    unsigned shown, hidden;
  } cases[] = {
      {"164, VQV, modulating: target and reaction", 1, 1, 2, FPH_Target, FPH_Cutin},
      {"161, solenoid: cut-in", 0, 0, 0, FPH_Cutin, FPH_Suction_Pres},
      {"165, liquid delta", 2, 1, 0, 1289, FPH_Cutin},
      {"165 reads a suction pressure", 2, 1, 1, FPH_Suction_Pres, FPH_Solenoid},
  };
  for (const Case& c : cases) {
    Reset_site();
    Configure_rack(1, 2);
    Put_all({{rf16_type, c.model, 1, 1}, {rf16_valve_type, c.valve, 1, 1}, {rf16_temp_cntl_mthd, c.method, 1, 1}});
    const std::string all = Open(CONFIG_164);
    EXPECT_TRUE(Shows_phrase(all, c.shown)) << c.what << "\n" << all;
    EXPECT_FALSE(Shows_phrase(all, c.hidden)) << c.what << "\n" << all;
  }
  // The partner of the target reads "Reaction" for modulating control, "+/- Range" for a range.
  Put({rf16_temp_cntl_mthd, 2, 1, 1});
  Put({rf16_type, 1, 1, 1});
  std::string all = Open(CONFIG_164);
  EXPECT_TRUE(Shows_phrase(Row(6), 2987)) << all;
  Put_all({{rf16_type, 0, 1, 1}, {rf16_temp_cntl_mthd, 1, 1, 1}});
  all = Open(CONFIG_164);
  EXPECT_TRUE(Shows_phrase(Row(6), 2977)) << all;
  // The product sensor is the last line: without it the pages stop here.
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0) << all;
  Db_putval(10, rf16_show_product_temp, 1, 1);
  all = Open(CONFIG_164);
  EXPECT_EQ(Mmi_screen_hdr.next_page, CONFIG_164_2) << all;
}

// The chosen termination of a 164 and its discharge sensors show on the second page.
TEST_F(Mmi_case, TerminationAndDischargeSensorsOfA164) {
  Configure_rack(1, 2);
  Put_all({{rf16_type, 1, 1, 1}, {rf16_valve_type, 1, 1, 1}, {rf16_defr_terminate_type, 3, 1, 1}});
  std::string all = Open(CONFIG_164_2);
  EXPECT_EQ(Row(14).substr(22, std::string(Get_phrase(FPH_Liquid_In_Temp)).size()), Get_phrase(FPH_Liquid_In_Temp)) << all;
  EXPECT_FALSE(Shows_phrase(Row(14), FPH_Case_Temp)) << all;
  int sensors = 0;
  for (int r = 9; r <= 11; ++r) sensors += Row(r).find_first_not_of(' ') != std::string::npos;
  EXPECT_EQ(sensors, 0) << "no KRZ valve: no discharge sensor lines\n" << all;
  Put_all({{rf16_valve_type, 2, 1, 1}, {rf16_disch_sensors, 2, 1, 1}});
  all = Open(CONFIG_164_2);
  sensors = 0;
  for (int r = 9; r <= 11; ++r) sensors += Row(r).find_first_not_of(' ') != std::string::npos;
  EXPECT_EQ(sensors, 2) << all;
  EXPECT_EQ(Row(14).find_first_not_of(' ', 21), std::string::npos) << "a KRZ valve names no termination sensor\n" << all;
}

// The suction group's options follow its configuration.
TEST_F(Mmi_case, SuctionGroupOptions) {
  struct Case {
    const char* what;
    std::initializer_list<Write> writes;
    int row;
    unsigned phrase;
    bool shown;
  } cases[] = {
      {"one group on the rack", {}, 4, 1365, false},
      {"two groups on the rack", {{refr_num_of_sctn_grps_per_rack, 2, 1, 0}}, 4, 1365, true},
      {"capacity in units", {}, 7, 1294, true},
      {"capacity as a percentage", {{rfsg_capacity_as_percentage, 1, 0, 0}}, 6, 1366, true},
      {"no pack", {{refr_pack_enable, 0, 1, 0}}, 8, FPH_Pack, false},
      {"pack", {{refr_pack_enable, 1, 1, 0}}, 8, FPH_Pack, true},
      {"pack without a description", {{refr_pack_enable, 1, 1, 0}}, 9, FPH_Pack_Summary, false},
      {"one compressor alone on the rack: minimum run time", {{rfcp_num_of_comp, 1, 1, 0}}, 14, 1369, true},
      {"two compressors: no minimum run time", {{rfcp_num_of_comp, 2, 1, 0}}, 14, 1369, false},
      {"minimum run time enabled", {{rfsg_min_running_time_enabl, 1, 1, 0}}, 15, FPH_Time, true},
      {"automatic defrost scheduling", {{rfct_defr_auto_sched_enable, 1, 1, 0}}, 16, FPH_Schedule, true},
      {"no neutral zone: no graph", {{rfsg_use_neutral_zone, 0, 1, 0}}, 20, FPH_Neutral_Zone, false},
      {"neutral zone: its graph", {{rfsg_use_neutral_zone, 1, 1, 0}}, 20, FPH_Neutral_Zone, true},
  };
  for (const Case& c : cases) {
    Reset_site();
    Configure_rack(1, 0);
    for (const Write& w : c.writes) Put(w);
    const std::string all = Open(SUCTION_OPTIONS);
    EXPECT_EQ(Shows_phrase(Row(c.row), c.phrase), c.shown) << c.what << "\n" << all;
  }
}

// The monitored case's input names the monitoring page; a circuit without temperature control that
// floats the suction shows its float lines; a standard circuit's status names this controller.
TEST_F(Mmi_case, MonitoringFloatAndAddressLines) {
  Configure_rack(1, 0);
  Db_puts("DELI CASE", anlg_name, BPINDEX, Point(rfct_case_temp, 1, 1, 1));
  Put({rfct_mlc_include_circuit, 0, 1, 1});
  std::string all = Open(CIRCUIT_MONITORING);
  EXPECT_EQ(Row(3).substr(1, 9), "DELI CASE") << all;
  EXPECT_FALSE(Shows_phrase(Row(22), FPH_Floating)) << all;
  Put_all({{rfct_mlc_include_circuit, 1, 1, 1}, {rfct_num_of_sensors_per_circ, 2, 1, 1}});
  all = Open(CIRCUIT_MONITORING);
  EXPECT_TRUE(Shows_phrase(Row(22), FPH_Floating)) << all;
  EXPECT_NE(Row(22).find_first_not_of(' ', 28), std::string::npos) << "several sensors: which one floats\n" << all;
  Put({rfct_temp_cntl_enabl, 1, 1, 1});
  all = Open(CIRCUIT_MONITORING);
  EXPECT_FALSE(Shows_phrase(Row(22), FPH_Floating)) << "temperature control: no float line\n" << all;
  this_74_addr = 7;
  all = Open(CIRCUIT_STATUS);
  EXPECT_EQ(Row(9).substr(17, 2), "7 ") << all;
}

// The controller list marks the first controller of each circuit.
TEST_F(Mmi_case, ControllerListMarksEachCircuitsFirstController) {
  Configure_rack(2, 2);
  Put_all({{rf16_num_of_vqc161s_in_circ, 2, 1, 1}, {rf16_num_of_vqc161s_in_circ, 1, 1, 2}});
  Point(rf16_addr, 1, 1, 1);
  Point(rf16_addr, 1, 1, 2);
  Point(rf16_addr, 1, 2, 1);
  const std::string all = Open(CASE_CTRL_LIST);
  const std::string mark = Get_phrase(696);
  EXPECT_EQ(Row(5).substr(26, 1), mark) << all;
  EXPECT_EQ(Row(7).substr(26, 1), " ") << all;
  EXPECT_EQ(Row(9).substr(26, 1), mark) << all;
  EXPECT_EQ(Row(11).substr(26, 1), " ") << "three controllers listed\n" << all;
}

// The fixture name line offers the names of the circuit's fixture kind; the circuit's own name is
// asked for only when the chosen name is the user-defined one.
TEST_F(Mmi_case, FixtureNamesFollowTheKind) {
  Configure_rack(1, 0);
  const struct {
    int kind;
    uint16_t list;
  } kinds[] = {{0, 4443}, {1, 4444}, {3, 4446}, {5, 4448}};
  for (const auto& k : kinds) {
    Put({rfct_fixture_type_num, k.kind, 1, 1});
    Open(FIXTURE_CONFIG);
    Set_cursor_field(1);
    Run_sublist_code(global_v_fld->sublist);
    EXPECT_EQ(global_v_fld->phrase, k.list) << k.kind;
  }
  Put({rfct_fixture_type_num, 0, 1, 1});
  Put({rfct_fixture_name_num, 0, 1, 1});  // "Meat Box"
  std::string all = Open(FIXTURE_CONFIG);
  EXPECT_FALSE(Shows_phrase(Row(6), FPH_Circuit)) << all;
  int user = -1;
  for (int v = 0; v < 100 && user < 0; ++v)
    if (Get_list_phrase_id(4449, v) == 3748) user = v;
  ASSERT_GE(user, 0);
  Put({rfct_fixture_name_num, user, 1, 1});
  all = Open(FIXTURE_CONFIG);
  EXPECT_TRUE(Shows_phrase(Row(6), FPH_Circuit)) << all;
}

// The group's compressor and heat-reclaim lines lead on only when the group has compressors and the
// rack runs heat reclaim.
TEST_F(Mmi_case, OptionLinesLeadOnlyToConfiguredEquipment) {
  constexpr unsigned COMPRESSOR_CONFIG = 7228, RECLAIM_SETTINGS = 7206;
  const struct {
    int field;
    Write write;
    unsigned target;
  } lines[] = {{28, {rfcp_num_of_comp, 2, 1, 0}, COMPRESSOR_CONFIG}, {29, {rfhr_cntl_enabl, 1, 1, 0}, RECLAIM_SETTINGS}};
  for (const auto& l : lines) {
    Reset_site();
    Configure_rack(1, 0);
    Put({l.write.pnum, 0, l.write.i1, l.write.i2});
    Open(SUCTION_OPTIONS);
    Enter_at(l.field);
    EXPECT_EQ(current_screen_moi, SUCTION_OPTIONS) << l.target << ": nothing to show";
    Put(l.write);
    Open(SUCTION_OPTIONS);
    Enter_at(l.field);
    EXPECT_EQ(current_screen_moi, l.target);
  }
}

// A circuit of networked controllers: its status page names each controller; on a generic circuit
// a line stands for one case and its controller, and only the circuit's controllers are listed.
TEST_F(Mmi_case, ControllerCircuitStatusNamesItsControllers) {
  Configure_rack(1, 2);
  Put({rf16_num_of_vqc161s_in_circ, 2, 1, 1});
  Point(rf16_addr, 1, 1, 1);
  Point(rf16_addr, 1, 1, 2);
  std::string all = Open(CASE_CTRL_CIRCUIT);
  EXPECT_NE(Row(10).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_NE(Row(11).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_NE(Row(10), Row(11)) << all;
  EXPECT_EQ(Row(12).find_first_not_of(' '), std::string::npos) << "two controllers\n" << all;
  EXPECT_TRUE(Shows_phrase(Row(8), FPH_Normal)) << all;

  Reset_site();
  Configure_rack(1, 6);
  Put({rfgn_num_of_gn_in_circ, 2, 1, 1});
  Point(rfgn_addr, 1, 1, 1);
  const int second = Point(rfgn_addr, 1, 1, 2);
  all = Open(GENERIC_CIRCUIT);
  EXPECT_NE(Row(8).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_EQ(Row(9).find_first_not_of(' '), std::string::npos) << "two controllers\n" << all;
  Enter_at(3);  // the second case
  EXPECT_EQ(cur_dim[DK_CA], 2);
  EXPECT_EQ(cur_dim[DK_OCTL], second);
}

}  // namespace

// The case controllers' lighting schedules page on while schedules remain and then lead to the
// controllers' alarm configuration; its door-position page follows only while the circuit
// monitors its door position.
TEST_F(Mmi_case, LiteSchedulesLeadToTheControllersAlarmConfiguration) {
  Configure_rack(1, 2);
  Put({rf16_num_of_vqc161s_in_circ, 2, 1, 1});
  Open(CONFIG_164_2);
  EXPECT_EQ(Mmi_screen_hdr.next_page, LITE_SCHEDS) << "the controller settings lead to the schedules";
  struct Case {
    int scheds;
    unsigned next;
    const char* what;
  } cases[] = {{0, VQ16_ALARMS, "no schedule: straight to the alarms"},
               {2, VQ16_ALARMS, "two schedules fill the first page"},
               {3, LITE_SCHEDS, "a third schedule is on the next page"}};
  for (const Case& c : cases) {
    Put({rf16_lite_num_of_scheds, c.scheds, 1, 1});
    std::string all = Open(LITE_SCHEDS);
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.what << "\n" << all;
  }
  Put({rf16_lite_num_of_scheds, 1, 1, 1});
  std::string all = Open(LITE_SCHEDS);
  EXPECT_TRUE(Shows_phrase(Row(4), FPH_Schedule)) << all;
  EXPECT_EQ(Row(11).find_first_not_of(' '), std::string::npos) << "one schedule: no second\n" << all;
  // Past the last schedule the page key opens the alarm configuration of the circuit's controllers.
  Put({rf16_lite_num_of_scheds, 0, 1, 1});
  Open(LITE_SCHEDS);
  Page_key(3);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, VQ16_ALARMS);
  for (int door : {0, 1}) {
    Put({rfct_monitor_door_position, door, 1, 1});
    all = Open(VQ16_ALARMS);
    EXPECT_EQ(Mmi_screen_hdr.next_page, door ? VQ16_DOOR_ALARMS : 0u) << door << "\n" << all;
  }
}

// The alarm rows show only while the circuit has case controllers and the row's alarm is in use.
TEST_F(Mmi_case, ControllerAlarmRowsNeedControllers) {
  Configure_rack(1, 2);
  const int node = 3;
  Put_all({{list_enable, 1, 1, 0}, {list_enable, 1, 2, 0}, {list_bpindex, node, 1, 0},
           {alma_lo_case_temp, 0, node, 0}, {alma_hi_case_temp, 0, node, 0}});
  for (int controllers : {0, 2}) {
    Put({rf16_num_of_vqc161s_in_circ, controllers, 1, 1});
    std::string all = Open(VQ16_ALARMS);
    // Without controllers the list says that nothing is configured instead.
    EXPECT_EQ(Row(4).substr(0, 15) == " Not configured", controllers == 0) << all;
    for (int r : {5, 9, 10}) {
      EXPECT_EQ(Row(r).find_first_not_of(' ') != std::string::npos, controllers > 0) << controllers << " row " << r << "\n" << all;
    }
  }
}

// The status pages of a chosen evaporator name it and label its controller's address beside the
// name: a case controller's address, 0 for a circuit this controller runs itself.
TEST_F(Mmi_case, EvaporatorStatusLabelsTheControllerAddress) {
  constexpr unsigned CIRCUIT_OWN_STATUS = 7130;
  const struct {
    unsigned screen;
    int type;
    const char* shown;  // from the label's column
  } cases[] = {{CASE_STATUS_2, 2, "Addr: 12"}, {CIRCUIT_OWN_STATUS, 0, "Addr: 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Reset_site();
    Configure_rack(1, c.type);
    if (c.type == 2) {
      Put({rf16_num_of_vqc161s_in_circ, 1, 1, 1});
      next_addr = 11 * 8;  // the controller's address is 12
      Point(rf16_addr, 1, 1, 1);
    }
    Evap_list[1] = Evap_list_entry{uint8_t(c.type), 1, 1, 1, 0};
    evap_num = 2;  // the list holds that one row
    current_evaporator = 1;
    const std::string all = Open(c.screen);
    std::string row = Row(3).substr(25);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.shown) << all;
  }
  evap_num = 0;
}

// The manual-operation page of a case controller asks the chosen controller for its manual states
// each time it opens, and ends the page chain there.
TEST_F(Mmi_case, ManualOperationPageAsksTheChosenController) {
  Configure_rack(2, 2);
  Put({rf16_num_of_vqc161s_in_circ, 1, 1, 2});
  Point(rf16_addr, 1, 2, 1);
  Evap_list[1] = Evap_list_entry{2, 1, 2, 1, 0};
  for (int pass = 0; pass < 2; ++pass) {  // every opening asks again
    current_evaporator = 1;
    Node_request = {};
    Open(7128);
    EXPECT_EQ(Node_request.busy, 1) << pass;
    EXPECT_EQ(Node_request.kind, 4) << pass;
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
    Node_request = {};
    scr_depth = 0;
  }
}

// Alternative sensor names are choices of the sensor name list: the name lines offer them as an
// option choice that stores the item, the labels and the history point names of the controller's
// values follow the choice; standard names show no name field.
TEST_F(Mmi_case, AlternativeSensorNamesAreListChoices) {
  Configure_rack(1, 2);
  const int node = Point(rf16_addr, 1, 1, 1);
  ASSERT_EQ(Db_puts("Meat 1", octl_name, BPINDEX, node), AOK);
  Put_all({{rf16_alt_liq_in_name, 6, 1, 1}, {rf16_alt_case_name, 3, 1, 1}});
  const std::string refr_in = Get_list_phrase(4543, 6), ret = Get_list_phrase(4543, 3),
                    gas_out = Get_list_phrase(4543, 7);
  ASSERT_GT(refr_in.size(), 1u);
  ASSERT_GT(gas_out.size(), 1u);
  char name[64];
  const uint8_t key[3] = {uint8_t(node), 0, 0};

  std::string all = Open(CASE_CTRL_CONFIG_3);  // standard names
  EXPECT_TRUE(Shows_phrase(Row(19), 2012)) << all;
  EXPECT_EQ(Row(19).find_first_not_of(' ', 21), std::string::npos) << all;
  EXPECT_EQ(std::string(Format_datapoint_name(name, 4, octl_case_temp, key)).substr(15), Get_phrase(616));

  Put({rf16_sensor_name_type, 1, 1, 1});
  all = Open(CASE_CTRL_CONFIG_3);
  EXPECT_EQ(Row(19).substr(1, refr_in.size()), refr_in) << all;
  EXPECT_EQ(Row(19).substr(25, refr_in.size()), refr_in) << all;
  EXPECT_EQ(Row(21).substr(25, ret.size()), ret) << all;
  EXPECT_EQ(std::string(Format_datapoint_name(name, 4, octl_case_temp, key)).substr(15), ret.substr(0, 10));
  // The liquid line's choice steps to the next item of the list and stores it.
  Set_cursor_field(31);
  ASSERT_EQ(global_v_fld->t, FT_LI);
  refresh_mode = 3;  // the cursor moved: the field is drawn and its value taken for the edit
  Update_mmi_screen();
  Field_edit_key(20);
  Field_edit_key(25);
  Field_edit_key(21);
  EXPECT_EQ(Db_getval(rf16_alt_liq_in_name, 1, 1), 7);
  refresh_mode = 3;
  Update_mmi_screen();
  EXPECT_EQ(Row(19).substr(25, gas_out.size()), gas_out) << Row(19);

  // User-defined names replace the choices on the same lines, as text.
  Put({rf16_sensor_name_type, 2, 1, 1});
  ASSERT_EQ(Db_puts("Top Shelf", rf16_ud_case_name, 1, 1), AOK);
  all = Open(CASE_CTRL_CONFIG_3);
  EXPECT_EQ(screen_v_flds[35].p, rf16_ud_case_name);
  EXPECT_EQ(screen_v_flds[35].t, FT_ST);
  EXPECT_EQ(Row(21).substr(25, 9), "Top Shelf") << all;
  EXPECT_EQ(std::string(Format_datapoint_name(name, 4, octl_case_temp, key)).substr(15), "Top Shelf");
}

// The history values of the case controller chosen on the evaporator list: every model shows its
// temperatures and superheat; a 164 names its sensors by the circuit's choice, the 161 and 165 by
// the standard names.
TEST_F(Mmi_case, CaseControllerHistoryValuesByModel) {
  constexpr unsigned EVAPORATORS = 7122, CASE_STATUS = 7123, VQC165_STATUS = 7307, CASE_CONTROLLER = 7162,
                     HISTORY_VALUES = CASE_HISTORY;
  struct Case {
    int model;
    bool named;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    Reset_site();
    next_addr = 0;
    Configure_rack(1, 2);
    Put_all({{rf16_num_of_vqc161s_in_circ, 1, 1, 1}, {rf16_type, c.model, 1, 1}, {rf16_sensor_name_type, 1, 1, 1},
             {rf16_alt_liq_in_name, 6, 1, 1}});
    const int node = Point(rf16_addr, 1, 1, 1);
    ASSERT_EQ(Db_getval(boot_octl_dim1, BPINDEX, node), 1);
    ASSERT_EQ(Db_getval(boot_octl_dim2, BPINDEX, node), 1);
    ASSERT_EQ(Gl_putfval(-12.5f, octl_hist_liq_temp, BPINDEX, node), AOK);
    ASSERT_EQ(Db_putval(17, octl_hist_super_heat, BPINDEX, node), AOK);
    cur_dim[DK_OCTL] = 0;
    Open(EVAPORATORS);
    Enter_at(0);  // the line opens the status of the case controller
    ASSERT_EQ(current_screen_moi, c.model == 2 ? VQC165_STATUS : CASE_STATUS) << c.model;
    EXPECT_EQ(cur_dim[DK_OCTL], node);
    Update_mmi_screen();
    Enter_at(c.model == 2 ? 6 : 10);  // the status's line to the case controllers' menu
    ASSERT_EQ(current_screen_moi, CASE_CONTROLLER) << c.model;
    EXPECT_EQ(cur_dim[DK_OCTL], node);
    Update_mmi_screen();
    Enter_at(10);
    ASSERT_EQ(current_screen_moi, HISTORY_VALUES) << c.model;
    std::string all = Open_and_read(HISTORY_VALUES);
    const std::string liquid = c.named ? Get_list_phrase(4543, 6) : Get_phrase(2012);
    EXPECT_EQ(Row(6).substr(1, liquid.size()), liquid) << c.model << "\n" << all;
    EXPECT_NE(Row(6).find("-12.5"), std::string::npos) << c.model << "\n" << all;
    EXPECT_NE(Row(9).find("17"), std::string::npos) << c.model << "\n" << all;
    EXPECT_TRUE(Shows_phrase(Row(9), 273)) << all;
  }
}

// The e-mail recipients of a connection's channel: reached from the e-mail line of a connection
// page and of the e-mail server settings, the page shows the five recipients of the channel that
// connection sends on (connections 4 to 7, channels 1 to 4), and a recipient typed there is stored
// for that channel only.
TEST_F(Mmi_case, SendToRecipientsOfTheConnectionsChannel) {
  constexpr unsigned NETWORK_CONNECTION = 7658, ETHERNET_2 = 7664, SEND_TO = 7670;
  ASSERT_EQ(Db_puts("store@example.com", acfg_email_send_to, 3, 2), AOK);
  ASSERT_EQ(Db_puts("first@example.com", acfg_email_send_to, 1, 2), AOK);
  Put({comm_ethernet_type, 0, 4, 0});  // the first connection sends e-mail
  for (unsigned from : {NETWORK_CONNECTION, ETHERNET_2}) {
    scr_depth = 0;
    Open(from);
    int line = 0;
    while (line < Mmi_screen_hdr.var_count && screen_v_flds[line].link != SEND_TO) ++line;
    ASSERT_LT(line, Mmi_screen_hdr.var_count) << from;
  }
  scr_depth = 0;
  Open(NETWORK_CONNECTION);  // page 1: connection 4
  int line = 0;
  while (line < Mmi_screen_hdr.var_count && screen_v_flds[line].link != SEND_TO) ++line;
  cur_dim[DK_PN] = 4;
  Enter_at(line);
  ASSERT_EQ(current_screen_moi, SEND_TO);
  Update_mmi_screen();
  EXPECT_EQ(cur_dim[DK_ALMNT], 1);
  std::string all;
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_NE(all.find("first@example.com"), std::string::npos) << all;
  EXPECT_EQ(all.find("store@example.com"), std::string::npos) << all;
  // The fourth recipient, typed: stored for channel 1 only.
  int fourth = 0;
  while (fourth < Mmi_screen_hdr.var_count && !(screen_v_flds[fourth].put && screen_v_flds[fourth].o == 4)) ++fourth;
  ASSERT_LT(fourth, Mmi_screen_hdr.var_count);
  Set_cursor_field(fourth);
  Copy_text(Mmi_edit_register.text, "night@example.com", MMI_TEXT_SIZE - 1);
  edit_mode = 1;
  Commit_field_edit();
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, acfg_email_send_to, 1, 4);
  EXPECT_STREQ(text, "night@example.com");
  Db_gets(text, acfg_email_send_to, 3, 4);
  EXPECT_STREQ(text, "");
}

namespace {

// The temperature guarantee list of a suction group names every line: a standard circuit by its
// fixture, rack, group and number; a case controller by its name, or by its circuit and case while
// it has no name of its own.
TEST_F(Mmi_case, TemperatureGuaranteeLinesCarryTheirNames) {
  constexpr unsigned GUARANTEE = 7176;
  Configure_rack(3, 0);
  Put_all({{rfct_type, 2, 1, 3}, {rf16_num_of_vqc161s_in_circ, 2, 1, 3}, {rfct_mlc_time_length, 1, 1, 1}});
  const int first = Point(rf16_addr, 1, 3, 1);
  Point(rf16_addr, 1, 3, 2);
  ASSERT_EQ(Db_puts("Dairy Left", octl_name, BPINDEX, first), AOK);
  std::string all = Open(GUARANTEE);
  // Line 0 sums the group up; lines 1 and 2 the standard circuits, 3 and 4 the controllers.
  int named = 0;
  for (int r = 7; r <= 10; ++r) {
    const std::string row = Row(r);
    EXPECT_NE(row.find("0.0%"), std::string::npos) << r << "\n" << all;
    const std::string name = row.substr(3, 15);
    EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << "row " << r << " has no name\n" << all;
    named += name.find("Dairy Left") != std::string::npos;
  }
  EXPECT_EQ(named, 1) << all;
  // The second controller has no name: its circuit's (number 3) with the case's letter.
  EXPECT_NE(Row(10).find("3b "), std::string::npos) << all;
}

}  // namespace
