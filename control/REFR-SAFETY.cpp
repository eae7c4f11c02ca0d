// The safeties of a compressor rack: phase loss, digital and defrost shutdown, discharge
// pressure, suction cut-out, low side of two-stage racks, desuperheater, oil pump, fan and
// heater, the oil safety and the discharge-temperature cut-outs of each compressor.
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"

namespace {
int Num_comps_of(int g) {
  const int n = Db_getval(rfcp_num_of_comp, g);
  return n < 0 ? 0 : (n > REFR_COMPS ? REFR_COMPS : n);
}

// Walks the groups of the current rack (current group set), restoring the current objects.
template <class F> void For_groups_of_rack(F fn) {
  const uint8_t sg = Refr.suction_group, cp = Refr.compressor;
  Refr_for_each_group(Refr.rack, fn);
  Refr_set_group(sg);
  Refr_set_comp(cp);
}

// Two-point switch of a digital output: on at or above `on_at` (rising) or below (falling).
void Switch_output(int holder, float value, bool on, bool off) {
  // When neither condition holds the output keeps its state, which gives the dead band between the
  // two setpoints.
  if (on) Digi_if_auto(holder, 1);
  else if (off) Digi_if_auto(holder, 0);
}
}  // namespace

// Steps the shared current compressor through the group, because Wv writes to the current object,
// and then puts it back.
void Set_group_comp_status(int status) {
  const uint8_t cp = Refr.compressor;
  const int n = Num_comps_of(Refr.suction_group);
  for (int c = 1; c <= n; ++c) {
    Refr_set_comp(c);
    Wv(rfcp_status, status);
  }
  Refr_set_comp(cp);
}

void Set_rack_comp_status(int status) {
  For_groups_of_rack([&](int) { Set_group_comp_status(status); });
}

// Handles either one suction group or the whole rack. The alarm gets the reading whether it is on
// or off; the shutdown needs its own enable as well.
void Phase_loss_check(int by_suction) {
  if (!Rv(refr_mntr_phloss_enabl)) return;
  int on = 0;
  if (!Read_digi(by_suction ? rfsg_phloss : rfrk_phloss, &on)) return;
  Refr_alarm(18, Refr.rack, 0, 0, on);
  if (!on || !Rv(refr_shut_on_phloss_enabl)) return;
  Refr.pending_suct_status = 11;
  if (by_suction) {
    Refr.suction_shutdown = 1;
    Set_group_comp_status(17);
  } else {
    Refr.rack_shutdown = 1;
    Set_rack_comp_status(17);
  }
}

void Digital_shutdown_check() {
  int on = 0;
  if (!Read_digi(rfrk_digi_shutdown, &on) || !on) return;
  Refr.rack_shutdown = 1;
  Refr.pending_suct_status = 13;
  Set_rack_comp_status(20);
}

namespace {
// Whether a case of the current circuit keeps the rack running (not in defrost, or in a
// hot-gas defrost); the number of cases of the circuit.
int Circuit_cases(int type) {
  switch (type) {
    case 0: return Rv(rfct_num_of_sensors_per_circ);
    // Case_in_defrost is false for type 1, so a single circuit of this type is enough to keep the
    // rack running.
    case 1: return 1;
    case 2: return Rv(rf16_num_of_vqc161s_in_circ);
    case 5: return Rv(rfdc_num_of_dc_in_circ);
    case 6: return Generic_circuit_case_count(Refr.suction_group, Refr.circuit);
    default: return 0;
  }
}
// Moves the shared case subscript, which Defrost_shutdown_check sets back to 1 at the end.
bool Case_in_defrost(int type, int ca) {
  Refr.dims[DK_CA] = ca;
  switch (type) {
    case 0: {
      const int s = Rv(rfct_algo_status);
      return s == 2 || s == 3 || s == 4;
    }
    case 2: {
      const int s = Db_getval(octl_regulator_status, rf16_addr, DIMLIST, Refr.dims);
      return s == 4 || s == 5 || s == 6 || s == 17;
    }
    case 5: {
      uint8_t rec[32] = {0};
      // A status that cannot be read counts as not in defrost, so a lost controller does not help
      // to stop the rack.
      if (Db_geta(rec, octl_dc_status, rfdc_addr, DIMLIST, Refr.dims) != AOK) return false;
      // The status word is put together low byte first, and bit 1 marks the defrost.
      const int status = rec[12] | (rec[13] << 8);
      return (status & 2) != 0;
    }
    case 6: return Generic_defrost_state(Refr.suction_group, Refr.circuit, ca) == 2;
    default: return false;
  }
}
// Hot-gas defrost draws its heat from the compressors' discharge gas, so stopping the rack would
// end the heating.
bool Hot_gas(int type) {
  switch (type) {
    case 0: return Rv(rfct_defr_type) == 1;
    case 2: return Rv(rf16_defr_cntl) && Rv(rf16_defr_hot_gas);
    case 4: return Rv(rfdm_defr_type) == 2;
    default: return false;
  }
}
}  // namespace

