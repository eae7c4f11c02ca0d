// Dehumidification: the error against the humidity or dew-point target, the per-stage demand
// with its hysteresis, the desiccant wheel, the reheat stages and the dew-point sensors.
#include <cmath>

#include "control/HVAC-PRIV.h"

int Hvac_dehum_is_desiccant() { return Hv(hvdh_type) == 2; }
int Hvac_dehum_is_reheat() { return Hv(hvdh_type) == 3; }

// Picks the humidity or the dew-point offset so that it matches the unit of the error in
// Hvac_dehum_error. Method 0 and unit type 3 use the humidity one. Schedule and override settings
// are shared by both.
float Hvac_dehum_setback_offset() {
  const int offset = (Hvac_type() != 3 && Hv(hvdh_cntl_mthd) != 0) ? hvdh_dewpt_nsetbk_offset
                                                                    : hvdh_humid_nsetbk_offset;
  const Hvac_setback_params p = {
      hvdh_nsetbk_sched_type, hvdh_nsetbk_num_of_scheds, hvdh_nsetbk_on_time,
      hvdh_nsetbk_off_time, hvdh_nsetbk_days, hvdh_nsetbk_hdays, hvdh_nsetbk_override_enable,
      hvdh_nsetbk_override_dur, hvdh_nsetbk_active, offset, HT_DEHUM_OVR};
  return Hvac_setback_offset(p);
}

int Hvac_dewpoint_sensors(float* out) {
  if (Hv(hvdh_cntl_mthd) == 4)
    return Hvac_combine(1, 3, hvdh_outside_dewpoint, hvac_calc_dewpoint_zone, out, nullptr);
  return Hvac_combine(Hv(hvac_num_dept_sensors), Hv(hvac_humi_cntl_method), glob_dewpoint_sensor,
                      hvac_calc_dewpoint_zone, out, nullptr);
}

// Positive means too moist: measured 58 against target 50 with offset 5 gives 3. A missing reading
// or an unknown method gives 0, which with a positive deadband neither starts an idle stage nor
// stops a running one.
float Hvac_dehum_error() {
  const int method = Hv(hvdh_cntl_mthd);
  const float off = Hvac_dehum_sb_offset;
  float measured = 0, t = 0, rh = 0;
  switch (method) {
    case 0:
      if (!Hvac_calc_humidity(&measured)) return 0.0f;
      return measured - (Hf(hvdh_humid_target) + off);
    case 1:
      if (!Hvac_control_temp(&t, 1) || !Hvac_calc_humidity(&rh)) return 0.0f;
      measured = Dewpoint_f(t, rh);
      break;
    case 2:
    case 4:
      if (!Hvac_dewpoint_sensors(&measured)) return 0.0f;
      break;
    case 3:
      if (!Db_cgetf(&t, anlg_current_value, glob_outside_air_temp) ||
          !Hanlg(hvdh_outside_humidity, &rh))
        return 0.0f;
      measured = Dewpoint_f(t, rh);
      break;
    default:
      return 0.0f;
  }
  // Reached by methods 1 to 4, so the published dew point is the value the error is taken from.
  // Method 0 returns earlier and leaves it unchanged.
  Gl_putf(&measured, hvdh_calculated_dewpoint, DIMLIST, Hvac_dims);
  return measured - (Hf(hvdh_dewpt_target) + off);
}

namespace {
// Must follow the same method test as Hvac_dehum_error, because the two values are compared
// directly.
float Deadband() {
  return Hv(hvdh_cntl_mthd) == 0 ? Hf(hvdh_humid_target_deadband) : Hf(hvdh_dewpt_target_deadband);
}
}  // namespace

