// Configured alarm checks: a value is judged against the alarm's configuration slot, the trip
// delay runs, and the raise or return to normal goes to ALRM. Also the one- and three-second
// ticks of the alarm task, the trip counter of count alarms and the schedule tests.
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"

namespace {

// Judges one reading at a time: Checked_slot finds the configuration slot, Judge compares the
// reading, and Trip_pending or Trip_reset moves the slot's trip timer and messages ALRM. The timer
// carries the state between calls: idle means no trip, a positive number is seconds left, and 0
// means the raise may go. Alrm_tick only counts down; the raise waits for the next check that
// still finds the condition true. Slots count from 0 here but database elements from 1.
int Slot_get(int pnum, int slot) { return Db_getval(pnum, slot + 1); }
void Slot_put(int pnum, int slot, int32_t v) { Db_putval(v, pnum, slot + 1); }

// Unit 0 is seconds, 1 minutes and anything else hours, so a count of 5 gives 5, 300 or 18000.
int32_t To_secs(int count, int unit) { return count * (unit == 0 ? 1 : unit == 1 ? 60 : 3600); }

// Tenths of a real value: plus or minus 0.05 by sign, times 10, truncated toward zero.
int32_t To_tenths(double v) { return int32_t((v >= 0 ? v + 0.05 : v - 0.05) * 10.0); }

void Trip_pending(int slot, int32_t r) {
  const int32_t timer = Slot_get(acfg_trip_timer, slot);
  // The timer stays at 0 after the delay, so each further check that finds the condition true
  // sends the raise again, which makes up for one lost for want of a buffer.
  if (timer == 0) {
    Alarm_send_configured(uint16_t(slot), 1, r);
    return;
  }
  // A positive timer is still counting down; setting it again here would put the raise off with
  // each new check.
  if (timer != int32_t(ALARM_TIMER_IDLE)) return;
  const Alarm_def_rec* d = Alarm_def_of(Slot_get(acfg_lookup, slot));
  int32_t delay = To_secs(Slot_get(acfg_time_count, slot), Slot_get(acfg_time_unit, slot));
  if (d && d->kind == 1) delay = 0;
  Slot_put(acfg_trip_timer, slot, delay);
  if (delay == 0) {
    Slot_put(acfg_pend_start, slot, 1);
    Alarm_send_configured(uint16_t(slot), 1, r);
  } else {
    Slot_put(acfg_pend_start, slot, Alarm_now());
  }
}

// Sends the return only if there is something to return from: a timer that is not idle, or a log
// entry of this slot still active. The second test catches a return that never reached the log.
void Trip_reset(int slot) {
  bool active = Slot_get(acfg_trip_timer, slot) != int32_t(ALARM_TIMER_IDLE);
  for (int s = 0; !active && s < ALARM_LOG_SIZE; s++)
    if (Db_getval(alog_config_index, s + 1) == slot && Db_getval(alog_status, s + 1) != 0) active = true;
  if (!active) return;
  Alarm_send_configured(uint16_t(slot), 0, 0);
  Slot_put(acfg_trip_timer, slot, ALARM_TIMER_IDLE);
  Slot_put(acfg_pend_start, slot, 0);
}

// The slot of alarm n at (a, b, c), or -1 when the check does nothing.
int Checked_slot(int n, int a, int b, int c) {
  if (unit_type == 82) return -1;
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return -1;
  const int32_t slot = Alarm_parm_get(d->level_pnum, a, b, c, ALARM_NO_SLOT);
  if (slot == ALARM_NO_SLOT || slot < 0 || slot >= ALARM_CFG_SLOTS) return -1;
  const int lvl = Slot_get(acfg_enable, slot);
  // Levels 0, 6 and 255 switch the check off; Alrm_tick skips the same three, so their timers
  // stand still.
  if (lvl == 0 || lvl == 6 || lvl == 255) return -1;
  return slot;
}

// Kinds 6, 9 and 12 trip on a non-zero reading, 7 and 10 on zero, 8 and 11 on a count above
// acfg_cycles; 1, 3 and 5 trip below the setpoint and the rest above it. The value reported is in
// tenths, so on is 10 and a count of 4 is 40.
bool Judge(int slot, bool analog_given, double v, int32_t tenths) {
  const int kind = Slot_get(acfg_level, slot);
  bool cond;
  int32_t r;
  const int32_t sp = Alarm_get_tenths(acfg_setpoint, slot + 1);
  switch (kind) {
    case 6: case 9: case 12: {
      const int32_t iv = analog_given ? int32_t(v) : tenths;
      cond = iv != 0;
      r = cond ? 10 : 0;
      break;
    }
    case 7: case 10: {
      const int32_t iv = analog_given ? int32_t(v) : tenths;
      cond = iv == 0;
      r = iv != 0 ? 10 : 0;
      break;
    }
    case 8: case 11: {
      const int32_t iv = analog_given ? int32_t(v) : tenths;
      cond = iv > Slot_get(acfg_cycles, slot);
      r = iv * 10;
      break;
    }
    default:
      // With a high limit of 400 (40.0), 40.07 becomes 401 and trips; 40.04 becomes 400 and does
      // not, as equality is no trip.
      r = analog_given ? To_tenths(v) : tenths;
      cond = (kind == 1 || kind == 3 || kind == 5) ? r < sp : r > sp;
      break;
  }
  if (cond) Trip_pending(slot, r);
  else Trip_reset(slot);
  return cond;
}

int Test_repeat_count = 0;   // 3-second passes while the test alarm is active
int Tick3_pass = 0;
int Suspend_seconds = 0;

}  // namespace