// Looks for one case that still needs the rack and stops searching at the first. keeps_running
// starts false, so a rack whose circuits count no cases is shut down too.
void Defrost_shutdown_check() {
  bool keeps_running = false;
  const uint8_t ct_saved = Refr.circuit;
  For_groups_of_rack([&](int) {
    const int n = Rv(rfct_num_of_circuits);
    for (int ct = 1; ct <= n && ct <= REFR_CIRCUITS && !keeps_running; ++ct) {
      Refr_set_circuit(ct);
      const int type = Rv(rfct_type);
      const int cases = Circuit_cases(type);
      for (int ca = 1; ca <= cases && !keeps_running; ++ca)
        if (!Case_in_defrost(type, ca) || Hot_gas(type)) keeps_running = true;
    }
  });
  Refr.dims[DK_CA] = 1;
  Refr_set_circuit(ct_saved);
  if (keeps_running) return;
  Refr.rack_shutdown = 1;
  Refr.pending_suct_status = 14;
  Set_rack_comp_status(21);
}

void Discharge_pressure_check() {
  const int r = Refr.rack - 1;
  // Cleared before the reading, so an unreadable pressure does not leave the rack unloading on an
  // old value.
  Refr.unload_on_high_discharge_flag[r] = 0;
  float p = 0;
  if (!Read_anlg(rfcd_dsch_psi, &p)) return;
  Refr_alarm(192, Refr.rack, 0, 0, p);
  Refr_alarm(37, Refr.rack, 0, 0, p);
  const float co = Rf(rfcp_dsch_psi_co_sp);
  if (Rv(rfcp_dsch_psi_sfty_enabl)) {
    // The shutdown is latched. With cut-out 300 and cut-in 250, 301 sets it, 260 leaves it as it
    // was and 249 clears it.
    if (p > co)
      Wv(rfcp_high_psi_shutdown, 1);
    else if (p < Rf(rfcp_dsch_psi_ci_sp))
      Wv(rfcp_high_psi_shutdown, 0);
  }
  if (Rv(rfcp_high_psi_shutdown)) {
    Refr.rack_shutdown = 1;
    Refr.pending_suct_status = 10;
    Set_rack_comp_status(15);
  } else if (Rv(rfcp_unld_before_co_enabl) && p > co - 15) {
    // Reached only without a shutdown: with a cut-out of 300, unloading is asked for above 285.
    Refr.unload_on_high_discharge_flag[r] = 1;
  }
}

void Drop_leg_alarm() {
  float t = 0;
  if (Read_anlg(rfcd_dleg_temp, &t)) Refr_alarm(43, Refr.rack, 0, 0, t);
}

void Desuperheat_alarm() {
  float t = 0;
  if (Read_anlg(rfsg_despht_temp, &t)) Refr_alarm(19, Refr.suction_group, 0, 0, t);
}

// The temperature alarms come before the pressure is read, so they work without a pressure sensor.
// Superheat is the suction temperature less the refrigerant's saturation temperature: 45 against
// 20 gives 25.
void Superheat_step() {
  const int g = Refr.suction_group;
  float t = 0, p = 0;
  if (!Read_anlg(rfsg_current_sctn_temp, &t)) return;
  Refr_alarm(23, g, 0, 0, t);
  Refr_alarm(22, g, 0, 0, t);
  if (!Read_anlg(rfsg_sctn_psi, &p)) return;
  const float sh = t - Refrig_pres_to_temp(Rv(refr_refrigerant), p);
  Wf(rfsg_superheat, sh);
  Refr_alarm(187, g, 0, 0, sh);
  Refr_alarm(188, g, 0, 0, sh);
}

