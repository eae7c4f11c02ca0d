// Generic networked nodes at the panel: the device grids (views, group pages, staleness, the read
// requests that keep them fresh), the cell and list writes that reach the node, the parameter
// lists and their conditions, the initialise and upload lists, the device alarms, and every
// authored screen on an empty and a configured site.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "alarms/ALARMS.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "tests/Mmi/mmi_fixture.h"

extern char mmi_filepath[MMI_TEXT_SIZE];

namespace {

// The device parameter numbers of a read request {2, n, numbers high byte first}.
std::vector<int> Read_numbers(const Sent_message& s) {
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
    gn_quick_setup = {};  // a quick-setup check left running would take a later test's answers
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
    Sent_log().clear();
    Node_request = {};
    gn_send_hook = Capture_sent;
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
  EXPECT_TRUE(Sent_log().empty());
  EXPECT_EQ(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
  struct Case {
    int listed;
    size_t sent;
  } cases[] = {{1, 1}, {30, 30}, {32, 30}};
  for (const Case& c : cases) {
    Sent_log().clear();
    for (int k = 1; k <= c.listed; ++k) Db_putval(k == 2 ? 300 : k, octl_generic_param_list, k);
    Db_putval(c.listed, octl_generic_num_param_list);
    Request_gn_param_list(node);
    ASSERT_EQ(Sent_log().size(), 1u) << c.listed;
    const Sent_message& s = Sent_log()[0];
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
  ASSERT_EQ(Sent_log().size(), 1u);
  EXPECT_EQ(Sent_log()[0].dest & 0xFF, 5);
  // Row p 0 (number 1), then the case's status (3, fresh) and temperature (1, stale again).
  EXPECT_EQ(Read_numbers(Sent_log()[0]), (std::vector<int>{1, 1}));
  EXPECT_EQ(Sent_log()[0].bytes.size(), 6u);
  EXPECT_EQ(update_vq2_now, 0);
  EXPECT_NE(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
  // Paced: fourteen drawings send nothing, the fifteenth asks again.
  for (int i = 1; i <= 14; ++i) Run_get_code(GET_EVAP_GRID);
  EXPECT_EQ(Sent_log().size(), 1u);
  Run_get_code(GET_EVAP_GRID);
  EXPECT_EQ(Sent_log().size(), 2u);
  // The configuration grid is not polled.
  Sent_log().clear();
  update_vq2_now = 1;
  Fill_grid(EVAP_CONFIG, INIT_EVAP_CONFIG, GET_EVAP_GRID);
  EXPECT_TRUE(Sent_log().empty());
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
    Sent_log().clear();
    Node_request = {};
    g->cursor_row = int16_t(c.row);
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, c.flags);
    if (c.flags == 0x100) Mmi_set_whole(Mmi_value_register, int32_t(c.value));
    else Mmi_set_real(Mmi_value_register, c.value);
    Run_put_code(SAVE_GRID_VALUE);
    int p = g->rows[c.row].value[1];
    EXPECT_EQ(Gn_value(node - 1, p), c.stored) << c.row;
    ASSERT_EQ(!Sent_log().empty(), c.sent) << c.row;
    if (c.sent) {
      EXPECT_EQ(Sent_log()[0].bytes[0], 6) << c.row;  // the write, then a read back
      EXPECT_EQ(Read_numbers(Sent_log().back()), std::vector<int>{p + 1}) << c.row;
    }
  }
  // No node behind the selection: "err".
  Db_putval(0, octl_generic_file_idx, BPINDEX, node);
  EXPECT_EQ(Text(GET_GRID_VALUE), "err");
}

// On the configuration grid, the edit key opens the edit popup of the first setting under the cell
// cursor; typed digits and Enter write it to the node, and the grid shows the new value.
TEST_F(Mmi_gn, ConfigurationGridCellEditedFromTheKeys) {
  Configure();
  Db_putval(1, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = 1;
  refresh_mode = 5;
  Go_to_screen(EVAP_CONFIG);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, EVAP_CONFIG);
  Grid_rec* g = Get_cur_grid();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->rows[0].value[1], 1);  // "Fan Delay", an integer setting 0..100, now 30
  g->cursor_row = g->top_row = 0;
  Sent_log().clear();
  Mmi_key(20);
  ASSERT_EQ(Screen_code_of(dialog_screen), 7839u) << "the integer edit popup";
  Mmi_key('4');
  Mmi_key('2');
  Mmi_key(21);
  EXPECT_EQ(Gn_value(node - 1, 1), 42);
  ASSERT_FALSE(Sent_log().empty());
  EXPECT_EQ(Sent_log()[0].bytes[0], 6);  // the write to the node
  Mmi_key(16);  // the popup closes
  EXPECT_EQ(dialog_screen, nullptr);
  Update_mmi_screen();
  std::string all;
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_NE(all.find("42"), std::string::npos) << all;
}

// An edited device parameter reaches the node through the reference at the context: integers and
// list positions within the limits are stored and sent; an integer outside them shows "Error", a
// scaled number outside them is dropped quietly.
TEST_F(Mmi_gn, DeviceParameterWriteByMode) {
  Configure();
  for (Dev_view* v : {&dev_slots[0].dev, &dev_slots[0].user})
    for (int i = 0; i < 3; ++i) v->list[0].value[i] = 10 * i;  // "Auto" 0, "On" 10, "Off" 20
  dev_slots[0].max[2] = 20;
  struct Case {
    int mode, p;
    int32_t index;
    double x;
    int32_t stored;  // -1: nothing written
    bool error;
  } cases[] = {
      {1, 1, 55, 0, 55, false},      // integer within 0..100
      {1, 1, 101, 0, -1, true},      // above the maximum
      {1, 2, 2, 0, 20, false},       // list position 2 -> the list's value
      {0, 3, 5, 0, 1, false},        // on/off: any non-zero is 1
      {0, 2, 1, 0, 1, false},        // on/off through a list: position 1 -> 10 -> 1
      {2, 5, 0, 41.5, 415, false},   // scaled number in tenths
      {2, 5, 0, 60.0, -1, false},    // above 50.0: dropped without a message
      {3, 1, 5, 0, -1, true},        // no such mode
  };
  for (const Case& c : cases) {
    Sent_log().clear();
    Gn_set_value(node - 1, c.p, -7);
    Show_message_phrase(4);
    int done = Write_device_param_float(rfgn_addr, c.index, c.x, c.mode, 0, c.p, cur_dim);
    EXPECT_EQ(done, c.stored >= 0) << c.mode << "/" << c.p;
    EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, node, c.p + 1), c.stored >= 0 ? c.stored : -7) << c.mode << "/" << c.p;
    ASSERT_EQ(Sent_log().empty(), c.stored < 0) << c.mode << "/" << c.p;
    if (!Sent_log().empty()) {
      EXPECT_EQ(Sent_log()[0].bytes[0], 6);
    }
    EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(1373)) != std::string::npos, c.error) << Message_line_text();
  }
  // A slot or parameter out of range, or a reference without a node, writes nothing.
  Sent_log().clear();
  EXPECT_EQ(Write_device_param_float(rfgn_addr, 1, 0, 1, 10, 1, cur_dim), 0);
  EXPECT_EQ(Write_device_param_float(rfgn_addr, 1, 0, 1, 0, 300, cur_dim), 0);
  int32_t other[230];
  std::copy(std::begin(cur_dim), std::end(cur_dim), other);
  other[DK_SG] = 2;
  EXPECT_EQ(Write_device_param_float(rfgn_addr, 1, 0, 1, 0, 1, other), 0);
  EXPECT_TRUE(Sent_log().empty());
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
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 0);
  Run_put_code(SAVE_GRID_VALUE);
  EXPECT_TRUE(Sent_log().empty());
  EXPECT_EQ(msgbox_key_callback != nullptr, true);
  Gn_set_value(node - 1, 0, 0);  // switched off: the lock is written at once
  Run_put_code(SAVE_GRID_VALUE);
  EXPECT_FALSE(Sent_log().empty());
  EXPECT_EQ(Gn_value(node - 1, 3), 0);
}

// Outside the simulator, a confirmed quick setup leaves a wait notice that keys 1 and 2 close
// like the boxes before it; it starts no second write.
TEST_F(Mmi_gn, QuickSetupWaitNoticeClosesOnItsKeys) {
  Configure();
  Sp_quick_setups(dev_slots[0]) = 2;  // p 1, the first row of the summary page
  Db_putval(1, syst_auth_level, 1);
  Grid_rec* g = Fill_grid(EVAP_CONFIG, INIT_EVAP_CONFIG, GET_EVAP_GRID);
  ASSERT_NE(g, nullptr);
  g->cursor_row = 0;
  Gn_set_value(node - 1, 0, 0);  // main switch off
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 1);
  Run_put_code(SAVE_GRID_VALUE);  // switched off: the quick setup asks for confirmation
  ASSERT_NE(msgbox_key_callback, nullptr);
  unit_type = 82;
  msgbox_key_callback('1');
  EXPECT_FALSE(Sent_log().empty());  // the confirmed value is written
  EXPECT_EQ(draw_messagebox, 1);
  EXPECT_EQ(erase_messagebox, 0);  // the wait notice is up
  ASSERT_NE(msgbox_key_callback, nullptr) << "the wait notice has no key to close it";
  Sent_log().clear();
  msgbox_key_callback('5');
  EXPECT_EQ(erase_messagebox, 0);  // other keys leave it up
  msgbox_key_callback('1');
  EXPECT_EQ(erase_messagebox, 1);
  EXPECT_TRUE(Sent_log().empty());
}

// Outside run mode 74, a confirmed quick setup starts the controller's confirmation at once: the
// configuration lock (parameter 5) is set on the node and read back, the check flag of the rack is
// raised and the value to put back on failure is the one held before the quick setup.
TEST_F(Mmi_gn, ConfirmedQuickSetupStartsTheControllersCheck) {
  Configure();
  Device_slot& s = dev_slots[0];
  Sp_quick_setups(s) = 2;  // p 1
  Sp_config_lock(s) = 5;   // p 4
  Sp_no_of_evaps(s) = 6;   // p 5
  Db_putval(1, syst_auth_level, 1);
  Db_putval(3, rfct_quick_setup_value, 1, 1);
  Grid_rec* g = Fill_grid(EVAP_CONFIG, INIT_EVAP_CONFIG, GET_EVAP_GRID);
  ASSERT_NE(g, nullptr);
  g->cursor_row = 0;
  Gn_set_value(node - 1, 0, 0);  // main switch off
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 7);
  Run_put_code(SAVE_GRID_VALUE);
  ASSERT_NE(msgbox_key_callback, nullptr);
  unit_type = 82;
  gn_quick_setup = {};
  grid_process_keys = 1;
  Sent_log().clear();
  msgbox_key_callback('1');
  EXPECT_EQ(Db_getval(refr_quick_setup_check_flag, 1), 1);
  EXPECT_EQ(gn_quick_setup.active, 1);
  EXPECT_EQ(gn_quick_setup.kept, 3);
  EXPECT_EQ(grid_process_keys, 0);
  ASSERT_GE(Sent_log().size(), 2u);
  EXPECT_EQ(Sent_log()[Sent_log().size() - 2].bytes[0], 6);  // the lock written ...
  EXPECT_EQ(Read_numbers(Sent_log().back()), std::vector<int>{5});  // ... and read back
  unit_type = 74;
}

