// Panel lines of a rooftop unit's dehumidification, a light panel's breaker zones, the file
// listing's location and the miscellaneous relays and inputs: each reachable on its screen, drawn on
// an empty and a configured site, and choosing or storing what it should.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned RTC_CONFIG = 7407, DEHUMID_CONFIG = 7391, RTC_ANALOG_DEHUMID = 7410;
constexpr unsigned HVAC_UNIT_PAGE2 = 7406, HVAC_UNIT_PAGE3 = 7405, HVAC_UNIT_PAGE4 = 7392;
constexpr unsigned LIGHTING_MENU = 7485, LIGHT_PANELS = 7507, PANEL_BREAKERS = 7511;
constexpr unsigned FILE_LISTING = 7683;
constexpr unsigned MISC_RELAYS = 7755, MISC_INPUTS = 7757, MISC_SENSORS = 7756, MISC_RELAY = 7752,
                   RELAY_SERVICE = 7764, INPUT_SERVICE = 7765, SENSOR_SERVICE = 7766, MISC_MENU = 7754;
constexpr unsigned RELAY_POINTS = 7748, SENSOR_POINTS = 7749, INPUT_POINTS = 7750, OUTPUT_POINTS = 7751;

class Mmi_last50b : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  void TearDown() override { unit_type = 74; }
  // The index of the first field of the open screen with put `put` (or sublist `sublist`) and
  // list word `o`, -1 none.
  static int Field_with(unsigned put, unsigned sublist, int o = -1) {
    for (int i = 0; i < screen_var_count; ++i) {
      const Variable_field& f = screen_v_flds[i];
      if ((put && f.put != put) || (sublist && f.sublist != sublist)) continue;
      if (o < 0 || f.o == o) return i;
    }
    return -1;
  }
  // The cursor brought to field i of the open screen (its sublist runs), then Enter; answers the
  // screen that follows.
  static unsigned Enter_on(int i) {
    Set_cursor_field(i);
    Run_sublist_code(screen_v_flds[i].sublist);
    Enter_field(0);
    Update_mmi_screen();
    return current_screen_moi;
  }
  // Commits `value` through the put of field i of the open screen.
  static void Commit(int i, int value) {
    global_v_fld = &screen_v_flds[i];
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    Run_put_code(screen_v_flds[i].put);
  }
  // HVAC unit 1 run by a rooftop controller, with `cool` cooling stages and dehumidification `type`.
  static void Rooftop_unit(int cool, int type) {
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(1, hvac_ahu_exists, 1);
    Db_putval(2, hvac_cntl_mthd, 1);
    Db_putval(cool, hvcl_num_of_cool_stages, 1);
    Db_putval(type, hvdh_type, 1);
  }
  // `n` miscellaneous relays, on/off inputs, sensor inputs and variable outputs named "Relay 1"..,
  // "Input 1".., "Sensor 1".. and "Output 1"..; answers the relays' points.
  std::vector<int> Misc_points(int n) {
    std::vector<int> relays;
    const struct {
      int holder, count, name_pnum;
      const char* name;
    } arrays[] = {{mis_ro, mis_ro_count, digi_name, "Relay %d"},
                  {mis_oi, mis_oi_count, digi_name, "Input %d"},
                  {mis_si, mis_si_count, anlg_name, "Sensor %d"},
                  {mis_vo, mis_vo_count, anlg_name, "Output %d"}};
    for (const auto& a : arrays) {
      for (int i = 1; i <= n; ++i) {
        const int point = Point(a.holder, i);
        char name[20];
        std::snprintf(name, sizeof name, a.name, i);
        Db_puts(name, a.name_pnum, BPINDEX, point);
        if (a.holder == mis_ro) relays.push_back(point);
      }
      Db_putval(n, a.count);
    }
    return relays;
  }
  Variable_field field;
};

// The unit's dehumidification line opens the rooftop controller's own page under analog temperature
// control, else the unit's dehumidification set-up.
TEST_F(Mmi_last50b, RooftopDehumidificationLineChoosesItsPage) {
  const struct {
    int analog;
    unsigned opens;
  } cases[] = {{0, DEHUMID_CONFIG}, {1, RTC_ANALOG_DEHUMID}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.analog);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Rooftop_unit(2, 1);
    Db_putval(c.analog, rtc_temp_cntl);
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(RTC_CONFIG);
    const int line = Field_with(6719, 0);
    ASSERT_GE(line, 0);
    EXPECT_EQ(screen_v_flds[line].r, 9);
    EXPECT_EQ(Enter_on(line), c.opens);
  }
}

