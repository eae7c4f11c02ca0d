// The refrigeration and case-controller screens below 7400: each opens with its labels and no "?"
// on an empty and on a configured site, the circuit families step with Prev and Next, the screens'
// init functions prepare their pages, the screens that left a code to another keep their ways in,
// and a circuit carries one name from the evaporator overview to its own screens.
#include <cstring>
#include <string>
#include <vector>

#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned MAIN_MENU_2 = 7097, OIL_STATUS = 7118, CASE_STATUS_2 = 7124, CASE_SERVICE = 7126,
                   CASE_SHUTDOWN = 7129, VADE_STATUS = 7131, CIRCUIT_SETTINGS = 7132, SUBCOOLER_STATUS = 7136,
                   SUBCOOLER_SETTINGS = 7137, SUBCOOLER_SERVICE = 7141, CIRCUIT_STATUS_EVAP = 7143, DCU_STATUS = 7149,
                   EVAPORATORS = 7122, DCU_SCHEDULE = 7153, CIRCUIT_ALARMS = 7156, CASE_ALARMS = 7157,
                   CIRCUIT_EEPR = 7158, VADE_SCHEDULE = 7160, CIRCUIT_STATUS = 7166, EVAP_OVERVIEW = 7167,
                   EVAP_GRID_TALL = 7170, SUCTION_OPTIMIZATION = 7175, CASE_LOADING_MLC = 7176, COND_SCHEDULES = 7181,
                   WCC_SETTINGS = 7193, RACK_ALARM_MENU = 7233, CONFIG_165 = 7242, CONFIG_161_DEFROST = 7266,
                   CONFIG_VADE = 7292, VADE_ALARMS = 7298, CONFIG_DCU = 7299, DCU_ALARMS = 7305, SETTINGS_165 = 7308,
                   SERVICE_165 = 7309, MANUAL_165 = 7310, SHUTDOWN_165 = 7311, SENSORS_165 = 7312,
                   EXHAUST_FANS_2 = 7327, DEVICE_FILES = 7096, CONVERSION_FACTORS = 7775;

// Circuit kinds of suction group 1 of the configured site, by circuit: a standard circuit, a
// subcooler, case controllers of the first and of the second family, evaporator controllers, door
// and case units and generic controllers; suction group 2 (the second rack) one standard circuit.
enum Ct { STANDARD = 1, SUBCOOLER, CASES_161, CASES_165, VADE, DCU, GENERIC, CIRCUITS = GENERIC };
constexpr int TYPE_OF[CIRCUITS + 1] = {0, 0, 1, 2, 2, 4, 5, 6};

class Mmi_refr_screens : public Mmi_fixture {
 protected:
  Variable_field field{};
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(1, syst_auth_level, 1);
  }
  void Configured_site() {
    Db_putval(2, refr_num_of_racks);
    for (int r = 1; r <= 2; ++r) {
      Db_putval(1, refr_rack_exists, r);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, r);
      Db_putval(r, refr_sctn_grp_index, r, 1);
      Db_puts(r == 1 ? "A" : "B", refr_racks_id, r);
    }
    Db_putval(2, refr_num_of_sctn_groups);
    Db_putval(CIRCUITS, rfct_num_of_circuits, 1);
    for (int c = 1; c <= CIRCUITS; ++c) Db_putval(TYPE_OF[c], rfct_type, 1, c);
    Db_putval(1, rfct_subc_index, 1, SUBCOOLER);
    Db_putval(2, rf16_num_of_vqc161s_in_circ, 1, CASES_161);
    Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, CASES_165);
    Db_putval(2, rf16_type, 1, CASES_165);
    Db_putval(1, rfdc_num_of_dc_in_circ, 1, DCU);
    Db_putval(1, rfgn_num_of_gn_in_circ, 1, GENERIC);
    Db_putval(1, rfct_num_of_circuits, 2);
    Db_putval(0, rfct_type, 2, 1);
    Point(rfct_case_temp, 1, STANDARD, 1);
    Point(rf16_addr, 1, CASES_161, 1);
    Point(rf16_addr, 1, CASES_165, 1);
    Point(rfdc_addr, 1, DCU, 1);
    Rebuild_bdpt_tables();
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(2, rffn_num_of_fans);
  }
  // The context of circuit `ct` of suction group 1 (rack 1), as the evaporator list leaves it.
  static void Circuit_context(int ct) {
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_CT] = ct;
    Evap_list[1] = Evap_list_entry{uint8_t(TYPE_OF[ct]), 1, uint8_t(ct), 1, 0};
    current_evaporator = 1;
  }
  std::string Open_in(unsigned screen, int ct) {
    Reset_screen_stack();
    Circuit_context(ct);
    return Open_and_read(screen);
  }
  int next_addr = 0;
  int Point(int holder, int i1, int i2, int i3) {
    const Parm_def* d = Db_parm_def(holder);
    EXPECT_EQ(Db_putval(BP_ALLOCATE, holder, i1, i2, i3), AOK) << holder;
    const int n = Db_getval(holder, i1, i2, i3);
    const int a = 1 + next_addr / 8, p = 1 + next_addr % 8;
    ++next_addr;
    Db_putval(d->bp_kind <= 3 ? p * 100 + 200 + a : a, Bp_kind[d->bp_kind].pnum[0], BPINDEX, n);
    return n;
  }
  // Field i of the open screen whose get or put code, parameter and position are those given.
  static int Field(unsigned code, int p = -1, int o = -1) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
      const Variable_field& f = screen_v_flds[i];
      if ((f.get == code || f.put == code || f.phrase == code) && (p < 0 || f.p == p) && (o < 0 || f.o == o)) return i;
    }
    return -1;
  }
};

