// Lighting overrides and relay outputs: the priority chain that may take a zone over (load shed,
// demand limit, manual, manager override, override switch, burglar, timed on, fire, shutdown
// input), then the zone's relays through their pre-, post- and minimum times.
#include <initializer_list>

#include "control/CONTROL.h"
#include "control/LITE-PRIV.h"
#include "control/SITE-PRIV.h"

namespace {

// Zone statuses of lite_zone_status.
enum {
  ST_ON = 0, ST_OFF = 1, ST_MANUAL_ON = 2, ST_MANUAL_OFF = 3, ST_SWITCH = 4, ST_BURGLAR = 5,
  ST_FIRE = 6, ST_MANAGER = 7, ST_DEMAND = 8, ST_TIMED_ON = 9, ST_PRE_DELAY = 10, ST_MIN_OFF = 11,
  ST_POST_DELAY = 12, ST_MIN_ON = 13, ST_SHUTDOWN = 14, ST_SHED = 15, ST_SHED_STARTUP = 16
};

// The upper bound keeps relay indexes inside their timer group: the groups start 6 words apart, so
// a seventh relay's pre-delay would be the first relay's post-delay.
int Relay_count(int z) {
  int n = Sget(lite_num_of_relays, z);
  return n > LITE_RELAYS ? LITE_RELAYS : n < 0 ? 0 : n;
}

// An input that fails to read counts as off, so a read error cannot start an override.
bool Input_on(int pnum, int i1) {
  int32_t v;
  return Digi_read(Sget(pnum, i1), &v) == 0 && v != 0;
}

// HHMM duration in seconds.
int Hhmm_secs(int t) { return t / 100 * 3600 + t % 100 * 60; }

Timer16* T(int k) { return &L.z[L.zone].t[k]; }

int Ovrd_relay_point() { return Sget(lite_zone_relays, L.zone, L.relay); }

int Lite_zone_may_shed() {
  if (Sget(lshd_manual_override_enable)) return 1;
  // Zones put on or off by hand or timed on are exempt from load shed, unless the site setting
  // tested above lifts the exemption.
  return (L.working == ST_MANUAL_ON || L.working == ST_MANUAL_OFF || L.working == ST_TIMED_ON) ? 0 : 1;
}

// Must run while L.working still holds the status from before the shed, thus before the caller
// sets ST_SHED. Without the lock nothing is saved.
void Lite_save_before_lshd() {
  if (!Bool_lock()) return;
  const int z = L.zone;
  if (L.working == ST_MANUAL_ON) Sput(lite_zone_status_before_lshd, 1, z);
  if (L.working == ST_MANUAL_OFF) Sput(lite_zone_status_before_lshd, 2, z);
  const int bp = Ovrd_relay_point();
  if (bp > 0 && Sget(digi_override_status, bp) == 2 && Sget(digi_current_value, bp) != 0)
    Sput(digi_value_before_lshd, 1, bp);
  Bool_unlock();
}

void Lite_restore_after_lshd() {
  if (!Bool_lock()) return;
  const int z = L.zone;
  const int saved = Sget(lite_zone_status_before_lshd, z);
  // A saved 0 means the zone was not under manual control. ST_OFF then serves as a neutral status,
  // which Lite_zone_process replaces from the request bits if no override takes the zone.
  L.working = saved == 1 ? ST_MANUAL_ON : saved == 2 ? ST_MANUAL_OFF : ST_OFF;
  Sput(lite_zone_status_before_lshd, 0, z);
  const int bp = Ovrd_relay_point();
  if (bp > 0) {
    // This test comes first because it clears the saved value, which makes the next test fail: the
    // point is then not switched back on.
    if (Sget(digi_override_enable_in_lshd, bp) == 1) {
      Sput(digi_override_enable_in_lshd, 0, bp);
      Sput(digi_value_before_lshd, 0, bp);
    }
    if (Sget(digi_value_before_lshd, bp) == 1) {
      Sput(digi_current_value, 1, bp);
      Sput(digi_override_status, 2, bp);
      Sput(digi_value_before_lshd, 0, bp);
    }
  }
  Bool_unlock();
}

// The return from a shed for the current relay: 1 when the zone stays taken, 2 when the chain
// must run again from the load-shed step, 0 when there was nothing to return from.
int Shed_return() {
  if (L.working != ST_SHED && L.working != ST_SHED_STARTUP) return 0;
  // The zone's start delay is compared with the count since the shed ended, so zones with
  // different delays come back one after another. With a delay of 30 the zone stays held at a
  // count of 20 and is restored at 30.
  if (Sget(lite_lshd_dly_start, L.zone) <= Sget(lshd_end_count)) {
    Lite_restore_after_lshd();
    Lite_relay_request(3);
    return 2;
  }
  L.working = ST_SHED_STARTUP;
  Lite_relay_request(2);
  return 1;
}

// Step 0 of the chain: 1 when load shed holds the zone.
int Load_shed_step() {
  const int z = L.zone;
  // A restored zone goes round once more, so that its recovered status is judged like that of a
  // zone that was never shed. Two rounds are the limit.
  for (int again = 0; again < 2; ++again) {
    const bool shedding = Sget(lshd_syst_state) == 1;
    const int level = Sget(lshd_vq740_level);
    const int zone_level = Sget(lite_shed_level, z);
    bool taken = false, rerun = false;
    if (shedding && !Lite_zone_may_shed()) return 0;
    for (int r = 1; r <= Relay_count(z); ++r) {
      L.relay = r;
      // Zone levels from 1 up to the current level are shed: level 3 takes zones of level 1, 2 and
      // 3. A zone of level 4 goes to the branch below, which ends any earlier shed. Zone level 0
      // is not shed.
      if (shedding && zone_level >= 1 && zone_level <= level) {
        taken = true;
        if (L.working != ST_SHED) {
          Lite_save_before_lshd();
          L.working = ST_SHED;
          Lite_relay_request(2);
        }
      } else if (!shedding || (level != 0 && zone_level > level)) {
        int rc = Shed_return();
        if (rc == 1) taken = true;
        if (rc == 2) rerun = true;
      }
    }
    L.relay = 1;
    if (taken) return 1;
    if (!rerun) return 0;
  }
  return 0;
}

}  // namespace