void Suction_cutout_check() {
  float p = 0;
  if (!Read_anlg(rfsg_sctn_psi, &p)) return;
  Refr_alarm(21, Refr.suction_group, 0, 0, p);
  Refr_alarm(20, Refr.suction_group, 0, 0, p);
  if (p <= Rf(rfsg_psi_target_co_sp)) {
    Refr.suction_shutdown = 1;
    Refr.pending_suct_status = 9;
    Set_group_comp_status(14);
  } else if (Refr.pending_suct_status == 9) {
    // Withdraws only the status this check set itself; one from another safety, such as 11 for
    // phase loss, stays.
    Refr.pending_suct_status = 0;
  }
}

void Low_side_check() {
  // Takes the rack's first group, or its second when the first is the low side. Without such a
  // group there is nothing to compare.
  int h = Refr_group_of_rack(Refr.rack, 1);
  if (h && Db_getval(rfsg_low_side, h)) h = Refr_group_of_rack(Refr.rack, 2);
  if (!h) return;
  const uint8_t sg = Refr.suction_group;
  // The enables and setpoints belong to the calling group, so they are read before the current
  // group is switched to h for its sensors.
  const bool psi_enabled = Rv(rfcp_shut_lo_on_sctn_psi_enabl) != 0;
  const bool tmp_enabled = Rv(rfcp_shut_lo_on_sctn_tmp_enabl) != 0;
  const float psi_sp = Rf(rfcp_shut_psi_sp), tmp_sp = Rf(rfcp_shut_temp_sp);
  Refr_set_group(h);
  float p = 0, t = 0;
  if (psi_enabled && Read_anlg(rfsg_sctn_psi, &p) && p > psi_sp) Refr.shutdown_low_side = 1;
  if (tmp_enabled && Read_anlg(rfsg_current_sctn_temp, &t) && t > tmp_sp) Refr.shutdown_low_side = 1;
  Refr_set_group(sg);
}

void Desuperheat_control() {
  if (!Rv(rfsg_control_despht) || !Point_configured(rfsg_despht_relay)) return;
  static constexpr int sensors[3] = {rfsg_despht_in, rfsg_despht_out, rfsg_current_sctn_temp};
  const int which = Rv(rfsg_despht_sensor);
  float t = 0;
  // The range test comes first, so a bad sensor setting never indexes the table.
  if (which < 0 || which > 2 || !Read_anlg(sensors[which], &t)) return;
  const float sp = Rf(rfsg_despht_sp), r = Rf(rfsg_despht_range_sp);
  // With a setpoint of 60 and a range of 5 the relay closes at 65 and opens at 55; in between it
  // is left alone.
  if (t >= sp + r)
    Digi_force(rfsg_despht_relay, 1);
  else if (t <= sp - r)
    Digi_force(rfsg_despht_relay, 0);
  Refr_alarm(19, Refr.suction_group, 0, 0, t);
}

void Oil_pump_control(float d) {
  // The pump starts on a low value and stops on a high one: with 30 and 40 it starts below 30,
  // stops above 40 and is unchanged between them.
  if (Rv(rfcp_oil_pump_cntl_enabl) && Point_configured(rfcp_oil_pump))
    Switch_output(rfcp_oil_pump, d, d < Rf(rfcp_oil_pump_ci_sp), d > Rf(rfcp_oil_pump_co_sp));
  float oil = 0;
  if (Read_anlg(rfcp_oil_psi, &oil)) {
    Refr_alarm(30, Refr.suction_group, Refr.compressor, 0, oil);
    Refr_alarm(29, Refr.suction_group, Refr.compressor, 0, oil);
  }
}

