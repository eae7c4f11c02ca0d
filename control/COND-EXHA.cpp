// Machine-room exhaust fans of the site: staged on the averaged room temperature against a
// floating target through a stage-and-speed controller, with rotation, proof monitoring, an
// optional speed drive with its supervision, and the fast recovery that runs every fan while the
// racks' drop-leg pressure is high.
//
// The exhaust fans belong to the site, not to a rack: the settings are single values, the fans'
// outputs, proofs and statuses are kept per fan and the room sensors per sensor.
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"

// Averages the room sensors, derives a target from the outdoor temperature and turns the
// difference into running fans and a drive speed. Exhaust_fan_step is the pass: it decides on fast
// recovery, then walks the stages in rotated fan order. Stage 1 must come first, because it alone
// runs Exhaust_fan_target, and the later stages reuse the stage count left in Refr_exhaust. That
// object also keeps the drive state, the rotation and the counters from pass to pass.
Exhaust_state Refr_exhaust;

namespace {
// Current site object: fan (or room sensor) k.
void Xk(int k) {
  // One index serves both a fan and a room sensor, so both dimensions are set together. They are
  // not restored afterwards.
  Refr.dims[DK_FN] = k;
  Refr.dims[DK_SENS] = k;
}
int32_t Xv(int pnum) {
  // Leaves the fan index at 1. Code that reads a setting through Xv or Xf must call Xk(f) again
  // before it touches a value kept per fan.
  Xk(1);
  return Rv(pnum);
}
float Xf(int pnum) {
  Xk(1);
  return Rf(pnum);
}
void Xw(int pnum, int32_t v) {
  Xk(1);
  Wv(pnum, v);
}
void Xwf(int pnum, double v) {
  Xk(1);
  Wf(pnum, v);
}
Timer16* Xt(int which) { return &Refr_timers.cond[which]; }
enum { XT_PROOF = 0, XT_RESET, XT_RESET_CLEAR };

int Num_fans() {
  const int n = Xv(rffn_num_of_fans);
  // Keeps the count within 0..REFR_FANS, so the loops and the rotation never go beyond the fans
  // there is room for.
  return n < 0 ? 0 : (n > REFR_FANS ? REFR_FANS : n);
}

bool Proof_present(int f) {
  Xk(f);
  int v = 0;
  if (!Read_digi(rffn_fan_inp, &v)) return true;
  // A fan on a drive at 25 percent or less counts as proven, whatever its input shows. The input
  // is read first because Xv moves the index to 1.
  if (Xv(rffn_inv_cntl_type) != 0 && Xf(rffn_inv_pct) <= 25.0f) return true;
  return v != 0;
}

// A drive input: not allocated at all gives `absent`; allocated but without an address or value
// gives `unreadable` (a fault, or a missing proof: the drive is reset and then bypassed rather
// than run without supervision); otherwise its value.
bool Drive_input(int holder, bool absent, bool unreadable) {
  if (Db_getval(holder) == 0) return absent;
  uint8_t b = 0;
  if (!Db_checkbp(holder) || !Db_cgetb(&b, digi_current_value, holder)) return unreadable;
  return b != 0;
}
void Drive_output(int holder, int value) {
  if (Db_checkbp(holder)) Gl_putb_digi_if_auto(value, holder);
}
void Drive_force(int holder, int value) {
  if (!Db_checkbp(holder)) return;
  // An override status of 2 is left as it stands, but the value is still written. Unlike
  // Drive_output, this does not give way to an override.
  if (Db_getval(digi_override_status, holder) != 2) Gl_putb_digi_override(1, holder);
  Gl_putval(value, digi_current_value, holder);
}

// Latches the drive out: state 3 holds until rfcd-independent site value rffn_inv_bypass_stat
// becomes 2. The status tells the cause, 3 for a fault and 4 for a missing proof.
void Bypass(int status) {
  Exhaust_state& x = Refr_exhaust;
  Drive_force(rffn_inv_bypass, 1);
  Xw(rffn_inv_bypass_stat, 1);
  Xw(rffn_inv_status, status);
  Timer_stop(Xt(XT_RESET_CLEAR));
  Drive_force(rffn_inv_reset, 0);
  x.drive_state = 3;
}
// Runs on the bypass while the reset output is on. The attempt is counted here, and the timer is
// stopped first so that state 2 begins a new delay.
void Start_reset() {
  Drive_output(rffn_inv_bypass, 1);
  Xw(rffn_inv_status, 2);
  Xw(rffn_num_of_resets, Xv(rffn_num_of_resets) + 1);
  Drive_output(rffn_inv_reset, 1);
  Timer_stop(Xt(XT_RESET));
  Refr_exhaust.drive_state = 2;
}
}  // namespace

