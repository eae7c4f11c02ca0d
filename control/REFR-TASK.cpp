// The refrigeration task REFR: entry, start-up states, the one-second timer, the start-up of
// every rack, the timer record and the control pass with its rack walk.
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "kernel/KERN-TASK.h"

#ifndef REFR_SITE_VALUES_STAGE_ON
// Used only when the build has not defined the switch itself, so a definition on the compiler's
// command line wins. With 0 the control pass skips this stage.
#define REFR_SITE_VALUES_STAGE_ON 0
#endif
#ifndef REFR_RACK_AUX_STAGE_ON
#define REFR_RACK_AUX_STAGE_ON 0
#endif
#ifndef REFR_ANTISWEAT_STAGE_ON
#define REFR_ANTISWEAT_STAGE_ON 0
#endif
#ifndef REFR_CONDENSER_STAGE_ON
#define REFR_CONDENSER_STAGE_ON 0
#endif
#ifndef REFR_CAPACITY_CONTROL_ON
#define REFR_CAPACITY_CONTROL_ON 0
#endif

#ifndef CASE_DEFROST_BY_SCHEDULE_ON
#define CASE_DEFROST_BY_SCHEDULE_ON 0
#endif
#ifndef CASE_RESET_TRANSIENT_STATES_ON
// Unlike the other switches here, this one is on unless the build turns it off.
#define CASE_RESET_TRANSIENT_STATES_ON 1
#endif
#ifndef CASE_THERMOSTAT_CONTROL_ON
#define CASE_THERMOSTAT_CONTROL_ON 0
#endif
#ifndef CASE_EQUALIZE_AFTER_DEFROST_ON
#define CASE_EQUALIZE_AFTER_DEFROST_ON 0
#endif
#ifndef CASE_DEFROST_OUTPUTS_ON
#define CASE_DEFROST_OUTPUTS_ON 0
#endif
#ifndef CASE_FAN_SAFE_TIME_ON
#define CASE_FAN_SAFE_TIME_ON 0
#endif

// The values are matched to the members of Refr_switches by position, so this order must follow
// the declaration. Comparing with 0 lets any nonzero definition count as on.
const Refr_switches Refr_build_default = {
    REFR_SITE_VALUES_STAGE_ON != 0,      REFR_RACK_AUX_STAGE_ON != 0,
    REFR_ANTISWEAT_STAGE_ON != 0,        REFR_CONDENSER_STAGE_ON != 0,
    REFR_CAPACITY_CONTROL_ON != 0,       CASE_DEFROST_BY_SCHEDULE_ON != 0,
    CASE_RESET_TRANSIENT_STATES_ON != 0, CASE_THERMOSTAT_CONTROL_ON != 0,
    CASE_EQUALIZE_AFTER_DEFROST_ON != 0, CASE_DEFROST_OUTPUTS_ON != 0,
    CASE_FAN_SAFE_TIME_ON != 0,
};
// The working copy, which the control pass tests on each run; changing a member takes effect at
// the next pass.
Refr_switches Refr_build = Refr_build_default;
Refr_timer_rec Refr_timers;
Refr_state Refr;

// ---- Current objects and database shorthands ---------------------------------------------------
void Refr_set_rack(int rack) { Refr.rack = uint8_t(rack), Refr.dims[DK_RK] = rack; }
// Each setter keeps the short copy and the index in Refr.dims in step. Database calls that pass
// Refr.dims address the object set last, so a setter has to run before them.
void Refr_set_group(int group) { Refr.suction_group = uint8_t(group), Refr.dims[DK_SG] = group; }
void Refr_set_comp(int comp) { Refr.compressor = uint8_t(comp), Refr.dims[DK_CP] = comp; }
void Refr_set_unloader(int u) { Refr.unloader = uint8_t(u), Refr.dims[DK_UL] = u; }
void Refr_set_circuit(int circuit) { Refr.circuit = uint8_t(circuit), Refr.dims[DK_CT] = circuit; }