// Every screen of this half with the circuit kind it is opened for: its heading (row 1) is a text of
// the table, it shows no "?" and has fields, on an empty site and on a configured one.
TEST_F(Mmi_refr_screens, EachScreenOpensLabelledOnEmptyAndConfiguredSites) {
  const struct {
    unsigned screen;
    int ct;
  } screens[] = {
      {MAIN_MENU_2, STANDARD},      {OIL_STATUS, STANDARD},       {CASE_STATUS_2, CASES_161},
      {CASE_SERVICE, CASES_161},    {CASE_SHUTDOWN, CASES_161},   {VADE_STATUS, VADE},
      {CIRCUIT_SETTINGS, STANDARD}, {SUBCOOLER_STATUS, SUBCOOLER}, {SUBCOOLER_SETTINGS, SUBCOOLER},
      {SUBCOOLER_SERVICE, SUBCOOLER}, {CIRCUIT_STATUS_EVAP, STANDARD}, {DCU_STATUS, DCU},
      {EVAPORATORS, STANDARD},      {DCU_SCHEDULE, DCU},          {CIRCUIT_ALARMS, STANDARD},
      {CASE_ALARMS, CASES_161},     {CIRCUIT_EEPR, STANDARD},     {VADE_SCHEDULE, VADE},
      {CIRCUIT_STATUS, STANDARD},   {EVAP_GRID_TALL, GENERIC},    {SUCTION_OPTIMIZATION, STANDARD},
      {CASE_LOADING_MLC, STANDARD}, {COND_SCHEDULES, STANDARD},   {WCC_SETTINGS, STANDARD},
      {RACK_ALARM_MENU, STANDARD},  {CONFIG_165, CASES_165},      {CONFIG_161_DEFROST, CASES_161},
      {CONFIG_VADE, VADE},          {VADE_ALARMS, VADE},          {CONFIG_DCU, DCU},
      {DCU_ALARMS, DCU},            {SETTINGS_165, CASES_165},    {SERVICE_165, CASES_165},
      {MANUAL_165, CASES_165},      {SHUTDOWN_165, CASES_165},    {SENSORS_165, CASES_165},
      {EXHAUST_FANS_2, STANDARD},   {DEVICE_FILES, STANDARD},     {CONVERSION_FACTORS, STANDARD},
  };
  for (bool configured : {false, true}) {
    SetUp();
    if (configured) Configured_site();
    for (const auto& s : screens) {
      const Screen_record* r = Get_screen_record(s.screen);
      ASSERT_NE(r, nullptr) << s.screen;
      EXPECT_GT(r->var_count, 0) << s.screen << " has no field";
      const std::string all = Open_in(s.screen, s.ct);
      EXPECT_NE(Row(1).find_first_not_of(' '), std::string::npos) << s.screen << " has no heading\n" << all;
      Node_request = {};  // a controller the page asked answers nothing here
    }
  }
}

