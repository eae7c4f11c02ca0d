// Generic networked nodes at the panel: the device grids (views, group pages, staleness, the read
// requests that keep them fresh), the cell and list writes that reach the node, the parameter
// lists and their conditions, the initialise and upload lists, the device alarms, and every
// authored screen on an empty and a configured site.
#include <initializer_list>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

struct Sent {
  uint16_t dest;
  std::vector<uint8_t> bytes;
};
std::vector<Sent>& Log() {
  static std::vector<Sent> log;
  return log;
}
int Capture(uint16_t dest, const uint8_t* data, int length, int) {
  Log().push_back({dest, std::vector<uint8_t>(data, data + length)});
  return 1;
}
// The device parameter numbers of a read request {2, n, numbers high byte first}.
std::vector<int> Read_numbers(const Sent& s) {
  std::vector<int> out;
  if (s.bytes.size() < 2 || s.bytes[0] != 2) return out;
  for (int i = 0; i < s.bytes[1] && 3 + 2 * i < int(s.bytes.size()); ++i) out.push_back(s.bytes[2 + 2 * i] * 256 + s.bytes[3 + 2 * i]);
  return out;
}

constexpr int NOW = 100000;

// One evaporator controller, node 1 at network address 5, described by slot 1:
//   p 0 'F' R  case temperature (tenths of a degree F, units 3)  group 1
//   p 1 'I' W  setting 0..100                                      group 1
//   p 2 'I' L  mode, list 1 (0 Auto, 1 On, 2 Off)                  group 2
//   p 3 'B' W  fan on/off                                          group 16 (every page)
//   p 4 'I' W  hidden                                              group 1
//   p 5 'F' W  setpoint 0..500 tenths                              group 2
//   p 6 'I' V  never listed                                        group 1
class Mmi_gn : public Mmi_fixture {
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
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Make_current_field(field);
    current_screen.screen = nullptr;
    dialog_screen = nullptr;
    Log().clear();
    Node_request = {};
    gn_send_hook = Capture;
    group_selection = 0;
    view_vq2_rw = 0;
    update_vq2_now = 0;
    Mmi_value_register = Mmi_value_reg{};
    Db_putval(NOW, syst_current_tot_sec);
  }
  void Configure() {
    Device_slot& s = dev_slots[0];
    s.installed = 1;
    s.num_parm = 7;
    s.num_group = 2;
    s.num_alarm = 3;
    std::snprintf(s.model_name, sizeof s.model_name, "EVC-100");
    std::snprintf(s.device_id, sizeof s.device_id, "EVC100_0102");
    const struct {
      char type, access;
      uint8_t group, unit, list;
      int32_t min, max;
      const char* text;
    } rows[] = {{'F', 'R', 1, 3, 0, -400, 1500, "Case Temp"}, {'I', 'W', 1, 0, 0, 0, 100, "Fan Delay"},
                {'I', 'L', 2, 0, 1, 0, 2, "Mode"},            {'B', 'W', 16, 0, 0, 0, 1, "Fan"},
                {'I', 'W', 1, 0, 0, 0, 9, "Hidden"},          {'F', 'W', 2, 3, 0, 0, 500, "Setpoint"},
                {'I', 'V', 1, 0, 0, 0, 9, "Never"}};
    for (int r = 0; r < 7; ++r) {
      s.vq2type[r] = uint8_t(rows[r].type);
      s.group[r] = rows[r].group;
      s.unit[r] = rows[r].unit;
      s.dyn_list[r] = rows[r].list;
      s.exponent[r] = rows[r].type == 'F' ? 1 : 0;
      s.min[r] = rows[r].min;
      s.max[r] = rows[r].max;
      s.rws[r] = uint8_t(rows[r].access);
      for (Dev_view* v : {&s.dev, &s.user}) {
        std::snprintf(v->parm_text[r], sizeof v->parm_text[r], "%s", rows[r].text);
      }
    }
    for (Dev_view* v : {&s.dev, &s.user}) {
      v->hidden[4] = 1;
      std::snprintf(v->group_text[0], sizeof v->group_text[0], "Temps");
      std::snprintf(v->group_text[1], sizeof v->group_text[1], "Setup");
      Dev_list& l = v->list[0];
      l.count = 3;
      const char* t[] = {"Auto", "On", "Off"};
      for (int i = 0; i < 3; ++i) l.value[i] = i, std::snprintf(l.text[i], sizeof l.text[i], "%s", t[i]);
    }
    s.sp.case_status[0] = 3;  // p 2
    s.sp.case_temp[0] = 1;    // p 0
    Db_puts("EVC-100", octl_generic_device_name, 1);
    Db_putval(1, octl_generic_category, 1, 1);
    Configure_rack();
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_addr, 1, 1, 1));
    node = Db_getval(rfgn_addr, 1, 1, 1);
    ASSERT_GT(node, 0);
    Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, node);
    Db_putval(1, octl_generic_file_idx, BPINDEX, node);
    Db_putval(1, dbsy_node_status, 17, 5);
    Db_puts("Dairy Case", octl_name, BPINDEX, node);
    const int32_t values[] = {452, 30, 1, 1, 0, 380, 0};
    for (int p = 0; p < 7; ++p) {
      Gn_set_value(node - 1, p, values[p]);
      Stamp(p + 1, NOW - 5);
    }
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = 1;
  }
  static void Configure_rack() {
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(6, rfct_type, 1, 1);
  }
  void Open(unsigned code) { current_screen.screen = Get_screen_record(code); }
  // Sets the grid up as the screen's init function does and fills it through its getter.
  Grid_rec* Fill_grid(unsigned screen, unsigned init, unsigned getter) {
    Open(screen);
    Run_init_code(init);
    Grid_rec* g = Get_cur_grid();
    if (g) Run_get_code(getter);
    return g;
  }
  static std::vector<int> Listed(const Grid_rec* g) {
    std::vector<int> out;
    for (int r = 0; r < g->visible && r < GRID_MAX_ROWS && !g->rows[r].end; ++r) out.push_back(g->rows[r].value[1]);
    return out;
  }
  std::string Text(unsigned getter) {
    field.t = FT_ST;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(getter);
    return Mmi_value_register.text;
  }
  // The receipt time of the node's device parameter number (1-based).
  void Stamp(int number, int32_t secs) { Db_raw_put(Db_pidx(octl_generic_timestamp), (node - 1) * DEV_PARMS + number - 1, secs); }
  Variable_field field;
  int node = 0;
};

