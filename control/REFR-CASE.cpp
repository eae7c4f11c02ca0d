// Case control of standard circuits (rfct_type 0): the transitions of the circuit state, the
// leak relays, the case and door alarms, cleaning, and the outputs of each state.
#include "alarms/ALARMS.h"
#include "control/REFR-INT.h"

namespace {
// State of the circuit while its control step runs (written back at the end of the step).
int case_state = 0;

// These numbers are stored in rfct_algo_status and compared by range in this code, so their order
// matters as well as their values.
enum : int {
  ST_CUTIN = 0, ST_CUTOUT = 1, ST_DRIP = 2, ST_DEFROST = 3, ST_MANUAL_DEFR = 4, ST_MAN_ON = 5,
  ST_MAN_OFF = 6, ST_SHUTDOWN = 7, ST_PUMP_OUT = 8, ST_EQUALIZE = 9
};

int Num_sensors() {
  const int n = Rv(rfct_num_of_sensors_per_circ);
  return n < 0 ? 0 : (n > REFR_CASES ? REFR_CASES : n);
}
int Sg() { return Refr.suction_group; }
int Ct() { return Refr.circuit; }

// A point that cannot be read counts as off.
bool Digi_on(int holder) {
  int v = 0;
  return Read_digi(holder, &v) && v != 0;
}

// A dripdown interval of 0 is written back as 60 at the end of every defrost.
void Fix_dripdown() {
  if (Rv(rfct_defr_dripdown_interval) == 0) Wv(rfct_defr_dripdown_interval, 60);
}

// The device behind the board point of a holder has an active alarm.
bool Device_alarm(int holder) {
  if (!Point_configured(holder)) return false;
  Bdpt bp;
  if (Db_get_bdpt(&bp, holder, DIMLIST, Refr.dims) != AOK) return false;
  return Bdpt_device_ok(&bp) != 0;
}
bool Any_device_alarm() {
  Refr.dims[DK_CA] = 1;
  return Device_alarm(rfct_case_temp) || Device_alarm(rfct_mon_defr_oi) ||
         Device_alarm(rfct_mon_digi_oi);
}

// The alarm number behind an alarm-configuration index parameter; 0 when none.
int Configured_alarm(int pnum) {
  const int idx = Rv(pnum);
  if (idx <= 0 || idx >= 500) return 0;
  return Db_getval(acfg_lookup, idx);
}
// Setpoint of an alarm-configuration index parameter; false when none.
bool Configured_setpoint(int pnum, float* sp) {
  const int idx = Rv(pnum);
  if (idx <= 0 || idx >= 500) return false;
  *sp = Db_getfval(acfg_setpoint, idx);
  return true;
}

// Acts on a change of the input, not on its level. Going on clears the temperature alarms and
// holds them off for 100 ticks; going off holds them off for the configured delay. While that
// timer runs, Case_state_machine treats the circuit as not normal.
void Alarm_override_input() {
  if (!Rv(rfct_alarm_override_enabled)) return;
  const int n = Rv(rfct_alarm_override_oi_bpidx);
  if (n <= 0 || Db_getval(dbsy_digi_oi_bdpt_num, BPINDEX, n) == 65500) return;
  uint8_t in = 0;
  if (Db_getb(&in, digi_current_value, BPINDEX, n) != AOK) return;   // by the input's point index
  Db_putval(Db_getval(syst_current_tot_sec), syst_timestamp_io_case_alarms);
  Circuit_work& w = Cw();
  if (in != w.last_override_input) {
    if (in == 0) {
      Timer_start(Ct_timer(CT_ALARM_OVERRIDE), Minutes_to_ticks(Rv(almr_override_delay)));
    } else {
      for (int ca = 1; ca <= Num_sensors(); ++ca) {
        // 39 and 127 are the low temperature alarms, 38 and 128 the high ones; 200 and -200 lie
        // far on the harmless side of each.
        Alarm_check_value(39, Sg(), Ct(), ca, 200.0);
        Alarm_check_value(127, Sg(), Ct(), ca, 200.0);
        Alarm_check_value(38, Sg(), Ct(), ca, -200.0);
        Alarm_check_value(128, Sg(), Ct(), ca, -200.0);
      }
      Timer_start(Ct_timer(CT_ALARM_OVERRIDE), 100);
    }
  }
  w.last_override_input = in;
}

// Runs in builds where defrost does not follow the schedule: the monitored input itself puts the
// circuit into defrost, and State_action ends it.
void Monitor_alarms() {
  const int defr_alarm = Configured_alarm(almr_mon_defr);
  const bool on = Defrost_monitor_on();
  if (on) case_state = ST_DEFROST;
  if (defr_alarm) Alarm_check_value(defr_alarm, Sg(), Ct(), 1, on ? 1 : 0);
  const int oi_alarm = Configured_alarm(almr_mon_oi);
  if (oi_alarm) {
    const bool v = Rv(rfct_digital_oi_enab) && Digi_on(rfct_mon_digi_oi);
    Alarm_check_value(oi_alarm, Sg(), Ct(), 1, v ? 1 : 0);
  }
}

// Overrides on the defrost relay and the master hot gas valve are released first, so that the
// coming defrost can drive them. With pump-out enabled the circuit pumps out before the manual
// defrost begins.
void Manual_defrost_request() {
  if (Point_configured(rfct_defr)) Gl_putb_digi_override(0, rfct_defr, DIMLIST, Refr.dims);
  if (Rv(rfct_defr_type) == 1 && Point_configured(rfct_defr_mast_hot_gas_vlv))
    Gl_putb_digi_override(0, rfct_defr_mast_hot_gas_vlv, DIMLIST, Refr.dims);
  if (Rv(rfct_pump_out_enabl) == 0) {
    case_state = ST_MANUAL_DEFR;
    Timer_start(Ct_timer(CT_MANUAL_DEFR), Minutes_to_ticks(Rv(rfct_manual_defr_interval)));
  } else {
    case_state = ST_PUMP_OUT;
    Timer_start(Ct_timer(CT_PUMP_OUT), Minutes_to_ticks(Rv(rfct_defr_pump_out_interval)));
  }
  Cw().defrost_started = 1;
}

void Start_post_defrost_alarm_delay() {
  if (Num_sensors() > 0)
    Timer_start(Ct_timer(CT_POST_DEFR_ALARM), Minutes_to_ticks(Rv(almr_defrost_delay)));
}

// Acts on the state; returns the valve mode of the step.
int State_action(int enabl) {
  // Each state either stays or moves on to another one. The mode starts as 1, valve closed, and is
  // changed by the states that need something else; Case_control_step discards it for circuits
  // without valve control.
  const bool valve = enabl == 2;
  const bool thermo = Refr_build.case_thermostat_control;
  int mode = 1;
  switch (case_state) {
    case ST_CUTIN:
      if (!thermo) {
        if (Any_device_alarm()) case_state = ST_CUTOUT;
      } else if (enabl == 1 && Point_configured(rfct_temp_cntl)) {
        // Cut-out and cut-in lie one range either side of the target. With a target of 35 and a
        // range of 2 the circuit cuts out below 33 and in again at 37; in between it keeps its
        // state.
        if (Select_case_sensor() < Current_target_temp() - Current_temp_range())
          case_state = ST_CUTOUT;
      } else if (enabl == 2 && Point_configured(rfct_temp_cntl_vo)) {
        mode = 0;
      }
      break;
    case ST_CUTOUT:
      if (!thermo) {
        if (!Any_device_alarm()) case_state = ST_CUTIN;
      } else if (enabl == 0 || enabl == 2) {
        // Without relay thermostat control there is nothing to cycle, so cut-out returns to cut-in
        // at once.
        case_state = ST_CUTIN;
      } else if (Point_configured(rfct_temp_cntl) &&
                 Select_case_sensor() >= Current_target_temp() + Current_temp_range()) {
        case_state = ST_CUTIN;
      }
      break;
    case ST_DRIP: {
      Timer16* t = Ct_timer(CT_DRIP);
      if (!Timer_check_start(t, Minutes_to_ticks(Rv(almr_defrost_delay)))) break;
      Timer_stop(t);
      case_state = ST_CUTIN;
      if (thermo) {
        const bool warm = Point_configured(rfct_temp_cntl) &&
                          Select_case_sensor() >= Current_target_temp() + Current_temp_range();
        // A valve circuit goes straight back to cut-in, where its loop regulates. A relay circuit
        // does so if the case is warm enough and otherwise waits in cut-out.
        case_state = (valve || warm) ? ST_CUTIN : ST_CUTOUT;
      }
      // Restarting the delay with 10 ticks cuts short what is left of the post-defrost alarm
      // delay.
      if (Num_sensors() > 0) Timer_start(Ct_timer(CT_POST_DEFR_ALARM), 10);
      Timer_start(Ct_timer(CT_SUCTION_HOLD), Minutes_to_ticks(Rv(rfsg_post_defrost_delay)));
      if (Rv(rfct_defr_skip_enable))
        Wv(rfct_defr_time_completed, Db_getval(syst_current_tot_sec));
      Wv(rfct_manual_defr_state, 0);
      if (Refr_build.case_fan_safe_time) Fan_safe_time_start();
      break;
    }
    case ST_DEFROST: {
      if (valve) mode = 2;
      // In builds without scheduled defrost, losing the monitored input ends the defrost. Apart
      // from that it ends when termination is reached, which type 3 does not look at, or when the
      // manual state is 2.
      bool end = !Refr_build.case_defrost_by_schedule && !Defrost_monitor_on();
      if (Rv(rfct_defr_term_type) == 3 || Defrost_continue())
        end = end || Rv(rfct_manual_defr_state) == 2;
      else
        end = true;
      if (!end) break;
      Fix_dripdown();
      if (Refr_build.case_equalize_after_defrost) {
        case_state = ST_EQUALIZE;
        Timer_start(Ct_timer(CT_EQUALIZE), Minutes_to_ticks(Rv(rfct_defr_equalize_interval)));
      } else {
        case_state = ST_DRIP;
      }
      Start_post_defrost_alarm_delay();
      break;
    }
    case ST_MANUAL_DEFR: {
      if (valve) mode = 2;
      Timer16* t = Ct_timer(CT_MANUAL_DEFR);
      // Any one of three things ends a manual defrost: termination reached, its time run out, or
      // its request no longer 1.
      const bool over =
          (Rv(rfct_defr_term_type) != 3 && !Defrost_continue()) ||
          Timer_check_start(t, Minutes_to_ticks(Rv(rfct_manual_defr_interval))) ||
          Rv(rfct_manual_defr_state) != 1;
      if (!over) break;
      Timer_stop(t);
      Wv(rfct_manual_defr_state, 0);
      if (Rv(rfct_equalize_enabl)) {
        case_state = ST_EQUALIZE;
        Timer_start(Ct_timer(CT_EQUALIZE), Minutes_to_ticks(Rv(rfct_defr_equalize_interval)));
      } else {
        case_state = ST_DRIP;
      }
      break;
    }
    case ST_SHUTDOWN:
      if (!Is_circuit_shutdown()) {
        // Going through cut-out lets the thermostat decide on the restart, and the alarm delay
        // gives the case time to cool; a configured delay of 0 still gives 10 ticks.
        case_state = ST_CUTOUT;
        const int d = Rv(almr_defrost_delay);
        Timer_start(Ct_timer(CT_POST_DEFR_ALARM), d ? Minutes_to_ticks(d) : 10);
      }
      break;
    case ST_PUMP_OUT: {
      // The valve is opened fully while the circuit is being pumped out.
      if (valve && Point_configured(rfct_temp_cntl_vo)) mode = 4;
      Timer16* t = Ct_timer(CT_PUMP_OUT);
      const int manual = Rv(rfct_manual_defr_state);
      if (!Timer_check_start(t, Minutes_to_ticks(Rv(rfct_defr_pump_out_interval)))) {
        const int slot = Cw().sched_slot;
        // The reason for the defrost has gone: without a schedule slot the manual request was
        // withdrawn, or with one the manual state is 2. The circuit drips without having
        // defrosted.
        if ((!slot && manual != 1) || (slot && manual == 2)) {
          Timer_stop(t);
          Fix_dripdown();
          case_state = ST_DRIP;
          if (valve) mode = 2;
        }
        break;
      }
      Timer_stop(t);
      if (valve) mode = 2;
      // The termination sensors are asked once more before heating; if they are already satisfied,
      // the defrost is skipped and the circuit drips.
      if (Rv(rfct_defr_term_type) == 3 || Defrost_continue()) {
        if (manual == 1) {
          case_state = ST_MANUAL_DEFR;
          Timer_start(Ct_timer(CT_MANUAL_DEFR), Minutes_to_ticks(Rv(rfct_manual_defr_interval)));
        } else {
          case_state = ST_DEFROST;
        }
      } else {
        if (manual == 1) Wv(rfct_manual_defr_state, 0);
        Fix_dripdown();
        case_state = ST_DRIP;
      }
      break;
    }
    case ST_EQUALIZE: {
      Timer16* t = Ct_timer(CT_EQUALIZE);
      if (Timer_check_start(t, uint16_t(Rv(rfct_defr_equalize_interval)))) {
        Timer_stop(t);
        Fix_dripdown();
        case_state = ST_DRIP;
      }
      break;
    }
    default: break;
  }
  return mode;
}

// Switches a relay between on and off by a level with a cut-in above and a cut-out below.
void Leak_relay(int enable, int cutin, int cutout, int relay, float level) {
  // Between the two levels the relay keeps its state. With a cut-in of 100 and a cut-out of 50, a
  // level of 70 changes nothing. The relay is forced, not merely set when in automatic.
  if (!Rv(enable) || !Point_configured(relay)) return;
  if (level > Rf(cutin))
    Digi_force(relay, 1);
  else if (level < Rf(cutout))
    Digi_force(relay, 0);
}

void Leak_relays() {
  if (!Rv(rfct_leak_monitor)) return;
  const float level = Leak_level();
  Leak_relay(rfct_leak_horn_enable, rfct_leak_horn_cutin, rfct_leak_horn_cutout,
             rfct_leak_horn_relay, level);
  Leak_relay(rfct_leak_strobe_enable, rfct_leak_strobe_cutin, rfct_leak_strobe_cutout,
             rfct_leak_strobe_relay, level);
}
}  // namespace

