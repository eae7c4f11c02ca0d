// Panel lines of a rooftop unit's dehumidification, a light panel's breaker zones and the file
// listing's location: each reachable on its screen, drawn on an empty and a configured site, and
// choosing or storing what it should.
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned RTC_CONFIG = 7407, DEHUMID_CONFIG = 7391, RTC_ANALOG_DEHUMID = 7410;
constexpr unsigned HVAC_UNIT_PAGE2 = 7390, HVAC_UNIT_PAGE3 = 7405, HVAC_UNIT_PAGE4 = 7392;
constexpr unsigned LIGHTING_MENU = 7485, LIGHT_PANELS = 7507, PANEL_BREAKERS = 7511;
constexpr unsigned FILE_LISTING = 7683;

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
    Mmi_value_register.flags = 0x100;
    Mmi_value_register.value.integer = value;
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

  Db_putval(1, lite_num_of_panels, 1);
  Db_putval(1, lite_num_of_cutlers, 1);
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

}  // namespace
