// History end to end: the started controller (supervisor start-up, database start-up, history
// start-up, the history task on its kernel timers driven by the message loop) logs three data
// points configured through the global command record for an hour of simulated clock; after a
// restart that loses everything but the retained image and the history files, the same samples
// are read back through the readers and the query service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "history/HIST-INT.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "tests/kernel/task_start.h"
#include "port/PORT.h"
#include "xml/XML.h"
#include "tests/e2e/sim_clock.h"

namespace {

// Runs the message loop (timers jump ahead on the test clock) for ms of loop time.
void Run_messages_ms(uint64_t ms) {
  const uint64_t until = Port_now_ms() + ms;
  int code = 0;
  while (Port_now_ms() < until) {
    if (!Port_get_message(&code)) break;
    Run_queue();
  }
}

// The in-process controller fixture of the site end-to-end tests (fresh data folder, test clock).
using HistoryE2e = InProcessE2e;

TEST_F(HistoryE2e, AnHourOfSamplesSurvivesARestart) {
  Start_stand_alone_740();
  // A site clock after the history's earliest date, on a whole hour.
  const uint32_t start = 1600000000u - 1600000000u % 3600;
  Set_clock_offset_secs(0);
  Set_clock_offset_secs(int64_t(start) - int64_t(Clock_to_secs(nullptr)));
  // Three loggable elements, one data point each, through the global command record (the table
  // is kept in parameter order: 1 syst_current_tot_sec, 2 web_max_xml_size, 3 mst_alog_ref_num).
  ASSERT_EQ(Odp_update(65535, web_max_xml_size), AOK);
  ASSERT_EQ(Odp_update(65535, mst_alog_ref_num), AOK);
  ASSERT_EQ(Odp_update(65535, syst_current_tot_sec), AOK);
  const int32_t ctime = int32_t(Clock_to_secs(nullptr));
  ASSERT_EQ(Hist_cmd_set_datapoint(1, 255, 1, 0, 0, 0, ctime), AOK);   // every 5 s
  ASSERT_EQ(Hist_cmd_set_datapoint(2, 255, 1, 0, 0, 0, ctime), AOK);
  ASSERT_EQ(Hist_cmd_set_datapoint(3, 255, 3, 0, 0, 0, ctime), AOK);   // every 60 s
  ASSERT_EQ(Db_getval(hist_num_of_ldps), 3);
  Db_putval(5, hist_state);
  Db_putval(1, hist_backup_interval);

  // An hour of the site clock, one grid instant after the other.
  const int steps = 720;
  for (int k = 0; k < steps; k++) {
    Db_putval(100000 + (k * 7919) % 300000, web_max_xml_size);
    Db_putval(k / 30, mst_alog_ref_num);   // changes every 150 s: runs of repeats
    Set_clock_offset_secs(Clock_offset_secs() + 5);
    Run_messages_ms(1000);
  }
  // The hour ends here; the next backup takes its last samples in. Sampling goes on while it
  // runs, and a sample taken after that backup is rightly lost on the restart, so the hour is
  // compared up to this instant.
  const uint32_t last = uint32_t(Db_getval(hist_most_recent_time));
  Run_messages_ms(65000);
  const uint32_t first = uint32_t(Db_getval(hist_ldp_create_time, 1));
  ASSERT_GE(last - first, 3500u) << "an hour of samples";
  std::vector<int32_t> before[3];
  for (int n = 1; n <= 3; n++) {
    const int rate = Ldp_rate(n - 1);
    before[n - 1].resize(800);
    before[n - 1].resize(size_t(Hist_collect_samples(before[n - 1].data(), 800, n, rate, first, last)));
  }
  int archived = 0;
  for (int p = 2001; p <= 2100; p++) {
    uint8_t h[16];
    for (int n = 1; n <= 3; n++) archived += Hist_read_page_header(h, p, n);
  }
  EXPECT_GE(archived, 3) << "the data points filled pages into the archive";
  int present = 0;
  for (int32_t v : before[0]) present += !Is_marker(v);
  EXPECT_GE(present, steps - 20);

  // Restart: working memory and caches are lost; the retained image and the files stay.
  std::memset(Hist_page(0), 0, size_t(600) * HIST_PAGE);
  std::memset(Hist_dram_rec(0), 0, size_t(600) * 16);
  std::memset(Hist_archead_store(), 0, size_t(Hist_archive_pages()) * 16);
  Hist_test_restart();
  Start_stand_alone_740();

  for (int n = 1; n <= 3; n++) {
    const int rate = Ldp_rate(n - 1);
    std::vector<int32_t> after(800);
    after.resize(size_t(Hist_collect_samples(after.data(), 800, n, rate, first, last)));
    EXPECT_EQ(after, before[n - 1]) << "data point " << n;
  }
  // The same samples through the query service (sample mode, as stored).
  Hq_request req{};
  req.ldp_index = 0;
  req.ldps[0] = -1;
  req.interval = 5;
  req.start = first;
  req.stop = last;
  int32_t key = 0;
  ASSERT_EQ(Hq_start_query(&req, &key, 0), 0);
  ASSERT_EQ(Hq_start_query(&req, &key, 0), 0);
  Hq_raw raw{};
  ASSERT_EQ(Hq_read_data(key, &raw), 0);
  ASSERT_EQ(raw.length, 4 + 5 * int(before[0].size()));
  for (size_t k = 0; k < before[0].size(); k++) {
    const uint8_t* f = raw.data + 4 + 5 * k;
    if (Is_marker(before[0][k])) {
      EXPECT_NE(f[0], 0) << k;
      continue;
    }
    EXPECT_EQ(f[0], 0) << k;
    EXPECT_EQ(int32_t(uint32_t(f[1]) << 24 | uint32_t(f[2]) << 16 | uint32_t(f[3]) << 8 | f[4]), before[0][k]) << k;
  }
}

}  // namespace
