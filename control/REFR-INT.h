// REFR-INT.h -- internals of the refrigeration task shared by its control/REFR-*.cpp files: the
// task-owned state and timer record, the build switches, the database shorthands that address the
// current object through the task's dimension list, and the steps the files call in each other.
//
// Everything here runs on the firmware thread inside the REFR task (or inside a test that calls
// the steps directly after setting the current objects).
#pragma once
#include <cstdint>
#include <iterator>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"

constexpr int REFR_PATTERNS = 80;        // entries of a step-pattern table
constexpr int REFR_INV_SPEEDS = 16;      // entries of the inverter speed tables
constexpr int REFR_TRIP_RING = 99;       // trip times kept per counter

// ---- Build switches (CMake options of the control module; tests may turn them on and off) ------
struct Refr_switches {
  bool site_values_stage;    // REFR_SITE_VALUES_STAGE: site dew point, COPE oil, dew point broadcast
  bool rack_aux_stage;       // REFR_RACK_AUX_STAGE: display-case flags, leak detectors, reclaim
  bool antisweat_stage;      // REFR_ANTISWEAT_STAGE
  bool condenser_stage;      // REFR_CONDENSER_STAGE
  bool capacity_control;     // REFR_CAPACITY_CONTROL: the suction group picks its own step
  // Case control of standard circuits.
  bool case_defrost_by_schedule;    // CASE_DEFROST_BY_SCHEDULE: defrost at the schedule's windows
  bool case_reset_transient_states; // CASE_RESET_TRANSIENT_STATES: states 5..7 end in their step
  bool case_thermostat_control;     // CASE_THERMOSTAT_CONTROL: cut in/out on the control temp
  bool case_equalize_after_defrost; // CASE_EQUALIZE_AFTER_DEFROST
  bool case_defrost_outputs;        // CASE_DEFROST_OUTPUTS: outputs of the defrost states
  bool case_fan_safe_time;          // CASE_FAN_SAFE_TIME: longest temperature-based fan delay
};
extern Refr_switches Refr_build;
// This build's settings (what Refr_build starts with).
extern const Refr_switches Refr_build_default;

// ---- Timer record ---------------------------------------------------------------------------------
// Indexes of the five suction-group timers and the ten compressor timers.
enum Sg_timer : int { SGT_FLOAT_MOD = 0, SGT_FLOAT_DEFROST, SGT_FLOAT_SAMPLE, SGT_CLOSE_EVAPS,
                      SGT_INV_RAMP, SGT_COUNT };
// Timers of a circuit (Refr_timers.circuit[group][circuit][...]); CIRCUIT_TIMER_ANTISWEAT is the
// one the start-up staggers.
enum Circuit_timer : int {
  CIRCUIT_TIMER_ANTISWEAT = 0, CT_POST_DEFR_ALARM, CT_ALARM_OVERRIDE, CT_SUCTION_HOLD, CT_DRIP,
  CT_MANUAL_DEFR, CT_PUMP_OUT, CT_EQUALIZE, CT_CLEAN, CT_MON_INHIBIT, CT_FAN_DELAY, CT_SAFE_TIME,
  CT_VALVE_RELEASE, CT_SPARE
};
enum Cp_timer : int { CPT_INV_RESET = 0, CPT_INV_PROOF, CPT_INV_FAULT_FREE, CPT_SPARE1, CPT_SPARE2,
                      CPT_OIL_DELAY, CPT_OIL_RETEST, CPT_PROOF, CPT_LO_DSCH_DELAY,
                      CPT_LO_DSCH_LOCKOUT, CPT_COUNT };

struct Refr_timer_rec {
  Timer16 circ_interval;
  Timer16 case_lights;
  Timer16 sg_interval;
  Timer16 cond_interval;
  Timer16 cond[3];
  Timer16 cope_interval;
  Timer16 dewpt_interval;
  Timer16 rack[REFR_RACKS][8];
  Timer32 rack_override[REFR_RACKS];
  Timer16 fan[REFR_RACKS][REFR_FANS][2];
  Timer16 evap_pump[REFR_RACKS][REFR_PUMPS];
  Timer16 sg[REFR_GROUPS][SGT_COUNT];
  Timer16 comp[REFR_GROUPS][REFR_COMPS][CPT_COUNT];
  Timer16 circuit[REFR_GROUPS][REFR_CIRCUITS][14];
  Timer32 case_override[REFR_GROUPS][REFR_CIRCUITS][REFR_CASES];
  Timer16 subc[REFR_SUBCOOLERS];
  Timer16 subc_valve[REFR_SUBCOOLERS][REFR_SUBC_VALVES][2];
  Timer16 subc_stage[REFR_SUBCOOLERS][REFR_SUBC_STAGES];
  Timer16 leak[REFR_LEAK_DETECTORS][4];
};
extern Refr_timer_rec Refr_timers;

