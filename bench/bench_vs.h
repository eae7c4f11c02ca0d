// Helpers of the benchmarks that set a subject beside its anchor in one run.
#pragma once
#include <algorithm>
#include <ctime>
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
