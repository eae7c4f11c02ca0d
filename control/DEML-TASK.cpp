// The demand-limit task DEML: averages the chosen meter's demand readings (function code 940 from
// the system task) over a window of 15, 20 or 30 readings and steps this controller's
// demand-limit step up above a share of the hourly limit and down below another share.
#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-TASK.h"

namespace {

constexpr int kRing = 30;
constexpr uint32_t kTickMs = 1000;
constexpr int kSeedReadings = 4;

struct Deml_state {
  int reading_state = 0;    // 0 ignore, 1 start collecting, 2 seeding, 3 running
  int seed_count = 0;
  uint32_t seed_sum = 0;    // wide enough for four readings of any size
  int index = 0;
  int mode = 0xff;          // no mode yet: the first mode update counts as a change
  uint32_t timer = 0;
  bool timer_created = false;
};
Deml_state D;

int Own_step_index() { return this_unit_addr % 10 + 1; }

void Deml_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, DEML, 2); }

bool Switch_on(int holder) {
  int32_t v;
  return Digi_read(Sget(holder), &v) == 0 && v != 0;
}

void Deml_mode_update() {
  const int emergency = Sget(dlim_use_emon) != 0 && Switch_on(dlim_emergency_switch);
  const int coupling = Sget(dlim_coupling_switch_enable) != 0 && Switch_on(dlim_coupling_switch);
  const int mode = 2 * emergency + coupling;
  if (mode == D.mode) return;
  D.mode = mode;
  int step = Sget(dlim_soft_start_step, mode + 1) & 0x7f;
  if (mode >= 2) step |= 0x80;
  Sput(dlim_current_step, step, Own_step_index());
  Sput(dlim_average, 0);
  Sput(dlim_pct_of_load, 0);
  D.reading_state = 1;
}

void Deml_step() {
  const int w = Sget(dlim_window_size);
  const uint32_t n = w == 1 ? 20 : w == 2 ? 30 : 15;
  uint32_t sum = 0;
  for (uint32_t k = 0; k < n; ++k) sum += uint32_t(Sget(dlim_sample_array, (D.index - int(k) + kRing) % kRing + 1));
  uint32_t avg;
  const int meter = Sget(dlim_use_emon);
  if (meter != 0 && Sget(emon_is_an_emon, meter) == 1)
    avg = w == 0 ? sum : w == 1 ? sum * 3 / 4 : sum / 2;
  else
    avg = sum / n;
  avg /= 10;
  Sput(dlim_average, int32_t(avg));

  const int hour = Sget(syst_current_time) / 100;
  uint32_t limit;
  uint32_t highest;
  if (D.mode < 2) {
    limit = uint32_t(Sget(dlim_max_normal_load, hour + 1));
    highest = uint32_t(Sget(dlim_normal_num_of_steps));
  } else {
    limit = uint32_t(Sget(dlim_max_emergency_load));
    highest = uint32_t(Sget(dlim_emergency_num_of_steps)) | 0x80;
  }
  if (D.mode == 1 || D.mode == 3) limit /= 2;
  // The share is a byte: a demand above 255 % of the limit reads 255 % (a larger value would be
  // refused and leave the last share standing).
  const uint32_t pct = limit ? avg * 100 / limit : 100;
  Sput(dlim_pct_of_load, int32_t(pct > 255 ? 255 : pct));

  uint32_t step = uint32_t(Sget(dlim_current_step, Own_step_index()));
  if (avg > uint32_t(Sget(dlim_shed_over_pct)) * limit / 100) {
    if (step < highest) step += 1;
  } else if (avg < uint32_t(Sget(dlim_restart_under_pct)) * limit / 100) {
    if ((step & 0x7f) > 0) step -= 1;
  }
  Sput(dlim_current_step, int32_t(step), Own_step_index());
}

// A power reading: signed tenths of a kW. A negative demand (a meter feeding back) counts as 0.
void Deml_reading(const Task_msg* msg) {
  int32_t r = int16_t(uint16_t(msg->data[0] | (msg->data[1] << 8)));
  if (r < 0) r = 0;
  switch (D.reading_state) {
    case 1:
      D.seed_count = 0;
      D.seed_sum = 0;
      D.reading_state = 2;
      break;
    case 2:
      if (D.seed_count < kSeedReadings) {
        D.seed_sum += uint32_t(r);
        ++D.seed_count;
        break;
      }
      for (int k = 1; k <= kRing; ++k) Sput(dlim_sample_array, int32_t(D.seed_sum / kSeedReadings), k);
      D.index = 0;
      Deml_step();
      D.index = 1;
      D.reading_state = 3;
      break;
    case 3:
      Sput(dlim_sample_array, r, D.index + 1);
      Deml_step();
      D.index = (D.index + 1) % kRing;
      break;
    default:
      break;
  }
}

}  // namespace

uint32_t Deml_timer_id() { return D.timer; }

void Deml_reset_state() {
  if (D.timer_created) Kill_own_timer(D.timer, Deml_timer_callback);
  D = Deml_state{};
}

int Deml_task(Task_msg* msg) {
  switch (msg->type) {
    case MSG_INITIALIZE:
      if (!D.timer_created) {
        Create_timer(&D.timer, 0, Deml_timer_callback, 0, "DEML");
        D.timer_created = true;
      }
      Start_timer(D.timer, int32_t(Ms_to_ticks(kTickMs)));
      break;
    case MSG_TIMER:
      Deml_mode_update();
      Start_timer(D.timer, int32_t(Ms_to_ticks(kTickMs)));
      break;
    case MSG_TASK:
      Deml_reading(msg);
      break;
    default:
      break;
  }
  Release_buffer(msg, DEML);
  return 0;
}
