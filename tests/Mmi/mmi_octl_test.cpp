// Networked controllers on the list screens: the controller lists of a rack with an address that
// can be entered anew, the copy list naming circuits and nodes, the invalid-inputs list of sensor
// and on/off inputs, and the HVAC unit's settings list sending a fixed-point value at once.
#include <cstdio>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned VQC_LIST = 7238, DCU_LIST = 7275, GENERIC_LIST = 7286, COPY_LIST = 7317, INVALID_IO = 7653,
                   HVAC_SETTINGS = 7437, METER_SETTINGS = 7794,
                   HVAC_DEVICE_SETUP = 7435, HVAC_COPY_LIST = 7482;
constexpr unsigned LIGHTING_MENU = 7485, NODE_SERVICE = 7657, SERVICE_PANELS = 7497, SERVICE_BREAKERS = 7498,
                   LIGHT_PANELS = 7507, PANEL_BREAKERS = 7511, LIGHTING_CONFIG = 7499;
constexpr unsigned ZONE_PAGES[] = {7495, 7492, 7509, 7807};


class Mmi_octl : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Db_putval(0, syst_auth_level, 1);
    Sent_log().clear();
    gn_send_hook = Capture_sent;
  }
  void TearDown() override { gn_send_hook = nullptr; }
  // The index of the field of the open screen with put `put` and list position `o`, -1 none.
  static int Field_at(unsigned put, int o) {
    for (int i = 0; i < screen_var_count; ++i)
      if (screen_v_flds[i].put == put && screen_v_flds[i].o == o) return i;
    return -1;
  }
  // Commits `v` (an integer, or a real when `real`) through the put of field `at` of the open screen.
  static void Commit(int at, double v, bool real = false) {
    global_v_fld = &screen_v_flds[at];
    Mmi_value_register = Mmi_value_reg{};
    if (real) {
      Mmi_set_real(Mmi_value_register, float(v));
      Mmi_set_kind(Mmi_value_register, 0x201);
    } else {
      Mmi_set_whole(Mmi_value_register, int32_t(v));
      Mmi_set_kind(Mmi_value_register, 0x100);
    }
    Run_put_code(screen_v_flds[at].put);
  }
  static std::string Screen_text() {
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  // Moves the cursor onto the field of the open screen that links to `link`, as a click does, and
  // presses Enter; answers the screen that opened (0 when no field links there).
  static unsigned Enter_on_link(unsigned link) {
    int at = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && at < 0; ++i)
      if (screen_v_flds[i].link == link && Eval_cond_code(screen_v_flds[i].cond)) at = i;
    if (at < 0) return 0;
    return Click_and_enter(at);
  }
  // Gives networked point `point` of `kind` the address number `number`.
  static void Address(int kind, int point, int number) {
    ASSERT_EQ(AOK, Db_putval(number, Bp_kind[kind].pnum[0], BPINDEX, point)) << kind << " " << number;
  }
  static int Address_of(int holder, int sg, int ct, int ca) {
    Bdpt bp{};
    return Db_call_at(holder, sg, ct, ca, [&](auto... w) { return Db_get_bdpt(&bp, holder, w...); }) == AOK && bp.kind != 255 ? bp.num : 0;
  }
  // Rack 1 with suction group 1: circuit 1 of `type` with two controllers, circuit 2 of sensors.
  void Configure_rack(int type) {
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(type, rfct_type, 1, 1);
    Db_putval(0, rfct_type, 1, 2);
  }
  // `lps` panels of the first kind named "North LP", "East LP".. and `chs` of the second named
  // "South CH"..; each has an address.
  void Light_panels(int lps, int chs) {
    static const char* const lp_names[] = {"North LP", "East LP", "West LP"};
    static const char* const ch_names[] = {"South CH", "Back CH"};
    Db_putval(lps, lite_num_of_panels);
    Db_putval(chs, lite_num_of_cutlers);
    for (int i = 1; i <= lps; ++i) {
      const int point = Point(lite_panel_addr, i);
      Address(7, point, i);
      Db_puts(lp_names[i - 1], octl_name, BPINDEX, point);
    }
    for (int i = 1; i <= chs; ++i) {
      const int point = Point(lite_ch_addr, i);
      Address(14, point, i);
      Db_puts(ch_names[i - 1], octl_name, BPINDEX, point);
    }
  }
  Variable_field field;
};

