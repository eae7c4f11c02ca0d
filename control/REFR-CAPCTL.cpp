// Suction group capacity control (REFR_CAPACITY_CONTROL): the group moves its own step index
// to hold the suction pressure at its reference, by a neutral zone on saturated suction
// temperature (groups without an inverter) or by a rate-of-change accumulator with a
// sensitivity countdown, the inverter speed stepping between the fixed steps.
#include <cmath>
#include <cstdlib>

#include "control/CONTROL.h"
#include "control/REFR-INT.h"

namespace {
// Add_count stops here, well below the range of its 16-bit counters, so a long stay in one zone
// cannot wrap them back to 0.
constexpr uint16_t NZ_COUNT_MAX = 32000;

int Index() { return Rv(refr_rack_pattern1_index); }
void Capctl_set_index(int i) { Wv(refr_rack_pattern1_index, i); }

// The accumulator's rate of change, the sensitivity countdown and the inverter step all scale
// their pressure differences here; a divisor of 0 or less leaves the difference as it is.
float Divided(float d) {
  if (Rv(refr_use_suction_divisor)) {
    const int div = Rv(refr_suction_divisor);
    if (div > 0) d /= float(div);
  }
  return d;
}

float Deg_f_to_kelvin(float f) { return (f - 32) / 1.8f + 273; }
float Tsat_f(float psi) { return Refrig_pres_to_temp(Rv(refr_refrigerant), psi); }

// A reaction time outside 1 to 10 falls back to row 5, so the sensitivity tables are not indexed
// out of range.
int Reaction_row(int pnum) {
  const int k = Rv(pnum);
  return k >= 1 && k <= 10 ? k : 5;
}

// Value of a sensitivity table at reaction-time row k.
int32_t Table_at(int pnum, int k) {
  Refr.dims[DK_SENS] = k;
  return Rv(pnum);
}

// An index outside the table yields 0, a pattern with no step on.
uint16_t Pattern_at(int idx) {
  if (idx < 1 || idx > REFR_PATTERNS) return 0;
  const int table = Refr.alternate_pattern[Gi()] ? refr_rack_alt_pattern1 : refr_rack_pattern1;
  return uint16_t(Db_getval(table, Refr.suction_group, idx));
}

// Moves the lead on by one and wraps to 1 after the last: with 3 compressors, 3 is followed by 1.
void Rotate_lead() {
  const int n = Db_getval(rfcp_num_of_comp, Refr.suction_group);
  uint8_t& lead = Refr.lead_compressor[Gi()];
  lead = uint8_t(lead + 1 > n ? 1 : lead + 1);
}

// True when no compressor step (only unloader steps) is in the change mask.
bool Unloader_only(uint16_t mask) {
  const int g = Refr.suction_group;
  const int n = Db_getval(rfcp_num_of_comp, g);
  // Each compressor takes one bit, followed by one bit per unloader. If compressor 1 has 2
  // unloaders, compressor 2 is bit 3. An empty mask therefore also counts as unloader only.
  int bit = 0;
  for (int c = 1; c <= n && c <= REFR_COMPS; ++c) {
    if (mask & (1u << bit)) return false;
    bit += 1 + Db_getval(rfcp_num_of_unld, g, c);
  }
  return true;
}

void Add_count(uint16_t* count, int by) {
  *count = uint16_t(*count + by > NZ_COUNT_MAX ? NZ_COUNT_MAX : *count + by);
}

// The selected compressor is shared state, so it is put back after the read.
float Comp1(int pnum) {
  const uint8_t cp = Refr.compressor;
  Refr_set_comp(1);
  const float v = Rf(pnum);
  Refr_set_comp(cp);
  return v;
}
}  // namespace

void Nz_group_reset() {
  if (Refr.suction_group < 1 || Refr.suction_group > REFR_GROUPS) return;
  Nz_group_rec& r = Refr.nz_group[Gi()];
  r = Nz_group_rec{};
  r.period = 1;
  r.up_index = 25;
  r.result_index = 1;
  r.zone_width = 2.0f;
  r.plus_width = r.minus_width = 1.0f;
  r.plus_secs = r.minus_secs = 20;
  r.fast_plus_secs = r.fast_minus_secs = 10;
  r.slope = 1;
}

