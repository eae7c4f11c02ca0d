// Element address resolution per call, for every selector form: parse the address words and
// visit the addressed elements, as the read and write engines do for each API call.
#include <benchmark/benchmark.h>

#include <cstdarg>

#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"

namespace {

Db_word work[DB_WORK_WORDS];
Dimlist ctx;
// The first byte equals the number of board points after it: 4, then 9, 1, 40 and 17.
const uint8_t bplist[] = {4, 9, 1, 40, 17};

// One call: parse (variadic) and visit every element.
int32_t Resolve(int pnum, ...) {
    // Returns the sum of the element numbers, so the visiting loop has a result the caller can
    // hand to DoNotOptimize. A parse that does not give AOK leaves the sum at 0 and visits
    // nothing.
    va_list ap;
    va_start(ap, pnum);
    Db_argsrc src;
    Db_argsrc_init(&src, &ap, work);
    Db_addr a;
    int32_t sum = 0;
    if (Db_addr_parse(&a, pnum, &src) == AOK) {
        int32_t e;
        while (Db_addr_next(&a, &e)) sum += e;
    }
    // Reached on both paths, and only after the visiting loop, because src was given the address
    // of ap.
    va_end(ap);
    return sum;
}

void Setup() {
    ctx[DK_RK] = 2;
    ctx[DK_SG] = 3;
    ctx[DK_CT] = 7;
    Db_raw_put(Db_pidx(refr_rack_exists), 0, 1);
    Db_raw_put(Db_pidx(refr_rack_exists), 2, 1);
    // Raw element numbers count from 0: 12 + 1 is row 2, column 2 at 12 columns a row.
    Db_raw_put(Db_pidx(refr_sctn_grp_index), 12 + 1, 5);
    // Group 3, circuit 4 at 99 circuits a group: (3 - 1) * 99 + (4 - 1) = 201. BM_holder goes
    // through this element, which names point 7.
    Db_raw_put(Db_pidx(rfct_defr), 2 * 99 + 3, 7);
    Db_raw_put(Db_pidx(dbsy_anlg_si_bp_index), 4 * 16 + 2, 17);
}

void BM_index_scalar(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(syst_mmiunits_temp));
}
void BM_index_explicit(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(rfct_subc_index, 3, 7));
}
void BM_index_range(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(rfct_subc_index, RANGE, 3, 3, RANGE, 10, 10));
}
void BM_index_all_one(benchmark::State& s) {   // ALL over 12 suction groups, one circuit
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(rfct_subc_index, ALL, 5));
}
// ctx holds group 3 and circuit 7, the indexes BM_index_explicit passes directly, so the two
// timings differ by the selector form.
void BM_dimlist(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(rfct_subc_index, DIMLIST, ctx));
}
void BM_logical_rack(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(refr_rack_exists, LDIMLIST, ctx, 2));
}
void BM_logical_group(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(refr_sctn_grp_index, LDIMLIST, ctx, 2));
}
void BM_generic_kind_map(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(2, 2, 5, 3));
}
void BM_holder(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(digi_current_value, rfct_defr, 3, 4));
}
void BM_bpindex(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(digi_current_value, BPINDEX, 7));
}
void BM_bplist(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(digi_current_value, BPLIST, bplist));
}
void BM_bpilist(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(digi_current_value, BPILIST, 3, 3, 7, 9));
}
// Times the refusal: 13 is one past the 12 suction groups.
void BM_bad_index(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Resolve(rfct_subc_index, 13, 7));
}
// Steps through 1000 to 9899 and wraps, so successive lookups do not repeat one parameter number.
void BM_pidx_lookup(benchmark::State& s) {
    int p = 1000;
    for (auto _ : s) {
        benchmark::DoNotOptimize(Db_pidx(p));
        p = p == 9899 ? 1000 : p + 1;
    }
}

// The comma expression runs Setup during static initialization, before main starts the benchmarks,
// and leaves init at 0.
int init = (Setup(), 0);

}  // namespace

BENCHMARK(BM_index_scalar);
BENCHMARK(BM_index_explicit);
BENCHMARK(BM_index_range);
BENCHMARK(BM_index_all_one);
BENCHMARK(BM_dimlist);
BENCHMARK(BM_logical_rack);
BENCHMARK(BM_logical_group);
BENCHMARK(BM_generic_kind_map);
BENCHMARK(BM_holder);
BENCHMARK(BM_bpindex);
BENCHMARK(BM_bplist);
BENCHMARK(BM_bpilist);
BENCHMARK(BM_bad_index);
BENCHMARK(BM_pidx_lookup);