void Digi_if_auto(int holder, int value) { Gl_putb_digi_if_auto(value, holder, DIMLIST, Refr.dims); }
void Anlg_if_auto(int holder, double value) {
  Gl_putf_anlg_if_auto(value, holder, DIMLIST, Refr.dims);
}
// Writes the current value directly instead of going through the if_auto call that Digi_if_auto
// uses.
void Digi_force(int holder, int value) {
  Gl_putval(value, digi_current_value, holder, DIMLIST, Refr.dims);
}
void Digi_set_override(int holder, int status) {
  Gl_putval(status, digi_override_status, holder, DIMLIST, Refr.dims);
}

// Racks count from 1 and the timer array from 0. The range test comes first, so rack 0 or a number
// above REFR_RACKS answers false without touching the array.
bool Rack_override_running() {
  return Refr.rack >= 1 && Refr.rack <= REFR_RACKS &&
         Timer32_running(&Refr_timers.rack_override[Refr.rack - 1]);
}
// Judged by the current rack, not by an argument: while that rack's override timer runs, the value
// is not checked at all.
void Refr_alarm(int alarm, int i1, int i2, int i3, double value) {
  if (Rack_override_running()) return;
  Alarm_check_value(alarm, i1, i2, i3, value);
}

// Limits the stored count to 0..REFR_GROUPS, so a bad database value cannot drive a loop past the
// group tables.
int Refr_num_groups_of_rack(int rack) {
  const int n = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
  return n < 0 ? 0 : (n > REFR_GROUPS ? REFR_GROUPS : n);
}
// Answers 0 for a slot that holds no valid group. Callers must test for it, since group tables are
// indexed with g - 1.
int Refr_group_of_rack(int rack, int slot) {
  const int g = Db_getval(refr_sctn_grp_index, rack, slot);
  return g >= 1 && g <= REFR_GROUPS ? g : 0;
}

// The current group's compressors, within the table's bounds.
int Num_comps() {
  // Rv reads through Refr.dims, so the count belongs to the group set last.
  const int n = Rv(rfcp_num_of_comp);
  return n < 0 ? 0 : (n > REFR_COMPS ? REFR_COMPS : n);
}
namespace {
int Num_circuits() {
  const int n = Rv(rfct_num_of_circuits);
  return n < 0 ? 0 : (n > REFR_CIRCUITS ? REFR_CIRCUITS : n);
}

// Writes value to every element of a parameter, or of one rack when rack is not 0 and the
// parameter's first dimension is the rack.
void Put_every_of_rack(int pnum, int rack, int32_t value) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return;
  int w[3] = {ALL, ALL, ALL};
  // With rack 2, a parameter over rack and fan is written at (2, ALL). With rack 0, or when the
  // first dimension is not the rack, the index stays ALL and every element is written.
  if (rack && d->ndims > 0 && d->dim_kind[0] == DK_RK) w[0] = rack;
  switch (d->ndims) {
    case 0: Gl_putval(value, pnum); break;
    case 1: Gl_putval(value, pnum, w[0]); break;
    case 2: Gl_putval(value, pnum, w[0], w[1]); break;
    default: Gl_putval(value, pnum, w[0], w[1], w[2]); break;
  }
}

void Restart_timer(int32_t ticks) { Start_timer(Refr.timer_id, ticks); }

uint16_t Interval(int pnum) {
  const int32_t v = Db_getval(pnum);
  // Clamped before the cast, which would otherwise wrap: 70000 would become 4464 instead of 65534.
  // The top value 0xFFFF is kept out because Refr_startup fills the unloaded timers with that
  // pattern.
  return uint16_t(v < 0 ? 0 : (v > 0xFFFE ? 0xFFFE : v));
}

// An interval timer that is stopped is loaded first; it answers 1 (and is reloaded) once it ran
// out. The interval is read anew at every reload.
bool Interval_due(Timer16* t, int pnum) {
  if (!Timer_check_start(t, Interval(pnum))) return false;
  Timer_start(t, Interval(pnum));
  return true;
}
}  // namespace