void Oil_fan_control() {
  if (!Rv(rfcp_oil_fan_cntl_enabl) || !Point_configured(rfcp_oil_fan)) return;
  float t = 0;
  if (!Read_anlg(rfcp_oil_fan_temp, &t)) return;
  // Works opposite to the pump and the heater: the fan starts when the temperature rises above its
  // cut-in and stops below its cut-out.
  Switch_output(rfcp_oil_fan, t, t > Rf(rfcp_oil_fan_ci_sp), t < Rf(rfcp_oil_fan_co_sp));
  Refr_alarm(33, Refr.rack, 0, 0, t);
  Refr_alarm(32, Refr.rack, 0, 0, t);
}

void Oil_heater_control() {
  if (!Rv(rfcp_oil_htr_cntl_enabl) || !Point_configured(rfcp_oil_htr)) return;
  float t = 0;
  if (!Read_anlg(rfcp_oil_sump_temp, &t)) return;
  Switch_output(rfcp_oil_htr, t, t < Rf(rfcp_oil_htr_ci_sp), t > Rf(rfcp_oil_htr_co_sp));
  Refr_alarm(35, Refr.rack, 0, 0, t);
  Refr_alarm(34, Refr.rack, 0, 0, t);
}

// Goes through a failure in stages over many passes: the delay, a stop with a counted reset, the
// retest wait, a restart, and a lockout once the resets are used up.
void Oil_safety() {
  if (!Rv(rfcp_oil_mntr_enabl)) return;
  const int g = Refr.suction_group, c = Refr.compressor;
  const int mode = Rv(rfcp_oil_mntr_digi_inp_enabl);
  bool failure = false;
  if (mode == 1) {
    int in = 0;
    if (!Read_digi(rfcp_oil_mntr, &in)) return;
    Refr_alarm(85, g, c, 0, in);
    failure = in != 0;
  } else if (mode == 0) {
    float oil = 0, suct = 0;
    if (!Read_anlg(rfcp_oil_psi, &oil) || !Read_anlg(rfsg_sctn_psi, &suct)) return;
    // The useful oil pressure is what exceeds suction: 55 against 40 leaves 15, a failure if the
    // setpoint is 20.
    const float diff = oil - suct;
    Refr_alarm(30, g, c, 0, oil);
    Refr_alarm(29, g, c, 0, oil);
    Refr_alarm(28, g, c, 0, diff);
    failure = diff < Rf(rfcp_oil_diffl_sp);
  }
  // Placed after the alarms, so a compressor without lockout is still monitored.
  if (!Rv(rfcp_lockout_on_oil_fail_enabl)) return;
  Timer16* delay = Cp_timer(CPT_OIL_DELAY);
  Timer16* retest = Cp_timer(CPT_OIL_RETEST);
  const bool running = Comp_output_on();
  const int resets = Rv(rfcp_num_of_oil_resets);
  // A stopped compressor builds no oil pressure, so its failure is ignored unless resets are
  // counted, which means this routine may have stopped it itself. Good oil pressure clears the
  // count and both timers.
  if (!failure || (!running && resets == 0)) {
    Wv(rfcp_num_of_oil_resets, 0);
    Digi_if_auto(rfcp_oil_reset, 0);
    Timer_stop(delay);
    Timer_stop(retest);
    Refr_alarm(31, g, c, 0, 0);
    return;
  }
  // Ends the reset output set in an earlier pass, so it acts as a pulse.
  Digi_if_auto(rfcp_oil_reset, 0);
  if (!Timer_check_start(delay, uint16_t(Rv(rfcp_oil_psi_delay_interval)))) return;
  // Neither running nor run out means that no retest is under way, so this is a new failure.
  if (!Timer_running(retest) && *retest != 0) {
    // With a maximum of 2, counts 0 and 1 each give another try and count 2 locks the compressor
    // out.
    if (resets >= Rv(rfcp_max_times_to_reset_oil)) {
      Comp_force(0, 1);
      Refr.cp_shutdown = 1;
      return;
    }
    if (running) {
      Refr.cp_shutdown = 1;
      Wv(rfcp_status, 8);
      Digi_if_auto(rfcp_oil_reset, 1);
      Wv(rfcp_num_of_oil_resets, resets + 1);
      Comp_count_oil_reset();
      Timer_start(retest, uint16_t(Rv(rfcp_oil_retest_interval) * 60));
      return;
    }
  }
  // Once the wait is over the compressor is started again. The fresh delay gives the oil pressure
  // time to build, and stopping the retest lets a further failure count as a new one.
  if (Timer_check_start(retest, uint16_t(Rv(rfcp_oil_retest_interval) * 60))) {
    Wv(rfcp_status, 3);
    Comp_switch(1);
    Digi_if_auto(rfcp_oil_reset, 1);
    Timer_start(delay, uint16_t(Rv(rfcp_oil_psi_delay_interval)));
    Timer_stop(retest);
  } else {
    // Holds the compressor off on each pass until the retest is due.
    Refr.cp_shutdown = 1;
  }
}