// Returns whether the condition holds now, which is already true during the trip delay.
bool Alarm_check_value(int n, int a, int b, int c, double value) {
  const int slot = Checked_slot(n, a, b, c);
  if (slot < 0) return false;
  return Judge(slot, true, value, 0);
}

// For kinds judged against a setpoint the value must already be in tenths, 400 for 40.0; being
// unsigned, it cannot carry readings below zero.
bool Alarm_check_int_value(int n, int a, int b, int c, uint16_t value) {
  const int slot = Checked_slot(n, a, b, c);
  if (slot < 0) return false;
  return Judge(slot, false, 0, int32_t(value));
}

void Alarm_send_configured(uint16_t slot, int state, int value) {
  if (slot >= ALARM_CFG_SLOTS) return;
  const Alarm_def_rec* d = Alarm_def_of(Slot_get(acfg_lookup, slot));
  if (!d) return;
  Task_msg* m = nullptr;
  if (!Get_buffer(4, &m)) return;
  int src = SMON;
  switch (d->cls) {
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 17: case 23: case 28: src = REFR; break;
    case 11: src = HVAC; break;
    case 13: src = BOOL; break;
    default: break;
  }
  const uint8_t data[6] = {d->cls, uint8_t(state), uint8_t(slot >> 8), uint8_t(slot & 0xff),
                           uint8_t(value >> 8), uint8_t(value & 0xff)};
  Fill_msg(m,
           {.type = MSG_ALARM, .fc = d->code, .src = (this_unit_addr << 8) | src, .dest = (this_unit_addr << 8) | ALRM,
            .code = 'L', .flags = 3, .answer = ANSWER_REQUEST},
           data, sizeof data);
  Route_task_msg(m);
}

// The caller keeps cursor and times between calls; times needs 9 or 99 elements, depending on the
// alarm number. The new trip is stored at the cursor, then the earlier ones are walked backwards
// and those older than the period are taken off the count.
int Count_trips_in_period(int slot, int count, uint8_t* cursor, uint32_t times[]) {
  if (slot < 0 || slot >= ALARM_CFG_SLOTS || !cursor || !times) return 0;
  const int lookup = Slot_get(acfg_lookup, slot);
  const int ring = (lookup == 81 || lookup == 84) ? 9 : 99;
  if (*cursor >= ring) *cursor = 0;
  int64_t now = Db_getval(syst_current_day_sec);
  times[*cursor] = uint32_t(now);
  int n = count < 0 ? 0 : count;
  if (n > ring) n = ring;
  if (n < ring) n++;
  const int64_t period = To_secs(Slot_get(acfg_time_count, slot), Slot_get(acfg_time_unit, slot));
  int pos = *cursor;
  const int walk = n - 1;
  for (int i = 0; i < walk; i++) {
    pos = pos == 0 ? ring - 1 : pos - 1;
    const int64_t t = times[pos];
    // Times are seconds of the day, so a stored time above now is from before midnight: now 100
    // and t 86350 give 86500 - 86350 = 150 seconds.
    if (now < t) now += 86400;
    if (now - t > period) n--;
  }
  *cursor = uint8_t(*cursor >= ring - 1 ? 0 : *cursor + 1);
  return n < 0 ? 0 : n;
}

bool Acfg_schedule_active(int slot) {
  if (slot < 0 || slot >= ALARM_CFG_SLOTS) return false;
  const int dow = Db_getval(syst_current_dow);
  // The current day's bit is tested, so the part of a window after midnight needs the new day's
  // bit.
  if (!(Slot_get(acfg_sched_days, slot) & (1 << (dow % 7)))) return false;
  const int on = Slot_get(acfg_sched_on, slot), off = Slot_get(acfg_sched_off, slot);
  const int t = Db_getval(syst_current_time);
  if (on < off) return on <= t && t < off;
  return t >= on || t < off;
}

// The stop itself is outside the window. A start above the stop runs over midnight, as 1320 to 360
// is open at 100; equal ends mean open all day.
bool Alarm_window_open(int start, int stop, int now) {
  if (start < stop) return start <= now && now < stop;
  return now >= start || now < stop;
}

