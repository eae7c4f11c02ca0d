// Circuit side of the refrigeration pass: the start-up of the per-circuit working data, the timed
// alarm overrides of racks and cases, and the load values of standard circuits with the choice
// of each group's most loaded case.
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "kernel/KERN-DCODES.h"

namespace {
float subc_prev[REFR_SUBCOOLERS];   // subcooler temperature of the previous step
}  // namespace

void Refr_circuit_startup() {
  std::memset(subc_prev, 0, sizeof subc_prev);
  std::memset(Refr.circ, 0, sizeof Refr.circ);
  std::memset(Refr.hot_gas_use, 0, sizeof Refr.hot_gas_use);
  for (auto& group : Refr.circ)
    for (Circuit_work& w : group) Valve_record_reset(&w.valve, 1);
  std::memset(Refr_net.close_flag, 0, sizeof Refr_net.close_flag);
  std::memset(Refr_net.shutdown_state, 0, sizeof Refr_net.shutdown_state);
  Refr_net.last_dewpoint_minute = 0xFFFF;
  Refr_net.last_defrost_minute = 0xFFFF;
  Refr_net.defrost_check = 0;
  std::memset(Refr_net.gsp_hold, 0, sizeof Refr_net.gsp_hold);
  Rail_startup();
}

namespace {
int Circuits_of_group() {
  const int n = Rv(rfct_num_of_circuits);
  return n < 0 ? 0 : (n > REFR_CIRCUITS ? REFR_CIRCUITS : n);
}

void Rack_override_part() {
  Timer32* t = &Refr_timers.rack_override[Refr.rack - 1];
  int status = Rv(refr_rack_alarm_override);
  if (status == 0) return;
  if (status == 3) {
    Wv(refr_rack_alarm_override, 1);
    Timer32_start(t, Rv(refr_rack_alarm_duration) * 60);
    Alarm_check_value(178, Refr.rack, 0, 0, 0);
    return;
  }
  if (status == 2) {
    Wv(refr_rack_alarm_override, 0);
    Timer32_stop(t);
    Alarm_check_value(178, Refr.rack, 0, 0, 1);
  }
  if (*t > 0) {
    Wv(refr_rack_alarm_time_remaining, *t);
  } else {
    Timer32_stop(t);
    Wv(refr_rack_alarm_override, 0);
    Wv(refr_rack_alarm_time_remaining, 0);
    Alarm_check_value(178, Refr.rack, 0, 0, 1);
  }
}

void Case_override_part() {
  const int g = Refr.suction_group;
  const int n = Circuits_of_group();
  for (int ct = 1; ct <= n; ++ct) {
    Refr_set_circuit(ct);
    for (int ca = 1; ca <= REFR_CASES; ++ca) {
      Refr.dims[DK_CA] = ca;
      const int status = Rv(rfct_soft_alarm_override);
      if (status == 0) continue;
      Timer32* t = &Refr_timers.case_override[g - 1][ct - 1][ca - 1];
      if (status == 3) {
        Wv(rfct_soft_alarm_override, 1);
        Timer32_start(t, Rv(rfct_soft_alarm_duration) * 60);
        if (Rv(rfct_type) == 0) {
          Alarm_check_value(39, g, ct, ca, 200.0);
          Alarm_check_value(38, g, ct, ca, -200.0);
          Alarm_check_value(127, g, ct, ca, 200.0);
          Alarm_check_value(128, g, ct, ca, -200.0);
        }
        continue;
      }
      if (status == 2) {
        Wv(rfct_soft_alarm_override, 0);
        Timer32_stop(t);
      }
      Db_putval(Db_getval(syst_current_tot_sec), syst_timestamp_io_case_calc);
      if (*t > 0) {
        Wv(rfct_soft_alarm_time_remaining, *t);
      } else {
        Timer32_stop(t);
        Wv(rfct_soft_alarm_override, 0);
        Wv(rfct_soft_alarm_time_remaining, 0);
      }
    }
    Refr.dims[DK_CA] = 1;
  }
}
}  // namespace

