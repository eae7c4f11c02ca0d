// History screens: the collection state, the display slots (deleted data points, kinds, units),
// the sample-row times by display rate, the end of the window, the statistics texts, the display
// list of one point kind, and the history screens rendered on an empty and a configured site.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_hist : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void Reset_site() {
    Clear_site(field);
    Db_putval(1, syst_mmiunits_time);
  }
  // Data point n logs parameter pnum of point kind `kind` at index a, in display slot `slot`.
  static void Data_point(int n, int kind, int pnum, int a, int slot, int rate = 3) {
    Db_putval(1700000000, hist_ldp_create_time, n);
    Db_putval(kind, hist_ldp_node_type, n);
    Db_putval(pnum, hist_ldp_param_num, n);
    Db_putval(a, hist_ldp_param_args, n, 1);
    Db_putval(rate, hist_ldp_samp_rate, n);
    if (slot) Db_putval(n, hist_disp_dp, slot, 1);
    Db_putval(Db_getval(hist_num_of_ldps) + 1, hist_num_of_ldps);
  }
  std::string Get_text(unsigned code, int o, int b = 0) {
    field.o = uint16_t(o);
    field.b = uint16_t(b);
    field.t = FT_ST;  // a text field: the register's text is shown as it is
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  int32_t Get_value(unsigned code, int o) {
    Get_text(code, o);
    return Mmi_whole(Mmi_value_register);
  }
  Variable_field field;
};

TEST_F(Mmi_hist, CollectionStateWords) {
  const struct {
    int state;
    unsigned phrase;
  } cases[] = {{4, FPH_Resume_History}, {5, FPH_Suspend_History}, {3, FPH_Start_History}, {1, FPH_Start_History}};
  for (const auto& c : cases) {
    Db_putval(c.state, hist_state);
    EXPECT_EQ(Get_text(6112, 0), Get_phrase(c.phrase)) << c.state;
  }
}

TEST_F(Mmi_hist, DisplaySlotsOfDeletedAndLoggedPoints) {
  Data_point(7, 2, anlg_current_value, 1, 1, 4);
  Db_putval(9, hist_disp_dp, 2, 1);  // slot 2 names a data point that does not exist
  EXPECT_EQ(Get_text(6123, 2), Get_phrase(FPH_Not_configured));
  EXPECT_EQ(Get_text(6124, 2), "");
  EXPECT_EQ(Get_value(6125, 2), 0);
  EXPECT_EQ(Get_text(6124, 1), Get_list_phrase(4553, 2));  // "SI"
  EXPECT_EQ(Get_value(6125, 1), 4);
  char name[HIST_CELL_SIZE];
  const uint8_t key[3] = {1, 0, 0};
  EXPECT_EQ(Get_text(6123, 1), Format_datapoint_name(name, 2, anlg_current_value, key));
  // Node types above 16 show "--"; the automatic view reads the second column.
  ASSERT_EQ(Db_putval(255, hist_ldp_node_type, 7), AOK);  // a parameter, of no point kind
  EXPECT_EQ(Get_text(6124, 1), "--");
  Db_putval(1, hist_disp_auto_view);
  EXPECT_EQ(Get_text(6123, 1), Get_phrase(FPH_Not_configured));
  // Counting the data points.
  Data_point(8, 0, digi_current_value, 2, 0);
  EXPECT_EQ(Get_value(6130, 0), 2);
  EXPECT_EQ(Get_value(6129, 0), 1);
}

TEST_F(Mmi_hist, SampleRowTimesFollowTheRowStep) {
  Db_putval(1700000000, hist_disp_start_time);  // 2023-11-14 22:13:20 UTC
  Db_putval(10, hist_disp_graph_num_of_samples);
  const struct {
    int rate, o;
    int layout;
    int32_t offset;
  } cases[] = {{1, 1, 10, 0}, {1, 3, 10, 10}, {3, 2, 8, 60}, {7, 1, 8, 0}, {8, 1, 210, 0}, {8, 255, 210, 9 * 10800}};
  for (const auto& c : cases) {
    Db_putval(c.rate, hist_disp_display_rate);
    int32_t start = Db_getval(hist_disp_start_time);  // as the display keeps it
    Clock_rec rec{};
    ASSERT_EQ(Secs_to_clock(&rec, uint32_t(start + c.offset)), 0);
    char expected[FORMAT_DATE_TIME_MAX];
    Format_date_time(expected, &rec, c.layout, Db_getval(syst_mmiunits_date), 1);
    EXPECT_EQ(Get_text(6127, c.o), expected) << c.rate << " o " << c.o;
  }
  // The end of the shown window, by screen.
  Db_putval(3, hist_disp_display_rate);
  int32_t start = Db_getval(hist_disp_start_time);
  const struct {
    unsigned screen;
    int32_t end;
  } ends[] = {{7745, start + 11 * 60}, {7746, start + 9 * 60}, {7744, start + 86400}, {7556, 0}};
  for (const auto& e : ends) {
    current_screen.screen = Get_screen_record(e.screen);
    EXPECT_EQ(Get_value(6128, 0), e.end) << e.screen;
  }
}