int Hvac_dehum_demand() {
  const float db = Deadband();
  switch (Hv(hvdh_type)) {
    case 1: {
      float t = 0, lim = 0;
      // The low limit comes before the humidity error, so a space at or below it is not cooled
      // further however moist it is.
      if (Hvac_control_temp(&t, 1) && Hf_ok(hvdh_cool_lolim_target, &lim) && t <= lim) return 0;
      const float e = Hvac_dehum_error();
      // Hysteresis: with a deadband of 3, dehumidifying starts above an error of 3 and, once the
      // status is 11, holds until the error is down to -3.
      return Hv(hvac_cool_status) == 11 ? e > -db : e > db;
    }
    // This type drives its own output and status here and returns 0, so the caller sees no stage
    // demand.
    case 2: {
      if (Hdigi_override(hvdh_outp) != 0) return 0;
      const float e = Hvac_dehum_error();
      // Inside the band neither status nor output is written, so the wheel keeps its last state.
      if (std::fabs(e) > db) {
        int f1 = 0, f2 = 0;
        const bool fault = (Hdigi(hvdh_desiccant_fault, &f1) && f1) ||
                           (Hdigi(hvdh_compressor_fault, &f2) && f2);
        const int on = (e > 0 && !fault) ? 1 : 0;
        Hput(hvac_dehum_status, on);
        Hdigi_put(hvdh_outp, on);
      }
      return 0;
    }
    default:
      return 0;
  }
}

// Tests the stage that Hvac_dims currently selects, so the caller sets the dims first. The
// output's present value picks the side of the deadband, as the cooling status does in
// Hvac_dehum_demand.
int Hvac_reheat_demand() {
  if (Hv(hvdh_type) != 3 || !Hpoint(hvdh_staging_outp)) return 0;
  const float db = Deadband(), e = Hvac_dehum_error();
  return Hdigi_value(hvdh_staging_outp) == 1 ? e > -db : e > db;
}

void Hvac_reheat_stages() {
  if (Hv(hvdh_type) != 3) return;
  // Must precede the loop, since Hvac_dehum_error adds this offset to the target for each stage.
  Hvac_dehum_sb_offset = Hvac_dehum_setback_offset();
  int n = Hv(hvdh_num_of_dh_stages);
  // The stage number also indexes the timers, so it must stay within HVAC_DEHUM_STAGES.
  if (n > HVAC_DEHUM_STAGES) n = HVAC_DEHUM_STAGES;
  for (int s = 1; s <= n; ++s) {
    Hvac_dims[DK_CLS] = s;
    Hvac_dims[DK_DHS] = s;
    const int need = Hvac_reheat_demand();
    int state = Hv(hvac_dehum_status);
    if (Hvac_morning_start())
      state = 18;
    else if (state == 18)
      state = 8;
    // The order sets the priority: fan failure replaces morning start, and the manual override
    // below replaces both. Each state falls back to 8 once its cause has gone.
    if (Hu().fan_fail)
      state = 2;
    else if (state == 2)
      state = 8;
    const int ovr = Hdigi_override(hvdh_staging_outp);
    if (ovr > 0)
      state = Hdigi_value(hvdh_staging_outp) ? 1 : 0;
    else if (ovr == 0 && (state == 0 || state == 1))
      state = 8;
    uint16_t* pre = Hut(HT_DEHUM_PRE + s - 1);
    uint16_t* post = Hut(HT_DEHUM_POST + s - 1);
    switch (state) {
      case 0: case 1: case 2: case 18:
        break;
      case 8: case 14:
        if (need) {
          // 14 is waiting to start, 5 is running. The product must fit 16 bits, so the interval
          // may be at most 1092 (65520).
          if (Hvac_timer_check_start(pre, uint16_t(Hv(hvdh_predelay_interval) * 60))) {
            state = 5;
            Hvac_timer_stop(pre);
          } else {
            state = 14;
          }
        } else {
          state = 8;
          Hvac_timer_stop(pre);
        }
        // Clearing the opposite timer makes the next stop delay run its full length.
        Hvac_timer_stop(post);
        break;
      case 5: case 15:
        // Mirror of the start: 15 waits out the post-delay, and demand that returns meanwhile goes
        // back to 5 and cancels the timer.
        if (!need) {
          if (Hvac_timer_check_start(post, uint16_t(Hv(hvdh_postdelay_interval) * 60))) {
            state = 8;
            Hvac_timer_stop(post);
          } else {
            state = 15;
          }
        } else {
          state = 5;
          Hvac_timer_stop(post);
        }
        Hvac_timer_stop(pre);
        break;
      default:
        state = 8;
        break;
    }
    if (Hv(hvac_dehum_status) != state) Hput(hvac_dehum_status, state);
  }
}
