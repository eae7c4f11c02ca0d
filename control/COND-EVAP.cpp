// Evaporative condenser of a rack, and every condenser whose fans are one single or two-speed
// fan: fan demands with the speed-change pauses, louver and spray-pump demands, the lead pump with
// daily rotation and failover, freeze protection, the sump's fill and dump valves, and the
// outputs with their proof verification.
#include "alarms/ALARMS.h"
#include "control/REFR-INT.h"

namespace {
Cond_evap& Ev() { return Cr().evap; }

constexpr int EVAP_PUMP_PROOF_SECS = 300;

// Selects the pump, counted from 1, in the shared Refr.dims. It has to run before a pump's output,
// status or proof is used, and the selection stays until the next call.
void Evap_set_pump(int p) { Refr.dims[DK_2] = p; }
int Num_pumps() {
  const int n = Rv(rfcd_evap_num_of_pumps);
  return n < 0 ? 0 : (n > REFR_PUMPS ? REFR_PUMPS : n);
}
// Rack and pump both count from 1, so a pump number of 0 would index before the array.
Timer16* Pump_timer(int p) { return &Refr_timers.evap_pump[Refr.rack - 1][p - 1]; }

// A readable proof input: true with *on set; false when the input has no point or no value.
bool Proof(int holder, int* on) { return Read_digi(holder, on); }

// The alarm value goes to the alarm unless it raises (0) while the rack's alarm override runs.
void Evap_alarm(int alarm, int i1, int i2, int value) {
  // Only raising is held back; a value of 1, which clears the alarm, still goes through during the
  // override.
  if (value == 0 && Rack_override_running()) return;
  Alarm_check_value(alarm, i1, i2, 0, value);
}

// High pressure judged as the fan stages judge it: method 1 by the setpoint after the delay,
// method 0 by the bypass cut-out and cut-in. Returns true while the high-pressure state holds.
bool High_pressure_state(float p, int status) {
  if (Rv(rfcd_bypass_clear_method) == 1) {
    const float sp = Rf(rfcd_high_pressure_sp);
    Timer16* hp = Rack_timer(COND_T_HIGH_PRESS);
    // Status 6 means the state already holds, so the delay applies to entering it and not to
    // staying in it.
    bool judge = status == 6;
    if (!judge && p > sp) judge = Timer_check_start(hp, uint16_t(Rv(rfcd_high_press_delay))) != 0;
    if (!judge) return false;
    if (p >= sp) return true;
    Timer_stop(hp);
    return false;
  }
  const int bs = Rv(rfcd_inv_bypass_stat);
  // Entry needs the cut-out, staying only the cut-in. With a cut-out of 300 and a cut-in of 250,
  // the state starts above 300, still holds at 270 and ends below 250 once the bypass status is 0.
  if (status == 6 || (p > Rf(rfcd_bypass_cutout_sp) && (bs == 0 || bs == 1)))
    return p >= Rf(rfcd_bypass_cutin_sp) || bs != 0;
  return false;
}

void Set_high_pressure_demands(Cond_evap& e) {
  if (Rv(rfcd_evap_louver_cntl_enabl)) e.louver = 1;
  if (Num_pumps() > 0) e.pump = 1;
}
}  // namespace

// Override codes 2, 4 and 5 count as held. The output steps then leave the point alone and only
// report its value.
bool Digi_held(int holder) {
  const int s = Digi_override(holder);
  return s == 2 || s == 4 || s == 5;
}

// Stops the lead pump and hands the lead to the other one, returning the number of the stopped
// pump, or 0 when there are fewer than two. The new lead is not started here; Evap_pump_step does
// that. The stopped pump stays selected on return.
int Evap_pump_rotate() {
  Cond_evap& e = Ev();
  if (Num_pumps() < 2) return 0;
  const int stopped = e.lead + 1;
  Evap_set_pump(stopped);
  Digi_if_auto(rfcd_evap_pump_outp, 0);
  Wv(rfcd_evap_pump_status, 0);
  Timer_stop(Pump_timer(stopped));
  // The lead is zero-based and alternates between the first two pumps, also when more are
  // configured.
  e.lead = uint8_t(e.lead ? 0 : 1);
  return stopped;
}