// The dehumidification set-up: the kind offers none or cooling on a rooftop unit, cooling only with
// cooling stages; the measure and the night setback show only while the unit dehumidifies.
TEST_F(Mmi_last50b, RooftopDehumidificationSetUp) {
  const std::string method = Get_phrase(FPH_Control_method), setback = Get_phrase(FPH_Night_Setback);
  // An empty site: the kind alone.
  std::string all = Open_fresh(DEHUMID_CONFIG);
  EXPECT_FALSE(Has(all, method)) << all;
  EXPECT_FALSE(Has(all, setback)) << all;
  const struct {
    int cool, type;    // the unit before
    int chosen;        // the kind chosen on the line
    int stored;        // the kind kept
  } cases[] = {{2, 0, 1, 1}, {0, 0, 1, 0}, {2, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cool * 100 + c.type * 10 + c.chosen);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Rooftop_unit(c.cool, c.type);
    Db_putval(2, hvdh_cntl_mthd, 1);
    Db_putval(1, hvdh_nsetbk_enable, 1);
    all = Open_fresh(DEHUMID_CONFIG);
    EXPECT_EQ(Has(all, method), c.type != 0) << all;
    EXPECT_EQ(Has(all, setback), c.type != 0) << all;
    if (c.type) {
      EXPECT_TRUE(Has(Row(5), Get_list_phrase(4464, 2))) << all;  // "Inside Dew"
      EXPECT_TRUE(Has(Row(6), Get_list_phrase(4369, 1))) << all;  // yes
    }
    const int kind = Field_with(6711, 0);
    ASSERT_GE(kind, 0);
    global_v_fld = &screen_v_flds[kind];
    Run_sublist_code(screen_v_flds[kind].sublist);
    EXPECT_EQ(sublist_len, 2);
    EXPECT_EQ(sublist_val[0], 0);
    EXPECT_EQ(sublist_val[1], 1);
    Commit(kind, c.chosen);
    EXPECT_EQ(Db_getval(hvdh_type, 1), c.stored);
  }
}

// The unit pages page on through the sensors page that follows the second: 2, 3, 4.
TEST_F(Mmi_last50b, UnitPagesPageOnThroughTheThirdPage) {
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, hvac_num_of_ahu);
      Db_putval(1, hvac_cntl_mthd, 1);
      Db_putval(1, hvdh_type, 1);
      Db_putval(1, hvdm_damper_enabled, 1);
    }
    Open_fresh(HVAC_UNIT_PAGE2);
    EXPECT_EQ(Mmi_screen_hdr.next_page, HVAC_UNIT_PAGE3);
    Page_key(3);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, HVAC_UNIT_PAGE3);
    const std::string all = Open_and_read(HVAC_UNIT_PAGE3);
    EXPECT_TRUE(Has(Row(1), Get_phrase(FPH_HVAC_Unit))) << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page, HVAC_UNIT_PAGE4);
  }
}

// The lighting menu leads to the light panels; a panel's line opens its breakers, where a breaker's
// zone is chosen from the zones and relays switched by panels of that kind and stored in that
// kind's table for the breaker of the page shown.
TEST_F(Mmi_last50b, BreakerZoneChosenFromThePanelKindsRelays) {
  ASSERT_TRUE(Links_to(LIGHTING_MENU, LIGHT_PANELS));
  // An empty site: no panel lines.
  std::string all = Open_fresh(LIGHT_PANELS);
  EXPECT_EQ(Field_with(0, 0), 0);
  EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << all;

  Db_putval(1, lite_num_of_panels);
  Db_putval(1, lite_num_of_cutlers);
  const int lp = Point(lite_panel_addr, 1), ch = Point(lite_ch_addr, 1);
  Db_puts("North LP", octl_name, BPINDEX, lp);
  Db_puts("South CH", octl_name, BPINDEX, ch);
  // Zone 1 on two relays of the first kind's panels, zone 2 on one relay of the second kind's, zone 3
  // on its own relays.
  Db_putval(3, lite_num_of_zones);
  const struct {
    int zone, type, relays, name;
  } zones[] = {{1, 0, 2, 1}, {2, 2, 1, 2}, {3, 1, 1, 3}};
  for (const auto& z : zones) {
    Db_putval(z.type, lite_zone_type, z.zone);
    Db_putval(z.relays, lite_num_of_relays, z.zone);
    Db_putval(z.name, lite_zone_name_type, z.zone);
  }
  const std::string zone1 = Get_list_phrase(4344, 1), zone2 = Get_list_phrase(4344, 2);
  const struct {
    int line;                        // the panel's line on the list (0-based)
    const char* name;
    int table;                       // where a breaker's zone is kept
    std::vector<int> offered;        // the values listed
    int pick;                        // the position chosen
    std::string shown;               // the breaker's zone afterwards
  } cases[] = {
      {0, "North LP", lite_powerlink_zone, {0, 9, 10}, 2, zone1 + " 1b"},
      {1, "South CH", lite_cutler_zone, {0, 17}, 1, zone2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t& d : cur_dim) d = 1;
    Reset_screen_stack();
    all = Open_and_read(LIGHT_PANELS);
    EXPECT_TRUE(Has(Row(4 + c.line), c.name)) << all;
    const int line = Field_with(0, 7915, c.line + 1);
    ASSERT_GE(line, 0);
    ASSERT_EQ(Enter_on(line), PANEL_BREAKERS);
    all = Open_and_read(PANEL_BREAKERS);
    EXPECT_TRUE(Has(Row(3), c.name)) << all;
    EXPECT_TRUE(Has(Row(7), Get_phrase(2489))) << all;  // breaker 2 has no zone yet
    // Breaker 2 of the second page is breaker 16.
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(page_num, 2);
    const int breaker = Field_with(0, 7945, 2);
    ASSERT_GE(breaker, 0);
    EXPECT_EQ(screen_v_flds[breaker].t, FT_DY);
    Set_cursor_field(breaker);
    Run_sublist_code(screen_v_flds[breaker].sublist);
    ASSERT_EQ(dynlist_func, Dynlist_lite_gen);
    Field_edit_key(20);
    ASSERT_EQ(edit_mode, 1);
    const uint8_t* items = reinterpret_cast<const uint8_t*>(dynlist_items);  // one byte an item
    EXPECT_EQ(std::vector<int>(items, items + dynlist_count), c.offered);
    dynlist_index = c.pick;
    dynlist_func(-3);
    Field_edit_key(21);
    EXPECT_EQ(Db_getval(c.table, 1, 16), c.offered[c.pick]);
    EXPECT_EQ(Db_getval(c.table, 1, 2), 0);
    const int other = c.table == lite_powerlink_zone ? lite_cutler_zone : lite_powerlink_zone;
    EXPECT_EQ(Db_getval(other, 1, 16), 0);
    Update_mmi_screen();
    all.clear();
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_EQ(Row(7).substr(10, c.shown.size()), c.shown) << all;
    Db_putval(0, c.table, 1, 16);
  }
}

