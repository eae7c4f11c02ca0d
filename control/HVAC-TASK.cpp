// The HVAC task: start-up steps, the one-second pass with its timer block, the control cycle
// over the units by type, building hours and the HVAC schedule evaluator.
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/HVAC-PRIV.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-TASK.h"

// Ticked once per Hvac_second_pass. Hvac_init fills all words with 0xFFFF before it sets the two
// it starts itself.
uint16_t Hvac_timers[HVAC_TIMER_WORDS];
// The current unit is held here and in the DK_AH entry of Hvac_dims. Change both through
// Hvac_set_unit, because Hvac_type reads this one while Hv, Hput and the point helpers read the
// other.
uint8_t Hvac_unit = 1;
Dimlist Hvac_dims;
uint32_t Hvac_pass_count;
// Counts control cycles, not seconds, so its limit in rtc_safeties_update_interval is in cycles
// too.
uint8_t Hvac_safety_count;
float Hvac_outside_db = 2.0f;
float Hvac_zone_db = 1.0f;
uint8_t Hvac_store_hours;
uint8_t Hvac_start_step;
uint8_t Hvac_fan_type;
uint8_t Hvac_fan_speed_sel;
int32_t Hvac_fan_speed_cmd;
uint8_t Hvac_high_supply;
// Hvac_shutdown_checks sets this to 1 in the cycle that sheds a unit and to 0 in later cycles
// while the status stays 22.
uint8_t Hvac_lshd_flag;
float Hvac_bypass_pos;
uint8_t Hvac_fan_high_on, Hvac_fan_low_on;
float Hvac_cool_sb_offset, Hvac_heat_sb_offset, Hvac_dehum_sb_offset;
uint8_t Hvac_dehum_active;
float Hvac_reclaim_reheat_offset, Hvac_aux_reheat_offset;
float Hvac_damper_pos;
// Units are numbered from 1, hence the extra entry.
Hvac_unit_priv Hvac_u[HVAC_UNITS + 1];

namespace {
uint32_t Hvac_timer_id;
bool Hvac_timer_created;

// Only posts a message; the work itself runs in Hvac_task when MSG_TIMER arrives.
void Hvac_timer_callback(uint32_t id) { Send_timer_msg(id, HVAC, 2); }

// A setting below 1 is raised to 1, so the control cycle cannot get a zero or negative interval.
uint16_t Algo_interval() {
  int v = Db_getval(syst_hvac_algo_interval);
  return uint16_t(v < 1 ? 1 : v);
}
}  // namespace

// ---- Database shorthands ---------------------------------------------------------------------
int32_t Hv(int pnum) { return Db_getval(pnum, DIMLIST, Hvac_dims); }
// Reads with whatever entries Hvac_dims holds now, so the stage or sensor entry must be set before
// a staged parameter is read.
float Hf(int pnum) { return Db_getfval(pnum, DIMLIST, Hvac_dims); }
bool Hv_ok(int pnum, int32_t* v) {
  *v = Db_getval(pnum, DIMLIST, Hvac_dims);
  // Db_last_status describes the latest database call, so it must be tested before another read is
  // made.
  return Db_last_status == AOK;
}
bool Hf_ok(int pnum, float* v) {
  *v = Db_getfval(pnum, DIMLIST, Hvac_dims);
  return Db_last_status == AOK;
}
void Hput(int pnum, int32_t value) { Gl_putval(value, pnum, DIMLIST, Hvac_dims); }
void Hputf(int pnum, double value) { Gl_putfval(value, pnum, DIMLIST, Hvac_dims); }
bool Hpoint(int holder) { return Db_checkbp(holder, DIMLIST, Hvac_dims) != 0; }
// Returns false and leaves value unchanged when the point does not read, so a caller can tell that
// from an input that is off.
bool Hdigi(int holder, int* value) {
  uint8_t b = 0;
  if (!Db_cgetb(&b, digi_current_value, holder, DIMLIST, Hvac_dims)) return false;
  *value = b;
  return true;
}
bool Hanlg(int holder, float* value) {
  float f = 0;
  if (!Db_cgetf(&f, anlg_current_value, holder, DIMLIST, Hvac_dims)) return false;
  *value = f;
  return true;
}
// Here an unreadable point counts as 0; use Hdigi where the difference matters.
int Hdigi_value(int holder) {
  uint8_t b = 0;
  if (!Db_agetb(&b, digi_current_value, holder, DIMLIST, Hvac_dims)) return 0;
  return b;
}
// Returns -1 for an unreadable point, since 0 is a real override status.
int Hdigi_override(int holder) {
  uint8_t b = 0;
  if (!Db_agetb(&b, digi_override_status, holder, DIMLIST, Hvac_dims)) return -1;
  return b;
}
float Hanlg_override_value(int holder) {
  float f = 0;
  Db_agetf(&f, anlg_override_value, holder, DIMLIST, Hvac_dims);
  return f;
}
void Hdigi_put(int holder, int value) {
  Gl_putval(value, digi_current_value, holder, DIMLIST, Hvac_dims);
}
void Hanlg_put(int holder, double value) {
  Gl_putfval(value, anlg_current_value, holder, DIMLIST, Hvac_dims);
}
int Hvac_type() { return Db_getval(hvac_cntl_mthd, Hvac_unit); }
void Hvac_set_unit(int u) {
  Hvac_unit = uint8_t(u);
  Hvac_dims[DK_AH] = u;
}

