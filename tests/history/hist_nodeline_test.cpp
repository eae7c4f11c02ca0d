// Lines of the node and I/O module lists and the texts of the suction float list.
#include <string>

#include "control/CONTROL.h"
#include "hist_fixture.h"

namespace {

// Index n of kind `kind` gets point number num, and the address map of `map_kind` at flat
// position `pos` points to it.
void Allocate(int kind, int n, int num) { Db_raw_put(Db_pidx(Bp_kind[kind].pnum[0]), n - 1, num); }
void Map(int map_kind, int pos, int n) { Db_raw_put(Db_pidx(Bp_kind[map_kind].pnum[4]), pos, n); }
// A point of module m (1..9), position p (1..28) of second-generation node a, as index n of its class.
void Rco_point(int a, int m, int p, int n) {
  Allocate(Bdpt_kind_of_position(p), n, p * 1000 + m * 100 + a);
  Map(20, ((a - 1) * 9 + (m - 1)) * 28 + p - 1, n);
}

class NodeLines : public HistTest {
 protected:
  // Module b of node a: type code, module-table row, raw words and the node's record.
  static void Module(int a, int b, int code, int temp, int v5, int main, int v12, int no_data = 0) {
    Db_putval(b + 3, ndb_rco_module_index, a, b);
    uint8_t t[16] = {};
    t[1] = uint8_t(code >> 8);
    t[2] = uint8_t(code);
    t[9] = 1;
    t[10] = 5;
    t[11] = 12;
    Db_puta(t, ndb_rco_mdidx_type_string, b + 4);
    uint8_t m[17] = {};
    auto w = [&](int at, int v) { m[at] = uint8_t(v), m[at + 1] = uint8_t(v >> 8); };
    w(6, temp), w(8, v5), w(10, main), w(12, v12);
    m[16] = uint8_t(no_data);
    Db_puta(m, dbsy_vq2_mod_status, a, b);
  }
  static void Node(int a, uint32_t error_bits, int installed, int unknown = 0) {
    uint8_t r[12] = {};
    for (int i = 0; i < 4; i++) r[i] = uint8_t(error_bits >> (8 * i));
    r[10] = uint8_t(installed);
    r[11] = uint8_t(unknown);
    Db_puta(r, dbsy_vq2_status, a);
  }
  static std::string Board(int a, int b, int n, int wide) {
    char out[HIST_LINE_SIZE];
    return Format_io_board_line(out, a, b, n, wide);
  }
  static std::string Line(const std::vector<uint8_t>& e, int status_screen, int width = 20, int narrow = 0,
                          int short_type = 0, int line = 1) {
    char out[HIST_LINE_SIZE] = "untouched";
    return Format_node_list_line(out, e.data(), int(e.size() / NODE_LIST_ENTRY_SIZE), status_screen,
                                 short_type, width, line, 0, narrow);
  }
  static std::vector<uint8_t> Entry(int a, int b, int c, int k) {
    std::vector<uint8_t> e(NODE_LIST_ENTRY_SIZE, 0xEE);
    e[8] = uint8_t(a), e[9] = uint8_t(b), e[10] = uint8_t(c), e[11] = uint8_t(k);
    return e;
  }
};

}  // namespace

TEST_F(NodeLines, IoBoardLine) {
  Db_putval(1, syst_74_cpu_type);
  Node(5, 0x4, 2);
  Module(5, 2, 5, 3242, 19917, 34564, 11851);
  Db_putval(4, dbsy_point_count_mod, 2, 2, 5);
  Db_putval(4, syst_mmiunits_temp);
  EXPECT_EQ(Board(5, 2, 3, 0), "2 8AI8DO Y Y    Y   34.6  11.9 5.0 31.0C");
  EXPECT_EQ(Board(5, 2, 3, 1), "2 8AI8DO  Y  Y     Y    34.6  11.9  5.0  31.0C");
  Db_putval(3, syst_mmiunits_temp);
  EXPECT_EQ(Board(5, 2, 3, 0), "2 8AI8DO Y Y    Y   34.6  11.9 5.0 87.8F");
  // Module 3 of a node reporting 2 modules, with its error bit set; not in the configured count.
  Module(5, 3, 6, 0, 0, 24100, 0);
  EXPECT_EQ(Board(5, 3, 2, 0), "3 8DO    N N    N   24.1  N/A  N/A  N/A");
  // Unknown type, then no data from the module, then a node that has not reported.
  Module(5, 1, 99, 0, 0, 0, 0);
  EXPECT_EQ(Board(5, 1, 3, 0), "1        N Y    Y   N/A   N/A  N/A  N/A");
  Module(5, 1, 20, 0, 0, 0, 0, 255);
  Node(5, 0, 2, 255);
  EXPECT_EQ(Board(5, 1, 3, 0), "1 8PULSE N Y    *   ***   ***  ***  ***");
  // The desktop controller without a CPU type shows its fixed module.
  Db_putval(0, syst_74_cpu_type);
  EXPECT_EQ(Board(5, 1, 3, 0).substr(0, 9), "1 8AI    ");
}

