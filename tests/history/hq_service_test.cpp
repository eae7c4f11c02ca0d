// The history query service: the queue of four places, sample mode with its packed fields and
// averaging, page-file mode with one file per query, who may fetch the file, and its removal.
#include <sys/stat.h>

#include "kernel/KERN-SMON.h"
#include "tests/history/hist_fixture.h"
#include "xml/XML.h"

namespace {

constexpr uint32_t T0 = 1500000000u;

int32_t V(int k) { return 1000 + (k * 977) % 50000; }

// The field status of a marker in a sample-mode answer.
int Marker_status(int32_t marker) { return -2000000000 - marker; }

class Hq : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    Hq_test_reset();
    std::snprintf(Web_root_dir, sizeof Web_root_dir, "%s", dir.c_str());
    ::mkdir((dir + "/html").c_str(), 0755);
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "127.0.0.9");
    ASSERT_EQ(Hq_init(), 1);
    Define(1, 1, 4);
    Hv_set(hist_ldp_param_type, 0, DT_INT);
    Feed_fn(1, 600, T0, V);
    Hist_queue_clear();
    Hist_append_sample(0, T0 + 620 * 5, 7, 1, 4, 0);   // a gap of 19 instants, then 7
    Set_clock_offset_secs(0);
    Set_clock_offset_secs(int64_t(T0 + 4000) - int64_t(Clock_to_secs(nullptr)));
  }
  void TearDown() override {
    Hq_test_reset();
    Set_clock_offset_secs(0);
    HistTest::TearDown();
  }
  static Hq_request Sample_req(uint32_t start, uint32_t stop, int interval, int avg = 0) {
    Hq_request r{};
    r.ldp_index = 0;
    r.ldps[0] = -1;
    r.interval = interval;
    r.avg_period = avg;
    r.start = start;
    r.stop = stop;
    return r;
  }
  // Queues and runs a query; returns its key.
  static int32_t Run(const Hq_request& r, int status_word) {
    int32_t key = 0;
    EXPECT_EQ(Hq_start_query(&r, &key, status_word), 0);
    EXPECT_NE(key, 0);
    int32_t k = key;
    EXPECT_EQ(Hq_start_query(&r, &k, status_word), 0);
    return key;
  }
  static std::vector<std::pair<int, int32_t>> Fields(const Hq_raw& raw, int F) {
    std::vector<std::pair<int, int32_t>> out;
    for (int o = 4; o + F <= raw.length; o += F) {
      int32_t v = 0;
      for (int k = 1; k < F; k++) v = int32_t(uint32_t(v) << 8 | raw.data[o + k]);
      out.push_back({raw.data[o], v});
    }
    return out;
  }
};

TEST_F(Hq, QueueOfFourPlaces) {
  Hq_test_reset();
  Hq_request r = Sample_req(T0, T0 + 50, 5);
  int32_t key = 0;
  EXPECT_EQ(Hq_start_query(&r, &key, 0), 25);
  ASSERT_EQ(Hq_init(), 1);
  EXPECT_EQ(Hq_init(), 0);
  int32_t keys[5] = {};
  for (int k = 0; k < 4; k++) {
    keys[k] = 0;
    ASSERT_EQ(Hq_start_query(&r, &keys[k], 0), 0);
    EXPECT_EQ(keys[k], k + 1);
  }
  EXPECT_EQ(Hq_start_query(&r, &keys[4], 0), 26);
  EXPECT_EQ(Hq_next_pending_key(), 1);
  EXPECT_EQ(Hq_slot_key(4), 0);
  EXPECT_EQ(Hq_slot_key(-1), 0);
  // Releasing a waiting query frees its place only.
  EXPECT_EQ(Hq_release(2), 0);
  EXPECT_EQ(Hq_release(2), 32);
  keys[4] = 0;
  EXPECT_EQ(Hq_start_query(&r, &keys[4], 0), 0);
  EXPECT_EQ(keys[4], 5);
  Hq_raw raw{};
  EXPECT_EQ(Hq_read_data(1, &raw), 32);
}

