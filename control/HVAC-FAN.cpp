// HVAC unit control sequence and the supply fan: proof checks, the fan state machine, drive
// supervision with resets and bypass, variable speed, and the demand predicates.
#include <initializer_list>

#include "alarms/ALARMS.h"
#include "control/HVAC-PRIV.h"

namespace {
bool Sc4() { return Hvac_type() == 3; }

// The fan-control setting of the hours in force: 1 "On Demand", 0 "Continuous".
int On_demand() {
  return Hv(Hvac_store_hours ? hvfn_cntl_during_store_hrs : hvfn_cntl_during_off_hrs) == 1;
}

// Proof input of the commanded speed; -1 when it names no point.
int Fan_proof() {
  int holder = hvfn_inp;
  // A two-speed fan has one proof input per speed, so the selected speed has to be settled before
  // this is called.
  if (Hvac_fan_type == 1) holder = Hvac_fan_speed_sel ? hvfn_hi_speed_inp : hvfn_lo_speed_inp;
  int v = 0;
  if (!Hdigi(holder, &v)) return -1;
  return v;
}

// 9 is high speed, 8 low speed, and 7 a fan without two speeds.
int Running_status() {
  if (Hvac_fan_type == 1) return Hvac_fan_speed_sel ? 9 : 8;
  return 7;
}

// Mode speed limits (percent) and ramp-up target for a unit status; false for other statuses.
bool Mode_limits(int status, float* lo, float* hi, float* target, int* reverse) {
  // The upper limit is the same in every mode. For other statuses the outputs are left unwritten,
  // so callers must test the result before using them.
  const float overall_max = Hf(hvfn_inv_speed_max);
  if (status >= 5 && status <= 7) {
    *lo = Hf(hvcl_fan_speed_min), *hi = overall_max, *target = Hf(hvfn_cool_rampup_trgt_lat);
    *reverse = 0;
  } else if ((status >= 8 && status <= 10) || status == 20) {
    *lo = Hf(hvht_fan_speed_min), *hi = overall_max, *target = Hf(hvfn_heat_rampup_trgt_lat);
    *reverse = 1;
  } else if (status == 11) {
    *lo = Hf(Hvac_heat_demand() ? hvdh_fan_speed_min_hr : hvdh_fan_speed_min);
    *hi = overall_max, *target = Hf(hvfn_dhum_rampup_trgt_lat);
    *reverse = 0;
  } else {
    return false;
  }
  return true;
}

// The resets within the period of the unit's alarm-64 configuration slot (almh_fan_hi_resets).
void Fan_resets_alarm() {
  const int slot = Hv(almh_fan_hi_resets);
  // Both values stand for no slot: nothing is counted and no alarm is checked.
  if (slot == 0xFF || slot == 0xFFFF) return;
  Hvac_unit_priv& p = Hu();
  const int count = Count_trips_in_period(slot, Hv(almh_cyc_fan_count), &p.alarm_cursor, p.reset_times);
  Hput(almh_cyc_fan_count, count);
  // Stored after the count, which receives the cursor by address.
  Hput(almh_cyc_fan_index, p.alarm_cursor);
  Alarm_check_value(64, Hvac_unit, 0, 0, count);
}

void Set_fan_status(int s) { Hput(hvac_fan_status, s); }
// Status to resume after a drive reset or the end of a bypass: 5, start, when the unit status is 5
// to 20 or the fan is continuous, otherwise 2, stopped.
int After_reset_status() {
  const int st = Hv(hvac_status);
  return ((st > 4 && st < 21) || !On_demand()) ? 5 : 2;
}

// Raises the reset signal and counts it against hvfn_inv_max_resets. State 2 of Hvac_fan_inverter
// drops the signal again after the reset delay.
void Fan_start_reset(int networked) {
  if (networked)
    Gl_putval(1, octl_kwd_reset, hvfn_inv_kwd, DIMLIST, Hvac_dims);
  else
    Hdigi_put(hvfn_inv_reset, 1);
  Hput(hvfn_inv_num_resets, Hv(hvfn_inv_num_resets) + 1);
  Set_fan_status(11);
  Fan_resets_alarm();
  Hu().inv_state = 2;
}
// Puts the fan on the bypass. inv_state 3 keeps it there until hvfn_inv_bypass_stat becomes 2,
// which nothing in this function or the drive state machine sets.
void Fan_bypass(int status) {
  Hdigi_put(hvfn_inv_bypass, 1);
  Gl_putval(1, digi_override_status, hvfn_inv_bypass, DIMLIST, Hvac_dims);
  Hput(hvfn_inv_bypass_stat, 1);
  Set_fan_status(status);
  Hvac_timer_stop(Hut(HT_DRIVE_RESET_COUNT));
  Hu().inv_state = 3;
}
}  // namespace