// Minutes become seconds, limited to what a 16-bit timer can count: 1200 minutes would be 72000
// and become 65534, and a negative time becomes 0.
uint16_t Minutes_to_ticks(int32_t minutes) {
  const int32_t s = minutes * 60;
  return uint16_t(s < 0 ? 0 : (s > 0xFFFE ? 0xFFFE : s));
}

// Answers 0 without a detector, for an unmonitored zone or for an unreadable sensor, so none of
// these can switch a leak relay on by itself. Zone detectors give ppm directly, while the analog
// value is multiplied by 10.
float Leak_level() {
  const int det = Rv(rfct_leak_monitor);
  if (det <= 0 || det > REFR_LEAK_DETECTORS) return 0;
  Refr.dims[DK_LEAK] = det;
  if (Db_getval(glob_leak_type, DIMLIST, Refr.dims) == 1) {
    Refr.dims[DK_LKZN] = Rv(rfct_leak_zone_monitor);
    if (!Db_getval(glob_leak_monitor_zone, DIMLIST, Refr.dims)) return 0;
    return Db_getfval(glob_leak_zone_ppm, DIMLIST, Refr.dims);
  }
  float v = 0;
  if (!Db_cgetf(&v, anlg_current_value, glob_leak_detect, DIMLIST, Refr.dims)) return 0;
  return 10 * v;
}

