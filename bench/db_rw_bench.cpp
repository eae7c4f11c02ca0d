// Database read and write engines: the hot calls of the control tasks.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Database/DB.h"
#include "win/WIN-SESSION.h"

namespace {
// Traces switched on as the session starts them, debug level 0: nothing is printed, the trace
// decision is part of every call.
void Quiet() {
    Set_debug_level(0);
    Db_read_trace = Db_write_trace = 1;
}

// One element through a Dimlist, as the control loops read their settings.
void BM_Db_getval_dimlist(benchmark::State& st) {
    Quiet();
    Dimlist dl = {};
    dl[DK_SG] = 3;
    dl[DK_CT] = 7;
    Db_putval(55, rfct_current_target_temp, 3, 7);
    for (auto _ : st) benchmark::DoNotOptimize(Db_getval(rfct_current_target_temp, DIMLIST, dl));
}
BENCHMARK(BM_Db_getval_dimlist);

void BM_Db_getfval_dimlist(benchmark::State& st) {
    Quiet();
    Dimlist dl = {};
    dl[DK_SG] = 3;
    dl[DK_CT] = 7;
    for (auto _ : st) benchmark::DoNotOptimize(Db_getfval(rfct_current_target_temp, DIMLIST, dl));
}
BENCHMARK(BM_Db_getfval_dimlist);

// Global put of a value that alternates, so every call stores a change (single controller: the
// change is not queued).
void BM_Gl_putval_dimlist(benchmark::State& st) {
    Quiet();
    Dimlist dl = {};
    dl[DK_SG] = 3;
    int32_t v = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(Gl_putval(v, rfsg_point_count, DIMLIST, dl));
        v ^= 1;
    }
}
BENCHMARK(BM_Gl_putval_dimlist);

// ALL over 12 suction groups x 99 circuits (1,188 elements) as floats.
void BM_Db_getf_all_1188(benchmark::State& st) {
    Quiet();
    static float buf[12 * 99];
    for (auto _ : st) {
        benchmark::DoNotOptimize(Db_getf(buf, rfct_current_target_temp, ALL, ALL));
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * 12 * 99);
}
BENCHMARK(BM_Db_getf_all_1188);
}  // namespace