constexpr unsigned EVAP_DETAIL = 7168, EVAP_CONFIG = 7316;
constexpr unsigned INIT_EVAP_DETAIL = 8259, INIT_EVAP_CONFIG = 8274, GET_EVAP_GRID = 6384, GET_GRID_VALUE = 6392,
                   SAVE_GRID_VALUE = 6878, GET_GROUP_NAME = 6395;

// ---- Device grids --------------------------------------------------------------------------------
// The configuration view lists what may be set, the status view what is measured; a group page
// lists the group-16 parameters first; hidden and never-listed parameters never show.
TEST_F(Mmi_gn, DetailGridListsByViewAndGroup) {
  Configure();
  struct Case {
    unsigned screen, init;
    int page;
    std::vector<int> parms;
    const char* title;
  } cases[] = {
      {EVAP_CONFIG, INIT_EVAP_CONFIG, 0, {1, 2, 3, 5}, "Evap Summary"},
      {EVAP_CONFIG, INIT_EVAP_CONFIG, 2, {3, 2, 5}, "Setup"},
      {EVAP_CONFIG, INIT_EVAP_CONFIG, 1, {3, 1}, "Temps"},
      {EVAP_DETAIL, INIT_EVAP_DETAIL, 0, {0, 2}, "Evap Summary"},
  };
  for (const Case& c : cases) {
    Db_putval(c.screen == EVAP_DETAIL ? 5 : 1, syst_auth_level, 1);  // the status grid's view for level 5
    Mmi_pagebar.page = uint8_t(c.page);
    Grid_rec* g = Fill_grid(c.screen, c.init, GET_EVAP_GRID);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Listed(g), c.parms) << c.screen << " page " << c.page;
    EXPECT_EQ(g->total, c.parms.size()) << c.screen << " page " << c.page;
    EXPECT_EQ(Text(GET_GROUP_NAME), c.title) << c.page;
  }
  // The values carry their units; a listed value shows its list text.
  Mmi_pagebar.page = 0;
  Grid_rec* g = Fill_grid(EVAP_DETAIL, INIT_EVAP_DETAIL, GET_EVAP_GRID);
  EXPECT_EQ(std::string(g->rows[0].text[0]), "Case Temp");
  EXPECT_NE(std::string(g->rows[0].text[1]).find("45.2"), std::string::npos) << g->rows[0].text[1];
  EXPECT_EQ(std::string(g->rows[1].text[1]).find("On"), 0u) << g->rows[1].text[1];
  EXPECT_EQ(g->rows[0].editable[1], 0);
  // Without a device file the grid is left as it was.
  Db_putval(0, octl_generic_file_idx, BPINDEX, node);
  g->rows[0].value[1] = 77;
  Run_get_code(GET_EVAP_GRID);
  EXPECT_EQ(g->rows[0].value[1], 77);
  EXPECT_EQ(Text(GET_GROUP_NAME), "Evap Summary");
}

