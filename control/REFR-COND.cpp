// Condenser control of each rack: dispatch by condenser type, control value and target, the
// air-cooled fan stages with rotation and proof, the high-pressure force, the split, and the fan
// drive's run command, speed and supervision.
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"

// Runs once per pass for each existing rack: Condenser_stage selects the rack, then the condenser
// type decides which control runs. For air-cooled racks Condenser_control settles the split valves
// first, then walks the fan stages. Stage 1 computes the control value, target, stage tables or
// stage count into the rack's Cond_rack record, and later stages of the same pass read them there.
// Database rows are addressed through the shared indices in Refr.dims, so rack and fan must be
// selected before a read, and many helpers leave an index moved. Condenser_startup has to prepare
// the records before the first pass.
Cond_rack Refr_cond[REFR_RACKS];

// Follows Refr.rack, which counts from 1, so Refr_set_rack must have run first; a rack of 0 would
// index in front of the array.
Cond_rack& Cr() { return Refr_cond[Refr.rack - 1]; }
Timer16* Rack_timer(int which) { return &Refr_timers.rack[Refr.rack - 1][which]; }
// Takes the rack as an argument instead of the selected one, so it checks the range itself and
// answers 0 outside it.
uint16_t Heat_reclaim_min_off_timer(int rack) {
  return rack >= 1 && rack <= REFR_RACKS ? Refr_timers.rack[rack - 1][COND_T_MIN_OFF] : 0;
}
// The selection stays until the next call. Proof checks move it to other fans, which is why
// callers select their own fan again before reading or writing.
void Set_fan(int f) { Refr.dims[DK_FN] = f; }
float Sat_temp(float psi) { return Refrig_pres_to_temp(Rv(refr_refrigerant), psi); }
float Sat_pres(float temp) { return Refrig_temp_to_pres(Rv(refr_refrigerant), temp); }

// Sensor type 4 is judged by the drop leg pressure, every other type by the discharge pressure. On
// false the caller must not use *p.
bool Control_pressure(float* p) {
  return Read_anlg(Rv(rfcd_cntl_sensor_type) == 4 ? rfcd_dleg_psi : rfcd_dsch_psi, p);
}

// Leaves the heat reclaim stage index at 1. An output that cannot be read counts as off.
bool Heat_reclaim_1_on() {
  Refr.dims[DK_RKHRS] = 1;
  int v = 0;
  return Read_digi(rfhr_outp, &v) && v != 0;
}

namespace {

// The rack's master hot-gas valve.
bool Hot_gas_valve_on() {
  int v = 0;
  return Read_digi(rfct_defr_mast_hot_gas_vlv, &v) && v != 0;
}
}  // namespace

// A rack set to its own sensor does not fall back to the site's sensor when its own fails; the
// caller gets false.
bool Condenser_outside_temp(float* out) {
  if (Rv(rfcd_use_unique_outside_temp) == 1) return Read_anlg(rfcd_unique_outside_temp, out);
  return Db_cgetf(out, anlg_current_value, glob_outside_air_temp) != 0;
}

// Hot gas goes before heat reclaim: while its valve is on, an outdoor temperature above its lock
// gives 0 and heat reclaim is not tried. With a lock of 60, outdoor 65 gives no offset and 55
// gives the full one. The flag picks the offset in degrees or in psi.
float Condenser_target_offset(bool temperature, float outdoor) {
  if (Rv(rfcd_enable_hotgas_target) == 1 && Hot_gas_valve_on()) {
    if (Rf(rfcd_hotgas_offset_amb_lock) < outdoor) return 0.0f;
    return temperature ? Rf(rfcd_hotgas_target_offset_t) : Rf(rfcd_hotgas_target_offset);
  }
  if (Rv(rfcd_enable_htrclm_target) == 1 && Heat_reclaim_1_on()) {
    if (Rf(rfcd_htrclm_offset_amb_lock) < outdoor) return 0.0f;
    return temperature ? Rf(rfcd_htrclm_target_offset_t) : Rf(rfcd_htrclm_target_offset);
  }
  return 0.0f;
}

// The neutral zone is set in psi but the stage controller works in Celsius, and a psi is worth a
// different number of degrees at each temperature. It is therefore converted at the target: if the
// added psi moves saturation from 90 to 93.6 F, the result is 3.6 / 1.8 = 2 K.
float Condenser_nz_kelvin(float target) {
  return (Sat_temp(Sat_pres(target) + Rf(rfcd_neutral_zone_psi)) - target) / 1.8f;
}

// Paired fans share one stage, so 8 fans give 4 stages, and an odd fan is dropped by the division
// (7 give 3). The result is held within 0 and REFR_FANS because it bounds the stage tables and
// timers.
int Cond_stage_count() {
  const int pairs = Rv(rfcd_air_paired_fans) + 1;
  int n = Rv(rfcd_num_of_fans) / (pairs > 0 ? pairs : 1);
  return n < 0 ? 0 : (n > REFR_FANS ? REFR_FANS : n);
}

