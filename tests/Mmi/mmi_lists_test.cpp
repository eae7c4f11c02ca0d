// The operator screens' list helpers: the in-place sort, the MLC list of a suction group, the
// board-point and node lists with their kept selection, copying settings to the marked rows, and
// the undo and redo ring of the calculated-point screen.
#include <algorithm>
#include <random>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_lists_test : public Mmi_fixture {};

int Compare_int(const void* a, const void* b) {
  int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y;
}

TEST_F(Mmi_lists_test, SortOrdersInPlace) {
  std::mt19937 rng(7);
  const std::vector<int> sizes = {0, 1, 2, 3, 17, 396, 2000};
  for (int n : sizes) {
    std::vector<int> v(n);
    for (int& x : v) x = int(rng() % 50);  // many equal keys
    std::vector<int> want = v;
    std::sort(want.begin(), want.end());
    RSORT(v.data(), unsigned(n), sizeof(int), Compare_int);
    EXPECT_EQ(v, want) << n;
  }
  // Already ordered and reversed input: no deep stack, still sorted.
  std::vector<int> up(5000), down(5000);
  for (int i = 0; i < 5000; ++i) up[i] = i, down[i] = 5000 - i;
  RSORT(up.data(), 5000, sizeof(int), Compare_int);
  RSORT(down.data(), 5000, sizeof(int), Compare_int);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
  EXPECT_TRUE(std::is_sorted(down.begin(), down.end()));
}

TEST_F(Mmi_lists_test, SortWithoutMemoryLeavesTheData) {
  int v[4] = {4, 3, 2, 1};
  Alloc_fail_next(1);
  RSORT(v, 4, sizeof(int), Compare_int);
  EXPECT_EQ(v[0], 4);
  EXPECT_EQ(v[3], 1);
  // Fewer than two elements take no memory: the failing allocation stays armed for the next sort.
  int one = 5;
  Alloc_fail_next(1);
  RSORT(&one, 1, sizeof(int), Compare_int);
  RSORT(v, 4, sizeof(int), Compare_int);
  EXPECT_EQ(v[0], 4);
  Alloc_fail_next(0);
}

// Group 1: circuit 1 standard (case values 30 and -), circuit 2 standard with 30, circuit 3 a
// case-controller circuit of two cases (only case 2 with a value), circuit 4 of a type that adds
// no rows.
TEST_F(Mmi_lists_test, MlcListLargestFirstThenTheCasesWithoutValue) {
  Db_putval(2, rfct_mlc_time_length, 1, 1);  // the week averages
  Db_putval(4, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_type, 1, 2);
  Db_putval(5, rfct_type, 1, 3);
  Db_putval(3, rfct_type, 1, 4);
  Db_putval(2, rfdc_num_of_dc_in_circ, 1, 3);
  Db_putval(30, rfct_mlc_week_avg, 1, 1, 1);
  Db_putval(30, rfct_mlc_week_avg, 1, 2, 1);
  Db_putval(55, rfct_mlc_week_avg, 1, 3, 2);
  Db_putval(99, rfct_mlc_today_min, 1, 1, 1);  // another table: not read
  Db_putval(12, rfct_mlc_week_avg_all_ok, 1);
  Build_mlc_list(1);
  struct Row {
    int circ, kase, time, nodetype;
  } want[] = {
      {0, 0, 12, 0xFF},  // header: the all-ok value
      {3, 2, 55, 13},
      {2, 1, 30, 2},     // equal values: the higher circuit first
      {1, 1, 30, 2},
      {3, 1, 0, 13},     // circuit 3's case 1 had no value
  };
  ASSERT_EQ(Db_getval(list_count), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Db_getval(list_circ, i + 1), want[i].circ) << i;
    EXPECT_EQ(Db_getval(list_case, i + 1), want[i].kase) << i;
    EXPECT_EQ(Db_getval(list_time, i + 1), want[i].time) << i;
    EXPECT_EQ(Db_getval(list_nodetype, i + 1), want[i].nodetype) << i;
  }
  // A group without any value: the header and the default rows.
  Db_putval(1, rfct_num_of_circuits, 2);
  Db_putval(0, rfct_type, 2, 1);
  Build_mlc_list(2);
  EXPECT_EQ(Db_getval(list_count), 2);
  EXPECT_EQ(Db_getval(list_circ, 2), 1);
  EXPECT_EQ(Db_getval(list_time, 2), 0);
  EXPECT_EQ(Db_getval(list_time, 3), 0);  // the earlier rows' times are cleared
}

