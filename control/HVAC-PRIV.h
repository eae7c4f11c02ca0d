// HVAC-PRIV.h -- internals of the HVAC task shared by its control/HVAC-*.cpp files: the timer
// block, the working state of the unit being processed, the per-unit private flags and
// controllers, the database shorthands that address the current unit through Hvac_dims, and the
// steps the files call in each other.
//
// Everything here runs on the firmware thread inside the HVAC task (or inside a test that sets
// Hvac_unit / Hvac_dims and calls a step directly).
#pragma once
#include <cstdint>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"

constexpr int HVAC_COOL_STAGES = 6;
constexpr int HVAC_RECLAIM_STAGES = 4;
constexpr int HVAC_AUX_STAGES = 5;
constexpr int HVAC_DEHUM_STAGES = 4;
constexpr int HVAC_COND_FANS = 8;
constexpr int HVAC_SENSORS = 45;

// ---- Timer block -----------------------------------------------------------------------------
// Hvac_timers: 2602 one-second countdown words (0xFFFF stopped, 0 run out). Word 0 paces the RTC
// global update, word 1 the control cycle; then one block of HT_UNIT_WORDS words per unit
// (unit u starts at 2 + (u - 1) * HT_UNIT_WORDS). Offsets inside a unit's block:
//   word(s)   timer                                     family
//   0..6      fan proof, high-speed proof, lockout, off-delay (also the SC4 speed change),
//             drive proof, drive reset, drive reset count                  supply fan
//   7..10     damper pre-delay, post-delay, mechanical-cooling delay, morning start
//   11..14    night-setback override: cooling, heating, auxiliary, dehumidification
//   15..20    cooling pre-delay, stages 1..6
//   21..26    cooling post-delay, stages 1..6
//   27..32    dehumidification pre-delay, stages 1..6 (reheat stages 1..4 share them)
//   33..38    dehumidification post-delay, stages 1..6
//   39..44    cooling freeze release delay, stages 1..6
//   45..48    heat-reclaim pre-delay, stages 1..4
//   49..52    heat-reclaim post-delay, stages 1..4
//   53..57    auxiliary-heat pre-delay (gas valve low fire), stages 1..5
//   58..62    auxiliary-heat post-delay, stages 1..5
//   63..70    condenser fan minimum run, fans 1..8
//   71..74    spare (SC4 stages use the pre- and post-delay words of their kind)
//   75..78    SC4 minimum run, cooling stages 1..4
//   79..82    SC4 minimum run, heat-reclaim stages 1..4
//   83..87    SC4 minimum run, auxiliary stages 1..5
//   88..103   spare
constexpr int HVAC_TIMER_WORDS = 2602;
constexpr int HT_RTC_GLOBAL = 0, HT_ALGO = 1;
constexpr int HT_UNIT_WORDS = 104;
enum Hvac_timer_off : int {
  HT_FAN_PROOF = 0, HT_HI_PROOF = 1, HT_LOCKOUT = 2, HT_OFF_DELAY = 3, HT_DRIVE_PROOF = 4,
  HT_DRIVE_RESET = 5, HT_DRIVE_RESET_COUNT = 6,
  HT_DMPR_PRE = 7, HT_DMPR_POST = 8, HT_DMPR_MECH = 9, HT_DMPR_MORNING = 10,
  HT_COOL_OVR = 11, HT_HEAT_OVR = 12, HT_AUX_OVR = 13, HT_DEHUM_OVR = 14,
  HT_COOL_PRE = 15, HT_COOL_POST = 21, HT_DEHUM_PRE = 27, HT_DEHUM_POST = 33,
  HT_COOL_FREEZE = 39, HT_RECLAIM_PRE = 45, HT_RECLAIM_POST = 49, HT_AUX_PRE = 53,
  HT_AUX_POST = 58, HT_COND = 63,
  HT_SC4_COOL_RUN = 75, HT_SC4_RECLAIM_RUN = 79, HT_SC4_AUX_RUN = 83,
};
static_assert(2 + HVAC_UNITS * HT_UNIT_WORDS == HVAC_TIMER_WORDS, "timer block size");
extern uint16_t Hvac_timers[HVAC_TIMER_WORDS];
// The word of unit u (1..25) at offset off (+ stage - 1 for the per-stage families).
inline uint16_t* Ht(int u, int off) { return &Hvac_timers[2 + (u - 1) * HT_UNIT_WORDS + off]; }

// The four operations on one word.
inline int Hvac_timer_active(const uint16_t* t) { return *t != 0xFFFF; }
inline void Hvac_timer_set(uint16_t* t, uint16_t v) { *t = v; }
inline void Hvac_timer_stop(uint16_t* t) { *t = 0xFFFF; }
inline int Hvac_timer_check_start(uint16_t* t, uint16_t v) { return Timer_check_start(t, v); }