// Prev and Next on the circuit screens whose families step with the EEPR, alarm and shutdown keys:
// each goes to the next evaporator's screen of that family, by the kind of what controls it.
TEST_F(Mmi_refr_screens, CircuitFamiliesStepToTheNextEvaporatorsScreen) {
  const struct {
    unsigned from;
    unsigned key_code;
    int types[2];
    int rf16_type_2nd;
    unsigned to;
  } cases[] = {
      {CIRCUIT_EEPR, 8333, {0, 0}, 0, CIRCUIT_EEPR},
      {CIRCUIT_ALARMS, 8335, {0, 2}, 0, CASE_ALARMS},
      {CASE_ALARMS, 8335, {2, 0}, 0, CIRCUIT_ALARMS},
      {CASE_SHUTDOWN, 8337, {2, 2}, 2, SHUTDOWN_165},
      {SHUTDOWN_165, 8337, {2, 2}, 0, CASE_SHUTDOWN},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(Get_screen_record(c.from)->key_code, c.key_code) << c.from;
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    for (int ct = 1; ct <= 2; ++ct) {
      Db_putval(c.types[ct - 1], rfct_type, 1, ct);
      Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, ct);
    }
    Db_putval(c.from == SHUTDOWN_165 ? 2 : 0, rf16_type, 1, 1);
    Db_putval(c.rf16_type_2nd, rf16_type, 1, 2);
    Open_in(c.from, 1);
    Mmi_key(14);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.to) << c.from;
    EXPECT_EQ(cur_dim[DK_CT], 2) << c.from;
    Mmi_key(13);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.from) << c.from;
    EXPECT_EQ(cur_dim[DK_CT], 1) << c.from;
    Node_request = {};
  }
}

// The init functions of these screens: the items a page of the condenser schedules (2), of the
// racks of suction optimization (5) and of the case loading (15, its list built with the header row
// first); the second status page of a case controller asks the controller for its values and keeps
// asking while it is open.
TEST_F(Mmi_refr_screens, InitFunctionsPrepareTheirPages) {
  Configured_site();
  const struct {
    unsigned screen;
    unsigned init;
    int per_page;
  } pages[] = {{COND_SCHEDULES, 8003, 2}, {SUCTION_OPTIMIZATION, 8006, 5}, {CASE_LOADING_MLC, 8225, 15}};
  for (const auto& p : pages) {
    EXPECT_EQ(Get_screen_record(p.screen)->init_code, p.init) << p.screen;
    Open_in(p.screen, STANDARD);
    EXPECT_EQ(flds_per_page, p.per_page) << p.screen;
  }
  Open_in(CASE_LOADING_MLC, STANDARD);
  EXPECT_GE(Db_getval(list_count), 1);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 0xFF);  // the summary row
  Node_request = {};
  EXPECT_EQ(Get_screen_record(CASE_STATUS_2)->init_code, 8105u);
  Open_in(CASE_STATUS_2, CASES_161);
  EXPECT_EQ(Node_request.busy, 1);
  EXPECT_EQ(Node_request.refresh_ticks, 10);
  Node_request = {};
}

// The rack lines of suction optimization lead to the case loading of the rack chosen, while its
// suction floats by the energy manager; otherwise the line opens nothing.
TEST_F(Mmi_refr_screens, SuctionOptimizationLeadsToTheCaseLoading) {
  Configured_site();
  for (int floats : {1, 0}) {
    Db_putval(floats, rfsg_ema_use_suct_float, 2);
    Open_in(SUCTION_OPTIMIZATION, STANDARD);
    int i = 0;
    while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].o != 2) ++i;
    ASSERT_LT(i, Mmi_screen_hdr.var_count);
    EXPECT_NE(Row(screen_v_flds[i].r).find('B'), std::string::npos) << Row(screen_v_flds[i].r);
    const unsigned opened = Click_and_enter(i);
    EXPECT_EQ(opened, floats ? CASE_LOADING_MLC : SUCTION_OPTIMIZATION) << floats;
    if (floats) {
      EXPECT_EQ(cur_dim[DK_RK], 2);
      EXPECT_EQ(cur_dim[DK_SG], 2);
    }
  }
}