// ---- Board-point lists and the kept selection ------------------------------------------------------
class Mmi_point_list_test : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    // A description slot is given without loading a description file.
    Db_set_write_action(Db_pidx(octl_generic_file_idx), [](Db_store_req*) { return int(AOK); });
    for (int n = 1; n <= BP_POINTS_OCTL; ++n) Db_forceval(BP_NOT_ALLOCATED, Bp_kind[16].pnum[0], BPINDEX, n);
  }
  // Networked node n at address n with a tag and a description file.
  static void Node(int n, const char* tag, int file) {
    ASSERT_EQ(Db_forceval(n, Bp_kind[16].pnum[0], BPINDEX, n), AOK);  // allocated, at address n
    Db_puts(tag, Bp_kind[16].pnum[1], BPINDEX, n);
    Db_putval(file, octl_generic_file_idx, BPINDEX, n);
  }
  void TearDown() override { Db_set_write_action(Db_pidx(octl_generic_file_idx), nullptr); }
  static std::vector<int> List() {
    std::vector<int> v;
    for (int i = 1; i <= Db_getval(list_count); ++i) v.push_back(Db_getval(list_mmi_bp, i + 1));
    return v;
  }
  // A list page of four row fields (o 1..4) in column 2 over entries of list_mmi_bp, page p of a
  // chain whose next page is the same screen.
  void List_screen(int page) {
    Mmi_screen_hdr = Screen_header{};
    Mmi_screen_hdr.var_count = 5;
    for (int i = 0; i < 4; ++i)
      screen_v_flds[i] = Variable_field{uint8_t(3 + i), 2, 20, 0, 0, FT_IN, 1, 1, list_mmi_bp, 0, uint16_t(i + 1), 0,
                                        {255, 255, 255, 255}, 4638, 0, 0, 0, 0, 0};
    screen_v_flds[4] = Variable_field{20, 2, 8, 0, 0, FT_IN, 1, 1, syst_auth_level, 0, 0, 0, {255, 255, 255, 255}, 0, 0, 0, 0, 0, 0};
    current_screen.screen = Get_screen_record(list_code);
    current_screen_moi = static_cast<uint16_t>(list_code);
    Mmi_screen_hdr.next_page = static_cast<uint16_t>(list_code);
    flds_per_page = 4;
    page_num = page;
    page_offset = 0;
  }
  static void Set_list(std::initializer_list<int> entries) {
    int i = 0;
    for (int e : entries) Db_putval(e, list_mmi_bp, ++i + 1);
    Db_putval(i, list_mmi_bp, 1);
    Db_putval(i, list_count);
  }
  const unsigned list_code = 7166;
};

TEST_F(Mmi_point_list_test, PointListByTagPattern) {
  Node(1, "SG01", 0);
  Node(2, "AH01", 0);
  Node(3, "SG02", 0);
  Node(5, "SG01 CT1", 0);
  flds_per_page = 4;
  page_num = 1;
  page_offset = 0;
  Mmi_screen_hdr.next_page = 7777;
  Build_point_list(16, "SG%02d", 1, 1);
  EXPECT_EQ(List(), (std::vector<int>{1, 5}));
  EXPECT_EQ(Db_getval(list_mmi_bp, 1), 2);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);  // the whole list is on this page
  EXPECT_EQ(before_push_hook, &Remember_list_selection);
  Build_point_list(16, "", 0, 0);
  EXPECT_EQ(List().size(), 4u);
  Build_point_list(16, "ZZ", 0, 0);
  EXPECT_TRUE(List().empty());
}