// ---- Working state (valid while a unit is processed) -------------------------------------------
extern uint8_t Hvac_unit;
extern Dimlist Hvac_dims;
extern uint32_t Hvac_pass_count;
extern uint8_t Hvac_safety_count;
extern float Hvac_outside_db;
extern float Hvac_zone_db;
extern uint8_t Hvac_store_hours;
extern uint8_t Hvac_start_step;
extern uint8_t Hvac_fan_type;
extern uint8_t Hvac_fan_speed_sel;
extern int32_t Hvac_fan_speed_cmd;      // tenths of a percent
extern uint8_t Hvac_high_supply;
extern uint8_t Hvac_lshd_flag;
extern float Hvac_bypass_pos;
extern uint8_t Hvac_fan_high_on, Hvac_fan_low_on;
extern float Hvac_cool_sb_offset, Hvac_heat_sb_offset, Hvac_dehum_sb_offset;
extern uint8_t Hvac_dehum_active;
extern float Hvac_reclaim_reheat_offset, Hvac_aux_reheat_offset;
extern float Hvac_damper_pos;

// ---- Per-unit private state (index 1..25; cleared by Hvac_init) --------------------------------
struct Hvac_unit_priv {
  uint8_t fan_fail;          // the fan failed its proof
  uint8_t inv_state;         // drive supervision: 0 normal, 1 proof wait, 2 resetting, 3 bypass
  uint8_t inv_running;       // the drive's run relay was set by a reset
  uint8_t fan_speed_last;    // SC4: last speed applied
  uint8_t econ_on;           // the economiser is cooling
  uint8_t econ_ok;           // last economiser decision
  uint8_t mech_cool_release; // the economiser did not satisfy in time
  uint8_t co2_open;          // CO2 request open
  uint8_t econ_open;         // economiser request open
  uint8_t morning_flag;      // the next store-hours cycle starts with the morning start
  uint8_t co2_count;         // cycles since the CO2 position was last recomputed
  float co2_vo_pos;          // CO2 position of a voltage-output damper, percent
  float co2_pos;             // CO2 damper position, percent
  float econ_pos;            // economiser damper position, percent
  uint8_t sc4_cool_next;     // SC4: next stage to bring on / take off
  uint8_t alarm_cursor;      // fan-reset ring cursor
  uint32_t reset_times[99];  // fan-reset ring
  Pid_ctrl fan_pi;
  Pid_ctrl damper_pi;
  Nz_ctrl gas_ctl;
  uint8_t fan_pi_manual;
};
extern Hvac_unit_priv Hvac_u[HVAC_UNITS + 1];
inline Hvac_unit_priv& Hu() { return Hvac_u[Hvac_unit]; }
inline uint16_t* Hut(int off) { return Ht(Hvac_unit, off); }

// ---- Database shorthands for the current unit (selector DIMLIST with Hvac_dims) ---------------
int32_t Hv(int pnum);
float Hf(int pnum);
// Reads with an explicit read status: false when the parameter does not read.
bool Hv_ok(int pnum, int32_t* v);
bool Hf_ok(int pnum, float* v);
void Hput(int pnum, int32_t value);
void Hputf(int pnum, double value);
// Board points named by a holder (selector) parameter of the current unit.
bool Hpoint(int holder);                       // a point is named (configured)
bool Hdigi(int holder, int* value);            // configured digital point's value
bool Hanlg(int holder, float* value);          // configured analog point's value
int Hdigi_value(int holder);                   // allocated point's value (0 when none)
int Hdigi_override(int holder);                // -1 when the holder names no point
float Hanlg_override_value(int holder);
void Hdigi_put(int holder, int value);         // Gl_putval of digi_current_value
void Hanlg_put(int holder, double value);      // Gl_putfval of anlg_current_value
int Hvac_type();                               // hvac_cntl_mthd of the unit
void Hvac_set_unit(int u);
inline void Hvac_set_dim(int kind, int v) { Hvac_dims[kind] = v; }

// ---- Steps ----------------------------------------------------------------------------------------
// Task (HVAC-TASK.cpp)
void Hvac_init();
void Hvac_reset_overrides();
int Hvac_schedule_active(int type_pnum, int count_pnum, int on_pnum, int off_pnum, int days_pnum,
                         int hdays_pnum);