// Leaves the last pump selected, so a caller that goes on with the lead pump must select it again.
void Evap_all_pumps(int value, int status) {
  const int n = Num_pumps();
  for (int p = 1; p <= n; ++p) {
    Evap_set_pump(p);
    Digi_if_auto(rfcd_evap_pump_outp, value);
    Wv(rfcd_evap_pump_status, status);
  }
}

// Updates the louver, pump and freeze flags in the rack's state, which the output steps read
// later. The status is changed only when a demand flips: 3 for on, 4 for off.
void Evap_louver_pump_demand(int* status) {
  Cond_rack& c = Cr();
  Cond_evap& e = c.evap;
  const int type = Rv(rfcd_cntl_sensor_type);
  const bool pressure = type == 4 || type == 1;
  float v = c.value;
  bool have = true;
  // A failed pressure read skips the louver and pump decisions, which keep their last demand;
  // rotation and freeze protection still run.
  if (pressure) have = Read_anlg(type == 4 ? rfcd_dleg_psi : rfcd_dsch_psi, &v);

  if (Rv(rfcd_evap_daily_rotation_enabl)) {
    const int32_t sec = Db_getval(syst_current_day_sec);
    // Rotation happens once in the first ten seconds of the day. The flag stops a second pass in
    // that window from rotating back, and the last seconds before midnight arm it again.
    if (sec < 10 && !e.rotation_done) {
      Evap_pump_rotate();
      e.rotation_done = 1;
    } else if (sec > 86350) {
      e.rotation_done = 0;
    }
  }
  if (e.rotation_request) {
    // After a failover the failed pump gets another try. The wait counts passes, so with an
    // interval of 5 the lead changes back on the 501st.
    if (++e.rotation_wait > Db_getval(syst_cond_algo_interval) * 100) {
      Evap_pump_rotate();
      e.rotation_request = 0;
      e.rotation_wait = 0;
    }
  }
  if (have) {
    if (Rv(rfcd_evap_louver_cntl_enabl)) {
      const float ci = pressure ? Rf(rfcd_evap_louver_ci_sp) : Rf(rfcd_evap_dleg_louver_ci_sp);
      const float co = pressure ? Rf(rfcd_evap_louver_co_sp) : Rf(rfcd_evap_dleg_louver_co_sp);
      // Between cut-out and cut-in the demand stays as it was, which keeps the louver from cycling
      // around one value.
      if (v > ci) {
        if (!e.louver) *status = 3;
        e.louver = 1;
      } else if (v < co) {
        if (e.louver) *status = 4;
        e.louver = 0;
      }
    }
    if (Num_pumps() > 0) {
      const float ci = pressure ? Rf(rfcd_evap_pump_ci_sp) : Rf(rfcd_evap_dleg_pump_ci_sp);
      const float co = pressure ? Rf(rfcd_evap_pump_co_sp) : Rf(rfcd_evap_dleg_pump_co_sp);
      if (v > ci) {
        if (!e.pump) *status = 3;
        e.pump = 1;
      } else if (v < co) {
        if (e.pump) *status = 4;
        e.pump = 0;
      }
    }
  }
  if (Rv(rfcd_evap_freeze_protect)) {
    float t = 0;
    if (Condenser_outside_temp(&t)) {
      // The flag also has a dead band: with cut-in 35 and cut-out 38, 34 sets it, 36 keeps it and
      // 39 clears it. Without a temperature it keeps its last value.
      if (t > Rf(rfcd_evap_frzprot_co_sp)) e.freeze = 0;
      if (t < Rf(rfcd_evap_frzprot_ci_sp)) e.freeze = 1;
    }
  }
}

