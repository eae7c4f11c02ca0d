// Defrost schedule of standard circuits, the outputs of the defrost states and the evaporator
// fans around a defrost.
#include "control/REFR-INT.h"

namespace {
// Clamps the configured count to 0..REFR_CASES, so loops bounded by it stay inside arrays of
// REFR_CASES entries such as those in Fan_start_temp_check.
int Num_sensors() {
  const int n = Rv(rfct_num_of_sensors_per_circ);
  return n < 0 ? 0 : (n > REFR_CASES ? REFR_CASES : n);
}
int Pump_out_minutes() { return Rv(rfct_pump_out_enabl) ? Rv(rfct_defr_pump_out_interval) : 0; }
// Leaves DK_ASCHD in the shared Refr.dims set to this slot; the callers here do not restore it.
int Start_time(int slot) {
  Refr.dims[DK_ASCHD] = slot;
  return Rv(rfct_defr_start_time);
}
// False while an override is present, so code that tests this first leaves an overridden fan
// output alone.
bool Fan_free() { return Point_configured(rfct_fan_cntl) && Digi_override(rfct_fan_cntl) == 0; }
bool Fan_on() { return Digi_value(rfct_fan_cntl) != 0; }
bool Time_delay() { return Rv(rfct_defr_strt_fan_ontime) != 0; }
void Start_fan_delay_timer() {
  Timer_start(Ct_timer(CT_FAN_DELAY), Minutes_to_ticks(Rv(rfct_defr_fan_delay_time_sp)));
}
bool Stop_temp_reached() {
  // The cast drops the fraction of the setpoint before comparing: 38.7 is tested as 38.0.
  return Select_case_sensor() >= float(int32_t(Rf(rfct_defr_fan_stop_temp_sp)));
}

// The fans after a defrost (states 2 and 9).
void Fan_block_after_defrost() {
  if (!Rv(rfct_fan_control_enable) || !Fan_free()) return;
  Circuit_work& w = Cw();
  if (!Rv(rfct_defr_fans_on_during_def)) {
    if (Time_delay()) Start_fan_delay_timer();
    // Hands the fans over to Fan_delay_step, which clears this flag and forces them on once the
    // delay is over.
    w.fan_delay = 1;
  } else if (!Fan_on()) {
    if (Rv(rfct_defr_stop_fan_ontemp)) {
      if (Time_delay()) Start_fan_delay_timer();
      w.fan_delay = 1;
    }
  } else if (Rv(rfct_defr_stop_fan_ontemp) && Stop_temp_reached()) {
    // Only running fans get here. Once they are off, a later call takes the branch above and sets
    // up the delayed restart.
    Digi_force(rfct_fan_cntl, 0);
  }
}

void Valve_off_if(int enabled, int holder) {
  // Does nothing for a missing point, so callers need not test whether the holder is configured.
  if (enabled && Point_configured(holder)) Digi_if_auto(holder, 0);
}

// Refrigeration output of a valve circuit in states 3 and 4; true once the valve has been
// released (the defrost relay may come on).
bool Valve_in_defrost() {
  // Works over several calls. The first after regulation requests a step init and works out the
  // closing time, the next clears the request if it is still set, and a later one writes the
  // defrost position and arms the release timer. Until that timer is armed the answer is false.
  Circuit_work& w = Cw();
  Valve_rec& v = w.valve;
  const int vo = rfct_temp_cntl_vo;
  if (!Point_configured(vo)) return true;
  const int defr_type = Rv(rfct_defr_type);
  if (v.regulated) {
    Gl_putval(1, anlg_need_step_init, vo, DIMLIST, Refr.dims);
    v.regulated = 0;
    w.release_armed = 0;
    const int32_t opening = Db_getval(anlg_current_value, vo, DIMLIST, Refr.dims);   // tenths
    if (defr_type == 2 || opening == 0) {
      w.close_time = 0;
    } else {
      int32_t rate = Db_getval(anlg_step_rate, vo, DIMLIST, Refr.dims);
      if (rate <= 0) rate = 1;
      // The opening is in tenths of a percent, hence the 1000. With opening 500 (50.0 %), 2000
      // steps and rate 100, the valve has 1000 steps to travel and close_time is 10.
      w.close_time = uint16_t(opening * Db_getval(anlg_max_steps, vo, DIMLIST, Refr.dims) / rate / 1000);
    }
    return false;
  }
  if (Db_getval(anlg_need_step_init, vo, DIMLIST, Refr.dims) == 1) {
    Gl_putval(0, anlg_need_step_init, vo, DIMLIST, Refr.dims);
  } else {
    Gl_putfval(Rv(rfct_eepr_in_defrost) ? 100.0 : 0.0, anlg_current_value, vo, DIMLIST, Refr.dims);
    // Type 2 never arms the release, so this function keeps returning false for it;
    // Outputs_defrosting does not switch the relay for that type anyway.
    if (defr_type != 2 && !w.release_armed) {
      Bdpt me;
      Db_get_bdpt(&me, vo, DIMLIST, Refr.dims);
      // k counts the valve-controlled circuits in state 3 or 4 whose valve shares this one's
      // address and module, itself included; m is the longest closing time among them. The wait is
      // their product: an own time of 10 with neighbours at 14 and 6 gives 3 * 14 = 42.
      int k = 1;
      int m = w.close_time;
      const int g0 = Refr.suction_group, c0 = Refr.circuit;
      for (int g = 1; g <= REFR_GROUPS; ++g) {
        for (int ct = 1; ct <= REFR_CIRCUITS; ++ct) {
          if (g == g0 && ct == c0) continue;
          const int s = Db_getval(rfct_algo_status, g, ct);
          if (s != 3 && s != 4) continue;
          if (Db_getval(rfct_temp_cntl_enabl, g, ct) != 2) continue;
          if (!Db_checkbp(vo, g, ct)) continue;
          Bdpt other;
          if (Db_get_bdpt(&other, vo, g, ct) != AOK) continue;
          if (other.addr != me.addr || other.module != me.module) continue;
          ++k;
          const int ot = Refr.circ[g - 1][ct - 1].close_time;
          if (ot > m) m = ot;
        }
      }
      Timer16* t = Ct_timer(CT_VALVE_RELEASE);
      if (m == 0)
        Timer_stop(t);
      else
        Timer_start(t, uint16_t(m * k > 0xFFFE ? 0xFFFE : m * k));
      w.release_armed = 1;
    }
  }
  return w.release_armed && !Timer_running(Ct_timer(CT_VALVE_RELEASE));
}

void Outputs_defrosting() {
  Circuit_work& w = Cw();
  // One-shot flag set by Scheduled_defrost_step. Forcing the fans on at each pass would undo the
  // stop on temperature further down. If a pump-out ran first, state 8 has already used the flag
  // up.
  if (w.defrost_started) {
    Fans_during_defrost();
    w.defrost_started = 0;
  }
  const int enabl = Rv(rfct_temp_cntl_enabl);
  bool released = true;
  if (enabl == 2)
    released = Valve_in_defrost();
  else if (Point_configured(rfct_temp_cntl))
    Digi_if_auto(rfct_temp_cntl, 0);
  // The relay waits for the valve release, so defrost heat does not come on while the valve is
  // still travelling. Without valve control, released stays true and there is no wait.
  if (Rv(rfct_defr_type) != 2 && released && Point_configured(rfct_defr)) {
    if (!Digi_value(rfct_defr)) {
      Digi_if_auto(rfct_defr, 1);
      if (Rv(rfct_defr_type) == 1 && Point_configured(rfct_defr_mast_hot_gas_vlv)) {
        Digi_if_auto(rfct_defr_mast_hot_gas_vlv, 1);
        if (Refr.rack >= 1) Refr.hot_gas_use[Refr.rack - 1] = 1;
      }
    }
  }
  if (Rv(rfct_term_output_each_case)) {
    for (int ca = 1; ca <= REFR_CASES; ++ca) {
      Refr.dims[DK_CA] = ca;
      if (Point_configured(rfct_defr_term)) Digi_if_auto(rfct_defr_term, w.term_flags[ca - 1]);
    }
    // The dims are shared by later point lookups, so the case index has to go back to 1 after the
    // loop.
    Refr.dims[DK_CA] = 1;
  }
  if (Rv(rfct_fan_control_enable) && Fan_free()) {
    // With no drip interval the fan delay is started here already. Each pass restarts the timer,
    // so the delay counts from the last pass through the defrost state.
    const bool zero_drip = Rv(rfct_defr_dripdown_interval) == 0;
    if (!Rv(rfct_defr_fans_on_during_def)) {
      if (zero_drip && Time_delay()) {
        Start_fan_delay_timer();
        w.fan_delay = 1;
      } else {
        Digi_force(rfct_fan_cntl, 0);
      }
    } else if (Rv(rfct_defr_stop_fan_ontemp) && Stop_temp_reached()) {
      Digi_force(rfct_fan_cntl, 0);
    } else if (zero_drip && Rv(rfct_defr_stop_fan_ontemp) && Time_delay()) {
      Start_fan_delay_timer();
      w.fan_delay = 1;
    }
  }
  Valve_off_if(Rv(rfct_pump_out_enabl), rfct_pump_out_valve);
  Valve_off_if(Rv(rfct_equalize_enabl), rfct_equalize_valve);
}
}  // namespace

