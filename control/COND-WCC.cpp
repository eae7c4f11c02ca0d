// Water-cooled condenser of a rack: the cooling-tower fan (on/off, or variable through a drive),
// the tower spray, the site's water-supply pumps (duty and standby, alternated, switched over on
// loss of flow) and the mixing valve held by a neutral-zone regulator with its overrides.
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/REFR-INT.h"

namespace {
// Controls the tower fan, the spray, the supply pumps and the mixing valve of a rack, in that
// order, from Condenser_mode3_control. The pumps are run in the pass of one rack, while the other
// racks only learn whether they may run. The valve is regulated only when they may, and it reads
// the rfcd_algo_status that the pump step writes, so the pumps must come first. Verify turns a
// command and its proof into a device status for the fan, the spray and the pumps.
constexpr int WCC_VERIFY_STEPS = 20;

Cond_wcc& Wc() { return Cr().wcc; }
void Wcc_set_pump(int p) { Refr.dims[DK_2] = p; }

// Site-wide pump state: the duty pump (1 or 2) and the pump whose failure alarm 46 is raised.
uint8_t wcc_duty_pump = 1;
// 0 means that no pump's alarm is pending from a switch-over.
uint8_t wcc_failed_pump = 0;

// Verification of a commanded output against its proof over WCC_VERIFY_STEPS steps. Returns the
// device status: 0 off, 1 off verifying, 2 off no response, 3 on, 4 on verifying, 5 on no response.
int Verify(bool changed, uint8_t* countdown, int cmd, int proof_holder, int alarm, int i1, int i2) {
  const bool on = cmd != 0;
  if (changed) {
    *countdown = WCC_VERIFY_STEPS;
    return on ? 4 : 1;
  }
  int proof = 0;
  // Without a readable proof the command is taken as carried out, and no alarm is checked.
  if (!Read_digi(proof_holder, &proof)) {
    *countdown = 0;
    return on ? 3 : 0;
  }
  const bool match = (proof != 0) == on;
  // A match ends the wait early. A mismatch is reported as verifying until the count of 20 is used
  // up; the alarm is checked only in steps after that.
  if (*countdown) {
    if (match) {
      *countdown = 0;
      return on ? 3 : 0;
    }
    --*countdown;
    return on ? 4 : 1;
  }
  Alarm_check_value(alarm, i1, i2, 0, match ? 1 : 0);
  if (match) return on ? 3 : 0;
  return on ? 5 : 2;
}

void Fill_nz(Nz_ctrl* r, int index, float input, float setpoint, float min, float max) {
  // The tuning settings are kept by this index, 1 for the valve and 2 for the tower fan. They are
  // loaded at each update, so a changed setting acts at once.
  Refr.dims[DK_2] = index;
  r->input = input;
  r->setpoint = setpoint;
  r->gain = float(Rv(rfcd_wcc_p_gain));
  r->integral_divisor = float(Rv(rfcd_wcc_i_period));
  r->rate_gain = float(Rv(rfcd_wcc_d_gain));
  r->rate_decay = Rf(rfcd_wcc_d_persist_adj);
  r->output_min = min;
  r->output_max = max;
}

void Put_status(int status) {
  // Writes only a status that differs from the stored one.
  if (Rv(rfcd_algo_status) != status) Wv(rfcd_algo_status, status);
}

void Wcc_tower_fan_step() {
  Cond_wcc& x = Wc();
  if (!Rv(rfcd_wcc_ctrl_cooling_tower)) return;
  float t = 0;
  if (!Read_anlg(rfcd_wcc_tower_sump_temp, &t)) return;
  const int ctl = Rv(rfcd_wcc_tower_fan_control);
  const int cmd_holder = ctl == 0 ? rfcd_wcc_tower_fan : rfcd_inv_run;
  int s = 0;
  // Starting from the present command keeps the fan as it is between cut-out and cut-in. With 75
  // and 80, a sump at 77 changes nothing.
  if (!Read_digi(cmd_holder, &s)) return;
  if (t > Rf(rfcd_wcc_tower_fan_ci_sp))
    s = 1;
  else if (t < Rf(rfcd_wcc_tower_fan_co_sp))
    s = 0;
  if (ctl == 0) {
    int status;
    if (Digi_held(rfcd_wcc_tower_fan)) {
      status = s ? 7 : 6;
    } else {
      Digi_if_auto(rfcd_wcc_tower_fan, s);
      // Compared with the command remembered from the last step, so Verify reloads its countdown
      // only when the command really changes.
      const bool changed = s != x.fan_cmd;
      x.fan_cmd = uint8_t(s);
      status = Verify(changed, &x.fan_verify, s, rfcd_wcc_tower_fan_proof, 201, Refr.rack, 0);
    }
    Wv(rfcd_wcc_tower_fan_status, status);
    return;
  }
  Digi_if_auto(rfcd_inv_run, s);
  Wv(rfcd_inv_run_stat, s);
  // Supervision runs before the drive status is read below, so the speed follows the result of
  // this step.
  Cond_drive_supervise();
  Nz_ctrl& nz = x.tower_fan;
  if (s) {
    Fill_nz(&nz, 2, t, Rf(rfcd_wcc_tower_fan_ci_sp), Rf(rfcd_min_speed), Rf(rfcd_max_speed));
    Nz_update(&nz, 0);
  } else {
    // While the fan is off the output and rate are cleared, so nothing of the last run is carried
    // into the next.
    nz.output = 0;
    nz.rate = 0;
  }
  nz.last_update = uint32_t(Db_getval(syst_current_on_sec));
  const int st = Rv(rfcd_inv_status);
  const bool analog = Rv(rfcd_inv_cntl_type) == 1;
  if (st == 2 && s) {
    // resetting: the drive's speed stays as it is
  } else if ((st >= 3 && st <= 5) || st == 2) {
    Wf(rfcd_inv_pct, 0.0);
    if (analog) Anlg_if_auto(rfcd_inv, 0.0);
  } else {
    Wv(rfcd_inv_status, s);
    Wf(rfcd_inv_pct, nz.output);
    if (analog) Anlg_if_auto(rfcd_inv, nz.output);
  }
  Wv(rfcd_wcc_tower_fan_status, s ? 3 : 0);
}

void Wcc_tower_spray_step() {
  Cond_wcc& x = Wc();
  if (!Rv(rfcd_wcc_ctrl_tower_spray)) return;
  float o = 0;
  if (!Db_cgetf(&o, anlg_current_value, glob_outside_air_temp)) return;
  int s = 0;
  if (!Read_digi(rfcd_wcc_tower_spray, &s)) return;
  int status;
  // A spray in manual is only reported, 7 for on and 6 for off, and its remembered command is left
  // alone.
  if (Digi_held(rfcd_wcc_tower_spray)) {
    status = s ? 7 : 6;
  } else {
    if (o > Rf(rfcd_wcc_tower_spray_ci_sp))
      s = 1;
    else if (o < Rf(rfcd_wcc_tower_spray_co_sp))
      s = 0;
    Digi_if_auto(rfcd_wcc_tower_spray, s);
    const bool changed = s != x.spray_cmd;
    x.spray_cmd = uint8_t(s);
    status = Verify(changed, &x.spray_verify, s, rfcd_wcc_tower_spray_proof, 205, Refr.rack, 0);
  }
  Wv(rfcd_wcc_tower_spray_status, status);
}

// Pump output of the supply rack (current in the dimension list).
void Wcc_pump_output(int rack, int pump, Wcc_pump_rec* rec, bool held, bool changed, int sw) {
  Wcc_set_pump(pump);
  int status;
  if (held) {
    Digi_if_auto(rfcd_wcc_pump_ctrl, rec->demand);
    status = rec->demand ? 7 : 6;
  } else {
    Digi_if_auto(rfcd_wcc_pump_ctrl, rec->demand);
    status = Verify(changed, &rec->verify, rec->demand, rfcd_wcc_pump_ctrl_proof, 46, rack, pump);
    // After a switch-over (2) or with both pumps given up (3), status 11 or 10 replaces the result
    // of Verify, which still has run its countdown and alarm.
    if (sw == 2 || sw == 3) status = rec->demand ? 11 : 10;
  }
  rec->status = uint8_t(status);
  Wcc_set_pump(pump);
  Wv(rfcd_wcc_pump_status, status);
}

// The water-supply pumps, run by the first rack that has them; true while they may run.
bool Wcc_pump_step() {
  const int r = Refr.rack;
  const int racks = Db_getval(refr_num_of_racks);
  int w = 0;
  for (int k = 1; k <= racks && k <= REFR_RACKS && !w; ++k)
    if (Db_getval(rfcd_wcc_ctrl_water_supply, k)) w = k;
  // No rack supplies water, so there is nothing to run and the caller resets the valve regulator.
  if (!w) return false;
  const int32_t saved_rack = Refr.dims[DK_RK];
  // The settings and outputs belong to supply rack w, whichever rack's pass this is. Every return
  // below must put the index back.
  Refr.dims[DK_RK] = w;
  Cond_wcc& x = Refr_cond[w - 1].wcc;
  bool conf[REFR_PUMPS] = {}, held[REFR_PUMPS] = {};
  int manual[REFR_PUMPS] = {};
  for (int i = 1; i <= REFR_PUMPS; ++i) {
    Wcc_set_pump(i);
    // The second pump counts only when the use of alternate pumps is set.
    conf[i - 1] = (i == 1 || Rv(rfcd_wcc_use_alt_pumps)) && Point_configured(rfcd_wcc_pump_ctrl);
    held[i - 1] = conf[i - 1] && Digi_held(rfcd_wcc_pump_ctrl);
    manual[i - 1] = held[i - 1] ? Digi_value(rfcd_wcc_pump_ctrl) : 0;
    if (r == w && !conf[i - 1]) Wv(rfcd_wcc_pump_status, 0);
    if (r == w && held[i - 1]) Wv(rfcd_wcc_pump_status, manual[i - 1] ? 7 : 6);
  }
  const int nconf = conf[0] + conf[1];
  bool all_held_off = nconf > 0;
  // One configured pump that is free, or held on, is enough to let the valve work.
  for (int i = 0; i < REFR_PUMPS; ++i)
    if (conf[i] && !(held[i] && manual[i] == 0)) all_held_off = false;
  bool result = true;
  if (nconf == 0) {
    Put_status(11);
    result = false;
  } else if (all_held_off) {
    Put_status(12);
    result = false;
  }
  // Other racks leave here with the answer; only the pass of rack w goes on to move pumps.
  if (!result || r != w) {
    Refr.dims[DK_RK] = saved_rack;
    return result;
  }
  int status = Rv(rfcd_algo_status);
  int sw = Rv(rfcd_wcc_pump_switch_state);
  const int sw_before = sw;
  if (nconf == 1) {
    // With a single pump there is nothing to switch to, so the switch state returns to 0 and an
    // alarm left from an earlier switch-over is cleared.
    wcc_duty_pump = uint8_t(conf[0] ? 1 : 2);
    sw = 0;
    if (wcc_failed_pump) {
      Alarm_check_value(46, w, wcc_failed_pump, 0, 1);
      wcc_failed_pump = 0;
    }
  }
  int flow = 1;
  // A flow input that cannot be read counts as flow present.
  const bool flow_ok = !Read_digi(rfcd_wcc_water_flow, &flow) || flow != 0;
  const bool checking = x.flow_check != 0;
  // After a pump change the flow is not judged until this countdown has run out, which gives the
  // water time to start moving.
  if (checking) {
    status = 6;
    --x.flow_check;
  } else if (flow_ok) {
    status = 0;
    Alarm_check_value(47, w, 0, 0, 1);
  } else {
    Alarm_check_value(47, w, 0, 0, 0);
    status = sw == 3 ? 8 : 7;
  }
  bool alternated = false;
  // In hours. With 24, a pass in the first second of hour 48 swaps the duty pump, since 48 % 24 is
  // 0; hour 49 does not.
  const int interval = Rv(rfcd_wcc_alt_pump_interval);
  // An interval of 0 hours never alternates (instead of dividing by zero).
  if (nconf == 2 && sw == 0 && interval > 0 && Db_getval(syst_current_day_sec) % 3600 == 0 &&
      (Db_getval(syst_current_tot_sec) / 3600) % interval == 0) {
    wcc_duty_pump = uint8_t(wcc_duty_pump == 1 ? 2 : 1);
    alternated = true;
  }
  // States: 0 duty pump, 1 standby on trial, 2 standby confirmed, 3 both given up. Lost flow moves
  // 0 to 1, which starts the standby and a new flow check. If flow is then present the state
  // becomes 2 and alarm 46 names the duty pump; if not, it becomes 3. A held pump, an alternation
  // or a running check freezes the state.
  if (nconf == 2 && !held[0] && !held[1] && !alternated && !checking) {
    if (!flow_ok) {
      if (sw == 0)
        sw = 1;
      else if (sw == 1)
        sw = 3;
    } else if (sw == 1) {
      sw = 2;
      wcc_failed_pump = wcc_duty_pump;
      Alarm_check_value(46, w, wcc_duty_pump, 0, 0);
    }
  }
  const int standby = wcc_duty_pump == 1 ? 2 : 1;
  // In state 3 no pump is selected, so those not held are switched off.
  const int selected = sw == 3 ? 0 : (sw == 1 || sw == 2) ? standby : wcc_duty_pump;
  for (int i = 1; i <= REFR_PUMPS; ++i) {
    if (!conf[i - 1]) continue;
    Wcc_pump_rec& rec = x.pump[i - 1];
    // A held pump's demand follows its manual value, so releasing it is seen as a change only if
    // the selection differs.
    const uint8_t demand = uint8_t(held[i - 1] ? manual[i - 1] : (i == selected));
    const bool changed = demand != rec.demand;
    rec.demand = demand;
    rec.changed = changed;
    // Giving up both pumps starts no flow check, because no flow is expected then.
    if (changed && sw != 3) x.flow_check = uint8_t(Rv(rfcd_wcc_pump_flow_chk_dly));
    Wcc_pump_output(w, i, &rec, held[i - 1], changed, sw);
  }
  // Switch state and status are those of the supply rack, so both must be written before the rack
  // index is restored.
  if (sw != sw_before) Wv(rfcd_wcc_pump_switch_state, sw);
  Put_status(status);
  Refr.dims[DK_RK] = saved_rack;
  return true;
}

void Wcc_valve_regulate() {
  Cond_wcc& x = Wc();
  float input = 0, sp, limit, band;
  int ovr;
  if (Rv(rfcd_wcc_ctrl_snsr_type) == 0) {
    if (!Read_anlg(rfcd_dsch_psi, &input)) return;
    // Rounds to tenths, halves away from zero: 201.27 becomes 2012.7, plus 0.5 is 2013.2, cut to
    // 2013, giving 201.3.
    input = float(int32_t(input * 10 + (input < 0 ? -0.5f : 0.5f))) / 10;
    sp = Rf(rfcd_target_dsch_psi_sp);
    limit = Rf(rfcd_high_pressure_sp);
    band = Rf(rfcd_high_pressure_deadb);
    ovr = 9;
  } else {
    if (!Read_anlg(rfcd_cond_temp, &input)) return;
    sp = Rf(rfcd_target_temp);
    limit = Rf(rfcd_wcc_ovrd_temp);
    band = Rf(rfcd_wcc_ovrd_temp_deadb);
    ovr = 10;
  }
  Fill_nz(&x.valve, 1, input, sp, 0.0f, 100.0f);
  // The regulator is updated during an override too, though its output is not used then.
  Nz_update(&x.valve, 0);
  x.valve.last_update = uint32_t(Db_getval(syst_current_on_sec));
  // With a limit of 250 and a band of 10 the override begins at 250 and ends at 240; between them
  // the latch keeps its state.
  if (input >= limit)
    x.override_latch = 1;
  else if (input <= limit - band)
    x.override_latch = 0;
  int status = Rv(rfcd_algo_status);
  if (x.override_latch) {
    if (status != ovr) {
      x.valve_raw = 100.0f;
      status = ovr;
    }
  } else if (status == 9 || status == 10) {
    // In the pass that leaves the override the valve keeps its position; the regulator's output is
    // taken over once the status is no longer 9 or 10.
    status = 0;
  } else {
    x.valve_raw = x.valve.output;
  }
  // Pump and override statuses take precedence. Otherwise 1 and 4 mean the ends of the valve's
  // travel, and 3 and 2 an error above 0.2 or below -0.2.
  if (status >= 6 && status <= 10) {
    // kept
  } else if (x.valve_raw <= 0.0f) {
    status = 1;
  } else if (x.valve_raw >= 100.0f) {
    status = 4;
  } else if (x.valve.error > 0.2f) {
    status = 3;
  } else if (x.valve.error < -0.2f) {
    status = 2;
  } else {
    status = 0;
  }
  Put_status(status);
  Anlg_if_auto(rfcd_wcc_temp_valve, x.valve_raw);
}
}  // namespace

