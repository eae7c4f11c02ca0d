// Alarm task: a raise (and its return to normal) with a full log of 250 entries, alone and against
// the same with one entry, and the one-second tick over all 500 configuration slots with every
// slot configured and its trip timer running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "bench/bench_vs.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "port/WIN-SESSION.h"

namespace {

int Releasing_task(Task_msg* msg) {
  Release_buffer(msg, Running_task_id());
  return 0;
}

// A cleared database at its defaults and a started kernel whose only real task is ALRM.
void Fresh_alarm_system() {
  Set_debug_level(0);
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  this_unit_addr = 0;
  for (int i = 0; i < NUM_PARMS; i++) {
    const int pnum = Parm_defs[i].pnum;
    if (Parm_defs[i].bp_role == BPR_ARRAY) Db_setdefault(pnum, BPINDEX, ALL, ALL, ALL);
    else Db_setdefault(pnum, ALL, ALL, ALL);
  }
  Ktimer_reset_all();
  for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
    if (id != ALRM && Task_table[id - 199].entry) Set_task_entry(id, Releasing_task);
  Start_kernel();
  while (task_queue_len > 0) Run_pending_task();
}

void BM_Alarm_raise_full_log(benchmark::State& st) {
  Fresh_alarm_system();
  for (int i = 0; i < ALARM_LOG_SIZE; i++) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  for (auto _ : st) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  st.counters["log_count"] = Db_getval(alog_count);
}
BENCHMARK(BM_Alarm_raise_full_log);

// A raise and its return with a full log of 250 entries against the same with one entry (counter
// "ratio": medians of the thread's CPU time over fresh systems).
void BM_Alarm_raise_full_vs_one(benchmark::State& st) {
  auto pair_ns = [] {
    const double t0 = Bench_thread_ns();
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
    return Bench_thread_ns() - t0;
  };
  std::vector<double> one, full;
  for (auto _ : st) {
    Fresh_alarm_system();
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
    for (int k = 0; k < 5; k++) one.push_back(pair_ns());
    for (int i = 0; i < ALARM_LOG_SIZE; i++) pair_ns();
    for (int k = 0; k < 5; k++) full.push_back(pair_ns());
  }
  st.counters["one_us"] = Bench_median(one) / 1e3;
  st.counters["full_us"] = Bench_median(full) / 1e3;
  st.counters["ratio"] = Bench_median(full) / std::max(1.0, Bench_median(one));
}
BENCHMARK(BM_Alarm_raise_full_vs_one)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Alrm_tick_500_slots(benchmark::State& st) {
  Fresh_alarm_system();
  for (int s = 1; s <= ALARM_CFG_SLOTS; s++) {
    Db_putval(39, acfg_lookup, s);
    Db_putval(2, acfg_enable, s);
    Db_putval(900000, acfg_trip_timer, s);
  }
  for (auto _ : st) Alrm_tick();
}
BENCHMARK(BM_Alrm_tick_500_slots);

}  // namespace