// Switches an active defrost relay off with the termination outputs and releases the master
// hot-gas valve; in the drip it also starts the drip timer.
void Defrost_relay_off(bool drip) {
  // Acting only on a relay that is on makes the drip timer start once, at the switch-off; repeated
  // calls in the drip state do not restart it.
  if (Point_configured(rfct_defr) && Digi_value(rfct_defr)) {
    Digi_if_auto(rfct_defr, 0);
    if (Rv(rfct_term_output_each_case)) {
      for (int ca = 1; ca <= REFR_CASES; ++ca) {
        Cw().term_flags[ca - 1] = 0;
        Refr.dims[DK_CA] = ca;
        if (Point_configured(rfct_defr_term)) Digi_if_auto(rfct_defr_term, 0);
      }
      Refr.dims[DK_CA] = 1;
    }
    Master_hot_gas_release();
    if (drip) Timer_start(Ct_timer(CT_DRIP), uint16_t(Rv(rfct_defr_dripdown_interval)));
  }
}

// Times are HHMM numbers and the end is exclusive, so zero minutes gives an empty window. The
// minutes of the start are added to the length before it is turned into HHMM. Start 2350 with 30
// minutes: 50 + 30 = 80 becomes 120, and the end is 2350 + 120 - 50 = 2420. That passes midnight,
// so it wraps to 20 and the window holds from 2350 or before 0020.
bool Defrost_window_open(int start, int minutes, int now) {
  const int m = start % 100;
  int length = m + minutes;
  if (length > 59) length = (length / 60) * 100 + length % 60;
  int end = uint16_t(start + length - m);
  if (end < 2360) return start <= now && now < end;
  end %= 2400;
  return now >= start || now < end;
}