// A timer with time left (one that has run out ends its override at the next pass; the timers of
// a task not started yet hold nothing).
bool Refr_override_timer_running(int kind, int a, int b, int c) {
  if (kind == 0) return a >= 1 && a <= REFR_RACKS && Refr_timers.rack_override[a - 1] > 0;
  if (kind != 1 || a < 1 || a > REFR_GROUPS || b < 1 || b > REFR_CIRCUITS || c < 1 || c > REFR_CASES) return false;
  return Refr_timers.case_override[a - 1][b - 1][c - 1] > 0;
}

void Alarm_override_countdowns() {
  Refr_for_each_rack_group([](int) {
    Rack_override_part();
    Case_override_part();
  });
}

// ---- Load values ------------------------------------------------------------------------------
bool Counts(float t) { return t > -100.0f && t < 100.0f; }

void Write_no_load() {
  Wf(rfct_mlc_loadvalue, 0.0);
  Wf(rfct_mlc_loadfactor, 0.0);
  Wv(rfct_mlc_status, 0);
}

void Load_update(float t, float lo, float hi, float target) {
  const float span = hi - lo;
  const float raw = span != 0 ? (t - lo) * 25.0f / span : 0.0f;
  float l = (10.0f * Rf(rfct_mlc_loadvalue) + raw) / 11.0f;
  if (l < 0) l = 0;
  if (l > 50) l = 50;
  Wf(rfct_mlc_loadvalue, l);
  Wf(rfct_mlc_loadfactor, l / 25.0f);
  Wf(rfct_mlc_target, target);
  Wf(rfct_mlc_current, t);
  Wv(rfct_mlc_status, 1);
}

void Circuit_load_standard() {
  Refr.dims[DK_CA] = 1;
  const int s = Rv(rfct_algo_status);
  if ((s == 0 || s == 1 || s == 5) && !Timer_running(Ct_timer(CT_SUCTION_HOLD))) {
    const float t = Rf(rfct_temp_cntl_value);
    if (Counts(t)) {
      const float target = Current_target_temp(), range = Current_temp_range();
      Load_update(t, target - range, target + range, target);
      return;
    }
  }
  Write_no_load();
}

namespace {
// Time of the last run (0: none since program start) and the day-minute it saw.
int32_t mlc_last_run = 0;
uint16_t mlc_day_minute = 0;
constexpr int MLC_DAY_MINUTES = 1440;
}  // namespace

void Case_monitor_reset() {
  mlc_last_run = 0;
  mlc_day_minute = 0;
}

namespace {

void Choose_most_loaded(int minute) {
  const int n = Circuits_of_group();
  Refr_set_circuit(1);
  const int c0 = Rv(rfct_mlc_circuit), k0 = Rv(rfct_mlc_case);
  auto status_of = [](int ct, int ca) {
    Refr_set_circuit(ct);
    Refr.dims[DK_CA] = ca;
    return Rv(rfct_mlc_status);
  };
  bool choose = minute % 15 == 0;
  if (c0 && k0 && !status_of(c0, k0)) choose = true;
  if (!c0 && !k0) {
    for (int ct = 1; ct <= n && !choose; ++ct) {
      Refr_set_circuit(ct);
      if (!Rv(rfct_mlc_include_circuit)) continue;
      for (int ca = 1; ca <= REFR_CASES && !choose; ++ca) {
        Refr.dims[DK_CA] = ca;
        choose = Rv(rfct_mlc_status) && Rf(rfct_mlc_loadfactor) != 0;
      }
    }
  }
  if (!choose) return;
  int bc = 0, bk = 0;
  float best = 0;
  for (int ct = 1; ct <= n; ++ct) {
    Refr_set_circuit(ct);
    if (!Rv(rfct_mlc_include_circuit)) continue;
    for (int ca = 1; ca <= REFR_CASES; ++ca) {
      Refr.dims[DK_CA] = ca;
      const float f = Rf(rfct_mlc_loadfactor);
      if (Rv(rfct_mlc_status) && f > 0 && f > best) best = f, bc = ct, bk = ca;
    }
  }
  Refr.dims[DK_CA] = 1;
  Refr_set_circuit(1);
  if (bc != c0 || bk != k0) {
    Wv(rfct_mlc_circuit, bc);
    Wv(rfct_mlc_case, bk);
    Refr.float_reseed[Refr.suction_group - 1] = 1;   // the floating step takes over without a bump
  }
}
}  // namespace

