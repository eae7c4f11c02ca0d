// Heating stage sequencing: heat-reclaim stages, auxiliary heat stages and the modulating gas
// valve, heating ambient lockout, reheat during dehumidification, and the night-setback offset
// shared by cooling, heating and dehumidification.
#include <algorithm>

#include "control/HVAC-PRIV.h"
#include "kernel/KERN-TASK.h"

// Works out one setback offset from a parameter row, so cooling, heating and dehumidification can
// share the logic. The offset is 0 under a manager override, outside the schedule or while an
// occupant override is being timed. Each return first writes p.active, so the published flag
// agrees with the value handed back.
float Hvac_setback_offset(const Hvac_setback_params& p) {
  uint16_t* timer = Hut(p.timer);
  if (Hv(hvac_manager_override) ||
      !Hvac_schedule_active(p.type, p.count, p.on, p.off, p.days, p.hdays)) {
    Hput(p.active, 0);
    return 0.0f;
  }
  if (Hv(p.override_enable) && Hpoint(hvac_nsetbk_override)) {
    const uint16_t dur = uint16_t(Hv(p.override_dur) * 60);
    int v = 0;
    // An input reading of 1 starts the override timer. The next line stops the timer once its
    // duration is up, and the test after that decides whether the override still holds off the
    // setback.
    if (Hdigi(hvac_nsetbk_override, &v) && v == 1) Hvac_timer_check_start(timer, dur);
    if (Hvac_timer_active(timer) && Hvac_timer_check_start(timer, dur)) Hvac_timer_stop(timer);
    if (Hvac_timer_active(timer)) {
      Hput(p.active, 0);
      return 0.0f;
    }
  }
  Hput(p.active, 1);
  return Hf(p.offset);
}

// Any nonzero argument selects the auxiliary row. The rows name different timers, so an override
// of one kind of heat does not run down the other's.
float Hvac_heat_setback_offset(int which) {
  static constexpr Hvac_setback_params heat = {
      hvht_nsetbk_sched_type, hvht_nsetbk_num_of_scheds, hvht_nsetbk_on_time,
      hvht_nsetbk_off_time, hvht_nsetbk_days, hvht_nsetbk_hdays, hvht_nsetbk_override_enable,
      hvht_nsetbk_override_dur, hvht_nsetbk_active, hvht_nsetbk_offset, HT_HEAT_OVR};
  static constexpr Hvac_setback_params aux = {
      hvht_aux_nsetbk_sched_type, hvht_aux_nsetbk_num_of_scheds, hvht_aux_nsetbk_on_time,
      hvht_aux_nsetbk_off_time, hvht_aux_nsetbk_days, hvht_aux_nsetbk_hdays,
      hvht_aux_nsetbk_override_enab, hvht_aux_nsetbk_override_dur, hvht_aux_nsetbk_active,
      hvht_aux_nsetbk_offset, HT_AUX_OVR};
  return Hvac_setback_offset(which ? aux : heat);
}

