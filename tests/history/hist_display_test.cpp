// Display data of the history screens: requests to the database-interface task, answers taken
// by the operator-interface task, stale and failed answers, real-time refresh and statistics.
#include <algorithm>
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TASK.h"
#include "tests/history/hist_fixture.h"

namespace {

constexpr uint32_t T0 = 1500000000u;   // first sample (a multiple of 3600)
constexpr uint32_t CT = 1400000000u;

int32_t V(int k) { return 1000 + (k * 977) % 50000; }

int Noop_task(Task_msg* m) {
  Release_buffer(m, Running_task_id());
  return 0;
}

class HistDisplay : public HistTest {
 protected:
  Task_entry saved[TASK_ROWS] = {};

  void SetUp() override {
    HistTest::SetUp();
    Hist_display_test_reset();
    Define(1, 1, 4, CT);
    Feed_fn(1, 720, T0, V);   // one hour at 5 s, several pages in the archive
    Port_use_test_clock(1000000);
    for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
      if (id != DBIF && id != MMIT && Task_table[id - 199].entry) saved[id - 199] = Set_task_entry(id, Noop_task);
    Start_kernel();
    Drain();
    Set_now(T0 + 3600);
    Db_putval(1, hist_disp_dp, 1, 1);
    hist_disp_screen = HIST_SCREEN_TABLE;
  }
  void TearDown() override {
    Drain();
    for (int row = 1; row < TASK_ROWS; row++)
      if (saved[row]) Task_table[row].entry = saved[row];
    Set_clock_offset_secs(0);
    Port_use_real_clock();
    Hist_display_test_reset();
    HistTest::TearDown();
  }
  static void Drain() {
    while (task_queue_len > 0) Run_pending_task();
  }
  static void Set_now(uint32_t t) {
    Set_clock_offset_secs(0);
    Set_clock_offset_secs(int64_t(t) - int64_t(Clock_to_secs(nullptr)));
  }
  static int32_t Sample(int line, int k) { return Db_getval(hist_disp_sample_buf, line, k); }
  static const uint8_t* Trailer_of(int line) { return Hist_store(hist_disp_page_buf) + (line - 1) * HIST_PAGE + HIST_DATA; }
  // Expected sample of data point 1 at time t.
  static int32_t At(uint32_t t) { return t < T0 ? HIST_NO_DATA : t > T0 + 719 * 5 ? HIST_NO_VALUE : V(int(t - T0) / 5); }
};

}  // namespace

TEST_F(HistDisplay, TableShowsTheLastInstantsAlignedToTheInterval) {
  // Display every 60 s a point sampled every 5 s: the answer is resampled across pages.
  Db_putval(3, hist_disp_display_rate);
  Hist_load_display_samples();
  Drain();
  const uint32_t start = uint32_t(Db_getval(hist_disp_start_time));
  const uint32_t now = T0 + 3600 - 5;
  EXPECT_EQ(start % 60, 0u);
  EXPECT_EQ(start, (now - 11 * 60) / 60 * 60);
  EXPECT_EQ(Trailer_of(1)[14], 3);   // rate code of the answer
  for (int k = 0; k < 12; k++) EXPECT_EQ(Sample(1, k + 1), At(start + uint32_t(k) * 60)) << k;
  // Lines without a data point show no data.
  EXPECT_EQ(Sample(2, 1), HIST_NO_DATA);
}

TEST_F(HistDisplay, FastDisplayReadsTheRawPage) {
  Db_putval(1, hist_disp_display_rate);
  Hist_load_display_samples();
  Drain();
  const uint32_t start = uint32_t(Db_getval(hist_disp_start_time));
  EXPECT_EQ(Trailer_of(1)[14], 1);   // the raw current page at the point's own rate
  for (int k = 0; k < 12; k++) EXPECT_EQ(Sample(1, k + 1), At(start + uint32_t(k) * 5)) << k;
}

TEST_F(HistDisplay, StaleAnswerIsDroppedAndAForeignMessageFailsEveryLine) {
  Db_putval(3, hist_disp_display_rate);
  Hist_load_display_samples();
  Drain();
  // The same answer again, now with another sequence digit (the operator moved on).
  Task_msg m{};
  m.type = MSG_TASK;
  m.function_code = 900;
  m.length = HIST_PAGE;
  std::memcpy(m.data, Hist_store(hist_disp_page_buf), HIST_PAGE);
  m.data[HIST_DATA + 15] = 2;
  std::memset(m.data, 0x80, 8);   // other samples: a change if the answer were taken
  m.code = 0 * 10 + 7;
  const int32_t before = Sample(1, 3);
  Hist_display_step(&m);
  EXPECT_EQ(Sample(1, 3), before);
  // A message of another length gives every line up.
  m.length = 20;
  EXPECT_EQ(Hist_display_step(&m), 3);
  EXPECT_EQ(Sample(1, 3), HIST_NO_VALUE);
  EXPECT_EQ(Trailer_of(1)[15], 0);
}

TEST_F(HistDisplay, RealTimeMovesOnAtTheNextInstant) {
  Db_putval(3, hist_disp_display_rate);
  Db_putval(1, hist_disp_sampling_realtime);
  Hist_load_display_samples();
  Drain();
  const int32_t start = Db_getval(hist_disp_start_time);
  current_screen.update = 0;
  Hist_display_refresh_tick();
  EXPECT_EQ(Db_getval(hist_disp_start_time), start);
  Set_now(T0 + 3600 + 60);
  Hist_display_refresh_tick();
  EXPECT_EQ(Db_getval(hist_disp_start_time), 0);
  EXPECT_EQ(current_screen.update, 4);
}

TEST_F(HistDisplay, StatisticsOfADay) {
  hist_disp_screen = HIST_SCREEN_STATS;
  Db_putval(int32_t(T0), hist_disp_start_time);
  Hist_request_stats();
  Drain();
  int32_t mn = V(0), mx = V(0);
  int64_t sum = 0;
  for (int k = 0; k < 720; k++) {
    mn = std::min(mn, V(k));
    mx = std::max(mx, V(k));
    sum += V(k);
  }
  EXPECT_EQ(Sample(1, 1), mn);
  EXPECT_EQ(Sample(1, 2), mx);
  EXPECT_EQ(Sample(1, 3), int32_t(sum / 720));
  EXPECT_EQ(Sample(2, 1), HIST_NO_DATA);
  EXPECT_EQ(Hist_stats_all_on_off(), 0);
  // A message that is no statistics answer fails every line.
  Task_msg m{};
  m.type = MSG_TASK;
  m.function_code = 901;
  m.length = 20;
  Hist_handle_remote_reply(&m);
  EXPECT_EQ(Sample(1, 1), HIST_NO_VALUE);
  EXPECT_EQ(Sample(2, 3), HIST_NO_VALUE);
}