TEST_F(Mmi_hist, StatisticsTexts) {
  Data_point(1, 2, anlg_current_value, 1, 2);   // analog, slot 2
  Data_point(2, 0, digi_current_value, 1, 4);   // on/off, slot 4
  auto Sample = [](int slot, int row, int32_t v) { Db_putval(v, hist_disp_sample_buf, slot, row); };
  Sample(2, 1, 45);
  Sample(2, 2, 123456);
  Sample(2, 3, -123456);
  EXPECT_EQ(Get_text(6131, 1), " 45.0");
  EXPECT_EQ(Get_text(6132, 1), "99999");  // too wide as a float and as an integer
  EXPECT_EQ(Get_text(6133, 1), "-9999");
  char marker[HIST_CELL_SIZE];
  EXPECT_EQ(Get_text(6131, 2), Format_hist_marker_cell(marker, -2000000002));  // no second analog slot
  EXPECT_EQ(Get_text(6134, 1), "DP 2");
  EXPECT_EQ(Get_text(6134, 2), "DP 2");  // fewer analog slots: the field's own number
  EXPECT_EQ(Get_text(6135, 1), "DP 4");
  const struct {
    unsigned code;
    int row;
    int32_t v;
    const char* text;
  } on_off[] = {{6136, 1, 135, "02:15"}, {6138, 2, 999, "99.9%"}, {6138, 2, 1000, " 100%"}, {6137, 3, 42, "   42"}};
  for (const auto& c : on_off) {
    Sample(4, c.row, c.v);
    EXPECT_EQ(Get_text(c.code, 1), c.text) << c.code << " " << c.v;
  }
}

TEST_F(Mmi_hist, DisplayListOfOnePointKind) {
  Data_point(3, 2, anlg_current_value, 5, 0);
  Data_point(5, 0, digi_current_value, 6, 0);
  Data_point(9, 2, anlg_current_value, 7, 0);
  Mmi_screen_hdr.number = 461;  // sensor inputs
  Run_init_code(8182);
  EXPECT_EQ(flds_per_page, 6);
  ASSERT_EQ(Db_getval(list_count), 2);
  EXPECT_EQ(Db_getval(list_ldp, 1), 3);
  EXPECT_EQ(Db_getval(list_arg1, 1), 5);
  EXPECT_EQ(Db_getval(list_ldp, 2), 9);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 2);
  // The list lines: the data point number and its sample rate; beyond the list 0.
  flds_per_page = 0;
  EXPECT_EQ(Get_value(6118, 2), 9);
  EXPECT_EQ(Get_value(6117, 2), 3);
  EXPECT_EQ(Get_value(6118, 3), 0);
  Mmi_screen_hdr.number = 999;
  Run_init_code(8182);
  EXPECT_EQ(Db_getval(list_count), 0);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 0xFF);
}

