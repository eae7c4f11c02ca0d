// Generic schedules: each of up to 100 schedules decides from its time schedules, a digital input
// or both whether its function is on, and commands that function (case lighting, night setback,
// shutdown, defrost) on the networked controllers that follow it.
#include <cstring>

#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-SMON.h"

namespace {

constexpr int kMaxSched = 100;
constexpr int kMaxTimes = 12;
constexpr int kNodes = 162;
// Limits how many following controllers one update handles per schedule; the phase in Sched_state
// picks which group of 40 is served.
constexpr int kNodeBudget = 40;

// Input-delay state of one schedule (private; starts again after a program start).
struct Delay_state {
  uint8_t initialised;
  uint8_t input;
  uint8_t previous;
  // Set once a zero-delay change has been taken and stamped, so that the stamp is not renewed on
  // each call while the input stays the same.
  uint8_t latch;
  uint8_t state;      // 0 off, 1 pending on, 2 on, 3 pending off
  int32_t count;      // passes counted, N
  int32_t remaining;
};

// Shared by the two passes: the state pass writes gsp_active, and the update then reads it and
// uses phase to spread the commands. With calls starting at 3, the first state pass does its work
// at once.
struct Sched_state {
  uint32_t calls = 3;   // the state pass runs its body when this reaches a multiple of 4
  int phase = 0;        // node-command phase 1..4
  Delay_state delay[kMaxSched + 1]{};
};
Sched_state G;

// Usage codes of gsp_usage.
enum { USE_MISC = 0, USE_LIGHTS = 1, USE_NSB = 2, USE_SHUTDOWN = 3, USE_DEFROST = 4, USE_COORD_DEFROST = 5 };

void Sched_stamp(int pnum, int g) {
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, nullptr, 15, Sget(syst_mmiunits_date), Sget(syst_mmiunits_time));
  Gl_puts(text, pnum, g);
}

int Count_of_sched() {
  int n = Sget(gsp_count);
  return n > kMaxSched ? kMaxSched : n;
}

// Minutes of the day's opening or closing time for a Relative schedule: the single active
// holiday's times, else the building hours of today.
int Reference_min(int open) {
  // A non-zero result serves as the index of the holiday whose hours replace those of the weekday.
  int h = Weekday_number();
  if (h != 0) return Hhmm_to_min(Sget(open ? syst_hol_open_time : syst_hol_close_time, h));
  int dow = Sget(syst_current_dow);
  return Hhmm_to_min(Sget(open ? syst_building_hours_open : syst_building_hours_closed, dow));
}

int Clamp_day(int m) { return m < 0 ? 0 : m > 1439 ? 1439 : m; }

}  // namespace

void Generic_sched_reset() { G = Sched_state{}; }

// Returns 1 at the first time entry whose window holds the current minute. An entry counts when
// its day or holiday mask shares a bit with today's masks, so an entry with both masks at 0 never
// matches.
int Gsp_sched_active(int g) {
  int count = Sget(gsp_sched_num, g);
  if (count > kMaxTimes) count = kMaxTimes;
  const int lo = Day_bits_low(), hi = Day_bits_high();
  const int usage = Sget(gsp_usage, g);
  const int now = Sget(syst_current_day_min);
  for (int k = 1; k <= count; ++k) {
    if (!((lo & Sget(gsp_sched_days, k, g)) || (hi & Sget(gsp_sched_hdays, k, g)))) continue;
    int start = Hhmm_to_min(Sget(gsp_sched_ontime, k, g));
    int stop = Hhmm_to_min(Sget(gsp_sched_offtime, k, g));
    // Relative entries hold offsets: an on offset of 30 minutes with opening at 480 starts at 510.
    // Clamping keeps the result inside the day, so 1380 plus 120 gives 1439 and not a time after
    // midnight.
    if (Sget(gsp_sched_type, k, g) == 11) {
      start = Clamp_day(start + Reference_min(1));
      stop = Clamp_day(stop + Reference_min(0));
    }
    // For a defrost only the start matters, so the off time is replaced by a two-minute window: a
    // start at 120 is active at minutes 120 and 121.
    if (usage == USE_DEFROST || usage == USE_COORD_DEFROST) stop = start + 2;
    // A start not below the stop wraps past midnight: 1320 to 360 is active from 1320 on and
    // before 360. Equal times take the same path and are active all day.
    bool active = start < stop ? (start <= now && now < stop) : (now >= start || now < stop);
    if (active) return 1;
  }
  return 0;
}

