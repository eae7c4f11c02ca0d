// The sampling pass: the 5-second grid, catching up missed instants, long gaps, the first pass
// after a start, the rate lists and the statistics.
#include "kernel/KERN-SMON.h"
#include "tests/history/hist_fixture.h"

namespace {

constexpr uint32_t G = 1500000000u;   // a grid instant (multiple of 3600)

void Set_now(uint32_t t) {
  Set_clock_offset_secs(0);
  Set_clock_offset_secs(int64_t(t) - int64_t(Clock_to_secs(nullptr)));
}

class HistTask : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    Hv_set(hist_state, 0, 5);
    Hv_set(hist_clear_time, 0, 1400000000);
    Define(1, 1, 0, 1400000000u, hist_disp_graph_max);
  }
  void TearDown() override {
    Set_clock_offset_secs(0);
    HistTest::TearDown();
  }
  // One tick at time t (2 s after a grid instant) with the logged value v.
  static void Tick(uint32_t t, int v) {
    Hv_set(hist_disp_graph_max, 0, v);
    Set_now(t + 2);
    Hist_sample_tick();
  }
};

TEST_F(HistTask, EachGridInstantOnce) {
  Tick(G, 1);
  Tick(G, 9);   // same 5 s: nothing
  Tick(G + 5, 2);
  Tick(G + 10, 3);
  EXPECT_EQ(Trailer(1).oldest, G);
  EXPECT_EQ(Trailer(1).newest, G + 10);
  EXPECT_EQ(Value_at(1, G, 1, 0), 1);
  EXPECT_EQ(Value_at(1, G + 5, 1, 0), 2);
  EXPECT_EQ(Value_at(1, G + 10, 1, 0), 3);
  EXPECT_EQ(uint32_t(Hist_raw(hist_most_recent_time)), G + 10);
}

TEST_F(HistTask, CatchesUpSixInstantsButNotMore) {
  Tick(G, 1);
  Tick(G + 30, 4);   // 6 missed instants are sampled now, in order, with today's value
  for (int k = 1; k <= 6; k++) EXPECT_EQ(Value_at(1, G + 5 * uint32_t(k), 1, 0), 4) << k;
  EXPECT_EQ(Hist_raw(hist_long_gaps), 0);
  Tick(G + 65, 7);   // 7 instants: only the current one, the encoder records the gap
  EXPECT_EQ(Hist_raw(hist_long_gaps), 1);
  EXPECT_EQ(Value_at(1, G + 35, 1, 0), HIST_NO_VALUE);
  EXPECT_EQ(Value_at(1, G + 60, 1, 0), HIST_NO_VALUE);
  EXPECT_EQ(Value_at(1, G + 65, 1, 0), 7);
  EXPECT_EQ(Hist_raw(hist_elapsed_times, 6), 2);   // 32 s and 37 s since the last pass (up to 45 s)
}

TEST_F(HistTask, FirstPassNeverCatchesUp) {
  Hv_set(hist_most_recent_time, 0, int32_t(G - 20));
  Tick(G, 5);
  EXPECT_EQ(Trailer(1).oldest, G);
  EXPECT_EQ(Hist_raw(hist_long_gaps), 0);
}

// A clock set back behind the last pass: the next tick samples the instant the clock now reads;
// the page is cut back to it (or, before the page's first sample, started afresh) and reads back
// in time order, the old samples before that instant and the new ones from it on.
TEST_F(HistTask, ClockSetBackSamplesAtTheNextTick) {
  for (const int32_t back : {3600, 120, 10}) {
    SCOPED_TRACE(back);
    std::memset(Hist_page(0), 0, HIST_PAGE);
    Hv_set(hist_most_recent_time, 0, 0);
    Hist_test_restart();
    for (uint32_t k = 0; k <= 60; k++) Tick(G + 5 * k, int(k));   // five minutes, values 0..60
    const uint32_t set = G + 300 - uint32_t(back);                // the clock's instant after the change
    Tick(set, 100);
    EXPECT_EQ(uint32_t(Hist_raw(hist_most_recent_time)), set);
    EXPECT_EQ(Trailer(1).newest, set);
    Tick(set + 5, 101);
    Tick(set + 10, 102);
    constexpr int N = 40;
    const uint32_t start = set + 10 - (N - 1) * 5;
    int32_t got[N];
    ASSERT_EQ(Hist_collect_samples(got, N, 1, 1, start, set + 10), N);
    for (int k = 0; k < N; k++) {
      const uint32_t t = start + 5 * uint32_t(k);
      const int32_t want = t >= set ? int32_t(100 + (t - set) / 5) : t >= G ? int32_t((t - G) / 5) : HIST_NO_DATA;
      EXPECT_EQ(got[k], want) << "at " << int64_t(t) - int64_t(set);
    }
  }
}

TEST_F(HistTask, RatesAreServedInTheirOwnInstantsAndOrder) {
  Define(2, 3, 0, 1400000000u, hist_disp_graph_max);   // 60 s
  Define(3, 1, 0, 1400000000u, hist_disp_graph_max);
  Hist_take_sample(G);
  Hist_take_sample(G + 5);
  Hist_take_sample(G + 60);
  EXPECT_EQ(Hist_raw(hist_samp_rate_1st_ldp, 0), 1);
  EXPECT_EQ(Hist_raw(hist_samp_rate_next_ldp, 0), 3);
  EXPECT_EQ(Hist_raw(hist_samp_rate_1st_ldp, 2), 2);
  EXPECT_EQ(Trailer(2).oldest, G);
  EXPECT_EQ(Trailer(2).newest, G + 60);
  EXPECT_EQ(Trailer(3).newest, G + 60);
  EXPECT_EQ(Bytes(2).size(), 2u);   // two samples of 60 s
}

TEST_F(HistTask, ClockBefore2011AndResetStatistics) {
  Tick(1306886400u - 100, 1);
  EXPECT_EQ(Trailer(1).ldp, 0);
  EXPECT_EQ(Hist_raw(hist_most_recent_time), 0);
  Tick(G, 1);
  Tick(G + 5, 1);
  EXPECT_EQ(Hist_raw(hist_elapsed_times, 1), 1);   // 7 s since the last pass
  Hv_set(hist_reset_stats, 0, 1);
  Tick(G + 10, 1);
  EXPECT_EQ(Hist_raw(hist_reset_stats), 0);
  EXPECT_EQ(uint32_t(Hist_raw(hist_stats_clear_time)), G + 10);
  EXPECT_EQ(Hist_raw(hist_elapsed_times, 1), 1);   // cleared, then this pass counted
}

TEST_F(HistTask, IntervalClasses) {
  const struct {
    int32_t secs;
    int code;
  } rows[] = {{5, 0}, {6, 1}, {30, 5}, {31, 6}, {60, 7}, {300, 11}, {3600, 14}, {36000, 15}, {36001, 16}};
  for (const auto& r : rows) EXPECT_EQ(Hist_interval_code(r.secs), r.code) << r.secs;
}

}  // namespace
