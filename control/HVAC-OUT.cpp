// HVAC outputs: relays and analog outputs of a unit written from its statuses, everything off
// while the unit is down, what the shed allows during load shed, and the condenser fans.
#include <initializer_list>

#include "control/HVAC-PRIV.h"

namespace {
bool Sc4() { return Hvac_type() == 3; }
int Cool_count() { return Sc4() ? 4 : Hv(hvcl_num_of_cool_stages); }
// The setting is a choice of layout, not a count: 0 means no fans, 1 means six and anything else
// eight.
int Cond_fans() {
  const int n = Hv(hvac_num_cond_fans);
  return n == 0 ? 0 : n == 1 ? 6 : 8;
}

bool Hvac_in(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}

// An output is left alone during a shed when its override-in-shed flag is 1.
bool Kept(int holder, bool analog) {
  // The flag is looked up through Hvac_dims, so the caller must have selected the stage or fan
  // first.
  uint8_t b = 0;
  Db_agetb(&b, analog ? anlg_override_enable_in_lshd : digi_override_enable_in_lshd, holder,
           DIMLIST, Hvac_dims);
  return b == 1;
}

// Everything off; shed: outputs whose override-in-shed flag is set are left alone.
void All_off(bool shed) {
  // Answers false when the output was kept. Callers use that to leave the matching status alone
  // too, so a stage that stays on during a shed is not reported as off. In a full shutdown nothing
  // is kept and each status is reset.
  auto off = [&](int holder) {
    if (shed && Kept(holder, false)) return false;
    Hdigi_put(holder, 0);
    return true;
  };
  const int fan = Hvac_fan_type;
  if (fan == 1) {
    off(hvfn_lo_speed);
    off(hvfn_hi_speed);
    // Either speed may have been kept during a shed, so the fan is reported off only when both
    // relays read 0.
    if (!shed || (Hdigi_value(hvfn_lo_speed) == 0 && Hdigi_value(hvfn_hi_speed) == 0))
      Hput(hvac_fan_status, 2);
  } else {
    const bool switched = off(hvfn_outp);
    bool speed = true;
    if (fan == 2 || fan == 3) {
      if (fan == 2) {
        speed = !(shed && Kept(hvfn_inv_speed, true));
        if (speed) Hanlg_put(hvfn_inv_speed, 0.0);
      }
      if (speed) Hputf(hvfn_inv_percentage, 0.0);
    }
    // For fan type 2 the speed output decides whether the fan counts as stopped; for the other
    // types handled here it is the fan relay.
    if (!shed || (fan == 2 ? speed : switched)) Hput(hvac_fan_status, 2);
  }
  if (Sc4()) {
    for (int i = 1; i <= (Hv(hvac_num_cond_fans) == 1 ? 6 : 8); ++i) {
      Hvac_dims[DK_SCCF] = i;
      off(hvac_cond_out);
    }
    if (!(shed && Kept(hvac_bypass_damper, true))) Hanlg_put(hvac_bypass_damper, 0.0);
  }
  for (int s = 1; s <= Cool_count() && s <= HVAC_COOL_STAGES; ++s) {
    Hvac_dims[DK_CLS] = s;
    if (off(hvcl_cool_stages_outp) || !shed) Hput(hvac_cool_status, 8);
  }
  for (int s = 1; s <= Hv(hvht_num_of_htrm_stages) && s <= HVAC_RECLAIM_STAGES; ++s) {
    Hvac_dims[DK_AHHRS] = s;
    if (off(hvht_htrm_stages) || !shed) Hput(hvac_heat_status, 4);
  }
  for (int s = 1; s <= Hv(hvht_num_of_aux_heat_stages) && s <= HVAC_AUX_STAGES; ++s) {
    Hvac_dims[DK_AUXHS] = s;
    if (off(hvht_aux_heat_stages) || !shed) Hput(hvac_aux_heat_status, 4);
  }
  if (Hv(hvdm_damper_enabled)) {
    // The analog damper is driven to 100 in a full shutdown, not to 0. During a shed this branch
    // is passed over and the relay damper is handled instead.
    if (Hv(rtc_damper_ctrl_by) == 1 && !shed) {
      Hanlg_put(hvdm_outside_damper_vo, 100.0);
      Hput(hvac_damper_status, 3);
    } else if (off(hvdm_outside_damper) || !shed) {
      Hput(hvac_damper_status, 3);
    }
  }
  if (Hv(hvdh_type) == 2) {
    // Dehumidification status is selected by the same dimension as the cooling stages, which the
    // loop above has moved, so it is set back to 1.
    Hvac_dims[DK_CLS] = 1;
    if (off(hvdh_outp) || !shed) Hput(hvac_dehum_status, 0);
  }
}

// Drives one relay per stage from its status; dim names the dimension that selects the stage, and
// states outside the given set switch the relay off.
void Stage_relays(int holder, int state_pnum, int n, int dim, std::initializer_list<int> on) {
  for (int s = 1; s <= n; ++s) {
    Hvac_dims[dim] = s;
    const int st = Hv(state_pnum);
    // States 0 and 1 mean the relay is overridden, so its value is not ours to write.
    if (st == 0 || st == 1) continue;
    Hdigi_put(holder, Hvac_in(st, on) ? 1 : 0);
  }
}
}  // namespace