TEST_F(NodeLines, Headers) {
  const auto e = Entry(5, 0, 0, 2);
  struct Row { int status_screen, mode, narrow, count; const char* line; };
  const Row rows[] = {
      {1, 2, 0, 1, "   Type   Address   SW Version    Hdwr"},
      {1, 1, 0, 1, "   Type   Address Status Time"},
      {1, 0, 1, 1, "   Type   Address Status  "},
      {1, 0, 0, 1, "   Type   Address Status   Bcast/Status "},
      {0, 0, 0, 1, "          Address Status  "},
      {0, 0, 0, 0, "untouched"},
  };
  for (const Row& r : rows) {
    Db_putval(r.mode, syst_init_stat_display);
    char out[HIST_LINE_SIZE] = "untouched";
    Format_node_list_line(out, e.data(), r.count, r.status_screen, 0, 20, 0, 0, r.narrow);
    EXPECT_EQ(std::string(out), r.line) << r.status_screen << " " << r.mode << " " << r.narrow;
  }
}

TEST_F(NodeLines, StatusLines) {
  // A module with an on/off input at position 2 and a received sensor input at position 18.
  Rco_point(5, 3, 2, 4);
  Rco_point(5, 3, 18, 6);
  Db_putval(1, dbsy_node_status_rco, 5, 3);
  EXPECT_EQ(Line(Entry(5, 3, 0, 20), 1), "    SI OI   5-3.. Online  ");
  // The received point is offline: the module's broadcast column shows it.
  Db_putval(2, anlg_bcast, BPINDEX, 6);
  Db_putval(0, dbsy_point_status_rcv, 1, 6);
  Db_putval(3, dbsy_point_count_mod, 2, 3, 5);
  EXPECT_EQ(Line(Entry(5, 3, 0, 20), 1), "    SI OI   5-3.. Online     Rec/Offline");
  // Without configured points the module takes the broadcast status, or none at width 40.
  Db_putval(0, dbsy_point_count_mod, 2, 3, 5);
  EXPECT_EQ(Line(Entry(5, 3, 0, 20), 1), "    SI OI   5-3.. Offline    Rec/Offline");
  EXPECT_EQ(Line(Entry(5, 3, 0, 20), 1, 40), "    SI OI   5-3..            Rec/Offline");
  // The point line of the received input; a point that does not decode shows "Error".
  EXPECT_EQ(Line(Entry(5, 3, 18, 20), 1), "       SI 05-3.2  Offline    Rec/Offline");
  EXPECT_EQ(Line(Entry(5, 3, 20, 20), 1, 20, 0, 1), "            Error   ");
  // A case controller node in the short, narrow and plain layouts.
  Allocate(4, 3, 12);
  Db_putval(2, dbsy_node_status, 5, 12);
  EXPECT_EQ(Line(Entry(12, 0, 0, 4), 0, 20, 0, 1), " SC   12    Startup ");
  EXPECT_EQ(Line(Entry(12, 0, 0, 4), 0, 20, 1), "     SC    12     Startup ");
  EXPECT_EQ(Line(Entry(12, 0, 0, 4), 0), "       SC   12    Startup ");
}

TEST_F(NodeLines, CalculatedPointLines) {
  // Calculated point 7, of the analog class, online.
  Allocate(2, 9, 65007);
  Map(22, 6, 9);
  Db_raw_put(Db_pidx(dbsy_cal_node_type), 6, 2);
  Db_putval(1, dbsy_point_status_cal, 7);
  const std::string cp = std::string(" ") + std::string(Get_phrase(576)).substr(0, 2) + "-07";
  EXPECT_EQ(Line(Entry(0, 0, 7, 2), 1), "       SI " + (cp + "       ").substr(0, 7) + " Online  ");
  // Without a point number, a formula of style '#' receives: its status is blank at width 40.
  Db_raw_put(Db_pidx(cal_formula_style), 7, '#');
  Db_putval(0, dbsy_point_status_cal, 8);
  const std::string line = Line(Entry(0, 0, 8, 2), 1, 40);
  EXPECT_NE(line.find("             Rec/Offline"), std::string::npos) << line;
}