// ---- Start-up ----------------------------------------------------------------------------------
// Relay outputs tagged "AH": a plain value is cleared; an override that only holds the relay
// (statuses 1, 3 and 5) is released with it.
void Hvac_reset_overrides() {
  // Entry 0 holds the number of points and the point numbers follow from entry 1.
  uint8_t list[257];
  if (Db_getbp(list, 1, "AH") != AOK) return;
  for (int i = 1; i <= list[0]; ++i) {
    const int bp = list[i];
    Bdpt rec;
    Bdpt_decode(&rec, 1, bp);
    const int ovr = Db_getval(digi_override_status, BPINDEX, bp);
    if (Db_last_status != AOK) continue;
    if (ovr == 0) {
      Gl_putval(0, digi_current_value, BPINDEX, bp);
    } else if (ovr == 1 || ovr == 3 || ovr == 5) {
      Gl_putval(0, digi_current_value, BPINDEX, bp);
      Gl_putval(0, digi_override_status, BPINDEX, bp);
    }
  }
}

// Puts the units into their starting state and starts the one-second timer. Statuses are written
// only for units that exist, and the unit count is capped at HVAC_UNITS to stay inside Hvac_u.
void Hvac_init() {
  for (uint16_t& w : Hvac_timers) w = 0xFFFF;
  int n = Db_getval(hvac_num_of_ahu);
  if (n > HVAC_UNITS) n = HVAC_UNITS;
  for (int u = 1; u <= n; ++u) {
    Hvac_unit_priv& p = Hvac_u[u];
    std::memset(&p, 0, sizeof p);
    // Set after the memset, which would clear it, and before the existence test, so units that do
    // not exist get it as well.
    p.co2_vo_pos = Db_getfval(hvdm_min_pos_a_pos, u);
    if (!Db_getval(hvac_ahu_exists, u)) continue;
    Gl_putval(4, hvac_status, u);
    Gl_putval(2, hvac_fan_status, u);
    Gl_putval(3, hvac_damper_status, u);
    Gl_putval(0, hvac_dehum_status, u, RANGE, 1, HVAC_COOL_STAGES);
    for (int s = 1; s <= HVAC_COOL_STAGES; ++s) Gl_putval(8, hvac_cool_status, u, s);
    for (int s = 1; s <= HVAC_RECLAIM_STAGES; ++s) Gl_putval(4, hvac_heat_status, u, s);
    for (int s = 1; s <= HVAC_AUX_STAGES; ++s) Gl_putval(4, hvac_aux_heat_status, u, s);
    Pid_init_defaults(&p.fan_pi);
    Pid_init_defaults(&p.damper_pi);
    Nz_init(&p.gas_ctl, float(Db_getval(hvht_gas_valve_low_fire_pos, u)));
  }
  Hvac_timer_set(&Hvac_timers[HT_ALGO], Algo_interval());
  Hvac_timer_set(&Hvac_timers[HT_RTC_GLOBAL], uint16_t(Db_getval(rtc_global_update_interval)));
  // The timer is created once; running this function again only restarts it. Hvac_reset_state
  // clears the flag after killing the timer.
  if (!Hvac_timer_created) {
    Create_timer(&Hvac_timer_id, 0, Hvac_timer_callback, 0, "HVAC");
    Hvac_timer_created = true;
  }
  Start_timer(Hvac_timer_id, int32_t(Ms_to_ticks(1000)));
}

