// Task kernel: ajsend + Run_pending_task round trips, and the cost of one timer expiry dispatched
// from the message loop to its task.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_vs.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

namespace {
int Release_task(Task_msg* msg) {
  Release_buffer(msg, Running_task_id());
  return 0;
}

void Start_quiet_kernel() {
  for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
    if (Task_table[id - 199].entry) Set_task_entry(id, Release_task);
  Clear_msg_statistics();
  Start_kernel();
}

// From MASTER: ajsend queues and runs the message at once (every task outranks MASTER).
void BM_AjsendRoundTrip(benchmark::State& state) {
  Start_quiet_kernel();
  for (auto _ : state) {
    Task_msg* m = nullptr;
    Get_buffer(0, &m);
    m->type = MSG_TASK;
    m->function_code = 1;
    ajsend(REFR, 0, &m);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AjsendRoundTrip);

// Queue by ajsend from inside a task of equal priority, then the main loop's Run_pending_task.
void BM_AjsendThenRunPending(benchmark::State& state) {
  Start_quiet_kernel();
  // Put HIST (58) on the stack as the sender, so a send to OFFL (59) stays queued.
  task_stack[1] = task_stack[0];
  task_stack[0].task_row = HIST - 199;
  task_stack_len = 2;
  for (auto _ : state) {
    Task_msg* m = nullptr;
    Get_buffer(0, &m);
    m->type = MSG_TASK;
    ajsend(OFFL, 0, &m);
    // Run it as the main loop does (from the stack the main loop sees).
    Run_pending_task();
  }
  task_stack[0] = task_stack[1];
  task_stack_len = 1;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AjsendThenRunPending);

// A full queue drained by priority: 64 messages to mixed tasks.
void BM_QueueSixtyFourMixed(benchmark::State& state) {
  Start_quiet_kernel();
  const int ids[] = {REFR, HVAC, LITE, HIST, ALRM, DBIF, OFFL, BOOL};
  for (auto _ : state) {
    for (int i = 0; i < 64; i++) {
      Task_msg* m = nullptr;
      Get_buffer(0, &m);
      m->type = MSG_TASK;
      Queue_task(ids[i % 8] - 199, m);
    }
    while (task_queue_len > 0) Run_pending_task();
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_QueueSixtyFourMixed);

void Timer_to_task(uint32_t id) {
  Task_msg* m = nullptr;
  if (!Get_buffer(1, &m)) return;
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TIMER;
  Msg_set_timer_id(m, id);
  Count_timer_msg(m, REFR);
  ajsend(REFR, 0, &m);
}

// One window-timer pass with `n` periodic kernel timers due, each sending its task a message.
void BM_TimerExpiryDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Port_use_test_clock(0);
  Port_loop_init();
  Start_quiet_kernel();
  for (int i = 0; i < n; i++) {
    uint32_t id = 0;
    Create_timer(&id, 1, Timer_to_task, 0, "BNCH");
    Start_timer(id, 1);
  }
  for (auto _ : state) {
    Port_advance_clock(100);
    Port_run_due_timers(Port_now_ms());
  }
  state.SetItemsProcessed(state.iterations() * n);
  Port_use_real_clock();
}
BENCHMARK(BM_TimerExpiryDispatch)->Arg(1)->Arg(150);

}  // namespace

// Send + run from MASTER beside the kernel's tick read and a read of the precise monotonic clock,
// interleaved in one run: the ratios say what a round trip costs in reads of either.
namespace {
double Ns_per(int calls, void (*f)()) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; i++) f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / calls;
}

void BM_AjsendRoundTripInClockReads(benchmark::State& state) {
  Start_quiet_kernel();
  std::vector<double> s, a, f;
  for (auto _ : state) {
    for (int r = 0; r < 31; r++) {
      s.push_back(Ns_per(20000, [] {
        Task_msg* m = nullptr;
        Get_buffer(0, &m);
        m->type = MSG_TASK;
        m->function_code = 1;
        ajsend(REFR, 0, &m);
      }));
      a.push_back(Ns_per(20000, [] { benchmark::DoNotOptimize(Get_ms_tick()); }));
      f.push_back(Ns_per(20000, [] { benchmark::DoNotOptimize(Port_now_ms()); }));
    }
  }
  const double send_run = Bench_median(s), tick = Bench_median(a), precise = Bench_median(f);
  state.counters["send_run_ns"] = send_run;
  state.counters["clock_read_ns"] = tick;
  state.counters["precise_read_ns"] = precise;
  state.counters["ratio"] = send_run / tick;
  state.counters["ratio_precise"] = send_run / precise;
}
BENCHMARK(BM_AjsendRoundTripInClockReads)->Iterations(1);
}  // namespace

// The main loop's drain of 64 queued messages, per run, in clock reads: a Run_pending_task loop
// (two reads per run) beside Run_pending_tasks (one read per run and one more), interleaved.
namespace {
void Queue_sixty_four() {
  static const int ids[] = {REFR, HVAC, LITE, HIST, ALRM, DBIF, OFFL, BOOL};
  for (int i = 0; i < 64; i++) {
    Task_msg* m = nullptr;
    Get_buffer(0, &m);
    m->type = MSG_TASK;
    Queue_task(ids[i % 8] - 199, m);
  }
}

void BM_DrainInClockReads(benchmark::State& state) {
  Start_quiet_kernel();
  std::vector<double> loop, drain, clock;
  for (auto _ : state) {
    for (int r = 0; r < 31; r++) {
      loop.push_back(Ns_per(300, [] {
        Queue_sixty_four();
        while (task_queue_len > 0) Run_pending_task();
      }) / 64);
      drain.push_back(Ns_per(300, [] {
        Queue_sixty_four();
        Run_pending_tasks();
      }) / 64);
      clock.push_back(Ns_per(20000, [] { benchmark::DoNotOptimize(Get_ms_tick()); }));
    }
  }
  const double l = Bench_median(loop), d = Bench_median(drain), c = Bench_median(clock);
  state.counters["loop_run_ns"] = l;
  state.counters["drain_run_ns"] = d;
  state.counters["clock_read_ns"] = c;
  state.counters["loop_ratio"] = l / c;
  state.counters["drain_ratio"] = d / c;
}
BENCHMARK(BM_DrainInClockReads)->Iterations(1);
}  // namespace
