// One state pass of the generic schedules over 100 schedules with 12 time schedules each, one
// node-command pass with every one of the 162 networked controllers following each usage, and one
// whole slow tick of the system task (meters, supervision with the point alarm walk, both schedule
// passes and the networked input scan with 16 sensor and 16 digital channels on every node).
#include <benchmark/benchmark.h>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Database/DB74-DEF.h"
#include "devices/DEVICES.h"
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-TASK.h"

namespace {

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  unit_type = 74;
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  Db_clear(1, nullptr);
  Sput(gsp_count, 100);
  for (int g = 1; g <= 100; ++g) {
    Sput(gsp_confirmed, 1, g);
    Sput(gsp_sched_ctrl, 3, g);  // time or digital: both halves run
    Sput(gsp_oi_bpidx, g % 200 + 1, g);
    Sput(gsp_sched_num, 12, g);
    Sput(gsp_usage, g % 4 + 1, g);
    for (int k = 1; k <= 12; ++k) {
      Sput(gsp_sched_type, k % 2 ? 10 : 11, k, g);
      Sput(gsp_sched_ontime, 2300, k, g);  // none active at noon: every window is examined
      Sput(gsp_sched_offtime, 2330, k, g);
    }
  }
  for (int n = 1; n <= 162; ++n) {
    Sput(octl_generic_file_idx, 1, n);
    Sput(octl_gsp_case_lites, 2, n);
    Sput(octl_gsp_nite_setbk, 3, n);
    Sput(octl_gsp_start_stop, 4, n);
    Sput(octl_gsp_defrost, 5, n);
  }
  // Every node carries 16 sensor and 16 digital channels, read from device parameters 1..32.
  for (int r = 0; r < 32; ++r) {
    dev_slots[0].vq2type[r] = 'F';
    dev_slots[0].exponent[r] = 1;
  }
  for (int n = 1; n <= 162; ++n) {
    for (int c = 0; c < 16; ++c) {
      const int e = (n - 1) * 16 + c;
      Db_raw_put(Db_pidx(octl_generic_si_bdpt), e, (e % 255) + 1);
      Db_raw_put(Db_pidx(octl_generic_si_bdpt_alloc), e, c + 1);
      Db_raw_put(Db_pidx(octl_generic_oi_bdpt), e, (e % 255) + 1);
      Db_raw_put(Db_pidx(octl_generic_oi_bdpt_alloc), e, c + 17);
      Gn_set_value(n - 1, c, 700 + c);
    }
  }
  Db_putval(1200, syst_current_time);
  Db_putval(720, syst_current_day_min);
  Db_putval(1, syst_current_dow);
  Db_putval(0x02, syst_current_bit_day);
}

void BM_Generic_sched_state_pass(benchmark::State& st) {
  Setup();
  for (auto _ : st) {
    for (int i = 0; i < 4; ++i) Generic_sched_state_pass();  // the fourth call runs the body
  }
}
BENCHMARK(BM_Generic_sched_state_pass)->Unit(benchmark::kMillisecond);

void BM_Generic_sched_update(benchmark::State& st) {
  Setup();
  for (auto _ : st) Generic_sched_update();
}
BENCHMARK(BM_Generic_sched_update)->Unit(benchmark::kMillisecond);

void BM_Bool_slow_tick(benchmark::State& st) {
  Setup();
  for (auto _ : st) {
    Emon_update();
    Emon_update2();
    Host_net_supervise();
    Generic_sched_state_pass();
    Generic_sched_update();
    Scan_board_inputs();
  }
}
BENCHMARK(BM_Bool_slow_tick)->Unit(benchmark::kMillisecond);

void BM_Scan_board_inputs(benchmark::State& st) {
  Setup();
  for (auto _ : st) Scan_board_inputs();
}
BENCHMARK(BM_Scan_board_inputs)->Unit(benchmark::kMillisecond);

}  // namespace