// Runs the input through a small state machine and returns the delayed value. The delays are
// counted in calls, so their real length depends on how often the state pass does its work.
// Without a point, or when the read fails, the last input value is kept.
int Generic_sched_input_delay(int g) {
  Delay_state& d = G.delay[g];
  const int P = Sget(gsp_digi_pre_delay, g);
  const int Q = Sget(gsp_digi_post_delay, g);
  int bp = Sget(gsp_oi_bpidx, g);
  int32_t v = 0;
  if (bp != 0 && Digi_read(bp, &v) == 0) d.input = v != 0 ? 1 : 0;
  if (d.input != d.previous && (P == 0 || Q == 0)) d.latch = 0;
  d.previous = d.input;

  // The first call after a reset adopts the input as it stands, without a delay, and clears shown
  // timers left from before.
  if (!d.initialised) {
    d.initialised = 1;
    if (d.input) {
      d.state = 2;
      Sched_stamp(gsp_shtdn_on_time, g);
      d.latch = P == 0;
    } else {
      d.state = 0;
      Sched_stamp(gsp_shtdn_off_time, g);
      d.latch = Q == 0;
    }
    if (Sget(gsp_on_timer, g) != 0) Sput(gsp_on_timer, 0, g);
    if (Sget(gsp_off_timer, g) != 0) Sput(gsp_off_timer, 0, g);
    return d.input;
  }

  // The zero test comes first because a modulo by zero is undefined. A count of 0 also passes as
  // elapsed, so the start of a delay has to test the count separately.
  auto elapsed = [&](int delay) { return delay == 0 || d.count % delay == 0; };
  auto count_on = [&](int delay) {
    d.count += 1;
    d.remaining = delay - d.count + 1;
  };
  auto reset = [&]() {
    d.count = 0;
    d.remaining = 0;
  };
  // A delay ran out: the input's new state is taken, its time stamped and the shown timer
  // cleared.
  auto period_end = [&](uint8_t state, int stamp_pnum, int timer_pnum) {
    d.state = state;
    d.latch = 0;
    reset();
    Sched_stamp(stamp_pnum, g);
    Sput(timer_pnum, 0, g);
  };
  // One more call of a running delay, shown as the time left.
  auto count_shown = [&](int delay, int timer_pnum) {
    count_on(delay);
    Sput(timer_pnum, d.remaining, g);
  };

  // A zero delay: the first call of the period takes the new state at once (state < 0 keeps
  // it) and stamps its time; later calls change nothing.
  auto latch_once = [&](int state, int stamp_pnum) {
    if (d.latch) return;
    if (state >= 0) d.state = uint8_t(state);
    d.latch = 1;
    Sched_stamp(stamp_pnum, g);
  };

  if (d.input) {
    switch (d.state) {
      case 0:
        if (P == 0) {
          latch_once(2, gsp_shtdn_on_time);
          return 1;
        }
        // With P at 3, this call and the next two count 1, 2, 3, show 3, 2, 1 and return 0; the
        // fourth call finds 3 % 3 == 0 and returns 1.
        if (!elapsed(P) || d.count == 0) {
          d.state = 1;
          d.latch = 0;
          count_shown(P, gsp_on_timer);
          return 0;
        }
        period_end(2, gsp_shtdn_on_time, gsp_on_timer);
        return 1;
      case 1:
        if (P == 0) {
          if (!d.latch) d.latch = 1;
          return 1;
        }
        if (!elapsed(P)) {
          count_shown(P, gsp_on_timer);
          return 0;
        }
        period_end(2, gsp_shtdn_on_time, gsp_on_timer);
        return 1;
      case 2:
        if (P == 0) {
          latch_once(-1, gsp_shtdn_on_time);
          return 1;
        }
        // Clearing the count here lets a later off delay start from 0.
        d.latch = 0;
        reset();
        Sput(gsp_off_timer, 0, g);
        return 1;
      default:  // 3 pending off: the input came back
        if (P == 0 && !d.latch) {
          d.latch = 1;
          Sched_stamp(gsp_shtdn_on_time, g);
        } else {
          d.latch = 0;
        }
        d.state = 2;
        reset();
        Sput(gsp_off_timer, 0, g);
        return 1;
    }
  }

  switch (d.state) {
    case 0:
    case 1:
      if (Q == 0) {
        latch_once(3, gsp_shtdn_off_time);
        return 0;
      }
      // An input that drops during the on delay cancels it, so a pulse shorter than the delay does
      // not switch the function on.
      d.state = 0;
      d.latch = 0;
      reset();
      Sput(gsp_on_timer, 0, g);
      return 0;
    case 2:
      if (Q == 0) {
        latch_once(3, gsp_shtdn_off_time);
        return 0;
      }
      // With Q at 3, this call and the next two still return 1 while the count goes to 3; the
      // fourth call ends the delay and returns 0.
      d.state = 3;
      d.latch = 0;
      count_shown(Q, gsp_off_timer);
      return 1;
    default:  // 3 pending off
      // A count of 0 in this state means that no delay is running, as after a zero-delay
      // switch-off.
      if (d.count == 0) {
        Sput(gsp_off_timer, d.remaining, g);
        return 0;
      }
      if (Q == 0) {
        latch_once(-1, gsp_shtdn_off_time);
        return 0;
      }
      if (!elapsed(Q)) {
        count_shown(Q, gsp_off_timer);
        return 1;
      }
      period_end(0, gsp_shtdn_off_time, gsp_off_timer);
      return 0;
  }
}