// One step of the drive's state machine: 0 normal, 1 waiting for proof, 2 resetting, 3 bypassed.
// Exhaust_fan_target calls it before using the drive status, so a bypass affects the speed in the
// same pass.
void Exhaust_drive_supervise() {
  Exhaust_state& x = Refr_exhaust;
  const bool fault = Drive_input(rffn_inv_fault, false, true);
  const bool proof = Drive_input(rffn_inv_proof, true, false);
  const bool run = Xv(rffn_inv_run_stat) != 0 && Xv(rffn_inv_bypass_stat) == 0;
  // With a maximum of 3, counts 0, 1 and 2 still allow a reset. At 3 the next fault or missing
  // proof leads to the bypass.
  const bool full = Xv(rffn_num_of_resets) >= Xv(rffn_max_times_to_reset);
  switch (x.drive_state) {
    case 0:
      if (fault && full) {
        Bypass(3);
      } else if (fault) {
        Start_reset();
      } else if (run && !proof) {
        Timer_stop(Xt(XT_PROOF));
        x.drive_state = 1;
      } else if (Timer_check_start(Xt(XT_RESET_CLEAR), 43200)) {
        Timer_stop(Xt(XT_RESET_CLEAR));
        Xw(rffn_num_of_resets, 0);
      }
      break;
    case 1:
      if (proof || !run) {
        x.drive_state = 0;
      } else if (Timer_check_start(Xt(XT_PROOF), uint16_t(Xv(rffn_inv_proof_delay)))) {
        if (full)
          Bypass(4);
        else
          Start_reset();
      }
      break;
    case 2:
      if (Timer_check_start(Xt(XT_RESET), uint16_t(Xv(rffn_inv_reset_delay)))) {
        Timer_stop(Xt(XT_RESET));
        Drive_output(rffn_inv_bypass, 0);
        Xw(rffn_inv_bypass_stat, 0);
        Drive_output(rffn_inv_reset, 0);
        Xw(rffn_inv_status, 1);
        x.drive_state = 0;
      }
      break;
    case 3:
      // Bypass writes 1 here, and only a 2 releases the latch. Until then each supervised pass
      // checks alarm 249 with the value 1.
      if (Xv(rffn_inv_bypass_stat) == 2) {
        Drive_output(rffn_inv_bypass, 0);
        Xw(rffn_inv_bypass_stat, 0);
        Xw(rffn_num_of_resets, 0);
        Xw(rffn_inv_status, 1);
        Xw(rffn_algo_status, 2);
        Alarm_check_value(249, 0, 0, 0, 0);
        x.drive_state = 0;
      } else {
        Alarm_check_value(249, 0, 0, 0, 1);
      }
      break;
    default: x.drive_state = 0; break;
  }
}

void Exhaust_fan_on(int f) {
  Xk(f);
  // In the pass that switches the fan on, the proof is not examined; it is judged from the next
  // pass in which the output is found on.
  if (!Digi_value(rffn_fan_outp)) {
    Wv(rffn_fan_status, 3);
    Digi_if_auto(rffn_fan_outp, 1);
    return;
  }
  Digi_if_auto(rffn_fan_outp, 1);
  const bool present = Proof_present(f);
  // Proof_present may have left the index at 1, so the fan is selected again before its status is
  // written.
  Xk(f);
  Wv(rffn_fan_status, present ? 3 : 5);
  Alarm_check_value(247, f, 0, 0, present ? 1 : 0);
}