// ---- Building hours and schedules ---------------------------------------------------------------
namespace {
// Opening and closing HHMM of today (the single active holiday's times on a holiday).
void Today_hours(int* open, int* close) {
  const int hol = Weekday_number();
  if (hol) {
    *open = Db_getval(syst_hol_open_time, hol);
    *close = Db_getval(syst_hol_close_time, hol);
  } else {
    int dow = Db_getval(syst_current_dow);
    // A day number outside 1 to 7 is read as day 7, which keeps the index valid.
    if (dow < 1 || dow > 7) dow = 7;
    *open = Db_getval(syst_building_hours_open, dow);
    *close = Db_getval(syst_building_hours_closed, dow);
  }
}
}  // namespace

void Hvac_store_hours_update() {
  int open = 0, close = 0;
  Today_hours(&open, &close);
  const int now = Db_getval(syst_current_time);
  // HHMM values sort like times, so they are compared directly. When closing is not later than
  // opening, the hours run past midnight: 1800 to 200 covers 2300 and 100. Equal times count as
  // open all day.
  if (close > open)
    Hvac_store_hours = (open <= now && now < close) ? 1 : 0;
  else
    Hvac_store_hours = (now >= open || now < close) ? 1 : 0;
}

// Returns the number of the first schedule active now, or 0 for none, so a lower number wins when
// schedules overlap. The parameter numbers are passed in, which lets different schedule sets share
// this code.
int Hvac_schedule_active(int type_pnum, int count_pnum, int on_pnum, int off_pnum, int days_pnum,
                         int hdays_pnum) {
  const int day_bits = Day_bits_low(), hol_bits = Day_bits_high();
  int n = Db_getval(count_pnum, DIMLIST, Hvac_dims);
  if (n > 12) n = 12;
  // Works on a copy so that the schedule entry does not disturb Hvac_dims for the caller.
  Dimlist d;
  std::memcpy(d, Hvac_dims, sizeof d);
  d[DK_AH] = Hvac_unit;
  for (int i = 1; i <= n; ++i) {
    d[DK_SCHED] = i;
    const int days = Db_getval(days_pnum, DIMLIST, d), hdays = Db_getval(hdays_pnum, DIMLIST, d);
    // A schedule applies when either its weekday bits or its holiday bits match today.
    if (!((day_bits & days) || (hol_bits & hdays))) continue;
    int on = Hhmm_to_min(Db_getval(on_pnum, DIMLIST, d));
    int off = Hhmm_to_min(Db_getval(off_pnum, DIMLIST, d));
    // For type 11 the stored times are offsets from today's opening and closing. With opening at
    // 800 and an offset of 100, on becomes 60 + 480 = 540 minutes, which is 9:00.
    if (Db_getval(type_pnum, DIMLIST, d) == 11) {
      int open = 0, close = 0;
      Today_hours(&open, &close);
      on += Hhmm_to_min(open);
      off += Hhmm_to_min(close);
      // Sums outside the day are held at its first or last minute, because the comparison below
      // works on minutes 0 to 1439.
      on = on < 0 ? 0 : on > 1439 ? 1439 : on;
      off = off < 0 ? 0 : off > 1439 ? 1439 : off;
    }
    const int now = Db_getval(syst_current_day_min);
    // An on time later than the off time runs over midnight: 1320 to 360 is active at 1400 and at
    // 100. Equal times are active all day.
    const bool active = on < off ? (on <= now && now < off) : (now >= on || now < off);
    if (active) return i;
  }
  return 0;
}

// ---- The pass ------------------------------------------------------------------------------------
namespace {
// The local sequence of unit types 0, 1 and 3.
void Local_sequence() {
  float v = 0;
  Hvac_calc_humidity(&v);
  Hvac_control_temp(&v, 1);
  Hvac_control_temp(&v, 0);
  Hvac_calc_return_temp(&v);
  Hvac_calc_supply_temp(&v);
  Hvac_calc_sc4_dewpoints();
  Hvac_calc_enthalpy();
  Hvac_store_hours_update();
  Hvac_unit_control();
  Hvac_apply_outputs();
}

// Runs one control cycle for a unit. The unit must be selected first, since Hvac_type and the
// shorthands used by the called functions depend on it.
void Unit_cycle(int u) {
  Hvac_set_unit(u);
  Hvac_zone_db = Db_getfval(hvac_zone_deadband, u);
  switch (Hvac_type()) {
    case 0:
    case 1:
    case 3:
      Local_sequence();
      break;
    case 2:
      Hvac_shutdown_checks();
      Hvac_rtc_unit();
      break;
    case 4:
    case 5:
      Hvac_ct_unit();
      Hvac_shutdown_checks();
      break;
    case 6:
      // Hvac_pass_count advances with each one-second pass, so this unit type runs only in control
      // cycles whose pass number is a multiple of ten.
      if (Hvac_pass_count % 10 == 0) Hvac_carrier_unit();
      break;
    case 7:
      Hvac_generic_unit();
      break;
    default:
      break;
  }
}
}  // namespace

