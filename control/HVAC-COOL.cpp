// Cooling stage sequencing: forced states (morning start, freeze protection, ambient lockout,
// maximum suction, fan failure, manual override), staging up and down with pre- and post-delays,
// precondition coils, and cooling stages that dehumidify.
#include "control/HVAC-PRIV.h"

namespace {
// Built afresh on every pass of Hvac_cool_stages and handed read-only to the stage helpers. n, p,
// dtype and t stay the same for the whole pass, while d can be refreshed before each stage; for
// unit type 3 it stays 0.
struct Cool_ctx {
  int n;             // stages
  int p;             // precondition coils
  int dtype;         // hvdh_type
  // With hvdh_type 2 one demand, taken with the stage index at 1, serves all stages; otherwise it
  // is read again per stage.
  int d;             // dehumidification demand of the current stage
  bool t_ok;         // control temperature exists
  float t;           // control temperature
};

uint16_t* Pre(int s) { return Hut(HT_COOL_PRE + s - 1); }
uint16_t* Post(int s) { return Hut(HT_COOL_POST + s - 1); }
uint16_t* Dpre(int s) { return Hut(HT_DEHUM_PRE + s - 1); }
uint16_t* Dpost(int s) { return Hut(HT_DEHUM_POST + s - 1); }

// Proof input of the current stage: -1 when not configured.
int Stage_proof() {
  // Callers read -1 as agreement with whatever they wait for: state 6 takes it as proved on, state
  // 9 as proved off, so a stage without a proof input never waits for one.
  int v = 0;
  return Hdigi(hvcl_cool_stages_inp, &v) ? v : -1;
}

bool Target(float* T) { return Hf_ok(hvcl_target, T); }

// Together with Satisfied this forms a dead band around the target plus setback offset. With a
// target of 72, offset 0 and Hvac_zone_db 0.5, cooling is wanted from 72.5 up and satisfied below
// 71.5; in between neither holds and a stage keeps its state. Hvac_cool_sb_offset must already be
// set for the current stage.
bool Needs_cooling(const Cool_ctx& c) {
  float T = 0;
  return c.t_ok && Target(&T) && c.t >= T + Hvac_cool_sb_offset + Hvac_zone_db;
}
bool Satisfied(const Cool_ctx& c) {
  float T = 0;
  return c.t_ok && Target(&T) && c.t < T + Hvac_cool_sb_offset - Hvac_zone_db;
}

// Reads the stored statuses, so stages earlier in the pass show their new state and later ones
// still show that of the previous pass.
bool Other_stage_running(int n, int s) {
  for (int i = 1; i <= n; ++i) {
    if (i == s) continue;
    const int st = Db_getval(hvac_cool_status, Hvac_unit, i);
    if (st == 5 || st == 6 || st == 7 || st == 11) return true;
  }
  return false;
}

// Leaves the stage index in Hvac_dims pointing at s, which the caller has to allow for.
void Set_dehum(int s, int v) {
  Hvac_dims[DK_CLS] = s;
  if (Hv(hvac_dehum_status) != v) Hput(hvac_dehum_status, v);
}

// Serves a precondition coil both when off and when running; the state passed in decides which
// transitions are possible. Two sets of conditions apply: losing may_run ends the stage after the
// post-delay, losing the second set ends it at once.
void Precond_stage(int* state, int s, const Cool_ctx& c) {
  const int u = Hvac_unit;
  bool damper_open = false;
  if (Hv(hvdm_damper_enabled)) {
    int v = 0;
    if (Hdigi(hvdm_outside_damper_proof, &v) || Hdigi(hvdm_outside_damper, &v)) damper_open = v == 1;
  }
  bool coil_ok = true;
  float coil = 0;
  const bool coil_read = Hanlg(hvcl_coil_temp, &coil);
  switch (Hv(hvcl_frzprot_cntl_type)) {
    case 1:
      // Both sides are cut to whole tenths and equality blocks: a coil at 35.04 against a limit of
      // 35.0 compares 350 with 350 and is refused. An unreadable coil temperature does not block.
      coil_ok = !coil_read || int(coil * 10.0f) > int(Hf(hvcl_precond_lat_lolimit) * 10.0f);
      break;
    case 2: {
      int fs = 0;
      coil_ok = !Hdigi(hvcl_frzprot_stat, &fs) || fs == 0;
      break;
    }
    default:
      break;
  }
  float enable = 0, a = 0, ret = 0;
  // The precondition coils are the last p stages. With n = 4 and p = 2, stage 3 uses the first
  // enable temperature and stage 4 the second.
  const bool enable_ok =
      Hf_ok(s == c.n - c.p + 1 ? hvcl_precond1_enable_tmp : hvcl_precond2_enable_tmp, &enable);
  const bool a_ok = Db_cgetf(&a, anlg_current_value, glob_outside_air_temp) != 0;
  // Outside air must be warmer than the enable setpoint, the return air and the control
  // temperature; a missing reading among these counts as not allowed.
  const bool may_run = a_ok && enable_ok && a > enable && Hvac_calc_return_temp(&ret) && a > ret &&
                       c.t_ok && a > c.t && coil_ok;
  if (!may_run) {
    if (*state == 5 || *state == 7 || *state == 11) {
      if (Hvac_timer_check_start(Post(s), uint16_t(Hv(hvcl_postdelay_interval) * 60))) {
        *state = 9;
        Hvac_timer_stop(Post(s));
        Hvac_timer_stop(Dpost(s));
      }
    }
    return;
  }
  bool mech_on = false;
  // Looks at the outputs of the mechanical stages, not their states, because a precondition coil
  // may run only while at least one of them is really on.
  for (int i = 1; i <= c.n - c.p; ++i) {
    uint8_t b = 0;
    if (Db_cgetb(&b, digi_current_value, hvcl_cool_stages_outp, u, i) && b == 1) mech_on = true;
  }
  bool dp_ok = true;
  float orh = 0;
  if (Hv(hvcl_precond_use_dewpt) && Hanlg(hvdh_outside_humidity, &orh))
    dp_ok = !(Dewpoint_f(a, orh) > coil);
  const bool all = mech_on && dp_ok && damper_open;
  if (*state == 8 && all) {
    if (Hvac_timer_check_start(Pre(s), uint16_t(Hv(hvcl_predelay_interval) * 60))) {
      *state = 12;
      Hput(hvac_status, 6);
      Hvac_timer_stop(Pre(s));
    }
  } else if ((*state == 5 || *state == 7 || *state == 11) && !all) {
    *state = 9;
    Hvac_timer_stop(Pre(s));
  }
}

bool Is_precond(const Cool_ctx& c, int s) { return c.p > 0 && s > c.n - c.p; }

// Handles states 8 and 10. A start through temperature is tried first, then one through
// dehumidification demand; both lead to state 12, where the stage waits for the fan.
void Stage_off(int* state, int s, const Cool_ctx& c) {
  Hvac_timer_stop(Post(s));
  if (c.dtype != 3) Hvac_timer_stop(Dpost(s));
  if (c.dtype != 2 && c.dtype != 3) Set_dehum(s, 0);
  if (Is_precond(c, s)) {
    Precond_stage(state, s, c);
    return;
  }
  float T = 0;
  if (!c.t_ok || !Target(&T)) return;
  if (Needs_cooling(c) && !Hvac_econ_cooling()) {
    // A release skips the pre-delay and is used up by the first stage that takes it, so the next
    // stage in the same pass has to wait out its own delay.
    if (Hvac_mech_cool_released()) {
      *state = 12;
      Hu().mech_cool_release = 0;
      Hput(hvac_status, 6);
      Hvac_timer_stop(Pre(s));
    } else if (Hvac_timer_check_start(Pre(s), uint16_t(Hv(hvcl_predelay_interval) * 60))) {
      *state = 12;
      Hput(hvac_status, 6);
      Hvac_timer_stop(Pre(s));
    }
  } else {
    // Dropping the timer as soon as the need ends means the pre-delay must be met by an unbroken
    // call for cooling.
    Hvac_timer_stop(Pre(s));
  }
  // The test for state 12 keeps a stage just started for temperature from being started a second
  // time for humidity.
  if (*state != 12 && c.d && !Hvac_econ_cooling()) {
    if (Hvac_mech_cool_released()) {
      Hput(hvac_dehum_status, 1);
      *state = 12;
      Hu().mech_cool_release = 0;
      Hvac_timer_stop(Dpre(s));
    } else if (Hvac_timer_check_start(Dpre(s), uint16_t(Hv(hvdh_predelay_interval) * 60))) {
      Hput(hvac_dehum_status, 1);
      *state = 12;
      Hvac_timer_stop(Dpre(s));
    }
  } else if (c.dtype != 3) {
    Hvac_timer_stop(Dpre(s));
  }
}

void Stage_on(int* state, int s, const Cool_ctx& c) {
  Hvac_timer_stop(Pre(s));
  if (c.dtype != 3) Hvac_timer_stop(Dpre(s));
  // Without the fan the stage goes straight to 9, with no post-delay.
  if (!Hvac_fan_running()) {
    *state = 9;
    Hput(hvac_status, 7);
    return;
  }
  if (!Is_precond(c, s)) Hput(hvac_status, 5);
  if (Hvac_fan_type == 1 && s == 1) Hvac_fan_speed_sel = uint8_t(Hv(hvcl_fan_speed));
  if (Is_precond(c, s)) {
    Precond_stage(state, s, c);
    return;
  }
  float T = 0;
  if (!c.t_ok || !Target(&T)) return;
  if (Satisfied(c)) {
    if (Hvac_timer_check_start(Post(s), uint16_t(Hv(hvcl_postdelay_interval) * 60))) {
      *state = 9;
      Hput(hvac_status, 7);
      Hvac_timer_stop(Post(s));
      if (c.dtype != 3) Hvac_timer_stop(Dpost(s));
    }
  } else {
    // Back above the lower threshold the post-delay is cancelled, so a brief dip in temperature
    // does not add up towards switching off.
    Hvac_timer_stop(Post(s));
    if (c.dtype != 3) Hvac_timer_stop(Dpost(s));
  }
}

// Temperature alone does not end state 11: while demand lasts both off timers are held stopped,
// and the dehumidification post-delay starts once demand is gone.
void Stage_dehum(int* state, int s, const Cool_ctx& c) {
  Hvac_timer_stop(Pre(s));
  if (c.dtype != 3) Hvac_timer_stop(Dpre(s));
  if (!Hvac_fan_running()) {
    *state = 9;
    Hput(hvac_status, 7);
    return;
  }
  if (Is_precond(c, s)) {
    Precond_stage(state, s, c);
    return;
  }
  Hput(hvac_status, 5);
  if (c.d) {
    Hput(hvac_dehum_status, 1);
    Hvac_timer_stop(Dpost(s));
    Hvac_timer_stop(Post(s));
    return;
  }
  if (Hvac_timer_check_start(Dpost(s), uint16_t(Hv(hvdh_postdelay_interval) * 60))) {
    *state = 9;
    Hput(hvac_status, 7);
    if (s == 1) Set_dehum(1, 0);
    Hvac_timer_stop(Post(s));
    Hvac_timer_stop(Dpost(s));
    // If the room still needs cooling the 9 just set is replaced by 12, so the stage carries on
    // for temperature without a new pre-delay.
    if (Needs_cooling(c) && !Hvac_econ_cooling()) {
      *state = 12;
      Hput(hvac_status, 6);
    }
  }
}

bool Cool_freeze_check(int state, int s) {
  int32_t type = 0;
  if (!Hv_ok(hvcl_frzprot_cntl_type, &type)) return false;
  if (type == 1) {
    float c = 0, f = 0;
    if (!Hanlg(hvcl_coil_temp, &c)) return false;
    if (!Hf_ok(hvcl_frzprot_sp, &f)) return false;
    // The 0.2 margins give hysteresis. With a setpoint of 35, a stage trips below 34.8 and one
    // already in state 4 is held until the coil is above 35.2; at 35.0 a stage in another state is
    // left alone.
    if (c < f - 0.2f) {
      Hvac_timer_stop(Pre(s));
      return true;
    }
    if (state != 4) return false;
    if (c > f + 0.2f) {
      if (Hvac_timer_check_start(Hut(HT_COOL_FREEZE + s - 1), Hvac_type() == 3 ? 900 : 0)) {
        Hvac_timer_stop(Hut(HT_COOL_FREEZE + s - 1));
        return false;
      }
      return true;
    }
    return true;
  }
  if (type == 2) {
    int v = 0;
    if (!Hdigi(hvcl_frzprot_stat, &v)) return false;
    if (v) {
      Hvac_timer_stop(Pre(s));
      return true;
    }
  }
  return false;
}

// Locks below the setpoint less Hvac_outside_db and, once the stored status is 3, holds until the
// setpoint plus that band is reached. With 55 and 2 that means locking below 53 and releasing at
// 57.
bool Cool_ambient_lockout(int s) {
  float a = 0, sp = 0;
  if (!Db_cgetf(&a, anlg_current_value, glob_outside_air_temp)) return false;
  if (!Hf_ok(hvcl_amb_lockout_sp, &sp)) return false;
  if (sp - Hvac_outside_db > a) {
    Hvac_timer_stop(Pre(s));
    return true;
  }
  return Hv(hvac_cool_status) == 3 && sp + Hvac_outside_db > a;
}
}  // namespace