TEST_F(NodeLines, DownloadAndVersionLines) {
  Allocate(4, 3, 12);
  Db_putval(1, dbsy_node_status, 5, 12);
  Db_putval(1, syst_init_stat_display);
  // A case controller never downloaded; an energy meter has no download.
  EXPECT_EQ(Line(Entry(12, 0, 0, 4), 1), "       SC   12    Unknown");
  EXPECT_EQ(Line(Entry(7, 0, 0, 6), 1), "       UM    7    N/A                   ");
  Db_putval(2, syst_init_stat_display);
  EXPECT_EQ(Line(Entry(7, 0, 0, 6), 1), "       UM    7    Energy          N/A  ");
  // A module reports its version in its type string; a node in start-up shows stars.
  Rco_point(5, 3, 2, 4);
  Module(5, 3, 5, 0, 0, 0, 0);
  Db_putval(1, dbsy_node_status_rco, 5, 3);
  EXPECT_EQ(Line(Entry(5, 3, 0, 20), 1), "       OI   5-3.. Unknown \\01.05  1.2  ");
  Db_putval(2, dbsy_node_status_rco, 5, 3);
  EXPECT_EQ(Line(Entry(5, 3, 0, 20), 1), "       OI   5-3.. ********        *****");
}

// ---- Suction float list ----

namespace {
class FloatTexts : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    Db_putval(0xFF, syst_io_network_status);
    Db_putval(5, rfsg_mlc_num_cases_included, 1);
  }
  static void List(int p, int ct, int cs, int time, int nodetype = 2) {
    Db_putval(ct, list_circ, p + 1);
    Db_putval(cs, list_case, p + 1);
    Db_putval(time, list_time, p + 1);
    Db_putval(nodetype, list_nodetype, p + 1);
  }
  static std::string Heading() {
    char out[HIST_LINE_SIZE];
    int v = -1;
    return Format_gte_name_status(out, 1, 1, &v);
  }
  static std::string Name(int p) {
    char out[HIST_LINE_SIZE];
    int v = -1;
    return Format_circuit_or_case_name(out, 1, 1, p, &v);
  }
  static std::string Value(int p) {
    char out[HIST_LINE_SIZE];
    return Format_gte_value(out, 1, p);
  }
  static std::pair<int, std::string> Bar(int p) {
    char out[HIST_LINE_SIZE] = "untouched";
    const int r = Format_gte_bar(out, 1, 1, p);
    return {r, out};
  }
};
}  // namespace

TEST_F(FloatTexts, Heading) {
  Db_putval(3, rfsg_mlc_num_cases_offline, 1);
  Db_putval(3, rfsg_num_cases_off_for_no_po, 1);
  Db_putval(30, rfsg_offline_dly_for_no_po, 1);
  Db_putval(12, rfsg_mins_past_offline_thresh, 1);
  EXPECT_EQ(Heading(), "Floating up (stop float in 18 minutes)");
  Db_putval(0, syst_io_network_status);
  EXPECT_EQ(Heading(), "No float - I/O scan in progress");
  Db_putval(0xFF, syst_io_network_status);
  Db_putval(1, rfsg_over_offline_thresh, 1);
  EXPECT_EQ(Heading(), "No float - Exceeds offline limit");
  Db_putval(0, rfsg_over_offline_thresh, 1);
  Db_putval(0, rfsg_mlc_num_cases_offline, 1);
  EXPECT_EQ(Heading(), "Float up (all satisfied)");
  // A circuit on this controller's inputs: fixture, rack letter, group letter, circuit.
  Db_putval(2, rfct_mlc_circuit, 1);
  Db_putval(1, rfct_mlc_case, 1);
  Db_putval(0, rfct_type, 1, 2);
  Db_puts("A", refr_racks_id, 1);
  Db_putval(1, rfsg_sctn_grps_id, 1);
  char out[HIST_LINE_SIZE];
  int v = -1;
  Format_gte_name_status(out, 1, 1, &v);
  EXPECT_EQ(std::string(out), std::string("Float based on ") + Get_list_phrase(4449, 0) + " AB2");
  EXPECT_EQ(v, 1);
  Db_putval(0, rfsg_mlc_num_cases_included, 1);
  EXPECT_EQ(Heading(), "No float - No cases selected");
}

