// HVAC outside-air damper: schedule, CO2 control, economiser with its lockouts, morning start,
// opening and closing delays, manual override, fan-failure lock; and the cooling night setback.
#include "alarms/ALARMS.h"
#include "control/HVAC-PRIV.h"

namespace {
// Requests of the two controls for the unit being processed: state 1 closed, 2 open.
int Co2_state, Econ_state;

// True when the damper is driven by an analog position; otherwise it is the open/closed output
// hvdm_outside_damper.
bool Vo() { return Hv(rtc_damper_ctrl_by) == 1; }
bool Co2_enabled() { return Hv(hvdm_damper_co2_cntl_enabl) != 0; }
bool Econ_enabled() { return Hv(hvdm_damper_econ_cntl_enabl) != 0; }

// The request, the position and the co2_open flag change together, because Hvac_damper_demand
// reads the flag later to decide whether the fan must run.
void Co2_closed() {
  Co2_state = 1;
  Hu().co2_pos = 0.0f;
  Hu().co2_open = 0;
}
void Econ_closed() {
  Econ_state = 1;
  Hu().econ_pos = 0.0f;
  Hu().econ_open = 0;
}

// Raw tenths of a value (0.05 added with its sign).
int32_t Dmpr_tenths(float v) { return int32_t((v + (v < 0 ? -0.05f : 0.05f)) * 10.0f); }

bool Outside_temp(float* a) { return Db_cgetf(a, anlg_current_value, glob_outside_air_temp) != 0; }

// The analog damper reports the absolute gap between command and proof; the two-position one
// reports 1 for agreement and 0 for mismatch. Unreadable points report nothing.
void Proof_alarms() {
  if (!Hv(hvdm_damper_enabled) || !Hv(hvdm_damper_proofs)) return;
  if (Vo()) {
    float out = 0, proof = 0;
    if (Hanlg(hvdm_outside_damper_vo_proof, &proof) && Hanlg(hvdm_outside_damper_vo, &out))
      Alarm_check_value(252, Hvac_unit, 0, 0, out > proof ? out - proof : proof - out);
  } else {
    int proof = 0;
    if (Hdigi(hvdm_outside_damper_proof, &proof))
      Alarm_check_value(253, Hvac_unit, 0, 0, proof == Hdigi_value(hvdm_outside_damper) ? 1 : 0);
  }
}

// Works on the inside minus outside difference in tenths: 800.0 inside and 400.0 outside give
// 4000. An analog damper follows a curve between points a and b; a two-position damper opens fully
// above the target.
void Co2_control() {
  if (!Co2_enabled()) {
    Co2_closed();
    return;
  }
  Hvac_unit_priv& p = Hu();
  const int32_t inside = Dmpr_tenths(Hf(hvdm_calc_inside_co2));
  // Stays 0 when the outside sensor is flagged in error or unreadable, so the difference is then
  // the whole inside reading.
  int32_t outside = 0;
  float o = 0;
  uint8_t err = 0;
  if (Db_cgetb(&err, anlg_value_error, hvdm_outside_co2, DIMLIST, Hvac_dims) && !err &&
      Hanlg(hvdm_outside_co2, &o))
    outside = Dmpr_tenths(o);
  const int32_t delta = inside < outside ? 0 : inside - outside;
  if (Vo()) {
    // One count per unit: each unit recomputes its position every hvdm_vo_algo_interval cycles.
    if (++p.co2_count >= Hv(hvdm_vo_algo_interval)) {
      p.co2_count = 0;
      // The curve's CO2 points in the same tenths as the difference.
      const float a_ppm = float(Dmpr_tenths(Hf(hvdm_min_pos_a_ppm))),
                  b_ppm = float(Dmpr_tenths(Hf(hvdm_min_pos_b_ppm)));
      const float a_pos = Hf(hvdm_min_pos_a_pos), b_pos = Hf(hvdm_min_pos_b_pos);
      // Below point a the position is flat at a_pos, above point b at b_pos, and linear between.
      // With a at 400 and 10 percent, b at 800 and 50 percent, a difference of 600 gives 10 + 40 *
      // 2000 / 4000 = 30. The last branch avoids dividing by zero when both points coincide.
      if (delta < a_ppm)
        p.co2_vo_pos = a_pos;
      else if (delta > b_ppm)
        p.co2_vo_pos = b_pos;
      else if (b_ppm > a_ppm)
        p.co2_vo_pos = a_pos + (b_pos - a_pos) * (float(delta) - a_ppm) / (b_ppm - a_ppm);
      else
        p.co2_vo_pos = a_pos;
    }
    // Cycles between recomputations reuse the held position. An analog damper under CO2 control
    // requests state 2 here even at a low difference, which matters for the lockouts in
    // Dmpr_combine.
    p.co2_pos = p.co2_vo_pos;
    Co2_state = 2;
    p.co2_open = 1;
  } else if (delta > Dmpr_tenths(Hf(hvdm_co2_target_value))) {
    Co2_state = 2;
    p.co2_pos = 100.0f;
    p.co2_open = 1;
  } else {
    Co2_closed();
  }
}

// Decides whether outside air may be used, with a band around the inside value. For in = 60 and
// band = 2 it is refused above 62, allowed below 58, and between them the latched econ_ok stands.
// In methods 2 and 3 a failed reading also returns the latched answer.
int Econ_allowed() {
  Hvac_unit_priv& p = Hu();
  float in = 0, out = 0, band = 0;
  switch (Hv(hvdm_econ_cntl_mthd)) {
    case 1:
      in = Hf(hvac_inside_enthalpy), out = Db_getfval(hvac_outside_enthalpy, 1);
      band = Hf(rtc_enthalpy_diff_setpoint);
      break;
    case 2: {
      in = Hf(hvdm_econ_mix_or_sup_target);
      band = Hf(hvdm_econ_dew_deadband);
      if (!Hanlg(hvdh_outside_dewpoint, &out)) return p.econ_ok;
      break;
    }
    case 3:
      if (!Hvac_calc_damper_temp(&in) || !Outside_temp(&out)) return p.econ_ok;
      band = Hf(hvdm_econ_temp_deadband);
      break;
    default:
      return 0;
  }
  if (in + band < out)
    p.econ_ok = 0;
  else if (out < in - band)
    p.econ_ok = 1;
  return p.econ_ok;
}

void Econ_control() {
  Hvac_unit_priv& p = Hu();
  // Cleared on each run and set again only when the economiser is cooling without any active
  // cooling stage; Hvac_damper_control times the mechanical cooling delay from it.
  p.econ_on = 0;
  if (!Econ_enabled()) {
    Econ_closed();
    return;
  }
  // Has to be refreshed before the comparison below, which adds it to the cooling target.
  Hvac_cool_sb_offset = Hvac_cool_setback();
  float t = 0;
  Hvac_dims[DK_CLS] = 1;
  // With target 72, no setback and a zone deadband of 1, the need begins at 73. A failed
  // temperature reading means no need.
  const bool need = Hvac_control_temp(&t, 1) && Hf(hvcl_target) + Hvac_cool_sb_offset + Hvac_zone_db <= t;
  p.econ_pos = Vo() ? Hf(hvdm_position_min) : 0.0f;
  // With cooling stages already active the damper opens fully if outside air is allowed, with no
  // modulation on the mixed or supply temperature.
  if (Hvac_cool_demand()) {
    if (Econ_allowed()) {
      Econ_state = 2, p.econ_pos = 100.0f, p.econ_open = 1;
    } else {
      Econ_closed();
    }
    return;
  }
  if (!need || !Econ_allowed()) {
    // The request is closed but econ_pos keeps the default from above, so an analog damper rests
    // at its minimum position rather than at zero.
    Econ_state = 1, p.econ_open = 0;
    return;
  }
  p.econ_on = 1;
  float a = 0;
  const bool a_ok = Hv(hvdm_econ_cntl_on_mix_or_sup) == 0 ? Hanlg(hvdm_mixed_air_snsr, &a)
                                                           : Hvac_calc_supply_temp(&a) != 0;
  const float target = Hf(hvdm_econ_mix_or_sup_target);
  if (Vo()) {
    Pid_ctrl& c = p.damper_pi;
    // Without a reading the controller is not stepped, and its previous output is used again.
    if (a_ok) {
      // Both temperatures are converted so that input and setpoint share a unit; the output limits
      // are damper positions.
      c.input = Deg_f_to_c(a);
      c.setpoint = Deg_f_to_c(target);
      c.output_min = Hf(hvdm_position_min), c.output_max = Hf(hvdm_position_max);
      c.reverse = 0;
      c.outside = 100.0f, c.reset_time = 240.0f, c.stage_band = 10.0f, c.num_stages = 1;
      c.outside_design = 40.0f, c.output_only = 1;
      const int iv = Hv(rtc_damper_vo_algo_interval);
      // A zero or negative interval falls back to a period of 10.
      c.period = float(iv > 0 ? iv : 10);
      Pid_step(&c);
    }
    p.econ_pos = c.output;
    Econ_state = 2, p.econ_open = 1;
  } else if (a_ok && a >= target) {
    // Both in degrees: outside air is let in while the mixed (supply) air is at or above target.
    Econ_state = 2, p.econ_pos = 100.0f, p.econ_open = 1;
  } else {
    Econ_state = 1, p.econ_pos = 0.0f, p.econ_open = 0;
  }
}

// Lockouts; true when one holds.
bool Temp_lockout(int* s, int stored) {
  // Bit 0 of the enable word switches the temperature lockouts and bit 1 the humidity one.
  // Disabled or without a reading, the function returns false and leaves the state as it was.
  if (!(Hv(hvdm_amb_lockout_enable) & 1)) return false;
  float oat = 0;
  if (!Outside_temp(&oat)) return false;
  const float d = Hf(hvdm_temp_lockout_deadband), lo = Hf(hvdm_amb_lockout_sp),
              hi = Hf(hvdm_econ_cntl_temp);
  // Hysteresis about both limits: with lo = 40, hi = 70 and d = 2, state 7 starts below 38 and
  // holds until 42, and state 8 starts above 72 and holds until 68. Holding depends on the stored
  // status, not on the working state.
  const bool lo_enter = lo - d > oat, hi_enter = hi + d < oat;
  if (lo_enter || hi_enter) {
    Hvac_timer_stop(Hut(HT_DMPR_PRE));
    Hvac_timer_stop(Hut(HT_DMPR_POST));
  }
  if (lo_enter || (stored == 7 && lo + d > oat)) {
    *s = 7;
    return true;
  }
  if (hi_enter || (stored == 8 && hi - d < oat)) {
    *s = 8;
    return true;
  }
  // Only this function's own states are released, so a humidity lockout set just before survives.
  if (*s == 7 || *s == 8) *s = 3;
  return false;
}
// Same scheme for outside humidity with state 9: a limit of 80 and a deadband of 5 enter above 85
// and release at 75 or below.
bool Hum_lockout(int* s, int stored) {
  if (!(Hv(hvdm_amb_lockout_enable) & 2)) return false;
  float h = 0;
  if (!Hanlg(hvdh_outside_humidity, &h)) return false;
  const float lim = Hf(rtc_dmpr_hum_lock_sp_high), db = Hf(hvdm_econ_hum_deadband);
  if (lim + db < h) {
    Hvac_timer_stop(Hut(HT_DMPR_PRE));
    Hvac_timer_stop(Hut(HT_DMPR_POST));
    *s = 9;
    return true;
  }
  if (stored == 9 && lim - db < h) {
    *s = 9;
    return true;
  }
  if (*s == 9) *s = 3;
  return false;
}

void Lockouts_then_econ(int* s, int stored) {
  const bool hum = Hum_lockout(s, stored);
  // Both checks are run before the test, without short-circuiting, because each may have to
  // release its own state. Temperature comes last, so 7 or 8 replaces 9 when both hold.
  const bool temp = Temp_lockout(s, stored);
  if (hum || temp)
    Econ_closed();
  else
    Econ_control();
}

void Store_hours(int* s, int stored) {
  // An analog damper under CO2 control forces the store-hours fan setting to 0, continuous, which
  // also lets the morning start below apply.
  if (Vo() && Co2_enabled() && Hv(hvfn_cntl_during_store_hrs) == 1) Hput(hvfn_cntl_during_store_hrs, 0);
  // Morning start: after off hours have set morning_flag, both controls stay closed in state 10
  // until the timer in Hvac_damper_control clears the flag.
  if (Hv(hvfn_cntl_during_store_hrs) == 0 && Hu().morning_flag == 1) {
    Co2_closed();
    Econ_closed();
    *s = 10;
    return;
  }
  Proof_alarms();
  Co2_control();
  Lockouts_then_econ(s, stored);
}

void Off_hours(int* s, int stored) {
  Co2_closed();
  // Arms the morning start for the next store hours. CO2 control is closed here, while the
  // economiser can still run.
  Hu().morning_flag = 1;
  Proof_alarms();
  Lockouts_then_econ(s, stored);
}

void Dmpr_combine(int* s, float* pos) {
  Hvac_unit_priv& p = Hu();
  // State 10 wins outright. A lockout wins unless CO2 asks for opening; in that case the branches
  // below replace the lockout state with 4. The position stays as the caller set it.
  if (*s == 10 || ((*s == 7 || *s == 8 || *s == 9) && Co2_state != 2)) {
    // nothing
  } else if (Co2_state != 2 && Econ_state != 2) {
    *s = 3;
    // With no request to open, the resting position comes from the enabled controls, the larger
    // one if both are enabled: 10 and 15 give 15.
    const bool co2 = Co2_enabled(), econ = Econ_enabled();
    *pos = !co2 && !econ ? 0.0f : !co2 ? p.econ_pos : !econ ? p.co2_pos
                                 : (p.econ_pos > p.co2_pos ? p.econ_pos : p.co2_pos);
  } else if (Co2_state == 2 && Econ_state == 2) {
    *s = 6;
    *pos = p.econ_pos > p.co2_pos ? p.econ_pos : p.co2_pos;
  } else if (Co2_state == 2) {
    *s = 4;
    *pos = p.co2_pos;
  } else {
    *s = 5;
    *pos = p.econ_pos;
  }
  Hputf(hvdm_co2_damper_pos, p.co2_pos);
  Hputf(hvdm_econ_damper_pos, p.econ_pos);
}
}  // namespace