// The cursor follows the remembered entry: on the same page to its new row, across the page
// boundary to the next page, and back to the first page, row 1, when the entry left the list.
TEST_F(Mmi_point_list_test, SelectionFollowsTheEntry) {
  scr_depth = 0;
  List_screen(1);
  Set_list({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  Set_cursor_field(2);  // row 3: entry 13
  Remember_list_selection();
  EXPECT_EQ(Db_getval(list_bpindex, 2), 13);

  // One entry inserted before it: still on page 1, now row 4.
  Set_list({5, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  refresh_mode = 4;
  Keep_list_selection();
  EXPECT_EQ(pending_location, 3);
  EXPECT_EQ(current_location, 3);
  EXPECT_EQ(Db_getval(list_bpindex, 2), 0);  // taken
  EXPECT_EQ(list_reopen, 0);

  // One more: entry 13 crosses to page 2, row 1 (the page opens again with its header).
  Remember_list_selection();
  Set_list({4, 5, 11, 12, 13, 14, 15, 16, 17, 18});
  List_screen(1);
  Keep_list_selection();
  EXPECT_EQ(page_num, 2);
  EXPECT_EQ(scr_depth, 1);
  EXPECT_EQ(list_start_field, 0);
  EXPECT_EQ(list_reopen, 1);
  list_reopen = 0;
  list_start_field = 255;

  // On page 2, row 2 (entry 14) is remembered and then removed: back to page 1, row 1.
  List_screen(2);
  Set_cursor_field(1);
  Remember_list_selection();
  EXPECT_EQ(Db_getval(list_bpindex, 3), 14);
  Set_list({4, 5, 11, 12, 13, 15, 16, 17, 18});
  refresh_mode = 4;
  Keep_list_selection();
  EXPECT_EQ(page_num, 1);
  EXPECT_EQ(scr_depth, 0);
  EXPECT_EQ(list_start_field, 0);
  list_reopen = 0;
  list_start_field = 255;

  // A screen opened anew, or a cursor off the list rows, keeps nothing.
  List_screen(1);
  Set_cursor_field(0);
  Db_putval(13, list_bpindex, 2);
  refresh_mode = 5;
  Keep_list_selection();
  EXPECT_EQ(current_location, 0);
  EXPECT_EQ(Db_getval(list_bpindex, 2), 0);
  Set_cursor_field(4);
  Remember_list_selection();
  EXPECT_EQ(Db_getval(list_bpindex, 2), 0);
  refresh_mode = 0;
}

// Nodes 1..5: the source 2 with description file 3; 1 the same file, 3 none, 4 another file, 5
// the same file but not among the candidates.
TEST_F(Mmi_point_list_test, NodeCopyList) {
  Node(1, "SG01", 3);
  Node(2, "SG02", 3);
  Node(3, "SG03", 0);
  Node(4, "SG04", 5);
  Node(5, "SG05", 3);
  for (int i = 1; i <= 4; ++i) Db_putval(i, list_case, i);  // the candidate bytes
  Db_putval(1, list_type, 7);
  Build_node_copy_list(1, list_case, 2, 0, 0);
  EXPECT_EQ(List(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Db_getval(list_type, 7), 0);  // cleared
  // A missing candidate parameter: no candidates.
  Build_node_copy_list(0, 0, 2, 0, 0);
  EXPECT_EQ(Db_getval(list_count), 0);

  // From a standard circuit: the nodes without a file and the other standard circuits.
  Db_putval(2, refr_num_of_sctn_groups);
  Db_putval(3, rfct_num_of_circuits, 1);
  Db_putval(1, rfct_num_of_circuits, 2);
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_type, 1, 2);
  Db_putval(2, rfct_type, 1, 3);
  Db_putval(0, rfct_type, 2, 1);
  Build_node_copy_list(1, list_case, 2, 1, 1);
  ASSERT_EQ(Db_getval(list_count), 3);
  EXPECT_EQ(Db_getval(list_mmi_bp, 2), 3);
  EXPECT_EQ(Db_getval(list_type, 1), 0);
  struct { int row, group, circuit; } rows[] = {{2, 1, 2}, {3, 2, 1}};
  for (auto r : rows) {
    EXPECT_EQ(Db_getval(list_type, r.row), 1) << r.row;
    EXPECT_EQ(Db_getval(list_rack, r.row), r.group) << r.row;
    EXPECT_EQ(Db_getval(list_circ, r.row), r.circuit) << r.row;
  }
}

// ---- Init functions of list screens -------------------------------------------------------------
// Points of kind `kind` numbered 1.. with the given tags (every other point of the kind free).
void Points(int kind, std::initializer_list<const char*> tags) {
  for (int n = 1; n <= Bdpt_class_points(Bp_kind[kind].bp_class); ++n)
    Db_forceval(BP_NOT_ALLOCATED, Bp_kind[kind].pnum[0], BPINDEX, n);
  int n = 0;
  for (const char* tag : tags) {
    ++n;
    ASSERT_EQ(Db_forceval(n, Bp_kind[kind].pnum[0], BPINDEX, n), AOK) << kind;
    Db_puts(tag, Bp_kind[kind].pnum[1], BPINDEX, n);
  }
}

// The rail-heat lists take the points tagged "RL" of their kind and drop page-down when the page
// shows the end; the lists of networked units take every unit of the kind and leave page-down.
TEST_F(Mmi_point_list_test, InitsOfPointListScreens) {
  const struct {
    unsigned code;
    int kind;
    std::vector<int> list;
    int per_page, pages, nodetype;
    unsigned next_page;
  } cases[] = {
      {8286, 1, {1, 3}, 15, 1, -1, 0},      // relays
      {8285, 2, {1, 3}, 2, -1, -1, 0},      // inputs
      {8223, 12, {1, 2, 3}, 12, -1, 12, 7777},
      {8224, 15, {1, 2, 3}, 12, -1, 15, 7777},
  };
  for (const auto& c : cases) {
    Points(c.kind, {"RL01", "AB", "RL02"});
    page_num = 1, page_offset = 0, total_pages = -1;
    Mmi_screen_hdr.next_page = 7777;
    Db_putval(0, list_nodetype, 1);
    Db_putval(0, list_count);
    ASSERT_TRUE(Run_init_code(c.code)) << c.code;
    std::vector<int> got;
    for (int i = 1; i <= Db_getval(list_mmi_bp, 1); ++i) got.push_back(Db_getval(list_mmi_bp, i + 1));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.list) << c.code;
    EXPECT_EQ(bdpt_list_len, c.list.size()) << c.code;
    EXPECT_EQ(flds_per_page, c.per_page) << c.code;
    EXPECT_EQ(total_pages, c.pages) << c.code;
    EXPECT_EQ(Db_getval(list_nodetype, 1), c.nodetype < 0 ? 0 : c.nodetype) << c.code;
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next_page) << c.code;
    if (c.nodetype < 0) { EXPECT_EQ(Db_getval(list_count), int(c.list.size())) << c.code; }
  }
}

TEST_F(Mmi_point_list_test, SmallListInits) {
  // The MLC screens: 15 rows a page, the context's suction group ranked.
  cur_dim[DK_SG] = 2;
  Db_putval(1, rfct_mlc_time_length, 2, 1);
  Db_putval(0, rfct_type, 2, 1);
  Db_putval(1, rfct_num_of_circuits, 2);
  Db_putval(40, rfct_mlc_today_min, 2, 1, 1);
  Run_init_code(8225);
  EXPECT_EQ(flds_per_page, 15);
  EXPECT_EQ(Db_getval(list_count), 2);  // the header row and the circuit
  EXPECT_EQ(Db_getval(list_time, 2), 40);

  // The nodes of unknown board type, by their position in the node table.
  ASSERT_EQ(Db_forceval(5, ndb_no_nodes, 1), AOK);
  const int types[5] = {0xFF, 3, 0xFF, 0xFF, 1};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Db_forceval(types[i], ndb_board_type, i + 1), AOK);
  Db_forceval(0xFF, ndb_board_type, 6);  // beyond the node count
  page_offset = 3;
  Run_init_code(8310);
  EXPECT_EQ(page_offset, 0);
  EXPECT_EQ(flds_per_page, 1);
  ASSERT_EQ(Db_getval(list_count), 3);
  const int positions[3] = {0, 2, 3};
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Db_getval(list_arg1, row), positions[row - 1]) << row;

  // A device of 20 groups with group 3 hidden lists groups 1, 2, 4..16.
  Device_slot saved = dev_slots[1];
  dev_slots[1].installed = 1;
  dev_slots[1].num_group = 20;
  for (int g = 0; g < DEV_GROUPS; ++g) dev_slots[1].group_data[g] = g == 2 ? 1 : 2;
  cur_dim[DK_DFILE] = 2;
  Run_init_code(8248);
  ASSERT_EQ(Db_getval(octl_generic_num_param_list), 15);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 2), 2);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 3), 4);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 15), 16);
  cur_dim[DK_DFILE] = 11;  // no such slot: nothing changes
  Db_putval(7, octl_generic_num_param_list);
  Run_init_code(8248);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 7);
  dev_slots[1] = saved;
  for (int32_t& d : cur_dim) d = 1;
}

