// Load shed: a level 0..4 is in force between a start and a stop time; the miscellaneous relays
// whose shed level is at or below it are switched off, and come back one after another as
// lshd_end_count climbs after the shed, each after its own delay.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/KERN-NOTICE.h"
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int kMaxRelays = 64;
constexpr int32_t kPendingFlag = 0x0800;

// Relay shed states of mis_ro_lshd_on_off.
enum { RO_NORMAL = 0, RO_SHED = 1, RO_WAITING = 9, RO_EXEMPT = 10 };

// Writes syst_flags back only when the bit really changes, so calling this on each pass of
// Load_shed costs no needless database write.
void Set_flag(int32_t bit, bool on) {
  int32_t f = Sget(syst_flags);
  int32_t n = on ? (f | bit) : (f & ~bit);
  if (n != f) Sput(syst_flags, n);
}

// The count and its timer restart together, because relay return delays are measured from zero
// against lshd_end_count.
void Restart_end_count() {
  Sput(lshd_end_count, 0);
  Bool_restart_end_count_timer();
}

// Hours wrap at 100 to keep two digits; 3725 seconds shows as 01:02:05.
void Show_remaining(uint32_t secs) {
  char time_text[16], text[64];
  std::snprintf(time_text, sizeof time_text, "%02u:%02u:%02u", unsigned(secs / 3600 % 100),
                unsigned(secs / 60 % 60), unsigned(secs % 60));
  std::snprintf(text, sizeof text, "%s for %s", Get_phrase(FPH_Load_Shedding), time_text);
  Show_message(text);
}

// The relay status of a relay output as the XML system tree reports it: overridden (status 2)
// 0 forced on (6), 1 forced off (7), else 2 on and 3 off; in automatic 0 on and 1 off.
int Relay_status_of(int bp) {
  int on = Sget(digi_current_value, bp) != 0;
  if (Sget(digi_override_status, bp) == 2) {
    int rco = Sget(digi_rco_ro_override_status, bp);
    if (rco == 6) return 0;
    if (rco == 7) return 1;
    return on ? 2 : 3;
  }
  return on ? 0 : 1;
}

void Put_digi(int pnum, int bp, int32_t v) { Sput(pnum, v, bp); }

}  // namespace

// Takes one power reading and holds it: with kind 6 a nonzero lshd_house_power is left alone, so
// later calls during the same shed keep the first figure. Load_shed zeroes it when the shed ends,
// which lets the next one read afresh. A failed reading stores 0.0, so the next call tries again.
void Lshd_house_power_update() {
  const int kind = Sget(emon_shed_meter, 1);
  if (kind == 0) {
    Sputf(lshd_house_power, 0.0);
    return;
  }
  if (kind != 6 || Sgetf(lshd_house_power) != 0.0) return;
  const int point = Sget(emon_shed_meter, 2);
  char tag[64] = {0};
  Db_gets(tag, dbsy_octl_em_bdpt_tag, BPINDEX, point);
  int m = 0;
  // The meter number is the two digits at offsets 2 and 3 of the tag: '0' and '7' give 7. Any
  // other form leaves m at 0 and the power at 0.0.
  if (std::strlen(tag) >= 4 && tag[2] >= '0' && tag[2] <= '9' && tag[3] >= '0' && tag[3] <= '9')
    m = (tag[2] - '0') * 10 + (tag[3] - '0');
  double power = 0.0;
  if (m >= 1 && m <= ENERGY_METERS) {
    int node = Sget(emon_is_an_emon, m) == EMON_GENERIC ? Sget(emgn_addr, m) : Sget(emon_addr, m);
    double kw = Sgetf(octl_emon_cur_kw, node);
    if (Db_last_status == AOK) power = kw;
  }
  Sputf(lshd_house_power, power);
}

