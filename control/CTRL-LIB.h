// CTRL-LIB.h -- the control library shared by the refrigeration, HVAC and lighting tasks:
// countdown timers, unit conversions, an adaptive PI controller, a staged PI controller, a
// neutral-zone controller with an adaptive bias, a stage-and-speed controller and the
// psychrometric formulas (dew point, wet bulb, saturation vapour pressure).
//
// Contract shared by every controller here:
// - The record is a plain struct owned by the caller (a task-owned array element, usually).
//   Call the matching *_init once before the first update; it sets every field to the value
//   listed beside it below and clears the rest.
// - The caller fills the inputs and tuning fields, calls the update once per control period and
//   reads the outputs. Nothing here keeps state outside the record, allocates, or blocks.
// - All values are 32-bit floats unless the field says otherwise. "now" is the system's running
//   seconds (syst_current_on_sec), read from the database by Pi_init and Nz_update only.
// - Nothing here reads or writes parameters otherwise; the callers publish the outputs.
#pragma once
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Countdown timers. A task owns arrays of them and ticks them once per its tick (one second for
// the refrigeration task).
// Timer16: 0xFFFF stopped, 0 run out, anything else ticks still to run.
// Timer32: -1 stopped, 0 or less run out, a positive value ticks still to run.
// ---------------------------------------------------------------------------------------------
typedef uint16_t Timer16;
typedef int32_t Timer32;
constexpr Timer16 TIMER_STOPPED = 0xFFFF;
constexpr Timer32 TIMER32_STOPPED = -1;

// timer := value (0xFFFF stops it).
void Timer_start(Timer16* t, uint16_t value);
// timer := 0xFFFF.
void Timer_stop(Timer16* t);
// 1 when the timer is neither 0 nor stopped, else 0.
int Timer_running(const Timer16* t);
// Loads value when the timer is stopped; then 1 when the timer is 0 (run out), else 0.
int Timer_check_start(Timer16* t, uint16_t value);
// Unless stopped: subtract n, not below 0.
void Timer_count_down(Timer16* t, uint16_t n);
// Unless stopped or 0: subtract 1.
void Timer_tick(Timer16* t);
void Timer32_start(Timer32* t, int32_t value);
void Timer32_stop(Timer32* t);
// 1 unless the timer is stopped (a Timer32 that has run out to 0 still counts as running).
int Timer32_running(const Timer32* t);
// Unless stopped or not above 0: subtract 1.
void Timer32_tick(Timer32* t);

// Kills kernel timer id when its slot still holds a timer that runs `callback`: a task's reset
// forgets ids whose slots the kernel may have freed since (the main window's start frees every
// timer) and handed to another task.  True when it killed one.
bool Kill_own_timer(uint32_t id, void (*callback)(uint32_t timer_id));

// ---------------------------------------------------------------------------------------------
// Unit conversions between the database's units (degrees F, psig) and the metric units of the
// refrigerant formulas. The two pressure factors are not exact inverses (kept as they are, the
// stored refrigerant coefficients were fitted with them).
// ---------------------------------------------------------------------------------------------
float Deg_c_to_f(float x);        // x * 1.8 + 32
float Deg_f_to_c(float x);        // (x - 32) / 1.8
float Psig_to_bar_abs(float x);   // (x + 14.696) / 14.5038
float Bar_abs_to_psig(float x);   // x / 0.068948 - 14.696

// ---------------------------------------------------------------------------------------------
// Common PI step: P = gain * error; integral += P * period / reset_time (skipped when the reset
// time is not above 0); output = P + integral - offset limited to [min, max]; then
// integral = offset + output - P, so the integral never winds up beyond the limits.
// ---------------------------------------------------------------------------------------------
void Pi_step(float error, float gain, float offset, float period, float reset_time, float min,
             float max, float* output, float* integral);

// ---------------------------------------------------------------------------------------------
// Adaptive PI controller. States: 0 idle (output and integral 0), 1 active, 2 held (input out of
// its valid range: integral 0, output frozen). hold non-zero forces idle.
// ---------------------------------------------------------------------------------------------
constexpr uint8_t CTRL_FLAG_INPUT_INVALID = 0x02;   // flags bit 1
constexpr uint8_t CTRL_IDLE = 0, CTRL_ACTIVE = 1, CTRL_HELD = 2;

struct Pi_ctrl {
  float input;                // measured value                          init 0
  int32_t hold;               // non-zero forces the idle state          0
  int32_t reverse;            // 0: error = input - setpoint, else setpoint - input (argument)
  float input_high;           // highest valid input                     argument
  float input_low;            // lowest valid input                      argument
  float output;               //                                         0
  float setpoint;             //                                         0
  float gain;                 // base proportional gain                  1.0
  float reset_time;           // base integral time, seconds             60.0
  float output_max;           // upper output limit, also the error limit 100.0
  float output_min;           //                                         0
  uint8_t flags;              // CTRL_FLAG_INPUT_INVALID                  0
  uint8_t state;              // CTRL_IDLE / ACTIVE / HELD               0
  float error;                // last limited error                      0
  float adaptive_gain;        // filtered effective gain                 1.0
  float adaptive_reset_time;  // effective integral time                 60.0
  float integral;             //                                         0
  float period;               // seconds per update, set by the caller   0
  int32_t start_time;         // now at initialisation
};
void Pi_init(Pi_ctrl* r, int32_t reverse, float input_high, float input_low);
void Pi_update(Pi_ctrl* r);

// ---------------------------------------------------------------------------------------------
// Staged PI controller (heating and cooling stages). The caller fills outside value, input,
// setpoint and period, calls Pid_step once per period and reads output and stages_on.
// ---------------------------------------------------------------------------------------------
struct Pid_ctrl {
  float outside;              // outside value; outside -50..120 is replaced by 10
  float input;                // valid -50..120
  uint8_t hold;
  int32_t reverse;
  float output;               // percent
  int32_t stages_on;
  int32_t stage_hold;         // 1 while a stage-down is held back
  float setpoint;
  float gain;                 // 5.0
  float reset_time;           // 240.0
  float output_max;           // 100.0
  float output_min;           // 50.0
  float stage_band;           // 2.0
  int32_t num_stages;         // 1
  float outside_design;       // 40.0
  uint8_t output_only;        // 0
  uint8_t outside_reset;      // 1
  uint8_t flags;              // CTRL_FLAG_INPUT_INVALID
  uint8_t state;
  float error;
  float adaptive_gain;        // 1.0
  float adaptive_reset_time;  // 300.0
  float integral;
  int32_t stage_target;
  int32_t stage_down_latch;
  int32_t stage_up_latch;
  float period;               // set by the caller
};
void Pid_init_defaults(Pid_ctrl* r);
void Pid_step(Pid_ctrl* r);

// ---------------------------------------------------------------------------------------------
// Neutral-zone controller with an adaptive bias. The caller sets last_update (0 disables the
// trend logic; the trend is taken only when it differs from now).
// ---------------------------------------------------------------------------------------------
struct Nz_ctrl {
  float input;
  float setpoint;
  float zone;                 // half-width, 0.1
  float error;
  float prev_error;
  float spare;                // 0
  float gain;                 // proportional gain
  float integral_divisor;
  float rate_gain;
  float output_min;
  float output_max;
  float output;
  uint32_t last_update;       // set by the caller
  float bias;                 // argument
  float avg_bias;             // argument
  float rate;                 // 0
  float rate_decay;           // 0.5
  uint8_t rising, falling, pending;
  int32_t rising_count, falling_count;
};
void Nz_init(Nz_ctrl* r, float bias);
void Nz_update(Nz_ctrl* r, int reverse);

// ---------------------------------------------------------------------------------------------
// Stage-and-speed controller (condenser fans). Mode 1 neutral zone (stages only), 2 ramp
// together, 3 ramp stages; other modes act as mode 1. The caller fills actual, target,
// inputs_valid (only 1 runs the controller) and the settings, calls Stage_step once per period
// and reads stages_on and speed.
// ---------------------------------------------------------------------------------------------
struct Stage_ctrl {
  float actual;               // 0
  float speed;                // percent, 0
  int8_t stages_on;           // 0
  uint8_t inputs_valid;       // 0
  uint16_t period;            // seconds per step, 1
  float min_speed;            // 10.0
  float max_speed;            // 100.0
  uint8_t stages_avail;       // 4
  float target;               // 0
  float neutral_zone;         // 4.0
  float plus_mult;            // 0.5
  float minus_mult;           // 0.7
  uint16_t plus_zone_secs;    // 60
  uint16_t minus_zone_secs;   // 120
  float plus_secs_mult;       // 0.3
  float minus_secs_mult;      // 0.3
  uint8_t mode;               // 3
  float gain;                 // 10.0
  float exponent;             // output exponent, 2.0
  uint16_t zone_secs;         // 120
  float trend;                // 0
  float prev_actual;          // 0.1
  uint16_t plus_counter, minus_counter;
  int8_t direction;           // 1
  int8_t zone;                // 0
  float integral;
  float pi_output;
  float error;
};
void Stage_init(Stage_ctrl* r);
void Stage_step(Stage_ctrl* r);

// ---------------------------------------------------------------------------------------------
// Psychrometric formulas.
// ---------------------------------------------------------------------------------------------
// Dew point (degrees F) of a temperature (degrees F) and a relative humidity (percent, below 0.1
// taken as 0.1), by the Magnus formula.
float Dewpoint_f(float temp_f, float rh);
// Saturation vapour pressure (hPa) at a temperature in degrees C.
float Sat_vapour_pressure(float temp_c);
// Wet bulb (degrees C) of dry bulb and dew point (degrees C) at a pressure in hPa (0: 1013), by
// bisection between the two temperatures.
float Wet_bulb_c(float temp_c, float dewpoint_c, float pressure_hpa);
// Wet bulb (degrees F) of a temperature (degrees F, limited to -50..150) and a relative humidity
// (percent, limited to 0..100).
float Wet_bulb_f(float temp_f, float rh);