bool Box_door_open() {
  const int n = Num_sensors();
  bool open = false;
  for (int ca = 1; ca <= n && !open; ++ca) {
    Refr.dims[DK_CA] = ca;
    open = Digi_on(rfct_box_door);
  }
  Refr.dims[DK_CA] = 1;
  return open;
}

// Any one of four causes shuts the circuit down: the schedule, the digital input, an open box door
// or the leak level. It reads case_state, so it must run while the circuit's own step is in
// progress.
bool Is_circuit_shutdown() {
  if (Schedule_is_active(rfct_shut_num_of_scheds, rfct_shut_on_time, rfct_shut_off_time,
                         rfct_shut_days, rfct_shut_hdays, Refr.dims))
    return true;
  if (Rv(rfct_shutdown_oi_type) != 0 && Digi_on(rfct_shutdown_circ)) return true;
  const int s = case_state;
  // An open door does not interrupt a defrost or the phases around it.
  if (Rv(rfct_box_door_enable) && Rv(rfct_box_door_shutdown) && s != ST_DRIP && s != ST_DEFROST &&
      s != ST_MANUAL_DEFR && s != ST_PUMP_OUT && s != ST_EQUALIZE && Box_door_open())
    return true;
  return Rv(rfct_leak_shutdown) && Rv(rfct_leak_monitor) && Leak_level() > Rf(rfct_leak_shutd_cutout);
}