// Called for stage 1 of each pass. Sensor types 2 and 3 follow the outdoor temperature, 1 and 4
// control on pressure, and the rest on drop leg temperature. Control method 2 goes on to the stage
// controller; other methods stop after the stage tables.
void Condenser_air_temp_control() {
  Cond_rack& c = Cr();
  Stage_ctrl& sc = c.stage;
  // Set afresh on each pass; the failures below only clear it, so one bad input is enough to mark
  // the step.
  sc.inputs_valid = 1;
  const int type = Rv(rfcd_cntl_sensor_type);
  const int method = Rv(rfcd_cntl_mthd);
  float outdoor = 0;
  const bool have_outdoor = Condenser_outside_temp(&outdoor);
  float value = 0, target = 0, raise = 0;
  bool ok = true;
  if (type == 2 || type == 3) {
    // Without an outdoor reading the minimum setpoint stands in for it: minimum 70 and difference
    // 10 give a target of 80.
    const float out = have_outdoor ? outdoor : Rf(rfcd_min_sat_temp_sp);
    float basis = out;
    if (Rv(rfcd_avg_cond_compare) == 1) {
      float rh = 0;
      // The site's outside humidity is the first air handler's sensor.
      if (!Db_cgetf(&rh, anlg_current_value, hvdh_outside_humidity, 1)) sc.inputs_valid = 0;
      basis = Wet_bulb_f(out, rh);
      Wf(rfcd_wetbulb_temp, basis);
    }
    target = basis + Rf(rfcd_design_temp_diffl_sp);
    raise = Condenser_target_offset(true, outdoor);
    // The offset moves the limits, not the target itself. With limits 70 and 100 and an offset of
    // 10, a target of 75 becomes 80, while 95 stays 95.
    if (target < Rf(rfcd_min_sat_temp_sp) + raise) target = Rf(rfcd_min_sat_temp_sp) + raise;
    if (target > Rf(rfcd_max_sat_temp_sp) + raise) target = Rf(rfcd_max_sat_temp_sp) + raise;
    if (type == 2) {
      float v = 0;
      if (Rv(rfcd_1st_stage_fan_enabl) == 0) {
        ok = Read_anlg(rfcd_dleg_psi, &v);
        value = Sat_temp(v);
      } else {
        ok = Read_anlg(rfcd_dleg_temp, &value);
      }
    } else {
      const int n = Rv(rfcd_avg_cond_num);
      float vals[8] = {};
      bool read[8] = {};
      float max = -100.0f;
      // Two loops are needed because a sensor is judged against the highest reading, known only
      // after all are read. Readings 95, 94 and 80 with an exclusion of 10 drop the 80 (below 85)
      // and average 94.5.
      for (int i = 1; i <= n && i <= 8; ++i) {
        Refr.dims[DK_CNDAV] = i;
        float v = 0;
        if (Rv(rfcd_avg_cond_type) == 1) {
          read[i - 1] = Read_anlg(rfcd_avg_cond_temp, &v);
        } else {
          read[i - 1] = Read_anlg(rfcd_avg_cond_pres, &v);
          // Converted only when read, so a failed sensor's 0 is never taken for a pressure; the
          // read flag keeps its value out of the average.
          if (read[i - 1]) v = Sat_temp(v);
        }
        vals[i - 1] = v;
        if (read[i - 1] && v > max) max = v;
      }
      float sum = 0;
      int used = 0;
      for (int i = 1; i <= n && i <= 8; ++i) {
        Refr.dims[DK_CNDAV] = i;
        const bool out = !read[i - 1] || vals[i - 1] < max - Rf(rfcd_avg_cond_exclude_temp);
        Wv(rfcd_avg_cond_exclude, out ? 1 : 0);
        if (!out) sum += vals[i - 1], ++used;
      }
      ok = used > 0;
      value = used ? sum / float(used) : 0.0f;
    }
    Wf(rfcd_sat_cond_temp, value);
    Wf(rfcd_target_temp, target);
  } else if (type == 1) {
    raise = Condenser_target_offset(false, outdoor);
    float p = 0;
    ok = Read_anlg(rfcd_dsch_psi, &p);
    // Method 2 compares saturation temperatures. The other methods compare the raw pressure with
    // the stage tables below, so the target stays 0 for them.
    if (method == 2) {
      value = Sat_temp(p);
      target = Sat_temp(Rf(rfcd_target_dsch_psi_sp) + raise);
    } else {
      value = p;
    }
  } else if (type == 4) {
    raise = Condenser_target_offset(false, outdoor);
    ok = Read_anlg(rfcd_dleg_psi, &value);
    target = Rf(rfcd_target_dsch_psi_sp) + raise;
  } else {
    raise = Condenser_target_offset(true, outdoor);
    ok = Read_anlg(rfcd_dleg_temp, &value);
    target = Rf(rfcd_target_temp) + raise;
  }
  if (!ok) sc.inputs_valid = 0;
  c.value = value;
  c.value_valid = ok;
  c.target = target;

  // Stage tables of the Cut In/Out method. They belong to this rack alone: a combination that has
  // no table (sensor type 2 or 3 with single or multiple fans) holds its stages.
  const int n = c.stages;
  c.tables_valid = 0;
  if (type == 1 || type == 4 || type == 0) {
    // Every stage has its own setpoints, shifted by the same offset: a cut-in of 220 psi with an
    // offset of 15 becomes 235. The unit must match that of the control value, hence the separate
    // drop leg setpoints for type 0.
    for (int s = 1; s <= n; ++s) {
      Set_fan(s);
      c.cut_in[s - 1] = (type == 0 ? Rf(rfcd_fan_ci_sp_dleg) : Rf(rfcd_fan_ci_sp)) + raise;
      c.cut_out[s - 1] = (type == 0 ? Rf(rfcd_fan_co_sp_dleg) : Rf(rfcd_fan_co_sp)) + raise;
    }
    c.tables_valid = 1;
  } else if (Rv(rfcd_fan_style) == 2) {
    // Two fixed steps around the target. Target 85, deadband 4 and staging difference 5 give
    // cut-in 87 and cut-out 83 for the first, 92 and 88 for the second.
    const float half = Rf(rfcd_stage_deadband) / 2;
    c.cut_in[0] = target + half;
    c.cut_out[0] = target - half;
    c.cut_in[1] = target + Rf(rfcd_staging_diff) + half;
    c.cut_out[1] = target + Rf(rfcd_staging_diff) - half;
    c.tables_valid = 1;
  }

  if (method != 2) return;
  int mode = Rv(rfcd_target_mode);
  // sc.mode still holds the mode of the previous pass here, which gives the switch its hysteresis.
  // With a limit of 30 and a range of 5, mode 3 starts below 25, is kept up to 35 and is left
  // above that.
  if (mode == 2 && have_outdoor) {
    const float below = Rf(rfcd_ramp_stages_below), rng = Rf(rfcd_ramp_stages_below_rng);
    if (outdoor < below - rng)
      mode = 3;
    else if (outdoor <= below + rng && sc.mode == 3)
      mode = 3;
  }
  // Fahrenheit to Celsius, to match the neutral zone in kelvin: 95 F becomes 35.
  sc.actual = (value - 32) * 5 / 9;
  sc.target = (target - 32) * 5 / 9;
  sc.mode = uint8_t(mode);
  // With the first-stage fan option, stage 1 is switched by its own rule in
  // Condenser_fan_stage_step, so the stage controller gets one stage fewer.
  int avail = n - (Rv(rfcd_1st_stage_fan_enabl) == 1 ? 1 : 0);
  sc.stages_avail = uint8_t(avail < 0 ? 0 : avail);
  sc.gain = Rf(rfcd_pid_kp);
  sc.exponent = Rf(rfcd_pid_outexp);
  sc.min_speed = Rf(rfcd_min_speed);
  sc.max_speed = Rf(rfcd_max_speed);
  sc.period = uint16_t(Db_getval(syst_cond_algo_interval));
  sc.neutral_zone = Condenser_nz_kelvin(target);
  sc.plus_mult = Rf(rfcd_plus_mult);
  sc.minus_mult = Rf(rfcd_minus_mult);
  sc.plus_zone_secs = uint16_t(Rv(rfcd_plus_zone_secs));
  sc.minus_zone_secs = uint16_t(Rv(rfcd_minus_zone_secs));
  sc.plus_secs_mult = Rf(rfcd_plus_secs_mult);
  sc.minus_secs_mult = Rf(rfcd_minus_secs_mult);
  const int inv = Rv(rfcd_inv_cntl_type);
  if (inv != 0) {
    // Supervision runs before the status is read, so a bypass entered now already counts in this
    // pass.
    Cond_drive_supervise();
    const int st = Rv(rfcd_inv_status);
    // States 3 to 5 are the bypass reasons set by Cond_bypass. The fans then run across the line,
    // so the speed is pinned at 100 and only stages can vary the capacity.
    if (st >= 3 && st <= 5) sc.min_speed = sc.max_speed = 100.0f, sc.mode = 2;
  } else if (sc.mode != 1) {
    sc.min_speed = sc.max_speed = 100.0f, sc.mode = 2;
  }
  // Saved before Stage_step so the change of count can be told: fewer stages give status 4, more
  // give 3, equal gives 2. Stage 2 of the fan step uses the same pair when the first-stage fan
  // option is set.
  c.prev_stages = sc.stages_on;
  Stage_step(&sc);
  c.status = sc.stages_on < c.prev_stages ? 4 : (sc.stages_on > c.prev_stages ? 3 : 2);
  const float speed = sc.stages_on > 0 ? sc.speed : 0.0f;
  // Type 1 drives an analog output; type 2 only stores the percentage.
  if (inv == 1) {
    Anlg_if_auto(rfcd_inv, speed);
    Wf(rfcd_inv_pct, speed);
  } else if (inv == 2) {
    Wf(rfcd_inv_pct, speed);
  }
}