int Lite_zone_overrides() {
  const int z = L.zone;
  const int period = L.period < 1 ? 1 : L.period;
  // The order of the steps is their priority: the first one to take the zone returns 1 with its
  // status in L.working. Steps further down are then not reached, so their timers stand still for
  // that pass.
  if (Load_shed_step()) return 1;

  const int unit = Sget(lite_demand_limit_unit, z);
  // Units 0 to 9 select steps 1 to 10; a unit of 10 or more leaves the zone out of demand
  // limiting.
  if (unit < 10) {
    const int step = Sget(dlim_current_step, unit + 1);
    bool taken = false;
    for (int r = 1; r <= Relay_count(z); ++r) {
      L.relay = r;
      // The top bit of the step chooses the emergency limits and the low seven bits are the step
      // itself. 0x83 is emergency step 3, which takes a relay with limit 2 but not one with limit
      // 4. One such relay is enough for ST_DEMAND, under which Lite_zone_outputs forces the whole
      // zone off.
      const int limit = (step & 0x80) ? Sget(lite_demand_limit_emer_level, z, r) : Sget(lite_demand_limit_level, z, r);
      if ((step & 0x7f) >= limit) {
        L.working = ST_DEMAND;
        Lite_relay_request(2);
        taken = true;
      } else {
        Lite_relay_request(3);
      }
    }
    L.relay = 1;
    if (taken) return 1;
  }

  // The manual status was loaded from the database at the start of the pass and is simply kept.
  // Load shed and demand limit stand above this line and can therefore still take a manual zone.
  if (L.working == ST_MANUAL_ON || L.working == ST_MANUAL_OFF) return 1;

  if (Sget(lite_manager_override, z)) {
    L.working = ST_MANAGER;
    return 1;
  }

  if (Sget(lite_override_switch_enabl, z)) {
    if (Input_on(lite_switch_override, z)) {
      // Restarted on each pass with the switch on, so the interval runs from its release. An
      // interval of 130 means 1 h 30 min, or 5400 seconds.
      Timer_start(T(LT_SWITCH), uint16_t(Hhmm_secs(Sget(lite_override_interval, z))));
      L.working = ST_SWITCH;
      return 1;
    }
    if (Timer_running(T(LT_SWITCH))) {
      Timer_count_down(T(LT_SWITCH), uint16_t(period));
      if (*T(LT_SWITCH) == 0) {
        Timer_stop(T(LT_SWITCH));
      } else {
        L.working = ST_SWITCH;
        return 1;
      }
    }
  }

  if (Sget(lite_override_burglar_enabl, z)) {
    // Index 1 is one input shared by the zones; the enable flag and the pre-delay belong to each
    // zone. A pass with the input off stops the timer, so the input has to stay on for the whole
    // delay.
    if (Input_on(lite_burglar_override, 1)) {
      if (*T(LT_BURGLAR) == TIMER_STOPPED)
        Timer_start(T(LT_BURGLAR), uint16_t(Sget(lite_burglar_predelay_interval, z) * 60));
      else
        Timer_count_down(T(LT_BURGLAR), uint16_t(period));
      if (*T(LT_BURGLAR) == 0) {
        L.working = ST_BURGLAR;
        return 1;
      }
    } else {
      Timer_stop(T(LT_BURGLAR));
    }
  }

  if (L.working == ST_TIMED_ON) {
    if (Sget(lite_timed_on_stop, z) - Sget(syst_current_tot_sec) > 0) return 1;
    // An expired period does not return: the fire and shutdown steps below still get their turn,
    // and without them the request bits decide the status.
    L.working = ST_ON;
    Sput(lite_timed_on_stop, 0, z);
  }

  if (Sget(lite_override_fire_enabl, z) && Input_on(lite_fire_override, 1)) {
    L.working = ST_FIRE;
    return 1;
  }

  if (Sget(lite_shutdown_input_enabl, z)) {
    const bool on = Sget(lite_zone_share_shtdwn_enabl, z) ? Input_on(lite_zone_share_shtdwn_input, 1)
                                                          : Input_on(lite_shutdown_input, z);
    Lite_zone_priv& zp = L.z[z];
    if (on) {
      if (*T(LT_SHTDN_PRE) == TIMER_STOPPED)
        Timer_start(T(LT_SHTDN_PRE), uint16_t(Sget(lite_shtdwn_predelay_interval, z) * 60));
      else
        Timer_count_down(T(LT_SHTDN_PRE), uint16_t(period));
      // The latch is set once the pre-delay has run out. It lets a timed shutdown go on after the
      // input has gone off, when the pre-delay timer is already stopped.
      if (*T(LT_SHTDN_PRE) == 0) zp.shutdown = 1;
    } else {
      Timer_stop(T(LT_SHTDN_PRE));
    }
    if (zp.shutdown) {
      if (Sget(lite_timed_shutdown_enable, z)) {
        if (on) {
          // Reloaded while the input is on, so the duration is counted from the moment it goes
          // off. When it reaches 0 the latch is cleared, and a new shutdown needs the full
          // pre-delay again.
          Timer_start(T(LT_SHTDN_DURATION), uint16_t(Hhmm_secs(Sget(lite_duration_interval, z))));
          L.working = ST_SHUTDOWN;
          return 1;
        }
        if (Timer_running(T(LT_SHTDN_DURATION))) {
          Timer_count_down(T(LT_SHTDN_DURATION), uint16_t(period));
          if (*T(LT_SHTDN_DURATION) != 0) {
            L.working = ST_SHUTDOWN;
            return 1;
          }
        }
        zp.shutdown = 0;
        Timer_stop(T(LT_SHTDN_DURATION));
      } else {
        if (on) {
          L.working = ST_SHUTDOWN;
          return 1;
        }
        zp.shutdown = 0;
      }
    }
  }
  return 0;
}