// Returns the number of the slot whose window is open now, or 0 if there is none or the defrost is
// to be skipped.
int Defrost_schedule() {
  const int32_t now_sec = Db_getval(syst_current_tot_sec);
  // A defrost may run if skipping is disabled, if the minimum number of hours since the last
  // completed one has passed, or if the override is enabled and the dewpoint is above its
  // setpoint.
  const bool skip_ok =
      Rv(rfct_defr_skip_enable) == 0 ||
      !(Rv(rfct_defr_time_completed) + Rv(rfct_defr_min_time_between) * 3600 > now_sec) ||
      (Rv(rfct_defr_skip_override) &&
       Rf(rfct_defr_skip_override_sp) < Db_getfval(glob_calculated_dewpoint));
  if (!skip_ok) return 0;
  const int duration = Dual_temp_active() ? Rv(rfct_alt_defr_interval) : Rv(rfct_defr_interval);
  // Stretches the window to the minimum defrost time. A duration of 20 with a minimum of 30 and 5
  // minutes of pump-out gives 20 + 10 + 5 = 35.
  int extra = 0;
  if (Rv(rfct_min_defr_enable) && duration < Rv(rfct_min_defr_time))
    extra = Rv(rfct_min_defr_time) - duration;
  const int minutes = duration + extra + Pump_out_minutes();
  const int now = Db_getval(syst_current_time);
  int n = Rv(rfct_defr_num_per_day);
  if (n > 12) n = 12;
  // Searches downwards, so where windows overlap the highest slot number wins.
  for (; n >= 1; --n)
    if (Defrost_window_open(Start_time(n), minutes, now)) return n;
  return 0;
}