bool Defrost_monitor_on() { return Rv(rfct_mon_defr_oi_enab) && Digi_on(rfct_mon_defr_oi); }

// True means that the defrost has to go on. A minimum defrost window comes first, then a manual
// defrost set to ignore termination, and after these the sensors as combined by the method. The
// flags in the circuit's work record are filled for the paths that reach the combination.
bool Defrost_continue() {
  Circuit_work& w = Cw();
  if (Rv(rfct_min_defr_enable) && w.sched_slot && Min_defrost_window_open()) return true;
  if (case_state == ST_MANUAL_DEFR && Rv(rfct_defr_man_term_enable) == 0) return true;
  const int type = Rv(rfct_defr_term_type);
  const bool dual = Dual_temp_active();
  const float sp = Rf(dual ? rfct_alt_defr_temp_term_sp : rfct_defr_temp_term_sp);
  if (type == 4) {
    float t;
    // The setpoint loses its fraction here: 54.7 is compared as 54. An unreadable sensor keeps the
    // defrost going.
    if (Read_anlg(rfsg_hot_gas_return, &t) && t > float(int32_t(sp))) return false;
    return true;
  }
  const int sensors = Num_sensors();
  // Type 1 uses the case temperatures and so looks at all cases; the other types use one input
  // unless each case has its own.
  int n = (type == 1 || Rv(rfct_term_input_each_case)) ? sensors : (sensors > 0 ? 1 : 0);
  // Per sensor: readable, "above" (digital: on) and the value (analog only).
  bool readable[REFR_CASES] = {}, above[REFR_CASES] = {}, error_free[REFR_CASES] = {};
  float value[REFR_CASES] = {};
  for (int i = 0; i < n; ++i) {
    Refr.dims[DK_CA] = i + 1;
    if (type == 2) {
      int v = 0;
      readable[i] = Read_digi(rfct_digi_defr_term, &v);
      above[i] = v != 0;
      error_free[i] = readable[i];
    } else {
      const int holder = type == 1 ? rfct_case_temp : rfct_anlg_defr_term;
      readable[i] = Point_configured(holder) && Read_anlg(holder, &value[i]);
      above[i] = value[i] > sp;
      error_free[i] =
          readable[i] && Db_getval(anlg_value_error, holder, DIMLIST, Refr.dims) == 0;
    }
  }
  Refr.dims[DK_CA] = 1;
  const int method = Rv(rfct_defr_term_method);
  int answer = 0;
  // Method 0 goes on until all readable sensors are above the setpoint. With no readable sensor at
  // all the answer stays 0 and the defrost ends.
  if (method == 0) {
    for (int i = 0; i < n; ++i) answer |= readable[i] && !above[i];
  } else if (method == 1) {
    // Method 1 ends with the first sensor above the setpoint; without a readable sensor the
    // defrost goes on.
    answer = 1;
    for (int i = 0; i < n; ++i)
      if (readable[i] && above[i]) answer = 0;
  } else if (method == 2) {
    int count = 0, off = 0;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
      if (!error_free[i]) continue;
      ++count, sum += value[i], off += !above[i];
    }
    // Digital inputs have no average, so a majority decides: with 2 of 3 still off, 4 > 3 and the
    // defrost goes on; with 1 off it ends.
    if (type == 2)
      answer = count > 0 && off * 2 > count;
    else
      answer = count > 0 && sum / float(count) <= sp;
  } else if (method == 3) {
    // Method 3 keeps a flag for each case, so cases that are done can be told from those still
    // defrosting; the circuit goes on while one is left.
    for (int i = 0; i < n; ++i) {
      w.term_flags[i] = readable[i] && !above[i];
      answer |= w.term_flags[i];
    }
    return answer != 0;
  } else {
    // Method 4 is sensor 1, 5 is sensor 2 and so on; a missing or unreadable sensor keeps the
    // defrost going.
    const int k = method - 3;
    answer = !(k <= n && readable[k - 1] && above[k - 1]);
  }
  for (int i = 0; i < sensors; ++i) w.term_flags[i] = uint8_t(answer);
  return answer != 0;
}