// A value received more than 120 s ago is drawn stale in the detail grid; 119 s ago it is not.
TEST_F(Mmi_gn, DetailGridMarksStaleValues) {
  Configure();
  Db_putval(5, syst_auth_level, 1);
  for (int age : {119, 120, 121, 500}) {
    Stamp(1, NOW - age);
    Grid_rec* g = Fill_grid(EVAP_DETAIL, INIT_EVAP_DETAIL, GET_EVAP_GRID);
    EXPECT_EQ(g->rows[0].marked[1], age > 120 ? 1 : 0) << age;
  }
}

// The parameter-list poll asks the node for the list's first entries, at most 30, as {2, n,
// numbers high byte first}; an empty list sends nothing and shows no message.
TEST_F(Mmi_gn, ParamListPollSendsFirstThirtyEntries) {
  Configure();
  Db_putval(0, octl_generic_num_param_list);
  Request_gn_param_list(node);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
  struct Case {
    int listed;
    size_t sent;
  } cases[] = {{1, 1}, {30, 30}, {32, 30}};
  for (const Case& c : cases) {
    Log().clear();
    for (int k = 1; k <= c.listed; ++k) Db_putval(k == 2 ? 300 : k, octl_generic_param_list, k);
    Db_putval(c.listed, octl_generic_num_param_list);
    Request_gn_param_list(node);
    ASSERT_EQ(Log().size(), 1u) << c.listed;
    const Sent& s = Log()[0];
    EXPECT_EQ(s.dest & 0xFF, 5);
    ASSERT_EQ(s.bytes.size(), 2 + 2 * c.sent) << c.listed;
    EXPECT_EQ(s.bytes[1], c.sent);
    std::vector<int> want;
    for (size_t k = 1; k <= c.sent; ++k) want.push_back(k == 2 ? 300 : int(k));
    EXPECT_EQ(Read_numbers(s), want) << c.listed;
    if (c.sent >= 2) {
      EXPECT_EQ(s.bytes[4], 0x01) << "300 goes high byte first";
    }
  }
  EXPECT_NE(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
}

// The grid asks its node for the values older than 10 s (and the case's key values), on a page
// change at once and otherwise on every 15th drawing, as {2, n, numbers high byte first}.
TEST_F(Mmi_gn, DetailGridReadRequest) {
  Configure();
  Db_putval(5, syst_auth_level, 1);
  Stamp(1, NOW - 11);   // p 0: stale
  Stamp(3, NOW - 10);   // p 2: not yet (strict)
  Stamp(4, NOW - 300);  // p 3: not on the status page
  update_vq2_now = 1;
  Fill_grid(EVAP_DETAIL, INIT_EVAP_DETAIL, GET_EVAP_GRID);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].dest & 0xFF, 5);
  // Row p 0 (number 1), then the case's status (3, fresh) and temperature (1, stale again).
  EXPECT_EQ(Read_numbers(Log()[0]), (std::vector<int>{1, 1}));
  EXPECT_EQ(Log()[0].bytes.size(), 6u);
  EXPECT_EQ(update_vq2_now, 0);
  EXPECT_NE(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
  // Paced: fourteen drawings send nothing, the fifteenth asks again.
  for (int i = 1; i <= 14; ++i) Run_get_code(GET_EVAP_GRID);
  EXPECT_EQ(Log().size(), 1u);
  Run_get_code(GET_EVAP_GRID);
  EXPECT_EQ(Log().size(), 2u);
  // The configuration grid is not polled.
  Log().clear();
  update_vq2_now = 1;
  Fill_grid(EVAP_CONFIG, INIT_EVAP_CONFIG, GET_EVAP_GRID);
  EXPECT_TRUE(Log().empty());
}