// A ring of trip times for the alarm system's trip counting.
struct Trip_ring {
  uint8_t cursor;
  uint32_t times[REFR_TRIP_RING];
};

// Neutral-zone record of a suction group's capacity control.
struct Nz_group_rec {
  uint8_t period;          // seconds per call
  float actual;            // saturated suction temperature, kelvin
  uint16_t index, up_index, down_index, result_index;
  uint8_t enabled;
  float setpoint;          // saturated reference temperature, kelvin
  float zone_width, plus_width, minus_width;
  uint16_t plus_secs, minus_secs, fast_plus_secs, fast_minus_secs;
  float trend;
  uint16_t up_count, down_count;   // seconds, at most 32000
  int8_t slope;            // +1 rising, -1 falling
  int8_t zone;             // -2 .. 2
};

// Regulating-valve record of a circuit.
struct Valve_rec {
  float last_temp;        // control temperature of the previous closed-loop call (0.1 steps)
  float integral;         // percent
  float learned;          // the opening that held the target last time, percent
  float d_hold;           // derivative part being held and decayed
  uint8_t startup;        // 1: drive fully open until the error is small
  uint8_t large_error;    // 1: an error of 2.5 or more seen since the last learning
  uint16_t rise_count, fall_count;
  uint8_t rising, falling;
  uint8_t armed;          // learning armed
  uint8_t regulated;      // the valve has regulated since the last defrost
};

// Working data of a circuit's case steps (cleared by the start-up).
struct Circuit_work {
  uint8_t last_override_input;
  uint8_t term_flags[REFR_CASES];   // 1: the case still asks for defrost
  uint8_t sched_slot;               // remembered schedule slot, 0 none
  uint8_t defrost_started;
  uint8_t fan_delay;
  uint8_t safe_time;
  uint8_t release_armed;
  uint16_t close_time;              // seconds the valve needs to close
  Valve_rec valve;
};

// ---- Task-owned state ------------------------------------------------------------------------------
struct Refr_state {
  uint8_t start_state;       // 0 no timer, 1 prepared, 2 running, 3 stopped
  uint32_t timer_id;
  // The current objects, 1-based (0 none), and the dimension list that carries them.
  uint8_t rack, suction_group, compressor, unloader, circuit;
  Dimlist dims;
  // Suction group step flags (current rack / group / compressor).
  uint8_t rack_shutdown;
  uint8_t shutdown_low_side;
  uint8_t suction_shutdown;
  uint8_t cp_shutdown;
  uint8_t pending_suct_status;
  uint8_t rack_has_screw;
  float oil_diff;
  uint8_t unload_on_high_discharge_flag[REFR_RACKS];
  // Kept across steps; reset by Refr_startup.
  uint8_t lead_compressor[REFR_GROUPS];
  uint8_t alternate_pattern[REFR_GROUPS];
  uint8_t comp_inv_state[REFR_GROUPS][REFR_COMPS];
  // Floating suction per group.
  Pi_ctrl float_pi[REFR_GROUPS];
  float float_history[REFR_GROUPS][5];
  uint8_t float_fallback[REFR_GROUPS];
  uint8_t float_reseed[REFR_GROUPS];
  int32_t float_stamp[REFR_GROUPS];
  // Per-circuit case-state bytes of the circuit steps.
  uint8_t last_key_state[REFR_GROUPS][REFR_CIRCUITS];
  // Trip rings of the compressor counters (short cycles, inverter resets, oil resets).
  Trip_ring short_cycles[REFR_GROUPS][REFR_COMPS];
  Trip_ring inv_resets[REFR_GROUPS][REFR_COMPS];
  Trip_ring oil_resets[REFR_GROUPS][REFR_COMPS];
  // Argument of the first networked circuit of each kind in a pass.
  uint8_t first_type2, first_type3;
  // Capacity control: step flags, step size, minimum index, previous suction pressure, slope ring.
  uint8_t step_up, step_down;
  uint8_t step_size;
  uint8_t min_index;
  float prev_psi[REFR_GROUPS];
  float slope_ring[REFR_GROUPS][16];
  uint8_t slope_cursor[REFR_GROUPS];
  int32_t slope_warmup;
  Nz_group_rec nz_group[REFR_GROUPS];
  // Rack auxiliary stage: flags and the day-minute of the last 20-minute mark.
  uint8_t upd_what;
  int32_t upd_minute;
  // Seconds of broadcast interval since the last suction dew-point broadcast.
  int32_t bdcast_accum;
  // Case steps: per-circuit working data and the hot-gas use byte of each rack.
  Circuit_work circ[REFR_GROUPS][REFR_CIRCUITS];
  uint8_t hot_gas_use[REFR_RACKS];
};
extern Refr_state Refr;

