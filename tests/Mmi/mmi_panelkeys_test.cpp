// Keys of the panel posted as the panel page posts them, on a started controller: F1 on the main
// menu and back, and prev and next on the screens of racks, suction groups, condensers, HVAC units
// and lighting zones of a configured site.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr uint8_t F1 = 1, PREV = 13, NEXT = 14, EXIT = 16;
constexpr unsigned HELP_1 = 7101;

class Mmi_panel_keys : public Mmi_running_panel {
 protected:
  static std::string Row(int r) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[r];
  }
  static void Open(unsigned code) {
    Go_to_screen(code);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, code);
  }
  // Racks 1, 3 and 5 with one, two and one suction groups (1; 2, 3; 4); the racks' condensers:
  // air-cooled, evaporative, air-cooled with paired fans. Two HVAC units, three lighting zones.
  static void Configured_site() {
    Db_putval(3, refr_num_of_racks);
    Db_putval(4, refr_num_of_sctn_groups);
    const int racks[3] = {1, 3, 5}, groups[3] = {1, 2, 1}, style[3] = {1, 2, 1};
    int sg = 1;
    for (int i = 0; i < 3; ++i) {
      Db_putval(1, refr_rack_exists, racks[i]);
      Db_putval(groups[i], refr_num_of_sctn_grps_per_rack, racks[i]);
      Db_putval(style[i], rfcd_cond_style, racks[i]);
      for (int s = 0; s < groups[i]; ++s) Db_putval(sg++, refr_sctn_grp_index, racks[i], s + 1);
    }
    Db_putval(3, rfcd_fan_style, 3);
    Db_putval(1, rfcd_air_paired_fans, 5);
    Db_putval(2, hvac_num_of_ahu);
    Db_putval(3, lite_num_of_zones);
  }
};

TEST_F(Mmi_panel_keys, F1OnTheMainMenuOpensHelpAndExitReturns) {
  ASSERT_EQ(current_screen_moi, MAIN_MENU);
  Key(F1);
  EXPECT_EQ(current_screen_moi, HELP_1);
  EXPECT_NE(Row(1).find("Help"), std::string::npos) << Row(1);
  EXPECT_EQ(Row(4).find('?'), std::string::npos) << Row(4);
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
  EXPECT_EQ(scr_depth, 0);
}

// Each screen steps its kind of object with wrap: next from the last object reaches the first,
// prev from the first the last, and the open screen follows the object.
TEST_F(Mmi_panel_keys, PrevAndNextStepThroughTheObjectsOfTheSite) {
  Configured_site();
  struct Case {
    const char* what;
    unsigned screen;
    int dim, start;
    uint8_t key;
    int after;
    unsigned screen_after;
  } cases[] = {
      {"rack", 7204, DK_RK, 1, NEXT, 3, 7204},       {"rack", 7204, DK_RK, 5, NEXT, 1, 7204},
      {"rack", 7220, DK_RK, 1, PREV, 5, 7220},       {"suction group", 7105, DK_SG, 1, NEXT, 2, 7105},
      {"suction group", 7110, DK_SG, 4, NEXT, 1, 7110}, {"suction group", 7114, DK_SG, 1, PREV, 4, 7114},
      {"condenser", 7177, DK_RK, 1, NEXT, 3, 7188},  // rack 3's condenser is evaporative
      {"condenser", 7188, DK_RK, 3, NEXT, 5, 7177},  {"condenser", 7179, DK_RK, 1, PREV, 5, 7179},
      {"rack overview", 7218, DK_SG, 1, NEXT, 2, 7217}, {"rack overview", 7217, DK_SG, 3, NEXT, 4, 7216},
      {"HVAC unit", 7337, DK_AH, 1, NEXT, 2, 7337},  {"HVAC unit", 7337, DK_AH, 2, NEXT, 1, 7337},
      {"HVAC unit", 7345, DK_AH, 1, PREV, 2, 7345},  {"lighting zone", 7487, DK_LZ, 1, NEXT, 2, 7487},
      {"lighting zone", 7488, DK_LZ, 3, NEXT, 1, 7488}, {"lighting zone", 7490, DK_LZ, 1, PREV, 3, 7490},
  };
  for (const Case& c : cases) {
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_RK] = 1;
    cur_dim[c.dim] = c.start;
    if (c.dim == DK_SG) cur_dim[DK_RK] = c.start == 1 ? 1 : c.start <= 3 ? 3 : 5;
    Open(c.screen);
    Key(c.key);
    EXPECT_EQ(cur_dim[c.dim], c.after) << c.what << " on " << c.screen << " from " << c.start;
    EXPECT_EQ(current_screen_moi, c.screen_after) << c.what << " on " << c.screen << " from " << c.start;
    EXPECT_EQ(scr_depth, 0) << c.screen;  // stepping replaces the screen, it pushes nothing
  }
}

}  // namespace

namespace {

// The main menu's refrigeration line leads to the evaporator overview on a site with racks (its
// circuits line on to the circuits), and to the pack configuration on a site without.
TEST_F(Mmi_panel_keys, MainMenuRefrigerationLineFollowsTheSite) {
  constexpr unsigned EVAP_OVERVIEW = 7167, CIRCUITS = 7151, PACK_CONFIG = 7675;
  Db_putval(0, refr_num_of_racks);
  Key(21);
  EXPECT_EQ(current_screen_moi, PACK_CONFIG);
  Key(16);
  ASSERT_EQ(current_screen_moi, MAIN_MENU);
  Configured_site();
  Key(21);
  EXPECT_EQ(current_screen_moi, EVAP_OVERVIEW);
  // The overview's lines are menu items: the circuits replace the overview, Exit goes home.
  Key(21);
  EXPECT_EQ(current_screen_moi, CIRCUITS);
  Key(16);
  EXPECT_EQ(current_screen_moi, MAIN_MENU);
}

}  // namespace
