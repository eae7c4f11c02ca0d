// History: one sampling pass over 600 data points, and queries of the newest and the oldest window
// of a deep archive.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "bench/bench_vs.h"
#include "history/HIST-INT.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

namespace {

constexpr uint32_t T0 = 1500000000u;

void Quiet(const char*) {}

// 600 data points of plain parameter elements (kinds 0, 1 and 4 in turn), rate 5 s.
void Setup_600() {
  static bool done = false;
  if (done) return;
  done = true;
  Fs_set_data_dir(Bench_temp_dir("hist_bench"));
  Port_set_diag_sink(Quiet);
  unit_type = 74;
  for (int i = 0; i < NUM_PARMS; i++) Db_default_pidx(i, 2);
  Flash_files_init();
  static const int pn[3] = {hist_reset_stats, hist_disp_graph_num_of_samples, hist_stats_clear_time};
  static const int kinds[3] = {0, 1, 4};
  for (int i = 0; i < 600; i++) {
    Hv_set(hist_ldp_create_time, i, 1400000000);
    Hv_set(hist_ldp_samp_rate, i, 1);
    Hv_set(hist_ldp_node_type, i, 255);
    Hv_set(hist_ldp_data_type, i, kinds[i % 3]);
    Hv_set(hist_ldp_param_num, i, pn[i % 3]);
    Hv_set(hist_ldp_param_type, i, i % 3 == 2 ? DT_INT : i % 3 == 1 ? DT_WORD : DT_BYTE);
  }
  Hv_set(hist_num_of_ldps, 0, 600);
  Hv_set(hist_samp_rate_1st_ldp, 0, 65535);
}

void BM_Sampling_pass_600(benchmark::State& st) {
  Setup_600();
  uint32_t t = T0;
  for (auto _ : st) {
    Hv_set(hist_stats_clear_time, 0, int32_t(t * 7));   // changing values: deltas and absolutes
    Hist_take_sample(t);
    t += 5;
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * 600);
}
BENCHMARK(BM_Sampling_pass_600)->Unit(benchmark::kMicrosecond);

// The archive of data point 3 (32-bit values, 5 bytes a field): 70,000 samples 5 s apart, about
// 700 pages of the archive file, filled once.  The first and last instant it holds.
struct Deep_archive {
  uint32_t first = 0, last = 0;
  std::vector<int> pages;   // archive pages of the data point, newest first
};
const Deep_archive& Deep() {
  static Deep_archive a;
  if (a.last) return a;
  Setup_600();
  constexpr int Samples = 70000;
  const uint32_t base = T0 + 100000000u;
  for (int k = 0; k < Samples; k++) {
    Hv_set(hist_stats_clear_time, 0, k * 977);
    Hist_queue_clear();
    Hist_append_sample(2, base + uint32_t(k) * 5, k * 977, 1, 4, 0);
    for (int q = 0; q < Hist_queue_len(); q++) {
      const Hist_newpage_request& r = Hist_queue_at(q);
      Hist_start_page(r.ldp_i, r.value, r.kind, r.time, r.prev);
    }
  }
  Hq_init();
  uint8_t h[16];
  int p = 3;
  a.last = base + (Samples - 1) * 5;
  a.first = a.last;
  // The archive is a ring: its oldest pages were taken again for newer samples, so the chain ends,
  // as the query's walk ends it, at the first page that is not older than the one it is reached
  // from. It ends too at a page of the samples the sampling bench took before (older than base).
  for (int guard = 0; guard < 20000 && Hist_read_page_header(h, p, 3); guard++) {
    const Hist_trailer cur = Trailer_get(h);
    const int prev = cur.prev;
    if (prev < HIST_ARC_FIRST) break;
    uint8_t ph[16];
    if (!Hist_read_page_header(ph, prev, 3)) break;
    const Hist_trailer older = Trailer_get(ph);
    if (older.newest >= cur.oldest || older.newest < base) break;
    a.pages.push_back(prev);
    a.first = older.oldest;
    p = prev;
  }
  return a;
}

// A sample-mode query of data point 3 over a window of `samples` instants 5 s apart (6,552 fill
// the 32 KB result buffer), at the newest end of the deep archive (arg 0) or at its oldest end
// (arg 1; the query walks the chain of pages back to it).  Beside it, interleaved (counter
// "ratio"): the archive pages of the window, found once beforehand, each read with pread() and
// decoded at every instant of the window it holds.
void BM_Query_window(benchmark::State& st) {
  const Deep_archive& a = Deep();
  const bool oldest = st.range(0) == 1;
  const uint32_t span = uint32_t(st.range(1) - 1) * 5;
  Hq_request req{};
  req.ldp_index = 2;
  req.ldps[0] = -1;
  req.interval = 5;
  req.start = oldest ? a.first : a.last - span;
  req.stop = req.start + span;
  std::vector<int> pages;
  for (int p : a.pages) {
    uint8_t h[16];
    if (!Hist_read_page_header(h, p, 3)) continue;
    const Hist_trailer tr = Trailer_get(h);
    if (tr.newest >= req.start && tr.oldest <= req.stop) pages.push_back(p);
  }
  char path[512];
  Fs_host_path(hist_fname_arcdata, path, sizeof path);
  const int fd = ::open(path, O_RDONLY);
  auto anchor = [&] {
    int64_t sum = 0;
    uint8_t page[HIST_PAGE];
    for (int p : pages) {
      if (::pread(fd, page, HIST_DATA, off_t(p - HIST_ARC_FIRST) * HIST_DATA) != HIST_DATA) continue;
      Archead_get(page + HIST_DATA, p);
      const Hist_trailer tr = Trailer_get(page + HIST_DATA);
      Hist_reader r{};
      Hist_reader_init(&r, page + HIST_DATA, page, 1, Ldp_kind(2));
      const uint32_t from = std::max(tr.oldest, req.start), to = std::min(tr.newest, req.stop);
      for (uint32_t t = from; t <= to && t >= from; t += 5) {
        Hist_reader_seek(t, &r);
        sum += r.value;
      }
    }
    return sum;
  };
  int64_t bytes = 0;
  std::vector<double> ours, ref;
  for (auto _ : st) {
    const double t0 = Bench_thread_ns();
    int32_t key = 0;
    Hq_start_query(&req, &key, 0);
    const int rc = Hq_start_query(&req, &key, 0);
    Hq_raw raw{};
    const int rd = Hq_read_data(key, &raw);
    if (rc != 0 || rd != 0) {
      st.SkipWithError("query refused");
      break;
    }
    bytes += raw.length;
    Hq_release(key);
    const double t1 = Bench_thread_ns();
    benchmark::DoNotOptimize(anchor());
    const double t2 = Bench_thread_ns();
    ours.push_back(t1 - t0);
    ref.push_back(t2 - t1);
  }
  if (fd >= 0) ::close(fd);
  st.SetBytesProcessed(bytes);
  st.counters["archive_samples"] = double((a.last - a.first) / 5 + 1);
  st.counters["pages"] = double(pages.size());
  st.counters["reply_bytes"] = st.iterations() ? double(bytes) / double(st.iterations()) : 0;
  if (!ours.empty()) st.counters["ratio"] = Bench_median(ours) / std::max(1.0, Bench_median(ref));
}
BENCHMARK(BM_Query_window)
    ->ArgNames({"oldest", "samples"})
    ->ArgsProduct({{0, 1}, {650, 6552}})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(Bench_spread);

}  // namespace