// ---- Parameter lists -------------------------------------------------------------------------------

// A listed parameter shows no units; the pointer back to earlier pages shows on a later page that
// the list does not fill, and the page-down link goes with it.
TEST_F(Mmi_gn, SettingsPageUnitsAndTheEndOfTheList) {
  Configure();
  Open(GN_SCREEN_WR_PARAM_LIST);
  flds_per_page = 14;
  page_num = 1;
  page_offset = 0;
  struct Units {
    int parm;  // 1-based device parameter on line 1
    bool shown;
  } units[] = {{3, false}, {6, true}, {2, true}};
  Db_putval(1, octl_generic_num_param_list);
  field.o = 1;
  for (const Units& u : units) {
    Db_putval(u.parm, octl_generic_param_list, 1);
    EXPECT_EQ(Eval_cond_code(5653) != 0, u.shown) << u.parm;
  }
  struct End {
    int count, page;
    bool back;
  } ends[] = {{16, 2, true}, {30, 2, false}, {10, 1, false}};
  field.o = 14;
  for (const End& e : ends) {
    Db_putval(e.count, octl_generic_num_param_list);
    page_num = e.page;
    Mmi_screen_hdr.next_page = 7284;
    EXPECT_EQ(Eval_cond_code(5648) != 0, e.back) << e.count << " page " << e.page;
    EXPECT_EQ(Mmi_screen_hdr.next_page == 0, e.back || e.count < 14 * e.page) << e.count << " page " << e.page;
  }
}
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

// A generic meter's settings page lists its settable parameters of the context's group (keeping the
// page-down the demand-limit rule left) and polls them; its readings page lists the readable ones
// without drop lists and without a poll. Other meters get no list.
TEST_F(Mmi_gn, GenericMeterParameterLists) {
  Configure();
  cur_dim[DK_EM] = 1;
  cur_dim[DK_GROUP] = 2;
  Db_putval(5, emon_is_an_emon, 1);
  struct Case {
    int dlim_meter;
    uint16_t next_in, next_out;
  } cases[] = {{0, 7795, 0}, {1, 7795, 7795}};
  for (const Case& c : cases) {
    Sent_log().clear();
    Db_putval(c.dlim_meter, dlim_use_emon);
    Mmi_screen_hdr.next_page = c.next_in;
    refresh_mode = 5;
    flds_per_page = 14;
    Run_init_code(8206);  // Set_if_dem_lim_or_generic
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next_out) << c.dlim_meter;
    EXPECT_EQ(flds_per_page, 0);
    ASSERT_EQ(Db_getval(octl_generic_num_param_list), 2);
    EXPECT_EQ(Db_getval(octl_generic_param_list, 1), 4);
    EXPECT_EQ(Db_getval(octl_generic_param_list, 2), 6);
    ASSERT_EQ(Sent_log().size(), 1u);
    EXPECT_EQ(Read_numbers(Sent_log()[0]), (std::vector<int>{4, 6}));
  }
  // Polled again on the 15th pass after a request; the message line is blanked on the 3rd.
  refresh_mode = 0;
  int passes = 0;
  while (Sent_log().size() == 1 && passes < 40) {
    Run_init_code(8206);
    ++passes;
    if (passes == 3) {
      EXPECT_EQ(std::string(Message_line_text()).find("Generic"), std::string::npos);
    }
  }
  EXPECT_EQ(passes, 15);
  // The settings link of the meter's first page leads to the generic settings.
  Mmi_screen_hdr.next_page = 0;
  Run_init_code(8208);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 7794);

  // Readings: letter R of group 2 or 16, without drop lists, no request.
  dev_slots[0].rws[2] = 'R';  // the mode, with its list
  Db_putval(0, octl_generic_drop_list_idx, 1);
  Sent_log().clear();
  refresh_mode = 5;
  Run_init_code(8211);  // Set_if_generic
  ASSERT_EQ(Db_getval(octl_generic_num_param_list), 1);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 1), 3);
  EXPECT_EQ(Db_getval(octl_generic_drop_list_idx, 1), 0);
  EXPECT_EQ(flds_per_page, 0);
  EXPECT_TRUE(Sent_log().empty());
  // A meter of another kind keeps the list and the page size.
  Db_putval(1, emon_is_an_emon, 1);
  Db_putval(0, octl_generic_num_param_list);
  flds_per_page = 8;
  Run_init_code(8211);
  Run_init_code(8206);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 0);
  EXPECT_EQ(flds_per_page, 8);
  EXPECT_TRUE(Sent_log().empty());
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
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.shown) << c.raw << " " << c.units;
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
  ASSERT_FALSE(Sent_log().empty());
  EXPECT_EQ(Sent_log()[0].dest & 0xFF, 5);
  EXPECT_EQ(Db_getval(syst_init_stat_display), 1);
  EXPECT_EQ(Db_getval(syst_node_stat_display), 22);
  EXPECT_NE(std::string(Message_line_text()).find("Generic"), std::string::npos) << Message_line_text();
  // While it runs a second start sends nothing; an upload is refused while the download waits.
  Sent_log().clear();
  Run_put_code(6870);
  EXPECT_TRUE(Sent_log().empty());
  Run_put_code(6871);
  EXPECT_TRUE(Sent_log().empty());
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
    Mmi_set_whole(Mmi_value_register, c.level);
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

// The watch marks show only for a device with more alarms than a node can watch; a watched alarm
// whose level leaves it off reads "Disabled" in the action column.
TEST_F(Mmi_gn, AlarmWatchMarksAndDisabledAction) {
  Configure();
  Open(7290);
  Run_init_code(8276);
  flds_per_page = 16;
  page_num = 1;
  field.o = 2;
  struct Count {
    int alarms;
    bool marks;
  } counts[] = {{3, false}, {150, false}, {151, true}};
  for (const Count& c : counts) {
    dev_slots[0].num_alarm = uint16_t(c.alarms);
    EXPECT_EQ(Eval_cond_code(5733) != 0, c.marks) << c.alarms;
  }
  Run_put_code(6937);  // nothing watched
  EXPECT_EQ(Eval_cond_code(5732), 0);
  Run_put_code(6935);  // watch alarm 2
  struct Level {
    int32_t stored;
    bool disabled;
  } levels[] = {{0, true}, {1, true}, {2, false}, {4, false}};
  for (const Level& l : levels) {
    Db_putval(l.stored, almg_generic_vq2, node, 1);
    EXPECT_EQ(Eval_cond_code(5732) != 0, l.disabled) << l.stored;
  }
  Db_putval(1, almg_generic_vq2, node, 1);
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  refresh_mode = 5;
  const std::string all = Open_and_read(7290);
  EXPECT_NE(all.find(Get_phrase(FPH_Disabled)), std::string::npos) << all;
}

// The level column shows each stored level in this build's short list: the levels that raise an
// alarm (2 to 4) read "Enabled"; choosing "Enabled" again keeps such a level, "<Delete>" clears it.
TEST_F(Mmi_gn, AlarmLevelColumnShowsEveryLevel) {
  Configure();
  Open(7290);
  Run_init_code(8276);
  flds_per_page = 16;
  field.o = 2;
  Run_put_code(6937);
  Run_put_code(6935);  // slot 1 watches alarm 2 (row 5 of the page)
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  struct Level {
    int32_t stored;
    int shown;  // item of the short enable list
  } levels[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}};
  for (const Level& l : levels) {
    Db_putval(l.stored, almg_generic_vq2, node, 1);
    refresh_mode = 5;
    Open_and_read(7290);
    const std::string row = Row(5).substr(18, 10);
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), Get_list_phrase(LIS_ALARM_LINE_ENABLE, l.shown))
        << l.stored << ": " << Row(5);
  }
  Open(7290);
  field.o = 2;
  field.phrase = LIS_ALARM_LINE_ENABLE;
  Db_putval(4, almg_generic_vq2, node, 1);
  Run_get_code(6437);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);
  Run_put_code(6916);  // "Enabled" confirmed over "Critical"
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 1), 4);
  Mmi_set_whole(Mmi_value_register, 3);  // "<Delete>"
  Run_put_code(6916);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 1), 0);
}

// A section line of a multi-section controller: a section whose description has no status item
// shows an empty status column, never a question mark.
TEST_F(Mmi_gn, MultiSectionLineWithoutStatusItem) {
  Configure();
  field.t = FT_ST;
  struct Case {
    int section;
    std::string status;
  } cases[] = {{1, Get_list_phrase(LIS_OFF_ON, 1)}, {2, ""}};
  Dev_list& l = dev_slots[0].user.list[0];
  std::snprintf(l.text[1], sizeof l.text[1], "%s", cases[0].status.c_str());
  for (const Case& c : cases) {
    field.o = uint16_t(c.section);
    Run_get_code(6389);
    const std::string line = Mmi_value_register.text;
    EXPECT_EQ(line.find('?'), std::string::npos) << line;
    ASSERT_GE(line.size(), 19u) << line;
    EXPECT_EQ(line.substr(0, 11), "Dairy Case ") << line;
    EXPECT_EQ(line.substr(19), c.status) << c.section << ": " << line;
  }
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
  Db_putval(1, list_enable, 2);  // a row's mark sits beside its node: row 1 marked
  Db_putval(0, list_enable, 3);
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
  Db_putval(0, list_enable, 2);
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
    if (c.shown) { EXPECT_NE(t.find("3/3"), std::string::npos) << t; }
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
      if (code == 7621) { EXPECT_NE(all.find("EVC-100"), std::string::npos) << all; }
      if (code == 7168) { EXPECT_NE(all.find("45.2"), std::string::npos) << all; }
      if (code == 7316) { EXPECT_NE(all.find("Fan Delay"), std::string::npos) << all; }
      if (code == 7283) { EXPECT_NE(all.find("Setup"), std::string::npos) << all; }
      if (code == 7284) { EXPECT_NE(all.find("Setpoint"), std::string::npos) << all; }
      if (code == 7318) { EXPECT_NE(all.find("Dairy Case"), std::string::npos) << all; }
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

// The page indicators count pages of the open list; an empty list shows as its one page.
TEST_F(Mmi_gn, PageIndicatorOfAnEmptyList) {
  struct Case {
    int page, total;
    std::string suffix;
  } cases[] = {{1, 0, " 1/1"}, {2, 3, " 2/3"}, {1, 1, " 1/1"}};
  field.t = FT_ST;
  for (const Case& c : cases) {
    page_num = c.page;
    total_pages = c.total;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6407);
    EXPECT_EQ(std::string(Mmi_value_register.text), std::string(Get_phrase(2788)) + c.suffix) << c.page << "/" << c.total;
  }
  page_num = 1;
  total_pages = 0;
}

