// One pass of the lighting task over the largest lighting site: 25 zones of 6 relays each, every
// zone with a photocell (indoor, outdoor and skylight in turn, the indoor ones shared by four
// shared photocells), eight schedules (standard and relative to the building hours) and a dimmer
// on a PI controller or a skylight line with its feedback input; zones 1..10 drive PowerLink
// panels (8 panels of 42 circuits), 11..18 Cutler panels (5 of 42), 19..25 relay outputs of their
// own; every zone keeps a relay on with rotation.  The pass period is syst_lite_algo_interval,
// 1 second here; the figure to compare is the time per pass.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "bench/bench_site.h"
#include "control/CONTROL.h"
#include "control/LITE-PRIV.h"
#include "kernel/KERN-TASK.h"

namespace {
void Site() {
  Bench_site_start();
  Lite_reset_state();
  Db_putval(1, syst_lite_algo_interval);
  Db_putval(25, lite_num_of_zones);
  Db_putval(1, lite_share_photocells);
  for (int k = 1; k <= 4; ++k) Db_putfval(40.0 + 10 * k, anlg_current_value, BPINDEX, Bench_point(lite_shared_photo, k));
  Db_putval(13 * 60, syst_current_day_min);
  Db_putval(1300, syst_current_time);
  for (int z = 1; z <= 25; ++z) {
    const int type = z <= 10 ? 0 : z <= 18 ? 2 : 1;
    const int photo = 1 + (z - 1) % 3;
    Db_putval(type, lite_zone_type, z);
    Db_putval(6, lite_num_of_relays, z);
    Db_putval(photo, lite_photo_type, z);
    Db_putval(4, lite_num_photocells, z);
    Db_putval(2, lite_control_sensor, z);
    if (photo == 2) Db_putfval(30.0 + z, anlg_current_value, BPINDEX, Bench_point(lite_outside_photo, z));
    if (photo == 3) Db_putfval(20.0 + z, anlg_current_value, BPINDEX, Bench_point(lite_skylight_photo, z));
    Db_putfval(5.0, lite_photo_range, z);
    for (int r = 1; r <= 6; ++r) {
      Db_putfval(20.0 + 8 * r, lite_photo_trip_lvl, z, r);
      if (type == 1) Bench_point(lite_zone_relays, z, r);
    }
    Db_putval(8, lite_num_of_scheds, z);
    for (int s = 1; s <= 8; ++s) {
      Db_putval(s % 2 ? 10 : 11, lite_sched_type, z, s);
      Db_putval(127, lite_sched_days, z, s);
      Db_putval(s % 2 ? 600 + 100 * s : -30, lite_sched_ontime, z, s);
      Db_putval(s % 2 ? 700 + 100 * s : 30, lite_sched_offtime, z, s);
    }
    Db_putval(1, lite_dimmer_enable, z);
    Bench_point(lite_dimmer, z);
    Db_putfval(50.0, anlg_current_value, BPINDEX, Bench_point(lite_dimmer_feedbk, z));
    Db_putval(1, lite_keep_a_relay_on, z);
    Db_putval(1, lite_auto_rotate, z);
  }
  // PowerLink and Cutler panels: every circuit on a relay of a zone of the panel's type.
  Db_putval(8, lite_num_of_panels);
  for (int p = 1; p <= 8; ++p)
    for (int c = 1; c <= 42; ++c) Db_putval(((1 + (p * 42 + c) % 10) << 3) | (1 + c % 6), lite_powerlink_zone, p, c);
  Db_putval(5, lite_num_of_cutlers);
  for (int p = 1; p <= 5; ++p)
    for (int c = 1; c <= 42; ++c) Db_putval(((11 + (p * 42 + c) % 8) << 3) | (1 + c % 6), lite_cutler_zone, p, c);
  L.period = 1;
  for (int z = 1; z <= 25; ++z) Lite_dimmer_init(z);
}

void BM_LiteZonesPass25Zones(benchmark::State& state) {
  Site();
  int32_t now = 1000;
  for (auto _ : state) {
    Db_putval(++now, syst_current_on_sec);
    Lite_zones_pass();
  }
  Lite_reset_state();
  state.counters["share_of_1s_period_pct"] = benchmark::Counter(
      double(state.iterations()) / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiteZonesPass25Zones)->Unit(benchmark::kMicrosecond);
}  // namespace
