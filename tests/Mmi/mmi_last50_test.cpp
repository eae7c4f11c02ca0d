// Panel lines of the evaporator alarm chooser, the miscellaneous output's control input and the
// generic node alarm action: each reachable on its screen, drawn on an empty and a configured site,
// and storing or choosing what it should.
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned EVAP_LIST = 7568, CASE_CTRL_ALARMS = 7569, EVAP_ALARMS = 7570;

class Mmi_last50 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // The index of the first field of the open screen whose put is `put`, -1 none.
  static int Field_with_put(unsigned put, int skip = 0) {
    for (int i = 0; i < screen_var_count; ++i)
      if (screen_v_flds[i].put == put && skip-- == 0) return i;
    return -1;
  }
  static std::string Screen_text() {
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  // Rack 1 with one suction group: circuit 1 run by one case controller, circuit 2 a circuit of
  // case sensors. Answers the controller's node and the sensor's point.
  struct Evap_site {
    int node, sensor;
  };
  Evap_site Configure_evaporators() {
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(2, rfct_type, 1, 1);
    Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, 1);
    Db_putval(0, rfct_type, 1, 2);
    Evap_site s{Point(rf16_addr, 1, 1, 1), Point(rfct_case_temp, 1, 2, 1)};
    Db_puts("Deli ctl", octl_name, BPINDEX, s.node);
    Db_puts("Dairy case", anlg_name, BPINDEX, s.sensor);
    return s;
  }
  Variable_field field;
};

// The evaporator list leads to the alarm configuration of the chosen evaporator's kind: a case
// controller to the controller's alarm lines, a case sensor to the sensor's; each screen lists the
// alarms of that evaporator only, under a title that names it.
TEST_F(Mmi_last50, EvaporatorListChoosesTheAlarmScreenByKind) {
  const Evap_site site = Configure_evaporators();
  ASSERT_GT(site.node, 0);
  ASSERT_GT(site.sensor, 0);
  const struct {
    int row;            // the evaporator's line on the list (0-based, first page)
    const char* name;   // shown on the list
    unsigned screen;    // the screen Enter opens
    int list_class;
    int first_alarm;    // the kind code of the first alarm line built for it
    const char* title;  // part of the title of the opened screen
  } cases[] = {
      {0, "Deli ctl", CASE_CTRL_ALARMS, 0, 0, "Deli ctl"},
      {1, "Dairy case", EVAP_ALARMS, 9, 39, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cur_dim[DK_RK] = 1;
    std::string all = Open_and_read(EVAP_LIST);
    ASSERT_GE(Db_getval(list_count), 2) << all;
    EXPECT_EQ(Row(4 + c.row).substr(1, std::strlen(c.name)), c.name) << all;
    const int at = Field_with_put(6662, c.row);
    ASSERT_GE(at, 0);
    Set_cursor_field(at);
    Mmi_key(21);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, c.screen) << all;
    all = Screen_text();
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
    EXPECT_EQ(Db_getval(list_class), c.list_class);
    EXPECT_EQ(flds_per_page, 5);
    ASSERT_GT(Db_getval(list_count), 1) << all;
    EXPECT_EQ(Db_getval(list_lkup, 1), c.first_alarm);
    // Every line is an alarm of the chosen evaporator.
    for (int n = 1; n <= Db_getval(list_count); ++n)
      EXPECT_EQ(Db_getval(list_bpindex, n), c.screen == CASE_CTRL_ALARMS ? site.node : site.sensor) << n;
    if (c.title) { EXPECT_NE(Row(1).find(c.title), std::string::npos) << all; }
    // The first line names its point and shows a level.
    EXPECT_NE(Row(4).find_first_not_of(' '), std::string::npos) << all;
    EXPECT_NE(Row(6).substr(1, 10).find_first_not_of(' '), std::string::npos) << all;
  }
}