TEST_F(Hq, SamplesAcrossPagesWithMarkers) {
  const int32_t key = Run(Sample_req(T0, T0 + 619 * 5, 5), 0);
  Hq_state s{};
  ASSERT_EQ(Hq_get_status(key, &s), 0);
  EXPECT_EQ(s.state, 3);
  EXPECT_EQ(s.field_size, 5);
  EXPECT_EQ(s.fields, 620);
  EXPECT_EQ(Db_getval(syst_flags) & 64, 64);
  Hq_raw raw{};
  ASSERT_EQ(Hq_read_data(key, &raw), 0);
  EXPECT_EQ(Hq_read_data(key, &raw), 33);
  EXPECT_EQ(raw.length, 4 + 620 * 5);
  EXPECT_EQ(Le32(raw.data), uint32_t(key) << 24);   // big-endian key
  const auto f = Fields(raw, 5);
  for (int k = 0; k < 600; k++) ASSERT_EQ(f[size_t(k)], std::make_pair(0, V(k))) << k;
  for (int k = 600; k < 619; k++) EXPECT_EQ(f[size_t(k)], std::make_pair(3, 0)) << k;   // the gap
}

TEST_F(Hq, AveragingCountsMissingSamples) {
  // 12 samples a field: the period ending in the gap has fewer valid samples (status 6), the next
  // one none (status 7).
  const int32_t key = Run(Sample_req(T0 + 588 * 5, T0 + 588 * 5 + 36 * 5 - 5, 5, 60), 0);
  Hq_raw raw{};
  ASSERT_EQ(Hq_read_data(key, &raw), 0);
  const auto f = Fields(raw, 5);
  ASSERT_EQ(f.size(), 3u);
  int64_t sum = 0;
  for (int k = 588; k < 600; k++) sum += V(k);
  EXPECT_EQ(f[0], std::make_pair(0, int32_t(sum / 12)));
  EXPECT_EQ(f[1].first, 7);
  EXPECT_EQ(f[2].first, 6);
}

TEST_F(Hq, FullBufferLeavesMoreToCome) {
  const int32_t key = Run(Sample_req(T0 - 100000, T0 + 619 * 5, 5), 0);
  Hq_state s{};
  ASSERT_EQ(Hq_get_status(key, &s), 0);
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(s.fields, 32764 / 5);
}

// A point with about forty archive pages, more than the page cache holds, queried in both modes
// across several collection rounds: every sample in order, and the page file byte for byte the
// chain's pages, newest first.
TEST_F(Hq, LongQueryAcrossMoreArchivePagesThanTheCacheHolds) {
  constexpr int N = 4000;
  const uint32_t t1 = T0 - 30000;
  Define(2, 1, 4);
  Hv_set(hist_ldp_param_type, 1, DT_INT);
  Feed_fn(2, N, t1, V);
  Hq_request r = Sample_req(t1 - 10, t1 + uint32_t(N + 5) * 5, 5);
  r.ldp_index = 1;
  const int32_t key = Run(r, 0);
  Hq_raw raw{};
  ASSERT_EQ(Hq_read_data(key, &raw), 0);
  const auto f = Fields(raw, 5);
  ASSERT_EQ(f.size(), size_t(N + 8));
  EXPECT_EQ(f[0].first, Marker_status(HIST_NO_DATA));
  EXPECT_EQ(f[1].first, Marker_status(HIST_NO_DATA));
  for (int k = 0; k < N; k++) ASSERT_EQ(f[size_t(k + 2)], std::make_pair(0, V(k))) << k;
  for (int k = N + 2; k < N + 8; k++) EXPECT_EQ(f[size_t(k)].first, Marker_status(HIST_NO_VALUE)) << k;
  ASSERT_EQ(Hq_release(key), 0);

  std::string chain;
  uint8_t page[HIST_PAGE];
  for (int p = 2, guard = 0; guard < 100 && Hist_read_page(page, p, 2); guard++) {
    chain.append(reinterpret_cast<const char*>(page), HIST_PAGE);
    p = Trailer_get(page + HIST_DATA).prev;
  }
  ASSERT_GE(chain.size(), 36u * HIST_PAGE);
  r.ldps[0] = 2;
  r.ldps[1] = -1;
  const int32_t fkey = Run(r, 1);
  char name[64];
  Hq_page_file_name(fkey, name, sizeof name);
  EXPECT_TRUE(Read_file("html/" + std::string(name)) == chain);
}