// ---- Task entry -------------------------------------------------------------------------------
void Refr_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, REFR, 3); }

void Refr_init() {
  // Element 0 holds the count and the point numbers follow from 1. A count of at most 255 stays
  // inside the 256 bytes.
  uint8_t list[256] = {0};
  if (Db_getbp(list, 1, "RK") == AOK && list[0] > 0) {
    for (int i = 1; i <= list[0]; ++i) {
      const int n = list[i];
      Bdpt bp;
      Bdpt_decode(&bp, 1, n);
      if (bp.kind == 255) continue;
      const int status = Db_getval(digi_override_status, BPINDEX, n);
      // Points with override status 2 or 4 keep both value and status. The others are set to 0,
      // and statuses 1, 3 and 5 are cleared as well.
      if (status == 2 || status == 4) continue;
      Gl_putval(0, digi_current_value, BPINDEX, n);
      if (status == 1 || status == 3 || status == 5) Gl_putval(0, digi_override_status, BPINDEX, n);
    }
  }
  std::memset(Refr.last_key_state, 0, sizeof Refr.last_key_state);
}

namespace {
// g counts from 1 and must also be the current group: the Refr arrays are indexed with g - 1,
// while Rv and Wv go through Refr.dims.
void Startup_group(int g) {
  Nz_group_reset();
  Pi_init(&Refr.float_pi[g - 1], 1, 100.0f, -100.0f);
  Refr.float_fallback[g - 1] = 0;
  Refr.float_reseed[g - 1] = 1;
  Refr.float_stamp[g - 1] = Db_getval(syst_current_on_sec);
  std::memset(Refr.float_history[g - 1], 0, sizeof Refr.float_history[g - 1]);
  // The circuit loops below leave the last circuit current, so the index returns to 1 before the
  // next group's values are written.
  Refr_set_circuit(1);
  Wv(rfct_mlc_circuit, 0);
  Wv(rfct_mlc_case, 0);
  Wv(refr_rack_pattern1_index, 1);
  Timer_start(Sg_timer(SGT_FLOAT_MOD), uint16_t(Rv(rfsg_temp_mod_interval)));
  Timer_start(Sg_timer(SGT_FLOAT_SAMPLE), 60);
  Wv(rfsg_actual_sensitivity, 8);
  Wv(rfsg_adjusted_accum, 0);
  Wv(rfsg_algo_sctn_status, 8);
  Refr.alternate_pattern[g - 1] = 0;

  const int ncomp = Num_comps();
  for (int c = 1; c <= ncomp; ++c) {
    Refr_set_comp(c);
    Wv(rfcp_num_of_inv_resets, 0);
    Wv(rfcp_status, 4);
    Wv(rfcp_num_of_oil_resets, 0);
    const int type = Rv(rfcp_inv_cntl_type);
    if (type != 0) {
      Refr.comp_inv_state[g - 1][c - 1] = 0;
      // A bypassed inverter keeps its rfcp_algo_inv_status and marks the whole group for the
      // alternate pattern; one such compressor is enough.
      if (Rv(rfcp_inv_bypass_stat) != 0)
        Refr.alternate_pattern[g - 1] = 1;
      else
        Wv(rfcp_algo_inv_status, 0);
      if (type == 1) Anlg_if_auto(rfcp_inv_speed, 0);
    }
    Wf(rfcp_algo_inv_pct, 0.0);
  }
  Refr_set_comp(1);
  Refresh_capacities();

  // Circuits: states, case values and outputs; the anti-sweat heaters start staggered.
  const int ncirc = Num_circuits();
  int enabled = 0;
  for (int ct = 1; ct <= ncirc; ++ct) {
    Refr_set_circuit(ct);
    Wv(rfct_algo_status, 0);
    for (int ca = 1; ca <= 3; ++ca) {
      Refr.dims[DK_CA] = ca;
      Wf(rfct_mlc_loadfactor, 0.0);
      Wv(rfct_mlc_status, 0);
    }
    // The case index has no setter and is put back to 1 by hand, so that the calls after the loop
    // do not run with case 3.
    Refr.dims[DK_CA] = 1;
    Case_outputs_update(3);
    if (Rv(rfct_antisweat_enable)) ++enabled;
  }
  if (enabled) {
    int n = 0;
    for (int ct = 1; ct <= ncirc; ++ct) {
      Refr_set_circuit(ct);
      if (!Rv(rfct_antisweat_enable)) continue;
      // Spreads the first starts over one cycle. A cycle of 10 with 4 enabled circuits gives a
      // step of 600 / 4 = 150 and loads of 150, 300, 450 and 600. The count had to be complete
      // first, and the test above keeps the divisor from being 0.
      const int32_t step = Rv(rfct_antisweat_cycle) * 60 / enabled;
      const int32_t at = ++n * step;
      Timer_start(&Refr_timers.circuit[g - 1][ct - 1][CIRCUIT_TIMER_ANTISWEAT],
                  uint16_t(at > 0xFFFE ? 0xFFFE : at));
    }
  }
}

void Startup_rack(int rack) {
  Refr_set_rack(rack);
  Wv(refr_use_suction_divisor, Rv(refr_refrigerant) == 38 ? 1 : 0);
  const int style = Rv(rfcd_cond_style);
  // Only styles 2 and 3 have a reset of their own; the condenser values after this branch are
  // reset for every style.
  if (style == 3) {
    Condenser_mode3_reset();
  } else if (style == 2) {
    const int pumps = Rv(rfcd_evap_num_of_pumps);
    for (int p = 1; p <= pumps && p <= REFR_PUMPS; ++p) {
      Refr.dims[DK_2] = p;
      if (Point_configured(rfcd_evap_pump_outp)) Digi_if_auto(rfcd_evap_pump_outp, 0);
      Wv(rfcd_evap_pump_status, 0);
    }
    Wv(rfcd_evap_louver_status, 0);
  }
  Wv(rfcd_algo_status, 0);
  if (Rv(rfcd_inv_cntl_type) != 0) {
    Wv(rfcd_inv_status, 0);
    Wf(rfcd_inv_pct, 0.0);
    Anlg_if_auto(rfcd_inv, 0);
  }
  Put_every_of_rack(rfcd_fan_status, rack, 0);
  Refr_for_each_group(rack, Startup_group);
}
}  // namespace

