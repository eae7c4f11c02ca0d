// Screen navigation on a started controller: chains of screens opened from menus and fields and
// walked back, the home screen by home type, the history's limits and resumed edits, paging by the
// arrow keys, the help line of icons; and the key functions that step racks, suction groups and
// rings of menu screens.
#include <unistd.h>

#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "tests/kernel/task_start.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr unsigned MAIN = 7092, REFR_MENU = 7103, CIRCUITS = 7151, EVAP_OVERVIEW = 7167, PACK_CONFIG = 7675,
                   RACK_SERVICE = 7220, SUCTION_SENSOR_INPUTS = 7116;

class Mmi_nav_test : public Mmi_running_panel {
 protected:
  // Racks 1, 3 and 5 exist with one, two and one suction groups (numbers 1, 2, 3, 4).
  static void Three_racks() {
    Db_putval(3, refr_num_of_racks);
    Db_putval(4, refr_num_of_sctn_groups);
    const int racks[3] = {1, 3, 5}, groups[3] = {1, 2, 1};
    int sg = 1;
    for (int i = 0; i < 3; ++i) {
      Db_putval(1, refr_rack_exists, racks[i]);
      Db_putval(groups[i], refr_num_of_sctn_grps_per_rack, racks[i]);
      for (int s = 0; s < groups[i]; ++s) Db_putval(sg++, refr_sctn_grp_index, racks[i], s + 1);
    }
  }
  static std::string Message() { return Message_line_text(); }
};

// Main Menu -> Refrigeration (the evaporator overview) -> Service (a menu item: it replaces the
// overview) -> a sensor-input line, through the keys, and back with exit: each exit restores the
// screen left with its cursor field; an exit with an empty history keeps the menu.
TEST_F(Mmi_nav_test, ChainOfMenusAndBack) {
  ASSERT_EQ(current_screen_moi, MAIN);
  Db_putval(1, refr_num_of_racks);
  Key(21);  // the Refrigeration item pushes the main menu
  EXPECT_EQ(current_screen_moi, EVAP_OVERVIEW);
  EXPECT_EQ(scr_depth, 1);
  EXPECT_EQ(Screen_stack[0].screen, MAIN);
  Key(24), Key(24), Key(24);  // right: the Service item
  EXPECT_EQ(current_location, 3);
  Key(21);
  EXPECT_EQ(current_screen_moi, RACK_SERVICE);
  EXPECT_EQ(scr_depth, 1);
  Key(25);  // down: the suction group's sensor inputs
  EXPECT_EQ(current_location, 1);
  Key(21);
  EXPECT_EQ(current_screen_moi, SUCTION_SENSOR_INPUTS);
  EXPECT_EQ(scr_depth, 2);
  EXPECT_TRUE(Get_screen_in_history(RACK_SERVICE));
  EXPECT_FALSE(Get_screen_in_history(SUCTION_SENSOR_INPUTS));
  Key(16);
  EXPECT_EQ(current_screen_moi, RACK_SERVICE);
  EXPECT_EQ(current_location, 1);
  Key(16);
  EXPECT_EQ(current_screen_moi, MAIN);
  EXPECT_EQ(current_location, 0);
  EXPECT_EQ(scr_depth, 0);
  Key(16);
  EXPECT_EQ(current_screen_moi, MAIN);
  EXPECT_EQ(Go_back_screens(1), 2);
}

// A database restart (the reset that the console's LOAD asks for; a clear and the other resets
// take the same path) while the panel shows a screen deep in a chain: once the restart is done the
// panel shows the home screen, logged off, with an empty history, and without a key; the keys then
// work as on a fresh start.
TEST_F(Mmi_nav_test, DatabaseRestartShowsTheHomeScreenAtOnce) {
  Db_putval(1, refr_num_of_racks);
  Key(21), Key(24), Key(24), Key(24), Key(21), Key(25), Key(21);
  ASSERT_EQ(current_screen_moi, SUCTION_SENSOR_INPUTS);
  ASSERT_EQ(scr_depth, 2);
  ASSERT_EQ(Db_getval(syst_auth_level, 1), 0);
  Request_hardware_reset(0, 3);
  Run_for(5000);
  EXPECT_EQ(current_screen_moi, MAIN);
  EXPECT_EQ(scr_depth, 0);
  EXPECT_EQ(current_location, 0);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  const std::string text = Screen_text();
  EXPECT_LT(text.find("Main Menu"), 3u * 41) << "the frame shows the home screen's title\n" << text;
  Db_putval(1, refr_num_of_racks);
  Key(21);
  EXPECT_EQ(current_screen_moi, EVAP_OVERVIEW);
  Key(16);
  EXPECT_EQ(current_screen_moi, MAIN);
}