// Moves the shed between idle (0), in force (1) and pending (2) from the clock, the start and stop
// times and the level. Nothing is done without the lock, and every path after taking it must reach
// the unlock at the end.
void Load_shed() {
  if (!Bool_lock()) return;
  const uint32_t now = Clock_to_secs(nullptr);
  const uint32_t start = uint32_t(Sget(lshd_start_time));
  const uint32_t stop = uint32_t(Sget(lshd_stop_time));
  const uint32_t last = uint32_t(Sget(lshd_last_req_time));
  const int level = Sget(lshd_vq740_level);
  const int requested = Sget(lshd_new_level);
  const int state = Sget(lshd_syst_state);

  // Both ends are inclusive: at now == stop the shed is still in force with 00:00:00 remaining.
  if (start != 0 && start <= now && now <= stop) {
    Sput(lshd_syst_state, 1);
    Sput(syst_status, 1);
    Set_flag(kPendingFlag, false);
    Show_remaining(stop - now);
    // On the first pass of a shed, or with no request present, the level in force becomes the
    // request, so the two start out equal.
    if (last == 0 || (level != 0 && requested == 0)) {
      Sput(lshd_last_req_time, int32_t(now));
      Sput(lshd_new_level, level);
      Lshd_house_power_update();
    } else if (level != 0 && requested != 0 && level != requested) {
      // A differing request takes effect only once more than 120 seconds have passed since the
      // last stamp. Going down, say from 3 to 2, restarts the end count first, so the level 3
      // relays return in stages while the shed goes on.
      if (now - last > 120) {
        if (requested < level) Restart_end_count();
        Sput(lshd_vq740_level, requested);
        Sput(lshd_last_req_time, int32_t(now));
        Lshd_house_power_update();
      }
    } else if (level == 0) {
      // A level of 0 inside the window cancels the shed; clearing both times keeps the next pass
      // from entering the window again.
      Sput(lshd_last_req_time, int32_t(now));
      Show_message("");
      Sput(lshd_new_level, 0);
      Sput(lshd_syst_state, 0);
      Sput(syst_status, 0);
      Sput(lshd_start_time, 0);
      Sput(lshd_stop_time, 0);
      Sputf(lshd_house_power, 0.0);
      Restart_end_count();
    }
  } else if (stop != 0 && now > stop) {
    if (state == 1) {
      Sput(lshd_syst_state, 0);
      Sput(syst_status, 0);
      Show_message("");
      // Stamped with the scheduled stop rather than the current time, so a late pass does not
      // shift the recorded end.
      Sput(lshd_last_req_time, int32_t(stop));
      Sput(lshd_vq740_level, 0);
      Sput(lshd_new_level, 0);
      Sput(lshd_start_time, 0);
      Sput(lshd_stop_time, 0);
      Sputf(lshd_house_power, 0.0);
      Sputf(lshd_aggr_est_power, 0.0);
      Restart_end_count();
    }
  } else if (start > now && stop > now) {
    if (level == 0) {
      Sput(lshd_syst_state, 0);
      Sput(syst_status, 0);
      Sputf(lshd_house_power, 0.0);
    } else {
      // State 2 only announces the shed; Load_shed_relays switches relays off in state 1 alone.
      Sput(lshd_syst_state, 2);
      Set_flag(kPendingFlag, true);
    }
  } else if (level == 0 && (state == 1 || state == 2)) {
    if (state == 1) {
      Sput(lshd_last_req_time, int32_t(now));
      Show_message("");
    }
    Sput(lshd_syst_state, 0);
    Sput(syst_status, 0);
    Sput(lshd_start_time, 0);
    Sput(lshd_stop_time, 0);
    Sputf(lshd_house_power, 0.0);
  }
  Bool_unlock();
}

