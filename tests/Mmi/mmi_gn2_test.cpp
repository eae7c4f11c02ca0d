// Generic networked nodes at the panel, second part: the meter's parameter groups, a circuit's
// monitoring inputs, the output point lists of a node, a description slot's page, the HVAC unit's
// device page, and the lines that the node's description or address decides on the screens of
// cases, circuits, meters and units. Every screen named here renders on an empty and a configured
// site, and is reached from the screen that leads to it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

int Swallow(uint16_t, const uint8_t*, int, int) { return 1; }

constexpr unsigned METER_GROUPS = 7793, MONITORING = 7781, NODE_RO = 7783, NODE_VO = 7784, SLOT_PAGE = 7804,
                   HVAC_DEVICE = 7466, EVAP_DETAIL = 7168, EVAP_STATUS_LIST = 7291, GN_CIRCUIT = 7285,
                   METER_CONFIG = 7787, METER_MEASURES = 7795, EVAP_GROUPS = 7283, HVAC_GROUPS = 7436,
                   DEVICE_FILES = 7096, NODE_SI = 7776, NODE_OI = 7777, CIRCUIT_STATUS = 7166,
                   CTRL_CIRCUIT_STATUS = 7281, HVAC_UNIT = 7439, HVAC_SETUP = 7435;

// One description in slot 1 (three parameters in two groups); the first node made runs it at
// network address 5 (the next at 6, ...) and serves case 1 of circuit 1 of suction group 1.
//   p 1 'I' R  "Case Temp"  group 1
//   p 2 'I' W  "Fan Delay"  group 1
//   p 3 'I' R  "Mode"       group 2
class Mmi_gn2 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void TearDown() override {
    gn_send_hook = nullptr;
    Node_request = {};
  }
  void Reset_site() {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(0, syst_auth_level, 1);
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Make_current_field(field);
    current_screen.screen = nullptr;
    dialog_screen = nullptr;
    gn_send_hook = Swallow;
    Node_request = {};
    Mmi_value_register = Mmi_value_reg{};
    next_addr = 0;
    node = 0;
    nodes = 0;
  }
  static Device_slot& Describe(const char* id) {
    Device_slot& s = dev_slots[0];
    s.installed = 1;
    s.num_parm = 3;
    s.num_group = 2;
    std::snprintf(s.model_name, sizeof s.model_name, "MODEL-1");
    std::snprintf(s.device_id, sizeof s.device_id, "%s", id);
    const char* texts[] = {"Case Temp", "Fan Delay", "Mode"};
    const char access[] = {'R', 'W', 'R'};
    const uint8_t groups[] = {1, 1, 2};
    for (int r = 0; r < 3; ++r) {
      s.vq2type[r] = 'I';
      s.rws[r] = uint8_t(access[r]);
      s.group[r] = groups[r];
      s.max[r] = 100;
      for (Dev_view* v : {&s.dev, &s.user}) std::snprintf(v->parm_text[r], sizeof v->parm_text[r], "%s", texts[r]);
    }
    for (Dev_view* v : {&s.dev, &s.user}) {
      std::snprintf(v->group_text[0], sizeof v->group_text[0], "Temps");
      std::snprintf(v->group_text[1], sizeof v->group_text[1], "Setup");
    }
    return s;
  }
  // The node that the reference element of `holder` designates: allocated, addressed, described
  // by slot 1 and named.
  int Node_at(int holder, int i1, int i2 = 1, int i3 = 1) {
    const Parm_def* d = Db_parm_def(holder);
    int rc = d->ndims == 1 ? Db_putval(BP_ALLOCATE, holder, i1) : d->ndims == 2 ? Db_putval(BP_ALLOCATE, holder, i1, i2)
                                                                              : Db_putval(BP_ALLOCATE, holder, i1, i2, i3);
    EXPECT_EQ(rc, AOK);
    int n = d->ndims == 1 ? Db_getval(holder, i1) : d->ndims == 2 ? Db_getval(holder, i1, i2) : Db_getval(holder, i1, i2, i3);
    EXPECT_GT(n, 0);
    Db_putval(5 + nodes++, dbsy_octl_gn_bdpt_num, BPINDEX, n);
    Db_putval(1, octl_generic_file_idx, BPINDEX, n);
    Db_puts("Dairy Case", octl_name, BPINDEX, n);
    return n;
  }
  static void Configure_rack() {
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(6, rfct_type, 1, 1);
  }
  // A case controller on case 1 of circuit 1, its circuit counting one controller.
  void Configure_case() {
    Describe("EVC100_0102");
    Configure_rack();
    node = Node_at(rfgn_addr, 1, 1, 1);
    Db_putval(1, rfgn_num_of_gn_in_circ, 1, 1);
    Context();
  }
  void Context() {
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = node;
  }
  static std::string Row_text(int row) { return Row(row); }
  static bool Shows(const std::string& all, const char* text) { return all.find(text) != std::string::npos; }
  Variable_field field;
  int node = 0;
  int nodes = 0;  // nodes made so far: the next one gets network address 5 + nodes
};