// A menu item entered without the push request replaces the open screen at its level, and on page
// 3 of a chain it first drops the chain's two page entries.
TEST_F(Mmi_nav_test, MenuItemReplacesTheChain) {
  Screen_stack[0] = Screen_stack_entry{MAIN, 0, 1, 0, 0};
  Screen_stack[1] = Screen_stack_entry{REFR_MENU, 0, 1, 0, 0};
  Screen_stack[2] = Screen_stack_entry{REFR_MENU, 0, 2, 0, 0};
  scr_depth = 3;
  page_num = 3;
  Db_putval(0, refr_num_of_racks);
  Set_cursor_field(0);
  special_push_stack = 0;
  Enter_field(0);
  EXPECT_EQ(scr_depth, 1);
  EXPECT_EQ(page_num, 1);
  EXPECT_EQ(current_screen_moi, PACK_CONFIG);  // the main menu's first item on a site without racks
}

TEST_F(Mmi_nav_test, ExitOnPageThreePopsThreeLevels) {
  for (int i = 0; i < 4; ++i) Screen_stack[i] = Screen_stack_entry{uint16_t(i ? CIRCUITS : MAIN), 0, uint8_t(i), 0, 0};
  scr_depth = 4;
  page_num = 3;
  Exit_screen();
  EXPECT_EQ(scr_depth, 1);
  EXPECT_EQ(current_screen_moi, CIRCUITS);
  EXPECT_EQ(page_num, 1);
  // More levels than the history holds land on the oldest entry.
  Screen_stack[1] = Screen_stack_entry{REFR_MENU, 0, 1, 0, 0};
  scr_depth = 2;
  Go_back_screens(9);
  EXPECT_EQ(scr_depth, 0);
  EXPECT_EQ(current_screen_moi, MAIN);
}

TEST_F(Mmi_nav_test, HomeScreenByHomeType) {
  Three_racks();
  Db_putval(2, rfcd_cond_style, 3);  // rack 3: evaporative style -> overview 2
  Db_putval(0, rfcd_air_paired_fans, 1);
  Db_putval(0, rfcd_air_paired_fans, 3);
  Db_putval(1, rfcd_air_paired_fans, 5);
  struct Case {
    int type;
    unsigned screen;
    int rack, sg, stored;
  } cases[] = {
      {0, MAIN, 0, 0, 0},   {1, 7335, 0, 0, 1},  {2, 7486, 0, 0, 2},  {3, 7624, 0, 0, 3},
      {4, 7167, 0, 0, 4},   {5, 7556, 0, 0, 5},  {6, 7774, 0, 0, 6},
      {7, 7218, 1, 1, 7},   // first slot of the first rack: overview 3
      {8, 7217, 3, 2, 8},   // rack 3, style 2
      {9, 7217, 3, 3, 9},   {10, 7216, 5, 4, 10},  // rack 5: paired fans
      {11, MAIN, 0, 0, 0},  // beyond the last group: the default screen, home type 0 stored
  };
  for (const Case& c : cases) {
    Go_to_screen(REFR_MENU);
    Db_putval(c.type, syst_main_screen);
    cur_dim[DK_RK] = cur_dim[DK_SG] = 0;
    Go_home_screen();
    EXPECT_EQ(current_screen_moi, c.screen) << c.type;
    EXPECT_EQ(Db_getval(syst_main_screen), c.stored) << c.type;
    if (c.rack) {
      EXPECT_EQ(cur_dim[DK_RK], c.rack) << c.type;
      EXPECT_EQ(cur_dim[DK_SG], c.sg) << c.type;
      EXPECT_EQ(cur_dim[DK_CT], 1);
    }
  }
  // The factory opening mode makes 7098 the default screen from then on.
  Db_putval(0, syst_main_screen);
  Db_putval(-1, syst_uconn_vals, 1, 1);
  Go_home_screen();
  EXPECT_EQ(current_screen_moi, 7098u);
  Db_putval(0, syst_uconn_vals, 1, 1);
  Go_to_screen(REFR_MENU);
  Go_home_screen();
  EXPECT_EQ(current_screen_moi, 7098u);
}

// Asking for the open screen gives the main screen, except while the idle log-off re-opens.
TEST_F(Mmi_nav_test, RepeatedRequestOfTheOpenScreen) {
  Go_to_screen(7335);
  Set_current_screen(7335);
  EXPECT_EQ(current_screen_moi, MAIN);
  Go_to_screen(7335);
  going_idle = 1;
  Set_current_screen(7335);
  EXPECT_EQ(current_screen_moi, 7335u);
}