// The history puts: collection start and the suspend question, the operator's display selection,
// scrolling and the window end typed per view.
TEST_F(Mmi_hist, CollectionSelectionAndWindow) {
  auto Put = [&](unsigned code, int32_t value, int o = 0) {
    field.o = uint16_t(o);
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    Run_put_code(code);
  };
  // Not started: starts at once. Collecting: the question; key 2 keeps it, key 1 suspends.
  Db_putval(3, hist_state);
  Put(6634, 0);
  EXPECT_EQ(Db_getval(hist_state), 5);
  msgbox_key_callback = nullptr;
  Put(6634, 0);
  ASSERT_TRUE(msgbox_key_callback);
  EXPECT_EQ(Db_getval(hist_state), 5);
  msgbox_key_callback('2');
  EXPECT_EQ(Db_getval(hist_state), 5);
  Put(6634, 0);
  msgbox_key_callback('1');
  EXPECT_EQ(Db_getval(hist_state), 4);
  msgbox_key_callback = nullptr;
  // The question names the keys that answer it, and Exit leaves it with nothing done.
  EXPECT_NE(std::string(Get_phrase(4159)).find("temporarily disable history"), std::string::npos);
  EXPECT_NE(std::string(Get_phrase(4159)).find("Press key 2 to CANCEL"), std::string::npos);
  Put(6634, 0);  // resumes
  ASSERT_EQ(Db_getval(hist_state), 5);
  Put(6634, 0);
  ASSERT_TRUE(draw_messagebox);
  Mmi_key(16);
  EXPECT_TRUE(erase_messagebox);
  EXPECT_EQ(Db_getval(hist_state), 5);
  draw_messagebox = erase_messagebox = 0;
  msgbox_key_callback = nullptr;
  // Six points chosen: the sixth replaces the one in slot 5; un-choosing empties its slot.
  Db_putval(6, list_count);
  for (int k = 1; k <= 6; ++k) {
    Db_putval(10 + k, list_ldp, k);
    Put(6643, 1, k);
  }
  EXPECT_EQ(Db_getval(hist_disp_dp, 4, 1), 14);
  EXPECT_EQ(Db_getval(hist_disp_dp, 5, 1), 16);
  Put(6643, 0, 2);
  EXPECT_EQ(Db_getval(hist_disp_dp, 2, 1), 0);
  Put(6644, 0);
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(Db_getval(hist_disp_dp, s, 1), 0) << s;
  // Scroll code 13 on a graph of 24 samples at display rate 4 (120 s): 1440 s.
  Db_putval(13, hist_disp_scroll_rate);
  Db_putval(4, hist_disp_display_rate);
  Db_putval(24, hist_disp_graph_num_of_samples);
  Db_putval(1, hist_disp_sampling_realtime);
  Db_putval(100080, hist_disp_start_time);  // start times are kept on display steps
  Put(6649, 0, 1);
  EXPECT_EQ(Db_getval(hist_disp_start_time), 101520);
  EXPECT_EQ(Db_getval(hist_disp_sampling_realtime), 0);
  Put(6649, 0, 0);
  EXPECT_EQ(Db_getval(hist_disp_start_time), 100080);
  // The typed end of the window: the start by the open view.
  const struct {
    unsigned screen;
    int32_t start;
  } views[] = {{7745, 200040 - 11 * 120}, {7746, 200040 - 23 * 120}, {7744, 200040 - 86400}, {7743, 0}};
  for (const auto& v : views) {
    current_screen.screen = Get_screen_record(v.screen);
    Put(6659, 200040);
    EXPECT_EQ(Db_getval(hist_disp_start_time), v.start) << v.screen;
  }
  current_screen.screen = nullptr;
}

TEST_F(Mmi_hist, HistoryScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7743, 7744, 7745};
  for (bool configured : {false, true}) {
    Reset_site();
    if (configured) {
      Data_point(1, 255, syst_current_tot_sec, 0, 1);  // the controller's clock
      Db_putval(1700000000, hist_disp_start_time);
      Db_putval(3, hist_disp_display_rate);
    }
    for (unsigned code : screens) {
      const std::string all = Open_and_read(code, 22);
      if (current_screen_moi != code) return;
      if (code == 7745) {
        EXPECT_EQ(hist_disp_screen, HIST_SCREEN_TABLE);
        EXPECT_EQ(all.find(Get_phrase(FPH_Not_configured)) != std::string::npos, true) << all;
        if (configured) {
          EXPECT_EQ(Row(3).substr(3, 2), "--") << all;
        }
      }
    }
    Go_to_screen(7092);
    Update_mmi_screen();
    EXPECT_EQ(hist_disp_screen, 0);
  }
}

// The history menu lines of an object fill the display's lines with that object's logged points.
TEST_F(Mmi_hist, HistorySetUpTakesTheObjectsPoints) {
  // A case group without points of its own does nothing at all.
  Db_putval(9, hist_disp_dp, 1, 1);
  Db_putval(1234, hist_disp_start_time);
  special_push_stack = 0;
  field.o = 5;
  Run_sublist_code(7952);
  EXPECT_EQ(Db_getval(hist_disp_dp, 1, 1), 9);
  EXPECT_EQ(special_push_stack, 0);

  // No logged point of the object: every line empty, the screen still kept on the stack.
  Reset_site();
  Db_putval(9, hist_disp_dp, 1, 1);
  Db_putval(1, hist_disp_auto_view);
  field.o = 41;
  Run_sublist_code(7954);
  for (int l = 1; l <= 5; ++l) EXPECT_EQ(Db_getval(hist_disp_dp, l, 1), 0) << l;
  EXPECT_EQ(Db_getval(hist_disp_auto_view), 0);
  EXPECT_EQ(Db_getval(list_level, 1), 41);
  EXPECT_EQ(special_push_stack, 1);

  // A pack's points: only networked points of its controller, in point order, at most as many
  // lines as there are logged points.
  const struct {
    int used;          // hist_num_of_ldps
    int lines[5];
  } cases[] = {{6, {2, 4, 6, 0, 0}}, {2, {2, 4, 0, 0, 0}}};
  for (const auto& c : cases) {
    Reset_site();
    cur_dim[DK_SG] = 1;
    Db_putval(7, rfgn_pack, 1);
    Data_point(2, 16, octl_generic_value, 7, 0);
    Data_point(3, 16, octl_generic_value, 8, 0);
    Data_point(4, 16, octl_generic_value, 7, 0);
    Data_point(5, 2, anlg_current_value, 7, 0);
    Data_point(6, 16, octl_generic_value, 7, 0);
    Db_putval(c.used, hist_num_of_ldps);
    Db_putval(5, hist_disp_dp, 5, 1);
    Db_putval(1234, hist_disp_start_time);
    special_push_stack = 0;
    field.o = 72;
    Run_sublist_code(7956);
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(Db_getval(hist_disp_dp, l, 1), c.lines[l - 1]) << c.used << " line " << l;
    EXPECT_EQ(Db_getval(hist_disp_start_time), 0);
    EXPECT_EQ(Db_getval(list_level, 1), 72);
    EXPECT_EQ(special_push_stack, 1);
  }

  // From the exhaust-fan service menu a rack line is always the fans' history.
  Reset_site();
  Screen_stack[0].screen = 7331;
  scr_depth = 1;
  field.o = 30;
  Run_sublist_code(7953);
  EXPECT_EQ(Db_getval(list_level, 1), 35);
  scr_depth = 0;
}