void Refr_startup() {
  if (Refr.step_size == 0) Refr.step_size = 1;   // program start; later starts keep the last one
  for (int g = 0; g < REFR_GROUPS; ++g) Refr.lead_compressor[g] = 1;
  // Must come before the rack walk and the interval loads below, which start timers that this fill
  // would wipe out.
  std::memset(&Refr_timers, 0xFF, sizeof Refr_timers);
  std::memset(Refr.comp_inv_state, 0, sizeof Refr.comp_inv_state);
  std::memset(Refr.unload_on_high_discharge_flag, 0, sizeof Refr.unload_on_high_discharge_flag);
  Refr_circuit_startup();
  Condenser_startup();
  Refr_for_each_rack(Startup_rack);
  // Machine-room exhaust fans of the site.
  Put_every_of_rack(rffn_algo_status, 0, 0);
  if (Db_getval(rffn_inv_cntl_type) != 0) {
    Put_every_of_rack(rffn_inv_status, 0, 0);
    Put_every_of_rack(rffn_inv_pct, 0, 0);
    Gl_putf_anlg_if_auto(0.0, rffn_inv);
  }
  Put_every_of_rack(rffn_fan_status, 0, 0);
  // The three intervals are loaded in full, so each of these steps first runs one whole interval
  // after start-up.
  Timer_start(&Refr_timers.sg_interval, Interval(syst_refr_algo_interval));
  Timer_start(&Refr_timers.circ_interval, Interval(syst_circ_algo_interval));
  Timer_start(&Refr_timers.cond_interval, Interval(syst_cond_algo_interval));
  Restart_timer(10);
}