// Keeps two pairs of flags: low and high are what the control value asks for, out_low and out_high
// are what the fans get after the speed-change pauses. Evap_fan_outputs writes the second pair.
void Evap_fan_step() {
  Cond_rack& c = Cr();
  Cond_evap& e = c.evap;
  int status = 2;
  Condenser_air_temp_control();
  Evap_louver_pump_demand(&status);
  const int style = Rv(rfcd_fan_style);
  const bool two_motors = style == 2 && Rv(rfcd_evap_fan_motor_cnt) == 2;
  Timer16* to_high = Rack_timer(COND_T_TO_HIGH);
  Timer16* to_low = Rack_timer(COND_T_TO_LOW);
  float p = 0;
  // Reads the status of the previous pass, so it must come before the new status is written at the
  // end; that is how status 6 holds the high-pressure state.
  const bool high_pressure = Control_pressure(&p) && High_pressure_state(p, Rv(rfcd_algo_status));
  e.out_low = e.low;
  e.out_high = e.high;
  if (high_pressure) {
    status = 6;
    Set_high_pressure_demands(e);
    // High pressure skips the pauses and demands full fan at once. With two motors only the high
    // one may run, so low is taken back.
    e.low = e.high = 1;
    if (two_motors) e.low = 0;
    e.out_low = e.low;
    // When the control value or its tables are not valid, none of these branches changes the
    // demands and the fans go on as before.
    e.out_high = e.high;
  } else if (Rv(rfcd_cntl_mthd) != 2 && c.value_valid && c.tables_valid) {
    if (style == 2) {
      if (c.value > c.cut_in[0] && !(two_motors && e.high)) {
        if (!e.low) status = 3;
        e.low = 1;
      } else if (c.value < c.cut_out[0]) {
        if (e.low) status = 4;
        e.low = 0;
      }
      if (c.value > c.cut_in[1]) {
        if (!e.high) status = 3;
        e.high = 1;
      } else if (c.value < c.cut_out[1]) {
        if (e.high) status = 4;
        e.high = 0;
      }
      e.out_low = e.low;
      e.out_high = e.high;
      Set_fan(2);
      // The pauses go by the real output of fan 2 and not by the demand, since they have to know
      // what the motor was last told.
      const bool high_on = Digi_value(rfcd_fan_outp) != 0;
      const int saved = status;
      const uint16_t hi_delay = uint16_t(Rv(rfcd_evap_fan_to_hi_delay));
      const uint16_t lo_delay = uint16_t(Rv(rfcd_evap_fan_to_lo_delay));
      // Going to high, both outputs stay off until the delay has run. With a delay of 10 the low
      // speed stops first and high starts after the pause, even though high is already demanded.
      if (hi_delay && !high_on && e.high) {
        if (!Timer_check_start(to_high, hi_delay)) e.out_low = e.out_high = 0, status = saved;
      } else {
        Timer_stop(to_high);
      }
      if (lo_delay) {
        if (high_on && !e.high) {
          if (!Timer_check_start(to_low, lo_delay)) e.out_low = e.out_high = 0, status = saved;
        } else if (!high_on && Timer_running(to_low)) {
          e.out_low = 0;
        } else if (!high_on) {
          Timer_stop(to_low);
        }
      }
      if (two_motors && e.out_high) e.out_low = 0;
      if (c.value < c.cut_out[0]) {
        Timer_stop(to_high);
        Timer_stop(to_low);
      }
    } else {
      if (c.value > c.cut_in[0]) {
        if (!e.low) status = 3;
        e.low = 1;
      } else if (c.value < c.cut_out[0]) {
        if (e.low) status = 4;
        e.low = 0;
      }
      e.out_low = e.low;
      e.out_high = 0;
    }
  } else if (Rv(rfcd_cntl_mthd) == 2) {
    e.low = e.out_low = c.stage.stages_on > 0;
    e.high = e.out_high = 0;
  }
  // Comes last so that phase loss overrides every demand set above, including those of high
  // pressure.
  if (Phase_loss()) {
    status = 5;
    e.low = e.high = e.out_low = e.out_high = e.louver = e.pump = 0;
  }
  // Idle is reported only when nothing is demanded and no pause is running; a fan waiting to
  // change speed still counts as active.
  if (status == 2 && !e.out_low && !e.out_high && !e.louver && !e.pump && !Timer_running(to_high) &&
      !Timer_running(to_low))
    status = 1;
  Wv(rfcd_algo_status, status);
}