// Every screen of this subject opens on an empty site without a "?" and lists nothing (a list
// says "Not configured" on its first line, nothing more).
TEST_F(Mmi_octl, ScreensOpenOnAnEmptySite) {
  for (unsigned code : {VQC_LIST, DCU_LIST, GENERIC_LIST, COPY_LIST, INVALID_IO, HVAC_SETTINGS, HVAC_COPY_LIST}) {
    SCOPED_TRACE(code);
    Clear_site(field);
    const std::string all = Open_fresh(code);
    EXPECT_EQ(current_screen_moi, code);
    for (int r = 5; r < 18; ++r) {
      const std::string row = Row(r);
      if (row.rfind(" Not configured", 0) == 0) {
        EXPECT_EQ(row.find_first_not_of(' ', 15), std::string::npos) << all;
        EXPECT_EQ(all.find("Not configured"), all.rfind("Not configured")) << all;
        continue;
      }
      EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << all;
    }
  }
}

// A controller list shows each controller of the rack with its address; an address typed on a line
// goes to that line's controller (and no other), a number the database refuses changes nothing.
TEST_F(Mmi_octl, ControllerListWritesTheLinesAddress) {
  const struct {
    unsigned screen;
    int type, count_pnum, holder;
  } lists[] = {
      {VQC_LIST, 2, rf16_num_of_vqc161s_in_circ, rf16_addr},
      {DCU_LIST, 5, rfdc_num_of_dc_in_circ, rfdc_addr},
      {GENERIC_LIST, 6, rfgn_num_of_gn_in_circ, rfgn_addr},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.screen);
    Clear_site(field);
    Configure_rack(l.type);
    Db_putval(2, l.count_pnum, 1, 1);
    const int kind = Db_parm_def(l.holder)->bp_kind;
    const int first = Point(l.holder, 1, 1, 1), second = Point(l.holder, 1, 1, 2);
    Address(kind, first, 11);
    Address(kind, second, 12);
    Db_puts("Deli one", octl_name, BPINDEX, first);
    Db_puts("Deli two", octl_name, BPINDEX, second);
    cur_dim[DK_RK] = 1;
    std::string all = Open_and_read(l.screen);
    ASSERT_EQ(bdpt_list_len, 2) << all;
    EXPECT_TRUE(Has(Row(5), "Deli one") && Has(Row(5), "11")) << all;
    EXPECT_TRUE(Has(Row(7), "Deli two") && Has(Row(7), "12")) << all;
    const int line2 = Field_at(6578, 2);
    ASSERT_GE(line2, 0);
    EXPECT_TRUE(screen_v_flds[line2].E) << "the address takes the cursor";
    const struct {
      int number, expected;  // the second controller's address after the entry
    } entries[] = {{23, 23}, {250, 23}};
    for (const auto& e : entries) {
      Commit(line2, e.number);
      EXPECT_EQ(Address_of(l.holder, 1, 1, 2), e.expected) << e.number;
      EXPECT_EQ(Address_of(l.holder, 1, 1, 1), 11) << e.number;
    }
    Update_mmi_screen();
    all = Screen_text();
    EXPECT_TRUE(Has(Row(7), "23")) << all;
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
  }
}

// The copy list of a standard circuit names each row: a node by its device name with its address, a
// circuit by its first case sensor with its number; all rows are shown, however many generic nodes
// the site has elsewhere.
TEST_F(Mmi_octl, CopyListNamesNodesAndCircuits) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_groups);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(4, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 1);  // the source circuit
  Db_putval(6, rfct_type, 1, 2);
  Db_putval(0, rfct_type, 1, 3);
  Db_putval(0, rfct_type, 1, 4);
  const int node = Point(rfgn_addr, 1, 2, 1);
  Address(16, node, 7);
  Db_puts("Deli GN", octl_name, BPINDEX, node);
  const int sensor3 = Point(rfct_case_temp, 1, 3, 1), sensor4 = Point(rfct_case_temp, 1, 4, 1);
  Db_puts("Dairy case", anlg_name, BPINDEX, sensor3);
  Db_puts("Meat case", anlg_name, BPINDEX, sensor4);
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 1;
  cur_dim[DK_OCTL] = 0;
  mmi_cells[0] = rfgn_addr;
  Reset_screen_stack();
  refresh_mode = 5;
  const std::string all = Open_and_read(COPY_LIST);
  ASSERT_EQ(Db_getval(list_count), 3) << all;
  const struct {
    int row;
    const char* name;
    const char* number;
  } rows[] = {{6, "Deli GN", "7"}, {7, "Dairy case", "3"}, {8, "Meat case", "4"}};
  for (const auto& r : rows) {
    EXPECT_EQ(Row(r.row).substr(3, std::string(r.name).size()), r.name) << all;
    EXPECT_EQ(Row(r.row).substr(25, 5), std::string(5 - std::string(r.number).size(), ' ') + r.number) << all;
  }
  EXPECT_EQ(Row(9).find_first_not_of(' '), std::string::npos) << all;
}