// ---- Pack and drive controller lists ---------------------------------------------------------------
// A second device description (slot 2) for a pack controller, with a pack node on the group and a
// drive node on its first drive; answers the two nodes.
struct Pack_and_drive {
  int pack = 0, drive = 0;
};
Pack_and_drive Configure_pack_and_drive() {
  Device_slot& s = dev_slots[1];
  s.installed = 1;
  s.num_parm = 6;
  std::snprintf(s.device_id, sizeof s.device_id, "PKC200_0100");
  // Suction pressure, target and status; drive reference, current and frequency.
  const char* texts[] = {"Suction", "Target", "Status", "Reference", "Current", "Frequency"};
  for (int p = 0; p < 6; ++p) {
    s.vq2type[p] = 'I';
    s.rws[p] = p == 1 ? 'W' : 'R';  // the suction target is a setting
    s.max[p] = 1000;
    for (Dev_view* v : {&s.dev, &s.user}) std::snprintf(v->parm_text[p], sizeof v->parm_text[p], "%s", texts[p]);
  }
  s.sp.shared[1] = 1, s.sp.shared[2] = 2, s.sp.shared[5] = 3;
  s.sp.drive[1] = 4, s.sp.drive[2] = 5, s.sp.drive[3] = 6;
  Db_putval(2, octl_generic_category, 2, 1);
  Pack_and_drive n;
  EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_pack, 1));
  n.pack = Db_getval(rfgn_pack, 1);
  Db_putval(1, rfct_num_of_drives, 1);
  EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_drive, 1, 1));
  n.drive = Db_getval(rfgn_drive, 1, 1);
  const struct {
    int node, addr;
    const char *name, *description;
  } nodes[] = {{n.pack, 7, "Pack Node", "Pack A"}, {n.drive, 8, "Drive 1", ""}};
  for (const auto& d : nodes) {
    EXPECT_GT(d.node, 0);
    Db_putval(d.addr, dbsy_octl_gn_bdpt_num, BPINDEX, d.node);
    Db_putval(2, octl_generic_file_idx, BPINDEX, d.node);
    Db_puts(d.name, octl_name, BPINDEX, d.node);
    Db_puts(d.description, octl_description, BPINDEX, d.node, 1);
  }
  return n;
}

// One row per controller with a device description: its address, its name (packs: the first
// description) and a status that is stale until the node has reported.
TEST_F(Mmi_gn, PackAndDriveListGrids) {
  struct Case {
    unsigned screen, init, getter;
    const char* name;
    int columns;
  } cases[] = {{7174, 8261, 6387, "Pack A", 5}, {7171, 8260, 6386, "Drive 1", 5}};
  for (bool configured : {false, true}) {
    Reset_site();
    if (configured) {
      Configure();
      Configure_pack_and_drive();
    }
    for (const Case& c : cases) {
      Grid_rec* g = Fill_grid(c.screen, c.init, c.getter);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->columns, c.columns);
      EXPECT_EQ(g->total, configured ? 1 : 0) << c.screen;
      if (!configured) continue;
      EXPECT_STREQ(g->rows[0].text[1], c.name) << c.screen;
      EXPECT_NE(std::string(g->rows[0].text[0]).find_first_not_of(' '), std::string::npos) << c.screen;
      if (c.getter == 6387) { EXPECT_EQ(g->rows[0].marked[4], 1); }  // no suction status received yet
    }
  }
}

// The device behind a field: the circuit of the field's line on the circuit list, else by the
// screens the operator came through.
TEST_F(Mmi_gn, DeviceNameOfTheFieldOrSelection) {
  Configure();
  Db_putval(11, rfct_num_of_circuits, 1);
  Db_putval(6, rfct_type, 1, 11);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_addr, 1, 11, 1));
  const int eleventh = Db_getval(rfgn_addr, 1, 11, 1);
  Db_puts("Case Eleven", octl_description, BPINDEX, eleventh, 1);
  Open(7314);  // the pack's circuit list: page 2 of 8 lines, line 3 is circuit 11
  page_num = 2;
  flds_per_page = 8;
  field.o = 3;
  EXPECT_EQ(Text(6401), "Case Eleven");
  field.o = 4;  // circuit 12 has no controller
  EXPECT_EQ(Text(6401), Get_phrase(1373));
  // Elsewhere: the context's circuit; its node without a description file reads "Error".
  Open(7168);
  page_num = 1;
  flds_per_page = 0;
  cur_dim[DK_CT] = 11;
  EXPECT_EQ(Text(6401), Get_phrase(1373));
  cur_dim[DK_CT] = 1;
  Db_puts("EVC Model", octl_generic_device_name, 1);
  EXPECT_FALSE(Text(6401).empty());
}

// The inputs a node hosts: line n of the sensor-input list is input n of the node (boards 10 and
// 11 of eight points), named by the device parameter it is read from.
// A node input's address number shows once the controller's point on it has an address; its type
// shows while the node imports the input into a point of the list.
TEST_F(Mmi_gn, NodeInputAddressAndImportLines) {
  Configure();
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  Open_and_read(7776);
  global_v_fld = &field;
  field.o = 1;
  flds_per_page = 4;
  page_num = 1;
  EXPECT_EQ(Eval_cond_code(5738), 0);  // no point on input 1
  EXPECT_EQ(Eval_cond_code(5737), 0);
  const int point = 3;  // the controller's sensor point that input 1 feeds
  Db_putval(point, octl_generic_si_bdpt, node, 1);
  bdpt_list_len = 4;
  struct Address {
    int32_t number;
    bool shown;
  } addresses[] = {{0, false}, {65500, false}, {301, true}};
  for (const Address& a : addresses) {
    Db_raw_put(Db_pidx(dbsy_anlg_si_bdpt_num), point - 1, a.number);  // the point's address number
    EXPECT_EQ(Eval_cond_code(5738) != 0, a.shown) << a.number;
  }
  EXPECT_NE(Eval_cond_code(5737), 0);
  bdpt_list_len = 0;  // a line past the list
  EXPECT_EQ(Eval_cond_code(5737), 0);
}

TEST_F(Mmi_gn, NodeInputLines) {
  Configure();
  Db_putval(1, octl_generic_si_bdpt_alloc, node, 9);
  Db_putval(6, octl_generic_oi_bdpt_alloc, node, 2);
  struct Case {
    unsigned screen;
    int o;
    uint16_t p;
    const char* contains;
    int value;
  } cases[] = {
      {7776, 9, 0, "Case Temp", 1},
      {7776, 1, 0, "Not configured", 0},
      {7777, 2, 0, "Setpoint", 6},
      {7777, 1, 0, "Not configured", 0},
      {7168, 9, octl_status_overview_val, "Default", 0},  // not an input screen: no parameter
  };
  for (const Case& c : cases) {
    Open(c.screen);
    field.o = uint16_t(c.o);
    field.p = c.p;
    std::string t = Text(6456);
    EXPECT_NE(t.find(c.contains), std::string::npos) << c.screen << " o " << c.o << ": " << t;
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.screen << " o " << c.o;
  }
  // Input 9 sits on the second board: its address differs from input 1's.
  Open(7776);
  field.p = 0;
  field.o = 1;
  Db_putval(1, octl_generic_si_bdpt_alloc, node, 1);
  std::string first = Text(6456);
  field.o = 9;
  std::string ninth = Text(6456);
  EXPECT_NE(first.substr(0, 6), ninth.substr(0, 6)) << first << " / " << ninth;
  // A line past the node's sixteen inputs writes nothing of its own.
  field.o = 17;
  EXPECT_EQ(Text(6456).find("Not configured"), std::string::npos);
}

// Schedule links: the check mark of a node follows the node parameter of the schedule's usage;
// names, state texts and the not-sent mark.
TEST_F(Mmi_gn, GenericScheduleLines) {
  Configure();
  cur_dim[DK_GSP] = 7;
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(node, list_mmi_bp, 2);
  field.o = 1;
  struct Link {
    int usage, pnum, value;
    const char* mark;
  } links[] = {{5, octl_gsp_defrost, 7, "X"}, {5, octl_gsp_defrost, 3, " "}, {1, octl_gsp_case_lites, 7, "X"},
               {2, octl_gsp_nite_setbk, 7, "X"}, {9, octl_gsp_defrost, 7, " "}};
  for (const Link& l : links) {
    Db_putval(l.usage, gsp_usage, 7);
    for (int p : {octl_gsp_defrost, octl_gsp_case_lites, octl_gsp_nite_setbk}) Db_putval(0, p, BPINDEX, node);
    Db_putval(l.value, l.pnum, BPINDEX, node);
    EXPECT_EQ(Text(6403), l.mark) << l.usage << "/" << l.value;
  }
  // Line 7 of the schedule list: unnamed, then its state by usage.
  field.o = 7;
  EXPECT_EQ(Text(6406), std::string(Get_phrase(3172)) + " 7");
  Db_puts("Lights", gsp_name, 7);
  EXPECT_EQ(Text(6406), "Lights");
  EXPECT_EQ(Text(6438), Get_phrase(1146));  // not confirmed: "Disabled"
  Db_putval(1, gsp_confirmed, 7);
  Db_putval(5, gsp_usage, 7);
  EXPECT_EQ(Text(6438), Get_phrase(2496));  // a defrost schedule never sent
  Db_putval(1, gsp_usage, 7);
  Db_putval(1, gsp_active, 7, 1);
  EXPECT_EQ(Text(6438), Get_list_phrase(4617, 1));
}

// The status list of the chosen evaporator's device: section status and temperature, then the
// status words; the values asked for at once.
TEST_F(Mmi_gn, StatusListOfTheChosenEvaporator) {
  Configure();
  Device_slot& s = dev_slots[0];
  s.sp.status_fan = 2;
  s.main_switch = 6;
  Evap_list[1] = Evap_list_entry{6, 1, 1, 1, 0};
  current_evaporator = 1;
  cur_dim[DK_OCTL] = 0;
  cur_dim[DK_DFILE] = 0;
  refresh_mode = 5;
  Open(7291);
  Run_init_code(8278);
  EXPECT_EQ(cur_dim[DK_OCTL], node);
  EXPECT_EQ(cur_dim[DK_DFILE], 1);
  std::vector<int> listed;
  for (int k = 1; k <= Db_getval(octl_generic_num_param_list); ++k) listed.push_back(Db_getval(octl_generic_param_list, k));
  EXPECT_EQ(listed, (std::vector<int>{3, 1, 2, 6}));
  EXPECT_EQ(Db_getval(octl_generic_drop_list_file, 1), 1);  // the status has its list
  EXPECT_EQ(Db_getval(octl_generic_drop_list_idx, 1), 1);
  ASSERT_FALSE(Sent_log().empty());
  std::vector<int> asked = Read_numbers(Sent_log().back());
  EXPECT_NE(std::find(asked.begin(), asked.end(), 3), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), 1), asked.end());
  // Redraws keep the list and ask again once every 15 passes.
  Sent_log().clear();
  refresh_mode = 0;
  for (int i = 0; i < 14; ++i) Run_init_code(8278);
  EXPECT_TRUE(Sent_log().empty());
  Run_init_code(8278);
  EXPECT_FALSE(Sent_log().empty());
  refresh_mode = 0;
}