// Every screen of this part and every screen it added lines to renders without a "?" on an empty
// site and on a configured one.
TEST_F(Mmi_gn2, ScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {METER_GROUPS,   MONITORING,  NODE_RO,          NODE_VO,      SLOT_PAGE,
                              HVAC_DEVICE,    EVAP_DETAIL, EVAP_STATUS_LIST, GN_CIRCUIT,   METER_CONFIG,
                              METER_MEASURES, EVAP_GROUPS, HVAC_GROUPS,      DEVICE_FILES, NODE_SI,
                              NODE_OI,        CIRCUIT_STATUS, CTRL_CIRCUIT_STATUS, HVAC_UNIT, HVAC_SETUP};
  for (bool configured : {false, true}) {
    Reset_site();
    if (configured) Configure_case();
    for (unsigned code : screens) {
      Context();
      dialog_screen = nullptr;
      Open_and_read(code);
      ASSERT_EQ(current_screen_moi, code);
    }
  }
}

// The new screens are reached from the screens of their subject. (The case controller's groups
// reach the node's inputs through the line's put, which sets the link only for a valid address.)
TEST_F(Mmi_gn2, NewScreensAreLinkedFromTheirSubject) {
  const struct {
    unsigned from, to;
  } links[] = {{METER_CONFIG, METER_GROUPS},   {METER_CONFIG, NODE_SI},        {HVAC_GROUPS, NODE_SI},         {CIRCUIT_STATUS, MONITORING},   {CTRL_CIRCUIT_STATUS, MONITORING},
               {NODE_SI, NODE_RO},             {NODE_SI, NODE_VO},             {NODE_OI, NODE_RO},
               {NODE_OI, NODE_VO},             {DEVICE_FILES, SLOT_PAGE},      {HVAC_UNIT, HVAC_DEVICE},
               {HVAC_SETUP, HVAC_DEVICE},      {METER_GROUPS, METER_MEASURES}};
  for (const auto& l : links) EXPECT_TRUE(Links_to(l.from, l.to)) << l.from << " -> " << l.to;
}

// A generic meter: its configuration page offers the groups and the inputs only while the meter
// has a networked address; a group line names group o, and choosing it makes it the context's
// group, which the meter's readable values then name and list.
TEST_F(Mmi_gn2, MeterGroupsChooseTheGroupOfTheReadableValues) {
  Describe("EM100_0101");
  cur_dim[DK_EM] = 1;
  Db_putval(5, emon_is_an_emon, 1);
  std::string all = Open_and_read(METER_CONFIG);
  EXPECT_FALSE(Shows(all, "Parameter Groups")) << all;
  node = Node_at(emgn_addr, 1);
  for (int32_t& d : cur_dim) d = 1;
  all = Open_and_read(METER_CONFIG);
  EXPECT_TRUE(Shows(all, "Parameter Groups")) << all;
  EXPECT_TRUE(Shows(all, "Sensor Inputs")) << all;
  ASSERT_EQ(cur_dim[DK_DFILE], 1);
  ASSERT_EQ(cur_dim[DK_OCTL], node);

  all = Open_and_read(METER_GROUPS);
  EXPECT_NE(Row_text(4).find("Temps"), std::string::npos) << all;
  EXPECT_NE(Row_text(5).find("Setup"), std::string::npos) << all;
  EXPECT_EQ(Row_text(6).find_first_not_of(' '), std::string::npos) << all;  // past the two groups

  // The second line's put makes group 2 the context's; the values page then names it and lists
  // its one readable parameter.
  static Variable_field fields[MAX_VAR_FIELDS];
  const int n = Unpack_variable_fields(fields, Get_screen_record(METER_GROUPS));
  bool pressed = false;
  for (int i = 0; i < n; ++i)
    if (fields[i].o == 2 && fields[i].put) {
      global_v_fld = &fields[i];
      Run_put_code(fields[i].put);
      pressed = true;
    }
  ASSERT_TRUE(pressed);
  EXPECT_EQ(cur_dim[DK_GROUP], 2);
  all = Open_and_read(METER_MEASURES);
  EXPECT_NE(Row_text(4).find("Setup"), std::string::npos) << all;
  EXPECT_TRUE(Shows(all, "Mode")) << all;
  EXPECT_FALSE(Shows(all, "Fan Delay")) << all;

  // Without a description the group names say so.
  cur_dim[DK_DFILE] = 0;
  field.o = 1;
  field.t = FT_ST;
  global_v_fld = &field;
  Mmi_value_register = Mmi_value_reg{};
  Run_get_code(6369);  // Get_generic_grp_name
  EXPECT_STREQ(Mmi_value_register.text, "not cfg");
}