// The invalid-inputs list shows the sensor inputs, then the on/off inputs, each with its name,
// address and kind; a sensor input's address can be entered anew, while an entry on an on/off
// input's line writes no sensor input's address.
TEST_F(Mmi_octl, InvalidInputsListSensorThenOnOffInputs) {
  const int si = Point(rfcd_dleg_temp, 1), stale = Point(rfcd_dsch_psi, 1), oi = Point(rfct_box_door, 1, 1);
  Db_puts("Dleg temp", anlg_name, BPINDEX, si);
  Db_puts("Box door", digi_name, BPINDEX, oi);
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(si, list_mmi_bp, 2);
  Db_putval(stale, list_mmi_bp, 3);  // left behind by an earlier list
  Db_putval(1, list_bpindex, 1);
  Db_putval(oi, list_bpindex, 2);
  std::string all = Open_fresh(INVALID_IO);
  const struct {
    int row, kind, point;
    const char* name;
    int name_pnum;
  } lines[] = {{4, 2, si, "Dleg temp", dbsy_anlg_si_bdpt_num}, {5, 0, oi, "Box door", dbsy_digi_oi_bdpt_num}};
  for (const auto& l : lines) {
    Bdpt bp{};
    Bdpt_decode_num(&bp, 255, uint32_t(Db_getval(l.name_pnum, BPINDEX, l.point)));
    Bdpt_addr_text(&bp);
    const std::string row = Row(l.row);
    EXPECT_EQ(row.substr(1, std::string(l.name).size()), l.name) << all;
    EXPECT_NE(row.substr(22, 8).find(bp.text), std::string::npos) << bp.text << "\n" << all;
    EXPECT_EQ(row.substr(31, 2), Get_list_phrase(4553, l.kind)) << all;
  }
  EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << all;
  const int32_t stale_number = Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, stale);
  const int32_t oi_number = Db_getval(dbsy_digi_oi_bdpt_num, BPINDEX, oi);
  Commit(Field_at(6579, 2), 305);
  EXPECT_EQ(Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, stale), stale_number);
  EXPECT_EQ(Db_getval(dbsy_digi_oi_bdpt_num, BPINDEX, oi), oi_number);
  Commit(Field_at(6579, 1), 305);
  EXPECT_EQ(Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, si), 305);
}

// A fixed-point setting of the HVAC unit's device goes to the unit's node at once: stored in tenths
// and sent; a value beyond the device's limit is dropped, nothing sent.
TEST_F(Mmi_octl, HvacSettingSendsTheValue) {
  Device_slot& s = dev_slots[0];
  s.installed = 1;
  s.num_parm = 2;
  s.num_group = 1;
  const struct {
    char type;
    int32_t max;
    const char* text;
  } parms[] = {{'I', 100, "Fan Delay"}, {'F', 500, "Setpoint"}};
  for (int r = 0; r < 2; ++r) {
    s.vq2type[r] = uint8_t(parms[r].type);
    s.group[r] = 1;
    s.unit[r] = parms[r].type == 'F' ? 3 : 0;
    s.exponent[r] = parms[r].type == 'F' ? 1 : 0;
    s.min[r] = 0;
    s.max[r] = parms[r].max;
    s.rws[r] = 'W';
    for (Dev_view* v : {&s.dev, &s.user}) std::snprintf(v->parm_text[r], sizeof v->parm_text[r], "%s", parms[r].text);
  }
  Db_putval(1, hvac_num_of_ahu);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
  const int node = Db_getval(hvgn_addr, 1);
  ASSERT_GT(node, 0);
  Db_putval(9, dbsy_octl_gn_bdpt_num, BPINDEX, node);
  Db_putval(1, octl_generic_file_idx, BPINDEX, node);
  Gn_set_value(node - 1, 1, 380);
  Reset_screen_stack();
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = 1;
  cur_dim[DK_GROUP] = 1;
  std::string all = Open_and_read(HVAC_SETTINGS);
  EXPECT_TRUE(Has(all, "Setpoint")) << all;
  const int line = Field_at(6924, 2);
  ASSERT_GE(line, 0) << all;
  const struct {
    double typed;
    int32_t stored;
    bool sent;
  } cases[] = {{41.5, 415, true}, {60.0, 415, false}};
  for (const auto& c : cases) {
    Sent_log().clear();
    Commit(line, c.typed, true);
    EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, node, 2), c.stored) << c.typed;
    EXPECT_EQ(!Sent_log().empty(), c.sent) << c.typed;
    if (c.sent) { EXPECT_EQ(Sent_log()[0].bytes[0], 6); }
  }
  EXPECT_EQ(page_num, 1);
  refresh_mode = 4;
  Update_mmi_screen();
  all = Screen_text();
  EXPECT_TRUE(Has(all, "41.5")) << all;
}