// Moves Hvac_dims to the first cooling stage and leaves it there, so a caller working on another
// stage must set the dims again.
int Hvac_cool_demand() {
  Hvac_dims[DK_CLS] = 1;
  switch (Hv(hvac_cool_status)) {
    case 5: case 6: case 7: case 11: case 12: case 15: case 16: return 1;
    default: return 0;
  }
}
// True when either the main or the auxiliary heat status is an active one. Like the cooling check,
// it leaves its dims at 1.
int Hvac_heat_demand() {
  Hvac_dims[DK_AHHRS] = 1;
  Hvac_dims[DK_AUXHS] = 1;
  for (int st : {Hv(hvac_heat_status), Hv(hvac_aux_heat_status)})
    if ((st >= 7 && st <= 11) || st == 15 || st == 16) return 1;
  return 0;
}
// A manually overridden output does not count as demand, even when it is on.
int Hvac_desiccant_running() {
  return Hv(hvdh_type) == 2 && Hdigi_override(hvdh_outp) == 0 && Hdigi_value(hvdh_outp) == 1;
}
// Lets an open damper keep the fan running, but only when the hours in force use the on-demand
// setting; in continuous mode the fan needs no such request.
int Hvac_damper_demand() {
  const int ds = Hv(hvac_damper_status);
  if (!(ds == 2 || ds == 4 || ds == 5 || ds == 6)) return 0;
  int store = Hvac_store_hours;
  if (Hv(hvac_manager_override) || (Hv(hvcl_nsetbk_enable) && Hv(hvcl_nsetbk_active))) store = 0;
  if (Hv(store ? hvfn_cntl_during_store_hrs : hvfn_cntl_during_off_hrs) != 1) return 0;
  if (!Hv(hvdm_damper_enabled)) return 0;
  // CO2 counts for the two-position damper only. Co2_control sets co2_open on every analog pass,
  // so counting it there would hold the fan on.
  if (Hv(hvdm_damper_co2_cntl_enabl) && Hv(rtc_damper_ctrl_by) == 0 && Hu().co2_open) return 1;
  if (Hv(hvdm_damper_econ_cntl_enabl) && Hu().econ_open) return 1;
  return 0;
}
int Hvac_drive_online(int unit) {
  // Unless the network status is 255 the node is not looked up and the drive counts as online.
  if (Db_getval(syst_io_network_status) != 255) return 1;
  return Db_getval(dbsy_node_status, 9, unit + 36) != 0;
}