// The file listing's location line: on a unit of the gateway program it chooses the controller's
// listing or the unit's own, from the listing's first page; a controller has only its own and no line.
TEST_F(Mmi_last50b, FileListingLocationLine) {
  const std::string remote = Get_phrase(FPH_Remote);
  const struct {
    int run_mode;
    bool shown;
  } modes[] = {{74, false}, {82, true}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.run_mode);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    unit_type = m.run_mode;
    this_uconn = 2;
    std::string all = Open_fresh(FILE_LISTING);
    EXPECT_EQ(Has(Row(10), remote), m.shown) << all;
    if (!m.shown) {
      EXPECT_EQ(Db_getval(octl_dir_location), 0);
      continue;
    }
    const int line = Field_with(6926, 0);
    ASSERT_GE(line, 0);
    EXPECT_EQ(screen_v_flds[line].p, octl_dir_location);
    for (int chosen : {1, 0}) {
      // Two entries in the controller's listing, none in this unit's: the first listing line shows
      // only while the controller's listing is chosen.
      Db_putval(2, octl_dir_result_num, 1);
      Db_putval(0, octl_dir_result_num, 2);
      page_num = 2;
      Commit(line, chosen);
      EXPECT_EQ(Db_getval(octl_dir_location), chosen);
      EXPECT_EQ(page_num, 1);
      Variable_field first = screen_v_flds[line];
      first.o = 1;
      global_v_fld = &first;
      EXPECT_EQ(Eval_cond_code(5720) != 0, chosen == 1);  // Is_82_and_remote
      EXPECT_FALSE(Eval_cond_code(5721));                 // Is_82_and_local
      all = Open_and_read(FILE_LISTING);
      EXPECT_TRUE(Has(Row(10), Get_list_phrase(4369, chosen))) << all;
    }
  }
}

// ---- Miscellaneous relays and on/off inputs ------------------------------------------------------

// The lists of each kind, the service lists and one relay's page open through their list init: the
// point lists take eight rows a page and the others ten, each keeps Page Down only while rows remain;
// the relay's page takes the context's relay alone and leaves paging to the screen.
TEST_F(Mmi_last50b, MiscellaneousListsOpenWithTheirRows) {
  const struct {
    unsigned screen;
    int count;       // configured relays and inputs
    int per_page;    // rows a page the init sets
    int rows;        // rows listed
    bool more;       // Page Down kept
    const char* first;  // the first row's name, "" none
  } cases[] = {
      {RELAY_SERVICE, 0, 10, 0, false, ""},         {RELAY_SERVICE, 10, 10, 10, false, "Relay 1"},
      {RELAY_SERVICE, 12, 10, 12, true, "Relay 1"}, {INPUT_SERVICE, 0, 10, 0, false, ""},
      {INPUT_SERVICE, 12, 10, 12, true, "Input 1"}, {MISC_RELAYS, 12, 10, 12, true, "Relay 1"},
      {MISC_RELAY, 0, 0, 1, false, ""},             {MISC_RELAY, 12, 0, 1, false, "Relay 3"},
      {RELAY_POINTS, 8, 8, 8, false, "Relay 1"},    {RELAY_POINTS, 9, 8, 9, true, "Relay 1"},
      {SENSOR_POINTS, 0, 8, 0, false, ""},          {SENSOR_POINTS, 12, 8, 12, true, "Sensor 1"},
      {INPUT_POINTS, 12, 8, 12, true, "Input 1"},   {OUTPUT_POINTS, 12, 8, 12, true, "Output 1"},
      {RELAY_POINTS, 0, 8, 0, false, ""},           {INPUT_POINTS, 0, 8, 0, false, ""},
      {OUTPUT_POINTS, 0, 8, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << " with " << c.count);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Misc_points(c.count);
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_MISRO] = 3;
    std::string all = Open_and_read(c.screen);
    EXPECT_EQ(flds_per_page, c.per_page);
    EXPECT_EQ(bdpt_list_len, c.rows);
    EXPECT_EQ(Db_getval(list_count), c.rows);
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, c.more);
    if (*c.first) EXPECT_TRUE(Has(Row(4), c.first)) << all;
    else EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << all;
  }
}