// ---- Split ----------------------------------------------------------------------------------
bool Condenser_split_active() {
  if (!Rv(rfcd_air_split_valve_enabl)) return false;
  const int method = Rv(rfcd_split_method);
  if (method == 0) return Digi_value(rfcd_split_vlv) != 0;
  if (method == 2) return Cr().split_step[0] != 0;
  const int v = method == 3 ? 3 : 2;
  for (int i = 1; i <= v; ++i) {
    Refr.dims[DK_SPLIT] = i;
    if (Digi_value(rfcd_split_vlv_multi)) return true;
  }
  return false;
}

namespace {
// Shared by all racks. Holds the last plausible outdoor reading and starts at 70 so the split has
// a value before the first one arrives.
float last_good_outdoor = 70.0f;

void Write_if_free(int holder, int value) {
  if (Point_configured(holder) && Digi_override(holder) == 0) Digi_force(holder, value);
}

// Any compressor of the rack's suction groups runs (by its proof type).
bool Rack_compressor_running() {
  const int rack = Refr.rack;
  // The suction group index is put back at the end because the scan moves it under the caller.
  const int32_t sg = Refr.dims[DK_SG];
  bool run = false;
  for (int g : Refr_rack_groups(rack)) {
    Refr.dims[DK_SG] = g;
    run = Group_compressor_proved();
    if (run) break;
  }
  Refr.dims[DK_SG] = sg;
  return run;
}
}  // namespace