// One pass for the current unit. The order matters: the damper runs before the cooling stages and
// so sees their status from the previous pass, while the fan comes last and sees what this pass
// decided.
void Hvac_unit_control() {
  Hvac_fan_type = uint8_t(Hv(hvfn_fan_type));
  // Runs ahead of the shutdown checks, so proof is still supervised while the unit is shut down,
  // and ahead of the speed choice below, so it tests the speed selected so far.
  Hvac_fan_proof_check();
  if (Hvac_shutdown_checks()) {
    // The return skips the heating stages, so these auxiliary types have their gas valve closed
    // and their status set here.
    const int aux = Hv(hvht_aux_type);
    if (aux == 2 || aux == 3) {
      Hdigi_put(hvht_gas_valve, 0);
      Hanlg_put(hvht_gas_valve_vo, 0.0);
      Hput(hvac_aux_heat_status, 4);
    }
    return;
  }
  if (Hvac_fan_type == 1) {
    if (Sc4()) {
      // This unit type starts at low speed on each pass; active dehumidification further down
      // raises it to high.
      Hvac_fan_speed_sel = 0;
      if (Hpoint(hvac_bypass_damper)) Hvac_bypass_pos = 100.0f;
    } else {
      Hvac_fan_speed_sel =
          uint8_t(Hv(Hvac_store_hours ? hvfn_def_speed_dur_store_hrs : hvfn_def_speed_dur_off_hrs));
    }
  }
  Hvac_damper_control();
  Hvac_cool_stages();
  Hvac_heat_stages();
  Hvac_reheat_stages();
  const int dtype = Hv(hvdh_type);
  // Only compared with zero: without stages there is nothing to dehumidify with, and status 11 is
  // not entered.
  const int count = Sc4() ? 4 : dtype == 2 ? 1 : Hv(hvcl_num_of_cool_stages);
  // Reheat units are left out because Hvac_reheat_stages keeps a status of its own per stage.
  if (dtype != 3) {
    Hvac_dims[DK_CLS] = 1;
    if (count != 0 && Hv(hvac_dehum_status) != 0) {
      Hput(hvac_status, 11);
      if (Sc4())
        Hvac_fan_speed_sel = 1;
      else if (Hvac_fan_type == 1)
        Hvac_fan_speed_sel = uint8_t(Hv(hvdh_fan_speed));
    } else if (Hv(hvac_status) == 11) {
      // Leaves 11 only if it was set, so a status written by the other stages is not disturbed.
      Hput(hvac_status, 4);
    }
  }
  Hvac_condenser_control();
  Hvac_fan_control();
}

// Compares the fan command with its proof input and maintains fan_fail, which the damper and
// reheat controls read.
void Hvac_fan_proof_check() {
  int out = hvfn_outp, in = hvfn_inp, alarm = 51;
  uint16_t* timer = Hut(HT_FAN_PROOF);
  if (Hvac_fan_type == 1) {
    if (Hvac_fan_speed_sel) {
      out = hvfn_hi_speed, in = hvfn_hi_speed_inp, alarm = 186, timer = Hut(HT_HI_PROOF);
    } else {
      out = hvfn_lo_speed, in = hvfn_lo_speed_inp, alarm = 185;
    }
  }
  int proof = 0, cmd = 0;
  // Proof is judged only while the fan is commanded on and both points can be read. Otherwise the
  // timer stops, but fan_fail keeps its value until proof is seen again.
  if (Hdigi(in, &proof) && Hdigi(out, &cmd) && cmd) {
    if (proof == 1) {
      Hu().fan_fail = 0;
      Hvac_timer_stop(timer);
      Alarm_check_value(alarm, Hvac_unit, 0, 0, 1);
    } else if (Hvac_timer_check_start(timer, 15)) {
      Hu().fan_fail = 1;
      Alarm_check_value(alarm, Hvac_unit, 0, 0, 0);
    }
  } else {
    Hvac_timer_stop(timer);
  }
  if (Hvac_fan_type == 1) {
    // The speed not selected has its timer stopped and its alarm fed the good value, so a speed
    // change leaves no alarm behind from the old speed.
    Hvac_timer_stop(Hvac_fan_speed_sel ? Hut(HT_FAN_PROOF) : Hut(HT_HI_PROOF));
    Alarm_check_value(Hvac_fan_speed_sel ? 185 : 186, Hvac_unit, 0, 0, 1);
  }
}