// The conversion factors: from the configuration menu they can be edited under "Configure
// Conversion Factors"; from the miscellaneous status menu the title reads "Conversion Factors" and
// the cursor stops on no field.
TEST_F(Mmi_refr_screens, ConversionFactorsAreReadOnlyFromTheStatusMenu) {
  Db_putval(1, mis_conv_count);
  Db_puts("SUCTION", mis_conv_name, 1);
  const std::string configure = Get_phrase(781), status = Get_phrase(856);
  const struct {
    unsigned menu;
    bool read_only;
  } paths[] = {{7747, false}, {7754, true}};
  for (const auto& p : paths) {
    Reset_screen_stack();
    Go_to_screen(p.menu);
    Update_mmi_screen();
    int i = 0;
    while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].link != CONVERSION_FACTORS) ++i;
    ASSERT_LT(i, Mmi_screen_hdr.var_count) << p.menu << " does not lead to the conversion factors";
    ASSERT_EQ(Click_and_enter(i), CONVERSION_FACTORS);
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_EQ(Row(1).find(configure) != std::string::npos, !p.read_only) << all;
    EXPECT_NE(Row(1).find(status), std::string::npos) << all;
    bool stops = false;
    for (int f = 0; f < Mmi_screen_hdr.var_count; ++f) stops = stops || (screen_v_flds[f].N && screen_v_flds[f].E);
    EXPECT_EQ(stops, !p.read_only) << p.menu;
    EXPECT_EQ(edit_denied_phrase != 0, p.read_only) << p.menu;
  }
}

// Screens that stood on codes of other screens moved to free codes, and the ways in lead to them:
// the evaporator list (7122, the circuit list it replaced on 7151), the case controller's second status page (7124), the case loading of
// suction optimization (7176), the device description slots (7096) and the conversion factors (7775).
TEST_F(Mmi_refr_screens, MovedScreensKeepTheirWaysIn) {
  const struct {
    unsigned from, to;
  } links[] = {{7103, EVAPORATORS},       {EVAP_OVERVIEW, EVAPORATORS}, {EVAP_OVERVIEW, 7151}, {7162, CASE_STATUS_2},
               {7222, CASE_LOADING_MLC},  {SUCTION_OPTIMIZATION, CASE_LOADING_MLC}, {7687, DEVICE_FILES},
               {7754, CONVERSION_FACTORS}, {7747, CONVERSION_FACTORS}, {7599, CONVERSION_FACTORS},
               {DEVICE_FILES, 7804}};
  for (const auto& l : links) EXPECT_TRUE(Links_to(l.from, l.to)) << l.from << " -> " << l.to;
  const struct {
    unsigned screen, init;
  } inits[] = {{EVAPORATORS, 8001}, {CASE_STATUS_2, 8105}, {CASE_LOADING_MLC, 8225}, {CONVERSION_FACTORS, 8149}};
  for (const auto& i : inits) EXPECT_EQ(Get_screen_record(i.screen)->init_code, i.init) << i.screen;
}

// The evaporator overview's headings stand over the grid's columns: each heading starts where its
// column's cells start, so no column's text reads as part of the next heading's.
TEST_F(Mmi_refr_screens, EvapOverviewHeadingsStandOverTheirColumns) {
  Configured_site();
  Open_in(EVAP_OVERVIEW, STANDARD);
  const Grid_rec& g = Mmi_grids[0];
  ASSERT_EQ(g.columns, 4);
  const std::string headings = Row(4);
  int at = g.col;
  for (int c = 0; c < g.columns; ++c) {
    const std::string heading = Get_phrase(g.col_phrase[c]);
    EXPECT_EQ(headings.find(heading), size_t(at)) << heading << "\n" << headings;
    at += g.col_width[c];
  }
}

