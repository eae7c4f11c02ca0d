// Helpers of the benchmarks that set a subject beside its anchor in one run.
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// CPU time of this thread in ns: on a shared machine, time spent waiting for a core counts for
// neither side.
inline double Bench_thread_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e9 + t.tv_nsec;
}

inline double Bench_median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A fresh folder under /tmp named after `stem`, removed with all it holds when the bench ends
// (one a bench: later calls answer the same folder).
inline const char* Bench_temp_dir(const char* stem) {
  static std::string dir;
  if (dir.empty()) {
    std::string tmpl = std::string("/tmp/") + stem + "_XXXXXX";
    if (!mkdtemp(tmpl.data())) return nullptr;
    dir = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
  }
  return dir.c_str();
}

// Adds the minimum and the maximum to the statistics of a bench's repetitions
// (--benchmark_repetitions=n), beside the mean, median and spread it reports anyway: every
// counter (the ratios) is then given as min, median and max over n runs.
inline void Bench_spread(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