void Exhaust_fan_off(int f) {
  Xk(f);
  if (Digi_value(rffn_fan_outp)) {
    Wv(rffn_fan_status, 0);
    Digi_if_auto(rffn_fan_outp, 0);
    Alarm_check_value(247, f, 0, 0, 1);
    return;
  }
  Digi_if_auto(rffn_fan_outp, 0);
  int v = 0;
  // A proof that shows while the output is already off gives status 2. An input that cannot be
  // read gives 0.
  const bool shows = Read_digi(rffn_fan_inp, &v) && v != 0;
  Wv(rffn_fan_status, shows ? 2 : 0);
}

namespace {
// The mode is written by Exhaust_fan_step at the start of each pass, so every stage of that pass
// gets the same answer.
bool Fast_recovery() { return Xv(rffn_fast_recovery_enabl) == 1 && Xv(rffn_ctrl_mode) == 1; }
}  // namespace

void Exhaust_fan_target() {
  Exhaust_state& x = Refr_exhaust;
  // During fast recovery neither the stage controller nor the drive supervision is stepped, and
  // the stage count stays as it was.
  if (Fast_recovery()) return;
  Stage_ctrl& sc = x.stage;
  sc.inputs_valid = 1;
  float outdoor = 0;
  const bool have_outdoor = Db_cgetf(&outdoor, anlg_current_value, glob_outside_air_temp) != 0;
  // Without an outdoor reading the minimum target stands in for it. With minimum 75, maximum 95
  // and differential 10, an outdoor 70 gives 80, and a missing one gives 85.
  const float out = have_outdoor ? outdoor : Xf(rffn_min_td_temp_sp);
  float target = out + Xf(rffn_design_temp_diffl_sp);
  if (target < Xf(rffn_min_td_temp_sp)) target = Xf(rffn_min_td_temp_sp);
  if (target > Xf(rffn_max_td_temp_sp)) target = Xf(rffn_max_td_temp_sp);
  const int n = Xv(rffn_exh_rm_sensors);
  const float band = Xf(rffn_avg_exclude_temp);
  float vals[10] = {};
  bool read[10] = {};
  float max = -100.0f;
  // The exclusion needs the highest reading, so all sensors are read before any is judged. The
  // limit of 10 is the size of the arrays.
  for (int i = 1; i <= n && i <= 10; ++i) {
    Xk(i);
    read[i - 1] = Read_anlg(rffn_exha_rm_temp, &vals[i - 1]);
    if (read[i - 1] && vals[i - 1] > max) max = vals[i - 1];
  }
  float sum = 0;
  int used = 0;
  for (int i = 1; i <= n && i <= 10; ++i) {
    // Readings of 90, 88 and 70 with a band of 10 put the cut at 80: 70 is left out and the
    // average is 89. Unreadable sensors get the same exclusion mark.
    const bool left_out = !read[i - 1] || vals[i - 1] < max - band;
    Xk(i);
    Wv(rffn_avg_exha_exclude, left_out ? 1 : 0);
    if (!left_out) sum += vals[i - 1], ++used;
  }
  if (!used) sc.inputs_valid = 0;
  const float avg = used ? sum / float(used) : 0.0f;
  Xwf(rffn_exh_rm_avg_temp, avg);
  Xwf(rffn_target_temp, target);

  int mode = Xv(rffn_target_mode);
  // Here sc.mode is still the previous pass's mode, which provides the hysteresis. With 40 and a
  // range of 2, mode 3 begins under 38 and, once in force, holds up to 42.
  if (mode == 2 && have_outdoor) {
    const float below = Xf(rffn_ramp_stages_below), rng = Xf(rffn_ramp_stages_below_rng);
    if (outdoor < below - rng)
      mode = 3;
    else if (outdoor <= below + rng && sc.mode == 3)
      mode = 3;
  }
  // The controller works in Celsius: 86 becomes 30. The neutral zone further down is a difference,
  // so it is only divided by 1.8, without the 32.
  sc.actual = (avg - 32) * 5 / 9;
  sc.target = (target - 32) * 5 / 9;
  sc.mode = uint8_t(mode);
  sc.stages_avail = uint8_t(Num_fans());
  sc.gain = Xf(rffn_pid_kp);
  sc.exponent = Xf(rffn_pid_outexp);
  sc.min_speed = Xf(rffn_min_speed);
  sc.max_speed = Xf(rffn_max_speed);
  sc.period = uint16_t(Db_getval(syst_cond_algo_interval));
  sc.neutral_zone = Xf(rffn_neutral_zone_temp) / 1.8f;
  sc.plus_mult = Xf(rffn_plus_mult);
  sc.minus_mult = Xf(rffn_minus_mult);
  sc.plus_zone_secs = uint16_t(Xv(rffn_plus_zone_secs));
  sc.minus_zone_secs = uint16_t(Xv(rffn_minus_zone_secs));
  sc.plus_secs_mult = Xf(rffn_plus_secs_mult);
  sc.minus_secs_mult = Xf(rffn_minus_secs_mult);
  const int inv = Xv(rffn_inv_cntl_type);
  if (inv == 1) {
    Exhaust_drive_supervise();
    const int st = Xv(rffn_inv_status);
    // A bypassed drive cannot vary the speed, so both limits become 100 and mode 2 is used.
    if (st >= 3 && st <= 5) sc.min_speed = sc.max_speed = 100.0f, sc.mode = 2;
  } else if (sc.mode != 1) {
    sc.min_speed = sc.max_speed = 100.0f, sc.mode = 2;
  }
  const int prev = sc.stages_on;
  Stage_step(&sc);
  x.status = uint8_t(sc.stages_on < prev ? 4 : (sc.stages_on > prev ? 3 : 2));
  if (inv == 1) {
    const float speed = sc.stages_on > 0 ? sc.speed : 0.0f;
    Gl_putf_anlg_if_auto(speed, rffn_inv);
    Xwf(rffn_inv_pct, speed);
  }
}

