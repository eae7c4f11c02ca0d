// Compressor step patterns: the tables a group's compressors and unloaders give, capacities,
// the inverter rule, merging and manual tables.
#include <vector>

#include "tests/control/refr_fixture.h"

namespace {

using RefrPattern = RefrTest;

// The length is read from the database as well, so comparing whole vectors also checks the entry
// count. Database entries count from 1, vector elements from 0.
std::vector<int> Table(int pnum, int len_pnum, int g = 1) {
  std::vector<int> t;
  for (int i = 1; i <= Db_getval(len_pnum, g); ++i) t.push_back(Db_getval(pnum, g, i));
  return t;
}

TEST_F(RefrPattern, TablesByCompressorSet) {
  struct Row {
    std::vector<double> btus;   // per compressor
    int unloaders;              // of compressor 1, 25 percent each
    // Bit masks in order of rising capacity. Bits are given out compressor by compressor, each
    // followed by its unloaders. In the last row bit 0 is compressor 1 unloaded, bit 1 its
    // unloader and bit 2 compressor 2, so pattern 5 is 150 + 100 = 250.
    std::vector<int> patterns;
    std::vector<float> caps;
  } rows[] = {
      {{100}, 0, {0, 1}, {0, 100}},
      {{100, 100}, 0, {0, 1, 3}, {0, 100, 200}},            // equal steps: not 2
      {{200, 300}, 0, {0, 1, 2, 3}, {0, 200, 300, 500}},
      {{100, 100.5}, 0, {0, 1, 3}, {0, 100, 200.5}},        // 100 and 100.5 merge into the first
      // compressor 1 of 200 with one unloader (50): steps 150, 50; compressor 2 of 100
      {{200, 100}, 1, {0, 4, 1, 3, 5, 7}, {0, 100, 150, 200, 250, 300}},
  };
  for (const Row& r : rows) {
    // The fixture is set up again for each row, so that points, unloaders and tables of the
    // previous row do not carry over.
    SetUp();
    Configure_rack(1, int(r.btus.size()));
    for (size_t c = 0; c < r.btus.size(); ++c) Putf(rfcp_btus, r.btus[c], 1, int(c + 1));
    if (r.unloaders) {
      Put(rfcp_num_of_unld, r.unloaders, 1, 1);
      ASSERT_EQ(AOK, Db_putval(25, rfcp_unld_pct, 1, 1, ALL));
    }
    Build_step_patterns();
    const std::vector<int> got = Table(refr_rack_pattern1, rfcp_max_pattern);
    ASSERT_EQ(r.patterns.size(), got.size()) << r.btus[0];
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(r.patterns[i], got[i]) << r.btus[0] << " entry " << i;
      EXPECT_NEAR(r.caps[i], Getf(rfsg_step_capacity, 1, int(i + 1)), 0.01) << r.btus[0] << " " << i;
    }
  }
}

TEST_F(RefrPattern, SortedByCapacityWithUnloadersOnlyBehindTheirCompressor) {
  Configure_rack(1, 2);
  Putf(rfcp_btus, 400, 1, 1);
  Putf(rfcp_btus, 300, 1, 2);
  Put(rfcp_num_of_unld, 2, 1, 1);
  ASSERT_EQ(AOK, Db_putval(25, rfcp_unld_pct, 1, 1, ALL));
  Build_step_patterns();
  const std::vector<int> t = Table(refr_rack_pattern1, rfcp_max_pattern);
  float last = -1;
  for (size_t i = 0; i < t.size(); ++i) {
    const float cap = Getf(rfsg_step_capacity, 1, int(i + 1));
    // The strict comparison also rules out two entries of equal capacity. Compressor 1 gives 200
    // plus 100 per unloader, so with one unloader it reaches 300, the same as compressor 2 alone,
    // and only one of them may stay.
    EXPECT_GT(cap, last) << i;
    last = cap;
    // Bits 1 and 2 are the two unloaders of compressor 1, whose own bit is 0. Compressor 2 follows
    // at bit 3.
    if (t[i] & 6) { EXPECT_TRUE(t[i] & 1) << "unloader without its compressor: " << t[i]; }
  }
}

TEST_F(RefrPattern, InverterCompressorRunsInEveryPatternButTheFirst) {
  Configure_rack(1, 2);
  Putf(rfcp_btus, 200, 1, 1);
  Putf(rfcp_btus, 300, 1, 2);
  Put(rfcp_inv_cntl_type, 1, 1, 1);
  Build_step_patterns();
  const std::vector<int> t = Table(refr_rack_pattern1, rfcp_max_pattern);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(0, t[0]);
  // Bit 0 is the inverter compressor, so pattern 2, compressor 2 alone, must be missing here.
  for (size_t i = 1; i < t.size(); ++i) EXPECT_TRUE(t[i] & 1) << t[i];
  EXPECT_FLOAT_EQ(50, Getf(rfcp_inv_startup_speed, 1, 1));
  EXPECT_FLOAT_EQ(100, Getf(rfcp_inv_downstart_speed, 1, 1));
  EXPECT_FLOAT_EQ(50, Getf(rfcp_inv_startup_speed, 1, 2));
  EXPECT_FLOAT_EQ(0, Getf(rfcp_inv_downstart_speed, 1, int(t.size())));
  // The alternate table holds every combination without that rule.
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Table(refr_rack_alt_pattern1, refr_rack_alt_pattern1_max));
  // While bypassed the group uses the alternate table.
  Refr_set_rack(1);
  Refr_set_group(1);
  // Index 3 of the alternate table is pattern 2, which the normal table cannot hold under the
  // inverter rule, so the answer shows which table was read.
  Put(refr_rack_pattern1_index, 3, 1);
  Refr.alternate_pattern[0] = 1;
  EXPECT_EQ(2, Current_pattern());
  EXPECT_EQ(4, Max_pattern());
}

TEST_F(RefrPattern, ManualTableStopsAtItsFirstZeroEntry) {
  Configure_rack(1, 2);
  Put(refr_manual_patterns, 1, 1);
  Put(rfcp_max_pattern2, 6, 1);
  // The zero in entry 1 is the off step and does not end the table; the one in entry 4 does. Both
  // lengths are cut from 6 to 3, and the entries behind it are ignored.
  const int manual[] = {0, 1, 3, 0, 2, 2};
  for (int i = 1; i <= 6; ++i) {
    Put(refr_rack_pattern2, manual[i - 1], 1, i);
    Put(rfsg_step_capacity2, i * 10, 1, i);
  }
  Build_step_patterns();
  EXPECT_EQ(3, Get(rfcp_max_pattern, 1));
  EXPECT_EQ(3, Get(rfcp_max_pattern2, 1));
  EXPECT_EQ((std::vector<int>{0, 1, 3}), Table(refr_rack_pattern1, rfcp_max_pattern));
  // The capacity comes from the manual table, 3 * 10. Calculated from the compressors, pattern 3
  // would give 300.
  EXPECT_FLOAT_EQ(30, Getf(rfsg_step_capacity, 1, 3));
}

TEST_F(RefrPattern, AllocationFailureKeepsThePreviousTable) {
  Configure_rack(1, 2);
  Build_step_patterns();
  const std::vector<int> before = Table(refr_rack_pattern1, rfcp_max_pattern);
  Putf(rfcp_btus, 300, 1, 2);
  Refr_set_group(1);
  Refr_set_comp(1);
  // The failure is armed last, directly before the call, so that no earlier step can use it up.
  Alloc_fail_next(1);
  Generate_pattern(0, 0);
  EXPECT_EQ(before, Table(refr_rack_pattern1, rfcp_max_pattern));
}

}  // namespace