// The HVAC device's status list: the view's words and the fixed parameters in their order.
TEST_F(Mmi_gn, HvacStatusListOrder) {
  Configure();
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
  const int unit = Db_getval(hvgn_addr, 1);
  Db_putval(1, octl_generic_file_idx, BPINDEX, unit);
  for (int i = 0; i < 4; ++i) dev_slots[0].sp.shared[i] = uint16_t(20 + i);
  cur_dim[DK_AH] = 1;
  Open(7439);
  Run_init_code(8290);
  std::vector<int> listed;
  for (int k = 1; k <= Db_getval(octl_generic_num_param_list); ++k) listed.push_back(Db_getval(octl_generic_param_list, k));
  const std::vector<int> expected = {20, 21, 22, 84, 23, 86, 92, 93, 89, 90, 91, 88, 95, 94,
                                     79, 80, 81, 82, 83, 12, 13, 14, 15, 16, 17};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(cur_dim[DK_OCTL], unit);
}

// The device's point lists, four or five a page; without a device the list is empty and ends.
TEST_F(Mmi_gn, DevicePointLists) {
  Configure();
  Device_slot& s = dev_slots[0];
  s.si_count = 3;
  s.si_bdpt[0] = 5, s.si_bdpt[1] = 6, s.si_bdpt[2] = 7;
  s.ro_count = 1;
  s.ro_bdpt[0] = 9;
  struct Case {
    unsigned init;
    int per_page, count;
  } cases[] = {{8294, 4, 3}, {8295, 4, 0}, {8296, 5, 1}, {8297, 5, 0}};
  for (const Case& c : cases) {
    Mmi_screen_hdr.next_page = 7777;
    Run_init_code(c.init);
    EXPECT_EQ(flds_per_page, c.per_page) << c.init;
    EXPECT_EQ(Db_getval(octl_generic_num_param_list), c.count) << c.init;
  }
  EXPECT_EQ(Db_getval(octl_generic_param_list, 2), 6);
  cur_dim[DK_DFILE] = 0;
  Mmi_screen_hdr.next_page = 7777;
  Run_init_code(8294);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 0);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
}

// The SNMP selection keeps a snapshot of the configured addresses on entry; leaving it changed
// and entering the rescan screen opens the rescan popup once.
TEST_F(Mmi_gn, SnmpSelectionAndRescan) {
  for (int i = 1; i <= 162; ++i) Db_putval(0xFF, smgt_cfged_node_addr, i);
  Db_putval(9, smgt_cfged_node_addr, 2);
  Db_putval(4, smgt_cfged_node_addr, 5);
  Db_putval(3, smgt_rscn_tot_nodes);
  first_entry_into_page = 1;
  Go_to_screen(7665);  // the selection screen's init takes the snapshot
  Update_mmi_screen();
  EXPECT_EQ(Db_getval(list_count), 3);
  EXPECT_EQ(flds_per_page, 15);
  Db_putval(7, smgt_cfged_node_addr, 5);  // the operator changed a choice
  Run_page_code(8395);                   // leaving the selection
  Go_to_screen(7666);                    // the rescan screen's init opens the popup
  Update_mmi_screen();
  EXPECT_EQ(Screen_code_of(dialog_screen), 7832u);
  if (dialog_screen) Close_popup();
  Run_init_code(8284);  // once only
  EXPECT_EQ(dialog_screen, nullptr);
  // Entering from elsewhere opens nothing.
  Run_page_code(8395);
  previous_screen = Get_screen_record(7620);
  Run_init_code(8284);
  EXPECT_EQ(dialog_screen, nullptr);
}

// The I/O controllers of the network: an address that reports remote points is listed.
TEST_F(Mmi_gn, IoControllerList) {
  Db_putval(12, dbsy_point_count, 2, 20, 4);
  Db_putval(3, dbsy_point_count, 2, 20, 40);
  Run_init_code(8239);
  EXPECT_EQ(Db_getval(list_count), 2);
  EXPECT_EQ(Db_getval(list_arg1, 2), 4);
  EXPECT_EQ(Db_getval(list_arg1, 3), 40);
  // The module rows of controller 4: the highest module that reports points.
  Db_putval(4, list_dim1);
  Db_putval(5, dbsy_point_count_mod, 2, 3, 4);
  Run_init_code(8240);
  EXPECT_EQ(Db_getval(list_count), 3);
}

// ---- Conditions -------------------------------------------------------------------------------------
TEST_F(Mmi_gn, SectionLinesOfAMultiEvaporatorController) {
  Configure();
  // Slot 1 describes a sectioned device whose node reports two sections (parameter 7).
  Db_putval(1, octl_generic_category, 1, 2);
  Sp_num_of_cases_idx(dev_slots[0]) = 7;
  Gn_set_value(node - 1, 6, 2);
  int multi = 0;
  ASSERT_EQ(Get_num_evap_sections(0, 0, &multi), 2);
  ASSERT_EQ(multi, 1);
  for (int o : {1, 2, 3}) {
    field.o = uint16_t(o);
    EXPECT_EQ(Eval_cond_code(5661) != 0, o <= 2) << o;
  }
  // A single-section device shows no section lines; no controller on the circuit neither.
  Db_putval(0, octl_generic_category, 1, 2);
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(5661), 0);
  Reset_site();
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(5661), 0);
}

// The pack and drive lists, the status list and a node's input lists open from the generic-node
// menu and render on an empty and a configured site.
TEST_F(Mmi_gn, ControllerListsAndInputScreensRender) {
  struct Case {
    unsigned code;
    const char* configured_text;
  } cases[] = {{7621, "Pack Controllers"}, {7174, "Pack A"},    {7171, "Drive 1"},
               {7291, "Case Temp"},        {7776, "Case Temp"}, {7777, "Not configured"},
               {7313, "Pack A"},           {7315, "Target"},    {7317, "Copy Settings"},
               {7324, "Device Grid"}};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure();
      Configure_pack_and_drive();
      Db_putval(1, octl_generic_si_bdpt_alloc, node, 1);
      Evap_list[1] = Evap_list_entry{6, 1, 1, 1, 0};
      current_evaporator = 1;
    }
    for (const Case& c : cases) {
      for (int32_t& d : cur_dim) d = 1;
      if (configured) cur_dim[DK_OCTL] = node;
      dialog_screen = nullptr;
      const std::string all = Open_and_read(c.code);
      if (configured) { EXPECT_NE(all.find(c.configured_text), std::string::npos) << c.code << "\n" << all; }
    }
  }
}

// The pack configuration offers the configuration grid only once the pack controller runs a
// device description.
TEST_F(Mmi_gn, PackConfigOffersTheGridOnceADescriptionRuns) {
  Configure();
  const Pack_and_drive pd = Configure_pack_and_drive();
  Db_putval(0, syst_auth_level, 1);
  for (int file : {2, 0}) {
    Db_putval(file, octl_generic_file_idx, BPINDEX, pd.pack);
    for (int32_t& d : cur_dim) d = 1;
    refresh_mode = 5;
    const std::string all = Open_and_read(7313);
    EXPECT_EQ(all.find("Device Grid") != std::string::npos, file != 0) << all;
  }
}

// The generic-node menu opens the manual commands of the chosen evaporator's controller; the popup
// shows on an empty and on a configured site, and its fields give each command its choices.
TEST_F(Mmi_gn, ManualCommandsPopupRenders) {
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure();
      Evap_list[1] = Evap_list_entry{6, 1, 1, 1, 0};
      current_evaporator = 1;
    }
    dialog_screen = nullptr;
    Open_and_read(7621);
    Run_put_code(6883);  // the menu's manual-commands field
    Update_mmi_screen();
    ASSERT_EQ(Screen_code_of(dialog_screen), 7835u);
    std::string all;
    for (int r = 0; r < 24; ++r) {
      const std::string row = Row(r);
      EXPECT_EQ(row.find('?'), std::string::npos) << r << ": " << row;
      all += row + "\n";
    }
    for (const char* text : {"Node Commands", "Defrost", "Start", "Stop", "Lights", "Auto", "Main Switch"})
      EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    Close_popup();
  }
  // Every command field carries the choice its put function expects.
  static Variable_field fields[MAX_VAR_FIELDS];
  const int n = Unpack_variable_fields(fields, Get_screen_record(7835));
  std::vector<std::pair<int, int>> choices;
  for (int i = 0; i < n; ++i)
    if (fields[i].put != 0) choices.emplace_back(fields[i].put, fields[i].o);
  const std::vector<std::pair<int, int>> expected = {{6901, 1}, {6901, 2}, {6902, 1}, {6902, 2}, {6902, 3},
                                                     {6903, 1}, {6903, 2}, {6904, 1}, {6904, 2}, {6905, 1},
                                                     {6905, 2}};
  for (const auto& c : expected)
    EXPECT_NE(std::find(choices.begin(), choices.end(), c), choices.end()) << c.first << "/" << c.second;
  bool menu_opens_it = false;
  const int m = Unpack_variable_fields(fields, Get_screen_record(7621));
  for (int i = 0; i < m; ++i) menu_opens_it |= fields[i].put == 6883;
  EXPECT_TRUE(menu_opens_it);
}

// The monitoring lines, a unit's imported inputs and the generic alarm of the alarm-log detail.
TEST_F(Mmi_gn, MonitoringImportAndAlarmConditions) {
  Configure();
  // Monitoring lines: inputs not hosted by a generic node show; an unaddressed digital line whose
  // field shows the value type does not; lines past the fourth never show.
  struct Monitor {
    int o;
    uint16_t p;
    bool shown;
  } monitors[] = {{1, 0, true}, {2, 0, true}, {2, digi_value_type, false}, {5, 0, false}, {0, 0, false}};
  for (const Monitor& m : monitors) {
    field.o = uint16_t(m.o);
    field.p = m.p;
    EXPECT_EQ(Eval_cond_code(5774) != 0, m.shown) << m.o << "/" << m.p;
    EXPECT_EQ(Eval_cond_code(5775) != 0, !m.shown) << m.o << "/" << m.p;
  }
  field.p = 0;
  // Imported inputs: only for a node that serves an HVAC unit or a meter.
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(5839), 0);  // the node serves a case, not a unit
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 2));
  const int unit_node = Db_getval(hvgn_addr, 2);
  cur_dim[DK_OCTL] = unit_node;
  EXPECT_EQ(Eval_cond_code(5839), 0);  // no point imported on line 1
  if (Db_putval(BP_ALLOCATE, octl_generic_si_bdpt, unit_node, 1) == AOK) { EXPECT_NE(Eval_cond_code(5839), 0); }
  EXPECT_EQ(Eval_cond_code(5840), 0);
  // The alarm shown in detail: a generic node's device alarm, or another.
  Db_putval(0, alog_alarm_detail);
  Db_putval(ALARM_GENERIC, alog_lookup, 1);
  EXPECT_NE(Eval_cond_code(5744), 0);
  Db_putval(ALARM_TEST, alog_lookup, 1);
  EXPECT_EQ(Eval_cond_code(5744), 0);
}