// A deep archive of two points whose pages alternate in the ring (about 200 pages each): the
// oldest, a middle and the newest window of one answer every sample in order, with markers before
// the first and after the last, in sample mode and as the page file; a header in the middle of the
// chain that names another point, or the same point with another creation time, ends the walk
// there, so the windows older than it answer no data while the newest still answers.
TEST_F(Hq, WindowsOfADeepArchive) {
  constexpr int N = 20000, Block = 200;
  const uint32_t t1 = T0 - 150000;
  Define(2, 1, 4);
  Define(3, 1, 4);
  Hv_set(hist_ldp_param_type, 1, DT_INT);
  Hv_set(hist_ldp_param_type, 2, DT_INT);
  for (int b = 0; b < N; b += Block) {
    Feed_fn(2, Block, t1 + uint32_t(b) * 5, [b](int k) { return V(b + k); });
    Feed_fn(3, Block, t1 + uint32_t(b) * 5, [b](int k) { return -V(b + k); });
  }
  // The chain of point 2, newest first.
  std::vector<int> chain;
  uint8_t h[16];
  for (int p = 2, guard = 0; guard < 1000 && Hist_read_page_header(h, p, 2); guard++) {
    chain.push_back(p);
    p = Trailer_get(h).prev;
  }
  ASSERT_GE(chain.size(), 150u);

  struct Window {
    const char* name;
    int first_k;   // sample index of the window's first instant (negative: before the first)
    int count;
  };
  const Window windows[] = {{"oldest", -3, 650}, {"middle", N / 2 - 300, 650}, {"newest", N - 640, 650}, {"all", -1, 6552}};
  auto query = [&](const Window& w, int status_word) {
    Hq_request r = Sample_req(uint32_t(int64_t(t1) + int64_t(w.first_k) * 5), uint32_t(int64_t(t1) + int64_t(w.first_k + w.count - 1) * 5), 5);
    r.ldp_index = 1;
    r.ldps[0] = 2;
    r.ldps[1] = -1;
    return std::make_pair(r, Run(r, status_word));
  };
  auto expect_samples = [&](const Window& w, int broken_before_k) {
    const int32_t key = query(w, 0).second;
    Hq_raw raw{};
    ASSERT_EQ(Hq_read_data(key, &raw), 0) << w.name;
    const auto f = Fields(raw, 5);
    ASSERT_EQ(f.size(), size_t(w.count)) << w.name;
    for (int j = 0; j < w.count; j++) {
      const int k = w.first_k + j;
      if (k < 0 || k < broken_before_k) ASSERT_EQ(f[size_t(j)].first, Marker_status(HIST_NO_DATA)) << w.name << " " << k;
      else if (k >= N) ASSERT_EQ(f[size_t(j)].first, Marker_status(HIST_NO_VALUE)) << w.name << " " << k;
      else ASSERT_EQ(f[size_t(j)], std::make_pair(0, V(k))) << w.name << " " << k;
    }
    ASSERT_EQ(Hq_release(key), 0);
  };
  for (const Window& w : windows) {
    expect_samples(w, 0);
    // The page file: the chain's pages that overlap the window, newest first, byte for byte.
    const auto [r, key] = query(w, 1);
    std::string want;
    uint8_t page[HIST_PAGE];
    for (int p : chain) {
      ASSERT_EQ(Hist_read_page(page, p, 2), 1);
      const Hist_trailer tr = Trailer_get(page + HIST_DATA);
      if (tr.newest >= r.start && tr.oldest <= r.stop) want.append(reinterpret_cast<const char*>(page), HIST_PAGE);
    }
    char name[64];
    Hq_page_file_name(key, name, sizeof name);
    EXPECT_TRUE(Read_file("html/" + std::string(name)) == want) << w.name;
    ASSERT_EQ(Hq_release(key), 0);
  }

  // A header in the middle of the chain spoiled two ways.
  const int mid = chain[chain.size() / 2];
  uint8_t* stored = Hist_archead_store() + (mid - HIST_ARC_FIRST) * 16;
  const Hist_trailer kept = Trailer_get(stored);
  ASSERT_TRUE(Hist_read_page_header(h, chain[chain.size() / 2 - 1], 2));
  const int first_reachable = int((Trailer_get(h).oldest - t1) / 5);
  Hist_trailer other_point = kept, other_create = kept;
  other_point.ldp = 3;
  other_create.create = kept.create + 1;
  for (const Hist_trailer& spoiled : {other_point, other_create}) {
    Trailer_put(stored, spoiled);
    for (const Window& w : windows) expect_samples(w, first_reachable);
    Trailer_put(stored, kept);
  }
}

