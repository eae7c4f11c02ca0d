// Page readers across the archive chain, the samples and statistics answers, and the history
// commands (set, delete, clear, automatic configuration, the loggable-element table).
#include "kernel/KERNEL.h"
#include "xml/XML.h"
#include "tests/history/hist_fixture.h"

namespace {

constexpr uint32_t T0 = 1500000000u;
constexpr uint32_t CT = 1400000000u;

int32_t V(int k) { return 1000 + (k * 977) % 50000; }

class HistRead : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    Define(1, 1, 4);
    Feed_fn(1, 1000, T0, V);   // about ten pages, nine in the archive
  }
  static Task_msg Request(uint32_t start, uint32_t end, int n, int rate, uint32_t create) {
    Task_msg m{};
    Put_le32(m.data, 77);
    Put_le32(m.data + 4, start);
    Put_le32(m.data + 8, end);
    Put_le16(m.data + 12, uint16_t(n));
    m.data[14] = uint8_t(rate);
    m.data[15] = 2;
    Put_le32(m.data + 16, create);
    return m;
  }
};

TEST_F(HistRead, SamplesAcrossPagesComeBackInOrder) {
  int cur = 0;
  EXPECT_GE(Hist_count_pages(&cur, 1, T0, T0 + 999 * 5), 9);
  EXPECT_EQ(cur, 1);
  std::vector<int32_t> got(1000);
  ASSERT_EQ(Hist_collect_samples(got.data(), 1000, 1, 1, T0, T0 + 999 * 5), 1000);
  for (int k = 0; k < 1000; k++) ASSERT_EQ(got[size_t(k)], V(k)) << k;
  // Before the first sample and after the last: markers.
  int32_t edge[3];
  ASSERT_EQ(Hist_collect_samples(edge, 3, 1, 1, T0 - 5, T0 + 5), 3);
  EXPECT_EQ(edge[0], HIST_NO_DATA);
  EXPECT_EQ(edge[1], V(0));
  ASSERT_EQ(Hist_collect_samples(edge, 2, 1, 1, T0 + 999 * 5, T0 + 1000 * 5), 2);
  EXPECT_EQ(edge[1], HIST_NO_VALUE);
  // A coarser rate reads every sixth sample.
  ASSERT_EQ(Hist_collect_samples(got.data(), 10, 1, 2, T0, T0 + 9 * 30), 10);
  for (int k = 0; k < 10; k++) EXPECT_EQ(got[size_t(k)], V(6 * k));
}

TEST_F(HistRead, ChainBrokenByTheRingEndsTheWalk) {
  // Another point overwrote the oldest archive page: its header no longer names data point 1.
  uint8_t h[16];
  ASSERT_EQ(Archead_get(h, 2001), 16);
  Hist_trailer t = Trailer_get(h);
  t.ldp = 2;
  Trailer_put(Hist_archead_store(), t);
  uint8_t page[HIST_PAGE] = {};
  EXPECT_EQ(Hist_find_page(page, 65534, 1, 1, T0 + 5), 0);
  int32_t v[2];
  Hist_collect_samples(v, 2, 1, 1, T0, T0 + 5);
  EXPECT_EQ(v[0], HIST_NO_DATA);
  EXPECT_EQ(Hist_read_page_header(h, 2001, 1), 0);
  EXPECT_EQ(Hist_read_page_header(h, 2002, 1), 1);
}