namespace {
// Counts the cases of the current circuit for the offline threshold: the generic controllers of
// rfgn_addr with a node address (offline unless their node status is 1); the cases of case and
// display-case controllers with a node (offline while their node status is 0); a standard
// circuit counts as one case that is never offline.
void Count_cases(int type, int* included, int* offline) {
  if (type == 0) {
    ++*included;
    return;
  }
  const int generic = Rv(rfgn_num_of_gn_in_circ);
  for (int ca = 1; ca <= generic && ca <= REFR_CASES; ++ca) {
    Refr.dims[DK_CA] = ca;
    const int node = Point_node(rfgn_addr);
    if (!node) continue;
    ++*included;
    if (Db_getval(dbsy_node_status, 17, node) != 1) ++*offline;
  }
  const int holder = type == 2 ? rf16_addr : type == 5 ? rfdc_addr : 0;
  const int cases = type == 2 ? Rv(rf16_num_of_vqc161s_in_circ) : type == 5 ? Rv(rfdc_num_of_dc_in_circ) : 0;
  for (int ca = 1; ca <= cases && ca <= REFR_CASES; ++ca) {
    Refr.dims[DK_CA] = ca;
    const int node = Point_node(holder);
    if (!node) continue;
    ++*included;
    if (Db_getval(dbsy_node_status, type == 2 ? 5 : 14, node) == 0) ++*offline;
  }
  Refr.dims[DK_CA] = 1;
}

// The offline delay of the group: minutes counted while all included cases (or at least the set
// number of them) are offline; over the threshold once the delay is reached.
bool Offline_threshold(int included, int offline) {
  int k = Rv(rfsg_mins_past_offline_thresh);
  const int delay = Rv(rfsg_offline_dly_for_no_po);
  if (offline == included || offline >= Rv(rfsg_num_cases_off_for_no_po)) {
    if (k < delay) ++k;
  } else {
    k = -1;
  }
  Wv(rfsg_mins_past_offline_thresh, k);
  const bool over = k >= delay;
  if (Point_node(rfgn_pack)) Alarm_post(246, Refr.suction_group, 0, 0, over ? 1 : 0);
  Wv(rfsg_over_offline_thresh, over ? 1 : 0);
  return over;
}

// A group whose rack controller has a node that is not online is skipped for the minute.
bool Rack_controller_offline() {
  const int node = Point_node(rfgn_pack);
  return node && Db_getval(dbsy_node_status, 17, node) != 1;
}
}  // namespace