bool Min_defrost_window_open() {
  // Uses the slot latched at the start of the defrost, not a new search; without a latched slot
  // the answer is false.
  const int slot = Cw().sched_slot;
  if (slot < 1 || slot > 12) return false;
  return Defrost_window_open(Start_time(slot), Rv(rfct_min_defr_time) + Pump_out_minutes(),
                             Db_getval(syst_current_time));
}

int Scheduled_defrost_step(int state) {
  Circuit_work& w = Cw();
  const int slot = Defrost_schedule();
  // The latch is released only when no window is open, so a defrost that ends early is not started
  // again in the same window. Windows that follow each other without a gap likewise give a single
  // start.
  if (slot == 0) {
    w.sched_slot = 0;
    return state;
  }
  const int manual = Rv(rfct_manual_defr_state);
  // A manual state of 1 or 2 holds the start back without latching the slot, so it can still start
  // if that state clears while the window is open.
  if (w.sched_slot != 0 || manual == 1 || manual == 2) return state;
  if (Rv(rfct_pump_out_enabl)) {
    state = 8;
    Timer_start(Ct_timer(CT_PUMP_OUT), Minutes_to_ticks(Rv(rfct_defr_pump_out_interval)));
  } else {
    state = 3;
  }
  w.sched_slot = uint8_t(slot);
  w.defrost_started = 1;
  return state;
}

void Defrost_state_outputs(int state) {
  const int enabl = Rv(rfct_temp_cntl_enabl);
  const bool relay = enabl == 1 && Point_configured(rfct_temp_cntl);
  switch (state) {
    case 2:
      Defrost_relay_off(true);
      // After an equalize phase the relay is already off and Defrost_relay_off starts no drip
      // timer; closing the open equalize valve starts it instead.
      if (Rv(rfct_equalize_enabl) && Point_configured(rfct_equalize_valve) &&
          Digi_value(rfct_equalize_valve)) {
        Digi_if_auto(rfct_equalize_valve, 0);
        Timer_start(Ct_timer(CT_DRIP), uint16_t(Rv(rfct_defr_dripdown_interval)));
      }
      if (relay) Digi_if_auto(rfct_temp_cntl, 0);
      Valve_off_if(Rv(rfct_pump_out_enabl), rfct_pump_out_valve);
      Fan_block_after_defrost();
      break;
    case 3:
    case 4: Outputs_defrosting(); break;
    case 8:
      if (Cw().defrost_started) {
        Fans_during_defrost();
        Cw().defrost_started = 0;
      }
      if (enabl == 2)
        Cw().valve.regulated = 1;
      else if (Point_configured(rfct_temp_cntl) && !Digi_value(rfct_temp_cntl))
        Digi_if_auto(rfct_temp_cntl, 1);
      if (Point_configured(rfct_defr)) Digi_if_auto(rfct_defr, 0);
      Valve_off_if(1, rfct_pump_out_valve);
      Valve_off_if(Rv(rfct_equalize_enabl), rfct_equalize_valve);
      break;
    case 9:
      if (relay) Digi_if_auto(rfct_temp_cntl, 0);
      // Must come before the plain switch-off below: it acts only on a relay that is still on, and
      // would otherwise skip the termination outputs and the hot-gas release.
      Defrost_relay_off(false);
      if (Point_configured(rfct_defr)) Digi_if_auto(rfct_defr, 0);
      Valve_off_if(Rv(rfct_pump_out_enabl), rfct_pump_out_valve);
      if (Point_configured(rfct_equalize_valve)) Digi_if_auto(rfct_equalize_valve, 1);
      Fan_block_after_defrost();
      break;
    default: break;
  }
}

void Fans_during_defrost() {
  if (Rv(rfct_fan_control_enable) && Rv(rfct_defr_fans_on_during_def) && Fan_free() && !Fan_on())
    Digi_force(rfct_fan_cntl, 1);
}