namespace {

// Switches one relay off and stores in digi_value_before_lshd what Lshd_relay_restore needs to
// undo it. A point that does not read is left untouched.
void Lshd_relay_shed(int r) {
  const int bp = Sget(mis_ro, r);
  int32_t v;
  if (Digi_read(bp, &v) != 0) return;
  const int s = Relay_status_of(bp);
  const int ov = Sget(digi_override_status, bp);
  int saved = 0;
  if (ov == 2) {
    if (Sget(lshd_manual_override_enable) == 1) {
      // Packs the manual status 0..3 into codes 11..14: forced on gives 11, forced off 12, manual
      // on 13, manual off 14.
      saved = 11 + s;
      Put_digi(digi_current_value, bp, 0);
    } else {
      saved = 15;  // left alone: the return must not drop the operator's manual setting
    }
  } else if (ov == 6 || ov == 7) {
    saved = 15;
  } else {
    // Automatic relays are marked with override status 8 and saved as 0, which the restore's
    // default case turns back into status 0.
    Put_digi(digi_override_status, bp, 8);
    Put_digi(digi_current_value, bp, 0);
  }
  Put_digi(digi_value_before_lshd, bp, saved);
}

void Lshd_relay_restore(int r) {
  const int bp = Sget(mis_ro, r);
  int32_t v;
  if (Digi_read(bp, &v) != 0) return;
  // With the enable flag at 1 the point keeps its present override and value; only the saved code
  // and the flag are cleared below.
  if (Sget(digi_override_enable_in_lshd, bp) != 1) {
    switch (Sget(digi_value_before_lshd, bp)) {
      case 11:
        Put_digi(digi_override_status, bp, 2);
        Put_digi(digi_rco_ro_override_status, bp, 6);
        break;
      case 12:
        Put_digi(digi_override_status, bp, 2);
        Put_digi(digi_rco_ro_override_status, bp, 7);
        break;
      case 13:
        Put_digi(digi_override_status, bp, 2);
        Put_digi(digi_current_value, bp, 1);
        break;
      case 14:
        Put_digi(digi_override_status, bp, 2);
        Put_digi(digi_current_value, bp, 0);
        break;
      case 15:
        break;
      default:
        Put_digi(digi_override_status, bp, 0);
        break;
    }
  }
  Put_digi(digi_value_before_lshd, bp, 0);
  Put_digi(digi_override_enable_in_lshd, bp, 0);
}

// Brings a relay back once lshd_end_count reaches its own delay: with a delay of 3 it waits at
// count 2 and is restored at 3. A relay already normal leaves at once, so the restore runs once
// per shed.
void Relay_return(int r, int* st) {
  if (*st != RO_SHED && *st != RO_WAITING && *st != RO_EXEMPT) return;
  if (*st == RO_EXEMPT) *st = RO_NORMAL;
  if (Sget(mis_ro_lshd_dly_start, r) <= Sget(lshd_end_count)) {
    *st = RO_NORMAL;
    Lshd_relay_restore(r);
  } else if (*st != RO_WAITING && *st != RO_EXEMPT) {
    *st = RO_WAITING;
  }
}

}  // namespace

void Load_shed_relays() {
  int count = Sget(mis_ro_count);
  if (count > kMaxRelays) count = kMaxRelays;
  const int level = Sget(lshd_vq740_level);
  const bool shedding = Sget(lshd_syst_state) == 1;
  for (int r = 1; r <= count; ++r) {
    int st = Sget(mis_ro_lshd_on_off, r);
    const int before = st;
    if (shedding) {
      // Relays with a shed level below 1 are passed over during a shed. Those above the level in
      // force go through the staged return, which is how a lowered level releases them.
      const int sl = Sget(mis_ro_shed_level, r);
      if (sl >= 1 && sl <= level) {
        if (Sget(digi_override_enable_in_lshd, Sget(mis_ro, r)) != 0) st = RO_EXEMPT;
        if (st == RO_NORMAL || st == RO_WAITING) {
          st = RO_SHED;
          Lshd_relay_shed(r);
        }
      } else if (level != 0 && sl > level) {
        Relay_return(r, &st);
      }
    } else {
      Relay_return(r, &st);
    }
    if (st != before) Sput(mis_ro_lshd_on_off, st, r);
  }
}