// Statuses 5 to 9 run the fan. Statuses 10 to 12 stop the drive but leave the fan relay as it is.
// The rest switch everything off, except 0 and 1, which are overrides and return early.
void Hvac_fan_outputs() {
  const int s = Hv(hvac_fan_status);
  const int fan = Hvac_fan_type;
  Hvac_unit_priv& p = Hu();
  if (s == 0 || s == 1) return;
  if (s >= 5 && s <= 9) {
    if (fan == 1) {
      Hdigi_put(Hvac_fan_speed_sel ? hvfn_hi_speed : hvfn_lo_speed, 1);
      Hdigi_put(Hvac_fan_speed_sel ? hvfn_lo_speed : hvfn_hi_speed, 0);
      // These two flags remember the chosen speed for the check at the end of Hvac_apply_outputs.
      Hvac_fan_high_on = Hvac_fan_speed_sel ? 1 : 0;
      Hvac_fan_low_on = Hvac_fan_speed_sel ? 0 : 1;
    } else if (fan == 0) {
      Hdigi_put(hvfn_outp, 1);
    } else {
      // The proof delay starts only on the change from off to on, so the relay must be read before
      // the next statement switches it on.
      if (Hdigi_value(hvfn_outp) == 0)
        Hvac_timer_set(Hut(HT_DRIVE_PROOF), uint16_t(Hv(hvfn_inv_proof_delay)));
      Hdigi_put(hvfn_outp, 1);
      // While the bypass is in use the fan relay is still driven, but the drive gets no run
      // command and no speed.
      if (Hv(hvfn_inv_bypass_stat) == 0) {
        if (fan == 2) {
          Hdigi_put(hvfn_inv_run, 1);
          p.inv_running = 1;
          float max = 0;
          // Without a readable maximum no speed is written, although the run relay is already on.
          // The output keeps its last speed.
          if (!Hf_ok(hvfn_inv_speed_max, &max)) return;
          // The command is in tenths: 655 becomes 65.5, which a maximum of 60 would bring down to
          // 60.
          float speed = float(Hvac_fan_speed_cmd) / 10.0f;
          if (speed > max) speed = max;
          Hputf(hvfn_inv_percentage, speed);
          Hanlg_put(hvfn_inv_speed, speed);
        } else {
          Gl_putval(1, octl_kwd_run, hvfn_inv_kwd, DIMLIST, Hvac_dims);
          Hputf(hvfn_inv_percentage, float(Hvac_fan_speed_cmd) / 10.0f);
        }
      }
    }
  } else if (s >= 10 && s <= 12) {
    if (fan == 2) {
      Hanlg_put(hvfn_inv_speed, 0.0);
      Hputf(hvfn_inv_percentage, 0.0);
      Hdigi_put(hvfn_inv_run, 0);
      p.inv_running = 0;
    } else if (fan == 3) {
      Hputf(hvfn_inv_percentage, 0.0);
      Gl_putval(0, octl_kwd_run, hvfn_inv_kwd, DIMLIST, Hvac_dims);
    }
  } else {
    if (fan == 1) {
      Hdigi_put(hvfn_lo_speed, 0);
      Hdigi_put(hvfn_hi_speed, 0);
    } else {
      Hdigi_put(hvfn_outp, 0);
    }
    if (fan == 2) {
      Hdigi_put(hvfn_inv_run, 0);
      p.inv_running = 0;
      Hanlg_put(hvfn_inv_speed, 0.0);
    } else if (fan == 3) {
      Gl_putval(0, octl_kwd_run, hvfn_inv_kwd, DIMLIST, Hvac_dims);
    }
    if (fan == 2 || fan == 3) Hputf(hvfn_inv_percentage, 0.0);
  }
}