TEST_F(HistRead, SamplesPageAnswers) {
  const Hist_trailer cur = Trailer(1);
  // Within the current page: the raw page, whatever rate was asked.
  Task_msg m = Request(cur.oldest, cur.newest, 1, 5, CT);
  Hist_read_samples_page(&m, 60);
  EXPECT_EQ(m.length, HIST_PAGE);
  EXPECT_EQ(m.data[HIST_DATA + 15], 4);
  EXPECT_EQ(m.data[HIST_DATA + 14], 1);
  EXPECT_EQ(Le32(m.data + HIST_DATA), 77u);
  EXPECT_EQ(0, std::memcmp(m.data, Hist_page(0), HIST_DATA));
  // A wrong creation time is refused.
  m = Request(T0, T0 + 100, 1, 1, CT + 1);
  Hist_read_samples_page(&m, 60);
  EXPECT_EQ(m.data[HIST_DATA + 15], 0);
  // Across pages at rate 2 (30 s): packed absolute values.
  m = Request(T0 + 100, T0 + 100 + 30 * 40, 1, 2, CT);
  Hist_read_samples_page(&m, 60);
  ASSERT_EQ(m.data[HIST_DATA + 15], 4);
  const Hist_trailer rt = Trailer_get(m.data + HIST_DATA);
  EXPECT_EQ(rt.newest, T0 + 100 + 30 * 40);
  EXPECT_EQ(rt.oldest, T0 + 100);
  Hist_reader r{};
  Hist_reader_init(&r, m.data + HIST_DATA, m.data, 2, 4);
  for (int k = 0; k <= 40; k++) {
    Hist_reader_seek(T0 + 100 + 30 * uint32_t(k), &r);
    EXPECT_EQ(r.value, V(20 + 6 * k)) << k;
  }
  // Too long a range for the limit of 60 is refused: 10 h at 600 s.
  m = Request(T0 + 100, T0 + 100 + 36000, 1, 5, CT);
  Hist_read_samples_page(&m, 60);
  EXPECT_EQ(m.data[HIST_DATA + 15], 0);
}

TEST_F(HistRead, Statistics) {
  Task_msg m = Request(T0, T0 + 99 * 5, 1, 0, CT);
  Hist_read_page_reply(&m);
  EXPECT_EQ(m.length, 28);
  int32_t mn = INT32_MAX, mx = INT32_MIN;
  int64_t sum = 0;
  for (int k = 0; k < 100; k++) {
    mn = std::min(mn, V(k));
    mx = std::max(mx, V(k));
    sum += V(k);
  }
  EXPECT_EQ(int32_t(Le32(m.data + 16)), mn);
  EXPECT_EQ(int32_t(Le32(m.data + 20)), mx);
  EXPECT_EQ(int32_t(Le32(m.data + 24)), int32_t(sum / 100));
  m = Request(T0 - 900, T0 - 100, 1, 0, CT);
  Hist_read_page_reply(&m);
  EXPECT_EQ(int32_t(Le32(m.data + 16)), HIST_NO_DATA);
}

class HistConfig : public HistTest {};