// A circuit's monitoring inputs: a local sensor shows its point's name; an input hosted by a
// generic node shows the node input's address and the device parameter it is read from (sensor on
// point 20 of the node's second board: allocation slot 12).
TEST_F(Mmi_gn2, MonitoringInputsByWhereTheInputIs) {
  Configure_case();
  const int sensor = Point(rfct_case_temp, 1, 1, 1);
  Db_puts("Dairy Sensor", anlg_name, BPINDEX, sensor);
  std::string all = Open_and_read(MONITORING);
  EXPECT_NE(Row_text(4).find("Dairy Sensor"), std::string::npos) << all;
  EXPECT_NE(Row_text(9).find("1"), std::string::npos) << all;  // the one sensor input

  // Node input: point 20 of the second board (module 11) of the node at network address 5.
  Db_raw_put(Db_pidx(dbsy_anlg_si_bdpt_num), sensor - 1, 32000 + 20 * 1000 + 200 + 5);
  ASSERT_EQ(AOK, Db_putval(2, octl_monitor_si_bdpt_alloc, BPINDEX, node, 12));
  Rebuild_bdpt_tables();
  Context();
  all = Open_and_read(MONITORING);
  EXPECT_NE(Row_text(4).find("Fan Delay"), std::string::npos) << all;
  EXPECT_EQ(Row_text(4).find("Dairy Sensor"), std::string::npos) << all;
  ASSERT_EQ(AOK, Db_putval(0, octl_monitor_si_bdpt_alloc, BPINDEX, node, 12));
  all = Open_and_read(MONITORING);
  EXPECT_NE(Row_text(4).find("Not configured"), std::string::npos) << all;
}

// The output point lists of the node's description: one line per listed point with its parameter.
TEST_F(Mmi_gn2, NodeOutputListsShowTheDescribedPoints) {
  Configure_case();
  Device_slot& s = dev_slots[0];
  s.ro_count = 1;
  s.ro_bdpt[0] = 2;
  s.vo_count = 2;
  s.vo_bdpt[0] = 3;
  s.vo_bdpt[1] = 1;
  cur_dim[DK_DFILE] = 1;
  std::string all = Open_and_read(NODE_RO);
  EXPECT_NE(Row_text(5).find("Fan Delay"), std::string::npos) << all;
  EXPECT_EQ(Row_text(7).find_first_not_of(' '), std::string::npos) << all;
  all = Open_and_read(NODE_VO);
  EXPECT_NE(Row_text(5).find("Mode"), std::string::npos) << all;
  EXPECT_NE(Row_text(7).find("Case Temp"), std::string::npos) << all;
}