// Exit from a rack overview reached as the home screen builds the menus' history.
TEST_F(Mmi_nav_test, ExitFromHomeRackOverview) {
  Go_to_screen(7218);
  Update_mmi_screen();
  EXPECT_EQ(Go_back_screens(1), 2);
  EXPECT_EQ(current_screen_moi, 7104u);
  ASSERT_EQ(scr_depth, 2);
  Exit_screen();
  EXPECT_EQ(current_screen_moi, REFR_MENU);
  EXPECT_EQ(current_location, 1);
  Exit_screen();
  EXPECT_EQ(current_screen_moi, MAIN);
  // A fixed home screen exits to the main screen.
  Go_to_screen(7556);
  Go_back_screens(1);
  EXPECT_EQ(current_screen_moi, MAIN);
}

// A full history refuses a push and a linked screen; an integer edit in progress is remembered on
// the push and handed back on the return.
TEST_F(Mmi_nav_test, HistoryLimitAndResumedEdit) {
  scr_depth = SCREEN_STACK_SIZE;
  EXPECT_EQ(Push_screen(0), 1);
  EXPECT_EQ(scr_depth, SCREEN_STACK_SIZE);
  Set_cursor_field(0);
  special_push_stack = 0;
  Variable_field* f = global_v_fld;
  uint8_t saved_type = f->t;
  f->t = FT_IC;  // not a menu item: a linked sub-screen needs room in the history
  Enter_field(0);
  EXPECT_EQ(current_screen_moi, MAIN);
  f->t = saved_type;
  scr_depth = 0;

  Set_cursor_field(3);
  edit_mode = 1;
  Mmi_set_kind(Mmi_edit_register, 0x100);
  Mmi_set_whole(Mmi_edit_register, 123);
  ASSERT_EQ(Push_screen(0), 0);
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(Screen_stack[0].resume_edit, 1);
  EXPECT_EQ(Screen_stack[0].edit_value, 123);
  Go_to_screen(REFR_MENU);
  Mmi_set_whole(Mmi_edit_register, 0);
  Go_back_screens(1);
  EXPECT_EQ(edit_location, 3);
  EXPECT_EQ(Mmi_kind(Mmi_edit_register), 0x100u);
  EXPECT_EQ(Mmi_whole(Mmi_edit_register), 123);
  // A fixed-point edit is not resumed.
  edit_mode = 1;
  Mmi_set_kind(Mmi_edit_register, 0x201);
  Push_screen(0);
  EXPECT_EQ(Screen_stack[0].resume_edit, 0);
  Go_back_screens(1);
  EXPECT_EQ(edit_location, 255);
}

// With arrow paging on a configuration screen the down arrow that would wrap opens the next page
// and the up arrow that would wrap goes back; on other screens the cursor wraps.
TEST_F(Mmi_nav_test, ArrowKeysPageConfigurationScreens) {
  Db_putval(3, rfct_num_of_circuits, 1);  // the circuits screen shows rows of existing circuits
  Go_to_screen(CIRCUITS);
  Update_mmi_screen();
  auto Prepare = [](int access) {
    Mmi_screen_hdr.access = static_cast<uint8_t>(access);
    Mmi_screen_hdr.next_page = CIRCUITS;
    screen_v_flds[7].d[3] = 1;  // the third line's target wraps to the first
    screen_v_flds[1].d[1] = 7;
  };
  Db_putval(1, syst_arrow_nav);
  Prepare(2);
  Set_cursor_field(7);
  Move_field_cursor(3);
  EXPECT_EQ(page_num, 2);
  EXPECT_EQ(scr_depth, 1);
  Update_mmi_screen();
  Prepare(2);
  Set_cursor_field(1);
  Move_field_cursor(1);  // up from the first field: back to page 1
  EXPECT_EQ(page_num, 1);
  EXPECT_EQ(scr_depth, 0);
  Update_mmi_screen();
  Prepare(0);
  Set_cursor_field(7);
  Move_field_cursor(3);
  EXPECT_EQ(page_num, 1);
  EXPECT_EQ(current_location, 1);
  // A walk that ends at a missing link leaves the cursor where it is.
  Set_cursor_field(1);
  Move_field_cursor(0);
  EXPECT_EQ(current_location, 1);
}