namespace {
// The two kinds of heating stage, one row each.
struct Heat_kind {
  int state;          // state point
  int target;
  int pre, post;      // delays, minutes
  int relay;          // override source
  int proof;
  int amb_sp;
  int reheat_enable;
  int pre_timer, post_timer;
  int ambient_kind;   // argument of the ambient lockout: 1 reclaim, 0 auxiliary
};
constexpr Heat_kind kReclaim = {hvac_heat_status, hvht_target, hvht_predelay_interval,
                                hvht_postdelay_interval, hvht_htrm_stages, hvht_htrm_inp,
                                hvht_ht_rec_amb_lockout_sp, hvdh_htrm_dur_dehum_enabl,
                                HT_RECLAIM_PRE, HT_RECLAIM_POST, 1};
constexpr Heat_kind kAux = {hvac_aux_heat_status, hvht_aux_target, hvht_aux_predelay_interval,
                            hvht_aux_postdelay_interval, hvht_aux_heat_stages, hvht_aux_heat_inp,
                            hvht_aux_amb_lockout_sp, hvdh_aux_heat_dur_dehum_enabl, HT_AUX_PRE,
                            HT_AUX_POST, 0};

struct Heat_ctx {
  const Heat_kind* k;
  bool t_ok;
  float t;
  float r;           // reheat raise
  bool refused;      // reheat refused
};

// Returns -1 when the proof input gives no reading. Staged_step takes that as confirmation both
// when a stage starts and when it stops, so a stage without a proof input is not held up.
int Heat_proof(const Heat_kind& k) {
  int v = 0;
  return Hdigi(k.proof, &v) ? v : -1;
}

// Lockout has hysteresis around the setpoint. With a setpoint of 60 and a deadband of 2 it begins
// at 62, and a stage already in state 3 stays locked until the outside temperature is down to 58.
// An unreadable outside temperature locks nothing out.
bool Heat_ambient_lockout(const Heat_kind& k, int state) {
  float a = 0;
  if (!Db_cgetf(&a, anlg_current_value, glob_outside_air_temp)) return false;
  const float sp = Hf(k.amb_sp), ob = Hvac_outside_db;
  if (sp + ob <= a) return true;
  return state == 3 && sp - ob < a;
}

// Reads the stored states, so stages before s show this pass's result and later ones still show
// the last pass's. The range 7 to 10 covers running and proving stages.
bool Other_running(const Heat_kind& k, int n, int s) {
  for (int i = 1; i <= n; ++i) {
    if (i == s) continue;
    const int st = Db_getval(k.state, Hvac_unit, i);
    if (st >= 7 && st <= 10) return true;
  }
  return false;
}

// Moves one on/off stage along: 4 idle, 11 waiting for the fan, 8 checking proof, 7 or 10 running,
// 5 stopping. States 9 and 6 are the branches where proof has not yet followed the start or the
// stop. The caller stores the new state, and the output code derives the relay from it.
void Staged_step(int* state, int s, int n, const Heat_ctx& c) {
  const Heat_kind& k = *c.k;
  uint16_t* pre = Hut(k.pre_timer + s - 1);
  uint16_t* post = Hut(k.post_timer + s - 1);
  float T = 0;
  const bool T_ok = Hf_ok(k.target, &T);
  const float h = Hvac_heat_sb_offset, db = Hvac_zone_db;
  // With a target of 68, a setback of 5, no reheat raise and a deadband of 1, heat is needed at 62
  // or below and satisfied above 64. Between the two neither flag is set, so the stage keeps its
  // present direction.
  const bool needs = c.t_ok && T_ok && c.t <= T - h + c.r - db;
  const bool satisfied = c.t_ok && T_ok && c.t > T - h + c.r + db;
  switch (*state) {
    case 11:
      // State 11 is not among the states that switch the relay on, so heat waits here until the
      // fan is seen running.
      if (c.refused)
        *state = 5;
      else if (Hvac_fan_running())
        *state = 8;
      return;
    case 8: {
      if (Hvac_fan_type == 1 && s == 1) Hvac_fan_speed_sel = uint8_t(Hv(hvht_fan_speed));
      const int p = Heat_proof(k);
      if (p < 0 || p == 1) {
        *state = Hvac_dehum_active ? 10 : 7;
        Hput(hvac_status, 8);
      } else {
        *state = 9;
      }
      return;
    }
    case 5: {
      const int p = Heat_proof(k);
      *state = (p < 0 || p == 0) ? 4 : 6;
      // The unit's status goes back to 4 only when no other stage of this kind is running,
      // otherwise one stopping stage would hide the rest.
      if (!Other_running(k, n, s)) Hput(hvac_status, 4);
      return;
    }
    case 6:
      // The fall-through lets a stage whose proof is still on begin a new predelay instead of
      // being stuck until the proof clears.
      if (Heat_proof(k) == 0) *state = 4;
      [[fallthrough]];
    case 4:
      if (c.refused) return;
      if (c.t_ok && T_ok) {
        if (needs) {
          // The need must last for the whole predelay: a pass without it stops the timer, and the
          // next need starts from zero. If the temperature or the target cannot be read, neither
          // branch runs.
          if (Hvac_timer_check_start(pre, uint16_t(Hv(k.pre) * 60))) {
            *state = 11;
            Hput(hvac_status, 9);
            Hvac_timer_stop(pre);
          }
        } else {
          Hvac_timer_stop(pre);
        }
      }
      return;
    case 9:
      // A stage still waiting for proof falls into the running checks too, so loss of the fan or a
      // satisfied zone can end it.
      if (Heat_proof(k) == 1) *state = Hvac_dehum_active ? 10 : 7;
      [[fallthrough]];
    case 7:
      if (Hvac_fan_type == 1 && s == 1) Hvac_fan_speed_sel = uint8_t(Hv(hvht_fan_speed));
      [[fallthrough]];
    case 10:
      if (c.refused) {
        *state = 5;
        return;
      }
      // Loss of the fan stops the stage at once, without the postdelay, because heat must not stay
      // on without airflow.
      if (!Hvac_fan_running()) {
        *state = 5;
        Hput(hvac_status, 10);
        return;
      }
      if (!Hvac_dehum_active) Hput(hvac_status, 8);
      if (c.t_ok && T_ok) {
        if (satisfied) {
          // The zone must stay satisfied for the whole postdelay. Any pass that is not satisfied
          // stops the timer below.
          if (Hvac_timer_check_start(post, uint16_t(Hv(k.post) * 60))) {
            *state = 5;
            Hput(hvac_status, 10);
            Hvac_timer_stop(post);
          }
        } else {
          // Once dehumidification has ended, a reheating stage becomes an ordinary heating stage
          // without being switched off.
          if (!Hvac_dehum_active && *state == 10) *state = 7;
          Hvac_timer_stop(post);
        }
      }
      return;
    default:
      return;
  }
}

// Runs the modulating valve: 4 idle, 11 waiting for the fan, 12 low fire, 7 modulating, 5 closing.
// Unlike Staged_step it has no predelay, postdelay or proof.
void Gas_valve_step(int* state, int s, const Heat_ctx& c) {
  const int u = Hvac_unit;
  const float h = Hvac_heat_sb_offset, db = Hvac_zone_db, r = Hvac_aux_reheat_offset;
  const float T = c.t_ok ? Hf(hvht_aux_target) : 0.0f;
  // A missing control temperature or a target of 0 forces state 5 whatever the state was. The
  // switch then turns it into 4 with a zero output in the same pass.
  if (T == 0.0f) *state = 5;
  Hvac_unit_priv& p = Hu();
  switch (*state) {
    case 4:
      if (c.refused) return;
      if (c.t_ok && c.t <= T - h + r - db) {
        *state = 11;
        Hput(hvac_status, 9);
      }
      return;
    case 5:
      *state = 4;
      if (s == 1) Hput(hvac_status, 4);
      Hputf(hvht_gas_pi_output, 0.0);
      return;
    case 11:
      if (c.refused)
        *state = 5;
      else if (Hvac_fan_running())
        *state = 12;
      return;
    case 12: {
      if (c.refused || !Hvac_fan_running()) {
        *state = 5;
        return;
      }
      // The timer counts seconds in 16 bits: a longer low fire than it holds runs for its longest.
      const int32_t low_fire = std::min<int32_t>(Hv(hvht_gas_valve_low_fire_dur) * 60, 65535);
      // The predelay slot is free in this sequence, so it times the low fire. A setting of 1093
      // gives 65580 seconds and is held at 65535, where a plain cast would leave 44.
      if (Hvac_timer_check_start(Hut(HT_AUX_PRE + s - 1), uint16_t(low_fire))) {
        *state = 7;
        Hput(hvac_status, 9);
        Hvac_timer_stop(Hut(HT_AUX_PRE + s - 1));
      }
      return;
    }
    case 7: {
      if (c.refused) {
        *state = 5;
        return;
      }
      if (!Hvac_fan_running()) {
        *state = 5;
        Hput(hvac_status, 10);
        return;
      }
      if (!Hvac_dehum_active) Hput(hvac_status, 8);
      if (Hvac_fan_type == 1 && s == 1) Hvac_fan_speed_sel = uint8_t(Hv(hvht_fan_speed));
      Nz_ctrl& g = p.gas_ctl;
      // At 0 the loop holds the supply air at its own target; otherwise it holds the control
      // temperature at the target after setback and reheat. Each source has its own gain and
      // integral settings.
      if (Hv(hvht_ctrl_gas_from) == 0) {
        float supply = 0;
        const bool sup_ok = Hvac_calc_supply_temp(&supply) != 0;
        const float sp = sup_ok ? Hf(hvht_gas_supply_target) : 0.0f;
        if (!sup_ok || sp == 0.0f) {
          *state = 5;
          Hput(hvac_status, 10);
          return;
        }
        g.gain = Hf(hvht_gas_pi_kp);   // stored in tenths
        g.integral_divisor = float(Hv(hvht_gas_pi_tn));
        g.input = supply;
        g.setpoint = sp;
      } else {
        g.gain = Hf(hvht_gas_pi_kp_zone);
        g.integral_divisor = float(Hv(hvht_gas_pi_tn_zone));
        g.input = c.t;
        g.setpoint = T - h + r;
      }
      g.output_min = Hf(hvht_gas_valve_min_open);
      g.output_max = Hf(hvht_gas_valve_max_open);
      Nz_update(&g, 1);
      Hputf(hvht_gas_pi_output, g.output);
      g.last_update = uint32_t(Db_getval(syst_current_on_sec));
      // Whichever source drives the loop, it is the control temperature that ends the burn.
      if (c.t > T - h + r + db) {
        *state = 5;
        Hput(hvac_status, 10);
      }
      (void)u;
      return;
    }
    default:
      return;
  }
}

// One stage walk of a kind.
void Stage_walk(const Heat_kind& k, int n, bool aux) {
  const int u = Hvac_unit;
  const int type = Hvac_type();
  // The steps write heating codes into the unit's status. During dehumidification the old status
  // is kept here and restored after the walk.
  const int old = Hvac_dehum_active ? Hv(hvac_status) : 0;
  Heat_ctx c{};
  c.k = &k;
  c.t_ok = Hvac_control_temp(&c.t, 0) != 0;
  c.r = aux ? Hvac_aux_reheat_offset : Hvac_reclaim_reheat_offset;
  c.refused = Hvac_dehum_active && Hv(k.reheat_enable) == 0;
  const int aux_type = Hv(hvht_aux_type);
  for (int s = 1; s <= n; ++s) {
    Hvac_dims[DK_AHHRS] = s;
    Hvac_dims[DK_AUXHS] = s;
    int state = Hv(k.state);
    if (Hvac_morning_start())
      state = 17;
    else if (state == 17)
      state = 4;
    bool amb = false;
    // One enable serves both kinds of heat, while the setpoint comes from the kind's row. Idle
    // stages are not tested until they have moved on to state 11.
    if (Hv(hvht_aux_amb_lockout)) {
      switch (state) {
        case 11: case 8: case 9: case 7: case 16: case 15: case 10: case 3:
          amb = Heat_ambient_lockout(k, state);
          break;
        default:
          break;
      }
    }
    if (amb) {
      Hvac_timer_stop(Hut(k.pre_timer + s - 1));
      float T = 0;
      // If the zone is already above its target, the stage is ended through 5 instead of being
      // shown as locked out in 3.
      if (c.t_ok && Hf_ok(k.target, &T) && T - Hvac_heat_sb_offset + c.r < c.t) {
        state = 5;
      } else {
        state = 3;
        Hput(hvac_status, 20);
      }
    } else if (state == 3) {
      state = 5;
    }
    const int relay = (aux && s == 1 && (aux_type == 2 || aux_type == 3)) ? hvht_gas_valve : k.relay;
    // A positive answer means overridden, giving state 1 for on and 0 for off. Zero releases those
    // two states to 4, and a negative answer leaves the state alone.
    const int ovr = Hdigi_override(relay);
    if (ovr > 0)
      state = Hdigi_value(relay) ? 1 : 0;
    else if (ovr == 0 && (state == 0 || state == 1))
      state = 4;
    if (Hu().fan_fail)
      state = 2;
    else if (state == 2)
      state = 4;
    if (Hvac_high_supply)
      state = 13;
    else if (state == 13)
      state = 4;
    if (!aux) {
      if (type == 3)
        Hvac_sc4_heat_stage(&state, s);
      else
        Staged_step(&state, s, n, c);
    } else {
      switch (aux_type) {
        case 1:
          if (type == 3)
            Hvac_sc4_aux_stage(&state, s);
          else
            Staged_step(&state, s, n, c);
          break;
        case 2:
          Gas_valve_step(&state, s, c);
          break;
        case 3:
          if (s == 1)
            Gas_valve_step(&state, s, c);
          else
            Staged_step(&state, s, n, c);
          break;
        default:
          break;
      }
    }
    // Set again so that the write below reaches this stage even if the step moved the dimensions.
    Hvac_dims[DK_AHHRS] = s;
    Hvac_dims[DK_AUXHS] = s;
    if (Hv(k.state) != state) Hput(k.state, state);
    if (!aux) Gl_putval(state, hvht_htrm_status, int(this_unit_addr % 100) + 1, u, s);
  }
  if (Hvac_dehum_active) Hput(hvac_status, old);
}
}  // namespace

