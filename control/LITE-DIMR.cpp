// Lighting dimmers: a PI controller on an indoor or outdoor photocell, a straight line between
// two light levels on a skylight photocell (with a lower maximum in night setback), the output
// limits and rate of change, and the dimmer-fault alarm on the feedback input.
#include <cmath>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/LITE-PRIV.h"
#include "control/SITE-PRIV.h"

namespace {

constexpr int kDimmerFault = 203;
// PI terms are kept in the database as whole hundred-thousandths, so 0.5 is stored as 50000;
// Lite_dimmer_init divides by the same factor to get them back.
constexpr float kPiScale = 100000.0f;

bool Dimr_point_allocated(int bp) { return bp > 0 && bp != BP_NOT_ALLOCATED; }

// 1 when the zone's night-setback window is active now: the day test, then the window of the
// Standard case on Standard times or on Relative times shifted by the day's opening and closing.
bool Lite_nsb_sched_active(int z) {
  const int lo = Day_bits_low(), hi = Day_bits_high();
  if (!((lo & Sget(lite_nsb_sched_days, z)) || (hi & Sget(lite_nsb_sched_hdays, z)))) return false;
  int start = Hhmm_to_min(Sget(lite_nsb_sched_ontime, z));
  int stop = Hhmm_to_min(Sget(lite_nsb_sched_offtime, z));
  if (Sget(lite_nsb_sched_type, z) == 11) {
    const int h = Weekday_number();
    const int dow = Sget(syst_current_dow);
    start += Hhmm_to_min(h ? Sget(syst_hol_open_time, h) : Sget(syst_building_hours_open, dow));
    stop += Hhmm_to_min(h ? Sget(syst_hol_close_time, h) : Sget(syst_building_hours_closed, dow));
  }
  const int now = Sget(syst_current_day_min);
  // A start later than the stop crosses midnight: 1320 to 360 is active at 1380 and at 60. Equal
  // times give a window that is active all day.
  return start < stop ? (start <= now && now < stop) : (now >= start || now < stop);
}

void Fault_check(int z) {
  Lite_zone_priv& zp = L.z[z];
  const int fb_point = Sget(lite_dimmer_feedbk, z);
  bool out_of_range = false;
  if (Sget(alml_zone_dimr_flt, z) && Dimr_point_allocated(fb_point)) {
    const int fb = int(Sgetf(anlg_current_value, fb_point));
    const int lo = Sget(lite_dimmer_min_output, z), hi = Sget(lite_dimmer_max_output, z);
    // The feedback has been cut to a whole number, so 9.9 counts as 9 and fails a minimum of 10,
    // while 90.9 passes a maximum of 90. A minimum of 0 or a maximum of 100 switches that side of
    // the test off.
    out_of_range = (lo != 0 && fb < lo) || (hi != 100 && fb > hi);
  }
  if (!out_of_range) {
    if (zp.fault_raised) Alarm_post(kDimmerFault, z, 0, 0, 0);
    zp.fault_raised = 0;
    zp.fault_timer = TIMER32_STOPPED;
    return;
  }
  const int delay = Sget(alml_zone_dimr_flt_dly, z);
  bool raise = false;
  if (delay == 0) {
    raise = true;
  } else if (zp.fault_timer == TIMER32_STOPPED) {
    // The first faulty pass only loads the delay, in seconds; counting starts on the next one. A
    // reading back in range stops the timer, so a later fault waits the full delay again.
    zp.fault_timer = delay * 60;
  } else {
    zp.fault_timer -= L.period;
    if (zp.fault_timer <= 0) {
      // Held at 0 because a remainder of -1 would read as the stopped mark and start the delay
      // anew.
      zp.fault_timer = 0;
      raise = true;
    }
  }
  if (raise && !zp.fault_raised) {
    Alarm_post(kDimmerFault, z, 0, 0, 1);
    zp.fault_raised = 1;
  }
}

float Pi_output(int z, int32_t v) {
  Lite_zone_priv& zp = L.z[z];
  // The setting is turned round and held to 1..15: 14 gives a divisor of 2, and 20 gives -4,
  // raised to 1. Input and setpoint are both divided by it, so a higher setting leaves the
  // controller a larger difference to act on.
  int speed = 16 - Sget(lite_dimmer_speed, z);
  speed = speed < 1 ? 1 : speed > 15 ? 15 : speed;
  const int32_t now = Sget(syst_current_on_sec);
  Pi_ctrl& pi = zp.pi;
  pi.input = float(v) / 10.0f / float(speed);
  pi.setpoint = float(Sgetf(lite_dimmer_target, z)) / float(speed);
  pi.output_min = float(Sget(lite_dimmer_min_output, z));
  pi.output_max = float(Sget(lite_dimmer_max_output, z));
  pi.gain = float(Sget(lite_dimmer_kp, z));
  pi.reset_time = float(Sget(lite_dimmer_tn, z));
  // Running seconds since the last step, not L.period, because passes with all_off set skip this
  // method and the gap must still be counted.
  pi.period = float(now - zp.last_pi_sec);
  zp.last_pi_sec = now;
  Pi_update(&pi);
  Sput(lite_dimmer_pi_error, int32_t(std::lround(pi.error * kPiScale)), z);
  Sput(lite_dimmer_pi_ipart, int32_t(std::lround(pi.integral * kPiScale)), z);
  Sput(lite_dimmer_pi_output, int32_t(std::lround(pi.output * kPiScale)), z);
  return pi.output;
}

float Skylight_output(int z, int32_t v) {
  Lite_zone_priv& zp = L.z[z];
  if (++L.sky_count < Sget(lite_dimmer_speed, z)) return zp.sky_output;
  L.sky_count = 0;
  float max;
  if (Sget(lite_dimmer_use_nsb, z) && Lite_nsb_sched_active(z)) {
    Sput(lite_dimmer_in_nsb, 1, z);
    max = float(Sget(lite_dimr_max_out_in_nsb, z));
  } else {
    Sput(lite_dimmer_in_nsb, 0, z);
    max = float(Sget(lite_dimmer_max_output, z));
  }
  const float min = float(Sget(lite_dimmer_min_output, z));
  const float p = float(v / 10);
  const float max_target = float(Sgetf(lite_dimmer_max_target, z));
  const float min_target = float(Sgetf(lite_dimmer_min_target, z));
  float out;
  // The maximum target is the light level that gives the highest output, so it is the lower of the
  // two. Between 20 and 60, with outputs 90 and 10, a level of 40 gives 10 + 20 * 80 / 40 = 50.
  // The last branch is reached only with p strictly between the targets, which keeps its divisor
  // above 0.
  if (p <= max_target)
    out = max;
  else if (p >= min_target)
    out = min;
  else
    out = min + (min_target - p) * (max - min) / (min_target - max_target);
  zp.sky_output = out;
  return out;
}

}  // namespace