TEST_F(Hq, PageFileIsPerQueryAndOnlyForItsClient) {
  Hq_request r = Sample_req(T0, T0 + 3000, 5);
  r.ldps[0] = 1;
  r.ldps[1] = -1;
  const int32_t key = Run(r, 1);
  char name[64];
  Hq_page_file_name(key, name, sizeof name);
  const std::string path = "html/" + std::string(name);
  ASSERT_TRUE(Exists(path)) << name;
  const std::string data = Read_file(path);
  EXPECT_GE(data.size(), 5u * 528);
  EXPECT_EQ(data.size() % 528, 0u);
  // The newest page first, each page older than the one before.
  const Hist_trailer a = Trailer_get(reinterpret_cast<const uint8_t*>(data.data()) + 512);
  const Hist_trailer b = Trailer_get(reinterpret_cast<const uint8_t*>(data.data()) + 528 + 512);
  EXPECT_EQ(a.ldp, 1);
  EXPECT_LT(b.newest, a.oldest);
  EXPECT_EQ(Hq_file_client_ok(name, "127.0.0.9"), 1);
  EXPECT_EQ(Hq_file_client_ok(name, "127.0.0.8"), 0);
  EXPECT_EQ(Hq_file_client_ok("history-99.pge", "127.0.0.9"), 0);
  EXPECT_EQ(Hq_file_client_ok("../current.hst", "127.0.0.9"), 0);
  // While it is active a second query waits; released, its file goes and the next one runs.
  int32_t key2 = 0;
  ASSERT_EQ(Hq_start_query(&r, &key2, 1), 0);
  int32_t k2 = key2;
  EXPECT_EQ(Hq_query_active(), 1);
  char name2[64];
  Hq_page_file_name(key2, name2, sizeof name2);
  EXPECT_FALSE(Exists("html/" + std::string(name2)));
  EXPECT_EQ(Hq_release(key), 0);
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(Db_getval(syst_flags) & 64, 0);
  ASSERT_EQ(Hq_start_query(&r, &k2, 1), 0);
  EXPECT_TRUE(Exists("html/" + std::string(name2)));
  EXPECT_EQ(Hq_file_client_ok(name, "127.0.0.9"), 0);   // the released query's file is gone for good
  EXPECT_EQ(Hq_release(key2), 0);
  EXPECT_FALSE(Exists("html/" + std::string(name2)));
}

TEST_F(Hq, StaleQueryFileIsRemoved) {
  Hq_request r = Sample_req(T0, T0 + 3000, 5);
  r.ldps[0] = 1;
  r.ldps[1] = -1;
  const int32_t key = Run(r, 1);
  char name[64];
  Hq_page_file_name(key, name, sizeof name);
  Hq_sweep_stale();
  EXPECT_TRUE(Exists("html/" + std::string(name)));
  Set_clock_offset_secs(Clock_offset_secs() + 61);
  EXPECT_EQ(Hq_query_active(), 0);
  Hq_sweep_stale();
  EXPECT_FALSE(Exists("html/" + std::string(name)));
  Hq_slot slot{};
  EXPECT_EQ(Hq_get_slot(key, &slot), 32);
}

TEST_F(Hq, FormatsValuesInTheRequestersUnits) {
  Define(2, 1, 15);
  Hv_set(hist_ldp_param_type, 1, DT_F2DEGF);
  Hv_set(hist_ldp_param_num, 1, anlg_current_value);
  EXPECT_EQ(Hq_format_sample(725, 1, 1), 225);
  EXPECT_EQ(Hq_format_sample(725, 1, 0), 725);
  EXPECT_EQ(Hq_format_sample(-725, 1, 0), -725);
}

}  // namespace
