// Alarm output channels and actions: 21 channels (alarm relays 1..10, two local outputs, eight
// dial channels, the alarm box) react to the raises and returns to normal of the alarms whose
// action column they select, each with a delay, a duration, a stop mode and a repeat.
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"

namespace {

// Values stored in acfg_action_stop. The two _REP modes stop like their plain counterparts, but
// the repeat timer can later start the channel again.
enum { STOP_TIME = 0, STOP_ACK = 1, STOP_CLEAR = 2, STOP_TIME_REP = 3, STOP_ACK_REP = 4 };

// Channels are counted from 0 in this code and from 1 in the database, hence the ch + 1 in the
// lookups.
int Action_sel(int ch, int column) { return Alarm_get_at(acfg_action_sel, ch + 1, column); }
int Stop_mode(int ch) { return Alarm_get_at(acfg_action_stop, ch + 1); }
int32_t Secs(int value, int unit) { return unit == 1 ? value * 60 : value; }
int32_t Duration_secs(int ch) { return Secs(Db_getval(acfg_action_dur, ch + 1), Db_getval(acfg_action_dur_uom, ch + 1)); }
int32_t Delay_secs(int ch) { return Secs(Db_getval(acfg_action_dly, ch + 1), Db_getval(acfg_action_dly_uom, ch + 1)); }
// Channels 12..19, the dial channels, are left out; they are armed through flags in the log
// instead of being switched on and off.
bool Has_local_output(int ch) { return ch <= 11 || ch == 20; }

// Actions 9..16 share the columns of 1..8, so action 11 uses column 3. Action 0 stays 0 and 17
// gives 9, which is why callers check for 1..8 before using the result.
int Column_of(int action) { return action > 8 ? action - 8 : action; }
int Entry_column(int s) { return Column_of(Alarm_log_get(alog_action, s)); }

void Start_t(int which, int ch, int32_t secs) {
  const uint32_t id = Alarm_timer_id(which, ch);
  // A zero or negative time becomes one tick, because starting a timer with 0 is how Stop_t stops
  // it; the expiry must still come.
  if (Alarm_timers_created()) Start_timer(id, secs <= 0 ? 1 : int32_t(Ms_to_ticks(uint32_t(secs) * 1000)));
}
void Stop_t(int which, int ch) {
  if (Alarm_timers_created()) Start_timer(Alarm_timer_id(which, ch), 0);
}
bool Running(int which, int ch) { return Alarm_timers_created() && Read_timer(Alarm_timer_id(which, ch)) > 0; }

// Board point of alarm relay r (1..10) on this controller, 0 when none.
int Relay_point(int r) { return Db_getval(glob_alarm_relay, r); }

void Relay_output(int r, bool on) {
  const int p = Relay_point(r);
  if (p < 1 || p > 255) return;
  // A point with an override status is left as it is, for switching off as well as on.
  if (Db_getval(digi_override_status, BPINDEX, p) != 0) return;
  // The enabling input only guards switching on: with no valid input, or an input at 0, the relay
  // stays as it was. Switching off skips this test.
  if (on && Db_getval(glob_oab_enable_oi_needed, r) == 1) {
    const int in = Alarm_parm_get(glob_oab_enable_oi, r, 0, 0, 0);
    if (in < 1 || in > 255 || Db_getval(digi_current_value, BPINDEX, in) == 0) return;
  }
  Db_putval(on ? 1 : 0, digi_current_value, BPINDEX, p);
}

// The alarm box of this unit (its unit number on the local network).
void Alarm_box(bool on) {
  if (Db_getval(acfg_internal_relay_manual) == 0 && this_74_addr != 0) {
    const int e = this_74_addr + 1;
    // Written only on a change, so repeated calls with the same state cause no database write.
    if (Db_getval(acfg_buzz_led_oab_state, e) != (on ? 1 : 0)) Db_putval(on ? 1 : 0, acfg_buzz_led_oab_state, e);
  }
}

// Sends the relay command to the relay's unit (and to the logger unit).
void Relay_command(int relay, int on, int kind) {
  const uint8_t data[3] = {uint8_t(relay), uint8_t(on), uint8_t(kind)};
  const uint16_t src = uint16_t((this_unit_addr << 8) | ALRM);
  const uint16_t units[2] = {uint16_t(Db_getval(acfg_rly_740_addr, relay)), uint16_t(Db_getval(acfg_logger_addr))};
  // With a logger configured the same command goes out twice, first to the relay's unit and then
  // to the logger's. If no buffer is available, the remaining sends are dropped.
  for (int k = 0; k < (Db_getval(acfg_logger) != 0 ? 2 : 1); k++) {
    Task_msg* m = Alarm_wait_buffer(0);
    if (!m) return;
    Fill_task_msg(m, FC_ALARM_RELAY, src, uint16_t((units[k] << 8) | ALRM), 0, 0, 2, 2, data, 3);
    m->length = 3;
    Route_task_msg(m);
  }
}

// Arms (1 -> 2) the dial flags of the dial channel's entries.
void Dial_arm(int ch) {
  // Channels 12..19 map to dial flag columns 1..8, so channel 14 uses column 3.
  const int d = ch - 12;
  for (int s = 0; s < ALARM_LOG_SIZE; s++) {
    const int col = Entry_column(s);
    if (col < 1 || col > 8 || Action_sel(ch, col) == 0) continue;
    // Only a flag at 1 moves on, so calling this again for an entry already at 2, or one at 0,
    // changes nothing.
    if (Alarm_get_at(alog_dial_flags, s + 1, d + 1) == 1) Db_putval(2, alog_dial_flags, s + 1, d + 1);
  }
}

void Deactivate(int ch, int kind) {
  // The kind travels with the command because Alarm_relay_message treats 4 differently from 1..3.
  if (ch <= 9) Relay_command(ch + 1, 0, kind);
  else if (ch <= 11) Db_putval(0, acfg_action_comp_state, ch + 1);
  else if (ch <= 19) Dial_arm(ch);
  else {
    Alarm_box(false);
    Db_putval(0, acfg_action_comp_state, ch + 1);
  }
}

// The columns whose raises the channel serves (its selection in the column, and unless `any_hour`
// allowed at this hour), each looked up the first time a walk of the log asks for it.
class Served_columns {
 public:
  explicit Served_columns(int ch, bool any_hour = false) : ch_(ch), any_hour_(any_hour) {}
  bool operator()(int col) {
    if (col < 1 || col > 8) return false;
    int8_t& k = known_[col - 1];
    // -1 means not looked up yet. The answer includes the hour test, so an object should serve one
    // walk and not be kept.
    if (k < 0) {
      const int sel = Action_sel(ch_, col);
      k = sel != 0 && (any_hour_ || Alarm_hours_allow(sel));
    }
    return k != 0;
  }

