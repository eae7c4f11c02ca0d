// The shared control library: countdown timers, unit conversions, the PI, staged PI,
// neutral-zone and stage-and-speed controllers, dew point and wet bulb.
#include "control/CTRL-LIB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"

namespace {
int32_t Now_sec() { return Db_getval(syst_current_on_sec); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Moves the state of a PI record by the rules both PI controllers share: hold forces idle;
// idle becomes active; active becomes held while the input is invalid; held goes back to idle
// once it is valid again.
uint8_t Next_state(uint8_t state, bool hold, uint8_t flags) {
  // hold is tested before anything else, so it overrides even an invalid input. Recovery from held
  // passes through idle for one update, so the output drops to 0 and the PI restarts with a
  // cleared integral.
  if (hold) return CTRL_IDLE;
  switch (state) {
    case CTRL_IDLE: return CTRL_ACTIVE;
    case CTRL_ACTIVE: return (flags & CTRL_FLAG_INPUT_INVALID) ? CTRL_HELD : CTRL_ACTIVE;
    case CTRL_HELD: return (flags & CTRL_FLAG_INPUT_INVALID) ? CTRL_HELD : CTRL_IDLE;
    default: return CTRL_IDLE;
  }
}

// Adapts gain and reset time to the size of the error, then runs the PI step.
void Adaptive_step(float error, float base_gain, float base_reset, float out_share, float period,
                   float out_min, float out_max, float* adaptive_gain, float* adaptive_reset,
                   float* output, float* integral) {
  // The squared error makes both adaptations independent of its sign. The gain factor runs from
  // 0.7 at zero error towards about 1.03, times 0.5 to 1.5 for an output share of 0 to 1. The
  // reset factor falls from 1.0 towards 0.3, so large errors integrate faster. With zero error,
  // zero share, base gain 1 and a previous gain of 1, the new gain is (0.35 * 9 + 1) / 10 = 0.415.
  const float g = error * error;
  *adaptive_gain =
      ((base_gain * (g / (g + 5) / 3 + 0.7f) * (out_share + 0.5f)) * 9 + *adaptive_gain) / 10;
  *adaptive_reset = base_reset * (0.7f / (g / 6 + 1) + 0.3f);
  Pi_step(error, *adaptive_gain, 0, period, *adaptive_reset, out_min, out_max, output, integral);
}
}  // namespace

// ---- Countdown timers --------------------------------------------------------------------------
void Timer_start(Timer16* t, uint16_t value) { *t = value; }
void Timer_stop(Timer16* t) { *t = TIMER_STOPPED; }
int Timer_running(const Timer16* t) { return *t != 0 && *t != TIMER_STOPPED; }
// Meant to be polled: the first call loads the timer, and later calls return 1 once ticking has
// brought it to 0. It stays at 0 and keeps returning 1 until someone stops or restarts it. A value
// of 0 reports run out at once.
int Timer_check_start(Timer16* t, uint16_t value) {
  if (*t == TIMER_STOPPED) *t = value;
  return *t == 0;
}
void Timer_count_down(Timer16* t, uint16_t n) {
  // The limit at 0 matters beyond accuracy: 2 - 3 would wrap to 0xFFFF, which means stopped.
  if (*t == TIMER_STOPPED) return;
  *t = *t > n ? uint16_t(*t - n) : 0;
}
void Timer_tick(Timer16* t) {
  if (*t != TIMER_STOPPED && *t != 0) --*t;
}
void Timer32_start(Timer32* t, int32_t value) { *t = value; }
void Timer32_stop(Timer32* t) { *t = TIMER32_STOPPED; }
int Timer32_running(const Timer32* t) { return *t != TIMER32_STOPPED; }
void Timer32_tick(Timer32* t) {
  // Ticking ends at 0, so a timer that runs out does not slide into -1, the stopped value.
  if (*t != TIMER32_STOPPED && *t > 0) --*t;
}

bool Kill_own_timer(uint32_t id, void (*callback)(uint32_t timer_id)) {
  // Ids count from 1 while the table counts from 0, so id 0 must be refused before it is used as
  // an index.
  if (id < 1 || id > NUM_KTIMERS) return false;
  const Ktimer_rec& t = Ktimer_table[id - 1];
  if (t.state == 0 || t.callback != callback) return false;
  return Kill_timer(id) == 0;
}

// ---- Unit conversions ------------------------------------------------------------------------
float Deg_c_to_f(float x) { return x * 1.8f + 32; }
float Deg_f_to_c(float x) { return (x - 32) / 1.8f; }
float Psig_to_bar_abs(float x) { return (x + 14.696f) / 14.5038f; }
float Bar_abs_to_psig(float x) { return x / 0.068948f - 14.696f; }

// ---- PI --------------------------------------------------------------------------------------
void Pi_step(float error, float gain, float offset, float period, float reset_time, float min,
             float max, float* output, float* integral) {
  // The integral is recomputed from the limited output, which leaves it unchanged when no limit is
  // hit. With p = 20, an integral of 90 and a maximum of 100, the sum 110 is cut to 100 and the
  // integral becomes 80, so the output starts to fall as soon as the error shrinks.
  const float p = gain * error;
  if (reset_time > 0) *integral += p * period / reset_time;
  *output = Clamp(p + *integral - offset, min, max);
  *integral = offset + *output - p;
}

void Pi_init(Pi_ctrl* r, int32_t reverse, float input_high, float input_low) {
  // Clearing also leaves state at CTRL_IDLE and period at 0. Until the caller sets period, the
  // integral gains nothing.
  std::memset(r, 0, sizeof *r);
  r->reverse = reverse;
  r->input_high = input_high;
  r->input_low = input_low;
  r->gain = 1.0f;
  r->reset_time = 60.0f;
  r->output_max = 100.0f;
  r->adaptive_gain = 1.0f;
  r->adaptive_reset_time = 60.0f;
  r->start_time = Now_sec();
}

void Pi_update(Pi_ctrl* r) {
  if (r->input < r->input_low || r->input > r->input_high)
    r->flags |= CTRL_FLAG_INPUT_INVALID;
  else
    r->flags &= uint8_t(~CTRL_FLAG_INPUT_INVALID);
  const float e = r->reverse ? r->setpoint - r->input : r->input - r->setpoint;
  // output_max doubles as the symmetric error limit, so it must not be negative or the two bounds
  // would cross.
  r->error = Clamp(e, -r->output_max, r->output_max);
  // The flag has to be settled first, so that an active controller freezes in the same update that
  // sees the bad input.
  r->state = Next_state(r->state, r->hold != 0, r->flags);
  switch (r->state) {
    case CTRL_IDLE:
      r->output = 0;
      r->integral = 0;
      break;
    case CTRL_HELD:
      r->integral = 0;
      break;
    default: {
      // The share uses the output of the previous update. An output of 50 over a span of 100 gives
      // 0.5, which makes the output part of the gain factor exactly 1.
      const float span = r->output_max - r->output_min;
      const float share = span != 0 ? r->output / span : 0;
      Adaptive_step(r->error, r->gain, r->reset_time, share, r->period, r->output_min,
                    r->output_max, &r->adaptive_gain, &r->adaptive_reset_time, &r->output,
                    &r->integral);
    }
  }
}

// ---- Staged PI -------------------------------------------------------------------------------
void Pid_init_defaults(Pid_ctrl* r) {
  std::memset(r, 0, sizeof *r);
  r->gain = 5.0f;
  r->reset_time = 240.0f;
  r->output_max = 100.0f;
  r->output_min = 50.0f;
  r->stage_band = 2.0f;
  r->num_stages = 1;
  r->outside_design = 40.0f;
  r->outside_reset = 1;
  r->adaptive_gain = 1.0f;
  r->adaptive_reset_time = 300.0f;
}

namespace {
// Stage target for a design-relative distance d (limited to 1 .. design - 1).
int32_t Pid_stage_target(const Pid_ctrl* r, float d) {
  // A small distance asks for many stages. With a design of 40 and 4 stages, d = 1 gives ceil(3.9)
  // = 4, d = 20 gives 2 and d = 39 gives ceil(0.1) = 1.
  const float D = r->outside_design;
  d = std::max(1.0f, std::min(d, D - 1));
  if (D == 0) return 0;
  return int32_t(std::ceil((D - d) / D * float(r->num_stages)));
}
}  // namespace

void Pid_step(Pid_ctrl* r) {
  if (r->outside < -50 || r->outside > 120) r->outside = 10;
  if (r->input < -50 || r->input > 120)
    r->flags |= CTRL_FLAG_INPUT_INVALID;
  else
    r->flags &= uint8_t(~CTRL_FLAG_INPUT_INVALID);
  // While stages are controlled the error is input minus setpoint whatever reverse says. reverse
  // counts only with output_only, and there a non-zero value selects input minus setpoint, the
  // opposite of its meaning in Pi_update.
  const float e = (!r->output_only || r->reverse) ? r->input - r->setpoint : r->setpoint - r->input;
  r->error = Clamp(e, -20, 20);
  r->state = Next_state(r->state, r->hold != 0, r->flags);
  if (r->state == CTRL_IDLE) {
    r->output = 0;
    r->stages_on = 0;
    r->integral = 0;
    return;
  }
  // output and stages_on keep their last values here, while clearing the integral stops the old
  // one from returning later.
  if (r->state == CTRL_HELD) {
    r->integral = 0;
    return;
  }
  const float share = r->output_max != 0 ? r->output / r->output_max : 0;
  Adaptive_step(r->error, r->gain, r->reset_time, share, r->period, r->output_min, r->output_max,
                &r->adaptive_gain, &r->adaptive_reset_time, &r->output, &r->integral);
  if (r->output_only) return;

  // Stage target from the outside value (or the input's distance from the setpoint), with one
  // degree of hysteresis against the previous target.
  const float d = r->outside_reset ? r->setpoint - r->outside
                                   : r->outside_design - (r->input - r->setpoint);
  // Example with a design of 40, 4 stages and a previous target of 2: d = 19.5 asks for 3, but the
  // retry at 20.5 gives 2 and nothing changes. At d = 18.9 the retry at 19.9 still gives 3, so the
  // target moves.
  int32_t target = Pid_stage_target(r, d);
  if (target > r->stage_target)
    target = Pid_stage_target(r, d + 1);
  else if (target < r->stage_target)
    target = Pid_stage_target(r, d - 1);
  // The PI step has already run, so this scaling first shows in the next output. The two factors
  // nearly cancel (0.7 * 1.4 = 0.98), so a stage change and its reversal leave the integral about
  // where it was.
  if (target > r->stage_target)
    r->integral *= 0.7f;
  else if (target < r->stage_target)
    r->integral *= 1.4f;
  r->stage_target = target;

  // Each latch sets only when the output is within 1 of its limit and the input is beyond the
  // band, and it clears once the input crosses the setpoint. With a setpoint of 70, a band of 2
  // and a minimum of 50, an output of 50.5 at input 67.9 sets the down latch, which then holds
  // until the input exceeds 70.
  if (r->output < r->output_min + 1 && r->input < r->setpoint - r->stage_band)
    r->stage_down_latch = 1;
  else if (r->input > r->setpoint)
    r->stage_down_latch = 0;
  if (r->output > r->output_max - 1 && r->input > r->setpoint + r->stage_band)
    r->stage_up_latch = 1;
  else if (r->input < r->setpoint)
    r->stage_up_latch = 0;

  r->stage_hold = 0;
  // stages_on is already one below the target, which is what the down latch asks for, so the count
  // stays and stage_hold reports it.
  if (r->stage_down_latch && target == r->stages_on + 1) {
    r->stage_hold = 1;
    return;
  }
  // Dropping a latch at either end keeps target plus or minus one within 0 to num_stages.
  if (target >= r->num_stages) r->stage_up_latch = 0;
  if (target <= 0) r->stage_down_latch = 0;
  r->stages_on = target + r->stage_up_latch - r->stage_down_latch;
}

// ---- Neutral zone ----------------------------------------------------------------------------
void Nz_init(Nz_ctrl* r, float bias) {
  // The gains, the divisor and both output limits are 0 after this. Until the caller sets the
  // limits, Nz_update can only give an output of 0.
  std::memset(r, 0, sizeof *r);
  r->zone = 0.1f;
  r->bias = bias;
  r->avg_bias = bias;
  r->rate_decay = 0.5f;
}

void Nz_update(Nz_ctrl* r, int reverse) {
  const float error = reverse ? r->setpoint - r->input : r->input - r->setpoint;
  r->error = error;
  float c = 0;
  // prev_error moves only inside this block, so c is the change since the last accepted sample.
  // When the block is skipped, c stays 0 and the rate below merely decays.
  if (r->last_update != 0 && int32_t(r->last_update) != Now_sec()) {
    c = error - r->prev_error;
    if (c > 0) {
      r->falling_count = 0;
      // Two rises with no fall between them are needed to declare a trend. An unchanged error
      // neither counts nor resets the run.
      if (++r->rising_count >= 2 && !r->rising) {
        r->rising = r->pending = 1;
        r->falling = 0;
      }
    } else if (c < 0) {
      r->rising_count = 0;
      if (++r->falling_count >= 2 && !r->falling) {
        r->falling = r->pending = 1;
        r->rising = 0;
      }
    }
    r->prev_error = error;
  }

  // Back in the zone from the side of the trend: average the bias and pull it to the average.
  if (r->pending && ((r->falling && error >= 0 && error <= 0.1f) ||
                     (r->rising && error >= -0.1f && error <= 0))) {
    // An average of 0 is taken as not yet seeded and starts from the current bias.
    if (r->avg_bias == 0)
      r->avg_bias = r->bias;
    else
      Running_average(&r->avg_bias, r->bias, 4);
    r->pending = 0;
    // The correction goes one way only: a falling trend can lower the bias to the average, and a
    // rising one can raise it. Clearing the trend afterwards means two fresh moves are needed
    // before the next correction.
    if ((r->falling && r->bias > r->avg_bias) || (r->rising && r->bias < r->avg_bias))
      r->bias = r->avg_bias;
    r->rising = r->falling = 0;
    r->rising_count = r->falling_count = 0;
  }

  const float z = r->zone;
  // The error is measured from the edge of the zone, so p starts from 0 there instead of jumping.
  // With a zone of 0.1 and a gain of 10, an error of 0.3 gives 2 and -0.3 gives -2.
  const float p = error > z ? r->gain * (error - z) : (error < -z ? r->gain * (error + z) : 0);

  const float d = std::min(c * r->rate_gain, 5.0f);
  // rate holds the strongest recent change: a larger or opposite d replaces it, otherwise it
  // shrinks by rate_decay. With a decay of 0.5 and no new change, 2.0 goes to 1.5, 1.0, 0.5 and
  // then 0. It is not added to the output and only gates the integral below.
  const bool same_sign = (d > 0) == (r->rate > 0);
  if (d != 0 && (r->rate == 0 || !same_sign || std::fabs(r->rate) < std::fabs(d))) {
    r->rate = d;
  } else if (std::fabs(r->rate) <= r->rate_decay) {
    r->rate = 0;
  } else {
    r->rate += r->rate > 0 ? -r->rate_decay : r->rate_decay;
  }

  float new_bias = r->bias;
  // The bias integrates only when the input is steady or still moving away from the zone. While it
  // is already coming back, rate and p have opposite signs and the bias waits.
  if (r->rate == 0 || (r->rate > 0) == (p > 0))
    new_bias += r->integral_divisor != 0 ? p / r->integral_divisor : 0;
  const float out = p + new_bias;
  if (out < r->output_min) {
    r->output = r->output_min;
  } else if (out > r->output_max) {
    r->output = r->output_max;
  } else {
    // The new bias is stored only when the output is within its limits, which prevents windup. On
    // a limit the old bias stays.
    r->bias = new_bias;
    r->output = out;
  }
}

// ---- Stage and speed -------------------------------------------------------------------------
void Stage_init(Stage_ctrl* r) {
  std::memset(r, 0, sizeof *r);
  r->period = 1;
  r->min_speed = 10.0f;
  r->max_speed = 100.0f;
  r->stages_avail = 4;
  r->neutral_zone = 4.0f;
  r->plus_mult = 0.5f;
  r->minus_mult = 0.7f;
  r->plus_zone_secs = 60;
  r->minus_zone_secs = 120;
  r->plus_secs_mult = 0.3f;
  r->minus_secs_mult = 0.3f;
  r->mode = 3;
  r->gain = 10.0f;
  r->exponent = 2.0f;
  r->zone_secs = 120;
  r->prev_actual = 0.1f;
  r->direction = 1;
}

namespace {
void Stage_pi(Stage_ctrl* r, float lo, float hi) {
  // Unlike Pi_step, the output uses the integral from earlier steps, and this step's share is
  // added afterwards for the next one. zone_secs acts as the reset time, so the shorter times of
  // the outer zones integrate faster.
  const float p = r->gain * r->error;
  r->pi_output = Clamp(p + r->integral, lo, hi);
  r->integral = r->pi_output - p;
  if (r->zone_secs != 0) r->integral += p * r->period / r->zone_secs;
}

// Stopping at 32000 keeps a long wait from wrapping the 16-bit counter back to a small value.
void Raise(uint16_t* counter, uint16_t by) { *counter = uint16_t(std::min(32000, *counter + by)); }

void Stage_up(Stage_ctrl* r) {
  // The counters restart only when a stage is really added, so each further stage has to wait its
  // full time again.
  if (r->stages_on < r->stages_avail) {
    ++r->stages_on;
    r->plus_counter = r->minus_counter = 0;
  }
}
void Stage_down(Stage_ctrl* r) {
  --r->stages_on;
  r->plus_counter = r->minus_counter = 0;
}

void Stage_mode1(Stage_ctrl* r) {
  // The trend keeps four fifths of its old value: from 0, a jump of 1 gives 0.2. In zones -1 to 1
  // its sign picks the counter to raise, and a trend of exactly 0 counts as falling. The outer
  // zones raise their own counter regardless.
  r->trend = (4 * r->trend + (r->actual - r->prev_actual)) / 5;
  r->prev_actual = r->actual;
  r->direction = r->trend > 0 ? 1 : -1;
  uint16_t* dir_counter = r->direction > 0 ? &r->plus_counter : &r->minus_counter;
  const uint16_t plus2 = uint16_t(r->plus_zone_secs * r->plus_secs_mult);
  const uint16_t minus2 = uint16_t(r->minus_zone_secs * r->minus_secs_mult);
  switch (r->zone) {
    // Time spent here is counted but switches nothing, so it shortens the wait once zone 1 or -1
    // is entered.
    case 0: Raise(dir_counter, r->period); break;
    case 1:
      Raise(dir_counter, r->period);
      if (r->plus_counter >= r->plus_zone_secs) Stage_up(r);
      break;
    case 2:
      Raise(&r->plus_counter, r->period);
      if (r->plus_counter >= plus2) Stage_up(r);
      break;
    case -2:
      Raise(&r->minus_counter, r->period);
      if (r->stages_on > 0 && r->minus_counter >= minus2) Stage_down(r);
      break;
    case -1:
      Raise(dir_counter, r->period);
      if (r->stages_on > 0 && r->minus_counter >= r->minus_zone_secs) Stage_down(r);
      break;
    default:
      r->stages_on = 0;
      r->plus_counter = r->minus_counter = 0;
  }
}

// Drop and rise points of the PI output for n running stages (ramp together).
void Stage_mode2_points(const Stage_ctrl* r, float f, float* l, float* rise) {
  // f is split into N + 1 steps, and the drop point lies two steps below the rise point, which
  // gives hysteresis. With f = 31.6 and N = 4, two running stages drop at 6.3 and rise at 19.0.
  // With all stages running the rise point becomes max_speed, which frees the full speed range.
  const int n = r->stages_on, N = r->stages_avail;
  *l = std::max(0.01f, (n - 1) * f / (N + 1));
  *rise = n < N ? std::min(f, f * (n + 1) / (N + 1)) : r->max_speed;
}

void Stage_mode2(Stage_ctrl* r) {
  r->min_speed = std::max(r->min_speed, 0.01f);
  const float max = r->max_speed;
  // This inverts the speed curve to find the PI output that yields min_speed. For 10 of 100 with
  // exponent 2 it is sqrt(0.1) * 100 = 31.6.
  const float f = max != 0 ? std::pow(r->min_speed / max, 1 / r->exponent) * max : 0;
  float l, rise;
  Stage_mode2_points(r, f, &l, &rise);
  // The comparison uses the PI output of the previous step, and at most one stage changes per
  // step. The points are then recomputed so that Stage_pi limits the output to the band of the new
  // stage count.
  if (r->pi_output >= rise && r->stages_on < r->stages_avail) {
    ++r->stages_on;
    Stage_mode2_points(r, f, &l, &rise);
  } else if (r->pi_output <= l && r->stages_on > 0) {
    --r->stages_on;
    Stage_mode2_points(r, f, &l, &rise);
  }
  Stage_pi(r, l, rise);
  if (r->stages_on <= 0 || max == 0) {
    r->speed = 0;
    return;
  }
  r->speed = std::pow(std::max(r->pi_output, 0.01f) / max, r->exponent) * max;
  r->speed = Clamp(r->speed, r->min_speed, max);
}

float Stage_mode3_speed(const Stage_ctrl* r) {
  // The demand is spread over the running stages before the curve is applied. With 4 available and
  // an output of 50, two stages run at 100 percent and four at 25. stages_on and max_speed must
  // not be 0.
  const float max = r->max_speed;
  return std::pow(r->stages_avail * r->pi_output / r->stages_on / max, r->exponent) * max;
}

void Stage_mode3(Stage_ctrl* r) {
  r->min_speed = std::max(r->min_speed, 0.01f);
  const float max = r->max_speed;
  const int N = r->stages_avail;
  if (max == 0 || N == 0) {
    r->speed = 0;
    r->stages_on = 0;
    return;
  }
  const float b = std::pow(r->min_speed / max, 1 / r->exponent);
  Stage_pi(r, 0, max);
  if (r->stages_on > 0) {
    bool added = false;
    // share is the output at which the running stages reach full speed, 50 for 2 of 4. Pinning the
    // output there lets the third stage join at (4 * 50 / 3 / 100)^2, about 44 percent each. The
    // added flag then prevents a drop in the same step.
    const float share = r->stages_on * max / N;
    if (share <= r->pi_output && r->stages_on < N) {
      r->pi_output = share;
      ++r->stages_on;
      added = true;
    }
    r->pi_output = std::max(r->pi_output, 0.01f);
    r->speed = Stage_mode3_speed(r);
    // A stage drops when the rest can carry the demand well below full speed, or when the speed
    // falls under the minimum. With 3 of 4 running the first test trips at an output of 25, and
    // the remaining two then run at 25 percent.
    if (!added && ((r->stages_on - 2) * max / N >= r->pi_output || r->speed < r->min_speed)) {
      if (r->stages_on == 1) {
        r->speed = 0;
        r->stages_on = 0;
        // This cancels the proportional part, so at an unchanged error the next PI output starts
        // from 0.
        r->integral = -r->gain * r->error;
      } else {
        --r->stages_on;
        r->speed = Stage_mode3_speed(r);
      }
    }
    if (r->pi_output <= 0.02f) r->stages_on = 0;
  } else {
    r->speed = 0;
    // The threshold is the output at which a single stage would run at min_speed: 0.316 * 100 / 4
    // = 7.9. The final clamp starts that stage at min_speed.
    if (r->pi_output > b * max / N) r->stages_on = 1;
  }
  if (r->stages_on > 0)
    r->speed = Clamp(r->speed, r->min_speed, max);
  else
    r->speed = 0;
}
}  // namespace

void Stage_step(Stage_ctrl* r) {
  if (r->inputs_valid != 1) {
    r->integral = r->pi_output = r->speed = 0;
    r->stages_on = 0;
    r->plus_counter = r->minus_counter = 0;
    return;
  }
  r->error = r->actual - r->target;
  // With a target of 100 and the initial settings, h = 2, p = 2 and m = 2.8. Zone 2 starts at 104,
  // zone 1 at 102, zone 0 lies above 98, zone -1 above 95.2, and zone -2 is the rest. In the outer
  // zones the error is cut to 4 and -4.8.
  const float h = r->neutral_zone / 2, p = r->neutral_zone * r->plus_mult,
              m = r->neutral_zone * r->minus_mult;
  if (r->actual >= r->target + h + p) {
    r->zone = 2;
    r->zone_secs = uint16_t(r->plus_zone_secs * r->plus_secs_mult);
    r->error = h + p;
  } else if (r->actual >= r->target + h) {
    r->zone = 1;
    r->zone_secs = r->plus_zone_secs;
  } else if (r->actual >= r->target) {
    r->zone = 0;
    r->zone_secs = r->plus_zone_secs;
  } else if (r->actual > r->target - h) {
    r->zone = 0;
    r->zone_secs = r->minus_zone_secs;
  } else if (r->actual > r->target - h - m) {
    r->zone = -1;
    r->zone_secs = r->minus_zone_secs;
  } else {
    r->zone = -2;
    r->zone_secs = uint16_t(r->minus_zone_secs * r->minus_secs_mult);
    r->error = -h - m;
  }
  switch (r->mode) {
    case 2: Stage_mode2(r); break;
    case 3: Stage_mode3(r); break;
    default: Stage_mode1(r); break;
  }
}

// ---- Psychrometrics --------------------------------------------------------------------------
float Dewpoint_f(float temp_f, float rh) {
  // The logarithm below has no finite value at 0.
  if (rh < 0.1f) rh = 0.1f;
  const float tc = (temp_f - 32) / 1.8f;
  const float f = (17.27f * tc / (tc + 237.3f) + std::log(rh / 100)) / 17.27f;
  if (f == 1.0f) return 0;
  return 237.3f * f / (1 - f) * 1.8f + 32;
}

float Sat_vapour_pressure(float temp_c) {
  return 6.1078f * std::exp(17.27f * temp_c / (temp_c + 237.3f));
}

float Wet_bulb_c(float temp_c, float dewpoint_c, float pressure_hpa) {
  if (pressure_hpa == 0) pressure_hpa = 1013;
  float lo = std::min(temp_c, dewpoint_c), hi = std::max(temp_c, dewpoint_c);
  // The dew point fixes the actual vapour pressure of the air. The residual r falls as tw rises,
  // so a negative r means tw is too high and becomes the new upper end.
  const float e = Sat_vapour_pressure(dewpoint_c);
  float tw = (lo + hi) / 2;
  // The residual falls below 0.01 hPa long before the bracket collapses; the cap only stops a
  // bracket that float precision can no longer halve.
  for (int i = 0; i < 200; ++i) {
    tw = (lo + hi) / 2;
    const float r = (1 + 0.00115f * tw) * 0.00066f * pressure_hpa * (temp_c - tw) -
                    Sat_vapour_pressure(tw) + e;
    if (std::fabs(r) < 0.01f) break;
    if (r < 0)
      hi = tw;
    else
      lo = tw;
  }
  return tw;
}

float Wet_bulb_f(float temp_f, float rh) {
  // Both limits are applied before Dewpoint_f, so the dew point and the wet bulb use the same
  // temperature. The pressure of 0 selects the default of 1013 hPa.
  rh = Clamp(rh, 0, 100);
  temp_f = Clamp(temp_f, -50, 150);
  return Wet_bulb_c((temp_f - 32) / 1.8f, (Dewpoint_f(temp_f, rh) - 32) / 1.8f, 0) * 1.8f + 32;
}