TEST_F(Mmi_nav_test, IconHelpOnTheMessageLine) {
  Key(25);  // down to the Lighting item
  EXPECT_NE(Message().find("Lighting"), std::string::npos) << Message();
  Key(24);  // the Alarms item
  EXPECT_NE(Message().find("Alarms"), std::string::npos) << Message();
  Go_to_screen(7600);
  Update_mmi_screen();
  Variable_field f{};
  f.t = FT_ME;
  global_v_fld = &f;
  // Icons whose help depends on the screen group or the screen show their own text.
  struct Help { unsigned icon; int group; const char* text; } helps[] = {
      {7024, 6, "Holidays"}, {7024, 7, "Messages"},        {7025, 4, "Received Points"},
      {7025, 7, "Host Network"}, {7074, 9, "Other Datapoints"}, {7074, 11, "Conversion Factors"},
      {7074, 7, "Miscellaneous"}, {7043, 7, "User Screen"},
  };
  for (const Help& h : helps) {
    f.phrase = uint16_t(h.icon);
    Mmi_screen_hdr.group = uint8_t(h.group);
    Show_icon_help();
    EXPECT_NE(Message().find(h.text), std::string::npos) << h.icon << " " << h.group << ": " << Message();
  }
  const unsigned shown = current_screen_moi;
  current_screen_moi = 7168;   // an overview screen
  f.phrase = 7043;
  Show_icon_help();
  EXPECT_NE(Message().find("Overview"), std::string::npos) << Message();
  current_screen_moi = shown;
  f.phrase = 7010;  // no help: the line is blanked
  Show_icon_help();
  EXPECT_EQ(Message().find_first_not_of(' '), std::string::npos) << Message();
}

TEST_F(Mmi_nav_test, MenuKeyOnlyFromAMenuItem) {
  Db_putval(1, refr_num_of_racks);
  Key(21);
  ASSERT_EQ(current_screen_moi, EVAP_OVERVIEW);
  Key(15);
  EXPECT_EQ(current_screen_moi, MAIN);
  EXPECT_EQ(scr_depth, 0);
  // On a screen with menu items whose cursor field is not one, the menu key stays.
  Key(21);
  Set_cursor_field(0);
  screen_v_flds[0].t = FT_IC;
  Menu_key_home();
  EXPECT_EQ(current_screen_moi, EVAP_OVERVIEW);
  EXPECT_EQ(scr_depth, 1);
}

// ---- Key functions -----------------------------------------------------------------------------------
TEST_F(Mmi_nav_test, StepRacksAndSuctionGroupsWithWrap) {
  Three_racks();
  struct Case {
    int rk, key, result, rk_after;
  } racks[] = {{1, 14, 1, 3}, {3, 14, 1, 5}, {5, 14, 1, 1}, {1, 13, 1, 5}, {3, 13, 1, 1}, {2, 14, 0, 2}};
  for (const Case& c : racks) {
    cur_dim[DK_RK] = c.rk;
    EXPECT_EQ(Step_rack(c.key), c.result) << c.rk << " " << c.key;
    EXPECT_EQ(cur_dim[DK_RK], c.rk_after) << c.rk << " " << c.key;
  }
  struct Sg {
    int sg, key, sg_after, rk_after;
  } groups[] = {{1, 14, 2, 3}, {2, 14, 3, 3}, {3, 14, 4, 5}, {4, 14, 1, 1}, {1, 13, 4, 5}};
  for (const Sg& c : groups) {
    cur_dim[DK_SG] = c.sg;
    EXPECT_EQ(Step_suction_group(c.key, 0), 1) << c.sg;
    EXPECT_EQ(cur_dim[DK_SG], c.sg_after) << c.sg;
    EXPECT_EQ(cur_dim[DK_RK], c.rk_after) << c.sg;
  }
  // With the node: only racks with a pack controller; the pack's node becomes the context.
  Db_putval(0, refr_pack_enable, 1);
  Db_putval(0, refr_pack_enable, 3);
  Db_putval(1, refr_pack_enable, 5);
  // The pack controller of group 4 and its device file (slot 3): the context takes both.
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_pack, 4));
  const int pack = Db_getval(rfgn_pack, 4);
  ASSERT_GT(pack, 0);
  Db_raw_put(Db_pidx(octl_generic_file_idx), pack - 1, 3);   // no device file to load here
  cur_dim[DK_SG] = 4;
  cur_dim[DK_OCTL] = -1;
  EXPECT_EQ(Step_suction_group(14, 1), 1);
  EXPECT_EQ(cur_dim[DK_SG], 4);
  EXPECT_EQ(cur_dim[DK_OCTL], pack);
  EXPECT_EQ(cur_dim[DK_DFILE], 3);
  cur_dim[DK_SG] = 1;
  EXPECT_EQ(Step_suction_group(14, 1), 0);
}