namespace {
// Adds the elapsed minutes to the current element of a minutes-a-day statistic (a day at most).
void Add_minutes(int pnum, int minutes) {
  const int v = Rv(pnum) + minutes;
  Wv(pnum, v > MLC_DAY_MINUTES ? MLC_DAY_MINUTES : v);
}
// A new day: today's minutes go into the weekly and monthly running averages and start again.
// Only changed elements are written (the statistics live in the database heap).
void Roll_day(int today, int week, int month) {
  const int t = Rv(today), w = Rv(week), m = Rv(month);
  const int nw = (6 * w + t) / 7, nm = (29 * m + t) / 30;
  if (nw != w) Wv(week, nw);
  if (nm != m) Wv(month, nm);
  if (t != 0) Wv(today, 0);
}
void Roll_group_day() {
  for (int ct = 1; ct <= REFR_CIRCUITS; ++ct) {
    Refr_set_circuit(ct);
    for (int ca = 1; ca <= REFR_CASES; ++ca) {
      Refr.dims[DK_CA] = ca;
      Roll_day(rfct_mlc_today_min, rfct_mlc_week_avg, rfct_mlc_month_avg);
    }
  }
  Refr.dims[DK_CA] = 1;
  Refr_set_circuit(1);
  Roll_day(rfct_mlc_today_min_all_ok, rfct_mlc_week_avg_all_ok, rfct_mlc_month_avg_all_ok);
}
// The minutes as most loaded case: the chosen case's, or the group's minutes without one.
void Count_mlc_minutes(int minutes) {
  Refr_set_circuit(1);
  const int c = Rv(rfct_mlc_circuit), k = Rv(rfct_mlc_case);
  if (c && k) {
    Refr_set_circuit(c);
    Refr.dims[DK_CA] = k;
    Add_minutes(rfct_mlc_today_min, minutes);
    Refr.dims[DK_CA] = 1;
    Refr_set_circuit(1);
  } else {
    Add_minutes(rfct_mlc_today_min_all_ok, minutes);
  }
}
// One group's minute: counts, the offline delay, the choice and the minute statistics.
void Monitor_group(int minute, int elapsed) {
  const int n = Circuits_of_group();
  int included = 0, offline = 0;
  for (int ct = 1; ct <= n; ++ct) {
    Refr_set_circuit(ct);
    if (!Rv(rfct_mlc_include_circuit)) continue;
    const int type = Rv(rfct_type);
    Count_cases(type, &included, &offline);
    switch (type) {
      case 0: Circuit_load_standard(); break;
      case 2: Circuit_load_case_controller(); break;
      case 5: Circuit_load_display_case(); break;
      case 6: Circuit_load_generic(); break;
      default: break;
    }
  }
  Refr.dims[DK_CA] = 1;
  Wv(rfsg_mlc_num_cases_included, included);
  Wv(rfsg_mlc_num_cases_offline, offline);
  Refr_set_circuit(1);
  if (!included) {
    Wv(rfsg_mins_past_offline_thresh, -1);
    Wv(rfsg_over_offline_thresh, 0);
    Wv(rfct_mlc_circuit, 0);
    Wv(rfct_mlc_case, 0);
    return;
  }
  if (Offline_threshold(included, offline)) return;
  Choose_most_loaded(minute);
  Count_mlc_minutes(elapsed);
}
}  // namespace

void (*mmi_refresh_hook)(uint16_t screen, int32_t node) = nullptr;

// Once a minute: counts the included and offline cases, lets every included circuit compute its
// load values, picks the group's most loaded case unless too many cases are offline, and keeps
// the minutes each case was the most loaded one, with their weekly and monthly averages.
void Case_monitor_step() {
  const int32_t now = Db_getval(syst_current_tot_sec);
  if (now == 0 || Db_getval(syst_io_network_status) != 0xFF) return;
  if (mlc_last_run != 0 && now - mlc_last_run < 60) return;
  const int elapsed = mlc_last_run == 0 ? 1 : int((now - mlc_last_run) / 60);
  mlc_last_run = now;
  const int minute = Db_getval(syst_current_day_min);
  const bool new_day = mlc_day_minute > minute;
  mlc_day_minute = uint16_t(minute);
  Refr_for_each_rack_group([&](int) {
    if (Rack_controller_offline() || Rv(rfsg_float_on_type) != 4) return;
    Monitor_group(minute, elapsed);
    // The day's statistics roll over for every group processed, also one that has no case or
    // is over its offline threshold this minute.
    if (new_day) Roll_group_day();
  });
  if (new_day) mlc_day_minute = 0;
  // The case-controller overview (node 4's screen) shows the choice just made.
  if (mmi_refresh_hook) mmi_refresh_hook(SCN_01_0291, 4);
}