// Runs before the fan stages, which look at the split outputs to decide which fans to drop. The
// pressure latch is settled first, since a latched rack ignores the split thresholds.
void Condenser_split_control() {
  if (!Rv(rfcd_air_split_valve_enabl)) return;
  Cond_rack& c = Cr();
  const int method = Rv(rfcd_split_method);
  const int nv = method == 3 ? 3 : 2;
  bool on = Condenser_split_active();
  // The stored steps of method 2 are not cleared when the latch shuts the valves, so the valves
  // are read here to learn whether the split is really on.
  if (method == 2) {
    on = false;
    for (int i = 1; i <= nv; ++i) {
      Refr.dims[DK_SPLIT] = i;
      on = on || Digi_value(rfcd_split_vlv_multi);
    }
  }
  float p = 0;
  if (Rv(rfcd_air_split_psi_ovrd_enabl) == 1 && Control_pressure(&p)) {
    // High pressure needs the whole condenser. With cut-out 280 and cut-in 250, a pressure of 281
    // ends the split and latches, 265 keeps the latch, and 250 releases it. Without a reading, or
    // with the option off, the latch is dropped.
    if (on && p > Rf(rfcd_air_split_co_sp)) {
      on = false;
      c.split_latch = 1;
    } else if (c.split_latch && p <= Rf(rfcd_air_split_ci_sp)) {
      c.split_latch = 0;
    }
  } else {
    c.split_latch = 0;
  }
  const int sensor = Rv(rfcd_split_sensor);
  float x = 0, d = 0;
  bool have_x;
  if (sensor == 1) {
    have_x = Read_anlg(rfcd_dsch_psi, &x);
    d = Rf(rfcd_split_psi_deadband);
  } else {
    have_x = Condenser_outside_temp(&x);
    // A missing or implausible outdoor reading is replaced by the last good one, so have_x can be
    // false only for the pressure sensor.
    if (!have_x || x < -30.0f || x > 130.0f)
      x = last_good_outdoor;
    else
      last_good_outdoor = x;
    have_x = true;
    d = Rf(rfcd_air_split_amb_diffl_sp);
  }
  if (method == 0) {
    if (!c.split_latch && have_x) {
      const float s = sensor == 1 ? Rf(rfcd_split_psi) : Rf(rfcd_air_split_on_amb_temp_sp);
      // Between the two limits the state is kept. Setpoint 50 and difference 5: on at 50,
      // unchanged at 53, off at 56.
      if (x <= s)
        on = true;
      else if (x > s + d)
        on = false;
    }
    // Placed last, so heat reclaim overrides both the threshold result and the pressure latch.
    if (Rv(rfcd_air_htrm_split_enabl) == 1 && Heat_reclaim_1_on()) on = true;
    Write_if_free(rfcd_split_vlv, on);
    Write_if_free(rfcd_split_fan, on);
  } else if (c.split_latch) {
    for (int i = 1; i <= nv; ++i) {
      Refr.dims[DK_SPLIT] = i;
      Write_if_free(rfcd_split_vlv_multi, 0);
      Write_if_free(rfcd_split_fan_multi, 0);
    }
    return;
  } else {
    bool step[3];
    for (int i = 1; i <= 3; ++i) {
      Refr.dims[DK_SPLIT] = i;
      const float s = sensor == 1 ? Rf(rfcd_multi_split_psi) : Rf(rfcd_multi_split_temp);
      // Method 2 has three steps on two valves, which cannot be read back as separate steps, so
      // its state is kept in split_step.
      bool cur = method == 2 ? c.split_step[i - 1] != 0 : Digi_value(rfcd_split_vlv_multi) != 0;
      // Here the deadband lies around the setpoint: setpoint 40 and band 4 switch on at 38 and off
      // above 42.
      if (have_x && x <= s - d / 2)
        cur = true;
      else if (have_x && x > s + d / 2)
        cur = false;
      step[i - 1] = cur;
    }
    if (method == 2) {
      for (int i = 0; i < 3; ++i) c.split_step[i] = step[i];
      // Three steps are coded on two valves: step 1 opens the first valve alone, step 2 the second
      // alone, step 3 both.
      const int v1 = step[2] || (!step[1] && step[0]);
      const int v2 = step[2] || step[1];
      const int vals[2] = {v1, v2};
      for (int i = 1; i <= 2; ++i) {
        Refr.dims[DK_SPLIT] = i;
        if (Point_configured(rfcd_split_vlv_multi)) Digi_force(rfcd_split_vlv_multi, vals[i - 1]);
        if (Point_configured(rfcd_split_fan_multi)) Digi_force(rfcd_split_fan_multi, vals[i - 1]);
      }
    } else {
      for (int i = 1; i <= nv; ++i) {
        Refr.dims[DK_SPLIT] = i;
        Write_if_free(rfcd_split_vlv_multi, step[i - 1]);
        Write_if_free(rfcd_split_fan_multi, step[i - 1]);
      }
    }
  }
  // Checked after the valves are written, so the bleed valve follows the new split state. It also
  // needs a running compressor.
  if (Rv(rfcd_enable_bleed_split) == 1 && Point_configured(rfcd_bleed_valve))
    Digi_if_auto(rfcd_bleed_valve, Condenser_split_active() && Rack_compressor_running());
}

// ---- Fans -----------------------------------------------------------------------------------
namespace {
bool Paired() { return Rv(rfcd_air_paired_fans) == 1; }

// A proof input that counts: readable, and the drive (if any) above 25 %. false with *present.
bool Proof_counts(int f, bool* present) {
  Set_fan(f);
  int v = 0;
  if (!Read_digi(rfcd_fan_inp, &v)) return false;
  if (Rv(rfcd_inv_cntl_type) != 0 && Rf(rfcd_inv_pct) <= 25.0f) return false;
  *present = v != 0;
  return true;
}
// A proof that does not count is taken as present: an unreadable input, or a drive at 25 % or
// less, raises no fan alarm.
bool Cond_proof_present(int f) {
  bool present = true;
  Proof_counts(f, &present);
  return present;
}
}  // namespace

// A fan already on is not available to be added. During a split, drop setting 1 takes out the odd
// fans and 2 the even ones; paired fans are not dropped.
bool Fan_stage_available(int f) {
  Set_fan(f);
  if (Digi_value(rfcd_fan_outp)) return false;
  const int drop = Rv(rfcd_air_split_drop_fans);
  if (Paired() || !Rv(rfcd_air_split_valve_enabl) || drop == 0 || !Condenser_split_active())
    return true;
  if (f % 2 == 1 && drop == 1) return false;
  if (f % 2 == 0 && drop == 2) return false;
  return true;
}

// The first call switches the output and returns; proof is judged from the next call on, which
// gives the fan a pass to start. During a rack override missing proofs are not reported, but
// returned ones still are.
void Condenser_fan_on(int f) {
  const int r = Refr.rack;
  Set_fan(f);
  if (!Digi_value(rfcd_fan_outp)) {
    Wv(rfcd_fan_status, 3);
    Digi_if_auto(rfcd_fan_outp, 1);
    return;
  }
  Digi_if_auto(rfcd_fan_outp, 1);
  const bool split = Condenser_split_active();
  const int on_status = split ? 8 : 3;
  const bool ovr = Rack_override_running();
  const int mon = Rv(rfcd_air_monitor_fans);
  if (!Paired() || mon == 1) {
    if (Cond_proof_present(f)) {
      Set_fan(f);
      Wv(rfcd_fan_status, on_status);
      Alarm_check_value(42, r, f, 0, 1);
    } else if (!split) {
      Set_fan(f);
      Wv(rfcd_fan_status, 5);
      if (!ovr) Alarm_check_value(42, r, f, 0, 0);
    }
  } else if (mon == 0) {
    // A paired stage has one output but two proof inputs: stage 3 checks fans 5 and 6. The index
    // must then go back to the stage before the status is written.
    const bool a = Cond_proof_present(2 * f - 1), b = Cond_proof_present(2 * f);
    Set_fan(f);
    if (!a && !b) {
      if (!split) {
        Wv(rfcd_fan_status, 5);
        if (!ovr) {
          Alarm_check_value(42, r, 2 * f - 1, 0, 0);
          Alarm_check_value(42, r, 2 * f, 0, 0);
        }
      }
    } else {
      Wv(rfcd_fan_status, on_status);
      if (!split && !ovr) {
        if (!a) Alarm_check_value(42, r, 2 * f - 1, 0, 0);
        if (!b) Alarm_check_value(42, r, 2 * f, 0, 0);
      }
      if (a) Alarm_check_value(42, r, 2 * f - 1, 0, 1);
      if (b) Alarm_check_value(42, r, 2 * f, 0, 1);
    }
  }
}