// The chooser reads the row of the page shown; a kind with no alarm screen of its own keeps the
// field's link and still hands the row's point to the next screen.
TEST_F(Mmi_last50, EvaporatorChooserByRowAndKind) {
  const struct {
    int type;
    unsigned link;
    int nodetype, list_class;
  } cases[] = {
      {2, CASE_CTRL_ALARMS, 4, 0}, {0, EVAP_ALARMS, 2, 9}, {1, EVAP_ALARMS, 2, 9}, {7, 1234, 77, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Clear_site(field);
    Db_putval(77, list_nodetype, 1);
    Db_putval(12, list_class);
    // Row 3 of page 2 with four lines a page: list element 7.
    flds_per_page = 4;
    page_num = 2;
    page_offset = 0;
    field.o = 3;
    field.link = 1234;
    Db_putval(c.type, list_type, 7);
    Db_putval(42, list_bpindex, 7);
    Db_putval(9, list_count);
    Run_put_code(6662);
    EXPECT_EQ(field.link, c.link);
    EXPECT_EQ(Db_getval(list_nodetype, 1), c.nodetype);
    EXPECT_EQ(Db_getval(list_class), c.list_class);
    EXPECT_EQ(Db_getval(list_count), 1);
    EXPECT_EQ(Db_getval(list_type, 1), c.type);
    EXPECT_EQ(Db_getval(list_bpindex, 1), 42);
  }
}

// On an empty site the list has no line to choose and both alarm screens draw without a fault.
TEST_F(Mmi_last50, EvaporatorAlarmScreensOnAnEmptySite) {
  cur_dim[DK_RK] = 1;
  std::string all = Open_and_read(EVAP_LIST);
  EXPECT_EQ(Db_getval(list_count), 0);
  EXPECT_EQ(Row(4).substr(0, 15), " Not configured") << all;
  for (unsigned code : {CASE_CTRL_ALARMS, EVAP_ALARMS}) {
    Db_putval(code == CASE_CTRL_ALARMS ? 0 : 9, list_class);
    all = Open_and_read(code);
    EXPECT_EQ(Db_getval(list_count), 0) << code;
    EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << all;
  }
  // Both screens hang under the list, which the alarm menus reach.
  int choosers = 0;
  for (const Variable_field& f : Screen_fields(EVAP_LIST)) choosers += f.put == 6662;
  EXPECT_EQ(choosers, 16);
}

// The miscellaneous output's control input: chosen from a list of "Not configured", the sensor
// inputs and the calculated points of the sensor kind, leaving out a calculated point that depends
// on the output; the choice is stored for the output the context names and shown by name.
TEST_F(Mmi_last50, MiscOutputControlInputChosenFromItsList) {
  constexpr unsigned MISC_VO = 7753;
  Db_putval(2, mis_vo_count);
  const int vo = Point(mis_vo, 2);
  const int si = Point(rfct_case_temp, 1, 1, 1);
  Db_puts("Coil temp", anlg_name, BPINDEX, si);
  for (int c : {5, 6}) {
    Db_putval(4, cal_formula_units, c);  // a number: calculated points 5 and 6 read as sensors
    Db_putval(2, dbsy_cal_node_type, c);
  }
  Db_putval(int32_t(0x04000000), cal_depend_per_bpidx, 1, vo, 1);  // calculated point 6 reads the output
  cur_dim[DK_MISVO] = 2;
  std::string all = Open_and_read(MISC_VO);
  EXPECT_NE(Row(7).find(Get_phrase(2489)), std::string::npos) << all;
  int at = -1;
  for (int i = 0; i < screen_var_count; ++i)
    if (screen_v_flds[i].sublist == 7947) at = i;
  ASSERT_GE(at, 0);
  const Variable_field line = screen_v_flds[at];
  EXPECT_EQ(line.t, FT_DY);
  EXPECT_EQ(line.p, mis_vo_si_control_point);
  global_v_fld = &screen_v_flds[at];
  Run_sublist_code(line.sublist);
  ASSERT_EQ(dynlist_func, Dynlist_mis_ctrl_pt_gen);
  Mmi_value_register = Mmi_value_reg{};
  dynlist_func(-2);
  const std::vector<int> items(dynlist_items, dynlist_items + dynlist_count);
  EXPECT_EQ(items, (std::vector<int>{0, si, -5}));
  const struct {
    int chosen;
    std::string shown;
  } cases[] = {{si, "Coil temp"}, {-5, ""}, {0, Get_phrase(2489)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    global_v_fld = &screen_v_flds[at];
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, c.chosen);
    Run_put_code(line.put);
    EXPECT_EQ(Db_getval(mis_vo_si_control_point, 2), c.chosen);
    EXPECT_EQ(Db_getval(mis_vo_si_control_point, 1), 0);
    all = Open_and_read(MISC_VO);
    EXPECT_NE(Row(7).substr(4).find_first_not_of(' '), std::string::npos) << all;
    if (!c.shown.empty()) { EXPECT_NE(Row(7).find(c.shown), std::string::npos) << all; }
  }
  // An empty site shows the line unset.
  Clear_site(field);
  cur_dim[DK_MISVO] = 1;
  all = Open_and_read(MISC_VO);
  EXPECT_NE(Row(7).find(Get_phrase(2489)), std::string::npos) << all;
}

// A networked case controller's alarm list: a watched alarm at an acting level shows its action in
// two places with the extra actions and in one without, beside its "Action" label; at a level that
// does not act the row reads "Disabled" and shows no action. Both places store through the same put.
TEST_F(Mmi_last50, ControllerAlarmActionWidthFollowsTheExtraActions) {
  constexpr unsigned DEVICE_ALARMS = 7290;
  for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
  // An empty site: no alarm rows.
  std::string all = Open_and_read(DEVICE_ALARMS);
  EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << all;
  Device_slot& dev = dev_slots[0];
  dev.installed = 1;
  dev.num_alarm = 3;
  Db_putval(1, octl_generic_category, 1, 1);
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(1, rfct_num_of_circuits, 1);
  Db_putval(6, rfct_type, 1, 1);
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_addr, 1, 1, 1));
  const int node = Db_getval(rfgn_addr, 1, 1, 1);
  ASSERT_GT(node, 0);
  Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, node);
  Db_putval(1, octl_generic_file_idx, BPINDEX, node);
  for (int i = 1; i <= 150; ++i) Db_putval(0, octl_generic_alarm_list, node, i);
  Db_putval(2, octl_generic_alarm_list, node, 1);  // slot 1 watches alarm 2: the page's second row
  const struct {
    int level, s5, action;
    const char* place;  // columns 30 to 38 of the row
  } cases[] = {
      {2, 1, 12, "Action 12"}, {4, 1, 7, "Action  7"}, {2, 0, 7, "Action  7"}, {1, 0, 7, "Disabled "},
      {0, 1, 7, "Disabled "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.s5);
    Db_putval(c.s5, acfg_use_s5_extra_action);
    Db_putval(c.level, almg_generic_vq2, node, 1);
    Db_putval(c.action, almg_gn_action, node, 1);
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = 1;
    refresh_mode = 5;
    all = Open_and_read(DEVICE_ALARMS);
    EXPECT_EQ(Row(5).substr(30, 9), c.place) << all;
    // Exactly one action place of the row can take the cursor, of the width the setting decides.
    int places = 0;
    for (int i = 0; i < screen_var_count; ++i) {
      Variable_field& f = screen_v_flds[i];
      global_v_fld = &f;
      if (f.o != 2 || f.get != 6459 || !Eval_cond_code(f.cond)) continue;
      ++places;
      EXPECT_EQ(f.w, c.s5 ? 2 : 1);
      EXPECT_EQ(f.put, 6900);
    }
    EXPECT_EQ(places, c.level >= 2 ? 1 : 0);
  }
}

}  // namespace