void Evap_multi_fan_step() {
  Cond_evap& e = Ev();
  Condenser_control();
  int status = Rv(rfcd_algo_status);
  // The status goes in as a local copy that is not written back, so louver and pump changes leave
  // the condenser's own status as it is.
  Evap_louver_pump_demand(&status);
  float p = 0;
  if (Control_pressure(&p)) {
    bool high;
    if (Rv(rfcd_bypass_clear_method) == 1)
      high = p > Rf(rfcd_high_pressure_sp) && *Rack_timer(COND_T_HIGH_PRESS) == 0;
    else
      high = p > Rf(rfcd_bypass_cutout_sp) && Rv(rfcd_inv_bypass_stat) == 0;
    if (high) {
      Wv(rfcd_algo_status, 6);
      Set_high_pressure_demands(e);
    }
  }
  if (Phase_loss()) {
    Wv(rfcd_algo_status, 5);
    e.louver = e.pump = 0;
  }
  Evap_sump_step();
}

void Evap_condenser_control() {
  Cond_rack& c = Cr();
  if (Rv(rfcd_fan_style) == 1) {
    Evap_multi_fan_step();
    return;
  }
  c.stages = uint8_t(Cond_stage_count());
  Set_fan(1);
  Evap_fan_step();
  Evap_sump_step();
}

// With inverter type 1 or 2 only fan 1 is driven. Otherwise fan 1 takes the low output and later
// fans the high one, each with its own proof check.
void Evap_fan_outputs() {
  Cond_evap& e = Ev();
  const int inv = Rv(rfcd_inv_cntl_type);
  const int rack = Refr.rack;
  if (inv == 1 || inv == 2) {
    Set_fan(1);
    Digi_if_auto(rfcd_fan_outp, e.out_low);
    const int st = Rv(rfcd_inv_status);
    // Statuses 2 to 5 are set elsewhere and must survive this step, so 0 and 1 are written only
    // outside that range.
    const bool held = st >= 2 && st <= 5;
    if (e.out_low) {
      if (Point_configured(rfcd_inv_run)) Digi_if_auto(rfcd_inv_run, 1);
      Wv(rfcd_inv_run_stat, 1);
      if (!held) Wv(rfcd_inv_status, 1);
      if (st >= 3 && st <= 5) {   // bypassed: the fan runs across the line
        Wf(rfcd_inv_pct, 0.0);
        if (inv == 1) Anlg_if_auto(rfcd_inv, 0.0);
      }
      Set_fan(1);
      Wv(rfcd_fan_status, 3);
    } else {
      if (Point_configured(rfcd_inv_run)) Digi_if_auto(rfcd_inv_run, 0);
      Wv(rfcd_inv_run_stat, 0);
      if (!held) Wv(rfcd_inv_status, 0);
      Wf(rfcd_inv_pct, 0.0);
      if (inv == 1) Anlg_if_auto(rfcd_inv, 0.0);
      Set_fan(1);
      Wv(rfcd_fan_status, 0);
    }
    return;
  }
  const int n = Rv(rfcd_num_of_fans);
  for (int f = 1; f <= n && f <= REFR_FANS; ++f) {
    Set_fan(f);
    if (Digi_held(rfcd_fan_outp)) {
      Wv(rfcd_fan_status, Digi_value(rfcd_fan_outp) ? 6 : 7);
      continue;
    }
    Digi_if_auto(rfcd_fan_outp, f == 1 ? e.out_low : e.out_high);
    const int st = Rv(rfcd_fan_status);
    int proof = 0;
    const bool has_proof = Proof(rfcd_fan_inp, &proof);
    if (Digi_value(rfcd_fan_outp)) {
      // A fan already reported without response keeps being judged (instead of going back to
      // verifying every other step).
      if (st != 3 && st != 4 && st != 5) {
        Wv(rfcd_fan_status, 4);
      } else if (!has_proof) {
        Wv(rfcd_fan_status, 3);
      } else if (proof) {
        Wv(rfcd_fan_status, 3);
        Alarm_check_value(42, rack, f, 0, 1);
      } else {
        Wv(rfcd_fan_status, 5);
        Evap_alarm(42, rack, f, 0);
      }
    } else if (st == 0 || st == 1) {
      Wv(rfcd_fan_status, has_proof && proof ? 2 : 0);
    } else {
      Wv(rfcd_fan_status, 1);
    }
  }
}