namespace {

// The delays of the current relay: whether its output may change to the value now.
bool Lite_relay_delays(int value) {
  const int z = L.zone, i = L.relay - 1;
  Lite_zone_priv& zp = L.z[z];
  const uint16_t period = uint16_t(L.period < 1 ? 1 : L.period);
  Timer16* pre = &zp.t[LT_PRE + i];
  Timer16* post = &zp.t[LT_POST + i];
  Timer16* min_off = &zp.t[LT_MIN_OFF + i];
  Timer16* min_on = &zp.t[LT_MIN_ON + i];
  // The four timers count together before any test, so overlapping delays do not add up: an on
  // request waits for the longer of the remaining minimum off time and the pre-delay.
  for (Timer16* t : {pre, post, min_off, min_on}) Timer_count_down(t, period);
  const int pre_s = Sget(lite_photo_predelay_interval, z) * 60;
  const int post_s = Sget(lite_photo_postdelay_interval, z) * 60;
  const int min_off_s = Sget(lite_min_off, z) * 60;
  const int min_on_s = Sget(lite_min_on, z) * 60;
  if (value == 1) {
    Timer_stop(post);
    // The applied flags mark a change of request: off_applied is set once an off has gone through,
    // so the pre-delay is loaded on the first on request after it and not on each pass.
    if (zp.off_applied[i]) {
      if (pre_s) Timer_start(pre, uint16_t(pre_s));
      zp.off_applied[i] = 0;
    }
    if (Timer_running(min_off)) return false;
    // Allows the next off that goes through to start a new minimum off time. The pending flags
    // make each minimum time start once per switching, not once per pass.
    zp.min_off_pending[i] = 1;
    if (Timer_running(pre)) return false;
    zp.on_applied[i] = 1;
    if (zp.min_on_pending[i]) {
      if (min_on_s) Timer_start(min_on, uint16_t(min_on_s));
      zp.min_on_pending[i] = 0;
    }
    return true;
  }
  // The off side mirrors the on side: a withdrawn on request drops its pre-delay, then the minimum
  // on time and the post-delay must both be over before the relay may go off.
  Timer_stop(pre);
  if (zp.on_applied[i]) {
    if (post_s) Timer_start(post, uint16_t(post_s));
    zp.on_applied[i] = 0;
  }
  if (Timer_running(min_on)) return false;
  zp.min_on_pending[i] = 1;
  if (Timer_running(post)) return false;
  zp.off_applied[i] = 1;
  if (zp.min_off_pending[i]) {
    if (min_off_s) Timer_start(min_off, uint16_t(min_off_s));
    zp.min_off_pending[i] = 0;
  }
  return true;
}

void Lite_relay_apply(int value, bool forced) {
  const int z = L.zone;
  const bool own_relay = Sget(lite_zone_type, z) == 1;
  const int bp = own_relay ? Ovrd_relay_point() : 0;
  const bool overridden = own_relay && bp > 0 && Sget(digi_override_status, bp) == 2;
  if (forced || overridden) {
    // Forced values skip the delays. Stopping the timers also keeps an old delay from going on
    // once the override ends.
    Lite_zone_timers_stop(z);
  } else if (!Lite_relay_delays(value)) {
    // A refused change writes the opposite of the request, which holds the relay in its earlier
    // state.
    value = value == 1 ? 0 : 1;
  }
  // Only a plain on request switches on: request bits of 2 or 3 (a shed bit left set) write 0,
  // never a value outside the output's 0..1.
  const int out = value == 1 ? 1 : 0;
  if (own_relay) {
    if (bp > 0) Gl_putb_digi_if_auto(out, BPINDEX, bp);
  } else {
    Sput(lite_control_point, out, z, L.relay);
  }
}

}  // namespace