// One pass of the neutral zone: classify the temperature, update the trend, add the period to a
// counter, and move the index when that counter has reached the time of its zone. result_index
// keeps its last target when no move is due, and the caller writes it to the group in every pass.
void Nz_group_step(Nz_group_rec* r) {
  const float h = r->zone_width / 2, t = r->setpoint, x = r->actual;
  // With a setpoint of 260, a zone width of 2 and outer widths of 1, zone 2 starts at 262 and zone
  // 1 at 261; zone 0 lies between 259 and 261, zone -1 reaches down to just above 258, and the
  // rest is -2.
  if (x >= t + h + r->plus_width)
    r->zone = 2;
  else if (x >= t + h)
    r->zone = 1;
  else if (x > t - h)
    r->zone = 0;
  else if (x > t - h - r->minus_width)
    r->zone = -1;
  else
    r->zone = -2;
  // The trend keeps four fifths of its past, so the slope tells whether the value is above its own
  // recent average; a value equal to the trend counts as falling.
  r->trend = (4 * r->trend + x) / 5;
  r->slope = x > r->trend ? 1 : -1;
  if (!r->enabled) {
    r->result_index = 1;
    r->up_count = r->down_count = 0;
    return;
  }
  // In zones 0, 1 and -1 time goes to the counter that matches the slope. A group in zone 1 whose
  // temperature is already falling thus gains no time towards another step up.
  uint16_t* by_slope = r->slope > 0 ? &r->up_count : &r->down_count;
  bool moved = false;
  switch (r->zone) {
    case 0: Add_count(by_slope, r->period); break;
    case 1:
      Add_count(by_slope, r->period);
      if (r->up_count >= r->plus_secs && r->index < r->up_index) r->result_index = r->up_index, moved = true;
      break;
    case 2:
      // This far out the slope no longer matters: time counts in every pass and is held against
      // the fast limit.
      Add_count(&r->up_count, r->period);
      if (r->up_count >= r->fast_plus_secs && r->index < r->up_index)
        r->result_index = r->up_index, moved = true;
      break;
    case -1:
      Add_count(by_slope, r->period);
      if (r->down_index < r->index && r->down_count >= r->minus_secs)
        r->result_index = r->down_index, moved = true;
      break;
    default:
      Add_count(&r->down_count, r->period);
      if (r->down_index < r->index && r->down_count >= r->fast_minus_secs)
        r->result_index = r->down_index, moved = true;
      break;
  }
  // Clearing both counters makes the next move wait its full time, which lets the pressure respond
  // first.
  if (moved) r->up_count = r->down_count = 0;
}

// Adds the error divided by the rate of change, so a pressure that is already moving fast adds
// less. Without a divisor, 30 psi against a reference of 24 adds 3 if the last reading was 28 (6 /
// 2), but 1 if it was 24 (6 / 6). The floor of 1 on the rate avoids a division by zero.
int Roc_accumulate(float psi, float ref) {
  const float d = Divided(psi - Refr.prev_psi[Gi()]);
  const float q = (psi - ref) / std::max(std::fabs(d), 1.0f);
  int a = Rv(rfsg_adjusted_accum);
  if (std::fabs(q) >= 1) a += int(q);
  const int lim = Rv(rfsg_roc_accum_max);
  if (a > lim) a = lim;
  if (a < -lim) a = -lim;
  // At index 1 there is nothing left to shed; a negative sum kept here would delay the next step
  // up.
  if (Index() == 1 && a < 0) a = 0;
  return a;
}

int Slope_watch(float psi) {
  const int g = Gi();
  int n = Rv(refr_slope_samples);
  if (n < 3) n = 3;
  if (n > 15) n = 15;
  uint8_t& cur = Refr.slope_cursor[g];
  if (cur >= n) cur = 0;
  Refr.slope_ring[g][cur] = psi;
  if (Refr.slope_warmup <= 5 * n) {
    ++Refr.slope_warmup;
    return 0;
  }
  // The ring holds n samples, so the slot after the cursor is the next to be overwritten and holds
  // the oldest one.
  const float newest = Refr.slope_ring[g][cur], oldest = Refr.slope_ring[g][(cur + 1) % n];
  cur = uint8_t((cur + 1) % n);
  return newest < oldest ? -1 : (newest > oldest ? 1 : 0);
}

