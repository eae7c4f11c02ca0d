// One full pass of the refrigeration task at the largest site: 12 racks with one suction group
// each, 2 compressors with 2 unloaders per group, 99 standard circuits per group with two case
// sensors each (the board-point classes hold 255 points, so the circuit points are shared), an
// air-cooled condenser of 12 fans per rack, the suction-group, circuit and condenser intervals
// at 1 second so that the pass runs every stage. The pass period is 1 second; the figure to
// compare is the time per pass. BM_RefrControlPassAllStages also runs every stage this build
// switches off: site values, rack auxiliary stage, anti-sweat heaters, condenser, capacity
// control and the scheduled defrost, thermostat, defrost-output and fan safe-time steps.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "bench/bench_site.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "kernel/KERN-TASK.h"

namespace {
void Largest_site() {
  Bench_site_start();
  std::memset(&Refr, 0, sizeof Refr);
  Db_putval(12, refr_num_of_racks);
  Db_putval(1, syst_refr_algo_interval);
  Db_putval(1, syst_circ_algo_interval);
  for (int r = 1; r <= 12; ++r) {
    const int g = r;
    Db_putval(1, refr_rack_exists, r);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, r);
    Db_putval(g, refr_sctn_grp_index, r, 1);
    Db_putval(1, rfcp_dsch_psi_sfty_enabl, r);
    Db_putfval(200, anlg_current_value, BPINDEX, Bench_point(rfcd_dsch_psi, r));
    Db_putval(2, rfcp_num_of_comp, g);
    Db_putval(99, rfct_num_of_circuits, g);
    // Condenser: 12 fans on the discharge pressure, cut in/out.
    Db_putval(1, rfcd_cond_style, r);
    Db_putval(12, rfcd_num_of_fans, r);
    Db_putval(1, rfcd_cntl_sensor_type, r);
    Db_putval(1, rfcd_cntl_mthd, r);
    Db_putval(1, rfcd_auto_rotate, r);
    for (int f = 1; f <= 12; ++f) Bench_point(rfcd_fan_outp, r, f);
    // Circuits: standard circuits on two shared case sensors, a monitor input and a relay.
    for (int ct = 1; ct <= 99; ++ct) {
      Db_putval(0, rfct_type, g, ct);
      Db_putval(2, rfct_num_of_sensors_per_circ, g, ct);
      Db_putval(1, rfct_mon_defr_oi_enab, g, ct);
      Db_putval(1, rfct_fan_control_enable, g, ct);
      Db_putval(3, rfct_defr_term_type, g, ct);
    }
    Db_putval(1, rfcp_proof_type, g);
    Db_putval(1, rfsg_min_running_time_enabl, g);
    Db_putfval(25, anlg_current_value, BPINDEX, Bench_point(rfsg_sctn_psi, g));
    Db_putfval(30, anlg_current_value, BPINDEX, Bench_point(rfsg_current_sctn_temp, g));
    for (int c = 1; c <= 2; ++c) {
      Db_putfval(100.0 * c, rfcp_btus, g, c);
      Db_putval(2, rfcp_num_of_unld, g, c);
      Db_putval(25, rfcp_unld_pct, g, c);
      Bench_point(rfcp_outp, g, c);
      Db_putval(1, digi_current_value, BPINDEX, Bench_point(rfcp_inp, g, c));
      Db_putfval(180, anlg_current_value, BPINDEX, Bench_point(rfcp_dsch_temp, g, c));
      Db_putval(1, rfcp_stop_on_hi_dsch_tmp_enabl, g, c);
    }
  }
  int tp[2];
  for (int ca = 1; ca <= 2; ++ca) {
    Db_putval(BP_ALLOCATE, rfct_case_temp, 1, 1, ca);
    tp[ca - 1] = Db_getval(rfct_case_temp, 1, 1, ca);
    Db_putval(Bench_next_point_addr(2), Bp_kind[2].pnum[0], BPINDEX, tp[ca - 1]);
  }
  const int t1 = tp[0], t2 = tp[1];
  Db_putfval(36.0, anlg_current_value, BPINDEX, t1);
  Db_putfval(38.0, anlg_current_value, BPINDEX, t2);
  for (int g = 1; g <= 12; ++g)
    for (int ct = 1; ct <= 99; ++ct) {
      Db_putval(t1, rfct_case_temp, g, ct, 1);
      Db_putval(t2, rfct_case_temp, g, ct, 2);
    }
  for (int m = 0; m < 2; ++m) {
    Task_msg* msg = nullptr;
    Get_buffer(0, &msg);
    std::memset(msg, 0, MSG_SIZE);
    msg->type = MSG_INITIALIZE;
    Refr_task(msg);
  }
  for (int g = 1; g <= 12; ++g) Db_putval(5, refr_rack_pattern1_index, g);
}

void BM_RefrControlPass(benchmark::State& state) {
  Largest_site();
  int32_t now = 1000;
  for (auto _ : state) {
    Db_putval(++now, syst_current_on_sec);
    Refr_control_pass();
  }
  state.counters["share_of_1s_period_pct"] = benchmark::Counter(
      double(state.iterations()) / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefrControlPass)->Unit(benchmark::kMicrosecond);

void BM_RefrControlPassAllStages(benchmark::State& state) {
  Largest_site();
  Refr_build.site_values_stage = true;
  Refr_build.rack_aux_stage = true;
  Refr_build.antisweat_stage = true;
  Refr_build.condenser_stage = true;
  Refr_build.capacity_control = true;
  Refr_build.case_defrost_by_schedule = true;
  Refr_build.case_thermostat_control = true;
  Refr_build.case_defrost_outputs = true;
  Refr_build.case_fan_safe_time = true;
  Db_putval(1, syst_cond_algo_interval);
  int32_t now = 1000;
  for (auto _ : state) {
    Db_putval(++now, syst_current_on_sec);
    Refr_control_pass();
  }
  Refr_build = Refr_build_default;
  state.counters["share_of_1s_period_pct"] = benchmark::Counter(
      double(state.iterations()) / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefrControlPassAllStages)->Unit(benchmark::kMicrosecond);

void BM_BuildStepPatterns(benchmark::State& state) {
  Largest_site();
  for (auto _ : state) Build_step_patterns();
}
BENCHMARK(BM_BuildStepPatterns)->Unit(benchmark::kMicrosecond);
}  // namespace