// ---- Current objects --------------------------------------------------------------------------------
void Refr_set_rack(int rack);
void Refr_set_group(int group);
void Refr_set_comp(int comp);
void Refr_set_unloader(int unloader);
void Refr_set_circuit(int circuit);
// The number of compressors of the current group (0..REFR_COMPS).
int Num_comps();
inline int Gi() { return Refr.suction_group - 1; }   // 0-based current group
inline int Ci() { return Refr.compressor - 1; }      // 0-based current compressor
inline Timer16* Cp_timer(int which) { return &Refr_timers.comp[Gi()][Ci()][which]; }
inline Timer16* Sg_timer(int which) { return &Refr_timers.sg[Gi()][which]; }

// ---- Database shorthands for the current objects (selector DIMLIST with Refr.dims) ------------
// The reads are inline: a parameter or holder named by its constant (nearly every call) is then
// resolved where the call is compiled, and the read is the element's index checks and load.
DB_INLINE int32_t Rv(int pnum) { return Db_getval(pnum, DIMLIST, Refr.dims); }
DB_INLINE float Rf(int pnum) { return Db_getfval(pnum, DIMLIST, Refr.dims); }
DB_INLINE void Wv(int pnum, int32_t value) { Gl_putval(value, pnum, DIMLIST, Refr.dims); }
DB_INLINE void Wf(int pnum, double value) { Gl_putfval(value, pnum, DIMLIST, Refr.dims); }
// Board points referenced by a holder parameter of the current object.
// Readable: the point is configured; the value is written to *value. false when not readable.
DB_INLINE bool Read_digi(int holder, int* value) {
  uint8_t b = 0;
  if (!Db_cgetb(&b, digi_current_value, holder, DIMLIST, Refr.dims)) return false;
  *value = b;
  return true;
}
DB_INLINE bool Read_anlg(int holder, float* value) {
  float f = 0;
  if (!Db_cgetf(&f, anlg_current_value, holder, DIMLIST, Refr.dims)) return false;
  *value = f;
  return true;
}
// 1 when the holder names a configured point.
DB_INLINE bool Point_configured(int holder) { return Db_checkbp_dl(holder, DIMLIST, Refr.dims) != 0; }
// Current value of an allocated digital point (0 when the holder names none; outputs are read
// back this way whether or not they have an address) and its override status.
DB_INLINE int Digi_value(int holder) { return Db_getval(digi_current_value, holder, DIMLIST, Refr.dims); }
DB_INLINE int Digi_override(int holder) { return Db_getval(digi_override_status, holder, DIMLIST, Refr.dims); }
// Writes through the override rules (skipped while the override status is 2, 4 or 5).
void Digi_if_auto(int holder, int value);
void Anlg_if_auto(int holder, double value);
// Plain writes of a digital point's current value and of its override status.
void Digi_force(int holder, int value);
void Digi_set_override(int holder, int status);

// Reports a value to an alarm unless the current rack's alarm override runs.
void Refr_alarm(int alarm, int i1, int i2, int i3, double value);
bool Rack_override_running();