// The copy screens' list: a new opening on page 1 clears the marks, a redraw keeps them; from the
// HVAC copy screen no circuit rows are offered.
TEST_F(Mmi_point_list_test, CopyNodeListInit) {
  Node(1, "SG01", 2);
  Node(2, "SG02", 2);
  Node(3, "SG03", 0);
  Db_putval(1, refr_num_of_sctn_groups);
  Db_putval(2, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_type, 1, 2);
  mmi_cells[0] = list_case;
  Db_putval(1, list_case, 1);
  Db_putval(2, list_case, 2);
  Db_putval(3, list_case, 3);
  cur_dim[DK_OCTL] = 1, cur_dim[DK_SG] = 1, cur_dim[DK_CT] = 1;
  Go_to_screen(7317);
  Update_mmi_screen();
  Db_putval(1, list_enable, 1);
  refresh_mode = 4;
  Run_init_code(8264);
  EXPECT_EQ(flds_per_page, 13);
  EXPECT_EQ(cur_dim[DK_SECT], 1);
  // From a standard circuit: the nodes without a file and the other standard circuit.
  ASSERT_EQ(Db_getval(list_count), 2);
  EXPECT_EQ(Db_getval(list_mmi_bp, 2), 3);
  EXPECT_EQ(Db_getval(list_type, 2), 1);
  EXPECT_EQ(Db_getval(list_circ, 2), 2);
  EXPECT_EQ(Db_getval(list_enable, 1), 1);  // a redraw keeps the mark
  EXPECT_EQ(total_pages, 1);
  refresh_mode = 5;
  page_num = 1;
  Run_init_code(8264);
  EXPECT_EQ(Db_getval(list_enable, 1), 0);
  // The HVAC copy screen: the nodes of the source's file or none, no circuit rows.
  Go_to_screen(7482);
  Update_mmi_screen();
  refresh_mode = 5;
  page_num = 1;
  Run_init_code(8264);
  EXPECT_EQ(List(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Db_getval(list_type, 2), 0);
  for (int32_t& d : cur_dim) d = 1;
}

// ---- Copying settings --------------------------------------------------------------------------------
class Mmi_copy_test : public Mmi_point_list_test {
 protected:
  void SetUp() override {
    Mmi_point_list_test::SetUp();
    for (int e = 1; e <= 500; ++e) Db_putval(0xFF, acfg_enable, e);
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    Db_putval(1, refr_sctn_grp_index, 1, 1);
    Db_putval(1, refr_num_of_sctn_groups);
    Db_putval(3, rfct_num_of_circuits, 1);
    for (int c = 1; c <= 3; ++c) {
      Db_putval(0, rfct_type, 1, c);
      Db_putval(c * 10, rfct_case_temp, 1, c, 1);
      Db_putval(c * 10 + 1, rfct_mon_defr_oi, 1, c);
    }
  }
  static int Free_entries() {
    int n = 0;
    for (int e = 1; e <= 500; ++e) n += Db_getval(acfg_enable, e) == 0xFF;
    return n;
  }
  // Takes entry e for alarm kind `kind` of circuit (1, c) at level `level` and links it.
  static void Entry(int e, int link, int kind, int c, int level) {
    Db_putval(level, acfg_enable, e);
    Db_putval(kind, acfg_lookup, e);
    Db_putval(1, acfg_arg1, e);
    Db_putval(c, acfg_arg2, e);
    Db_putval(1, acfg_arg3, e);
    Db_putval(3, acfg_time_count, e);
    if (Db_text(11, link) == 3) Db_putval(e - 1, link, 1, c, 1);
    else Db_putval(e - 1, link, 1, c);
  }
};

TEST_F(Mmi_copy_test, CircuitSettingsAndAlarmEntries) {
  Db_putval(3, rfct_num_of_sensors_per_circ, 1, 1);
  Db_putval(1, rfct_clean_oi_enab, 1, 1);
  Db_putval(1, rfct_mlc_include_circuit, 1, 2);
  Entry(1, almr_hi_case_temp, 38, 1, 2);  // the source's high case temperature
  Entry(2, almr_mon_defr, 172, 1, 1);     // and its defrost input
  Entry(3, almr_hi_case_temp, 38, 2, 1);  // the target had one already
  Show_message("");
  // Nothing marked: nothing copied, nothing shown.
  Build_node_copy_list(1, list_case, 0, 1, 1);
  ASSERT_EQ(Db_getval(list_count), 2);  // circuits 2 and 3
  EXPECT_EQ(Copy_settings_to_list(0, 1, 1, 1, 0, 0), 0);
  EXPECT_STREQ(Message_line_text(), "");
  int free_before = Free_entries();
  int sensors_3 = Db_getval(rfct_num_of_sensors_per_circ, 1, 3);

  Db_putval(1, list_enable, 2);  // row 1, circuit 2: a row's mark sits beside its entry
  EXPECT_EQ(Copy_settings_to_list(0, 1, 1, 1, 0, 0), 1);
  EXPECT_NE(std::string(Message_line_text()).find(Get_phrase(2687)), std::string::npos);
  EXPECT_EQ(Db_getval(rfct_num_of_sensors_per_circ, 1, 2), 3);
  EXPECT_EQ(Db_getval(rfct_clean_oi_enab, 1, 2), 1);
  EXPECT_EQ(Db_getval(rfct_mlc_include_circuit, 1, 2), 0);
  EXPECT_EQ(Db_getval(rfct_num_of_sensors_per_circ, 1, 3), sensors_3);  // not marked
  // The old entry was freed before the copy took one: one entry more for the defrost input only.
  EXPECT_EQ(Free_entries(), free_before - 1) << free_before;
  int hi = Db_getval(almr_hi_case_temp, 1, 2, 1) + 1;
  ASSERT_GE(hi, 1);
  EXPECT_EQ(Db_getval(acfg_enable, hi), 2);
  EXPECT_EQ(Db_getval(acfg_bpindex, hi), 20);  // the target's own case input
  EXPECT_EQ(Db_getval(acfg_arg2, hi), 2);
  EXPECT_EQ(Db_getval(acfg_time_count, hi), 3);
  EXPECT_EQ(Db_getval(acfg_trip_timer, hi), 1000000);
  int defr = Db_getval(almr_mon_defr, 1, 2) + 1;
  ASSERT_GE(defr, 1);
  EXPECT_EQ(Db_getval(acfg_bpindex, defr), 21);
  EXPECT_EQ(Db_getval(almr_lo_case_temp, 1, 2, 1), 0xFFFF);  // the source has none

  // Copying again replaces the entries instead of adding more.
  EXPECT_EQ(Copy_settings_to_list(0, 1, 1, 1, 0, 0), 1);
  EXPECT_EQ(Free_entries(), free_before - 1);
}

TEST_F(Mmi_copy_test, MeterNodesWithoutAMeterArePassedOver) {
  Node(1, "EM01", 4);  // the source meter's node
  Node(2, "EM02", 0);  // a meter node
  Node(3, "EM03", 0);  // no meter assigned
  Db_putval(1, emgn_addr, 1);
  Db_putval(2, emgn_addr, 2);
  Db_putval(1, emgn_type, 1);
  Db_putval(7, emon_num_of_users, 1);
  Db_putval(1234, octl_generic_value, BPINDEX, 1, 300);
  Db_putval(9, almg_gn_action, 1, 150);
  Set_list({2, 3});
  Db_putval(1, list_enable, 2);
  Db_putval(1, list_enable, 3);
  EXPECT_EQ(Copy_settings_to_list(4, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(Db_getval(emon_num_of_users, 2), 7);
  EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, 2), 4);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 2, 300), 1234);
  EXPECT_EQ(Db_getval(almg_gn_action, 2, 150), 9);
  EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, 3), 0);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 3, 300), 0);
}