// Decides for the lead pump in a fixed order: held by override, phase loss, high pressure, freeze
// or dump, empty sump, and last the normal demand with its proof and flow checks.
void Evap_pump_step() {
  Cond_evap& e = Ev();
  const int n = Num_pumps();
  if (n == 0) return;
  // Brings the lead back to the first pump when the number of pumps has been reduced.
  if (e.lead >= n) e.lead = 0;
  const int p = e.lead + 1;
  const int rack = Refr.rack;
  Evap_set_pump(p);
  if (Digi_held(rfcd_evap_pump_outp)) {
    Wv(rfcd_evap_pump_status, Digi_value(rfcd_evap_pump_outp) ? 11 : 12);
    return;
  }
  const int algo = Rv(rfcd_algo_status);
  auto off = [&](int status) {
    Evap_set_pump(p);
    Digi_if_auto(rfcd_evap_pump_outp, 0);
    Wv(rfcd_evap_pump_status, status);
  };
  if (algo == 5) {
    off(0);
    Timer_stop(Pump_timer(p));
    return;
  }
  if (algo == 6) {
    // An empty sump, status 10, keeps the pumps off even under high pressure. Freeze protection
    // does so only when it is enabled to override; otherwise the pump runs.
    if (Rv(rfcd_evap_pump_status) == 10)
      Evap_all_pumps(0, 10);
    else if (Rv(rfcd_evap_ovr_frzprot_hi_enabl) == 1 && e.freeze)
      off(7);
    else {
      Digi_if_auto(rfcd_evap_pump_outp, 1);
      Wv(rfcd_evap_pump_status, 6);
    }
    return;
  }
  if (e.freeze || (e.dumping && Digi_value(rfcd_evap_dump_vlv))) {
    off(e.freeze ? 7 : 8);
    return;
  }
  // An unreadable level does not stop the pump.
  float level = 0;
  if (Rv(rfcd_evap_fill_vlv_enabl) && Read_anlg(rfcd_anlg_evap_sump_lvl, &level) &&
      level < Rf(rfcd_evap_sump_lvl_empty_sp)) {
    Evap_set_pump(p);
    off(10);
    return;
  }
  Evap_set_pump(p);
  Digi_if_auto(rfcd_evap_pump_outp, e.pump);
  const int st = Rv(rfcd_evap_pump_status);
  int proof = 0;
  const bool has_proof = Proof(rfcd_evap_pump_inp, &proof);
  if (!e.pump) {
    Timer_stop(Pump_timer(p));
    if (st == 0 || st == 1 || st == 2)
      Wv(rfcd_evap_pump_status, has_proof && proof ? 2 : 0);
    else
      Wv(rfcd_evap_pump_status, 1);
    return;
  }
  // Status 9 is in this list so that a pump without water flow goes on being judged and is not put
  // back to verifying.
  if (st != 3 && st != 4 && st != 5 && st != 9) {
    Wv(rfcd_evap_pump_status, 4);
  } else if (!has_proof) {
    Wv(rfcd_evap_pump_status, 3);
    Alarm_check_value(46, rack, p, 0, 1);
  } else if (proof) {
    Timer_stop(Pump_timer(p));
    Wv(rfcd_evap_pump_status, 3);
    e.rotation_request = 0;
    Alarm_check_value(46, rack, p, 0, 1);
  } else if (Timer_check_start(Pump_timer(p), EVAP_PUMP_PROOF_SECS)) {
    Wv(rfcd_evap_pump_status, 5);
    Evap_alarm(46, rack, p, 0);
    if (n > 1) {
      Evap_pump_rotate();
      e.rotation_request = 1;
      e.rotation_wait = 0;
    }
    return;
  }
  // Water flow while the pump runs.
  static uint8_t no_flow_latch[REFR_RACKS];   // cleared only when the program starts
  uint8_t& latch = no_flow_latch[rack - 1];
  // Starts as flowing, so a disabled monitor or an unreadable input does not count as lost flow.
  int flow = 1;
  if (Rv(rfcd_evap_water_flow_mntr) != 0 && Read_digi(rfcd_digi_evap_flow, &flow) && !flow) {
    Evap_set_pump(p);
    Wv(rfcd_evap_pump_status, 9);
    Evap_alarm(47, rack, 0, 0);
    // One spell of missing flow rotates the pumps once; without the latch they would change on
    // every pass. A pass with flow arms it again.
    if (!latch) {
      latch = 1;
      Evap_pump_rotate();
    }
  } else {
    latch = 0;
    Alarm_check_value(47, rack, 0, 0, 1);
  }
}