// Ring functions: next and prev through the store-information screens and the main menus.
TEST_F(Mmi_nav_test, RingsOfMenuScreens) {
  Mmi_key_fn store = Mmi_code_key(8349), main_menu = Mmi_code_key(8348);
  ASSERT_TRUE(store && main_menu);
  struct Case {
    Mmi_key_fn fn;
    unsigned open;
    int key;
    int hvac, lighting, refrigeration;
    unsigned expected;
  } cases[] = {
      {store, 7588, 14, 0, 0, 0, 7589}, {store, 7600, 14, 0, 0, 0, 7588}, {store, 7588, 13, 0, 0, 0, 7600},
      {main_menu, 7103, 14, 1, 0, 1, 7335}, {main_menu, 7103, 14, 0, 1, 1, 7485},
      {main_menu, 7103, 14, 0, 0, 1, 7515}, {main_menu, 7743, 14, 1, 0, 0, 7335},
      {main_menu, 7743, 14, 1, 1, 1, 7485}, {main_menu, 7485, 13, 0, 1, 1, 7743},
      {main_menu, 7515, 13, 0, 0, 1, 7743}, {main_menu, 7515, 13, 1, 0, 1, 7335},
      {main_menu, 7515, 14, 0, 0, 1, 7778}, {main_menu, 7103, 13, 0, 0, 1, 7485},
  };
  for (const Case& c : cases) {
    Db_putval(c.hvac, hvac_num_of_ahu);
    Db_putval(c.lighting, lite_num_of_zones);
    Db_putval(c.refrigeration, refr_num_of_sctn_groups);
    Go_to_screen(c.open);
    Update_mmi_screen();
    EXPECT_EQ(c.fn(c.key), 1) << c.open << " " << c.key;
    EXPECT_EQ(current_screen_moi, c.expected) << c.open << " " << c.key;
    EXPECT_EQ(scr_depth, 0);
  }
  // A screen outside the ring posts the key again and opens nothing.
  Go_to_screen(MAIN);
  EXPECT_EQ(store(14), 0);
  EXPECT_EQ(current_screen_moi, MAIN);
}

// The condenser family opens the screen of the next rack's condenser kind; a rack without one is
// skipped by posting the key again.
TEST_F(Mmi_nav_test, CondenserScreensFollowTheRack) {
  Three_racks();
  Db_putval(1, rfcd_cond_style, 1);
  Db_putval(2, rfcd_cond_style, 3);
  Db_putval(1, rfcd_fan_style, 3);
  Db_putval(0, rfcd_cond_style, 5);
  Mmi_key_fn status = Mmi_code_key(8338);
  ASSERT_TRUE(status);
  cur_dim[DK_RK] = 1;
  Go_to_screen(7177);
  EXPECT_EQ(status(14), 1);
  EXPECT_EQ(cur_dim[DK_RK], 3);
  EXPECT_EQ(current_screen_moi, 7177u);  // evaporative with one fan style: the main condenser screen
  Db_putval(0, rfcd_fan_style, 3);
  cur_dim[DK_RK] = 1;
  EXPECT_EQ(status(14), 1);
  EXPECT_EQ(current_screen_moi, 7188u);
  EXPECT_EQ(status(14), 0);  // rack 5 has no condenser style: the key is posted again
  EXPECT_EQ(cur_dim[DK_RK], 5);
  EXPECT_EQ(status(14), 1);  // as the posted key does: on to rack 1
  EXPECT_EQ(cur_dim[DK_RK], 1);
  EXPECT_EQ(current_screen_moi, 7177u);
  EXPECT_EQ(status(21), 0);  // other keys are the engine's
}

// Circuit screens: next skips a circuit type without a screen of the family by posting the key
// again, and steps over type-6 cases whose controller has no description (and circuits of types
// without cases).
TEST_F(Mmi_nav_test, CircuitFamilySkipsCircuitsWithoutScreen) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  const int types[5] = {0, 5, 0, 6, 3};  // circuit 5: a type without cases
  Db_putval(5, rfct_num_of_circuits, 1);  // before the types: new circuits start as type 6
  for (int c = 0; c < 5; ++c) Db_putval(types[c], rfct_type, 1, c + 1);
  Db_putval(1, rfdc_num_of_dc_in_circ, 1, 2);
  Db_putval(2, rfgn_num_of_gn_in_circ, 1, 4);
  struct Case {
    int ct, key, ct_after, type;
  } steps[] = {{1, 14, 2, 5}, {3, 14, 1, 0}, {1, 13, 3, 0}};
  for (const Case& c : steps) {
    cur_dim[DK_SG] = 1, cur_dim[DK_CT] = c.ct, cur_dim[DK_CA] = 1;
    int type = -1, position = 0;
    ASSERT_EQ(Step_circuit_case(c.key, &type, &position), 1) << c.ct;
    EXPECT_EQ(cur_dim[DK_CT], c.ct_after) << c.ct;
    EXPECT_EQ(type, c.type) << c.ct;
    EXPECT_EQ(position, c.ct_after) << c.ct;
  }
  cur_dim[DK_CT] = 9;
  EXPECT_EQ(Step_circuit_case(14, nullptr, nullptr), 0);

  // The settings family: circuit 2 (type 5) has no screen; the posted key reaches circuit 3.
  Go_to_screen(7132);
  Update_mmi_screen();
  Mmi_screen_hdr.key_code = 8327;
  cur_dim[DK_CT] = 1;
  Key(14);
  EXPECT_EQ(cur_dim[DK_CT], 3);
  EXPECT_EQ(current_screen_moi, 7132u);
  EXPECT_EQ(scr_depth, 0);
}