// Each line of the relay list leads to that relay's own page; the relay and input lists lead to
// their service lists as the sensor list leads to its own; the menu leads to the point lists.
TEST_F(Mmi_last50b, RelayLineOpensItsRelayPage) {
  EXPECT_TRUE(Links_to(MISC_RELAYS, RELAY_SERVICE));
  EXPECT_TRUE(Links_to(MISC_INPUTS, INPUT_SERVICE));
  EXPECT_TRUE(Links_to(MISC_SENSORS, SENSOR_SERVICE));
  for (unsigned s : {RELAY_POINTS, SENSOR_POINTS, INPUT_POINTS, OUTPUT_POINTS}) EXPECT_TRUE(Links_to(MISC_MENU, s)) << s;
  Misc_points(12);
  const struct {
    int page, line, relay;
  } cases[] = {{1, 2, 2}, {2, 1, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relay);
    Open_fresh(MISC_RELAYS);
    page_num = c.page;
    int mark = -1;
    for (int i = 0; i < screen_var_count; ++i)
      if (screen_v_flds[i].sublist == 7865 && screen_v_flds[i].o == c.line) mark = i;
    ASSERT_GE(mark, 0);
    EXPECT_EQ(Enter_on(mark), MISC_RELAY);
    EXPECT_EQ(cur_dim[DK_MISRO], c.relay);
    EXPECT_EQ(Db_getval(list_mmi_bp, 2), Db_getval(mis_ro, c.relay));
    EXPECT_TRUE(Has(Row(4), "Relay " + std::to_string(c.relay))) << Row(4);
  }
}

// The relay's page stores its control input and its four delays for the relay the context names,
// and shows them when opened again; the control input is chosen among "Not configured", the on/off
// inputs and the calculated points of the on/off kind.
TEST_F(Mmi_last50b, RelayPageStoresItsRelaysSettings) {
  const std::vector<int> relays = Misc_points(3);
  const int input = Point(rfct_mon_digi_oi, 1, 1);
  Db_puts("Door switch", digi_name, BPINDEX, input);
  Db_putval(4, cal_formula_units, 7);
  Db_putval(0, dbsy_cal_node_type, 7);  // calculated point 7 reads as an on/off input
  for (int c = 1; c <= 96; ++c)
    if (c != 7) Db_putval(255, dbsy_cal_node_type, c);
  cur_dim[DK_MISRO] = 2;
  auto field_of = [](int pnum) {
    for (int i = 0; i < screen_var_count; ++i)
      if (screen_v_flds[i].p == pnum && screen_v_flds[i].put) return i;
    return -1;
  };
  Reset_screen_stack();
  std::string all = Open_and_read(MISC_RELAY);
  const int control = field_of(mis_ro_oi_control_point);
  ASSERT_GE(control, 0);
  global_v_fld = &screen_v_flds[control];
  Run_sublist_code(screen_v_flds[control].sublist);
  ASSERT_EQ(dynlist_func, Dynlist_mis_ctrl_pt_gen);
  Mmi_value_register = Mmi_value_reg{};
  dynlist_func(-2);
  const std::vector<int> offered(dynlist_items, dynlist_items + dynlist_count);
  EXPECT_NE(std::find(offered.begin(), offered.end(), input), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), -7), offered.end());
  EXPECT_EQ(offered.front(), 0);
  for (int r : relays) EXPECT_EQ(std::find(offered.begin(), offered.end(), r), offered.end()) << r;
  Commit(control, input);
  const struct {
    int pnum, value, row;
  } delays[] = {{mis_ro_predelay, 5, 9}, {mis_ro_postdelay, 7, 10}, {mis_ro_min_offtime, 3, 11}, {mis_ro_min_ontime, 999, 12}};
  for (const auto& d : delays) {
    const int i = field_of(d.pnum);
    ASSERT_GE(i, 0) << d.pnum;
    Commit(i, d.value);
  }
  EXPECT_EQ(Db_getval(mis_ro_oi_control_point, 2), input);
  all = Open_and_read(MISC_RELAY);
  EXPECT_TRUE(Has(Row(7), "Door switch")) << all;
  for (const auto& d : delays) {
    SCOPED_TRACE(d.pnum);
    EXPECT_EQ(Db_getval(d.pnum, 2), d.value);
    EXPECT_EQ(Db_getval(d.pnum, 1) | Db_getval(d.pnum, 3), 0);
    char shown[8];
    std::snprintf(shown, sizeof shown, "%3d", d.value);
    EXPECT_EQ(Row(d.row).substr(22, 3), shown) << all;
  }
  EXPECT_EQ(Db_getval(mis_ro_oi_control_point, 1) | Db_getval(mis_ro_oi_control_point, 3), 0);
}

