// Control temperature, target and range of a standard circuit, and its regulating-valve output
// with the learned-opening valve control.
#include <cmath>

#include "control/REFR-INT.h"
#include "kernel/KERN-TEXT.h"

namespace {
// Stored as the control temperature when no sensor can be used; it compares as a very warm case.
constexpr float NO_SENSOR = 444.4f;

float Round_tenth(float x) { return float(std::round(double(x) * 10.0) / 10.0); }

int Num_sensors() {
  const int n = Rv(rfct_num_of_sensors_per_circ);
  return n < 0 ? 0 : (n > REFR_CASES ? REFR_CASES : n);
}

// The case sensor of case ca: true with its value when configured and free of value error.
bool Case_sensor(int ca, float* t) {
  // The case index is shared state; it is set for these reads and put back to 1.
  Refr.dims[DK_CA] = ca;
  bool ok = Point_configured(rfct_case_temp) &&
            Db_getval(anlg_value_error, rfct_case_temp, DIMLIST, Refr.dims) == 0 &&
            Read_anlg(rfct_case_temp, t);
  Refr.dims[DK_CA] = 1;
  return ok;
}
}  // namespace

// Methods 0, 1 and 2 take the lowest, highest and average of the usable sensors; from 3 on a
// single sensor is taken, 3 being case 1 and 4 being case 2. A circuit with one sensor ignores its
// method.
float Select_case_sensor() {
  const int n = Num_sensors();
  int method = Rv(rfct_temp_cntl_method);
  if (n == 1) method = 3;
  float value = NO_SENSOR;
  if (method <= 2) {
    int count = 0;
    float lo = 0, hi = 0, sum = 0;
    for (int i = 1; i <= n; ++i) {
      float t;
      if (!Case_sensor(i, &t)) continue;
      if (!count || t < lo) lo = t;
      if (!count || t > hi) hi = t;
      sum += t;
      ++count;
    }
    if (count) value = method == 0 ? lo : method == 1 ? hi : sum / float(count);
  } else {
    float t;
    const int i = method - 2;
    if (i <= n && Case_sensor(i, &t)) value = t;
  }
  Wf(rfct_temp_cntl_value, value);
  return Rf(rfct_temp_cntl_value);
}

bool Dual_temp_active() {
  int on = 0;
  return Rv(rfct_dual_temp_enable) && Read_digi(rfct_dual_temp, &on) && on;
}

float Current_target_temp() {
  const float t = Dual_temp_active() ? Rf(rfct_alt_target_temp) : Rf(rfct_target_temp);
  Wf(rfct_current_target_temp, t);
  return t;
}

float Current_temp_range() {
  if (Rv(rfct_temp_cntl_enabl) == 2) return 0.5f;
  return Dual_temp_active() ? Rf(rfct_alt_temp_range) : Rf(rfct_temp_range);
}

// The integral is not cleared, because the end of start-up loads it from the learned opening. A
// full reset also puts that opening back to 40 percent.
void Valve_record_reset(Valve_rec* r, int full) {
  if (full) r->learned = 40.0f;
  r->last_temp = 0;
  r->d_hold = 0;
  r->startup = 1;
  r->large_error = 1;
  r->rise_count = r->fall_count = 0;
  r->rising = r->falling = 0;
}