// The device choices of a pack and of an HVAC unit: the shown library entries of their kind.
TEST_F(Mmi_gn, DeviceChoicesByKind) {
  Configure();
  Db_putval(4, octl_generic_devlist_num);
  const int categories[] = {2, 8, 2, 1};
  const int shown[] = {1, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    Db_putval(categories[i], octl_generic_devlist_category, i + 1, 1);
    Db_putval(shown[i], octl_generic_devlist_show, i + 1);
  }
  Configure_pack_and_drive();
  cur_dim[DK_RK] = 1;
  Open(7313);
  Run_init_code(8272);
  EXPECT_EQ(cur_dim[DK_SG], 1);
  EXPECT_EQ(cur_dim[DK_OCTL], Db_getval(rfgn_pack, 1));
  EXPECT_EQ(cur_dim[DK_DFILE], 2);
  EXPECT_EQ(Db_getval(octl_generic_list_num, BPINDEX, 1), 1);  // entry 3 is a pack kind but hidden
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 1), 0);
  Open(7435);
  Run_init_code(8069);
  EXPECT_EQ(Db_getval(octl_generic_list_num, BPINDEX, 1), 1);
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 1), 1);
  // The node of the context is named only when an object uses it.
  cur_dim[DK_OCTL] = node;
  EXPECT_EQ(Text(6462), "Dairy Case");
  cur_dim[DK_OCTL] = 100;
  EXPECT_EQ(Text(6462), "");
}

// The library's meter description is offered for a generic meter, and only meter descriptions are.
TEST_F(Mmi_gn, LibraryMeterDescriptionOfferedForAGenericMeter) {
  char tmpl[] = "/tmp/mmignXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  Fs_set_data_dir(tmpl);
  Set_device_dir(".\\");
  Install_device_library();
  const int n = Db_getval(octl_generic_devlist_num);
  ASSERT_GT(n, 0);
  for (int i = 1; i <= n; ++i) Db_putval(1, octl_generic_devlist_show, i);
  Db_putval(1, emon_num_of_meters);
  Db_putval(5, emon_is_an_emon, 1);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_EM] = 1;
  Open(7787);
  Run_init_code(8070);
  const int offered = Db_getval(octl_generic_list_num, BPINDEX, 1);
  ASSERT_GE(offered, 1);
  std::string names;
  for (int k = 1; k <= offered; ++k) {
    const int entry = Db_getval(octl_generic_list_idx, BPINDEX, k) + 1;
    char name[40] = "";
    Db_gets(name, octl_generic_devlist_name, entry);
    names += std::string(name) + " ";
  }
  EXPECT_NE(names.find("EMON-200"), std::string::npos) << names;
  EXPECT_EQ(names.find("Lennox"), std::string::npos) << names;
}

// The level and action of the generic node's alarm that the alarm-log detail shows come from the
// node's own alarm settings.
TEST_F(Mmi_gn, AlarmDetailLevelAndAction) {
  Configure();
  Db_putval(0, alog_alarm_detail);
  Db_putval(ALARM_GENERIC, alog_lookup, 1);
  Db_putval(node, alog_arg1, 1);
  Db_putval(3, alog_arg2, 1);
  Db_putval(4, almg_generic_vq2, node, 3);
  Db_putval(2, almg_gn_action, node, 3);
  Run_get_code(6463);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 4);
  Mmi_value_register = Mmi_value_reg{};
  Run_get_code(6461);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100);
}

// ---- Generic schedule screens ------------------------------------------------------------------------
constexpr unsigned MAIN_MENU = 7092, SCHED_MENU = 7822, SCHED_MANAGER = 7818, SCHED_DETAIL = 7819, SCHED_NODES = 7820;

// ---- Pack and drive status grids -----------------------------------------------------------------
// The list's status line opens the status grid of the controller under the cursor: its name, the
// measured parameters (never the settings), a link to its configuration grid. On an empty site
// the line leads nowhere and the status grids still render.
TEST_F(Mmi_gn, PackAndDriveStatusGridsFromTheirLists) {
  struct Case {
    unsigned list, status, put, config;
    const char* name;
  } cases[] = {{7174, 7172, 6880, 7315, "Pack A"}, {7171, 7173, 6881, 7324, "Drive 1"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Links_to(c.list, c.status)) << c.list;
    EXPECT_TRUE(Links_to(c.status, c.config)) << c.status;
  }
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Pack_and_drive pd;
    if (configured) {
      Configure();
      pd = Configure_pack_and_drive();
    }
    for (const Case& c : cases) {
      for (int32_t& d : cur_dim) d = 1;
      cur_dim[DK_OCTL] = cur_dim[DK_DFILE] = 0;
      Open_and_read(c.list);
      const Variable_field* line = nullptr;
      for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
        if (screen_v_flds[i].link == c.status) line = &screen_v_flds[i];
      ASSERT_NE(line, nullptr) << c.list;
      Variable_field pressed = *line;
      global_v_fld = &pressed;
      Run_put_code(c.put);
      global_v_fld = &field;
      if (!configured) {
        EXPECT_EQ(pressed.link, 0) << "an empty list leads nowhere";
        Open_and_read(c.status);
        ASSERT_NE(Get_cur_grid(), nullptr);
        EXPECT_EQ(Get_cur_grid()->total, 0) << c.status;
        continue;
      }
      EXPECT_EQ(pressed.link, c.status);
      EXPECT_EQ(cur_dim[DK_OCTL], c.status == 7172 ? pd.pack : pd.drive);
      EXPECT_EQ(cur_dim[DK_DFILE], 2);
      const std::string all = Open_and_read(c.status);
      EXPECT_NE(all.find(c.name), std::string::npos) << all;
      Grid_rec* g = Get_cur_grid();
      ASSERT_NE(g, nullptr);
      const std::vector<int> rows = Listed(g);
      EXPECT_EQ(rows, (std::vector<int>{0, 2, 3, 4, 5})) << c.status << ": measured values only, no target";
      EXPECT_NE(all.find("Frequency"), std::string::npos) << all;
      EXPECT_EQ(all.find("Target"), std::string::npos) << all;
    }
  }
}

// Key 1 on the pack status grid opens the pack's commands; no other screen opens them, neither
// by a link nor by key 1. A command shows only when the controller's description supports it,
// and a confirmed command reaches the node.
TEST_F(Mmi_gn, PackCommandsOnlyFromThePackStatusGrid) {
  for (unsigned code = 7092; code <= 7846; ++code) EXPECT_FALSE(Links_to(code, 7836)) << code;
  Configure();
  const Pack_and_drive pd = Configure_pack_and_drive();
  Db_putval(1, syst_auth_level, 1);
  Device_slot& pack_slot = dev_slots[1];
  pack_slot.sp.defrost = 1;
  pack_slot.sp.light = 2;
  for (unsigned code : {7173u, 7168u, 7172u}) {
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = code == 7168 ? node : code == 7172 ? pd.pack : pd.drive;
    cur_dim[DK_DFILE] = code == 7168 ? 1 : 2;
    dialog_screen = nullptr;
    Open_and_read(code);
    Mmi_key(1);
    Update_mmi_screen();
    EXPECT_EQ(Screen_code_of(dialog_screen) == 7836u, code == 7172) << code;
  }
  ASSERT_EQ(Screen_code_of(dialog_screen), 7836u);
  std::string box;
  for (int r = 0; r < 24; ++r) {
    box += Row(r) + "\n";
    EXPECT_EQ(Row(r).find('?'), std::string::npos) << r << ": " << Row(r);
  }
  struct Line {
    const char* text;
    bool shown;
  } lines[] = {{"Defrost", true}, {"Start", true}, {"Stop", false},         {"Lights", true},
               {"Auto", true},    {"Cleaning", false}, {"Night Setback", false}, {"Main Switch", false}};
  for (const Line& l : lines) EXPECT_EQ(box.find(l.text) != std::string::npos, l.shown) << l.text << "\n" << box;
  // Defrost start, confirmed with key 1, goes to the evaporator controller of the context
  // through its own description's defrost parameter.
  dev_slots[0].sp.defrost = 2;
  static Variable_field fields[MAX_VAR_FIELDS];
  const int n = Unpack_variable_fields(fields, Get_screen_record(7836));
  std::vector<std::pair<int, int>> commands;
  Variable_field start{};
  for (int i = 0; i < n; ++i) {
    if (fields[i].put) commands.emplace_back(fields[i].put, fields[i].o);
    if (fields[i].put == 6906 && fields[i].o == 1) start = fields[i];
  }
  for (const auto& c : std::vector<std::pair<int, int>>{{6906, 1}, {6906, 2}, {6907, 3}, {6939, 3}, {6910, 2},
                                                        {6938, 3}, {6908, 2}, {6909, 1}})
    EXPECT_NE(std::find(commands.begin(), commands.end(), c), commands.end()) << c.first << "/" << c.second;
  Close_popup();
  Sent_log().clear();
  global_v_fld = &start;
  Run_put_code(6906);
  Mmi_key('1');
  global_v_fld = &field;
  EXPECT_FALSE(Sent_log().empty()) << "the confirmed defrost reaches the node";
  if (!Sent_log().empty()) { EXPECT_EQ(Sent_log()[0].dest & 0xFF, 5); }
}