// A line of a service list sets its own point to manual on: the eleventh relay or input from the
// first line of the second page.
TEST_F(Mmi_last50b, ServiceLineSetsItsPointManual) {
  const struct {
    unsigned screen;
    int holder;
  } cases[] = {{RELAY_SERVICE, mis_ro}, {INPUT_SERVICE, mis_oi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Misc_points(12);
    Open_fresh(c.screen);
    page_num = 2;
    const int line = Field_with(6583, 0, 1);
    ASSERT_GE(line, 0);
    Commit(line, 1);
    const int point = Db_getval(c.holder, 11);
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, point), 2);
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, point), 1);
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, Db_getval(c.holder, 1)), 0);
    page_num = 1;
  }
}

// The numbers of the miscellaneous-point screens are reached only from the miscellaneous screens:
// no other screen still leads to a number its node screen left.
TEST_F(Mmi_last50b, MiscellaneousNumbersReachedOnlyFromMiscellaneousScreens) {
  const unsigned misc[] = {7748, 7749, 7750, 7751, 7752, 7764, 7765};
  for (unsigned from = 7092; from <= 7846; ++from) {
    const Screen_record* r = Get_screen_record(from);
    if (!r || r->group == 11) continue;
    for (unsigned to : misc) EXPECT_FALSE(Links_to(from, to)) << from << " -> " << to;
  }
  const struct {
    unsigned from, to;
  } moved[] = {{7096, 7804}, {7787, 7793}, {7166, 7781}, {7776, 7783}, {7777, 7784}};
  for (const auto& m : moved) EXPECT_TRUE(Links_to(m.from, m.to)) << m.from << " -> " << m.to;
}

// ---- The configuration menus -----------------------------------------------------------------------

constexpr unsigned RACK_CONFIG = 7674, HVAC_CONFIG = 7336, LIGHTING_CONFIG = 7499, MISC_CONFIG = 7747,
                   ALARM_CONFIG = 7516, CONFIG_MAIN = 7671, POINT_VALUES = 7806, CONFIGURE_RACK_INFO = 7226,
                   RS_CONFIG_MENU = 7225, CALC_POINTS = 7772, STORE_MENU = 7586;

// Racks 1 and 3 of the store ("A" with two suction groups, "C" with one), one HVAC unit, one
// lighting zone, two miscellaneous points of each kind and a calculated point.
void Configured_site() {
  const struct {
    int rack, groups;
    const char* id;
  } racks[] = {{1, 2, "A"}, {3, 1, "C"}};
  for (const auto& r : racks) {
    Db_putval(1, refr_rack_exists, r.rack);
    Db_putval(r.groups, refr_num_of_sctn_grps_per_rack, r.rack);
    Db_puts(r.id, refr_racks_id, r.rack);
  }
  Db_putval(2, refr_num_of_racks);
  Db_putval(3, refr_num_of_sctn_groups);
  Db_putval(1, hvac_num_of_ahu);
  Db_putval(1, hvac_ahu_exists, 1);
  Db_putval(1, lite_num_of_zones);
  Db_putval(7, cal_formula_units, 4);
}

// Prev and Next on each of the five configuration menus step round the ring, both ways, on an empty
// and on a configured site.
TEST_F(Mmi_last50b, ConfigurationMenusStepRoundTheRing) {
  const unsigned ring[] = {RACK_CONFIG, HVAC_CONFIG, LIGHTING_CONFIG, MISC_CONFIG, ALARM_CONFIG};
  constexpr int N = sizeof ring / sizeof ring[0];
  for (int configured = 0; configured < 2; ++configured) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Configured_site();
    for (int i = 0; i < N; ++i) {
      const struct {
        int key;
        unsigned to;
      } steps[] = {{14, ring[(i + 1) % N]}, {13, ring[(i + N - 1) % N]}};
      for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << ring[i] << " key " << st.key << " site " << configured);
        Open_fresh(ring[i]);
        Mmi_key(st.key);
        Update_mmi_screen();
        EXPECT_EQ(current_screen_moi, st.to);
      }
    }
  }
}

