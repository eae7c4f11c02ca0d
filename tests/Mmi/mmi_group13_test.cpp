// The settings list of the racks of one compressor each and the settings of one rack's suction
// group; and the miscellaneous and rail-heat pages on their own screens, reached from the pages
// before them.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned SINGLE_COMP = 7810, OVERRIDE = 7813, SINGLE_COMP_CONFIG = 7814, SUCTION_INFO_CFG_1 = 7816,
                   MISCELLANEOUS_2 = 7566, MISCELLANEOUS = 7575, RAIL_HEAT = 7682, SUCTION_INFO_CFG_2 = 7241,
                   SUCTION_INFO_CFG_3 = 7240;

class Mmi_group13 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Site(0);
  }
  // A cleared site with a supervisor logged on and `racks` racks of one compressor each.
  void Site(int racks) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Single_comp_racks(racks);
  }
  // The index of the first field of the open screen whose parameter is `p`; -1 when none.
  static int Field_of(int p) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].p == p) return i;
    return -1;
  }
  Variable_field field;
};

// The settings list opens with its context back on the first rack, compressor and circuit, ten
// racks a page: the eleventh rack is on the second page, and a list of three has no second page.
TEST_F(Mmi_group13, SingleCompConfigPagesTenRacksFromTheFirst) {
  struct Case {
    int racks;
    unsigned next;
  } cases[] = {{3, 0}, {12, SINGLE_COMP_CONFIG}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.racks);
    Site(c.racks);
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 5;
    Go_to_screen(SINGLE_COMP_CONFIG);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, SINGLE_COMP_CONFIG);
    EXPECT_EQ(flds_per_page, 10);
    EXPECT_EQ(cur_dim[DK_CT], 1);
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
    EXPECT_TRUE(Has(Row(4), "Comp 1")) << all;
    EXPECT_TRUE(Has(Row(4 + c.racks - 1 < 13 ? 4 + c.racks - 1 : 13), c.racks < 10 ? "Comp 3" : "Comp 10")) << all;
    EXPECT_FALSE(Has(all, "Comp 11")) << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next);
    if (c.next) {
      Page_key(3);
      Update_mmi_screen();
      EXPECT_EQ(page_num, 2);
      EXPECT_TRUE(Has(Row(4), "Comp 11")) << Row(4);
      EXPECT_TRUE(Has(Row(5), "Comp 12")) << Row(5);
      EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);
    }
  }
}

// The single-compressor list leads to the settings list, and Setup on a line opens the suction
// settings of that line's rack.
TEST_F(Mmi_group13, SetupOpensTheSuctionSettingsOfItsRack) {
  EXPECT_TRUE(Links_to(SINGLE_COMP, SINGLE_COMP_CONFIG));
  Site(3);
  Open_fresh(SINGLE_COMP_CONFIG);
  int setup = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].o == 2 && screen_v_flds[i].link == SUCTION_INFO_CFG_1) setup = i;
  ASSERT_GE(setup, 0);
  EXPECT_EQ(Click_and_enter(setup), SUCTION_INFO_CFG_1);
  EXPECT_EQ(cur_dim[DK_SG], 2);
  EXPECT_EQ(cur_dim[DK_RK], 2);
  std::string all;
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_TRUE(Has(Row(4), "Comp 2")) << all;
  EXPECT_EQ(all.find('?'), std::string::npos) << all;
}

// On the second page the first line is the eleventh rack's: a target typed there is that rack's
// suction group's, and its Setup opens that rack's settings.
TEST_F(Mmi_group13, SecondPageLinesActOnTheirOwnRacks) {
  Site(12);
  Open_fresh(SINGLE_COMP_CONFIG);
  Page_key(3);
  Update_mmi_screen();
  ASSERT_EQ(page_num, 2);
  int target = -1, setup = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    if (screen_v_flds[i].o != 1) continue;
    if (screen_v_flds[i].p == rfsg_temp_target) target = i;
    if (screen_v_flds[i].link == SUCTION_INFO_CFG_1) setup = i;
  }
  ASSERT_GE(target, 0);
  ASSERT_GE(setup, 0);
  global_v_fld = &screen_v_flds[target];
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x200);
  Mmi_set_real(Mmi_value_register, 40.0f);
  Run_put_code(screen_v_flds[target].put);
  EXPECT_FLOAT_EQ(Db_getfval(rfsg_temp_target, 11), 40.0f);
  EXPECT_FLOAT_EQ(Db_getfval(rfsg_temp_target, 1), 0.0f);
  Open_fresh(SINGLE_COMP_CONFIG);
  Page_key(3);
  Update_mmi_screen();
  EXPECT_TRUE(Has(Row(4), "40.0")) << Row(4);
  EXPECT_EQ(Click_and_enter(setup), SUCTION_INFO_CFG_1);
  EXPECT_EQ(cur_dim[DK_SG], 11);
  EXPECT_TRUE(Has(Row(4), "Comp 11")) << Row(4);
}

// The suction settings fit the floating point's field to what the target floats on and clear a
// number that does not fit it; Page Down skips the second settings page while two-stage control
// is off.
TEST_F(Mmi_group13, SuctionSettingsFitTheFloatingPoint) {
  struct Case {
    const char* what;
    int type;
    int32_t held, kept;
    uint8_t field_type, width;
  } cases[] = {
      {"node address in range", 2, 12, 12, FT_IN, 2},
      {"node address out of range", 2, 250, 0, FT_IN, 2},
      {"board point: a node address is cleared", 3, 150, 0, FT_BD, 6},
      {"sensor: a calculated point is cleared", 1, 65010, 0, FT_BD, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Site(1);
    ASSERT_EQ(Db_putval(c.type, rfsg_float_on_type, 1), AOK);
    ASSERT_EQ(Db_putval(c.held, rfsg_float_on_bdpt, 1), AOK);
    Open_fresh(SUCTION_INFO_CFG_1);
    const int point = Field_of(rfsg_float_on_bdpt);
    ASSERT_GE(point, 0);
    EXPECT_EQ(screen_v_flds[point].t, c.field_type);
    EXPECT_EQ(screen_v_flds[point].w, c.width);
    EXPECT_EQ(Db_getval(rfsg_float_on_bdpt, 1), c.kept);
  }
  for (int two_stage : {0, 1}) {
    SCOPED_TRACE(two_stage);
    Site(1);
    Db_putval(two_stage, refr_two_stage_cntl_enabl, 1);
    Open_fresh(SUCTION_INFO_CFG_1);
    EXPECT_EQ(Mmi_screen_hdr.next_page, two_stage ? SUCTION_INFO_CFG_2 : SUCTION_INFO_CFG_3);
  }
}

// The miscellaneous page and the rail-heat page stand on their own screens and follow the pages
// before them, as before.
TEST_F(Mmi_group13, MovedPagesFollowThePagesBeforeThem) {
  struct Case {
    unsigned from, to;
    int title;
  } cases[] = {{OVERRIDE, MISCELLANEOUS, FPH_Miscellaneous}, {MISCELLANEOUS_2, RAIL_HEAT, FPH_Rail_Heat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Site(0);
    Open_fresh(c.from);
    ASSERT_EQ(Mmi_screen_hdr.next_page, c.to);
    Page_key(3);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.to);
    EXPECT_TRUE(Has(Row(1), Get_phrase(c.title))) << Row(1);
  }
}

}  // namespace