void Hvac_fan_control() {
  int s = Hv(hvac_fan_status);
  const int demand_mode = On_demand();
  // In continuous mode a status below 10 is turned into running. 6 is spared so that the lockout
  // decision below can still be made.
  if (!demand_mode && s < 10 && s != 6 && Hv(hvac_status) != 22) s = 7;
  // Manual overrides of the fan relays.
  if (Hvac_fan_type == 1) {
    // Low speed is examined first. Each speed is forced on only if the other is not marked on, so
    // both windings are not energised together.
    const int lo = Hdigi_override(hvfn_lo_speed), hi = Hdigi_override(hvfn_hi_speed);
    if (lo > 0) {
      if (Hdigi_value(hvfn_lo_speed) && !Hvac_fan_high_on) {
        Hvac_fan_low_on = 1, s = 1;
      } else {
        Hvac_fan_low_on = 0, s = 0;
      }
    } else if (hi > 0) {
      if (Hdigi_value(hvfn_hi_speed) && !Hvac_fan_low_on) {
        Hvac_fan_high_on = 1, s = 1;
      } else {
        Hvac_fan_high_on = 0;
        if (!Hvac_fan_low_on) s = 0;
      }
    } else if (lo == 0 || hi == 0) {
      Hvac_fan_low_on = Hvac_fan_high_on = 0;
      if (s == 0 || s == 1) s = 7;
    }
  } else {
    const int ovr = Hdigi_override(hvfn_outp);
    if (ovr > 0)
      s = Hdigi_value(hvfn_outp) ? 1 : 0;
    else if (ovr == 0 && (s == 0 || s == 1))
      s = 7;
    if (Hvac_fan_type == 2 || Hvac_fan_type == 3) {
      // The drive functions read and write the stored status themselves, so the working value goes
      // out first and is read back afterwards. Manual states 0 and 1 are kept over the drive's
      // answer.
      Set_fan_status(s);
      if (Hvac_fan_inverter(demand_mode)) Hvac_fan_speed_control(demand_mode);
      if (s != 0 && s != 1) s = Hv(hvac_fan_status);
    }
  }
  // SC4 speed change: the fan stops for the motor delay.
  uint16_t* off_delay = Hut(HT_OFF_DELAY);
  if (Sc4() && s != 0 && s != 1 && Hu().fan_speed_last != Hvac_fan_speed_sel) {
    // The early return leaves fan_speed_last unchanged, so each following pass comes back here
    // until the motor delay is over; then the fan restarts from 7.
    Set_fan_status(2);
    if (!Hvac_timer_check_start(off_delay, uint16_t(Hv(hvfn_motor_delay)))) return;
    Hu().fan_speed_last = Hvac_fan_speed_sel;
    s = 7;
    Hvac_timer_stop(off_delay);
  }
  const bool any_demand =
      Hvac_heat_demand() || Hvac_cool_demand() || Hvac_desiccant_running() || Hvac_damper_demand();
  switch (s) {
    case 2: case 3: case 4: {
      const int p = Fan_proof();
      // Status 4 marks a stopped fan whose proof input is still on. The next test can replace it
      // at once with 5.
      s = (p > 0) ? 4 : 2;
      if ((!demand_mode || any_demand) && Hv(hvac_status) != 22) s = 5;
      break;
    }
    case 6:
      // 6 means proof never came within the lockout delay. With lockout enabled the status becomes
      // 13, which has no case here and so persists; otherwise the fan tries again.
      if (Hv(hvfn_lockout_enable)) {
        s = 13;
        Hvac_timer_stop(Hut(HT_LOCKOUT));
        break;
      }
      [[fallthrough]];
    case 5: case 7: case 8: case 9: {
      const int p = Fan_proof();
      // A proof point that is not configured or readable returns -1 and counts as proven, so such
      // a fan is not locked out.
      if (p == 1 || p < 0) {
        Hvac_timer_stop(Hut(HT_LOCKOUT));
        s = Running_status();
      } else if (Hvac_timer_check_start(Hut(HT_LOCKOUT), uint16_t(Hv(hvfn_lockout_delay) * 60))) {
        s = 6;
      }
      if (demand_mode && !Sc4()) {
        if (!any_demand) {
          // The fan runs on for the post delay after the last demand and then goes to 3. Demand
          // that returns earlier cancels the timer. The same timer serves the speed change above,
          // but only for the unit type excluded here.
          if (Hvac_timer_check_start(off_delay, uint16_t(Hv(hvfn_post_delay_interval) * 60))) {
            s = 3;
            Hvac_timer_stop(off_delay);
          }
        } else {
          Hvac_timer_stop(off_delay);
        }
      }
      break;
    }
    default:
      break;
  }
  Set_fan_status(s);
}