// The configuration main menu leads to each menu of the ring (the refrigeration line keeps leading
// to the pack configuration); the store menu does not lead to the point values, which nothing
// fills yet.
TEST_F(Mmi_last50b, ConfigurationMainMenuLeadsIntoTheRing) {
  for (unsigned to : {HVAC_CONFIG, LIGHTING_CONFIG, MISC_CONFIG, ALARM_CONFIG}) EXPECT_TRUE(Links_to(CONFIG_MAIN, to)) << to;
  EXPECT_FALSE(Links_to(STORE_MENU, POINT_VALUES));
  EXPECT_FALSE(Links_to(STORE_MENU, MISC_CONFIG));
  // The cursor of the configuration main menu lands on the line of the screen left pending.
  for (unsigned pending : {HVAC_CONFIG, LIGHTING_CONFIG, ALARM_CONFIG}) {
    SCOPED_TRACE(pending);
    Reset_screen_stack();
    pending_screen_moi = uint16_t(pending);
    Open_and_read(CONFIG_MAIN);
    EXPECT_EQ(screen_v_flds[Mmi_screen_hdr.start].link, pending);
    EXPECT_EQ(pending_screen_moi, 0);
  }
}

// The new screens render on an empty and a configured site: the rack configuration lists the
// existing racks by their identifiers with their suction groups; the miscellaneous configuration
// menu leads to the point lists of each kind, the tagged lists, the calculated points and the
// override counts; the point values render at their new number.
TEST_F(Mmi_last50b, ConfigurationScreensRender) {
  for (int configured = 0; configured < 2; ++configured) {
    SCOPED_TRACE(configured);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Configured_site();
    const std::string racks = Open_fresh(RACK_CONFIG);
    EXPECT_TRUE(Has(racks, "Rack Configuration")) << racks;
    EXPECT_EQ(Has(Row(6), "Rack A"), configured == 1) << racks;
    EXPECT_EQ(Has(Row(8), "Rack C"), configured == 1) << racks;
    if (configured) {
      EXPECT_EQ(Row(6).substr(14, 2), " 2") << racks;
      EXPECT_EQ(Row(8).substr(14, 2), " 1") << racks;
    }
    EXPECT_FALSE(Has(Row(10), "Rack")) << racks;
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
    EXPECT_TRUE(Has(Open_fresh(MISC_CONFIG), "Misc Points Configuration"));
    EXPECT_FALSE(Open_fresh(ALARM_CONFIG).empty());
    EXPECT_FALSE(Open_fresh(POINT_VALUES).empty());
    EXPECT_FALSE(Open_fresh(CONFIG_MAIN).empty());
  }
  for (unsigned to : {7755u, 7756u, 7757u, 7758u, 7759u, 7760u, 7761u, 7762u, CALC_POINTS, 7813u})
    EXPECT_TRUE(Links_to(MISC_CONFIG, to)) << to;
}

// A rack's line of the rack configuration opens that rack's information; leaving it goes on to the
// rack's suction-group configuration menu while the rack has suction groups.
TEST_F(Mmi_last50b, RackLineOpensItsRackInformation) {
  Configured_site();
  Open_fresh(RACK_CONFIG);
  int mark = -1;
  for (int i = 0; i < screen_var_count; ++i)
    if (screen_v_flds[i].link == CONFIGURE_RACK_INFO && screen_v_flds[i].o == 2) mark = i;
  ASSERT_GE(mark, 0);
  EXPECT_EQ(Enter_on(mark), CONFIGURE_RACK_INFO);
  EXPECT_EQ(cur_dim[DK_RK], 3);
  EXPECT_TRUE(Has(Open_and_read(CONFIGURE_RACK_INFO), "C"));
  Go_back_screens(1);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, RS_CONFIG_MENU);
}

// Calculated points opened from the miscellaneous configuration menu are configured (title
// "Configure Calculations", editable); opened from the miscellaneous status menu they are shown
// read-only with the status title.
TEST_F(Mmi_last50b, CalculatedPointsConfiguredFromTheConfigurationMenu) {
  Configured_site();
  const struct {
    unsigned menu;
    const char* title;
    const char* second;  // the second title line
    bool read_only;
  } cases[] = {{MISC_CONFIG, "Configure Calculations", "", false}, {MISC_MENU, "Calculations", "Status", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    Open_fresh(c.menu);
    if (c.menu == MISC_CONFIG) {
      int mark = -1;
      for (int i = 0; i < screen_var_count; ++i)
        if (screen_v_flds[i].link == CALC_POINTS) mark = i;
      ASSERT_GE(mark, 0);
      EXPECT_EQ(Enter_on(mark), CALC_POINTS);
    } else {
      Push_screen(0);
      Go_to_screen(CALC_POINTS);
      Update_mmi_screen();
    }
    const std::string first = Row(1), second = Row(3);
    EXPECT_EQ(first.substr(first.find_first_not_of(' '), first.find_last_not_of(' ') - first.find_first_not_of(' ') + 1), c.title);
    EXPECT_EQ(Has(second, "Status"), *c.second != 0) << second;
    EXPECT_EQ(edit_denied_phrase == 4, c.read_only);
    EXPECT_EQ(bdpt_list_len, 1);
  }
}

// Opening the alarm configuration menu clears the list selection left by an earlier alarm list.
TEST_F(Mmi_last50b, AlarmConfigurationMenuClearsTheListSelection) {
  Db_putval(5, list_count);
  Db_putval(4, list_nodetype, 1);
  Open_fresh(ALARM_CONFIG);
  EXPECT_EQ(Db_getval(list_count), 0);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 0);
}

