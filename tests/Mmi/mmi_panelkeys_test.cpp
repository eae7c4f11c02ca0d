// Keys of the panel posted as the panel page posts them, on a started controller: F1 on the main
// menu and back, and prev and next on the screens of racks, suction groups, condensers, HVAC units
// and lighting zones of a configured site.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "devices/DEVICES.h"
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

namespace {

constexpr uint8_t ENTER = 21, MENU = 15, DOWN = 25;
constexpr unsigned EVAPORATORS = 7122, CASE_STATUS = 7123, CASE_CONTROLLER = 7162, RACK = 7215,
                   CASE_LOADING = 7165;

class Mmi_case_status_keys : public Mmi_running_panel {
 protected:
  // One rack, one suction group, one circuit run by one case controller, not yet given its
  // address: nothing answers for it.
  static void Case_controller_site() {
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_num_of_sctn_groups);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(2, rfct_type, 1, 1);
    Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, 1);
  }
  static void Open(unsigned code) {
    for (int32_t& d : cur_dim) d = 1;
    Go_to_screen(code);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, code);
  }
};

// The status of a case controller whose answer has not come yet waits for it; Exit leaves it all
// the same, back along the way it was opened, and the key after works.
TEST_F(Mmi_case_status_keys, ExitLeavesTheCaseControllerStatusWhileItWaits) {
  Case_controller_site();
  Open(EVAPORATORS);
  // The request the status page sent is still waiting for its answer.
  const auto waiting = [] {
    ASSERT_EQ(current_screen_moi, CASE_STATUS);
    Node_request.busy = 1;
    Node_request.reply_ticks = 35;
    Show_message_phrase(MPH_Wait_reading_data_from_VQC_16x);
  };
  Key(ENTER);
  waiting();
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, EVAPORATORS) << Screen_text();
  Run_for(15000);
  EXPECT_EQ(current_screen_moi, EVAPORATORS) << "nothing opens the status again";
  Key(ENTER);
  waiting();

  // Status, its controllers' menu, the status again: Exit walks back the same way.
  Key(ENTER);
  ASSERT_EQ(current_screen_moi, CASE_CONTROLLER);
  Key(DOWN);
  Key(ENTER);
  waiting();
  for (unsigned back : {CASE_CONTROLLER, CASE_STATUS, EVAPORATORS}) {
    Key(EXIT);
    EXPECT_EQ(current_screen_moi, back) << Screen_text();
    if (back == CASE_STATUS) waiting();
  }
  // Menu while it waits goes home.
  Key(ENTER);
  waiting();
  Key(MENU);
  EXPECT_EQ(current_screen_moi, MAIN_MENU) << Screen_text();
}

// A site without case controllers never opens a case controller's page: the rack's case line
// leads to the case loading of the shown suction group.
TEST_F(Mmi_case_status_keys, RackCaseLineOpensTheCaseLoading) {
  for (int groups : {0, 1, 2}) {
    Db_putval(groups ? 1 : 0, refr_num_of_racks);
    Db_putval(groups, refr_num_of_sctn_grps_per_rack, 1);
    scr_depth = 0;
    Open(RACK);
    int line = 0;
    while (line < Mmi_screen_hdr.var_count && screen_v_flds[line].phrase != FPH_Case) ++line;
    ASSERT_LT(line, Mmi_screen_hdr.var_count);
    Set_cursor_field(line);
    Key(ENTER);
    EXPECT_EQ(current_screen_moi, CASE_LOADING) << groups << " groups";
  }
}

}  // namespace