TEST_F(Mmi_hist, HistorySelectScreenByLastGroup) {
  const struct {
    int group;
    uint16_t link;
  } cases[] = {{1, 7738}, {29, 7738}, {30, 7739}, {39, 7739}, {41, 7740}, {61, 7741}, {71, 7742}};
  for (const auto& c : cases) {
    Db_putval(c.group, list_level, 1);
    Run_sublist_code(7958);
    EXPECT_EQ(field.link, c.link) << c.group;
  }
}

// The history points of one object: the point's assignment decides, with all its indexes.
TEST_F(Mmi_hist, ObjectHistoryLists) {
  // Analog points 5, 6 and 7 serve the outside air, unit 2's zone and case (1, 1, 2)'s temperature.
  const struct {
    int point, pnum, d1, d2, d3;
  } served[] = {{5, glob_outside_air_temp, 0, 0, 0}, {6, hvac_zone_temp, 2, 0, 0}, {7, rfct_case_temp, 1, 1, 2}};
  for (const auto& s : served) {
    Db_putval(s.pnum, boot_anlg_pnum, BPINDEX, s.point);
    Db_putval(s.d1, boot_anlg_dim1, BPINDEX, s.point);
    Db_putval(s.d2, boot_anlg_dim2, BPINDEX, s.point);
    Db_putval(s.d3, boot_anlg_dim3, BPINDEX, s.point);
    Data_point(s.point, 2, anlg_current_value, s.point, 0);
  }
  Data_point(9, 16, octl_generic_value, 4, 0);
  Data_point(10, 16, octl_generic_value, 8, 0);
  auto listed = [](unsigned init, int level) {
    Db_putval(level, list_level, 1);
    Db_putval(99, list_count);
    Run_init_code(init);
    std::vector<int> slots;
    for (int r = 1; r <= Db_getval(list_count); ++r) slots.push_back(Db_getval(list_ldp, r));
    return slots;
  };
  cur_dim[DK_AH] = 3;
  EXPECT_EQ(listed(8231, 41), std::vector<int>{5});  // the outside air belongs to every unit
  cur_dim[DK_AH] = 2;
  EXPECT_EQ(listed(8231, 41), (std::vector<int>{5, 6}));
  EXPECT_EQ(flds_per_page, 16);
  cur_dim[DK_SG] = cur_dim[DK_CT] = cur_dim[DK_CA] = 1;
  EXPECT_EQ(listed(8229, 1), std::vector<int>{});  // another case of the same circuit
  cur_dim[DK_CA] = 2;
  EXPECT_EQ(listed(8229, 1), std::vector<int>{7});
  Db_putval(4, rfgn_pack, 1);
  EXPECT_EQ(listed(8233, 72), std::vector<int>{9});
  // A level the screen does not serve leaves the list as it was.
  EXPECT_EQ(listed(8233, 41).size(), 99u);
}

// The automatic display selection follows the points of one sample interval, forwards and back.
TEST_F(Mmi_hist, AutomaticDisplaySelection) {
  const int rates[] = {2, 3, 3, 2, 3, 3, 3};
  for (int n = 1; n <= 7; ++n) Data_point(n, 2, anlg_current_value, n, 0, rates[n - 1]);
  auto set = [](int view) {
    std::vector<int> v;
    for (int s = 1; s <= 5; ++s) v.push_back(Db_getval(hist_disp_dp, s, view));
    return v;
  };
  Db_putval(3, list_nodetype, 1);
  Mmi_value_register = Mmi_value_reg{};
  Run_put_code(6646);
  EXPECT_EQ(Db_getval(hist_disp_auto_view), 1);
  EXPECT_EQ(set(2), (std::vector<int>{2, 3, 5, 6, 7}));
  EXPECT_EQ(set(1), (std::vector<int>{2, 3, 5, 6, 7}));  // the manual selection was empty
  Run_put_code(6647);                                     // nothing after point 7: unchanged
  EXPECT_EQ(set(2), (std::vector<int>{2, 3, 5, 6, 7}));
  Data_point(8, 2, anlg_current_value, 8, 0, 3);
  Data_point(9, 2, anlg_current_value, 9, 0, 3);
  Run_put_code(6647);
  EXPECT_EQ(set(2), (std::vector<int>{8, 9, 0, 0, 0}));
  Run_put_code(6648);
  EXPECT_EQ(set(2), (std::vector<int>{2, 3, 5, 6, 7}));
}