void Condenser_fan_off(int f) {
  Set_fan(f);
  if (Digi_value(rfcd_fan_outp)) {
    Wv(rfcd_fan_status, 0);
    Digi_if_auto(rfcd_fan_outp, 0);
    // Reports the proof as present, so a missing-proof alarm does not outlast the request to run.
    Alarm_check_value(42, Refr.rack, f, 0, 1);
    return;
  }
  Digi_if_auto(rfcd_fan_outp, 0);
  const int mon = Rv(rfcd_air_monitor_fans);
  auto reads_on = [](int k) {
    Set_fan(k);
    int v = 0;
    return Read_digi(rfcd_fan_inp, &v) && v != 0;
  };
  // Stays -1 when pairs are not monitored, which keeps the old status. Otherwise a proof still on
  // with the output off gives 2.
  int status = -1;
  if (!Paired() || mon == 1)
    status = reads_on(f) ? 2 : 0;
  else if (mon == 0)
    status = (reads_on(2 * f - 1) || reads_on(2 * f)) ? 2 : 0;
  Set_fan(f);
  if (status >= 0) Wv(rfcd_fan_status, status);
}

namespace {
// Wraps after the last stage: of 4 stages, 4 is followed by 1.
void Advance_rotation(Cond_rack& c) {
  c.rotation_start = uint8_t(c.rotation_start >= c.stages ? 1 : c.rotation_start + 1);
}

bool Any_compressor_on_of_rack() {
  const int rack = Refr.rack;
  const int32_t sg = Refr.dims[DK_SG], cp = Refr.dims[DK_CP];
  bool on = false;
  for (int g : Refr_rack_groups(rack)) {
    Refr.dims[DK_SG] = g;
    const int n = Rv(rfcp_num_of_comp);
    for (int k = 1; k <= n && k <= REFR_COMPS && !on; ++k) {
      Refr.dims[DK_CP] = k;
      // Goes by the compressor status: 5 is started and not yet proved, 3 is proved. A compressor
      // still waiting for proof therefore already allows the fans.
      const int s = Rv(rfcp_status);
      on = s == 3 || s == 5;
    }
    if (on) break;
  }
  Refr.dims[DK_SG] = sg;
  Refr.dims[DK_CP] = cp;
  return on;
}

}  // namespace

// Both options must be set. An input that cannot be read counts as no phase loss, and the
// suction-group variant reads group 1 whatever group is selected.
bool Phase_loss() {
  if (Rv(refr_mntr_phloss_enabl) != 1 || Rv(refr_shut_on_phloss_enabl) != 1)
    return false;
  int v = 0;
  if (Rv(refr_phloss_by_suction) == 1) {
    const int32_t sg = Refr.dims[DK_SG];
    Refr.dims[DK_SG] = 1;
    const bool on = Read_digi(rfsg_phloss, &v) && v;
    Refr.dims[DK_SG] = sg;
    return on;
  }
  return Read_digi(rfrk_phloss, &v) && v;
}