// Rebuilds gsp_active for each schedule: index 3 holds the time result, 2 the delayed input and 1
// the combination that the commands use.
void Generic_sched_state_pass() {
  G.calls += 1;
  if (G.calls % 4 != 0) return;
  G.calls = 0;
  const int n = Count_of_sched();
  for (int g = 1; g <= n; ++g) {
    const int ctrl = Sget(gsp_sched_ctrl, g);
    int t = Sget(gsp_active, g, 3);
    int in = Sget(gsp_active, g, 2);
    if (ctrl != 1) {
      // An unconfirmed schedule gives 2, meaning no decision, which is kept apart from off.
      t = Sget(gsp_confirmed, g) ? Gsp_sched_active(g) : 2;
      Sput(gsp_active, t, g, 3);
    }
    if (ctrl != 0) {
      in = Generic_sched_input_delay(g);
      Sput(gsp_active, in, g, 2);
    }
    int r;
    // Control 2 needs both sources and passes an undecided 2 on; the default takes either one and
    // falls back to the input alone when the time result is 2.
    switch (ctrl) {
      case 0: r = t; break;
      case 1: r = in; break;
      case 2: r = t == 2 ? 2 : (t == 1 && in == 1); break;
      default: r = t == 2 ? in : (t == 1 || in == 1); break;
    }
    Sput(gsp_active, r, g, 1);
  }
}

int Gsp_node_link_parm(int usage) {
  switch (usage) {
    case USE_LIGHTS: return octl_gsp_case_lites;
    case USE_NSB: return octl_gsp_nite_setbk;
    case USE_SHUTDOWN: return octl_gsp_start_stop;
    case USE_DEFROST:
    case USE_COORD_DEFROST: return octl_gsp_defrost;
    default: return 0;
  }
}