TEST_F(Mmi_hist, ListedPointIntervalAndConfirmations) {
  // The same interval again changes nothing and records nothing.
  Data_point(7, 2, anlg_current_value, 1, 0, 3);
  Db_putval(1, list_count);
  Db_putval(7, list_ldp, 1);
  field.o = 1;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_whole(Mmi_value_register, 3);
  audit_mode = 1;
  Run_put_code(6635);
  EXPECT_EQ(audit_mode, 0);
  EXPECT_EQ(Db_getval(hist_ldp_create_time, 7), 1700000000);
  // A kind outside the option list falls back to its first entry and is not pending.
  const Phrase_list* l = Get_list_record(LIS_HIST_AUTOCFG_RATE);
  ASSERT_NE(l, nullptr);
  Mmi_set_whole(Mmi_value_register, l->first + l->count + 3);
  Run_put_code(6636);
  EXPECT_EQ(mmi_cells[0], 0);
  EXPECT_EQ(mmi_cells[2], l->first);
  Mmi_set_whole(Mmi_value_register, l->first + 1);
  Run_put_code(6636);
  EXPECT_EQ(mmi_cells[0], 1);
  EXPECT_EQ(mmi_cells[1], 0);
  // The clear choice is kept; a "no" does nothing.
  Mmi_set_whole(Mmi_value_register, 1);
  Run_put_code(6638);
  EXPECT_EQ(mmi_cells[2], 1);
  Db_putval(5, hist_state);
  Mmi_set_whole(Mmi_value_register, 0);
  Run_put_code(6639);
  EXPECT_EQ(mmi_cells[1], 0);
  EXPECT_EQ(Db_getval(hist_state), 5);
}

}  // namespace

namespace {

// The candidates of the history configuration screens: every point of a menu's kind with the data
// point that logs it, a drive's reported values, and nothing for a screen of no kind.
TEST_F(Mmi_hist, ConfigurationCandidates) {
  for (int n : {0, 1}) {
    Bdpt bp;
    Bdpt_from_addr(&bp, 2, 3, 0, n + 1);
    Db_poke(Bp_kind[2].pnum[0], n, bp.num);
  }
  Bdpt rtc;  // a rooftop controller at address 17
  Bdpt_from_addr(&rtc, 5, 17, 0, 0);
  Db_poke(Bp_kind[5].pnum[0], 0, rtc.num);
  const uint8_t was_new = dbparm.bNewDB;
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  dbparm.bNewDB = was_new;
  uint8_t points[256] = {};
  Db_getbp(points, 2, nullptr);
  ASSERT_EQ(points[0], 2);
  Db_puts("Case 1 temp", anlg_name, BPINDEX, int(points[1]));
  Db_puts("Case 2 temp", anlg_name, BPINDEX, int(points[2]));
  Data_point(3, 2, anlg_current_value, points[2], 0);
  Data_point(4, 8, octl_kwd_run, 5, 0);
  uint8_t rtcs[256] = {};
  Db_getbp(rtcs, 5, nullptr);
  ASSERT_EQ(rtcs[0], 1);
  Db_putval(2, octl_rtc_ah_num, BPINDEX, int(rtcs[1]));
  Db_puts("East RTU", hvac_unit_name, 2);
  page_num = 1;
  page_offset = 0;
  Mmi_screen_hdr.number = 411;  // sensor inputs
  Run_init_code(8181);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 2);
  EXPECT_EQ(Db_getval(list_count), 2);
  EXPECT_EQ(flds_per_page, 8);
  EXPECT_EQ(Db_getval(list_pnum, 1), anlg_current_value);
  EXPECT_EQ(Db_getval(list_arg1, 1), points[1]);
  EXPECT_EQ(Db_getval(list_ldp, 1), 0);
  EXPECT_EQ(Db_getval(list_arg1, 2), points[2]);
  EXPECT_EQ(Db_getval(list_ldp, 2), 3);

  cur_dim[DK_OCTL] = 5;
  Mmi_screen_hdr.number = 429;  // a drive
  Run_init_code(8181);
  EXPECT_EQ(Db_getval(list_count), 5);
  EXPECT_EQ(flds_per_page, 5);
  EXPECT_EQ(Db_getval(list_pnum, 4), octl_kwd_run);
  EXPECT_EQ(Db_getval(list_arg1, 4), 5);
  EXPECT_EQ(Db_getval(list_ldp, 4), 4);
  EXPECT_EQ(Db_getval(list_ldp, 1), 0);

