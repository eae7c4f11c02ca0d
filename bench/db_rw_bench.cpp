// Database read and write engines: the hot calls of the control tasks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_vs.h"
#include "Database/DB.h"
#include "kernel/KERN-TASK.h"
#include "port/WIN-SESSION.h"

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

// ---------------------------------------------------------------------------------------------
// The same reads and writes beside fair anchors, interleaved in one run: the figures that count
// are the ratios of the medians.
// ---------------------------------------------------------------------------------------------
namespace anchors {
constexpr int SG = 12, CT = 99;
int16_t table[SG * CT];   // tenths, as the database stores the target temperatures
int16_t words[SG];

// A non-inlined access function taking the same indexes, with its bounds checks.  The anchors
// and the timing loop start on a cache line each: placed wherever the linker puts them, the same
// anchor measured 1.2 or 1.9 ns from one build to the next.
__attribute__((noinline, aligned(64))) int32_t Get_elem(int sg, int ct) {
    if (sg < 0 || sg >= SG || ct < 0 || ct >= CT) return 0;
    return table[sg * CT + ct];
}
__attribute__((noinline, aligned(64))) float Get_elem_f(int sg, int ct) {
    if (sg < 0 || sg >= SG || ct < 0 || ct >= CT) return 0.0f;
    return (float)(table[sg * CT + ct] / 10.0);
}
__attribute__((noinline, aligned(64))) int Put_elem(int32_t v, int sg) {
    if (sg < 0 || sg >= SG || v < 0 || v > 65535) return 1;
    words[sg] = (int16_t)v;
    return 0;
}

template <class F>
__attribute__((noinline, aligned(64))) double Ns_per_call(int calls, F f) {
    const double t0 = Bench_thread_ns();
    for (int i = 0; i < calls; i++) f(i);
    return (Bench_thread_ns() - t0) / calls;
}

// subject and anchor, 31 times interleaved; counters: both medians and the median of the ratios.
template <class S, class A>
void Versus(benchmark::State& st, int calls, S subject, A anchor) {
    std::vector<double> s, a, q;
    for (auto _ : st) {
        for (int r = 0; r < 31; r++) {
            s.push_back(Ns_per_call(calls, subject));
            a.push_back(Ns_per_call(calls, anchor));
            q.push_back(s.back() / a.back());
        }
    }
    st.counters["subject_ns"] = Bench_median(s);
    st.counters["anchor_ns"] = Bench_median(a);
    st.counters["ratio"] = Bench_median(q);
}

// One element of rfct_current_target_temp (group 3, circuit 7) through a Dimlist, as an integer
// or as a float, beside the access function of the same form.
void Vs_dimlist_read(benchmark::State& st, bool as_float) {
    Quiet();
    Dimlist dl = {};
    dl[DK_SG] = 3;
    dl[DK_CT] = 7;
    Db_putval(55, rfct_current_target_temp, 3, 7);
    volatile int sg = 3, ct = 7;
    if (as_float)
        Versus(st, 20000, [&](int) { benchmark::DoNotOptimize(Db_getfval(rfct_current_target_temp, DIMLIST, dl)); },
               [&](int) { benchmark::DoNotOptimize(Get_elem_f(sg, ct)); });
    else
        Versus(st, 20000, [&](int) { benchmark::DoNotOptimize(Db_getval(rfct_current_target_temp, DIMLIST, dl)); },
               [&](int) { benchmark::DoNotOptimize(Get_elem(sg, ct)); });
}
void BM_vs_Db_getval(benchmark::State& st) { Vs_dimlist_read(st, false); }
void BM_vs_Db_getfval(benchmark::State& st) { Vs_dimlist_read(st, true); }
BENCHMARK(BM_vs_Db_getval)->Iterations(1)->Apply(Bench_spread);
BENCHMARK(BM_vs_Db_getfval)->Iterations(1)->Apply(Bench_spread);

void BM_vs_Gl_putval(benchmark::State& st) {
    Quiet();
    Dimlist dl = {};
    dl[DK_SG] = 3;
    volatile int sg = 3;
    Versus(st, 20000, [&](int i) { benchmark::DoNotOptimize(Gl_putval(i & 1, rfsg_point_count, DIMLIST, dl)); },
           [&](int i) { benchmark::DoNotOptimize(Put_elem(i & 1, sg)); });
}
BENCHMARK(BM_vs_Gl_putval)->Iterations(1)->Apply(Bench_spread);

// ALL x ALL (1,188 elements) as floats against a direct array read per element; per element.
void BM_vs_Db_getf_all(benchmark::State& st) {
    Quiet();
    static float buf[SG * CT];
    Versus(st, 200, [&](int) {
        Db_getf(buf, rfct_current_target_temp, ALL, ALL);
        benchmark::ClobberMemory();
    }, [&](int) {
        for (int i = 0; i < SG * CT; i++) buf[i] = (float)table[i] / 10.0f;
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_vs_Db_getf_all)->Iterations(1)->Apply(Bench_spread);
}  // namespace anchors