// The HVAC units' configuration carries the number of units, so that a site without HVAC units (sent
// here from the main menu) gets its first units: one step down from the opening cursor reaches the
// number, and the units written appear as lines.
TEST_F(Mmi_last50b, HvacUnitsConfigurationSetsTheNumberOfUnits) {
  Open_fresh(HVAC_CONFIG);
  const int count = Field_with(6533 /* Put_mmi_fld */, 0);
  ASSERT_GE(count, 0);
  EXPECT_EQ(screen_v_flds[count].p, hvac_num_of_ahu);
  Move_field_cursor(3);
  EXPECT_EQ(current_location, count);
  EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << Row(5);
  Commit(count, 2);
  EXPECT_EQ(Db_getval(hvac_num_of_ahu), 2);
  EXPECT_EQ(Db_getval(hvac_ahu_exists, 2), 1);
  const std::string all = Open_fresh(HVAC_CONFIG);
  EXPECT_NE(Row(5).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_NE(Row(6).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_TRUE(Has(Row(16), "2")) << all;
}

// The gas valve's heating settings on the unit's panel pages: the supply-air target is a temperature
// (120.0 on a fresh site), and the low-fire position line of the heating settings stores the
// low-fire position, refusing one below the minimum opening (20 % on a fresh site).
TEST_F(Mmi_last50b, GasValveSettingsOnTheHeatingPages) {
  constexpr unsigned HEATING_CONFIG = 7404, HEATING_SETTINGS = 7359;
  constexpr unsigned LOW_FIRE_PUT = 6700;
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, hvac_num_of_ahu);
      Db_putval(1, hvac_ahu_exists, 1);
      Db_putval(1, hvac_cntl_mthd, 1);
      ASSERT_LE(Gl_putval(2, hvht_aux_type, 1), AOKDON);
    }
    std::string all = Open_fresh(HEATING_CONFIG);
    EXPECT_EQ(Has(all, "120.0"), configured) << all;
    all = Open_fresh(HEATING_SETTINGS);
    EXPECT_EQ(Has(all, Get_phrase(FPH_Low_Fire)), configured) << all;
  }
  Db_putval(1, hvht_ctrl_gas_from, 1);
  EXPECT_FALSE(Has(Open_fresh(HEATING_CONFIG), "120.0"));

  // Both low-fire lines (the configuration page's stands for a gas valve followed by stages).
  ASSERT_LE(Gl_putval(3, hvht_aux_type, 1), AOKDON);
  for (unsigned screen : {HEATING_SETTINGS, HEATING_CONFIG}) {
    SCOPED_TRACE(screen);
    Db_putval(0, hvht_gas_valve_low_fire_pos, 1);
    Open_fresh(screen);
    const int line = Field_with(LOW_FIRE_PUT, 0);
    ASSERT_GE(line, 0);
    EXPECT_EQ(screen_v_flds[line].p, hvht_gas_valve_low_fire_pos);
    const struct {
      int value, stored;
    } cases[] = {{35, 35}, {19, 35}, {20, 20}};
    for (const auto& c : cases) {
      Commit(line, c.value);
      EXPECT_EQ(Db_getval(hvht_gas_valve_low_fire_pos, 1), c.stored) << c.value;
      EXPECT_EQ(Db_getval(hvht_gas_valve_min_open, 1), 20) << c.value;
    }
  }
}

// ---- The pack configuration -------------------------------------------------------------------------

constexpr unsigned PACK_CONFIG = 7675, PACK_CONTROLLER = 7313;