void Exhaust_fan_stage_step(int s, int f) {
  Exhaust_state& x = Refr_exhaust;
  int status = Xv(rffn_algo_status);
  // Done before the test for a held output, so a first fan in manual does not stop the calculation
  // for the others.
  if (s == 1) {
    Exhaust_fan_target();
    if (!Fast_recovery()) status = x.status;
  }
  Xk(f);
  if (Digi_held(rffn_fan_outp)) {
    Wv(rffn_fan_status, Digi_value(rffn_fan_outp) ? 6 : 7);
    return;
  }
  bool on;
  if (Fast_recovery()) {
    status = 3;
    on = true;
    if (s == 1 && Xv(rffn_inv_cntl_type) == 1) {
      Gl_putf_anlg_if_auto(Xf(rffn_max_speed), rffn_inv);
      Xwf(rffn_inv_pct, Xf(rffn_max_speed));
    }
  } else {
    // With two stages on, stages 1 and 2 run and stage 3 is off.
    on = x.stage.stages_on > 0 && x.stage.stages_on >= s;
  }
  Xw(rffn_algo_status, status);
  if (on)
    Exhaust_fan_on(f);
  else
    Exhaust_fan_off(f);
}

void Exhaust_fan_inverter_step(int s, int f) {
  if (Xv(rffn_inv_cntl_type) != 1) return;
  if (s == 1) {
    Xk(f);
    const bool fan_on = Digi_value(rffn_fan_outp) != 0;
    // During a bypass or a reset the speed signal goes to maximum, replacing what the stage
    // controller wrote earlier in the pass.
    if (Xv(rffn_inv_bypass_stat) != 0 || Xv(rffn_inv_status) == 2) {
      Xw(rffn_inv_run_stat, 1);
      Xwf(rffn_inv_pct, Xf(rffn_max_speed));
      Gl_putf_anlg_if_auto(Xf(rffn_max_speed), rffn_inv);
    } else if (fan_on) {
      Xw(rffn_inv_run_stat, 1);
      Xw(rffn_inv_status, 1);
    } else {
      Xw(rffn_inv_run_stat, 0);
      Xw(rffn_inv_status, 0);
      Xwf(rffn_inv_pct, 0.0);
      Gl_putf_anlg_if_auto(0.0, rffn_inv);
    }
  }
  if (Db_checkbp(rffn_inv_run)) Gl_putb_digi_if_auto(Xv(rffn_inv_run_stat) != 0, rffn_inv_run);
}