void Hvac_store_hours_update();
void Hvac_rtc_global_update();
// Networked units (HVAC-NET.cpp): the work of unit types 2 (RTC), 4 and 5, 6 and 7.
void Hvac_rtc_unit();
void Hvac_ct_unit();
void Hvac_carrier_unit();
void Hvac_generic_unit();
// 1 when the generic node of the unit (hvgn_addr) runs a description that load shed applies to.
int Hvac_generic_sheds();
// VurivIVID schedules (once a day), Carrier inputs, and the Carrier occupancy of a generic node.
void Hvac_ct_send_schedules(int u, int addr);
void Hvac_carrier_send_inputs(int u, int addr, uint32_t count);
void Hvac_gn_carrier_update(int u, int slot_index);
// Shutdowns and load shed (HVAC-SHTDN.cpp)
int Hvac_shutdown_checks();
// The unit's phase-loss input (the monitor point that hvac_mntr_phloss names): false when the unit
// has none or the point is not configured.
bool Hvac_phase_loss_input(int* value);
// The unit's demand-limit level is reached: 1, not reached 0, no demand-limit unit -1.
int Hvac_demand_limited();
// RTC units (HVAC-RTC.cpp): statuses from the controller's record, safeties and shared values.
void Hvac_rtc_status(int u);
void Hvac_rtc_send_safeties(int u);
void Hvac_rtc_send(int u, const uint8_t* record, int length);
void Hvac_lshd_shed_outputs();
void Hvac_lshd_restore_outputs();
// Sensors (HVAC-SENS.cpp)
int Hvac_calc_zone_temp(float* out, int cooling);
int Hvac_calc_return_temp(float* out);
int Hvac_calc_supply_temp(float* out);
int Hvac_calc_humidity(float* out);
int Hvac_calc_damper_temp(float* out);
int Hvac_calc_damper_humidity(float* out);
int Hvac_calc_inside_co2(float* out);
int Hvac_control_temp(float* out, int cooling);
int Hvac_high_supply_check(float t);
int Hvac_calc_enthalpy();
void Hvac_calc_sc4_dewpoints();
float Enthalpy_f(float t, float rh);
// Sensor set of the combination (shared with the dew-point sensors).
int Hvac_combine(int count, int method, int selector, int writes, float* out,
                 void (*per_sensor)(int sensor, float value));
// Unit control and supply fan (HVAC-FAN.cpp)
void Hvac_unit_control();
void Hvac_fan_proof_check();
void Hvac_fan_control();
int Hvac_fan_inverter(int on_demand);
void Hvac_fan_speed_control(int on_demand);
void Hvac_fan_speed_step(int t, int low, int high);
int Hvac_cool_demand();
int Hvac_heat_demand();
int Hvac_desiccant_running();
int Hvac_damper_demand();
int Hvac_drive_online(int unit);
// Damper (HVAC-DMPR.cpp)
void Hvac_damper_control();
float Hvac_cool_setback();
// Cooling (HVAC-COOL.cpp)
void Hvac_cool_stages();
int Hvac_fan_running();
int Hvac_morning_start();
int Hvac_cool_all_off();
int Hvac_econ_cooling();
int Hvac_mech_cool_released();
// Heating (HVAC-HEAT.cpp)
void Hvac_heat_stages();
float Hvac_heat_setback_offset(int which);
// Setback offset shared by cooling, heating and dehumidification.
struct Hvac_setback_params {
  int type, count, on, off, days, hdays;   // schedule family
  int override_enable, override_dur;       // override
  int active;                              // active flag written
  int offset;                              // offset returned
  int timer;                               // override timer offset
};
float Hvac_setback_offset(const Hvac_setback_params& p);
// Dehumidification and reheat (HVAC-DEHUM.cpp)
int Hvac_dehum_is_desiccant();
int Hvac_dehum_is_reheat();
float Hvac_dehum_setback_offset();
float Hvac_dehum_error();
int Hvac_dehum_demand();
int Hvac_dewpoint_sensors(float* out);
void Hvac_reheat_stages();
int Hvac_reheat_demand();
// SC4 timing (HVAC-SC4.cpp)
void Hvac_sc4_cool_stage(int* state, int s);
void Hvac_sc4_heat_stage(int* state, int s);
void Hvac_sc4_aux_stage(int* state, int s);
// One modulation step of the bypass damper while an SC4 unit dehumidifies (sets Hvac_bypass_pos).
void Hvac_sc4_bypass_damper();
// Lowest coil temperature among the running cooling stages with a coil sensor; false when none.
bool Hvac_min_coil_temp(float* out);
// Stage-switching delays of SC4 units (seconds), per unit and stage.
extern int32_t Sc4_cool_on_delay[HVAC_UNITS + 1][HVAC_COOL_STAGES + 1];
extern int32_t Sc4_cool_off_delay[HVAC_UNITS + 1][HVAC_COOL_STAGES + 1];
// Outputs and condenser fans (HVAC-OUT.cpp)
void Hvac_apply_outputs();
void Hvac_condenser_control();