// The rack walk: calls fn(rack) for each existing rack, at most refr_num_of_racks of them.
template <class F> void Refr_for_each_rack(F fn);
int Refr_num_groups_of_rack(int rack);
int Refr_group_of_rack(int rack, int slot);
// The group walk: the suction groups of a rack in slot order, a slot without a valid group
// skipped, each slot read once: for (int g : Refr_rack_groups(rack)) ...
class Refr_rack_groups {
 public:
  explicit Refr_rack_groups(int rack) : rack_(rack) {}
  class iterator {
   public:
    iterator(int rack, int n) : rack_(rack), n_(n) { Next(); }
    int operator*() const { return group_; }
    iterator& operator++() {
      Next();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return slot_ > n_; }

   private:
    void Next() {
      while (++slot_ <= n_) {
        group_ = Refr_group_of_rack(rack_, slot_);
        if (group_) return;
      }
    }
    int rack_, n_, slot_ = 0, group_ = 0;
  };
  iterator begin() const { return iterator(rack_, Refr_num_groups_of_rack(rack_)); }
  std::default_sentinel_t end() const { return {}; }

 private:
  int rack_;
};
// Calls fn(group) for each group of the rack, with the current group set.
template <class F> void Refr_for_each_group(int rack, F fn);
// Calls fn(group) for each group of each existing rack, with the current rack and group set.
template <class F> void Refr_for_each_rack_group(F fn);

// ---- Steps ------------------------------------------------------------------------------------------
// Step patterns
void Build_step_patterns();
void Generate_pattern(int inverter, int alternate);
uint16_t Current_pattern();
int Max_pattern();
int Pattern_bit(int k);
// Recomputes the published point capacities and the capacity of each entry of the group's
// active table (values that are not kept across a restart).
void Refresh_capacities();
// Limits the group's step index to its active table after the alternate flag changed.
void Limit_step_index();

// Suction group
void Sctn_grp_step();
void Refr_clear_pending();
float Group_capacity();

// Compressors
int Comp_switch(int request);
void Comp_force(int value, int status);
void Comp_turn_on();
void Comp_turn_off();
void Comp_count_short_cycle();
void Comp_count_inv_reset();
void Comp_count_oil_reset();
int Comp_output_on();

// Inverters
void Inverter_supervise();
void Drive_supervise();
void Inverter_reset(int kind);

// Safeties
void Phase_loss_check(int by_suction);
void Digital_shutdown_check();
void Defrost_shutdown_check();
void Discharge_pressure_check();
void Drop_leg_alarm();
void Desuperheat_alarm();
void Superheat_step();
void Suction_cutout_check();
void Low_side_check();
void Desuperheat_control();
void Oil_pump_control(float oil_diff);
void Oil_fan_control();
void Oil_heater_control();
void Oil_safety();
void Discharge_temp_safety();
void Set_group_comp_status(int status);
void Set_rack_comp_status(int status);

// Floating suction
int Float_sensor_state();
void Float_adjust(int inverter);
float Night_setback_offset();
void Float_group_step(int inverter);

// Capacity control (REFR_CAPACITY_CONTROL) and the neutral-zone record of a group.
void Nz_group_reset();
void Nz_group_step(Nz_group_rec* r);
void Capacity_control_step(int inverter);
int Roc_accumulate(float psi, float ref);
void Sensitivity_update(int kind, float psi, float ref);
int Slope_watch(float psi);
float Inverter_speed_step(float speed, float min, float max, float psi, float ref);
void Pattern_step(int up, int report);
void Min_step_index(int low_stage_running);
uint16_t Pattern_above(int n);
uint16_t Pattern_below(int n);
// Site values and the rack auxiliary stage
void Cope_oil_step();
void Leak_detector_step();

// Close-evaporators requests. Every controller keeps the twelve status words of each unit of the
// site, those of unit u (0..9) in row u + 1 of rfsg_close_evaps_status; a group's word holds its
// rack letter times 256 plus its group id while the group asks to close the evaporators, 0xFFFF
// when it does not. Close_evaps_requested: the current group has rfsg_close_evaps_on_shutdown set
// and one of the words of the unit named by its rfsg_close_evaps_address asks for it.
inline int Close_evaps_row(int unit) { return unit + 1; }
bool Close_evaps_requested();