// The configuration main menu's refrigeration line opens the pack configuration, with racks or
// without; the menu opened again puts its cursor back on that line. On a site without racks the
// pack configuration offers a new rack, which takes identifier A and comes back as the rack's line.
TEST_F(Mmi_last50b, RefrigerationLineOpensThePackConfiguration) {
  for (int configured = 0; configured < 2; ++configured) {
    SCOPED_TRACE(configured);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Configured_site();
    Open_fresh(CONFIG_MAIN);
    const int line = Field_with(6614 /* Check_4_no_refrig */, 0);
    ASSERT_GE(line, 0);
    EXPECT_EQ(Enter_on(line), PACK_CONFIG);
    EXPECT_EQ(pending_screen_moi, PACK_CONFIG);
    const std::string all = Open_and_read(PACK_CONFIG);
    EXPECT_TRUE(Has(all, "Pack Configuration")) << all;
    EXPECT_TRUE(Has(all, "New Rack")) << all;
    // The cursor opens on the first line shown: the first rack, else the racks' configuration.
    EXPECT_EQ(screen_v_flds[current_location].link, configured ? PACK_CONTROLLER : RACK_CONFIG);
    EXPECT_TRUE(Has(all, "Rack Configuration")) << all;
    EXPECT_EQ(Has(Row(6), "Rack A"), configured == 1) << all;
    EXPECT_TRUE(Links_to(PACK_CONFIG, RACK_CONFIG));

    Reset_screen_stack();
    pending_screen_moi = PACK_CONFIG;
    Open_and_read(CONFIG_MAIN);
    EXPECT_EQ(Mmi_screen_hdr.start, line);
    EXPECT_EQ(pending_screen_moi, 0);
  }
  // The first rack of an empty site, added by the panel's supervisor.
  Clear_site(field);
  for (int u = 1; u <= 4; ++u) Db_putval(7, syst_auth_level, u);
  ASSERT_EQ(Db_putval(0x0101, syst_auth_acct_level, 1), AOK);
  Open_fresh(PACK_CONFIG);
  const int add = Field_with(6626 /* Select_new_rack */, 0);
  ASSERT_GE(add, 0);
  EXPECT_EQ(Enter_on(add), CONFIGURE_RACK_INFO);
  EXPECT_EQ(cur_dim[DK_RK], 1);
  EXPECT_TRUE(Has(Open_and_read(CONFIGURE_RACK_INFO), "A"));
  Go_back_screens(1);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, PACK_CONFIG);
  EXPECT_TRUE(Has(Row(6), "Rack A")) << Row(6);
  EXPECT_EQ(Row(6).substr(14, 2), " 1") << Row(6);
}

// A rack's line opens the configuration of the pack controller of the rack's suction group, that
// rack and its pack controller taken as the context; the rack's alarm line leads here too.
TEST_F(Mmi_last50b, PackConfigurationRackLineOpensItsPack) {
  Configured_site();
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(2, refr_sctn_grp_index, 1, 2);
  Db_putval(3, refr_sctn_grp_index, 3, 1);
  const int pack = Point(rfgn_pack, 3);
  const std::string all = Open_fresh(PACK_CONFIG);
  EXPECT_TRUE(Has(Row(6), "Rack A")) << all;
  EXPECT_EQ(Row(6).substr(14, 2), " 2") << all;
  EXPECT_TRUE(Has(Row(8), "Rack C")) << all;
  EXPECT_FALSE(Has(Row(10), "Rack")) << all;
  int line = -1;
  for (int i = 0; i < screen_var_count; ++i)
    if (screen_v_flds[i].link == PACK_CONTROLLER && screen_v_flds[i].o == 2) line = i;
  ASSERT_GE(line, 0);
  EXPECT_EQ(Enter_on(line), PACK_CONTROLLER);
  EXPECT_EQ(cur_dim[DK_RK], 3);
  EXPECT_EQ(cur_dim[DK_SG], 3);
  EXPECT_EQ(cur_dim[DK_OCTL], pack);
  Open_and_read(PACK_CONTROLLER);

  Open_fresh(7215);  // the rack's configuration
  const int alarms = Field_with(6759 /* Set_refrig_alarm_screen */, 0);
  ASSERT_GE(alarms, 0);
  EXPECT_EQ(Enter_on(alarms), PACK_CONFIG);
}

// The HVAC units' configuration lists ten units a page: with twelve units the first page shows
// units 1 to 10 and pages on, the second shows 11 and 12 and stops.
TEST_F(Mmi_last50b, HvacUnitsConfigurationTenUnitsAPage) {
  Db_putval(12, hvac_num_of_ahu);
  for (int u = 1; u <= 12; ++u) Db_putval(1, hvac_ahu_exists, u);
  std::string all = Open_fresh(HVAC_CONFIG);
  EXPECT_EQ(flds_per_page, 10);
  EXPECT_EQ(Row(5).substr(4, 3), "1  ") << all;
  EXPECT_EQ(Row(14).substr(4, 3), "10 ") << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, HVAC_CONFIG);
  Mmi_key(18);  // page down
  Update_mmi_screen();
  ASSERT_EQ(page_num, 2);
  all.clear();
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_EQ(all.find('?'), std::string::npos) << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
  EXPECT_EQ(Row(5).substr(4, 3), "11 ") << all;
  EXPECT_EQ(Row(6).substr(4, 3), "12 ") << all;
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;
  // Unit 12's line takes unit 12 as the context.
  const int unit12 = Field_with(0, 0, 2);
  ASSERT_GE(unit12, 0);
  EXPECT_EQ(Enter_on(unit12), 7337u);
  EXPECT_EQ(cur_dim[DK_AH], 12);
}

}  // namespace