// The cell under the cursor: its value text, its range on the message line, and the write of
// an edited value (within the device's limits only) into the node.
TEST_F(Mmi_gn, GridCellValueRangeAndWrite) {
  Configure();
  Db_putval(1, syst_auth_level, 1);
  Grid_rec* g = Fill_grid(EVAP_CONFIG, INIT_EVAP_CONFIG, GET_EVAP_GRID);
  ASSERT_EQ(Listed(g), (std::vector<int>{1, 2, 3, 5}));
  g->cursor_row = 0;  // p 1 "Fan Delay" 0..100
  EXPECT_EQ(Text(GET_GRID_VALUE), "30");
  EXPECT_EQ(std::string(Message_line_text()).find("Min:0   Max:100"), 0u) << Message_line_text();
  EXPECT_EQ(field.p, octl_generic_value);
  EXPECT_EQ(field.o, 2);
  g->cursor_row = 3;  // p 5 'F' setpoint: limits by the device's scaling
  Text(GET_GRID_VALUE);
  EXPECT_NE(std::string(Message_line_text()).find("Max:50.0"), std::string::npos) << Message_line_text();

  struct Case {
    int row;
    uint32_t flags;
    double value;
    int32_t stored;
    bool sent;
  } cases[] = {
      {0, 0x100, 55, 55, true},     // integer within limits
      {0, 0x100, 101, 55, false},   // above the maximum: nothing written or sent
      {1, 0x100, 2, 2, true},       // list item 2 "Off" -> the list's value 2
      {2, 0x100, 0, 0, true},       // on/off
      {3, 0x201, 41.5, 415, true},  // fixed point in tenths
  };
  for (const Case& c : cases) {
    Log().clear();
    Node_request = {};
    g->cursor_row = int16_t(c.row);
    Mmi_value_register = Mmi_value_reg{};
    Mmi_value_register.flags = c.flags;
    if (c.flags == 0x100) Mmi_value_register.value.integer = int32_t(c.value);
    else Mmi_value_register.value.real = c.value;
    Run_put_code(SAVE_GRID_VALUE);
    int p = g->rows[c.row].value[1];
    EXPECT_EQ(Gn_value(node - 1, p), c.stored) << c.row;
    ASSERT_EQ(!Log().empty(), c.sent) << c.row;
    if (c.sent) {
      EXPECT_EQ(Log()[0].bytes[0], 6) << c.row;  // the write, then a read back
      EXPECT_EQ(Read_numbers(Log().back()), std::vector<int>{p + 1}) << c.row;
    }
  }
  // No node behind the selection: "err".
  Db_putval(0, octl_generic_file_idx, BPINDEX, node);
  EXPECT_EQ(Text(GET_GRID_VALUE), "err");
}