// Site values and rack auxiliary stage (REFR_SITE_VALUES_STAGE, REFR_RACK_AUX_STAGE)
void Site_values_stage();
void Rack_aux_stage();
void Twenty_minute_flag_update();

// ---- Seams to the circuit, case and condenser steps (control/REFR-CIRC-SEAM.cpp) -------------
// Test seam: the case monitor's last-run time and day-minute back to their values at program start
// (0); the refrigeration start-up leaves them as they are.
void Case_monitor_reset();
void Case_monitor_step();
void Alarm_override_countdowns();
void Case_lights_override();
void Rail_heaters_step();
void Antisweat_control();
void Case_type0_control();
void Case_type1_control();
void Case_networked_control(int first);
void Case_scheduled_networked_control(int first);
void Case_generic_control();
void Group_setpoint_step(int group_setpoint);
void Case_outputs_update(int mode);
void Refr_circuit_startup();
// Counts down every timer of the record once (one second).
void Refr_tick_timers();
void Condenser_stage();
void Condenser_startup();
void Condenser_mode3_reset();
void Heat_reclaim_receiver_step();

// Case control of standard circuits (control/REFR-CASE.cpp, REFR-CASE-TEMP.cpp, REFR-DEFR.cpp)
inline Circuit_work& Cw() { return Refr.circ[Gi()][Refr.circuit - 1]; }
inline Timer16* Ct_timer(int which) {
  return &Refr_timers.circuit[Gi()][Refr.circuit - 1][which];
}
void Case_control_step();
void Case_state_machine();
bool Is_circuit_shutdown();
bool Defrost_monitor_on();
bool Defrost_continue();
bool Box_door_open();
bool Dual_temp_active();
int Clean_mode_step();
void Case_temp_alarms(int normal);
void Master_hot_gas_release();
float Leak_level();
float Select_case_sensor();
float Current_target_temp();
float Current_temp_range();
void Valve_record_reset(Valve_rec* r, int full);
// The window n (1..12) of the schedule that is open at time of day now (hhmm), 0 none; length in
// minutes after the start.
bool Defrost_window_open(int start, int minutes, int now);
int Defrost_schedule();
bool Min_defrost_window_open();
// The scheduled-defrost step of the case control: the state after it.
int Scheduled_defrost_step(int state);
// The circuit state of the case step that runs (or ran last).
int Case_current_state();
void Defrost_state_outputs(int state);
void Defrost_relay_off(bool drip);
// A compressor of the current suction group runs, judged by its proof type.
bool Group_compressor_proved();
void Fans_during_defrost();
void Fan_delay_step();
int Fan_start_temp_check();
void Fan_safe_time_start();
void Fan_safe_time_step();
// Minutes x 60 as a Timer16 load (at most 0xFFFE).
uint16_t Minutes_to_ticks(int32_t minutes);

// Condenser of a rack (control/REFR-COND.cpp): run-time state kept between rack steps.
// Rack timers used by the condenser (Refr_timers.rack[rack][...]).
enum Cond_timer : int { COND_T_HIGH_PRESS = 0, COND_T_BLEED, COND_T_PROOF, COND_T_RESET,
                        COND_T_RESET_CLEAR, COND_T_TO_HIGH, COND_T_TO_LOW, COND_T_MIN_OFF };