// Steps through cleaning: 0 idle, 1 input on but not yet long enough, 2 cleaning, 3 case above its
// high limit meanwhile, 4 recovery after cleaning. An answer of 1 makes the caller hold back the
// high temperature alarm.
int Clean_mode_step() {
  if (!Rv(rfct_clean_oi_enab)) return 0;
  int st = Rv(rfct_clean_oi_active);
  Timer16* clean = Ct_timer(CT_CLEAN);
  int answer = 0;
  if (Digi_on(rfct_clean_oi)) {
    switch (st) {
      case 0:
        st = 1;
        // The input has to stay on for 300 ticks, shown as 5 minutes, before cleaning counts;
        // going off sooner returns to 0.
        Timer_start(clean, 300);
        Wv(rfct_mmi_disp_timer, 5);
        break;
      case 1:
        if (!Timer_running(clean)) st = 2, answer = 1;
        break;
      case 2: {
        answer = 1;
        float t, hi;
        if (Read_anlg(rfct_case_temp, &t) && Configured_setpoint(almr_hi_case_temp, &hi) && t > hi)
          st = 3;
        break;
      }
      case 3: answer = 1; break;
      default: break;
    }
  } else {
    Timer_stop(clean);
    // A recovery delay is needed just when the case got warm; otherwise the cycle ends at once.
    if (st == 3 && Num_sensors() > 0) {
      st = 4;
      const int d = Rv(almr_post_clean_delay);
      Timer_start(Ct_timer(CT_ALARM_OVERRIDE), Minutes_to_ticks(d));
      Wv(rfct_mmi_disp_timer, d);
    } else if (st == 4) {
      if (!Timer_running(Ct_timer(CT_ALARM_OVERRIDE))) st = 0;
    } else {
      st = 0;
    }
  }
  Wv(rfct_clean_oi_active, st);
  return answer;
}