void Exhaust_fan_step() {
  Exhaust_state& x = Refr_exhaust;
  const int32_t saved_rack = Refr.dims[DK_RK];
  // Fast recovery on the racks' averaged drop-leg temperature.
  int mode = 0;
  if (Xv(rffn_fast_recovery_enabl) == 1) {
    float sum = 0;
    int count = 0;
    Refr_for_each_rack([&](int rack) {
      float t = 0;
      if (Db_cgetf(&t, anlg_current_value, rfcd_dleg_temp, rack)) sum += t, ++count;
    });
    // With no readable drop-leg temperature the enabling setting itself is cleared, so recovery
    // stays off until it is set again.
    if (count == 0) {
      Xw(rffn_fast_recovery_enabl, 0);
    } else {
      const float p = Refrig_temp_to_pres(Db_getval(refr_refrigerant, 1), sum / float(count));
      Xwf(rffn_dropleg_psi, p);
      if (p > Xf(rffn_fast_recovery_psi_sp)) mode = 1;
    }
  }
  Xw(rffn_ctrl_mode, mode);
  const int n = Num_fans();
  if (x.rotation_start < 1 || x.rotation_start > (n ? n : 1)) x.rotation_start = 1;
  const bool rotate = Xv(rffn_auto_rotate) == 1;
  // Counts the passes within the first five seconds of a day. Only the count 1 rotates, so several
  // passes there move the start once.
  x.daily_count = (rotate && Db_getval(syst_current_day_sec) < 5) ? uint8_t(x.daily_count + 1) : 0;
  for (int s = 1; s <= n; ++s) {
    // With four fans and a start of 3, the order is 3, 4, 1, 2.
    int f = s + x.rotation_start - 1;
    if (f > n) f -= n;
    Exhaust_fan_stage_step(s, f);
    Exhaust_fan_inverter_step(s, f);
  }
  bool all_off = true;
  for (int f = 1; f <= n; ++f) {
    Xk(f);
    if (Digi_value(rffn_fan_outp)) all_off = false;
  }
  if (Xv(rffn_algo_status) == 2 && all_off) {
    Xw(rffn_algo_status, 1);
    x.satisfied_count = (rotate && n > 1) ? uint8_t(x.satisfied_count + 1) : 0;
  } else {
    x.satisfied_count = 0;
  }
  if (x.daily_count == 1 || x.satisfied_count == 1) {
    const int first = x.rotation_start;
    x.rotation_start = uint8_t(x.rotation_start >= n ? 1 : x.rotation_start + 1);
    // After the daily rotation the former first fan is switched off. On a satisfied rotation all
    // fans are off already.
    if (x.daily_count == 1 && x.satisfied_count != 1) Exhaust_fan_off(first);
  }
  Refr.dims[DK_RK] = saved_rack;
}

void Exhaust_startup() {
  std::memset(&Refr_exhaust, 0, sizeof Refr_exhaust);
  // The cleared object holds 0, which is not a valid fan number.
  Refr_exhaust.rotation_start = 1;
  Stage_init(&Refr_exhaust.stage);
}