// The copy screens' put asks first: key 2 cancels, key 1 copies by the kind of the screen the copy
// started from (here the HVAC copy screen: unit settings to the marked node's own unit).
TEST_F(Mmi_copy_test, ConfirmationBeforeTheCopy) {
  Node(1, "AH01", 3);
  Node(2, "AH02", 0);
  Db_putval(2, boot_octl_dim1, BPINDEX, 2);
  Db_putval(2, hvac_num_of_ahu);
  Db_putval(3, hvac_num_zone_sensors, 1);
  Db_putval(1, hvac_num_zone_sensors, 2);
  // The units' nodes: the copy screen lists unit 2's node for unit 1's, and its line is marked.
  Db_putval(1, hvgn_addr, 1);
  Db_putval(2, hvgn_addr, 2);
  mmi_cells[0] = hvgn_addr;
  cur_dim[DK_AH] = 1, cur_dim[DK_OCTL] = 1;
  Go_to_screen(7482);
  Update_mmi_screen();
  ASSERT_EQ(List(), (std::vector<int>{2}));
  Db_putval(1, list_enable, 2);
  Mmi_void_fn copy = Mmi_code_function(6885);
  ASSERT_TRUE(copy);
  const struct {
    int key;
    int zone_sensors, file;
    const char* message;
  } steps[] = {{'2', 1, 0, Get_phrase(MPH_Operation_Cancelled)}, {'1', 3, 3, Get_phrase(2687)}};
  for (const auto& s : steps) {
    copy();
    ASSERT_TRUE(draw_messagebox && msgbox_key_callback) << s.key;
    EXPECT_EQ(copy_dev, 1);
    EXPECT_EQ(msgbox_key_callback('5'), 0);  // other keys leave the box open
    EXPECT_EQ(msgbox_key_callback(s.key), 0);  // used up
    EXPECT_EQ(erase_messagebox, 1);
    EXPECT_EQ(Db_getval(hvac_num_zone_sensors, 2), s.zone_sensors) << s.key;
    EXPECT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, 2), s.file) << s.key;
    EXPECT_NE(std::string(Message_line_text()).find(s.message), std::string::npos) << Message_line_text();
    Update_mmi_screen();
  }
  // From the pack grid's configuration (on the history) the copy is of packs.
  Go_to_screen(7315);
  Update_mmi_screen();
  Push_screen(0);
  Go_to_screen(7317);
  Update_mmi_screen();
  copy();
  EXPECT_EQ(copy_dev, 2);
  msgbox_key_callback('2');
  Update_mmi_screen();
  for (int32_t& d : cur_dim) d = 1;
}