// A generic meter's setting typed on its settings page goes to the meter's node (stored and sent
// there), never to the refrigeration node the context also names; a value beyond the device's
// limits is written as the device's minimum.
TEST_F(Mmi_octl, MeterSettingGoesToTheMetersNode) {
  Configure_rack(6);
  const int rf_node = Point(rfgn_addr, 1, 1, 1);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
  const int meter = Db_getval(emgn_addr, 1);
  ASSERT_GT(meter, 0);
  ASSERT_NE(meter, rf_node);
  Db_putval(1, emon_num_of_meters);
  Db_putval(5, emon_is_an_emon, 1);
  Device_slot& s = dev_slots[0];
  s.installed = 1;
  s.num_parm = 1;
  s.vq2type[0] = 'I';
  s.group[0] = 16;
  s.rws[0] = 'W';
  s.min[0] = 5;
  s.max[0] = 100;
  for (Dev_view* v : {&s.dev, &s.user}) std::snprintf(v->parm_text[0], sizeof v->parm_text[0], "%s", "CT RATIO");
  for (const auto& [node, number] : {std::pair{meter, 21}, std::pair{rf_node, 9}}) {
    Db_putval(number, dbsy_octl_gn_bdpt_num, BPINDEX, node);
    Db_putval(1, octl_generic_file_idx, BPINDEX, node);
  }
  Reset_screen_stack();
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_OCTL] = meter;
  cur_dim[DK_DFILE] = 1;
  const std::string all = Open_and_read(METER_SETTINGS);
  EXPECT_TRUE(Has(Row(5), "CT RATIO")) << all;
  const int line = Field_at(6860, 1);
  ASSERT_GE(line, 0) << all;
  const struct {
    int typed, stored;
  } cases[] = {{40, 40}, {250, 5}};
  for (const auto& c : cases) {
    Sent_log().clear();
    Commit(line, c.typed);
    EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, meter, 1), c.stored) << c.typed;
    EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, rf_node, 1), 0) << c.typed;
    ASSERT_FALSE(Sent_log().empty()) << c.typed;
    for (const Sent_message& m : Sent_log()) EXPECT_EQ(m.dest & 0xff, 21) << c.typed;
  }
}