void Fan_delay_step() {
  Circuit_work& w = Cw();
  bool over;
  // Three ways to end the delay: at once when delay control is off, on the coil temperature when
  // no start time is used, otherwise on the timer.
  if (Rv(rfct_defr_fan_delay_cntl) == 0) {
    over = true;
  } else if (!Time_delay()) {
    over = Fan_start_temp_check() == 0;
  } else {
    Timer16* t = Ct_timer(CT_FAN_DELAY);
    over = Timer_check_start(t, Minutes_to_ticks(Rv(rfct_defr_fan_delay_time_sp)));
    if (over) Timer_stop(t);
  }
  if (!over) return;
  // The delay ends even when the fan output is overridden; the fans are then just not forced on.
  w.fan_delay = 0;
  if (Fan_free()) Digi_force(rfct_fan_cntl, 1);
}

// Returns 1 to keep the fans waiting and 0 to let them start. With setpoint 30 and readings 25 and
// 33, method 0 (all must be below) gives 1, method 1 (one below is enough) gives 0, and method 2
// (average 29) gives 0. Higher methods pick one sensor, so method 4 reads sensor 2 and gives 1.
int Fan_start_temp_check() {
  int n = Num_sensors();
  if (Rv(rfct_defr_term_type) == 0 && Rv(rfct_term_input_each_case) == 0) n = n > 0 ? 1 : 0;
  const float sp = Rf(rfct_defr_fan_start_temp_sp);
  const int method = Rv(rfct_defr_fan_start_method);
  int answer;
  float values[REFR_CASES] = {};
  bool ok[REFR_CASES] = {};
  for (int i = 0; i < n; ++i) {
    Refr.dims[DK_CA] = i + 1;
    ok[i] = Point_configured(rfct_anlg_defr_term) && Read_anlg(rfct_anlg_defr_term, &values[i]);
    // A reading with an error status is left out of every method. With no valid sensor at all,
    // method 0 lets the fans start while methods 1 and 2 keep them waiting.
    if (ok[i] && Db_getval(anlg_value_error, rfct_anlg_defr_term, DIMLIST, Refr.dims) != 0)
      ok[i] = false;
  }
  Refr.dims[DK_CA] = 1;
  if (method == 0) {
    answer = 0;
    for (int i = 0; i < n; ++i)
      if (ok[i] && values[i] >= sp) answer = 1;
  } else if (method == 1) {
    answer = 1;
    for (int i = 0; i < n; ++i)
      if (ok[i] && values[i] < sp) answer = 0;
  } else if (method == 2) {
    int count = 0;
    float sum = 0;
    for (int i = 0; i < n; ++i)
      if (ok[i]) ++count, sum += values[i];
    answer = count > 0 && sum / float(count) < sp ? 0 : 1;
  } else {
    const int k = method - 2;
    answer = (k <= n && ok[k - 1] && values[k - 1] < sp) ? 0 : 1;
  }
  return answer;
}

namespace {
// The safe time applies only where the fans wait for a temperature, since a timed delay ends by
// itself.
bool Safe_time_settings() {
  return Rv(rfct_fan_control_enable) && Rv(rfct_defr_fan_delay_cntl) &&
         Rv(rfct_defr_strt_fan_ontime) == 0;
}
}  // namespace

void Fan_safe_time_start() {
  if (!Safe_time_settings() || !Fan_free() || Fan_on()) return;
  Timer_start(Ct_timer(CT_SAFE_TIME), Minutes_to_ticks(Rv(rfct_fan_start_safe_time)));
  Cw().safe_time = 1;
}

void Fan_safe_time_step() {
  Circuit_work& w = Cw();
  if (!Safe_time_settings() || !w.safe_time) return;
  Timer16* t = Ct_timer(CT_SAFE_TIME);
  // The fans already run, so the limit is no longer needed and is cancelled.
  if (Fan_free() && Fan_on()) {
    Timer_stop(t);
    w.safe_time = 0;
    return;
  }
  if (Timer_check_start(t, Minutes_to_ticks(Rv(rfct_fan_start_safe_time)))) {
    Timer_stop(t);
    // On expiry the temperature wait is dropped too, so the fans start even if the sensors never
    // fall below the setpoint.
    w.fan_delay = 0;
    if (Fan_free()) Digi_force(rfct_fan_cntl, 1);
    w.safe_time = 0;
  }
}