// ---- Undo and redo ----------------------------------------------------------------------------
int saves = 0, restores = 0;
int restored_slot = -1;

class Mmi_undo_test : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Undo_ring = Undo_ring_rec{0, 0, 0, 0, 50, [] { ++saves; }, [] { ++restores, restored_slot = Undo_ring.current; }};
    saves = restores = 0;
    restored_slot = -1;
  }
  static void Snapshots(int n) {
    for (int i = 0; i < n; ++i) {
      Undo_ring.request = 0;
      Calpt_poll();
    }
  }
  static void Step(int request) {
    Undo_ring.request = request;
    Calpt_poll();
  }
};

TEST_F(Mmi_undo_test, RingWrapsOverTheOldestSnapshot) {
  Snapshots(49);
  EXPECT_EQ(Undo_ring.current, 49);
  EXPECT_EQ(Undo_ring.oldest, 0);
  Snapshots(1);
  EXPECT_EQ(Undo_ring.current, 1);
  EXPECT_EQ(Undo_ring.oldest, 2);
  Snapshots(1);
  EXPECT_EQ(Undo_ring.current, 2);
  EXPECT_EQ(Undo_ring.oldest, 3);
  EXPECT_EQ(saves, 51);
}

TEST_F(Mmi_undo_test, StepsBackAndForward) {
  struct Case {
    int snapshots;
    std::vector<int> steps;  // requests in order
    int current;
  } cases[] = {
      {3, {-1}, 2},
      {3, {-1, -1, -1}, 0},
      {3, {-1, -1, -1, -1}, 0},  // at the base state nothing more
      {3, {-50}, 0},             // undo all
      {3, {-50, 1}, 1},          // forward from the base: slot 1 before a wrap
      {3, {-1, 1, 1}, 3},        // never beyond the newest
      {50, {-50}, 0},            // undo all after a wrap
      {50, {-50, 1}, 2},         // forward from the base after a wrap: the oldest surviving slot
      {50, {-1}, 49},            // back from slot 1 after a wrap
      {50, {-1, 1}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Snapshots(c.snapshots);
    for (int r : c.steps) Step(r);
    EXPECT_EQ(Undo_ring.current, c.current) << c.snapshots << " " << c.steps.size();
    EXPECT_EQ(Undo_ring.request, 0);
  }
  // A snapshot after stepping back drops the later ones.
  SetUp();
  Snapshots(5);
  Step(-2);
  Snapshots(1);
  EXPECT_EQ(Undo_ring.current, 4);
  EXPECT_EQ(Undo_ring.newest, 4);
}

TEST_F(Mmi_undo_test, ConditionsAndRequestsThroughDisplayCodes) {
  Build_mmi_dispatch();
  Mmi_cond_fn undoable = Mmi_code_condition(5495), redoable = Mmi_code_condition(5496);
  Mmi_void_fn undo = Mmi_code_function(6654), undo_all = Mmi_code_function(6655), redo = Mmi_code_function(6656);
  ASSERT_TRUE(undoable && redoable && undo && undo_all && redo);
  EXPECT_EQ(undoable(), 0);  // the base state
  Snapshots(2);
  EXPECT_EQ(undoable(), 1);
  EXPECT_EQ(redoable(), 0);  // on the newest
  undo();
  EXPECT_EQ(Undo_ring.request, -1);
  EXPECT_GE(refresh_mode, 4);
  Calpt_poll();
  EXPECT_EQ(restored_slot, 1);
  EXPECT_EQ(redoable(), 1);
  redo();
  EXPECT_EQ(Undo_ring.request, 1);
  undo_all();
  EXPECT_EQ(Undo_ring.request, -50);
  // No callbacks: nothing happens.
  Undo_ring.restore = nullptr;
  Calpt_poll();
  EXPECT_EQ(Undo_ring.request, -50);
  refresh_mode = 0;
}

}  // namespace