// The file list steps its file index with wrap on the prev, next, page and arrow keys.
TEST_F(Mmi_nav_test, FileDetailsStepThroughTheFiles) {
  Mmi_key_fn files = Mmi_code_key(8371);
  ASSERT_TRUE(files);
  Db_putval(3, octl_dir_result_num, 1);
  struct Case {
    int from, key, to;
  } cases[] = {{1, 14, 2}, {3, 14, 1}, {3, 25, 1}, {1, 13, 3}, {2, 23, 1}, {1, 17, 3}, {2, 18, 3}};
  for (const Case& c : cases) {
    cur_dim[DK_FILES] = c.from;
    EXPECT_EQ(files(c.key), 1);
    EXPECT_EQ(cur_dim[DK_FILES], c.to) << c.from << " " << c.key;
  }
  EXPECT_EQ(files(21), 0);
}

// HVAC units: the steppers wrap over the units and take the node by the unit's type; the
// configuration menu opens the screen of the new unit's type; the networked units' detail screen
// steps over networked units only.
TEST_F(Mmi_nav_test, HvacUnitsStepAndChooseTheirScreens) {
  Mmi_key_fn config = Mmi_code_key(8357), same = Mmi_code_key(8356), detail = Mmi_code_key(8365);
  ASSERT_TRUE(config && same && detail);
  Db_putval(4, hvac_num_of_ahu);
  const struct {
    int type, node_pnum, node;
  } units[] = {{2, rtc_addr, 11}, {7, hvgn_addr, 20}, {0, 0, 0}, {7, hvgn_addr, 21}};
  for (int u = 0; u < 4; ++u) {
    ASSERT_EQ(Db_putval(units[u].type, hvac_cntl_mthd, u + 1), AOK) << u;
    if (units[u].node_pnum) Db_putval(units[u].node, units[u].node_pnum, u + 1);
  }
  struct Case {
    Mmi_key_fn fn;
    unsigned open;
    int ah, key;
    int used, ah_after, node_after;
    unsigned screen_after;
  } cases[] = {
      {config, MAIN, 1, 14, 1, 2, 20, 7435},  // a networked unit's configuration
      {config, MAIN, 2, 14, 1, 3, 0, 7387},
      {config, MAIN, 4, 14, 1, 1, 11, 7413},  // wraps to the first unit
      {same, 7440, 2, 14, 1, 4, 21, 7440},    // the next unit of the same type
      {same, 7440, 4, 14, 1, 2, 20, 7440},
      {detail, 7441, 2, 13, 1, 4, 21, 7441},  // back over units 1 and 3
      {detail, MAIN, 2, 13, 0, 2, -1, MAIN},  // not its screen
      {config, MAIN, 1, 21, 0, 1, -1, MAIN},  // not its key
  };
  for (const Case& c : cases) {
    Go_to_screen(c.open);
    Update_mmi_screen();
    cur_dim[DK_AH] = c.ah;
    cur_dim[DK_OCTL] = -1;
    update_vq2_now = 0;
    EXPECT_EQ(c.fn(c.key), c.used) << c.ah << " " << c.key;
    EXPECT_EQ(cur_dim[DK_AH], c.ah_after) << c.ah << " " << c.key;
    EXPECT_EQ(cur_dim[DK_OCTL], c.node_after) << c.ah << " " << c.key;
    EXPECT_EQ(current_screen_moi, c.screen_after) << c.ah << " " << c.key;
    if (c.fn == detail && c.used) { EXPECT_EQ(update_vq2_now, 1); }
  }
  for (int32_t& d : cur_dim) d = 1;
}