// Drive supervision by inv_state: 0 normal, 1 running without proof, 2 reset in progress, 3
// bypassed. Returns 0 only on the pass that ends a bypass, and the caller then skips speed
// control.
int Hvac_fan_inverter(int on_demand) {
  (void)on_demand;
  Hvac_unit_priv& p = Hu();
  const bool networked = Hvac_fan_type == 3;
  int fault = 0, proof = 0, running = 0;
  if (networked) {
    uint8_t st = 0, run = 0;
    Db_agetb(&st, octl_kwd_drv_status_in, hvfn_inv_kwd, DIMLIST, Hvac_dims);
    Db_agetb(&run, octl_kwd_run, hvfn_inv_kwd, DIMLIST, Hvac_dims);
    // Bit 0 is the fault and bit 2 the proof, so a status of 5 means both.
    fault = st & 1, proof = (st >> 2) & 1, running = run;
    // A drive that is offline counts as faulty only where a bypass output exists to take over.
    if (Hpoint(hvfn_inv_bypass) && !Hvac_drive_online(Hvac_unit)) fault = 1;
  } else {
    Hdigi(hvfn_inv_fault, &fault);
    Hdigi(hvfn_inv_proof, &proof);
    // A drive without network reports no run state, so the last run command is used.
    running = p.inv_running;
  }
  const bool resets_used = Hv(hvfn_inv_num_resets) >= Hv(hvfn_inv_max_resets);
  switch (p.inv_state) {
    case 0:
      if (fault) {
        if (resets_used)
          Fan_bypass(10);
        else
          Fan_start_reset(networked);
      } else if (running && !proof) {
        p.inv_state = 1;
      } else if (Hvac_timer_check_start(Hut(HT_DRIVE_RESET_COUNT), 43200)) {
        Hput(hvfn_inv_num_resets, 0);
        Hvac_timer_stop(Hut(HT_DRIVE_RESET_COUNT));
      }
      break;
    case 1:
      if (proof || !running) {
        Hvac_timer_stop(Hut(HT_DRIVE_PROOF));
        p.inv_state = 0;
      } else if (Hvac_timer_check_start(Hut(HT_DRIVE_PROOF), uint16_t(Hv(hvfn_inv_proof_delay)))) {
        Hvac_timer_stop(Hut(HT_DRIVE_PROOF));
        // Proof is absent on this path, so a bypass from here gives fan status 12, whereas a drive
        // fault gives 10.
        if (resets_used)
          Fan_bypass(proof ? 10 : 12);
        else
          Fan_start_reset(networked);
      }
      break;
    case 2:
      if (Hvac_timer_check_start(Hut(HT_DRIVE_RESET), uint16_t(Hv(hvfn_inv_reset_delay)))) {
        Hvac_timer_stop(Hut(HT_DRIVE_RESET));
        Hvac_timer_stop(Hut(HT_DRIVE_RESET_COUNT));
        if (networked)
          Gl_putval(0, octl_kwd_reset, hvfn_inv_kwd, DIMLIST, Hvac_dims);
        else
          Hdigi_put(hvfn_inv_reset, 0);
        // Run is commanded only after the reset signal has been dropped.
        Hdigi_put(hvfn_inv_run, 1);
        p.inv_running = 1;
        Set_fan_status(After_reset_status());
        p.inv_state = 0;
      }
      break;
    case 3:
      // Ending the bypass also clears the reset count, so the drive gets its full number of resets
      // again.
      if (Hv(hvfn_inv_bypass_stat) == 2) {
        Hdigi_put(hvfn_inv_bypass, 0);
        Hput(hvfn_inv_bypass_stat, 0);
        Hput(hvfn_inv_num_resets, 0);
        Alarm_check_value(65, Hvac_unit, 0, 0, 0);
        Alarm_check_value(64, Hvac_unit, 0, 0, 0);
        Set_fan_status(After_reset_status());
        p.inv_state = 0;
        return 0;
      }
      Alarm_check_value(65, Hvac_unit, 0, 0, 1);
      break;
    default:
      p.inv_state = 0;
      break;
  }
  return 1;
}

