// Automatic history configuration of a configured site, and data points of generic nodes.
#include <cstring>

#include "devices/DEVICES.h"
#include "hist_fixture.h"

namespace {

class HistSite : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    std::memset(dev_slots, 0, sizeof(Device_slot) * DEV_SLOTS);
  }
  void TearDown() override {
    std::memset(dev_slots, 0, sizeof(Device_slot) * DEV_SLOTS);
    HistTest::TearDown();
  }
  // Index n of kind `kind` gets point number num.
  static void Allocate(int kind, int n, int num) { Db_raw_put(Db_pidx(Bp_kind[kind].pnum[0]), n - 1, num); }
  // Data points (node, parameter, key 1, key 2, key 3) in number order.
  static std::vector<std::vector<int>> Points() {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < 600; i++)
      if (Ldp_create(i))
        out.push_back({Ldp_node(i), Ldp_pnum(i), Ldp_arg(i, 0), Ldp_arg(i, 1), Ldp_arg(i, 2)});
    return out;
  }
};

}  // namespace

TEST_F(HistSite, AutoconfigurationFromConfiguredPointsAndNodes) {
  // A sensor input, a case controller on circuit (1, 2) with temperature control, a generic node
  // whose description marks nine parameters loggable, and a generic node without description.
  Allocate(2, 4, 305);
  Allocate(4, 3, 12);
  Db_putval(1, boot_octl_dim1, BPINDEX, 3);
  Db_putval(2, boot_octl_dim2, BPINDEX, 3);
  Db_putval(1, rf16_temp_cntl_mthd, 1, 2);
  Allocate(16, 5, 20);
  Allocate(16, 6, 21);
  Device_slot& d = dev_slots[0];
  d.installed = 1;
  Db_putval(1, octl_generic_file_idx, BPINDEX, 5);   // the slot loads: its description is installed
  d.num_parm = 12;
  for (int r = 1; r <= 9; r++) d.dev.access[r] = 2;
  d.vq2type[1] = 'F';
  d.unit[1] = 3;
  d.vq2type[2] = 'B';
  d.vq2type[3] = 'I';
  d.unit[3] = 7;
  Rebuild_bp_index(1);

  EXPECT_EQ(Hist_autoconfigure(1, 1400000000), 1);
  const auto pts = Points();
  using V = std::vector<int>;
  std::vector<V> want = {{2, anlg_current_value, 4, 0, 0},
                         {4, octl_case_temp, 3, 0, 0},
                         {4, octl_target_temp, 3, 0, 0},
                         {4, octl_regulator_status, 3, 0, 0}};
  for (int p = 2; p <= 9; p++) want.push_back({16, octl_generic_value, 5, 0, p});
  // The order of kinds puts the case controller's optional values elsewhere only when they apply.
  std::vector<V> got;
  for (const V& v : pts)
    if (v[0] == 2 || v[0] == 16 || (v[0] == 4 && (v[1] == octl_case_temp || v[1] == octl_target_temp ||
                                                  v[1] == octl_regulator_status)))
      got.push_back(v);
  EXPECT_EQ(got, want);
  // Storage and value type of the generic node's parameters follow their type letter and unit.
  struct Row {
    int p, st, vt;
  } rows[] = {{2, 15, DT_F2DEGF}, {3, 0, DT_BOOL}, {4, 3, DT_SWPCT}, {5, 1, DT_WORD}};
  for (const Row& r : rows) {
    int i = -1;
    for (int k = 0; k < 600; k++)
      if (Ldp_create(k) && Ldp_node(k) == 16 && Ldp_arg(k, 2) == r.p) i = k;
    ASSERT_GE(i, 0) << r.p;
    EXPECT_EQ(Ldp_kind(i), r.st) << r.p;
    EXPECT_EQ(Hist_raw(hist_ldp_param_type, i), r.vt) << r.p;
  }
}

TEST_F(HistSite, GenericNodePointsAreSetAndSampled) {
  Allocate(16, 5, 20);
  Device_slot& d = dev_slots[1];
  d.installed = 1;
  d.num_parm = 4;
  d.vq2type[0] = 'F';
  d.exponent[0] = 2;   // hundredths
  d.unit[0] = 3;
  // No device slot: refused.
  EXPECT_EQ(Hist_set_datapoint(octl_generic_value, 16, 1, 5, 0, 1, 1400000000, 0), 0);
  Db_putval(2, octl_generic_file_idx, BPINDEX, 5);
  ASSERT_EQ(Hist_set_datapoint(octl_generic_value, 16, 1, 5, 0, 1, 1400000000, 0), 1);
  EXPECT_EQ(Ldp_kind(0), 15);
  EXPECT_EQ(Hist_raw(hist_ldp_param_type, 0), DT_F2DEGF);
  // The node's value of parameter 1 in hundredths comes out in tenths.
  Db_putval(1, dbsy_node_status, 17, 20);
  Db_putval(7255, octl_generic_value, BPINDEX, 5, 1);
  int32_t v = 0;
  int kind = 0, deadband = 0;
  Hist_point_value(&v, &kind, &deadband, 0);
  EXPECT_EQ(v, 726);
  EXPECT_EQ(kind, 15);
  // Its name is the node's address with the parameter's text; its unit the display's.
  std::strcpy(d.dev.parm_text[0], "Discharge Air");
  char name[32];
  const uint8_t key[3] = {5, 0, 1};
  EXPECT_STREQ(Format_datapoint_name(name, 16, octl_generic_value, key), " 20:Discharge Air");
}

// At start the logged points whose node type and parameter no longer belong together go; the
// others stay as they were.
TEST_F(HistSite, StartKeepsOnlyPointsWhoseTypeAndParameterFit) {
  struct Case {
    int node, pnum, arg2;
    bool kept;
  } cases[] = {
      {0, digi_current_value, 0, true},   {0, anlg_current_value, 0, false}, {3, anlg_current_value, 0, true},
      {5, 4300, 3, true},                 {5, 4300, 0, false},               {12, 3505, 1, false},
      {12, 3506, 1, true},                {16, octl_generic_value, 0, true}, {20, anlg_current_value, 0, false},
      {0xFF, syst_current_year, 0, true},
  };
  const int n = int(sizeof cases / sizeof cases[0]);
  for (int i = 0; i < n; i++) {
    const int key[3] = {1, cases[i].arg2, 0};
    Hist_write_ldp(i + 1, 1400000000, 1, cases[i].node, 0, 0, key, cases[i].pnum);
    Db_raw_put(Db_pidx(hist_ldp_node_type), i, cases[i].node);   // as a loaded image may hold it
  }
  Db_putval(n, hist_num_of_ldps);
  Hist_points_revalidate();
  int kept = 0;
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(Ldp_create(i) != 0, cases[i].kept) << i;
    if (cases[i].kept) {
      ++kept;
      EXPECT_EQ(Ldp_pnum(i), cases[i].pnum) << i;
    }
  }
  EXPECT_EQ(Db_getval(hist_num_of_ldps), kept);
}