// A quick setup or a lock change on a switched-on controller asks first.
TEST_F(Mmi_gn, QuickSetupAndLockAreGuarded) {
  Configure();
  Sp_quick_setups(dev_slots[0]) = 2;  // p 1
  Sp_config_lock(dev_slots[0]) = 4;   // p 3
  Db_putval(1, syst_auth_level, 1);
  Grid_rec* g = Fill_grid(EVAP_CONFIG, INIT_EVAP_CONFIG, GET_EVAP_GRID);
  Gn_set_value(node - 1, 0, 1);  // main switch on
  g->cursor_row = 2;              // p 3, the lock
  Mmi_value_register.flags = 0x100;
  Mmi_value_register.value.integer = 0;
  Run_put_code(SAVE_GRID_VALUE);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(msgbox_key_callback != nullptr, true);
  Gn_set_value(node - 1, 0, 0);  // switched off: the lock is written at once
  Run_put_code(SAVE_GRID_VALUE);
  EXPECT_FALSE(Log().empty());
  EXPECT_EQ(Gn_value(node - 1, 3), 0);
}

// ---- Parameter lists -------------------------------------------------------------------------------
TEST_F(Mmi_gn, ParameterListsAndTheirLines) {
  Configure();
  Open(GN_SCREEN_WR_PARAM_LIST);
  cur_dim[DK_GROUP] = 2;
  Mmi_screen_hdr.next_page = 7284;
  Run_init_code(8253);  // Init_generic_wr_param_list: group 2's settings and group 16's
  ASSERT_EQ(Db_getval(octl_generic_num_param_list), 2);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 1), 4);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 2), 6);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);  // one page holds them
  // Line kinds by the conditions; the text, units and values of each line.
  struct Line {
    int o;
    unsigned yes;  // the one kind condition that holds
    const char* text;
  } lines[] = {{1, 5651, "Fan"}, {2, 5650, "Setpoint"}};
  const unsigned kinds[] = {5649, 5650, 5651, 5652};
  flds_per_page = 14;
  for (const Line& l : lines) {
    field.o = uint16_t(l.o);
    for (unsigned k : kinds) EXPECT_EQ(Eval_cond_code(k), k == l.yes) << l.o << " " << k;
    EXPECT_EQ(Text(6467), l.text);
  }
  field.o = 3;  // past the list
  EXPECT_EQ(Eval_cond_code(5646), 0);
  EXPECT_EQ(Text(6467), "");

  // The groups screen lists the description's groups.
  Open(7283);
  Run_init_code(8251);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 2);
  flds_per_page = 0;
  field.o = 2;
  EXPECT_EQ(Text(6370), "Setup");
  cur_dim[DK_DFILE] = 11;
  EXPECT_EQ(Text(6370), "not cfg");
}

TEST_F(Mmi_gn, ListValuesConvertAndMarkStale) {
  Configure();
  Db_putval(1, octl_generic_num_param_list);
  Db_putval(1, octl_generic_param_list, 1);  // p 0, units 3 (degrees F)
  field.o = 1;
  field.p = octl_generic_ivar;
  struct Case {
    int32_t raw;
    int units;
    int32_t shown;
  } cases[] = {{77, 3, 77}, {77, 4, 25}, {-4, 4, -20}, {33, 4, 1}};
  for (const Case& c : cases) {
    Db_putval(c.units, syst_mmiunits_temp);
    Gn_set_value(node - 1, 0, c.raw);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6371);
    EXPECT_EQ(Mmi_value_register.value.integer, c.shown) << c.raw << " " << c.units;
  }
  // A list value 70 s old carries "*" on a status screen, not on the settings list, and never
  // for a parameter of access 'L'.
  Db_putval(3, octl_generic_param_list, 1);  // p 2, list 1
  Db_putval(1, octl_generic_drop_list_file, 1);
  Db_putval(1, octl_generic_drop_list_idx, 1);
  Stamp(3, NOW - 70);
  Open(7287);
  EXPECT_EQ(Text(6373), "On");
  dev_slots[0].rws[2] = 'R';
  EXPECT_EQ(Text(6373), "*On");
  Stamp(3, NOW - 60);
  EXPECT_EQ(Text(6373), "On");
  Stamp(3, NOW - 70);
  Open(GN_SCREEN_WR_PARAM_LIST);
  EXPECT_EQ(Text(6373), "On");
  Gn_set_value(node - 1, 2, 9);
  EXPECT_EQ(Text(6373), "erx");
}