// s is the place in the staging order and f the fan that rotation puts there. Tables, delays and
// timers go by s, outputs and fan status by f. The rack's algorithm status is read and rewritten
// by each stage, so the stages must run in ascending order.
void Condenser_fan_stage_step(int s, int f) {
  Cond_rack& c = Cr();
  const int r = Refr.rack - 1;
  if (s == 1) Condenser_air_temp_control();
  Set_fan(f);
  // Override status 2 leaves the output alone; only the display status is updated.
  if (Digi_override(rfcd_fan_outp) == 2) {
    Wv(rfcd_fan_status, Digi_value(rfcd_fan_outp) ? 6 : 7);
    return;
  }
  int status = Rv(rfcd_algo_status);
  enum { HOLD, ON, OFF } decision = HOLD;
  bool skip = false;
  float p = 0;
  if (Control_pressure(&p)) {
    Timer16* hp = Rack_timer(COND_T_HIGH_PRESS);
    // One setpoint with a delay: the pressure must stay above it for the delay before status 6 is
    // set, and status 6 ends once the pressure is below it. Skipping leaves the decision at HOLD,
    // and Condenser_fan_inverter_step then turns the fans on.
    if (Rv(rfcd_bypass_clear_method) == 1) {
      const float sp = Rf(rfcd_high_pressure_sp);
      bool judge = status == 6;
      if (!judge && p > sp) judge = Timer_check_start(hp, uint16_t(Rv(rfcd_high_press_delay))) != 0;
      if (judge) {
        if (p >= sp) {
          skip = true, status = 6;
        } else {
          status = 2;
          Timer_stop(hp);
        }
      }
    } else {
      const int bs = Rv(rfcd_inv_bypass_stat);
      // Two setpoints without a delay. With cut-out 300 and cut-in 270, a pressure of 301 enters
      // status 6, 280 keeps it, and 269 leaves it only when the drive is not bypassed.
      if (status == 6 || (p > Rf(rfcd_bypass_cutout_sp) && (bs == 0 || bs == 1))) {
        if (p >= Rf(rfcd_bypass_cutin_sp) || bs != 0)
          skip = true, status = 6;
        else
          status = 2;
      }
    }
  }
  Set_fan(f);
  const bool fan_on = Digi_value(rfcd_fan_outp) != 0;
  if (!skip) {
    if (Rv(rfcd_cntl_mthd) == 2) {
      // With a count of 2, stages 1 and 2 are on and the rest off.
      decision = (c.stage.stages_on > 0 && c.stage.stages_on >= s) ? ON : OFF;
    } else {
      if (s == 1) status = 2;
      Timer16* in = &Refr_timers.fan[r][s - 1][0];
      Timer16* out = &Refr_timers.fan[r][s - 1][1];
      // The delays belong to the staging place, so they are read at s and not at the rotated fan.
      Set_fan(s);
      const uint16_t pre = uint16_t(Rv(rfcd_air_fan_predelay_interval));
      const uint16_t post = uint16_t(Rv(rfcd_air_fan_postdelay_intrval));
      if (!c.tables_valid || !c.value_valid) {
        decision = HOLD;   // no usable control value or stage table this step: hold
      } else if (c.value > c.cut_in[s - 1]) {
        if (Timer_check_start(in, pre)) {
          decision = ON;
          if (!fan_on) status = 3;
        }
      } else {
        Timer_stop(in);
        // Between cut-out and cut-in neither timer runs and the fan keeps its state.
        if (c.value < c.cut_out[s - 1]) {
          if (Timer_check_start(out, post)) {
            decision = OFF;
            if (fan_on) status = 4;
          }
        } else {
          Timer_stop(out);
        }
      }
    }
    // This option replaces the decision made above. No compressor on turns every stage off; stage
    // 1 then follows the drop leg temperature, and the others follow the stage controller's count.
    if (Rv(rfcd_1st_stage_fan_enabl) == 1) {
      decision = HOLD;
      if (!Any_compressor_on_of_rack()) {
        status = 4, decision = OFF;
      } else if (s == 1) {
        status = 2;
        bool reclaim = false;
        if (Rv(rfhr_cntl_enabl) == 1) {
          const int n = Rv(rfhr_num_of_stages);
          for (int k = 1; k <= n && k <= 4 && !reclaim; ++k) {
            Refr.dims[DK_RKHRS] = k;
            const int hs = Rv(rfhr_algo_status);
            reclaim = hs == 0 || hs == 2;
          }
        }
        float t = 0;
        if (reclaim) {
          status = 4, decision = OFF;
        } else if (Read_anlg(rfcd_dleg_temp, &t)) {
          const float on = Rf(rfcd_1st_stage_fan_on), rng = Rf(rfcd_1st_stage_fan_range);
          // On at 70 with a range of 5: the fan starts at 75, stops below 65 and holds in between.
          if (t >= on + rng) {
            decision = ON;
            if (!fan_on) status = 3;
          } else if (t < on - rng) {
            decision = OFF;
            if (fan_on) status = 4;
          }
        }
      } else {
        if (s == 2)
          status = c.stage.stages_on < c.prev_stages ? 4 : (c.stage.stages_on > c.prev_stages ? 3 : 2);
        // The count excludes the first-stage fan, so a count of 1 turns on stage 2.
        decision = (c.stage.stages_on > 0 && c.stage.stages_on >= s - 1) ? ON : OFF;
      }
    }
  }
  // Comes after all other choices so phase loss wins even over high pressure; storing 5 in place
  // of 6 also keeps the inverter step from forcing the fan on.
  if (Phase_loss()) status = 5, decision = OFF;
  Wv(rfcd_algo_status, status);
  if (decision == ON) Condenser_fan_on(f);
  if (decision == OFF) Condenser_fan_off(f);

  Set_fan(f);
  const int drop = Rv(rfcd_air_split_drop_fans);
  // The stage logic does not know about dropped fans, so one it has on is switched off again here
  // and marked 10. If it was the lead fan, the lead moves on.
  if (Digi_value(rfcd_fan_outp) && !Paired() && Rv(rfcd_air_split_valve_enabl) &&
      (drop == 1 || drop == 2) && Digi_override(rfcd_fan_outp) == 0 && Condenser_split_active() &&
      ((f % 2 == 1 && drop == 1) || (f % 2 == 0 && drop == 2))) {
    Set_fan(f);
    Wv(rfcd_fan_status, 10);
    Digi_if_auto(rfcd_fan_outp, 0);
    if (Rv(rfcd_auto_rotate) == 1 && f == c.rotation_start) Advance_rotation(c);
  }
}

void Condenser_fan_inverter_step(int s, int f) {
  Set_fan(f);
  // Status 6 is the high-pressure force: each fan without an override is turned on as the pass
  // reaches it.
  if (Rv(rfcd_algo_status) == 6 && Digi_override(rfcd_fan_outp) == 0) {
    Wv(rfcd_fan_status, 3);
    Digi_if_auto(rfcd_fan_outp, 1);
  }
  const int inv = Rv(rfcd_inv_cntl_type);
  if (inv == 0) return;
  Set_fan(1);
  // The drive is handled once per pass, at stage 1, or at stage 2 when fan 1 was dropped for the
  // split.
  const int pos = Rv(rfcd_fan_status) == 10 ? 2 : 1;
  if (s == pos) {
    Set_fan(f);
    const bool on = Digi_value(rfcd_fan_outp) != 0;
    // Bypass, a running reset and high pressure keep the run request and full speed regardless of
    // the stage's output.
    if (Rv(rfcd_inv_bypass_stat) != 0 || Rv(rfcd_inv_status) == 2 || Rv(rfcd_algo_status) == 6) {
      Wv(rfcd_inv_run_stat, 1);
      Wf(rfcd_inv_pct, Rf(rfcd_max_speed));
      if (inv == 1) Anlg_if_auto(rfcd_inv, Rf(rfcd_max_speed));
    } else if (on) {
      Wv(rfcd_inv_run_stat, 1);
      Wv(rfcd_inv_status, 1);
    } else {
      Wv(rfcd_inv_run_stat, 0);
      Wv(rfcd_inv_status, 0);
      Wf(rfcd_inv_pct, 0.0);
      if (inv == 1) Anlg_if_auto(rfcd_inv, 0.0);
    }
  }
  if (Point_configured(rfcd_inv_run)) Digi_if_auto(rfcd_inv_run, Rv(rfcd_inv_run_stat) != 0);
}