// Sets the dehumidification flag and the reheat offsets first, because both walks read them as
// globals. An offset stays 0 unless dehumidification of type 1 is active, reheat and its offset
// are enabled, and stages exist.
void Hvac_heat_stages() {
  const int u = Hvac_unit;
  Hvac_dims[DK_CLS] = 1;
  Hvac_dehum_active = Hv(hvac_dehum_status) == 1;
  const bool cooling_dehum = Hv(hvdh_type) == 1 && Hvac_dehum_active;
  Hvac_reclaim_reheat_offset =
      (cooling_dehum && Hv(hvdh_htrm_dur_dehum_enabl) && Hv(hvdh_offset_heat_rclm_en) &&
       Hv(hvht_num_of_htrm_stages))
          ? Hf(hvdh_offset_heat_rclm)
          : 0.0f;
  Hvac_aux_reheat_offset =
      (cooling_dehum && Hv(hvdh_aux_heat_dur_dehum_enabl) && Hv(hvdh_offset_aux_heat_rclm_en) &&
       Hv(hvht_num_of_aux_heat_stages))
          ? Hf(hvdh_offset_aux_heat_rclm)
          : 0.0f;
  int reclaim = Hv(hvht_num_of_htrm_stages);
  if (reclaim > HVAC_RECLAIM_STAGES) reclaim = HVAC_RECLAIM_STAGES;
  // Auxiliary type 2 is a single gas valve, so it counts as one stage whatever the stage setting
  // says.
  int aux = Hv(hvht_aux_type) == 2 ? 1 : Hv(hvht_num_of_aux_heat_stages);
  if (aux > HVAC_AUX_STAGES) aux = HVAC_AUX_STAGES;
  (void)u;
  if (Hvac_type() != 3) {
    Hvac_heat_sb_offset = Hvac_heat_setback_offset(0);
    Stage_walk(kReclaim, reclaim, false);
    // The setback offset is one global, so it must be replaced between the walks.
    Hvac_heat_sb_offset = Hvac_heat_setback_offset(1);
    Stage_walk(kAux, aux, true);
  } else {
    // Units of type 3 use the reclaim setback for both walks, so the auxiliary setback schedule is
    // not evaluated here.
    Hvac_heat_sb_offset = Hvac_heat_setback_offset(0);
    Stage_walk(kReclaim, reclaim, false);
    Stage_walk(kAux, aux, true);
  }
}
