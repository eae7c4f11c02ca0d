// Alarm task: a raise of the test alarm and its return to normal (with an action that drives
// output channels) against the same with one entry in the log, in two rows: a log full of active
// entries of other alarms at other indexes (a busy site: every walk finds entries it has to look
// at, and each raise overwrites an active entry), and a log full of returned entries of the test
// alarm itself. The first row runs for three actions of the test alarm: 1 (a column of channels), 9
// (the same column, the entry resetting itself when the alarm returns to normal) and 12 (resetting
// itself and acknowledged). Then the one-second tick over all 500 configuration slots with every slot
// configured and its trip timer running. The rows' figure is "ratio" (full log / one entry,
// medians of the thread's CPU time, the two interleaved over fresh systems); run with
// --benchmark_repetitions=5 for its min, median and max.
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

// The test alarm at level 2 with the given action (1..8 a column of channels; 9..15 the column
// of action - 8, the entry resetting itself on its return to normal), the fill alarms with action
// 1; every column drives relays 1 and 2, the two local outputs and the alarm box for a minute each.
void Configure_actions(int action = 1) {
  Db_putval(2, alms_test_alarm);
  Db_putval(action, alms_test_alarm_action);
  for (int ch : {0, 1, 10, 11, 20}) {
    for (int col = 1; col <= 8; col++) Db_putval(1, acfg_action_sel, ch + 1, col);
    Db_putval(1, acfg_action_dur, ch + 1);
    Db_putval(1, acfg_action_dur_uom, ch + 1);
    Db_putval(1, acfg_action_stop, ch + 1);
  }
}

void Run_queue() {
  while (task_queue_len > 0) Run_pending_task();
}

// Raises numbered alarms other than the test alarm, at their indexes in turn, until the whole log
// holds active entries (each alarm at each index once).  The number of active entries.
int Fill_with_active_others() {
  static const int alarms[] = {2, 3, 4, 5, 7, 8, 9, 10, 38, 39};
  for (int a = 1; a <= 64 && Db_getval(alog_count) < ALARM_LOG_SIZE; a++)
    for (int n : alarms) {
      if (Db_getval(alog_count) >= ALARM_LOG_SIZE) break;
      const Alarm_def_rec* d = Alarm_def_of(n);
      const int b = d->idx_kind[1] != 255 ? 1 + a % 2 : 0;
      Alarm_parm_put(d->level_pnum, a, b, 0, 2);
      if (Alarm_parm_get(d->level_pnum, a, b, 0) != 2) continue;   // no such index
      Alarm_parm_put(d->action_pnum, a, b, 0, 1);
      Alarm_post(n, a, b, 0, 1);
      Run_queue();
    }
  int active = 0;
  for (int s = 1; s <= ALARM_LOG_SIZE; s++) active += Db_getval(alog_status, s) == 1;
  return active;
}

double Pair_ns() {
  const double t0 = Bench_thread_ns();
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Run_queue();
  Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  Run_queue();
  return Bench_thread_ns() - t0;
}

// Raise and return of the test alarm with the log full of active entries of other alarms, against
// the same with the test alarm's own entries alone in the log; the argument is the test alarm's
// action (1: a column of channels; 9: the same column, self-resetting; 12: self-resetting and
// acknowledged on its return).
void BM_Alarm_raise_busy_log_vs_one(benchmark::State& st) {
  const int action = int(st.range(0));
  st.SetLabel("anchor: the same raise and return with one entry in the log");
  std::vector<double> one, full;
  int active = 0;
  for (auto _ : st) {
    Fresh_alarm_system();
    Configure_actions(action);
    Pair_ns();
    for (int k = 0; k < 5; k++) one.push_back(Pair_ns());
    Fresh_alarm_system();
    Configure_actions(action);
    active = Fill_with_active_others();
    for (int k = 0; k < 5; k++) full.push_back(Pair_ns());
  }
  st.counters["active_entries"] = active;
  st.counters["one_us"] = Bench_median(one) / 1e3;
  st.counters["full_us"] = Bench_median(full) / 1e3;
  st.counters["ratio"] = Bench_median(full) / std::max(1.0, Bench_median(one));
}
BENCHMARK(BM_Alarm_raise_busy_log_vs_one)
    ->Arg(1)->Arg(9)->Arg(12)->Iterations(20)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);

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

// A raise and its return with a full log of 250 returned entries of the same alarm against the same
// with one entry (counter "ratio": medians of the thread's CPU time over fresh systems).
void BM_Alarm_raise_full_vs_one(benchmark::State& st) {
  auto pair_ns = [] {
    const double t0 = Bench_thread_ns();
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
    return Bench_thread_ns() - t0;
  };
  st.SetLabel("anchor: the same raise and return with one entry in the log");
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
BENCHMARK(BM_Alarm_raise_full_vs_one)->Iterations(20)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);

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