// ---- Drive supervision (wired drive) -------------------------------------------------------
namespace {
void Force_digi(int holder, int value) {
  if (!Point_configured(holder)) return;
  // An override status of 2 is kept; the value is written in either case.
  if (Digi_override(holder) != 2) Gl_putb_digi_override(1, holder, DIMLIST, Refr.dims);
  Digi_force(holder, value);
}
// The networked drive of the rack: its values travel as point values of the drive's node.
int Net_drive_status() { return Db_getval(octl_kwd_drv_status_in, rfcd_kwd_cond, DIMLIST, Refr.dims); }
void Net_drive_put(int pnum, int value) { Gl_putval(value, pnum, rfcd_kwd_cond, DIMLIST, Refr.dims); }

// The status records the reason: 3 for a fault with no resets left, 4 for missing proof, 5 for
// high pressure. State 3 then waits for its release conditions.
void Cond_bypass(Cond_rack& c, int status, bool net) {
  Force_digi(rfcd_inv_bypass, 1);
  Wv(rfcd_inv_bypass_stat, 1);
  Wv(rfcd_inv_status, status);
  Timer_stop(Rack_timer(COND_T_RESET_CLEAR));
  if (!net) Force_digi(rfcd_inv_reset, 0);
  c.drive_state = 3;
}
// The bypass is requested while the drive resets, so the fans need not wait for it. The timer is
// stopped first so that state 2 times the full reset delay.
void Cond_start_reset(Cond_rack& c, bool net) {
  if (Point_configured(rfcd_inv_bypass)) Digi_if_auto(rfcd_inv_bypass, 1);
  Wv(rfcd_inv_status, 2);
  Wv(rfcd_num_of_resets, Rv(rfcd_num_of_resets) + 1);
  if (net)
    Net_drive_put(octl_kwd_reset, 1);
  else if (Point_configured(rfcd_inv_reset))
    Digi_if_auto(rfcd_inv_reset, 1);
  Timer_stop(Rack_timer(COND_T_RESET));
  c.drive_state = 2;
}
// An input of the drive: readable gives its value; allocated to the rack but without an address,
// or unreadable, gives `unreadable`; not allocated at all gives `absent`.
bool Cond_drive_input(int holder, bool absent, bool unreadable) {
  if (Rv(holder) == 0) return absent;
  int v = 0;
  if (!Point_configured(holder) || !Read_digi(holder, &v)) return unreadable;
  return v != 0;
}
}  // namespace

// The rack's networked drive node is online, or the I/O network is not up to tell.
bool Drive_node_online() {
  if (Db_getval(syst_io_network_status) != 0xFF) return true;
  // Rack 1's drive is node 25, rack 3's is node 27.
  return Db_getval(dbsy_node_status, 9, 24 + Refr.rack) != 0;
}

// State 0 watches, 1 waits for proof, 2 waits out a reset and 3 is bypassed. Each call handles one
// state, so a change takes effect at the next call.
void Cond_drive_supervise() {
  Cond_rack& c = Cr();
  const bool water = Rv(rfcd_cond_style) == 3;
  const bool net = water ? Rv(rfcd_wcc_tower_fan_control) == 2 : Rv(rfcd_inv_cntl_type) == 2;
  const bool run = Rv(rfcd_inv_run_stat) != 0 && Rv(rfcd_inv_bypass_stat) == 0;
  bool fault, proof;
  if (net) {
    // The networked drive reports trip and running in its status; a drive without a node
    // answers 0 there, so it is reset for want of proof and then bypassed.
    Net_drive_put(octl_kwd_run, run ? 1 : 0);
    const int status = Net_drive_status();
    // An offline node counts as a fault only where a bypass output exists to take over.
    fault = (status & 1) != 0 || (Point_configured(rfcd_inv_bypass) && !Drive_node_online());
    proof = (status & 4) != 0;
  } else {
    // A fault or proof input that is allocated but has no address or cannot be read counts as
    // a fault / a missing proof: the drive is reset and then bypassed (fans across the line)
    // rather than run without supervision. Inputs not allocated at all are not watched.
    fault = Cond_drive_input(rfcd_inv_fault, false, true);
    proof = Cond_drive_input(rfcd_inv_proof, true, false);
  }
  const bool method1 = Rv(rfcd_bypass_clear_method) == 1;
  float p = 0;
  const bool have_p = Control_pressure(&p);
  // With a maximum of 3, three resets are tried and the next fault or missing proof goes to
  // bypass.
  const bool full = Rv(rfcd_num_of_resets) >= Rv(rfcd_max_times_to_reset);
  switch (c.drive_state) {
    case 0: {
      bool high = false;
      if (!water && have_p) {
        if (method1) {
          // Condenser_fan_stage_step uses this same timer and delay, so a stop or restart here
          // also affects its high-pressure judgement.
          Timer16* hp = Rack_timer(COND_T_HIGH_PRESS);
          if (p > Rf(rfcd_high_pressure_sp))
            high = Timer_check_start(hp, uint16_t(Rv(rfcd_high_press_delay))) != 0;
          else
            Timer_stop(hp);
        } else {
          high = p > Rf(rfcd_bypass_cutout_sp) && Rv(rfcd_inv_bypass_stat) == 0;
        }
      }
      // The order sets the priority: high pressure bypasses at once, a fault resets or bypasses,
      // and missing proof first gets its delay in state 1.
      if (high) {
        Cond_bypass(c, 5, net);
      } else if (fault && full) {
        Cond_bypass(c, 3, net);
      } else if (fault) {
        Cond_start_reset(c, net);
      } else if (run && !proof) {
        Timer_stop(Rack_timer(COND_T_PROOF));
        c.drive_state = 1;
      } else if (Timer_check_start(Rack_timer(COND_T_RESET_CLEAR), 43200)) {
        Timer_stop(Rack_timer(COND_T_RESET_CLEAR));
        Wv(rfcd_num_of_resets, 0);
      }
      break;
    }
    case 1:
      // Proof arriving, or the run request ending, returns to watching without using up a reset.
      if (proof || !run) {
        c.drive_state = 0;
      } else if (Timer_check_start(Rack_timer(COND_T_PROOF), uint16_t(Rv(rfcd_inv_proof_delay)))) {
        if (full)
          Cond_bypass(c, 4, net);
        else
          Cond_start_reset(c, net);
      }
      break;
    case 2:
      // When the delay is over, the bypass and the reset request are withdrawn and the drive gets
      // another try in state 0.
      if (Timer_check_start(Rack_timer(COND_T_RESET), uint16_t(Rv(rfcd_inv_reset_delay)))) {
        Timer_stop(Rack_timer(COND_T_RESET));
        if (Point_configured(rfcd_inv_bypass)) Digi_if_auto(rfcd_inv_bypass, 0);
        Wv(rfcd_inv_bypass_stat, 0);
        if (net)
          Net_drive_put(octl_kwd_reset, 0);
        else if (Point_configured(rfcd_inv_reset))
          Digi_if_auto(rfcd_inv_reset, 0);
        Wv(rfcd_inv_status, 1);
        c.drive_state = 0;
      }
      break;
    case 3: {
      const int st = Rv(rfcd_inv_status), bs = Rv(rfcd_inv_bypass_stat);
      // A high-pressure bypass ends by itself once the pressure is under the cut-in, and the reset
      // count starts again. Other bypasses stay until the bypass status becomes 2.
      if (!method1 && st == 5) {
        if (!water && have_p && p < Rf(rfcd_bypass_cutin_sp) && bs == 1) {
          if (Point_configured(rfcd_inv_bypass)) Digi_if_auto(rfcd_inv_bypass, 0);
          Wv(rfcd_inv_bypass_stat, 0);
          Wv(rfcd_num_of_resets, 0);
          Wv(rfcd_inv_status, 1);
          Wv(rfcd_algo_status, 2);
          Alarm_check_value(45, Refr.rack, 0, 0, 0);
          c.drive_state = 0;
        } else if (!water && !Rack_override_running()) {
          Alarm_check_value(45, Refr.rack, 0, 0, 1);
        }
      } else if (bs == 2) {
        // A request to end the bypass is turned back to 1 while the pressure is still above the
        // high-pressure setpoint.
        if (!water && have_p && p > Rf(rfcd_high_pressure_sp)) {
          Wv(rfcd_inv_bypass_stat, 1);
          Force_digi(rfcd_inv_reset, 0);
          Force_digi(rfcd_inv_bypass, 1);
        } else {
          if (Point_configured(rfcd_inv_bypass)) Digi_if_auto(rfcd_inv_bypass, 0);
          Wv(rfcd_inv_bypass_stat, 0);
          Wv(rfcd_num_of_resets, 0);
          Wv(rfcd_inv_status, 1);
          c.drive_state = 0;
        }
      } else if (!Rack_override_running()) {
        Alarm_check_value(45, Refr.rack, 0, 0, 1);
      }
      break;
    }
    default: c.drive_state = 0; break;
  }
}