// Checks the case that the caller has selected in dims[DK_CA]. Dual temperature has its own alarm
// pair, 127 and 128, and the pair not in use is fed harmless values so that its alarms clear.
void Case_temp_alarms(int normal) {
  float t;
  if (!Point_configured(rfct_case_temp) || !Read_anlg(rfct_case_temp, &t)) return;
  const int g = Sg(), ct = Ct(), ca = Refr.dims[DK_CA];
  if (!Dual_temp_active()) {
    Alarm_check_value(127, g, ct, ca, 200.0);
    Alarm_check_value(128, g, ct, ca, -200.0);
    float hi = 0, lo = 0;
    const bool has_hi = Configured_setpoint(almr_hi_case_temp, &hi);
    const bool has_lo = Configured_setpoint(almr_lo_case_temp, &lo);
    if (normal) {
      Alarm_check_value(39, g, ct, ca, t);
      if (Clean_mode_step()) {
        Alarm_check_value(38, g, ct, ca, -200.0);
        Wv(rfct_mon_pt_alrm_inhibit, 0);
      } else if (Rv(rfct_clean_oi_active) == 4 || Rv(rfct_mon_pt_alrm_inhibit) != 0) {
        const int inh = Rv(rfct_mon_pt_alrm_inhibit);
        // The inhibit value follows one warm-up: 2 waits for the case to rise above the high
        // limit, 3 for it to come back below, and 4 is finished. The high alarm is not checked in
        // the meantime.
        if (inh == 2 && has_hi && t > hi) Wv(rfct_mon_pt_alrm_inhibit, 3);
        if (inh == 3 && has_hi && t < hi) Wv(rfct_mon_pt_alrm_inhibit, 4);
      } else {
        Alarm_check_value(38, g, ct, ca, t);
      }
    } else {
      // Outside normal operation a value is passed on just when it is inside the limit, so an
      // alarm can clear but no new one is raised.
      if (has_hi && t < hi) Alarm_check_value(38, g, ct, ca, t);
      if (has_lo && t > lo) Alarm_check_value(39, g, ct, ca, t);
    }
  } else {
    Alarm_check_value(39, g, ct, ca, 200.0);
    Alarm_check_value(38, g, ct, ca, -200.0);
    if (normal) {
      Alarm_check_value(127, g, ct, ca, t);
      Alarm_check_value(128, g, ct, ca, t);
    } else {
      float hi = 0, lo = 0;
      if (Configured_setpoint(almr_hi_case_dual, &hi) && t < hi) Alarm_check_value(128, g, ct, ca, t);
      if (Configured_setpoint(almr_lo_case_dual, &lo) && t > lo) Alarm_check_value(127, g, ct, ca, t);
    }
  }
}

// The master valve serves the whole rack, so it is closed when none of the rack's circuits of
// defrost type 1 is in a defrost state.
void Master_hot_gas_release() {
  if (Rv(rfct_defr_type) != 1 || Refr.rack < 1) return;
  const int rack = Refr.rack;
  bool keep = false;
  for (int g : Refr_rack_groups(rack)) {
    const int n = Db_getval(rfct_num_of_circuits, g);
    for (int ct = 1; ct <= n && ct <= REFR_CIRCUITS && !keep; ++ct) {
      if (Db_getval(rfct_defr_type, g, ct) != 1) continue;
      // This circuit's stored status may still be the one from before the step, so its working
      // state is used instead.
      const int s = (g == Sg() && ct == Ct()) ? case_state : Db_getval(rfct_algo_status, g, ct);
      keep = s == ST_DEFROST || s == ST_MANUAL_DEFR;
    }
    if (keep) break;
  }
  if (!keep && Point_configured(rfct_defr_mast_hot_gas_vlv))
    Digi_if_auto(rfct_defr_mast_hot_gas_vlv, 0);
  Refr.hot_gas_use[rack - 1] = keep ? 1 : 0;
}