// Called once per control pass, so a timer loses one count per pass. Loops over equipment stop at
// the configured count or the array size, whichever is smaller; timers of unconfigured equipment
// stand still.
void Refr_tick_timers() {
  Timer_tick(&Refr_timers.circ_interval);
  Timer_tick(&Refr_timers.case_lights);
  Timer_tick(&Refr_timers.sg_interval);
  Timer_tick(&Refr_timers.cond_interval);
  for (Timer16& t : Refr_timers.cond) Timer_tick(&t);
  Timer_tick(&Refr_timers.cope_interval);
  Timer_tick(&Refr_timers.dewpt_interval);
  Refr_for_each_rack([](int rack) {
    const int r = rack - 1;
    for (Timer16& t : Refr_timers.rack[r]) Timer_tick(&t);
    const int pairs = Db_getval(rfcd_air_paired_fans, rack) + 1;
    // Paired fans share one set of timers: 8 fans with a pairing value of 1 give 8 / 2 = 4 sets.
    // The test avoids a division by 0 when the stored value is -1.
    int fans = Db_getval(rfcd_num_of_fans, rack) / (pairs > 0 ? pairs : 1);
    for (int f = 0; f < fans && f < REFR_FANS; ++f)
      for (Timer16& t : Refr_timers.fan[r][f]) Timer_tick(&t);
    const int pumps = Db_getval(rfcd_evap_num_of_pumps, rack);
    for (int p = 0; p < pumps && p < REFR_PUMPS; ++p) Timer_tick(&Refr_timers.evap_pump[r][p]);
    Timer32_tick(&Refr_timers.rack_override[r]);
    for (int g : Refr_rack_groups(rack)) {
      for (Timer16& t : Refr_timers.sg[g - 1]) Timer_tick(&t);
      int comps = Db_getval(rfcp_num_of_comp, g);
      for (int c = 0; c < comps && c < REFR_COMPS; ++c)
        for (Timer16& t : Refr_timers.comp[g - 1][c]) Timer_tick(&t);
      int circuits = Db_getval(rfct_num_of_circuits, g);
      for (int ct = 0; ct < circuits && ct < REFR_CIRCUITS; ++ct) {
        for (Timer16& t : Refr_timers.circuit[g - 1][ct]) Timer_tick(&t);
        for (Timer32& t : Refr_timers.case_override[g - 1][ct]) Timer32_tick(&t);
      }
    }
  });
  // Subcoolers and leak detectors: every configured one.
  const int subc = Db_getval(rfsc_num_of_subc, 1, 1);
  for (int s = 0; s < subc && s < REFR_SUBCOOLERS; ++s) {
    Timer_tick(&Refr_timers.subc[s]);
    for (auto& v : Refr_timers.subc_valve[s])
      for (Timer16& t : v) Timer_tick(&t);
    for (Timer16& t : Refr_timers.subc_stage[s]) Timer_tick(&t);
  }
  const int leaks = Db_getval(glob_leak_number_of_detectors);
  for (int d = 0; d < leaks && d < REFR_LEAK_DETECTORS; ++d)
    for (Timer16& t : Refr_timers.leak[d]) Timer_tick(&t);
}

namespace {
void Circuit_dispatch() {
  switch (Rv(rfct_type)) {
    case 0:
      // Circuits with the value 2 are left out here because the anti-sweat walk of
      // Refr_control_pass runs them, when that stage is on.
      if (Rv(rfct_temp_cntl_enabl) != 2) Case_type0_control();
      break;
    case 1: Case_type1_control(); break;
    case 2:
      // The flag is 1 for the first circuit of this type in a walk and 0 for the later ones;
      // Refr_control_pass sets it again before each walk.
      Case_networked_control(Refr.first_type2);
      Refr.first_type2 = 0;
      break;
    case 3:
      Case_scheduled_networked_control(Refr.first_type3);
      Refr.first_type3 = 0;
      break;
    case 6: Case_generic_control(); break;
    default: break;
  }
}

// Calls fn for each circuit of each group of each rack, with the current objects set.
template <class F> void For_each_circuit(F fn) {
  Refr_for_each_rack([&](int rack) {
    Refr_set_rack(rack);
    Refr_for_each_group(rack, [&](int) {
      // Read inside the group callback, since the count depends on the group that is current at
      // that moment.
      const int n = Num_circuits();
      for (int ct = 1; ct <= n; ++ct) {
        Refr_set_circuit(ct);
        fn();
      }
    });
  });
}
}  // namespace