// ---- Rack step and dispatch -----------------------------------------------------------------
void Condenser_control() {
  Cond_rack& c = Cr();
  c.stages = Cond_stage_count();
  const int n = c.stages;
  // The configured fan count may have shrunk since the last pass, so the lead is brought back into
  // range; with no stages it is 1.
  if (c.rotation_start < 1 || c.rotation_start > (n ? n : 1)) c.rotation_start = 1;
  Condenser_split_control();
  if (Rv(rfcd_fan_style) == 2) {
    Evap_condenser_control();
    return;
  }
  const bool rotate = Rv(rfcd_auto_rotate) == 1;
  // Several passes can fall within the first seconds of the day. They are counted, and only the
  // one counted 1 rotates.
  c.daily_count = (rotate && Db_getval(syst_current_day_sec) < 5) ? uint8_t(c.daily_count + 1) : 0;
  for (int s = 1; s <= n; ++s) {
    // With 4 stages and lead 3, the order is fans 3, 4, 1, 2.
    int f = s + c.rotation_start - 1;
    if (f > n) f -= n;
    Condenser_fan_stage_step(s, f);
    Condenser_fan_inverter_step(s, f);
  }
  bool all_off = true;
  for (int f = 1; f <= n; ++f) {
    Set_fan(f);
    if (Digi_value(rfcd_fan_outp)) all_off = false;
  }
  // All fans off under normal control marks the rack satisfied; this is the moment to change the
  // lead without stopping a running fan.
  if (Rv(rfcd_algo_status) == 2 && all_off) {
    Wv(rfcd_algo_status, 1);
    c.satisfied_count = (rotate && n > 1) ? uint8_t(c.satisfied_count + 1) : 0;
  } else {
    c.satisfied_count = 0;
  }
  if (c.daily_count == 1 || c.satisfied_count == 1) {
    const int first = c.rotation_start;
    Advance_rotation(c);
    // At the daily change the old lead may still be running, so it is switched off to let the new
    // lead take over.
    if (c.daily_count == 1 && c.satisfied_count != 1) Condenser_fan_off(first);
  }
  Condenser_subcool_control();
}

void Condenser_stage() {
  const int wanted = Db_getval(refr_num_of_racks);
  int done = 0;
  // Rack numbers may have gaps. With two racks, numbered 1 and 3, the loop passes over 2 and stops
  // after 3.
  for (int rack = 1; rack <= REFR_RACKS && done < wanted; ++rack) {
    if (!Db_getval(refr_rack_exists, rack)) continue;
    ++done;
    Refr_set_rack(rack);
    switch (Rv(rfcd_cond_style)) {
      case 1: Condenser_control(); break;
      case 2: Evap_condenser_control(); break;
      case 3: Condenser_mode3_control(); break;
      default: break;
    }
  }
  if (Db_getval(rffn_exhaust_fan_enabl) == 1) Exhaust_fan_step();
}

void Condenser_startup() {
  for (int r = 0; r < REFR_RACKS; ++r) {
    Cond_rack& c = Refr_cond[r];
    std::memset(&c, 0, sizeof c);
    // Zero is not a valid lead, since stages count from 1. Both this and Stage_init must follow
    // the clearing, which would wipe them.
    c.rotation_start = 1;
    Stage_init(&c.stage);
  }
  Exhaust_startup();
}