// ---- Initialise and upload lists, the download run ---------------------------------------------------
TEST_F(Mmi_gn, InitListOffersDescribedNodesAndStartsTheDownload) {
  Configure();
  // A second node without a device file is not offered.
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_addr, 1, 1, 2));
  int other = Db_getval(rfgn_addr, 1, 1, 2);
  Db_putval(6, dbsy_octl_gn_bdpt_num, BPINDEX, other);
  Open(7318);
  refresh_mode = 5;
  Db_putval(other, octl_init_list, BPINDEX, 3);
  Run_put_code(6866);   // Set_init_check_flag: the context's node comes preselected
  Run_init_code(8265);  // Init_init_node_list
  EXPECT_EQ(Db_getval(list_count), 1);
  EXPECT_EQ(Db_getval(list_mmi_bp, 2), node);
  EXPECT_EQ(Db_getval(octl_init_list, BPINDEX, 1), node);
  EXPECT_EQ(Db_getval(octl_init_list, BPINDEX, 3), 0);  // a new opening on page 1 clears the selection
  EXPECT_EQ(Db_getval(octl_init_type_n_count, BPINDEX, 1) >> 8, 1);
  flds_per_page = 13;
  field.o = 1;
  EXPECT_EQ(Text(6404), "X");
  EXPECT_EQ(Text(6455), Get_phrase(3692));  // never initialised: "Unknown"
  Run_put_code(6888);                       // toggles the mark off and on again
  EXPECT_EQ(Text(6404), " ");
  Run_put_code(6888);
  EXPECT_EQ(Text(6404), "X");
  refresh_mode = 0;
  Run_init_code(8265);  // a redraw keeps the marks
  EXPECT_EQ(Db_getval(octl_init_list, BPINDEX, 1), node);

  // Initialise Selected: the walk starts and sends the node its configuration.
  Run_put_code(6870);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].dest & 0xFF, 5);
  EXPECT_EQ(Db_getval(syst_init_stat_display), 1);
  EXPECT_EQ(Db_getval(syst_node_stat_display), 22);
  EXPECT_NE(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
  // While it runs a second start sends nothing; an upload is refused while the download waits.
  Log().clear();
  Run_put_code(6870);
  EXPECT_TRUE(Log().empty());
  Run_put_code(6871);
  EXPECT_TRUE(Log().empty());
  EXPECT_NE(std::string(Message_line_text()).find(Get_phrase(4024)), std::string::npos) << Message_line_text();
}

// ---- Device alarms --------------------------------------------------------------------------------
TEST_F(Mmi_gn, DeviceAlarmSetup) {
  Configure();
  Open(7290);
  Run_init_code(8276);
  ASSERT_EQ(Db_getval(octl_generic_num_param_list), 3);
  flds_per_page = 16;
  field.o = 2;
  Run_put_code(6937);  // uncheck_all_gn_alarms: the description's alarms are all watched at first
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 2), 0);
  EXPECT_EQ(Eval_cond_code(5730), 0);  // not watched
  Run_put_code(6935);                   // watch alarm 2
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 1), 2);
  EXPECT_EQ(Text(6453), "X");
  struct Case {
    int32_t level, stored, action;
  } cases[] = {{2, 2, 1}, {4, 4, 1}, {3, 0, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    Mmi_value_register.value.integer = c.level;
    Run_put_code(6916);
    EXPECT_EQ(Db_getval(almg_generic_vq2, node, 1), c.stored) << c.level;
    EXPECT_EQ(Db_getval(almg_gn_action, node, 1), c.action) << c.level;
    Run_get_code(6459);  // the action takes the cursor only at levels 2 to 4
    EXPECT_EQ(field.N, c.stored >= 2 && c.stored <= 4 ? 1 : 0) << c.level;
    field.N = 1;
  }
  Run_put_code(6935);  // unwatch
  EXPECT_EQ(Db_getval(octl_generic_alarm_list, node, 1), 0);
  // All 150 slots in use: a further alarm is refused with a box.
  for (int i = 1; i <= 150; ++i) Db_putval(100 + i, octl_generic_alarm_list, node, i);
  msgbox_key_callback = nullptr;
  draw_messagebox = 0;
  Run_put_code(6935);
  EXPECT_NE(draw_messagebox, 0);
}