void Lite_zone_outputs() {
  const int z = L.zone;
  Lite_zone_priv& zp = L.z[z];
  const int relays = Relay_count(z);
  int forced = -1;
  switch (L.working) {
    case ST_MANUAL_ON: case ST_SWITCH: case ST_BURGLAR: case ST_FIRE: case ST_MANAGER: case ST_TIMED_ON:
      forced = 1;
      break;
    case ST_MANUAL_OFF: case ST_DEMAND: case ST_SHUTDOWN: case ST_SHED: case ST_SHED_STARTUP:
      forced = 0;
      break;
    default:
      break;
  }
  if (forced >= 0 && Sget(lite_dimmer_enable, z)) {
    const int dimmer = Sget(lite_dimmer, z);
    // Written after Lite_dimmer in the same pass, so it replaces the computed output. The last
    // output used for the rate of change is not touched and goes on following Lite_dimmer.
    if (dimmer > 0) Gl_putf_anlg_if_auto(forced ? 100.0 : 0.0, BPINDEX, dimmer);
  }
  bool keep = false;
  if (forced < 0 && L.working == ST_OFF && Sget(lite_keep_a_relay_on, z) && relays > 0) {
    keep = true;
    if (Sget(lite_auto_rotate, z)) {
      // With 3 relays the kept one goes 1, 2, 3 and back to 1. The next line turns the initial 0
      // into relay 1 on a day without rotation.
      if (L.rotate_today) zp.keep_on = uint8_t(zp.keep_on % relays + 1);
      if (zp.keep_on < 1) zp.keep_on = 1;
    } else {
      zp.keep_on = uint8_t(Sget(lite_keep_on_num, z));
    }
  }
  for (int r = 1; r <= relays; ++r) {
    L.relay = r;
    int value;
    if (forced >= 0) value = forced;
    else if (keep && r == zp.keep_on) value = 1;
    else value = Sget(lite_relay_status, z, r) & 3;
    Lite_relay_apply(value, forced >= 0);
  }
  L.relay = 1;

  // The first group with a running timer gives the status, minimum times before delays. A minimum
  // time counts only when the request is against it, since it also runs when no change is wanted.
  // Forced zones had these timers stopped above, so their override status stays.
  int status = -1, group = 0;
  for (int r = 0; r < relays && status < 0; ++r)
    if (Timer_running(&zp.t[LT_MIN_OFF + r]) && (Sget(lite_relay_status, z, r + 1) & 3) == 1) status = ST_MIN_OFF, group = LT_MIN_OFF;
  for (int r = 0; r < relays && status < 0; ++r)
    if (Timer_running(&zp.t[LT_MIN_ON + r]) && (Sget(lite_relay_status, z, r + 1) & 3) == 0) status = ST_MIN_ON, group = LT_MIN_ON;
  for (int r = 0; r < relays && status < 0; ++r)
    if (Timer_running(&zp.t[LT_PRE + r])) status = ST_PRE_DELAY, group = LT_PRE;
  for (int r = 0; r < relays && status < 0; ++r)
    if (Timer_running(&zp.t[LT_POST + r])) status = ST_POST_DELAY, group = LT_POST;
  int left = 0;
  if (status >= 0) {
    L.working = status;
    int longest = 0;
    for (int r = 0; r < relays; ++r)
      if (Timer_running(&zp.t[group + r]) && zp.t[group + r] > longest) longest = zp.t[group + r];
    // Minutes are rounded up so that a running delay does not show as 0: 60 seconds give 1 and 61
    // give 2.
    left = (longest + 59) / 60;
  }
  if (Sget(lite_delay_time_left, z) != left) Sput(lite_delay_time_left, left, z);
}