// The settings and schedule keys open the screen that fits the unit stepped to; a unit without such
// a screen leaves the key to be posted again, so the next press steps past it.
TEST_F(Mmi_nav_test, HvacSettingAndScheduleScreensFollowTheUnit) {
  Mmi_key_fn setting = Mmi_code_key(8354), schedule = Mmi_code_key(8355);
  ASSERT_TRUE(setting && schedule);
  Db_putval(3, hvac_num_of_ahu);
  Db_putval(0, hvac_cntl_mthd, 1);  // cooling stages, cooling night setback
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  Db_putval(1, hvcl_nsetbk_enable, 1);
  Db_putval(4, hvac_cntl_mthd, 2);  // no settings or schedule screen
  Db_putval(6, hvac_cntl_mthd, 3);  // settings only
  struct Case {
    Mmi_key_fn fn;
    int ah, key, used, ah_after;
    unsigned screen_after;
  } cases[] = {
      {setting, 1, 14, 0, 2, MAIN},   // unit 2 has none: the key goes round again
      {setting, 2, 14, 1, 3, 7481},
      {setting, 2, 13, 1, 1, 7342},
      {setting, 3, 14, 1, 1, 7342},   // wraps
      {schedule, 3, 14, 1, 1, 7343},
      {schedule, 1, 14, 0, 2, MAIN},
      {schedule, 1, 21, 0, 1, MAIN},  // not its key
      {setting, 1, 17, 0, 1, MAIN},   // page back only on a Munters or Lennox unit
  };
  for (const Case& c : cases) {
    Go_to_screen(MAIN);
    Update_mmi_screen();
    cur_dim[DK_AH] = c.ah;
    EXPECT_EQ(c.fn(c.key), c.used) << c.ah << " " << c.key;
    EXPECT_EQ(cur_dim[DK_AH], c.ah_after) << c.ah << " " << c.key;
    EXPECT_EQ(current_screen_moi, c.screen_after) << c.ah << " " << c.key;
    Run_queue();  // the key posted again (none of these screens has the key function)
  }
  for (int32_t& d : cur_dim) d = 1;
}

// Drives of racks 1, 3 and 5: (group 1, slot 2), (group 2, slot 1), (group 4, slot 3).
TEST_F(Mmi_nav_test, DrivesAndDetailGridKeys) {
  Mmi_key_fn config = Mmi_code_key(8368), detail = Mmi_code_key(8364), pack = Mmi_code_key(8363),
             history = Mmi_code_key(8361), status = Mmi_code_key(8352);
  ASSERT_TRUE(config && detail && pack && history && status);
  Three_racks();
  Db_putval(30, rfgn_drive, 1, 2);
  Db_putval(31, rfgn_drive, 2, 1);
  Db_putval(32, rfgn_drive, 4, 3);
  struct Case {
    int sg, drive, key, used, sg_after, drive_after, rk_after, node_after;
  } cases[] = {
      {1, 2, 14, 1, 2, 1, 3, 31}, {2, 1, 14, 1, 4, 3, 5, 32},
      {4, 3, 14, 1, 1, 2, 1, 30},  // wraps to the first drive
      {1, 2, 13, 1, 4, 3, 5, 32},  // and back to the last
      {3, 1, 14, 1, 3, 1, 0, -1},  // no drive there: the key is used, nothing moves
      {1, 2, 21, 0, 1, 2, 0, -1},  // not its key
  };
  for (const Case& c : cases) {
    Go_to_screen(7324);
    Update_mmi_screen();
    cur_dim[DK_SG] = c.sg, cur_dim[DK_RFDRV] = c.drive, cur_dim[DK_RK] = 0, cur_dim[DK_OCTL] = -1;
    update_vq2_now = g_getUDF = 0;
    EXPECT_EQ(config(c.key), c.used) << c.sg << " " << c.key;
    EXPECT_EQ(cur_dim[DK_SG], c.sg_after) << c.sg << " " << c.key;
    EXPECT_EQ(cur_dim[DK_RFDRV], c.drive_after) << c.sg << " " << c.key;
    EXPECT_EQ(cur_dim[DK_RK], c.rk_after) << c.sg << " " << c.key;
    EXPECT_EQ(cur_dim[DK_OCTL], c.node_after) << c.sg << " " << c.key;
    EXPECT_EQ(update_vq2_now, c.used && c.node_after > 0);
    EXPECT_EQ(g_getUDF, c.used);
    EXPECT_EQ(current_screen_moi, 7324u);
  }
  // Only on its screen.
  Go_to_screen(MAIN);
  Update_mmi_screen();
  EXPECT_EQ(config(14), 0);
  // The drive detail: next opens the drive's detail grid; key 2 the alarms with a history entry.
  cur_dim[DK_SG] = 1, cur_dim[DK_RFDRV] = 2;
  EXPECT_EQ(detail(14), 1);
  EXPECT_EQ(current_screen_moi, 7173u);
  EXPECT_EQ(cur_dim[DK_OCTL], 31);
  Update_mmi_screen();
  int depth = scr_depth;
  EXPECT_EQ(detail(2), 1);
  EXPECT_EQ(current_screen_moi, 7520u);
  EXPECT_EQ(scr_depth, depth + 1);
  Update_mmi_screen();
  // The pack detail: key 1 opens the manual case dialog; key 2 is then the engine's.
  Go_to_screen(7172);
  Update_mmi_screen();
  EXPECT_EQ(pack(1), 1);
  Update_mmi_screen();
  EXPECT_EQ(dialog_screen, Get_screen_record(7836));
  EXPECT_EQ(pack(1), 1);
  EXPECT_EQ(pack(2), 0);
  Close_popup();
  // Keys of other families' screens whose functions this build lacks are left to the engine.
  EXPECT_EQ(history(13), Mmi_code_function(6648) ? 1 : 0);
  EXPECT_EQ(history(21), 0);
  EXPECT_EQ(status(17), 0);  // page back is the engine's but on a Lennox unit's second pages
  for (int32_t& d : cur_dim) d = 1;
}