TEST_F(FloatTexts, ValuesAndBars) {
  Db_putval(1, rfct_mlc_time_length, 1, 1);
  Db_putval(1, rfct_mlc_include_circuit, 1, 1);
  List(0, 0, 0, 0);
  List(1, 1, 1, 720);
  List(2, 1, 2, 2000);
  EXPECT_EQ(Name(0), "Float up-all OK");
  EXPECT_EQ(Value(1), "50.0%");
  EXPECT_EQ(Value(2), "100.0%");
  EXPECT_EQ(Bar(0), std::make_pair(1, std::string("untouched")));
  // The case temperature comes from a case controller whose node is offline or starting.
  Db_putval(2, rfct_type, 1, 1);
  Allocate(4, 3, 12);
  Db_putval(3, rf16_addr, 1, 1, 1);
  EXPECT_EQ(Bar(1), std::make_pair(0, std::string(" Case Offline")));
  Db_putval(2, dbsy_node_status, 5, 12);
  EXPECT_EQ(Bar(1), std::make_pair(0, std::string(" Case Startup")));
  Db_putval(1, dbsy_node_status, 5, 12);
  EXPECT_EQ(Bar(1).first, 1);
  // A circuit left out of the float: no value and no bar.
  Db_putval(0, rfct_mlc_include_circuit, 1, 1);
  EXPECT_EQ(Value(1), "N/A");
  EXPECT_EQ(Bar(1), std::make_pair(0, std::string("untouched")));
  // Too many cases offline: the summary line shows their count.
  Db_putval(1, rfsg_over_offline_thresh, 1);
  Db_putval(4, rfsg_mlc_num_cases_offline, 1);
  EXPECT_EQ(Name(0), "No float");
  EXPECT_EQ(Bar(0), std::make_pair(0, std::string(" 4 cases offline")));
}

TEST_F(FloatTexts, GenericDeviceWithoutDescription) {
  Db_putval(6, rfct_type, 1, 3);
  Db_putval(1, rfct_mlc_include_circuit, 1, 3);
  Allocate(16, 2, 40);
  Db_putval(2, rfgn_addr, 1, 3, 1);
  List(0, 3, 1, 100, 16);
  EXPECT_EQ(Name(0), "Not Used");
  EXPECT_EQ(Value(0), "N/A");
  // With a description file the device's section description names the line.
  Db_raw_put(Db_pidx(octl_generic_file_idx), 2 - 1, 1);
  Db_puts("Dairy Left", octl_description, BPINDEX, 2, 1);
  EXPECT_EQ(Name(0), "Dairy Left");
}

TEST(CircuitTempBdpt, StatusOfTheNodeByCircuitType) {
  for (int i = 0; i < NUM_PARMS; i++) Db_default_pidx(i, 2);
  Allocate(4, 3, 12);      // case controller at address 12
  Allocate(16, 2, 40);     // generic controller at address 40
  Allocate(2, 7, 2305);    // sensor input on node 5, module 3
  Db_putval(3, rf16_addr, 1, 1, 2);
  Db_putval(2, rfgn_addr, 1, 2, 1);
  Db_putval(7, rfct_case_temp, 1, 3, 1);
  Db_putval(2, rfct_type, 1, 1);
  Db_putval(6, rfct_type, 1, 2);
  Db_putval(0, rfct_type, 1, 3);
  Db_raw_put(Db_pidx(octl_generic_file_idx), 2 - 1, 1);
  Db_putval(2, dbsy_node_status, 5, 12);
  Db_putval(1, dbsy_node_status, 17, 40);
  Db_putval(0, dbsy_node_status_rco, 5, 3);
  EXPECT_EQ(Circuit_temp_bdpt(1, 1, 2), 2);
  EXPECT_EQ(Circuit_temp_bdpt(1, 1, 1), -1);   // no controller for case 1
  EXPECT_EQ(Circuit_temp_bdpt(1, 2, 4), 1);    // a generic circuit reports its case-1 controller
  EXPECT_EQ(Circuit_temp_bdpt(1, 3, 1), 0);    // sensor on a module: the module's status
  Db_putval(9, dbsy_node_status, 5, 12);
  EXPECT_EQ(Circuit_temp_bdpt(1, 1, 2), -1);   // an error status counts as none
  Db_raw_put(Db_pidx(octl_generic_file_idx), 2 - 1, 0);
  EXPECT_EQ(Circuit_temp_bdpt(1, 2, 1), -1);   // no device description
}