void Hvac_cool_outputs() {
  int n = Cool_count();
  if (n > HVAC_COOL_STAGES) n = HVAC_COOL_STAGES;
  Stage_relays(hvcl_cool_stages_outp, hvac_cool_status, n, DK_CLS, {5, 6, 7, 11, 15, 16});
}
void Hvac_reclaim_outputs() {
  int n = Hv(hvht_num_of_htrm_stages);
  if (n > HVAC_RECLAIM_STAGES) n = HVAC_RECLAIM_STAGES;
  Stage_relays(hvht_htrm_stages, hvac_heat_status, n, DK_AHHRS, {7, 8, 9, 10, 15, 16});
}
// Writes the reheat relays for dehumidification type 3 and then brings the unit's status into line
// with what the stages are doing.
void Hvac_reheat_outputs() {
  if (Hv(hvdh_type) != 3) return;
  bool dehumidifying = false;
  for (int s = 1; s <= Hv(hvdh_num_of_dh_stages) && s <= HVAC_DEHUM_STAGES; ++s) {
    Hvac_dims[DK_CLS] = s;
    Hvac_dims[DK_DHS] = s;
    const int st = Hv(hvac_dehum_status);
    if (st == 5) {
      Hdigi_put(hvdh_staging_outp, 1);
      // A stage in state 1 or 15 counts as dehumidifying as well, but its relay is not written
      // here. States 0 and 14 are left alone without counting.
      dehumidifying = true;
    } else if (st == 1 || st == 15) {
      dehumidifying = true;
    } else if (st != 0 && st != 14) {
      Hdigi_put(hvdh_staging_outp, 0);
    }
  }
  const int status = Hv(hvac_status);
  // Status 11 falls back to 4 when no stage is dehumidifying, and 4 becomes 11 when one is. Other
  // statuses, such as heating or cooling, are not disturbed.
  if (status == 11 && !dehumidifying) Hput(hvac_status, 4);
  if (status == 4 && dehumidifying) Hput(hvac_status, 11);
}
// Turns auxiliary states into relays or valve positions. With types 2 and 3 the first stage is the
// gas valve; the remaining stages of type 3 are plain relays.
void Hvac_aux_heat_outputs() {
  const int type = Hv(hvht_aux_type);
  if (type < 1 || type > 3) return;
  int n = type == 2 ? 1 : Hv(hvht_num_of_aux_heat_stages);
  if (n > HVAC_AUX_STAGES) n = HVAC_AUX_STAGES;
  for (int s = 1; s <= n; ++s) {
    Hvac_dims[DK_AUXHS] = s;
    const bool gas = s == 1 && (type == 2 || type == 3);
    const int st = Hv(hvac_aux_heat_status);
    if (Hvac_in(st, {7, 8, 9, 10, 15, 16})) {
      if (gas) {
        // The position is the one Gas_valve_step left in the output point. It is written before
        // the valve relay is switched on.
        Hanlg_put(hvht_gas_valve_vo, Hf(hvht_gas_pi_output));
        Hdigi_put(hvht_gas_valve, 1);
      } else {
        Hdigi_put(hvht_aux_heat_stages, 1);
      }
    } else if (st == 12) {
      if (gas) {
        const float pos = Hf(hvht_gas_valve_low_fire_pos);
        // The fixed low-fire position is also put in the output point, so the published value
        // matches the valve before modulation starts.
        Hputf(hvht_gas_pi_output, pos);
        Hanlg_put(hvht_gas_valve_vo, pos);
        Hdigi_put(hvht_gas_valve, 1);
      }
    } else if (st == 0 || st == 1) {
      // The analog position follows its own override value, while the valve relay is left to its
      // override.
      if (gas) Hanlg_put(hvht_gas_valve_vo, Hanlg_override_value(hvht_gas_valve_vo));
    } else if (st != 11) {
      // State 11 is excluded because the stage is still waiting for the fan: its outputs stay as
      // they are. The other remaining states close the valve or open the relay.
      if (gas) {
        Hdigi_put(hvht_gas_valve, 0);
        Hanlg_put(hvht_gas_valve_vo, 0.0);
      } else {
        Hdigi_put(hvht_aux_heat_stages, 0);
      }
    }
  }
}
void Hvac_damper_outputs() {
  if (Sc4()) {
    Hanlg_put(hvac_bypass_damper, Hvac_bypass_pos);
    return;
  }
  if (!Hv(hvdm_damper_enabled)) return;
  const bool vo = Hv(rtc_damper_ctrl_by) == 1;
  // An analog damper is left alone unless CO2 or economizer control is enabled, since nothing else
  // here would be positioning it.
  if (vo && !Hv(hvdm_damper_co2_cntl_enabl) && !Hv(hvdm_damper_econ_cntl_enabl)) return;
  const int st = Hv(hvac_damper_status);
  float pos = Hvac_damper_pos;
  if (st >= 7 && st <= 11) pos = 0.0f;
  // An overridden analog damper follows its override value, while an overridden relay damper is
  // not written at all.
  if (st == 0 || st == 1) {
    if (vo) pos = Hanlg_override_value(hvdm_outside_damper_vo);
    else return;
  }
  // Clamped to 0 to 100 after the override has been taken in, so an override outside the range is
  // limited too.
  pos = pos < 0 ? 0 : pos > 100 ? 100 : pos;
  if (vo)
    Hanlg_put(hvdm_outside_damper_vo, pos);
  else if (st != 0 && st != 1)
    Hdigi_put(hvdm_outside_damper, Hvac_in(st, {2, 4, 5, 6}) ? 1 : 0);
}
void Hvac_condenser_outputs() {
  const int n = Cond_fans();
  for (int i = 1; i <= n; ++i) {
    Hvac_dims[DK_SCCF] = i;
    const int st = Hv(hvcd_fan_status);
    // Statuses 6 and 7 mark a relay overridden on or off by hand. Of the others, 3 and 9 keep the
    // fan on, 9 being a fan held by its minimum run.
    if (st == 6 || st == 7) continue;
    Hdigi_put(hvac_cond_out, (st == 3 || st == 9) ? 1 : 0);
  }
}