namespace {

// The schedule a controller follows for a usage (0 none).
int Follows(int usage, int n1) {
  const int pnum = Gsp_node_link_parm(usage);
  return pnum ? Sget(pnum, n1) : 0;
}

// Sends a changed state again until it has been sent `limit` times: 1 when this pass sends.
bool Due(int state_pnum, int sent_pnum, int n1, int state, int limit) {
  int cur = Sget(state_pnum, n1);
  int sent = Sget(sent_pnum, n1);
  // A new state restarts the count. With a limit of 2, a change is sent on two passes, and the
  // third returns false until the state changes again.
  if (state != cur) sent = 0;
  if (state == cur && sent >= limit) return false;
  Sput(state_pnum, state, n1);
  Sput(sent_pnum, sent + 1, n1);
  return true;
}

void Handle_node(int g, int usage, int state, int n, int slot) {
  const int n1 = n + 1;
  switch (usage) {
    case USE_LIGHTS:
      // Due runs first and counts the pass even when the controller's own flag then blocks the
      // command.
      if (Due(octl_gsp_case_lites_state, octl_gsp_case_lites_sent, n1, state, 2) &&
          !Sget(octl_gsp_case_lites_ctrl, n1))
        Gn_set_light(n, state);
      break;
    case USE_NSB: {
      if (!Due(octl_gsp_nite_setbk_state, octl_gsp_nite_setbk_sent, n1, state, 3)) break;
      int category = Sget(octl_generic_category, slot);
      if (category == 1) {
        if (!Sget(octl_case_nsb_ctrl, n1)) Gn_set_night_setback(n, state);
      } else if (category == 8) {
        Gn_set_hvac_night_setback(n, state);
      } else {
        Gn_set_pack_night_setback(n, state);
      }
      break;
    }
    case USE_SHUTDOWN: {
      if (!Due(octl_gsp_start_stop_state, octl_gsp_start_stop_sent, n1, state, 2)) break;
      int category = Sget(octl_generic_category, slot);
      if (category & 0x08) {
        // A unit of none of these kinds gets parameter 0 and so no command.
        int parm = Is_munters_slot(slot) ? 49
                   : Is_lennox_slot(slot) ? 67
                   : Is_distech_DT000Axx_slot(slot) ? 102
                   : Is_distech_DT0012xx_slot(slot) ? 104
                                                    : 0;
        if (parm) Sput(octl_generic_value, state, n1, parm);
      } else if (!Sget(octl_case_inj_ctrl, n1)) {
        Gn_set_shutdown(n, state);
      }
      break;
    }
    case USE_DEFROST:
    case USE_COORD_DEFROST: {
      int ds = Sget(octl_gsp_defrost_state, n1);
      int sent = Sget(octl_gsp_defrost_sent, n1);
      // Defrost is sent as a burst, not as a held state: three passes send the start, even if the
      // schedule ends meanwhile, and the fourth sends nothing and returns the state to 0, ready
      // for another start.
      if (ds == 0 && state == 1) {
        ds = 1;
        sent = 0;
      } else if (ds == 1 && sent >= 3) {
        ds = 0;
      }
      if (ds == 1 && sent < 3) {
        sent += 1;
        Gn_sched_defrost_start(n, 1);
        char text[FORMAT_DATE_TIME_MAX];
        Format_date_time(text, nullptr, 15, 0, 1);
        Gl_puts(text, gsp_def_starttime, g);
      }
      Sput(octl_gsp_defrost_state, ds, n1);
      Sput(octl_gsp_defrost_sent, sent, n1);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void Generic_sched_update() {
  G.phase = G.phase % 4 + 1;
  const int count = Count_of_sched();
  for (int g = 1; g <= count; ++g) {
    const int state = Sget(gsp_active, g, 1);
    // An undecided schedule sends nothing, so its controllers keep their last command.
    if (state == 2) continue;
    const int usage = Sget(gsp_usage, g);
    if (usage == USE_MISC) continue;
    int budget = kNodeBudget;
    // Only controllers that follow this schedule use up the skip: phase 3 passes over 80 of them
    // and handles up to the next 40. Repeats to one controller therefore come four updates apart.
    int skip = (G.phase - 1) * kNodeBudget;
    for (int n = 0; n < kNodes && budget > 0; ++n) {
      int slot = Sget(octl_generic_file_idx, n + 1);
      if (slot < 1 || slot > 10) continue;
      if (Follows(usage, n + 1) != g) continue;
      if (skip > 0) {
        --skip;
        continue;
      }
      --budget;
      Handle_node(g, usage, state, n, slot);
    }
  }
}