float Hvac_cool_setback() {
  static constexpr Hvac_setback_params cool = {
      hvcl_nsetbk_sched_type, hvcl_nsetbk_num_of_scheds, hvcl_nsetbk_on_time,
      hvcl_nsetbk_off_time, hvcl_nsetbk_days, hvcl_nsetbk_hdays, hvcl_nsetbk_override_enable,
      hvcl_nsetbk_override_dur, hvcl_nsetbk_active, hvcl_nsetbk_offset, HT_COOL_OVR};
  return Hvac_setback_offset(cool);
}

// Works out the new status and Hvac_damper_pos for the current unit. Later steps replace earlier
// ones: schedule or controls with lockouts, then fan failure, then manual override, and finally
// the delays, which may hold the old status.
void Hvac_damper_control() {
  Hvac_unit_priv& p = Hu();
  if (!Hv(hvdm_damper_enabled)) return;
  const bool vo = Vo(), co2 = Co2_enabled(), econ = Econ_enabled();
  // With neither control enabled only the schedule remains, and that serves just the two-position
  // damper.
  if (!co2 && !econ && vo) return;
  const int stored = Hv(hvac_damper_status);
  int s = stored;
  Hvac_damper_pos = 0.0f;
  // The requests are shared by all units, so they are reset to closed before this unit is
  // evaluated.
  Co2_state = Econ_state = 1;
  if (!co2 && !econ) {
    s = Hvac_schedule_active(hvdm_sched_type, hvdm_num_of_scheds, hvdm_sched_on_time,
                             hvdm_sched_off_time, hvdm_sched_days, hvdm_sched_hdays)
            ? 2
            : 3;
    Hum_lockout(&s, stored);
    Temp_lockout(&s, stored);
  } else {
    // Base position while the store-hours fan setting is continuous: the larger minimum of the
    // enabled controls. It remains in force where Dmpr_combine leaves the position alone.
    if (vo && Hv(hvfn_cntl_during_store_hrs) == 0) {
      const float a = co2 ? Hf(hvdm_min_pos_a_pos) : 0.0f, b = econ ? Hf(hvdm_position_min) : 0.0f;
      Hvac_damper_pos = a > b ? a : b;
    }
    // A manager override or an active cooling setback makes store hours count as off hours.
    // Hvac_damper_demand applies the same rule, so change both together.
    const bool store = Hvac_store_hours == 1 && Hv(hvac_manager_override) == 0 &&
                       !(Hv(hvcl_nsetbk_enable) && Hv(hvcl_nsetbk_active));
    if (store)
      Store_hours(&s, stored);
    else
      Off_hours(&s, stored);
    Dmpr_combine(&s, &Hvac_damper_pos);
  }
  if (p.fan_fail)
    s = 11;
  else if (s == 11)
    s = 3;
  if (vo) {
    uint8_t ovr = 0;
    if (Db_agetb(&ovr, anlg_override_status, hvdm_outside_damper_vo, DIMLIST, Hvac_dims)) {
      if (ovr)
        s = Hanlg_override_value(hvdm_outside_damper_vo) > 0 ? 1 : 0;
      else if (s == 0 || s == 1)
        s = 3;
    }
  } else {
    // Above 0 the output value gives state 1 or 0; exactly 0 releases a former manual state to 3;
    // a negative result changes nothing.
    const int ovr = Hdigi_override(hvdm_outside_damper);
    if (ovr > 0)
      s = Hdigi_value(hvdm_outside_damper) ? 1 : 0;
    else if (ovr == 0 && (s == 0 || s == 1))
      s = 3;
  }
  // Once the economiser has been cooling alone for the delay, mech_cool_release is set.
  if ((s >= 2 && s <= 6) && p.econ_on == 1 &&
      Hvac_timer_check_start(Hut(HT_DMPR_MECH), uint16_t(Hv(hvdm_mech_cool_delay) * 60))) {
    p.econ_on = 0;
    p.mech_cool_release = 1;
    Hvac_timer_stop(Hut(HT_DMPR_MECH));
  }
  switch (s) {
    case 10:
      Hvac_damper_pos = 0.0f;
      if (Hvac_timer_check_start(Hut(HT_DMPR_MORNING), uint16_t(Hv(hvdm_morning_startup_time) * 60))) {
        // Clearing the flag lets Store_hours run normal control from the next pass; this pass
        // already takes the resting position.
        p.morning_flag = 0;
        Hvac_timer_stop(Hut(HT_DMPR_MORNING));
        s = 3;
        Hvac_damper_pos = vo ? Hf(hvdm_min_pos_a_pos) : 0.0f;
      }
      break;
    case 2: case 4: case 5: case 6:
      // The opening and closing delays are for the two-position damper; an analog position passes
      // straight through.
      if (vo) break;
      if (stored == 3) {
        if (Hvac_timer_check_start(Hut(HT_DMPR_PRE), uint16_t(Hv(hvdm_pre_delay) * 60))) {
          Hvac_damper_pos = 100.0f;
          Hvac_timer_stop(Hut(HT_DMPR_PRE));
        } else {
          // While waiting, the stored status is kept. The next pass then still finds 3 and carries
          // on with the same delay; writing the new state would skip the rest of it.
          s = stored;
          Hvac_damper_pos = 0.0f;
        }
      } else {
        // Opening from anything but 3 is immediate, including states already open.
        Hvac_damper_pos = 100.0f;
        Hvac_timer_stop(Hut(HT_DMPR_PRE));
      }
      break;
    case 3: case 7: case 8: case 9: case 11:
      if (vo) break;
      // Closing is delayed only from an open state, and the damper stays at 100 with its old
      // status meanwhile. A fan failure passes through this delay too.
      if (stored == 2 || stored == 4 || stored == 5 || stored == 6) {
        if (Hvac_timer_check_start(Hut(HT_DMPR_POST), uint16_t(Hv(hvdm_pst_delay) * 60))) {
          Hvac_damper_pos = 0.0f;
          Hvac_timer_stop(Hut(HT_DMPR_POST));
        } else {
          s = stored;
          Hvac_damper_pos = 100.0f;
        }
      } else {
        Hvac_damper_pos = 0.0f;
        Hvac_timer_stop(Hut(HT_DMPR_POST));
      }
      break;
    default:
      break;
  }
  if (stored != s) Hput(hvac_damper_status, s);
}