// Timers are ticked first so that the interval tests see this pass's count. Some steps run on
// every pass, while the suction groups, circuits and condensers each wait for their own interval.
void Refr_control_pass() {
  Refr_tick_timers();
  Case_monitor_step();
  Alarm_override_countdowns();
  Case_lights_override();
  Rail_heaters_step();
  if (Refr_build.site_values_stage) Site_values_stage();
  if (Interval_due(&Refr_timers.sg_interval, syst_refr_algo_interval)) {
    Twenty_minute_flag_update();
    Refr_for_each_rack([](int rack) {
      Refr_set_rack(rack);
      Sctn_grp_step();
      if (Refr_build.rack_aux_stage) {
        // Set again so that the auxiliary stage starts from this rack, whatever objects
        // Sctn_grp_step left current.
        Refr_set_rack(rack);
        Rack_aux_stage();
      }
    });
  }
  if (Refr_build.antisweat_stage) {
    For_each_circuit([] {
      // Leaves only this circuit; the walk goes on with the next one.
      if (Rv(rfct_type) != 0) return;
      Antisweat_control();
      if (Rv(rfct_temp_cntl_enabl) == 2) Case_type0_control();
    });
  }
  if (Interval_due(&Refr_timers.circ_interval, syst_circ_algo_interval)) {
    const int gsp = Db_getval(gsp_count);
    // Setpoints are stepped before the circuit walk, so the circuits work with this round's
    // result.
    for (int i = 1; i <= gsp && i <= 100; ++i)
      if (Db_getval(gsp_usage, i) == 5) Group_setpoint_step(i);
    Refr.first_type2 = Refr.first_type3 = 1;
    For_each_circuit(Circuit_dispatch);
  }
  // With the stage off, the interval test is not reached and its timer is not reloaded.
  if (Refr_build.condenser_stage && Interval_due(&Refr_timers.cond_interval, syst_cond_algo_interval))
    Condenser_stage();
}

int Refr_task(Task_msg* msg) {
  Stamp_task_entry(REFR);
  if (msg->type == MSG_TIMER) {
    // Without racks the pass is skipped, but the timer is still restarted, so control begins once
    // a rack is configured.
    if (Db_getval(refr_num_of_racks) > 0) Refr_control_pass();
    Restart_timer(10);
  } else if (msg->type == MSG_INITIALIZE) {
    // Each initialize message advances one state: 0 to 1 to 2 to 3. State 3 repeats the point
    // reset and start-up and returns to 2, so the timer is created only once.
    switch (Refr.start_state) {
      case 0:
        Create_timer(&Refr.timer_id, 0, Refr_timer_callback, 0, nullptr);
        Refr_init();
        if (Db_getval(refr_rebuild_patterns) == 100) {
          Build_step_patterns();
          // Overwrites the request value 100, so the patterns are not rebuilt at the next program
          // start.
          Db_putval(0xFF, refr_rebuild_patterns);
        }
        Refr.start_state = 1;
        break;
      case 1:
        Refr_startup();
        Refr.start_state = 2;
        break;
      case 2:
        Restart_timer(0);
        Refr.start_state = 3;
        break;
      case 3:
        Refr_init();
        Refr_startup();
        Refr.start_state = 2;
        break;
      default: break;
    }
  }
  // Reached for every message type, including ignored ones; msg must not be used after this.
  Release_buffer(msg, REFR);
  return 0;
}

int Refr_start_state() { return Refr.start_state; }