// Lowers the countdown that Capacity_control_step waits on; a step is taken when it is 0. The
// larger the error, the more is taken off per pass, and a large error also selects the large
// pattern step. Kind 4 is a change that moves unloaders only, and it has its own reaction time.
void Sensitivity_update(int kind, float psi, float ref) {
  if (kind == 4 && Rv(rfcp_unld_react_time) == 10) {
    Wv(rfsg_actual_sensitivity, 0);
    return;
  }
  const float e = Divided(psi - ref);
  const int m = int(std::fabs(e));
  const int k = Reaction_row(kind == 4 ? rfcp_unld_react_time : rfcp_react_time);
  Refr.step_size = 1;
  int o = 0;
  if (m < Table_at(refr_accum_small_diff, k))
    o = 0;
  else if (m < Table_at(refr_accum_medium_diff, k))
    o = Table_at(refr_accum_small_adj, k);
  else if (m < Table_at(refr_accum_large_diff, k))
    o = Table_at(refr_accum_medium_adj, k);
  else {
    o = Table_at(refr_accum_large_adj, k);
    Refr.step_size = uint8_t(Rv(refr_large_pattern_step));
  }
  const float co = Rf(rfsg_psi_target_co_sp);
  // The threshold lies between the cut-out and the target pressure. With a cut-out of 10, a target
  // of 20 and an approach of 30 percent it is 13: if the previous pass read 13 or less, the wait
  // is skipped.
  if (Refr.prev_psi[Gi()] <= co + (Rf(rfsg_target_psi) - co) * float(Rv(refr_low_suct_approach)) / 100) {
    Wv(rfsg_actual_sensitivity, 0);
    Wv(rfsg_adjusted_accum, 0);
    if (Rv(refr_test_code)) Refr.step_size = uint8_t(Rv(refr_large_pattern_step));
    return;
  }
  const int accum = Rv(rfsg_adjusted_accum);
  // Error and accumulator disagree on the direction, so the countdown restarts from its maximum.
  if ((e < 0 && accum > 0) || (e > 0 && accum < 0)) {
    Wv(rfsg_actual_sensitivity, Rv(rfcp_max_sensitivity_cntr));
    return;
  }
  if (Rv(refr_watch_slope) && m > 1) {
    const int t = Slope_watch(psi);
    // The pressure is already heading back towards the reference, so the countdown holds for this
    // pass.
    if ((accum > 2 && t == -1) || (accum < 0 && t == 1)) return;
  }
  const int s = Rv(rfsg_actual_sensitivity) - o;
  Wv(rfsg_actual_sensitivity, s < 0 ? 0 : s);
}

// Moves the index by the step size, held within Max_pattern and min_index, and reloads the
// countdown. The pending status (1 up, 2 down) is set when a report is wanted and the index really
// moved.
void Pattern_step(int up, int report) {
  const int idx = Index();
  if (up) {
    const int max = Max_pattern();
    const int next = idx + Refr.step_size >= max ? max : idx + Refr.step_size;
    Capctl_set_index(next);
    if (report && next > idx) Refr.pending_suct_status = 1;
  } else {
    const int next = idx - Refr.step_size <= Refr.min_index ? Refr.min_index : idx - Refr.step_size;
    Capctl_set_index(next);
    if (report && next < idx) Refr.pending_suct_status = 2;
  }
  Wv(rfsg_actual_sensitivity, Rv(rfcp_max_sensitivity_cntr));
}

uint16_t Pattern_above(int n) {
  const int max = Max_pattern();
  const int i = Index() + n;
  return Pattern_at(i > max ? max : i);
}
uint16_t Pattern_below(int n) {
  const int i = Index() - n;
  return Pattern_at(i < 1 ? 1 : i);
}