// Ticks the timers on each call, but goes on to the alarms and units only when the algorithm timer
// allows it.
void Hvac_second_pass() {
  ++Hvac_pass_count;
  for (uint16_t& w : Hvac_timers) Timer_tick(&w);
  if (!Hvac_timer_check_start(&Hvac_timers[HT_ALGO], Algo_interval())) return;
  // The interval is read again for each cycle, so a changed setting takes effect without a
  // restart.
  Hvac_timer_set(&Hvac_timers[HT_ALGO], Algo_interval());
  // The humidity sensors are checked once per cycle for the whole site, with a cleared list
  // holding only the sensor entry rather than the unit's Hvac_dims.
  Dimlist d{};
  for (int a = 1; a <= HVAC_SENSORS; ++a) {
    d[DK_HS] = a;
    float v = 0;
    uint8_t err = 0;
    if (!Db_cgetb(&err, anlg_value_error, glob_inside_humidity, DIMLIST, d) || err) continue;
    if (!Db_cgetf(&v, anlg_current_value, glob_inside_humidity, DIMLIST, d)) continue;
    Alarm_check_value(57, a, 0, 0, v);
  }
  int n = Db_getval(hvac_num_of_ahu);
  if (n == 0) return;
  if (n > HVAC_UNITS) n = HVAC_UNITS;
  Hvac_outside_db = Db_getfval(hvac_outside_deadband, 1);
  ++Hvac_safety_count;
  for (int u = 1; u <= n; ++u) {
    if (!Db_getval(hvac_ahu_exists, u)) continue;
    Unit_cycle(u);
  }
  // Cleared after the loop so that all units in the cycle see the same count. With an interval of
  // 30, they see 30 in the thirtieth cycle and the next cycle starts again at 1.
  if (Hvac_safety_count >= Db_getval(rtc_safeties_update_interval)) Hvac_safety_count = 0;
}

// ---- Task entry ----------------------------------------------------------------------------------
int Hvac_start_state() { return Hvac_start_step; }
uint32_t Hvac_timer() { return Hvac_timer_id; }

void Hvac_reset_state() {
  // The timer is killed while its id is still known, before the id is cleared below.
  if (Hvac_timer_created) Kill_own_timer(Hvac_timer_id, Hvac_timer_callback);
  Hvac_timer_created = false;
  Hvac_timer_id = 0;
  Hvac_start_step = 0;
  Hvac_pass_count = 0;
  Hvac_safety_count = 0;
  for (uint16_t& w : Hvac_timers) w = 0xFFFF;
  std::memset(Hvac_u, 0, sizeof Hvac_u);
  std::memset(Hvac_dims, 0, sizeof Hvac_dims);
  Hvac_unit = 1;
}

// Handles one message and releases its buffer at the end, so a new case must break rather than
// return.
int Hvac_task(Task_msg* msg) {
  Stamp_task_entry(HVAC);
  switch (msg->type) {
    case MSG_INITIALIZE:
      // Each MSG_INITIALIZE performs one step: first the relay overrides, then Hvac_init. Further
      // ones switch between step 2, where the passes run, and step 3, where they are held.
      switch (Hvac_start_step) {
        case 0:
          Hvac_reset_overrides();
          Hvac_start_step = 1;
          break;
        case 1:
          Hvac_init();
          Hvac_start_step = 2;
          break;
        case 2:
          Start_timer(Hvac_timer_id, 0);
          Hvac_start_step = 3;
          break;
        default:
          Start_timer(Hvac_timer_id, int32_t(Ms_to_ticks(1000)));
          Hvac_start_step = 2;
          break;
      }
      break;
    case MSG_TIMER:
      // A timer message that arrives outside step 2 is dropped without restarting the timer.
      if (Hvac_start_step == 2) {
        Hvac_second_pass();
        Hvac_rtc_global_update();
        // The next second is requested after the work is done, so a long pass delays the following
        // one.
        Start_timer(Hvac_timer_id, int32_t(Ms_to_ticks(1000)));
      }
      break;
    default:
      break;
  }
  Release_buffer(msg, HVAC);
  return 0;
}