// Main menu -> schedules menu -> schedule manager -> one schedule -> the nodes it serves; each
// renders on an empty site and on one with three schedules, an evaporator and a pack controller.
TEST_F(Mmi_gn, ScheduleScreensFromTheMainMenu) {
  EXPECT_TRUE(Links_to(MAIN_MENU, SCHED_MENU));
  EXPECT_TRUE(Links_to(SCHED_MENU, SCHED_MANAGER));
  EXPECT_TRUE(Links_to(SCHED_MANAGER, SCHED_DETAIL));
  EXPECT_TRUE(Links_to(SCHED_DETAIL, SCHED_NODES));
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure();
      Configure_pack_and_drive();
      Db_putval(3, gsp_count);
      Db_puts("Lights", gsp_name, 2);
      Db_putval(1, gsp_confirmed, 2);
      Db_putval(1, gsp_usage, 2);
      Db_putval(1, gsp_active, 2, 1);
      Db_puts("06:00 12/14", gsp_shtdn_on_time, 2);
      Db_putval(2, octl_gsp_case_lites, BPINDEX, node);
    }
    for (unsigned code : {SCHED_MENU, SCHED_MANAGER, SCHED_DETAIL, SCHED_NODES}) {
      for (int32_t& d : cur_dim) d = 1;
      cur_dim[DK_GSP] = 2;
      const std::string all = Open_and_read(code);
      if (!configured) continue;
      if (code == SCHED_MANAGER) {
        // Three lines: unnamed ones by number, the named one with its state; none past the count.
        EXPECT_NE(all.find(std::string(Get_phrase(3172)) + " 1"), std::string::npos) << all;
        EXPECT_NE(all.find("Lights"), std::string::npos) << all;
        EXPECT_NE(all.find(Get_list_phrase(4617, 1)), std::string::npos) << all;
        EXPECT_EQ(all.find(std::string(Get_phrase(3172)) + " 4"), std::string::npos) << all;
      } else if (code == SCHED_DETAIL) {
        EXPECT_NE(all.find("06:00 12/14"), std::string::npos) << all;  // sent on time
        EXPECT_NE(all.find(Get_phrase(2496)), std::string::npos) << all;  // off time never sent
        EXPECT_EQ(Db_getval(list_dim1), 0);
      } else if (code == SCHED_NODES) {
        // A case-lights schedule serves the evaporator's node, not the pack controller (its
        // description marks it as not taking schedules); the node follows schedule 2.
        EXPECT_NE(all.find("Dairy Case"), std::string::npos) << all;
        EXPECT_EQ(Db_getval(list_count), 1);
        EXPECT_EQ(Db_getval(list_mmi_bp, 2), node);
        EXPECT_NE(all.find(" X Dairy Case"), std::string::npos) << all;
      }
    }
  }
  // The manager's service box confirms every schedule, or withdraws them all.
  Open_and_read(SCHED_MANAGER);
  Run_put_code(6919);
  Update_mmi_screen();
  ASSERT_EQ(Screen_code_of(dialog_screen), 7837u);
  std::string box;
  for (int r = 0; r < 24; ++r) box += Row(r) + "\n";
  EXPECT_NE(box.find(Get_phrase(FPH_Enable_All)), std::string::npos) << box;
  global_v_fld = &field;
  for (int o : {1, 0}) {
    field.o = uint16_t(o);
    Run_put_code(6918);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(Db_getval(gsp_confirmed, g), o) << g;
  }
}

// A node's mark on the node list toggles the schedule it follows for the schedule's usage; the
// "All" line marks every listed node, then clears them again.
TEST_F(Mmi_gn, ScheduleNodeMarksFollowTheUsage) {
  Configure();
  const Pack_and_drive pd = Configure_pack_and_drive();
  struct Case {
    int usage;
    std::vector<int> nodes;  // the nodes listed
    int pnum;                // the node parameter a mark writes
  } cases[] = {{1, {node}, octl_gsp_case_lites},
               {2, {node, pd.pack, pd.drive}, octl_gsp_nite_setbk},
               {5, {node}, octl_gsp_defrost}};
  for (const Case& c : cases) {
    cur_dim[DK_GSP] = 4;
    Db_putval(c.usage, gsp_usage, 4);
    Db_putval(0, list_dim1);
    Open(SCHED_NODES);
    Run_init_code(8267);
    std::vector<int> listed;
    for (int i = 1; i <= Db_getval(list_count); ++i) listed.push_back(Db_getval(list_mmi_bp, i + 1));
    std::sort(listed.begin(), listed.end());
    std::vector<int> want = c.nodes;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(listed, want) << "usage " << c.usage;
    page_num = 1;
    field.o = 1;
    const int first = Db_getval(list_mmi_bp, 2);
    Run_put_code(6887);
    EXPECT_EQ(Db_getval(c.pnum, BPINDEX, first), 4) << c.usage;
    EXPECT_EQ(Text(6403), Get_phrase(226));
    Run_put_code(6887);
    EXPECT_EQ(Db_getval(c.pnum, BPINDEX, first), 0) << c.usage;
    field.o = 0;
    Run_put_code(6887);
    for (int n : c.nodes) EXPECT_EQ(Db_getval(c.pnum, BPINDEX, n), 4) << c.usage << " node " << n;
    EXPECT_EQ(Text(6403), Get_phrase(226));
    Run_put_code(6887);
    for (int n : c.nodes) EXPECT_EQ(Db_getval(c.pnum, BPINDEX, n), 0) << c.usage << " node " << n;
  }
}

// ---- HVAC units run by another maker's controller ---------------------------------------------------
// Each maker's status and settings screens render on an empty site and for a unit whose networked
// controller uses that maker's description; the lines the unit's reported values or its device id
// decide show or hide.
TEST_F(Mmi_gn, MakerUnitScreensShowWhatTheUnitReports) {
  struct Case {
    unsigned screen;
    const char* device_id;
    std::vector<std::pair<int, int32_t>> values;  // device parameter (1-based), value
    int status;                                   // hvac_status of the unit
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {7443, "LENNOX_010x", {{70, 1}, {71, 0}, {28, 2}}, 4, {"Device Model         LENN OX_0", "VAV", "Supply Fan"},
       {"Dehumidification"}},
      {7446, "LENNOX_020x", {{75, 1}}, 4, {"Economizer"}, {}},
      {7446, "LENNOX_020x", {{75, 0}}, 4, {}, {"Economizer"}},
      {7451, "CARRIER_010x", {{82, 2}, {84, 1}}, 4, {"P19 ", "P17 ", "P49 "}, {"P20 ", "P47 ", "Power Exhaust"}},
      {7451, "CARRIER_010x", {{82, 3}, {84, 2}, {77, 1}}, 4, {"P20 ", "P47 ", "Power Exhaust"}, {}},
      {7442, "MUN168_010x", {{30, 1}, {29, 0}}, 1, {"Down - Smoke", "Fault", "Air Flow On"}, {"Down - Fire"}},
      {7442, "MUN168_010x", {{29, 1}}, 0, {"Down - Fire", "Air Flow Off"}, {"Fault", "Down - Smoke"}},
      {7445, "MUN168_010x", {}, 4, {"Device Model"}, {}},
      {7439, "DT001216_001x", {}, 4, {"Air Handler"}, {"Rooftop Unit"}},
      {7439, "DT000016_000x", {}, 4, {"Rooftop Unit"}, {"Air Handler"}},
      {7467, "MUN168_010x", {{30, 1}}, 4, {"Alarms"}, {}},
      {7467, "MUN168_010x", {}, 4, {}, {"Alarms"}},
  };
  for (bool configured : {false, true}) {
    for (const Case& c : cases) {
      Reset_site();
      Db_putval(0, syst_auth_level, 1);
      Db_putval(1, hvac_num_of_ahu);
      Db_putval(7, hvac_cntl_mthd, 1);
      Db_putval(c.status, hvac_status, 1);
      int unit_node = 0;
      if (configured) {
        Device_slot& d = dev_slots[0];
        d.installed = 1;
        d.num_parm = 100;
        std::snprintf(d.device_id, sizeof d.device_id, "%s", c.device_id);
        std::snprintf(d.model_name, sizeof d.model_name, "%s", c.device_id);
        Db_puts(c.device_id, octl_generic_device_id, 1);
        for (int i = 0; i < 100; ++i)
          for (Dev_view* v : {&d.dev, &d.user}) std::snprintf(v->parm_text[i], sizeof v->parm_text[i], "P%d", i + 1);
        ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
        unit_node = Db_getval(hvgn_addr, 1);
        ASSERT_GT(unit_node, 0);
        Db_putval(1, octl_generic_file_idx, BPINDEX, unit_node);
        for (const auto& v : c.values) Gn_set_value(unit_node - 1, v.first - 1, v.second);
      }
      for (int32_t& d : cur_dim) d = 1;
      cur_dim[DK_OCTL] = unit_node;
      refresh_mode = 5;
      const std::string all = Open_and_read(c.screen);
      if (!configured) {
        EXPECT_EQ(all.find("Device Model"), std::string::npos) << c.screen << "\n" << all;
        continue;
      }
      for (const std::string& t : c.shown) EXPECT_NE(all.find(t), std::string::npos) << c.screen << " " << t << "\n" << all;
      for (const std::string& t : c.hidden) EXPECT_EQ(all.find(t), std::string::npos) << c.screen << " " << t << "\n" << all;
    }
  }
}

// The point lists of a monitoring screen: a field's place picks a listed input (list_mmi_bp) or,
// after them, a listed output (list_bpindex); its address number and its point kind come from the
// point's own board-point entry.
TEST_F(Mmi_gn, ListedPointsShowTheirAddressAndKind) {
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfcd_dleg_temp, 1));
  const int point = Db_getval(rfcd_dleg_temp, 1);
  ASSERT_GT(point, 0);
  ASSERT_EQ(AOK, Db_putval(301, dbsy_anlg_si_bdpt_num, BPINDEX, point));
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(point, list_mmi_bp, 2);
  Db_putval(0, list_bpindex, 1);
  flds_per_page = 0;
  field.o = 1;
  Run_get_code(6505);  // Get_bp_pt_fid
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 301);
  Bdpt bp{};
  Bdpt_decode_num(&bp, 2, 301);
  EXPECT_EQ(Text(6506), Get_list_phrase(4553, bp.kind));  // Get_bp_type_fid
  field.o = 2;  // past both lists
  Run_get_code(6505);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
}

}  // namespace

// ---- Device library list ---------------------------------------------------------------------------
// The list pressed at one of its lines: the field of that line (by its place and page) as pressed.
void Press_line(unsigned screen, int line, unsigned put) {
  static Variable_field fields[MAX_VAR_FIELDS];
  const int n = Unpack_variable_fields(fields, Get_screen_record(screen));
  for (int i = 0; i < n; ++i) {
    if (fields[i].o != line || fields[i].put != put) continue;
    Variable_field* was = global_v_fld;
    global_v_fld = &fields[i];
    Run_put_code(put);
    global_v_fld = was;
    return;
  }
  ADD_FAILURE() << "no line " << line << " on " << screen;
}