// Evaporative condenser state of a rack (cleared by the start-up, with the rest of Cond_rack).
struct Cond_evap {
  uint8_t low, high;              // fan demands kept with their hysteresis
  uint8_t out_low, out_high;      // what the outputs get this step (after the speed pauses)
  uint8_t louver, pump;           // louver and pump demands
  uint8_t freeze;                 // freeze protection active
  uint8_t lead;                   // 0: pump 1 leads, 1: pump 2
  uint8_t rotation_done;          // the daily swap has been made today
  uint8_t rotation_request;
  uint16_t rotation_wait;         // steps since the rotation request
  uint8_t dumping;
};
// Water-cooled condenser state of a rack.
struct Wcc_pump_rec {
  uint8_t demand, status, changed, proof, verify;
};
struct Cond_wcc {
  Nz_ctrl valve, tower_fan;
  uint8_t fan_cmd, fan_verify;      // last commanded state and its verification countdown
  uint8_t spray_cmd, spray_verify;
  uint8_t override_latch;
  float valve_raw;                // the mixing valve's opening, percent
  uint8_t flow_check;             // steps left for the flow after a pump change
  Wcc_pump_rec pump[REFR_PUMPS];
};
struct Cond_rack {
  uint8_t stages;                 // stage count of the last rack step
  uint8_t rotation_start;         // 1..stages
  uint8_t daily_count, satisfied_count;
  Stage_ctrl stage;
  int8_t prev_stages;
  uint8_t status;                 // algorithm status built by the target method
  float value, target;            // control value and target
  uint8_t value_valid;
  uint8_t tables_valid;           // the cut-in/out tables below were computed for this rack
  float cut_in[REFR_FANS], cut_out[REFR_FANS];
  uint8_t split_latch;
  uint8_t split_step[3];
  uint8_t drive_state;            // 0 watching, 1 waiting for proof, 2 resetting, 3 bypassed
  Cond_evap evap;
  Cond_wcc wcc;
};
extern Cond_rack Refr_cond[REFR_RACKS];
// Shared by the condenser files: the current rack's state and timers, the current fan, the
// refrigerant's saturation conversions, the control pressure of the high-pressure checks (drop
// leg for sensor type 4, else discharge), heat-reclaim output 1 and the phase-loss shutdown.
Cond_rack& Cr();
Timer16* Rack_timer(int which);
void Set_fan(int f);
float Sat_temp(float psi);
float Sat_pres(float temp);
bool Control_pressure(float* p);
bool Heat_reclaim_1_on();
bool Phase_loss();
// Status 2, 4 or 5: the operator holds the point, control writes are skipped.
bool Digi_held(int holder);
bool Condenser_outside_temp(float* out);
float Condenser_target_offset(bool temperature, float outdoor);
float Condenser_nz_kelvin(float target);
int Cond_stage_count();
void Condenser_air_temp_control();
bool Condenser_split_active();
void Condenser_split_control();
void Condenser_subcool_control();
bool Fan_stage_available(int f);
void Condenser_fan_on(int f);
void Condenser_fan_off(int f);
void Condenser_fan_stage_step(int s, int f);
void Condenser_fan_inverter_step(int s, int f);
void Cond_drive_supervise();
void Condenser_control();
// Evaporative condenser and single or two-speed fans (control/COND-EVAP.cpp).
void Evap_condenser_control();
void Evap_multi_fan_step();
void Evap_fan_step();
void Evap_louver_pump_demand(int* status);
void Evap_sump_step();
void Evap_fan_outputs();
void Evap_pump_step();
void Evap_louver_output();
int Evap_pump_rotate();
void Evap_all_pumps(int value, int status);
// Water-cooled condenser (control/COND-WCC.cpp).
void Condenser_mode3_control();
void Wcc_tower_fan_reset();
void Wcc_pump_reset();
void Wcc_valve_reset();
// Receiver and heat reclaim of the current rack (control/COND-RECL.cpp).
void Receiver_step();
void Heat_reclaim_step();
bool In_day_window(int start, int end);
// Rail anti-sweat heaters of the site (control/REFR-RAIL.cpp). The pass counter and the relay
// times are cleared by the start-up; the recomputation counter starts at 5 with the program.
struct Rail_state {
  uint8_t recompute = 5;
  uint32_t heat_time;
  uint32_t on_time[REFR_RAIL_RELAYS];    // the time from which the relay may switch on again
  uint32_t off_time[REFR_RAIL_RELAYS];   // the time after which it switches off
};
extern Rail_state Refr_rail;
void Rail_startup();

// Machine-room exhaust fans of the site (control/COND-EXHA.cpp); Refr_timers.cond[0..2] are
// the drive's proof, reset and reset-count clearing timers.
struct Exhaust_state {
  uint8_t rotation_start;
  uint8_t daily_count, satisfied_count;
  uint8_t status;                 // status built by the target step
  uint8_t drive_state;            // 0 watching, 1 waiting for proof, 2 resetting, 3 bypassed
  Stage_ctrl stage;
};
extern Exhaust_state Refr_exhaust;
void Exhaust_startup();
void Exhaust_fan_step();
void Exhaust_fan_target();
void Exhaust_fan_stage_step(int s, int f);
void Exhaust_fan_inverter_step(int s, int f);
void Exhaust_fan_on(int f);
void Exhaust_fan_off(int f);
void Exhaust_drive_supervise();