// Sets the lowest index the group may fall to. It is 2 while the low stage runs, or while the
// master hot gas valve is on and a circuit of defrost type 1 is in state 3 or 4; otherwise it is
// 1.
void Min_step_index(int low_stage_running) {
  if (low_stage_running) {
    Wv(rfsg_algo_sctn_status_ext, 2);
    Refr.min_index = 2;
    return;
  }
  Wv(rfsg_algo_sctn_status_ext, 0);
  Refr.min_index = 1;
  // Reading the circuits changes the shared circuit selection, which is restored at the end.
  const uint8_t ct_saved = Refr.circuit;
  Refr_set_circuit(1);
  int valve = 0;
  const bool hot_gas = Read_digi(rfct_defr_mast_hot_gas_vlv, &valve) && valve;
  if (hot_gas) {
    const int n = Rv(rfct_num_of_circuits);
    for (int ct = 1; ct <= n && ct <= REFR_CIRCUITS; ++ct) {
      Refr_set_circuit(ct);
      const int s = Rv(rfct_algo_status);
      if (Rv(rfct_defr_type) == 1 && (s == 3 || s == 4)) {
        Wv(rfsg_algo_sctn_status_ext, 1);
        Refr.min_index = 2;
        break;
      }
    }
  }
  Refr_set_circuit(ct_saved ? ct_saved : 1);
}

float Inverter_speed_step(float s, float min, float max, float psi, float ref) {
  const float e = std::fabs(Divided(psi - ref));
  Refr.dims[DK_SENS] = Reaction_row(rfcp_inv_react_time);
  const float f = Rf(refr_inverter_diff_mult);
  // The change is cut to a whole number before weighting: an error of 2.6 with a multiplier of 1.5
  // gives 3, and a weight of 2 makes it 6.
  int r = int(e * f);
  if (Rv(refr_two_stage_cntl_enabl) && !Rv(rfsg_low_side) && Rf(rfsg_var_speed_hiside_max_dev) < e)
    r = int(e * (f + 1));
  const float weight = float(Rv(rfcp_inv_weight_factor));
  const int g = Refr.suction_group;
  int idx = Index();
  if (Refr.step_up) {
    // At the upper speed limit the next fixed step is added and the speed restarts from the value
    // stored for the new index. Index 1 also goes this way, because the speed there is forced to
    // 0.
    if ((s >= max && idx < Max_pattern()) || idx == 1) {
      Pattern_step(1, 1);
      idx = Index();
      s = Db_getfval(rfcp_inv_startup_speed, g, idx);
    } else {
      s += float(r) * weight;
    }
  } else if (Refr.step_down) {
    const bool at_min = s <= min;
    if (at_min && Refr.min_index == 2 && idx > 2) {
      if (idx > 3) s = Db_getfval(rfcp_inv_downstart_speed, g, idx - 1);
      Pattern_step(0, 1);
    } else if (at_min && Refr.min_index == 1 && idx > 1) {
      if (idx > 2) s = Db_getfval(rfcp_inv_downstart_speed, g, idx - 1);
      Pattern_step(0, 1);
    } else {
      s -= float(r) * weight;
    }
  }
  if (s < min) s = min;
  if (s > max) s = max;
  if (Index() == 1) s = 0;
  return s;
}