void Discharge_temp_safety() {
  float t = 0;
  if (!Read_anlg(rfcp_dsch_temp, &t)) return;
  const int g = Refr.suction_group, c = Refr.compressor;
  Refr_alarm(36, g, c, 0, t);
  if (Rv(rfcp_stop_on_hi_dsch_tmp_enabl)) {
    // Latched like the discharge pressure: between cut-in and cut-out the earlier state stays.
    if (t > Rf(rfcp_dsch_temp_co_sp))
      Wv(rfcp_high_dsch_shutdown, 1);
    else if (t < Rf(rfcp_dsch_temp_ci_sp))
      Wv(rfcp_high_dsch_shutdown, 0);
    if (Rv(rfcp_high_dsch_shutdown)) {
      Refr.cp_shutdown = 1;
      Wv(rfcp_status, 16);
    }
  }
  if (Rv(rfcp_stop_on_lo_dsch)) {
    Timer16* delay = Cp_timer(CPT_LO_DSCH_DELAY);
    Timer16* lockout = Cp_timer(CPT_LO_DSCH_LOCKOUT);
    const uint16_t lock_secs = uint16_t(Rv(rfcp_stop_on_lo_dsch_time) * 60);
    // Zero is tested as well to catch a lockout that has just run out. Until it is over, the
    // temperature is not judged at all.
    if (Timer_running(lockout) || *lockout == 0) {
      Timer_stop(delay);
      if (Timer_check_start(lockout, lock_secs)) {
        Wv(rfcp_lo_dsch_shutdown, 0);
        Timer_stop(lockout);
      }
    } else if (Comp_output_on()) {
      if (t < Rf(rfcp_stop_on_lo_dsch_sp)) {
        // The temperature must stay low for the whole delay while the compressor runs; one good
        // reading stops the timer and the count begins again.
        if (Timer_check_start(delay, uint16_t(Rv(rfcp_stop_on_lo_dsch_delay) * 60))) {
          Wv(rfcp_lo_dsch_shutdown, 1);
          Timer_start(lockout, lock_secs);
          Timer_stop(delay);
          Refr_alarm(165, g, c, 0, 1);
        } else {
          Wv(rfcp_lo_dsch_shutdown, 0);
        }
      } else {
        Wv(rfcp_lo_dsch_shutdown, 0);
        Timer_stop(delay);
        Refr_alarm(165, g, c, 0, 0);
      }
    } else {
      // A stop of the compressor also discards the delay, so a cold discharge line at rest does
      // not count.
      Timer_stop(delay);
    }
    // Applied on each pass from the stored flag, which keeps the compressor off for the length of
    // the lockout.
    if (Rv(rfcp_lo_dsch_shutdown)) {
      Refr.cp_shutdown = 1;
      Wv(rfcp_status, 19);
    }
  }
}

// Takes the group and compressor as arguments and leaves the current objects alone. The range
// check protects the direct indexing below, and the reset count is not touched.
void Refr_clear_oil_timers(int g, int c) {
  if (g < 1 || g > REFR_GROUPS || c < 1 || c > REFR_COMPS) return;
  Timer_stop(&Refr_timers.comp[g - 1][c - 1][CPT_OIL_DELAY]);
  Timer_stop(&Refr_timers.comp[g - 1][c - 1][CPT_OIL_RETEST]);
  Alarm_check_value(31, g, c, 0, 0);
}