void Evap_louver_output() {
  if (!Rv(rfcd_evap_louver_cntl_enabl)) return;
  if (Digi_held(rfcd_evap_louver)) {
    Wv(rfcd_evap_louver_status, Digi_value(rfcd_evap_louver) ? 3 : 2);
    return;
  }
  Digi_if_auto(rfcd_evap_louver, Ev().louver);
  Wv(rfcd_evap_louver_status, Digi_value(rfcd_evap_louver) ? 1 : 0);
}

// Sets the dump state first, because the fill valve and the pump step both depend on it, and then
// runs the fan, pump and louver outputs. The demands must be final before this is called.
void Evap_sump_step() {
  Cond_evap& e = Ev();
  e.dumping = 0;
  if (Rv(rfcd_evap_dump_vlv_enabl) == 1) {
    bool dump = e.freeze && Rv(rfcd_evap_dump_frzprot_enabl) == 1;
    if (!dump && Rv(rfcd_evap_dump_vlv_sched_enabl) == 1)
      dump = Schedule_is_active(rfcd_evap_dump_vlv_num_scheds, rfcd_evap_dump_vlv_sched_start,
                                rfcd_evap_dump_vlv_sched_stop, rfcd_evap_dump_vlv_sched_days, 0,
                                Refr.dims) != 0;
    e.dumping = dump;
    Digi_if_auto(rfcd_evap_dump_vlv, dump);
    // The fill valve is closed during a dump so that fresh water does not run straight out.
    if (dump) Digi_if_auto(rfcd_evap_fill_vlv, 0);
  }
  if (Rv(rfcd_evap_fill_vlv_enabl) == 1 && !e.dumping) {
    float level = 0;
    if (Read_anlg(rfcd_anlg_evap_sump_lvl, &level)) {
      const bool open = Digi_value(rfcd_evap_fill_vlv) != 0;
      // With top-off at 40 and full at 80, the valve opens below 40, stays open at 60 and closes
      // at 80.
      const bool fill = level < Rf(rfcd_evap_sump_lvl_topoff_sp) ||
                        (open && level < Rf(rfcd_evap_sump_lvl_full_sp));
      Digi_if_auto(rfcd_evap_fill_vlv, fill);
    }
  }
  const int inv = Rv(rfcd_inv_cntl_type);
  // Under high pressure the inverter goes to its maximum speed. This comes before
  // Evap_fan_outputs, which can still set the speed to 0 when the drive is bypassed.
  if (Rv(rfcd_algo_status) == 6 && (inv == 1 || inv == 2)) {
    Wf(rfcd_inv_pct, Rf(rfcd_max_speed));
    if (inv == 1) Anlg_if_auto(rfcd_inv, Rf(rfcd_max_speed));
    Wv(rfcd_inv_run_stat, 1);
    if (Point_configured(rfcd_inv_run)) Digi_if_auto(rfcd_inv_run, 1);
  }
  if (Rv(rfcd_fan_style) != 1) Evap_fan_outputs();
  Evap_pump_step();
  Evap_louver_output();
}