 private:
  int ch_;
  bool any_hour_;
  int8_t known_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// An entry still needs the channel (stop kind 1): an active one it serves, unless acknowledged
// under a stop at acknowledgement (or its repeat running), or a returned one of actions 1..11
// not acknowledged.
bool Channel_in_demand(int ch) {
  Served_columns served(ch);
  // Three states: -1 unread, 0 no, 1 yes. The stop mode and timer are thus read at most once per
  // walk, and not at all without an active entry.
  int acked_stops = -1;   // the channel stops at acknowledgement now; read at the first active entry
  return Alarm_find_entry([&](int s) {
    if (!served(Entry_column(s))) return false;
    const bool acked = Alarm_log_get(alog_acknowledge, s) != 0;
    if (Alarm_log_get(alog_status, s) == 1) {
      if (acked_stops < 0) {
        const int mode = Stop_mode(ch);
        acked_stops = mode == STOP_ACK || (mode == STOP_ACK_REP && Running(ALRM_T_REPEAT, ch));
      }
      return !(acked && acked_stops);
    }
    // A returned entry with action 10 keeps the channel on until it is acknowledged, while one
    // with action 12 releases it at once.
    return Alarm_log_get(alog_action, s) < 12 && !acked;
  });
}

// An active entry the channel serves is not acknowledged.
bool Channel_unacked(int ch) {
  Served_columns served(ch);
  return Alarm_find_entry([&](int s) {
    return served(Entry_column(s)) && Alarm_log_get(alog_status, s) == 1 &&
           Alarm_log_get(alog_acknowledge, s) == 0;
  });
}

// Stricter than Channel_in_demand: an entry holds the channel until it has both returned and been
// manually cleared, whatever the hour or its acknowledgement.
bool Channel_needed(int ch) {
  Served_columns selected(ch, true);
  return Alarm_find_entry([&](int s) {
    if (!selected(Entry_column(s))) return false;
    const bool back = Alarm_log_get(alog_status, s) == 0 && Alarm_log_get(alog_secs_cleared, s) != 0;
    const bool reset = Alarm_log_get(alog_secs_man_cleared, s) != 0;
    return !(back && reset);
  });
}

}  // namespace

bool Alarm_hours_allow(int selection) {
  if (selection == 1) return true;
  if (selection != 2 && selection != 3) return false;
  // Shifts the weekday by one into the 1..7 index of the hours tables: 1 becomes 2, and 7 wraps to
  // 1.
  const int dow = Db_getval(syst_current_dow) % 7 + 1;
  // Turns a clock number into minutes of the day: 1730 gives 17 * 60 + 30 = 1050.
  auto minutes = [](int hhmm) { return hhmm / 100 * 60 + hhmm % 100; };
  const int open = minutes(Db_getval(syst_building_hours_open, dow));
  int closed = minutes(Db_getval(syst_building_hours_closed, dow));
  // A closing time of 0 is taken as midnight at the end of the day, so the open period can run to
  // minute 1440.
  if (closed == 0) closed = 1440;
  const int now = Db_getval(syst_current_day_min);
  if (selection == 2) return open <= now && now <= closed;
  return now < open || now > closed;
}

bool Alarm_action_usable(int action) {
  const int col = Column_of(action);
  if (col < 1 || col > 8) return false;
  for (int ch = 0; ch < ALARM_CHANNELS; ch++) {
    const int sel = Action_sel(ch, col);
    if (sel == 0 || !Alarm_hours_allow(sel)) continue;
    // Channels from 10 up need no relay point, so being selected at this hour is enough.
    if (ch >= 10) return true;
    const int p = Relay_point(ch + 1);
    if (p >= 1 && p <= 255) return true;
    // A relay without a local point still counts when it belongs to another unit, which gets the
    // command by message.
    if (p == 0 && Db_getval(acfg_rly_740_addr, ch + 1) != this_unit_addr) return true;
  }
  return false;
}

void Alarm_dispatch_actions(int level, int action, int state) {
  if (level < 2 || level > 4) return;
  // Called for every valid level, even when the action is unusable, since it also updates the
  // critical bit in syst_flags.
  const bool active = Alarm_scan_active();
  if (state == 1) Db_putval(1, alog_alarm_warning);
  else if (!active) Db_putval(0, alog_alarm_warning);
  const bool self_reset = action >= 9 && action <= 11;
  const int col = Column_of(action);
  if (col < 1 || col > 8 || !Alarm_action_usable(action)) return;
  for (int ch = 0; ch < ALARM_CHANNELS; ch++) {
    const int sel = Action_sel(ch, col);
    if (sel == 0) continue;
    if (state != 1) {
      const int mode = Stop_mode(ch);
      // For actions 9..11 a return to normal does not stop channels that stop at acknowledgement;
      // they wait for the acknowledgement.
      if (self_reset && (mode == STOP_ACK || mode == STOP_ACK_REP)) continue;
      Alarm_channel_stop(ch, 1);
      continue;
    }
    if (!Alarm_hours_allow(sel)) continue;
    bool restarted = false;
    if (Has_local_output(ch)) {
      // A duration of 0 disables a local output. Dial channels skip this test and start anyway.
      if (Db_getval(acfg_action_dur, ch + 1) == 0) continue;
      if (Running(ALRM_T_DURATION, ch)) {
        // Kind 4 stops the output whatever the demand, so a new raise is noticeable on a channel
        // that is already on.
        Alarm_channel_stop(ch, 4);
        restarted = true;
      }
    }
    const int32_t delay = Delay_secs(ch);
    if (delay == 0) {
      // Without a configured delay, the interrupted channel comes back after a 15 second gap
      // instead of immediately.
      if (restarted) Start_t(ALRM_T_DELAY, ch, 15);
      else Alarm_channel_start(ch);
    } else if (!Running(ALRM_T_DELAY, ch)) {
      // A delay already running is not restarted, so a burst of raises cannot keep pushing the
      // start back.
      Start_t(ALRM_T_DELAY, ch, delay);
    }
  }
}

// Switches the channel on without starting its duration timer; Alarm_channel_start adds that.
void Alarm_channel_timer(int ch) {
  if (ch < 0 || ch >= ALARM_CHANNELS) return;
  if (ch <= 9) Relay_command(ch + 1, 1, 0);
  else if (ch <= 11) {
  } else if (ch <= 19) Dial_arm(ch);
  else Alarm_box(true);
  if (ch == 10 || ch == 11 || ch == 20) Db_putval(1, acfg_action_comp_state, ch + 1);
}

void Alarm_channel_start(int ch) {
  if (ch < 0 || ch >= ALARM_CHANNELS) return;
  Alarm_channel_timer(ch);
  int32_t dur = Duration_secs(ch);
  // In timed repeat mode these channels run for a fixed 60 seconds per cycle and the configured
  // duration is ignored. Channel 19 keeps its own duration.
  if (((ch >= 12 && ch <= 18) || ch == 20) && Stop_mode(ch) == STOP_TIME_REP) dur = 60;
  Start_t(ALRM_T_DURATION, ch, dur);
}

void Alarm_channel_duration_end(int ch, int acknowledge) {
  if (ch < 0 || ch >= ALARM_CHANNELS) return;
  // 99 minutes means no time limit: the timer is rearmed for 5940 seconds and nothing stops. An
  // acknowledgement still goes through to the stop modes below.
  if (!acknowledge && Db_getval(acfg_action_dur, ch + 1) == 99 && Db_getval(acfg_action_dur_uom, ch + 1) == 1) {
    Start_t(ALRM_T_DURATION, ch, 99 * 60);
    return;
  }
  bool repeat = false;
  switch (Stop_mode(ch)) {
    case STOP_TIME:
    case STOP_TIME_REP:
      // Timed modes ignore an acknowledgement; the channel runs until its duration ends, and only
      // that end starts the repeat.
      if (!acknowledge) {
        if (Has_local_output(ch)) Alarm_channel_stop(ch, 2);
        repeat = Stop_mode(ch) == STOP_TIME_REP;
      }
      break;
    case STOP_ACK:
    case STOP_ACK_REP:
      // Kind 3 stops only when no served active entry is unacknowledged, so a duration that runs
      // out first leaves the output on.
      if (Has_local_output(ch)) Alarm_channel_stop(ch, 3);
      repeat = Stop_mode(ch) == STOP_ACK_REP && acknowledge;
      break;
    case STOP_CLEAR:
      if (acknowledge && Has_local_output(ch)) Alarm_channel_stop(ch, 1);
      break;
    default: break;
  }
  // The repeat delay is configured in minutes. It starts after the stop above, because a kind 1
  // stop cancels the repeat timer.
  if (repeat) Start_t(ALRM_T_REPEAT, ch, Db_getval(acfg_action_repeat_dly) * 60);
}

void Alarm_channel_repeat(int ch) {
  if (ch < 0 || ch >= ALARM_CHANNELS) return;
  bool needed = false, taken_back = false;
  const int count = Db_getval(alog_count);
  for (int k = 0; k < count; k++) {
    const int s = Alarm_log_slot(k);
    if (Alarm_log_get(alog_status, s) != 1) continue;
    const int col = Entry_column(s);
    if (col >= 1 && col <= 8) {
      const int sel = Action_sel(ch, col);
      if (sel && Alarm_hours_allow(sel)) needed = true;
    }
    // Withdrawing the acknowledgement makes the entry count in Channel_unacked again, so the
    // restarted channel holds until someone acknowledges once more.
    if (Stop_mode(ch) == STOP_ACK_REP && Alarm_log_get(alog_acknowledge, s) != 0) {
      Db_putval(0, alog_acknowledge, s + 1);
      taken_back = true;
    }
  }
  if (needed) Alarm_channel_start(ch);
  if (taken_back) Db_putval(1, alog_alarm_warning);
}

// Kind 1 stops when no entry demands the channel, 2 and 4 stop unconditionally, and 3 stops when
// nothing active is unacknowledged. Other kinds do nothing.
void Alarm_channel_stop(int ch, int kind) {
  if (ch < 0 || ch >= ALARM_CHANNELS) return;
  if (ch >= 12 && ch <= 19) {
    // Dial channels react to kind 1 only, and only if the channel's comm_phone_dial_cleared
    // setting is 1.
    if (kind != 1 || Db_getval(comm_phone_dial_cleared, ch - 12 + 1) != 1) return;
    Stop_t(ALRM_T_DELAY, ch);
    Stop_t(ALRM_T_DURATION, ch);
    if (!Channel_in_demand(ch)) Stop_t(ALRM_T_REPEAT, ch);
    Deactivate(ch, kind);
    return;
  }
  bool stop = false;
  switch (kind) {
    // Must be decided before the timers are stopped, since the demand test looks at whether the
    // repeat timer is running.
    case 1: stop = !Channel_in_demand(ch); break;
    case 2: case 4: stop = true; break;
    case 3: stop = !Channel_unacked(ch); break;
    default: break;
  }
  if (!stop) return;
  Stop_t(ALRM_T_DELAY, ch);
  Stop_t(ALRM_T_DURATION, ch);
  // After kinds 2, 3 and 4 the repeat timer survives, so it can still bring the channel back.
  if (kind == 1) Stop_t(ALRM_T_REPEAT, ch);
  Deactivate(ch, kind);
}

void Alarm_stop_channels(int slot) {
  if (slot < 0 || slot >= ALARM_LOG_SIZE) return;
  const int action = Alarm_get_at(alog_action, slot + 1);
  if (action == 0) return;
  const int col = Column_of(action);
  if (col < 1 || col > 8) return;
  for (int ch = 0; ch < ALARM_CHANNELS; ch++) {
    // Channel_needed walks the whole log, so another entry that has not returned and been cleared
    // keeps a shared channel out of this stop.
    if (Action_sel(ch, col) == 0 || Channel_needed(ch)) continue;
    Alarm_channel_stop(ch, 1);
    if (action < 9) Alarm_dispatch_actions(Alarm_entry_level(slot), action, 0);
  }
}

void Alarm_stop_idle_channels() {
  if (unit_type != 74) return;
  for (int ch = 0; ch < ALARM_CHANNELS; ch++) Alarm_channel_stop(ch, 1);
}

// These are kind 1 stops, so an output that a log entry still demands stays on.
void Alarm_silence_local() {
  Alarm_channel_stop(11, 1);
  Alarm_channel_stop(20, 1);
  Alarm_channel_stop(10, 1);
}

void Alarm_channel_refresh(int ch) {
  if (ch < 0 || ch >= ALARM_CHANNELS) return;
  bool any = false;
  // A channel that no column selects is left alone, so its output is not forced off here.
  for (int col = 1; col <= 8 && !any; col++) any = Action_sel(ch, col) != 0;
  if (!any) return;
  bool want = Db_getval(acfg_action_comp_state, ch + 1) != 0;
  // The unit with address 0 also takes in the states of units 1 to 9, as far as they exist; one of
  // them being on is enough.
  if (this_74_addr == 0 && Db_getval(acfg_buzz_led_oab_state_use) != 0 && (ch == 10 || ch == 11 || ch == 20)) {
    const int units = Db_getval(alms_host_cnt_physical);
    for (int u = 1; u < units && u < 10; u++)
      if (Db_getval(acfg_buzz_led_oab_state, u + 1) != 0) want = true;
  }
  if (ch <= 9) {
    if (!want) Relay_output(ch + 1, false);
    else if (!Running(ALRM_T_DELAY, ch)) Relay_output(ch + 1, true);
  } else if (ch == 20) {
    Alarm_box(want);
  }
}

// Unlike the other functions here, this one takes a channel number counted from 1.
int Alarm_action_channel_count(int channel) {
  if (channel < 1 || channel > ALARM_CHANNELS) return 0;
  int n = 0;
  for (int col = 1; col <= 8; col++)
    if (Action_sel(channel - 1, col) != 0) n++;
  return n;
}

void Alarm_relay_message(int unit, int relay, int on, int kind) {
  if (unit < 0 || unit >= 10 || relay < 1 || relay > 10) return;
  const int ch = relay - 1;
  if (on == 1) {
    // Requests are kept per unit and relay, so several units can hold the same relay.
    Db_putval(1, alog_unit_has_alarm, unit + 1, relay);
    Db_putval(1, acfg_action_comp_state, ch + 1);
    Relay_output(relay, true);
  } else if (on == 0 && kind >= 1 && kind <= 3) {
    Db_putval(0, alog_unit_has_alarm, unit + 1, relay);
    bool demanded = false;
    for (int u = 0; u < 10; u++) demanded = demanded || Db_getval(alog_unit_has_alarm, u + 1, relay) != 0;
    // If units 2 and 5 both requested the relay, the release from 2 leaves it on and the one from
    // 5 drops it.
    if (!demanded) {
      Db_putval(0, acfg_action_comp_state, ch + 1);
      Relay_output(relay, false);
    }
  } else if (on == 0 && kind == 4) {
    // Kind 4 drops only the output. The unit's request and the on state remain, so
    // Alarm_channel_refresh can switch the relay on again once no delay is running.
    Db_putval(1, acfg_action_comp_state, ch + 1);
    Relay_output(relay, false);
  }
}

bool Alarm_scan_active() {
  bool active = false;
  const bool critical = Alarm_find_entry([&](int s) {
    if (Alarm_log_get(alog_status, s) != 1) return false;
    // Set before the level test, so a level 4 entry is reported as active too.
    active = true;
    return Alarm_entry_level(s) == 4;
  });
  int flags = Db_getval(syst_flags);
  // Bit value 2 mirrors whether an active level 4 entry exists, and the other bits are kept: 5
  // becomes 7, and 7 goes back to 5.
  flags = critical ? (flags | 2) : (flags & ~2);
  Db_putval(flags, syst_flags);
  return active;
}

void Alarm_acknowledge_slot(int s, int ack) {
  // An ack of 0xffff leaves the entry untouched. An ack of 0 is written and time-stamped, but
  // skips the reroute below.
  if (s < 0 || s >= ALARM_LOG_SIZE || ack == 0xffff) return;
  Db_putval(ack, alog_acknowledge, s + 1);
  Db_putval(Alarm_now(), alog_secs_acked, s + 1);
  if (unit_type == 74 && ack != 0) Alarm_reroute_entry(s + 1);
}