// The command is in tenths of a percent and the settings in whole percent: an increment of 2 takes
// 400 to 420. Between low and high it does not move.
void Hvac_fan_speed_step(int t, int low, int high) {
  if (t < low)
    Hvac_fan_speed_cmd += Hv(hvfn_speed_control_increment) * 10;
  else if (t > high)
    Hvac_fan_speed_cmd -= Hv(hvfn_speed_control_decrement) * 10;
}

// Computes Hvac_fan_speed_cmd in tenths of a percent, either from the PI controller or in steps
// from the present output. Status 4 gives the minimum speed, and a missing supply temperature in
// an active mode gives the mode's maximum.
void Hvac_fan_speed_control(int on_demand) {
  (void)on_demand;
  const int status = Hv(hvac_status);
  const float smin = Hf(hvfn_inv_speed_min), smax = Hf(hvfn_inv_speed_max);
  float lo = 0, hi = 0, target = 0, supply = 0;
  int reverse = 0;
  const bool mode = Mode_limits(status, &lo, &hi, &target, &reverse);
  Hvac_unit_priv& p = Hu();
  if (Hv(hvfn_inv_use_pid)) {
    if (status == 4) {
      // The flag stays set between passes, so the controller is held until a mode with a valid
      // supply temperature clears it.
      p.fan_pi_manual = 1;
      Hvac_fan_speed_cmd = int32_t(smin * 10.0f);
    } else if (mode) {
      if (Hvac_calc_supply_temp(&supply)) {
        p.fan_pi_manual = 0;
        Pid_ctrl& c = p.fan_pi;
        c.reverse = reverse;
        c.input = Deg_f_to_c(supply);
        c.setpoint = Deg_f_to_c(target);
        c.output_min = lo, c.output_max = hi;
        c.outside = 100.0f, c.reset_time = 240.0f, c.stage_band = 10.0f, c.num_stages = 1;
        c.outside_design = 40.0f, c.output_only = 1;
        c.period = float(Db_getval(syst_hvac_algo_interval));
      } else {
        p.fan_pi_manual = 1;
        Hvac_fan_speed_cmd = int32_t(hi * 10.0f);
      }
    }
    // Also reached in statuses without mode limits; the controller then goes on with the settings
    // it was last given.
    if (!p.fan_pi_manual && status != 4) {
      Pid_step(&p.fan_pi);
      Hvac_fan_speed_cmd = int32_t(p.fan_pi.output * 10.0f);
    }
  } else {
    float now = 0;
    Hanlg(hvfn_inv_speed, &now);
    // Each step starts from the actual output, so 45.3 percent becomes 453.
    Hvac_fan_speed_cmd = int32_t(now * 10.0f);
    if (status == 4) {
      // Status 20 is not stepped in this method and keeps its present speed, subject to the final
      // limits.
      Hvac_fan_speed_cmd = int32_t(smin * 10.0f);
    } else if (mode && status != 20) {
      if (Hvac_calc_supply_temp(&supply)) {
        const int t10 = int(target * 10.0f);
        // The band is half a degree wide: a target of 55.0 speeds up below 550 and slows down
        // above 555.
        Hvac_fan_speed_step(int(supply * 10.0f), t10, t10 + 5);
        if (Hvac_fan_speed_cmd < int32_t(lo * 10.0f)) Hvac_fan_speed_cmd = int32_t(lo * 10.0f);
        if (Hvac_fan_speed_cmd > int32_t(hi * 10.0f)) Hvac_fan_speed_cmd = int32_t(hi * 10.0f);
      } else {
        Hvac_fan_speed_cmd = int32_t(hi * 10.0f);
      }
    }
  }
  // The drive's own limits are applied last, in both methods, and so take precedence over the mode
  // limits.
  if (Hvac_fan_speed_cmd < int32_t(smin * 10.0f)) Hvac_fan_speed_cmd = int32_t(smin * 10.0f);
  if (Hvac_fan_speed_cmd > int32_t(smax * 10.0f)) Hvac_fan_speed_cmd = int32_t(smax * 10.0f);
}