// The HVAC unit's device setup offers the copy of its settings once the unit has a node: the copy
// list names the other units' nodes (with their addresses), never the unit's own node nor a
// refrigeration node; the node marked on its line, and only that one, takes the unit's settings
// and its node's configuration.
TEST_F(Mmi_octl, HvacCopyListCopiesToTheMarkedUnit) {
  Open_fresh(HVAC_DEVICE_SETUP);
  EXPECT_FALSE(Has(Screen_text(), "Copy Settings")) << "no node, nothing to copy";
  EXPECT_EQ(Enter_on_link(HVAC_COPY_LIST), 0u);

  // The nodes' description files are taken as loaded: no file is read here.
  struct Files_taken {
    Write_action loader = Db_set_write_action(Db_pidx(octl_generic_file_idx), [](Db_store_req*) { return int(AOK); });
    ~Files_taken() { Db_set_write_action(Db_pidx(octl_generic_file_idx), loader); }
  } files;
  Configure_rack(6);
  Point(rfgn_addr, 1, 1, 1);
  Db_putval(3, hvac_num_of_ahu);
  const char* names[] = {"AH one", "AH two", "AH three"};
  int node[3];
  for (int u = 1; u <= 3; ++u) {
    node[u - 1] = Point(hvgn_addr, u);
    Address(16, node[u - 1], 20 + u);
    Db_puts(names[u - 1], octl_name, BPINDEX, node[u - 1]);
    Db_putval(u, boot_octl_dim1, BPINDEX, node[u - 1]);
    Db_putval(u == 2 ? 0 : 1, octl_generic_file_idx, BPINDEX, node[u - 1]);
    Db_putval(u * 10, hvac_num_zone_sensors, u);
  }
  Db_putval(77, octl_generic_value, BPINDEX, node[0], 5);
  Open_fresh(HVAC_DEVICE_SETUP);
  ASSERT_EQ(Enter_on_link(HVAC_COPY_LIST), HVAC_COPY_LIST) << Screen_text();
  EXPECT_EQ(mmi_cells[0], hvgn_addr);
  EXPECT_EQ(cur_dim[DK_OCTL], node[0]);
  std::string all = Screen_text();
  ASSERT_EQ(Db_getval(list_count), 2) << all;
  EXPECT_FALSE(Has(all, "AH one")) << all;
  int row_of[3] = {0, 0, 0};
  for (int u = 2; u <= 3; ++u) {
    for (int r = 6; r <= 7; ++r)
      if (Has(Row(r), names[u - 1])) row_of[u - 1] = r;
    ASSERT_NE(row_of[u - 1], 0) << names[u - 1] << "\n" << all;
    const std::string address = std::to_string(Address_of(hvgn_addr, u, 1, 1));
    EXPECT_EQ(Row(row_of[u - 1]).substr(30 - address.size(), address.size()), address) << all;
  }
  EXPECT_EQ(Row(8).find_first_not_of(' '), std::string::npos) << all;

  // Mark the second unit's node on its own line.
  const int mark = Field_at(6886, row_of[1] - 5);
  ASSERT_GE(mark, 0) << all;
  global_v_fld = &screen_v_flds[mark];
  Run_put_code(6886);
  refresh_mode = 4;
  Update_mmi_screen();
  all = Screen_text();
  const std::string x = Get_phrase(226);
  EXPECT_EQ(Row(row_of[1]).substr(1, x.size()), x) << all;
  EXPECT_NE(Row(row_of[2]).substr(1, x.size()), x) << all;

  const int copy = Field_at(6885, 0);
  ASSERT_GE(copy, 0) << all;
  global_v_fld = &screen_v_flds[copy];
  Run_put_code(6885);
  ASSERT_TRUE(msgbox_key_callback) << all;
  msgbox_key_callback('1');
  EXPECT_EQ(Db_getval(hvac_num_zone_sensors, 2), 10);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, node[1], 5), 77);
  EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, node[1]), 1);
  EXPECT_EQ(Db_getval(hvac_num_zone_sensors, 3), 30);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, node[2], 5), 0);
}

// ---- Light panels -------------------------------------------------------------------------------------------
// The light-panel screens and the lighting zone pages open on an empty and on a configured site
// without "?"; the service selection is reached from the lighting menu and the node service menu
// and leads to the service breakers page.
TEST_F(Mmi_octl, LightPanelScreensRender) {
  EXPECT_TRUE(Links_to(LIGHTING_MENU, SERVICE_PANELS));
  EXPECT_TRUE(Links_to(NODE_SERVICE, SERVICE_PANELS));
  EXPECT_TRUE(Links_to(SERVICE_PANELS, SERVICE_BREAKERS));
  EXPECT_TRUE(Links_to(LIGHTING_MENU, LIGHT_PANELS));
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Light_panels(2, 1), Db_putval(1, lite_num_of_zones), Db_putval(2, lite_num_of_relays, 1);
    for (unsigned code : {SERVICE_PANELS, SERVICE_BREAKERS, LIGHT_PANELS, PANEL_BREAKERS, LIGHTING_CONFIG})
      Open_fresh(code);
    for (unsigned code : ZONE_PAGES) Open_fresh(code);
  }
  // An empty site lists no panel.
  Clear_site(field);
  Db_putval(0, syst_auth_level, 1);
  const std::string all = Open_fresh(SERVICE_PANELS);
  for (int r = 4; r < 14; ++r) EXPECT_EQ(Row(r).find_first_not_of(' '), std::string::npos) << all;
}