// Load values of a case (the case index of Refr.dims): the smoothed load of temperature t in the
// band lo..hi, and the load of the current standard circuit.
void Load_update(float t, float lo, float hi, float target);
void Write_no_load();
// A case temperature counts when it lies strictly between -100.0 and 100.0.
bool Counts(float t);
void Circuit_load_standard();
// Load values of circuits run by networked case controllers, display-case controllers and
// generic controllers (control/REFR-LOAD-NET.cpp).
// The node address of the controller point of a holder for the current objects; 0 none.
int Point_node(int holder);
void Circuit_load_case_controller();
void Circuit_load_display_case();
void Circuit_load_generic();

// Circuits run by networked case controllers (control/REFR-CIRC-NET.cpp). A record that finds no
// message buffer is dropped; the next pass sends what is due then.
struct Refr_record {
  uint8_t mode;       // 0 unit record, 1 group record, 2 broadcast, 3 transaction 848
  uint16_t node;
  uint8_t group;
  uint8_t length;
  uint8_t data[22];
};
struct Refr_net_state {
  uint16_t last_dewpoint_minute;
  uint16_t last_defrost_minute;    // hhmm of the last scheduled-defrost check (type 3)
  uint8_t defrost_check;           // the check of this pass's first type-3 circuit holds
  uint8_t gsp_hold[101];           // defrost hold flag of each global setpoint group
  uint8_t close_flag[REFR_GROUPS][REFR_CIRCUITS][REFR_CASES + 1];
  uint8_t shutdown_state[REFR_GROUPS][REFR_CIRCUITS];
};
extern Refr_net_state Refr_net;
// Test seam: when set, records go to this function instead of the message builders (1 sent,
// 0 no buffer).
extern int (*Refr_record_sender)(const Refr_record& r);
// 1 sent, 0 dropped (no message buffer, or a record longer than 22 bytes).
int Send_circuit_record(int mode, int node, int group, int length, const uint8_t* data);
int Dewpoint_record(int16_t dewpoint, uint8_t* out);
int Temperature_record(float suction, float discharge, uint8_t* out);

// ---- Template body ------------------------------------------------------------------------------
template <class F> void Refr_for_each_rack(F fn) {
  const int wanted = Db_getval(refr_num_of_racks);
  int done = 0;
  for (int rack = 1; rack <= REFR_RACKS && done < wanted; ++rack) {
    if (!Db_getval(refr_rack_exists, rack)) continue;
    ++done;
    fn(rack);
  }
}
template <class F> void Refr_for_each_group(int rack, F fn) {
  for (int g : Refr_rack_groups(rack)) {
    Refr_set_group(g);
    fn(g);
  }
}
template <class F> void Refr_for_each_rack_group(F fn) {
  Refr_for_each_rack([&](int rack) {
    Refr_set_rack(rack);
    Refr_for_each_group(rack, fn);
  });
}
// Cases of a generic-controller circuit (control/REFR-CIRC-GEN.cpp): the controller's node
// position (0-based), its device slot (1-based) and its case number behind each case of the
// circuit; a case's standard state (0 refrigerating, 2 defrost, 1 anything else or unknown).
struct Generic_case {
  int pos, slot, j;
  int node;    // the controller's number in the circuit (1..4)
  bool multi;  // a multi-case device
};
int Generic_circuit_cases(int group, int circuit, Generic_case* out);
int Generic_case_state(const Generic_case& c);
int Generic_defrost_state(int group, int circuit, int ca);
int Generic_circuit_case_count(int group, int circuit);
// Store humidity and dew-point sensor selections (false without a value), the suction dew-point
// message to the display-case controllers, and the status records of the display-case
// controllers of the current circuit (seams, control/REFR-CIRC-SEAM.cpp).
bool Inside_humidity_select(float* rh);
bool Inside_dewpoint_select(float* deg_f);
void Send_suction_dewpoints(const int16_t* values, int count);
void Dc_status_update(int flags);
// Broadcast values: element 0 the site dew point, element g the saturated suction temperature of
// group g, in tenths; 0x7FFF none.
extern int16_t Refr_suct_dewpt[REFR_GROUPS + 1];