// First half of a pass: work out the new state, act on it, store it, then set the leak relays and
// the valve. An override on the temperature output suspends the state logic.
void Case_control_step() {
  Select_case_sensor();
  Alarm_override_input();
  case_state = Rv(rfct_algo_status);
  const int enabl = Rv(rfct_temp_cntl_enabl);
  int status = 0;
  if (enabl == 2) {
    if (Point_configured(rfct_temp_cntl_vo)) {
      status = Db_getval(anlg_override_status, rfct_temp_cntl_vo, DIMLIST, Refr.dims);
      float v = 0;
      Read_anlg(rfct_temp_cntl_vo, &v);
      // An override status of 2 is shown as manual on or off, according to the value of the
      // output.
      if (status == 2) case_state = v <= 0.0f ? ST_MAN_OFF : ST_MAN_ON;
    }
  } else if (Point_configured(rfct_temp_cntl)) {
    status = Digi_override(rfct_temp_cntl);
    if (status == 2) case_state = Digi_value(rfct_temp_cntl) ? ST_MAN_ON : ST_MAN_OFF;
  }
  int mode = 1;
  if (status != 0) {
    Db_putval(Db_getval(syst_current_tot_sec), syst_timestamp_io_case_calc);
  } else {
    // The override has ended, so the circuit leaves the manual states by way of cut-out and the
    // thermostat takes over.
    if (case_state == ST_MAN_ON || case_state == ST_MAN_OFF) case_state = ST_CUTOUT;
    // A manual defrost request comes before shutdown, and shutdown before scheduled or monitored
    // defrost. A defrost or pump-out already under way is not started again.
    if (Rv(rfct_manual_defr_state) == 1 && case_state != ST_DEFROST &&
        case_state != ST_MANUAL_DEFR && case_state != ST_PUMP_OUT) {
      Manual_defrost_request();
    } else if (Is_circuit_shutdown()) {
      case_state = ST_SHUTDOWN;
    } else if (Refr_build.case_defrost_by_schedule) {
      case_state = Scheduled_defrost_step(case_state);
    } else {
      Monitor_alarms();
    }
    // A manual defrost is spared: its own action ends it (termination, its time or the
    // operator's Manual Off). Reset at once, it never ran, never ended, and its request stood
    // for ever, starting it again every step.
    if (Refr_build.case_reset_transient_states && case_state > ST_MANUAL_DEFR &&
        case_state <= ST_SHUTDOWN)
      case_state = ST_CUTIN;
    Db_putval(Db_getval(syst_current_tot_sec), syst_timestamp_io_case_calc);
    mode = State_action(enabl);
    if (enabl != 2 && mode != 1) mode = 1;
  }
  // Case_state_machine reads the state back from here, so it must be stored before that runs.
  Wv(rfct_algo_status, case_state);
  Leak_relays();
  Case_outputs_update(mode);
}