int Hvac_fan_running() {
  int v = 0;
  if (Hvac_fan_type == 1) {
    if (Hvac_type() != 3 && Hdigi(hvfn_lo_speed, &v) && v == 1) return 1;
    return Hdigi(hvfn_hi_speed, &v) && v == 1;
  }
  // A configured fan input decides alone, even if the output is on; the output is consulted only
  // when there is no such point.
  if (Hpoint(hvfn_inp)) return Hdigi(hvfn_inp, &v) && v == 1;
  return Hdigi(hvfn_outp, &v) && v == 1;
}

int Hvac_econ_cooling() {
  return Hv(hvdm_damper_enabled) && Hv(hvdm_damper_econ_cntl_enabl) && Hu().econ_on == 1;
}
int Hvac_morning_start() {
  return Hv(hvdm_damper_enabled) &&
         (Hv(hvdm_damper_co2_cntl_enabl) == 1 || Hv(hvdm_damper_econ_cntl_enabl) == 1) &&
         Hv(hvac_damper_status) == 10;
}
int Hvac_mech_cool_released() {
  return Hv(hvdm_damper_enabled) && Hv(hvdm_damper_econ_cntl_enabl) == 1 &&
         Hu().mech_cool_release == 1;
}
// Forced states such as 3 or 4 count as not off, so the final status write in Hvac_cool_stages
// does not replace the reason reported for them.
int Hvac_cool_all_off() {
  const int n = Hvac_type() == 3 ? 4 : Hv(hvcl_num_of_cool_stages);
  for (int s = 1; s <= n && s <= HVAC_COOL_STAGES; ++s) {
    const int st = Db_getval(hvac_cool_status, Hvac_unit, s);
    if (st != 8 && st != 9 && st != 10) return 0;
  }
  return 1;
}