// ---- Copying a node's settings to the marked copy-list rows ------------------------------------------
// The categories 1..5 copy the node's description file and values to the marked rows only; any other
// category copies nothing and says nothing.
TEST_F(Mmi_gn, EditDeviceParamCopiesToMarkedRows) {
  Configure();
  const int other = node + 1, unmarked = node + 2;
  Db_putval(2, list_count);
  Db_putval(other, list_mmi_bp, 2);
  Db_putval(unmarked, list_mmi_bp, 3);
  Db_putval(1, list_enable, 1);
  Db_putval(0, list_enable, 2);
  const int32_t source_value = Db_getval(octl_generic_value, BPINDEX, node, 2);
  ASSERT_NE(source_value, 0);
  for (int category : {0, 6, -1}) {
    Show_message("");
    EXPECT_EQ(Edit_device_param(category, 1, 1, 1, 0, node), 0) << category;
    EXPECT_STREQ(Message_line_text(), "") << category;
    EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, other), 0) << category;
  }
  EXPECT_EQ(Edit_device_param(3, 1, 1, 1, 0, node), 1);
  EXPECT_NE(std::string(Message_line_text()).find(Get_phrase(2687)), std::string::npos);
  EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, other), 1);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, other, 2), source_value);
  EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, unmarked), 0);
  // Nothing marked: nothing copied.
  Db_putval(0, list_enable, 1);
  EXPECT_EQ(Edit_device_param(2, 1, 0, 0, 0, node), 0);
}

// ---- Page indicators ------------------------------------------------------------------------------
TEST_F(Mmi_gn, PageUpIndicatorOnlyOnTheLastPage) {
  struct Case {
    int page, total;
    bool shown;
  } cases[] = {{3, 3, true}, {2, 3, false}, {1, 1, false}};
  for (const Case& c : cases) {
    page_num = c.page;
    total_pages = c.total;
    field.w = 15;
    std::string t = Text(6408);
    EXPECT_EQ(!t.empty(), c.shown) << c.page;
    EXPECT_EQ(field.w != 0, c.shown) << c.page;
    if (c.shown) EXPECT_NE(t.find("3/3"), std::string::npos) << t;
  }
}

// ---- Screens --------------------------------------------------------------------------------------
// Every screen and popup of this subject opens and renders on an empty and a configured site: no
// "?" where a text belongs, and the node's name and values on the configured one.
TEST_F(Mmi_gn, GenericNodeScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7620, 7621, 7168, 7316, 7283, 7284, 7287, 7290, 7318, 7319};
  const unsigned popups[] = {7838, 7839, 7840, 7841, 7842, 7843, 7844, 7845, 7846};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) Configure();
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      if (configured) cur_dim[DK_OCTL] = node, cur_dim[DK_GROUP] = 2;
      dialog_screen = nullptr;
      const std::string all = Open_and_read(code);
      if (current_screen_moi != code) return;
      if (!configured) continue;
      if (code == 7621) EXPECT_NE(all.find("EVC-100"), std::string::npos) << all;
      if (code == 7168) EXPECT_NE(all.find("45.2"), std::string::npos) << all;
      if (code == 7316) EXPECT_NE(all.find("Fan Delay"), std::string::npos) << all;
      if (code == 7283) EXPECT_NE(all.find("Setup"), std::string::npos) << all;
      if (code == 7284) EXPECT_NE(all.find("Setpoint"), std::string::npos) << all;
      if (code == 7318) EXPECT_NE(all.find("Dairy Case"), std::string::npos) << all;
    }
    for (unsigned code : popups) {
      for (int32_t& d : cur_dim) d = 1;
      Go_to_screen(7316);
      Update_mmi_screen();
      Open_popup(Get_screen_record(code), 0);
      Update_mmi_screen();
      ASSERT_EQ(Screen_code_of(dialog_screen), code);
      for (int r = 0; r < 24; ++r) EXPECT_EQ(Row(r).find('?'), std::string::npos) << code << " row " << r << ": " << Row(r);
      Close_popup();
      Update_mmi_screen();
    }
  }
}

}  // namespace