// Statuses up to 3 and 21 shut everything down, 22 and 23 apply the shed rules, and the others run
// the normal outputs. Control must have settled the statuses before this is called.
void Hvac_apply_outputs() {
  const int status = Hv(hvac_status);
  if (status <= 3 || status == 21) {
    All_off(false);
  } else if (status == 22 || status == 23) {
    // During a system shed the outputs are held as they are unless the manual override is enabled
    // and the shed flag is set. Without that hold, the shed switches off whatever is not marked to
    // be kept.
    const bool hold = Db_getval(lshd_syst_state, 1) == 1 &&
                      (Db_getval(lshd_manual_override_enable, 1) == 0 || Hvac_lshd_flag == 0);
    if (!hold) All_off(true);
    Hvac_fan_control();
  } else {
    Hvac_fan_outputs();
    Hvac_cool_outputs();
    Hvac_reclaim_outputs();
    Hvac_reheat_outputs();
    Hvac_aux_heat_outputs();
    Hvac_damper_outputs();
    Hvac_condenser_outputs();
  }
  if (Hvac_fan_type == 1) {
    // If an override holds one speed on while the other was chosen, that relay is written 0,
    // because the two speeds must not be energized together.
    if (Hdigi_override(hvfn_lo_speed) > 0 && Hdigi_value(hvfn_lo_speed) && Hvac_fan_high_on)
      Hdigi_put(hvfn_lo_speed, 0);
    if (Hdigi_override(hvfn_hi_speed) > 0 && Hdigi_value(hvfn_hi_speed) && Hvac_fan_low_on)
      Hdigi_put(hvfn_hi_speed, 0);
  }
}