TEST_F(HistConfig, SetDeleteAndClear) {
  // Unused entries of the table of loggable elements hold parameter 0.
  EXPECT_EQ(Db_getval(odp_param_num, 1), 0);
  EXPECT_EQ(Db_getval(odp_param_num, 300), 0);
  // Loggable elements: the ODP table keeps order and renumbers.
  ASSERT_EQ(Odp_update(65535, syst_current_tot_sec), AOK);
  ASSERT_EQ(Odp_update(65535, hist_elapsed_times, 2), AOK);
  ASSERT_EQ(Odp_update(65535, hist_elapsed_times, 5), AOK);
  ASSERT_EQ(Odp_update(65535, hist_elapsed_times, 3), AOK);
  ASSERT_EQ(Odp_update(65535, hist_elapsed_times, 3), AOK);   // present already
  EXPECT_EQ(Hist_raw(odp_num_of_allocated_odps), 4);
  EXPECT_EQ(Db_getval(odp_param_num, 1), int(syst_current_tot_sec));
  EXPECT_EQ(Db_getval(odp_param_args, 3, 1), 3);
  EXPECT_EQ(Db_getval(odp_param_args, 4, 1), 5);
  EXPECT_EQ(Odp_update(7, syst_current_tot_sec), VAL);
  // Set through the global command record: ODP 3 = hist_elapsed_times[3].
  ASSERT_EQ(Hist_cmd_set_datapoint(3, 255, 2, 0, 0, 0, int32_t(CT)), AOK);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 1);
  EXPECT_EQ(Ldp_pnum(0), int(hist_elapsed_times));
  EXPECT_EQ(Ldp_arg(0, 0), 3);
  EXPECT_EQ(Ldp_kind(0), 4);
  EXPECT_EQ(Hist_raw(hist_state), 3);
  uint8_t rec[32];
  Db_geta(rec, dbsy_global_command);
  EXPECT_EQ(int32_t(Le32(rec)), -3);
  ASSERT_EQ(Hist_cmd_set_datapoint(1, 255, 2, 0, 0, 0, int32_t(CT)), AOK);
  Db_putval(2, hist_disp_dp, 3, 1);
  Db_putval(2, hist_disp_dp, 4, 2);
  // Removing the element deletes the point that logs it; the other stays.
  ASSERT_EQ(Odp_update(65500, hist_elapsed_times, 3), AOK);
  EXPECT_EQ(Hist_raw(odp_num_of_allocated_odps), 3);
  EXPECT_EQ(Ldp_create(0), 0u);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 1);
  // Deleting a displayed point blanks its lines in both sets; the last one clears everything.
  Hist_cmd_delete_point(2);
  EXPECT_EQ(Db_getval(hist_disp_dp, 3, 1), 0);
  EXPECT_EQ(Db_getval(hist_disp_dp, 4, 2), 0);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 0);
  EXPECT_EQ(Hist_raw(hist_state), 1);
  // Creating 601 points: the last is refused; a freed number is reused.
  for (int k = 0; k < 600; k++) ASSERT_EQ(Hist_set_datapoint(1, 255, 1, 0, 0, 0, int32_t(CT), 0), 1);
  EXPECT_EQ(Hist_set_datapoint(1, 255, 1, 0, 0, 0, int32_t(CT), 0), 0);
  Hist_delete_point(17);
  EXPECT_EQ(Hist_set_datapoint(1, 255, 1, 0, 0, 0, int32_t(CT + 9), 0), 1);
  EXPECT_EQ(Ldp_create(16), CT + 9);
  // Clear without files: every point stays, all with one new creation time.
  EXPECT_EQ(Hist_cmd_clear(0), 1);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 600);
  EXPECT_EQ(Ldp_create(0), Ldp_create(599));
  EXPECT_NE(Ldp_create(0), CT);
  EXPECT_TRUE(Exists("current.hst"));
}

TEST_F(HistConfig, AutoconfigurationFromTheLoggableTable) {
  ASSERT_EQ(Odp_update(65535, hist_elapsed_times, ALL), AOK);   // 20 elements
  ASSERT_EQ(Odp_update(65535, syst_current_tot_sec), AOK);
  EXPECT_EQ(Hist_cmd_autoconfig(3, int32_t(CT)), 1);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 21);
  EXPECT_EQ(Ldp_rate(0), 3);
  EXPECT_EQ(Ldp_node(0), 255);
  EXPECT_EQ(Ldp_pnum(0), int(syst_current_tot_sec));   // the table is in parameter order
  EXPECT_EQ(Ldp_arg(20, 0), 20);
  EXPECT_EQ(Hist_raw(hist_state), 3);
  // Revalidation keeps a point that still matches and refuses one that does not.
  EXPECT_EQ(Hist_set_datapoint(hist_elapsed_times, 255, 0, 4, 0, 0, 0, 5), 1);
  EXPECT_EQ(Hist_set_datapoint(hist_elapsed_times, 255, 0, 5, 0, 0, 0, 5), 0);
}

TEST_F(HistConfig, ClearAndAutoconfigFromXmlNeedASupervisor) {
  Xml_request_flag = 1;
  Xml_session_word = 3 * 256 + 1;   // a daily user
  EXPECT_EQ(Hist_cmd_clear(1), 0);
  EXPECT_NE(diag.find("supervisor rights needed"), std::string::npos);
  Xml_session_word = 1 * 256 + 2;   // a supervisor
  EXPECT_EQ(Hist_cmd_clear(1), 1);
  Xml_request_flag = 0;
  Xml_session_word = 0;
}

}  // namespace