// ---- Subcoolers (rfct_type 1) ---------------------------------------------------------------
// The subcooler rows are addressed as [subcooler][stage or valve] (the dictionary gives them
// the suction-group and stage dimensions).
bool Group_compressor_proved() {
  const int n = Rv(rfcp_num_of_comp);
  const int proof = Rv(rfcp_proof_type);
  const int32_t cp = Refr.dims[DK_CP];
  bool run = false;
  for (int c = 1; c <= n && c <= REFR_COMPS && !run; ++c) {
    Refr.dims[DK_CP] = c;
    int v = 0;
    float amps = 0;
    if (proof == 1)
      run = Read_digi(rfcp_inp, &v) && v;
    else if (proof == 2)
      run = Read_anlg(rfcp_ct, &amps) && amps > Db_getfval(syst_low_ct_trig_level);
    else
      run = Digi_value(rfcp_outp) != 0;
  }
  Refr.dims[DK_CP] = cp;
  return run;
}

void Case_type1_control() {
  const int s = Rv(rfct_subc_index);
  if (s < 1 || s > 5) return;
  int nv = Db_getval(rfsc_num_of_valves, s, 1);
  if (nv > REFR_SUBC_VALVES) nv = REFR_SUBC_VALVES;
  const int stages = Db_getval(rfsc_num_of_stages, s, 1);
  float t = 0;
  const bool have_t = Db_cgetf(&t, anlg_current_value, rfsc_temp, s, 1) != 0;
  const float p = subc_prev[s - 1];
  const bool proved = Group_compressor_proved();
  auto ci = [&](int k) { return Db_getfval(rfsc_cutin_sp, s, k); };
  auto co = [&](int k) { return Db_getfval(rfsc_cutout_sp, s, k); };
  auto out_on = [&](int v) { return Db_getval(digi_current_value, rfsc_outp, s, v) != 0; };
  Timer16* proof = &Refr_timers.subc[s - 1];
  for (int v = nv; v >= 1; --v) {
    bool on = out_on(v);
    if (have_t) {
      if (v == 1 && nv == 2 && stages == 3) {
        const bool v2 = out_on(2);
        if (!on && t > p)
          on = (t >= ci(1) && t <= ci(2)) || t >= ci(3);
        else if (!on && t < p)
          on = !v2;
        else if (on && t > p)
          on = !(v2 && t <= ci(3));
        else if (on && t < p)
          on = !(t <= co(1) || (v2 && t <= co(3)));
      } else {
        const int k = v == 1 ? 1 : 2;
        if (!on && t >= ci(k)) on = true;
        else if (on && t <= co(k)) on = false;
      }
    }
    if (!Db_checkbp(rfsc_outp, s, v) || Db_getval(digi_override_status, rfsc_outp, s, v) != 0)
      continue;
    Timer16* min_on = &Refr_timers.subc_valve[s - 1][v - 1][0];
    Timer16* min_off = &Refr_timers.subc_valve[s - 1][v - 1][1];
    if (proved) {
      if (on && !out_on(v) && !Timer_running(min_off)) {
        Gl_putval(1, digi_current_value, rfsc_outp, s, v);
        Timer_stop(min_off);
        if (!Timer_running(min_on))
          Timer_start(min_on, Minutes_to_ticks(Db_getval(rfsc_min_on, s, 1)));
      } else if (!on && out_on(v) && !Timer_running(min_on)) {
        Gl_putval(0, digi_current_value, rfsc_outp, s, v);
        Timer_stop(min_on);
        if (!Timer_running(min_off))
          Timer_start(min_off, Minutes_to_ticks(Db_getval(rfsc_min_off, s, 1)));
      }
      Timer_stop(proof);
    } else if (Timer_check_start(proof, uint16_t(Db_getval(rfsc_comp_proof_delay, s, 1)))) {
      Gl_putval(0, digi_current_value, rfsc_outp, s, v);
    }
  }
  if (have_t && !Rack_override_running()) Alarm_check_value(40, s, 0, 0, t);
  subc_prev[s - 1] = t;
}