void Lite_dimmer_init(int z) {
  Lite_zone_priv& zp = L.z[z];
  Pi_init(&zp.pi, 1, 200.0f, 0.0f);
  // The terms saved by Pi_output are laid over the fresh controller, so control resumes where it
  // stopped.
  zp.pi.error = float(Sget(lite_dimmer_pi_error, z)) / kPiScale;
  zp.pi.integral = float(Sget(lite_dimmer_pi_ipart, z)) / kPiScale;
  zp.pi.output = float(Sget(lite_dimmer_pi_output, z)) / kPiScale;
  zp.last_pi_sec = Sget(syst_current_on_sec);
  zp.fault_timer = TIMER32_STOPPED;
  zp.fault_raised = 0;
  zp.sky_output = 50.0f;
  if (Sget(lite_dimmer_enable, z)) {
    const int max = Sget(lite_dimmer_max_output, z);
    zp.last_output = max != 0 ? float(max) : 70.0f;
  }
}

bool Lite_zone_all_off(int z) {
  int relays = Sget(lite_num_of_relays, z);
  if (relays > LITE_RELAYS) relays = LITE_RELAYS;
  // A zone without relays does not count as off, so it cannot pull other zones' dimmers to their
  // minimum.
  if (relays < 1) return false;
  const bool own = Sget(lite_zone_type, z) == 1;
  for (int r = 1; r <= relays; ++r) {
    const int32_t v = own ? Sget(digi_current_value, Sget(lite_zone_relays, z, r)) : Sget(lite_control_point, z, r);
    if (v != 0) return false;
  }
  return true;
}

void Lite_dimmer(int32_t v, bool all_off) {
  const int z = L.zone;
  Lite_zone_priv& zp = L.z[z];
  Fault_check(z);
  const int type = Sget(lite_photo_type, z);
  const float min = float(Sget(lite_dimmer_min_output, z));
  const float max = float(Sget(lite_dimmer_max_output, z));
  float out = 50.0f;
  if (all_off) {
    out = min;
    L.sky_count = 0;
  } else if (type == 1 || type == 2) {
    out = Pi_output(z, v);
  } else if (type == 3) {
    out = Skylight_output(z, v);
  }
  // The limits are tested before the rate of change, so an output at or beyond a limit is applied
  // in one step. Only values between them are slowed: from 40 with a rate of 5, a wanted 60 gives
  // 45.
  if (out <= min) {
    out = min;
  } else if (out >= max) {
    out = max;
  } else {
    const float roc = float(Sget(lite_dimmer_max_roc, z));
    if (out > zp.last_output + roc) out = zp.last_output + roc;
    if (out < zp.last_output - roc) out = zp.last_output - roc;
  }
  zp.last_output = out;
  const int dimmer = Sget(lite_dimmer, z);
  if (dimmer > 0) Gl_putf_anlg_if_auto(double(out), BPINDEX, dimmer);
}