// Lines the description decides: the status words a case controller reports, the cases a
// multi-case controller runs, the controller names of a generic circuit, the kind of a slot's
// description, and the screens an HVAC unit's description offers.
TEST_F(Mmi_gn2, DescriptionDecidesTheLines) {
  Configure_case();
  Device_slot& s = dev_slots[0];
  // Status words: only those the description names show under the status list.
  s.sp.status_fan = 2;
  s.sp.status_door = 3;
  std::string all = Open_and_read(EVAP_STATUS_LIST);
  EXPECT_NE(Row_text(18).find("Fan"), std::string::npos) << all;
  EXPECT_NE(Row_text(18).find("Door"), std::string::npos) << all;
  EXPECT_EQ(Row_text(18).find("Night Setback"), std::string::npos) << all;
  EXPECT_EQ(Row_text(18).find("Lights"), std::string::npos) << all;

  // Cases of a multi-case controller: at most its maximum, as many as its count parameter says.
  Sp_max_cases(s) = 4;
  Sp_num_of_cases_idx(s) = 2;
  Gn_set_value(node - 1, 1, 2);
  Context();
  all = Open_and_read(EVAP_DETAIL);
  const std::string cases = Row_text(20);
  EXPECT_NE(cases.find("Cases"), std::string::npos) << all;
  EXPECT_NE(cases.find("1"), std::string::npos) << cases;
  EXPECT_NE(cases.find("2"), std::string::npos) << cases;
  EXPECT_EQ(cases.find("3"), std::string::npos) << cases;

  // The circuit's controllers by name.
  Context();
  all = Open_and_read(GN_CIRCUIT);
  EXPECT_NE(Row_text(7).find("Dairy Case"), std::string::npos) << all;

  // The kind of a slot's description.
  const struct {
    const char* id;
    const char* kind;
  } kinds[] = {{"VQD-102_0101", "Drive"}, {"EVC100_0102", "Controller"}};
  for (const auto& k : kinds) {
    std::snprintf(s.device_id, sizeof s.device_id, "%s", k.id);
    Context();
    all = Open_and_read(SLOT_PAGE);
    EXPECT_NE(Row_text(6).find(k.kind), std::string::npos) << k.id << "\n" << all;
  }

  // The HVAC unit's device page: model series and the screens its maker's description offers.
  const struct {
    const char* id;
    const char* series;
    bool status, measures, groups, settings;
  } units[] = {
      {"LENNOX_010x", "Series 010x", false, true, false, true},
      {"LENNOX_020x", "Series 020x", false, true, false, true},
      {"CARRIER_010x", "", false, false, true, false},
      {"MUN168_010x", "", true, true, true, true},
      {"EVC100_0102", "", true, true, true, false},
  };
  for (const auto& u : units) {
    std::snprintf(s.device_id, sizeof s.device_id, "%s", u.id);
    Context();
    all = Open_and_read(HVAC_DEVICE);
    if (u.series[0]) { EXPECT_NE(Row_text(6).find(u.series), std::string::npos) << u.id << "\n" << all; }
    EXPECT_EQ(Shows(all, "Series"), u.series[0] != 0) << u.id << "\n" << all;
    EXPECT_EQ(Row_text(8).find("Status") != std::string::npos, u.status) << u.id << "\n" << all;
    EXPECT_EQ(Row_text(9).find("Measures") != std::string::npos, u.measures) << u.id << "\n" << all;
    EXPECT_EQ(Row_text(10).find("Parameter Groups") != std::string::npos, u.groups) << u.id << "\n" << all;
    EXPECT_EQ(Row_text(11).find("Settings") != std::string::npos, u.settings) << u.id << "\n" << all;
  }
}

// The node's inputs are offered from a case's, a unit's and a meter's groups only while the
// object has a networked address.
TEST_F(Mmi_gn2, InputsOfferedOnlyWithANetworkedAddress) {
  Describe("EVC100_0102");
  Configure_rack();
  Context();
  const unsigned screens[] = {EVAP_GROUPS, HVAC_GROUPS};
  for (unsigned code : screens) {
    const std::string all = Open_and_read(code);
    EXPECT_FALSE(Shows(all, "Sensor Inputs")) << code << "\n" << all;
  }
  node = Node_at(rfgn_addr, 1, 1, 1);
  Context();
  std::string all = Open_and_read(EVAP_GROUPS);
  EXPECT_TRUE(Shows(all, "Sensor Inputs")) << all;
  all = Open_and_read(HVAC_GROUPS);
  EXPECT_FALSE(Shows(all, "Sensor Inputs")) << all;
  Node_at(hvgn_addr, 1);
  Context();
  all = Open_and_read(HVAC_GROUPS);
  EXPECT_TRUE(Shows(all, "Sensor Inputs")) << all;
}

}  // namespace