namespace {
int Valve_override() {
  return Db_getval(anlg_override_status, rfct_temp_cntl_vo, DIMLIST, Refr.dims);
}
// Writes the opening (percent), rounded to tenths half away from zero.
void Valve_write(float percent) {
  Gl_putfval(std::round(double(percent) * 10.0) / 10.0, anlg_current_value, rfct_temp_cntl_vo,
             DIMLIST, Refr.dims);
}

// Start-up holds the valve fully open until the case is within 0.8 degrees of target, then the
// loop continues from the learned opening with proportional, integral and derivative parts. The
// state is updated under an override too; just the write is left out.
void Valve_closed_loop(Valve_rec* r) {
  const float t = Round_tenth(Select_case_sensor());
  const float e = t - Current_target_temp();
  const float dt = t - r->last_temp;
  const bool auto_out = Valve_override() == 0;

  // Two changes in one direction are needed before it counts as a trend, which keeps a single
  // flicker of a tenth from arming the learning.
  if (dt > 0 && !r->rising) {
    if (++r->rise_count > 1) {
      r->rising = 1, r->armed = 1;
      r->falling = 0, r->fall_count = 0;
    }
  } else if (dt < 0 && !r->falling) {
    if (++r->fall_count > 1) {
      r->falling = 1, r->armed = 1;
      r->rising = 0, r->rise_count = 0;
    }
  }

  if (!r->startup && e >= 8.0f) r->startup = 1;
  if (r->startup) {
    if (e > 0.8f) {
      if (auto_out) Valve_write(100.0f);
      return;
    }
    r->integral = r->learned;
    r->startup = 0;
  }
  if (e >= 2.5f) r->large_error = 1;

  // Learning takes place as the temperature reaches the target on a confirmed trend, when the
  // integral is close to the opening the case needs.
  if (r->armed) {
    bool due = false;
    if (r->falling && e >= 0 && e <= 0.1f) {
      due = true;
      // After a large error the integral is wound up, so 30 percent of its excess is kept: learned
      // 40 and integral 60 give 46.
      if (r->large_error && r->learned < r->integral)
        r->integral = r->learned + (r->integral - r->learned) * 0.3f;
    } else if (r->rising && e >= -0.1f && e <= 0) {
      due = true;
    }
    if (due) {
      Running_average(&r->learned, r->integral, 4);
      r->armed = 0;
      if (r->large_error) {
        r->large_error = 0;
      } else if (Rv(rfct_eepr_reset_integral) &&
                 ((r->falling && r->learned < r->integral) ||
                  (r->rising && r->integral < r->learned))) {
        r->integral = r->learned;
      }
      r->rising = r->falling = 0;
      r->rise_count = r->fall_count = 0;
    }
  }

  const float kp = Rf(rfct_eepr_p_gain);
  // Errors within 0.1 degree are ignored. With a gain of 2, an error of 1.1 gives 2.0, raised by
  // half to 3.0.
  float p = e > 0.1f ? (e - 0.1f) * kp : (e < -0.1f ? (e + 0.1f) * kp : 0.0f);
  if (e <= -2 || e >= 2)
    p *= 2;
  else if (e <= -1 || e >= 1)
    p *= 1.5f;

  float d = Rf(rfct_eepr_d_gain) * dt;
  if (d > 5.0f) d = 5.0f;
  const float h = r->d_hold;
  // A stronger or opposite derivative replaces the held one; otherwise the held value decays
  // towards 0 by the persist setting in each pass.
  if (d != 0 && (h == 0 || (d > 0) != (h > 0) || (d > 0 && h > 0 && d > h) ||
                 (d < 0 && h < 0 && d < h))) {
    r->d_hold = d;
  } else {
    const float persist = Rf(rfct_eepr_d_persist);
    if (r->d_hold > persist)
      r->d_hold -= persist;
    else if (r->d_hold < -persist)
      r->d_hold += persist;
    else
      r->d_hold = 0;
  }
  r->last_temp = t;

  float s = e * kp;
  if (e >= 2.5f)
    s *= 1.4f;
  else if (e <= -0.7f)
    s *= 1.8f;
  int32_t period = Rv(rfct_eepr_intgr_period);
  if (period <= 0) period = 1;
  float i = r->integral;
  // The integral pauses while the held derivative points the other way.
  if (r->d_hold == 0 || (r->d_hold > 0) == (s > 0)) i = r->integral + s / float(period);

  float opening = p + i;
  if (opening < 0) opening = 0;
  if (opening > 100) opening = 100;
  // At 100 percent the integral keeps its old value and at 0 it is cleared, so it cannot wind up
  // against a limit.
  if (opening > 0 && opening < 100)
    r->integral = i;
  else if (opening == 0)
    r->integral = 0;
  if (auto_out) Valve_write(opening);
}
}  // namespace

// Output of the current circuit's regulating valve: 0 closed loop, 1 close, 2 hold, 3 start-up,
// 4 open fully.
void Case_outputs_update(int mode) {
  Valve_rec* r = &Cw().valve;
  const bool has = Point_configured(rfct_temp_cntl_vo);
  if (has && Valve_override() == 2) {
    const float v = Db_getfval(anlg_override_value, rfct_temp_cntl_vo, DIMLIST, Refr.dims);
    Valve_write(v);
  }
  if (!has || mode != 0) {
    // Leaving the closed loop resets the record, so the next return to it begins with start-up.
    Valve_record_reset(r, !has || mode == 3);
    if (has && Valve_override() == 0) {
      if (mode == 1) Valve_write(0);
      if (mode == 4) Valve_write(100.0f);
    }
    return;
  }
  Valve_closed_loop(r);
}