  // The menu and the list screens, on this configured site and on an empty one.
  Db_putval(0, syst_auth_level, 1);
  for (bool configured : {true, false}) {
    if (!configured) {
      Reset_site();
      Db_putval(0, syst_auth_level, 1);
    }
    const std::string menu = Open_and_read(unsigned(Find_screen_by_number(90459)));
    EXPECT_NE(menu.find(Get_phrase(FPH_Sensor_Inputs)), std::string::npos) << menu;
    EXPECT_EQ(Row(6).substr(20, 3), configured ? "  1" : "  0") << menu;  // data points logging sensor inputs
    const std::string list = Open_and_read(unsigned(Find_screen_by_number(90411)));
    EXPECT_EQ(Db_getval(list_count), configured ? 2 : 0);
    if (configured) { EXPECT_NE(list.find("   3  Case 2 temp"), std::string::npos) << list; }  // its data point
    // Under it: the kind of the logged point and its sample rate; the unlogged point shows rate 0.
    if (configured) {
      EXPECT_EQ(Row(8).substr(7, 4), "SI 3") << list;
      EXPECT_EQ(Row(6).substr(7, 4), "   0") << list;
    }
    const std::string rooftops = Open_and_read(unsigned(Find_screen_by_number(90416)));
    if (configured) { EXPECT_NE(rooftops.find("  17    East RTU"), std::string::npos) << rooftops; }
    for (int kind : {90410, 90412, 90413, 90414, 90435, 90452}) Open_and_read(unsigned(Find_screen_by_number(kind)));
  }

  Mmi_screen_hdr.number = 999;
  Run_init_code(8181);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 0xFF);
  EXPECT_EQ(Db_getval(list_count), 0);
  EXPECT_EQ(bdpt_list_len, 0);
}

// The display lists of one point kind, the prompts of the automatic configuration and of the
// clearing, the graph and the statistics, on an empty and on a configured site.
TEST_F(Mmi_hist, DisplayPointScreensSelectPromptAndDraw) {
  constexpr unsigned MENU = 7690, SI_LIST = 7726, AUTOCFG = 7702, CLEAR = 7711, GRAPH = 7746, STATS = 7744;
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      for (int n : {0, 1}) {  // two sensor inputs
        Bdpt bp;
        Bdpt_from_addr(&bp, 2, 3, 0, n + 1);
        Db_poke(Bp_kind[2].pnum[0], n, bp.num);
      }
      const uint8_t was_new = dbparm.bNewDB;
      dbparm.bNewDB = 1;
      Rebuild_bdpt_lists();
      dbparm.bNewDB = was_new;
      uint8_t points[256] = {};
      Db_getbp(points, 2, nullptr);
      ASSERT_EQ(points[0], 2);
      Db_puts("Case 1 temp", anlg_name, BPINDEX, int(points[1]));
      Db_puts("Case 2 temp", anlg_name, BPINDEX, int(points[2]));
      Data_point(3, 2, anlg_current_value, points[1], 1, 4);  // in display slot 1
      Data_point(5, 2, anlg_current_value, points[2], 0, 4);  // not shown
      Db_putval(1700000000, hist_disp_start_time);
      Db_putval(3, hist_disp_display_rate);
    }
    const std::string menu = Open_and_read(MENU);
    EXPECT_EQ(menu.find(Get_phrase(1452)) != std::string::npos, configured) << menu;  // clearing needs data points
    EXPECT_NE(menu.find(Get_phrase(1427)), std::string::npos) << menu;
    std::string list = Open_and_read(SI_LIST);
    EXPECT_EQ(flds_per_page, 6);
    EXPECT_EQ(Db_getval(list_count), configured ? 2 : 0);
    if (configured) {
      EXPECT_EQ(Row(4).substr(1, 7), "   3 SI") << list;
      EXPECT_EQ(Row(5).substr(6, 4), "1  4") << list;  // shown, rate 4
      EXPECT_EQ(Row(7).substr(6, 4), "0  4") << list;
      // Choosing the second row puts its data point into the first free slot.
      global_v_fld = &field;
      field.o = 2;
      flds_per_page = 6;
      page_num = 1;
      page_offset = 0;
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x100);
      Mmi_set_whole(Mmi_value_register, 1);
      Run_put_code(6643);
      EXPECT_EQ(Db_getval(hist_disp_dp, 2, 1), 5);
      list = Open_and_read(SI_LIST);
      EXPECT_EQ(Row(7).substr(6, 1), "1") << list;
    } else {
      EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << list;
    }
    // The prompts ask "Are you sure" only once a choice is made.
    for (unsigned code : {AUTOCFG, CLEAR}) {
      std::string prompt = Open_and_read(code);
      EXPECT_EQ(Row(7).find(Get_phrase(FPH_Are_you_sure)), std::string::npos) << prompt;
      global_v_fld = &field;
      field.o = 2;
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x100);
      Mmi_set_whole(Mmi_value_register, code == AUTOCFG ? 3 : 1);
      Run_put_code(code == AUTOCFG ? 6636 : 6638);
      EXPECT_EQ(mmi_cells[0], 1) << code;
      Update_mmi_screen();
      EXPECT_NE(Row(7).find(Get_phrase(FPH_Are_you_sure)), std::string::npos) << code << "\n" << Row(7);
    }
    const std::string graph = Open_and_read(GRAPH);
    EXPECT_EQ(hist_disp_screen, HIST_SCREEN_GRAPH);
    if (configured) {
      EXPECT_EQ(Row(3).find(Get_phrase(FPH_Not_configured)), std::string::npos) << graph;
      EXPECT_EQ(Row(5).substr(1, 3), "  4") << graph;
    } else {
      EXPECT_NE(Row(3).find(Get_phrase(FPH_Not_configured)), std::string::npos) << graph;
    }
    // Statistics: one row per analog slot in use (the two chosen above); no on/off rows.
    const std::string stats = Open_and_read(STATS);
    EXPECT_EQ(Row(5).find("DP 1") != std::string::npos, configured) << stats;
    EXPECT_EQ(Row(6).find("DP 2") != std::string::npos, configured) << stats;
    EXPECT_EQ(Row(7).find("DP"), std::string::npos) << stats;
    EXPECT_EQ(Row(12).find("DP"), std::string::npos) << stats;
    Go_to_screen(7092);
    Update_mmi_screen();
  }
}