// Second half of a pass: service the timers, check the alarms, then drive the outputs that belong
// to the state just stored.
void Case_state_machine() {
  case_state = Rv(rfct_algo_status);
  const int enabl = Rv(rfct_temp_cntl_enabl);
  const int sensors = Num_sensors();
  const int g = Sg(), ct = Ct();

  // 1. Timers.
  Timer16* t = Ct_timer(CT_POST_DEFR_ALARM);
  // A timer standing at 0 has run out; stopping it keeps the expiry from being handled again in
  // the next pass.
  if (*t == 0) Timer_stop(t);
  t = Ct_timer(CT_SUCTION_HOLD);
  if (*t == 0) Timer_stop(t);
  t = Ct_timer(CT_ALARM_OVERRIDE);
  if (*t == 0) {
    Timer_stop(t);
    Wv(rfct_mmi_disp_timer, 0);
    if (Rv(rfct_clean_oi_active) == 4)
      Wv(rfct_clean_oi_active, 0);
    else if (Rv(rfct_mon_pt_alrm_inhibit) == 4)
      Wv(rfct_mon_pt_alrm_inhibit, 0);
  } else if (Timer_running(t)) {
    // Seconds are rounded up to minutes, so 61 shows as 2 and the last minute shows as 1 until it
    // is over.
    Wv(rfct_mmi_disp_timer, (*t + 59) / 60);
  }
  if (*Ct_timer(CT_MON_INHIBIT) == 0) Wv(rfct_mon_pt_alrm_inhibit, 0);
  t = Ct_timer(CT_CLEAN);
  if (*t == 0) {
    Timer_stop(t);
    Wv(rfct_mmi_disp_timer, 0);
  } else if (Timer_running(t)) {
    Wv(rfct_mmi_disp_timer, (*t + 59) / 60);
  }

  // 2, 3. Case temperature and door alarms.
  const int s = case_state;
  const bool quiet_state = s == ST_DRIP || s == ST_DEFROST || s == ST_MANUAL_DEFR ||
                           s == ST_SHUTDOWN || s == ST_PUMP_OUT || s == ST_EQUALIZE;
  // A shut-down circuit with an open door is checked like a running one. Otherwise checking waits
  // for both alarm timers and for the end of defrost, drip and the other quiet states.
  const bool normal = (s == ST_SHUTDOWN && Box_door_open()) ||
                      (!Timer_running(Ct_timer(CT_POST_DEFR_ALARM)) &&
                       !Timer_running(Ct_timer(CT_ALARM_OVERRIDE)) && !quiet_state);
  const bool rack_ovr = Rack_override_running();
  for (int ca = 1; ca <= sensors; ++ca) {
    const bool skipped =
        rack_ovr || Timer32_running(&Refr_timers.case_override[g - 1][ct - 1][ca - 1]);
    Refr.dims[DK_CA] = ca;
    // The restricted check runs for skipped cases too, so their standing alarms can still clear
    // during an override.
    if (!normal)
      Case_temp_alarms(0);
    else if (!skipped)
      Case_temp_alarms(1);
    if (skipped) continue;
    if (Rv(rfct_box_door_enable)) Alarm_check_value(140, g, ct, ca, Digi_on(rfct_box_door) ? 1 : 0);
    if (Rv(rfct_monitor_door_position)) {
      float pos;
      if (Read_anlg(rfct_door_position, &pos)) Alarm_check_value(154, g, ct, ca, pos);
    }
  }
  Refr.dims[DK_CA] = 1;

  // 4. Timestamp.
  Db_putval(Db_getval(syst_current_tot_sec), syst_timestamp_io_case_exec);

  // 5. Outputs of the state.
  if (Refr_build.case_fan_safe_time) Fan_safe_time_step();
  const bool relay = Point_configured(rfct_temp_cntl);
  const bool pump = Rv(rfct_pump_out_enabl) && Point_configured(rfct_pump_out_valve);
  const bool equal = Rv(rfct_equalize_enabl) && Point_configured(rfct_equalize_valve);
  const bool defr = Point_configured(rfct_defr);
  switch (s) {
    case ST_CUTIN:
      if (enabl == 2)
        Cw().valve.regulated = 1;
      else if (relay && !Digi_value(rfct_temp_cntl))
        Digi_if_auto(rfct_temp_cntl, 1);
      break;
    case ST_CUTOUT:
      if (enabl == 1 && relay && Digi_value(rfct_temp_cntl)) Digi_if_auto(rfct_temp_cntl, 0);
      break;
    case ST_MAN_ON:
      if (enabl == 1 && relay) Digi_force(rfct_temp_cntl, 1);
      break;
    case ST_MAN_OFF:
      if (enabl == 1 && relay) Digi_force(rfct_temp_cntl, 0);
      break;
    case ST_SHUTDOWN:
      if (enabl == 1 && relay) Digi_if_auto(rfct_temp_cntl, 0);
      break;
    default:
      if (Refr_build.case_defrost_outputs) Defrost_state_outputs(s);
      break;
  }
  // Outside the defrost sequence the defrost relay is switched off, the equalize valve is closed
  // and the pump-out valve is on, except in manual off and shutdown.
  if (s <= ST_CUTOUT || s == ST_MAN_ON || s == ST_MAN_OFF || s == ST_SHUTDOWN) {
    if (s == ST_SHUTDOWN)
      Defrost_relay_off(false);
    else if (defr && Digi_value(rfct_defr))
      Digi_if_auto(rfct_defr, 0);
    if (pump) Digi_if_auto(rfct_pump_out_valve, s == ST_MAN_OFF || s == ST_SHUTDOWN ? 0 : 1);
    if (equal) Digi_if_auto(rfct_equalize_valve, 0);
  }
  if (s == ST_SHUTDOWN) {
    if (Point_configured(rfct_fan_cntl) && Digi_override(rfct_fan_cntl) == 0)
      Digi_force(rfct_fan_cntl, 0);
    // Returning here keeps the fan code below from switching the fans on again.
    return;
  }

  // 6. Dual-temperature relay and fans.
  if (Point_configured(rfct_dual_temp_ro)) Digi_if_auto(rfct_dual_temp_ro, Dual_temp_active());
  // While a fan delay is set, Fan_delay_step has charge of the fans; otherwise they run except in
  // defrost.
  if (!Cw().fan_delay) {
    if (Rv(rfct_fan_control_enable) && s != ST_DEFROST && s != ST_MANUAL_DEFR &&
        Point_configured(rfct_fan_cntl) && Digi_override(rfct_fan_cntl) == 0)
      Digi_force(rfct_fan_cntl, 1);
  } else {
    Fan_delay_step();
  }
}

int Case_current_state() { return case_state; }

// The order matters: the second call works from the state that the first one stores.
void Case_type0_control() {
  Case_control_step();
  Case_state_machine();
}

// For both timers -1 stops, 0 or more starts with that many ticks, and any other negative value
// leaves the timer alone. Values are cut to 16 bits, so callers must stay within that range.
void Refr_circuit_alarm_timers(int g, int c, int32_t inhibit, int32_t override_secs) {
  if (g < 1 || g > REFR_GROUPS || c < 1 || c > REFR_CIRCUITS) return;
  Timer16* t = Refr_timers.circuit[g - 1][c - 1];
  if (inhibit == -1) Timer_stop(&t[CT_MON_INHIBIT]);
  else if (inhibit >= 0) Timer_start(&t[CT_MON_INHIBIT], uint16_t(inhibit));
  if (override_secs == -1) Timer_stop(&t[CT_ALARM_OVERRIDE]);
  else if (override_secs >= 0) Timer_start(&t[CT_ALARM_OVERRIDE], uint16_t(override_secs));
}