// For each stage the stored state passes through the forced rules in fixed order, then the manual
// override, then the state machine, and is written back at the end. The usual path is 8 off, 12
// waiting for the fan, 6 checking proof, 5 cooling, 11 dehumidifying or 7 unproved, then 9 and
// back to 8, or to 10 while proof is still on.
void Hvac_cool_stages() {
  Hvac_dehum_sb_offset = Hvac_dehum_setback_offset();
  const int type = Hvac_type();
  Cool_ctx c{};
  c.n = type == 3 ? 4 : Hv(hvcl_num_of_cool_stages);
  if (c.n > HVAC_COOL_STAGES) c.n = HVAC_COOL_STAGES;
  c.dtype = Hv(hvdh_type);
  c.p = Hv(hvcl_num_precond_coils);
  bool per_stage = false;
  if (type != 3) {
    if (c.dtype == 2) {
      Hvac_dims[DK_CLS] = 1;
      c.d = Hvac_dehum_demand();
    } else {
      per_stage = true;
    }
  }
  c.t_ok = Hvac_control_temp(&c.t, 1) != 0;
  for (int s = 1; s <= c.n; ++s) {
    Hvac_dims[DK_CLS] = s;
    if (per_stage) c.d = Hvac_dehum_demand();
    int state = Hv(hvac_cool_status);
    // Must come before the temperature comparisons below, which all read this shared offset for
    // the current stage.
    Hvac_cool_sb_offset = Hvac_cool_setback();
    // Forced states; a later rule overrides an earlier one.
    if (Hvac_morning_start())
      state = 18;
    else if (state == 18)
      state = 8;
    if (Cool_freeze_check(state, s))
      state = 4;
    else if (state == 4)
      state = 8;
    bool amb = false;
    if (Hv(hvcl_amb_lockout_enable)) {
      // States 8, 9 and 10 are not listed, so an idle stage is not marked as locked out; the check
      // applies once it tries to run.
      switch (state) {
        case 12: case 6: case 7: case 5: case 3: case 16: case 15: case 11:
          amb = Cool_ambient_lockout(s);
          break;
        default:
          break;
      }
    }
    if (amb) {
      Hvac_timer_stop(Pre(s));
      float T = 0;
      // A stage that has no call for cooling is sent to 9 instead of showing a lockout.
      if (c.t_ok && Target(&T) && T + Hvac_cool_sb_offset > c.t) {
        state = 9;
      } else {
        state = 3;
        Hput(hvac_status, 20);
      }
    } else if (state == 3) {
      state = 9;
    }
    const int idx = Hv(hvcl_max_suction_index);
    float suct = 0, suct_sp = 0;
    // Through a point index the point's kind is not known, so the read cannot ask for an
    // allocated point: a plain read of the index's value.
    if (idx != 0 && Db_getf(&suct, anlg_current_value, BPINDEX, idx) == AOK &&
        Hf_ok(hvcl_max_suction_setpoint, &suct_sp)) {
      if (suct > suct_sp)
        state = 13;
      else if (state == 13)
        state = 8;
    } else if (state == 13) {
      state = 8;
    }
    if (Hu().fan_fail)
      state = 2;
    else if (state == 2)
      state = 8;
    // Placed after the forced rules, so a manual state wins over them. States 0 and 1 mirror the
    // overridden output, and when the override ends the stage returns to 8 and starts over
    // normally.
    const int ovr = Hdigi_override(hvcl_cool_stages_outp);
    if (ovr > 0) {
      uint8_t b = 0;
      if (Db_agetb(&b, digi_current_value, hvcl_cool_stages_outp, DIMLIST, Hvac_dims))
        state = b ? 1 : 0;
    } else if (ovr == 0 && (state == 0 || state == 1)) {
      state = 8;
    }
    if (type == 3) {
      Hvac_sc4_cool_stage(&state, s);
    } else {
      switch (state) {
        case 2: case 3: case 4: case 18:
          if (c.dtype != 3) Set_dehum(s, 0);
          break;
        case 12:
          if (Hvac_fan_running()) state = 6;
          break;
        case 6: {
          const int p = Stage_proof();
          if (p < 0 || p == 1)
            state = c.d ? 11 : 5;
          else
            state = 7;
          if (Hvac_fan_type == 1 && s == 1) Hvac_fan_speed_sel = uint8_t(Hv(hvcl_fan_speed));
          break;
        }
        case 9: {
          const int p = Stage_proof();
          state = (p < 0 || p == 0) ? 8 : 10;
          if (!Other_stage_running(c.n, s)) Hput(hvac_status, 4);
          break;
        }
        case 10:
          // Stage_off runs whether or not proof has dropped, so a stage can be called again from
          // state 10.
          if (Stage_proof() == 0) state = 8;
          Stage_off(&state, s, c);
          break;
        case 8:
          Stage_off(&state, s, c);
          break;
        case 7:
          // With dehumidification demand the stage moves to 11 whatever the proof says; without it
          // an unproved stage is still run by the rules of state 5.
          if (Stage_proof() == 1) {
            if (c.d) {
              state = 11;
              break;
            }
            state = 5;
          } else if (c.d) {
            state = 11;
            break;
          }
          Stage_on(&state, s, c);
          break;
        case 5:
          Stage_on(&state, s, c);
          break;
        case 11:
          Stage_dehum(&state, s, c);
          break;
        default:
          break;
      }
    }
    // Helpers may have moved the stage index, so it is set again to make the status land on stage
    // s.
    Hvac_dims[DK_CLS] = s;
    if (Hv(hvac_cool_status) != state) Hput(hvac_cool_status, state);
  }
  if (Hvac_cool_all_off()) Hput(hvac_status, 4);
}