// One pass for the selected group; a nonzero v brings in the inverter. The accumulator proposes a
// direction, inverter and minimum index correct it, and the countdown decides when it is carried
// out. The neutral zone replaces that last part in groups without an inverter.
void Capacity_control_step(int v) {
  const int g = Refr.suction_group;
  Refr.step_up = Refr.step_down = 0;
  const float ref = Rf(rfsg_target_psi) + Rf(rfsg_algo_psi_adj) + Night_setback_offset();
  Wf(rfsg_algo_reference, ref);
  float p = 0;
  Read_anlg(rfsg_sctn_psi, &p);

  const int a = Roc_accumulate(p, ref);
  Wv(rfsg_adjusted_accum, a);
  if (a > Rv(rfsg_roc_accum_limit))
    Refr.step_up = 1;
  else if (a <= 0)
    Refr.step_down = 1;

  float s = 0;
  const float min = Rf(rfcp_sctn_min_speed), max = Rf(rfcp_sctn_max_speed);
  if (v) {
    s = Comp1(rfcp_algo_inv_pct);
    // The inverter follows the sign of the error directly: below the reference nothing is added
    // and the speed may drop, above it the reverse, whatever the accumulator still holds.
    if (s >= min && p < ref) {
      Refr.step_up = 0;
      if (s > min) Refr.step_down = 1;
    }
    if (s <= max && p > ref) {
      Refr.step_down = 0;
      if (s < max) Refr.step_up = 1;
    }
  }
  bool low_running = false;
  if (Rv(refr_two_stage_cntl_enabl) && !Rv(rfsg_low_side)) {
    int low = Refr_group_of_rack(Refr.rack, 1);
    if (low && !Db_getval(rfsg_low_side, low)) low = Refr_group_of_rack(Refr.rack, 2);
    low_running = low && Db_getval(refr_rack_pattern1_index, low) > 1;
  }
  // This must come before the test on the index below, which relies on the min_index it sets.
  Min_step_index(low_running);
  const int idx = Index();
  if (idx <= Refr.min_index) Refr.step_down = 0;

  const uint16_t cur = Pattern_at(idx);
  uint16_t mask = 0;
  // The mask holds the steps that would switch on when going up, or off when going down.
  if (Refr.step_up) mask = uint16_t(Pattern_above(Refr.step_size) & ~cur);
  else if (Refr.step_down) mask = uint16_t(cur & ~Pattern_below(Refr.step_size));
  const bool unloader_only = Unloader_only(mask);
  if (Refr.step_up || Refr.step_down) Sensitivity_update(unloader_only ? 4 : 0, p, ref);
  // Between its speed limits the inverter can adjust in each pass, so the countdown is bypassed.
  if (v && idx > 1 && ((Refr.step_up && s < max) || (Refr.step_down && s > min)))
    Wv(rfsg_actual_sensitivity, 0);
  // High discharge comes after the other decisions so that it overrides them with an immediate
  // step down.
  if (Refr.unload_on_high_discharge_flag[Refr.rack - 1]) {
    Refr.step_down = 1;
    Refr.step_up = 0;
    Wv(rfsg_actual_sensitivity, 0);
  }

  bool any_inverter = false;
  const int ncomp = Db_getval(rfcp_num_of_comp, g);
  for (int c = 1; c <= ncomp && c <= REFR_COMPS; ++c)
    if (Db_getval(rfcp_inv_cntl_type, g, c) != 0) any_inverter = true;
  const bool rotate = Rv(rfcp_rotate_comp_enabl) != 0;

  if (!any_inverter && Rv(rfsg_use_neutral_zone)) {
    Nz_group_rec& r = Refr.nz_group[g - 1];
    const float tref = Tsat_f(ref);
    // An actual value of 0 kelvin lands in the lowest zone, so the group unloads at the fast rate.
    r.actual = Refr.unload_on_high_discharge_flag[Refr.rack - 1] ? 0 : Deg_f_to_kelvin(Tsat_f(p));
    r.setpoint = Deg_f_to_kelvin(tref);
    r.period = uint8_t(Db_getval(syst_refr_algo_interval));
    r.index = uint16_t(idx);
    const int maxp = Max_pattern();
    r.up_index = uint16_t(idx + 1 >= maxp ? maxp : idx + 1);
    r.down_index = uint16_t(idx - 1 <= Refr.min_index ? Refr.min_index : idx - 1);
    const float nz = Rf(rfsg_neutral_zone_psi);
    // Pressure and saturation temperature are not proportional, so each width is converted at the
    // present reference; 1.8 turns Fahrenheit differences into kelvin.
    r.zone_width = (Tsat_f(ref + nz) - tref) / 1.8f;
    r.minus_width = (Tsat_f(ref + nz * Rf(rfsg_minus_mult)) - tref) / 1.8f;
    r.plus_width = (Tsat_f(ref + nz * Rf(rfsg_plus_mult)) - tref) / 1.8f;
    r.plus_secs = uint16_t(Rv(rfsg_plus_zone_secs));
    r.fast_plus_secs = uint16_t(float(Rv(rfsg_plus_zone_secs)) * Rf(rfsg_plus_secs_mult));
    r.minus_secs = uint16_t(Rv(rfsg_minus_zone_secs));
    r.fast_minus_secs = uint16_t(float(Rv(rfsg_minus_zone_secs)) * Rf(rfsg_minus_secs_mult));
    r.enabled = 1;
    Nz_group_step(&r);
    Wv(rfsg_nz_slope, r.slope);
    Wv(rfsg_nz_count_up, r.up_count);
    Wv(rfsg_nz_count_dn, r.down_count);
    int cursor = Rv(rfsg_nz_cursor);
    if (cursor < 1 || cursor > 360) cursor = 1;
    Gl_putfval(p - ref, rfsg_nz_sample, g, cursor);
    Wv(rfsg_nz_cursor, cursor >= 360 ? 1 : cursor + 1);
    Wv(rfsg_nz_zone, r.zone);
    if (r.result_index < idx) Refr.pending_suct_status = 2;
    if (r.result_index > idx) Refr.pending_suct_status = 1;
    if (rotate && Refr.pending_suct_status == 2 && !unloader_only) Rotate_lead();
    Capctl_set_index(r.result_index);
  } else if (Rv(rfsg_actual_sensitivity) == 0 && (Refr.step_up || Refr.step_down)) {
    if (v) {
      s = Inverter_speed_step(s, min, max, p, ref);
      if (Index() != idx)
        Timer_start(Sg_timer(SGT_INV_RAMP), uint16_t(Rv(rfsg_inv_rampup_delay) * 60));
      // At a speed limit the next change would be a fixed step, so it has to wait out the full
      // countdown.
      if ((Refr.step_up && s >= max) || (Refr.step_down && s <= min))
        Wv(rfsg_actual_sensitivity, Rv(rfcp_max_sensitivity_cntr));
      const uint8_t cp = Refr.compressor;
      for (int c = 1; c <= ncomp && c <= REFR_COMPS; ++c) {
        Refr_set_comp(c);
        const int type = Rv(rfcp_inv_cntl_type);
        if (type == 0) continue;
        float sc = s;
        // A compressor that is off and not overridden is given its start speed, so it does not
        // start at the speed of the running ones.
        if (Digi_override(rfcp_outp) == 0 && !Comp_output_on()) sc = Rf(rfcp_sctn_start_speed);
        if (type == 1) Anlg_if_auto(rfcp_inv_speed, sc);
        Wf(rfcp_algo_inv_pct, sc);
      }
      Refr_set_comp(cp);
    } else {
      Pattern_step(Refr.step_up, 1);
    }
    if (Refr.step_down && rotate && !unloader_only) Rotate_lead();
  }

  if (v && Rv(rfsg_inv_rampup_enable)) {
    Timer16* t = Sg_timer(SGT_INV_RAMP);
    const int now_idx = Index();
    if (now_idx == 1) {
      Timer_stop(t);
    } else if (*t == 0) {
      // The delay after an inverter step has passed: the inverter takes over the last fixed step
      // when it has the spare speed for it.
      const float sp = Comp1(rfcp_algo_inv_pct);
      const float b = Comp1(rfcp_btus);
      // Spare is the capacity compressor 1 has left at its present speed: 100000 at 60 percent
      // leaves 40000. A fixed step of 20000 fits if the configured margin is below 20000, and the
      // speed then becomes 60 + 20 = 80 percent.
      const float spare = b - b * sp / 100;
      const uint16_t diff = uint16_t(Pattern_at(now_idx) ^ Pattern_at(now_idx - 1));
      float c = 99999.0f;
      for (int bit = 0; bit < 16; ++bit)
        if (diff & (1u << bit)) {
          c = Db_getfval(rfsg_point_capacity, g, bit + 1);
          break;
        }
      if (Rf(rfsg_inv_rampup_diff) + c < spare && b > 0) {
        Pattern_step(0, 0);
        float ns = sp + c / b * 100;
        if (ns > max) ns = max;
        const uint8_t cp = Refr.compressor;
        Refr_set_comp(1);
        Anlg_if_auto(rfcp_inv_speed, ns);
        Wf(rfcp_algo_inv_pct, ns);
        Refr_set_comp(cp);
        Wf(rfsg_current_capacity, Group_capacity());
        Timer_start(t, uint16_t(Rv(rfsg_inv_rampup_delay) * 60));
      }
    }
  }
  // The minimum can rise while the index is still 1, so it is enforced after every path.
  if (Index() < Refr.min_index) Capctl_set_index(Refr.min_index);
  // Stored last, because the accumulator and the sensitivity update need the previous pass's
  // pressure.
  Refr.prev_psi[g - 1] = p;
}