// Resets only the regulator; the valve's analog output is not written here.
void Wcc_valve_reset() { Nz_init(&Wc().valve, 0.0f); }

void Wcc_tower_fan_reset() {
  if (Rv(rfcd_wcc_tower_fan_control) == 0) {
    if (Point_configured(rfcd_wcc_tower_fan)) Digi_if_auto(rfcd_wcc_tower_fan, 0);
    return;
  }
  // The regulator starts from the minimum speed, while the output itself is put to 0.
  Nz_init(&Wc().tower_fan, Rf(rfcd_min_speed));
  Wv(rfcd_inv_status, 0);
  Wf(rfcd_inv_pct, 0.0);
  if (Rv(rfcd_inv_cntl_type) == 1) Anlg_if_auto(rfcd_inv, 0.0);
}

void Wcc_pump_reset() {
  Cond_wcc& x = Wc();
  // Loads the flow delay, so that the first steps after a reset do not take still water for a
  // failed pump.
  x.flow_check = uint8_t(Rv(rfcd_wcc_pump_flow_chk_dly));
  Wv(rfcd_wcc_pump_switch_state, 0);
  for (int i = 1; i <= REFR_PUMPS; ++i) {
    Wcc_set_pump(i);
    if (Point_configured(rfcd_wcc_pump_ctrl)) Digi_if_auto(rfcd_wcc_pump_ctrl, 0);
    Wv(rfcd_wcc_pump_status, 0);
    // Clearing the record makes the demand 0, so the next start counts as a change and is
    // verified. The duty pump is not altered.
    x.pump[i - 1] = Wcc_pump_rec{};
  }
}

