// One HVAC control cycle with 25 units fully configured: a 1-speed fan with proof, four zone
// sensors, return and supply sensors, six cooling, four heat-reclaim and five auxiliary stages,
// a relay damper with economiser and CO2 control, cooling dehumidification, night-setback
// schedules. The zone temperature sits where stages move. The control cycle is 3 s
// (syst_hvac_algo_interval); the figure to compare is the time per cycle.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "bench/bench_site.h"
#include "control/CONTROL.h"
#include "control/HVAC-PRIV.h"
#include "kernel/KERN-TASK.h"

namespace {
void Site() {
  Bench_site_start();
  Hvac_reset_state();
  Db_putval(1, syst_hvac_algo_interval);
  Db_putval(25, hvac_num_of_ahu);
  Db_putfval(75.0, anlg_current_value, BPINDEX, Bench_point(glob_outside_air_temp));
  for (int u = 1; u <= 25; ++u) {
    Db_putval(1, hvac_ahu_exists, u);
    Db_putval(1, hvac_cntl_mthd, u);
    Db_putval(4, hvac_num_zone_sensors, u);
    for (int j = 1; j <= 4; ++j)
      Db_putfval(74.0 + 0.5 * j, anlg_current_value, BPINDEX, Bench_point(hvac_zone_temp, u, j));
    Db_putval(2, hvac_cool_cntl_method, u);
    Db_putval(2, hvac_heat_cntl_method, u);
    Db_putval(1, hvac_num_retn_sensors, u);
    Db_putfval(76.0, anlg_current_value, BPINDEX, Bench_point(hvac_return_air_snsr, u, 1));
    Db_putval(1, hvac_num_supp_sensors, u);
    Db_putfval(55.0, anlg_current_value, BPINDEX, Bench_point(hvac_supply_air_snsr, u, 1));
    Db_putval(1, digi_current_value, BPINDEX, Bench_point(hvfn_inp, u));
    Bench_point(hvfn_outp, u);
    Db_putval(6, hvcl_num_of_cool_stages, u);
    Db_putval(4, hvht_num_of_htrm_stages, u);
    Db_putval(1, hvht_aux_type, u);
    Db_putval(5, hvht_num_of_aux_heat_stages, u);
    for (int s = 1; s <= 6; ++s) {
      Bench_point(hvcl_cool_stages_outp, u, s);
      Db_putfval(73.0 + s, hvcl_target, u, s);
      Db_putval(0, hvcl_predelay_interval, u, s);
    }
    for (int s = 1; s <= 4; ++s) Bench_point(hvht_htrm_stages, u, s);
    for (int s = 1; s <= 5; ++s) Bench_point(hvht_aux_heat_stages, u, s);
    Db_putval(1, hvdm_damper_enabled, u);
    Db_putval(1, hvdm_damper_econ_cntl_enabl, u);
    Db_putval(1, hvdm_damper_co2_cntl_enabl, u);
    Db_putval(3, hvdm_econ_cntl_mthd, u);
    Bench_point(hvdm_outside_damper, u);
    Db_putval(1, hvdh_type, u);
    Db_putval(1, hvcl_nsetbk_num_of_scheds, u);
    Db_putval(1, hvht_nsetbk_num_of_scheds, u);
  }
  Hvac_init();
}
}  // namespace

static void BM_HvacCycle25Units(benchmark::State& state) {
  Site();
  for (auto _ : state) Hvac_second_pass();
  Hvac_reset_state();
}
BENCHMARK(BM_HvacCycle25Units)->Unit(benchmark::kMicrosecond);