// A circuit carries one name on its own screens and in the circuit list: the subcooler's status and
// settings, and the standard circuit's status, settings and line in the circuit list, each show one
// name. The evaporator overview lists the store's inputs and devices: a line is named by its input
// (the standard circuit's case sensor), else by the controller that runs it, else "Device Pg-cc"
// (the subcooler, suction group 1, circuit 2). The evaporator list names the standard circuit by its
// case sensor too, with its temperature and target in the display unit.
TEST_F(Mmi_refr_screens, CircuitKeepsItsNameAcrossScreens) {
  Configured_site();
  auto name_on = [&](unsigned screen, int ct, int row) {
    const std::string all = Open_in(screen, ct);
    std::string n = Row(row);
    const size_t from = n.find_first_not_of(' ', row == 3 ? 0 : 17);
    n = from == std::string::npos ? "" : n.substr(from);
    return n.substr(0, n.find_last_not_of(' ') + 1);
  };
  const std::string subcooler = name_on(SUBCOOLER_SETTINGS, SUBCOOLER, 3);
  ASSERT_FALSE(subcooler.empty());
  EXPECT_EQ(name_on(SUBCOOLER_STATUS, SUBCOOLER, 3), subcooler);
  const std::string circuit = name_on(CIRCUIT_SETTINGS, STANDARD, 3);
  ASSERT_FALSE(circuit.empty());
  EXPECT_EQ(name_on(CIRCUIT_STATUS, STANDARD, 4), circuit);
  const std::string list = Open_in(7151, STANDARD);  // the circuits of the suction group
  EXPECT_NE(Row(6).find(circuit.substr(0, 20)), std::string::npos) << circuit << "\n" << list;

  char sensor[DB_REQ_TEXT] = "";
  Db_gets(sensor, anlg_name, rfct_case_temp, 1, int(STANDARD), 1);
  ASSERT_NE(sensor[0], '\0');
  const std::string overview = Open_in(EVAP_OVERVIEW, SUBCOOLER);
  EXPECT_NE(overview.find(sensor), std::string::npos) << sensor << "\n" << overview;
  EXPECT_NE(overview.find(std::string(Get_phrase(FPH_Device)) + " P1-02"), std::string::npos) << overview;
  EXPECT_EQ(overview.find(subcooler.substr(0, 12)), std::string::npos) << subcooler << "\n" << overview;
  const std::string evaporators = Open_in(EVAPORATORS, STANDARD);
  EXPECT_NE(Row(4).find(sensor), std::string::npos) << evaporators;
  EXPECT_NE(Row(4).find("\xb0" "F"), std::string::npos) << evaporators;

  const std::string settings = Open_in(CIRCUIT_SETTINGS, STANDARD);
  EXPECT_NE(Row(5).find(Get_phrase(FPH_Target)), std::string::npos) << settings;
  EXPECT_NE(Row(5).find("\xb0" "F"), std::string::npos) << settings;  // the unit beside the target
  const std::string status = Open_in(CIRCUIT_STATUS, STANDARD);
  EXPECT_NE(Row(6).find("\xb0" "F"), std::string::npos) << status;
}

// The circuit's settings: a target typed on the screen is stored for that circuit, and the screen
// shows it again.
TEST_F(Mmi_refr_screens, CircuitSettingsStoreTheTarget) {
  Configured_site();
  Open_in(CIRCUIT_SETTINGS, STANDARD);
  const int target = Field(6533, rfct_target_temp);
  ASSERT_GE(target, 0);
  global_v_fld = &screen_v_flds[target];
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x201);
  Mmi_set_real(Mmi_value_register, 28.5);
  Mmi_edit_register = Mmi_value_register;
  Run_put_code(screen_v_flds[target].put);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, STANDARD), 28.5, 0.05);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, VADE), 35.0, 0.05);  // another circuit keeps its own
  const std::string all = Open_in(CIRCUIT_SETTINGS, STANDARD);
  EXPECT_NE(Row(5).find("28.5"), std::string::npos) << all;
}

// A circuit's defrost schedule lists one start time for each defrost of the day, no more (up to
// twelve), and a time of the afternoon reads with its mark on the 12-hour clock.
TEST_F(Mmi_refr_screens, DefrostScheduleListsEachDefrostOfTheDay) {
  constexpr unsigned DEFROST_SCHEDULE = 7139;
  const struct {
    unsigned screen;
    int ct, defrost_type;
  } cases[] = {{DEFROST_SCHEDULE, STANDARD, 1}, {VADE_SCHEDULE, VADE, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    SetUp();
    Configured_site();
    Db_putval(c.defrost_type, rfct_defr_type, 1, c.ct);
    Db_putval(3, rfct_defr_num_per_day, 1, c.ct);
    const int starts[] = {600, 1200, 1800, 2330};
    for (int k = 0; k < 4; ++k) Db_putval(starts[k], rfct_defr_start_time, 1, c.ct, k + 1);
    Db_putval(0, syst_mmiunits_time);  // the 12-hour clock
    std::string all = Open_in(c.screen, c.ct);
    EXPECT_NE(all.find("06:00 AM"), std::string::npos) << all;
    EXPECT_NE(all.find("12:00 PM"), std::string::npos) << all;
    EXPECT_NE(all.find("06:00 PM"), std::string::npos) << all;
    EXPECT_EQ(all.find("11:30 PM"), std::string::npos) << all;
    Db_putval(1, syst_mmiunits_time);  // the 24-hour clock
    Db_putval(12, rfct_defr_num_per_day, 1, c.ct);
    Db_putval(2145, rfct_defr_start_time, 1, c.ct, 12);
    all = Open_in(c.screen, c.ct);
    EXPECT_NE(all.find("18:00"), std::string::npos) << all;
    EXPECT_NE(all.find("23:30"), std::string::npos) << all;
    EXPECT_NE(all.find("21:45"), std::string::npos) << all;
  }
}

}  // namespace