void Refr_wcc_pump_reset(int rack) {
  if (rack < 1 || rack > REFR_RACKS) return;
  // The reset may be asked for during another rack's work, so the current rack and the whole
  // dimension list are saved and put back.
  const uint8_t saved_rack = Refr.rack;
  Dimlist saved_dims;
  std::memcpy(&saved_dims, &Refr.dims, sizeof saved_dims);
  Refr_set_rack(rack);
  Wcc_pump_reset();
  Refr.rack = saved_rack;
  std::memcpy(&Refr.dims, &saved_dims, sizeof saved_dims);
}

void Condenser_mode3_reset() {
  Wcc_tower_fan_reset();
  Wcc_pump_reset();
  Wcc_valve_reset();
}

void Condenser_mode3_control() {
  Wcc_tower_fan_step();
  Wcc_tower_spray_step();
  const bool running = Wcc_pump_step();
  if (!running) {
    Wcc_valve_reset();
    return;
  }
  if (!Point_configured(rfcd_wcc_temp_valve)) {
    Wcc_valve_reset();
    Put_status(11);
    return;
  }
  // With the valve under override its regulator is reset rather than updated, so it does not build
  // up a correction it cannot apply.
  const int ovr = Db_getval(anlg_override_status, rfcd_wcc_temp_valve, DIMLIST, Refr.dims);
  if (ovr != 0) {
    Wcc_valve_reset();
    Put_status(5);
    return;
  }
  Wcc_valve_regulate();
}