// The library list names every installed description, 16 a page, with its offer mark; a line
// toggles its mark unless a node runs that description; Show All marks every one, Show In Use
// only those the nodes run. The network menu leads to it; an empty library shows no lines.
TEST_F(Mmi_gn, DeviceLibraryListMarksAndPages) {
  constexpr unsigned LIBRARY = 7687, NETWORK_MENU = 7623, SET_HIDE = 6930, SHOW_ALL = 6931, SHOW_IN_USE = 6932;
  EXPECT_TRUE(Links_to(NETWORK_MENU, LIBRARY));
  Db_putval(0, syst_auth_level, 1);
  std::string all = Open_and_read(LIBRARY);
  for (int r = 6; r <= 21; ++r) EXPECT_EQ(Row(r).find_first_not_of(' '), std::string::npos) << "empty library, row " << r << ": " << Row(r);
  EXPECT_EQ(all.find(Get_phrase(2303)), std::string::npos) << "no Show All without a library";

  Configure();
  Db_puts("EVC100_0102", octl_generic_device_id, 1);
  Store_device_file_info("EVC100", "0102", "Evap", "EVC100.EDF", 1, 0, "");
  for (int i = 2; i <= 18; ++i) {
    char model[16];
    std::snprintf(model, sizeof model, "DEV%02d", i);
    Store_device_file_info(model, "0100", "Device", "DEV.EDF", 1, 0, "");
  }
  ASSERT_EQ(Db_getval(octl_generic_devlist_num), 18);
  for (int i = 1; i <= 18; ++i) Db_putval(i % 2, octl_generic_devlist_show, i);  // odd entries offered
  all = Open_and_read(LIBRARY);
  EXPECT_NE(all.find(Get_phrase(2303)), std::string::npos) << all;
  EXPECT_NE(all.find("Evap-0102"), std::string::npos) << all;
  EXPECT_NE(all.find("DEV16_0100"), std::string::npos) << all;
  EXPECT_EQ(all.find("DEV17_0100"), std::string::npos) << "16 a page\n" << all;
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(Row(5 + i)[2], i % 2 ? 'X' : ' ') << "line " << i << ": " << Row(5 + i);

  // A line toggles its mark; the description that the node runs keeps it.
  struct Press {
    int line;
    int shown_after;
  } presses[] = {{2, 1}, {2, 0}, {3, 0}, {1, 1}};
  for (const Press& p : presses) {
    Press_line(LIBRARY, p.line, SET_HIDE);
    EXPECT_EQ(Db_getval(octl_generic_devlist_show, p.line), p.shown_after) << "line " << p.line;
  }
  Press_line(LIBRARY, 1, SET_HIDE);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 1), 1) << "a description in use stays offered";

  // The second page holds entries 17 and 18, and no page follows.
  Page_key(3);
  Update_mmi_screen();
  ASSERT_EQ(page_num, 2);
  EXPECT_NE(Row(6).find("DEV17_0100"), std::string::npos) << Row(6);
  EXPECT_NE(Row(7).find("DEV18_0100"), std::string::npos) << Row(7);
  EXPECT_EQ(Row(8).find_first_not_of(' '), std::string::npos) << Row(8);
  EXPECT_EQ(Row(6)[2], 'X');
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);
  Press_line(LIBRARY, 2, SET_HIDE);  // line 2 of page 2: entry 18
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 18), 1);

  Run_put_code(SHOW_ALL);
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(Db_getval(octl_generic_devlist_show, i), 1) << i;
  Run_put_code(SHOW_IN_USE);
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(Db_getval(octl_generic_devlist_show, i), i == 1 ? 1 : 0) << i;
}

// ---- Power meter device grid ---------------------------------------------------------------------
// A networked power meter of the second kind: the meter's status page leads to its device grid,
// which lists the meter's measured parameters with their values and asks the meter for its
// readable parameters. Another meter's status page offers no grid; an empty site renders it empty.
TEST_F(Mmi_gn, PowerMeterDeviceGridFromTheMeterStatus) {
  constexpr unsigned METER_STATUS = 7797, METER_GRID = 7798, METER_CONFIG = 7787, CLEAR_PAGEBAR_GROUP = 6898;
  EXPECT_TRUE(Links_to(METER_STATUS, METER_GRID));
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Db_putval(5, emon_is_an_emon, 1);
    int meter = 0;
    if (configured) {
      Configure();
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
      meter = Db_getval(emgn_addr, 1);
      ASSERT_GT(meter, 0);
      ASSERT_NE(meter, node);
      Db_putval(6, dbsy_octl_gn_bdpt_num, BPINDEX, meter);
      Db_putval(1, octl_generic_file_idx, BPINDEX, meter);
      Db_puts("Main Meter", octl_name, BPINDEX, meter);
      Gn_set_value(meter - 1, 0, 611);
      Db_putval(NOW, octl_generic_timestamp, BPINDEX, meter, 1);
    }
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = meter;
    cur_dim[DK_DFILE] = configured ? 1 : 0;
    struct Kind {
      int emgn_type;
      bool offered;
    } kinds[] = {{1, false}, {2, true}};
    for (const Kind& k : kinds) {
      Db_putval(k.emgn_type, emgn_type, 1);
      const std::string all = Open_and_read(METER_STATUS);
      EXPECT_EQ(all.find("Device Grid") != std::string::npos, k.offered && configured)
          << k.emgn_type << "\n" << all;
    }
    // The meter's configuration page makes the meter's controller and description the context.
    cur_dim[DK_OCTL] = cur_dim[DK_DFILE] = 0;
    Open_and_read(METER_CONFIG);
    EXPECT_EQ(cur_dim[DK_OCTL], meter);
    EXPECT_EQ(cur_dim[DK_DFILE], configured ? 1 : 0);
    // The grid opens on its first group page.
    group_selection = 3;
    Press_line(METER_STATUS, 0, CLEAR_PAGEBAR_GROUP);
    EXPECT_EQ(group_selection, 0);
    Sent_log().clear();
    refresh_mode = 5;
    const std::string all = Open_and_read(METER_GRID);
    if (!configured) {
      EXPECT_TRUE(Sent_log().empty());
      continue;
    }
    EXPECT_NE(all.find("Main Meter"), std::string::npos) << all;
    EXPECT_NE(all.find("Case Temp"), std::string::npos) << all;
    EXPECT_NE(all.find("61.1"), std::string::npos) << all;
    EXPECT_EQ(all.find("Fan Delay"), std::string::npos) << "settings are not measures\n" << all;
    bool asked = false;
    for (const Sent_message& s : Sent_log()) asked = asked || ((s.dest & 0xFF) == 6 && Read_numbers(s) == std::vector<int>{1});
    EXPECT_TRUE(asked) << "the meter is asked for its readable parameter";
  }
}

// ---- Devices of a pack controller's circuits and drives ----------------------------------------------
// The pack configuration leads to the circuits (ten a page) and the drives of its suction group:
// each line names the controller and the description it runs, as the offered devices of its
// kind list it (a case controller's among the case-controller devices, a drive's among the
// drives); a circuit on the controller's own inputs shows as monitoring.
TEST_F(Mmi_gn, PackCircuitsAndDrivesShowTheirDevices) {
  constexpr unsigned PACK_CONFIG = 7313, CIRCUITS = 7314, DRIVES = 7323;
  EXPECT_TRUE(Links_to(PACK_CONFIG, CIRCUITS));
  EXPECT_TRUE(Links_to(PACK_CONFIG, DRIVES));
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure();
      Configure_pack_and_drive();
      Db_putval(12, rfct_num_of_circuits, 1);
      Db_putval(6, rfct_type, 1, 11);
      Db_putval(0, rfct_type, 1, 2);
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_addr, 1, 11, 1));
      const int deli = Db_getval(rfgn_addr, 1, 11, 1);
      Db_putval(9, dbsy_octl_gn_bdpt_num, BPINDEX, deli);
      Db_putval(1, octl_generic_file_idx, BPINDEX, deli);
      Db_puts("Deli 11", octl_name, BPINDEX, deli);
      const struct {
        int slot;
        const char *model, *name, *file;
        int category;
      } devices[] = {{0, "DRV300", "Other", "DRV300.EDF", 1 << 5},
                     {1, "EVC100", "Evap", "EVC100.EDF", 1},
                     {2, "PKC200", "Drive", "PKC200.EDF", 1 << 5}};
      for (const auto& d : devices) {
        Store_device_file_info(d.model, "0100", d.name, d.file, d.category, 0, "");
        if (!d.slot) continue;
        char id[32];
        std::snprintf(id, sizeof id, "%s_0100", d.model);
        Db_puts(id, octl_generic_device_id, d.slot);
        Db_puts(d.file, octl_generic_filename, d.slot);
      }
      for (int i = 1; i <= 3; ++i) Db_putval(1, octl_generic_devlist_show, i);
    }
    for (int32_t& d : cur_dim) d = 1;
    std::string all = Open_and_read(CIRCUITS);
    if (!configured) {
      EXPECT_EQ(all.find("Evap"), std::string::npos) << all;
      all = Open_and_read(DRIVES);
      EXPECT_EQ(all.find("Drive-"), std::string::npos) << all;
      continue;
    }
    EXPECT_NE(Row(6).find("Dairy Case"), std::string::npos) << all;
    EXPECT_NE(Row(6).find("Evap-0100"), std::string::npos) << "the offered device's name\n" << all;
    EXPECT_NE(Row(7).find(Get_phrase(2342)), std::string::npos) << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page, CIRCUITS) << "twelve circuits take two pages";
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(page_num, 2);
    EXPECT_NE(Row(6).find("Deli 11"), std::string::npos) << Row(6);
    EXPECT_NE(Row(6).find("Evap-0100"), std::string::npos) << Row(6);
    EXPECT_EQ(Row(8).find_first_not_of(' '), std::string::npos) << Row(8);
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);

    Go_to_screen(PACK_CONFIG);
    all = Open_and_read(DRIVES);
    EXPECT_NE(Row(6).find("Drive 1"), std::string::npos) << all;
    EXPECT_NE(Row(6).find("Drive-0100"), std::string::npos) << all;
    EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << "one drive\n" << all;
  }
}

// ---- Configuration files of a controller ------------------------------------------------------------
// The configuration-file page of a case controller offers only the listed ".cfx" files made for the
// controller's device (their device id begins with the device's); the one chosen becomes the file
// of the operation. Reached from the controller's configuration grid.
TEST_F(Mmi_gn, ConfigurationFilesOfTheControllersDevice) {
  constexpr unsigned EVAP_CONFIG_GRID = 7316, CONFIG_FILES = 7322;
  EXPECT_TRUE(Links_to(EVAP_CONFIG_GRID, CONFIG_FILES));
  char tmpl[] = "/tmp/mmi_gn_cfx_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string kept = Fs_data_dir();
  Fs_set_data_dir(dir.c_str());
  Set_device_dir(".\\");
  const struct {
    const char *name, *head;
  } files[] = {{"mine.cfx", "<CFG_DEVICE_ID>EVC100_0102_B\n"},
               {"other.cfx", "<CFG_DEVICE_ID>EVC100_0101\n"},
               {"notes.txt", "<CFG_DEVICE_ID>EVC100_0102\n"},
               {"plain.cfx", "no device id\n"}};
  for (const auto& f : files) std::ofstream(dir + "/" + f.name) << f.head << "<CFG_FILE_LAYOUT_TYPE>1\n";
  Db_putval(0, syst_auth_level, 1);
  for (bool configured : {false, true}) {
    Reset_site();
    if (configured) Configure();
    cur_dim[DK_SECT] = 0;
    refresh_mode = 5;
    const std::string all = Open_and_read(CONFIG_FILES);
    EXPECT_EQ(cur_dim[DK_SECT], 1);
    EXPECT_EQ(ask_upload, 0);
    if (!configured) continue;
    ASSERT_EQ(Db_getval(octl_dir_result_num, this_uconn), 1) << all;
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, octl_dir_result, 1, this_uconn);
    EXPECT_STREQ(name, "mine.cfx");
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, 1);
    Run_put_code(6946);  // the chooser of the listed files
    EXPECT_STREQ(mmi_filepath, "mine.cfx");
  }
  Fs_set_data_dir(kept.c_str());
  (void)!std::system(("rm -rf " + dir).c_str());
}