// The history lists of one networked controller or lighting panel: each lists what the controller
// reports, offers the rows its unit has (the others shown disabled), finds the data point that
// logs a row by its indexes, and logs a row under the controller's kind and indexes.
TEST_F(Mmi_hist, ControllerDetailLists) {
  Db_putval(0, syst_auth_level, 1);
  // A rooftop unit on node 3: relay output 1, sensor input 2 and two cooling stages.
  Db_putval(1, octl_rtc_ah_num, BPINDEX, 3);
  Db_putval(1, rtc_ro_config, 1, 1);
  Db_putval(1, rtc_si_config, 1, 2);
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  // Node 4 reports for meter 2, which has phase values; node 9 for meter 3, which has none.
  Db_putval(2, emon_octl_to_emon, BPINDEX, 4);
  Db_putval(3, emon_is_an_emon, 2);
  Db_putval(3, emon_octl_to_emon, BPINDEX, 9);
  Db_putval(2, emon_is_an_emon, 3);
  // Lighting panel 1 at address 9.
  Db_putval(9, lite_panel_addr, 1);
  // A door controller on node 5 for circuit 1-1: control type 1, sensor channel 3 in use.
  Db_putval(1, boot_octl_dim1, BPINDEX, 5);
  Db_putval(1, boot_octl_dim2, BPINDEX, 5);
  Db_putval(1, rfdc_control_type, 1, 1);
  Db_putval(1, rfdc_sensor_channel, 1, 1, 3);
  // A unit of the named family on node 6 (not type 0); a CT unit on node 8 with stage relay 2,
  // the gas valve and configured channel 11.
  Db_putval(1, hvcr_ah_num, BPINDEX, 6);
  Db_putval(1, hvcr_type, 1);
  Db_putval(1, hvac_ct_ah_num, BPINDEX, 8);
  Db_putval(1, hvac_ct_stage_rly, 1, 2);
  Db_putval(1, hvac_ct_gas_valve_enable, 1);
  Db_putval(1, hvac_ct_chan_for_cfg_type, 1, 11);
  Db_puts("East RTU", hvac_unit_name, 1);
  // A generic node 7 whose device description has four parameters, the second not loggable.
  dev_slots[0].installed = 1;
  dev_slots[0].num_parm = 4;
  dev_slots[0].dev.access[1] = 1;
  Db_putval(1, octl_generic_file_idx, BPINDEX, 7);
  // Already logged: the rooftop's relay output 1 and the CT unit's temperature row 40.
  Data_point(11, 5, octl_rtc_current_value, 3, 0);
  Db_putval(1, hist_ldp_param_args, 11, 2);
  Data_point(12, 12, hvac_ct_nvotemps, 8, 0);
  Db_putval(40, hist_ldp_param_args, 12, 2);

  const struct Case {
    int number, node, kind, count, per_page;
    std::vector<int> enabled;  // rows offered (empty: every row)
    int row, pnum, arg2, arg3, logged;
  } cases[] = {
      {426, 3, 5, 29, 8, {1, 10, 23, 24, 29}, 1, octl_rtc_current_value, 1, 0, 11},
      {427, 4, 6, 13, 8, {}, 5, emon_wnp_phase_voltage, 2, 0, 0},
      {427, 9, 6, 5, 5, {}, 4, octl_emon_acc_kwh_daily, 0, 0, 0},
      {431, 0, 7, 42, 8, {}, 42, lite_powerlink_state_actual, 42, 0, 0},
      {434, 5, 13, 32, 8, {1, 3, 4, 5, 6, 7, 8, 9, 10, 14, 16, 18, 20, 24}, 24, octl_dc_input_val1, 24, 0, 0},
      {437, 6, 15, 15, 8, {}, 8, hvcr_nvodiscrete, 3, 0, 0},
      {440, 7, 16, 3, 8, {}, 2, octl_generic_value, 0, 3, 0},
      {457, 8, 12, 44, 8, {2, 24, 31, 40, 41, 42, 43, 44}, 40, hvac_ct_nvotemps, 40, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen number " << c.number << " node " << c.node);
    cur_dim[DK_OCTL] = c.node;
    cur_dim[DK_LP] = 1;
    Db_putval(7, list_dim1);  // the panel list chose a lighting panel
    page_num = 1;
    page_offset = 0;
    Mmi_screen_hdr.number = uint16_t(c.number);
    Run_init_code(8181);
    EXPECT_EQ(Db_getval(list_nodetype, 1), c.kind);
    ASSERT_EQ(Db_getval(list_count), c.count);
    EXPECT_EQ(flds_per_page, c.per_page);
    const int a1 = c.number == 431 ? 9 : c.node;  // a lighting panel by its address
    EXPECT_EQ(Db_getval(list_pnum, c.row), c.pnum);
    EXPECT_EQ(Db_getval(list_arg1, c.row), a1);
    EXPECT_EQ(Db_getval(list_arg2, c.row), c.arg2);
    EXPECT_EQ(Db_getval(list_arg3, c.row), c.arg3);
    EXPECT_EQ(Db_getval(list_ldp, c.row), c.logged);
    if (c.kind != 6) {
      std::vector<int> enabled;
      for (int r = 1; r <= c.count; ++r)
        if (Db_getval(list_enable, r)) enabled.push_back(r);
      if (c.enabled.empty()) { EXPECT_EQ(int(enabled.size()), c.count); }
      else { EXPECT_EQ(enabled, c.enabled); }
    }
  }
  // The data point logging the rooftop's relay output 1 is matched by its second index: row 2 of
  // the same node and parameter is not logged.
  Mmi_screen_hdr.number = 426;
  cur_dim[DK_OCTL] = 3;
  Run_init_code(8181);
  EXPECT_EQ(Db_getval(list_ldp, 2), 0);

  // Without a controller chosen, or with a node whose description is not loaded, nothing is offered.
  for (int number : {426, 427, 434, 437, 440, 457}) {
    Db_putval(5, list_count);
    cur_dim[DK_OCTL] = number == 440 ? 2 : 0;
    Mmi_screen_hdr.number = uint16_t(number);
    Run_init_code(8181);
    EXPECT_EQ(Db_getval(list_count), 0) << number;
  }
  // A rooftop controller with no unit behind it lists every row disabled.
  Db_putval(0, octl_rtc_ah_num, BPINDEX, 3);
  cur_dim[DK_OCTL] = 3;
  Mmi_screen_hdr.number = 426;
  Run_init_code(8181);
  int offered = 0;
  for (int r = 1; r <= 29; ++r) offered += Db_getval(list_enable, r);
  EXPECT_EQ(offered, 0);

  // On the panel: the CT unit's list names each row and logs the chosen one under its indexes.
  cur_dim[DK_OCTL] = 8;
  const std::string list = Open_and_read(7723);
  EXPECT_EQ(Db_getval(list_count), 44);
  EXPECT_NE(Row(4).substr(7).find_first_not_of(' '), std::string::npos) << list;  // named
  int rate_field = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].o == 2 && screen_v_flds[i].put) rate_field = i;
  Commit(rate_field, 3);
  EXPECT_EQ(Db_getval(hist_num_of_ldps), 3);
  int made = 0;
  for (int j = 1; j <= 600; ++j)
    if (Db_getval(hist_ldp_create_time, j) && Db_getval(hist_ldp_param_num, j) == hvac_ct_nvostatus) made = j;
  ASSERT_GT(made, 0);
  EXPECT_EQ(Db_getval(hist_ldp_node_type, made), 12);
  EXPECT_EQ(Db_getval(hist_ldp_param_args, made, 1), 8);
  EXPECT_EQ(Db_getval(hist_ldp_param_args, made, 2), 2);
  const std::string after = Open_and_read(7723);
  EXPECT_EQ(Db_getval(list_ldp, 2), made);
  EXPECT_EQ(Row(7).substr(7, 5), "CT  3") << after;  // its kind and rate under its name
  dev_slots[0] = Device_slot{};
}

}  // namespace
