// The list of the racks of one compressor each and the list of their names, twelve a page; and the
// start time of a case controller's defrost, which shows the clock under coordinated defrost.
#include <cstdio>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned SINGLE_COMP = 7810, SINGLE_COMP_CONFIG = 7817, SINGLE_COMPRESSORS = 7108, COMPRESSOR_STATUS = 7107,
                   CASE_CTRL_CONFIG_2 = 7252;

class Mmi_singlecomp : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  static void Racks(int racks) { Single_comp_racks(racks); }
  Variable_field field;
};

// Both lists hold twelve racks a page: with twelve racks every line of the first page is used;
// with three only three lines show and no second page follows.
TEST_F(Mmi_singlecomp, ListsPageTwelveRacks) {
  struct Case {
    int racks, lines;
  } cases[] = {{3, 3}, {12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.racks);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Racks(c.racks);
    for (unsigned code : {SINGLE_COMP, SINGLE_COMP_CONFIG}) {
      SCOPED_TRACE(code);
      const std::string all = Open_fresh(code);
      EXPECT_EQ(flds_per_page, 12);
      // The lines shown: a rack's Status link on the list, a rack's name on the names.
      int shown = 0;
      for (int r = 4; r < 16; ++r) shown += Has(Row(r), code == SINGLE_COMP ? "Status" : "Comp ");
      EXPECT_EQ(shown, c.lines) << all;
      if (code == SINGLE_COMP_CONFIG) {
        EXPECT_NE(Row(4 + c.racks - 1).find("Comp " + std::to_string(c.racks)), std::string::npos) << all;
      }
      // Fewer racks than a page holds: no second page.
      if (c.racks < 12) {
        EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);
      }
    }
  }
}

// A name typed on the twelfth line of the names list is the twelfth rack's; Status on a line of the
// list opens that rack's compressor.
TEST_F(Mmi_singlecomp, LinesActOnTheirOwnRack) {
  Racks(12);
  Open_fresh(SINGLE_COMP_CONFIG);
  int twelfth = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].o == 12) twelfth = i;
  ASSERT_GE(twelfth, 0);
  global_v_fld = &screen_v_flds[twelfth];
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0);
  std::snprintf(Mmi_value_register.text, sizeof Mmi_value_register.text, "%s", "Bakery");
  Run_put_code(screen_v_flds[twelfth].put);
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, rfsg_name, 12);
  EXPECT_STREQ(name, "Bakery");
  Db_gets(name, rfsg_name, 1);
  EXPECT_STREQ(name, "Comp 1");

  Open_fresh(SINGLE_COMP);
  int third = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].o == 3 && screen_v_flds[i].E) third = i;
  ASSERT_GE(third, 0);
  EXPECT_EQ(Click_and_enter(third), COMPRESSOR_STATUS);
  EXPECT_EQ(cur_dim[DK_SG], 3);
  EXPECT_EQ(cur_dim[DK_RK], 3);
}

// The rack list of five leads on to the whole list, and the whole list to the names.
TEST_F(Mmi_singlecomp, ReachedFromTheRackList) {
  EXPECT_TRUE(Links_to(SINGLE_COMPRESSORS, SINGLE_COMP));
  EXPECT_TRUE(Links_to(SINGLE_COMP, SINGLE_COMP_CONFIG));
}

// The first defrost start time of a case controller: its own stored time, or the controller's
// clock while the circuit runs coordinated defrost under defrost control.
TEST_F(Mmi_singlecomp, DefrostStartShowsTheClockUnderCoordinatedDefrost) {
  struct Case {
    const char* what;
    int coordinated, control;
    int32_t shown;
  } cases[] = {
      {"own start time", 0, 1, 630},
      {"coordinated: the clock", 50, 1, 1415},
      {"coordinated without defrost control: own time", 50, 0, 630},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(2, rfct_type, 1, 1);
    Db_putval(c.control, rf16_defr_cntl, 1, 1);
    Db_putval(c.coordinated, rf16_defr_coord_defr_sp, 1, 1);
    Db_putval(2, rf16_defr_num_per_day_sp, 1, 1);
    ASSERT_EQ(Db_putval(630, rf16_defr_start_time_sp, 1, 1, 1), AOK);
    ASSERT_EQ(Db_putval(1415, syst_current_time), AOK);
    Open_fresh(CASE_CTRL_CONFIG_2);
    int start = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].p == rf16_defr_start_time_sp) start = i;
    ASSERT_GE(start, 0);
    for (int32_t& d : cur_dim) d = 1;
    global_v_fld = &screen_v_flds[start];
    ASSERT_EQ(Run_get_code(screen_v_flds[start].get), 1);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.shown);
  }
}

}  // namespace