// The status grids of a case controller, a pack controller and a drive mark a controller that does
// not match its description, and the case and pack grids lead to the schedules unless the
// controller's model runs none.
TEST_F(Mmi_gn, StatusGridsMarkAMismatchAndOfferSchedules) {
  constexpr unsigned EVAP_GRID = 7168, PACK_GRID = 7172, DRIVE_GRID = 7173, SCHEDULE_MENU = 7822;
  struct Case {
    unsigned grid;
    bool schedules;
  } cases[] = {{EVAP_GRID, true}, {PACK_GRID, true}, {DRIVE_GRID, false}};
  for (const Case& c : cases) EXPECT_EQ(Links_to(c.grid, SCHEDULE_MENU), c.schedules) << c.grid;
  const std::string mismatch = Get_phrase(FPH_Mismatch), schedules = Get_phrase(FPH_Schedules);
  for (const Case& c : cases) {
    for (int variant = 0; variant < 3; ++variant) {  // as installed, mismatched, a model without schedules
      Reset_site();
      Db_putval(0, syst_auth_level, 1);
      Configure();
      const Pack_and_drive pd = Configure_pack_and_drive();
      const int n = c.grid == EVAP_GRID ? node : c.grid == PACK_GRID ? pd.pack : pd.drive;
      Db_putval(variant == 1, octl_generic_mismatch, BPINDEX, n);
      std::snprintf(dev_slots[c.grid == EVAP_GRID ? 0 : 1].model_name, sizeof dev_slots[0].model_name, "%s",
                    variant == 2 ? "RVX310-517" : "RVX310-500");
      for (int32_t& d : cur_dim) d = 1;
      cur_dim[DK_OCTL] = n;
      cur_dim[DK_DFILE] = c.grid == EVAP_GRID ? 1 : 2;
      const std::string all = Open_and_read(c.grid);
      EXPECT_EQ(Row(22).find(mismatch) != std::string::npos, variant == 1) << c.grid << " " << variant << "\n" << all;
      EXPECT_EQ(Row(19).find(schedules) != std::string::npos, c.schedules && variant != 2)
          << c.grid << " " << variant << "\n" << all;
    }
  }
}

// The alarm-log detail of a networked controller's alarm shows the level and action the controller's
// alarm is configured with; any other alarm shows neither.
TEST_F(Mmi_gn, AlarmDetailOfAControllersAlarmShowsItsSetup) {
  constexpr unsigned ALARM_DETAILS = 7562;
  Configure();
  Db_putval(0, syst_auth_level, 1);
  Db_putval(1, alog_count);
  Db_putval(0, alog_alarm_detail);
  Db_putval(node, alog_arg1, 1);
  Db_putval(3, alog_arg2, 1);
  Db_putval(2, almg_generic_vq2, node, 3);
  Db_putval(7, almg_gn_action, node, 3);
  const std::string level = Get_phrase(1341), action = Get_phrase(FPH_Action);  // level 2: "Enabled"
  struct Case {
    int alarm;
    bool shown;
  } cases[] = {{ALARM_GENERIC, true}, {ALARM_TEST, false}};
  for (const Case& c : cases) {
    Db_putval(c.alarm, alog_lookup, 1);
    const std::string all = Open_and_read(ALARM_DETAILS);
    EXPECT_EQ(Row(16).find(action) != std::string::npos, c.shown) << c.alarm << "\n" << all;
    EXPECT_EQ(Row(15).find(level) != std::string::npos, c.shown) << c.alarm << "\n" << all;
    EXPECT_EQ(Row(16).find(" 7") != std::string::npos, c.shown) << c.alarm << "\n" << all;
  }
}

// The device-description slots name what each holds and whether a controller runs it; a line makes
// its description the context and opens the device files. Reached from the device library.
TEST_F(Mmi_gn, DescriptionSlotsShowWhatRunsThem) {
  constexpr unsigned LIBRARY = 7687, SLOTS = 7096, FILE_LISTING = 7683, SET_FILE = 6865;
  EXPECT_TRUE(Links_to(LIBRARY, SLOTS));
  EXPECT_TRUE(Links_to(SLOTS, FILE_LISTING));
  const std::string yes = Get_phrase(FPH_Yes), no = Get_phrase(FPH_No);
  Db_putval(0, syst_auth_level, 1);
  std::string all = Open_and_read(SLOTS);
  for (int r = 6; r <= 15; ++r) EXPECT_NE(Row(r).find(no), std::string::npos) << "nothing runs an empty slot\n" << all;
  Configure();
  Db_puts("SPARE-200", octl_generic_device_name, 3);
  all = Open_and_read(SLOTS);
  struct Line {
    int row;
    const char* name;
    bool in_use;
  } lines[] = {{6, "EVC-100", true}, {7, "", false}, {8, "SPARE-200", false}};
  for (const Line& l : lines) {
    if (l.name[0]) { EXPECT_NE(Row(l.row).find(l.name), std::string::npos) << all; }
    EXPECT_EQ(Row(l.row).substr(26, 3).find(l.in_use ? yes : no), 0u) << l.row << "\n" << all;
  }
  cur_dim[DK_DFILE] = 0;
  Press_line(SLOTS, 3, SET_FILE);
  EXPECT_EQ(cur_dim[DK_DFILE], 3);
}

// The extended configuration of a case controller, a pack controller and a drive chooses which
// parameter the controller shows as its overview value ("Default" until one is chosen); a
// multi-section case controller has one choice per section it reports.
TEST_F(Mmi_gn, ExtendedConfigurationChoosesTheOverviewValue) {
  constexpr unsigned EVAP_EXT = 7320, PACK_EXT = 7321, DRIVE_EXT = 7325, CHOOSE = 6940;
  const struct {
    unsigned from, to;
  } links[] = {{7168, EVAP_EXT}, {7315, PACK_EXT}, {7324, DRIVE_EXT}};
  for (const auto& l : links) EXPECT_TRUE(Links_to(l.from, l.to)) << l.from;
  const std::string def = Get_phrase(1008), section2 = Get_phrase(2310);
  Db_putval(0, syst_auth_level, 1);
  for (unsigned screen : {PACK_EXT, DRIVE_EXT}) {
    const std::string all = Open_and_read(screen);
    EXPECT_EQ(all.find(def), std::string::npos) << "no controller, no choice\n" << all;
  }
  Open_and_read(EVAP_EXT);
  Configure();
  const Pack_and_drive pd = Configure_pack_and_drive();
  struct Case {
    unsigned screen;
    int node, file, choice;
    const char* chosen;
  } cases[] = {{EVAP_EXT, node, 1, 2, "Fan Delay"}, {PACK_EXT, pd.pack, 2, 3, "Status"}, {DRIVE_EXT, pd.drive, 2, 6, "Frequency"}};
  for (const Case& c : cases) {
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = c.node;
    cur_dim[DK_DFILE] = c.file;
    std::string all = Open_and_read(c.screen);
    EXPECT_NE(Row(6).find(def), std::string::npos) << c.screen << "\n" << all;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, c.choice);
    Press_line(c.screen, 1, CHOOSE);
    EXPECT_EQ(Db_getval(octl_status_overview_val, BPINDEX, c.node, 1), c.choice) << c.screen;
    all = Open_and_read(c.screen);
    EXPECT_NE(Row(6).find(c.chosen), std::string::npos) << c.screen << "\n" << all;
    EXPECT_EQ(all.find(section2), std::string::npos) << all;
  }
  // A controller reporting two sections: a choice per section, the second section's its own.
  Reset_site();
  Db_putval(0, syst_auth_level, 1);
  Configure_rack();
  Db_putval(1, rfgn_is_multi_evap, 1, 1);
  Configure();
  Db_putval(1, octl_generic_category, 1, 2);
  Sp_num_of_cases_idx(dev_slots[0]) = 7;
  Gn_set_value(node - 1, 6, 2);
  Db_putval(6, octl_status_overview_val, BPINDEX, node, 2);
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = 1;
  const std::string all = Open_and_read(EVAP_EXT);
  EXPECT_NE(Row(7).find(def), std::string::npos) << all;
  EXPECT_NE(Row(8).find(section2), std::string::npos) << all;
  EXPECT_NE(Row(8).find("Setpoint"), std::string::npos) << all;
  EXPECT_EQ(Row(9).find_first_not_of(' '), std::string::npos) << all;
}

// A schedule switched by an on/off input names that input on its detail page; one switched by
// time, or one whose input is not set, does not or says so.
TEST_F(Mmi_gn, ScheduleDetailNamesItsSwitchingInput) {
  constexpr unsigned SCHED_DETAIL_PAGE = 7819;
  Db_putval(0, syst_auth_level, 1);
  Db_putval(1, gsp_count);
  Db_puts("Door Switch", digi_name, BPINDEX, 5);
  const std::string label = Get_phrase(FPH_On_Off_Input), unset = Get_phrase(FPH_Not_configured);
  struct Case {
    int ctrl, input;
    std::string shown;
  } cases[] = {{0, 5, ""}, {1, 5, "Door Switch"}, {1, 0, unset}};
  for (const Case& c : cases) {
    Db_putval(c.ctrl, gsp_sched_ctrl, 1);
    Db_putval(c.input, gsp_oi_bpidx, 1);
    for (int32_t& d : cur_dim) d = 1;
    const std::string all = Open_and_read(SCHED_DETAIL_PAGE);
    EXPECT_EQ(Row(21).find(label) != std::string::npos, c.ctrl != 0) << all;
    if (!c.shown.empty()) EXPECT_NE(Row(21).find(c.shown), std::string::npos) << all;
    else EXPECT_EQ(Row(21).find("Door Switch"), std::string::npos) << all;
  }
}

// The case controller's status grid names the shown section (a sectioned controller's with its
// letter) only when its controller runs a description: without one there is no section line.
TEST_F(Mmi_gn, StatusGridNamesTheSectionWhenThereIsOne) {
  constexpr unsigned EVAP_GRID = 7168;
  struct Case {
    bool described, sectioned;
    int section;
    const char* shown;
  } cases[] = {{true, false, 1, "Dairy Case "}, {true, true, 1, "Dairy Casea"}, {false, false, 1, nullptr}};
  for (const Case& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Configure();
    Db_putval(c.sectioned, octl_generic_category, 1, 2);
    if (!c.described) Db_putval(0, octl_generic_file_idx, BPINDEX, node);
    cur_dim[DK_SECT] = c.section;
    const std::string all = Open_and_read(EVAP_GRID);
    if (c.shown) EXPECT_NE(Row(6).find(c.shown), std::string::npos) << c.section << "\n" << all;
    else EXPECT_EQ(Row(6).find("Dairy Case"), std::string::npos) << c.section << "\n" << all;
  }
}