// Returns the number of the first schedule in force, or 0 for none. A dimension list passed in is
// changed: its DK_SCHED element stays at the last schedule looked at.
int Schedule_is_active(int count_pnum, int on_pnum, int off_pnum, int days_pnum, int hdays_pnum, int32_t* dimlist) {
  Dimlist local = {};
  int32_t* dl = dimlist ? dimlist : reinterpret_cast<int32_t*>(&local);
  const int n = Db_getval(count_pnum, DIMLIST, dl);
  const int bits = Db_getval(syst_current_bit_day);
  const int now = Db_getval(syst_current_time);
  for (int i = 1; i <= n; i++) {
    dl[DK_SCHED] = i;
    const int days = Db_getval(days_pnum, DIMLIST, dl);
    const int hdays = hdays_pnum ? Db_getval(hdays_pnum, DIMLIST, dl) : 0;
    if (!((days & bits & 0xff) || (hdays & (bits >> 8) & 0xff))) continue;
    const int start = int16_t(Db_getval(on_pnum, DIMLIST, dl));
    const int stop = int16_t(Db_getval(off_pnum, DIMLIST, dl));
    if (Alarm_window_open(start, stop, now)) return i;
  }
  return 0;
}

void Alrm_tick() {
  if (Db_getval(acfg_suspend) == 1) {
    const int32_t left = Db_getval(acfg_suspend_timer);
    // A timer of 0 is a suspension without an end. Otherwise it holds minutes, taken down once in
    // 60 ticks, and the trip timers do not move meanwhile.
    if (left != 0 && ++Suspend_seconds >= 60) {
      Suspend_seconds = 0;
      Db_putval(left - 1, acfg_suspend_timer);
      if (left - 1 == 0) Db_putval(0, acfg_suspend);
    }
  } else {
    for (int s = 0; s < ALARM_CFG_SLOTS; s++) {
      const int lvl = Slot_get(acfg_enable, s);
      if (lvl == 0 || lvl == 6 || lvl == 255) continue;
      const int32_t t = Slot_get(acfg_trip_timer, s);
      if (t == int32_t(ALARM_TIMER_IDLE) || t == 0) continue;
      Slot_put(acfg_trip_timer, s, t - 1);
      if (t - 1 == 0) Slot_put(acfg_pend_start, s, 1);
    }
  }
  // The override timers: one per networked-controller input, 162 elements and no more.
  for (int i = 1; i <= 162; i++) {
    const int32_t t = Db_getval(alma_override_timer, i);
    if (t == int32_t(ALARM_TIMER_IDLE)) continue;
    Db_putval(t - 1 <= 0 ? int32_t(ALARM_TIMER_IDLE) : t - 1, alma_override_timer, i);
  }
  for (int ch = 1; ch <= ALARM_DIAL_CHANNELS; ch++) {
    const int32_t t = Db_getval(comm_phone_dial_delay, ch);
    if (t == 0xffff) continue;
    // 0xffff marks a delay that has run out; Dial_channel_due waits for it.
    Db_putval(t - 1 <= 0 ? 0xffff : t - 1, comm_phone_dial_delay, ch);
  }
  if (Db_getval(alms_test_alarm) != 0 && Db_getval(acfg_test_select_rate) == 2) {
    const int32_t t = Db_getval(acfg_test_timer);
    if (t != int32_t(ALARM_TIMER_IDLE)) {
      if (t - 1 <= 0) {
        Alarm_post(ALARM_TEST, this_unit_addr, 0, 0, 1);
        Db_putval(To_secs(Db_getval(acfg_test_time_count), Db_getval(acfg_test_time_unit)), acfg_test_timer);
      } else {
        Db_putval(t - 1, acfg_test_timer);
      }
    }
  }
}

void Alrm_tick3() {
  if (Tick3_pass % 3 == 0) {
    const int manual = Db_getval(acfg_internal_relay_manual);
    if (manual == 1) Alarm_relay_message(this_unit_addr, 1, 1, 0);
    else if (manual == 2) Alarm_relay_message(this_unit_addr, 1, 0, 1);
  }
  Tick3_pass++;
  const int stat = Db_getval(alms_test_alarm_stat);
  // An active test alarm is followed even after the test is switched off, so that it can still be
  // cleared below.
  if (Db_getval(alms_test_alarm) == 0 && stat != 1) return;
  if (Db_getval(acfg_test_select_rate) == 1) {
    const int d = 1 << (Db_getval(syst_current_dow) % 7);
    if (d != Db_getval(acfg_test_sched_lastday) && (Db_getval(acfg_test_sched_days) & d) &&
        Db_getval(syst_current_time) >= Db_getval(acfg_test_sched_time)) {
      Alarm_post(ALARM_TEST, this_unit_addr, 0, 0, 1);
      Db_putval(d, acfg_test_sched_lastday);
    }
  }
  if (Db_getval(alms_test_alarm_stat) == 1) {
    const int need = Db_getval(acfg_test_time_unit) == 0 ? 1 : 10;
    // With need 1 the first pass only counts and the second clears the alarm; with need 10 the
    // eleventh clears it.
    if (Test_repeat_count >= need) {
      Alarm_post(ALARM_TEST, this_unit_addr, 0, 0, 0);
      Test_repeat_count = 0;
    } else {
      Test_repeat_count++;
    }
  } else {
    Test_repeat_count = 0;
  }
}