// The text viewer's window over a text of 100 columns and 50 lines.
TEST_F(Mmi_nav_test, TextViewerScrolls) {
  Mmi_key_fn view = Mmi_code_key(8372);
  ASSERT_TRUE(view);
  struct Case {
    int col, row, key;
    int col_after, row_after;
  } cases[] = {
      {0, 0, 14, 20, 0},   {50, 0, 14, 60, 0},  {20, 0, 13, 0, 0},   {10, 0, 13, 0, 0},  // 20 columns
      {0, 0, 18, 0, 20},   {0, 20, 18, 0, 30},  {0, 10, 17, 0, 0},                        // 20 rows
      {5, 0, 22, 4, 0},    {0, 0, 22, 0, 0},    {60, 0, 24, 60, 0},                       // one column
      {0, 0, 23, 0, 30},   {0, 30, 25, 0, 0},   {0, 5, 25, 0, 6},                         // rows wrap
  };
  for (const Case& c : cases) {
    Txview = Txview_rec{c.col, c.row, 100, 50};
    EXPECT_EQ(view(c.key), 1) << c.key;
    EXPECT_EQ(Txview.col, c.col_after) << c.col << "," << c.row << " key " << c.key;
    EXPECT_EQ(Txview.row, c.row_after) << c.col << "," << c.row << " key " << c.key;
  }
  EXPECT_EQ(view(21), 0);
}

// Page forward chains screens (each page a history entry); page back and exit return, exit all
// pages of the chain at once.
TEST_F(Mmi_nav_test, PagesOfAChain) {
  Go_to_screen(CIRCUITS);
  Update_mmi_screen();
  Mmi_screen_hdr.next_page = 7123;
  Page_key(3);
  EXPECT_EQ(current_screen_moi, 7123u);
  EXPECT_EQ(page_num, 2);
  Update_mmi_screen();
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);  // the last page: forward does nothing
  Page_key(3);
  EXPECT_EQ(current_screen_moi, 7123u);
  Mmi_screen_hdr.next_page = 7124;
  Page_key(3);
  Update_mmi_screen();
  EXPECT_EQ(page_num, 3);
  EXPECT_EQ(scr_depth, 2);
  Page_key(1);
  EXPECT_EQ(current_screen_moi, 7123u);
  EXPECT_EQ(page_num, 2);
  Page_key(1);
  EXPECT_EQ(current_screen_moi, CIRCUITS);
  Page_key(1);  // page 1: nothing
  EXPECT_EQ(current_screen_moi, CIRCUITS);
  Mmi_screen_hdr.next_page = 7123;
  Page_key(3);
  Update_mmi_screen();
  Exit_screen();
  EXPECT_EQ(current_screen_moi, CIRCUITS);  // the oldest entry: the chain's first page
  EXPECT_EQ(scr_depth, 0);
}

TEST_F(Mmi_nav_test, BackToAScreenInTheHistory) {
  Screen_stack[0] = Screen_stack_entry{MAIN, 0, 1, 0, 0};
  Screen_stack[1] = Screen_stack_entry{REFR_MENU, 1, 1, 0, 0};
  Screen_stack[2] = Screen_stack_entry{CIRCUITS, 3, 1, 0, 0};
  scr_depth = 3;
  Go_to_screen(7123);
  Go_back_to_screen(7999);  // not in the history
  EXPECT_EQ(scr_depth, 3);
  Go_back_to_screen(REFR_MENU);
  EXPECT_EQ(scr_depth, 2);
  EXPECT_EQ(current_screen_moi, CIRCUITS);  // the screen opened from it
  EXPECT_EQ(current_location, 3);
  Go_back_to_screen(REFR_MENU);  // already just above it
  EXPECT_EQ(scr_depth, 2);
}

}  // namespace