// The panel rows of the service selection and of the panels list show only for listed panels:
// each row names its panel and its kind; the first model's type line stands below the panels list
// while panels of the first kind are of that model.
TEST_F(Mmi_octl, LightPanelRowsShowTheirKind) {
  const std::string type = Get_phrase(FPH_Type);
  const struct {
    int lps, chs, model;
    std::vector<std::string> kinds;  // rows 4.. of the selection
    bool type_line;
  } cases[] = {{2, 1, 0, {"LP", "LP", "CH"}, true}, {2, 1, 1, {"LP", "LP", "CH"}, false}, {0, 1, 0, {"CH"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lps * 100 + c.chs * 10 + c.model);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Light_panels(c.lps, c.chs);
    Db_putval(c.model, lite_powerlink_type);
    std::string all = Open_fresh(SERVICE_PANELS);
    for (size_t i = 0; i < 5; ++i) {
      const std::string row = Row(4 + int(i));
      if (i < c.kinds.size()) {
        EXPECT_EQ(row.substr(22, 2), c.kinds[i]) << all;
        EXPECT_TRUE(Has(row, c.kinds[i] == "LP" ? (i ? "East LP" : "North LP") : "South CH")) << all;
      } else {
        EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << all;
      }
    }
    all = Open_fresh(LIGHT_PANELS);
    EXPECT_EQ(Has(Row(17), type), c.type_line) << all;
  }
}

// A panel's line on the service selection opens that panel's breakers (either kind): fourteen a
// page, the third page the last; a breaker follows its zone (on or off) until a state is chosen,
// which overrides that breaker of that panel's kind and no other.
TEST_F(Mmi_octl, ServiceBreakersOverrideTheLinesPanel) {
  Light_panels(2, 1);
  const struct {
    int line;            // the panel's row on the selection (1-based)
    const char* name;
    int ovr, state;      // the kind's override and state tables
    int panel;           // the panel's index in its kind
  } cases[] = {{2, "East LP", lite_powerlink_ovr, lite_powerlink_state, 2},
               {3, "South CH", lite_cutler_ovr, lite_cutler_state, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Db_putval(1, c.state, c.panel, 3);
    Open_fresh(SERVICE_PANELS);
    int at = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].link == SERVICE_BREAKERS && screen_v_flds[i].o == c.line) at = i;
    ASSERT_GE(at, 0);
    ASSERT_EQ(Click_and_enter(at), SERVICE_BREAKERS);
    std::string all = Open_and_read(SERVICE_BREAKERS);
    EXPECT_TRUE(Has(Row(3), c.name)) << all;
    EXPECT_TRUE(Has(Row(8), Get_phrase(489))) << all;  // breaker 3 is on
    EXPECT_TRUE(Has(Row(9), Get_phrase(488))) << all;  // breaker 4 is off
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(page_num, 2);
    const int line = Field_at(6792, 2);  // breaker 16
    ASSERT_GE(line, 0);
    Commit(line, 2);
    EXPECT_EQ(Db_getval(c.ovr, c.panel, 16), 2);
    if (c.ovr == lite_powerlink_ovr) {  // the first kind's panel is told which breaker to switch
      EXPECT_EQ(Db_getval(lite_powerlink_retry_counter, 1), c.panel);
      EXPECT_EQ(Db_getval(lite_powerlink_retry_counter, 2), 16);
    }
    for (int other : {lite_powerlink_ovr, lite_cutler_ovr}) {
      for (int panel : {1, 2}) {
        if (other != c.ovr || panel != c.panel) {
          EXPECT_EQ(Db_getval(other, panel, 16), 0) << other << " " << panel;
        }
      }
    }
    EXPECT_EQ(Db_getval(c.ovr, c.panel, 2), 0);
    refresh_mode = 3;
    Update_mmi_screen();
    EXPECT_TRUE(Has(Row(7), Get_list_phrase(4338, 2))) << Screen_text();
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(page_num, 3);
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);
    EXPECT_FALSE(Has(Screen_text(), Get_phrase(FPH_PG_DN_for_more))) << Screen_text();
    Db_putval(0, c.ovr, c.panel, 16);
  }
}

// The lighting zone's pages page on 1, 2, 3, 4 and end on the fourth.
TEST_F(Mmi_octl, LightingZonePagesPageOn) {
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Db_putval(1, lite_num_of_zones), Db_putval(2, lite_num_of_relays, 1);
    Open_fresh(ZONE_PAGES[0]);
    for (size_t i = 1; i < std::size(ZONE_PAGES); ++i) {
      EXPECT_EQ(Mmi_screen_hdr.next_page, ZONE_PAGES[i]);
      Page_key(3);
      Update_mmi_screen();
      EXPECT_EQ(current_screen_moi, ZONE_PAGES[i]);
    }
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);
  }
}

}  // namespace