// Steps each fan from the liquid temperatures of its half: the first half watches circuits 1 and
// 2, the second 3 and 4. With six fans, fan 5 is in the second half at place 2, so it takes the
// settings of stage 2.
void Hvac_condenser_control() {
  const int n = Cond_fans();
  if (n == 0) return;
  const int half = n / 2;
  bool stepped = false;
  for (int i = 1; i <= n; ++i) {
    // The fan's own status and relay by its number; its stage settings (setpoint, deadband,
    // minimum run) and the stage status by its place l in its half.
    const int l = (i - 1) % half + 1;
    Hvac_dims[DK_SCCF] = i;
    Hvac_dims[DK_CNDT] = l;
    const float d = Hf(hvcd_stage_deadband);
    float t1 = 0, t2 = 0;
    Hvac_dims[DK_CLS] = i <= half ? 1 : 3;
    const bool ok1 = Hanlg(hvcl_liq_temp, &t1);
    Hvac_dims[DK_CLS] = i <= half ? 2 : 4;
    const bool ok2 = Hanlg(hvcl_liq_temp, &t2);
    // The same dimension has just been used to pick the two temperatures, so it is put back to the
    // place in the half before the status points are read and written.
    Hvac_dims[DK_CLS] = l;
    const float sp = Db_getfval(hvcd_stage_sp, Hvac_unit, l);
    int st = Hv(hvcd_fan_status);
    const int ovr = Hdigi_override(hvac_cond_out);
    if (ovr > 0)
      st = Hdigi_value(hvac_cond_out) ? 6 : 7;
    else if (st == 6)
      st = 3;
    else if (st == 7)
      st = 0;
    uint16_t* timer = Hut(HT_COND + i - 1);
    switch (st) {
      case 0:
        // Stopping the timer while the fan is off makes each start count its minimum run from
        // zero.
        Hvac_timer_stop(timer);
        // One warm circuit is enough to start the fan. With a setpoint of 90 and a deadband of 5,
        // it starts at 95 and may stop once the readings are down to 85.
        if ((ok1 && t1 >= sp + d) || (ok2 && t2 >= sp + d)) {
          st = 3;
          Hput(hvcd_status, 3);
          stepped = true;
        }
        break;
      case 1: {
        st = 0;
        bool other = false;
        for (int j = 1; j <= n; ++j) {
          if (j == i) continue;
          const int o = Db_getval(hvcd_fan_status, Hvac_unit, j);
          if (o == 3 || o == 9) other = true;
        }
        // The condenser's overall status returns to 1 only if no other fan is running or held on.
        if (!other) Hput(hvcd_status, 1);
        break;
      }
      case 3:
      case 9:
        // An earlier fan that changed in this pass has set 3 or 4; this check keeps a steadily
        // running fan from overwriting it.
        if (!stepped) Hput(hvcd_status, 2);
        Hvac_timer_check_start(timer, uint16_t(Hv(hvcd_min_run_time) * 60));
        // Every readable temperature must be low, and at least one must be readable. With both
        // sensors lost the fan keeps running.
        if ((!ok1 || t1 <= sp - d) && (!ok2 || t2 <= sp - d) && (ok1 || ok2)) {
          // If the minimum run is not over, the fan goes to 9: still on, but due to stop. A
          // renewed rise in temperature takes it back to 3.
          if (Hvac_timer_check_start(timer, 0)) {
            st = 1;
            Hput(hvcd_status, 4);
            stepped = true;
          } else {
            st = 9;
          }
        } else {
          st = 3;
        }
        break;
      default:
        break;
    }
    Hvac_dims[DK_SCCF] = i;
    Hput(hvcd_fan_status, st);
  }
}
